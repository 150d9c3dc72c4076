/*
 * Drives the SQL mode of a database module through TDBFuncs: choosing the mode, loading, writing
 * changes back, overwriting, checking out and checking in. TSQLTestModule ties two client data
 * sets, a provider for each and the controller together in the way an editor would, and its Load
 * takes the server first and the table files second. The fixture DBFuncsBase replaces message
 * boxes, task dialogs and the file dialog with hooks, so a test sets the answer beforehand and
 * reads the recorded texts afterwards. Tests under DBFuncs need no server, while those under
 * SQLServerMode rebuild two tables per test and compare local rows with server rows as text. The
 * option object and the connection settings are shared by the whole process, so the fixtures and
 * several tests put them back.
 */
#include "core/database/uDBFuncs.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/FQDMInterface.h"
#include "core/database/SQLConnection.h"
#include "core/database/SQLProvider.h"
#include "core/database/TaskDialog.h"
#include "core/database/dmSQLDB.h"
#include "core/database/fSetupSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/database/SQLTestServer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uDBFuncsTest {

namespace {

// The lock is a function-local static, so it is built at the first call and both kinds of test
// module in here share it. It outlives each module, since those live inside single tests.
TMultiReadExclusiveWriteSynchronizer& TestSync() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

// Table names of this process, so that test programs sharing one server
// never meet.
QString Prefix() {
    // With process id 4711 this gives T4711, hence the data set T4711Main, the server table
    // T4711MainTbl and the file T4711Main.CDS. Code that builds one of these names by hand has to
    // add the same suffixes.
    return QStringLiteral("T%1").arg(QCoreApplication::applicationPid());
}

// Name is not free to change: the expected error texts contain it, as in "Datenbank-Fehler beim
// Oeffnen der Widerstand-Datenbank". Main comes without a suffix, because the file extension is
// added here.
TFQDatabaseDescription TestDescription(const QString& Main) {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("ZETA");
    d.Name = QStringLiteral("Widerstand-Datenbank");
    d.MainCDSName = Main + QStringLiteral(".CDS");
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofZetaDB;
    return d;
}

// A database of a main table (Id, Name, Value, Day, Done, Note) and a detail
// table (Id, MainId, Text) kept by the data set list, SQL-capable with its
// own SQL data module.
class TSQLTestModule : public TFQDataModule {
public:
    // The base class receives Base plus "Main" and not MainName, because members are not
    // constructed yet while the base is being initialized.
    explicit TSQLTestModule(const QString& Base = Prefix())
        : TFQDataModule(TestDescription(Base + QStringLiteral("Main")), TestSync()),
          MainName(Base + QStringLiteral("Main")), DetailName(Base + QStringLiteral("Detail")) {
        // The order of the field definitions is part of the tests. LocalRows lists values in this
        // order and the server side uses SELECT *, so the columns in SQLServerMode::SetUp must
        // follow the same sequence or the text comparison fails.
        Main = new TYRKClientDataSet(this);
        Main->SetName(MainName);
        Main->FieldDefs().Add("Id", ftInteger);
        Main->FieldDefs().Add("Name", ftWideString, 40);
        Main->FieldDefs().Add("Value", ftFloat);
        Main->FieldDefs().Add("Day", ftDate);
        Main->FieldDefs().Add("Done", ftBoolean);
        Main->FieldDefs().Add("Note", ftWideMemo);
        Main->CreateDataSet();
        Detail = new TYRKClientDataSet(this);
        Detail->SetName(DetailName);
        Detail->FieldDefs().Add("Id", ftInteger);
        Detail->FieldDefs().Add("MainId", ftInteger);
        Detail->FieldDefs().Add("Text", ftWideString, 20);
        Detail->CreateDataSet();
        // The data sets exist and carry their names before the helper objects are made, since
        // SetProvider links each set to the provider of the same name. "Id" is passed as the key
        // of both tables.
        Funcs = std::make_unique<TCDSFuncs>(*this);
        SQL = std::make_unique<TDataModuleSQL>(QStringList{MainName, DetailName});
        Funcs->SetProvider(Main, SQL->Provider(MainName, QStringLiteral("Id")));
        Funcs->SetProvider(Detail, SQL->Provider(DetailName, QStringLiteral("Id")));
        // The controller gets a raw pointer to Funcs, the address of a connection inside SQL and a
        // lambda that captures this. The module must therefore stay where it was built, and Funcs
        // and SQL must not be replaced while DB lives.
        DB = std::make_unique<TDBFuncs>(
            fqmZetaValues, Funcs.get(), [this] { return SQL->ConnectToDB(); },
            &SQL->ADOConnection1());
        DB->FinalizeSetup();
    }

    // An editor's load: SQL mode when it is on and the server answers, else the files.
    bool Load(QString Folder) {
        // After Explore this call leaves the mode alone, because an explorer keeps it in its own
        // hands. Without Explore it would set the mode from the master switch, which is off in the
        // tests, and the load would go to the files.
        DB->SetCurrentDBMode();
        DB->CheckProviders();
        // A failed server load is not the end: control falls through to the files. A true result
        // thus does not tell where the rows came from, and tests that care also check DBMode.
        if (DB->DBMode() && DB->LoadFromDB()) return true;
        return LoadDatabase(Folder, true, true);
    }
    // An editor that takes the mode into its own hands and found the server.
    void Explore(bool InReach = true) {
        // Explorer mode comes first so that a later SetCurrentDBMode cannot undo the SQL mode set
        // below. Reach is only claimed here and no connection is tried, which lets a test pretend
        // that a dead server was found.
        DB->SetExplorerMode(true, QStringLiteral("Testeditor"));
        DB->SetDBInReach(InReach);
        DB->SetDBMode(true);
    }
    // The save procedure of an editor: the table files of Folder.
    TProcSaveExecute SaveInto(const QString& Folder) {
        // The procedure returns nothing, so success travels back to the controller through
        // SetSaveResult. Folder is captured by value and may go out of scope, but the module
        // itself has to outlive the procedure.
        return [this, Folder](QObject*) { DB->SetSaveResult(Funcs->SaveToFile(Folder, true)); };
    }

