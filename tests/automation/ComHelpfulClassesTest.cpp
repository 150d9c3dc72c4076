/*
 * Tests the registry that numbers automation objects and announces their coming and going, and the
 * check whether the D-Bus activation file starts this program. The first registry tests fill a
 * registry of their own; the one on the process registry compares with the count it found, as
 * other objects may be in there. The registration tests write activation files into the fixture's
 * folders and then ask for the verdict.
 */
#include "automation/ComHelpfulClasses.h"
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "base/declarations/BasicClasses.h"
#include "tests/automation/ActivationFoldersFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records the senders the registry's event lists fire with.
class TRecorder : public QObject {
public:
    void Added(QObject* Sender) { AddedHandles.push_back(Info(Sender)->Handle()); }
    // The sender is the registry's entry, not the object registered. Its handle is read during the
    // event, so the entry must still exist when the deletion is announced.
    void Deleted(QObject* Sender) { DeletedHandles.push_back(Info(Sender)->Handle()); }
    static TFQComObjectInfo* Info(QObject* Sender) {
        return qobject_cast<TFQComObjectInfo*>(Sender);
    }
    std::vector<int32_t> AddedHandles;
    std::vector<int32_t> DeletedHandles;
};

// Handle 2 is freed before the third object is added, which must get 3, so a client's stale handle
// cannot come to mean another object.
TEST(FQComObjects, HandlesRunOnFromOneAndAFreedHandleIsNeverGivenAgain) {
    TFQComObjects registry;
    TRecorder recorder;
    registry.OnAddObj()->Add(&recorder, &TRecorder::Added);
    registry.OnDelObj()->Add(&recorder, &TRecorder::Deleted);
    QObject a, b, c, parent;
    EXPECT_EQ(registry.AddObj(&a, nullptr, QString()), 1);
    EXPECT_EQ(registry.AddObj(&b, &parent, QString()), 2);
    registry.DelObj(2);
    EXPECT_EQ(registry.AddObj(&c, &parent, QString()), 3);
    EXPECT_EQ(recorder.AddedHandles, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(recorder.DeletedHandles, (std::vector<int32_t>{2}));
    ASSERT_EQ(registry.Count(), 2);
    // Takes a position, not a handle: with handle 2 gone, position 1 holds the object with handle
    // 3.
    const TFQComObjectInfo* info = registry.GetObjectInfo(1);
    EXPECT_EQ(info->Obj(), &c);
    EXPECT_EQ(info->Parent(), &parent);
    EXPECT_EQ(info->TypeName(), QStringLiteral("QObject"));
    EXPECT_TRUE(info->Infos().isEmpty());
    EXPECT_FALSE(info->IsLogged());
}

TEST(FQComObjects, DelObjOfAnUnknownHandleChangesAndFiresNothing) {
    TFQComObjects registry;
    TRecorder recorder;
    registry.OnDelObj()->Add(&recorder, &TRecorder::Deleted);
    QObject a;
    registry.AddObj(&a, nullptr, QString());
    // Handles start at 1 and only 1 has been given, so none of these belongs to an object.
    for (const int32_t handle : {0, 7, -1})
        registry.DelObj(handle);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_TRUE(recorder.DeletedHandles.empty());
}

TEST(FQComObjects, AutomationObjectsEnterAndLeaveTheProcessRegistry) {
    TFQComObjects& registry = ComHelpfulClasses::FQComObjects();
    const int32_t before = registry.Count();
    int32_t first = 0;
    {
        TAutoObject app(QStringLiteral("Fluvon11"));
        // Declared after app and therefore destroyed before it, so its parent outlives it.
        TAutoObject units(QStringLiteral("Units"), &app, &app);
        first = app.Handle();
        EXPECT_EQ(units.Handle(), first + 1);
        EXPECT_EQ(registry.Count(), before + 2);
        EXPECT_EQ(registry.GetObjectInfo(registry.Count() - 1)->Parent(), &app);
        // File and export objects stay out of the registry.
        TAutoObject file(QStringLiteral("FQFile"));
        EXPECT_EQ(registry.Count(), before + 2);
    }
    EXPECT_EQ(registry.Count(), before);
    TAutoObject later(QStringLiteral("Units"));
    // Two past the first: the file object used up no handle, and the two freed ones are not given
    // again.
    EXPECT_EQ(later.Handle(), first + 2);
}

// Activation files in folders of the test's own.
class RegistrationCheck : public ActivationFoldersTest {
protected:
    // The path goes in unquoted; a caller that wants quotes or arguments puts them into Exec.
    static QByteArray Service(const QString& Exec) {
        return "[D-BUS Service]\nName=org.fluvon.COMFluvon11\nExec=" + Exec.toUtf8() + "\n";
    }
};

// The verdict depends on the file that is started, not on the text of the path: quotes, arguments,
// links and detours do not matter. For /b/t/app the other spelling is /b/t/./../t/app.
TEST_F(RegistrationCheck, IsCurrentWhenTheActivationFileStartsThisProgram) {
    const QString own = QCoreApplication::applicationFilePath();
    const QFileInfo ownInfo(own);
    const QString link = fSystem.filePath(QStringLiteral("server-link"));
    ASSERT_TRUE(QFile::link(own, link));
    struct TCase {
        const char* What;
        QByteArray Content;
        bool Current;
    } cases[] = {
        {"the program itself", Service(own), true},
        {"with arguments, quoted", Service(u'"' + own + QStringLiteral("\" -Automation")), true},
        {"through a link", Service(link), true},
        {"another spelling",
         Service(ownInfo.path() + QStringLiteral("/./../") + ownInfo.dir().dirName() + u'/' +
                 ownInfo.fileName()),
         true},
        {"another program", Service(QStringLiteral("/bin/sh")), false},
        {"a file that does not exist", Service(own + QStringLiteral(".gone")), false},
        {"no Exec line", "[D-BUS Service]\nName=org.fluvon.COMFluvon11\n", false},
        {"Exec outside the service group", "[Other]\nExec=" + own.toUtf8() + "\n", false},
    };
    for (const TCase& c : cases) {
        // Each case overwrites the same user file, so no case sees the one before.
        Write(ComServ::ActivationFile(true), c.Content);
        EXPECT_EQ(ComHelpfulClasses::IsServerRegistrationCurrent(), c.Current) << c.What;
    }
}

// With no file the answer is no; the system-wide file alone makes it yes. A user's file naming
// another program then turns it to no, although the system-wide one is still right: the user's
// file takes precedence.
TEST_F(RegistrationCheck, ReadsTheSystemWideFileWhenThereIsNoneOfTheUser) {
    EXPECT_FALSE(ComHelpfulClasses::IsServerRegistrationCurrent());
    // The next line writes to this path, so it has to lie in the test's folder and not in the
    // machine's own.
    EXPECT_TRUE(ComServ::ActivationFile(false).startsWith(fSystem.path() + u'/'));
    Write(ComServ::ActivationFile(false), Service(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(ComHelpfulClasses::IsServerRegistrationCurrent());
    Write(ComServ::ActivationFile(true), Service(QStringLiteral("/bin/sh")));
    EXPECT_FALSE(ComHelpfulClasses::IsServerRegistrationCurrent());
}

} // namespace
