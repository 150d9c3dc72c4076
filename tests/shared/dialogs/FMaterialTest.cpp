// The material window: its starting tab, the favourites kept per caller in
// the settings, the search over the material list, aliases, the row colours
// and OK writing the chosen name.
#include "DialogTestSupport.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/CDS.h"
#include "core/database/DMMatDB.h"
#include "shared/dialogs/FMaterial.h"
#include "shared/dialogs/FQDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Form = TFormMaterial;

// Test helpers and window must meet in the same settings, so Store, Stored and the deletions in
// SetUp go through this one accessor.
TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

// The value comes from the user's settings alone. A missing value and an empty one both give an
// empty string, as found is not passed on. Line ends are folded, so a stored "A1\r\nA2" compares
// equal to "A1\nA2".
QString Stored(teFQRegistryFields Field) {
    bool found = false;
    return Settings()
        .ReadString(rkFileDialog, Field, QString(), found, rrmOnlyUser)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Counterpart of Stored: one list becomes one string value with CRLF between its lines. An empty
// list stores an empty string and does not remove the value.
void Store(teFQRegistryFields Field, const QStringList& Lines) {
    Settings().WriteString(rkFileDialog, Field, Lines.join(QStringLiteral("\r\n")), rrmOnlyUser);
}

// A small material database: two shipped materials, one of the user, one
// with an alias name; none of it is material data.
class MaterialWindow : public ::testing::Test {
protected:
    // The order matters: the hook goes in before anything can ask, the shared tables are emptied
    // before rows are added, and the lists are filled once the rows are posted.
    void SetUp() override {
        // Answers each message with OK, so no box blocks a test, and keeps its text for the tests
        // to check. The lambda captures this fixture, so TearDown has to take it out again.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.append(c.Text);
            return mrOk;
        });
        // The data modules outlive a single test; rows left by an earlier one would add to those
        // below and break the row counts.
        Clear();
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        // MatNo ties a material to its names below. Flag "U" marks number 2 as the user's
        // material, which the colour tests rely on.
        Add(db->Material, {{"MatNo", 1}, {"DINNo", "1.0038"}, {"Flag", "F"}});
        Add(db->Material, {{"MatNo", 2}, {"DINNo", "1.4571"}, {"Flag", "U"}});
        Add(db->Material, {{"MatNo", 3}, {"DINNo", "1.4301"}, {"Flag", "F"}});
        Add(db->Material, {{"MatNo", 4}, {"DINNo", "1.0345"}, {"Flag", "F"}});
        // Material 3 has two names under two standards, so four materials give five rows in the
        // database grid. Several tests count on that five.
        const struct {
            int MatNo, NameNo, Standard;
            const char* Name;
        } names[] = {{1, 1, 1, "S235JR"},
                     {2, 1, 1, "X6CrNiMoTi17-12-2"},
                     {3, 1, 1, "X5CrNi18-10"},
                     {3, 2, 2, "AISI 304"},
                     {4, 1, 1, "P235GH"}};
        for (const auto& n : names)
            Add(db->MatName, {{"MatNo", n.MatNo},
                              {"MatNameNo", n.NameNo},
                              {"MatStandardNo", n.Standard},
                              {"LanguageNo", -1},
                              {"Name", n.Name}});
        Add(db->MatStandard, {{"MatStandardNo", 1}, {"Name", "EN 10088"}});
        Add(db->MatStandard, {{"MatStandardNo", 2}, {"Name", "ASTM A240"}});
        // Called after the last Post, as Clear and the standard column test also do after changing
        // these tables.
        db->FillLists();
        // Closing a window writes favourites back to the settings. Left in place, they would show
        // up in the next test and could change its starting tab.
        for (teFQRegistryFields f :
             {ofMaterialNames, ofMaterialDINNos, ofMaterialDates, ofMaterialNamesValve,
              ofMaterialDINNosValve, ofMaterialDatesValve, ofMaterialNamesOrifice,
              ofMaterialDINNosOrifice, ofMaterialDatesOrifice, ofMaterialNamesThermowell,
              ofMaterialDINNosThermowell, ofMaterialDatesThermowell, ofMaterialHistoryCount,
              ofMaterialShowDate})
            Settings().DeleteValue(rkFileDialog, f, rrmOnlyUser);
    }
    void TearDown() override {
        Clear();
        // An empty function removes the hook before the fixture it points to is destroyed.
        YRKComCtrls::SetMessageDlgHook({});
    }
    // Empties the data of both modules. It runs before and after each test, so it must cope with
    // tables that are closed, filtered or already empty.
    static void Clear() {
        for (TClientDataSet* t : CDS::DataModuleMaterial()->ClientDataSets()) {
            if (!t->Active()) t->Open();
            // The filter is switched off as well, so that none set during one test carries over
            // into the next.
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        // The cast gives the braced list one element type, which the loop needs to deduce it.
        for (TClientDataSet* t :
             {static_cast<TClientDataSet*>(db->Material), db->MatName, db->MatStandard}) {
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
        db->FillLists();
    }
    // Values are handed over as text whatever their type: the number 1 arrives as "1" and the
    // field converts it. Fields that are not named are left as Append made them.
    static void Add(TClientDataSet* Table,
                    std::initializer_list<std::pair<const char*, QVariant>> Values) {
        Table->Append();
        for (const auto& [name, value] : Values)
            Table->FieldByName(QLatin1String(name))->SetAsString(value.toString());
        Table->Post();
    }
    // Favourites of the pipe callers, newest first; Day is the stored day number.
    static void StoreFavourites(const std::vector<std::tuple<QString, QString, QString>>& Rows,
                                teFQRegistryFields Names = ofMaterialNames,
                                teFQRegistryFields Dins = ofMaterialDINNos,
                                teFQRegistryFields Dates = ofMaterialDates) {
        // Turns rows into three parallel lists, where line i of each belongs to the same
        // favourite. Nothing is checked, so tests can store unreadable dates on purpose. With no
        // rows, three empty strings replace what was stored before.
        QStringList names, dins, dates;
        for (const auto& [name, din, day] : Rows) {
            names << name;
            dins << din;
            dates << day;
        }
        Store(Names, names);
        Store(Dins, dins);
        Store(Dates, dates);
    }
    // Reads through the grid's own model, so the texts come in displayed order, after sorting and
    // searching.
    static QStringList Column(const QTableView* Grid, int Column) {
        QStringList texts;
        for (int r = 0; r < Grid->model()->rowCount(); ++r)
            texts << Grid->model()->index(r, Column).data().toString();
        return texts;
    }

    // Built before SetUp and destroyed after TearDown, so the document exists for the whole of a
    // test.
    TDialogBinding<TDialogTestDocument> binding;
    // Filled by the hook in SetUp, in the order the messages came.
    QStringList Boxes;
};

TEST_F(MaterialWindow, TheStartingTabFollowsTheOfferAndTheFavourites) {
    struct TCase {
        bool Favourites;
        bool Offered;
        const char* Current;
        Form::tShowTab Tab;
    };
    // An offer wins over everything else. Without one, favourites open the history tab if the
    // current name is empty or among them; S235JR is, P235GH is not and leads to the database.
    // With neither, the database tab opens.
    const TCase cases[] = {
        {false, false, "", Form::stDatabase},      {false, true, "", Form::stAvailable},
        {true, true, "S235JR", Form::stAvailable}, {true, false, "", Form::stHistory},
        {true, false, "S235JR", Form::stHistory},  {true, false, "P235GH", Form::stDatabase}};
    for (const TCase& c : cases) {
        // Written for every case, also as empty lists, so that no case sees the favourites of the
        // one before. It has to come before the window is built, which reads them while being
        // constructed.
        StoreFavourites(
            c.Favourites ? std::vector<std::tuple<QString, QString, QString>>{{"S235JR", "1.0038",
                                                                               "46000.5"}}
                         : std::vector<std::tuple<QString, QString, QString>>{});
        binding.document->Main()->MatName()->SetText(QLatin1String(c.Current));
        Form form(nullptr, mdcPipe);
        form.SetMatNameItem(binding.document->Main()->MatName());
        if (c.Offered) form.SetAvailableMaterials({{"P235GH", "1.0345", 0, 400}});
        // Chooses the starting tab from the current name, the offer and the favourites, so it
        // follows the calls that set them.
        form.ActualizeView();
        EXPECT_EQ(form.ShowTab(), c.Tab) << c.Favourites << c.Offered << c.Current;
        EXPECT_EQ(form.PageControl()->isTabVisible(Form::stAvailable), c.Offered);
        // The tShowTab values double as page indexes of the tab control; reordering either one
        // alone breaks this.
        EXPECT_EQ(form.PageControl()->currentIndex(), int(c.Tab));
        // The current name is selected on the database tab too.
        if (*c.Current) {
            // The current cell may lie in any column, so the name is taken from column 0 of its
            // row. This also holds while another tab is in front.
            EXPECT_EQ(
                form.Grid(Form::stDatabase)->currentIndex().siblingAtColumn(0).data().toString(),
                QLatin1String(c.Current));
        }
    }
    // A request for the hidden offer goes to the database.
    Form form(nullptr, mdcPipe);
    form.SetShowTab(Form::stAvailable);
    EXPECT_EQ(form.ShowTab(), Form::stDatabase);
}

TEST_F(MaterialWindow, FavouritesAreReadWithTheirStateAndUnreadableOnesAreDropped) {
    // Four rows with one peculiarity each: leading blanks, "~" in place of a number, an unreadable
    // date, and a plain one.
    StoreFavourites({{"  X6CrNiMoTi17-12-2", "1.4571", "46001.25"},
                     {"Gone", "~", "46000"},
                     {"S235JR", "1.0038", "not a date"},
                     {"X5CrNi18-10", "1.4301", "45999.75"}});
    Form form(nullptr, mdcPipe);
    // Each entry reads name, number, flag and whether the database knows the name. The blanks are
    // trimmed, "~" comes back as an empty number and the row without a readable date is gone. The
    // entries are in name order here, although X6CrNiMoTi17-12-2 was stored first.
    EXPECT_EQ(form.Favourites(), (QStringList{"Gone||F|False", "X5CrNi18-10|1.4301|F|True",
                                              "X6CrNiMoTi17-12-2|1.4571|U|True"}));
    form.ActualizeView();
    ASSERT_EQ(form.ShowTab(), Form::stHistory);
    // The newest favourite is the last used one and selected.
    EXPECT_EQ(form.GetSelName(), QStringLiteral("X6CrNiMoTi17-12-2"));
    EXPECT_TRUE(form.ButtonOk()->isEnabled());
    EXPECT_TRUE(form.ActionRemove()->isEnabled());
    EXPECT_FALSE(form.ActionAdd()->isEnabled());
    EXPECT_TRUE(form.ActionSettings()->isVisible());
    // A favourite no longer in the database is silver on white and cannot be confirmed.
    ASSERT_TRUE(form.SelectName(Form::stHistory, QStringLiteral("Gone")));
    const QModelIndex gone = form.Grid(Form::stHistory)->currentIndex();
    EXPECT_EQ(gone.data(Qt::ForegroundRole).value<QColor>(), QColor(192, 192, 192));
    EXPECT_EQ(gone.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    // Called directly, because the disabled button would swallow a click.
    form.PerformOk();
    // The window was not shown, so isVisible is false and the check rests on the result.
    EXPECT_TRUE(form.isVisible() || form.result() != QDialog::Accepted);

    // A stored list that cannot be read at all leaves no favourites and no message.
    Store(ofMaterialDates, {"x", "y"});
    // A second window is needed, as the lists are read on construction. Names and numbers still
    // have four lines from above, but the two dates are unreadable and the other lines have none.
    Form broken(nullptr, mdcPipe);
    EXPECT_TRUE(broken.Favourites().isEmpty());
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(MaterialWindow, RowColoursOfUserAndStaleMaterials) {
    struct TCase {
        const char *Collector, *Valid;
        bool Selected;
        QColor Font, Back;
        bool Own;
    };
    // "False" outranks the user flag: a stale "U" row is grey when selected, not green. An empty
    // validity counts as not stale. Rows that are neither stale nor the user's have no colours of
    // their own.
    const TCase cases[] = {{"U", "True", false, Qt::black, QColor(226, 239, 218), true},
                           {"U", "", false, Qt::black, QColor(226, 239, 218), true},
                           {"U", "True", true, Qt::white, QColor(112, 173, 71), true},
                           {"F", "False", false, QColor(192, 192, 192), Qt::white, true},
                           {"U", "False", true, Qt::white, Qt::gray, true},
                           {"F", "True", false, {}, {}, false},
                           {"F", "", true, {}, {}, false}};
    for (const TCase& c : cases) {
        // The Valid member of the result tells whether the row has its own colours; it is not the
        // validity text passed in.
        const Form::TRowColours colours =
            Form::RowColours(QLatin1String(c.Collector), QLatin1String(c.Valid), c.Selected);
        EXPECT_EQ(colours.Valid, c.Own) << c.Collector << c.Valid << c.Selected;
        // Without own colours the case holds no expected font or background to compare.
        if (!c.Own) continue;
        EXPECT_EQ(colours.Font, c.Font) << c.Collector << c.Valid << c.Selected;
        EXPECT_EQ(colours.Background, c.Back) << c.Collector << c.Valid << c.Selected;
    }
    // In the database grid the user's material carries its colours, a favourite is bold.
    StoreFavourites({{"S235JR", "1.0038", "46000"}});
    Form form(nullptr, mdcPipe);
    form.SetShowTab(Form::stDatabase);
    QTableView* grid = form.Grid(Form::stDatabase);
    EXPECT_EQ(Column(grid, 0),
              (QStringList{"AISI 304", "P235GH", "S235JR", "X5CrNi18-10", "X6CrNiMoTi17-12-2"}));
    EXPECT_EQ(Column(grid, 2),
              (QStringList{"ASTM A240", "EN 10088", "EN 10088", "EN 10088", "EN 10088"}));
    // The row numbers follow from the name order checked above: 4 is X6CrNiMoTi17-12-2, the
    // user's, 2 is the favourite S235JR and 1 is P235GH, which is neither.
    const QModelIndex user = grid->model()->index(4, 0);
    EXPECT_EQ(user.data(Qt::BackgroundRole).value<QColor>(), QColor(226, 239, 218));
    EXPECT_TRUE(grid->model()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(MaterialWindow, TheStandardColumnShowsNamesNeverNumbers) {
    // A user's material entered without a standard, and one of a standard
    // the database does not list.
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    // Eigenstahl gets standard number -1 and Fremdstahl 77, while the standard table lists just 1
    // and 2.
    Add(db->Material, {{"MatNo", 5}, {"DINNo", "9.0001"}, {"Flag", "U"}});
    Add(db->MatName, {{"MatNo", 5}, {"MatNameNo", 1}, {"MatStandardNo", -1},
                      {"LanguageNo", -1}, {"Name", "Eigenstahl"}});
    Add(db->Material, {{"MatNo", 6}, {"DINNo", "9.0002"}, {"Flag", "U"}});
    Add(db->MatName, {{"MatNo", 6}, {"MatNameNo", 1}, {"MatStandardNo", 77},
                      {"LanguageNo", -1}, {"Name", "Fremdstahl"}});
    db->FillLists();
    Form form(nullptr, mdcPipe);
    form.SetShowTab(Form::stDatabase);
    QTableView* grid = form.Grid(Form::stDatabase);
    const QStringList names = Column(grid, 0);
    const QStringList standards = Column(grid, 2);
    // Looks the row up by name, since the added materials shift the sorted rows. "<missing>" keeps
    // an absent row apart from an empty standard, which is the expected result for Fremdstahl.
    const auto standardOf = [&](const char* Name) {
        const qsizetype row = names.indexOf(QLatin1String(Name));
        return row < 0 ? QStringLiteral("<missing>") : standards.value(row);
    };
    EXPECT_EQ(standardOf("S235JR"), "EN 10088");
    // The number -1 is shown as a fixed text, whereas the unlisted 77 leaves the cell empty.
    EXPECT_EQ(standardOf("Eigenstahl"), "Normunabhaengig");
    EXPECT_EQ(standardOf("Fremdstahl"), QString());
}

TEST_F(MaterialWindow, TheSearchMatchesItsTermsLiterally) {
    using F = Form;
    struct TCase {
        const char *Name, *Din;
        F::tSearchField Field;
        F::tSearchOption Option;
        const char* Text;
        bool Match;
    };
    // With soContains the text is split at blanks and every term must occur, in any order and
    // ignoring case: "crni 304" fails on 304. With soBeginsWith the text is a single term. With
    // sfNameOrNo each term may hit either text, so "4571 crni" finds 4571 in the number and crni
    // in the name.
    const TCase cases[] = {
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "crni  ti17", true},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "TI17 crni", true},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "crni 304", false},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soBeginsWith, "x6cr", true},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soBeginsWith, "crni", false},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "1.4571", false},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfDinNo, F::soContains, "4571", true},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfDinNo, F::soContains, "crni", false},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfNameOrNo, F::soContains, "4571 crni", true},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfNameOrNo, F::soBeginsWith, "1.45", true},
        // Pattern characters and quotes are plain characters.
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "x*", false},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "%", false},
        {"Steel*", "", F::sfName, F::soContains, "l*", true},
        {"100% steel", "", F::sfName, F::soBeginsWith, "100%", true},
        {"O'Brien's", "", F::sfName, F::soContains, "'b", true},
        {"O'Brien's", "", F::sfName, F::soContains, "\"", false},
        {"Sheet \"A\"", "", F::sfName, F::soContains, "\"a\"", true},
        {"X6CrNiMoTi17-12-2", "1.4571", F::sfName, F::soContains, "x6*", false},
    };
    // The terms are built with the same option that is then matched, because the option decides
    // whether the text is split.
    for (const TCase& c : cases)
        EXPECT_EQ(F::MatchesSearch(QLatin1String(c.Name), QLatin1String(c.Din), c.Field, c.Option,
                                   F::SearchTerms(c.Option, QLatin1String(c.Text))),
                  c.Match)
            << c.Name << " / " << c.Text;
    // The double blank yields no empty term between "a" and "b".
    EXPECT_EQ(F::SearchTerms(F::soContains, QStringLiteral("a  b c")),
              (QStringList{"a", "b", "c"}));
    // A beginning is compared as typed, so both blanks stay in the single term.
    EXPECT_EQ(F::SearchTerms(F::soBeginsWith, QStringLiteral("a  b")), QStringList{"a  b"});
}

