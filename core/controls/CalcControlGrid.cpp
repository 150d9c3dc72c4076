/*
 * Turns a table of calc items into a grid of named child controls: a row can have a radio button,
 * a check box, labels and a unit button, and its cells stand in a scroll area. TCalcItemTable
 * holds the row and column lists with the name templates, and passes changes of its TCalcSource on
 * to its grids. Controls are tied to rows by generated names: RecreateControls plans and makes
 * them, RefreshRows looks them up into TCcgRow objects, RefreshVisible decides which rows show,
 * and RealignControls places them. Layout and visibility work asked for inside a
 * BeginUpdate/EndUpdate bracket is noted in pending flags and done when the outermost bracket
 * closes.
 */
#include "core/controls/CalcControlGrid.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/FCcgRecreateControls.h"
#include "core/controls/FormUnitList.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLink.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

using YRKProcs::Scale;

namespace {

// The system colour of an active window's title bar.
constexpr TColor clActiveCaption = GraphicProc::clSystemColor | 2;

// Strips the whole run of leading capital T's, not just one, so "TCalcNumContainer" gives
// "CalcNumContainer" and a text without a leading T comes back unchanged. Generated control names
// and class comparisons both go through here, so a kind may be given with or without its T.
QString WithoutLeadingT(const QString& Kind) {
    qsizetype i = 0;
    while (i < Kind.size() && Kind[i] == QLatin1Char('T'))
        ++i;
    return Kind.mid(i);
}

bool IsList(const QString& Text) {
    return Text.contains(QLatin1Char(';')) || Text.contains(QLatin1Char(','));
}

// Part Col + 1 of a ";"/"," list, trimmed; empty beyond the list.
QString ListPart(const QString& Text, int32_t Col) {
    // For "A; B,C" and Col 1 the first pass ends at the semicolon, the second takes " B" and trims
    // it to "B". Col 3 runs off the end and gives an empty text, which callers can't tell from an
    // empty part.
    if (Col < 0) return QString();
    // Walked without a pattern: every cell of every grid asks.
    qsizetype start = 0;
    for (int32_t part = 0;; ++part) {
        qsizetype end = start;
        while (end < Text.size() && Text[end] != u';' && Text[end] != u',')
            ++end;
        if (part == Col) return QStringView(Text).mid(start, end - start).trimmed().toString();
        if (end >= Text.size()) return QString();
        start = end + 1;
    }
}

// Asks the meta-object, so inherited declared properties are found, but dynamic ones set on a
// single object are not.
bool HasProperty(const QObject* Object, const char* Name) {
    return Object->metaObject()->indexOfProperty(Name) >= 0;
}

// Shown, or hidden only by the row logic itself (its Invisible flag), or,
// when the detail level is ignored, only by the detail level.
bool CountsAsShown(const QWidget* Control, bool IgnoreDetailLevel) {
    // isHidden is the control's own hidden state: a control inside a hidden parent still counts as
    // shown here, so rows can be judged while the form is not on screen.
    if (!Control) return false;
    bool shown = !Control->isHidden();
    if (!shown) {
        // The reason is compared as a whole value. A control hidden by the row logic must still
        // count as shown, otherwise a row once hidden could not come back.
        const TInvisibleReason reason = ItemControls::InvisibleReasonOfControl(Control);
        shown = reason == TInvisibleReason{irInvisible} ||
                (IgnoreDetailLevel && reason == TInvisibleReason{irDetailLevel});
    }
    // A control that passes so far is still dropped when its calc item reports dsInvisible. A
    // control without an item, such as a plain panel, keeps the result from above.
    if (shown) {
        if (const TCalcItem* item = ItemControls::ItemOfControl(Control))
            shown = item->GetControlDisplayState() != dsInvisible;
    }
    return shown;
}

// Controls that know HideOnItemHide get it written first, even if nothing else has to change. Then
// the Invisible property is preferred to setVisible, because CountsAsShown recognises that reason
// later and lets the row reappear.
void ShowOrHide(QWidget* Control, bool Hide) {
    if (!Control) return;
    if (HasProperty(Control, "HideOnItemHide")) {
        Control->setProperty("HideOnItemHide", Hide);
        if (Control->isHidden() == Hide) return;
        if (HasProperty(Control, "Invisible"))
            Control->setProperty("Invisible", Hide);
        else
            Control->setVisible(!Hide);
    } else {
        Control->setVisible(!Hide);
    }
}

} // namespace

// ---- TCalcItemTable ----

TCalcItemTable::TCalcItemTable(QObject* AOwner)
    : QObject(AOwner), FCalcItemNameTemplate(QStringLiteral("%CalcItemName%ColIndex")),
      FCalcItemNameFirstColTemplate(QStringLiteral("%CalcItemName")),
      FControlNameTemplate(QStringLiteral("%RowName%ColIndex")),
      FControlNameFirstColTemplate(QStringLiteral("%RowName")),
      FOnChange(std::make_unique<TEventList>()),
      FOnStructureChange(std::make_unique<TEventList>()) {}

// FDestroying is set first, so that SetCalcSource only unsubscribes and does not realign the
// grids. The grids outlive the table in this case, so their back pointers are cleared by hand; a
// grid already deleted shows up as a null QPointer.
TCalcItemTable::~TCalcItemTable() {
    FDestroying = true;
    SetCalcSource(nullptr);
    for (const QPointer<TCalcControlGrid>& grid : FGrids)
        if (grid) grid->FCalcItemTable = nullptr;
}

// As long as the first column's template equals the general one, it follows the general one. With
// the constructor's values they differ, so setting the general template then leaves the first
// column alone. The comparison must come before the assignment.
void TCalcItemTable::SetCalcItemNameTemplate(const QString& Value) {
    if (FCalcItemNameTemplate == FCalcItemNameFirstColTemplate)
        FCalcItemNameFirstColTemplate = Value;
    FCalcItemNameTemplate = Value;
}

void TCalcItemTable::SetControlNameTemplate(const QString& Value) {
    if (FControlNameTemplate == FControlNameFirstColTemplate) FControlNameFirstColTemplate = Value;
    FControlNameTemplate = Value;
}

// The five subscriptions are taken off the old source and put on the new one in pairs; a handler
// added here needs its Delete above. The counted columns belong to the old source, so the count
// goes back to 0, which means "not counted".
void TCalcItemTable::SetCalcSource(TCalcSource* Value) {
    if (FCalcSource == Value) return;
    if (FCalcSource) {
        FCalcSource->OnFree()->Delete(this, &TCalcItemTable::SourceFreed);
        FCalcSource->OnBeforeCalcModuleChange()->Delete(this, &TCalcItemTable::BeforeModuleChange);
        FCalcSource->OnAfterCalcModuleChange()->Delete(this, &TCalcItemTable::AfterModuleChange);
        FCalcSource->OnBeforeRefresh()->Delete(this, &TCalcItemTable::BeforeRefresh);
        FCalcSource->OnAfterRefresh()->Delete(this, &TCalcItemTable::AfterRefresh);
    }
    FCalcSource = Value;
    if (FCalcSource) {
        FCalcSource->OnFree()->Add(this, &TCalcItemTable::SourceFreed);
        FCalcSource->OnBeforeCalcModuleChange()->Add(this, &TCalcItemTable::BeforeModuleChange);
        FCalcSource->OnAfterCalcModuleChange()->Add(this, &TCalcItemTable::AfterModuleChange);
        FCalcSource->OnBeforeRefresh()->Add(this, &TCalcItemTable::BeforeRefresh);
        FCalcSource->OnAfterRefresh()->Add(this, &TCalcItemTable::AfterRefresh);
    }
    FColCount = 0;
    if (!FDestroying) RealignGrids(false);
}

// The source is already being freed, so the pointer is just dropped, without unsubscribing or
// laying out the grids.
void TCalcItemTable::SourceFreed(QObject*) {
    FCalcSource = nullptr;
}
void TCalcItemTable::BeforeModuleChange(QObject*) {
    BeginUpdate();
}
// Closes the bracket that BeforeModuleChange opened. EndUpdate must come before RealignGrids:
// while a grid's update counter is above zero, its RealignControls only sets a pending flag.
void TCalcItemTable::AfterModuleChange(QObject*) {
    FColCount = 0;
    EndUpdate();
    RealignGrids(true);
}
void TCalcItemTable::BeforeRefresh(QObject*) {
    if (!FDestroying) BeginUpdate();
}
void TCalcItemTable::AfterRefresh(QObject*) {
    if (!FDestroying) EndUpdate();
}

// Realigns with WantInit, so that quantities and units are read afresh from the calc items.
// RefreshVisible is asked for after a module change, when other items may be shown than before.
void TCalcItemTable::RealignGrids(bool RefreshVisible) {
    for (const QPointer<TCalcControlGrid>& grid : FGrids) {
        if (!grid) continue;
        grid->RealignControls(true);
        if (RefreshVisible) grid->RefreshVisible();
    }
}

// Opens a bracket in the grids attached now. A grid attached between BeginUpdate and EndUpdate
// gets an end without a begin, which its EndUpdate takes without letting the counter go below
// zero.
void TCalcItemTable::BeginUpdate() {
    if (FDestroying) return;
    for (const QPointer<TCalcControlGrid>& grid : FGrids)
        if (grid) grid->BeginUpdate();
}

void TCalcItemTable::EndUpdate() {
    for (const QPointer<TCalcControlGrid>& grid : FGrids)
        if (grid) grid->EndUpdate();
}

// An index outside the list gives an empty row instead of failing. Automatic rows rely on this:
// they are counted from the calc items and may go beyond the row list.
TCitRow TCalcItemTable::RowAt(int32_t Row) const {
    return Row >= 0 && Row < static_cast<int32_t>(FRows.size())
               ? FRows[static_cast<std::size_t>(Row)]
               : TCitRow{};
}

// Like RowAt, an index beyond the list gives an empty column, so automatic columns have an empty
// name and caption.
TCitColumn TCalcItemTable::ColumnAt(int32_t Col) const {
    return Col >= 0 && Col < static_cast<int32_t>(FColumns.size())
               ? FColumns[static_cast<std::size_t>(Col)]
               : TCitColumn{};
}

QString TCalcItemTable::ReplaceTemplate(QString Template, int32_t Col, int32_t Row,
                                        const QString& ItemName) const {
    // The replacements run one after another on the same text, so a placeholder brought in by a
    // row or item name is itself replaced by a later line. "%CalcItemName%ColIndex" with item
    // "Flow", Col 1 and FFirstColIndex 1 becomes "Flow2".
    Template.replace(QStringLiteral("%RowName"), RowAt(Row).RowName);
    Template.replace(QStringLiteral("%CalcItemName"), ItemName);
    Template.replace(QStringLiteral("%ColName"), ColumnAt(Col).ColName);
    Template.replace(QStringLiteral("%RowIndex"), QString::number(Row + FFirstRowIndex));
    Template.replace(QStringLiteral("%ColIndex"), QString::number(Col + FFirstColIndex));
    return Template;
}

// A list of names gives the column its own part: "A;B" yields "B" for Col 1. Otherwise the
// template makes the name; with the constructor's templates and FFirstColIndex 1, "Flow" yields
// "Flow" for Col 0 and "Flow3" for Col 2. The hook comes last and can replace either result.
QString TCalcItemTable::GetCalcItemNames(int32_t Col, int32_t Row) const {
    const QString itemName = RowAt(Row).CalcItemName;
    QString result;
    if (IsList(itemName)) result = ListPart(itemName, Col);
    if (result.isEmpty())
        result = ReplaceTemplate(Col == 0 ? FCalcItemNameFirstColTemplate : FCalcItemNameTemplate,
                                 Col, Row, itemName);
    if (OnGetCalcItemName) OnGetCalcItemName(const_cast<TCalcItemTable*>(this), Col, Row, result);
    return result;
}

// The item name put in for %CalcItemName is the finished one of this cell, hook included, not the
// raw text of the row. With the constructor's templates the root is the row name, followed by the
// column index from the second column on.
QString TCalcItemTable::GetCalcControlRootNames(int32_t Col, int32_t Row) const {
    return ReplaceTemplate(Col == 0 ? FControlNameFirstColTemplate : FControlNameTemplate, Col, Row,
                           GetCalcItemNames(Col, Row));
}

TCalcModule* TCalcItemTable::GetCalcModule() const {
    return FCalcSource ? FCalcSource->GetCalcModule() : nullptr;
}

// Gives null without a module or for a name the module doesn't have. The counting loops for
// automatic rows and columns use that null as their end mark, so a gap in the items ends the count
// there.
TCalcItem* TCalcItemTable::GetCalcItems(int32_t Col, int32_t Row) const {
    TCalcModule* module = GetCalcModule();
    if (!module) return nullptr;
    const QString name = GetCalcItemNames(Col, Row);
    return module->HasCalcItem(name) ? module->CalcItemByName(name) : nullptr;
}

