// The control-valve document's services: the maximum-value computations and
// their bracket, the characteristics bridge, the controlled gain, the valve
// name, the one-time questions and the outlet-media switch.
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uExtSubstances.h"
#include "modulebase/CMValveAids.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QMetaObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesServicesTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A document that records what the main module's computation sees when it
// asks whether the characteristic is possible, and may fail there.
class TObservedDocument : public TSCM3ControlValves {
public:
    // Recording comes before the throw, so a run that fails still leaves what it saw. The answer
    // is false in every other case, so a test that needs the document's real answer has to call
    // the base class method by its qualified name.
    bool GetCharIsPossible() const override {
        ++fAsked;
        fHistoryDuring = GetUseHistory();
        fFixedDuring = GetFixedResistor()->GetChecked();
        fNonGUIDuring = GetNonGUI()->GetChecked();
        if (fFail) throw std::runtime_error("search failed");
        return false;
    }
    // An empty fQuantity passes the question on to the document; a set one stands in for its
    // answer, which lets a test go through the controlled quantities without building a case for
    // each.
    tControlQuantity GetControlQuantity() const override {
        return fQuantity ? *fQuantity : TSCM3ControlValves::GetControlQuantity();
    }

    bool fFail = false;
    std::optional<tControlQuantity> fQuantity;
    // The recording happens in a const method, hence mutable. The three flags start at the
    // opposite of what the bracket has to show (history off, resistor fixed, non-GUI on), so a
    // computation that does not reach the question cannot pass by its initial values.
    mutable int fAsked = 0;
    mutable bool fHistoryDuring = true;
    mutable bool fFixedDuring = false;
    mutable bool fNonGUIDuring = false;
};

// The answers of the one-time questions live for the run of the program;
// each test starts from none and leaves none behind.
struct TQueryScope {
    // Saves and clears the program-wide answers. The order of this list is also the order in
    // saved, which the destructor reads by index: 0 is the AGA question, 1 the resistor question.
    // A question added here needs its own line there.
    TQueryScope() {
        for (tQueryMessage q : {teUseAGAInsteadOfGERG, teStandardResistor}) {
            saved.push_back(CompCalcLink::cQueryMessages[q]);
            CompCalcLink::cQueryMessages[q] = tQueryData{};
        }
    }
    ~TQueryScope() {
        CompCalcLink::cQueryMessages[teUseAGAInsteadOfGERG] = saved[0];
        CompCalcLink::cQueryMessages[teStandardResistor] = saved[1];
    }
    std::vector<tQueryData> saved;
};

// Answers every box with Answer and ticks its check box when Tick is set.
struct TDlgScope {
    // The hook keeps a pointer to this object, so the scope has to stay where it was built while
    // boxes can appear. Each box is stored before it is ticked: Boxes shows the content as the
    // document passed it, not the tick given here.
    explicit TDlgScope(TModalResult Answer = mrYes, bool Tick = false) {
        YRKComCtrls::SetMessageDlgHook([this, Answer, Tick](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.push_back(c);
            if (Tick) c.Checked = true;
            return Answer;
        });
    }
    // Removes whatever hook is set instead of bringing back an earlier one, so two scopes must
    // follow each other and not nest: the end of an inner one would leave the outer one without
    // its hook.
    ~TDlgScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    std::vector<YRKComCtrls::TMessageDlgContent> Boxes;
};

