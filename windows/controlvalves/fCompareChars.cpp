/*
 * Drives the comparison of the static control quality index Ci and the reliability value Ri
 * between calculations, with a selection page and a result window. The page lists characteristics
 * as checkable rows that carry only the object's address; the ticked ones are then read back by
 * position. In the result window, Add turns one characteristic into one or three text and number
 * rows, and Rebuild sorts them and writes the texts into the grid's model. The delegate asks the
 * window for bold type and background while painting, so row numbers in the model and in the row
 * store must agree. The header paints band captions above the column captions from its own band
 * list.
 */
#include "windows/controlvalves/fCompareChars.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UcxControlProcs.h"
#include "modulebase/uReliability.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/UPQCharacteristics.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Tolerates a missing document, so the small readers below give their empty result for a null
// document as well as for an item that is not found.
TCalcItem* ItemOf(TCustomSCM3ControlValves* Document, const char* Name) {
    return Document ? UPQCharacteristics::ItemOf(Document, Name) : nullptr;
}
QString TextOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcItem* item = ItemOf(Document, Name);
    return item ? item->GetText() : QString();
}
// NA stands for "no such item" and also for an item that is no TCalcParameter, so callers need one
// IsAvail test and no check of the item's type.
Extended CalcValueOf(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* p = qobject_cast<TCalcParameter*>(ItemOf(Document, Name));
    return p ? p->GetCalcValue() : NA();
}
bool CheckedOf(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* s = qobject_cast<TCalcSwitch*>(ItemOf(Document, Name));
    return s && s->GetChecked();
}
// A status of -1 means that the item is missing or is no multi-switch; Add relies on this being
// below every status it compares with.
int32_t StatusOf(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* s = qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Document, Name));
    return s ? s->GetSwitchStatus() : -1;
}

// Pressure control (p1, p2, dp) is named by its own selector.
QString ControlTextOf(TCustomSCM3ControlValves* Document, tControlQuantity Quantity) {
    // The range test relies on cqP1 to cqDP being consecutive in the enumeration, with no other
    // control quantity between them.
    return Quantity >= cqP1 && Quantity <= cqDP ? TextOf(Document, "PressureControl")
                                                : TextOf(Document, "Control");
}

// Document must not be null here: without a database valve it is dereferenced directly. Hint may
// be null when the caller needs only the short name.
QString ValveOf(TCustomSCM3ControlValves* Document, QString* Hint) {
    if (CheckedOf(Document, "ValveFromDatabase")) {
        // The entry alone is the short name; the hint puts manufacturer and series in front of it,
        // joined by commas. A valve that is not from the database has one name for both.
        const QString entry = TextOf(Document, "OnlyFittingValves");
        if (Hint)
            *Hint = QStringList{TextOf(Document, "VManufacturer"), TextOf(Document, "VSeries"),
                                entry}
                        .join(QStringLiteral(", "));
        return entry;
    }
    QString name;
    Document->GetValveName(name);
    if (Hint) *Hint = name;
    return name;
}

// An unavailable value becomes an empty text instead of a number, so the cell stays blank.
QString Format2(Extended Value) {
    return IsAvail(Value) ? Rtl::FormatFloat(QStringLiteral("0.00"), Value) : QString();
}

} // namespace

// ---- selection page ----

