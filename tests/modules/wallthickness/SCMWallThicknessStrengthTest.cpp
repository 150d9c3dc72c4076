// The wall-thickness document takes its strengths at the design temperature:
// between the temperatures of the material's tables interpolated, above the
// last one none (the wall undefined, the message naming strength and
// temperature), the creep strength only in the material's creep range.
#include "modules/wallthickness/SCMWallThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/wallthickness/CMWallThickness.h"
#include "modules/wallthickness/MCMWallThickness.h"
#include "modules/wallthickness/UWallThickness.h"
#include "tests/modulebase/StrengthMaterialsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace SCMWallThicknessStrengthTest {
namespace {

using MathUtil::IsAvail;

// Do 168.3 mm, 40 bar(g), no allowances, vN 1.
constexpr double cDo = 168.3, cP = 40;

// EN 13480-3 straight pipe: e = Do·p / (2·f·z + p), p in N/mm² (the thin wall governs here).
double En13480Wall(double f) {
    return cDo * cP / 10 / (2 * f + cP / 10);
}

class WallThicknessStrengths : public StrengthMaterials {
protected:
    void SetUp() override {
        StrengthMaterials::SetUp();
        container.SetActive(true);
        d = std::make_unique<TSCMWallThickness>();
        d->SetNoOptimization(true);
        d->SetCalcMessages(&container);
        d->SetActive(true);
        m = d->GetMCMWallthickness();
    }
    void TearDown() override {
        d->SetActive(false);
        d->SetCalcMessages(nullptr);
        d.reset();
        StrengthMaterials::TearDown();
    }

    // A straight pipe of the material under static load at T.
    void Pipe(TEWTNorm Norm, const char* Material, Extended T) {
        d->Norm()->SetSwitchStatus(Norm);
        d->Load()->SetSwitchStatus(wtlStatic);
        d->EnterDi()->SetSwitchStatus(1);
        d->DaP()->SetValue(cDo);
        m->EN13480No()->SetText(QString::fromLatin1(Material));
        d->T1()->SetValue(T);
        d->C1()->SetValue(0);
        d->C2()->SetValue(0);
        d->VN()->SetValue(1);
        d->P()->SetDisplayValue(cP);
    }

    // The texts of the messages of a number.
    QStringList Texts(int32_t No) const { return MessageTexts(container, No); }
    // Every message text, for a failure's report.
    std::string All() const {
        QStringList texts;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            texts << QStringLiteral("%1: %2").arg(container.GetMessageItem(i)->GetNo()).arg(
                         container.GetMessageItem(i)->GetMessageText());
        return texts.join(u'\n').toStdString();
    }
    // A message about the creep strength or one asking for it.
    bool AsksForTheCreepStrength() const {
        for (int32_t no : {101, 103, 106})
            for (const QString& text : Texts(no))
                if (text.startsWith(QStringLiteral("SRTt"))) return true;
        return false;
    }

