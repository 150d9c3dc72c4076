#include "modules/actuatedvalves/UDBActValveInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMActValve.h"
#include "core/database/UDBInterface.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QVariantList>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace UDBActValveInterface {

constinit const TResourceString rsActValveTorquesError{
    u"rsActValveTorquesError", u"Falsches Dateiformat beim Lesen der Ventildrehmomente."};
constinit const TResourceString rsActValveStemError{
    u"rsActValveStemError", u"Falsches Dateiformat beim Lesen der Spindelwerkstoffe."};

namespace {

TField* FieldOf(const TDataSet* DataSet, const char* Field) {
    return DataSet ? DataSet->FindField(QLatin1String(Field)) : nullptr;
}

} // namespace

QString StrOf(const TDataSet* DataSet, const char* Field) {
    const TField* f = FieldOf(DataSet, Field);
    return f && !f->IsNull() ? f->AsString() : QString();
}

int32_t IntOf(const TDataSet* DataSet, const char* Field) {
    const TField* f = FieldOf(DataSet, Field);
    if (!f) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(QLatin1String(Field)));
    return f->IsNull() ? 0 : f->AsInteger();
}

Extended FloatOf(const TDataSet* DataSet, const char* Field) {
    Extended value;
    UDBInterface::GetFromDataBase(value, FieldOf(DataSet, Field));
    return value;
}