    QString MainName, DetailName;
    TClientDataSet* Main = nullptr;
    TClientDataSet* Detail = nullptr;
    // Declaration order matters: members are destroyed in reverse, so DB goes first, then SQL,
    // then Funcs. DB points into both of the others and must not outlive them.
    std::unique_ptr<TCDSFuncs> Funcs;
    std::unique_ptr<TDataModuleSQL> SQL;
    std::unique_ptr<TDBFuncs> DB;

protected:
    // The result is also stored in Funcs, where other steps look it up: the status panel shows a
    // load error from it, and the check-in dialog disables its transfer button after an incomplete
    // load.
    bool LoadTables(const QString& APath) override {
        Funcs->SetLoadSuccessful(Funcs->LoadFromFile(APath));
        return Funcs->LoadSuccessful();
    }
    bool SaveTables(const QString& APath) override { return Funcs->SaveToFile(APath, true); }
    // As the SQL-capable databases do: a checked-out copy keeps its changes.
    void MergeChangeLogs() override {
        // Merging would empty the change log, and with it the list of edits that a later check-in
        // has to send. With three offline edits in the main table the log must still count 3 after
        // saving and after a restart.
        if (!Funcs->IsCheckedOut()) Funcs->MergeChangeLog();
    }
};

// A controller as it runs when the program's master switch of the SQL mode is on.
class TMasterSwitchOn : public TDBFuncs {
public:
    using TDBFuncs::TDBFuncs;

protected:
    // Only this override differs from TDBFuncs, so the connection test and the option lookup run
    // as they do in the program without touching the global switch.
    bool MasterSwitch() const override { return true; }
};

// Day, Done and Note are left unset and therefore stay null, both in the local row and, after an
// update, on the server. The row counts as an insert in the change log.
void AddMain(TClientDataSet& T, int Id, const QString& Name, double Value) {
    T.Append();
    T.FieldByName("Id")->SetAsInteger(Id);
    T.FieldByName("Name")->SetAsString(Name);
    T.FieldByName("Value")->SetAsFloat(Value);
    T.Post();
}

// MainId is not checked against the main table, neither here nor by the server table, which has no
// foreign key. The order in which the two tables are updated is therefore free.
void AddDetail(TClientDataSet& T, int Id, int MainId, const QString& Text) {
    T.Append();
    T.FieldByName("Id")->SetAsInteger(Id);
    T.FieldByName("MainId")->SetAsInteger(MainId);
    T.FieldByName("Text")->SetAsString(Text);
    T.Post();
}

// Every row of a data set in key order, values as the server would give them.
std::vector<QVariantList> LocalRows(TClientDataSet& T) {
    std::vector<QVariantList> rows;
    // The active index is saved because the rows are walked in "Id" order, to match the ORDER BY
    // of ServerRows. The index is restored afterwards but the cursor is not, so callers use Locate
    // again before they edit.
    const QString order = T.IndexFieldNames();
    T.SetIndexFieldNames(QStringLiteral("Id"));
    for (T.First(); !T.Eof(); T.Next()) {
        QVariantList row;
        for (int f = 0; f < T.FieldCount(); ++f)
            row << T.Fields(f)->Value();
        rows.push_back(row);
    }
    T.SetIndexFieldNames(order);
    return rows;
}

// Null is written as a word of its own so that it differs from an empty string. The second fixture
// row becomes 2|Knie|1.5|<null>|false|<null>, and two row lists are equal when their dumps are.
QString Dump(const std::vector<QVariantList>& Rows) {
    QStringList lines;
    for (const QVariantList& r : Rows) {
        QStringList v;
        for (const QVariant& x : r)
            v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
        lines << v.join(u'|');
    }
    return lines.join(u'\n');
}

// Hooks every box and task dialog; the tests read what was shown.
class DBFuncsBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // The hook stands in for the box: it records the text and returns the prepared answer at
        // once, so no test waits for a click. It captures this, which ties it to the lifetime of
        // the fixture.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            fMessages.append(c.Text);
            return fAnswer;
        });
        TaskDialog::SetTaskDialogHook([this](TTaskDialogContent& c) {
            fTasks.push_back(c);
            return fTaskAnswer;
        });
        // Returning false without choosing a file keeps a real file dialog from opening in the
        // middle of a test run.
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
        // The option object outlives the single test, so a known value is set here and again in
        // TearDown. A test that switches it off cannot change the start of the next one.
        UMainOptions::MainOptions()->SetZetaValuesSQLOnline(true);
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, and gtest destroys the fixture after each
        // test. A hook left in place would write into a dead object as soon as a later box
        // appears.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        TaskDialog::SetTaskDialogHook(nullptr);
        FQDMInterface::SetDBFileDialogHook(nullptr);
        UMainOptions::MainOptions()->SetZetaValuesSQLOnline(true);
    }
    // The path ends with a slash on purpose, because callers append file names directly, as in
    // folder + MainName + ".CDS". mkpath also accepts a folder that already exists.
    QString Folder(const QString& Name) {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    QString AllMessages() const { return fMessages.join(QStringLiteral("\n---\n")); }

    QTemporaryDir fRoot;
    QStringList fMessages;
    // This answers plain message boxes. The overwrite test has to change it to mrYes, since it
    // goes through a question before any row is touched.
    TModalResult fAnswer = mrOk;
    std::vector<TTaskDialogContent> fTasks;
    // This answers task dialogs: mrYes takes the first button, mrNo the second and mrCancel stands
    // for leaving the dialog. A test may change it between two calls.
    TModalResult fTaskAnswer = mrYes;
};

// ---------------------------------------------------------------------------
// Without a server.

using DBFuncs = DBFuncsBase;

// With the switch off the connect function must not run even once, although it would report
// success. The counter proves this for an explicit connection check as well as for setting the
// mode.
TEST_F(DBFuncs, MasterSwitchOffNeverConnectsAndShowsTheFilePath) {
    TSQLTestModule m;
    int connects = 0;
    TDBFuncs db(
        fqmZetaValues, m.Funcs.get(), [&] { return ++connects > 0; }, nullptr);
    ASSERT_FALSE(UMainOptions::MainOptions()->UseSQLDB());
    EXPECT_FALSE(db.CheckDBConnection());
    db.SetCurrentDBMode();
    EXPECT_EQ(connects, 0);
    EXPECT_FALSE(db.DBMode());
    EXPECT_FALSE(db.DBConnectionChecked());

    m.Funcs->SetLoadSuccessful(true);
    TYRKStatusBar bar;
    TYRKStatusPanel* status = bar.AddPanel();
    TYRKStatusPanel* file = bar.AddPanel();
    // The panel starts with a leftover text, so an empty result below shows that ShowDBMode
    // cleared it and did not merely leave it alone.
    status->SetText(QStringLiteral("alt"));
    QAction mode, refresh;
    db.ShowDBMode(&mode, &refresh, status, file, QStringLiteral("/daten/zeta/"));
    EXPECT_EQ(file->Text(), QStringLiteral("/daten/zeta/"));
    EXPECT_EQ(status->Text(), QString());

    // Only the load flag changes between the two calls. The path stays and gets a suffix, and the
    // error word goes to the other panel.
    m.Funcs->SetLoadSuccessful(false);
    db.ShowDBMode(&mode, &refresh, status, file, QStringLiteral("/daten/zeta/"));
    EXPECT_EQ(file->Text(), QStringLiteral("/daten/zeta/   ---   unvollstaendig geladen!"));
    EXPECT_EQ(status->Text(), QStringLiteral("LADEFEHLER"));
    EXPECT_TRUE(fMessages.isEmpty());
}

// Covers the three things that decide the mode in turn: whether the server answered, what the
// option of the database says, and whether an editor has taken the mode over. One controller is
// reused throughout, so each step starts from the state left by the step before.
TEST_F(DBFuncs, MasterSwitchOnTestsTheConnectionAndFollowsTheDatabasesOption) {
    TSQLTestModule m;
    int connects = 0;
    bool answers = true;
    TMasterSwitchOn db(
        fqmZetaValues, m.Funcs.get(),
        [&] {
            ++connects;
            // The refusal arrives as an exception and not as false. The controller has to catch
            // it, and the exception text must end up as the last paragraph of the single message.
            if (!answers) throw std::runtime_error("Verbindung abgelehnt");
            return true;
        },
        nullptr);
    // The test leaves the mode as it was.
    EXPECT_TRUE(db.CheckDBConnection());
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(db.DBInReach());
    EXPECT_TRUE(db.DBConnectionChecked());
    EXPECT_FALSE(db.DBMode());
    // Tested once; then the mode is the database's option.
    db.SetCurrentDBMode();
    // The count is still 1 because the first check set DBConnectionChecked, so setting the mode
    // relies on the stored reach and does not connect again.
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(db.DBMode());
    UMainOptions::MainOptions()->SetZetaValuesSQLOnline(false);
    db.SetCurrentDBMode();
    EXPECT_FALSE(db.DBMode());
    // An editor keeps the mode in its own hands.
    UMainOptions::MainOptions()->SetZetaValuesSQLOnline(true);
    db.SetExplorerMode(true);
    db.SetCurrentDBMode();
    // The option is on and the server is in reach, yet the mode stays off, because in explorer
    // mode SetCurrentDBMode changes nothing.
    EXPECT_FALSE(db.DBMode());
    EXPECT_TRUE(fMessages.isEmpty()) << AllMessages().toStdString();

    // A server that refuses: shown once, out of reach, file mode.
    answers = false;
    db.SetExplorerMode(false);
    db.SetDBMode(true);
    EXPECT_FALSE(db.CheckDBConnection());
    EXPECT_FALSE(db.DBInReach());
    // A failed check reports the server as out of reach but leaves the mode as it was set. It is
    // the SetCurrentDBMode below that turns it off, despite the option being on, and that call
    // adds no second message.
    EXPECT_TRUE(db.DBMode());
    db.SetCurrentDBMode();
    EXPECT_FALSE(db.DBMode());
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0],
              QStringLiteral("Datenbank-Fehler beim Oeffnen der Widerstand-Datenbank\n"
                             "Daten werden aus Datei geladen.\n\n"
                             "Verbindung abgelehnt"));
}

