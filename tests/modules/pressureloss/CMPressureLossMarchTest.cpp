// The march of the pressure-loss step module along a line: sections,
// refinement, totals, the limits of the division and the messages of the line.
#include "modules/pressureloss/CMPressureLoss.h"

#include "PressureLossTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/Exceptions.h"
#include "modules/pressureloss/UPressureLossPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMPressureLossMarchTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Every division the engine is set up for, in order.
std::vector<int> Divisions(TPressureLossFixture& f, Extended L) {
    std::vector<int> n;
    TPressureLossPart* e = f.M()->PressureLoss();
    e->SetActive(true);
    e->OnResultsChange = [&n, e, L](QObject*) {
        if (!IsAvail(e->L()) || e->L() <= 0) return;
        const int sections = int(std::lround(double(L / e->L())));
        if (n.empty() || n.back() != sections) n.push_back(sections);
    };
    return n;
}

void ExpectRel(Extended Actual, Extended Expected, double Rel) {
    ASSERT_TRUE(IsAvail(Actual));
    EXPECT_NEAR(double(Actual / Expected), 1, Rel) << double(Actual) << " vs " << double(Expected);
}

} // namespace

// Constant properties: ten sections add up to the loss of the whole line.
TEST(CMPressureLossMarch, AWaterLineSettlesAtOnceAndSumsItsSections) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetWaterLine();
    m->H()->SetValue(10);
    m->Zeta()->SetValue(5);
    f.Document->SetActive(true);

    TPressureLossPart whole;
    whole.SetRho1(998.2L);
    whole.SetEta1(1.002E-3L);
    whole.SetDi(100);
    whole.SetK(0.05L);
    whole.SetL(100);
    whole.SetQm(36000);
    whole.SetH(10);
    whole.SetDZeta(5);
    whole.SetP1(10);

    EXPECT_EQ(m->UsedResolution()->GetValue(), 10);
    EXPECT_EQ(f.Container.GetMessageCount(), 0) << f.Numbers().toStdString();
    ExpectRel(m->DPl()->GetValue(), whole.GetDPl(), 1e-9);
    ExpectRel(m->DPh()->GetValue(), whole.GetDPh(), 1e-9);
    ExpectRel(m->DPzeta()->GetValue(), whole.GetDPZeta(), 1e-9);
    ExpectRel(m->DP()->GetValue(), whole.GetDP(), 1e-9);
    ExpectRel(m->P2()->GetValue(), 10 - whole.GetDP(), 1e-9);
    ExpectRel(m->P()->GetValue(), whole.GetP(), 1e-6);
    ExpectRel(m->UMax()->GetValue(), whole.GetU(), 1e-9);
    ExpectRel(m->Lambda()->GetValue(), whole.GetLambda(), 1e-9);
    ExpectRel(m->Re()->GetValue(), whole.GetRe(), 1e-9);
    ExpectRel(m->RhoM()->GetValue(), 998.2L, 1e-9);
    ExpectRel(m->EtaM()->GetValue(), 1.002E-3L, 1e-9);
    ExpectRel(m->NyM()->GetValue(), 1.002E-3L / 998.2L, 1e-9);
    ExpectRel(m->DiM()->GetValue(), 100, 1e-12);
    EXPECT_FALSE(m->DP()->GetIsApproximated());
    // A liquid has no speed of sound to compare.
    EXPECT_FALSE(m->cfMin()->GetUtilized());
    EXPECT_TRUE(CompCalcLink::CheckOutputParameter);
}

TEST(CMPressureLossMarch, MissingInputsClearTheResultsAndAreNamed) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetWaterLine();
    f.Document->SetActive(true);
    ASSERT_TRUE(IsAvail(m->DP()->GetValue()));
    m->Qm()->SetValue(NA());
    EXPECT_TRUE(IsNA(m->DP()->GetValue()));
    EXPECT_TRUE(IsNA(m->P2()->GetValue()));
    EXPECT_TRUE(f.On(101, m->Qm())) << f.Numbers().toStdString();
}