TDateTime DateOf(const TDataSet* DataSet, const char* Field) {
    const TField* f = FieldOf(DataSet, Field);
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

QChar KelvoFlagOf(const TDataSet* DataSet, const char* Field) {
    const QString flag = StrOf(DataSet, Field);
    return flag.isEmpty() ? QChar(u' ') : flag[0];
}

bool LocateOnKey(TDataSet* Table, const char* Key, int32_t Id) {
    if (Table->RecordCount() > 0 && IntOf(Table, Key) == Id) return true;
    return Table->Locate(QLatin1String(Key), Id);
}

void AddFlanges(TStringList& Flanges, int32_t FlangeID, int32_t DeviceId, TDataSet* Flange,
                TDataSet* FlCross, const QString& DeviceField) {
    Flanges.Clear();
    const QString vfid = QStringLiteral("VFID");
    const auto nameOf = [&](int32_t Id, QString& Name) {
        if (!LocateOnKey(Flange, "VFID", Id)) return false;
        Name = StrOf(Flange, "Name");
        return true;
    };
    QString name;
    if (FlangeID > 0) {
        if (nameOf(FlangeID, name)) Flanges.Add(name);
    } else if (FlangeID == -1) {
        auto* cross = dynamic_cast<TClientDataSet*>(FlCross);
        if (cross) cross->SetIndexFieldNames(DeviceField + u';' + vfid);
        const QByteArray device = DeviceField.toLatin1();
        if (!FlCross->Locate(DeviceField, DeviceId)) return;
        for (; !FlCross->Eof() && IntOf(FlCross, device.constData()) == DeviceId; FlCross->Next())
            if (nameOf(IntOf(FlCross, "VFID"), name)) Flanges.Add(name);
    }
}

std::vector<TQorBinaryTag*> EntryTags(TFQFile& File, TQorBinaryTag* ATag, const QString& Name) {
    TQorBinaryTag* list = File.FindFirstTag(ATag, Name, nullptr, false, true);
    if (!list) return {};
    const int64_t count = File.AttributeAsInteger(list, QStringLiteral("Count"), 0, true);
    return UDBControlValveInterface::IndexedEntryTags(list, count);
}

TQorBinaryTag* NewListTag(TFQFile& File, TQorBinaryTag* ATag, const QString& Name, size_t Count) {
    TQorBinaryTag* list = File.FindFirstTag(ATag, Name, nullptr, true, true);
    list->Clear();
    File.AddLongIntAttr(list, QStringLiteral("Count"), int32_t(Count));
    return list;
}

TQorBinaryTag* NewEntryTag(TFQFile& File, TQorBinaryTag* List, size_t Index) {
    return File.AddTag(List, QStringLiteral("Value_%1").arg(Index), nullptr, false, false);
}

TDateTime Now() {
    // The documents' clock, so that a document holding a new record is
    // stored alike under a fixed clock.
    return CompCalcLink::Now();
}

void TAttributeWriter::operator()(const char* Name, const QString& Value) const {
    File.AddStrAttr(Tag, QLatin1String(Name), Value);
}
void TAttributeWriter::operator()(const char* Name, const bool& Value) const {
    File.AddBooleanAttr(Tag, QLatin1String(Name), Value);
}
void TAttributeWriter::operator()(const char* Name, const int32_t& Value) const {
    File.AddLongIntAttr(Tag, QLatin1String(Name), Value);
}
void TAttributeWriter::operator()(const char* Name, const Extended& Value) const {
    File.AddExtendedAttr(Tag, QLatin1String(Name), Value);
}
void TAttributeWriter::operator()(const char* Name, const TDateTime& Value) const {
    File.AddDateTimeAttr(Tag, QLatin1String(Name), Value);
}
void TAttributeWriter::operator()(const char* Name, const QChar& Value) const {
    File.AddAnsiCharAttr(Tag, QLatin1String(Name), char(Value.unicode() & 0xFF));
}

void TAttributeReader::operator()(const char* Name, QString& Value) const {
    Value = File.AttributeAsString(Tag, QLatin1String(Name), Value, true);
}
void TAttributeReader::operator()(const char* Name, bool& Value) const {
    Value = File.AttributeAsBoolean(Tag, QLatin1String(Name), Value, true);
}
void TAttributeReader::operator()(const char* Name, int32_t& Value) const {
    const int64_t v = File.AttributeAsInteger(Tag, QLatin1String(Name), Value, true);
    if (v >= INT32_MIN && v <= INT32_MAX) Value = int32_t(v);
}
void TAttributeReader::operator()(const char* Name, Extended& Value) const {
    Value = File.AttributeAsFloat(Tag, QLatin1String(Name), Value, true);
}
void TAttributeReader::operator()(const char* Name, TDateTime& Value) const {
    Value = File.AttributeAsDateTime(Tag, QLatin1String(Name), Value, true);
}
void TAttributeReader::operator()(const char* Name, QChar& Value) const {
    Value = QChar::fromLatin1(
        File.AttributeAsAnsiChar(Tag, QLatin1String(Name), char(Value.unicode() & 0xFF), true));
}

bool AssignRecordSwitch(TDataMultiSwitch& Switch, const QObject* Source,
                        const std::function<void()>& DropFound) {
    if (!qobject_cast<const TCalcItem*>(Source)) return false;
    DropFound();
    Switch.TDataMultiSwitch::Assign(Source);
    return true;
}

void SaveRecordSwitch(TDataMultiSwitch& Switch, TFQFile* AFile, TQorBinaryTag* ATag,
                      const QString& Child, void* Record,
                      const std::function<void(TQorBinaryTag*)>& SaveRecord) {
    CompCalcLink::RequireTag(ATag);
    Switch.TDataMultiSwitch::SaveToTag(AFile, ATag);
    if (AFile) SaveRecord(AFile->AddTag(ATag, Child, Record, true, false));
}

void LoadRecordSwitch(TDataMultiSwitch& Switch, TFQFile* AFile, TQorBinaryTag* ATag,
                      const QString& Child, const std::function<bool()>& Found,
                      const std::function<void(TQorBinaryTag*)>& LoadRecord, bool FoundBefore) {
    if (!AFile || !ATag) return;
    Switch.TDataMultiSwitch::LoadFromTag(AFile, ATag);
    const bool before = Found();
    LoadRecord(AFile->FindFirstTag(ATag, Child, nullptr, false, true));
    if (FoundBefore ? before : Found()) Switch.DoAfterSetParameter();
}

} // namespace UDBActValveInterface

using namespace UDBActValveInterface;

// ---------------------------------------------------------------------------
// Rows

void tActValveTorques::Assign(const tActValveTorques* Source) {
    if (Source) *this = *Source;
}

void tActValveTorques::GetValuesFromDB(const TDataSet* DataSet) {
    ForEachValue([&](const char* Name, Extended& v) { v = FloatOf(DataSet, Name); });
}

void tActValveStem::Assign(const tActValveStem* Source) {
    if (Source) *this = *Source;
}

void tActValveStem::GetValuesFromDB(const TDataSet* DataSet) {
    Material = StrOf(DataSet, "StemMaterial");
    MAST = FloatOf(DataSet, "MAST");
}

// ---------------------------------------------------------------------------
// tActValveDescription

