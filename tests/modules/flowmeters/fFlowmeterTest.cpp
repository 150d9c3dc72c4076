// The selection dialog of pitot tubes over a flow-element document: the
// series filter from the document's pressure, diameter and phase, the
// opening on the document's or the last maker, the take-over into the
// document, the maker's web link, the marks of the grids, the value dialog
// that opens it and a screenshot.
#include "modules/flowmeters/fFlowmeter.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/dmFMDB.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modules/flowmeters/DFlowMeter.h"
#include "modules/flowmeters/fPitots.h"
#include "shared/forms/FEditManufacturer.h"
#include "shared/forms/UWebLink.h"
#include "tests/modules/flowmeters/FlowElementDocumentFixture.h"
#include "tests/modules/flowmeters/FlowMeterTableRows.h"
#include "tests/shared/ArtefactFile.h"
#include "tests/shared/forms/OpenedWebLinks.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QImage>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fFlowmeterTest {

using namespace FlowElementDocumentTest;

namespace {

// Counts the information windows instead of showing them.
class TProbeWindow : public TFormFlowmeterDataBase {
public:
    // One entry per information window, in the order of the calls; the prefix tells the maker's
    // window from the series window.
    QStringList Shown;

protected:
    // The form arrives ready to be shown, so its title can be recorded without starting a modal
    // loop that would block the test.
    void ShowManufacturer(TFormEditManufacturer& Form) override {
        Shown << QStringLiteral("maker ") + Form.windowTitle();
    }
    void ShowSeries(TFormPitots& Form) override {
        // The text of Memo2 is recorded as well, which proves that the window was loaded with the
        // series selected in the grid and not merely opened.
        Shown << QStringLiteral("series ") + Form.windowTitle() + u' ' +
                     Form.Memo2()->toPlainText();
    }
};

// Reads through the grid's model and not through the dataset, so the list holds the rows as
// displayed, after filter and sort order. A grid without rows gives an empty list.
QStringList Column(QTableView* Grid, int Column = 0) {
    QStringList texts;
    for (int r = 0; r < Grid->model()->rowCount(); ++r)
        texts << Grid->model()->index(r, Column).data().toString();
    return texts;
}

// Looks only at the user's own settings, the same place that SetUp and TearDown delete from. The
// flag found is dropped, so a missing entry and an empty one both come back as an empty string.
QString StoredMaker() {
    bool found = false;
    return uRegisterOptions::MainSettingsManager().ReadString(rkFileDialog, ofFMManufacturer,
                                                              QString(), found, rrmOnlyUser);
}

// Each test starts with four makers, seven series and a document at 20 bar and 100 mm in phase
// entry 0. A test first adjusts the document, then calls Open, because the dialog takes its start
// row and filter from the document at that moment.
class FlowmeterDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // A maker remembered by an earlier test would decide the row on which a dialog over a
        // document without maker opens.
        uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, ofFMManufacturer,
                                                            rrmOnlyUser);
        db = dmFMDB::DataModuleFMDB();
        db->ClearValveDatabase();
        // Language 2 is the German one here: the tests expect German captions and the German link
        // and description before the English ones.
        db->SetLanguageNo(2);
        // Has an English link only, so under language 2 it shows the fallback to the other
        // language.
        Add(db->FMManufacturer, {{"ManufacturerID", 3},
                                 {"ManufacturerName", "Sondenbau"},
                                 {"EnglishLink", "https://probe.example/en"}});
        Add(db->FMManufacturer, {{"ManufacturerID", 4}, {"ManufacturerName", "Anders"}});
        // Has both links, which makes the order of preference visible. The blanks around the
        // German one must be gone when it is opened.
        Add(db->FMManufacturer, {{"ManufacturerID", 5},
                                 {"ManufacturerName", "Dritte"},
                                 {"GermanLink", " https://dritte.example/de "},
                                 {"EnglishLink", "https://dritte.example/en"}});
        // A link that is filled in but is no web address; the homepage action has to treat it like
        // a missing one.
        Add(db->FMManufacturer, {{"ManufacturerID", 6},
                                 {"ManufacturerName", "Fremd"},
                                 {"GermanLink", "file:///etc/passwd"}});
        // The numbers are pressure from and to, then diameter from and to. At 20 bar, 100 mm and
        // liquid SB-L passes all conditions, while SB-G fails twice: its pressure ends at 10 and
        // it is marked for gas only.
        Series(30, 3, "SB-L", 1, 40, 50, 2000, {{"Liquid", true}, {"Info", "Fluessig"}});
        Series(31, 3, "SB-G", 1, 10, 50, 500, {{"Gas", true}, {"InfoE", "Gas only"}});
        // Passes every condition and carries the flag U, which marks a user's own series and gives
        // it the green background.
        Series(32, 3, "SB-U", 0, 100, 10, 5000,
               {{"Liquid", true}, {"Gas", true}, {"Vapour", true}, {"Flag", "U"}});
        // Differs from SB-U in the phase alone, so its coming and going in the grid shows the
        // phase condition by itself.
        Series(33, 3, "SB-V", 0, 100, 10, 5000, {{"Vapour", true}});
        // The other makers get one series each, so a change of maker is recognised by a single
        // different row.
        Series(40, 4, "AN-1", 0, 100, 10, 5000, {{"Liquid", true}});
        Series(50, 5, "DR-1", 0, 100, 10, 5000, {{"Liquid", true}});
        Series(60, 6, "FR-1", 0, 100, 10, 5000, {{"Liquid", true}});
        // Belongs to SB-G, whose curve number equals its series number 31.
        Add(db->FMPoints, {{"CurveId", 31}, {"MeasurePointId", 1}, {"x", 100}, {"y", 0.7}});
        Case = std::make_unique<TFlowElementDocumentFixture>();
        Case->Doc->BeginSetValues();
        // Entry 0 leads to the condition on the field Liquid. The 20 and 100 typed below are the
        // numbers that reappear in the filter texts of the tests.
        Case->M()->Phase()->SetSwitchStatus(0);
        Case->M()->EnterDi()->SetSwitchStatus(edDi);
        Type(Case->M()->P1(), 20);
        Type(Case->M()->DiP(), 100);
        Case->Doc->EndSetValues();
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Case->Doc.get());
    }
    // Taken down from the user to the used: the dialog works on Source, and Source is linked to
    // the document held by Case. The tables are emptied only when no dialog displays them any
    // more.
    void TearDown() override {
        Form.reset();
        Source.reset();
        Case.reset();
        // The data module outlives the test, so the language has to be put back for the tests that
        // follow.
        db->SetLanguageNo(1);
        db->ClearValveDatabase();
        uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, ofFMManufacturer,
                                                            rrmOnlyUser);
    }
    // Appends one series record. Id serves as series number and as curve number, and More adds the
    // fields that differ between records; a phase not listed there is not written at all, not even
    // as false.
    void Series(int Id, int Maker, const char* Name, double PMin, double PMax, double DiMin,
                double DiMax, std::initializer_list<std::pair<const char*, QVariant>> More) {
        TClientDataSet* t = db->FMSeries;
        t->Append();
        // Only the first element spells out its type; the list takes it from there and the other
        // braces are converted to it.
        for (const auto& [field, value] :
             {std::pair<const char*, QVariant>{"SeriesId", Id}, {"CurveId", Id},
              {"ManufacturerId", Maker}, {"SeriesName", Name}, {"Pmin", PMin}, {"Pmax", PMax},
              {"Dimin", DiMin}, {"Dimax", DiMax}})
            t->FieldByName(QLatin1String(field))->SetValue(value);
        for (const auto& [field, value] : More)
            t->FieldByName(QLatin1String(field))->SetValue(value);
        t->Post();
    }
    TSCMFlowMeters* Doc() const { return Case->Doc.get(); }
    // Writes plain names into the document, as a stored choice would stand there; an empty string
    // means no choice. Call it before Open.
    void Choose(const char* Maker, const char* Series) {
        Doc()->GetVManufacturer()->SetText(QString::fromLatin1(Maker));
        Doc()->GetVSeries()->SetText(QString::fromLatin1(Series));
    }
    // Builds a new dialog over the document and drops the previous one, so a reference from an
    // earlier call must not be used afterwards.
    TProbeWindow& Open() {
        Form = std::make_unique<TProbeWindow>();
        EXPECT_TRUE(Form->InitCalcComponents(Source.get(), true));
        return *Form;
    }
    QAction* Action(const char* Name) const { return Form->findChild<QAction*>(Name); }
    // An empty list has no current record to read from, hence the empty string.
    QString Current(TYRKClientDataSet* List, const char* Field) const {
        return List->IsEmpty() ? QString() : List->FieldByName(QLatin1String(Field))->AsString();
    }

    TDataModuleFMDB* db = nullptr;
    // The members are declared in the order in which they depend on each other, so that their
    // destruction in reverse order also ends the dialog before its source and document.
    std::unique_ptr<TFlowElementDocumentFixture> Case;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TProbeWindow> Form;
};

} // namespace

