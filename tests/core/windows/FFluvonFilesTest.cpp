/*
 * Exercises how a main window opens, saves, locks, closes and lists calculation files, and what
 * structure it stores for its pages. Tests drive a TFilesWindow whose name dialog and import are
 * replaced by members, on files that WriteCalculation puts into a temporary folder. TBoxAnswers
 * replies to the message boxes and records them, so a test checks both the outcome and the
 * questions asked; HeldElsewhere probes the file locks. The message hook, the stored question
 * settings and the file history are shared by the whole process, so they are set before the action
 * and reset around it.
 */
#include "core/windows/FFluvon.h"

#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DateUtils.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/document/FileHistory.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FNameDialog.h"
#include "core/windows/Fluvon.AppInterface.FileOpen.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A module window over the test document. "Neue Kennung" answers with
// NextIdent; the recent files are those of Kind.
class TFilesWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // The document is handed over and given its identifier before FormCreate runs. The identifier
    // is the title that the tests later find in the calculation list.
    explicit TFilesWindow(const QString& Ident = QStringLiteral("V1")) {
        Document = new TValveDocument(this);
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        Document->Identifier()->SetText(Ident);
        FormCreate();
    }

    // Answers without showing the dialog. An empty NextIdent rejects it, so a request for a name
    // that a test did not prepare for ends as a cancel.
    int ExecuteNameDialog(TFormNameDialog& Dialog) override {
        if (NextIdent.isEmpty()) return QDialog::Rejected;
        Dialog.SetIdent(NextIdent);
        return QDialog::Accepted;
    }
    // Read at each call, so a test can change Kind after the window has been built.
    TECalcKind CalcKind() const override { return Kind; }
    // Only counts, which lets a test tell whether a question really led to an import.
    void ImportValues() override { ++Imports; }

    // A copy of the current document under a new identifier, current now.
    void AddCopy(const QString& Ident) {
        // The identifier is set for this one copy and then cleared, so a later name dialog is
        // rejected again. The method returns void because ASSERT_TRUE needs that; a failure leaves
        // this helper but not the test that called it.
        NextIdent = Ident;
        ASSERT_TRUE(CopySCM(Document, true));
        NextIdent.clear();
    }
    // Gives the titles in list order. Tests compare the whole list, so they check position as well
    // as presence.
    QStringList Titles() const {
        QStringList result;
        for (int32_t i = 0; i < CalculationList()->Count(); ++i)
            result << CalculationList()->Items(i);
        return result;
    }
    using TFormFluvonMain::dropEvent;

    // Set once and never exchanged. When a test switches calculations it reads the current one
    // through this same pointer, for example V2's identifier after V1's, so values must be read
    // after the switch and not kept from before it.
    TValveDocument* Document;
    QString NextIdent;
    TECalcKind Kind = CalcTypes::cNoCalcKind;
    int Imports = 0;
};

// Answers the message boxes in turn (the last answer repeats) and keeps what
// they showed.
struct TBoxAnswers {
    // The hook captures this object, so it must stay where it was built, and the list must hold at
    // least one answer because last() needs one. With {mrYes, mrOk} the first box gets mrYes, the
    // second mrOk, and a third asks for index 2, which is out of range and falls back to mrOk.
    explicit TBoxAnswers(QList<TModalResult> Given = {mrOk}) : Answers(std::move(Given)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            // The text is stored before the answer is looked up, so Texts.size() - 1 is the index
            // of the box being answered: 0 for the first.
            Texts << Content.Text;
            Buttons << Content.Buttons;
            Owners << Content.Owner;
            return this->Answers.value(Texts.size() - 1, this->Answers.last());
        });
    }
    // Clears the hook and does not bring back an earlier one. Two of these objects must therefore
    // not overlap, or the end of one leaves the other without boxes; tests that need two in turn
    // put the first in its own block.
    ~TBoxAnswers() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QList<TModalResult> Answers;
    QStringList Texts;
    QList<QWidget*> Owners;
    QList<TMsgDlgButtons> Buttons;
};

