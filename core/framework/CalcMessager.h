// The message list controls: the strip at the foot of a module window and the
// body of the trouble-maker window. They list the messages of one message
// container with an icon of their kind, name the items responsible for the
// selected message (its trouble makers) and jump to their input controls;
// kind switches on a tool bar and in a pop-up menu filter the list.
#pragma once

#include "base/controls/YRKStdCtrls.h"
#include "base/forms/GraphicProc.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QListWidgetItem;
class QMenu;
class QSplitter;
class QTimer;
class TCalcItem;
class TImageCollection;
class TImageList;
class TYRKToolBar;
class TYRKToolButton;
class tCustomCalcMessager;

// One entry per kind switch.
template <typename T> using TTroubleIconArray = TEnumArray<TTroubleIcon, T, tiMissingParameter + 1>;

// Asked for the help context of a message; the handler may replace HelpContext.
using TGetHelpContext =
    std::function<void(int32_t& HelpContext, int32_t MessageNo, TCalcItem* CalcItem)>;

namespace CalcMessager {

inline constexpr int32_t cLineHeight = 17;
inline constexpr int32_t cRefreshDelay = 500;
// A TCalcMessager lists at most this many messages plus one.
inline constexpr int32_t cMessageLimit = 40;
// HelpContext without a help context of the message.
inline constexpr int32_t cNoHelpContext = -13;
// Indexes into the image collection and the image list of the tool bar.
inline constexpr int32_t cImageKindOn = 6;
inline constexpr int32_t cImageKindOff = 22;
inline constexpr int32_t cImageJump = 12;
inline constexpr int32_t cImageHelp = 15;

extern const TResourceString rsMoreMessages;
extern const TResourceString rsShowMessageHelp;
extern const TResourceString rsJumpToNextTroubleMaker;
extern const TResourceString rsSelectionButtons;
extern const TResourceString rsCannotChangeDirectly;

// The switch of a message kind.
TTroubleIcon TroubleIconOf(tCalcMessageType Kind);
// The switch's caption: the type text of its message class, translated.
QString TroubleIconCaption(TTroubleIcon Icon);
// The icon of a message line: by its kind, else by its class.
int32_t MessageImageIndex(const TCalcMessage& Message);
// The icon of a link line: by the trouble type of its item.
int32_t KindImageIndex(tCalcMessageType Kind);
// Text colour of an unselected line by its focus kind; link lines show
// ftNoFocus in silver.
TColor FocusColor(tFocusType Focus, bool LinkLine);
// Index of the control in the tab order of its outermost parent; -1 when absent.
int32_t TabPosition(const QObject* Control);

} // namespace CalcMessager

// A list box of the control: owner-drawn lines of fixed height whose mouse
// and key events go to the control.
class TCalcMessagerListBox : public TYRKCustomListBox {
    Q_OBJECT

public:
    explicit TCalcMessagerListBox(QWidget* Owner = nullptr);

    bool IsOwnerDrawn() const override { return true; }
    void DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State,
                  QPainter& Canvas) override;
    void MeasureItem(int32_t Index, int32_t& Height) const override;
    // Horizontal scroll range in pixels; below 0 the list's own.
    void SetScrollWidth(int32_t Value);
    // The size the list asks for in a splitter.
    void SetPreferredSize(QSize Value);
    QSize sizeHint() const override;

    std::function<void(TCalcMessagerListBox* Sender, int32_t Index, const TRect& Rect,
                       TOwnerDrawState State, QPainter& Canvas)>
        OnDrawItem;
    // Fired when a click or a key changes the selection.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // A handler that returns true consumes the key.
    std::function<bool(TCalcMessagerListBox* Sender, QKeyEvent* Event)> OnKeyPress;
    std::function<void(TCalcMessagerListBox* Sender, QMouseEvent* Event)> OnMouseDown;
    std::function<void(TCalcMessagerListBox* Sender, QMouseEvent* Event)> OnMouseMove;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void updateGeometries() override;

private:
    int32_t fScrollWidth = -1;
    QSize fPreferredSize;
};

// All behaviour of the message list controls.
class tCustomCalcMessager : public TYRKPanel, public ICalcMessager {
    Q_OBJECT
    Q_PROPERTY(TCalcMessageContainer* CalcMessageContainer READ GetMessageContainer WRITE
                   SetMessageContainer)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE SetAutoSize)
    Q_PROPERTY(int LinkBoxWidth READ GetLinkBoxWidth WRITE SetLinkBoxWidth)
    Q_PROPERTY(int LinkBoxHeight READ GetLinkBoxHeight WRITE SetLinkBoxHeight)
    Q_PROPERTY(bool HideLinkBox READ GetHideLinkBox WRITE SetHideLinkBox)
    Q_PROPERTY(bool WantMessageClassToggler READ GetWantMessageClassToggler WRITE
                   SetWantMessageClassToggler)
    Q_PROPERTY(bool SmartHideHints READ GetSmartHideHints WRITE SetSmartHideHints)
    Q_PROPERTY(bool ShowHorizontalScrollBar READ GetShowHorizontalScrollBar WRITE
                   SetShowHorizontalScrollBar)
    Q_PROPERTY(int HelpContext READ GetHelpContext WRITE SetHelpContext)
    Q_PROPERTY(bool TabOnReturn READ GetTabOnReturn WRITE SetTabOnReturn)

