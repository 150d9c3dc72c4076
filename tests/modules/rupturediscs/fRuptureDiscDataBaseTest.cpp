// The rupture-disc selection window over a calculated API 520 gas case: the
// take-over into the document as one calculation and one undo step, the
// last choice in the settings, the materials of the current disc, the
// marks of the grids, the links it opens, the value dialog that opens it,
// and a screenshot with the fields and captions at their width.
#include "modules/rupturediscs/fRuptureDiscDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/SyncObjs.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/CDS.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/rupturediscs/DRuptureDiscs.h"
#include "modules/rupturediscs/URDSelection.h"
#include "modules/rupturediscs/fEditRDSeries.h"
#include "tests/modules/rupturediscs/RDSelectionCase.h"
#include "tests/modules/rupturediscs/RDSelectionFixture.h"
#include "tests/shared/ArtefactFile.h"
#include "tests/shared/forms/OpenedWebLinks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

#include <tuple>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fRuptureDiscDataBaseTest {

using namespace RDSelectionTest;

namespace {

// The default is empty and the found flag is dropped, so a value that was never stored and one
// stored as empty text read the same here.
QString Setting(teFQRegistryFields Field) {
    bool found = false;
    return uRegisterOptions::MainSettingsManager().ReadString(rkFileDialog, Field, QString(), found,
                                                              rrmOnlyUser);
}

// Writes under the same key and user-only scope that Setting reads. A test that wants the window
// to start from a stored choice has to call this before Open.
void Store(teFQRegistryFields Field, const QString& Value) {
    uRegisterOptions::MainSettingsManager().WriteString(rkFileDialog, Field, Value, rrmOnlyUser);
}

// Display texts of the first column in model row order, so comparing the list checks filtering and
// sorting together.
QStringList Column(QTableView* Grid) {
    QStringList texts;
    for (int r = 0; r < Grid->model()->rowCount(); ++r)
        texts << Grid->model()->index(r, 0).data().toString();
    return texts;
}

// Each test runs against an active document that already holds the calculated example. Source
// links that document to the window, Open builds the window over Source, and Goto moves the
// window's datasets to a maker and series. After that the tests trigger the window's actions and
// read the result back from Doc, the settings or the grids.
class RuptureDiscWindow : public RDSelectionFixture {
protected:
    void SetUp() override {
        // Applying a choice writes both values and TearDown leaves them in place, so they are
        // cleared here. Otherwise a maker chosen in one test could preselect the lists of the
        // next.
        for (const teFQRegistryFields f : {ofRDManufacturer, ofRDSeries})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, f, rrmOnlyUser);
        RDSelectionFixture::SetUp();
        {
            // The pipe classes the document's pipe-class switch offers.
            TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
            TClientDataSet* classes = CDS::DataModuleMaterial()->MATPipeClasses;
            classes->EmptyDataSet();
            // The ids and standards are crossed for ANSI (id 1, standard 2) and DIN (id 2,
            // standard 1), so code that took one column for the other would pick the wrong class.
            for (const auto& [id, standard, name] :
                 {std::tuple{1, 2, "ANSI"}, std::tuple{2, 1, "DIN"}, std::tuple{3, 3, "EN"}})
                Add(classes,
                    {{"PipeClassId", id}, {"StandardId", standard}, {"PipeClassName", name}});
        }
        Doc->SetNoOptimization(true);
        Doc->SetActive(true);
        ApiExample1(Doc.get());
        // History is switched on only once the example's inputs are in. Tests still compare
        // HistoryCount with a value taken just before the action, not with a fixed number.
        Doc->SetUseHistory(true);
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Doc.get());
    }
    void TearDown() override {
        // The window works on Source, and Source on Doc, so they are released in that order before
        // the document is deactivated.
        Form.reset();
        Source.reset();
        Doc->SetActive(false);
        RDSelectionFixture::TearDown();
        TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
        CDS::DataModuleMaterial()->MATPipeClasses->EmptyDataSet();
    }
    // The reference stays valid until Form is reset or Open is called again. A failed
    // initialisation is reported but does not stop the test.
    TFormRuptureDiscDatabase& Open() {
        Form = std::make_unique<TFormRuptureDiscDatabase>();
        EXPECT_TRUE(Form->InitCalcComponents(Source.get(), true));
        return *Form;
    }
    // Every filter off, then the maker and series.
    void Goto(const char* Manufacturer, const char* Series) {
        TFormRuptureDiscDatabase& w = *Form;
        // A filter left on could hide the wanted maker or series and make Locate fail. A test that
        // needs a filter must therefore switch it on after Goto, not before.
        w.SetPhaseIsFiltered(false);
        w.SetDNIsFiltered(false);
        w.SetPIsFiltered(false);
        w.SetTIsFiltered(false);
        TRDSelection& s = w.Selection();
        // A failed ASSERT leaves only Goto, not the calling test, which then goes on from wherever
        // the datasets stand.
        ASSERT_TRUE(s.CDSManufacturer()->Locate("ManufacturerName", Manufacturer));
        ASSERT_TRUE(s.CDSSeries()->Locate("SeriesName", Series));
        w.RefreshGrids();
    }
    // The name is the Qt object name of the action. findChild returns null for an unknown one, so
    // renaming an action in the window means changing these strings too.
    QAction* Action(const char* Name) const { return Form->findChild<QAction*>(Name); }

    // Declared before Form, so that even without TearDown's resets the window would be destroyed
    // first.
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TFormRuptureDiscDatabase> Form;
};

} // namespace

