/*
 * Provides the common frame of a curve window: the list of calculated characteristics, menus and
 * tool bars, ruler and zoom state, printing and help. The selected entry of FComboBoxChars is the
 * current characteristic, and ComboBoxCharsChange carries a new selection to the commands, the
 * message pane, the ruler values and the owner window. Commands on the calculation itself are
 * passed to FOwnerForm, in most cases after SynchronizeEditForm has told it which characteristic
 * is meant. Charts join through ConnectChart, which brings their wheel, key and menu events to
 * this window's event filter. Start states are applied by FormCreate on the first show, not in the
 * constructor.
 */
#include "core/graphs/fCustomChart.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/graphs/UCharacteristics.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/WindowProcs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <algorithm>

namespace {

// The untranslated texts of a command, kept for a later translation.
constexpr const char* cOriginalText = "fqOriginalText";
constexpr const char* cOriginalHint = "fqOriginalHint";
constexpr const char* cCategory = "Category";
// The help context an action or control got from the help project.
constexpr const char* cHelpContext = "HelpContext";
// The untranslated caption of a bar or menu.
constexpr const char* cCaption = "fqCaption";

// The list stores the plain address of each characteristic as a number and does not own the
// object. An entry therefore has to leave the list before its characteristic is destroyed. An
// index out of range, such as -1 for no selection, gives null.
tCharacteristics* CharOf(const QComboBox* Box, int Index) {
    return Index < 0 || Index >= Box->count()
               ? nullptr
               : reinterpret_cast<tCharacteristics*>(Box->itemData(Index).value<quintptr>());
}

// Searches by address, so two characteristics with the same title are kept apart. A null
// characteristic gives -1 without a search.
int IndexOfChar(const QComboBox* Box, const tCharacteristics* Characteristic) {
    for (int i = 0; Characteristic && i < Box->count(); ++i)
        if (CharOf(Box, i) == Characteristic) return i;
    return -1;
}

} // namespace

// ---- creation ----

TFormCustomCurves::TFormCustomCurves(QWidget* AOwner)
    : TFormFluvon(AOwner), FOwnerForm(qobject_cast<TFormFluvonMain*>(AOwner)),
      FOnFree(std::make_unique<TEventList>()) {
    setObjectName(QStringLiteral("FormCustomCurves"));
    // A window of its own beside the module window, not a dialog over it.
    setWindowFlags(Qt::Window);
    SetHelpFile(QStringLiteral("FLUVON.CHM"));
    // The order matters: the actions are put into the popup menu created with the controls, and
    // the bars take up the actions as well as the list box.
    CreateControls();
    CreateActions();
    CreateBars();
    setWindowTitle(Rtl::Translate(TFormCustomCurves::GetTitle()));
    resize(Scale(900), Scale(650));
    // Watches the whole application, because the show and hide events of menus and the help-mode
    // events go to other objects than this window.
    if (qApp) qApp->installEventFilter(this);
}

TFormCustomCurves::~TFormCustomCurves() {
    // The filter goes first, so that events caused by the teardown do not come back to a partly
    // destroyed window.
    if (qApp) qApp->removeEventFilter(this);
    FTimer1->stop();
    // Listeners are told while the list and the controls still exist.
    FOnFree->Fire(this);
    FComboBoxChars->clear();
    fCharacteristic = nullptr;
}

void TFormCustomCurves::CreateControls() {
    FBarWindow = new QMainWindow(this);
    // A main window always makes itself a window; embedded, it must be a child.
    FBarWindow->setWindowFlags(Qt::Widget);
    FBarWindow->setObjectName(QStringLiteral("BarWindow"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(FBarWindow);

    auto* client = new QWidget(FBarWindow);
    client->setObjectName(QStringLiteral("ClientArea"));
    FBarWindow->setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FPanelClient = new QWidget(client);
    FPanelClient->setObjectName(QStringLiteral("PanelClient"));
    column->addWidget(FPanelClient, 1);
    FCalcMessager1 = new TCalcMessager(client);
    FCalcMessager1->setObjectName(QStringLiteral("CalcMessager1"));
    FCalcMessager1->setFixedHeight(Scale(20));
    column->addWidget(FCalcMessager1);

    FStatusBar1 = new TYRKdxStatusBar(FBarWindow);
    FStatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    FStatusBar1->setSizeGripEnabled(false);
    // This first panel is the one ShowRulerState writes to.
    FStatusBar1->AddPanel()->SetWidth(Scale(160));
    FBarWindow->setStatusBar(FStatusBar1);

    FComboBoxChars = new QComboBox(this);
    FComboBoxChars->setObjectName(QStringLiteral("ComboBoxChars"));
    FComboBoxChars->setToolTip(Rtl::Translate(QStringLiteral("Liste der berechneten Kennlinien")));
    FComboBoxChars->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FComboBoxChars->setMinimumContentsLength(24);
    // The activated signal reports a user's choice only. Code that sets the index calls
    // ComboBoxCharsChange itself.
    connect(FComboBoxChars, &QComboBox::activated, this, [this] {
        try {
            CustomdxBarCombo1Change();
        } catch (...) {
            // Exceptions are handled here because they must not travel through Qt's signal
            // delivery; the same holds for the timer and for the commands.
            ItemControls::ApplicationHandleException();
        }
    });

    FPopupMenu1 = new QMenu(this);
    FPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    FTimer1 = new QTimer(this);
    FTimer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once per start, and a restart begins the wait anew, so a burst of ruler movements ends
    // in one refresh.
    FTimer1->setSingleShot(true);
    FTimer1->setInterval(FRefreshTime);
    connect(FTimer1, &QTimer::timeout, this, [this] {
        try {
            Timer1Timer();
        } catch (...) {
            ItemControls::ApplicationHandleException();
        }
    });
}

// The untranslated caption and hint are kept as properties, so a later change of language
// translates from the source text and not from an earlier translation. The action becomes a direct
// child of the window, which is how the language and help passes find it. A null hint leaves the
// tooltip to Qt.
QAction* TFormCustomCurves::NewAction(const char* Name, const char* Category, const char* Caption,
                                      const char* Hint, bool Checkable) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(Name));
    action->setProperty(cCategory, QString::fromLatin1(Category));
    action->setProperty(cOriginalText, QString::fromLatin1(Caption));
    action->setText(Rtl::Translate(QString::fromLatin1(Caption)));
    if (Hint) {
        action->setProperty(cOriginalHint, QString::fromLatin1(Hint));
        action->setToolTip(Rtl::Translate(QString::fromLatin1(Hint)));
        action->setStatusTip(action->toolTip());
    }
    action->setCheckable(Checkable);
    return action;
}

// Joins an action to a member function that takes no arguments. Reverting the mark before the
// handler runs lets a handler work from the old state: SetZoomMode(!FZoomMode), for example, sets
// flag and mark together. Changing the mark does not send triggered, so there is no loop.
void TFormCustomCurves::Connect(QAction* Action, void (TFormCustomCurves::*Handler)()) {
    connect(Action, &QAction::triggered, this, [this, Action, Handler] {
        // The handler decides the check mark: the toolkit's own toggle is undone.
        if (Action->isCheckable()) Action->setChecked(!Action->isChecked());
        try {
            (this->*Handler)();
        } catch (...) {
            ItemControls::ApplicationHandleException();
        }
    });
}

