// The transfers of the rupture-disc editor: an incomplete exchange folder,
// the round trip of a series through an exchange folder, "Datenbank
// abgleichen" with the nominal sizes and materials of the other database,
// and the unattended merge into the import folder.
#include "tests/editors/rddb/RuptureDiscDbEditorFixture.h"
#include "tests/shared/ShippedDataFolder.h"

#include "editors/devices/DeviceExchange.h"
#include "editors/shared/fDBImportDialog.h"
#include "modules/rupturediscs/DMRuptureDiscsXls.h"
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <map>

namespace {

// The window with the selection dialog answered by OnSelect (OK without it)
// and the exchange file dialogs naming FileName (cancel when empty).
class TRuptureDiscTransferProbe : public TRuptureDiscProbe {
public:
    // The callback receives the dialog in place of a user and returns its result code, so a test
    // can change the rows before it accepts or cancels.
    std::function<int(QDialog&)> OnSelect;
    QString FileName;
    // Counts the dialogs that go through ExecuteDialog, so a test can show that a run asked
    // nothing. The exchange file dialog below is not counted.
    int Dialogs = 0;
    int ExecuteDialog(QDialog& Dialog) override {
        ++Dialogs;
        return OnSelect ? OnSelect(Dialog) : int(QDialog::Accepted);
    }
    bool ExecuteExchangeFileDialog(QFileDialog&, QString& Name) override {
        if (FileName.isEmpty()) return false;
        Name = FileName;
        return true;
    }
};

// Every file of a folder with its contents' hash (the lock file aside).
std::map<QString, QByteArray> Snapshot(const QString& Folder) {
    // Keyed by bare file name and sorted by the map, so two snapshots compare equal whatever order
    // the directory iterator delivers. Subfolders are not entered.
    std::map<QString, QByteArray> files;
    QDirIterator it(Folder, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".loc"), Qt::CaseInsensitive)) continue;
        QFile f(path);
        // A file that cannot be opened gets no entry, so it differs from an empty file, which has
        // the hash of no bytes.
        if (f.open(QIODevice::ReadOnly))
            files[QFileInfo(path).fileName()] =
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

// Gives one text per matching row, duplicates included, so the list length is also the row count.
// Without Where the whole table is taken. The sort is by text and not by number: "100" would come
// before "50".
QStringList Values(TClientDataSet* Table, const char* Field, const char* Where = nullptr,
                   int Value = 0) {
    QStringList v;
    TClientDataSet c;
    // The clone walks the same rows with a cursor of its own, so reading the values does not move
    // the current record the editor may be standing on.
    c.CloneCursor(Table, true);
    for (c.First(); !c.Eof(); c.Next())
        if (!Where || c.FieldByName(QString::fromLatin1(Where))->AsInteger() == Value)
            v << c.FieldByName(QString::fromLatin1(Field))->AsString();
    v.sort();
    return v;
}

// Deletes the rows of Table whose Field is Value.
void DeleteRows(TClientDataSet* Table, const char* Field, int Value) {
    // Delete leaves the cursor on the row after the deleted one, so Next is called just for rows
    // that stay. A step in the loop head would skip the second of two neighbouring matches.
    for (Table->First(); !Table->Eof();)
        if (Table->FieldByName(QString::fromLatin1(Field))->AsInteger() == Value)
            Table->Delete();
        else
            Table->Next();
}

// The key of the series Name of the maker Maker in D (-1 when none).
int SeriesKey(TDataModuleRuptureDiscsDB& D, const QString& Maker, const QString& Name) {
    // The maker is resolved first because a series name alone is ambiguous: after the unattended
    // merge "A-DIN" exists under both "Acme" and "Kunde".
    const QVariant man = D.RDManufacturer->Lookup(QStringLiteral("ManufacturerName"), Maker,
                                                  QStringLiteral("ManufacturerID"));
    if (!man.isValid() || man.isNull()) return -1;
    TClientDataSet c;
    c.CloneCursor(D.RDSeries, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger() == man.toInt() &&
            c.FieldByName(QStringLiteral("SeriesName"))->AsString() == Name)
            return c.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    return -1;
}

} // namespace

