#include "core/database/DMRuptureDiscsDB.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/DBLayouts.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/dmLanguage.h"

#include <QSet>

#include <memory>
#include <utility>

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType W = ftWideString, I = ftInteger, F = ftFloat, B = ftBoolean, D = ftDate;

constexpr TFieldSpec cRDManufacturer[] = {
    {"ManufacturerID", I},         {"ManufacturerName", W, 50}, {"EnglishDescription", W, 255},
    {"GermanDescription", W, 255}, {"EnglishLink", W, 255},     {"GermanLink", W, 255}};
constexpr TFieldSpec cRDSeries[] = {{"SeriesID", I},
                                    {"StandardID", I},
                                    {"ManufacturerID", I},
                                    {"SeriesName", W, 50},
                                    {"EnglishDescription", W, 255},
                                    {"GermanDescription", W, 255},
                                    {"EnglishLink", W, 255},
                                    {"GermanLink", W, 255},
                                    {"TypeID", I},
                                    {"PressureUnit", I},
                                    {"SizeUnit", I},
                                    {"TemperatureUnit", I},
                                    {"Gas", B},
                                    {"Liquid", B},
                                    {"VacuumResistant", B},
                                    {"Pulsating", B},
                                    {"NonFragmenting", B},
                                    {"Sanitary", B},
                                    {"OperatingRatio", F},
                                    {"KrG", F},
                                    {"KrL", F},
                                    {"KdG", F},
                                    {"KdL", F}};
constexpr TFieldSpec cRDRuptureDiscs[] = {{"RDID", I},
                                          {"SeriesID", I},
                                          {"DNID", I},
                                          {"DNValue", F},
                                          {"DNOrigValue", F},
                                          {"tMax", F},
                                          {"MNFAMin", F},
                                          {"MNFAMax", F},
                                          {"pMin", F},
                                          {"pMax", F},
                                          {"OperatingRatioMin", F},
                                          {"OperatingRatioMax", F},
                                          {"KrGMin", F},
                                          {"KrGMax", F},
                                          {"KrLMin", F},
                                          {"KrLMax", F},
                                          {"KdGMin", F},
                                          {"KdGMax", F},
                                          {"KdLMin", F},
                                          {"KdLMax", F},
                                          {"Type", W, 50},
                                          {"Flag", W, 1},
                                          {"Modified", D}};
constexpr TFieldSpec cRDMatCross[] = {
    {"MatCrossID", I}, {"RDID", I}, {"SeriesID", I}, {"MaterialID", I},     {"tMax", F},
    {"MNFA", F},       {"pMin", F}, {"pMax", F},     {"OperatingRatio", F}, {"KrG", F},
    {"KrL", F},        {"KdG", F},  {"KdL", F}};
constexpr TFieldSpec cRDMaterial[] = {{"MaterialID", I},
                                      {"EnglishName", W, 50},
                                      {"GermanName", W, 50},
                                      {"TypicalMaxTemperature", F},
                                      {"TemperatureDependenceID", I}};
constexpr TFieldSpec cRDDNTable[] = {
    {"NominalDiameterID", I}, {"StandardID", I},  {"DNName", W, 50},     {"DNValue", F},
    {"ANSIDNName", W, 50},    {"ANSIDNValue", F}, {"ANSIOrigDNValue", F}};
constexpr TFieldSpec cRDDesignRange[] = {{"DesignRangeID", I},
                                         {"SeriesID", I},
                                         {"RangeNo", I},
                                         {"ConditionNo", I},
                                         {"DesignRange", W, 255},
                                         {"MinusRange", F},
                                         {"PlusRange", F},
                                         {"ProcRange", B},
                                         {"pMin", F},
                                         {"EpMin", B},
                                         {"pMax", F},
                                         {"EpMax", B},
                                         {"SMin", F},
                                         {"ESMin", B},
                                         {"SMax", F},
                                         {"ESMax", B}};