tActValveDescription::tActValveDescription(QObject* AOwner)
    : QObject(AOwner), fFlangeList(std::make_unique<TStringList>()),
      fODCFSettings(new TODCFSettings(this)) {
    Clear(false);
}

tActValveDescription::~tActValveDescription() = default;

void tActValveDescription::Clear(bool RetainSeriesData) {
    if (!RetainSeriesData) {
        fManufacturerId = fSeriesId = -1;
        fSeriesFound = fManufacturerFound = false;
        fManufacturer.clear();
        fSeries.clear();
        fStandardID = fValveTypeID = fVdesign = fVporttype = fVDirection = fSeatType =
            fSeatingMethod = -1;
        fLink.clear();
        fInfo.clear();
        fFlangeList->Clear();
        fTheta = cDefaultTheta;
        fThetaEnd = NA();
        fODCFSettings->Clear();
        fODCFFound = false;
    }
    fValveId = -1;
    fStemMatFound = fValveFound = false;
    fPNText.clear();
    fDNText.clear();
    fSeatMaterial.clear();
    fAddDescription.clear();
    fPNValue = fDNValue = fDpMax = fkvs = fCV = fkv100 = ftMin = ftMax = NA();
    fCreated = fModified = Now();
    fKelvoFlag = u'U';
    ClearStemList();
    ClearTorquesList();
}

void tActValveDescription::SetFlangeList(TStringList* Value) {
    if (Value && Value != fFlangeList.get()) fFlangeList->Assign(*Value);
}

// ---- look-up ----

void tActValveDescription::LocateValve(int32_t VManufacturerId, int32_t VSeriesId, int32_t ValveId,
                                       const QString& VManufacturer, const QString& VSeries,
                                       const QString& VPN, const QString& VSize,
                                       const QString& VSeatMaterial,
                                       const QString& VAddDescription) {
    // Index orders and cursors change on the shared tables.
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    TDataModuleActValve& db = *DMActValve::DataModuleActValve();
    fManufacturer = VManufacturer;
    fSeries = VSeries;
    fPNText = VPN;
    fDNText = VSize;
    fSeatMaterial = VSeatMaterial;
    fAddDescription = VAddDescription;
    fManufacturerFound = fSeriesFound = fODCFFound = fStemMatFound = false;
    try {
        fODCFSettings->Clear();
        fFlangeList->Clear();
        fValveFound =
            db.FAVVManufacturer->Locate(QStringLiteral("ManufacturerID"), VManufacturerId);
        if (!fValveFound) {
            fManufacturerId = fValveId = fSeriesId = -1;
            return;
        }
        fManufacturerId = VManufacturerId;
        fManufacturerFound = true;
        fValveFound = db.FAVVSeries->Locate(QStringLiteral("ManufacturerID;SeriesID"),
                                            QVariantList{VManufacturerId, VSeriesId});
        if (!fValveFound) {
            fValveId = fSeriesId = -1;
            return;
        }
        fSeriesId = VSeriesId;
        fSeriesFound = true;
        ReadSeries(db.FAVVSeries);
        fODCFFound = db.FAVODCF->Locate(QStringLiteral("SeriesID"), VSeriesId);
        if (fODCFFound)
            ReadODCF(db.FAVODCF);
        else
            fODCFSettings->RestoreDefaultValues();

        fValveFound = db.FAVValve->Locate(QStringLiteral("VMID;VSID;VID"),
                                          QVariantList{VManufacturerId, VSeriesId, ValveId});
        if (fValveFound)
            ReadValve(ValveId);
        else
            fValveId = -1;
    } catch (...) {
        fManufacturerFound = fSeriesFound = fValveFound = fStemMatFound = false;
        throw;
    }
}

void tActValveDescription::ReadSeries(const TDataSet* Series) {
    fStandardID = IntOf(Series, "StandardID");
    fValveTypeID = IntOf(Series, "ValveTypeID");
    fVdesign = IntOf(Series, "Vdesign");
    fVporttype = IntOf(Series, "Vporttype");
    fVDirection = IntOf(Series, "Vdirection");
    fSeatType = IntOf(Series, "SeatType");
    fSeatingMethod = IntOf(Series, "SeatingMethod");
    fInfo = StrOf(Series, "Description");
    fLink = StrOf(Series, "Link");
}

namespace {

// A used text "000000" keeps the item's usages.
void ApplyUsed(TODCFCustomItem& Item, const QString& Used) {
    if (Used != QLatin1String("000000")) Item.SetODCFUsedAsString(Used);
}

} // namespace

