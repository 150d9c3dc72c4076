/*
 * Drives the substance selection dialog as a user would and checks what it shows, what it writes
 * to the bound document and what it keeps in the settings. The fixture gives each test its own
 * settings folders and an initialised substance database, which the dialogs and test helpers share
 * as global state. Stored favourites, options and substance rows are therefore put in place before
 * a dialog is constructed. Most tests then call InitCalcComponents, pick a page or row and read
 * the outcome back from the form, the document or the settings. Time-dependent searching runs on a
 * clock that the test moves by hand.
 */
#include "core/substances/FSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/windows/ButtonPanel.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/uExtSubstances.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/shared/dialogs/DialogTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FSubstancesTest {

namespace {

using TForm = TFormSubstances;

// The dialog's favourites and their options all live under this one settings section; the field
// names below tell the separate lists apart.
QString Section() { return QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkFileDialog]); }
QString Key(teFQRegistryFields Field) {
    return QString::fromUtf16(BasicDecl::CRegistryFieldNames[Field]);
}

// Reads the settings themselves and not a form's list in memory, so a test sees what SaveHistory()
// really wrote.
QStringList Stored(teFQRegistryFields Field) {
    TStringList lines(false);
    uRegisterOptions::RegReadStrings(Section(), Key(Field), lines);
    return lines.ToQStringList();
}

void Store(teFQRegistryFields Field, const QStringList& Lines) {
    uRegisterOptions::RegWriteStrings(Section(), Key(Field), TStringList(Lines));
}

// Fresh settings and the process's (empty) substance database for each test.
class MediumSelection : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the settings folders are already
    // in place when the database is initialised.
    void SetUp() override { CDSSubstances::Initialize(); }
    // Forms are locals of the test body and are destroyed before TearDown runs. A form kept as a
    // fixture member would outlive the database that it reads.
    void TearDown() override { CDSSubstances::Finalize(); }

    // As a member it lives from before SetUp until after TearDown, and thus covers everything a
    // test stores.
    TSettingsTestFolders folders;
};

} // namespace

TEST_F(MediumSelection, SearchFiltersByFieldAndOption) {
    // One search input and the exact filter text expected for it; an empty Filter means that
    // nothing is filtered out.
    struct TCase {
        TForm::tSearchField Field;
        TForm::tSearchOption Option;
        QString Text;
        QString Filter;
    };
    // With soContains each word gets its own condition, joined by "and", so the words may stand in
    // any order: "a b" also finds a name with b before a. A condition standing alone has no outer
    // brackets. With soBeginsWith the wildcard follows the text only, as in 'eth%'.
    const TCase cases[] = {
        {TForm::sfName, TForm::soBeginsWith, QStringLiteral("eth"),
         QStringLiteral("(SubstanceName) like ('eth%')")},
        {TForm::sfName, TForm::soContains, QStringLiteral("a b"),
         QStringLiteral("((SubstanceName) like ('%a%')) and ((SubstanceName) like ('%b%'))")},
        // Runs of blanks count as one.
        {TForm::sfFormula, TForm::soContains, QStringLiteral(" C2   H6 "),
         QStringLiteral("((Formula) like ('%C2%')) and ((Formula) like ('%H6%'))")},
        {TForm::sfCasNo, TForm::soBeginsWith, QStringLiteral("74-"),
         QStringLiteral("(CaNo) like ('74-%')")},
        // An apostrophe stays inside the literal.
        {TForm::sfName, TForm::soBeginsWith, QStringLiteral("d'"),
         QStringLiteral("(SubstanceName) like ('d''%')")},
        {TForm::sfName, TForm::soContains, QString(), QString()},
    };
    // The search text is added to the message because a failure in this loop would otherwise not
    // tell which case it was.
    for (const TCase& c : cases)
        EXPECT_EQ(TForm::BuildSearchFilter(c.Field, c.Option, c.Text), c.Filter) << c.Text.toStdString();
}

