#include "core/document/FileHistory.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FileHistoryTest {

namespace {

// Document classes for two kinds, so that these kinds keep a history; the
// other kinds stay without one.
const TClassInfo cLevelDocument{QStringLiteral("TSCMLevel"), nullptr, nullptr};
const TClassInfo cThermowellsDocument{QStringLiteral("TSCMThermowells"), nullptr, nullptr};

const QString cHistory = QStringLiteral("History");

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

QString Stored(const QString& Key, tRegReadMode Mode = rrmUserAndLM) {
    bool found = false;
    const QString value =
        Settings().ReadString(cHistory, Key, QStringLiteral("<none>"), found, Mode);
    return found ? value : QStringLiteral("<none>");
}

QStringList Values(const TOptionStringList& List) {
    QStringList values;
    for (int32_t i = 0; i < List.Count(); ++i)
        values << List.GetItems(i)->Value;
    return values;
}

class FileHistoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ClassRegistry::RegisterClass(&cLevelDocument);
        ClassRegistry::RegisterClass(&cThermowellsDocument);
    }
    // Other tests of the program count on these kinds having no class.
    static void TearDownTestSuite() {
        ClassRegistry::UnRegisterClass(&cThermowellsDocument);
        ClassRegistry::UnRegisterClass(&cLevelDocument);
    }
    void SetUp() override {
        ASSERT_EQ(CalcTypes::CalcFileExt(ckLevel), QStringLiteral("FLV"));
        ASSERT_NE(CalcTypes::CalcSCM(ckLevel), nullptr);
        ASSERT_EQ(CalcTypes::CalcSCM(ckControlValves), nullptr);
        Clean();
        FileHistory::FileHistoryLinks().ExamplePath = [this] { return fExamplePath; };
        FileHistory::FileHistoryLinks().MainOptionsChanged = &fOptionsChanged;
    }
    void TearDown() override {
        FileHistory::FileHistoryLinks() = {};
        Clean();
    }
    static void Clean() {
        Settings().DeleteKey(cHistory, rrmUserAndLM);
        Settings().DeleteValue(rkFileDialog, ofInitialDir, rrmUserAndLM);
    }

    QString fExamplePath;
    TEventList fOptionsChanged;
};

TEST_F(FileHistoryTest, AddingAFileAgainMovesItToTheTop) {
    TFileHistory history;
    history.AddFile(ckLevel, QStringLiteral("/calc/a.FLV"));
    history.AddFile(ckLevel, QStringLiteral("/calc/b.FLV"));
    history.AddFile(ckLevel, QStringLiteral("/other/c.FLV"));
    history.AddFile(ckLevel, QStringLiteral("/calc/a.FLV"));

    EXPECT_EQ(Values(history.GetHistory(ckLevel)),
              (QStringList{"/calc/a.FLV", "/other/c.FLV", "/calc/b.FLV"}));
    EXPECT_EQ(Values(history.FolderHistory()), (QStringList{"/calc", "/other"}));
    EXPECT_EQ(history.GetHistory(ckThermowells).Count(), 0);
    // Written at once, as the entry texts.
    EXPECT_EQ(Stored("FLV0"), QStringLiteral("*/calc/a.FLV"));
    EXPECT_EQ(Stored("FLV2"), QStringLiteral("*/calc/b.FLV"));
    EXPECT_EQ(Stored("Folder0"), QStringLiteral("*/calc"));
    EXPECT_EQ(Stored("Folder1"), QStringLiteral("*/other"));
    EXPECT_EQ(Stored("Folder2"), QStringLiteral("<none>"));
}