TFormSelecForCiCompare::TFormSelecForCiCompare(QWidget* AOwner) : TFormCustomWizzard(AOwner) {
    setObjectName(QStringLiteral("FormSelecForCiCompare"));
    setWindowTitle(Tr("Analyse des statischen Regelguete-Index"));
    SetTitle(QStringLiteral("Vergleich der Regelguete von unterschiedlichen Konfigurationen und "
                            "optional Ermitlung der regelungstechnisch guenstigsten "
                            "Ventilkennlinie"));
    SetFirstPage(true);
    SetLastPage(false);
    SetBackButtonVisible(false);
    SetHelpContext(cHelpContext);
    // Wide enough for the long title in the header band.
    setMinimumWidth(Scale(720));
    // The layout is filled from top to bottom: the list with its buttons, the details of the
    // marked calculation, then the options. Only the list gets a stretch factor and so takes the
    // spare height.
    auto* client = new QVBoxLayout(PanelClient);
    client->setContentsMargins(Scale(8), Scale(8), Scale(8), Scale(8));

    GroupBoxList = new QGroupBox(Tr("Berechnungen zum Vergleich auswaehlen"), PanelClient);
    GroupBoxList->setObjectName(QStringLiteral("GroupBoxList"));
    auto* listLayout = new QGridLayout(GroupBoxList);
    CheckListBox = new QListWidget(GroupBoxList);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setMinimumSize(Scale(260), Scale(140));
    // Without tracking, move events would arrive only while a mouse button is held, and the row
    // hints in eventFilter would not follow the pointer.
    CheckListBox->setMouseTracking(true);
    // Two filters are needed because mouse events go to the viewport while key events go to the
    // list itself; eventFilter tells them apart by the watched object.
    CheckListBox->viewport()->installEventFilter(this);
    CheckListBox->installEventFilter(this);
    listLayout->addWidget(CheckListBox, 0, 0, 4, 1);
    ButtonAll = new QPushButton(Tr("Alle auswaehlen"), GroupBoxList);
    ButtonNone = new QPushButton(Tr("Keine auswaehlen"), GroupBoxList);
    ButtonNewValve = new QPushButton(Tr("Ventil aendern"), GroupBoxList);
    ButtonNewValve->setToolTip(Tr("Eine neue Berechnung mit geaenderten Ventildaten erzeugen"));
    ButtonNewValve->setVisible(false);
    // Buttons in a dialog are auto-default, so the Enter key could otherwise press one of these
    // and change the ticks.
    for (QPushButton* b : {ButtonAll, ButtonNone, ButtonNewValve}) b->setAutoDefault(false);
    listLayout->addWidget(ButtonAll, 0, 1);
    listLayout->addWidget(ButtonNone, 1, 1);
    listLayout->addWidget(ButtonNewValve, 2, 1);
    listLayout->setRowStretch(3, 1);
    connect(ButtonAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(ButtonNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    // The context menu repeats the two buttons with actions of its own; ActionsContextMenu builds
    // the menu from the actions added to the list.
    auto* all = new QAction(ButtonAll->text(), CheckListBox);
    auto* none = new QAction(ButtonNone->text(), CheckListBox);
    connect(all, &QAction::triggered, this, [this] { CheckAll(true); });
    connect(none, &QAction::triggered, this, [this] { CheckAll(false); });
    CheckListBox->addAction(all);
    CheckListBox->addAction(none);
    CheckListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    client->addWidget(GroupBoxList, 1);

    auto* details = new QGridLayout;
    // Builds one line of the details block, caption on the left and read-only edit on the right,
    // and returns the edit so that SetCurrentIndex can fill it later.
    const auto field = [this, details](int Row, const char* Caption, const char* Name) {
        auto* label = new QLabel(Tr(Caption), PanelClient);
        auto* edit = new QLineEdit(PanelClient);
        edit->setObjectName(QLatin1String(Name));
        edit->setReadOnly(true);
        edit->setMinimumWidth(Scale(260));
        label->setBuddy(edit);
        details->addWidget(label, Row, 0);
        details->addWidget(edit, Row, 1);
        return edit;
    };
    EditCalculation = field(0, "Markierte Berechnung", "EditCalculation");
    EditValve = field(1, "Ventil", "EditValve");
    EditAuthority = field(2, "Ventilauthoritaet", "EditAuthority");
    EditControl = field(3, "Regelung", "EditControl");
    client->addLayout(details);

    auto* options = new QGroupBox(Tr("Vergleichsoptionen"), PanelClient);
    auto* optionsLayout = new QVBoxLayout(options);
    CheckBoxCompareChars =
        new QCheckBox(Tr("Regelguete-Index fuer alle Ventilkennlinienarten bestimmen"), options);
    CheckBoxCompareChars->setObjectName(QStringLiteral("CheckBoxCompareChars"));
    CheckBoxCompareChars->setToolTip(Tr("Regelguete-Index fuer alle Ventilkennlinien bestimmen"));
    CheckBoxFilter = new QCheckBox(Tr("Nur Berechnungen mit gleicher Regelgroesse"), options);
    CheckBoxFilter->setVisible(false);
    optionsLayout->addWidget(CheckBoxCompareChars);
    optionsLayout->addWidget(CheckBoxFilter);
    client->addWidget(options);
    connect(CheckBoxFilter, &QCheckBox::toggled, this, &TFormSelecForCiCompare::SetFilterCompareChars);

    connect(ButtonNext, &QPushButton::clicked, this, &QDialog::accept);
    connect(CheckListBox, &QListWidget::currentRowChanged, this,
            [this](int Row) { SetCurrentIndex(Row); });
    // Comes last because the setter can refill the list and clear the detail fields, and all of
    // these widgets must exist by then.
    SetFilterCompareChars(true);
}

void TFormSelecForCiCompare::InitData(tPQCharacteristics* Current,
                                      const TCharacteristicList& Characteristics,
                                      const TDoNewValveEvent& NewValve) {
    // All three fields are stored before FillListBox runs, since it reads the current
    // characteristic and the list. The pointers are not owned here and must stay valid as long as
    // the rows are shown.
    FCurrent = Current;
    FCharacteristics = Characteristics;
    FNewValve = NewValve;
    // The page's help is that of the control-valve documents.
    if (UHtmlHelp::FQHtmlHelp && Current && Current->SCMCopy())
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Current->SCMCopy()->HelpFileName()}, {});
    FillListBox();
}