// The clock starts at 1000 and the three texts are set at 1000, 1500 and 2000, with ticks 250 and
// 500 ms after each. No tick up to 2500 comes late enough. The tick at 2750 is 750 ms after "eth"
// and applies the filter; the one at 3000 changes nothing more.
TEST_F(MediumSelection, TypingQuicklyAppliesTheFilterOnce600msAfterTheLastKey) {
    TForm form(nullptr, sdcStandard);
    form.InitCalcComponents(nullptr, true);
    qint64 now = 1000;
    // The lambda holds the variable by reference, so adding to it moves the form's time without
    // any real waiting.
    form.SetClock([&] { return now; });
    QStringList applied;
    // Records a filter only if the tick changed it. Intermediate filters for "e" or "et" would
    // therefore turn up as entries of their own.
    auto tick = [&] {
        const QString before = form.AppliedFilter();
        form.SearchTimerTick();
        if (form.AppliedFilter() != before) applied << form.AppliedFilter();
    };
    for (const QString& text : {QStringLiteral("e"), QStringLiteral("et"), QStringLiteral("eth")}) {
        form.EditFilter()->setText(text);
        now += 250;
        tick();
        now += 250;
        tick();
    }
    // Each new text restarts the waiting time; without that, the first text would have been
    // applied while the typing still went on.
    EXPECT_TRUE(applied.isEmpty());
    now += 250; // 750 ms after the last key
    tick();
    now += 250;
    tick();
    EXPECT_EQ(applied, QStringList{QStringLiteral("(SubstanceName) like ('eth%')")});
    // "enthaelt" rebuilds the filter from the same text.
    form.SearchOptions()->setCurrentIndex(TForm::soContains);
    // Read without another tick: SearchFilter() follows the chosen option at once, whereas
    // AppliedFilter() is what the ticks above changed.
    EXPECT_EQ(form.SearchFilter(), QStringLiteral("(SubstanceName) like ('%eth%')"));
}

// The settings are fresh, so the favourites list is empty and the dialog has no reason to open on
// it. The expected caption goes through Translate, which keeps the check independent of the
// language in use.
TEST_F(MediumSelection, WithoutFavouritesTheDialogOpensOnThePureSubstances) {
    TForm form(nullptr, sdcStandard);
    ASSERT_TRUE(form.InitCalcComponents(nullptr, true));
    form.show();
    EXPECT_EQ(form.ShowTab(), TForm::stDatabase);
    EXPECT_EQ(form.PageControl()->tabText(form.PageControl()->currentIndex()),
              Rtl::Translate(QStringLiteral("Reinstoffe")));
    EXPECT_EQ(form.HelpContext(), 11);
}

TEST_F(MediumSelection, FavouritesOpenTheirPageAndTheMixturePageHasItsHelp) {
    // Has to come before the form is constructed, since the form reads its favourites from the
    // settings.
    Store(ofPropertyNames, {QStringLiteral("Methan")});
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    form.CalcNumContainerName->SetCalcItemName(QStringLiteral("EN13480Name"));
    form.CalcNumContainerCasNo->SetCalcItemName(QStringLiteral("EN13480No"));
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    EXPECT_EQ(form.ShowTab(), TForm::stHistory);
    // No row was selected by the test: opening on the favourites page already selects the single
    // entry there.
    EXPECT_EQ(form.GetSelName(), QStringLiteral("Methan"));
    form.SetShowTab(TForm::stMixture);
    // The help number follows the visible page, so it is asked for again after each change of
    // page.
    EXPECT_EQ(form.HelpContext(), 14);
    form.SetShowTab(TForm::stDatabase);
    EXPECT_EQ(form.HelpContext(), 11);
    form.reject();
}

TEST_F(MediumSelection, OnlyTheLibraryHidesPureSubstancesAndSolutions) {
    Store(ofPropertyNames, {QStringLiteral("Methan")});
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    // Set before InitCalcComponents and show(), so that the restriction already holds when the
    // opening page is chosen.
    form.SetOnlyRUB(true);
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    EXPECT_FALSE(form.PageVisible(TForm::stDatabase));
    EXPECT_FALSE(form.PageVisible(TForm::stSolutions));
    EXPECT_TRUE(form.PageVisible(TForm::stHistory));
    // A standard substance among the favourites cannot be chosen.
    ASSERT_EQ(form.ShowTab(), TForm::stHistory);
    form.SelectFavourite(0);
    // The row can still be selected and its name read; the restriction acts on the OK button and
    // on accepting.
    EXPECT_EQ(form.GetSelName(), QStringLiteral("Methan"));
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    // Calls the OK handling directly, past the disabled button. The dialog must stay open here
    // too, so the refusal cannot rest on the button's state alone.
    form.PerformOk();
    EXPECT_TRUE(form.isVisible());
    form.reject();
}

// Each switch stands for one kind of mixture, and the page stays as long as at least one is on.
// After four are switched off it is still visible; the fifth hides it.
TEST_F(MediumSelection, AModuleForbiddingEveryMixtureHidesTheMixturesPage) {
    TForm form(nullptr, sdcStandard);
    EXPECT_TRUE(form.PageVisible(TForm::stMixture));
    form.SetShowPulp(false);
    form.SetShowGERG(false);
    form.SetShowAGA(false);
    form.SetShowGasMix(false);
    EXPECT_TRUE(form.PageVisible(TForm::stMixture));
    form.SetShowLiqMix(false);
    EXPECT_FALSE(form.PageVisible(TForm::stMixture));
    // Asked for anyway, the pure substances are shown instead.
    form.SetShowTab(TForm::stMixture);
    EXPECT_EQ(form.ShowTab(), TForm::stDatabase);
}

