/*
 * Exercises the YRKProcs routines against real temporary folders, file locks and child processes,
 * and compares their German messages word for word. The two fixtures give each of their tests a
 * fresh directory and a MessageCatcher, which hooks into the message output, so a test can also
 * prove that nothing was reported. Locks are followed through the handle that GetAndSetLockDB
 * takes and gives back: a test takes the lock, reads the file's lines, then moves or releases the
 * lock with a second call. Two disabled tests serve as child programs; the ordinary tests start
 * them by name, pass input through the environment and read the answer from stdout.
 */
#include "base/forms/YRKProcs.h"
#include "FluvonTestPaths.h"

#include "base/declarations/FluvonVersion.h"
#include "base/forms/VCLFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FormatSettings.h"
#include "base/text/StrFunc.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKProcsTest {

using namespace YRKProcs;

namespace {

// %1 is the folder without the file name, %2 the first line of the lock file (user) and %3 the
// second (time). QString::arg fills them in that order.
const QString cLockedText =
    QStringLiteral("Die Datenbank im Verzeichnis %1 ist von %2 gesperrt (%3).");
const QString cCannotWriteText =
    QStringLiteral("In das Verzeichnis %1 kann nicht geschrieben werden.");
// Appended to either refusal text when the third argument of GetAndSetLockDB is true; with false
// the refusal stands alone.
const QString cReadOnlyNote = QStringLiteral(
    "\r\rDie Datenbank wird im Modus [nur lesen] geoeffnet, kann aber in einem anderen Verzeichnis "
    "gespeichert werden.");

// A file that cannot be opened and an empty file both give an empty list. Skipping empty parts
// drops the piece after the last line break, so "a\r\nb\r\n" counts as two lines. A lone \n does
// not split.
QStringList FileLines(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// ASSERT_TRUE only leaves this helper when the file cannot be opened: the failure is recorded, but
// the calling test runs on.
void WriteFile(const QString& FileName, const QByteArray& Bytes) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

// The effective user decides, as it is the one that permission checks of the system go by.
bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Collects the messages of the routines instead of showing them.
class MessageCatcher {
public:
    // The hook keeps a pointer to this object, so a catcher must not be moved or copied while it
    // is installed.
    MessageCatcher() {
        SetMessageHook([this](const QString& Text, TProcsMessageType Type) {
            fMessages.emplace_back(Text, Type);
        });
    }
    // Clears the hook instead of putting an earlier one back, so two catchers must not be nested:
    // the end of the inner one would leave the outer one deaf.
    ~MessageCatcher() { SetMessageHook(nullptr); }
    const std::vector<std::pair<QString, TProcsMessageType>>& Messages() const { return fMessages; }
    // Drops the message types, for tests that compare the whole list of texts and their order.
    QStringList Texts() const {
        QStringList texts;
        for (const auto& m : fMessages)
            texts << m.first;
        return texts;
    }

private:
    std::vector<std::pair<QString, TProcsMessageType>> fMessages;
};

// Runs one disabled helper test of this program in a child process.
void StartHelper(QProcess& Process, const QString& TestName, const QProcessEnvironment& Env) {
    // The environment has to be set before start(), as it is handed over when the process is
    // created.
    Process.setProcessEnvironment(Env);
    Process.setProgram(QCoreApplication::applicationFilePath());
    // The filter picks the one test, but a DISABLED_ test is still skipped without the second
    // switch.
    Process.setArguments({QStringLiteral("--gtest_filter=") + TestName,
                          QStringLiteral("--gtest_also_run_disabled_tests")});
    Process.start();
}

// The child's stdout lines up to (and with) the first line equal to Wanted.
bool WaitForLine(QProcess& Process, const QByteArray& Wanted, QByteArrayList* Lines = nullptr) {
    // Buffered lines are used up before the state is looked at, so output of a child that has
    // already ended is still found. Each wait for new output gets a full deadline, so the limit is
    // on silence and not on the total time.
    for (;;) {
        while (Process.canReadLine()) {
            const QByteArray line = Process.readLine().trimmed();
            // Collected before the comparison, so the wanted line itself is in the list and a
            // caller can print everything on a mismatch.
            if (Lines) Lines->append(line);
            if (line == Wanted) return true;
        }
        if (Process.state() == QProcess::NotRunning && !Process.canReadLine()) return false;
        // A timeout or the end of the child gives up only if no complete line has arrived in the
        // meantime.
        if (!Process.waitForReadyRead(TestWait::Deadline()) && !Process.canReadLine()) return false;
    }
}

// Fixture with its own directory for each test, so lock files of different tests cannot meet. The
// catcher is declared after the directory and therefore goes first.
class YRKProcsLock : public ::testing::Test {
protected:
    QString LockFile() const { return fDir.filePath(QStringLiteral("FOV.Loc")); }
    QString Folder() const { return fDir.path(); }

    QTemporaryDir fDir;
    MessageCatcher fCatcher;
};

} // namespace

// ---- Lock file ----

TEST_F(YRKProcsLock, FreshFolderTakesTheLockAndWritesUserAndTime) {
    // Formats the time through the same Rtl conversion as the expected lock line, so that the
    // texts can be compared directly.
    const auto now = [] {
        return Rtl::DateTimeToStr(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
    };
    // Both results start with the opposite of what is expected, so a call that leaves them
    // untouched fails the test.
    bool readOnly = true;
    int32_t handle = -1;
    const QString before = now();
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly, handle);
    const QString after = now();
    EXPECT_FALSE(readOnly);
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(fCatcher.Messages().empty());

    const QStringList lines = FileLines(LockFile());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], GetWindowsNetUserName());
    // The clock may tick during the call. If before ends in :07 and after in :08, the line may
    // hold either one.
    EXPECT_TRUE(lines[1] == before || lines[1] == after) << lines[1].toStdString();

    // The returned handle is the open file that holds the lines and the lock.
    struct stat byHandle {
    }, byName{};
    ASSERT_EQ(::fstat(handle, &byHandle), 0);
    ASSERT_EQ(::stat(QFile::encodeName(LockFile()).constData(), &byName), 0);
    EXPECT_EQ(byHandle.st_ino, byName.st_ino);
    // The lock is seen even from the process that holds it, which a classic per-process fcntl lock
    // would not allow.
    EXPECT_TRUE(IsFileLocked(LockFile(), false));

    // An empty new name with the old name in second place gives the lock up. The fourth argument
    // chooses the fate of the old file: false empties it and leaves it there, true deletes it.
    GetAndSetLockDB(QString(), LockFile(), false, false, readOnly, handle);
    EXPECT_EQ(handle, -1);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(QFileInfo::exists(LockFile()));
    EXPECT_EQ(QFileInfo(LockFile()).size(), 0);
    EXPECT_FALSE(IsFileLocked(LockFile(), false));
    EXPECT_TRUE(fCatcher.Messages().empty());
}

