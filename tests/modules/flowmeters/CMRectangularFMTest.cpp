// The duct and the rectangular opening: the equivalent diameter of a
// rectangle, √(4ab/π), and the opening reduced to a given bore.
#include "modules/flowmeters/CMRectangularFM.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// Holds one active document with a single module of the given class. The tests set values and read
// the results straight away, without asking for a calculation, so the document has to be active
// and connected to its message container before the first value is entered.
template <class TModule> struct TStep {
    TStep() : Document(std::make_unique<TFlowMeterStepDocument<TModule>>("Module")) {
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TStep() {
        // Undoes the constructor's steps in reverse: the document is deactivated while the
        // container is still attached, then detached from it.
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    TModule* M() const { return Document->Module(); }

    // Declared before Document on purpose to be kept: members are destroyed in reverse order, so
    // the container outlives the document that points to it.
    TCalcMessageContainer Container;
    std::unique_ptr<TFlowMeterStepDocument<TModule>> Document;
};

} // namespace

// A side of 0 gives a diameter of 0, while a negative side gives no value, since 4ab would be
// negative under the root.
TEST(CMRectangularFM, DuctEquivalentDiameter) {
    struct TCase {
        double A, B;
        double DiP;
    };
    // 100 × 100 mm: √(40000/π) = 112.8379 mm.
    for (const TCase& c : {TCase{100, 100, 112.83791670955126}, TCase{0, 100, 0},
                           TCase{-1, 100, NAN}}) {
        TStep<TCMSquarePipe> s;
        EXPECT_EQ(s.M()->EnterDi()->GetSwitchStatus(), 2);
        s.M()->AP()->SetValue(c.A);
        s.M()->BP()->SetValue(c.B);
        if (std::isnan(c.DiP))
            EXPECT_TRUE(IsNA(s.M()->DiP()->GetValue())) << c.A;
        else
            EXPECT_NEAR(double(s.M()->DiP()->GetValue()), c.DiP, 1e-9) << c.A;
    }
}

// Stricter than the duct above: a side of 0 leaves the opening without a diameter instead of
// giving 0. The valid value is checked first, so the later NA also shows that an old result is
// cleared.
TEST(CMRectangularFM, OpeningDiameterNeedsPositiveSides) {
    TStep<TCMRectangularFM> s;
    s.M()->FMWhatToCalc()->SetSwitchStatus(wtcDp);
    s.M()->APv()->SetValue(100);
    s.M()->BPv()->SetValue(100);
    EXPECT_NEAR(double(s.M()->Dv()->GetValue()), 112.83791670955126, 1e-9);
    s.M()->APv()->SetValue(0);
    EXPECT_TRUE(IsNA(s.M()->Dv()->GetValue()));
}

TEST(CMRectangularFM, OpeningReducedToTheBore) {
    // √(4 · 80 · 50 / π) ≈ 71.36 mm. Half of that leaves an area of 1000 mm² out of 4000: redA
    // gives 20 × 50, redB 80 × 12.5, and redAB 40 × 25, which keeps the ratio of 1.6.
    const double duct = std::sqrt(4 * 80.0 * 50.0 / std::numbers::pi);
    struct TCase {
        TEFMReduceAorB Reduce;
        double Dv;
        double A, B;
    };
    // Dv equal to the duct's own equivalent diameter gives the duct; half of
    // it gives a quarter of the area.
    for (const TCase& c : {TCase{redA, duct, 80, 50}, TCase{redB, duct, 80, 50},
                           TCase{redAB, duct, 80, 50}, TCase{redA, duct / 2, 20, 50},
                           TCase{redB, duct / 2, 80, 12.5}, TCase{redAB, duct / 2, 40, 25}}) {
        TStep<TCMRectangularFM> s;
        // Solving for the bore turns the direction round: Dv is now the input and the sides APv
        // and BPv follow from it, where the previous test derived Dv from the sides.
        s.M()->FMWhatToCalc()->SetSwitchStatus(wtcD);
        s.M()->FMReduceAorB()->SetSwitchStatus(c.Reduce);
        s.M()->AP()->SetValue(80);
        s.M()->BP()->SetValue(50);
        s.M()->Dv()->SetValue(c.Dv);
        EXPECT_NEAR(double(s.M()->APv()->GetValue()), c.A, 1e-9) << c.Reduce << " " << c.Dv;
        EXPECT_NEAR(double(s.M()->BPv()->GetValue()), c.B, 1e-9) << c.Reduce << " " << c.Dv;
    }
}