// An active document with its own message container for one test. The helpers look items up by
// name, bring the document to a calculated liquid case, or replace medium results that a test
// wants to dictate.
struct TFixture {
    TFixture() : Doc(std::make_unique<TObservedDocument>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TFixture() {
        for (auto& standIn : fStandIns)
            Doc->setProperty(standIn.Name, QVariant::fromValue(standIn.Original));
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    // An unknown name is reported with its text, but the null pointer is still returned, since a
    // function with a result cannot use ASSERT. The typed helpers below also give null, without a
    // report of their own, when the item exists but has another type.
    TCalcItem* Item(const char* Name) const {
        TCalcItem* item = Doc->CalcItemByName(QString::fromLatin1(Name));
        EXPECT_NE(item, nullptr) << Name;
        return item;
    }
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(Item(Name));
    }
    TCalcSwitch* Switch(const char* Name) const { return qobject_cast<TCalcSwitch*>(Item(Name)); }
    TCustomCalcMultiSwitch* Multi(const char* Name) const {
        return qobject_cast<TCustomCalcMultiSwitch*>(Item(Name));
    }
    // Reads the whole set of dynamic values, changes one and writes the set back, so the other
    // values stay as the characteristics module left them.
    void SetDp0x(Extended Value) const {
        tCharDynamicValues v = Doc->CMChar()->DynamicValues();
        v.dp0x = Value;
        Doc->CMChar()->SetDynamicValues(v);
    }
    // The main module reaches its search: a valid point of water at 20 °C
    // through a globe valve DN 50, and the optimisation on. The messages are
    // left out: without their table every message counts as an error, and a
    // Kv with an error makes no valid point.
    void ReadyForSearch() const {
        Doc->SetCalcMessages(nullptr);
        TCustomMCM3ControlValves* m = Doc->MCMControlValves1();
        // Looks in the main module itself, where Param asks the document. The expectation names a
        // missing item before the null pointer is used.
        auto param = [&](const char* Name) {
            auto* p = qobject_cast<TCalcParameter*>(m->CalcItemByName(QString::fromLatin1(Name)));
            EXPECT_NE(p, nullptr) << Name;
            return p;
        };
        auto multi = [&](const char* Name) {
            return qobject_cast<TCustomCalcMultiSwitch*>(
                m->CalcItemByName(QString::fromLatin1(Name)));
        };
        Doc->SetNoOptimization(true);
        Doc->BeginSetValues();
        multi("WhatToCalculate")->SetSwitchStatus(0);
        multi("Phase")->SetSwitchStatus(phLiquid);
        multi("ValveType")->SetSwitchStatus(vtGlobe);
        param("t1")->SetValue(20);
        param("P1")->SetValue(10);
        param("p2")->SetValue(9);
        param("qm")->SetValue(36000);
        // Density and vapour pressure are overruled with water's values, 998.2 kg/m³ and 0.02339
        // bar, so the case does not depend on a medium from the database.
        param("Rho1")->OverruleValue(998.2L, false);
        param("Pv1")->OverruleValue(0.02339L, false);
        // Critical pressure and viscosity go to the main module where it has items of these names,
        // otherwise straight to the sizing step of point 1.
        TCMControlValves* step = Doc->CMControlValves(1);
        (m->CalcItemByName(QStringLiteral("Pc")) ? param("Pc") : step->pc())->SetValue(220.64L);
        (m->CalcItemByName(QStringLiteral("Eta1")) ? param("Eta1") : step->eta1())
            ->SetValue(1.002E-3L);
        param("DNV")->SetValue(50);
        param("fl2_75")->SetValue(0.81L);
        param("fd_75")->SetValue(0.46L);
        // The valve factors may be overruled here although that rules the characteristic out:
        // TObservedDocument answers that question itself. EnterLiquidPoints, whose tests use the
        // real curves, must leave them alone.
        step->fl2()->OverruleValue(0.81L, false);
        step->fd()->OverruleValue(0.46L, false);
        Doc->EndSetValues();
        Switch("Optimization")->SetChecked(true);
        // One valid point is the precondition for the search. A failed ASSERT leaves just this
        // helper, not the test that called it; the failure is recorded and the test goes on.
        ASSERT_EQ(Param("NoOfValidOps")->GetValue(), 1);
        // Reset as the last step, because calculations during the set-up may already have asked.
        // The tests expect exactly one question from the run they start themselves.
        Doc->fAsked = 0;
    }
    // Water at 20 °C through a globe valve DN 50 at three points of a plant
    // whose inlet pressure falls and outlet pressure rises with the flow.
    void EnterLiquidPoints() const {
        Doc->SetCalcMessages(nullptr);
        TCustomMCM3ControlValves* m = Doc->MCMControlValves1();
        // Takes a QString, unlike the helper in ReadyForSearch, because the names are put together
        // from a base name and the suffix of the point.
        auto param = [&](const QString& Name) {
            auto* p = qobject_cast<TCalcParameter*>(m->CalcItemByName(Name));
            EXPECT_NE(p, nullptr) << Name.toStdString();
            return p;
        };
        auto multi = [&](const char* Name) {
            return qobject_cast<TCustomCalcMultiSwitch*>(
                m->CalcItemByName(QString::fromLatin1(Name)));
        };
        // The pressure drops are 10 − 6 = 4, 10.6 − 4.6 = 6 and 11.2 − 3.4 = 7.8 bar: the drop
        // grows as the flow falls from 36000 to 15000 kg/h. Several tests below work out their
        // expected numbers from these rows, so a changed value has to be carried over to them.
        struct TPoint {
            const char* Suffix;
            Extended qm, p1, p2;
        } const points[] = {
            {"", 36000, 10, 6}, {"Ap2", 27000, 10.6L, 4.6L}, {"Ap3", 15000, 11.2L, 3.4L}};
        Doc->SetNoOptimization(true);
        Doc->BeginSetValues();
        multi("WhatToCalculate")->SetSwitchStatus(0);
        multi("Phase")->SetSwitchStatus(phLiquid);
        multi("ValveType")->SetSwitchStatus(vtGlobe);
        Switch("Use2ndOp")->SetChecked(true);
        Switch("Use3rdOp")->SetChecked(true);
        // The empty suffix of the first row gives the plain names of point 1, such as P1; the
        // others give P1Ap2 and P1Ap3.
        for (const TPoint& p : points) {
            const QString s = QString::fromLatin1(p.Suffix);
            param(QStringLiteral("t1") + s)->SetValue(20);
            param(QStringLiteral("P1") + s)->SetValue(p.p1);
            param(QStringLiteral("p2") + s)->SetValue(p.p2);
            param(QStringLiteral("qm") + s)->SetValue(p.qm);
            param(QStringLiteral("Rho1") + s)->OverruleValue(998.2L, false);
            param(QStringLiteral("Pv1") + s)->OverruleValue(0.02339L, false);
        }
        // Critical pressure and viscosity are set on the sizing step of each point, the same for
        // all three because the medium and its temperature are the same.
        for (int op = 1; op <= 3; ++op) {
            TCMControlValves* step = Doc->CMControlValves(op);
            step->pc()->SetValue(220.64L);
            step->eta1()->SetValue(1.002E-3L);
        }
        // The valve factors come from the typical values; factors the user
        // overruled would rule the characteristic out.
        param(QStringLiteral("DNV"))->SetValue(50);
        param(QStringLiteral("fl2_75"))->SetValue(0.81L);
        param(QStringLiteral("fd_75"))->SetValue(0.46L);
        Doc->EndSetValues();
        Switch("Optimization")->SetChecked(true);
    }
    // A medium result of the main module that the test sets: the medium step
    // module would compute it from a database medium. The document's
    // published property takes the stand-in until the fixture ends.
    TCalcListSwitch* StandIn(const char* Name) {
        auto* original = Doc->property(Name).value<TCalcListSwitch*>();
        EXPECT_NE(original, nullptr) << Name;
        auto standIn = std::make_unique<TCalcListSwitch>();
        standIn->Assign(original);
        TCalcListSwitch* result = standIn.get();
        Doc->setProperty(Name, QVariant::fromValue(result));
        // Name is kept as a bare pointer until the fixture ends, which string literals satisfy.
        // The returned pointer stays valid when the vector grows, since moving a unique_ptr does
        // not move the switch it owns.
        fStandIns.push_back({Name, original, std::move(standIn)});
        return result;
    }
    // Declared before Doc and so destroyed after it: the document holds the address of this
    // container until the destructor takes it away.
    TCalcMessageContainer Container;
    std::unique_ptr<TObservedDocument> Doc;

private:
    struct TStandIn {
        const char* Name;
        TCalcListSwitch* Original;
        std::unique_ptr<TCalcListSwitch> Item;
    };
    std::vector<TStandIn> fStandIns;
};

Extended Undefined() {
    return NA();
}

} // namespace

// ---- vDyn and the bracket ------------------------------------------------------------