// Each test works with a database in Folder and, where it needs a second one, with OtherFolder.
// The dialogs a transfer could open are answered by the probe or by the hooks set here, so no test
// waits for a user.
class RuptureDiscTransfersTest : public RuptureDiscDbEditorTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use its temporary
        // directory. The database and the hooks must be in place before a test opens the window.
        RuptureDiscDbEditorTest::SetUp();
        ExportFolder = fDir.path() + QStringLiteral("/export/");
        ASSERT_TRUE(QDir().mkpath(ExportFolder));
        // The discs of every series with materials have their nominal sizes.
        SaveFixture(Folder, FillSized);
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            ++DBDialogs;
            // An empty ChosenFolder means that the user cancels. Otherwise the table name is
            // appended directly, so ChosenFolder has to end with a slash.
            if (ChosenFolder.isEmpty()) return false;
            Dialog.FileName = ChosenFolder + QStringLiteral("RDRuptureDiscs.CDS");
            return true;
        });
        // A size or material the conversion misses is never entered here.
        fOldDN = TDataModuleRuptureDiscsXls::SetDNDialogHook([this](TFormRDNewDN&) {
            ++ListDialogs;
            // False refuses the entry. The counter above still records that the conversion asked
            // for a missing size, which the tests expect not to happen.
            return false;
        });
        fOldMat = TDataModuleRuptureDiscsXls::SetMaterialDialogHook([this](TFormRDNewMat&) {
            ++ListDialogs;
            return false;
        });
    }
    void TearDown() override {
        // The hooks are static and their lambdas capture this fixture, so the former ones are put
        // back before the object goes away. A later test would otherwise call into a destroyed
        // fixture.
        TDataModuleRuptureDiscsXls::SetDNDialogHook(fOldDN);
        TDataModuleRuptureDiscsXls::SetMaterialDialogHook(fOldMat);
        RuptureDiscDbEditorTest::TearDown();
    }

    static void FillSized(TDataModuleRuptureDiscsDB& D) {
        // The base rows come first, since the loops below edit what Fill has added. Being static,
        // the function can be handed to SaveFixture as it is or be called at the start of a test's
        // own filler, which then adds or deletes rows.
        Fill(D);
        // The pressures of each material row are those of its disc.
        for (D.RDMatCross->First(); !D.RDMatCross->Eof(); D.RDMatCross->Next()) {
            const QVariant disc = D.RDMatCross->FieldByName(QStringLiteral("RDID"))->Value();
            D.RDMatCross->Edit();
            // Both limits are fetched from the disc with the same RDID, so a material row and its
            // disc cannot disagree in this fixture.
            for (const char* field : {"pMin", "pMax"})
                D.RDMatCross->FieldByName(QString::fromLatin1(field))
                    ->SetValue(D.RDRuptureDiscs->Lookup(QStringLiteral("RDID"), disc,
                                                        QString::fromLatin1(field)));
            D.RDMatCross->Post();
        }
        // The ranges and tolerances by their values: 5 % tolerance, a
        // manufacturing range of +5/-10 bar.
        for (TClientDataSet* t : {D.RDDesignRange, D.RDBurstTolerance})
            for (t->First(); !t->Eof(); t->Next()) {
                t->Edit();
                // One loop serves both tables, and the table pointer decides which fields exist.
                // The round-trip test reads these values back: tolerance 5 as a percentage, ranges
                // 5 and 10 as absolute pressures.
                if (t == D.RDBurstTolerance) {
                    t->FieldByName(QStringLiteral("Tolerance"))->SetAsFloat(5);
                    t->FieldByName(QStringLiteral("ProcTolerance"))->SetAsBoolean(true);
                } else {
                    t->FieldByName(QStringLiteral("PlusRange"))->SetAsFloat(5);
                    t->FieldByName(QStringLiteral("MinusRange"))->SetAsFloat(10);
                    t->FieldByName(QStringLiteral("ProcRange"))->SetAsBoolean(false);
                }
                t->Post();
            }
        // AnsiOrig is the size in inches and the millimetre value is derived from it: 3 inches
        // give 3 * 25.4 = 76.2, while DNValue keeps the nominal 80.
        const auto dn = [&D](int Id, const char* Name, double Value, const char* Ansi,
                             double AnsiOrig) {
            Add(D.RDDNTable, {{"NominalDiameterID", Id},
                              {"StandardID", 1},
                              {"DNName", Name},
                              {"DNValue", Value},
                              {"ANSIDNName", Ansi},
                              {"ANSIDNValue", AnsiOrig * 25.4},
                              {"ANSIOrigDNValue", AnsiOrig}});
        };
        // The list stops at DN 150 on purpose for the merge test, whose other database brings DN
        // 200 as a size still missing here.
        dn(2, "DN 80", 80.0, "3\"", 3.0);
        dn(3, "DN 100", 100.0, "4\"", 4.0);
        dn(4, "DN 150", 150.0, "6\"", 6.0);
    }

    TRuptureDiscTransferProbe& OpenTransfers(const QString& At = QString()) {
        auto* form = new TRuptureDiscTransferProbe();
        // Form takes ownership and destroys a window opened before. The returned reference is
        // valid until Form is reset or this method is called again.
        Form.reset(form);
        Form->FormFluvonCreate();
        // Without an argument the window opens the database in Folder. One test passes an empty
        // folder instead to make the editor fall back to the shipped database.
        Form->Initialize(At.isEmpty() ? Folder : At, false);
        return *form;
    }
    static TDataModuleRuptureDiscsXls* X() { return TFormRuptureDiscDbEditor::ExchangeModule(); }

    // Accepts the selection dialog with only the rows Keep ticked
    // ("Maker/Series"), and keeps what it listed.
    std::function<int(QDialog&)> Select(QStringList Keep) {
        // Keep is captured by value because the callback runs long after Select has returned.
        // Listed is reached through this, so the test can read it once the action is done.
        return [this, Keep](QDialog& D) {
            // The cast is not checked at run time: a test that uses Select must make sure that no
            // other kind of dialog reaches the callback.
            TClientDataSet* tree = static_cast<TFormDBImportDialog&>(D).TreeCds();
            // Cleared on each call, so Listed describes the latest dialog and not the sum of an
            // export and the import after it.
            Listed.clear();
            for (tree->First(); !tree->Eof(); tree->Next()) {
                const QString parent = tree->FieldByName(QStringLiteral("Parent"))->AsString();
                QString row = tree->FieldByName(QStringLiteral("SeriesName"))->AsString();
                // Parent holds the key of the maker's row as text and is empty for the maker
                // itself. The row "Borg-Serie" therefore becomes "Borg/Borg-Serie", while its
                // maker is listed as plain "Borg".
                if (!parent.isEmpty())
                    row = tree->Lookup(QStringLiteral("SeriesID"), parent.toInt(),
                                       QStringLiteral("SeriesName"))
                              .toString() +
                          u'/' + row;
                Listed << row;
                tree->Edit();
                // Set for ticked and unticked rows alike, so the dialog's own preselection has no
                // influence. With Keep = "Borg/Borg-Serie" even the maker row "Borg" is unticked
                // and just the series row stays ticked.
                tree->FieldByName(QStringLiteral("Import"))->SetAsBoolean(Keep.contains(row));
                tree->Post();
            }
            Listed.sort();
            return int(QDialog::Accepted);
        };
    }

    QString ExportFolder;
    QStringList Listed;
    int DBDialogs = 0;
    // Counts the size and the material dialog together. Zero means that the conversion found every
    // size and material without asking.
    int ListDialogs = 0;
    TDataModuleRuptureDiscsXls::TDNDialogHook fOldDN;
    TDataModuleRuptureDiscsXls::TMaterialDialogHook fOldMat;
};

