// The safety-valve selection window over a calculated API 520 gas case: what
// it shows on opening, the take-over into the document as one calculation
// and one undo step, the favourites and their settings, the links it opens,
// the marks of the grids, the value dialog that opens it and a screenshot.
#include "modules/safetyvalves/fSafetyValveDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/SyncObjs.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/CDS.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/safetyvalves/DSafetyValves.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/USIVSelection.h"
#include "modules/safetyvalves/fEditSiVSeries.h"
#include "shared/dialogs/FQDialogs.h"
#include "shared/dialogs/FUseValues.h"
#include "shared/forms/UWebLink.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionCase.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"
#include "tests/shared/ArtefactFile.h"
#include "tests/shared/forms/OpenedWebLinks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSafetyValveDataBaseTest {

using namespace SafetyValveSelectionTest;

namespace {

// Counts the favourites dialogs instead of showing one; the names it
// "chooses" become the favourites.
class TProbeWindow : public TFormSafetyValveDataBase {
public:
    // Tells a test whether the window asked for the favourites at all, and how often.
    int FavouriteDialogs = 0;
    // Set by the test before the action that opens the dialog; an empty list stands for removing
    // all favourites.
    QStringList Chosen;

protected:
    // Replaces the modal dialog, which would otherwise block the test. Returning true stands for a
    // dialog closed with its choice accepted.
    bool EditFavorites() override {
        ++FavouriteDialogs;
        Selection().SetFavorites(Chosen);
        return true;
    }
};

// Acts on the modal window of class TForm once it shows; any other modal
// window is rejected, so that a test never waits for ever.
template <class TForm> void WhenModal(std::function<void(TForm&)> Act) {
    // Must be called before the modal window is opened, as opening it blocks. The zero timer then
    // fires in that window's event loop.
    QTimer::singleShot(0, [Act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* form = qobject_cast<TForm*>(modal)) {
            Act(*form);
            // Act may have closed the form itself. If not, it is closed here, so that the blocked
            // caller goes on.
            if (form->isVisible()) form->reject();
            return;
        }
        ADD_FAILURE() << "no modal window of the expected class";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
}

// Reads the user's own settings. Whether the value was found is not passed on, so a missing value
// cannot be told from an empty one by this result.
QString Setting(teFQRegistryFields Field) {
    bool found = false;
    return uRegisterOptions::MainSettingsManager().ReadString(rkFileDialog, Field, QString(), found,
                                                              rrmOnlyUser);
}

// Puts a setting in place before the window is opened, since the window takes its favourites from
// there on opening.
void Store(teFQRegistryFields Field, const QString& Value) {
    uRegisterOptions::MainSettingsManager().WriteString(rkFileDialog, Field, Value, rrmOnlyUser);
}

// Returns the texts in the order of the rows as displayed, so the position in the list is also the
// model's row number.
QStringList Column(QTableView* Grid, int Column = 0) {
    QStringList texts;
    for (int r = 0; r < Grid->model()->rowCount(); ++r)
        texts << Grid->model()->index(r, Column).data().toString();
    return texts;
}

// Fixture for the whole window: seeded valves, a calculated document, the link between both and
// the window itself, which a test opens when its preparations are done.
class SafetyValveWindow : public ::testing::Test {
protected:
    // Settings outlast a test, so those of the window are removed first. Otherwise the favourites
    // of one test would change what the next one sees on opening.
    void SetUp() override {
        for (const teFQRegistryFields f :
             {ofSVManufacturer, ofSVSeries, ofSVFavorites, ofSVOnlyFavorites})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, f, rrmOnlyUser);
        // The four makers carry different kinds of link: a full web address, one without a scheme,
        // a program path and a file address. The homepage test tells them apart.
        Data.Manufacturer(1, "Alpha", "https://maker.example/sv");
        Data.Manufacturer(2, "Beta", "www.maker.example");
        Data.Manufacturer(3, "Gamma", "/usr/bin/xterm");
        Data.Manufacturer(4, "Delta", "file:///etc/passwd");
        Data.Series(10, 1, "A 10", {{"StandardId", 1}});
        // Standard 2 is what turns the document's pipe class to ANSI when this series is applied.
        // The text is what the information box has to show.
        Data.Series(20, 2, "B 20", {{"StandardId", 2}, {"Info", "Federbelastet"}});
        Data.Series(30, 3, "C 30");
        Data.Series(40, 4, "D 40");
        Data.Material(1, "Steel", "Stahl");
        for (const int series : {10, 20, 30, 40})
            Data.SeriesMaterial(series, 1);
        Data.Size(1, 1, "DN 50", 50);
        Data.PressureClass(1, 1, "PN 40", 40);
        Data.PressureClass(2, 2, "class 150", 20);
        Data.PressureClass(3, 2, "class 300", 50);
        Data.Valve(100, 10, 1000, {{"TypNo", "A1"}});
        // The flag marks the one valve that is drawn as a user's own.
        Data.Valve(101, 10, 1200, {{"TypNo", "A2"}, {"Flag", "U"}});
        // Its own pressure class is number 3, "class 300", so choosing "class 150" later is a real
        // departure from the valve's entry.
        Data.Valve(200, 20, 1000, {{"TypNo", "B1"}, {"PN1", 3}});
        Data.Valve(300, 30, 1000, {{"TypNo", "C1"}});
        Data.Valve(400, 40, 1000, {{"TypNo", "D1"}});
        {
            // The pipe classes the document's pipe-class switch offers.
            TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
            TClientDataSet* classes = CDS::DataModuleMaterial()->MATPipeClasses;
            classes->EmptyDataSet();
            for (const auto& [id, standard, name] :
                 {std::tuple{1, 2, "ANSI"}, std::tuple{2, 1, "DIN"}, std::tuple{3, 3, "EN"}})
                Add(classes,
                    {{"PipeClassId", id}, {"StandardId", standard}, {"PipeClassName", name}});
        }
        Case = std::make_unique<TSelectionCase>();
        // With the history on, a test can count the undo steps an action leaves behind.
        Doc()->SetUseHistory(true);
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Doc());
    }
    // Taken down from the user to the used: the window is linked to the source, and the source to
    // the document owned by the case. The shared table is emptied last, when none of them is left
    // to read it.
    void TearDown() override {
        Form.reset();
        Source.reset();
        Case.reset();
        TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
        CDS::DataModuleMaterial()->MATPipeClasses->EmptyDataSet();
    }
    TSCMSafetyValves* Doc() const { return Case->Doc(); }
    // The new window is built before an earlier one is destroyed by the assignment. Tests that
    // need the old one closed first, so that its settings are written, reset Form themselves.
    TProbeWindow& Open() {
        Form = std::make_unique<TProbeWindow>();
        EXPECT_TRUE(Form->InitCalcComponents(Source.get(), true));
        return *Form;
    }
    // Looks the action up by object name; a name that does not exist gives a null pointer.
    QAction* Action(const char* Name) const { return Form->findChild<QAction*>(Name); }
    // Clears favourites and filters, which could hide the wanted rows, and then moves from
    // manufacturer to series. Code has moved the cursors here, so the grids are refreshed at the
    // end. A failed ASSERT leaves this helper, not the calling test.
    void Goto(const char* Manufacturer, const char* Series) {
        TSIVSelection& s = Form->Selection();
        s.SetOnlyFavorites(false);
        s.NoFilter();
        ASSERT_TRUE(s.CDSManufacturer()->Locate("ManufacturerName", Manufacturer));
        ASSERT_TRUE(s.CDSSeries()->Locate("SeriesName", Series));
        Form->RefreshGrids();
    }

