#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMSiVDB.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/RecordSwitchAids.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <type_traits>
#include <variant>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace UDBSafetyValvesInterface {

constinit const TResourceString rsSafetyValveCurveError{
    u"rsSafetyValveCurveError", u"Falsches Dateiformat beim Lesen der Sicherheitsventilkurven."};

} // namespace UDBSafetyValvesInterface

namespace {

// ---- database fields: empty or unreadable fields never raise ----

using UDBInterface::AsInt;
using UDBInterface::FieldOf;
using UDBInterface::IsEmpty;
using UDBInterface::Str;

// Undefined when empty or unreadable.
Extended Float(const TDataSet* DataSet, const QString& Name) {
    Extended value;
    UDBInterface::GetFromDataBase(value, FieldOf(DataSet, Name));
    return value;
}

Extended Float(const TDataSet* DataSet, const char* Name) {
    return Float(DataSet, QLatin1String(Name));
}

// Empty when the field is empty, else as AsInt.
int32_t Int(const TDataSet* DataSet, const char* Name, int32_t Empty) {
    return IsEmpty(FieldOf(DataSet, Name)) ? Empty : AsInt(DataSet, Name, Empty);
}

bool Bool(const TDataSet* DataSet, const char* Name) {
    const TField* field = FieldOf(DataSet, Name);
    try {
        return !IsEmpty(field) && field->AsBoolean();
    } catch (const std::exception&) {
        return false;
    }
}

// The first character of the field; a blank when empty or unreadable.
QChar FirstChar(const TDataSet* DataSet, const char* Name) {
    const QString text = Str(DataSet, Name);
    return text.isEmpty() ? QChar(u' ') : text.at(0);
}

// A new record's time stamp comes from the documents' clock, so that a
// document holding a new record is stored alike under a fixed clock.
TDateTime Now() {
    return CompCalcLink::Now();
}

void SetFilter(TClientDataSet* Table, const QString& Filter) {
    Table->SetFiltered(false);
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

// The field of the row of Table whose Key is Id; an invalid variant for none.
QVariant LookupOf(TClientDataSet* Table, const char* Key, int32_t Id, const char* Field) {
    if (Id < 0) return {};
    const QVariant v = Table->Lookup(QLatin1String(Key), Id, QLatin1String(Field));
    return v.isNull() ? QVariant() : v;
}

Extended FloatOf(const QVariant& Value) {
    bool ok = false;
    const double v = Value.toDouble(&ok);
    return ok && Value.isValid() ? Extended(v) : NA();
}

// Reads the curve list of a component stream into Curves, one entry per
// curve. An entry that cannot be read leaves its curve invalid, shows the
// format message when Report is set and ends the reading of entries; the
// rest of the object still reads.
void ReadCurves(TReader& Reader, std::span<tCustomFunctionDescription* const> Curves, bool Report) {
    Reader.ReadListBegin();
    UDBInterface::ReadListEntries(
        Reader, int64_t(Curves.size()), [&](int64_t i) { Curves[size_t(i)]->ReadEntry(Reader); },
        [&](int64_t i) {
            Curves[size_t(i)]->SetValid(false);
            if (Report)
                YRKComCtrls::YRKMessageDlg(
                    UDBSafetyValvesInterface::rsSafetyValveCurveError.Text() + u'\r' +
                        UDBInterface::rsFormatError.Text(),
                    mtInformation, {mbOK}, 0);
        });
}

} // namespace

// ---------------------------------------------------------------------------
// Curves

tAlphaWFunctionDescription2::tAlphaWFunctionDescription2(int32_t APropertyId, QObject* AOwner)
    : tCustomFunctionDescription(APropertyId, AOwner) {}

tAlphaWFunctionDescription2::~tAlphaWFunctionDescription2() = default;

void tAlphaWFunctionDescription2::Load(int32_t ID) {
    fCurveID = ID;
    TMultiReadExclusiveWriteSynchronizer& sync = DMSiVDB::ThreadSyncSIVDB();
    TSyncWriteLocker lock(sync);
    TClientDataSet* curves = DMSiVDB::DataModuleSIVDB()->SIVCurve;
    const bool found = curves->Active() && curves->Locate(QStringLiteral("CurveID"), ID);
    if (found) {
        TSyncReadLocker read(sync);
        for (int i = 0; i < 10; ++i) {
            const QString name = QStringLiteral("K%1").arg(i);
            const TField* field = FieldOf(curves, name);
            Setk(i, field && IsEmpty(field) ? 0 : Float(curves, name));
        }
        SetYlog(Bool(curves, "Ylog"));
        SetTmax(Float(curves, "Tmax"));
        SetTmin(Float(curves, "Tmin"));
        SetFunctionType(FunctionTypeOf(Int(curves, "FunctionTypeID", 0)));
    }
    SetValid(found);
}

void tAlphaWFunctionDescription2::LoadByHand(Extended k0, Extended k1, Extended k2, Extended k3,
                                             Extended k4, Extended k5, Extended k6, Extended k7,
                                             Extended k8, Extended k9, bool yLog, Extended tMax,
                                             Extended tMin, int32_t FunctionType) {
    const Extended k[] = {k0, k1, k2, k3, k4, k5, k6, k7, k8, k9};
    for (int i = 0; i < 10; ++i)
        Setk(i, k[i]);
    SetYlog(yLog);
    SetTmax(tMax);
    SetTmin(tMin);
    SetFunctionType(FunctionTypeOf(FunctionType));
    SetValid(true);
}

tAlphaWFunctionDescription::tAlphaWFunctionDescription(int32_t APropertyId, QObject* AOwner)
    : tCustomFunctionDescription(APropertyId, AOwner) {}

tAlphaWFunctionDescription::~tAlphaWFunctionDescription() = default;

// ---------------------------------------------------------------------------
// The record

tSIVDescription2::tSIVDescription2(QObject* AOwner)
    : QObject(AOwner), fInfo(std::make_unique<TStringList>()),
      fInfoE(std::make_unique<TStringList>()) {
    for (size_t i = 0; i < fAlphaWFunctions.size(); ++i)
        fAlphaWFunctions[i] = std::make_unique<tAlphaWFunctionDescription2>(int32_t(i));
    Clear();
}

tSIVDescription2::~tSIVDescription2() = default;

void tSIVDescription2::StornoCurves() {
    for (const auto& curve : fAlphaWFunctions)
        curve->Storno();
}

void tSIVDescription2::Clear() {
    StornoCurves();
    for (Extended* v :
         {&fDNValve1, &fDNValve2, &fPNValve1, &fPNValve2, &fAlphaWL, &fAlphaWG, &fkASMEL, &fkASMEG,
          &fmaxdp2, &fA0, &fhL, &fhG, &fpap0, &fpmin, &fpmax, &ftmin, &ftmax})
        *v = NA();
    fInfo->Clear();
    fInfoE->Clear();
    fSIVFound = false;
    for (QString* s : {&fSIVValveName, &fManufacturer, &fSeries, &fDNv1, &fDNv2, &fPNv1, &fPNv2,
                       &fGUID, &fRef1, &fRef2, &fStandard, &fTypeNo})
        s->clear();
    fSIVValveId = -1;
    for (bool* b : {&fGas, &fLiquid, &fWater, &fSaturatedSteam, &fOverheatedSteam, &fCorrosive,
                    &fHotWater, &fHeatTransfer, &fCleanService})
        *b = false;
    for (int32_t* id : {&fCharIDLiq, &fCharIDGas, &fDIN1092ID, &fOtherDINID, &fASME165ID})
        *id = -1;
    fAPI526Type = 0;
    fConnection = 0;
    fAPI526Orifice = u' ';
    fAPI526 = false;
    fPRVType = 0;
    fBellows = 0;
    fKelvoFlag = u'U';
    fModified = Now();
}

void tSIVDescription2::SetInfo(TStringList* Value) {
    if (Value) fInfo->Assign(*Value);
}

void tSIVDescription2::SetInfoE(TStringList* Value) {
    if (Value) fInfoE->Assign(*Value);
}

QString tSIVDescription2::BuildValveName() const {
    return TDataModuleSIVDB::DoBuildValveName(fA0, fDNv1, fDNv2, fTypeNo);
}

// ---- the lookup ----

void tSIVDescription2::LocateSIV(int32_t AManufacturerId, int32_t ASeriesId, int32_t ASIVValveId,
                                 int32_t ASIVMaterialId, const QString& AManufacturer,
                                 const QString& ASeries, const QString& ASIV,
                                 const QString& AMaterial, bool /*Confirmation*/) {
    TDataModuleSIVDB* dm = DMSiVDB::DataModuleSIVDB();
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    try {
        fSIVValveName = ASIV;
        fManufacturer = AManufacturer;
        fSeries = ASeries;
        fMaterial = AMaterial;
        fSIVFound = dm->SIVManufacturer->Locate(QStringLiteral("ManufacturerID"), AManufacturerId);
        if (!fSIVFound) {
            fManufacturerID = -1;
            fSIVValveId = fSeriesID = fMaterialID = -1;
        } else {
            fManufacturerID = AManufacturerId;
            SetFilter(dm->SIVSerie, QStringLiteral("ManufacturerID=%1").arg(AManufacturerId));
            fSIVFound = dm->SIVSerie->Locate(QStringLiteral("SeriesID"), ASeriesId);
            if (!fSIVFound) {
                fSIVValveId = fSeriesID = fMaterialID = -1;
            } else {
                fSeriesID = ASeriesId;
                ReadSeries();
            }
        }
        if (fSIVFound) {
            ReadMaterial(ASeriesId, ASIVMaterialId);
            SetFilter(dm->SIVValve, QStringLiteral("SeriesID=%1").arg(ASeriesId));
            fSIVFound = dm->SIVValve->Locate(QStringLiteral("ValveId"), ASIVValveId);
            if (!fSIVFound) fSIVValveId = -1;
        }
        if (fSIVFound) {
            fSIVValveId = ASIVValveId;
            ReadValve();
        } else {
            fSIVValveId = -1;
            StornoCurves();
        }
    } catch (...) {
        fSIVFound = false;
        StornoCurves();
        throw;
    }
}

void tSIVDescription2::ReadSeries() {
    TDataModuleSIVDB* dm = DMSiVDB::DataModuleSIVDB();
    const TClientDataSet* serie = dm->SIVSerie;
    const int32_t standard = Int(serie, "StandardId", -1);
    const QVariant name = LookupOf(dm->FluvonStandard, "StandardId", standard, "StandardName");
    fStandard = name.isValid() ? name.toString() : QString();
    fInfo->SetText(Str(serie, "Info"));
    fInfoE->SetText(Str(serie, "InfoE"));
    fLiquid = Bool(serie, "Liquid");
    fGas = Bool(serie, "Gas");
    fWater = Bool(serie, "Water");
    fSaturatedSteam = Bool(serie, "SaturatedSteam");
    fOverheatedSteam = Bool(serie, "OverheatedSteam");
    fCorrosive = Bool(serie, "Corrosive");
    fHotWater = Bool(serie, "HotWater");
    fHeatTransfer = Bool(serie, "HeatTransfer");
    fCleanService = Bool(serie, "CleanService");
    fCharIDLiq = Int(serie, "CharIdLiq", 0);
    fCharIDGas = Int(serie, "CharIdGas", 0);
    const int32_t type = Int(serie, "Type", 0);
    fAPI526 = Int(serie, "API526", 0) != 0;
    fAPI526Type = fAPI526 ? type : 0;
    fPRVType = type;
    fBellows = Int(serie, "Bellows", 0);
    fConnection = Int(serie, "Connection", 0);
}

void tSIVDescription2::ReadMaterial(int32_t ASeriesId, int32_t ASIVMaterialId) {
    TDataModuleSIVDB* dm = DMSiVDB::DataModuleSIVDB();
    TClientDataSet* cross = dm->SIVMatCross;
    SetFilter(cross, QStringLiteral("SeriesID=%1").arg(ASeriesId));
    if (!cross->Locate(QStringLiteral("MaterialId"), ASIVMaterialId)) {
        fMaterialID = -1;
        ftmin = ftmax = NA();
        fDIN1092ID = fOtherDINID = fASME165ID = -1;
        return;
    }
    fMaterialID = ASIVMaterialId;
    fMaterial = dm->GetTranslatedMaterialName(ASIVMaterialId);
    // The name lookup leaves the material table on the material; a material
    // the table lacks has no groups (the row it stands on is another's).
    TClientDataSet* material = dm->SIVMaterial;
    const bool onMaterial =
        !material->IsEmpty() && Int(material, "MaterialId", -1) == ASIVMaterialId;
    fDIN1092ID = onMaterial ? Int(material, "DIN1092ID", -1) : -1;
    fOtherDINID = onMaterial ? Int(material, "OtherDINID", -1) : -1;
    fASME165ID = onMaterial ? Int(material, "ASME165ID", -1) : -1;
    ftmax = Float(cross, "tMax");
    ftmin = Float(cross, "tMin");
}

void tSIVDescription2::ReadValve() {
    TDataModuleSIVDB* dm = DMSiVDB::DataModuleSIVDB();
    TYRKClientDataSet* valve = dm->SIVValve;
    fSIVValveName = dm->BuildValveName(*valve);
    fManufacturer = Str(dm->SIVManufacturer, "ManufacturerName");
    fSeries = Str(dm->SIVSerie, "SeriesName");

    dm->SIVDNTable->SetFiltered(false);
    const auto size = [&](int32_t Id, QString& Text, Extended& Value) {
        const QVariant name = LookupOf(dm->SIVDNTable, "NominalDiameterId", Id, "DNName");
        Text = name.isValid() ? name.toString() : QString();
        Value = FloatOf(LookupOf(dm->SIVDNTable, "NominalDiameterId", Id, "DNValue"));
    };
    const int32_t dn1 = Int(valve, "DN1", 0);
    const int32_t dn2 = Int(valve, "DN2", -1);
    size(dn2, fDNv2, fDNValve2);
    size(dn1 > 0 ? dn1 : dn2, fDNv1, fDNValve1);
    const auto rating = [&](int32_t Id, QString& Text, Extended& Value) {
        const QVariant name = LookupOf(dm->SIVPNTable, "PressureClassId", Id, "PNName");
        Text = name.isValid() ? name.toString() : QString();
        Value = FloatOf(LookupOf(dm->SIVPNTable, "PressureClassId", Id, "PNValue"));
    };
    rating(Int(valve, "PN1", -1), fPNv1, fPNValve1);
    rating(Int(valve, "PN2", -1), fPNv2, fPNValve2);

    fAlphaWL = Float(valve, "AlphaWLiquid");
    fAlphaWG = Float(valve, "AlphaWGas");
    fkASMEL = Float(valve, "KAPILiq");
    fkASMEG = Float(valve, "KAPIGas");
    fmaxdp2 = Float(valve, "Ref1");
    fA0 = Float(valve, "A0");
    fpap0 = Float(valve, "PA0_P0");
    fpmin = Float(valve, "pMin");
    fpmax = Float(valve, "pMax");
    fTypeNo = Str(valve, "TypNo");
    fAPI526Orifice = fAPI526Type < 1 ? QChar(u' ') : FirstChar(valve, "API526Orifice");
    fGUID = Str(valve, "GUID");
    fRef1 = Str(valve, "Ref1");
    fRef2 = Str(valve, "Ref2");
    fModified = Now();
    const TField* modified = FieldOf(valve, "Modified");
    try {
        if (!IsEmpty(modified)) fModified = modified->AsDateTime();
    } catch (const std::exception&) {
    }
    fKelvoFlag = FirstChar(valve, "Flag");

    fAlphaWFunctions[aw2hLiq]->Load(Int(valve, "HLiqPoly", 0));
    fAlphaWFunctions[aw2hGas]->Load(Int(valve, "HGasPoly", 0));
    fAlphaWFunctions[aw2pLiq]->Load(Int(valve, "ALiqPoly", 0));
    fAlphaWFunctions[aw2pGas]->Load(Int(valve, "AGasPoly", 0));
    // The largest relative lift of the lift curve times the seat diameter.
    const auto lift = [&](teAWs2 Curve) {
        const tAlphaWFunctionDescription2& c = *fAlphaWFunctions[Curve];
        return c.Valid() && AreAvail({c.Tmax(), fA0})
                   ? c.Tmax() * 2 * std::sqrt(fA0 / std::numbers::pi_v<Extended>)
                   : NA();
    };
    fhL = lift(aw2hLiq);
    fhG = lift(aw2hGas);
}

// ---- curves ----

Extended tSIVDescription2::GetCurveValue(teAWs2 Index, bool& OutOfRange, Extended v) const {
    const tAlphaWFunctionDescription2* c = GetAlphaWFunction(Index);
    return fSIVFound && c && c->Valid() ? c->CurveValue(OutOfRange, v) : NA();
}

Extended tSIVDescription2::GetInvCurveValue(teAWs2 Index, bool& OutOfRange, Extended v) const {
    const tAlphaWFunctionDescription2* c = GetAlphaWFunction(Index);
    return fSIVFound && c && c->Valid() ? c->InvCurveValue(OutOfRange, v) : NA();
}

bool tSIVDescription2::GetCurveValid(teAWs2 Index) const {
    const tAlphaWFunctionDescription2* c = GetAlphaWFunction(Index);
    if (!c || !c->Valid()) return false;
    const taPolynom& k = c->Coefficients();
    return std::any_of(k.begin(), k.end(), [](Extended x) { return x != 0; });
}

Extended tSIVDescription2::GetCurveMin(teAWs2 Index) const {
    const tAlphaWFunctionDescription2* c = GetAlphaWFunction(Index);
    return c && c->Valid() ? c->Tmin() : NA();
}

Extended tSIVDescription2::GetCurveMax(teAWs2 Index) const {
    const tAlphaWFunctionDescription2* c = GetAlphaWFunction(Index);
    return c && c->Valid() ? c->Tmax() : NA();
}

void tSIVDescription2::SetAlphaWFunction(teAWs2 Index, const tAlphaWFunctionDescription2* Value) {
    tAlphaWFunctionDescription2* c = GetAlphaWFunction(Index);
    if (!Value || !c || Value == c) return;
    c->Assign(Value);
}

// ---- calculation files ----

// The attributes of the record in the order of the file.
struct TSIVDescription2FileForm {
    using D = tSIVDescription2;
    using TField = std::variant<QString D::*, bool D::*, Extended D::*, int32_t D::*,
                                TDateTime D::*, QChar D::*, std::unique_ptr<TStringList> D::*>;
    struct TAttribute {
        const char* Name;
        TField Field;
    };
    static std::span<const TAttribute> Attributes() {
        static const TAttribute attributes[] = {
            {"SIVValveName", &D::fSIVValveName},
            {"Manufacturer", &D::fManufacturer},
            {"Series", &D::fSeries},
            {"Material", &D::fMaterial},
            {"SIVFound", &D::fSIVFound},
            {"DNValve1", &D::fDNValve1},
            {"DNValve2", &D::fDNValve2},
            {"DNv1", &D::fDNv1},
            {"DNv2", &D::fDNv2},
            {"PNValve1", &D::fPNValve1},
            {"PNValve2", &D::fPNValve2},
            {"PNv1", &D::fPNv1},
            {"PNv2", &D::fPNv2},
            {"AlphaWL", &D::fAlphaWL},
            {"AlphaWG", &D::fAlphaWG},
            {"kASMEL", &D::fkASMEL},
            {"kASMEG", &D::fkASMEG},
            {"maxdp2", &D::fmaxdp2},
            {"A0", &D::fA0},
            {"hL", &D::fhL},
            {"hG", &D::fhG},
            {"pap0", &D::fpap0},
            {"pMin", &D::fpmin},
            {"pMax", &D::fpmax},
            {"tmin", &D::ftmin},
            {"tmax", &D::ftmax},
            {"Gas", &D::fGas},
            {"Liquid", &D::fLiquid},
            {"Water", &D::fWater},
            {"SaturatedSteam", &D::fSaturatedSteam},
            {"OverheatedSteam", &D::fOverheatedSteam},
            {"Corrosive", &D::fCorrosive},
            {"HotWater", &D::fHotWater},
            {"HeatTransfer", &D::fHeatTransfer},
            {"CleanService", &D::fCleanService},
            {"CharIDLiq", &D::fCharIDLiq},
            {"CharIDGas", &D::fCharIDGas},
            {"DIN1092ID", &D::fDIN1092ID},
            {"OtherDINID", &D::fOtherDINID},
            {"ASME165ID", &D::fASME165ID},
            {"API526Type", &D::fAPI526Type},
            {"Connection", &D::fConnection},
            {"API526Orifice", &D::fAPI526Orifice},
            {"API526", &D::fAPI526},
            {"PRVType", &D::fPRVType},
            {"Bellows", &D::fBellows},
            {"GUID", &D::fGUID},
            {"Ref1", &D::fRef1},
            {"Ref2", &D::fRef2},
            {"Info", &D::fInfo},
            {"InfoE", &D::fInfoE},
            {"Standard", &D::fStandard},
            {"TypeNo", &D::fTypeNo},
            {"MaterialID", &D::fMaterialID},
            {"SIVValveId", &D::fSIVValveId},
            {"SeriesID", &D::fSeriesID},
            {"ManufacturerID", &D::fManufacturerID},
            {"Modified", &D::fModified},
            {"KelvoFlag", &D::fKelvoFlag},
        };
        return attributes;
    }
    static QString Item(size_t Index) { return QStringLiteral("Item_%1").arg(Index); }
};

void tSIVDescription2::Assign(const QObject* Source) {
    using F = TSIVDescription2FileForm;
    using D = tSIVDescription2;
    if (!Source) return;
    const auto* s = qobject_cast<const tSIVDescription2*>(Source);
    if (!s)
        throw EInvalidCast(QStringLiteral("tSIVDescription2::Assign: %1 is no tSIVDescription2")
                               .arg(QLatin1String(Source->metaObject()->className())));
    if (s == this) return;
    for (size_t i = 0; i < fAlphaWFunctions.size(); ++i)
        SetAlphaWFunction(teAWs2(i), s->fAlphaWFunctions[i].get());
    // The file holds every value; the database ids stay this record's own.
    const int32_t ids[] = {fSIVValveId, fSeriesID, fMaterialID, fManufacturerID};
    for (const F::TAttribute& a : F::Attributes())
        std::visit(
            [&](const auto& Field) {
                using T = std::decay_t<decltype(Field)>;
                if constexpr (std::is_same_v<T, std::unique_ptr<TStringList> D::*>)
                    (this->*Field)->Assign(*(s->*Field));
                else
                    this->*Field = s->*Field;
            },
            a.Field);
    fSIVValveId = ids[0];
    fSeriesID = ids[1];
    fMaterialID = ids[2];
    fManufacturerID = ids[3];
}

void tSIVDescription2::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    using F = TSIVDescription2FileForm;
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    RecordSwitchAids::ForEachAttribute<F>([&](const QString& name, const auto& Field) {
        if constexpr (RecordSwitchAids::cPlainAttribute<
                          std::remove_reference_t<decltype(this->*Field)>>)
            RecordSwitchAids::SaveAttribute(f, ATag, name, this->*Field);
        else // a list's text
            f.AddStrAttr(ATag, name, (this->*Field)->Text());
    });
    TQorBinaryTag* list = f.AddTag(ATag, QStringLiteral("AlphaWFunctionList"), nullptr, true, true);
    for (size_t i = 0; i < fAlphaWFunctions.size(); ++i) {
        tAlphaWFunctionDescription2& c = *fAlphaWFunctions[i];
        c.SaveToItemTag(f, f.AddTag(list, F::Item(i), &c, true, false));
    }
}