// A calculation file written by a window of its own, which lets it go again.
QString WriteCalculation(const QTemporaryDir& Dir, const QString& Ident, const QString& Inlet) {
    // Uses a TBoxAnswers of its own, so it has to be called before the test creates one. The file
    // is named after the identifier: "Ventil A" gives "Ventil A.FCV".
    TFilesWindow writer(Ident);
    writer.Document->Inlet()->SetText(Inlet);
    const QString path = Dir.filePath(Ident + QStringLiteral(".FCV"));
    TBoxAnswers boxes;
    // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form. On
    // failure the recorded box texts are printed.
    EXPECT_TRUE(writer.SaveFile(dtYes, false, path, true)) << boxes.Texts.join(u'|').toStdString();
    return path;
}

// Tries to take the lock and reads any negative descriptor as held. The window under test lives in
// the same process, so the tests count on a lock that also conflicts between two opens of one
// process. A descriptor it does get is closed at once, or the probe would keep the file open
// itself.
bool HeldElsewhere(const QString& Path) {
    const int32_t fd = YRKProcs::OpenFileLocked(Path);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

// Each test gets a new fixture and with it a new folder, so files of one test are not seen by
// another.
class WindowFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        // These settings outlive a test, and one test changes the stored answer for saving.
        // Setting them here gives every test the same start, whatever ran before.
        CompCalcLink::cQueryMessages[teFileReopen] = {false, mrYes, mrYes};
        CompCalcLink::cQueryMessages[teSaveFile] = {false, mrYes, mrYes};
        CompCalcLink::cQueryMessages[teOpenReadOnly].Checked = true;
    }
    // Outlives the windows that are local to a test body, so the folder is removed after those are
    // gone.
    QTemporaryDir dir;
};

// Three starting states are compared: an untouched document is replaced, while one with the
// changed mark and one with a file name both stay and the opened file is added behind them.
TEST_F(WindowFiles, OpeningReplacesOnlyAnUntouchedNewDocument) {
    const QString path = WriteCalculation(dir, QStringLiteral("Ventil A"), QStringLiteral("5"));
    {
        TFilesWindow window;
        ASSERT_TRUE(window.OpenFile(dtDlg, true, true, path, false, QString(),
                                    QStringLiteral("FileOpen.Default")));
        EXPECT_EQ(window.Titles(), QStringList{"Ventil A"});
        EXPECT_EQ(window.GetFileName(), path);
        EXPECT_FALSE(window.GetDataChanged());
        EXPECT_EQ(window.Document->Inlet()->GetText(), QStringLiteral("5"));
        // The window holds the file's lock.
        EXPECT_NE(window.CalculationList()->FileHandle(), cNoFileHandle);
        EXPECT_TRUE(HeldElsewhere(path));
    }
    // Released with the window.
    EXPECT_FALSE(HeldElsewhere(path));

    TFilesWindow changed;
    // Nothing but the mark is set; that alone has to keep V1 in the list.
    changed.SetDataChanged(true);
    ASSERT_TRUE(changed.OpenFile(dtDlg, true, true, path, false, QString(),
                                 QStringLiteral("FileOpen.Default")));
    EXPECT_EQ(changed.Titles(), (QStringList{"V1", "Ventil A"}));

    // The window above is still alive with Ventil A open, so the drop gets a file of its own.
    const QString other = WriteCalculation(dir, QStringLiteral("Ventil B"), QStringLiteral("6"));
    TFilesWindow named;
    // This document is unchanged and its file does not exist. The name alone has to protect it
    // from being replaced.
    named.SetFileName(dir.filePath(QStringLiteral("V1.FCV")));
    // A dropped file arrives as a URL.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(other)});
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    named.dropEvent(&drop);
    EXPECT_EQ(named.Titles(), (QStringList{"V1", "Ventil B"}));
    EXPECT_EQ(named.GetFileName(), other);
}

