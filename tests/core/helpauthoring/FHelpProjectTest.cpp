// The help project editor: its edit log and the file the log goes to, the
// nested progress, opening a project, saving, the options and the stored
// columns and tool bar layouts.
#include "core/helpauthoring/FHelpProject.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "core/helpauthoring/FHelpOptions.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QRegularExpression cTime(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));

// Records what the editor saves and refills; every writer may be told to fail.
class TRecordingEditor : public TFormHelpProject {
public:
    // Saves and refills share one list, so a test can check their order among each other.
    QStringList Calls;
    bool Fail = false;
    // What the options dialog does before it is confirmed; no dialog shows.
    std::function<int(TFormHelpOptions&)> OnOptions;
    // The answers to the question on closing with changes, and how often it came.
    QList<int> Answers;
    int Questions = 0;

protected:
    void DoSaveStep(TESaveStep AStep) override {
        static const char* const names[] = {"TOC", "project", "design ids", "active ids",
                                            "free help"};
        // The step's value indexes the names, so they must stand in the order of TESaveStep, and a
        // new step needs a name here, or the index runs past the end.
        Calls << QLatin1String(names[AStep]);
        // Thrown after the call is recorded, so failed steps show up in Calls as well.
        if (Fail) throw std::runtime_error("disk full");
    }
    int ExecModal(QDialog& ADialog) override {
        // A dialog of another class gives null here and counts as cancelled, as does the options
        // dialog while no OnOptions is set.
        auto* options = dynamic_cast<TFormHelpOptions*>(&ADialog);
        return options && OnOptions ? OnOptions(*options) : QDialog::Rejected;
    }
    int AskToSaveChanges() override {
        ++Questions;
        // Each question uses up one answer. With none left it is Cancel, so an unexpected question
        // keeps the window open and the test notices.
        return Answers.isEmpty() ? int(mrCancel) : Answers.takeFirst();
    }
    // The refills are recorded only; the trees stay as they are.
    void DoFillControlTree() override { Calls << QStringLiteral("fill controls"); }
    void DoFillMessageTree() override { Calls << QStringLiteral("fill messages"); }
    void DoFillFreeHelpTree() override { Calls << QStringLiteral("fill free help"); }
};

class HelpProjectEditor : public ::testing::Test {
protected:
    HelpProjectEditor() {
        UHelpContextIDs::SetHelpIDsFolder(fDir.path());
        QFile file(fDir.filePath(QStringLiteral("Proj.hhp")));
        // The template that Project() copies. Its title is "Proj", so each copied project starts
        // with that title whatever its file is called.
        if (file.open(QIODevice::WriteOnly)) file.write("[OPTIONS]\nTitle=Proj\n");
    }
    ~HelpProjectEditor() override {
        // Deletes the logs whose names went through LogOf. A test whose editor saves has to call
        // it, or its log stays behind.
        for (const QString& name : fLogs) QFile::remove(name);
        UHelpContextIDs::SetHelpIDsFolder(QString());
    }
    // A project of a name of its own, so that no other test shares its log.
    std::unique_ptr<THelpProject> Project(const QString& AName) {
        const QString file = fDir.filePath(AName + QStringLiteral(".hhp"));
        // For the name "Proj" source and target are the same file. QFile::copy doesn't overwrite
        // and returns false, and the file already there is used.
        QFile::copy(fDir.filePath(QStringLiteral("Proj.hhp")), file);
        auto project = std::make_unique<THelpProject>();
        project->SetFileName(file);
        return project;
    }
    QString LogOf(const TFormHelpProject& AForm) {
        // The log's name contains the project's name, so this must be called after SetHelpProject.
        fLogs << AForm.GetLogFileName();
        return fLogs.last();
    }
    static QString Read(const QString& AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TSettingsTestFolders fSettings;
    QTemporaryDir fDir;
    QStringList fLogs;
};

} // namespace