void tActValveDescription::ReadODCF(const TDataSet* ODCF) {
    TODCFSettings& s = *fODCFSettings;
    // The table counts the methods from 1.
    const int32_t fluid = IntOf(ODCF, "FluidMethod");
    if (fluid >= 1 && fluid <= 3) s.SetFluidMethod(tActValveCalcMethod(fluid - 1));
    const int32_t combined = IntOf(ODCF, "CombinedMethod");
    if (combined >= 1 && combined <= 3) s.SetCombinedMethod(tActValveCalcMethod(combined - 1));

    const Extended time1T = FloatOf(ODCF, "Time1T");
    const Extended time1V = FloatOf(ODCF, "Time1V");
    if (IsAvail(time1T) && IsAvail(time1V) && time1T > 0 && time1V > 0) {
        TODCFTimeItem& shortItem = *s.TimeItem(totShort);
        TODCFTimeItem& longItem = *s.TimeItem(totLong);
        shortItem.SetThreshold(time1T);
        shortItem.SetFactor(time1V);
        ApplyUsed(shortItem, StrOf(ODCF, "TimeUsed"));
        s.SetLSS1UnitNo(IntOf(ODCF, "Time1Unit"));
        const Extended time2T = FloatOf(ODCF, "Time2T");
        const Extended time2V = FloatOf(ODCF, "Time2V");
        if (IsAvail(time2T) && IsAvail(time2V) && time2T > 0 && time2V > 0) {
            longItem.SetThreshold(time2T);
            longItem.SetFactor(time2V);
            s.SetLSS2UnitNo(IntOf(ODCF, "Time2Unit"));
        } else {
            // Without its own row the long standstill is the short one.
            longItem.SetThreshold(time1T);
            longItem.SetFactor(time1V);
            s.SetLSS2UnitNo(s.LSS1UnitNo());
        }
    }

    struct TTempRow {
        TODCFTemp Item;
        const char *T, *V, *Used;
    };
    for (const TTempRow& r : {TTempRow{totMin, "Temp1T", "Temp1V", "Temp1Used"},
                              TTempRow{totMax, "Temp2T", "Temp2V", "Temp2Used"}}) {
        const Extended t = FloatOf(ODCF, r.T);
        const Extended v = FloatOf(ODCF, r.V);
        if (IsAvail(t) && IsAvail(v) && v > 0) {
            TODCFTempItem& item = *s.TempItem(r.Item);
            item.SetThreshold(t);
            item.SetFactor(v);
            ApplyUsed(item, StrOf(ODCF, r.Used));
        }
    }
    s.SetTempUnitNo(IntOf(ODCF, "TempUnit"));

    struct TFluidRow {
        TODCFFluid Item;
        const char *V, *Used;
    };
    static constexpr TFluidRow cFluids[] = {
        {tomNonCleanService, "NonCleanV", "NonCleanUsed"},
        {tomNonLubricating, "NonLubricatingV", "NonLubricatingUsed"},
        {tomStickingService, "StickyV", "StickyUsed"},
        {tomSlurries, "SlurryV", "SlurryUsed"},
        {tomLubricating, "LubricatingV", "LubricatingUsed"},
        {tomChrystallizing, "ChrystallizingV", "ChrystallizingUsed"}};
    for (const TFluidRow& r : cFluids) {
        const Extended v = FloatOf(ODCF, r.V);
        if (IsAvail(v) && v > 0) {
            TODCFFluidItem& item = *s.FluidItem(r.Item);
            item.SetFactor(v);
            ApplyUsed(item, StrOf(ODCF, r.Used));
        }
    }
}

