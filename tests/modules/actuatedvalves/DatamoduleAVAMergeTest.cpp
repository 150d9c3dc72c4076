// The merge of the users' own actuators into a new release of the actuator
// database: the folders that cannot be loaded, the user series the release
// lacks, the user actuators of a series both have, the lock on the database
// in use and the release's save log.
#include "modules/actuatedvalves/DatamoduleAVAMerge.h"

#include "base/forms/YRKProcs.h"
#include "core/database/FQDMInterface.h"
#include "modules/actuatedvalves/DMAVActuatorXls.h"
#include "tests/modules/actuatedvalves/ActuatorExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DatamoduleAVAMergeTest {

using namespace ActuatorExchange;

namespace {

// The release: series S of maker M with a maker actuator and an older user one.
void FillRelease(TDataModuleAVActuator& Db) {
    Maker(Db, 1, "M");
    Series(Db, 1, 1, "S", {{"Description", "release"}});
    Actuator(Db, 1, 1, "Maker", "F");
    Actuator(Db, 2, 1, "Old user", "U", {{"Modified", QDate(2024, 1, 1)}});
    Torque(Db, 1, 1, 1, 4);
    Add(Db.FAVVFlange, {{"VFID", 1}, {"Name", "F07"}});
}

// The database in use: the same series with user actuators (one twin of
// the maker's, one newer, one of its own) and a series of another maker the
// release lacks, with torque rows and a flange cross.
void FillInUse(TDataModuleAVActuator& Db) {
    Maker(Db, 3, "Own");
    Maker(Db, 4, "m");
    Series(Db, 5, 4, "S", {{"Description", "in use"}});
    Series(Db, 6, 3, "Mine");
    Series(Db, 7, 3, "Maker only");
    Actuator(Db, 10, 5, "Maker", "U", {{"Weight", 9.0}});
    Actuator(Db, 11, 5, "Old user", "U", {{"Weight", 9.0}, {"Modified", QDate(2025, 1, 1)}});
    Actuator(Db, 12, 5, "Own model", "U", {{"Weight", 9.0}});
    Actuator(Db, 13, 6, "Mine 1", "U", {{"FlangeID", -1}});
    Actuator(Db, 14, 7, "From maker", "F");
    Torque(Db, 20, 13, 6, 2);
    Torque(Db, 21, 13, 6, 6);
    Add(Db.FAVVFlange, {{"VFID", 1}, {"Name", "F07"}});
    Add(Db.FAVAFlCross, {{"ID", 1}, {"AID", 13}, {"VFID", 1}});
}

// The progress window of the merge; Check runs whenever the conversion
// resets it.
class TProgressCheck final : public FormProgressLink::IProgress {
public:
    explicit TProgressCheck(std::function<void()> Check) : fCheck(std::move(Check)) {
        FormProgressLink::SetProgress(this);
    }
    ~TProgressCheck() override { FormProgressLink::SetProgress(nullptr); }
    void Reset(bool, const QString&) override { fCheck(); }
    void SetCaption(const QString&) override {}
    void SetProgress(Extended) override {}
    Extended Progress() const override { return 0; }
    bool Canceled() override { return false; }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }

private:
    std::function<void()> fCheck;
};

