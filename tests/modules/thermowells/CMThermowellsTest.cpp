// The thermowell step module in a small document: what it hands to the
// value object and writes back, the first section length, the items in use
// by standard, form and mounting, and the completeness checks.
#include "modules/thermowells/CMThermowells.h"

#include "ThermowellTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "modules/thermowells/UThermowells.h"
#include "modules/thermowells/uThermowellFrequency.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMThermowellsTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr double cPi = 3.14159265358979323846;

// A tapered, welded-in well of material class A in water at 1 m/s, which
// meets TW-2016. The fixtures count every item as used where results are
// read: use comes from the main module's items, which this document lacks.
void Conforming(TThermowellFixture& f) {
    TCMThermowells* m = f.M();
    f.Document->BeginSetValues();
    m->Norm()->SetSwitchStatus(twASME193_2016);
    m->TWType()->SetSwitchStatus(twtTapered);
    m->TWMetalStateatLoMS()->SetSwitchStatus(twmsAsWelded);
    m->TWMatClass()->SetSwitchStatus(twmA);
    m->SZWhatToCalc()->SetSwitchStatus(TCMThermowells::cVelocityGiven);
    m->U()->SetValue(1);
    m->Rho1()->SetValue(1000);
    m->Eta1()->SetValue(0.001L);
    m->ER()->SetValue(195000);
    m->ER20()->SetValue(200000);
    m->p1()->SetValue(21.01325L);
    m->RhoM()->SetValue(7900);
    m->A()->SetValue(25);
    m->B()->SetValue(19);
    m->d()->SetValue(6.6L);
    m->L()->SetValue(150);
    m->t()->SetValue(6);
    m->S()->SetValue(138);
    // Not part of TW-2016; given so that a document counting every item as
    // used asks for nothing.
    m->RpSrtt()->SetValue(180);
    m->DiP()->SetValue(200);
    f.Document->EndSetValues();
}

TEST(ThermowellModule, AConformingWellMeetsTW2016) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    EXPECT_TRUE(f.Has(1147, m->Norm(), {}));
    EXPECT_TRUE(m->MeetASME2016()->GetChecked());
    EXPECT_FALSE(f.Has(101));
    // Hand values of the pressure side.
    EXPECT_NEAR(double(m->Sr()->GetValue()), 2, 1E-12);
    EXPECT_NEAR(double(m->Sa()->GetValue()), 2 / (1 - std::pow(6.6 / 25, 2)), 1E-9);
    const double prt = 10 * (138 / 0.13) * std::pow(6 / 6.6, 2);
    const double prc = 10 * 0.66 * 138 * (1.0835 * (19 - 6.6) / 19 - 0.0833);
    EXPECT_NEAR(double(m->Prt()->GetValue()), prt, prt * 1E-9);
    EXPECT_NEAR(double(m->Prc()->GetValue()), prc, prc * 1E-9);
    EXPECT_NEAR(double(m->pRat()->GetValue()), prc, prc * 1E-9);
    // Without a fillet radius the root takes the largest factor.
    EXPECT_EQ(m->Kt()->GetValue(), 2.2L);
    EXPECT_EQ(m->bs()->GetValue(), 0);
    EXPECT_EQ(m->RhoS()->GetValue(), 2700);
    EXPECT_EQ(m->Zeta()->GetValue(), 0.0005L);
    EXPECT_EQ(m->FcE()->GetValue(), 1);
    // The results are the value object's.
    TThermowells* e = m->Thermowells();
    for (const auto& [item, value] :
         {std::pair{m->r(), e->r()}, std::pair{m->frnc(), e->frnc()},
          std::pair{m->Somax(), e->Somax()}, std::pair{m->SodMax(), e->SodMax()},
          std::pair{m->SvM(), e->SvM()}, std::pair{m->Sf(), e->Sf()}}) {
        ASSERT_TRUE(IsAvail(value)) << item->Name().toStdString();
        EXPECT_NEAR(double(item->GetValue()), double(value), std::fabs(double(value)) * 1E-12)
            << item->Name().toStdString();
    }
}

TEST(ThermowellModule, AGivenVelocityStaysAndAFlowGivesItsVelocity) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    m->U()->SetValue(2);
    m->Qm()->SetValue(36000);
    EXPECT_EQ(m->U()->GetValue(), 2);
    EXPECT_EQ(m->Thermowells()->U(), 2);
    EXPECT_EQ(m->U()->GetInputState(), isUser);

    m->SZWhatToCalc()->SetSwitchStatus(TCMThermowells::cFromFlow);
    m->DiP()->SetValue(100);
    const double u = 36000.0 / 1000 / (100 * 100 * cPi / 400 * 0.36);
    EXPECT_NEAR(double(m->U()->GetValue()), u, u * 1E-9);
    EXPECT_EQ(m->U()->GetInputState(), isCalculated);
    m->Qm()->SetValue(72000);
    EXPECT_NEAR(double(m->U()->GetValue()), 2 * u, u * 1E-9);
}

