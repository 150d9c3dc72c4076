// The valve record document's database operations: the record loaded from
// its valve description, the size and rating lookups, the recognition of a
// valve that a series already has, and the insertion of the edited record
// with its curves and measured points.
#include "modules/controlvalves/SCMaValve.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/DBWriteAllOrNothing.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMaValve.h"

#include <array>
#include <cmath>
#include <vector>

using DBCommon::PostFields;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The columns of a new valve row, in the order they are set.
// clang-format off
constexpr std::array<const char*, 81> cValveColumns{
    "VALVEID", "PressureClassId", "KVS", "SEAT", "NominalDiameterId", "Z75", "XT75", "SeriesID",
    "FLSQUARE75", "VFD100", "Characteristic", "ZYCurve", "FDCurve", "FL2Curve", "XTCurve",
    "LiqSoundCurve", "GasSoundCurve", "f1Curve", "f2Curve", "g1Curve", "g2Curve", "DNValue",
    "Stroke", "Strut", "DeadAngle", "SND_DN", "Flag", "Modified", "CharTypeID", "Valid", "kv100m",
    "Cvs", "Cv100m", "KC75", "KCCurve", "DNInlet", "ANSIclassID", "f1Value", "f2Value",
    "dlaLiqValue", "g1Value", "g2Value", "dlaGasValue", "ValveTrimType", "UMaxNoCav",
    "UMaxPartCav", "UMaxCav", "UMaxFlashing", "Sigma_mrCurve", "Cv_Ratio", "min_T", "max_T",
    "max_p", "n_holes", "hole_diameter", "MinPressureClassID", "MinANSIClassID", "VGlobeClass",
    "VValveClass", "Hardened", "ValveActuatorType", "Shaft", "SeatSupport", "Cn", "An", "FL2n",
    "nSt", "Lch", "dpp1", "dpp1Min", "dp", "BellowDiameter", "CageDiameter", "SeatSealing",
    "ModelCode", "VLowNoise", "vAntiCav", "GUID", "Ref1", "Ref2", "DNBody"};

// Their positions.
enum TColumn : uint8_t {
    // The enumerators index both cValveColumns and the row that InsertInDB fills, so a new column
    // goes at the same place in both lists: colPN is 1 and meets "PressureClassId", colDNBody is
    // 80 and meets "DNBody". The static_assert below compares the lengths; the order within the
    // lists has to be kept by hand.
    colValveId, colPN, colKvs, colSeat, colDN, colZ75, colXT75, colSeries, colFL2, colFD100,
    colCharacteristic, colZYCurve, colFDCurve, colFL2Curve, colXTCurve, colLiqSoundCurve,
    colGasSoundCurve, colF1Curve, colF2Curve, colG1Curve, colG2Curve, colDNValue, colStroke,
    colStrut, colDeadAngle, colSndDN, colFlag, colModified, colCharTypeID, colValid, colKv100m,
    colCvs, colCv100m, colKC75, colKCCurve, colDNInlet, colANSIClass, colF1Value, colF2Value,
    colDlaLiqValue, colG1Value, colG2Value, colDlaGasValue, colTrimType, colUMaxNoCav,
    colUMaxPartCav, colUMaxCav, colUMaxFlashing, colSigmaMrCurve, colCvRatio, colMinT, colMaxT,
    colMaxP, colHoles, colHoleDiameter, colMinPN, colMinANSIClass, colGlobeClass, colValveClass,
    colHardened, colActuatorType, colShaft, colSeatSupport, colCn, colAn, colFL2n, colNSt, colLch,
    colDpp1, colDpp1Min, colDp, colBellowDiameter, colCageDiameter, colSeatSealing, colModelCode,
    colLowNoise, colAntiCav, colGUID, colRef1, colRef2, colDNBody
};
// clang-format on
static_assert(colDNBody + 1 == cValveColumns.size());

// An invalid variant: the one form in which the helpers below give back "no value".
const QVariant cNull;

// Takes both forms of null: the invalid variant of cNull and a valid variant that holds a null, as
// a field may deliver it.
bool IsNull(const QVariant& Value) {
    return !Value.isValid() || Value.isNull();
}

// A value to 10 significant digits; null for the undefined value.
QVariant Rounded(Extended Value) {
    // The undefined value is sorted out before the rounding, so that its marker is not stored as a
    // number.
    if (!IsAvail(Value)) return cNull;
    return double(MathUtil::RoundSignificant(Value, 10));
}

// Like Rounded but with all digits kept; used where a value must go to the table exactly as it is
// held.
QVariant Plain(Extended Value) {
    return IsAvail(Value) ? QVariant(double(Value)) : cNull;
}

// Ids count from 1. The -1 of a failed lookup and a 0 both become null, so neither is stored as a
// reference to a row.
QVariant IdOf(int32_t Id) {
    return Id > 0 ? QVariant(Id) : cNull;
}

// The switch position itself serves as the id, so position 0 stands for "nothing chosen" and is
// stored as null.
QVariant IndexId(const TCustomCalcMultiSwitch* Switch) {
    return IdOf(Switch->GetSwitchStatus());
}

// Text of blanks alone counts as missing and is stored as null rather than as an empty string.
QVariant TextOf(const TCalcItem* Item) {
    const QString text = Item->GetText().trimmed();
    return text.isEmpty() ? cNull : QVariant(text);
}

// Stores a whole number and cuts off the fraction, so 12.7 is kept as 12. Zero, negative and
// undefined values all give null.
QVariant CountOf(const TCalcParameter* Parameter) {
    const Extended v = Parameter->GetValue();
    return IsAvail(v) && v > 0 ? QVariant(int32_t(std::trunc(v))) : cNull;
}

