#include "core/database/DMActValve.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ8Cds.h"

#include <QFileInfo>

#include <memory>

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType W = ftWideString, A = ftString, I = ftInteger, F = ftFloat, D = ftDate;

constexpr TFieldSpec cFAVVTorques[] = {{"VCID", I}, {"VID", I}, {"dp", F},  {"BTO", F}, {"RTO", F},
                                       {"ETO", F},  {"BTC", F}, {"RTC", F}, {"ETC", F}};
constexpr TFieldSpec cFAVVStemMat[] = {{"ID", I}, {"VID", I}, {"StemMaterial", W, 64}, {"MAST", F}};
constexpr TFieldSpec cFAVODCF[] = {{"ID", I},
                                   {"SeriesID", I},
                                   {"FluidMethod", I},
                                   {"CombinedMethod", I},
                                   {"Time1T", F},
                                   {"Time1V", F},
                                   {"Time1Unit", I},
                                   {"Time2T", F},
                                   {"Time2V", F},
                                   {"Time2Unit", I},
                                   {"TimeUsed", A, 6},
                                   {"Temp1T", F},
                                   {"Temp1V", F},
                                   {"Temp1Used", A, 6},
                                   {"Temp2T", F},
                                   {"Temp2V", F},
                                   {"Temp2Used", A, 6},
                                   {"TempUnit", I},
                                   {"NonCleanV", F},
                                   {"NonCleanUsed", A, 6},
                                   {"NonLubricatingV", F},
                                   {"NonLubricatingUsed", A, 6},
                                   {"StickyV", F},
                                   {"StickyUsed", A, 6},
                                   {"SlurryV", F},
                                   {"SlurryUsed", A, 6},
                                   {"LubricatingV", F},
                                   {"LubricatingUsed", A, 6},
                                   {"ChrystallizingV", F},
                                   {"ChrystallizingUsed", A, 6},
                                   {"Modified", D}};
constexpr TFieldSpec cFAVVFlCross[] = {{"ID", I}, {"VID", I}, {"VFID", I}};

const QString cVID = QStringLiteral("VID");
const QString cSeriesID = QStringLiteral("SeriesID");
const QString cPNName = QStringLiteral("PNName");
const QString cValveFile = QStringLiteral("FAVValve.CDS");

TFQDatabaseDescription ActValveDescription() {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("FAV");
    d.Name = QStringLiteral("Ventildatenbank");
    d.MainCDSName = cValveFile;
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofAVValvesDB;
    d.OpenTitle = QStringLiteral("Ventildatenbank oeffnen");
    d.SaveTitle = QStringLiteral("Ventildatenbank speichern");
    d.URL = QString::fromUtf16(BasicDecl::cAVDatabaseURL);
    return d;
}

bool SameText(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The file of Path + Name in its existing spelling.
QString FileIn(const QString& Path, const QString& Name) {
    return DBClient::TableFileName(Path, Name);
}

// Reads File into a scratch table and, when it has fewer fields than Target,
// converts it into Target and writes Target back to File.
bool ActualizeFile(const QString& File, TClientDataSet* Target) {
    TClientDataSet stored;
    stored.LoadFromFile(File);
    if (stored.FieldCount() >= Target->FieldCount()) return false;
    // A half converted table must never replace the file.
    if (!TDataModuleFQ8CDS::TransferData(&stored, Target))
        throw EDatabaseError(Rtl::Format(
            Rtl::Translate(QStringLiteral("%s kann nicht umgewandelt werden.")), {File}));
    Target->SaveToFile(File);
    return true;
}

} // namespace

namespace DMActValve {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncActValve() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

TDataModuleActValve* DataModuleActValve() {
    static std::unique_ptr<TDataModuleActValve> module = std::make_unique<TDataModuleActValve>();
    return module.get();
}

} // namespace DMActValve

const TFieldDefs& TDataModuleActValve::TorquesLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFAVVTorques);
    return d;
}
const TFieldDefs& TDataModuleActValve::StemMatLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFAVVStemMat);
    return d;
}
const TFieldDefs& TDataModuleActValve::ODCFLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFAVODCF);
    return d;
}