TEST(SCMControlValvesServices, TheDynamicRatiosAreUndefinedForMissingValuesOrNoPressureDrop) {
    // An empty vDyn stands for an undefined result. The ratio is the pressure drop over dp0x: (10
    // − 4) / 3 = 2, and with the pressures exchanged (4 − 10) / 3 = −2, so a negative drop is
    // still a defined value. A missing pressure, a missing dp0x or a dp0x of zero gives NA.
    struct TCase {
        Extended P1x, p2x, dp0x;
        std::optional<Extended> vDyn;
    };
    const TCase cases[] = {{10, 4, 3, 2},           {10, Undefined(), 3, {}}, {10, 4, 0, {}},
                           {Undefined(), 4, 3, {}}, {10, 4, Undefined(), {}}, {4, 10, 3, -2}};
    for (const TCase& c : cases) {
        TFixture f;
        // Point X and point 1 get the same pressures, so one expected number serves both vDyn and
        // VdynX. VdynXUsesPointOnesPressures tells the two apart.
        f.Param("P1ApX")->SetValue(c.P1x);
        f.Param("p2ApX")->SetValue(c.p2x);
        f.Param("P1")->SetValue(c.P1x);
        f.Param("p2")->SetValue(c.p2x);
        // dp0x comes after the pressures, because a changed point makes the characteristics module
        // compute it anew and would overwrite the value set here.
        f.SetDp0x(c.dp0x);
        EXPECT_NO_THROW(f.Doc->CalculateQMax(false));
        const Extended v = f.Param("vDyn")->GetValue();
        const Extended vx = f.Param("VdynX")->GetValue();
        if (c.vDyn) {
            EXPECT_DOUBLE_EQ(double(v), double(*c.vDyn)) << double(c.P1x);
            EXPECT_DOUBLE_EQ(double(vx), double(*c.vDyn)) << double(c.P1x);
        } else {
            EXPECT_TRUE(IsNA(v)) << double(c.P1x) << " " << double(c.p2x) << " " << double(c.dp0x);
            EXPECT_TRUE(IsNA(vx));
        }
    }
}

// At first both points have a drop of 6 bar, so 6 / 4 = 1.5 fits either of them. Raising P1 of
// point 1 to 12 decides it: (12 − 2) / 4 = 2.5, whereas the pressures of point X would still give
// 1.5.
TEST(SCMControlValvesServices, VdynXUsesPointOnesPressures) {
    TFixture f;
    f.Param("P1ApX")->SetValue(10);
    f.Param("p2ApX")->SetValue(4);
    f.Param("P1")->SetValue(8);
    f.Param("p2")->SetValue(2);
    f.SetDp0x(4);
    f.Doc->CalculateQMax(false);
    EXPECT_DOUBLE_EQ(double(f.Param("vDyn")->GetValue()), 1.5);
    EXPECT_DOUBLE_EQ(double(f.Param("VdynX")->GetValue()), 1.5);
    f.Param("P1")->SetValue(12);
    // The characteristics module computed dp0x anew for the changed point.
    f.SetDp0x(4);
    f.Doc->CalculateQMax(false);
    EXPECT_DOUBLE_EQ(double(f.Param("VdynX")->GetValue()), 2.5);
}

TEST(SCMControlValvesServices, TheComputationsRunInTheBracketAndRestoreItAlsoWhenTheyFail) {
    using TRun = void (*)(TSCM3ControlValves&);
    // Fixed, NonGUI and History are the states before the run, and Fail makes the computation
    // throw. The cases mix them, so a bracket that puts back fixed values instead of those it
    // found fails in at least one case.
    struct TCase {
        const char* Name;
        TRun Run;
        bool Fixed, NonGUI, History, Fail;
    };
    const TRun qMax = [](TSCM3ControlValves& d) { d.CalculateQMax(false); };
    // The five values are passed by reference and start undefined; this run is about the bracket,
    // not about what comes back in them.
    const TRun limits = [](TSCM3ControlValves& d) {
        Extended q = NA(), dp = NA(), p2 = NA(), p1 = NA(), h = NA();
        d.CalculateMaxValues(false, q, dp, p2, p1, h);
    };
    const TRun qMin = [](TSCM3ControlValves& d) { d.CalculateQmin(); };
    const TCase cases[] = {{"CalculateQMax", qMax, false, false, true, false},
                           {"CalculateQMax", qMax, true, false, false, true},
                           {"CalculateQMax", qMax, false, true, true, true},
                           {"CalculateMaxValues", limits, false, false, true, false},
                           {"CalculateMaxValues", limits, true, true, false, true},
                           {"CalculateQmin", qMin, false, false, true, false},
                           {"CalculateQmin", qMin, false, true, false, true}};
    for (const TCase& c : cases) {
        TFixture f;
        f.ReadyForSearch();
        // The states are set after ReadyForSearch, which calculates by itself, and fFail comes
        // last, so that the exception can arise in the run under test and not in the set-up.
        f.Doc->GetFixedResistor()->SetChecked(c.Fixed);
        f.Doc->GetNonGUI()->SetChecked(c.NonGUI);
        f.Doc->SetUseHistory(c.History);
        f.Doc->fFail = c.Fail;
        if (c.Fail)
            EXPECT_THROW(c.Run(*f.Doc), std::runtime_error) << c.Name;
        else
            EXPECT_NO_THROW(c.Run(*f.Doc)) << c.Name;
        // The main module's computation ran inside the bracket ...
        ASSERT_EQ(f.Doc->fAsked, 1) << c.Name;
        // Inside the bracket the history is off, the resistor is fixed and the document counts as
        // non-GUI, whatever the case started with. The ASSERT before makes sure that these flags
        // were recorded at all.
        EXPECT_FALSE(f.Doc->fHistoryDuring) << c.Name;
        EXPECT_TRUE(f.Doc->fFixedDuring) << c.Name;
        EXPECT_TRUE(f.Doc->fNonGUIDuring) << c.Name;
        // ... which is left as it was found.
        EXPECT_EQ(f.Doc->GetFixedResistor()->GetChecked(), c.Fixed) << c.Name;
        EXPECT_EQ(f.Doc->GetNonGUI()->GetChecked(), c.NonGUI) << c.Name;
        EXPECT_EQ(f.Doc->GetUseHistory(), c.History) << c.Name;
    }
}

