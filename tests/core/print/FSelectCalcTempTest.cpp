// The template selection window: its tabs and the folder permissions, the
// modes, the image of a kind, and the file operations (delete to the trash
// or for good, rename, copy and move between the folders with the default
// mark following, a copy that fails, relisting).
#include "core/print/FSelectCalcTemp.h"

#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/text/StrFuncFiles.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

constexpr const char* cExt = "sctst";

// The window's protected file operations for the tests.
class TTestSelectCalcTemp : public TFormSelectCalcTemp {
public:
    using TFormSelectCalcTemp::CopyTemplate;
    using TFormSelectCalcTemp::MoveTemplate;
};

TFilePermissions All() {
    TFilePermissions p;
    p.CanReadDir = p.CanRead = p.CanWrite = p.CanRename = p.CanCreate = p.CanDelete = true;
    return p;
}

class SelectCalcTemp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Options.SetPublicTemplatePath(fDir.filePath(QStringLiteral("public")) + u'/');
        QDir().mkpath(Options.PublicTemplatePath());
        Private = StrFunc::MakeFilePath(Options.GetPrivateTemplatePath());
        ASSERT_FALSE(Private.isEmpty());
        QDir().mkpath(Private);
        Public = Options.PublicTemplatePath();
        Options.PermissionsPublic() = All();
        Options.PermissionsPrivate() = All();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
        TFormSelectCalcTemp::KeyboardState() = [this] { return Keys; };
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        TFormSelectCalcTemp::KeyboardState() = [] { return Qt::KeyboardModifiers(); };
        for (const QString& name :
             QDir(Private).entryList({QStringLiteral("*.") + QLatin1String(cExt)}, QDir::Files))
            QFile::remove(Private + name);
    }
    static void Write(const QString& File, const QByteArray& Content) {
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
    }
    static QByteArray Read(const QString& File) {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    static QString File(const QString& Folder, const char* Name) {
        return Folder + QString::fromLatin1(Name) + u'.' + QLatin1String(cExt);
    }
    void Prepare(TFormSelectCalcTemp& Window) {
        Window.SetMainOptions(&Options);
        Window.SetFileExt(QLatin1String(cExt));
    }
    static QStringList Listed(const TFormSelectCalcTemp& Window) {
        QStringList names;
        for (int i = 0; i < Window.ListView()->count(); ++i)
            names << Window.ListView()->item(i)->text();
        return names;
    }

    QTemporaryDir fDir;
    TMainOptions Options;
    QString Public;
    QString Private;
    QStringList Messages;
    TModalResult Answer = mrYes;
    Qt::KeyboardModifiers Keys;
};

} // namespace

TEST_F(SelectCalcTemp, TheTabsFollowTheFolderPermissions) {
    Write(File(Public, "A"), "a");
    Write(File(Private, "B"), "b");
    {
        // Readable, not writable: marked, and nothing can be saved there.
        Options.PermissionsPublic().CanWrite = false;
        TFormSelectCalcTemp w;
        w.SetWantSave(true);
        Prepare(w);
        w.SetIsPrivate(false);
        EXPECT_EQ(w.PageControl()->tabText(0), QStringLiteral("Oeffentlich [nur lesen]"));
        EXPECT_EQ(w.PageControl()->tabText(1), QStringLiteral("Privat"));
        w.EditFileName()->setText(QStringLiteral("Neu"));
        EXPECT_FALSE(w.OkButton()->isEnabled());
        w.SetIsPrivate(true);
        EXPECT_TRUE(w.OkButton()->isEnabled());
        EXPECT_EQ(w.GetFileName(), File(Private, "Neu"));
    }
    {
        // A folder that cannot even be read has no tab: no copy, no move.
        Options.PermissionsPublic() = TFilePermissions();
        TFormSelectCalcTemp w;
        Prepare(w);
        EXPECT_FALSE(w.PageControl()->isTabVisible(0));
        EXPECT_TRUE(w.GetIsPrivate());
        ASSERT_TRUE(w.SelectTemplate(QStringLiteral("B"), true));
        EXPECT_TRUE(w.ActionRename()->isEnabled());
        EXPECT_TRUE(w.ActionDelete()->isEnabled());
        EXPECT_FALSE(w.ActionCopy()->isEnabled());
        EXPECT_FALSE(w.ActionMove()->isEnabled());
    }
    {
        // The private folder without the right to delete: no move out of it.
        Options.PermissionsPublic() = All();
        Options.PermissionsPrivate().CanDelete = false;
        TFormSelectCalcTemp w;
        Prepare(w);
        ASSERT_TRUE(w.SelectTemplate(QStringLiteral("B"), true));
        EXPECT_TRUE(w.ActionCopy()->isEnabled());
        EXPECT_FALSE(w.ActionMove()->isEnabled());
        EXPECT_FALSE(w.ActionDelete()->isEnabled());
    }
}

