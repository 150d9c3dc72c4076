/*
 * Tests a module's main window through a live instance with two pages of fields, driven by its
 * actions, its public methods and hand-made events. The fixture clears the stored settings, then
 * builds and shows a window; tests change it and look at widgets, commands and stored values. To
 * see what survives a restart, Reopen saves the settings, destroys the window and builds another
 * from what was stored. The settings lie under one name derived from the window class and outlive
 * each window, so they are cleared before and after every fixture test.
 */
#include "core/windows/FFluvon.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/AGTreeV.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FormGroupBoxProperties.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/YRKNavBar.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace uRegisterOptions;

namespace {

// Holds the user-defined fields of a module window.
class TAddDatasPanel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// A module window as a module library builds it: two pages, the first with
// the pressure and the date, the second with the heating switch and a
// section holding the user-defined fields.
class TFrameWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // Builds the pages and their controls first, then attaches the document and runs FormCreate,
    // and last resets and activates the document. Keep new controls above SetSuperCalcModule, so
    // that they exist when the window is set up.
    explicit TFrameWindow(QWidget* AOwner = nullptr) : TFormFluvonMain(AOwner) {
        Document = new TControlsDocument(this);
        FirstBox = AddPage(QStringLiteral("Eingabe"));
        FirstBox->SetCaption(QStringLiteral("Eingabe"));
        // The field is 24 high, so it spans 10 to 34, and the one at 40 ends at 64. The structure
        // test expects exactly "5, 385, 10, 34" for the first, and the wheel test puts a combo box
        // at 70, below both.
        Pressure = Field(FirstBox, QStringLiteral("Pressure"), 10);
        Date = Field(FirstBox, QStringLiteral("Date"), 40);
        SecondBox = AddPage(QStringLiteral("Optionen"));
        SecondBox->SetCaption(QStringLiteral("Optionen"));
        Heating = new TCalcCheckBox(SecondBox);
        Heating->setObjectName(QStringLiteral("Heating"));
        Heating->setGeometry(5, 30, 200, 20);
        Heating->SetCalcSource(CalcSource);
        // The check box gets its item through ItemControls, where the numeric fields take theirs
        // from SetCalcItemName.
        ItemControls::SetItemOfControl(Heating, QStringLiteral("Heating"));
        Section = new TAutoAlignGroupBox(SecondBox);
        Section->setObjectName(QStringLiteral("SectionAddDatas"));
        Section->SetCaption(QStringLiteral("Benutzerdefinierte Felder"));
        Section->setGeometry(5, 80, 380, 100);
        Panel = new TAddDatasPanel(Section);
        Panel->setGeometry(5, 30, 300, 40);
        CustomerEdit = new QLineEdit(Panel);
        CustomerEdit->setObjectName(QStringLiteral("CustomerEdit"));
        CustomerEdit->setGeometry(5, 5, 150, 20);
        SetSuperCalcModule(Document);
        FormCreate();
        Document->Storno();
        Document->SetActive(true);
    }

    // Nests sheet, scroll area, content and group box, and returns the box as parent for the
    // page's controls. Sheet and content start without a parent; addTab and setWidget take them
    // over. Content 900 high in an area 300 high leaves a scroll range of about 600, which the
    // wheel test needs.
    TAutoAlignGroupBox* AddPage(const QString& Name) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("Sheet") + Name);
        PageControlDialog->addTab(sheet, Name);
        auto* scroll = new QScrollArea(sheet);
        scroll->setObjectName(QStringLiteral("Scroll") + Name);
        scroll->resize(420, 300);
        auto* content = new QWidget;
        content->resize(400, 900);
        scroll->setWidget(content);
        auto* box = new TAutoAlignGroupBox(content);
        box->setObjectName(Name);
        box->setGeometry(0, 0, 400, 900);
        return box;
    }

    // Item serves twice: it binds the field to the document's item and, after "Field", forms the
    // object name, as in "FieldPressure", which the structure test looks for.
    TCalcNumContainer* Field(QWidget* Parent, const QString& Item, int Top) {
        auto* field = new TCalcNumContainer(Parent);
        field->setObjectName(QStringLiteral("Field") + Item);
        field->setGeometry(5, Top, 380, 24);
        field->SetCalcSource(CalcSource);
        field->SetCalcItemName(Item);
        return field;
    }

    // Read from a static, because Reopen replaces the window: a test must be able to set the
    // number before the next instance exists.
    int32_t ToolBarVersionNo() const override { return Version; }
    // The rows of every properties dialog shown; -1 for another dialog.
    int ExecuteGroupBoxProperties(QDialog& Dialog) override {
        // Stands in for running the dialog: it notes the row count and answers Accepted at once,
        // so no test waits for a user. The -1 keeps a dialog of another type apart from an empty
        // table.
        auto* properties = qobject_cast<TFormGroupBoxProperties*>(&Dialog);
        Properties << (properties ? properties->Table()->rowCount() : -1);
        return QDialog::Accepted;
    }
    QList<int> Properties;

    static int32_t Version;
    TControlsDocument* Document = nullptr;
    // The widgets belong to their Qt parents and die with the window. After Reopen, fetch them
    // again through the new window; a pointer copied earlier dangles.
    TAutoAlignGroupBox* FirstBox = nullptr;
    TAutoAlignGroupBox* SecondBox = nullptr;
    TAutoAlignGroupBox* Section = nullptr;
    TCalcNumContainer* Pressure = nullptr;
    TCalcNumContainer* Date = nullptr;
    TCalcCheckBox* Heating = nullptr;
    TAddDatasPanel* Panel = nullptr;
    QLineEdit* CustomerEdit = nullptr;
};