void TFormCustomCurves::CreateActions() {
    using T = TFormCustomCurves;
    // Target is the address of the member that receives the new action. One table row thus
    // creates, names and connects a command.
    struct TDef {
        QAction** Target;
        const char* Name;
        const char* Category;
        const char* Caption;
        const char* Hint;
        bool Checkable;
        void (T::*Handler)();
    };
    const TDef defs[] = {
        {&ActionFullScreenView, "ActionFullScreenView", "Ansicht", "Vollbildansicht",
         "Vollbildansicht", false, &T::ActionFullScreenViewExecute},
        {&ActionShowCalcForm, "ActionShowCalcForm", "Ansicht", "Berechnungsformular",
         "Berechnungsformular anzeigen", true, &T::ActionShowCalcFormExecute},
        {&ActionShowRulerValues, "ActionShowRulerValues", "Tools", "Linealwerte",
         "Linealwerte anzeigen/ausblenden", true, &T::ActionShowRulerValuesExecute},
        {&ActionSynchronize, "ActionSynchronize", "Ansicht", "Synchronisiere Berechnung",
         "Berechnung und Kennlinien werden synchronisiert", true, &T::ActionSynchronizeExecute},
        {&ActionActualize, "ActionActualize", "Grafik", "Aktualisieren", "Grafik aktualisieren",
         false, &T::ActionActualizeExecute},
        {&ActionPrintGraphics, "ActionPrintGraphics", "Grafik", "Grafik drucken...",
         "Grafik drucken", false, &T::ActionPrintGraphicsExecute},
        {&ActionOpen, "ActionOpen", "Berechnung", "Berechnung oeffnen...", "Berechnung oeffnen",
         false, &T::ActionOpenExecute},
        {&ActionZoomMode, "ActionZoomMode", "Ansicht", "Zoom-Modus",
         "Zoom-Modus ein-/ausschalten", true, &T::ActionZoomModeExecute},
        {&ActionNoZoom, "ActionNoZoom", "Ansicht", "Zooms rueckgaengig",
         "Alle Zooms rueckgaengig machen", false, &T::ActionNoZoomExecute},
        {&ActionSelectCurves, "ActionSelectCurves", "Ansicht", "Kurven...",
         "Kurven anzeigen/ausblenden", false, &T::ActionSelectCurvesExecute},
        {&ActionSave, "ActionSave", "Berechnung", "Berechnung speichern", "Berechnung speichern",
         false, &T::ActionSaveExecute},
        {&ActionCloseCalc, "ActionCloseCalc", "Berechnung", "Berechnung schliessen",
         "Berechnung schliessen", false, &T::ActionCloseCalcExecute},
        {&ActionSaveAs, "ActionSaveAs", "Berechnung", "Berechnung speichern unter...",
         "Berechnung speichern unter", false, &T::ActionSaveAsExecute},
        {&ActionPrint, "ActionPrint", "Berechnung", "Berechnung drucken...", "Berechnung drucken",
         false, &T::ActionPrintExecute},
        {&ActionShowLegend, "ActionShowLegend", "Ansicht", "Legende", "Legende anzeigen", true,
         &T::ActionShowLegendExecute},
        {&ActionShowNoise, "ActionShowNoise", "Tools", "Schalldiagramm",
         "Schalldiagramm anzeigen/ausblenden", true, &T::ActionShowNoiseExecute},
        {&ActionShowTable, "ActionShowTable", "Tools", "Wertetabelle",
         "Wertetabelle anzeigen/ausblenden", true, &T::ActionShowTableExecute},
        {&ActionShowStatusBar, "ActionShowStatusBar", "Ansicht", "Statusleiste",
         "Statusleiste anzeigen/ausblenden", true, &T::ActionShowStatusBarExecute},
        {&ActionPreview, "ActionPreview", "Berechnung", "Berechnung Druckansicht",
         "Druckansicht der Berechnung", false, &T::ActionPreviewExecute},
        {&ActionFixedRuler, "ActionFixedRuler", "Tools", "Lineal fixiert", "Lineal fixiert", true,
         &T::ActionFixedRulerExecute},
        {&ActionPreviewGraphics, "ActionPreviewGraphics", "Grafik", "Druckansicht",
         "Druckansicht der Grafik", false, &T::ActionPreviewGraphicsExecute},
        {&ActionHelp, "ActionHelp", "Hilfe", "FLUVON-Bedienung",
         "Hilfe fuer die Bedienung von FLUVON", false, &T::ActionHelpExecute},
        {&ActionExportAsImage, "ActionExportAsImage", "Grafik", "Export als Grafikdatei",
         "Export als Grafikdatei", false, &T::ActionExportAsImageExecute},
        {&ActionClose, "ActionClose", "Grafik", "Beenden", "Beenden", false,
         &T::ActionCloseExecute},
        {&ActionContextHelp, "ActionContextHelp", "Hilfe", "Was ist ...?", "Was ist ...?", false,
         &T::ActionContextHelpExecute},
    };
    // After this loop the action members of the table are filled; the popup menu below and
    // CreateBars rely on that.
    for (const TDef& def : defs) {
        *def.Target = NewAction(def.Name, def.Category, def.Caption, def.Hint, def.Checkable);
        Connect(*def.Target, def.Handler);
    }
    // These three get no handler here, so Qt's own toggling of the mark stays in effect for them.
    ActionRulerValuesOnTop = NewAction("ActionRulerValuesOnTop", "Tools",
                                       "Linealwerte im Vordergrund", nullptr, true);
    ActionTableOnTop =
        NewAction("ActionTableOnTop", "Tools", "Wertetabelle im Vordergrund", nullptr, true);
    ActionNoiseOnTop =
        NewAction("ActionNoiseOnTop", "Tools", "Schalldiagramm im Vordergrund", nullptr, true);
    ActionContextHelp->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    ActionHelp->setShortcut(QKeySequence(Qt::Key_F1));
    ActionHelp->setShortcutContext(Qt::WindowShortcut);

    QMenu* popup = FPopupMenu1;
    popup->addAction(ActionFullScreenView);
    popup->addSeparator();
    popup->addAction(ActionSelectCurves);
    popup->addSeparator();
    popup->addAction(ActionShowRulerValues);
    popup->addAction(ActionFixedRuler);
    popup->addAction(ActionRulerValuesOnTop);
    popup->addSeparator();
    popup->addAction(ActionShowTable);
    popup->addAction(ActionTableOnTop);
    popup->addSeparator();
    popup->addAction(ActionShowNoise);
    popup->addAction(ActionNoiseOnTop);
    popup->addSeparator();
    popup->addAction(ActionZoomMode);
    popup->addAction(ActionNoZoom);
    popup->addSeparator();
    popup->addAction(ActionExportAsImage);
}

