/*
 * Exercises a calculation document's undo history, its snapshot and its timed auto-save copies,
 * using a small valve document whose outlet is calculated from inlet and throttle. Tests change
 * inputs, which records a state and may write a copy, then undo, restore or reread and compare
 * values. The undo limit, the auto-save settings, the clock and the crash flag are shared by the
 * whole process, so helpers and tests put back what they borrow. The auto-save tests use a fixture
 * that replaces the clock, so waiting times pass without real delay. The start-up tests answer
 * message boxes through a recorder instead of showing them.
 */
#include "CalcActiveDocument.h"
#include "CalcFileTestDocument.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/uRegisterOptions.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkHistory.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A file that cannot be opened and an empty one both give an empty array, so a separate exists or
// isEmpty check is needed to tell that a copy is really there.
QByteArray ReadBytes(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The undo limit of the options for one test.
struct UndoLimit {
    // The old count is stored before the new one is set, because the options object is shared and
    // would otherwise carry this limit into later tests.
    explicit UndoLimit(int32_t Count) : saved(UMainOptions::MainOptions()->UndoCount()) {
        UMainOptions::MainOptions()->SetUndoCount(Count);
    }
    // Objects nested in one test unwind in reverse order, so an inner one puts back the outer
    // one's count before the outer one puts back the original.
    ~UndoLimit() { UMainOptions::MainOptions()->SetUndoCount(saved); }
    int32_t saved;
};

// The limit comes first: the document reads it when it is made.
struct ActiveValve : UndoLimit, TActiveDocument<TValveDocument> {
    // InitHistory records the starting state, so the count begins at 1 and three recorded changes
    // make it 4. As the first base, UndoLimit is also destroyed last, so the option changes back
    // only after the document is gone.
    explicit ActiveValve(int32_t UndoCount) : UndoLimit(UndoCount) { document.InitHistory(); }
};

// The limit counts undo steps, not states: a limit of 3 keeps 4 states, the current one and three
// to go back to.
TEST(CalcHistory, UndoCountBoundsTheStatesAndUndoWalksBack) {
    ActiveValve valve(3);
    TValveDocument& d = valve.document;
    ASSERT_EQ(d.HistoryCount(), 1);
    // The only state is the current one, so there is nothing to go back to, and the refused undo
    // must not use it up.
    EXPECT_FALSE(d.UnDo());
    EXPECT_EQ(d.HistoryCount(), 1);
    for (int i = 1; i <= 5; ++i)
        d.Inlet()->SetText(QString::number(i));
    // The starting state and five changes would make 6; the two oldest, the start and inlet 1,
    // have been dropped.
    EXPECT_EQ(d.HistoryCount(), 4);
    // The states kept: inlet 2, 3, 4 and the current 5.
    for (const char* expected : {"4", "3", "2"}) {
        ASSERT_TRUE(d.UnDo()) << expected;
        EXPECT_EQ(d.Inlet()->GetText(), QLatin1String(expected));
        // The outlet follows the unthrottled inlet, so equal values show that the calculation
        // matches the restored input rather than the state just left.
        EXPECT_EQ(d.Outlet()->GetValue(), d.Inlet()->GetValue());
        EXPECT_TRUE(d.GetActive());
        // Undo must leave its update bracket balanced; a counter above zero would mean the
        // document still counts as being updated.
        EXPECT_EQ(d.OwnUpdateCounter(), 0);
    }
    EXPECT_FALSE(d.GetCanUndo());
    EXPECT_FALSE(d.UnDo());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("2"));
    // Recording goes on from the state undone to.
    d.Throttled()->SetChecked(true);
    // Three undos have left one state, inlet 2, and the new change adds the second.
    EXPECT_EQ(d.HistoryCount(), 2);
    ASSERT_TRUE(d.UnDo());
    EXPECT_FALSE(d.Throttled()->GetChecked());
}