TEST_F(YRKProcsLock, SecondOpenIsRefusedWithHolderAndTime) {
    bool readOnly1 = true, readOnly2 = false, readOnly3 = false;
    int32_t first = -1, second = -1, third = -1;
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly1, first);
    ASSERT_FALSE(readOnly1);
    const QStringList lines = FileLines(LockFile());
    ASSERT_EQ(lines.size(), 2);

    // Both attempts meet the lock held through first, within the same process. They differ only in
    // the third argument, which adds the read-only note to the second message.
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly2, second);
    GetAndSetLockDB(LockFile(), QString(), true, false, readOnly3, third);
    EXPECT_TRUE(readOnly2);
    EXPECT_TRUE(readOnly3);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(third, -1);
    const QString locked = cLockedText.arg(Folder(), lines[0], lines[1]);
    ASSERT_EQ(fCatcher.Messages().size(), 2u);
    EXPECT_EQ(fCatcher.Messages()[0].first, locked);
    EXPECT_EQ(fCatcher.Messages()[0].second, pmtInformation);
    EXPECT_EQ(fCatcher.Messages()[1].first, locked + cReadOnlyNote);
    // The refused attempts left the holder's lines alone.
    EXPECT_EQ(FileLines(LockFile()), lines);

    // After the release the same variables can be used for a new attempt, which shows that the
    // refusals left no lasting state behind.
    GetAndSetLockDB(QString(), LockFile(), false, false, readOnly1, first);
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly2, second);
    EXPECT_FALSE(readOnly2);
    EXPECT_GE(second, 0);
    GetAndSetLockDB(QString(), LockFile(), false, true, readOnly2, second);
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
}

TEST_F(YRKProcsLock, MovingTheLockDeletesOrEmptiesTheOldFile) {
    QDir(Folder()).mkdir(QStringLiteral("b"));
    const QString other = fDir.filePath(QStringLiteral("b/FOV.Loc"));
    bool readOnly = true;
    int32_t handle = -1;
    // The handle is input as well as output: the next call finds the old lock in it and replaces
    // it with the new one.
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly, handle);
    // Takes the lock on the new file and gives up the old one in a single call; true in fourth
    // place removes the old file.
    GetAndSetLockDB(other, LockFile(), false, true, readOnly, handle);
    EXPECT_FALSE(readOnly);
    EXPECT_GE(handle, 0);
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
    EXPECT_EQ(FileLines(other).size(), 2);

    // The way back with false: the other file stays, but empty and unlocked.
    GetAndSetLockDB(LockFile(), other, false, false, readOnly, handle);
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(QFileInfo(other).size(), 0);
    EXPECT_FALSE(IsFileLocked(other, false));
    EXPECT_TRUE(IsFileLocked(LockFile(), false));
    GetAndSetLockDB(QString(), LockFile(), false, true, readOnly, handle);
    EXPECT_TRUE(fCatcher.Messages().empty());
}

