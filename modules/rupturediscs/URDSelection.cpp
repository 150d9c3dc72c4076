/*
 * Keeps the lists behind the choice of a rupture disc and narrows them to what suits a
 * calculation. Clones of the database tables give the visible lists, in which manufacturer leads
 * to series, series to discs and disc to materials, while ranges and tolerances follow the series.
 * Two further cursors run ahead of them: the material rows that pass pressure and temperature
 * yield the suitable disc ids, and the discs among these that pass the size yield the suitable
 * series ids. The record filters of the visible lists test those sets, so a set has to be rebuilt
 * before the list that uses it is filtered again. Links on the lists call the row reactions, which
 * refilter whatever depends on the moved row.
 */
#include "modulebase/UDeviceSelection.h"
#include "modules/rupturediscs/URDSelection.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modules/rupturediscs/MCMRuptureDiscs.h"
#include "modules/rupturediscs/SCMRuptureDiscs.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::NA;
using UDeviceSelection::And;

namespace {

// A missing column and a null value both come back as undefined, so callers need a single IsAvail
// test and do not mistake an unstated limit for 0.
Extended FloatOf(TDataSet& Row, const char* Name) {
    const TField* f = Row.FindField(QLatin1String(Name));
    return !f || f->IsNull() ? NA() : f->AsExtended();
}

// Active is asked first, so IsEmpty is reached only on an open list.
bool HasRow(TYRKClientDataSet* List) {
    return List->Active() && !List->IsEmpty();
}

// Stores a state; false when nothing is to be done.
bool Take(bool& Field, bool Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

} // namespace

// Tells the selection when the rows of a list or its current row changed.
class TRDSelection::TLink : public UDeviceSelection::TListLink {
public:
    using TListLink::TListLink;
};

// ---- creation ----------------------------------------------------------------------------

TRDSelection::TRDSelection(TDataModuleRuptureDiscsDB* DB) : fDB(DB), fDMin(NA()), fDMax(NA()) {
    const auto list = UDeviceSelection::NewList;
    fCDSManufacturer = list("CDSManufacturer");
    fCDSSeries = list("CDSSeries");
    fCDSSeriesNames = list("fCDSSeriesNames");
    fCDSBase = list("CDSBase");
    fCDSSearchBase = list("fCDSSearchBase");
    fCDSMaterial = list("CDSMaterial");
    fCDSMatCross = list("CDSMatCross");
    fCDSSearchMatCross = list("fCDSSearchMatCross");
    fCDSMDR = list("CDSMDR");
    fCDSBT = list("CDSBT");
    // Set before CloneTables, which already picks the sort column of the materials by it; later it
    // selects the name column that is read and searched.
    fFormIsGerman = fDB->LanguageNo() == 2;
    CloneTables();
    BuildRangeLists();
    // Without a calculation every disc with a material is listed.
    GetSuitableRD();
    SetBaseFilter();
    SetMatCrossFilter();
    FilterRangeLists();
    UpdateLinks();
    // The links come last, so the filtering above runs without the row reactions.
    fManufacturerLink = std::make_unique<TLink>(fCDSManufacturer.get(),
                                                [this] { ManufacturerRowChanged(); });
    fSeriesLink = std::make_unique<TLink>(fCDSSeries.get(), [this] { SeriesRowChanged(); });
    fBaseLink = std::make_unique<TLink>(fCDSBase.get(), [this] { DiscRowChanged(); });
    fMatCrossLink = std::make_unique<TLink>(fCDSMatCross.get(), [this] { DiscRowChanged(); });
}

TRDSelection::~TRDSelection() {
    // The links go first: closing a list can still move its row, and a reaction would then work on
    // lists that are already gone.
    UDeviceSelection::ResetLinks(fManufacturerLink, fSeriesLink, fBaseLink, fMatCrossLink);
    // The details go before their masters, the lookups before their lists.
    fCDSMatCross.reset();
    fCDSSeries.reset();
}

void TRDSelection::CloneTables() {
    // The disc names come from the data module, over a series cursor of
    // the selection's own, so that the module's tables keep their rows.
    for (TYRKClientDataSet* discs : {fCDSBase.get()}) {
        // This calculated name is more than a display text: LocateText compares it with the disc
        // text of the calculation, so a change in how it is built also decides whether a stored
        // disc is found again.
        discs->AddCalcField(QStringLiteral("Caption"), ftWideString, 255)
            ->SetDisplayLabel(QStringLiteral("Berstscheibe"));
        discs->SetAutoCalcFields(false);
        discs->OnCalcFields = [this](TDataSet& Disc) {
            Disc.FieldByName(QStringLiteral("Caption"))
                ->SetAsString(fDB->BuildRDName(static_cast<TClientDataSet*>(&Disc),
                                               fCDSSeriesNames.get()));
        };
    }
    // The visible discs and the search cursor accept a row by the same set. A change of the set
    // alone does not make a dataset ask again, so the filter has to be reapplied afterwards, as
    // BaseOnFilterRefresh does for the visible list. An empty set refuses every disc.
    for (TYRKClientDataSet* discs : {fCDSBase.get(), fCDSSearchBase.get()}) {
        discs->OnFilterRecord = [this](TDataSet& Disc, bool& Accept) {
            const TField* f = Disc.FieldByName(QStringLiteral("RDID"));
            Accept = !f->IsNull() && fSuitableRDSet.contains(f->AsInteger());
        };
    }
    // Both languages are looked up through MaterialID; CurrentMaterial and LocateMaterial use the
    // one of the form.
    for (const char* name : {"GermanName", "EnglishName"})
        fCDSMatCross
            ->AddLookupField(QLatin1String(name), ftWideString, 50, QStringLiteral("MaterialID"),
                             fCDSMaterial.get(), QStringLiteral("MaterialID"), QLatin1String(name))
            ->SetDisplayLabel(QStringLiteral("Material"));

    if (fDB->RDManufacturer->Active()) {
        fCDSManufacturer->CloneCursor(fDB->RDManufacturer, false);
        fCDSManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    }
    // The other tables' own filters stay off while they are cloned.
    const auto clone = UDeviceSelection::CloneUnfiltered;
    clone(fCDSSeries.get(), fDB->RDSeries, "ManufacturerID;SeriesName");
    // Ordered by SeriesID and used for the disc names only, so that building a name does not move
    // the visible series row.
    clone(fCDSSeriesNames.get(), fDB->RDSeries, "SeriesID");
    // The series list becomes the detail of the manufacturer list. Its index therefore starts with
    // ManufacturerID, the linked field, and SeriesName only orders the series within one
    // manufacturer.
    if (fCDSSeries->Active() && fCDSManufacturer->Active()) {
        fCDSSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
        fCDSSeries->SetMasterSource(fCDSManufacturer.get());
    }
    clone(fCDSBase.get(), fDB->RDRuptureDiscs, nullptr);
    if (fCDSBase->Active()) {
        // Narrowed before it is ordered: the list never sorts every disc.
        fCDSBase->SetFilter(QStringLiteral("(SeriesID = -1)"));
        fCDSBase->SetFiltered(true);
        fCDSBase->SetIndexFieldNames(QStringLiteral("DNOrigValue;Type"));
    }
    // The search only collects series: in the table's order it is spared
    // sorting every disc on every filter change.
    clone(fCDSSearchBase.get(), fDB->RDRuptureDiscs, nullptr);
    clone(fCDSMaterial.get(), fDB->RDMaterial,
          fFormIsGerman ? "GermanName" : "EnglishName");
    clone(fCDSMatCross.get(), fDB->RDMatCross, "MaterialID");
    if (fCDSMatCross->Active()) {
        // Matches no disc, so the material list starts empty until SetMatCrossFilter puts the
        // current disc's id in.
        fCDSMatCross->SetFilter(QStringLiteral("(RDID = -1)"));
        fCDSMatCross->SetFiltered(true);
    }
    clone(fCDSSearchMatCross.get(), fDB->RDMatCross, nullptr);
    for (TYRKClientDataSet* l : {fCDSManufacturer.get(), fCDSSeries.get()})
        if (HasRow(l)) l->First();
}

// Folds the condition rows of each range or tolerance into one list row with a joined text. Two
// conditions "A" and "B" of series 7, range 1 become the single row "A; B", which carries the id
// of the first condition.
void TRDSelection::BuildRangeLists() {
    // Names the columns of one source table and of its list, so that a single loop serves both
    // design ranges and burst tolerances.
    struct TSource {
        TYRKClientDataSet* List;
        TClientDataSet* Table;
        const char* Index;
        const char* Id;
        const char* No;
        const char* Text;
        const char* ListId;
        const char* ListText;
    };
    const TSource sources[] = {
        {fCDSMDR.get(), fDB->RDDesignRange, "SeriesID;RangeNo;ConditionNo", "DesignRangeID",
         "RangeNo", "DesignRange", "MDRID", "MDR"},
        {fCDSBT.get(), fDB->RDBurstTolerance, "SeriesID;ToleranceNo;ConditionNo",
         "BurstToleranceID", "ToleranceNo", "BurstTolerance", "BTID", "BT"},
    };
    for (const TSource& s : sources) {
        TFieldDefs& defs = s.List->FieldDefs();
        defs.Clear();
        defs.Add(QLatin1String(s.ListId), ftInteger);
        defs.Add(QStringLiteral("SeriesID"), ftInteger);
        defs.Add(QStringLiteral("RangeNo"), ftInteger);
        defs.Add(QLatin1String(s.ListText), ftWideString, 1024);
        // Created even when the source table is closed: the list is then open and empty, and the
        // later filtering needs no special case.
        s.List->CreateDataSet();
        if (!s.Table->Active()) continue;
        // A cursor of its own: the table's index and filter stay as they are.
        TYRKClientDataSet rows;
        rows.CloneCursor(s.Table, true);
        // The grouping below compares a row only with the one before it, so rows of the same
        // series and number have to be neighbours. The index ensures that, and its last field sets
        // the order of the joined texts.
        rows.SetIndexFieldNames(QLatin1String(s.Index));
        const TField* id = rows.FieldByName(QLatin1String(s.Id));
        const TField* series = rows.FieldByName(QStringLiteral("SeriesID"));
        const TField* no = rows.FieldByName(QLatin1String(s.No));
        const TField* text = rows.FieldByName(QLatin1String(s.Text));
        TField* listSeries = s.List->FieldByName(QStringLiteral("SeriesID"));
        TField* listNo = s.List->FieldByName(QStringLiteral("RangeNo"));
        TField* listText = s.List->FieldByName(QLatin1String(s.ListText));
        bool any = false;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // The list still stands on the row posted last, so its fields hold the previous
            // group's key. Before the first row there is nothing to compare with, which is what
            // the flag guards.
            if (any && listSeries->Value() == series->Value() && listNo->Value() == no->Value()) {
                s.List->Edit();
                listText->SetAsString(listText->AsString() + QStringLiteral("; ") +
                                      text->AsString());
                s.List->Post();
                continue;
            }
            s.List->Append();
            s.List->FieldByName(QLatin1String(s.ListId))->SetValue(id->Value());
            listSeries->SetValue(series->Value());
            listNo->SetValue(no->Value());
            listText->SetAsString(text->AsString());
            s.List->Post();
            any = true;
        }
        // Set only after filling. An active filter for series -1 would hide each row as it is
        // posted, and the comparison above would lose the row it relies on.
        s.List->SetFilter(QStringLiteral("(SeriesID = -1)"));
        s.List->SetFiltered(true);
    }
}