void TFormSelecForCiCompare::SetFilterCompareChars(bool Value) {
    // The field is set before the check box: setChecked raises toggled, which calls this method
    // again, and that second call ends at this test. The list is therefore filled once for each
    // change.
    if (FFilterCompareChars == Value) return;
    FFilterCompareChars = Value;
    CheckBoxFilter->setChecked(Value);
    FillListBox();
}

void TFormSelecForCiCompare::FillListBox() {
    // Clearing and filling would otherwise raise currentRowChanged for rows in between. The
    // signals stay off until the list is complete, and SetCurrentIndex is then called once by
    // hand. A refill also drops the ticks the user has set.
    CheckListBox->blockSignals(true);
    CheckListBox->clear();
    FCurrentIndex = -1;
    const tControlQuantity quantity = FCurrent ? FCurrent->GetControlQuantity() : cqNA;
    int current = -1;
    for (const auto& [name, chars] : FCharacteristics) {
        if (!chars) continue;
        // Filtering needs a current characteristic to compare with; without one, every entry that
        // is not null is listed even when the filter is on.
        if (FFilterCompareChars && FCurrent && chars->GetControlQuantity() != quantity) continue;
        auto* item = new QListWidgetItem(name, CheckListBox);
        // The row keeps the object's address as an integer; the readers cast it back to
        // tPQCharacteristics. Neither the list nor its rows own the object.
        item->setData(Qt::UserRole, QVariant::fromValue(quintptr(chars)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only the characteristic the comparison started from is ticked at first, and its row is
        // remembered as the one to mark.
        item->setCheckState(chars == FCurrent ? Qt::Checked : Qt::Unchecked);
        if (chars == FCurrent) current = CheckListBox->count() - 1;
    }
    CheckListBox->setCurrentRow(current);
    CheckListBox->blockSignals(false);
    SetCurrentIndex(current);
    // FCurrentIndex was reset to -1 above, so SetCurrentIndex(-1) returns at its first test and
    // leaves the old details standing. They are cleared here for that case.
    if (current < 0) {
        for (QLineEdit* e : {EditCalculation, EditValve, EditAuthority, EditControl}) {
            e->clear();
            e->setToolTip(QString());
        }
    }
}

void TFormSelecForCiCompare::CheckAll(bool Value) {
    for (int i = 0; i < CheckListBox->count(); ++i)
        CheckListBox->item(i)->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

// Counts ticks, not the marked row; together with GetSelectedChar it lets a caller walk through
// the ticked entries from 0 to the count minus 1.
int32_t TFormSelecForCiCompare::GetSelectedCharCount() const {
    int32_t n = 0;
    for (int i = 0; i < CheckListBox->count(); ++i)
        if (CheckListBox->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

tPQCharacteristics* TFormSelecForCiCompare::GetSelectedChar(int32_t Index) const {
    for (int i = 0; i < CheckListBox->count(); ++i) {
        QListWidgetItem* item = CheckListBox->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // Index counts down over ticked rows only. With rows 0 and 2 ticked and Index 1, row 0
        // lowers it to 0 and row 2 is returned. A negative Index, or one not below the number of
        // ticks, ends in nullptr.
        if (Index-- == 0)
            return reinterpret_cast<tPQCharacteristics*>(item->data(Qt::UserRole).value<quintptr>());
    }
    return nullptr;
}

bool TFormSelecForCiCompare::GetCompareChars() const {
    return CheckBoxCompareChars->isChecked();
}
void TFormSelecForCiCompare::SetCompareChars(bool Value) {
    CheckBoxCompareChars->setChecked(Value);
}

void TFormSelecForCiCompare::SetCurrentIndex(int32_t Value) {
    // The list's signal, the mouse and key filter and FillListBox all lead here, often with the
    // same row; this test keeps the details from being read again.
    if (Value == FCurrentIndex) return;
    FCurrentIndex = Value;
    QListWidgetItem* item = Value >= 0 ? CheckListBox->item(Value) : nullptr;
    auto* chars =
        item ? reinterpret_cast<tPQCharacteristics*>(item->data(Qt::UserRole).value<quintptr>())
             : nullptr;
    TCustomSCM3ControlValves* copy = chars ? chars->SCMCopy() : nullptr;
    // No row, or a characteristic without a document copy, leaves all four fields and their
    // tooltips empty, so no details of the row marked before remain.
    if (!copy) {
        for (QLineEdit* e : {EditCalculation, EditValve, EditAuthority, EditControl}) {
            e->clear();
            e->setToolTip(QString());
        }
        return;
    }
    EditCalculation->setText(chars->Title());
    EditCalculation->setToolTip(chars->Title());
    QString hint;
    EditValve->setText(ValveOf(copy, &hint));
    EditValve->setToolTip(hint);
    // The authority is shown as the item's display text with the item's own hint as tooltip; a
    // document without this item gives an empty field.
    TCalcItem* vDyn = ItemOf(copy, "vDyn");
    EditAuthority->setText(vDyn ? vDyn->GetDisplayText() : QString());
    EditAuthority->setToolTip(vDyn ? vDyn->GetHint(ahAuto) : QString());
    const QString control = ControlTextOf(copy, chars->GetControlQuantity());
    EditControl->setText(control);
    EditControl->setToolTip(control);
}

QString TFormSelecForCiCompare::ListHint(const QPoint& Pos) const {
    QListWidgetItem* item = CheckListBox->itemAt(Pos);
    auto* chars =
        item ? reinterpret_cast<tPQCharacteristics*>(item->data(Qt::UserRole).value<quintptr>())
             : nullptr;
    TCustomSCM3ControlValves* copy = chars ? chars->SCMCopy() : nullptr;
    // Over empty space, or over a row without a document copy, the hint falls back to the caption
    // of the group box.
    if (!copy) return GroupBoxList->title();
    // Hints are built inside a mouse event, and Qt does not support exceptions passing through its
    // event loop. Whatever reading the items raises ends here, and the group caption is shown
    // instead.
    try {
        QString valve;
        ValveOf(copy, &valve);
        TCalcItem* vDyn = ItemOf(copy, "vDyn");
        return QStringList{chars->Title(), valve,
                           (vDyn ? vDyn->GetHint(ahAuto) + QStringLiteral(": ") +
                                       vDyn->GetDisplayText()
                                 : QString()),
                           ControlTextOf(copy, chars->GetControlQuantity())}
            .join(QLatin1Char('\n'));
    } catch (...) {
        return GroupBoxList->title();
    }
}

bool TFormSelecForCiCompare::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == CheckListBox->viewport()) {
        if (Event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            const QString hint = ListHint(mouse->position().toPoint());
            // Move events come in quick succession; the tooltip is set again only when its text
            // changes, for example when the pointer enters another row.
            if (hint != FLastHint) {
                FLastHint = hint;
                QToolTip::showText(mouse->globalPosition().toPoint(), hint, CheckListBox);
            }
        } else if (Event->type() == QEvent::MouseButtonRelease) {
            // If currentRowChanged has already passed this row on, the call ends at the first test
            // of SetCurrentIndex.
            SetCurrentIndex(CheckListBox->currentRow());
        }
    } else if (Watched == CheckListBox && Event->type() == QEvent::KeyRelease) {
        SetCurrentIndex(CheckListBox->currentRow());
    }
    // None of the branches consumes the event; the base class decides whether the list still gets
    // it.
    return TFormCustomWizzard::eventFilter(Watched, Event);
}

// ---- banded header ----

TBandedHeader::TBandedHeader(QWidget* Parent) : QHeaderView(Qt::Horizontal, Parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsClickable(false);
}

// Doubles the normal height to make room for two lines: paintSection puts the band caption in the
// upper half and the column caption in the lower one.
QSize TBandedHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() * 2);
    return size;
}

// Gives the first band that lists the column, or -1 for a column in no band; BandRect answers -1
// with an empty rectangle, so such a column gets no caption above it.
int TBandedHeader::BandOf(int Column) const {
    for (int b = 0; b < Bands.size(); ++b)
        if (Bands[b].Columns.contains(Column)) return b;
    return -1;
}

QRect TBandedHeader::BandRect(int Band) const {
    if (Band < 0 || Band >= Bands.size() || !Bands[Band].Visible) return {};
    int left = -1, right = -1;
    for (int c : Bands[Band].Columns) {
        // Hidden columns take no room and must not widen the band; a band whose columns are all
        // hidden yields an empty rectangle.
        if (isSectionHidden(c)) continue;
        const int x = sectionViewportPosition(c);
        if (left < 0 || x < left) left = x;
        right = std::max(right, x + sectionSize(c));
    }
    if (left < 0) return {};
    // Only the upper half belongs to the band. Visible columns at 100 (width 50) and 150 (width
    // 70) in a header 40 high give x 100, width 120, height 20.
    return QRect(left, 0, right - left, height() / 2);
}

void TBandedHeader::paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const {
    const int half = Rect.height() / 2;
    // The lower part takes the odd pixel: at height 41 the band gets 20 and the column caption 21,
    // so no gap is left between them.
    const QRect lower(Rect.left(), Rect.top() + half, Rect.width(), Rect.height() - half);
    // The base class may change the painter's state, so it is put back before the band is painted
    // with its own clip and font.
    Painter->save();
    QHeaderView::paintSection(Painter, lower, LogicalIndex);
    Painter->restore();
    const int band = BandOf(LogicalIndex);
    const QRect bandRect = BandRect(band);
    if (bandRect.isEmpty()) return;
    Painter->save();
    // Qt paints a header section by section. Each section draws the caption of the whole band but
    // is clipped to its own width, so the pieces join into one caption across the columns.
    Painter->setClipRect(QRect(Rect.left(), Rect.top(), Rect.width(), half));
    // Each section draws its part of the caption: all in the same font.
    Painter->setFont(font());
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = bandRect;
    option.section = 0;
    option.text = Bands[band].Caption;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, Painter, this);
    Painter->restore();
}

