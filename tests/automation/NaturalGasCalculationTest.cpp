// A client's property calculation of a natural gas of the composition store
// (kinds 13 and 21): with one stored composition, the lines that name the
// medium, the composition and the state are all taken, and density,
// compressibility and isentropic exponent come from the natural-gas
// libraries beside the program.
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationData.h"
#include "automation/CoClassParameter.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/uDLLList.h"
#include "core/substances/uExtSubstances.h"
#include "core/windows/UMainOptions.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

using CoClassCalculation::TCalculation;

namespace {

class NaturalGasCalculation : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
        uDLLList::DLLList()->SetLibraryFolder(QCoreApplication::applicationDirPath());
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
        ASSERT_TRUE(fDir.isValid());
        const QString folder = fDir.path() + u'/';
        TFilePermissions rights;
        rights.Init(folder);
        fSavedPublic = UMainOptions::MainOptions()->PermissionsPublic();
        fSavedPrivate = UMainOptions::MainOptions()->PermissionsPrivate();
        UMainOptions::MainOptions()->PermissionsPublic() = rights;
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
        ASSERT_TRUE(fStore.LoadFromFile(folder));
        // The pipeline gas: methane 0.90, ethane 0.05, propane 0.02,
        // nitrogen 0.02, carbon dioxide 0.01.
        tAGAConcentration c;
        c.SetC(AGAMethan, 0.90);
        c.SetC(AGAEthan, 0.05);
        c.SetC(AGAPropan, 0.02);
        c.SetC(AGAStickstoff, 0.02);
        c.SetC(AGAKohlendioxid, 0.01);
        ASSERT_TRUE(fStore.InsertConcentration(QStringLiteral("Pipeline"), &c, false));
        ASSERT_TRUE(fStore.SaveToFile());
        fBefore = dmAGA::SetCDSAGA(&fStore);
    }
    void TearDown() override {
        dmAGA::SetCDSAGA(fBefore);
        UMainOptions::MainOptions()->PermissionsPublic() = fSavedPublic;
        UMainOptions::MainOptions()->PermissionsPrivate() = fSavedPrivate;
        YRKComCtrls::SetMessageDlgHook({});
        EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(u'\n').toStdString();
    }

    // Density, Z and kappa of the calculation after the client's lines.
    struct tValues {
        double Rho, Z, Kappa;
        QString Concentration;
    };
    tValues Calculate(TECalcKind Kind, const QString& Medium, const char* T, const char* P,
                      const char* Rho, const char* Z, const char* Kappa) {
        auto calculation = std::make_unique<TCalculation>(CalcTypes::CalcSCM(Kind), nullptr, nullptr);
        TCalculationData* data = calculation->CalculationData();
        data->SetMultipleParams(QStringLiteral("Fluidname\t%1\nConcentration\tPipeline\n%2\t15\n%3\t50")
                                    .arg(Medium, QLatin1String(T), QLatin1String(P)));
        auto value = [&](const char* Name) {
            TParameter* p = data->ParamByName(QString::fromLatin1(Name));
            EXPECT_NE(p, nullptr) << Name;
            return p ? p->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble()
                     : std::nan("");
        };
        TParameter* concentration = data->ParamByName(QStringLiteral("Concentration"));
        const QString text = concentration ? concentration->Text() : QString();
        return {value(Rho), value(Z), *Kappa ? value(Kappa) : std::nan(""), text};
    }

    QTemporaryDir fDir;
    TFilePermissions fSavedPublic, fSavedPrivate;
    TCDSAGA fStore;
    TCDSAGA* fBefore = nullptr;
    QStringList fMessages;
};

bool Near(double a, double b, double Relative) {
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= Relative * std::fabs(b);
}

} // namespace

TEST_F(NaturalGasCalculation, APropertyCalculationOfTheOnlyStoredCompositionGivesItsValues) {
    // The substance-property calculation (kind 13) as the thermodynamics
    // calculation (kind 21): the isentropic exponent too.
    for (const auto& [kind, t, p, rho, z, kappa] :
         {std::tuple{ckSubstances, "t1", "p1", "Rho1", "Z1", "Kappa1"},
          std::tuple{ckRUB, "T", "P", "Rho", "Z", "kappa"}}) {
        SCOPED_TRACE(int(kind));
        const tValues aga = Calculate(kind, QStringLiteral("*Erdgas (AGA8)"), t, p, rho, z, kappa);
        const tValues gerg =
            Calculate(kind, QStringLiteral("*Stoffgemisch (GERG)"), t, p, rho, z, kappa);
        for (const tValues& v : {aga, gerg}) {
            EXPECT_EQ(v.Concentration, u"Pipeline");
            EXPECT_TRUE(Near(v.Rho, 41.99, 1e-3)) << v.Rho;
            EXPECT_TRUE(Near(v.Z, 0.886, 1e-3)) << v.Z;
            EXPECT_TRUE(Near(v.Kappa, 1.334, 1e-3)) << v.Kappa;
        }
        EXPECT_TRUE(Near(aga.Rho, gerg.Rho, 1e-3));
        EXPECT_TRUE(Near(aga.Z, gerg.Z, 1e-3));
        EXPECT_TRUE(Near(aga.Kappa, gerg.Kappa, 1e-3));
    }
}