TEST_F(FlowmeterDialog, TheFilterJoinsMakerPressureDiameterAndPhase) {
    Choose("Sondenbau", "SB-L");
    TProbeWindow& w = Open();
    // Every further condition wraps all earlier ones in parentheses, so the maker's sits innermost
    // and the phase stands last. The whole text is compared to pin down both the order and the
    // numbers 20 and 100.
    EXPECT_EQ(w.CDSSeries()->Filter(),
              "((((ManufacturerID=3)) and ((pMin <= 20) and (pMax >= 20))) and "
              "((DiMin <= 100) and (DiMax >= 100))) and (Liquid)");
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U"}));
    // The grid opens on the series named in the document, not just on any suitable row.
    EXPECT_EQ(Current(w.CDSSeries(), "SeriesName"), "SB-L");
    EXPECT_TRUE(w.CheckBoxFilter()->isChecked());
    for (QCheckBox* b : {w.CheckBoxPFilter(), w.CheckBoxDiFilter(), w.CheckBoxPhaseFilter()}) {
        EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(b->isEnabled());
    }
    // Each condition leaves with its box; the pressure 20 bar is beyond SB-G.
    w.SetPhaseFiltered(false);
    // Without the phase SB-V appears.
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U", "SB-V"}));
    w.SetPFiltered(false);
    // With the pressure gone too, SB-G joins in. It comes first although it was added after SB-L,
    // because the rows are ordered by name.
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-G", "SB-L", "SB-U", "SB-V"}));
    EXPECT_FALSE(w.CheckBoxPFilter()->isChecked());
    // The main switch leaves the maker as the only condition and disables the three single boxes.
    w.SetFiltered(false);
    EXPECT_EQ(w.CDSSeries()->Filter(), "(ManufacturerID=3)");
    EXPECT_FALSE(w.CheckBoxDiFilter()->isEnabled());
    // A new pressure in the dialog filters the series at once.
    w.SetFiltered(true);
    // The single boxes keep their own state while the main switch is off: pressure was switched
    // off above and has to be switched on again, and the phase is still off, which is why SB-V
    // stays in the list.
    w.SetPFiltered(true);
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U", "SB-V"}));
    Doc()->BeginSetValues();
    Type(Case->M()->P1(), 60);
    Doc()->EndSetValues();
    // 60 bar lies above the 40 of SB-L and the 10 of SB-G; the other two reach 100.
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-U", "SB-V"}));
}

