// The page control of a module window and the navigation bar that mirrors
// it (one group per page, one entry per group box with a head line), with the
// search combo box of the window's tool bar that shows the typed filter in
// bold in every entry.
#pragma once

#include "base/forms/GraphicProc.h"
#include "core/controls/AAGroupBox.h"
#include "core/windows/UFQMainFormPageList.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCompleter;
class TYRKdxNavBar;
class TNavBarGroup;

// The pages of a module window; the tabs stay hidden, the bar chooses them.
class TYRKcxPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TYRKcxPageControl(QWidget* AOwner = nullptr);
    ~TYRKcxPageControl() override;

    TYRKdxNavBar* NavBar() const { return FNavBar.data(); }
    // Links both ways: the old bar forgets this page control.
    void SetNavBar(TYRKdxNavBar* Value);
    // The pages are in place: a set bar registers their top boxes, then the
    // structure is checked.
    void Loaded();
    // Sets the bar and registers the top boxes of every page (page, scroll
    // box, box) with it; the other arguments are not used.
    void ExportStructure(QObject* Bar, bool ShowControls, TInvisibleStyle InvisibleStyle);
    // The problems of the page structure page → one scroll box → one top box
    // (and no head line below a box with one), each text followed by "\r\r".
    QString StructureProblems() const;
    // Shows one warning with the problems when there are any; their text.
    // There is no form designer: the tests and authoring tools call it.
    QString CheckStructure();

protected:
    // A linked bar follows pages added or removed.
    void tabInserted(int Index) override;
    void tabRemoved(int Index) override;

private:
    friend class TYRKdxNavBar;
    QPointer<TYRKdxNavBar> FNavBar;
};

// An entry of the bar: stands for one group box, kept across refreshes.
struct TNavBarItem {
    QPointer<TCustomAutoAlignGroupBox> Box;
    QString Caption;
    int32_t SmallImageIndex = 0;
};

// An item shown in a group.
struct TNavBarLink {
    TNavBarItem* Item = nullptr;
    bool Selected = false;
};

// A group of the bar: stands for one page.
class TNavBarGroup {
public:
    QString Caption;
    // The tab sheet of the page.
    QPointer<QWidget> Data;
    bool Visible = true;
    bool Expanded = false;
    bool Expandable = false;
    int32_t LinkCount() const { return static_cast<int32_t>(Links.size()); }
    TNavBarLink* Link(int32_t Index) const { return Links[static_cast<std::size_t>(Index)].get(); }

private:
    friend class TYRKdxNavBar;
    std::vector<std::unique_ptr<TNavBarLink>> Links;
};

// The explorer-bar colours the bar paints with.
struct TNavBarColors {
    TColor BaseColor = 0;
    TColor FontColor = 0;
    TColor HotFontColor = 0;
    TColor GroupFontColor = 0;
    TColor GroupHotFontColor = 0;
};

// The navigation bar of a module window, painted in the scheme colours.
class TYRKdxNavBar : public QWidget, public IFQNavBarGroups, public IAAGBNavBar {
    Q_OBJECT
    Q_PROPERTY(TInvisibleStyle InvisibleStyle READ InvisibleStyle WRITE SetInvisibleStyle)
    Q_PROPERTY(int DragStartDistance READ DragStartDistance WRITE SetDragStartDistance)

public:
    explicit TYRKdxNavBar(QWidget* AOwner = nullptr);
    // The boxes and the page control forget the bar.
    ~TYRKdxNavBar() override;

    TYRKcxPageControl* PageControl() const { return FPageControl.data(); }
    void SetPageControl(TYRKcxPageControl* Value);
    TInvisibleStyle InvisibleStyle() const { return FInvisibleStyle; }
    void SetInvisibleStyle(TInvisibleStyle Value);
    bool ExportLock() const { return FExportLock; }
    int32_t DragStartDistance() const { return FDragStartDistance; }
    void SetDragStartDistance(int32_t Value) { FDragStartDistance = Value; }

    // ---- Registration ----

    // Registers the outermost auto-aligning box around Box once, when it
    // shows a head line or is shown in tree views.
    void AddGroupBox(QWidget* Box);
    void DelGroupBox(TCustomAutoAlignGroupBox* Box);
    void ClearGroupBoxes();
    QList<TCustomAutoAlignGroupBox*> GroupBoxes() const;

    // ---- Structure ----

    // Groups and entries from the pages (all pages of the page control in
    // their order when Pages is null); Rebuild starts with no groups.
    void RefreshStructure(const QList<QWidget*>* Pages, bool Rebuild);
    void RefreshGroupBox(TCustomAutoAlignGroupBox* Box) override;
    void GroupBoxActivated(TCustomAutoAlignGroupBox* Box) override;
    // Every group is expanded exactly when it is Group, or without one when
    // its page is the active page.
    void RefreshActiveGroup(TNavBarGroup* Group);
    // Every group goes back to its page's index.
    void ResetOrder();
    // Moves the group to Index (what dragging a group does).
    void MoveGroup(TNavBarGroup* Group, int32_t Index);