TEST_F(WindowFiles, OpeningTheFileOfAnOpenDocumentAsksToRestoreIt) {
    const QString path = WriteCalculation(dir, QStringLiteral("Ventil A"), QStringLiteral("5"));
    TFilesWindow window;
    ASSERT_TRUE(window.OpenFile(dtDlg, true, true, path, false, QString(),
                                QStringLiteral("FileOpen.Default")));
    // The copy becomes current, so the document from the file has to be selected again before it
    // is edited. The value 7 then differs from the 5 in the file and shows whether a restore took
    // place.
    window.AddCopy(QStringLiteral("V2"));
    window.SelectInWindowsList(0);
    window.Document->Inlet()->SetText(QStringLiteral("7"));
    {
        // Declining makes OpenFile return false and leaves the list, its order and the edited 7 as
        // they were.
        TBoxAnswers boxes({mrNo});
        EXPECT_FALSE(window.OpenFile(dtDlg, true, true, path, false, QString(),
                                     QStringLiteral("FileOpen.Default")));
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], QStringLiteral("Sollen die Daten aus der Datei [Ventil A.FCV] "
                                                 "wiederhergestellt werden?"));
        EXPECT_EQ(window.Titles(), (QStringList{"Ventil A", "V2"}));
        EXPECT_EQ(window.Document->Inlet()->GetText(), QStringLiteral("7"));
    }
    {
        TBoxAnswers boxes({mrYes});
        EXPECT_TRUE(window.OpenFile(dtDlg, true, true, path, false, QString(),
                                    QStringLiteral("FileOpen.Default")));
        EXPECT_EQ(boxes.Texts.size(), 1);
        // Read again from the file in place of the open one.
        EXPECT_EQ(window.Titles(), (QStringList{"V2", "Ventil A"}));
        EXPECT_EQ(window.Document->Inlet()->GetText(), QStringLiteral("5"));
        EXPECT_EQ(window.GetFileName(), path);
        EXPECT_NE(window.CalculationList()->FileHandle(), cNoFileHandle);
    }
    // The other document was parked untouched.
    window.SelectInWindowsList(0);
    EXPECT_EQ(window.Document->Identifier()->GetText(), QStringLiteral("V2"));
}

TEST_F(WindowFiles, AFailedRestoreLeavesTheOtherDocumentsIntact) {
    const QString path = WriteCalculation(dir, QStringLiteral("Ventil A"), QStringLiteral("5"));
    TFilesWindow window;
    ASSERT_TRUE(window.OpenFile(dtDlg, true, true, path, false, QString(),
                                QStringLiteral("FileOpen.Default")));
    window.AddCopy(QStringLiteral("V2"));
    // Taken while the copy is still current, so this is V2's GUID and not that of the document
    // from the file.
    const QUuid copy = window.GetCurrentGUID();
    window.SelectInWindowsList(0);
    // The file is damaged meanwhile; its lock is released with its document.
    window.CalculationList()->SetFileHandle(cNoFileHandle);
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("kaputt");
    // Closed before the read, so that the damaged content is flushed to disk.
    damaged.close();
    // The first box gets mrYes, which agrees to the restore; any box after it gets mrOk.
    TBoxAnswers boxes({mrYes, mrOk});
    EXPECT_FALSE(window.ReadFromFile(path, dtYes, false, true, false, false, true));
    // The document whose restore failed is dropped from the list, and V2 becomes current with its
    // own GUID and data.
    EXPECT_EQ(window.Titles(), QStringList{"V2"});
    EXPECT_EQ(window.GetCurrentGUID(), copy);
    EXPECT_EQ(window.Document->Identifier()->GetText(), QStringLiteral("V2"));
}

TEST_F(WindowFiles, ANewCalculationFromATemplateIsUntitledAndKeepsTheOthers) {
    const QString templ = WriteCalculation(dir, QStringLiteral("Vorlage"), QStringLiteral("9"));
    TFilesWindow window;
    // Without the mark V1 would count as an untouched new document, which opening a file replaces.
    window.SetDataChanged(true);
    const QUuid first = window.GetCurrentGUID();
    window.NewCalculation(templ);
    EXPECT_EQ(window.Titles(), (QStringList{"V1", "Vorlage"}));
    EXPECT_EQ(window.Document->Inlet()->GetText(), QStringLiteral("9"));
    // The title comes from the template but the path does not, and the template's lock is not kept
    // either.
    EXPECT_TRUE(window.GetFileName().isEmpty());
    EXPECT_FALSE(window.GetDataChanged());
    EXPECT_NE(window.GetCurrentGUID(), first);
    EXPECT_NE(window.GetCurrentFQFile(), nullptr);
    EXPECT_FALSE(HeldElsewhere(templ));
    // Without a template: the module's defaults.
    window.NewBlankCalculation();
    // V1, Vorlage and the blank one. The blank calculation is added although Vorlage carries no
    // changed mark.
    EXPECT_EQ(window.CalculationList()->Count(), 3);
    EXPECT_TRUE(window.Document->Inlet()->GetText().isEmpty());
}

