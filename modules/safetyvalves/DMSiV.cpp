#include "modules/safetyvalves/DMSiV.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMSiVDB.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

TDataModuleSiV* gDataModuleSiV = nullptr;

// ---- Layouts ----

void AddPoints(TFieldDefs& Defs, const char* Name) {
    for (int i = 0; i <= 10; ++i)
        Defs.Add(QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(i * 10), ftFloat);
}

TFieldDefs MakeSeriesLayout() {
    TFieldDefs d;
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QStringLiteral("ManufacturerName"), ftWideString, 30);
    d.Add(QStringLiteral("SeriesName"), ftWideString, 30);
    for (const char* n : {"StandardID", "CharIDLiq", "CharIDGas"})
        d.Add(QLatin1String(n), ftSmallint);
    for (const char* n : {"SaturatedSteam", "OverheatedSteam", "Liquid", "Gas", "Water",
                          "Corrosive", "HotWater", "HeatTransfer"})
        d.Add(QLatin1String(n), ftBoolean);
    d.Add(QStringLiteral("Info"), ftWideString, 255);
    d.Add(QStringLiteral("InfoE"), ftWideString, 255);
    d.Add(QStringLiteral("Type"), ftInteger);
    d.Add(QStringLiteral("CleanService"), ftBoolean);
    d.Add(QStringLiteral("EnglishLink"), ftWideString, 255);
    d.Add(QStringLiteral("GermanLink"), ftWideString, 255);
    for (const char* n : {"Connection", "API526", "Bellows"})
        d.Add(QLatin1String(n), ftInteger);
    return d;
}

TFieldDefs MakeValvesLayout() {
    TFieldDefs d;
    d.Add(QStringLiteral("ValveID"), ftInteger);
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    for (const char* n : {"TypeNo", "DN1", "DN2", "PN1", "PN2"})
        d.Add(QLatin1String(n), ftWideString, 20);
    for (const char* n :
         {"AlphaWLiq", "AlphaWGas", "A0", "PMin", "PMax", "H_D0Liq", "H_D0Gas", "Pa0_p0"})
        d.Add(QLatin1String(n), ftFloat);
    AddPoints(d, "AGas");
    AddPoints(d, "HLiq");
    AddPoints(d, "HGas");
    for (const char* n : {"Pa0_p0_Min_Gas", "Pa0_p0_Gas", "k_Liq_ASME", "k_Gas_ASME"})
        d.Add(QLatin1String(n), ftFloat);
    d.Add(QStringLiteral("API526Orifice"), ftString, 1);
    d.Add(QStringLiteral("GUID"), ftString, 36);
    d.Add(QStringLiteral("Ref1"), ftWideString, 50);
    d.Add(QStringLiteral("Ref2"), ftWideString, 50);
    d.Add(QStringLiteral("Pa0_p0_Liq"), ftFloat);
    d.Add(QStringLiteral("Pa0_p0_Min_Liq"), ftFloat);
    AddPoints(d, "ALiq");
    d.Add(QStringLiteral("Flag"), ftString, 1);
    d.Add(QStringLiteral("Modified"), ftDate);
    return d;
}

TFieldDefs MakeMatCrossLayout() {
    TFieldDefs d;
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QStringLiteral("MaterialID"), ftInteger);
    d.Add(QStringLiteral("Material"), ftWideString, 40);
    d.Add(QStringLiteral("TMin"), ftFloat);
    d.Add(QStringLiteral("TMax"), ftFloat);
    return d;
}

QString Key(const QString& Material) {
    return Material.trimmed().toCaseFolded();
}

// A stored coefficient curve: the polynomial K0 … K9 over [Tmin, Tmax],
// a power of ten when Ylog.
struct TCurve {
    double Tmin = 0;
    double Tmax = 0;
    std::array<double, 10> K{};
    bool Ylog = false;

    double Value(double x) const {
        double y = 0;
        for (int i = 9; i >= 0; --i)
            y = y * x + K[std::size_t(i)];
        if (Ylog) y = std::pow(10.0, y);
        // Round-off just below zero is no negative coefficient.
        if (y > -0.01 && y < 0) y = 0;
        return y;
    }
};