TEST_F(SelectCalcTemp, TheExtensionChoosesTheImage) {
    struct TCase {
        const char* Ext;
        int Image;
    };
    const TCase cases[] = {{"unt", 1}, {"sgn", 2}, {"adt", 3}, {"lhd", 4}, {"lft", 5},
                           {"vtf", 6}, {"UNT", 0}, {"fqe", 0}, {"", 0}, {".unt", 0}};
    TFormSelectCalcTemp w;
    w.SetMainOptions(&Options);
    for (const TCase& c : cases) {
        w.SetFileExt(QString::fromLatin1(c.Ext));
        EXPECT_EQ(w.ImageIndex(), c.Image) << c.Ext;
    }
    EXPECT_EQ(w.FileExt(), QStringLiteral("unt")) << "leading points are not part of it";
}

TEST_F(SelectCalcTemp, TheModesShowTheirTexts) {
    Write(File(Public, "A"), "a");
    {
        TFormSelectCalcTemp w;
        Prepare(w);
        w.SetWantSave(true);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Als Vorlage speichern..."));
        EXPECT_EQ(w.OkButton()->text(), QStringLiteral("Speichern"));
        EXPECT_TRUE(w.EditFileName()->isVisibleTo(&w));
    }
    {
        TFormSelectCalcTemp w;
        Prepare(w);
        w.SetWantManage(true);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Vorlagen verwalten"));
        EXPECT_EQ(w.CancelButton()->text(), QStringLiteral("Schliessen"));
        EXPECT_TRUE(w.OkButton()->isHidden());
        EXPECT_FALSE(w.EditFileName()->isVisibleTo(&w));
    }
    {
        // "Keine Vorlage": OK with no file at all.
        TFormSelectCalcTemp w;
        Prepare(w);
        w.SetWantSelectNone(true);
        ASSERT_TRUE(w.SelectTemplate(QStringLiteral("A"), false));
        EXPECT_EQ(w.GetFileName(), File(Public, "A"));
        EXPECT_EQ(w.ActionCopy()->text(), QStringLiteral("In die privaten kopieren"));
        EXPECT_EQ(w.ActionMove()->text(), QStringLiteral("In die privaten verschieben"));
        w.NoTemplateButton()->click();
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
        EXPECT_TRUE(w.GetFileName().isEmpty());
        w.SetIsPrivate(true);
        EXPECT_EQ(w.ActionCopy()->text(), QStringLiteral("In die oeffentlichen kopieren"));
        EXPECT_TRUE(Listed(w).isEmpty());
        EXPECT_FALSE(w.LabelNoFilesFound()->isHidden());
    }
}

TEST_F(SelectCalcTemp, DeleteGoesToTheTrashAndShiftDeleteForGood) {
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    Write(File(Public, "A"), "a");
    Write(File(Public, "B"), "b");
    Write(File(Public, "C"), "c");
    TFormSelectCalcTemp w;
    Prepare(w);
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("A"), false));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w.ListView(), &del);
    EXPECT_FALSE(QFile::exists(File(Public, "A")));
    EXPECT_EQ(Messages.size(), 1) << "one confirmation: " << Messages.join('|').toStdString();
    QStringList trashed;
    for (QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        trashed << QFileInfo(it.next()).fileName();
    EXPECT_TRUE(trashed.contains(QStringLiteral("A.") + QLatin1String(cExt))) << trashed.join(',').toStdString();
    // Exactly Shift: for good; Ctrl+Shift is no Shift.
    Keys = Qt::ShiftModifier;
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("B"), false));
    w.DeleteSelected();
    Keys = Qt::ShiftModifier | Qt::ControlModifier;
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("C"), false));
    w.DeleteSelected();
    trashed.clear();
    for (QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        trashed << QFileInfo(it.next()).fileName();
    EXPECT_FALSE(QFile::exists(File(Public, "B")));
    EXPECT_FALSE(trashed.contains(QStringLiteral("B.") + QLatin1String(cExt)));
    EXPECT_TRUE(trashed.contains(QStringLiteral("C.") + QLatin1String(cExt)));
    EXPECT_TRUE(Listed(w).isEmpty());
    // Answering No keeps the file, without a failure message.
    Write(File(Public, "D"), "d");
    w.InitListView();
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("D"), false));
    Answer = mrNo;
    Messages.clear();
    w.DeleteSelected();
    EXPECT_TRUE(QFile::exists(File(Public, "D")));
    EXPECT_EQ(Messages.size(), 1);
    qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(SelectCalcTemp, RenamingKeepsTheOldNameOverAnExistingOneAndMovesTheDefault) {
    Write(File(Public, "A"), "a");
    Write(File(Public, "B"), "b");
    TFormSelectCalcTemp w;
    Prepare(w);
    QStringList defaults;
    w.SetOnSetDefaultTemplate([&defaults](const QString& FileName) {
        defaults << FileName;
        return FileName;
    });
    w.SetDefaultTemplate(File(Public, "A"));
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("A"), false));
    w.RenameSelected();
    w.ListView()->currentItem()->setText(QStringLiteral("B"));
    EXPECT_EQ(Messages, QStringList{"Eine Datei mit diesem Namen existiert bereits!"});
    EXPECT_EQ(Listed(w), (QStringList{"A", "B"}));
    EXPECT_EQ(Read(File(Public, "A")), "a");
    EXPECT_EQ(Read(File(Public, "B")), "b");
    EXPECT_TRUE(defaults.isEmpty());

    w.RenameSelected();
    w.ListView()->currentItem()->setText(QStringLiteral("C"));
    EXPECT_EQ(Listed(w), (QStringList{"B", "C"}));
    EXPECT_EQ(Read(File(Public, "C")), "a");
    EXPECT_EQ(defaults, QStringList{File(Public, "C")});
    EXPECT_TRUE(StrFunc::IsSameFile(w.DefaultTemplate(), File(Public, "C")));
    EXPECT_FALSE(w.ActionSetDefault()->isEnabled()) << "the default is chosen";
}

