/*
 * Checks how the valve module recommends a characteristic, judges whether the operating points fit
 * one valve, searches for limiting flows and fills point X with medium data. A stand-alone
 * document class answers the module's questions from plain fields and records what the module
 * writes back, so a test steers a case by setting fields and then reads both sides. The basic
 * fixture joins document, module and message container; the search fixture adds a simple point-X
 * calculation in which Kv is proportional to flow, and the Kvs fixture adds a second operating
 * point. Tests set items by name, call one module method directly and compare items, messages and
 * recorded calls. Expected numbers lean on the default field values of the document and on the
 * fixture constructors, so those cannot be changed in isolation.
 */
#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/MCMControlValves.h"

#include "ControlValveTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/throttling/uControlValves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A three-point flow document that answers what the characteristic
// routines of the main module ask of it.
class TCVCharDocument : public TCustomSCM3SubstancesMaterialPipe3Flow, public IControlValveOwner {
    Q_OBJECT

public:
    // The class carries Q_OBJECT inside a .cpp file, which is why the moc output is included at
    // the very end; without that include its meta-object code would not be linked.
    explicit TCVCharDocument(QObject* AOwner = nullptr)
        : TCustomSCM3SubstancesMaterialPipe3Flow(AOwner) {}
    QString FileExtension() const override { return QStringLiteral("FCV"); }
    QString GetModuleId() const override { return QStringLiteral("ControlValveCharTest"); }
    QString ModuleDescription() const override { return QStringLiteral("Stellventil"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    Q_INVOKABLE bool GetControlDP() const override { return ControlDP; }
    Q_INVOKABLE bool GetShowDP1DH() const override { return ShowDP1DH; }
    Q_INVOKABLE bool GetShowDP2DH() const override { return ShowDP2DH; }
    Q_INVOKABLE bool GetShowDdPDH() const override { return ShowDdPDH; }
    Q_INVOKABLE bool GetCharIsPossible() const override { return CharIsPossible; }
    // The flag starts out true in this class, so finding it false afterwards shows that the module
    // has cleared it.
    Q_INVOKABLE void SetQmaxOutDated(bool Value) override {
        QmaxOutDated = Value;
        ++QmaxOutDatedCalls;
    }

    // The system curve at point X and the trial flow the module writes.
    Q_INVOKABLE Extended Gett1x() const override { return T1x; }
    // Inlet and outlet share the one field T1x, so a test that changes T1x moves both
    // temperatures.
    Q_INVOKABLE Extended Gett2x() const override { return T1x; }
    Q_INVOKABLE Extended GetP1x() const override { return P1x; }
    Q_INVOKABLE Extended GetP2x() const override { return P2x; }
    Q_INVOKABLE Extended GetPrx() const override { return Prx; }
    Q_INVOKABLE Extended GetxFGx() const override { return NA(); }
    Q_INVOKABLE Extended GetPv1x() const override { return Pv1x; }
    Q_INVOKABLE Extended Getpv2x() const override { return Pv2x; }
    Q_INVOKABLE Extended GetphiRelx() const override { return PhiRelx; }
    // Point number 4 stands for point X here. Other numbers get null, and so does point 4 until a
    // test has assigned StepX.
    Q_INVOKABLE QObject* GetCMControlValves(int Point) const override {
        return Point == 4 ? StepX : nullptr;
    }
    // Qmx begins as NA. A value still NA after a call therefore proves that no trial flow reached
    // the document.
    Q_INVOKABLE void SetQmx(Extended Value) override { Qmx = Value; }
    // The flag is false from the start, so a final false alone would not show that it was ever
    // touched. The call counter supplies that half of the proof.
    Q_INVOKABLE void SetApxParametersUsed(bool Value) override {
        ApxParametersUsed = Value;
        ++ApxParametersUsedCalls;
    }
    Q_INVOKABLE QObject* GetCMSubstances(int Point) const override {
        return Point == 4 ? SubstancesX : nullptr;
    }

    // The point-X step: Kv of a liquid with a pressure drop of 1 bar and a
    // density of 1000 kg/m³ (Kv = qm · 3.6 with qm in kg/s), the stroke of a
    // linear characteristic through the origin.
    void EndSetValues() override {
        // The base class closes its own bracket first; the fake results are then written on top of
        // whatever it has done.
        TCustomSCM3SubstancesMaterialPipe3Flow::EndSetValues();
        // Fixtures that never call UseModule leave Module null and get the base behaviour without
        // fake results and without counting.
        if (!Module) return;
        ++Recalculations;
        const Extended q = Module->QmApX()->GetValue();
        // A trial flow of 2 kg/s gives Kv 7.2. The pressures of the document do not enter, so
        // changing P2x leaves Kv as it is. NeverKv or an unknown flow gives NA.
        Extended kv = NeverKv || MathUtil::IsNA(q) ? NA() : q * 3.6L;
        Extended h = NA();
        const Extended kvs = Module->kvs()->GetValue();
        // The stroke stays NA unless Kv and Kvs are both known; the test for a positive Kvs also
        // keeps the division from meeting zero. Kv 7.2 on Kvs 10 is the ratio 0.72, a stroke of 72
        // %.
        if (!MathUtil::IsNA(kv) && !MathUtil::IsNA(kvs) && kvs > 0)
            tControlValve::CalculateStroke(h, 0, kv / kvs, ctLinear, true);
        // Both results are written even when they are NA, so a failed step overwrites the figures
        // of the step before it instead of leaving them behind.
        for (auto [item, value] : {std::pair<TCalcParameter*, Extended>{Module->kvApX(), kv},
                                   std::pair<TCalcParameter*, Extended>{Module->hApX(), h}}) {
            item->SetValue(value);
            // The results pass as calculated and up to date, the state in which a real step would
            // leave them, and not as user entries.
            item->SetInputState(isCalculated);
            item->SetOutDated(false);
        }
    }

    // The module is the document's main module, so that the document is
    // active with it and stays so across its set-values brackets.
    void UseModule(TMCM3ControlValves* M) {
        Module = M;
        SetMainCalcModule(M);
    }

    // These three pointers are borrowed. Null is a valid state for each of them and means that the
    // test does without that part.
    TMCM3ControlValves* Module = nullptr;
    QObject* SubstancesX = nullptr;
    QObject* StepX = nullptr;
    // Tests expect these figures again at point X: 0.5 and 0.4 as vapour pressures, 0.6 as
    // relative humidity. They differ from the values entered at points 1 and 2, which shows where
    // the module took them from.
    Extended Pv1x = 0.5L, Pv2x = 0.4L, PhiRelx = 0.6L;
    // Inlet 10 and outlet 9 make the drop of 1 bar on which the Kv formula above rests. Prx is NA
    // until a test puts resistors behind the valve.
    Extended T1x = 20, P1x = 10, P2x = 9, Prx = NA(), Qmx = NA();
    bool NeverKv = false;
    bool ApxParametersUsed = false;
    int ApxParametersUsedCalls = 0;
    int Recalculations = 0;
    bool ControlDP = false;
    bool ShowDP1DH = false;
    bool ShowDP2DH = false;
    bool ShowDdPDH = false;
    bool CharIsPossible = true;
    // Starts as outdated so that clearing it can be observed.
    bool QmaxOutDated = true;
    int QmaxOutDatedCalls = 0;
};

// A database valve with a start ratio and, when asked, a characteristic
// curve whose value at its lower bound is given.
class TStartValve : public tValveDescription {
public:
    TStartValve() { fValveFound = true; }
    // A curve is offered for the characteristic alone; other kinds are invalid even with Curve
    // switched on.
    bool GetCurveValid(teVMs Kind) const override { return Curve && Kind == vmCharacteristic; }
    Extended GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const override {
        // The curve never reports an argument as out of range, so the value at its start is always
        // accepted as a regular one.
        OutOfRange = false;
        AskedAt = X;
        return Kind == vmCharacteristic ? CurveStart : NA();
    }
    tValveFunction GetValveFunction(teVMs Kind) const override {
        tValveFunction f;
        f.fValid = GetCurveValid(Kind);
        // The lower bound is 0.05, not zero; the module has to evaluate the curve at its start and
        // cannot take zero for granted.
        f.fTmin = 0.05L;
        return f;
    }
    bool Curve = false;
    Extended CurveStart = NA();
    mutable Extended AskedAt = NA();
};

// Acts as the data source of the module's valve type and hands out its own embedded valve. The
// pointer is good only while the switch lives, so it has to be unhooked before the switch goes out
// of scope.
class TStartValveSwitch : public TDNVDataListSwitch {
public:
    tValveDescription* GetValveDescription() const override { return &fValve; }
    // Mutable because the getter is const yet returns a pointer through which the valve can be
    // changed.
    mutable TStartValve fValve;
};

// A plain struct and not a gtest fixture class: a test can create several, one per table row for
// instance, and each begins with a fresh document, module and message list.
struct TCharFixture {
    TCharFixture() : Module(new TMCM3ControlValves(&Document)) {
        Module->SetCalcMessages(&Container);
    }
    // Runs while the container and the document still exist, so the module has let go of the
    // container before either of them is destroyed.
    ~TCharFixture() { Module->SetCalcMessages(nullptr); }

    // An unknown name is recorded as a failure with that name, but null is still returned. EXPECT
    // is used because the ASSERT macros can only leave functions that return void.
    TCalcItem* Item(const char* Name) const {
        TCalcItem* item = Module->CalcItemByName(QString::fromLatin1(Name));
        EXPECT_NE(item, nullptr) << Name;
        return item;
    }
    // Gives null when the item exists but is no parameter, a switch for example. Set checks for
    // that; direct callers rely on the name being right.
    TCalcParameter* P(const char* Name) const { return qobject_cast<TCalcParameter*>(Item(Name)); }
    // Writes value, input state and freshness together, so the module meets an item that looks
    // like a finished result or, with isUser, like an entry of the user. A failing ASSERT leaves
    // this helper only; the calling test carries on.
    void Set(const char* Name, Extended Value, tInputState State = isCalculated) const {
        TCalcParameter* p = P(Name);
        ASSERT_NE(p, nullptr) << Name;
        p->SetValue(Value);
        p->SetInputState(State);
        p->SetOutDated(false);
    }
    void Check(const char* Name, bool On) const {
        auto* s = qobject_cast<TCalcSwitch*>(Item(Name));
        ASSERT_NE(s, nullptr) << Name;
        s->SetChecked(On);
    }
    // Takes the numeric status, so the enum constants of the different switches can all be passed
    // through one helper.
    void Status(const char* Name, int32_t Value) const {
        auto* s = qobject_cast<TCustomCalcMultiSwitch*>(Item(Name));
        ASSERT_NE(s, nullptr) << Name;
        s->SetSwitchStatus(Value);
    }
    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m);
        return found;
    }
    std::size_t Count(int32_t No) const { return Messages(No).size(); }
    // The item list must agree exactly, in order, length and repetition. {"QmAp2", "Qm", "QmAp2"}
    // is thus a different message from {"Qm", "Qm", "QmAp2"}, although both name the same two
    // items.
    bool Has(int32_t No, std::initializer_list<const char*> Names, int8_t Importance) const {
        std::vector<TCalcItem*> items;
        for (const char* name : Names) items.push_back(Item(name));
        for (const TCalcMessage* m : Messages(No))
            if (m->GetCalcItems() == items && m->GetImportance() == Importance) return true;
        return false;
    }
    // Old messages are dropped first, so counts taken afterwards belong to this one check.
    void CheckChar() {
        Container.RemoveAllMessages();
        Module->CheckIfCharIsPossible();
    }

