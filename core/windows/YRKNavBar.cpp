/*
 * Mirrors the pages of a tab widget in a painted navigation bar: a page becomes a group, and a
 * shown group box with a head line becomes a link that opens its page. RefreshStructure walks
 * pages and boxes into groups, items and links, and Layout turns those into the rectangles that
 * painting, hit tests and scrolling share. Bar and page control point at each other, so either
 * side must clear the other's pointer when the link ends. Boxes tell the bar when they are freed,
 * and their entries go then. The search combo is separate: typed text becomes a filter, its owner
 * rebuilds the list, and a pop-up shows it while typing goes on.
 */
#include "core/windows/YRKNavBar.h"

#include "base/declarations/UsefulClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using namespace GraphicProc;

namespace {

TCustomAutoAlignGroupBox* BoxOf(QObject* Object) {
    return qobject_cast<TCustomAutoAlignGroupBox*>(Object);
}

// Explicitly hidden: a box not yet shown with its window still counts as shown.
bool Hidden(const QWidget* Widget) {
    // Qt counts a new widget as hidden until it is first shown. The second test is true once show
    // or hide has been called, so without it boxes of a window still being built would get no
    // link.
    return Widget->isHidden() && Widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The window children of Widget in order; a scroll area stands for its content.
QList<QWidget*> WindowChildren(QWidget* Widget) {
    // A scroll area's direct children are its viewport and scroll bars, which would hide the
    // content from the searches built on this.
    if (auto* area = qobject_cast<QScrollArea*>(Widget))
        return area->widget() ? QList<QWidget*>{area->widget()} : QList<QWidget*>{};
    QList<QWidget*> children;
    for (QObject* child : Widget->children())
        if (child->isWidgetType()) children.append(static_cast<QWidget*>(child));
    return children;
}

// The top box of a page: the last box or window child decides, a window
// child by the same search inside it.
TCustomAutoAlignGroupBox* TopBoxOf(QWidget* Widget) {
    TCustomAutoAlignGroupBox* result = nullptr;
    for (QWidget* child : WindowChildren(Widget))
        result = BoxOf(child) ? BoxOf(child) : TopBoxOf(child);
    return result;
}

QString PageCaption(const QTabWidget* Pages, QWidget* Page) {
    // RefreshStructure takes page lists from its caller, so a page may be outside the tab widget,
    // or there may be none; the window title serves then.
    const int index = Pages ? Pages->indexOf(Page) : -1;
    return index >= 0 ? Pages->tabText(index) : Page->windowTitle();
}

} // namespace

// ---- Page control ------------------------------------------------------------------

TYRKcxPageControl::TYRKcxPageControl(QWidget* AOwner) : QTabWidget(AOwner) {}

TYRKcxPageControl::~TYRKcxPageControl() {
    // Done while this object is still whole: the bar drops its groups, unregisters from the boxes
    // and clears FNavBar before the base class takes the pages down.
    if (FNavBar) FNavBar->SetPageControl(nullptr);
}

void TYRKcxPageControl::SetNavBar(TYRKdxNavBar* Value) {
    if (Value == FNavBar) return;
    QPointer<TYRKdxNavBar> old = FNavBar;
    // The new bar is entered before the old one is released. The old bar's SetPageControl(nullptr)
    // clears FNavBar only where it still names that bar, so the new value survives the call.
    FNavBar = Value;
    if (old && old->PageControl() == this) old->SetPageControl(nullptr);
    if (Value) Value->SetPageControl(this);
}

void TYRKcxPageControl::tabInserted(int Index) {
    QTabWidget::tabInserted(Index);
    // Without a rebuild the existing groups keep their order and expanded state, and the new
    // page's group is appended at the end.
    if (FNavBar) FNavBar->RefreshStructure(nullptr, false);
}

void TYRKcxPageControl::tabRemoved(int Index) {
    QTabWidget::tabRemoved(Index);
    if (!FNavBar) return;
    // The group of a removed page goes with it.
    FNavBar->RefreshStructure(nullptr, true);
}

void TYRKcxPageControl::Loaded() {
    if (FNavBar) ExportStructure(FNavBar, false, ivsVisible);
    CheckStructure();
}

void TYRKcxPageControl::ExportStructure(QObject* Bar, bool /*ShowControls*/,
                                        TInvisibleStyle /*InvisibleStyle*/) {
    auto* bar = qobject_cast<TYRKdxNavBar*>(Bar);
    if (!bar) return;
    // Returns at once when the two are already linked. Otherwise linking runs this method once
    // more from inside, and the loop below then meets boxes that AddGroupBox has already taken in
    // and skips.
    SetNavBar(bar);
    // This registers boxes with the bar; groups and links are built in RefreshStructure. It looks
    // at scroll areas directly on a page, whose content is a box or holds boxes directly.
    for (int i = 0; i < count(); ++i)
        for (QObject* child : widget(i)->children())
            if (auto* area = qobject_cast<QScrollArea*>(child)) {
                QWidget* content = area->widget();
                if (!content) continue;
                if (BoxOf(content)) bar->AddGroupBox(content);
                for (QObject* inner : content->children())
                    if (BoxOf(inner)) bar->AddGroupBox(static_cast<QWidget*>(inner));
            }
}

namespace {

// The window controls a scroll box holds (its content widget stands for the box).
QList<QWidget*> ScrollBoxControls(QScrollArea* Area) {
    QWidget* content = Area->widget();
    if (!content) return {};
    if (BoxOf(content)) return {content};
    return WindowChildren(content);
}

// Nested boxes with a head line below an enclosing box that shows one.
void HeadLinesBelow(TCustomAutoAlignGroupBox* Box, bool Enclosed, QString& Text) {
    // Enclosed is handed down through boxes without a head line. With A headed, B inside it plain
    // and C inside B headed, C is reported although its direct parent shows none.
    const bool head = Box->WantHeadline();
    if (head && Enclosed)
        Text += QStringLiteral("Uebergeordnete Group mit Ueberschrift gefunden! Das fuehrt zu "
                               "Fehlern im Ausdruck etc.!") +
                QStringLiteral("\r[") + Box->objectName() + QStringLiteral("]\r\r");
    for (TCustomAutoAlignGroupBox* inner :
         Box->findChildren<TCustomAutoAlignGroupBox*>(Qt::FindDirectChildrenOnly))
        HeadLinesBelow(inner, Enclosed || head, Text);
}

} // namespace

QString TYRKcxPageControl::StructureProblems() const {
    QString text;
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        const QString pageId = QStringLiteral("[") + tabText(i) + QStringLiteral(", ") +
                               page->objectName() + QStringLiteral("]\r\r");
        const QList<QWidget*> children = WindowChildren(page);
        // The checks narrow down step by step: one child, which is a scroll area, which holds one
        // control, which is a box. The first that fails ends the page's examination, since the
        // later ones build on it; head lines are looked at when all have passed.
        if (children.size() != 1) {
            text +=
                QStringLiteral("Seite mit mehreren oder gar keinen Controls gefunden: ") + pageId;
            continue;
        }
        auto* area = qobject_cast<QScrollArea*>(children.first());
        if (!area) {
            text += QStringLiteral("Seite ohne Scrollbox gefunden: ") + pageId;
            continue;
        }
        const QList<QWidget*> inside = ScrollBoxControls(area);
        if (inside.size() != 1) {
            text += QStringLiteral("Scrollbox mit mehreren oder gar keinen Controls gefunden: [") +
                    area->objectName() + QStringLiteral("]\r\r");
        } else if (TCustomAutoAlignGroupBox* box = BoxOf(inside.first())) {
            HeadLinesBelow(box, false, text);
        } else {
            text += QStringLiteral("Scrollbox ohne Groupbox gefunden: [") + area->objectName() +
                    QStringLiteral("]\r\r");
        }
    }
    return text;
}