TEST_F(RuptureDiscWindow, ApplyingIsOneCalculationAndOneUndoStepAndSurvivesCancel) {
    auto* pipeClass = Doc->PipeClass();
    ASSERT_NE(pipeClass, nullptr);
    // Starting from DIN makes both outcomes visible: the first series must leave the class alone,
    // the second must change it to ANSI.
    pipeClass->SetStandardId(pcDIN);
    TFormRuptureDiscDatabase& w = Open();
    TRDSelection& s = w.Selection();
    Goto("Alpha", "A Gas");
    ASSERT_TRUE(s.CDSBase()->Locate("RDID", 100));
    ASSERT_TRUE(s.LocateMaterial("Nickel"));
    // Searched in lower case while the document later holds "Alle", so the lookup ignores case and
    // the text taken over is the one from the table.
    ASSERT_TRUE(TRDSelection::LocateText(s.CDSMDR(), "MDR", "alle"));
    ASSERT_TRUE(TRDSelection::LocateText(s.CDSBT(), "BT", "5 %"));
    int calculations = 0;
    // Applying sets maker, series, disc, material and both tolerance choices. A count of 1 shows
    // that they reach the document as a single calculation. The callback refers to a local
    // variable and is removed right after the action.
    Doc->AfterLastCalculate = [&](QObject*) { ++calculations; };
    const int32_t steps = Doc->HistoryCount();
    Action("ActionApply")->trigger();
    Doc->AfterLastCalculate = nullptr;
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(Doc->HistoryCount(), steps + 1);
    EXPECT_EQ(Doc->VManufacturer()->GetText(), "Alpha");
    EXPECT_EQ(Doc->VSeries()->GetText(), "A Gas");
    EXPECT_EQ(Doc->OnlyFittingValves()->GetText(), "DN 1, F");
    EXPECT_EQ(Doc->VMaterial()->GetText(), "Nickel");
    EXPECT_EQ(Doc->MDRanges()->GetText(), "Alle");
    EXPECT_EQ(Doc->Tolerances()->GetText(), "5 %");
    EXPECT_EQ(pipeClass->GetStandardId(), pcDIN) << "standard 1 leaves a DIN pipe class";
    EXPECT_EQ(Setting(ofRDManufacturer), "Alpha");
    EXPECT_EQ(Setting(ofRDSeries), "A Gas");
    EXPECT_NE(w.result(), int(QDialog::Accepted)) << "the window stays open";
    // The document's choice is drawn bold.
    for (QTableView* grid : {w.GridManufacturer(), w.GridSeries(), w.GridBase(), w.GridMaterial(),
                             w.GridMDR(), w.GridBT()}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // Exactly one bold row is expected per grid: 0 would mean the document's choice is not
        // marked, 2 that an unrelated row is. Rows without a font of their own yield a default
        // QFont, which counts as 0.
        int bold = 0;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            bold += grid->model()->index(r, 0).data(Qt::FontRole).value<QFont>().bold();
        EXPECT_EQ(bold, 1);
    }
    // A series of standard 2 makes the pipe class ANSI.
    Goto("Alpha", "A Liquid");
    Action("ActionApply")->trigger();
    EXPECT_EQ(pipeClass->GetStandardId(), pcANSI);
    EXPECT_EQ(Doc->OnlyFittingValves()->GetText(), "DN 1, L");
    // "Abbrechen" after "Uebernehmen" keeps the choice.
    w.reject();
    // From here on w refers to a destroyed window, so the remaining checks go through Doc only.
    Form.reset();
    EXPECT_EQ(Doc->VSeries()->GetText(), "A Liquid");
    EXPECT_EQ(Doc->OnlyFittingValves()->GetText(), "DN 1, L");
}

