// The resistance database editor window on a small database in a folder of
// the test, with three database languages: the lists per language, the
// group and type dialogs with their checks, deleting, undo, the merge of
// another copy with its precedence rules and refused records, the maker
// mode, the folder lock, saving, and the dialogs as a user sees them.
#include "editors/ResistanceDbEditor/fResExplorer.h"
#include "base/controls/DBGridModel.h"
#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/FQDMInterface.h"
#include "core/database/cdsZeta.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "editors/ResistanceDbEditor/fNewResNames.h"
#include "tests/core/windows/LanguageTestDictionary.h"
#include "tests/shared/ShippedDataFolder.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <memory>

namespace {

// Declares the languages without any text lines. The names in the third column, German, English
// and French, are those that AddLanguages stores in the database under the numbers 2, 3 and 4.
const QByteArray cDictionary = "FLUVON-MLD\t1\n"
                               "LANG\tsrc\tOriginal\tOriginal\n"
                               "LANG\tde\tGerman\tDeutsch\n"
                               "LANG\ten\tEnglish\tEnglish\n"
                               "LANG\tfr\tFrench\tFrancais\n";

TDateTime Day(int Y, int M, int D) {
    return Rtl::EncodeDate(Y, M, D);
}

// Names in the languages 3 (English), 2 (German) and 4 (French); an empty
// name is not stored.
struct TNames {
    QString En, De, Fr;
};

// Fills the language table by position: field 0 takes the number, field 1 the English name of the
// language. The numbers are the ones used by the name rows, so they must agree with those in
// AddGroup and AddType.
void AddLanguages(TDataModuleZeta& Db) {
    for (auto [id, text] :
         {std::pair{2, "German"}, std::pair{3, "English"}, std::pair{4, "French"}}) {
        Db.FluvonLanguages->Append();
        Db.FluvonLanguages->Fields(0)->SetAsInteger(id);
        Db.FluvonLanguages->Fields(1)->SetAsString(QString::fromLatin1(text));
        Db.FluvonLanguages->Post();
    }
}

// Writes one name row per language under the same group number. ASSERT_TRUE leaves this helper
// alone when an insert fails: the test is marked as failed, but its caller goes on.
void AddGroup(TDataModuleZeta& Db, int Group, const TNames& N) {
    for (auto [language, name] : {std::pair{3, N.En}, std::pair{2, N.De}, std::pair{4, N.Fr}})
        if (!name.isEmpty()) ASSERT_TRUE(Db.InsertGroupName(language, Group, name));
}

// Flag "U" for a user's record, else the maker's.
void AddType(TDataModuleZeta& Db, int Group, int Type, double Value, const QString& Flag,
             TDateTime Modified, const TNames& N) {
    // Everything but U counts as the maker's, the empty flag included. Such a record is stored
    // with a null flag, not with an empty text.
    const bool maker = Flag != QLatin1String("U");
    // The value row comes with the English name. That is why a type without one needs its row
    // written by hand below; its German or French name alone would have no value to belong to.
    for (auto [language, name] : {std::pair{2, N.De}, std::pair{4, N.Fr}, std::pair{3, N.En}})
        if (!name.isEmpty())
            ASSERT_TRUE(Db.InsertResistance(language, Group, Type, Value, name, maker, Modified));
    if (N.En.isEmpty()) {
        // A value row without an English name.
        Db.ZetaValue->Append();
        Db.ZetaValue->FieldByName("ZGroupId")->SetAsInteger(Group);
        Db.ZetaValue->FieldByName("ZvalueID")->SetAsInteger(Type);
        Db.ZetaValue->FieldByName("ZetaValue")->SetAsFloat(Value);
        Db.ZetaValue->FieldByName("Flag")->SetValue(maker ? QVariant() : QVariant(Flag));
        Db.ZetaValue->FieldByName("Modified")->SetAsDateTime(Modified);
        Db.ZetaValue->Post();
    }
}

void SaveTo(TDataModuleZeta& Db, const QString& Folder) {
    QString path = Folder;
    ASSERT_TRUE(Db.SaveResistanceDatabase(path, true, false, false));
}

// The tables the open window works on, in contrast to the local data modules with which the tests
// write and read files. This one is shared and outlives the window, so whatever a test changes on
// it has to be taken back in TearDown.
TDataModuleZeta* ZetaDB() {
    return cdsZeta::DataModuleZeta();
}

// Every type of the database as "group/type=value flag", English names.
QStringList All(TDataModuleZeta* Db) {
    // A user's type reads "Bend/90 deg=0.5 U"; a maker's ends in a blank, as in "Bend/45 deg=0.3
    // ", because its flag is null. The clones ignore the filters of the window and leave its
    // cursor where it is. Sorting makes two lists comparable whatever the order of the records.
    // Groups without types do not appear here.
    QStringList rows;
    TClientDataSet v;
    v.CloneCursor(Db->ZetaValue, true);
    TClientDataSet g;
    g.CloneCursor(Db->ZgName, true);
    for (v.First(); !v.Eof(); v.Next()) {
        const int group = v.FieldByName("ZGroupId")->AsInteger();
        rows
            << g.Lookup("ZGroupId;LanguageId", QVariantList{group, 3}, "ZetaGroupName").toString() +
                   u'/' + v.FieldByName("ZetaName")->AsString() + u'=' +
                   QString::number(v.FieldByName("ZetaValue")->AsFloat()) + u' ' +
                   v.FieldByName("Flag")->AsString();
    }
    rows.sort();
    return rows;
}

// The names of a group (Type < 0) or type in every language, "language:name".
QStringList NamesOf(int Group, int Type = -1) {
    // On the database of SetUp, NamesOf(1, 3) gives "2:30 Grad" and "3:30 deg", as that type has
    // no French name. An empty list means that the number is not in use, which the tests take to
    // prove a deletion or a refused entry.
    QStringList names;
    TClientDataSet t;
    t.CloneCursor(Type < 0 ? ZetaDB()->ZgName : ZetaDB()->ZvName, true);
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName("ZGroupId")->AsInteger() != Group) continue;
        if (Type >= 0 && t.FieldByName("ZvalueID")->AsInteger() != Type) continue;
        names << t.FieldByName("LanguageId")->AsString() + u':' +
                     t.FieldByName(Type < 0 ? "ZetaGroupName" : "ZetaValueName")->AsString();
    }
    names.sort();
    return names;
}

