#include "core/substances/uDLLList.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
