// The in-house descendants of the common controls, so that every window uses
// them and their behaviour changes in one place: a rich edit that can keep
// its paragraphs uniform, a tree view with copy, cut and paste of nodes, a
// status bar whose panels show Greek-letter tags, and a tool bar of buttons
// with image index, hint, tag and click handler. The common controls without
// behaviour of their own are the toolkit's widgets under the in-house names.
// The dictionary and message dialog of the same unit are in YRKComCtrls.h,
// apart from the widgets so that code without windows stays free of them.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/UsefulClasses.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QStatusBar>
#include <QString>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QDateTimeEdit;
class QHeaderView;
class QKeySequenceEdit;
class QLabel;
class QMenu;
class QMimeData;
class QPainter;
class QProgressBar;
class QSlider;
class QSpinBox;
class QTabBar;
class QTabWidget;
class TEventList;
class TImageList;
class TYRKPopupMenu;
// The in-house image list with stretched drawing is in base/controls/YRKControls.h.
class TYRKImageList;

using TYRKTabControl = QTabBar;
using TYRKPageControl = QTabWidget;
using TYRKTrackBar = QSlider;
using TYRKProgressBar = QProgressBar;
using TYRKCustomUpDown = QSpinBox;
using TYRKUpDown = QSpinBox;
using TYRKCustomHotKey = QKeySequenceEdit;
using TYRKHotKey = QKeySequenceEdit;
// Shows an animation through a QMovie.
using TYRKAnimate = QLabel;
using TYRKDateTimePicker = QDateTimeEdit;
// List views show their items in columns.
using TYRKCustomListView = QTreeWidget;
using TYRKListView = QTreeWidget;
using TYRKHeaderControl = QHeaderView;
using TYRKCoolBar = QToolBar;

// Rich edit. With CanChangeAlignment off every paragraph keeps the control's
// alignment, no indents and no numbering, also after a paste.
class TYRKCustomRichEdit : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool CanChangeAlignment READ CanChangeAlignment WRITE SetCanChangeAlignment)

public:
    explicit TYRKCustomRichEdit(QWidget* Owner = nullptr);

    bool CanChangeAlignment() const { return FCanChangeAlignment; }
    // Switching it off makes the paragraphs uniform at once.
    void SetCanChangeAlignment(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    // Aligns the whole text.
    void SetAlignment(TAlignment Value);

protected:
    void insertFromMimeData(const QMimeData* Source) override;

private:
    void MakeParagraphsUniform();

    bool FCanChangeAlignment = true;
    TAlignment FAlignment = taLeftJustify;
};

class TYRKRichEdit : public TYRKCustomRichEdit {
    Q_OBJECT
public:
    explicit TYRKRichEdit(QWidget* Owner = nullptr);
};

// What the tree's pop-up menu may do; all off at first.
class TCopyOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool CanCopy READ CanCopy WRITE SetCanCopy)
    Q_PROPERTY(bool CanCut READ CanCut WRITE SetCanCut)
    Q_PROPERTY(bool CanPaste READ CanPaste WRITE SetCanPaste)

public:
    explicit TCopyOptions(QObject* Owner = nullptr);

    bool CanCopy() const { return FCanCopy; }
    bool CanCut() const { return FCanCut; }
    bool CanPaste() const { return FCanPaste; }
    // Each setter fires OnChange on a change.
    void SetCanCopy(bool Value);
    void SetCanCut(bool Value);
    void SetCanPaste(bool Value);

    TNotifyEvent OnChange;

private:
    void Change(bool& Field, bool Value);

    bool FCanCopy = false;
    bool FCanCut = false;
    bool FCanPaste = false;
};

// Asked before a paste; NewChild false pastes before the selected node
// instead of as its leading child.
using TPasteItemEvent = std::function<void(QObject* Sender, bool& NewChild)>;

