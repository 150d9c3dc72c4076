// The dialogs that choose, create and place help files: the order of the
// folders, what a given path selects, the stored toggles, copy, cut, paste
// and drops onto a folder, the new file and the folder choice.
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FSelectHelpFile.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A help base folder whose own path holds "Common", with the source folders
// "Common", "Proj" and "Other".
class SelectHelpFile : public ::testing::Test {
protected:
    // QTemporaryDir swaps the six X for random characters and creates the folder. Both fSettings
    // and fBase are members, so they are ready before this body writes the help path and makes the
    // folders.
    SelectHelpFile() : fBase(QDir::tempPath() + QStringLiteral("/Common-help-XXXXXX")) {
        // Maps just the two folder keys and hands other texts back unchanged, so the tests can
        // compare dialog texts with their untranslated German originals. Source() spells out the
        // same two folder names, so both places have to change together.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        // Neither this order nor the alphabet gives Common, Proj, Other, so a test that finds that
        // order has seen the rule that puts Common and the project first.
        for (const char* dir : {"Other", "Proj", "Common"})
            QDir().mkpath(Source() + QString::fromLatin1(dir));
        // Answers message boxes without opening them: the text goes to fAsked and fAnswer is read
        // at that moment, so a test can change its answer between two actions.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fAsked << Content.Text;
            return fAnswer;
        });
    }
    ~SelectHelpFile() override {
        // The hook captures this fixture, so it must be gone before the members it writes to are
        // destroyed.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        Rtl::SetTranslator(nullptr);
    }

    // Ends with a slash, so callers append "Folder/file.htm" directly.
    QString Source() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }

    // Makes missing parent folders first. The file is closed, and so flushed, when the function
    // returns, so a dialog made next reads the full text. A failed ASSERT leaves this function but
    // not the calling test.
    static void Write(const QString& AFile, const QByteArray& AText) {
        QDir().mkpath(QFileInfo(AFile).absolutePath());
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    // A missing or unreadable file gives an empty array, the same as an empty file; existence is
    // therefore checked separately with QFileInfo.
    static QByteArray Read(const QString& AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The dialog takes a page's title from this banner paragraph. ABanner goes in as raw HTML, so
    // special characters must come escaped, as in "Beta &amp; Co".
    static QByteArray Page(const QByteArray& ABanner) {
        return "<html><body><p class=\"banner\">" + ABanner + "</p></body></html>";
    }
    static QStringList Dirs(const QListWidget& AList) {
        QStringList dirs;
        for (int i = 0; i < AList.count(); ++i)
            dirs << AList.item(i)->text();
        return dirs;
    }
    static QStringList Column(const QTreeWidget& AList, int AColumn) {
        QStringList texts;
        for (int i = 0; i < AList.topLevelItemCount(); ++i)
            texts << AList.topLevelItem(i)->text(AColumn);
        return texts;
    }
    // Drops the file onto a folder row, as the mouse does.
    static void Drop(TFormSelectHelpFile& AForm, const QString& AFile, int ARow, bool AShift) {
        // The row's rectangle is only meaningful once the list has a size and its items are laid
        // out, hence show and doItemsLayout before visualItemRect.
        AForm.show();
        QListWidget& dirs = *AForm.ListBoxDirs;
        dirs.doItemsLayout();
        // visualItemRect is in viewport coordinates, which is why both events go to the viewport
        // and not to the list itself.
        const QPointF at = dirs.visualItemRect(dirs.item(ARow)).center();
        QMimeData data;
        // The payload is the full path in UTF-8 under the dialog's own MIME type, not a URL list.
        data.setData(FSelectHelpFile::cHelpFileMimeType, AFile.toUtf8());
        const Qt::KeyboardModifiers keys = AShift ? Qt::ShiftModifier : Qt::NoModifier;
        // Copy and move are both offered in either case; the Shift key alone makes the difference
        // between them.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, keys);
        QApplication::sendEvent(dirs.viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(dirs.viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
        // Lets anything the drop has queued run before the caller looks at the files and the list.
        QCoreApplication::processEvents();
    }

    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
    QStringList fAsked;
    // Yes is the default, so a test that does not care about questions is not held up by them.
    TModalResult fAnswer = mrYes;
};

// Runs AOnShown on the next modal dialog as soon as it is shown.
void OnNextModal(std::function<void(QWidget*)> AOnShown) {
    // The dialog's exec() blocks its caller, so this must be called before the action that opens
    // the dialog. The timer then fires inside the dialog's own event loop, once per pass, until a
    // visible modal window is found. If none comes, AOnShown never runs.
    auto* timer = new QTimer();
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, AOnShown] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before the callback, which may itself run an event loop and would otherwise
            // be entered again. deleteLater is needed because the lambda being executed belongs to
            // the timer's connection.
            timer->stop();
            timer->deleteLater();
            AOnShown(modal);
        }
    });
    timer->start();
}

} // namespace