// The window with its dialogs answered by the test.
class TProbe : public TFormResExplorer {
public:
    // Class name and title of each dialog in the order they were opened, cancelled ones included.
    QStringList Dialogs;
    // Answers a dialog; Cancel without one.
    std::function<int(QDialog&)> OnDialog;
    // Stands in for the modal run, so no test waits for a person. The dialog is recorded before
    // the handler gets it; with no handler set the command sees a cancel.
    int ExecuteDialog(QDialog& Dialog) override {
        Dialogs << QString::fromLatin1(Dialog.metaObject()->className()) + u':' +
                       Dialog.windowTitle();
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    // As after a start that found no database.
    void ForgetFolder() { fVDBPath.clear(); }
};

// Fills a name dialog, presses OK and cancels when the dialog stays open.
// Cells: names by grid row (an empty text leaves the row as it is).
struct TFill {
    // A null string leaves the name in the dialog as it is, while an empty but non-null one would
    // clear it. An edit that is to change the value alone therefore passes QString().
    QString English;
    QStringList Cells;
    QString Value;
    // To be set for the type dialog alone, since Fill then casts to TFormNewResType. With it set,
    // an empty Value clears the field; without it the field is not touched.
    bool SetValue = false;
};

// Enters the English name first and the cells after it, so that a name given for a row has the
// last word on that row. The caller gets Accepted or Rejected just as from a dialog run by a
// person, and a dialog that refused its input is closed before the return.
int Fill(QDialog& D, const TFill& F) {
    auto& n = static_cast<TFormNewResName&>(D);
    if (!F.English.isNull()) n.EditEnglish->setText(F.English);
    for (int r = 0; r < F.Cells.size(); ++r)
        if (!F.Cells[r].isEmpty()) n.StringGrid1->item(r, 1)->setText(F.Cells[r]);
    if (F.SetValue) {
        auto& t = static_cast<TFormNewResType&>(D);
        t.EditZeta->setText(F.Value);
        if (!F.Value.isEmpty()) t.EditZeta->SetValue(F.Value.toDouble());
    }
    // Reset before the click, so an Accepted found afterwards stems from this click. When a check
    // of the dialog refuses the input, the result stays Rejected.
    D.setResult(QDialog::Rejected);
    n.ButtonOK->click();
    if (D.result() == QDialog::Accepted) return QDialog::Accepted;
    D.reject();
    return QDialog::Rejected;
}

// The input is captured by value, so the handler stays usable after the caller's TFill is gone, as
// with the temporaries most calls pass.
std::function<int(QDialog&)> Filling(TFill F) {
    return [F](QDialog& D) { return Fill(D, F); };
}

// The right hangs on the name of a user group in the machine's settings. Granting writes the group
// this process runs under; taking it away, or finding no name for that group, writes one that is
// not expected to exist. The entry outlasts the test, hence the call in TearDown. Tests set it
// before they build the window that is to have the right.
void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(
        registry.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"),
                         Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                    : QStringLiteral("fluvon-keine-gruppe-4711"));
}

} // namespace

// Each test starts from the same small database: group 1 with three types, group 2 with two, group
// 3 with none. The types 2 and 3 of group 1 are the maker's, the others the user's. Two types lack
// a French name. Messages collects what the window says, Answers holds the replies to its next
// questions, and a test opens the window itself, after it has prepared files, locks or rights.
class ResExplorerTest : public ::testing::Test {
protected:
    // The dictionary is opened before the language module is made. The window is not built here,
    // so that a test can still change the folder or the settings it starts from.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Language.Open(cDictionary));
        Languages = std::make_unique<TDataModuleLanguages>();
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        Import = fDir.path() + QStringLiteral("/import/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QDir().mkpath(Import));
        {
            // The writing data module lives in a block of its own and is gone before a window
            // opens the folder.
            TDataModuleZeta db;
            db.SetUseMasterSources(false);
            AddLanguages(db);
            AddGroup(db, 1, {"Bend", "Bogen", "Coude"});
            AddGroup(db, 2, {"Valve", "Ventil", "Vanne"});
            AddGroup(db, 3, {"Empty", "Leer", "Vide"});
            AddType(db, 1, 1, 0.5, "U", Day(2024, 5, 1), {"90 deg", "90 Grad", "90 degres"});
            AddType(db, 1, 2, 0.3, "", Day(2024, 5, 1), {"45 deg", "45 Grad", "45 degres"});
            AddType(db, 1, 3, 0.1, "", Day(2024, 5, 1), {"30 deg", "30 Grad", ""});
            AddType(db, 2, 1, 0.2, "U", Day(2024, 5, 1), {"Gate", "Schieber", "Robinet"});
            AddType(db, 2, 2, 0.7, "U", Day(2024, 5, 1), {"Globe", "Ventil", ""});
            SaveTo(db, Folder);
        }
        // The message dialog's hook answers Yes/OK unless told otherwise.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            // Answers is used up from the front, one entry per question. With {mrNo} the first
            // question gets No, and the second finds the list empty and gets the default again:
            // Yes where that is the default button, else OK.
            Messages << Content.Text;
            if (Answers.empty()) return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        // Saving under another folder can change these options, so their values are kept for
        // TearDown.
        fOldFolder = UMainOptions::MainOptions()->ZetaValuesDBPath();
        fOldUseDefault = UMainOptions::MainOptions()->UseDefaultDBPath();
    }

    // The window goes first, while the hooks and the tables it uses still exist. After that the
    // shared state is put back: hooks, handlers, filters, lock, undo points, options and the maker
    // right. A test that ends early through an ASSERT passes here too, so the next one finds
    // nothing of it.
    void TearDown() override {
        Form.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        FQDMInterface::SetDBFileDialogHook(nullptr);
        TDataModuleZeta* db = ZetaDB();
        for (TClientDataSet* t : {db->ZetaValue, db->ZgName, db->ZvName, db->FluvonLanguages}) {
            // Handlers are taken off before CheckBrowseMode, which can post a record still being
            // edited. A handler that refuses records would otherwise throw in the middle of the
            // cleanup.
            t->BeforePost = nullptr;
            t->CheckBrowseMode();
            t->SetFiltered(false);
        }
        db->Unlock();
        db->CDSFuncs()->ClearSavePoints();
        UMainOptions::MainOptions()->SetUseDefaultDBPath(fOldUseDefault);
        UMainOptions::MainOptions()->SetZetaValuesDBPath(fOldFolder);
        GrantMakerMode(false);
        Languages.reset();
        Language.Close();
    }

    // Opens the given folder, or the one of SetUp when none is given. make_unique builds the new
    // window before the assignment destroys the old one, so a test that wants a second window
    // calls Form.reset() first; else both would be there for a moment and share one data module.
    TProbe& Open(const QString& Dir = {}) {
        Form = std::make_unique<TProbe>();
        Form->Initialize(Dir.isEmpty() ? Folder : Dir, false);
        return *Form;
    }
    // The window and the database showing the English names, by which a
    // merge matches records.
    TProbe& OpenInEnglish() {
        TProbe& f = Open();
        ZetaDB()->SetLanguageNo(3);
        f.SetLanguageID(3);
        return f;
    }
    // The names the group or type list shows, in its order.
    static QStringList Listed(TClientDataSet* Clone, const char* Field) {
        // Cloned with false, the copy takes over the filter and the order of the list, unlike the
        // clones in All and NamesOf. The result is what the user sees, and the position of the
        // window's own cursor stays as it was.
        QStringList names;
        TClientDataSet c;
        c.CloneCursor(Clone, false);
        for (c.First(); !c.Eof(); c.Next())
            names << c.FieldByName(Field)->AsString();
        return names;
    }
    QStringList Groups() const { return Listed(Form->ZGNameClone, "ZetaGroupName"); }
    QStringList Types() const { return Listed(Form->ZVNameClone, "ZetaValueName"); }
    QString Status(int Panel) const { return Form->StatusBar1->Panels(Panel)->Text(); }
    // The hook answers each file dialog from now on, not just the next one, until a test sets
    // another or TearDown removes it. A test can therefore merge twice after one call.
    void ChooseImport() {
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            Dialog.FileName = Import + QStringLiteral("ZetaValue.CDS");
            return true;
        });
    }

    LanguageTest::TDictionary Language;
    std::unique_ptr<TDataModuleLanguages> Languages;
    QTemporaryDir fDir;
    QString Folder, Import;
    QStringList Messages;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TProbe> Form;
    QString fOldFolder;
    bool fOldUseDefault = true;
};