    // Declared first and so destroyed last, after everything that reads from it.
    TSelectionDatabase Data;
    std::unique_ptr<TSelectionCase> Case;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TProbeWindow> Form;
};

} // namespace

TEST_F(SafetyValveWindow, OpeningSuggestsAndApplyingIsOneCalculationAndOneUndoStep) {
    auto* pipeClass = Doc()->PipeClass();
    ASSERT_NE(pipeClass, nullptr);
    // The starting point for both halves: the first series must leave DIN alone, the second must
    // change it to ANSI.
    pipeClass->SetStandardId(pcDIN);
    // A series of standard 1 leaves a DIN pipe class; "Ok" applies and closes.
    {
        TProbeWindow& w = Open();
        EXPECT_TRUE(w.Selection().PhaseIsFiltered());
        EXPECT_TRUE(w.Selection().A0IsFiltered());
        EXPECT_TRUE(w.Selection().PIsFiltered());
        EXPECT_FALSE(w.GridBase()->isColumnHidden(1)) << "the reserve column of a safety valve";
        Goto("Alpha", "A 10");
        ASSERT_TRUE(w.Selection().CDSBase()->Locate("ValveId", 100));
        Action("ActionOk")->trigger();
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
        EXPECT_EQ(Doc()->VManufacturer()->GetText(), "Alpha");
        EXPECT_EQ(pipeClass->GetStandardId(), pcDIN);
        Form.reset();
    }
    TProbeWindow& w = Open();
    TSIVSelection& s = w.Selection();
    Goto("Beta", "B 20");
    ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 200));
    // The caption is what the document stores as its chosen valve, so it is kept here for the
    // comparisons after applying.
    const QString caption = TSIVSelection::Current(s.CDSBase(), "Caption");
    ASSERT_TRUE(s.PNSelectable());
    EXPECT_EQ(s.PNNames(), (QStringList{"class 150", "class 300"}));
    // Chooses the class the valve does not have by itself, so that the document's text proves the
    // choice was taken over.
    s.SetPNText("class 150");
    int calculations = 0;
    // Applying sets several items of the document. The counter shows that they lead to one
    // calculation together and not to one each.
    Doc()->AfterLastCalculate = [&](QObject*) { ++calculations; };
    const int32_t steps = Doc()->HistoryCount();
    Action("ActionApply")->trigger();
    // The handler holds a reference to a local counter, so it is removed as soon as the count is
    // complete.
    Doc()->AfterLastCalculate = nullptr;
    EXPECT_EQ(calculations, 1);
    // One step for the whole valve, so a single undo takes back manufacturer, series, model,
    // material and pressure class together.
    EXPECT_EQ(Doc()->HistoryCount(), steps + 1);
    EXPECT_EQ(Doc()->VManufacturer()->GetText(), "Beta");
    EXPECT_EQ(Doc()->VSeries()->GetText(), "B 20");
    EXPECT_EQ(Doc()->OnlyFittingValves()->GetText(), caption);
    EXPECT_EQ(Doc()->VMaterial()->GetText(), "Steel");
    EXPECT_EQ(Doc()->ListPN()->GetText(), "class 150");
    EXPECT_EQ(pipeClass->GetStandardId(), pcANSI) << "a series of standard 2";
    // Applying also remembers the manufacturer and the series in the user's settings.
    EXPECT_EQ(Setting(ofSVManufacturer), "Beta");
    EXPECT_EQ(Setting(ofSVSeries), "B 20");
    EXPECT_EQ(s.Store().VModel, caption);
    EXPECT_NE(w.result(), int(QDialog::Accepted)) << "the window stays open";
    // The document's choice is drawn bold.
    const int row = int(Column(w.GridBase()).indexOf(caption));
    ASSERT_GE(row, 0);
    EXPECT_TRUE(w.GridBase()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold());
    // "Abbrechen" after "Uebernehmen" keeps the choice.
    w.reject();
    Form.reset();
    EXPECT_EQ(Doc()->VSeries()->GetText(), "B 20");
    EXPECT_EQ(Doc()->OnlyFittingValves()->GetText(), caption);
}

