// The transfers of the device database editors: exports to exchange folders
// and workbooks, the imports of exchange folders and other databases, the
// selection trees and the unattended merge, for the actuated-valve,
// electric-actuator and pneumatic-actuator members.
#include "tests/editors/devicedb/DeviceDbEditorFixture.h"
#include "tests/shared/ShippedDataFolder.h"

#include "editors/ElActuatorDbEditor/EActuatorExchange.h"
#include "editors/devices/DeviceExchange.h"
#include "editors/shared/fDBImportDialog.h"
#include "modulebase/DBProcs.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>

#include <functional>
#include <map>

namespace {

// A window whose selection dialog OnDialog answers (OK without it) and whose
// file dialogs name FileName (cancel when it is empty).
struct TProbeState {
    virtual ~TProbeState() = default;
    std::function<int(QDialog&)> OnDialog;
    QString FileName;
    int Dialogs = 0;
    int FileDialogs = 0;
};

// The overrides sit below a real editor window, so the code under test runs unchanged up to the
// point where it would open a dialog. The probe also stays reachable from a TFormDeviceDbExplorer
// reference, through a dynamic_cast to TProbeState.
template <class TBase>
class TTransferProbe : public TBase, public TProbeState {
public:
    // Counted before the handler runs, so a rejected dialog shows in Dialogs too. Without a
    // handler the ticks stay as the editor set them.
    int ExecuteDialog(QDialog& Dialog) override {
        ++Dialogs;
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Accepted);
    }

protected:
    // On cancel Name is left as the editor passed it; FileDialogs goes up in both cases.
    bool ExecuteExchangeFileDialog(QFileDialog&, QString& Name) override {
        ++FileDialogs;
        if (FileName.isEmpty()) return false;
        Name = FileName;
        return true;
    }
};
using TValveWindow = TTransferProbe<TFormAVValveExplorer>;
using TElectricWindow = TTransferProbe<TFormAVEActuatorExplorer>;
using TPneumaticWindow = TTransferProbe<TFormAVActuatorExplorer>;

// The rows of the selection tree: "Maker" for a manufacturer row,
// "Maker/Series" for a series row under it.
QStringList SelectionRows(TClientDataSet* Tree) {
    QStringList rows;
    TClientDataSet c;
    // The walk uses a cursor of its own, so the tree's current record stays put and Tree itself is
    // free for the Lookup of the maker row further down.
    c.CloneCursor(Tree, true);
    for (c.First(); !c.Eof(); c.Next()) {
        const QString parent = c.FieldByName(QStringLiteral("Parent"))->AsString();
        const QString name = c.FieldByName(QStringLiteral("SeriesName"))->AsString();
        // Parent holds the SeriesID of the maker's row and is empty on a maker row, which is what
        // tells the two kinds apart.
        if (parent.isEmpty()) {
            rows << name;
            continue;
        }
        // A Parent that matches no row gives "<?>/Name", so an orphaned series turns up as a
        // difference in the compared list.
        const QVariant maker =
            Tree->Lookup(QStringLiteral("SeriesID"), parent.toInt(), QStringLiteral("SeriesName"));
        rows << (maker.isValid() ? maker.toString() : QStringLiteral("<?>")) + u'/' + name;
    }
    // The sort is case-sensitive by character code, and expected lists must follow it: "Volta/VX"
    // comes before "Volta/Volta", because X (0x58) is lower than o (0x6F).
    rows.sort();
    return rows;
}

// Returns one string per row with duplicates kept, so comparing two results also compares the row
// counts. The order is that of text, so key 10 comes before key 2; compare such lists with another
// result of this function.
QStringList Values(TClientDataSet* Table, const char* Field) {
    QStringList v;
    TClientDataSet c;
    c.CloneCursor(Table, true);
    for (c.First(); !c.Eof(); c.Next())
        v << c.FieldByName(QString::fromLatin1(Field))->AsString();
    v.sort();
    return v;
}

