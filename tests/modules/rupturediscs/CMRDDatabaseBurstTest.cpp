// The lookup module's specified burst pressure: the operating ratio with the
// design range and the burst tolerance that apply at the burst pressure, the
// 2 psi rule of the API group below 40 psi, the ISO default tolerances, given
// values, undefined inputs, and how a condition of a group is chosen.
#include "modules/rupturediscs/CMRDDatabase.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "tests/modules/rupturediscs/RDDatabaseTestDocument.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMRDDatabaseBurstTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// 2 psi in bar (1 psi = 0.0689475729 bar).
constexpr double c2psi = 0.137895144;

// NewGroup opens a group of conditions; without it the condition joins the group opened before.
// Proc tells whether Minus and Plus are percentages or pressures in bar, and EpMax whether pMax
// itself still belongs to the condition. With pMax left at NA the condition has no upper bound.
void AddRange(tRDDescription* r, bool NewGroup, double Minus, double Plus, bool Proc = true,
              Extended pMax = NA(), bool EpMax = false, const QString& Text = QString()) {
    r->AddRangeCondition(NewGroup, Minus, Plus, NA(), pMax, NA(), NA(), Proc, false, EpMax, false,
                         false, Text);
}

// Operating pressure 9 bar against no back pressure, a ratio of 90 % that the
// user entered.
void Operate(TCMRDDatabase* m, TeSIVNorm Norm, double pOperate = 9) {
    m->Norm()->SetSwitchStatus(Norm);
    m->pOperate()->SetValue(pOperate);
    // Back pressure and ratio are overwritten here, so a test that needs other values has to set
    // them after calling Operate.
    m->pu()->SetValue(0);
    m->MaxOperatingRatio()->ModifyValue(90);
}

} // namespace

TEST(CMRDDatabaseBurst, SpecifiedBurstPressureOfTheWorkedCases) {
    struct TCase {
        const char* What;
        TeSIVNorm Norm;
        double pOperate;
        bool Range; // one % range condition Minus/Plus in one group
        double Minus, Plus;
        double SpecBP, Neg, Pos, Tolerance; // Tolerance < 0: emptied
    };
    // The 2 is 1.8 / 0.9, the operating pressure over the ratio; the divisor 0.9 is the lower end
    // of the 10 % range. That gives (2 + 0.137895) / 0.9 = 2.375439 bar, of which 2 psi are
    // 5.80504 %. The rows at 9 bar have no such addition: 9 / 0.9 = 10, then 10 / 0.9 = 11.11 bar.
    const double low = (2 + c2psi) / 0.9;
    const TCase cases[] = {
        {"API, range 0/0", svAPI520, 9, true, 0, 0, 10, 0, 0, 5},
        {"API, range 10/5", svAPI520, 9, true, 10, 5, 10 / 0.9, 10, 5, 5},
        // h = 2 bar lies below 40 psi: 2 psi of tolerance on top.
        {"API below 40 psi", svAPI520, 1.8, true, 10, 5, low, 10, 5, 100 * c2psi / low},
        {"ASME VIII, range 10/5", svASME_VIII, 9, true, 10, 5, 10 / 0.9, 10, 5, 5},
        // A graphite disc without a range group: its default tolerance of
        // 10 % as both ranges, no burst tolerance.
        {"ISO graphite", svISO4126, 9, false, 0, 0, 10 / 0.9, 10, 10, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Conditions are added to the record of the fixture, so a fresh one per row keeps the
        // groups of earlier rows out.
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        if (c.Range) AddRange(m->Record(), true, c.Minus, c.Plus);
        m->ISORDType()->SetSwitchStatus(ISOrdtG);
        Operate(m, c.Norm, c.pOperate);
        f.Run();
        // The ranges come out in different parameters: the API and ASME rows fill the MDR pair,
        // the ISO row its own tolerance pair.
        const bool api = c.Norm != svISO4126;
        EXPECT_NEAR(double(m->SpecBP()->GetValue()), c.SpecBP, 1e-9);
        EXPECT_NEAR(double((api ? m->APINegMDR() : m->ISONegTolerance())->GetValue()), c.Neg,
                    1e-9);
        EXPECT_NEAR(double((api ? m->APIPosMDR() : m->ISOPosTolerance())->GetValue()), c.Pos,
                    1e-9);
        if (c.Tolerance < 0) {
            EXPECT_TRUE(IsNA(m->BurstTolerance()->GetValue()));
            EXPECT_EQ(m->BurstTolerance()->GetDetailLevel(), dlInvisible);
        } else {
            EXPECT_NEAR(double(m->BurstTolerance()->GetValue()), c.Tolerance, 1e-9);
            EXPECT_EQ(m->BurstTolerance()->GetDetailLevel(), dlHigh);
        }
    }
    // The case below 40 psi as published figures: 2.375439 bar, 5.80504 %.
    EXPECT_NEAR(low, 2.375439, 1e-6);
    EXPECT_NEAR(100 * c2psi / low, 5.80504, 1e-5);
}

TEST(CMRDDatabaseBurst, AnEnteredBurstPressureFormsTheRangesOnceThere) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    // 2 % up to 5 bar, 3 % above.
    AddRange(m->Record(), true, 2, 2, true, 5, true);
    AddRange(m->Record(), false, 3, 3);
    Operate(m, svAPI520);
    m->SpecBP()->OverruleValue(20, false);
    f.Run();
    EXPECT_NEAR(double(m->SpecBP()->GetValue()), 20, 1e-12);
    EXPECT_NEAR(double(m->APINegMDR()->GetValue()), 3, 1e-12);
    EXPECT_NEAR(double(m->APIPosMDR()->GetValue()), 3, 1e-12);
    EXPECT_NEAR(double(m->BurstTolerance()->GetValue()), 5, 1e-12);
    // This is the telling value: the operating data alone lead to at least 10 bar and so to the 3
    // % condition. Getting 2 % shows that the entered 4 bar selects the range. The tolerance stays
    // at 5 % because 4 bar is still above 40 psi.
    m->SpecBP()->OverruleValue(4, false);
    f.Run();
    EXPECT_NEAR(double(m->APINegMDR()->GetValue()), 2, 1e-12);
    EXPECT_NEAR(double(m->BurstTolerance()->GetValue()), 5, 1e-12);
}

