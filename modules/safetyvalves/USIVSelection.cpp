/*
 * Guides the choice of a safety valve through linked lists: the manufacturer row limits the
 * series, and the series row limits the valves and materials. Each filter switch or selector
 * stores its state, rebuilds the affected filter texts and then reports through Changed. Separate
 * search copies of the valve and material tables are walked to collect the series that still have
 * a fitting row. That collection has a fixed order: GetSuitableMatSeries, then GetSuitableSeries,
 * then SetSeriesFilter, because each reads what the one before left behind. The document supplies
 * pressure, temperature, phase and required area, as well as the names to return to.
 */
#include "modulebase/UDeviceSelection.h"
#include "modules/safetyvalves/USIVSelection.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/DMSiVDB.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modules/safetyvalves/CMSIVDatabase.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <array>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::NA;
using UDeviceSelection::And;

namespace {

// Takes a null field as well as an empty one, so results of FindField can be passed in unchecked.
// Callers that compare two such values use different defaults, so that two missing entries do not
// count as equal.
int32_t IntOf(const TField* Field, int32_t Default) {
    return Field && !Field->IsNull() ? Field->AsInteger() : Default;
}

// An empty column becomes NA() instead of 0, so callers can tell a missing number from a real zero
// with IsAvail.
Extended FloatOf(TDataSet& Row, const char* Name) {
    const TField* f = Row.FieldByName(QLatin1String(Name));
    return f->IsNull() ? NA() : f->AsExtended();
}

} // namespace

// Tells the selection when the rows of a list or its current row changed.
class TSIVSelection::TLink : public UDeviceSelection::TListLink {
public:
    using TListLink::TListLink;
};

// ---- creation ----------------------------------------------------------------------------

TSIVSelection::TSIVSelection(TDataModuleSIVDB* DB)
    : fDB(DB), fRequiredAEff(NA()), fMaxPNValue(NA()) {
    const auto list = UDeviceSelection::NewList;
    fCDSManufacturer = list("CDSManufacturer");
    fCDSSeries = list("CDSSeries");
    fCDSBase = list("CDSBase");
    fCDSSearchBase = list("fCDSSearchBase");
    fCDSMaterial = list("CDSMaterial");
    fCDSMatCross = list("CDSMatCross");
    fCDSSearchMatCross = list("fCDSSearchMatCross");
    fCDSDNTable = list("CDSDNTable");
    fCDSPNTable = list("CDSPNTable");
    // Must be set before CloneTables, which picks the sort field of the material list from it, and
    // before FillMatCombo, which reads the names in that language.
    fFormIsGerman = fDB->LanguageNo() == 2;
    CloneTables();
    FillDNCombo();
    FillMatCombo();
    // The links are made after the tables are cloned and the combo lists filled, so none of that
    // cursor movement reaches the row handlers. SetBaseFilter then replaces the starting filter of
    // the valve list by hand.
    fManufacturerLink =
        std::make_unique<TLink>(fCDSManufacturer.get(), [this] { ManufacturerRowChanged(); });
    fSeriesLink = std::make_unique<TLink>(fCDSSeries.get(), [this] { SeriesRowChanged(); });
    fBaseLink = std::make_unique<TLink>(fCDSBase.get(), [this] { ValveRowChanged(); });
    fMatCrossLink = std::make_unique<TLink>(fCDSMatCross.get(), [this] { ValveRowChanged(); });
    SetBaseFilter();
}

TSIVSelection::~TSIVSelection() {
    // The links go first: their callbacks capture this object and their lists, so a list that is
    // being torn down must no longer be able to call a row handler.
    UDeviceSelection::ResetLinks(fManufacturerLink, fSeriesLink, fBaseLink, fMatCrossLink);
    // The details go before their masters.
    fCDSMatCross.reset();
    fCDSSeries.reset();
}

// Calculated fields, lookup fields and record filters are attached first and the cursors are
// cloned afterwards, so the lists open with their full set of fields. A source table that is not
// open leaves its list closed, which is why the other methods test Active before they touch a
// list.
void TSIVSelection::CloneTables() {
    for (TYRKClientDataSet* valves : {fCDSBase.get(), fCDSSearchBase.get()}) {
        valves->AddCalcField(QStringLiteral("Caption"), ftWideString, 255)
            ->SetDisplayLabel(QStringLiteral("Name"));
        TField* res = valves->AddCalcField(QStringLiteral("Res"), ftFloat);
        res->SetDisplayLabel(QStringLiteral("Reserve"));
        res->SetDisplayFormat(QStringLiteral("0 %"));
        valves->SetAutoCalcFields(false);
        valves->OnCalcFields = [this](TDataSet& Valve) {
            Valve.FieldByName(QStringLiteral("Caption"))->SetAsString(fDB->BuildValveName(Valve));
            TField* reserve = Valve.FieldByName(QStringLiteral("Res"));
            const Extended actual = Doc() ? ActualAEff(Valve) : NA();
            // The reserve is the surplus over the required area, in per cent of that area: 600
            // available against 500 required gives (600 - 500) * 100 / 500 = 20. A valve that is
            // too small gets a negative value. If either area is unavailable, the field is left
            // empty rather than showing 0.
            if (IsAvail(fRequiredAEff) && IsAvail(actual) && actual > 0)
                reserve->SetAsExtended((actual - fRequiredAEff) * 100 / fRequiredAEff);
            else
                reserve->Clear();
        };
        // Holds the size condition, which is not part of the filter text because it depends on
        // calculated areas. A change of the required area or of the A0 switch therefore needs the
        // rows to be asked again even when the text stays the same.
        valves->OnFilterRecord = [this](TDataSet& Valve, bool& Accept) {
            Accept = PassesSizeSuggestion(Valve);
        };
    }
    const QString nameField =
        fFormIsGerman ? QStringLiteral("GermanName") : QStringLiteral("EnglishName");
    for (const char* name : {"GermanName", "EnglishName"})
        fCDSMatCross
            ->AddLookupField(QLatin1String(name), ftWideString, 40, QStringLiteral("MaterialId"),
                             fCDSMaterial.get(), QStringLiteral("MaterialId"), QLatin1String(name))
            ->SetDisplayLabel(QStringLiteral("Material"));
    // Offers the pressure classes a valve can be given. If the valve's own class is a standard one
    // of value 40, standard classes of 16, 25 and 40 pass and 63 does not; if it is not a standard
    // one, only rows of exactly the same value pass. GetPNMaxValue has to set fMaxPNValue and
    // fIsStdPNValue before this filter is switched on.
    fCDSPNTable->OnFilterRecord = [this](TDataSet& Row, bool& Accept) {
        Accept = false;
        // The defaults -1 here and -2 for the series differ on purpose of the comparison below: a
        // class without a standard must not match a series without one.
        const int32_t standard = IntOf(Row.FieldByName(QStringLiteral("StandardId")), -1);
        const Extended value = FloatOf(Row, "PNValue");
        if (!IsAvail(value) || !IsAvail(fMaxPNValue)) return;
        if (standard != IntOf(fCDSSeries->FindField(QStringLiteral("StandardId")), -2)) return;
        if (value > fMaxPNValue) return;
        Accept = fIsStdPNValue
                     ? TCMSIVDatabase::IsStandardPNValue(
                           standard, Row.FieldByName(QStringLiteral("PNName"))->AsString())
                     : value == fMaxPNValue;
    };
    // Is consulted only while the manufacturer list is filtered, which SetOnlyFavoritesState
    // switches. It tests ids, so SetFavorites has to translate the names first.
    fCDSManufacturer->OnFilterRecord = [this](TDataSet& Row, bool& Accept) {
        Accept = !FOnlyFavorites ||
                 IsFavorite(IntOf(Row.FieldByName(QStringLiteral("ManufacturerID")), -1));
    };

    if (fDB->SIVManufacturer->Active()) {
        fCDSManufacturer->CloneCursor(fDB->SIVManufacturer, false);
        fCDSManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    }
    // The other tables' own filters stay off while they are cloned.
    const auto clone = UDeviceSelection::CloneUnfiltered;
    clone(fCDSSeries.get(), fDB->SIVSerie, "ManufacturerID;SeriesName");
    if (fCDSSeries->Active() && fCDSManufacturer->Active()) {
        // Master and detail: the series list shows just the rows of the current manufacturer. The
        // index chosen above begins with ManufacturerID because the link works on the leading
        // index field.
        fCDSSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
        fCDSSeries->SetMasterSource(fCDSManufacturer.get());
    }
    // The valve list opens with a filter on series -1 and keeps it until SetBaseFilter puts in the
    // id of the current series.
    clone(fCDSBase.get(), fDB->SIVValve, nullptr);
    if (fCDSBase->Active()) {
        // Narrowed before it is ordered: the list never sorts every valve.
        fCDSBase->SetFilter(QStringLiteral("(SeriesID = -1)"));
        fCDSBase->SetFiltered(true);
        fCDSBase->SetIndexFieldNames(QStringLiteral("A0;DN1Value;DN2Value;PN1Value;PN2Value"));
    }
    // The search only collects series: in the table's order it is spared
    // sorting twenty thousand valves on every filter change.
    clone(fCDSSearchBase.get(), fDB->SIVValve, nullptr);
    clone(fCDSMaterial.get(), fDB->SIVMaterial, nullptr);
    if (fCDSMaterial->Active()) fCDSMaterial->SetIndexFieldNames(nameField);
    clone(fCDSMatCross.get(), fDB->SIVMatCross, "MaterialID");
    clone(fCDSSearchMatCross.get(), fDB->SIVMatCross, "MaterialID");
    // Filtering is switched on here with no text set by this class yet; GetSuitableMatSeries
    // supplies the text later.
    if (fCDSSearchMatCross->Active()) fCDSSearchMatCross->SetFiltered(true);
    clone(fCDSDNTable.get(), fDB->SIVDNTable, "StandardID;DNValue");
    clone(fCDSPNTable.get(), fDB->SIVPNTable, "StandardID;PNValue");
    for (TYRKClientDataSet* l : {fCDSManufacturer.get(), fCDSSeries.get(), fCDSBase.get()})
        if (l->Active() && !l->IsEmpty()) l->First();
}

