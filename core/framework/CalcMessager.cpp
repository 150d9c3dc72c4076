/*
 * Shows the messages of a TCalcMessageContainer in one list and, for the selected message, the
 * items that cause it in a second list from which a control can be focused. AfterCalculate starts
 * a short timer, and DoAfterCalculate then rebuilds both lists: it filters the messages, works out
 * their focus types, inserts them in order and ends in ListBoxErrorClick, which fills the links of
 * the selected line. Message lines keep the message's address only as a number, so LineMessage
 * looks it up in the container before it is used. Link lines are described by fErrorLinkList,
 * which must have the same order as the rows of ListBoxLinkII. The two derived classes at the end
 * differ in layout, defaults and the choice of messages.
 */
#include "core/framework/CalcMessager.h"

#include "base/forms/DMGui.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/ImageCollection.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/forms/YRKProcs.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolTip>
#include <QVariant>

#include <algorithm>

using GraphicProc::RGBToColor;

namespace CalcMessager {

// Text of the line that InsertText appends when the list is cut short; a click on it turns the
// short form off.
constinit const TResourceString rsMoreMessages{
    u"rsMoreMessages", u"Klicken Sie hier, um weitere Meldungen anzuzeigen..."};
constinit const TResourceString rsShowMessageHelp{u"rsShowMessageHelp",
                                                  u"Hilfe zur Meldung anzeigen"};
constinit const TResourceString rsJumpToNextTroubleMaker{
    u"rsJumpToNextTroubleMaker", u"Zum naechsten Fehlerverursacher springen"};
constinit const TResourceString rsSelectionButtons{u"rsSelectionButtons", u"Auswahlknoepfe"};
// The placeholder takes the text of the link line when no control could be focused.
constinit const TResourceString rsCannotChangeDirectly{u"rsCannotChangeDirectly",
                                                       u"%s kann nicht direkt geaendert werden."};

// Several kinds share one icon group: both error kinds give tiError, and cmNoLink and cmNoError
// fall out of the switch to tiHint. The result also indexes fMessageClassVisible, so it decides
// which button hides a message.
TTroubleIcon TroubleIconOf(tCalcMessageType Kind) {
    switch (Kind) {
    case cmCalculationError:
    case cmOutOfBounds:
        return tiError;
    case cmFatalWarning:
        return tiFatalWarning;
    case cmMissingParameter:
        return tiMissingParameter;
    case cmWarning:
        return tiWarning;
    case cmCorrect:
        return tiCorrect;
    case cmHint:
    case cmNoLink:
    case cmNoError:
        break;
    }
    return tiHint;
}

// Takes the caption from a temporary message object of the matching class, so buttons and menu use
// the same words as the messages' type text. Translated at each call; DoAfterTranslate relies on
// that.
QString TroubleIconCaption(TTroubleIcon Icon) {
    QString text;
    switch (Icon) {
    case tiError:
        text = tCalcError().GetTypeText();
        break;
    case tiFatalWarning:
        text = tCalcFatalWarning().GetTypeText();
        break;
    case tiWarning:
        text = tCalcWarning().GetTypeText();
        break;
    case tiHint:
        text = tCalcHint().GetTypeText();
        break;
    case tiCorrect:
        text = tCalcCorrect().GetTypeText();
        break;
    case tiMissingParameter:
        text = tceMissingParameter().GetTypeText();
        break;
    }
    return Rtl::Translate(text);
}

// Index into the info icon collection that DrawIcon reads. Kinds without a case, the calculation
// errors among them, give 6.
int32_t KindImageIndex(tCalcMessageType Kind) {
    switch (Kind) {
    case cmFatalWarning:
        return 7;
    case cmMissingParameter:
        return 11;
    case cmWarning:
        return 8;
    case cmHint:
        return 9;
    case cmCorrect:
        return 10;
    default:
        return 6;
    }
}

// The kind decides when it has a picture of its own; otherwise the class of the message does, and
// the first match wins. A message that fits neither gets the error picture 6.
int32_t MessageImageIndex(const TCalcMessage& Message) {
    switch (Message.GetMessageType()) {
    case cmFatalWarning:
    case cmMissingParameter:
    case cmWarning:
    case cmHint:
    case cmCorrect:
        return KindImageIndex(Message.GetMessageType());
    default:
        break;
    }
    if (Message.InheritsFrom(tCalcHint::ClassType())) return 9;
    if (Message.InheritsFrom(tCalcFatalWarning::ClassType())) return 7;
    if (Message.InheritsFrom(tCalcCorrect::ClassType())) return 10;
    if (Message.InheritsFrom(tCalcWarning::ClassType())) return 8;
    return 6;
}

// ftNoFocus differs by list: light grey for a link line, black for a message line. Direct focus,
// the case that leaves the switch, is dark blue.
TColor FocusColor(tFocusType Focus, bool LinkLine) {
    switch (Focus) {
    case ftNoFocus:
        return LinkLine ? RGBToColor(0xC0, 0xC0, 0xC0) : GraphicProc::clBlack;
    case ftActivateFocus:
        return GraphicProc::clBlack;
    case ftNoLink:
        return GraphicProc::clGrayText;
    case ftDirectFocus:
        break;
    }
    return RGBToColor(0, 0, 0x80);
}

// Place of a control in its window's tab order, counted from 0. Gives -1 for an object that is no
// widget and for the window itself. Each call walks the focus chain, so the cost grows with the
// number of widgets in the window.
int32_t TabPosition(const QObject* Control) {
    const auto* widget = qobject_cast<const QWidget*>(Control);
    if (!widget) return -1;
    QWidget* outer = widget->window();
    int32_t index = 0;
    // The focus chain is a ring, so coming back to the window ends the walk.
    for (QWidget* w = outer->nextInFocusChain(); w && w != outer; w = w->nextInFocusChain()) {
        // Entries that do not lie inside this window take no number.
        if (!outer->isAncestorOf(w)) continue;
        if (w == widget) return index;
        ++index;
    }
    return -1;
}

} // namespace CalcMessager

using namespace CalcMessager;

namespace {

// Item data of a message line.
constexpr int cMessageRole = Qt::UserRole;
// Picture index and focus type are copied into the line when it is inserted, so that icon and
// colour can be painted without following the stored message address.
constexpr int cImageRole = Qt::UserRole + 1;
// Holds a tFocusType as int; LineColor casts it back.
constexpr int cFocusRole = Qt::UserRole + 2;
// Item data of a link line: the icon of its item's trouble type.
constexpr int cLinkImageRole = Qt::UserRole + 3;

// Qt reports the main key and the one on the number pad as different keys; both count.
bool ReturnKey(const QKeyEvent* Event) {
    return Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
}

// Painting of both lists stops while a rebuild runs, also when it fails.
class TUpdateBracket {
public:
    // Both former states are read before either list is switched off, so the same widget may be
    // passed twice. Brackets can nest: an inner one finds updates already off and restores off,
    // and painting resumes only when the outermost one ends.
    TUpdateBracket(QWidget* A, QWidget* B)
        : fA(A), fB(B), fAEnabled(A->updatesEnabled()), fBEnabled(B->updatesEnabled()) {
        A->setUpdatesEnabled(false);
        B->setUpdatesEnabled(false);
    }
    ~TUpdateBracket() {
        fB->setUpdatesEnabled(fBEnabled);
        fA->setUpdatesEnabled(fAEnabled);
    }
    // A copy would restore the states a second time, possibly in the middle of another rebuild.
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    // Not owned; both widgets must outlive the bracket.
    QWidget* fA;
    QWidget* fB;
    bool fAEnabled;
    bool fBEnabled;
};

// Menu actions carry their number in the dynamic property Tag, tool buttons in their own Tag.
// Without a sender the result is -1, which ToggleMessageClass rejects.
int32_t TagOf(const QObject* Sender) {
    if (const auto* button = qobject_cast<const TYRKToolButton*>(Sender)) return button->Tag();
    return Sender ? Sender->property("Tag").toInt() : -1;
}

} // namespace