TEST(CMRDDatabaseBurst, WithoutARangeGroupTheApiRangesStayAsGiven) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    Operate(m, svAPI520);
    m->APINegMDR()->AssignValue(8, 0, false);
    m->APIPosMDR()->AssignValue(4, 0, false);
    f.Run();
    // The given 8 % enters the formula as a range from the database would: 9 / 0.9 / (1 - 0.08) =
    // 10.87 bar. The graphite disc under ISO differs, as there a missing range group is replaced
    // by a default of 10 %.
    EXPECT_NEAR(double(m->SpecBP()->GetValue()), 10 / 0.92, 1e-9);
    EXPECT_NEAR(double(m->APINegMDR()->GetValue()), 8, 1e-12);
    EXPECT_NEAR(double(m->APIPosMDR()->GetValue()), 4, 1e-12);
    // Released from the database, not assigned.
    EXPECT_EQ(m->APINegMDR()->GetInputState(), isUser);
    EXPECT_EQ(m->APIPosMDR()->GetInputState(), isUser);
}

TEST(CMRDDatabaseBurst, NoOperatingRatioGivesNoBurstPressure) {
    struct TCase {
        const char* What;
        Extended Ratio;
        double pOperate, pu;
    };
    // Each row spoils one input of (pOperate - pu) / ratio: an undefined or zero divisor, a
    // pressure difference of zero, or a negative one of 2 - 3 = -1 bar.
    const TCase cases[] = {
        {"undefined ratio", NA(), 9, 0},
        {"ratio 0", 0, 9, 0},
        {"no operating pressure", 90, 0, 0},
        {"back pressure above the operating pressure", 90, 2, 3},
    };
    for (TeSIVNorm norm : {svAPI520, svISO4126})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.What);
            TRDDatabaseFixture f;
            TCMRDDatabase* m = f.M();
            AddRange(m->Record(), true, 10, 5);
            Operate(m, norm, c.pOperate);
            // These two must follow Operate, which has just set a back pressure of 0 and a ratio
            // of 90 %.
            m->pu()->SetValue(c.pu);
            m->MaxOperatingRatio()->ModifyValue(c.Ratio);
            EXPECT_NO_THROW(f.Run());
            EXPECT_TRUE(IsNA(m->SpecBP()->GetValue()));
            EXPECT_TRUE(IsNA(m->BurstTolerance()->GetValue()));
            EXPECT_TRUE(IsNA((norm == svAPI520 ? m->APINegMDR() : m->ISONegTolerance())->GetValue()));
            // The formula itself, too, gives no value rather than raising.
            EXPECT_TRUE(IsNA(m->CalculateSpecBP(norm == svAPI520, NA(), NA(), c.Ratio, 10, c.pu,
                                                c.pOperate)));
        }
}