TEST_F(RuptureDiscWindow, ANewCalculationOpensAtTheMakerAndSeriesLastApplied) {
    // A disc of Beta's that suits the calculation.
    Data.Size(4, "DN 100", 100);
    Data.Disc(201, 20, 4, 100, "B");
    Data.DiscMaterial(8, 201, 20, 1, 0, 100, 500);
    // Both values must be stored before the window opens. The document's own maker is empty, as
    // asserted below, so the preselection can only come from the settings.
    Store(ofRDManufacturer, "Beta");
    Store(ofRDSeries, "B 20");
    ASSERT_TRUE(Doc->VManufacturer()->GetText().isEmpty());
    TFormRuptureDiscDatabase& w = Open();
    EXPECT_EQ(TRDSelection::Current(w.Selection().CDSManufacturer(), "ManufacturerName"), "Beta");
    EXPECT_EQ(TRDSelection::Current(w.Selection().CDSSeries(), "SeriesName"), "B 20");
    EXPECT_EQ(Column(w.GridBase()), QStringList{"DN 100, B"});
    // Nothing found: the filters start on.
    EXPECT_TRUE(w.PhaseIsFiltered());
    EXPECT_TRUE(w.PIsFiltered());
    EXPECT_TRUE(w.TIsFiltered());
    EXPECT_EQ(w.DNIsFiltered(), w.Selection().SizeSearchEnabled());
    EXPECT_EQ(w.findChild<QCheckBox*>("CheckBoxDN")->isEnabled(),
              w.Selection().SizeSearchEnabled());
}

