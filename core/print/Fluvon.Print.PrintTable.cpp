/*
 * Holds printable tables in memory as rows of cells and fills them from a calculation grid. A
 * table owns its rows and a row its cells, while a table newly made by the converter passes to
 * whoever called it. Text given to a cell is parsed, so that numbers get decimal alignment, yet
 * the text as given is what gets printed. Cells take their base font from the table's options when
 * they are added, so the options have to be set before the first row is filled. The converter
 * first finds out which caption and unit columns are needed, then builds the headline, then the
 * rows.
 */
#include "core/print/Fluvon.Print.PrintTable.h"

#include "base/declarations/UsefulClasses.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncConvert.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/UMainOptions.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Passed on when a float has neither a text of its own nor a format.
constexpr int32_t cDigitsOfDisplayText = 4;

// An empty format gives True or False, "X" gives an X or nothing, and a format starting with *, J,
// N or Y gives the translated yes or no. Other formats give an empty text. The empty format has to
// be handled first, since the first character is read further down.
QString BooleanText(bool Value, const QString& Format) {
    if (Format.isEmpty()) return Value ? QStringLiteral("True") : QStringLiteral("False");
    if (Format.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return Value ? QStringLiteral("X") : QString();
    switch (Format.at(0).toUpper().unicode()) {
    case u'*':
    case u'J':
    case u'N':
    case u'Y':
        return Rtl::Translate(Value ? QStringLiteral("ja") : QStringLiteral("nein"));
    default:
        return QString();
    }
}

TDateTime DateTimeOf(const QVariant& Value) {
    // A plain date has no time of day, so it is taken as the start of that day.
    if (Value.typeId() == QMetaType::QDate)
        return Rtl::QDateTimeToDateTime(Value.toDate().startOfDay());
    return Rtl::QDateTimeToDateTime(Value.toDateTime());
}

} // namespace

// ---- TPrintTableItem ----

TPrintTableItem::TPrintTableItem(TPrintTableRow* ARow) : FRow(ARow) {}

TPrintTableItem::~TPrintTableItem() = default;

// Drops a text set earlier; otherwise AsString would go on returning it for a new number.
void TPrintTableItem::SetValue(const QVariant& AValue) {
    FValue = AValue;
    FHasText = false;
    FText.clear();
}

// The kind follows from the type stored in the variant. Types not listed, such as 64-bit integers,
// count as ptvkNull and print as an empty text.
TETableItemValueKind TPrintTableItem::ValueKind() const {
    switch (FValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ptvkInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return ptvkFloat;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ptvkDateTime;
    case QMetaType::Bool:
        return ptvkBoolean;
    case QMetaType::QString:
        return ptvkSting;
    default:
        return ptvkNull;
    }
}

// For numbers, a text given through SetAsString wins over the string format, and that wins over
// the default formatting. So "1.50" is printed as given and does not lose its last digit.
QString TPrintTableItem::AsString() const {
    switch (ValueKind()) {
    case ptvkNull:
        return QString();
    case ptvkBoolean:
        return BooleanText(FValue.toBool(), FStringFormat);
    case ptvkSting:
        return FValue.toString();
    case ptvkInteger:
        if (FHasText) return FText;
        if (!FStringFormat.isEmpty()) return Rtl::FormatFloat(FStringFormat, FValue.toInt());
        return QString::number(FValue.toInt());
    case ptvkFloat:
        if (FHasText) return FText;
        if (!FStringFormat.isEmpty()) return Rtl::FormatFloat(FStringFormat, FValue.toDouble());
        return BasicProc::FQFormatFloat(FValue.toDouble(), cDigitsOfDisplayText, true,
                                        UMainOptions::MainOptions()->ExpStep());
    case ptvkDateTime:
        return Rtl::FormatDateTime(FStringFormat.isEmpty() ? QStringLiteral("c") : FStringFormat,
                                   DateTimeOf(FValue));
    }
    return QString();
}