QString TYRKcxPageControl::CheckStructure() {
    // The text is returned as well as shown, and no dialog appears when it is empty.
    const QString problems = StructureProblems();
    if (!problems.isEmpty())
        YRKComCtrls::YRKMessageDlg(Rtl::Translate(QStringLiteral(
                                       "Probleme mit der Struktur der Dialogelemente gefunden:")) +
                                       QStringLiteral("\r\r") + problems,
                                   mtWarning, {mbOK}, 0);
    return problems;
}

// ---- Navigation bar ----------------------------------------------------------------

namespace {
constexpr int cGroupHeight = 24;
constexpr int cLinkHeight = 20;
constexpr int cGroupSpace = 4;
} // namespace

TYRKdxNavBar::TYRKdxNavBar(QWidget* AOwner) : QWidget(AOwner) {
    setMouseTracking(true);
    setMinimumWidth(20);
}

TYRKdxNavBar::~TYRKdxNavBar() {
    // Unregisters from the OnFree list of each live box; a box freed after the bar would otherwise
    // call into a destroyed object.
    ClearGroupBoxes();
    if (FPageControl && FPageControl->FNavBar == this) FPageControl->FNavBar = nullptr;
}

void TYRKdxNavBar::SetPageControl(TYRKcxPageControl* Value) {
    if (Value == FPageControl) return;
    if (FPageControl) {
        RemovePageControl();
        if (FPageControl->FNavBar == this) FPageControl->FNavBar = nullptr;
    }
    FPageControl = Value;
    if (Value) {
        // Has to be set before InitPageControl: ExportStructure calls SetNavBar, which returns at
        // once when the pointer already names this bar.
        Value->FNavBar = this;
        InitPageControl();
    }
}

