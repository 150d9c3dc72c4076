// A valve an editor saves while the program runs reaches the program before
// it next lists the valves: the selection window "Ventil waehlen" and the
// maker list of an open control-valve document offer it, while the
// document keeps the valve it holds, with its values, until the person
// chooses again.
#include "modules/controlvalves/SCMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FFluvonDatabases.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/fControlValve4.h"
#include "tests/modules/controlvalves/ValveDatabaseBuilder.h"
#include "tests/modules/controlvalves/ValveSelectionSupport.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ValveDatabaseReloadTest {

namespace {

struct TStartDatabase : TValveDatabaseBuilder {
    TStartDatabase() {
        Manufacturer({{"ManufacturerID", 1}, {"ManufacturerName", "Alpha Armaturen"}});
        Size(1, "DN 50", 50, "2\"", 50.8);
        Add(Tables().FluvonStandard, {{"StandardId", 1}, {"StandardName", "DIN"}});
        Series({{"SeriesID", 10},
                {"ManufacturerID", 1},
                {"SeriesName", "Hubventil"},
                {"ValveTypeId", 1},
                {"KvOrCv", 1},
                {"StandardId", 1},
                {"Application", 1}});
        Valve({{"VALVEID", 101},
               {"SeriesID", 10},
               {"NominalDiameterId", 1},
               {"DNValue", 50},
               {"KVS", 40},
               {"kv100m", 40},
               {"CharTypeID", 1}});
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
    QStringList Values(const char* Name) const {
        auto* list = qobject_cast<TCustomCalcMultiSwitch*>(Item(Name));
        QStringList values;
        if (list)
            for (int i = 0; i < list->GetValueCount(); ++i)
                values << list->GetValueOfIndex(i);
        return values;
    }
    // Maker, series and the one valve of the series, by their texts.
    void Choose(const QString& Maker, const QString& Series) {
        Item("VManufacturer")->SetText(Maker);
        Item("VSeries")->SetText(Series);
        auto* valves = qobject_cast<TCustomCalcMultiSwitch*>(Item("OnlyFittingValves"));
        ASSERT_NE(valves, nullptr);
        ASSERT_EQ(valves->GetValueCount(), 1) << Series.toStdString();
        valves->SetSwitchStatus(0);
    }
    TCalcMessageContainer Container;
    std::unique_ptr<TSCM3ControlValves> Doc;
};

// The valve editor, another program: with the folder's lock it adds a maker
// with a series and a valve, gives the first valve another Kvs and saves.
void EditorSaves(const QString& Folder) {
    TDataModuleVDB editor;
    QString path = Folder;
    bool readOnly = true;
    ASSERT_TRUE(editor.LoadValveDatabase(path, readOnly, true, false, {}, true, true));
    ASSERT_FALSE(readOnly);
    using B = TValveDatabaseBuilder;
    B::Add(editor.FOVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta Ventile"}});
    B::Add(editor.FOVSeries, {{"SeriesID", 20},
                              {"ManufacturerID", 2},
                              {"SeriesName", "Linea"},
                              {"ValveTypeId", 1},
                              {"KvOrCv", 1},
                              {"StandardId", 1},
                              {"Application", 1}});
    B::Add(editor.FOVBase, {{"VALVEID", 201},
                            {"SeriesID", 20},
                            {"NominalDiameterId", 1},
                            {"DNValue", 50},
                            {"KVS", 25},
                            {"kv100m", 25},
                            {"CharTypeID", 1}});
    ASSERT_TRUE(editor.FOVBase->Locate("VALVEID", 101));
    editor.FOVBase->Edit();
    editor.FOVBase->FieldByName("KVS")->SetAsFloat(63);
    editor.FOVBase->FieldByName("kv100m")->SetAsFloat(63);
    editor.FOVBase->Post();
    path = Folder;
    ASSERT_TRUE(editor.SaveValveDatabase(path, true, false, true, false));
}

} // namespace

TEST(ValveDatabaseReload, AnEditorsValveIsOfferedWhileTheDocumentKeepsItsOwn) {
    TStartDatabase database;
    ASSERT_TRUE(database.Loaded);
    // As the program loads its databases: each reads itself again through its loader.
    FFluvonDatabases::InstallLoadDatabaseCalls();
    const QString folder = dmValveDB::DataModuleVDB()->GetDatabasePath();

    TDocument d;
    d.Choose("Alpha Armaturen", "Hubventil");
    ASSERT_EQ(d.Value("kvs"), 40);
    EXPECT_EQ(d.Values("VManufacturer"), QStringList{"Alpha Armaturen"});

    EditorSaves(folder);
    {
        // "Ventil waehlen" lists what the editor saved.
        TFormControlValveDataBaseAdv form;
        form.InitDialog();
        EXPECT_EQ(Column(form.CDSManufacturer(), "ManufacturerName"),
                  (QStringList{"Alpha Armaturen", "Beta Ventile"}));
    }
    // The open document offers the new maker and keeps its valve as it was.
    EXPECT_EQ(d.Values("VManufacturer"), (QStringList{"Alpha Armaturen", "Beta Ventile"}));
    d.Item("qm")->SetText(QStringLiteral("36000"));
    EXPECT_EQ(d.Value("kvs"), 40);

    // Chosen again, each valve brings the values the editor saved.
    d.Choose("Beta Ventile", "Linea");
    EXPECT_EQ(d.Value("kvs"), 25);
    d.Choose("Alpha Armaturen", "Hubventil");
    EXPECT_EQ(d.Value("kvs"), 63);
}

} // namespace ValveDatabaseReloadTest
