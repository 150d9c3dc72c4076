#include "modules/depressure/SCMDepressure.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkParameters.h"

namespace {

struct TDepressureLibraryUnit {
    TDepressureLibraryUnit() { ClassRegistry::RegisterClass(TSCMDepressure::ClassInfo()); }
    ~TDepressureLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMDepressure::ClassInfo()); }
} const gUnit;

} // namespace

TSCMDepressure::TSCMDepressure(QObject* AOwner) : TSCM3ControlValves(AOwner, TPartsOfDerived{}) {
    CreateParts();
    Init();
    AfterCreate();
}

const TClassInfo* TSCMDepressure::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMDepressure"), TSCM3ControlValves::ClassInfo(),
        [](QObject* Owner) -> QObject* { return new TSCMDepressure(Owner); }};
    return &info;
}

QString TSCMDepressure::GetModuleId() const {
    return QStringLiteral("TankDepressurization");
}

QString TSCMDepressure::FileExtension() const {
    return QStringLiteral("FDP");
}

QString TSCMDepressure::ModuleDescription() const {
    return QStringLiteral("Entspannung eines gasgefuellten Behaelters in einen zweiten Behaelter "
                          "oder in die Atmosphaere");
}

Extended TSCMDepressure::CalcValueOf(const QString& Name) const {
    TMainCalcModule* main = GetMainCalcModule();
    auto* parameter = main ? qobject_cast<TCalcParameter*>(main->CalcItemByName(Name)) : nullptr;
    return parameter ? parameter->GetCalcValue() : MathUtil::NA();
}

bool TSCMDepressure::EstimationIsPossible() const {
    const Extended p1 = CalcValueOf(QStringLiteral("p1"));
    const Extended p2 = CalcValueOf(QStringLiteral("p2"));
    return MathUtil::IsAvail(p1) && MathUtil::IsAvail(p2) && p1 > p2;
}

bool TSCMDepressure::SimulationIsPossible() const {
    return EstimationIsPossible() && MathUtil::IsAvail(CalcValueOf(QStringLiteral("kvs")));
}

void TSCMDepressure::Estimation() {
    ++fEstimationCount;
    Calculate();
}

void TSCMDepressure::ClearSeries() {
    for (TPointSeries* series : {&fSeriesP1, &fSeriesP2, &fSeriesP1v, &fSeriesP2v, &fSeriesDpc,
                                 &fSeriesMa, &fSeriesQm, &fSeriesLpAa})
        series->Clear();
}

bool TSCMDepressure::Simulation() {
    ClearSeries();
    if (!SimulationIsPossible()) return false;
    // The starting state of both vessels and of the valve.
    const Extended p1 = CalcValueOf(QStringLiteral("p1"));
    const Extended p2 = CalcValueOf(QStringLiteral("p2"));
    fSeriesP1.Add(0, p1);
    fSeriesP2.Add(0, p2);
    fSeriesP1v.Add(0, p1);
    fSeriesP2v.Add(0, p2);
    fSeriesDpc.Add(0, CalcValueOf(QStringLiteral("dpc")));
    fSeriesMa.Add(0, CalcValueOf(QStringLiteral("Ma")));
    fSeriesQm.Add(0, CalcValueOf(QStringLiteral("qm")));
    fSeriesLpAa.Add(0, CalcValueOf(QStringLiteral("LpAa")));
    return true;
}