// Starts with favourites that leave out the calculation's manufacturer and expects the search for
// its valve to switch that restriction off, but not to forget the favourites.
TEST_F(SafetyValveWindow, TheCalculationsValveIsFoundBeyondFavouritesAndFilters) {
    // Written before the window opens. The names are separated by a line break of two characters
    // and come back in the same form when the window closes.
    Store(ofSVFavorites, "Alpha\r\nGamma");
    Store(ofSVOnlyFavorites, "1");
    {
        TProbeWindow& w = Open();
        EXPECT_EQ(w.Selection().Favorites(), (QStringList{"Alpha", "Gamma"}));
        EXPECT_TRUE(w.Selection().OnlyFavorites());
        EXPECT_TRUE(Action("ActionShowFavorites")->isChecked());
        EXPECT_EQ(Column(w.GridManufacturer()), (QStringList{"Alpha", "Gamma"}));
        // The calculation's valve: Beta's, which no favourite offers.
        w.Selection().Store() = {"Beta", "B 20", "", "", ""};
        Action("ActionSelectedValve")->trigger();
        // Beta is not among the favourites, so its valve can be shown only with the restriction
        // off; the action's check mark has to follow.
        EXPECT_FALSE(w.Selection().OnlyFavorites());
        EXPECT_FALSE(Action("ActionShowFavorites")->isChecked());
        EXPECT_EQ(TSIVSelection::Current(w.Selection().CDSSeries(), "SeriesName"), "B 20");
        EXPECT_EQ(w.SeriesInformation()->toPlainText(), "Federbelastet");
        Action("ActionShowFavorites")->trigger();
        EXPECT_EQ(w.FavouriteDialogs, 0) << "the list is not empty";
        EXPECT_TRUE(w.Selection().OnlyFavorites());
    }
    // The settings are read after the window has been destroyed. Favourites only was switched on
    // again last, hence the "1".
    Form.reset();
    EXPECT_EQ(Setting(ofSVFavorites), "Alpha\r\nGamma");
    EXPECT_EQ(Setting(ofSVOnlyFavorites), "1");
}