void TYRKdxNavBar::SetInvisibleStyle(TInvisibleStyle Value) {
    if (Value == FInvisibleStyle) return;
    FInvisibleStyle = Value;
    if (FPageControl) InitPageControl();
}

void TYRKdxNavBar::InitPageControl() {
    if (FPageControl) FPageControl->ExportStructure(this, false, ivsVisible);
}

void TYRKdxNavBar::RemovePageControl() {
    ClearGroupBoxes();
    // Links point at items without owning them, so the groups must follow directly. update()
    // merely schedules painting, so no link is drawn between the two steps.
    FItems.clear();
    ClearAllGroups();
}

void TYRKdxNavBar::FQFreeNotify(QObject* Sender) {
    // The sender is compared by address alone, as it is about to be freed. Depending on how far
    // its destruction has gone, the QPointer still names it or is already null, hence both tests.
    FGroupBoxes.removeIf([Sender](const QPointer<TCustomAutoAlignGroupBox>& Box) {
        return !Box || static_cast<QObject*>(Box.data()) == Sender;
    });
    // The box's entry goes with it.
    for (auto& group : FGroups)
        std::erase_if(group->Links, [this, Sender](const std::unique_ptr<TNavBarLink>& Link) {
            const QPointer<TCustomAutoAlignGroupBox> box = FLinkGroupConnector.value(Link.get());
            if (box && static_cast<QObject*>(box.data()) != Sender) return false;
            FLinkGroupConnector.remove(Link.get());
            return true;
        });
    std::erase_if(FItems, [Sender](const std::unique_ptr<TNavBarItem>& Item) {
        return !Item->Box || static_cast<QObject*>(Item->Box.data()) == Sender;
    });
    update();
}

void TYRKdxNavBar::AddGroupBox(QWidget* Widget) {
    TCustomAutoAlignGroupBox* box = BoxOf(Widget);
    if (!box) return;
    // Climbs to the outermost box, even past plain widgets in between, and registers that one.
    // Adding three boxes nested in each other therefore registers a single box.
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (TCustomAutoAlignGroupBox* outer = BoxOf(w)) box = outer;
    if (GroupBoxes().contains(box)) return;
    // A box is taken when it shows a head line or when it asks for a place in the tree view, the
    // latter even while hidden.
    const bool shown = !Hidden(box) && box->ShowFrame().Contains(sfHeadLine);
    if (!shown && !box->ShowInTreeView()) return;
    FGroupBoxes.append(box);
    box->AddNavBar(this);
    box->OnFree()->Add(this, &TYRKdxNavBar::FQFreeNotify);
}

void TYRKdxNavBar::DelGroupBox(TCustomAutoAlignGroupBox* Box) {
    if (!Box || !GroupBoxes().contains(Box)) return;
    // Removed from the list before the box is told, so that a call back into this method for the
    // same box ends at the test above.
    FGroupBoxes.removeAll(QPointer<TCustomAutoAlignGroupBox>(Box));
    Box->DelNavBar(this);
    Box->OnFree()->Delete(this, &TYRKdxNavBar::FQFreeNotify);
}

void TYRKdxNavBar::ClearGroupBoxes() {
    while (!FGroupBoxes.isEmpty()) {
        QPointer<TCustomAutoAlignGroupBox> box = FGroupBoxes.first();
        // DelGroupBox ignores null, so entries whose box has died must be removed here; otherwise
        // the loop would not end.
        if (box)
            DelGroupBox(box);
        else
            FGroupBoxes.removeFirst();
    }
}

QList<TCustomAutoAlignGroupBox*> TYRKdxNavBar::GroupBoxes() const {
    QList<TCustomAutoAlignGroupBox*> boxes;
    for (const auto& box : FGroupBoxes)
        if (box) boxes.append(box.data());
    return boxes;
}

bool TYRKdxNavBar::GroupVisible(int32_t Index) const {
    // Asked of the page itself, so that boxes hidden since the last refresh count.
    const TNavBarGroup* group = Group(Index);
    // The group's own Visible flag holds the state of the last refresh, and Layout works with that
    // one.
    if (!group || !group->Data) return false;
    TCustomAutoAlignGroupBox* top = TopBoxOf(group->Data);
    return top && !Hidden(top);
}

QWidget* TYRKdxNavBar::GroupTabSheet(int32_t Index) const {
    const TNavBarGroup* group = Group(Index);
    return group ? group->Data.data() : nullptr;
}

TNavBarGroup* TYRKdxNavBar::Group(int32_t Index) const {
    return Index >= 0 && Index < GroupCount() ? FGroups[static_cast<std::size_t>(Index)].get()
                                              : nullptr;
}

int32_t TYRKdxNavBar::GroupIndex(const TNavBarGroup* Group) const {
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (FGroups[static_cast<std::size_t>(i)].get() == Group) return i;
    return -1;
}