int32_t TFrameWindow::Version = 0;

// The path ends in the class name, so renaming TFrameWindow means changing it here and in
// ClearSettings. Inside the class, Section means the group box member and hides this function.
QString Section() {
    return QStringLiteral("Windows\\TFrameWindow");
}

// Settings lie in two places: the values of the window's section and a separate toolbar key.
// Clearing just one would let a bar layout or a pane size reach the next test.
void ClearSettings() {
    RegDelAllValues(Section());
    RegDeleteKey(BasicDecl::rsProgramKey.Text() + QStringLiteral("Toolbars\\TFrameWindow"));
}

// The window's stored settings, without its place on the screen, which a
// window that was shown keeps once it goes.
QStringList StoredNames() {
    TStringList names;
    ReadKeyNames(Section(), names);
    // An empty result means that nothing but the placement was stored, which is what tests compare
    // with once all settings are at their defaults.
    QStringList result;
    for (int32_t i = 0; i < names.Count(); ++i)
        if (!QStringList{QStringLiteral("NormPos"), QStringLiteral("ShowCmd"),
                         QStringLiteral("MinMaxPos"), QStringLiteral("Flags"),
                         QStringLiteral("PixelsPerInch")}
                 .contains(names.Strings(i)))
            result << names.Strings(i);
    return result;
}

// A window of the class, shown and active, made after the settings were cleared.
class ModuleWindowFrame : public ::testing::Test {
protected:
    // The settings are cleared before the window is built, or it would start from leftovers.
    // Version is static and the scroll mode belongs to the application, so both outlive a window:
    // one is reset here, the other remembered for TearDown.
    void SetUp() override {
        ClearSettings();
        TFrameWindow::Version = 0;
        mode = UMainOptions::MainOptions()->ScrollMouseMode();
        window = std::make_unique<TFrameWindow>();
        Show(*window, 1244, 708);
    }
    // The window goes first, because a window that was shown stores its place as it is destroyed.
    // Clearing before that would leave those values behind.
    void TearDown() override {
        window.reset();
        UMainOptions::MainOptions()->SetScrollMouseMode(mode);
        ClearSettings();
    }
    // Pending events are delivered before ResizeScrollbox, so that it runs with the window shown
    // and at its new size.
    static void Show(TFrameWindow& W, int Width, int Height) {
        W.resize(Width, Height);
        W.show();
        QApplication::setActiveWindow(&W);
        QCoreApplication::processEvents();
        W.ResizeScrollbox();
    }
    // Events are processed twice: once so that the new width arrives before ResizeScrollbox, and
    // once so that whatever that call changes has settled before a test measures.
    void Resize(int Width) {
        window->resize(Width, 708);
        QCoreApplication::processEvents();
        window->ResizeScrollbox();
        QCoreApplication::processEvents();
    }
    // Closes the window, which stores its settings, and makes a new one.
    void Reopen() {
        // The old window is destroyed before the new one is built. With a plain assignment the new
        // one would be constructed while the old still lived, and would read the settings before
        // the old had stored its place.
        window->DoSaveToRegistry();
        window.reset();
        window = std::make_unique<TFrameWindow>();
        Show(*window, 1244, 708);
    }
    // Climbs from Box itself through its parents and returns the nearest scroll area, or null when
    // there is none, so callers assert on the result.
    QScrollArea* ScrollOf(QWidget* Box) const {
        for (QWidget* w = Box; w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
        return nullptr;
    }

    std::unique_ptr<TFrameWindow> window;
    TEScrollMouseMode mode = smmReturn;
};

} // namespace