TEST_F(MediumSelection, ChoosingNaturalGasWritesItsNameAndAnEmptyCasNumberAsOneUndoStep) {
    TDialogBinding<TDialogTestDocument> binding;
    // Gives the number a value beforehand. Otherwise the later check for an empty text would pass
    // even if the dialog never touched this item.
    binding.document->Main()->MatNo()->SetText(QStringLiteral("1.4571"));
    const QString naturalGas = Rtl::Translate(QStringLiteral("*Erdgas (AGA8)"));
    {
        // Without an engine for natural gas the method is not offered.
        TForm form(nullptr, sdcStandard);
        ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
        EXPECT_FALSE(form.ActionAGA8()->isEnabled());
        form.reject();
    }
    // The engine is registered under the same translated name that it carries itself, and before
    // the second form is built. That name is also what the document must hold in the end.
    auto* engine = new tExtSubstances(nullptr, stAGA);
    engine->SetName(naturalGas);
    engine->SetActive(true);
    CDSSubstances::CDSSubstance()->AddExtSubstance(naturalGas, engine);
    // Counted only now, after the material number was set and the first dialog was rejected, so
    // that the difference at the end is due to the second dialog alone.
    const int32_t steps = binding.document->HistoryCount();
    TForm form(nullptr, sdcStandard);
    // The two containers are tied to document items by name, and this must be done before
    // InitCalcComponents connects them to the source. Accepting then writes to the material's name
    // and number.
    form.CalcNumContainerName->SetCalcItemName(QStringLiteral("EN13480Name"));
    form.CalcNumContainerCasNo->SetCalcItemName(QStringLiteral("EN13480No"));
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    ASSERT_TRUE(form.ActionAGA8()->isEnabled());
    // Triggering the method is already the choice: the dialog is accepted without a separate press
    // of OK.
    form.ActionAGA8()->trigger();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(binding.document->Main()->MatNo()->GetText(), QString());
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), naturalGas);
    EXPECT_EQ(form.FluidName(), naturalGas);
    // Two items change, the name and the number, but a single undo must take both back; two
    // separate entries in the history would give steps + 2.
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
}

// Runs once for each kind of caller, because each has its own set of fields in the settings. The
// standard kind goes first, which the check of the other kind's list relies on.
TEST_F(MediumSelection, FavouritesKeepTheConfiguredCountNewestFirst) {
    for (const teSubstanceDialogCaller caller : {sdcStandard, sdcLevel}) {
        const bool level = caller == sdcLevel;
        {
            TForm form(nullptr, caller);
            form.SetHistoryCount(2);
            // The count is held within 5 to 50: 2 is raised to 5, and 60 below is lowered to 50.
            EXPECT_EQ(form.HistoryCount(), 5);
            form.SetHistoryCount(60);
            EXPECT_EQ(form.HistoryCount(), 50);
            form.SetHistoryCount(5);
            // Seven entries go into a list of five. Each new one is put in front, so "Stoff 6"
            // ends up first while "Stoff 0" and "Stoff 1" drop out. The last entry has neither
            // formula nor CAS number, to test how empty texts are stored.
            for (int i = 0; i < 7; ++i)
                form.InsertInHistory(QStringLiteral("Stoff %1").arg(i),
                                     i == 6 ? QString() : QStringLiteral("F%1").arg(i),
                                     i == 6 ? QString() : QStringLiteral("%1-00-0").arg(i),
                                     QString());
            form.SaveHistory();
        }
        const QStringList names = Stored(level ? ofPropertyNamesLevel : ofPropertyNames);
        EXPECT_EQ(names, (QStringList{QStringLiteral("Stoff 6"), QStringLiteral("Stoff 5"),
                                      QStringLiteral("Stoff 4"), QStringLiteral("Stoff 3"),
                                      QStringLiteral("Stoff 2")}));
        const QStringList formulas = Stored(level ? ofPropertyFormulasLevel : ofPropertyFormulas);
        const QStringList cas = Stored(level ? ofPropertyCasNoLevel : ofPropertyCasNo);
        ASSERT_EQ(formulas.size(), 5);
        // An empty formula is written as "~" and so keeps its line. The formulas thus still have
        // five lines, and index 1 belongs to "Stoff 5" in every list.
        EXPECT_EQ(formulas[0], QStringLiteral("~"));
        EXPECT_EQ(formulas[1], QStringLiteral("F5"));
        EXPECT_EQ(cas[0], QStringLiteral("~"));
        EXPECT_EQ(cas[1], QStringLiteral("5-00-0"));
        const QStringList dates = Stored(level ? ofPropertyDatesLevel : ofPropertyDates);
        ASSERT_EQ(dates.size(), 5);
        EXPECT_TRUE(dates[0].contains(u'.'));
        EXPECT_FALSE(dates[0].contains(u','));
        // The other caller kind's favourites are untouched.
        if (!level) {
            // Holds in the first pass only, as the second one fills these fields itself.
            EXPECT_TRUE(Stored(ofPropertyNamesLevel).isEmpty());
        }
        // Read back in the same order, "~" as empty.
        TForm again(nullptr, caller);
        // The first form is gone by now and InitCalcComponents has not been called, so these
        // entries can only come from the settings, read during construction.
        ASSERT_EQ(again.Favourites().size(), 5);
        EXPECT_EQ(again.Favourites()[0].SubstanceName, QStringLiteral("Stoff 6"));
        EXPECT_EQ(again.Favourites()[0].Formula, QString());
        EXPECT_EQ(again.Favourites()[0].CasNo, QString());
        EXPECT_EQ(again.Favourites()[1].CasNo, QStringLiteral("5-00-0"));
    }
}