TEST_F(WindowFiles, AChangedImportSourceOffersToImportAgain) {
    const QString source = WriteCalculation(dir, QStringLiteral("Quelle"), QStringLiteral("1"));
    TFilesWindow window;
    TFQFile* file = window.GetCurrentFQFile();
    ASSERT_NE(file, nullptr);
    // Only the source path is stored. With no LastMapping yet, the source counts as changed.
    file->AddStrAttr(file->CalculationTag(), QStringLiteral("SourceCalculation"), source);
    // Declining comes first and must not settle the matter: the second pass is asked again.
    // Imports is 1 after both, so only mrYes imported.
    for (const TModalResult answer : {mrNo, mrYes}) {
        TBoxAnswers boxes({answer});
        window.CheckMappingSource();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], QStringLiteral("Die Quelldatei hat sich geaendert! Moechten Sie "
                                                 "die Daten neu importieren?"));
    }
    EXPECT_EQ(window.Imports, 1);
    // Imported after the source's last change: no question.
    file->AddDateTimeAttr(file->CalculationTag(), QStringLiteral("LastMapping"),
                          Rtl::QDateTimeToDateTime(QDateTime::currentDateTime().addSecs(60)));
    TBoxAnswers boxes;
    window.CheckMappingSource();
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

// ---- saving and closing ---------------------------------------------------------------

TEST_F(WindowFiles, SaveUnderANameLocksTheNewFileAndReleasesTheOld) {
    TFilesWindow window;
    window.SetDataChanged(true);
    const QString first = dir.filePath(QStringLiteral("V1.FCV"));
    // The same file name in another folder, so the two paths differ only in their directory.
    const QString second = dir.filePath(QStringLiteral("Kopie/V1.FCV"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Kopie")));
    // Kept for all three saves. The check at the end that no text was recorded therefore covers
    // each of them.
    TBoxAnswers boxes;
    ASSERT_TRUE(window.SaveFile(dtYes, false, first, true));
    EXPECT_FALSE(window.GetDataChanged());
    EXPECT_EQ(window.GetFileName(), first);
    EXPECT_TRUE(HeldElsewhere(first));
    window.SetDataChanged(true);
    ASSERT_TRUE(window.SaveFile(dtYes, false, second, true));
    EXPECT_EQ(window.GetFileName(), second);
    EXPECT_TRUE(HeldElsewhere(second));
    EXPECT_FALSE(HeldElsewhere(first));
    // Saving over its own file keeps it locked.
    window.SetDataChanged(true);
    // An empty path saves to the name the window already has.
    ASSERT_TRUE(window.SaveFile(dtYes, false, QString(), true));
    EXPECT_TRUE(HeldElsewhere(second));
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
}

TEST_F(WindowFiles, AFailedSaveKeepsTheChangedMarkTheNameAndTheLock) {
    TFilesWindow window;
    const QString first = dir.filePath(QStringLiteral("V1.FCV"));
    {
        // In its own block so that its end, which clears the hook, comes before the second
        // TBoxAnswers is installed.
        TBoxAnswers boxes;
        ASSERT_TRUE(window.SaveFile(dtYes, false, first, true));
    }
    window.SetDataChanged(true);
    // A folder without write permission; where permissions do not bind (the
    // super-user) a folder that cannot exist, below a plain file.
    const QString locked = dir.filePath(QStringLiteral("Gesperrt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Gesperrt")));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QString target = locked + QStringLiteral("/V1.FCV");
    // Finds out whether the missing write permission really binds. If writing is still possible,
    // the target moves below the plain file "Datei", where no user can create an entry.
    if (QFileInfo(locked).isWritable() || ::access(locked.toLocal8Bit().constData(), W_OK) == 0) {
        QFile blocker(dir.filePath(QStringLiteral("Datei")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        target = dir.filePath(QStringLiteral("Datei/V1.FCV"));
    }
    TBoxAnswers boxes;
    EXPECT_FALSE(window.SaveFile(dtYes, false, target, true));
    // Done straight after the attempt, before the ASSERT below could leave the test with the
    // folder still write-protected.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(window.GetDataChanged());
    // The failed target must leave no trace: name and lock still belong to the first file, and
    // saving stays possible.
    EXPECT_EQ(window.GetFileName(), first);
    EXPECT_TRUE(HeldElsewhere(first));
    EXPECT_TRUE(window.GetCanSave());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(
        QStringLiteral("Die Berechnung kann nicht unter dem Namen [V1.FCV] gespeichert werden.")))
        << boxes.Texts[0].toStdString();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" *")));
}