constexpr TFieldSpec cRDBurstTolerance[] = {{"BurstToleranceID", I},
                                            {"SeriesID", I},
                                            {"ToleranceNo", I},
                                            {"ConditionNo", I},
                                            {"BurstTolerance", W, 255},
                                            {"Tolerance", F},
                                            {"ProcTolerance", B},
                                            {"pMin", F},
                                            {"EpMin", B},
                                            {"pMax", F},
                                            {"EpMax", B},
                                            {"SMin", F},
                                            {"ESMin", B},
                                            {"SMax", F},
                                            {"ESMax", B}};

const QString cSeriesID = QStringLiteral("SeriesID");
const QString cMaterialID = QStringLiteral("MaterialID");
const QString cEnglishName = QStringLiteral("EnglishName");
const QString cGermanName = QStringLiteral("GermanName");
const QString cDNName = QStringLiteral("DNName");
const QString cANSIDNName = QStringLiteral("ANSIDNName");

TFQDatabaseDescription RDDBDescription() {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("RD");
    d.Name = QStringLiteral("Berstscheibendatenbank");
    d.MainCDSName = QStringLiteral("RDRuptureDiscs.CDS");
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofRuptureDiscDB;
    d.OpenTitle = QStringLiteral("Berstscheibendatenbank oeffnen");
    d.URL = QString::fromUtf16(BasicDecl::cDatabaseURL);
    return d;
}

void AddRow(TClientDataSet* Table, int32_t Id, const QString& Text) {
    Table->Append();
    Table->Fields(0)->SetAsInteger(Id);
    Table->Fields(1)->SetAsString(Text);
    Table->Post();
}

bool SameText(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Closes the shared progress window however the scope ends.
class TProgressClose {
public:
    explicit TProgressClose(TFormCustomProgress* Progress) : fProgress(Progress) {}
    ~TProgressClose() {
        if (fProgress) fProgress->close();
    }
    TProgressClose(const TProgressClose&) = delete;
    TProgressClose& operator=(const TProgressClose&) = delete;

private:
    TFormCustomProgress* fProgress;
};

} // namespace

namespace DMRuptureDiscsDB {

TMultiReadExclusiveWriteSynchronizer& ThreadSyncRDDB() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

TDataModuleRuptureDiscsDB* DataModuleRuptureDiscsDB() {
    static std::unique_ptr<TDataModuleRuptureDiscsDB> module =
        std::make_unique<TDataModuleRuptureDiscsDB>();
    return module.get();
}

} // namespace DMRuptureDiscsDB