// Only stores the calculation; the lists take it into account the next time they are filtered,
// normally through Open.
void TRDSelection::SetDocument(TSCMRuptureDiscs* Document) {
    fDocument = Document;
}

void TRDSelection::Changed() {
    if (OnChanged) OnChanged();
}

// An empty result stands for a closed list, a list without rows and an empty value alike. Callers
// that build a filter from an id treat all three as nothing chosen.
QString TRDSelection::Current(TYRKClientDataSet* List, const char* Field) {
    if (!HasRow(List)) return QString();
    return List->FieldByName(QLatin1String(Field))->AsString();
}

QString TRDSelection::CurrentMaterial() const {
    return Current(fCDSMatCross.get(), fFormIsGerman ? "GermanName" : "EnglishName");
}

// Read from the calculation at each call and not kept, so a changed phase takes effect when the
// series filter is next built.
int32_t TRDSelection::Phase() const {
    if (!fDocument) return phUndef;
    return fDocument->MCMRuptureDiscs()->Phase()->GetSwitchStatus();
}

bool TRDSelection::HasDisc() const {
    return HasRow(fCDSBase.get());
}

// ---- size range ----------------------------------------------------------------------------

Extended TRDSelection::RecommendedSize(bool FlowResistance, Extended DReq, Extended A0Calc) {
    // In the flow resistance method the required diameter is itself the size; the area is not
    // looked at.
    if (FlowResistance) return IsAvail(DReq) ? DReq : NA();
    if (!IsAvail(A0Calc) || A0Calc < 0) return NA();
    // Solves A0Calc = 0.55 d² for the diameter: an area of 5500 gives 5500 / 0.55 = 10000 and so d
    // = 100. The negative case is excluded above because the root would not exist.
    const Extended d = std::sqrt(A0Calc / 0.55L);
    return std::isfinite(double(d)) ? d : NA();
}