void tSIVDescription2::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    using F = TSIVDescription2FileForm;
    if (!AFile || !ATag) return;
    TFQFile& f = *AFile;
    // A whole number beyond 32 bits keeps the field.
    RecordSwitchAids::ForEachAttribute<F>([&](const QString& name, const auto& Field) {
        if constexpr (RecordSwitchAids::cPlainAttribute<
                          std::remove_reference_t<decltype(this->*Field)>>)
            RecordSwitchAids::LoadAttribute(f, ATag, name, this->*Field);
        else // a list's text
            (this->*Field)->SetText(f.AttributeAsString(ATag, name, QString(), true));
    });
    TQorBinaryTag* list =
        f.FindFirstTag(ATag, QStringLiteral("AlphaWFunctionList"), nullptr, false, true);
    for (size_t i = 0; i < fAlphaWFunctions.size(); ++i) {
        tAlphaWFunctionDescription2& c = *fAlphaWFunctions[i];
        TQorBinaryTag* item =
            list ? f.FindFirstTag(list, F::Item(i), nullptr, false, true) : nullptr;
        if (!item) {
            c.Storno();
            continue;
        }
        c.LoadFromItemTag(f, item);
    }
}

// ---- component streams ----

void tSIVDescription2::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("AlphaWFunction"), [this](TReader& r) { ReadAlphaWFunctions(r); },
        [this](TWriter& w) { WriteAlphaWFunctions(w); }, true);
}