TEST_F(ModuleWindowFrame, AFirstStartShowsTheDefaultsAndLeavesNoValue) {
    // The tree at least as wide as its longest entry, the message list six
    // lines high.
    EXPECT_GE(window->dxNavBarGroups->width(), 180);
    // Six lines of 17 pixels make 102, the lower bound for the list's height.
    EXPECT_GE(window->CalcMessager1->height(), 6 * 17);
    EXPECT_EQ(window->GetActiveHelpPage(), 1);
    // Without a help page to show, the help pane takes no room.
    EXPECT_FALSE(window->PanelHelp->isVisible());
    EXPECT_TRUE(window->dxNavBarGroups->isVisible());
    EXPECT_TRUE(window->CalcMessager1->isVisible());
    EXPECT_FALSE(window->GetShowMessageTool());
    EXPECT_EQ(window->dxNavBarGroups->GroupCount(), 2);
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 0);
    // The tab bar stays hidden; the navigation bar, with one group for each of the two pages,
    // offers the pages instead.
    EXPECT_TRUE(window->PageControl()->tabBar()->isHidden());
    // Saving an untouched window must leave nothing behind, so a new setting has to be dropped
    // when it equals its default, or this check fails.
    window->DoSaveToRegistry();
    EXPECT_EQ(StoredNames(), QStringList{}) << "values equal to their defaults are deleted";
}

TEST_F(ModuleWindowFrame, StoredSizesBelowTheLeastOrNoNumbersGiveTheDefaults) {
    const struct {
        const char* Width;
        const char* Height;
        // The expected sizes hold before the least size is applied; the checks take the larger of
        // the two. If six lines need 102, the three heights come out as 102 for "abc", 120 for
        // "120" and 102 for "60".
        int32_t ExpectedWidth;
        int32_t ExpectedHeight;
    } cases[] = {{"100", "abc", 180, 82}, {"x", "120", 180, 120}, {"250", "60", 250, 60}};
    // What the entries and six message lines need is the least.
    const int32_t tree = window->dxNavBarGroups->width();
    const int32_t rows = window->CalcMessager1->height();
    for (const auto& c : cases) {
        // The values are written while no window exists, so the next one finds them when it is
        // built. DoSaveToRegistry is not called here, since it would store the old window's own
        // sizes.
        window.reset();
        RegWriteStr(Section(), QStringLiteral("TreeView Width"), QString::fromLatin1(c.Width));
        RegWriteStr(Section(), QStringLiteral("Message Height"), QString::fromLatin1(c.Height));
        window = std::make_unique<TFrameWindow>();
        Show(*window, 1244, 708);
        EXPECT_EQ(window->dxNavBarGroups->width(), std::max(c.ExpectedWidth, tree)) << c.Width;
        EXPECT_EQ(window->CalcMessager1->height(), std::max(c.ExpectedHeight, rows)) << c.Height;
    }
}

TEST_F(ModuleWindowFrame, PaneSwitchesAreStoredAndComeBack) {
    // Each switch is moved away from its default, because a value equal to its default is deleted
    // on saving and would prove nothing after Reopen.
    window->SetShowMessages(false);
    window->SetActiveHelpPage(2);
    window->SetActiveHelpPage(9);
    EXPECT_EQ(window->GetActiveHelpPage(), 2) << "an index outside the tabs is ignored";
    window->SetShowMessageTool(true);
    Reopen();
    // The state shows in three places that must agree after a restart: the flag, the list's
    // visibility and the check mark of the view command.
    EXPECT_FALSE(window->ShowMessages());
    EXPECT_FALSE(window->CalcMessager1->isVisible());
    EXPECT_FALSE(window->FrameAction(QStringLiteral("ActionViewErrorList"))->isChecked());
    EXPECT_EQ(window->GetActiveHelpPage(), 2);
    EXPECT_TRUE(window->GetShowMessageTool()) << "\"Show MessageToolBar\" \"1\"";
    EXPECT_EQ(RegReadStr(Section(), QStringLiteral("Show MessageToolBar"), QString()),
              QStringLiteral("1"));
    // The view command switches back.
    window->FrameAction(QStringLiteral("ActionViewErrorList"))->trigger();
    EXPECT_TRUE(window->CalcMessager1->isVisible());
}