TEST_F(YRKProcsLock, HolderWithFewerThanTwoLinesGivesCannotWrite) {
    // One line only, so there is a user but no time for the locked message. The refusal then has
    // to use the cannot-write text, although the true cause is a lock.
    WriteFile(LockFile(), "someone\r\n");
    const int fd = ::open(QFile::encodeName(LockFile()).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The zero start and length with SEEK_SET cover the whole file, however long it grows.
    // F_OFD_SETLK also demands a process id of zero, which the empty braces provide.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // An open file description lock belongs to this open() and conflicts with another open in the
    // same process. With F_SETLK the process would not be hindered by its own lock and the test
    // would prove nothing.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);

    bool readOnly = false;
    int32_t handle = -1;
    GetAndSetLockDB(LockFile(), QString(), true, false, readOnly, handle);
    ::close(fd);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(fCatcher.Texts(), QStringList{cCannotWriteText.arg(Folder()) + cReadOnlyNote});
}

TEST_F(YRKProcsLock, MissingFolderGivesCannotWrite) {
    const QString missing = fDir.filePath(QStringLiteral("missing"));
    bool readOnly = false;
    int32_t handle = -1;
    // The message is expected to name the folder and not the lock file in it.
    GetAndSetLockDB(missing + QStringLiteral("/FOV.Loc"), QString(), false, false, readOnly,
                    handle);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(fCatcher.Texts(), QStringList{cCannotWriteText.arg(missing)});
}

TEST_F(YRKProcsLock, ReadOnlyFolderGivesCannotWrite) {
    // Root may write in spite of missing permission bits, so the refusal could not be provoked.
    if (RunningAsRoot()) GTEST_SKIP() << "permissions do not bind root";
    bool readOnly = false;
    int32_t handle = -1;
    QDir(Folder()).mkdir(QStringLiteral("ro"));
    const QString ro = fDir.filePath(QStringLiteral("ro"));
    // Reading and entering stay allowed, so the only thing that can fail is creating the file.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    GetAndSetLockDB(ro + QStringLiteral("/FOV.Loc"), QString(), false, false, readOnly, handle);
    // Restored before the checks, so the folder is writable again whatever they find.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(fCatcher.Texts().last(), cCannotWriteText.arg(ro));
}

TEST_F(YRKProcsLock, EmptyNameOnlyGivesUpTheOldLock) {
    bool readOnly = false;
    int32_t handle = -1;
    // With no new name, no old name and handle -1 there is nothing to take or to release. The call
    // still sets readOnly to true, as no lock is held afterwards.
    GetAndSetLockDB(QString(), QString(), false, false, readOnly, handle);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(handle, -1);
    EXPECT_TRUE(fCatcher.Messages().empty());
}

// Child side of the two-process test: takes the lock and keeps it until killed.
TEST(YRKProcsLockHelper, DISABLED_HoldLockUntilKilled) {
    // Run without its parent, for example when all disabled tests are switched on, the test fails
    // here because the variable is not set.
    const QString file = qEnvironmentVariable("FLUVON_LOCK_HELPER_FILE");
    ASSERT_FALSE(file.isEmpty());
    MessageCatcher catcher;
    bool readOnly = true;
    int32_t handle = -1;
    GetAndSetLockDB(file, QString(), false, false, readOnly, handle);
    // The parent compares the whole line with "locked". std::endl flushes, without which the word
    // could stay in the buffer while the child waits below.
    std::cout << (readOnly ? "refused" : "locked") << std::endl;
    std::string line;
    // Blocks to keep the process and its lock alive. The parent writes nothing; if it ends, the
    // pipe closes and the child ends too.
    std::getline(std::cin, line);
}

TEST_F(YRKProcsLock, SecondProcessIsRefusedUntilTheFirstIsKilled) {
    // The killed helper cleans nothing up: its temporary folders go here.
    const QTemporaryDir childTemporaries;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FLUVON_LOCK_HELPER_FILE"), LockFile());
    env.insert(QStringLiteral("TMPDIR"), childTemporaries.path());
    StartHelper(child, QStringLiteral("YRKProcsLockHelper.DISABLED_HoldLockUntilKilled"), env);
    ASSERT_TRUE(child.waitForStarted(TestWait::Deadline()));
    // The parent may try the lock only after this line, as otherwise it could get there before the
    // child.
    ASSERT_TRUE(WaitForLine(child, "locked"));

    const QStringList lines = FileLines(LockFile());
    ASSERT_EQ(lines.size(), 2);
    bool readOnly = false;
    int32_t handle = -1;
    // The handle stays -1 and the message quotes the lines that the child wrote, which shows that
    // the holder's text can be read across processes.
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly, handle);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(fCatcher.Texts(), QStringList{cLockedText.arg(Folder(), lines[0], lines[1])});

    // kill() ends the child without any cleanup of its own. The system drops the lock when it
    // closes the descriptors, so waiting for the end is needed before the next attempt.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(TestWait::Deadline()));
    // The child's two lines are still in the file at this point. An unlocked file with old content
    // must not count as locked.
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly, handle);
    EXPECT_FALSE(readOnly);
    EXPECT_GE(handle, 0);
    GetAndSetLockDB(QString(), LockFile(), false, true, readOnly, handle);
    // The one message is that of the earlier refusal; taking over and releasing added none.
    EXPECT_EQ(fCatcher.Messages().size(), 1u);
}

TEST_F(YRKProcsLock, ShortFileLockIsExclusiveUntilReleased) {
    const QString file = fDir.filePath(QStringLiteral("shared.lock"));
    const int32_t first = AcquireFileLock(file, 0);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(QFileInfo::exists(file));
    // A second open of this process conflicts as another process would.
    EXPECT_EQ(AcquireFileLock(file, 0), -1);
    ReleaseFileLock(first);
    const int32_t second = AcquireFileLock(file, 0);
    EXPECT_GE(second, 0);
    ReleaseFileLock(second);
    // A missing folder gives the same -1 as a lock held elsewhere, and no message in either case.
    EXPECT_EQ(AcquireFileLock(fDir.filePath(QStringLiteral("missing/x.lock")), 0), -1);
    EXPECT_TRUE(fCatcher.Messages().empty());
}

// ---- Time stamp ----

TEST_F(YRKProcsLock, TimeStampHoldsTheUtcTimeInGermanForm) {
    const QString file = fDir.filePath(QStringLiteral("stamp.log"));
    // Two old lines, so that the count of one below proves that the content is replaced and not
    // appended to.
    WriteFile(file, "old line\r\nsecond\r\n");
    SetTimeStampLog(file);
    const QStringList lines = FileLines(file);
    ASSERT_EQ(lines.size(), 1);
    // The time is optional in the pattern, so a stamp that holds the date alone passes too.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d:\\d\\d)?$"))
            .match(lines[0])
            .hasMatch())
        << lines[0].toStdString();
    const TDateTime utc = Rtl::QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    // TDateTime counts in days, so 2.0 / 1440, about 0.0014, allows two minutes. A stamp in local
    // time would miss this by the offset of the time zone.
    EXPECT_LT(std::fabs(StrFunc::StrToDateTimeGerman(lines[0]) - utc), 2.0 / Rtl::MinsPerDay);

    // An empty name is accepted silently and is not treated as a failure.
    SetTimeStampLog(QString());
    EXPECT_TRUE(fCatcher.Messages().empty());
}