TEST_F(MaterialWindow, TheTimerAppliesTheSearchAfterAPauseAndKeepsTheFocusedMaterial) {
    // Stands in for the clock. The form's clock lambda holds a reference to it, so it is declared
    // before the form and outlives it.
    qint64 now = 1000;
    Form form(nullptr, mdcPipe);
    form.SetClock([&] { return now; });
    form.SetShowTab(Form::stDatabase);
    ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("X5CrNi18-10")));
    form.SearchField()->setCurrentIndex(Form::sfName);
    form.SearchOption()->setCurrentIndex(Form::soContains);
    form.EditSearch()->setText(QStringLiteral("cRnI 1"));
    // No event loop runs here, so the test calls the tick itself. At 500 after typing the list
    // still has its five rows; at 700 the search is applied. The pause therefore ends between the
    // two.
    now += 500;
    form.SearchTimerTick();
    EXPECT_EQ(form.Grid(Form::stDatabase)->model()->rowCount(), 5);
    now += 200;
    form.SearchTimerTick();
    // The text gives the terms "crni" and "1", and just these two names contain both.
    EXPECT_EQ(Column(form.Grid(Form::stDatabase), 0),
              (QStringList{"X5CrNi18-10", "X6CrNiMoTi17-12-2"}));
    // The search moved this material from row 3 to row 0, so the selection follows the name and
    // not the row number.
    EXPECT_EQ(form.GetSelName(), QStringLiteral("X5CrNi18-10"));
    // Pattern characters find nothing where the names do not hold them.
    form.EditSearch()->setText(QStringLiteral("*"));
    form.ApplySearch();
    EXPECT_EQ(form.Grid(Form::stDatabase)->model()->rowCount(), 0);
    // Splits into the terms "'", "or" and "'1'='1". They are compared as plain text, and no name
    // contains them.
    form.EditSearch()->setText(QStringLiteral("' or '1'='1"));
    form.ApplySearch();
    EXPECT_EQ(form.Grid(Form::stDatabase)->model()->rowCount(), 0);
    // The DIN field sorts by number.
    form.EditSearch()->clear();
    form.ApplySearch();
    form.SearchField()->setCurrentIndex(Form::sfDinNo);
    // 1.4301 appears twice because X5CrNi18-10 and AISI 304 are names of the same material.
    EXPECT_EQ(Column(form.Grid(Form::stDatabase), 1),
              (QStringList{"1.0038", "1.0345", "1.4301", "1.4301", "1.4571"}));
    // Entering the database tab again clears the search.
    form.EditSearch()->setText(QStringLiteral("P235"));
    form.ApplySearch();
    form.SetShowTab(Form::stHistory);
    form.SetShowTab(Form::stDatabase);
    EXPECT_TRUE(form.EditSearch()->text().isEmpty());
    // The full count shows that the filter was lifted too, not just the search text emptied.
    EXPECT_EQ(form.Grid(Form::stDatabase)->model()->rowCount(), 5);
}