void TPrintTableItem::SetAsString(const QString& AValue) {
    int32_t integer = 0;
    Extended number = 0;
    if (Rtl::TryStrToInt(AValue, integer)) {
        FValue = integer;
    } else if (StrFunc::IsValidEFloat(AValue, false)) {
        QString plain = AValue;
        plain.remove(Rtl::FormatSettings().ThousandSeparator);
        plain.remove(u' ');
        if (Rtl::TryStrToFloat(plain, number))
            FValue = double(number);
        else
            FValue = AValue;
    } else {
        FValue = AValue;
    }
    // The original text is kept beside the parsed value, so thousands separators and trailing
    // zeros survive into print.
    FText = AValue;
    FHasText = true;
}

// Does not convert between kinds: a float cell gives 0 here, just as an integer cell gives 0 in
// AsFloat.
int32_t TPrintTableItem::AsInteger() const {
    return ValueKind() == ptvkInteger ? FValue.toInt() : 0;
}

Extended TPrintTableItem::AsFloat() const {
    return ValueKind() == ptvkFloat ? Extended(FValue.toDouble()) : 0;
}

// An alignment set explicitly wins; otherwise the kind of value decides. The result is never
// ptiaDefault, so callers need no case for it.
TEPrintTableItemAlign TPrintTableItem::Alignment() const {
    if (FAlign != ptiaDefault) return FAlign;
    switch (ValueKind()) {
    case ptvkBoolean:
        return ptiaCenter;
    case ptvkInteger:
    case ptvkFloat:
        return ptiaDecimal;
    default:
        return ptiaLeft;
    }
}

// A setting on the cell itself wins. Otherwise the cell is bold when it lies in a header row or a
// fixed left column and the table wants that part bold; a cell without a table is not.
bool TPrintTableItem::FontBold() const {
    if (FBold != tsDefault) return FBold == tsYes;
    if (!FTable) return false;
    const int32_t row = FRow ? FRow->Index() : 0;
    return (row < FTable->HeadlineCount && FTable->WantBoldHeadline) ||
           (FIndex < FTable->FixColLeft && FTable->WantBoldRowCaption);
}

bool TPrintTableItem::FontItalic() const {
    return FItalic == tsYes;
}

// An assigned font is returned untouched, so bold and italic settings have no effect on it. In
// other cases they are worked out on each call, so a HeadlineCount changed after the cell was
// added still counts.
QFont TPrintTableItem::Font() const {
    if (FUseAssignedFont) return FFont;
    QFont font = FFont;
    font.setBold(FontBold());
    font.setItalic(FontItalic());
    return font;
}

void TPrintTableItem::SetFont(const QFont& Value) {
    FFont = Value;
    FUseAssignedFont = true;
}

// Replaces only the base font and does not mark it as assigned, so bold and italic are still
// applied on top. Passing false leaves the font as it is.
void TPrintTableItem::SetUseParamFont(bool Value) {
    FUseParamFont = Value;
    if (Value && FTable && FTable->Options) FFont = FTable->Options->FontValue();
}

void TPrintTableItem::SetTable(TPrintTable* Value) {
    FTable = Value;
    // Without options at this moment the cell keeps its default font; setting them on the table
    // later does not reach cells already added.
    if (FTable && FTable->Options) FFont = FTable->Options->FontLongCaption();
}

// ---- TPrintTableRow ----

TPrintTableRow::TPrintTableRow(TPrintTable* ATable) : FTable(ATable) {}

TPrintTableRow::~TPrintTableRow() = default;

TPrintTableItem* TPrintTableRow::Add() {
    auto item = std::make_unique<TPrintTableItem>(this);
    // The count before insertion is the new cell's position, so the first cell gets 0. FontBold
    // compares it with FixColLeft.
    item->FIndex = Count();
    item->SetTable(FTable);
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TPrintTableRow::Clear() {
    FItems.clear();
}

void TPrintTableRow::Delete(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < Count()) FItems.erase(FItems.begin() + AIndex);
}

// An index out of range gives null instead of failing. The layout relies on this, as it asks every
// row for all columns of the table.
TPrintTableItem* TPrintTableRow::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[std::size_t(Index)].get() : nullptr;
}