TEST_F(RuptureDiscTransfersTest, ExchangeFolderWithoutItsBurstTolerancesIsRejected) {
    auto& form = OpenTransfers();
    EXPECT_EQ(form.Member().ExchangeFiles,
              (QStringList{"DAFRDRuptureDisc", "DAFRDSeries", "DAFRDDesignRange",
                           "DAFRDBurstTolerance"}));
    // A complete exchange folder of the database, then its last file gone.
    TDeviceExchange* x = form.Exchange();
    ASSERT_TRUE(x);
    // The transfer module must hold a database before the exchange can read series from it.
    // EmptyDAF then drops rows left in the exchange tables, so the saved folder contains this
    // import alone.
    ASSERT_TRUE(form.LoadTransferDatabase(Folder, true));
    x->EmptyDAF();
    ASSERT_TRUE(x->ImportSeriesFromDB(*form.TransferModule(), false));
    // An export without rows would let the emptiness checks at the end pass without proving
    // anything.
    ASSERT_FALSE(x->SeriesTable()->IsEmpty());
    ASSERT_TRUE(x->SaveDAF(ExportFolder));
    const QString last = ExportFolder + QStringLiteral("DAFRDBurstTolerance.CDS");
    ASSERT_TRUE(QFile::remove(last));
    // The exchange tables still hold the exported rows. They are cleared so that a row found after
    // the import could come from nowhere but the rejected import.
    x->EmptyDAF();

    // The file picked in the dialog exists; the missing one is its neighbour. The message must
    // name the missing file and not the picked one.
    form.FileName = ExportFolder + QStringLiteral("DAFRDRuptureDisc.CDS");
    Messages.clear();
    form.ActionImportDAF->trigger();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("[%1] kann nicht geoeffnet werden.").arg(last)});
    // The other three files are present and readable, so this shows that no half-read exchange
    // folder stays behind in memory.
    for (TClientDataSet* t : {X()->DAFRDSeries, X()->DAFRDRuptureDisc, X()->DAFRDDesignRange})
        EXPECT_TRUE(t->IsEmpty()) << t->Name().toStdString();
    // The folder is rejected before the selection dialog appears, and the open database keeps its
    // five series unchanged.
    EXPECT_EQ(form.Dialogs, 0);
    EXPECT_FALSE(form.DBChanged());
    EXPECT_EQ(Rows(Db()->RDSeries), 5);
}