TNavBarItem* TYRKdxNavBar::Item(int32_t Index) const {
    return Index >= 0 && Index < ItemCount() ? FItems[static_cast<std::size_t>(Index)].get()
                                             : nullptr;
}

TNavBarGroup* TYRKdxNavBar::GroupOfPage(const QWidget* Page) const {
    for (const auto& group : FGroups)
        if (group->Data == Page) return group.get();
    return nullptr;
}

TNavBarItem* TYRKdxNavBar::ItemOfGroupBox(const TCustomAutoAlignGroupBox* Box) const {
    for (const auto& item : FItems)
        if (item->Box == Box) return item.get();
    return nullptr;
}

TNavBarLink* TYRKdxNavBar::LinkOfGB(const TCustomAutoAlignGroupBox* Box) const {
    // The connector maps links to boxes, so the way back is a search through the links.
    for (const auto& group : FGroups)
        for (const auto& link : group->Links)
            if (FLinkGroupConnector.value(link.get()) == Box) return link.get();
    return nullptr;
}

TCustomAutoAlignGroupBox* TYRKdxNavBar::BoxOfLink(const TNavBarLink* Link) const {
    return FLinkGroupConnector.value(Link).data();
}

TNavBarLink* TYRKdxNavBar::SelectedLink() const {
    for (const auto& group : FGroups)
        for (const auto& link : group->Links)
            if (link->Selected) return link.get();
    return nullptr;
}

void TYRKdxNavBar::SelectLink(TNavBarLink* Link) {
    // Setting the flag on all links keeps at most one selected. Null, or a link that is no longer
    // in the bar, deselects them all.
    for (const auto& group : FGroups)
        for (const auto& link : group->Links)
            link->Selected = link.get() == Link;
    update();
}

void TYRKdxNavBar::ClearGroupLinks(TNavBarGroup* Group) {
    if (!Group) return;
    for (const auto& link : Group->Links) {
        if (link->Selected) {
            link->Selected = false;
            // A refresh frees the links and creates new ones, so the selection is remembered by
            // its box. AddBox selects the new link of that box and then forgets it; if the box
            // gets no link this time, it stays remembered for a later refresh.
            FLastSelectedGroupBox = FLinkGroupConnector.value(link.get());
        }
        FLinkGroupConnector.remove(link.get());
    }
    Group->Links.clear();
}

void TYRKdxNavBar::ClearAllGroups() {
    // The connector's keys, FHot and FPressedGroup are plain pointers to links and groups, so they
    // have to be reset together with them.
    FLinkGroupConnector.clear();
    FGroups.clear();
    FHot = {};
    FPressedGroup = nullptr;
    update();
}