// Every file of a folder with its contents' hash.
std::map<QString, QByteArray> Snapshot(const QString& Folder) {
    // Keyed by bare file name, and subfolders are not entered. Two snapshots are equal when the
    // same files have the same contents; an added, missing or altered file makes them differ.
    std::map<QString, QByteArray> files;
    QDirIterator it(Folder, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        // The lock file belongs to whoever has the folder open.
        if (path.endsWith(QStringLiteral(".loc"), Qt::CaseInsensitive)) continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files[QFileInfo(path).fileName()] =
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

} // namespace

// Replaces the modal dialogs by hooks. A test steers them through Answers and ChosenFolder before
// it triggers an action, and reads Messages, Buttons and DBDialogs afterwards.
class DeviceDbTransfersTest : public DeviceDbEditorTest {
public:
    void SetUp() override {
        DeviceDbEditorTest::SetUp();
        // The electric-actuator window gets its exchange from this factory, so it has to be set
        // before such a window is opened.
        TFormAVEActuatorExplorer::SetExchangeFactory(NewEActuatorExchange);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            Buttons.push_back(Content.Buttons);
            // Answers are used up in order, one per message. Once they run out the default button
            // decides: Yes where Yes is the default, OK otherwise. With Answers = {mrCancel}, the
            // first question is cancelled and a second one gets its default.
            if (Answers.empty()) return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        // An empty ChosenFolder stands for cancel. The file name is that of a valve table for the
        // electric-actuator imports too, so there the folder in front of it is what counts.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            ++DBDialogs;
            if (ChosenFolder.isEmpty()) return false;
            Dialog.FileName = ChosenFolder + QStringLiteral("FAVValve.CDS");
            return true;
        });
        // Workbooks are never written here.
        fOldSave = DBProcs::SetSaveDialogHook([](QFileDialog&, QString&) { return false; });
        // The closing slash is needed, because the tests append file names and subfolders
        // directly.
        ExportFolder = fDir.path() + QStringLiteral("/export/");
        ASSERT_TRUE(QDir().mkpath(ExportFolder));
    }
    // Undoes the set-up in reverse: the save hook goes back and the factory is cleared while the
    // base fixture still stands.
    void TearDown() override {
        DBProcs::SetSaveDialogHook(fOldSave);
        TFormAVEActuatorExplorer::SetExchangeFactory(nullptr);
        DeviceDbEditorTest::TearDown();
    }

    // Lets the case tables' captureless lambdas open a window through the fixture reference they
    // are handed. An empty At leaves the folder to Open.
    template <class TWindow>
    TWindow& OpenProbe(const QString& At = QString()) {
        return Open<TWindow>(At);
    }

    // Two series of one maker with the same size and pressure class, told apart by their valve's
    // flag: "U" for a user's device in G-User, "F" in G-Werk. A merge of user devices must take
    // the first and leave the second.
    static void FillUserValves(TDataModuleActValve& D) {
        Add(D.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Gamma"}});
        Add(D.FAVVSeries, {{"SeriesID", 1}, {"ManufacturerID", 1}, {"SeriesName", "G-User"},
                           {"StandardID", 1}, {"ValveTypeID", 3}});
        Add(D.FAVVSeries, {{"SeriesID", 2}, {"ManufacturerID", 1}, {"SeriesName", "G-Werk"},
                           {"StandardID", 1}, {"ValveTypeID", 3}});
        Add(D.FAVDNTable, {{"NominalDiameterId", 1}, {"StandardId", 1}, {"DNName", "DN 50"},
                           {"DNValue", 50.0}, {"ANSIDNName", "2\""}, {"ANSIDNValue", 2.0}});
        Add(D.FAVPNTable,
            {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
        Add(D.FAVValve, {{"VID", 1}, {"VMID", 1}, {"VSID", 1}, {"DNID", 1}, {"DNValue", 50.0},
                         {"PNID", 1}, {"PNValue", 16.0}, {"Flag", "U"}});
        Add(D.FAVValve, {{"VID", 2}, {"VMID", 1}, {"VSID", 2}, {"DNID", 1}, {"DNValue", 50.0},
                         {"PNID", 1}, {"PNValue", 16.0}, {"Flag", "F"}});
    }
    static void FillMakerOnlyValves(TDataModuleActValve& D) {
        FillUserValves(D);
        // The first valve is VID 1, the one with "U". Once it is "F", the database has the same
        // makers, series and valves but no user device left.
        D.FAVValve->First();
        D.FAVValve->Edit();
        D.FAVValve->FieldByName(QStringLiteral("Flag"))->SetAsString(QStringLiteral("F"));
        D.FAVValve->Post();
    }
    // Makers that differ only in case, a series named like its maker, a
    // maker with an apostrophe, and a series with the same actuator twice.
    static void FillOtherElectric(TDataModuleEActuator& D) {
        Add(D.FAEManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Volta"}});
        // Makers 1 and 2 are separate records that a comparison ignoring case sees as one. The
        // selection tree is expected to put the series of both, Volta and VX, under a single
        // "Volta".
        Add(D.FAEManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "VOLTA"}});
        Add(D.FAEManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "O'Brien"}});
        // Maker row and series row are both called "Volta" here, so a tree that told its rows
        // apart by name alone would lose one of them.
        Add(D.FAESeries, {{"SID", 1}, {"MID", 1}, {"SeriesName", "Volta"}});
        Add(D.FAESeries, {{"SID", 2}, {"MID", 2}, {"SeriesName", "VX"}});
        Add(D.FAESeries, {{"SID", 3}, {"MID", 3}, {"SeriesName", "OB-1"}});
        Add(D.FAESeries, {{"SID", 4}, {"MID", 3}, {"SeriesName", "OB-Doppelt"}});
        Add(D.FAEActuator, {{"EID", 1}, {"SID", 1}, {"MID", 1}, {"Model", "V 1"},
                            {"PowerSupply", 1}, {"Flag", "U"}});
        Add(D.FAEActuator, {{"EID", 2}, {"SID", 2}, {"MID", 2}, {"Model", "VX 1"},
                            {"PowerSupply", 1}});
        Add(D.FAEActuator, {{"EID", 3}, {"SID", 3}, {"MID", 3}, {"Model", "OB 1"},
                            {"PowerSupply", 3}});
        Add(D.FAEActuator, {{"EID", 4}, {"SID", 4}, {"MID", 3}, {"Model", "OB 2"},
                            {"PowerSupply", 2}});
        // Differs from device 4 in its EID alone. An import of OB-Doppelt therefore cannot take
        // over both, which is what the report test relies on.
        Add(D.FAEActuator, {{"EID", 5}, {"SID", 4}, {"MID", 3}, {"Model", "OB 2"},
                            {"PowerSupply", 2}});
    }

    // Accepts the selection dialog after ticking only the rows Keep names
    // ("Maker/Series"; every row when empty), and keeps what it listed.
    std::function<int(QDialog&)> Select(QStringList Keep = {}) {
        // Keep is captured by value, because the handler runs long after Select has returned. The
        // cast holds as long as the dialog the window executes is the import dialog, so set this
        // handler for selection dialogs alone.
        return [this, Keep](QDialog& D) {
            auto& dialog = static_cast<TFormDBImportDialog&>(D);
            Listed = SelectionRows(dialog.TreeCds());
            if (!Keep.isEmpty()) {
                TClientDataSet* tree = dialog.TreeCds();
                // This walk moves the dialog's own cursor, since the ticks must land in its table.
                // It depends on Lookup leaving the cursor in place: Edit has to hit the row just
                // read.
                for (tree->First(); !tree->Eof(); tree->Next()) {
                    const QString parent = tree->FieldByName(QStringLiteral("Parent"))->AsString();
                    QString row = tree->FieldByName(QStringLiteral("SeriesName"))->AsString();
                    if (!parent.isEmpty())
                        row = tree->Lookup(QStringLiteral("SeriesID"), parent.toInt(),
                                           QStringLiteral("SeriesName"))
                                  .toString() +
                              u'/' + row;
                    tree->Edit();
                    // Rows not named are unticked, maker rows included. With Keep =
                    // {"O'Brien/OB-1"} the row "O'Brien" ends up unticked and its series OB-1
                    // ticked.
                    tree->FieldByName(QStringLiteral("Import"))->SetAsBoolean(Keep.contains(row));
                    tree->Post();
                }
            }
            return int(QDialog::Accepted);
        };
    }

    QString ExportFolder;
    // What the latest selection dialog showed. Clear it before a second dialog, or rows of the
    // first may answer for it.
    QStringList Listed;
    // Filled together with Messages, one entry per message, so the same index belongs to the same
    // box. Clear both together.
    std::vector<TMsgDlgButtons> Buttons;
    int DBDialogs = 0;
    DBProcs::TSaveDialogHook fOldSave;
};