TEST_F(RuptureDiscTransfersTest, ASeriesComesBackFromItsExchangeFolder) {
    // The other database lacks the maker "Borg" and its series.
    SaveFixture(OtherFolder, [](TDataModuleRuptureDiscsDB& D) {
        FillSized(D);
        // No delete here cascades, so the maker, the series and each table with rows of series 20
        // are cleaned separately. Leftover discs would falsify the checks after the import.
        DeleteRows(D.RDManufacturer, "ManufacturerID", 2);
        DeleteRows(D.RDSeries, "SeriesID", 20);
        for (TClientDataSet* t :
             {D.RDRuptureDiscs, D.RDMatCross, D.RDDesignRange, D.RDBurstTolerance})
            DeleteRows(t, "SeriesID", 20);
    });
    auto& form = OpenTransfers();
    // No such file exists. The export takes the folder from the chosen name and writes its four
    // fixed file names there, as the directory listing below confirms.
    form.FileName = ExportFolder + QStringLiteral("egal.CDS");
    form.OnSelect = Select({QStringLiteral("Borg/Borg-Serie")});
    form.ActionExportDAF->trigger();
    // Every series is offered (no protection), one file per table written.
    EXPECT_EQ(Listed, (QStringList{"Acme", "Acme/A-DIN", "Acme/B-ANSI", "Acme/C-Mix-mm",
                                   "Acme/D-Mix-in", "Borg", "Borg/Borg-Serie"}));
    QStringList written = QDir(ExportFolder).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, (QStringList{"DAFRDBurstTolerance.CDS", "DAFRDDesignRange.CDS",
                                    "DAFRDRuptureDisc.CDS", "DAFRDSeries.CDS"}));
    // The transfer instance's manufacturer keys are positive again.
    for (const QString& key : Values(form.aDMRDDB()->RDSeries, "ManufacturerID"))
        EXPECT_GT(key.toInt(), 0);

    // The same window now switches to the database without "Borg". The check after it makes sure
    // that the series found later was really brought by the import.
    ASSERT_TRUE(form.OpenDatabase(OtherFolder, true));
    ASSERT_EQ(SeriesKey(*Db(), QStringLiteral("Borg"), QStringLiteral("Borg-Serie")), -1);
    form.FileName = ExportFolder + QStringLiteral("DAFRDSeries.CDS");
    form.OnSelect = Select({QStringLiteral("Borg/Borg-Serie")});
    Messages.clear();
    form.ActionImportDAF->trigger();
    // Two rows are offered although the export dialog listed seven, so the exchange folder holds
    // just the series ticked there.
    EXPECT_EQ(Listed, (QStringList{"Borg", "Borg/Borg-Serie"}));
    EXPECT_EQ(ListDialogs, 0);
    const int key = SeriesKey(*Db(), QStringLiteral("Borg"), QStringLiteral("Borg-Serie"));
    // The import assigns the key, so it need not be 20 again. The checks below go through the key
    // looked up by name.
    ASSERT_GT(key, 0);
    EXPECT_EQ(Values(Db()->RDRuptureDiscs, "DNValue", "SeriesID", key),
              (QStringList{"100", "150"}));
    EXPECT_EQ(Values(Db()->RDRuptureDiscs, "Type", "SeriesID", key),
              (QStringList{"Typ C", "Typ C"}));
    EXPECT_EQ(Values(Db()->RDRuptureDiscs, "pMax", "SeriesID", key), (QStringList{"5", "5"}));
    // The exchange texts give the ranges of this series in psi to six
    // significant digits.
    const QStringList plus = Values(Db()->RDDesignRange, "PlusRange", "SeriesID", key);
    const QStringList minus = Values(Db()->RDDesignRange, "MinusRange", "SeriesID", key);
    // The sizes are asserted before element 0 is read, since indexing an empty list is invalid.
    ASSERT_EQ(plus.size(), 1);
    ASSERT_EQ(minus.size(), 1);
    // Six digits turn 5 bar into 72.5189 psi and 10 bar into 145.038 psi. The rounding is at most
    // 0.0005 psi for the larger value, about 0.000034 bar, which lies within both limits.
    EXPECT_NEAR(plus[0].toDouble(), 5.0, 5e-5);
    EXPECT_NEAR(minus[0].toDouble(), 10.0, 1e-4);
    EXPECT_EQ(Values(Db()->RDBurstTolerance, "Tolerance", "SeriesID", key), QStringList{"5"});
    EXPECT_EQ(Values(Db()->RDBurstTolerance, "ProcTolerance", "SeriesID", key),
              QStringList{"True"});
    EXPECT_EQ(Rows(Db()->RDMatCross), 5);
    EXPECT_TRUE(form.DBChanged());
    // The window shows the new series, and one undo takes the import back.
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Borg/Borg-Serie")));
    // The maker, the series and its dependent rows arrive in several tables, yet a single undo
    // must remove the series from the data and from the tree.
    form.UndoLastAction();
    EXPECT_EQ(SeriesKey(*Db(), QStringLiteral("Borg"), QStringLiteral("Borg-Serie")), -1);
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Borg/Borg-Serie")));
}

