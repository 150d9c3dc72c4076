#include "core/substances/CDSSubstances.h"

#include "base/declarations/uWSConst.h"
#include "base/rtl/SyncObjs.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uExtSubstances.h"

#include <memory>

namespace {

// Entries at the head of the list (water, pulp, natural gas, GERG mixture,
// gas mixture) answer even while their engine is inactive, so that the
// medium reports the missing library instead of passing for a database fluid.
constexpr std::size_t cAlwaysOffered = 5;

} // namespace

TDataModuleCDSSubstance::TDataModuleCDSSubstance(QObject* AOwner) : QObject(AOwner) {
    // The lock must outlive the module, whose destruction takes it.
    CDSSubstances::ThreadSyncSubstance();
}

TDataModuleCDSSubstance::~TDataModuleCDSSubstance() {
    ClearExtSubstances(true);
}

void TDataModuleCDSSubstance::AddExtSubstance(const QString& Name, tExtSubstances* Engine) {
    TSyncWriteLocker lock(CDSSubstances::ThreadSyncSubstance());
    fExtSubstancesList.emplace_back(Name, Engine);
    fNegativeList.clear();
}

void TDataModuleCDSSubstance::ClearExtSubstances(bool FreeObjects) {
    TSyncWriteLocker lock(CDSSubstances::ThreadSyncSubstance());
    for (auto& [name, engine] : fExtSubstancesList) {
        if (FreeObjects) delete engine;
        engine = nullptr;
    }
    fExtSubstancesList.clear();
    fNegativeList.clear();
}

tExtSubstances* TDataModuleCDSSubstance::GetExtSubstance(int32_t Index) const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    if (Index < 0 || Index >= ExtSubstanceCount()) return nullptr;
    return fExtSubstancesList[std::size_t(Index)].second;
}

tExtSubstances* TDataModuleCDSSubstance::FindExtSubstance(const QString& Name) const {
    for (std::size_t i = 0; i < fExtSubstancesList.size(); ++i) {
        const auto& [name, engine] = fExtSubstancesList[i];
        if (!engine || name.compare(Name, Qt::CaseInsensitive) != 0) continue;
        if (i < cAlwaysOffered || engine->Active()) return engine;
    }
    return nullptr;
}

teSubstanceType TDataModuleCDSSubstance::MyCheckExtSubstances(const QString& Name,
                                                              const QString& CasNo, bool DoCopy,
                                                              bool,
                                                              tExtSubstances*& NewExtSubstance,
                                                              tPropertyDescription* PD) {
    TSyncWriteLocker lock(CDSSubstances::ThreadSyncSubstance());
    tExtSubstances* engine = nullptr;
    if (!Name.isEmpty() && !fNegativeList.contains(Name, Qt::CaseInsensitive) &&
        !fExtSubstancesList.empty())
        engine = FindExtSubstance(Name);
    if (engine) {
        if (DoCopy) {
            engine->Copy(NewExtSubstance);
            NewExtSubstance->SetName(Name);
        }
        return engine->GetSubstanceType();
    }
    // No database records are held here, so every other medium is an
    // ordinary substance.
    const teSubstanceType result = PD && PD->FluidFound() ? PD->CalcSubstanceType() : stOthers;
    if (!Name.isEmpty() && !CasNo.isEmpty() && !fNegativeList.contains(Name, Qt::CaseInsensitive))
        fNegativeList.append(Name);
    return result;
}

teSubstanceType TDataModuleCDSSubstance::CheckExtSubstances(const QString& NewValue,
                                                            const QString& CasNo,
                                                            tExtSubstances*& NewExtSubstance,
                                                            tPropertyDescription* PD,
                                                            bool UseNIST) {
    if (NewExtSubstance && NewExtSubstance->Active() && !(NewValue.isEmpty() && CasNo.isEmpty()) &&
        (NewValue.isEmpty() || NewExtSubstance->Name() == NewValue) &&
        (CasNo.isEmpty() || NewExtSubstance->GetCasNo() == CasNo))
        return NewExtSubstance->GetSubstanceType();
    delete NewExtSubstance;
    NewExtSubstance = nullptr;
    return MyCheckExtSubstances(NewValue, CasNo, true, UseNIST, NewExtSubstance, PD);
}

teSubstanceType TDataModuleCDSSubstance::CheckExtSubstances(const QString& NewValue,
                                                            const QString& CasNo, bool UseNIST) {
    tExtSubstances* engine = nullptr;
    return MyCheckExtSubstances(NewValue, CasNo, false, UseNIST, engine, nullptr);
}

tExtSubstances* TDataModuleCDSSubstance::GetWaterTable() const {
    TSyncReadLocker lock(CDSSubstances::ThreadSyncSubstance());
    const QString waterName = BasicDecl::rsWasserNoTrans.Text();
    const QString waterCasNo = QString::fromUtf16(uWSConst::cWaterValues.CasNo);
    for (const auto& [name, engine] : fExtSubstancesList)
        if (engine && name.compare(waterName, Qt::CaseInsensitive) == 0) return engine;
    for (const auto& [name, engine] : fExtSubstancesList)
        if (engine && engine->GetSubstanceType() == stWater && engine->GetCasNo() == waterCasNo)
            return engine;
    return nullptr;
}

namespace CDSSubstances {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncSubstance() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

} // namespace CDSSubstances

TDataModuleCDSSubstance* CDSSubstance() {
    static std::unique_ptr<TDataModuleCDSSubstance> module =
        std::make_unique<TDataModuleCDSSubstance>();
    return module.get();
}