    int32_t GroupCount() const override { return static_cast<int32_t>(FGroups.size()); }
    bool GroupVisible(int32_t Index) const override;
    QWidget* GroupTabSheet(int32_t Index) const override;
    TNavBarGroup* Group(int32_t Index) const;
    int32_t GroupIndex(const TNavBarGroup* Group) const;
    int32_t ItemCount() const { return static_cast<int32_t>(FItems.size()); }
    TNavBarItem* Item(int32_t Index) const;
    TNavBarGroup* GroupOfPage(const QWidget* Page) const;
    TNavBarItem* ItemOfGroupBox(const TCustomAutoAlignGroupBox* Box) const;
    TNavBarLink* LinkOfGB(const TCustomAutoAlignGroupBox* Box) const;
    // The box a link stands for; none for an unknown link.
    TCustomAutoAlignGroupBox* BoxOfLink(const TNavBarLink* Link) const;
    TNavBarLink* SelectedLink() const;
    void SelectLink(TNavBarLink* Link);
    void ClearGroupLinks(TNavBarGroup* Group);
    void ClearAllGroups();
    void RemovePageControl();
    void InitPageControl();

    // ---- Navigation ----

    // Brings the item's page to the front, scrolls its box to the top and
    // focuses its first control.
    void ItemClick(TNavBarItem* Item);
    // A group's caption was clicked: it becomes the expanded group.
    void GroupClick(TNavBarGroup* Group);
    // Whether a move to Pos starts the drag from DragStart: only beyond
    // DragStartDistance on at least one axis.
    bool PassesDragThreshold(const QPoint& DragStart, const QPoint& Pos) const;

    // ---- Colours ----

    // The highlight colour less 10 red, 15 green and 15 blue; a negative part
    // is taken as its absolute value.
    static TColor BaseColorOf(TColor Highlight);
    TNavBarColors Colors() const;

    // Fired with the group or item after the bar's own handling.
    std::function<void(TNavBarGroup*)> OnGroupClick;
    std::function<void(TNavBarGroup*)> OnGroupExpanded;
    std::function<void(TNavBarItem*)> OnLinkClick;

    QSize sizeHint() const override;
    // Height of all shown groups and entries; the bar scrolls when they do not fit.
    int32_t ContentHeight() const;
    int32_t TopOffset() const { return FTopOffset; }
    void SetTopOffset(int32_t Value);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FQFreeNotify(QObject* Sender);
    void AddEntries(QWidget* Control, TNavBarGroup* Group, int32_t& Counter);
    void AddBox(TCustomAutoAlignGroupBox* Box, TNavBarGroup* Group, int32_t& Counter);
    TNavBarItem* NewItem(TCustomAutoAlignGroupBox* Box, int32_t& Counter);
    void SetExpanded(TNavBarGroup* Group, bool Value);
    // Layout of the painted bar: caption and link rectangles of the visible groups.
    struct THit {
        TNavBarGroup* Group = nullptr;
        TNavBarLink* Link = nullptr;
        QRect Rect;
    };
    QList<THit> Layout() const;
    THit HitAt(const QPoint& Pos) const;

    QHash<const TNavBarLink*, QPointer<TCustomAutoAlignGroupBox>> FLinkGroupConnector;
    QPointer<TYRKcxPageControl> FPageControl;
    QList<QPointer<TCustomAutoAlignGroupBox>> FGroupBoxes;
    TInvisibleStyle FInvisibleStyle = ivsInvisible;
    bool FExportLock = true;
    int32_t FDragStartDistance = 10;
    QPointer<TCustomAutoAlignGroupBox> FLastSelectedGroupBox;
    std::vector<std::unique_ptr<TNavBarGroup>> FGroups;
    std::vector<std::unique_ptr<TNavBarItem>> FItems;
    // Group drag: the pressed group and where the press was.
    TNavBarGroup* FPressedGroup = nullptr;
    QPoint FDragStart;
    bool FDragging = false;
    int32_t FTopOffset = 0;
    THit FHot;
};

// The search drop-down of the tool bar: its list is rebuilt for the filter
// typed into it, and the parts of an entry that match the filter are bold.
class TdxBarSearchCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TdxBarSearchCombo(QWidget* AOwner = nullptr);

    bool ShowEditor() const { return FShowEditor; }
    void SetShowEditor(bool Value) { FShowEditor = Value; }
    const QString& Filter() const { return FFilter; }
    // Stores the filter; with OnRebuildItemList the list is closed, rebuilt
    // by the handler and opened again.
    void SetFilter(const QString& Value);
    const QStringList& Entries() const { return FEntries; }
    void SetEntries(const QStringList& Value) { FEntries = Value; }
    // The typed text changed: a text that is no entry becomes the filter.
    void CurChange(const QString& Text);
    // Shows the list below the focused edit without taking the keys from it.
    void DropDown();
    QCompleter* TypingList() const { return FTypingList; }

    TNotifyEvent OnRebuildItemList;

private:
    bool FShowEditor = false;
    QString FFilter;
    QStringList FEntries;
    QCompleter* FTypingList = nullptr;
};
