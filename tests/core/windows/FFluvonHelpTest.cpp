// The help pane of a module window: live help of the focused field, F1,
// help links that set values; the info pages from the info templates and
// the info image with its hot spots.
#include "core/windows/FFluvon.h"
#include "FluvonTestPaths.h"

#include "tests/base/help/HelpTestFolders.h"
#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/declarations/BasicDecl.h"
#include "base/help/HelpFunc.h"
#include "base/help/HtmlHelpApi.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/HtmlHelpViewer.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Classes.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/FQAdditionalData.h"
#include "core/helpauthoring/FEditInfoTemplateName.h"
#include "core/windows/FItemInfo.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/windows/UHotSpotImage.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/fAbout.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace uRegisterOptions;

namespace {

// A module window with two pages: the pressure and the date on the first,
// the mode and the heating switch on the second; a tool button outside the
// pages. The help file and project are given before the window is created.
class THelpWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // The base constructor must already have built PageControlDialog, because AddPage fills it
    // here, well before FormCreate runs. An empty AProject is still passed on, while an empty
    // AImage skips the image setter altogether, so the window then keeps whatever image choice it
    // makes itself.
    explicit THelpWindow(const QString& AProject = QString(), const QString& AImage = QString(),
                         bool ACanEditInfoTemp = false) {
        Document = new TControlsDocument(this);
        auto* first = AddPage(QStringLiteral("Eingabe"));
        Pressure = Field(first, QStringLiteral("Pressure"), 10);
        Date = Field(first, QStringLiteral("Date"), 40);
        auto* second = AddPage(QStringLiteral("Optionen"));
        Second = second;
        Mode = Field(second, QStringLiteral("Mode"), 10);
        // A plain line edit without calc source or item name. Links that look for an item name
        // cannot find it; the jumpadd test reaches it through a user-defined field instead.
        Customer = new QLineEdit(second);
        Customer->setObjectName(QStringLiteral("CustomerEdit"));
        Customer->setGeometry(5, 80, 150, 20);
        Heating = new TCalcCheckBox(second);
        Heating->setObjectName(QStringLiteral("Heating"));
        Heating->setGeometry(5, 50, 200, 20);
        // The check box gets its item through ItemControls::SetItemOfControl, where the numeric
        // fields use SetCalcItemName. Both ways end at an item name of the document, which the
        // jump links and hot spots search for.
        Heating->SetCalcSource(CalcSource);
        ItemControls::SetItemOfControl(Heating, QStringLiteral("Heating"));
        // The button is a child of the window and not of a page, so F1 on it takes the program's
        // help instead of the module's.
        Tool = new QToolButton(this);
        Tool->setObjectName(QStringLiteral("ToolButton"));
        Tool->setProperty("HelpContext", 3);
        SetSuperCalcModule(Document);
        SetHelpFileName(QStringLiteral("context.chm"));
        SetHelpProjectName(AProject);
        SetCanEditInfoTemp(ACanEditInfoTemp);
        if (!AImage.isEmpty()) SetCurrentInfoImageFile(AImage);
        // Everything FormCreate may read, such as the document, help names, authoring flag and
        // image, is set above this call. A setter moved below it would act on a window that is
        // already built.
        FormCreate();
        // The document is reset and activated last, when the fields are already bound to their
        // items.
        Document->Storno();
        Document->SetActive(true);
    }

    // Nests sheet, scroll area, content and group box, and returns the box as parent for the
    // fields. The content is 600 high in a view of 300, so the page really scrolls. The box
    // carries the plain name, the sheet the name with "Sheet" in front.
    TAutoAlignGroupBox* AddPage(const QString& Name) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("Sheet") + Name);
        PageControlDialog->addTab(sheet, Name);
        auto* scroll = new QScrollArea(sheet);
        scroll->resize(420, 300);
        auto* content = new QWidget;
        content->resize(400, 600);
        scroll->setWidget(content);
        auto* box = new TAutoAlignGroupBox(content);
        box->setObjectName(Name);
        box->SetCaption(Name);
        box->setGeometry(0, 0, 400, 600);
        return box;
    }

    // Puts one bound field at height Top. With a height of 24, tops of 10 and 40 leave 6 pixels
    // between two fields. The source is set before the item name, so the name can be looked up as
    // soon as it is given.
    TCalcNumContainer* Field(QWidget* Parent, const QString& Item, int Top) {
        auto* field = new TCalcNumContainer(Parent);
        field->setObjectName(QStringLiteral("Field") + Item);
        field->setGeometry(5, Top, 380, 24);
        field->SetCalcSource(CalcSource);
        field->SetCalcItemName(Item);
        return field;
    }

    // Counts the call and then does the real work, so a test can check how often the pane was
    // refreshed as well as what it shows.
    void RefreshHelp(QObject* AComponent) override {
        ++HelpRefreshes;
        TFormFluvonMain::RefreshHelp(AComponent);
    }
    // Stands in for the modal run, which would block the test. It keeps title and item and reports
    // a cancel; a dialog of another class leaves InfoItem null.
    int ExecuteItemInfo(QDialog& Dialog) override {
        auto* info = qobject_cast<TFormItemInfo*>(&Dialog);
        InfoTitle = Dialog.windowTitle();
        InfoItem = info ? info->CalcItem() : nullptr;
        return QDialog::Rejected;
    }
    // An empty TypedName plays the user who cancels; otherwise the name goes into the form as if
    // typed and the dialog is accepted.
    int ExecuteInfoTemplateName(QDialog& Dialog) override {
        auto* form = qobject_cast<TFormEditInfoTemplateName*>(&Dialog);
        if (!form || TypedName.isEmpty()) return QDialog::Rejected;
        form->SetITName(TypedName);
        return QDialog::Accepted;
    }

    // The start folder is noted before the cancel check, so it can be tested whether or not an
    // image is chosen. An empty ChosenImage means cancel.
    int ExecuteOpenDialogInfoImage(QFileDialog& Dialog) override {
        DialogFolder = Dialog.directory().absolutePath();
        if (ChosenImage.isEmpty()) return QDialog::Rejected;
        Dialog.selectFile(ChosenImage);
        return QDialog::Accepted;
    }

    // Lets the test's callback work on the editor in place of a user. Without a callback the
    // dialog counts as cancelled, and the spots must stay as they are.
    int ExecuteHotSpotEditor(QDialog& Dialog) override {
        auto* editor = qobject_cast<THotSpotEditor*>(&Dialog);
        if (!editor || !EditSpots) return QDialog::Rejected;
        EditSpots(*editor);
        return QDialog::Accepted;
    }
    std::function<void(THotSpotEditor&)> EditSpots;

    // Gives the widget that really takes the keyboard focus: the inner edit if the container has
    // one, else the container. The cast gives both branches of the conditional a common type.
    QWidget* Edit(TCalcNumContainer* F) const {
        return F->CalcNumEdit() ? static_cast<QWidget*>(F->CalcNumEdit()) : F;
    }

    TControlsDocument* Document = nullptr;
    TCalcNumContainer* Pressure = nullptr;
    TCalcNumContainer* Date = nullptr;
    TCalcNumContainer* Mode = nullptr;
    TCalcCheckBox* Heating = nullptr;
    QToolButton* Tool = nullptr;
    QWidget* Second = nullptr;
    QLineEdit* Customer = nullptr;
    int HelpRefreshes = 0;
    QString InfoTitle;
    TCalcItem* InfoItem = nullptr;
    QString TypedName;
    QString ChosenImage;
    QString DialogFolder;
};