TEST(SCMControlValvesServices, TheChartLimitsAreThePressuresOfPointXAndTheSmallerPressureDrop) {
    TFixture f;
    f.Param("P1ApX")->SetValue(10);
    f.Param("p2ApX")->SetValue(4);
    // Flow and travel start with recognisable numbers, the pressures undefined. This shows which
    // arguments are written, p1, p2 and dp, and which keep the caller's value.
    Extended q = 5, dp = NA(), p2 = NA(), p1 = NA(), h = 50;
    f.Doc->CalculateMaxValues(false, q, dp, p2, p1, h);
    EXPECT_DOUBLE_EQ(double(p1), 10);
    EXPECT_DOUBLE_EQ(double(p2), 4);
    // Without the choked drop dpcApX the difference of the pressures counts.
    const Extended dpc = f.Param("dpcApX")->GetCalcValue();
    // The drop of the pressures is 10 − 4 = 6 bar. A choked drop of, say, 5 bar would win as the
    // smaller one, while one of 8 bar would leave 6.
    EXPECT_DOUBLE_EQ(double(dp), IsNA(dpc) ? 6.0 : double(std::min<Extended>(6, dpc)));
    // The main module's search does not apply here: flow and travel stay.
    EXPECT_DOUBLE_EQ(double(q), 5);
    EXPECT_DOUBLE_EQ(double(h), 50);
}

// ---- characteristics bridge ----------------------------------------------------------

TEST(SCMControlValvesServices, TheCharacteristicsModuleGetsTheStoredValuesOfTheThreePoints) {
    TFixture f;
    // One row for each quantity, one column for each point. The loop below enters 10·(k + 1) + op
    // + 1, which gives 11 to 13 for P1, 21 to 23 for p2Res, 31 to 33 for p2 and 41 to 43 for Qm.
    // All twelve differ, so an exchanged point or quantity shows up.
    const char* names[4][3] = {{"P1", "P1Ap2", "P1Ap3"},
                               {"p2Res", "p2ResAp2", "p2ResAp3"},
                               {"p2", "p2Ap2", "p2Ap3"},
                               {"Qm", "QmAp2", "QmAp3"}};
    for (int k = 0; k < 4; ++k)
        for (int op = 0; op < 3; ++op)
            f.Param(names[k][op])->SetValue(10 * (k + 1) + op + 1);
    f.Doc->CheckCMCharValues();
    TCMCharacteristics* c = f.Doc->CMChar();
    for (int op = 1; op <= 3; ++op) {
        // The module is compared with what the parameters hold after all entries. The two literal
        // checks at the end tie the first and the last of them to the numbers typed in.
        EXPECT_DOUBLE_EQ(double(c->p1(op)), double(f.Param(names[0][op - 1])->GetValue()));
        EXPECT_DOUBLE_EQ(double(c->pr(op)), double(f.Param(names[1][op - 1])->GetValue()));
        EXPECT_DOUBLE_EQ(double(c->p2(op)), double(f.Param(names[2][op - 1])->GetValue()));
        EXPECT_DOUBLE_EQ(double(c->qm(op)), double(f.Param(names[3][op - 1])->GetValue()));
    }
    EXPECT_DOUBLE_EQ(double(c->p1(1)), 11);
    EXPECT_DOUBLE_EQ(double(c->qm(3)), 43);
}

TEST(SCMControlValvesServices, TheExtendedCharacteristicNeedsTheOptimisation) {
    TFixture f;
    tCharDynamicValues v;
    // Two conditions are taken away in turn: first the curves are declared possible while the
    // optimisation is off, then the optimisation is on while the curves are declared impossible.
    // Either alone is enough for a no.
    v.OptimizationPosible = true;
    f.Doc->CMChar()->SetDynamicValues(v);
    f.Switch("Optimization")->SetChecked(false);
    EXPECT_FALSE(f.Doc->GetExtendedCharIsPossible());
    // With the optimisation on, the curves must be valid as well.
    f.Switch("Optimization")->SetChecked(true);
    v.OptimizationPosible = false;
    f.Doc->CMChar()->SetDynamicValues(v);
    EXPECT_FALSE(f.Doc->GetExtendedCharIsPossible());
    // The qualified call goes past the recording override, which answers false. The simple
    // characteristic remains possible here while the extended one is not.
    EXPECT_TRUE(f.Doc->TSCM3ControlValves::GetCharIsPossible());
}

TEST(SCMControlValvesServices, ALiquidCaseWithThreePointsAllowsTheExtendedCharacteristic) {
    TFixture f;
    f.EnterLiquidPoints();
    ASSERT_EQ(f.Param("NoOfValidOps")->GetValue(), 3);
    TCMCharacteristics* c = f.Doc->CMChar();
    EXPECT_TRUE(c->OptimizationPosible());
    EXPECT_TRUE(f.Doc->GetExtendedCharIsPossible());
    EXPECT_FALSE(c->BadPressureCurves()->GetChecked());
    // Below point 3 the curves through points 2 and 3 hold: at zero flow
    // p1 = 10.6 + 0.6·27²/(27² − 15²) and p2 = 4.6 − 1.2·27²/(27² − 15²).
    EXPECT_NEAR(double(c->dpMin()->GetValue()), 6 + 1.8 * 729.0 / 504, 1E-9);
    // From point 3 to point 2 the inlet falls by 0.6 bar and the outlet rises by 1.2 bar, together
    // 1.8, while the squared flow grows by 729 − 225 = 504. Carried back to zero flow, the drop is
    // 6 + 1.8 · 729 / 504, about 8.604 bar, and dp0x has to agree with dpMin.
    EXPECT_NEAR(double(c->DynamicValues().dp0x), 6 + 1.8 * 729.0 / 504, 1E-9);
    // The pressures meet beyond point 1.
    EXPECT_GT(double(c->ax()->GetValue()), 1);
    EXPECT_DOUBLE_EQ(double(c->a1()->GetValue()), 0);
    // This is the flow of point 1, so the curves must return its own entries: 10 bar, 6 bar and 20
    // °C. Its drop of 4 bar over the 8.604 bar at zero flow gives a vDynX of about 0.465.
    f.Doc->SetQmx(36000);
    EXPECT_NEAR(double(f.Doc->GetP1x()), 10, 1E-9);
    EXPECT_NEAR(double(f.Doc->GetP2x()), 6, 1E-9);
    EXPECT_NEAR(double(f.Doc->Gett1x()), 20, 1E-9);
    EXPECT_NEAR(double(c->DynamicValues().vDynX), 4 / (6 + 1.8 * 729.0 / 504), 1E-9);
}