// ---- Exports ----

TEST_F(DeviceDbTransfersTest, ExportWithUnsavedChangesSavesFirstAndWritesOneFilePerTable) {
    // Files holds the expected exchange tables without extension, and its first entry must be the
    // series table, which is read back at the end. Maker is the fixture's name for the record
    // MakerId, before the rename.
    struct TCase {
        std::function<TFormDeviceDbExplorer&(DeviceDbTransfersTest&)> Open;
        QStringList Files;
        const char* Maker;
        int MakerId;
    };
    const std::vector<TCase> cases{
        {[](DeviceDbTransfersTest& T) -> TFormDeviceDbExplorer& {
             auto& f = T.OpenProbe<TValveWindow>();
             f.FileName = T.ExportFolder + QStringLiteral("x.CDS");
             return f;
         },
         {"DAFFAVVSeries", "DAFFAVValve", "DAFFAVVTorques", "DAFFAVVStemMat", "DAFFAVVFlCross",
          "DAFFAVODCF"},
         "Alpha",
         1},
        {[](DeviceDbTransfersTest& T) -> TFormDeviceDbExplorer& {
             auto& f = T.OpenProbe<TElectricWindow>();
             f.FileName = T.ExportFolder + QStringLiteral("x.CDS");
             return f;
         },
         {"DAFFAESeries", "DAFFAEActuator", "DAFFAEFlCross"},
         "Elektro",
         1},
        {[](DeviceDbTransfersTest& T) -> TFormDeviceDbExplorer& {
             auto& f = T.OpenProbe<TPneumaticWindow>();
             f.FileName = T.ExportFolder + QStringLiteral("x.CDS");
             return f;
         },
         {"DAFFAVActSeries", "DAFFAVActuator", "DAFFAVActTorques", "DAFFAVAFlCross"},
         "Pneuma",
         1},
    };
    for (const TCase& c : cases) {
        // The written files are compared as a complete list, so files left by the previous editor
        // would make this case fail.
        QDir(ExportFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ExportFolder));
        TFormDeviceDbExplorer& form = c.Open(*this);
        SCOPED_TRACE(form.Member().Program.toStdString());
        RenameManufacturer(c.MakerId, QStringLiteral("Umbenannt"));
        ASSERT_TRUE(form.DBChanged());

        // Cancel: nothing saved, nothing exported.
        Messages.clear();
        Buttons.clear();
        Answers = {mrCancel};
        form.ActionExportDAF->trigger();
        // An assertion rather than an expectation, because the next lines index the first entry.
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0], QStringLiteral("Aenderungen in der Ventildatenbank sichern?"));
        EXPECT_EQ(Buttons[0].Bits(), (TMsgDlgButtons{mbYes, mbCancel}).Bits());
        EXPECT_TRUE(form.DBChanged());
        EXPECT_TRUE(QDir(ExportFolder).isEmpty());

        // Yes: saved first, so the export carries the new name.
        Answers = {mrYes};
        form.ActionExportDAF->trigger();
        EXPECT_FALSE(form.DBChanged());
        {
            // Read from disk and not from the open module, which would show the new name even if
            // nothing had been saved.
            TClientDataSet saved;
            saved.LoadFromFile(DBClient::TableFileName(
                Folder, form.Tables().Manufacturers->Name() + QStringLiteral(".CDS")));
            EXPECT_TRUE(Values(&saved, "ManufacturerName").contains(QStringLiteral("Umbenannt")));
        }
        QStringList written = QDir(ExportFolder).entryList(QDir::Files);
        written.sort();
        QStringList expected;
        for (const QString& f : c.Files)
            expected << f + QStringLiteral(".CDS");
        expected.sort();
        EXPECT_EQ(written, expected);
        TClientDataSet series;
        series.LoadFromFile(ExportFolder + c.Files[0] + QStringLiteral(".CDS"));
        // The new name has to be there and the old one gone: an export made from the tables as
        // they were before saving would still carry the old one.
        EXPECT_TRUE(Values(&series, "Manufacturer").contains(QStringLiteral("Umbenannt")));
        EXPECT_FALSE(Values(&series, "Manufacturer").contains(QString::fromLatin1(c.Maker)));
        // Closes this editor before the next case opens its own in the same Form.
        Form.reset();
    }
}

