#include "core/controls/FormUnitList.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Classes.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int cUnitRole = Qt::UserRole + 1;
constexpr int cMaxRows = 20;

// A 13 x 13 mark: a key, a pointer, or both.
void DrawMark(QPainter& P, const QPoint& At, TFormUnitList::TUnitMark Mark) {
    if (Mark == TFormUnitList::umNone) return;
    P.save();
    P.setRenderHint(QPainter::Antialiasing, true);
    P.translate(At);
    const bool key = Mark == TFormUnitList::umKey || Mark == TFormUnitList::umKeyPointer;
    const bool pointer = Mark == TFormUnitList::umPointer || Mark == TFormUnitList::umKeyPointer;
    if (key) {
        // Bow on the left, bit to the right.
        P.setPen(QPen(QColor(150, 110, 0), 1.2));
        P.setBrush(QColor(235, 190, 40));
        P.drawEllipse(QRectF(0.5, 3.5, 5, 5));
        P.drawLine(QPointF(5.5, 6), QPointF(pointer ? 8.5 : 12, 6));
        P.drawLine(QPointF(pointer ? 8 : 10, 6), QPointF(pointer ? 8 : 10, 9));
    }
    if (pointer) {
        const qreal x0 = key ? 7 : 3;
        const QPointF tri[] = {{x0, 2}, {12.5, 6.5}, {x0, 11}};
        P.setPen(QPen(QColor(0, 70, 160), 1));
        P.setBrush(QColor(30, 110, 220));
        P.drawPolygon(tri, 3);
    }
    P.restore();
}

} // namespace

// Draws the rows of both lists: background, mark, formatted name, separator.
class TUnitListDelegate : public QStyledItemDelegate {
public:
    TUnitListDelegate(TFormUnitList* Form, QListWidget* List)
        : QStyledItemDelegate(List), fForm(Form), fList(List) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize s = QStyledItemDelegate::sizeHint(Option, Index);
        s.setHeight(fForm->FRowHeight);
        return s;
    }

    void paint(QPainter* P, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        const int row = Index.row();
        const QRect r = Option.rect;
        const bool selected = Option.state & QStyle::State_Selected;
        QColor bg =
            selected ? Option.palette.color(QPalette::Highlight) : fForm->RowBackground(fList, row);
        P->fillRect(r, bg);
        DrawMark(*P, QPoint(r.left() + 2, r.top() + (r.height() - 13) / 2),
                 fForm->RowMark(fList, row));
        QFont font = fList->font();
        font.setBold(fForm->RowBold(fList, row));
        P->setFont(font);
        P->setPen(selected ? Option.palette.color(QPalette::HighlightedText)
                           : Option.palette.color(QPalette::Text));
        const TRect text{r.left() + 18, r.top(), r.right() + 1, r.bottom() + 1};
        GraphicProc::DrawFormatText(Index.data(Qt::DisplayRole).toString(), *P, text, false,
                                    taLeftJustify, false);
        if (fList == fForm->FListBoxUnits && fForm->FLinePos >= 0) {
            P->setPen(Option.palette.color(QPalette::Text));
            const int offset = fForm->FLineOffset;
            if (row == fForm->FLinePos)
                P->drawLine(r.left(), r.bottom() - offset, r.right(), r.bottom() - offset);
            else if (row == fForm->FLinePos + 1)
                P->drawLine(r.left(), r.top() + offset, r.right(), r.top() + offset);
        }
    }

private:
    TFormUnitList* fForm;
    QListWidget* fList;
};

TFormUnitList::TFormUnitList(QWidget* AOwner) : TFormMinMax(AOwner) {
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    SetKeyPreview(true);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(12);
    setFont(f);
    resize(214, 153);
    FPanel = new QFrame(this);
    FPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FPanel->setLineWidth(1);
    auto makeList = [this](const char* Name) {
        auto* list = new QListWidget(FPanel);
        list->setObjectName(QLatin1String(Name));
        list->setFrameShape(QFrame::NoFrame);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setItemDelegate(new TUnitListDelegate(this, list));
        list->viewport()->installEventFilter(this);
        return list;
    };
    FListBoxTop5 = makeList("ListBoxTop5");
    FListBoxUnits = makeList("ListBoxUnits");
    FCalcUnit = std::make_unique<TCalcUnits>(qNoUnit);
    connect(FListBoxTop5, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
        const int unit = Item->data(cUnitRole).toInt();
        for (int i = 0; i < FListBoxUnits->count(); ++i)
            if (UnitOfRow(FListBoxUnits, i) == unit) {
                FListBoxUnits->setCurrentRow(i);
                break;
            }
    });
    connect(FListBoxUnits, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
        const int unit = Item->data(cUnitRole).toInt();
        FListBoxTop5->clearSelection();
        for (int i = 0; i < FListBoxTop5->count(); ++i)
            if (UnitOfRow(FListBoxTop5, i) == unit) {
                FListBoxTop5->setCurrentRow(i);
                break;
            }
    });
    FCreated = true;
    AdjustRowHeight();
    LayoutLists();
}