// A state that cannot be loaded must cost nothing: undo reports failure, the history keeps its
// length and the document keeps its values and stays active.
TEST(CalcHistory, UnreadableStateKeepsTheCurrentOne) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.Inlet()->SetText(QStringLiteral("1"));
    d.Inlet()->SetText(QStringLiteral("2"));
    d.Throttled()->SetChecked(true);
    ASSERT_EQ(d.HistoryCount(), 4);
    // The states are the start, inlet 1, inlet 2 and inlet 2 throttled. Counted from zero, number
    // 2 is the one the next undo would load.
    d.TruncateHistoryState(2);
    EXPECT_FALSE(d.UnDo());
    EXPECT_EQ(d.HistoryCount(), 4);
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("2"));
    EXPECT_TRUE(d.Throttled()->GetChecked());
    // Inlet 2 with the throttle on gives 1, so the outlet still belongs to the throttled state and
    // not to the half-read one.
    EXPECT_EQ(d.Outlet()->GetValue(), 1);
    EXPECT_TRUE(d.GetActive());
    EXPECT_FALSE(d.GetUndoing());
}

TEST(CalcHistory, UndoKeepsTheAdditionalDataOfEachState) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    auto* customer =
        qobject_cast<TFQAddDataStr*>(d.AdditionalDatas()->Add(TFQAddDataStr::ClassInfo()));
    customer->SetName(QStringLiteral("Kunde"));
    customer->SetData(QStringLiteral("ACME"));
    // Starting the history again makes the document with its field the first state. Without this,
    // the count below would depend on what adding and naming the field recorded.
    d.InitHistory();
    d.Inlet()->SetText(QStringLiteral("1"));
    // A field change is a change of its own.
    customer->SetData(QStringLiteral("Globex"));
    d.Inlet()->SetText(QStringLiteral("2"));
    // The start with ACME, inlet 1, Globex and inlet 2 make four states.
    ASSERT_EQ(d.HistoryCount(), 4);

    // Undo starts from a reset document: the fields must come from the state.
    for (const char* expected : {"Globex", "ACME"}) {
        // The first undo takes back inlet 2 and leaves Globex; the second takes back only the
        // field, so the inlet is 1 both times.
        ASSERT_TRUE(d.UnDo()) << expected;
        // The field is looked up in the document again instead of through customer, because undo
        // builds the fields anew from the state.
        ASSERT_EQ(d.AdditionalDatas()->Count(), 1);
        EXPECT_EQ(d.AdditionalDatas()->Items(0)->Name(), QStringLiteral("Kunde"));
        EXPECT_EQ(d.AdditionalDatas()->Items(0)->DataStr(), QLatin1String(expected));
        EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("1"));
    }
}

TEST(CalcHistory, LoweringTheLimitDropsTheOldestStatesAtOnce) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    for (int i = 1; i <= 7; ++i)
        d.Inlet()->SetText(QString::number(i));
    ASSERT_EQ(d.HistoryCount(), 8);
    // This limit counts states including the current one, unlike the option: 2 leaves inlet 7 and
    // inlet 6, which is one undo step.
    d.SetMaxHistoryCount(2);
    EXPECT_EQ(d.HistoryCount(), 2);
    ASSERT_TRUE(d.UnDo());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("6"));
}

// Lowering the option does not reach an open document at once. The undo already on offer still
// works, and the new limit takes effect along with it.
TEST(CalcHistory, UndoAfterTheOptionsLoweredTheLimit) {
    for (const int32_t limit : {0, 1}) {
        ActiveValve valve(10);
        TValveDocument& d = valve.document;
        for (int i = 1; i <= 3; ++i)
            d.Inlet()->SetText(QString::number(i));
        ASSERT_EQ(d.HistoryCount(), 4);
        // Only the option changes here, not the document's own limit. The saved count in
        // ActiveValve is untouched, so the original still returns at the end of each pass.
        UMainOptions::MainOptions()->SetUndoCount(limit);
        ASSERT_TRUE(d.UnDo()) << limit;
        EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("2"));
        // Undo alone would leave three of the four states; at most one shows that the lowered
        // limit was applied as well.
        EXPECT_LE(d.HistoryCount(), 1);
        EXPECT_FALSE(d.UnDo());
        EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("2"));
        EXPECT_TRUE(d.GetActive());
    }
}

TEST(CalcHistory, InactiveDocumentRecordsNothing) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.SetActive(false);
    // Clearing comes after switching off, so a state found at the end can only have been recorded
    // by an inactive document.
    d.ClearHistory();
    d.BeginUpdate();
    // Ending an update and starting the history are both ways to record a state, and neither may
    // do so here.
    d.EndUpdate(true, false);
    d.InitHistory();
    EXPECT_EQ(d.HistoryCount(), 0);
}