// Looks only at the cells between the fixed columns, since captions and units alone do not make a
// row worth printing. With four cells and one fixed on each side, cells 1 and 2 decide. If they
// are empty, the row prints only with PrintEmpty set and at least one such cell present.
bool TPrintTableRow::WantPrint() const {
    const int32_t first = FTable ? FTable->FixColLeft : 0;
    const int32_t last = Count() - (FTable ? FTable->FixColRight : 0);
    for (int32_t i = first; i < last; ++i)
        if (!FItems[std::size_t(i)]->AsString().isEmpty()) return true;
    return FTable && FTable->Options && FTable->Options->PrintEmpty() && first < last;
}

// ---- TPrintTable ----

TPrintTable::TPrintTable() : FMargins(std::make_unique<TFrameProp>()) {}

TPrintTable::~TPrintTable() = default;

TPrintTableRow* TPrintTable::Add() {
    auto row = std::make_unique<TPrintTableRow>(this);
    row->FIndex = Count();
    // Rows are held by pointer, so an address returned earlier stays valid while more rows are
    // added.
    FRows.push_back(std::move(row));
    return FRows.back().get();
}

void TPrintTable::Clear() {
    // Removes the rows only. Caption, options, header count and fixed columns stay as they were
    // until they are set again.
    FRows.clear();
}

void TPrintTable::Delete(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < Count()) FRows.erase(FRows.begin() + AIndex);
}

TPrintTableRow* TPrintTable::Rows(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FRows[std::size_t(Index)].get() : nullptr;
}

// Rows may differ in length, and the longest one counts. It is worked out anew on each call and is
// 0 for a table without rows.
int32_t TPrintTable::ColCount() const {
    int32_t result = 0;
    for (const auto& row : FRows)
        result = std::max(result, row->Count());
    return result;
}

bool TPrintTable::IsInnerCol(int32_t AIndex) const {
    return FixColLeft <= AIndex && AIndex < ColCount() - FixColRight;
}

void TPrintTable::SetMargins(const TFrameProp& Value) {
    FMargins->Assign(&Value);
}

// ---- TPrintTableToCalcControlGridConverter ----

int32_t Fluvon::Print::PrintTable::InfoIconIndex(const TCalcNumContainer& Field) {
    return InfoIconIndex(Field.VisibleInfoIcons());
}

// Only one icon is shown, and the order of the tests is its priority: a field marked both as
// calculated and as looked up gets 4. With -1 the icon place stays empty.
int32_t Fluvon::Print::PrintTable::InfoIconIndex(const TCalcInfoIcons& Shown) {
    if (Shown.Contains(iiCalculated)) return 4;
    if (Shown.Contains(iiCalcOverwritten)) return 3;
    if (Shown.Contains(iiLookedUp)) return 2;
    if (Shown.Contains(iiLookOverwritten)) return 1;
    return -1;
}