TEST_F(ResExplorerTest, EmptyDatabaseShowsEmptyListsAndDisablesTheRecordCommands) {
    const QString empty = fDir.path() + QStringLiteral("/empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        TDataModuleZeta db;
        AddLanguages(db);
        SaveTo(db, empty);
    }
    TProbe& f = Open(empty);
    EXPECT_EQ(f.ZGNameClone->RecordCount(), 0);
    EXPECT_EQ(f.ZVNameClone->RecordCount(), 0);
    EXPECT_EQ(Status(0), QStringLiteral("0"));
    EXPECT_EQ(Status(1), QStringLiteral("0"));
    // These commands need a group, a type or an unsaved change to work on, and an empty database
    // has none of them. A new group needs nothing, so that command stays enabled.
    for (QAction* a : {f.ActionRenGroup, f.ActionDelGroup, f.ActionNewType, f.ActionEditType,
                       f.ActionDelType, f.ActionUndo, f.ActionSave})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.ActionNewGroup->isEnabled());
    EXPECT_FALSE(f.ActionDBMode->isVisible());
    EXPECT_FALSE(f.ActionRefresh->isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stroemungswiderstaende"));
}

// The languages of the program learn the database's numbers from the table
// the database brings: its lists were filtered before that and showed English
// to a person who chose German.
TEST_F(ResExplorerTest, TheFirstDatabaseOpenedShowsTheLanguageChosen) {
    Open();
    EXPECT_EQ(Form->LanguageID(), 2);
    EXPECT_EQ(Groups(), (QStringList{"Bogen", "Leer", "Ventil"}));
    EXPECT_EQ(ZetaDB()->LanguageNo(), 2);
}

TEST_F(ResExplorerTest, ListsShowOneLanguageCountTheRowsAndFallBackToEnglish) {
    TProbe& f = Open();
    f.SetLanguageID(2);
    // The list is sorted by the name shown, not by the number: in German group 3, Leer, stands
    // between the groups 1 and 2.
    EXPECT_EQ(Groups(), (QStringList{"Bogen", "Leer", "Ventil"}));
    f.SelectGroup(1);
    EXPECT_EQ(Types(), (QStringList{"30 Grad", "45 Grad", "90 Grad"}));
    // Panel 0 counts the groups and panel 1 the types of the selected group. Both are 3 here by
    // chance of the data; the French list below tells them apart, as it takes panel 1 down to 2.
    EXPECT_EQ(Status(0), QStringLiteral("3"));
    EXPECT_EQ(Status(1), QStringLiteral("3"));
    // The value, flag and date come from the value row of each type.
    f.SelectType(1);
    EXPECT_DOUBLE_EQ(f.ZVNameClone->FieldByName("Value")->AsFloat(), 0.5);
    EXPECT_EQ(f.ZVNameClone->FieldByName("Flag")->AsString(), QStringLiteral("U"));
    // French lacks a name of the "30 deg" type: the list shows two.
    f.SetLanguageID(4);
    f.SelectGroup(1);
    EXPECT_EQ(Types(), (QStringList{"45 degres", "90 degres"}));
    EXPECT_EQ(Status(1), QStringLiteral("2"));
    // A language the database does not carry shows English.
    for (int language : {7, -1, 0}) {
        // Not only an unknown number such as 7 but also -1 and 0 must end at 3, and LanguageID
        // must report the language really shown, not the one asked for.
        f.SetLanguageID(language);
        EXPECT_EQ(f.LanguageID(), 3) << language;
    }
    EXPECT_EQ(Groups(), (QStringList{"Bend", "Empty", "Valve"}));
    f.SelectGroup(3);
    EXPECT_TRUE(Types().isEmpty());
    EXPECT_FALSE(f.ActionEditType->isEnabled());
    EXPECT_FALSE(f.ActionDelType->isEnabled());
    EXPECT_TRUE(f.ActionNewType->isEnabled());
    EXPECT_EQ(Status(1), QStringLiteral("0"));

    // User types stand out in green; maker types keep the default look.
    f.SelectGroup(1);
    QColor text, back, selText, selBack;
    // The position in the list is the row in the grid. The English names sort to 30, 45 and 90
    // deg, so the user's type is in row 2 and the maker's in row 1.
    const int user = Types().indexOf("90 deg");
    const int maker = Types().indexOf("45 deg");
    ASSERT_TRUE(f.TypeRowColours(user, text, back, selText, selBack));
    EXPECT_EQ(text, QColor(Qt::black));
    EXPECT_EQ(back, QColor(226, 239, 218));
    EXPECT_EQ(selText, QColor(Qt::white));
    EXPECT_EQ(selBack, QColor(112, 173, 71));
    // False tells the grid to keep its own colours; the four values are then not to be used.
    EXPECT_FALSE(f.TypeRowColours(maker, text, back, selText, selBack));
}

TEST_F(ResExplorerTest, TheCreateHandlerLoadsTheFolderOfTheProgramOptions) {
    // This test goes through the create handler and not through Open, so the folder has to come
    // from the stored options. The value is deleted right after the handler has run and before the
    // checks, so that it does not reach other tests.
    uRegisterOptions::SetStringInRegistry(rkMainOptions, ofZetaDB, Folder);
    Form = std::make_unique<TProbe>();
    Form->FormFluvonCreate();
    uRegisterOptions::DeleteValueInRegistry(rkMainOptions, ofZetaDB, rrmOnlyUser);
    EXPECT_EQ(QDir::cleanPath(Form->DatabasePath()), QDir::cleanPath(Folder));
    EXPECT_EQ(Groups().size(), 3);
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_TRUE(Form->ActionLanguage->isEnabled());
}