public:
    explicit tCustomCalcMessager(QWidget* AOwner = nullptr);
    // Detaches from the container and stops the refresh delay.
    ~tCustomCalcMessager() override;

    // The container shown; a new one is attached and shown after the delay,
    // none empties the lists.
    virtual TCalcMessageContainer* GetMessageContainer() const { return fMessageContainer; }
    void SetMessageContainer(TCalcMessageContainer* Value) override;
    tsCalcMessageTypes GetHiddenMessages() const { return fHiddenMessageTypes; }
    void SetHiddenMessages(tsCalcMessageTypes Value) override;
    bool GetAutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);
    virtual int32_t GetLinkBoxWidth() const;
    virtual void SetLinkBoxWidth(int32_t Value);
    virtual int32_t GetLinkBoxHeight() const;
    virtual void SetLinkBoxHeight(int32_t Value);
    bool GetHideLinkBox() const { return fHideLinkBox; }
    void SetHideLinkBox(bool Value);
    bool GetWantMessageClassToggler() const { return FWantMessageClassToggler; }
    virtual void SetWantMessageClassToggler(bool Value);
    bool GetSmartHideHints() const { return fSmartHideHints; }
    // A new value rebuilds at once.
    void SetSmartHideHints(bool Value) override;
    bool GetShowHorizontalScrollBar() const { return fShowHorizontalScrollBar; }
    void SetShowHorizontalScrollBar(bool Value);
    // Image list of the tool bar and the menu, not owned.
    const TImageList* GetImages() const { return FImages; }
    void SetImages(const TImageList* Value);
    // The selected message's help context, or -13 when it has none.
    int32_t GetHelpContext() const;
    // Hands the current help context to the child controls; the value
    // written is not used.
    void SetHelpContext(int32_t Value);
    bool GetTabOnReturn() const { return fTabOnReturn; }
    void SetTabOnReturn(bool Value) { fTabOnReturn = Value; }
    bool GetWantMessageClassVisible(TTroubleIcon Icon) const { return fMessageClassVisible[Icon]; }
    void SetWantMessageClassVisible(TTroubleIcon Icon, bool Value);
    // The kind buttons show: wanted, or a switch is off.
    bool MessageClassTogglerVisible() const;
    virtual bool GetEmpty() const;
    // Lines of the message list, the more-messages line included.
    virtual int32_t GetNoOfMessages() const;
    QWidget* GetHelpWinControl() const { return fHelpWinControl; }
    bool GetPrinting() const { return fPrinting; }
    // A new value rebuilds at once.
    void SetPrinting(bool Value);

    // Rebuilds now.
    void Refresh();
    void RefreshMessages() override { Refresh(); }
    // Restarts the refresh delay.
    void AfterCalculate() override;
    // Rebuilds the lines; the timer's event.
    virtual void DoAfterCalculate(QObject* Sender);
    // Empties the message list.
    void Clear();
    // Inserts a line for the message at its place, unless it is hidden or a
    // line with its text exists.
    virtual void InsertMessage(TCalcMessage* Message);
    // Appends a line without message, unless one with the translated text exists.
    void InsertText(const QString& Text);
    void InsertObject(int32_t Index, const QString& Text, TCalcMessage* Object);
    // Fills the link list with the trouble makers of the item.
    void ListBoxLinkIIFill(TCalcItem* ACalcItem, bool OrderByTab);
    // Frees the link objects; with ClearList also empties the link list.
    virtual void ListBoxLinkIIClear(bool ClearList);
    void JumpToNextTroubleMaker(QObject* Sender);
    void CallHelp(QObject* Sender);
    // Inverts the switch whose ordinal is the sender's tag.
    void ToggleMessageClass(QObject* Sender);
    void ToggleToolBarVisible(QObject* Sender);
    // Sets the captions and hints again in the current language.
    void DoAfterTranslate();

    // Selects the message line and fills its links; the click of the message list.
    virtual void ListBoxErrorClick(QObject* Sender);
    // Jumps to the control of the selected link; click and double click of the link list.
    virtual void ListBoxLinkDblClick(QObject* Sender);
    virtual void ListBoxLinkClick(QObject*) {}
    virtual void ListBoxLinkExit(QObject*) {}

    // The message of a line; nullptr for the more-messages line, an index out
    // of range and a message the container no longer holds.
    TCalcMessage* LineMessage(int32_t Index) const;
    // The colour of an unselected message line.
    TColor LineColor(int32_t Index) const;
    const tErrorLink* LinkOfLine(int32_t Index) const;
    // Widest drawn message line in pixels.
    int32_t TextWidth() const { return FTextWidth; }

    TYRKPanel* Panel1 = nullptr;
    TYRKPanel* PanelBottom = nullptr;
    TYRKPanel* PanelLeft = nullptr;
    TYRKPanel* PanelRight = nullptr;
    QSplitter* Splitter1 = nullptr;
    TCalcMessagerListBox* ListBoxError = nullptr;
    TCalcMessagerListBox* ListBoxLinkII = nullptr;
    TYRKToolBar* ToolbarIcons = nullptr;
    TYRKPopupMenu* PopupMenu1 = nullptr;
    TTroubleIconArray<TYRKToolButton*> ToolButonTroubleIcons{};
    TTroubleIconArray<QAction*> MessageMenuItems{};
    QAction* HelpMenuItem = nullptr;
    QAction* JumpMenuItem = nullptr;
    QAction* ShowToolBarMenuItem = nullptr;
    // Single shot; the refresh delay.
    QTimer* Timer() const { return fTimer; }

    // Published events.
    TNotifyEvent OnErrorOccured;
    TNotifyEvent OnNoMoreErrors;
    TGetHelpContext OnGetHelpContextId;
    TNotifyEvent OnListBoxErrorClick;
    // The mouse-move handler of the message list; replaces the built-in hints.
    std::function<void(QObject* Sender, QMouseEvent* Event)> OnMouseMove;