TEST_F(WindowFiles, HiddenSaveKeepsTheChangedMark) {
    TFilesWindow window;
    window.SetHideSave(true);
    EXPECT_TRUE(window.ActionSaveAndClose->isVisible());
    EXPECT_TRUE(window.ActionSaveAndClose->isEnabled());
    EXPECT_FALSE(window.ActionSave->isVisible());
    window.SetDataChanged(true);
    const QString path = dir.filePath(QStringLiteral("V1.FCV"));
    TBoxAnswers boxes;
    ASSERT_TRUE(window.SaveFile(dtYes, false, path, true));
    // The file is written as usual; only the changed mark differs from a normal save, which clears
    // it.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(window.GetDataChanged());
    window.SetHideSave(false);
    EXPECT_FALSE(window.ActionSaveAndClose->isVisible());
    EXPECT_TRUE(window.ActionSave->isVisible());
}

TEST_F(WindowFiles, CloseAllOffersTheToAllAnswers) {
    struct TCase {
        TModalResult Answer;
        bool Closed;
        int Questions;
    };
    // Either answer ends the run after one question for three documents. mrNoToAll closes them
    // all, while mrCancel closes none and makes CloseAll return false.
    for (const TCase& c : {TCase{mrNoToAll, true, 1}, TCase{mrCancel, false, 1}}) {
        TFilesWindow window;
        window.SetDataChanged(true);
        window.AddCopy(QStringLiteral("V2"));
        window.AddCopy(QStringLiteral("V3"));
        // AddCopy makes each copy current, so this is the GUID of V3.
        const QUuid first = window.GetCurrentGUID();
        TBoxAnswers boxes({c.Answer});
        EXPECT_EQ(window.CloseAll(dtDlg, dtDlg), c.Closed);
        ASSERT_EQ(boxes.Texts.size(), c.Questions);
        EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Aktuelle Berechnung schliessen.")));
        EXPECT_TRUE(boxes.Buttons[0].Contains(mbNoToAll));
        EXPECT_TRUE(boxes.Buttons[0].Contains(mbYesToAll));
        if (c.Closed) {
            // A new empty document is left.
            EXPECT_EQ(window.CalculationList()->Count(), 1);
            EXPECT_FALSE(window.GetDataChanged());
            EXPECT_NE(window.GetCurrentGUID(), first);
        } else {
            EXPECT_EQ(window.Titles(), (QStringList{"V1", "V2", "V3"}));
        }
    }
}

TEST_F(WindowFiles, YesToAllSavesEveryChangedDocumentWithoutAskingAgain) {
    TFilesWindow window;
    window.SetDataChanged(true);
    // Each document is given a path beforehand, so saving has a target. Naming does not create the
    // file, which is why its existence is checked afterwards.
    window.SetFileName(dir.filePath(QStringLiteral("V1.FCV")));
    for (const QString& ident : {QStringLiteral("V2"), QStringLiteral("V3")}) {
        window.AddCopy(ident);
        window.SetFileName(dir.filePath(ident + QStringLiteral(".FCV")));
    }
    TBoxAnswers boxes({mrYesToAll});
    EXPECT_TRUE(window.CloseAll(dtDlg, dtDlg));
    // One answer serves three documents; a second box would show that mrYesToAll was not carried
    // over.
    EXPECT_EQ(boxes.Texts.size(), 1);
    for (const QString& ident : {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(ident + QStringLiteral(".FCV"))))
            << ident.toStdString();
    EXPECT_EQ(window.CalculationList()->Count(), 1);
    // Every lock went with its document.
    EXPECT_FALSE(HeldElsewhere(dir.filePath(QStringLiteral("V2.FCV"))));
}

