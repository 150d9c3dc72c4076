// The messages table file beside the program: a start loads it without a
// box; a missing or damaged file is reported once and the built-in records
// answer. And the program skin registered when the library is loaded.
#include "core/windows/dmMessages.h"

#include "base/controls/cxLookAndFeelPainters.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmMessagesTableTest {

namespace {

// Collects the texts of the boxes shown while it lives.
struct TBoxes {
    // The hook keeps a pointer to this object, so the object must stay where it is while hooked.
    // Answering mrOk at once means no box waits for a user.
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts << c.Text;
            return mrOk;
        });
    }
    // Clears the hook and does not restore an earlier one, so two of these must not be nested: the
    // inner one would end the collecting of the outer.
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

// In a fresh process: the start-up load, then the boxes it showed.
const TestChild::TRegistration gStart("messages-at-start", [](const QStringList&) {
    // Hooked before the events are processed, otherwise a box of the load would open for real and
    // hold up the child process.
    TBoxes boxes;
    // The load waits for the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    int failures = 0;
    if (!boxes.Texts.isEmpty()) {
        std::fprintf(stderr, "boxes: %s\n", qPrintable(boxes.Texts.join(u'|')));
        ++failures;
    }
    // Held until the return, since both checks below read the shared catalogue and the record
    // found in it.
    QWriteLocker lock(&dmMessages::ThreadSyncMessages());
    if (!dmMessages::DataModuleMessages()->LoadedFromFile()) {
        std::fprintf(stderr, "the table file was not loaded\n");
        ++failures;
    }
    if (!dmMessages::DataModuleMessages()->Locate(101)) {
        std::fprintf(stderr, "no message 101\n");
        ++failures;
    }
    // The count becomes the exit code, so 0 tells the parent test that each check passed.
    return failures;
});

TEST(MessagesTable, TheBuiltProgramFolderHoldsTheTableAndAStartLoadsItWithoutABox) {
    const QString file = TDataModuleMessages::TableFileName();
    EXPECT_EQ(file, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FLUVONMessages.CDS")));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    QProcess child;
    // The child writes its reasons to stderr; merged into one channel, they appear in the failure
    // text read with readAll.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The test program starts itself again, and the switch with the registered name makes it run
    // the start-up check above.
    child.start(QCoreApplication::applicationFilePath(),
                {TestChild::cSwitch, QStringLiteral("messages-at-start")});
    ASSERT_TRUE(child.waitForStarted(TestWait::Deadline()));
    ASSERT_TRUE(child.waitForFinished(TestWait::Deadline(120000)));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

TEST(MessagesTable, TheTableFileHoldsTheBuiltInRecords) {
    TDataModuleMessages builtIn;
    builtIn.AppendFrameworkMessages();
    QTemporaryDir dir;
    // SaveDatabase takes the full file name but LoadDatabase the folder, so the name used here
    // must be the one the load looks for.
    builtIn.SaveDatabase(dir.filePath(QStringLiteral("FLUVONMessages.CDS")));
    TDataModuleMessages loaded;
    TBoxes boxes;
    EXPECT_TRUE(loaded.LoadDatabase(dir.path()));
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_TRUE(loaded.LoadedFromFile());
    ASSERT_EQ(loaded.RecordCount(), builtIn.RecordCount());
    for (const int32_t no : {101, 932, 1147, -10024, -10001}) {
        // Kind -1 asks for the wording shared by all modules, the others for a kind's own record
        // if there is one.
        for (const int32_t kind : {-1, int32_t(ckActValve), int32_t(ckFlowMeters), int32_t(ckRUB)}) {
            const TMessageRecord* a = builtIn.Locate(no, kind);
            const TMessageRecord* b = loaded.Locate(no, kind);
            // Either both catalogues know the number or neither does; after this, a found record
            // in the first guarantees one in the second.
            ASSERT_EQ(a == nullptr, b == nullptr) << no;
            if (!a) continue;
            EXPECT_EQ(a->Text, b->Text) << no << " " << kind;
            EXPECT_EQ(a->TypeNo, b->TypeNo) << no;
            EXPECT_EQ(a->ModulNo, b->ModulNo) << no;
        }
    }
}

TEST(MessagesTable, AMissingOrDamagedFileIsReportedOnceAndTheBuiltInRecordsAnswer) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("programm"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool damaged : {false, true}) {
        if (damaged) {
            // The file lives only in this block: its destructor closes it and writes the bytes out
            // before LoadDatabase reads the folder.
            QFile file(QDir(folder).filePath(QStringLiteral("FLUVONMessages.CDS")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("no table");
        }
        // A new catalogue and a new collector in each pass, so the single box expected belongs to
        // this load alone.
        TDataModuleMessages catalogue;
        catalogue.AppendFrameworkMessages();
        const int32_t count = catalogue.RecordCount();
        TBoxes boxes;
        EXPECT_FALSE(catalogue.LoadDatabase(folder));
        ASSERT_EQ(boxes.Texts.size(), 1) << damaged;
        // A damaged file gives the same text as a missing one.
        EXPECT_EQ(boxes.Texts[0], folder + QStringLiteral("/FLUVONMessages.CDS not found!"));
        EXPECT_FALSE(catalogue.LoadedFromFile());
        // The failed load must neither empty the catalogue nor add to it.
        EXPECT_EQ(catalogue.RecordCount(), count);
        EXPECT_NE(catalogue.Locate(101), nullptr);
    }
}

TEST(ProgramSkin, Fluvon11IsRegisteredWhenTheLibraryIsLoaded) {
    TcxLookAndFeelPaintersManager* manager = cxLookAndFeelPainters::cxLookAndFeelPaintersManager();
    ASSERT_NE(manager, nullptr);
    // Asked for in small letters although the skin calls itself "Fluvon11": the lookup ignores
    // case.
    const TdxSkinLookAndFeelPainter* skin = manager->GetPainter(QStringLiteral("fluvon11"));
    ASSERT_NE(skin, nullptr) << manager->Names().join(u',').toStdString();
    EXPECT_EQ(skin->LookAndFeelName(), QStringLiteral("Fluvon11"));
    EXPECT_TRUE(skin->Palette().color(QPalette::Window).isValid());
    EXPECT_TRUE(skin->StyleSheet().contains(QStringLiteral("QToolButton")));
}

} // namespace

} // namespace dmMessagesTableTest