TDataModuleActValve::TDataModuleActValve(QObject* Owner)
    : TFQPlainDeviceDataModule(
          ActValveDescription(),
          QStringLiteral("Die Ventildatenbank fuer automatisierte Armaturen ist unvollstaendig"),
          DMActValve::ThreadSyncActValve(), Owner) {
    using namespace DBLayouts;
    // Component order: the table files follow it.
    FAVValve = DeclaredTable(new TClientDataSet(this), "FAVValve", DBLayouts::FAVValve());
    FAVVTorques = DeclaredTable(new TClientDataSet(this), "FAVVTorques", TorquesLayout());
    FAVVFlange = DeclaredTable(new TClientDataSet(this), "FAVVFlange", DBLayouts::FAVVFlange());
    FAVDNTable = DeclaredTable(new TYRKClientDataSet(this), "FAVDNTable", FOVDNTable(),
                               QStringLiteral("NominalDiameterId"));
    FAVPNTable = DeclaredTable(new TYRKClientDataSet(this), "FAVPNTable", FOVPNTable(),
                               QStringLiteral("PressureClassID"));
    FOVValveType = DeclaredTable(new TClientDataSet(this), "FOVValveType",
                                 DBLayouts::FOVValveType(), QStringLiteral("ValveTypeId"));
    FAVVSeries = DeclaredTable(new TClientDataSet(this), "FAVVSeries", DBLayouts::FAVVSeries());
    FAVVManufacturer =
        DeclaredTable(new TClientDataSet(this), "FAVVManufacturer", FAVManufacturer());
    FAVVStemMat = DeclaredTable(new TClientDataSet(this), "FAVVStemMat", StemMatLayout());
    FAVODCF = DeclaredTable(new TClientDataSet(this), "FAVODCF", ODCFLayout());
    FAVVFlCross =
        DeclaredTable(new TClientDataSet(this), "FAVVFlCross", MakeFieldDefs(cFAVVFlCross));

    SetSeriesTables(FAVVManufacturer, FAVVSeries, cSeriesID);
}

TDataModuleActValve::~TDataModuleActValve() = default;

// ---- Loading ----

bool TDataModuleActValve::ReadTables(const QString& APath) {
    TDataModuleFQ8CDS* layouts = DMFQ8Cds::DataModuleFQ8CDS();
    const TReleaseTables release{FAVVSeries,           FAVValve,
                                 FAVVFlCross,          layouts->FAVVSeries10,
                                 layouts->FAVValve10,  layouts->FAVVSeries1101,
                                 layouts->FAVValve1101};
    if (!ReadReleaseTables(APath, release)) return false;
    if (!ReadOrFallBack(FAVDNTable, APath, QStringLiteral("FOVDNTable"))) return false;
    if (!ReadOrFallBack(FAVPNTable, APath, QStringLiteral("FOVPNTable"))) return false;
    for (TClientDataSet* table :
         {FAVVTorques, FAVVFlange, FOVValveType, FAVVManufacturer, FAVVStemMat, FAVODCF})
        if (!ReadTable(table, APath)) return false;
    return true;
}

bool TDataModuleActValve::MergesTableFile(const TClientDataSet* Table) const {
    return Table == FAVVFlange;
}

bool TDataModuleActValve::ReadOrFallBack(TClientDataSet* Table, const QString& APath,
                                         const QString& FallBack) {
    const QString own = FileIn(APath, Table->Name() + QStringLiteral(".CDS"));
    if (QFileInfo::exists(own)) return ReadTableFile(Table, own);
    // The control-valve database's table has the same layout.
    const QString other = FileIn(APath, FallBack + QStringLiteral(".CDS"));
    if (QFileInfo::exists(other)) return ReadTableFile(Table, other);
    return ReadTableFile(Table, own);
}

// ---- Next free numbers ----

int32_t TDataModuleActValve::GetMaxValveID() {
    return NextID(FAVValve);
}
int32_t TDataModuleActValve::GetMaxVTorqueID() {
    return NextID(FAVVTorques);
}
int32_t TDataModuleActValve::GetMaxDNID() {
    return NextID(FAVDNTable);
}
int32_t TDataModuleActValve::GetMaxPNID() {
    return NextID(FAVPNTable);
}
int32_t TDataModuleActValve::GetMaxSeriesID() {
    return NextID(FAVVSeries);
}
int32_t TDataModuleActValve::GetMaxManufacturerID() {
    return NextID(FAVVManufacturer);
}
int32_t TDataModuleActValve::GetMaxStemMatID() {
    return NextID(FAVVStemMat);
}
int32_t TDataModuleActValve::GetMaxODCFID() {
    return NextID(FAVODCF);
}
int32_t TDataModuleActValve::GetMaxFlCrossID() {
    return NextID(FAVVFlCross);
}

