// The diameter-suggestion step of an operating point: the items it carries,
// the velocities and sizes it reports, the line-size rule, and the
// reliability index with its description, message and switch.
#include "modules/controlvalves/CMSuggestDN.h"

#include "base/declarations/MathUtil.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/uSuggestDN.h"
#include "tests/modules/controlvalves/ValveSelectionFixture.h"

#include "tests/modulebase/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A step reporting to a container of its own, its size results in use.
struct TSuggestFixture {
    TSuggestFixture() {
        Container.SetActive(true);
        m.SetCalcMessages(&Container);
        m.MinDN()->SetIsUsed(true);
        m.MinDN1()->SetIsUsed(true);
    }
    ~TSuggestFixture() { m.SetCalcMessages(nullptr); }

    void Set(std::initializer_list<std::pair<TInputParameter*, Extended>> Values) {
        for (const auto& [p, v] : Values)
            p->SetValue(v);
    }
    // Quiet water through a standard globe valve DN 50 in normal flow, as
    // the point's items hand it over.
    void QuietWater() {
        m.Phase()->SetSwitchStatus(phLiquid);
        m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m.FlowState()->SetSwitchStatus(fsNormal);
        m.ValveType()->SetSwitchStatus(vtGlobe);
        m.ValveClass()->SetSwitchStatus(vcStandard);
        m.HardClass()->SetSwitchStatus(haNotHardened);
        Set({{m.qm(), 36000},  {m.kvs(), 63},        {m.kv(), 50},       {m.DNV(), 50},
             {m.Seat(), 50},   {m.PNV(), 40},        {m.t1(), 20},       {m.p1(), 10},
             {m.p2(), 5},      {m.pv1(), 0.1L},      {m.dpc(), 8},       {m.x(), 0.5L},
             {m.xFz(), 0.6L},  {m.KcStar(), 0.7L},   {m.u1(), 2},        {m.u2(), 2},
             {m.uMaxCav(), 3}, {m.uMaxPartCav(), 5}, {m.uMaxNoCav(), 4}, {m.uMaxFlashing(), 60},
             {m.LpAa(), 70},   {m.cf2(), 1400},      {m.rho1(), 1000},   {m.Rho2(), 1000}});
    }
    int Count(int32_t No) const { return CountMessages(Container, No); }

    TCalcMessageContainer Container;
    TCMSuggestDN m;
};

} // namespace