TEST_F(RuptureDiscTransfersTest, MergingBringsTheOtherDatabasesSizesAndMaterials) {
    // The other database has a maker (with an apostrophe in its name) whose
    // disc needs a size and a material the opened one lacks.
    SaveFixture(OtherFolder, [](TDataModuleRuptureDiscsDB& D) {
        FillSized(D);
        // Size 7 and material 9 are keys of the other database. The checks after the merge look
        // both up by name, because the opened database may number them differently.
        Add(D.RDDNTable, {{"NominalDiameterID", 7},
                          {"StandardID", 1},
                          {"DNName", "DN 200"},
                          {"DNValue", 200.0},
                          {"ANSIDNName", "8\""},
                          {"ANSIDNValue", 203.2},
                          {"ANSIOrigDNValue", 8.0}});
        Add(D.RDMaterial, {{"MaterialID", 9},
                           {"EnglishName", "Tantalum"},
                           {"GermanName", "Tantal"},
                           {"TypicalMaxTemperature", 250.0},
                           {"TemperatureDependenceID", 2}});
        // An apostrophe ends a quoted text in a filter expression unless it is doubled, so this
        // name reveals a lookup or filter that does not escape it.
        Add(D.RDManufacturer, {{"ManufacturerID", 4}, {"ManufacturerName", "O'Neu"}});
        Add(D.RDSeries, {{"SeriesID", 40},
                         {"ManufacturerID", 4},
                         {"SeriesName", "N-Serie"},
                         {"StandardID", 1},
                         {"SizeUnit", 1},
                         {"PressureUnit", 1},
                         {"TemperatureUnit", 1}});
        Add(D.RDRuptureDiscs, {{"RDID", 40},
                               {"SeriesID", 40},
                               {"DNID", 7},
                               {"DNValue", 200.0},
                               {"DNOrigValue", 200.0},
                               {"pMin", 1.0},
                               {"pMax", 2.0},
                               {"Type", "Typ N"},
                               {"Flag", "F"}});
        // This row is added after FillSized has copied the pressures, so it has to carry the 1 and
        // 2 bar of its disc itself.
        Add(D.RDMatCross, {{"MatCrossID", 40},
                           {"RDID", 40},
                           {"SeriesID", 40},
                           {"MaterialID", 9},
                           {"tMax", 200.0},
                           {"pMin", 1.0},
                           {"pMax", 2.0}});
    });
    auto& form = OpenTransfers();
    // Must be set before the action runs, because the folder hook cancels while ChosenFolder is
    // empty.
    ChosenFolder = OtherFolder;
    form.OnSelect = Select({QStringLiteral("O'Neu/N-Serie")});
    form.ActionMergeDB->trigger();
    EXPECT_TRUE(Listed.contains(QStringLiteral("O'Neu/N-Serie")));
    // The new size and material have to be taken over before the discs are converted; otherwise
    // the conversion would miss them and open a dialog, which is counted here.
    EXPECT_EQ(ListDialogs, 0);
    EXPECT_TRUE(Values(Db()->RDDNTable, "DNName").contains(QStringLiteral("DN 200")));
    EXPECT_TRUE(Values(Db()->RDMaterial, "EnglishName").contains(QStringLiteral("Tantalum")));
    const int key = SeriesKey(*Db(), QStringLiteral("O'Neu"), QStringLiteral("N-Serie"));
    ASSERT_GT(key, 0);

    EXPECT_EQ(Values(Db()->RDRuptureDiscs, "DNValue", "SeriesID", key), QStringList{"200"});
    // The material's key is read from the opened database and not assumed to be 9. Finding it
    // among the material rows shows that the link was translated along with the material.
    const QVariant tantalum = Db()->RDMaterial->Lookup(QStringLiteral("EnglishName"),
                                                       QStringLiteral("Tantalum"),
                                                       QStringLiteral("MaterialID"));
    EXPECT_TRUE(Values(Db()->RDMatCross, "MaterialID").contains(tantalum.toString()));
    // The series of the opened database are left as they were.
    EXPECT_EQ(Rows(Db()->RDSeries), 6);
    EXPECT_TRUE(form.DBChanged());
}