// Runs a timer's slots at once instead of waiting for its interval. The check that it is active
// proves that the code under test started it. A failed ASSERT here leaves only this helper; the
// calling test goes on.
void Fire(QTimer* ATimer) {
    ASSERT_TRUE(ATimer->isActive());
    // Stopped first, so that the real timeout cannot run the same work a second time during a
    // later processEvents.
    ATimer->stop();
    QMetaObject::invokeMethod(ATimer, "timeout", Qt::DirectConnection);
}

// The settings are stored under the window's class name. Hidden templates and other state saved by
// one test would otherwise show up in the next window.
void ClearWindowSettings() {
    RegDelAllValues(QStringLiteral("Windows\\THelpWindow"));
}

// The window has to be shown and active before focus tests make sense, since hasFocus is true only
// in the active window. The events are handled before ResizeScrollbox, so that it works on the
// final sizes, and the help pane is opened last.
void ShowWindow(THelpWindow& W) {
    W.resize(1244, 708);
    W.show();
    QApplication::setActiveWindow(&W);
    QCoreApplication::processEvents();
    W.ResizeScrollbox();
    W.SetShowHelp(true);
}

// The events are processed so that work queued by the focus change is done before the test looks
// at the result.
void Focus(QWidget* AControl) {
    AControl->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// The help project of tests/data/chm-context (contexts 1200 a.htm, 1300
// b.htm, default a.htm) compiled once; each test puts the compiled file into
// the help folder and the project into the help source folder.
class HelpPane : public ::testing::Test {
protected:
    // Compiles in a temporary copy, so the compiler's output does not land in the test data. A
    // failure is only recorded here, and SetUp then reports it for each test with the compiler's
    // text.
    static void SetUpTestSuite() {
        fDir = std::make_unique<QTemporaryDir>();
        const QDir source(QStringLiteral(FLUVON_TEST_DATA "/chm-context"));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), fDir->filePath(name));
        QProcess chmcmd;
        chmcmd.setWorkingDirectory(fDir->path());
        chmcmd.start(QStringLiteral("chmcmd"), {QStringLiteral("context.hhp")});
        // All four conditions are needed: finished in time, no crash, exit code 0 and the file
        // really there. If chmcmd cannot be started, waitForFinished returns false and errorString
        // gives the reason.
        fCompiled = chmcmd.waitForFinished(TestWait::Deadline()) &&
                    chmcmd.exitStatus() == QProcess::NormalExit && chmcmd.exitCode() == 0 &&
                    QFileInfo::exists(fDir->filePath("context.chm"));
        if (!fCompiled) fCompilerOutput = chmcmd.readAll() + chmcmd.errorString().toUtf8();
    }
    static void TearDownTestSuite() { fDir.reset(); }

    // A fatal failure in SetUp keeps the test body from running, so no test works with a missing
    // help file. The settings are cleared here too, in case an earlier run ended before its
    // TearDown.
    void SetUp() override {
        ASSERT_TRUE(fCompiled) << fCompilerOutput.toStdString();
        folders = std::make_unique<THelpTestFolders>();
        ClearWindowSettings();
        QFile::copy(fDir->filePath("context.chm"), folders->HelpDir() + "context.chm");
        QFile::copy(fDir->filePath("context.hhp"), folders->SourceDir() + "context.hhp");
    }
    // The order matters: the window goes first, then the help viewers, which may hold the compiled
    // file open, and only then the folders. Settings are cleared after the window is gone, so
    // whatever it stores on closing is removed as well.
    void TearDown() override {
        window.reset();
        HtmlHelpApi::HtmlHelp(QString(), HtmlHelpApi::HH_CLOSE_ALL, 0);
        ClearWindowSettings();
        folders.reset();
    }
    // The new window is built before the assignment destroys an old one. Tests that need a second
    // window therefore call window.reset() first, so that two never exist together and the old one
    // has finished storing its settings.
    void Make(const QString& AProject = QStringLiteral("context")) {
        window = std::make_unique<THelpWindow>(AProject);
        ShowWindow(*window);
    }
    // The viewer gives topics with a leading slash, as in "/b.htm", while the project's map gives
    // "b.htm" for the same page.
    QString Topic() const { return window->KeyCtrl1->CurrentTopic(); }

    static inline std::unique_ptr<QTemporaryDir> fDir;
    static inline bool fCompiled = false;
    static inline QByteArray fCompilerOutput;
    std::unique_ptr<THelpTestFolders> folders;
    std::unique_ptr<THelpWindow> window;
};

} // namespace

// Traces a number through two tables: 1200 is IDH_A in the map and IDH_A is a.htm in the alias
// list. 77 comes from the included header as IDH_C and still meets the alias "idh_c = sub/c.htm",
// so case and blanks around the equals sign do not count.
TEST(HelpProject, MapsContextsToTopicsThroughAliasesAndIncludedHeaders) {
    QTemporaryDir dir;
    WriteWholeFile(dir.filePath("ids.h"), "#define IDH_C 77\n");
    WriteWholeFile(dir.filePath("p.hhp"),
                   "[OPTIONS]\nDefault topic=start.htm\n\n[ALIAS]\nIDH_A=a.htm\nidh_c = sub/c.htm\n"
                   "\n[MAP]\n#define IDH_A 1200\n#define IDH_B 1300\n#include ids.h\n");
    THelpProject project;
    project.SetFileName(dir.filePath("p.hhp"));
    EXPECT_EQ(project.DefaultTopic(), QStringLiteral("start.htm"));
    EXPECT_EQ(project.FNOfId(1200), QStringLiteral("a.htm"));
    EXPECT_EQ(project.FNOfId(77), QStringLiteral("sub/c.htm"));
    EXPECT_EQ(project.FNOfId(1300), QString()) << "a number without alias has no topic";
    EXPECT_EQ(project.GetProjectName(), QStringLiteral("p"));
    // A missing project file raises an exception instead of leaving an empty project behind.
    EXPECT_THROW(project.SetFileName(dir.filePath("none.hhp")), std::exception);
}