// ---- Deleting ----

void TDataModuleActValve::DeleteValve(int32_t aValveID) {
    DeleteDevice(FAVValve, cVID, aValveID, {FAVVTorques, FAVVStemMat, FAVVFlCross});
}

bool TDataModuleActValve::DeleteValveOfSeries(int32_t ASeriesID, bool /*fAbort*/) {
    const bool found = LocateSeries(FAVVSeries, cSeriesID, ASeriesID);
    if (found)
        DeleteDevicesOfSeries(FAVValve, cVID, QStringLiteral("VSID"), ASeriesID,
                              {FAVVTorques, FAVVStemMat, FAVVFlCross});
    // Only the factors that the current filter shows.
    while (FAVODCF->Locate(cSeriesID, ASeriesID))
        FAVODCF->Delete();
    return found;
}

QString TDataModuleActValve::ValveIdentifier() {
    return Rtl::Format(
        QStringLiteral("DNID %d PNID %d SeatMaterial %s AddDescription %s"),
        {FAVValve->FieldByName(QStringLiteral("DNID"))->AsInteger(),
         FAVValve->FieldByName(QStringLiteral("PNID"))->AsInteger(),
         FAVValve->FieldByName(QStringLiteral("SeatMaterial"))->AsString().trimmed(),
         FAVValve->FieldByName(QStringLiteral("AddDescription"))->AsString().trimmed()});
}

// ---- Converting and merging ----

bool TDataModuleActValve::ActualizeCDS(const QString& aPath, TClientDataSet* aFAVValve,
                                       TClientDataSet* aFAVVSeries) {
    const bool valves = ActualizeFile(FileIn(aPath, cValveFile), aFAVValve);
    const bool series = ActualizeFile(FileIn(aPath, QStringLiteral("FAVVSeries.CDS")), aFAVVSeries);
    return valves || series;
}

void TDataModuleActValve::ActualizeDNTable(TDataModuleActValve* DMDestination,
                                           TDataModuleActValve* DMSource) {
    TFQPlainDeviceDataModule::ActualizeDNTable(DMDestination->FAVDNTable, DMSource->FAVDNTable,
                                               false);
}

void TDataModuleActValve::ActualizePNTable(TDataModuleActValve* DMDestination,
                                           TDataModuleActValve* DMSource) {
    TClientDataSet* destination = DMDestination->FAVPNTable;
    TClientDataSet* source = DMSource->FAVPNTable;
    destination->SetFiltered(false);
    source->SetIndexFieldNames(QStringLiteral("PressureClassID"));
    TField* srcName = source->FieldByName(cPNName);
    TField* srcStandard = source->FieldByName(QStringLiteral("StandardId"));
    TField* srcValue = source->FieldByName(QStringLiteral("PNValue"));
    TField* dstName = destination->FieldByName(cPNName);
    for (source->First(); !source->Eof(); source->Next()) {
        // Only the name folds case; the standard and the value are exact.
        const bool found =
            destination->Locate(QStringLiteral("StandardId;PNName"),
                                QVariantList{srcStandard->Value(), srcName->Value()},
                                {loCaseInsensitive}) ||
            destination->Locate(QStringLiteral("StandardId;PNValue"),
                                QVariantList{srcStandard->Value(), srcValue->Value()});
        if (!found) {
            const int32_t id = NextID(destination);
            destination->Append();
            destination->FieldByName(QStringLiteral("PressureClassID"))->SetAsInteger(id);
            dstName->SetValue(srcName->Value());
            destination->FieldByName(QStringLiteral("StandardId"))->SetValue(srcStandard->Value());
            destination->FieldByName(QStringLiteral("PNValue"))->SetValue(srcValue->Value());
            destination->Post();
        } else if (!SameText(dstName->AsString(), srcName->AsString())) {
            const QVariant name = dstName->Value();
            source->Edit();
            srcName->SetValue(name);
            source->Post();
        }
    }
}