// Automatic columns are counted along row 0 up to the first missing item and the count is kept.
// Because 0 stands for "not counted", a table without any item is counted again on the next call.
int32_t TCalcItemTable::GetColCount() {
    if (!FAutoCol) return static_cast<int32_t>(FColumns.size());
    if (FColCount != 0) return FColCount;
    if (!FCalcSource) return 0;
    int32_t count = 0;
    while (GetCalcItems(count, 0))
        ++count;
    FColCount = count;
    return count;
}

// A caption without a separator belongs to the row label and gives no cell text. "In;Out" gives
// "In" for Col 0 and "Out" for Col 1.
QString TCalcItemTable::GetRowUserCaption(int32_t Col, int32_t Row) const {
    const QString caption = RowAt(Row).Caption;
    return IsList(caption) ? ListPart(caption, Col) : QString();
}

// Converts a table in which no row has a CalcItemName: one named row is enough to leave it as it
// is. Without a module the names can't be checked, so the user is asked first.
void TCalcItemTable::Loaded() {
    for (const TCitRow& row : FRows)
        if (!row.CalcItemName.isEmpty()) return;
    TCalcModule* module = GetCalcModule();
    if (!module) {
        const TModalResult answer = YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Daten von ") + objectName() + QStringLiteral(" Konvertieren?"),
            mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
        if (answer != mrYes) return;
    }
    if (FRows.size() <= 5) return;
    // The row name becomes the item name where the module knows it. If the user agreed without a
    // module, this is done for each row unchecked.
    for (TCitRow& row : FRows)
        if (!module || module->HasCalcItem(row.RowName)) row.CalcItemName = row.RowName;
    // The control templates must take over the item templates before those are rewritten.
    // "%RowName%ColIndex" stays the control template, while the item template becomes
    // "%CalcItemName%ColIndex"; for converted rows both still give the same text, so the existing
    // controls keep matching.
    SetControlNameTemplate(FCalcItemNameTemplate);
    SetControlNameFirstColTemplate(FCalcItemNameFirstColTemplate);
    SetCalcItemNameTemplate(
        QString(FCalcItemNameTemplate)
            .replace(QStringLiteral("%RowName"), QStringLiteral("%CalcItemName")));
    SetCalcItemNameFirstColTemplate(
        QString(FCalcItemNameFirstColTemplate)
            .replace(QStringLiteral("%RowName"), QStringLiteral("%CalcItemName")));
}

// ---- TCcgRow ----

QWidget* TCcgRow::GetCalcControls(int32_t Index) const {
    // Null has two meanings here: the index is out of range, or the cell has no control, because
    // none was found or it was deleted since. Callers have to test the result even for a valid
    // index.
    return Index >= 0 && Index < GetControlCount() ? Cells[static_cast<std::size_t>(Index)].data()
                                                   : nullptr;
}

bool TCcgRow::HasControl(const QObject* Control) const {
    // Needed because empty members are null too: without this test a null control would match the
    // first row that lacks a label or a button.
    if (!Control) return false;
    if (Control == RadioButton || Control == CheckBox || Control == LongLabel ||
        Control == ShortLabel || Control == UnitButton)
        return true;
    return std::any_of(Cells.begin(), Cells.end(),
                       [Control](const QPointer<QWidget>& c) { return c == Control; });
}

bool TCcgRow::WantVisible(bool IgnoreDetailLevel) const {
    // A radio button hidden for a reason other than the row logic takes its whole row along, and
    // OnRowVisible is not asked then. The row logic's own Invisible flag doesn't count, since
    // CountsAsShown accepts it.
    if (RadioButton && !CountsAsShown(RadioButton, IgnoreDetailLevel)) return false;
    // One shown label or cell is enough for the row. The check box and the unit button have no
    // say, so a row can't stay visible merely because of them.
    bool result =
        CountsAsShown(LongLabel, IgnoreDetailLevel) || CountsAsShown(ShortLabel, IgnoreDetailLevel);
    for (const QPointer<QWidget>& cell : Cells)
        result = result || CountsAsShown(cell, IgnoreDetailLevel);
    if (Grid->OnRowVisible) Grid->OnRowVisible(Grid, const_cast<TCcgRow*>(this), result);
    return result;
}

// Decides first and switches the controls afterwards, since WantVisible reads their state. The
// bracket holds back the layout work that the switching may ask for. The radio button is left to
// TCcgRows::RefreshVisible, because several rows can share it.
void TCcgRow::RefreshVisible() {
    if (Grid->FDesigning) return;
    Grid->BeginUpdate();
    Visible = WantVisible(false);
    const bool hide = !Visible;
    ShowOrHide(LongLabel, hide);
    ShowOrHide(ShortLabel, hide);
    ShowOrHide(UnitButton, hide);
    for (const QPointer<QWidget>& cell : Cells)
        ShowOrHide(cell, hide);
    Grid->EndUpdate();
}

void TCcgRow::SetCalcUnit(int32_t Value) {
    if (FCalcUnit == Value) return;
    // Stored before the parameters change: a unit notice coming back from one of the cells then
    // finds the same value and ends at the test above.
    FCalcUnit = Value;
    if (UnitButton) UnitButton->SetCalcUnit(Value);
    TCalcModule* module = Grid->FCalcItemTable ? Grid->FCalcItemTable->GetCalcModule() : nullptr;
    if (!module) return;
    // With Ctrl held down, ChangeUnit is told to keep the number.
    const bool keepNumber = TCalcNumEdit::KeyboardState()().testFlag(Qt::ControlModifier);
    bool changed = false;
    module->BeginUpdate();
    for (const QPointer<QWidget>& cell : Cells) {
        auto* container = qobject_cast<TCalcNumContainer*>(cell.data());
        if (!container) continue;
        auto* parameter = qobject_cast<TCalcParameter*>(ItemControls::ItemOfControl(container));
        // Cells without a parameter and cells already in this unit are passed over. The cell that
        // started the change through NumContainerUnitChange is among the latter.
        if (!parameter || container->CalcUnit() == Value || parameter->GetCalcUnitNo() == Value)
            continue;
        parameter->ChangeUnit(Value, keepNumber);
        changed = true;
    }
    // The module gets its EndUpdate even if no parameter changed; the flag tells it whether there
    // was a change.
    module->EndUpdate(changed);
}

// A missing label or missing print options count as plsDefault. Only plsInherited looks to the
// grid's own options, and as those may hold plsInherited too, callers still have to handle that
// value.
TEPrintLabelStyle TCcgRow::PrintLabelStyleOfLabel(const TFQCalcLabel* Label) const {
    TEPrintLabelStyle style =
        Label && Label->PrintOptions() ? Label->PrintOptions()->PrintLabelStyle() : plsDefault;
    if (style == plsInherited) style = Grid->FPrintOptions.PrintLabelStyle;
    return style;
}

// The search goes from the label's own UserCaption to the item caption allowed by the label's
// print style, then to a short label that is to print long text. The radio button's caption is the
// last resort, and only in a grid with long labels.
QString TCcgRow::GetLongPrintCaption() const {
    QString result;
    if (LongLabel && !LongLabel->UserCaption().isEmpty()) {
        result = LongLabel->UserCaption();
    } else {
        const TCalcItem* longItem = LongLabel ? ItemControls::ItemOfControl(LongLabel) : nullptr;
        const TCalcItem* shortItem = ShortLabel ? ItemControls::ItemOfControl(ShortLabel) : nullptr;
        const TEPrintLabelStyle longStyle = PrintLabelStyleOfLabel(LongLabel);
        const TEPrintLabelStyle shortStyle = PrintLabelStyleOfLabel(ShortLabel);
        // The long label prints the long caption unless its style says otherwise, while the short
        // label has to ask for it with plsLong or plsBoth. A long label set to plsShort therefore
        // leaves the long caption to the short label.
        if (longItem && (longStyle == plsDefault || longStyle == plsInherited ||
                         longStyle == plsLong || longStyle == plsBoth))
            result = longItem->GetCaption();
        else if (shortItem && (shortStyle == plsLong || shortStyle == plsBoth))
            result = shortItem->GetCaption();
    }
    if (result.isEmpty() && Grid->FDesignProperties.WantLongLabel && RadioButton)
        result = RadioButton->Caption();
    return result;
}

// Mirrors GetLongPrintCaption with the labels' roles swapped: plsDefault and plsInherited here
// favour the short label.
QString TCcgRow::GetShortPrintCaption() const {
    QString result;
    if (ShortLabel && !ShortLabel->UserCaption().isEmpty()) {
        result = ShortLabel->UserCaption();
    } else {
        const TCalcItem* longItem = LongLabel ? ItemControls::ItemOfControl(LongLabel) : nullptr;
        const TCalcItem* shortItem = ShortLabel ? ItemControls::ItemOfControl(ShortLabel) : nullptr;
        const TEPrintLabelStyle longStyle = PrintLabelStyleOfLabel(LongLabel);
        const TEPrintLabelStyle shortStyle = PrintLabelStyleOfLabel(ShortLabel);
        if (shortItem && (shortStyle == plsDefault || shortStyle == plsInherited ||
                          shortStyle == plsShort || shortStyle == plsBoth))
            result = shortItem->GetShortCaption();
        else if (longItem && (longStyle == plsShort || longStyle == plsBoth))
            result = longItem->GetShortCaption();
    }
    const TCcgDesignProperties& d = Grid->FDesignProperties;
    // The radio button helps out only where short labels are the grid's sole labels. With long
    // labels its caption is already used by GetLongPrintCaption and would be printed twice.
    if (result.isEmpty() && !d.WantLongLabel && d.WantShortLabel && RadioButton)
        result = RadioButton->Caption();
    return result;
}

// ---- TCcgRows ----

TCcgRow* TCcgRows::Add(TCalcControlGrid* Grid) {
    FItems.push_back(std::make_unique<TCcgRow>(Grid));
    return FItems.back().get();
}

int32_t TCcgRows::GetVisibleCount() const {
    return static_cast<int32_t>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& r) { return r->Visible; }));
}

// The last match wins. This matters for a radio button shared by several rows, which gives the
// lowest of them.
TCcgRow* TCcgRows::RowOfControl(const QObject* Control) const {
    TCcgRow* result = nullptr;
    for (const auto& row : FItems)
        if (row->HasControl(Control)) result = row.get();
    return result;
}

void TCcgRows::RefreshVisible() {
    // The flag stops a second pass started from within, for instance by a notice of a control that
    // is just being switched.
    if (FRefreshing || FItems.empty()) return;
    FRefreshing = true;
    TCalcControlGrid* grid = FItems.front()->Grid;
    grid->BeginUpdate();
    TCalcRadioButton* runButton = nullptr;
    bool runVisible = false;
    // Closes a run of neighbouring rows with the same radio button: the button is invisible only
    // if no row of the run is shown. If rows 0 to 2 share it and just row 1 is visible, it stays.
    auto closeRun = [&] {
        if (runButton) runButton->SetInvisible(!runVisible);
    };
    for (const auto& row : FItems) {
        row->RefreshVisible();
        if (row->RadioButton != runButton) {
            closeRun();
            runButton = row->RadioButton;
            runVisible = false;
        }
        runVisible = runVisible || row->Visible;
    }
    // The loop closes a run when the next one begins, so the last run has to be closed here.
    closeRun();
    grid->EndUpdate();
    FRefreshing = false;
}

// ---- TCalcControlGrid ----

// ---- TCcgScrollButton ----

TCcgScrollButton::TCcgScrollButton(QWidget* AParent)
    : QWidget(AParent), FArrowColor(clActiveCaption), FBgColor(GraphicProc::clBtnFace),
      FTimer(new QTimer(this)) {
    FTimer->setInterval(100);
    connect(FTimer, &QTimer::timeout, this, &TCcgScrollButton::TimerTick);
    setCursor(Qt::PointingHandCursor);
    // PaintTo fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TCcgScrollButton::~TCcgScrollButton() = default;

void TCcgScrollButton::SetArrowColor(TColor Value) {
    if (FArrowColor == Value) return;
    FArrowColor = Value;
    update();
}

void TCcgScrollButton::SetBgColor(TColor Value) {
    if (FBgColor == Value) return;
    FBgColor = Value;
    update();
}

void TCcgScrollButton::SetWantSolidArrow(bool Value) {
    if (FWantSolidArrow == Value) return;
    FWantSolidArrow = Value;
    update();
}

void TCcgScrollButton::SetIsLeft(bool Value) {
    if (FIsLeft == Value) return;
    FIsLeft = Value;
    update();
}

void TCcgScrollButton::Scroll() {
    if (OnScroll) OnScroll(this);
}

// The press starts the timer with 250 ms; from the first tick on it runs every 100 ms. A button
// held for 500 ms scrolls at 0, 250, 350 and 450 ms.
void TCcgScrollButton::TimerTick() {
    FTimer->setInterval(100);
    Scroll();
}

void TCcgScrollButton::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return;
    // Scrolls at once, so that a short click moves one step without waiting for the timer.
    Scroll();
    FTimer->start(250);
}