// Runs ShowDBMode over a table of states. The connect function is empty and the connection is
// null, because showing the state only reads flags and must not connect.
TEST_F(DBFuncs, MasterSwitchOnShowsTheModeTheReachAndTheCheckOut) {
    TSQLTestModule m;
    TMasterSwitchOn db(fqmZetaValues, m.Funcs.get(), {}, nullptr);
    TYRKStatusBar bar;
    TYRKStatusPanel* status = bar.AddPanel();
    TYRKStatusPanel* file = bar.AddPanel();
    const QString path = QStringLiteral("/daten/zeta/");
    const QString incomplete = QStringLiteral("   ---   unvollstaendig geladen!");
    struct Case {
        bool SQLMode, InReach, Loaded, CheckedOut;
        int Image;
        bool Enabled;
        QString FileText, StatusText;
    };
    // Read across the rows: the button is enabled when the server is in reach and the load was
    // complete or the files are in use. Row three (SQL, in reach, incomplete) is disabled, while
    // row six (files, in reach, incomplete) is enabled. Row six also shows that the load error
    // takes precedence over the check-out mark in the status text.
    const Case cases[] = {
        {true, true, true, false, 491, true, QStringLiteral("SQL-Datenbank"), QString()},
        {true, false, true, false, 491, false, QStringLiteral("SQL-Datenbank"), QString()},
        {true, true, false, false, 491, false, QStringLiteral("SQL-Datenbank") + incomplete,
         QStringLiteral("LADEFEHLER")},
        {false, true, true, false, 484, true, path, QString()},
        {false, false, true, true, 137, false, path, QStringLiteral("AUSGECHECKT")},
        {false, true, false, true, 137, true, path + incomplete, QStringLiteral("LADEFEHLER")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.SQLMode << c.InReach << c.Loaded << c.CheckedOut);
        db.SetDBMode(c.SQLMode);
        db.SetDBInReach(c.InReach);
        m.Funcs->SetLoadSuccessful(c.Loaded);
        m.Funcs->SetIsCheckedOut(c.CheckedOut);
        status->SetText(QStringLiteral("alt"));
        // Fresh actions in every pass keep an image, a check mark or a hidden state of the
        // previous case from passing as a result of this one.
        QAction mode, refresh;
        db.ShowDBMode(&mode, &refresh, status, file, path);
        EXPECT_EQ(mode.property("ImageIndex").toInt(), c.Image);
        EXPECT_EQ(mode.isEnabled(), c.Enabled);
        EXPECT_TRUE(mode.isCheckable());
        EXPECT_EQ(mode.isChecked(), c.SQLMode);
        EXPECT_EQ(refresh.isVisible(), c.SQLMode);
        EXPECT_EQ(file->Text(), c.FileText);
        EXPECT_EQ(status->Text(), c.StatusText);
    }
    EXPECT_TRUE(fMessages.isEmpty());
}

TEST_F(DBFuncs, UnreachableServerFallsBackToTheTableFiles) {
    const QString folder = Folder(QStringLiteral("files"));
    {
        // The files are written by a module of their own inside a block, so the modules below
        // start empty and can only get their rows by loading.
        TSQLTestModule m;
        AddMain(*m.Main, 1, QStringLiteral("Bogen"), 0.5);
        AddDetail(*m.Detail, 1, 1, QStringLiteral("x"));
        ASSERT_TRUE(m.Funcs->SaveToFile(folder, true));
    }
    // Nothing listens on port 1 of the loopback.
    SQLTestServer::TAddress nowhere;
    nowhere.Port = 1;
    nowhere.User = QStringLiteral("nobody");
    // The settings must be in place before the modules below try to connect. The next server test
    // replaces them in its SetUp.
    SQLTestServer::UseSettings(nowhere);
    // Both passes must end in file mode with the rows from disk. The option decides only whether
    // the failure is shown: one message when it is on, none when it is off.
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option);
        fMessages.clear();
        UMainOptions::MainOptions()->SetZetaValuesSQLOnline(option);
        TSQLTestModule m;
        m.Explore();
        EXPECT_TRUE(m.Load(folder));
        EXPECT_FALSE(m.DB->DBMode());
        EXPECT_EQ(m.Main->RecordCount(), 1);
        EXPECT_EQ(m.Detail->RecordCount(), 1);
        EXPECT_TRUE(m.Funcs->LoadSuccessful());
        if (option) {
            ASSERT_EQ(fMessages.size(), 1) << AllMessages().toStdString();
            EXPECT_TRUE(fMessages[0].startsWith(
                QStringLiteral("Datenbank-Fehler beim Oeffnen der Widerstand-Datenbank\n"
                               "Daten werden aus Datei geladen.\n\n")))
                << fMessages[0].toStdString();
        } else {
            EXPECT_TRUE(fMessages.isEmpty()) << AllMessages().toStdString();
        }
    }
}

// Feeds deletions into the log by hand, without a server or a real conflict. The table contributes
// one heading line, which counts towards the limit like any record.
TEST_F(DBFuncs, LogOfMoreThanFortyLinesIsCut) {
    TSQLTestModule m;
    const EReconcileError e(QStringLiteral("changed"), cReconcileChanged);
    std::vector<TReconcileField> fields(1);
    fields[0].FieldName = QStringLiteral("Id");
    fields[0].DataType = ftInteger;
    TReconcileAction action = raSkip;
    for (int i = 0; i < 40; ++i) {
        fields[0].OldValue = i;
        m.DB->ReconcileError(*m.Main, fields, e, ukDelete, action);
    }
    ASSERT_EQ(m.DB->LogLines().size(), 41); // the table's line and 40 records
    const QStringList shown = m.DB->CombineLogLines().split(u'\n');
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.last(), QStringLiteral("..."));
    EXPECT_EQ(shown[shown.size() - 2], QStringLiteral("Loeschen:  38  "));
    EXPECT_FALSE(m.DB->CombineLogLines().contains(QStringLiteral("Loeschen:  39  ")));
    m.DB->ShowLogLines(mtError);
    EXPECT_EQ(fMessages.size(), 1);
    // Showing the log also empties it, so the next update starts with a new heading instead of
    // repeating old conflicts.
    EXPECT_TRUE(m.DB->LogLines().isEmpty());
}

// The same controller answers false and then true, so the option is read on each call and not kept
// from construction. A kind that has no option gives false together with a message naming its enum
// number.
TEST_F(DBFuncs, ModuleKindsMapToTheirOptions) {
    TSQLTestModule m;
    TMainOptions* o = UMainOptions::MainOptions();
    o->SetFlowMeterSQLOnline(false);
    TDBFuncs flow(fqmFlowMeter, m.Funcs.get(), {}, nullptr);
    EXPECT_FALSE(flow.GetModuleSQLOnline());
    o->SetFlowMeterSQLOnline(true);
    EXPECT_TRUE(flow.GetModuleSQLOnline());
    EXPECT_TRUE(fMessages.isEmpty());

    TDBFuncs actuated(fqmActuatedValves, m.Funcs.get(), {}, nullptr);
    EXPECT_FALSE(actuated.GetModuleSQLOnline());
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0], QStringLiteral("Ungueltiger Wert fuer FQ-Modultyp: 9"));
}