// The shown value, which is undefined while the parameter is not in use.
QVariant DisplayNumber(const TCalcParameter* Parameter) {
    return Rounded(Parameter->GetDisplayValue());
}

// Numbers of filter texts: the filter syntax reads a decimal point whatever
// the number format of the program's language.
using DBCommon::FilterNumber;

// Ids are written as whole numbers, without passing through the number formatting of measured
// values.
QString IdText(const QVariant& Value) {
    return QString::number(Value.toLongLong());
}

// "Field = value", or "Field = Null" for a null variant.
QString EqualsOrNull(const char* Field, const QVariant& Value, bool IsId) {
    const QString field = QString::fromLatin1(Field);
    // A missing value gets a condition of its own. Leaving the condition out would let rows with
    // any value in this field match.
    if (IsNull(Value)) return field + QStringLiteral(" = Null");
    return field + QStringLiteral(" = ") + (IsId ? IdText(Value) : FilterNumber(Value.toDouble()));
}

// Gives -1 for a missing, closed or empty table as well as for a null field. Callers can pass the
// result through IdOf, which turns that -1 into null.
int32_t CurrentId(TClientDataSet* Table, const char* Field) {
    if (!Table || !Table->Active() || Table->IsEmpty()) return -1;
    TField* field = Table->FieldByName(QString::fromLatin1(Field));
    return field->IsNull() ? -1 : field->AsInteger();
}

void Warn(const QString& Text) {
    YRKComCtrls::YRKMessageDlg(Text, mtWarning, {mbOK}, 0);
}

} // namespace

// ---- lookups --------------------------------------------------------------------------

int32_t TSCMaValve::GetDNIdByName(const QString& Name, int32_t /*StandardId*/, QVariant& Value) {
    // Cleared first, so that each early return hands back a null together with the -1.
    Value = cNull;
    if (Name.isEmpty()) return -1;
    // The name is free text from an input field, so it goes into the filter as a literal made by
    // FilterLiteral and not as it was typed.
    const QString literal = DBCommon::FilterLiteral(Name);
    TYRKClientDataSet cursor;
    // One row carries both names of a size, so a metric and an ANSI name lead to the same id. Both
    // places marked %1 are filled by the single arg call.
    if (!MCMaValve::LocateRow(dmValveDB::DataModuleVDB()->FOVDNTable,
                              QStringLiteral("(DNName = %1) or (ANSIDNName = %1)").arg(literal),
                              cursor))
        return -1;
    Value = cursor.FieldByName(QStringLiteral("DNValue"))->Value();
    return cursor.FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger();
}

// The same contract as for the sizes: -1 and a null Value for an empty or unknown name, otherwise
// the id and the value of the row found.
int32_t TSCMaValve::GetPNIdByName(const QString& Name, int32_t /*StandardId*/, QVariant& Value) {
    Value = cNull;
    if (Name.isEmpty()) return -1;
    TYRKClientDataSet cursor;
    if (!MCMaValve::LocateRow(dmValveDB::DataModuleVDB()->FOVPNTable,
                              QStringLiteral("PNName = ") + DBCommon::FilterLiteral(Name), cursor))
        return -1;
    Value = cursor.FieldByName(QStringLiteral("PNValue"))->Value();
    return cursor.FieldByName(QStringLiteral("PressureClassID"))->AsInteger();
}

// The row names a trim type only where it differs from that of its series. With a series type of
// 3, a code of 3 gives null and a code of 5 gives 5; a code of 0 or below means that the type and
// detail have no code, which is null too.
void TSCMaValve::GetTrimTypeNo(int32_t SeriesTrimType, QVariant& Result) const {
    const int32_t code = tValveDescription::GetValveTypedetails2(
        FMCMaValve1->ValveType()->GetSwitchStatus(), FMCMaValve1->DetailIndex());
    Result = code <= 0 || code == SeriesTrimType ? cNull : QVariant(code);
}

// Builds the conditions under which two records count as the same valve: series, flow capacity,
// the three sizes, characteristic, the additional description and the seat. Pressure rating and
// trim type take no part, so records that differ in these alone are still the same valve.
QString TSCMaValve::ValveFilter(int32_t SID, const QVariant& Kvs, const QVariant& Cvs,
                                const QVariant& DNId, const QVariant& DNInletID,
                                const QVariant& DNBodyId, const QVariant& /*PNId*/,
                                const QVariant& CharTypeId, const QVariant& SndDN,
                                const QVariant& Seat, const QVariant& /*TrimType*/) {
    QString filter;
    const auto add = [&filter](const QString& Condition) {
        StrFunc::AddToFilter(filter, Condition, true);
    };
    add(QStringLiteral("SeriesID = ") + QString::number(int64_t(SID)));
    // The Kv value decides when it is there, and the Cv value is looked at only without it. If
    // both are null, the capacity does not narrow the search. The comparison is exact, which fits
    // because InsertInDB passes the same rounded number that it stores.
    if (!IsNull(Kvs)) {
        add(QStringLiteral("KVS = ") + FilterNumber(Kvs.toDouble()));
    } else if (!IsNull(Cvs)) {
        // A Cv value is kept with fewer digits than the Kv value it stands for.
        const Extended cvs = Cvs.toDouble();
        // The window is one millionth to either side: a Cv of 100 finds rows between about 99.9999
        // and 100.0001.
        add(QStringLiteral("(CVS > %1) and (CVS < %2)")
                .arg(FilterNumber(cvs / 1.000001L), FilterNumber(cvs * 1.000001L)));
    }
    // Sizes are compared by id: 7 gives "NominalDiameterId = 7" and a null gives
    // "NominalDiameterId = Null". A valve without an inlet size therefore matches only rows that
    // have none either.
    add(EqualsOrNull("NominalDiameterId", DNId, true));
    add(EqualsOrNull("DNInlet", DNInletID, true));
    add(EqualsOrNull("DNBody", DNBodyId, true));
    add(EqualsOrNull("CharTypeID", CharTypeId, true));
    const QString text = IsNull(SndDN) ? QString() : SndDN.toString();
    // Null and the empty string mean the same here, and the table may hold either, so both are
    // searched for.
    if (text.isEmpty())
        add(QStringLiteral("(Snd_DN = Null) or (Snd_DN = '')"));
    else
        add(QStringLiteral("Snd_DN = ") + DBCommon::FilterLiteral(text));
    // The seat is a measure and no id, so it is written with its decimals.
    add(EqualsOrNull("Seat", Seat, false));
    return filter;
}

