#include "base/controls/YRKExtCtrls.h"

#include "base/declarations/SubProcs.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace GraphicProc;

namespace {

// Tool-bar icons of the action states.
constexpr int32_t cImageOk = 343;
constexpr int32_t cImageError = 313;
constexpr int32_t cImageProcess = 134;
constexpr int32_t cImagePending = 20;
constexpr int cActionImageRole = Qt::UserRole + 0x110;

// Lets the check list's OnBeforeDraw set the colours of an item.
class TCheckListDelegate : public QStyledItemDelegate {
public:
    explicit TCheckListDelegate(TYRKCheckListBox* List) : QStyledItemDelegate(List), fList(List) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        if (!fList->OnBeforeDraw) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        const bool selected = option.state & QStyle::State_Selected;
        TOwnerDrawState state;
        if (selected) state |= odSelected;
        if (!(option.state & QStyle::State_Enabled)) state |= odDisabled;
        if (option.state & QStyle::State_HasFocus) state |= odFocused;
        if (option.checkState == Qt::Checked) state |= odChecked;

        const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
        const QPalette::ColorRole backRole = selected ? QPalette::Highlight : QPalette::Base;
        Painter->save();
        Painter->setFont(fList->font());
        Painter->setPen(option.palette.color(textRole));
        Painter->setBrush(option.palette.brush(backRole));
        fList->OnBeforeDraw(fList, Index.row(), *Painter, state);
        option.palette.setColor(textRole, Painter->pen().color());
        option.palette.setBrush(backRole, Painter->brush());
        if (!selected) option.backgroundBrush = Painter->brush();
        Painter->restore();
        QStyle* style = option.widget ? option.widget->style() : fList->style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, option.widget);
    }

private:
    TYRKCheckListBox* fList;
};

} // namespace

// ---- Controls without behaviour of their own ----

TYRKBitBtn::TYRKBitBtn(QWidget* Owner) : QPushButton(Owner) {}
TYRKSpeedButton::TYRKSpeedButton(QWidget* Owner) : QToolButton(Owner) {}
TYRKMaskEdit::TYRKMaskEdit(QWidget* Owner) : QLineEdit(Owner) {}
TYRKStringGrid::TYRKStringGrid(QWidget* Owner) : QTableWidget(Owner) {}
TYRKDrawGrid::TYRKDrawGrid(QWidget* Owner) : QTableWidget(Owner) {}
TYRKImage::TYRKImage(QWidget* Owner) : QLabel(Owner) {}
TYRKShape::TYRKShape(QWidget* Owner) : QFrame(Owner) {}
TYRKBevel::TYRKBevel(QWidget* Owner) : QFrame(Owner) {}
TYRKSplitter::TYRKSplitter(QWidget* Owner) : QSplitter(Owner) {}
TYRKCustomStaticText::TYRKCustomStaticText(QWidget* Owner) : QLabel(Owner) {}
TYRKStaticText::TYRKStaticText(QWidget* Owner) : TYRKCustomStaticText(Owner) {}

// ---- TYRKScrollBox ----

TYRKScrollBox::TYRKScrollBox(QWidget* Owner) : QScrollArea(Owner) {
    viewport()->setAttribute(Qt::WA_StaticContents, true);
}

void TYRKScrollBox::SetPaintOnResize(bool Value) {
    if (Value == FPaintOnResize) return;
    FPaintOnResize = Value;
    viewport()->setAttribute(Qt::WA_StaticContents, !Value);
    viewport()->update();
}

// ---- TYRKCheckListBox ----

TYRKCheckListBox::TYRKCheckListBox(QWidget* Owner) : QListWidget(Owner) {
    setItemDelegate(new TCheckListDelegate(this));
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int First, int Last) { MakeCheckable(First, Last); });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

TYRKCheckListBox::~TYRKCheckListBox() {
    disconnect(model(), nullptr, this, nullptr);
}

void TYRKCheckListBox::MakeCheckable(int First, int Last) {
    for (int i = First; i <= Last; ++i)
        if (QListWidgetItem* it = item(i)) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            if (!it->data(Qt::CheckStateRole).isValid()) it->setCheckState(Qt::Unchecked);
        }
}