TEST_F(DBFuncs, CheckInAfterAnIncompleteLoadOffersOnlyOpenAndCancel) {
    TSQLTestModule m;
    AddMain(*m.Main, 1, QStringLiteral("a"), 1);
    m.Funcs->SetIsCheckedOut(true);
    m.Funcs->SetLoadSuccessful(false);
    int opened = 0, saved = 0;
    // The callbacks count their calls, and the comparison makes this one report success as well.
    // The counters separate a button that was refused from one that was acted on.
    auto open = [&] { return ++opened > 0; };
    auto save = [&](QObject*) { ++saved; };
    fTaskAnswer = mrYes; // the disabled button must not act
    // The answer mrYes names a disabled button, so the controller has to treat it as no decision:
    // nothing is opened, nothing is saved and the check-out mark stays.
    EXPECT_FALSE(m.DB->CheckInDB(false, false, true, open, save, save, save));
    ASSERT_EQ(fTasks.size(), 1u);
    const TTaskDialogContent& c = fTasks[0];
    EXPECT_EQ(c.Title, QStringLiteral("DB-Modus einschalten"));
    EXPECT_EQ(c.Text, QStringLiteral("Ausgecheckte Dateien in die SQL-Datenbank einchecken?"));
    EXPECT_EQ(c.FooterCaption, QStringLiteral("Details"));
    ASSERT_EQ(c.Buttons.size(), 3u);
    EXPECT_EQ(c.Buttons[0].Caption, QStringLiteral("Einchecken"));
    EXPECT_FALSE(c.Buttons[0].Enabled);
    EXPECT_EQ(c.Buttons[1].Caption, QStringLiteral("Datenbank oeffnen"));
    EXPECT_TRUE(c.Buttons[1].Enabled);
    EXPECT_EQ(c.Buttons[2].Caption, QStringLiteral("Abbrechen"));
    EXPECT_EQ(opened + saved, 0);
    EXPECT_TRUE(m.Funcs->IsCheckedOut());

    // "Datenbank oeffnen" switches to SQL mode and reopens, without transfer.
    fTaskAnswer = mrNo;
    // The result is false although the database was opened, because the return value speaks only
    // of a check-in. The mark is dropped without any transfer, so the local edits do not reach the
    // server on this path.
    EXPECT_FALSE(m.DB->CheckInDB(false, false, true, open, save, save, save));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(m.DB->DBMode());
    EXPECT_FALSE(m.Funcs->IsCheckedOut());
}

// The first argument selects overwriting and changes the question, the button and the footer. The
// module is not checked out here, hence "Eigenstaendige Dateien" where the test before expects
// "Ausgecheckte Dateien". Cancelling both dialogs is what allows the callbacks to be empty.
TEST_F(DBFuncs, CheckInDialogTextFollowsTheSituation) {
    TSQLTestModule m;
    AddMain(*m.Main, 1, QStringLiteral("a"), 1);
    m.Funcs->SetLoadSuccessful(true);
    fTaskAnswer = mrCancel;
    EXPECT_FALSE(m.DB->CheckInDB(true, false, true, {}, {}, {}, {}));
    EXPECT_FALSE(m.DB->CheckInDB(false, false, true, {}, {}, {}, {}));
    ASSERT_EQ(fTasks.size(), 2u);
    EXPECT_EQ(fTasks[0].Text, QStringLiteral("SQL-Datenbank komplett ueberschreiben?"));
    EXPECT_EQ(fTasks[0].Buttons[0].Caption, QStringLiteral("Datenbank komplett ueberschreiben"));
    EXPECT_TRUE(fTasks[0].FooterText.endsWith(
        QStringLiteral("\r\rUm die Daten stattdessen abzugleichen, schalten Sie den "
                       "Master-Modus aus.")));
    EXPECT_TRUE(fTasks[0].Buttons[0].Enabled);
    EXPECT_EQ(fTasks[1].Text,
              QStringLiteral("Eigenstaendige Dateien in die SQL-Datenbank uebertragen?"));
    EXPECT_EQ(fTasks[1].Buttons[0].Caption, QStringLiteral("Geaenderte Daten abgleichen"));
}

// The nine options are eight switches and one path. The dialog is filled in twice with the same
// changes, once rejected and once confirmed, so the only difference between the two rounds is the
// way it is closed.
TEST_F(DBFuncs, SetupDialogWritesTheNineOptionsOnlyOnOK) {
    TMainOptions* o = UMainOptions::MainOptions();
    // Neighbouring switches start with opposite values, so a check box wired to the option next to
    // it would show up when the states are compared.
    o->SetPropertiesSQLOnline(true);
    o->SetMaterialsSQLOnline(false);
    o->SetControlValvesSQLOnline(true);
    o->SetFlowMeterSQLOnline(false);
    o->SetSafetyValvesSQLOnline(true);
    o->SetZetaValuesSQLOnline(false);
    o->SetRuptureDiscSQLOnline(true);
    o->SetPumpMotorSQLOnline(false);
    o->SetSQLDBPath(QStringLiteral("/srv/fluvon"));
    const QStringList captions{
        "Mediendatenbank",         "Werkstoffdatenbank",         "Stellventildatenbank",
        "Wirkdruckgeberdatenbank", "Sicherheitsventildatenbank", "Rohrleitungswiderstaende",
        "Berstscheibendatenbank",  "Normmotorentabelle"};
    // The order here has to match the captions above and the CheckBoxes array, because all three
    // are compared by index. Each call reads the options anew.
    auto states = [o] {
        return std::vector<bool>{o->PropertiesSQLOnline(),    o->MaterialsSQLOnline(),
                                 o->ControlValvesSQLOnline(), o->FlowMeterSQLOnline(),
                                 o->SafetyValvesSQLOnline(),  o->ZetaValuesSQLOnline(),
                                 o->RuptureDiscSQLOnline(),   o->PumpMotorSQLOnline()};
    };
    const std::vector<bool> before = states();
    {
        TFormSetupSQLDB form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("SQL Setup"));
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(form.CheckBoxes[i]->text(), captions[int(i)]);
            EXPECT_EQ(form.CheckBoxes[i]->isChecked(), before[i]) << i;
            form.CheckBoxes[i]->setChecked(!before[i]);
        }
        EXPECT_EQ(form.EditDBPath->text(), QStringLiteral("/srv/fluvon"));
        form.EditDBPath->setText(QStringLiteral("/anders"));
        form.reject();
    }
    EXPECT_EQ(states(), before);
    EXPECT_EQ(o->SQLDBPath(), QStringLiteral("/srv/fluvon"));
    {
        TFormSetupSQLDB form;
        for (size_t i = 0; i < 8; ++i)
            form.CheckBoxes[i]->setChecked(!before[i]);
        form.EditDBPath->setText(QStringLiteral("/anders"));
        form.show();
        // Pending events are handled before the form is grabbed, so that layout and painting have
        // run when the picture is taken.
        QCoreApplication::processEvents();
        const QImage shot = form.grab().toImage();
        QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
        // The path "." makes QDir create the folder the object itself points to, together with
        // missing parents. Without it, saving the picture would fail on a fresh build folder.
        ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
        EXPECT_TRUE(shot.save(temp.absoluteFilePath(QStringLiteral("FormSetupSQLDB.png"))));
        form.ButtonOK->click();
    }
    const std::vector<bool> after = states();
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(after[i], !before[i]) << i;
    EXPECT_EQ(o->SQLDBPath(), QStringLiteral("/anders"));
    o->SetZetaValuesSQLOnline(true);
}