TEST_F(ModuleWindowFrame, HidingTheTreeRemovesTheSplitterAndLeavesTheBar) {
    window->FrameAction(QStringLiteral("ActionViewTree"))->trigger();
    EXPECT_FALSE(window->ShowTree());
    // Handle 1 lies between the first and second pane; Qt keeps handle 0 hidden at all times, so
    // checking that one would always pass. isHidden reports the handle's own state, whatever its
    // parents do.
    EXPECT_TRUE(window->SplitterTree->handle(1)->isHidden());
    EXPECT_TRUE(window->dxNavBarGroups->isVisible());
    EXPECT_FALSE(window->FrameAction(QStringLiteral("ActionViewTree"))->isChecked());
    window->SetShowTree(true);
    EXPECT_FALSE(window->SplitterTree->handle(1)->isHidden());
    // The tree is switched off again before Reopen because showing it is the default, which would
    // not be stored. Off is kept as the string "0".
    window->SetShowTree(false);
    Reopen();
    EXPECT_FALSE(window->ShowTree());
    EXPECT_EQ(RegReadStr(Section(), QStringLiteral("Show TreeView"), QString()),
              QStringLiteral("0"));
}

TEST_F(ModuleWindowFrame, WithoutAHelpPageThePagesTakeTheWholeWidthAtAnySize) {
    // The window has no help project: an empty pane would only take the
    // pages' room, narrow or wide, and switched on again it stays away.
    for (const int width : {700, 1244}) {
        // Names the width in a failure message, since both rounds run the same checks.
        SCOPED_TRACE(width);
        Resize(width);
        EXPECT_FALSE(window->PanelHelp->isVisible());
        EXPECT_EQ(window->PanelMain->width(), window->BarWindow->centralWidget()->width());
    }
    // Off and on again, because a request to show the pane must not override the lack of a page to
    // show.
    window->SetShowHelp(false);
    window->SetShowHelp(true);
    EXPECT_FALSE(window->PanelHelp->isVisible());
    EXPECT_EQ(window->PanelMain->width(), window->BarWindow->centralWidget()->width());
}

TEST_F(ModuleWindowFrame, ARaisedBarVersionDiscardsTheStoredBarsOnce) {
    QToolBar* extras = window->Bar(QStringLiteral("Extras"));
    ASSERT_NE(extras, nullptr);
    // Hiding a bar is the change of layout to follow: it has to survive the first restart, be lost
    // when the version rises and survive again afterwards.
    extras->hide();
    Reopen();
    EXPECT_TRUE(window->Bar(QStringLiteral("Extras"))->isHidden()) << "the stored layout";
    // The number is raised before Reopen saves the old window, so that save already runs under
    // version 1. The new window must still notice the rise from 0 and drop the stored bars.
    TFrameWindow::Version = 1;
    Reopen();
    EXPECT_FALSE(window->Bar(QStringLiteral("Extras"))->isHidden()) << "the default layout";
    // The new number is recorded at once. Without it each later start would see a rise again and
    // throw away the user's layout, which the last restart below checks.
    EXPECT_EQ(RegReadInt(Section(), QStringLiteral("BarVersionNo"), 0), 1);
    window->Bar(QStringLiteral("Extras"))->hide();
    Reopen();
    EXPECT_TRUE(window->Bar(QStringLiteral("Extras"))->isHidden()) << "only once";
    // The test does not touch this bar, so its hidden state comes from the default layout.
    EXPECT_TRUE(window->Bar(QStringLiteral("Navigate"))->isHidden());
}