TEST_F(RuptureDiscWindow, DiscsShowTheirMaterialsUserDiscsAreGreenAndAnEmptyListDisablesOk) {
    TFormRuptureDiscDatabase& w = Open();
    Goto("Alpha", "A Gas");
    EXPECT_EQ(Column(w.GridBase()).size(), 2) << "the disc without a material is never listed";
    QAbstractItemModel* model = w.GridBase()->model();
    int user = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        const bool isUser = model->index(r, 0).data().toString() == "DN 3, F";
        if (isUser) user = r;
        // A row without a colour of its own returns no data for the role, which converts to an
        // invalid QColor and equals QColor().
        EXPECT_EQ(model->index(r, 0).data(Qt::BackgroundRole).value<QColor>(),
                  isUser ? QColor(226, 239, 218) : QColor());
        EXPECT_EQ(model->index(r, 0).data(Qt::ForegroundRole).value<QColor>(),
                  isUser ? QColor(Qt::black) : QColor());
    }
    ASSERT_GE(user, 0);
    // Choosing a disc in its grid shows its materials at once.
    w.show();
    w.GridBase()->setCurrentIndex(model->index(user, 0));
    EXPECT_EQ(TRDSelection::Current(w.Selection().CDSBase(), "RDID"), "101");
    EXPECT_EQ(Column(w.GridMaterial()), QStringList{"Steel"});
    // With two rows, 1 - user is the other one: 0 becomes 1 and 1 becomes 0.
    w.GridBase()->setCurrentIndex(model->index(1 - user, 0));
    EXPECT_EQ(Column(w.GridMaterial()), (QStringList{"Nickel", "Steel"})) << "sorted by name";
    // Selected, a user's disc is white on green.
    w.GridBase()->setCurrentIndex(model->index(user, 0));
    w.RefreshGrids();
    // The pixel is sampled 4 px inside the right edge at mid-height, away from the short text and
    // the cell border, so it shows the plain selection colour. The window has to be shown by then
    // for the cell to have a place.
    const QRect cell = w.GridBase()->visualRect(model->index(user, 0));
    const QImage image = w.GridBase()->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(cell.right() - 4, cell.center().y()), QColor(112, 173, 71));
    EXPECT_TRUE(Action("ActionOk")->isEnabled());
    EXPECT_TRUE(Action("ActionApply")->isEnabled());
    // A Weak's only disc fails the pressure filter.
    w.Selection().SetShowEmptySeries(true);
    Goto("Alpha", "A Weak");
    // Set after Goto, which has just switched this filter off.
    w.SetPIsFiltered(true);
    EXPECT_TRUE(Column(w.GridBase()).isEmpty());
    EXPECT_FALSE(Action("ActionOk")->isEnabled());
    EXPECT_FALSE(Action("ActionApply")->isEnabled());
    // A double click on a disc is "Ok".
    Goto("Alpha", "A Gas");
    emit w.GridBase()->doubleClicked(model->index(0, 0));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(Doc->VSeries()->GetText(), "A Gas");
}

