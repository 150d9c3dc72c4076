// The medium compound-module variants: each connects the same step module
// with other items of the main module.
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/CCMSubstances3rd.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modulebase/CCMSubstancesV.h"

#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QStringList List(std::initializer_list<const char*> Entries) {
    QStringList l;
    for (const char* e : Entries)
        l << QString::fromLatin1(e);
    return l;
}

struct TExpected {
    const char* Name;
    std::function<std::unique_ptr<TCCMSubstances>()> Create;
    QStringList In, Out, Pump;
    // Radio connectors in the order M, RhoN, Ri, Sg: input, data-pump input, outputs.
    QStringList RadioIn[4], RadioPump[4], RadioOut[4];
};

template <class T> std::function<std::unique_ptr<TCCMSubstances>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

QStringList Suffixed(std::initializer_list<const char*> Pairs, const char* Suffix) {
    // "A@|B" with the suffix in place of @.
    QStringList l;
    for (const char* p : Pairs)
        l << QString::fromLatin1(p).replace(u'@', QLatin1String(Suffix));
    return l;
}

TExpected FurtherSubstance(const char* Name, const char* Suffix,
                           std::function<std::unique_ptr<TCCMSubstances>()> Create,
                           std::initializer_list<const char*> Outputs) {
    TExpected e;
    e.Name = Name;
    e.Create = std::move(Create);
    e.In = Suffixed({"ChangePhase@|ChangePhase",
                     "CanHandlePulp|CanHandlePulp",
                     "UseExtFluid@|UseExtFluid",
                     "FF@|FF",
                     "FluidName@|FluidName",
                     "CasNo@|CasNo",
                     "Concentration@|Concentration",
                     "GasMixture@|GasMixture",
                     "LiqMixture@|LiqMixture",
                     "FnF@|FnF",
                     "FnTr@|FnTr",
                     "GasMedium@|GasMedium",
                     "HumidityType@|HumidityType",
                     "MessageIfChangePhase@|MessageIfChangePhase",
                     "My@|My",
                     "Omega@|Omega",
                     "P1@|P1",
                     "PN0@|PN0",
                     "Pc@|Pc",
                     "Phase@|Phase",
                     "PulpeType@|PulpeType",
                     "DissolvedGas@|DissolvedGas",
                     "RhoC@|RhoC",
                     "RhoNRiM@|RhoNRiM",
                     "StandardConditions@|StandardConditions",
                     "T1@|T1",
                     "TN0@|TN0",
                     "Tc@|Tc",
                     "Ts@|Ts",
                     "Tt@|Tt",
                     "ViscosityType@|ViscosityType",
                     "XSpec@|XSpec",
                     "xPulp@|xPulp",
                     "Zc@|Zc",
                     "PhiRel@|PhiRel",
                     "xConc@|xConc"},
                    Suffix);
    e.Out = Suffixed(Outputs, Suffix);
    e.RadioIn[0] = Suffixed({"M@|M"}, Suffix);
    e.RadioIn[1] = Suffixed({"RhoN@|RhoN"}, Suffix);
    e.RadioIn[2] = Suffixed({"Ri@|Ri"}, Suffix);
    e.RadioIn[3] = Suffixed({"Sg@|Sg"}, Suffix);
    e.RadioOut[0] = Suffixed({"RhoN|RhoN@", "Ri|Ri@", "Sg|Sg@"}, Suffix);
    e.RadioOut[1] = Suffixed({"M|M@", "Ri|Ri@", "Sg|Sg@"}, Suffix);
    e.RadioOut[2] = Suffixed({"M|M@", "RhoN|RhoN@", "Sg|Sg@"}, Suffix);
    e.RadioOut[3] = Suffixed({"M|M@", "RhoN|RhoN@", "Ri|Ri@"}, Suffix);
    return e;
}