// Source fields of a valve, read once per import.
enum TValveValue : uint8_t {
    vvAlphaWGas,
    vvA0,
    vvPMin,
    vvPMax,
    vvH_D0Liq,
    vvH_D0Gas,
    vvPa0_p0,
    vvAlphaWLiq,
    vvTypeNo,
    vvFlag,
    vvModified,
    vvKLiq,
    vvKGas,
    vvAPI526Orifice,
    vvGUID,
    vvRef1,
    vvRef2,
    vvCopied, // the values above are copied as they are
    vvDN1 = vvCopied,
    vvDN2,
    vvPN1,
    vvPN2,
    vvAGas,
    vvALiq,
    vvHLiq,
    vvHGas,
    vvCount
};

// Source field names, in the order of TValveValue.
constexpr const char* cSourceNames[vvCount] = {
    "AlphaWGas",    "A0",       "pMin",     "pMax",     "H_D0Liq", "H_D0Gas", "PA0_P0",
    "AlphaWLiquid", "TypNo",    "Flag",     "Modified", "KAPILiq", "KAPIGas", "API526Orifice",
    "GUID",         "Ref1",     "Ref2",     "DN1",      "DN2",     "PN1",     "PN2",
    "AGasPoly",     "ALiqPoly", "HLiqPoly", "HGasPoly"};
// Exchange field names of the copied values.
constexpr const char* cTargetNames[vvCopied] = {
    "AlphaWGas", "A0",     "PMin", "PMax",     "H_D0Liq",    "H_D0Gas",    "Pa0_p0",
    "AlphaWLiq", "TypeNo", "Flag", "Modified", "k_Liq_ASME", "k_Gas_ASME", "API526Orifice",
    "GUID",      "Ref1",   "Ref2"};

using TValveRow = std::array<QVariant, vvCount>;

QHash<int32_t, QString> ReadNames(TClientDataSet* Table, const char* Key, const char* Name) {
    QHash<int32_t, QString> names;
    TClientDataSet view;
    view.CloneCursor(Table, true);
    TField* key = view.FieldByName(QLatin1String(Key));
    TField* name = view.FieldByName(QLatin1String(Name));
    for (view.First(); !view.Eof(); view.Next())
        if (!key->IsNull() && !names.contains(key->AsInteger()))
            names.insert(key->AsInteger(), name->AsString());
    return names;
}

} // namespace

// What one import reads of the source database, once.
struct TDataModuleSiV::TImport {
    explicit TImport(TDataModuleSIVDB& Source) : DB(Source) {
        Manufacturers = ReadNames(DB.SIVManufacturer, "ManufacturerID", "ManufacturerName");
        DNNames = ReadNames(DB.SIVDNTable, "NominalDiameterId", "DNName");
        PNNames = ReadNames(DB.SIVPNTable, "PressureClassId", "PNName");
        Materials = ReadNames(DB.SIVMaterial, "MaterialId", "GermanName");
        TClientDataSet curves;
        curves.CloneCursor(DB.SIVCurve, true);
        TField* id = curves.FieldByName(QStringLiteral("CurveID"));
        TField* tmin = curves.FieldByName(QStringLiteral("Tmin"));
        TField* tmax = curves.FieldByName(QStringLiteral("Tmax"));
        TField* ylog = curves.FieldByName(QStringLiteral("Ylog"));
        std::array<TField*, 10> k;
        for (int i = 0; i < 10; ++i)
            k[std::size_t(i)] = curves.FieldByName(QStringLiteral("K%1").arg(i));
        for (curves.First(); !curves.Eof(); curves.Next()) {
            if (id->IsNull() || Curves.contains(id->AsInteger())) continue;
            TCurve c;
            c.Tmin = tmin->AsFloat();
            c.Tmax = tmax->AsFloat();
            for (int i = 0; i < 10; ++i)
                c.K[std::size_t(i)] = k[std::size_t(i)]->AsFloat();
            c.Ylog = !ylog->IsNull() && ylog->AsBoolean();
            Curves.insert(id->AsInteger(), c);
        }
    }