TEST_F(DeviceDbTransfersTest, ProtectedSeriesStayOutOfExportsButNotOutOfImports) {
    auto& form = OpenProbe<TValveWindow>();
    // ExportToSpreadsheet fills the exchange tables before a workbook is written. The save hook
    // declines the file, so this table is where the chosen series can be checked.
    TClientDataSet* exchange = form.Exchange()->SeriesTable();

    // "Baureihe nach Excel exportieren" on the protected series: nothing.
    form.SelectSeries(12);
    form.ExportToSpreadsheet(true, false);
    EXPECT_TRUE(exchange->IsEmpty());

    // A visible series is exported alone.
    form.SelectSeries(10);
    form.ExportToSpreadsheet(true, false);
    EXPECT_EQ(Values(exchange, "Caption"), QStringList{QStringLiteral("A-Klappe")});

    // "Hersteller nach Excel exportieren" skips the protected series.
    form.SelectManufacturer(1);
    form.ExportToSpreadsheet(false, true);
    EXPECT_EQ(Values(exchange, "Caption"),
              (QStringList{QStringLiteral("A-Klappe"), QStringLiteral("B-Kugel"),
                           QStringLiteral("D-Zehn")}));
    // The transfer instance's keys are positive again afterwards.
    for (const QString& key : Values(form.TransferTables().Series, "ManufacturerID"))
        EXPECT_GT(key.toInt(), 0);

    // The export dialog does not list them.
    form.OnDialog = Select();
    form.ActionDBToExcel->trigger();
    // Checked first, because the two absences below would also hold for a list that was never
    // filled.
    EXPECT_FALSE(Listed.isEmpty());
    EXPECT_FALSE(Listed.contains(QStringLiteral("Alpha/C-Geheim")));
    EXPECT_FALSE(Listed.contains(QStringLiteral("Beta/P-Geheim")));
    EXPECT_TRUE(Listed.contains(QStringLiteral("Alpha/A-Klappe")));

    // "Ventildatenbank importieren" lists the other database's protected series.
    SaveFixture<TDataModuleActValve>(OtherFolder, FillValves);
    ChosenFolder = OtherFolder;
    Listed.clear();
    // Lists the rows and then rejects, so nothing is imported and the database must still count as
    // unchanged at the end.
    form.OnDialog = [this](QDialog& D) {
        Listed = SelectionRows(static_cast<TFormDBImportDialog&>(D).TreeCds());
        return int(QDialog::Rejected);
    };
    form.ActionImportDB->trigger();
    EXPECT_TRUE(Listed.contains(QStringLiteral("Alpha/C-Geheim")));
    EXPECT_TRUE(Listed.contains(QStringLiteral("Beta/P-Geheim")));
    EXPECT_FALSE(form.DBChanged());
}

