// The natural-gas media of the substance database over the real libraries
// beside the program: "Erdgas (AGA8)" and "Stoffgemisch (GERG)" become
// active, and the property calculation of a pipeline gas gives density,
// compressibility and isentropic exponent from both equations within 0.1 %
// of each other; the GERG engine takes the mixture's critical point and its
// saturation values from the library's envelope.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uAGA8.h"
#include "core/substances/uDLLList.h"
#include "core/substances/uGERG2004.h"
#include "core/substances/uSubstanceCalc.h"
#include "tests/core/substances/gaslib/GasLibraries.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace NaturalGasEnginesTest {

using MathUtil::IsAvail;

namespace {

class NaturalGasEngines : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
        CDSSubstances::Finalize();
        uDLLList::DLLList()->SetLibraryFolder(QCoreApplication::applicationDirPath());
        CDSSubstances::Initialize();
        db = CDSSubstances::CDSSubstance();
        ASSERT_NE(db, nullptr);
        db->InitializeExtSubstancesList();
    }
    void TearDown() override {
        CDSSubstances::Finalize();
        YRKComCtrls::SetMessageDlgHook({});
        EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(u'\n').toStdString();
    }
    // The engine a name gives, copied as a calculation gets it.
    std::unique_ptr<tExtSubstances> EngineOf(const QString& Name, teSubstanceType* Type) {
        tExtSubstances* copy = nullptr;
        *Type = db->CheckExtSubstances(Name, QString(), copy, nullptr, false);
        return std::unique_ptr<tExtSubstances>(copy);
    }
    static void Fill(tAGAConcentration& C, const tProgramFractions& x) {
        for (int i = 0; i < 21; ++i)
            C.SetC(tAGAItems(i), x[std::size_t(i)]);
    }

    TDataModuleCDSSubstance* db = nullptr;
    QStringList fMessages;
};

struct tValues {
    Extended Rho, Z, Kappa;
};

} // namespace

TEST_F(NaturalGasEngines, BothNaturalGasMediaAreActiveWithTheirLibraries) {
    for (const auto& [name, type] : {std::pair{"*Erdgas (AGA8)", stAGA}, {"*Stoffgemisch (GERG)", stGERG}}) {
        teSubstanceType found = stOthers;
        auto engine = EngineOf(QString::fromLatin1(name), &found);
        ASSERT_NE(engine, nullptr) << name;
        EXPECT_EQ(found, type) << name;
        EXPECT_TRUE(engine->Active()) << name;
    }
}

TEST_F(NaturalGasEngines, APipelineGasHasTheSameDensityZAndKappaFromBothEquations) {
    // The calculation behind the property window: medium, composition, 15 °C
    // and 50 bar.
    auto values = [&](const char* Medium, teSubstanceType Type) {
        tPropertyDescription description;
        Fill(*description.AGAConcentration(), PipelineGas());
        TSubstanceCalc calc(nullptr, &description);
        calc.SetActive(true);
        calc.SetFluidName(QString::fromLatin1(Medium));
        EXPECT_EQ(calc.SubstanceType(), Type) << Medium;
        calc.SetConcentrationName(QStringLiteral("Pipeline"));
        calc.SetPhase(phGas);
        calc.SetT(15);
        calc.SetP(50);
        return tValues{calc.GetRho(), calc.GetZ(), calc.GetKappa()};
    };
    const tValues aga = values("*Erdgas (AGA8)", stAGA);
    const tValues gerg = values("*Stoffgemisch (GERG)", stGERG);
    for (const auto& [label, a, g] : {std::tuple{"rho", aga.Rho, gerg.Rho},
                                      {"Z", aga.Z, gerg.Z},
                                      {"kappa", aga.Kappa, gerg.Kappa}}) {
        ASSERT_TRUE(IsAvail(a) && IsAvail(g)) << label;
        EXPECT_TRUE(Within(double(a), double(g), 1e-3)) << label;
    }
    // A dense gas: well below the ideal gas's 1 and above it.
    EXPECT_GT(double(aga.Z), 0.85);
    EXPECT_LT(double(aga.Z), 0.92);
    EXPECT_GT(double(aga.Rho), 40);
    EXPECT_LT(double(aga.Rho), 50);
}

TEST_F(NaturalGasEngines, TheGergEngineTakesItsCriticalPointAndPhaseFromTheEnvelope) {
    teSubstanceType type = stOthers;
    auto engine = EngineOf(QStringLiteral("*Stoffgemisch (GERG)"), &type);
    auto* gerg = qobject_cast<tGERG2004Property*>(engine.get());
    ASSERT_NE(gerg, nullptr);
    Fill(*gerg->GetC(), PipelineGas());
    gerg->SetT(15);
    gerg->SetP(50);
    // The critical point of a lean gas lies below its highest temperature on
    // the envelope, far below ambient.
    const Extended tc = gerg->GetTc(), pc = gerg->GetPc();
    ASSERT_TRUE(IsAvail(tc) && IsAvail(pc));
    EXPECT_GT(double(tc), -80);
    EXPECT_LT(double(tc), -50);
    EXPECT_GT(double(pc), 50);
    EXPECT_LT(double(pc), 80);
    EXPECT_EQ(gerg->GetPhase(), cpGas);
    EXPECT_DOUBLE_EQ(double(gerg->GetxFG()), 100);
    // Inside the envelope the flash splits the gas and the engine says so.
    gerg->SetT(-55);
    gerg->SetP(50);
    const Extended x = gerg->GetxFG();
    ASSERT_TRUE(IsAvail(x));
    EXPECT_GT(double(x), 50);
    EXPECT_LT(double(x), 99.999);
    EXPECT_EQ(gerg->GetPhase(), cpZweiPhasig);
}

TEST_F(NaturalGasEngines, TheAga8EngineGivesNoCriticalPointAndAGasPhase) {
    teSubstanceType type = stOthers;
    auto engine = EngineOf(QStringLiteral("*Erdgas (AGA8)"), &type);
    auto* aga = qobject_cast<tAGA8Property*>(engine.get());
    ASSERT_NE(aga, nullptr);
    Fill(*aga->GetC(), PipelineGas());
    aga->SetT(15);
    aga->SetP(50);
    EXPECT_FALSE(IsAvail(aga->GetTc()));
    EXPECT_FALSE(IsAvail(aga->GetPc()));
    EXPECT_TRUE(aga->GetPhase() == cpGas || aga->GetPhase() == cpVapour);
    EXPECT_TRUE(IsAvail(aga->GetCStar()));
    EXPECT_TRUE(IsAvail(aga->GetJTC()));
    // Outside the library's temperature range nothing is computed.
    aga->SetT(-100);
    EXPECT_FALSE(IsAvail(aga->GetRho()));
}

} // namespace NaturalGasEnginesTest