// Every menu and bar keeps its untranslated caption as a property, which Bar and SubMenu search
// by. Menus and bars share the same action objects, so enabling, checking or hiding one shows in
// all places at once.
void TFormCustomCurves::CreateBars() {
    const auto menu = [this](const char* Caption) {
        QMenu* result = FBarWindow->menuBar()->addMenu(Rtl::Translate(QString::fromLatin1(Caption)));
        result->setObjectName(QStringLiteral("Menu") + QString::fromLatin1(Caption));
        result->setProperty(cCaption, QString::fromLatin1(Caption));
        result->setProperty(cOriginalText, QString::fromLatin1(Caption));
        return result;
    };
    const auto bar = [this](const char* Caption) {
        auto* result = new QToolBar(Rtl::Translate(QString::fromLatin1(Caption)), FBarWindow);
        result->setObjectName(QStringLiteral("Bar") + QString::fromLatin1(Caption));
        result->setProperty(cCaption, QString::fromLatin1(Caption));
        result->setToolButtonStyle(Qt::ToolButtonTextOnly);
        FBarWindow->addToolBar(Qt::TopToolBarArea, result);
        return result;
    };
    FBarWindow->menuBar()->setObjectName(QStringLiteral("Menue"));
    FBarWindow->menuBar()->setProperty(cCaption, QStringLiteral("Menue"));

    QMenu* graphics = menu("Grafik");
    graphics->addAction(ActionActualize);
    graphics->addSeparator();
    graphics->addAction(ActionPrintGraphics);
    graphics->addAction(ActionPreviewGraphics);
    graphics->addAction(ActionExportAsImage);
    graphics->addSeparator();
    graphics->addAction(ActionClose);
    QMenu* calculation = menu("Berechnung");
    calculation->addAction(ActionOpen);
    calculation->addAction(ActionCloseCalc);
    calculation->addSeparator();
    calculation->addAction(ActionSave);
    calculation->addAction(ActionSaveAs);
    calculation->addSeparator();
    calculation->addAction(ActionPrint);
    calculation->addAction(ActionPreview);
    QMenu* view = menu("Ansicht");
    view->addAction(ActionShowStatusBar);
    view->addAction(ActionShowLegend);
    view->addAction(ActionSelectCurves);
    view->addSeparator();
    view->addAction(ActionShowCalcForm);
    view->addAction(ActionFullScreenView);
    view->addSeparator();
    view->addAction(ActionZoomMode);
    view->addAction(ActionNoZoom);
    view->addSeparator();
    view->addAction(ActionSynchronize);
    QMenu* tools = menu("Tools");
    tools->addAction(ActionShowRulerValues);
    tools->addAction(ActionFixedRuler);
    tools->addSeparator();
    tools->addAction(ActionShowTable);
    tools->addAction(ActionShowNoise);
    FMenuWindows = menu("Fenster");
    // The list of windows is rebuilt each time the menu is about to open, so it need not follow
    // windows that open or close in between.
    connect(FMenuWindows, &QMenu::aboutToShow, this, [this] { dxBarSubItemWindowsClick(); });
    QMenu* help = menu("?");
    help->addAction(ActionHelp);
    help->addAction(ActionContextHelp);

    QToolBar* calcBar = bar("Berechnung");
    calcBar->addWidget(FComboBoxChars);
    calcBar->addAction(ActionOpen);
    calcBar->addAction(ActionCloseCalc);
    calcBar->addAction(ActionSave);
    calcBar->addAction(ActionSaveAs);
    calcBar->addAction(ActionPrint);
    calcBar->addAction(ActionPreview);
    QToolBar* graphicsBar = bar("Grafik");
    graphicsBar->addAction(ActionActualize);
    graphicsBar->addAction(ActionPrintGraphics);
    graphicsBar->addAction(ActionPreviewGraphics);
    graphicsBar->addAction(ActionExportAsImage);
    graphicsBar->addAction(ActionClose);
    // Starts a second row: calculation and graphics bars above, view and tools bars below.
    FBarWindow->addToolBarBreak(Qt::TopToolBarArea);
    QToolBar* viewBar = bar("Ansicht");
    viewBar->addAction(ActionShowStatusBar);
    viewBar->addAction(ActionShowLegend);
    viewBar->addAction(ActionSelectCurves);
    viewBar->addAction(ActionShowCalcForm);
    viewBar->addAction(ActionFullScreenView);
    viewBar->addAction(ActionZoomMode);
    viewBar->addAction(ActionNoZoom);
    viewBar->addAction(ActionSynchronize);
    QToolBar* toolsBar = bar("Tools");
    toolsBar->addAction(ActionShowRulerValues);
    toolsBar->addAction(ActionFixedRuler);
    toolsBar->addAction(ActionShowTable);
    toolsBar->addAction(ActionShowNoise);

    FdxBarManager = new TYRKdxBarManager(FBarWindow);
    FdxBarManager->setObjectName(QStringLiteral("dxBarManager1"));
    FdxBarManager->SetCategories({QStringLiteral("Grafik"), QStringLiteral("Berechnung"),
                                  QStringLiteral("Ansicht"), QStringLiteral("Tools"),
                                  QStringLiteral("Hilfe")});
    // Called when all bars and menus exist, and before the translation, so that the untranslated
    // captions are what gets stored.
    FdxBarManager->StoreOriginalCaptions();
    FdxBarManager->TranslateCaptions();
}

// Runs once, from the first show event. By then the object is fully constructed, so virtual
// functions called from here reach the derived class, which they would not do from this class's
// constructor.
void TFormCustomCurves::FormCreate() {
    if (FFormCreated) return;
    FFormCreated = true;
    if (UHtmlHelp::FQHtmlHelp) {
        QStringList files;
        if (FOwnerForm) files << FOwnerForm->HelpFileName();
        // The help file list stays empty without an owner window. The callback lets
        // MyFormContextIdHelp pick a topic for the focused control first.
        UHtmlHelp::FQHtmlHelp->RegisterForm(
            this, files, [this](uint16_t Command, int32_t& Data, bool& CallHelp) {
                return MyFormContextIdHelp(Command, Data, CallHelp);
            });
    }
    FRefreshTime = 100;
    FTimer1->setInterval(FRefreshTime);
    // The setters act on a change only: the start state is applied as a whole.
    FFixedRuler = false;
    FZoomMode = false;
    ActionFixedRuler->setChecked(false);
    ActionZoomMode->setChecked(false);
    SetChartCursor();
    ApplyZoomToCharts();
    ShowRulerState();
    // Assigned directly, because SetShowCalcForm would also move or show the owner window; here
    // flag and mark are just brought into agreement.
    FShowCalcForm = true;
    ActionShowCalcForm->setChecked(true);
    FSynchronized = true;
    ActionSynchronize->setChecked(true);
    SetShowRuler(false);
    SetShowTable(false);
    SetShowNoise(false);
    ActionShowLegend->setChecked(true);
    ActionShowStatusBar->setChecked(true);
    FdxBarManager->LoadFromFLUVONRegistry(RegKeyName(), UMainOptions::MainOptions()->MenuStyle());
    // In web mode without the PDF export feature, the print and preview commands are hidden
    // altogether instead of merely disabled.
    if (IsWebMode() && !WebFeature(sfAllowPDFExport))
        for (QAction* action : {ActionPreview, ActionPreviewGraphics, ActionPrint, ActionPrintGraphics})
            action->setVisible(false);
    // Sets the enabled state of the commands and the title for the present selection, which may be
    // none.
    SetCharacteristic(GetSelectedCharacteristic());
}

void TFormCustomCurves::SetRefreshTime(int32_t Value) {
    FRefreshTime = Value;
    FTimer1->setInterval(FRefreshTime);
}

QString TFormCustomCurves::GetTitle() const {
    return QStringLiteral("Kennlinien");
}

TFormFluvonMain* TFormCustomCurves::GetOwnerForm() const {
    return FOwnerForm.data();
}

// Expects the untranslated caption, such as "Ansicht", whatever language is shown. Gives null if
// there is no such bar.
QToolBar* TFormCustomCurves::Bar(const QString& Caption) const {
    for (QToolBar* bar : FBarWindow->findChildren<QToolBar*>())
        if (bar->property(cCaption).toString() == Caption) return bar;
    return nullptr;
}

QMenu* TFormCustomCurves::SubMenu(const QString& Caption) const {
    for (QMenu* menu : FBarWindow->menuBar()->findChildren<QMenu*>())
        if (menu->property(cCaption).toString() == Caption) return menu;
    return nullptr;
}

// ---- the characteristics list ----

void TFormCustomCurves::AddCharacteristic(tCharacteristics* Characteristic) {
    // A null or invalid characteristic is ignored without a message.
    if (!Characteristic || !Characteristic->Valid()) return;
    FComboBoxChars->addItem(Characteristic->Title(), QVariant::fromValue(quintptr(Characteristic)));
    // The new entry becomes the selected one at once, so the commands, the message pane and the
    // owner window follow it.
    SelectLastCharacteristic();
    UndoAllZooms();
    CheckCharCount();
}

// An unknown title gives null, since findText returns -1 and CharOf accepts that. With equal
// titles the first entry is found.
tCharacteristics* TFormCustomCurves::GetCharacteristic(const QString& Title) const {
    return CharOf(FComboBoxChars, FComboBoxChars->findText(Title));
}

tCharacteristics* TFormCustomCurves::GetSelectedCharacteristic() const {
    return CharOf(FComboBoxChars, FComboBoxChars->currentIndex());
}

int32_t TFormCustomCurves::CharacteristicCount() const {
    return FComboBoxChars->count();
}