// Stores the pointer and nothing more: no filter is rebuilt and Changed is not called. The lists
// pick up the values of the new document the next time a filter is applied or a row changes.
void TSIVSelection::SetDocument(TSCMSafetyValves* Document) {
    fDocument = Document;
}

void TSIVSelection::Changed() {
    if (OnChanged) OnChanged();
}

// A closed or empty list gives an empty string, which callers read as "no current row";
// GetBaseFilter, for instance, marks the series as undefined on it.
QString TSIVSelection::Current(TYRKClientDataSet* List, const char* Field) {
    if (!List->Active() || List->IsEmpty()) return QString();
    return List->FieldByName(QLatin1String(Field))->AsString();
}

// Without a document the phase is phUndef, for which GetBaseFilter adds no condition on the
// discharge coefficients.
int32_t TSIVSelection::Phase() const {
    if (!fDocument) return phUndef;
    return fDocument->MCMSafetyValves()->Phase()->GetSwitchStatus();
}

// A missing document and an unknown item both give an empty text, so callers need no check of
// their own.
QString TSIVSelection::DocumentText(const char* Item) const {
    if (!fDocument) return QString();
    const TCalcItem* item = fDocument->MCMSafetyValves()->CalcItemByName(QLatin1String(Item));
    return item ? item->GetText() : QString();
}

// An empty document text matches nothing, not even an empty argument; otherwise a document without
// a valve would seem to agree with an empty list.
bool TSIVSelection::SameAsDocument(const char* Item, const QString& Text) const {
    const QString document = DocumentText(Item);
    return !document.isEmpty() && document.compare(Text, Qt::CaseInsensitive) == 0;
}

// Takes a copy of the valve chosen in the document. GotoSelectedValve works from this copy and not
// from the live texts, so the copy has to be taken before that call.
void TSIVSelection::TakeStore() {
    if (!fDocument) return;
    fStore.VManufacturer = fDocument->VManufacturer()->GetText();
    fStore.VSeries = fDocument->VSeries()->GetText();
    fStore.VModel = fDocument->OnlyFittingValves()->GetText();
    fStore.VPN = fDocument->ListPN()->GetText();
    fStore.VMaterial = fDocument->VMaterial()->GetText();
}

// ---- filter states -------------------------------------------------------------------------

namespace {

// Stores a state; false when nothing is to be done.
bool Take(bool& Field, bool Value, bool Force) {
    // Force lets the filters run again although the switch keeps its value. That is needed when
    // the numbers behind a filter, such as pressure or phase, have changed in the document.
    if (Field == Value && !Force) return false;
    Field = Value;
    return true;
}

} // namespace

// The phase acts on materials through the temperature, on valves through the discharge
// coefficients and on series through their service flags, so all of them are redone. The material
// series come first because GetSuitableSeries intersects with them.
void TSIVSelection::SetPhaseIsFiltered(bool Value, bool Force) {
    if (!Take(fPhaseIsFiltered, Value, Force)) return;
    GetSuitableMatSeries();
    GetSuitableSeries();
    SetBaseFilter();
    SetSeriesFilter();
    Changed();
}