// Derives the size limits from the calculation. Open calls it before it sets the filter flags,
// since they depend on whether a size is known.
void TRDSelection::ComputeSizeRange() {
    Extended d = NA();
    if (fDocument) {
        try {
            d = RecommendedSize(fDocument->UseFlowResistanceMethod()->GetChecked(),
                                fDocument->DReq()->GetCalcValue(),
                                fDocument->A0Calc()->GetCalcValue());
        } catch (const std::exception&) {
            // A calculation that cannot deliver its values counts as one without a size; the lists
            // still open, only without the size filter.
            d = NA();
        }
    }
    fSizeSearchEnabled = IsAvail(d);
    // The range reaches from slightly below the recommended size to twice that size: for d = 100
    // it is 95 to 200.
    fDMin = fSizeSearchEnabled ? 0.95L * d : NA();
    fDMax = fSizeSearchEnabled ? 2 * d : NA();
    // The flag has to fall here, because SetDNIsFiltered refuses every change while no size is
    // known and could not switch it off.
    if (!fSizeSearchEnabled) fDNIsFiltered = false;
}

// ---- filter states -------------------------------------------------------------------------

void TRDSelection::FiltersChanged() {
    // The sets are rebuilt first. If empty series are already hidden, this also refilters the
    // series list, so UpdateHideEmptySeries has work only when the hiding itself starts or ends.
    GetSuitableRDAndRefreshFilters();
    UpdateHideEmptySeries();
    Changed();
}

// Unlike pressure, temperature and size, this switch also governs terms of the series filter, so
// that filter is rebuilt too.
void TRDSelection::SetPhaseIsFiltered(bool Value) {
    if (!Take(fPhaseIsFiltered, Value)) return;
    GetSuitableRDAndRefreshFilters();
    SetSeriesFilter();
    UpdateHideEmptySeries();
    Changed();
}

// This flag and the three after it add a term to the series filter only while the phase filter is
// on; otherwise the value is kept and takes effect once the phase filter is switched on.
void TRDSelection::SetVacuumFiltered(bool Value) {
    if (Take(fVacuumFiltered, Value)) SetSeriesFilter(), Changed();
}