    TCalcMessageContainer container;
    std::unique_ptr<TSCMWallThickness> d;
    TMCMWallThickness* m = nullptr;
};

// EN 13480-3 with f = min(Rp0.2,t / 1.5, Rm / 2.4, SRTt / SFcr): the
// material's strengths at the table's temperatures, between them, above the
// last, and the creep range (from 250 °C, 200 000 h: SFcr 1.25).
TEST_F(WallThicknessStrengths, En13480TakesEachStrengthAtTheDesignTemperature) {
    const double rm = 410 / 2.4;
    const struct {
        const char* Material;
        double T;
        double f;  // NaN: no wall
        const char* Missing; // the text of the message naming what is missing
        bool Creep;
    } cases[] = {
        {StrengthMaterials::cA, 20, std::min(265 / 1.5, rm), nullptr, false},
        {StrengthMaterials::cA, 100, 226 / 1.5, nullptr, false},
        // Between 100 and 200 °C: Rp0.2 209.
        {StrengthMaterials::cA, 150, 209 / 1.5, nullptr, false},
        // The issue's 200 °C: f 128 N/mm², not the 170.8 of 20 °C.
        {StrengthMaterials::cA, 200, 192 / 1.5, nullptr, false},
        // In the creep range; at 300 °C the creep strength governs.
        {StrengthMaterials::cA, 250, (192 - 31 * 0.5) / 1.5, nullptr, true},
        {StrengthMaterials::cA, 300, 120 / 1.25, nullptr, true},
        // Above the tables: neither Rp0.2 nor the creep strength.
        {StrengthMaterials::cA, 350, std::nan(""), "Rp0.2 bei 350 °C ist fuer den Werkstoff "
                                                   "nicht bekannt.", true},
        // The material editor's room-temperature values.
        {StrengthMaterials::cB, 20, std::min(265 / 1.5, rm), nullptr, false},
        {StrengthMaterials::cB, 200, std::nan(""), "Rp0.2 bei 200 °C ist fuer den Werkstoff "
                                                   "nicht bekannt.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Material << " at " << c.T << " °C");
        Pipe(wtnEN13480, c.Material, c.T);
        const Extended e = m->tp()->GetValue();
        if (std::isnan(c.f)) {
            EXPECT_FALSE(IsAvail(e)) << double(e);
            // Only the strength the rule lacks: Rm,20 stands in for Rm.
            EXPECT_EQ(Texts(105), QStringList{QString::fromUtf8(c.Missing)}) << All();
        } else {
            EXPECT_NEAR(double(d->fz()->GetValue()), c.f, 1e-9) << All();
            EXPECT_NEAR(double(e), En13480Wall(c.f), 1e-9);
            EXPECT_TRUE(Texts(105).isEmpty()) << All();
            EXPECT_TRUE(Texts(103).isEmpty()) << All();
        }
        // The creep strength and its time count in the creep range only.
        EXPECT_EQ(m->SrTt()->GetUtilized(), c.Creep);
        EXPECT_EQ(m->hz()->GetUtilized(), c.Creep);
        EXPECT_EQ(d->SFcr()->GetUtilized(), c.Creep);
        if (!c.Creep) EXPECT_FALSE(AsksForTheCreepStrength()) << All();
        // The room-temperature Rm stands in for the one at the temperature.
        EXPECT_EQ(m->RM()->GetUtilized(), c.T == 20);
        EXPECT_TRUE(m->RM()->GetUtilized() || m->Rm_20()->GetUtilized());
    }
    // Above the creep rows the creep strength is named with its time.
    Pipe(wtnEN13480, StrengthMaterials::cA, 350);
    EXPECT_TRUE(Texts(106).contains(
        QStringLiteral("SRTt fuer 200000 h bei 350 °C ist fuer den Werkstoff nicht bekannt.")))
        << All();
}

// The issue's pipe: Do 168.3 mm, 40 bar(g), Rp0.2 192 N/mm² at 200 °C as
// EN 10216-2 gives it for seamless tubes of P265GH: e = 2.589 mm, a quarter
// more than the 1.948 mm of the room-temperature strengths.
TEST_F(WallThicknessStrengths, TheIssuesPipeAt200DegreesIsAQuarterThicker) {
    Pipe(wtnEN13480, StrengthMaterials::cA, 200);
    const Extended fresh = m->tp()->GetValue();
    EXPECT_NEAR(double(fresh), 2.589, 5e-4);
    // The same after a detour over 20 °C and a temperature above the tables.
    for (Extended t : {Extended(20), Extended(350), Extended(200)})
        d->T1()->SetValue(t);
    EXPECT_EQ(m->tp()->GetValue(), fresh);
    d->T1()->SetValue(20);
    EXPECT_NEAR(double(m->tp()->GetValue()), 1.948, 5e-4);
}

// The message of a missing strength does not wait for a second calculation
// when the standard that needs the strength is chosen last.
TEST_F(WallThicknessStrengths, AMissingStrengthIsNamedWhenTheStandardNeedingItIsChosen) {
    Pipe(wtnASMEB31, StrengthMaterials::cB, 200);
    EXPECT_FALSE(m->Rp02()->GetUtilized());
    EXPECT_EQ(Texts(105),
              QStringList{QStringLiteral("S bei 200 °C ist fuer den Werkstoff nicht bekannt.")})
        << All();
    d->Norm()->SetSwitchStatus(wtnEN13480);
    EXPECT_EQ(Texts(105),
              QStringList{QStringLiteral("Rp0.2 bei 200 °C ist fuer den Werkstoff nicht bekannt.")})
        << All();
    EXPECT_FALSE(IsAvail(m->tp()->GetValue()));
}

// A material with creep rows below its creep range asks nothing of them,
// under pulsating load neither for the creep strength at 20 °C.
TEST_F(WallThicknessStrengths, BelowTheCreepRangeNoCreepStrengthIsAskedForUnderPulsatingLoad) {
    Pipe(wtnEN13480, StrengthMaterials::cA, 100);
    d->Load()->SetSwitchStatus(wtlPulsating);
    d->WSClass()->SetSwitchStatus(wsK1);
    d->PMin()->SetDisplayValue(10);
    d->PMax()->SetDisplayValue(cP);
    EXPECT_FALSE(m->SrTt()->GetUtilized());
    EXPECT_FALSE(m->SrTt_20()->GetUtilized());
    EXPECT_FALSE(AsksForTheCreepStrength()) << All();
    // f at 20 °C of the fatigue check: the time-independent value alone.
    EXPECT_NEAR(double(d->fZ_20()->GetValue()), std::min(265 / 1.5, 410 / 2.4), 1e-9);
    EXPECT_TRUE(IsAvail(m->tp()->GetValue())) << All();
}

// DIN 2413 static above 120 °C: σ = K / 1.5 with K = Rp0.2 at the
// temperature, s = Do / (20·σ·vN / p + 1); ASME B31.3 with the allowable
// stress S at the temperature, t = (Do / 2)·(1 − exp(−p / S)).
TEST_F(WallThicknessStrengths, Din2413AndAsmeB31_3TakeTheirStrengthAtTheDesignTemperature) {
    const auto din = [](double K) { return cDo / (20 * K / 1.5 / cP + 1); };
    const auto asme = [](double S) { return cDo / 2 * (1 - std::exp(-cP / 10 / S)); };
    const struct {
        TEWTNorm Norm;
        const char* Material;
        double T;
        double e;
        const char* Missing;
    } cases[] = {
        {wtnDIN93, StrengthMaterials::cA, 150, din(209), nullptr},
        {wtnDIN93, StrengthMaterials::cA, 200, din(192), nullptr},
        {wtnDIN93, StrengthMaterials::cA, 350, std::nan(""),
         "Rp0.2 bei 350 °C ist fuer den Werkstoff nicht bekannt."},
        {wtnDIN93, StrengthMaterials::cB, 200, std::nan(""),
         "Rp0.2 bei 200 °C ist fuer den Werkstoff nicht bekannt."},
        {wtnASMEB31, StrengthMaterials::cC, 100, asme(138), nullptr},
        {wtnASMEB31, StrengthMaterials::cC, 250, asme(126), nullptr},
        {wtnASMEB31, StrengthMaterials::cC, 300, asme(122), nullptr},
        {wtnASMEB31, StrengthMaterials::cC, 310, std::nan(""),
         "S bei 310 °C ist fuer den Werkstoff nicht bekannt."},
        // S given at room temperature alone: up to 50 °C, and nowhere above.
        {wtnASMEB31, StrengthMaterials::cD, 20, asme(138), nullptr},
        {wtnASMEB31, StrengthMaterials::cD, 50, asme(138), nullptr},
        {wtnASMEB31, StrengthMaterials::cD, 60, std::nan(""),
         "S bei 60 °C ist fuer den Werkstoff nicht bekannt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Norm << " " << c.Material << " at " << c.T << " °C");
        Pipe(c.Norm, c.Material, c.T);
        const Extended e = m->tp()->GetValue();
        if (std::isnan(c.e)) {
            EXPECT_FALSE(IsAvail(e)) << double(e);
            EXPECT_TRUE(Texts(105).contains(QString::fromUtf8(c.Missing))) << All();
        } else {
            EXPECT_NEAR(double(e), c.e, 1e-9) << All();
            EXPECT_TRUE(Texts(105).isEmpty()) << All();
        }
        // Below the creep range of A, DIN 2413 asks for no creep strength.
        EXPECT_FALSE(c.Norm == wtnDIN93 && c.T < 250 && AsksForTheCreepStrength()) << All();
    }
}

} // namespace
} // namespace SCMWallThicknessStrengthTest