// Tree view whose nodes can be copied, cut and pasted through a pop-up menu.
// A node's data pointer and image indices are kept in the node.
class TYRKCustomTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TYRKCustomTreeView(QWidget* Owner = nullptr);
    // Fires OnFree with the tree.
    ~TYRKCustomTreeView() override;

    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }
    TCopyOptions* CopyOptions() const { return FCopyOptions.get(); }
    bool CutAndPaste() const { return FCutAndPaste; }
    // On: the copy, cut and paste menu becomes the tree's pop-up menu.
    void SetCutAndPaste(bool Value);
    // The tree's pop-up menu; nullptr until one is set.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value);
    TYRKPopupMenu* CutPastePopup() const { return FCutPastePopup.get(); }
    // A right-button press selects the node under the mouse.
    bool RightChangeSelected() const { return FRightChangeSelected; }
    void SetRightChangeSelected(bool Value) { FRightChangeSelected = Value; }

    // Image lists, not owned: Images shows the nodes' icons; the big and the
    // small list keep node pictures in 32 and 16 pixels in step.
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);
    TImageList* ImageListBig() const { return FImageListBig; }
    void SetImageListBig(TImageList* Value) { FImageListBig = Value; }
    TImageList* ImageListSmall() const { return FImageListSmall; }
    void SetImageListSmall(TImageList* Value) { FImageListSmall = Value; }

    // The node held for pasting; nullptr when none.
    QTreeWidgetItem* ClipNode() const { return FClipNode; }
    // The selected node becomes the held node; a cut node is shown dimmed.
    void Copy();
    void Cut();
    // A cut node moves, a copied node is duplicated with its children: as the
    // leading child of the selected node, or before it when OnPasteItem says
    // so. Nothing without a held node or a selected node, and a cut node is
    // never moved into its own branch.
    void Paste();
    // Whether a paste makes the node the selected node's leading child: yes,
    // unless OnPasteItem says otherwise.
    virtual bool NewChild();

    // The earliest node in tree order whose data pointer is Data.
    QTreeWidgetItem* NodeByData(const void* Data) const;
    void SetNodeCaption(QTreeWidgetItem* Node, const QString& Text);
    // Finds or adds the picture in the image lists and shows it on the node; a
    // null picture shows image 0.
    void SetNodeIcon(QTreeWidgetItem* Node, const QImage& Bitmap);
    // The earliest image of Images with exactly the pixels of Bitmap; -1 when none.
    int32_t IndexOfBitmap(const QImage& Bitmap) const;

    static void* NodeData(const QTreeWidgetItem* Node);
    static void SetNodeData(QTreeWidgetItem* Node, void* Data);
    static int32_t NodeImageIndex(const QTreeWidgetItem* Node);
    static int32_t NodeSelectedIndex(const QTreeWidgetItem* Node);
    // Shows the image of Images as the node's icon.
    void SetNodeImageIndex(QTreeWidgetItem* Node, int32_t ImageIndex, int32_t SelectedIndex);
    static bool NodeCut(const QTreeWidgetItem* Node);
    // A cut node is drawn dimmed.
    static void SetNodeCut(QTreeWidgetItem* Node, bool Value);

    TPasteItemEvent OnPasteItem;
    TEventList* OnFree() const { return FOnFree.get(); }

protected:
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;

private:
    void UpdateMenuItems();
    void SetClipNode(QTreeWidgetItem* Node, bool IsCut);
    void NodesRemoved(const QModelIndex& Parent, int First, int Last);
    int32_t FindOrAdd(TImageList& List, const QImage& Bitmap, int32_t Size);

    bool FAutoExpand = false;
    bool FAutoScroll = false;
    QTreeWidgetItem* FClipNode = nullptr;
    bool FMovingNode = false;
    std::unique_ptr<TCopyOptions> FCopyOptions;
    bool FCutAndPaste = false;
    std::unique_ptr<TYRKPopupMenu> FCutPastePopup;
    QMenu* FPopupMenu = nullptr;
    TImageList* FImages = nullptr;
    TImageList* FImageListBig = nullptr;
    TImageList* FImageListSmall = nullptr;
    bool FRightChangeSelected = false;
    std::unique_ptr<TEventList> FOnFree;
};

class TYRKTreeView : public TYRKCustomTreeView {
    Q_OBJECT
public:
    explicit TYRKTreeView(QWidget* Owner = nullptr);
};

