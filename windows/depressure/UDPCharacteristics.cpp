#include "windows/depressure/UDPCharacteristics.h"

#include "base/forms/fCustomProgress.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modules/depressure/SCMDepressure.h"

tDPCharacteristics::tDPCharacteristics() = default;

tDPCharacteristics::~tDPCharacteristics() {
    // The copy reports to the base's container while it goes.
    fSCMClone.reset();
}

bool tDPCharacteristics::Init(TSuperCalcModule* ADocument) {
    fSuccess = false;
    fSCMClone.reset();
    tCharacteristics::Init(ADocument);
    auto* Document = qobject_cast<TSCMDepressure*>(ADocument);
    if (!Document) return false;
    TAncestorCalcModule* clone = nullptr;
    Document->Clone(nullptr, clone, CMC());
    auto* copy = qobject_cast<TSCMDepressure*>(clone);
    if (!copy) {
        delete clone;
        return false;
    }
    fSCMClone.reset(copy);
    copy->SetUseHistory(false);
    copy->SetActive(true);
    return true;
}

bool tDPCharacteristics::CalculateCurves(const QString& ATitle, bool Silent) {
    tCharacteristics::CalculateCurves(ATitle, Silent);
    if (fSCMClone) fSCMClone->FineCalculation(fCustomProgress::FormProgress.data());
    fSuccess = fSCMClone && fSCMClone->GetSeriesValid();
    fValid = fSuccess;
    SetUpToDate(fSuccess);
    return fSuccess;
}