TEST_F(ResExplorerTest, ANewGroupWithOnlyTheEnglishNameStoresItForEveryLanguage) {
    TProbe& f = Open();
    // No handler is set yet, so the dialog is cancelled. A cancel must leave neither a record nor
    // an undo point, which is why DBChanged stays false.
    f.ActionNewGroupExecute();
    EXPECT_EQ(f.Dialogs, QStringList{"TFormNewGName:Neuer Widerstand"});
    EXPECT_FALSE(f.DBChanged());
    EXPECT_EQ(NamesOf(4), QStringList{});

    // Starts at -1, so a handler that was not called differs from both states of the button.
    int okEnabled = -1;
    QString firstCell;
    f.OnDialog = [&](QDialog& D) {
        auto& g = static_cast<TFormNewGName&>(D);
        // Read inside the handler, while the dialog is open and before Fill presses OK.
        okEnabled = g.ButtonOK->isEnabled();
        firstCell = g.StringGrid1->item(0, 1)->text();
        return Fill(D, {});
    };
    f.ActionNewGroupExecute();
    EXPECT_EQ(okEnabled, 1);
    EXPECT_EQ(firstCell, QStringLiteral("Neuer Widerstand"));
    EXPECT_EQ(NamesOf(4),
              (QStringList{"2:Neuer Widerstand", "3:Neuer Widerstand", "4:Neuer Widerstand"}));
    // The highest number was 3, so the new group gets 4, and it becomes the selected one.
    EXPECT_EQ(f.SelectedGroupId(), 4);
    EXPECT_TRUE(f.DBChanged());
    EXPECT_TRUE(f.ActionUndo->isEnabled());
    EXPECT_TRUE(f.ActionUndo->toolTip().contains("Neuer Widerstand"))
        << f.ActionUndo->toolTip().toStdString();

    // Names typed per language are kept; an emptied English edit disables OK.
    f.OnDialog = [&](QDialog& D) {
        auto& g = static_cast<TFormNewGName&>(D);
        // Blanks alone count as no name and disable OK. The state is read before Fill enters
        // "Tee", which makes the name valid again; otherwise the click on a disabled button would
        // do nothing.
        g.EditEnglish->setText("  ");
        okEnabled = g.ButtonOK->isEnabled();
        // The rows of the grid are English, German, French, as the rename below shows. The empty
        // first cell leaves the English row to the name edit, so "Tee" is not typed twice.
        return Fill(D, {"Tee", {"", "T-Stueck", "Te"}});
    };
    f.ActionNewGroupExecute();
    EXPECT_EQ(okEnabled, 0);
    EXPECT_EQ(NamesOf(5), (QStringList{"2:T-Stueck", "3:Tee", "4:Te"}));

    // Rename: the dialog starts with the stored names.
    f.SelectGroup(5);
    QStringList shown;
    f.OnDialog = [&](QDialog& D) {
        auto& g = static_cast<TFormNewGName&>(D);
        for (int r = 0; r < g.StringGrid1->rowCount(); ++r)
            shown << g.StringGrid1->item(r, 0)->text() + u'=' + g.StringGrid1->item(r, 1)->text();
        shown << g.EditEnglish->text();
        // Here the English name alone is changed. Unlike in a new group, where it fills the
        // languages left open, a rename must not overwrite the German and French names already
        // stored.
        return Fill(D, {"Tee piece", {}});
    };
    f.ActionRenGroupExecute();
    EXPECT_EQ(shown,
              (QStringList{"Englisch=Tee", "Deutsch=T-Stueck", "Franzoesisch=Te", "Tee"}));
    EXPECT_EQ(NamesOf(5), (QStringList{"2:T-Stueck", "3:Tee piece", "4:Te"}));
}

TEST_F(ResExplorerTest, NamesTakenInTheSameLanguageAreRefusedIgnoringCase) {
    TProbe& f = Open();
    // Group matters for a type only: it is the group selected before the command. A group is
    // compared with all other groups, a type just with the types of its own group.
    struct Case {
        const char* What;
        bool Type;
        int Group;
        TFill Input;
        QString Warning; // empty: accepted
    };
    const QString taken = QStringLiteral("Der Name '%1' existiert bereits in der Sprache %2.");
    const Case cases[] = {
        {"group, English in another case", false, 0, {"bend", {}}, taken.arg("bend", "Englisch")},
        {"group, German of another group",
         false,
         0,
         {"Neu", {"", "VENTIL"}},
         taken.arg("VENTIL", "Deutsch")},
        {"group, a name of another language", false, 0, {"Ventil", {"", "Neu 2", "Neu 3"}}, {}},
        {"type in its own group",
         true,
         1,
         {"90 DEG", {}, "1", true},
         taken.arg("90 DEG", "Englisch")},
        {"type name of another group", true, 2, {"90 deg", {}, "1", true}, {}},
        {"type, German of a sibling",
         true,
         2,
         {"Plug", {"", "schieber"}, "1", true},
         taken.arg("schieber", "Deutsch")},
    };
    // "Ventil" is accepted as an English name because group 2 bears it in German only. Its case
    // names the German and French cells too: left open, they would take over the English text, and
    // "Ventil" would then clash in German. The cases run on one window, so an accepted entry is
    // still there for the ones after it.
    for (const Case& c : cases) {
        Messages.clear();
        f.OnDialog = Filling(c.Input);
        const QStringList before = All(ZetaDB());
        // All lists types only, so a new group without types would not show there. The count of
        // names under the next free numbers 4 and 5 reveals it.
        const int groups = NamesOf(4).size() + NamesOf(5).size();
        if (c.Type) {
            f.SelectGroup(c.Group);
            f.ActionNewTypeExecute();
        } else {
            f.ActionNewGroupExecute();
        }
        if (c.Warning.isEmpty()) {
            EXPECT_TRUE(Messages.isEmpty()) << c.What << ": " << Messages.join('|').toStdString();
            EXPECT_TRUE(c.Type ? All(ZetaDB()) != before
                               : NamesOf(4).size() + NamesOf(5).size() > groups)
                << c.What;
        } else {
            EXPECT_EQ(Messages, QStringList{c.Warning}) << c.What;
            // A refused dialog must not only warn but also leave the types as they were, with no
            // half-written names or values.
            EXPECT_EQ(All(ZetaDB()), before) << c.What;
        }
    }
    // A group keeps its own names when renamed.
    Messages.clear();
    f.SelectGroup(1);
    // "BEND" equals the group's own "Bend" when case is ignored. The check has to leave out the
    // record being renamed, or a change of case would be impossible.
    f.OnDialog = Filling({"BEND", {}});
    f.ActionRenGroupExecute();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(NamesOf(1), (QStringList{"2:Bogen", "3:BEND", "4:Coude"}));
}

TEST_F(ResExplorerTest, TheEmptyZetaFieldClickedIntoStartsTheNumberWithTheFirstDigit) {
    TProbe& f = Open();
    f.SelectGroup(3);
    QStringList shown;
    f.OnDialog = [&](QDialog& D) {
        auto& t = static_cast<TFormNewResType&>(D);
        t.EditEnglish->setText(QStringLiteral("Elbow"));
        D.show();
        // Clicked into as a person does: entered, then the caret put where
        // the pointer is.
        const auto click = [&t] {
            t.EditZeta->setFocus();
            // The event is sent by hand because the field is to see the mouse as the reason.
            // setFocus() gives another reason, and in a window that is not active it delivers no
            // event at all.
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(t.EditZeta, &in);
            QTest::mouseClick(t.EditZeta, Qt::LeftButton, {}, t.EditZeta->rect().center());
        };
        click();
        shown << t.EditZeta->text();
        QTest::keyClicks(t.EditZeta, "1.5");
        shown << t.EditZeta->text();
        // Emptied and left, it shows no value again, also when entered anew.
        t.EditZeta->selectAll();
        QTest::keyClick(t.EditZeta, Qt::Key_Delete);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(t.EditZeta, &out);
        click();
        shown << t.EditZeta->text();
        QTest::keyClicks(t.EditZeta, "2.25");
        D.setResult(QDialog::Rejected);
        t.ButtonOK->click();
        if (D.result() == QDialog::Accepted) return int(QDialog::Accepted);
        D.reject();
        return int(QDialog::Rejected);
    };
    f.ActionNewTypeExecute();
    // Nothing on entering, the typed number as it is, and nothing again after it was deleted and
    // the field left. A 0 put in by the field would stand in front of the digits typed next.
    EXPECT_EQ(shown, (QStringList{"", "1.5", ""}));
    TClientDataSet* v = ZetaDB()->ZetaValue;
    ASSERT_TRUE(v->Locate("ZGroupId;ZvalueID", QVariantList{3, 1}));
    EXPECT_DOUBLE_EQ(v->FieldByName("ZetaValue")->AsFloat(), 2.25);
}