class AVAMerge : public ActValveTest::TDatabases {
protected:
    AVAMerge() {
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
        YRKProcs::SetMessageHook([](const QString&, YRKProcs::TProcsMessageType) {});
        CatchBoxes();
        // A box the message catalogue left for the event loop is shown now.
        dmMessages::DataModuleMessages();
        QCoreApplication::processEvents();
        Boxes.clear();
        fSource = Folder("release");
        fDestination = Folder("inuse");
        Save(fSource, FillRelease);
        Save(fDestination, FillInUse);
        WriteFile(fSource + "FAA.SAV", "release 12.0");
        WriteFile(fDestination + "FAA.SAV", "release 11.0");
        // The delivered log is read-only on the installation medium.
        QFile::setPermissions(fSource + "FAA.SAV", QFileDevice::ReadOwner);
    }
    ~AVAMerge() override {
        FQDMInterface::SetDBFileDialogHook({});
        YRKProcs::SetMessageHook(nullptr);
        if (auto* xls = DMAVActuatorXls::DataModuleAVActuatorXls()) {
            xls->SetMergeModus(false);
            xls->EmptyDAF();
        }
        QFile::setPermissions(fSource + "FAA.SAV",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QString Folder(const QString& Name) const {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    static void Save(const QString& Folder, void (*Fill)(TDataModuleAVActuator&)) {
        auto db = NewDatabase();
        Fill(*db);
        QString path = Folder;
        ASSERT_TRUE(db->SaveDatabase(path, true, false, false, false));
    }
    static void WriteFile(const QString& Name, const QByteArray& Text) {
        QFile f(Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
    }
    static QByteArray ReadFile(const QString& Name) {
        QFile f(Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lock a second program would take: -1 while the merge holds it.
    int32_t SecondLocker() const { return YRKProcs::AcquireFileLock(fDestination + "FAA.Loc", 0); }

    QTemporaryDir fRoot;
    QString fSource;
    QString fDestination;
};

} // namespace

TEST_F(AVAMerge, UserSeriesAndActuatorsAreCarriedIntoTheReleaseAndSavedInPlace) {
    int checks = 0, lockedDuring = 0;
    TProgressCheck progress([&] {
        ++checks;
        const int32_t handle = SecondLocker();
        if (handle == -1)
            ++lockedDuring;
        else
            YRKProcs::ReleaseFileLock(handle);
    });
    TDMAVAmerge merge;
    QString message = "old";
    ASSERT_TRUE(merge.AVADatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    // No question about series or actuators (the unattended merge answers them itself).
    EXPECT_TRUE(Boxes.filter("Baureihe").isEmpty()) << Boxes.join('\n').toStdString();
    EXPECT_TRUE(Boxes.filter("Antrieb").isEmpty()) << Boxes.join('\n').toStdString();
    // The database in use stayed locked while it was merged, and is free now.
    EXPECT_GT(checks, 0);
    EXPECT_EQ(lockedDuring, checks);
    const int32_t after = SecondLocker();
    EXPECT_NE(after, -1);
    YRKProcs::ReleaseFileLock(after);
    // The release's save log replaces the old one; the release keeps its own
    // read-only, the copy is writable.
    EXPECT_EQ(ReadFile(fDestination + "FAA.SAV"), "release 12.0");
    EXPECT_FALSE(QFile::permissions(fSource + "FAA.SAV") & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(fDestination + "FAA.SAV") & QFileDevice::WriteOwner);

    auto saved = NewDatabase();
    QString path = fDestination;
    ASSERT_TRUE(saved->LoadDatabase(path, true, true));
    TDataModuleAVActuator& db = *saved;
    // Series S: the maker's actuator beats the user twin, the newer user
    // actuator replaces the release's, the user's own one is added; the
    // series keeps the release's values.
    TAll s(db.FAVActSeries, "SeriesName='S'");
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s["Description"].toString(), "release");
    const int sid = s["SID"].toInt();
    TAll inS(db.FAVActuator, QStringLiteral("SID=%1").arg(sid));
    EXPECT_EQ(inS.Count(), 3);
    const struct {
        const char* Model;
        double Weight;
    } models[] = {{"Maker", 1}, {"Old user", 9}, {"Own model", 9}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.Model);
        TAll a(db.FAVActuator, QStringLiteral("Model='%1'").arg(m.Model));
        ASSERT_EQ(a.Count(), 1);
        EXPECT_EQ(a["SID"].toInt(), sid);
        EXPECT_DOUBLE_EQ(a["Weight"].toDouble(), m.Weight);
    }
    // The release's torque row of its maker actuator stays.
    EXPECT_EQ(TAll(db.FAVActTorques, "AID=1").Count(), 1);

    // A user series the release lacks comes whole, with its maker; a series
    // without user actuators does not.
    TAll maker(db.FAVActManufacturer, "ManufacturerName='Own'");
    ASSERT_EQ(maker.Count(), 1);
    TAll mine(db.FAVActSeries, "SeriesName='Mine'");
    ASSERT_EQ(mine.Count(), 1);
    EXPECT_EQ(mine["MID"].toInt(), maker["ManufacturerID"].toInt());
    TAll mine1(db.FAVActuator, "Model='Mine 1'");
    ASSERT_EQ(mine1.Count(), 1);
    EXPECT_EQ(mine1["SID"].toInt(), mine["SID"].toInt());
    EXPECT_EQ(mine1["FlangeID"].toInt(), -1);
    const int aid = mine1["AID"].toInt();
    EXPECT_EQ(TAll(db.FAVActTorques, QStringLiteral("AID=%1").arg(aid)).Count(), 2);
    TAll cross(db.FAVAFlCross, QStringLiteral("AID=%1").arg(aid));
    ASSERT_EQ(cross.Count(), 1);
    EXPECT_EQ(cross["VFID"].toInt(), 1);
    EXPECT_EQ(TAll(db.FAVActSeries, "SeriesName='Maker only'").Count(), 0);
    EXPECT_EQ(TAll(db.FAVActuator, "Model='From maker'").Count(), 0);
    EXPECT_EQ(TAll(db.FAVActSeries).Count(), 2);

    // The database in use in memory has all its series visible again.
    TAll used(merge.UserDatabase()->FAVActSeries);
    for (used.View().First(); !used.View().Eof(); used.View().Next())
        EXPECT_GT(used["MID"].toInt(), 0);
    // The selection tree: three series under their two makers.
    TAll tree(merge.TreeCDS);
    EXPECT_EQ(tree.Count(), 5);
    ASSERT_TRUE(tree.Find("SeriesName", "Own"));
    const QString own = tree["SeriesID"].toString();
    EXPECT_EQ(TAll(merge.TreeCDS, QStringLiteral("Parent='%1'").arg(own)).Count(), 2);
}

TEST_F(AVAMerge, FoldersThatCannotBeLoadedFailWithTheirMessageAndSaveNothing) {
    const QString empty = Folder("empty");
    const struct {
        const char* Case;
        bool SourceEmpty;
        const char* Message;
    } cases[] = {
        {"release", true, "Fehler beim Laden des Quellpfades %1."},
        {"in use", false, "Fehler beim Laden des Zielpfades %1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString destination = c.SourceEmpty ? fDestination : empty;
        const QString source = c.SourceEmpty ? empty : fSource;
        TDMAVAmerge merge;
        QString message;
        EXPECT_FALSE(merge.AVADatabaseMerger(destination, source, message));
        EXPECT_EQ(message,
                  QString::fromLatin1(c.Message).arg(c.SourceEmpty ? source : destination));
        EXPECT_FALSE(QFileInfo::exists(empty + "FAVActuator.CDS"));
        EXPECT_EQ(ReadFile(fDestination + "FAA.SAV"), "release 11.0");
    }
    // The release stays loaded in the process's database after a failed
    // destination.
    EXPECT_EQ(TAll(Actuators().FAVActuator, "Model='Maker'").Count(), 1);
}

TEST_F(AVAMerge, ADatabaseInUseLockedByAnotherProgramIsNotMerged) {
    const int32_t other = SecondLocker();
    ASSERT_NE(other, -1);
    TDMAVAmerge merge;
    QString message;
    EXPECT_FALSE(merge.AVADatabaseMerger(fDestination, fSource, message));
    EXPECT_EQ(message, "Fehler beim Laden des Zielpfades " + fDestination + ".");
    EXPECT_EQ(ReadFile(fDestination + "FAA.SAV"), "release 11.0");
    YRKProcs::ReleaseFileLock(other);
}

TEST_F(AVAMerge, TheInstalledMergeFunctionMergesThroughTheDatabaseModule) {
    Actuators().SetDatabaseMergerFunction(DatamoduleAVAMerge::MergeFunction());
    QString message;
    EXPECT_TRUE(Actuators().DatabaseMerger(fDestination, fSource, message))
        << message.toStdString();
    Actuators().SetDatabaseMergerFunction({});
    EXPECT_EQ(ReadFile(fDestination + "FAA.SAV"), "release 12.0");
}

} // namespace DatamoduleAVAMergeTest