TEST(ThermowellModule, TheFirstSectionIsWhatTheOthersLeaveOfTheLength) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    m->Norm()->SetSwitchStatus(twDIN43772_2000);
    m->TWType()->SetSwitchStatus(twtFree2Sec);
    ASSERT_EQ(m->TWType()->GetSwitchStatus(), twtFree2Sec);
    m->L()->SetValue(500);
    m->L2()->SetValue(200);
    EXPECT_EQ(m->L1()->GetValue(), 300);
    m->L2()->SetValue(NA());
    EXPECT_TRUE(IsNA(m->L1()->GetValue()));
    m->TWType()->SetSwitchStatus(twtFree3sec);
    m->L2()->SetValue(200);
    m->L3()->SetValue(100);
    EXPECT_EQ(m->L1()->GetValue(), 200);
    m->TWType()->SetSwitchStatus(twtTapered);
    EXPECT_TRUE(IsNA(m->L1()->GetValue()));
}

TEST(ThermowellModule, AFreeInputWellIsCalculatedInOnePass) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    m->Norm()->SetSwitchStatus(twDIN43772_2000);
    m->TWType()->SetSwitchStatus(twtFree2Sec);
    f.Document->BeginSetValues();
    for (const auto& [item, value] :
         std::initializer_list<std::pair<TCalcParameter*, Extended>>{{m->L(), 200},
                                                                     {m->L2(), 80},
                                                                     {m->Da1(), 24},
                                                                     {m->De1(), 20},
                                                                     {m->Da2(), 18},
                                                                     {m->De2(), 14},
                                                                     {m->RpSrtt(), 180}})
        item->SetValue(value);
    f.Document->EndSetValues();
    EXPECT_EQ(m->L1()->GetValue(), 120);
    EXPECT_TRUE(m->Thermowells()->LiOK());
    ASSERT_TRUE(IsAvail(m->frnc()->GetValue()));
    EXPECT_NEAR(double(m->frnc()->GetValue()),
                double(uThermowellFrequency::CalculateFEigen(195000, 7900, 6.6L, 200, 6, NA(), 80,
                                                             24, 18, NA(), 20, 14, NA(), NA())),
                1E-9);
    EXPECT_TRUE(IsAvail(m->Si()->GetValue()));
}

TEST(ThermowellModule, TheBottomMayNotBeThickerThanTheLastSection) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    m->Norm()->SetSwitchStatus(twDIN43772_2000);
    m->TWType()->SetSwitchStatus(twtFree2Sec);
    m->L2()->SetValue(5);
    m->t()->SetValue(6);
    EXPECT_TRUE(f.Has(904, m->t(), {m->t(), m->L2()}));
    m->t()->SetValue(5);
    EXPECT_FALSE(f.Has(904));
    m->TWType()->SetSwitchStatus(twtFree3sec);
    m->L3()->SetValue(4);
    EXPECT_TRUE(f.Has(904, m->t(), {m->t(), m->L3()}));
}

TEST(ThermowellModule, The1974MethodKnowsOnlyTaperedAndStraightWells) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    m->TWType()->SetSwitchStatus(twtStepShank);
    ASSERT_EQ(m->TWType()->GetSwitchStatus(), twtStepShank);
    m->Norm()->SetSwitchStatus(twASME193_1974);
    EXPECT_EQ(m->TWType()->GetSwitchStatus(), twtTapered);
    EXPECT_EQ(m->TWType()->GetVisibleIndexes(), (TVisibleSwitchIndexes{twtTapered, twtStraight}));
    m->Norm()->SetSwitchStatus(twDIN43772_2000);
    EXPECT_TRUE(m->TWType()->GetVisibleIndexes().IsEmpty());
    m->TWType()->SetSwitchStatus(twtFree3sec);
    m->Norm()->SetSwitchStatus(twASME193_2016);
    EXPECT_EQ(m->TWType()->GetSwitchStatus(), twtTapered);
}

TEST(ThermowellModule, AnEnvironmentFactorBelowOneIsShown) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    EXPECT_EQ(m->FcE()->GetDetailLevel(), dlHigh);
    m->FcE()->ModifyValue(0.8L);
    EXPECT_EQ(m->Thermowells()->FcE(), 0.8L);
    EXPECT_EQ(m->FcE()->GetValue(), 0.8L);
    EXPECT_EQ(m->FcE()->GetDetailLevel(), dlLow);
    // Back at 1 the module files it under the details again (a value the
    // user typed stays on view regardless).
    m->FcE()->ModifyValue(1);
    EXPECT_EQ(m->FcE()->TCalcItem::GetDetailLevel(), dlHigh);
}