std::vector<TExpected> Variants() {
    std::vector<TExpected> v;
    v.push_back(FurtherSubstance("second", "2", Maker<TCCMSubstances2nd>(),
                                 {"Description|Description@",
                                  "DisplayPhase|DisplayPhase@",
                                  "CalculatedPhase|CalculatedPhase@",
                                  "SubstanceType|SubstanceType@",
                                  "IsSolution|IsSolution@",
                                  "Eta1|Eta1@",
                                  "Ny1|Ny1@",
                                  "Zn|Zn@",
                                  "Formula|Formula@",
                                  "Manufacturer|Manufacturer@",
                                  "Pv1|Pv1@",
                                  "PvW|PvW1@",
                                  "xMv|xMv1@",
                                  "xVv|xVv1@",
                                  "Rho1|Rho1@",
                                  "RhoV|RhoV@",
                                  "rhoVp|rhoVp@",
                                  "RhoL|RhoL@",
                                  "SaturatedPhase|SaturatedPhase@",
                                  "Tv1|Tv1@",
                                  "V1|V1@",
                                  "Z1|Z1@",
                                  "Cf|Cf@",
                                  "Lambda1|Lambda@",
                                  "H1|H@",
                                  "Dhv|Dhv@",
                                  "dHvT|dHvT@",
                                  "dHvp|dHvp@",
                                  "S1|S@",
                                  "Cp1|Cp@",
                                  "Cv1|Cv@",
                                  "Kappa1|Kappa1@"}));
    TExpected third = FurtherSubstance("third", "3", Maker<TCCMSubstances3rd>(),
                                       {"Description|Description@",
                                        "DisplayPhase|DisplayPhase@",
                                        "CalculatedPhase|CalculatedPhase@",
                                        "SubstanceType|SubstanceType@",
                                        "IsSolution|IsSolution@",
                                        "Eta1|Eta1@",
                                        "Ny1|Ny1@",
                                        "Zn|Zn@",
                                        "Formula|Formula@",
                                        "Manufacturer|Manufacturer@",
                                        "Pv1|Pv1@",
                                        "PvW|PvW1@",
                                        "xMv|xMv1@",
                                        "xVv|xVv1@",
                                        "Rho1|Rho1@",
                                        "RhoL|RhoL@",
                                        "RhoV|RhoV@",
                                        "rhoVp|rhoVp@",
                                        "SaturatedPhase|SaturatedPhase@",
                                        "Tv1|Tv1@",
                                        "V1|V1@",
                                        "Z1|Z1@",
                                        "Cf|Cf@",
                                        "Lambda1|Lambda@",
                                        "H1|H@",
                                        "Dhv|Dhv@",
                                        "dHvT|dHvT@",
                                        "dHvp|dHvp@",
                                        "S1|S@",
                                        "Cp1|Cp@",
                                        "Cv1|Cv@",
                                        "Kappa1|Kappa1@"});
    // The third substance's molar mass is taken over as data.
    third.RadioPump[0] = third.RadioIn[0];
    third.RadioIn[0].clear();
    v.push_back(third);

    TExpected vapour;
    vapour.Name = "vapour";
    vapour.Create = Maker<TCCMSubstancesV>();
    vapour.In = List({"ChangePhaseV|ChangePhase",
                      "CanHandlePulp|CanHandlePulp",
                      "UseExtFluidV|UseExtFluid",
                      "FFV|FF",
                      "FluidNameV|FluidName",
                      "CasNoV|CasNo",
                      "ConcentrationV|Concentration",
                      "GasMixtureV|GasMixture",
                      "FnFV|FnF",
                      "FnTrV|FnTr",
                      "GasMediumV|GasMedium",
                      "HumidityTypeV|HumidityType",
                      "MessageIfChangePhaseV|MessageIfChangePhase",
                      "MyV|My",
                      "OmegaV|Omega",
                      "P1|P1",
                      "PcV|Pc",
                      "PhaseV|Phase",
                      "PulpeTypeV|PulpeType",
                      "DissolvedGasV|DissolvedGas",
                      "RhoCV|RhoC",
                      "RhoNRiMV|RhoNRiM",
                      "StandardConditionsV|StandardConditions",
                      "PN0V|PN0",
                      "TN0V|TN0",
                      "T1|T1",
                      "TcV|Tc",
                      "TsV|Ts",
                      "TtV|Tt",
                      "ViscosityTypeV|ViscosityType",
                      "XSpecV|XSpec",
                      "xPulpV|xPulp",
                      "ZcV|Zc",
                      "PhiRelV|PhiRel"});
    vapour.Out = List({"Description|DescriptionV",
                       "DisplayPhase|DisplayPhaseV",
                       "CalculatedPhase|CalculatedPhaseV",
                       "SubstanceType|SubstanceTypeV",
                       "Eta1|Eta1V",
                       "Ny1|Ny1V",
                       "Zn|ZnV",
                       "Formula|FormulaV",
                       "Manufacturer|ManufacturerV",
                       "Pv1|Pv1V",
                       "PvW|PvW1V",
                       "Rho1|Rho1V",
                       "SaturatedPhase|SaturatedPhaseV",
                       "Tv1|Tv1V",
                       "V1|V1V",
                       "Z1|Z1V",
                       "Cf|Cf1V",
                       "Lambda1|LambdaV",
                       "H1|H1V",
                       "Dhv|Dhv1V",
                       "S1|SV",
                       "Cp1|CpV",
                       "Cv1|CvV",
                       "Kappa1|Kappa1V"});
    vapour.RadioIn[0] = List({"MV|M"});
    vapour.RadioIn[1] = List({"RhoNV|RhoN"});
    vapour.RadioIn[2] = List({"RiV|Ri"});
    vapour.RadioIn[3] = List({"SgV|Sg"});
    vapour.RadioOut[0] = List({"RhoN|RhoNV", "Ri|RiV", "Sg|SgV"});
    vapour.RadioOut[1] = List({"M|MV", "Ri|RiV", "Sg|SgV"});
    vapour.RadioOut[2] = List({"M|MV", "RhoN|RhoNV", "Sg|SgV"});
    vapour.RadioOut[3] = List({"M|MV", "RhoN|RhoNV", "Ri|RiV"});
    v.push_back(vapour);

    TExpected outlet;
    outlet.Name = "outlet";
    outlet.Create = Maker<TCCMSubstancesOut>();
    outlet.In = List({"ChangePhase|ChangePhase", "CanHandlePulp|CanHandlePulp",
                      "UseExtFluid|UseExtFluid", "FluidName|FluidName", "CasNo|CasNo",
                      "Flashing|Flashing", "Concentration|Concentration", "GasMixture|GasMixture",
                      "MessageIfChangePhase|MessageIfChangePhase", "My|My", "P2|P1", "PN0|PN0",
                      "T2|T1", "TN0|TN0", "xPulp|xPulp"});
    outlet.Pump =
        List({"Omega|Omega", "RhoC|RhoC", "Ts|Ts", "Tt|Tt", "Zc|Zc", "Zn|Zn", "Phase|Phase",
              "Tc|Tc", "Pc|Pc", "StandardConditions|StandardConditions", "RhoNRiM|RhoNRiM",
              "PulpeType|PulpeType", "DissolvedGas|DissolvedGas", "GasMedium|GasMedium",
              "LiqMedium|LiqMedium", "PhiRel2|PhiRel", "xConc|xConc"});
    outlet.Out = List({"CalculatedPhase|CalculatedPhaseOut",
                       "Eta1|Eta2",
                       "Ny1|Ny2",
                       "Pv1|Pv2",
                       "PvW|PvW2",
                       "xMv|xMv2",
                       "xVv|xVv2",
                       "Rho1|Rho2",
                       "RhoV|RhoV2",
                       "RhoL|RhoL2",
                       "SaturatedPhase|SaturatedPhase2",
                       "Tv1|Tv2",
                       "V1|V2",
                       "Z1|Z2",
                       "Cf|Cf2",
                       "Lambda1|Lambda2",
                       "H1|H2",
                       "Dhv|Dhv2",
                       "dHvT|dHvT2",
                       "S1|S2",
                       "Cp1|Cp2",
                       "Cv1|Cv2",
                       "Kappa1|Kappa2"});
    outlet.RadioPump[0] = List({"M|M"});
    outlet.RadioIn[1] = List({"RhoN|RhoN"});
    outlet.RadioIn[2] = List({"Ri|Ri"});
    outlet.RadioIn[3] = List({"Sg|Sg"});
    v.push_back(outlet);
    return v;
}