TEST_F(HelpProjectEditor, RepeatedOperationsFoldIntoOneCountedLinePerSection) {
    TFormHelpProject form;
    // Three calls in a row give one begin and one end line, each with the count 3. With the time
    // line on top that makes three lines.
    for (int i = 0; i < 3; ++i) form.RefreshHelpProjectControls();
    QStringList lines = form.LogLines();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(cTime.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("<B> TFormHelpProject.RefreshHelpProjectControls  [3]"));
    EXPECT_EQ(lines[2], QStringLiteral("<E> TFormHelpProject.RefreshHelpProjectControls  [3]"));

    // Inside a section each line is indented by four blanks per level.
    form.BeginSection(QStringLiteral("Outer"));
    // The inner section is counted by itself: 3 for the calls, while the section around it stays
    // at 1.
    for (int i = 0; i < 3; ++i) form.FillMessageTree();
    form.EndSection(QStringLiteral("Outer"));
    // Skips the three lines that the first part of the test left in the log.
    lines = form.LogLines().mid(3);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("<B> Outer  [1]"),
                                  QStringLiteral("    <B> TFormHelpProject.FillMessageTree  [3]"),
                                  QStringLiteral("    <E> TFormHelpProject.FillMessageTree  [3]"),
                                  QStringLiteral("<E> Outer  [1]")}));
}

TEST_F(HelpProjectEditor, TheLogOfEachEditorThatSavedGoesToTheSessionBackupFolder) {
    // One project for three editors, so they share one log file.
    auto project = Project(QStringLiteral("LogTwice"));
    QString file;
    {
        TFormHelpProject first;
        first.SetHelpProject(project.get());
        file = LogOf(first);
        const QString folder = HelpFunc::HlpInfoClass().GetBackupDir();
        EXPECT_EQ(file, folder + QStringLiteral("_HelpEditLog_LogTwice.txt"));
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("/Hilfe-Backups/Session \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d/$"))
                        .match(folder)
                        .hasMatch())
            << folder.toStdString();
        // The name is known as soon as the project is set, but the file comes with the first save.
        EXPECT_FALSE(QFileInfo::exists(file)) << "nothing written before a save";
        TFormHelpProject second;
        second.SetHelpProject(project.get());
        second.FillFreeHelpTree();
        second.SaveAll();
        // The file starts with a line of one blank, and the records are added behind it.
        EXPECT_TRUE(Read(file).startsWith(QStringLiteral(" \n"))) << "made with one blank";
        // An editor that never saves leaves no record.
        TFormHelpProject third;
        // Does something of its own, FillMessageTree, whose name would give it away in the file if
        // closing wrote the log.
        third.SetHelpProject(project.get());
        third.FillMessageTree();
        // Saves after the second editor though it was made first, so the order in the file shows
        // whether saving or creation counts.
        first.SaveAll();
    }
    // The records of both editors that saved, in UTF-8, in the order they saved.
    const QString text = Read(file);
    // Two, not three: the third editor set the project as well but never saved.
    EXPECT_EQ(text.count(QStringLiteral("<B> TFormHelpProject.SetHelpProject  [1]")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<B> TFormHelpProject.FillFreeHelpTree  [1]")), 1);
    EXPECT_EQ(text.count(QStringLiteral("FillMessageTree")), 0);
    // Just the second editor filled the free help tree. Its line must stand before the last
    // SetHelpProject, which belongs to the first editor.
    EXPECT_LT(text.indexOf(QStringLiteral("FillFreeHelpTree")),
              text.lastIndexOf(QStringLiteral("SetHelpProject")))
        << "the second editor went first";
}

TEST_F(HelpProjectEditor, NestedProgressShowsOneWindowUntilTheOuterOperationEnds) {
    TFormHelpProject form;
    TFormCustomProgress* window = form.ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible()) << "the opening progress has ended";
    // Traced: six steps, one made. The inner operation adds its four, giving ten. After four more
    // steps, five of ten are done, hence 0.5 below.
    form.ProgressBegin(QStringLiteral("Aussen"), 6);
    form.ProgressStep();
    form.ProgressBegin(QStringLiteral("Innen"), 4);
    EXPECT_EQ(form.ProgressStepCount(), 10);
    EXPECT_EQ(form.ProgressWindow(), window) << "one window for both";
    for (int i = 0; i < 4; ++i) form.ProgressStep();
    // Ends the inner operation only; the window may go when the count of open operations is back
    // at 0.
    form.ProgressEnd();
    EXPECT_TRUE(window->isVisible()) << "the inner end keeps it open";
    EXPECT_DOUBLE_EQ(double(window->Progress()), 0.5);
    form.ProgressStep(QStringLiteral("Fast fertig"));
    EXPECT_EQ(window->Caption(), QStringLiteral("Fast fertig"));
    form.ProgressEnd();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form.ProgressCounter(), 0);
    // One end too many must not take the counter below 0, or the next operation would start from a
    // wrong level.
    form.ProgressEnd();
    EXPECT_EQ(form.ProgressCounter(), 0) << "an unmatched end does nothing";
}