TEST(CalcHistory, HistoryTravelsWithTheComponentStreamButNotIntoItsStates) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.Inlet()->SetText(QStringLiteral("1"));
    d.Inlet()->SetText(QStringLiteral("2"));
    TMemoryStream history;
    d.WriteHistory(history);
    // Writing leaves the position at the end of the stream, so it must go back to the start before
    // reading.
    history.SetPosition(0);
    ActiveValve other(10);
    other.document.ReadHistory(history);
    // The three states read, start, 1 and 2, replace the single starting state of the other
    // document instead of being added to it.
    EXPECT_EQ(other.document.HistoryCount(), 3);
    ASSERT_TRUE(other.document.UnDo());
    EXPECT_EQ(other.document.Inlet()->GetText(), QStringLiteral("1"));

    // A damaged block leaves the history as it was.
    TMemoryStream damaged(history.Bytes().left(12));
    other.document.ReadHistory(damaged);
    EXPECT_EQ(other.document.HistoryCount(), 2);
    // The position returns to where reading began, so the caller can still read the same bytes as
    // something else.
    EXPECT_EQ(damaged.Position(), 0);
}

TEST(CalcHistory, SnapshotRestoresTheValuesOfItsTime) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.Inlet()->SetText(QStringLiteral("5"));
    // Nothing taken: the document stays as it is.
    EXPECT_FALSE(d.RestoreFromSnapShot());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("5"));
    // The snapshot holds inlet 5 in unit 0, not throttled and with a calculated outlet; the next
    // four lines change each of these.
    d.TakeSnapShot();
    d.Inlet()->SetText(QStringLiteral("7"));
    d.Inlet()->SetCalcUnitNo(1);
    d.Throttled()->SetChecked(true);
    d.Outlet()->OverruleValue(1.5, false);
    ASSERT_TRUE(d.RestoreFromSnapShot());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("5"));
    EXPECT_EQ(d.Inlet()->GetCalcUnitNo(), 0);
    EXPECT_FALSE(d.Throttled()->GetChecked());
    EXPECT_FALSE(d.Outlet()->GetOverruled());
    // With the overruled 1.5 gone, the outlet is calculated from the restored inlet again and
    // gives 5.
    EXPECT_EQ(d.Outlet()->GetValue(), 5);
    EXPECT_TRUE(d.GetActive());
    EXPECT_EQ(d.OwnUpdateCounter(), 0);
    // Restoring clears it.
    EXPECT_FALSE(d.RestoreFromSnapShot());
}

TEST(CalcHistory, UnreadableSnapshotLeavesTheDocumentAsItWas) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.Inlet()->SetText(QStringLiteral("5"));
    d.TakeSnapShot();
    d.Inlet()->SetText(QStringLiteral("7"));
    // Makes the restore fail while it is loading, when the document has already begun to take over
    // the snapshot.
    d.FailNextLoaded = true;
    EXPECT_FALSE(d.RestoreFromSnapShot());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("7"));
    EXPECT_TRUE(d.GetActive());
    EXPECT_FALSE(d.GetUndoing());
    // A further change proves that calculation goes on after the failed restore and that the
    // document is not stuck in a loading state.
    d.Inlet()->SetText(QStringLiteral("8"));
    EXPECT_EQ(d.Outlet()->GetValue(), 8);
}

// Auto-save on into a temporary folder and a clock the test moves.
class CalcAutoSave : public ::testing::Test {
protected:
    void SetUp() override {
        doAutoSave = BasicDecl::DoAutoSave;
        folder = BasicDecl::AutoSaveFolder;
        BasicDecl::DoAutoSave = true;
        BasicDecl::AutoSaveFolder = dir.path();
        // The function captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later call would read a dead object.
        CompCalcLink::SetNowFunction([this] { return now; });
    }
    void TearDown() override {
        CompCalcLink::SetNowFunction({});
        BasicDecl::DoAutoSave = doAutoSave;
        BasicDecl::AutoSaveFolder = folder;
    }
    // Time is counted in days, so 31 seconds add 31 / 86400, about 0.00036. A negative value turns
    // the clock back.
    void After(int Seconds) { now += Seconds / 86400.0; }