class CCMSubstancesVariants : public ::testing::Test {
protected:
    void SetUp() override { CDSSubstances::Initialize(); }
    void TearDown() override { CDSSubstances::Finalize(); }
};

void ExpectLists(const TCCMSubstances& c, const TExpected& e) {
    const TCalcConnector* main = c.CalcConnectorSubstancesX();
    EXPECT_EQ(main->InConnections()->ConnectionList(), e.In) << e.Name;
    EXPECT_EQ(main->OutConnections()->ConnectionList(), e.Out) << e.Name;
    EXPECT_EQ(main->InDataPump()->ConnectionList(), e.Pump) << e.Name;
    const TCalcConnector* radios[] = {c.CalcConnectorEnterMX(), c.CalcConnectorEnterRhoNX(),
                                      c.CalcConnectorEnterRiX(), c.CalcConnectorEnterSgX()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(radios[i]->InConnections()->ConnectionList(), e.RadioIn[i]) << e.Name << i;
        EXPECT_EQ(radios[i]->InDataPump()->ConnectionList(), e.RadioPump[i]) << e.Name << i;
        EXPECT_EQ(radios[i]->OutConnections()->ConnectionList(), e.RadioOut[i]) << e.Name << i;
    }
}

} // namespace

TEST_F(CCMSubstancesVariants, ConnectionListsOfEveryVariantAndAgainAfterAnotherInit) {
    for (const TExpected& e : Variants()) {
        std::unique_ptr<TCCMSubstances> c = e.Create();
        ExpectLists(*c, e);
        // Init again rebuilds the same lists, without doubles.
        c->Init();
        ExpectLists(*c, e);
    }
}

