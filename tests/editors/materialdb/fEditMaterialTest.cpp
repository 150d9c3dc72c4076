// The material record editor and its names dialog, opened by the main
// window's record commands on a small database: the 20 °C points tied to the
// tables, the checks of OK, copies, cancels and the names.
#include "editors/MaterialDbEditor/fEditMaterial.h"
#include "editors/MaterialDbEditor/fMatNames.h"
#include "editors/MaterialDbEditor/fMatValueTable.h"
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "core/database/DMMatDB.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fEditMaterialTest {

namespace {

// One stored table row of a test material. Type becomes PropType, S the row's s, and Pairs fill
// the columns t1/y1, t2/y2 and so on in order. RowsOf reads t1 to t20, so a row should hold at
// most 20 pairs.
struct TRow {
    int Type;
    // Unset leaves the field s null, which is not the same as 0: the Rm point is looked up in a
    // row whose s is 0.
    std::optional<double> S;
    std::vector<std::pair<double, double>> Pairs;
};

// One material as Add writes it. A name's position in Names gives its number, so the first entry
// is number 1, the main name; the int beside it is the language number, with -1 for no particular
// language.
struct TMat {
    int MatNo;
    QString Din;
    QString Flag;
    std::vector<std::pair<QString, int>> Names;
    std::vector<TRow> Rows;
    // Goes into AlValue of the material record itself, independent of any table row of type 13.
    std::optional<double> Al;
};

// Writes the material, then its names, then its table rows straight into the datasets, past the
// checks of the editor. A clash of numbers or names goes unnoticed here. The material lands in
// group 1, which SetUp creates.
void Add(TDataModuleMatDB& Db, const TMat& M) {
    Db.Material->Append();
    Db.Material->FieldByName("MatNo")->SetAsInteger(M.MatNo);
    Db.Material->FieldByName("DINNo")->SetAsString(M.Din);
    Db.Material->FieldByName("Flag")->SetAsString(M.Flag);
    Db.Material->FieldByName("Modified")->SetAsDateTime(Rtl::EncodeDate(2020, 1, 1));
    Db.Material->FieldByName("GroupNo")->SetAsInteger(1);
    if (M.Al) Db.Material->FieldByName("AlValue")->SetAsFloat(*M.Al);
    Db.Material->Post();
    int no = 0;
    for (const auto& [name, language] : M.Names) {
        Db.MatName->Append();
        Db.MatName->FieldByName("MatNo")->SetAsInteger(M.MatNo);
        Db.MatName->FieldByName("MatNameNo")->SetAsInteger(++no);
        Db.MatName->FieldByName("MatStandardNo")->SetAsInteger(-1);
        Db.MatName->FieldByName("LanguageNo")->SetAsInteger(language);
        Db.MatName->FieldByName("Name")->SetAsString(name);
        Db.MatName->Post();
    }
    // Rows are numbered per type, not per material. Material 2 of SetUp has the types 11, 11, 13,
    // 18 and so gets the numbers 1, 2, 1, 1.
    std::map<int, int> rowNumbers;
    for (const TRow& r : M.Rows) {
        Db.MatValueTab->Append();
        Db.MatValueTab->FieldByName("MatNo")->SetAsInteger(M.MatNo);
        Db.MatValueTab->FieldByName("PropType")->SetAsInteger(r.Type);
        Db.MatValueTab->FieldByName("MatValueTab")->SetAsInteger(++rowNumbers[r.Type]);
        if (r.S) Db.MatValueTab->FieldByName("s")->SetAsFloat(*r.S);
        // Column names count from 1 and the vector from 0, hence i + 1: the first pair goes to t1
        // and y1. Columns beyond the last pair stay null, and RowsOf skips them.
        for (std::size_t i = 0; i < r.Pairs.size(); ++i) {
            Db.MatValueTab->FieldByName(QStringLiteral("t%1").arg(i + 1))
                ->SetAsFloat(r.Pairs[i].first);
            Db.MatValueTab->FieldByName(QStringLiteral("y%1").arg(i + 1))
                ->SetAsFloat(r.Pairs[i].second);
        }
        Db.MatValueTab->Post();
    }
}

// Clears the data module's open tables. The module is shared by the tests of this process, so rows
// left by one test would show up in the next; SetUp and TearDown both call this.
void Empty(TDataModuleMatDB& Db) {
    for (TClientDataSet* t : Db.ClientDataSets()) {
        if (!t->Active()) continue;
        // A record left half edited by a failed test is dropped first, so that the table is back
        // in browse state before it is emptied.
        if (t->State() != dsBrowse) t->Cancel();
        t->SetFiltered(false);
        t->EmptyDataSet();
        // Folds the deletions into the base data, so that the emptied table carries no pending
        // changes into the next test.
        t->MergeChangeLog();
    }
}

// Runs Action on the modal window of type W once it is shown.
template <class W>
void WhenShown(std::function<void(W&)> Action) {
    // Must be set up before the call that opens the dialog: that call blocks in the dialog's own
    // event loop, and the timer fires there. Action is copied into the lambda because the caller's
    // object is gone by then. Action has to close the dialog, or the blocking call does not
    // return.
    QTimer::singleShot(0, [Action] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        // The assertion leaves only this lambda, not the test. Without a modal window of type W,
        // Action is not run and the failure is recorded here.
        ASSERT_NE(window, nullptr);
        Action(*window);
    });
}