    // The order of these members matters. The module is created with the address of the document,
    // so the document must be constructed before it, and the container, declared first, is
    // destroyed last.
    TCalcMessageContainer Container;
    TCVCharDocument Document;
    TMCM3ControlValves* Module;
};

// ---- recommended characteristic -------------------------------------------------------

TEST(MCMControlValvesChar, RecommendationFollowsTheControlTaskAndTheAuthority) {
    // Each row sets the whole control task and the authority, then expects one recommendation and
    // exactly one of the five slope items in use.
    struct Case {
        int32_t Control, Range, SetPoint, Measurement, Level;
        bool ControlDP;
        Extended VDyn;
        teRecommendedCharacteristic Expected;
        const char* Slope;
    };
    const Extended na = NA();
    // Rows sit on and beside the limits. With ControlDP, 0.08 still gives equal percentage and
    // 0.081 gives linear; for a variable flow set point, 0.5 gives modified linear and 0.51
    // linear. An unknown authority does not behave alike everywhere: linear with ControlDP,
    // unknown for a level disturbed on the discharge side, and without influence for one on the
    // supply side.
    const Case cases[] = {
        {coFlow, coFullRange, spVariable, mmPropDp, ldSupply, true, 0.08L, rcEqualPercentage, "dq2dh"},
        {coFlow, coFullRange, spVariable, mmPropDp, ldSupply, true, 0.081L, rcLinear, "dq2dh"},
        {coFlow, coFullRange, spVariable, mmPropDp, ldSupply, true, na, rcLinear, "dq2dh"},
        {coLevel, coFullRange, spConstant, mmPropQ, ldDischarge, false, 0.3L, rcModEQP, "dqdh"},
        {coLevel, coFullRange, spConstant, mmPropQ, ldDischarge, false, na, rcUnknown, "dqdh"},
        {coLevel, coFullRange, spConstant, mmPropQ, ldSupply, false, 0.3L, rcEqualPercentage, "dqdh"},
        {coLevel, coFullRange, spConstant, mmPropQ, ldSupply, false, na, rcEqualPercentage, "dqdh"},
        {coFlow, coFullRange, spVariable, mmPropQ, ldSupply, false, 0.1L, rcEQP_IEC, "dqdh"},
        {coFlow, coFullRange, spVariable, mmPropQ, ldSupply, false, 0.15L, rcEQP_h08, "dqdh"},
        {coFlow, coFullRange, spVariable, mmPropQ, ldSupply, false, 0.5L, rcModLinear, "dqdh"},
        {coFlow, coFullRange, spVariable, mmPropQ, ldSupply, false, 0.51L, rcLinear, "dqdh"},
        {coFlow, coHighRange, spConstant, mmPropQ, ldSupply, false, 0.3L, rcCiBased, "dqdh"},
        {coPressure, coFullRange, spConstant, mmPropQ, ldSupply, false, 0.3L, rcCiBased, "dqdh"},
        {coFlow, coFullRange, spConstant, mmPropQ, ldSupply, false, 0.3L, rcEqualPercentage, "dqdh"},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, so neither a switch nor a slope of the previous row can make
        // this one pass.
        TCharFixture f;
        f.Check("RecommendChar", true);
        f.Status("Control", c.Control);
        f.Status("ControlRange", c.Range);
        f.Status("SetPoint", c.SetPoint);
        f.Status("Measurement", c.Measurement);
        f.Status("LevelDisturbance", c.Level);
        f.Document.ControlDP = c.ControlDP;
        f.P("vDyn")->SetValue(c.VDyn);
        f.Module->FindRecChar();
        const int32_t got = f.Module->RecommendedCharacteristic()->GetSwitchStatus();
        EXPECT_EQ(got, c.Expected) << c.Control << " " << double(c.VDyn);
        // QByteArray compares the characters; two bare const char pointers would compare
        // addresses. The loop also proves that the four other slopes are switched off.
        for (const char* slope : {"dqdh", "dq2dh", "dp1dh", "dp2dh", "ddpdh"})
            EXPECT_EQ(f.Item(slope)->GetUtilized(), QByteArray(slope) == c.Slope)
                << slope << " " << c.Control;
    }
}