TEST_F(HelpProjectEditor, SettingAProjectNamesTheWindowAndLogsTheModule) {
    auto project = Project(QStringLiteral("Proj"));
    QWidget module;
    // Declared after its parent, so it is destroyed first and leaves the parent's list of
    // children. The other way round the parent would delete an object on the stack.
    QWidget root(&module);
    TFormHelpProject form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hilfe-Projekt"));
    // Set before the project on purpose: the project doesn't get the root afterwards, as the check
    // on RootControl shows.
    form.SetRootControl(&root);
    form.SetHelpProject(project.get());
    LogOf(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hilfe-Projekt - Proj"));
    EXPECT_EQ(project->RootControl(), nullptr) << "the project was set after the root";
    const QRegularExpression line(
        QStringLiteral("^Bearbeitung der Hilfe, Modul \"Proj\" \\(\\d\\d\\.\\d\\d\\.\\d{4} "
                       "\\d\\d:\\d\\d:\\d\\d\\)$"));
    // Exactly one such line, although root and project were set in two calls.
    EXPECT_EQ(form.LogLines().filter(line).size(), 1) << form.LogLines().join(u'\n').toStdString();
    // The default form is the class name, here that of a plain widget.
    EXPECT_EQ(UHelpContextIDs::DsgHelpContextIDs(QStringLiteral("Proj")).DefaultForm(),
              QStringLiteral("QWidget"));
    EXPECT_FALSE(form.PageControlMain->isEnabled()) << "until an entry is chosen";
    // A missing project only logs.
    TFormHelpProject none;
    none.SetHelpProject(nullptr);
    // Skips the time line; what is left is just the begin and the end of the call, without a line
    // naming a module.
    EXPECT_EQ(none.LogLines().mid(1),
              (QStringList{QStringLiteral("<B> TFormHelpProject.SetHelpProject  [1]"),
                           QStringLiteral("<E> TFormHelpProject.SetHelpProject  [1]")}));
    // A destroyed project is forgotten.
    project.reset();
    // The editor outlives its project here and must return null, not a pointer to the destroyed
    // object.
    EXPECT_EQ(form.HelpProject(), nullptr);
}

TEST_F(HelpProjectEditor, TheActiveControlFocusesItsUnsplitNode) {
    QWidget module;
    QWidget* field = new QWidget(&module);
    TFormHelpProject form;
    THelpTreeModel& model = *form.ModelOf(form.VSTreeCtrls);
    TCtrlData split;
    split.WinControl = field;
    // Makes this node a split one, valid for one value of a switch. It has the same control and is
    // added first, so taking the first match would focus the wrong node.
    split.DepSwitch = QStringLiteral("Mode");
    split.DepSwitchIndex = 1;
    model.AddNode({}, std::move(split));
    TCtrlData own;
    own.WinControl = field;
    own.Caption = QStringLiteral("Druck");
    const QModelIndex node = model.AddNode({}, std::move(own));
    // Must pass over the split node and focus the one without a switch.
    form.SetActControl(field);
    EXPECT_EQ(form.VSTreeCtrls->currentIndex(), node);
    EXPECT_EQ(form.GetActControl(), field);
    EXPECT_EQ(form.GetFirstSelectedOrFocused(form.VSTreeCtrls), node);
    EXPECT_TRUE(form.JustOneSelectedOrFocused(form.VSTreeCtrls));
    EXPECT_EQ(form.ActiveControl(), field);
    EXPECT_EQ(form.GetActTree(), form.VSTreeCtrls);
    // Page 2 still has a tree that may be edited; page 3 is the contents.
    form.cxPageControlCat->setCurrentIndex(2);
    EXPECT_TRUE(form.GetCanEditTree());
    form.cxPageControlCat->setCurrentIndex(3);
    EXPECT_EQ(form.GetActTree(), nullptr) << "the contents page has no tree";
}

TEST_F(HelpProjectEditor, SaveAllWritesInOrderAndGoesOnAfterEachFailure) {
    TRecordingEditor form;
    // This file's project name is used by no other test here, so the log read below holds the
    // record of this test alone.
    auto project = Project(QStringLiteral("SaveOrder"));
    form.SetHelpProject(project.get());
    const QString log = LogOf(form);
    const QStringList order{QStringLiteral("TOC"), QStringLiteral("project"),
                            QStringLiteral("design ids"), QStringLiteral("active ids"),
                            QStringLiteral("free help")};
    // Drops what setting the project has recorded, so that the list starts with the save.
    form.Calls.clear();
    form.Fail = true;
    EXPECT_NO_THROW(form.SaveAll());
    // Each of the five steps throws, and still each is reached: a failure must not keep the later
    // files from being written.
    EXPECT_EQ(form.Calls, order);
    // The save's record goes to the log file.
    EXPECT_TRUE(Read(log).contains(QStringLiteral("<B> TFormHelpProject.RefreshHelpProject  [1]")));
    // A save moves the record to the file and empties it, so the next save doesn't write the same
    // lines twice.
    EXPECT_TRUE(form.LogLines().isEmpty());
    // "Speichern" saves, then refills the three trees, also after failures.
    form.Calls.clear();
    form.show();
    EXPECT_NO_THROW(form.ActionFileSave->trigger());
    const QStringList refills{QStringLiteral("fill controls"), QStringLiteral("fill messages"),
                              QStringLiteral("fill free help")};
    // The steps still fail here, as Fail stays set, and the refills must follow nevertheless.
    EXPECT_EQ(form.Calls, order + refills);
    EXPECT_TRUE(form.isVisible()) << "shown again";
}

TEST_F(HelpProjectEditor, ClosingWritesNothingUnchangedAndAsksWhetherToSaveAChange) {
    TRecordingEditor form;
    auto project = Project(QStringLiteral("CloseAsks"));
    form.SetHelpProject(project.get());
    LogOf(form);
    const QStringList order{QStringLiteral("TOC"), QStringLiteral("project"),
                            QStringLiteral("design ids"), QStringLiteral("active ids"),
                            QStringLiteral("free help")};
    // Unchanged, also after showing: closed without a question or a save.
    form.show();
    EXPECT_FALSE(form.HasChanges());
    // Opening may have recorded refills; from here on the list shows what closing does.
    form.Calls.clear();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Questions, 0);
    EXPECT_EQ(form.Calls, QStringList());

    // One change for each kind of data that closing has to watch. Each case relies on the save of
    // the one before, which leaves no change open.
    const struct {
        const char* Change;
        std::function<void()> Make;
    } changes[] = {
        {"the project's title", [&] { project->SetTitle(QStringLiteral("Neu")); }},
        {"a context id",
         [&] {
             UHelpContextIDs::DsgHelpContextIDs(QStringLiteral("CloseAsks"))
                 .IdentToList(QStringLiteral("TFormX.Feld"), 7);
         }},
        {"a bookmark",
         [&] { form.GetBookmarks(QStringLiteral("VSTreeCtrls"))->Put(0, QStringLiteral("x")); }},
    };
    for (const auto& c : changes) {
        // The case before closed the window, so it is shown again. That alone must not count as a
        // change.
        form.show();
        c.Make();
        EXPECT_TRUE(form.HasChanges()) << c.Change;
        // "Abbrechen" keeps the window open and the change; "Ja" saves.
        form.Calls.clear();
        form.Questions = 0;
        // One answer for each of the two close calls below: the first cancels, the second saves.
        form.Answers = {int(mrCancel), int(mrYes)};
        form.close();
        EXPECT_TRUE(form.isVisible()) << c.Change;
        EXPECT_EQ(form.Calls, QStringList()) << c.Change;
        form.close();
        EXPECT_FALSE(form.isVisible()) << c.Change;
        EXPECT_EQ(form.Questions, 2) << c.Change;
        // Five save steps once each and nothing else: closing refills no trees.
        EXPECT_EQ(form.Calls, order) << c.Change;
        // The recorder writes no files, so the unchanged state comes from the editor's own
        // bookkeeping during the save.
        EXPECT_FALSE(form.HasChanges()) << c.Change << ": saved";
    }
    // "Nein" closes without saving and takes the change back.
    form.show();
    project->SetTitle(QStringLiteral("Verworfen"));
    form.Calls.clear();
    form.Answers = {int(mrNo)};
    form.close();
    EXPECT_FALSE(form.isVisible());
    // Checks the save steps one by one instead of an empty list, because taking the change back
    // may refill trees.
    for (const QString& step : order)
        EXPECT_FALSE(form.Calls.contains(step)) << step.toStdString();
    // Not "Neu" from the first case: that save was only recorded, so the file still has the
    // template's title.
    EXPECT_EQ(project->Title(), QStringLiteral("Proj")) << "read again from its file";
    EXPECT_FALSE(form.HasChanges());
}