TNavBarItem* TYRKdxNavBar::NewItem(TCustomAutoAlignGroupBox* Box, int32_t& Counter) {
    auto item = std::make_unique<TNavBarItem>();
    item->Box = Box;
    item->SmallImageIndex = Counter++;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TYRKdxNavBar::AddBox(TCustomAutoAlignGroupBox* Box, TNavBarGroup* Group, int32_t& Counter) {
    // A hidden box that does not lie directly in another box ends the walk for everything inside
    // it. One nested directly in a box goes on: it gets an item but no link, and its inner boxes
    // are still visited.
    if (!BoxOf(Box->parentWidget()) && Hidden(Box)) return;
    // An entry stands for a head the page shows: a box that paints none (the
    // choice of a switch's states inside its section) has no entry, nor has
    // a section that bears the page's own caption (the page's entry stands
    // for it; the tree names nothing twice).
    const bool pageItself = Box->Caption() == Group->Caption;
    if (Box->WantHeadline() && !Box->Caption().isEmpty() && !pageItself) {
        TNavBarItem* item = ItemOfGroupBox(Box);
        // Items outlive a refresh while links are made anew, so an existing item is reused and
        // just takes the box's present caption.
        if (!item) item = NewItem(Box, Counter);
        item->Caption = Box->Caption();
        if (!Hidden(Box)) {
            auto link = std::make_unique<TNavBarLink>();
            link->Item = item;
            FLinkGroupConnector.insert(link.get(), Box);
            if (Box == FLastSelectedGroupBox) {
                link->Selected = true;
                FLastSelectedGroupBox = nullptr;
            }
            Group->Links.push_back(std::move(link));
        }
    }
    // Inner boxes follow their outer box in its sorted control order, so the links read from top
    // to bottom as an outline does. Controls that are no boxes are not searched here.
    for (int32_t i = 0; i < Box->GetSortedControlCount(); ++i)
        if (TCustomAutoAlignGroupBox* inner = BoxOf(Box->GetSortControl(i)))
            AddBox(inner, Group, Counter);
}

void TYRKdxNavBar::AddEntries(QWidget* Control, TNavBarGroup* Group, int32_t& Counter) {
    // Descends through plain widgets until it meets a box; from there AddBox takes over, so that
    // no box is entered twice.
    for (QWidget* child : WindowChildren(Control)) {
        if (TCustomAutoAlignGroupBox* box = BoxOf(child))
            AddBox(box, Group, Counter);
        else
            AddEntries(child, Group, Counter);
    }
}

void TYRKdxNavBar::RefreshStructure(const QList<QWidget*>* Pages, bool Rebuild) {
    // A rebuild discards order, expanded state and selection, while a plain refresh updates the
    // groups in place. Pages limits the refresh to the given pages; null stands for all pages of
    // the page control.
    if (Rebuild) ClearAllGroups();
    int32_t counter = 0;
    QList<QWidget*> pages;
    if (Pages)
        pages = *Pages;
    else if (FPageControl)
        for (int i = 0; i < FPageControl->count(); ++i)
            pages.append(FPageControl->widget(i));
    for (QWidget* page : pages) {
        if (!page) continue;
        const QString caption = PageCaption(FPageControl, page);
        TNavBarGroup* group = GroupOfPage(page);
        if (group) {
            group->Caption = caption;
            // AddEntries below appends links, so the old ones have to go first or they would stand
            // there twice.
            ClearGroupLinks(group);
        } else {
            auto created = std::make_unique<TNavBarGroup>();
            created->Caption = caption;
            created->Expanded = FPageControl && FPageControl->currentWidget() == page;
            created->Data = page;
            FGroups.push_back(std::move(created));
            group = FGroups.back().get();
        }
        TCustomAutoAlignGroupBox* top = TopBoxOf(page);
        group->Visible = top && !Hidden(top);
        // The bar hears of its page's top box however that is headed: a page
        // hidden or shown later (a module window builds its pages after it
        // linked the bar, and hides those its document does not use) must not
        // keep the group it had at this refresh.
        if (top && !GroupBoxes().contains(top)) {
            FGroupBoxes.append(top);
            top->AddNavBar(this);
            top->OnFree()->Add(this, &TYRKdxNavBar::FQFreeNotify);
        }
        AddEntries(page, group, counter);
    }
    FExportLock = false;
    updateGeometry();
    update();
}

void TYRKdxNavBar::RefreshGroupBox(TCustomAutoAlignGroupBox* /*Box*/) {
    RefreshStructure(nullptr, false);
}

void TYRKdxNavBar::GroupBoxActivated(TCustomAutoAlignGroupBox* Box) {
    // A box without a link leaves the present selection as it is.
    if (TNavBarLink* link = LinkOfGB(Box)) SelectLink(link);
}

void TYRKdxNavBar::SetExpanded(TNavBarGroup* Group, bool Value) {
    if (Group->Expanded == Value) return;
    Group->Expanded = Value;
    // The handler hears of a change from collapsed to expanded; collapsing, or expanding an open
    // group again, is silent.
    if (Value && OnGroupExpanded) OnGroupExpanded(Group);
}

void TYRKdxNavBar::RefreshActiveGroup(TNavBarGroup* Group) {
    // Works like an accordion: the given group opens and the others close. With null, the group of
    // the current page is the one to open, and if that page has no group all of them close.
    for (const auto& group : FGroups) {
        const bool expanded =
            Group ? group.get() == Group
                  : FPageControl && group->Data && FPageControl->currentWidget() == group->Data;
        SetExpanded(group.get(), expanded);
    }
    update();
}

void TYRKdxNavBar::MoveGroup(TNavBarGroup* Group, int32_t Index) {
    const int32_t from = GroupIndex(Group);
    if (from < 0) return;
    // Index is the place the group has afterwards. With A, B, C, D, moving A to 2 first leaves B,
    // C, D and then gives B, C, A, D. The clamp's upper bound cannot be negative, since the group
    // was found above.
    Index = std::clamp(Index, 0, GroupCount() - 1);
    if (from == Index) return;
    std::unique_ptr<TNavBarGroup> moved = std::move(FGroups[static_cast<std::size_t>(from)]);
    FGroups.erase(FGroups.begin() + from);
    FGroups.insert(FGroups.begin() + Index, std::move(moved));
    update();
}

void TYRKdxNavBar::ResetOrder() {
    if (!FPageControl) return;
    // Going upwards, the places below i are already settled. With pages A, B, C and groups C, A,
    // B, the first step gives A, C, B and the second A, B, C.
    for (int i = 0; i < FPageControl->count(); ++i)
        if (TNavBarGroup* group = GroupOfPage(FPageControl->widget(i))) MoveGroup(group, i);
}

void TYRKdxNavBar::ItemClick(TNavBarItem* Item) {
    if (!Item || !Item->Box) return;
    TCustomAutoAlignGroupBox* box = Item->Box;
    if (FPageControl)
        for (QWidget* w = box; w; w = w->parentWidget())
            if (FPageControl->indexOf(w) >= 0) {
                FPageControl->setCurrentWidget(w);
                break;
            }
    box->AlignTop(true);
    box->SelectFirstFocusable();
}

void TYRKdxNavBar::GroupClick(TNavBarGroup* Group) {
    // This opens the group in the bar and leaves the page control's current page alone. Null opens
    // the group of the current page.
    RefreshActiveGroup(Group);
    if (OnGroupClick) OnGroupClick(Group);
}

bool TYRKdxNavBar::PassesDragThreshold(const QPoint& DragStart, const QPoint& Pos) const {
    // One axis is enough, and the distance must be exceeded: a move of exactly FDragStartDistance
    // still counts as a click.
    return std::abs(Pos.x() - DragStart.x()) > FDragStartDistance ||
           std::abs(Pos.y() - DragStart.y()) > FDragStartDistance;
}

TColor TYRKdxNavBar::BaseColorOf(TColor Highlight) {
    const TColor rgb = ColorToRGB(Highlight);
    // abs keeps dark channels from going below zero: (4, 120, 215) becomes (6, 105, 200).
    return RGBToColor(std::abs(GetRValue(rgb) - 10), std::abs(GetGValue(rgb) - 15),
                      std::abs(GetBValue(rgb) - 15));
}

TNavBarColors TYRKdxNavBar::Colors() const {
    TNavBarColors colors;
    // Read from the palette at each painting, so a change of palette needs no refresh of stored
    // colours.
    colors.BaseColor = BaseColorOf(FromQColor(palette().color(QPalette::Highlight)));
    const TColor groupBackground = GetFQColor(cciActiveMenuCaption1, 0);
    colors.FontColor = ColGetMinContrast(groupBackground, colors.BaseColor, 0.5);
    colors.HotFontColor = ColLighten(colors.FontColor, 0.3);
    colors.GroupFontColor = ColGetMinContrast(
        GetFQColor(cciActiveMenuCaption1, 0),
        ColGetMinContrast(GetFQColor(cciInactiveMenuCaption1, 0), colors.BaseColor, 0.5), 0.5);
    colors.GroupHotFontColor = ColLighten(colors.GroupFontColor, 0.6);
    return colors;
}

QList<TYRKdxNavBar::THit> TYRKdxNavBar::Layout() const {
    QList<THit> hits;
    // Scrolling is a shift of the start. At offset 0, an expanded first group with two links has
    // its head at 0, the links at 26 and 46, and the next head at 72. Collapsed, the next head
    // would be at 28. A head is directly followed by its links in the list, which paintEvent
    // relies on.
    int y = -FTopOffset;
    const int w = width();
    for (const auto& group : FGroups) {
        if (!group->Visible) continue;
        hits.append({group.get(), nullptr, QRect(0, y, w, cGroupHeight)});
        y += cGroupHeight;
        if (group->Expanded) {
            y += 2;
            for (const auto& link : group->Links) {
                hits.append({group.get(), link.get(), QRect(4, y, w - 8, cLinkHeight)});
                y += cLinkHeight;
            }
            y += 2;
        }
        y += cGroupSpace;
    }
    return hits;
}

TYRKdxNavBar::THit TYRKdxNavBar::HitAt(const QPoint& Pos) const {
    // Gaps between groups belong to none, and a hit there has neither group nor link.
    for (const THit& hit : Layout())
        if (hit.Rect.contains(Pos)) return hit;
    return {};
}

int32_t TYRKdxNavBar::ContentHeight() const {
    int h = 0;
    for (const THit& hit : Layout())
        h = std::max(h, hit.Rect.bottom() + 1 + FTopOffset);
    return h;
}

void TYRKdxNavBar::SetTopOffset(int32_t Value) {
    // With 300 pixels of content in a bar 200 high the offset runs from 0 to 100; content that
    // fits forces it to 0.
    const int32_t offset = std::clamp(Value, 0, std::max(0, ContentHeight() - height()));
    if (offset == FTopOffset) return;
    FTopOffset = offset;
    update();
}

QSize TYRKdxNavBar::sizeHint() const {
    return {180, std::max(ContentHeight(), 100)};
}

void TYRKdxNavBar::wheelEvent(QWheelEvent* Event) {
    // Groups that do not fit scroll; up shows the ones above.
    const int notches = Event->angleDelta().y() / 120;
    // Integer division makes a delta below a full notch, say 90, zero; such events go to the base
    // class.
    if (notches == 0) return QWidget::wheelEvent(Event);
    SetTopOffset(FTopOffset - notches * cGroupHeight);
    Event->accept();
}

void TYRKdxNavBar::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // A taller bar has less to scroll, so the old offset is clamped anew; otherwise empty space
    // could remain below the last group.
    SetTopOffset(FTopOffset);
}

