// The safety-valve entry document's database operations: the size and class
// lookups, the recognition of a valve the series has already, and the
// writing of the valve with its curves and measured points, all or nothing.
#include "modules/safetyvalves/SCMaSValve.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/DBWriteAllOrNothing.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/DMSiVDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"

#include <QLocale>

#include <cmath>
#include <utility>
#include <vector>

using DBCommon::PostFields;
using MathUtil::IsAvail;
using SCMaSValve::teCurveTypeIds;

namespace {

const QVariant cNull;

bool IsNull(const QVariant& Value) {
    return !Value.isValid() || Value.isNull();
}

// A value to 10 significant digits; null for the undefined value.
QVariant Rounded(Extended Value) {
    if (!IsAvail(Value)) return cNull;
    return double(MathUtil::RoundSignificant(Value, 10));
}

QVariant Plain(Extended Value) {
    return IsAvail(Value) ? QVariant(double(Value)) : cNull;
}

QVariant TextOf(const TCalcItem* Item) {
    const QString text = Item->GetText().trimmed();
    return text.isEmpty() ? cNull : QVariant(text);
}

// Numbers of filter texts in general format, with as many digits as it
// takes to give back the stored double exactly: fifteen digits would miss a
// curve of regression coefficients, so that saving it unchanged made a new
// curve without points and deleted the old one with them. The filter syntax
// reads a decimal point whatever the start-up format's separator (a comma
// would make "A0=0,25" fail or find nothing).
QString FilterNumber(Extended Value) {
    return QString::number(double(Value), 'g', QLocale::FloatingPointShortest);
}

// "Field=value" for the value as it is stored, "Field IS NULL" for the
// undefined value, which is stored as null.
QString EqualsStored(const QString& Field, const QVariant& Stored) {
    return IsNull(Stored) ? Field + QStringLiteral(" IS NULL")
                          : Field + u'=' + FilterNumber(Extended(Stored.toDouble()));
}

QString FilterNumber(const QVariant& Value) {
    if (Value.typeId() == QMetaType::Int || Value.typeId() == QMetaType::LongLong)
        return QString::number(Value.toLongLong());
    return FilterNumber(Extended(Value.toDouble()));
}

int32_t CurrentId(TClientDataSet* Table, const char* Field) {
    if (!Table || !Table->Active() || Table->IsEmpty()) return -1;
    TField* field = Table->FieldByName(QString::fromLatin1(Field));
    return field->IsNull() ? -1 : field->AsInteger();
}

// The id and value of the first row of Table with that name in the standard.
int32_t IdByName(TClientDataSet* Table, const char* NameField, const char* IdField,
                 const char* ValueField, const QString& Name, int32_t StandardId, QVariant& Value) {
    Value = cNull;
    if (!Table || !Table->Active()) return -1;
    TStartFormatSettingsScope format;
    // A cursor of its own leaves the table's filter, state and position as
    // they are.
    TYRKClientDataSet cursor;
    cursor.CloneCursor(Table, true);
    cursor.SetFilter(QStringLiteral("(StandardId=%1) and (%2=%3)")
                         .arg(StandardId)
                         .arg(QString::fromLatin1(NameField), DBCommon::FilterLiteral(Name)));
    cursor.SetFiltered(true);
    cursor.First();
    if (cursor.IsEmpty()) return -1;
    Value = cursor.FieldByName(QString::fromLatin1(ValueField))->Value();
    return cursor.FieldByName(QString::fromLatin1(IdField))->AsInteger();
}

} // namespace

// ---- lookups ----------------------------------------------------------------------------

int32_t TSCMaSValve::GetDNIdByName(const QString& Name, int32_t StandardId, QVariant& Value) {
    return IdByName(DMSiVDB::DataModuleSIVDB()->SIVDNTable, "DNName", "NominalDiameterId",
                    "DNValue", Name, StandardId, Value);
}

int32_t TSCMaSValve::GetPNIdByName(const QString& Name, int32_t StandardId, QVariant& Value) {
    return IdByName(DMSiVDB::DataModuleSIVDB()->SIVPNTable, "PNName", "PressureClassId", "PNValue",
                    Name, StandardId, Value);
}

void TSCMaSValve::AddToMyYRKFilter(const QString& Part) {
    if (!fMyYRKFilter.isEmpty()) fMyYRKFilter += QStringLiteral(" and ");
    fMyYRKFilter += u'(' + Part + u')';
}

QString TSCMaSValve::ValveFilter(int32_t SID, const QVariant& A0, const QVariant& DN1ID,
                                 const QVariant& DN2ID, const QVariant& TypeNo) {
    TStartFormatSettingsScope format;
    const auto equalsOrNull = [](const QString& Field, const QVariant& Value) {
        return IsNull(Value) ? Field + QStringLiteral(" IS NULL")
                             : Field + u'=' + FilterNumber(Value);
    };
    QString filter;
    StrFunc::AddToFilter(filter, QStringLiteral("SeriesID=") + QString::number(SID), true);
    StrFunc::AddToFilter(filter, equalsOrNull(QStringLiteral("A0"), A0), true);
    StrFunc::AddToFilter(filter, equalsOrNull(QStringLiteral("DN1"), DN1ID), true);
    StrFunc::AddToFilter(filter, equalsOrNull(QStringLiteral("DN2"), DN2ID), true);
    const QString typeNo = IsNull(TypeNo) ? QString() : TypeNo.toString();
    StrFunc::AddToFilter(filter,
                         typeNo.isEmpty()
                             ? QStringLiteral("TypNo IS NULL or TypNo=''")
                             : QStringLiteral("TypNo=") + DBCommon::FilterLiteral(typeNo),
                         true);
    return filter;
}

