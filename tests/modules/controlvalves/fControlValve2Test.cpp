// The compact valve selection window: the starting states of its
// recommendation filters, the valve conditions with the Kv fallback and
// Cv-rated valves, the series filters and empty series, the take-over into
// a control-valve document and the dialog that opens it.
#include "modules/controlvalves/fControlValve2.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/controlvalves/DControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "tests/modules/controlvalves/ValveSelectionFixture.h"
#include "tests/modules/controlvalves/ValveSelectionSupport.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using MathUtil::NA;

// Answers every box with Answer and counts them.
struct TAnswer {
    explicit TAnswer(TModalResult Answer) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent&) {
            ++Shown;
            return Answer;
        });
    }
    ~TAnswer() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    int Shown = 0;
};

// Opens the protected steps of the filter run.
class TProbeWindow : public TFormControlValveDataBase {
public:
    using TFormControlValveDataBase::ApplyBaseFilters;
};

class CompactValveWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Forget();
        ASSERT_TRUE(Database.Loaded);
    }
    void TearDown() override {
        Form.reset();
        Source.reset();
        Water.reset();
        Forget();
    }
    static void Forget() {
        for (const teFQRegistryFields field : {ofCVManufacturer, ofCVSeries})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, field, rrmOnlyUser);
    }
    // A valve rated by Cv only, in the series "Linea".
    static void AddCvValve(int Id, double Cvs) {
        TClientDataSet* base = dmValveDB::DataModuleVDB()->FOVBase;
        base->Append();
        base->FieldByName("VALVEID")->SetValue(Id);
        base->FieldByName("SeriesID")->SetValue(20);
        base->FieldByName("NominalDiameterId")->SetValue(2);
        base->FieldByName("DNValue")->SetValue(50.0);
        base->FieldByName("Cvs")->SetValue(Cvs);
        base->FieldByName("CharTypeID")->SetValue(1);
        base->Post();
    }
    static void SetSeriesStandard(const char* Series, int Standard) {
        TClientDataSet* series = dmValveDB::DataModuleVDB()->FOVSeries;
        ASSERT_TRUE(series->Locate("SeriesName", Series));
        series->Edit();
        series->FieldByName("StandardId")->SetValue(Standard);
        series->Post();
    }
    // The window over a water document (or another module).
    TFormControlValveDataBase& Open(TAncestorCalcModule* Module = nullptr) {
        if (!Module) {
            Water = std::make_unique<TWaterDocument>();
            Module = Water->Document.get();
        }
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Module);
        Form = std::make_unique<TProbeWindow>();
        EXPECT_TRUE(Form->InitCalcComponents(Source.get(), true));
        return *Form;
    }
    void Goto(const char* Manufacturer, const char* Series) {
        ASSERT_TRUE(Form->CDSManufacturer()->Locate("ManufacturerName", Manufacturer));
        ASSERT_TRUE(Form->CDSSeries()->Locate("SeriesName", Series));
    }

    TValveSelectionDatabase Database;
    std::unique_ptr<TWaterDocument> Water;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TProbeWindow> Form;
};

} // namespace

TEST(CompactValveFilters, StartingStatesFollowTheDocumentsSizingResults) {
    const Extended na = NA();
    struct {
        Extended DNV, m, D;
        bool On;
    } dn[] = {{50, 40, 50, true},  {50, 40, 80, true}, {50, 65, 80, false},
              {50, 40, 45, false}, {50, na, na, true}, {na, 40, 80, false}};
    for (const auto& c : dn)
        EXPECT_EQ(TFormControlValveDataBase::DNFilterStartsOn(c.DNV, c.m, c.D), c.On)
            << double(c.DNV) << " " << double(c.m) << " " << double(c.D);
    struct {
        Extended k, q, r;
        bool On;
    } kvs[] = {// 40 > 3·10 and 40 > 30/0.95: far above the recommendation.
               {40, 10, 30, false},
               {9.6L, 10, 30, true},
               {9.4L, 10, 30, false},
               {31, 10, 30, true},
               {40, na, na, true}};
    for (const auto& c : kvs)
        EXPECT_EQ(TFormControlValveDataBase::KvsFilterStartsOn(c.k, c.q, c.r), c.On) << double(c.k);
    EXPECT_TRUE(TFormControlValveDataBase::PNFilterStartsOn(16, na));
    EXPECT_TRUE(TFormControlValveDataBase::PNFilterStartsOn(16, 16));
    EXPECT_FALSE(TFormControlValveDataBase::PNFilterStartsOn(16, 10));
    EXPECT_FALSE(TFormControlValveDataBase::PNFilterStartsOn(na, 10));
}