// "type|s|t1:y1 ..." of the stored rows of one material, by type and number.
QStringList RowsOf(TDataModuleMatDB& Db, int MatNo) {
    TClientDataSet c;
    // A clone has its own cursor, filter and index over the same data, so reading it does not move
    // the row that the form or the test stands on.
    c.CloneCursor(Db.MatValueTab, true);
    c.SetFiltered(false);
    c.SetIndexFieldNames("MatNo;PropType;MatValueTab");
    QStringList rows;
    for (c.First(); !c.Eof(); c.Next()) {
        // The material number is left out of the text, so the rows of a copy can be compared
        // directly with those of its source.
        if (c.FieldByName("MatNo")->AsInteger() != MatNo) continue;
        QStringList pairs;
        // Pairs are taken by their t column; a null t skips the pair. A row of type 11, number 1,
        // s 0 with the one pair 20 and 440 reads "11|1|0|20:440".
        for (int i = 1; i <= 20; ++i)
            if (!c.FieldByName(QStringLiteral("t%1").arg(i))->IsNull())
                pairs << c.FieldByName(QStringLiteral("t%1").arg(i))->AsString() + u':' +
                             c.FieldByName(QStringLiteral("y%1").arg(i))->AsString();
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(c.FieldByName("PropType")->AsString(),
                         c.FieldByName("MatValueTab")->AsString(), c.FieldByName("s")->AsString(),
                         pairs.join(u' '));
    }
    return rows;
}

// "number:name/language" of one material's names.
QStringList NamesOf(TDataModuleMatDB& Db, int MatNo) {
    TClientDataSet c;
    c.CloneCursor(Db.MatName, true);
    c.SetFiltered(false);
    // Sorting by name number makes the result independent of the order in which the names were
    // written.
    c.SetIndexFieldNames("MatNo;MatNameNo");
    QStringList names;
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("MatNo")->AsInteger() == MatNo)
            names << c.FieldByName("MatNameNo")->AsString() + u':' +
                         c.FieldByName("Name")->AsString() + u'/' +
                         c.FieldByName("LanguageNo")->AsString();
    return names;
}

// Adds a name to a dataset of the record editor or the names dialog, not to the database. The
// caller chooses the number and has to keep it unique.
void AddName(TClientDataSet* Names, int No, const QString& Name, int Language) {
    Names->Append();
    Names->FieldByName("MatNameNo")->SetAsInteger(No);
    Names->FieldByName("MatStandardNo")->SetAsInteger(-1);
    Names->FieldByName("LanguageNo")->SetAsInteger(Language);
    // The editor's datasets call this field MatName, while the database table read by NamesOf
    // calls it Name.
    Names->FieldByName("MatName")->SetAsString(Name);
    Names->Post();
}

