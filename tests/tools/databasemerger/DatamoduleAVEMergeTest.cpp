// The merge of the users' own electric actuators into a new release: the
// series with user actuators and only those carried over, the release's
// series, makers and save log kept, the lock on the user's folder until the
// save log is in place, each failure with its message, and a user actuator
// that cannot be converted failing the merge without a question.
#include "tools/DatamoduleAVEMerge.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMElAct.h"
#include "core/database/FQDMInterface.h"
#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"
#include "tests/tools/databasemerger/EActuatorMergeFixture.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DatamoduleAVEMergeTest {

using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;
using namespace EActuatorMergeFixture;

namespace {

QByteArray ReadFile(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text);
}

// Every file of a folder with a digest of its bytes; the lock file, which a
// load leaves behind empty, is not part of the database.
QMap<QString, QString> Snapshot(const QString& Folder) {
    QMap<QString, QString> files;
    QDirIterator it(Folder, QDir::Files);
    while (it.hasNext()) {
        const QString name = it.next();
        if (name.endsWith(QStringLiteral(".Loc"))) continue;
        files[QFileInfo(name).fileName()] = QString::fromLatin1(
            QCryptographicHash::hash(ReadFile(name), QCryptographicHash::Md5).toHex());
    }
    return files;
}

// The values of Field of the rows of Table that Filter lets through.
QStringList Column(TClientDataSet* Table, const char* Field, const QString& Filter = QString()) {
    TClientDataSet view;
    view.CloneCursor(Table, true);
    view.SetFilter(Filter);
    view.SetFiltered(!Filter.isEmpty());
    QStringList values;
    for (view.First(); !view.Eof(); view.Next())
        values << view.FieldByName(QLatin1String(Field))->AsString();
    values.sort();
    return values;
}