TEST(SCMControlValvesServices, BehindResistorsTheCharacteristicsOutletPressureIsTheResistors) {
    TFixture f;
    f.EnterLiquidPoints();
    f.Switch("UseResistors")->SetChecked(true);
    // Pressures behind the resistor, entered after the switch. Like p2 of the three points before,
    // they do not follow the flow in proportion, so the value at point 2's flow has to come from
    // the curve.
    const Extended pr[] = {5, 4.6L, 4.2L};
    f.Param("p2Res")->SetValue(pr[0]);
    f.Param("p2ResAp2")->SetValue(pr[1]);
    f.Param("p2ResAp3")->SetValue(pr[2]);
    ASSERT_EQ(f.Param("NoOfValidOps")->GetValue(), 3);
    TCMCharacteristics* c = f.Doc->CMChar();
    ASSERT_TRUE(c->OptimizationPosible());
    f.Doc->SetQmx(27000);
    const tCharDynamicValues& v = c->DynamicValues();
    EXPECT_NEAR(double(v.prx), double(pr[1]), 1E-9);

    // Point 1 is the reference, the curves give point 2's inlet pressure and
    // the pressure behind the resistor.
    TCMp2Resistor r;
    r.P2ApX()->SetIsUsed(true);
    r.Qm()->SetValue(36000);
    r.P1()->SetValue(10);
    // Point 1's outlet pressure is read back from the document and not assumed to be the 6 bar
    // entered before the resistor came into use.
    r.P2()->SetValue(f.Param("p2")->GetValue());
    r.P2Res()->SetValue(pr[0]);
    r.P1ApX()->SetValue(v.p1x);
    r.QmApX()->SetValue(27000);
    r.P2ResApX()->SetValue(v.prx);
    r.Calculate();
    // Makes sure there is a number to compare with before the next two checks use it.
    ASSERT_FALSE(IsNA(r.P2ApX()->GetValue()));
    EXPECT_NEAR(double(v.p2x), double(r.P2ApX()->GetValue()), 1E-9);
    EXPECT_NEAR(double(f.Doc->GetP2x()), double(r.P2ApX()->GetValue()), 1E-9);
    // The point's own resistor module gives the same outlet pressure, the
    // resistor's loss growing with the square of the flow from point 1's.
    const Extended p2 = f.Param("p2")->GetValue();
    EXPECT_NEAR(double(f.Param("p2Ap2")->GetValue()), double(v.p2x), 1E-9);
    // 27000 / 36000 = 0.75, so point 2 has 0.5625 of point 1's resistor loss. If point 1's p2 is 6
    // bar, its loss is 6 − 5 = 1 bar and point 2's outlet lies at 4.6 + 0.5625 = 5.1625 bar.
    EXPECT_NEAR(double(v.p2x), double(pr[1] + 0.75L * 0.75L * (p2 - pr[0])), 1E-9);
}

TEST(SCMControlValvesServices, WithoutAFlowTheCurvesAndTheExtendedCharacteristicAreNotPossible) {
    TFixture f;
    f.EnterLiquidPoints();
    // Just point 1 loses its flow; points 2 and 3 keep complete data. That is enough to make the
    // curves impossible and to leave dp0x undefined.
    f.Param("Qm")->SetValue(NA());
    EXPECT_FALSE(f.Doc->CMChar()->OptimizationPosible());
    EXPECT_FALSE(f.Doc->GetExtendedCharIsPossible());
    EXPECT_TRUE(IsNA(f.Doc->CMChar()->DynamicValues().dp0x));
}

TEST(SCMControlValvesServices, TheFlowOfInterestRecalculatesOnlyWhenItChanges) {
    TFixture f;
    EXPECT_TRUE(IsNA(f.Doc->GetQmx()));
    f.Doc->SetQmx(1000);
    EXPECT_DOUBLE_EQ(double(f.Doc->GetQmx()), 1000);
    // The flow goes back to undefined before the dynamic values are written by hand. The getters
    // then have to hand out exactly these values, and one that was not given, such as pv2x, reads
    // as NA.
    f.Doc->SetQmx(NA());
    EXPECT_TRUE(IsNA(f.Doc->GetQmx()));
    tCharDynamicValues v;
    v.p1x = 9;
    v.p2x = 3;
    v.prx = 2;
    v.t1x = 20;
    f.Doc->CMChar()->SetDynamicValues(v);
    EXPECT_DOUBLE_EQ(double(f.Doc->GetP1x()), 9);
    EXPECT_DOUBLE_EQ(double(f.Doc->GetP2x()), 3);
    EXPECT_DOUBLE_EQ(double(f.Doc->GetPrx()), 2);
    EXPECT_DOUBLE_EQ(double(f.Doc->Gett1x()), 20);
    EXPECT_TRUE(IsNA(f.Doc->Getpv2x()));
}

TEST(SCMControlValvesServices, TheGainFollowsTheControlledQuantity) {
    struct TCase {
        tControlQuantity Quantity;
        const char* Gain;
    };
    // Both flow quantities have a gain of their own, and the pairs differ just in the quantity the
    // document reports. With cqNA there is no gain, and callers have to expect a null pointer.
    const TCase cases[] = {{cqQmPropDp, "dq2dh"}, {cqQmPropDp2, "DQDH"}, {cqP1, "dp1dh"},
                           {cqP2, "dp2dh"},       {cqDP, "ddpdh"},       {cqNA, nullptr}};
    TFixture f;
    for (const TCase& c : cases) {
        f.Doc->fQuantity = c.Quantity;
        TOutputParameter* gain = f.Doc->GetControledGain();
        if (c.Gain)
            EXPECT_EQ(gain, f.Item(c.Gain)) << c.Gain;
        else
            EXPECT_EQ(gain, nullptr);
    }
}