bool TSCMaSValve::ValveAlreadyExists(int32_t SID, const QVariant& A0, const QVariant& DN1ID,
                                     const QVariant& DN2ID, const QVariant& TypeNo) {
    // Over every valve, whatever the editor filters the table on, and on a
    // cursor of its own, so that the table stays on its current valve.
    TYRKClientDataSet valves;
    valves.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVValve, true);
    const bool found = valves.LocateViaFilter(ValveFilter(SID, A0, DN1ID, DN2ID, TypeNo), false);
    if (found)
        fValveAlreadyExistsValveID = valves.FieldByName(QStringLiteral("ValveId"))->AsInteger();
    return found;
}

// ---- writing ----------------------------------------------------------------------------

int32_t TSCMaSValve::InsertInCurve(const tCustomFunctionDescription& Description,
                                   int32_t CurveTypeID, const QString& Curvename, teAWs2 Kind) {
    TStartFormatSettingsScope format;
    TDataModuleSIVDB& db = *DMSiVDB::DataModuleSIVDB();
    const int32_t candidate = db.GetMaxCurveID();
    const int32_t series = CurrentId(db.SIVSerie, "SeriesID");
    int32_t level = 0;
    for (int i = 9; i >= 1 && level == 0; --i)
        if (Description.k(i) != 0) level = i;

    fMyYRKFilter.clear();
    const int32_t type = Description.FunctionType();
    // Both polynomial types compute the same curve.
    AddToMyYRKFilter(type == fnPolynomial1 || type == fnPolynomial2
                         ? QStringLiteral("(FunctionTypeID=1)or(FunctionTypeID=2)")
                         : QStringLiteral("FunctionTypeID=%1").arg(type));
    AddToMyYRKFilter(QStringLiteral("SeriesID=%1").arg(series));
    AddToMyYRKFilter(QStringLiteral("CurveTypeID=%1").arg(CurveTypeID));
    const Extended tmin = Description.Tmin();
    const Extended tmax = Description.Tmax();
    // The bounds and coefficients as they are written, so that a curve
    // saved before is found again.
    AddToMyYRKFilter(EqualsStored(QStringLiteral("TMin"), Rounded(tmin)));
    AddToMyYRKFilter(EqualsStored(QStringLiteral("tMax"), Rounded(tmax)));
    for (int i = 0; i < 10; ++i)
        AddToMyYRKFilter(EqualsStored(QStringLiteral("k%1").arg(i), Plain(Description.k(i))));
    AddToMyYRKFilter(QStringLiteral("Ylog=%1").arg(Description.Ylog() ? 1 : 0));

    const auto fields = [&](int32_t Id) {
        DBCommon::TFieldValues f{{"CurveID", Id},
                                 {"SeriesID", series > 0 ? QVariant(series) : cNull},
                                 {"CurveTypeID", CurveTypeID},
                                 {"FunctionTypeID", type},
                                 {"Curvename", Curvename},
                                 {"Tmin", Rounded(tmin)},
                                 {"Tmax", Rounded(tmax)}};
        static constexpr const char* cK[] = {"K0", "K1", "K2", "K3", "K4",
                                             "K5", "K6", "K7", "K8", "K9"};
        for (int i = 0; i < 10; ++i)
            f.emplace_back(cK[i], Plain(Description.k(i)));
        f.emplace_back("PolyLevel", level);
        f.emplace_back("Ylog", Description.Ylog());
        f.emplace_back("MeanError", cNull);
        f.emplace_back("MaxError", cNull);
        return f;
    };

    // An equal curve is reused as it is: other valves share it, and its
    // name and fit errors are theirs too. It is looked for over every curve,
    // whatever the editor filters the table on.
    {
        TYRKClientDataSet all;
        all.CloneCursor(db.SIVCurve, true);
        if (all.LocateViaFilter(fMyYRKFilter, false))
            return all.FieldByName(QStringLiteral("CurveID"))->AsInteger();
    }
    TYRKClientDataSet& curves = *db.SIVCurve;
    curves.Append();
    PostFields(curves, fields(candidate));
    for (const TPointSeries::TPoint& p : GetPointSeries(Kind)->Points()) {
        const int32_t point = db.GetMaxMeasurePointID(candidate);
        db.SIVCPoints->Append();
        PostFields(*db.SIVCPoints, {{"CurveId", candidate},
                                    {"MeasurePointId", point},
                                    {"x", double(p.X)},
                                    {"y", double(p.Y)}});
    }
    return candidate;
}