void TFormCustomCurves::SelectLastCharacteristic() {
    if (FComboBoxChars->count() == 0) return;
    FComboBoxChars->setCurrentIndex(FComboBoxChars->count() - 1);
    // Called directly, because setting the index in code does not send activated.
    ComboBoxCharsChange();
}

// A characteristic that is null or not in the list clears the display instead of keeping the old
// one. Selecting the current one again does nothing unless Refresh is set.
void TFormCustomCurves::SelectCharacteristic(tCharacteristics* Characteristic, bool Refresh) {
    const int index = IndexOfChar(FComboBoxChars, Characteristic);
    if (index < 0) {
        SetCharacteristic(nullptr);
        AfterSetCharacteristic(nullptr);
        return;
    }
    // Both the index and fCharacteristic must match. After a deletion the box can already stand on
    // the right entry while fCharacteristic is null, and then the full change still has to run.
    if (!Refresh && FComboBoxChars->currentIndex() == index && fCharacteristic == Characteristic)
        return;
    // The title may have changed since the entry was added, so the list text is renewed before the
    // entry is shown.
    FComboBoxChars->setItemText(index, Characteristic->Title());
    FComboBoxChars->setCurrentIndex(index);
    ComboBoxCharsChange();
}

void TFormCustomCurves::DeleteCharacteristic(tCharacteristics* Characteristic) {
    const int index = IndexOfChar(FComboBoxChars, Characteristic);
    // Removes the entry only; the characteristic itself is not destroyed here.
    if (index >= 0) FComboBoxChars->removeItem(index);
    CheckCharCount();
    fCharacteristic = nullptr;
}

// Acts on the selected characteristic. It returns early only if the list text and the object's
// title both match already; if just one of them differs, both are written.
void TFormCustomCurves::RenameCharacteristic(const QString& Title, const QString& /*Identifier*/) {
    tCharacteristics* selected = GetSelectedCharacteristic();
    if (!selected || (FComboBoxChars->currentText() == Title && selected->Title() == Title)) return;
    selected->SetTitle(Title);
    FComboBoxChars->setItemText(FComboBoxChars->currentIndex(), Title);
    const int index = FComboBoxChars->findText(Title);
    if (index >= 0) FComboBoxChars->setCurrentIndex(index);
}

// An empty list leaves nothing to show, so the window closes. A calculation can be closed only
// while another one remains: with 1 entry the command is disabled, with 2 it is enabled.
void TFormCustomCurves::CheckCharCount() {
    if (FComboBoxChars->count() == 0) close();
    ActionCloseCalc->setEnabled(GetSelectedCharacteristic() && FComboBoxChars->count() > 1);
}

void TFormCustomCurves::ForceCharRecalculation() {
    if (FOwnerForm) FOwnerForm->ForceCharRecalculation();
}

// The common path for a new selection. State and commands are set first, then the message pane,
// then the ruler values without waiting for the timer. The owner window is told last, and only
// when synchronized.
void TFormCustomCurves::ComboBoxCharsChange() {
    tCharacteristics* selected = GetSelectedCharacteristic();
    SetCharacteristic(selected);
    AfterSetCharacteristic(selected);
    Timer1Timer();
    if (FSynchronized) SynchronizeEditForm(true);
}

void TFormCustomCurves::CustomdxBarCombo1Change() {
    ComboBoxCharsChange();
    // Covers the case of a user's choice with synchronization off: a calculation form that is
    // marked as shown still follows the list.
    SynchronizeEditForm(false);
}

// Takes over the characteristic, or none with null, and sets the commands to match. SetUpToDate
// has to come before the update command is set, because that one reads FUpToDate. Clear comes
// last, so the display starts empty for the new characteristic.
void TFormCustomCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    fCharacteristic = Characteristic;
    SetUpToDate(Characteristic ? Characteristic->UpToDate() : true);
    const bool given = Characteristic != nullptr;
    ActionActualize->setEnabled(given && !FUpToDate);
    for (QAction* action : {ActionPrint, ActionSave, ActionSaveAs, ActionPrintGraphics})
        action->setEnabled(given);
    ActionCloseCalc->setEnabled(given && FComboBoxChars->count() > 1);
    Clear();
}

void TFormCustomCurves::AfterSetCharacteristic(tCharacteristics* Characteristic) {
    FCalcMessager1->SetMessageContainer(Characteristic ? Characteristic->CMC() : nullptr);
    FCalcMessager1->Refresh();
}

// ---- state ----

void TFormCustomCurves::SetUpToDate(bool Value) {
    // Built from GetTitle each time and not from the present window title, so the added request
    // cannot pile up.
    const QString title = Rtl::Translate(GetTitle());
    if (tCharacteristics* selected = GetSelectedCharacteristic()) {
        FUpToDate = Value;
        selected->SetUpToDate(Value);
        ActionActualize->setEnabled(!Value);
        setWindowTitle(Value ? title
                             : title + QStringLiteral(" - ") +
                                   Rtl::Translate(QStringLiteral("Bitte aktualisieren")));
    } else {
        FUpToDate = true;
        ActionActualize->setEnabled(false);
        setWindowTitle(title);
    }
}

void TFormCustomCurves::SetShowRuler(bool Value) {
    FShowRuler = Value;
    ActionShowRulerValues->setChecked(Value);
}

void TFormCustomCurves::SetShowTable(bool Value) {
    FShowTable = Value;
    ActionShowTable->setChecked(Value);
}

void TFormCustomCurves::SetShowNoise(bool Value) {
    FShowNoise = Value;
    ActionShowNoise->setChecked(Value);
}

// Showing the form loads the selected characteristic into the owner window before that window
// appears, so it does not come up with another calculation. Hiding it leaves its content as it is.
void TFormCustomCurves::SetShowCalcForm(bool Value) {
    if (Value == FShowCalcForm) return;
    FShowCalcForm = Value;
    ActionShowCalcForm->setChecked(Value);
    if (Value) {
        SynchronizeEditForm(true);
        if (FOwnerForm) FOwnerForm->ShowAndScreenPos();
    } else if (FOwnerForm) {
        FOwnerForm->hide();
    }
}

void TFormCustomCurves::SetSynchronized(bool Value) {
    if (Value == FSynchronized) return;
    FSynchronized = Value;
    ActionSynchronize->setChecked(Value);
    // Switching on catches up at once with a selection made while the two were apart.
    if (Value) SynchronizeEditForm(true);
}

// Cursor, menu mark, rubber band and status text all depend on FZoomMode, so the flag changes
// first. An equal value returns early, so repeated calls from key events cost nothing.
void TFormCustomCurves::SetZoomMode(bool Value) {
    if (Value == FZoomMode) return;
    FZoomMode = Value;
    SetChartCursor();
    ActionZoomMode->setChecked(Value);
    ApplyZoomToCharts();
    ShowRulerState();
}

void TFormCustomCurves::SetFixedRuler(bool Value) {
    if (Value == FFixedRuler) return;
    FFixedRuler = Value;
    SetChartCursor();
    ActionFixedRuler->setChecked(Value);
    // Fixing the ruler refreshes its values at once, so they belong to the place where it now
    // stands.
    if (Value) ActualizeRulerValues();
    ShowRulerState();
}

void TFormCustomCurves::ShowRulerState() {
    TYRKStatusPanel* panel = FStatusBar1->Panels(0);
    if (!panel) return;
    // Zoom wins over a fixed ruler: with both on, the panel reports the zoom. NewCursor uses the
    // same order, so text and cursor agree.
    const char* text = FZoomMode    ? "Zoom eingeschaltet"
                       : FFixedRuler ? "Lineal fixiert"
                                     : "Lineal folgt Maus";
    panel->SetText(Rtl::Translate(QString::fromLatin1(text)));
}

Qt::CursorShape TFormCustomCurves::NewCursor() const {
    if (FZoomMode) return Qt::CrossCursor;
    if (FFixedRuler) return Qt::ArrowCursor;
    return Qt::SplitHCursor;
}

