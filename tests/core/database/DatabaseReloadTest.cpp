// A database the program has read is read again when an editor (or another
// user of a shared folder) saved its folder since: through the program's
// reload call, before the program next lists it, and never under a window
// that holds the databases, over the changes of its own or while it is the
// writer that holds the folder's lock.
#include "core/database/DMRuptureDiscsDB.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/FQDMInterface.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DatabaseReloadTest {

namespace {

void AddMaker(TDataModuleRuptureDiscsDB& Db, int Id, const QString& Name) {
    Db.RDManufacturer->Append();
    Db.RDManufacturer->FieldByName("ManufacturerID")->SetAsInteger(Id);
    Db.RDManufacturer->FieldByName("ManufacturerName")->SetAsString(Name);
    Db.RDManufacturer->Post();
}

QStringList Makers(TDataModuleRuptureDiscsDB& Db) {
    TClientDataSet view;
    view.CloneCursor(Db.RDManufacturer, true);
    view.SetIndexFieldNames("ManufacturerID");
    QStringList names;
    for (view.First(); !view.Eof(); view.Next())
        names << view.FieldByName("ManufacturerName")->AsString();
    return names;
}

class DatabaseReload : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes << c.Text;
            return TModalResult(mrOk);
        });
        Folder = fDir.path() + u'/';
        Start();
    }
    void TearDown() override {
        Program.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    // The folder with one maker, read by the program.
    void Start() {
        Reloads = 0;
        TDataModuleRuptureDiscsDB first;
        AddMaker(first, 1, "Alt");
        QString path = Folder;
        ASSERT_TRUE(first.SaveDatabase(path, true, false, false, false));
        Program = std::make_unique<TDataModuleRuptureDiscsDB>();
        path = Folder;
        ASSERT_TRUE(Program->LoadDatabase(path, true, true));
        Program->SetReloadCall([this](QString& APath) {
            ++Reloads;
            return Program->LoadDatabase(APath, true, true);
        });
    }
    // An editor opens the folder with its lock, adds a maker and saves.
    void EditorAdds(int Id, const QString& Name) {
        TDataModuleRuptureDiscsDB editor;
        QString path = Folder;
        bool readOnly = true;
        ASSERT_TRUE(editor.LoadDatabase(path, readOnly, true, true, true));
        ASSERT_FALSE(readOnly);
        AddMaker(editor, Id, Name);
        path = Folder;
        ASSERT_TRUE(editor.SaveDatabase(path, true, false, true, false));
    }

    QTemporaryDir fDir;
    QString Folder;
    std::unique_ptr<TDataModuleRuptureDiscsDB> Program;
    int Reloads = 0;
    QStringList Boxes;
};

} // namespace

TEST_F(DatabaseReload, AnEditorsSaveIsReadAgainOnceBeforeTheNextList) {
    QSignalSpy reloaded(Program.get(), &TFQDataModule::Reloaded);
    EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases());
    EXPECT_EQ(Reloads, 0);

    EditorAdds(2, "Neu");
    EXPECT_TRUE(Program->FilesChangedOnDisk());
    EXPECT_EQ(Makers(*Program), QStringList{"Alt"});
    EXPECT_TRUE(FQDMInterface::ReloadChangedDatabases());
    EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Neu"}));
    EXPECT_EQ(reloaded.count(), 1);
    // Read as it is now: nothing more until the next save.
    EXPECT_FALSE(Program->FilesChangedOnDisk());
    EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases());
    EXPECT_EQ(Reloads, 1);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('\n').toStdString();

    // A file removed or replaced by hand counts as well.
    EditorAdds(3, "Dritter");
    EXPECT_TRUE(FQDMInterface::ReloadChangedDatabases());
    EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Neu", "Dritter"}));
}

TEST_F(DatabaseReload, AWindowsHoldKeepsTheTablesUntilItEnds) {
    EditorAdds(2, "Neu");
    {
        // The window opens after the save: it reads the new rows, then holds them.
        FQDMInterface::TDatabaseReadHold window;
        EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Neu"}));
        EditorAdds(3, "Dritter");
        EXPECT_TRUE(FQDMInterface::TDatabaseReadHold::Held());
        EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases());
        {
            FQDMInterface::TDatabaseReadHold inner;
            EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Neu"}));
        }
        EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases());
        EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Neu"}));
    }
    EXPECT_FALSE(FQDMInterface::TDatabaseReadHold::Held());
    EXPECT_TRUE(FQDMInterface::ReloadChangedDatabases());
    EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Neu", "Dritter"}));
}

TEST_F(DatabaseReload, TheTablesStayWhereAReadWouldLoseOrBreakSomething) {
    const struct {
        const char* What;
        std::function<void(DatabaseReload&)> Arrange;
        QStringList Kept;
    } cases[] = {
        {"changes of its own not saved",
         [](DatabaseReload& T) {
             T.Program->RDManufacturer->SetLogChanges(true);
             AddMaker(*T.Program, 9, "Eigener");
         },
         {"Alt", "Eigener"}},
        {"the main table gone from the folder",
         [](DatabaseReload& T) {
             ASSERT_TRUE(QFile::remove(T.Folder + T.Program->GetMainCDSName()));
         },
         {"Alt"}},
        {"no reload call (an editor's own instance)",
         [](DatabaseReload& T) { T.Program->SetReloadCall({}); },
         {"Alt"}},
    };
    for (const auto& c : cases) {
        Start();
        EditorAdds(2, "Neu");
        c.Arrange(*this);
        EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases()) << c.What;
        EXPECT_FALSE(Program->ReloadWhenChanged()) << c.What;
        EXPECT_EQ(Makers(*Program), c.Kept) << c.What;
        EXPECT_EQ(Reloads, 0) << c.What;
    }
}

TEST_F(DatabaseReload, TheWriterThatHoldsTheLockAndItsOwnSaveAreNotReadAgain) {
    // Opened as an editor opens it: it alone writes the folder.
    QString path = Folder;
    bool readOnly = true;
    ASSERT_TRUE(Program->LoadDatabase(path, readOnly, true, true, true));
    ASSERT_FALSE(readOnly);
    QFile log(Folder + Program->GetSaveLogName());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("01.01.2026 12:00:00\n");
    log.close();
    EXPECT_TRUE(Program->FilesChangedOnDisk());
    EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases());
    Program->Unlock();

    // What it saved itself is what it holds.
    AddMaker(*Program, 5, "Gespeichert");
    path = Folder;
    ASSERT_TRUE(Program->SaveDatabase(path, true, false, false, false));
    EXPECT_FALSE(Program->FilesChangedOnDisk());
    EXPECT_FALSE(FQDMInterface::ReloadChangedDatabases());
    EXPECT_EQ(Reloads, 0);
    EXPECT_EQ(Makers(*Program), (QStringList{"Alt", "Gespeichert"}));
}

} // namespace DatabaseReloadTest