TEST_F(FlowmeterDialog, NumbersOfTheFilterKeepAPointUnderAnyStartFormat) {
    // A reference to the global settings, so the assignments below change them for the whole
    // process; the copy saved is what restores them.
    TFormatSettings& global = Rtl::FormatSettings();
    const TFormatSettings saved = global;
    // With these separators a number formatted by the global settings would read 2,5 and spoil the
    // filter expression.
    global.DecimalSeparator = u',';
    global.ThousandSeparator = u'.';
    // Has to follow each change of the global settings, here and after they are restored, so that
    // the switcher starts from the current ones.
    FormatSettingsSwitcher().Init();
    Type(Case->M()->P1(), 2.5);
    Type(Case->M()->DiP(), 102.3);
    Choose("Sondenbau", "");
    TProbeWindow& w = Open();
    // Copied while the comma is still in force; the usual settings return before the checks.
    const QString filter = w.CDSSeries()->Filter();
    global = saved;
    FormatSettingsSwitcher().Init();
    EXPECT_TRUE(filter.contains(QStringLiteral("(pMin <= 2.5) and (pMax >= 2.5)")))
        << filter.toStdString();
    EXPECT_TRUE(filter.contains(QStringLiteral("(DiMin <= 102.3) and (DiMax >= 102.3)")))
        << filter.toStdString();
    // At 2.5 bar SB-G is within its pressure range of 1 to 10, so here only the phase keeps it
    // out.
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U"}));
}