TFormUnitList::~TFormUnitList() {
    // Closing while the window goes does nothing.
    FClosed = true;
}

QColor TFormUnitList::RecentRowColor() {
    return GraphicProc::ToQColor(0xD9FFFF);
}

void TFormUnitList::AdjustRowHeight() {
    if (!FCreated) return;
    FRowHeight = std::max(13, QFontMetrics(font()).boundingRect(QStringLiteral("AÄgWyr")).height());
}

void TFormUnitList::changeEvent(QEvent* Event) {
    TFormMinMax::changeEvent(Event);
    if (Event->type() == QEvent::FontChange && FListBoxUnits) {
        AdjustRowHeight();
        FListBoxUnits->doItemsLayout();
    }
}

void TFormUnitList::SetQuantity(TQuantity Value) {
    if (FCalcUnit && FCalcUnit->Quantity() == Value) return;
    FCalcUnit = std::make_unique<TCalcUnits>(Value);
}

TQuantity TFormUnitList::GetQuantity() const {
    return FCalcUnit ? FCalcUnit->Quantity() : qNoUnit;
}

void TFormUnitList::SetCalcUnit(int32_t Value) {
    if (!FCalcUnit) return;
    FCalcUnit->SetCalcUnit(Value);
    FFirstCalcUnit = Value;
    SelectUnitInForce(FListBoxTop5);
    SelectUnitInForce(FListBoxUnits);
}

int32_t TFormUnitList::GetCalcUnit() const {
    return FCalcUnit ? FCalcUnit->CalcUnit() : -1;
}

int32_t TFormUnitList::GetNumberOfTopUnits() const {
    try {
        return UMainOptions::MainOptions()->RecentUnitCount();
    } catch (...) {
        return FNumberOfTopUnits;
    }
}

int32_t TFormUnitList::UnitOfRow(const QListWidget* List, int32_t Row) {
    if (!List || Row < 0 || Row >= List->count()) return -1;
    return List->item(Row)->data(cUnitRole).toInt();
}

QColor TFormUnitList::RowBackground(const QListWidget* List, int32_t Row) const {
    const bool selected = List->item(Row) && List->item(Row)->isSelected();
    if (!FTwoListBoxes && List == FListBoxUnits && Row <= FLinePos && !selected)
        return RecentRowColor();
    return List->palette().color(QPalette::Base);
}

TFormUnitList::TUnitMark TFormUnitList::RowMark(const QListWidget* List, int32_t Row) const {
    const int unit = UnitOfRow(List, Row);
    if (unit < 0) return umNone;
    const bool inForce = unit == FFirstCalcUnit;
    const bool standard = unit == FStdUnit;
    if (inForce && standard) return umKeyPointer;
    if (inForce) return umPointer;
    if (standard) return umKey;
    return umNone;
}

bool TFormUnitList::RowBold(const QListWidget* List, int32_t Row) const {
    return RowMark(List, Row) != umNone;
}

namespace {

// The lines of a unit list as rows; the list's unit objects are freed here.
void AddRows(QListWidget* List, TStringList& Lines, int Count = -1) {
    const int n = Count < 0 ? Lines.Count() : std::min(Count, Lines.Count());
    for (int i = 0; i < n; ++i) {
        auto* item = new QListWidgetItem(Lines.Strings(i), List);
        const auto* ref = dynamic_cast<const TRefUnit*>(Lines.Objects(i));
        item->setData(cUnitRole, ref ? ref->Number() : -1);
    }
    for (int i = 0; i < Lines.Count(); ++i)
        delete Lines.Objects(i);
    Lines.Clear();
}

} // namespace

void TFormUnitList::FillLists() {
    FListBoxTop5->clear();
    FListBoxUnits->clear();
    FLinePos = -1;
    if (!FCalcUnit) return;
    const tPreferredStandard standard = UMainOptions::MainOptions()->PreferredStandard();
    const int top = GetNumberOfTopUnits();
    TStringList all;
    FCalcUnit->UnitStrings(all, FUnitSort, standard);
    const int count = all.Count();
    const bool offerRecent = top + 2 < count;
    if (FTwoListBoxes) {
        AddRows(FListBoxUnits, all);
        if (offerRecent) {
            TStringList recent;
            FCalcUnit->Top5Strings(recent, smNormal);
            AddRows(FListBoxTop5, recent, top);
        }
        FListBoxTop5->setVisible(FListBoxTop5->count() > 0);
    } else {
        FListBoxTop5->hide();
        if (offerRecent) {
            TStringList recent;
            FCalcUnit->Top5Strings(recent, smNormal);
            AddRows(FListBoxUnits, recent, top);
            FLinePos = FListBoxUnits->count() - 1;
        }
        AddRows(FListBoxUnits, all);
    }
    SelectUnitInForce(FListBoxUnits);
    SelectUnitInForce(FListBoxTop5);
}