// New entries go to the front: after both insertions Argon has index 0 and Stickstoff index 1.
TEST_F(MediumSelection, ADefaultFavouriteIsNotRemoved) {
    TForm form(nullptr, sdcStandard);
    form.InsertInHistory(QStringLiteral("Stickstoff"), QStringLiteral("N2"),
                         QStringLiteral("7727-37-9"), QString());
    form.InsertInHistory(QStringLiteral("Argon"), QStringLiteral("Ar"),
                         QStringLiteral("7440-37-1"), QString());
    // Favourites() hands out a constant list, so the cast is needed to mark the entry as a default
    // one directly.
    const_cast<TForm::TFavourite&>(form.Favourites()[1]).Default = true;
    QStringList shown;
    // The hook takes the place of the message box: it notes the text and answers OK, so the test
    // does not wait for a user.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown << Content.Text;
        return mrOk;
    });
    form.DeleteFromHistory(1);
    // The hook is shared by the whole process and refers to a local list, so it must be taken out
    // before this test ends.
    YRKComCtrls::SetMessageDlgHook({});
    EXPECT_EQ(shown,
              QStringList{Rtl::Translate(QStringLiteral("Default-Eintraege koennen nicht geloescht werden."))});
    EXPECT_EQ(form.Favourites().size(), 2);
    // Index 0 is Argon, an ordinary entry, which can be removed; the protected one moves up to
    // index 0.
    form.DeleteFromHistory(0);
    ASSERT_EQ(form.Favourites().size(), 1);
    EXPECT_EQ(form.Favourites()[0].SubstanceName, QStringLiteral("Stickstoff"));
}

TEST_F(MediumSelection, RowsArePaintedInTheColoursOfTheirKind) {
    // One kind of row and the two colours expected for it. RowColours is called without a form, so
    // every influence on the colours is passed as an argument.
    struct TCase {
        teSubstanceType Type;
        QString Collector;
        bool Selected;
        bool Disabled;
        TForm::tShowTab Page;
        QColor Font, Background;
    };
    const QColor white(Qt::white), black(Qt::black);
    // Selected rows have white text on a strong colour, unselected ones black text on a pale shade
    // of it. Collector "U" takes precedence over the type: a selected solution with "U" has the
    // same green as any other substance with "U", not the blue of solutions. A disabled row is
    // grey on white although its collector is "U".
    const TCase cases[] = {
        {stOthers, QStringLiteral("U"), true, false, TForm::stDatabase, white, QColor(112, 173, 71)},
        {stOthers, QStringLiteral("U"), false, false, TForm::stDatabase, black, QColor(226, 239, 218)},
        {stWater, QStringLiteral("K"), false, false, TForm::stDatabase, black, QColor(252, 228, 214)},
        {stWater, QStringLiteral("K"), true, false, TForm::stHistory, white, QColor(237, 125, 49)},
        {stSolution, QStringLiteral("K"), false, false, TForm::stHistory, black, QColor(221, 235, 247)},
        {stSolution, QStringLiteral("U"), true, false, TForm::stSolutions, white, QColor(112, 173, 71)},
        {stOthers, QStringLiteral("U"), false, true, TForm::stDatabase, QColor(192, 192, 192), white},
    };
    for (const TCase& c : cases) {
        const TForm::TRowColours colours =
            TForm::RowColours(c.Type, c.Collector, c.Selected, c.Disabled, c.Page, false);
        // Valid tells whether the row has colours of its own. When it is false, the grid's colours
        // apply and Font and Background are not to be used.
        EXPECT_TRUE(colours.Valid);
        EXPECT_EQ(colours.Font, c.Font) << int(c.Type);
        EXPECT_EQ(colours.Background, c.Background) << int(c.Type);
    }
    // Plain substances of the maker keep the grid's colours; on the library's
    // own page the collector counts as the maker's.
    EXPECT_FALSE(TForm::RowColours(stOthers, QStringLiteral("K"), false, false, TForm::stDatabase,
                                   false).Valid);
    EXPECT_FALSE(TForm::RowColours(stOthers, QStringLiteral("U"), false, false, TForm::stThermo,
                                   false).Valid);
}