TEST_F(HelpPane, F1OnAToolButtonOpensTheProgramsHelpAndOnAFieldTheModulesHelp) {
    // The global help object is replaced by a local one, so the test can read which help file was
    // chosen. The old pointer must be put back before the test returns, or it would point to a
    // destroyed object.
    THtmlHelp help;
    THtmlHelp* previous = UHtmlHelp::FQHtmlHelp;
    UHtmlHelp::FQHtmlHelp = &help;
    Make();
    help.ActivateForm(window.get());

    Focus(window->Tool);
    // Both variables start with values the call is expected to change, so a handler that wrote
    // nothing would be noticed.
    int32_t context = -1;
    bool callHelp = true;
    EXPECT_TRUE(window->MyFormContextIdHelp(1, context, callHelp));
    // The button's property is 3 and the answer is 101003, so the program's help contexts lie
    // 101000 above the property. callHelp is false because the handler has already opened the help
    // itself.
    EXPECT_EQ(context, 101003);
    EXPECT_FALSE(callHelp);
    EXPECT_TRUE(help.HelpFileName().endsWith(QStringLiteral("FLUVON.CHM")));

    // The context is set on the container while the focus goes to its inner edit, so the lookup
    // has to climb from the focused widget to its parent.
    window->Pressure->setProperty("HelpContext", 1300);
    Focus(window->Edit(window->Pressure));
    // The program's help took the activation; F1 comes from the window again.
    help.ActivateForm(window.get());
    // The context passed is 0, yet the viewer ends at b.htm: the number comes from the focused
    // field, whose 1300 the help project maps to that page.
    EXPECT_EQ(help.HelpContext(0, false, true), 1);
    EXPECT_EQ(help.HelpFileName(), folders->HelpDir() + QStringLiteral("context.chm"));
    auto* viewer = qobject_cast<THtmlHelpViewer*>(HtmlHelpApi::ViewerWindow());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/b.htm"));
    EXPECT_EQ(window->LastHelpContext(), 1300);
    UHtmlHelp::FQHtmlHelp = previous;
}

TEST_F(HelpPane, TheViewerFollowsTheFieldsAndKeepsTheLastContextForAFieldWithout) {
    Make();
    window->Pressure->setProperty("HelpContext", 1300);
    window->Date->setProperty("HelpContext", 1200);
    // RefreshHelp is called directly, past the timer, so each topic can be checked at once.
    window->RefreshHelp(window->Edit(window->Pressure));
    EXPECT_EQ(window->KeyCtrl1->FileName(), folders->HelpDir() + QStringLiteral("context.chm"));
    EXPECT_EQ(Topic(), QStringLiteral("/b.htm"));
    window->RefreshHelp(window->Edit(window->Date));
    EXPECT_EQ(Topic(), QStringLiteral("/a.htm"));
    // Back and forward move through the pages shown so far: b, then a, back to b and forward to a
    // again.
    window->HelpBack();
    EXPECT_EQ(Topic(), QStringLiteral("/b.htm"));
    window->HelpForward();
    EXPECT_EQ(Topic(), QStringLiteral("/a.htm"));
    // The date without context: the help of the last field that had one.
    window->Date->setProperty("HelpContext", 0);
    // The pressure is shown first so that the page differs from the date's former a.htm. If the
    // date still used its old 1200, the topic would change to a.htm instead of staying at b.htm.
    window->RefreshHelp(window->Edit(window->Pressure));
    window->RefreshHelp(window->Edit(window->Date));
    EXPECT_EQ(Topic(), QStringLiteral("/b.htm"));
    // A control of another window is ignored.
    QWidget other;
    // The foreign control has a valid context of 1200, so the unchanged page shows that the window
    // checks whose control it is, and not merely that a context was missing.
    other.setProperty("HelpContext", 1200);
    window->RefreshHelp(&other);
    EXPECT_EQ(Topic(), QStringLiteral("/b.htm"));
}

TEST_F(HelpPane, FiveFocusChangesWithinTheIntervalRefreshTheViewerOnce) {
    Make();
    // Showing the window may already have asked for a refresh. Timer and counter are set back so
    // that only the five requests below count.
    window->TimerHelpBrowser->stop();
    window->HelpRefreshes = 0;
    // Even steps ask for the pressure and odd ones for the date, so each request differs from the
    // one before and cannot be dropped as a repetition.
    for (int i = 0; i < 5; ++i)
        window->RequestRefreshHelp(window->Edit(i % 2 ? window->Date : window->Pressure));
    EXPECT_EQ(window->HelpRefreshes, 0);
    Fire(window->TimerHelpBrowser);
    EXPECT_EQ(window->HelpRefreshes, 1);
    EXPECT_FALSE(window->TimerHelpBrowser->isActive());
}