    // Each test gets a new fixture and so an empty folder, which is deleted with its contents at
    // the end. The file counts in the tests rely on this.
    QTemporaryDir dir;
    TDateTime now = 46000.5;
    bool doAutoSave = false;
    QString folder;
};

TEST_F(CalcAutoSave, CopyIsWrittenAtMostEvery30SecondsUnderTheGUID) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    const QString name = dir.filePath(d.GetGUIDAsStr() + QStringLiteral(".FCV"));
    EXPECT_EQ(d.AutoSaveFileName(), name);
    EXPECT_TRUE(name.contains(QLatin1Char('{')));

    d.Inlet()->SetText(QStringLiteral("1"));
    // No time has passed since the document was made, so the first change is too early for a copy.
    EXPECT_FALSE(QFile::exists(name));
    After(31);
    d.Inlet()->SetText(QStringLiteral("2"));
    ASSERT_TRUE(QFile::exists(name));
    const QByteArray first = ReadBytes(name);
    After(20);
    d.Inlet()->SetText(QStringLiteral("3"));
    // Only 20 seconds have passed since the last copy; the 11 that follow make 31 and let the next
    // change write.
    EXPECT_EQ(ReadBytes(name), first);
    After(11);
    d.Inlet()->SetText(QStringLiteral("4"));
    EXPECT_NE(ReadBytes(name), first);
    // One file means that rewriting reuses the same name and leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    // The clock put back an hour: the next change writes, the one after waits again.
    const QByteArray second = ReadBytes(name);
    After(-3600);
    d.Inlet()->SetText(QStringLiteral("5"));
    EXPECT_NE(ReadBytes(name), second);
    const QByteArray third = ReadBytes(name);
    After(10);
    d.Inlet()->SetText(QStringLiteral("6"));
    EXPECT_EQ(ReadBytes(name), third);

    // The copy is an ordinary calculation file; read, it gets a new identity.
    ActiveValve reader(10);
    {
        TMessageRecorder boxes;
        ASSERT_TRUE(reader.document.ReadFromFile(name, true));
    }
    // The copy holds 5, not 6, because the last change came 10 seconds after a write and was not
    // saved.
    EXPECT_EQ(reader.document.Inlet()->GetText(), QStringLiteral("5"));
    // With the same name, both documents would overwrite each other's copy.
    EXPECT_NE(reader.document.AutoSaveFileName(), name);

    // A manual save removes the copy.
    ASSERT_TRUE(d.SaveToFile(dir.filePath(QStringLiteral("saved.FCV")), true));
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(CalcAutoSave, FailedSaveKeepsTheCopyOfTheUnsavedWork) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.Inlet()->SetText(QStringLiteral("6"));
    // A direct call writes at once; the 30 seconds only hold back the copies made on a change.
    d.AutoSave();
    const QString copy = d.AutoSaveFileName();
    ASSERT_TRUE(QFile::exists(copy));
    d.FailInSaveToTag = true;
    // The copy may be removed only after the file has been written, so an exception on the way
    // must leave it in place.
    EXPECT_THROW(d.SaveToFile(dir.filePath(QStringLiteral("failed.FCV")), true), Exception);
    d.FailInSaveToTag = false;
    EXPECT_TRUE(QFile::exists(copy));
    TFQFile file;
    file.Load(copy);
    EXPECT_EQ(file.GetParamValue(QStringLiteral("Inlet")), d.Inlet()->GetValue());
    // Saved, the copy has served its purpose.
    ASSERT_TRUE(d.SaveToFile(dir.filePath(QStringLiteral("saved.FCV")), true));
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(CalcAutoSave, InactiveOrSuppressedDocumentWritesNoCopy) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.SetSuppressAutosave(true);
    // Enough time has passed for a copy, so only the suppression can be what prevents it.
    After(31);
    d.Inlet()->SetText(QStringLiteral("1"));
    d.SetSuppressAutosave(false);
    d.SetActive(false);
    d.AutoSave();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CalcAutoSave, FailedOrShorterWriteLeavesAWholeCopy) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    const QString name = d.AutoSaveFileName();
    // The long note makes the first copy clearly larger than the last one, which the size
    // comparison below needs.
    d.Inlet()->GetStringListNotes()->SetText(QString(20000, QLatin1Char('x')));
    After(31);
    d.Inlet()->SetText(QStringLiteral("1"));
    const QByteArray longCopy = ReadBytes(name);
    ASSERT_FALSE(longCopy.isEmpty());

    // The tag form fails halfway: the copy holds the current state in the
    // old form, which opens like any calculation file.
    d.Inlet()->SetText(QStringLiteral("2"));
    d.FailInSaveToTag = true;
    // Unlike SaveToFile, which throws on this failure, AutoSave falls back to the other file form,
    // so the latest work is still kept.
    d.AutoSave();
    d.FailInSaveToTag = false;
    EXPECT_FALSE(UFQFile::IsFQ7File(name));
    {
        ActiveValve reader(10);
        ASSERT_TRUE(reader.document.ReadFromFile(name, true));
        EXPECT_EQ(reader.document.Inlet()->GetText(), QStringLiteral("2"));
    }

    // A shorter copy replaces the longer one as a whole.
    d.Inlet()->GetStringListNotes()->SetText(QString());
    d.AutoSave();
    const QByteArray shortCopy = ReadBytes(name);
    EXPECT_LT(shortCopy.size(), longCopy.size());
    TFQFile file;
    // Loading the file shows that no tail of an earlier, longer copy was left behind the new
    // content.
    file.Load(name);
    EXPECT_EQ(file.GetParamValue(QStringLiteral("Inlet")), d.Inlet()->GetValue());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).size() == 1);
}

