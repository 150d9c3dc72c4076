#include "windows/depressure/UDPCharacteristics.h"

#include "core/framework/CompCalcLinkMessages.h"
#include "modules/depressure/SCMDepressure.h"

tDPCharacteristics::tDPCharacteristics() : fMessages(std::make_unique<TCalcMessageContainer>()) {
    Valid = false;
}

tDPCharacteristics::~tDPCharacteristics() {
    // The copy reports to the container while it goes.
    fSCMClone.reset();
}

bool tDPCharacteristics::Init(TSCMDepressure* Document) {
    fSuccess = false;
    Valid = false;
    fSCMClone.reset();
    if (!Document) return false;
    TAncestorCalcModule* clone = nullptr;
    Document->Clone(nullptr, clone, fMessages.get());
    auto* copy = qobject_cast<TSCMDepressure*>(clone);
    if (!copy) {
        delete clone;
        return false;
    }
    fSCMClone.reset(copy);
    copy->SetUseHistory(false);
    copy->SetActive(true);
    GUID = Document->GetGUID();
    return true;
}

bool tDPCharacteristics::CalculateCurves(const QString& ATitle, bool /*Silent*/) {
    Title = ATitle;
    fSuccess = fSCMClone && fSCMClone->Simulation();
    Valid = fSuccess;
    SetIsCalculated(fSuccess);
    return fSuccess;
}
