// The open-file list and the file connectors: events, their order, and the
// life of the objects a connector keeps per file.
#include "core/document/UFQFileList.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Shared by the connector objects and the recorder's handlers, so comparing the whole list checks
// the order across both. Setup steps write to it too, which is why the tests clear it just before
// the step they look at.
QStringList gLog;

// The cast is unchecked, so this suits only events whose sender is a TFQFile. A null sender gives
// "-", while an unnamed file gives an empty text, so an entry can end in a blank, as in "before ".
QString NameOf(QObject* Sender) {
    auto* file = static_cast<TFQFile*>(Sender);
    return file ? file->FileName() : QStringLiteral("-");
}

// The object a test connector keeps per file; writes what happens to gLog.
class TRecordingObj : public TFQFileConnectorObj {
public:
    TRecordingObj() { gLog << QStringLiteral("create"); }
    // Reads the file's name while being destroyed. An entry such as "free obj gone" therefore also
    // shows that the object was still linked to its file, and the file still usable, at that
    // moment.
    ~TRecordingObj() override {
        gLog << QStringLiteral("free obj ") +
                    (FQFile() ? FQFile()->FileName() : QStringLiteral("-"));
    }
    void AfterLoad(QObject* Sender) override { gLog << QStringLiteral("load ") + NameOf(Sender); }
    void BeforeSave(QObject* Sender) override { gLog << QStringLiteral("save ") + NameOf(Sender); }
    void FileNameChange(QObject* Sender) override {
        gLog << QStringLiteral("name ") + NameOf(Sender);
    }
    void GUIDChange(QObject* Sender) override {
        gLog << QStringLiteral("guid ") + static_cast<TFQFile*>(Sender)->GUID().toString();
    }
    // Only a real file is logged, not a reset to null. The name is the one at the time of
    // attaching, so a file just made by the list logs "attach " with nothing after it.
    void SetFQFile(TFQFile* Value) override {
        TFQFileConnectorObj::SetFQFile(Value);
        if (Value) gLog << QStringLiteral("attach ") + Value->FileName();
    }
};

// Handlers on a list's events and on files' OnFree.
struct TListRecorder {
    // Logs the GUID because a file has no name yet when it is announced; AddNamed sets the name
    // after Add has returned.
    void AddFile(QObject* Sender) {
        gLog << QStringLiteral("add ") + static_cast<TFQFile*>(Sender)->GUID().toString();
    }
    void BeforeDelFile(QObject* Sender) { gLog << QStringLiteral("before ") + NameOf(Sender); }
    // Leaves the sender alone: when Delete also frees the file, this event follows the file's own
    // OnFree, so the file may be gone by now.
    void DelFile(QObject*) { gLog << QStringLiteral("del"); }
    void ListFree(QObject*) { gLog << QStringLiteral("list free"); }
    void FileFree(QObject* Sender) { gLog << QStringLiteral("file free ") + NameOf(Sender); }

    // The list keeps handlers that point to this recorder. The global list outlives a test, so the
    // handlers have to be taken off again before the recorder dies.
    void Watch(TFQFileList* List) {
        List->OnAddFile()->Add(this, &TListRecorder::AddFile);
        List->OnBeforeDelFile()->Add(this, &TListRecorder::BeforeDelFile);
        List->OnDelFile()->Add(this, &TListRecorder::DelFile);
        List->OnFree()->Add(this, &TListRecorder::ListFree);
    }
    // TearDown calls this for every test of the fixture, also for those that did not call Watch.
    void Unwatch(TFQFileList* List) {
        List->OnAddFile()->Delete(this, &TListRecorder::AddFile);
        List->OnBeforeDelFile()->Delete(this, &TListRecorder::BeforeDelFile);
        List->OnDelFile()->Delete(this, &TListRecorder::DelFile);
        List->OnFree()->Delete(this, &TListRecorder::ListFree);
    }
};