TEST_F(YRKProcsLock, TimeStampFailuresAreReported) {
    const QString missing = fDir.filePath(QStringLiteral("missing"));
    SetTimeStampLog(missing + QStringLiteral("/stamp.log"));

    bool readOnly = true;
    int32_t handle = -1;
    GetAndSetLockDB(LockFile(), QString(), false, false, readOnly, handle);
    // The lock file is held by this process, so stamping it has to fail, and the two lines of the
    // holder must survive the attempt.
    SetTimeStampLog(LockFile());
    EXPECT_EQ(FileLines(LockFile()).size(), 2);
    GetAndSetLockDB(QString(), LockFile(), false, true, readOnly, handle);

    const QString text = QStringLiteral("Fehler beim Erstellen des Zeitstempels. In das "
                                        "Verzeichnis %1 kann nicht geschrieben werden.");
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as one between macro arguments.
    EXPECT_EQ(fCatcher.Texts(), (QStringList{text.arg(missing), text.arg(Folder())}));
}

// ---- Objects and lists ----

namespace {

// Counts destructions in a variable of the test. A count that is too low shows a leak, one that is
// too high a double release.
class Counted : public TObject {
public:
    explicit Counted(int& Count) : fCount(Count) {}
    ~Counted() override { ++fCount; }

private:
    int& fCount;
};

// Refers to the pointer variable itself and not to its value, so the destructor sees whether that
// variable was cleared before the object was freed.
class WatchesReference : public TObject {
public:
    explicit WatchesReference(WatchesReference*& Ref, bool& WasNil) : fRef(Ref), fWasNil(WasNil) {}
    ~WatchesReference() override { fWasNil = fRef == nullptr; }

private:
    WatchesReference*& fRef;
    bool& fWasNil;
};

} // namespace

TEST(YRKProcsObjects, FQFreeAndNilClearsTheReferenceBeforeFreeing) {
    WatchesReference* ref = nullptr;
    FQFreeAndNil(ref);
    EXPECT_EQ(ref, nullptr);
    bool wasNil = false;
    // The constructor binds to the variable ref, so it does not matter that ref is still null
    // here; the assignment afterwards is visible through the reference.
    ref = new WatchesReference(ref, wasNil);
    FQFreeAndNil(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(wasNil);
}

TEST(YRKProcsObjects, ClearListFreesNestedListsDownToTheDepth) {
    // The nesting is outer, level1, level2, inner. Depth 0 frees level1 as a plain object, depth 1
    // also clears level1 and frees level2, and depth 2 goes on to inner. Depth -1 sets no limit
    // here.
    struct Case {
        int32_t depth;
        int innerFreed;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{-1, 1}}) {
        int freed = 0;
        auto* inner = new Counted(freed);
        auto* level2 = new TStringList;
        level2->AddObject(QStringLiteral("inner"), inner);
        // Created without ownership, so that level2 is freed only if ClearList goes down into this
        // list and not by the list's own destructor.
        auto* level1 = new TObjectList(false);
        level1->Add(level2);
        TStringList outer;
        outer.AddObject(QStringLiteral("a"), new Counted(freed));
        outer.AddObject(QStringLiteral("list"), level1);
        ClearList(&outer, true, c.depth);
        EXPECT_EQ(outer.Count(), 0);
        // The 1 stands for the object under "a", which is freed at each depth. Depth 2 therefore
        // gives 2 and depth 1 gives 1.
        EXPECT_EQ(freed, 1 + c.innerFreed) << "depth " << c.depth;
        // Below the depth the lists were freed uncleared: what they held is left here.
        if (c.depth == 0) delete level2;
        // Holds for depths 0 and 1. Freeing level2 does not free inner, as the string list does
        // not own its objects.
        if (c.innerFreed == 0) delete inner;
    }
}

TEST(YRKProcsObjects, ClearListWithoutFreeingKeepsTheObjects) {
    int freed = 0;
    // These objects live on the stack, so freeing them in ClearList would destroy them twice.
    Counted a(freed), b(freed);
    TStringList strings;
    strings.AddObject(QStringLiteral("a"), &a);
    strings.AddObject(QStringLiteral("b"), &b);
    ClearList(&strings, false);
    EXPECT_EQ(strings.Count(), 0);
    EXPECT_EQ(freed, 0);

    TObjectList list(false);
    list.Add(&a);
    ClearList(&list, false);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(freed, 0);

    // An owning list frees each object once, whichever side frees it.
    TObjectList owning(true);
    owning.Add(new Counted(freed));
    owning.Add(new Counted(freed));
    ClearList(&owning, true);
    // The list owns the objects and ClearList is told to free them as well; two objects must still
    // give 2 and not 4.
    EXPECT_EQ(freed, 2);
    TStringList owningStrings(true);
    owningStrings.AddObject(QStringLiteral("x"), new Counted(freed));
    ClearList(&owningStrings, true);
    EXPECT_EQ(freed, 3);
    // The cast selects the overload, since a bare nullptr would not say which list type is meant.
    // A null list must be accepted.
    ClearList(static_cast<TStringList*>(nullptr), true);
}

TEST(YRKProcsObjects, ClearListFreesTheDataOfListViewItems) {
    QTreeWidget view;
    int freed = 0;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QTreeWidgetItem(&view, {QString::number(i)});
        // The middle row carries no data. Three rows with two objects give the 2 below, and the
        // null entry must do no harm.
        VCLFunc::SetListItemData(item, i == 1 ? nullptr : new Counted(freed));
    }
    ClearList(&view, true);
    EXPECT_EQ(view.topLevelItemCount(), 0);
    EXPECT_EQ(freed, 2);
}