void TYRKdxNavBar::paintEvent(QPaintEvent* /*Event*/) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetFQColor(cciInactiveMenuCaption1, 0)));
    const TNavBarColors colors = Colors();
    QFont bold = font();
    bold.setBold(true);
    const QList<THit> hits = Layout();
    // Client areas first, so that the captions and links lie on them.
    for (int i = 0; i < hits.size(); ++i) {
        if (hits[i].Link || !hits[i].Group->Expanded || hits[i].Group->Links.empty()) continue;
        // The indices hold because Layout lists a head's links right after it, and the test above
        // has excluded groups without links. For links at 26 and 46 the area runs from 24 up to 68
        // and so includes the two-pixel gaps above and below.
        const QRect first = hits[i + 1].Rect;
        const QRect last = hits[i + static_cast<int>(hits[i].Group->Links.size())].Rect;
        const QRect outer(0, first.top() - 2, width(), last.bottom() - first.top() + 5);
        p.fillRect(outer, ToQColor(GetFQColor(cciInactiveMenuCaption1, 0)));
        p.fillRect(outer.adjusted(2, 0, -2, 0), ToQColor(GetFQColor(cciActiveMenuCaption1, 0)));
    }
    for (const THit& hit : hits) {
        // Both pointers must agree: a head has a null link, so hovering over a link does not light
        // up its group's head as well.
        const bool hot = FHot.Group == hit.Group && FHot.Link == hit.Link;
        if (!hit.Link) {
            p.fillRect(hit.Rect, ToQColor(GetFQColor(
                                     hot ? cciHighlightMenuCaption1 : cciInactiveMenuCaption1, 0)));
            p.setPen(ToQColor(
                GetFQColor(hot ? ccIHighlightMenuCaptionFont : cciInactiveMenuCaptionFont, 0)));
            // drawRect with a thin pen draws one pixel beyond the given width and height, hence
            // the - 1.
            p.drawRect(hit.Rect.adjusted(0, 0, -1, -1));
            p.setFont(hit.Group->Expanded ? bold : font());
            p.drawText(hit.Rect.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       hit.Group->Caption);
            continue;
        }
        if (hot || hit.Link->Selected)
            p.fillRect(hit.Rect, ToQColor(GetFQColor(cciHighlightMenuCaption1, 0)));
        p.setPen(ToQColor(hot ? GetFQColor(ccIHighlightMenuCaptionFont, 0) : colors.FontColor));
        p.setFont(hit.Link->Selected ? bold : font());
        p.drawText(hit.Rect.adjusted(6, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   hit.Link->Item ? hit.Link->Item->Caption : QString());
    }
}