// Works on the global list and leaves it as it found it.
class FQFileList : public ::testing::Test {
protected:
    // The global list may already hold files, so the tests compare with this base count and not
    // with zero.
    void SetUp() override {
        gLog.clear();
        fList = UFQFile::FQFileList();
        ASSERT_NE(fList, nullptr);
        fBaseCount = fList->Count();
    }
    // Handlers come off first, so the clean-up does not run into the recorder. The pointers in
    // fMade may be stale; IndexOf looks them up in the list before anything is deleted, and a file
    // no longer listed is skipped.
    void TearDown() override {
        fRecorder.Unwatch(fList);
        for (TFQFile* f : fMade)
            if (fList->IndexOf(f) >= 0) fList->Delete(f, true);
        EXPECT_EQ(fList->Count(), fBaseCount);
    }
    // With a connector attached, this logs the object's creation, its attaching and the name
    // change. Tests that want just the later events clear gLog afterwards.
    TFQFile* AddNamed(const QString& Name) {
        TFQFile* f = fList->Add();
        fMade << f;
        f->SetFileName(Name);
        return f;
    }

    TFQFileList* fList = nullptr;
    int32_t fBaseCount = 0;
    QList<TFQFile*> fMade;
    TListRecorder fRecorder;
};

// The GUIDs made here agree in their first 15 bytes and differ in the last one alone, so a
// comparison that stopped early would take one file for another.
QUuid GuidWithLastByte(uint8_t Last) {
    return QUuid(0x12345678, 0x9abc, 0xdef0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, Last);
}

} // namespace

TEST_F(FQFileList, FileOfGUIDAnnouncesTheNewFileBeforeGivingItTheGUID) {
    TFQFileConnector<TRecordingObj> connector;
    // The connector is attached before the recorder, which fits the expected log: create and
    // attach come ahead of "add". Watching first would put the recorder's handler ahead of the
    // connector's.
    connector.SetFQFileList(fList);
    fRecorder.Watch(fList);
    gLog.clear();
    const QUuid guid = GuidWithLastByte(1);

    TFQFile* file = fList->FileOfGUID(guid, true);
    fMade << file;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GUID(), guid);
    EXPECT_EQ(fList->Count(), fBaseCount + 1);
    // The object is made when the file is announced (still with its own
    // GUID) and then receives the GUID change.
    ASSERT_EQ(gLog.size(), 4);
    EXPECT_EQ(gLog[0], QStringLiteral("create"));
    EXPECT_EQ(gLog[1], QStringLiteral("attach "));
    EXPECT_TRUE(gLog[2].startsWith(QStringLiteral("add ")));
    // A handler of OnAddFile sees a provisional GUID. Code that files something under the GUID has
    // to follow the later GUID change as well.
    EXPECT_NE(gLog[2], QStringLiteral("add ") + guid.toString());
    EXPECT_EQ(gLog[3], QStringLiteral("guid ") + guid.toString());
    EXPECT_EQ(connector.ObjOfFile(file)->FQFile(), file);

    // Found again: the same object, nothing fired.
    gLog.clear();
    // For a GUID already in the list the second argument makes no difference: no second file is
    // made.
    EXPECT_EQ(fList->FileOfGUID(guid, true), file);
    EXPECT_EQ(fList->FileOfGUID(guid, false), file);
    EXPECT_TRUE(gLog.isEmpty());
    EXPECT_EQ(fList->Count(), fBaseCount + 1);
}