TEST(YRKProcsObjects, SmallHelpers) {
    // Invalid, null and empty text count as empty. A blank and the number 0 are values.
    EXPECT_TRUE(IsEmptyOrNull(QVariant()));
    EXPECT_TRUE(IsEmptyOrNull(QVariant::fromValue(nullptr)));
    EXPECT_TRUE(IsEmptyOrNull(QVariant(QString())));
    EXPECT_FALSE(IsEmptyOrNull(QVariant(QStringLiteral(" "))));
    EXPECT_FALSE(IsEmptyOrNull(QVariant(0)));

    char buffer[4] = {'a', 'b', 'c', 'd'};
    // A negative size must leave the buffer as it is; turned into an unsigned length, -1 would be
    // enormous.
    ResetMemory(buffer, -1);
    EXPECT_EQ(buffer[0], 'a');
    ResetMemory(buffer, 3);
    // The length is given because the text starts with zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("\0\0\0d", 4));

    const QString text = QStringLiteral("ab");
    EXPECT_EQ(PCharOrNil(QString()), nullptr);
    ASSERT_NE(PCharOrNil(text), nullptr);
    EXPECT_EQ(PCharOrNil(text)[1], u'b');

    // All four edges belong to the rectangle: (30, 40) is inside and (31, 40) is not.
    const TRect r{10, 20, 30, 40};
    EXPECT_TRUE(PointInRect({10, 20}, r));
    EXPECT_TRUE(PointInRect({30, 40}, r));
    EXPECT_FALSE(PointInRect({31, 40}, r));
    EXPECT_FALSE(PointInRect({10, 19}, r));
}

// ---- Versions ----

TEST(YRKProcsVersion, BuildNoToNumbersSplitsVersionReleaseAndBuild) {
    struct Case {
        const char* text;
        int32_t version, build, release;
    };
    // Version is major * 1000 + minor, so 9.12 gives 9 * 1000 + 12 = 9012. A part that is absent
    // counts as 0 and one that is no number as -1, and a bad major makes the whole version -1. The
    // empty text gives -1 throughout, while "-" has just its first part unreadable.
    const Case cases[] = {
        {"11.0.3.1234", 11000, 1234, 3},
        {"11.0.3", 11000, 0, 3},
        {"9.12", 9012, 0, 0},
        {"11.0.x.7", 11000, 7, -1},
        {"a.0.3.4", -1, 4, 3},
        {"", -1, -1, -1},
        {"-", -1, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t version = 0, build = 0, release = 0;
        // The build comes before the release in the arguments, although it stands last in the
        // text.
        BuildNoToNumbers(QString::fromLatin1(c.text), version, build, release);
        EXPECT_EQ(version, c.version) << c.text;
        EXPECT_EQ(build, c.build) << c.text;
        EXPECT_EQ(release, c.release) << c.text;
    }
}

TEST(YRKProcsVersion, ShortBuildAndServicePack) {
    EXPECT_EQ(ShortBuildNo(QStringLiteral("11.0.3.1234")), QStringLiteral("11.0.3"));
    EXPECT_EQ(ShortBuildNo(QStringLiteral("11")), QStringLiteral("11"));
    EXPECT_EQ(ShortBuildNo(QStringLiteral("-")), QStringLiteral("-"));
    // Only a text made up entirely of upper case SP and digits has a number; whatever else was
    // tried gives 0.
    EXPECT_EQ(GetServicePackNo(QStringLiteral("SP2")), 2);
    EXPECT_EQ(GetServicePackNo(QStringLiteral("SP12")), 12);
    EXPECT_EQ(GetServicePackNo(QStringLiteral("sp2")), 0);
    EXPECT_EQ(GetServicePackNo(QStringLiteral("SP")), 0);
    EXPECT_EQ(GetServicePackNo(QStringLiteral("SP2a")), 0);
    EXPECT_EQ(GetServicePackNo(QStringLiteral("Build SP1")), 0);
}

TEST(YRKProcsVersion, ProgramFilesCarryTheBuildsVersionRecord) {
    // This program includes the version header, so its file carries the record.
    QString product, file, shortBuild, comments = QStringLiteral("x");
    ASSERT_TRUE(GetVersionInfo(QCoreApplication::applicationFilePath(), product, file, shortBuild,
                               comments));
    EXPECT_EQ(product, QStringLiteral(FLUVON_PRODUCT_VERSION));
    EXPECT_EQ(file, QStringLiteral(FLUVON_FILE_VERSION));
    EXPECT_EQ(shortBuild, ShortBuildNo(file));
    // The variable started as "x", so this shows that an absent comment is written as empty and
    // not left alone.
    EXPECT_EQ(comments, QString());
    EXPECT_EQ(GetVersionBuildNo(), QStringLiteral(FLUVON_FILE_VERSION));

    int32_t version = 0, build = 0, release = 0, servicePack = -1;
    ASSERT_TRUE(GetVersionInfo(QCoreApplication::applicationFilePath(), version, build, release,
                               servicePack));
    EXPECT_EQ(version, FluvonVersion::cMajor * 1000 + FluvonVersion::cMinor);
    EXPECT_EQ(release, FluvonVersion::cRelease);
    EXPECT_EQ(build, FluvonVersion::cBuild);
    EXPECT_EQ(servicePack, 0);

    QString fluvonProduct, fluvonShort, fluvonFile;
    GetFLUVONVersion(fluvonProduct, fluvonShort, fluvonFile);
    EXPECT_EQ(fluvonFile, file);
    EXPECT_GE(fluvonProduct, product);
}

TEST(YRKProcsVersion, FilesWithoutRecordGiveTheDefaults) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("plain.txt"));
    // Text that looks like a version entry must not be enough when the file is no program.
    WriteFile(text, "FileVersion=1.2.3.4");
    // An ELF header whose section table lies far beyond the file.
    QByteArray elf(64, '\0');
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would swallow it and the four magic bytes would be wrong.
    elf.replace(0, 4,
                "\x7f"
                "ELF");
    elf[4] = 2; // 64-bit
    elf[5] = 1; // little-endian
    // Together with the byte at 0x2f this gives the little-endian offset 0x7f0000000000ffff in a
    // file of 64 bytes. It is positive even as a signed number, so the reader has to compare it
    // with the file size.
    elf[0x28] = '\xff';
    elf[0x29] = '\xff';
    elf[0x2f] = '\x7f'; // e_shoff
    elf[0x3a] = 64;     // e_shentsize
    // Announces 255 entries of 64 bytes, so the table is not simply skipped as empty.
    elf[0x3c] = '\xff'; // e_shnum
    const QString broken = dir.filePath(QStringLiteral("broken.so"));
    WriteFile(broken, elf);

    // Plain text, a damaged program, a missing file and an empty name must give the same defaults,
    // so callers can show the values without looking at the result.
    for (const QString& name : {text, broken, dir.filePath(QStringLiteral("missing")), QString()}) {
        QString product, file, shortBuild, comments = QStringLiteral("x");
        EXPECT_FALSE(GetVersionInfo(name, product, file, shortBuild, comments))
            << name.toStdString();
        EXPECT_EQ(product, QStringLiteral("-"));
        EXPECT_EQ(file, QStringLiteral("-"));
        EXPECT_EQ(shortBuild, QStringLiteral("-"));
        EXPECT_EQ(comments, QString());
    }
}