// Table names are looked up in a fixed list and are not assembled from the caller's text: ZgName
// finds ZgNameTbl, and a name outside the list throws EFQInternal. No foreign text can get into a
// statement by way of a table name.
TEST_F(DBFuncs, SQLTablesComeOnlyFromTheModulesList) {
    TDataModuleSQLZeta zeta;
    EXPECT_EQ(zeta.TableNames(),
              (QStringList{"ZetaValueTbl", "ZgNameTbl", "ZvNameTbl", "FluvonLanguagesTbl"}));
    EXPECT_EQ(zeta.TableName(QStringLiteral("ZgName")), QStringLiteral("ZgNameTbl"));
    EXPECT_THROW(zeta.TableName(QStringLiteral("x\"; DROP TABLE y; --")), EFQInternal);
    EXPECT_EQ(dmSQLDB::DataModuleSQLVDB()->TableNames().size(), 13);
    EXPECT_EQ(dmSQLDB::DataModuleSQLFMDB()->TableNames().size(), 5);
    EXPECT_EQ(dmSQLDB::DataModuleSQLPro()->TableNames().size(), 7);
    EXPECT_EQ(dmSQLDB::DataModuleSQLZeta()->TableNames(), zeta.TableNames());
}

// ---------------------------------------------------------------------------
// Against the loopback PostgreSQL server.

class SQLServerMode : public DBFuncsBase {
protected:
    void SetUp() override {
        DBFuncsBase::SetUp();
        QString error;
        // A fatal failure in SetUp makes gtest skip the test body, so without a server each of
        // these tests fails here. TearDown still runs in that case.
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        SQLTestServer::UseSettings(fServer);
        const QString p = Prefix();
        // The tables are dropped before they are created, because they are not removed at the end
        // of a test and the process id stays the same for the next one. The double quotes are
        // needed since PostgreSQL folds unquoted names to lower case. The rows mix nulls, a leap
        // day and a negative number to exercise the conversions.
        ASSERT_TRUE(SQLTestServer::Run(
            fServer,
            {QStringLiteral("DROP TABLE IF EXISTS \"%1MainTbl\", \"%1DetailTbl\"").arg(p),
             QStringLiteral("CREATE TABLE \"%1MainTbl\" (\"Id\" integer PRIMARY KEY, \"Name\" "
                            "varchar(40), \"Value\" double precision, \"Day\" date, \"Done\" "
                            "boolean, \"Note\" text)")
                 .arg(p),
             QStringLiteral("CREATE TABLE \"%1DetailTbl\" (\"Id\" integer PRIMARY KEY, "
                            "\"MainId\" integer, \"Text\" varchar(20))")
                 .arg(p),
             QStringLiteral("INSERT INTO \"%1MainTbl\" VALUES (1, 'Bogen', 0.25, '2024-02-29', "
                            "true, 'lang'), (2, 'Knie', 1.5, NULL, false, NULL), (3, 'T-Stueck', "
                            "-3, '1999-12-31', NULL, 'x')")
                 .arg(p),
             QStringLiteral("INSERT INTO \"%1DetailTbl\" VALUES (10, 1, 'a'), (11, 2, 'b')")
                 .arg(p)},
            error))
            << error.toStdString();
    }
    void TearDown() override {
        // Nothing the program showed or logged holds the password.
        if (!fServer.Password.isEmpty()) {
            EXPECT_FALSE(AllMessages().contains(fServer.Password));
        }
        DBFuncsBase::TearDown();
    }
    // Table is the data set name without "Tbl", which is added here. Sorting by key makes the
    // result comparable with LocalRows and lets tests pick rows by position.
    std::vector<QVariantList> ServerRows(const QString& Table) {
        return SQLTestServer::Rows(
            fServer, QStringLiteral("SELECT * FROM \"%1Tbl\" ORDER BY \"Id\"").arg(Table));
    }
    // The assertion sits in a helper, so a failing statement is reported and ends this helper
    // only, while the calling test runs on.
    void Exec(const QString& Sql) {
        QString error;
        ASSERT_TRUE(SQLTestServer::Run(fServer, {Sql}, error)) << error.toStdString();
    }

    SQLTestServer::TAddress fServer;
};

// Follows one full round: load, edit, write back, and read again after someone else has written.
// Equality is checked against a separate query on the server and not against what the module
// believes it sent.
TEST_F(SQLServerMode, OpensFromTheServerAndUpdateDBLeavesTheServerEqualToTheLocalRows) {
    TSQLTestModule m;
    m.Explore();
    ASSERT_TRUE(m.Load(QString())) << AllMessages().toStdString();
    EXPECT_TRUE(m.DB->DBMode());
    EXPECT_TRUE(m.Funcs->LoadSuccessful());
    EXPECT_EQ(Dump(LocalRows(*m.Main)), Dump(ServerRows(m.MainName)));
    EXPECT_EQ(m.Main->RecordCount(), 3);
    EXPECT_EQ(m.Detail->RecordCount(), 2);
    // Rows that come from the server must not count as edits, otherwise the first update would
    // send the whole table back.
    EXPECT_EQ(m.Main->ChangeCount(), 0);

    // Modify, insert and delete in both tables, a key change among them.
    ASSERT_TRUE(m.Main->Locate("Id", 2));
    m.Main->Edit();
    m.Main->FieldByName("Name")->SetAsString(QStringLiteral("Knie 90\u00b0"));
    m.Main->FieldByName("Day")->SetAsDateTime(45000);
    m.Main->Post();
    ASSERT_TRUE(m.Main->Locate("Id", 3));
    m.Main->Delete();
    AddMain(*m.Main, 7, QStringLiteral("Ventil"), 2.75);
    ASSERT_TRUE(m.Detail->Locate("Id", 10));
    m.Detail->Edit();
    // Changing the key means the server row must be found by its old value: the statement has to
    // look for 10 and set 12. The detail table then holds the keys 11, 12 and 13.
    m.Detail->FieldByName("Id")->SetAsInteger(12);
    m.Detail->Post();
    AddDetail(*m.Detail, 13, 7, QStringLiteral("neu"));

    EXPECT_TRUE(m.DB->UpdateDB()) << AllMessages().toStdString();
    EXPECT_TRUE(fMessages.isEmpty()) << AllMessages().toStdString();
    EXPECT_EQ(Dump(LocalRows(*m.Main)), Dump(ServerRows(m.MainName)));
    EXPECT_EQ(Dump(LocalRows(*m.Detail)), Dump(ServerRows(m.DetailName)));
    // Accepted changes leave the log. If they stayed, the next update would send them once more
    // and the insert of row 7 would hit its own key.
    EXPECT_EQ(m.Main->ChangeCount(), 0);
    EXPECT_EQ(m.Detail->ChangeCount(), 0);

    // Refresh reads rows written by others.
    Exec(
        QStringLiteral("UPDATE \"%1Tbl\" SET \"Name\" = 'fremd' WHERE \"Id\" = 1").arg(m.MainName));
    EXPECT_TRUE(m.DB->Refresh());
    ASSERT_TRUE(m.Main->Locate("Id", 1));
    EXPECT_EQ(m.Main->FieldByName("Name")->AsString(), QStringLiteral("fremd"));
}