void TCcgScrollButton::mouseReleaseEvent(QMouseEvent*) {
    FTimer->stop();
}

void TCcgScrollButton::enterEvent(QEnterEvent*) {
    FMouseInControl = true;
    update();
}

// Leaving the button also ends the repetition, not just releasing the mouse.
void TCcgScrollButton::leaveEvent(QEvent*) {
    FTimer->stop();
    FMouseInControl = false;
    update();
}

void TCcgScrollButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintTo(painter);
}

void TCcgScrollButton::PaintTo(QPainter& Painter) const {
    using GraphicProc::ColDarken;
    using GraphicProc::ColLighten;
    using GraphicProc::ToQColor;
    const int w = width();
    const int h = height();
    const TColor bg = FMouseInControl ? ColLighten(FBgColor, 0.1) : FBgColor;
    Painter.fillRect(rect(), ToQColor(bg));
    Painter.setPen(ToQColor(ColDarken(FBgColor, 0.3)));
    Painter.drawRect(0, 0, w - 1, h - 1);
    Painter.fillRect(QRect(QPoint(w / 2, 1), QPoint(w - 2, h - 2)),
                     ToQColor(ColDarken(FBgColor, FMouseInControl ? 0.1 : 0.06)));
    // s is the arrow's width, a its height and n the number of arrows, stacked with gaps of 20.
    // With h = 200 and open arrows, s is 4, a is 7 and n is 160 / 27 = 5. Below h = 67 there is
    // none. For solid arrows a + 20 equals 2 * w + 7, so the divisor stays positive.
    const int s = FWantSolidArrow ? w - 6 : 4;
    const int a = 2 * s - 1;
    const int n = (h - 40) / (a + 20);
    const int x = (w - s) / 2;
    const QColor arrow =
        ToQColor(FMouseInControl && !FWantSolidArrow ? ColLighten(FArrowColor, 0.1) : FArrowColor);
    QPen pen(arrow);
    if (!FWantSolidArrow) {
        pen.setWidth(2);
        pen.setCapStyle(Qt::SquareCap);
    }
    Painter.setPen(pen);
    // Centres the stack: with h = 200 and five open arrows the first starts at (220 - 135) / 2 =
    // 42, the next ones 27 pixels further down each time.
    for (int i = 0, y = (h + 20 - n * (a + 20)) / 2; i < n; ++i, y += a + 20) {
        if (FWantSolidArrow) {
            // Draws a filled triangle as vertical lines from x = 3 to w - 4. With w = 16 the right
            // arrow's lines shrink from y..y + 19 at the left to y + 9..y + 10 at the right; the
            // left arrow's lines grow instead.
            for (int p = x; p <= w - 4; ++p) {
                if (FIsLeft)
                    Painter.drawLine(p, w + y - p - 5, p, y + a + p - w + 5);
                else
                    Painter.drawLine(p, y + p - 3, p, y + a - p + 3);
            }
        } else if (FIsLeft) {
            const QPoint line[3] = {{x + s, y}, {x, y + s}, {x + s, y + 2 * s}};
            Painter.drawPolyline(line, 3);
        } else {
            const QPoint line[3] = {{x, y}, {x + s, y + s}, {x, y + 2 * s}};
            Painter.drawPolyline(line, 3);
        }
    }
}

// ---- TCalcControlGrid ----

TCalcControlGrid::TCalcControlGrid(QWidget* AParent)
    : QWidget(AParent), FLeftButton(new TCcgScrollButton(this)),
      FRightButton(new TCcgScrollButton(this)) {
    // The buttons stay hidden until the cell area has hidden columns.
    FLeftButton->hide();
    FRightButton->hide();
    // The callback captures this grid, so the destructor has to take it back with DelControl.
    GraphicProc::FqStyle()->AddControl(this, [this](TFqStyle*) {
        RefreshScrollButtons();
        RefreshUnitButtons();
        RealignControls(false);
    });
}

// First cuts the ways by which others call into the grid: the style callback, the quantity
// parameters and the table's events. A unit list still open may outlive the grid, so its OnClose
// is emptied too.
TCalcControlGrid::~TCalcControlGrid() {
    GraphicProc::FqStyle()->DelControl(this);
    SetGlobalQuantityParams(nullptr);
    SetCalcItemTable(nullptr);
    if (FUnitList) FUnitList->OnClose = nullptr;
}

// Registers both ways: the grid listens to the table's events, and the table lists the grid in
// FGrids for its updates and realigns. Rows are not rebuilt here; RealignControls does that on
// demand while there are none.
void TCalcControlGrid::SetCalcItemTable(TCalcItemTable* Value) {
    if (FCalcItemTable == Value) return;
    if (FCalcItemTable) {
        FCalcItemTable->OnStructureChange()->Delete(this, &TCalcControlGrid::StructureChange);
        FCalcItemTable->OnChange()->Delete(this, &TCalcControlGrid::TableChange);
        auto& grids = FCalcItemTable->FGrids;
        grids.erase(std::remove(grids.begin(), grids.end(), this), grids.end());
    }
    FCalcItemTable = Value;
    if (FCalcItemTable) {
        FCalcItemTable->OnStructureChange()->Add(this, &TCalcControlGrid::StructureChange);
        FCalcItemTable->OnChange()->Add(this, &TCalcControlGrid::TableChange);
        FCalcItemTable->FGrids.emplace_back(this);
    }
}

// The rows are looked up again from the controls that exist; nothing is created. Creating is the
// answer to OnChange in TableChange.
void TCalcControlGrid::StructureChange(QObject*) {
    RefreshRows();
}
void TCalcControlGrid::TableChange(QObject*) {
    if (!FDesigning) RecreateControls();
}

// ---- The control recreation planner ----

namespace {

// A static inside the function is built on first use, so the hook can be set from other static
// initialisers as well. The reference lets SetRecreateControlsDialog exchange it in place.
CalcControlGrid::TRecreateControlsDialog& RecreateControlsDialog() {
    static CalcControlGrid::TRecreateControlsDialog dialog;
    return dialog;
}

bool ShowRecreateControlsDialog(TFormCcgRecreateControls& Dialog) {
    // A copy: the hook may replace itself while it runs.
    const CalcControlGrid::TRecreateControlsDialog hook = RecreateControlsDialog();
    if (hook) return hook(Dialog);
    // Without a hook and where no box may be shown, the answer is "not accepted" and the plan is
    // dropped.
    return YRKComCtrls::CanShowBox() && Dialog.exec() == QDialog::Accepted;
}

QString Quoted(const QString& Text) {
    return u'"' + Text + u'"';
}

// Plans the steps of one grid run: which controls exist, which are created,
// and the log lines.
class TRecreatePlan {
public:
    TRecreatePlan(TCalcControlGrid* Grid, TCcgRecreateLog& Log) : fGrid(Grid), fLog(Log) {}

    // The caller fills this with the controls it finds; Handle and TakeOff remove those that
    // belong to a row. What is left at the end is what PlanDeletes offers for deletion.
    std::vector<QPointer<QWidget>> Existing;

    // A control of the row: the existing one (taken off the list of existing
    // controls) or, when there is none, a create step; the handled control.
    void Handle(QWidget* Found, const TClassInfo* Class, const QString& Name, QWidget* Parent,
                const QString& RowName, const QString& ItemName) {
        fControl = Found;
        fName = Name;
        fRowName = RowName;
        fItemName = ItemName;
        // Reset before the existing-control case returns, so that its property steps don't hang on
        // the create step of an earlier control.
        fCreate = nullptr;
        if (Found) {
            TakeOff(Found);
            return;
        }
        // From here on Class is read and must not be null. Callers make sure of that by skipping a
        // cell whose class is unknown and whose control is missing.
        fCreate = fLog.Add<TCcgRecreateLogItemCreate>();
        fCreate->ControlClass = Class;
        fCreate->Grid = fGrid;
        fCreate->Name = Name;
        fCreate->Owner = fGrid->window();
        fCreate->Parent = Parent;
        fCreate->SetCaption(QStringLiteral("Create Control ") + Name + QStringLiteral(": ") +
                            Class->Name + QStringLiteral(" in Row ") + Quoted(RowName) +
                            QStringLiteral(", CalcItemName: ") + Quoted(ItemName));
        fCreate->SetChecked(true);
        // Remembered so that captions of property steps for this name are indented under the
        // create step.
        fCreated << Name;
    }

    bool HandledIsNew() const { return fCreate != nullptr; }
    QWidget* Handled() const { return fControl; }

    // A property step for the control handled last.
    void Property(const QString& Prop, const QVariant& Value) {
        AddProperty<TCcgRecreateLogItemProperty>(Prop, Value, nullptr);
    }
    // The source is an object, so it travels in ObjectValue and the step's plain value stays
    // empty.
    void Source(TCalcSource* Value) {
        AddProperty<TCcgRecreateLogItemOrdProperty>(QStringLiteral("CalcSource"), QVariant(),
                                                    Value);
    }
    // A property step for an existing control other than the one handled last.
    void PropertyOf(QWidget* Control, const QString& Prop, const QVariant& Value) {
        // Borrows the state of the control handled last and puts it back afterwards, so that
        // following Property calls still go to that control. Row and item name are not switched:
        // the caption names the row being planned.
        const QWidget* control = fControl;
        TCcgRecreateLogItemCreate* create = fCreate;
        const QString name = fName;
        fControl = Control;
        fCreate = nullptr;
        fName = Control->objectName();
        Property(Prop, Value);
        fControl = const_cast<QWidget*>(control);
        fCreate = create;
        fName = name;
    }

    void TakeOff(const QWidget* Control) {
        Existing.erase(std::remove(Existing.begin(), Existing.end(), Control), Existing.end());
    }

    // Must run after the last row, when Existing holds just the controls no row claimed. These
    // steps start unchecked, unlike creating and setting, so a deletion needs an explicit choice.
    void PlanDeletes() {
        for (const QPointer<QWidget>& control : Existing) {
            if (!control) continue;
            auto* step = fLog.Add<TCcgRecreateLogItemDelete>();
            step->Control = control.data();
            QString caption = QStringLiteral("Delete Control ") + control->objectName() +
                              QStringLiteral(": ") +
                              QString::fromLatin1(control->metaObject()->className());
            if (ItemControls::ItemOfControl(control))
                caption += QStringLiteral(", CalcItemName: ") +
                           Quoted(ItemControls::ItemNameOfControl(control));
            step->SetCaption(caption);
            step->SetChecked(false);
        }
    }

private:
    template <class TStep>
    void AddProperty(const QString& Prop, const QVariant& Value, QObject* Object) {
        // For a control still to be created there is nothing to compare with, so each property
        // becomes a step.
        const bool isNew = fCreate != nullptr;
        if (!isNew) {
            // An existing control only when it has the property and its
            // value is another.
            if (!fControl || !FCcgRecreateControls::HasControlProperty(fControl, Prop)) return;
            const QVariant planned =
                std::is_same_v<TStep, TCcgRecreateLogItemOrdProperty> ? QVariant::fromValue(Object)
                                                                      : Value;
            if (FCcgRecreateControls::SameValue(
                    FCcgRecreateControls::ControlProperty(fControl, Prop), planned))
                return;
        }
        auto* step = fLog.Add<TStep>();
        step->Control = fControl;
        step->ControlName = fName;
        step->Owner = fGrid->window();
        step->PropName = Prop;
        step->Value = Value;
        // Only the object step has an ObjectValue; a plain "if" would have to compile for the
        // other step type too.
        if constexpr (std::is_same_v<TStep, TCcgRecreateLogItemOrdProperty>)
            step->ObjectValue = Object;
        step->SetCaption(QString(fCreated.contains(fName) ? QStringLiteral("    ") : QString()) +
                         QStringLiteral("Change / set property: ") + fName + u'.' + Prop +
                         QStringLiteral(" in Row ") + Quoted(fRowName) +
                         QStringLiteral(", CalcItemName: ") + Quoted(fItemName));
        // A property step of a new control hangs on its create step; for an existing control
        // fCreate is null and the step stands alone.
        step->SetChecked(true);
        step->SetParentItem(fCreate);
    }

    TCalcControlGrid* fGrid;
    TCcgRecreateLog& fLog;
    QStringList fCreated;
    // A guarded pointer, null for a control that is only planned. Steps of such a control carry
    // its name instead.
    QPointer<QWidget> fControl;
    TCcgRecreateLogItemCreate* fCreate = nullptr;
    QString fName, fRowName, fItemName;
};

} // namespace