// ---- The unattended merge ----

TEST_F(RuptureDiscTransfersTest, AutomaticMergeTakesOnlySeriesWithUserDiscsIntoTheImportFolder) {
    // The user's database: the release under another maker's name, its one
    // user disc in "A-DIN".
    SaveFixture(OtherFolder, [](TDataModuleRuptureDiscsDB& D) {
        FillSized(D);
        // The rename keeps the ManufacturerID, so all four series of "Acme" now belong to "Kunde",
        // a maker the release does not know.
        D.RDManufacturer->First();
        D.RDManufacturer->Edit();
        D.RDManufacturer->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetAsString(QStringLiteral("Kunde"));
        D.RDManufacturer->Post();
    });
    // Taken before the window opens, so changes made by opening count as well. Snapshot skips lock
    // files, which may come and go.
    const auto releaseBefore = Snapshot(Folder);
    auto& form = OpenTransfers();
    ASSERT_TRUE(form.SetImportDatabase(OtherFolder));
    EXPECT_EQ(form.Dialogs, 0);
    EXPECT_EQ(DBDialogs, 0);
    EXPECT_EQ(ListDialogs, 0);
    // The release stays as it was; the import folder holds the release and
    // the user's series with only the user's disc.
    EXPECT_EQ(Snapshot(Folder), releaseBefore);
    // A fresh module reads the result from disk, so the checks cover what was saved and not what
    // the editor holds in memory.
    TDataModuleRuptureDiscsDB merged;
    QString path = OtherFolder;
    ASSERT_TRUE(merged.LoadDatabase(path, true, true));
    EXPECT_EQ(Values(merged.RDManufacturer, "ManufacturerName"),
              (QStringList{"Acme", "Borg", "Kunde", "Leer"}));
    // Five series come from the release and one from the user. The user's other three series, such
    // as "B-ANSI", have no user disc and are not added a second time.
    EXPECT_EQ(Values(merged.RDSeries, "SeriesName"),
              (QStringList{"A-DIN", "A-DIN", "B-ANSI", "Borg-Serie", "C-Mix-mm", "D-Mix-in"}));
    const int user = SeriesKey(merged, QStringLiteral("Kunde"), QStringLiteral("A-DIN"));
    ASSERT_GT(user, 0);
    // One disc remains, the DN 50 one with flag "U". Discs of the same series with another flag
    // are not carried over.
    EXPECT_EQ(Values(merged.RDRuptureDiscs, "DNValue", "SeriesID", user), QStringList{"50"});
    EXPECT_EQ(Values(merged.RDRuptureDiscs, "Flag", "SeriesID", user), QStringList{"U"});
    EXPECT_TRUE(QFileInfo::exists(OtherFolder + merged.GetSaveLogName()));
    // Saved under the import folder's lock, which the closed window gave back
    // with its file: the folder had none before.
    EXPECT_FALSE(QFileInfo::exists(OtherFolder + merged.GetLockFileName()));
    EXPECT_EQ(Db()->LockHandle(), -1);
}