// ---- delegate ----

TCompareCharsDelegate::TCompareCharsDelegate(TFormCompareChars* Form)
    : QStyledItemDelegate(Form), fForm(Form) {}

void TCompareCharsDelegate::initStyleOption(QStyleOptionViewItem* Option,
                                            const QModelIndex& Index) const {
    // The base call comes first because it fills the option from the model; bold type and
    // background set before it could be overwritten.
    QStyledItemDelegate::initStyleOption(Option, Index);
    const auto column = TFormCompareChars::TColumn(Index.column());
    if (fForm->CellBold(Index.row(), column)) Option->font.setBold(true);
    const QColor background = fForm->CellBackground(Index.row(), column);
    // An invalid colour means "no colour of its own", and the cell then keeps the background the
    // base class has set.
    if (background.isValid()) Option->backgroundBrush = background;
}

// ---- result window ----

namespace {
struct TColumnInfo {
    const char* Field;
    const char* Label;
};
// Indexed by TColumn, so the entries must stay in the order of that enumeration; inserting a
// column means changing both. An empty label gives an empty column header.
const TColumnInfo cColumns[TFormCompareChars::colCount] = {
    {"No", ""},
    {"Name", ""},
    {"VA", "Valve authority"},
    {"AX", "Flow reserve"},
    {"Style", ""},
    {"Size", ""},
    {"CV100", "Cv 100"},
    {"FlowState", "Flow state"},
    {"Char", "Characteristic"},
    {"FlowDirection", "FTO/FTC"},
    {"Current", ""},
    {"LC", "Low Capacity"},
    {"HC", "High capacity"},
    {"FR", "Full range"},
    {"WR", "Work range"},
    {"RiLC", "Low Capacity"},
    {"RiHC", "High capacity"},
    {"RiFR", "Full range"},
    {"RiWR", "Work range"},
    {"Valve", "Comments"},
};
// Columns whose equal neighbouring cells merge.
const TFormCompareChars::TColumn cMerged[] = {
    TFormCompareChars::colName,  TFormCompareChars::colVA,    TFormCompareChars::colAX,
    TFormCompareChars::colStyle, TFormCompareChars::colSize,  TFormCompareChars::colCV100,
    TFormCompareChars::colValve};
} // namespace

