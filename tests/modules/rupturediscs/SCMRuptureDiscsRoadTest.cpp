// The road of a rupture-disc calculation through the whole document: the
// medium, the lookup, the main module and the sizing step joined by their
// connections, checked against the worked gas example of API 520 Part I
// (Example 1, sized by the coefficient of discharge).
#include "modules/rupturediscs/SCMRuptureDiscs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMRuptureDiscsRoadTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The pressure ratio below which a gas of κ 1.11 flows critically:
// (2 / (κ + 1))^(κ / (κ − 1)).
constexpr double cCriticalRatio = 0.58251;

struct TRoad {
    TRoad() {
        Doc = std::make_unique<TSCMRuptureDiscs>();
        Doc->SetSuppressMessages(true);
        // Every item counts as read, as with the document's window open.
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TRoad() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMRuptureDiscs* M() const { return Doc->MCMRuptureDiscs(); }

    // 24 270 kg/h of a hydrocarbon vapour of M 51, κ 1.11 and Z 0.90
    // relieved at 6.70 bar and 348 K through a disc of 4 000 mm², all set at
    // once as a window sets many values. KdG undefined: the lookup's
    // coefficient; pb undefined: the back pressure at the disc is iterated.
    void ApiExample1(Extended KdG, Extended pb, Extended P1 = 6.70L, Extended pu = NA()) {
        TMCMRuptureDiscs* m = M();
        TModuleUpdateScope update(Doc.get(), true);
        m->Norm()->SetSwitchStatus(svAPI520);
        m->UseFlowResistanceMethod()->SetChecked(false);
        m->FluidName()->SetText(QStringLiteral("Kohlenwasserstoffdampf"));
        m->Phase()->SetSwitchStatus(phGas);
        m->GasMedium()->SetSwitchStatus(gmGasOp);
        m->RhoNRiM()->SetSwitchStatus(rrmM);
        m->M()->SetValue(51);
        m->P1()->SetValue(P1);
        if (IsAvail(pu)) m->pu()->SetValue(pu);
        m->T1()->SetValue(348 - 273.15L);
        m->Kappa1()->OverruleValue(1.11L, false);
        m->Z1()->OverruleValue(0.90L, false);
        m->Qm()->SetValue(24270);
        m->A0ord0()->SetSwitchStatus(svA0);
        m->A0Valve()->SetValue(4000);
        if (IsAvail(KdG)) m->KdG()->ModifyValue(KdG);
        if (IsAvail(pb)) m->p0a()->OverruleValue(pb, false);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMRuptureDiscs> Doc;
};

TEST(SCMRuptureDiscsRoad, ApiExample1ByTheCoefficientOfDischarge) {
    const struct {
        const char* What;
        Extended KdG;
        Extended pb;
        double A0Calc;
        teSIVFlowType Flow;
    } cases[] = {
        // The example's own inputs: the disc relieves into the atmosphere.
        {"the example", 0.975L, 1.01325L, 3699.7, flCritical},
        {"the lookup's coefficient, into the atmosphere", NA(), 1.01325L, 5818.0, flCritical},
        // The back pressure at the disc from the outlet iteration: with the
        // lookup's coefficient the disc still flows critically.
        {"the lookup's coefficient, back pressure iterated", NA(), NA(), 5818.0, flCritical},
        // With the example's coefficient 111 % of the disc's capacity chokes
        // the bore above the critical pressure: 0.67 % more area.
        {"the example's coefficient, back pressure iterated", 0.975L, NA(), 3724.3,
         flSubcritical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRoad r;
        r.ApiExample1(c.KdG, c.pb);
        TMCMRuptureDiscs* m = r.M();
        ASSERT_TRUE(IsAvail(m->A0Calc()->GetValue()));
        EXPECT_NEAR(double(m->A0Calc()->GetValue() / c.A0Calc), 1, 1e-3);
        EXPECT_EQ(m->A0Calc()->GetValue(), r.Doc->CMRuptureDiscs()->A0Calc()->GetValue());
        if (!IsAvail(c.KdG)) {
            EXPECT_EQ(m->KdG()->GetValue(), 0.62L);
        }
        EXPECT_EQ(m->FlowType()->GetSwitchStatus(), c.Flow);
        ASSERT_TRUE(IsAvail(m->p0a()->GetValue()));
        EXPECT_EQ(double(m->p0a()->GetValue()) < cCriticalRatio * 6.70, c.Flow == flCritical);
        EXPECT_EQ(m->Kappa1()->GetValue(), 1.11L);
        EXPECT_EQ(m->Z1()->GetValue(), 0.90L);
    }
}

// API 520 Part I's required area of a gas in subcritical flow, in mm²:
// 17.9·W/(F2·Kd)·√(Z·T/(M·P1·(P1 − P2))) with W in kg/h, T in K and the
// pressures in kPa, F2 = √(k/(k − 1)·r^(2/k)·(1 − r^((k − 1)/k))/(1 − r)).
double Api520SubcriticalArea(double W, double Kd, double k, double Z, double T, double M,
                             double P1Bar, double P2Bar) {
    const double r = P2Bar / P1Bar;
    const double F2 =
        std::sqrt(k / (k - 1) * std::pow(r, 2 / k) * (1 - std::pow(r, (k - 1) / k)) / (1 - r));
    const double p1 = P1Bar * 100, p2 = P2Bar * 100;
    return 17.9 * W / (F2 * Kd) * std::sqrt(Z * T / (M * p1 * (p1 - p2)));
}

TEST(SCMRuptureDiscsRoad, ABackPressureCloseToTheInletPressureIsNeverLeftOut) {
    // The example's vapour at 33.89 bar through the lookup's disc of K 0.62
    // against a static back pressure behind it; the back pressure at the
    // disc is iterated. A back pressure of 90 % of the inlet pressure or
    // more was left undefined, and the disc sized for critical flow: 1 150
    // mm² where subcritical flow needs 1 899 mm² at 31.12 bar.
    const struct {
        const char* What;
        Extended pu;
    } cases[] = {
        {"80 % of the inlet pressure", 27.112L},
        {"92 % of the inlet pressure", 31.12L},
        {"97 % of the inlet pressure", 32.873L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRoad iterated;
        iterated.ApiExample1(NA(), NA(), 33.89L, c.pu);
        TMCMRuptureDiscs* m = iterated.M();
        // The outlet of the disc is far from sonic: the back pressure at it
        // is the static one.
        ASSERT_TRUE(IsAvail(m->p0a()->GetValue()));
        EXPECT_NEAR(double(m->p0a()->GetValue() / c.pu), 1, 1e-9);
        EXPECT_EQ(m->FlowType()->GetSwitchStatus(), flSubcritical);
        ASSERT_TRUE(IsAvail(m->A0Calc()->GetValue()));
        const double api =
            Api520SubcriticalArea(24270, 0.62, 1.11, 0.90, 348, 51, 33.89, double(c.pu));
        EXPECT_NEAR(double(m->A0Calc()->GetValue()) / api, 1, 2e-3);
        // The same as with the back pressure entered.
        TRoad entered;
        entered.ApiExample1(NA(), c.pu, 33.89L, c.pu);
        EXPECT_NEAR(double(m->A0Calc()->GetValue() / entered.M()->A0Calc()->GetValue()), 1, 1e-9);
    }
}

// No flow passes the disc against a back pressure that reaches its inlet
// pressure: the area was sized as if 0.1 % of the inlet pressure drove the
// flow (24 159 mm² beside a warning), now it is undefined beside an error
// on both pressures. Just below the inlet pressure the disc is still sized.
TEST(SCMRuptureDiscsRoad, NoAreaAgainstABackPressureAtOrAboveTheInletPressure) {
    const struct {
        const char* What;
        Extended pu;
        bool Sized;
    } cases[] = {
        {"above the inlet pressure", 13, false},
        {"at the inlet pressure", 12, false},
        {"just below it", 11.9L, true},
    };
    for (const auto& c : cases) {
        for (const bool entered : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (entered ? ", entered at the disc" : ""));
            TRoad r;
            r.ApiExample1(0.975L, entered ? c.pu : NA(), 12, c.pu);
            TMCMRuptureDiscs* m = r.M();
            EXPECT_EQ(IsAvail(m->A0Calc()->GetValue()), c.Sized)
                << double(m->A0Calc()->GetValue());
            EXPECT_EQ(IsAvail(m->d0Calc()->GetValue()), c.Sized);
            for (TCalcItem* item :
                 {static_cast<TCalcItem*>(m->pu()), static_cast<TCalcItem*>(m->P1())}) {
                bool error = false;
                for (int32_t i = 0; i < r.Container.GetMessageCount(); ++i) {
                    const TCalcMessage* message = r.Container.GetMessageItem(i);
                    if (message->GetNo() == 1809 && message->GetCalcItem() == item)
                        error = message->GetMessageType() == cmCalculationError;
                }
                EXPECT_EQ(error, !c.Sized) << item->Name().toStdString();
            }
        }
    }
}

} // namespace

} // namespace SCMRuptureDiscsRoadTest
