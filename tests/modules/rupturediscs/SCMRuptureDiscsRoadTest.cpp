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

#include <memory>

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
    void ApiExample1(Extended KdG, Extended pb) {
        TMCMRuptureDiscs* m = M();
        TModuleUpdateScope update(Doc.get(), true);
        m->Norm()->SetSwitchStatus(svAPI520);
        m->UseFlowResistanceMethod()->SetChecked(false);
        m->FluidName()->SetText(QStringLiteral("Kohlenwasserstoffdampf"));
        m->Phase()->SetSwitchStatus(phGas);
        m->GasMedium()->SetSwitchStatus(gmGasOp);
        m->RhoNRiM()->SetSwitchStatus(rrmM);
        m->M()->SetValue(51);
        m->P1()->SetValue(6.70L);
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
    } cases[] = {
        // The example's own inputs: the disc relieves into the atmosphere.
        {"the example", 0.975L, 1.01325L, 3699.7},
        {"the lookup's coefficient, into the atmosphere", NA(), 1.01325L, 5818.0},
        // The back pressure at the disc from the outlet iteration: with the
        // lookup's coefficient the disc still flows critically.
        {"the lookup's coefficient, back pressure iterated", NA(), NA(), 5818.0},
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
        EXPECT_EQ(m->FlowType()->GetSwitchStatus(), flCritical);
        ASSERT_TRUE(IsAvail(m->p0a()->GetValue()));
        EXPECT_LT(double(m->p0a()->GetValue()), cCriticalRatio * 6.70);
        EXPECT_EQ(m->Kappa1()->GetValue(), 1.11L);
        EXPECT_EQ(m->Z1()->GetValue(), 0.90L);
    }
}

} // namespace
