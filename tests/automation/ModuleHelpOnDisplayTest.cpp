// The help of the control-valve window as a person meets it, on a real X
// display, with the help the build made beside the program: the help pane
// follows the field clicked, F1 on "p1" opens the help viewer at that
// field's topic, and with help authoring switched on ("Help\CanEdit") the
// window's help editing command (Ctrl+Q) opens the help project editor on
// the module's project, which lists the window's dialog elements; a user who
// may not write the program's folder edits an own copy of the help. Pictures
// are left in the build's test-artefacts folder.
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/HtmlHelpApi.h"
#include "base/help/HtmlHelpViewer.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHtmlHelp.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "tests/CommandWalk.h"
#include "tests/PersonInput.h"
#include "tests/ShownTexts.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/RunAsUser.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ModuleHelpOnDisplayTest {

namespace {

using WindowOnScreenChecks::WaitFor;

const QString cProject = QStringLiteral("ControlValve");

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath() + u'/';
}

std::unique_ptr<TFormFluvonMain> OpenControlValves() {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(ckControlValves);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->resize(1400, 900);
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

// The edit of the shown field of the item on the current page.
QWidget* EditOf(TFormFluvonMain& Window, const QString& ItemName) {
    QWidget* page = Window.PageControlDialog->currentWidget();
    for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Window) && field->CalcNumEdit())
            return field->CalcNumEdit();
    return nullptr;
}

void Save(QWidget* Window, const QString& Name) {
    EXPECT_TRUE(Window->grab().save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name)));
}

bool ClickInto(QWidget* Edit) {
    if (!PersonInput::Click(Edit, QPoint(Edit->width() - 12, Edit->height() / 2))) return false;
    return WaitFor([Edit] { return Edit->hasFocus(); });
}

class ModuleHelpOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::OnDisplay()) return;
        fPrevious = UHtmlHelp::FQHtmlHelp;
        fHelp = std::make_unique<THtmlHelp>();
        UHtmlHelp::FQHtmlHelp = fHelp.get();
    }
    void TearDown() override {
        if (!XvfbDisplay::OnDisplay()) return;
        fWindow.reset();
        if (fRestore) fRestore();
        // The help project, gone with its window, saved its bookmarks last.
        if (!fBookmarksMade.isEmpty()) QFile::remove(fBookmarksMade);
        HtmlHelpApi::HtmlHelp(QString(), HtmlHelpApi::HH_CLOSE_ALL, 0);
        UHtmlHelp::FQHtmlHelp = fPrevious;
        fHelp.reset();
    }

    // Help authoring switched on, on copies of the build's help sources and
    // context table, so that nothing of the build's folder changes; the
    // settings, which outlive this process, are set back at the end.
    void AuthorOnCopies() {
        ASSERT_TRUE(fCopies.isValid());
        QTemporaryDir& folder = fCopies;
        for (const char* language : {"Hilfe", "Help"}) {
            QProcess copy;
            copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), ProgramFolder() + QString::fromLatin1(language),
                                              folder.path()});
            ASSERT_TRUE(copy.waitForFinished(TestWait::Deadline()) && copy.exitCode() == 0);
        }
        const QString tables = folder.filePath(QStringLiteral("tables"));
        ASSERT_TRUE(QDir().mkpath(tables));
        ASSERT_TRUE(QFile::copy(ProgramFolder() + QStringLiteral("fluvon_ControlValve.ccx"),
                                tables + QStringLiteral("/fluvon_ControlValve.ccx")));
        const QString helpPath =
            uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofCHMHelpPath, rrmOnlyLM);
        fRestore = [helpPath] {
            uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, helpPath, rrmOnlyLM);
            UHelpContextIDs::SetHelpIDsFolder(QString());
            TRegistry reg(BasicDecl::cRootKey);
            reg.DeleteKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"));
        };
        UHelpContextIDs::SetHelpIDsFolder(tables);
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, folder.path(), rrmOnlyLM);
        {
            TRegistry reg(BasicDecl::cRootKey);
            ASSERT_TRUE(reg.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"), true));
            reg.WriteInteger(QStringLiteral("CanEdit"), 1);
        }
        ASSERT_TRUE(HelpFunc::CanEditHelp());
        // The bookmarks go beside the program whatever the help folder.
        if (const QString bookmarks = THlpInfos().BKMFNPath(cProject);
            !QFileInfo::exists(bookmarks))
            fBookmarksMade = bookmarks;
    }

    // The help project editor as a person opens it on the window: a click
    // into p1, then Ctrl+Q.
    TFormHelpProject* OpenEditorOnP1() {
        QWidget* p1 = EditOf(*fWindow, QStringLiteral("p1"));
        EXPECT_NE(p1, nullptr);
        EXPECT_TRUE(p1 && ClickInto(p1)) << "p1 focused by a click";
        EXPECT_TRUE(PersonInput::Key(QStringLiteral("ctrl+q")));
        EXPECT_TRUE(WaitFor(
            [this] { return fWindow->FormHelpProject() && fWindow->FormHelpProject()->isVisible(); }))
            << "the help project editor shown";
        return fWindow->FormHelpProject();
    }

    QTemporaryDir fCopies;
    std::function<void()> fRestore;
    std::unique_ptr<THtmlHelp> fHelp;
    THtmlHelp* fPrevious = nullptr;
    std::unique_ptr<TFormFluvonMain> fWindow;
    // The bookmarks file of the project that authoring writes beside the
    // program, when the test made it.
    QString fBookmarksMade;
};

} // namespace