int32_t TSCMaValve::GetOldValveId(int32_t SID, const QVariant& Kvs, const QVariant& Cvs,
                                  const QVariant& DNId, const QVariant& DNInletID,
                                  const QVariant& DNBodyId, const QVariant& PNId,
                                  const QVariant& CharTypeId, const QVariant& SndDN,
                                  const QVariant& Seat, const QVariant& TrimType) {
    // The result has three meanings: -1 for no such valve, the id if exactly one row matches, and
    // 0 if several do. Callers have to tell 0 from -1.
    TStartFormatSettingsScope format;
    const QString filter = ValveFilter(SID, Kvs, Cvs, DNId, DNInletID, DNBodyId, PNId, CharTypeId,
                                       SndDN, Seat, TrimType);
    // A cursor of its own: the valve table keeps its filter and position.
    TYRKClientDataSet cursor;
    cursor.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
    cursor.SetFilter(filter);
    cursor.SetFiltered(true);
    const int count = cursor.RecordCount();
    if (count == 0) return -1;
    // With several matches no single id would be right; 0 still tells the caller that the valve
    // exists.
    if (count > 1) return 0;
    cursor.First();
    return cursor.FieldByName(QStringLiteral("VALVEID"))->AsInteger();
}

// ---- loading a record -----------------------------------------------------------------