// Three local edits meet two foreign ones: row 1 was changed on both sides, key 5 was inserted on
// both sides, and only row 2 is free of conflict. Refused records must not hold back the good one,
// in contrast to the overwrite below, which takes everything or nothing.
TEST_F(SQLServerMode, ConflictsAreLoggedAndStayInTheChangeLog) {
    TSQLTestModule m;
    m.Explore();
    ASSERT_TRUE(m.Load(QString()));
    ASSERT_TRUE(m.Main->Locate("Id", 1));
    m.Main->Edit();
    m.Main->FieldByName("Name")->SetAsString(QStringLiteral("lokal"));
    m.Main->Post();
    AddMain(*m.Main, 5, QStringLiteral("neu"), 1);
    ASSERT_TRUE(m.Main->Locate("Id", 2));
    m.Main->Edit();
    m.Main->FieldByName("Value")->SetAsFloat(9);
    m.Main->Post();
    // Meanwhile on the server: row 1 changed, a row 5 added.
    Exec(QStringLiteral("UPDATE \"%1Tbl\" SET \"Name\" = 'anderswo' WHERE \"Id\" = 1")
             .arg(m.MainName));
    Exec(QStringLiteral("INSERT INTO \"%1Tbl\" (\"Id\", \"Name\") VALUES (5, 'zuerst')")
             .arg(m.MainName));

    EXPECT_FALSE(m.DB->UpdateDB());
    ASSERT_EQ(fMessages.size(), 1) << AllMessages().toStdString();
    const QString log = fMessages[0];
    EXPECT_TRUE(log.startsWith(
        QStringLiteral(
            "Folgende Aenderungen konnten wegen Konflikten nicht in die SQL-Datenbank eingetragen "
            "werden:\n\nTabelle %1:\n")
            .arg(m.MainName)))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\nAenderung:  1  lokal  "))) << log.toStdString();
    // The log sets the old local value beside the one now on the server, so the user sees Bogen,
    // the value he started from, and anderswo, the value that won.
    EXPECT_TRUE(log.contains(QStringLiteral("  | war:  Bogen    | ist:  anderswo")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Einfuegen:  (Doppelter Schluessel!):  5  neu  1  ")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("| ist:  5  zuerst"))) << log.toStdString();
    // The two refused records stay, the accepted one left the log.
    EXPECT_EQ(m.Main->ChangeCount(), 2);
    const TDelta delta = m.Main->Delta();
    ASSERT_EQ(delta.Records.size(), 2u);
    // The update of row 1 is identified by its old key value and comes before the insert, in the
    // order of the edits. Both stay in the delta, so they can still be resolved and sent again.
    EXPECT_EQ(delta.Records[0].OldValues.value(0).toInt(), 1);
    EXPECT_EQ(delta.Records[1].UpdateKind, ukInsert);
    const auto rows = ServerRows(m.MainName);
    ASSERT_EQ(rows.size(), 4u);
    // The rows are in key order 1, 2, 3, 5. Position 1 is therefore row 2 with the accepted 9, and
    // position 0 is row 1, which keeps the foreign name.
    EXPECT_EQ(rows[1].value(2).toDouble(), 9.0);
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("anderswo"));
}

// Uses a table of seven columns with a NOT NULL constraint in the last one. The first part looks
// at the batches and the counts in the log, the second makes one late row fail and checks that the
// server is unchanged.
TEST_F(SQLServerMode, OverwriteBatchesTheRowsAndLogsTheCounts) {
    const QString name = Prefix() + QStringLiteral("Seven");
    Exec(QStringLiteral("DROP TABLE IF EXISTS \"%1Tbl\"").arg(name));
    Exec(QStringLiteral("CREATE TABLE \"%1Tbl\" (\"Id\" integer PRIMARY KEY, \"A\" integer, "
                        "\"B\" varchar(10), \"C\" double precision, \"D\" date, \"E\" boolean, "
                        "\"F\" text NOT NULL)")
             .arg(name));
    Exec(QStringLiteral("INSERT INTO \"%1Tbl\" (\"Id\", \"F\") VALUES (1, 'alt'), (2, 'alt')")
             .arg(name));

    class TSevenModule : public TFQDataModule {
    public:
        explicit TSevenModule(const QString& Name)
            : TFQDataModule(TestDescription(Name), TestSync()) {
            Table = new TYRKClientDataSet(this);
            Table->SetName(Name);
            Table->FieldDefs().Add("Id", ftInteger);
            Table->FieldDefs().Add("A", ftInteger);
            Table->FieldDefs().Add("B", ftString, 10);
            Table->FieldDefs().Add("C", ftFloat);
            Table->FieldDefs().Add("D", ftDate);
            Table->FieldDefs().Add("E", ftBoolean);
            Table->FieldDefs().Add("F", ftWideMemo);
            Table->CreateDataSet();
            Funcs = std::make_unique<TCDSFuncs>(*this);
            SQL = std::make_unique<TDataModuleSQL>(QStringList{Name});
            Funcs->SetProvider(Table, SQL->Provider(Name, QStringLiteral("Id")));
            DB = std::make_unique<TDBFuncs>(
                fqmZetaValues, Funcs.get(), [this] { return SQL->ConnectToDB(); },
                &SQL->ADOConnection1());
        }
        TClientDataSet* Table;
        std::unique_ptr<TCDSFuncs> Funcs;
        std::unique_ptr<TDataModuleSQL> SQL;
        std::unique_ptr<TDBFuncs> DB;

    protected:
        // Loading and saving report failure and merging does nothing, because this module only
        // ever pushes its rows to the server and has no files.
        bool LoadTables(const QString&) override { return false; }
        bool SaveTables(const QString&) override { return false; }
        void MergeChangeLogs() override {}
    };

    TSevenModule m(name);
    for (int i = 1; i <= 300; ++i) {
        m.Table->Append();
        m.Table->FieldByName("Id")->SetAsInteger(i);
        m.Table->FieldByName("A")->SetAsInteger(i * 2);
        // The apostrophe has to survive the way into the statement: row 42 must come back as O'42.
        // The columns D and E are left null in every row.
        m.Table->FieldByName("B")->SetAsString(QStringLiteral("O'%1").arg(i));
        m.Table->FieldByName("C")->SetAsFloat(i / 7.0);
        m.Table->FieldByName("F")->SetAsString(QStringLiteral("f"));
        m.Table->Post();
    }
    std::vector<int> rowsPerInsert;
    m.SQL->ADOConnection1().OnStatement = [&](const QString& Sql) {
        if (Sql.startsWith(QStringLiteral("INSERT")))
            rowsPerInsert.push_back(int(Sql.count(u'(')) - 1);
    };
    fAnswer = mrYes;
    ASSERT_TRUE(m.DB->OverwriteSQLDB(false)) << AllMessages().toStdString();
    // A full batch of 142 rows with seven columns carries 994 values, and one more row would make
    // 1001. The 300 rows split into 142 + 142 + 16, and a table with another number of columns
    // would split differently.
    EXPECT_EQ(rowsPerInsert, (std::vector<int>{142, 142, 16}));
    ASSERT_EQ(fMessages.size(), 2) << AllMessages().toStdString();
    EXPECT_EQ(
        fMessages[0],
        QStringLiteral("Sind Sie sicher dass Sie die komplette SQL-Datenbank ersetzen wollen?"));
    const QStringList log = fMessages[1].split(u'\n');
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], QStringLiteral("Datenbank ueberschreiben"));
    EXPECT_EQ(log[1], QString());
    EXPECT_EQ(log[2], QString(22, u' ') + QStringLiteral("geloescht:    eingefuegt:"));
    // The name is padded to 26 characters, so the count starts in the same column whatever the
    // length of the process id. The 2 counts the rows present before the overwrite, the 300 those
    // written by it.
    const QString deleteLine = name + QString(26 - name.size(), u' ') + QStringLiteral("2");
    EXPECT_EQ(log[3], deleteLine + QString(8, u' ') + QStringLiteral("300"));
    EXPECT_TRUE(m.DB->DBMode());
    const auto rows = ServerRows(name);
    // Exactly 300 rows means the two old ones are gone, even though their keys 1 and 2 are used
    // again. Position 41 holds Id 42, as the positions start at zero.
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[41].value(2).toString(), QStringLiteral("O'42"));
    EXPECT_EQ(rows[41].value(3).toDouble(), 42 / 7.0);

    // An insert the server refuses (a null in a NOT NULL column) rolls it all back.
    m.Table->Last();
    m.Table->Edit();
    // The last row lies in the third batch, so the deletion and two full batches have already been
    // sent when the server refuses. This shows that they share one transaction.
    m.Table->FieldByName("F")->Clear();
    m.Table->Post();
    fMessages.clear();
    QString silentLog;
    // This overload takes a string for the log and asks no question, so the one message recorded
    // is the error itself.
    EXPECT_FALSE(m.DB->OverwriteSQLDB(silentLog));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_TRUE(fMessages[0].startsWith(
        QStringLiteral("Fehler beim Einfuegen in die Tabelle %1Tbl\n\n").arg(name)))
        << fMessages[0].toStdString();
    EXPECT_EQ(Dump(ServerRows(name)), Dump(rows));
    Exec(QStringLiteral("DROP TABLE \"%1Tbl\"").arg(name));
}