TFormCompareChars::TFormCompareChars(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormCompareChars"));
    setWindowTitle(Tr("Vergleich des statischen Regelguete-Index"));
    // Sized for all columns at once, because SetControlRange and HeaderBold index it without a
    // range check.
    fHeaderBold.assign(colCount, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale(6), Scale(6), Scale(6), Scale(6));
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("dxBarManagerBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar);
    const auto action = [this](const char* Name, const char* Caption, const char* Hint,
                               const QKeySequence& Keys) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QLatin1String(Name));
        if (Hint) a->setToolTip(Tr(Hint));
        if (!Keys.isEmpty()) a->setShortcut(Keys);
        ToolBar->addAction(a);
        // Adding the action to the window as well as to the toolbar ties its shortcut to the
        // window and not to the toolbar alone.
        addAction(a);
        return a;
    };
    ActionSave = action("ActionSave", "Speichern als...", "Werte der Tabelle speichern",
                        QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionCopy = action("ActionCopy", "Kopieren", "Alle Werte in die Zwischenablage kopieren",
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    ActionAutoSize = action("ActionAutoSize", "Spaltenbreite anpassen", nullptr, {});
    ActionAutoSize->setCheckable(true);
    connect(ActionSave, &QAction::triggered, this, &TFormCompareChars::ActionSaveExecute);
    connect(ActionCopy, &QAction::triggered, this, &TFormCompareChars::CopyToClipboard);
    // Uses triggered and not toggled: SetAutoSize calls setChecked, which raises toggled but not
    // triggered, so the setter does not start itself again.
    connect(ActionAutoSize, &QAction::triggered, this, [this] { SetAutoSize(!fAutoSize); });

    Model = new QStandardItemModel(0, colCount, this);
    for (int c = 0; c < colCount; ++c)
        Model->setHeaderData(c, Qt::Horizontal,
                             *cColumns[c].Label ? Tr(cColumns[c].Label) : QString());
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("cxGrid"));
    Header = new TBandedHeader(Grid);
    Grid->setHorizontalHeader(Header);
    Grid->setModel(Model);
    Grid->setItemDelegate(new TCompareCharsDelegate(this));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setWordWrap(true);
    Grid->verticalHeader()->setVisible(false);
    Grid->setMinimumSize(Scale(900), Scale(220));
    // Must follow setModel, since the header has no sections to hide before that. These columns
    // still get their texts in Add.
    for (int c : {int(colNo), int(colFlowState), int(colCurrent)}) Grid->setColumnHidden(c, true);
    // The order is that of TBandIndex, because SetControlText and SetShowRiValues index this list
    // with its values. The column lists decide which sections share a caption.
    Header->Bands = {
        {QString(), {colName}},
        {Tr("Differential pressure control"),
         {colVA, colAX, colStyle, colSize, colCV100, colFlowState, colChar, colFlowDirection,
          colCurrent}},
        {Tr("Controlability Ci"), {colLC, colHC, colFR, colWR}},
        {Tr("Reliability Ri"), {colRiLC, colRiHC, colRiFR, colRiWR}},
        {QString(), {colValve}},
    };
    layout->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    ButtonHelpCompare = new QPushButton(Tr("Hilfe"), this);
    ButtonHelpCompare->setAutoDefault(false);
    // Stays hidden until SetHelpFileName receives a file name that is not empty.
    ButtonHelpCompare->setVisible(false);
    ButtonClose = new QPushButton(Tr("Schliessen"), this);
    ButtonClose->setDefault(true);
    buttons->addWidget(ButtonHelpCompare);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    layout->addLayout(buttons);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHelpCompare, &QPushButton::clicked, this, [this] {
        if (!UHtmlHelp::FQHtmlHelp) return;
        UHtmlHelp::FQHtmlHelp->ActivateForm(this);
        UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, false, false);
    });
    Rebuild();
}