TEST_F(MaterialWindow, TheFavouritesAreStoredNewestFirstUpToTheirCount) {
    std::vector<std::tuple<QString, QString, QString>> rows;
    const char* names[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    // Builds seven favourites, newest first: A1 with 1.0 and 46000.5, A2 with "~" and 45999.5,
    // down to A7 with 1.6 and 45994.5. None of them is in the database, so their storage does not
    // depend on being known there.
    for (int i = 0; i < 7; ++i)
        rows.emplace_back(QLatin1String(names[i]),
                          i == 1 ? QStringLiteral("~") : QStringLiteral("1.%1").arg(i),
                          QString::number(46000 - i) + QStringLiteral(".5"));
    StoreFavourites(rows);
    {
        Form form(nullptr, mdcDatabase);
        // The count is held between 5 and 50: 3 becomes 5 and 99 becomes 50.
        form.SetHistoryCount(3);
        EXPECT_EQ(form.HistoryCount(), 5);
        form.SetHistoryCount(99);
        EXPECT_EQ(form.HistoryCount(), 50);
        // A change in the spin box takes effect on the count at once.
        form.SpinCount()->setValue(5);
        EXPECT_EQ(form.HistoryCount(), 5);
        // Closing writes the lists and options, even when the window is rejected, so it has to
        // come before the reads below.
        form.done(QDialog::Rejected);
    }
    // Five of the seven remain; A6 and A7 drop out as the oldest.
    EXPECT_EQ(Stored(ofMaterialNames), QStringLiteral("A1\nA2\nA3\nA4\nA5"));
    // The empty number of A2 is written back as "~", which keeps the lines of the three lists in
    // step.
    EXPECT_EQ(Stored(ofMaterialDINNos), QStringLiteral("1.0\n~\n1.2\n1.3\n1.4"));
    EXPECT_EQ(Stored(ofMaterialDates),
              QStringLiteral("46000.5\n45999.5\n45998.5\n45997.5\n45996.5"));
    EXPECT_EQ(Stored(ofMaterialHistoryCount), QStringLiteral("5"));
    EXPECT_EQ(Stored(ofMaterialShowDate), QStringLiteral("0"));
}

TEST_F(MaterialWindow, EachCallerHasItsListsAndCaption) {
    struct TCase {
        teMaterialDialogCaller Caller;
        teFQRegistryFields Names, Dins, Dates;
        const char* Caption;
    };
    // Pipe and database callers share lists and caption; the other callers have their own.
    const TCase cases[] = {
        {mdcPipe, ofMaterialNames, ofMaterialDINNos, ofMaterialDates, "Werkstoffauswahl"},
        {mdcDatabase, ofMaterialNames, ofMaterialDINNos, ofMaterialDates, "Werkstoffauswahl"},
        {mdcValve, ofMaterialNamesValve, ofMaterialDINNosValve, ofMaterialDatesValve,
         "Werkstoffauswahl - Gehaeuse"},
        {mdcOrifice, ofMaterialNamesOrifice, ofMaterialDINNosOrifice, ofMaterialDatesOrifice,
         "Werkstoffauswahl - Blende"},
        {mdcThermowell, ofMaterialNamesThermowell, ofMaterialDINNosThermowell,
         ofMaterialDatesThermowell, "Werkstoffauswahl - Schutzrohr"}};
    for (const TCase& c : cases) {
        StoreFavourites({{"S235JR", "1.0038", "46000"}}, c.Names, c.Dins, c.Dates);
        Form form(nullptr, c.Caller);
        EXPECT_EQ(form.windowTitle(), QLatin1String(c.Caption));
        EXPECT_EQ(form.Favourites(), QStringList{"S235JR|1.0038|F|True"}) << c.Caption;
        form.SetShowTab(Form::stDatabase);
        ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("P235GH")));
        form.AddToFavorites();
        form.done(QDialog::Rejected);
        // The added name goes in front of the favourite that was stored before.
        EXPECT_TRUE(Stored(c.Names).startsWith(QStringLiteral("P235GH\nS235JR"))) << c.Caption;
        // With the lists gone, a later caller that read the wrong ones would find no favourites
        // and fail the check above.
        Settings().DeleteValue(rkFileDialog, c.Names, rrmOnlyUser);
        Settings().DeleteValue(rkFileDialog, c.Dins, rrmOnlyUser);
        Settings().DeleteValue(rkFileDialog, c.Dates, rrmOnlyUser);
    }
}