// Gives each test a main window on a freshly written database of three materials. Material 1 has
// flag F and opens read-only; 2 and 3 have flag U and can be edited. Material 2 has two names and
// four table rows, material 3 no rows at all. The next free number is therefore 4, which several
// tests expect.
class EditMaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        db->LoadOldDB = false;
        Empty(*db);
        // Group numbers 1 and 2 differ from the numbers in the names, so a test can tell a group's
        // key from its text.
        for (const auto& [no, name] : {std::pair{1, "1.1 Baustahl"}, std::pair{2, "8.1 CrNi"}}) {
            db->MatGroup->Append();
            db->MatGroup->FieldByName("GroupNo")->SetAsInteger(no);
            db->MatGroup->FieldByName("GroupName")->SetAsString(QLatin1String(name));
            db->MatGroup->Post();
        }
        Add(*db, {1, "1.0038", "F", {{"S235JR", -1}}, {{11, 0, {{20, 360}, {100, 340}}}}});
        // Neither row of type 11 holds the point s 0 at 20 degrees: one has s 0 at 100, the other
        // s 5 at 20. The 40 at the end is AlValue, equal to the y of the type 13 row.
        Add(*db, {2,
                  "1.4571",
                  "U",
                  {{"X6CrNiMoTi17-12-2", -1}, {"316Ti", 3}},
                  {{11, 0, {{100, 400}}}, {11, 5, {{20, 480}}}, {13, {}, {{0, 40}}},
                   {18, {}, {{20, 15}, {100, 16}}}},
                  40});
        // The small letter at the end of the number lets the number check be tested with
        // "1.4301A".
        Add(*db, {3, "1.4301a", "U", {{"X5CrNi18-10", 2}}, {}});
        // SaveDatabase works on a copy, so Folder keeps the path that Initialize is given below.
        QString path = Folder;
        ASSERT_TRUE(db->SaveDatabase(path, true, false, false, false));
        // With the tables empty again, what the form shows must come from the saved files, as at a
        // normal program start.
        Empty(*db);
        // Collects the text of each message and answers OK at once. A real message box would wait
        // for a click and stall the test.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return TModalResult(mrOk);
        });
        Form = std::make_unique<TFormMaterialDbEditor>();
        Form->Initialize(Folder, false);
    }
    void TearDown() override {
        // The form goes first, while the hook is still set and the tables are still filled: its
        // own cursors stand on the data module's tables, which are emptied below.
        Form.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        db->Unlock();
        Empty(*db);
    }
    TDataModuleMatDB* DB() const { return DMMatDB::DataModuleMatDB(); }
    // A record editor on material MatNo, not shown.
    std::unique_ptr<TFormEditMaterial> Editor(int MatNo, int NewMatNo = -1) {
        // EXPECT instead of ASSERT, since ASSERT returns without a value and this method has to
        // return an editor. Both the form's selection and its MaterialClone are moved to the
        // material before InitMat loads it.
        EXPECT_TRUE(Form->SelectMatNo(MatNo));
        EXPECT_TRUE(Form->MaterialClone->Locate("MatNo", MatNo));
        auto editor = std::make_unique<TFormEditMaterial>(Form.get());
        editor->InitMat(NewMatNo);
        return editor;
    }

    // Each test has its own fixture object and so its own folder, which is removed together with
    // the object.
    QTemporaryDir fDir;
    QString Folder;
    // Texts of the messages shown so far, oldest first. An empty list after a command means that
    // no check complained.
    QStringList Messages;
    std::unique_ptr<TFormMaterialDbEditor> Form;
};

TEST_F(EditMaterialTest, ANewMaterialWithOnlyItsTensileStrengthStoresThe20DegreePoint) {
    WhenShown<TFormEditMaterial>([](TFormEditMaterial& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neues Material"));
        // The blanks around the number are typed on purpose: the record below must hold "1.7335"
        // without them.
        editor.EditDINNo->setText(QStringLiteral(" 1.7335 "));
        AddName(editor.ActMatName, 1, QStringLiteral("13CrMo4-5"), -1);
        editor.ValueEdit("Rm")->setText(QStringLiteral("440"));
        editor.ButtonOk->click();
    });
    ASSERT_TRUE(Form->ActionInsertMaterialExecute());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    // Rm typed without a table becomes a table row: type 11, row 1, s 0, with 440 at 20 degrees.
    // No row of another type may appear.
    EXPECT_EQ(RowsOf(*DB(), 4), QStringList{"11|1|0|20:440"});
    EXPECT_EQ(NamesOf(*DB(), 4), QStringList{"1:13CrMo4-5/-1"});
    ASSERT_TRUE(DB()->Material->Locate("MatNo", 4));
    EXPECT_EQ(DB()->Material->FieldByName("DINNo")->AsString(), QStringLiteral("1.7335"));
    EXPECT_EQ(DB()->Material->FieldByName("Flag")->AsString(), QStringLiteral("U"));
    EXPECT_TRUE(Form->UndoEnabled());

    // Opened again the table's button is filled and Rm comes from the table.
    auto editor = Editor(4);
    // The stored point now makes table 11 filled, so Rm is read from it and locked. Table 12 is
    // still empty, which leaves Rp02 open for typing.
    EXPECT_TRUE(editor->TableFilled(11));
    EXPECT_FALSE(editor->TableFilled(12));
    EXPECT_FALSE(editor->ValueEdit("Rm")->isEnabled());
    EXPECT_EQ(editor->ValueEdit("Rm")->text(), QStringLiteral("440"));
    EXPECT_TRUE(editor->ValueEdit("Rp02")->isEnabled());
    EXPECT_EQ(editor->ShortName(), QStringLiteral("13CrMo4-5"));
}