TEST_F(FQFileList, FileOfGUIDWithoutAutoCreateChangesNothing) {
    fRecorder.Watch(fList);
    EXPECT_EQ(fList->FileOfGUID(GuidWithLastByte(2), false), nullptr);
    EXPECT_EQ(fList->Count(), fBaseCount);
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(FQFileList, IndexOfGUIDComparesEveryByte) {
    TFQFile* a = AddNamed(QStringLiteral("a"));
    TFQFile* b = AddNamed(QStringLiteral("b"));
    a->SetGUID(GuidWithLastByte(0x10));
    b->SetGUID(GuidWithLastByte(0x11));
    // The expected index is asked for by pointer, since the positions depend on how many files the
    // list held before the test.
    EXPECT_EQ(fList->IndexOf(GuidWithLastByte(0x10)), fList->IndexOf(a));
    EXPECT_EQ(fList->IndexOf(GuidWithLastByte(0x11)), fList->IndexOf(b));
    EXPECT_EQ(fList->IndexOf(GuidWithLastByte(0x12)), -1);
    EXPECT_EQ(fList->FileOfGUID(GuidWithLastByte(0x11), false), b);
}

TEST_F(FQFileList, IndexOfFileNameIgnoresLetterCaseAndTakesTheLowest) {
    TFQFile* first = AddNamed(QStringLiteral("/data/Valve.fcv"));
    // Differs from the first name in letter case alone and stands behind it, so no look-up by name
    // can reach it; that is why its pointer is not kept.
    AddNamed(QStringLiteral("/data/valve.FCV"));
    TFQFile* other = AddNamed(QStringLiteral("/data/other.fcv"));
    // The last two misses show that the name is compared as a whole: a trailing blank is not
    // trimmed and a missing extension is not filled in.
    const struct {
        const char* Name;
        TFQFile* Expected;
    } cases[] = {
        {"/data/Valve.fcv", first},  {"/DATA/VALVE.FCV", first},    {"/data/OTHER.fcv", other},
        {"/data/none.fcv", nullptr}, {"/data/Valve.fcv ", nullptr}, {"/data/Valve", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fList->IndexOf(QString::fromLatin1(c.Name)),
                  c.Expected ? fList->IndexOf(c.Expected) : -1)
            << c.Name;
}

TEST_F(FQFileList, DeleteByIndexOutsideTheListDoesNothing) {
    AddNamed(QStringLiteral("kept"));
    fRecorder.Watch(fList);
    const int32_t count = fList->Count();
    // With a count of 1 these are -1, 1 and 4, so the first index past the end is covered. Delete
    // ignores such an index, whereas Insert and Items throw EListError for theirs.
    for (int32_t index : {-1, count, count + 3}) {
        fList->Delete(index);
        EXPECT_EQ(fList->Count(), count) << index;
    }
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(FQFileList, DeleteWithFreeFiresEachEventOnce) {
    fRecorder.Watch(fList);
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(fList);
    TFQFile* file = AddNamed(QStringLiteral("gone"));
    file->OnFree()->Add(&fRecorder, &TListRecorder::FileFree);
    gLog.clear();

    fList->Delete(file, true);
    fMade.removeOne(file);
    // The object goes while its file still lives, then the file fires its own OnFree, and "del"
    // comes last.
    EXPECT_EQ(gLog, QStringList({"before gone", "free obj gone", "file free gone", "del"}));
    EXPECT_EQ(fList->Count(), fBaseCount);
    // A leftover entry would be dangerous, since a later file could get the same address and be
    // taken for the old one.
    EXPECT_FALSE(connector.FileHasObj(file));
}

TEST_F(FQFileList, DeleteWithoutFreeKeepsTheFile) {
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(fList);
    TFQFile* file = AddNamed(QStringLiteral("kept"));
    gLog.clear();
    fList->Delete(file, false);
    // The object's life follows membership of the list, not the life of the file: it is freed
    // although the file stays usable.
    EXPECT_EQ(gLog, QStringList({"free obj kept"}));
    EXPECT_EQ(fList->IndexOf(file), -1);
    EXPECT_EQ(file->FileName(), QStringLiteral("kept"));
    // From here the caller owns the file, so the fixture must forget it before it is deleted by
    // hand.
    fMade.removeOne(file);
    delete file; // no longer listed: its own removal finds nothing
    EXPECT_EQ(fList->Count(), fBaseCount);
}

TEST_F(FQFileList, DestroyingAFileFreesItsObjectAndLeavesTheList) {
    fRecorder.Watch(fList);
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(fList);
    TFQFile* file = AddNamed(QStringLiteral("direct"));
    file->OnFree()->Add(&fRecorder, &TListRecorder::FileFree);
    gLog.clear();

    fMade.removeOne(file);
    delete file;
    // Unlike Delete with freeing, "del" comes before "file free" here: the destructor takes the
    // file off the list before the file's OnFree handlers run.
    EXPECT_EQ(gLog, QStringList({"before direct", "free obj direct", "del", "file free direct"}));
    EXPECT_FALSE(connector.FileHasObj(file));
    EXPECT_EQ(fList->Count(), fBaseCount);
}

TEST_F(FQFileList, ConnectorForwardsTheFileEventsToItsObject) {
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(fList);
    TFQFile* file = AddNamed(QStringLiteral("f"));
    gLog.clear();

    file->SetFileName(QStringLiteral("g"));
    TMemoryStream stream;
    file->SaveToStream(stream, false);
    // After saving, the stream stands at its end; without going back to the start, loading would
    // find nothing to read.
    stream.SetPosition(0);
    file->LoadFromStream(stream);
    file->CreateNewGUID();
    // Four steps, four entries: loading the file's own bytes fires no extra name or GUID event.
    ASSERT_EQ(gLog.size(), 4);
    EXPECT_EQ(gLog[0], QStringLiteral("name g"));
    EXPECT_EQ(gLog[1], QStringLiteral("save g"));
    EXPECT_EQ(gLog[2], QStringLiteral("load g"));
    EXPECT_EQ(gLog[3], QStringLiteral("guid ") + file->GUID().toString());
}

TEST_F(FQFileList, AttachingAConnectorMakesOneObjectPerFileInListOrder) {
    TFQFile* files[] = {AddNamed(QStringLiteral("f0")), AddNamed(QStringLiteral("f1")),
                        AddNamed(QStringLiteral("f2"))};
    // Handler counts before any connector is attached, as the baseline for the check after its
    // destruction.
    QList<int32_t> handlers;
    for (TFQFile* f : files)
        handlers << f->OnFree()->Count();
    gLog.clear();
    {
        TFQFileConnector<TRecordingObj> connector;
        connector.SetFQFileList(fList);
        // Filtered by the "f" of the names made here, because files already in the global list
        // would get objects too.
        QStringList attached = gLog.filter(QStringLiteral("attach f"));
        EXPECT_EQ(attached, QStringList({"attach f0", "attach f1", "attach f2"}));
        for (TFQFile* f : files) {
            ASSERT_TRUE(connector.FileHasObj(f));
            EXPECT_EQ(connector.ObjOfFile(f)->FQFile(), f);
        }
        EXPECT_NE(connector.ObjOfFile(files[0]), connector.ObjOfFile(files[1]));

        // Detaching frees every object and forgets the files.
        gLog.clear();
        connector.SetFQFileList(nullptr);
        EXPECT_EQ(gLog.filter(QStringLiteral("free obj f")).size(), 3);
        EXPECT_FALSE(connector.FileHasObj(files[0]));
        EXPECT_EQ(connector.ObjOfFile(files[0]), nullptr);

        // Attached again, then destroyed with the files still open.
        connector.SetFQFileList(fList);
        gLog.clear();
    }
    EXPECT_EQ(gLog.filter(QStringLiteral("free obj f")).size(), 3);
    // Nothing of the connector stays registered on the files.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(files[i]->OnFree()->Count(), handlers[i]) << i;
}

TEST_F(FQFileList, AFileMadeDirectlyIsListedButGetsNoObject) {
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(fList);
    fRecorder.Watch(fList);
    gLog.clear();

    // The constructor enters the file in the global list but does not fire OnAddFile, so the
    // connector learns nothing of it. Its deletion still fires both removal events.
    auto* file = new TFQFile();
    EXPECT_GE(fList->IndexOf(file), 0);
    EXPECT_EQ(fList->Count(), fBaseCount + 1);
    EXPECT_FALSE(connector.FileHasObj(file));
    EXPECT_TRUE(gLog.isEmpty());

    delete file;
    EXPECT_EQ(fList->Count(), fBaseCount);
    EXPECT_EQ(gLog, QStringList({"before ", "del"}));
}

TEST_F(FQFileList, InsertPlacesTheNewFileOnceAtTheIndex) {
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(fList);
    TFQFile* file = fList->Insert(0);
    fMade << file;
    EXPECT_EQ(fList->Items(0), file);
    EXPECT_EQ(fList->Count(), fBaseCount + 1);
    // A new file lists itself on construction, so Insert could easily leave it in the list twice;
    // the loop counts its entries.
    int32_t times = 0;
    for (int32_t i = 0; i < fList->Count(); ++i)
        times += fList->Items(i) == file;
    EXPECT_EQ(times, 1);
    EXPECT_TRUE(connector.FileHasObj(file));

    EXPECT_THROW(fList->Insert(fList->Count() + 1), EListError);
    EXPECT_THROW(fList->Insert(-1), EListError);
    // The refused calls must not leave behind a file that was made before the index was checked.
    EXPECT_EQ(fList->Count(), fBaseCount + 1);
    EXPECT_THROW(fList->Items(fList->Count()), EListError);
}

TEST_F(FQFileList, DestroyingAListFreesEachFileAfterItsObject) {
    auto* list = new TFQFileList();
    fRecorder.Watch(list);
    // Declared outside the list's life on purpose: the connector outlives the list and has to drop
    // its pointer when the list goes.
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(list);
    for (const char* name : {"a", "b"}) {
        TFQFile* f = list->Add();
        f->SetFileName(QString::fromLatin1(name));
        f->OnFree()->Add(&fRecorder, &TListRecorder::FileFree);
    }
    EXPECT_EQ(list->Count(), 2);
    gLog.clear();

    delete list;
    // The files go one after another in list order, each with its full sequence, and the list's
    // own OnFree comes when none is left.
    EXPECT_EQ(gLog, QStringList({"before a", "free obj a", "file free a", "del", "before b",
                                 "free obj b", "file free b", "del", "list free"}));
    EXPECT_EQ(connector.FQFileList(), nullptr);
    // The files also left the global list.
    EXPECT_EQ(fList->Count(), fBaseCount);
}

TEST_F(FQFileList, ClearFreesEveryFile) {
    auto* list = new TFQFileList();
    TFQFileConnector<TRecordingObj> connector;
    connector.SetFQFileList(list);
    list->Add();
    list->Insert(0);
    list->Add();
    // Files made by a list of its own are entered in the global list as well, so both counts have
    // to fall again on Clear.
    EXPECT_EQ(fList->Count(), fBaseCount + 3);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(gLog.filter(QStringLiteral("free obj")).size(), 3);
    EXPECT_EQ(fList->Count(), fBaseCount);
    delete list;
}

// A handler of a file's removal that makes and frees a temporary file, and
// frees another listed file: neither stays in the list once freed (the list
// would free them again when it is cleared), and the removed file leaves as
// before.
TEST_F(FQFileList, FilesFreedWhileAnotherIsRemovedLeaveTheList) {
    struct TFreer {
        TFQFile* Other = nullptr;
        const TFQFile* Temporary = nullptr;
        int32_t CountDuring = -1;
        // Runs inside the OnFree of the removed file, so the list is changed in the middle of its
        // own Delete. The address of the temporary file is kept just for the look-up afterwards.
        void Freed(QObject*) {
            auto* temporary = new TFQFile();
            Temporary = temporary;
            delete temporary;
            delete Other;
            CountDuring = UFQFile::FQFileList()->Count();
        }
    };
    fRecorder.Watch(fList);
    TFQFile* removed = AddNamed(QStringLiteral("removed"));
    TFreer freer;
    freer.Other = AddNamed(QStringLiteral("other"));
    // All files of this test are freed by the test itself, so the fixture has nothing left to
    // delete.
    fMade.clear();
    removed->OnFree()->Add(&freer, &TFreer::Freed);
    gLog.clear();

    fList->Delete(fList->IndexOf(removed));
    // The two nested removals fire no list events; the log holds the outer file's pair alone.
    EXPECT_EQ(gLog, QStringList({"before removed", "del"}));
    // During the removal the removed file is still listed, the others not.
    EXPECT_EQ(freer.CountDuring, fBaseCount + 1);
    EXPECT_EQ(fList->Count(), fBaseCount);
    EXPECT_EQ(fList->IndexOf(freer.Temporary), -1);
    EXPECT_EQ(fList->IndexOf(freer.Other), -1);
}
