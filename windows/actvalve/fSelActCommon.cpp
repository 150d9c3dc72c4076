/*
 * Reads records, calculation items and settings with a neutral fallback for missing data, and
 * keeps the grids, marks and cursors of the actuator selection dialogs in step. FillGrid reads a
 * list into rows and stores one bookmark per row, and GotoRow and GotoTopRow use those bookmarks
 * to lead from the grid back to the record. BeginListUpdate and RestoreLists form a pair around
 * list changes, sharing the depth, the marks and the selected SID that the caller owns.
 */
#include "windows/actvalve/fSelActCommon.h"

#include "base/declarations/MathUtil.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/actuatedvalves/fAVChart.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>
#include <limits>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace fSelActCommon {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

void And(QString& Filter, const QString& Term) {
    StrFunc::AddToFilter(Filter, Term, true);
}

Extended CalcValueOf(const TCalcParameter* P) {
    return P ? P->GetCalcValue() : NA();
}

Extended ValueOf(const TCalcParameter* P) {
    return P ? P->GetValue() : NA();
}

int32_t StatusOf(const TCalcItem* Item) {
    // The cast gives null both for a null item and for an item of another class, so both end as
    // -1.
    const auto* list = qobject_cast<const TCustomCalcMultiSwitch*>(Item);
    return list ? list->GetSwitchStatus() : -1;
}

Extended Num(TDataSet& DataSet, const char* Field) {
    // A field that the data set does not have is treated like a null one, so a misspelt name gives
    // an undefined value and no error.
    const TField* f = DataSet.FindField(QLatin1String(Field));
    return !f || f->IsNull() ? NA() : Extended(f->AsFloat());
}

int32_t Int(TDataSet& DataSet, const char* Field) {
    const TField* f = DataSet.FindField(QLatin1String(Field));
    // Because null and missing both become 0, callers can test a record number with "> 0" to see
    // whether there is a record at all.
    return !f || f->IsNull() ? 0 : f->AsInteger();
}

QVariant Shown(Extended Value, uint8_t Digits) {
    // An invalid QVariant leaves the cell empty instead of showing a number for an undefined
    // value.
    if (!IsAvail(Value)) return QVariant();
    return double(MathUtil::RoundSignificant(Value, Digits));
}