TEST_F(WindowFiles, SaveAllAsksAboutEachChangedDocumentAsTheCurrentOne) {
    TFilesWindow window;
    window.SetDataChanged(true);
    window.SetFileName(dir.filePath(QStringLiteral("V1.FCV")));
    window.AddCopy(QStringLiteral("V2"));
    window.SetFileName(dir.filePath(QStringLiteral("V2.FCV")));
    // Left over from an earlier closing run.
    CompCalcLink::cQueryMessages[teSaveFile].Answer = mrNoToAll;
    TBoxAnswers boxes({mrYes});
    EXPECT_TRUE(window.SaveAll(dtDlg, dtDlg));
    ASSERT_EQ(boxes.Texts.size(), 2);
    // The questions follow list order, so V1 comes first although V2 is current when the run
    // starts.
    EXPECT_TRUE(boxes.Texts[0].endsWith(QStringLiteral("'V1' speichern?")));
    EXPECT_TRUE(boxes.Texts[1].endsWith(QStringLiteral("'V2' speichern?")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("V1.FCV"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("V2.FCV"))));
    // The document current before is current again.
    EXPECT_EQ(window.Document->Identifier()->GetText(), QStringLiteral("V2"));
    EXPECT_FALSE(window.GetDataChanged());
}

TEST_F(WindowFiles, SeveralChosenFilesBecomeOneDocumentEach) {
    QStringList paths;
    for (const QString& ident : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        paths << WriteCalculation(dir, ident, QStringLiteral("1"));
    // Stands in for the file dialog and returns three paths as if they had been chosen. The hook
    // set earlier is kept for putting back.
    auto before = Fluvon::AppInterface::FileOpen::SetDialogHook(
        [&](QFileDialog&, QStringList& Files) {
            Files = paths;
            return int(QDialog::Accepted);
        });
    // A scope guard, so the earlier hook also returns when an assertion leaves the test early.
    auto restore =
        qScopeGuard([&] { Fluvon::AppInterface::FileOpen::SetDialogHook(std::move(before)); });
    TFilesWindow window;
    // True only for a single file.
    EXPECT_FALSE(window.OpenFile(dtDlg, true, true, QString(), true, QString(),
                                 QStringLiteral("FileOpen.Dialog")));
    // A takes the place of the untouched V1; B and C are added behind it, and the last one opened
    // is current.
    EXPECT_EQ(window.Titles(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(window.GetFileName(), paths[2]);
    // All three files are locked although only C is current, so a lock stays with its document
    // when another one is selected.
    for (const QString& path : paths) EXPECT_TRUE(HeldElsewhere(path));
    EXPECT_FALSE(window.Opening());
}

TEST_F(WindowFiles, ClosingTheLastDocumentLeavesANewEmptyOne) {
    TFilesWindow window;
    window.SetDataChanged(true);
    const QUuid before = window.GetCurrentGUID();
    TBoxAnswers boxes({mrNo});
    EXPECT_TRUE(window.CloseCalculation(dtDlg, dtDlg));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], QStringLiteral("Aktuelle Berechnung schliessen. 'V1' speichern?"));
    // Closing a single calculation offers no answer for all, unlike CloseAll.
    EXPECT_FALSE(boxes.Buttons[0].Contains(mbNoToAll));
    EXPECT_EQ(window.CalculationList()->Count(), 1);
    EXPECT_NE(window.GetCurrentGUID(), before);
    EXPECT_FALSE(window.GetDataChanged());
    // The closed document must also leave the global file list, where it is looked up by its GUID.
    EXPECT_EQ(UFQFile::FQFileList()->IndexOf(before), -1);
}

TEST_F(WindowFiles, ClosingTheWindowAsksOnceAndCancelKeepsIt) {
    auto* window = new TFilesWindow;
    QPointer<TFilesWindow> alive(window);
    window->SetDataChanged(true);
    window->AddCopy(QStringLiteral("V2"));
    {
        TBoxAnswers boxes({mrCancel});
        // A refused close keeps both documents and resets the closing state, so the window can be
        // closed again below.
        EXPECT_FALSE(window->close());
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].endsWith(QStringLiteral("wird geschlossen. 'V1' speichern?")))
            << boxes.Texts[0].toStdString();
        // The question is the closing window's, whichever window is active.
        EXPECT_EQ(boxes.Owners[0], window);
        EXPECT_EQ(window->Titles(), (QStringList{"V1", "V2"}));
        EXPECT_FALSE(window->Closing());
    }
    TBoxAnswers boxes({mrNoToAll});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(boxes.Texts.size(), 1);
    delete window;
}