TEST_F(HelpProjectEditor, TheOptionsAreTakenOverAndStoredOnlyAfterOK) {
    // The options are shared by the whole process. The old value is kept here and put back and
    // stored again at the end, so that other tests find it unchanged.
    THelpOptions& options = UHelpOptions::HelpOptions();
    const double before = options.FileChangeMarker();
    TRecordingEditor form;
    form.OnOptions = [](TFormHelpOptions& dialog) {
        // The same entry is made in both runs; just the dialog's result differs, so the result
        // must decide.
        dialog.EditDays->setText(QStringLiteral("7"));
        return int(QDialog::Rejected);
    };
    form.MIHelpOptions->trigger();
    EXPECT_DOUBLE_EQ(options.FileChangeMarker(), before) << "cancelled";
    form.OnOptions = [](TFormHelpOptions& dialog) {
        dialog.EditDays->setText(QStringLiteral("7"));
        return int(QDialog::Accepted);
    };
    form.MIHelpOptions->trigger();
    EXPECT_DOUBLE_EQ(options.FileChangeMarker(), 7.0);
    // A second object read from the stored settings proves that OK wrote the value and did not
    // merely change the options in memory.
    THelpOptions stored(nullptr, QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkHelpOptions]),
                        QString());
    stored.LoadFromReg(rrmUserAndLM);
    EXPECT_DOUBLE_EQ(stored.FileChangeMarker(), 7.0);
    options.SetFileChangeMarker(before);
    options.SaveToReg();
}

