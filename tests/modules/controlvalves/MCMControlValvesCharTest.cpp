#include "modules/controlvalves/MCMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "modulebase/UDBControlValveInterface.h"

#include <gtest/gtest.h>

#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A three-point flow document that answers what the characteristic
// routines of the main module ask of it.
class TCVCharDocument : public TCustomSCM3SubstancesMaterialPipe3Flow {
    Q_OBJECT

public:
    explicit TCVCharDocument(QObject* AOwner = nullptr)
        : TCustomSCM3SubstancesMaterialPipe3Flow(AOwner) {}
    QString FileExtension() const override { return QStringLiteral("FCV"); }
    QString GetModuleId() const override { return QStringLiteral("ControlValveCharTest"); }
    QString ModuleDescription() const override { return QStringLiteral("Stellventil"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    Q_INVOKABLE bool GetControlDP() const { return ControlDP; }
    Q_INVOKABLE bool GetShowDP1DH() const { return ShowDP1DH; }
    Q_INVOKABLE bool GetShowDP2DH() const { return ShowDP2DH; }
    Q_INVOKABLE bool GetShowDdPDH() const { return ShowDdPDH; }
    Q_INVOKABLE bool GetCharIsPossible() const { return CharIsPossible; }
    Q_INVOKABLE void SetQmaxOutDated(bool Value) {
        QmaxOutDated = Value;
        ++QmaxOutDatedCalls;
    }

    bool ControlDP = false;
    bool ShowDP1DH = false;
    bool ShowDP2DH = false;
    bool ShowDdPDH = false;
    bool CharIsPossible = true;
    bool QmaxOutDated = true;
    int QmaxOutDatedCalls = 0;
};

// A database valve with a start ratio and, when asked, a characteristic
// curve whose value at its lower bound is given.
class TStartValve : public tValveDescription {
public:
    TStartValve() { fValveFound = true; }
    bool GetCurveValid(teVMs Kind) const override { return Curve && Kind == vmCharacteristic; }
    Extended GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const override {
        OutOfRange = false;
        AskedAt = X;
        return Kind == vmCharacteristic ? CurveStart : NA();
    }
    tValveFunction GetValveFunction(teVMs Kind) const override {
        tValveFunction f;
        f.fValid = GetCurveValid(Kind);
        f.fTmin = 0.05L;
        return f;
    }
    bool Curve = false;
    Extended CurveStart = NA();
    mutable Extended AskedAt = NA();
};

class TStartValveSwitch : public TDNVDataListSwitch {
public:
    tValveDescription* GetValveDescription() const override { return &fValve; }
    mutable TStartValve fValve;
};

struct TCharFixture {
    TCharFixture() : Module(new TMCM3ControlValves(&Document)) {
        Module->SetCalcMessages(&Container);
    }
    ~TCharFixture() { Module->SetCalcMessages(nullptr); }

    TCalcItem* Item(const char* Name) const {
        TCalcItem* item = Module->CalcItemByName(QString::fromLatin1(Name));
        EXPECT_NE(item, nullptr) << Name;
        return item;
    }
    TCalcParameter* P(const char* Name) const { return qobject_cast<TCalcParameter*>(Item(Name)); }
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
    bool Has(int32_t No, std::initializer_list<const char*> Names, int8_t Importance) const {
        std::vector<TCalcItem*> items;
        for (const char* name : Names) items.push_back(Item(name));
        for (const TCalcMessage* m : Messages(No))
            if (m->GetCalcItems() == items && m->GetImportance() == Importance) return true;
        return false;
    }
    void CheckChar() {
        Container.RemoveAllMessages();
        Module->CheckIfCharIsPossible();
    }

    TCalcMessageContainer Container;
    TCVCharDocument Document;
    TMCM3ControlValves* Module;
};

// ---- recommended characteristic -------------------------------------------------------

TEST(MCMControlValvesChar, RecommendationFollowsTheControlTaskAndTheAuthority) {
    struct Case {
        int32_t Control, Range, SetPoint, Measurement, Level;
        bool ControlDP;
        Extended VDyn;
        teRecommendedCharacteristic Expected;
        const char* Slope;
    };
    const Extended na = NA();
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
    f.Status("HeaterDisturbance", hdHeatingFluid);
    f.Module->FindRecChar();
    EXPECT_EQ(f.Module->RecommendedCharacteristic()->GetSwitchStatus(), rcEqualPercentage);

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
    ASSERT_FALSE(f.Module->RecommendedCharacteristic()->GetText().isEmpty());
    f.Check("RecommendChar", false);
    f.Module->FindRecChar();
    EXPECT_TRUE(f.Module->RecommendedCharacteristic()->GetText().isEmpty());
    for (const char* slope : {"dqdh", "dq2dh", "dp1dh", "dp2dh", "ddpdh"})
        EXPECT_FALSE(f.Item(slope)->GetUtilized()) << slope;
}

// ---- feasibility ----------------------------------------------------------------------

void TwoValidPoints(TCharFixture& f) {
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
    f.Set("QmAp2", 10);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Count(938), 3u);
    EXPECT_TRUE(f.Has(938, {"Optimization", "Qm", "QmAp2"}, 0));
    EXPECT_TRUE(f.Has(938, {"QmAp2", "Qm", "QmAp2"}, 0));
    EXPECT_TRUE(f.Has(938, {"Qm", "Qm", "QmAp2"}, 0));
}

TEST(MCMControlValvesChar, PressureDropsThatDoNotRisePostFiveMessages) {
    TCharFixture f;
    TwoValidPoints(f);
    f.Set("p2Ap2", 9);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Count(939), 5u);
    for (const char* lead : {"Optimization", "p2Ap2", "P1Ap2", "p2", "P1"})
        EXPECT_TRUE(f.Has(939, {lead, "dp", "dpAp2"}, 0)) << lead;
}