void TFormCompareChars::SetHelpFileName(const QString& Value) {
    fHelpFileNameCompare = Value;
    ButtonHelpCompare->setVisible(!Value.isEmpty());
    if (UHtmlHelp::FQHtmlHelp && !Value.isEmpty())
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Value}, {});
}

void TFormCompareChars::Add(tPQCharacteristics* Characteristic, bool CompareChars) {
    // A missing characteristic, or one without a document copy, adds no row and leaves the grid as
    // it is.
    if (!Characteristic) return;
    TCustomSCM3ControlValves* copy = Characteristic->SCMCopy();
    if (!copy) return;
    // A missing type item gives -1, which is raised to 0 and so counts as the first kind.
    const int32_t type = std::max(0, StatusOf(copy, "CharacteristicType"));
    static const char* const kinds[] = {"Gleichprozentig", "Linear", "Modifiziert"};
    const tControlQuantity quantity = Characteristic->GetControlQuantity();
    // The rows are collected here first and appended at the end, so an exception while reading the
    // items leaves fRows and fIndex as they were.
    std::vector<TRow> added;
    for (int32_t k = 0; k < 3; ++k) {
        // A type of 2 or more belongs to the third kind: with type 3, only k = 2 is the
        // characteristic's own. Without CompareChars just this row is added, with it all three.
        const bool own = k == type || (k == 2 && type >= 2);
        if (!CompareChars && !own) continue;
        TRow row;
        row.Texts.assign(colCount, QString());
        row.Values.assign(colCount, NA());
        // Numbers run on over several calls: with fIndex at 3 and one row already collected, this
        // row gets 4. They follow the order of adding, not the sorted order.
        row.No = fIndex + int32_t(added.size());
        row.Current = own;
        row.Name = Characteristic->Title();
        const tCisRow& r = Characteristic->Cis().Row(teCharacteristicType(k), quantity);
        row.Texts[colChar] = !r.Name.isEmpty() ? r.Name : Tr(kinds[k]);
        // Sets number and text together. An unavailable value leaves both as initialised, NA and
        // empty, which CellBackground later reads as "no colour".
        const auto value = [&row](TColumn Column, Extended Value) {
            if (!IsAvail(Value)) return;
            row.Values[Column] = Value;
            row.Texts[Column] = Format2(Value);
        };
        value(colFR, r.CiValues[coFullRange]);
        value(colWR, r.CiValues[coWorkRange]);
        value(colHC, r.CiValues[coHighRange]);
        value(colLC, r.CiValues[coLowRange]);
        value(colRiFR, r.RiValues[coFullRange].RiValue);
        value(colRiWR, r.RiValues[coWorkRange].RiValue);
        value(colRiHC, r.RiValues[coHighRange].RiValue);
        value(colRiLC, r.RiValues[coLowRange].RiValue);
        // Authority and flow reserve come from the document copy and not from the kind k, so all
        // rows of one call carry the same text and Rebuild can merge them.
        value(colVA, CalcValueOf(copy, "vDyn"));
        value(colAX, CalcValueOf(copy, "ax"));
        // The flow direction stays blank when the item is missing or not in use, and also for a
        // status other than 0 or 1.
        if (TCalcItem* inward = ItemOf(copy, "InwardFlow"); inward && inward->GetIsUsed()) {
            const int32_t s = StatusOf(copy, "InwardFlow");
            row.Texts[colFlowDirection] =
                s == 0 ? QStringLiteral("FTO") : s == 1 ? QStringLiteral("FTC") : QString();
        }
        row.Texts[colStyle] = TextOf(copy, "ValveType");
        row.Texts[colSize] = TextOf(copy, "ListDN");
        if (auto* kvs = qobject_cast<TCalcParameter*>(ItemOf(copy, "kvs"))) {
            const Extended v = kvs->GetDisplayValue();
            if (IsAvail(v)) {
                // The text is made from the rounded number, so the shown text and the stored value
                // agree.
                row.Values[colCV100] = MathUtil::RoundSignificant(v, 5);
                row.Texts[colCV100] = Rtl::FloatToStr(row.Values[colCV100]);
            }
        }
        row.Texts[colFlowState] = TextOf(copy, "FlowState");
        QStringList comments;
        const Extended ri = CalcValueOf(copy, "RiChar");
        if (IsAvail(ri)) {
            // Two steps, strongest first: 1.5 gives the damage warning, 0.5 and exactly 1 the note
            // on limited reliability, and 0.05 no comment.
            if (ri > 1)
                comments << Tr("Beschaedigungsrisiko (Ri)!");
            else if (ri > 0.1L)
                comments << Tr("Eingeschraenkte Zuverlaessigkeit (Ri).");
        }
        if (Characteristic->Q1TooHigh() || Characteristic->VDynXTooHigh())
            comments << Tr("Regelproblem bei Q,max!");
        // Flashing takes precedence: when both areas are present, only this comment appears and
        // choked flow is not mentioned.
        if (Characteristic->FlashingArea())
            comments << Tr("Flashing");
        else if (Characteristic->ChokedFlowArea())
            comments << Tr("Choked Flow!");
        if (CheckedOf(copy, "ValveFromDatabase"))
            comments << TextOf(copy, "VManufacturer") << TextOf(copy, "VSeries");
        row.Texts[colValve] = comments.join(QStringLiteral(", "));
        row.Texts[colName] = row.Name;
        row.Texts[colNo] = QString::number(row.No);
        row.Texts[colCurrent] = own ? QStringLiteral("True") : QStringLiteral("False");
        added.push_back(std::move(row));
    }
    for (TRow& r : added) fRows.push_back(std::move(r));
    fIndex += int32_t(added.size());
    Rebuild();
}