// The pictures are written as artefacts for a person to look at. They are not compared with
// anything; the test fails only if a dialog cannot be initialised or a picture cannot be saved.
TEST_F(MediumSelection, ScreenshotsOfTheSelectionDialogAndAValueDialogWithAButtonPanel) {
    Store(ofPropertyNames, {QStringLiteral("Methan"), QStringLiteral("Wasser")});
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    EXPECT_TRUE(form.grab().save(ArtefactFile(QStringLiteral("MediumSelection.png"))));
    form.reject();

    TFormValueDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // The panel and its label are put into the dialog before InitCalcComponents, so they are part
    // of it when it is initialised and drawn.
    auto* panel = new TButtonPanel(&dialog);
    panel->setMinimumSize(120, 32);
    auto* label = new QLabel(QStringLiteral("Stellventil"), panel);
    (new QVBoxLayout(panel))->addWidget(label);
    layout->addWidget(panel);
    ASSERT_TRUE(dialog.InitCalcComponents(&binding.source, true));
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(ArtefactFile(QStringLiteral("ValueDialogButtonPanel.png"))));
    dialog.Restore();
}

namespace {

// Pure substances in the process's database: names and their base records.
void AddSubstance(int Id, const QString& Name, const QString& Formula, const QString& CasNo,
                  const QString& Collector) {
    // Writes one substance as two rows, one for the name and one for the base data, which belong
    // together through the same substance id. The name's own id is set to the same number, so a
    // further name for a substance needs a name id that no other call has used.
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // The casts give both pointers one type, which a loop over a braced list requires. A table is
    // created only while it is not active, so later calls add to the rows already there.
    for (TClientDataSet* table : {static_cast<TClientDataSet*>(db->PROName),
                                  static_cast<TClientDataSet*>(db->PROBase)})
        if (!table->Active()) table->CreateDataSet();
    db->PROName->Append();
    db->PROName->FieldByName(QStringLiteral("SubstanceNameId"))->SetAsInteger(Id);
    db->PROName->FieldByName(QStringLiteral("SubstancesId"))->SetAsInteger(Id);
    db->PROName->FieldByName(QStringLiteral("LanguageId"))->SetAsInteger(2);
    db->PROName->FieldByName(QStringLiteral("SubstanceName"))->SetAsString(Name);
    db->PROName->Post();
    db->PROBase->Append();
    db->PROBase->FieldByName(QStringLiteral("SUBSTANCESID"))->SetAsInteger(Id);
    db->PROBase->FieldByName(QStringLiteral("FORMULA"))->SetAsString(Formula);
    db->PROBase->FieldByName(QStringLiteral("COLLECTOR"))->SetAsString(Collector);
    db->PROBase->FieldByName(QStringLiteral("CaNo"))->SetAsString(CasNo);
    db->PROBase->Post();
}

// Returns the names in column 0 of the pure substances' grid as currently filtered. They are
// sorted so that a comparison does not depend on the order of the rows. The page is taken by its
// index and must contain a table view, since the result of the search for one is used directly.
QStringList Listed(TForm& Form) {
    auto* view = Form.PageControl()->widget(1)->findChild<QTableView*>();
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        names << view->model()->index(row, 0).data().toString();
    names.sort();
    return names;
}

} // namespace

