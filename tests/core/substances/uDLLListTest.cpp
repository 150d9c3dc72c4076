#include "core/substances/uDLLList.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <thread>

namespace {

class DLLList : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
        fList.SetLibraryFolder(TFakeRUB::Folder());
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    QString InFolder(const QString& Name) const { return QDir(TFakeRUB::Folder()).filePath(Name); }

    QStringList fMessages;
    tDLLList fList;
};

TEST_F(DLLList, SecondRequestAnswersTheFirstResultWithoutLoadingAgain) {
    EXPECT_TRUE(fList.CreateHandle(QStringLiteral("users3.cds")));
    tDLLEntry* entry = fList.GetDLLEntry(QStringLiteral("Users3.CDS"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetDLLInitialized());
    EXPECT_TRUE(fList.CreateHandle(QStringLiteral("Users3.CDS")));
    EXPECT_EQ(fList.GetDLLEntry(QStringLiteral("USERS3.cds")), entry);
    EXPECT_TRUE(fMessages.isEmpty());
}

TEST_F(DLLList, FailedLibraryWarnsOnceAndIsNotLookedForAgain) {
    EXPECT_FALSE(fList.CreateHandle(QStringLiteral("NoSuchLibrary.CDS")));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0], QStringLiteral("Die Datei %1 konnte nicht geoeffnet werden.")
                                .arg(InFolder(QStringLiteral("NoSuchLibrary.CDS"))));
    // Even a library that appears later is not loaded in this process.
    EXPECT_FALSE(fList.CreateHandle(QStringLiteral("NOSUCHLIBRARY.cds")));
    EXPECT_EQ(fMessages.size(), 1);
    tDLLEntry* entry = fList.GetDLLEntry(QStringLiteral("NoSuchLibrary.CDS"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(fList.GetDLLEntry(QStringLiteral("NOSUCHLIBRARY.cds")), entry);
    EXPECT_FALSE(entry->GetDLLInitialized());
    EXPECT_EQ(entry->GetDLLProcAddress("POTD"), nullptr);
}

TEST_F(DLLList, EmptyOrUnrequestedNameGivesNoEntry) {
    EXPECT_EQ(fList.GetDLLEntry(QString()), nullptr);
    EXPECT_EQ(fList.GetDLLEntry(QStringLiteral("Users3.CDS")), nullptr);
}

TEST_F(DLLList, FileThatIsNoLibraryAddsTheSystemErrorText) {
    EXPECT_FALSE(fList.CreateHandle(QStringLiteral("Broken.CDS")));
    ASSERT_EQ(fMessages.size(), 1);
    const QString head = QStringLiteral("Die Datei %1 konnte nicht geoeffnet werden.\n")
                             .arg(InFolder(QStringLiteral("Broken.CDS")));
    EXPECT_TRUE(fMessages[0].startsWith(head)) << fMessages[0].toStdString();
    EXPECT_GT(fMessages[0].size(), head.size());
}

TEST_F(DLLList, EntryPointsResolveByExactName) {
    ASSERT_TRUE(fList.CreateHandle(QStringLiteral("Users3.CDS")));
    tDLLEntry* entry = fList.GetDLLEntry(QStringLiteral("Users3.CDS"));
    EXPECT_NE(entry->GetDLLProcAddress("POTD"), nullptr);
    EXPECT_EQ(entry->GetDLLProcAddress("potd"), nullptr);
    EXPECT_EQ(entry->GetDLLProcAddress("NOSUCHENTRY"), nullptr);
}

TEST_F(DLLList, LibraryPlantedInTheTemporaryFolderIsNeverLoaded) {
    const QString planted = QDir(QDir::tempPath()).filePath(QStringLiteral("Users4.CDS"));
    const bool ours = !QFile::exists(planted);
    if (ours) {
        ASSERT_TRUE(QFile::copy(InFolder(QStringLiteral("Users3.CDS")), planted));
    }
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    tDLLList list;
    list.SetLibraryFolder(installation.path());
    EXPECT_FALSE(list.CreateHandle(QStringLiteral("Users4.CDS")));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_TRUE(fMessages[0].contains(installation.path()));
    // Nothing is written either.
    EXPECT_FALSE(QFile::exists(QDir(installation.path()).filePath(QStringLiteral("Users4.CDS"))));
    if (ours) QFile::remove(planted);
}

// Graph threads may ask for a library before anyone else did: eight threads
// asking at once load it once, get one answer and one entry, and a library
// that cannot be loaded warns once.
TEST_F(DLLList, EightThreadsAskingAtOnceLoadALibraryOnce) {
    for (const char* name : {"Users3.CDS", "NoSuchLibrary.CDS", "Broken.CDS"}) {
        SCOPED_TRACE(name);
        tDLLList list;
        list.SetLibraryFolder(TFakeRUB::Folder());
        constexpr int cThreads = 8;
        std::latch start(cThreads);
        std::array<bool, cThreads> answers{};
        std::array<tDLLEntry*, cThreads> entries{};
        std::vector<std::thread> threads;
        for (int i = 0; i < cThreads; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                answers[std::size_t(i)] = list.CreateHandle(QString::fromLatin1(name));
                entries[std::size_t(i)] = list.GetDLLEntry(QString::fromLatin1(name));
            });
        for (std::thread& t : threads)
            t.join();
        const bool loadable = QByteArray(name) == "Users3.CDS";
        for (int i = 0; i < cThreads; ++i) {
            EXPECT_EQ(answers[std::size_t(i)], loadable) << i;
            EXPECT_EQ(entries[std::size_t(i)], entries[0]) << i;
        }
        ASSERT_NE(entries[0], nullptr);
        EXPECT_EQ(entries[0]->GetDLLInitialized(), loadable);
        EXPECT_EQ(fMessages.size(), loadable ? 0 : 1);
        fMessages.clear();
    }
}

TEST_F(DLLList, ABindingErrorReachesTheHandlerInsteadOfTheMessageBox) {
    ReportLibraryError(QStringLiteral("GERG2004.dll"), QStringLiteral("no entry DOTPX"));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0], QStringLiteral("Error loading file \"GERG2004.dll\"\rno entry DOTPX"));

    QStringList reported;
    const TLibraryErrorHandler before =
        SetLibraryErrorHandler([&](const QString& Text) { reported << Text; });
    ReportLibraryError(QStringLiteral("AGA8.dll"), QStringLiteral("kaputt"));
    SetLibraryErrorHandler(before);
    EXPECT_EQ(reported, QStringList{QStringLiteral("Error loading file \"AGA8.dll\"\rkaputt")});
    EXPECT_EQ(fMessages.size(), 1);
}

} // namespace

namespace {

TEST(DataModuleRUBDLL, HoldsThreeEmptyTables) {
    TDataModuleRUBDLL* module = uDLLList::DataModuleRUBDLL();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->ClientDataSetRUBDLL->FieldDefs().Count(), 4);
    EXPECT_EQ(module->ClientDataSetValues->FieldDefs().Count(), 46);
    EXPECT_EQ(module->ClientDataSetValuesWS->FieldDefs().Count(), 54);
    EXPECT_EQ(module->ClientDataSetValues->RecordCount(), 0);
}

} // namespace