int32_t TFormCustomCurves::GetMenuStyle() const {
    return FdxBarManager->Style();
}

void TFormCustomCurves::SetMenuStyle(int32_t Style) {
    FdxBarManager->SetMenuStyle(Style);
}

// In this class a new position just restarts the timer; the value is not kept. With 100 ms,
// movements at 0, 40 and 80 ms lead to one refresh at about 180 ms.
void TFormCustomCurves::SetRulerH(Extended /*Value*/) {
    FTimer1->start(FRefreshTime);
}

void TFormCustomCurves::Timer1Timer() {
    ActualizeRulerValues();
}

void TFormCustomCurves::ActualizeRulerValues() {
    // A refresh that runs now makes a waiting one needless. Here stopping the timer is the whole
    // work.
    FTimer1->stop();
}

// Tells the owner window, by GUID, which characteristic is selected. Without Force this happens
// only while the calculation form is marked as shown. No selection or no owner means no action.
void TFormCustomCurves::SynchronizeEditForm(bool Force) {
    tCharacteristics* selected = GetSelectedCharacteristic();
    if ((Force || FShowCalcForm) && selected && FOwnerForm)
        FOwnerForm->ReturnFromChar(selected->GUID());
}

void TFormCustomCurves::FormKeyDown(int32_t& /*Key*/, Qt::KeyboardModifiers /*Shift*/) {}

void TFormCustomCurves::dxBarSubItemWindowsClick() {
    WindowProcs::BuildWindowList(FMenuWindows, &TFormFluvonBasic::WindowClick, FdxBarManager);
}

// ---- zoom and the charts ----

void TFormCustomCurves::SetUpTimeChart(TYRKChart* Chart) {
    Chart->SetColor(0xFFFFFF);
    Chart->SetRulerYValueInterpolation(true);
    // A chart may lack some of the axes, so each is tested; the bottom axis is required, as its
    // title is set below without a test.
    for (TYRKChartAxis* axis :
         {Chart->LeftAxis(), Chart->BottomAxis(), Chart->RightAxis(), Chart->TopAxis()})
        if (axis) axis->SetValuesFormat(QStringLiteral("#,##0.0##"));
    Chart->BottomAxis()->setTitleText(QStringLiteral("t [s]"));
}

QLineSeries* TFormCustomCurves::AddLine(TYRKChart* Chart, const char* Name, const char* Title,
                                        QColor Colour, int Width, Qt::PenStyle Style,
                                        bool Right) {
    // The chart is the parent, so the line is destroyed with it at the latest.
    auto* s = new QLineSeries(Chart);
    s->setObjectName(QLatin1String(Name));
    s->setName(QString::fromUtf8(Title));
    QPen pen(Colour);
    pen.setWidth(Width);
    pen.setStyle(Style);
    s->setPen(pen);
    Chart->AddSeries(s, Right);
    return s;
}

// Meant to be called from an event filter. It reacts only in zoom mode, to a button released over
// the chart's viewport: left runs Zoom, right runs UndoZoom. The event is not consumed.
void TFormCustomCurves::ZoomOnRelease(TYRKChart* Chart, QObject* Watched, QEvent* Event,
                                      const std::function<void()>& Zoom,
                                      const std::function<void()>& UndoZoom) {
    if (!Chart || Watched != Chart->viewport() || Event->type() != QEvent::MouseButtonRelease ||
        !ZoomMode())
        return;
    const auto* mouse = static_cast<QMouseEvent*>(Event);
    if (mouse->button() == Qt::LeftButton)
        QMetaObject::invokeMethod(this, Zoom, Qt::QueuedConnection);
    else if (mouse->button() == Qt::RightButton)
        QMetaObject::invokeMethod(this, UndoZoom, Qt::QueuedConnection);
}

// Moves the ruler on a scale from 0 to 100. Keys other than those listed leave everything
// unchanged; key 0, Enter and the page keys keep the position but still refresh it.
void TFormCustomCurves::MoveRulerByKey(int32_t Key, Qt::KeyboardModifiers Shift,
                                       TYRKChart* Chart,
                                       const std::function<Extended()>& Position,
                                       const QLineSeries* Longest) {
    switch (Key) {
    case 0:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        return;
    }
    // A ruler that follows the mouse would leave the keyed position at the next movement, so it is
    // fixed first.
    if (!FixedRuler()) SetFixedRuler(true);
    const Extended at = Position();
    Extended x = at < 0 ? Extended(0) : at;
    Extended step = 1;
    if (!Shift.testFlag(Qt::ShiftModifier)) {
        // The largest x of the curve as drawn (display units); 0 without points.
        double tMax = 0;
        for (const QPointF& p : Longest->points()) tMax = std::max(tMax, p.x());
        if (Chart->BottomAxis() && tMax > 0)
            step = (Chart->BottomAxis()->Maximum() - Chart->BottomAxis()->Minimum()) / tMax;
    }
    // Control makes the step five times finer: with Shift held as well, the step of 1 becomes 0.2.
    if (Shift.testFlag(Qt::ControlModifier)) step /= 5;
    switch (Key) {
    case Qt::Key_End: x = 100; break;
    case Qt::Key_Home: x = 0; break;
    case Qt::Key_Left: x -= step; break;
    case Qt::Key_Right: x += step; break;
    default: break;
    }
    // Past either end the ruler jumps to the other one. From 0, a step of 1 to the left gives -1
    // and so 100; from 99.5, a step to the right gives 100.5 and so 0.
    if (x < 0)
        x = 100;
    else if (x > 100)
        x = 0;
    SetRulerH(x);
    // Key 0 asks for the values at once instead of after the timer's delay.
    if (Key == 0) ActualizeRulerValues();
    DrawCrosses();
}

void TFormCustomCurves::RebindRulerWindow() {
    if (!ShowRuler()) return;
    // The qualified name runs this class's version, which changes only flag and mark, even if a
    // derived class overrides it. The unqualified call that follows then goes through the override
    // and finds the ruler off.
    TFormCustomCurves::SetShowRuler(false);
    SetShowRuler(true);
}