void tSIVDescription2::ReadAlphaWFunctions(TReader& Reader) {
    std::array<tCustomFunctionDescription*, aw2pGas + 1> curves{};
    for (size_t i = 0; i < curves.size(); ++i)
        curves[i] = fAlphaWFunctions[i].get();
    ReadCurves(Reader, curves, true);
}

void tSIVDescription2::WriteAlphaWFunctions(TWriter& Writer) const {
    Writer.WriteListBegin();
    for (const auto& curve : fAlphaWFunctions)
        curve->WriteEntry(Writer);
    Writer.WriteListEnd();
}

// ---------------------------------------------------------------------------
// The older record

tSIVDescription::tSIVDescription(QObject* AOwner)
    : QObject(AOwner), fInfo(std::make_unique<TStringList>()) {
    for (size_t i = 0; i < fAlphaWFunctions.size(); ++i)
        fAlphaWFunctions[i] = std::make_unique<tAlphaWFunctionDescription>(int32_t(i));
}

tSIVDescription::~tSIVDescription() = default;

void tSIVDescription::SetInfo(TStringList* Value) {
    if (Value) fInfo->Assign(*Value);
}

void tSIVDescription::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("AlphaWFunction"), [this](TReader& r) { ReadAlphaWFunctions(r); },
        [](TWriter& w) {
            // The record's curves are no longer kept: placeholders only.
            tAlphaWFunctionDescription placeholder(-1);
            for (int k = 0; k < 10; ++k)
                placeholder.Setk(k, NA());
            placeholder.SetTmax(NA());
            placeholder.SetTmin(NA());
            w.WriteListBegin();
            for (int i = 0; i <= awGas; ++i)
                placeholder.WriteEntry(w);
            w.WriteListEnd();
        },
        true);
}