TEST(MCMControlValvesChar, TheSuperheaterAndThePressureSlopes) {
    TCharFixture f;
    f.Check("RecommendChar", true);
    f.Status("Control", coTemperature);
    f.Status("ApplicationOf", apSuperHeater);
    f.Status("HeaterDisturbance", hdProduct);
    f.P("vDyn")->SetValue(0.12L);
    f.Module->FindRecChar();
    EXPECT_EQ(f.Module->RecommendedCharacteristic()->GetSwitchStatus(), rcEQP_h08);
    // Nothing but the disturbance changes, and the authority stays at 0.12. The different result
    // therefore comes from the disturbance.
    f.Status("HeaterDisturbance", hdHeatingFluid);
    f.Module->FindRecChar();
    EXPECT_EQ(f.Module->RecommendedCharacteristic()->GetSwitchStatus(), rcEqualPercentage);

    // Pointers to members let one loop raise a different flag in each pass. The flags start false,
    // so exactly one is set. Without any of them, pressure control uses dqdh, as the table of the
    // previous test shows.
    const std::pair<bool TCVCharDocument::*, const char*> shows[] = {
        {&TCVCharDocument::ShowDP1DH, "dp1dh"},
        {&TCVCharDocument::ShowDP2DH, "dp2dh"},
        {&TCVCharDocument::ShowDdPDH, "ddpdh"}};
    for (const auto& [flag, slope] : shows) {
        TCharFixture g;
        g.Check("RecommendChar", true);
        g.Status("Control", coPressure);
        g.Document.*flag = true;
        g.Module->FindRecChar();
        EXPECT_EQ(g.Module->RecommendedCharacteristic()->GetSwitchStatus(), rcCiBased);
        for (const char* s : {"dqdh", "dq2dh", "dp1dh", "dp2dh", "ddpdh"})
            EXPECT_EQ(g.Item(s)->GetUtilized(), QByteArray(s) == slope) << s;
    }
}

TEST(MCMControlValvesChar, WithoutTheRecommendationTheTextAndTheSlopesGo) {
    TCharFixture f;
    f.Check("RecommendChar", true);
    f.Status("Control", coPressure);
    f.Module->FindRecChar();
    // Makes sure that there is a text to lose; otherwise the check for an empty text below would
    // pass without proving anything.
    ASSERT_FALSE(f.Module->RecommendedCharacteristic()->GetText().isEmpty());
    f.Check("RecommendChar", false);
    f.Module->FindRecChar();
    EXPECT_TRUE(f.Module->RecommendedCharacteristic()->GetText().isEmpty());
    for (const char* slope : {"dqdh", "dq2dh", "dp1dh", "dp2dh", "ddpdh"})
        EXPECT_FALSE(f.Item(slope)->GetUtilized()) << slope;
}

// Goes in through CheckOptimization instead of FindRecChar. No authority is entered, which does no
// harm here: a supply-side level disturbance gives equal percentage with or without one.
TEST(MCMControlValvesChar, TheOptionCheckLooksUpTheRecommendation) {
    TCharFixture f;
    f.Check("Optimization", true);
    f.Check("RecommendChar", true);
    f.Status("Control", coLevel);
    f.Status("LevelDisturbance", ldSupply);
    f.Module->CheckOptimization();
    EXPECT_EQ(f.Module->RecommendedCharacteristic()->GetSwitchStatus(), rcEqualPercentage);
    EXPECT_TRUE(f.Item("dqdh")->GetUtilized());
}

// ---- feasibility ----------------------------------------------------------------------

void TwoValidPoints(TCharFixture& f) {
    // The baseline for the feasibility tests: from point 1 to point 2 the flow falls from 10 to 5
    // while the pressure drop rises from 10 - 8 = 2 to 10 - 7 = 3. The Kv of 5 lies well inside a
    // Kvs of 10. Each test below then disturbs this picture in one respect.
    f.Check("Optimization", true);
    f.Status("Phase", phLiquid);
    f.Set("NoOfValidOps", 2);
    f.Check("Use2ndOp", true);
    f.Set("kvs", 10);
    f.Set("kv", 5);
    f.Set("Qm", 10);
    f.Set("QmAp2", 5);
    f.Set("P1", 10);
    f.Set("p2", 8);
    f.Set("P1Ap2", 10);
    f.Set("p2Ap2", 7);
}

// The undisturbed baseline yields no message at all, so messages in the following tests can be put
// down to the value each of them changes.
TEST(MCMControlValvesChar, TwoPointsOfOneSystemCurveArePossible) {
    TCharFixture f;
    TwoValidPoints(f);
    f.CheckChar();
    EXPECT_TRUE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Container.GetMessageCount(), 0);
}

TEST(MCMControlValvesChar, FlowsThatDoNotFallPostThreeMessages) {
    TCharFixture f;
    TwoValidPoints(f);
    // Equal flows of 10 and 10 are enough to fail: the flow must really fall from point 1 to point
    // 2.
    f.Set("QmAp2", 10);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    // One message for each item concerned, told apart by the leading item. The count of three
    // together with three distinct matches leaves no room for a stray one.
    EXPECT_EQ(f.Count(938), 3u);
    EXPECT_TRUE(f.Has(938, {"Optimization", "Qm", "QmAp2"}, 0));
    EXPECT_TRUE(f.Has(938, {"QmAp2", "Qm", "QmAp2"}, 0));
    EXPECT_TRUE(f.Has(938, {"Qm", "Qm", "QmAp2"}, 0));
}

TEST(MCMControlValvesChar, PressureDropsThatDoNotRisePostFiveMessages) {
    TCharFixture f;
    TwoValidPoints(f);
    // The drop at point 2 shrinks to 10 - 9 = 1, below the 2 of point 1, although less flow passes
    // there.
    f.Set("p2Ap2", 9);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Count(939), 5u);
    // The four pressures that make up the two drops each lead a message, and so does the
    // optimisation switch. The drops themselves follow as the items compared.
    for (const char* lead : {"Optimization", "p2Ap2", "P1Ap2", "p2", "P1"})
        EXPECT_TRUE(f.Has(939, {lead, "dp", "dpAp2"}, 0)) << lead;
}

