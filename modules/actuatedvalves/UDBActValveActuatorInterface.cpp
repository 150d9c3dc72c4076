#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMAVActuator.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QVariantList>

using MathUtil::NA;
using namespace UDBActValveInterface;

namespace UDBActValveActuatorInterface {

constinit const TResourceString rsActuatorTorquesError{
    u"rsActuatorTorquesError", u"Falsches Dateiformat beim Lesen der Antriebsdrehmomente."};

} // namespace UDBActValveActuatorInterface

template <class TBody> void tActuatorDescription::ForEachFloat(TBody&& Body) {
    Body("STS", fSTS);
    Body("STR", fSTR);
    Body("STE", fSTE);
    Body("mATS", fmATS);
    Body("mATR", fmATR);
    Body("mATE", fmATE);
    Body("p0ATS", fp0ATS);
    Body("p0ATR", fp0ATR);
    Body("p0ATE", fp0ATE);
    Body("Apmin", fApmin);
    Body("Apmax", fApmax);
    Body("Area", fArea);
    Body("VolClose", fVolClose);
    Body("VolOpen", fVolOpen);
    Body("MAWP", fMAWP);
    Body("Weight", fWeight);
    Body("MinTemp", fMinTemp);
    Body("MaxTemp", fMaxTemp);
    Body("mATS2", fmATS2);
    Body("mATR2", fmATR2);
    Body("mATE2", fmATE2);
    Body("p0ATS2", fp0ATS2);
    Body("p0ATR2", fp0ATR2);
    Body("p0ATE2", fp0ATE2);
}

template <class TBody> void tActuatorDescription::ForEachCode(TBody&& Body) {
    Body("ATypeID", fATypeID);
    Body("Acting", fActing);
    Body("ATDetails", fATDetails);
    Body("FailDirection", fFailDirection);
    Body("Drive", fDrive);
}

template <class TBody> void tActuatorDescription::ForEachAttribute(TBody&& Body) {
    Body("Model", fModel);
    Body("Manufacturer", fManufacturer);
    Body("Series", fSeries);
    Body("ModelFound", fModelFound);
    Body("SeriesFound", fSeriesFound);
    Body("ManufacturerFound", fManufacturerFound);
    Body("Springs", fSprings);
    Body("Link", fLink);
    Body("Info", fInfo);
    ForEachCode(Body);
    ForEachFloat(Body);
    Body("Created", fCreated);
    Body("Modified", fModified);
    Body("KelvoFlag", fKelvoFlag);
}

// ---------------------------------------------------------------------------
// Rows

void tAVActuatorTorques::Assign(const tAVActuatorTorques* Source) {
    if (Source) *this = *Source;
}

void tAVActuatorTorques::GetValuesFromDB(const TDataSet* DataSet) {
    // The table names the supply pressure "AirPressure".
    ForEachValue([&](const char* Name, Extended& v) {
        v = FloatOf(DataSet, qstrcmp(Name, "p") == 0 ? "AirPressure" : Name);
    });
}

// ---------------------------------------------------------------------------
// tActuatorDescription

tActuatorDescription::tActuatorDescription(QObject* AOwner)
    : QObject(AOwner), fFlangeList(std::make_unique<TStringList>()) {
    Clear(false);
}

tActuatorDescription::~tActuatorDescription() = default;

void tActuatorDescription::Clear(bool RetainSeriesData) {
    if (!RetainSeriesData) {
        fManufacturerId = fSeriesId = -1;
        fSeriesFound = fManufacturerFound = false;
        fManufacturer.clear();
        fSeries.clear();
        fLink.clear();
        fInfo.clear();
        ForEachCode([](const char*, int32_t& v) { v = -1; });
    }
    fModelId = -1;
    fModelFound = false;
    fModel.clear();
    fSprings.clear();
    ForEachFloat([](const char*, Extended& v) { v = NA(); });
    fCreated = fModified = Now();
    fKelvoFlag = u'U';
    fFlangeList->Clear();
    ClearTorquesList();
}

void tActuatorDescription::SetFlangeList(TStringList* Value) {
    if (Value && Value != fFlangeList.get()) fFlangeList->Assign(*Value);
}