// Showing favourites without having any would leave an empty list, so the window asks for them
// first and then applies what was chosen.
TEST_F(SafetyValveWindow, FavouritesWithAnEmptyListAskForTheFavouritesFirst) {
    TProbeWindow& w = Open();
    ASSERT_TRUE(w.Selection().Favorites().isEmpty());
    w.Chosen = {"Delta"};
    // The list is empty at this point, so the replaced dialog runs once and delivers Delta before
    // the restriction takes effect.
    Action("ActionShowFavorites")->trigger();
    EXPECT_EQ(w.FavouriteDialogs, 1);
    EXPECT_TRUE(w.Selection().OnlyFavorites());
    EXPECT_EQ(Column(w.GridManufacturer()), QStringList{"Delta"});
    // Emptied while favourites only is on, the list shows everybody again.
    w.Chosen = {};
    Action("ActionEditFavorites")->trigger();
    EXPECT_FALSE(w.Selection().OnlyFavorites());
    // Closes the window so that the emptied list and the switched-off restriction are in the
    // settings when they are read.
    Form.reset();
    EXPECT_EQ(Setting(ofSVFavorites), "");
    EXPECT_EQ(Setting(ofSVOnlyFavorites), "0");
}

// Checks each maker's link twice, through the maker's action and through the series' action. Two
// links must open as web addresses and two must not open at all.
TEST_F(SafetyValveWindow, OnlyWebAddressesOpenAndOtherLinksDisableHomepage) {
    // Collects the addresses the window opens, so the test can compare them.
    TOpenedWebLinks opened;
    Open();
    QAction* home = Action("ActionManufacturerHomepage");
    QAction* seriesHome = Action("ActionSeriesHomepage");
    const struct {
        const char* Manufacturer;
        const char* Series;
        const char* Opened;
    } cases[] = {
        {"Alpha", "A 10", "https://maker.example/sv"},
        {"Beta", "B 20", "http://www.maker.example"},
        {"Gamma", "C 30", nullptr},
        {"Delta", "D 40", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Manufacturer);
        opened.Urls.clear();
        Goto(c.Manufacturer, c.Series);
        EXPECT_EQ(home->isEnabled(), c.Opened != nullptr);
        EXPECT_EQ(seriesHome->isEnabled(), c.Opened != nullptr) << "the series takes the maker's";
        // Both actions are triggered in every case, also when disabled, so the list of opened
        // addresses is checked as well as the enabled state.
        home->trigger();
        seriesHome->trigger();
        if (c.Opened)
            EXPECT_EQ(opened.Urls, (QStringList{c.Opened, c.Opened}));
        else
            EXPECT_TRUE(opened.Urls.isEmpty());
    }
}