bool TSCMaSValve::InsertInDB(int32_t ValveId, bool CopyMode) {
    TDataModuleSIVDB& db = *DMSiVDB::DataModuleSIVDB();
    // A valve whose curves or points fail half-way would be a valve without
    // its curves or curves of no valve: everything written goes again.
    TWriteAllOrNothing transaction({db.SIVValve, db.SIVCurve, db.SIVCPoints});
    const bool written = DoInsertInDB(ValveId, CopyMode);
    if (written) transaction.Commit();
    return written;
}

bool TSCMaSValve::DoInsertInDB(int32_t ValveId, bool CopyMode) {
    TStartFormatSettingsScope format;
    TDataModuleSIVDB& db = *DMSiVDB::DataModuleSIVDB();
    TMCMaSValve* m = FMCMaSValve1;
    const tSIVDescription2& d = *m->GetSIVDescription();

    const int32_t series = CurrentId(db.SIVSerie, "SeriesID");
    const int32_t standard = CurrentId(db.FluvonStandard, "StandardId");

    const QVariant typeNo = TextOf(m->TypeNo());
    QVariant dn1Value, dn2Value, pn1Value, pn2Value;
    const int32_t dn1 = GetDNIdByName(m->DN1()->GetText(), standard, dn1Value);
    const int32_t dn2 = GetDNIdByName(m->DN2()->GetText(), standard, dn2Value);
    const int32_t pn1 = GetPNIdByName(m->PN1()->GetText(), standard, pn1Value);
    const int32_t pn2 = GetPNIdByName(m->PN2()->GetText(), standard, pn2Value);
    const QVariant a0 = Rounded(m->A0()->GetValue());

    // Refused before anything is written, so that a refused valve leaves the
    // curve table as it was.
    const bool exists = ValveAlreadyExists(series, a0, dn1, dn2, typeNo);
    if (exists && (fValveAlreadyExistsValveID != ValveId || CopyMode)) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Ein Ventil mit diesen Kennwerten existiert bereits.")) +
                u'\r' +
                Rtl::Translate(
                    QStringLiteral("Gegebenenfalls \"Zusaetzliche Bezeichnung\" aendern.")),
            mtWarning, {mbOK}, 0);
        return false;
    }

    const auto curve = [&](teAWs2 Kind) -> QVariant {
        if (!m->CurveSwitch(Kind)->GetChecked()) return cNull;
        return InsertInCurve(*d.GetAlphaWFunction(Kind), SCMaSValve::CurveTypeOf(Kind), QString(),
                             Kind);
    };
    const QVariant hLiqPoly = curve(aw2hLiq);
    const QVariant hGasPoly = curve(aw2hGas);
    const QVariant aLiqPoly = curve(aw2pLiq);
    const QVariant aGasPoly = curve(aw2pGas);
    const auto lift = [&](teAWs2 Kind) -> QVariant {
        if (!m->CurveSwitch(Kind)->GetChecked()) return cNull;
        return Plain(d.GetAlphaWFunction(Kind)->Tmax());
    };

    const int32_t newId = db.GetMaxValveID();
    TYRKClientDataSet& valves = *db.SIVValve;
    valves.Append();
    PostFields(valves, {{"ValveId", newId},
                        {"SeriesID", series > 0 ? QVariant(series) : cNull},
                        {"TypNo", typeNo},
                        {"PN1", pn1},
                        {"PN2", pn2},
                        {"DN1", dn1},
                        {"DN2", dn2},
                        {"AlphaWLiquid", Rounded(m->AlphaWL()->GetValue())},
                        {"AlphaWGas", Rounded(m->AlphaWG()->GetValue())},
                        {"A0", a0},
                        {"pMin", Rounded(m->pMin()->GetValue())},
                        {"pMax", Rounded(m->pMax()->GetValue())},
                        {"PA0_P0", Rounded(m->pap0()->GetValue())},
                        {"H_D0Liq", lift(aw2hLiq)},
                        {"H_D0Gas", lift(aw2hGas)},
                        {"ALiqPoly", aLiqPoly},
                        {"AGasPoly", aGasPoly},
                        {"HLiqPoly", hLiqPoly},
                        {"HGasPoly", hGasPoly},
                        {"DN1Value", dn1Value},
                        {"DN2Value", dn2Value},
                        {"PN1Value", pn1Value},
                        {"PN2Value", pn2Value},
                        {"KAPILiq", Rounded(m->kAPIL()->GetValue())},
                        {"KAPIGas", Rounded(m->kAPIG()->GetValue())},
                        {"Flag", fParKelvo ? cNull : QVariant(QStringLiteral("U"))},
                        {"Modified", double(std::floor(CompCalcLink::Now()))},
                        {"API526Orifice", TextOf(m->API526Orifice())},
                        {"GUID", TextOf(m->GUID())},
                        {"Ref1", TextOf(m->Ref1())},
                        {"Ref2", TextOf(m->Ref2())}});
    // The new row is posted first: the curves it shares with the old one stay.
    if (!CopyMode) db.DeleteValveAndCurves(ValveId);
    return true;
}