TEST_F(FlowmeterDialog, WithoutAMakerNoSeriesIsShown) {
    // Empties the tables that SetUp filled, so neither the document nor the list can supply a
    // maker.
    db->ClearValveDatabase();
    TProbeWindow& w = Open();
    // The maker's condition is not dropped but replaced by the number -1, which no record has.
    // Without it the filter would let the series of every maker through.
    EXPECT_TRUE(w.CDSSeries()->Filter().contains(QStringLiteral("((ManufacturerID = -1)) and")))
        << w.CDSSeries()->Filter().toStdString();
    EXPECT_TRUE(w.CDSSeries()->IsEmpty());
    // With no current series there is nothing to take over into the document, so both actions are
    // disabled.
    EXPECT_FALSE(Action("ActionOk")->isEnabled());
    EXPECT_FALSE(Action("ActionApply")->isEnabled());
}

TEST_F(FlowmeterDialog, APressureWithoutValueLeavesItsConditionOut) {
    // NA marks a value that is not available. The box expresses the user's wish and stays checked,
    // while the condition is written only if there is a number to compare with.
    Case->M()->P1()->SetValue(MathUtil::NA());
    Choose("Sondenbau", "");
    TProbeWindow& w = Open();
    EXPECT_TRUE(w.CheckBoxPFilter()->isChecked());
    EXPECT_FALSE(w.CDSSeries()->Filter().contains(QStringLiteral("pMin")));
    EXPECT_TRUE(w.CDSSeries()->Filter().contains(QStringLiteral("DiMin")));
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U"}));
    // At 20 bar SB-G would fail the pressure; without a pressure only the
    // phase keeps it out.
    w.SetPhaseFiltered(false);
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-G", "SB-L", "SB-U", "SB-V"}));
}

TEST_F(FlowmeterDialog, ThePhaseEntryChoosesTheSeriesField) {
    // A null Condition stands for a phase entry that adds nothing to the filter.
    struct TCase {
        int Phase;
        const char* Condition;
    };
    Choose("Sondenbau", "");
    // Entries 2 and 3 share the field Gas; 4 and 5 have no field of their own.
    for (const TCase& c : {TCase{0, "(Liquid)"}, TCase{1, "(Vapour)"}, TCase{2, "(Gas)"},
                           TCase{3, "(Gas)"}, TCase{4, nullptr}, TCase{5, nullptr}}) {
        Case->M()->Phase()->SetSwitchStatus(c.Phase);
        // Makes sure that the switch accepted the entry; otherwise the filter would be checked for
        // a different phase than the one listed.
        ASSERT_EQ(Case->M()->Phase()->GetSwitchStatus(), c.Phase);
        TProbeWindow& w = Open();
        const QString filter = w.CDSSeries()->Filter();
        // The phase is the last condition added, so the end of the text is enough. If it is left
        // out, the text ends with the diameter's two parentheses, since the outer pair is added
        // only together with a further condition.
        if (c.Condition)
            EXPECT_TRUE(filter.endsWith(QLatin1String(" and ") + QLatin1String(c.Condition)))
                << c.Phase << ' ' << filter.toStdString();
        else
            EXPECT_TRUE(filter.endsWith(QStringLiteral("(DiMax >= 100))")))
                << c.Phase << ' ' << filter.toStdString();
    }
}