TEST(SCMControlValvesServices, WritingTheOutletMediaSwitchSetsAllFourPoints) {
    TFixture f;
    // Switching the document on may leave point 1 off and the others on (the
    // main module, calculated on the way, switches them off before the later
    // points are switched on): the first write makes all four alike.
    for (bool value : {true, false, true, false}) {
        // Called by name, the way the main module does it. The sequence switches each way twice
        // and ends on false, which the last part of the test relies on.
        ASSERT_TRUE(QMetaObject::invokeMethod(f.Doc.get(), "SetCalcSubstances2",
                                              Qt::DirectConnection, Q_ARG(bool, value)));
        for (int op = 1; op <= 4; ++op)
            EXPECT_EQ(f.Doc->CMSubstances2(op)->GetActive(), value) << op;
        EXPECT_EQ(f.Doc->GetCalcSubstances2(), value);
    }
    // Only a value that differs from point 1's state switches the others.
    f.Doc->CMSubstances2(2)->SetActive(true);
    // Point 1 is off after the loop, so writing false counts as no change and point 2, switched on
    // by hand, stays on. Whoever switches single points has to bear in mind that this write does
    // not bring them back in line.
    f.Doc->SetCalcSubstances2(false);
    EXPECT_TRUE(f.Doc->CMSubstances2(2)->GetActive());
}

// Calls by name are resolved at run time: a renamed method, or one with other parameter types,
// still compiles and then is not found. The strings have to be in Qt's normalised form, with types
// and without parameter names.
TEST(SCMControlValvesServices, TheMainModuleFindsTheOperationsItAsksForByName) {
    TFixture f;
    const char* signatures[] = {"CalculateQMax(bool)",
                                "CalculateQmin()",
                                "CheckCMCharValues()",
                                "GetCharIsPossible()",
                                "GetCMControlValves(int)",
                                "GetCMSubstances2(int)",
                                "SetCalcSubstances2(bool)",
                                "SetQmx(Extended)",
                                "GetP1x()",
                                "GetP2x()",
                                "GetPrx()",
                                "GetPv1x()",
                                "Getpv2x()",
                                "GetphiRelx()",
                                "GetxFGx()",
                                "Gett1x()",
                                "Gett2x()",
                                "SetApxParametersUsed(bool)",
                                "SetQmaxOutDated(bool)",
                                "GetControlDP()",
                                "GetShowDP1DH()",
                                "GetShowDP2DH()",
                                "GetShowDdPDH()",
                                "GetExtendedCharIsPossible()"};
    for (const char* s : signatures)
        EXPECT_GE(f.Doc->metaObject()->indexOfMethod(s), 0) << s;
    // The return type has to be given as the method declares it, QObject*, which is why the result
    // is compared through a cast. Without a flow of interest GetP1x returns NA.
    QObject* step = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(f.Doc.get(), "GetCMControlValves", Qt::DirectConnection,
                                          Q_RETURN_ARG(QObject*, step), Q_ARG(int, 4)));
    EXPECT_EQ(step, static_cast<QObject*>(f.Doc->CMControlValves(4)));
    Extended p1x = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(f.Doc.get(), "GetP1x", Qt::DirectConnection,
                                          Q_RETURN_ARG(Extended, p1x)));
    EXPECT_TRUE(IsNA(p1x));
    // Points count from 1 to 4; the numbers just outside, 0 and 5, give null instead of a
    // neighbouring point.
    EXPECT_EQ(f.Doc->GetCMControlValves(0), nullptr);
    EXPECT_EQ(f.Doc->GetCMSubstances2(5), nullptr);
}

TEST(SCMControlValvesServices, FixingTheResistorMaterialOverrulesItsFourValues) {
    TFixture f;
    f.Doc->FixResistorMaterial();
    for (const char* name : {"EM2", "Rp022", "Rp102", "StMax2"})
        EXPECT_TRUE(f.Item(name)->GetOverruled()) << name;
}

// ---- valve name ----------------------------------------------------------------------

TEST(SCMControlValvesServices, TheSizeTextsFollowThePipeClassStandard) {
    // Inch texts come from millimetres: 100 / 25.4 = 3.94 becomes 3.9\", 150 / 25.4 = 5.91 becomes
    // 5.9\". An inlet or body size that matches the nominal size gives no text. An inlet of 100.05
    // counts as equal to 100, one of 100.2 does not, although it too is written as 100mm. Without
    // a nominal size the inlet is still written.
    struct TCase {
        tPipeClass Standard;
        Extended DNV, DNV1, Body;
        const char *DN, *DN1, *BodyText;
    };
    const TCase cases[] = {
        {pcANSI, 100, 150, NA(), "3.9\"", "5.9\"", ""},
        {pcDIN, 100, 150, 80, "100mm", "150mm", "80mm"},
        {pcEN1092, 100, 100.05L, 100, "100mm", "", ""},
        {pcDIN, 100, 100.2L, NA(), "100mm", "100mm", ""},
        {pcDIN, NA(), 50, NA(), "", "50mm", ""},
    };
    for (const TCase& c : cases) {
        TFixture f;
        // With the manual size on, the texts are made from the numbers; otherwise the text of the
        // size list is taken, as a later test shows.
        f.Switch("ManualDN")->SetChecked(true);
        // An inlet size of its own: otherwise the inlet takes the nominal size.
        f.Switch("LineValveSize")->SetChecked(false);
        f.Doc->PipeClass()->SetStandardId(c.Standard);
        f.Param("DNV")->SetValue(c.DNV);
        f.Param("DNVBody")->SetValue(c.Body);
        f.Param("DNV1")->SetValue(c.DNV1);
        // Guards the set-up: had the inlet size been lost on the way, an empty DN1 text would say
        // nothing about the comparison with the nominal size.
        ASSERT_EQ(IsNA(f.Param("DNV1")->GetValue()), IsNA(c.DNV1));
        QString dn, dn1, body;
        f.Doc->GetValveSizeTexts(dn, dn1, body);
        EXPECT_EQ(dn, QString::fromUtf8(c.DN)) << double(c.DNV);
        EXPECT_EQ(dn1, QString::fromUtf8(c.DN1)) << double(c.DNV1);
        EXPECT_EQ(body, QString::fromUtf8(c.BodyText)) << double(c.Body);
    }
}