TEST_F(HelpPane, TheSourceTabNeedsTheAuthoringSettingAndAnUnreadableProjectHidesTheHelp) {
    // Both windows on "context" find the same project files in the source folder; only the
    // registry value differs between them, so it alone decides about the source tab.
    WriteHelpFile(folders->SourceDir() + QStringLiteral("context.hhc"));
    Make();
    // Tab 0 holds the help sources and tab 1 the compiled help. The info pages start at index 2.
    EXPECT_FALSE(window->PageControlHelp->isTabVisible(0)) << "no \"Help\\CanEdit\"";
    EXPECT_TRUE(window->PageControlHelp->isTabVisible(1));
    ASSERT_NE(window->HelpProject(), nullptr);
    EXPECT_EQ(window->HelpProject()->FNOfId(1300), QStringLiteral("b.htm"));
    window.reset();
    {
        // The block ends the registry object before the next window is created and reads the
        // value.
        TRegistry reg(BasicDecl::cRootKey);
        ASSERT_TRUE(reg.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"), true));
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
    }
    Make();
    EXPECT_TRUE(window->PageControlHelp->isTabVisible(0));
    window.reset();
    Make(QStringLiteral("missing"));
    EXPECT_FALSE(window->PageControlHelp->isTabVisible(0)) << "the project's files are missing";
    EXPECT_FALSE(window->PageControlHelp->isTabVisible(1));
    EXPECT_EQ(window->HelpProject(), nullptr);
    // The setting lies outside the window's own key, so ClearWindowSettings does not reach it.
    // Left behind, it would switch authoring on for the tests that follow.
    TRegistry reg(BasicDecl::cRootKey);
    reg.DeleteKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"));
}

TEST_F(HelpPane, HelpLinksSetTheFocusedFieldAndOnlyHandledLinksStayOnThePage) {
    const QLocale previous;
    // With a German locale the decimal sign is a comma. "Value=2.5" must still give 2.5, so
    // numbers in links do not depend on the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Make();
    Focus(window->Edit(window->Pressure));
    TControlsMainModule* main = window->Document->Main();
    EXPECT_TRUE(window->ProcessHelpLink(QUrl(QStringLiteral("fluvon:set?Value=2.5"))));
    EXPECT_DOUBLE_EQ(static_cast<double>(main->Pressure()->GetValue()), 2.5);
    EXPECT_TRUE(window->ProcessHelpLink(QUrl(QStringLiteral("fluvon:set?Text=7"))));
    EXPECT_DOUBLE_EQ(static_cast<double>(main->Pressure()->GetValue()), 7.0);
    // A link without a set command is not handled, and false tells the caller to open it as a
    // page.
    EXPECT_FALSE(window->ProcessHelpLink(QUrl(QStringLiteral("b.htm"))));

    window->PageControlDialog->setCurrentIndex(1);
    Focus(window->Edit(window->Mode));
    // States count from 1 in links and from 0 in the item: the status starts at 1, and
    // SwitchState=1 brings it to 0. Starting at 1 makes the change visible.
    main->Mode()->SetSwitchStatus(1);
    EXPECT_TRUE(window->ProcessHelpLink(QUrl(QStringLiteral("fluvon:set?SwitchState=1"))));
    EXPECT_EQ(main->Mode()->GetSwitchStatus(), 0);
    // A malformed value changes nothing but still returns true; otherwise the viewer would try to
    // open the link as a page.
    EXPECT_TRUE(window->ProcessHelpLink(QUrl(QStringLiteral("fluvon:set?SwitchState=x"))));
    EXPECT_EQ(main->Mode()->GetSwitchStatus(), 0) << "no number: ignored";

    // The viewer keeps its page exactly for handled links.
    window->RefreshHelp(window->Edit(window->Pressure));
    ASSERT_TRUE(window->KeyCtrl1->OnBeforeNavigate);
    // The scheme "x" and the missing "set" show that the query alone makes a link a command. True
    // from this callback stops the viewer from leaving its page.
    EXPECT_TRUE(window->KeyCtrl1->OnBeforeNavigate(QUrl(QStringLiteral("x:?SwitchState=2"))));
    EXPECT_FALSE(window->KeyCtrl1->OnBeforeNavigate(QUrl(QStringLiteral("b.htm"))));
    QTemporaryDir dir;
    WriteWholeFile(dir.filePath("one.htm"), "<a href=\"two.htm\">two</a>");
    WriteWholeFile(dir.filePath("two.htm"), "two");
    window->WebBrowserHelp->setSource(QUrl::fromLocalFile(dir.filePath("one.htm")));
    // Emitting the signal stands in for a mouse click. The command link must leave one.htm in
    // place, while "two.htm" is resolved against the folder of the current page.
    emit window->WebBrowserHelp->anchorClicked(QUrl(QStringLiteral("x:?Text=3")));
    EXPECT_EQ(window->WebBrowserHelp->source(), QUrl::fromLocalFile(dir.filePath("one.htm")));
    emit window->WebBrowserHelp->anchorClicked(QUrl(QStringLiteral("two.htm")));
    EXPECT_EQ(window->WebBrowserHelp->source(), QUrl::fromLocalFile(dir.filePath("two.htm")));
    QLocale::setDefault(previous);
}

TEST_F(HelpPane, MessagesTakeTheirContextFromTheProjectAndShiftF1OpensTheOperatingHelp) {
    // The help information that knows the message keys of the project.
    struct TMessageInfos : THlpInfos {
        // Knows just message 12 of the project "context" and returns 0 for anything else, which
        // makes message 13 the case without a context.
        int32_t GetIdentHelpContext(const QString& Ident, const QString& ProjName) const override {
            return Ident == UHelpContextIDs::MessageStr(12) && ProjName == "context" ? 1300 : 0;
        }
    } infos;
    // The program's own provider is put back afterwards.
    const THlpInfos* registered = &HelpFunc::HlpInfoClass();
    HelpFunc::RegisterHlpInfo(&infos);
    THtmlHelp help;
    THtmlHelp* previous = UHtmlHelp::FQHtmlHelp;
    UHtmlHelp::FQHtmlHelp = &help;
    Make();
    int32_t context = 5;
    ASSERT_TRUE(window->CalcMessager1->OnGetHelpContextId);
    window->CalcMessager1->OnGetHelpContextId(context, 12, nullptr);
    EXPECT_EQ(context, 1300);
    // The assignment inside the call sets context back to 5 and passes the same variable by
    // reference. The lookup for 13 gives 0, so 5 must survive.
    window->CalcMessager1->OnGetHelpContextId(context = 5, 13, nullptr);
    EXPECT_EQ(context, 5) << "no context for the message: the list's stays";

    help.ActivateForm(window.get());
    // trigger() runs the action without a key press, so the Shift+F1 shortcut is checked on its
    // own.
    QAction* operation = window->FrameAction(QStringLiteral("ActionHelpOperation"));
    EXPECT_EQ(operation->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    operation->trigger();
    EXPECT_TRUE(help.HelpFileName().endsWith(QStringLiteral("FLUVON.CHM")));
    help.ActivateForm(window.get());
    window->FrameAction(QStringLiteral("ActionHelpModule"))->trigger();
    EXPECT_EQ(help.HelpFileName(), folders->HelpDir() + QStringLiteral("context.chm"));
    HelpFunc::RegisterHlpInfo(registered);
    UHtmlHelp::FQHtmlHelp = previous;
}

TEST_F(HelpPane, AuthoringOpensTheTopicOrTheHelpProjectWindowOnlyWhenAllowed) {
    WriteHelpFile(folders->SourceDir() + QStringLiteral("context.hhc"));
    Make();
    // Without the setting the call does nothing at all, and the null pointer shows that no project
    // window was even created.
    window->DoEditHelp(false);
    EXPECT_EQ(window->FormHelpProject(), nullptr) << "no \"Help\\CanEdit\"";
    window.reset();
    TRegistry reg(BasicDecl::cRootKey);
    ASSERT_TRUE(reg.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"), true));
    reg.WriteInteger(QStringLiteral("CanEdit"), 1);
    // Only b.htm gets a source file. The pressure has a topic to show in the source tab, while the
    // date has none and leads to the project window.
    WriteHelpFile(folders->SourceDir() + QStringLiteral("b.htm"), "<p>Quelle B</p>");
    Make();
    // The source tab shows the topic's source file.
    window->Pressure->setProperty("HelpContext", 1300);
    // The source tab is chosen before the refresh, because the active tab decides whether the
    // source file or the compiled page is loaded.
    window->SetActiveHelpPage(0);
    window->RefreshHelp(window->Edit(window->Pressure));
    EXPECT_EQ(window->WebBrowserHelp->source(),
              QUrl::fromLocalFile(folders->SourceDir() + QStringLiteral("b.htm")));
    EXPECT_EQ(window->LastHelpContext(), 1300);
    // Goes from item name to the bound control and takes the context from there; an unknown name
    // gives 0, the same as a control without context.
    EXPECT_EQ(window->ContextIdOfItem(QStringLiteral("Pressure")), 1300);
    EXPECT_EQ(window->ContextIdOfItem(QStringLiteral("Nothing")), 0);
    Focus(window->Edit(window->Date));
    window->DoEditHelp(true);
    ASSERT_NE(window->FormHelpProject(), nullptr) << "no topic file: the project window";
    EXPECT_EQ(window->FormHelpProject()->HelpProject(), window->HelpProject());
    EXPECT_EQ(window->FormHelpProject()->ActiveControl(), window->Edit(window->Date));
    EXPECT_TRUE(window->FormHelpProject()->isVisible());
    TFormHelpProject* editor = window->FormHelpProject();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Hilfe-Projekt - context"));
    EXPECT_EQ(editor->RootControl(), window->PageControlDialog);
    // Asked again, the same editor moves to the new control.
    Focus(window->Edit(window->Pressure));
    window->DoEditHelp(false);
    // The pointer must stay the same: a second call reuses the open window and hands it the newly
    // focused control, so there are never two editors on one project.
    EXPECT_EQ(window->FormHelpProject(), editor);
    EXPECT_EQ(editor->ActiveControl(), window->Edit(window->Pressure));
    // The key is closed before it is deleted, since reg still has it open from the start of the
    // test.
    reg.CloseKey();
    reg.DeleteKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("Help"));
}

TEST_F(HelpPane, ParameterInformationShowsTheFieldsItem) {
    Make();
    // The item is found from the control passed in, and the overridden ExecuteItemInfo keeps what
    // the dialog would have shown.
    window->ShowControlInfos(window->Pressure);
    EXPECT_EQ(window->InfoTitle, QStringLiteral("Information ueber den Parameter"));
    EXPECT_EQ(window->InfoItem, window->Document->Main()->Pressure());
    // Cleared first, or the item left by the call above would hide whether the tool button opened
    // anything.
    window->InfoItem = nullptr;
    window->ShowControlInfos(window->Tool);
    EXPECT_EQ(window->InfoItem, nullptr) << "a control bound to nothing shows nothing";
}

namespace {

// Templates in a folder of their own, windows in German unless English is asked.
class InfoPages : public ::testing::Test {
protected:
    // The main options are shared by the whole program, so the old folders are kept for TearDown.
    // Templates and images share one temporary folder, which is why the tests write both kinds of
    // file to dir.
    void SetUp() override {
        ClearWindowSettings();
        previousFolder = UMainOptions::MainOptions()->InfoTemplatePath();
        previousImages = UMainOptions::MainOptions()->InfoImagePath();
        UMainOptions::MainOptions()->SetInfoTemplatePath(dir.path());
        UMainOptions::MainOptions()->SetInfoImagePath(dir.path());
    }
    // The translator is process-wide and has to be removed, or a test that called English would
    // change the language of later ones. The window goes first, while its folders and translator
    // are still in place.
    void TearDown() override {
        window.reset();
        Rtl::SetTranslator(nullptr);
        UMainOptions::MainOptions()->SetInfoTemplatePath(previousFolder);
        UMainOptions::MainOptions()->SetInfoImagePath(previousImages);
        ClearWindowSettings();
    }
    // The title is written as given, without escaping, so a test can put "|" into it to separate
    // caption from hint.
    void Template(const QString& AName, const QString& ATitle, const QString& ABody = QString()) {
        WriteWholeFile(dir.filePath(AName), ("<html><head><title>" + ATitle + "</title></head><body>" +
                                             ABody + "</body></html>")
                                                .toUtf8());
    }
    // The window's language is what "de" translates to, so changing this one word to "en" is
    // enough; all other texts pass through unchanged. It has to be called before Make.
    static void English() {
        Rtl::SetTranslator([](const QString& s) {
            return s == QStringLiteral("de") ? QStringLiteral("en") : s;
        });
    }
    void Make(const QString& AImage = QString(), bool ACanEdit = false) {
        window = std::make_unique<THelpWindow>(QString(), AImage, ACanEdit);
        ShowWindow(*window);
    }
    QStringList Tabs() const {
        QStringList tabs;
        // Leaves out the fixed tabs on both sides. With two tabs in front the first info page is
        // index 2, with the image tab it is 3. Hidden tabs are listed too, since the tab widget
        // still counts them.
        for (int i = window->GetPagesBeforeIT();
             i < window->PageControlHelp->count() - window->GetPagesAfterIT(); ++i)
            tabs << window->PageControlHelp->tabText(i);
        return tabs;
    }
    QAction* Entry(const QString& ACaption) const {
        // Only checkable entries stand for templates, so a command of the same menu with an equal
        // text is passed over. Null means there is no such entry.
        for (QAction* action : window->PopupMenuInfoTemp->actions())
            if (action->isCheckable() && action->text() == ACaption) return action;
        return nullptr;
    }

    QTemporaryDir dir;
    QString previousFolder;
    QString previousImages;
    std::unique_ptr<THelpWindow> window;
};

} // namespace

TEST_F(InfoPages, TemplatesFollowTheLanguageOrderAndFallBackToTheDefaults) {
    Template("FCT_int_a.tpl", "a");
    Template("FCT_de_b.tpl", "b|Hinweis zu b");
    Make();
    EXPECT_EQ(Tabs(), (QStringList{"a", "b"}));
    EXPECT_EQ(window->InfoTemplateFiles(), (QStringList{"FCT_int_a.tpl", "FCT_de_b.tpl"}));
    // Index 3 is the second info page, after the two help tabs and "a". The part of the title
    // behind "|" is its hint.
    EXPECT_EQ(window->HintOfTab(window->PageControlHelp->widget(3)), QStringLiteral("Hinweis zu b"));
    EXPECT_TRUE(window->PageControlHelp->tabToolTip(3).isEmpty()) << "the window shows the hints";
    ASSERT_NE(Entry("b"), nullptr);
    EXPECT_TRUE(Entry("b")->isChecked());
    window.reset();

    struct Case {
        QStringList Files;
        QStringList Tabs;
    };
    // In English, language-neutral "int" templates come before English ones and German ones are
    // dropped. Default templates count only when no FCT template fits: in the third case
    // default_int wins and the English default is left out, in the fourth the English default
    // stands alone, and in the last both English defaults appear.
    const Case cases[] = {
        {{"FCT_int_a.tpl", "FCT_de_b.tpl", "FCT_en_c.tpl", "FCT_x.tpl"}, {"a", "c"}},
        // No English template: those without language mark.
        {{"FCT_int_a.tpl", "FCT_de_b.tpl", "FCT_x.tpl", "FCT_y.tpl"}, {"a", "x", "y"}},
        {{"FCT_de_b.tpl", "default_int_i.tpl", "default_en_e.tpl"}, {"i"}},
        {{"FCT_de_b.tpl", "default_de_d.tpl", "default_en_e.tpl"}, {"e"}},
        {{"FCT_de_b.tpl", "default_en_e.tpl", "default_en_f.tpl"}, {"e", "f"}},
    };
    English();
    for (const Case& c : cases) {
        // All cases share one folder, so files of the case before must go or they would add tabs.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) QDir(dir.path()).remove(f);
        // The title is the part after the last underscore up to the dot: "FCT_int_a.tpl" gives
        // "a". Expected tab texts can therefore be read from the file names.
        for (const QString& f : c.Files) Template(f, f.section(u'_', -1).section(u'.', 0, 0));
        Make();
        EXPECT_EQ(Tabs(), c.Tabs) << c.Files.join(u' ').toStdString();
        window.reset();
    }
}

TEST_F(InfoPages, TheRenderedTitleGivesCaptionAndHintAndTheBrowserMovesToTheTab) {
    // A template title holds caption and hint joined by "|"; the page shows
    // them joined by " - ".
    Template("FCT_de_p.tpl", "Druck|Eingangsgroessen", "Seite p");
    Template("FCT_de_q.tpl", "Zweite", "Seite q");
    Make();
    // Choosing the tab only starts the timer; the page is rendered when it fires. Until then
    // caption and browser are those of before.
    window->SetActiveHelpPage(2);
    Fire(window->TimerParamInfosBrowser);
    EXPECT_EQ(window->PageControlHelp->tabText(2), QStringLiteral("Druck"));
    EXPECT_EQ(window->HintOfTab(window->PageControlHelp->widget(2)), QStringLiteral("Eingangsgroessen"));
    // One browser serves all info pages and is moved into the active tab, so code must not expect
    // each tab to have its own.
    EXPECT_EQ(window->WebBrowserParamInfos->parentWidget(), window->PageControlHelp->widget(2));
    EXPECT_TRUE(window->WebBrowserParamInfos->toPlainText().contains("Seite p"));
    const QString temp = window->TempITFile();
    EXPECT_TRUE(QFile::exists(temp));
    window->SetActiveHelpPage(3);
    Fire(window->TimerParamInfosBrowser);
    EXPECT_EQ(window->WebBrowserParamInfos->parentWidget(), window->PageControlHelp->widget(3));
    EXPECT_TRUE(window->WebBrowserParamInfos->toPlainText().contains("Seite q"));
    window.reset();
    EXPECT_FALSE(QFile::exists(temp)) << "the temporary file goes with the window";
}

TEST_F(InfoPages, AHiddenTabIsStoredAndStaysHiddenInTheNextWindow) {
    Template("FCT_int_a.tpl", "a");
    Template("FCT_de_b.tpl", "b");
    Make();
    ASSERT_NE(Entry("a"), nullptr);
    // Triggering toggles the entry, the same as a click in the menu. Hiding keeps the tab and its
    // index, so "b" stays at 3.
    Entry("a")->trigger();
    EXPECT_FALSE(window->PageControlHelp->isTabVisible(2));
    Entry("b")->trigger();
    EXPECT_EQ(window->HiddenInfoTemplates(), (QStringList{"FCT_int_a.tpl", "FCT_de_b.tpl"}));
    Entry("b")->trigger();
    EXPECT_TRUE(window->PageControlHelp->isTabVisible(3));
    window->DoSaveToRegistry();
    // File names are stored, not captions, joined by "|". Showing "b" again took it out of the
    // list, so only the first name is left.
    EXPECT_EQ(GetWindowStringFromRegistry(*window, ofHiddenInfoTemplates, QString()),
              QStringLiteral("FCT_int_a.tpl"));
    Entry("b")->trigger();
    window->DoSaveToRegistry();
    EXPECT_EQ(GetWindowStringFromRegistry(*window, ofHiddenInfoTemplates, QString()),
              QStringLiteral("FCT_int_a.tpl|FCT_de_b.tpl"));
    window.reset();
    // The second window reads the list while it is being built, so both tabs are hidden from the
    // start and their menu entries unchecked.
    Make();
    EXPECT_FALSE(window->PageControlHelp->isTabVisible(2));
    EXPECT_FALSE(window->PageControlHelp->isTabVisible(3));
    EXPECT_FALSE(Entry("a")->isChecked());
}

TEST_F(InfoPages, DeletingKeepsABackupAndNewTemplatesStayInTheFolder) {
    Template("FCT_de_a.tpl", "a", "Inhalt a");
    Template("FCT_de_b.tpl", "b", "Inhalt b");
    Template("FCT_en_default.tpl", "en", "Vorgabe en");
    Make();
    window->SetActiveHelpPage(2);
    window->InfoTempDelete();
    // The file is renamed, not erased. Its new ending ".bak" keeps it from being found as a
    // template, so just "b" is left.
    EXPECT_TRUE(QFile::exists(dir.filePath("FCT_de_a.tpl.bak")));
    EXPECT_FALSE(QFile::exists(dir.filePath("FCT_de_a.tpl")));
    EXPECT_EQ(Tabs(), (QStringList{"b"}));

    // From the active template.
    window->SetActiveHelpPage(2);
    // "b" has moved up to index 2 and becomes the pattern. The typed "neu" gets the prefix of the
    // window's language, giving FCT_de_neu.tpl with the same bytes as "b".
    window->TypedName = QStringLiteral("neu");
    EXPECT_TRUE(window->InfoTempNew());
    EXPECT_EQ(ReadWholeFile(dir.filePath("FCT_de_neu.tpl")), ReadWholeFile(dir.filePath("FCT_de_b.tpl")));
    // No info tab active: the German default, else the English one.
    window->SetActiveHelpPage(1);
    // Page 1 is the compiled help, so no template is active to copy. A name given as argument is
    // used in place of TypedName, which still holds "neu".
    EXPECT_TRUE(window->InfoTempNew(QStringLiteral("zwei")));
    EXPECT_TRUE(ReadWholeFile(dir.filePath("FCT_de_zwei.tpl")).contains("Vorgabe en"));
    // Once a German default exists it is preferred, so the next new template takes its content
    // from there.
    Template("FCT_de_default.tpl", "de", "Vorgabe de");
    EXPECT_TRUE(window->InfoTempNew(QStringLiteral("drei")));
    EXPECT_TRUE(ReadWholeFile(dir.filePath("FCT_de_drei.tpl")).contains("Vorgabe de"));
    // A typed path does not leave the folder.
    QDir(dir.path()).mkpath("sub");
    UMainOptions::MainOptions()->SetInfoTemplatePath(dir.filePath("sub"));
    window->InitInfoTemplates();
    window->TypedName = QStringLiteral("../x");
    Template("sub/FCT_de_default.tpl", "de", "Vorgabe sub");
    EXPECT_TRUE(window->InfoTempNew());
    // Both places where a wrong path could have ended are checked. The slash of "../x" becomes an
    // underscore, and the file stays in sub as FCT_de_.._x.tpl.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.tpl")));
    EXPECT_FALSE(QFile::exists(dir.filePath("FCT_de_x.tpl")));
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList({"*.tpl"}, QDir::Files),
              (QStringList{"FCT_de_.._x.tpl", "FCT_de_default.tpl"}));
    // Cancelled: nothing.
    window->TypedName.clear();
    EXPECT_FALSE(window->InfoTempNew());
}

TEST_F(InfoPages, JumpLinksGoToTheItemsPageAndFocusIt) {
    Template("FCT_de_a.tpl", "a");
    Make();
    // Heating lies on the second page while the first is shown, so the page has to be changed
    // before the control can take the focus.
    EXPECT_TRUE(window->ProcessInfoLink(QUrl(QStringLiteral("fluvon:jump=Heating"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);
    EXPECT_TRUE(window->Heating->hasFocus());
    EXPECT_EQ(window->WebBrowserFocusWinControl(), window->Heating);
    // An unknown item is still a handled link: nothing moves, but true keeps the browser from
    // trying to open it.
    EXPECT_TRUE(window->ProcessInfoLink(QUrl(QStringLiteral("fluvon:jump=Nothing"))));
    // A user-defined field: its first control.
    window->PageControlDialog->setCurrentIndex(0);
    TFQAdditionalData* customer = window->Document->AdditionalDatas()->AddNewItem(
        TFQAddDataStr::ClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"),
        QStringLiteral("K"), window->Second, 100);
    // The link names the user-defined field; the focus goes to the first control in this list, and
    // its page is brought to the front.
    customer->Controls()->Add(window->Customer);
    EXPECT_TRUE(window->ProcessInfoLink(QUrl(QStringLiteral("fluvon:jumpadd=Kunde"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);
    EXPECT_TRUE(window->Customer->hasFocus());
    EXPECT_FALSE(window->ProcessInfoLink(QUrl(QStringLiteral("other.htm"))));
}

TEST_F(InfoPages, TheImageTakesItsOwnTabAndItsHotSpotsFollowAndFocusFields) {
    Template("FCT_de_a.tpl", "a");
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(dir.filePath("pump.png")));
    // Each row holds left, top, width, height and the item names. The second spot begins with an
    // unknown item, so a click has to go on to Heating.
    WriteWholeFile(dir.filePath("pump.ihs"), "FLUVON-IHS 1\n10;10;20;20;Pressure\n50;10;20;20;Nothing,Heating\n");
    Make(dir.filePath("pump.png"));
    Fire(window->TimerInfoImage);
    ASSERT_NE(window->TabsheetInfoImage(), nullptr);
    // The image tab is inserted at 2, between the help tabs and the info pages, which all move up
    // by one.
    EXPECT_EQ(window->PageControlHelp->indexOf(window->TabsheetInfoImage()), 2);
    EXPECT_EQ(window->PageControlHelp->tabText(2), QStringLiteral("Zeichnung"));
    EXPECT_EQ(window->GetPagesBeforeIT(), 3);
    EXPECT_EQ(Tabs(), (QStringList{"a"}));
    EXPECT_EQ(window->PanelInfoImage->parentWidget(), window->TabsheetInfoImage());
    // The picture is 80 high and the panel adds 2.
    EXPECT_EQ(window->PanelInfoImage->height(), 82);
    ASSERT_EQ(window->ImageInfo->HotSpots().size(), 2u);

    Focus(window->Edit(window->Pressure));
    // Marks the spots by the focused field: the first one lists Pressure and is selected, the
    // second is not.
    window->ProcessHotSpots(true);
    EXPECT_TRUE(window->ImageInfo->HotSpots()[0].Selected);
    EXPECT_FALSE(window->ImageInfo->HotSpots()[1].Selected);
    window->HotSpotClick(1);
    EXPECT_TRUE(window->Heating->hasFocus()) << "the first item that can be shown";
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);

    // Shown on top: the tab goes, the info tabs move back.
    window->SetActiveHelpPage(3);
    // With the image tab gone, the template page that was active at 3 is now at 2 and must stay
    // the active one, although its index changed.
    window->SetShowInfoImage(true);
    Fire(window->TimerInfoImage);
    EXPECT_EQ(window->PageControlHelp->indexOf(window->TabsheetInfoImage()), -1);
    EXPECT_EQ(window->GetPagesBeforeIT(), 2);
    EXPECT_EQ(window->PageControlHelp->currentIndex(), 2);
    EXPECT_EQ(window->PanelInfoImage->parentWidget(), window->PanelHelp);
    EXPECT_TRUE(window->PanelInfoImage->isVisible());

    // Without authoring no image is chosen.
    window->ChosenImage = dir.filePath("pump.png");
    // ChosenImage is set, so the file dialog would deliver a picture if it were opened. The name
    // staying empty shows that it never was.
    window->SetCurrentInfoImageFile(QString());
    window->SelectInfoImage();
    EXPECT_EQ(window->GetCurrentInfoImageFile(), QString());
    // A missing image: nothing to show, the panel goes.
    Fire(window->TimerInfoImage);
    EXPECT_FALSE(window->PanelInfoImage->isVisible());
    EXPECT_EQ(window->PanelInfoImage->height(), 82) << "as it was";

    // A missing image in authoring mode: the caption label only.
    window.reset();
    Make(dir.filePath("none.png"), true);
    Fire(window->TimerInfoImage);
    auto* label = window->PanelInfoImage->findChild<QLabel*>(QStringLiteral("IILabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QStringLiteral("none.png")));
    // Without a picture the panel shrinks to the label's height plus 2.
    EXPECT_EQ(window->PanelInfoImage->height(), label->sizeHint().height() + 2);
    EXPECT_FALSE(window->ImageInfo->isVisible());
    // Clicking the empty image chooses one in the image folder.
    window->ChosenImage = dir.filePath("pump.png");
    window->SetCurrentInfoImageFile(QString());
    // -1 means a click outside all hot spots. With no image set, in authoring mode, it opens the
    // file dialog, which starts in the image folder.
    window->ImageInfo->OnClick(-1);
    EXPECT_EQ(QDir(window->DialogFolder), QDir(dir.path()));
    EXPECT_EQ(QFileInfo(window->GetCurrentInfoImageFile()), QFileInfo(dir.filePath("pump.png")));
    Fire(window->TimerInfoImage);
    // Label and picture each bring 2 extra pixels: the label's height + 2 and 80 + 2 give the 4 in
    // the sum.
    EXPECT_EQ(window->PanelInfoImage->height(), label->sizeHint().height() + 80 + 4);

    // The editor's spots go beside the image; a row without size is dropped.
    window->EditSpots = [](THotSpotEditor& Editor) {
        ASSERT_EQ(Editor.Table()->rowCount(), 2);
        // Column 4 holds the item names; the four before it are the rectangle.
        Editor.Table()->item(0, 4)->setText(QStringLiteral("Date"));
        Editor.AddRow();
    };
    EXPECT_TRUE(window->EditHotSpots());
    // The new row has no size and is left out, because a spot of width 0 would make the whole file
    // unreadable on the next load.
    EXPECT_EQ(ReadWholeFile(dir.filePath("pump.ihs")),
              QByteArray("FLUVON-IHS 1\n10;10;20;20;Date\n50;10;20;20;Nothing,Heating\n"));
    // The spots in memory must have changed together with the file: the first one now follows
    // Date.
    Focus(window->Edit(window->Date));
    window->ProcessHotSpots(true);
    EXPECT_TRUE(window->ImageInfo->HotSpots()[0].Selected);
    window->EditSpots = nullptr;
    EXPECT_FALSE(window->EditHotSpots()) << "cancelled";
}

TEST_F(InfoPages, AMissingImageWithoutAuthoringShowsNoPanelAndNoTab) {
    Make(dir.filePath("none.png"));
    window->SetShowInfoImage(true);
    // Called directly, so the result is there at once without firing the image timer.
    window->RefreshInfoImage();
    EXPECT_FALSE(window->PanelInfoImage->isVisible());
    EXPECT_EQ(window->TabsheetInfoImage(), nullptr) << "no image, no tab";
}

TEST_F(InfoPages, TheSwitchesPickTheImageOfTheChosenSet) {
    for (const char* name : {"warm.png", "kalt.png", "leer.png"}) {
        // The width tells the pictures apart: 60 for warm, 40 for the others. "kalt" and "leer"
        // are equally wide, so the last set is checked by file name.
        QImage picture(name[0] == 'w' ? 60 : 40, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(dir.filePath(QString::fromLatin1(name))));
    }
    // "Sets" lists sections with their captions. In Heizung, Switch0 names the item, and its state
    // is the key of the picture: checked looks up "1" and finds warm.png, unchecked looks up "0"
    // and finds kalt.png. Leer has no switch and uses its default.
    WriteWholeFile(dir.filePath("IIFCT.ini"), "[Sets]\nHeizung=Beheizung\nLeer=Ohne\n"
                                              "[Heizung]\nSwitch0=Heating\n1=warm.png\n0=kalt.png\n"
                                              "[Leer]\nDefault=leer.png\n");
    Make();
    window->Document->Main()->Heating()->SetSwitchStatus(cbChecked);
    window->RefreshInfoImage();
    EXPECT_EQ(window->GetCurrentInfoImageFile(), dir.filePath("warm.png"));
    EXPECT_EQ(window->ImageInfo->PictureSize().width(), 60);
    window->Document->Main()->Heating()->SetSwitchStatus(cbUnchecked);
    window->RefreshInfoImage();
    EXPECT_EQ(window->ImageInfo->PictureSize().width(), 40);

    // Two sets: "Info-Bild anzeigen" offers them; a click changes the set.
    QAction* show = window->FrameAction(QStringLiteral("ActionViewInfoImage"));
    ASSERT_EQ(show->menu(), window->dxBarPopupMenuInfoImageGroups);
    // The menu is filled by this call, so it has to run before the entries are read.
    window->BuildInfoImageGroupList(window->dxBarPopupMenuInfoImageGroups);
    const QList<QAction*> sets = window->dxBarPopupMenuInfoImageGroups->actions();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_TRUE(sets[0]->isChecked());
    // The second set needs no switch, so its default is taken whatever state Heating has.
    sets[1]->trigger();
    EXPECT_EQ(window->CurrentInfoImageGroupIndex(), 1);
    EXPECT_EQ(window->GetCurrentInfoImageFile(), dir.filePath("leer.png"));

    // An unknown switch leaves the set without image; the author reads why.
    WriteWholeFile(dir.filePath("IIFCT.ini"), "[Sets]\nS=S\n[S]\nSwitch0=Nothing\n-=kalt.png\n");
    window.reset();
    Make(QString(), true);
    EXPECT_TRUE(window->GetCurrentInfoImageFile().isEmpty());
    EXPECT_NO_THROW(window->RefreshInfoImage());
    auto* label = window->PanelInfoImage->findChild<QLabel*>(QStringLiteral("IILabel"));
    ASSERT_NE(label, nullptr);
    // The label shows rich text, so the quotation marks of the message arrive escaped.
    EXPECT_TRUE(label->text().contains(QStringLiteral("Switch &quot;Nothing&quot; not found!")))
        << label->text().toStdString();
    EXPECT_EQ(window->FrameAction(QStringLiteral("ActionViewInfoImage"))->menu(), nullptr)
        << "one set";
}

TEST(HotSpotImage, HotSpotsGoToTheirTextFileAndBackAndBadFilesLeaveNone) {
    QTemporaryDir dir;
    THotSpotImage image;
    // Blanks around the item names are removed on saving: " A , B" is written as "A,B".
    image.HotSpots().push_back({QRect(1, 2, 3, 4), QStringLiteral(" A , B"), {}, {}, {}, false});
    ASSERT_TRUE(image.SaveHotSpots(dir.filePath("x.ihs")));
    EXPECT_EQ(ReadWholeFile(dir.filePath("x.ihs")), QByteArray("FLUVON-IHS 1\n1;2;3;4;A,B\n"));
    THotSpotImage other;
    ASSERT_TRUE(other.LoadHotSpots(dir.filePath("x.ihs")));
    ASSERT_EQ(other.HotSpots().size(), 1u);
    EXPECT_EQ(other.HotSpots()[0].Rect, QRect(1, 2, 3, 4));
    EXPECT_EQ(other.HotSpots()[0].ItemList(), (QStringList{"A", "B"}));
    // The first lacks the header line, the second has a letter instead of a number, and the third
    // a width of 0. One bad row is enough to reject the file.
    for (const QByteArray& bad : {QByteArray("1;2;3;4;A\n"), QByteArray("FLUVON-IHS 1\n1;2;x;4;A\n"),
                                  QByteArray("FLUVON-IHS 1\n1;2;0;4;A\n")}) {
        WriteWholeFile(dir.filePath("bad.ihs"), bad);
        EXPECT_FALSE(other.LoadHotSpots(dir.filePath("bad.ihs")));
        // The object still held the spot of the good file before the loop, so an empty list shows
        // that a failed load clears the old spots.
        EXPECT_TRUE(other.HotSpots().empty());
    }
}

namespace {
// Gives fixed version numbers, so the footer can be compared word for word, and replaces the
// update functions by ones that do nothing. The release number is empty and leaves no trace in the
// footer.
class TTestAbout : public TFormAbout {
public:
    QString GetVersionNo() const override { return QStringLiteral("11.2"); }
    QString GetBuildNo() const override { return QStringLiteral("345"); }
    QString GetReleaseNo() const override { return QString(); }
    bool GetUpdateMode() const override { return false; }
    void SetUpdateMode(bool) override {}
    bool PerformScheduledUpdate(bool) override { return false; }
};
} // namespace

TEST_F(InfoPages, ThePrintoutNamesTheProgramThePagesTheWindowAndTheDate) {
    Template("FCT_de_a.tpl", "a", "<p>Inhalt</p>");
    TTestAbout about;
    TFormAbout* previous = fAbout::FormAbout;
    // The footer takes the version from this global form. It is put back at the end, since about
    // lives only as long as the test.
    fAbout::FormAbout = &about;
    Make();
    window->setWindowTitle(QStringLiteral("Pumpe 1"));
    // The tab character parts the left text from the right one, in the footer as in the header
    // below.
    EXPECT_EQ(window->InfoPrintFooter(2, 5), QStringLiteral("FLUVON 11.2 (Build: 345)\tSeite 2 von 5"));
    EXPECT_EQ(window->InfoPrintHeader(),
              QStringLiteral("Pumpe 1\t") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    window->SetActiveHelpPage(2);
    // The page must be rendered first, because printing takes what the browser holds.
    Fire(window->TimerParamInfosBrowser);
    QPrinter printer(QPrinter::ScreenResolution);
    // Printing to a PDF file needs no installed printer, and the leading "%PDF" is enough to show
    // that a document was written.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("info.pdf"));
    window->PrintInfoPage(printer);
    EXPECT_TRUE(ReadWholeFile(dir.filePath("info.pdf")).startsWith("%PDF"));
    fAbout::FormAbout = previous;
}

TEST_F(HelpPane, Screenshot) {
    QTemporaryDir templates;
    const QString previousFolder = UMainOptions::MainOptions()->InfoTemplatePath();
    // This fixture does not redirect the template folder as InfoPages does, so the test does it
    // and restores the old path itself.
    UMainOptions::MainOptions()->SetInfoTemplatePath(templates.path());
    WriteWholeFile(templates.filePath("FCT_de_a.tpl"),
                   "<html><head><title>Druck - Eingang</title></head><body><h3>Eintrittsdruck</h3>"
                   "<p>Der Druck am Eintritt.</p></body></html>");
    Make();
    window->Pressure->setProperty("HelpContext", 1300);
    window->RefreshHelp(window->Edit(window->Pressure));
    window->SetActiveHelpPage(1);
    window->PanelHelp->resize(420, 560);
    // Two grabs of 420 pixels stand side by side: the help page on the left, the info page on the
    // right.
    QImage both(840, 560, QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        // The block ends the painter before the image is saved; an image should not be written
        // while a painter is still active on it.
        QPainter painter(&both);
        painter.drawImage(0, 0, window->PanelHelp->grab().toImage());
        window->SetActiveHelpPage(2);
        Fire(window->TimerParamInfosBrowser);
        painter.drawImage(420, 0, window->PanelHelp->grab().toImage());
    }
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(both.save(temp.absoluteFilePath(QStringLiteral("ModuleWindowHelpPane.png"))));
    // The window goes while its template folder still exists, and the old path is put back only
    // after that.
    window.reset();
    UMainOptions::MainOptions()->SetInfoTemplatePath(previousFolder);
}

#include "FFluvonHelpTest.moc"
#include "tests/TestWait.h"