namespace CalcControlGrid {

// Example: lacking {10, 50, 0, 30} with Room 60 is served in the order 10, 30, 50. The first gets
// min(10, 60 / 3) = 10, the second min(30, 50 / 2) = 25, the last min(50, 25) = 25, so the shares
// are {10, 25, 0, 25}. Columns that lack nothing get 0, and the sum stays within Room.
std::vector<int32_t> ShareColumnRoom(const std::vector<int32_t>& Lacking, int32_t Room) {
    std::vector<int32_t> shares(Lacking.size(), 0);
    if (Room <= 0) return shares;
    // The column lacking least is served first, each with at most an equal
    // share of what is left: a short text shows whole beside a long one cut.
    std::vector<std::size_t> order;
    for (std::size_t c = 0; c < Lacking.size(); ++c)
        if (Lacking[c] > 0) order.push_back(c);
    // A stable sort: of two columns lacking the same, the left one is served first.
    std::stable_sort(order.begin(), order.end(),
                     [&Lacking](std::size_t A, std::size_t B) { return Lacking[A] < Lacking[B]; });
    auto waiting = static_cast<int32_t>(order.size());
    for (const std::size_t c : order) {
        // waiting counts the columns not yet served, this one included, so it is at least 1 here.
        shares[c] = std::min(Lacking[c], Room / waiting);
        Room -= shares[c];
        --waiting;
    }
    return shares;
}

// Returns the hook that was set before, so that a caller can put it back when done.
TRecreateControlsDialog SetRecreateControlsDialog(TRecreateControlsDialog Dialog) {
    return std::exchange(RecreateControlsDialog(), std::move(Dialog));
}

} // namespace CalcControlGrid

// Works in three stages: walk the table and log what is missing or differs, let the user or the
// hook accept the log, then process it and read the rows anew. Nothing planned is carried out
// before the answer, except that a missing scroll box is made at once.
void TCalcControlGrid::RecreateControls() {
    BeginUpdate();
    // Covers the early return and exceptions. On the normal way it is dismissed, because the
    // bracket has to be closed before the final realign.
    auto bracket = qScopeGuard([this] { EndUpdate(); });
    TCcgRecreateLog log;
    TRecreatePlan plan(this, log);
    // The grid's own controls, then the cells, without the scroll box and
    // the arrow buttons.
    QScrollArea* knownBox = FScrollBox ? FScrollBox.data()
                                       : qobject_cast<QScrollArea*>(FindControl(
                                             QStringLiteral("ScrollBox"), QString(), fcmmName,
                                             QString(), this));
    auto isOwn = [&](const QObject* c) {
        return c == knownBox || c == FLeftButton || c == FRightButton;
    };
    // The existing controls are collected before ScrollBox() can make a new box. A box made later
    // is thus not in the list and can't be offered for deletion.
    for (QObject* child : children())
        if (child->isWidgetType() && !isOwn(child))
            plan.Existing.emplace_back(static_cast<QWidget*>(child));
    if (knownBox && knownBox->widget())
        for (QObject* child : knownBox->widget()->children())
            if (child->isWidgetType() && !isOwn(child))
                plan.Existing.emplace_back(static_cast<QWidget*>(child));

    QString previousSwitch;
    int32_t previousState = -1;
    FCaption.clear();
    QScrollArea* box = ScrollBox();
    // Without a box or a table there is nothing to plan; the scope guard closes the update
    // bracket.
    if (!box || !FCalcItemTable) return;
    AlignScrollBox();

    const TCcgDesignProperties& d = FDesignProperties;
    TCalcItemTable* table = FCalcItemTable;
    TCalcSource* source = GetCalcSource();
    // Looks among the direct children of Parent only. A control with the right name but another
    // class counts as missing: a new one is planned, and the old one stays on the list for
    // deletion.
    auto direct = [this](const QString& Kind, const QString& Root, QWidget* Parent,
                         const char* ClassName) -> QWidget* {
        QWidget* found = FindControl(Kind, Root, fcmmName, QString(), Parent);
        return found && found->inherits(ClassName) ? found : nullptr;
    };
    // Automatic rows are counted down column 0 up to the first missing item, otherwise the row
    // list decides.
    const int32_t rowCount = [&] {
        if (!table->AutoRow()) return static_cast<int32_t>(table->Rows().size());
        int32_t count = 0;
        while (GetCalcItems(0, count))
            ++count;
        return count;
    }();
    for (int32_t r = 0; r < rowCount; ++r) {
        const TCitRow src = table->RowAt(r);
        const QString rowName = src.RowName;
        QString itemName = GetCalcItemNames(0, r);
        if (itemName.isEmpty()) itemName = src.CalcItemName;

        // A run of rows of one switch and state shares one radio button.
        QWidget* existingRadio = nullptr;
        // Compares with the row directly above. The switch and state pairs (Mode, 0), (Mode, 0),
        // (Mode, 1) plan two buttons, with the roots "Mode0" and "Mode1".
        if (!src.RadioSwitchName.isEmpty() &&
            (src.RadioSwitchName != previousSwitch || src.RadioSwitchState != previousState)) {
            const QString root = RadioName(r);
            existingRadio = direct(QStringLiteral("CalcRadioButton"), root, this,
                                   "TCalcRadioButton");
            plan.Handle(existingRadio, TCalcRadioButton::ClassInfo(),
                        GenControlName(QStringLiteral("CalcRadioButton"), root), this, rowName,
                        itemName);
            if (plan.HandledIsNew()) plan.Property(QStringLiteral("HideOnItemHide"), false);
            plan.Property(QStringLiteral("ParentColor"), true);
            plan.Property(QStringLiteral("Width"), Scale(d.ShortLabelWidth));
            plan.Source(source);
            plan.Property(QStringLiteral("CalcMultiSwitchName"), src.RadioSwitchName);
            plan.Property(QStringLiteral("CalcMultiSwitchStateI"), src.RadioSwitchState);
            plan.Property(QStringLiteral("CalcItemNameForCaption"), itemName);
            // The button uses the long caption where long labels are wanted and the short one
            // otherwise; the UserCaption below is picked by the same rule. GetLongPrintCaption and
            // GetShortPrintCaption rely on this when they fall back to the button.
            plan.Property(QStringLiteral("UseShortCaption"), !d.WantLongLabel);
            plan.Property(QStringLiteral("WantGrayDisabled"), false);
            if (d.WantLongLabel && !src.Caption.isEmpty())
                plan.Property(QStringLiteral("UserCaption"), src.Caption);
            else if (!d.WantLongLabel && !src.ShortCaption.isEmpty())
                plan.Property(QStringLiteral("UserCaption"), src.ShortCaption);
        }

        if (!src.CalcSwitchName.isEmpty()) {
            plan.Handle(direct(QStringLiteral("CheckBox"), rowName, this, "TCalcCheckBox"),
                        TCalcCheckBox::ClassInfo(),
                        GenControlName(QStringLiteral("CheckBox"), rowName), this, rowName,
                        itemName);
            if (plan.HandledIsNew()) plan.Property(QStringLiteral("HideOnItemHide"), false);
            plan.Property(QStringLiteral("ParentColor"), true);
            plan.Property(QStringLiteral("Width"), 13);
            plan.Source(source);
            plan.Property(QStringLiteral("CalcSwitchName"), src.CalcSwitchName);
        }

        if (d.WantLongLabel) {
            // Set only in the first row of a run whose button already exists. PropertyOf is used
            // because the button need not be the control handled last: a check box may have come
            // in between.
            if (existingRadio)
                plan.PropertyOf(existingRadio, QStringLiteral("HideOnItemHide"), false);
            plan.Handle(direct(QStringLiteral("LongLabel"), rowName, this, "TFQCalcLabel"),
                        TFQCalcLabel::ClassInfo(),
                        GenControlName(QStringLiteral("LongLabel"), rowName), this, rowName,
                        itemName);
            plan.Property(QStringLiteral("ForceEnabled"), true);
            plan.Property(QStringLiteral("Transparent"), false);
            plan.Property(QStringLiteral("UseShortCaption"), false);
            plan.Property(QStringLiteral("Width"), Scale(d.LongLabelWidth));
            plan.Source(source);
            plan.Property(QStringLiteral("CalcItemName"), itemName);
            if (!src.Caption.isEmpty()) plan.Property(QStringLiteral("UserCaption"), src.Caption);
        }

        if (d.WantShortLabel) {
            plan.Handle(direct(QStringLiteral("ShortLabel"), rowName, this, "TFQCalcLabel"),
                        TFQCalcLabel::ClassInfo(),
                        GenControlName(QStringLiteral("ShortLabel"), rowName), this, rowName,
                        itemName);
            plan.Property(QStringLiteral("UseShortCaption"), true);
            plan.Property(QStringLiteral("ForceEnabled"), true);
            plan.Property(QStringLiteral("Transparent"), false);
            plan.Property(QStringLiteral("Width"), Scale(d.ShortLabelWidth));
            plan.Source(source);
            plan.Property(QStringLiteral("CalcItemName"), itemName);
            if (!src.ShortCaption.isEmpty())
                plan.Property(QStringLiteral("UserCaption"), src.ShortCaption);
        }

        // An existing unit button belongs to its row whether or not the row
        // holds a parameter.
        QWidget* unitButton =
            direct(QStringLiteral("CalcUnitButton"), rowName, this, "TCalcUnitButton");
        // Taken off even if the row has no parameter, so that the button is not offered for
        // deletion.
        if (unitButton) plan.TakeOff(unitButton);
        // The first column stands for the whole row: its parameter decides whether a unit button
        // is planned and with which quantity and unit.
        if (auto* parameter = qobject_cast<TCalcParameter*>(GetCalcItems(0, r))) {
            plan.Handle(unitButton, TCalcUnitButton::ClassInfo(),
                        GenControlName(QStringLiteral("CalcUnitButton"), rowName), this, rowName,
                        itemName);
            plan.Property(QStringLiteral("Flat"), true);
            plan.Property(QStringLiteral("Quantity"),
                          QVariant::fromValue(parameter->GetCalcQuantity()));
            plan.Property(QStringLiteral("CalcUnit"), parameter->GetCalcUnitNo());
            plan.Property(QStringLiteral("Width"), Scale(d.UnitButtonWidth));
            // A negative spacing makes the button lower, so that buttons of neighbouring rows
            // don't overlap: with VertSpc -2 at scale 1 it is 19 high, with a spacing of 0 or more
            // it is 21.
            plan.Property(QStringLiteral("Height"), 21 + std::min(0, Scale(d.VertSpc)));
            plan.Property(QStringLiteral("WantFrame"), false);
        }

        // With automatic columns this is no real count; the break at the first missing item ends
        // the loop, row by row, so rows may differ in length.
        const int32_t colCount = table->AutoCol() ? std::numeric_limits<int32_t>::max()
                                                  : static_cast<int32_t>(table->Columns().size());
        for (int32_t c = 0; c < colCount; ++c) {
            if (table->AutoCol() && !GetCalcItems(c, r)) break;
            const QString className = GetCalcControlClass(c, r);
            const QString root = GetCalcControlRootNames(c, r);
            const QString cellItem = GetCalcItemNames(c, r);
            // Null if the class is not registered. That is no obstacle for a cell whose control
            // already exists, since then only property steps follow.
            const TClassInfo* info = ClassRegistry::GetClass(className);
            QWidget* found =
                direct(className, root, CellParent(), className.toLatin1().constData());
            // A control of a class that cannot be made by name cannot be planned.
            if (!found && !info) continue;
            plan.Handle(found, info, GenControlName(className, root), CellParent(), rowName,
                        cellItem);
            plan.Source(source);
            if (className == QLatin1StringView("TCalcNumContainer")) {
                plan.Property(QStringLiteral("CalcItemName"), cellItem);
                plan.Property(QStringLiteral("LabelStyle"), QVariant::fromValue(lsNone));
                plan.Property(QStringLiteral("ForceMinWidth"), false);
                plan.Property(QStringLiteral("UseMinWidth"), false);
                plan.Property(QStringLiteral("UnitButtonStyle"), QVariant::fromValue(ubsNone));
                plan.Property(QStringLiteral("AutoSize"), false);
                // Set for new cells only. On existing ones ShowOrHide writes this property as the
                // row shows and hides, so a difference there is no reason for a step.
                if (plan.HandledIsNew()) plan.Property(QStringLiteral("HideOnItemHide"), false);
            } else if (className == QLatin1StringView("TCalcCheckBox")) {
                // For a check box the cell's item name is the name of a switch, so it goes into
                // CalcSwitchName.
                plan.Property(QStringLiteral("CalcSwitchName"), cellItem);
            } else if (className == QLatin1StringView("TPanel")) {
                plan.Property(QStringLiteral("Caption"), table->GetRowUserCaption(c, r));
                plan.Property(QStringLiteral("Height"), 21);
                plan.Property(QStringLiteral("BevelOuter"), int(bvNone));
            }
            // The gap between the columns is taken from the cell's width; RealignControls uses the
            // same expression for a column of default width.
            plan.Property(QStringLiteral("Width"), Scale(d.DefaultColumnWidth - d.HorzSpc));
        }
        previousSwitch = src.RadioSwitchName;
        previousState = src.RadioSwitchState;
    }
    plan.PlanDeletes();

    bool accepted = false;
    {
        // The dialog lives in its own block, so it is gone before the log creates or deletes
        // controls.
        TFormCcgRecreateControls dialog(window());
        dialog.SetLog(&log);
        accepted = ShowRecreateControlsDialog(dialog);
    }
    if (accepted) {
        try {
            log.Process();
        } catch (...) {
            // The steps done so far stay; the rows follow them all the same.
            ItemControls::ApplicationHandleException();
        }
        // The old rows point to controls that may have been replaced. RefreshRows finds the
        // present ones by name.
        FRows.Clear();
        RefreshRows();
    }
    ReorderTabs();
    // The realign at the end needs an update counter of zero, otherwise it would only be noted as
    // pending. The guard is dismissed so that the bracket is not closed twice.
    bracket.dismiss();
    EndUpdate();
    if (accepted) RealignControls(true);
}