// A chart is taken up once. A second time would put another layer around its callback and report
// each curve change twice.
void TFormCustomCurves::ConnectChart(TYRKChart* Chart) {
    if (!Chart || FCharts.contains(Chart)) return;
    FCharts << Chart;
    Chart->installEventFilter(this);
    // The viewport is a widget of its own and receives the mouse and wheel events, so the filter
    // is needed on both.
    Chart->viewport()->installEventFilter(this);
    // A handler set earlier is kept and called first; the new one wraps it.
    TNotifyEvent previous = Chart->OnActiveCurveChanged;
    Chart->OnActiveCurveChanged = [this, previous](QObject* Sender) {
        if (previous) previous(Sender);
        YRKChartActiveCurveChanged(Sender);
    };
    // A chart that is added while zoom mode is on starts with the rubber band at once.
    Chart->setRubberBand(FZoomMode ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

void TFormCustomCurves::ApplyZoomToCharts() {
    for (TYRKChart* chart : FCharts)
        if (chart)
            chart->setRubberBand(FZoomMode ? QChartView::RectangleRubberBand
                                           : QChartView::NoRubberBand);
}

void TFormCustomCurves::YRKChartEnter(TYRKChart* Chart) {
    SetSelectedChart(Chart);
}

void TFormCustomCurves::YRKChartActiveCurveChanged(QObject* /*Sender*/) {
    Timer1Timer();
}

// The wheel event counts as handled even when zoom mode is off, so it does not scroll the chart or
// its surroundings. One step in and one step out cancel each other, since 1.25 times 0.8 is 1.
bool TFormCustomCurves::YRKChartMouseWheel(TYRKChart* Chart, QWheelEvent* Event) {
    if (Event) Event->accept();
    if (!FZoomMode || !Chart || !Event) return true;
    const int delta = Event->angleDelta().y();
    if (delta != 0) Chart->chart()->zoom(delta > 0 ? 1.25 : 0.8);
    return true;
}

void TFormCustomCurves::YRKChartKeyDown(int32_t Key, Qt::KeyboardModifiers Shift) {
    // Holding Shift over a chart switches zoom mode on for as long as the key is down. fShiftZoom
    // remembers this, so that releasing Shift without such a start does not touch the mode.
    if (Key == Qt::Key_Shift && Shift.testFlag(Qt::ShiftModifier)) {
        SetZoomMode(true);
        fShiftZoom = true;
    }
}

void TFormCustomCurves::YRKChartKeyUp(int32_t Key, Qt::KeyboardModifiers /*Shift*/) {
    if (Key != Qt::Key_Shift) return;
    if (fShiftZoom) SetZoomMode(false);
    fShiftZoom = false;
}

// Gives the focus only to a chart that can take it in a visible window; in other cases, null
// included, the focus stays where it is.
void TFormCustomCurves::SetSelectedChart(TYRKChart* Chart) {
    if (Chart && isVisible() && Chart->isEnabled() && Chart->isVisible() &&
        Chart->focusPolicy() != Qt::NoFocus)
        Chart->setFocus();
}

// Leaves zoom mode as well as undoing the zooms, so the ruler cursor and the status text come back
// too.
void TFormCustomCurves::UndoAllZooms() {
    SetZoomMode(false);
    for (TYRKChart* chart : FCharts)
        if (chart) chart->chart()->zoomReset();
}

// ---- commands ----

void TFormCustomCurves::ActionActualizeExecute() {
    // The owner window has to hold the selected characteristic before it is asked whether its
    // graphics can be drawn.
    SynchronizeEditForm(true);
    if (FOwnerForm && FOwnerForm->GetQueryPrintGraphics()) FOwnerForm->ShowGraphics(false);
}

// In web mode the graphic goes the way of PrintGraphicsVirtualUI. Otherwise the user picks a
// printer, and cancelling that ends the command without a message; a failed print shows its error
// text.
void TFormCustomCurves::ActionPrintGraphicsExecute() {
    if (IsWebMode()) {
        PrintGraphicsVirtualUI(false, GraphicsFileName());
        return;
    }
    if (!TPrintTools::SelectPrinter(this)) return;
    QString error;
    if (!DoPrint(MiscFunc::Printer(), error))
        YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
}

void TFormCustomCurves::ActionOpenExecute() {
    SynchronizeEditForm(true);
    if (!FOwnerForm) return;
    const QString purpose = QStringLiteral("FileOpen.Default");
    // The graphics are shown only if a file was opened and the owner then allows it; the tests run
    // in this order.
    if (FOwnerForm->OpenFile(dtDlg, true, true, QString(), false, purpose, purpose) &&
        FOwnerForm->GetQueryPrintGraphics())
        FOwnerForm->ShowGraphics(false);
}

void TFormCustomCurves::ActionCloseCalcExecute() {
    SynchronizeEditForm(true);
    // The owner's own close command does the work. The count is tested again here, because the
    // last calculation is not to be closed from this window.
    if (FComboBoxChars->count() > 1 && FOwnerForm && FOwnerForm->ActionClose)
        FOwnerForm->ActionClose->trigger();
    SelectLastCharacteristic();
}

void TFormCustomCurves::ActionSaveExecute() {
    SynchronizeEditForm(true);
    if (FOwnerForm && FOwnerForm->ActionSave) FOwnerForm->ActionSave->trigger();
}

void TFormCustomCurves::ActionSaveAsExecute() {
    SynchronizeEditForm(true);
    if (FOwnerForm && FOwnerForm->ActionSaveAs) FOwnerForm->ActionSaveAs->trigger();
}

void TFormCustomCurves::ActionPrintExecute() {
    // The print command belongs to a frame of the owner window, so the owner is shown for the time
    // it runs. If the frame has no such action, nothing is printed.
    WithOwnerShown([](TFormFluvonMain* Owner) {
        if (QAction* print = Owner->FrameAction(QStringLiteral("ActionPrintDlg"))) print->trigger();
    });
}

void TFormCustomCurves::ActionPreviewExecute() {
    WithOwnerShown([](TFormFluvonMain* Owner) {
        if (QAction* preview = Owner->FrameAction(QStringLiteral("ActionPrintPreview")))
            preview->trigger();
    });
}

// Runs a command that needs the owner window on screen, even when that window is hidden. A hidden
// owner is shown outside the screen for that time, and its place and settings are put back
// afterwards. Without an owner the command is not run.
void TFormCustomCurves::WithOwnerShown(const std::function<void(TFormFluvonMain*)>& Command) {
    TFormFluvonMain* owner = FOwnerForm.data();
    if (!owner) return;
    const bool visible = owner->isVisible();
    const QRect place = owner->geometry();
    const TESavePos savePos = owner->SavePos();
    const TESaveSize saveSize = owner->SaveSize();
    const bool checkPosition = owner->CheckPosition();
    const bool magnet = owner->Magnet();
    // While the window stands at a borrowed place, its position and size are not to be saved.
    owner->SetSavePos(spNever);
    owner->SetSaveSize(ssNever);
    // Off screen the window must not be pulled back onto its monitor.
    owner->SetCheckPosition(false);
    owner->SetMagnet(false);
    // Runs on each way out, also when the command throws. The window is hidden before it is moved
    // back, so it does not flash up at its old place, and the position check and magnet return
    // only after the move.
    auto restore = qScopeGuard([&] {
        owner->SetSavePos(savePos);
        owner->SetSaveSize(saveSize);
        if (!visible) owner->hide();
        owner->setGeometry(place);
        owner->SetCheckPosition(checkPosition);
        owner->SetMagnet(magnet);
    });
    if (!visible) {
        // Left of the screen by its whole width and 10 more: a window 800 wide goes to x = -810.
        const QPoint offScreen(-owner->width() - 10, owner->y());
        owner->move(offScreen);
        owner->show();
        // Moved again, since showing a window can make the window system place it somewhere else.
        owner->move(offScreen);
    }
    // Done after the window is shown, so the command works on the characteristic selected here.
    SynchronizeEditForm(true);
    Command(owner);
}

void TFormCustomCurves::ActionCloseExecute() {
    close();
}

void TFormCustomCurves::ActionShowLegendExecute() {
    ActionShowLegend->setChecked(!ActionShowLegend->isChecked());
}

void TFormCustomCurves::ActionShowStatusBarExecute() {
    // Connect has undone the toolkit's toggle, so the mark is switched here, and the status bar
    // then follows the mark.
    ActionShowStatusBar->setChecked(!ActionShowStatusBar->isChecked());
    FStatusBar1->setVisible(ActionShowStatusBar->isChecked());
}

void TFormCustomCurves::ActionSelectCurvesExecute() {
    SelectCurves();
}

void TFormCustomCurves::ActionFullScreenViewExecute() {
    FullScreenView();
}

void TFormCustomCurves::ActionShowRulerValuesExecute() {
    SetShowRuler(!FShowRuler);
}

void TFormCustomCurves::ActionShowTableExecute() {
    SetShowTable(!FShowTable);
}

void TFormCustomCurves::ActionShowNoiseExecute() {
    ActionShowNoise->setChecked(!ActionShowNoise->isChecked());
}

void TFormCustomCurves::ActionZoomModeExecute() {
    SetZoomMode(!FZoomMode);
}

void TFormCustomCurves::ActionNoZoomExecute() {
    UndoAllZooms();
}

void TFormCustomCurves::ActionFixedRulerExecute() {
    SetFixedRuler(!FFixedRuler);
}

void TFormCustomCurves::ActionExportAsImageExecute() {
    ExportGraphics();
}

void TFormCustomCurves::ActionPreviewGraphicsExecute() {
    if (IsWebMode()) {
        PrintGraphicsVirtualUI(false, GraphicsFileName());
        return;
    }
    InitFQPrintManager();
    QString file = GraphicsFileName();
    // The PDF is proposed in the folder of the calculation file. A calculation that was never
    // saved has no folder, and the bare name is used.
    if (FOwnerForm && !FOwnerForm->GetFileName().isEmpty())
        file = QFileInfo(FOwnerForm->GetFileName()).dir().filePath(file);
    PrintManager()->Preview(false, file);
}

void TFormCustomCurves::ActionShowCalcFormExecute() {
    SynchronizeEditForm(true);
    if (FOwnerForm) FOwnerForm->ShowAndScreenPos();
}

void TFormCustomCurves::ActionSynchronizeExecute() {
    SetSynchronized(!FSynchronized);
}

void TFormCustomCurves::ActionHelpExecute() {
    CallModuleHelp(HelpContext());
}

void TFormCustomCurves::ActionContextHelpExecute() {
    // The ruler is fixed so that it does not follow the mouse on its way to the control being
    // asked about.
    SetFixedRuler(true);
    // Set before the mode is entered, so that eventFilter already treats the next click as a
    // question for help.
    FHelpMode = true;
    QWhatsThis::enterWhatsThisMode();
}

// ---- printing ----

QString TFormCustomCurves::GraphicsFileName() const {
    // List text and window title form the name: "A" and "Kennlinien" give "A - Kennlinien.pdf" if
    // all characters are allowed. For an outdated characteristic the title also contains the
    // request to update.
    return StrFunc::ValidFileName(FComboBoxChars->currentText() + QStringLiteral(" - ") +
                                  windowTitle()) +
           QStringLiteral(".pdf");
}

// Prints the graphic on one landscape page. The printer object is shared with other callers, so
// its orientation is put back on every way out. The result and the error text come from
// PrintChartPage.
bool TFormCustomCurves::DoPrint(QPrinter& Printer, QString& Error) {
    const QPageLayout::Orientation orientation = Printer.pageLayout().orientation();
    Printer.setPageOrientation(QPageLayout::Landscape);
    auto restore = qScopeGuard([&] { Printer.setPageOrientation(orientation); });
    if (tCharacteristics* selected = GetSelectedCharacteristic())
        Printer.setDocName(selected->Title());
    TSuperCalcModule* scm = SCMOfSelectedCharacteristic();
    // Module and identifier may both be missing; the page then gets an empty identifier.
    const QString identifier = scm && scm->Identifier() ? scm->Identifier()->GetText() : QString();
    return TPrintTools::PrintChartPage(
        Printer, identifier, windowTitle(), [this](TFQPrintableMeta& Meta) { HardCopy(Meta); },
        Error);
}

bool TFormCustomCurves::PrintAsPDF(QPrinter& Printer) {
    QString error;
    return DoPrint(Printer, error);
}

void TFormCustomCurves::InitFQPrintManager() {
    // The base class prepares the manager first; the captions, file name and callbacks set below
    // are then those of this window.
    TFormFluvon::InitFQPrintManager();
    TFQPrintManager* manager = PrintManager();
    manager->SetPrintCaption(windowTitle());
    manager->SetFormCaption(windowTitle());
    manager->SetCanPrint(true);
    manager->SetForm(this);
    if (FOwnerForm) manager->SetFileName(FOwnerForm->GetFileName());
    // The callbacks hold this window's address, so the manager must not call them once the window
    // is gone.
    manager->OnPrintAsPDF = [this](QPrinter& Printer) { return PrintAsPDF(Printer); };
    manager->OnExecDialog = [this](QDialog& Dialog) { return ExecuteDialog(Dialog); };
}

int TFormCustomCurves::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

// Prepares the print manager, then either offers the PDF for download or prints. The owner decides
// between the two, and without an owner the general configuration does. FileName and WantDialog
// each matter in one of the two ways only.
void TFormCustomCurves::PrintGraphicsVirtualUI(bool WantDialog, const QString& FileName) {
    InitFQPrintManager();
    const bool download = FOwnerForm
                              ? FOwnerForm->WebUsePdfExportAsPrinter()
                              : Fluvon::SaaS::Configuration::SaaSConfiguration().UsePdfExportAsPrinter();
    if (download) {
        PrintManager()->DownloadPDF(FileName);
        return;
    }
    if (WantDialog && !TPrintTools::SelectPrinter(this)) return;
    QString error;
    if (!DoPrint(MiscFunc::Printer(), error)) YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
}

void TFormCustomCurves::DoEditHelp(bool AWantWizzard) {
    if (FOwnerForm) FOwnerForm->DoEditHelp(AWantWizzard);
}

TEventList* TFormCustomCurves::Get_OnFree() {
    return FOnFree.get();
}

QString TFormCustomCurves::Get_PrintIdent() {
    return QString::fromLatin1(metaObject()->className());
}

QUuid TFormCustomCurves::Get_CalculationID() {
    TSuperCalcModule* scm = SCMOfSelectedCharacteristic();
    return scm ? scm->GetGUID() : QUuid();
}

void TFormCustomCurves::PrintRect(TFQPrintableMeta& Meta) {
    // Works on a copy, so the canvas and width filled in here do not reach the caller.
    TFQPrintableMeta meta = Meta;
    QPrinter& printer = MiscFunc::Printer();
    // The printer's canvas exists while it prints.
    if (!meta.Canvas && printer.paintingActive() && printer.paintEngine())
        meta.Canvas = printer.paintEngine()->painter();
    // Width 0 means that the caller gave none, and the printer's width is used.
    if (meta.PageWidth == 0) meta.PageWidth = printer.width();
    Print(meta);
}

bool TFormCustomCurves::IsWebMode() const {
    // Without an owner window the web interface itself is asked whether it is ready.
    return FOwnerForm ? FOwnerForm->IsWebMode() : FQVirtualUI_SDK::FQVirtualUI().Ready();
}

bool TFormCustomCurves::WebFeature(int32_t Feature) const {
    return FOwnerForm ? FOwnerForm->WebFeature(Feature)
                      : Fluvon::SaaS::Configuration::SaaSConfiguration().SaaSFeature(
                            TESaasFeatures(Feature));
}

// ---- help ----

QString TFormCustomCurves::OwnerHelpProject() const {
    return FOwnerForm ? FOwnerForm->HelpProjectName() : QString();
}

// Walks from the control up through its parents and takes the first one the help project knows.
// The names looked up are class and object name, such as TFormCustomCurves.ComboBoxChars. The
// window itself is not looked up: 0 means no topic of its own, and the caller falls back.
int32_t TFormCustomCurves::ControlHelpContext(QWidget* Control) const {
    const QString project = OwnerHelpProject();
    if (project.isEmpty()) return 0;
    THelpContextIDs& ids = UHelpContextIDs::ActHelpContextIDs(project);
    const QString form = QString::fromLatin1(metaObject()->className());
    for (QWidget* control = Control; control && control != this;
         control = control->parentWidget()) {
        // Qt's inner widgets often have no name; they are passed over, and the named control
        // around them decides.
        if (control->objectName().isEmpty()) continue;
        const int32_t id = ids.HlpIndexOfIdent(form + u'.' + control->objectName());
        if (id > 0) return id;
    }
    return 0;
}

// Chooses the topic for the focused control. A message pane is asked first, then the names of the
// control and its parents. If that gives a topic other than the window's own, it is opened here
// and CallHelp is cleared, so it is not opened twice; otherwise the window's topic goes back to
// the caller.
bool TFormCustomCurves::MyFormContextIdHelp(uint16_t /*Command*/, int32_t& ContextId,
                                            bool& CallHelp) {
    // Help mode ends on either way out.
    auto done = qScopeGuard([this] { EndHelpMode(); });
    const int32_t own = HelpContext();
    QWidget* control = focusWidget();
    int32_t context = 0;
    for (QWidget* w = control; w && w != this; w = w->parentWidget())
        if (auto* pane = qobject_cast<TCalcMessager*>(w)) {
            context = pane->GetHelpContext();
            break;
        }
    if (context <= 0 || context == own) context = ControlHelpContext(control);
    if (context > 0 && context != own) {
        CallModuleHelp(context);
        ContextId = context;
        CallHelp = false;
        return true;
    }
    ContextId = own;
    return false;
}

void TFormCustomCurves::CallModuleHelp(int32_t Context) {
    if (UHtmlHelp::FQHtmlHelp && Context > 0)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(Context), false, false);
}

void TFormCustomCurves::ActualizeActionHelpContexts() {
    const QString project = OwnerHelpProject();
    if (project.isEmpty()) return;
    // Only direct children are visited, which are the window's own commands; actions that Qt
    // creates inside bars and menus are left out.
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        action->setProperty(cHelpContext, GetComponentHelpID(action, project));
    FStatusBar1->setProperty(cHelpContext, GetComponentHelpID(FStatusBar1, project));
    FdxBarManager->setProperty(cHelpContext, GetComponentHelpID(FdxBarManager, project));
}

// Answers a click made in help mode. The topic comes from the button's command, else from the
// control and its parents, else from the window. Gives true so that the click goes no further.
bool TFormCustomCurves::HelpModeClick(QObject* Watched) {
    auto* control = qobject_cast<QWidget*>(Watched);
    if (!control) return false;
    // Open menus are closed first, one after another. The loop ends if a popup refuses to close,
    // as it would run forever otherwise.
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close()) break;
    int32_t context = 0;
    if (auto* button = qobject_cast<QToolButton*>(control); button && button->defaultAction())
        context = button->defaultAction()->property(cHelpContext).toInt();
    if (context <= 0) context = ControlHelpContext(control);
    if (context <= 0) context = HelpContext();
    EndHelpMode();
    CallModuleHelp(context);
    return true;
}

