// The control-valve document: its components for the points 1, 2, 3 and X,
// the links of the sizing, the reset and the calculation of one point.
#include "modules/controlvalves/SCMControlValves.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/qor/MiscFunc.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CMFlow.h"
#include "modulebase/CMValveAids.h"
#include "modulebase/CMValveDataBase.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/CMResistor.h"
#include "tests/modules/controlvalves/TypedInWater.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesTest {

namespace {

// A document whose hosted-service configuration withholds the features given.
class TRestrictedDocument : public TCustomSCM3ControlValves {
public:
    explicit TRestrictedDocument(std::set<TECustomRestrictions> Restricted)
        : fRestricted(std::move(Restricted)) {
        Init();
        AfterCreate();
    }
    bool IsRestricted(TECustomRestrictions Restriction) const override {
        return fRestricted.count(Restriction) > 0;
    }

    TCalcSource* Source(int Op) const { return FCalcSourceCMControlValves[Op]; }

private:
    std::set<TECustomRestrictions> fRestricted;
};

struct TDocFixture {
    explicit TDocFixture(std::set<TECustomRestrictions> Restricted = {})
        : Document(std::make_unique<TRestrictedDocument>(std::move(Restricted))) {
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TDocFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    TCustomMCM3ControlValves* M() const { return Document->MCMControlValves1(); }
    TCalcItem* Main(const char* Name) const {
        return M()->CalcItemByName(QString::fromLatin1(Name));
    }
    TCMControlValves* Step(int Op) const { return Document->CMControlValves(Op); }

    TCalcMessageContainer Container;
    std::unique_ptr<TRestrictedDocument> Document;
};

int StatusOf(const TCalcItem* Item) {
    if (const auto* s = qobject_cast<const TCalcSwitch*>(Item)) return s->GetChecked() ? 1 : 0;
    if (const auto* m = qobject_cast<const TCustomCalcMultiSwitch*>(Item))
        return m->GetSwitchStatus();
    return -100;
}

Extended ValueOf(const TCalcItem* Item) {
    const auto* p = qobject_cast<const TCalcParameter*>(Item);
    return p ? p->GetValue() : MathUtil::NA();
}

void SetValueOf(TCalcItem* Item, Extended Value) {
    auto* p = qobject_cast<TCalcParameter*>(Item);
    ASSERT_NE(p, nullptr) << (Item ? Item->objectName().toStdString() : "no item");
    p->SetValue(Value);
}

void SetStatusOf(TCalcItem* Item, int Value) {
    if (auto* s = qobject_cast<TCalcSwitch*>(Item))
        s->SetChecked(Value != 0);
    else if (auto* m = qobject_cast<TCustomCalcMultiSwitch*>(Item))
        m->SetSwitchStatus(Value);
    else
        FAIL() << "no switch";
}

// The options the reset reads, restored afterwards.
struct TOptionsScope {
    TOptionsScope()
        : Reserve(UMainOptions::MainOptions()->CvFlowReserve()),
          Optimization(UMainOptions::MainOptions()->CvOptimization()),
          RecommendChar(UMainOptions::MainOptions()->CvRecommendChar()),
          NoiseAnalysis(UMainOptions::MainOptions()->CvNoiseAnalysis()) {}
    ~TOptionsScope() {
        TMainOptions* o = UMainOptions::MainOptions();
        o->SetCvFlowReserve(Reserve);
        o->SetCvOptimization(Optimization);
        o->SetCvRecommendChar(RecommendChar);
        o->SetCvNoiseAnalysis(NoiseAnalysis);
    }
    double Reserve;
    bool Optimization, RecommendChar, NoiseAnalysis;
};

} // namespace

TEST(SCMControlValves, ANewDocumentUsesPointOneAndNamesEveryPointsComponents) {
    TDocFixture f;
    TRestrictedDocument& d = *f.Document;
    EXPECT_EQ(d.NoOfOps(), 1);
    EXPECT_EQ(d.GetMainCalcModule(), f.M());
    EXPECT_EQ(f.M()->objectName(), QStringLiteral("FMCMControlValves1"));
    EXPECT_EQ(d.GetReadOldFileInfo(),
              QStringLiteral("Aufgrund der verbesserten Naeherungsfunktionen fuer Standardventile "
                             "in Fluvon 7 koennen die Ergebnisse von denen der alten "
                             "Fluvon-Version abweichen."));
    const char* suffix[] = {"", "", "1", "2", "3"};
    for (int op = 1; op <= 4; ++op) {
        SCOPED_TRACE(op);
        TCMControlValves* step = f.Step(op);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->objectName(), QStringLiteral("FCMControlValves") + suffix[op]);
        EXPECT_EQ(int(step->APNo()), op);
        EXPECT_EQ(step->SuppressKvLifting(), op > 1);
        EXPECT_EQ(d.CalcConnectorMain(op)->objectName(),
                  QStringLiteral("FCalcConnectorMain") + suffix[op]);
        EXPECT_EQ(d.CalcConnectorCalcP2(op)->objectName(),
                  QStringLiteral("FCalcConnectorCalcp2") + suffix[op]);
        EXPECT_EQ(d.CMResistor(op)->objectName(), QStringLiteral("FCMResistor") + suffix[op]);
        EXPECT_EQ(d.CMResistor(op)->CMThrottle(), step);
        EXPECT_TRUE(d.CMSubstances2(op)->IsOutlet());
        EXPECT_FALSE(d.CMSubstances2(op)->PhaseCheck());
        EXPECT_FALSE(d.CMSubstances2(op)->ClearOnPhaseChange());
        EXPECT_TRUE(d.CMSubstances2(op)->ChangePhase()->GetChecked());
        // Only point 1 posts messages in a new document.
        EXPECT_EQ(step->GetCalcMessages(), op == 1 ? &f.Container : nullptr);
        EXPECT_EQ(d.CMResistor(op)->GetCalcMessages(), op == 1 ? &f.Container : nullptr);
    }
    EXPECT_EQ(d.CalcConnectorMain(2)->objectName(), QStringLiteral("FCalcConnectorMain1"));
    // Point 1 is rated by its own module; points 2, 3 and X each by one of their own.
    EXPECT_NE(d.CCMALphaLin2(), nullptr);
    EXPECT_EQ(d.CCMALphaLin(1), nullptr);
    EXPECT_EQ(d.findChildren<TCCMAlphaLin2*>().size(), 1);
    EXPECT_EQ(d.findChildren<TCCMALphaLin*>().size(), 3);
    std::set<TCCMALphaLin*> ratings;
    for (int op = 2; op <= 4; ++op) {
        ASSERT_NE(d.CCMALphaLin(op), nullptr);
        ratings.insert(d.CCMALphaLin(op));
    }
    EXPECT_EQ(ratings.size(), 3u);
    for (const char* name : {"fCCRho2v",
                             "fCMP2ResistorAP2",
                             "fCMP2ResistorApX",
                             "FCalcSourceCMP2ResistorAP2",
                             "FCalcConnectorP2ResApX",
                             "fCMValveDatabase",
                             "FCalcConnectorValveDatabaseLN",
                             "fCMChar",
                             "fCalcConnectorCharOut",
                             "FCMFlowOnly1",
                             "FCalcConnectorFlowOnly1",
                             "FCCMNormPipeThicknessIn",
                             "fCMIEC2003",
                             "fCMVDMA793",
                             "FCalcConnectorIsa892",
                             "FCCMALphaLin2",
                             "FCCMALphaLin",
                             "FCCMALphaLin1",
                             "FCCMALphaLin2",
                             "FCCMALphaLinRes3",
                             "FCalcSourceSuggestDN3"})
        EXPECT_NE(d.findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly),
                  nullptr)
            << name;
    // The inlet media of points 2, 3 and X keep their values on a change of phase.
    for (TCCMSubstances* c : {d.CCMSubstances2(), d.CCMSubstances3(), d.CCMSubstancesX()})
        EXPECT_FALSE(c->CMSubstancesX()->ClearOnPhaseChange());
}

