// The wall-thickness document: identity and registration, a new document's
// defaults, the links of main module, step and standard pipe, the main
// module's captions and messages, and the conversion of older files.
#include "modules/wallthickness/SCMWallThickness.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/rtl/ClassRegistry.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modulebase/UDBMaterialInterface.h"
#include "base/declarations/MathUtil.h"
#include "modules/wallthickness/CMWallThickness.h"
#include "modules/wallthickness/UWallThickness.h"
#include "tests/modulebase/PipeTablesFixture.h"

#include <gtest/gtest.h>

#include <QScopedValueRollback>

#include <cmath>
#include <memory>

namespace {

class SCMWallThickness : public PipeTables {
protected:
    std::unique_ptr<TSCMWallThickness> Open(bool Activate = true) {
        auto d = std::make_unique<TSCMWallThickness>();
        // Every item counts as shown, so that every result is calculated.
        d->SetNoOptimization(true);
        d->SetCalcMessages(&container);
        container.SetActive(true);
        if (Activate) d->SetActive(true);
        return d;
    }
    bool Has(int32_t No, std::vector<TCalcItem*> Items) const {
        for (int32_t i = 0; i < container.GetMessageCount(); ++i) {
            const TCalcMessage* m = container.GetMessageItem(i);
            if (m->GetNo() == No && m->GetCalcItems() == Items) return true;
        }
        return false;
    }
    TCalcMessageContainer container;
};

TEST_F(SCMWallThickness, IsRegisteredByClassNameWithItsIdentity) {
    const TClassInfo* info = ClassRegistry::FindClass(QStringLiteral("TSCMWallThickness"));
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> made(info->Create(nullptr));
    auto* d = qobject_cast<TSCMWallThickness*>(made.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetModuleId(), QStringLiteral("WallThickness"));
    EXPECT_EQ(d->FileExtension(), QStringLiteral("FWT"));
    EXPECT_EQ(d->Fq4FileName(), QStringLiteral("WANDDICK"));
    EXPECT_EQ(d->HelpFileName(), QStringLiteral("WallThickness.chm"));
    EXPECT_EQ(d->ModuleDescription(),
              QStringLiteral("Berechnung fuer Rohre mit Innendruck nach DIN 2413"));
    EXPECT_EQ(d->Norm(), d->GetMCMWallthickness()->Norm());
}

TEST_F(SCMWallThickness, NewDocumentTakesThePreferredStandard) {
    const struct {
        tPreferredStandard Preferred;
        int32_t Norm;
    } cases[] = {{psASME, wtnASMEB31}, {psISO, wtnEN13480}, {psDefault, wtnEN13480}};
    for (const auto& c : cases) {
        QScopedValueRollback<tPreferredStandard> keep(FQConst::cPreferredStandard, c.Preferred);
        auto d = Open(false);
        EXPECT_EQ(d->Norm()->GetSwitchStatus(), c.Norm) << int(c.Preferred);
        EXPECT_EQ(d->Load()->GetSelectedValue(), QStringLiteral("Schwellend"));
        EXPECT_EQ(d->Pipes()->GetSelectedValue(), QStringLiteral("UP-geschweisst"));
        EXPECT_EQ(d->StressCycle()->GetSelectedValue(), QStringLiteral("Gleich"));
        EXPECT_EQ(d->RuptureStrength()->GetSelectedValue(), QStringLiteral("200.000 h"));
        EXPECT_EQ(double(d->hz()->GetValue()), 200000);
        EXPECT_NEAR(double(d->etaBF()->GetValue()), 1.3, 1e-15);
        EXPECT_EQ(d->EnterDi()->GetSwitchStatus(), 0);
        EXPECT_EQ(d->NormInput()->GetSwitchStatus(), 2);
    }
}

TEST_F(SCMWallThickness, BoundsOfAllowancesWeldFactorCyclesAndSafety) {
    auto d = Open(false);
    const struct {
        TCalcParameter* Item;
        double Lower, Upper;
    } cases[] = {{d->C1(), 0, 10}, {d->VN(), 0.5, 1}, {d->N(), 100, 1e7}, {d->SL(), 1, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(double(c.Item->GetLowerBound()), c.Lower) << c.Item->objectName().toStdString();
        EXPECT_EQ(double(c.Item->GetUpperBound()), c.Upper) << c.Item->objectName().toStdString();
    }
    EXPECT_EQ(double(d->Rp02()->GetUpperBound()), 50000);
}

TEST_F(SCMWallThickness, NominalDiameterFillsTheOutsideDiameterOnlyWhileItIsTheInput) {
    auto d = Open();
    d->PipeClass()->SetStandardId(pcEN1092);
    d->DN()->SetText(QStringLiteral("DN 80"));
    EXPECT_EQ(double(d->DaP()->GetValue()), 88);
    d->EnterDi()->SetSwitchStatus(1);
    d->DaP()->SetValue(100);
    d->DN()->SetText(QStringLiteral("DN 50"));
    EXPECT_EQ(double(d->DaP()->GetValue()), 100);
}

TEST_F(SCMWallThickness, GivenWallThicknessReachesTheStepAndTheCyclesComeBack) {
    auto d = Open();
    TMCMWallThickness* m = d->GetMCMWallthickness();
    d->Norm()->SetSwitchStatus(wtnEN13480);
    d->EnterDi()->SetSwitchStatus(1);
    d->DaP()->SetValue(100);
    d->SteelType()->SetSwitchStatus(stNonAustenitic);
    d->WSClass()->SetSwitchStatus(wsK1);
    d->VN()->SetValue(1);
    d->T1()->SetValue(20);
    d->Rp02_20()->OverruleValue(300, false);
    d->Rm_20()->OverruleValue(480, false);
    d->PMax()->SetValue(100);
    d->PMin()->SetValue(10);
    d->EnterNE()->SetSwitchStatus(enE);
    m->tp()->SetValue(5);
    EXPECT_NEAR(double(d->Pr()->GetValue()), 100, 1e-9);
    // The amplitude 234 N/mm² of 100 bar, at the design pressure in gauge.
    const double sigma = 234 * 100 / (100 - 1.01325);
    EXPECT_NEAR(double(d->SigmaA()->GetValue()), sigma, 1e-9);
    EXPECT_NEAR(double(d->N()->GetValue()), std::pow(7940 / sigma, 3), 1e-6);
    EXPECT_EQ(double(d->CMWallThickness()->WallThickness()->GetTP()), 5);
}

TEST_F(SCMWallThickness, MainModuleCaptionsFollowTheStandard) {
    auto d = Open();
    TMCMWallThickness* m = d->GetMCMWallthickness();
    d->Norm()->SetSwitchStatus(wtnDIN72);
    EXPECT_EQ(m->A()->GetShortCaption(), QStringLiteral(u"δ5"));
    EXPECT_EQ(m->RM()->GetShortCaption(), QStringLiteral(u"σB"));
    EXPECT_EQ(m->SigmaA()->GetCaption(), QStringLiteral("Zulaessige Auslegungsspannung"));
    d->Norm()->SetSwitchStatus(wtnEN13480);
    EXPECT_EQ(m->A()->GetShortCaption(), QStringLiteral("A"));
    EXPECT_EQ(m->RM()->GetShortCaption(), QStringLiteral("Rm"));
    EXPECT_EQ(m->SigmaA()->GetCaption(), QStringLiteral("Pseudoelastische Spannungsamplitude"));
    EXPECT_EQ(m->tp()->GetCaption(), QStringLiteral("Rohrwandstaerke - gerades Rohr"));
    d->Norm()->SetSwitchStatus(wtnASMEB31);
    EXPECT_EQ(m->tp()->GetCaption(), QStringLiteral("Rohrwandstaerke"));
    // Under DIN the lifetime picks the time basis, which then sets the lifetime.
    const struct {
        Extended hz;
        const char* Basis;
        double Then;
    } cases[] = {{150000, "100.000 h", 100000}, {150001, "200.000 h", 200000}};
    for (const auto& c : cases) {
        d->Norm()->SetSwitchStatus(wtnEN13480);
        d->hz()->SetValue(c.hz);
        d->Norm()->SetSwitchStatus(wtnDIN93);
        EXPECT_EQ(d->RuptureStrength()->GetSelectedValue(), QString::fromLatin1(c.Basis));
        EXPECT_EQ(double(d->hz()->GetValue()), c.Then);
    }
}

TEST_F(SCMWallThickness, MainModulePostsLowPressureAndAThickWall) {
    auto d = Open();
    TMCMWallThickness* m = d->GetMCMWallthickness();
    d->Norm()->SetSwitchStatus(wtnEN13480);
    d->Load()->SetSwitchStatus(wtlStatic);
    d->P()->SetValue(0.5L);
    EXPECT_TRUE(Has(1107, {d->P(), d->P()}));
    d->Load()->SetSwitchStatus(wtlPulsating);
    d->PMin()->SetValue(5);
    EXPECT_FALSE(Has(1107, {d->P(), d->P()}));
    d->PMin()->SetValue(0.5L);
    EXPECT_TRUE(Has(1107, {d->PMin(), d->PMin()}));
    // A given wall of 60 mm on 100 mm leaves no bore.
    d->EnterDi()->SetSwitchStatus(1);
    d->DaP()->SetValue(100);
    d->EnterNE()->SetSwitchStatus(enE);
    m->tp()->SetValue(60);
    ASSERT_FALSE(MathUtil::IsAvail(d->DiP()->GetValue()));
    EXPECT_TRUE(Has(1701, {d->DaP(), d->DiP(), m->tp()}));
    EXPECT_TRUE(Has(1701, {d->DN(), d->DiP(), m->tp()}));
}

TEST_F(SCMWallThickness, OlderBuildsTurnStoredStrengthsIntoUserValues) {
    const struct {
        const char* Build;
        bool Rp02FromSChar, RmUser;
    } cases[] = {{"10.0.0.0", true, false}, {"11.0.0.0", false, false}, {"6.5.0.0", true, true}};
    for (const auto& c : cases) {
        auto d = Open(false);
        d->Norm()->SetSwitchStatus(wtnDIN93);
        d->SChar()->OverruleValue(240, false);
        ASSERT_EQ(d->SChar()->GetInputState(), isUser);
        d->RM()->AssignValue(400, 0, false);
        d->SetFLUVONBuild(QString::fromLatin1(c.Build));
        d->Loaded();
        EXPECT_EQ(double(d->Rp02()->GetValue()) == 240, c.Rp02FromSChar) << c.Build;
        EXPECT_EQ(d->Rp02()->GetInputState() == isUser, c.Rp02FromSChar) << c.Build;
        EXPECT_EQ(d->RM()->GetInputState() == isUser, c.RmUser) << c.Build;
        EXPECT_EQ(d->GetVersionNo(), 1100);
    }
}

} // namespace

namespace {

// The design pressure shows in bar(g), the pressure the codes' formulas take:
// 40 bar(g) typed is held as 41.01325 bar(a) and sized as 40 bar(g).
TEST_F(SCMWallThickness, TheDesignPressureShowsAndSizesAsGaugePressure) {
    auto d = Open();
    TMCMWallThickness* m = d->GetMCMWallthickness();
    EXPECT_EQ(m->P()->GetCalcUnitName(), QStringLiteral("bar(g)"));
    EXPECT_EQ(m->Pr()->GetCalcUnitName(), QStringLiteral("bar(g)"));
    d->Norm()->SetSwitchStatus(wtnASMEB31);
    m->P()->SetDisplayValue(40);
    EXPECT_NEAR(double(m->P()->GetValue()), 41.01325, 1e-12);
    EXPECT_NEAR(double(d->CMWallThickness()->WallThickness()->GetP()), 40, 1e-12);
    // A unit scheme sets every pressure absolute; the document's own units follow it.
    m->P()->ConvertToAbsolutePressure();
    d->SetSpecificDefaultUnits();
    EXPECT_EQ(m->P()->GetCalcUnitName(), QStringLiteral("bar(g)"));
    EXPECT_NEAR(double(m->P()->GetValue()), 41.01325, 1e-12);
}

} // namespace