// Follows the grid of valves through its states: colours at rest, colours when selected, an empty
// list, and a double click that accepts.
TEST_F(SafetyValveWindow, UserValvesAreGreenAnEmptyListDisablesOkAndADoubleClickIsOk) {
    TProbeWindow& w = Open();
    Goto("Alpha", "A 10");
    const QStringList valves = Column(w.GridBase());
    ASSERT_EQ(valves.size(), 2);
    QAbstractItemModel* model = w.GridBase()->model();
    for (int r = 0; r < 2; ++r) {
        // Record r + 1 and row r are the same valve, which allows the flag in the table to be
        // compared with the colours in the grid.
        w.Selection().CDSBase()->SetRecNo(r + 1);
        const bool user = TSIVSelection::Current(w.Selection().CDSBase(), "Flag") == "U";
        const QModelIndex index = model->index(r, 0);
        // An invalid colour means that the model sets none and the view uses its own.
        EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(),
                  user ? QColor(226, 239, 218) : QColor());
        EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(),
                  user ? QColor(Qt::black) : QColor());
    }
    EXPECT_TRUE(Action("ActionOk")->isEnabled());
    EXPECT_TRUE(Action("ActionApply")->isEnabled());
    // Selected, a user's valve is white on green.
    w.show();
    int user = -1;
    // Finds the user's valve by its colour, since the order of the two rows is not fixed by the
    // test.
    for (int r = 0; r < 2; ++r)
        if (model->index(r, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(226, 239, 218))
            user = r;
    ASSERT_GE(user, 0);
    w.Selection().CDSBase()->SetRecNo(user + 1);
    // Brings the grid's selection to the record just chosen; the selected colours are drawn for
    // that row.
    w.RefreshGrids();
    const QRect cell = w.GridBase()->visualRect(model->index(user, 0));
    const QImage image = w.GridBase()->viewport()->grab().toImage();
    // Measured close to the right edge of the cell at half its height, where the left part with
    // the text does not get in the way.
    EXPECT_EQ(image.pixelColor(cell.right() - 4, cell.center().y()), QColor(112, 173, 71));
    w.hide();
    // Gamma's only valve fails the pressure filter once it is above its range.
    Goto("Gamma", "C 30");
    TSelectionCase::Enter(Case->M()->psp(), 150);
    // Switched on after Goto, because Goto clears the filters. With the pressure of 150 entered
    // above, this one filter empties the list.
    w.Selection().SetPIsFiltered(true);
    w.RefreshGrids();
    EXPECT_TRUE(Column(w.GridBase()).isEmpty());
    EXPECT_FALSE(Action("ActionOk")->isEnabled());
    EXPECT_FALSE(Action("ActionApply")->isEnabled());
    // Going back to Alpha clears the pressure filter again, so there is a valve to accept although
    // the pressure is still 150.
    Goto("Alpha", "A 10");
    w.show();
    // Sends the grid's signal directly, without a mouse, and expects what "Ok" does: the valve is
    // applied and the window accepted.
    emit w.GridBase()->doubleClicked(model->index(0, 0));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(Doc()->VSeries()->GetText(), "A 10");
}

// First the value dialog on its own, which refuses to run without a source, then the window's size
// and selectors, with a picture of each page.
TEST_F(SafetyValveWindow, TheValueDialogNeedsASourceAndTheWindowOnScreen) {
    TDSafetyValve2 dialog;
    EXPECT_EQ(dialog.GetCaption(), "Ventilauswahl");
    // The missing source is reported by an exception before a window is created, as the null form
    // below shows.
    EXPECT_THROW(dialog.Execute(nullptr), ECompCalcLink);
    EXPECT_EQ(dialog.Form(), nullptr);

    TProbeWindow& w = Open();
    Goto("Alpha", "A 10");
    w.Pages()->setCurrentIndex(0);
    w.show();
    // The pages and the grids have to be up to date before the selectors are read and the picture
    // is taken.
    w.RefreshGrids();
    EXPECT_EQ(w.width(), 720);
    // The filter selectors follow the valve while their filters are off.
    EXPECT_EQ(w.findChild<QComboBox*>("cxComboBoxDN")->currentText(), "DN 50");
    EXPECT_EQ(w.findChild<QComboBox*>("cxComboBoxMaterialFilter")->currentText(), "Steel");
    EXPECT_EQ(w.ComboBoxMaterial()->currentText(), "Steel");
    EXPECT_EQ(w.ComboBoxPN()->currentText(), "PN 40");
    EXPECT_GE(w.height(), 720);
    EXPECT_TRUE(w.grab().save(ArtefactFile(QStringLiteral("SafetyValveDataBase.png"))));
    w.Pages()->setCurrentIndex(1);
    EXPECT_TRUE(w.grab().save(ArtefactFile(QStringLiteral("SafetyValveDataBaseFilter.png"))));
}