TEST_F(EditMaterialTest, CancellingANewMaterialLeavesNoRow) {
    WhenShown<TFormEditMaterial>([](TFormEditMaterial& editor) { editor.ButtonCancel->click(); });
    EXPECT_FALSE(Form->ActionInsertMaterialExecute());
    // The three materials of SetUp remain, so the row begun for the new material is gone again,
    // and there is nothing to undo.
    EXPECT_EQ(DB()->Material->RecordCount(), 3);
    EXPECT_FALSE(Form->UndoEnabled());
}

TEST_F(EditMaterialTest, RmIsThePointAtWallThicknessZeroAnd20Degrees) {
    // Material 2 has table 11 at (0, 100) and (5, 20) only.
    auto editor = Editor(2);
    // The table counts as filled because it has values, even though the point for Rm is missing.
    // Rm then stays empty and locked; 400 at 100 degrees and 480 at s 5 are not used in its place.
    EXPECT_TRUE(editor->TableFilled(11));
    EXPECT_TRUE(editor->ValueEdit("Rm")->text().isEmpty());
    EXPECT_FALSE(editor->ValueEdit("Rm")->isEnabled());
    // Material 1 does have the point, s 0 with 360 at 20 degrees.
    auto maker = Editor(1);
    EXPECT_EQ(maker->ValueEdit("Rm")->text(), QStringLiteral("360"));
}

TEST_F(EditMaterialTest, EmptyingTheElongationTableMakesAlTypeableAndKeepsItsValue) {
    auto editor = Editor(2);
    EXPECT_TRUE(editor->TableFilled(13));
    EXPECT_FALSE(editor->ValueEdit("Al")->isEnabled());
    EXPECT_EQ(editor->ValueEdit("Al")->text(), QStringLiteral("40"));
    EXPECT_TRUE(editor->ValueEdit("At")->isEnabled());
    // The action is queued before OpenTable, which blocks until the dialog closes; this also keeps
    // the captured editor alive while the action runs.
    WhenShown<TFormMatValueTable>([&editor](TFormMatValueTable& dialog) {
        EXPECT_EQ(dialog.windowTitle(),
                  QStringLiteral("1.4571 - X6CrNiMoTi17-12-2; Bruchdehnung"));
        editor->CDS1->First();
        EXPECT_EQ(editor->CDS1->FieldByName("Direction")->AsString(),
                  QStringLiteral("Laengsrichtung"));
        editor->CDS1->Edit();
        // Material 2 has a single pair in table 13, so clearing its y leaves the table without a
        // value. On OK it then counts as not filled.
        editor->CDS1->FieldByName("y1")->Clear();
        editor->CDS1->Post();
        dialog.ButtonOk->click();
    });
    ASSERT_TRUE(editor->OpenTable(13));
    EXPECT_FALSE(editor->TableFilled(13));
    EXPECT_TRUE(editor->ValueEdit("Al")->isEnabled());
    // AlValue and the cleared table value are both 40, so the text reads the same before and
    // after; what changes is that the field can now be typed into.
    EXPECT_EQ(editor->ValueEdit("Al")->text(), QStringLiteral("40"));
}