TEST_F(ModuleWindowFrame, MenusHoldTheCommandsAndTheHelpMenuNamesTheModule) {
    QStringList titles;
    for (QAction* a : window->BarWindow->menuBar()->actions())
        titles << a->text();
    // Compares the whole list, so a menu that is added, renamed or moved has to be entered here as
    // well.
    EXPECT_EQ(titles, (QStringList{"Datei", "Berechnen", "Ansicht", "Fenster", "Extras", "?"}));
    QMenu* view = window->SubMenu(QStringLiteral("Ansicht"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(
        view->actions().contains(window->FrameAction(QStringLiteral("ActionNavResetOrder"))));
    QMenu* file = window->SubMenu(QStringLiteral("Datei"));
    EXPECT_TRUE(file->actions().contains(
        window->SubMenu(QStringLiteral("Zuletzt geoeffnete Berechnungen"))->menuAction()));
    // The menu and the standard bar run the window's own file commands.
    EXPECT_EQ(window->SubMenu(QStringLiteral("Zuletzt geoeffnete Berechnungen")),
              window->dxBarPopupMenuReOpen);
    for (QAction* command :
         {window->ActionNew, window->ActionOpen, window->ActionSave, window->ActionSaveAs,
          window->ActionClose, window->ActionCloseAll, window->ActionExit})
        EXPECT_TRUE(file->actions().contains(command)) << command->objectName().toStdString();
    // Looks for the same QAction object in the bar as in the menu, so that enabling or disabling
    // it acts on both.
    EXPECT_TRUE(window->Bar(QStringLiteral("Standard"))->actions().contains(window->ActionOpen));
    QMenu* help = window->SubMenu(QStringLiteral("?"));
    // The entry is checked after the menu's signal, which is emitted by hand: the connected slots
    // run at once and no menu has to open.
    emit help->aboutToShow();
    EXPECT_EQ(help->actions().first()->text(), window->GetModuleName());
    window->SetHideProgramOptions(true);
    EXPECT_FALSE(window->FrameAction(QStringLiteral("ActionProgramOptions"))->isEnabled());
    EXPECT_TRUE(window->GetHideProgramOptions());
    window->SetMenuStyle(9);
    EXPECT_EQ(window->GetMenuStyle(), 2) << "a refused style gives style 2";
}

TEST_F(ModuleWindowFrame, PageCommandsFollowTheVisiblePages) {
    QAction* next = window->FrameAction(QStringLiteral("ActionNavNextPage"));
    QAction* prev = window->FrameAction(QStringLiteral("ActionNavPrevPage"));
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled()) << "on the first page";
    window->PageControlDialog->setCurrentIndex(1);
    EXPECT_FALSE(next->isEnabled()) << "on the last page";
    EXPECT_TRUE(prev->isEnabled());
    // The page was changed through the page control, not the bar, so the bar has to follow changes
    // made elsewhere.
    EXPECT_TRUE(window->dxNavBarGroups->Group(1)->Expanded) << "the bar marks the active group";
    // A single visible page shows neither.
    window->SecondBox->hide();
    // The box is hidden while its tab stays in the page control, and that is enough for the page
    // to count as not visible. The refresh is called explicitly, so the test does not rely on
    // hiding to trigger it.
    window->RefreshNavigationActions();
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(prev->isVisible());
}

TEST_F(ModuleWindowFrame, TheWheelScrollsThePageOrMovesTheFocus) {
    QScrollArea* scroll = ScrollOf(window->FirstBox);
    ASSERT_NE(scroll, nullptr);
    // One wheel step moves the page by 22 pixels. Room for more than two steps ensures that a
    // value of 22 is a real step and not the end of the range.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 44);
    // Sends the event straight to the given widget, so the real mouse pointer plays no part. A
    // delta of 120 is one notch of a usual wheel; a negative one scrolls down.
    auto wheelOver = [](QWidget* Over, int Delta) {
        const QPointF at(5, 5);
        QWheelEvent event(at, Over->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Over, &event);
    };
    auto wheel = [&](int Delta) { wheelOver(scroll->viewport(), Delta); };
    UMainOptions::MainOptions()->SetScrollMouseMode(smmDefault);
    wheel(-120);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 22);
    wheel(120);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);

    // Over a field's edit the wheel does what the option says; beside the
    // fields it scrolls the page whatever the option, and the focus stays.
    UMainOptions::MainOptions()->SetScrollMouseMode(smmTab);
    QWidget* first = window->Pressure->CalcNumEdit();
    first->setFocus(Qt::OtherFocusReason);
    // Asserted, because the checks below compare with this starting point and would mean nothing
    // if the edit had not taken the focus.
    ASSERT_EQ(window->focusWidget(), first);
    wheel(-120);
    EXPECT_EQ(window->focusWidget(), first) << "beside the fields the focus stays";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 22) << "beside the fields the page scrolls";
    // Scrolls back to 0, so that the later check over the edit can tell a page that stayed from
    // one that moved.
    wheel(120);
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
    wheelOver(first, -120);
    EXPECT_NE(window->focusWidget(), first) << "the focus moves on";
    // The focus lies in a child of the container, so the test asks whether Date contains it
    // instead of comparing the two.
    EXPECT_TRUE(window->Date->isAncestorOf(window->focusWidget()));
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "over an edit the page does not scroll";

    // A combo box under the mouse does not take the wheel: the page scrolls.
    auto* choice = new QComboBox(window->FirstBox);
    choice->addItems({"a", "b", "c"});
    choice->setGeometry(5, 70, 100, 20);
    choice->show();
    // The step before moved the focus to Date. It is put back, with the option still at smmTab, to
    // show that a wheel over the combo box neither moves the focus nor changes the choice.
    first->setFocus(Qt::OtherFocusReason);
    wheelOver(choice, -120);
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_EQ(window->focusWidget(), first);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 22);
}