// ---- TCalcMessagerListBox ----

TCalcMessagerListBox::TCalcMessagerListBox(QWidget* Owner) : TYRKCustomListBox(Owner) {
    setFrameShape(QFrame::NoFrame);
    // Lets Qt measure one line and use its size for the rest, which holds because MeasureItem
    // gives one height for every line.
    setUniformItemSizes(true);
    // Without tracking, move events would come only with a button pressed, and the hints of
    // ListBoxMouseMove would not follow the mouse.
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Covers the mouse only; keyPressEvent reports a row changed by key through the same handler.
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (OnClick) OnClick(this);
    });
}

// A handler replaces the inherited painting completely; nothing is drawn beneath it.
void TCalcMessagerListBox::DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State,
                                    QPainter& Canvas) {
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, State, Canvas);
    else
        TYRKCustomListBox::DrawItem(Index, Rect, State, Canvas);
}

// The same constant that DoAutoSize multiplies by the number of lines; the two must stay in step.
void TCalcMessagerListBox::MeasureItem(int32_t, int32_t& Height) const {
    Height = CalcMessager::cLineHeight;
}

// Width of the content in pixels. Zero or less switches the horizontal bar off.
void TCalcMessagerListBox::SetScrollWidth(int32_t Value) {
    if (Value == fScrollWidth) return;
    fScrollWidth = Value;
    setHorizontalScrollBarPolicy(Value > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Sets the bar's range for the new width at once instead of at the next resize.
    updateGeometries();
}

// A dimension of zero or less means no preference: QSize(150, 0) asks for a width of 150 and keeps
// the inherited height.
void TCalcMessagerListBox::SetPreferredSize(QSize Value) {
    fPreferredSize = Value;
    // Tells the surrounding layout or splitter that sizeHint has changed.
    updateGeometry();
}

QSize TCalcMessagerListBox::sizeHint() const {
    const QSize own = TYRKCustomListBox::sizeHint();
    return QSize(fPreferredSize.width() > 0 ? fPreferredSize.width() : own.width(),
                 fPreferredSize.height() > 0 ? fPreferredSize.height() : own.height());
}

// The inherited method sets its own range first, so the range for fScrollWidth has to come after
// it. With a scroll width of 500 and a viewport of 300 the bar runs from 0 to 200.
void TCalcMessagerListBox::updateGeometries() {
    TYRKCustomListBox::updateGeometries();
    // A negative width leaves the inherited range as it is.
    if (fScrollWidth < 0) return;
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, fScrollWidth - viewport()->width()));
    bar->setPageStep(viewport()->width());
}

// The handler sees the key first and uses it up by returning true. Otherwise the list moves, and
// OnClick runs only if the current row really changed, so a key at the end of the list does not
// fill the links again.
void TCalcMessagerListBox::keyPressEvent(QKeyEvent* Event) {
    if (OnKeyPress && OnKeyPress(this, Event)) {
        // An accepted key does not go on to the parent, whose own treatment of Return would move
        // the focus.
        Event->accept();
        return;
    }
    const int before = currentRow();
    TYRKCustomListBox::keyPressEvent(Event);
    if (currentRow() != before && OnClick) OnClick(this);
}

// The handler runs before the list reacts, so it still finds the old selection.
void TCalcMessagerListBox::mousePressEvent(QMouseEvent* Event) {
    if (OnMouseDown) OnMouseDown(this, Event);
    // The right button selects through the handler; the pop-up menu follows.
    if (Event->button() == Qt::RightButton) return;
    TYRKCustomListBox::mousePressEvent(Event);
}

void TCalcMessagerListBox::mouseMoveEvent(QMouseEvent* Event) {
    if (OnMouseMove) OnMouseMove(this, Event);
    TYRKCustomListBox::mouseMoveEvent(Event);
}

