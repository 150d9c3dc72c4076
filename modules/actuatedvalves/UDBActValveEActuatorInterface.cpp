#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMElAct.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QVariantList>

using MathUtil::NA;
using namespace UDBActValveInterface;

template <class TBody> void tEActuatorDescription::ForEachFloat(TBody&& Body) {
    Body("MinFreq", fMinFreq);
    Body("MaxFreq", fMaxFreq);
    Body("MinTorque", fMinTorque);
    Body("MaxTorque", fMaxTorque);
    Body("RunTorque", fRunTorque);
    Body("StallTorque", fStallTorque);
    Body("MinOpT50", fMinOpT50);
    Body("MaxOpT50", fMaxOpT50);
    Body("MinOpT60", fMinOpT60);
    Body("MaxOpT60", fMaxOpT60);
    Body("MinTemp", fMinTemp);
    Body("MaxTemp", fMaxTemp);
    Body("MinVolt", fMinVolt);
    Body("MaxVolt", fMaxVolt);
    Body("EngineSpeed", fEngineSpeed);
    Body("NomPower", fNomPower);
    Body("NomCurrent", fNomCurrent);
    Body("MaxCurrent", fMaxCurrent);
    Body("StartUpCurrent", fStartUpCurrent);
    Body("CosPhi", fCosPhi);
    Body("HandWheelD", fHandWheelD);
    Body("HandWheelTurns", fHandWheelTurns);
    Body("MaxCylShaft", fMaxCylShaft);
    Body("MaxSqShaft", fMaxSqShaft);
    Body("MaxTwoFlatShaft", fMaxTwoFlatShaft);
    Body("Weight", fWeight);
}

template <class TBody> void tEActuatorDescription::ForEachCode(TBody&& Body) {
    Body("EType", "Type", fEType);
    Body("Duty", "Duty", fDuty);
    // The table has no field of its own for the current type.
    Body("CurrentType", "PowerSupply", fCurrentType);
    Body("FailSafe", "FailSafe", fFailSafe);
    Body("SelfLocking", "SelfLocking", fSelfLocking);
    Body("FailDirection", "FailDirection", fFailDirection);
    Body("PowerSupply", "PowerSupply", fPowerSupply);
    Body("Corrosion", "Corrosion", fCorrosion);
    Body("IECprotection", "IECProtection", fIECprotection);
    Body("NEMAprotection", "NEMAProtection", fNEMAprotection);
    Body("ExTempClass", "ExTempClass", fExTempClass);
    Body("SIL", "SIL", fSIL);
}

template <class TBody> void tEActuatorDescription::ForEachAttribute(TBody&& Body) {
    Body("Model", fModel);
    Body("Manufacturer", fManufacturer);
    Body("Series", fSeries);
    Body("ModelFound", fModelFound);
    Body("SeriesFound", fSeriesFound);
    Body("ManufacturerFound", fManufacturerFound);
    Body("Link", fLink);
    Body("ExGroupIEC", fExGroupIEC);
    Body("ExGroupNEC", fExGroupNEC);
    Body("Info", fInfo);
    Body("MotorModel", fMotorModel);
    ForEachCode([&](const char* Name, const char*, int32_t& v) { Body(Name, v); });
    ForEachFloat(Body);
    Body("Created", fCreated);
    Body("Modified", fModified);
    Body("KelvoFlag", fKelvoFlag);
}

tEActuatorDescription::tEActuatorDescription(QObject* AOwner)
    : QObject(AOwner), fFlangeList(std::make_unique<TStringList>()) {
    Clear(false);
}

tEActuatorDescription::~tEActuatorDescription() = default;

void tEActuatorDescription::Clear(bool RetainSeriesData) {
    if (!RetainSeriesData) {
        fManufacturerId = fSeriesId = -1;
        fSeriesFound = fManufacturerFound = false;
        fManufacturer.clear();
        fSeries.clear();
        fLink.clear();
        fInfo.clear();
        fExGroupIEC.clear();
        fExGroupNEC.clear();
        fMotorModel.clear();
        ForEachCode([](const char*, const char*, int32_t& v) { v = -1; });
    }
    fModelId = -1;
    fModelFound = false;
    fModel.clear();
    ForEachFloat([](const char*, Extended& v) { v = NA(); });
    fCreated = fModified = Now();
    fKelvoFlag = u'U';
    fFlangeList->Clear();
}

