#include "modulebase/UDeviceSelection.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/text/StrFuncBasic.h"
#include "core/framework/UFormatSettingsSwitcher.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <utility>

namespace UDeviceSelection {

TListLink::TListLink(TDataSet* DataSet, std::function<void()> Changed)
    : fChanged(std::move(Changed)) {
    SetDataSet(DataSet);
}

void TListLink::DataEvent(TDataEvent Event) {
    if (fInside) return;
    if (Event != deDataSetChange && Event != deDataSetScroll && Event != deRecordChange) return;
    const QScopedValueRollback<bool> inside(fInside, true);
    fChanged();
}

TSuspend::TSuspend(std::initializer_list<TYRKClientDataSet*> Lists) : fLists(Lists) {
    for (TYRKClientDataSet* list : fLists)
        list->DisableControls();
}

TSuspend::~TSuspend() {
    for (TYRKClientDataSet* list : fLists)
        list->EnableControls();
}

std::unique_ptr<TYRKClientDataSet> NewList(const char* Name) {
    auto l = std::make_unique<TYRKClientDataSet>();
    l->SetName(QLatin1String(Name));
    return l;
}

void And(QString& Filter, const QString& Term) {
    StrFunc::AddToFilter(Filter, Term, true);
}

QString SeriesTerm(const QString& Id) {
    return Id.isEmpty() ? QStringLiteral("(SeriesID = -1)") : QStringLiteral("(SeriesID=%1)").arg(Id);
}

void CloneUnfiltered(TYRKClientDataSet* Clone, TClientDataSet* Table, const char* Index) {
    if (!Table->Active()) return;
    const bool filtered = Table->Filtered();
    Table->SetFiltered(false);
    const auto restore = qScopeGuard([&] { Table->SetFiltered(filtered); });
    Clone->CloneCursor(Table, true);
    if (Index) Clone->SetIndexFieldNames(QLatin1String(Index));
}

QString DeviceFilter(const std::function<QString()>& DocumentFilter,
                     const std::function<QString()>& SeriesId, bool& SeriesUndefined) {
    const TStartFormatSettingsScope format;
    if (DocumentFilter) return DocumentFilter();
    const QString series = SeriesId();
    SeriesUndefined = series.isEmpty();
    return SeriesTerm(series);
}

void ApplyFilter(TYRKClientDataSet* DataSet, const QString& Text, bool Refresh,
                 const TBookmark* Bookmark, bool Locate) {
    if (!DataSet->Active()) return;
    if (Refresh) {
        TSuspend suspend({DataSet});
        DataSet->SetFiltered(false);
        DataSet->SetFiltered(true);
    }
    if (Text != DataSet->Filter() || !DataSet->Filtered()) {
        if (Text != DataSet->Filter()) DataSet->SetFilter(Text);
        DataSet->SetFiltered(true);
        if (Locate && Bookmark && DataSet->BookmarkValid(*Bookmark))
            DataSet->GotoBookmark(*Bookmark);
    }
}

bool Refilter(TYRKClientDataSet* List) {
    const TBookmark kept = List->GetBookmark();
    List->SetFiltered(false);
    List->SetFiltered(true);
    if (!List->BookmarkValid(kept)) return false;
    List->GotoBookmark(kept);
    return true;
}

void AndPhase(QString& Filter, int32_t Phase, const QString& Vapour) {
    switch (Phase) {
    case phLiquid:
        And(Filter, QStringLiteral("Liquid"));
        break;
    case phVapour:
        And(Filter, Vapour);
        break;
    case phGas:
    case phGasOp:
        And(Filter, QStringLiteral("Gas"));
        break;
    default:
        break;
    }
}

void TakeLinks(QString& ManufacturerLink, QString& SeriesLink, TYRKClientDataSet* Manufacturers,
               TYRKClientDataSet* Series, bool German) {
    ManufacturerLink = PreferredLink(Manufacturers, German);
    SeriesLink = PreferredLink(Series, German);
    if (SeriesLink.isEmpty()) SeriesLink = ManufacturerLink;
}

QString PreferredLink(TYRKClientDataSet* List, bool German) {
    if (!List->Active() || List->IsEmpty()) return QString();
    const QString de = List->FieldByName(QStringLiteral("GermanLink"))->AsString().trimmed();
    const QString en = List->FieldByName(QStringLiteral("EnglishLink"))->AsString().trimmed();
    const QString first = German ? de : en;
    return first.isEmpty() ? (German ? en : de) : first;
}

} // namespace UDeviceSelection