TEST_F(SelectHelpFile, CommonAndTheProjectLeadInBoldAndAPathSelectsItsFolder) {
    Write(Source() + QStringLiteral("Common/a.htm"), Page("Alpha"));
    Write(Source() + QStringLiteral("Other/o.htm"), Page("Omega"));
    TFormSelectHelpFile form;
    form.SetProjectName(QStringLiteral("Proj"));
    QListWidget& dirs = *form.ListBoxDirs;
    // The files written above add no rows, as the list holds folders only. ASSERT stops here
    // because the next checks read items 0 to 2.
    ASSERT_EQ(dirs.count(), 3);
    EXPECT_EQ(dirs.item(0)->text(), QStringLiteral("Common"));
    EXPECT_EQ(dirs.item(1)->text(), QStringLiteral("Proj"));
    EXPECT_TRUE(dirs.item(0)->font().bold());
    EXPECT_TRUE(dirs.item(1)->font().bold());
    EXPECT_FALSE(dirs.item(2)->font().bold());
    EXPECT_EQ(form.Paths().first(), Source());

    // A bare name lies in the first folder.
    form.SetFileName(QStringLiteral("a.htm"));
    // Row 0 is "Common", so the bare "a.htm" resolves to Source/Common/a.htm.
    EXPECT_EQ(form.SelectedDir(), QStringLiteral("Common"));
    EXPECT_EQ(form.GetFileName(), Source() + QStringLiteral("Common/a.htm"));
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    EXPECT_EQ(Column(*form.ListViewFiles, 0), QStringList{QStringLiteral("Alpha")});

    // A full path and a relative one with "\" select their folder and file.
    form.SetFileName(Source() + QStringLiteral("Other/o.htm"));
    EXPECT_EQ(form.GetFileName(), Source() + QStringLiteral("Other/o.htm"));
    form.SetFileName(QStringLiteral("Common\\a.htm"));
    // The backslash of the input comes back as a slash, since GetFileName returns the full path in
    // Qt's form.
    EXPECT_EQ(form.GetFileName(), Source() + QStringLiteral("Common/a.htm"));

    // A folder that is not listed selects none and lists nothing.
    form.SetFileName(QStringLiteral("Gone\\a.htm"));
    // "Common" was selected just before. Its row must be cleared, or OK would still hand out the
    // earlier a.htm for a path that was not found.
    EXPECT_EQ(form.SelectedDir(), QString());
    EXPECT_EQ(form.ListViewFiles->topLevelItemCount(), 0);
    EXPECT_EQ(form.GetFileName(), QString());
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    // New needs a target folder, so it is off while no folder is selected.
    EXPECT_FALSE(form.ActionNew->isEnabled());

    form.SetItemName(QStringLiteral("edDruck"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Datei auswaehlen [edDruck]"));
}

TEST_F(SelectHelpFile, TheTogglesChooseColumnsAndFilesAndAreStored) {
    // Names and titles sort in opposite ways: a.HTM is "Zeta" and b.html is "Beta & Co". The
    // upper-case extension also checks that the page filter ignores case.
    Write(Source() + QStringLiteral("Proj/b.html"), Page("Beta &amp; Co"));
    Write(Source() + QStringLiteral("Proj/a.HTM"), Page("Zeta"));
    Write(Source() + QStringLiteral("Proj/pic.png"), "png");
    {
        // The block ends the form's life before the registry is read below, so the checks see what
        // outlives the dialog.
        TFormSelectHelpFile form;
        // With nothing stored yet, the dialog starts with pages only and with titles shown.
        EXPECT_FALSE(form.AllFiles());
        EXPECT_TRUE(form.HTMLTitles());
        form.SetProjectName(QStringLiteral("Proj"));
        form.SetFileName(QStringLiteral("Proj\\a.HTM"));
        QTreeWidget& files = *form.ListViewFiles;
        ASSERT_EQ(files.columnCount(), 2);
        EXPECT_EQ(files.headerItem()->text(0), QStringLiteral("Titel"));
        EXPECT_EQ(files.headerItem()->text(1), QStringLiteral("Dateiname"));
        // Sorted by title, b.html comes first; its "&amp;" is decoded to "&".
        EXPECT_EQ(Column(files, 0), (QStringList{QStringLiteral("Beta & Co"),
                                                 QStringLiteral("Zeta")}));
        EXPECT_EQ(form.GetFileName(), Source() + QStringLiteral("Proj/a.HTM"));

        form.SetHTMLTitles(false);
        ASSERT_EQ(files.columnCount(), 1);
        EXPECT_EQ(Column(files, 0), (QStringList{QStringLiteral("a.HTM"),
                                                 QStringLiteral("b.html")}));
        // a.HTM moves from row 1 to row 0 when the titles go, so the selection has to follow the
        // file and not the row number.
        EXPECT_EQ(form.GetFileName(), Source() + QStringLiteral("Proj/a.HTM"))
            << "the selection survives the refill";
        form.SetAllFiles(true);
        EXPECT_EQ(Column(files, 0), (QStringList{QStringLiteral("a.HTM"), QStringLiteral("b.html"),
                                                 QStringLiteral("pic.png")}));
        form.SetFileName(QStringLiteral("Proj\\b.html"));
        EXPECT_EQ(form.GetFileName(), Source() + QStringLiteral("Proj/b.html"));
    }
    const QString section = QStringLiteral("Windows\\TFormSelectHelpFile");
    EXPECT_EQ(TFormSelectHelpFile::RegSection(), section);
    // Each default passed here is the opposite of the expected value, so a toggle that was not
    // stored fails the check.
    EXPECT_TRUE(uRegisterOptions::RegReadBool(section, QStringLiteral("AllFiles"), false));
    EXPECT_FALSE(uRegisterOptions::RegReadBool(section, QStringLiteral("HTMLTitles"), true));
    // A second form picks up the stored values without any setter being called.
    TFormSelectHelpFile again;
    EXPECT_TRUE(again.AllFiles());
    EXPECT_FALSE(again.HTMLTitles());
}

TEST_F(SelectHelpFile, PasteLandsInTheTargetFolderAndAsksBeforeReplacing) {
    const QString source = Source() + QStringLiteral("Common/x.htm");
    Write(source, Page("Neu"));
    TFormSelectHelpFile form;
    form.SetProjectName(QStringLiteral("Proj"));
    form.SetFileName(QStringLiteral("Common\\x.htm"));
    // Nothing has been copied yet, so there is nothing to paste.
    EXPECT_FALSE(form.ActionPaste->isEnabled());
    form.ActionCopy->trigger();
    EXPECT_FALSE(form.ActionPaste->isEnabled()) << "not into the folder the file came from";
    // Proj has no x.htm at this point; the call still selects the folder, and that is all Paste
    // needs.
    form.SetFileName(QStringLiteral("Proj\\x.htm"));
    ASSERT_EQ(form.SelectedDir(), QStringLiteral("Proj"));
    ASSERT_TRUE(form.ActionPaste->isEnabled());
    form.ActionPaste->trigger();
    // The help base's own path holds "Common": only the folder is replaced.
    const QString target = Source() + QStringLiteral("Proj/x.htm");
    // With a base like /tmp/Common-help-…, replacing the first "Common" in the path would write
    // outside the help base, and this read would come back empty.
    EXPECT_EQ(Read(target), Page("Neu"));
    EXPECT_TRUE(QFileInfo::exists(source));
    // The target did not exist, so no question was due.
    EXPECT_EQ(fAsked, QStringList());
    EXPECT_EQ(form.GetFileName(), target);

    // A second paste asks; No keeps the target as it is.
    Write(target, Page("Alt"));
    // The target now reads "Alt" and the copied file "Neu", so the content tells whether the paste
    // replaced it. The copy stays on the clipboard, so the same paste can be triggered again after
    // No.
    fAnswer = mrNo;
    form.ActionPaste->trigger();
    EXPECT_EQ(fAsked, QStringList{QStringLiteral(
                          "Die Datei existiert bereits. Moechten Sie sie ueberschreiben?")});
    EXPECT_EQ(Read(target), Page("Alt"));
    fAnswer = mrYes;
    form.ActionPaste->trigger();
    EXPECT_EQ(Read(target), Page("Neu"));

    // Cut moves.
    form.SetFileName(QStringLiteral("Common\\x.htm"));
    // The file must be selected before the cut, and the target folder after it: Cut takes the
    // current file, Paste the current folder. Other has no x.htm, so no question comes up.
    form.ActionCut->trigger();
    form.SetFileName(QStringLiteral("Other\\x.htm"));
    form.ActionPaste->trigger();
    EXPECT_TRUE(QFileInfo::exists(Source() + QStringLiteral("Other/x.htm")));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_FALSE(form.ActionPaste->isEnabled()) << "the moved file is gone from the clipboard";
}

TEST_F(SelectHelpFile, ADropOnAFolderCopiesAndWithShiftMoves) {
    const QString source = Source() + QStringLiteral("Common/x.htm");
    Write(source, Page("X"));
    TFormSelectHelpFile form;
    form.SetProjectName(QStringLiteral("Proj"));
    form.SetFileName(QStringLiteral("Common\\x.htm"));
    // Row 1 is "Proj" and row 2 below is "Other", as SetProjectName has put the project second.
    Drop(form, source, 1, false);
    EXPECT_EQ(Read(Source() + QStringLiteral("Proj/x.htm")), Page("X"));
    EXPECT_TRUE(QFileInfo::exists(source));
    // The first drop left the source in place, so the same file can now be moved.
    Drop(form, source, 2, true);
    EXPECT_EQ(Read(Source() + QStringLiteral("Other/x.htm")), Page("X"));
    EXPECT_FALSE(QFileInfo::exists(source));
    // "Common" is still the selected folder and has just lost its only file.
    EXPECT_EQ(form.ListViewFiles->topLevelItemCount(), 0) << "the list was refilled";
    EXPECT_FALSE(form.ListViewFiles->acceptDrops());
}

TEST_F(SelectHelpFile, DeleteAsksAndNoFileEndsWithNo) {
    const QString file = Source() + QStringLiteral("Proj/d.htm");
    Write(file, Page("D"));
    TFormSelectHelpFile form;
    form.SetFileName(QStringLiteral("Proj\\d.htm"));
    fAnswer = mrNo;
    // No must leave the file and its selection alone, as the second trigger acts on the same file.
    form.ActionDelete->trigger();
    EXPECT_TRUE(QFileInfo::exists(file));
    fAnswer = mrYes;
    form.ActionDelete->trigger();
    EXPECT_FALSE(QFileInfo::exists(file));
    // Both rounds asked the same question with the full path, so the list holds that text twice.
    EXPECT_EQ(fAsked, QStringList(2, QStringLiteral("Moechten Sie die Datei \"%1\" loeschen?")
                                         .arg(file)));
    EXPECT_EQ(form.ListViewFiles->topLevelItemCount(), 0);

    // exec() blocks, so the click is queued first and runs in the dialog's event loop. "No file"
    // gives mrNo, which a caller can tell apart from a cancelled dialog.
    QTimer::singleShot(0, form.ButtonNoFile, &QPushButton::click);
    EXPECT_EQ(form.exec(), mrNo);
}

TEST_F(SelectHelpFile, ANewFileNeedsATitleAndIsMadeFromTheTemplate) {
    // The template lies in the source folder itself, beside the topic folders. Its two HTML
    // comments are the places to be filled in; the check at the end finds the title in the banner.
    Write(Source() + QStringLiteral("TopicTemplate.htm"),
          "<html><head><title><!-- Kelvo.HelpSystem(Title) --></title></head><body>"
          "<p class=\"banner\"><!-- Kelvo.HelpSystem(Banner) --></p></body></html>");
    {
        TFormNewHelpFile form;
        // Both calls are queued and run in this order. The first click has an empty title, so the
        // dialog complains and stays open; the second sets "T" and closes it with mrOk.
        QTimer::singleShot(0, form.ButtonOK, &QPushButton::click);
        QTimer::singleShot(0, &form, [&form] {
            form.SetTitle(QStringLiteral("T"));
            form.ButtonOK->click();
        });
        EXPECT_EQ(form.exec(), mrOk);
        EXPECT_EQ(fAsked, QStringList{QStringLiteral("Sie muessen eine Ueberschrift angeben!")});
    }
    TFormSelectHelpFile form;
    // none.htm does not exist; the path only serves to select Proj as the folder for the new file.
    form.SetFileName(QStringLiteral("Proj\\none.htm"));
    ASSERT_TRUE(form.ActionNew->isEnabled());
    // Has to be set up before the trigger, which does not return until the new-file dialog has
    // closed.
    OnNextModal([this](QWidget* AModal) {
        auto* dialog = qobject_cast<TFormNewHelpFile*>(AModal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Dir(), Source() + QStringLiteral("Proj/"));
        EXPECT_EQ(dialog->Title(), QString());
        dialog->SetTitle(QStringLiteral("Druck und Temperatur"));
        dialog->ButtonOK->click();
    });
    form.ActionNew->trigger();
    // The title becomes the file name, spaces included, with ".htm" added.
    const QString made = Source() + QStringLiteral("Proj/Druck und Temperatur.htm");
    EXPECT_TRUE(Read(made).contains("<p class=\"banner\">Druck und Temperatur</p>"));
    // The list was refilled and the new page selected, ready for OK.
    EXPECT_EQ(form.GetFileName(), made);
}

TEST_F(SelectHelpFile, TheFolderDialogEnablesOKWithAFolder) {
    TFormSelectHelpSubDir form;
    form.SetProjectName(QStringLiteral("Proj"));
    EXPECT_EQ(Dirs(*form.ListBoxDirs),
              (QStringList{QStringLiteral("Common"), QStringLiteral("Proj"),
                           QStringLiteral("Other")}));
    // No folder is selected at first, not even "Common" in row 0.
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    form.SetSubDir(QStringLiteral("Other"));
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    EXPECT_EQ(form.GetSubDir(), QStringLiteral("Other"));
    form.SetSubDir(QStringLiteral("Gone"));
    // The unknown name clears "Other", so OK cannot return a folder chosen earlier.
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    EXPECT_EQ(form.GetSubDir(), QString());
    // Selecting a row directly, as a click does, must switch OK on just as SetSubDir does.
    form.ListBoxDirs->setCurrentRow(1);
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    EXPECT_EQ(form.GetSubDir(), QStringLiteral("Proj"));
}