void TRDSelection::SetPulsatingFiltered(bool Value) {
    if (Take(fPulsatingFiltered, Value)) SetSeriesFilter(), Changed();
}

void TRDSelection::SetNonFragmentingFiltered(bool Value) {
    if (Take(fNonFragmentingFiltered, Value)) SetSeriesFilter(), Changed();
}

void TRDSelection::SetSanitaryFiltered(bool Value) {
    if (Take(fSanitaryFiltered, Value)) SetSeriesFilter(), Changed();
}

// Without a recommended size a request is ignored, switching off included; ComputeSizeRange has
// then cleared the flag already.
void TRDSelection::SetDNIsFiltered(bool Value) {
    if (!fSizeSearchEnabled) return;
    if (Take(fDNIsFiltered, Value)) FiltersChanged();
}

void TRDSelection::SetPIsFiltered(bool Value) {
    if (Take(fPIsFiltered, Value)) FiltersChanged();
}

void TRDSelection::SetTIsFiltered(bool Value) {
    if (Take(fTIsFiltered, Value)) FiltersChanged();
}

// Filters again even when the value is unchanged. Once it is off, SeriesRowChanged lets the key
// follow the current series again.
void TRDSelection::SetStandardFiltered(bool Value) {
    fStandardFiltered = Value;
    SetSeriesFilter();
    Changed();
}

void TRDSelection::SetStandardKey(int32_t Value) {
    if (Value == fStandardKey) return;
    fStandardKey = Value;
    // With the filter off the key is only remembered, so the series list stays as it is.
    if (fStandardFiltered) SetSeriesFilter();
    Changed();
}

// ---- empty series --------------------------------------------------------------------------

bool TRDSelection::ShowEmptySeriesEnabled() const {
    // The standard filter is not counted: on its own it does not lead to the hiding of empty
    // series.
    return fPIsFiltered || fTIsFiltered || fDNIsFiltered || fPhaseIsFiltered;
}

void TRDSelection::SetShowEmptySeries(bool Checked) {
    fShowEmptySeries = Checked;
    UpdateHideEmptySeries();
    Changed();
}

void TRDSelection::UpdateHideEmptySeries() {
    // With every filter off no series can lose its discs, and a hidden
    // series could not be shown again while the box is disabled.
    const bool hide = ShowEmptySeriesEnabled() && !fShowEmptySeries;
    // Leaving on an unchanged state spares the search over the discs and a second filtering of the
    // series.
    if (hide == FHideEmptySeries) return;
    FHideEmptySeries = hide;
    // When hiding starts, the series list has no record filter yet, so this call only rebuilds the
    // set and SetSeriesFilter then installs the test. When hiding ends, SetSeriesFilter removes
    // it.
    GetSuitableSeries();
    SetSeriesFilter();
}

// ---- series filter -----------------------------------------------------------------------

QString TRDSelection::SeriesFilterText() const {
    // Joins the terms that are in force; an empty text means that no series property restricts the
    // list.
    QString e;
    // A key of 0 or below, such as the -1 for a series without a standard, adds no term.
    // StandardKnown is optional; where it is set, it can reject a key. Key 2 gives "StandardId =
    // 2".
    if (fStandardFiltered && fStandardKey > 0 && (!StandardKnown || StandardKnown(fStandardKey)))
        And(e, Rtl::Format(QStringLiteral("StandardId = %d"), {fStandardKey}));
    if (fPhaseIsFiltered) {
        if (fVacuumFiltered) And(e, QStringLiteral("VacuumResistant"));
        if (fPulsatingFiltered) And(e, QStringLiteral("Pulsating"));
        if (fNonFragmentingFiltered) And(e, QStringLiteral("NonFragmenting"));
        if (fSanitaryFiltered) And(e, QStringLiteral("Sanitary"));
        // A disc for gas serves a vapour as well.
        UDeviceSelection::AndPhase(e, Phase(), QStringLiteral("Gas"));
    }
    return e;
}

// Rebuilds the series filter and then everything that hangs on the series row, in the order discs,
// materials, ranges. The current series is kept by name if it passes the new filter.
void TRDSelection::SetSeriesFilter() {
    if (!fCDSSeries->Active()) return;
    // Read before the filter is touched, since changing the filter can move the row.
    const QString name = Current(fCDSSeries.get(), "SeriesName");
    {
        // Holds the discs and materials until their own filters are in place. DiscRowChanged sees
        // the disc list suspended and leaves the material filter to the calls below.
        UDeviceSelection::TSuspend suspend({fCDSBase.get(), fCDSMatCross.get()});
        {
            UDeviceSelection::TSuspend series({fCDSSeries.get()});
            const QString e = SeriesFilterText();
            // Switched off before text and record filter are exchanged, so that the list is not
            // filtered by one new and one old condition.
            fCDSSeries->SetFiltered(false);
            fCDSSeries->OnFilterRecord = nullptr;
            if (FHideEmptySeries)
                fCDSSeries->OnFilterRecord = [this](TDataSet& Row, bool& Accept) {
                    const TField* f = Row.FieldByName(QStringLiteral("SeriesID"));
                    Accept = !FHideEmptySeries ||
                             (!f->IsNull() && fSuitableSeriesSet.contains(f->AsInteger()));
                };
            // Filtering has to be on even with an empty text when empty series are hidden, because
            // the record filter is consulted only then.
            if (!e.isEmpty() || FHideEmptySeries) {
                fCDSSeries->SetFilter(e);
                fCDSSeries->SetFiltered(true);
            }
            if (!name.isEmpty()) fCDSSeries->Locate(QStringLiteral("SeriesName"), name);
        }
        // From here on the filters read SeriesID from the current series row, so the series list
        // has to have settled on its row first.
        SetBaseFilter();
        SetMatCrossFilter();
        FilterRangeLists();
    }
    UpdateLinks();
    Changed();
}