TEST_F(SelectCalcTemp, MovingTheDefaultTakesItsMarkAlong) {
    Write(File(Public, "A"), "a");
    TFormSelectCalcTemp w;
    Prepare(w);
    QString lastDefault;
    w.SetOnSetDefaultTemplate([&lastDefault](const QString& FileName) {
        lastDefault = FileName;
        return FileName;
    });
    w.SetDefaultTemplate(File(Public, "A"));
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("A"), false));
    w.ActionMove()->trigger();
    EXPECT_FALSE(QFile::exists(File(Public, "A")));
    EXPECT_EQ(Read(File(Private, "A")), "a");
    EXPECT_TRUE(StrFunc::IsSameFile(lastDefault, File(Private, "A")));
    // Removing the default where it is offered.
    w.SetWantSelectNoDefault(true);
    EXPECT_TRUE(w.ActionDelDefault()->isVisible());
    w.ActionDelDefault()->trigger();
    EXPECT_TRUE(lastDefault.isEmpty());
    EXPECT_TRUE(w.DefaultTemplate().isEmpty());
}

TEST_F(SelectCalcTemp, CopyingOntoAnExistingTemplateAsksFirst) {
    Write(File(Public, "A"), "new");
    Write(File(Private, "A"), "old");
    TFormSelectCalcTemp w;
    Prepare(w);
    ASSERT_TRUE(w.SelectTemplate(QStringLiteral("A"), false));
    Answer = mrNo;
    w.ActionCopy()->trigger();
    EXPECT_EQ(Messages, (QStringList{"Diese Vorlage existiert bereits. Moechten Sie sie "
                                     "ueberschreiben?",
                                     "Die Vorlage konnte nicht kopiert werden."}));
    EXPECT_EQ(Read(File(Public, "A")), "new");
    EXPECT_EQ(Read(File(Private, "A")), "old");
    Answer = mrYes;
    Messages.clear();
    Keys = Qt::ShiftModifier;
    w.ActionCopy()->trigger();
    EXPECT_EQ(Read(File(Private, "A")), "new");
    EXPECT_EQ(Read(File(Public, "A")), "new");
    EXPECT_EQ(Messages.size(), 1) << "only the question";
}

TEST_F(SelectCalcTemp, ACopyThatFailsLeavesTheDestinationWhole) {
    Write(File(Private, "A"), "old");
    // A source that cannot be read as a file.
    const QString source = File(Public, "A");
    ASSERT_TRUE(QDir().mkpath(source));
    TTestSelectCalcTemp w;
    Prepare(w);
    w.SetIsPrivate(false);
    Keys = Qt::ShiftModifier;
    EXPECT_FALSE(w.CopyTemplate(source, File(Private, "A")));
    EXPECT_EQ(Read(File(Private, "A")), "old");
    EXPECT_TRUE(Messages.contains(QStringLiteral("Die Vorlage konnte nicht kopiert werden.")));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(Private).entryList({QStringLiteral("*A.") + QLatin1String(cExt) + u'*'},
                                      QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("A.") + QLatin1String(cExt)});
    // A move that fails leaves both where they were.
    Messages.clear();
    EXPECT_FALSE(w.MoveTemplate(File(Public, "Missing"), File(Private, "A")));
    EXPECT_EQ(Read(File(Private, "A")), "old");
    EXPECT_EQ(Messages, QStringList{"Die Vorlage konnte nicht verschoben werden."});
    QDir(source).removeRecursively();
}

TEST_F(SelectCalcTemp, AFileDeletedOutsideGoesOnRelisting) {
    Write(File(Public, "A"), "a");
    Write(File(Public, "B"), "b");
    TFormSelectCalcTemp w;
    Prepare(w);
    w.SetIsPrivate(false);
    EXPECT_EQ(Listed(w), (QStringList{"A", "B"}));
    QFile::remove(File(Public, "A"));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(w.ListView(), &f5);
    EXPECT_EQ(Listed(w), QStringList{"B"});
    QFile::remove(File(Public, "B"));
    w.ActionRefresh()->trigger();
    EXPECT_TRUE(Listed(w).isEmpty());
    EXPECT_TRUE(w.ListView()->isHidden());
}