TEST(CMRDDatabaseBurst, TheFirstMatchingConditionOfTheGroupIsTaken) {
    struct TCase {
        const char* What;
        bool EpMax;
        Extended p;
        double Minus; // the condition taken
    };
    const TCase cases[] = {
        {"below the bound", true, 4.9, 1},
        {"equal to 6 digits, bound included", true, 5.0000001, 1},
        {"equal to 6 digits, bound excluded", false, 5.0000001, 2},
        {"exactly on an excluded bound", false, 5, 2},
        {"above every bound: the last, untested", true, 50, 3},
        {"no pressure: only the last fits", true, NA(), 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        tRDDescription* r = m->Record();
        // The three conditions form one group, and their ranges of 1, 2 and 3 % serve as labels:
        // the minus value returned names the condition taken. The last one applies even at 50 bar,
        // although its own bound is 20.
        AddRange(r, true, 1, 1, true, 5, c.EpMax);
        AddRange(r, false, 2, 2, true, 10, false);
        AddRange(r, false, 3, 3, true, 20, false);
        Extended plus, minus;
        bool found = false;
        // GetMDR returns plus before minus, the reverse of the order in which AddRange takes them.
        m->GetMDR(plus, minus, found, c.p, NA());
        EXPECT_TRUE(found);
        EXPECT_NEAR(double(minus), c.Minus, 1e-12);
    }
}

TEST(CMRDDatabaseBurst, RangesAndTolerancesAsPressuresAreTurnedIntoPercent) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    tRDDescription* r = m->Record();
    // With Proc false the figures are pressures in bar and depend on the burst pressure: at 5 bar,
    // 0.5 and 0.25 become 10 % and 5 %.
    AddRange(r, true, 0.5, 0.25, false);
    r->AddToleranceCondition(true, 0.2, NA(), NA(), NA(), NA(), false, false, false, false, false,
                             QString());
    Extended plus, minus, tol;
    bool found = false, fromDB = false;
    m->GetMDR(plus, minus, found, 5, NA());
    EXPECT_NEAR(double(minus), 10, 1e-12);
    EXPECT_NEAR(double(plus), 5, 1e-12);
    // At a pressure of 0 there is no percentage to form. The condition still counts as found, but
    // both ranges are undefined.
    m->GetMDR(plus, minus, found, 0, NA());
    EXPECT_TRUE(found && IsNA(minus) && IsNA(plus));
    // 0.2 bar of 4 bar is 5 %, the same figure as the default above 40 psi, so it is fromDB that
    // shows the value came from the record.
    m->GetBurstTolerance(tol, fromDB, 4, NA());
    EXPECT_TRUE(fromDB);
    EXPECT_NEAR(double(tol), 5, 1e-12);
}