// ---- Exchange folders ----

TEST_F(DeviceDbTransfersTest, ExchangeFolderWithoutItsLastFileIsRejected) {
    // Last is the file taken away. For the electric and pneumatic actuators it is not a
    // DAFF...FlCross table, although their export writes one as well.
    struct TCase {
        std::function<TFormDeviceDbExplorer&(DeviceDbTransfersTest&)> Open;
        const char* Last;
    };
    const std::vector<TCase> cases{
        {[](DeviceDbTransfersTest& T) -> TFormDeviceDbExplorer& {
             return T.OpenProbe<TValveWindow>();
         },
         "DAFFAVODCF"},
        {[](DeviceDbTransfersTest& T) -> TFormDeviceDbExplorer& {
             return T.OpenProbe<TElectricWindow>();
         },
         "DAFFAEActuator"},
        {[](DeviceDbTransfersTest& T) -> TFormDeviceDbExplorer& {
             return T.OpenProbe<TPneumaticWindow>();
         },
         "DAFFAVActTorques"},
    };
    for (const TCase& c : cases) {
        TFormDeviceDbExplorer& form = c.Open(*this);
        SCOPED_TRACE(form.Member().Program.toStdString());
        // A subfolder per editor keeps the files of the earlier cases out of this one.
        const QString folder = ExportFolder + form.Member().Program + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        // A complete exchange folder of the database, then its last file gone.
        TDeviceExchange* x = form.Exchange();
        // The order matters: the transfer module is loaded first, the exchange tables are emptied
        // of anything older, then filled from that module and saved as a folder.
        ASSERT_TRUE(form.LoadTransferDatabase(Folder, true));
        x->EmptyDAF();
        ASSERT_TRUE(x->ImportSeriesFromDB(*form.TransferModule(), false));
        ASSERT_FALSE(x->SeriesTable()->IsEmpty());
        ASSERT_TRUE(x->SaveDAF(folder));
        const QString last = folder + QString::fromLatin1(c.Last) + QStringLiteral(".CDS");
        ASSERT_TRUE(QFile::remove(last));
        // Emptied again, so that the check for an empty series table after the import speaks of
        // the import and not of the rows just saved.
        x->EmptyDAF();

        // Open returns the common window type; the cast crosses over to the probe part of the same
        // object.
        auto& probe = dynamic_cast<TProbeState&>(form);
        // The file named in the dialog does exist. The import has to fail on the other one, which
        // it finds missing by itself, and its full path is expected in the message.
        probe.FileName = folder + form.Member().ExchangeFiles[0] + QStringLiteral(".CDS");
        Messages.clear();
        form.ActionImportDAF->trigger();
        EXPECT_EQ(Messages, QStringList{QStringLiteral("[%1] kann nicht geoeffnet werden.").arg(last)});
        EXPECT_TRUE(x->SeriesTable()->IsEmpty());
        EXPECT_EQ(probe.Dialogs, 0);
        EXPECT_FALSE(form.DBChanged());
        Form.reset();
    }
}