void TFormCompareChars::Clear() {
    // With the stored text forgotten, the next SetControlText takes effect even if it brings the
    // same text as before, unless that text is empty.
    FControlText.clear();
    fRows.clear();
    fIndex = 0;
    Rebuild();
}

void TFormCompareChars::Rebuild() {
    // Sorting brings rows of the same name together, which the merging below needs. The sort is
    // stable, so the kinds of one characteristic keep the order in which Add produced them.
    std::stable_sort(fRows.begin(), fRows.end(), [](const TRow& a, const TRow& b) {
        return QString::localeAwareCompare(a.Name, b.Name) < 0;
    });
    // Spans belong to the view and not to the items, so old ones would otherwise join cells of the
    // new rows.
    Grid->clearSpans();
    Model->setRowCount(0);
    Model->setRowCount(int(fRows.size()));
    for (int r = 0; r < int(fRows.size()); ++r)
        for (int c = 0; c < colCount; ++c) {
            auto* item = new QStandardItem(fRows[std::size_t(r)].Texts[std::size_t(c)]);
            // Right alignment is for the numeric columns from colVA on; the text columns are
            // excluded one by one, so a new text column must be added to this condition.
            if (c >= colVA && c != colStyle && c != colSize && c != colFlowState &&
                c != colChar && c != colFlowDirection && c != colCurrent && c != colValve)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Model->setItem(r, c, item);
        }
    // Equal neighbouring cells of the merging columns are one cell.
    for (TColumn c : cMerged) {
        int start = 0;
        // Runs one step past the last row so that the last group is closed too. With names A, A,
        // A, B and equal texts, r = 3 spans rows 0 to 2, and r = 4 leaves the single B alone. An
        // empty table never enters the loop.
        for (int r = 1; r <= int(fRows.size()); ++r) {
            // The name is compared besides the cell text, so equal values of differently named
            // characteristics, such as the same valve size, stay in separate cells.
            const bool same = r < int(fRows.size()) &&
                              fRows[std::size_t(r)].Name == fRows[std::size_t(start)].Name &&
                              fRows[std::size_t(r)].Texts[c] == fRows[std::size_t(start)].Texts[c];
            if (same) continue;
            if (r - start > 1) Grid->setSpan(start, c, r - start, 1);
            start = r;
        }
    }
    // Row heights depend on the wrapped texts, so they are fitted only after the items and spans
    // are in place.
    Grid->resizeRowsToContents();
    if (fAutoSize) Grid->resizeColumnsToContents();
}

int32_t TFormCompareChars::RowCount() const {
    return int32_t(fRows.size());
}

QString TFormCompareChars::CellText(int32_t Row, TColumn Column) const {
    // Only the row is checked and gives an empty text when outside; the column must be a valid
    // TColumn below colCount.
    if (Row < 0 || Row >= RowCount()) return {};
    return fRows[std::size_t(Row)].Texts[Column];
}