TEST(YRKProcsVersion, VersionHeaderMatchesTheProjectVersion) {
    QFile cmake(QStringLiteral(FLUVON_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("project\\(Fluvon VERSION (\\d+)\\.(\\d+)\\.(\\d+)"))
            .match(QString::fromUtf8(cmake.readAll()));
    // Without a match the captures would be empty and toInt() would give 0, so the comparisons
    // below would mislead.
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), FluvonVersion::cMajor);
    EXPECT_EQ(m.captured(2).toInt(), FluvonVersion::cMinor);
    EXPECT_EQ(m.captured(3).toInt(), FluvonVersion::cRelease);
    // The first three parts come from CMakeLists.txt. The build number is not in the pattern, so
    // it is taken from the header itself.
    EXPECT_EQ(QStringLiteral(FLUVON_FILE_VERSION),
              QStringLiteral("%1.%2.%3.%4")
                  .arg(m.captured(1), m.captured(2), m.captured(3))
                  .arg(FluvonVersion::cBuild));
    EXPECT_EQ(QStringLiteral(FLUVON_PRODUCT_VERSION), m.captured(1) + u'.' + m.captured(2));
}

// ---- User, scaling ----

TEST(YRKProcsUser, NamesComeFromTheAccount) {
    const QString logon = GetWinUserName();
    EXPECT_FALSE(logon.isEmpty());
    // USER may be unset, for example in a container, so the comparison is made only when it has a
    // value.
    if (!qEnvironmentVariableIsEmpty("USER")) {
        EXPECT_EQ(logon, qEnvironmentVariable("USER"));
    }
    EXPECT_FALSE(GetWindowsNetUserName().isEmpty());
    EXPECT_FALSE(RunningInVCL());
}

// Child side of the scaling test: prints what the routines give on its screen.
TEST(YRKProcsScaleHelper, DISABLED_PrintScaling) {
    // The words and their order must match the expected strings in the scaling test, which
    // compares the whole line.
    std::cout << "scale " << Scale(10) << ' ' << ScalePix(-10) << ' ' << ScaledIconWidth(false)
              << ' ' << ScaledIconWidth(true) << ' ' << GetRadioWidth(true) << std::endl;
}

TEST(YRKProcsScale, ScalesOnlyWhatQtDoesNotScaleAlready) {
    // These checks run in the test process itself and take for granted that its screen needs no
    // scaling by the routines.
    EXPECT_EQ(Scale(10), 10);
    EXPECT_EQ(ScalePix(7), 7);
    EXPECT_EQ(ScaledIconWidth(false), 16);
    EXPECT_EQ(ScaledIconWidth(true), 24);
    EXPECT_EQ(GetRadioWidth(false), 16);
    EXPECT_EQ(RadioOffset(false), 3);

    // With Qt's scaling on, the child prints the unscaled values. With it off, 10 * 144 / 96 = 15
    // and the small icon grows from 16 to 24. The large icon gives 32 and not 24 * 1.5 = 36, so it
    // does not simply follow the factor.
    struct Case {
        bool highDpiScaling;
        const char* expected;
    };
    // A 144 dpi screen: Qt's device pixel ratio of 1.5 covers it, unless the
    // scaling is switched off and the logical density itself is 144.
    for (const Case c :
         {Case{true, "scale 10 -10 16 24 16"}, Case{false, "scale 15 -15 24 32 25"}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt reads these variables when the application starts, so each case needs a new process
        // and cannot be tried in this one.
        env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
        env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), c.highDpiScaling ? "1" : "0");
        QProcess child;
        StartHelper(child, QStringLiteral("YRKProcsScaleHelper.DISABLED_PrintScaling"), env);
        QByteArrayList lines;
        // The result is not used, because the check below looks at the collected lines and can
        // print them all if the expected one is missing.
        WaitForLine(child, c.expected, &lines);
        // Lets the child finish by itself; destroying a QProcess that still runs would kill it.
        child.waitForFinished();
        EXPECT_TRUE(lines.contains(c.expected)) << lines.join('\n').toStdString();
    }
}