class TYRKStatusBar;

// One panel of a status bar.
class TYRKStatusPanel {
public:
    explicit TYRKStatusPanel(TYRKStatusBar* Owner) : FOwner(Owner) {}

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    // Pixels; the last panel reaches to the end of the bar.
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

private:
    TYRKStatusBar* FOwner;
    QString FText;
    int32_t FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
};

using TDrawPanelEvent = std::function<void(TYRKStatusBar* StatusBar, TYRKStatusPanel* Panel,
                                           QPainter& Canvas, const QRect& Rect)>;

// Status bar of panels side by side. With WantGreek the panels' texts show
// Greek-letter tags as their letters.
class TYRKStatusBar : public QStatusBar {
    Q_OBJECT
    Q_PROPERTY(bool WantGreek READ WantGreek WRITE SetWantGreek)

public:
    explicit TYRKStatusBar(QWidget* Owner = nullptr);
    ~TYRKStatusBar() override;

    bool WantGreek() const { return FWantGreek; }
    void SetWantGreek(bool Value);

    int32_t PanelCount() const { return int32_t(FPanels.size()); }
    // nullptr for an index out of range.
    TYRKStatusPanel* Panels(int32_t Index) const;
    TYRKStatusPanel* AddPanel();
    void ClearPanels();
    // Panels follow each other with a gap of Scale(4) pixels.
    QRect PanelRect(int32_t Index) const;
    static int32_t PanelGap();

    // Called after a panel was drawn.
    TDrawPanelEvent OnDrawPanel;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FWantGreek = true;
    std::vector<std::unique_ptr<TYRKStatusPanel>> FPanels;
};

class TYRKToolBar;

enum TToolButtonStyle : uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// Button of a TYRKToolBar: its picture is an index into the bar's images.
class TYRKToolButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TYRKToolButton(QWidget* Owner = nullptr);

    // -1: no picture.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }
    QString Hint() const;
    void SetHint(const QString& Value);
    QString Caption() const;
    void SetCaption(const QString& Value);
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    // Off: the button is at least the bar's button size.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // The menu of a drop-down button.
    void SetDropdownMenu(QMenu* Value);
    // The bar the button is on; nullptr when none.
    TYRKToolBar* ToolBar() const;
    // Takes the picture from the bar's images again.
    void RefreshImage();

    QSize sizeHint() const override;

    // Fired with the button when it is clicked.
    TNotifyEvent OnClick;
    // Fired with the button when its drop-down arrow is pressed, before the menu shows.
    TNotifyEvent OnArrowClick;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    int32_t FImageIndex = -1;
    int32_t FTag = 0;
    TToolButtonStyle FStyle = tbsButton;
    bool FAutoSize = false;
};

// Tool bar of TYRKToolButtons with pictures from one image list.
class TYRKToolBar : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE SetShowCaptions)

public:
    explicit TYRKToolBar(QWidget* Owner = nullptr);

    const TImageList* Images() const { return FImages; }
    // The buttons take their pictures from the list; nullptr removes them.
    void SetImages(const TImageList* Value);
    bool ShowCaptions() const { return FShowCaptions; }
    // Buttons of style button, check and drop-down size themselves to their
    // captions while captions are shown.
    void SetShowCaptions(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    int32_t ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int32_t Value);
    int32_t ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int32_t Value);

    int32_t ButtonCount() const;
    // The buttons in their order on the bar; nullptr for an index out of range.
    TYRKToolButton* GetButton(int32_t Index) const;
    // Appends a button; separators and dividers ignore the other arguments.
    TYRKToolButton* AddButton(const QString& Caption, int32_t ImageIndex, const QString& Hint,
                              int32_t Tag, TNotifyEvent OnClick,
                              TToolButtonStyle Style = tbsButton);

private:
    void ResizeButtons();

    const TImageList* FImages = nullptr;
    bool FShowCaptions = false;
    bool FAutoSize = false;
    int32_t FButtonWidth = 23;
    int32_t FButtonHeight = 22;
};