void tSIVDescription::ReadAlphaWFunctions(TReader& Reader) {
    std::array<tCustomFunctionDescription*, awGas + 1> curves{};
    for (size_t i = 0; i < curves.size(); ++i)
        curves[i] = fAlphaWFunctions[i].get();
    ReadCurves(Reader, curves, false);
}

// ---------------------------------------------------------------------------
// TSIVDataMultiSwitch2

TSIVDataMultiSwitch2::TSIVDataMultiSwitch2(QObject* AOwner)
    : TDataListSwitch(AOwner), fSIVDescription(std::make_unique<tSIVDescription>()),
      fOwnSIVDescription2(std::make_unique<tSIVDescription2>()) {}

TSIVDataMultiSwitch2::~TSIVDataMultiSwitch2() = default;

const TClassInfo* TSIVDataMultiSwitch2::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TSIVDataMultiSwitch2>(TDataListSwitch::ClassInfo());
    return &info;
}

tSIVDescription2* TSIVDataMultiSwitch2::GetSIVDescription2() const {
    return RecordSwitchAids::Record(
        *this, [](const TSIVDataMultiSwitch2& s) { return s.GetSIVDescription2(); },
        fSiVDescription2, fOwnSIVDescription2.get());
}

void TSIVDataMultiSwitch2::SetSIVDescription2(tSIVDescription2* Value) {
    RecordSwitchAids::SetRecord(
        *this, [](TSIVDataMultiSwitch2& s, tSIVDescription2* v) { s.SetSIVDescription2(v); },
        fSiVDescription2, fOwnSIVDescription2.get(), Value);
}

bool TSIVDataMultiSwitch2::GetFromDataBase() const {
    return GetSIVDescription2()->GetSIVFound();
}

void TSIVDataMultiSwitch2::Assign(const QObject* Source) {
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    GetSIVDescription2()->SetSIVFound(false);
    TDataListSwitch::Assign(Source);
    if (const auto* other = qobject_cast<const TSIVDataMultiSwitch2*>(Source))
        GetSIVDescription2()->Assign(other->GetSIVDescription2());
}

void TSIVDataMultiSwitch2::Storno() {
    TDataListSwitch::Storno();
    GetSIVDescription2()->Clear();
}

void TSIVDataMultiSwitch2::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    RecordSwitchAids::SaveSwitch(*this, AFile, ATag, QStringLiteral("SIVDescription2"),
                                 GetSIVDescription2());
}

void TSIVDataMultiSwitch2::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    RecordSwitchAids::LoadSwitch(*this, AFile, ATag, QStringLiteral("SIVDescription2"),
                                 GetSIVDescription2(), false);
}

namespace {

// Files and streams create the switch again by its class name.
const RecordSwitchAids::TRegisteredSwitch<TSIVDataMultiSwitch2> cUnit;

} // namespace