TEST(SCMControlValves, FurtherPointsPostMessagesOnlyWhileInUse) {
    TDocFixture f;
    f.Document->SetNoOfOps(3);
    EXPECT_EQ(f.Step(2)->GetCalcMessages(), &f.Container);
    EXPECT_EQ(f.Step(3)->GetCalcMessages(), &f.Container);
    f.Document->SetOpXEnabled(true);
    EXPECT_EQ(f.Step(4)->GetCalcMessages(), &f.Container);
    f.Document->SetNoOfOps(2);
    EXPECT_EQ(f.Step(3)->GetCalcMessages(), nullptr);
    // A reset takes point X out of message reporting.
    f.Document->Storno();
    EXPECT_EQ(f.Step(4)->GetCalcMessages(), nullptr);
}

TEST(SCMControlValves, ThePointsTwoAndThreeMediaTakeThePhaseOfTheMainModule) {
    TDocFixture f;
    f.Document->SetNoOfOps(3);
    SetStatusOf(f.Main("Use2ndOp"), 1);
    SetStatusOf(f.Main("Use3rdOp"), 1);
    TCalcItem* phase = f.Main("Phase");
    ASSERT_NE(phase, nullptr);
    for (const char* name : {"FCCMSubstances2", "FCCMSubstances3"}) {
        auto* compound = f.Document->findChild<TCCMSubstances*>(QString::fromLatin1(name));
        ASSERT_NE(compound, nullptr) << name;
        TCalcItem* own = compound->Phase();
        ASSERT_NE(own, nullptr) << name;
        const int other = StatusOf(phase) == 0 ? 1 : 0;
        SetStatusOf(own, other);
        f.M()->PerformOpParameters();
        EXPECT_EQ(StatusOf(own), StatusOf(phase)) << name;
    }
}

TEST(SCMControlValves, EveryPointsResistorSeesTheMainModulesResistorLists) {
    TDocFixture f;
    f.M()->ResistorKvList().push_back(12.5L);
    f.M()->ResistorP1List().push_back(4);
    for (int op = 1; op <= 4; ++op) {
        SCOPED_TRACE(op);
        TCMResistor* r = f.Document->CMResistor(op);
        ASSERT_NE(r->ResistorKvList(), nullptr);
        ASSERT_EQ(r->ResistorKvList()->size(), 1u);
        EXPECT_EQ(r->ResistorKvList()->front(), 12.5L);
        EXPECT_EQ(r->ResistorP1List(), &f.M()->ResistorP1List());
        EXPECT_EQ(r->ResistorDNList(), &f.M()->ResistorDNList());
    }
}

TEST(SCMControlValves, TheResetSetsTheDefaultsAndFollowsTheOptions) {
    TOptionsScope options;
    TMainOptions* o = UMainOptions::MainOptions();
    o->SetCvOptimization(true);
    o->SetCvRecommendChar(false);
    o->SetCvNoiseAnalysis(true);
    TDocFixture f;
    const auto check = [&] {
        const struct {
            const char* Name;
            int Value;
        } switches[] = {{"NoiseNormLiquid", 3}, {"NoiseNormGas", 4},    {"ViscosityNorm", 3},
                        {"WIType", 5},          {"WhatToCalculate", 0}, {"ValveType", 0},
                        {"CheckP1", 1},         {"LineSize", 1},        {"T2orDtv", 1},
                        {"GlobeType", 5},       {"BallValveType", 2},   {"ButterflyType", 7},
                        {"AxialType", 1},       {"RotaryType", 1},      {"UseReliability", 1},
                        {"UseSmoothCurves", 1}, {"ManualDN", 0},        {"UseResistors", 0},
                        {"Optimization", 1},    {"RecommendChar", 0},   {"NoiseAnalysis", 1}};
        for (const auto& s : switches) {
            ASSERT_NE(f.Main(s.Name), nullptr) << s.Name;
            EXPECT_EQ(StatusOf(f.Main(s.Name)), s.Value) << s.Name;
        }
        const struct {
            const char* Name;
            Extended Value;
        } values[] = {{"LoopGainRatio", 4}, {"OptGain", 1},    {"dLGas0500", 3},  {"dLGas1000", 3},
                      {"dLGas2000", 3},     {"dLGas4000", 3},  {"dLLiq0500", -3}, {"dLLiq1000", -3},
                      {"dLLiq2000", -3},    {"dLLiq4000", -3}, {"dRes", 5},       {"dt", 5},
                      {"dpowi", 10},        {"MaSug", 0.3L}};
        for (const auto& v : values) {
            ASSERT_NE(f.Main(v.Name), nullptr) << v.Name;
            EXPECT_NEAR(double(ValueOf(f.Main(v.Name))), double(v.Value), 1e-12) << v.Name;
        }
        EXPECT_EQ(StatusOf(f.Step(4)->WhatToCalculate()), 0);
    };
    check();
    // The options at the time of the reset count, each on its own.
    o->SetCvFlowReserve(1.25);
    o->SetCvOptimization(false);
    o->SetCvRecommendChar(true);
    o->SetCvNoiseAnalysis(false);
    SetStatusOf(f.Main("WIType"), 0);
    SetValueOf(f.Main("dpowi"), 3);
    f.Document->Storno();
    EXPECT_NEAR(double(ValueOf(f.Main("aMin"))), 1.25, 1e-12);
    EXPECT_EQ(StatusOf(f.Main("Optimization")), 0);
    EXPECT_EQ(StatusOf(f.Main("RecommendChar")), 1);
    EXPECT_EQ(StatusOf(f.Main("NoiseAnalysis")), 0);
    EXPECT_EQ(StatusOf(f.Main("WIType")), 5);
    EXPECT_EQ(ValueOf(f.Main("dpowi")), 10);
    // A second reset gives the state of the first.
    const auto snapshot = [&] {
        QStringList s;
        for (int no = 1; no <= TCustomMCM3ControlValves::cItemCount; ++no)
            if (TCalcItem* item = f.M()->ItemByNo(no))
                s << TCustomMCM3ControlValves::ItemName(no) + u'=' +
                         QString::number(StatusOf(item)) + u'/' +
                         QString::number(double(ValueOf(item))) + u'/' +
                         QString::number(item->GetReadOnly()) + QString::number(item->GetEnabled());
        return s;
    };
    const QStringList once = snapshot();
    f.Document->Storno();
    EXPECT_EQ(snapshot(), once);
}

TEST(SCMControlValves, WithoutNoiseCalculationTheNoiseSwitchesAreLocked) {
    TOptionsScope options;
    UMainOptions::MainOptions()->SetCvNoiseAnalysis(true);
    TDocFixture f({crsCVNoiseCalculation});
    for (const char* name : {"NoiseNormLiquid", "NoiseNormGas"}) {
        TCalcItem* s = f.Main(name);
        EXPECT_TRUE(s->GetReadOnly()) << name;
        EXPECT_FALSE(s->GetEnabled()) << name;
        EXPECT_EQ(s->GetDetailLevel(), dlInvisible) << name;
    }
    EXPECT_EQ(StatusOf(f.Main("NoiseNormLiquid")), 3);
    EXPECT_EQ(StatusOf(f.Main("NoiseNormGas")), 4);
    EXPECT_EQ(StatusOf(f.Main("NoiseAnalysis")), 0);
    EXPECT_TRUE(f.Main("NoiseAnalysis")->GetReadOnly());
    // Without the restriction the option decides.
    TDocFixture free;
    EXPECT_EQ(StatusOf(free.Main("NoiseAnalysis")), 1);
    EXPECT_FALSE(free.Main("NoiseAnalysis")->GetReadOnly());
}