TEST_F(MaterialWindow, AddingAFavouriteAgainReplacesItWithANewDate) {
    // Two favourites share a name but differ in number, to show what counts as the same favourite.
    StoreFavourites({{"S235JR", "1.0038", "40000.5"}, {"S235JR", "9.9999", "39000"}});
    Form form(nullptr, mdcPipe);
    form.SetShowTab(Form::stDatabase);
    ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("S235JR")));
    EXPECT_FALSE(form.ActionAdd()->isEnabled());
    // The action is disabled for a name that is already a favourite, so the method is called
    // directly.
    form.AddToFavorites();
    // Adding matches on name and number: the entry with 1.0038 is renewed, the one with 9.9999
    // stays.
    EXPECT_EQ(form.Favourites(), (QStringList{"S235JR|1.0038|F|True", "S235JR|9.9999|F|True"}));
    form.done(QDialog::Rejected);
    const QStringList dates = Stored(ofMaterialDates).split(u'\n');
    ASSERT_EQ(dates.size(), 2);
    Extended day = 0;
    // Dates are stored with a decimal point whatever the locale, so they are parsed with the
    // invariant settings. The renewed date must be later than the old 40000.5.
    ASSERT_TRUE(Rtl::TryStrToFloat(dates[0], day, TFormatSettings::Invariant()));
    EXPECT_GT(double(day), 40000.5);
    EXPECT_TRUE(dates[0].contains(u'.'));
    EXPECT_FALSE(dates[0].contains(u','));
    EXPECT_EQ(Stored(ofMaterialDINNos), QStringLiteral("1.0038\n9.9999"));
    // Removing takes the name off.
    Form again(nullptr, mdcPipe);
    again.ActualizeView();
    ASSERT_EQ(again.ShowTab(), Form::stHistory);
    // One call removes both entries, so removing goes by the name, unlike adding.
    again.RemoveFromFavorites();
    EXPECT_TRUE(again.Favourites().isEmpty());
}