void tActuatorDescription::LocateModel(int32_t AManufacturerId, int32_t ASeriesId, int32_t AModelId,
                                       const QString& AManufacturer, const QString& ASeries,
                                       const QString& AModel) {
    // Index orders and cursors change on the shared tables.
    TSyncWriteLocker lock(DMAVActuator::ThreadSyncAVActuator());
    TDataModuleAVActuator& db = *DMAVActuator::DataModuleAVActuator();
    fModel = AModel;
    fManufacturer = AManufacturer;
    fSeries = ASeries;
    fManufacturerFound = fSeriesFound = false;
    fFlangeList->Clear();
    try {
        fModelFound =
            db.FAVActManufacturer->Locate(QStringLiteral("ManufacturerID"), AManufacturerId);
        if (!fModelFound) {
            fManufacturerId = fModelId = fSeriesId = -1;
            return;
        }
        fManufacturerId = AManufacturerId;
        fManufacturerFound = true;
        TDataSet* series = db.FAVActSeries;
        fModelFound =
            series->Locate(QStringLiteral("MID;SID"), QVariantList{AManufacturerId, ASeriesId});
        if (!fModelFound) {
            fModelId = fSeriesId = -1;
            return;
        }
        fSeriesId = ASeriesId;
        fSeriesFound = true;
        fATypeID = IntOf(series, "SerATypeID");
        fATDetails = IntOf(series, "SerATDetails");
        fActing = IntOf(series, "SerActing");
        fFailDirection = IntOf(series, "SerFailDirection");
        fDrive = IntOf(series, "SerDrive");
        fInfo = StrOf(series, "Description");
        fLink = StrOf(series, "Link");

        fModelFound = db.FAVActuator->Locate(QStringLiteral("MID;SID;AID"),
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

void tActuatorDescription::ReadModel(int32_t AModelId) {
    TDataModuleAVActuator& db = *DMAVActuator::DataModuleAVActuator();
    const TDataSet* model = db.FAVActuator;
    fModelId = AModelId;
    fManufacturer = StrOf(db.FAVActManufacturer, "ManufacturerName");
    fSeries = StrOf(db.FAVActSeries, "SeriesName");
    fModel = StrOf(model, "Model");
    fSprings = StrOf(model, "Springs");
    // The model's style values replace the series' ones.
    ForEachCode([&](const char* Name, int32_t& v) { v = IntOf(model, Name); });
    ForEachFloat([&](const char* Name, Extended& v) { v = FloatOf(model, Name); });
    fCreated = DateOf(model, "Created");
    fModified = DateOf(model, "Modified");
    fKelvoFlag = KelvoFlagOf(model, "Flag");

    const QString aid = QStringLiteral("AID");
    AddFlanges(*fFlangeList, IntOf(model, "FlangeID"), AModelId, db.FAVVFlange, db.FAVAFlCross,
               aid);

    ClearTorquesList();
    db.FAVActTorques->SetIndexFieldNames(QStringLiteral("AID;AirPressure"));
    if (db.FAVActTorques->Locate(aid, AModelId))
        for (; !db.FAVActTorques->Eof() && IntOf(db.FAVActTorques, "AID") == AModelId;
             db.FAVActTorques->Next()) {
            tAVActuatorTorques row;
            row.GetValuesFromDB(db.FAVActTorques);
            fTorquesList.push_back(row);
        }
}

void tActuatorDescription::Assign(const QObject* Source) {
    const auto* s = qobject_cast<const tActuatorDescription*>(Source);
    if (!s || s == this) return;
    const int32_t manufacturerId = fManufacturerId, seriesId = fSeriesId, modelId = fModelId;
    fModelFound = s->fModelFound;
    fSeriesFound = s->fSeriesFound;
    fManufacturerFound = s->fManufacturerFound;
    fManufacturer = s->fManufacturer;
    fSeries = s->fSeries;
    fModel = s->fModel;
    fSprings = s->fSprings;
    fLink = s->fLink;
    fInfo = s->fInfo;
    auto& from = const_cast<tActuatorDescription&>(*s);
    std::vector<int32_t> codes;
    from.ForEachCode([&](const char*, int32_t& v) { codes.push_back(v); });
    size_t i = 0;
    ForEachCode([&](const char*, int32_t& v) { v = codes[i++]; });
    std::vector<Extended> floats;
    from.ForEachFloat([&](const char*, Extended& v) { floats.push_back(v); });
    i = 0;
    ForEachFloat([&](const char*, Extended& v) { v = floats[i++]; });
    fCreated = s->fCreated;
    fModified = s->fModified;
    fKelvoFlag = s->fKelvoFlag;
    fFlangeList->Assign(*s->fFlangeList);
    fTorquesList = s->fTorquesList;
    fManufacturerId = manufacturerId;
    fSeriesId = seriesId;
    fModelId = modelId;
}

// ---- calculation files ----

void tActuatorDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    ForEachAttribute(TAttributeWriter{f, ATag});
    TQorBinaryTag* list =
        NewListTag(f, ATag, QStringLiteral("ActuatorTorquesList"), fTorquesList.size());
    for (size_t i = 0; i < fTorquesList.size(); ++i)
        fTorquesList[i].ForEachValue(TAttributeWriter{f, NewEntryTag(f, list, i)});
    f.AddStrAttr(ATag, QStringLiteral("FlangeList"), fFlangeList->Text());
}

void tActuatorDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) {
        Clear(false);
        return;
    }
    TFQFile& f = *AFile;
    try {
        ForEachAttribute(TAttributeReader{f, ATag});
        ClearTorquesList();
        for (TQorBinaryTag* item : EntryTags(f, ATag, QStringLiteral("ActuatorTorquesList"))) {
            tAVActuatorTorques t;
            t.ForEachValue(TAttributeReader{f, item});
            fTorquesList.push_back(t);
        }
        fFlangeList->SetText(
            f.AttributeAsString(ATag, QStringLiteral("FlangeList"), QString(), true));
    } catch (const std::exception&) {
        // A damaged record is dropped; the document still opens.
        Clear(false);
    }
}