void TSCMaValve::SetDataByValveDescription() {
    // Works in two stages: first the controls take their values from the valve description, then
    // the lists of sizes and ratings are rebuilt from the tables. The valve type comes before its
    // detail type, because the detail switch is picked by the type then set.
    TMCMaValve* m = FMCMaValve1;
    tValveDescription& d = *m->GetValveDescription();
    // EndSetValues stands in the final part, so a setter that throws does not leave the filling of
    // the controls open.
    CompCalcLink::TryFinally(
        [&] {
            Identifier()->SetText(d.BuildValveName(true, true));
            m->CharacteristicType()->SetSwitchStatus(d.GetCharacteristicType());
            // The description counts valve types from 1, the switch from 0: index 3 sets position
            // 2. An index below 1 means that only the name of the type is known, and the switch is
            // then set by its translated text.
            if (d.GetValveTypeIndex() < 1)
                m->ValveType()->SetText(TDataModuleVDB::TranslatedValveType(d.GetValveType()));
            else
                m->ValveType()->SetSwitchStatus(d.GetValveTypeIndex() - 1);
            // Stays null for valve types without a detail switch, and the step after the selection
            // is then left out.
            TCalcListSwitch* detail = nullptr;
            switch (m->ValveType()->GetSwitchStatus()) {
            case vtGlobe:
            case vtAngleSeat:
            case vtAngle:
                detail = m->GlobeType();
                break;
            case vtRotary:
                detail = m->RotaryType();
                break;
            case vtButterfly:
                detail = m->ButterflyType();
                break;
            case vtBall:
            case vtSleevedPlugValves:
                detail = m->BallValveType();
                break;
            case vtAxial:
                detail = m->AxialType();
                break;
            default:
                break;
            }
            if (detail) {
                // Runs after the valve type is set, since it is given that switch to find the
                // position of the detail.
                CMValveDataBase::SetTrimSwitchIndex(detail, m->ValveType());
                detail->SetInputState(isUser);
            }
            // Standard 2 shows the ANSI names of the sizes; every other standard shows the DN
            // names, also standard 3, whose list further down offers both.
            const bool ansi = d.GetStandardId() == 2;
            m->DNV()->SetText(ansi ? d.GetANSIText() : d.GetDNText());
            m->DNInlet()->SetText(ansi ? d.GetANSIInletText() : d.GetDNInletText());
            m->DNBody()->SetText(ansi ? d.GetANSIBodyText() : d.GetDNBodyText());
            // Not stored but derived from the two texts, so it has to follow them. InsertInDB
            // keeps the matching rule by storing no inlet size when it equals the nominal one.
            m->LineValveSize()->SetChecked(m->DNV()->GetText() == m->DNInlet()->GetText());
            WhenModified()->SetValue(d.GetModified());
            m->PN()->SetText(d.GetPNText());
            m->PNclass()->SetText(d.GetPNClassText());
            m->MinPN()->SetText(d.GetMinPNText());
            m->MinPNclass()->SetText(d.GetMinPNClassText());

            m->Seat()->SetValue(d.GetSeat());
            m->kvs()->SetValue(d.Getkvs());
            m->kv100m()->SetValue(d.Getkv100m());
            m->Cvs()->SetValue(d.GetCvs());
            m->SndDn()->SetText(d.GetSndDN());
            m->Stroke()->SetValue(d.GetStroke());
            m->Strut()->SetValue(d.GetStrut());
            m->DeadAngle()->SetValue(d.GetDeadAngle());
            m->Shaft()->SetValue(d.GetShaft());
            m->SeatSupport()->SetValue(d.GetSeatSupport());
            m->Cn()->SetValue(d.GetCn());
            m->An()->SetValue(d.GetAn());
            // msAn is chosen only if An is known and Cn is not; with both or neither known the
            // switch goes to msKvn.
            m->KvnorAn()->SetSwitchStatus(!IsAvail(d.GetCn()) && IsAvail(d.GetAn()) ? msAn : msKvn);
            m->FL2n()->SetValue(d.GetFL2n());
            // Here 0 already means "not known", unlike the number of holes further down, for which
            // 0 is a real value.
            m->nSt()->SetValue(d.GetnSt() > 0 ? Extended(d.GetnSt()) : NA());
            m->Lch()->SetValue(d.GetLch());
            m->ValveXmax()->SetValue(d.GetValveXmax());
            m->ValveXmin()->SetValue(d.GetValveXmin());
            m->ValveDpmax()->SetValue(d.GetValveDpMax());
            m->Bellows()->SetChecked(d.Bellows);
            m->BalancedTrim()->SetChecked(d.BalancedTrim);
            m->df()->SetValue(d.Getdf());
            m->dk()->SetValue(d.Getdk());
            m->ModelCode()->SetText(d.GetModelCode());
            m->GUID()->SetText(d.GetGUID());
            m->Ref1()->SetText(d.GetRef1());
            m->Ref2()->SetText(d.GetRef2());
            m->SeatSealing()->SetSwitchStatus(d.GetSeatSealing());

            m->uMaxNoCav()->SetValue(d.GetuMaxNoCav());
            m->uMaxCav()->SetValue(d.GetuMaxCav());
            m->uMaxPartCav()->SetValue(d.GetuMaxPartCav());
            m->uMaxFlashing()->SetValue(d.GetuMaxFlashing());
            m->phi0()->SetValue(d.Getphi0());
            m->tMinValve()->SetValue(d.GettMinValve());
            m->tMaxValve()->SetValue(d.GettMaxValve());
            m->pMaxValve()->SetValue(d.GetpMaxValve());
            // No holes (0) is a value; below 0 the count is not known.
            m->n0()->SetValue(d.Getn0() < 0 ? NA() : Extended(d.Getn0()));
            m->dh()->SetValue(d.Getdh());

            m->f1()->SetValue(d.GetInterceptLiq());
            m->f2()->SetValue(d.GetInclinationLiq());
            m->g1()->SetValue(d.GetInterceptGas());
            m->g2()->SetValue(d.GetInclinationGas());
            m->dLaCoLiq()->SetValue(d.GetDlaLiq());
            m->LowNoiseDesignLiq()->SetSwitchStatus(d.GetLowNoiseDesignLiq());
            m->dLaCoGas()->SetValue(d.GetDlaGas());
            m->LowNoiseDesignGas()->SetSwitchStatus(d.GetLowNoiseDesignGas());

            m->fl2_75()->SetValue(d.GetFlSquare75());
            m->zy_75()->SetValue(d.GetZy75());
            m->xt_75()->SetValue(d.GetXt75());
            // This control carries the value of GetFd100 in spite of its name, and InsertInDB
            // writes it back to the column VFD100.
            m->fd_75()->SetValue(d.GetFd100());
            m->kc_75()->SetValue(d.GetKc75());

            m->GlobeClass()->SetSwitchStatus(d.GlobeClass);
            m->ValveClass()->SetSwitchStatus(d.ValveClass);
            m->InwardFlow()->SetSwitchStatus(d.InwardFlow);
            m->Application()->SetSwitchStatus(d.GetApplication());
            m->HardClass()->SetSwitchStatus(d.HardClass);
            m->ActuatorType()->SetSwitchStatus(d.GetActuatorType());
            m->LowNoise()->SetSwitchStatus(d.GetLowNoise());
            m->AntiCav()->SetSwitchStatus(d.GetAntiCav());
        },
        [&] { EndSetValues(); });

    // The loaded record starts with no curve marked as changed. The loop casts the numbers between
    // the two enumerators, so a new kind is covered only if it lies between them.
    for (int k = vmUndef; k <= vmSigma_mr; ++k)
        d.ValveFunction(static_cast<teVMs>(k)).HasChanged = false;

    // Each list is handed over whole: a switch with more than one value
    // offers them as a list, and only a whole new list tells its fields so.
    const auto addOnce = [](TStringList& List, const QString& Text) {
        // The first occurrence keeps its place. Sizes that share a name, or a name already taken
        // over from the old list, appear once.
        if (List.IndexOf(Text) < 0) List.Add(Text);
    };
    TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    m->DNV()->RemoveAllValues();
    // The inlet and body lists are not emptied: they keep what they offered.
    TStringList dnv, inlet, body;
    // The old entries are copied before the table is read, so they stay in front and only names
    // they lack are added behind them.
    inlet.Assign(*m->DNInlet()->GetValueList());
    body.Assign(*m->DNBody()->GetValueList());
    TClientDataSet* dnTable = db.FOVDNTable;
    // With the table closed the list of nominal sizes ends up empty, while inlet and body get back
    // what they had.
    if (dnTable->Active()) {
        // Set before the clone is made, because the clone takes over the order and the names are
        // to be listed by size and not by spelling.
        dnTable->SetIndexFieldNames(QStringLiteral("DNValue"));
        TYRKClientDataSet rows;
        rows.CloneCursor(dnTable, false);
        const int32_t standard = d.GetStandardId();
        // One pass over the whole table for one name column, filling all three lists together. The
        // field is fetched once and then follows the cursor from row to row.
        const auto addNames = [&](const char* Field) {
            TField* name = rows.FieldByName(QString::fromLatin1(Field));
            for (rows.First(); !rows.Eof(); rows.Next()) {
                // A size without a name in this standard offers nothing.
                const QString text = name->AsString();
                if (text.isEmpty()) continue;
                for (TStringList* size : {&dnv, &inlet, &body})
                    addOnce(*size, text);
            }
        };
        // For standard 3 both passes run, so all DN names come first and the ANSI names follow,
        // instead of the two alternating by size.
        if (standard == 1 || standard == 3) addNames("DNName");
        if (standard == 2 || standard == 3) addNames("ANSIDNName");
    }
    m->DNV()->AssignValues(dnv);
    m->DNInlet()->AssignValues(inlet);
    m->DNBody()->AssignValues(body);

    // All four rating lists are emptied, so nothing offered before survives, not even when the
    // table is closed.
    for (TDataListSwitch* rating : {m->PN(), m->PNclass(), m->MinPN(), m->MinPNclass()})
        rating->RemoveAllValues();
    TStringList pn, classes;
    if (db.FOVPNTable->Active()) {
        TYRKClientDataSet rows;
        rows.CloneCursor(db.FOVPNTable, false);
        // The clone comes with the filter of the rating table; it is switched off here so that
        // every rating is offered.
        rows.SetFiltered(false);
        TField* name = rows.FieldByName(QStringLiteral("PNName"));
        TField* standard = rows.FieldByName(QStringLiteral("StandardId"));
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // A rating without a standard becomes 0 and goes into neither list.
            const int32_t id = standard->IsNull() ? 0 : standard->AsInteger();
            if (id == 1)
                addOnce(pn, name->AsString());
            else if (id == 2)
                addOnce(classes, name->AsString());
        }
    }
    // The maximum and the minimum rating choose from the same names, so each list is handed out
    // twice.
    m->PN()->AssignValues(pn);
    m->MinPN()->AssignValues(pn);
    m->PNclass()->AssignValues(classes);
    m->MinPNclass()->AssignValues(classes);
}