    // The valves of every source series in the order of the valve table's
    // index, and the series materials, read in one pass each.
    void ReadValves(bool Automatic) {
        TClientDataSet view;
        view.CloneCursor(DB.SIVValve, true);
        view.SetIndexFieldNames(DB.SIVValve->IndexFieldNames());
        std::array<TField*, vvCount> fields;
        for (int i = 0; i < vvCount; ++i)
            fields[std::size_t(i)] = view.FieldByName(QLatin1String(cSourceNames[i]));
        TField* series = view.FieldByName(QStringLiteral("SeriesID"));
        TField* flag = fields[vvFlag];
        for (view.First(); !view.Eof(); view.Next()) {
            if (series->IsNull()) continue;
            if (Automatic && flag->AsString() != u"U") continue;
            TValveRow row;
            for (int i = 0; i < vvCount; ++i)
                row[std::size_t(i)] = fields[std::size_t(i)]->Value();
            Valves[series->AsInteger()].push_back(std::move(row));
        }
        TClientDataSet mats;
        mats.CloneCursor(DB.SIVMatCross, true);
        TField* matSeries = mats.FieldByName(QStringLiteral("SeriesID"));
        TField* matId = mats.FieldByName(QStringLiteral("MaterialId"));
        TField* tmin = mats.FieldByName(QStringLiteral("tMin"));
        TField* tmax = mats.FieldByName(QStringLiteral("tMax"));
        for (mats.First(); !mats.Eof(); mats.Next()) {
            if (matSeries->IsNull()) continue;
            TMaterial m;
            if (!matId->IsNull()) m.Name = Materials.value(matId->AsInteger());
            if (matId->IsNull() || !Materials.contains(matId->AsInteger()))
                m.Name = Rtl::Translate(QStringLiteral("Unbekannt"));
            m.TMin = tmin->Value();
            m.TMax = tmax->Value();
            SeriesMaterials[matSeries->AsInteger()].push_back(std::move(m));
        }
    }

    const TCurve* Curve(const QVariant& Id) const {
        if (!Id.isValid() || Id.isNull() || Id.toInt() < 1) return nullptr;
        const auto it = Curves.constFind(Id.toInt());
        return it == Curves.constEnd() ? nullptr : &*it;
    }

    struct TMaterial {
        QString Name;
        QVariant TMin;
        QVariant TMax;
    };

    TDataModuleSIVDB& DB;
    bool OverwriteAll = false;
    QHash<int32_t, QString> Manufacturers;
    QHash<int32_t, QString> DNNames;
    QHash<int32_t, QString> PNNames;
    QHash<int32_t, QString> Materials;
    QHash<int32_t, TCurve> Curves;
    QHash<int32_t, std::vector<TValveRow>> Valves;
    QHash<int32_t, std::vector<TMaterial>> SeriesMaterials;
};

// ---- Module ----

TDataModuleSiV::TDataModuleSiV(QObject* Owner) : QObject(Owner) {
    setObjectName(QStringLiteral("DataModuleSiV"));
    using DBLayouts::DeclaredTable;
    CDSSeries = DeclaredTable(new TClientDataSet(this), "CDSSeries", SeriesLayout(),
                              QStringLiteral("ManufacturerName;SeriesName"));
    CDSValves = DeclaredTable(new TClientDataSet(this), "CDSValves", ValvesLayout());
    CDSMatCross = DeclaredTable(new TClientDataSet(this), "CDSMatCross", MatCrossLayout());
    CDSFields = DeclaredTable(new TClientDataSet(this), "CDSFields", FieldsLayout());

    CDSSeries->BeforePost = [this](TDataSet& DataSet) {
        TField* id = DataSet.FieldByName(QStringLiteral("SeriesID"));
        if (id->IsNull()) id->SetAsInteger(NextSeriesID());
        if (fMaxSeriesKnown) fMaxSeriesID = std::max(fMaxSeriesID, id->AsInteger());
    };
    CDSValves->BeforePost = [this](TDataSet& DataSet) {
        TField* id = DataSet.FieldByName(QStringLiteral("ValveID"));
        if (id->IsNull()) id->SetAsInteger(NextValveID());
        if (fMaxValveKnown) fMaxValveID = std::max(fMaxValveID, id->AsInteger());
    };
    CDSMatCross->BeforePost = [this](TDataSet& DataSet) {
        TField* id = DataSet.FieldByName(QStringLiteral("MaterialID"));
        if (id->IsNull())
            id->SetAsInteger(
                MaterialIDFor(DataSet.FieldByName(QStringLiteral("Material"))->AsString()));
        if (fMaxMaterialKnown) fMaxMaterialID = std::max(fMaxMaterialID, id->AsInteger());
    };
    // A delete may take the largest identifier with it.
    CDSSeries->AfterDelete = [this](TDataSet&) { fMaxSeriesKnown = false; };
    CDSValves->AfterDelete = [this](TDataSet&) { fMaxValveKnown = false; };
    CDSMatCross->AfterDelete = [this](TDataSet&) { fMaxMaterialKnown = false; };
}

TDataModuleSiV::~TDataModuleSiV() = default;