TEST_F(ModuleHelpOnDisplay, ThePaneFollowsTheFieldAndF1OnP1ShowsItsTopic) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QFileInfo::exists(ProgramFolder() + QStringLiteral("fq.hp"))) << "the build's help";
    ASSERT_FALSE(HelpFunc::CanEditHelp());
    fWindow = OpenControlValves();
    ASSERT_NE(fWindow, nullptr);
    EXPECT_EQ(fWindow->HelpProjectName(), cProject);
    ASSERT_NE(fWindow->HelpProject(), nullptr) << "the module's help project is read";
    EXPECT_TRUE(fWindow->PageControlHelp->isTabVisible(1)) << "the tab \"Hilfe\"";
    EXPECT_FALSE(fWindow->PageControlHelp->isTabVisible(0)) << "no authoring";

    QWidget* p1 = EditOf(*fWindow, QStringLiteral("p1"));
    ASSERT_NE(p1, nullptr);
    ASSERT_TRUE(ClickInto(p1));
    const int32_t context = fWindow->GetHelpContext(p1);
    ASSERT_GT(context, 0) << "p1 has a help context";
    const QString topic = fWindow->HelpProject()->FNOfId(context);
    ASSERT_FALSE(topic.isEmpty());
    // The pane follows the field once its timer has run.
    ASSERT_TRUE(WaitFor([&] { return fWindow->KeyCtrl1->CurrentTopic() == u'/' + topic; }))
        << fWindow->KeyCtrl1->CurrentTopic().toStdString() << " / " << topic.toStdString();
    const QString pane = fWindow->KeyCtrl1->Browser()->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("Betriebsdaten"))) << pane.toStdString();
    EXPECT_TRUE(pane.contains(QStringLiteral("p1"))) << pane.toStdString();
    PersonInput::Settle();
    Save(fWindow.get(), QStringLiteral("ControlValveHelpPane.png"));

    // F1 as a person presses it, the focus in p1.
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("F1")));
    auto* viewer = qobject_cast<THtmlHelpViewer*>(HtmlHelpApi::ViewerWindow());
    ASSERT_TRUE(WaitFor([&viewer] {
        viewer = qobject_cast<THtmlHelpViewer*>(HtmlHelpApi::ViewerWindow());
        return viewer && viewer->isVisible();
    }));
    EXPECT_TRUE(viewer->FileName().endsWith(QStringLiteral("/Hilfe/ControlValve.CHM"),
                                            Qt::CaseInsensitive))
        << viewer->FileName().toStdString();
    EXPECT_EQ(viewer->CurrentTopic(), u'/' + topic);
    const QString shown = viewer->Browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Absoluter Druck vor dem Ventil"))) << shown.toStdString();
    // The field's own topic, not its group's table: its unit and its use.
    EXPECT_TRUE(shown.contains(QStringLiteral("bar(a)"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Eingabe"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Felder dieser Gruppe"))) << shown.toStdString();
    EXPECT_EQ(fWindow->LastHelpContext(), context);
    viewer->resize(900, 700);
    PersonInput::Settle();
    Save(viewer, QStringLiteral("ControlValveHelpF1.png"));

    // Escape closes the viewer, as it closes a box.
    ASSERT_TRUE(WaitFor([&viewer] { return viewer->isActiveWindow(); }, 10000)) << "the viewer active";
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("Escape")));
    EXPECT_TRUE(WaitFor([] {
        QWidget* open = HtmlHelpApi::ViewerWindow();
        return !open || !open->isVisible();
    }, 10000)) << "Escape closes the help viewer";

    // Another page: the pane shows that page's topic without a field chosen.
    fWindow->PageControlDialog->setCurrentIndex(1);
    const QString page = fWindow->HelpProject()->FNOfId(
        fWindow->GetHelpContext(fWindow->PageControlDialog->currentWidget()));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return fWindow->KeyCtrl1->CurrentTopic() == u'/' + page; }, 10000))
        << fWindow->KeyCtrl1->CurrentTopic().toStdString() << " / " << page.toStdString();
}