TEST(SCMControlValvesServices, TheValveNameCarriesTheKvsAndTheSizeText) {
    TFixture f;
    f.Switch("ManualDN")->SetChecked(true);
    f.Doc->PipeClass()->SetStandardId(pcANSI);
    f.Param("DNV")->SetValue(100);
    f.Param("DNV1")->SetValue(100);
    f.Param("kvs")->SetValue(63);
    QString name;
    f.Doc->GetValveName(name);
    // The inlet size equals the nominal one and is not repeated.
    EXPECT_TRUE(name.startsWith(QStringLiteral("Kvs: 63, 3.9\", "))) << name.toStdString();
    // Nothing but the standard changes, so the same 100 mm is now written in millimetres, and the
    // new name replaces the old one in the same string.
    f.Doc->PipeClass()->SetStandardId(pcDIN);
    f.Doc->GetValveName(name);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Kvs: 63, 100mm"))) << name.toStdString();
}

TEST(SCMControlValvesServices, WithoutAManualSizeTheListsTextIsTheSize) {
    TFixture f;
    f.Switch("ManualDN")->SetChecked(false);
    f.Param("DNV")->SetValue(100);
    // The inlet differs clearly from the nominal size, so with a manual size it would get a text
    // of its own. Here it must stay empty.
    f.Param("DNV1")->SetValue(150);
    auto* list = qobject_cast<TDataListSwitch*>(f.Item("ListDN"));
    ASSERT_NE(list, nullptr);
    // The sizes the valve database would offer.
    list->AssignValues(QStringLiteral("DN 80\nDN 100\nDN 150"));
    // The status is the index of the line counted from 0, so 1 selects DN 100.
    list->SetSwitchStatus(1);
    ASSERT_EQ(list->GetText(), QStringLiteral("DN 100"));
    QString dn, dn1, body;
    f.Doc->GetValveSizeTexts(dn, dn1, body);
    EXPECT_EQ(dn, list->GetText());
    EXPECT_TRUE(dn1.isEmpty());
    EXPECT_TRUE(body.isEmpty());
}

// ---- one-time questions --------------------------------------------------------------

namespace {

// A natural gas after GERG from the database, gaseous at point 1.
void MakeGERGGas(TFixture& f) {
    f.StandIn("SubstanceType")->SetSwitchStatus(stGERG);
    f.Item("Concentration")->SetInputState(isDataBase);
    f.StandIn("CalculatedPhase")->SetSwitchStatus(cpGas);
    f.StandIn("CalculatedPhaseAp2")->SetSwitchStatus(cpGas);
    f.StandIn("CalculatedPhaseAp3")->SetSwitchStatus(cpGas);
}

// The texts are compared whole, including the carriage returns that divide the lines, so any
// change of wording in the document has to be repeated here.
const QString cAGAText = QStringLiteral(
    "Sie koennen Erdgas alternativ zur Berechnungsmethode nach GERG auch nach AGA8 berechnen.\r"
    "Diese Berechnungsmethode ist erheblich schneller, deckt aber nur die gasfoermige Phase ab.\r\r"
    "Moechten Sie in dieser Berechnung AGA8 statt GERG verwenden?");
const QString cResistorText = QStringLiteral(
    "Die erweiterte Widerstandsberechnung ist besonders bei der Berechnung der Systemkennlinien "
    "sehr zeitintensiv.\r"
    "Bei den meisten Anwendungen liefert eine Naeherungsberechnung hinreichende genaue "
    "Resultate.\r\r"
    "Moechten Sie in dieser Berechnung die Naeherung verwenden?");

} // namespace

TEST(SCMControlValvesServices, TheAGA8QuestionNeedsEveryPointInUseGaseous) {
    TQueryScope queries;
    struct TCase {
        bool Use2, Use3;
        int32_t Phase2, Phase3;
        bool Asked;
    };
    // A point that is not in use does not count: a liquid point 3 blocks the question while Use3
    // is set and not otherwise. Supercritical passes as gaseous, and a liquid point 2 in use
    // blocks it. With both points off, point 1 decides alone.
    const TCase cases[] = {{true, true, cpGas, cpLiquid, false},
                           {true, false, cpGas, cpLiquid, true},
                           {true, true, cpSuperCritical, cpGas, true},
                           {true, false, cpLiquid, cpGas, false},
                           {false, false, cpLiquid, cpLiquid, true}};
    for (const TCase& c : cases) {
        TFixture f;
        MakeGERGGas(f);
        f.Switch("Use2ndOp")->SetChecked(c.Use2);
        f.Switch("Use3rdOp")->SetChecked(c.Use3);
        f.Doc->CalculatedPhaseAp2()->SetSwitchStatus(c.Phase2);
        f.Doc->CalculatedPhaseAp3()->SetSwitchStatus(c.Phase3);
        // Guards the set-up: switching points in or out could have calculated the phases anew, and
        // then the row would describe another case than the one tested.
        ASSERT_EQ(f.Doc->CalculatedPhase()->GetSwitchStatus(), cpGas);
        ASSERT_EQ(f.Doc->CalculatedPhaseAp3()->GetSwitchStatus(), c.Phase3);
        // The hook is set after the set-up, so the count covers the check itself. The answer is
        // not ticked and therefore not kept, which lets all rows share one TQueryScope.
        TDlgScope dlg(mrNo);
        f.Doc->CheckAGA8insteadOfGERG();
        EXPECT_EQ(dlg.Boxes.size(), c.Asked ? 1u : 0u) << c.Use2 << c.Use3 << c.Phase2 << c.Phase3;
    }
}

TEST(SCMControlValvesServices, TheAGA8QuestionIsAskedOnlyForACoveredDatabaseComposition) {
    TQueryScope queries;
    {
        TFixture f;
        MakeGERGGas(f);
        // The one difference from the case that asks is the input state: the composition counts as
        // entered by the user, no longer as taken from the database.
        f.Item("Concentration")->SetInputState(isUser);
        TDlgScope dlg(mrNo);
        f.Doc->CheckAGA8insteadOfGERG();
        EXPECT_TRUE(dlg.Boxes.empty());
    }
    {
        TFixture f;
        MakeGERGGas(f);
        // Half propane lies outside the range of AGA8.
        auto* fluid = qobject_cast<TFluidDataMultiSwitch*>(f.Item("Fluidname"));
        ASSERT_NE(fluid, nullptr);
        fluid->GetPropertyDescription()->AGAConcentration()->SetC(AGAPropan, 0.5L);
        ASSERT_FALSE(fluid->GetPropertyDescription()->AGAConcentration()->GetIsAga8());
        TDlgScope dlg(mrNo);
        f.Doc->CheckAGA8insteadOfGERG();
        EXPECT_TRUE(dlg.Boxes.empty());
    }
    {
        TFixture f;
        MakeGERGGas(f);
        // All other conditions are met here; suppressed messages alone keep the box away.
        f.Doc->SetSuppressMessages(true);
        TDlgScope dlg(mrNo);
        f.Doc->CheckAGA8insteadOfGERG();
        EXPECT_TRUE(dlg.Boxes.empty());
    }
}