const TFieldDefs& TDataModuleSiV::SeriesLayout() {
    static const TFieldDefs defs = MakeSeriesLayout();
    return defs;
}
const TFieldDefs& TDataModuleSiV::ValvesLayout() {
    static const TFieldDefs defs = MakeValvesLayout();
    return defs;
}
const TFieldDefs& TDataModuleSiV::MatCrossLayout() {
    static const TFieldDefs defs = MakeMatCrossLayout();
    return defs;
}
const TFieldDefs& TDataModuleSiV::FieldsLayout() {
    return DBProcs::ColumnMapLayout();
}

void TDataModuleSiV::ForgetIdentifiers() {
    fMaxSeriesKnown = fMaxValveKnown = fMaxMaterialKnown = false;
}

int32_t TDataModuleSiV::NextSeriesID() {
    if (!fMaxSeriesKnown) {
        fMaxSeriesID = DBProcs::MaxOf(*CDSSeries, QStringLiteral("SeriesID"));
        fMaxSeriesKnown = true;
    }
    return fMaxSeriesID + 1;
}

int32_t TDataModuleSiV::NextValveID() {
    if (!fMaxValveKnown) {
        fMaxValveID = DBProcs::MaxOf(*CDSValves, QStringLiteral("ValveID"));
        fMaxValveKnown = true;
    }
    return fMaxValveID + 1;
}

int32_t TDataModuleSiV::MaterialIDFor(const QString& Material) {
    const QString key = Key(Material);
    TClientDataSet view;
    view.CloneCursor(CDSMatCross, true);
    TField* name = view.FieldByName(QStringLiteral("Material"));
    TField* id = view.FieldByName(QStringLiteral("MaterialID"));
    int32_t max = 0;
    for (view.First(); !view.Eof(); view.Next()) {
        if (id->IsNull()) continue;
        if (Key(name->AsString()) == key) return id->AsInteger();
        max = std::max(max, id->AsInteger());
    }
    fMaxMaterialID = max;
    fMaxMaterialKnown = true;
    return max + 1;
}

void TDataModuleSiV::AddToLogFile(const QString& Text) {
    if (FLogStringList) FLogStringList->append(Text);
}

std::function<void(const QString&)> TDataModuleSiV::Log() {
    return [this](const QString& Line) { AddToLogFile(Line); };
}

void TDataModuleSiV::EmptyDAF() {
    for (TClientDataSet* t : {CDSSeries, CDSValves, CDSMatCross})
        if (t->Active()) t->EmptyDataSet();
    ForgetIdentifiers();
}

void TDataModuleSiV::Unfilter() {
    for (TClientDataSet* t : {CDSSeries, CDSValves, CDSMatCross})
        t->SetFiltered(false);
}

// ---- Exchange files ----

void TDataModuleSiV::LoadDAF(const QString& OpenPath) {
    AddToLogFile(rsDAFPath(OpenPath));
    AddToLogFile(QString());
    ForgetIdentifiers();
    const auto file = [&OpenPath](const char16_t* Name) {
        return DBClient::TableFileName(OpenPath, QString::fromUtf16(Name));
    };
    try {
        CDSValves->LoadFromFile(file(DMSiV::cValvesFile));
        CDSSeries->LoadFromFile(file(DMSiV::cSeriesFile));
        CDSMatCross->LoadFromFile(file(DMSiV::cMatCrossFile));
    } catch (const Exception& e) {
        // Nothing of a folder that could not be read stays half loaded.
        DBProcs::ReportLoadFailure(e, {CDSSeries, CDSValves, CDSMatCross}, Log());
        EmptyDAF();
    }
    ForgetIdentifiers();
}

// ---- Import from a database ----

bool TDataModuleSiV::ImportValveSeriesFromDB(TDataModuleSIVDB* aDMSIVDB, bool Automatic) {
    fRefusedRows = 0;
    return DBProcs::CopyFromDatabase(Log(), bErrorsOcc, [&] {
        TImport import(*aDMSIVDB);
        return ReadSeriesFromDB(import, Automatic);
    });
}

