#include "core/framework/DescriptionListView.h"

#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLinkSources.h"

tDescriptionListView::tDescriptionListView(QObject* AOwner) : QObject(AOwner) {}

tDescriptionListView::~tDescriptionListView() = default;

TCalcSource* tDescriptionListView::GetCalcSource() const {
    return static_cast<TCalcSource*>(fCalcSource.data());
}

void tDescriptionListView::SetCalcSource(TCalcSource* Value) {
    fCalcSource = Value;
}

int32_t tDescriptionListView::AddItem(const QString& Caption, int32_t Width, TFieldType FieldType,
                                      int32_t FieldLength, bool Visible, bool WantPrint,
                                      Qt::Alignment Alignment) {
    tDLVItem item;
    item.Caption = Caption;
    item.FColumnWidth = Width;
    item.FColumnType = FieldType;
    item.FFieldLength = FieldLength;
    item.FColumnVisible = Visible;
    item.FColumnWantPrint = WantPrint;
    item.FColumnAlignment = Alignment;
    fItems.push_back(item);
    return int32_t(fItems.size()) - 1;
}

bool tDescriptionListView::CheckIndex(int32_t Index) const {
    if (Index < 0 || Index >= GetCount())
        throw EListError(QStringLiteral("tDescriptionList: Ungueltiger Index ") +
                         QString::number(Index));
    return true;
}

const tDLVItem& tDescriptionListView::Item(int32_t Index) const {
    CheckIndex(Index);
    return fItems[std::size_t(Index)];
}

tDLVItem& tDescriptionListView::Item(int32_t Index) {
    CheckIndex(Index);
    return fItems[std::size_t(Index)];
}

QString tDescriptionListView::ColumnCaption(int32_t Index) const {
    return Item(Index).Caption;
}

void tDescriptionListView::SetColumnCaption(int32_t Index, const QString& Value) {
    Item(Index).Caption = Value;
}

Qt::Alignment tDescriptionListView::ColumnCaptionAlignment(int32_t Index) const {
    return Item(Index).FColumnAlignment;
}

void tDescriptionListView::SetColumnCaptionAlignment(int32_t Index, Qt::Alignment Value) {
    Item(Index).FColumnAlignment = Value;
}

bool tDescriptionListView::ColumnVisible(int32_t Index) const {
    return Item(Index).FColumnVisible;
}

void tDescriptionListView::SetColumnVisible(int32_t Index, bool Value) {
    Item(Index).FColumnVisible = Value;
}

bool tDescriptionListView::ColumnWantPrint(int32_t Index) const {
    return Item(Index).FColumnWantPrint;
}

void tDescriptionListView::SetColumnWantPrint(int32_t Index, bool Value) {
    Item(Index).FColumnWantPrint = Value;
}

int32_t tDescriptionListView::GetFieldLength(int32_t Index) const {
    return Item(Index).FFieldLength;
}

int32_t tDescriptionListView::GetColumnWidth(int32_t Index) const {
    return Item(Index).GetColumnWidth();
}

TFieldType tDescriptionListView::GetColumnType(int32_t Index) const {
    return Item(Index).FColumnType;
}

TEDescriptionListViewColumnKind tDescriptionListView::GetColumnKind(int32_t Index) const {
    return Item(Index).FColumnKind;
}

void tDescriptionListView::SetColumnKind(int32_t Index, TEDescriptionListViewColumnKind Value) {
    Item(Index).FColumnKind = Value;
}