TEST(CompactValveFilters, TheCharacteristicComboFollowsTheValve) {
    // 0 "Gleichprozentig", 1 "Linear", 2 "Auf/Zu"; unknown keeps the combo.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {3, 0},  {4, 2},
                                                    {5, 0}, {6, 0}, {7, 1},  {8, 2},
                                                    {9, 0}, {0, 0}, {-1, 0}, {10, 7}};
    for (const auto& [id, index] : cases)
        EXPECT_EQ(TFormControlValveDataBase::CharIndexOfCharType(id, 7), index) << id;
}

// A measured characteristic that the curve fit finds straight is stored as
// "Messwerte (lin)" (CharTypeID 7); the linear filter takes it beside the
// built-in "Linear" (2), and the other filters take their measured kinds too.
TEST(CompactValveFilters, EachCharacteristicFilterTakesItsMeasuredKind) {
    // One valve row of every characteristic type, 1 to 9.
    TClientDataSet valves;
    valves.FieldDefs().Add("CharTypeID", ftInteger);
    valves.CreateDataSet();
    for (int id = 1; id <= 9; ++id) {
        valves.Append();
        valves.Fields(0)->SetAsInteger(id);
        valves.Post();
    }
    const std::pair<int, QList<int>> cases[] = {
        {0, {1, 3, 5, 6, 9}}, {1, {2, 7}}, {2, {4, 8}}, {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const auto& [index, expected] : cases) {
        tCompactValveBounds b;
        b.CharFiltered = true;
        b.CharIndex = index;
        QString f, f2;
        TFormControlValveDataBase::AddValveConditions(b, f, f2);
        valves.SetFilter(f);
        valves.SetFiltered(!f.isEmpty());
        QList<int> passed;
        for (valves.First(); !valves.Eof(); valves.Next()) passed << valves.Fields(0)->AsInteger();
        EXPECT_EQ(passed, expected) << index << ' ' << f.toStdString();
    }
    EXPECT_EQ(int(ctMVLin) + 1, 7);
}

TEST(CompactValveFilters, SizeConditionsSpanTheRecommendationAndThePipe) {
    tCompactValveBounds b;
    b.DNFiltered = true;
    b.MinDN = 40;
    b.D = 50;
    QString f, f2;
    TFormControlValveDataBase::AddValveConditions(b, f, f2);
    EXPECT_EQ(f, "(DNValue >= 37.2) and (DNValue <= 53.7634)");
    EXPECT_EQ(f2, f);
    // A pipe not wider than the minimum adds no upper size.
    b.D = 40;
    f.clear();
    TFormControlValveDataBase::AddValveConditions(b, f, f2);
    EXPECT_EQ(f, "DNValue >= 37.2");
}

TEST_F(CompactValveWindow, AnEmptyKvRangeFallsBackToThreeTimesTheLowerBound) {
    Open();
    TFormControlValveDataBase& w = *Form;
    w.SetKvsIsFiltered(true);
    Goto("Alpha Armaturen", "AX 100");
    // Valves of AX 100: Kvs 4, 16, 25, 63, 160, 360. The range 9.5 to 11.6
    // holds none; up to 3·10 = 30 holds 16 and 25.
    tCompactValveBounds b;
    b.KvsFiltered = true;
    b.q = 10;
    b.r = 11;
    QString f = "(SeriesID=10)", f2;
    TFormControlValveDataBase::AddValveConditions(b, f, f2);
    Form->ApplyBaseFilters(w.CDSBase(), f, nullptr, f2);
    EXPECT_EQ(w.CDSBase()->Filter(), f2);
    EXPECT_EQ(Ids(w.CDSBase()), (QList<int>{102, 103}));
    // A view on the fallback stays there while F and F2 do not change.
    Form->ApplyBaseFilters(w.CDSBase(), f, nullptr, f2);
    EXPECT_EQ(w.CDSBase()->Filter(), f2);
}

TEST_F(CompactValveWindow, ACvRatedValveIsComparedByItsKvValue) {
    // Cvs 23.12 is Kv 20.0, inside 0.95·19 = 18.05 to 21/0.95 = 22.1;
    // Cvs 20 is Kv 17.3, below it (by the Cv number it would be inside).
    AddCvValve(501, 23.12);
    AddCvValve(502, 20.0);
    Open();
    TFormControlValveDataBase& w = *Form;
    w.SetKvsIsFiltered(true);
    Goto("Beta Ventile", "Linea");
    tCompactValveBounds b;
    b.KvsFiltered = true;
    b.q = 19;
    b.r = 21;
    QString f = "(SeriesID=20)", f2;
    TFormControlValveDataBase::AddValveConditions(b, f, f2);
    Form->ApplyBaseFilters(w.CDSBase(), f, nullptr, f2);
    EXPECT_EQ(Ids(w.CDSBase()), (QList<int>{501}));
}

TEST_F(CompactValveWindow, ADocumentWithoutAValveStartsWithTheRecommendations) {
    TFormControlValveDataBase& w = Open();
    EXPECT_TRUE(w.ShowEnhancedInfo());
    EXPECT_TRUE(w.PanelData()->isVisibleTo(&w));
    EXPECT_TRUE(w.DNisFiltered());
    EXPECT_TRUE(w.PNisFiltered());
    EXPECT_TRUE(w.KvsIsFiltered());
    for (const bool series : {w.ValveTypeFiltered(), w.ValveCharFiltered(), w.StandardFiltered(),
                              w.BalancedFiltered(), w.MultiStageFiltered()})
        EXPECT_FALSE(series);
    EXPECT_TRUE(w.CheckBoxShowAllSeries()->isEnabled());
    EXPECT_FALSE(w.CheckBoxShowAllSeries()->isChecked());
    EXPECT_TRUE(w.HideEmptySeries());
    // Every listed valve meets the document's filter, and only series
    // with such a valve are listed.
    QString f, f2;
    w.GetBaseFilters(f, f2, false);
    EXPECT_TRUE(f.contains("(SeriesID=")) << f.toStdString();
    EXPECT_TRUE(f.contains("KVS >=")) << f.toStdString();
    for (const QString& id : Column(w.CDSSeries(), "SeriesID"))
        EXPECT_TRUE(w.SuitableSeries().contains(id)) << id.toStdString();
}

TEST_F(CompactValveWindow, WithoutValveFiltersNoSeriesIsHidden) {
    TFormControlValveDataBase& w = Open();
    w.SetDNisFiltered(false);
    w.SetPNisFiltered(false);
    w.SetKvsIsFiltered(false);
    EXPECT_FALSE(w.CheckBoxShowAllSeries()->isEnabled());
    EXPECT_FALSE(w.HideEmptySeries());
    ASSERT_TRUE(w.CDSManufacturer()->Locate("ManufacturerName", "Alpha Armaturen"));
    EXPECT_EQ(Column(w.CDSSeries(), "SeriesName"), (QStringList{"AX 100", "AX 200", "BX 300"}));
    EXPECT_EQ(Column(w.CDSBase(), "VALVEID").size(), 6);
}

TEST_F(CompactValveWindow, AStandardFilterLetsSeriesOfBothStandardsPass) {
    SetSeriesStandard("AX 200", 3);
    SetSeriesStandard("BX 300", 2);
    TFormControlValveDataBase& w = Open();
    w.SetDNisFiltered(false);
    w.SetPNisFiltered(false);
    w.SetKvsIsFiltered(false);
    ASSERT_TRUE(w.CDSManufacturer()->Locate("ManufacturerName", "Alpha Armaturen"));
    QComboBox* standard = w.ComboBoxStandard();
    standard->setCurrentIndex(standard->findData(1));
    w.SetStandardFiltered(true);
    EXPECT_EQ(Column(w.CDSSeries(), "SeriesName"), (QStringList{"AX 100", "AX 200"}));
    standard->setCurrentIndex(standard->findData(2));
    EXPECT_EQ(Column(w.CDSSeries(), "SeriesName"), (QStringList{"AX 200", "BX 300"}));
    w.SetStandardFiltered(false);
    EXPECT_EQ(Column(w.CDSSeries(), "SeriesName").size(), 3);
}

TEST_F(CompactValveWindow, AnotherModuleListsEverySeriesWithoutFilters) {
    TSCMaValve record;
    TFormControlValveDataBase& w = Open(&record);
    EXPECT_FALSE(w.ShowEnhancedInfo());
    EXPECT_FALSE(w.PanelData()->isVisibleTo(&w));
    EXPECT_FALSE(w.PanelOptions()->isVisibleTo(&w));
    EXPECT_TRUE(w.CheckBoxShowAllSeries()->isChecked());
    ASSERT_TRUE(w.CDSManufacturer()->Locate("ManufacturerName", "Alpha Armaturen"));
    EXPECT_EQ(Column(w.CDSSeries(), "SeriesName").size(), 3);
    QString f, f2;
    w.GetBaseFilters(f, f2, false);
    EXPECT_EQ(f, f2);
    EXPECT_TRUE(f.startsWith("(SeriesID=")) << f.toStdString();
    EXPECT_FALSE(f.contains("and"));
    // The characteristic combo follows the current valve.
    ASSERT_TRUE(w.CDSSeries()->Locate("SeriesName", "BX 300"));
    EXPECT_EQ(w.ComboBoxValveChar()->currentIndex(), 1); // CharTypeID 2: "Linear"
    Form.reset();
}

TEST_F(CompactValveWindow, TakingOverAValveSetsThePipeStandardInOneUndoStep) {
    struct {
        tPipeClass Before, After;
    } cases[] = {{pcANSI, pcEN1092}, {pcDIN, pcDIN}};
    for (const auto& c : cases) {
        TFormControlValveDataBase& w = Open();
        TCustomSCM3ControlValves& d = *Water->Document;
        auto* pipeClass = qobject_cast<TPipeClassSwitch*>(DocumentItem(d, "PipeClass"));
        ASSERT_NE(pipeClass, nullptr);
        pipeClass->SetStandardId(c.Before);
        w.SetDNisFiltered(false);
        w.SetPNisFiltered(false);
        w.SetKvsIsFiltered(false);
        Goto("Alpha Armaturen", "AX 100");
        ASSERT_TRUE(w.CDSBase()->Locate("VALVEID", 102));
        const QString caption = w.CDSBase()->FieldByName("Caption")->AsString();
        const int32_t steps = d.HistoryCount();
        w.findChild<QAction*>("ActionApply")->trigger();
        EXPECT_EQ(DocumentItem(d, "VManufacturer")->GetText(), "Alpha Armaturen");
        EXPECT_EQ(DocumentItem(d, "VSeries")->GetText(), "AX 100");
        EXPECT_EQ(DocumentItem(d, "OnlyFittingValves")->GetText(), caption);
        EXPECT_EQ(pipeClass->GetStandardId(), c.After);
        EXPECT_EQ(d.HistoryCount(), steps + 1);
        bool found = false;
        EXPECT_EQ(uRegisterOptions::MainSettingsManager().ReadString(rkFileDialog, ofCVSeries,
                                                                     QString(), found, rrmOnlyUser),
                  "AX 100");
        TearDown();
    }
}

TEST_F(CompactValveWindow, KeepingManualCorrectionsWritesNothingAndOkStillCloses) {
    TFormControlValveDataBase& w = Open();
    TCustomSCM3ControlValves& d = *Water->Document;
    SetStatus(d, "ValveCanBeModified", 1);
    w.SetDNisFiltered(false);
    w.SetPNisFiltered(false);
    w.SetKvsIsFiltered(false);
    Goto("Alpha Armaturen", "AX 200");
    const int32_t steps = d.HistoryCount();
    {
        TAnswer no(mrNo);
        w.setResult(-1);
        w.findChild<QAction*>("ActionOk")->trigger();
        EXPECT_EQ(no.Shown, 1);
    }
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(DocumentItem(d, "VSeries")->GetText(), QString());
    EXPECT_EQ(d.HistoryCount(), steps);
    const auto* modified = qobject_cast<TCalcSwitch*>(DocumentItem(d, "ValveCanBeModified"));
    EXPECT_TRUE(modified->GetChecked());
    // Yes replaces the corrections.
    TAnswer yes(mrYes);
    w.findChild<QAction*>("ActionApply")->trigger();
    EXPECT_EQ(DocumentItem(d, "VSeries")->GetText(), "AX 200");
    EXPECT_FALSE(modified->GetChecked());
}

TEST_F(CompactValveWindow, TheDocumentsValveIsPreselected) {
    Water = std::make_unique<TWaterDocument>();
    TCustomSCM3ControlValves& d = *Water->Document;
    {
        // The caption of valve 104 as the lists name it.
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(&d);
        TFormControlValveDataBase probe;
        ASSERT_TRUE(probe.InitCalcComponents(Source.get(), true));
        probe.SetDNisFiltered(false);
        probe.SetPNisFiltered(false);
        probe.SetKvsIsFiltered(false);
        ASSERT_TRUE(probe.CDSManufacturer()->Locate("ManufacturerName", "Alpha Armaturen"));
        ASSERT_TRUE(probe.CDSSeries()->Locate("SeriesName", "AX 100"));
        ASSERT_TRUE(probe.CDSBase()->Locate("VALVEID", 104));
        probe.ApplyValues();
    }
    ASSERT_FALSE(DocumentItem(d, "OnlyFittingValves")->GetText().isEmpty());
    Source = std::make_unique<TCalcSource>();
    Source->SetLinkedCalcModule(&d);
    Form = std::make_unique<TProbeWindow>();
    ASSERT_TRUE(Form->InitCalcComponents(Source.get(), true));
    TFormControlValveDataBase& w = *Form;
    EXPECT_EQ(w.CDSSeries()->FieldByName("SeriesName")->AsString(), "AX 100");
    EXPECT_EQ(w.CDSBase()->FieldByName("VALVEID")->AsInteger(), 104);
    // The Kvs filter starts as the document's Kvs 63 stands to the
    // recommendation (Kv about 18): far above it, so off.
    EXPECT_FALSE(w.KvsIsFiltered());
    EXPECT_EQ(w.ComboBoxValveChar()->currentIndex(), 1);
}

TEST_F(CompactValveWindow, TheWindowOnScreen) {
    TFormControlValveDataBase& w = Open();
    w.SetDNisFiltered(false);
    w.SetPNisFiltered(false);
    w.SetKvsIsFiltered(false);
    Goto("Alpha Armaturen", "AX 100");
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.GridBase()->model()->rowCount(), 6);
    EXPECT_TRUE(w.grab().save(ArtefactFile("compact-valve-window.png")));
    w.SetHideManufacturer(true);
    EXPECT_FALSE(w.GridManufacturer()->isVisible());
    w.close();
}