void TCalcControlGrid::MainOptionsChange() {
    RealignControls(false);
}

TCalcSource* TCalcControlGrid::GetCalcSource() const {
    return FCalcItemTable ? FCalcItemTable->CalcSource() : nullptr;
}

TCalcItem* TCalcControlGrid::GetCalcItems(int32_t Col, int32_t Row) const {
    return FCalcItemTable ? FCalcItemTable->GetCalcItems(Col, Row) : nullptr;
}

// Two hooks have a say: the table's first, then the grid's with the table's result. One table can
// thus serve several grids that name some cells differently.
QString TCalcControlGrid::GetCalcItemNames(int32_t Col, int32_t Row) const {
    QString result = FCalcItemTable ? FCalcItemTable->GetCalcItemNames(Col, Row) : QString();
    if (OnGetCalcItemName) OnGetCalcItemName(const_cast<TCalcControlGrid*>(this), Col, Row, result);
    return result;
}

QString TCalcControlGrid::GetCalcControlRootNames(int32_t Col, int32_t Row) const {
    QString result = FCalcItemTable ? FCalcItemTable->GetCalcControlRootNames(Col, Row) : QString();
    if (OnGetCalcItemName) OnGetCalcItemName(const_cast<TCalcControlGrid*>(this), Col, Row, result);
    return result;
}

// A cell without an item becomes a panel. That is how a column can show plain text from the row's
// caption list.
QString TCalcControlGrid::GetCalcControlClass(int32_t Col, int32_t Row) const {
    const TCalcItem* item = GetCalcItems(Col, Row);
    return item ? ItemControls::ControlClassOfItem(item) : QStringLiteral("TPanel");
}

// Keeps its own count beside the table's. As there, 0 stands for "not counted yet".
int32_t TCalcControlGrid::GetColCount() {
    if (!FCalcItemTable) return 0;
    if (!FCalcItemTable->AutoCol()) return static_cast<int32_t>(FCalcItemTable->Columns().size());
    if (FColCount != 0) return FColCount;
    if (!GetCalcSource()) return 0;
    int32_t count = 0;
    while (GetCalcItems(count, 0))
        ++count;
    FColCount = count;
    return count;
}

// Takes the grid's own class name, without its T, out of the name and puts "Ccg" in front:
// "CalcControlGrid1" gives "Ccg1" and "Flow" gives "CcgFlow". A derived class with its own
// meta-object has its own class name taken out.
QString TCalcControlGrid::MainName(const QString& Name) const {
    const QString className = WithoutLeadingT(QLatin1String(metaObject()->className()));
    return QStringLiteral("Ccg") + QString(Name).remove(className);
}

// The parts are the grid's short name, the kind and the root: grid "CalcControlGrid1", kind
// "TCalcNumContainer" and root "Flow2" give "Ccg1CalcNumContainerFlow2". Lookup and creation both
// use this text, so changing it would separate existing controls from their rows.
QString TCalcControlGrid::GenControlName(const QString& Kind, const QString& Root,
                                         const QString& GridName) const {
    return MainName(GridName.isEmpty() ? objectName() : GridName) + WithoutLeadingT(Kind) + Root;
}

// Depends on switch and state, not on the row, so rows with the same pair get the same name and
// share one button: "Mode" with state 1 gives "Mode1".
QString TCalcControlGrid::RadioName(int32_t Row) const {
    const TCitRow row = FCalcItemTable ? FCalcItemTable->RowAt(Row) : TCitRow{};
    return row.RadioSwitchName + QString::number(row.RadioSwitchState);
}

QWidget* TCalcControlGrid::FindControl(const QString& Kind, const QString& Root,
                                       TEFindControlMatchMode Mode, const QString& ItemName,
                                       QWidget* Parent) const {
    const QString kind = WithoutLeadingT(Kind);
    // The wanted name is built from the grid's present object name. Controls made under another
    // grid name are found only after SetName has renamed them.
    const QString wanted = GenControlName(kind, Root);
    auto matches = [&](const QWidget* c) {
        // The class must be exactly the kind here, while callers that search by name test the
        // class themselves and accept derived ones.
        const QString className = WithoutLeadingT(QLatin1String(c->metaObject()->className()));
        switch (Mode) {
        case fcmmName:
            return c->objectName() == wanted;
        case fcmmItem:
            return ItemControls::ItemNameOfControl(c) == ItemName;
        case fcmmItemAndClass:
            return ItemControls::ItemNameOfControl(c) == ItemName && className == kind;
        case fcmmAll:
            return c->objectName() == wanted && ItemControls::ItemNameOfControl(c) == ItemName &&
                   className == kind;
        }
        return false;
    };
    // Goes depth first and returns the first match in child order. Number containers can match
    // themselves, but their inner controls are not searched.
    std::function<QWidget*(const QWidget*, bool)> search = [&](const QWidget* p,
                                                               bool Deep) -> QWidget* {
        for (QObject* o : p->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c) continue;
            if (matches(c)) return c;
            if (Deep && !qobject_cast<TCalcNumContainer*>(c))
                if (QWidget* found = search(c, true)) return found;
        }
        return nullptr;
    };
    // With a Parent only its direct children are examined; without one the whole tree below the
    // grid is searched.
    return Parent ? search(Parent, false) : search(this, true);
}

// First takes over a box that already exists under the generated name, and makes one only if there
// is none and the grid is not loading. While loading it can therefore return null, which callers
// have to expect.
QScrollArea* TCalcControlGrid::ScrollBox() {
    if (!FScrollBox) {
        FScrollBox = qobject_cast<QScrollArea*>(
            FindControl(QStringLiteral("ScrollBox"), QString(), fcmmName, QString(), nullptr));
        if (!FScrollBox && !FLoading) {
            FScrollBox = new QScrollArea(this);
            FScrollBox->setObjectName(GenControlName(QStringLiteral("ScrollBox"), QString()));
            // The scroll area takes ownership of this widget. The cells are children of it, not of
            // the box or the grid.
            FScrollBox->setWidget(new QWidget);
            FScrollBox->widget()->setObjectName(FScrollBox->objectName() + QStringLiteral("Area"));
        }
        if (FScrollBox) {
            FScrollBox->setFrameShape(QFrame::NoFrame);
            FScrollBox->setWidgetResizable(false);
            FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            FScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            if (FWantColumnScrollStep)
                FScrollBox->horizontalScrollBar()->setSingleStep(
                    Scale(FDesignProperties.DefaultColumnWidth));
            // Lets eventFilter see the box's resizes and refresh the arrow buttons.
            FScrollBox->installEventFilter(this);
        }
    }
    return FScrollBox;
}

QWidget* TCalcControlGrid::CellParent() {
    QScrollArea* box = ScrollBox();
    return box ? box->widget() : nullptr;
}

// Rebuilds the row objects from scratch, so a TCcgRow pointer taken before this call is no longer
// valid. It creates no row controls: a control that isn't found leaves an empty pointer, and the
// layout skips it.
void TCalcControlGrid::RefreshRows() {
    if (FLoading || !FCalcItemTable || !ScrollBox()) return;
    FRows.Clear();
    TCalcItemTable* table = FCalcItemTable;
    int32_t rowCount = 0;
    if (table->AutoRow())
        while (GetCalcItems(0, rowCount))
            ++rowCount;
    else
        rowCount = static_cast<int32_t>(table->Rows().size());
    // A control of an unexpected class under a row's name counts as missing.
    auto byName = [this](const QString& Kind, const QString& Root, QWidget* Parent) {
        return FindControl(Kind, Root, fcmmName, QString(), Parent);
    };
    for (int32_t r = 0; r < rowCount; ++r) {
        const TCitRow src = table->RowAt(r);
        TCcgRow* row = FRows.Add(this);
        row->RowName = src.RowName;
        row->CalcItemName = src.CalcItemName;
        row->RadioSwitchName = src.RadioSwitchName;
        // Searched through the whole grid, as is the unit button below, while the labels and the
        // check box must be direct children.
        row->RadioButton = qobject_cast<TCalcRadioButton*>(
            byName(QStringLiteral("CalcRadioButton"), RadioName(r), nullptr));
        row->UserLabel =
            qobject_cast<TYRKCustomLabel*>(byName(QStringLiteral("UserLabel"), src.RowName, this));
        row->LongLabel =
            qobject_cast<TFQCalcLabel*>(byName(QStringLiteral("LongLabel"), src.RowName, this));
        row->ShortLabel =
            qobject_cast<TFQCalcLabel*>(byName(QStringLiteral("ShortLabel"), src.RowName, this));
        row->UnitButton = qobject_cast<TCalcUnitButton*>(
            byName(QStringLiteral("CalcUnitButton"), src.RowName, nullptr));
        row->CheckBox =
            qobject_cast<TCalcCheckBox*>(byName(QStringLiteral("CheckBox"), src.RowName, this));
        const int32_t colCount = table->AutoCol() ? std::numeric_limits<int32_t>::max()
                                                  : static_cast<int32_t>(table->Columns().size());
        for (int32_t c = 0; c < colCount; ++c) {
            if (table->AutoCol() && !GetCalcItems(c, r)) break;
            const QString className = GetCalcControlClass(c, r);
            QWidget* cell = byName(className, GetCalcControlRootNames(c, r), CellParent());
            if (cell && !cell->inherits(className.toLatin1().constData())) cell = nullptr;
            // A missing cell is stored as null as well, because the position in Cells is the
            // column number.
            row->Cells.emplace_back(cell);
        }
    }
}

namespace {

// The left edge of the cell area: the labels stand left of it.
int32_t CellsLeft(const TCcgDesignProperties& d) {
    // Must agree with the steps RealignControls takes for the labels: with widths 100 and 40, both
    // wanted and scale 1, the cells start at 102 + 42 = 144.
    return (d.WantLongLabel ? Scale(d.LongLabelWidth + 2) : 0) +
           (d.WantShortLabel ? Scale(d.ShortLabelWidth + 2) : 0);
}

} // namespace

// Sets only the left edge and the width; top and height are left to RealignControls. The width is
// the sum of the columns, so FColumnWidths must be up to date before this is called.
void TCalcControlGrid::AlignScrollBox() {
    QScrollArea* box = ScrollBox();
    if (!box) return;
    const TCcgDesignProperties& d = FDesignProperties;
    box->move(CellsLeft(d), box->y());
    int32_t cells = 0;
    for (int32_t c = 0; c < GetColCount(); ++c)
        cells += ColumnWidth(c);
    box->resize(cells, box->height());
}

// Columns without a fitted width get the default, so this can be asked before the first layout.
int32_t TCalcControlGrid::ColumnWidth(int32_t Col) const {
    return Col >= 0 && Col < static_cast<int32_t>(FColumnWidths.size())
               ? FColumnWidths[static_cast<std::size_t>(Col)]
               : Scale(FDesignProperties.DefaultColumnWidth);
}

int32_t TCalcControlGrid::ColumnLeft(int32_t Col) const {
    int32_t left = 0;
    for (int32_t c = 0; c < Col; ++c)
        left += ColumnWidth(c);
    return left;
}