TEST_F(ResExplorerTest, TypeValuesMustBeAboveZeroAndAreStoredThroughTheEnglishEntry) {
    TProbe& f = Open();
    f.SelectGroup(3);
    // An empty field, zero and a negative number are refused with the same text. Fill then cancels
    // the dialog that stayed open, and the group must still be without types.
    for (const char* value : {"", "0", "-2.5"}) {
        Messages.clear();
        f.OnDialog = Filling({"Elbow", {}, QString::fromLatin1(value), true});
        f.ActionNewTypeExecute();
        EXPECT_EQ(Messages, QStringList{"Bitte geben Sie Werte groesser 0 ein"}) << value;
        EXPECT_TRUE(Types().isEmpty()) << value;
    }
    // The first type of an empty group is number 1.
    Messages.clear();
    f.OnDialog = Filling({"Elbow", {}, "1.5", true});
    f.ActionNewTypeExecute();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(f.Dialogs.last(), QStringLiteral("TFormNewResType:Neuer Typ"));
    EXPECT_EQ(NamesOf(3, 1), (QStringList{"2:Elbow", "3:Elbow", "4:Elbow"}));
    TClientDataSet* v = ZetaDB()->ZetaValue;
    // Both numbers are needed to find a type, since the type numbers start again in each group: 1
    // exists in the groups 1 and 2 as well.
    ASSERT_TRUE(v->Locate("ZGroupId;ZvalueID", QVariantList{3, 1}));
    EXPECT_EQ(v->FieldByName("ZetaName")->AsString(), QStringLiteral("Elbow"));
    EXPECT_DOUBLE_EQ(v->FieldByName("ZetaValue")->AsFloat(), 1.5);
    EXPECT_EQ(v->FieldByName("Flag")->AsString(), QStringLiteral("U"));
    EXPECT_EQ(Rtl::DateTimeToQDateTime(v->FieldByName("Modified")->AsDateTime()).date(),
              QDate::currentDate());

    // The next type of a group is one above its highest.
    f.SelectGroup(1);
    f.OnDialog = Filling({"60 deg", {}, "0.4", true});
    f.ActionNewTypeExecute();
    // Group 1 had the types 1 to 3, so the new one is 4; its one English name is stored for all
    // three languages.
    EXPECT_EQ(NamesOf(1, 4).size(), 3);
    EXPECT_EQ(f.SelectedTypeId(), 4);

    // Editing starts from the stored value and names; in maker mode the
    // record becomes the maker's.
    GrantMakerMode(true);
    // The old window is dropped before the new one is built, and the right is granted before that.
    // Opening reads the folder again, so the unsaved types from above are gone and type 1 of group
    // 1 has its stored value 0.5.
    Form.reset();
    TProbe& m = Open();
    m.ActionKelvoModusExecute();
    ASSERT_TRUE(m.ParKelvo());
    m.SelectGroup(1);
    m.SelectType(1);
    QString shownValue, shownGerman;
    m.OnDialog = [&](QDialog& D) {
        auto& t = static_cast<TFormNewResType&>(D);
        shownValue = QString::number(double(t.ResValue()));
        shownGerman = t.StringGrid1->item(1, 1)->text();
        // The null name keeps "90 deg" in the dialog, so the value is the one thing that changes,
        // from 0.5 to 0.55.
        return Fill(D, {QString(), {}, "0.55", true});
    };
    m.ActionEditTypeExecute();
    EXPECT_EQ(m.Dialogs.last(), QStringLiteral("TFormNewResType:Widerstand bearbeiten"));
    EXPECT_EQ(shownValue, QStringLiteral("0.5"));
    EXPECT_EQ(shownGerman, QStringLiteral("90 Grad"));
    // The table pointer was fetched before the window was replaced. It still holds, because the
    // table belongs to the shared data module and not to the window.
    ASSERT_TRUE(v->Locate("ZGroupId;ZvalueID", QVariantList{1, 1}));
    EXPECT_DOUBLE_EQ(v->FieldByName("ZetaValue")->AsFloat(), 0.55);
    // The record had the flag U. Saved in maker mode it must have none, and none is a null field
    // here, not an empty text.
    EXPECT_TRUE(v->FieldByName("Flag")->IsNull());
}

TEST_F(ResExplorerTest, DeletingAsksOnlyForAGroupWithTypesAndUndoBringsItBack) {
    TProbe& f = OpenInEnglish();
    const QStringList before = All(ZetaDB());
    f.SelectGroup(1);
    Answers = {mrNo};
    f.ActionDelGroupExecute();
    EXPECT_EQ(Messages, QStringList{"Soll der Widerstand Bend und seine zugeordneten Typen "
                                    "geloescht werden?"});
    EXPECT_EQ(All(ZetaDB()), before);
    // A refused question must not leave an undo point behind, or closing would ask to save a
    // change that was not made.
    EXPECT_FALSE(f.DBChanged());
    // Answers is empty after the No above, so the hook's standard reply lets the deletion go on.
    f.ActionDelGroupExecute();
    EXPECT_TRUE(NamesOf(1).isEmpty());
    EXPECT_TRUE(NamesOf(1, 1).isEmpty());
    // Deleting a group takes its names in all languages, the names of its types and their values.
    // Value rows left over would show up here without a group name.
    EXPECT_EQ(All(ZetaDB()), (QStringList{"Valve/Gate=0.2 U", "Valve/Globe=0.7 U"}));
    f.ActionUndoExecute();
    EXPECT_EQ(All(ZetaDB()), before);
    EXPECT_EQ(NamesOf(1).size(), 3);
    // Undoing the only step leads back to the saved state, so the database no longer counts as
    // changed and there is nothing more to undo.
    EXPECT_FALSE(f.DBChanged());
    EXPECT_FALSE(f.ActionUndo->isEnabled());

    // Neither a type nor a group without types asks.
    Messages.clear();
    f.SelectGroup(2);
    f.SelectType(1);
    f.ActionDelTypeExecute();
    EXPECT_TRUE(f.ActionUndo->toolTip().contains("Gate")) << f.ActionUndo->toolTip().toStdString();
    f.SelectGroup(3);
    f.ActionDelGroupExecute();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(NamesOf(2, 1).isEmpty());
    EXPECT_TRUE(NamesOf(3).isEmpty());
    // Two undo points, undone one at a time.
    f.ActionUndoExecute();
    // The group deleted last is back, but the deletion of the type before it still stands, so the
    // database stays changed until the second undo.
    EXPECT_TRUE(f.DBChanged());
    EXPECT_EQ(NamesOf(3).size(), 3);
    f.ActionUndoExecute();
    EXPECT_EQ(All(ZetaDB()), before);
    EXPECT_FALSE(f.DBChanged());
}