// ---- disc filter -------------------------------------------------------------------------

QString TRDSelection::GetBaseFilter(bool Search) {
    QString text;
    // The search looks across the discs of every series and therefore leaves out the series term;
    // it also leaves fSIDUndefined alone, which describes the visible list.
    if (!Search) {
        const QString series = Current(fCDSSeries.get(), "SeriesID");
        fSIDUndefined = series.isEmpty();
        text = UDeviceSelection::SeriesTerm(series);
    }
    if (fDNIsFiltered) {
        // Both ends are included: limits of 95 and 200 give "(DNValue <= 200) and (DNValue >=
        // 95)".
        if (IsAvail(fDMin) && IsAvail(fDMax))
            And(text, Rtl::Format(QStringLiteral("(DNValue <= %g) and (DNValue >= %g)"),
                                  {fDMax, fDMin}));
        else
            fDNIsFiltered = false;
    }
    return text;
}

void TRDSelection::ApplyFilter(TYRKClientDataSet* DataSet, const QString& Text, bool Refresh,
                               const TBookmark* Bookmark) {
    UDeviceSelection::ApplyFilter(DataSet, Text, Refresh, Bookmark, fDoLocateBase);
}

void TRDSelection::SetBaseFilter() {
    if (!fCDSBase->Active()) return;
    // Taken before the new filter is applied, because the row may move; it is handed on as the row
    // to return to.
    const TBookmark kept = fCDSBase->GetBookmark();
    // Without a calculation only the series narrows the discs.
    const QString text = UDeviceSelection::DeviceFilter(
        fDocument ? std::function<QString()>([this] { return GetBaseFilter(false); }) : nullptr,
        [this] { return Current(fCDSSeries.get(), "SeriesID"); }, fSIDUndefined);
    ApplyFilter(fCDSBase.get(), text, false, &kept);
}

// Makes the disc list test its rows against the suitable set again while its filter text stays the
// same.
void TRDSelection::BaseOnFilterRefresh() {
    if (!fCDSBase->Active()) return;
    const TBookmark kept = fCDSBase->GetBookmark();
    {
        UDeviceSelection::TSuspend suspend({fCDSBase.get()});
        // Switching the filter off and on again is what makes the dataset ask the record filter
        // anew.
        fCDSBase->SetFiltered(false);
        fCDSBase->SetFiltered(true);
        // The disc shown before may no longer be in the set; then the list starts at its first
        // row, or stays empty.
        if (fCDSBase->BookmarkValid(kept))
            fCDSBase->GotoBookmark(kept);
        else if (!fCDSBase->IsEmpty())
            fCDSBase->First();
    }
}

// ---- material filter ---------------------------------------------------------------------

QString TRDSelection::GetMatCrossFilter(bool Search) {
    QString text;
    if (!Search) {
        // Disc 12 gives "(RDID=12)". Without a disc the id -1 keeps the material list empty
        // instead of showing the materials of all discs.
        const QString disc = Current(fCDSBase.get(), "RDID");
        text = disc.isEmpty() ? QStringLiteral("(RDID = -1)") : QStringLiteral("(RDID=%1)").arg(disc);
    }
    // Without a calculation there is no pressure or temperature to compare; for the search the
    // text stays empty and every material row counts.
    if (!fDocument) return text;
    if (fPIsFiltered) {
        try {
            // For a pressure of 5 a row offering 3 to 10 passes, as does one with no lower bound
            // and an upper bound of 10; a row offering 6 to 10 does not. An undefined pressure
            // adds no term, although the filter stays switched on.
            const Extended p = fDocument->SpecBP()->GetCalcValue();
            // A bound the maker does not state keeps the disc: it is not
            // known to be outside, as the opening's filter states assume.
            if (IsAvail(p))
                And(text, Rtl::Format(QStringLiteral("((pMin <= %g) or (pMin = NULL)) and "
                                                     "((pMax >= %g) or (pMax = NULL))"),
                                      {p, p}));
        } catch (const std::exception&) {
            // A pressure that cannot be calculated switches its filter off, so the list is still
            // built from the remaining conditions.
            fPIsFiltered = false;
        }
    }
    if (fTIsFiltered) {
        try {
            // Handled like the pressure: undefined adds no term, a failing calculation switches
            // the filter off. A burst temperature of 150 keeps materials whose limit is 150 or
            // more.
            const Extended t = fDocument->tBurst()->GetCalcValue();
            if (IsAvail(t)) And(text, Rtl::Format(QStringLiteral("tMax >= %g"), {t}));
        } catch (const std::exception&) {
            fTIsFiltered = false;
        }
    }
    return text;
}