TDataModuleRuptureDiscsDB::TDataModuleRuptureDiscsDB(QObject* Owner)
    : TFQPlainDeviceDataModule(RDDBDescription(),
                               QStringLiteral("Die Berstscheibendatenbank ist unvollstaendig"),
                               DMRuptureDiscsDB::ThreadSyncRDDB(), Owner) {
    using namespace DBLayouts;
    // Component order: the table files and their reading follow it.
    FluvonLanguages =
        DeclaredTable(new TClientDataSet(this), "FluvonLanguages", DBLayouts::FluvonLanguages());
    FluvonStandard = DeclaredTable(new TClientDataSet(this), "FluvonStandard",
                                   DBLayouts::FluvonStandard(), QStringLiteral("STANDARDID"));
    RDManufacturer =
        DeclaredTable(new TClientDataSet(this), "RDManufacturer", MakeFieldDefs(cRDManufacturer));
    RDSeries = DeclaredTable(new TClientDataSet(this), "RDSeries", MakeFieldDefs(cRDSeries));
    RDRuptureDiscs = NamedTable(new TClientDataSet(this), "RDRuptureDiscs");
    RDRuptureDiscs->AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
    // Computed when a record is read, not after every change.
    RDRuptureDiscs->SetAutoCalcFields(false);
    RDRuptureDiscs->OnCalcFields = [this](TDataSet& Discs) {
        Discs.FieldByName(QStringLiteral("Caption"))
            ->SetAsString(BuildRDName(RDRuptureDiscs, RDSeries));
    };
    DeclareTable(*RDRuptureDiscs, MakeFieldDefs(cRDRuptureDiscs));
    RDMatCross = DeclaredTable(new TClientDataSet(this), "RDMatCross", MakeFieldDefs(cRDMatCross));
    RDMaterial = DeclaredTable(new TClientDataSet(this), "RDMaterial", MakeFieldDefs(cRDMaterial));
    RDDNTable = DeclaredTable(new TClientDataSet(this), "RDDNTable", MakeFieldDefs(cRDDNTable));
    RDDesignRange =
        DeclaredTable(new TClientDataSet(this), "RDDesignRange", MakeFieldDefs(cRDDesignRange));
    RDBurstTolerance = DeclaredTable(new TClientDataSet(this), "RDBurstTolerance",
                                     MakeFieldDefs(cRDBurstTolerance));

    AddRow(FluvonLanguages, 2, QStringLiteral("Deutsch"));
    AddRow(FluvonLanguages, 3, QStringLiteral("English"));
    AddRow(FluvonStandard, 1, QStringLiteral("DIN"));
    AddRow(FluvonStandard, 2, QStringLiteral("ANSI"));
    AddRow(FluvonStandard, 3, QStringLiteral("DIN + ANSI"));
    FluvonLanguages->MergeChangeLog();
    FluvonStandard->MergeChangeLog();

    SetSeriesTables(RDManufacturer, RDSeries, cSeriesID);
}

TDataModuleRuptureDiscsDB::~TDataModuleRuptureDiscsDB() {
    // The captions must not be computed while the tables go.
    RDRuptureDiscs->OnCalcFields = nullptr;
}

// ---- Loading ----

bool TDataModuleRuptureDiscsDB::ReadsTable(const TClientDataSet* Table) const {
    return Table != FluvonStandard;
}

bool TDataModuleRuptureDiscsDB::ReadTables(const QString& APath) {
    // Chosen also when a table fails or raises, while the load's lock is held.
    struct TLanguage {
        TDataModuleRuptureDiscsDB* Module;
        ~TLanguage() {
            try {
                Module->CheckLanguage();
            } catch (...) {
            }
        }
    } language{this};
    return TFQPlainDeviceDataModule::ReadTables(APath);
}

// ---- Next free numbers ----