TEST(YRKProcsUser, FormatSettingsTextListsTheSettings) {
    // Starts from the invariant settings, so the expected lines do not depend on the locale of the
    // machine.
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.DecimalSeparator = u',';
    fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    const QStringList lines = FormatSettingsText(fs).split(u'\r');
    EXPECT_TRUE(lines.contains(QStringLiteral("DecimalSeparator: ,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ShortDateFormat: dd.MM.yyyy")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CurrencyString: ") + fs.CurrencyString));
    // The text must not end with a line break, as the last piece would then be empty.
    EXPECT_EQ(lines.last(), QStringLiteral("LongTimeFormat: ") + fs.LongTimeFormat);
}

// ---- Files and folders ----

class YRKProcsFiles : public ::testing::Test {
protected:
    QString Path(const QString& Name) const { return fDir.filePath(Name); }
    // Creates the parent folders first, so a name such as "sub/deeper/e.txt" works in one call. An
    // existing file is overwritten.
    void Make(const QString& Name, const QByteArray& Bytes = "x") {
        const QString path = Path(Name);
        QDir().mkpath(QFileInfo(path).path());
        WriteFile(path, Bytes);
    }

    QTemporaryDir fDir;
    MessageCatcher fCatcher;
};

TEST_F(YRKProcsFiles, ReadOnlyAttribute) {
    Make(QStringLiteral("a.txt"));
    const QString a = Path(QStringLiteral("a.txt"));
    EXPECT_TRUE(IsDirectory(fDir.path()));
    EXPECT_FALSE(IsDirectory(a));
    EXPECT_FALSE(IsReadOnly(a));
    EXPECT_TRUE(SetReadOnly(a, true));
    EXPECT_TRUE(IsReadOnly(a));
    EXPECT_TRUE(FileIsReadOnly(a));
    // A read-only file must have lost the write permission for group and others too, not just for
    // the owner.
    EXPECT_FALSE(QFileInfo(a).permissions() & (QFile::WriteGroup | QFile::WriteOther));
    // More than a query: the file can be written again afterwards, as the next check shows.
    EXPECT_TRUE(CheckFileReadOnly(a));
    EXPECT_FALSE(IsReadOnly(a));
    EXPECT_TRUE(SetFileReadOnly(a, true));
    EXPECT_TRUE(SetReadOnly(a, false));
    EXPECT_FALSE(IsReadOnly(a));

    const QString missing = Path(QStringLiteral("missing"));
    EXPECT_FALSE(IsReadOnly(missing));
    EXPECT_FALSE(SetReadOnly(missing, true));
    EXPECT_FALSE(SetFileReadOnly(missing, false));
    // A missing file passes this check, although setting its attribute fails above.
    EXPECT_TRUE(CheckFileReadOnly(missing));
}

TEST_F(YRKProcsFiles, FileDeleteRemovesFilesFoldersAndMatches) {
    Make(QStringLiteral("a.tmp"));
    Make(QStringLiteral("B.TMP"));
    Make(QStringLiteral("keep.txt"));
    Make(QStringLiteral("sub/inner.txt"));
    EXPECT_TRUE(FileDelete(Path(QStringLiteral("keep.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("keep.txt"))));
    EXPECT_FALSE(FileDelete(Path(QStringLiteral("keep.txt"))));
    // The mask ignores case and so takes B.TMP along with a.tmp. The same call fails a few lines
    // below, when nothing matches any more.
    EXPECT_TRUE(FileDelete(Path(QStringLiteral("*.tmp"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("B.TMP"))));
    EXPECT_FALSE(FileDelete(Path(QStringLiteral("*.tmp"))));
    // The folder still holds a file, so it has to be removed with its content.
    EXPECT_TRUE(FileDelete(Path(QStringLiteral("sub"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("sub"))));
    EXPECT_FALSE(FileDelete(QString()));

    Make(QStringLiteral("c.txt"));
    DeleteFiles(Path(QStringLiteral("c.txt")));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("c.txt"))));
    DeleteFiles(QStringLiteral("c.txt"));
    // The only message is that of the last DeleteFiles call. The failed FileDelete calls above
    // reported through their result alone.
    ASSERT_EQ(fCatcher.Messages().size(), 1u);
    EXPECT_EQ(fCatcher.Messages()[0].first, QStringLiteral("Fehler beim Loeschen!"));
    EXPECT_EQ(fCatcher.Messages()[0].second, pmtError);
}

TEST_F(YRKProcsFiles, FileCopyIntoFolderAndOverwrite) {
    Make(QStringLiteral("src.txt"), "new");
    Make(QStringLiteral("out/src.txt"), "old");
    const QString src = Path(QStringLiteral("src.txt"));
    // The target is a folder, so the copy goes into it under the name of the source. There is
    // already such a file, and false forbids replacing it.
    EXPECT_FALSE(FileCopy(src, Path(QStringLiteral("out")), false));
    EXPECT_EQ(FileLines(Path(QStringLiteral("out/src.txt"))), QStringList{QStringLiteral("old")});
    EXPECT_TRUE(FileCopy(src, Path(QStringLiteral("out")), true));
    EXPECT_EQ(FileLines(Path(QStringLiteral("out/src.txt"))), QStringList{QStringLiteral("new")});
    EXPECT_TRUE(FileCopy(src, Path(QStringLiteral("copy.txt")), false));
    EXPECT_FALSE(FileCopy(Path(QStringLiteral("missing")), Path(QStringLiteral("x")), true));
}

TEST_F(YRKProcsFiles, DeleteFilesExFollowsMaskAndNeverALink) {
    Make(QStringLiteral("a.TXT"));
    Make(QStringLiteral("b.dat"));
    Make(QStringLiteral("sub/c.txt"));
    Make(QStringLiteral("sub/d.dat"));
    Make(QStringLiteral("sub/deeper/e.txt"));
    QTemporaryDir outside;
    const QString precious = outside.filePath(QStringLiteral("precious.txt"));
    WriteFile(precious, "x");
    // Puts a link to an outside folder into the tree. A deletion that followed it would reach
    // precious.txt, whose name matches the mask.
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                        QFile::encodeName(Path(QStringLiteral("sub/link"))).constData()),
              0);
    // The attribute must not keep the file from being deleted by the mask.
    SetFileReadOnly(Path(QStringLiteral("sub/c.txt")), true);

    // With false in third place only the folder itself is searched and deeper/e.txt stays.
    DeleteFilesEx(Path(QStringLiteral("sub")), QStringLiteral("*.txt"), false, false);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("sub/c.txt"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("sub/deeper/e.txt"))));

    // With true the subfolders are searched as well. Only matching files go: the emptied folder
    // "deeper" and the .dat files stay.
    DeleteFilesEx(fDir.path(), QStringLiteral("*.txt"), true, false);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("a.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("sub/deeper/e.txt"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("sub/deeper"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("sub/d.dat"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("b.dat"))));
    EXPECT_TRUE(QFileInfo::exists(precious));

    // The whole tree goes, including the link, but not what the link points to.
    EXPECT_TRUE(DeleteFolderEx(Path(QStringLiteral("sub"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("sub"))));
    EXPECT_TRUE(QFileInfo::exists(precious));
    EXPECT_FALSE(DeleteFolderEx(Path(QStringLiteral("sub"))));
}

TEST_F(YRKProcsFiles, LockedFilesAndWaiting) {
    Make(QStringLiteral("a.txt"));
    const QString a = Path(QStringLiteral("a.txt"));
    EXPECT_FALSE(IsFileLocked(a, true));
    EXPECT_FALSE(IsFileLocked(a, false));
    // With true, a missing file and a folder count as locked too, so the result means that the
    // file cannot be used and not just that someone holds it.
    EXPECT_TRUE(IsFileLocked(Path(QStringLiteral("missing")), true));
    EXPECT_TRUE(IsFileLocked(fDir.path(), true));

    bool readOnly = true;
    int32_t handle = -1;
    GetAndSetLockDB(a, QString(), false, false, readOnly, handle);
    // The same lock is reported only with false. The holder does not shut out readers, which is
    // why the refused user can be told the name and time.
    EXPECT_FALSE(IsFileLocked(a, true));
    EXPECT_TRUE(IsFileLocked(a, false));
    // The false in fourth place keeps the file, emptied, for the checks that follow.
    GetAndSetLockDB(QString(), a, false, false, readOnly, handle);

    EXPECT_TRUE(WaitForFile(a, 0));
    EXPECT_FALSE(WaitForFile(Path(QStringLiteral("missing")), 0));
    EXPECT_FALSE(WaitForFile(fDir.path(), 20));

    const double modified = ModifyDateTimeOfSR(QFileInfo(a));
    // The difference is in days again, with two minutes allowed, and the modification time is
    // compared with local time.
    EXPECT_LT(std::fabs(modified - Rtl::QDateTimeToDateTime(QDateTime::currentDateTime())),
              2.0 / Rtl::MinsPerDay);
    EXPECT_EQ(ModifyDateTimeOfSR(QFileInfo(Path(QStringLiteral("missing")))), 0.0);
}

// ---- Other programs ----

TEST_F(YRKProcsFiles, ShellExecAndWaitRunsAProgramToItsEnd) {
    // The shell does not know the %NAME% form, so the expected word can only appear if the routine
    // replaces the variable before the start.
    qputenv("FLUVON_PROCS_TEST", "expanded");
    EXPECT_TRUE(ShellExecAndWait(QStringLiteral("sh"),
                                 QStringLiteral("-c \"echo %FLUVON_PROCS_TEST% > out.txt\""),
                                 QStringLiteral("open"), 1, fDir.path()));
    // Reading the file straight after the call relies on the call having waited for the program.
    // echo ends its line with \n alone, which FileLines does not split at, hence trimmed().
    EXPECT_EQ(FileLines(Path(QStringLiteral("out.txt"))).value(0).trimmed(),
              QStringLiteral("expanded"));
    qunsetenv("FLUVON_PROCS_TEST");

    EXPECT_FALSE(ShellExecAndWait(Path(QStringLiteral("missing-program")), QString(),
                                  QStringLiteral("open"), 1, fDir.path()));
    EXPECT_FALSE(ShellExecEx(Path(QStringLiteral("missing-program"))));
    // "open" is accepted above, while "print" is expected to fail for a program.
    EXPECT_FALSE(ShellExecEx(QStringLiteral("sh"), QString(), QStringLiteral("print")));
    EXPECT_FALSE(ShellExecEx(QString()));
}

TEST(YRKProcsWindows, PngFormShotRendersTheWindow) {
    QImage picture;
    EXPECT_FALSE(PngFormShot(picture, nullptr));
    QWidget window;
    window.resize(40, 30);
    ASSERT_TRUE(PngFormShot(picture, &window));
    // The picture is measured in device pixels, so it is divided by its ratio to get back to the
    // 40 by 30 of the window.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(40, 30));
    // A window without area gives no picture, just like a null window.
    window.resize(0, 0);
    EXPECT_FALSE(PngFormShot(picture, &window));

    // These three calls have no result to compare; the test passes if they return with a null
    // argument.
    WebBrowserPreview(nullptr);
    WebBrowserPrint(nullptr);
    ShowWindowInFront(nullptr);
}

TEST(YRKProcs, MulDivRoundsHalvesAwayFromZeroAndClamps) {
    // 3 * 1 / 2 is 1.5 and becomes 2, and -1.5 becomes -2, where integer division would cut both
    // towards zero.
    EXPECT_EQ(YRKProcs::MulDiv(3, 1, 2), 2);
    EXPECT_EQ(YRKProcs::MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(YRKProcs::MulDiv(16, 144, 96), 24);
    // The product is 2 to the power of 33, too large for 32 bits, and must end at the largest
    // int32_t instead of wrapping round.
    EXPECT_EQ(YRKProcs::MulDiv(1 << 30, 8, 1), std::numeric_limits<int32_t>::max());
    // A zero divisor gives -1, which is also a possible regular result, so a caller cannot tell
    // the two apart by the value.
    EXPECT_EQ(YRKProcs::MulDiv(5, 1, 0), -1);
}

} // namespace YRKProcsTest