TEST(CMRDDatabaseBurst, WithoutAToleranceGroupTwoPsiBelowFortyPsi) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    struct TCase {
        Extended p;
        double Tolerance; // < 0: undefined
    };
    // 40 psi is 20 times c2psi, 2.75790288 bar, where 2 psi are exactly 5 % and the two rules
    // meet. Just below, 2.7579 bar gives 5.000005 %, which the limit of 1e-9 can still tell from
    // 5. An unknown pressure falls back to 5 %, while 0 bar leaves the tolerance undefined.
    const TCase cases[] = {
        {1, 100 * c2psi},     {2, 50 * c2psi}, {2.7579, 100 * c2psi / 2.7579},
        {2.75790288, 5},      {3, 5},          {NA(), 5},
        {0, -1},
    };
    for (const TCase& c : cases) {
        Extended tol;
        // Starts as true so that the check below proves the call resets it.
        bool fromDB = true;
        m->GetBurstTolerance(tol, fromDB, c.p, NA());
        EXPECT_FALSE(fromDB);
        if (c.Tolerance < 0)
            EXPECT_TRUE(IsNA(tol)) << double(c.p);
        else
            EXPECT_NEAR(double(tol), c.Tolerance, 1e-9) << double(c.p);
    }
}

TEST(CMRDDatabaseBurst, ATolerancePerConditionOfTheChosenGroupShiftsTheIsoRanges) {
    TRDDatabaseFixture f;
    TCMRDDatabase* m = f.M();
    tRDDescription* r = m->Record();
    AddRange(r, true, 2, 1);
    // 10 % up to 5 bar, 4 % above.
    r->AddToleranceCondition(true, 10, NA(), 5, NA(), NA(), true, false, true, false, false,
                             QString());
    r->AddToleranceCondition(false, 4, NA(), NA(), NA(), NA(), true, false, false, false, false,
                             QString());
    Operate(f.M(), svISO4126);
    f.Run();
    // s = 10 / (1 - (4 + 2) / 100) lies above 5 bar.
    EXPECT_NEAR(double(m->SpecBP()->GetValue()), 10 / 0.94, 1e-9);
    // Under ISO the burst tolerance is added to both sides of the range: 2 + 4 = 6 % below and 1 +
    // 4 = 5 % above. The 10 % condition cannot apply, since it would give 10 / 0.88 = 11.36 bar,
    // far above its bound of 5 bar.
    EXPECT_NEAR(double(m->ISONegTolerance()->GetValue()), 6, 1e-9);
    EXPECT_NEAR(double(m->ISOPosTolerance()->GetValue()), 5, 1e-9);
    EXPECT_NEAR(double(m->BurstTolerance()->GetValue()), 4, 1e-9);
    EXPECT_EQ(m->BurstTolerance()->GetDetailLevel(), dlHigh);
}

TEST(CMRDDatabaseBurst, TheBurstToleranceIsShownForTheApiGroupOrAToleranceOfTheSeries) {
    struct TCase {
        TeSIVNorm Norm;
        bool ToleranceGroup;
        TEDetailLevel Level;
    };
    // API 520 and ASME XIII show the tolerance without any group in the record, because the 2 psi
    // and 5 % default covers them. ISO 4126 and AD 2000 A2 show it only if the series brings a
    // tolerance group.
    const TCase cases[] = {
        {svAPI520, false, dlHigh},      {svASME_XIII, false, dlHigh},
        {svISO4126, false, dlInvisible}, {svAd2000A2, false, dlInvisible},
        {svISO4126, true, dlHigh},       {svAd2000A2, true, dlHigh},
    };
    for (const TCase& c : cases) {
        TRDDatabaseFixture f;
        TCMRDDatabase* m = f.M();
        if (c.ToleranceGroup)
            m->Record()->AddToleranceCondition(true, 4, NA(), NA(), NA(), NA(), true, false, false,
                                               false, false, QString());
        // The other group first, so that the change of the standard is seen.
        m->Norm()->SetSwitchStatus(c.Norm == svAPI520 || c.Norm == svASME_XIII ? svISO4126
                                                                               : svAPI520);
        // No Run follows: the detail level has to change with the switch itself. The tolerance
        // group is added beforehand, so it is already in the record when the standard changes.
        m->Norm()->SetSwitchStatus(c.Norm);
        EXPECT_EQ(m->BurstTolerance()->GetDetailLevel(), c.Level)
            << int(c.Norm) << " " << c.ToleranceGroup;
    }
}

} // namespace CMRDDatabaseBurstTest