void TYRKdxNavBar::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QWidget::mousePressEvent(Event);
    const THit hit = HitAt(Event->position().toPoint());
    if (hit.Link) {
        SelectLink(hit.Link);
        // Taken out of the link before ItemClick: should the change of page or focus lead to a
        // refresh, the link is freed while the item stays.
        TNavBarItem* item = hit.Link->Item;
        ItemClick(item);
        if (OnLinkClick) OnLinkClick(item);
    } else if (hit.Group) {
        // Stored before GroupClick, so that a rebuild set off by the click's handler resets it in
        // ClearAllGroups and no pointer to a freed group is kept.
        FPressedGroup = hit.Group;
        FDragStart = Event->position().toPoint();
        FDragging = false;
        GroupClick(hit.Group);
    }
}

void TYRKdxNavBar::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint pos = Event->position().toPoint();
    // While a group is held down the hot entry is not followed. Once a drag has begun the distance
    // no longer matters, so moving back to the start does not cancel it.
    if (FPressedGroup && (Event->buttons() & Qt::LeftButton)) {
        // Small moves while a group is pressed start no drag.
        if (!FDragging && !PassesDragThreshold(FDragStart, pos)) return;
        FDragging = true;
        setCursor(Qt::DragMoveCursor);
        return;
    }
    const THit hit = HitAt(pos);
    if (hit.Group != FHot.Group || hit.Link != FHot.Link) {
        FHot = hit;
        update();
    }
}

void TYRKdxNavBar::mouseReleaseEvent(QMouseEvent* Event) {
    if (FPressedGroup && FDragging) {
        // A drop on a link counts for the link's group; one in a gap moves nothing. GroupIndex
        // counts hidden groups too, as MoveGroup expects, while Layout leaves them out.
        const THit hit = HitAt(Event->position().toPoint());
        if (hit.Group && hit.Group != FPressedGroup)
            MoveGroup(FPressedGroup, GroupIndex(hit.Group));
        unsetCursor();
    }
    FPressedGroup = nullptr;
    FDragging = false;
}

void TYRKdxNavBar::leaveEvent(QEvent* /*Event*/) {
    // Once the pointer has left the bar no move event would take the highlight away.
    FHot = {};
    update();
}

// ---- Search combo ------------------------------------------------------------------