// The density of a gas changes along the line: the division is refined by
// two up to 20 sections and by a tenth beyond, until it settles.
TEST(CMPressureLossMarch, AGasLineIsRefinedUntilItsSectionsSettle) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetGasLine(1000, 7000);
    const std::vector<int> n = Divisions(f, 1000);
    f.Document->SetActive(true);
    ASSERT_GE(n.size(), 10u);
    EXPECT_EQ(std::vector<int>(n.begin(), n.begin() + 10),
              (std::vector<int>{10, 12, 14, 16, 18, 20, 22, 24, 26, 29}));
    EXPECT_GT(m->NoOfSteps(), 100);
    EXPECT_EQ(m->NoOfSteps(), n.back());
    EXPECT_LT(m->UsedResolution()->GetValue(), TCMPressureLoss::cDefaultSectionLimit);
    EXPECT_FALSE(m->DP()->GetIsApproximated()) << f.Numbers().toStdString();
    // Isothermal flow of an ideal gas: p1² − p2² = λ·G²·L/D·p1/ρ1, where λ
    // stays as Re = G·D/η does; the density is the medium's at the last
    // state, moved to the inlet.
    const TPressureLossPart* e = m->PressureLoss();
    const Extended p1 = 10, p2 = m->P2()->GetValue();
    const Extended rho1 = e->Rho1() * p1 / e->P1();
    const Extended G = 7000 / 3600.0L / (3.14159265358979L * 0.01L / 4);
    const Extended lambda = m->PressureLoss()->GetLambda();
    ExpectRel((p1 * p1 - p2 * p2) * 1E10L, lambda * G * G * 1000 / 0.1L * p1 * 1E5L / rho1, 0.01);
    EXPECT_TRUE(IsAvail(m->cfMin()->GetValue()));
}

TEST(CMPressureLossMarch, AManualResolutionLimitsTheSectionsAndMarksTheResults) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetGasLine(1000, 3000);
    m->UseResolution()->SetChecked(true);
    EXPECT_EQ(m->Resolution()->GetValue(), 10);
    f.Document->SetActive(true);
    EXPECT_EQ(TCMPressureLoss::SectionLimit(), 9);
    EXPECT_EQ(m->NoOfSteps(), 10);
    // The sections did not settle and more were taken than the limit; the
    // number used is not on show beside the manual one.
    EXPECT_TRUE(f.On(1304, m->Resolution())) << f.Numbers().toStdString();
    EXPECT_FALSE(f.On(1309, m->Resolution()));
    for (TOutputParameter* p : {m->DP(), m->DPl(), m->DPh(), m->DPzeta(), m->P2()})
        EXPECT_TRUE(p->GetIsApproximated());
    EXPECT_FALSE(m->UsedResolution()->GetUtilized());
    EXPECT_EQ(m->Resolution()->GetDetailLevel(), dlLow);
}

// The opening pass of an update cycle: ten sections, no refinement, no window.
TEST(CMPressureLossMarch, AFastPassKeepsTenSectionsAndShowsNoProgress) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    TFormCustomProgress window;
    fCustomProgress::FormProgress = &window;
    window.SetTitle(QStringLiteral("untouched"));
    f.SetGasLine(1000, 3000);
    m->FastCalc()->SetChecked(true);
    f.Document->SetActive(true);
    fCustomProgress::FormProgress = nullptr;
    EXPECT_EQ(m->NoOfSteps(), 10);
    EXPECT_EQ(m->UsedResolution()->GetValue(), 10);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Resolution(), m->UsedResolution()})
        EXPECT_TRUE(f.On(1309, item)) << f.Numbers().toStdString();
    EXPECT_EQ(window.Title(), QStringLiteral("untouched"));
    EXPECT_FALSE(window.isVisible());
}