// Options and SuperCalcModule have to be set before the call. A table given in Table is emptied
// and filled again, keeping its source and group; otherwise a new one is created and left in Table
// for the caller to own.
void TPrintTableToCalcControlGridConverter::Convert(TCalcControlGrid* Grid) {
    if (!Grid) return;
    if (Table) {
        Table->Clear();
    } else {
        Table = new TPrintTable;
        Table->SourceObject = Grid;
        Table->GroupId = TPrintTools::GroupIdOfTable(Grid, SuperCalcModule);
    }
    TCcgPrintOptions& gridOptions = Grid->PrintOptions();
    Table->Caption = Grid->Caption();
    Table->Description = gridOptions.Description;
    // Has to come before the first Add, because new cells read their font from the table's
    // options.
    Table->Options = Options;
    Table->SetMargins(gridOptions.Margins);
    // Turns the grid's margins into the micrometres the layout works in, so 5 becomes 5000.
    // SetMargins comes first on each conversion, and the factor is applied to the table's own
    // margins.
    Table->Margins()->Multiply(1000);

    TCcgRows& rows = Grid->Rows();
    auto printedRow = [&](int32_t r) { return rows.Items(r)->Visible && Grid->WantPrintRow(r); };
    bool hasLong = false, hasShort = false, hasUnit = false;
    // One printed row with a long caption, short caption or unit is enough to give the whole table
    // that column. This has to be known before any cell is added, because the printed rows share
    // the same column positions.
    for (int32_t r = 0; r < rows.Count(); ++r) {
        if (!printedRow(r)) continue;
        const TCcgRow* row = rows.Items(r);
        hasLong = hasLong || !row->GetLongPrintCaption().isEmpty();
        hasShort = hasShort || !row->GetShortPrintCaption().isEmpty();
        hasUnit = hasUnit || row->UnitButton;
    }
    Table->FixColLeft = (hasLong ? 1 : 0) + (hasShort ? 1 : 0);
    Table->FixColRight = hasUnit ? 1 : 0;
    Table->HeadlineCount = 0;
    // With own fonts, cells get the caption, value or unit font by their role; otherwise they
    // follow the table's font.
    const bool ownFonts =
        !gridOptions.FormatLikeTable || (Options && Options->FormatTablesLikeParams());
    const QFont headFont = Options ? Options->HeadFont4() : QFont();

    // Columns: the headline, and which grid columns are printed.
    std::vector<int32_t> columns;
    TPrintTableRow* headline = nullptr;
    const int32_t colCount = Grid->GetColCount();
    for (int32_t c = 0; c < colCount; ++c) {
        if (!Grid->WantPrintCol(c)) continue;
        const QString caption = Grid->GetPrintCaption(c);
        // The headline is added with the first caption found, so a grid without captions gets no
        // header row and HeadlineCount stays 0.
        if (gridOptions.WantColCaptions && !caption.isEmpty()) {
            if (!headline) {
                Table->HeadlineCount = 1;
                headline = Table->Add();
                // When the first grid row is not printed and has no item in this column, its
                // captions serve as headings above the caption columns.
                if (rows.Count() > 0 && !printedRow(0) && !Grid->GetCalcItems(c, 0)) {
                    const TCcgRow* first = rows.Items(0);
                    if (hasLong) {
                        TPrintTableItem* cell = headline->Add();
                        cell->SetAsString(first->GetLongPrintCaption());
                        cell->SetFont(headFont);
                    }
                    if (hasShort) {
                        TPrintTableItem* cell = headline->Add();
                        cell->SetAsString(first->GetShortPrintCaption());
                        cell->SetFont(headFont);
                        if (hasLong) cell->SetAlign(ptiaRight);
                    }
                }
            }
            // The caption stands over the cells of this column, which follow
            // the caption columns and the columns printed before it.
            while (headline->Count() < Table->FixColLeft + int32_t(columns.size()))
                headline->Add();
            // With two caption columns and one earlier column without a caption, the headline has
            // been filled up to three cells. This caption gets index 3, the same as the column's
            // cells in the rows below.
            TPrintTableItem* cell = headline->Add();
            cell->SetAsString(caption);
            cell->SetFont(headFont);
            const TEPrintTableItemAlign align =
                Grid->CalcItemTable() ? Grid->CalcItemTable()->ColumnAt(c).HeaderAlignment
                                      : ptiaDefault;
            // A caption such as "12" is stored as a number and would be aligned by its decimal
            // separator, so the default is replaced by left.
            cell->SetAlign(align != ptiaDefault ? align : ptiaLeft);
            // The caption starts at the column's edge, not behind the room kept for the icons of
            // the cells below.
            cell->SetWantIconIndent(false);
        }
        // Columns without a caption are included too; they are printed all the same.
        columns.push_back(c);
    }

    // Rows.
    const QObject* lastRadio = nullptr;
    for (int32_t r = 0; r < rows.Count(); ++r) {
        if (!printedRow(r)) continue;
        const TCcgRow* gridRow = rows.Items(r);
        TPrintTableRow* row = Table->Add();
        if (hasLong) {
            TPrintTableItem* cell = row->Add();
            cell->SetAsString(gridRow->GetLongPrintCaption());
            if (ownFonts && Options) cell->SetFont(Options->FontLongCaption());
        }
        if (hasShort) {
            TPrintTableItem* cell = row->Add();
            cell->SetAsString(gridRow->GetShortPrintCaption());
            if (hasLong) cell->SetAlign(ptiaRight);
            if (ownFonts && Options) cell->SetFont(Options->FontLongCaption());
        }
        if (const TCalcRadioButton* radio = gridRow->RadioButton) {
            if (radio != lastRadio) {
                TPrintTableItem* first = row->Count() > 0 ? row->Items(0) : row->Add();
                first->Icons.push_back({radio->GetSwitchState() ? QStringLiteral("RBCHECKED")
                                                                : QStringLiteral("RBUNCHECKED"),
                                        -1});
            }
            lastRadio = radio;
        } else if (row->Count() > 0) {
            // Keeps the caption of a row without a radio button at the column's edge instead of
            // indenting it by the icon room.
            row->Items(0)->SetWantIconIndent(false);
        }

        for (const int32_t c : columns) {
            // Added before the checks below, so a missing, excluded or disabled control leaves an
            // empty cell and the columns stay in line.
            TPrintTableItem* cell = row->Add();
            if (ownFonts && Options)
                cell->SetFont(Options->FontValue());
            else
                cell->SetUseParamFont(gridOptions.UseParameterFont);
            QWidget* control = gridRow->GetCalcControls(c);
            if (!control || TPrintTools::IsControlExcluded(control, SuperCalcModule)) continue;
            TCalcItem* item = ItemControls::ItemOfControl(control);
            if (!item) continue;
            // A checkbox prints its image and caption and skips the steps for other items. States
            // other than cbChecked show the empty box.
            if (auto* checkBox = qobject_cast<TCalcCheckBox*>(control)) {
                cell->Icons.push_back({checkBox->State() == cbChecked
                                           ? QStringLiteral("CBCHECKED")
                                           : QStringLiteral("CBUNCHECKED"),
                                       -1});
                cell->SetAsString(checkBox->Caption());
                continue;
            }
            const tDisplayState state = item->GetDisplayState();
            if (state == dsDisabled || state == dsInvisible) continue;
            cell->SetAsString(item->GetDisplayText());
            auto* container = qobject_cast<TCalcNumContainer*>(control);
            if (!container) continue;
            // A text in the edit field replaces the display text set just before; an empty one
            // leaves it alone.
            if (TCalcNumEdit* edit = container->CalcNumEdit(); edit && !edit->text().isEmpty())
                cell->SetAsString(edit->text());
            // Two entries are added in a fixed order, the info icon and then the trouble icon,
            // with -1 where there is none. A calculated value without trouble gets 4 and -1, so
            // each kind of icon keeps its own place down the column.
            if (Options && Options->PrintSymbols()) {
                const TCalcInfoIcons shown = container->VisibleInfoIcons();
                cell->Icons.push_back(
                    {QString(), Fluvon::Print::PrintTable::InfoIconIndex(*container)});
                const TTroubleIcon trouble = container->TroubleIcon();
                const bool wantTrouble =
                    shown.Contains(iiTroubleMaker) &&
                    Options->WantMessage(TPrintTools::MessageClassOfTroubleIcon(trouble), mokIcon);
                cell->Icons.push_back(
                    {QString(), wantTrouble ? TPrintTools::ImageIndexOfIcon(trouble) : -1});
            }
            if (item->GetHasNotes()) cell->Note = item->GetStringListNotes()->Text();
            if (item->GetHasComments()) cell->Comment = item->GetStringListComments()->Text();
            // The name under which PrintTableRow lists the cell's note and comment below the row.
            cell->ParameterName = item->GetHint(ahAuto);
        }

        // The unit comes after the value columns and is the one column counted by FixColRight.
        if (const TCalcUnitButton* unit = gridRow->UnitButton) {
            TPrintTableItem* cell = row->Add();
            cell->SetAsString(unit->Caption());
            if (ownFonts && Options) cell->SetFont(Options->FontUnit());
        } else if (hasUnit) {
            // A row without a unit gets an empty cell, so that FixColRight does not cut off its
            // last value.
            row->Add();
        }
    }
}