void TRDSelection::SetMatCrossFilter() {
    if (!fCDSMatCross->Active()) return;
    const TBookmark kept = fCDSMatCross->GetBookmark();
    QString text;
    {
        // The limits are written into the text as numbers, so it is built within this format
        // scope, which ends before the filter is applied.
        const TStartFormatSettingsScope format;
        text = GetMatCrossFilter(false);
    }
    ApplyFilter(fCDSMatCross.get(), text, false, &kept);
}

// ---- suitable discs and series -----------------------------------------------------------

void TRDSelection::GetSuitableRD() {
    // List and set hold the same ids, the list as texts in the order found, the set for the quick
    // test in the record filters.
    fSuitableRDList.clear();
    fSuitableRDSet.clear();
    if (fCDSSearchMatCross->Active()) {
        QString text;
        {
            const TStartFormatSettingsScope format;
            text = GetMatCrossFilter(true);
        }
        ApplyFilter(fCDSSearchMatCross.get(), text, true, nullptr);
        const TField* rdid = fCDSSearchMatCross->FieldByName(QStringLiteral("RDID"));
        UDeviceSelection::TSuspend suspend({fCDSSearchMatCross.get()});
        for (fCDSSearchMatCross->First(); !fCDSSearchMatCross->Eof(); fCDSSearchMatCross->Next()) {
            if (rdid->IsNull()) continue;
            const int32_t id = rdid->AsInteger();
            // A disc has one row per material: rows for discs 4, 4 and 9 give the ids 4 and 9. One
            // fitting material is enough to make a disc suitable.
            if (fSuitableRDSet.contains(id)) continue;
            fSuitableRDSet.insert(id);
            fSuitableRDList << QString::number(id);
        }
    }
    // Both steps need the finished set: first the visible discs are tested again, then the series
    // are collected from the discs that remain.
    BaseOnFilterRefresh();
    GetSuitableSeries();
}

void TRDSelection::GetSuitableSeries() {
    fSuitableSeriesList.clear();
    fSuitableSeriesSet.clear();
    if (fCDSSearchBase->Active()) {
        QString text;
        {
            const TStartFormatSettingsScope format;
            text = GetBaseFilter(true);
        }
        // The text can be the same as last time although the set of suitable discs has changed, so
        // a refresh is asked for here.
        ApplyFilter(fCDSSearchBase.get(), text, true, nullptr);
        const TField* series = fCDSSearchBase->FieldByName(QStringLiteral("SeriesID"));
        UDeviceSelection::TSuspend suspend({fCDSSearchBase.get()});
        for (fCDSSearchBase->First(); !fCDSSearchBase->Eof(); fCDSSearchBase->Next()) {
            if (series->IsNull()) continue;
            const int32_t id = series->AsInteger();
            if (fSuitableSeriesSet.contains(id)) continue;
            fSuitableSeriesSet.insert(id);
            fSuitableSeriesList << QString::number(id);
        }
    }
    // The visible series depend on this set only while empty series are hidden.
    if (FHideEmptySeries) SeriesOnFilterRefresh();
}

// The order matters: the disc filter relies on the new set, and the material filter on the disc
// row that the disc filter leaves current.
void TRDSelection::GetSuitableRDAndRefreshFilters() {
    GetSuitableRD();
    SetBaseFilter();
    SetMatCrossFilter();
}

void TRDSelection::SeriesOnFilterRefresh() {
    // The record filter is present only while empty series are hidden; without it there is nothing
    // to test again.
    if (!fCDSSeries->Active() || !fCDSSeries->OnFilterRecord) return;
    {
        // Keeps SeriesRowChanged from reacting to the rows passed on the way. The dependent lists
        // are filtered once below, and the flag is restored even if the refilter throws.
        const QScopedValueRollback<bool> refresh(fSeriesRefresh, true);
        // Unlike the safety valves', an empty list is not moved.
        if (!UDeviceSelection::Refilter(fCDSSeries.get()) && !fCDSSeries->IsEmpty())
            fCDSSeries->First();
    }
    SetBaseFilter();
    SetMatCrossFilter();
    FilterRangeLists();
    UpdateLinks();
}

// ---- ranges and tolerances -----------------------------------------------------------------

void TRDSelection::FilterRangeLists() {
    const QString series = Current(fCDSSeries.get(), "SeriesID");
    for (const auto& [list, field] :
         {std::pair{fCDSMDR.get(), "MDR"}, std::pair{fCDSBT.get(), "BT"}}) {
        if (!list->Active()) continue;
        // The choice is kept by its text, not its id, because every series has ids of its own. If
        // the next series offers a range with the same text, that range stays chosen; otherwise
        // LocateText goes to the first row.
        const QString text = Current(list, field);
        list->SetFilter(UDeviceSelection::SeriesTerm(series));
        list->SetFiltered(true);
        if (!text.isEmpty())
            LocateText(list, field, text);
        else if (!list->IsEmpty())
            list->First();
    }
}

// ---- locating ----------------------------------------------------------------------------