TEST_F(ResExplorerTest, AConfirmedDialogThatStoresNothingWarns) {
    TProbe& f = Open();
    // The database refuses every group name.
    ZetaDB()->ZgName->BeforePost = [](TDataSet&) {
        throw EDatabaseError(QStringLiteral("refused"));
    };
    f.OnDialog = Filling({"Nozzle", {}});
    f.ActionNewGroupExecute();
    // The dialog itself accepted the input, so the warning has to come from the window, after it
    // found that no record was stored.
    EXPECT_EQ(Messages, QStringList{"Die Aenderungen werden nicht in die Datenbank uebernommen."});
    EXPECT_TRUE(NamesOf(4).isEmpty());
    // The undo point stays.
    EXPECT_TRUE(f.DBChanged());
}

TEST_F(ResExplorerTest, MergeFollowsTheMakerAndDateRulesAndOneUndoRevertsIt) {
    {
        TDataModuleZeta db;
        AddLanguages(db);
        // Group numbers differ from the open database: names match.
        AddGroup(db, 7, {"BEND", "Krummer", ""});
        AddGroup(db, 8, {"Valve", "", ""});
        AddGroup(db, 9, {"Tee", "T-Stueck", "Te"});
        // This group has no English name, the one by which a merge matches. Its type "Lost" must
        // be left out quietly and not be reported among the refused records.
        AddGroup(db, 10, {"", "Nur Deutsch", ""});
        // maker beats user whatever the dates
        AddType(db, 7, 1, 5.0, "", Day(2020, 1, 1), {"90 deg", "", ""});
        // a user row never beats a maker row
        AddType(db, 7, 2, 6.0, "U", Day(2030, 1, 1), {"45 deg", "", ""});
        // the later maker row wins
        AddType(db, 7, 3, 7.0, "", Day(2025, 1, 1), {"30 DEG", "", ""});
        // the later user row wins, equal dates keep the open one
        AddType(db, 8, 1, 8.0, "U", Day(2025, 1, 1), {"Gate", "", ""});
        AddType(db, 8, 2, 9.0, "U", Day(2024, 5, 1), {"Globe", "", ""});
        // new group and type
        AddType(db, 9, 1, 1.3, "U", Day(2024, 1, 1), {"Branch", "Abzweig", "Derivation"});
        // without an English group or type name: skipped
        AddType(db, 10, 1, 4.0, "U", Day(2024, 1, 1), {"Lost", "", ""});
        AddType(db, 9, 2, 4.0, "U", Day(2024, 1, 1), {"", "Ohne Englisch", ""});
        SaveTo(db, Import);
    }
    TProbe& f = OpenInEnglish();
    const QStringList before = All(ZetaDB());
    ChooseImport();
    EXPECT_TRUE(f.ActionMergeExecute());
    EXPECT_TRUE(f.RefusedRecords().isEmpty());
    EXPECT_TRUE(Messages.isEmpty());
    // A written record brings its group's names too.
    EXPECT_EQ(All(ZetaDB()),
              (QStringList{"BEND/30 DEG=7 ", "BEND/45 deg=0.3 ", "BEND/90 deg=5 ",
                           "Tee/Branch=1.3 U", "Valve/Gate=8 U", "Valve/Globe=0.7 U"}));
    // Traced by language: English "Bend" becomes "BEND" and German "Bogen" becomes "Krummer", both
    // from the merged copy. French stays "Coude", as the copy has no French name there, and a
    // missing name deletes none.
    EXPECT_EQ(NamesOf(1), (QStringList{"2:Krummer", "3:BEND", "4:Coude"}));
    const int tee = ZetaDB()->ZgName->Lookup("ZetaGroupName", "Tee", "ZGroupId").toInt();
    // Number 9 of the merged copy is not taken over. The group gets the next free number of the
    // open database, one above 3.
    EXPECT_EQ(tee, 4);
    EXPECT_EQ(NamesOf(tee, 1), (QStringList{"2:Abzweig", "3:Branch", "4:Derivation"}));
    EXPECT_TRUE(f.DBChanged());
    // The window's own filters are back.
    EXPECT_EQ(Groups().size(), 4);

    // The merge wrote several groups and types, yet a single undo must take all of it back.
    f.ActionUndoExecute();
    EXPECT_EQ(All(ZetaDB()), before);
    EXPECT_FALSE(f.DBChanged());
    EXPECT_EQ(Groups().size(), 3);

    // Merged and saved: undo is off.
    EXPECT_TRUE(f.ActionMergeExecute());
    f.ActionSaveExecute();
    EXPECT_FALSE(f.DBChanged());
    EXPECT_FALSE(f.ActionUndo->isEnabled());
    TDataModuleZeta saved;
    QString path = Folder;
    // Read by a data module of its own, so the count comes from the saved files and not from the
    // tables in memory. The six types are those listed after the first merge.
    ASSERT_TRUE(saved.LoadResistanceDatabase(path, true, true));
    EXPECT_EQ(All(&saved).size(), 6);
}