TEST_F(FileHistoryTest, TheFiftyFirstFileDropsTheOldest) {
    TFileHistory history;
    for (int i = 0; i <= FileHistory::cMaxHistoryEntries; ++i)
        history.AddFile(ckLevel, QStringLiteral("/calc/%1/f.FLV").arg(i));

    const TOptionStringList& files = history.GetHistory(ckLevel);
    ASSERT_EQ(files.Count(), 50);
    EXPECT_EQ(files.GetItems(0)->Value, QStringLiteral("/calc/50/f.FLV"));
    EXPECT_EQ(files.GetItems(49)->Value, QStringLiteral("/calc/1/f.FLV"));
    EXPECT_EQ(history.FolderHistory().Count(), 50);
    EXPECT_EQ(history.FolderHistory().GetItems(49)->Value, QStringLiteral("/calc/1"));
}

TEST_F(FileHistoryTest, TheHistoryComesBackInTheSameOrder) {
    {
        TFileHistory history;
        history.AddFile(ckLevel, QStringLiteral("/calc/a.FLV"));
        history.AddFile(ckThermowells, QStringLiteral("/wells/w.FTW"));
        history.AddFile(ckLevel, QStringLiteral("/calc/b.FLV"));
    }
    TFileHistory history;
    EXPECT_EQ(Values(history.GetHistory(ckLevel)), (QStringList{"/calc/b.FLV", "/calc/a.FLV"}));
    EXPECT_EQ(Values(history.GetHistory(ckThermowells)), QStringList{"/wells/w.FTW"});
    EXPECT_EQ(Values(history.FolderHistory()), (QStringList{"/calc", "/wells"}));
}

TEST_F(FileHistoryTest, LoadingReadsBothScopesUpToTheFirstGap) {
    Settings().WriteString(cHistory, "FLV0", "*/u/a.FLV", rrmOnlyUser);
    Settings().WriteString(cHistory, "FLV1", "*/m/b.FLV", rrmOnlyLM);
    Settings().WriteString(cHistory, "FLV2", "*/u/a.FLV", rrmOnlyUser); // duplicate: dropped
    Settings().WriteString(cHistory, "FLV4", "*/u/after-gap.FLV", rrmOnlyUser);
    Settings().WriteString(cHistory, "FCV0", "*/cv/v.FCV", rrmOnlyUser);

    TFileHistory history;
    EXPECT_EQ(Values(history.GetHistory(ckLevel)), (QStringList{"/u/a.FLV", "/m/b.FLV"}));
    // A kind without document class keeps no history.
    EXPECT_EQ(history.GetHistory(ckControlValves).Count(), 0);
}

TEST_F(FileHistoryTest, KindsWithoutDocumentClassAreNotWritten) {
    TFileHistory history;
    history.AddFile(ckControlValves, QStringLiteral("/cv/v.FCV"));
    EXPECT_EQ(history.GetHistory(ckControlValves).Count(), 1);
    EXPECT_EQ(Stored("FCV0"), QStringLiteral("<none>"));
    EXPECT_EQ(Stored("Folder0"), QStringLiteral("*/cv"));
}