int32_t TDataModuleRuptureDiscsDB::GetMaxManufacturerID() {
    return NextID(RDManufacturer);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxSeriesID() {
    return NextID(RDSeries);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxRDID() {
    return NextID(RDRuptureDiscs);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxMatCrossID() {
    return NextID(RDMatCross);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxMatID() {
    return NextID(RDMaterial);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxDNID() {
    return NextID(RDDNTable);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxMRID() {
    return NextID(RDDesignRange);
}
int32_t TDataModuleRuptureDiscsDB::GetMaxBTID() {
    return NextID(RDBurstTolerance);
}

// ---- Names ----

QString TDataModuleRuptureDiscsDB::BuildRDName(TClientDataSet* aRDRuptureDiscs,
                                               TClientDataSet* aRDSeries) {
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    TField* seriesOfDisc = aRDRuptureDiscs->FieldByName(cSeriesID);
    TField* seriesId = aRDSeries->FieldByName(cSeriesID);
    const int32_t sid = seriesOfDisc->AsInteger();
    bool filterBack = false;
    if (aRDSeries->RecordCount() > 0 && sid >= 1 &&
        (seriesId->IsNull() || seriesId->AsInteger() != sid)) {
        if (!aRDSeries->Locate(cSeriesID, sid) && aRDSeries->Filtered()) {
            aRDSeries->SetFiltered(false);
            aRDSeries->Locate(cSeriesID, sid);
            filterBack = true;
        }
    }
    const int32_t standard = aRDSeries->FieldByName(QStringLiteral("StandardID"))->AsInteger();
    const int32_t sizeUnit = aRDSeries->FieldByName(QStringLiteral("SizeUnit"))->AsInteger();
    if (filterBack) aRDSeries->SetFiltered(true);
    const bool metric = standard == 1 || ((standard == 3 || standard == 4) && sizeUnit == 1);

    QString result;
    if (standard == 4) {
        result =
            QStringLiteral("d: ") +
            Rtl::FloatToStr(aRDRuptureDiscs->FieldByName(QStringLiteral("DNOrigValue"))->AsFloat(),
                            FormatSettingsSwitcher().CurrentFormatSettings()) +
            (metric ? QStringLiteral(" mm") : QStringLiteral(" in"));
    } else {
        TField* dnid = aRDRuptureDiscs->FieldByName(QStringLiteral("DNID"));
        if (!dnid->IsNull()) {
            const QVariant name =
                RDDNTable->Lookup(QStringLiteral("NominalDiameterID"), dnid->AsInteger(),
                                  metric ? cDNName : cANSIDNName);
            result = name.toString();
        }
    }
    const QString type = aRDRuptureDiscs->FieldByName(QStringLiteral("Type"))->AsString();
    if (!type.isEmpty()) result += QStringLiteral(", ") + type;
    return result;
}

QString TDataModuleRuptureDiscsDB::GetANSIorDNEquivalent(const QString& s, int32_t PipeClassKey,
                                                         Extended& DNValue) {
    if (s.isEmpty()) return s;
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    TField* dnName = RDDNTable->FieldByName(cDNName);
    TField* ansiName = RDDNTable->FieldByName(cANSIDNName);
    TField* value = RDDNTable->FieldByName(QStringLiteral("DNValue"));
    QString result;
    // The searches ignore case, the acceptance does not.
    auto accept = [&] {
        if (RDDNTable->IsEmpty() || (dnName->AsString() != s && ansiName->AsString() != s)) {
            DNValue = MathUtil::NA();
            result.clear();
            return false;
        }
        const double v = value->AsFloat();
        DNValue = v == 0 ? MathUtil::NA() : Extended(v);
        result = PipeClassKey == 2 ? ansiName->AsString() : dnName->AsString();
        return true;
    };
    if (accept()) return result;
    if (RDDNTable->Locate(cDNName, s, {loCaseInsensitive}) && accept()) return result;
    if (RDDNTable->Locate(cANSIDNName, s, {loCaseInsensitive}) && accept()) return result;
    const TFilterKept filter(RDDNTable);
    RDDNTable->SetFiltered(false);
    if (RDDNTable->Locate(cDNName, s, {loCaseInsensitive}) && accept()) return result;
    if (RDDNTable->Locate(cANSIDNName, s, {loCaseInsensitive}) && accept()) return result;
    DNValue = MathUtil::NA();
    return s;
}

QString TDataModuleRuptureDiscsDB::MaterialName() {
    return RDMaterial->FieldByName(FLanguageNo == 2 ? cGermanName : cEnglishName)->AsString();
}

QString TDataModuleRuptureDiscsDB::GetTranslatedMaterialName(int32_t MatIndex) {
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    return RDMaterial->Locate(cMaterialID, MatIndex) ? MaterialName() : QString();
}

QString TDataModuleRuptureDiscsDB::GetTranslatedMaterialName(const QString& MatName) {
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    if (RDMaterial->Locate(cGermanName, MatName, {loCaseInsensitive}) ||
        RDMaterial->Locate(cEnglishName, MatName, {loCaseInsensitive}))
        return MaterialName();
    return QString();
}

// ---- Disc types ----

tISORDType TDataModuleRuptureDiscsDB::APIToISORDType(tAPIRDType APIRDType) {
    switch (APIRDType) {
    case APIrdtFAM:
        return ISOrdtF;
    case APIrdtFAS:
        return ISOrdtFV;
    case APIrdtFACD:
        return ISOrdtFC;
    case APIrdtFACF:
        return ISOrdtCF;
    case APIrdtRA:
        return ISOrdtRV;
    case APIrdtG:
        return ISOrdtG;
    }
    return static_cast<tISORDType>(255);
}

tAPIRDType TDataModuleRuptureDiscsDB::ISOToAPIRDType(tISORDType ISORDType) {
    switch (ISORDType) {
    case ISOrdtF:
    case ISOrdtFM:
        return APIrdtFAM;
    case ISOrdtFC:
        return APIrdtFACD;
    case ISOrdtFV:
        return APIrdtFAS;
    case ISOrdtRV:
    case ISOrdtRA:
    case ISOrdtRM:
    case ISOrdtRS:
    case ISOrdtRC:
        return APIrdtRA;
    case ISOrdtG:
        return APIrdtG;
    case ISOrdtCF:
        return APIrdtFACF;
    }
    return static_cast<tAPIRDType>(255);
}

// ---- Deleting ----

bool TDataModuleRuptureDiscsDB::DeleteRDOfSeries(int32_t ASeriesId, bool fAbort) {
    const TFilterKept seriesFilter(RDSeries);
    const TFilterKept discsFilter(RDRuptureDiscs);
    const TFilterKept rangesFilter(RDDesignRange);
    const TFilterKept tolerancesFilter(RDBurstTolerance);
    const TFilterKept materialsFilter(RDMatCross);
    if (!RDSeries->Locate(cSeriesID, ASeriesId)) {
        RDSeries->SetFiltered(false);
        if (!RDSeries->Locate(cSeriesID, ASeriesId)) return false;
    }
    const QString seriesName = RDSeries->FieldByName(QStringLiteral("SeriesName"))->AsString();

    TFormCustomProgress* progress = fCustomProgress::FormProgress.data();
    const TProgressClose closeProgress(progress);
    if (progress) {
        progress->SetCaption(
            Rtl::Format(Rtl::Translate(QStringLiteral("%s wird geloescht")), {seriesName}));
        progress->show();
        progress->Reset(true);
        progress->SetShowCancelButton(fAbort);
    }

    const QString filter = QStringLiteral("SeriesId=%1").arg(ASeriesId);
    for (TClientDataSet* table : {RDBurstTolerance, RDDesignRange}) {
        table->SetFiltered(false);
        table->SetFilter(filter);
        table->SetFiltered(true);
        while (!table->IsEmpty()) {
            table->First();
            table->Delete();
        }
    }
    for (TClientDataSet* table : {RDMatCross, RDRuptureDiscs}) {
        table->SetFiltered(false);
        table->SetFilter(filter);
        table->SetFiltered(true);
    }
    // The series' discs: their material rows go with them, also those that
    // carry no series number (or another one).
    QSet<int32_t> discs;
    for (RDRuptureDiscs->First(); !RDRuptureDiscs->Eof(); RDRuptureDiscs->Next())
        discs.insert(RDRuptureDiscs->FieldByName(QStringLiteral("RDID"))->AsInteger());
    const auto orphan = [this, &discs, ASeriesId] {
        const TField* series = RDMatCross->FieldByName(cSeriesID);
        const TField* disc = RDMatCross->FieldByName(QStringLiteral("RDID"));
        return !disc->IsNull() && discs.contains(disc->AsInteger()) &&
               (series->IsNull() || series->AsInteger() != ASeriesId);
    };
    int orphans = 0;
    RDMatCross->SetFiltered(false);
    for (RDMatCross->First(); !RDMatCross->Eof(); RDMatCross->Next())
        if (orphan()) ++orphans;
    RDMatCross->SetFiltered(true);
    const int total = RDRuptureDiscs->RecordCount() + 2 * (RDMatCross->RecordCount() + orphans);
    int count = 0;
    bool canceled = false;
    const std::pair<TClientDataSet*, int> loops[] = {{RDRuptureDiscs, 1}, {RDMatCross, 2}};
    for (const auto& [table, step] : loops) {
        while (!canceled && !table->IsEmpty()) {
            table->First();
            table->Delete();
            count += step;
            if (progress) {
                progress->SetProgress(Extended(count) / total);
                canceled = progress->Canceled();
            }
        }
    }
    if (orphans > 0 && !canceled) {
        RDMatCross->SetFiltered(false);
        for (RDMatCross->First(); !canceled && !RDMatCross->Eof();) {
            if (!orphan()) {
                RDMatCross->Next();
                continue;
            }
            RDMatCross->Delete();
            count += 2;
            if (progress) {
                progress->SetProgress(Extended(count) / total);
                canceled = progress->Canceled();
            }
        }
    }
    return !canceled;
}

// ---- Merging ----

void TDataModuleRuptureDiscsDB::ActualizeDNTable(TDataModuleRuptureDiscsDB* DMDestination,
                                                 TDataModuleRuptureDiscsDB* DMSource) {
    TFQPlainDeviceDataModule::ActualizeDNTable(DMDestination->RDDNTable, DMSource->RDDNTable, true);
}

void TDataModuleRuptureDiscsDB::ActualizeMatTable(TDataModuleRuptureDiscsDB* DMDestination,
                                                  TDataModuleRuptureDiscsDB* DMSource) {
    TClientDataSet* destination = DMDestination->RDMaterial;
    TClientDataSet* source = DMSource->RDMaterial;
    destination->SetFiltered(false);
    source->SetIndexFieldNames(cMaterialID);
    TField* srcEnglish = source->FieldByName(cEnglishName);
    TField* srcGerman = source->FieldByName(cGermanName);
    TField* dstEnglish = destination->FieldByName(cEnglishName);
    TField* dstGerman = destination->FieldByName(cGermanName);
    for (source->First(); !source->Eof(); source->Next()) {
        const bool found =
            destination->Locate(cEnglishName, srcEnglish->Value(), {loCaseInsensitive}) ||
            destination->Locate(cGermanName, srcGerman->Value(), {loCaseInsensitive});
        if (!found) {
            const int32_t id = NextID(destination);
            destination->Append();
            destination->FieldByName(cMaterialID)->SetAsInteger(id);
            for (const char* field :
                 {"EnglishName", "GermanName", "TypicalMaxTemperature", "TemperatureDependenceID"})
                destination->FieldByName(QString::fromLatin1(field))
                    ->SetValue(source->FieldByName(QString::fromLatin1(field))->Value());
            destination->Post();
        } else if (!SameText(dstEnglish->AsString(), srcEnglish->AsString()) ||
                   !SameText(dstGerman->AsString(), srcGerman->AsString())) {
            const QVariant english = dstEnglish->Value();
            const QVariant german = dstGerman->Value();
            source->Edit();
            srcEnglish->SetValue(english);
            srcGerman->SetValue(german);
            source->Post();
        }
    }
}

// ---- Language ----

void TDataModuleRuptureDiscsDB::SetLanguageNo(int32_t Value) {
    if (Value == FLanguageNo) return;
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    FLanguageNo = Value;
}

bool TDataModuleRuptureDiscsDB::UsableLanguage(int32_t Number, int32_t FallBack) {
    if (Number == FallBack) return true;
    return Number >= 0 &&
           FluvonLanguages
               ->Lookup(QStringLiteral("LANGUAGEID"), Number, QStringLiteral("LANGUAGEID"))
               .isValid();
}

void TDataModuleRuptureDiscsDB::CheckLanguage() {
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    if (!languages || !FluvonLanguages->Active()) return;
    TSyncWriteLocker lock(DMRuptureDiscsDB::ThreadSyncRDDB());
    int32_t number = languages->ChooseDBLanguageNo(
        [this](int32_t Number, int32_t FallBack) { return UsableLanguage(Number, FallBack); });
    SetLanguageNo(number);
}