TEST_F(EditMaterialTest, AProtectedRecordOpensOnlyFilledTablesReadOnly) {
    ASSERT_TRUE(Form->SelectMatNo(1));
    WhenShown<TFormEditMaterial>([](TFormEditMaterial& editor) {
        EXPECT_FALSE(editor.ButtonOk->isEnabled());
        EXPECT_FALSE(editor.EditDINNo->isEnabled());
        // Material 1 has no row of type 18. No action is queued for this call, so a dialog opened
        // here would have nobody to close it.
        EXPECT_FALSE(editor.OpenTable(18));
        // Queued from within the record editor's action, because the table dialog opens on top of
        // it and runs an event loop of its own.
        WhenShown<TFormMatValueTable>([](TFormMatValueTable& dialog) {
            EXPECT_FALSE(dialog.SaveOK());
            EXPECT_FALSE(dialog.GridY->isEnabled());
            dialog.ButtonCancel->click();
        });
        // True although the dialog was cancelled: the result says that the table was opened, not
        // that it was changed.
        EXPECT_TRUE(editor.OpenTable(11));
        editor.ButtonCancel->click();
    });
    EXPECT_FALSE(Form->ActionEditMaterialExecute());
}

TEST_F(EditMaterialTest, ATableWithMoreXValuesThanColumnsOpensReadOnly) {
    auto editor = Editor(3);
    std::vector<std::pair<double, double>> pairs;
    for (int i = 0; i < 20; ++i)
        pairs.emplace_back(20 + 10 * i, 100 - i);
    // The second row is shifted by 5, so no temperature occurs twice: 20, 30 ... 210 against 25,
    // 35 ... 215. Together that makes 40 different x values, more than the 20 columns of a row.
    for (int row = 0; row < 2; ++row) {
        editor->ActMatValueTab->Append();
        editor->ActMatValueTab->FieldByName("MatNo")->SetAsInteger(3);
        editor->ActMatValueTab->FieldByName("PropType")->SetAsInteger(18);
        editor->ActMatValueTab->FieldByName("MatValueTab")->SetAsInteger(row + 1);
        for (int i = 0; i < 20; ++i) {
            editor->ActMatValueTab->FieldByName(QStringLiteral("t%1").arg(i + 1))
                ->SetAsFloat(pairs[i].first + row * 5);
            editor->ActMatValueTab->FieldByName(QStringLiteral("y%1").arg(i + 1))
                ->SetAsFloat(pairs[i].second);
        }
        editor->ActMatValueTab->Post();
    }
    WhenShown<TFormMatValueTable>([](TFormMatValueTable& dialog) {
        EXPECT_FALSE(dialog.SaveOK());
        // OK is clicked first although saving is barred, then Cancel closes the dialog; the count
        // further down shows that neither click lost a value.
        dialog.ButtonOk->click();
        dialog.ButtonCancel->click();
    });
    EXPECT_TRUE(editor->OpenTable(18));
    ASSERT_EQ(Messages.size(), 1);
    // The message names the number of x values found, 2 rows of 20.
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("40"))) << Messages[0].toStdString();
    // Nothing was dropped.
    int pairsKept = 0;
    for (editor->ActMatValueTab->First(); !editor->ActMatValueTab->Eof();
         editor->ActMatValueTab->Next())
        for (int i = 1; i <= 20; ++i)
            pairsKept += !editor->ActMatValueTab->FieldByName(QStringLiteral("t%1").arg(i))->IsNull();
    // Two rows with 20 pairs each are still there, so the table was left as it was.
    EXPECT_EQ(pairsKept, 40);
}