TEST_F(ModuleWindowFrame, TheQueuedFocusRequestShowsTheControlsPage) {
    ASSERT_EQ(window->PageControlDialog->currentIndex(), 0);
    window->PostFocusControl(window->Heating);
    EXPECT_NE(window->focusWidget(), window->Heating);
    // Delivers just the queued calls for this window. The check above, made before them, proves
    // that the request was posted and not carried out directly.
    QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), window->Heating);
}

TEST_F(ModuleWindowFrame, SearchListsFieldsFirstAndGoesToAParameterOnAHiddenPage) {
    TFQAdditionalDatas* fields = window->Document->AdditionalDatas();
    TFQAdditionalData* customer =
        fields->AddNewItem(TFQAddDataStr::ClassInfo(), QStringLiteral("Kunde"),
                           QStringLiteral("Kundendruck"), QStringLiteral("KD"), window->Panel, 100);
    // Ties the edit to the field, which gives a search for the field a control to go to.
    customer->Controls()->Add(window->CustomerEdit);
    TdxBarSearchCombo* combo = window->dxBarComboFindParameter;
    // Both captions contain "druck" at their end, so the filter matches inside a caption and not
    // just at its start. The user-defined field comes before the document's own parameter.
    combo->SetFilter(QStringLiteral("druck"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_TRUE(combo->itemText(0).startsWith(QStringLiteral("Kundendruck")))
        << combo->itemText(0).toStdString();
    EXPECT_TRUE(combo->itemText(1).startsWith(QStringLiteral("Eintrittsdruck")))
        << combo->itemText(1).toStdString();

    combo->SetFilter(QStringLiteral("heiz"));
    ASSERT_EQ(combo->count(), 1);
    combo->setCurrentIndex(0);
    // No posted events are delivered before the checks: for a control that is merely on another
    // page, page and focus must be right when the call returns.
    window->GotoSelectedParameter();
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), window->Heating);
    // The selection is dropped but the typed filter text stays, so the search can go on from it.
    EXPECT_EQ(combo->currentIndex(), -1) << "the selection is cleared";
    EXPECT_EQ(combo->currentText(), QStringLiteral("heiz"));
}

TEST_F(ModuleWindowFrame, AFieldHiddenByTheDetailLevelRaisesItsSectionFirst) {
    TFQAdditionalDatas* fields = window->Document->AdditionalDatas();
    TFQAdditionalData* customer = fields->AddNewItem(
        TFQAddDataStr::ClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kundennummer"),
        QStringLiteral("KN"), window->Panel, 100);
    customer->Controls()->Add(window->CustomerEdit);
    // Two things hide the edit: its field is set invisible and its section is at the low detail
    // level. It also lies on the page that is not current.
    customer->SetVisible(false);
    // inherits compares class names from Qt's meta-object data, so the panel class needs Q_OBJECT;
    // without it the name would be that of QWidget.
    ASSERT_TRUE(window->Panel->inherits("TAddDatasPanel"));
    window->Section->SetDetailLevel(dlLow);
    TdxBarSearchCombo* combo = window->dxBarComboFindParameter;
    combo->SetFilter(QStringLiteral("Kundennummer"));
    ASSERT_EQ(combo->count(), 1);
    combo->setCurrentIndex(0);
    window->GotoSelectedParameter();
    // The level is already raised when the call returns, while page and focus are checked after
    // the queued call. The edit cannot take the focus until its section shows it.
    EXPECT_EQ(window->Section->GetDetailLevel(), dlHigh);
    QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), window->CustomerEdit);
}