TEST(CMPressureLossMarch, MaterialLimitsAndAHeightAboveTheLengthAreReported) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetWaterLine();
    m->tMatMin()->SetValue(0);
    m->tMatMax()->SetValue(15);
    m->T1()->SetValue(-10);
    m->H()->SetValue(150);
    f.Document->SetActive(true);
    EXPECT_TRUE(f.Lists(903, m->tMatMin(), {m->T1(), m->tMatMin()})) << f.Numbers().toStdString();
    EXPECT_TRUE(f.Lists(903, m->T1(), {m->T1(), m->tMatMin()}));
    EXPECT_TRUE(f.Lists(904, m->tMatMax(), {m->T2(), m->tMatMax()}));
    EXPECT_TRUE(f.Lists(904, m->T2(), {m->T2(), m->tMatMax()}));
    EXPECT_FALSE(f.On(904, m->T1()));
    EXPECT_TRUE(f.Lists(903, m->L(), {m->L(), m->H()}));
}

// The pressure is gone before the end of the line: no results, and the
// friction of the line named as the cause.
TEST(CMPressureLossMarch, AGasLineThatLosesItsPressureStopsWithoutResults) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetGasLine(5000, 12000);
    f.Document->SetActive(true);
    EXPECT_TRUE(IsNA(m->DP()->GetValue()));
    EXPECT_TRUE(IsNA(m->P2()->GetValue()));
    EXPECT_TRUE(IsNA(m->UMax()->GetValue()));
    EXPECT_TRUE(f.On(1306, m->DP())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1307, m->Qm()));
    EXPECT_TRUE(f.On(1306, m->DPl()));
    EXPECT_TRUE(f.On(1307, m->L()));
    EXPECT_FALSE(f.On(1306, m->DPh()));
    EXPECT_FALSE(f.On(1307, m->Zeta()));
}

// Faster than sound in a short line: the results stay, with the warning.
TEST(CMPressureLossMarch, AVelocityAboveTheSpeedOfSoundIsReported) {
    TPressureLossFixture f;
    TCMPressureLoss* m = f.M();
    f.SetGasLine(1, 140000);
    f.Document->SetActive(true);
    ASSERT_TRUE(IsAvail(m->DP()->GetValue())) << f.Numbers().toStdString();
    EXPECT_LT(m->cfMin()->GetValue(), m->UMax()->GetValue());
    EXPECT_TRUE(f.Lists(1305, m->UMax(), {m->cfMin()})) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1307, m->Qm()));
    EXPECT_TRUE(f.On(1306, m->DP()));
}

// A cancel in the window and a failure inside a section end the march alike.
TEST(CMPressureLossMarch, ACancelOrAFailureClearsTheResultsAndFixesTheResolution) {
    for (const bool fail : {false, true}) {
        TPressureLossFixture f;
        TCMPressureLoss* m = f.M();
        TFormCustomProgress window;
        fCustomProgress::FormProgress = &window;
        f.SetGasLine(1000, 3000);
        TPressureLossPart* e = m->PressureLoss();
        int calls = 0;
        e->SetActive(true);
        e->OnResultsChange = [&](QObject*) {
            if (++calls != 40) return;
            if (fail) throw EInvalidOp();
            window.SetCanceled(true);
        };
        f.Document->SetActive(true);
        fCustomProgress::FormProgress = nullptr;
        EXPECT_GE(calls, 40);
        EXPECT_EQ(window.Title(), QStringLiteral("PressureLoss"));
        EXPECT_EQ(window.Caption(), QStringLiteral("Luftgemisch"));
        EXPECT_TRUE(IsNA(m->DP()->GetValue())) << fail;
        EXPECT_TRUE(m->UseResolution()->GetChecked()) << fail;
        EXPECT_EQ(m->Resolution()->GetValue(), 10) << fail;
        // Not an exhausted line.
        EXPECT_FALSE(f.On(1306, m->DP())) << f.Numbers().toStdString();
        EXPECT_TRUE(CompCalcLink::CheckOutputParameter);
    }
}

} // namespace CMPressureLossMarchTest