protected:
    virtual void DoNoMoreErrors();
    virtual void DoErrorOccured();
    // The most messages a rebuild lists, less one.
    virtual int32_t MessageLimit() const;
    virtual void ListBoxMouseMove(TCalcMessagerListBox* Sender, QMouseEvent* Event);
    virtual bool ListBoxLinkKeyPress(TCalcMessagerListBox* Sender, QKeyEvent* Event);
    virtual void ListBoxErrorMouseDown(TCalcMessagerListBox* Sender, QMouseEvent* Event);
    virtual bool ListBoxErrorKeyPress(TCalcMessagerListBox* Sender, QKeyEvent* Event);
    void DoAutoSize();
    void keyPressEvent(QKeyEvent* Event) override;

    bool fDestroying = false;

private:
    struct TLinkLine {
        std::unique_ptr<tErrorLink> Link;
        // Item and control may go before the next rebuild.
        QPointer<TCalcItem> Item;
        QPointer<QWidget> Control;
    };

    void DrawMessageLine(int32_t Index, const TRect& Rect, TOwnerDrawState State, QPainter& Canvas);
    void DrawLinkLine(int32_t Index, const TRect& Rect, TOwnerDrawState State, QPainter& Canvas);
    // Draws image Index of the collection at X, centred in Rect; false when
    // the collection lacks it.
    bool DrawIcon(QPainter& Canvas, const TRect& Rect, int32_t X, int32_t Index) const;
    void SetMenuItemImage(QAction* Item, int32_t Index);
    bool HasLineText(const QString& Text) const;
    void ShowPopupMenu(QWidget* Source, const QPoint& Pos);

    bool fAutoSize = false;
    std::vector<TLinkLine> fErrorLinkList;
    tsCalcMessageTypes fHiddenMessageTypes{cmNoLink};
    bool fTabOnReturn = true;
    TCalcMessageContainer* fMessageContainer = nullptr;
    bool fHideLinkBox = false;
    int32_t fMessageHelpContext = 0;
    int32_t fHelpContext = 0;
    QPointer<QWidget> fHelpWinControl;
    QTimer* fTimer = nullptr;
    bool FWantMessageClassToggler = false;
    bool fSmartHideHints = false;
    bool fPrinting = false;
    const TImageCollection* FImageCollection = nullptr;
    const TImageList* FImages = nullptr;
    int32_t FTextWidth = 0;
    bool fShowHorizontalScrollBar = false;
    TTroubleIconArray<bool> fMessageClassVisible{};
};

// The message list of the module windows and curve windows: cuts long lists
// and hides its left margin while the kind buttons show.
class TCalcMessager : public tCustomCalcMessager {
    Q_OBJECT
public:
    explicit TCalcMessager(QWidget* AOwner = nullptr);
    void SetWantMessageClassToggler(bool Value) override;
};

// Lists only the messages whose main item is CalcItem, without a limit; the
// body of the trouble-maker window.
class TFilteredCalcMessager : public tCustomCalcMessager {
    Q_OBJECT
public:
    explicit TFilteredCalcMessager(QWidget* AOwner = nullptr);

    TCalcItem* GetCalcItem() const;
    // A new item restarts the refresh delay.
    void SetCalcItem(TCalcItem* Value);
    // Nullptr passes the messages without main item.
    void InsertMessage(TCalcMessage* Message) override;

protected:
    int32_t MessageLimit() const override;

private:
    QPointer<TCalcItem> fCalcItem;
};