TEST_F(ModuleWindowFrame, SearchParameterFindsByNameCaptionOrShortCaption) {
    // Case does not matter and part of the caption is enough: "EINTRITT" finds "Eintrittsdruck".
    EXPECT_EQ(window->SearchParameter(QStringLiteral("EINTRITT"), nullptr), window->Pressure);
    EXPECT_EQ(window->SearchParameter(QStringLiteral("heizung"), nullptr), window->Heating);
    // The second argument is where the search goes on from, and that control is passed over.
    // "Eintrittsdruck" contains an "e" too, yet Date is found; null starts at the beginning.
    EXPECT_EQ(window->SearchParameter(QStringLiteral("e"), window->Pressure), window->Date);
    EXPECT_EQ(window->SearchParameter(QStringLiteral("nichts"), nullptr), nullptr);
}

TEST_F(ModuleWindowFrame, TheGuiStructureListsPagesBoxesAndFlags) {
    const QString comment =
        QCoreApplication::applicationDirPath() + QStringLiteral("/GuiStructureComment.txt");
    // A comment file left by an earlier run would put two lines on top and shift each index
    // checked below.
    QFile::remove(comment);
    QString text = window->GetGuiStructure(true);
    QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Eingabe [TabSheet]"));
    EXPECT_EQ(lines[1], QStringLiteral("\tEingabe [Eingabe: TAutoAlignGroupBox; V+ I- E+]"));
    // The four numbers are left, right, top and bottom, not a width and a height: 5, 5 + 380 =
    // 385, 10 and 10 + 24 = 34.
    EXPECT_EQ(lines[2],
              QStringLiteral("\tPressure [TInputParameter, FieldPressure: TCalcNumContainer; "
                             "V+ E+, Pos:5, 385, 10, 34] (\"Eintrittsdruck - p1\") "))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("\tHeating [TCalcSwitch, Heating: TCalcCheckBox; V- E+")))
        << "a control on a hidden page";
    EXPECT_TRUE(text.contains(QStringLiteral("Optionen [TabSheet]")));
    // With false the object name and the flags are left out, while the item, the class and the
    // position stay.
    EXPECT_EQ(window->GetGuiStructure(false).split(QLatin1Char('\n'))[1],
              QStringLiteral("\tEingabe [TAutoAlignGroupBox; ]"));
    // A numeric field with a switch names the switch first.
    window->Pressure->SetCalcSwitchName(QStringLiteral("Heating"));
    EXPECT_TRUE(window->GetGuiStructure(false).contains(
        QStringLiteral("\tSwitch:Heating, Pressure [TInputParameter, TCalcNumContainer; , Pos:")));
    // Takes the switch off again, so the field is listed as before in the last part.
    window->Pressure->SetCalcSwitchName(QString());

    {
        // The inner block closes the file, and so flushes it, before the window reads it.
        QFile file(comment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Kommentar\n");
    }
    lines = window->GetGuiStructure(true).split(QLatin1Char('\n'));
    // Removed before the next assertion, which would leave the test on failure and keep the file
    // for later runs.
    QFile::remove(comment);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(
        QRegularExpression(QRegularExpression::anchoredPattern(
                               QRegularExpression::escape(window->GetModuleName()) +
                               QStringLiteral(" - \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")))
            .match(lines[0])
            .hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Kommentar"));
    EXPECT_EQ(lines[2], QStringLiteral("Eingabe [TabSheet]"));
}

TEST_F(ModuleWindowFrame, TheStoredPageOrderComesBackAndResetOrderUndoesIt) {
    TYRKdxNavBar* bar = window->dxNavBarGroups;
    bar->MoveGroup(bar->Group(1), 0);
    Reopen();
    // Reopen destroyed the old bar along with its window, so the pointer must be fetched again
    // before use.
    bar = window->dxNavBarGroups;
    EXPECT_EQ(bar->GroupTabSheet(0)->objectName(), QStringLiteral("SheetOptionen"));
    window->FrameAction(QStringLiteral("ActionNavResetOrder"))->trigger();
    EXPECT_EQ(bar->GroupTabSheet(0)->objectName(), QStringLiteral("SheetEingabe"));
    // Once the order is back to that of the page control, saving must also delete the order stored
    // by the earlier Reopen.
    window->DoSaveToRegistry();
    EXPECT_EQ(StoredNames(), QStringList{}) << "the page control's own order is no value";
}

TEST_F(ModuleWindowFrame, DetailCommandsReachEveryPageOrTheActiveOne) {
    window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();
    EXPECT_EQ(window->FirstBox->GetDetailLevel(), dlHigh);
    EXPECT_EQ(window->SecondBox->GetDetailLevel(), dlHigh);
    // The first page is current, so just its box is lowered; the second keeps the level that the
    // command for all pages gave it.
    window->FrameAction(QStringLiteral("ActionNavCollapsActive"))->trigger();
    EXPECT_EQ(window->FirstBox->GetDetailLevel(), dlLow);
    EXPECT_EQ(window->SecondBox->GetDetailLevel(), dlHigh);
}

TEST_F(ModuleWindowFrame, TheGroupBoxMenuShowsThePropertiesOfTheBoxItWasOpenedOn) {
    // The page must be current and laid out before the section's geometry is read.
    window->PageControlDialog->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QPoint inSection = window->Section->geometry().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inSection,
                            window->SecondBox->mapToGlobal(inSection));
    // The event goes to the outer box, at a point given in its coordinates, so the window has to
    // find the inner section from the position. With the geometry set in the constructor the point
    // is (194, 129).
    QApplication::sendEvent(window->SecondBox, &event);
    EXPECT_EQ(window->GroupBoxOfPopup(), window->Section);
    // The menu is closed before its entry is triggered, so the box it was opened on must be
    // remembered beyond the closing.
    window->PopupMenuAutoAlignGroupBox->hide();
    QHash<QString, QAction*> entries;
    // Entries are found by object name, not by their text. A missing name gives null from the
    // hash, hence the assertions before use.
    for (QAction* a : window->PopupMenuAutoAlignGroupBox->actions())
        entries.insert(a->objectName(), a);
    QAction* properties = entries.value(QStringLiteral("MIProperties"));
    ASSERT_NE(properties, nullptr);
    ASSERT_NE(entries.value(QStringLiteral("MIAlign")), nullptr);
    EXPECT_FALSE(entries.value(QStringLiteral("MIAlign"))->isVisible());
    properties->trigger();
    ASSERT_EQ(window->Properties.size(), 1);
    // More than zero rules out both an empty table and the -1 noted for another dialog.
    EXPECT_GT(window->Properties.first(), 0);
}