// Kept apart from the names of the test sources compiled with it in one unit.
namespace NaturalGasCalculationTest {

// The bubble temperature of a gas just below its critical pressure is one
// value, whichever calculation gives it and whatever the state's temperature:
// the point of the phase envelope where the liquid begins to boil, where the
// flash of the equation begins to split the gas (GergPhaseEquilibrium).
TEST_F(NaturalGasCalculation, BothCalculationsGiveOneBubbleTemperatureAtAPressure) {
    for (const char* t : {"15", "-70", "-60"})
        for (const auto& [kind, tName, pName, tv, tl] :
             {std::tuple{ckSubstances, "t1", "p1", "Tv1", "Tl1"},
              std::tuple{ckRUB, "T", "P", "ts", "tl"}}) {
            SCOPED_TRACE(testing::Message() << int(kind) << " at " << t << " °C");
            auto calculation =
                std::make_unique<TCalculation>(CalcTypes::CalcSCM(kind), nullptr, nullptr);
            TCalculationData* data = calculation->CalculationData();
            data->SetMultipleParams(
                QStringLiteral("Fluidname\t*Stoffgemisch (GERG)\nConcentration\tPipeline\n"
                               "%1\t%3\n%2\t60")
                    .arg(QLatin1String(tName), QLatin1String(pName), QLatin1String(t)));
            auto value = [&](const char* Name) {
                TParameter* p = data->ParamByName(QLatin1String(Name));
                return p ? p->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble()
                         : std::nan("");
            };
            EXPECT_NEAR(value(tv), -66.11784319, 1e-6);
            EXPECT_NEAR(value(tl), -54.65153185, 1e-6);
        }
}

// A medium at a state, as a client gives it to both calculations.
struct TState {
    const char* Medium;
    const char* T;
    const char* P;
};

void PrintTo(const TState& State, std::ostream* Out) {
    *Out << State.Medium << " at " << State.T << " °C, " << State.P << " bar";
}

class PropertiesOfBothCalculations : public NaturalGasCalculation,
                                     public ::testing::WithParamInterface<TState> {};

// Every property the property window shows of a gas is defined for a client,
// as the thermodynamics calculation gives it: the isentropic exponent and the
// compressibility too. Its phase follows the state ("Phase automatisch"), so
// that the window shows the exponent and not the vapour pressure of a liquid.
TEST_P(PropertiesOfBothCalculations, AGasHasItsExponentAndCompressibilityShownAndAnswered) {
    const TState s = GetParam();
    const QString medium = QString::fromUtf8(s.Medium);
    auto calculate = [&](TECalcKind Kind, const char* T, const char* P) {
        auto calculation =
            std::make_unique<TCalculation>(CalcTypes::CalcSCM(Kind), nullptr, nullptr);
        calculation->CalculationData()->SetMultipleParams(
            QStringLiteral("Fluidname\t%1\nConcentration\tPipeline\n%2\t%4\n%3\t%5")
                .arg(medium, QLatin1String(T), QLatin1String(P), QLatin1String(s.T),
                     QLatin1String(s.P)));
        return calculation;
    };
    const auto property = calculate(ckSubstances, "t1", "p1");
    const auto thermodynamics = calculate(ckRUB, "T", "P");
    auto value = [](const TCalculation& C, const char* Name) {
        TParameter* p = C.CalculationData()->ParamByName(QLatin1String(Name));
        return p ? p->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble()
                 : std::nan("");
    };
    for (const auto& [mine, theirs] :
         {std::pair{"Rho1", "Rho"}, {"Z1", "Z"}, {"Kappa1", "kappa"}, {"Cp1", "cp"}}) {
        const double a = value(*property, mine), b = value(*thermodynamics, theirs);
        EXPECT_TRUE(Near(a, b, 1e-12)) << mine << " " << a << ", " << theirs << " " << b;
    }
    TSuperCalcModule* document = property->Document();
    auto item = [&](const char* Name) { return document->CalcItemByName(QLatin1String(Name)); };
    EXPECT_NE(qobject_cast<TCustomCalcMultiSwitch*>(item("Phase"))->GetSwitchStatus(),
              int(phLiquid));
    EXPECT_EQ(item("Kappa1")->GetDetailLevel(), dlLow);
    EXPECT_TRUE(item("Z1")->GetUtilized());
    EXPECT_NE(item("Z1")->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(item("Pv1")->GetDetailLevel(), dlHigh);
}

INSTANTIATE_TEST_SUITE_P(GasesAndVapours, PropertiesOfBothCalculations,
                         ::testing::Values(TState{"Luft", "20", "1"}, TState{"Luft", "15", "50"},
                                           TState{"Wasser", "200", "1"},
                                           TState{"*Erdgas (AGA8)", "15", "60"},
                                           TState{"*Stoffgemisch (GERG)", "15", "60"}));

} // namespace NaturalGasCalculationTest
