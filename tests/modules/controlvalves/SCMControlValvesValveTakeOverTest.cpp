// A valve chosen from the database hands the document every valve factor
// the database holds for it, each into the item of the same name: a DN 50
// globe valve of Kvs 40 with each of its factors given.
#include "modules/controlvalves/SCMControlValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "tests/modules/controlvalves/ValveDatabaseBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesValveTakeOverTest {

namespace {

// The database fields of the valve factors and the document's items.
struct TFactor {
    const char* Field;
    const char* Item;
    double Value;
};
constexpr TFactor cFactors[] = {{"FLSQUARE75", "fl2_75", 0.81}, {"XT75", "xt_75", 0.7},
                                {"Z75", "zy_75", 0.45},         {"VFD100", "fd_75", 0.46},
                                {"KC75", "Kc_75", 0.62}};

struct TOneValveDatabase : TValveDatabaseBuilder {
    TOneValveDatabase() {
        Manufacturer({{"ManufacturerID", 1}, {"ManufacturerName", "Alpha Armaturen"}});
        Size(1, "DN 50", 50, "2\"", 50.8);
        Add(Tables().FluvonStandard, {{"StandardId", 1}, {"StandardName", "DIN"}});
        Series({{"SeriesID", 10},
                {"ManufacturerID", 1},
                {"SeriesName", "Hubventil"},
                {"ValveTypeId", 1},
                {"FlowDirection", 1},
                {"ValveTypeDetails", 11},
                {"KvOrCv", 1},
                {"StandardId", 1},
                {"Application", 1}});
        TValues valve = {{"VALVEID", 101},  {"SeriesID", 10}, {"NominalDiameterId", 1},
                         {"DNValue", 50},   {"KVS", 40},      {"kv100m", 40},
                         {"SEAT", 40},      {"CharTypeID", 2}};
        for (const TFactor& f : cFactors)
            valve.emplace_back(f.Field, f.Value);
        Valve(valve);
        Loaded = Load();
    }
    bool Loaded = false;
};

struct TDocument {
    TDocument() : Doc(std::make_unique<TSCM3ControlValves>()) {
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDocument() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TCalcItem* Item(const char* Name) const {
        return Doc->MCMControlValves1()->CalcItemByName(QLatin1String(Name));
    }
    Extended Value(const char* Name) const {
        auto* p = qobject_cast<TCalcParameter*>(Item(Name));
        return p ? p->GetValue() : MathUtil::NA();
    }
    TCalcMessageContainer Container;
    std::unique_ptr<TSCM3ControlValves> Doc;
};

// The valve as the selection chooses it: maker, series and the one valve
// that fits, by their texts.
void ChooseTheValve(TDocument& D) {
    D.Item("VManufacturer")->SetText(QStringLiteral("Alpha Armaturen"));
    D.Item("VSeries")->SetText(QStringLiteral("Hubventil"));
    auto* valves = qobject_cast<TCustomCalcMultiSwitch*>(D.Item("OnlyFittingValves"));
    ASSERT_NE(valves, nullptr);
    ASSERT_GT(valves->GetValueCount(), 0);
    valves->SetSwitchStatus(0);
}

TEST(SCMControlValvesValveTakeOver, EveryFactorOfTheDatabaseValveReachesTheDocument) {
    TOneValveDatabase database;
    ASSERT_TRUE(database.Loaded);
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water ? "water at 36 m³/h" : "a new calculation");
        TDocument d;
        if (water) {
            d.Item("Fluidname")->SetText(QStringLiteral("Wasser"));
            d.Item("t1")->SetText(QStringLiteral("20"));
            d.Item("P1")->SetText(QStringLiteral("10"));
            d.Item("p2")->SetText(QStringLiteral("6"));
            d.Item("qm")->SetText(QStringLiteral("36000"));
        }
        ChooseTheValve(d);
        ASSERT_TRUE(qobject_cast<TCalcSwitch*>(d.Item("ValveFromDatabase"))->GetChecked());
        EXPECT_EQ(d.Value("kvs"), 40);
        EXPECT_EQ(d.Value("DNV"), 50);
        for (const TFactor& f : cFactors) {
            EXPECT_NEAR(double(d.Value(f.Item)), f.Value, 1e-12) << f.Item;
            EXPECT_EQ(d.Item(f.Item)->GetInputState(), isDataBase) << f.Item;
        }
    }
}

} // namespace

} // namespace SCMControlValvesValveTakeOverTest