TEST_F(MaterialWindow, OkWritesTheNameAddsTheFavouriteAndRecordsOneUndoStep) {
    TDMaterial dialog;
    dialog.ItemNames()->SetDefaultSet(dfNoPipe);
    dialog.SetCalcSource(&binding.source);
    // Taken before the window opens, so that the difference afterwards is what the dialog itself
    // recorded.
    const int32_t steps = binding.document->HistoryCount();
    // Must be set up before Execute, which does not return until the window closes. The zero timer
    // fires inside the modal loop.
    WhenShown<TFormMaterial>([&](TFormMaterial& form) {
        EXPECT_EQ(form.ShowTab(), Form::stDatabase);
        // Keyboard focus depends on the platform activating the window, so it is required just
        // when the window is active.
        EXPECT_TRUE(form.EditSearch()->hasFocus() || !form.isActiveWindow());
        // A failed ASSERT leaves this lambda alone, not the test. WhenShown then rejects the
        // window that is still open, so Execute returns.
        ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("X6CrNiMoTi17-12-2")));
        form.ButtonOk()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), QStringLiteral("X6CrNiMoTi17-12-2"));
    EXPECT_EQ(dialog.MatNo(), QStringLiteral("1.4571"));
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
    EXPECT_EQ(Stored(ofMaterialNames), QStringLiteral("X6CrNiMoTi17-12-2"));
    EXPECT_EQ(Stored(ofMaterialDINNos), QStringLiteral("1.4571"));

    // Cancel writes nothing into the document but keeps the favourites.
    WhenShown<TFormMaterial>([&](TFormMaterial& form) {
        // The first run stored its choice as a favourite and wrote it to the document, so this
        // time the history tab opens.
        EXPECT_EQ(form.ShowTab(), Form::stHistory);
        form.SetShowTab(Form::stDatabase);
        ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("S235JR")));
        form.ButtonCancel()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), QStringLiteral("X6CrNiMoTi17-12-2"));
    // Cancelling empties the number that the first run had set to 1.4571, while the document keeps
    // its name and gains no undo step.
    EXPECT_EQ(dialog.MatNo(), QString());
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
}