TEST_F(MediumSelection, TheSearchListsTheMatchingPureSubstances) {
    AddSubstance(1, QStringLiteral("Ethan"), QStringLiteral("C2H6"), QStringLiteral("74-84-0"),
                 QStringLiteral("K"));
    AddSubstance(2, QStringLiteral("Ethanol"), QStringLiteral("C2H6O"), QStringLiteral("64-17-5"),
                 QStringLiteral("U"));
    AddSubstance(3, QStringLiteral("Methan"), QStringLiteral("CH4"), QStringLiteral("74-82-8"),
                 QStringLiteral("K"));
    AddSubstance(4, QStringLiteral("Dichlor'ethan"), QStringLiteral("C2H4Cl2"),
                 QStringLiteral("107-06-2"), QStringLiteral("K"));
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    qint64 now = 0;
    form.SetClock([&] { return now; });
    // Sets field, option and text as a user would, then lets 700 ms pass. That is beyond the
    // waiting time of 600 ms, so a single tick applies the filter before the grid is read.
    auto search = [&](int Field, int Option, const QString& Text) {
        form.SearchField()->setCurrentIndex(Field);
        form.SearchOptions()->setCurrentIndex(Option);
        form.EditFilter()->setText(Text);
        now += 700;
        form.SearchTimerTick();
        return Listed(form);
    };
    const QStringList all{QStringLiteral("Dichlor'ethan"), QStringLiteral("Ethan"),
                          QStringLiteral("Ethanol"), QStringLiteral("Methan")};
    // Before any search the grid lists all four substances, which proves that the later, shorter
    // lists are due to the filter.
    EXPECT_EQ(Listed(form), all);
    // Upper and lower case make no difference: "eth" finds Ethan and Ethanol. Methan and
    // Dichlor'ethan also contain it, but not at the beginning.
    EXPECT_EQ(search(TForm::sfName, TForm::soBeginsWith, QStringLiteral("eth")),
              (QStringList{QStringLiteral("Ethan"), QStringLiteral("Ethanol")}));
    // Both words must occur: "eth" is in all four names, "ol" only in Ethanol. The two blanks
    // between them do not produce an empty third word.
    EXPECT_EQ(search(TForm::sfName, TForm::soContains, QStringLiteral("eth  ol")),
              QStringList{QStringLiteral("Ethanol")});
    // An apostrophe is searched for, not an invalid filter.
    EXPECT_EQ(search(TForm::sfName, TForm::soContains, QStringLiteral("r'")),
              QStringList{QStringLiteral("Dichlor'ethan")});
    EXPECT_EQ(search(TForm::sfFormula, TForm::soBeginsWith, QStringLiteral("c2h6")),
              (QStringList{QStringLiteral("Ethan"), QStringLiteral("Ethanol")}));
    EXPECT_EQ(search(TForm::sfCasNo, TForm::soBeginsWith, QStringLiteral("74-")),
              (QStringList{QStringLiteral("Ethan"), QStringLiteral("Methan")}));
    // An empty text lifts the filter again, which the next steps need: Methan can be selected only
    // while it is listed.
    EXPECT_EQ(search(TForm::sfName, TForm::soBeginsWith, QString()), all);
    // A click on the formula header searches formulas, the selection kept.
    form.SetShowTab(TForm::stDatabase);
    form.SelectName(QStringLiteral("Methan"));
    auto* header = form.PageControl()->widget(1)->findChild<QTableView*>()->horizontalHeader();
    // Emits the header's own signal, so the form's handler runs as after a real click. Column 1
    // holds the formula and column 0 the name.
    emit header->sectionClicked(1);
    EXPECT_EQ(form.SearchField()->currentIndex(), int(TForm::sfFormula));
    EXPECT_EQ(form.GetSelName(), QStringLiteral("Methan"));
    emit header->sectionClicked(0);
    EXPECT_EQ(form.SearchField()->currentIndex(), int(TForm::sfName));
    // The user's substance carries its collector for the colouring.
    auto* view = form.PageControl()->widget(1)->findChild<QTableView*>();
    // Collecting the values in a list checks two things at once: Ethanol appears in exactly one
    // row, and that row carries "U" in the extra data role.
    QStringList collectors;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString() == QStringLiteral("Ethanol"))
            collectors << view->model()->index(row, 0).data(Qt::UserRole + 2).toString();
    EXPECT_EQ(collectors, QStringList{QStringLiteral("U")});
    // The extended-calculation filter keeps the substances of an outside engine.
    auto* engine = new tExtSubstances(nullptr, stRUBochum);
    engine->SetName(QStringLiteral("Methan"));
    engine->SetActive(true);
    CDSSubstances::CDSSubstance()->AddExtSubstance(QStringLiteral("Methan"), engine);
    // The engine was added while the dialog was already open, so switching the filter on has to
    // consult the engines known at that moment and not a list taken at the start.
    form.ActionFilterExtSubstances()->setChecked(true);
    EXPECT_EQ(Listed(form), QStringList{QStringLiteral("Methan")});
    form.ActionFilterExtSubstances()->setChecked(false);
    EXPECT_EQ(Listed(form), all);
    form.reject();
}