// The server is told to write dates and numbers in an awkward form, and the values must still
// arrive bit for bit. Reading back happens in a second module, so nothing can come from the memory
// of the first.
TEST_F(SQLServerMode, ValuesRoundTripWhateverTheServersDateStyleAndFloatDigits) {
    // Settings of a role apply to sessions opened afterwards, so they must be made before the
    // modules connect. In this style the leap day reads 29/02/2024, and with minus three extra
    // digits a double is printed with 12 significant digits, which would turn 0.1 + 0.2 into 0.3.
    Exec(QStringLiteral("ALTER ROLE CURRENT_USER SET DateStyle = 'SQL, DMY'"));
    Exec(QStringLiteral("ALTER ROLE CURRENT_USER SET extra_float_digits = -3"));
    struct TCase {
        QString Name;
        QVariant Value;
        QDate Day;
    };
    // The names contain quotes, a backslash and non-ASCII letters. The next double after 1.0
    // differs from it only in the last bit, so any rounding on the way shows. A null string and an
    // invalid date stand for database nulls.
    const std::vector<TCase> cases{
        {QStringLiteral("O'Brien; DROP TABLE x; --"), 0.1 + 0.2, QDate(2024, 2, 29)},
        {QStringLiteral("\"zitiert\" \\ und ' zwei ''"), 1e-300, QDate(1900, 1, 1)},
        {QString(), std::nextafter(1.0, 2.0), QDate(9999, 12, 31)},
        {QStringLiteral("\u00e4\u00f6\u00fc\u00df \u20ac"), -123456789.123456789, QDate()},
    };
    {
        TSQLTestModule m;
        m.Explore();
        ASSERT_TRUE(m.Load(QString()));
        int id = 100;
        for (const TCase& c : cases) {
            m.Main->Append();
            m.Main->FieldByName("Id")->SetAsInteger(++id);
            // A null name is left unset instead of being written as an empty string, because the
            // check below expects a real null in that row.
            if (!c.Name.isNull()) m.Main->FieldByName("Name")->SetAsString(c.Name);
            m.Main->FieldByName("Value")->SetValue(c.Value);
            if (c.Day.isValid()) m.Main->FieldByName("Day")->SetValue(c.Day);
            m.Main->Post();
        }
        ASSERT_TRUE(m.DB->UpdateDB()) << AllMessages().toStdString();
    }
    TSQLTestModule again;
    again.Explore();
    ASSERT_TRUE(again.Load(QString()));
    int id = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // The counter runs through 101 to 104 in the same order as when the rows were written,
        // clear of the keys 1 to 3 that the fixture inserts.
        ASSERT_TRUE(again.Main->Locate("Id", ++id));
        EXPECT_EQ(again.Main->FieldByName("Name")->IsNull(), c.Name.isNull());
        EXPECT_EQ(again.Main->FieldByName("Name")->AsString(), c.Name);
        // The comparison is exact on purpose. A tolerance would hide the digits that this test is
        // about.
        EXPECT_EQ(again.Main->FieldByName("Value")->AsFloat(), c.Value.toDouble());
        EXPECT_EQ(again.Main->FieldByName("Day")->Value().toDate(), c.Day);
        EXPECT_TRUE(again.Main->FieldByName("Note")->IsNull());
    }
    Exec(QStringLiteral("ALTER ROLE CURRENT_USER RESET ALL"));
}

// Goes through check-out, a refused second check-out, offline edits and the check-in with one
// module. The mode and the check-out mark are checked after the main steps, because the two have
// to change together.
TEST_F(SQLServerMode, CheckOutIntoAnEmptyDefaultFolderAndCheckInAgain) {
    const QString folder = Folder(QStringLiteral("checkout"));
    TSQLTestModule m;
    m.Explore();
    ASSERT_TRUE(m.Load(QString()));
    QString current = QStringLiteral("/vorher/");
    int saveAs = 0;
    ASSERT_TRUE(m.DB->CheckOutDB(folder, current, m.SaveInto(folder), [&](QObject*) { ++saveAs; }))
        << AllMessages().toStdString();
    // An empty default folder needs no question, so the normal save procedure is used and the
    // "save as" one is not called. The current path moves from /vorher/ to that folder.
    EXPECT_TRUE(fTasks.empty());
    EXPECT_EQ(saveAs, 0);
    EXPECT_EQ(current, folder);
    EXPECT_FALSE(m.DB->DBMode());
    EXPECT_EQ(fMessages, QStringList{QStringLiteral("Datenbank erfolgreich ausgecheckt.")});
    TClientDataSet file;
    file.LoadFromFile(folder + m.MainName + QStringLiteral(".CDS"));
    // The mark is stored in the file itself, which is how a later program start recognises a
    // checked-out copy. A separate data set reads it, independent of the module that wrote it.
    EXPECT_EQ(file.GetOptionalParam(QStringLiteral("CHECKED_OUT")).toInt(), 1);
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(folder + m.DetailName + QStringLiteral(".CDS")));

    // A second check-out into that folder asks first.
    fTaskAnswer = mrCancel;
    // SQL mode is switched on again by hand only to ask for a check-out once more. Afterwards the
    // mode and the mark are set back to the offline state which the check-in below starts from.
    m.DB->SetDBMode(true);
    EXPECT_FALSE(m.DB->CheckOutDB(folder, current, m.SaveInto(folder), {}));
    ASSERT_EQ(fTasks.size(), 1u);
    EXPECT_EQ(fTasks[0].Title, QStringLiteral("DB-Modus ausschalten"));
    EXPECT_EQ(fTasks[0].Buttons[0].Caption, QStringLiteral("Standardordner ueberschreiben"));
    m.DB->SetDBMode(false);
    m.Funcs->SetIsCheckedOut(true);

    // Offline edits, then the check-in.
    ASSERT_TRUE(m.Main->Locate("Id", 3));
    m.Main->Edit();
    m.Main->FieldByName("Name")->SetAsString(QStringLiteral("offline"));
    m.Main->Post();
    AddDetail(*m.Detail, 20, 3, QStringLiteral("offline"));
    fMessages.clear();
    fTasks.clear();
    fTaskAnswer = mrYes;
    int reopened = 0;
    // The second argument is true here, and the file is saved with a notice before the transfer.
    // The restart test passes false for edits already saved and gets only the closing message.
    ASSERT_TRUE(m.DB->CheckInDB(false, true, true, [&] { return ++reopened > 0; },
                                m.SaveInto(folder), {}, {}))
        << AllMessages().toStdString();
    ASSERT_EQ(fTasks.size(), 1u);
    EXPECT_EQ(fTasks[0].Buttons[0].Caption, QStringLiteral("Einchecken"));
    EXPECT_TRUE(fTasks[0].Buttons[0].Enabled);
    EXPECT_EQ(fMessages, (QStringList{QStringLiteral("Datei wird automatisch gespeichert."),
                                      QStringLiteral("Aenderungen erfolgreich eingecheckt.")}));
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(m.DB->DBMode());
    EXPECT_FALSE(m.Funcs->IsCheckedOut());
    EXPECT_EQ(Dump(LocalRows(*m.Main)), Dump(ServerRows(m.MainName)));
    EXPECT_EQ(Dump(LocalRows(*m.Detail)), Dump(ServerRows(m.DetailName)));
    TClientDataSet saved;
    saved.LoadFromFile(folder + m.MainName + QStringLiteral(".CDS"));
    // The file is written again after the check-in without the mark. Comparing against 1 also
    // accepts a file in which the parameter is absent, since an invalid variant converts to 0.
    EXPECT_NE(saved.GetOptionalParam(QStringLiteral("CHECKED_OUT")).toInt(), 1);
}