TEST(MCMControlValvesChar, UserValuesAtTheSecondPoint) {
    // A valve factor overruled by the user breaks the curve also with the
    // optimisation on.
    TCharFixture f;
    TwoValidPoints(f);
    f.Set("xtAp2", 0.7L, isUser);
    // The item has to be in use as well as entered by the user, so both are set.
    f.Item("xtAp2")->SetUtilized(true);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Count(936), 2u);
    EXPECT_TRUE(f.Has(936, {"Optimization", "xtAp2"}, 0));
    EXPECT_TRUE(f.Has(936, {"xtAp2", "xtAp2"}, 0));

    // A medium property entered at point 2 only with the optimisation off.
    for (bool optimization : {true, false}) {
        // The same density entry is tried both ways. With the optimisation on it is tolerated and
        // posts nothing; with it off the characteristic is impossible and two messages appear.
        TCharFixture g;
        TwoValidPoints(g);
        g.Check("Optimization", optimization);
        g.Set("Rho1Ap2", 900, isUser);
        g.Item("Rho1Ap2")->SetUtilized(true);
        g.CheckChar();
        EXPECT_EQ(g.Module->GetCharIsPossible(), optimization);
        EXPECT_EQ(g.Count(944), optimization ? 0u : 2u);
    }
}

TEST(MCMControlValvesChar, TheKvRangeUsesTheMaximumKvItem) {
    struct Case {
        Extended Kv;
        bool Possible;
    };
    // The two values bracket one hundredth of the Kvs of 100: Kv 1 just passes, 0.99 fails. One
    // hundredth of the kvLimit of 20000 would be 200 and would reject both, so the pair also shows
    // which item is the reference.
    for (const Case& c : {Case{1, true}, Case{0.99L, false}}) {
        TCharFixture f;
        TwoValidPoints(f);
        f.Set("kvs", 100);
        f.Set("kvLimit", 20000);
        f.Check("UsekvLimit", true);
        f.Set("kv", c.Kv);
        f.CheckChar();
        EXPECT_EQ(f.Module->GetCharIsPossible(), c.Possible) << double(c.Kv);
        EXPECT_EQ(f.Count(937), c.Possible ? 0u : 3u);
        if (!c.Possible) {
            EXPECT_TRUE(f.Has(937, {"Optimization", "kv", "kvs"}, 0));
            EXPECT_TRUE(f.Has(937, {"kvs", "kv", "kvs"}, 0));
        }
    }
}

TEST(MCMControlValvesChar, MorePointsSwitchedOnThanValid) {
    TCharFixture f;
    TwoValidPoints(f);
    // Use2ndOp stays on from the baseline while one point is valid, and this mismatch is reported
    // once under its own number.
    f.Set("NoOfValidOps", 1);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Count(980), 1u);
    EXPECT_EQ(f.Count(938), 0u);
}

// ---- smallest controllable Kv ---------------------------------------------------------

TEST(MCMControlValvesChar, SmallestControllableKv) {
    struct Case {
        bool Found;
        Extended Phi0Db;
        bool Curve;
        Extended CurveStart;
        Extended Phi0;
        Extended Expected; // share of kvs; NA for undefined
    };
    const Extended na = NA();
    // The rows show the order of the sources. A database start value of 2 is used as 0.02 and
    // beats the curve; with 60 the start of the curve decides, raised to 0.0001 if it is smaller,
    // and NA if the curve gives none. Without a curve the Phi0 item counts, 5 as 0.05, and without
    // that 0.004 remains. A valve that was not found contributes nothing, even with a curve.
    const Case cases[] = {
        {true, 2, true, 0.3L, 5, 0.02L},
        {true, 60, true, 0.03L, 5, 0.03L},
        {true, 60, true, 0.00001L, 5, 0.0001L},
        {true, 60, true, na, 5, na},
        {true, 60, false, na, 5, 0.05L},
        {true, na, false, na, na, 0.004L},
        {false, 2, true, 0.3L, na, 0.004L},
        {false, 2, true, 0.3L, 3, 0.03L},
    };
    for (const Case& c : cases) {
        TCharFixture f;
        TStartValveSwitch valve;
        valve.fValve.SetValveFound(c.Found);
        valve.fValve.Setphi0(c.Phi0Db);
        valve.fValve.Curve = c.Curve;
        valve.fValve.CurveStart = c.CurveStart;
        f.Module->ValveType()->SetDataSourceCalcItem(&valve);
        // With Kvs 40 the first row expects 40 · 0.02 = 0.8.
        f.Set("kvs", 40);
        f.Set("Phi0", c.Phi0, isUser);
        f.Item("Phi0")->SetUtilized(true);
        const Extended got = f.Module->GetMinKv();
        // Undefined results are asked for separately, so that NA never enters the multiplication
        // by 40.
        if (IsNA(c.Expected))
            EXPECT_TRUE(IsNA(got)) << double(c.Phi0Db);
        else
            EXPECT_NEAR(double(got), double(40 * c.Expected), 1e-12) << double(c.Phi0Db);
        // The switch is declared after the fixture and so dies before it. Unhooking it here keeps
        // the module from holding a pointer to a destroyed data source. The EXPECT macros do not
        // leave the loop body, so this line is reached even after a mismatch.
        f.Module->ValveType()->SetDataSourceCalcItem(nullptr);
    }
    TCharFixture f;
    f.Set("kvs", na);
    EXPECT_TRUE(IsNA(f.Module->GetMinKv()));
}

// ---- smallest open flow, maximum flow judgement, pressure store ------------------------

TEST(MCMControlValvesChar, SmallestOpenFlowOfTheValidPoints) {
    TCharFixture f;
    f.Set("NoOfValidOps", 1);
    f.Set("Qm", 10);
    f.Set("QMax", 25);
    // At zero stroke point 1 is closed and its flow of 10 does not count; with no open point the
    // maximum flow of 25 is returned.
    f.Set("h", 0);
    EXPECT_EQ(f.Module->GetMinQAp(), 25);
    f.Set("h", 40);
    EXPECT_EQ(f.Module->GetMinQAp(), 10);
    f.Set("NoOfValidOps", 3);
    f.Set("hAp2", 30);
    f.Set("QmAp2", 6);
    // The third point has the smallest flow but is closed, so 6 of point 2 wins. Opened to 10 %
    // below, its 2 becomes the answer.
    f.Set("hAp3", 0);
    f.Set("QmAp3", 2);
    EXPECT_EQ(f.Module->GetMinQAp(), 6);
    f.Set("hAp3", 10);
    EXPECT_EQ(f.Module->GetMinQAp(), 2);
    // Without a valid point there is nothing to choose from, and the result is NA, not QMax.
    f.Set("NoOfValidOps", 0);
    EXPECT_TRUE(IsNA(f.Module->GetMinQAp()));
}