TEST_F(CalcAutoSave, OrderlyEndDeletesOnlyTheCopiesOfThisRun) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.AutoSave();
    const QString own = d.AutoSaveFileName();
    ASSERT_TRUE(QFile::exists(own));
    // The first name looks just like a copy, as another run would leave it. Deleting by name
    // pattern would take it too, so the clean-up must go by the files this run has written.
    const QStringList foreign{
        dir.filePath(QStringLiteral("{00000000-0000-0000-0000-000000000001}.FCV")),
        dir.filePath(QStringLiteral("notes.txt"))};
    for (const QString& name : foreign) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("other");
    }
    uRegisterOptions::RegWriteBool(QStringLiteral("General"), QStringLiteral("Crash"), true);
    CompCalcLink::ClearAutoSaveFolder();
    EXPECT_FALSE(QFile::exists(own));
    for (const QString& name : foreign)
        EXPECT_TRUE(QFile::exists(name)) << qPrintable(name);
    // The default is true, so a missing value would fail here as well; the flag must really have
    // been written as false.
    EXPECT_FALSE(
        uRegisterOptions::RegReadBool(QStringLiteral("General"), QStringLiteral("Crash"), true));
    EXPECT_FALSE(CompCalcLink::WrittenAutoSaveFiles().contains(own));
}