TEST(SCMControlValves, AnEmptyValveDatabaseIsAskedTwiceAndTheValveTypeIsReset) {
    TDocFixture f;
    int asked = 0;
    QObject::connect(f.Document->CMValveDataBase(), &TCMValveDatabase::SwitchesRequested,
                     [&] { ++asked; });
    for (const char* name : {"VManufacturer", "ValveType"}) {
        auto* list = qobject_cast<TCustomCalcMultiSwitch*>(f.Main(name));
        ASSERT_NE(list, nullptr) << name;
        list->ClearValues();
    }
    f.Document->Storno();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(StatusOf(f.Main("ValveType")), 0);
    // After a valve lookup the valve database has the sizing engines reset;
    // the document keeps its choices and asks for no lists.
    ASSERT_TRUE(f.Document->CMValveDataBase()->ResetProc());
    f.Document->CMValveDataBase()->ResetProc()();
    EXPECT_EQ(asked, 2);
}

namespace {

// The lists of the main link, entry by entry; "@" stands for the point's
// suffix on the main-module side.
const char* const cInShared[] = {"LineSize|LineSize",
                                 "UseKvLimit|UseKvLimit",
                                 "CharacteristicType|CharacteristicType",
                                 "LowNoiseDesign|LowNoiseDesign",
                                 "DiP|DN2",
                                 "DiP1|DN1",
                                 "DNV|DNV",
                                 "MinDN|MinDN",
                                 "DNV1|DNV1",
                                 "Seat|Seat",
                                 "InwardFlow|InwardFlow",
                                 "kvs|kvs",
                                 "nSt|nStages",
                                 "phi0|phi0",
                                 "cvr|cvr",
                                 "pr|pr",
                                 "dr|dr",
                                 "aPSE|aPSE",
                                 "bSSE|bSSE",
                                 "Origin|Origin",
                                 "Phase|Phase",
                                 "PulpeType|PulpeType",
                                 "SubstanceType|SubstanceType",
                                 "xPulp|xPulp",
                                 "ListDN|ListDN",
                                 "ListDN1|ListDN1",
                                 "EnterDi|EnterDi",
                                 "EnterDi1|EnterDi1",
                                 "DN1|ListDNP1",
                                 "DN|ListDNP2",
                                 "ValveClass|ValveClass",
                                 "PipeClass|PipeClass",
                                 "ValveType|ValveType",
                                 "GlobeType|GlobeType",
                                 "RotaryType|RotaryType",
                                 "ButterflyType|ButterflyType",
                                 "AxialType|AxialType",
                                 "BallValveType|BallValveType",
                                 "ViscosityNorm|ViscosityNorm",
                                 "dH|dH",
                                 "UseResistors|UseResistors",
                                 "SafetyRelevant|SafetyRelevant",
                                 "ResistorType|ResistorType"};
const char* const cInPerPoint[] = {
    "Eta1@|Eta1", "Kappa1@|Kappa1", "z1@|z1",     "CalculatedPhase@|CalculatedPhase",
    "Pv1@|Pv1",   "pv2@|pv2",       "xFG1@|xFG1", "xVv1@|xVv1",
    "xFG@|xFG",   "pl1@|pl1",       "tv1@|tv1",   "t1@|t1",
    "Rho1@|Rho1", "Rho2v@|rho2"};
const char* const cInNotX[] = {"P2OrDp|P2OrDp", "KvOrH|KvOrH"};
const char* const cInPoint1[] = {"KvLimOrHLim|KvLimOrHLim",
                                 "KvLimit|KvLimit",
                                 "HLimit|HLimit",
                                 "fd_75|fd_75",
                                 "fd_75c|fd_75c",
                                 "fdfunc|fdfunc",
                                 "fl2func|fl2func",
                                 "Kcfunc|Kcfunc",
                                 "f1|f1",
                                 "f2|f2",
                                 "g1|g1",
                                 "g2|g2",
                                 "Pc|Pc",
                                 "tc|tc",
                                 "DissolvedGas|DissolvedGas",
                                 "WhatToCalculate|WhatToCalculate",
                                 "fl2_75|fl2_75",
                                 "Kc_75|Kc_75",
                                 "xt_75|xt_75",
                                 "zy_75|zy_75",
                                 "xtfunc|xtfunc",
                                 "zyfunc|zyfunc",
                                 "ResistorCalcKind|ResistorCalcKind"};
const char* const cFeeds[] = {"KvLimit|KvLimit",
                              "DissolvedGas|DissolvedGas",
                              "fdFunc|fdFunc",
                              "fl2Func|fl2Func",
                              "KcFunc|KcFunc",
                              "xtFunc|xtFunc",
                              "zyFunc|zyFunc",
                              "fd_75|fd_75",
                              "fd_75c|fd_75c",
                              "fl2_75|fl2_75",
                              "Kc_75|Kc_75",
                              "xt_75|xt_75",
                              "zy_75|zy_75",
                              "pc|pc",
                              "tc|tc"};
const char* const cOutPerPoint[] = {"dp|dp@",
                                    "dpc|dpc@",
                                    "dpLimit|dpLimit@",
                                    "dpXc|dpXc@",
                                    "fd|fd@",
                                    "fl2|fl2@",
                                    "Kc|Kc@",
                                    "FlowState|FlowState@",
                                    "FlowType|FlowType@",
                                    "flp2|flp2@",
                                    "fp|fp@",
                                    "fr|fr@",
                                    "fPulp|fPulp@",
                                    "SigmaP|SigmaP@",
                                    "SigmaV|SigmaV@",
                                    "SigmaCh|SigmaCh@",
                                    "SigmaId|SigmaId@",
                                    "SigmaMR|SigmaMR@",
                                    "SigmaI|SigmaI@",
                                    "Sigma|Sigma@",
                                    "h|h@",
                                    "KvRed|KvRed@",
                                    "RE|RE@",
                                    "KvKvs|KvKvs@",
                                    "x|x@",
                                    "xc|xc@",
                                    "xt|xt@",
                                    "fk|fk@",
                                    "KcStar|KcStar@",
                                    "FlStar|FlStar@",
                                    "zy|zy@"};
const char* const cOutPoint1[] = {
    "HasSigmaData|HasSigmaData", "P1NC|P1NC", "P2NC|P2NC", "QmNC|QmNC", "kvsSuggMax|kvsSuggMax",
    "kvsSuggMin|kvsSuggMin"};

// The calculation-mode links: In, feeds and Out at point 1, Out elsewhere.
struct TModeRow {
    TCalcConnector* (TCustomSCM3ControlValves::*Link)(int) const;
    QStringList In, Pump, Out1, OutOther;
};

QString Point(const char* Entry, int Op) {
    static const char* const suffix[] = {"", "", "Ap2", "Ap3", "ApX"};
    return QString::fromLatin1(Entry).replace(u'@', QLatin1String(suffix[Op]));
}

template <size_t N> void Append(QStringList& List, const char* const (&Entries)[N], int Op) {
    for (const char* e : Entries)
        List << Point(e, Op);
}

QStringList Sorted(QStringList List) {
    List.sort();
    return List;
}

} // namespace