TEST_F(CompactValveWindow, TheDialogOpensTheWindowOverItsSource) {
    TDControlValvesFQ9 dialog;
    EXPECT_TRUE(dialog.ForceDropDownButton());
    EXPECT_EQ(dialog.GetCaption(), "Ventilauswahl");
    EXPECT_THROW(dialog.Execute(nullptr), ECompCalcLink);

    Water = std::make_unique<TWaterDocument>();
    TCalcSource source;
    source.SetLinkedCalcModule(Water->Document.get());
    dialog.SetCalcSource(&source);
    EXPECT_EQ(dialog.SuperCalcModule(), Water->Document.get());
    dialog.SetShowEnhancedInfo(false);
    dialog.SetHideManufacturer(true);
    EXPECT_TRUE(RunModal<TFormControlValveDataBase>(dialog, [](TFormControlValveDataBase& f) {
        EXPECT_FALSE(f.ShowEnhancedInfo());
        EXPECT_TRUE(f.HideManufacturer());
        EXPECT_FALSE(f.GridManufacturer()->isVisible());
        f.CDSSeries()->Locate("SeriesName", "AX 200");
    }));
    // Cancel writes nothing.
    EXPECT_EQ(DocumentItem(*Water->Document, "VSeries")->GetText(), QString());
}