TEST_F(CalcAutoSave, StartAfterACrashOffersToSwitchAutoSaveOn) {
    using namespace uRegisterOptions;
    const bool option = GetAutoSaveOption();
    SetAutoSaveOption(false);
    // An orderly previous run: no question.
    RegWriteBool(QStringLiteral("General"), QStringLiteral("Crash"), false);
    {
        TMessageRecorder boxes;
        CompCalcLink::OpenAutoSaveFolder(false);
        EXPECT_TRUE(boxes.Shown.empty());
    }
    // Starting sets the flag, and only an orderly end clears it. The next call comes without such
    // an end and therefore sees a crash.
    EXPECT_TRUE(RegReadBool(QStringLiteral("General"), QStringLiteral("Crash"), false));
    // The crash flag is still set: the user is asked and declines.
    {
        TMessageRecorder boxes([](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
        CompCalcLink::OpenAutoSaveFolder(false);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.Shown[0].Text.endsWith(
            QStringLiteral("Moechten Sie jetzt die Funktion Auto-Speichern aktivieren?")));
    }
    // SetUp had switched this on; starting takes it from the stored option, which is off and stays
    // off after the answer No.
    EXPECT_FALSE(BasicDecl::DoAutoSave);
    EXPECT_FALSE(GetAutoSaveOption());
    SetAutoSaveOption(option);
}

TEST_F(CalcAutoSave, CopyOfANewerFileLeavesTheDocumentMarkedAsNewer) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    // A number above the 1100 this program writes makes the document count as coming from a newer
    // program.
    d.SetVersionNo(1200);
    d.AutoSave();
    // The copy is this program's file ...
    TFQFile copy;
    copy.Load(d.AutoSaveFileName());
    EXPECT_EQ(copy.AttributeAsInteger(copy.CalculationInfoTag(), QStringLiteral("VersionNo"), 0),
              1100);
    // ... while the engineer is still asked before the newer file is overwritten.
    EXPECT_EQ(d.GetVersionNo(), 1200);
    // Put back at the end, so that nothing the save does to this setting reaches later tests.
    const auto saved = CompCalcLink::cQueryMessages;
    TMessageRecorder boxes([](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    // With false as the second argument the save may ask, and the answer No makes it return false.
    EXPECT_FALSE(d.SaveToFile(dir.filePath(QStringLiteral("newer.FCV")), false));
    EXPECT_EQ(boxes.Shown.size(), 1u);
    CompCalcLink::cQueryMessages = saved;
}

TEST_F(CalcAutoSave, CopyInTheOldFormCarriesNoUndoStates) {
    ActiveValve valve(10);
    TValveDocument& d = valve.document;
    d.SetOldFileFormat(true);
    for (int i = 1; i <= 3; ++i)
        d.Inlet()->SetText(QString::number(i));
    ASSERT_EQ(d.HistoryCount(), 4);
    d.AutoSave();
    const QByteArray copy = ReadBytes(d.AutoSaveFileName());
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_FALSE(copy.contains("History"));
    // Leaving the states out of the copy must not touch the live document, so its history and its
    // undoing flag are checked too.
    EXPECT_EQ(d.HistoryCount(), 4);
    EXPECT_FALSE(d.GetUndoing());
    ActiveValve reader(10);
    ASSERT_TRUE(reader.document.ReadFromFile(d.AutoSaveFileName(), true));
    EXPECT_EQ(reader.document.Inlet()->GetText(), QStringLiteral("3"));
}

TEST_F(CalcAutoSave, RemovingACopyDeletesThatFileAndNothingElse) {
    ActiveValve valve(10);
    valve.document.AutoSave();
    const QString own = valve.document.AutoSaveFileName();
    ASSERT_TRUE(QFile::exists(own));
    const QString other =
        dir.filePath(QStringLiteral("{00000000-0000-0000-0000-000000000001}.FCV"));
    // This local hides the fixture's member of the same name; TearDown still restores the setting
    // from the member.
    const QString folder =
        dir.filePath(QStringLiteral("{00000000-0000-0000-0000-000000000002}.FCV"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("other");
    }
    // The folder is named like a copy and has something inside, so a recursive delete would show
    // as well.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    // A pattern or a folder in place of a copy's name removes nothing.
    CompCalcLink::RemoveAutoSaveFile(QStringLiteral("*"), QStringLiteral("FCV"));
    CompCalcLink::RemoveAutoSaveFile(QStringLiteral("{00000000-0000-0000-0000-000000000002}"),
                                     QStringLiteral("FCV"));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inner")).isDir());

    // An exact name is enough here, even for a file this run did not write as a copy;
    // ClearAutoSaveFolder would have left it.
    CompCalcLink::RemoveAutoSaveFile(QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
                                     QStringLiteral("FCV"));
    EXPECT_FALSE(QFile::exists(other));
    valve.document.DeleteAutoSaveFile();
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_FALSE(CompCalcLink::WrittenAutoSaveFiles().contains(own));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Takes the folders the shell would open.
class TFolderOpener : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so Open has to be invokable and the class needs its
    // meta-object, which the moc file at the end supplies.
    TFolderOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TFolderOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void Open(const QUrl& Url) { Opened.append(Url.toLocalFile()); }
    QStringList Opened;
};

TEST_F(CalcAutoSave, StartAfterACrashOffersTheFolderOfTheCopies) {
    using namespace uRegisterOptions;
    const bool option = GetAutoSaveOption();
    // The tick switches auto-save off, whatever the answer is. The first case opens the folder and
    // keeps auto-save on; the second opens nothing and ends with it off. In the third no copy
    // exists, so no box appears and the prepared Yes and tick have no effect.
    const struct {
        bool HoldsCopy;
        TModalResult Answer;
        bool Ticked;
        bool Asked, Opened, AutoSaveAfter;
    } cases[] = {
        {true, mrYes, false, true, true, true},
        {true, mrNo, true, true, false, false},
        {false, mrYes, true, false, false, true},
    };
    for (const auto& c : cases) {
        SetAutoSaveOption(true);
        RegWriteBool(QStringLiteral("General"), QStringLiteral("Crash"), true);
        BasicDecl::DoAutoSave = true;
        // The folder lies below the user's data, which the test program redirects.
        const QString folder = UMainOptions::MainOptions()->GetAutoSaveFolder();
        ASSERT_FALSE(folder.isEmpty());
        // Each case starts from an empty folder; a copy left over from the case before would make
        // the third one ask.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (c.HoldsCopy) {
            QFile copy(QDir(folder).filePath(
                QStringLiteral("{00000000-0000-0000-0000-00000000000A}.FCV")));
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            copy.write("copy");
        }
        // Both settings are emptied first, so the values checked below can only come from the
        // call.
        BasicDecl::DoAutoSave = false;
        BasicDecl::AutoSaveFolder.clear();
        TFolderOpener opener;
        TMessageRecorder boxes([&](YRKComCtrls::TMessageDlgContent& Box) {
            Box.Checked = c.Ticked;
            return c.Answer;
        });
        CompCalcLink::OpenAutoSaveFolder(false);
        ASSERT_EQ(boxes.Shown.size(), c.Asked ? 1u : 0u) << c.HoldsCopy;
        if (c.Asked) {
            EXPECT_EQ(boxes.Shown[0].DlgType, mtConfirmation);
            EXPECT_EQ(boxes.Shown[0].CheckBoxText, QStringLiteral("Auto-Speichern abschalten"));
            EXPECT_EQ(boxes.Shown[0].Text,
                      QStringLiteral("Die letzte Sitzung von FLUVON wurde nicht korrekt beendet.\r"
                                     "Nicht gespeicherte Berechnungen koennen wiederhergestellt "
                                     "werden.\r\rMoechten Sie jetzt den Ordner mit den nicht "
                                     "gespeicherten Berechnungen oeffnen?"));
        }
        EXPECT_EQ(opener.Opened, c.Opened ? QStringList{folder} : QStringList());
        EXPECT_EQ(BasicDecl::AutoSaveFolder, folder);
        EXPECT_EQ(BasicDecl::DoAutoSave, c.AutoSaveAfter);
        EXPECT_EQ(GetAutoSaveOption(), c.AutoSaveAfter);
        // The flag stays set after the question, since it now marks the session that has just
        // started.
        EXPECT_TRUE(RegReadBool(QStringLiteral("General"), QStringLiteral("Crash"), false));
        QDir(folder).removeRecursively();
    }
    SetAutoSaveOption(option);
}

TEST_F(CalcAutoSave, StartAfterACrashSwitchesAutoSaveOnWhenAsked) {
    using namespace uRegisterOptions;
    const bool option = GetAutoSaveOption();
    SetAutoSaveOption(false);
    RegWriteBool(QStringLiteral("General"), QStringLiteral("Crash"), true);
    BasicDecl::DoAutoSave = false;
    BasicDecl::AutoSaveFolder.clear();
    {
        TMessageRecorder boxes(
            [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrYes); });
        CompCalcLink::OpenAutoSaveFolder(false);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        // Auto-save was off, so the text speaks only of the bad ending and offers no recovery of
        // calculations.
        EXPECT_EQ(boxes.Shown[0].Text,
                  QStringLiteral("Die letzte Sitzung von FLUVON wurde nicht korrekt beendet.\r\r"
                                 "Moechten Sie jetzt die Funktion Auto-Speichern aktivieren?"));
    }
    EXPECT_TRUE(BasicDecl::DoAutoSave);
    EXPECT_TRUE(GetAutoSaveOption());
    EXPECT_TRUE(BasicDecl::AutoSaveFolder.endsWith(QStringLiteral("/AutoSave")));
    // Switching on also creates the folder, so the first copy has a place to go.
    EXPECT_TRUE(QFileInfo(BasicDecl::AutoSaveFolder).isDir());
    EXPECT_TRUE(RegReadBool(QStringLiteral("General"), QStringLiteral("Crash"), false));
    SetAutoSaveOption(option);
}

} // namespace

#include "CompCalcLinkHistoryTest.moc"