TEST(SCMControlValves, TheSizingLinksCarryTheirListsAtEveryPoint) {
    TDocFixture f;
    TRestrictedDocument& d = *f.Document;
    for (int op = 1; op <= 4; ++op) {
        SCOPED_TRACE(op);
        QStringList in, pump, out;
        Append(in, cInShared, op);
        Append(in, cInPerPoint, op);
        if (op < 4) Append(in, cInNotX, op);
        if (op == 1) Append(in, cInPoint1, op);
        if (op > 1) Append(pump, cFeeds, op);
        if (op == 2 || op == 3) pump << QStringLiteral("WhatToCalculate|WhatToCalculate");
        Append(out, cOutPerPoint, op);
        if (op == 1) Append(out, cOutPoint1, op);
        TCalcConnector* main = d.CalcConnectorMain(op);
        EXPECT_EQ(Sorted(main->InConnections()->ConnectionList()), Sorted(in));
        EXPECT_EQ(Sorted(main->InDataPump()->ConnectionList()), Sorted(pump));
        EXPECT_EQ(Sorted(main->OutConnections()->ConnectionList()), Sorted(out));
        EXPECT_TRUE(main->OutDataPump()->ConnectionList().isEmpty());
        EXPECT_EQ(main->GetCalcSource(), d.CalcSourceCustomMCM1());
        EXPECT_EQ(main->GetCalcTarget(), d.Source(op));
        EXPECT_EQ(main->InConnections()->ConnectionList().size(), op == 1 ? 82 : op < 4 ? 59 : 57);
        EXPECT_EQ(main->OutConnections()->ConnectionList().size(), op == 1 ? 37 : 31);
        EXPECT_EQ(main->InDataPump()->ConnectionList().size(), op == 1 ? 0 : op < 4 ? 16 : 15);

        const TModeRow rows[] = {
            {&TCustomSCM3ControlValves::CalcConnectorCalcKv,
             {"qm@|qm", "P1@|P1", "p2@|p2", "dpin@|dpin"},
             {},
             {"kv|kv@", "kvNC|kvNC@", "hin|hin@"},
             {"kv|kv@", "hin|hin@"}},
            {&TCustomSCM3ControlValves::CalcConnectorCalcQm,
             {"kv@|kv", "P1@|P1", "p2@|p2", "dpin@|dpin", "hin@|hin"},
             {},
             {"Qm|Qm@", "QmNC|QmNC@"},
             {"Qm|Qm@"}},
            {&TCustomSCM3ControlValves::CalcConnectorCalcP1,
             {"qm@|qm", "P2@|P2", "dpin@|dpin", "kv@|kv", "hin@|hin"},
             {"p1@|p1"},
             {},
             {}},
            {&TCustomSCM3ControlValves::CalcConnectorCalcP2,
             {"qm@|qm", "P1@|P1", "kv@|kv", "hin@|hin"},
             {},
             {"p2|p2@", "dpin|dpin@"},
             {"p2|p2@", "dpin|dpin@"}},
            {&TCustomSCM3ControlValves::CalcConnectorCalcNo,
             {"qm@|qm", "P1@|P1", "p2@|p2", "dpin@|dpin", "kv@|kv"},
             {},
             {"kvNC|kvNC@", "hin|hin@"},
             {"hin|hin@"}},
        };
        for (const TModeRow& row : rows) {
            TCalcConnector* link = (d.*row.Link)(op);
            SCOPED_TRACE(link->objectName().toStdString());
            const auto point = [op](const QStringList& l) {
                QStringList p;
                for (const QString& e : l)
                    p << Point(e.toLatin1().constData(), op);
                return Sorted(p);
            };
            // At point 1 the main module's side has no suffix.
            QStringList out1 = row.Out1;
            if (op == 1) out1.replaceInStrings(QStringLiteral("@"), QString());
            EXPECT_EQ(Sorted(link->InConnections()->ConnectionList()), point(row.In));
            EXPECT_EQ(Sorted(link->InDataPump()->ConnectionList()), point(row.Pump));
            EXPECT_EQ(Sorted(link->OutConnections()->ConnectionList()),
                      point(op == 1 ? out1 : row.OutOther));
            EXPECT_EQ(link->GetCalcSource(), d.CalcSourceCustomMCM1());
            EXPECT_EQ(link->GetCalcTarget(), d.Source(op));
        }
    }
    // The critical data reach the inlet media of points 2, 3 and X as feeds.
    for (TCCMSubstances* c : {d.CCMSubstances2(), d.CCMSubstances3(), d.CCMSubstancesX()}) {
        TCalcConnector* link = c->CalcConnectorSubstancesX();
        for (const char* name : {"pc", "tc", "zc", "omega", "rhoc", "tt", "DissolvedGas"}) {
            const QString entry = QString::fromLatin1(name) + u'|' + QString::fromLatin1(name);
            EXPECT_LT(link->InConnections()->IndexOf(entry), 0) << name;
            EXPECT_GE(link->InDataPump()->IndexOf(entry), 0) << name;
        }
    }
    TCalcConnector* flow = d.CalcConnectorFlowOnly1();
    EXPECT_EQ(Sorted(flow->InConnections()->ConnectionList()),
              Sorted({QStringLiteral("QmOrQv|QmOrQv"), QStringLiteral("QmOrQvMoist|QmOrQvMoist")}));
    EXPECT_EQ(flow->GetCalcTarget(), d.CalcSourceCustomMCM1());
}

TEST(SCMControlValves, TheCalculationModeDecidesWhichLinksAreEnabled) {
    TDocFixture f;
    TRestrictedDocument& d = *f.Document;
    const auto expectMode = [&](int Op,
                                TCalcConnector* (TCustomSCM3ControlValves::*On)(int) const) {
        SCOPED_TRACE(Op);
        EXPECT_TRUE(d.CalcConnectorMain(Op)->GetEnabled());
        for (auto link : {&TCustomSCM3ControlValves::CalcConnectorCalcKv,
                          &TCustomSCM3ControlValves::CalcConnectorCalcQm,
                          &TCustomSCM3ControlValves::CalcConnectorCalcP1,
                          &TCustomSCM3ControlValves::CalcConnectorCalcP2,
                          &TCustomSCM3ControlValves::CalcConnectorCalcNo})
            EXPECT_EQ((d.*link)(Op)->GetEnabled(), link == On)
                << (d.*link)(Op)->objectName().toStdString();
    };
    for (int op = 1; op <= 4; ++op)
        expectMode(op, &TCustomSCM3ControlValves::CalcConnectorCalcKv);
    EXPECT_FALSE(d.CalcConnectorFlowOnly1()->GetEnabled());

    SetStatusOf(f.Main("WhatToCalculate"), 1);
    for (int op = 1; op <= 3; ++op) {
        expectMode(op, &TCustomSCM3ControlValves::CalcConnectorCalcQm);
        EXPECT_EQ(StatusOf(f.Step(op)->WhatToCalculate()), 1) << op;
    }
    expectMode(4, &TCustomSCM3ControlValves::CalcConnectorCalcKv);
    EXPECT_EQ(StatusOf(f.Step(4)->WhatToCalculate()), 0);
    EXPECT_TRUE(d.CalcConnectorFlowOnly1()->GetEnabled());
    // The flow choices belong to the main module's flow base.
    for (const char* name : {"QmOrQv", "QmOrQvMoist"})
        if (TCalcItem* choice = f.Main(name)) {
            EXPECT_EQ(StatusOf(choice), 0) << name;
        }

    SetStatusOf(f.Main("WhatToCalculate"), 3);
    for (int op = 1; op <= 3; ++op)
        expectMode(op, &TCustomSCM3ControlValves::CalcConnectorCalcP2);
    EXPECT_FALSE(d.CalcConnectorFlowOnly1()->GetEnabled());
    SetStatusOf(f.Main("WhatToCalculate"), 0);
    for (int op = 1; op <= 4; ++op)
        expectMode(op, &TCustomSCM3ControlValves::CalcConnectorCalcKv);
}