TEST_F(MediumSelection, TheFavouritesOptionsAreStoredWithTheFavourites) {
    // Values unlike the limits 5 and 50 are used, so that a count read from the settings cannot be
    // mistaken for one that was brought into range.
    uRegisterOptions::RegWriteInt(Section(), Key(ofPropertyHistoryCount), 7);
    uRegisterOptions::RegWriteInt(Section(), Key(ofPropertyShowDate), 1);
    {
        TForm form(nullptr, sdcStandard);
        EXPECT_EQ(form.HistoryCount(), 7);
        // Looked up by type and without a name, so this takes the first spin box found; the value
        // 7 below confirms that it is the one for the count.
        auto* spin = form.findChild<QSpinBox*>();
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->value(), 7);
        // The new count takes effect in the form immediately, but reaches the settings only
        // through SaveHistory().
        spin->setValue(12);
        EXPECT_EQ(form.HistoryCount(), 12);
        form.SaveHistory();
    }
    // The default of 0 differs from both expected values, so an entry that is missing shows up as
    // a failure.
    EXPECT_EQ(uRegisterOptions::RegReadInt(Section(), Key(ofPropertyHistoryCount), 0), 12);
    EXPECT_EQ(uRegisterOptions::RegReadInt(Section(), Key(ofPropertyShowDate), 0), 1);
    // A stored count out of range is brought into 5 ... 50.
    uRegisterOptions::RegWriteInt(Section(), Key(ofPropertyHistoryCount), 99);
    TForm form(nullptr, sdcStandard);
    EXPECT_EQ(form.HistoryCount(), 50);
}

TEST_F(MediumSelection, TheAliasListShowsEveryNameOfTheSelectedSubstance) {
    AddSubstance(1, QStringLiteral("Ethanol"), QStringLiteral("C2H6O"), QStringLiteral("64-17-5"),
                 QStringLiteral("U"));
    AddSubstance(2, QStringLiteral("Methan"), QStringLiteral("CH4"), QStringLiteral("74-82-8"),
                 QStringLiteral("K"));
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // A second name for substance 1: it shares the substance id with "Ethanol" but has its own
    // name id and another language id. It has no base record of its own, which is why AddSubstance
    // is not used here.
    db->PROName->Append();
    db->PROName->FieldByName(QStringLiteral("SubstanceNameId"))->SetAsInteger(3);
    db->PROName->FieldByName(QStringLiteral("SubstancesId"))->SetAsInteger(1);
    db->PROName->FieldByName(QStringLiteral("LanguageId"))->SetAsInteger(3);
    db->PROName->FieldByName(QStringLiteral("SubstanceName"))->SetAsString(QStringLiteral("Aethanol"));
    db->PROName->Post();
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    form.CalcNumContainerName->SetCalcItemName(QStringLiteral("EN13480Name"));
    form.CalcNumContainerCasNo->SetCalcItemName(QStringLiteral("EN13480No"));
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    ASSERT_EQ(form.ShowTab(), TForm::stDatabase);
    // The list stays empty until the action is checked; after that it follows the current row of
    // the grid.
    EXPECT_TRUE(form.AliasNames().isEmpty());
    form.ActionAlias()->setChecked(true);
    auto* view = form.PageControl()->widget(1)->findChild<QTableView*>();
    // The row is searched for by its text because its position in the grid is not fixed.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString() == QStringLiteral("Ethanol"))
            view->setCurrentIndex(view->model()->index(row, 0));
    // A copy is sorted for the comparison only. ChooseAlias expects an index in the form's own
    // order, so the index is determined below from a fresh call of AliasNames().
    QStringList names = form.AliasNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Aethanol"), QStringLiteral("Ethanol")}));
    // A double click on an alias chooses it.
    form.ChooseAlias(int(form.AliasNames().indexOf(QStringLiteral("Aethanol"))));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The alias itself is written to the document, not the name of the row it was listed for.
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), QStringLiteral("Aethanol"));
}

TEST_F(MediumSelection, TheSelectionGoesAlongToAnotherPage) {
    AddSubstance(1, QStringLiteral("Ethanol"), QStringLiteral("C2H6O"), QStringLiteral("64-17-5"),
                 QStringLiteral("U"));
    AddSubstance(2, QStringLiteral("Methan"), QStringLiteral("CH4"), QStringLiteral("74-82-8"),
                 QStringLiteral("K"));
    // The two lists match line by line, so Methan, at index 1, has the CAS number 74-82-8.
    Store(ofPropertyNames, {QStringLiteral("Ethanol"), QStringLiteral("Methan")});
    Store(ofPropertyCasNo, {QStringLiteral("64-17-5"), QStringLiteral("74-82-8")});
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    ASSERT_EQ(form.ShowTab(), TForm::stHistory);
    form.SelectFavourite(1);
    EXPECT_TRUE(form.IsFavourite(QStringLiteral("Methan")));
    // The selected favourite is looked up on the new page, so the name and CAS number read next
    // belong to a row there. The steps after that test the way back with the other substance.
    form.SetShowTab(TForm::stDatabase);
    EXPECT_EQ(form.GetSelName(), QStringLiteral("Methan"));
    EXPECT_EQ(form.GetSelCasNo(), QStringLiteral("74-82-8"));
    form.SelectName(QStringLiteral("Ethanol"));
    form.SetShowTab(TForm::stHistory);
    EXPECT_EQ(form.GetSelName(), QStringLiteral("Ethanol"));
    form.reject();
}