TEST_F(ResExplorerTest, TheShippedDatabaseIsOpenedReadOnlyAndNoMergeOrSaveWritesIntoIt) {
    // The open folder holds no database: the editor opens the shipped one.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    // The shipped folder gets the files SetUp wrote. The window is opened on another folder that
    // is empty, so the three groups seen below can come from the shipped one alone.
    ASSERT_TRUE(shipped.Fill(Folder));
    const auto before = shipped.Contents();
    const QString empty = fDir.path() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        TDataModuleZeta db;
        AddType(db, 9, 1, 1.3, "U", Day(2024, 1, 1), {"Branch", "Abzweig", "Derivation"});
        SaveTo(db, Import);
    }
    TProbe& f = Open(empty);
    EXPECT_EQ(Groups().size(), 3);
    EXPECT_FALSE(f.ActionSave->isEnabled());
    // A merge from a folder that cannot be read, then one that works, then
    // the save: the shipped folder stays as it was.
    FQDMInterface::SetDBFileDialogHook([empty](TDBFileDialog& Dialog) {
        Dialog.FileName = empty + QStringLiteral("ZetaValue.CDS");
        return true;
    });
    // A merge that fails on an empty folder returns false. It is run first to show that the merge
    // after it still works.
    EXPECT_FALSE(f.ActionMergeExecute());
    ChooseImport();
    EXPECT_TRUE(f.ActionMergeExecute());
    EXPECT_TRUE(f.DBChanged());
    Messages.clear();
    f.ActionSaveExecute();
    // The save was refused: the change is still pending, and the message names the shipped
    // databases as the reason.
    EXPECT_TRUE(f.DBChanged());
    EXPECT_TRUE(Messages.join(u' ').contains(QStringLiteral("mitgelieferten Datenbanken")))
        << Messages.join(u'|').toStdString();
    const auto after = shipped.Contents();
    EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
    // The folder the window was asked to open stays empty as well; the save must not fall back to
    // it unasked.
    EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(ResExplorerTest, RecordsTheMergeCannotWriteAreListed) {
    {
        TDataModuleZeta db;
        AddLanguages(db);
        AddGroup(db, 1, {"Tee", "", ""});
        AddType(db, 1, 1, 1.0, "U", Day(2024, 1, 1), {"Bad", "", ""});
        AddType(db, 1, 2, 2.0, "U", Day(2024, 1, 1), {"Good", "", ""});
        // A new group whose German name another group of the open database bears.
        AddGroup(db, 2, {"Elbow", "Bogen", ""});
        AddType(db, 2, 1, 3.0, "U", Day(2024, 1, 1), {"Short", "", ""});
        SaveTo(db, Import);
    }
    TProbe& f = OpenInEnglish();
    ZetaDB()->ZvName->BeforePost = [](TDataSet& D) {
        if (D.FieldByName("ZetaValueName")->AsString() == QLatin1String("Bad"))
            throw EDatabaseError(QStringLiteral("refused"));
    };
    ChooseImport();
    EXPECT_FALSE(f.ActionMergeExecute());
    // Each entry reads "group / type". The first is refused by the handler set above, the second
    // because its group's German name "Bogen" already belongs to group 1.
    EXPECT_EQ(f.RefusedRecords(), (QStringList{"Tee / Bad", "Elbow / Short"}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains("Tee / Bad\nElbow / Short")) << Messages[0].toStdString();
    // The merge returns false as soon as one record is refused, but the others are kept: "Good" is
    // stored although "Bad" of the same group is not.
    EXPECT_TRUE(All(ZetaDB()).contains("Tee/Good=2 U"));
    EXPECT_FALSE(All(ZetaDB()).contains("Tee/Bad=1 U"));
    // The refused record left nothing behind.
    TClientDataSet groups;
    groups.CloneCursor(ZetaDB()->ZgName, true);
    // The group Elbow had no record but the refused one, so it must not stay as an empty group.
    // Tee stays because of "Good", which makes four groups in all.
    EXPECT_FALSE(groups.Locate("ZetaGroupName", "Elbow", {loCaseInsensitive}));
    EXPECT_TRUE(groups.Locate("ZetaGroupName", "Tee"));
    EXPECT_EQ(Groups().size(), 4);
}

TEST_F(ResExplorerTest, MakerModeNeedsTheRightAndShowsTheFlagColumns) {
    TProbe& plain = Open();
    EXPECT_FALSE(plain.ActionKelvoModus->isVisible());
    // Called directly, past the hidden action: hiding the command is not enough, the handler has
    // to check the right itself.
    plain.ActionKelvoModusExecute();
    EXPECT_FALSE(plain.ParKelvo());
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Stroemungswiderstaende"));

    GrantMakerMode(true);
    Form.reset();
    TProbe& f = Open();
    EXPECT_TRUE(f.ActionKelvoModus->isVisible());
    EXPECT_FALSE(f.ActionHideFlag->isVisible());
    // trigger() goes through the action, unlike the direct call above, so its check mark and its
    // connection to the handler are tested too.
    f.ActionKelvoModus->trigger();
    ASSERT_TRUE(f.ParKelvo());
    EXPECT_TRUE(f.ActionKelvoModus->isChecked());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stroemungswiderstaende  /Kelvo"));
    EXPECT_TRUE(f.ActionHideFlag->isVisible());
    QTableView* grid = f.cxGrid2DBTableView1;
    // Entering the maker mode does not show the columns yet. Each run of ActionHideFlag turns flag
    // and date on or off together.
    EXPECT_TRUE(grid->isColumnHidden(TFormResExplorer::cColFlag));
    EXPECT_TRUE(grid->isColumnHidden(TFormResExplorer::cColModified));
    f.ActionHideFlag->trigger();
    EXPECT_FALSE(grid->isColumnHidden(TFormResExplorer::cColFlag));
    EXPECT_FALSE(grid->isColumnHidden(TFormResExplorer::cColModified));
    f.ActionHideFlag->trigger();
    EXPECT_TRUE(grid->isColumnHidden(TFormResExplorer::cColFlag));
    f.ActionKelvoModus->trigger();
    EXPECT_FALSE(f.ParKelvo());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stroemungswiderstaende"));
    EXPECT_FALSE(f.ActionHideFlag->isVisible());
}

TEST_F(ResExplorerTest, AHeldLockOpensReadOnlyAndClosingAndSaveAsAsk) {
    const QString lock = Folder + ZetaDB()->LockFileName();
    EXPECT_EQ(ZetaDB()->LockFileName(), QStringLiteral("ZETA.Loc"));
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    // Takes the folder's lock as another user would, before the window opens. The first path is
    // the lock to take, the second the one to give back; false in otherReadOnly means that it was
    // obtained.
    YRKProcs::GetAndSetLockDB(lock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    TProbe& f = Open();
    EXPECT_TRUE(f.CdsReadOnly());
    EXPECT_EQ(Status(2), QStringLiteral("[nur lesen]"));
    f.SelectGroup(2);
    f.SelectType(1);
    // Read-only concerns the files, not the tables in memory: the type can be deleted and the
    // change counts, but the save into the locked folder is off.
    f.ActionDelTypeExecute();
    EXPECT_TRUE(f.DBChanged());
    EXPECT_FALSE(f.ActionSave->isEnabled());
    bool ro = true;
    // Gives the lock back with the handle from above. The window does not take the folder over by
    // this; it gets a writable one through the save as below.
    YRKProcs::GetAndSetLockDB(QString(), lock, false, false, ro, otherHandle);

    // Closing with changes asks; Cancel keeps the window.
    Messages.clear();
    Answers = {mrCancel};
    // False stands for a window that stays open. The change must survive the cancelled question,
    // since the save below still needs it.
    EXPECT_FALSE(f.FormFluvonCloseQuery());
    EXPECT_EQ(Messages, QStringList{"Aenderungen in der Datenbank sichern?"});

    // Save as into another folder offers the folder to the options.
    Messages.clear();
    const QString other = fDir.path() + QStringLiteral("/other/");
    ASSERT_TRUE(QDir().mkpath(other));
    FQDMInterface::SetDBFileDialogHook([other](TDBFileDialog& Dialog) {
        Dialog.FileName = other + QStringLiteral("ZetaValue.CDS");
        return true;
    });
    Answers = {mrYes};
    f.ActionSaveAsExecute();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith("Moechten Sie die neue Datenbank fuer die "
                                       "Stroemungswiderstaende Berechnung in Fluvon benutzten?"))
        << Messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("ZetaValue.CDS")));
    EXPECT_FALSE(f.DBChanged());
    // The new folder is free, so the window is no longer read-only after the change of folder.
    EXPECT_FALSE(f.CdsReadOnly());
    EXPECT_EQ(QDir::cleanPath(UMainOptions::MainOptions()->ZetaValuesDBPath()),
              QDir::cleanPath(other));
    // The Yes to the question must also switch off the default folder; the path stored above would
    // otherwise have no effect.
    EXPECT_FALSE(UMainOptions::MainOptions()->UseDefaultDBPath());
}