int32_t TYRKCheckListBox::AddItem(const QString& Text, bool Checked) {
    addItem(Text);
    const int32_t index = count() - 1;
    SetChecked(index, Checked);
    return index;
}

bool TYRKCheckListBox::Checked(int32_t Index) const {
    const QListWidgetItem* it = item(Index);
    return it && it->checkState() == Qt::Checked;
}

void TYRKCheckListBox::SetChecked(int32_t Index, bool Value) {
    if (QListWidgetItem* it = item(Index)) it->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

bool TYRKCheckListBox::AllChecked() const {
    for (int32_t i = 0; i < count(); ++i)
        if (!Checked(i)) return false;
    return true;
}

bool TYRKCheckListBox::AllUnchecked() const {
    for (int32_t i = 0; i < count(); ++i)
        if (Checked(i)) return false;
    return true;
}

bool TYRKCheckListBox::PartlyChecked() const {
    return !AllChecked() && !AllUnchecked();
}

int32_t TYRKCheckListBox::CheckedCount() const {
    int32_t n = 0;
    for (int32_t i = 0; i < count(); ++i)
        if (Checked(i)) ++n;
    return n;
}

void TYRKCheckListBox::CheckAll() {
    for (int32_t i = 0; i < count(); ++i)
        SetChecked(i, true);
}

void TYRKCheckListBox::UnCheckAll() {
    for (int32_t i = 0; i < count(); ++i)
        SetChecked(i, false);
}

TYRKcxCheckListBox::TYRKcxCheckListBox(QWidget* Owner) : TYRKCheckListBox(Owner) {}

// ---- TYRKActionStatusList ----

TYRKActionStatusList::TYRKActionStatusList(QWidget* Owner) : QListWidget(Owner) {
    setSortingEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    // The parent's colour shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void TYRKActionStatusList::SetImages(const TImageList* Value) {
    FImages = Value;
    if (Value) setIconSize(QSize(Value->Width(), Value->Height()));
    for (int32_t i = 0; i < count(); ++i)
        ShowImage(i);
}

void TYRKActionStatusList::AddAction(const QString& Text) {
    addItem(Rtl::Translate(Text));
    QCoreApplication::processEvents();
}

void TYRKActionStatusList::UpdateActionCaption(int32_t Index, const QString& Text) {
    if (Text.isEmpty()) return;
    if (Index >= 0 && Index < count()) {
        item(Index)->setText(Text);
        QCoreApplication::processEvents();
    } else if (Index >= count()) {
        AddAction(Text);
    }
}

void TYRKActionStatusList::SetActAction(int32_t Index, tActActionStatus Status) {
    if (!FImages)
        if (const TDataModuleGUI* gui = DMGui::DataModuleGUI()) SetImages(&gui->ImageListTB24());
    if (Index >= 0 && Index < count()) {
        if (Status == asUndef) {
            delete takeItem(Index);
        } else {
            int32_t image = -1;
            switch (Status) {
            case asOk:
                image = cImageOk;
                break;
            case asError:
                image = cImageError;
                break;
            case asProcess:
                image = cImageProcess;
                break;
            case asPending:
                image = cImagePending;
                break;
            default:
                break;
            }
            item(Index)->setData(cActionImageRole, image);
            ShowImage(Index);
        }
    }
    QCoreApplication::processEvents();
}

tActActionStatus TYRKActionStatusList::GetActAction(int32_t Index) const {
    if (Index < 0 || Index >= count()) return asUndef;
    switch (ImageIndex(Index)) {
    case cImagePending:
        return asPending;
    case cImageProcess:
        return asProcess;
    case cImageError:
        return asError;
    case cImageOk:
        return asOk;
    case -1:
        return asStarted;
    default:
        return asUndef;
    }
}

int32_t TYRKActionStatusList::ImageIndex(int32_t Index) const {
    const QListWidgetItem* it = item(Index);
    const QVariant v = it ? it->data(cActionImageRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void TYRKActionStatusList::ShowImage(int32_t Index) {
    QListWidgetItem* it = item(Index);
    if (!it) return;
    const QImage image = FImages ? FImages->Image(ImageIndex(Index)) : QImage();
    it->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

// ---- TYRKdxStatusBar ----

TYRKdxStatusBar::TYRKdxStatusBar(QWidget* Owner) : TYRKStatusBar(Owner) {
    // Its panels show their texts as written.
    SetWantGreek(false);
    setMouseTracking(true);
    SetFixedProperties();
}

void TYRKdxStatusBar::SetFixedProperties() {
    QFont menuFont = font();
    SubProcs::ApplyScreenFont(menuFont, sfMenu);
    setFont(menuFont);
}

void TYRKdxStatusBar::DoMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X,
                                  int32_t Y) {
    if (FAutoPanelHint && PanelCount() > 0) {
        int32_t index = PanelCount() - 1;
        int32_t sum = 0;
        for (int32_t i = 0; i < PanelCount(); ++i) {
            sum += Panels(i)->Width() + YRKProcs::Scale(4);
            if (sum > X) {
                index = i;
                break;
            }
        }
        const QString& text = Panels(index)->Text();
        if (toolTip() != text) {
            setToolTip(text);
            QToolTip::showText(mapToGlobal(QPoint(X, Y)), text, this);
        }
    }
    if (OnMouseMove) OnMouseMove(Sender, Shift, X, Y);
}

void TYRKdxStatusBar::mouseMoveEvent(QMouseEvent* Event) {
    TYRKStatusBar::mouseMoveEvent(Event);
    const QPoint pos = Event->position().toPoint();
    DoMouseMove(this, Event->modifiers(), pos.x(), pos.y());
}

// ---- Wrappers whose look the platform decides ----

TYRKcxCheckbox::TYRKcxCheckbox(QWidget* Owner) : QCheckBox(Owner) {
    SetFixedProperties();
}

void TYRKcxCheckbox::SetFixedProperties() {
    setAutoFillBackground(false);
}

TYRKcxRadiobutton::TYRKcxRadiobutton(QWidget* Owner) : QRadioButton(Owner) {
    SetFixedProperties();
}

void TYRKcxRadiobutton::SetFixedProperties() {
    setAutoFillBackground(false);
}

TYRKcxGroupBox::TYRKcxGroupBox(QWidget* Owner) : QGroupBox(Owner) {}
TYRKcxButton::TYRKcxButton(QWidget* Owner) : QPushButton(Owner) {}

// ---- TYRKExtGroupBox ----

TYRKExtGroupBox::TYRKExtGroupBox(QWidget* Owner)
    : QFrame(Owner), FHeadFontColor(RGBToColor(0, 0, 0x80)) {
    FHeadFont = font();
    FHeadFont.setPointSize(10);
    FHeadFont.setBold(true);
    setMouseTracking(true);
    AdjustClientRect();
}

void TYRKExtGroupBox::SetHeadColor(TColor Value) {
    if (Value == FHeadColor) return;
    FHeadColor = Value;
    update();
}

void TYRKExtGroupBox::SetHeadFont(const QFont& Value) {
    FHeadFont = Value;
    AdjustClientRect();
    RefreshHeight();
    update();
}

void TYRKExtGroupBox::SetHeadFontColor(TColor Value) {
    FHeadFontColor = Value;
    update();
}

void TYRKExtGroupBox::SetCaption(const QString& Value) {
    FCaption = Value;
    update();
}

void TYRKExtGroupBox::SetFullHeight(int32_t Value) {
    FFullHeight = std::max(0, Value);
    RefreshHeight();
}

void TYRKExtGroupBox::SetIsCollapsed(bool Value) {
    FIsCollapsed = Value;
    RefreshHeight();
}

int32_t TYRKExtGroupBox::HeadHeight() const {
    return QFontMetrics(FHeadFont).height() + 6;
}

void TYRKExtGroupBox::RefreshHeight() {
    if (FIsCollapsed) {
        setFixedHeight(HeadHeight());
    } else if (FFullHeight > 0) {
        setFixedHeight(FFullHeight);
    } else {
        // No full height known yet: the layout decides.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void TYRKExtGroupBox::AdjustClientRect() {
    // The frame of a group box, with the head in place of its caption line.
    setContentsMargins(2, HeadHeight() + 2, 2, 2);
}

void TYRKExtGroupBox::mousePressEvent(QMouseEvent* Event) {
    QFrame::mousePressEvent(Event);
    if (Event->button() == Qt::LeftButton && Event->position().y() < HeadHeight())
        SetIsCollapsed(!FIsCollapsed);
}

void TYRKExtGroupBox::mouseMoveEvent(QMouseEvent* Event) {
    QFrame::mouseMoveEvent(Event);
    if (Event->position().y() < HeadHeight()) FIsHeadActive = true;
}

void TYRKExtGroupBox::leaveEvent(QEvent* Event) {
    QFrame::leaveEvent(Event);
    FIsHeadActive = false;
}

void TYRKExtGroupBox::changeEvent(QEvent* Event) {
    QFrame::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) AdjustClientRect();
}

void TYRKExtGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int32_t h = QFontMetrics(FHeadFont).height();
    const int32_t headWidth = width();
    const TColor start = ColorToRGB(FHeadColor);
    const TColor end = FromQColor(palette().color(QPalette::Window));
    if (headWidth > 0)
        for (int32_t i = 0; i <= headWidth; ++i) {
            const auto channel = [&](int a, int b) {
                return int(std::lround(a + double(b - a) * i / headWidth));
            };
            painter.setPen(QColor(channel(GetRValue(start), GetRValue(end)),
                                  channel(GetGValue(start), GetGValue(end)),
                                  channel(GetBValue(start), GetBValue(end))));
            painter.drawLine(i, 0, i, h + 5);
        }
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, width(), 0);
    if (!FCaption.isEmpty()) {
        painter.setFont(FHeadFont);
        painter.setPen(ToQColor(FHeadFontColor));
        painter.setBrush(Qt::NoBrush);
        const QString text =
            (FIsCollapsed ? QStringLiteral("+ ") : QStringLiteral("- ")) + FCaption;
        painter.drawText(QRect(8, 3, std::max(0, width() - 8), h + 3),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}

// ---- TYRKFilteredEdit ----

TYRKFilteredEdit::TYRKFilteredEdit(QWidget* Owner)
    : QLineEdit(Owner), FNotAllowed(QStringLiteral("<>:\"/\\|?*")) {}

void TYRKFilteredEdit::keyPressEvent(QKeyEvent* Event) {
    // Keypad and the third-level key only choose characters; they are no
    // modifiers that make a key a command.
    const Qt::KeyboardModifiers modifiers =
        Event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    FKeyOK = modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier;

    QChar key;
    if (Event->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        key = QChar(13);
    else if (Event->text().size() == 1 && Event->text().at(0).isPrint())
        key = Event->text().at(0);
    if (!key.isNull()) {
        KeyPress(key);
        if (key.isNull()) {
            Event->accept();
            return;
        }
    }
    FKeyOK = false;
    QLineEdit::keyPressEvent(Event);
}

void TYRKFilteredEdit::KeyPress(QChar& Key) {
    if (!FKeyOK && Key.unicode() != 8 && Key.unicode() != 13) {
        const bool room = FMaxLength == 0 || text().size() < FMaxLength || hasSelectedText();
        const bool allowed = (FNotAllowed.isEmpty() || !FNotAllowed.contains(Key)) &&
                             (FAllowed.isEmpty() || FAllowed.contains(Key));
        if (!room || !allowed) Key = QChar();
    }
    FKeyOK = false;
}

namespace YRKExtCtrls {

void WmfToBmp(const QPicture& Metafile, QImage& Bitmap) {
    const QRect frame = Metafile.boundingRect();
    Bitmap = QImage(frame.size().expandedTo(QSize(0, 0)), QImage::Format_ARGB32_Premultiplied);
    if (Bitmap.isNull()) return;
    Bitmap.fill(Qt::white);
    QPainter painter(&Bitmap);
    painter.drawPicture(-frame.topLeft(), Metafile);
}

} // namespace YRKExtCtrls

namespace YRKExtCtrls {

void TLookAndFeel::SetNativeStyle(bool Value) {
    if (Value == FNativeStyle) return;
    FNativeStyle = Value;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    if (!Value) {
        if (app->style()) FNativeStyleName = app->style()->name();
        QApplication::setStyle(QStringLiteral("Fusion"));
    } else if (!FNativeStyleName.isEmpty()) {
        QApplication::setStyle(FNativeStyleName);
    }
}

TLookAndFeel& YRKcxLookAndFeelController() {
    static TLookAndFeel controller;
    return controller;
}

} // namespace YRKExtCtrls