void tEActuatorDescription::SetFlangeList(TStringList* Value) {
    if (Value && Value != fFlangeList.get()) fFlangeList->Assign(*Value);
}

void tEActuatorDescription::LocateEModel(int32_t AManufacturerId, int32_t ASeriesId,
                                         int32_t AModelId, const QString& AManufacturer,
                                         const QString& ASeries, const QString& AModel) {
    // Index orders and cursors change on the shared tables.
    TSyncWriteLocker lock(DMElAct::ThreadSyncEActuator());
    TDataModuleEActuator& db = *DMElAct::DataModuleEActuator();
    fModel = AModel;
    fManufacturer = AManufacturer;
    fSeries = ASeries;
    fManufacturerFound = fSeriesFound = false;
    fFlangeList->Clear();
    try {
        fModelFound = db.FAEManufacturer->Locate(QStringLiteral("ManufacturerID"), AManufacturerId);
        if (!fModelFound) {
            fManufacturerId = fModelId = fSeriesId = -1;
            return;
        }
        fManufacturerId = AManufacturerId;
        fManufacturerFound = true;
        const TDataSet* series = db.FAESeries;
        fModelFound = db.FAESeries->Locate(QStringLiteral("MID;SID"),
                                           QVariantList{AManufacturerId, ASeriesId});
        if (!fModelFound) {
            fModelId = fSeriesId = -1;
            return;
        }
        fSeriesId = ASeriesId;
        fSeriesFound = true;
        fEType = IntOf(series, "Type");
        fFailSafe = IntOf(series, "FailSafe");
        fDuty = IntOf(series, "Duty");
        fCorrosion = IntOf(series, "Corrosion");
        fIECprotection = IntOf(series, "IECProtection");
        fNEMAprotection = IntOf(series, "NEMAProtection");
        fExTempClass = IntOf(series, "ExTempClass");
        fSIL = IntOf(series, "SIL");
        fInfo = StrOf(series, "Description");
        fLink = StrOf(series, "Link");
        fExGroupIEC = StrOf(series, "ExGroupIEC");
        fExGroupNEC = StrOf(series, "ExGroupNEC");
        fMinFreq = FloatOf(series, "MinFreq");
        fMaxFreq = FloatOf(series, "MaxFreq");

        fModelFound = db.FAEActuator->Locate(QStringLiteral("MID;SID;EID"),
                                             QVariantList{AManufacturerId, ASeriesId, AModelId});
        if (fModelFound)
            ReadModel(AModelId);
        else
            fModelId = -1;
    } catch (...) {
        fManufacturerFound = fSeriesFound = fModelFound = false;
        throw;
    }
}

void tEActuatorDescription::ReadModel(int32_t AModelId) {
    TDataModuleEActuator& db = *DMElAct::DataModuleEActuator();
    const TDataSet* model = db.FAEActuator;
    fModelId = AModelId;
    fManufacturer = StrOf(db.FAEManufacturer, "ManufacturerName");
    fSeries = StrOf(db.FAESeries, "SeriesName");
    fModel = StrOf(model, "Model");
    ForEachCode([&](const char*, const char* Field, int32_t& v) { v = IntOf(model, Field); });
    fExGroupIEC = StrOf(model, "ExGroupIEC");
    fExGroupNEC = StrOf(model, "ExGroupNEC");
    fMotorModel = StrOf(model, "MotorModel");
    ForEachFloat([&](const char* Name, Extended& v) { v = FloatOf(model, Name); });
    fCreated = DateOf(model, "Created");
    fModified = DateOf(model, "Modified");
    fKelvoFlag = KelvoFlagOf(model, "Flag");
    AddFlanges(*fFlangeList, IntOf(model, "FlangeID"), AModelId, db.FAVVFlange, db.FAEFlCross,
               QStringLiteral("EID"));
}

