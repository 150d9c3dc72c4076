// The gas mixing rules: a mixture of four database gases, each computed by its
// own medium step module, recalculated after a change of the temperature.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/uGasMixture.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

namespace {

void Add(TClientDataSet* Table, std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// Critical data after Poling, Prausnitz & O'Connell, The Properties of Gases
// and Liquids, 5th ed., Appendix A (ρc = M/Vc).
void FillDatabase() {
    CDSSubstances::Initialize();
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    struct TGas {
        const char* Name;
        double M, Ts, Tc, Pc, RhoC, Zc, Omega;
    };
    const TGas gases[] = {
        {"Methan", 16.043, -161.49, 190.56 - 273.15, 45.99, 162.7, 0.286, 0.011},
        {"Ethan", 30.070, -88.60, 305.32 - 273.15, 48.72, 206.7, 0.279, 0.099},
        {"Propan", 44.097, -42.13, 369.83 - 273.15, 42.48, 220.5, 0.276, 0.152},
        {"Stickstoff", 28.014, -195.80, 126.20 - 273.15, 33.98, 310.9, 0.289, 0.037}};
    int id = 1;
    for (const TGas& g : gases) {
        Add(db->PROName, {{"SubstanceNameId", id},
                          {"SubstancesId", id},
                          {"LanguageId", 2},
                          {"SubstanceName", g.Name}});
        Add(db->PROBase, {{"SUBSTANCESID", id},
                          {"M", g.M},
                          {"TS", g.Ts},
                          {"TC", g.Tc},
                          {"PC", g.Pc},
                          {"RHOC", g.RhoC},
                          {"ZC", g.Zc},
                          {"OMEGA", g.Omega},
                          {"SolutionType", 0}});
        ++id;
    }
    db->FillNamesList();
}

void BM_GasMixtureAfterTemperatureChange(benchmark::State& State) {
    FillDatabase();
    {
        tGasMixCalc mix;
        mix.SetMixtureComponent(QStringLiteral("Methan"), 0.85);
        mix.SetMixtureComponent(QStringLiteral("Ethan"), 0.08);
        mix.SetMixtureComponent(QStringLiteral("Propan"), 0.04);
        mix.SetMixtureComponent(QStringLiteral("Stickstoff"), 0.03);
        mix.SetPN0(1.01325);
        mix.SetTN0(273.15);
        mix.Setp(10);
        mix.Sett(20);
        mix.SetActive(true);
        int i = 0;
        for (auto _ : State) {
            mix.Sett(++i % 2 ? 30 : 40);
            benchmark::DoNotOptimize(mix.Rho());
        }
    }
    CDSSubstances::Finalize();
}
BENCHMARK(BM_GasMixtureAfterTemperatureChange)->Unit(benchmark::kMicrosecond);

} // namespace