TEST_F(FlowmeterDialog, AStoredSeriesOutsideTheSuitableOnesShowsAllOfItsMaker) {
    // SB-G ends at 10 bar and is no liquid series, so a filtered list could not contain it. The
    // dialog opens with the main switch off rather than lose the document's choice.
    Choose("Sondenbau", "SB-G");
    TProbeWindow& w = Open();
    EXPECT_FALSE(w.CheckBoxFilter()->isChecked());
    for (QCheckBox* b : {w.CheckBoxPFilter(), w.CheckBoxDiFilter(), w.CheckBoxPhaseFilter()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(Current(w.CDSSeries(), "SeriesName"), "SB-G");
    // All four series of Sondenbau, whatever their limits.
    EXPECT_EQ(Column(w.GridSeries()).size(), 4);
    // Switched on again, the filter leaves the stored series out.
    w.SetFiltered(true);
    EXPECT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U"}));
}

TEST_F(FlowmeterDialog, ApplyWritesEachChoiceAndTheMakerIsPreselectedNextTime) {
    Choose("Sondenbau", "SB-L");
    TProbeWindow& w = Open();
    // SB-U comes first because the document already holds SB-L; this way each round has to change
    // the document to pass.
    for (const char* series : {"SB-U", "SB-L"}) {
        ASSERT_TRUE(w.LocateSeries(QString::fromLatin1(series)));
        Action("ActionApply")->trigger();
        // Apply leaves the dialog open with its initial result 0, in contrast to the double click
        // further down.
        EXPECT_EQ(w.result(), 0);
        EXPECT_EQ(Doc()->GetVSeries()->GetText(), series);
        EXPECT_EQ(Doc()->GetVManufacturer()->GetText(), "Sondenbau");
    }
    // The maker is remembered as soon as Apply runs, not only when the dialog is closed.
    EXPECT_EQ(StoredMaker(), "Sondenbau");
    // Moving to another maker refilters the series at once; DR-1 is the only one of Dritte.
    ASSERT_TRUE(w.CDSManufacturer()->Locate(QStringLiteral("ManufacturerName"), "Dritte", {}));
    EXPECT_EQ(Column(w.GridSeries()), QStringList{"DR-1"});
    // A double click on a series acts like OK: it takes over maker and series and closes the
    // dialog as accepted.
    emit w.GridSeries()->doubleClicked(w.GridSeries()->model()->index(0, 0));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(Doc()->GetVManufacturer()->GetText(), "Dritte");
    EXPECT_EQ(StoredMaker(), "Dritte");
    // A document without maker opens on the last one.
    Form.reset();
    // Both names are emptied, so the remembered maker is the only hint left for the start row.
    Choose("", "");
    TProbeWindow& next = Open();
    EXPECT_EQ(Current(next.CDSManufacturer(), "ManufacturerName"), "Dritte");
    // Cancel leaves the document alone.
    next.reject();
    EXPECT_TRUE(Doc()->GetVManufacturer()->GetText().isEmpty());
}

TEST_F(FlowmeterDialog, TheHomepageIsTheMakersWebAddressInTheDatabaseLanguage) {
    TOpenedWebLinks opened;
    TProbeWindow& w = Open();
    // A null Url means that the maker has no usable web address: the action is disabled and
    // nothing may be opened.
    struct TCase {
        const char* Maker;
        const char* Url;
    };
    // In turn: the fallback to the English link, the German link without its blanks, no link at
    // all, and a link with a scheme other than the web's.
    for (const TCase& c : {TCase{"Sondenbau", "https://probe.example/en"},
                           TCase{"Dritte", "https://dritte.example/de"},
                           TCase{"Anders", nullptr}, TCase{"Fremd", nullptr}}) {
        ASSERT_TRUE(
            w.CDSManufacturer()->Locate(QStringLiteral("ManufacturerName"), c.Maker, {}));
        EXPECT_EQ(Action("ActionManufacturerHomePage")->isEnabled(), c.Url != nullptr) << c.Maker;
        // Cleared for each maker, so that an address opened for the previous one is not counted
        // again.
        opened.Urls.clear();
        // Calls the handler directly, which also works while the action is disabled; the handler
        // itself must therefore refuse a maker without a web address.
        w.ActionManufacturerHomePageExecute();
        EXPECT_EQ(opened.Urls, c.Url ? QStringList{c.Url} : QStringList()) << c.Maker;
    }
    // The English database takes the English link first.
    db->SetLanguageNo(1);
    Form.reset();
    Choose("Dritte", "");
    Open();
    EXPECT_EQ(Form->ManufacturerLink(), "https://dritte.example/en");
}

TEST_F(FlowmeterDialog, TheDescriptionAndTheInformationWindows) {
    Choose("Sondenbau", "SB-L");
    TProbeWindow& w = Open();
    EXPECT_EQ(w.SeriesInformation()->toPlainText(), "Fluessig");
    // SB-G is outside the filter at 20 bar, so the filter has to go before the series can be
    // located.
    w.SetFiltered(false);
    ASSERT_TRUE(w.LocateSeries(QStringLiteral("SB-G")));
    // Without a German text the English one is shown.
    EXPECT_EQ(w.SeriesInformation()->toPlainText(), "Gas only");
    // Switched on beforehand so that the check below can tell a restored setting from one that was
    // merely left off.
    db->SetUseMasterSources(true);
    // The overrides of TProbeWindow record the windows, so both handlers return without waiting
    // for a user.
    w.ActionSeriesInfoExecute();
    w.ActionManufacturerInfoExecute();
    EXPECT_EQ(w.Shown, (QStringList{"series SB-G Gas only", "maker Hersteller"}));
    // The database's links are given back.
    EXPECT_TRUE(db->UseMasterSources());
    // TearDown does not touch this setting, so the test has to switch it off itself.
    db->SetUseMasterSources(false);
}

TEST_F(FlowmeterDialog, UserSeriesAreGreenAndTheDocumentsChoiceIsBold) {
    Choose("Sondenbau", "SB-L");
    TProbeWindow& w = Open();
    w.show();
    // The model stays the same object when the maker changes and only its rows are exchanged; the
    // last check of this test relies on that.
    QAbstractItemModel* model = w.GridSeries()->model();
    ASSERT_EQ(Column(w.GridSeries()), (QStringList{"SB-L", "SB-U"}));
    // Row 0 is SB-L, the document's series, and row 1 is SB-U, as the assertion above makes
    // certain.
    EXPECT_TRUE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    // An invalid colour means that the row has no background of its own and uses that of the grid.
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor());
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(226, 239, 218));
    EXPECT_EQ(model->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    const QAbstractItemModel* makers = w.GridManufacturer()->model();
    // Runs over all makers and compares both ways, so a second bold maker fails the test just like
    // a missing one.
    for (int r = 0; r < makers->rowCount(); ++r)
        EXPECT_EQ(makers->index(r, 0).data(Qt::FontRole).value<QFont>().bold(),
                  makers->index(r, 0).data().toString() == "Sondenbau");
    // Selected, the user's series is white on green.
    ASSERT_TRUE(w.LocateSeries(QStringLiteral("SB-U")));
    // The selection colour is painted by the view and cannot be asked from the model, so a pixel
    // is read. The rectangle is in viewport coordinates, which is why the viewport and not the
    // whole grid is grabbed.
    const QRect cell = w.GridSeries()->visualRect(model->index(1, 0));
    const QImage image = w.GridSeries()->viewport()->grab().toImage();
    // Four pixels inside the right edge at half height, to hit the fill and not the border or the
    // start of the text.
    EXPECT_EQ(image.pixelColor(cell.right() - 4, cell.center().y()), QColor(112, 173, 71));
    // The series of another maker of the same name would not be bold.
    ASSERT_TRUE(w.CDSManufacturer()->Locate(QStringLiteral("ManufacturerName"), "Anders", {}));
    EXPECT_FALSE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    w.hide();
}

TEST_F(FlowmeterDialog, TheValueDialogAndTheWindowOnScreen) {
    TDFlowMeter dialog;
    EXPECT_EQ(dialog.GetCaption(), "Geraeteauswahl");
    // Nothing has been linked to the value dialog yet, and running it without a document must
    // raise an exception instead of opening an empty selection.
    EXPECT_EQ(dialog.SuperCalcModule(), nullptr);
    EXPECT_ANY_THROW(dialog.Execute(nullptr));
    Choose("Sondenbau", "SB-L");
    TProbeWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), "Wirkdruckgeberdaten");
    // Equal minimum and maximum fix the width; the height has only a lower bound.
    EXPECT_EQ(w.width(), 690);
    EXPECT_EQ(w.minimumWidth(), 690);
    EXPECT_EQ(w.maximumWidth(), 690);
    EXPECT_GE(w.minimumHeight(), 400);
    w.show();
    // Only the writing of the picture is checked, its content is left to the eye.
    EXPECT_TRUE(w.grab().save(ArtefactFile(QStringLiteral("FlowmeterDataBase.png"))));
}