TEST_F(HelpProjectEditor, ColumnsAndToolBarLayoutsAreStoredPerTreeAndPage) {
    {
        TFormHelpProject form;
        QHeaderView& header = *form.VSTreeCtrls->header();
        // Column 9 stands first by design, which moves the others one place on: column 0 to place
        // 1 and column 7 to place 8.
        EXPECT_EQ(header.visualIndex(9), 0) << "the state comes first";
        EXPECT_EQ(header.visualIndex(0), 1);
        header.resizeSection(2, 321);
        // moveSection takes places, not column numbers, so the present place of column 7 is looked
        // up first. It goes from 8 to 2, and the state stays at 0.
        header.moveSection(header.visualIndex(7), 2);
        form.VSTreeOther->header()->resizeSection(1, 77);
        // The tool bar hidden on the message page only.
        form.cxPageControlCat->setCurrentIndex(1);
        form.BarCtrl2->hide();
        // Changing the page stores the layout of the page being left and brings back that of the
        // new one, so the bar is visible here and hidden again on page 1.
        form.cxPageControlCat->setCurrentIndex(0);
        EXPECT_FALSE(form.BarCtrl2->isHidden()) << "the first page keeps its own layout";
        form.cxPageControlCat->setCurrentIndex(1);
        EXPECT_TRUE(form.BarCtrl2->isHidden());
    }
    const QString section = QStringLiteral("Windows\\TFormHelpProject\\VSTreeCtrls");
    // The keys carry the column's fixed number, not its place: ColWidth2 is the width of column 2,
    // ColPos7 the place of column 7.
    EXPECT_EQ(uRegisterOptions::RegReadInt(section, QStringLiteral("ColWidth2"), 0), 321);
    // The default of -1 is no possible place, so a missing value can't pass for a stored one.
    EXPECT_EQ(uRegisterOptions::RegReadInt(section, QStringLiteral("ColPos7"), -1), 2);
    EXPECT_EQ(uRegisterOptions::RegReadInt(section, QStringLiteral("ColPos9"), -1), 0);
    TFormHelpProject again;
    QHeaderView& header = *again.VSTreeCtrls->header();
    EXPECT_EQ(header.sectionSize(2), 321);
    EXPECT_EQ(header.visualIndex(7), 2);
    EXPECT_EQ(header.visualIndex(9), 0);
    EXPECT_EQ(again.VSTreeOther->header()->sectionSize(1), 77);
    // The new window starts with the layout of its first page, where the bar was not hidden.
    EXPECT_FALSE(again.BarCtrl2->isHidden());
    again.cxPageControlCat->setCurrentIndex(1);
    EXPECT_TRUE(again.BarCtrl2->isHidden()) << "the message page's layout outlives the window";
    // A damaged arrangement keeps the designed order.
    uRegisterOptions::RegWriteInt(section, QStringLiteral("ColPos0"), 40);
    TFormHelpProject damaged;
    EXPECT_EQ(damaged.VSTreeCtrls->header()->visualIndex(9), 0);
    // Back at its designed place 8, although the stored place 2 was valid: one bad value discards
    // the whole order.
    EXPECT_EQ(damaged.VSTreeCtrls->header()->visualIndex(7), 8);
}

TEST_F(HelpProjectEditor, TheWindowMenuEndsWithTheModuleWindowWhichItBringsBack) {
    QWidget module;
    // Owned by the module widget, which deletes it at the end of the test, so there is no delete
    // here.
    auto* form = new TFormHelpProject(&module);
    // The menu is filled when it is about to show. Emitting the signal does that without opening a
    // popup.
    emit form->MenuWindow->aboutToShow();
    ASSERT_FALSE(form->MenuWindow->actions().isEmpty());
    EXPECT_EQ(form->MenuWindow->actions().last(), form->ActionShowModuleForm);
    emit form->MenuWindow->aboutToShow();
    EXPECT_EQ(form->MenuWindow->actions().count(form->ActionShowModuleForm), 1)
        << "rebuilt, not appended to";
    // The module window was never shown before, so its being visible can come only from this
    // action.
    form->ActionShowModuleForm->trigger();
    EXPECT_TRUE(module.isVisible());
}