TEST_F(RuptureDiscTransfersTest, AutomaticMergeWithoutUserDiscsTakesNothing) {
    SaveFixture(OtherFolder, [](TDataModuleRuptureDiscsDB& D) {
        FillSized(D);
        D.RDManufacturer->First();
        D.RDManufacturer->Edit();
        D.RDManufacturer->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetAsString(QStringLiteral("Kunde"));
        D.RDManufacturer->Post();
        // This first disc is the one carrying the user flag. With "F" in its place no disc
        // qualifies, so the renamed maker and its series must be left out.
        D.RDRuptureDiscs->First();
        D.RDRuptureDiscs->Edit();
        D.RDRuptureDiscs->FieldByName(QStringLiteral("Flag"))->SetAsString(QStringLiteral("F"));
        D.RDRuptureDiscs->Post();
    });
    auto& form = OpenTransfers();
    // Having nothing to take over counts as success: the import folder is still written, with the
    // contents of the release.
    ASSERT_TRUE(form.SetImportDatabase(OtherFolder));
    TDataModuleRuptureDiscsDB merged;
    QString path = OtherFolder;
    ASSERT_TRUE(merged.LoadDatabase(path, true, true));
    TDataModuleRuptureDiscsDB release;
    path = Folder;
    ASSERT_TRUE(release.LoadDatabase(path, true, true));
    // Compared with a second load of the release and not with fixed lists. "Kunde", which stood in
    // this folder before the merge, has to be gone.
    EXPECT_EQ(Values(merged.RDManufacturer, "ManufacturerName"),
              Values(release.RDManufacturer, "ManufacturerName"));
    EXPECT_EQ(Values(merged.RDSeries, "SeriesName"), Values(release.RDSeries, "SeriesName"));
    EXPECT_EQ(Values(merged.RDRuptureDiscs, "RDID"), Values(release.RDRuptureDiscs, "RDID"));
}

