// The merge of the users' own actuated valves into a new release of the
// actuated-valve database: the sizes and classes the release lacks, the user
// series it lacks with all their rows, the valves of a series both have, the
// lock on the database in use and the folders that cannot be loaded.
#include "modules/actuatedvalves/DatamoduleAVVMerge.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKProcs.h"
#include "core/database/DMActValve.h"
#include "core/database/FQDMInterface.h"
#include "modules/actuatedvalves/DMAVValveXls.h"
#include "tests/modules/actuatedvalves/ActuatorExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DatamoduleAVVMergeTest {

using namespace ActuatorExchange;

namespace {

// Adds the size, pressure class and flange rows that the valves refer to by id. WithDN100 governs
// more than its name says: it adds DN 100 with id 7 and also PN 63 with id 9. Both fills call this
// first, so the two databases share the rows with id 1 and differ in those two.
void Sizes(TDataModuleActValve& Db, bool WithDN100) {
    Add(Db.FAVDNTable, {{"NominalDiameterId", 1},
                        {"StandardId", 3},
                        {"DNName", "DN 50"},
                        {"DNValue", 50.0},
                        {"ANSIDNName", "2\""},
                        {"ANSIDNValue", 50.8}});
    if (WithDN100)
        Add(Db.FAVDNTable, {{"NominalDiameterId", 7},
                            {"StandardId", 3},
                            {"DNName", "DN 100"},
                            {"DNValue", 100.0},
                            {"ANSIDNName", "4\""},
                            {"ANSIDNValue", 101.6}});
    Add(Db.FAVPNTable,
        {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"PNValue", 16.0}, {"StandardId", 1}});
    if (WithDN100)
        Add(Db.FAVPNTable,
            {{"PressureClassID", 9}, {"PNName", "PN 63"}, {"PNValue", 63.0}, {"StandardId", 1}});
    Add(Db.FAVVFlange, {{"VFID", 1}, {"Name", "F07"}});
}