TEST_F(FlowmeterDialog, TabGoesFromTheListsToTheValuesTheOptionsAndTheButtons) {
    Choose("Sondenbau", "SB-L");
    TProbeWindow& w = Open();
    w.show();
    QStringList order;
    // Follows the focus chain from the list of makers. The chain is a ring, so the walk ends when
    // it is about to return to its start; the limit of 40 names is a second stop.
    for (QWidget* f = w.GridManufacturer(); order.size() < 40; f = f->nextInFocusChain()) {
        // Counts only what the Tab key can reach. Widgets are visible only after show, hence the
        // call above, and those without a name are skipped because the order below is checked by
        // name.
        if (f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus) &&
            !f->objectName().isEmpty())
            order << f->objectName();
        if (f->nextInFocusChain() == w.GridManufacturer()) break;
    }
    // Gives -1 for a name that was not collected, so the checks below notice a missing control as
    // well as a misplaced one.
    const auto at = [&](const char* Name) { return order.indexOf(QLatin1String(Name)); };
    ASSERT_GE(at("cxGridCDSSeries"), 0) << order.join(u' ').toStdString();
    // Above 0 means both found and placed after the first stop of the walk.
    for (const char* name : {"cxGridCDSSeries", "CheckBoxFilter", "CheckBoxPFilter",
                             "CheckBoxDiFilter", "CheckBoxPhaseFilter", "cxDBMemoSeries",
                             "ButtonSeriesInfo", "ButtonHomepage", "ButtonOk", "ButtonCancel",
                             "ButtonApply"})
        EXPECT_GT(at(name), 0) << name << ": " << order.join(u' ').toStdString();
    // Only the order of the groups is fixed: lists, filter options, description, buttons. Within a
    // group just OK before Apply is required.
    EXPECT_LT(at("cxGridCDSSeries"), at("CheckBoxFilter"));
    EXPECT_LT(at("CheckBoxPhaseFilter"), at("cxDBMemoSeries"));
    EXPECT_LT(at("cxDBMemoSeries"), at("ButtonOk"));
    EXPECT_LT(at("ButtonOk"), at("ButtonApply"));
    w.hide();
}

} // namespace fFlowmeterTest