TEST(SCMControlValvesServices, ATickedNoKeepsGERGInLaterDocumentsWithoutAsking) {
    TQueryScope queries;
    {
        TFixture f;
        MakeGERGGas(f);
        const QString before = f.Item("Fluidname")->GetText();
        // This hook has to be gone before the next one is set, which the surrounding block sees
        // to.
        TDlgScope dlg(mrNo, true);
        f.Doc->CheckAGA8insteadOfGERG();
        ASSERT_EQ(dlg.Boxes.size(), 1u);
        EXPECT_EQ(dlg.Boxes[0].Text, cAGAText);
        EXPECT_TRUE(dlg.Boxes[0].HasCheckBox);
        EXPECT_EQ(dlg.Boxes[0].CheckBoxText, QStringLiteral("Diesen Dialog nicht mehr anzeigen"));
        EXPECT_EQ(f.Item("Fluidname")->GetText(), before);
    }
    // A ticked answer is kept for the whole program, outside any document, and also becomes the
    // default. The second document below therefore finds it although the first no longer exists.
    const tQueryData& stored = CompCalcLink::cQueryMessages[teUseAGAInsteadOfGERG];
    EXPECT_TRUE(stored.Checked);
    EXPECT_EQ(stored.Answer, mrNo);
    EXPECT_EQ(stored.Default, mrNo);
    TFixture later;
    MakeGERGGas(later);
    const QString before = later.Item("Fluidname")->GetText();
    // Answers Yes, the opposite of what was stored. If the box came up after all, the fluid name
    // would change as well.
    TDlgScope dlg(mrYes);
    later.Doc->CheckAGA8insteadOfGERG();
    EXPECT_TRUE(dlg.Boxes.empty());
    EXPECT_EQ(later.Item("Fluidname")->GetText(), before);
}

TEST(SCMControlValvesServices, YesToAGA8SelectsTheAGA8NaturalGas) {
    TQueryScope queries;
    TFixture f;
    MakeGERGGas(f);
    TDlgScope dlg(mrYes);
    f.Doc->CheckAGA8insteadOfGERG();
    ASSERT_EQ(dlg.Boxes.size(), 1u);
    EXPECT_EQ(f.Item("Fluidname")->GetText(), QStringLiteral("*Naturgas (AGA8)"));
    // Unticked, the question comes again.
    TFixture g;
    MakeGERGGas(g);
    g.Doc->CheckAGA8insteadOfGERG();
    EXPECT_EQ(dlg.Boxes.size(), 2u);
}

TEST(SCMControlValvesServices, TheResistorQuestionOffersTheApproximation) {
    TQueryScope queries;
    struct TCase {
        bool UseResistors, Approximate;
        int32_t Kind;
        int32_t Substance;
        bool Suppressed, Asked;
    };
    // The question needs resistors in use, no approximation yet, a calculation kind of 0 or 1,
    // messages allowed, and one of the three media stGERG, stGasMixNist or stLiqMixNist. Each of
    // the last five rows takes away one of these conditions.
    const TCase cases[] = {
        {true, false, 0, stGERG, false, true},       {true, false, 1, stGasMixNist, false, true},
        {true, false, 0, stLiqMixNist, false, true}, {false, false, 0, stGERG, false, false},
        {true, true, 0, stGERG, false, false},       {true, false, 2, stGERG, false, false},
        {true, false, 0, stAGA, false, false},       {true, false, 0, stGERG, true, false}};
    for (const TCase& c : cases) {
        TFixture f;
        f.StandIn("SubstanceType")->SetSwitchStatus(c.Substance);
        f.Switch("UseResistors")->SetChecked(c.UseResistors);
        f.Multi("ResistorCalcKind")->SetSwitchStatus(c.Kind);
        f.Switch("ApproximateResistor")->SetChecked(c.Approximate);
        f.Doc->SetSuppressMessages(c.Suppressed);
        // Guards the set-up: a kind or medium changed by the calculations in between would make
        // the row test something else.
        ASSERT_EQ(f.Multi("ResistorCalcKind")->GetSwitchStatus(), c.Kind);
        ASSERT_EQ(f.Doc->SubstanceType()->GetSwitchStatus(), c.Substance);
        TDlgScope dlg(mrYes);
        f.Doc->CheckAdvancedResistorCalculation();
        ASSERT_EQ(dlg.Boxes.size(), c.Asked ? 1u : 0u) << c.Substance << " " << c.Kind;
        if (!c.Asked) continue;
        EXPECT_EQ(dlg.Boxes[0].Text, cResistorText);
        // Every row that asks starts with the approximation off, so finding it on shows that the
        // Yes was carried out.
        EXPECT_TRUE(f.Switch("ApproximateResistor")->GetChecked());
    }
}

TEST(SCMControlValvesServices, ATickedResistorAnswerIsAppliedWithoutAsking) {
    TQueryScope queries;
    auto prepare = [](TFixture& f) {
        f.StandIn("SubstanceType")->SetSwitchStatus(stGERG);
        f.Switch("UseResistors")->SetChecked(true);
        f.Multi("ResistorCalcKind")->SetSwitchStatus(0);
        f.Switch("ApproximateResistor")->SetChecked(false);
    };
    {
        TFixture f;
        prepare(f);
        TDlgScope dlg(mrYes, true);
        f.Doc->CheckAdvancedResistorCalculation();
        ASSERT_EQ(dlg.Boxes.size(), 1u);
    }
    TFixture later;
    prepare(later);
    // The hook would answer No, so the approximation switched on at the end can come just from the
    // stored Yes. A kept answer is thus carried out in later documents, and not merely used to
    // leave the box away.
    TDlgScope dlg(mrNo);
    later.Doc->CheckAdvancedResistorCalculation();
    EXPECT_TRUE(dlg.Boxes.empty());
    EXPECT_TRUE(later.Switch("ApproximateResistor")->GetChecked());
}

} // namespace SCMControlValvesServicesTest