void tActValveDescription::ReadValve(int32_t ValveId) {
    TDataModuleActValve& db = *DMActValve::DataModuleActValve();
    const TDataSet* valve = db.FAVValve;
    fValveId = ValveId;
    fManufacturer = StrOf(db.FAVVManufacturer, "ManufacturerName");
    fSeries = StrOf(db.FAVVSeries, "SeriesName");

    const int32_t pnId = IntOf(valve, "PNID");
    if (LocateOnKey(db.FAVPNTable, "PressureClassID", pnId)) {
        fPNText = StrOf(db.FAVPNTable, "PNName");
        fPNValue = FloatOf(db.FAVPNTable, "PNValue");
    } else {
        fPNText.clear();
        fPNValue = FloatOf(valve, "PNValue");
    }
    const int32_t dnId = IntOf(valve, "DNID");
    if (!LocateOnKey(db.FAVDNTable, "NominalDiameterId", dnId)) {
        fDNText.clear();
        fDNValue = FloatOf(valve, "DNValue");
    } else if (fStandardID == 2) {
        fDNText = StrOf(db.FAVDNTable, "ANSIDNName");
        fDNValue = FloatOf(db.FAVDNTable, "ANSIDNValue");
    } else {
        fDNText = StrOf(db.FAVDNTable, "DNName");
        fDNValue = FloatOf(db.FAVDNTable, "DNValue");
    }

    fSeatMaterial = StrOf(valve, "SeatMaterial");
    fAddDescription = StrOf(valve, "AddDescription");
    fDpMax = FloatOf(valve, "DpMax");
    ftMin = FloatOf(valve, "x1");
    ftMax = FloatOf(valve, "x2");
    const int32_t seatType = IntOf(valve, "VSeatType");
    if (seatType > 0) fSeatType = seatType;
    fTheta = FloatOf(valve, "x3");
    fThetaEnd = FloatOf(valve, "ThetaClose");
    fkvs = FloatOf(valve, "kvs");
    fCV = FloatOf(valve, "CV");
    fkv100 = FloatOf(valve, "kv100");
    fCreated = DateOf(valve, "Created");
    fModified = DateOf(valve, "Modified");
    fKelvoFlag = KelvoFlagOf(valve, "Flag");

    const QString vid = QStringLiteral("VID");
    ClearStemList();
    db.FAVVStemMat->SetIndexFieldNames(QStringLiteral("VID;ID"));
    if (db.FAVVStemMat->Locate(vid, ValveId))
        for (; !db.FAVVStemMat->Eof() && IntOf(db.FAVVStemMat, "VID") == ValveId;
             db.FAVVStemMat->Next()) {
            tActValveStem stem;
            stem.GetValuesFromDB(db.FAVVStemMat);
            fStemList.push_back(stem);
        }

    AddFlanges(*fFlangeList, IntOf(valve, "FlangeID"), ValveId, db.FAVVFlange, db.FAVVFlCross, vid);

    ClearTorquesList();
    db.FAVVTorques->SetIndexFieldNames(QStringLiteral("VID;dp"));
    if (db.FAVVTorques->Locate(vid, ValveId))
        for (; !db.FAVVTorques->Eof() && IntOf(db.FAVVTorques, "VID") == ValveId;
             db.FAVVTorques->Next()) {
            tActValveTorques row;
            row.GetValuesFromDB(db.FAVVTorques);
            fTorquesList.push_back(row);
        }
}

// ---- copies ----

void tActValveDescription::Assign(const QObject* Source) {
    const auto* s = qobject_cast<const tActValveDescription*>(Source);
    if (!s || s == this) return;
    fStemMatFound = s->fStemMatFound;
    fValveFound = s->fValveFound;
    fSeriesFound = s->fSeriesFound;
    fManufacturerFound = s->fManufacturerFound;
    fManufacturer = s->fManufacturer;
    fSeries = s->fSeries;
    fStandardID = s->fStandardID;
    fValveTypeID = s->fValveTypeID;
    fVdesign = s->fVdesign;
    fVporttype = s->fVporttype;
    fVDirection = s->fVDirection;
    fSeatType = s->fSeatType;
    fSeatingMethod = s->fSeatingMethod;
    fLink = s->fLink;
    fInfo = s->fInfo;
    fPNText = s->fPNText;
    fPNValue = s->fPNValue;
    fDNText = s->fDNText;
    fDNValue = s->fDNValue;
    fSeatMaterial = s->fSeatMaterial;
    fAddDescription = s->fAddDescription;
    fDpMax = s->fDpMax;
    fkvs = s->fkvs;
    fCV = s->fCV;
    fkv100 = s->fkv100;
    fCreated = s->fCreated;
    fModified = s->fModified;
    fKelvoFlag = s->fKelvoFlag;
    fStemList = s->fStemList;
    fFlangeList->Assign(*s->fFlangeList);
    fTorquesList = s->fTorquesList;
    fTheta = s->fTheta;
    fThetaEnd = s->fThetaEnd;
    fODCFSettings->Assign(s->fODCFSettings);
    fODCFFound = s->fODCFFound;
    ftMin = s->ftMin;
    ftMax = s->ftMax;
}