TEST(CMSuggestDN, CarriesTheItemsTheDocumentLinksBy) {
    TCMSuggestDN m;
    // Names as the document's links spell them, which match ignoring case.
    for (const char* name : {"Phase",         "ValveType",    "GlobeType",
                             "InwardFlow",    "HardClass",    "PipeClass",
                             "kvs",           "DNV",          "Seat",
                             "LineValveSize", "uMaxFlashing", "PNV",
                             "dLaIso",        "nStages",      "UseReliability",
                             "MaxU1in",       "Maxu2in",      "CalculatedPhase",
                             "FlowState",     "tv1",          "pv2",
                             "rho2",          "cf1",          "xCr",
                             "xFz",           "u1",           "LAtot",
                             "MaxU1",         "Maxu2",        "Ri",
                             "MinDN",         "MinDN1",       "SuggValveClass",
                             "SuggHardClass"})
        EXPECT_NE(m.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(m.Phase()->GetValueCount(), 7);
    EXPECT_EQ(m.ValveType()->GetValueCount(), 11);
    EXPECT_EQ(m.ButterflyType()->GetValueCount(), 9);
    EXPECT_EQ(m.FlowState()->GetValueCount(), 11);
    EXPECT_EQ(m.HardClass()->GetSwitchStatus(), 0);
    EXPECT_EQ(m.HardClass()->GetNoOfVisibleIndexes(), 7);
    EXPECT_EQ(m.FlowState()->GetInputState(), isDataBase);
    EXPECT_EQ(m.Ri()->GetCalcQuantity(), qIndex);
    EXPECT_EQ(m.MaxU2()->GetUpperBound(), 1000);
    // Alone it is no phase part of a two-phase document; in a document
    // marked as one it is.
    EXPECT_FALSE(m.GetIsPhaseCM());
    TSCM3ControlValves document;
    const auto steps = document.findChildren<TCMSuggestDN*>();
    ASSERT_EQ(steps.size(), 4);
    EXPECT_FALSE(steps[0]->GetIsPhaseCM());
    document.SetIsPhaseMCM(true);
    EXPECT_TRUE(steps[0]->GetIsPhaseCM());
}

TEST(CMSuggestDN, VelocitiesAndSizesOfTheSuggestion) {
    TValveSelectionDatabase db;
    ASSERT_TRUE(db.Loaded);
    TSuggestFixture f;
    f.QuietWater();
    f.m.SetActive(true);
    // A liquid in normal flow is held to its limit without cavitation.
    EXPECT_EQ(f.m.Maxu1()->GetValue(), 4);
    EXPECT_EQ(f.m.MaxU2()->GetValue(), 4);
    EXPECT_EQ(f.m.MinDN1()->GetValue(), 80);
    EXPECT_EQ(f.m.MinDN()->GetValue(), 80);
    // A light medium at the inlet: the inlet asks for the larger size, and
    // a line-size valve reports it for the outlet as well.
    f.Set({{f.m.rho1(), 250}});
    EXPECT_EQ(f.m.MinDN1()->GetValue(), 150);
    EXPECT_EQ(f.m.MinDN()->GetValue(), 80);
    f.m.LineValveSize()->SetChecked(true);
    EXPECT_EQ(f.m.MinDN1()->GetValue(), 150);
    EXPECT_EQ(f.m.MinDN()->GetValue(), 150);
    // A gas without speeds of sound: 100 m/s at both ends.
    f.m.Phase()->SetSwitchStatus(phGas);
    f.Set({{f.m.cf2(), NA()}});
    EXPECT_EQ(f.m.MaxU2()->GetValue(), 100);
    EXPECT_EQ(f.m.Maxu1()->GetValue(), 100);
    // An inactive step does nothing.
    f.m.SetActive(false);
    f.m.Phase()->SetSwitchStatus(phLiquid);
    EXPECT_EQ(f.m.MaxU2()->GetValue(), 100);
}

TEST(CMSuggestDN, TheReliabilityIndexWithItsDescription) {
    TSuggestFixture f;
    f.QuietWater();
    // Loud at 90 dB(A): the sound level carries the index.
    f.Set({{f.m.LpAa(), 90}});
    f.m.UseReliability()->SetChecked(false);
    f.m.SetActive(true);
    EXPECT_TRUE(IsNA(f.m.Ri()->GetValue()));
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             f.m.Ri(), f.m.SuggValveClass(), f.m.SuggHardClass(), f.m.LeakageCheck()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();

    f.m.UseReliability()->SetChecked(true);
    const Extended ri = f.m.Ri()->GetValue();
    ASSERT_TRUE(IsAvail(ri));
    EXPECT_GT(ri, 0);
    EXPECT_TRUE(f.m.Ri()->GetUtilized());
    EXPECT_TRUE(f.m.LeakageCheck()->GetUtilized());
    const tRiDescription* d = f.m.Ri()->GetRiDescription();
    EXPECT_NEAR(double(d->GetRi()), double(ri), 1e-12);
    EXPECT_TRUE(d->GetLiquid());
    EXPECT_FALSE(d->GetFlashing());
    EXPECT_TRUE(d->IsRelevant(riSPL));
    EXPECT_TRUE(d->GetAsString().startsWith(QStringLiteral("Schalldruckpegel: ")));
    // The engine's suggestion goes into the description and the switches.
    tReliability* r = f.m.Reliability();
    EXPECT_EQ(d->GetSuggValveClass(), r->GetSuggValveClass());
    EXPECT_EQ(f.m.SuggValveClass()->GetSwitchStatus(), int32_t(r->GetSuggValveClass()));
    EXPECT_EQ(f.m.SuggHardClass()->GetSwitchStatus(), int32_t(r->GetSuggHardClass()));
    EXPECT_EQ(f.Count(138), 0);

    // The pressures and the flow coefficient without a pressure ratio: no
    // index, and the message says so.
    f.Set({{f.m.x(), NA()}});
    EXPECT_TRUE(IsNA(f.m.Ri()->GetValue()));
    EXPECT_EQ(f.Count(138), 1);
    // A flashing point is marked in the description.
    f.Set({{f.m.x(), 0.5L}});
    f.m.FlowState()->SetSwitchStatus(fsFlashing);
    EXPECT_TRUE(d->GetFlashing());
}

namespace {

// A module that shows an item of another and counts its calculations.
class TCountingModule : public TCalcModule {
public:
    using TCalcModule::TCalcModule;
    void Calculate() override { ++Calculations; }
    int Calculations = 0;
};

} // namespace

// Without the reliability judged the index stays released: a calculation
// of the step, started by a value it is handed, must not tell the modules
// that show the index of a change each time.
TEST(CMSuggestDN, AnIndexLeftOutTellsTheModulesShowingItNothing) {
    TSuggestFixture f;
    f.QuietWater();
    f.m.UseReliability()->SetChecked(false);
    f.m.SetActive(true);
    TCalcModuleDummy feeder;
    TInputParameter level(&feeder, f.m.LpAa()->GetCalcQuantity());
    level.SetValue(70);
    f.m.LpAa()->SetSourceCalcItem(&level);
    TCountingModule viewer;
    TInputParameter shown(&viewer, f.m.Ri()->GetCalcQuantity());
    shown.SetSourceCalcItem(f.m.Ri());
    viewer.SetActive(true);
    viewer.Calculations = 0;
    for (Extended lp : {80.0L, 85.0L, 90.0L})
        level.SetValue(lp);
    EXPECT_EQ(viewer.Calculations, 0);
    EXPECT_FALSE(f.m.Ri()->GetUtilized());
    EXPECT_TRUE(IsNA(f.m.Ri()->GetValue()));
    // Judged, the index comes and is shown.
    f.m.UseReliability()->SetChecked(true);
    EXPECT_TRUE(IsAvail(f.m.Ri()->GetValue()));
    EXPECT_TRUE(f.m.Ri()->GetUtilized());
    EXPECT_GT(viewer.Calculations, 0);
    shown.SetSourceCalcItem(nullptr);
    f.m.LpAa()->SetSourceCalcItem(nullptr);
}