// ---- writing a record -----------------------------------------------------------------

int32_t TSCMaValve::InsertInCurve(const tCustomFunctionDescription& Function,
                                  teCurveTypeIds CurveType, teVMs Kind) {
    // Returns the id of the curve the valve is to refer to. A curve of the same series, type,
    // range and coefficients is reused and its row refreshed; otherwise a new row is appended
    // together with its measured points. Valves of a series can therefore share one curve.
    TStartFormatSettingsScope format;
    TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    // Fetched ahead of the search but used only if no equal curve is found.
    const int32_t candidate = db.GetMaxCurveID();
    const int32_t series = CurrentId(db.FOVSeries, "SeriesID");
    int32_t level = 0;
    // Searches from the top for the highest coefficient that is not 0. With k0 = 0.1, k1 = 0.9 and
    // zeros above, the level is 1; with k0 alone it stays 0, which marks a constant.
    for (int i = 9; i >= 1 && level == 0; --i)
        if (Function.k(i) != 0) level = i;
    // A constant is kept over the whole opening.
    const QVariant tmin = level > 0 ? Rounded(Function.Tmin()) : QVariant(0.0);
    const QVariant tmax = level > 0 ? Rounded(Function.Tmax()) : QVariant(1.0);

    QString filter;
    const auto add = [&filter](const QString& Condition) {
        StrFunc::AddToFilter(filter, Condition, true);
    };
    const int32_t type = Function.FunctionType();
    // The two polynomial types count as one in the search. The row found then takes the type of
    // the given function, since all fields are posted over it.
    add(type == fnPolynomial1 || type == fnPolynomial2
            ? QStringLiteral("(FunctionTypeId = 1) or (FunctionTypeId = 2)")
            : QStringLiteral("FunctionTypeId = %1").arg(type));
    add(QStringLiteral("SeriesID = %1").arg(series));
    add(QStringLiteral("CurveTypeID = %1").arg(int32_t(CurveType)));
    // An undefined limit has to match a null in the table, so it is written as a condition and not
    // left out.
    const auto bound = [](const char* Field, Extended Value) {
        return QString::fromLatin1(Field) + (IsAvail(Value)
                                                 ? QStringLiteral(" = ") + FilterNumber(Value)
                                                 : QStringLiteral(" = Null"));
    };
    add(bound("TMin", Function.Tmin()));
    add(bound("tMax", Function.Tmax()));
    // All ten coefficients are compared, the unused ones as 0, so a curve of lower degree is not
    // mistaken for one that has further terms.
    for (int i = 0; i < 10; ++i)
        add(QStringLiteral("k%1 = %2").arg(i).arg(FilterNumber(Function.k(i))));
    add(QStringLiteral("Ylog = %1").arg(Function.Ylog() ? 1 : 0));

    // One list of fields serves both the refreshed and the new row. A new row gets rounded
    // coefficients; a row that was found gets them unrounded, as the search compared them.
    const auto fields = [&](int32_t Id, bool RoundCoefficients) {
        std::vector<std::pair<const char*, QVariant>> f{{"CurveId", Id},
                                                        {"FunctionTypeId", type},
                                                        {"SeriesID", IdOf(series)},
                                                        {"tmin", tmin},
                                                        {"CurveTypeID", int32_t(CurveType)},
                                                        {"tmax", tmax}};
        static constexpr const char* cK[] = {"k0", "k1", "k2", "k3", "k4",
                                             "k5", "k6", "k7", "k8", "k9"};
        for (int i = 0; i < 10; ++i)
            f.emplace_back(cK[i],
                           RoundCoefficients ? Rounded(Function.k(i)) : Plain(Function.k(i)));
        f.emplace_back("PolyLevel", level);
        f.emplace_back("Ylog", Function.Ylog());
        // No fit errors are handed in with the function, so both are cleared, also in a row that
        // is reused.
        f.emplace_back("MeanError", cNull);
        f.emplace_back("MaxError", cNull);
        return f;
    };

    TYRKClientDataSet found;
    if (MCMaValve::LocateRow(db.FOVCurve, filter, found)) {
        const int32_t id = found.FieldByName(QStringLiteral("CurveId"))->AsInteger();
        // The change goes through the cursor that found the row, not through FOVCurve itself.
        found.Edit();
        PostFields(found, fields(id, false));
        // Leaves before the points are written: a reused curve keeps the measured points it
        // already has.
        return id;
    }
    db.FOVCurve->Append();
    PostFields(*db.FOVCurve, fields(candidate, true));
    // A new characteristic passes its lower limit to the dead angle control. InsertInDB reads that
    // control again after this call, so the two steps depend on their order.
    if (Kind == vmCharacteristic) FMCMaValve1->DeadAngle()->SetValue(Function.Tmin());
    // Points are stored only for a curve with a level above 0; a constant gets none.
    if (level > 0)
        for (const TPointSeries::TPoint& p : GetPointSeries(Kind)->Points()) {
            // Asked for anew in each round, after the point before has been posted, so that the
            // number takes that point into account.
            const int32_t point = db.GetMaxMeasurePointID(candidate);
            db.FOVCPoints->Append();
            PostFields(*db.FOVCPoints, {{"CurveId", candidate},
                                        {"MeasurePointId", point},
                                        {"x", double(p.X)},
                                        {"y", double(p.Y)}});
        }
    return candidate;
}