bool TFormCompareChars::CellBold(int32_t Row, TColumn /*Column*/) const {
    // Marks the characteristic's own kind among the compared ones. Outside compare mode nothing is
    // bold. The column plays no part, so the answer holds for the whole row.
    return FCompareChars && Row >= 0 && Row < RowCount() && fRows[std::size_t(Row)].Current;
}

QColor TFormCompareChars::CellBackground(int32_t Row, TColumn Column) const {
    if (Row < 0 || Row >= RowCount()) return {};
    // The test relies on the four Ri columns standing next to each other from colRiLC to colRiWR;
    // the Ci columns are never coloured.
    if (Column < colRiLC || Column > colRiWR) return {};
    const Extended v = fRows[std::size_t(Row)].Values[Column];
    if (!IsAvail(v)) return {};
    return GraphicProc::ToQColor(uReliability::RiColor(v));
}

void TFormCompareChars::SetControlRange(teControlRange Value) {
    fControlRange = Value;
    std::fill(fHeaderBold.begin(), fHeaderBold.end(), false);
    // The full range is preset, so its case has nothing to do. One Ci column and the matching Ri
    // column are marked together.
    TColumn a = colFR, b = colRiFR;
    switch (Value) {
    case coFullRange:
        break;
    case coHighRange:
        a = colHC, b = colRiHC;
        break;
    case coLowRange:
        a = colLC, b = colRiLC;
        break;
    case coWorkRange:
        a = colWR, b = colRiWR;
        break;
    }
    fHeaderBold[a] = fHeaderBold[b] = true;
    for (int c = 0; c < colCount; ++c) {
        QFont font = Header->font();
        font.setBold(fHeaderBold[std::size_t(c)]);
        // The header reads its font from the model under this role when it paints a column
        // caption. Rebuild replaces rows only, so the marking survives it.
        Model->setHeaderData(c, Qt::Horizontal, font, Qt::FontRole);
    }
}

bool TFormCompareChars::HeaderBold(TColumn Column) const {
    return fHeaderBold[Column];
}

void TFormCompareChars::SetControlText(const QString& Value) {
    if (Value == FControlText) return;
    FControlText = Value;
    setWindowTitle(Tr("Vergleich des statischen Regelguete-Index"));
    // The pattern is translated before the placeholder is filled, and the value is translated
    // separately, so callers pass the untranslated text. If neither has a translation, "Druck"
    // gives "Druck Regelung".
    Header->Bands[bdControl].Caption = Tr("%s Regelung").replace(QLatin1String("%s"), Tr(Value.toUtf8().constData()));
    // The band captions are not part of the model, so no change signal reaches the header and the
    // repaint must be asked for.
    Header->viewport()->update();
}

QString TFormCompareChars::BandCaption(TBandIndex Band) const {
    return Header->Bands[Band].Caption;
}

bool TFormCompareChars::BandVisible(TBandIndex Band) const {
    return Header->Bands[Band].Visible;
}

bool TFormCompareChars::GetShowRiValues() const {
    return Header->Bands[bdRi].Visible;
}

void TFormCompareChars::SetShowRiValues(bool Value) {
    // Flag and columns are set together: the flag governs the caption and what BandVisible
    // reports, the columns govern the cells.
    Header->Bands[bdRi].Visible = Value;
    for (int c : Header->Bands[bdRi].Columns) Grid->setColumnHidden(c, !Value);
}

void TFormCompareChars::SetCompareChars(bool Value) {
    FCompareChars = Value;
    // A repaint is enough because the delegate asks CellBold anew for each painted cell. The rows
    // themselves stay; how many there are was decided by the argument given to Add.
    Grid->viewport()->update();
}

void TFormCompareChars::ExpandAll() {
    // The grid has no grouping: every row is shown already.
    Grid->resizeRowsToContents();
}

void TFormCompareChars::SetAutoSize(bool Value) {
    fAutoSize = Value;
    ActionAutoSize->setChecked(Value);
    // Switching off leaves the columns at their present widths; it only stops further fitting in
    // Rebuild and showEvent.
    if (Value) Grid->resizeColumnsToContents();
}

void TFormCompareChars::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // Fits the widths again at each show, so a fit made while the window was still hidden is not
    // the last word.
    if (fAutoSize) Grid->resizeColumnsToContents();
}

QString TFormCompareChars::SaveTo(const QString& FileName) {
    return UcxControlProcs::ExportGrid(FileName, *Grid);
}

void TFormCompareChars::ActionSaveExecute() {
    QFileDialog dialog(this);
    UcxControlProcs::PrepareGridExportDialog(dialog, windowTitle());
    // Nothing is written after a cancel, and the test for an empty selection guards the call of
    // first() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveTo(dialog.selectedFiles().first());
}

void TFormCompareChars::CopyToClipboard() {
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*Grid));
}