// The release: series S of maker M with a maker valve, without DN 100 and PN 63.
void FillRelease(TDataModuleActValve& Db) {
    Sizes(Db, false);
    Add(Db.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
    Add(Db.FAVVSeries, {{"SeriesID", 1},
                        {"ManufacturerID", 1},
                        {"SeriesName", "S"},
                        {"StandardID", 1},
                        {"Description", "release"}});
    // kvs works as a marker: 1.0 here against 9.0 in the user's twin, so the merged file shows
    // which of the two rows survived. Flag "F" stands for a maker's row and "U" for a user's.
    Add(Db.FAVValve, {{"VID", 1},
                      {"VSID", 1},
                      {"VMID", 1},
                      {"DNID", 1},
                      {"PNID", 1},
                      {"SeatMaterial", "metal"},
                      {"Flag", "F"},
                      {"kvs", 1.0}});
}

// The database in use: a user twin of the maker valve, and a series of its
// own maker with a user valve of a size and class the release lacks.
void FillInUse(TDataModuleActValve& Db) {
    Sizes(Db, true);
    Add(Db.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
    Add(Db.FAVVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Own"}});
    // Maker and series name equal those of the release, which makes this the series both databases
    // have. The differing Description tells whose series row was kept.
    Add(Db.FAVVSeries, {{"SeriesID", 1},
                        {"ManufacturerID", 1},
                        {"SeriesName", "S"},
                        {"StandardID", 1},
                        {"Description", "in use"}});
    Add(Db.FAVVSeries,
        {{"SeriesID", 2}, {"ManufacturerID", 2}, {"SeriesName", "Mine"}, {"StandardID", 1}});
    // Size, class and seat material match the release's valve; only Flag and kvs differ, so the
    // merge has to treat the two as one valve.
    Add(Db.FAVValve, {{"VID", 1},
                      {"VSID", 1},
                      {"VMID", 1},
                      {"DNID", 1},
                      {"PNID", 1},
                      {"SeatMaterial", "metal"},
                      {"Flag", "U"},
                      {"kvs", 9.0}});
    // DNID 7 and PNID 9 point at rows the release does not have, so this valve can only be carried
    // over correctly once its size and class are there. FlangeID 1 is the input for the later
    // check that the saved valve holds -1.
    Add(Db.FAVValve, {{"VID", 2},
                      {"VSID", 2},
                      {"VMID", 2},
                      {"DNID", 7},
                      {"PNID", 9},
                      {"SeatMaterial", "PTFE"},
                      {"Flag", "U"},
                      {"kvs", 9.0},
                      {"FlangeID", 1}});
    // The dependent rows hang on VID 2: two torques, one stem material and one flange cross. The
    // test expects the same counts under whatever VID the valve has after the merge.
    Add(Db.FAVVTorques, {{"VCID", 1}, {"VID", 2}, {"dp", 2.0}, {"BTO", 20.0}});
    Add(Db.FAVVTorques, {{"VCID", 2}, {"VID", 2}, {"dp", 6.0}, {"BTO", 60.0}});
    Add(Db.FAVVStemMat, {{"ID", 1}, {"VID", 2}, {"StemMaterial", "1.4021"}, {"MAST", 300.0}});
    Add(Db.FAVVFlCross, {{"ID", 1}, {"VID", 2}, {"VFID", 1}});
}

std::unique_ptr<TDataModuleActValve> NewValveDatabase() {
    auto db = std::make_unique<TDataModuleActValve>();
    // With the change log off, rows go straight into the data, and no record of edits is kept
    // beside them that could be saved or loaded as pending changes.
    for (TClientDataSet* t : db->ClientDataSets())
        t->SetLogChanges(false);
    return db;
}

// Gives each test its own pair of folders, "release" as source and "inuse" as destination, both
// written to disk before the test body starts. The two FAV.SAV texts differ, so the one in the
// destination tells whether a merge was completed.
class AVVMerge : public ActValveTest::TDatabases {
protected:
    AVVMerge() {
        // The hooks go in before any database is touched: a file dialog is answered with false and
        // a message is swallowed, so an unattended run does not wait for a user.
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
        YRKProcs::SetMessageHook([](const QString&, YRKProcs::TProcsMessageType) {});
        CatchBoxes();
        // A box the message catalogue left for the event loop is shown now.
        dmMessages::DataModuleMessages();
        // Pending events are handled before Boxes is cleared. In the other order a late box would
        // be counted as one raised by the merge and could upset the checks on Boxes.
        QCoreApplication::processEvents();
        Boxes.clear();
        fSource = Folder("release");
        fDestination = Folder("inuse");
        // A fatal failure inside Save or WriteFile returns only from that helper, but googletest
        // then skips the test body, so no test runs on half-written folders.
        Save(fSource, FillRelease);
        Save(fDestination, FillInUse);
        WriteFile(fSource + "FAV.SAV", "release 12.0");
        WriteFile(fDestination + "FAV.SAV", "release 11.0");
    }
    ~AVVMerge() override {
        FQDMInterface::SetDBFileDialogHook({});
        YRKProcs::SetMessageHook(nullptr);
        // The Excel module is reached through a global accessor and outlives the test, so the
        // merge mode and its data are reset here for the next one. The pointer is null when there
        // is no such module.
        if (auto* xls = DMAVValveXls::DataModuleAVValveXls()) {
            xls->SetMergeModus(false);
            xls->EmptyDAF();
        }
    }
    // The result ends with a slash because callers append file names directly, as in fSource +
    // "FAV.SAV". Calling it for a folder that already exists does no harm.
    QString Folder(const QString& Name) const {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // Fills a fresh database and writes it out; the object is gone on return, so the tests start
    // from the files alone. It returns void because ASSERT_TRUE needs a void function.
    static void Save(const QString& Folder, void (*Fill)(TDataModuleActValve&)) {
        auto db = NewValveDatabase();
        Fill(*db);
        QString path = Folder;
        ASSERT_TRUE(db->SaveDatabase(path, true, false, false, false));
    }
    static void WriteFile(const QString& Name, const QByteArray& Text) {
        QFile f(Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
    }
    // A file that cannot be opened reads as empty, so a missing log fails the comparison with
    // "release 12.0" instead of stopping the test.
    static QByteArray ReadFile(const QString& Name) {
        QFile f(Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the whole folder tree when the fixture is destroyed, so nothing a merge writes
    // reaches the next test.
    QTemporaryDir fRoot;
    QString fSource;
    QString fDestination;
};

} // namespace

TEST_F(AVVMerge, UserSeriesSizesAndClassesAreCarriedIntoTheReleaseAndSavedInPlace) {
    TDMAVVmerge merge;
    // Starts with text in it, so the check for an empty message proves that a successful merge
    // clears it.
    QString message = "old";
    ASSERT_TRUE(merge.AVVDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(Boxes.filter("Baureihe").isEmpty()) << Boxes.join('\n').toStdString();
    EXPECT_TRUE(Boxes.filter("Nennweite").isEmpty()) << Boxes.join('\n').toStdString();
    EXPECT_EQ(ReadFile(fDestination + "FAV.SAV"), "release 12.0");
    // -1 would mean the lock is still held. The merge object is still alive here, so the lock has
    // to be released by the end of the merge call and not by the destructor.
    const int32_t free = YRKProcs::AcquireFileLock(fDestination + "FAV.Loc", 0);
    EXPECT_NE(free, -1);
    YRKProcs::ReleaseFileLock(free);

    auto saved = NewValveDatabase();
    QString path = fDestination;
    // Reads the result back from disk into a new database, so the checks below see what was saved
    // and not what the merge holds in memory.
    ASSERT_TRUE(saved->LoadDatabase(path, true, true));
    TDataModuleActValve& db = *saved;
    // The release's maker valve beats the user's twin; the series keeps
    // the release's values.
    TAll s(db.FAVVSeries, "SeriesName='S'");
    // Counts are asserted before fields are read, since reading a field needs a row to read from.
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s["Description"].toString(), "release");
    TAll inS(db.FAVValve, QStringLiteral("VSID=%1").arg(s["SeriesID"].toInt()));
    // Two rows would mean the twin was added beside the maker's valve; one row with kvs 9.0 would
    // mean it replaced it.
    ASSERT_EQ(inS.Count(), 1);
    EXPECT_DOUBLE_EQ(inS["kvs"].toDouble(), 1.0);
    // The user's size and class came into the release first.
    TAll size(db.FAVDNTable, "DNName='DN 100'");
    ASSERT_EQ(size.Count(), 1);
    TAll pressure(db.FAVPNTable, "PNName='PN 63'");
    ASSERT_EQ(pressure.Count(), 1);
    // The user's own series, whole, with its maker.
    TAll maker(db.FAVVManufacturer, "ManufacturerName='Own'");
    ASSERT_EQ(maker.Count(), 1);
    TAll mine(db.FAVVSeries, "SeriesName='Mine'");
    ASSERT_EQ(mine.Count(), 1);
    EXPECT_EQ(mine["ManufacturerID"].toInt(), maker["ManufacturerID"].toInt());
    TAll valve(db.FAVValve, QStringLiteral("VSID=%1").arg(mine["SeriesID"].toInt()));
    ASSERT_EQ(valve.Count(), 1);
    // The ids were 7 and 9 in the database in use. Comparing with the ids found in the saved
    // tables keeps the check valid if the merge numbers them anew.
    EXPECT_EQ(valve["DNID"].toInt(), size["NominalDiameterId"].toInt());
    EXPECT_EQ(valve["PNID"].toInt(), pressure["PressureClassID"].toInt());
    // FillInUse gives the valve no DNValue; the 100 agrees with the DN 100 row its DNID names.
    EXPECT_DOUBLE_EQ(valve["DNValue"].toDouble(), 100.0);
    EXPECT_EQ(valve["SeatMaterial"].toString(), "PTFE");
    // The valve went in with FlangeID 1 and comes out with -1, while its flange cross row is kept,
    // as the count below shows.
    EXPECT_EQ(valve["FlangeID"].toInt(), -1);
    const int vid = valve["VID"].toInt();
    EXPECT_EQ(TAll(db.FAVVTorques, QStringLiteral("VID=%1").arg(vid)).Count(), 2);
    EXPECT_EQ(TAll(db.FAVVStemMat, QStringLiteral("VID=%1").arg(vid)).Count(), 1);
    EXPECT_EQ(TAll(db.FAVVFlCross, QStringLiteral("VID=%1").arg(vid)).Count(), 1);
    // Just S and Mine: a third row would mean the shared series was added a second time.
    EXPECT_EQ(TAll(db.FAVVSeries).Count(), 2);
    // The database in use shows every series again.
    EXPECT_EQ(TAll(merge.UserDatabase()->FAVVSeries, "ManufacturerID<0").Count(), 0);
}

TEST_F(AVVMerge, FoldersThatCannotBeLoadedFailWithTheirMessageAndSaveNothing) {
    const QString empty = Folder("empty");
    const struct {
        const char* Case;
        bool SourceEmpty;
        const char* Message;
    } cases[] = {
        {"release", true, "Fehler beim Laden des Quellpfades %1."},
        {"in use", false, "Fehler beim Laden des Zielpfades %1."},
    };
    // Each round swaps the empty folder in for one side. The order matters for the check after the
    // loop: the last round is the one in which the release can be loaded before the destination
    // fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString destination = c.SourceEmpty ? fDestination : empty;
        const QString source = c.SourceEmpty ? empty : fSource;
        TDMAVVmerge merge;
        QString message;
        EXPECT_FALSE(merge.AVVDatabaseMerger(destination, source, message));
        EXPECT_EQ(message,
                  QString::fromLatin1(c.Message).arg(c.SourceEmpty ? source : destination));
        // In the second round the empty folder is the destination, so a valve file there would
        // mean the merge saved despite the failed load.
        EXPECT_FALSE(QFileInfo::exists(empty + "FAVValve.CDS"));
        EXPECT_EQ(ReadFile(fDestination + "FAV.SAV"), "release 11.0");
    }
    // The release stays loaded in the process's own database after the destination has failed;
    // Description tells it from the series in use.
    EXPECT_EQ(TAll(Valves().FAVVSeries, "Description='release'").Count(), 1);
}

TEST_F(AVVMerge, TheInstalledMergeFunctionMergesThroughTheDatabaseModule) {
    Valves().SetDatabaseMergerFunction(DatamoduleAVVMerge::MergeFunction());
    QString message;
    // EXPECT rather than ASSERT, so that the function is removed again below even when the merge
    // fails. The module is shared by the process, and a function left in it would reach later
    // tests.
    EXPECT_TRUE(Valves().DatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    Valves().SetDatabaseMergerFunction({});
    EXPECT_EQ(ReadFile(fDestination + "FAV.SAV"), "release 12.0");
}

} // namespace DatamoduleAVVMergeTest