// Saves the edited valve always as a new row; outside copy mode the old row is deleted afterwards,
// so the id of a valve changes with each edit. The work runs in three steps: collect the row,
// check it, then write curves and valve. A false means that the record was refused with a warning
// before anything was written, while a failure during writing leaves as an exception.
bool TSCMaValve::InsertInDB(int32_t ValveId, bool CopyMode, int32_t SeriesTrimType) {
    TStartFormatSettingsScope format;
    TDataModuleVDB& db = *dmValveDB::DataModuleVDB();
    TMCMaValve* m = FMCMaValve1;
    tValveDescription& d = *m->GetValveDescription();

    // A valve whose post fails after its curves were written would leave
    // curves of no valve: everything written goes again.
    TWriteAllOrNothing transaction({db.FOVBase, db.FOVCurve, db.FOVCPoints});

    // Null in the row if no series is current, because IdOf turns the -1 into it further down.
    const int32_t series = CurrentId(db.FOVSeries, "SeriesID");
    SetCustomValues();
    const int32_t standard = CurrentId(db.FluvonStandard, "StandardId");

    // Only the nominal size also stores its value. For inlet, body and ratings the id is enough,
    // and what the lookup gives besides goes into the shared dummy.
    QVariant dnValue, unused;
    const int32_t dnId = GetDNIdByName(m->DNV()->GetText(), standard, dnValue);
    QVariant inlet = IdOf(GetDNIdByName(m->DNInlet()->GetText(), standard, unused));
    const QVariant body = IdOf(GetDNIdByName(m->DNBody()->GetText(), standard, unused));
    // An inlet as large as the valve is stored as null: with 7 for both, DNInlet stays empty. This
    // has to happen before the comparison with existing valves, which looks for null as well.
    if (!IsNull(inlet) && inlet.toInt() == dnId) inlet = cNull;
    const QVariant pn = IdOf(GetPNIdByName(m->PN()->GetText(), 1, unused));
    const QVariant pnClass = IdOf(GetPNIdByName(m->PNclass()->GetText(), 2, unused));
    const QVariant minPn = IdOf(GetPNIdByName(m->MinPN()->GetText(), 1, unused));
    const QVariant minPnClass = IdOf(GetPNIdByName(m->MinPNclass()->GetText(), 2, unused));

    // All entries start as null, and a column that nothing below sets is handed to the table as
    // null.
    std::array<QVariant, cValveColumns.size()> row;
    row[colPN] = pn;
    row[colKvs] = Rounded(m->kvs()->GetValue());
    row[colSeat] = Rounded(m->Seat()->GetValue());
    row[colDN] = dnId;
    row[colZ75] = Rounded(m->zy_75()->GetValue());
    row[colXT75] = Rounded(m->xt_75()->GetValue());
    row[colSeries] = IdOf(series);
    row[colFL2] = Rounded(m->fl2_75()->GetValue());
    row[colFD100] = Rounded(m->fd_75()->GetValue());
    row[colDNValue] = dnValue;
    row[colStroke] = Rounded(m->Stroke()->GetValue());
    row[colStrut] = Rounded(m->Strut()->GetValue());
    row[colDeadAngle] = Rounded(m->DeadAngle()->GetValue());
    row[colSndDN] = TextOf(m->SndDn());
    row[colFlag] = fParKelvo ? QStringLiteral("F") : QStringLiteral("U");
    // Only the whole part is kept, so the fraction for the time of day is dropped.
    row[colModified] = std::floor(CompCalcLink::Now());
    row[colKv100m] = Plain(m->kv100m()->GetValue());
    row[colCvs] = Plain(m->Cvs()->GetValue());
    row[colKC75] = Rounded(m->kc_75()->GetValue());
    row[colDNInlet] = inlet;
    row[colANSIClass] = pnClass;
    // The f and g values are taken as shown, so they are null while not in use. The checks below
    // rely on this to tell whether the user has given any.
    row[colF1Value] = DisplayNumber(m->f1());
    row[colF2Value] = DisplayNumber(m->f2());
    row[colDlaLiqValue] = DisplayNumber(m->dLaCoLiq());
    row[colG1Value] = DisplayNumber(m->g1());
    row[colG2Value] = DisplayNumber(m->g2());
    row[colDlaGasValue] = DisplayNumber(m->dLaCoGas());
    QVariant trim;
    GetTrimTypeNo(SeriesTrimType, trim);
    row[colTrimType] = trim;
    row[colUMaxNoCav] = Rounded(m->uMaxNoCav()->GetValue());
    row[colUMaxPartCav] = Rounded(m->uMaxPartCav()->GetValue());
    row[colUMaxCav] = Rounded(m->uMaxCav()->GetValue());
    row[colUMaxFlashing] = Rounded(m->uMaxFlashing()->GetValue());
    row[colCvRatio] = Rounded(m->phi0()->GetValue());
    row[colMinT] = Rounded(m->tMinValve()->GetValue());
    row[colMaxT] = Rounded(m->tMaxValve()->GetValue());
    row[colMaxP] = Rounded(m->pMaxValve()->GetValue());
    row[colHoles] = CountOf(m->n0());
    row[colHoleDiameter] = Rounded(m->dh()->GetValue());
    row[colMinPN] = minPn;
    row[colMinANSIClass] = minPnClass;
    row[colGlobeClass] = IndexId(m->GlobeClass());
    row[colValveClass] = IndexId(m->ValveClass());
    row[colHardened] = IndexId(m->HardClass());
    row[colActuatorType] = IndexId(m->ActuatorType());
    row[colShaft] = Rounded(m->Shaft()->GetValue());
    row[colSeatSupport] = Rounded(m->SeatSupport()->GetValue());
    row[colCn] = Plain(m->Cn()->GetValue());
    row[colAn] = Rounded(m->An()->GetValue());
    row[colFL2n] = Rounded(m->FL2n()->GetValue());
    row[colNSt] = CountOf(m->nSt());
    row[colLch] = Rounded(m->Lch()->GetValue());
    // The column names differ from the controls here: dpp1 takes the upper and dpp1Min the lower x
    // limit, dp the pressure limit, and the next two columns take df and dk.
    row[colDpp1] = Rounded(m->ValveXmax()->GetValue());
    row[colDpp1Min] = Rounded(m->ValveXmin()->GetValue());
    row[colDp] = Rounded(m->ValveDpmax()->GetValue());
    row[colBellowDiameter] = Rounded(m->df()->GetValue());
    row[colCageDiameter] = Rounded(m->dk()->GetValue());
    // Stored from 1, while the switch counts from 0: the first position becomes 1.
    row[colSeatSealing] = m->SeatSealing()->GetSwitchStatus() + 1;
    row[colModelCode] = TextOf(m->ModelCode());
    const auto threeWay = [](const TCustomCalcMultiSwitch* Switch) {
        // Position 0 means "not stated" and gives null; position 1 is stored as 0 and position 2
        // as 1. A plain 0 in the column is therefore a real answer.
        const int32_t i = Switch->GetSwitchStatus();
        return i > 0 ? QVariant(i - 1) : cNull;
    };
    row[colLowNoise] = threeWay(m->LowNoise());
    row[colAntiCav] = threeWay(m->AntiCav());
    row[colGUID] = TextOf(m->GUID());
    row[colRef1] = TextOf(m->Ref1());
    row[colRef2] = TextOf(m->Ref2());
    row[colDNBody] = body;

    const bool measuredChar = m->CharFunc()->GetChecked();
    const int32_t charIndex = m->CharacteristicType()->GetSwitchStatus();
    // The ids count from 1, the switch from 0, so position 2 gives 3. With a measured curve the
    // type comes from the description and not from the switch.
    row[colCharTypeID] = measuredChar ? int32_t(d.GetCharacteristicType()) + 1 : charIndex + 1;

    // Whether the insert is refused depends only on the curve switches, the
    // designs and the shown values: it is decided before any curve is
    // written, so that a refused record leaves the curve tables as they were.
    const int32_t liquid = m->LowNoiseDesignLiq()->GetSwitchStatus();
    const int32_t gas = m->LowNoiseDesignGas()->GetSwitchStatus();
    const bool liquidCurves = m->f1func()->GetChecked() || m->f2func()->GetChecked();
    const bool gasCurves = m->g1func()->GetChecked() || m->g2func()->GetChecked();
    // One of the two values is enough for the side to count as described by values.
    const bool liquidValues = !IsNull(row[colF1Value]) || !IsNull(row[colF2Value]);
    const bool gasValues = !IsNull(row[colG1Value]) || !IsNull(row[colG2Value]);
    // The comparison relies on the order of the enumerators: it covers lnSilentPack and every
    // design after it.
    if (liquid >= lnSilentPack && liquidCurves) {
        Warn(QStringLiteral("Schallarme Ausfuehrungen nicht zusammen mit F1- und F2-Kurven "
                            "erlaubt."));
        return false;
    }
    if (gas >= lnSilentPack && gasCurves) {
        Warn(QStringLiteral("Schallarme Ausfuehrungen nicht zusammen mit G1- und G2-Kurven "
                            "erlaubt."));
        return false;
    }
    // Only the design with a correction curve of its own excludes the values; the other designs
    // may stand beside them.
    if (liquid == lnUserDefined && liquidValues) {
        Warn(QStringLiteral("F1 und F2 nicht zusammen mit Schallkorrekturkurve erlaubt."));
        return false;
    }
    if (gas == lnUserDefined && gasValues) {
        Warn(QStringLiteral("G1 und G2 nicht zusammen mit Schallkorrekturkurve erlaubt."));
        return false;
    }
    // The search gets the entries of the row and not the controls, so it compares just what would
    // be stored, after rounding and with the inlet already cleared.
    const int32_t existing = GetOldValveId(
        series, row[colKvs], row[colCvs], row[colDN], row[colDNInlet], row[colDNBody], row[colPN],
        row[colCharTypeID], row[colSndDN], row[colSeat], row[colTrimType]);
    // When valve 12 is edited, a result of -1 or 12 goes on, because the row may match itself; 40,
    // or the 0 for several matches, is refused. When 12 is copied, 12 is refused too, since the
    // original stays and there would be two alike.
    if (existing != -1 && (existing != ValveId || CopyMode)) {
        Warn(Rtl::Translate(QStringLiteral("Ein Ventil mit diesen Kennwerten existiert bereits.")) +
             u'\r' +
             Rtl::Translate(
                 QStringLiteral("Gegebenenfalls \"Zusaetzliche Beschreibung\" aendern.")));
        return false;
    }

    // From here on the tables are written. A checked switch stores its curve and puts the id into
    // the column; an unchecked one leaves a null there.
    const auto curve = [&](TColumn Column, TCalcSwitch* Switch, teCurveTypeIds Type, teVMs Kind) {
        row[Column] = Switch->GetChecked()
                          ? QVariant(InsertInCurve(d.ValveFunction(Kind), Type, Kind))
                          : cNull;
    };
    curve(colCharacteristic, m->CharFunc(), ctValve, vmCharacteristic);
    if (measuredChar) {
        // Read again although the row already has a dead angle, because storing the characteristic
        // may just have changed the control. Here 0 counts as no dead angle and becomes null.
        const Extended deadAngle = m->DeadAngle()->GetValue();
        row[colDeadAngle] = deadAngle == 0 ? cNull : Rounded(deadAngle);
    } else {
        // Without a measured curve the column names a standard characteristic by a negative
        // number, which cannot be mistaken for a curve id: position 2 is stored as -3. It replaces
        // the null that the call above left.
        row[colCharacteristic] = -(charIndex + 1);
    }
    curve(colZYCurve, m->zyfunc(), ctZy, vmZy);
    curve(colXTCurve, m->xtfunc(), ctXt, vmXt);
    curve(colFL2Curve, m->fl2func(), ctFl2, vmFl2);
    curve(colKCCurve, m->kcfunc(), ctkc, vmKc);
    curve(colFDCurve, m->fdfunc(), ctFd, vmFd);
    curve(colF1Curve, m->f1func(), ctF1, vmF1);
    curve(colF2Curve, m->f2func(), ctF2, vmF2);
    curve(colG1Curve, m->g1func(), ctG1, vmG1);
    curve(colG2Curve, m->g2func(), ctG2, vmG2);
    curve(colSigmaMrCurve, m->Sigma_mrFunc(), ctSigma_mr, vmSigma_mr);
    // The sound columns follow the same idea: the two built-in designs have fixed negative
    // numbers, a user-defined one has the id of its stored curve, and any other has null.
    const auto sound = [&](int32_t Design, teCurveTypeIds Type, teVMs Kind) -> QVariant {
        switch (Design) {
        case lnSilentPack:
            return -3;
        case lnPerforatedPlug:
            return -2;
        case lnUserDefined:
            return InsertInCurve(d.ValveFunction(Kind), Type, Kind);
        default:
            return cNull;
        }
    };
    row[colGasSoundCurve] = sound(gas, ctGasSound, vmLowNoiseGas);
    row[colLiqSoundCurve] = sound(liquid, ctLiqSound, vmLowNoiseLiq);
    // A correction level only where no level exponents describe the noise.
    if (liquidValues || liquidCurves) row[colDlaLiqValue] = cNull;
    if (gasValues || gasCurves) row[colDlaGasValue] = cNull;

    const int32_t newId = db.GetMaxValveID();
    row[colValveId] = newId;
    db.FOVBase->Append();
    try {
        // Fields are found by name, so the columns may stand in another order in the table. A name
        // the table lacks ends in the handler below.
        for (std::size_t i = 0; i < cValveColumns.size(); ++i)
            db.FOVBase->FieldByName(QString::fromLatin1(cValveColumns[i]))->SetValue(row[i]);
        // Has to come between the setting of the columns and the post, while the row is still open
        // for changes.
        TDataModuleVDB::ApplySeriesData(*db.FOVBase, *db.FOVSeries, false);
        db.FOVBase->Post();
    } catch (...) {
        // The half-filled row is dropped first, so that the table is out of insert mode before the
        // exception goes on and the curves already written are taken back.
        db.FOVBase->Cancel();
        throw;
    }
    // Needs the posted row, as it is called with the new id. A negative result only warns: the
    // valve is kept and the saving goes on.
    if (!db.CheckFL2Xfz(newId))
        Warn(QStringLiteral("Es gilt nicht fuer alle Auslastungen FL² > xFz."));
    // The new row is posted first: the curves it shares with the edited row stay.
    if (!CopyMode) db.DeleteValveAndCurves(ValveId);
    InsertCustomInDB(newId, series, CopyMode, ValveId);
    // Everything written to the three tables so far becomes final only here, so any step that can
    // still fail has to stand above this line.
    transaction.Commit();
    return true;
}