// The edits have to survive in the files alone: the first module is destroyed before the second
// one loads. This depends on MergeChangeLogs leaving the log of a checked-out copy untouched.
TEST_F(SQLServerMode, CheckedOutCopyKeepsItsChangesAcrossARestartAndChecksThemIn) {
    const QString folder = Folder(QStringLiteral("restart"));
    const QString mainName = Prefix() + QStringLiteral("Main");
    const QString detailName = Prefix() + QStringLiteral("Detail");
    std::vector<QVariantList> offlineMain, offlineDetail;
    {
        TSQLTestModule m;
        m.Explore();
        ASSERT_TRUE(m.Load(QString()));
        QString current;
        ASSERT_TRUE(m.DB->CheckOutDB(folder, current, m.SaveInto(folder), {}))
            << AllMessages().toStdString();
        // Offline: modify, delete and insert in both tables, saved by the module.
        ASSERT_TRUE(m.Main->Locate("Id", 2));
        m.Main->Edit();
        m.Main->FieldByName("Name")->SetAsString(QStringLiteral("offline"));
        m.Main->Post();
        ASSERT_TRUE(m.Main->Locate("Id", 3));
        m.Main->Delete();
        AddMain(*m.Main, 8, QStringLiteral("neu"), 4.5);
        ASSERT_TRUE(m.Detail->Locate("Id", 10));
        m.Detail->Delete();
        AddDetail(*m.Detail, 14, 8, QStringLiteral("neu"));
        QString path = folder;
        ASSERT_TRUE(m.SaveDatabase(path, true, false, false, false)) << AllMessages().toStdString();
        // The three entries are the change of row 2, the deletion of row 3 and the insertion of
        // row 8. The detail table has two, the deletion of 10 and the insertion of 14.
        EXPECT_EQ(m.Main->ChangeCount(), 3);
        offlineMain = LocalRows(*m.Main);
        offlineDetail = LocalRows(*m.Detail);
    }
    const auto checkedOutMain = ServerRows(mainName);
    ASSERT_EQ(checkedOutMain.size(), 3u);

    // The program starts again and the editor opens the local copy.
    TSQLTestModule m;
    m.Explore();
    // Explore has turned SQL mode on, and this turns it off again while explorer mode and the
    // assumed reach remain. The local copy can then be opened, and a check-in is still possible.
    m.DB->SetDBMode(false);
    QString path = folder;
    ASSERT_TRUE(m.LoadDatabase(path, true, true)) << AllMessages().toStdString();
    EXPECT_TRUE(m.Funcs->IsCheckedOut());
    EXPECT_EQ(m.Main->ChangeCount(), 3);
    EXPECT_EQ(m.Detail->ChangeCount(), 2);
    EXPECT_EQ(Dump(LocalRows(*m.Main)), Dump(offlineMain));
    EXPECT_EQ(Dump(LocalRows(*m.Detail)), Dump(offlineDetail));
    // Opening the local copy must not write to the server, which therefore still shows the rows as
    // they were at the check-out.
    EXPECT_EQ(Dump(ServerRows(mainName)), Dump(checkedOutMain));

    fMessages.clear();
    fTasks.clear();
    fTaskAnswer = mrYes;
    int reopened = 0;
    ASSERT_TRUE(m.DB->CheckInDB(false, false, true, [&] { return ++reopened > 0; },
                                m.SaveInto(folder), {}, {}))
        << AllMessages().toStdString();
    EXPECT_EQ(fMessages, QStringList{QStringLiteral("Aenderungen erfolgreich eingecheckt.")});
    EXPECT_EQ(Dump(ServerRows(mainName)), Dump(offlineMain));
    EXPECT_EQ(Dump(ServerRows(detailName)), Dump(offlineDetail));
    const auto rows = ServerRows(mainName);
    ASSERT_EQ(rows.size(), 3u);
    // The keys on the server are now 1, 2 and 8. Position 1 is the changed row, and position 2 is
    // the insert that moved up after row 3 was deleted.
    EXPECT_EQ(rows[1].value(1).toString(), QStringLiteral("offline"));
    EXPECT_EQ(rows[2].value(0).toInt(), 8);

    // The copy written by the check-in has nothing left to check in.
    TSQLTestModule after;
    QString again = folder;
    ASSERT_TRUE(after.LoadDatabase(again, true, true));
    // Neither the mark nor any log entry may remain, otherwise the next start would offer the same
    // changes again and the inserts would meet their own keys.
    EXPECT_FALSE(after.Funcs->IsCheckedOut());
    EXPECT_EQ(after.Main->ChangeCount(), 0);
    EXPECT_EQ(after.Detail->ChangeCount(), 0);
}

TEST_F(SQLServerMode, PasswordIsHandedOverOnlyWhenConnecting) {
    // The right password from the user's settings connects.
    TSQLConnection right;
    EXPECT_NO_THROW(right.Open());
    EXPECT_TRUE(right.Connected());
    // A wrong one is refused with a message that holds neither password.
    const QString wrong = fServer.Password + QStringLiteral("x");
    TSQLSettings::WritePassword(wrong);
    TSQLConnection refused;
    try {
        refused.Open();
        ADD_FAILURE() << "a wrong password connected";
    } catch (const ESQLError& e) {
        EXPECT_FALSE(e.Message().contains(wrong));
        EXPECT_FALSE(e.Message().contains(fServer.Password));
    }
    EXPECT_FALSE(refused.Connected());
    // A password of the machine scope is never read.
    TSQLSettings::WritePassword(QString());
    uRegisterOptions::MainSettingsManager().WriteString(
        SQLConnection::SettingsSection(), QStringLiteral("Password"), fServer.Password, rrmOnlyLM);
    TSQLConnection machine;
    EXPECT_THROW(machine.Open(), ESQLError);
    // The value is removed again right after the check, so that the right password does not stay
    // behind in the machine settings.
    uRegisterOptions::MainSettingsManager().DeleteValue(SQLConnection::SettingsSection(),
                                                        QStringLiteral("Password"), rrmOnlyLM);
    const TSQLSettings s = TSQLSettings::Read();
    EXPECT_EQ(s.LoginName, fServer.User);
    EXPECT_EQ(s.ConnectOptions, QStringLiteral("sslmode=prefer"));
    // This test has overwritten the stored password, so the working settings are put back before
    // TearDown.
    SQLTestServer::UseSettings(fServer);
}

} // namespace

} // namespace uDBFuncsTest