// Can be called at any time: outside help mode it returns at once. The flag is cleared before Qt's
// mode is left, because leaving it sends an event that eventFilter sees too.
void TFormCustomCurves::EndHelpMode() {
    if (!FHelpMode) return;
    FHelpMode = false;
    if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
}

// ---- the language ----

void TFormCustomCurves::IvTranslator1BeforeTranslate() {
    FdxBarManager->StoreOriginalCaptions();
}

// Renews every text from its stored source text, so any number of language changes can follow each
// other. Setting the current characteristic again rebuilds the window title, and the help contexts
// are looked up once more at the end.
void TFormCustomCurves::IvTranslator1AfterTranslate() {
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        const QVariant text = action->property(cOriginalText);
        if (text.isValid()) action->setText(Rtl::Translate(text.toString()));
        const QVariant hint = action->property(cOriginalHint);
        if (hint.isValid()) action->setToolTip(Rtl::Translate(hint.toString()));
    }
    for (QMenu* menu : FBarWindow->menuBar()->findChildren<QMenu*>()) {
        const QVariant text = menu->property(cOriginalText);
        if (text.isValid()) menu->setTitle(Rtl::Translate(text.toString()));
    }
    FComboBoxChars->setToolTip(Rtl::Translate(QStringLiteral("Liste der berechneten Kennlinien")));
    tCharacteristics* selected = GetSelectedCharacteristic();
    SetCharacteristic(selected);
    AfterSetCharacteristic(selected);
    FCalcMessager1->DoAfterTranslate();
    FdxBarManager->TranslateCaptions();
    ShowRulerState();
    Timer1Timer();
    ActualizeActionHelpContexts();
}