TEST(MCMControlValvesChar, ASmallAuthorityAtPointXIsToldBeforeTheKvsHint) {
    TCharFixture f;
    f.Set("NoOfValidOps", 1);
    f.Check("Optimization", true);
    f.Set("QMax", 10);
    // The flow of 9.5 lies close to the maximum of 10, and the suggested Kvs of 12 exceeds the
    // present 10, so there is something to say on both counts. An authority of 0.2 at point X
    // brings message 945 and holds back 949; at 0.5 it is the other way round.
    f.Set("Qm", 9.5L);
    f.Set("kvs", 10);
    f.Set("KvsSuggOpt", 12);
    f.Set("VdynX", 0.2L);
    f.Module->CheckQMax();
    EXPECT_TRUE(f.Has(945, {"vDyn", "vDyn"}, 0));
    EXPECT_EQ(f.Count(949), 0u);
    EXPECT_FALSE(f.Document.QmaxOutDated);

    f.Container.RemoveAllMessages();
    f.Set("VdynX", 0.5L);
    f.Module->CheckQMax();
    EXPECT_EQ(f.Count(945), 0u);
    EXPECT_TRUE(f.Has(949, {"kvs", "kvs"}, CompCalcLink::cEssential));

    f.Container.RemoveAllMessages();
    f.Document.CharIsPossible = false;
    // The earlier calls have already cleared the flag. It is raised again to show that an
    // impossible characteristic suppresses the messages but not the clearing.
    f.Document.QmaxOutDated = true;
    f.Module->CheckQMax();
    EXPECT_EQ(f.Container.GetMessageCount(), 0);
    EXPECT_FALSE(f.Document.QmaxOutDated);
}

TEST(MCMControlValvesChar, SwappingTheStoredPressuresTwiceRestoresThem) {
    TCharFixture f;
    f.Check("Optimization", true);
    const char* p2s[4] = {"p2", "p2Ap2", "p2Ap3", "p2ApX"};
    const char* p2res[4] = {"p2res", "p2resAp2", "p2resAp3", "p2resApX"};
    // Outlet pressures run from 5 to 8 and those behind the resistors from 2 to 5. Within each
    // pair the values differ by 3, so an exchange is visible at every point.
    for (int i = 0; i < 4; ++i) {
        f.P(p2s[i])->SetValue(5 + i);
        f.P(p2res[i])->SetValue(2 + i);
    }
    // One pass exchanges the two sets, the second brings them back.
    for (int round = 0; round < 2; ++round) {
        f.Module->SetPressureStore();
        f.Module->GetPressureStore();
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.P(p2s[i])->GetValue(), 5 + i) << p2s[i];
        EXPECT_EQ(f.P(p2res[i])->GetValue(), 2 + i) << p2res[i];
    }
    EXPECT_TRUE(f.Module->Optimization()->GetChecked());
    // A third exchange is needed for the proof: had the two calls done nothing, the check above
    // would have passed as well. Point 2 held 6 and 3 and must now show 3 and 6.
    f.Module->SetPressureStore();
    f.Module->GetPressureStore();
    EXPECT_EQ(f.P("p2Ap2")->GetValue(), 3);
    EXPECT_EQ(f.P("p2resAp2")->GetValue(), 6);
}

// ---- point X and the flow searches ---------------------------------------------------

// A substance module of point X with its saturated phase.
class TCVSubstancesX : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase READ SaturatedPhase WRITE SetSaturatedPhase)

public:
    // Provides the one item of a substance module that these tests touch. The property declaration
    // makes the switch reachable by name through the Qt meta-object system.
    explicit TCVSubstancesX(QObject* AOwner = nullptr)
        : TCalcModule(AOwner), fSaturatedPhase(new TCalcListSwitch(this)) {
        // Three entries are added so that the phase constants used in the tests have an entry to
        // select.
        for (const char* value : {"0", "1", "2"}) fSaturatedPhase->AddValue(QLatin1String(value));
        BuildParameterList();
    }
    TCalcListSwitch* SaturatedPhase() const { return fSaturatedPhase; }
    void SetSaturatedPhase(TCalcListSwitch* Value) { fSaturatedPhase = Value; }

private:
    TCalcListSwitch* fSaturatedPhase;
};

// The module with the fake point-X step of the document, one valid point
// of 4 kg/s needing Kv 2 at 20 % stroke, and a valve of Kvs 10.
struct TSearchFixture : TCharFixture {
    TSearchFixture() {
        // From here on the document closes its brackets with the fake point-X step; the basic
        // fixture alone never does so.
        Document.UseModule(Module);
        Module->SetActive(true);
        Check("Optimization", true);
        Status("Phase", phLiquid);
        Set("NoOfValidOps", 1);
        // The figures of point 1 are plain settings and do not lie on the line of the fake step,
        // which would ask for Kv 14.4 at 4 kg/s.
        Set("Qm", 4);
        Set("kv", 2);
        Set("h", 20);
        Set("kvs", 10);
        Set("P1", 10);
        Set("p2", 9);
        Status("FlowState", fsNormal);
        Set("NoOfValidOps", 1);
        // Setting up may already have triggered recalculations. Starting from zero lets the limits
        // in the tests apply to the search alone.
        Document.Recalculations = 0;
    }
    std::pair<Extended, Extended> Max(bool ReducedStroke = false) {
        // Neither a flow nor a stroke can sensibly be -1, so this value tells outputs that were
        // left alone from outputs set to NA.
        Extended q = -1, h = -1;
        Module->CalculateMaxValues(ReducedStroke, false, q, h);
        return {q, h};
    }
};

TEST(MCMControlValvesChar, StrokePositionNeedsTheOptimisation) {
    TSearchFixture f;
    f.Check("Optimization", false);
    f.Set("QmApX", 1);
    // Both start from 0, so an NA afterwards must have been written by the call.
    Extended kv = 0, h = 0;
    f.Module->CalculateStrokePos(3, kv, h);
    EXPECT_TRUE(IsNA(kv));
    EXPECT_TRUE(IsNA(h));
    // Without the optimisation the trial flow of 3 goes nowhere: the item keeps its 1, no
    // recalculation runs and the document is not told a flow.
    EXPECT_EQ(f.P("QmApX")->GetValue(), 1);
    EXPECT_EQ(f.Document.Recalculations, 0);
    EXPECT_TRUE(IsNA(f.Document.Qmx));

    f.Check("Optimization", true);
    f.Module->CalculateStrokePos(2, kv, h);
    EXPECT_EQ(f.Document.Qmx, 2);
    EXPECT_EQ(f.P("QmApX")->GetValue(), 2);
    // 2 kg/s · 3.6 = 7.2, which on Kvs 10 is a stroke of 72 %.
    EXPECT_NEAR(double(kv), 7.2, 1e-9);
    EXPECT_NEAR(double(h), 72, 1e-6);
    EXPECT_EQ(f.P("P1ApX")->GetValue(), 10);
    // The outlet pressure of point X is the system curve's, also while
    // the item is still a calculated one.
    EXPECT_EQ(f.P("p2ApX")->GetInputState(), isCalculated);
    EXPECT_EQ(f.P("p2ApX")->GetValue(), 9);
    EXPECT_EQ(f.P("p2ApX")->GetCalcValue(), 9);
    // A second value rules out that the 9 was merely left over from the set-up; the item has to
    // follow the document on each call.
    f.Document.P2x = 8;
    f.Module->CalculateStrokePos(2, kv, h);
    EXPECT_EQ(f.P("p2ApX")->GetCalcValue(), 8);

    // Behind resistors whose outlet pressure lies above the inlet pressure.
    f.Check("UseResistors", true);
    // 11 behind the resistors is more than the inlet pressure of 10, so no flow is possible in
    // this direction.
    f.Document.Prx = 11;
    f.Document.P2x = 7;
    const int before = f.Document.Recalculations;
    f.Module->CalculateStrokePos(2, kv, h);
    // The step does run, so the NA results are a verdict on the pressures and not a sign that the
    // call returned early.
    EXPECT_GT(f.Document.Recalculations, before);
    EXPECT_TRUE(IsNA(kv));
    EXPECT_TRUE(IsNA(h));
    // Behind resistors the valve outlet pressure is left to them.
    EXPECT_EQ(f.P("p2ApX")->GetValue(), 8);
    EXPECT_EQ(f.P("p2resApX")->GetValue(), 11);
}