Extended tActValveDescription::GetMastOfStemMaterial(const QString& aStemMaterial) const {
    if (!fValveFound || aStemMaterial.isEmpty()) return NA();
    for (const tActValveStem& stem : fStemList)
        if (stem.Material.compare(aStemMaterial, Qt::CaseInsensitive) == 0) return stem.MAST;
    return NA();
}

// ---- calculation files ----

template <class TBody> void tActValveDescription::ForEachAttribute(TBody&& Body) {
    Body("Manufacturer", fManufacturer);
    Body("Series", fSeries);
    Body("PNText", fPNText);
    Body("DNText", fDNText);
    Body("ValveFound", fValveFound);
    Body("SeriesFound", fSeriesFound);
    Body("ManufacturerFound", fManufacturerFound);
    Body("StandardId", fStandardID);
    Body("ValveTypeID", fValveTypeID);
    Body("Vdesign", fVdesign);
    Body("Vporttype", fVporttype);
    Body("VDirection", fVDirection);
    Body("SeatType", fSeatType);
    Body("SeatingMethod", fSeatingMethod);
    Body("Theta", fTheta);
    Body("ThetaEnd", fThetaEnd);
    Body("Link", fLink);
    Body("Info", fInfo);
    Body("PNValue", fPNValue);
    Body("DNValue", fDNValue);
    Body("SeatMaterial", fSeatMaterial);
    Body("AddDescription", fAddDescription);
    Body("DpMax", fDpMax);
    Body("tmin", ftMin);
    Body("tmax", ftMax);
    Body("kvs", fkvs);
    Body("CV", fCV);
    Body("kv100", fkv100);
    Body("Created", fCreated);
    Body("Modified", fModified);
    Body("KelvoFlag", fKelvoFlag);
}

void tActValveDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    ForEachAttribute(TAttributeWriter{f, ATag});
    TQorBinaryTag* stems = NewListTag(f, ATag, QStringLiteral("StemList"), fStemList.size());
    for (size_t i = 0; i < fStemList.size(); ++i) {
        TQorBinaryTag* item = NewEntryTag(f, stems, i);
        f.AddStrAttr(item, QStringLiteral("Material"), fStemList[i].Material);
        f.AddExtendedAttr(item, QStringLiteral("MAST"), fStemList[i].MAST);
    }
    f.AddStrAttr(ATag, QStringLiteral("FlangeList"), fFlangeList->Text());
    TQorBinaryTag* torques =
        NewListTag(f, ATag, QStringLiteral("TorquesList"), fTorquesList.size());
    for (size_t i = 0; i < fTorquesList.size(); ++i) {
        const TAttributeWriter write{f, NewEntryTag(f, torques, i)};
        fTorquesList[i].ForEachValue(write);
    }
    fODCFSettings->SaveToTag(AFile, ATag);
}

void tActValveDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TFQFile& f = *AFile;
    try {
        ForEachAttribute(TAttributeReader{f, ATag});
        ClearStemList();
        for (TQorBinaryTag* item : EntryTags(f, ATag, QStringLiteral("StemList"))) {
            tActValveStem stem;
            stem.Material = f.AttributeAsString(item, QStringLiteral("Material"), QString(), true);
            stem.MAST = f.AttributeAsFloat(item, QStringLiteral("MAST"), NA(), true);
            fStemList.push_back(stem);
        }
        fFlangeList->SetText(
            f.AttributeAsString(ATag, QStringLiteral("FlangeList"), QString(), true));
        ClearTorquesList();
        for (TQorBinaryTag* item : EntryTags(f, ATag, QStringLiteral("TorquesList"))) {
            tActValveTorques t;
            t.ForEachValue(TAttributeReader{f, item});
            fTorquesList.push_back(t);
        }
        fODCFSettings->LoadFromTag(AFile, ATag);
    } catch (const std::exception&) {
        // A damaged record is dropped; the document still opens.
        Clear(false);
    }
}

// ---- component streams ----

void tActValveDescription::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("ActValveTorquesList"), [this](TReader& r) { ReadTorquesList(r); },
        [this](TWriter& w) { WriteTorquesList(w); }, true);
    Filer.DefineProperty(
        QStringLiteral("ActValveStemList"), [this](TReader& r) { ReadStemList(r); },
        [this](TWriter& w) { WriteStemList(w); }, true);
}