// ---- Selection trees and imports of another database ----

TEST_F(DeviceDbTransfersTest, SelectionTreesShareCaseVariantsAndKeepSeriesNamedLikeTheirMaker) {
    SaveFixture<TDataModuleEActuator>(OtherFolder, FillOtherElectric);
    auto& form = OpenProbe<TElectricWindow>();
    ASSERT_TRUE(form.LoadTransferDatabase(OtherFolder, true));
    form.BuildSelectionTreeFromDatabase(true);
    // "VOLTA" appears nowhere: its series VX hangs under "Volta". The series Volta keeps a row of
    // its own beside the maker row of that name.
    const QStringList expected{QStringLiteral("O'Brien"),        QStringLiteral("O'Brien/OB-1"),
                               QStringLiteral("O'Brien/OB-Doppelt"), QStringLiteral("Volta"),
                               QStringLiteral("Volta/VX"),      QStringLiteral("Volta/Volta")};
    EXPECT_EQ(SelectionRows(form.TreeCDS), expected);

    // The same from the exchange tables.
    TDeviceExchange* x = form.Exchange();
    // The exchange tables are filled from the transfer module loaded above, so both ways of
    // building the tree start from the same records and must agree.
    x->EmptyDAF();
    ASSERT_TRUE(x->ImportSeriesFromDB(*form.TransferModule(), false));
    form.BuildSelectionTreeFromExchange();
    EXPECT_EQ(SelectionRows(form.TreeCDS), expected);
}

TEST_F(DeviceDbTransfersTest, ImportOfAnotherDatabaseTakesTheTickedSeriesEvenOfAMakerWithAnApostrophe) {
    SaveFixture<TDataModuleEActuator>(OtherFolder, FillOtherElectric);
    auto& form = OpenProbe<TElectricWindow>();
    ChosenFolder = OtherFolder;
    form.OnDialog = Select({QStringLiteral("O'Brien/OB-1")});
    Messages.clear();
    form.ActionImportDB->trigger();
    TDataModuleEActuator* db = DMElAct::DataModuleEActuator();
    EXPECT_TRUE(Values(db->FAEManufacturer, "ManufacturerName").contains(QStringLiteral("O'Brien")));
    EXPECT_TRUE(Values(db->FAESeries, "SeriesName").contains(QStringLiteral("OB-1")));
    EXPECT_FALSE(Values(db->FAESeries, "SeriesName").contains(QStringLiteral("OB-Doppelt")));
    EXPECT_TRUE(Values(db->FAEActuator, "Model").contains(QStringLiteral("OB 1")));
    EXPECT_TRUE(form.DBChanged());
    // Checks for this one text, because other messages of a successful import are allowed.
    EXPECT_FALSE(Messages.contains(QStringLiteral(
        "Es konnten nicht alle Antriebe importiert werden. Bitte sehen Sie im Protokoll nach.")));
    // One undo point for the whole import.
    form.UndoLastAction();
    EXPECT_FALSE(Values(db->FAESeries, "SeriesName").contains(QStringLiteral("OB-1")));
}

TEST_F(DeviceDbTransfersTest, ADeviceNotTakenOverIsReportedAfterTheImport) {
    SaveFixture<TDataModuleEActuator>(OtherFolder, FillOtherElectric);
    auto& form = OpenProbe<TElectricWindow>();
    ChosenFolder = OtherFolder;
    form.OnDialog = Select({QStringLiteral("O'Brien/OB-Doppelt")});
    Messages.clear();
    form.ActionImportDB->trigger();
    // The series is taken over even though one of its two identical actuators is not; the loss
    // shows in the message alone.
    EXPECT_TRUE(Values(DMElAct::DataModuleEActuator()->FAESeries, "SeriesName")
                    .contains(QStringLiteral("OB-Doppelt")));
    ASSERT_FALSE(Messages.isEmpty());
    // The last message is compared, so the report must come after whatever else the import had to
    // say.
    EXPECT_EQ(Messages.last(),
              QStringLiteral("Es konnten nicht alle Antriebe importiert werden. Bitte sehen Sie "
                             "im Protokoll nach."));
}

// ---- The unattended merge ----