TEST_F(ModuleHelpOnDisplay, WithCanEditCtrlQOpensTheHelpProjectEditorWithTheWindowsElements) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_NO_FATAL_FAILURE(AuthorOnCopies());
    fWindow = OpenControlValves();
    ASSERT_NE(fWindow, nullptr);
    EXPECT_TRUE(fWindow->WantHelpEdit());
    EXPECT_TRUE(fWindow->PageControlHelp->isTabVisible(0)) << "the tab \"Hilfe-Quellen\"";
    TFormHelpProject* editor = OpenEditorOnP1();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->HelpProject(), fWindow->HelpProject());
    EXPECT_EQ(editor->RootControl(), fWindow->PageControlDialog);
    EXPECT_TRUE(editor->windowTitle().contains(cProject)) << editor->windowTitle().toStdString();
    // The dialog elements: the window's pages, and below them its groups.
    QAbstractItemModel* model = editor->VSTreeCtrls->model();
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->rowCount(), 0);
    QStringList elements;
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& Parent, int Depth) {
        for (int r = 0; r < model->rowCount(Parent) && elements.size() < 400; ++r) {
            const QModelIndex index = model->index(r, 0, Parent);
            elements << model->data(index).toString();
            if (Depth < 3) walk(index, Depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    const QString pages = fWindow->PageControlDialog->tabText(0).remove(u'&');
    EXPECT_TRUE(elements.join(u'\n').contains(pages)) << elements.join(u'\n').toStdString();
    EXPECT_TRUE(elements.join(u'\n').contains(QStringLiteral("Betriebsdaten")))
        << elements.join(u'\n').toStdString();
    editor->resize(1100, 760);
    PersonInput::Settle();
    Save(editor, QStringLiteral("ControlValveHelpProjectEditor.png"));

    // Each element shows its caption, the title and file of its page; a
    // page or group has a page of its own, met once in the tree; one
    // without (a switch's state) names the page above that serves it.
    QTreeView* tree = editor->VSTreeCtrls;
    const auto cell = [&](const QModelIndex& Node, TFormHelpProject::TETreeColumn Column) {
        return editor->CellText(tree, Node.siblingAtColumn(editor->PhysColumn(tree, Column)));
    };
    THelpTreeModel* nodes = editor->ModelOf(tree);
    const QModelIndexList all = nodes->AllNodes();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(cell(all.first(), TFormHelpProject::tcCaption), QStringLiteral("Stellventilberechnung"));
    EXPECT_EQ(cell(all.first(), TFormHelpProject::tcFileName), QStringLiteral("index.htm"));
    QMap<QString, QString> sections;
    int pageCount = 0;
    QStringList noisePages;
    int served = 0;
    for (const QModelIndex& node : all) {
        const QString caption = cell(node, TFormHelpProject::tcCaption);
        const QString file = cell(node, TFormHelpProject::tcFileName);
        const QString title = cell(node, TFormHelpProject::tcTitle);
        const QString kind = cell(node, TFormHelpProject::tcKind);
        EXPECT_FALSE(caption.trimmed().isEmpty()) << kind.toStdString() << " " << file.toStdString();
        EXPECT_FALSE(QRegularExpression(QStringLiteral(" \\(\\d+\\)$")).match(caption).hasMatch())
            << caption.toStdString();
        EXPECT_FALSE(title.isEmpty()) << caption.toStdString();
        EXPECT_FALSE(file.isEmpty() || file == QStringLiteral("[]")) << caption.toStdString();
        if (kind == QStringLiteral("Seite") || kind == QStringLiteral("Abschnitt")) {
            EXPECT_FALSE(file.startsWith(u'[')) << caption.toStdString() << ": " << file.toStdString();
            EXPECT_FALSE(sections.contains(file))
                << file.toStdString() << " of " << caption.toStdString() << " and "
                << sections.value(file).toStdString();
            sections.insert(file, caption);
            if (kind == QStringLiteral("Seite")) ++pageCount;
            if (kind == QStringLiteral("Seite") && caption == QStringLiteral("Schallberechnung"))
                noisePages << title;
        } else if (file.startsWith(u'[')) {
            ++served;
        }
    }
    EXPECT_EQ(pageCount, fWindow->PageControlDialog->count());
    EXPECT_GT(sections.size(), 2 * pageCount) << "the pages with their groups";
    EXPECT_GT(served, 0) << "switch states served by their group's page";
    noisePages.removeDuplicates();
    EXPECT_EQ(noisePages.size(), 3) << noisePages.join(u'|').toStdString();
    editor->close();
}

// The help project editor with German chosen: its pages, menus and bars
// and every dialog and question its commands open speak German
// (ShownTexts::Fault). The captions, titles and file names of the help
// topics are the help's own and read by OneLanguageHelp.
TEST_F(ModuleHelpOnDisplay, TheHelpProjectEditorAndItsDialogsSpeakGerman) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_NO_FATAL_FAILURE(AuthorOnCopies());
    fWindow = OpenControlValves();
    ASSERT_NE(fWindow, nullptr);
    TFormHelpProject* editor = OpenEditorOnP1();
    ASSERT_TRUE(editor && editor->isVisible());
    editor->resize(1100, 760);
    ShownTexts::TCollector texts;
    {
        ShownTexts::TCommandWalk walk(*editor, texts);
        walk.SetStep(QStringLiteral("pages"));
        ShownTexts::Pages(*editor, walk, texts, QStringLiteral("pages"));
        ShownTexts::MenusAndBars(*editor, texts);
        // Not run: the commands that start a program (the HTML editor, the
        // browser, the help compiler) or close the editor.
        walk.Run(QStringLiteral("ActionCtrlEdit ActionCtrlEditDE ActionCtrlEditEN ActionCtrlBrowse "
                                "ActionCallHelpCompiler ActionCompile ActionClose ActionExit")
                     .split(u' '));
    }
    // The help's topics (their captions, titles and files) and the project's
    // name in the title, which its files bear ("ControlValve.hhp").
    const auto topics = [](const ShownTexts::TShown& Shown) {
        return Shown.Text.startsWith(QLatin1String("Hilfe-Projekt - ")) ||
               Shown.Where.contains(QLatin1String("QTreeView:")) ||
               Shown.Where.contains(QLatin1String("QHeaderView:")) ||
               Shown.Where.contains(QLatin1String("QTreeWidget:"));
    };
    const QStringList faults = ShownTexts::Faults(texts, topics);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(u'\n').toStdString();
    // The commands changed the project: closing asks, and is told not to save.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    if (fWindow->FormHelpProject()) fWindow->FormHelpProject()->close();
    YRKComCtrls::SetMessageDlgHook({});
}

// Help authoring on an installation, whose program folder a person may not
// write: the help sources and context tables the authoring works on are the
// user's own copy in $XDG_DATA_HOME/fluvon, made from the program's the first
// time; the help project editor opens on that copy and saves into it.
TEST_F(ModuleHelpOnDisplay, AuthoringByAUserWhoMayNotWriteTheProgramFolderWorksOnTheOwnCopy) {
    FLUVON_RUN_ON_X_DISPLAY_AS_USER();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    if (QFileInfo(ProgramFolder()).isWritable())
        GTEST_SKIP() << "the program's folder takes new files of this user: authoring works there";
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(data.isEmpty()) << "without a data folder of the run's own the user's help changes";
    const QString own = QDir(data).filePath(QStringLiteral("fluvon")) + u'/';
    ASSERT_FALSE(QFileInfo::exists(own)) << "a user who never edited help";
    ASSERT_TRUE(QFileInfo::exists(ProgramFolder() + QStringLiteral("Hilfe/Source/") + cProject +
                                  QStringLiteral(".hhp")));
    {
        TRegistry reg(BasicDecl::cRootKey);
        ASSERT_TRUE(reg.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"), true));
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
    }
    ASSERT_TRUE(HelpFunc::CanEditHelp());

    // The copy, made when the help is first looked for.
    EXPECT_EQ(HelpFunc::HelpFilesFolder(), own);
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    EXPECT_EQ(infos.HlpSourceDir(0), own + QStringLiteral("Hilfe/Source/"));
    EXPECT_EQ(infos.HlpSourceDir(1), own + QStringLiteral("Help/Source/"));
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("Hilfe/Source/") + cProject + QStringLiteral(".hhp")));
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("Help/Source/") + cProject + QStringLiteral(".hhp")));
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("Hilfe/") + cProject + QStringLiteral(".CHM")))
        << "the compiled help";
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("fluvon_") + cProject + QStringLiteral(".ccx")))
        << "the context table";
    EXPECT_TRUE(infos.GetBackupDir().startsWith(own)) << infos.GetBackupDir().toStdString();

    fWindow = OpenControlValves();
    ASSERT_NE(fWindow, nullptr);
    EXPECT_TRUE(fWindow->PageControlHelp->isTabVisible(0)) << "the tab \"Hilfe-Quellen\"";
    QWidget* p1 = EditOf(*fWindow, QStringLiteral("p1"));
    ASSERT_NE(p1, nullptr);
    EXPECT_GT(fWindow->GetHelpContext(p1), 0) << "p1's context from the user's table";
    ASSERT_TRUE(ClickInto(p1));
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+q")));
    ASSERT_TRUE(WaitFor(
        [this] { return fWindow->FormHelpProject() && fWindow->FormHelpProject()->isVisible(); }));
    TFormHelpProject* editor = fWindow->FormHelpProject();
    ASSERT_NE(editor->HelpProject(), nullptr);
    EXPECT_TRUE(editor->HelpProject()->FileName().startsWith(own))
        << editor->HelpProject()->FileName().toStdString();
    QAbstractItemModel* model = editor->VSTreeCtrls->model();
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->rowCount(), 0) << "the window's dialog elements";
    editor->resize(1100, 760);
    PersonInput::Settle();
    EXPECT_TRUE(editor->grab().save(
        QDir(RunAsUser::PictureFolder()).filePath(QStringLiteral("ControlValveHelpOwnCopy.png"))));

    // Saving writes the user's copy: the design context table appears there.
    const QString design = own + QStringLiteral("fluvon_") + cProject + QStringLiteral("_Design.ccx");
    editor->ActionFileSaveExecute();
    EXPECT_TRUE(QFileInfo::exists(design));
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + QFileInfo(design).fileName()));
    editor->close();
}