bool TDataModuleSiV::ReadSeriesFromDB(TImport& Import, bool Automatic) {
    TDataModuleSIVDB& db = Import.DB;
    TClientDataSet* series = db.SIVSerie;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();

    DBScopes::TFilterOff matCrossOff(CDSMatCross);
    // The source's own view of its tables is as before afterwards.
    DBScopes::TFilterKeep keepValves(db.SIVValve);
    DBScopes::TFilterKeep keepMats(db.SIVMatCross);
    const DBProcs::TCopiedSeriesFilter copiedSeries(series);
    int count = 0;
    bool canceled = false;
    const auto close = qScopeGuard([&] {
        if (count > 0) progress.Close();
    });
    db.SIVValve->SetIndexFieldNames(
        QStringLiteral("API526Orifice;DN1Value;DN2Value;a0;PN1Value;PN2Value;TypNo"));
    count = series->RecordCount();
    if (count == 0) return true;
    Import.ReadValves(Automatic);

    fStopp = false;
    DBProcs::ShowCancelableProgress(true, rsSaveInModDB(), !Automatic);

    TField* seriesId = series->FieldByName(QStringLiteral("SeriesID"));
    std::array<TField*, vvCopied> copied;
    for (int i = 0; i < vvCopied; ++i)
        copied[std::size_t(i)] = CDSValves->FieldByName(QLatin1String(cTargetNames[i]));
    const auto points = [this](const char* Name) {
        std::array<TField*, 11> f;
        for (int i = 0; i <= 10; ++i)
            f[std::size_t(i)] =
                CDSValves->FieldByName(QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(i * 10));
        return f;
    };
    const std::array<TField*, 11> aGas = points("AGas"), aLiq = points("ALiq"),
                                  hLiq = points("HLiq"), hGas = points("HGas");
    TField* valveId = CDSValves->FieldByName(QStringLiteral("ValveID"));
    TField* valveSeries = CDSValves->FieldByName(QStringLiteral("SeriesID"));
    TField* dn1 = CDSValves->FieldByName(QStringLiteral("DN1"));
    TField* dn2 = CDSValves->FieldByName(QStringLiteral("DN2"));
    TField* pn1 = CDSValves->FieldByName(QStringLiteral("PN1"));
    TField* pn2 = CDSValves->FieldByName(QStringLiteral("PN2"));
    TField* gasMin = CDSValves->FieldByName(QStringLiteral("Pa0_p0_Min_Gas"));
    TField* gasMax = CDSValves->FieldByName(QStringLiteral("Pa0_p0_Gas"));
    TField* liqMin = CDSValves->FieldByName(QStringLiteral("Pa0_p0_Min_Liq"));
    TField* liqMax = CDSValves->FieldByName(QStringLiteral("Pa0_p0_Liq"));
    const QString empty = QStringLiteral("Empty");

    const auto name = [](const QHash<int32_t, QString>& Names, const QVariant& Id) {
        std::optional<QString> n;
        if (Id.isValid() && !Id.isNull())
            if (const auto it = Names.constFind(Id.toInt()); it != Names.constEnd()) n = *it;
        return n;
    };
    const auto sampleA = [](const TCurve& c, const std::array<TField*, 11>& To) {
        for (int i = 0; i <= 10; ++i)
            To[std::size_t(i)]->SetAsFloat(c.Value(c.Tmin + (i / 10.0) * (c.Tmax - c.Tmin)));
    };
    const auto sampleH = [](const TCurve& c, const std::array<TField*, 11>& To) {
        for (int i = 0; i <= 10; ++i) {
            // Points before the curve's start stay empty.
            if (c.Tmin != 0 && ((i + 0.99) / 10) * c.Tmax <= c.Tmin) continue;
            To[std::size_t(i)]->SetAsFloat(c.Value((i / 10.0) * c.Tmax));
        }
    };

    int n = 0;
    for (series->First(); !series->Eof(); series->Next()) {
        if (DBProcs::CopyStepCanceled(progress, Extended(++n) / count, fStopp)) {
            canceled = true;
            break;
        }
        const int32_t sourceId = seriesId->AsInteger();
        const int32_t id = AddSeriesFromDB(Import);
        if (id == -1) continue;
        DBProcs::DeleteRowsOfSeries(CDSValves, id);
        for (const TImport::TMaterial& m : Import.SeriesMaterials.value(sourceId))
            AddMatFromDB(id, m.Name, m.TMin, m.TMax);

        const std::vector<TValveRow>& valves = Import.Valves[sourceId];
        for (const TValveRow& v : valves) {
            CDSValves->Append();
            try {
                valveId->SetAsInteger(NextValveID());
                valveSeries->SetAsInteger(id);
                for (int i = 0; i < vvCopied; ++i)
                    copied[std::size_t(i)]->SetValue(v[std::size_t(i)]);
                dn1->SetAsString(name(Import.DNNames, v[vvDN1]).value_or(empty));
                dn2->SetAsString(name(Import.DNNames, v[vvDN2]).value_or(empty));
                if (const auto pn = name(Import.PNNames, v[vvPN1])) pn1->SetAsString(*pn);
                if (const auto pn = name(Import.PNNames, v[vvPN2])) pn2->SetAsString(*pn);
                if (const TCurve* c = Import.Curve(v[vvAGas])) {
                    sampleA(*c, aGas);
                    gasMin->SetAsFloat(c->Tmin);
                    gasMax->SetAsFloat(c->Tmax);
                }
                if (const TCurve* c = Import.Curve(v[vvALiq])) {
                    sampleA(*c, aLiq);
                    liqMin->SetAsFloat(c->Tmin);
                    liqMax->SetAsFloat(c->Tmax);
                }
                if (const TCurve* c = Import.Curve(v[vvHLiq])) sampleH(*c, hLiq);
                if (const TCurve* c = Import.Curve(v[vvHGas])) sampleH(*c, hGas);
                CDSValves->Post();
            } catch (const Exception& e) {
                // A valve the exchange table refuses is left out; the run goes on.
                DBProcs::RefuseRow(CDSValves, e, Log(), bErrorsOcc, fRefusedRows);
            }
        }
        AddToLogFile(rsNumReadV(int32_t(valves.size())));
    }
    return !canceled;
}