TEST(ThermowellModule, AFlangedWellAlwaysHasAShieldedLength) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    EXPECT_EQ(m->SFF()->GetDetailLevel(), dlLow);
    EXPECT_FALSE(m->SFF()->GetChecked());
    m->TWMetalStateatLoMS()->SetSwitchStatus(twmsWelded);
    EXPECT_EQ(m->SFF()->GetDetailLevel(), dlInvisible);
    EXPECT_TRUE(m->SFF()->GetChecked());
    EXPECT_TRUE(m->Thermowells()->SFF());
    // Now the shielded length is asked for.
    EXPECT_TRUE(f.Has(101, m->L0(), {}));
    m->TWMetalStateatLoMS()->SetSwitchStatus(twmsSocket);
    EXPECT_EQ(m->SFF()->GetDetailLevel(), dlLow);
}

TEST(ThermowellModule, AThreadedRootNeedsNoFilletRadius) {
    TThermowellFixture f(true, false);
    Conforming(f);
    TCMThermowells* m = f.M();
    EXPECT_TRUE(m->bs()->GetIsUsed());
    m->TWMetalStateatLoMS()->SetSwitchStatus(twmsThreaded);
    EXPECT_FALSE(m->bs()->GetIsUsed());
    EXPECT_EQ(m->Kt()->GetValue(), 2.3L);
    const double hc = 1 - 0.9 * 25 / 150;
    EXPECT_NEAR(double(m->Hc()->GetValue()), hc, 1E-12);
}

TEST(ThermowellModule, TheItemsInUseFollowTheStandardAndTheForm) {
    TThermowellFixture f(true, false);
    Conforming(f);
    TCMThermowells* m = f.M();
    struct TCase {
        const char* Name;
        TeTWNorm Norm;
        tTWType Form;
        std::vector<TCalcItem*> Used, Unused;
    };
    const TCase cases[] = {
        {"TW-2016 tapered",
         twASME193_2016,
         twtTapered,
         {m->B(), m->A(), m->Somax(), m->SodMax(), m->SvM(), m->TWMatClass(), m->MeetASME2016(),
          m->pRat()},
         {m->Ls(), m->SomaxRD(), m->bsRD(), m->dSize(), m->SigmaV(), m->RpSrtt(), m->L1()}},
        {"TW-2016 stepped",
         twASME193_2016,
         twtStepShank,
         {m->B(), m->Ls(), m->SomaxRD(), m->bsRD(), m->Grd()},
         {m->dSize(), m->u80DIN()}},
        {"TW-2016 straight", twASME193_2016, twtStraight, {m->A()}, {m->B(), m->Ls(), m->KtRD()}},
        {"1974",
         twASME193_1974,
         twtTapered,
         {m->dSize(), m->LMax(), m->Kf(), m->S()},
         {m->t(), m->Somax(), m->Sf(), m->SomaxRD(), m->MeetASME2016(), m->SigmaV()}},
        {"DIN free input",
         twDIN43772_2000,
         twtFree3sec,
         {m->t(), m->SigmaV(), m->Si(), m->RpSrtt(), m->u80DIN(), m->L1(), m->L3(), m->De3()},
         {m->A(), m->B(), m->S(), m->Somax(), m->TWMatClass(), m->SFF(), m->MeetASME2016()}},
        {"DIN two sections",
         twDIN43772_2000,
         twtFree2Sec,
         {m->Da2(), m->De2()},
         {m->L3(), m->Da3(), m->De3()}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        m->Norm()->SetSwitchStatus(c.Norm);
        m->TWType()->SetSwitchStatus(c.Form);
        ASSERT_EQ(m->TWType()->GetSwitchStatus(), c.Form);
        for (TCalcItem* item : c.Used)
            EXPECT_TRUE(item->GetIsUsed()) << item->Name().toStdString();
        for (TCalcItem* item : c.Unused)
            EXPECT_FALSE(item->GetIsUsed()) << item->Name().toStdString();
    }
    m->Norm()->SetSwitchStatus(twASME193_2016);
    m->TWType()->SetSwitchStatus(twtStepShank);
    EXPECT_FALSE(m->B()->GetUseInGraphics());
    m->TWType()->SetSwitchStatus(twtTapered);
    EXPECT_TRUE(m->B()->GetUseInGraphics());
}

TEST(ThermowellModule, MissingInputsAreAskedFor) {
    TThermowellFixture f;
    Conforming(f);
    TCMThermowells* m = f.M();
    m->TWMatClass()->SetSwitchStatus(twmNa);
    EXPECT_TRUE(f.Has(101, m->TWMatClass(), {}));
    m->TWMatClass()->SetSwitchStatus(twmB);
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{m->p1(), m->B(), m->Rho1()}) {
        SCOPED_TRACE(p->Name().toStdString());
        const Extended v = p->GetValue();
        p->SetValue(NA());
        EXPECT_TRUE(f.Has(101, p, {}));
        p->SetValue(v);
        EXPECT_FALSE(f.Has(101));
    }
    m->TWType()->SetSwitchStatus(twtStepShank);
    EXPECT_TRUE(f.Has(101, m->Ls(), {}));
}

} // namespace

} // namespace CMThermowellsTest