TEST_F(RuptureDiscWindow, OnlyWebAddressesOpenAndOtherLinksDisableHomepage) {
    TOpenedWebLinks opened;
    TFormRuptureDiscDatabase& w = Open();
    QAction* home = Action("ActionManufacturerHomepage");
    QAction* seriesHome = Action("ActionSeriesHomepage");
    const struct {
        const char* Manufacturer;
        const char* Series;
        const char* Maker;
        const char* OfSeries;
    } cases[] = {
        // A series without a link of its own takes the maker's.
        {"Alpha", "A Gas", "https://alpha.example/rd", "https://alpha.example/rd"},
        {"Alpha", "A Liquid", "https://alpha.example/rd", nullptr},
        {"Beta", "B 20", nullptr, nullptr},
        {"Gamma", "C 30", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        Goto(c.Manufacturer, c.Series);
        EXPECT_EQ(home->isEnabled(), c.Maker != nullptr);
        EXPECT_EQ(seriesHome->isEnabled(), c.OfSeries != nullptr);
        // Cleared for each case, so that links opened by the previous one do not count. Triggering
        // a disabled action does nothing, hence only the non-null addresses are expected, the
        // maker's first. For "A Gas" the same address appears twice.
        opened.Urls.clear();
        home->trigger();
        seriesHome->trigger();
        QStringList expected;
        for (const char* url : {c.Maker, c.OfSeries})
            if (url) expected << url;
        EXPECT_EQ(opened.Urls, expected);
    }
    EXPECT_TRUE(Action("ActionSeriesInfo")->isEnabled()) << "a series to show";
    Goto("Alpha", "A Gas");
    EXPECT_EQ(w.SeriesInformation()->toPlainText(), "Gasscheibe");
}

TEST_F(RuptureDiscWindow, TheValueDialogNeedsASourceAndTheWindowFitsItsTexts) {
    TDSelectRuptureDisc dialog;
    EXPECT_EQ(dialog.GetCaption(), "Auswahl");
    // Without a source the call throws before any window is created, which the null Form()
    // confirms.
    EXPECT_THROW(dialog.Execute(nullptr), ECompCalcLink);
    EXPECT_EQ(dialog.Form(), nullptr);

    TFormRuptureDiscDatabase& w = Open();
    Goto("Alpha", "A Gas");
    // Widths and visibility mean something only once the window is shown; the size checks and the
    // focus walk below rely on both.
    w.show();
    w.RefreshGrids();
    EXPECT_GE(w.width(), 800);
    EXPECT_GE(w.height(), 420);
    EXPECT_EQ(w.windowTitle(), "Berstscheibenauswahl");
    // No cut check-box caption, every field wide enough for value and unit.
    for (QCheckBox* box : w.findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_GE(box->width(), box->sizeHint().width());
    }
    const auto fields = w.findChildren<TCalcNumContainer*>();
    EXPECT_EQ(fields.size(), 14);
    for (QLineEdit* edit : w.findChildren<QLineEdit*>()) {
        // Skips hidden edits and those belonging to other controls, leaving the inner edits of the
        // calculation fields.
        if (!edit->isVisible() || !qobject_cast<TCalcNumContainer*>(edit->parentWidget())) continue;
        SCOPED_TRACE(edit->parentWidget()->objectName().toStdString());
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 6);
    }
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    // Tab reaches the lists, the options and the fields.
    QStringList order;
    // The focus chain is a ring, so the walk ends when the next widget is the starting grid again;
    // the limit of 80 names is a second stop.
    for (QWidget* f = w.GridManufacturer(); order.size() < 80; f = f->nextInFocusChain()) {
        if (f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus))
            order << f->objectName();
        if (f->nextInFocusChain() == w.GridManufacturer()) break;
    }
    EXPECT_EQ(order.mid(0, 5), (QStringList{"cxGridManufacturer", "cxGridSeries", "cxGridBase",
                                            "cxGridMaterial", "CheckBoxPhase"}));
    EXPECT_LT(order.indexOf("cxLookupComboBoxStandard"), order.indexOf("cxGridMDR"));
    // indexOf gives -1 for a missing name, which would satisfy the comparison above, so the
    // presence of the combo box is checked separately.
    EXPECT_GE(order.indexOf("cxLookupComboBoxStandard"), 0);
    EXPECT_LT(order.indexOf("cxGridBT"), order.indexOf("ButtonOk"));
    EXPECT_TRUE(w.grab().save(ArtefactFile(QStringLiteral("RuptureDiscDataBase.png"))));
}

TEST_F(RuptureDiscWindow, TheSeriesInformationShowsTheSeriesReadOnly) {
    TFormRuptureDiscDatabase& w = Open();
    Goto("Alpha", "A Gas");
    QAction* info = Action("ActionSeriesInfo");
    ASSERT_TRUE(info->isEnabled());
    bool shown = false;
    // The action blocks in the modal dialog's event loop, so the checks are queued beforehand and
    // run inside that loop. A failed ASSERT leaves only the lambda; the flag then stays false.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFormEditRDSeries*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr) << "no series view";
        shown = true;
        EXPECT_TRUE(form->IsJustRead());
        EXPECT_TRUE(form->OnlyRead());
        EXPECT_EQ(form->EditSeriesName()->text(), "A Gas");
        EXPECT_EQ(form->LookupManufacturer()->currentText(), "Alpha");
        EXPECT_FALSE(form->LookupManufacturer()->isEnabled());
        // Only the German description there is: it shows.
        EXPECT_FALSE(form->MemoDescription(1)->isHidden());
        EXPECT_EQ(form->MemoDescription(1)->toPlainText(), "Gasscheibe");
        // Closes the dialog, which lets the trigger call below return.
        form->ButtonOK()->click();
    });
    info->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.Selection().CDSSeries()->FieldByName("SeriesName")->AsString(), "A Gas");
    // Viewing must leave the dataset on the same series and not in an edit state.
    EXPECT_EQ(w.Selection().CDSSeries()->State(), dsBrowse);
}

} // namespace fRuptureDiscDataBaseTest