namespace {

// Draws an entry with the combo's filter in bold.
class TSearchComboDelegate : public QStyledItemDelegate {
public:
    explicit TSearchComboDelegate(TdxBarSearchCombo* Combo)
        : QStyledItemDelegate(Combo), FCombo(Combo) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        Painter->save();
        const bool selected = Option.state & QStyle::State_Selected;
        Painter->fillRect(Option.rect,
                          Option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        Painter->setPen(
            Option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->setFont(Option.font);
        QFont bold = Option.font;
        bold.setBold(true);
        const QString text = Index.isValid() ? Index.data().toString() : QString();
        const QRect r = Option.rect;
        ExtDrawFormatText(text, *Painter,
                          TRect{r.left() + 2, r.top(), r.right() + 1, r.bottom() + 1}, false,
                          taLeftJustify, false, FCombo->Filter(), bold, clNone);
        Painter->restore();
        if (Option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = Option.rect;
            focus.palette = Option.palette;
            FCombo->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, Painter, FCombo);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        // The tiny pixmap is there just to give the measuring a painter. The filter is measured in
        // bold because paint draws it so, and bold text is usually wider.
        QPixmap canvas(1, 1);
        QPainter p(&canvas);
        p.setFont(Option.font);
        QFont bold = Option.font;
        bold.setBold(true);
        const QSize extent =
            GetExtGreekTextExtent(Index.data().toString(), p, FCombo->Filter(), bold);
        return {extent.width() + 3, p.fontMetrics().height() + 2};
    }

private:
    TdxBarSearchCombo* FCombo;
};

} // namespace

TdxBarSearchCombo::TdxBarSearchCombo(QWidget* AOwner) : QComboBox(AOwner) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // An editable combo brings a completer of its own that would complete the typed text in place.
    // It exists from setEditable on, so the order of these calls matters.
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    setItemDelegate(new TSearchComboDelegate(this));
    addItems(FEntries);
    setCurrentIndex(0);
    // Connected after the first filling, so that the text set by it does not reach CurChange.
    connect(this, &QComboBox::editTextChanged, this, &TdxBarSearchCombo::CurChange);
    // While the user types, the list shows in a completer's pop-up, which
    // leaves the keys to the edit; the combo's own list would take them.
    FTypingList = new QCompleter(model(), this);
    FTypingList->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FTypingList->setCaseSensitivity(Qt::CaseInsensitive);
    FTypingList->setMaxVisibleItems(16);
    FTypingList->setWidget(lineEdit());
    FTypingList->popup()->setItemDelegate(new TSearchComboDelegate(this));
    connect(FTypingList, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& Index) {
                auto* proxy = qobject_cast<QAbstractProxyModel*>(FTypingList->completionModel());
                // The completer shows its own proxy model, whose rows need not be those of the
                // combo, so the index is mapped back first.
                const int row = proxy ? proxy->mapToSource(Index).row() : Index.row();
                if (row < 0) return;
                setCurrentIndex(row);
                // setCurrentIndex does not send activated, which Qt keeps for choices by the user.
                // It is sent by hand so that listeners hear of a choice here as they do from the
                // combo's own list.
                emit activated(row);
            });
}

void TdxBarSearchCombo::DropDown() {
    // Opens only for a visible combo that has the focus, and not while the combo's own list is
    // open, so two lists do not show at once.
    if (!isVisible() || !(hasFocus() || lineEdit()->hasFocus()) || view()->isVisible()) return;
    FTypingList->setCompletionPrefix(currentText());
    FTypingList->complete();
}

void TdxBarSearchCombo::SetFilter(const QString& Value) {
    FFilter = Value;
    // Without a handler the filter is just stored; the delegate still uses it to pick out the bold
    // part.
    if (!OnRebuildItemList) return;
    const QString typed = currentText();
    const bool open = view()->isVisible();
    if (open) hidePopup();
    {
        // Filling the list and restoring the text change the edit; unblocked, editTextChanged
        // would lead through CurChange back into this method. The block ends before a list is
        // opened again.
        const QSignalBlocker blocker(this);
        OnRebuildItemList(this);
        // Rebuilding the list must not take the typed text away.
        setCurrentIndex(-1);
        // Must follow setCurrentIndex(-1), which can empty the edit.
        setEditText(typed);
    }
    if (open)
        showPopup();
    else
        DropDown();
}

void TdxBarSearchCombo::CurChange(const QString& Text) {
    const bool focused =
        hasFocus() || view()->isVisible() || (lineEdit() && lineEdit()->hasFocus());
    // Text set by the program while the combo has no focus does not filter, nor does text equal to
    // an entry, as after a choice from the list. With an entry "Rohr", typing "Roh" filters and
    // completing it to "Rohr" leaves the last filter in place.
    if (focused && findText(Text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        SetFilter(Text);
}