int32_t TDataModuleSiV::AddSeriesFromDB(TImport& Import) {
    TClientDataSet* from = Import.DB.SIVSerie;
    TClientDataSet* to = CDSSeries;
    const QString seriesName = from->FieldByName(QStringLiteral("SeriesName"))->AsString();
    const TField* manId = from->FieldByName(QStringLiteral("ManufacturerID"));
    const QString manufacturer = Import.Manufacturers.value(
        manId->AsInteger(), QStringLiteral("Manufacturer ") + QString::number(manId->AsInteger()));
    const QString text = rsImportSeriesV(manufacturer + QStringLiteral(", ") + seriesName);
    AddToLogFile(text);
    FormProgressLink::Progress().SetCaption(text);

    if (to->Locate(QStringLiteral("SeriesName;ManufacturerName"),
                   QVariantList{seriesName, manufacturer}, {loCaseInsensitive})) {
        AddToLogFile(rsSeriesAlreadyReadV());
        if (!DBProcs::ConfirmOverwriteOnCopy(rsOverwriteQueryV(seriesName), Import.OverwriteAll,
                                             Log()))
            return -1;
        to->Edit();
    } else {
        to->Append();
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(NextSeriesID());
    }
    try {
        to->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(manufacturer);
        const int first = to->FieldByName(QStringLiteral("SeriesName"))->Index();
        for (int i = first; i < to->FieldCount(); ++i) {
            TField* target = to->Fields(i);
            target->SetValue(from->FieldByName(target->FieldName())->Value());
        }
        to->Post();
    } catch (const Exception& e) {
        // A series the exchange table refuses is left out; the run goes on.
        DBProcs::RefuseRow(to, e, Log(), bErrorsOcc, fRefusedRows);
        return -1;
    }
    return to->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
}

int32_t TDataModuleSiV::AddMatFromDB(int32_t SeriesID, const QString& Material,
                                     const QVariant& TMin, const QVariant& TMax) {
    TClientDataSet* to = CDSMatCross;
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        to->FieldByName(QStringLiteral("MaterialID"))->SetAsInteger(MaterialIDFor(Material));
        to->FieldByName(QStringLiteral("Material"))->SetAsString(Material);
        to->FieldByName(QStringLiteral("TMin"))->SetValue(TMin);
        to->FieldByName(QStringLiteral("TMax"))->SetValue(TMax);
        to->Post();
    } catch (...) {
        to->Cancel();
        throw;
    }
    return to->FieldByName(QStringLiteral("MaterialID"))->AsInteger();
}

namespace DMSiV {

TDataModuleSiV* DataModuleSiV() {
    return gDataModuleSiV;
}

void Create() {
    if (!gDataModuleSiV) gDataModuleSiV = new TDataModuleSiV(nullptr);
}

void Free() {
    TDataModuleSiV* module = gDataModuleSiV;
    gDataModuleSiV = nullptr;
    delete module;
}

} // namespace DMSiV

namespace {

// The exchange data exists while the library is loaded.
struct TDMSiVUnit {
    TDMSiVUnit() { DMSiV::Create(); }
    ~TDMSiVUnit() { DMSiV::Free(); }
} const gUnit;

} // namespace