TEST_F(DeviceDbTransfersTest, AutomaticMergeTakesOnlySeriesWithUserDevicesIntoTheImportFolder) {
    SaveFixture<TDataModuleActValve>(OtherFolder, FillUserValves);
    // Taken before the window opens, so a change made while opening the release would be noticed
    // too.
    const auto releaseBefore = Snapshot(Folder);
    auto& form = OpenProbe<TValveWindow>();
    ASSERT_TRUE(form.SetImportDatabase(OtherFolder));
    EXPECT_EQ(form.Dialogs, 0);
    EXPECT_EQ(DBDialogs, 0);
    // The release stays as it was; the import folder holds the release and
    // the user's series.
    EXPECT_EQ(Snapshot(Folder), releaseBefore);
    // A fresh module reads the result from disk. LoadDatabase takes the folder by reference, which
    // is why a copy is passed instead of the fixture's member.
    TDataModuleActValve merged;
    QString path = OtherFolder;
    ASSERT_TRUE(merged.LoadDatabase(path, true, true));
    const QStringList series = Values(merged.FAVVSeries, "SeriesName");
    EXPECT_TRUE(series.contains(QStringLiteral("G-User")));
    // G-Werk was in this folder before the merge. Its absence shows that the folder was rewritten
    // from the release plus the user's series, not merely added to.
    EXPECT_FALSE(series.contains(QStringLiteral("G-Werk")));
    EXPECT_TRUE(series.contains(QStringLiteral("A-Klappe")));
    EXPECT_TRUE(series.contains(QStringLiteral("C-Geheim")));
    EXPECT_TRUE(QFileInfo::exists(OtherFolder + merged.GetSaveLogName()));
    // The merge's lock of the import folder went with the merge.
    EXPECT_FALSE(QFileInfo::exists(OtherFolder + merged.LockFileName()));
}

TEST_F(DeviceDbTransfersTest, AutomaticMergeWithoutUserDevicesTakesNothing) {
    SaveFixture<TDataModuleActValve>(OtherFolder, FillMakerOnlyValves);
    auto& form = OpenProbe<TValveWindow>();
    ASSERT_TRUE(form.SetImportDatabase(OtherFolder));
    TDataModuleActValve merged;
    QString path = OtherFolder;
    ASSERT_TRUE(merged.LoadDatabase(path, true, true));
    TDataModuleActValve release;
    path = Folder;
    ASSERT_TRUE(release.LoadDatabase(path, true, true));
    // Equal lists mean that neither G-User nor G-Werk survived; the valve keys are compared as
    // well, so a device without its series would be noticed.
    EXPECT_EQ(Values(merged.FAVVSeries, "SeriesName"), Values(release.FAVVSeries, "SeriesName"));
    EXPECT_EQ(Values(merged.FAVValve, "VID"), Values(release.FAVValve, "VID"));
}