// The inherited reaction comes first; other buttons than the left do not reach OnDblClick.
void TCalcMessagerListBox::mouseDoubleClickEvent(QMouseEvent* Event) {
    TYRKCustomListBox::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

// ---- tCustomCalcMessager ----

tCustomCalcMessager::tCustomCalcMessager(QWidget* AOwner) : TYRKPanel(AOwner) {
    setFrameShape(QFrame::NoFrame);
    resize(width(), 49);
    // Without the data module the collection is not set here; DrawIcon then checks the pointer and
    // draws nothing when it is null.
    if (TDataModuleGUI* gui = DMGui::DataModuleGUI())
        FImageCollection = &gui->ImageCollectionInfoIcons();
    // Single shot, so each start gives at most one rebuild. AfterCalculate restarts it.
    fTimer = new QTimer(this);
    fTimer->setSingleShot(true);
    fTimer->setInterval(cRefreshDelay);
    connect(fTimer, &QTimer::timeout, this, [this] { DoAfterCalculate(fTimer); });

    PanelBottom = new TYRKPanel(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFixedHeight(5);
    Panel1 = new TYRKPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->resize(314, 79);
    PanelLeft = new TYRKPanel(this);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setFixedWidth(5);
    PanelRight = new TYRKPanel(this);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    PanelRight->setFixedWidth(5);
    PanelRight->setVisible(false);

    PopupMenu1 = new TYRKPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Actions are created without text; DoAfterTranslate supplies it, here and after a change of
    // language.
    HelpMenuItem = PopupMenu1->addAction(QString());
    SetMenuItemImage(HelpMenuItem, cImageHelp);
    connect(HelpMenuItem, &QAction::triggered, this, [this] { CallHelp(HelpMenuItem); });
    JumpMenuItem = PopupMenu1->addAction(QString());
    SetMenuItemImage(JumpMenuItem, cImageJump);
    connect(JumpMenuItem, &QAction::triggered, this,
            [this] { JumpToNextTroubleMaker(JumpMenuItem); });
    PopupMenu1->addSeparator();
    // Relies on the TTroubleIcon values being consecutive from tiError to tiMissingParameter. The
    // value serves as tag, as array index and as offset of the picture.
    for (int32_t i = tiError; i <= tiMissingParameter; ++i) {
        const auto icon = TTroubleIcon(i);
        QAction* item = PopupMenu1->addAction(QString());
        // Read back by TagOf when the action is triggered.
        item->setProperty("Tag", i);
        connect(item, &QAction::triggered, this, [this, item] { ToggleMessageClass(item); });
        MessageMenuItems[icon] = item;
    }
    PopupMenu1->addSeparator();
    ShowToolBarMenuItem = PopupMenu1->addAction(QString());
    // Qt flips the check mark itself on a click; SetWantMessageClassToggler then sets it from the
    // stored flag, so the two agree.
    ShowToolBarMenuItem->setCheckable(true);
    connect(ShowToolBarMenuItem, &QAction::triggered, this,
            [this] { ToggleToolBarVisible(ShowToolBarMenuItem); });

    Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(5);
    // Neither list can be dragged to nothing; their minimum sizes hold.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    ListBoxError = new TCalcMessagerListBox(Splitter1);
    ListBoxError->setObjectName(QStringLiteral("ListBoxError"));
    ListBoxError->setMinimumWidth(75);
    ListBoxLinkII = new TCalcMessagerListBox(Splitter1);
    ListBoxLinkII->setObjectName(QStringLiteral("ListBoxLinkII"));
    ListBoxLinkII->setMinimumWidth(75);
    ListBoxLinkII->SetPreferredSize(QSize(150, 0));
    // Extra width goes to the message list, while the link list keeps its own.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    auto* inner = new QHBoxLayout(Panel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(Splitter1);

    ToolbarIcons = new TYRKToolBar(this);
    ToolbarIcons->setObjectName(QStringLiteral("ToolbarIcons"));
    ToolbarIcons->setOrientation(Qt::Vertical);
    ToolbarIcons->setMovable(false);
    ToolbarIcons->setFloatable(false);
    ToolbarIcons->setContentsMargins(1, 0, 0, 0);
    ToolbarIcons->SetButtonHeight(YRKProcs::Scale(13));
    ToolbarIcons->SetButtonWidth(YRKProcs::Scale(13));
    // The buttons must exist before SetWantMessageClassVisible is called further down, as it
    // changes their pictures.
    for (int32_t i = tiError; i <= tiMissingParameter; ++i) {
        const auto icon = TTroubleIcon(i);
        TYRKToolButton* button =
            ToolbarIcons->AddButton(QString(), cImageKindOn + i, TroubleIconCaption(icon), i,
                                    [this](QObject* Sender) { ToggleMessageClass(Sender); });
        button->SetAutoSize(true);
        ToolButonTroubleIcons[icon] = button;
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(ToolbarIcons);
    row->addWidget(PanelLeft);
    row->addWidget(Panel1, 1);
    row->addWidget(PanelRight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(row, 1);
    outer->addWidget(PanelBottom);

    // Both lists and the tool bar open the menu.
    for (QWidget* w : {static_cast<QWidget*>(ListBoxError), static_cast<QWidget*>(ListBoxLinkII),
                       static_cast<QWidget*>(ToolbarIcons)}) {
        // With this policy Qt emits the request signal instead of handling the menu itself.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& Pos) { ShowPopupMenu(w, Pos); });
    }
    setTabOrder(ListBoxError, ListBoxLinkII);

    ListBoxError->OnDrawItem = [this](TCalcMessagerListBox*, int32_t Index, const TRect& Rect,
                                      TOwnerDrawState State, QPainter& Canvas) {
        DrawMessageLine(Index, Rect, State, Canvas);
    };
    ListBoxError->OnClick = [this](QObject* Sender) { ListBoxErrorClick(Sender); };
    // A true result keeps the key from the list's own handling.
    ListBoxError->OnKeyPress = [this](TCalcMessagerListBox* Sender, QKeyEvent* Event) {
        return ListBoxErrorKeyPress(Sender, Event);
    };
    ListBoxError->OnMouseDown = [this](TCalcMessagerListBox* Sender, QMouseEvent* Event) {
        ListBoxErrorMouseDown(Sender, Event);
    };
    ListBoxError->OnMouseMove = [this](TCalcMessagerListBox* Sender, QMouseEvent* Event) {
        // A handler set from outside replaces the hints, and it receives the messager as sender,
        // not the list.
        if (OnMouseMove)
            OnMouseMove(this, Event);
        else
            ListBoxMouseMove(Sender, Event);
    };
    ListBoxLinkII->OnDrawItem = [this](TCalcMessagerListBox*, int32_t Index, const TRect& Rect,
                                       TOwnerDrawState State, QPainter& Canvas) {
        DrawLinkLine(Index, Rect, State, Canvas);
    };
    // A click on a link jumps as well; moving through the links by key does not.
    connect(ListBoxLinkII, &QAbstractItemView::clicked, this, [this] {
        // The first call treats the line as selected, the second moves the focus to its control.
        ListBoxLinkClick(ListBoxLinkII);
        ListBoxLinkDblClick(ListBoxLinkII);
    });
    ListBoxLinkII->OnDblClick = [this](QObject* Sender) { ListBoxLinkDblClick(Sender); };
    ListBoxLinkII->OnKeyPress = [this](TCalcMessagerListBox* Sender, QKeyEvent* Event) {
        return ListBoxLinkKeyPress(Sender, Event);
    };
    ListBoxLinkII->OnMouseMove = [this](TCalcMessagerListBox* Sender, QMouseEvent* Event) {
        ListBoxMouseMove(Sender, Event);
    };

    // Gives each button and menu action its picture for the switched-on state. No container is set
    // yet, so no rebuild follows.
    for (int32_t i = tiMissingParameter; i >= tiError; --i)
        SetWantMessageClassVisible(TTroubleIcon(i), true);
    // With every kind visible and the toggler off, MessageClassTogglerVisible is false and the
    // tool bar disappears.
    SetWantMessageClassToggler(false);
    // The narrow panel forms the left margin whenever the tool bar does not. Tested with isHidden,
    // since isVisible would be false as long as the window itself is not shown.
    PanelLeft->setVisible(ToolbarIcons->isHidden());
    ListBoxLinkII->setEnabled(false);
    DoAfterTranslate();
}

tCustomCalcMessager::~tCustomCalcMessager() {
    // Keeps SetMessageContainer from clearing and resizing the lists should the container call it
    // during the removal.
    fDestroying = true;
    if (fMessageContainer) {
        TCalcMessageContainer* container = fMessageContainer;
        // Cleared before the call, so that a call back from the container finds nothing left to
        // detach.
        fMessageContainer = nullptr;
        container->RemoveCalcMessager(this);
    }
    fTimer->stop();
    // The lines of the link list are freed with the list.
    ListBoxLinkIIClear(false);
}

// Detaches from the old container and registers with the new one. Setting the same container again
// does not detach, but still asks for a rebuild.
void tCustomCalcMessager::SetMessageContainer(TCalcMessageContainer* Value) {
    if (fMessageContainer && fMessageContainer != Value) {
        TCalcMessageContainer* old = fMessageContainer;
        // Forgotten before the removal for the same reason as in the destructor: a nested call
        // must not remove the messager twice.
        fMessageContainer = nullptr;
        old->RemoveCalcMessager(this);
    }
    fMessageContainer = Value;
    if (Value) {
        // Calls back here; the container ignores a control it already holds.
        Value->AddCalcMessager(this);
        // Delayed rather than immediate, so setting the container costs no rebuild by itself.
        AfterCalculate();
    } else if (!fDestroying) {
        // Without a container the stored addresses can no longer be checked, so the lines go at
        // once instead of waiting for the timer.
        Clear();
        // The links name items of the container's modules.
        ListBoxLinkIIClear(true);
        ListBoxLinkII->setEnabled(false);
        fHelpWinControl = nullptr;
        fMessageHelpContext = 0;
        DoAutoSize();
    }
}

// Hidden kinds are left out when the list is built, so a change needs a rebuild; without a
// container there is nothing to rebuild.
void tCustomCalcMessager::SetHiddenMessages(tsCalcMessageTypes Value) {
    if (Value == fHiddenMessageTypes) return;
    fHiddenMessageTypes = Value;
    if (fMessageContainer) AfterCalculate();
}

// Switching on adapts the height at once. Switching off has to lift the limits that setFixedHeight
// left behind, or the panel would keep its last height.
void tCustomCalcMessager::SetAutoSize(bool Value) {
    if (Value == fAutoSize) return;
    fAutoSize = Value;
    if (Value) {
        DoAutoSize();
    } else {
        setMinimumHeight(0);
        // Qt's value for no upper limit.
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// A list that is not shown may have no meaningful width yet, so its preferred width stands in.
int32_t tCustomCalcMessager::GetLinkBoxWidth() const {
    if (ListBoxLinkII->isVisible()) return ListBoxLinkII->width();
    return ListBoxLinkII->sizeHint().width();
}

// Stores the wish in the size hint, and moves the splitter too when the lists stand side by side
// and are shown. Negative values count as 0.
void tCustomCalcMessager::SetLinkBoxWidth(int32_t Value) {
    Value = std::max(Value, 0);
    ListBoxLinkII->SetPreferredSize(QSize(Value, ListBoxLinkII->sizeHint().height()));
    if (Splitter1->orientation() == Qt::Horizontal && ListBoxLinkII->isVisible()) {
        const QList<int> sizes = Splitter1->sizes();
        // The sum of both parts stays the same: with 400 and 150 and a new width of 200, the parts
        // become 350 and 200. A value above the sum leaves 0 for the messages, and the splitter
        // then applies the minimum widths.
        const int total = sizes.value(0) + sizes.value(1);
        Splitter1->setSizes({std::max(0, total - Value), Value});
    } else {
        ListBoxLinkII->resize(Value, ListBoxLinkII->height());
    }
}

int32_t tCustomCalcMessager::GetLinkBoxHeight() const {
    if (ListBoxLinkII->isVisible()) return ListBoxLinkII->height();
    return ListBoxLinkII->sizeHint().height();
}

// Counterpart of SetLinkBoxWidth for lists that stand one above the other: parts of 90 and 75 with
// a new height of 60 become 105 and 60.
void tCustomCalcMessager::SetLinkBoxHeight(int32_t Value) {
    Value = std::max(Value, 0);
    ListBoxLinkII->SetPreferredSize(QSize(ListBoxLinkII->sizeHint().width(), Value));
    if (Splitter1->orientation() == Qt::Vertical && ListBoxLinkII->isVisible()) {
        const QList<int> sizes = Splitter1->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        Splitter1->setSizes({std::max(0, total - Value), Value});
    } else {
        ListBoxLinkII->resize(ListBoxLinkII->width(), Value);
    }
}

void tCustomCalcMessager::SetHideLinkBox(bool Value) {
    fHideLinkBox = Value;
    // The splitter's handle goes with the list.
    ListBoxLinkII->setVisible(!Value);
    // Serves as the right margin while the link list is gone.
    PanelRight->setVisible(Value);
}

// The check mark shows the wish, the tool bar the result: it also stays visible with Value false
// while some kind is switched off.
void tCustomCalcMessager::SetWantMessageClassToggler(bool Value) {
    FWantMessageClassToggler = Value;
    ToolbarIcons->setVisible(MessageClassTogglerVisible());
    ShowToolBarMenuItem->setChecked(Value);
}

// Rebuilds at once, not through the timer. The click on the more-messages line relies on this,
// because it returns right after the call.
void tCustomCalcMessager::SetSmartHideHints(bool Value) {
    if (Value == fSmartHideHints) return;
    fSmartHideHints = Value;
    Refresh();
}

// Hands over the widest line painted so far; 0 switches the bar off.
void tCustomCalcMessager::SetShowHorizontalScrollBar(bool Value) {
    fShowHorizontalScrollBar = Value;
    ListBoxError->SetScrollWidth(Value ? FTextWidth : 0);
}

// Only the pointer is kept, so the list must live as long as it is set here. Menu actions remember
// their picture number in the property ImageIndex and are given new icons from it; separators have
// no such property and are skipped.
void tCustomCalcMessager::SetImages(const TImageList* Value) {
    FImages = Value;
    ToolbarIcons->SetImages(Value);
    for (QAction* item : PopupMenu1->actions())
        if (item->property("ImageIndex").isValid())
            SetMenuItemImage(item, item->property("ImageIndex").toInt());
}

// A message stores 0 for no help topic; callers get cNoHelpContext instead.
int32_t tCustomCalcMessager::GetHelpContext() const {
    return fMessageHelpContext == 0 ? cNoHelpContext : fMessageHelpContext;
}

void tCustomCalcMessager::SetHelpContext(int32_t) {
    if (fHelpContext == cNoHelpContext) return;
    fHelpContext = GetHelpContext();
    for (QWidget* w : {static_cast<QWidget*>(ListBoxError), static_cast<QWidget*>(ListBoxLinkII),
                       static_cast<QWidget*>(Panel1)})
        w->setProperty("HelpContext", fHelpContext);
}

// Single point for switching a kind on or off: it keeps the flag, the menu action, the tool button
// and the list in agreement.
void tCustomCalcMessager::SetWantMessageClassVisible(TTroubleIcon Icon, bool Value) {
    fMessageClassVisible[Icon] = Value;
    // Both picture series follow the order of TTroubleIcon, so the kind's value is the offset in
    // either of them.
    const int32_t image = (Value ? cImageKindOn : cImageKindOff) + Icon;
    SetMenuItemImage(MessageMenuItems[Icon], image);
    ToolButonTroubleIcons[Icon]->SetImageIndex(image);
    // Called with its unchanged value, because the visibility of the tool bar also depends on
    // whether some kind is now switched off.
    SetWantMessageClassToggler(FWantMessageClassToggler);
    if (fMessageContainer) Refresh();
}

// While at least one kind is switched off the tool bar stays, so the kind can be switched on again
// there.
bool tCustomCalcMessager::MessageClassTogglerVisible() const {
    return FWantMessageClassToggler ||
           std::any_of(fMessageClassVisible.begin(), fMessageClassVisible.end(),
                       [](bool on) { return !on; });
}

bool tCustomCalcMessager::GetEmpty() const {
    return ListBoxError->count() == 0;
}

int32_t tCustomCalcMessager::GetNoOfMessages() const {
    return ListBoxError->count();
}

// Rebuilds because the list is not cut short while printing.
void tCustomCalcMessager::SetPrinting(bool Value) {
    if (Value == fPrinting) return;
    fPrinting = Value;
    Refresh();
}

// Rebuilds without delay and cancels a waiting timer. Without a container nothing happens.
void tCustomCalcMessager::Refresh() {
    DoAfterCalculate(nullptr);
}

// Restarting pushes the rebuild back, so a quick series of calls leads to one rebuild,
// cRefreshDelay after the last of them.
void tCustomCalcMessager::AfterCalculate() {
    fTimer->stop();
    fTimer->start();
}

int32_t tCustomCalcMessager::MessageLimit() const {
    return cMessageLimit;
}

// Builds the message list anew from the container, restores the selection and reports whether
// messages appeared or vanished. Runs from the timer or directly through Refresh.
void tCustomCalcMessager::DoAfterCalculate(QObject*) {
    // A rebuild still waiting would only repeat this one.
    fTimer->stop();
    TCalcMessageContainer* container = fMessageContainer;
    if (!container) return;
    ToolbarIcons->SetAutoSize(true);
    // Taken before Clear, as it decides below whether one of the two events is raised.
    const int32_t linesBefore = ListBoxError->count();
    // The line the person selected stays selected while it is listed: a
    // rebuild after a calculation must not move the links under the mouse
    // to those of the first message.
    const QString selected = ListBoxError->currentRow() > 0 && ListBoxError->currentItem()
                                 ? ListBoxError->currentItem()->text()
                                 : QString();
    // With no messages and an empty list there is nothing to do but adapt the height.
    if (container->GetMessageCount() > 0 || linesBefore > 0) {
        const TUpdateBracket bracket(ListBoxError, ListBoxLinkII);
        Clear();
        // InsertMessage counts each line it adds, so the counts must start from zero to match the
        // list.
        container->ClearCalcMessageCounts();
        const int32_t limit = MessageLimit();
        const int32_t moreAfter = UMainOptions::MainOptions()->MessagesCount();
        int32_t listed = 0;
        for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
            TCalcMessage* message = container->GetMessageItem(i);
            // Dropped here are messages without text, kinds hidden through SetHiddenMessages and
            // kinds switched off by button or menu.
            if (message->GetRawMessage().isEmpty() ||
                fHiddenMessageTypes.Contains(message->GetMessageType()) ||
                !fMessageClassVisible[TroubleIconOf(message->GetMessageType())])
                continue;
            TCalcItem* item = message->GetCalcItem();
            // Filled for each message only to learn its focus type. The links left by the last
            // message are replaced by ListBoxErrorClick at the end.
            ListBoxLinkIIFill(item, false);
            // Stays like this for a message that belongs to no item.
            tFocusType focus = ftNoLink;
            if (item) {
                const bool visible = item->GetDisplayState() != dsInvisible;
                // A message without a help topic of its own gets the first control connected to
                // its item. ListBoxErrorClick later takes it as fHelpWinControl. An invisible item
                // offers none.
                if (message->GetHelpContext() <= 0) {
                    std::vector<std::pair<QString, QObject*>> controls;
                    if (visible) item->GetAnyConnectedWinControls(controls);
                    message->SetWinControl(controls.empty()
                                               ? nullptr
                                               : qobject_cast<QWidget*>(controls.front().second));
                }
                if (ListBoxLinkII->count() > 0) {
                    // The leading link stands for the message and decides its place and colour in
                    // the list.
                    focus = fErrorLinkList.front().Link->fFocusType;
                } else {
                    std::vector<std::pair<QString, QObject*>> focusable;
                    if (visible) item->GetFocusableConnectedWinControls(focusable);
                    focus = focusable.empty() ? ftNoFocus : ftNoLink;
                }
            }
            // Must be set before InsertMessage, which sorts by it and copies it into the line.
            message->SetFocusType(focus);
            if (focus == ftNoFocus && fHiddenMessageTypes.Contains(cmNoLink)) continue;
            InsertMessage(message);
            // Counts messages handed over, including those InsertMessage drops as duplicates; the
            // number of lines can therefore be smaller.
            ++listed;
            // Cuts the list only when more than two messages of the container would remain. With
            // moreAfter at 5 and none filtered out, 7 messages are listed in full, since 7 is not
            // greater than 5 + 2, while 8 give five lines and the more-messages line. Printing
            // lists on without this cut.
            if (fSmartHideHints && !fPrinting && ListBoxError->count() >= moreAfter &&
                container->GetMessageCount() > listed + 2) {
                InsertText(QString::fromUtf16(rsMoreMessages.Source));
                break;
            }
            if (listed > limit) break;
        }
        // Compares numbers only: a rebuild that swaps messages but keeps their number raises
        // neither event.
        if (ListBoxError->count() != linesBefore) {
            if (ListBoxError->count() == 0)
                DoNoMoreErrors();
            else
                DoErrorOccured();
        }
        if (ListBoxError->count() == 0) {
            ListBoxLinkIIClear(true);
            ListBoxLinkII->setEnabled(false);
        } else {
            // The leading line is taken when the former selection is no longer listed.
            int32_t row = 0;
            for (int32_t i = 0; !selected.isEmpty() && i < ListBoxError->count(); ++i)
                if (ListBoxError->item(i)->text() == selected) row = i;
            {
                // Without the blocker the list would signal the change of row; the handler is
                // called directly instead, also when the row stays the same.
                const QSignalBlocker blocker(ListBoxError);
                ListBoxError->setCurrentRow(row);
            }
            // Fills the links for the selected line in tab order, replacing those from the loop.
            ListBoxErrorClick(ListBoxError);
        }
    }
    DoAutoSize();
}

void tCustomCalcMessager::DoNoMoreErrors() {
    if (OnNoMoreErrors) OnNoMoreErrors(this);
}

void tCustomCalcMessager::DoErrorOccured() {
    if (OnErrorOccured) OnErrorOccured(this);
}

// Empties the message list only; the links are the caller's business. The text width is measured
// again while the new lines are painted.
void tCustomCalcMessager::Clear() {
    ListBoxError->clear();
    FTextWidth = 0;
    if (fShowHorizontalScrollBar) ListBoxError->SetScrollWidth(0);
}

bool tCustomCalcMessager::HasLineText(const QString& Text) const {
    for (int32_t i = 0; i < ListBoxError->count(); ++i)
        if (ListBoxError->item(i)->text() == Text) return true;
    return false;
}

// Adds a message at its sorted place. A message already listed, or one whose translated text is
// already there, is dropped without being counted.
void tCustomCalcMessager::InsertMessage(TCalcMessage* Message) {
    if (!Message || fHiddenMessageTypes.Contains(Message->GetMessageType())) return;
    const QString text = Rtl::Translate(Message->GetMessageText());
    // Gives null for a line without message. The address may be followed here because the list was
    // just cleared and refilled from the container.
    const auto stored = [this](int32_t Row) {
        return reinterpret_cast<TCalcMessage*>(
            ListBoxError->item(Row)->data(cMessageRole).value<quintptr>());
    };
    const int32_t count = ListBoxError->count();
    for (int32_t i = 0; i < count; ++i)
        if (stored(i) == Message || ListBoxError->item(i)->text() == text) return;
    // Direct-focus lines lead, then by kind, then by module number; an equal
    // line stays ahead. A line without message ends the search.
    int32_t pos = 0;
    // Passes the lines that rank before or equal to the new one. With equal focus type and kind,
    // module numbers 1 and 3 in the list and a new 2, the loop stops at 3 and the line goes to
    // position 1; another 3 would go behind the first.
    while (pos < count) {
        const TCalcMessage* line = stored(pos);
        if (!line) break;
        if (line->GetFocusType() != Message->GetFocusType()) {
            if (line->GetFocusType() < Message->GetFocusType()) break;
        } else if (line->GetMessageType() != Message->GetMessageType()) {
            if (line->GetMessageType() > Message->GetMessageType()) break;
        } else if (line->GetModuleNo() > Message->GetModuleNo()) {
            break;
        }
        ++pos;
    }
    InsertObject(pos, text, Message);
    // Reached only for lines really added, so the container's counts equal what the person sees.
    if (fMessageContainer) {
        const tCalcMessageType kind = Message->GetMessageType();
        fMessageContainer->SetCalcMessagesCount(kind,
                                                fMessageContainer->CalcMessagesCount(kind) + 1);
    }
}

// Adds a line without message at the end, once per text. Such a line is grey and has no icon.
void tCustomCalcMessager::InsertText(const QString& Text) {
    const QString text = Rtl::Translate(Text);
    if (HasLineText(text)) return;
    InsertObject(ListBoxError->count(), text, nullptr);
}

// A null object is stored as 0, the mark of a pure text line throughout this class.
void tCustomCalcMessager::InsertObject(int32_t Index, const QString& Text, TCalcMessage* Object) {
    auto* line = new QListWidgetItem(Text);
    line->setData(cMessageRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
    if (Object) {
        line->setData(cImageRole, MessageImageIndex(*Object));
        line->setData(cFocusRole, int(Object->GetFocusType()));
    }
    // The list takes ownership of the line. The index is clamped, so one past either end still
    // inserts.
    ListBoxError->insertItem(std::clamp(Index, 0, int32_t(ListBoxError->count())), line);
}

// The container may have dropped messages since the last rebuild, as that runs with a delay. The
// stored address is therefore only compared with the present messages and never followed; null
// means a text line or a message that is gone.
TCalcMessage* tCustomCalcMessager::LineMessage(int32_t Index) const {
    QListWidgetItem* line = ListBoxError->item(Index);
    if (!line || !fMessageContainer) return nullptr;
    auto* message = reinterpret_cast<TCalcMessage*>(line->data(cMessageRole).value<quintptr>());
    if (!message) return nullptr;
    for (int32_t i = 0; i < fMessageContainer->GetMessageCount(); ++i)
        if (fMessageContainer->GetMessageItem(i) == message) return message;
    return nullptr;
}

// Works from the copied focus type alone, so it holds even when the message no longer exists.
TColor tCustomCalcMessager::LineColor(int32_t Index) const {
    QListWidgetItem* line = ListBoxError->item(Index);
    if (!line || line->data(cMessageRole).value<quintptr>() == 0) return GraphicProc::clGrayText;
    return FocusColor(tFocusType(line->data(cFocusRole).toInt()), false);
}

// The row number is the index, which works only while list and fErrorLinkList are changed
// together.
const tErrorLink* tCustomCalcMessager::LinkOfLine(int32_t Index) const {
    if (Index < 0 || Index >= int32_t(fErrorLinkList.size())) return nullptr;
    return fErrorLinkList[std::size_t(Index)].Link.get();
}


// Collects the items that can cure the message of ACalcItem, finds a control for each and inserts
// them in order. With OrderByTab the first control in tab order is chosen and tab order also
// affects the lines. A null item leaves the list empty and disabled.
void tCustomCalcMessager::ListBoxLinkIIFill(TCalcItem* ACalcItem, bool OrderByTab) {
    const TUpdateBracket bracket(ListBoxLinkII, ListBoxLinkII);
    ListBoxLinkIIClear(true);
    if (ACalcItem) {
        std::vector<TCalcItem*> candidates;
        ACalcItem->GetTroubleMakers(candidates);
        // From here on the item itself is among the candidates, so the list is never empty and
        // size() - 1 below cannot wrap round.
        if (std::find(candidates.begin(), candidates.end(), ACalcItem) == candidates.end())
            candidates.push_back(ACalcItem);
        // Milder trouble makers give way while others remain.
        for (std::size_t i = 0; i < candidates.size() && candidates.size() > 1;) {
            // Warnings, hints and correct states are removed, except for the item itself. From a
            // warning, an error and the item, the error and the item remain. The index moves on
            // only when nothing was erased, as the next candidate slides into the gap.
            const tCalcMessageType type = candidates[i]->GetTroubleType();
            if (candidates[i] != ACalcItem &&
                (type == cmWarning || type == cmHint || type == cmCorrect))
                candidates.erase(candidates.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
        // At most eleven candidates are used: 4 give min(10, 3) + 1 = 4, and 25 give 11.
        const std::size_t taken = std::min<std::size_t>(10, candidates.size() - 1) + 1;
        bool otherDirect = false;
        for (std::size_t c = 0; c < taken; ++c) {
            TCalcItem* candidate = candidates[c];
            std::vector<std::pair<QString, QObject*>> controls;
            if (candidate->GetDisplayState() != dsInvisible)
                candidate->GetFocusableConnectedWinControls(controls);
            // Direct focus is assumed until no focusable control turns up; then any connected
            // control will do, with the weaker ftActivateFocus.
            tFocusType focus = ftDirectFocus;
            if (!controls.empty()) {
                // Remembered for the end, where the item's own line is removed if another item can
                // be edited directly.
                if (candidate != ACalcItem) otherDirect = true;
            } else {
                focus = ftActivateFocus;
                candidate->GetAnyConnectedWinControls(controls);
            }
            if (controls.empty()) {
                // An item of a look-up or property module of the document
                // stands for the document's own item of that name, whose
                // field the window shows.
                TCalcItem* own = CompCalcLink::DocumentsOwnItem(candidate);
                const bool listed =
                    std::any_of(fErrorLinkList.begin(), fErrorLinkList.end(),
                                [own](const TLinkLine& Line) { return Line.Item.data() == own; });
                // Two candidates may lead to the same document item, which must be listed once.
                if (!own || listed || own->GetDisplayState() == dsInvisible) continue;
                focus = ftDirectFocus;
                own->GetFocusableConnectedWinControls(controls);
                if (controls.empty()) {
                    focus = ftActivateFocus;
                    own->GetAnyConnectedWinControls(controls);
                }
                if (controls.empty()) continue;
                // From here the document's item replaces the candidate, so hint, trouble type and
                // link all refer to it.
                candidate = own;
            }
            // Without tab order the first connected control is used. With it, controls at places
            // 7, 3 and 5 give the one at 3.
            QObject* chosen = controls.front().second;
            if (OrderByTab) {
                int32_t best = TabPosition(chosen);
                for (const auto& entry : controls) {
                    const int32_t tab = TabPosition(entry.second);
                    if (tab < best) {
                        best = tab;
                        chosen = entry.second;
                    }
                }
            }
            const tCalcMessageType candidateType = candidate->GetTroubleType();
            const int32_t chosenTab = OrderByTab ? TabPosition(chosen) : -1;
            std::size_t pos = 0;
            // Stops at the first line of lower focus type, or at one that is neither more severe
            // nor, in tab order, earlier. With equal focus and trouble types, lines at tab places
            // 2 and 6 and a new one at 4, the new line goes to position 1.
            while (pos < fErrorLinkList.size()) {
                const tErrorLink& line = *fErrorLinkList[pos].Link;
                if (line.fFocusType < focus) break;
                const bool moreSevere = line.fCalcItem->GetTroubleType() < candidateType;
                const bool earlierTab =
                    OrderByTab && TabPosition(fErrorLinkList[pos].Control.data()) < chosenTab;
                if (!moreSevere && !earlierTab) break;
                ++pos;
            }
            auto* widget = qobject_cast<QWidget*>(chosen);
            // The guarded pointers beside the link turn null when the item or control is
            // destroyed; ListBoxLinkDblClick tests them before it uses either.
            fErrorLinkList.insert(fErrorLinkList.begin() + std::ptrdiff_t(pos),
                                  TLinkLine{std::make_unique<tErrorLink>(candidate, focus, widget),
                                            QPointer<TCalcItem>(candidate),
                                            QPointer<QWidget>(widget)});
            auto* line = new QListWidgetItem(candidate->GetHint(ahAuto));
            line->setData(cLinkImageRole, KindImageIndex(candidateType));
            // Must be the same position as in fErrorLinkList, or a click would lead to another
            // item's control.
            ListBoxLinkII->insertItem(int(pos), line);
        }
        // A message that other trouble makers can take directly does not link to its own item.
        if (otherDirect) {
            // Runs backwards, so that erasing a line does not shift those still to be looked at.
            for (std::size_t i = fErrorLinkList.size(); i-- > 0;) {
                if (fErrorLinkList[i].Link->fCalcItem != ACalcItem) continue;
                fErrorLinkList.erase(fErrorLinkList.begin() + std::ptrdiff_t(i));
                // takeItem hands the line over to the caller, who has to delete it.
                delete ListBoxLinkII->takeItem(int(i));
            }
        }
    }
    // The Return key in the message list and the jump from the menu test this state before they go
    // to the links.
    ListBoxLinkII->setEnabled(ListBoxLinkII->count() > 0);
}

// With false only the link data go, which suits the destructor, where the rows are freed with the
// widget. Otherwise both have to be emptied together.
void tCustomCalcMessager::ListBoxLinkIIClear(bool ClearList) {
    fErrorLinkList.clear();
    if (ClearList) ListBoxLinkII->clear();
}

// Makes the selected line the current message: takes over its help topic and control and fills the
// links. Called after clicks, key moves and rebuilds.
void tCustomCalcMessager::ListBoxErrorClick(QObject*) {
    if (ListBoxError->currentRow() < 0 && ListBoxError->count() > 0) {
        const QSignalBlocker blocker(ListBoxError);
        ListBoxError->setCurrentRow(0);
    }
    const int32_t row = ListBoxError->currentRow();
    TCalcMessage* message = LineMessage(row);
    TCalcItem* item = nullptr;
    if (message) {
        item = message->GetCalcItem();
        fMessageHelpContext = message->GetHelpContext();
        fHelpWinControl = message->GetWinControl();
    } else {
        fMessageHelpContext = 0;
        fHelpWinControl = nullptr;
        QListWidgetItem* line = ListBoxError->item(row);
        // A stored 0 tells the more-messages line from a line whose message has meanwhile left the
        // container; only the former expands the list.
        if (line && line->data(cMessageRole).value<quintptr>() == 0 && fSmartHideHints) {
            // The more-messages line: the full list, whose rebuild selects
            // its leading line and fills the links again.
            SetSmartHideHints(false);
            // The rebuild has already run this method for the new selection, and the line pointer
            // refers to a row that has been deleted.
            return;
        }
    }
    ListBoxLinkIIFill(item, true);
    // The handler receives the help context by reference and can replace the message's own.
    if (message && OnGetHelpContextId)
        OnGetHelpContextId(fMessageHelpContext, message->GetNo(), message->GetCalcItem());
    if (OnListBoxErrorClick) OnListBoxErrorClick(this);
}

// The list ignores the right button itself, so the line under the mouse is selected here, before
// the menu opens. A press below the last line changes nothing but the focus.
void tCustomCalcMessager::ListBoxErrorMouseDown(TCalcMessagerListBox* Sender, QMouseEvent* Event) {
    if (Event->button() != Qt::RightButton) return;
    Sender->setFocus(Qt::MouseFocusReason);
    QListWidgetItem* line = Sender->itemAt(Event->position().toPoint());
    if (!line) return;
    {
        // The handler is called directly below, so the list need not signal the change.
        const QSignalBlocker blocker(Sender);
        Sender->setCurrentItem(line);
    }
    ListBoxErrorClick(Sender);
}

// Return moves on to the links if there are some to go to. It is used up in either case.
bool tCustomCalcMessager::ListBoxErrorKeyPress(TCalcMessagerListBox*, QKeyEvent* Event) {
    if (!ReturnKey(Event)) return false;
    if (ListBoxLinkII->isEnabled() && ListBoxLinkII->isVisibleTo(this))
        ListBoxLinkII->setFocus(Qt::TabFocusReason);
    return true;
}

bool tCustomCalcMessager::ListBoxLinkKeyPress(TCalcMessagerListBox* Sender, QKeyEvent* Event) {
    if (!ReturnKey(Event)) return false;
    ListBoxLinkDblClick(Sender);
    return true;
}

// Reached when the key comes to the messager itself and not to one of its lists, which use it up.
void tCustomCalcMessager::keyPressEvent(QKeyEvent* Event) {
    if (ReturnKey(Event)) {
        Event->accept();
        focusNextChild();
        return;
    }
    TYRKPanel::keyPressEvent(Event);
}

// The full text of the line under the mouse serves as hint, as long lines can be cut off.
void tCustomCalcMessager::ListBoxMouseMove(TCalcMessagerListBox* Sender, QMouseEvent* Event) {
    QListWidgetItem* line = Sender->itemAt(Event->position().toPoint());
    const QString hint = line ? line->text() : QString();
    // Most moves stay on one line; leaving here keeps the hint from being shown anew each time.
    if (hint == Sender->toolTip()) return;
    Sender->setToolTip(hint);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(Event->globalPosition().toPoint(), hint, Sender);
}

// Moves the focus to the control of the selected link in steps: show the control, activate it if
// it must be, then try another control of the item, and finally tell the person that the item
// cannot be changed directly.
void tCustomCalcMessager::ListBoxLinkDblClick(QObject*) {
    if (ListBoxLinkII->count() == 0 || fErrorLinkList.empty()) return;
    if (ListBoxLinkII->currentRow() < 0) {
        const QSignalBlocker blocker(ListBoxLinkII);
        ListBoxLinkII->setCurrentRow(0);
    }
    // Keeps the index valid if the selected row lies beyond the link data.
    const int32_t row =
        std::clamp(ListBoxLinkII->currentRow(), 0, int32_t(fErrorLinkList.size()) - 1);
    const TLinkLine& entry = fErrorLinkList[std::size_t(row)];
    TCalcItem* item = entry.Item.data();
    if (!item) return;
    // Text and pointers are copied before anything is shown, because a rebuild during the steps
    // below would replace both lists.
    const QString text = ListBoxLinkII->item(row)->text();
    QWidget* control = entry.Link->fWinControl ? entry.Control.data() : nullptr;
    // The plain pointer is only tested for null: it tells whether the link had a control, the
    // guarded one whether it still exists. If it had one that is now gone, nothing happens.
    const bool hadControl = entry.Link->fWinControl != nullptr;
    if (hadControl && !control) return;
    if (control && !ExtCalcControls::MakeControlVisible(control, true, true)) {
        // Some controls have to be switched on before they can be shown. They are recognised by
        // having both properties, and the next step tries them again.
        const QVariant canActivate = control->property("CanActivate");
        if (canActivate.isValid() && control->property("Activate").isValid() &&
            canActivate.toBool())
            control->setProperty("Activate", 1);
    }
    if (control && ExtCalcControls::MakeControlVisible(control, true, true)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A control that is disabled ends the attempt without a message.
    if (control && !control->isEnabled()) return;
    // Asked afresh, as the controls connected to the item may have changed since the links were
    // filled.
    std::vector<std::pair<QString, QObject*>> focusable;
    item->GetFocusableConnectedWinControls(focusable);
    if (!focusable.empty() &&
        ExtCalcControls::MakeControlVisible(focusable.front().second, true, true)) {
        if (auto* widget = qobject_cast<QWidget*>(focusable.front().second)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    YRKComCtrls::YRKMessageDlg(rsCannotChangeDirectly.FormatText({text}), mtInformation, {mbOK}, 0);
}

// Always takes the first link, whatever row was selected before.
void tCustomCalcMessager::JumpToNextTroubleMaker(QObject*) {
    if (!ListBoxLinkII->isEnabled() || ListBoxLinkII->count() == 0) return;
    {
        const QSignalBlocker blocker(ListBoxLinkII);
        ListBoxLinkII->setCurrentRow(0);
    }
    ListBoxLinkDblClick(ListBoxLinkII);
}

void tCustomCalcMessager::CallHelp(QObject*) {
    setFocus(Qt::OtherFocusReason);
    // Without a help object only the focus changes.
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(0, false, true);
}

void tCustomCalcMessager::ToggleMessageClass(QObject* Sender) {
    const int32_t tag = TagOf(Sender);
    // The tag becomes an index into the arrays per kind, so a value outside the range must stop
    // here.
    if (tag < tiError || tag > tiMissingParameter) return;
    const auto icon = TTroubleIcon(tag);
    SetWantMessageClassVisible(icon, !fMessageClassVisible[icon]);
}

void tCustomCalcMessager::ToggleToolBarVisible(QObject*) {
    // Goes by the stored flag, not by the check mark, which Qt has already flipped.
    SetWantMessageClassToggler(!FWantMessageClassToggler);
}

// Sets every text that depends on the language. The constructor calls it last, since buttons and
// actions must exist.
void tCustomCalcMessager::DoAfterTranslate() {
    for (int32_t i = tiError; i <= tiMissingParameter; ++i) {
        const auto icon = TTroubleIcon(i);
        const QString caption = TroubleIconCaption(icon);
        ToolButonTroubleIcons[icon]->SetHint(caption);
        MessageMenuItems[icon]->setText(caption);
    }
    HelpMenuItem->setText(rsShowMessageHelp());
    HelpMenuItem->setToolTip(rsShowMessageHelp());
    JumpMenuItem->setText(rsJumpToNextTroubleMaker());
    JumpMenuItem->setToolTip(rsJumpToNextTroubleMaker());
    ShowToolBarMenuItem->setText(rsSelectionButtons());
}

// At most six lines are shown without scrolling. With the bottom panel at 5, four lines need 4 *
// cLineHeight + 11, and ten lines get the height for six. An empty list folds the panel to 0.
void tCustomCalcMessager::DoAutoSize() {
    if (!fAutoSize) return;
    const int32_t lines = ListBoxError->count();
    setFixedHeight(lines == 0 ? 0 : std::min(lines, 6) * cLineHeight + PanelBottom->height() + 6);
}

// Remembers the number even when no picture is available yet, so that SetImages can supply the
// icon later.
void tCustomCalcMessager::SetMenuItemImage(QAction* Item, int32_t Index) {
    Item->setProperty("ImageIndex", Index);
    const QImage image = FImages ? FImages->Image(Index) : QImage();
    Item->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void tCustomCalcMessager::ShowPopupMenu(QWidget* Source, const QPoint& Pos) {
    const auto* view = qobject_cast<QAbstractScrollArea*>(Source);
    // For a scroll area Qt gives the position relative to the viewport, for other widgets relative
    // to the widget itself.
    const QPoint global = view ? view->viewport()->mapToGlobal(Pos) : Source->mapToGlobal(Pos);
    PopupMenu1->popup(global);
}

// Tells whether a picture was drawn, so that the caller moves the text only when there is one.
bool tCustomCalcMessager::DrawIcon(QPainter& Canvas, const TRect& Rect, int32_t X,
                                   int32_t Index) const {
    const TImageCollectionItem* picture =
        FImageCollection ? FImageCollection->Item(Index) : nullptr;
    if (!picture) return false;
    const int32_t w = YRKProcs::Scale(11);
    const int32_t h = YRKProcs::Scale(13);
    const QImage image = picture->Image(w, h);
    if (image.isNull()) return false;
    // Centres the picture in the line: in one 17 high, a picture 13 high starts at 8 - 6 = 2.
    const int32_t top = Rect.Top + Rect.Height() / 2 - h / 2;
    Canvas.drawImage(QRect(Rect.Left + X, top, w, h), image);
    return true;
}

// Paints the icon, a help sign if the message has a topic, then the text. The offset grows by one
// icon width for each picture actually drawn.
void tCustomCalcMessager::DrawMessageLine(int32_t Index, const TRect& Rect, TOwnerDrawState State,
                                          QPainter& Canvas) {
    QListWidgetItem* line = ListBoxError->item(Index);
    if (!line) return;
    const bool hasMessage = line->data(cMessageRole).value<quintptr>() != 0;
    Canvas.fillRect(Rect.ToQRect(), Canvas.brush());
    int32_t offset = 2;
    if (hasMessage && DrawIcon(Canvas, Rect, offset, line->data(cImageRole).toInt()))
        offset += YRKProcs::Scale(13);
    // Goes through LineMessage, as the handler needs a live message. If it has gone, the line is
    // still painted, without the help sign.
    if (TCalcMessage* message = LineMessage(Index);
        message && FImageCollection && OnGetHelpContextId) {
        int32_t helpContext = 0;
        OnGetHelpContextId(helpContext, message->GetNo(), message->GetCalcItem());
        if (helpContext != 0 && DrawIcon(Canvas, Rect, offset, cImageHelp))
            offset += YRKProcs::Scale(13);
    }
    // A selected line keeps the pen already set on the canvas.
    if (!(State & odSelected)) Canvas.setPen(GraphicProc::ToQColor(LineColor(Index)));
    const QString text = line->text();
    GraphicProc::DrawFormatText(text, Canvas,
                                TRect{Rect.Left + offset, Rect.Top + 1, Rect.Right, Rect.Bottom},
                                false, taLeftJustify, false);
    // The width is known only from painting, so the scroll range grows as wider lines come into
    // view.
    const int32_t right =
        Rect.Left + offset + GraphicProc::GetFormatTextExtent(text, Canvas).width();
    if (right > FTextWidth) {
        FTextWidth = right;
        // Not while the list paints.
        if (fShowHorizontalScrollBar)
            QMetaObject::invokeMethod(
                ListBoxError,
                [list = QPointer<TCalcMessagerListBox>(ListBoxError), this] {
                    // Tested again because the call runs later, when the scroll bar may have been
                    // switched off. It takes the widest value known by then.
                    if (list && fShowHorizontalScrollBar) list->SetScrollWidth(FTextWidth);
                },
                Qt::QueuedConnection);
    }
}

// Needs both the row and its link data; a row without link is not painted. The text starts at a
// fixed offset, so the lines align even where an icon is missing.
void tCustomCalcMessager::DrawLinkLine(int32_t Index, const TRect& Rect, TOwnerDrawState State,
                                       QPainter& Canvas) {
    QListWidgetItem* line = ListBoxLinkII->item(Index);
    const tErrorLink* link = LinkOfLine(Index);
    if (!line || !link) return;
    Canvas.fillRect(Rect.ToQRect(), Canvas.brush());
    DrawIcon(Canvas, Rect, 2, line->data(cLinkImageRole).toInt());
    const int32_t offset = 2 + YRKProcs::Scale(13);
    if (!(State & odSelected))
        Canvas.setPen(GraphicProc::ToQColor(FocusColor(link->fFocusType, true)));
    GraphicProc::DrawFormatText(line->text(), Canvas,
                                TRect{Rect.Left + offset, Rect.Top + 1, Rect.Right, Rect.Bottom},
                                false, taLeftJustify, false);
}

// ---- TCalcMessager ----

TCalcMessager::TCalcMessager(QWidget* AOwner) : tCustomCalcMessager(AOwner) {
    SetSmartHideHints(true);
    // Repeated with the unchanged value because the base constructor ran its own setter; this one
    // also adapts PanelLeft.
    SetWantMessageClassToggler(GetWantMessageClassToggler());
}

// The margin has to be set after the base method, which decides whether the tool bar is shown.
void TCalcMessager::SetWantMessageClassToggler(bool Value) {
    tCustomCalcMessager::SetWantMessageClassToggler(Value);
    PanelLeft->setVisible(ToolbarIcons->isHidden());
}

// ---- TFilteredCalcMessager ----

TFilteredCalcMessager::TFilteredCalcMessager(QWidget* AOwner) : tCustomCalcMessager(AOwner) {
    resize(width(), 137);
    PanelLeft->setVisible(false);
    Panel1->resize(250, Panel1->height());
    // The lists stand one above the other here, so the minimum widths give way to minimum heights
    // that leave room for one line each.
    Splitter1->setOrientation(Qt::Vertical);
    const int32_t minimum = YRKProcs::Scale(cLineHeight) + YRKProcs::Scale(4);
    ListBoxError->setMinimumWidth(0);
    ListBoxLinkII->setMinimumWidth(0);
    ListBoxError->setMinimumHeight(minimum);
    ListBoxLinkII->setMinimumHeight(minimum);
    // Only the height is a preference; a width of 0 falls back to the list's own hint.
    ListBoxLinkII->SetPreferredSize(QSize(0, 75));
    ListBoxError->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetShowHorizontalScrollBar(true);
}

TCalcItem* TFilteredCalcMessager::GetCalcItem() const {
    return fCalcItem.data();
}

// The new selection of messages appears after the timer's delay, so quick changes of the item cost
// one rebuild.
void TFilteredCalcMessager::SetCalcItem(TCalcItem* Value) {
    if (Value == fCalcItem.data()) return;
    fCalcItem = Value;
    AfterCalculate();
}

void TFilteredCalcMessager::InsertMessage(TCalcMessage* Message) {
    // While no item is set, this lets through just those messages that have no item either.
    if (!Message || Message->GetCalcItem() != fCalcItem.data()) return;
    tCustomCalcMessager::InsertMessage(Message);
}

// With a container the limit equals its number of messages, which the count of listed ones cannot
// exceed, so the list is not cut by it.
int32_t TFilteredCalcMessager::MessageLimit() const {
    TCalcMessageContainer* container = GetMessageContainer();
    return container ? container->GetMessageCount() : cMessageLimit;
}