TEST_F(EditMaterialTest, OKChecksTheNumberAndTheNames) {
    // One input for the two checks. An empty Message means that the input has to pass; otherwise
    // it is the exact text of the first message.
    struct TCase {
        QString Din;
        std::vector<std::pair<QString, int>> Names;
        QString Message;
    } cases[] = {
        {"  ", {{"Neu", -1}}, "Das Feld \"Werkstoffnummer\" darf nicht leer bleiben."},
        {"1.0038", {{"Neu", -1}}, "Ein Material mit der Werkstoffnummer 1.0038 existiert bereits."},
        // The material's own number is no clash.
        {"1.4571", {{"Neu", -1}}, ""},
        {"1.4301A", {{"Neu", -1}},
         "Ein Material mit der Werkstoffnummer 1.4301A existiert bereits."},
        {"9.1", {}, "Bitte ordnen Sie dem Material mindestens einen Kurznamen zu."},
        // The same language, or language -1 on either side, clashes ignoring case.
        {"9.1", {{"X5CRNI18-10", 2}}, "Ein Material mit dem Namen X5CRNI18-10 existiert bereits."},
        {"9.1", {{"s235jr", 3}}, "Ein Material mit dem Namen s235jr existiert bereits."},
        {"9.1", {{"x5crni18-10", -1}}, "Ein Material mit dem Namen x5crni18-10 existiert bereits."},
        // Two different languages do not.
        {"9.1", {{"x5crni18-10", 3}, {"316ti", 2}}, ""},
    };
    for (const TCase& c : cases) {
        Messages.clear();
        auto editor = Editor(2);
        // The names of material 2 are removed, so that only those of the case are checked. With an
        // empty list the check asks for at least one name.
        editor->ActMatName->EmptyDataSet();
        int no = 0;
        for (const auto& [name, language] : c.Names)
            AddName(editor->ActMatName, ++no, name, language);
        editor->EditDINNo->setText(c.Din);
        // The names are checked only once the number has passed, so a case reports the first fault
        // alone. For "1.4301A" the number already clashes with "1.4301a", as case is ignored.
        const bool passed = editor->CheckNumber() && editor->CheckNames();
        EXPECT_EQ(passed, c.Message.isEmpty()) << c.Din.toStdString();
        // value(0) yields an empty string when there was no message, which matches the empty
        // Message of a passing case.
        EXPECT_EQ(Messages.value(0), c.Message) << c.Din.toStdString();
        // A failed check keeps the dialog open.
        if (!passed) {
            editor->done(QDialog::Accepted);
            // A plain QDialog would now report Accepted, which is 1. The 0 shows that the editor
            // turned down the closing itself, not just the OK button.
            EXPECT_EQ(editor->result(), 0);
        }
    }
}

TEST_F(EditMaterialTest, ACopyGetsTheNextNumberAndACancelledCopyLeavesTheSource) {
    // Taken before the first copy, so that both the cancelled and the accepted copy are measured
    // against the untouched source.
    const QStringList sourceRows = RowsOf(*DB(), 2);
    ASSERT_TRUE(Form->SelectMatNo(2));
    WhenShown<TFormEditMaterial>([](TFormEditMaterial& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Material kopieren"));
        EXPECT_EQ(editor.MatNo(), 4);
        editor.ButtonCancel->click();
    });
    EXPECT_FALSE(Form->ActionCopyMaterialExecute());
    EXPECT_EQ(DB()->Material->RecordCount(), 3);
    EXPECT_EQ(RowsOf(*DB(), 2), sourceRows);
    EXPECT_EQ(Form->CurrentMatNo(), 2);

    WhenShown<TFormEditMaterial>([](TFormEditMaterial& editor) {
        editor.EditDINNo->setText(QStringLiteral("1.4571K"));
        // The copy needs names of its own.
        for (editor.ActMatName->First(); !editor.ActMatName->Eof(); editor.ActMatName->Next()) {
            // Unchanged names would clash with those of the source, which stay in the database,
            // and OK would be refused. The suffix changes the text only; number and language are
            // kept.
            editor.ActMatName->Edit();
            editor.ActMatName->FieldByName("MatName")->SetAsString(
                editor.ActMatName->FieldByName("MatName")->AsString() + QStringLiteral("-K"));
            editor.ActMatName->Post();
        }
        editor.ButtonOk->click();
    });
    ASSERT_TRUE(Form->ActionCopyMaterialExecute());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    // The cancelled copy had number 4 as well. It was free again, and no rows of the first attempt
    // are mixed in with these.
    EXPECT_EQ(RowsOf(*DB(), 4), sourceRows);
    EXPECT_EQ(RowsOf(*DB(), 2), sourceRows);
    // The parentheses are needed: the macro would otherwise split the braced list at its comma.
    EXPECT_EQ(NamesOf(*DB(), 4), (QStringList{"1:X6CrNiMoTi17-12-2-K/-1", "2:316Ti-K/3"}));
    EXPECT_EQ(NamesOf(*DB(), 2), (QStringList{"1:X6CrNiMoTi17-12-2/-1", "2:316Ti/3"}));
    ASSERT_TRUE(DB()->Material->Locate("MatNo", 4));
    EXPECT_EQ(DB()->Material->FieldByName("GroupNo")->AsInteger(), 1);
    EXPECT_EQ(Form->CurrentMatNo(), 2);
}