// Collects the names of the controls the Tab key reaches, starting at the first list, and checks
// the order in sections.
TEST_F(SafetyValveWindow, TabGoesFromTheListsToTheChoiceThePagesAndTheButtons) {
    TProbeWindow& w = Open();
    Goto("Alpha", "A 10");
    w.show();
    QStringList order;
    // The focus chain is a ring, so the walk ends when the next widget is the first one again. The
    // limit of 40 names is a second stop.
    for (QWidget* f = w.GridManufacturer(); order.size() < 40; f = f->nextInFocusChain()) {
        // The chain also contains hidden, disabled and click-only widgets; the Tab key passes over
        // them, so they are left out.
        if (f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus))
            order << f->objectName();
        if (f->nextInFocusChain() == w.GridManufacturer()) break;
    }
    // Gives the position of a control in the collected order, or -1 if the Tab key does not reach
    // it.
    const auto at = [&](const char* Name) { return order.indexOf(QLatin1String(Name)); };
    EXPECT_EQ(order.mid(0, 5), (QStringList{"cxGridManufacturer", "cxGridSeries", "cxGridBase",
                                            "cxLookupComboBoxMaterial", "cxLookupComboBoxPN"}));
    // The fields of the page come before its checks, the buttons last.
    const qsizetype field = order.indexOf(QRegularExpression(QStringLiteral("CalcNumContainer.*")));
    ASSERT_GE(field, 0);
    // The position is that of the first calculation field in the order, found by a pattern because
    // its name carries a varying ending.
    EXPECT_GT(field, at("cxLookupComboBoxPN"));
    EXPECT_LT(field, at("CheckBoxA0Filter"));
    EXPECT_LT(at("CheckBoxPFilter"), at("cxDBMemoSeries"));
    // From the buttons back to the top: the options of the tool bar.
    EXPECT_EQ(order.mid(at("ButtonHelp")), (QStringList{"ButtonHelp", "ButtonOk", "ButtonCancel",
                                                        "ButtonApply", "ButtonOptionen"}));
}

// Opens the series form from the window and checks that it can be looked at but not changed, and
// that the selection is the same afterwards.
TEST_F(SafetyValveWindow, TheSeriesInformationShowsTheSeriesReadOnly) {
    TProbeWindow& w = Open();
    Goto("Beta", "B 20");
    QAction* info = Action("ActionSeriesInfo");
    ASSERT_TRUE(info->isEnabled());
    bool shown = false;
    // Set up before the action is triggered, because the modal form blocks that call until its OK
    // button is clicked in here.
    WhenModal<TFormEditSiVSeries>([&](TFormEditSiVSeries& form) {
        shown = true;
        EXPECT_TRUE(form.IsJustRead());
        EXPECT_TRUE(form.OnlyRead());
        EXPECT_EQ(form.EditSeriesName()->text(), "B 20");
        EXPECT_EQ(form.LookupManufacturer()->currentText(), "Beta");
        EXPECT_EQ(form.GridMaterial()->model()->rowCount(), 1);
        EXPECT_FALSE(form.ActionAddMat()->isEnabled());
        form.ButtonOK()->click();
    });
    info->trigger();
    // The checks above run inside the timer's function. Without this flag the test would pass even
    // if the form never appeared.
    EXPECT_TRUE(shown);
    EXPECT_EQ(TSIVSelection::Current(w.Selection().CDSSeries(), "SeriesName"), "B 20");
    // The form worked on the series without leaving a record open for editing.
    EXPECT_EQ(w.Selection().CDSSeries()->State(), dsBrowse);
}