TEST_F(RuptureDiscTransfersTest, AutomaticMergeWithAnUnloadableImportDatabaseChangesNoFile) {
    // An empty folder and one whose series file is no table.
    const QString empty = fDir.path() + QStringLiteral("/empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    // A complete database is saved first and then just its series file is spoilt, so the load gets
    // as far as a table that exists but cannot be read.
    SaveFixture(OtherFolder, FillSized);
    {
        // The block ends the life of the QFile, which flushes and closes it before the editor
        // tries to read the table.
        QFile broken(DBClient::TableFileName(OtherFolder, QStringLiteral("RDSeries.CDS")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("kein Datensatz");
    }
    for (const QString& import : {empty, OtherFolder}) {
        SCOPED_TRACE(import.toStdString());
        const auto importBefore = Snapshot(import);
        const auto releaseBefore = Snapshot(Folder);
        // A folder dialog would be answered with a database to merge.
        ChosenFolder = Folder;
        // Reset for each folder, so the expectation below speaks for this pass alone.
        DBDialogs = 0;
        auto& form = OpenTransfers();
        EXPECT_FALSE(form.SetImportDatabase(import));
        EXPECT_EQ(DBDialogs, 0);
        EXPECT_EQ(form.Dialogs, 0);
        EXPECT_EQ(Snapshot(import), importBefore);
        EXPECT_EQ(Snapshot(Folder), releaseBefore);
        // The window is closed first and the lock on the database is given up after it, so the
        // next pass opens Folder afresh.
        Form.reset();
        Db()->Unlock();
    }
}

TEST_F(RuptureDiscTransfersTest, AFailedMergeLeavesTheShippedDatabaseAsItIs) {
    // The open folder holds no database: the editor opens the shipped one,
    // which a merge reads but never locks, saves into or replaces.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    ASSERT_TRUE(shipped.Fill(Folder));
    // Taken after the shipped folder has been filled and before the editor opens, so both the
    // opening and the failed merge are covered.
    const auto before = shipped.Contents();
    const QString empty = fDir.path() + QStringLiteral("/leer/");
    ASSERT_TRUE(QDir().mkpath(empty));
    SaveFixture(OtherFolder, FillSized);
    {
        QFile broken(DBClient::TableFileName(OtherFolder, QStringLiteral("RDSeries.CDS")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("kein Datensatz");
    }
    // The editor gets a folder without a database, while the import database exists but cannot be
    // loaded. The merge fails with the shipped database as its source.
    auto& form = OpenTransfers(empty);
    EXPECT_FALSE(form.SetImportDatabase(OtherFolder));
    const auto after = shipped.Contents();
    EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
    // The opened folder must not gain anything either, be it a table, a log or a lock file.
    EXPECT_TRUE(QDir(empty).isEmpty());
}