TEST_F(EditMaterialTest, CancelRestoresAChangedGroup) {
    ASSERT_TRUE(Form->SelectMatNo(2));
    WhenShown<TFormEditMaterial>([this](TFormEditMaterial& editor) {
        // Entries are found by the group number stored with them, since their position in the list
        // depends on the sorting.
        editor.ComboGroup->setCurrentIndex(editor.ComboGroup->findData(2));
        // The group is changed in the grid's row at once.
        ASSERT_TRUE(Form->MaterialClone->Locate("MatNo", 2));
        EXPECT_EQ(Form->MaterialClone->FieldByName("GroupNo")->AsInteger(), 2);
        editor.ButtonCancel->click();
    });
    EXPECT_FALSE(Form->ActionEditMaterialExecute());
    ASSERT_TRUE(DB()->Material->Locate("MatNo", 2));
    // The change had already reached the grid's row, so Cancel has to put back group 1; closing
    // the editor alone would leave 2.
    EXPECT_EQ(DB()->Material->FieldByName("GroupNo")->AsInteger(), 1);
}

TEST_F(EditMaterialTest, TheNamesDialogMovesTheMainNameAndPromotesOnDelete) {
    auto editor = Editor(2);
    // The dialog is used without being shown. The two lists give the texts for language and
    // standard numbers; 3 stands for English here.
    TFormMatName dialog(editor->MatName2, {{-1, "Sprachunabhaengig"}, {3, "English"}},
                        {{-1, "Normunabhaengig"}});
    TClientDataSet* n = editor->MatName2;
    AddName(n, 1, "A", -1);
    AddName(n, 2, "B", 3);
    AddName(n, 3, "C", 3);
    const auto numbers = [n] {
        QStringList got;
        for (n->First(); !n->Eof(); n->Next())
            got << n->FieldByName("MatNameNo")->AsString() + u':' +
                       n->FieldByName("MatName")->AsString();
        return got;
    };
    ASSERT_TRUE(dialog.SelectNameNo(3));
    EXPECT_TRUE(dialog.ActionMainName->isEnabled());
    dialog.MakeMainName();
    // The chosen name and the main name swap numbers: C goes from 3 to 1 and A from 1 to 3, while
    // B keeps 2. The list follows the numbers, so C comes first.
    EXPECT_EQ(numbers(), (QStringList{"1:C", "2:B", "3:A"}));
    EXPECT_FALSE(dialog.ActionMainName->isEnabled());
    dialog.InsertName();
    // A new name gets the highest number plus one, here 3 + 1, and starts out empty.
    EXPECT_EQ(numbers().last(), QStringLiteral("4:"));
    EXPECT_EQ(dialog.CurrentNameNo(), 4);
    ASSERT_TRUE(dialog.SelectNameNo(1));
    dialog.DeleteName();
    // With C gone, number 1 is free and the next name in order, B, moves from 2 to 1. The others
    // keep their numbers, so a gap at 2 remains.
    EXPECT_EQ(numbers(), (QStringList{"1:B", "3:A", "4:"}));
    // The lookups show the language by name.
    EXPECT_EQ(dialog.Grid->model()->index(0, 1).data().toString(), QStringLiteral("English"));
    // Barring the save locks every way of changing the names at once: the commands, OK and the
    // grid.
    dialog.SetSaveOK(false);
    for (QAction* a : {dialog.ActionInsertName, dialog.ActionDeleteName, dialog.ActionMainName,
                       dialog.ActionSaveAndClose})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(dialog.ButtonOk->isEnabled());
    EXPECT_FALSE(dialog.Grid->isEnabled());
}