TEST(MCMControlValvesChar, UserValuesAtTheSecondPoint) {
    // A valve factor overruled by the user breaks the curve also with the
    // optimisation on.
    TCharFixture f;
    TwoValidPoints(f);
    f.Set("xtAp2", 0.7L, isUser);
    f.Item("xtAp2")->SetUtilized(true);
    f.CheckChar();
    EXPECT_FALSE(f.Module->GetCharIsPossible());
    EXPECT_EQ(f.Count(936), 2u);
    EXPECT_TRUE(f.Has(936, {"Optimization", "xtAp2"}, 0));
    EXPECT_TRUE(f.Has(936, {"xtAp2", "xtAp2"}, 0));

    // A medium property entered at point 2 only with the optimisation off.
    for (bool optimization : {true, false}) {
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
        f.Set("kvs", 40);
        f.Set("Phi0", c.Phi0, isUser);
        f.Item("Phi0")->SetUtilized(true);
        const Extended got = f.Module->GetMinKv();
        if (IsNA(c.Expected))
            EXPECT_TRUE(IsNA(got)) << double(c.Phi0Db);
        else
            EXPECT_NEAR(double(got), double(40 * c.Expected), 1e-12) << double(c.Phi0Db);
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
    f.Set("h", 0);
    EXPECT_EQ(f.Module->GetMinQAp(), 25);
    f.Set("h", 40);
    EXPECT_EQ(f.Module->GetMinQAp(), 10);
    f.Set("NoOfValidOps", 3);
    f.Set("hAp2", 30);
    f.Set("QmAp2", 6);
    f.Set("hAp3", 0);
    f.Set("QmAp3", 2);
    EXPECT_EQ(f.Module->GetMinQAp(), 6);
    f.Set("hAp3", 10);
    EXPECT_EQ(f.Module->GetMinQAp(), 2);
    f.Set("NoOfValidOps", 0);
    EXPECT_TRUE(IsNA(f.Module->GetMinQAp()));
}

TEST(MCMControlValvesChar, ASmallAuthorityAtPointXIsToldBeforeTheKvsHint) {
    TCharFixture f;
    f.Set("NoOfValidOps", 1);
    f.Check("Optimization", true);
    f.Set("QMax", 10);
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
    for (int i = 0; i < 4; ++i) {
        f.P(p2s[i])->SetValue(5 + i);
        f.P(p2res[i])->SetValue(2 + i);
    }
    for (int round = 0; round < 2; ++round) {
        f.Module->SetPressureStore();
        f.Module->GetPressureStore();
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.P(p2s[i])->GetValue(), 5 + i) << p2s[i];
        EXPECT_EQ(f.P(p2res[i])->GetValue(), 2 + i) << p2res[i];
    }
    EXPECT_TRUE(f.Module->Optimization()->GetChecked());
    f.Module->SetPressureStore();
    f.Module->GetPressureStore();
    EXPECT_EQ(f.P("p2Ap2")->GetValue(), 3);
    EXPECT_EQ(f.P("p2resAp2")->GetValue(), 6);
}

} // namespace

#include "MCMControlValvesCharTest.moc"