TEST(SCMControlValves, TheStepModulesShowTheMainModulesItemsOfTheirPoint) {
    TDocFixture f;
    f.Document->SetNoOfOps(3);
    f.Document->SetOpXEnabled(true);
    // Results of a further point are enabled only while the point is in use.
    SetStatusOf(f.Main("Use2ndOp"), 1);
    SetValueOf(f.Main("qmAp2"), 4321);
    SetValueOf(f.Main("qm"), 1111);
    EXPECT_EQ(f.Step(2)->qm()->GetValue(), 4321);
    EXPECT_EQ(f.Step(1)->qm()->GetValue(), 1111);
    // The step's results are the main module's items of the point. The noise
    // modules and the diameter suggestion of point 2 would recalculate the
    // point on the change: they are taken out of the way.
    for (const char* link :
         {"FCalcConnectorVDMA791", "FCalcConnectorVDMA891", "FCalcConnectorIsa891",
          "FCalcConnectorIEC20031", "FCalcConnectorSuggestDN1"})
        f.Document->findChild<TCalcConnector*>(QLatin1String(link))->SetEnabled(false);
    // The document counts the pressure drops of its points as used, so that the
    // point's recalculation would write its own; here the step's value is to
    // arrive as it is.
    f.Main("dpAp2")->SetIsUsed(false);
    f.Step(2)->Kv()->SetValue(12);
    f.Step(2)->dp()->SetValue(2.5L);
    EXPECT_EQ(ValueOf(f.Main("kvAp2")), 12);
    EXPECT_EQ(ValueOf(f.Main("dpAp2")), 2.5L);
    SetValueOf(f.Main("kvs"), 63);
    for (int op = 1; op <= 4; ++op)
        EXPECT_EQ(f.Step(op)->kvs()->GetValue(), 63) << op;
    // The Kv limit is fed to the further points, whose travel limit stays their own.
    SetValueOf(f.Main("HLimit"), 0.8L);
    SetValueOf(f.Main("KvLimit"), 40);
    for (int op = 2; op <= 4; ++op) {
        EXPECT_EQ(f.Step(op)->KvLimit()->GetValue(), 40) << op;
        EXPECT_NE(f.Step(op)->hLimit()->GetValue(), 0.8L) << op;
    }
    // Point 1 shares the main module's travel limit, whatever the step makes of it.
    EXPECT_EQ(f.Step(1)->hLimit()->GetValue(), ValueOf(f.Main("HLimit")));
    // Point X keeps its own choices.
    SetStatusOf(f.Main("P2OrDp"), 1);
    SetStatusOf(f.Main("KvOrH"), 1);
    EXPECT_EQ(StatusOf(f.Step(2)->p2OrDp()), 1);
    EXPECT_EQ(StatusOf(f.Step(4)->p2OrDp()), 0);
    EXPECT_EQ(StatusOf(f.Step(4)->KvOrH()), 0);
    SetStatusOf(f.Main("WhatToCalculate"), 4);
    EXPECT_EQ(StatusOf(f.Step(4)->WhatToCalculate()), 0);
    SetStatusOf(f.Main("WhatToCalculate"), 0);
    // The point-1 results come from point 1 only. The valve database module,
    // which takes the suggested Kvs in, would recalculate the document on the
    // change: it is taken out of the way too.
    f.Document->findChild<TCalcConnector*>(QStringLiteral("FCalcConnectorValveDatabase"))
        ->SetEnabled(false);
    for (int op = 2; op <= 4; ++op) {
        f.Step(op)->kvsSuggMax()->SetValue(999);
        f.Step(op)->QmNC()->SetValue(999);
    }
    EXPECT_NE(ValueOf(f.Main("kvsSuggMax")), 999);
    EXPECT_NE(ValueOf(f.Main("QmNC")), 999);
    f.Step(1)->kvsSuggMax()->SetValue(77);
    EXPECT_EQ(ValueOf(f.Main("kvsSuggMax")), 77);
}

namespace {

// Water at 20 °C through a globe valve in a line of its size (DN 50), FL 0.9,
// Fd 0.46, Kc 0.6 and xFz 0.5 taken as given: turbulent and far from choking.
void SetWaterPoint(TDocFixture& f, Extended p2) {
    TRestrictedDocument& d = *f.Document;
    // Every result counts, whether or not the items are marked used yet.
    d.SetNoOptimization(true);
    d.BeginSetValues();
    SetStatusOf(f.Main("WhatToCalculate"), 0);
    SetStatusOf(f.Main("Phase"), phLiquid);
    SetStatusOf(f.Main("CalculatedPhase"), cpLiquid);
    SetStatusOf(f.Main("ValveType"), vtGlobe);
    SetStatusOf(f.Main("LineSize"), 1);
    SetStatusOf(f.Main("EnterDi"), edDi);
    SetStatusOf(f.Main("EnterDi1"), edDi);
    SetValueOf(f.Main("t1"), 20);
    SetValueOf(f.Main("P1"), 10);
    SetValueOf(f.Main("p2"), p2);
    SetValueOf(f.Main("qm"), 36000);
    // Without a medium selected the density and the vapour pressure are the user's.
    for (const auto& [name, value] : {std::pair{"Rho1", 998.2L}, std::pair{"Pv1", 0.02339L}}) {
        auto* p = qobject_cast<TCalcParameter*>(f.Main(name));
        ASSERT_NE(p, nullptr) << name;
        p->OverruleValue(value, false);
    }
    // The medium data of the main module's medium base, or the step's own
    // while the main module does not carry them.
    SetValueOf(f.Main("Pc") ? f.Main("Pc") : f.Step(1)->pc(), 220.64L);
    SetValueOf(f.Main("Eta1") ? f.Main("Eta1") : f.Step(1)->eta1(), 1.002E-3L);
    SetValueOf(f.Main("DNV"), 50);
    SetValueOf(f.Main("DiP"), 50);
    SetValueOf(f.Main("DiP1"), 50);
    SetValueOf(f.Main("fl2_75"), 0.81L);
    SetValueOf(f.Main("Kc_75"), 0.6L);
    SetValueOf(f.Main("zy_75"), 0.5L);
    SetValueOf(f.Main("fd_75"), 0.46L);
    f.Step(1)->fl2()->OverruleValue(0.81L, false);
    f.Step(1)->fd()->OverruleValue(0.46L, false);
    d.EndSetValues();
}

} // namespace

// IEC 60534-2-1, turbulent and not choked: Kv = Q·√(ρ/ρ0 / Δp) = qm/√(1000·ρ1·Δp).
TEST(SCMControlValves, ALiquidPointIsSizedAndResizedWhenItsOutletPressureChanges) {
    TDocFixture f;
    SetWaterPoint(f, 6);
    const auto expected = [](Extended dp) { return double(36000 / std::sqrt(1000 * 998.2L * dp)); };
    EXPECT_NEAR(expected(4), 18.02, 0.01);
    EXPECT_NEAR(double(ValueOf(f.Main("kv"))), expected(4), expected(4) * 0.005);
    EXPECT_NEAR(double(f.Step(1)->Kv()->GetValue()), expected(4), expected(4) * 0.005);
    SetValueOf(f.Main("p2"), 7);
    EXPECT_NEAR(expected(3), 20.80, 0.01);
    EXPECT_NEAR(double(ValueOf(f.Main("kv"))), expected(3), expected(3) * 0.005);
}