TEST_F(DeviceDbTransfersTest, AutomaticMergeWithAnUnloadableImportDatabaseChangesNoFile) {
    // An empty folder and one whose series file is no table.
    const QString empty = fDir.path() + QStringLiteral("/empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    SaveFixture<TDataModuleActValve>(OtherFolder, FillUserValves);
    {
        // Overwrites one table of an otherwise complete database with plain text, so the file can
        // be found and opened but not read as a table. The user valve in it would be worth merging
        // if loading got that far.
        QFile broken(DBClient::TableFileName(OtherFolder, QStringLiteral("FAVVSeries.CDS")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("kein Datensatz");
    }
    for (const QString& import : {empty, OtherFolder}) {
        SCOPED_TRACE(import.toStdString());
        const auto importBefore = Snapshot(import);
        const auto releaseBefore = Snapshot(Folder);
        // A folder dialog would be answered with a database to merge.
        ChosenFolder = Folder;
        DBDialogs = 0;
        auto& form = OpenProbe<TValveWindow>();
        EXPECT_FALSE(form.SetImportDatabase(import));
        EXPECT_EQ(DBDialogs, 0);
        EXPECT_EQ(form.Dialogs, 0);
        EXPECT_EQ(Snapshot(import), importBefore);
        EXPECT_EQ(Snapshot(Folder), releaseBefore);
        Form.reset();
        // The module is reached without the window and may still hold its lock, so it is unlocked
        // by hand before the next round opens the same folder.
        DMActValve::DataModuleActValve()->Unlock();
    }
}

TEST_F(DeviceDbTransfersTest, AFailedElectricActuatorMergeLeavesTheShippedDatabaseAsItIs) {
    // The open folder holds no database: the editor opens the shipped one,
    // which a merge reads but never locks, saves into or replaces.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    ASSERT_TRUE(shipped.Fill(Folder));
    const auto before = shipped.Contents();
    const QString empty = fDir.path() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(empty));
    // Actuator 1 of this database carries the flag "U", so there would be something to merge if
    // the series table could be read.
    SaveFixture<TDataModuleEActuator>(OtherFolder, FillOtherElectric);
    {
        QFile broken(DBClient::TableFileName(OtherFolder, QStringLiteral("FAESeries.CDS")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("kein Datensatz");
    }
    for (const QString& import : {empty, OtherFolder}) {
        SCOPED_TRACE(import.toStdString());
        auto& form = OpenProbe<TElectricWindow>(empty);
        EXPECT_FALSE(form.SetImportDatabase(import));
        Form.reset();
        DMElAct::DataModuleEActuator()->Unlock();
        const auto after = shipped.Contents();
        EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
    }
    // The folder the editor was opened on must stay empty too, without a lock file or a table left
    // in it.
    EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(DeviceDbTransfersTest, AutomaticMergeOfActuatorsTakesTheUserSeries) {
    // The pneumatic fixture's user actuator is in "Feder"; the import folder
    // holds the fixture under another maker's name.
    SaveFixture<TDataModuleAVActuator>(OtherFolder, +[](TDataModuleAVActuator& D) {
        FillPneumatic(D);
        D.FAVActManufacturer->First();
        D.FAVActManufacturer->Edit();
        D.FAVActManufacturer->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetAsString(QStringLiteral("Kunde"));
        D.FAVActManufacturer->Post();
    });
    auto& form = OpenProbe<TPneumaticWindow>();
    ASSERT_TRUE(form.SetImportDatabase(OtherFolder));
    TDataModuleAVActuator merged;
    QString path = OtherFolder;
    ASSERT_TRUE(merged.LoadDatabase(path, true, true));
    EXPECT_TRUE(Values(merged.FAVActManufacturer, "ManufacturerName").contains(QStringLiteral("Kunde")));
    // "Feder" twice (the release's and the user's), "Doppel" only once.
    EXPECT_EQ(Values(merged.FAVActSeries, "SeriesName"),
              (QStringList{QStringLiteral("Doppel"), QStringLiteral("Feder"),
                           QStringLiteral("Feder")}));
}

// ---- Workbooks ----

TEST_F(DeviceDbTransfersTest, WorkbookOfASeriesComesBackWithTheFlagOfTheMode) {
    auto& form = OpenProbe<TElectricWindow>();
    const QString book = ExportFolder + QStringLiteral("BM.xlsx");
    // Replaces the declining hook for this test; TearDown puts back the one from before the
    // set-up. The lambda refers to the local book, so it must not be called once the test body has
    // ended.
    DBProcs::SetSaveDialogHook([&](QFileDialog&, QString& FileName) {
        FileName = book;
        return true;
    });
    form.SelectSeries(2);
    form.ActionExportSeriesToExcel->trigger();
    ASSERT_TRUE(QFileInfo::exists(book));
    EXPECT_EQ(Values(form.Exchange()->SeriesTable(), "Caption"), QStringList{QStringLiteral("BM")});

    // Reads the open module anew at each call, so the same lambda serves before and after maker
    // mode is switched on. It lists the flags of all devices of series 2, the one exported.
    const auto flags = [] {
        QStringList f;
        TClientDataSet c;
        c.CloneCursor(DMElAct::DataModuleEActuator()->FAEActuator, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName(QStringLiteral("SID"))->AsInteger() == 2)
                f << c.FieldByName(QStringLiteral("Flag"))->AsString();
        return f;
    };
    const auto old = DBProcs::SetOpenDialogHook([&](QFileDialog&, QStringList& Files) {
        Files = QStringList{book};
        return true;
    });
    // A failed ASSERT returns from the test at once. The guard restores the hook on that path too,
    // before the book it refers to is gone.
    const auto restore = qScopeGuard([&] { DBProcs::SetOpenDialogHook(old); });
    // Read back over the series of that name: user devices outside maker
    // mode, the maker's in it.
    form.ActionImportExcel->trigger();
    EXPECT_EQ(form.Dialogs, 1);
    // The whole list is compared, so a device added beside the old one would fail just like a
    // wrong flag.
    EXPECT_EQ(flags(), QStringList{QStringLiteral("U")});
    EXPECT_TRUE(form.DBChanged());
    EXPECT_TRUE(form.MemoResults->toPlainText().contains(QStringLiteral("BM")));

    GrantMakerMode(true);
    form.SetParKelvo(true);
    // Without maker mode the second import would merely repeat the first, so the test stops here
    // if the switch did not take.
    ASSERT_TRUE(form.ParKelvo());
    form.ActionImportExcel->trigger();
    // The same workbook now yields "F" where it gave "U" before, so the flag follows the mode and
    // not the file.
    EXPECT_EQ(flags(), QStringList{QStringLiteral("F")});
}