// ---- component streams ----

void tActuatorDescription::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("tAVActuatorTorquesList"), [this](TReader& r) { ReadTorquesList(r); },
        [this](TWriter& w) { WriteTorquesList(w); }, true);
}

void tActuatorDescription::ReadTorquesList(TReader& Reader) {
    Reader.ReadListBegin();
    ClearTorquesList();
    const int32_t count = Reader.ReadInteger();
    UDBControlValveInterface::ReadEntries(
        Reader, count, UDBActValveActuatorInterface::rsActuatorTorquesError,
        [&](int64_t) {
            tAVActuatorTorques t;
            t.ForEachValue([&](const char*, Extended& v) { v = Reader.ReadFloat(); });
            fTorquesList.push_back(t);
        },
        [](int64_t) {}, u'\r');
}

void tActuatorDescription::WriteTorquesList(TWriter& Writer) const {
    Writer.WriteListBegin();
    Writer.WriteInteger(int64_t(fTorquesList.size()));
    for (tAVActuatorTorques t : fTorquesList)
        t.ForEachValue([&](const char*, const Extended& v) { Writer.WriteFloat(v); });
    Writer.WriteListEnd();
}

// ---------------------------------------------------------------------------
// TActValveActuatorListSwitch

TActValveActuatorListSwitch::TActValveActuatorListSwitch(QObject* AOwner)
    : TDataMultiSwitch(AOwner), fActuatorDescription(std::make_unique<tActuatorDescription>()) {}

TActValveActuatorListSwitch::~TActValveActuatorListSwitch() = default;

const TClassInfo* TActValveActuatorListSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TActValveActuatorListSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

tActuatorDescription* TActValveActuatorListSwitch::GetActuatorDescription() const {
    return EffectiveRecord(this, fActuatorDescription.get(),
                           &TActValveActuatorListSwitch::GetActuatorDescription);
}

bool TActValveActuatorListSwitch::GetFromDataBase() const {
    return GetActuatorDescription()->GetModelFound();
}

void TActValveActuatorListSwitch::SetActuatorDescription(tActuatorDescription* Value) {
    SetEffectiveRecord(this, fActuatorDescription, Value,
                       &TActValveActuatorListSwitch::SetActuatorDescription);
}

void TActValveActuatorListSwitch::Assign(const QObject* Source) {
    tActuatorDescription* record = GetActuatorDescription();
    if (AssignRecordSwitch(*this, Source, [record] { record->SetModelFound(false); }))
        if (const auto* other = qobject_cast<const TActValveActuatorListSwitch*>(Source))
            record->Assign(other->GetActuatorDescription());
}

void TActValveActuatorListSwitch::Storno() {
    TDataMultiSwitch::Storno();
    GetActuatorDescription()->Clear(true);
}

int32_t TActValveActuatorListSwitch::IndexOfText(const QString& InpText) const {
    const int32_t index = TDataMultiSwitch::IndexOfText(InpText);
    return index != -1 ? index : TActValveListSwitch::GetSwitchOfText(InpText);
}

void TActValveActuatorListSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tActuatorDescription* record = GetActuatorDescription();
    SaveRecordSwitch(*this, AFile, ATag, QStringLiteral("ActuatorDescription"), record,
                     [&](TQorBinaryTag* Sub) { record->SaveToTag(AFile, Sub); });
}

void TActValveActuatorListSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tActuatorDescription* record = GetActuatorDescription();
    // A missing child clears the record (LoadFromTag of no tag).
    LoadRecordSwitch(
        *this, AFile, ATag, QStringLiteral("ActuatorDescription"),
        [record] { return record->GetModelFound(); },
        [&](TQorBinaryTag* Sub) { record->LoadFromTag(AFile, Sub); }, false);
}
