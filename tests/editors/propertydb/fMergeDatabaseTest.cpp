// The exchange database of the substance property editor: its commands
// follow whether it holds a substance, a substance is transferred with its
// names and asked about when one of its names is there already, and the
// exchange database is saved and loaded again.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "core/database/FQDMInterface.h"

#include <QAction>

namespace {

class MergeDatabaseTest : public PropertyDbEditorTest {
protected:
    void TearDown() override {
        FQDMInterface::SetDBFileDialogHook(nullptr);
        PropertyDbEditorTest::TearDown();
    }
    static int Count(TClientDataSet* Table) {
        TClientDataSet all;
        all.CloneCursor(Table, true);
        all.SetFiltered(false);
        return all.RecordCount();
    }
    void ExpectMergeActions(bool Enabled) {
        for (QAction* a : {Form->ActionSaveMergeDB, Form->ActionSaveAsMergeDB,
                           Form->ActionEmptyMergeDB, Form->ActionMerge})
            EXPECT_EQ(a->isEnabled(), Enabled) << a->objectName().toStdString();
        EXPECT_TRUE(Form->ActionAddSubstanceToMergeDB->isEnabled());
        EXPECT_TRUE(Form->ActionOpenMergeDB->isEnabled());
    }
};

TEST_F(MergeDatabaseTest, TransferAsksBeforeReplacingAndTheCommandsFollowTheContent) {
    auto& f = Open();
    ExpectMergeActions(false);
    Show(QStringLiteral("Xylene"));
    ASSERT_TRUE(f.AddSubstanceToMergeDB());
    EXPECT_EQ(Count(f.MergeDatabase()->PROBase), 1);
    EXPECT_EQ(Count(f.MergeDatabase()->PROName), 2);
    ExpectMergeActions(true);
    // The same substance again: a name of it is there, Cancel keeps the exchange database.
    Messages.clear();
    Answers = {mrCancel};
    EXPECT_FALSE(f.AddSubstanceToMergeDB());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(
        QStringLiteral("ist schon im Datenaustauschformat vorhanden. ueberschreiben?")))
        << Messages[0].toStdString();
    EXPECT_EQ(Count(f.MergeDatabase()->PROBase), 1);
    f.ActionEmptyMergeDBExecute();
    EXPECT_EQ(Count(f.MergeDatabase()->PROBase), 0);
    EXPECT_EQ(Count(f.MergeDatabase()->PROName), 0);
    ExpectMergeActions(false);
}

TEST_F(MergeDatabaseTest, TheExchangeDatabaseIsSavedAndLoadedInItsOwnFolder) {
    auto& f = Open();
    Show(QStringLiteral("Ammonia"));
    ASSERT_TRUE(f.AddSubstanceToMergeDB());
    const QString folder = fDir.path() + QStringLiteral("/exchange/");
    ASSERT_TRUE(QDir().mkpath(folder));
    FQDMInterface::SetDBFileDialogHook([folder](TDBFileDialog& Dialog) {
        Dialog.FileName = folder + QStringLiteral("PROBase.CDS");
        return true;
    });
    ASSERT_TRUE(f.ActionSaveMergeDBExecute(true));
    EXPECT_EQ(QDir::cleanPath(f.MergePath()), QDir::cleanPath(folder));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("PROBase.CDS")));
    // The open database's folder is untouched.
    EXPECT_EQ(Rows(DB()->PROBase), 7);
    f.ActionEmptyMergeDBExecute();
    ASSERT_TRUE(f.ActionOpenMergeDBExecute());
    EXPECT_EQ(Count(f.MergeDatabase()->PROBase), 1);
    EXPECT_EQ(Count(f.MergeDatabase()->PROName), 3);
    ExpectMergeActions(true);
}

} // namespace