TEST_F(FileHistoryTest, FilesInTheExampleFolderStayOutOfFoldersAndInitialDir) {
    fExamplePath = QStringLiteral("/opt/fluvon/Examples/");
    TFileHistory history;
    ASSERT_EQ(history.ExcludedFolders(), QStringList{fExamplePath});
    history.SetInitialDir(QStringLiteral("/work"));

    struct TCase {
        const char* File;
        bool Excluded;
    };
    const TCase cases[] = {
        {"/opt/fluvon/Examples/a.FLV", true},
        {"/opt/fluvon/Examples/English/b.FLV", true},
        {"/home/u/opt/FLUVON/examples/copy/c.FLV", true},
        {"/opt/fluvon/Examples2/d.FLV", true},
        {"/opt/fluvon/e.FLV", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const QString file = QString::fromLatin1(c.File);
        const QString folder = file.left(file.lastIndexOf(u'/'));
        const int32_t foldersBefore = history.FolderHistory().Count();
        history.AddFile(ckLevel, file);
        EXPECT_EQ(history.GetHistory(ckLevel).GetItems(0)->Value, file);
        EXPECT_EQ(history.FolderHistory().Count(), foldersBefore + (c.Excluded ? 0 : 1));
        EXPECT_EQ(history.WantExclude(folder), c.Excluded);
        history.SetInitialDir(folder);
        EXPECT_EQ(history.GetInitialDir(), c.Excluded ? QStringLiteral("/work") : folder);
    }
    EXPECT_EQ(Values(history.FolderHistory()), QStringList{"/opt/fluvon"});
}

TEST_F(FileHistoryTest, ExcludedFoldersAreDeletedFromTheStoreOnLoad) {
    Settings().WriteString(cHistory, "Folder0", "*/keep/", rrmOnlyUser);
    Settings().WriteString(cHistory, "Folder1", "*/opt/Examples/English", rrmOnlyUser);
    Settings().WriteString(cHistory, "Folder2", "*/other", rrmOnlyUser);
    Settings().WriteString(cHistory, "Folder3", "*/", rrmOnlyUser);
    fExamplePath = QStringLiteral("/opt/Examples");

    TFileHistory history;
    EXPECT_EQ(Values(history.FolderHistory()), (QStringList{"/keep", "/other", "/"}));
    EXPECT_FALSE(Settings().KeyExists(cHistory, "Folder1"));
    EXPECT_EQ(Stored("Folder0"), QStringLiteral("*/keep/"));
}

TEST_F(FileHistoryTest, TheExampleFolderFollowsTheProgramOptions) {
    TFileHistory history;
    // Nothing is excluded while the options name no example folder.
    EXPECT_TRUE(history.ExcludedFolders().isEmpty());
    EXPECT_FALSE(history.WantExclude(QStringLiteral("/anything")));
    history.SetInitialDir(QStringLiteral("/anything"));
    EXPECT_EQ(history.GetInitialDir(), QStringLiteral("/anything"));

    fExamplePath = QStringLiteral("/ex1/");
    fOptionsChanged.Fire(nullptr);
    EXPECT_EQ(history.ExcludedFolders(), QStringList{"/ex1/"});
    fExamplePath = QStringLiteral("/ex2");
    fOptionsChanged.Fire(nullptr);
    EXPECT_EQ(history.ExcludedFolders(), QStringList{"/ex2"});
    // An emptied example folder keeps the last one.
    fExamplePath.clear();
    fOptionsChanged.Fire(nullptr);
    EXPECT_EQ(history.ExcludedFolders(), QStringList{"/ex2"});
}

TEST_F(FileHistoryTest, ARootExampleFolderExcludesNothing) {
    fExamplePath = QStringLiteral("/");
    TFileHistory history;
    EXPECT_FALSE(history.WantExclude(QStringLiteral("/calc")));
}

TEST_F(FileHistoryTest, ADestroyedHistoryNoLongerListens) {
    auto history = std::make_unique<TFileHistory>();
    EXPECT_EQ(fOptionsChanged.Count(), 1);
    history.reset();
    EXPECT_EQ(fOptionsChanged.Count(), 0);
}

TEST_F(FileHistoryTest, AKindOutsideTheTableRaises) {
    TFileHistory history;
    EXPECT_THROW(history.GetHistory(static_cast<TECalcKind>(cCalcKindCount)), EListError);
    EXPECT_THROW(history.AddFile(static_cast<TECalcKind>(200), QStringLiteral("/a/b")), EListError);
    EXPECT_EQ(history.FolderHistory().Count(), 0);
}

TEST_F(FileHistoryTest, PinningAddsLikeAddFile) {
    TFileHistory history;
    history.PinFile(ckLevel, QStringLiteral("/calc/a.FLV"), true);
    history.PinFile(ckLevel, QStringLiteral("/calc/b.FLV"), false);
    EXPECT_EQ(Values(history.GetHistory(ckLevel)), (QStringList{"/calc/b.FLV", "/calc/a.FLV"}));
}

} // namespace

} // namespace FileHistoryTest