void TFormUnitList::SelectUnitInForce(QListWidget* List) {
    const int unit = GetCalcUnit();
    List->clearSelection();
    for (int i = 0; i < List->count(); ++i) {
        if (UnitOfRow(List, i) != unit) continue;
        List->setCurrentRow(i);
        if (List == FListBoxUnits) {
            // The selection about the middle of the window.
            const int first = std::max(0, i - height() / std::max(1, FRowHeight) / 2);
            List->scrollToItem(List->item(first), QAbstractItemView::PositionAtTop);
        }
        return;
    }
}

void TFormUnitList::LayoutLists() {
    FPanel->setGeometry(rect());
    const QRect inner = FPanel->contentsRect();
    int top = inner.top();
    if (FListBoxTop5->isVisibleTo(this) || (!isVisible() && FTwoListBoxes)) {
        FListBoxTop5->setGeometry(inner.left(), top, inner.width(), FTop5Height);
        top += FTop5Height;
    }
    FListBoxUnits->setGeometry(inner.left(), top, inner.width(), inner.bottom() + 1 - top);
}

void TFormUnitList::resizeEvent(QResizeEvent* Event) {
    TFormMinMax::resizeEvent(Event);
    LayoutLists();
}

void TFormUnitList::SizeAndPlace() {
    const int units = FListBoxUnits->count();
    const int frame = FPanel->frameWidth() * 2;
    int h;
    if (FTwoListBoxes && FListBoxTop5->count() > 0) {
        FTop5Height = FListBoxTop5->count() * FRowHeight + 4;
        h = frame + FTop5Height + std::min(units, cMaxRows) * FRowHeight;
    } else {
        FListBoxTop5->hide();
        h = frame + std::min(units, cMaxRows) * FRowHeight;
    }
    // Minimum width: the widest name in bold, the mark and the scroll bar.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = 0;
    for (int i = 0; i < units; ++i)
        widest = std::max(widest, fm.horizontalAdvance(FListBoxUnits->item(i)->text()));
    int minWidth = widest + 26;
    if (units > 8) minWidth += GraphicProc::ScrollBarWidth();
    QRect g = geometry();
    g.setHeight(h);
    if (g.width() < minWidth) g.setLeft(g.left() - (minWidth - g.width()));
    QScreen* screen = QGuiApplication::screenAt(g.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (g.bottom() > area.bottom()) g.moveTop(area.bottom() + 1 - g.height());
        if (g.right() > area.right()) g.moveLeft(area.right() + 1 - g.width());
    }
    setGeometry(g);
    LayoutLists();
    SelectUnitInForce(FListBoxUnits);
}

void TFormUnitList::showEvent(QShowEvent* Event) {
    FillLists();
    SizeAndPlace();
    TFormMinMax::showEvent(Event);
    FListBoxUnits->setFocus();
}

void TFormUnitList::PickFrom(QListWidget* List) {
    const int unit = UnitOfRow(List, List->currentRow());
    // Without a selected row nothing is picked.
    if (unit >= 0 && List->currentItem() && List->currentItem()->isSelected()) SetCalcUnit(unit);
    close();
}

void TFormUnitList::PreviewKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    TFormMinMax::PreviewKeyDown(Key, Shift);
    switch (Key) {
    case Qt::Key_Escape:
        Key = 0;
        close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Key = 0;
        PickFrom(FListBoxUnits);
        break;
    default:
        break;
    }
}

bool TFormUnitList::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowDeactivate && isVisible()) {
        close();
        return true;
    }
    if (Event->type() == QEvent::KeyPress && KeyPreview()) {
        // Keys sent to the window itself pass the same preview.
        auto* key = static_cast<QKeyEvent*>(Event);
        int32_t k = key->key();
        PreviewKeyDown(k, key->modifiers());
        if (k == 0) return true;
    }
    return TFormMinMax::event(Event);
}

void TFormUnitList::Finish() {
    if (FClosed) return;
    FClosed = true;
    if (OnClose) OnClose(this);
    deleteLater();
}

void TFormUnitList::closeEvent(QCloseEvent* Event) {
    TFormMinMax::closeEvent(Event);
    Event->accept();
    Finish();
}

void TFormUnitList::hideEvent(QHideEvent* Event) {
    TFormMinMax::hideEvent(Event);
    // A pop-up the toolkit closes (a click elsewhere) only hides.
    Finish();
}

bool TFormUnitList::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        if (Watched == FListBoxUnits->viewport()) {
            PickFrom(FListBoxUnits);
            return true;
        }
        if (Watched == FListBoxTop5->viewport()) {
            PickFrom(FListBoxTop5);
            return true;
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}