void tEActuatorDescription::Assign(const QObject* Source) {
    const auto* s = qobject_cast<const tEActuatorDescription*>(Source);
    if (!s || s == this) return;
    auto& from = const_cast<tEActuatorDescription&>(*s);
    fModelFound = s->fModelFound;
    fSeriesFound = s->fSeriesFound;
    fManufacturerFound = s->fManufacturerFound;
    fManufacturer = s->fManufacturer;
    fSeries = s->fSeries;
    fModel = s->fModel;
    fLink = s->fLink;
    fInfo = s->fInfo;
    fExGroupIEC = s->fExGroupIEC;
    fExGroupNEC = s->fExGroupNEC;
    fMotorModel = s->fMotorModel;
    std::vector<int32_t> codes;
    from.ForEachCode([&](const char*, const char*, int32_t& v) { codes.push_back(v); });
    size_t i = 0;
    ForEachCode([&](const char*, const char*, int32_t& v) { v = codes[i++]; });
    std::vector<Extended> floats;
    from.ForEachFloat([&](const char*, Extended& v) { floats.push_back(v); });
    i = 0;
    ForEachFloat([&](const char*, Extended& v) { v = floats[i++]; });
    fCreated = s->fCreated;
    fModified = s->fModified;
    fKelvoFlag = s->fKelvoFlag;
    fFlangeList->Assign(*s->fFlangeList);
}

QString tEActuatorDescription::ModelName() const {
    const int32_t kind = fPowerSupply - 1;
    // Anything but the three kinds gives no current part.
    const teCurrentType current =
        kind >= ctAC3 && kind <= ctDC ? static_cast<teCurrentType>(kind) : teCurrentType(255);
    return TDataModuleEActuator::DoBuildActuatorName(fModel, current, fMinOpT50, fMaxOpT50,
                                                     fMinOpT60, fMaxOpT60, fMinVolt, fMaxVolt);
}

// ---- calculation files ----

void tEActuatorDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    ForEachAttribute(TAttributeWriter{*AFile, ATag});
    AFile->AddStrAttr(ATag, QStringLiteral("FlangeList"), fFlangeList->Text());
}

void tEActuatorDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) {
        Clear(false);
        return;
    }
    try {
        ForEachAttribute(TAttributeReader{*AFile, ATag});
        fFlangeList->SetText(
            AFile->AttributeAsString(ATag, QStringLiteral("FlangeList"), QString(), true));
    } catch (const std::exception&) {
        // A damaged record is dropped; the document still opens.
        Clear(false);
    }
}

void tEActuatorDescription::DefineProperties(TFiler&) {}

// ---------------------------------------------------------------------------
// TActValveEActuatorListSwitch

TActValveEActuatorListSwitch::TActValveEActuatorListSwitch(QObject* AOwner)
    : TDataMultiSwitch(AOwner), fEActuatorDescription(std::make_unique<tEActuatorDescription>()) {}

TActValveEActuatorListSwitch::~TActValveEActuatorListSwitch() = default;

const TClassInfo* TActValveEActuatorListSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TActValveEActuatorListSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

tEActuatorDescription* TActValveEActuatorListSwitch::GetEActuatorDescription() const {
    return EffectiveRecord(this, fEActuatorDescription.get(),
                           &TActValveEActuatorListSwitch::GetEActuatorDescription);
}

bool TActValveEActuatorListSwitch::GetFromDataBase() const {
    return GetEActuatorDescription()->GetModelFound();
}

void TActValveEActuatorListSwitch::SetEActuatorDescription(tEActuatorDescription* Value) {
    SetEffectiveRecord(this, fEActuatorDescription, Value,
                       &TActValveEActuatorListSwitch::SetEActuatorDescription);
}

void TActValveEActuatorListSwitch::Assign(const QObject* Source) {
    tEActuatorDescription* record = GetEActuatorDescription();
    if (AssignRecordSwitch(*this, Source, [record] { record->SetModelFound(false); }))
        if (const auto* other = qobject_cast<const TActValveEActuatorListSwitch*>(Source))
            record->Assign(other->GetEActuatorDescription());
}

void TActValveEActuatorListSwitch::Storno() {
    TDataMultiSwitch::Storno();
    GetEActuatorDescription()->Clear(true);
}

void TActValveEActuatorListSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tEActuatorDescription* record = GetEActuatorDescription();
    SaveRecordSwitch(*this, AFile, ATag, QStringLiteral("ActuatorDescription"), record,
                     [&](TQorBinaryTag* Sub) { record->SaveToTag(AFile, Sub); });
}

void TActValveEActuatorListSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tEActuatorDescription* record = GetEActuatorDescription();
    // A missing child clears the record (LoadFromTag of no tag).
    LoadRecordSwitch(
        *this, AFile, ATag, QStringLiteral("ActuatorDescription"),
        [record] { return record->GetModelFound(); },
        [&](TQorBinaryTag* Sub) { record->LoadFromTag(AFile, Sub); }, false);
}