TEST_F(EditMaterialTest, TheNamesCommandWritesCheckedNamesAndGuardsMakerRecords) {
    ASSERT_TRUE(Form->SelectMatNo(3));
    WhenShown<TFormMatName>([](TFormMatName& dialog) {
        EXPECT_TRUE(dialog.ButtonOk->isEnabled());
        dialog.InsertName();
        dialog.ButtonOk->click();
    });
    // The new empty name is dropped; the old one stays the main name.
    ASSERT_TRUE(Form->ActionEditMaterialNamesExecute());
    EXPECT_EQ(NamesOf(*DB(), 3), QStringList{"1:X5CrNi18-10/2"});
    // The names end up as they were, yet the command reports success and can be undone.
    EXPECT_TRUE(Form->UndoEnabled());

    ASSERT_TRUE(Form->SelectMatNo(1));
    WhenShown<TFormMatName>([](TFormMatName& dialog) {
        // Material 1 has flag F: its names can be looked at, but Cancel is the only way out that
        // the test takes.
        EXPECT_FALSE(dialog.ButtonOk->isEnabled());
        dialog.ButtonCancel->click();
    });
    EXPECT_FALSE(Form->ActionEditMaterialNamesExecute());
}

TEST_F(EditMaterialTest, TheShownRecordEditorKeepsLabelsWholeAndTypedValuesReachTheRecord) {
    ASSERT_TRUE(Form->SelectMatNo(3));
    WhenShown<TFormEditMaterial>([](TFormEditMaterial& editor) {
        // Lets pending layout work finish, so that the widths measured below are the final ones.
        QCoreApplication::processEvents();
        for (QLabel* label : editor.findChildren<QLabel*>())
            if (label->isVisible())
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << label->text().toStdString();
        for (QPushButton* button : editor.findChildren<QPushButton*>())
            if (button->isVisible())
                EXPECT_GE(button->width(),
                          button->fontMetrics().horizontalAdvance(button->text()))
                    << button->text().toStdString();
        // The edits must be wide enough for a value of this length; the text serves as a measure
        // only and is not entered.
        const int value = editor.fontMetrics().horizontalAdvance(QStringLiteral("12345,678"));
        for (const char* key : {"sMax", "rho20", "Al", "At", "Rm", "Rp02", "Cm", "tMin", "tMax"})
            EXPECT_GE(editor.ValueEdit(QLatin1String(key))->width(), value) << key;
        editor.grab().save(ArtefactFile(QStringLiteral("FormEditMaterial.png")));
        editor.ValueEdit("Rm")->setFocus();
        // Selecting first makes the typed digits replace whatever the field holds instead of being
        // added to it.
        editor.ValueEdit("Rm")->selectAll();
        QTest::keyClicks(editor.ValueEdit("Rm"), QStringLiteral("520"));
        // Set by code rather than by keys: setText does not emit textEdited, as typing does. Both
        // ways of entry must reach the record on OK.
        editor.ValueEdit("rho20")->setText(QStringLiteral("7900"));
        editor.ButtonOk->click();
    });
    ASSERT_TRUE(Form->ActionEditMaterialExecute());
    EXPECT_EQ(RowsOf(*DB(), 3), QStringList{"11|1|0|20:520"});
    ASSERT_TRUE(DB()->Material->Locate("MatNo", 3));
    EXPECT_DOUBLE_EQ(DB()->Material->FieldByName("rho20")->AsFloat(), 7900);
}

} // namespace

// The group list orders numbered names by their numbers, as a person reads
// them: "8.1" before "10.1", "10.1" before "10.12".
TEST_F(EditMaterialTest, TheGroupListOrdersNumberedNamesByTheirNumbers) {
    // Added out of order on purpose, with 10.12 first, so that the order of entry cannot pass for
    // a sorted list.
    for (const char* name : {"10.12 Superduplex", "10.1 Duplex-Staehle", "9 Nickel"})
        ASSERT_TRUE(Form->AddGroup(QLatin1String(name)));
    auto editor = Editor(1);
    QStringList listed;
    for (int i = 0; i < editor->ComboGroup->count(); ++i) listed << editor->ComboGroup->itemText(i);
    // Sorting as plain text would put both "10." names before "8.1". The first entry is empty, so
    // the groups start at index 1.
    EXPECT_EQ(listed, (QStringList{QString(), "1.1 Baustahl", "8.1 CrNi", "9 Nickel",
                                   "10.1 Duplex-Staehle", "10.12 Superduplex"}));
    // Each entry still names its own group.
    EXPECT_EQ(editor->ComboGroup->itemData(2).toInt(), 2);
    // Material 1 belongs to group 1, and sorting the list must not move the selection to another
    // entry.
    EXPECT_EQ(editor->ComboGroup->currentText(), QStringLiteral("1.1 Baustahl"));
}
} // namespace fEditMaterialTest