// ---- recent files ---------------------------------------------------------------------

TEST_F(WindowFiles, RecentFileMenuShowsRelativePathsWithKeysUpToTheOption) {
    TFilesWindow window;
    // Set before the history is fetched, because the kind selects which list is used.
    window.Kind = static_cast<TECalcKind>(0);
    TFileHistory& history = FileHistory::MainFileHistory();
    TOptionStringList& list = history.GetHistory(window.Kind);
    list.Clear();
    // The history is shared by the process. It is emptied before and after, so no entries pass
    // from one test to another.
    auto clear = qScopeGuard([&] { list.Clear(); });
    // Menu texts are relative to this folder: a file in its subfolder Sub appears as "Sub/..." and
    // one directly in it by its name alone.
    history.SetInitialDir(dir.path());
    QStringList added;
    // Counts down because the file added last comes first in the menu. Prepending keeps the local
    // list in the same order, so added[0] is R1 and added[10] is R11.
    for (int i = 14; i >= 1; --i) {
        const QString path = i == 2 ? dir.filePath(QStringLiteral("Sub/A&B.FCV"))
                                    : dir.filePath(QStringLiteral("R%1.FCV").arg(i));
        history.AddFile(window.Kind, path);
        added.prepend(path);
    }
    ASSERT_EQ(list.Count(), 14);
    // Fourteen entries are stored but the option allows twelve, so R13 and R14 must be missing
    // from the menu.
    ASSERT_EQ(UMainOptions::MainOptions()->FileHistoryCount(), 12);
    window.SetFileName(added[10]);
    QMenu menu;
    window.BuildFileHistory(&menu);
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 12);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 R1.FCV"));
    // The ampersand of the file name is doubled, since Qt would otherwise take it as the mark of a
    // shortcut key.
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 Sub/A&&B.FCV"));
    // Digits serve the first nine places and letters follow: place 10 gets A and place 12 gets C.
    EXPECT_EQ(entries[9]->text(), QStringLiteral("&A R10.FCV"));
    EXPECT_EQ(entries[11]->text(), QStringLiteral("&C R12.FCV"));
    // Only index 10 is checked, the entry of R11, which was set as the current file.
    for (int i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->isChecked(), i == 10) << i;
    // Built again, the menu holds the entries once.
    window.BuildFileHistory(&menu);
    EXPECT_EQ(menu.actions().size(), 12);
}

// ---- page structure -------------------------------------------------------------------