namespace {

// A value entered as a client enters it: in the item's calculation unit, as
// the user's.
void Enter(TCalcItem* Item, Extended Value) {
    auto* p = qobject_cast<TCalcParameter*>(Item);
    ASSERT_NE(p, nullptr) << (Item ? Item->objectName().toStdString() : "no item");
    TCalcUnits units(p->GetCalcQuantity());
    units.SetCalcUnit(p->GetCalcUnitNo());
    p->SetValuesParallel(units.ConvertToUnit(Value), isUser, p->GetCalcUnitNo(), false);
}

// Water at 20 °C typed in by the user through a globe valve DN 50 with
// Kvs 25 in a DN 50 line: the valve factors are given at 75 % only, as an
// automation client gives them, and nothing is overruled at the point.
void SetTypedInWater(TDocFixture& f, std::initializer_list<std::pair<const char*, Extended>> More) {
    TRestrictedDocument& d = *f.Document;
    SetStatusOf(f.Main("WhatToCalculate"), 0);
    SetStatusOf(f.Main("Phase"), phLiquid);
    SetStatusOf(f.Main("CalculatedPhase"), cpLiquid);
    SetStatusOf(f.Main("ValveType"), vtGlobe);
    SetStatusOf(f.Main("LineSize"), 1);
    SetStatusOf(f.Main("EnterDi"), edDi);
    SetStatusOf(f.Main("EnterDi1"), edDi);
    d.BeginSetValues();
    Enter(f.Main("p2"), 6);
    for (const auto& [name, value] : ControlValveTest::cTypedInWater)
        Enter(f.Main(name), value);
    for (const auto& [name, value] : More)
        Enter(f.Main(name), value);
    // An entry equal to the style's typical value would leave that value
    // looked up, and the size would change it: the factors are the user's.
    for (const char* name : {"fl2_75", "Kc_75", "zy_75", "fd_75"})
        if (auto* p = qobject_cast<TModifyParameter*>(f.Main(name));
            p && p->GetInputState() != isUser)
            p->ModifyValue(p->GetValue());
    d.EndSetValues();
}

} // namespace

// The sizing step carries the factors given at 75 % to the operating point
// against the typical data of the valve's style (a seat-guided globe valve
// here), so that the point's factors, its Reynolds number and its flow state
// are there for the noise calculation.
TEST(SCMControlValves, ThePointsValveFactorsFollowFromTheFactorsAtThreeQuarters) {
    TDocFixture f;
    SetTypedInWater(f, {});
    const double expected = 36000 / std::sqrt(1000 * 998.2 * 4);
    EXPECT_NEAR(double(ValueOf(f.Main("kv"))), expected, expected * 0.005);
    for (const char* name : {"fl2", "zy", "fd", "Re"}) {
        EXPECT_TRUE(MathUtil::IsAvail(ValueOf(f.Main(name)))) << name;
        EXPECT_EQ(ValueOf(f.Main(name)), ValueOf(f.Step(1)->CalcItemByName(QString::fromLatin1(
                                             name == std::string("Re") ? "RE" : name))))
            << name;
    }
    // At Kv/Kvs = 0.72 the factors stay near their values at 75 %, which
    // are the typed-in ones (the fixture makes them the user's).
    const Extended fl2at75 = ValueOf(f.Main("fl2_75"));
    EXPECT_NEAR(double(fl2at75), 0.81, 1e-12);
    EXPECT_NEAR(double(ValueOf(f.Main("fl2"))), double(fl2at75), 0.02);
    EXPECT_NEAR(double(ValueOf(f.Main("fd"))), 0.46, 0.05);
    const Extended zy = ValueOf(f.Main("zy"));
    EXPECT_GT(zy, 0);
    EXPECT_LT(zy, ValueOf(f.Main("fl2")));
    // xFz follows the IEC 60534-8-4 correlation from 75 % (with the Fd the
    // valve database module corrects there by the style's typical data) to
    // the point: below 75 % of Kvs the correlation rises, and the given 0.5
    // rises by as much, lowered by (6 bar/p1)^⅛.
    const Extended fd75c = ValueOf(f.Main("fd_75c"));
    ASSERT_TRUE(MathUtil::IsAvail(fd75c));
    const Extended atPoint = TCMValveDatabase::CalculateXfZ(
        ValueOf(f.Main("kv")), ValueOf(f.Main("fd")), ValueOf(f.Main("fl2")), vtGlobe);
    const Extended at75 = TCMValveDatabase::CalculateXfZ(0.75L * 25, fd75c, fl2at75, vtGlobe);
    ASSERT_GT(atPoint, at75);
    EXPECT_NEAR(double(zy), double((atPoint + 0.5L - at75) * std::pow(0.6L, 0.125L)), 1E-9);
    // Re = N4·Fd·Q/(ν·√(C·FL))·(…)^0.25 is turbulent by far for water in DN 50.
    EXPECT_GT(ValueOf(f.Main("Re")), 1e5);
    // x = Δp/(p1 − pv) = 0.40 lies below that xFz: no cavitation yet.
    EXPECT_LT(0.40, zy);
    EXPECT_EQ(StatusOf(f.Main("FlowState")), fsNormal);
}

// The liquid noise (IEC 60534-8-4) of a typed-in medium and valve: without
// a speed of sound the engine takes water's, and the Strouhal number is the
// engine's while the field is empty; what a database valve would bring and a
// typed-in valve must be given is its acoustic data rw and AηL.
TEST(SCMControlValves, TheLiquidNoiseOfATypedInValveNeedsItsAcousticData) {
    {
        // Without them the typical data of the valve's style stand in.
        TDocFixture f;
        SetTypedInWater(f, {{"Cf", 1482}});
        const trValveDataStore& typical =
            f.M()->ValveType()->GetValveDescription()->GetValveDataStore();
        ASSERT_TRUE(MathUtil::IsAvail(typical.rw));
        EXPECT_EQ(ValueOf(f.Main("rw")), typical.rw);
        EXPECT_EQ(ValueOf(f.Main("AEtaL")), typical.AEtaL);
        EXPECT_TRUE(MathUtil::IsAvail(ValueOf(f.Main("LpAa"))));
    }
    // rw and AηL typical of a seat-guided globe valve.
    TDocFixture f;
    SetTypedInWater(f, {{"rw", 0.25L}, {"AEtaL", -4.6L}});
    const Extended lpAa = ValueOf(f.Main("LpAa"));
    ASSERT_TRUE(MathUtil::IsAvail(lpAa));
    // A DN 50 water valve at 4 bar: a level of a quiet to ordinary plant.
    EXPECT_GT(lpAa, 50);
    EXPECT_LT(lpAa, 100);
    // The speed of sound entered for water at 20 °C changes the level little.
    Enter(f.Main("Cf"), 1482);
    EXPECT_NEAR(double(ValueOf(f.Main("LpAa"))), double(lpAa), 1.0);
    // More pressure drop, more noise.
    Enter(f.Main("p2"), 3);
    EXPECT_GT(ValueOf(f.Main("LpAa")), lpAa);
}

// After a reset point X, not in use, posts nothing; the request for a medium
// that follows the reset is point 1's inlet medium asking for its name.
TEST(SCMControlValves, AfterAResetOnlyPointOnesMediumAsksForTheMedium) {
    TDocFixture f;
    SetTypedInWater(f, {});
    f.Document->Storno();
    TRestrictedDocument& d = *f.Document;
    std::set<const TCalcModule*> pointX;
    pointX.insert(d.CCMSubstancesX()->CMSubstancesX());
    pointX.insert(d.FCCMFlowX()->CMFlowX());
    for (QObject* part : d.children())
        if (auto* m = qobject_cast<TCalcModule*>(part))
            if (m == f.Step(4) || m == d.CMResistor(4) || m == d.CMSubstances2(4)) pointX.insert(m);
    for (const char* name : {"fCMISA89", "fCMIEC2003", "fCMVDMA89", "fCMVDMA79",
                             "fCMWaterInjection", "fCMMixedDensity"})
        if (auto* m = d.findChild<TCalcModule*>(QString::fromLatin1(name) + QLatin1Char('3'),
                                                Qt::FindDirectChildrenOnly))
            pointX.insert(m);
    // The medium and flow, and the nine step modules, of point X.
    ASSERT_EQ(pointX.size(), 11u);
    int askedForMedium = 0;
    for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = f.Container.GetMessageItem(i);
        EXPECT_EQ(pointX.count(m->GetCalcModule()), 0u)
            << m->GetNo() << " " << m->GetMessageText().toStdString();
        if (m->GetNo() == 101 && m->GetMessageText().contains(QStringLiteral("Medium"))) {
            ++askedForMedium;
            EXPECT_EQ(m->GetCalcModule(), d.CCMSubstances1()->CMSubstancesX());
        }
    }
    EXPECT_EQ(askedForMedium, 1);
}