class AVEMerge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
        YRKProcs::SetMessageHook([](const QString&, YRKProcs::TProcsMessageType) {});
        fSource = Folder("release");
        fDestination = Folder("user");
        SaveDatabase(fSource, FillRelease);
        SaveDatabase(fDestination, FillUser);
        TDataModuleEActuator& db = *DMElAct::DataModuleEActuator();
        fSaveLog = db.GetSaveLogName();
        fLock = db.GetLockFileName();
        WriteFile(fSource + fSaveLog, "release 12.0");
        WriteFile(fDestination + fSaveLog, "release 11.0");
        // The delivered log is read-only on the installation medium.
        QFile::setPermissions(fSource + fSaveLog, QFileDevice::ReadOwner);
    }
    void TearDown() override {
        FQDMInterface::SetDBFileDialogHook({});
        YRKProcs::SetMessageHook(nullptr);
        DMElAct::DataModuleEActuator()->FAEActuator->BeforePost = nullptr;
        TDataModuleEActuatorXls* xls = DMEActuatorXls::DataModuleEActuatorXls();
        xls->SetMergeModus(false);
        xls->EmptyDAF();
        QFile::setPermissions(fSource + fSaveLog, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QString Folder(const QString& Name) const {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // Whether a second program could take the lock of the user's folder now.
    bool LockIsFree() const {
        const int32_t handle = YRKProcs::AcquireFileLock(fDestination + fLock, 0);
        if (handle < 0) return false;
        YRKProcs::ReleaseFileLock(handle);
        return true;
    }

    QTemporaryDir fRoot;
    QString fSource, fDestination, fSaveLog, fLock;
    TBoxAnswers Boxes;
};

} // namespace

TEST_F(AVEMerge, TheSeriesWithUserActuatorsAreCarriedIntoTheReleaseAndSavedInPlace) {
    WriteFile(fRoot.path() + "/old.SAV", "release 11.0");
    const QString userSeries = Snapshot(fDestination).value("FAESeries.CDS");
    TDMAVEmerge merge;
    bool lockedAtCopy = false;
    QMap<QString, QString> atCopy;
    merge.BeforeSaveLogCopy = [&] {
        lockedAtCopy = !LockIsFree();
        atCopy = Snapshot(fDestination);
    };
    QString message = "old";
    ASSERT_TRUE(merge.AVEDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join('\n').toStdString();

    // Exactly the two series with user actuators went through the exchange
    // tables, with their user actuators only.
    TDataModuleEActuatorXls& xls = *DMEActuatorXls::DataModuleEActuatorXls();
    EXPECT_EQ(Column(xls.DAFFAESeries, "Caption"), (QStringList{"Mine", "S1"}));
    EXPECT_EQ(Column(xls.DAFFAEActuator, "Model"), (QStringList{"U1", "U2"}));
    // The user's database in memory has its manufacturer numbers back.
    EXPECT_EQ(Column(merge.aDMAVEDB()->FAESeries, "MID"), (QStringList{"1", "1", "2"}));

    // The lock was held until the merged tables were saved and the save log
    // was still the old one; it is free now.
    EXPECT_TRUE(lockedAtCopy);
    EXPECT_EQ(atCopy.value(fSaveLog), Snapshot(fRoot.path() + "/").value("old.SAV"));
    EXPECT_NE(atCopy.value("FAESeries.CDS"), userSeries);
    EXPECT_TRUE(LockIsFree());
    // The delivered save log, writable in the user's folder, untouched in the release.
    EXPECT_EQ(ReadFile(fDestination + fSaveLog), "release 12.0");
    EXPECT_TRUE(QFile::permissions(fDestination + fSaveLog) & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFile::permissions(fSource + fSaveLog) & QFileDevice::WriteOwner);

    TDataModuleEActuator saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    EXPECT_EQ(Column(saved.FAEManufacturer, "ManufacturerName"), (QStringList{"M", "Own"}));
    EXPECT_EQ(Column(saved.FAESeries, "SeriesName"), (QStringList{"Mine", "S1", "S3"}));
    EXPECT_EQ(Column(saved.FAEActuator, "Model"), (QStringList{"Maker A", "Maker B", "U1", "U2"}));
    const auto sid = [&saved](const char* Name) {
        return Column(saved.FAESeries, "SID", QStringLiteral("SeriesName='%1'").arg(Name)).value(0);
    };
    EXPECT_EQ(Column(saved.FAEActuator, "Model", "SID=" + sid("S1")),
              (QStringList{"Maker A", "U1"}));
    EXPECT_EQ(Column(saved.FAEActuator, "Model", "SID=" + sid("Mine")), QStringList{"U2"});
    const QString own =
        Column(saved.FAEManufacturer, "ManufacturerID", "ManufacturerName='Own'").value(0);
    EXPECT_EQ(Column(saved.FAESeries, "MID", "SeriesName='Mine'"), QStringList{own});
}

TEST_F(AVEMerge, EachFailureIsFalseWithItsMessageAndFreesTheLock) {
    const QString empty = Folder("empty");
    const struct {
        const char* Case;
        bool EmptySource;
        bool EmptyDestination;
        bool Locked;
        bool Cancel;
        bool NoSaveLog;
        QString Message;
        bool Saved;
    } cases[] = {
        {"release", true, false, false, false, false,
         "Fehler beim Laden des Quellpfades " + empty + ".", false},
        {"user's folder", false, true, false, false, false,
         "Fehler beim Laden des Zielpfades " + empty + ".", false},
        {"locked", false, false, true, false, false,
         "Fehler beim Laden des Zielpfades " + fDestination + ".", false},
        {"import cancelled", false, false, false, true, false,
         "Fehler beim Importieren der benutzerdefinierten Daten.", false},
        {"no save log", false, false, false, false, true,
         "Fehler beim Speichern des Zielpfades " + fDestination + ".", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString source = c.EmptySource ? empty : fSource;
        const QString destination = c.EmptyDestination ? empty : fDestination;
        const QMap<QString, QString> before = Snapshot(fDestination);
        if (c.NoSaveLog) QFile::rename(fSource + fSaveLog, fRoot.path() + "/aside");
        const int32_t other = c.Locked ? YRKProcs::AcquireFileLock(fDestination + fLock, 0) : -1;
        std::unique_ptr<TProgressProbe> progress;
        if (c.Cancel) progress = std::make_unique<TProgressProbe>(1);
        TDMAVEmerge merge;
        QString message;
        EXPECT_FALSE(merge.AVEDatabaseMerger(destination, source, message));
        EXPECT_EQ(message, c.Message);
        if (other >= 0) YRKProcs::ReleaseFileLock(other);
        if (c.NoSaveLog) QFile::rename(fRoot.path() + "/aside", fSource + fSaveLog);
        EXPECT_TRUE(LockIsFree());
        EXPECT_EQ(ReadFile(fDestination + fSaveLog), "release 11.0");
        if (!c.Saved) {
            EXPECT_EQ(Snapshot(fDestination), before);
        }
        EXPECT_FALSE(QFileInfo::exists(empty + "FAESeries.CDS"));
    }
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join('\n').toStdString();
}

TEST_F(AVEMerge, AUserActuatorThatCannotBeConvertedFailsTheMergeWithoutAQuestion) {
    const QMap<QString, QString> before = Snapshot(fDestination);
    DMElAct::DataModuleEActuator()->FAEActuator->BeforePost = [](TDataSet& D) {
        if (D.FieldByName(QStringLiteral("Model"))->AsString() == u"U1")
            throw EDatabaseError(QStringLiteral("refused"));
    };
    TDMAVEmerge merge;
    QString message;
    EXPECT_FALSE(merge.AVEDatabaseMerger(fDestination, fSource, message));
    EXPECT_EQ(message, QStringLiteral("Fehler beim Importieren der benutzerdefinierten Daten.\r"
                                      "Warnung: \"refused\" bei Antrieb U1."));
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join('\n').toStdString();
    EXPECT_EQ(Snapshot(fDestination), before);
    EXPECT_TRUE(LockIsFree());
    // The program's exchange data ask again after the merge.
    EXPECT_FALSE(DMEActuatorXls::DataModuleEActuatorXls()->Unattended());
}

} // namespace DatamoduleAVEMergeTest