TEST(MCMControlValvesChar, ALiquidJustAboveItsBoilingPointIsTakenAsBoiling) {
    TSearchFixture f;
    TCVSubstancesX substances;
    f.Document.SubstancesX = &substances;
    f.Set("Tv1ApX", 100);
    // 0.2 above the boiling temperature of 100 is pulled down to exactly 100, and the phase is set
    // to liquid. The second half uses 103, which is far enough away to be kept. Where between the
    // two the limit lies is not fixed by this test.
    f.Document.T1x = 100.2L;
    Extended kv = 0, h = 0;
    f.Module->CalculateStrokePos(3, kv, h);
    EXPECT_EQ(f.P("T1ApX")->GetValue(), 100);
    EXPECT_EQ(f.Module->CalcItemByName(QStringLiteral("SaturatedPhase"))->property("SwitchIndex"), spLiquid);

    TSearchFixture g;
    TCVSubstancesX other;
    g.Document.SubstancesX = &other;
    g.Set("Tv1ApX", 100);
    g.Document.T1x = 103;
    // Preset to vapour so that an unwanted switch to liquid would show.
    g.Status("SaturatedPhase", spVapour);
    g.Module->CalculateStrokePos(3, kv, h);
    EXPECT_EQ(g.P("T1ApX")->GetValue(), 103);
    EXPECT_EQ(g.Module->CalcItemByName(QStringLiteral("SaturatedPhase"))->property("SwitchIndex"), spVapour);
}

TEST(MCMControlValvesChar, MaximumFlowOnTheLinearFake) {
    TSearchFixture f;
    const auto [q, h] = f.Max();
    // Kv 10 is reached at 10 / 3.6 kg/s.
    EXPECT_TRUE(MathUtil::Equal(q, 10 / 3.6L, 4)) << double(q);
    // A linear characteristic reaches its full Kvs at full stroke. The tolerance of 0.2 allows for
    // a search that stops near the target.
    EXPECT_NEAR(double(h), 100, 0.2);
    // Caps the cost of the search at fewer than 120 recalculations, so a search that converges
    // much more slowly fails even if its result is right.
    EXPECT_LT(f.Document.Recalculations, 3 * 40);
    EXPECT_FALSE(f.Document.ApxParametersUsed);
    // Together with the line above: the flag was written during the search and is off again at the
    // end.
    EXPECT_GT(f.Document.ApxParametersUsedCalls, 0);
    EXPECT_FALSE(f.Document.QmaxOutDated);

    // With the reduced stroke the Kv limit bounds the search.
    TSearchFixture g;
    // The target drops from Kvs 10 to the limit of 5, reached at 5 / 3.6, about 1.39 kg/s, and at
    // half the stroke.
    g.Set("kvLimit", 5);
    g.Check("UsekvLimit", true);
    const auto [qr, hr] = g.Max(true);
    EXPECT_TRUE(MathUtil::Equal(qr, 5 / 3.6L, 3)) << double(qr);
    EXPECT_NEAR(double(hr), 50, 0.2);
}

TEST(MCMControlValvesChar, MaximumFlowLimitsAndFailures) {
    TSearchFixture f;
    f.Set("kvs", NA());
    // Declared without const because the same two names are assigned again through std::tie
    // further down.
    auto [q, h] = f.Max();
    EXPECT_TRUE(IsNA(q));
    // The stroke is reported as 100 even though no flow could be found.
    EXPECT_EQ(h, 100);

    // Point 1 at the full Kvs counts as feasible.
    TSearchFixture g;
    g.Set("kv", 10);
    g.Set("Qm", 10 / 3.6L);
    std::tie(q, h) = g.Max();
    // The flow expected is a hair above that of point 1, by the factor 1.00001, so the search must
    // not stop short of point 1 or reject it for using the full Kvs.
    EXPECT_TRUE(MathUtil::Equal(q, 10 * 1.00001L / 3.6L, 3)) << double(q);

    // A point X that never yields a Kv ends as a failed search.
    TSearchFixture n;
    n.Document.NeverKv = true;
    n.Set("h", NA());
    std::tie(q, h) = n.Max();
    EXPECT_TRUE(IsNA(q));
    EXPECT_EQ(h, 100);
    // With no Kv to steer by the search could run on forever; it has to give up within 1800
    // recalculations and still switch the parameter flag off.
    EXPECT_LT(n.Document.Recalculations, 3 * 600);
    EXPECT_FALSE(n.Document.ApxParametersUsed);

    // Nothing to search without the optimisation.
    TSearchFixture o;
    o.Check("Optimization", false);
    std::tie(q, h) = o.Max();
    // Both outputs keep the start value from Max, so the call did not write them at all.
    EXPECT_EQ(q, -1);
    EXPECT_EQ(h, -1);
}

TEST(MCMControlValvesChar, MinimumFlowAtTheSmallestControllableKv) {
    TSearchFixture f;
    // The maximum flow is supplied by hand, since the search for it is not run in this test.
    f.Set("QMax", 10 / 3.6L);
    f.Module->CalculateQMin();
    // 0.004 · Kvs = 0.04 is needed at 0.04 / 3.6 kg/s.
    const Extended found = f.P("QMin")->GetValue() / 0.999L;
    // The stored minimum is 0.999 times the flow found. Dividing by that factor gives back the
    // flow to compare with 0.04 / 3.6, about 0.0111 kg/s.
    EXPECT_TRUE(MathUtil::Equal(found, 0.04L / 3.6L, 2.5L)) << double(found);
    EXPECT_FALSE(f.Document.ApxParametersUsed);

    TSearchFixture o;
    o.Check("Optimization", false);
    // An arbitrary value that must survive, since nothing is calculated without the optimisation.
    o.Set("QMin", 7);
    o.Module->CalculateQMin();
    EXPECT_EQ(o.P("QMin")->GetValue(), 7);
}

// ---- suggested Kvs --------------------------------------------------------------------

TEST(MCMControlValvesChar, TheSuggestionIsRoundedInTheUnitTheUserSees) {
    EXPECT_EQ(TCustomMCM3ControlValves::RoundSuggestedKvs(10, false), 11);
    const Extended cv = TCustomMCM3ControlValves::RoundSuggestedKvs(10, true);
    // Kv 10 is about 11.56 in Cv, which is rounded to 13 there and converted back to Kv 11.2447.
    // Rounding in Kv would have given 11, so the unit changes the valve suggested and not just its
    // display.
    EXPECT_NEAR(double(cv), 13 / 1.15609922074612, 1e-12);
    EXPECT_NEAR(double(cv), 11.2447, 1e-4);
    EXPECT_TRUE(IsNA(TCustomMCM3ControlValves::RoundSuggestedKvs(NA(), false)));
}