// The comma joins both calls under the one condition, so an unchanged state neither filters nor
// reports. The heating switch shows an effect only while the phase filter is on, as
// SeriesFilterText reads it inside that branch.
void TSIVSelection::SetHeatingFiltered(bool Value, bool Force) {
    if (Take(fHeatingFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

void TSIVSelection::SetCleanServiceFiltered(bool Value, bool Force) {
    if (Take(fCleanServiceFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

void TSIVSelection::SetCorrosiveFiltered(bool Value, bool Force) {
    if (Take(fCorrosiveFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

void TSIVSelection::SetConnectionFiltered(bool Value, bool Force) {
    if (Take(fConnectionFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

void TSIVSelection::SetValveTypeFiltered(bool Value, bool Force) {
    if (Take(fValveTypeFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

void TSIVSelection::SetPRVTypeFiltered(bool Value, bool Force) {
    if (Take(fPRVTypeFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

void TSIVSelection::SetBellowsFiltered(bool Value, bool Force) {
    if (Take(fBellowsFiltered, Value, Force)) SetSeriesFilter(), Changed();
}

// The list of nominal diameters depends on the standard, and FillDNCombo reads the switch, so it
// runs after the state is stored.
void TSIVSelection::SetStandardFiltered(bool Value, bool Force) {
    if (!Take(fStandardFiltered, Value, Force)) return;
    FillDNCombo();
    SetSeriesFilter();
    Changed();
}

// GetSuitableMatSeries may switch the filter off again if the chosen material cannot be resolved.
// The later steps read the flag afresh, so the state after this call can differ from the value
// passed in.
void TSIVSelection::SetMatFiltered(bool Value, bool Force) {
    if (!Take(fMatFiltered, Value, Force)) return;
    GetSuitableMatSeries();
    GetSuitableSeries();
    SetSeriesFilter();
    Changed();
}

// GetSuitableSeries builds its text with GetBaseFilter, which clears fDNFiltered when the chosen
// diameter has no valid id. The valve and series filters that follow then work with the corrected
// flag.
void TSIVSelection::SetDNFiltered(bool Value, bool Force) {
    if (!Take(fDNFiltered, Value, Force)) return;
    GetSuitableSeries();
    SetBaseFilter();
    SetSeriesFilter();
    Changed();
}

// The size condition lives in the record filter, so the filter text does not change here and the
// rows have to be asked again by toggling Filtered.
void TSIVSelection::SetA0IsFiltered(bool Value, bool Force) {
    if (!Take(fA0IsFiltered, Value, Force)) return;
    if (fCDSBase->Active()) {
        // Off and on again asks the record filter anew; nobody reads the
        // unfiltered list in between.
        const TStartFormatSettingsScope format;
        UDeviceSelection::TSuspend suspend({fCDSBase.get()});
        fCDSBase->SetFiltered(false);
        fCDSBase->SetFiltered(true);
    }
    GetSuitableSeries();
    // With a current series the toggle above is enough. Without one the text itself is rebuilt,
    // since it was made for an undefined series.
    if (fSIDUndefined) SetBaseFilter();
    Changed();
}

// The pressure range belongs to the single valve and not to the series, so SeriesFilterText has no
// term for it. Series without a fitting valve drop out through GetSuitableSeries, provided that
// empty series are hidden.
void TSIVSelection::SetPIsFiltered(bool Value, bool Force) {
    if (!Take(fPIsFiltered, Value, Force)) return;
    GetSuitableSeries();
    SetBaseFilter();
    Changed();
}

// ---- selectors ---------------------------------------------------------------------------

void TSIVSelection::SetStandardKey(int32_t Value) {
    // The selectors keep their value even while their filter is off; the lists are touched only
    // when the matching switch is on. Switching the filter on later uses the value stored here.
    if (Value == fStandardKey) return;
    fStandardKey = Value;
    FillDNCombo();
    if (fStandardFiltered) SetSeriesFilter();
    Changed();
}

void TSIVSelection::SetCharKey(int32_t Value) {
    if (Value == fCharKey) return;
    fCharKey = Value;
    if (fValveTypeFiltered) SetSeriesFilter();
    Changed();
}

void TSIVSelection::SetConnectionIndex(int32_t Value) {
    if (Value == fConnectionIndex) return;
    fConnectionIndex = Value;
    if (fConnectionFiltered) SetSeriesFilter();
    Changed();
}

void TSIVSelection::SetTypeIndex(int32_t Value) {
    if (Value == fTypeIndex) return;
    fTypeIndex = Value;
    if (fPRVTypeFiltered) SetSeriesFilter();
    Changed();
}

void TSIVSelection::SetDNText(const QString& Value) {
    if (Value == fDNText) return;
    fDNText = Value;
    if (fDNFiltered) {
        // The suitable series are found before the valve and series filters are set, because the
        // record filter of the series list reads the set built here.
        GetSuitableSeries();
        SetBaseFilter();
        SetSeriesFilter();
    }
    Changed();
}

void TSIVSelection::SetMatFilterText(const QString& Value) {
    if (Value == fMatFilterText) return;
    fMatFilterText = Value;
    if (fMatFiltered) {
        GetSuitableMatSeries();
        GetSuitableSeries();
        SetSeriesFilter();
    }
    Changed();
}

// Closing a drop-down switches its filter on. Force is not passed, so a filter that is already on
// is not run again: the setter of the selector has already applied the new value.
void TSIVSelection::SelectorClosed(teSelector Selector) {
    switch (Selector) {
    case selStandard:
        SetStandardFiltered(true);
        break;
    case selChar:
        SetValveTypeFiltered(true);
        break;
    case selConnection:
        SetConnectionFiltered(true);
        break;
    case selType:
        SetPRVTypeFiltered(true);
        break;
    case selDN:
        // An empty diameter cannot be resolved to an id, so the filter is not even tried.
        if (!fDNText.isEmpty()) SetDNFiltered(true);
        break;
    case selMat:
        SetMatFiltered(true);
        break;
    }
}

// ---- series filter -----------------------------------------------------------------------

QString TSIVSelection::SeriesFilterText() const {
    // Collects one term for each active switch. A key of 0 or less means that nothing was picked
    // and adds no term, so with key 2 for CharIdGas and the standard at 0 the result holds just
    // the condition on CharIdGas = 2. An empty result means no restriction.
    QString e;
    if (fValveTypeFiltered && fCharKey > 0)
        And(e, Rtl::Format(QStringLiteral("CharIdGas = %d"), {fCharKey}));
    if (fStandardFiltered && fStandardKey > 0)
        And(e, Rtl::Format(QStringLiteral("StandardId = %d"), {fStandardKey}));
    // Series whose connection is 0 or empty pass with any choice, as they state no particular
    // connection. The type filter below treats its column in the same way.
    if (fConnectionFiltered && fConnectionIndex > 0)
        And(e, Rtl::Format(QStringLiteral("(Connection = %d) or (Connection = 0) or "
                                          "(Connection = NULL) "),
                           {fConnectionIndex}));
    if (fPRVTypeFiltered && fTypeIndex > 0)
        And(e, Rtl::Format(QStringLiteral("(Type = %d) or (Type = 0) or (Type = NULL) "),
                           {fTypeIndex}));
    // Series with bellows pass, and so do those of type 1 whose bellows entry is 0 or empty; for
    // other types a missing entry excludes the series.
    if (fBellowsFiltered)
        And(e, QStringLiteral(
                   "(Bellows = 1) or ((Type = 1) and ((Bellows = 0) or (Bellows = NULL)))"));
    // The service flags count only together with the phase filter; with it off they keep their
    // state but have no effect.
    if (fPhaseIsFiltered) {
        if (fHeatingFiltered) And(e, QStringLiteral("HeatTransfer"));
        if (fCleanServiceFiltered) And(e, QStringLiteral("CleanService"));
        if (fCorrosiveFiltered) And(e, QStringLiteral("Corrosive"));
        // A vapour needs a valve for overheated steam.
        UDeviceSelection::AndPhase(e, Phase(), QStringLiteral("OverheatedSteam"));
    }
    return e;
}

void TSIVSelection::SetSeriesFilter() {
    if (!fCDSSeries->Active()) return;
    // The name is read before the filter changes, so that the same series can be found again
    // afterwards. If the new filter hides it, the list stays on the row the filtering left it at.
    const QString name = Current(fCDSSeries.get(), "SeriesName");
    {
        // The dependent lists stay suspended across the whole change, as their filters follow from
        // the series row and are rebuilt once at the end. The inner block releases the series list
        // before that, when its final row is settled.
        UDeviceSelection::TSuspend suspend({fCDSBase.get(), fCDSMatCross.get()});
        {
            UDeviceSelection::TSuspend series({fCDSSeries.get()});
            const TStartFormatSettingsScope format;
            const QString e = SeriesFilterText();
            // Filtering goes off before the text and the handler are exchanged, so no row is
            // tested against a mix of old and new conditions.
            fCDSSeries->SetFiltered(false);
            fCDSSeries->OnFilterRecord = nullptr;
            // If there is nothing to filter by, the previous text may stay where it is: Filtered
            // is then left off and the text has no effect.
            if (!e.isEmpty() || FHideEmptySeries) fCDSSeries->SetFilter(e);
            // Empty series are hidden by membership in the set that GetSuitableSeries collected,
            // on top of the text. The set is read at the time a row is tested, so a later refilter
            // works with its current content.
            if (FHideEmptySeries)
                fCDSSeries->OnFilterRecord = [this](TDataSet& Row, bool& Accept) {
                    Accept = !FHideEmptySeries ||
                             fSuitableSeriesSet.contains(
                                 Row.FieldByName(QStringLiteral("SeriesID"))->AsString());
                };
            if (!e.isEmpty() || FHideEmptySeries) fCDSSeries->SetFiltered(true);
            if (!name.isEmpty()) fCDSSeries->Locate(QStringLiteral("SeriesName"), name);
        }
        SetBaseFilter();
        SetMaterialFilter();
    }
    Changed();
}

// ---- valve filter ------------------------------------------------------------------------

QString TSIVSelection::GetBaseFilter(bool Search) {
    // Builds the text for the visible list or, with Search, for the search copy, which leaves out
    // the series term so that fitting valves of all series are found. It also has side effects: it
    // sets fSIDUndefined and switches off the pressure or diameter filter if its value cannot be
    // obtained.
    QString text;
    if (!Search) {
        const QString series = Current(fCDSSeries.get(), "SeriesID");
        fSIDUndefined = series.isEmpty();
        text = UDeviceSelection::SeriesTerm(series);
    }
    if (fPIsFiltered && fDocument) {
        try {
            // A valve fits if the set pressure lies within its range, limits included: 10 gives
            // (pMin <= 10) and (pMax >= 10). A pressure that is not available adds no term but
            // leaves the switch on, whereas an exception turns the switch off.
            const Extended p = fDocument->psp()->GetCalcValue();
            if (IsAvail(p))
                And(text, Rtl::Format(QStringLiteral("(pMin <= %g) and (pMax >= %g)"), {p, p}));
        } catch (const std::exception&) {
            fPIsFiltered = false;
        }
    }
    if (fDNFiltered) {
        try {
            // Resolves the diameter name to its id. The table is searched only if its current row
            // is not already the wanted one, and the search moves the table's cursor.
            int32_t id = -1;
            if (fCDSDNTable->Active()) {
                if (Current(fCDSDNTable.get(), "DNName") != fDNText) {
                    if (fCDSDNTable->Locate(QStringLiteral("DNName"), fDNText))
                        id = IntOf(fCDSDNTable->FieldByName(QStringLiteral("NominalDiameterId")),
                                   -1);
                } else {
                    id = IntOf(fCDSDNTable->FieldByName(QStringLiteral("NominalDiameterId")), -1);
                }
            }
            // An unknown diameter switches the filter off instead of adding DN1 = -1, which would
            // empty the list.
            if (id < 1)
                fDNFiltered = false;
            else
                And(text, Rtl::Format(QStringLiteral("DN1 = %d"), {id}));
        } catch (const std::exception&) {
            fDNFiltered = false;
        }
    }
    if (fPhaseIsFiltered) {
        switch (Phase()) {
        case phLiquid:
            And(text, QStringLiteral("AlphaWLiquid > 0"));
            break;
        case phVapour:
        case phGas:
        case phGasOp:
            And(text, QStringLiteral("AlphaWGas > 0"));
            break;
        case phMixPhaseV:
        case phMixPhaseG:
            // Two-phase flow needs both coefficients. The product tests them together: 0.7 and 0.5
            // give 0.35 and pass, 0.7 and 0 give 0 and fail.
            And(text, QStringLiteral("AlphaWGas * AlphaWLiquid > 0"));
            break;
        default:
            break;
        }
    }
    return text;
}

void TSIVSelection::ApplyBaseFilter(TYRKClientDataSet* DataSet, const QString& Text, bool Refresh,
                                    const TBookmark* Bookmark) {
    UDeviceSelection::ApplyFilter(DataSet, Text, Refresh, Bookmark, fDoLocateBase);
}

void TSIVSelection::SetBaseFilter() {
    if (!fCDSBase->Active()) return;
    // Taken before the filter changes, so that the current valve can be found again in the
    // narrowed list.
    const TBookmark kept = fCDSBase->GetBookmark();
    // Without a calculation only the series narrows the valves.
    const QString text = UDeviceSelection::DeviceFilter(
        fDocument ? std::function<QString()>([this] { return GetBaseFilter(false); }) : nullptr,
        [this] { return Current(fCDSSeries.get(), "SeriesID"); }, fSIDUndefined);
    ApplyBaseFilter(fCDSBase.get(), text, false, &kept);
}

// ---- materials ---------------------------------------------------------------------------

QString TSIVSelection::MaterialNameOfRow(TDataSet& Row) const {
    // Works for the material table and for the cross list alike, since the cross list carries
    // lookup fields under the same two names. A row without the field gives an empty text.
    const char* field = fFormIsGerman ? "GermanName" : "EnglishName";
    const TField* f = Row.FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// Walks the rows because the comparison ignores case. On success the list stands on the hit and
// fMaterialChoice holds its id; on failure the list goes back to its first row and this method
// leaves the choice untouched, so the caller decides what to do with it.
bool TSIVSelection::LocateMaterialName(const QString& Name) {
    if (Name.isEmpty() || !fCDSMatCross->Active() || fCDSMatCross->IsEmpty()) return false;
    const TField* id = fCDSMatCross->FieldByName(QStringLiteral("MaterialId"));
    for (fCDSMatCross->First(); !fCDSMatCross->Eof(); fCDSMatCross->Next())
        if (MaterialNameOfRow(*fCDSMatCross).compare(Name, Qt::CaseInsensitive) == 0) {
            fMaterialChoice = IntOf(id, -1);
            return true;
        }
    fCDSMatCross->First();
    return false;
}

// Limits the materials to the current series, the filtered material and the temperature, and then
// tries to keep the material chosen so far.
void TSIVSelection::SetMaterialFilter() {
    if (!fDocument || !fCDSMatCross->Active()) return;
    // The name is remembered before the filter changes. If the list is empty there is no row to
    // read, so the name comes from the last chosen id instead.
    const QString name =
        fCDSMatCross->IsEmpty() ? MaterialChoiceText() : MaterialNameOfRow(*fCDSMatCross);
    QString text;
    {
        const TStartFormatSettingsScope format;
        const QString series = Current(fCDSSeries.get(), "SeriesID");
        text = UDeviceSelection::SeriesTerm(series);
        // fFilterMatID is -1 until GetSuitableMatSeries has resolved a material, which is why that
        // method has to run before this one when the material filter changes.
        if (fMatFiltered && fFilterMatID >= 0)
            And(text, Rtl::Format(QStringLiteral("MaterialID=%d"), {fFilterMatID}));
        if (fPhaseIsFiltered) {
            // The temperature must lie within the material's limits, both included: 150 gives
            // (tMin <= 150) and (tMax >= 150). An unavailable temperature adds no condition.
            const Extended t = fDocument->MCMSafetyValves()->T1()->GetCalcValue();
            if (IsAvail(t))
                And(text, Rtl::Format(QStringLiteral("(tMin <= %g) and (tMax >= %g)"), {t, t}));
        }
    }
    UDeviceSelection::TSuspend suspend({fCDSMatCross.get()});
    fCDSMatCross->SetFilter(text);
    fCDSMatCross->SetFiltered(true);
    const TField* id = fCDSMatCross->FieldByName(QStringLiteral("MaterialId"));
    // A single remaining material is taken without comparing names. Otherwise the old name is
    // looked for, and if it is gone the list stands on its first row, whose id becomes the choice;
    // an empty list gives -1.
    if (fCDSMatCross->RecordCount() == 1) {
        fCDSMatCross->First();
        fMaterialChoice = IntOf(id, -1);
    } else if (!LocateMaterialName(name)) {
        fMaterialChoice = fCDSMatCross->IsEmpty() ? -1 : IntOf(id, -1);
    }
}

// Collects the ids of the series that have a material matching the material and temperature
// filters. With both switches off it returns early and leaves the old list as it was;
// GetSuitableSeries reads that list only while one of the two switches is on.
void TSIVSelection::GetSuitableMatSeries() {
    fFilterMatID = -1;
    if (!fMatFiltered && !fPhaseIsFiltered) return;
    QString text;
    {
        const TStartFormatSettingsScope format;
        if (fPhaseIsFiltered && fDocument) {
            const Extended t = fDocument->MCMSafetyValves()->T1()->GetCalcValue();
            if (IsAvail(t))
                text = Rtl::Format(QStringLiteral("(tMin <= %g) and (tMax >= %g)"), {t, t});
        }
    }
    if (fMatFiltered) {
        if (fCDSMaterial->Active() && !fMatFilterText.isEmpty()) {
            const QString field =
                fFormIsGerman ? QStringLiteral("GermanName") : QStringLiteral("EnglishName");
            // The current row is compared first, so the search and its cursor movement are spared
            // when the table already stands on the material.
            if ((!fCDSMaterial->IsEmpty() &&
                 fCDSMaterial->FieldByName(field)->AsString() == fMatFilterText) ||
                fCDSMaterial->Locate(field, fMatFilterText))
                fFilterMatID = IntOf(fCDSMaterial->FieldByName(QStringLiteral("MaterialId")), -1);
        }
        // A material that cannot be resolved switches its filter off, and the temperature
        // condition, if there is one, then stands alone.
        if (fFilterMatID <= 0)
            fMatFiltered = false;
        else
            And(text, QStringLiteral("MaterialID = %1").arg(fFilterMatID));
    }
    fSuitableMatSeriesList.clear();
    if (!fCDSSearchMatCross->Active()) return;
    fCDSSearchMatCross->SetFilter(text);
    fCDSSearchMatCross->SetFiltered(true);
    // A series has one row for each of its materials, so its id can come up repeatedly. The set
    // recognises repeats while the list keeps the order of first appearance: 5, 5, 7, 5 becomes 5,
    // 7.
    QSet<QString> seen;
    const TField* series = fCDSSearchMatCross->FieldByName(QStringLiteral("SeriesID"));
    for (fCDSSearchMatCross->First(); !fCDSSearchMatCross->Eof(); fCDSSearchMatCross->Next()) {
        const QString id = series->AsString();
        if (!seen.contains(id)) {
            seen.insert(id);
            fSuitableMatSeriesList << id;
        }
    }
}

// Finds the series with at least one valve that passes the current filters. If a material or phase
// filter is on, a series must also be in the list from GetSuitableMatSeries, so that list has to
// be up to date.
void TSIVSelection::GetSuitableSeries() {
    if (!fCDSSearchBase->Active()) return;
    QString text;
    {
        const TStartFormatSettingsScope format;
        text = GetBaseFilter(true);
    }
    // Refresh is requested because the size condition sits in the record filter: the same text can
    // give other rows after the required area or the A0 switch has changed. No bookmark is passed,
    // as the position in the search copy does not matter.
    ApplyBaseFilter(fCDSSearchBase.get(), text, true, nullptr);
    // Read only after GetBaseFilter has run and may have cleared its own switches. The material
    // ids are copied into a set because they are looked up for many valve rows.
    const bool byMaterial = fMatFiltered || fPhaseIsFiltered;
    const QSet<QString> materials(fSuitableMatSeriesList.begin(), fSuitableMatSeriesList.end());
    fSuitableSeriesList.clear();
    fSuitableSeriesSet.clear();
    const TField* series = fCDSSearchBase->FieldByName(QStringLiteral("SeriesID"));
    for (fCDSSearchBase->First(); !fCDSSearchBase->Eof(); fCDSSearchBase->Next()) {
        const QString id = series->AsString();
        if (fSuitableSeriesSet.contains(id)) continue;
        if (byMaterial && !materials.contains(id)) continue;
        fSuitableSeriesSet.insert(id);
        fSuitableSeriesList << id;
    }
    // The record filter of the series list reads the set just rebuilt, so its rows have to be
    // tested again. While empty series are shown, that list does not depend on the set.
    if (FHideEmptySeries) SeriesOnFilterRefresh();
}

void TSIVSelection::SeriesOnFilterRefresh() {
    if (!fCDSSeries->Active()) return;
    // While this flag is set SeriesRowChanged returns at once, so the refilter does not rebuild
    // the valve and material lists for rows it merely passes through. The rollback restores the
    // previous value on each way out.
    const QScopedValueRollback<bool> refresh(fSeriesRefresh, true);
    if (!UDeviceSelection::Refilter(fCDSSeries.get())) fCDSSeries->First();
}

void TSIVSelection::SetShowAllSeries(bool Checked) {
    if (Checked == fShowAllSeries) return;
    fShowAllSeries = Checked;
    UpdateHideEmptySeries();
}

void TSIVSelection::UpdateHideEmptySeries() {
    // Empty series are hidden if the material filter is off, at least one of the pressure, size,
    // phase and diameter filters is on, and showing all was not asked for. With the pressure
    // filter alone this is !(false || !true || false) = true; adding the material filter makes it
    // false.
    const bool hide =
        !(fMatFiltered || !(fPIsFiltered || fA0IsFiltered || fPhaseIsFiltered || fDNFiltered) ||
          fShowAllSeries);
    if (hide == FHideEmptySeries) return;
    // Stored before the two calls below, since GetSuitableSeries and SetSeriesFilter both act on
    // it.
    FHideEmptySeries = hide;
    GetSuitableSeries();
    SetSeriesFilter();
}

void TSIVSelection::FillDNCombo() {
    // 0 stands for all standards, used when the standard filter is off. The names are read again
    // only if this effective standard differs from the last one, so repeated calls are cheap.
    const int32_t standard = fStandardFiltered ? fStandardKey : 0;
    if (standard == OldStandardID) return;
    OldStandardID = standard;
    fDNNames.clear();
    if (!fCDSDNTable->Active()) return;
    if (standard > 0) {
        fCDSDNTable->SetFilter(Rtl::Format(QStringLiteral("StandardId = %d"), {standard}));
        fCDSDNTable->SetFiltered(true);
    } else {
        fCDSDNTable->SetFiltered(false);
    }
    const TField* name = fCDSDNTable->FieldByName(QStringLiteral("DNName"));
    for (fCDSDNTable->First(); !fCDSDNTable->Eof(); fCDSDNTable->Next())
        fDNNames << name->AsString();
    // Reading the names ran the cursor off the end; it goes back to a real row because
    // GetBaseFilter compares the current one.
    fCDSDNTable->First();
}

void TSIVSelection::FillMatCombo() {
    fMaterialNames.clear();
    if (!fCDSMaterial->Active() || !fCDSSearchMatCross->Active()) return;
    QSet<int32_t> used;
    {
        // A clone of its own, reset so that it does not take over the filter of the search list.
        // All material rows count, and the cursor of the search list stays where it is.
        TYRKClientDataSet rows;
        rows.CloneCursor(fCDSSearchMatCross.get(), true);
        const TField* id = rows.FieldByName(QStringLiteral("MaterialId"));
        for (rows.First(); !rows.Eof(); rows.Next())
            used.insert(IntOf(id, -1));
    }
    TYRKClientDataSet materials;
    // This clone keeps the settings of the material list, including its index, so the names come
    // out sorted in the language of the form. Materials that no series uses are left out.
    materials.CloneCursor(fCDSMaterial.get(), false);
    const TField* id = materials.FieldByName(QStringLiteral("MaterialId"));
    for (materials.First(); !materials.Eof(); materials.Next())
        if (used.contains(IntOf(id, -1))) fMaterialNames << MaterialNameOfRow(materials);
}

// ---- effective areas ---------------------------------------------------------------------

void TSIVSelection::ComputeRequiredAEff() {
    // Starts as unavailable, so a missing document leaves no area from an earlier calculation. The
    // method only stores the result; the valve lists show it once their filter or calculated
    // fields are evaluated again.
    fRequiredAEff = NA();
    if (!fDocument) return;
    TMCMSafetyValves* m = fDocument->MCMSafetyValves();
    Extended alpha = NA();
    auto norm = TeSIVNorm(0);
    try {
        alpha = fDocument->AlphaWMix()->GetCalcValue();
        norm = TeSIVNorm(m->Norm()->GetSwitchStatus());
    } catch (const std::exception&) {
        // If the coefficient or the norm cannot be read, the coefficient is dropped as a whole, so
        // that none is combined with a norm it was not read with.
        alpha = NA();
    }
    fRequiredAEff = RequiredArea(fDocument->A0Calc()->GetCalcValue(), alpha, norm,
                                 m->Phase()->GetSwitchStatus() == phLiquid);
}

TSIVSelection::TValveFields TSIVSelection::ValveFields(TDataSet& Valve) const {
    // Asked for every valve of a filter run: the fields of the two lists
    // are looked up once, not by name for every row.
    TValveFields* kept = &Valve == fCDSBase.get()         ? &fValveFields[0]
                         : &Valve == fCDSSearchBase.get() ? &fValveFields[1]
                                                          : nullptr;
    // A filled A0 pointer marks the slot as filled. The slots hold raw field pointers, so they are
    // good only as long as the two lists keep their field objects; rows of any other data set are
    // looked up by name on each call.
    if (kept && kept->A0) return *kept;
    TValveFields f;
    f.A0 = Valve.FieldByName(QStringLiteral("A0"));
    f.AlphaWGas = Valve.FieldByName(QStringLiteral("AlphaWGas"));
    f.AlphaWLiquid = Valve.FieldByName(QStringLiteral("AlphaWLiquid"));
    f.KAPIGas = Valve.FieldByName(QStringLiteral("KAPIGas"));
    f.KAPILiq = Valve.FieldByName(QStringLiteral("KAPILiq"));
    if (kept) *kept = f;
    return f;
}

// The effective area is the discharge coefficient for the current flow times the valve's A0: 0.7 *
// 1000 = 700. If either factor is unavailable the result is NA(); without a document it is 0.
Extended TSIVSelection::ActualAEff(TDataSet& Valve) const {
    if (!fDocument) return 0;
    const TValveFields f = ValveFields(Valve);
    const auto value = [](const TField* Field) {
        return Field->IsNull() ? NA() : Field->AsExtended();
    };
    Extended kG = 0, kL = 0;
    const auto norm = TeSIVNorm(fDocument->MCMSafetyValves()->Norm()->GetSwitchStatus());
    // For these norms the KAPI coefficients take precedence. For others both start at 0, so the
    // fallback below puts in the AlphaW values.
    if (UsesKASME(norm)) {
        kG = value(f.KAPIGas);
        kL = value(f.KAPILiq);
    }
    // An empty coefficient reads as 0 and is replaced like one.
    if (!IsAvail(kG) || kG == 0) kG = value(f.AlphaWGas);
    if (!IsAvail(kL) || kL == 0) kL = value(f.AlphaWLiquid);
    const Extended a0 = value(f.A0);
    // The liquid coefficient is passed first and the gas coefficient second.
    const Extended k = fDocument->CalculateKdrMix(kL, kG);
    if (!IsAvail(k) || !IsAvail(a0)) return NA();
    return k * a0;
}

// A valve passes if its area is above the required one and below three times that, limits
// excluded: for 500 required, 501 and 1499 pass, 500 and 1500 do not. With the switch off or no
// required area every valve passes, but a valve whose own area is unknown fails while the
// condition applies.
bool TSIVSelection::PassesSizeSuggestion(TDataSet& Valve) const {
    if (!fA0IsFiltered || !IsAvail(fRequiredAEff)) return true;
    const Extended actual = ActualAEff(Valve);
    return IsAvail(actual) && fRequiredAEff < actual && actual < 3 * fRequiredAEff;
}

// ---- pressure classes --------------------------------------------------------------------

bool TSIVSelection::PNSelectable() const {
    // A material without an entry in OtherDINID and a series without one in API526 both count as
    // 0; the decision itself is left to TCMSIVDatabase.
    int32_t other = 0;
    if (fMaterialChoice >= 0 && fCDSMaterial->Active()) {
        const QVariant v = fCDSMaterial->Lookup(QStringLiteral("MaterialId"), fMaterialChoice,
                                                QStringLiteral("OtherDINID"));
        if (v.isValid() && !v.isNull()) other = v.toInt();
    }
    const int32_t api526 = IntOf(fCDSSeries->Active() && !fCDSSeries->IsEmpty()
                                     ? fCDSSeries->FieldByName(QStringLiteral("API526"))
                                     : nullptr,
                                 0);
    return TCMSIVDatabase::PNSelectable(other, api526);
}

void TSIVSelection::GetPNMaxValue() {
    // Sets the limit that the pressure class filter compares with, taken from the inlet class PN1
    // of the current valve. The early returns leave the limit unavailable, and the filter then
    // accepts no class at all.
    fIsStdPNValue = true;
    fMaxPNValue = NA();
    if (!fCDSPNTable->Active() || !fCDSBase->Active() || fCDSBase->IsEmpty()) return;
    const int32_t pn1 = IntOf(fCDSBase->FieldByName(QStringLiteral("PN1")), -1);
    if (!fCDSPNTable->Locate(QStringLiteral("PressureClassId"), pn1)) return;
    fMaxPNValue = FloatOf(*fCDSPNTable, "PNValue");
    fIsStdPNValue = TCMSIVDatabase::IsStandardPNValue(
        IntOf(fCDSSeries->FindField(QStringLiteral("StandardId")), -1),
        fCDSPNTable->FieldByName(QStringLiteral("PNName"))->AsString());
}

void TSIVSelection::ApplyPNFilter() {
    if (!fCDSPNTable->Active()) return;
    // The filter must be off while the valve's class is looked for: the old filter belongs to the
    // previous valve and could hide it. It goes on again only after GetPNMaxValue has set the new
    // limits.
    fCDSPNTable->SetFiltered(false);
    GetPNMaxValue();
    const QVariant valveClass =
        fCDSBase->Active() && !fCDSBase->IsEmpty()
            ? fCDSPNTable->Lookup(QStringLiteral("PressureClassId"),
                                  fCDSBase->FieldByName(QStringLiteral("PN1"))->Value(),
                                  QStringLiteral("PNName"))
            : QVariant();
    fCDSPNTable->SetFiltered(true);
    // A class the user picked is kept as long as the new list still offers it. Otherwise the
    // valve's own class takes its place, or an empty text if there is none.
    if (!PNNames().contains(fPNText))
        fPNText = valveClass.isValid() ? valveClass.toString() : QString();
}

QStringList TSIVSelection::PNNames() const {
    QStringList names;
    if (!fCDSPNTable->Active() || !fCDSPNTable->Filtered()) return names;
    // The names are read through a clone, so the cursor of the pressure class list does not move.
    // The record filter is handed over before cloning, so the clone shows the same selection.
    TYRKClientDataSet rows;
    rows.OnFilterRecord = fCDSPNTable->OnFilterRecord;
    rows.CloneCursor(fCDSPNTable.get(), false);
    const TField* name = rows.FieldByName(QStringLiteral("PNName"));
    for (rows.First(); !rows.Eof(); rows.Next())
        names << name->AsString();
    return names;
}

// ---- the choice ----------------------------------------------------------------------------

void TSIVSelection::SetMaterialChoice(int32_t Value) {
    if (Value == fMaterialChoice) return;
    fMaterialChoice = Value;
    // The material may be missing from the filtered list. The choice is kept by its id all the
    // same, and only the row stays behind.
    if (fCDSMatCross->Active()) fCDSMatCross->Locate(QStringLiteral("MaterialId"), Value);
    Changed();
}

// Looks the id up in the full material table instead of the filtered cross list, so the name is
// available even if the present filters leave no row for it.
QString TSIVSelection::MaterialChoiceText() const {
    if (fMaterialChoice < 0 || !fCDSMaterial->Active()) return QString();
    const QVariant name = fCDSMaterial->Lookup(QStringLiteral("MaterialId"), fMaterialChoice,
                                               fFormIsGerman ? QStringLiteral("GermanName")
                                                             : QStringLiteral("EnglishName"));
    return name.isValid() ? name.toString() : QString();
}

bool TSIVSelection::HasValve() const {
    return fCDSBase->Active() && !fCDSBase->IsEmpty();
}

// ---- row reactions -------------------------------------------------------------------------

void TSIVSelection::ManufacturerRowChanged() {
    // When the user returns to the manufacturer of the document, the series list is moved to the
    // document's series. Any other manufacturer, or a series already in place, leaves the list as
    // it is.
    if (!fDocument) return;
    const QString manufacturer = Current(fCDSManufacturer.get(), "ManufacturerName");
    const QString series = fDocument->VSeries()->GetText();
    if (manufacturer.isEmpty() || manufacturer != fDocument->VManufacturer()->GetText()) return;
    if (Current(fCDSSeries.get(), "SeriesName") == series || series.isEmpty()) return;
    fCDSSeries->Locate(QStringLiteral("SeriesName"), series, TLocateOptions{loCaseInsensitive});
}

void TSIVSelection::UpdateLinks() {
    UDeviceSelection::TakeLinks(FManufacturerLink, FSeriesLink, fCDSManufacturer.get(),
                                fCDSSeries.get(), fFormIsGerman);
    fSeriesInfo.clear();
    if (fCDSSeries->Active() && !fCDSSeries->IsEmpty()) {
        const QString info = fCDSSeries->FieldByName(QStringLiteral("Info"))->AsString();
        const QString infoE = fCDSSeries->FieldByName(QStringLiteral("InfoE"))->AsString();
        // Prefers the text in the language of the form and falls back to the other one if that is
        // empty. A German form with just InfoE filled shows InfoE, and another language with just
        // Info filled shows Info.
        fSeriesInfo = !info.isEmpty() && (fFormIsGerman || infoE.isEmpty()) ? info : infoE;
    }
}

// Selectors whose filter is off show the values of the current series; those with an active filter
// keep the user's choice. The fields are set directly and not through the setters, which would
// report each change separately.
void TSIVSelection::FollowSeries() {
    if (!fCDSSeries->Active() || fCDSSeries->IsEmpty()) return;
    const auto field = [this](const char* Name) {
        return IntOf(fCDSSeries->FieldByName(QLatin1String(Name)), 0);
    };
    if (!fValveTypeFiltered) fCharKey = field("CharIdGas");
    if (!fStandardFiltered) fStandardKey = field("StandardId");
    if (!fConnectionFiltered) fConnectionIndex = field("Connection");
    if (!fPRVTypeFiltered) fTypeIndex = field("Type");
}

void TSIVSelection::SeriesRowChanged() {
    if (fSeriesRefresh) return;
    // The lists are rebuilt for the new series first, as the search for the document's valve and
    // material below runs in the filtered rows.
    SetBaseFilter();
    SetMaterialFilter();
    FollowSeries();
    UpdateLinks();
    // On the series of the document its valve, material and pressure class are restored, so moving
    // away and back does not lose the choice.
    if (fDocument &&
        SameAsDocument("VManufacturer", Current(fCDSManufacturer.get(), "ManufacturerName")) &&
        SameAsDocument("VSeries", Current(fCDSSeries.get(), "SeriesName"))) {
        const QString valve = fDocument->OnlyFittingValves()->GetText();
        if (!valve.isEmpty() &&
            Current(fCDSBase.get(), "Caption").compare(valve, Qt::CaseInsensitive) != 0)
            LocateValve(valve);
        const QString material = fDocument->VMaterial()->GetText();
        if (!material.isEmpty()) {
            // If the document's material is not offered, the choice made by SetMaterialFilter is
            // put back.
            const int32_t kept = fMaterialChoice;
            if (!LocateMaterialName(material)) fMaterialChoice = kept;
        }
        const QString pn = fDocument->ListPN()->GetText();
        if (!pn.isEmpty()) fPNText = pn;
    }
    Changed();
}

void TSIVSelection::ValveRowChanged() {
    // Called for a new row in either the valve or the material list. A selector follows the row
    // only while its filter is off; with the filter on its text is the condition and must not be
    // overwritten.
    if (!fDNFiltered && fCDSBase->Active() && !fCDSBase->IsEmpty() && fCDSDNTable->Active()) {
        // Any standard's size: the list's own filter is off for the look-up.
        const bool filtered = fCDSDNTable->Filtered();
        fCDSDNTable->SetFiltered(false);
        const QVariant name = fCDSDNTable->Lookup(
            QStringLiteral("NominalDiameterId"),
            fCDSBase->FieldByName(QStringLiteral("DN1"))->Value(), QStringLiteral("DNName"));
        // Put back as it was, because FillDNCombo may have limited the table to one standard and
        // does not run again for the same standard.
        fCDSDNTable->SetFiltered(filtered);
        fDNText = name.isValid() ? name.toString() : QString();
    }
    if (!fMatFiltered && fCDSMatCross->Active() && !fCDSMatCross->IsEmpty())
        fMatFilterText = MaterialNameOfRow(*fCDSMatCross);
    // Comes after the row is settled, as the classes offered depend on the current valve, its
    // series and the chosen material.
    if (PNSelectable()) ApplyPNFilter();
    Changed();
}

// ---- locating ----------------------------------------------------------------------------

bool TSIVSelection::LocateValve(const QString& Caption) {
    // Compares captions row by row, ignoring case, since the caption is a calculated field that
    // the table does not store. A hit leaves the list on that valve, and a failure puts it on the
    // first row.
    if (!fCDSBase->Active() || fCDSBase->IsEmpty()) return false;
    const TField* caption = fCDSBase->FieldByName(QStringLiteral("Caption"));
    if (caption->AsString().compare(Caption, Qt::CaseInsensitive) == 0) return true;
    UDeviceSelection::TSuspend suspend({fCDSBase.get()});
    for (fCDSBase->First(); !fCDSBase->Eof(); fCDSBase->Next())
        if (caption->AsString().compare(Caption, Qt::CaseInsensitive) == 0) return true;
    fCDSBase->First();
    return false;
}

bool TSIVSelection::IsFavoriteName(const QString& Name) const {
    return fFavorites.contains(Name);
}

// Moves the lists to the valve in the stored copy. Without Force only the current filters are
// searched; with it the filters are loosened in two steps, first to the suggestion for the
// document and then to none at all. The result is false if the manufacturer, the series or a
// stored model is not found.
bool TSIVSelection::GotoSelectedValve(bool Force) {
    if (!fDocument) return false;
    // A manufacturer outside the favourites would be hidden, so the restriction to favourites is
    // lifted before the search.
    if (Force && FOnlyFavorites && !IsFavoriteName(fStore.VManufacturer)) SetOnlyFavorites(false);
    const auto manufacturer = [this] {
        return fCDSManufacturer->Active() &&
               fCDSManufacturer->Locate(QStringLiteral("ManufacturerName"), fStore.VManufacturer);
    };
    // Each step repeats the one above it, because SuggestValve and NoFilter rebuild the lists and
    // the rows may have moved in between.
    const auto series = [this, &manufacturer] {
        return manufacturer() && fCDSSeries->Active() &&
               fCDSSeries->Locate(QStringLiteral("SeriesName"), fStore.VSeries);
    };
    const auto valve = [this, &series] { return series() && LocateValve(fStore.VModel); };
    if (!manufacturer()) return false;
    bool found = series();
    if (!found && Force) {
        SuggestValve();
        found = series();
        if (!found) {
            NoFilter();
            found = series();
        }
    }
    // A copy without a model is satisfied by its series alone.
    if (found && !fStore.VModel.isEmpty()) {
        fDoLocateBase = true;
        found = valve();
        if (!found && Force) {
            SuggestValve();
            found = valve();
            if (!found) {
                NoFilter();
                found = valve();
            }
        }
    }
    if (found) {
        if (!fStore.VMaterial.isEmpty()) {
            const int32_t kept = fMaterialChoice;
            if (!LocateMaterialName(fStore.VMaterial)) fMaterialChoice = kept;
        }
        fPNText = fStore.VPN;
    }
    Changed();
    return found;
}

// ---- commands ----------------------------------------------------------------------------

bool TSIVSelection::SuggestValve() {
    if (!fDocument) return false;
    // The rows are noted before the filters change, since each of the setters below may move the
    // lists.
    const TBookmark manufacturer = fCDSManufacturer->GetBookmark();
    const TBookmark series = fCDSSeries->GetBookmark();
    const TBookmark valve = fCDSBase->GetBookmark();
    {
        // Runs when the inner block ends, also after an exception. The order matters: the
        // manufacturer decides which series exist, and the series decides the valve filter, so
        // SetBaseFilter is called before the valve bookmark is tested. A row the new filters hide
        // is replaced by the first one.
        const auto back = qScopeGuard([&] {
            if (fCDSManufacturer->BookmarkValid(manufacturer))
                fCDSManufacturer->GotoBookmark(manufacturer);
            else if (fCDSManufacturer->Active() && !fCDSManufacturer->IsEmpty())
                fCDSManufacturer->First();
            if (fCDSSeries->BookmarkValid(series))
                fCDSSeries->GotoBookmark(series);
            else if (fCDSSeries->Active() && !fCDSSeries->IsEmpty())
                fCDSSeries->First();
            SetBaseFilter();
            if (fCDSBase->BookmarkValid(valve))
                fCDSBase->GotoBookmark(valve);
            else if (fCDSBase->Active() && !fCDSBase->IsEmpty())
                fCDSBase->First();
        });
        // Each switch is forced, so that the lists are computed from the present values of the
        // document even if a switch already has the wanted state. The type and bellows filters are
        // not touched here.
        SetPhaseIsFiltered(true, true);
        SetCorrosiveFiltered(fDocument->MustCorrosive()->GetChecked(), true);
        SetHeatingFiltered(false, true);
        SetCleanServiceFiltered(false, true);
        SetValveTypeFiltered(false, true);
        SetStandardFiltered(false, true);
        SetConnectionFiltered(false, true);
        SetMatFiltered(false, true);
        SetDNFiltered(false, true);
        fDoLocateBase = true;
        SetA0IsFiltered(true, true);
        SetPIsFiltered(true, true);
        // Going to true and back to false makes UpdateHideEmptySeries decide afresh. With the
        // phase and size filters on and the material filter off, the second call ends with empty
        // series hidden.
        SetShowAllSeries(true);
        GetSuitableSeries();
        SetShowAllSeries(false);
        SetSeriesFilter();
    }
    Changed();
    const QString model = fDocument->OnlyFittingValves()->GetText();
    // Without a valve in the document the suggestion counts as done; otherwise the result tells
    // whether that valve is among the suggested ones.
    if (model.isEmpty()) return true;
    return LocateValve(model);
}

// Switches the calculation and property filters off one by one, each forced so that its lists are
// rebuilt. The restriction to favourites and the show-all state are left alone.
void TSIVSelection::NoFilter() {
    SetPhaseIsFiltered(false, true);
    SetCorrosiveFiltered(false, true);
    SetHeatingFiltered(false, true);
    SetCleanServiceFiltered(false, true);
    SetValveTypeFiltered(false, true);
    SetStandardFiltered(false, true);
    SetConnectionFiltered(false, true);
    SetMatFiltered(false, true);
    SetDNFiltered(false, true);
    SetPRVTypeFiltered(false, true);
    SetBellowsFiltered(false, true);
    fDoLocateBase = true;
    SetA0IsFiltered(false, true);
    SetPIsFiltered(false, true);
    Changed();
}

// ---- favourites ----------------------------------------------------------------------------

void TSIVSelection::SetFavorites(const QStringList& Names) {
    fFavorites.clear();
    fFavoriteIds.clear();
    // Every manufacturer, whatever the list or the table shows now.
    TYRKClientDataSet all;
    if (fDB->SIVManufacturer->Active()) all.CloneCursor(fDB->SIVManufacturer, true);
    for (const QString& name : Names) {
        if (name.isEmpty()) continue;
        // The name is kept even if no such manufacturer is found. IsFavoriteName then still knows
        // it, while the list filter, which works on ids, has nothing to show for it.
        fFavorites << name;
        const QVariant id = all.Active() ? all.Lookup(QStringLiteral("ManufacturerName"), name,
                                                      QStringLiteral("ManufacturerID"))
                                         : QVariant();
        if (id.isValid() && !id.isNull()) fFavoriteIds.insert(id.toInt());
    }
    // An active restriction is applied again at once, as its rows were chosen with the previous
    // ids.
    if (FOnlyFavorites) SetOnlyFavoritesState(true);
}

void TSIVSelection::SetOnlyFavorites(bool Value, bool Force) {
    if (Value == FOnlyFavorites && !Force) return;
    FOnlyFavorites = Value;
    SetOnlyFavoritesState(Value);
    Changed();
}

void TSIVSelection::SetOnlyFavoritesState(bool Value) {
    if (!fCDSManufacturer->Active()) return;
    // Goes off even when it is to be on afterwards, so that the rows are tested again with the
    // current favourites.
    fCDSManufacturer->SetFiltered(false);
    if (Value) fCDSManufacturer->SetFiltered(true);
}