// Computes without storing, so RefitColumns can compare the result with the widths in use. No
// column gets narrower than the default width.
std::vector<int32_t> TCalcControlGrid::FittedColumnWidths() {
    const TCcgDesignProperties& d = FDesignProperties;
    const int32_t pitch = Scale(d.DefaultColumnWidth);
    const int32_t count = std::max(GetColCount(), 0);
    std::vector<int32_t> widths(static_cast<std::size_t>(count), pitch);
    if (!FitsColumns() || count == 0) return widths;
    // A grid of the same points below the lead stands in its columns.
    if (FColumnLead) {
        // A follower with another number of columns can't line up with its lead and keeps the
        // default widths.
        if (FColumnLead->GetColCount() != count) return widths;
        for (int32_t c = 0; c < count; ++c)
            widths[static_cast<std::size_t>(c)] = FColumnLead->ColumnWidth(c);
        return widths;
    }
    const std::vector<int32_t> lacking = LackingWidths();
    // The room the parent gives beside the grid's margin on both sides, less
    // the labels left of the cells and the unit buttons right of them.
    const int32_t outer = parentWidget() ? parentWidget()->width() - 2 * std::max(x(), 0) : width();
    // Example at scale 1: a parent of 600 with the grid at x = 10 leaves 580. Labels of 144, a
    // unit button of 50, the one pixel and four columns of 80 leave room = 580 - 144 - 50 - 1 -
    // 320 = 65. A negative room widens nothing.
    const int32_t room = outer - CellsLeft(d) - Scale(d.UnitButtonWidth) - 1 - pitch * count;
    const std::vector<int32_t> shares = CalcControlGrid::ShareColumnRoom(lacking, room);
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] += shares[c];
    return widths;
}

void TCalcControlGrid::CellTextChanged() {
    RefitColumns();
}

std::vector<int32_t> TCalcControlGrid::LackingWidths() {
    const TCcgDesignProperties& d = FDesignProperties;
    const int32_t pitch = Scale(d.DefaultColumnWidth);
    const int32_t count = std::max(GetColCount(), 0);
    // What each column lacks for the widest text its cells can take: all
    // state texts of their items, in rows shown or not, so that a typed value
    // which changes a state or brings a row leaves the columns where they
    // are. A disabled cell (a point not in use) shows no state.
    std::vector<int32_t> lacking(static_cast<std::size_t>(count), 0);
    for (int32_t r = 0; r < FRows.Count(); ++r) {
        const TCcgRow* row = FRows.Items(r);
        // A row may have fewer or more cells than there are columns; the smaller number keeps both
        // accesses in range.
        const int32_t cells = std::min(count, row->GetControlCount());
        for (int32_t c = 0; c < cells; ++c) {
            const auto* cell = qobject_cast<const TCalcNumContainer*>(row->GetCalcControls(c));
            // isEnabledTo(this) looks only at the levels below the grid, so disabling the whole
            // grid doesn't change the column widths.
            if (!cell || !cell->isEnabledTo(this)) continue;
            const int32_t whole = cell->WidestTextWidth();
            if (whole <= 0) continue;
            int32_t& lack = lacking[static_cast<std::size_t>(c)];
            // With a pitch of 80 and HorzSpc 4, a text of 95 lacks 95 + 4 - 80 = 19. A text of 70
            // gives -6, and the maximum keeps the 0.
            lack = std::max(lack, whole + Scale(d.HorzSpc) - pitch);
        }
    }
    return lacking;
}

// The reverse of the sum in FittedColumnWidths: in a parent of this width the room equals the sum
// of what the columns lack, so each gets its full share. Returns 0 for a grid that doesn't fit its
// own texts, a follower included.
int32_t TCalcControlGrid::WholeTextsWidth() {
    const TCcgDesignProperties& d = FDesignProperties;
    if (!d.FitColumnsToTexts || FColumnLead || FDesigning || FLoading) return 0;
    // As FittedColumnWidths reckons the room: the grid's margin on both
    // sides, the labels, the columns and the unit buttons.
    int32_t width = 2 * std::max(x(), 0) + CellsLeft(d) + Scale(d.UnitButtonWidth) + 1;
    for (const int32_t lack : LackingWidths())
        width += Scale(d.DefaultColumnWidth) + lack;
    return width;
}

int32_t TCalcControlGrid::ParentWidth() const {
    return parentWidget() ? parentWidget()->width() : -1;
}

bool TCalcControlGrid::FitsColumns() const {
    return (FDesignProperties.FitColumnsToTexts || FColumnLead) && !FLoading && !FDesigning;
}

// A grid can't follow itself, so that case means "no lead", like null. The grid leaves the old
// lead's list before joining the new one, otherwise the old lead would go on refitting it.
void TCalcControlGrid::FollowColumnsOf(TCalcControlGrid* Lead) {
    if (Lead == this) Lead = nullptr;
    if (FColumnLead) std::erase(FColumnLead->FColumnFollowers, QPointer<TCalcControlGrid>(this));
    FColumnLead = Lead;
    if (Lead) Lead->FColumnFollowers.emplace_back(this);
    RealignControls(false);
}

// Called for many small events, so it compares first and lays out only if something differs. That
// comparison also ends the round of notices between a lead and its followers.
void TCalcControlGrid::RefitColumns() {
    // Inside an update bracket its end refits.
    if (!FitsColumns() || FUpdateCounter > 0) return;
    // The unit buttons end at the parent's margin: another parent width lays
    // them out anew, even where the columns keep their widths.
    if (FittedColumnWidths() != FColumnWidths || ParentWidth() != FLaidOutParentWidth)
        RealignControls(false);
}