// Two points of one system curve; the candidate at Qm / (1 − aMin) is
// Kv 3.6 · 2.5 / 0.9 = 10 on the fake point X.
struct TKvsFixture : TSearchFixture {
    // Runs after the constructor of the search fixture and replaces its flow, Kv and Kvs. P1 = 10
    // and p2 = 9 are kept from there, so the drop rises from 1 to 2 while the flow falls from 2.5
    // to 1, and the points count as possible.
    TKvsFixture() {
        Check("Use2ndOp", true);
        Set("Qm", 2.5L);
        Set("kv", 5);
        Set("kvs", 20);
        // Entered in percent: 10 becomes the 0.1 in 2.5 / (1 - 0.1) = 2.78 kg/s, and times 3.6
        // this is Kv 10.
        Set("aMin", 10, isUser);
        Set("P1Ap2", 10);
        Set("p2Ap2", 8);
        Set("QmAp2", 1);
        Set("kvAp2", 1);
        Set("NoOfValidOps", 2);
    }
};

TEST(MCMControlValvesChar, SuggestedKvsAndItsStroke) {
    for (bool inCv : {false, true}) {
        TKvsFixture f;
        f.P("KvsSuggOpt")->SetCalcUnitNo(inCv ? 1 : 0);
        EXPECT_EQ(f.P("KvsSuggOpt")->GetCalcUnitNo(), inCv ? 1 : 0);
        f.Module->CalculateKvsOpt();
        const Extended k = f.P("KvsSuggOpt")->GetValue();
        // The value is read in Kv in both passes; choosing Cv as the unit changes the rounding,
        // hence 11.2447 in place of 11.
        EXPECT_NEAR(double(k), inCv ? 13 / 1.15609922074612 : 11, 1e-9) << inCv;
        Extended stroke = NA();
        // Repeats the stroke calculation with the module's own settings, putting the suggested
        // value against the present Kvs of 20. std::max keeps a negative switch status from being
        // cast to a characteristic type.
        tControlValve::CalculateStroke(stroke, f.P("Phi0")->GetValue(), k, 20,
                                       static_cast<teCharacteristicType>(std::max(
                                           0, f.Module->CharacteristicType()->GetSwitchStatus())),
                                       f.Module->ValveType()->GetValveDescription(),
                                       f.Module->Origin()->GetChecked());
        EXPECT_NEAR(double(f.P("hSuggOpt")->GetValue()), double(stroke), 1e-9);
        EXPECT_TRUE(f.Item("KvsSuggOpt")->GetUtilized());
        EXPECT_FALSE(f.Item("kvsSuggMin")->GetUtilized());
    }
}

TEST(MCMControlValvesChar, NoSuggestionForImpossiblePointsOrWithoutTheOptimisation) {
    TKvsFixture f;
    // The same flow as at point 1, so the check of the characteristic fails with its three
    // messages of number 938.
    f.Set("QmAp2", 2.5L);
    f.Set("NoOfValidOps", 2);
    // An old suggestion that has to vanish; without it the NA below could simply be the initial
    // state.
    f.Set("KvsSuggOpt", 7);
    f.Module->CalculateKvsOpt();
    EXPECT_EQ(f.Count(938), 3u);
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_TRUE(IsNA(f.P("KvsSuggOpt")->GetValue()));

    TKvsFixture g;
    g.Check("Optimization", false);
    g.Module->CalculateKvsOpt();
    // Without the optimisation the roles change: the single optimum and its stroke go out of use,
    // and the range from minimum to maximum takes their place.
    EXPECT_FALSE(g.Item("KvsSuggOpt")->GetUtilized());
    EXPECT_FALSE(g.Item("hSuggOpt")->GetUtilized());
    EXPECT_TRUE(g.Item("kvsSuggMin")->GetUtilized());
    EXPECT_TRUE(g.Item("kvsSuggMax")->GetUtilized());
}

// ---- medium data of point X -------------------------------------------------------------

TEST(MCMControlValvesChar, OnePointXItemIsWrittenForcedOrOnlyWhenEmpty) {
    struct Case {
        bool Force, OnlyIfEmpty, Empty;
        Extended Value;
        bool Overruled;
        Extended Expected;
    };
    const Extended na = NA();
    // Force writes regardless of the old content. OnlyIfEmpty writes when the item is empty and
    // the new value is known; an NA is not forced into it. With neither flag the item keeps its 7
    // and is not overruled.
    const Case cases[] = {
        {true, false, false, 3, true, 3},   {true, true, false, 3, true, 3},
        {false, true, true, 3, true, 3},    {false, true, false, 3, false, 7},
        {false, true, true, na, false, na}, {false, false, false, 3, false, 7},
    };
    for (const Case& c : cases) {
        TCharFixture f;
        TCalcParameter* rho = f.P("Rho1ApX");
        f.Set("Rho1ApX", c.Empty ? na : 7);
        f.Module->SetApxValue(rho, c.Value, c.Force, c.OnlyIfEmpty);
        EXPECT_EQ(rho->GetOverruled(), c.Overruled) << c.Force << c.OnlyIfEmpty << c.Empty;
        if (c.Overruled) {
            // An overruled item counts as a user entry, which is the state later steps look at.
            EXPECT_EQ(rho->GetInputState(), isUser);
        }
        // NA is accepted only where NA is expected, so the numeric comparison does not have to
        // cope with it.
        EXPECT_TRUE(MathUtil::Equal(rho->GetValue(), c.Expected, 12) ||
                    (IsNA(c.Expected) && IsNA(rho->GetValue())))
            << c.Force << c.OnlyIfEmpty << c.Empty << " " << double(rho->GetValue());
    }
    // Withdrawing an overruling returns the item to the calculated state.
    TCharFixture g;
    // Overruled beforehand, so that a call with both flags off has something to withdraw.
    g.P("Rho1ApX")->OverruleValue(5, false);
    g.Module->SetApxValue(g.P("Rho1ApX"), 3, false, false);
    EXPECT_FALSE(g.P("Rho1ApX")->GetOverruled());
    // A null item must be tolerated. Nothing is compared afterwards; returning normally is the
    // whole test.
    g.Module->SetApxValue(nullptr, 3, true, false);
}

TEST(MCMControlValvesChar, LiquidDataOfPointXComeFromPointOne) {
    TCharFixture f;
    f.Set("NoOfValidOps", 1);
    f.Set("Rho1", 998, isUser);
    f.Set("Z1", 0.9L);
    f.Set("xConc", 0.2L, isUser);
    // Entered by the user at point 2 while only one point is valid, so at first it must have no
    // effect.
    f.Set("Pv1Ap2", 0.3L, isUser);
    f.Set("rho2ApX", 5);
    f.Module->SetLiquidDataForStrokePos(false);
    EXPECT_EQ(f.P("Rho1ApX")->GetValue(), 998);
    EXPECT_TRUE(f.P("Rho1ApX")->GetOverruled());
    // rho2 of point 1 is no user entry: its copy returns to calculated.
    EXPECT_FALSE(f.P("rho2ApX")->GetOverruled());
    EXPECT_TRUE(f.P("xConcApX")->GetOverruled());
    EXPECT_EQ(f.P("xConcApX")->GetValue(), 0.2L);
    EXPECT_FALSE(f.P("Z1ApX")->GetOverruled());
    // A user vapour pressure at point 2 forces only when point 2 is valid.
    EXPECT_FALSE(f.P("Pv1ApX")->GetOverruled());
    f.Set("NoOfValidOps", 2);
    f.Module->SetLiquidDataForStrokePos(false);
    EXPECT_TRUE(f.P("Pv1ApX")->GetOverruled());
    // The entry at point 2 decides only that the item is forced. The value is the document's 0.5
    // for the state of point X and not the 0.3 entered.
    EXPECT_EQ(f.P("Pv1ApX")->GetValue(), 0.5L);
    EXPECT_EQ(f.P("pv2ApX")->GetValue(), 0.4L);

    // Filling only empty items takes the calculated Z1 into an empty copy.
    f.Set("Z1ApX", NA());
    f.Module->SetLiquidDataForStrokePos(true);
    EXPECT_EQ(f.P("Z1ApX")->GetValue(), 0.9L);
    f.Set("Z1", 0.8L);
    f.Module->SetLiquidDataForStrokePos(true);
    // The item was filled with 0.9 a moment ago and is no longer empty, so the newer 0.8 is not
    // taken over.
    EXPECT_EQ(f.P("Z1ApX")->GetValue(), 0.9L);

    // Flashing at point 1 forces the outlet density of the vapour to Rho1.
    TCharFixture g;
    g.Set("Rho1", 990);
    // It is the flow state of point 1 that is set here, and the liquid density of 990 ends up in
    // rho2StarApX, while rho2ApX stays a calculated item.
    g.Status("FlowState", fsFlashing);
    g.Module->SetLiquidDataForStrokePos(false);
    EXPECT_TRUE(g.P("rho2StarApX")->GetOverruled());
    EXPECT_EQ(g.P("rho2StarApX")->GetValue(), 990);
    EXPECT_FALSE(g.P("rho2ApX")->GetOverruled());
}