namespace {

// A derived document that replaces one step and notes the steps it sees.
class TOrderDocument : public TCustomSCM3ControlValves {
public:
    TOrderDocument() {
        Init();
        AfterCreate();
    }
    QStringList Steps;

    void InitEachOP(int Op) override {
        Steps << QStringLiteral("InitEachOP%1").arg(Op);
        TCustomSCM3ControlValves::InitEachOP(Op);
    }
    void InitSubstanceForEachOP() override {
        Note("Substance", [this] { TCustomSCM3ControlValves::InitSubstanceForEachOP(); });
    }
    void InitSoundForEachOP() override { Steps << QStringLiteral("Sound"); }
    void InitWaterInjectionForEachOP() override { Steps << QStringLiteral("OwnWaterInjection"); }
    void InitMixedDensityForEachOP() override { Steps << QStringLiteral("MixedDensity"); }
    void InitMainForEachOp() override {
        Note("Main", [this] { TCustomSCM3ControlValves::InitMainForEachOp(); });
    }
    void InitCalcNoForEachOp() override {
        Note("CalcNo", [this] { TCustomSCM3ControlValves::InitCalcNoForEachOp(); });
    }
    void InitValveDatabase() override { Steps << QStringLiteral("ValveDatabase"); }
    void InitFlow() override {
        Note("Flow", [this] { TCustomSCM3ControlValves::InitFlow(); });
    }
    void InitMaterialAndPipe() override { Steps << QStringLiteral("MaterialAndPipe"); }
    void ConnectSwitches() override {
        Note("Switches", [this] { TCustomSCM3ControlValves::ConnectSwitches(); });
    }
    void SynchronizeUnits() override { Steps << QStringLiteral("Units"); }
    void Storno() override {
        if (!Steps.isEmpty()) Steps << QStringLiteral("Storno");
        TCustomSCM3ControlValves::Storno();
    }
    void InitImportant() override { Steps << QStringLiteral("Important"); }

private:
    template <class F> void Note(const char* Name, F Inherited) {
        Steps << QString::fromLatin1(Name);
        Inherited();
    }
};

} // namespace

TEST(SCMControlValves, ADerivedDocumentReplacesOneStepAndKeepsTheOrder) {
    TOrderDocument d;
    EXPECT_EQ(d.Steps, QStringList({"InitEachOP1", "InitEachOP2", "InitEachOP3", "InitEachOP4",
                                    "Substance", "Sound", "OwnWaterInjection", "MixedDensity",
                                    "Main", "CalcNo", "ValveDatabase", "Flow", "MaterialAndPipe",
                                    "Switches", "Units", "Storno", "Important"}));
    for (int op = 1; op <= 4; ++op) {
        EXPECT_TRUE(d.CalcConnectorMain(op)->GetEnabled()) << op;
        EXPECT_TRUE(d.CalcConnectorCalcKv(op)->GetEnabled()) << op;
    }
}

TEST(SCMControlValves, TheNoiseStandardMovesTheNoiseLinksOfEveryPoint) {
    TDocFixture f;
    TCustomSCM3ControlValves& d = *f.Document;
    auto enabled = [&](const char* Operation, int Op) {
        QObject* link = nullptr;
        EXPECT_TRUE(QMetaObject::invokeMethod(&d, Operation, Qt::DirectConnection,
                                              Q_RETURN_ARG(QObject*, link), Q_ARG(int, Op)));
        EXPECT_NE(link, nullptr) << Operation << " " << Op;
        return link && link->property("Enabled").toBool();
    };
    SetStatusOf(f.Main("Phase"), phGas);
    SetStatusOf(f.Main("NoiseNormGas"), 1);
    SetStatusOf(f.Main("NoiseNormGas"), 2);
    for (int op = 1; op <= 4; ++op) {
        EXPECT_TRUE(enabled("GetCalcConnectorISA89", op)) << op;
        EXPECT_FALSE(enabled("GetCalcConnectorVDMA89", op)) << op;
        EXPECT_FALSE(enabled("GetCalcConnectorVDMA79", op)) << op;
        EXPECT_FALSE(enabled("GetCalcConnectorIEC2003", op)) << op;
    }
    SetStatusOf(f.Main("Phase"), phLiquid);
    SetStatusOf(f.Main("NoiseNormLiquid"), 1);
    for (int op = 1; op <= 4; ++op) {
        EXPECT_TRUE(enabled("GetCalcConnectorVDMA89", op)) << op;
        EXPECT_FALSE(enabled("GetCalcConnectorISA89", op)) << op;
    }
    QObject* none = &d;
    QMetaObject::invokeMethod(&d, "GetCalcConnectorISA89", Qt::DirectConnection,
                              Q_RETURN_ARG(QObject*, none), Q_ARG(int, 5));
    EXPECT_EQ(none, nullptr);
    // The sizing step of point X answers the main module's flow-too-high query.
    QObject* step = nullptr;
    QMetaObject::invokeMethod(&d, "GetCMControlValves", Qt::DirectConnection,
                              Q_RETURN_ARG(QObject*, step), Q_ARG(int, 4));
    EXPECT_EQ(step, f.Step(4));
    EXPECT_EQ(f.M()->GetQmTooHighApx(), f.Step(4)->QmTooHigh());
}

TEST(SCMControlValves, AValveSizeSizesTheOutletPipeThroughThePipeTable) {
    TDocFixture f;
    SetValueOf(f.Main("DNV"), 50);
    int index = -2;
    ASSERT_TRUE(QMetaObject::invokeMethod(f.Document.get(), "FirstDNIndex3", Qt::DirectConnection,
                                          Q_RETURN_ARG(int, index), Q_ARG(Extended, Extended(50))));
    if (index >= 0) {
        EXPECT_EQ(StatusOf(f.Main("DN")), index);
        EXPECT_EQ(StatusOf(f.Main("EnterDi")), 0);
    } else {
        // Without a pipe table the pipe gets the valve's bore.
        EXPECT_EQ(StatusOf(f.Main("EnterDi")), 1);
        EXPECT_EQ(ValueOf(f.Main("tP")), 2.5L);
        EXPECT_EQ(ValueOf(f.Main("DaP")), 55);
        EXPECT_TRUE(f.Main("DaP")->GetReadOnly());
    }
    EXPECT_TRUE(f.Main("DN")->GetReadOnly());
}

// An ANSI document has no pipe of 100 mm: both pipes get the valve's bore.
// Every write of the suggestion recalculates the document, which hands the
// valve size to the inlet pipe again; the inlet pipe's links must still end
// with the outer diameter and wall thickness as their own inputs.
TEST(SCMControlValves, AValveSizeWithoutAPipeGivesBothPipesTheValvesBore) {
    TDocFixture f;
    SetStatusOf(f.Main("ManualDN"), 1);
    f.Document->PipeClass()->SetStandardId(pcANSI);
    int index = -2;
    ASSERT_TRUE(QMetaObject::invokeMethod(f.Document.get(), "FirstDNIndex3", Qt::DirectConnection,
                                          Q_RETURN_ARG(int, index),
                                          Q_ARG(Extended, Extended(100))));
    ASSERT_LT(index, 0);
    ASSERT_NO_THROW(SetValueOf(f.Main("DNV"), 100));
    for (const auto& [entry, outer, wall] :
         {std::tuple{"EnterDi1", "DaP1", "tP1"}, std::tuple{"EnterDi", "DaP", "tP"}}) {
        EXPECT_EQ(StatusOf(f.Main(entry)), 1) << entry;
        EXPECT_EQ(ValueOf(f.Main(wall)), 2.5L) << wall;
        EXPECT_EQ(ValueOf(f.Main(outer)), 105) << outer;
        EXPECT_TRUE(f.Main(outer)->GetReadOnly()) << outer;
        EXPECT_TRUE(f.Main(wall)->GetReadOnly()) << wall;
        EXPECT_TRUE(f.Main(entry)->GetReadOnly()) << entry;
    }
    // A larger valve: the wall is 1.2 % of its size.
    ASSERT_NO_THROW(SetValueOf(f.Main("DNV"), 250));
    ASSERT_TRUE(QMetaObject::invokeMethod(f.Document.get(), "FirstDNIndex3", Qt::DirectConnection,
                                          Q_RETURN_ARG(int, index),
                                          Q_ARG(Extended, Extended(250))));
    if (index < 0) {
        EXPECT_NEAR(double(ValueOf(f.Main("tP1"))), 3.0, 1e-12);
        EXPECT_NEAR(double(ValueOf(f.Main("DaP1"))), 256.0, 1e-12);
    }
}