TEST_F(MaterialWindow, AnAliasNameCanBeChosen) {
    Form form(nullptr, mdcPipe);
    form.SetMatNameItem(binding.document->Main()->MatName());
    // Connects the window to the document without running the dialog component; the alias chosen
    // below is written through it.
    ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
    form.SetShowTab(Form::stDatabase);
    ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("X5CrNi18-10")));
    // The alias list stays empty until the action switches it on.
    EXPECT_TRUE(form.AliasNames().isEmpty());
    form.ActionAlias()->trigger();
    EXPECT_TRUE(form.ShowAlias());
    // Lists the names sharing the selected material, here the two of number 3. It follows the
    // selection: S235JR has just its own name.
    EXPECT_EQ(form.AliasNames(), (QStringList{"X5CrNi18-10", "AISI 304"}));
    ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("S235JR")));
    EXPECT_EQ(form.AliasNames(), QStringList{"S235JR"});
    ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("X5CrNi18-10")));
    // Index 1 is AISI 304. Choosing it closes the window as accepted and writes the alias, not the
    // name selected in the grid.
    form.ChooseAlias(1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), QStringLiteral("AISI 304"));
}

TEST_F(MaterialWindow, TheOfferShowsItsTemperaturesAndTheirUnits) {
    Form form(nullptr, mdcValve);
    // The leading blank of the first name is trimmed on display. The second name is not in the
    // database.
    form.SetAvailableMaterials({{" P235GH", "1.0345", -10, 400}, {"Unknown", "9.9", 0, 100}});
    form.ActualizeView();
    ASSERT_EQ(form.ShowTab(), Form::stAvailable);
    QTableView* grid = form.Grid(Form::stAvailable);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("t,min [\u00b0C]"));
    EXPECT_EQ(Column(grid, 0), (QStringList{"P235GH", "Unknown"}));
    // The expected text comes from the same formatter, so the check does not depend on the decimal
    // separator in use.
    EXPECT_EQ(Column(grid, 2).value(0), Rtl::FormatFloat(QStringLiteral("#.0##"), -10));
    EXPECT_EQ(Column(grid, 3).value(0), Rtl::FormatFloat(QStringLiteral("#.0##"), 400));
    EXPECT_TRUE(form.SelectName(Form::stAvailable, QStringLiteral("Unknown")));
    // As with the vanished favourite, an offered name the database lacks can be selected but not
    // confirmed.
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    EXPECT_TRUE(form.SelectName(Form::stAvailable, QStringLiteral("P235GH")));
    EXPECT_TRUE(form.ButtonOk()->isEnabled());
}