bool TRDSelection::LocateText(TYRKClientDataSet* List, const char* Field, const QString& Text) {
    if (!HasRow(List)) return false;
    const TField* f = List->FieldByName(QLatin1String(Field));
    // If the current row already matches, it stays, even when an earlier row has the same text,
    // and no row change is reported.
    if (f->AsString().compare(Text, Qt::CaseInsensitive) == 0) return true;
    bool found = false;
    {
        // Keeps the linked reactions from answering each row that the search steps over.
        UDeviceSelection::TSuspend suspend({List});
        for (List->First(); !List->Eof(); List->Next())
            if (f->AsString().compare(Text, Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        // A failed search ends on the first row and not past the end, so the list still has a
        // valid current row.
        if (!found) List->First();
    }
    return found;
}

bool TRDSelection::LocateMaterial(const QString& Name) {
    return LocateText(fCDSMatCross.get(), fFormIsGerman ? "GermanName" : "EnglishName", Name);
}

void TRDSelection::LocateDocumentChoice() {
    if (!fDocument) return;
    // Despite its name, this item supplies the text of the chosen disc.
    const QString disc = fDocument->OnlyFittingValves()->GetText();
    if (!disc.isEmpty()) {
        fDoLocateBase = true;
        // The disc comes before the material, since a new disc row refilters the material list and
        // would undo a material located earlier.
        LocateText(fCDSBase.get(), "Caption", disc);
    }
    const QString material = fDocument->VMaterial()->GetText();
    if (!material.isEmpty()) LocateMaterial(material);
    const QString range = fDocument->MDRanges()->GetText();
    if (!range.isEmpty()) LocateText(fCDSMDR.get(), "MDR", range);
    const QString tolerance = fDocument->Tolerances()->GetText();
    if (!tolerance.isEmpty()) LocateText(fCDSBT.get(), "BT", tolerance);
}

// ---- opening -------------------------------------------------------------------------------

void TRDSelection::Open(const QString& Manufacturer, const QString& Series) {
    // While this is set, SeriesRowChanged does not locate the calculation's choice; the steps
    // below do that themselves, in their own order.
    const QScopedValueRollback<bool> opening(fOpening, true);
    fDoLocateBase = false;
    fFQManufacturer = Manufacturer;
    fFQSeries = Series;
    if (fDocument) {
        // Names held by the calculation take precedence over the arguments; an empty one leaves
        // the argument in force.
        if (const QString m = fDocument->VManufacturer()->GetText(); !m.isEmpty())
            fFQManufacturer = m;
        if (const QString s = fDocument->VSeries()->GetText(); !s.isEmpty()) fFQSeries = s;
    }
    ComputeSizeRange();
    bool discFound = false, materialFound = false;
    // The conditions run from left to right and stop at the first failure, so the series is looked
    // up only among those of the manufacturer just found.
    if (fCDSManufacturer->Active() &&
        fCDSManufacturer->Locate(QStringLiteral("ManufacturerName"), fFQManufacturer) &&
        fCDSSeries->Active() && fCDSSeries->Locate(QStringLiteral("SeriesName"), fFQSeries) &&
        fDocument) {
        // The series' reaction has narrowed the discs to the series.
        SetBaseFilter();
        SetMatCrossFilter();
        FilterRangeLists();
        const QString disc = fDocument->OnlyFittingValves()->GetText();
        if (!disc.isEmpty()) {
            fDoLocateBase = true;
            discFound = LocateText(fCDSBase.get(), "Caption", disc);
        }
        // The materials depend on the disc row, which the search above may have moved, so their
        // filter is built again before the material is looked up.
        SetMatCrossFilter();
        const QString material = fDocument->VMaterial()->GetText();
        if (!material.isEmpty()) materialFound = LocateMaterial(material);
        if (const QString r = fDocument->MDRanges()->GetText(); !r.isEmpty())
            LocateText(fCDSMDR.get(), "MDR", r);
        if (const QString t = fDocument->Tolerances()->GetText(); !t.isEmpty())
            LocateText(fCDSBT.get(), "BT", t);
    }
    // Each filter starts on unless it would hide the calculation's choice.
    const QString seriesName = Current(fCDSSeries.get(), "SeriesName");
    TBookmark disc, material;
    if (discFound) {
        // The rows are remembered now, because the filters set below may move both lists.
        disc = fCDSBase->GetBookmark();
        material = fCDSMatCross->GetBookmark();
        fPhaseIsFiltered = true;
        const Extended dn = FloatOf(*fCDSBase, "DNValue");
        // With limits of 95 and 200 a chosen disc of size 80 starts with this filter off, one of
        // size 150 with it on. A disc without a stated size does not switch it off.
        fDNIsFiltered = fSizeSearchEnabled &&
                        !(IsAvail(dn) && IsAvail(fDMin) && IsAvail(fDMax) &&
                          (dn < fDMin || dn > fDMax));
        if (materialFound) {
            const Extended tMax = FloatOf(*fCDSMatCross, "tMax");
            const Extended pMin = FloatOf(*fCDSMatCross, "pMin");
            const Extended pMax = FloatOf(*fCDSMatCross, "pMax");
            const Extended tBurst = fDocument->tBurst()->GetCalcValue();
            const Extended p = fDocument->SpecBP()->GetCalcValue();
            // A burst temperature of 200 with a material limit of 150 leaves this filter off; an
            // undefined value on either side leaves it on.
            fTIsFiltered = !(IsAvail(tMax) && IsAvail(tBurst) && tBurst > tMax);
            // A specified pressure of 12 for a material offered from 2 to 10 leaves the filter
            // off. Values equal to a bound count as inside.
            fPIsFiltered = !(IsAvail(p) && IsAvail(pMin) && IsAvail(pMax) && (p < pMin || p > pMax));
        } else {
            fTIsFiltered = true;
            fPIsFiltered = true;
        }
    } else if (fDocument) {
        // With no disc found there is no choice to protect, so the filters start on; the size
        // filter still needs a known size.
        fPhaseIsFiltered = true;
        fDNIsFiltered = fSizeSearchEnabled;
        fPIsFiltered = true;
        fTIsFiltered = true;
        fDoLocateBase = true;
    }
    fShowEmptySeries = true;
    fStandardFiltered = false;
    GetSuitableRDAndRefreshFilters();
    fShowEmptySeries = false;
    // The state is set directly and not through UpdateHideEmptySeries, because the series filter
    // has to be rebuilt below in any case: the phase and standard switches have changed as well.
    const bool hide = ShowEmptySeriesEnabled();
    if (hide != FHideEmptySeries) {
        FHideEmptySeries = hide;
        GetSuitableSeries();
    }
    SetSeriesFilter();
    if (discFound) {
        // The filters keep the choice: back to its rows.
        try {
            // The series goes first, since moving it refilters the discs and materials and would
            // lose the rows restored after it.
            if (!seriesName.isEmpty() && Current(fCDSSeries.get(), "SeriesName") != seriesName)
                fCDSSeries->Locate(QStringLiteral("SeriesName"), seriesName);
            if (fCDSBase->BookmarkValid(disc)) fCDSBase->GotoBookmark(disc);
            // The material bookmark can only be found again once the material list shows the
            // restored disc.
            SetMatCrossFilter();
            if (fCDSMatCross->BookmarkValid(material)) fCDSMatCross->GotoBookmark(material);
        } catch (const std::exception&) {
            // The lists then show their top rows.
        }
    }
    UpdateLinks();
    Changed();
}

// ---- row reactions -------------------------------------------------------------------------

void TRDSelection::ManufacturerRowChanged() {
    // The series asked for at opening is preferred whenever the manufacturer changes; a
    // manufacturer that does not have it keeps the row it stands on.
    if (!fFQSeries.isEmpty() && HasRow(fCDSSeries.get()) &&
        Current(fCDSSeries.get(), "SeriesName") != fFQSeries)
        fCDSSeries->Locate(QStringLiteral("SeriesName"), fFQSeries);
    UpdateLinks();
    Changed();
}

void TRDSelection::UpdateLinks() {
    UDeviceSelection::TakeLinks(FManufacturerLink, FSeriesLink, fCDSManufacturer.get(),
                                fCDSSeries.get(), fFormIsGerman);
    fSeriesInfo.clear();
    if (HasRow(fCDSSeries.get())) {
        const QString de = Current(fCDSSeries.get(), "GermanDescription");
        const QString en = Current(fCDSSeries.get(), "EnglishDescription");
        // The form's language comes first and the other one fills in: a German form shows the
        // English text only if the German one is empty, and an English form the German text only
        // if the English one is empty.
        fSeriesInfo = !de.isEmpty() && (fFormIsGerman || en.isEmpty()) ? de : en;
    }
}

void TRDSelection::SeriesRowChanged() {
    // SeriesOnFilterRefresh filters the dependent lists itself once the series have settled.
    if (fSeriesRefresh) return;
    SetBaseFilter();
    SetMatCrossFilter();
    FilterRangeLists();
    if (!fStandardFiltered && HasRow(fCDSSeries.get())) {
        const TField* standard = fCDSSeries->FieldByName(QStringLiteral("StandardID"));
        // While the standard filter is off, the key follows the current series, so switching the
        // filter on starts from that series' standard. A series without one gives -1, which adds
        // no filter term.
        fStandardKey = standard->IsNull() ? -1 : standard->AsInteger();
    }
    UpdateLinks();
    // The filters above have moved the dependent lists, so the calculation's choice is looked up
    // again among the new rows.
    if (!fOpening) LocateDocumentChoice();
    Changed();
}

// Serves the links of both the disc list and the material list; for a pure material change the
// disc id is the same and only the notification remains.
void TRDSelection::DiscRowChanged() {
    const QString id = Current(fCDSBase.get(), "RDID");
    const int32_t rdid = id.isEmpty() ? -1 : id.toInt();
    // The comparison also ends the circle: filtering the materials moves their row, which calls
    // this method again, now with the id already stored.
    if (rdid != fActRDID) {
        fActRDID = rdid;
        // While the discs are suspended, their row is only passing; SetSeriesFilter, for one,
        // filters the materials itself afterwards.
        if (!fCDSBase->ControlsDisabled()) SetMatCrossFilter();
    }
    Changed();
}