// Places the rows from top to bottom and fits the box, the grid and the surrounding group box to
// the result. WantInit also reads quantity and unit from the calc items and sets the unit buttons'
// handlers; without it only the geometry, captions and visibility are renewed.
void TCalcControlGrid::RealignControls(bool WantInit) {
    TCalcSource* source = GetCalcSource();
    if (!source || !source->GetCalcModule()) return;
    // Inside a bracket the wish is only noted. WantInit is not kept with it: EndUpdate makes up
    // for the layout with false.
    if (FUpdateCounter > 0) {
        FPendingRealign = true;
        return;
    }
    QScrollArea* box = ScrollBox();
    if (!box) return;
    if (FRows.Count() == 0) RefreshRows();
    const TCcgDesignProperties& d = FDesignProperties;
    TCalcItemTable* table = FCalcItemTable;
    // Kept for the comparison at the end, which decides whether followers and OnColumnsResize hear
    // of this layout.
    const std::vector<int32_t> previousWidths = FColumnWidths;
    // The widths come first, since AlignScrollBox adds them up. The parent's width is stored with
    // them, so that RefitColumns notices a later change.
    FColumnWidths = FittedColumnWidths();
    FLaidOutParentWidth = ParentWidth();
    AlignScrollBox();
    if (FitsColumns()) {
        // The grid widens with its columns, so that the unit buttons keep
        // their width, and takes its own width back once no column is wider.
        const int32_t pitch = Scale(d.DefaultColumnWidth);
        const auto wider = [pitch](const std::vector<int32_t>& Widths) {
            return std::any_of(Widths.begin(), Widths.end(),
                               [pitch](int32_t W) { return W > pitch; });
        };
        const bool widened = wider(FColumnWidths);
        const bool wasWidened = wider(previousWidths);
        // Remembered only while no column was wider, so the widened width is never taken for the
        // grid's own. A grid of 400 that grows to 430 goes back to 400 when its columns do.
        if (!wasWidened) FUnfittedWidth = width();
        const int32_t wanted =
            widened ? std::max(FUnfittedWidth,
                               box->x() + box->width() + Scale(d.UnitButtonWidth) + 1)
                    : FUnfittedWidth;
        if (wanted != width()) resize(wanted, height());
        // The parent's resizes are needed to refit the columns. Installing the same filter again
        // does not double it in Qt.
        if (QWidget* parent = parentWidget()) parent->installEventFilter(this);
    }

    // Switches of which at least two rows with different states are shown.
    std::vector<QString> alternatives;
    {
        std::vector<std::pair<QString, int32_t>> seen;
        for (int32_t r = 0; r < FRows.Count(); ++r) {
            const TCcgRow* row = FRows.Items(r);
            // The detail level is ignored here, so hiding rows by detail doesn't take a choice
            // away.
            if (row->RadioSwitchName.isEmpty() || !row->WantVisible(true)) continue;
            const int32_t state = table->RowAt(r).RadioSwitchState;
            // Rows (Mode, 0), (Mode, 0) offer no choice and get no button; with (Mode, 1) added,
            // "Mode" becomes an alternative. Each name is listed once.
            for (const auto& [name, other] : seen)
                if (name == row->RadioSwitchName && other != state &&
                    std::find(alternatives.begin(), alternatives.end(), name) == alternatives.end())
                    alternatives.push_back(name);
            seen.emplace_back(row->RadioSwitchName, state);
        }
    }
    auto isAlternative = [&](const QString& name) {
        return !name.isEmpty() &&
               std::find(alternatives.begin(), alternatives.end(), name) != alternatives.end();
    };

    int32_t y = 0;
    bool anyVisible = false;
    std::vector<TCalcRadioButton*> placed;
    int32_t cellsWidth = 0;
    for (int32_t r = 0; r < FRows.Count(); ++r) {
        TCcgRow* row = FRows.Items(r);
        anyVisible = anyVisible || row->Visible;
        // Takes no height, so the following rows move up. The user label is not handled by the
        // row's RefreshVisible and has to be hidden here. The designer shows the row anyway.
        if (!FDesigning && !row->Visible) {
            if (row->UserLabel) row->UserLabel->hide();
            if (row->UnitButton) row->UnitButton->hide();
            continue;
        }
        int32_t x = 0;
        int32_t h = 0;
        const bool alternative = isAlternative(row->RadioSwitchName);
        if (TCalcRadioButton* radio = row->RadioButton) {
            if (alternative) {
                // A shared button is placed at the first shown row of its group, and takes that
                // row's captions and colour.
                if (std::find(placed.begin(), placed.end(), radio) == placed.end()) {
                    radio->SetInvisible(false);
                    // The button and its caption stay left of the cells.
                    radio->setGeometry(x, y - Scale(1), std::max(0, box->x() - x),
                                       radio->height());
                    radio->SetCalcItemNameForCaption(GetCalcItemNames(0, r));
                    radio->SetUserCaption(d.WantLongLabel    ? row->GetLongPrintCaption()
                                          : d.WantShortLabel ? row->GetShortPrintCaption()
                                                             : QString());
                    if (!FDesigning) {
                        const TCalcItem* captionItem = radio->CalcItemForCaption();
                        QPalette palette = radio->palette();
                        palette.setColor(
                            QPalette::WindowText,
                            GraphicProc::ToQColor(captionItem
                                                      ? StdCalcControls::CaptionColorOf(captionItem)
                                                      : GraphicProc::clBlack));
                        radio->setPalette(palette);
                    }
                    h = std::max(h, radio->height());
                    placed.push_back(radio);
                }
            } else {
                // No choice, no button. As this uses the Invisible flag, WantVisible doesn't take
                // the row for hidden.
                radio->SetInvisible(true);
            }
        }
        // Also for the rows whose button stands further up, so that their labels line up with the
        // first one.
        if (alternative) x += Scale(16);
        if (TCalcCheckBox* check = row->CheckBox) {
            check->move(x, y + Scale(2));
            h = std::max(h, Scale(1) + check->height());
            if (!check->isHidden()) x += Scale(16);
        }
        if (TYRKCustomLabel* label = row->UserLabel) {
            label->setGeometry(x, y - Scale(1), Scale(d.UserLabelWidth()), Scale(21));
            label->setAlignment((label->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter);
            label->show();
            h = std::max(h, Scale(1) + label->height());
            x += Scale(d.UserLabelWidth() + 2);
        }
        if (TFQCalcLabel* label = row->LongLabel) {
            label->setGeometry(x, y - Scale(1), Scale(d.LongLabelWidth), Scale(21));
            label->setAlignment((label->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter);
            h = std::max(h, Scale(1) + label->height());
            x += Scale(d.LongLabelWidth + 2);
        }
        if (TFQCalcLabel* label = row->ShortLabel) {
            label->setGeometry(x, y - Scale(1), Scale(d.ShortLabelWidth), Scale(21));
            label->setAlignment((label->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter);
            h = std::max(h, Scale(1) + label->height());
        }
        if (TCalcUnitButton* button = row->UnitButton) {
            const int32_t parentWidth =
                parentWidget() ? parentWidget()->width() - this->x() : width();
            // The button gets the room right of the cells, at most its own width. With a unit
            // width of 50, a grid of 400, 390 left in the parent and a box ending at 344, it is
            // min(50, 46) - 1 = 45. Too little room gives 0, not a negative width.
            const int32_t width =
                std::min(Scale(d.UnitButtonWidth),
                         std::min(parentWidth, this->width()) - box->width() - box->x()) -
                1;
            button->setGeometry(box->x() + box->width(), y, std::max(width, 0), button->height());
            button->SetWantFrame(false);
            button->SetWantBaseLine(true);
            if (!FDesigning && WantInit) {
                if (auto* parameter = qobject_cast<TCalcParameter*>(GetCalcItems(0, r))) {
                    button->SetQuantity(parameter->GetCalcQuantity());
                    button->SetCalcUnit(parameter->GetCalcUnitNo());
                }
                // Mouse down comes before the click and settles FClickAccepted, which OnClick then
                // hands to ChooseUnit.
                button->OnMouseDown = [this, button](QObject*, Qt::MouseButton Button,
                                                     Qt::KeyboardModifiers) {
                    if (Button == Qt::LeftButton && !button->ReadOnly()) UnitButtonMouseDown();
                };
                button->OnClick = [this, button](QObject*) {
                    if (!button->ReadOnly()) ChooseUnit(button, FClickAccepted);
                };
            }
            button->show();
            h = std::max(h, button->height());
        }
        // Brings the whole row to the unit of the first column's parameter. SetCalcUnit returns at
        // once if the row already has it.
        if (!FDesigning && WantInit)
            if (auto* parameter = qobject_cast<TCalcParameter*>(GetCalcItems(0, r)))
                row->SetCalcUnit(parameter->GetCalcUnitNo());
        x = -box->horizontalScrollBar()->value();
        for (int32_t c = 0; c < row->GetControlCount(); ++c) {
            const int32_t pitch = ColumnWidth(c);
            if (QWidget* cell = row->Cells[static_cast<std::size_t>(c)]) {
                // At the default pitch the width is scaled in one go, as RecreateControls plans
                // it. A difference of two scaled values could be off by a pixel through rounding.
                const int32_t cellWidth = pitch == Scale(d.DefaultColumnWidth)
                                              ? Scale(d.DefaultColumnWidth - d.HorzSpc)
                                              : pitch - Scale(d.HorzSpc);
                cell->setGeometry(x, y, cellWidth, cell->height());
                h = std::max(h, cell->height());
                if (auto* container = qobject_cast<TCalcNumContainer*>(cell)) {
                    container->UnitChangeEvent()->Add(this,
                                                      &TCalcControlGrid::NumContainerUnitChange);
                    if (d.FitColumnsToTexts) {
                        // This runs at each layout, and the unique connection keeps the signal
                        // from being connected again every time.
                        if (TCalcTextEdit* edit = container->CalcTextEdit())
                            connect(edit, &QLineEdit::textChanged, this,
                                    &TCalcControlGrid::CellTextChanged, Qt::UniqueConnection);
                        // A point taken into use or out of it.
                        container->installEventFilter(this);
                    }
                }
            }
            // A missing cell takes its width too, so that the cells after it stay in their
            // columns.
            x += pitch;
        }
        cellsWidth = std::max(cellsWidth, x);
        // A row is as high as its tallest control: with a height of 21 and VertSpc 2 at scale 1
        // the next row starts 23 lower.
        y += Scale(d.VertSpc) + h;
    }
    const int32_t boxHeight = y < 1 ? 0 : y + Scale(2);
    box->resize(box->width(), boxHeight);
    if (QWidget* area = box->widget()) area->resize(std::max(box->width(), cellsWidth), boxHeight);
    auto* groupBox =
        dynamic_cast<TCustomAutoAlignGroupBox*>(ItemControls::AutoAlignGroupBoxOf(this));
    // While loading the grid keeps its size. Afterwards the height follows the rows, and the group
    // box is aligned once the new height is set.
    if (!FLoading) resize(width(), boxHeight);
    ReorderTabs();
    if (groupBox) groupBox->DefaultAlign();
    // A grid without a visible row hides itself; in the designer it stays.
    setVisible(anyVisible || FDesigning);
    FPendingRealign = false;
    // Told only if the widths really changed. Followers answer with RefitColumns, which reads the
    // new widths of this grid.
    if (FColumnWidths != previousWidths) {
        if (OnColumnsResize) OnColumnsResize(this);
        for (const QPointer<TCalcControlGrid>& follower : FColumnFollowers)
            if (follower) follower->RefitColumns();
    }
}

// Decides on the rows first and places them afterwards, as the layout goes by each row's Visible.
// FRefreshing catches the nested call that an EndUpdate in FRows.RefreshVisible can make.
void TCalcControlGrid::RefreshVisible() {
    if (FRefreshing) return;
    if (FUpdateCounter > 0) {
        FPendingVisible = true;
        return;
    }
    FRefreshing = true;
    FPendingVisible = false;
    FRows.RefreshVisible();
    // Notices of the controls the rows just switched are answered by this run.
    FPendingVisible = false;
    RealignControls(true);
    FRefreshing = false;
}

// Just the outermost end does the work: first the layout, then the column widths, then the
// visibility. An end without a begin doesn't push the counter below zero, but it does run the work
// that is pending.
void TCalcControlGrid::EndUpdate() {
    if (FUpdateCounter > 0) --FUpdateCounter;
    if (FUpdateCounter > 0) return;
    if (FPendingRealign) RealignControls(false);
    // Texts and info icons of the cells changed inside the bracket.
    RefitColumns();
    if (!FPendingVisible) return;
    RefreshVisible();
    // The box around asked its controls while the rows were held: it follows
    // the rows now, as it follows a control that shows or hides itself.
    if (IAutoAlignGroupBox* box = ItemControls::AutoAlignGroupBoxOf(this)) {
        box->RefreshDetailLevel();
        box->RefreshVisible();
    }
}

// Colours the row of the control under the mouse. With a radio button only that is coloured,
// otherwise the labels that have a text.
void TCalcControlGrid::Hoover(QWidget* Control, TColor Color) {
    TCcgRow* row = CcgRowOfControl(Control);
    if (!row) return;
    if (row->RadioButton) {
        QPalette palette = row->RadioButton->palette();
        palette.setColor(QPalette::Window, GraphicProc::ToQColor(Color));
        row->RadioButton->setPalette(palette);
        return;
    }
    for (TFQCalcLabel* label : {row->LongLabel.data(), row->ShortLabel.data()}) {
        if (!label || label->text().isEmpty()) continue;
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, GraphicProc::ToQColor(Color));
        label->setPalette(palette);
    }
}

void TCalcControlGrid::SetWantHorzTabOrder(bool Value) {
    FWantHorzTabOrder = Value;
    ReorderTabs();
}

// Row by row or column by column: with rows a and b and two columns the order is a1, a2, b1, b2 or
// a1, b1, a2, b2. In both cases a row's radio button and check box come before its first cell.
std::vector<QWidget*> TCalcControlGrid::GetTabOrderList() const {
    std::vector<QWidget*> list;
    // A field takes no focus itself: its edit stands where the field stands.
    // Qt keeps the order inside a control, so the control's first focusable
    // part is enough.
    auto add = [&list](QWidget* Control) {
        // Empty places are dropped here, so the list has no null and setTabOrder can use it as it
        // is.
        if (!Control) return;
        if (!(Control->focusPolicy() & Qt::TabFocus)) {
            const QList<QWidget*> inner = Control->findChildren<QWidget*>();
            const auto it = std::find_if(inner.begin(), inner.end(), [](const QWidget* c) {
                return c->focusPolicy() & Qt::TabFocus;
            });
            if (it != inner.end()) Control = *it;
        }
        // A control without any focusable part goes in itself, so its place in the order is kept.
        list.push_back(Control);
    };
    if (FWantHorzTabOrder) {
        for (int32_t r = 0; r < FRows.Count(); ++r) {
            const TCcgRow* row = FRows.Items(r);
            add(row->RadioButton);
            add(row->CheckBox);
            for (const QPointer<QWidget>& cell : row->Cells)
                add(cell);
        }
    } else {
        const int32_t columns = const_cast<TCalcControlGrid*>(this)->GetColCount();
        const QWidget* lastRadio = nullptr;
        for (int32_t c = 0; c < columns; ++c) {
            for (int32_t r = 0; r < FRows.Count(); ++r) {
                const TCcgRow* row = FRows.Items(r);
                if (c == 0) {
                    if (row->RadioButton && row->RadioButton != lastRadio) {
                        add(row->RadioButton);
                        lastRadio = row->RadioButton;
                    }
                    add(row->CheckBox);
                }
                add(row->GetCalcControls(c));
            }
        }
    }
    // A radio button shared by several rows has one place.
    std::vector<QWidget*> unique;
    for (QWidget* w : list)
        if (std::find(unique.begin(), unique.end(), w) == unique.end()) unique.push_back(w);
    return unique;
}

void TCalcControlGrid::ReorderTabs() {
    // Qt orders the focus by one chain through the window.
    const std::vector<QWidget*> chain = GetTabOrderList();
    // Links neighbouring pairs, which makes one chain. With fewer than two controls there is
    // nothing to do.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Children carry the grid's short name in front, so they are renamed along: from
// "CalcControlGrid1" to "CalcControlGrid2", "Ccg1LongLabelFlow" becomes "Ccg2LongLabelFlow".
// Otherwise FindControl, which works from the new name, would no longer find them.
void TCalcControlGrid::SetName(const QString& Value) {
    const QString oldMain = MainName(objectName());
    const QString newMain = MainName(Value);
    if (FAutoRenameControls && oldMain != newMain) {
        std::function<void(QWidget*)> rename = [&](QWidget* parent) {
            for (QObject* o : parent->children()) {
                auto* c = qobject_cast<QWidget*>(o);
                if (!c) continue;
                if (c->objectName().startsWith(oldMain))
                    c->setObjectName(newMain + c->objectName().mid(oldMain.size()));
                // The container itself is renamed above; its inner controls keep their names.
                if (!qobject_cast<TCalcNumContainer*>(c)) rename(c);
            }
        };
        rename(this);
    }
    setObjectName(Value);
}

void TCalcControlGrid::Loaded() {
    // Must be cleared first: while it is set, ScrollBox makes no box and RefreshRows returns
    // without doing anything.
    FLoading = false;
    if (FDesigning) return;
    RealignControls(true);
    RefreshUnitButtons();
}

// A unit changed in one cell is carried to its whole row.
void TCalcControlGrid::NumContainerUnitChange(QObject* Sender) {
    auto* container = qobject_cast<TCalcNumContainer*>(Sender);
    if (TCcgRow* row = CcgRowOfControl(container)) row->SetCalcUnit(container->CalcUnit());
}

void TCalcControlGrid::ChangeUnit(TCcgRow* Row, int32_t Unit) {
    if (!Row) return;
    QWidget* picked = nullptr;
    QWidget* focus = QApplication::focusWidget();
    // The cell that has the focus, itself or in its edit, keeps it; if none has, the first cell is
    // taken. The focus is set before the unit is changed.
    for (const QPointer<QWidget>& cell : Row->Cells)
        if (cell && focus && (cell == focus || cell->isAncestorOf(focus))) picked = cell;
    if (!picked) picked = Row->GetCalcControls(0);
    if (qobject_cast<TCalcNumContainer*>(picked)) picked->setFocus();
    Row->SetCalcUnit(Unit);
}

// Pressing the button while its list is open closes the list, and the click would open it again at
// once. A press less than 101 ticks after the closing is therefore not accepted: closed at 5000, a
// press at 5060 is refused and one at 5101 is taken.
void TCalcControlGrid::UnitButtonMouseDown() {
    FClickAccepted =
        !FListClosed || std::llabs(TCalcNumEdit::TickCount()() - FLastListClose) >= 101;
}

// The time is noted for a list closed without a choice as well. A negative unit means nothing was
// chosen.
void TCalcControlGrid::UnitListClosed(TCcgRow* Row, int32_t Unit) {
    FLastListClose = TCalcNumEdit::TickCount()();
    FListClosed = true;
    if (Row && Unit >= 0) ChangeUnit(Row, Unit);
}

TFormUnitList* TCalcControlGrid::UnitList() const {
    return FUnitList.data();
}

TCcgRow* TCalcControlGrid::UnitListRow() const {
    return FUnitList ? CcgRowOfControl(FUnitListButton.data()) : nullptr;
}

TGlobalQuantityParams* TCalcControlGrid::GlobalQuantityParams() const {
    return FGlobalQuantityParams.data();
}

void TCalcControlGrid::ChooseUnit(TCalcUnitButton* Button, bool ClickAccepted) {
    if (!Button || Button->ReadOnly() || !ClickAccepted) return;
    auto* list = new TFormUnitList(Button);
    QPointer<TCalcControlGrid> self(this);
    // The list may still be open when the grid is gone, so the callback holds a guarded pointer
    // and does nothing then.
    list->OnClose = [self](TFormUnitList* Sender) {
        if (self) self->UnitListClose(Sender);
    };
    list->SetQuantity(Button->Quantity());
    list->SetCalcUnit(Button->CalcUnit());
    const QPoint at = Button->mapToGlobal(QPoint(0, Button->height()));
    list->setGeometry(at.x(), at.y(), Button->width(), list->height());
    // BasicUnit is asked only for quantities below cCount; others get no standard unit in the
    // list.
    if (FGlobalQuantityParams && Button->Quantity() < TUnitProp::cCount)
        list->SetStdUnit(FGlobalQuantityParams->GetUnitProp()->BasicUnit(Button->Quantity()));
    list->SetNumberOfTopUnits(5);
    QFont f = list->font();
    f.setFamily(font().family());
    f.setPointSizeF(font().pointSizeF());
    list->setFont(f);
    QPalette palette = list->palette();
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
    list->setPalette(palette);
    list->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    list->FUnitSort = smAlphabet;
    FUnitList = list;
    FUnitListButton = Button;
    list->show();
}

// The row is found through the button, so the button pointer may be cleared only after
// UnitListClosed. A chosen unit also joins the quantity's top units.
void TCalcControlGrid::UnitListClose(TFormUnitList* Sender) {
    const int32_t unit = Sender->GetCalcUnit();
    UnitListClosed(CcgRowOfControl(FUnitListButton.data()), unit);
    if (unit >= 0) TQuantityArray::AddToTop5(Sender->GetQuantity(), unit);
    FUnitList = nullptr;
    FUnitListButton = nullptr;
}

// Both subscriptions move with the pointer. If the parameters are freed first,
// GlobalQuantityParamsFreed clears the pointer, so it can't be used later.
void TCalcControlGrid::SetGlobalQuantityParams(TGlobalQuantityParams* Value) {
    if (FGlobalQuantityParams == Value) return;
    if (FGlobalQuantityParams) {
        FGlobalQuantityParams->OnFree()->Delete(this, &TCalcControlGrid::GlobalQuantityParamsFreed);
        FGlobalQuantityParams->OnUnitSchemeChange()->Delete(this,
                                                            &TCalcControlGrid::UnitSchemeChange);
    }
    FGlobalQuantityParams = Value;
    if (FGlobalQuantityParams) {
        FGlobalQuantityParams->OnFree()->Add(this, &TCalcControlGrid::GlobalQuantityParamsFreed);
        FGlobalQuantityParams->OnUnitSchemeChange()->Add(this, &TCalcControlGrid::UnitSchemeChange);
    }
}

void TCalcControlGrid::GlobalQuantityParamsFreed(QObject*) {
    FGlobalQuantityParams = nullptr;
}

void TCalcControlGrid::UnitSchemeChange(QObject*) {
    if (!FGlobalQuantityParams) return;
    const TUnitProp* prop = FGlobalQuantityParams->GetUnitProp();
    for (int32_t r = 0; r < FRows.Count(); ++r) {
        TCcgRow* row = FRows.Items(r);
        TCalcUnitButton* button = row->UnitButton;
        if (!button || button->Quantity() >= TUnitProp::cCount) continue;
        const int32_t basic = prop->BasicUnit(button->Quantity());
        // Rows whose standard unit stays the same are left alone, so a unit the user picked there
        // is kept. In the other rows the button and the cells change to the new standard unit.
        if (basic == button->StdUnit()) continue;
        button->SetStdUnit(basic);
        row->SetCalcUnit(basic);
    }
}

// RecreateControls plans the buttons as flat; the style has the last word here, after loading and
// at each style change.
void TCalcControlGrid::RefreshUnitButtons() {
    const bool flat = !GraphicProc::FqStyle()->WantFluvon6Style();
    for (int32_t r = 0; r < FRows.Count(); ++r)
        if (TCalcUnitButton* button = FRows.Items(r)->UnitButton) button->SetFlat(flat);
}

void TCalcControlGrid::SetDetailLevel(TEDetailLevel Value) {
    if (Value == FDetailLevel) return;
    // The page owns the level of the boxes it holds.
    const IAutoAlignGroupBox* box = ItemControls::AutoAlignGroupBoxOf(this);
    // Inside a group box the passed value only starts the update; the level taken over is the
    // box's own.
    FDetailLevel = box ? box->GetDetailLevel() : Value;
    BeginUpdate();
    // The pointers are copied and guarded, because setting a level may change the child lists or
    // delete a control during the walk.
    std::vector<QPointer<QObject>> children;
    for (QObject* child : this->children())
        if (child->isWidgetType()) children.emplace_back(child);
    if (FScrollBox && FScrollBox->widget())
        for (QObject* child : FScrollBox->widget()->children())
            if (child->isWidgetType()) children.emplace_back(child);
    for (const QPointer<QObject>& child : children)
        if (child) ItemControls::SetDetailLevelOfControl(child, FDetailLevel);
    // Inside the bracket this only notes the wish; EndUpdate carries it out, and the group box
    // around the grid follows then too.
    RefreshVisible();
    EndUpdate();
    if (OnDetailLevelChange) OnDetailLevelChange(this);
}

TEDetailLevel TCalcControlGrid::GetMostDetails() {
    // The arrow buttons are the grid's own, not controls of the form.
    const QObjectList& list = children();
    const bool hasChildren = std::any_of(list.begin(), list.end(), [this](const QObject* c) {
        return c->isWidgetType() && c != FLeftButton && c != FRightButton;
    });
    if (FDesigning || FLoading || !hasChildren) return dlHigh;
    TEDetailLevel result = dlLow;
    for (int32_t r = 0; r < FRows.Count() && result == dlLow; ++r) {
        const TCcgRow* row = FRows.Items(r);
        for (int32_t c = 0; c < row->GetControlCount() && result == dlLow; ++c)
            if (const TCalcItem* item = ItemControls::ItemOfControl(row->GetCalcControls(c)))
                result = AAGroupBox::MaxDetail(result, item->GetPlaceDetailLevel());
    }
    return result;
}

// A radio button shared by several rows is passed once for each of them. Cells come with the item
// of their position, which is null for a panel without an item.
void TCalcControlGrid::IterateAllCalcItemControls(const TCalcItemControlProc& Proc) {
    for (int32_t r = 0; r < FRows.Count(); ++r) {
        const TCcgRow* row = FRows.Items(r);
        if (row->RadioButton) Proc(this, row->RadioButton, row->RadioButton->CalcMultiSwitch());
        if (row->CheckBox) Proc(this, row->CheckBox, row->CheckBox->CalcSwitch());
        for (int32_t c = 0; c < row->GetControlCount(); ++c)
            if (QWidget* cell = row->GetCalcControls(c)) Proc(this, cell, GetCalcItems(c, r));
    }
}

void TCalcControlGrid::FreeAllControls() {
    // The rows go first, as they refer to the controls. The child list is copied, because each
    // deletion changes the original. Scroll box and arrow buttons are deleted along with the rest.
    FRows.Clear();
    const QObjectList list = children();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isWidgetType()) delete *it;
}

// ---- arrow buttons of the cell area ----

bool TCalcControlGrid::WantScrollers() const {
    // The mouse-in-control mode shows them like always: nothing tracks the
    // mouse for them.
    return FScrollerVisibility != svNever;
}

void TCalcControlGrid::RefreshScrollButtons() {
    if (FDesigning) return;
    QScrollArea* box = ScrollBox();
    if (!box) return;
    // The buttons may have been deleted by FreeAllControls, so they are made again when needed.
    if (!FLeftButton) FLeftButton = new TCcgScrollButton(this);
    if (!FRightButton) FRightButton = new TCcgScrollButton(this);
    const QScrollBar* bar = box->horizontalScrollBar();
    const bool barVisible = bar->isVisibleTo(box);
    const bool wanted = WantScrollers();
    const QRect client = box->viewport()->geometry();
    auto place = [&](TCcgScrollButton* Button, bool Show, bool Left) {
        if (!Show) {
            Button->hide();
            return;
        }
        // Changing the parent hides a widget in Qt, so show must come after it. raise puts the
        // button above the viewport.
        Button->setParent(box);
        Button->SetBgColor(GraphicProc::GetFQColor(14, 0));
        Button->SetArrowColor(GraphicProc::GetFQColor(0, 0));
        Button->SetIsLeft(Left);
        // The right button ends at the viewport's right edge: with a viewport from 0, 300 wide,
        // and a button width of 16 it starts at 284.
        Button->setGeometry(Left ? 0 : client.left() + client.width() - FScrollerWidth, 0,
                            FScrollerWidth, client.height());
        Button->OnScroll = [this](QObject* Sender) { ScrollButtonScroll(Sender); };
        Button->show();
        Button->raise();
    };
    place(FLeftButton.data(), barVisible && wanted && bar->value() != 0, true);
    place(FRightButton.data(),
          barVisible && wanted && bar->maximum() - bar->minimum() != bar->value() - bar->minimum(),
          false);
}

void TCalcControlGrid::ScrollButtonScroll(QObject* Sender) {
    QScrollArea* box = ScrollBox();
    const auto* button = qobject_cast<TCcgScrollButton*>(Sender);
    if (!box || !button) return;
    QScrollBar* bar = box->horizontalScrollBar();
    // One step is the bar's single step, a column's width where FWantColumnScrollStep is set.
    // setValue keeps the result within the bar's range.
    bar->setValue(bar->value() + (button->IsLeft() ? -bar->singleStep() : bar->singleStep()));
    RefreshScrollButtons();
}

void TCalcControlGrid::SetScrollerVisibility(TEScrollerVisibility Value) {
    FScrollerVisibility = Value;
    RefreshScrollButtons();
}

void TCalcControlGrid::SetScrollerWidth(int32_t Value) {
    FScrollerWidth = Value;
    RefreshScrollButtons();
}

// If there is no box yet, ScrollBox sets the step when it makes or finds one.
void TCalcControlGrid::SetWantColumnScrollStep(bool Value) {
    FWantColumnScrollStep = Value;
    if (Value && FScrollBox)
        FScrollBox->horizontalScrollBar()->setSingleStep(
            Scale(FDesignProperties.DefaultColumnWidth));
}

// Watches three kinds of object: the scroll box, the number cells and the parent. The events are
// passed on, not consumed.
bool TCalcControlGrid::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FScrollBox && Event->type() == QEvent::Resize) RefreshScrollButtons();
    // A cell enabled or disabled: its point taken into use or out of it.
    if (Event->type() == QEvent::EnabledChange && qobject_cast<TCalcNumContainer*>(Watched))
        RefitColumns();
    // The room of widened columns follows the width of the parent.
    if (Watched == parentWidget() && Event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(Event)->oldSize().width() !=
            static_cast<QResizeEvent*>(Event)->size().width())
        RefitColumns();
    return QWidget::eventFilter(Watched, Event);
}