TEST_F(MaterialWindow, CancelClearsTheNumberAndOkGivesTheDerivedNumber) {
    TDMaterial dialog;
    dialog.ItemNames()->SetDefaultSet(dfNoPipe);
    dialog.SetCalcSource(&binding.source);
    // A number set beforehand, to show that cancelling clears it and OK replaces it.
    dialog.SetMatNo(QStringLiteral("1.0345"));
    WhenShown<TFormMaterial>([&](TFormMaterial& form) {
        // The window received the document's item through the component's calculation source.
        EXPECT_EQ(form.MatNameItem(), binding.document->Main()->MatName());
        form.SetShowTab(Form::stDatabase);
        ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("X6CrNiMoTi17-12-2")));
        form.ButtonCancel()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(dialog.MatNo(), QString());
    EXPECT_TRUE(binding.document->Main()->MatName()->GetText().isEmpty());

    // Counted again after the cancelled run, so that the difference covers the confirmed run
    // alone.
    const int32_t steps = binding.document->HistoryCount();
    WhenShown<TFormMaterial>([&](TFormMaterial& form) {
        form.SetShowTab(Form::stDatabase);
        ASSERT_TRUE(form.SelectName(Form::stDatabase, QStringLiteral("X6CrNiMoTi17-12-2")));
        form.ButtonOk()->click();
    });
    dialog.Execute(nullptr);
    // The number belongs to the chosen name and not to the 1.0345 set at the start.
    EXPECT_EQ(dialog.MatNo(), QStringLiteral("1.4571"));
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), QStringLiteral("X6CrNiMoTi17-12-2"));
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
}