bool HostedActuatorFavorites(TStringList& List) {
    try {
        const auto& saas = Fluvon::SaaS::Configuration::SaaSConfiguration();
        // The list is filled only when the limitation is switched on, and an empty result counts
        // as no prescription.
        return saas.UseLimitedManufacturers() && saas.AssignManufacturers(List, cmanActuators) &&
               List.Count() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

int32_t ReadIntSetting(teFQRegistryFields Field, int32_t Default) {
    try {
        return uRegisterOptions::GetIntFromStringRegistry(rkActuatedValve, Field, Default,
                                                          rrmOnlyUser);
    } catch (const std::exception&) {
        return Default;
    }
}

void SetChartRequirements(TFormAVChart* Chart, const TValveTorques& VT, Extended ThetaO,
                          Extended ThetaC) {
    Chart->SetSTSReq(VT[vtSTS]);
    Chart->SetSTRReq(VT[vtSTR]);
    Chart->SetSTEReq(VT[vtSTE]);
    Chart->SetATSReq(VT[vtATS]);
    Chart->SetATRReq(VT[vtATR]);
    Chart->SetATEReq(VT[vtATE]);
    Chart->SetMAST(VT[vtMAST]);
    Chart->SetMaxFL(VT[vtFlange]);
    Chart->SetThetaO(ThetaO);
    Chart->SetThetaC(ThetaC);
}

void Paint(QLineEdit* Edit, const QString& Text, TColor Color) {
    Edit->setText(Text);
    const QColor c = GraphicProc::ToQColor(Color);
    Edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: black; }").arg(c.name()));
}

TListLink::TListLink(TDataSet* DataSet, std::function<void(TDataEvent)> Changed)
    : fChanged(std::move(Changed)) {
    // The data set is attached only after fChanged has been set, because an event that arrives
    // during the attachment already calls it.
    SetDataSet(DataSet);
}

void TListLink::DataEvent(TDataEvent Event) {
    if (Event == deDataSetChange || Event == deDataSetScroll || Event == deRecordChange)
        fChanged(Event);
}

void FillGrid(QTableView* Grid, TClientDataSet* List, std::vector<TBookmark>& Marks,
              bool SortByQuality, bool& Filling, const TFillRow& Row, bool KeepFailedRows) {
    struct TEntry {
        UDeviceGrid::TDeviceGridModel::TRow Row;
        TBookmark Mark;
        double Quality;
    };
    std::vector<TEntry> entries;
    // Set before the walk, since reading moves the list and its handlers must be able to tell this
    // from a user's move.
    const QScopedValueRollback<bool> reading(Filling, true);
    if (List->Active()) {
        // The rows are read through the list itself (its calculated fields
        // are its own); it returns to its record afterwards.
        const TBookmark kept = List->GetBookmark();
        List->DisableControls();
        // The guard also runs when Row throws with KeepFailedRows off; without it the controls
        // would stay disabled and the list would stand on the failing record.
        const auto back = qScopeGuard([&] {
            if (!kept.IsNull() && List->BookmarkValid(kept)) List->GotoBookmark(kept);
            List->EnableControls();
        });
        const TField* q = SortByQuality ? List->FindField(QStringLiteral("Quality")) : nullptr;
        for (List->First(); !List->Eof(); List->Next()) {
            TEntry e;
            if (KeepFailedRows) {
                try {
                    Row(*List, e.Row);
                } catch (const std::exception&) {
                    // A row that cannot be drawn shows what it has.
                }
            } else {
                Row(*List, e.Row);
            }
            e.Mark = List->GetBookmark();
            // Infinity sorts behind every finite rating: 2.0, null and 1.5 come out as 1.5, 2.0
            // and null.
            e.Quality = q && !q->IsNull() ? q->AsFloat() : std::numeric_limits<double>::infinity();
            entries.push_back(std::move(e));
        }
    }
    // The best rated first; unrated actuators at the end, in list order.
    if (SortByQuality)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TEntry& a, const TEntry& b) { return a.Quality < b.Quality; });
    std::vector<UDeviceGrid::TDeviceGridModel::TRow> shown;
    Marks.clear();
    for (TEntry& e : entries) {
        shown.push_back(std::move(e.Row));
        // Marks[i] belongs to grid row i, so both are built in the same loop after sorting;
        // GotoRow relies on this.
        Marks.push_back(e.Mark);
    }
    const QScopedValueRollback<bool> filling(Filling, true);
    UDeviceGrid::ModelOf(Grid)->SetRows(std::move(shown));
    const TBookmark current = List->Active() ? List->GetBookmark() : TBookmark{};
    const auto it = std::find(Marks.begin(), Marks.end(), current);
    if (it != Marks.end()) Grid->setCurrentIndex(Grid->model()->index(int(it - Marks.begin()), 0));
}

void GotoRow(TClientDataSet* List, const std::vector<TBookmark>& Marks, int Row) {
    // A mark can outlive its record's place in the list, for example after a filter change, so it
    // is tested before use.
    if (Row < 0 || Row >= int(Marks.size()) || !List->BookmarkValid(Marks[size_t(Row)])) return;
    List->GotoBookmark(Marks[size_t(Row)]);
}

void GotoTopRow(TClientDataSet* Actuators, const std::vector<TBookmark>& Marks) {
    if (!Marks.empty() && Actuators->BookmarkValid(Marks.front()))
        Actuators->GotoBookmark(Marks.front());
    else
        Actuators->First();
}

void BeginListUpdate(int32_t& Depth, TClientDataSet* Series, TClientDataSet* Actuators,
                     uint64_t& SeriesMark, uint64_t& ModelMark) {
    // Only the outermost call notes the records; inner calls find the cursors possibly moved
    // already and just count.
    if (Depth == 0) {
        Series->DisableControls();
        Actuators->DisableControls();
        SeriesMark = Series->GetBookmark().RecordId;
        ModelMark = Actuators->GetBookmark().RecordId;
    }
    ++Depth;
}

void RestoreLists(TClientDataSet* Series, TClientDataSet* Actuators, uint64_t SeriesMark,
                  uint64_t ModelMark, int32_t& SelSID, const std::function<void()>& SeriesChanged) {
    Series->EnableControls();
    Actuators->EnableControls();
    const TBookmark series{SeriesMark};
    // The series goes first, because SeriesChanged may change the actuator list and so move its
    // cursor; the actuator mark is applied last.
    if (!series.IsNull() && Series->BookmarkValid(series)) Series->GotoBookmark(series);
    const int32_t sid = Int(*Series, "SID");
    if (sid != SelSID) {
        // SelSID is renewed before the call, so that SeriesChanged already sees the new series. An
        // empty series list gives SID 0.
        SelSID = sid;
        SeriesChanged();
    }
    const TBookmark model{ModelMark};
    if (!model.IsNull() && Actuators->BookmarkValid(model))
        Actuators->GotoBookmark(model);
    else
        Actuators->First();
}

} // namespace fSelActCommon