TEST_F(ModuleWindowFrame, TheStructureTreeFollowsTheCurrentPage) {
    window->InitTree();
    EXPECT_EQ(window->AGTreeView1->AutoAlignGroupBox(), window->FirstBox);
    window->PageControlDialog->setCurrentIndex(1);
    // Called again after the page change, since this call is what the test relies on to bring the
    // tree to the new page.
    window->InitTree();
    EXPECT_EQ(window->AGTreeView1->AutoAlignGroupBox(), window->SecondBox);
    window->SetShowTree(false);
    // Locking the panel has to bring back a tree that was switched off.
    window->AdvToolPanelTreeLock();
    EXPECT_TRUE(window->ShowTree());
}

// Uses the base class without calling FormCreate, so no settings are read. Saving then must store
// nothing, or a half-built window would overwrite what the user had. The fixture's clearing covers
// another section, so this one is emptied here.
TEST(ModuleWindowSettings, AWindowThatNeverReadItsSettingsStoresNone) {
    const QString section = QStringLiteral("Windows\\TFormFluvonMain");
    RegDelAllValues(section);
    {
        TFormFluvonMain window;
        window.resize(300, 300);
        window.DoSaveToRegistry();
    }
    // Read after the block has destroyed the window, so anything stored on its way out would count
    // too. The names are taken unfiltered: this window was never shown and has no place to keep.
    TStringList names;
    ReadKeyNames(section, names);
    EXPECT_EQ(names.Count(), 0);
}

TEST_F(ModuleWindowFrame, Screenshot) {
    // Paints the window at once, before its picture is taken. The check covers that a file was
    // written, not what the picture looks like.
    window->repaint();
    const QString file = ArtefactFile(QStringLiteral("ModuleWindow.png"));
    EXPECT_TRUE(window->grab().save(file));
    EXPECT_TRUE(QFile::exists(file));
}

#include "FFluvonFrameTest.moc"