namespace {

// The files of the control valves' help below Folder as they are on disk:
// each file's path below it with its size and time of change. They are the
// help folders of both languages, the context tables, bookmarks, and the
// backups and logs of the project (other test programs may author help of
// their own beside the program meanwhile).
QMap<QString, QString> ControlValveHelpFilesIn(const QString& Folder) {
    QMap<QString, QString> files;
    const QDir root(Folder);
    QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = root.relativeFilePath(file);
        const bool help = relative.startsWith(QStringLiteral("Hilfe/")) ||
                          relative.startsWith(QStringLiteral("Help/")) ||
                          (relative.startsWith(QStringLiteral("Hilfe-Backups/")) &&
                           relative.contains(cProject)) ||
                          (!relative.contains(u'/') && (relative.endsWith(QStringLiteral(".ccx")) ||
                                                        relative.endsWith(QStringLiteral(".bkm"))));
        if (!help) continue;
        const QFileInfo info(file);
        files.insert(relative, QString::number(info.size()) + u' ' +
                                   QString::number(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

QStringList Differences(const QMap<QString, QString>& Before, const QMap<QString, QString>& After) {
    QStringList changed;
    for (auto it = After.cbegin(); it != After.cend(); ++it)
        if (Before.value(it.key()) != it.value())
            changed << (Before.contains(it.key()) ? QStringLiteral("changed ")
                                                  : QStringLiteral("new ")) +
                           it.key();
    for (auto it = Before.cbegin(); it != Before.cend(); ++it)
        if (!After.contains(it.key())) changed << QStringLiteral("gone ") + it.key();
    return changed;
}

} // namespace

// Help authoring by one who may write the program's folder (root on an
// installation, the build's owner here): opening and closing the help
// project editor writes nothing; a change closes with a question, whose
// "Nein" drops it and whose "Ja" saves it into the user's copy. The
// program's help stays as the build made it, also after the run's end.
TEST_F(ModuleHelpOnDisplay, AuthoringWritesOnlyWhatIsSavedAndOnlyIntoTheOwnCopy) {
    if (!XvfbDisplay::OnDisplay()) {
        if (!QFileInfo(ProgramFolder()).isWritable())
            GTEST_SKIP() << "the program's folder takes no files of this user";
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        const auto before = ControlValveHelpFilesIn(ProgramFolder());
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        const XvfbDisplay::TRun run = XvfbDisplay::RunCurrentTestOnDisplay({}, env);
        if (!run.Skipped.isEmpty()) GTEST_SKIP() << run.Skipped.toStdString();
        EXPECT_FALSE(run.Crashed) << run.Output.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
        EXPECT_EQ(Differences(before, ControlValveHelpFilesIn(ProgramFolder())), QStringList())
            << "the program's help after the run";
        return;
    }
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString own = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fluvon/");
    ASSERT_NE(own, QStringLiteral("/fluvon/"));
    const QString helpPath =
        uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofCHMHelpPath, rrmOnlyLM);
    const auto restore = qScopeGuard([helpPath] {
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, helpPath, rrmOnlyLM);
        YRKComCtrls::SetMessageDlgHook(nullptr);
        TRegistry reg(BasicDecl::cRootKey);
        reg.DeleteKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"));
    });
    // No help folder chosen in the machine's options.
    uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, QString(), rrmOnlyLM);
    {
        TRegistry reg(BasicDecl::cRootKey);
        ASSERT_TRUE(
            reg.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"), true));
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
    }
    ASSERT_EQ(HelpFunc::HelpFilesFolder(), own) << "the user's copy, made now";
    const auto program = ControlValveHelpFilesIn(ProgramFolder());
    const auto copied = ControlValveHelpFilesIn(own);
    ASSERT_TRUE(copied.contains(QStringLiteral("Hilfe/Source/ControlValve.hhc")));
    QStringList questions;
    std::vector<TModalResult> answers;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        questions << Content.Text;
        if (answers.empty()) return TModalResult(mrCancel);
        const TModalResult answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });

    fWindow = OpenControlValves();
    ASSERT_NE(fWindow, nullptr);
    const auto openEditor = [this]() -> TFormHelpProject* {
        fWindow->activateWindow();
        if (!WaitFor([this] { return fWindow->isActiveWindow(); })) return nullptr;
        QWidget* p1 = EditOf(*fWindow, QStringLiteral("p1"));
        if (!p1 || !ClickInto(p1) || !PersonInput::Key(QStringLiteral("ctrl+q"))) return nullptr;
        if (!WaitFor(
                [this] {
                    return fWindow->FormHelpProject() && fWindow->FormHelpProject()->isVisible();
                },
                20000))
            return nullptr;
        TFormHelpProject* editor = fWindow->FormHelpProject();
        editor->activateWindow();
        return WaitFor([editor] { return editor->isActiveWindow(); }) ? editor : nullptr;
    };
    const auto escape = [](TFormHelpProject* Editor) {
        EXPECT_TRUE(PersonInput::Key(QStringLiteral("Escape")));
        PersonInput::Settle();
        return !Editor->isVisible();
    };
    // The first entry of the contents, its title typed at.
    const auto retitle = [](TFormHelpProject* Editor, const QString& Typed) {
        Editor->cxPageControlCat->setCurrentIndex(3);
        QTreeWidgetItem* first = Editor->TreeViewTOC->topLevelItem(0);
        if (!first) return QString();
        Editor->TreeViewTOC->setCurrentItem(first);
        PersonInput::Settle();
        QLineEdit* caption = Editor->EditTPCaption;
        if (!PersonInput::Click(caption, QPoint(caption->width() - 6, caption->height() / 2)) ||
            !WaitFor([caption] { return caption->hasFocus(); }))
            return QString();
        PersonInput::Key(QStringLiteral("End"));
        PersonInput::Type(Typed);
        return first->text(0);
    };

    // Opened and closed: nothing asked, nothing written.
    TFormHelpProject* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const QString title = editor->TreeViewTOC->topLevelItemCount() > 0
                              ? editor->TreeViewTOC->topLevelItem(0)->text(0)
                              : QString();
    ASSERT_FALSE(title.isEmpty()) << "the contents have entries";
    ASSERT_TRUE(escape(editor));
    EXPECT_EQ(questions, QStringList());
    EXPECT_EQ(Differences(copied, ControlValveHelpFilesIn(own)), QStringList());
    EXPECT_EQ(Differences(program, ControlValveHelpFilesIn(ProgramFolder())), QStringList());

    // A change asks; "Abbrechen" keeps the window open, "Nein" drops it.
    ASSERT_EQ(openEditor(), editor);
    EXPECT_EQ(retitle(editor, QStringLiteral(" neu")), title + QStringLiteral(" neu"));
    answers = {mrCancel, mrNo};
    EXPECT_FALSE(escape(editor)) << "cancelled";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(escape(editor));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].startsWith(
        QStringLiteral("Das Hilfe-Projekt \"ControlValve\" wurde geaendert.")))
        << questions[0].toStdString();
    EXPECT_EQ(Differences(copied, ControlValveHelpFilesIn(own)), QStringList());
    ASSERT_EQ(openEditor(), editor);
    EXPECT_EQ(editor->TreeViewTOC->topLevelItem(0)->text(0), title) << "the change dropped";

    // "Ja" saves into the user's copy: the contents with the new title and
    // the old file in the session's backups; the program's help as it was.
    EXPECT_EQ(retitle(editor, QStringLiteral(" neu")), title + QStringLiteral(" neu"));
    answers = {mrYes};
    EXPECT_TRUE(escape(editor));
    EXPECT_EQ(questions.size(), 3);
    QFile contents(own + QStringLiteral("Hilfe/Source/ControlValve.hhc"));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(contents.readAll()).contains(title + QStringLiteral(" neu")));
    const QStringList written = Differences(copied, ControlValveHelpFilesIn(own));
    EXPECT_TRUE(written.contains(QStringLiteral("changed Hilfe/Source/ControlValve.hhc")))
        << written.join(u'\n').toStdString();
    EXPECT_EQ(written
                  .filter(QRegularExpression(
                      QStringLiteral("^new Hilfe-Backups/Session [^/]+/ControlValve [^/]+\\.hhc$")))
                  .size(),
              1)
        << written.join(u'\n').toStdString();
    EXPECT_EQ(written.filter(QStringLiteral("_HelpEditLog_ControlValve.txt")).size(), 1)
        << written.join(u'\n').toStdString();
    EXPECT_EQ(Differences(program, ControlValveHelpFilesIn(ProgramFolder())), QStringList());
    fWindow.reset();
    EXPECT_EQ(Differences(program, ControlValveHelpFilesIn(ProgramFolder())), QStringList());
}

} // namespace ModuleHelpOnDisplayTest