TEST_F(CCMSubstancesVariants, SecondSubstanceHasNoLiquidOnlyInputsAndVapourSharesThePoint) {
    TCCMSubstances2nd second;
    const QStringList& in = second.CalcConnectorSubstancesX()->InConnections()->ConnectionList();
    for (const char* item : {"Flashing", "LiqMedium", "RhoNL"})
        for (const QString& entry : in)
            EXPECT_FALSE(entry.contains(QLatin1String(item))) << entry.toStdString();

    TCCMSubstancesV vapour;
    const TCalcConnector* main = vapour.CalcConnectorSubstancesX();
    for (const char* shared : {"T1|T1", "P1|P1", "FluidNameV|FluidName"})
        EXPECT_GE(main->InConnections()->IndexOf(QLatin1String(shared)), 0) << shared;
    EXPECT_GE(main->OutConnections()->IndexOf(QStringLiteral("Rho1|Rho1V")), 0);
}

TEST_F(CCMSubstancesVariants, OnlyTheOutletVariantMarksItsStepModuleAsOutlet) {
    TCCMSubstancesOut outlet;
    TCCMSubstances2nd second;
    TCCMSubstancesV vapour;
    EXPECT_TRUE(outlet.CMSubstancesX()->IsOutlet());
    EXPECT_FALSE(second.CMSubstancesX()->IsOutlet());
    EXPECT_FALSE(vapour.CMSubstancesX()->IsOutlet());
}