TEST_F(MediumSelection, DefaultFavouritesAreMarkedOrAddedAndNeverStored) {
    // Methan starts as a choice of the user and is then also given as a default entry, while
    // Wasser is known only as a default.
    Store(ofPropertyNames, {QStringLiteral("Methan")});
    {
        TForm form(nullptr, sdcStandard);
        TForm::TFavourite water;
        water.SubstanceName = QStringLiteral("Wasser");
        TForm::TFavourite methane;
        methane.SubstanceName = QStringLiteral("Methan");
        form.DefaultHistory = {water, methane};
        // Methan is already in the list and is just marked as default, Wasser is added: two
        // entries result, not three.
        form.AddDefaultEntries();
        ASSERT_EQ(form.Favourites().size(), 2);
        for (const TForm::TFavourite& favourite : form.Favourites()) {
            EXPECT_TRUE(favourite.Default);
            EXPECT_EQ(favourite.Date.time(), QTime(23, 59, 59));
        }
        form.InsertInHistory(QStringLiteral("Argon"), QStringLiteral("Ar"),
                             QStringLiteral("7440-37-1"), QString());
        form.SaveHistory();
    }
    // Only the user's own choices are written.
    EXPECT_EQ(Stored(ofPropertyNames), QStringList{QStringLiteral("Argon")});
}

TEST_F(MediumSelection, InNameModeOnlyTheNameIsChosen) {
    AddSubstance(1, QStringLiteral("Ethanol"), QStringLiteral("C2H6O"), QStringLiteral("64-17-5"),
                 QStringLiteral("U"));
    TForm form(nullptr, sdcStandard);
    // Without a source there is no document to write to. The dialog then offers names only, hides
    // the three pages checked below, and the caller reads the choice from FluidName().
    ASSERT_TRUE(form.InitCalcComponents(nullptr, true));
    form.show();
    for (const TForm::tShowTab tab : {TForm::stMixture, TForm::stSolutions, TForm::stThermo})
        EXPECT_FALSE(form.PageVisible(tab)) << int(tab);
    ASSERT_EQ(form.ShowTab(), TForm::stDatabase);
    form.SelectName(QStringLiteral("Ethanol"));
    form.PerformOk();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.FluidName(), QStringLiteral("Ethanol"));
    // Accepting also enters the choice in the favourites, which were empty when the form opened.
    EXPECT_TRUE(form.IsFavourite(QStringLiteral("Ethanol")));
}

// Each mixture method shows its whole description at the size the window
// opens with: no button is squeezed below the height its text needs; those
// below the page's end are reached by scrolling.
TEST_F(MediumSelection, TheMixtureMethodsShowTheirWholeDescriptions) {
    TDialogBinding<TDialogTestDocument> binding;
    TForm form(nullptr, sdcStandard);
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.show();
    form.SetShowTab(TForm::stMixture);
    // Lets the pending layout and paint events run after the change of page; sizes read earlier
    // could still be those from before the layout.
    QApplication::processEvents();
    form.grab().save(ArtefactFile(QStringLiteral("substances-mixtures.png")));
    const QList<QCommandLinkButton*> links = form.findChildren<QCommandLinkButton*>();
    // Stops the test if buttons are missing; with an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(links.size(), 5);
    for (QCommandLinkButton* link : links) {
        EXPECT_TRUE(link->isVisible()) << link->text().toStdString();
        // The description wraps, so the height needed depends on the width the button actually
        // has: a narrower button needs more lines.
        EXPECT_GE(link->height(), link->heightForWidth(link->width())) << link->text().toStdString();
        auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("ScrollBoxMixtures"));
        ASSERT_NE(scroll, nullptr);
        // The events must be processed after scrolling, so that the visible region is measured at
        // the new position.
        scroll->ensureWidgetVisible(link, 0, 0);
        QApplication::processEvents();
        // The visible region leaves out whatever the scroll area cuts off, so equal heights mean
        // that the button can be seen from top to bottom at once.
        EXPECT_EQ(link->visibleRegion().boundingRect().height(), link->height())
            << link->text().toStdString();
    }
    form.reject();
}

} // namespace FSubstancesTest