TEST_F(MaterialWindow, TheDatabaseCallerPresetsTheNumber) {
    TDMaterial dialog;
    dialog.ItemNames()->SetDefaultSet(dfNoPipe);
    dialog.SetCalcSource(&binding.source);
    dialog.SetCaller(mdcDatabase);
    dialog.SetMatNo(QStringLiteral("1.0345"));
    dialog.AvailableMaterials().push_back(
        {QStringLiteral("P235GH"), QStringLiteral("1.0345"), 0, 400});
    WhenShown<TFormMaterial>([&](TFormMaterial& form) {
        // The preset number is already in the document while the window is open, before anything
        // is confirmed.
        EXPECT_EQ(binding.document->Main()->MatNo()->GetText(), QStringLiteral("1.0345"));
        EXPECT_EQ(form.AvailableMaterials().size(), 1u);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Werkstoffauswahl"));
        // The test selects nothing itself; OK works on what the window selected when it opened
        // with the offer.
        form.ButtonOk()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(dialog.MatNo(), QStringLiteral("1.0345"));
}

} // namespace

namespace {

TEST_F(MaterialWindow, TheShownWindowKeepsItsTextsWholeAndTypingReachesTheSearch) {
    StoreFavourites({{"S235JR", "1.0038", "46000"}});
    Form form(nullptr, mdcValve);
    form.SetAvailableMaterials({{"P235GH", "1.0345", -10, 400}});
    form.show();
    // Lets the pending show and layout events run, since widths mean little before the layout is
    // done.
    QCoreApplication::processEvents();
    // Each tab is brought to the front in turn, because ExpectWhole skips grids, labels and
    // buttons that are not visible.
    for (Form::tShowTab tab : {Form::stHistory, Form::stAvailable, Form::stDatabase}) {
        form.SetShowTab(tab);
        QCoreApplication::processEvents();
        ExpectWhole(form);
    }
    form.ActionAlias()->trigger();
    QCoreApplication::processEvents();
    // The picture is kept for looking at; nothing compares it.
    form.grab().save(ArtefactFile(QStringLiteral("FormMaterial.png")));
    form.EditSearch()->setFocus();
    QTest::keyClicks(form.EditSearch(), QStringLiteral("crni"));
    EXPECT_EQ(form.EditSearch()->text(), QStringLiteral("crni"));
    // Applies the search at once instead of waiting for the timer. "crni" is in X5CrNi18-10 and
    // X6CrNiMoTi17-12-2, but not in the alias AISI 304, hence two rows.
    form.ApplySearch();
    EXPECT_EQ(form.Grid(Form::stDatabase)->model()->rowCount(), 2);
    form.done(QDialog::Rejected);
}

} // namespace