TEST(MCMControlValvesChar, AFlashingPointXTakesTheVapourDensityAtItsOwnState) {
    TCharFixture f;
    // This time point X itself is flashing, so rho2Star of point 1 is converted to the pressure
    // and temperature of point X: 2 · 2 / 4 = 1.
    f.Status("FlowStateApX", fsFlashing);
    f.Set("rho2Star", 2, isUser);
    f.Set("p2", 4);
    f.Set("t2", 100);
    f.Set("p2ApX", 2);
    f.Set("t2ApX", 100);
    // Starts as a user entry to show that the state is actively set back to calculated.
    f.Set("rho2ApX", 7, isUser);
    f.Module->SetLiquidDataForStrokePos(false);
    // Half the pressure at the same temperature: half the density.
    EXPECT_TRUE(MathUtil::Equal(f.P("rho2StarApX")->GetValue(), 1, 10))
        << double(f.P("rho2StarApX")->GetValue());
    EXPECT_TRUE(f.P("rho2StarApX")->GetOverruled());
    // rho2 is calculated at point 1, so its copy at point X is too.
    EXPECT_EQ(f.P("rho2ApX")->GetInputState(), isCalculated);
}

TEST(MCMControlValvesChar, GasDataOfPointXFollowTheGasLaw) {
    TCharFixture f;
    f.Set("P1", 10);
    f.Set("T1", 20);
    f.Set("Rho1", 12, isUser);
    f.Set("P1ApX", 5);
    f.Set("T1ApX", 20);
    f.Set("p2ApX", 3);
    f.Set("PhiRel", 0.5L, isUser);
    f.Set("Kappa1", 1.4L);
    f.Module->SetGasDataForStrokePos(false);
    // Half the inlet pressure at the same temperature halves the density, from 12 to 6.
    EXPECT_TRUE(MathUtil::Equal(f.P("Rho1ApX")->GetValue(), 6, 10))
        << double(f.P("Rho1ApX")->GetValue());
    EXPECT_TRUE(f.P("Rho1ApX")->GetOverruled());
    // 0.6 is the document's value for point X; the user's 0.5 at point 1 is merely the reason for
    // forcing it.
    EXPECT_EQ(f.P("PhiRelApX")->GetValue(), 0.6L);
    EXPECT_TRUE(f.P("PhiRelApX")->GetOverruled());
    // The humidity is scaled with the pressure across the valve: 0.6 · 3 / 5 = 0.36.
    EXPECT_TRUE(MathUtil::Equal(f.P("PhiRel2ApX")->GetValue(), 0.6L * 3 / 5, 10));
    EXPECT_TRUE(f.P("PhiRel2ApX")->GetSetByProgram());
    // Kappa1 is a calculated value at point 1 and Pv1 was not entered, so neither is forced at
    // point X.
    EXPECT_FALSE(f.P("Kappa1ApX")->GetOverruled());
    EXPECT_FALSE(f.P("Pv1ApX")->GetOverruled());

    // Without an inlet pressure at point X the relative humidity after the
    // valve is unknown.
    f.Set("P1ApX", NA());
    f.Module->SetGasDataForStrokePos(false);
    EXPECT_TRUE(IsNA(f.P("PhiRel2ApX")->GetValue()));
}

TEST(MCMControlValvesChar, TwoPhaseAndViscosityDataOfPointX) {
    TCharFixture f;
    // One entry of the user at point 1 is enough to force both vapour pressures, again with the
    // document's values of 0.5 and 0.4.
    f.Set("Pv1", 0.2L, isUser);
    f.Module->SetTwoPhaseDataForStrokePos(false);
    EXPECT_EQ(f.P("Pv1ApX")->GetValue(), 0.5L);
    EXPECT_EQ(f.P("pv2ApX")->GetValue(), 0.4L);
    EXPECT_TRUE(f.P("pv2ApX")->GetOverruled());

    f.Set("Eta1", 1E-3L, isUser);
    f.Set("Ny1", 2E-6L, isUser);
    // Both viscosities are user entries, so the type switch alone decides which of them is carried
    // over to point X.
    f.Status("ViscosityType", vtKinematic);
    f.Module->SetDataForStrokePos(false);
    EXPECT_EQ(f.P("Ny1ApX")->GetValue(), 2E-6L);
    EXPECT_FALSE(f.P("Eta1ApX")->GetOverruled());
    f.Status("ViscosityType", vtDynamic);
    f.Module->SetDataForStrokePos(false);
    EXPECT_EQ(f.P("Eta1ApX")->GetValue(), 1E-3L);
    EXPECT_TRUE(f.P("Eta1ApX")->GetOverruled());
}

TEST(MCMControlValvesChar, TheFlowTooHighFlagOfThePointXStep) {
    TCharFixture f;
    // No step is assigned yet; the question must be answered with false and not fail on the null
    // pointer.
    EXPECT_FALSE(f.Module->GetQmTooHighApx());
    // A real sizing step that cannot pass its flow through DN 20.
    TCVFixture step;
    SetIECWater(*step.Document, ccKv);
    // The three sizes are changed within one bracket, so the step is not left with a mixture of
    // old and new diameters when the bracket closes.
    step.Document->BeginSetValues();
    step.S()->DNV()->SetValue(20);
    step.S()->DN1()->SetValue(20);
    step.S()->DN2()->SetValue(20);
    step.Document->EndSetValues();
    // ASSERT, because the check on the module means nothing unless the step really reports a flow
    // that is too high.
    ASSERT_TRUE(step.S()->QmTooHigh());
    f.Document.StepX = step.S();
    EXPECT_TRUE(f.Module->GetQmTooHighApx());
    // Loading the water data again removes the condition. The module must follow without being
    // told, which shows that it asks the step each time and keeps no copy.
    SetIECWater(*step.Document, ccKv);
    ASSERT_FALSE(step.S()->QmTooHigh());
    EXPECT_FALSE(f.Module->GetQmTooHighApx());
}

} // namespace

#include "MCMControlValvesCharTest.moc"