TEST_F(WindowFiles, StructureTagHoldsPagesGroupBoxesAndItemsAndRestoresDetailLevels) {
    TFilesWindow window;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheetValve"));
    // Differs from the tab text "Valve" on purpose; the stored caption has to be this one.
    sheet->setProperty("NativeCaption", QStringLiteral("Ventil"));
    window.PageControlDialog->addTab(sheet, QStringLiteral("Valve"));
    auto* scroll = new QScrollArea(sheet);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* mainBox = new TAutoAlignGroupBox(content);
    mainBox->setObjectName(QStringLiteral("MainBox"));
    auto* inlet = new TAutoAlignGroupBox(mainBox);
    inlet->setObjectName(QStringLiteral("GroupInlet"));
    inlet->SetCaption(QStringLiteral("Eintritt"));
    inlet->SetDetailLevel(dlHigh);
    auto* hidden = new TAutoAlignGroupBox(mainBox);
    hidden->setObjectName(QStringLiteral("GroupHidden"));
    hidden->SetCaption(QStringLiteral("Verborgen"));
    hidden->SetDetailLevel(dlLow);
    hidden->hide();
    // Creates an edit bound to an item by name. The parent owns the edit, and the pointer is
    // returned so that a caller can hide it.
    auto bound = [&](QWidget* Parent, const QString& Item) {
        auto* edit = new TFQCalcEdit(Parent);
        edit->setObjectName(QStringLiteral("Edit") + Item);
        edit->SetCalcSource(window.CalcSource);
        ItemControls::SetItemOfControl(edit, Item);
        return edit;
    };
    bound(inlet, QStringLiteral("Inlet"));
    // Hidden for no reason of its item, an item still counts as visible.
    bound(inlet, QStringLiteral("Stroke"))->hide();
    bound(inlet, QStringLiteral("Outlet"));
    // The second edit for Inlet. Four edits show three items, and the box's tag must hold three
    // entries.
    bound(inlet, QStringLiteral("Inlet"));
    // The main box hands its level to the boxes it takes in; after that
    // each keeps its own.
    window.ActualizeWindowsList();
    inlet->SetDetailLevel(dlHigh);
    hidden->SetDetailLevel(dlLow);

    // The second call writes the levels just set, since the first one let the main box overwrite
    // them.
    window.ActualizeWindowsList();
    TFQFile* file = window.GetCurrentFQFile();
    ASSERT_NE(file, nullptr);
    TQorBinaryTag* structure = file->StructureTag();
    // The class stored is the test's own window class and not its base.
    EXPECT_EQ(file->AttributeAsString(structure, QStringLiteral("FormClass"), {}),
              QStringLiteral("TFilesWindow"));
    TQorBinaryTag* page = structure->FindFirstTag(QStringLiteral("TabSheetValve"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(file->AttributeAsString(page, QStringLiteral("Caption"), {}), QStringLiteral("Ventil"));
    // Here and below the fallback is the opposite of the expected value, or -1 for a number, so a
    // missing attribute fails the check.
    EXPECT_TRUE(file->AttributeAsBoolean(page, QStringLiteral("Visible"), false));
    TQorBinaryTag* inletTag = page->FindFirstTag(QStringLiteral("GroupInlet"));
    TQorBinaryTag* hiddenTag = page->FindFirstTag(QStringLiteral("GroupHidden"));
    ASSERT_NE(inletTag, nullptr);
    ASSERT_NE(hiddenTag, nullptr);
    EXPECT_EQ(file->AttributeAsString(inletTag, QStringLiteral("Caption"), {}),
              QStringLiteral("Eintritt"));
    EXPECT_TRUE(file->AttributeAsBoolean(inletTag, QStringLiteral("Visible"), false));
    // dlHigh is stored as 1, and dlLow below as 2.
    EXPECT_EQ(file->AttributeAsInteger(inletTag, QStringLiteral("DetailLevel"), -1), 1);
    EXPECT_FALSE(file->AttributeAsBoolean(hiddenTag, QStringLiteral("Visible"), true));
    EXPECT_EQ(file->AttributeAsInteger(hiddenTag, QStringLiteral("DetailLevel"), -1), 2);
    // One tag per item, however many controls show it.
    ASSERT_EQ(inletTag->TagCount(), 3);
    auto itemVisible = [&](const TCalcItem* Item) {
        TQorBinaryTag* tag = inletTag->FindFirstTag(Item->Name());
        EXPECT_NE(tag, nullptr) << Item->Name().toStdString();
        // EXPECT_NE does not stop the lambda, so the pointer is tested again before it is used.
        return tag && file->AttributeAsBoolean(tag, QStringLiteral("Visible"), false);
    };
    EXPECT_TRUE(itemVisible(window.Document->Inlet()));
    EXPECT_TRUE(itemVisible(window.Document->Stroke()));
    EXPECT_TRUE(itemVisible(window.Document->Outlet()));

    // Read back, only the detail levels return.
    inlet->SetDetailLevel(dlLow);
    inlet->SetCaption(QStringLiteral("Anders"));
    hidden->SetDetailLevel(dlInvisible);
    window.LoadFromTag(window.Document);
    EXPECT_EQ(inlet->GetDetailLevel(), dlHigh);
    EXPECT_EQ(hidden->GetDetailLevel(), dlLow);
    EXPECT_EQ(inlet->Caption(), QStringLiteral("Anders"));
    EXPECT_TRUE(hidden->isHidden());
}

} // namespace

#include "FFluvonFilesTest.moc"