void TCalcControlGrid::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    // The texts take other widths in another font.
    if (Event->type() == QEvent::FontChange) RefitColumns();
}

void TCalcControlGrid::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    // The grid's left edge is the margin the room is reckoned with.
    if (Event->oldPos().x() != Event->pos().x()) RefitColumns();
}

void TCalcControlGrid::enterEvent(QEnterEvent*) {
    // Counts the mouse as inside only while a window of the application is active.
    if (QApplication::activeWindow()) FMouseInside = true;
}

void TCalcControlGrid::leaveEvent(QEvent*) {
    FMouseInside = false;
}

QString TCalcControlGrid::GetPrintCaption(int32_t Col) const {
    QString caption = FCalcItemTable ? FCalcItemTable->ColumnAt(Col).Caption : QString();
    if (OnGetColPrintCaption)
        OnGetColPrintCaption(const_cast<TCalcControlGrid*>(this), Col, caption);
    return caption;
}

// A column is printed if at least one visible row has a utilized item there, or no item at all, as
// with a text panel. The hook can overrule both answers.
bool TCalcControlGrid::WantPrintCol(int32_t Col) const {
    bool result = false;
    for (int32_t r = 0; r < FRows.Count() && !result; ++r) {
        if (!FRows.Items(r)->Visible) continue;
        const TCalcItem* item = GetCalcItems(Col, r);
        result = !item || item->GetUtilized();
    }
    if (OnWantPrintCol) OnWantPrintCol(const_cast<TCalcControlGrid*>(this), Col, result);
    return result;
}

// An index out of range gives false instead of failing, but the hook is still asked and may turn
// it into true.
bool TCalcControlGrid::WantPrintRow(int32_t Row) const {
    bool result = Row >= 0 && Row < FRows.Count() && FRows.Items(Row)->Visible;
    if (OnWantPrintRow) OnWantPrintRow(const_cast<TCalcControlGrid*>(this), Row, result);
    return result;
}