// The main module switches the document's own links: the resistor outlet
// pressures of the further points and which outlet density rho2 shows.
TEST(SCMControlValves, TheMainModuleSwitchesTheResistorLinksOfTheDocument) {
    TDocFixture f;
    auto enabled = [&](const char* Name) {
        const auto* link = qobject_cast<const TCalcConnector*>(
            MiscFunc::ComponentByName(f.Document.get(), QLatin1String(Name)));
        EXPECT_NE(link, nullptr) << Name;
        return link && link->GetEnabled();
    };
    const char* const p2Res[] = {"fCalcConnectorP2ResAp2", "fCalcConnectorP2ResAp3",
                                 "fCalcConnectorP2ResApX"};
    SetStatusOf(f.Main("UseResistors"), 1);
    SetStatusOf(f.Main("ResistorCalcKind"), rkDesignAuto);
    SetStatusOf(f.Main("ResistorType"), rtUnknown);
    f.M()->Calculate();
    for (const char* name : p2Res)
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_TRUE(enabled("fCCRho2v"));
    EXPECT_FALSE(enabled("fCCRho2r"));

    SetStatusOf(f.Main("ResistorType"), rtPerforatedPlug);
    f.M()->Calculate();
    for (const char* name : p2Res)
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(enabled("fCCRho2v"));
    EXPECT_TRUE(enabled("fCCRho2r"));

    SetStatusOf(f.Main("UseResistors"), 0);
    f.M()->Calculate();
    for (const char* name : p2Res)
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("fCCRho2v"));
    EXPECT_FALSE(enabled("fCCRho2r"));
}

// The main module asks the document by name for the inlet medium of a point
// (4 is X): the substance module of the point's compound, with the items the
// main module reverts and reads.
TEST(SCMControlValves, TheDocumentHandsOutTheInletMediumOfEveryPoint) {
    TDocFixture f;
    auto ask = [&](int Point) {
        QObject* result = reinterpret_cast<QObject*>(1);
        EXPECT_TRUE(QMetaObject::invokeMethod(f.Document.get(), "GetCMSubstances",
                                              Qt::DirectConnection, Q_RETURN_ARG(QObject*, result),
                                              Q_ARG(int, Point)))
            << Point;
        return result;
    };
    TCCMSubstances* const points[] = {f.Document->CCMSubstances1(), f.Document->CCMSubstances2(),
                                      f.Document->CCMSubstances3(), f.Document->CCMSubstancesX()};
    std::set<QObject*> seen;
    for (int point = 1; point <= 4; ++point) {
        QObject* medium = ask(point);
        ASSERT_NE(points[point - 1], nullptr) << point;
        EXPECT_EQ(medium, points[point - 1]->CMSubstancesX()) << point;
        auto* module = qobject_cast<TCMSubstances*>(medium);
        ASSERT_NE(module, nullptr) << point;
        EXPECT_NE(module->CalcItemByName(QStringLiteral("CASNo")), nullptr) << point;
        EXPECT_NE(module->CalcItemByName(QStringLiteral("SaturatedPhase")), nullptr) << point;
        seen.insert(medium);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(ask(0), nullptr);
    EXPECT_EQ(ask(5), nullptr);
}

// Leaving the message container takes every message of the document with
// it, also those the main module posts again while the container refreshes
// after the removal: they would stay linked to items that die with the
// document.
TEST(SCMControlValves, LeavingTheMessageContainerLeavesNoMessageBehind) {
    TDocFixture f;
    f.Document->SetNoOfOps(3);
    SetStatusOf(f.Main("Use2ndOp"), 1);
    SetStatusOf(f.Main("Use3rdOp"), 1);
    for (const char* name : {"FCCMSubstances2", "FCCMSubstances3"}) {
        auto* compound = f.Document->findChild<TCCMSubstances*>(QString::fromLatin1(name));
        ASSERT_NE(compound, nullptr) << name;
        SetStatusOf(compound->Phase(), StatusOf(f.Main("Phase")) == 0 ? 1 : 0);
        f.M()->PerformOpParameters();
    }
    ASSERT_GT(f.Container.GetMessageCount(), 0);
    f.Document->SetActive(false);
    f.Document->SetCalcMessages(nullptr);
    EXPECT_EQ(f.Container.GetMessageCount(), 0);
    EXPECT_EQ(f.M()->GetCalcMessages(), nullptr);
}

// Each point's diameter suggestion reads the point through the document's
// links and hands back the admissible velocities, the smallest size and the
// reliability index with its description, which the main module's messages
// read through the index item of the point.
TEST(SCMControlValves, EachPointSuggestsItsSizeAndRatesItsReliability) {
    TDocFixture f;
    SetStatusOf(f.Main("UseReliability"), 1);
    // A drop of 6 bar from 10 bar makes the water cavitate in part.
    SetTypedInWater(f, {{"p2", 4},
                        {"uMaxNoCav", 4},
                        {"uMaxCav", 3},
                        {"uMaxPartCav", 5},
                        {"uMaxFlashing", 60}});
    ASSERT_EQ(StatusOf(f.Main("FlowState")), fsPartialCavitation);
    // The inlet of a cavitating liquid is held to the limit without cavitation.
    EXPECT_EQ(ValueOf(f.Main("Maxu1Ap1")), 4);
    EXPECT_TRUE(MathUtil::IsAvail(ValueOf(f.Main("Maxu2Ap1"))));
    // Without a table of sizes the suggestion is whole millimetres.
    const Extended minDN = ValueOf(f.Main("MinDN"));
    EXPECT_GE(minDN, 51);
    EXPECT_EQ(minDN, std::round(minDN));
    auto* ri = qobject_cast<tRiOutputParameter*>(f.Main("Relii"));
    ASSERT_NE(ri, nullptr);
    const tRiDescription* d = ri->GetRiDescription();
    // u2 of 5.1 m/s lies above the limit under partial cavitation.
    EXPECT_GT(ValueOf(ri), 0);
    EXPECT_NEAR(double(d->GetRi()), double(ValueOf(ri)), 1e-12);
    EXPECT_TRUE(d->GetLiquid());
    EXPECT_FALSE(d->GetFlashing());
    EXPECT_TRUE(d->GetAsString().startsWith(QStringLiteral("Hohe Geschwindigkeit: ")));
    // The description's text is the index's comment, a line per part.
    const QString comment = ri->GetStringListComments()->Text();
    EXPECT_TRUE(comment.startsWith(d->GetPerpetrators(0.01L))) << comment.toStdString();
    EXPECT_TRUE(comment.contains(QStringLiteral("Empfohlene Ventilklasse: ") +
                                 d->GetValveSuggestionAsString()));
    SetStatusOf(f.Main("UseReliability"), 0);
    EXPECT_TRUE(MathUtil::IsNA(ValueOf(ri)));
}

} // namespace SCMControlValvesTest