void tActValveDescription::ReadTorquesList(TReader& Reader) {
    Reader.ReadListBegin();
    ClearTorquesList();
    const int32_t count = Reader.ReadInteger();
    UDBControlValveInterface::ReadEntries(
        Reader, count, rsActValveTorquesError,
        [&](int64_t) {
            tActValveTorques t;
            t.ForEachValue([&](const char*, Extended& v) { v = Reader.ReadFloat(); });
            fTorquesList.push_back(t);
        },
        [](int64_t) {}, u'\r');
}

void tActValveDescription::WriteTorquesList(TWriter& Writer) const {
    Writer.WriteListBegin();
    Writer.WriteInteger(int64_t(fTorquesList.size()));
    for (tActValveTorques t : fTorquesList)
        t.ForEachValue([&](const char*, const Extended& v) { Writer.WriteFloat(v); });
    Writer.WriteListEnd();
}

void tActValveDescription::ReadStemList(TReader& Reader) {
    Reader.ReadListBegin();
    ClearStemList();
    const int32_t count = Reader.ReadInteger();
    UDBControlValveInterface::ReadEntries(
        Reader, count, rsActValveStemError,
        [&](int64_t) {
            tActValveStem stem;
            stem.Material = Reader.ReadString();
            stem.MAST = Reader.ReadFloat();
            fStemList.push_back(stem);
        },
        [](int64_t) {}, u'\r');
}

void tActValveDescription::WriteStemList(TWriter& Writer) const {
    Writer.WriteListBegin();
    Writer.WriteInteger(int64_t(fStemList.size()));
    for (const tActValveStem& stem : fStemList) {
        Writer.WriteString(stem.Material);
        Writer.WriteFloat(stem.MAST);
    }
    Writer.WriteListEnd();
}

// ---------------------------------------------------------------------------
// TActValveListSwitch

TActValveListSwitch::TActValveListSwitch(QObject* AOwner)
    : TDataMultiSwitch(AOwner), fActValveDescription(std::make_unique<tActValveDescription>()) {}

TActValveListSwitch::~TActValveListSwitch() = default;

const TClassInfo* TActValveListSwitch::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TActValveListSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

tActValveDescription* TActValveListSwitch::GetActValveDescription() const {
    return EffectiveRecord(this, fActValveDescription.get(),
                           &TActValveListSwitch::GetActValveDescription);
}

bool TActValveListSwitch::GetFromDataBase() const {
    return GetActValveDescription()->GetValveFound();
}

void TActValveListSwitch::SetActValveDescription(tActValveDescription* Value) {
    SetEffectiveRecord(this, fActValveDescription, Value,
                       &TActValveListSwitch::SetActValveDescription);
}

void TActValveListSwitch::Assign(const QObject* Source) {
    tActValveDescription* record = GetActValveDescription();
    if (AssignRecordSwitch(*this, Source, [record] { record->SetValveFound(false); }))
        if (const auto* other = qobject_cast<const TActValveListSwitch*>(Source))
            record->Assign(other->GetActValveDescription());
}

void TActValveListSwitch::Storno() {
    TDataMultiSwitch::Storno();
    GetActValveDescription()->Clear(true);
}

int32_t TActValveListSwitch::GetSwitchOfText(const QString& Text) {
    return Text.isEmpty() ? -1 : UDBControlValveInterface::ValveTypeOfText(Text);
}

int32_t TActValveListSwitch::IndexOfText(const QString& InpText) const {
    const int32_t index = TDataMultiSwitch::IndexOfText(InpText);
    return index != -1 ? index : GetSwitchOfText(InpText);
}

void TActValveListSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tActValveDescription* record = GetActValveDescription();
    SaveRecordSwitch(*this, AFile, ATag, QStringLiteral("ActValveDescription"), record,
                     [&](TQorBinaryTag* Sub) { record->SaveToTag(AFile, Sub); });
}

void TActValveListSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tActValveDescription* record = GetActValveDescription();
    // A missing child leaves the record as it is (LoadFromTag of no tag).
    LoadRecordSwitch(
        *this, AFile, ATag, QStringLiteral("ActValveDescription"),
        [record] { return record->GetValveFound(); },
        [&](TQorBinaryTag* Sub) { record->LoadFromTag(AFile, Sub); }, true);
}