TEST_F(ResExplorerTest, TheTypeDialogShowsItsTextsUncutAndTypedInputReachesTheRecord) {
    TProbe& f = Open();
    f.show();
    f.SelectGroup(1);
    // Pictures are written only when this variable names a folder; the checks run either way.
    const QString shots = qEnvironmentVariable("RES_SHOTS");
    if (!shots.isEmpty()) f.grab().save(shots + QStringLiteral("/window.png"));
    // The value column shows the values whole.
    QTableView* types = f.cxGrid2DBTableView1;
    for (int r = 0; r < types->model()->rowCount(); ++r) {
        const QString value =
            types->model()->index(r, TFormResExplorer::cColValue).data().toString();
        EXPECT_GE(types->columnWidth(TFormResExplorer::cColValue),
                  types->fontMetrics().horizontalAdvance(value))
            << value.toStdString();
    }
    f.SelectGroup(3);
    // Holds for both dialogs. Besides the widths it checks that each grid row ends within the
    // viewport, so no language is hidden below the edge. The ASSERT leaves the lambda only, and
    // the handler goes on after it.
    const auto uncut = [](QWidget& D) {
        for (QLabel* l : D.findChildren<QLabel*>())
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                << l->text().toStdString();
        for (QPushButton* b : D.findChildren<QPushButton*>())
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
                << b->text().toStdString();
        auto* grid = D.findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_GE(grid->columnWidth(0),
                      grid->fontMetrics().horizontalAdvance(grid->item(r, 0)->text()))
                << r;
            EXPECT_LE(grid->rowViewportPosition(r) + grid->rowHeight(r), grid->viewport()->height())
                << "row " << r << " cut";
        }
    };
    // The group dialog.
    f.OnDialog = [&](QDialog& D) {
        // Shown although no one looks at it: the layout gives the labels, buttons and columns
        // their final sizes only then.
        D.show();
        QCoreApplication::processEvents();
        uncut(D);
        if (!shots.isEmpty()) D.grab().save(shots + QStringLiteral("/group.png"));
        return int(QDialog::Rejected);
    };
    f.ActionNewGroupExecute();
    // The type dialog, typed into by keys.
    f.OnDialog = [&](QDialog& D) {
        auto& t = static_cast<TFormNewResType&>(D);
        t.show();
        t.activateWindow();
        QCoreApplication::processEvents();
        uncut(D);
        t.EditEnglish->setFocus();
        // The dialog opens with a default name; selected, it is replaced by the first key instead
        // of being added to.
        t.EditEnglish->selectAll();
        QTest::keyClicks(t.EditEnglish, "Reducer");
        QTableWidget* grid = t.StringGrid1;
        grid->setFocus();
        // Moving to a cell opens its editor.
        grid->setCurrentCell(1, 1);
        QCoreApplication::processEvents();
        // The cell editor is a child of the viewport and exists only while a cell is edited.
        // EXPECT_NE does not stop the test, so the pointer is tested again before keys are sent to
        // it.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        EXPECT_NE(editor, nullptr);
        if (editor) {
            QTest::keyClicks(editor, "Reduzierung");
            QTest::keyClick(editor, Qt::Key_Return);
            // The view takes the edited text in on its next turn.
            QCoreApplication::processEvents();
            EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Reduzierung"));
        }
        t.EditZeta->setFocus();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(t.EditZeta, &in);
        QTest::keyClicks(t.EditZeta, "0.045");
        const QString shown = t.EditZeta->text();
        EXPECT_GE(t.EditZeta->width(), t.EditZeta->fontMetrics().horizontalAdvance(shown) + 8)
            << shown.toStdString();
        if (!shots.isEmpty()) t.grab().save(shots + QStringLiteral("/type.png"));
        D.setResult(QDialog::Rejected);
        t.ButtonOK->click();
        return D.result();
    };
    f.ActionNewTypeExecute();
    // The name typed into the German row is kept, while French, left open, takes the English one.
    EXPECT_EQ(NamesOf(3, 1), (QStringList{"2:Reduzierung", "3:Reducer", "4:Reducer"}));
    TClientDataSet* v = ZetaDB()->ZetaValue;
    ASSERT_TRUE(v->Locate("ZGroupId;ZvalueID", QVariantList{3, 1}));
    EXPECT_DOUBLE_EQ(v->FieldByName("ZetaValue")->AsFloat(), 0.045);
}

// A window without a folder of its own (its start found no database) takes
// the folder that a save chose through its dialog: the next save goes
// there, not into the folder of the program options.
TEST_F(ResExplorerTest, ASaveThroughItsDialogGivesAWindowWithoutAFolderTheChosenOne) {
    TProbe& f = Open();
    f.OnDialog = Filling({QStringLiteral("Orifice"), {}, {}, false});
    f.ActionNewGroupExecute();
    ASSERT_TRUE(f.DBChanged());
    // Done after the change, since the new group needed an open database. From here on the window
    // has no folder, and the load counts as failed, as after a start without a database.
    f.ForgetFolder();
    ZetaDB()->CDSFuncs()->SetLoadSuccessful(false);
    const QString chosen = fDir.path() + QStringLiteral("/chosen/");
    ASSERT_TRUE(QDir().mkpath(chosen));
    int dialogs = 0;
    FQDMInterface::SetDBFileDialogHook([&](TDBFileDialog& Dialog) {
        ++dialogs;
        Dialog.FileName = chosen + QStringLiteral("ZetaValue.CDS");
        return true;
    });
    Answers = {mrYes};
    // The Yes leads into a save that has no folder to go to, so it must ask for one through the
    // file dialog. True means that the save succeeded and the window may close.
    EXPECT_TRUE(f.FormFluvonCloseQuery());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("ZetaValue.CDS")));
    EXPECT_EQ(QDir::cleanPath(f.DatabasePath()), QDir::cleanPath(chosen));
    EXPECT_FALSE(f.CdsReadOnly());

    // The next change is saved without a dialog into the chosen folder.
    const QDateTime before = QFileInfo(Folder + QStringLiteral("ZetaValue.CDS")).lastModified();
    f.OnDialog = Filling({QStringLiteral("Nozzle"), {}, {}, false});
    f.ActionNewGroupExecute();
    ASSERT_TRUE(f.DBChanged());
    f.ActionSaveExecute();
    EXPECT_FALSE(f.DBChanged());
    // The counter still stands at 1: the window knew its folder and asked for none.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(QDir::cleanPath(f.DatabasePath()), QDir::cleanPath(chosen));
    TDataModuleZeta reread;
    QString path = chosen;
    bool readOnly = false;
    ASSERT_TRUE(reread.LoadResistanceDatabase(path, readOnly, true, false, true));
    // The path is compared after loading, so a load that went to another folder would not pass for
    // a success.
    EXPECT_EQ(QDir::cleanPath(path), QDir::cleanPath(chosen));
    QStringList names;
    for (reread.ZgName->First(); !reread.ZgName->Eof(); reread.ZgName->Next())
        names << reread.ZgName->FieldByName("ZetaGroupName")->AsString();
    EXPECT_TRUE(names.contains(QStringLiteral("Nozzle"))) << names.join(u',').toStdString();
    // The time of the first database's file is unchanged, so neither of the two saves wrote to the
    // old folder.
    EXPECT_EQ(QFileInfo(Folder + QStringLiteral("ZetaValue.CDS")).lastModified(), before);
}