// Sets a lift that differs from the suggestion, takes the suggestion over through the lift's
// button, and then follows the undo history through the later apply.
TEST_F(SafetyValveWindow, TheLargestLiftTakesTheSuggestedLiftOver) {
    // A large valve whose gas capacity rises linearly up to a lift of 0.3 d0.
    Data.Valve(102, 10, 5000, {{"TypNo", "A3"}, {"HGasPoly", 50}});
    // The curve is the line t / 0.3: lift 0.15 gives 0.5 and lift 0.3, the upper end, gives 1.
    Add(Data.DB->SIVCurve, {{"CurveID", 50},
                            {"FunctionTypeID", 1},
                            {"Tmin", 0.0},
                            {"Tmax", 0.3},
                            {"K0", 0.0},
                            {"K1", 1 / 0.3},
                            {"Ylog", false}});
    TProbeWindow& w = Open();
    Goto("Alpha", "A 10");
    w.Selection().NoFilter();
    ASSERT_TRUE(w.Selection().CDSBase()->Locate("ValveId", 102));
    // The valve has to be in the document first; the suggestion is calculated from it.
    Action("ActionApply")->trigger();
    TCalcModule* main = Doc()->MCMSafetyValves();
    auto* use = qobject_cast<TCalcSwitch*>(main->CalcItemByName(QStringLiteral("UsehMax")));
    ASSERT_NE(use, nullptr);
    // Switches the limited lift on, which is what brings its field into use.
    use->SetChecked(true);
    auto* suggested = qobject_cast<TCalcParameter*>(main->CalcItemByName(QStringLiteral("HSugg")));
    auto* lift = qobject_cast<TCalcParameter*>(main->CalcItemByName(QStringLiteral("hMaxValve")));
    ASSERT_TRUE(suggested && lift);
    ASSERT_TRUE(MathUtil::IsAvail(suggested->GetValue()))
        << "a valve of the database suggests a lift";
    // Twice the suggestion, so that a take-over changes the value visibly. Were both equal, a
    // button without effect would pass the test.
    lift->SetValue(suggested->GetValue() * 2);
    TCalcNumContainer* field = nullptr;
    for (auto* f : w.findChildren<TCalcNumContainer*>())
        if (f->CalcItem() == lift) field = f;
    ASSERT_NE(field, nullptr);
    // The button's effect comes from the dialog attached to the field, so its type is checked
    // before it is opened.
    ASSERT_NE(qobject_cast<TDUseHOpt*>(field->Dialog()), nullptr);
    const int32_t steps = Doc()->HistoryCount();
    // The suggestion follows the lift: the value shown is the one taken.
    const Extended expected = suggested->GetValue();
    bool shown = false;
    // Registered ahead of ShowDialog, which does not return until the form has been closed by its
    // button.
    WhenModal<TFormUsehOpt>([&](TFormUsehOpt& form) {
        shown = true;
        EXPECT_EQ(form.windowTitle(), "Optimalen Hub uebernehmen");
        form.ButtonOk()->click();
    });
    field->CalcNumEdit()->ShowDialog();
    EXPECT_TRUE(shown);
    // The lift keeps its own significant digits.
    EXPECT_NEAR(double(lift->GetValue()), double(expected), 1e-4 * double(expected));
    // The suggestion may have moved with the lift, so the result is also checked against the
    // doubled value, which would mean that nothing was taken over.
    EXPECT_NE(lift->GetValue(), 2 * expected);
    EXPECT_EQ(Doc()->HistoryCount(), steps) << "the window records its changes when applied";
    Action("ActionApply")->trigger();
    // Setting the lift and taking the suggestion over become one undo step here, and recording it
    // leaves the lift as it was.
    EXPECT_EQ(Doc()->HistoryCount(), steps + 1);
    EXPECT_NEAR(double(lift->GetValue()), double(expected), 1e-4 * double(expected));
}

} // namespace fSafetyValveDataBaseTest