// ---- events ----

void TFormCustomCurves::FormFluvonHide() {
    FShowRulerHidden = FShowRuler;
    FShowTableHidden = FShowTable;
    FShowNoiseHidden = FShowNoise;
    FHiddenStateKept = true;
    SetShowRuler(false);
    SetShowTable(false);
    SetShowNoise(false);
}

void TFormCustomCurves::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window. The window was not hidden by the program then, and there is no state to restore.
    if (Event->spontaneous()) return;
    if (!FFormCreated) FormCreate();
    if (FHiddenStateKept) {
        // Cleared first, so that the kept states are used for one show only.
        FHiddenStateKept = false;
        SetShowRuler(FShowRulerHidden);
        SetShowTable(FShowTableHidden);
        SetShowNoise(FShowNoiseHidden);
    }
    ActualizeActionHelpContexts();
    raise();
}

void TFormCustomCurves::hideEvent(QHideEvent* Event) {
    TFormFluvon::hideEvent(Event);
    // Minimizing also arrives as a hide event but is spontaneous, so the tool displays keep their
    // state.
    if (!Event->spontaneous()) FormFluvonHide();
}

void TFormCustomCurves::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    // The base class can refuse the close; settings and calculation form are then left as they
    // are.
    if (!Event->isAccepted()) return;
    FdxBarManager->SaveToFLUVONRegistry();
    // A hidden owner window is brought back, so the user is not left without a window after this
    // one closes.
    SetShowCalcForm(true);
}

void TFormCustomCurves::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    // Before FormCreate has run there is no finished start state to translate.
    if (Event->type() == QEvent::LanguageChange && FFormCreated) IvTranslator1AfterTranslate();
    // Another window becoming active ends help mode; a click there is not a question about this
    // one.
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow()) EndHelpMode();
}

void TFormCustomCurves::keyPressEvent(QKeyEvent* Event) {
    int32_t key = Event->key();
    // The key is passed by reference: a handler that has used it sets it to 0, and it then does
    // not go on to the base class.
    FormKeyDown(key, Event->modifiers());
    if (key == 0) {
        Event->accept();
        return;
    }
    TFormFluvon::keyPressEvent(Event);
}

void TFormCustomCurves::MenuShown(QObject* Menu, bool Shown) {
    auto* menu = static_cast<QMenu*>(Menu);
    // A menu counts as ours if its parent lies in this window, or if this window is active while
    // the menu opens or closes. Menus of other windows leave FMenuOpen unchanged.
    QWidget* owner = menu->parentWidget();
    const bool ours = (owner && owner->window() == this) || QApplication::activeWindow() == this;
    if (ours) FMenuOpen = Shown;
}

// Handles chart events first and leaves the others to menu tracking and help mode. The filter is
// set on the application and on each chart, so an event that is not consumed can arrive here
// twice; the key handlers allow for that, as a repeated call changes nothing.
bool TFormCustomCurves::eventFilter(QObject* Watched, QEvent* Event) {
    for (TYRKChart* chart : FCharts) {
        if (!chart || (Watched != chart && Watched != chart->viewport())) continue;
        switch (Event->type()) {
        case QEvent::FocusIn:
            if (Watched == chart) YRKChartEnter(chart);
            break;
        case QEvent::Wheel:
            return YRKChartMouseWheel(chart, static_cast<QWheelEvent*>(Event));
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(Event);
            YRKChartKeyDown(key->key(), key->modifiers());
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(Event);
            // Some systems report a held key as a series of releases and presses; the repeated
            // releases must not end the Shift zoom.
            if (!key->isAutoRepeat()) YRKChartKeyUp(key->key(), key->modifiers());
            break;
        }
        case QEvent::ContextMenu:
            // The popup menu opens at the pointer, and the event stops here so that the chart
            // shows no menu of its own.
            FPopupMenu1->popup(static_cast<QContextMenuEvent*>(Event)->globalPos());
            return true;
        default:
            break;
        }
        return false;
    }
    const QEvent::Type type = Event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu*>(Watched))
        MenuShown(Watched, type == QEvent::Show);
    if (FHelpMode) {
        // Only clicks on widgets of this window are answered; others take the normal way.
        if (type == QEvent::WhatsThis && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window() == this)
            return HelpModeClick(Watched);
        // Qt has ended the mode by itself, for example after Escape, so just the flag has to
        // follow.
        if (type == QEvent::LeaveWhatsThisMode) FHelpMode = false;
    }
    return TFormFluvon::eventFilter(Watched, Event);
}
