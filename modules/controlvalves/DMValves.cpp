/*
 * Moves control-valve series between the exchange tables of one process-wide module, their folder
 * files and the valve database. LoadDAF picks a reader by the field count of the valve file and
 * brings earlier layouts into the present one; SaveDAF replaces the files of a folder together.
 * ImportValveSeriesFromDB walks the database series by series and passes rows to the Add methods,
 * which share the look-ups in fLookups during the run. Posted rows go through BeforePost handlers
 * that check required fields and give out ids. The highest ids are remembered, and loading or
 * emptying the tables makes them be read anew.
 */
#include "modules/controlvalves/DMValves.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/DMFQ8Cds.h"
#include "core/database/ExcelFile.h"
#include "core/database/UDBInterface.h"
#include "core/database/dmValveDB.h"
#include "modulebase/DBProcs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

// The one module of the process: null until DMValves::Create and again after DMValves::Free.
TDataModuleValves* gDataModuleValves = nullptr;

// ---- Layouts ----

void AddPoints(TFieldDefs& Defs, const QString& Name, int Count) {
    // Count 10 gives the columns (0%) to (90%), Count 11 goes on to (100%). PointNames builds the
    // same names for the export, so both must change together.
    for (int i = 0; i < Count; ++i)
        Defs.Add(QStringLiteral("%1(%2%)").arg(Name).arg(i * 10), ftFloat);
}

TFieldDefs MakeSeriesLayout() {
    TFieldDefs d;
    for (const char* n :
         {"SeriesID", "ValveTypeID", "StandardID", "KVorCV", "FlowDirection", "TrimType"})
        d.Add(QString::fromLatin1(n), ftInteger);
    d.Add(QStringLiteral("Caption"), ftWideString, 30);
    d.Add(QStringLiteral("ManufacturerName"), ftWideString, 30);
    for (const char* n : {"EnglishDescription", "GermanDescription", "EnglishLink", "GermanLink"})
        d.Add(QString::fromLatin1(n), ftWideString, 255);
    d.Add(QStringLiteral("Dependency"), ftSmallint);
    d.Add(QStringLiteral("rw"), ftFloat);
    d.Add(QStringLiteral("ReferenceUnit"), ftSmallint);
    for (const char* n : {"cvr", "dr", "pr", "a", "b"})
        d.Add(QString::fromLatin1(n), ftFloat);
    d.Add(QStringLiteral("VFStandardID"), ftSmallint);
    for (const char* n : {"ValveClass", "GlobeClass", "SHardened", "ActuatorType", "BalancedTrim"})
        d.Add(QString::fromLatin1(n), ftInteger);
    d.Add(QStringLiteral("StP"), ftFloat);
    d.Add(QStringLiteral("AEta"), ftFloat);
    for (const char* n :
         {"Bellows", "SteamConditioning", "SSeatSealing", "LowNoise", "AntiCav", "SortCategory"})
        d.Add(QString::fromLatin1(n), ftInteger);
    d.Add(QStringLiteral("AEtaLiq"), ftFloat);
    d.Add(QStringLiteral("Application"), ftInteger);
    return d;
}

// The fields add up to 221, a number that no case of LoadLayout names, so a file of this layout
// reaches its default branch. When a column is added or removed, the new total must not equal one
// of the counts listed there, and files of the former total need a case of their own.
TFieldDefs MakeValvesLayout() {
    TFieldDefs d;
    const auto add = [&d](std::initializer_list<const char*> names, TFieldType type, int size = 0) {
        for (const char* n : names)
            d.Add(QString::fromLatin1(n), type, size);
    };
    add({"ValveID", "SeriesID"}, ftInteger);
    add({"DN", "PN"}, ftWideString, 50);
    add({"Kvs", "Seat", "Stroke", "Stem", "XFz75", "XT75", "FLSquare75", "Fd100", "Kc75"}, ftFloat);
    add({"CharacteristicId"}, ftSmallint);
    add({"DLaLiq", "F1", "F2"}, ftFloat);
    add({"LowNoiseLiq"}, ftSmallint);
    add({"DLaGas", "G1", "G2"}, ftFloat);
    add({"LowNoiseGas"}, ftSmallint);
    // Ten columns, not eleven: with exported coefficients they take k0 to k9, and a sampled
    // characteristic ends with its 90 % point.
    AddPoints(d, QStringLiteral("Cv/Cv100"), 10);
    for (const char* n : {"XFz", "Sigma_mr", "XT", "FLSquare", "Fd", "Kc", "DLaLiq", "DLaGas"})
        AddPoints(d, QString::fromLatin1(n), 11);
    add({"DeadAngle"}, ftFloat);
    add({"AddDescription"}, ftWideString, 50);
    add({"XfzMin", "Sigma_mrMin", "XtMin", "FLSquareMin", "FdMin", "KcMin"}, ftFloat);
    for (const char* n : {"f1", "f2", "g1", "g2"})
        AddPoints(d, QString::fromLatin1(n), 11);
    add({"f1Min", "f2Min", "g1Min", "g2Min"}, ftFloat);
    add({"Kv100", "Cvs", "Cv100"}, ftFloat);
    add({"DNInlet", "Class"}, ftWideString, 50);
    add({"ValveTrimType"}, ftInteger);
    add({"Flag"}, ftWideString, 1);
    add({"Modified"}, ftDate);
    add({"UMaxNoCav", "UMaxPartCav", "UMaxCav", "UMaxFlashing", "CV_Ratio", "min_T", "max_T",
         "max_p"},
        ftFloat);
    add({"n_holes"}, ftInteger);
    add({"hole_diameter"}, ftFloat);
    add({"MinPN", "MinClass"}, ftWideString, 50);
    add({"MaxAngle"}, ftFloat);
    add({"VValveClass", "VGlobeClass", "Hardened", "ValveActuatorType"}, ftInteger);
    add({"Shaft", "SeatSupport", "Cn", "An", "FL2n"}, ftFloat);
    add({"nSt"}, ftInteger);
    add({"Lch", "dpp1", "dpp1Min", "dp", "BellowDiameter", "CageDiameter"}, ftFloat);
    add({"SeatSealing"}, ftInteger);
    add({"ModelCode"}, ftWideString, 50);
    add({"vLowNoise", "vAntiCav"}, ftInteger);
    add({"GUID"}, ftWideString, 36);
    add({"Ref1", "Ref2", "DNBody"}, ftWideString, 50);
    return d;
}

// AddSLCFromDB copies into these columns by position, not by name. Their order must therefore stay
// that of the database's sound level table; a column put in between would shift the values behind
// it into wrong fields.
TFieldDefs MakeSLCLayout() {
    TFieldDefs d;
    d.Add(QStringLiteral("SLCID"), ftInteger);
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QStringLiteral("StateID"), ftSmallint);
    d.Add(QStringLiteral("SLCStandardID"), ftSmallint);
    d.Add(QStringLiteral("x"), ftFloat);
    AddPoints(d, QStringLiteral("dL"), 11);
    return d;
}

TFieldDefs MakeMaterialsLayout() {
    TFieldDefs d;
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QStringLiteral("Material"), ftWideString, 50);
    d.Add(QStringLiteral("tMin"), ftFloat);
    d.Add(QStringLiteral("tMax"), ftFloat);
    return d;
}

TFieldDefs MakeFieldsFQLayout() {
    TFieldDefs d;
    d.Add(QStringLiteral("FieldName"), ftWideString, 20);
    d.Add(QStringLiteral("Column"), ftInteger);
    return d;
}

QString Str(const char* Name) {
    return QString::fromLatin1(Name);
}

QString ConversionError(const QString& File, const QString& Detail) {
    return Detail.isEmpty()
               ? QStringLiteral("%1: %2").arg(File, UDBInterface::rsFormatError())
               : QStringLiteral("%1: %2 %3").arg(File, Detail, UDBInterface::rsFormatError());
}

// The target field of every source field by name (letter case aside); a
// source field the target lacks would be lost, so it stops the conversion.
std::vector<TField*> FieldsByName(const TDataSet& From, const TDataSet& To, const QString& File) {
    // Entry i belongs to source field i; CopyRow walks the map by that index.
    std::vector<TField*> map;
    map.reserve(std::size_t(From.FieldCount()));
    for (int i = 0; i < From.FieldCount(); ++i) {
        TField* target = To.FindField(From.Fields(i)->FieldName());
        if (!target)
            throw EConversion(ConversionError(File, rsFieldNotFound(From.Fields(i)->FieldName())));
        map.push_back(target);
    }
    return map;
}

// Appends one row to To from the current row of From through Map (null:
// field left empty).
void CopyRow(TDataSet& From, TDataSet& To, const std::vector<TField*>& Map) {
    // Post runs the BeforePost handler of the target table, so a copied row may be refused for a
    // missing required field or receive an id. The half-filled row is then cancelled before the
    // error goes on, as the table would otherwise stay in insert state.
    To.Append();
    try {
        for (int i = 0; i < int(Map.size()); ++i)
            if (Map[std::size_t(i)]) Map[std::size_t(i)]->SetValue(From.Fields(i)->Value());
        To.Post();
    } catch (...) {
        To.Cancel();
        throw;
    }
}

// The rows of Valves grouped by their series, each in the table's order.
QHash<int32_t, std::vector<TBookmark>> ValvesBySeries(TClientDataSet& Valves) {
    // One pass collects the bookmarks, so the conversions need not search the whole valve table
    // for each series. Rows without a SeriesID get no entry and are thereby not carried over.
    QHash<int32_t, std::vector<TBookmark>> rows;
    TField* series = Valves.FieldByName(QStringLiteral("SeriesID"));
    DBScopes::TFilterOff off(&Valves);
    for (Valves.First(); !Valves.Eof(); Valves.Next())
        if (!series->IsNull()) rows[series->AsInteger()].push_back(Valves.GetBookmark());
    return rows;
}

// ---- Layout 6 names ----

// A field name without blanks and underscores, in lower case.
QString Plain(const QString& Name) {
    // For example "DLa Liq (0,3)" becomes "dlaliq(0,3)" and "Sigma_mr" becomes "sigmamr". Both
    // sides of a comparison have to go through this function.
    QString s = Name.toLower();
    s.remove(u' ');
    s.remove(u'_');
    return s;
}

// The plain name of the current field a release 6 field goes into.
QString Layout6Target(const QString& Name) {
    // The keys are whole plain names, so "fl2" is renamed here while "fl2(30%)" falls through to
    // the prefix rule below. Values are plain names as well, since Layout6Map compares them with
    // Plain of the target field.
    static const QHash<QString, QString> renames = {
        {QStringLiteral("strut"), QStringLiteral("stem")},
        {QStringLiteral("xfz"), QStringLiteral("xfz75")},
        {QStringLiteral("xt"), QStringLiteral("xt75")},
        {QStringLiteral("fl2"), QStringLiteral("flsquare75")},
        {QStringLiteral("fd"), QStringLiteral("fd100")},
        {QStringLiteral("snddn"), QStringLiteral("adddescription")},
        {QStringLiteral("fl2min"), QStringLiteral("flsquaremin")},
    };
    const QString plain = Plain(Name);
    if (const auto it = renames.constFind(plain); it != renames.constEnd()) return *it;
    // mid(3) keeps the bracket: "fl2(30%)" becomes "flsquare(30%)".
    if (plain.startsWith(QLatin1String("fl2("))) return QStringLiteral("flsquare") + plain.mid(3);
    // "DLa Liq (0,3)" holds the value at 30 %.
    static const QRegularExpression fraction(
        QStringLiteral("^(dlaliq|dlagas)\\((\\d)[,.](\\d)\\)$"));
    // The digit before the separator counts hundreds and the one after it tens: "(0,3)" gives 0 *
    // 100 + 3 * 10 = 30 and "(1,0)" gives 100, so the results are "dlaliq(30%)" and "dlaliq(100%)"
    // for the liquid values.
    if (const auto m = fraction.match(plain); m.hasMatch())
        return QStringLiteral("%1(%2%)")
            .arg(m.captured(1))
            .arg(m.captured(2).toInt() * 100 + m.captured(3).toInt() * 10);
    return plain;
}

// Source positions mapped to target fields: the pairs of the field-number
// table, each checked against the name rule (a file whose fields stand
// elsewhere is mapped by name instead). Skip lists the plain source names
// handled apart; any other source field without a place stops the load.
std::vector<TField*> Layout6Map(TClientDataSet& From, TClientDataSet& To, TClientDataSet& FieldNos,
                                const std::function<QString(const QString&)>& Rule,
                                const QStringList& Skip, const QString& File) {
    QHash<QString, TField*> byPlain;
    for (int j = 0; j < To.FieldCount(); ++j)
        byPlain.insert(Plain(To.Fields(j)->FieldName()), To.Fields(j));
    // Null means that no target has been found yet; an entry still null at the end belongs to a
    // field named in Skip, which the copying loops leave out.
    std::vector<TField*> map(std::size_t(From.FieldCount()), nullptr);
    DBScopes::TFilterOff off(&FieldNos);
    for (FieldNos.First(); !FieldNos.Eof(); FieldNos.Next()) {
        // The first column holds the source position and the second the target position, both
        // counted from 0. Pairs outside either table are ignored rather than treated as errors,
        // because the name pass below still finds a place for the fields concerned.
        const int i = FieldNos.Fields(0)->AsInteger();
        const int j = FieldNos.Fields(1)->AsInteger();
        if (i < 0 || i >= From.FieldCount() || j < 0 || j >= To.FieldCount()) continue;
        // A pair counts only if the renamed source field and the target field agree, so a file
        // with shifted columns cannot put values into a neighbouring field.
        if (Rule(From.Fields(i)->FieldName()) == Plain(To.Fields(j)->FieldName()))
            map[std::size_t(i)] = To.Fields(j);
    }
    // Second pass, by name, for the fields the number table left open. Fields in Skip are tested
    // before the look-up, so that the caller can place them itself, depending on the series.
    for (int i = 0; i < From.FieldCount(); ++i) {
        if (map[std::size_t(i)]) continue;
        const QString name = From.Fields(i)->FieldName();
        if (Skip.contains(Plain(name))) continue;
        TField* target = byPlain.value(Rule(name));
        if (!target) throw EConversion(ConversionError(File, rsFieldNotFound(name)));
        map[std::size_t(i)] = target;
    }
    return map;
}

// ---- Export values ----

bool SetIfNotNull(TField* Target, const TField* Source) {
    // Clearing matters when AddSeriesFromDB edits an existing row: a value that has become null in
    // the database must not survive from the earlier export.
    if (Source->IsNull()) {
        Target->Clear();
        return false;
    }
    Target->SetValue(Source->Value());
    return true;
}

// Null stays null; multiplying it would turn a missing coefficient into a number.
void SetScaled(TField* Target, const TField* Source, double Factor) {
    if (Source->IsNull())
        Target->Clear();
    else
        Target->SetAsFloat(Source->AsFloat() * Factor);
}

// The exchange names of the curve points: Name(0%) … Name(100%).
QStringList PointNames(const QString& Name, int Count) {
    // The names have to equal those AddPoints gives the layout, as the export looks its target
    // columns up by them.
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names << QStringLiteral("%1(%2%)").arg(Name).arg(i * 10);
    return names;
}

} // namespace

// A stored regression curve: the polynomial k0 … k9 over [tmin, tmax],
// raised as a power of ten when Ylog.
struct TDataModuleValves::TCurve {
    double tmin = 0;
    double tmax = 1;
    std::array<double, 10> k{};
    bool Ylog = false;

    double Value(double x) const {
        // Horner's scheme from k9 down to k0. With k0 = 1, k1 = 2 and the rest 0, x = 0.5 gives
        // 0.5 * 2 + 1 = 2; with Ylog set the result is 10 to the power of 2, that is 100. The
        // bounds are not checked here, so x outside [tmin, tmax] extrapolates.
        double y = 0;
        for (int i = 9; i >= 0; --i)
            y = y * x + k[std::size_t(i)];
        return Ylog ? std::pow(10.0, y) : y;
    }
};

// The look-up tables of one export, read once from the valve database.
struct TDataModuleValves::TExportLookups {
    QHash<int32_t, TCurve> Curves;
    QHash<int32_t, QString> DINNames;
    QHash<int32_t, QString> ANSINames;
    QHash<int32_t, QString> PNNames;
    QHash<int32_t, QString> Manufacturers;

    // Reads the tables with their filters off, so that an id hidden by a caller's filter is still
    // resolved, and puts each cursor back afterwards. Changes made to these tables later are not
    // seen by this object.
    explicit TExportLookups(TDataModuleVDB& DB) {
        {
            TClientDataSet* t = DB.FOVCurve;
            DBScopes::TFilterOff off(t);
            TField* id = t->FieldByName(QStringLiteral("CurveId"));
            TField* tmin = t->FieldByName(QStringLiteral("tmin"));
            TField* tmax = t->FieldByName(QStringLiteral("tmax"));
            TField* ylog = t->FieldByName(QStringLiteral("Ylog"));
            std::array<TField*, 10> k;
            for (int i = 0; i < 10; ++i)
                k[std::size_t(i)] = t->FieldByName(QStringLiteral("k%1").arg(i));
            // The scan moves the cursor of a table that others use as well; its row is remembered
            // and taken up again if the bookmark is still valid.
            const TBookmark at = t->GetBookmark();
            for (t->First(); !t->Eof(); t->Next()) {
                if (id->IsNull()) continue;
                TCurve c;
                // A curve without bounds runs over the whole opening.
                c.tmin = tmin->IsNull() ? 0 : tmin->AsFloat();
                c.tmax = tmax->IsNull() ? 1 : tmax->AsFloat();
                for (int i = 0; i < 10; ++i)
                    c.k[std::size_t(i)] = k[std::size_t(i)]->AsFloat();
                c.Ylog = !ylog->IsNull() && ylog->AsBoolean();
                // The first row of an id wins; later duplicates are ignored, as in ReadNames.
                if (!Curves.contains(id->AsInteger())) Curves.insert(id->AsInteger(), c);
            }
            if (!at.IsNull() && t->BookmarkValid(at)) t->GotoBookmark(at);
        }
        // The size table is read twice because the same id has a DIN name and an ANSI name;
        // AddValveFromDB chooses between the two by the standard of the series.
        ReadNames(DB.FOVDNTable, "NominalDiameterId", "DNName", DINNames);
        ReadNames(DB.FOVDNTable, "NominalDiameterId", "ANSIDNName", ANSINames);
        ReadNames(DB.FOVPNTable, "PressureClassID", "PNName", PNNames);
        ReadNames(DB.FOVManufacturer, "ManufacturerID", "ManufacturerName", Manufacturers);
    }

    static void ReadNames(TClientDataSet* Table, const char* Key, const char* Name,
                          QHash<int32_t, QString>& To) {
        // Rows with a null key are passed over, and the filter and cursor are restored as for the
        // curves.
        DBScopes::TFilterOff off(Table);
        TField* key = Table->FieldByName(Str(Key));
        TField* name = Table->FieldByName(Str(Name));
        const TBookmark at = Table->GetBookmark();
        for (Table->First(); !Table->Eof(); Table->Next())
            if (!key->IsNull() && !To.contains(key->AsInteger()))
                To.insert(key->AsInteger(), name->AsString());
        if (!at.IsNull() && Table->BookmarkValid(at)) Table->GotoBookmark(at);
    }

    // The fields of the tables an export reads and writes, found once by name.
    mutable QHash<const TDataSet*, QHash<const void*, TField*>> FieldCache;
    // The key is the address of the name, not its text. Callers pass string literals, so repeated
    // calls from the same place hit the cache; an equal literal at another address merely costs
    // one more search. A name in a reused buffer would return the field of the earlier text.
    TField* Field(const TDataSet* Table, const char* Name) const {
        // A reference into the cache, so that the field found below is stored with the same
        // access. It holds because nothing is added to the cache in between.
        TField*& f = FieldCache[Table][Name];
        if (!f) f = Table->FieldByName(Str(Name));
        return f;
    }
    // Here the address of the QString object is the key. The string must therefore stay in place,
    // unchanged, as long as the look-ups live; FillValveCurves meets this with static const lists.
    // A temporary string could get the address of an earlier one and return its field.
    TField* Field(const TDataSet* Table, const QString& Name) const {
        TField*& f = FieldCache[Table][&Name];
        if (!f) f = Table->FieldByName(Name);
        return f;
    }

    // Ids of 0 or less denote no stored curve, since negative numbers serve as codes for built-in
    // characteristics and low-noise kinds. An unknown id gives null too. The pointer leads into
    // Curves, which is filled in the constructor and must not change while pointers are in use.
    const TCurve* Curve(const TField* Id) const {
        if (Id->IsNull() || Id->AsInteger() <= 0) return nullptr;
        const auto it = Curves.constFind(Id->AsInteger());
        return it == Curves.constEnd() ? nullptr : &*it;
    }
    // No value for a null or unknown id, which callers can tell apart from a stored name that is
    // empty.
    static std::optional<QString> Name(const QHash<int32_t, QString>& Names, const TField* Id) {
        if (Id->IsNull()) return std::nullopt;
        const auto it = Names.constFind(Id->AsInteger());
        if (it == Names.constEnd()) return std::nullopt;
        return *it;
    }
};

// ---- Module ----

TDataModuleValves::TDataModuleValves(QObject* Owner) : QObject(Owner) {
    // The tables get this module as owner. The index fields given with them set the row order that
    // later steps meet, such as SeriesID;ValveID for the valves.
    setObjectName(QStringLiteral("DataModuleValves"));
    using DBLayouts::DeclaredTable;
    ClientDataSetSeries = DeclaredTable(new TYRKClientDataSet(this), "ClientDataSetSeries",
                                        SeriesLayout(), QStringLiteral("ManufacturerName;Caption"));
    ClientDataSetValves = DeclaredTable(new TYRKClientDataSet(this), "ClientDataSetValves",
                                        ValvesLayout(), QStringLiteral("SeriesID;ValveID"));
    ClientDataSetSLC = DeclaredTable(new TYRKClientDataSet(this), "ClientDataSetSLC", SLCLayout(),
                                     QStringLiteral("SeriesID;StateID;SLCStandardID;x"));
    ClientDataSetMaterials =
        DeclaredTable(new TYRKClientDataSet(this), "ClientDataSetMaterials", MaterialsLayout());
    ClientDataSetFieldsFQ =
        DeclaredTable(new TYRKClientDataSet(this), "ClientDataSetFieldsFQ", FieldsFQLayout());
    FClientDataSetFields = ClientDataSetFieldsFQ;

    // Runs before a series row is stored, whoever posts it. The check comes first, so a refused
    // row does not raise the remembered highest id. The casts hold because the handler is attached
    // to a client data set.
    ClientDataSetSeries->BeforePost = [this](TDataSet& DataSet) {
        auto& table = static_cast<TClientDataSet&>(DataSet);
        CheckRequired(table, {QStringLiteral("ValveTypeID"), QStringLiteral("StandardID"),
                              QStringLiteral("KVorCV"), QStringLiteral("FlowDirection"),
                              QStringLiteral("Caption")});
        TakeId(table, QStringLiteral("SeriesID"), fMaxSeriesID, fMaxSeriesKnown);
    };
    // The size is the one field a valve must have; AddValveFromDB for that reason writes "DN 0"
    // when the database knows none.
    ClientDataSetValves->BeforePost = [this](TDataSet& DataSet) {
        auto& table = static_cast<TClientDataSet&>(DataSet);
        CheckRequired(table, {QStringLiteral("DN")});
        TakeId(table, QStringLiteral("ValveID"), fMaxValveID, fMaxValveKnown);
    };
    DeclareReferenceLayouts();
}

TDataModuleValves::~TDataModuleValves() = default;

// Built once on first use and shared; the reference stays valid for the rest of the process.
const TFieldDefs& TDataModuleValves::SeriesLayout() {
    static const TFieldDefs defs = MakeSeriesLayout();
    return defs;
}
const TFieldDefs& TDataModuleValves::ValvesLayout() {
    static const TFieldDefs defs = MakeValvesLayout();
    return defs;
}
const TFieldDefs& TDataModuleValves::SLCLayout() {
    static const TFieldDefs defs = MakeSLCLayout();
    return defs;
}
const TFieldDefs& TDataModuleValves::MaterialsLayout() {
    static const TFieldDefs defs = MakeMaterialsLayout();
    return defs;
}
const TFieldDefs& TDataModuleValves::FieldsFQLayout() {
    static const TFieldDefs defs = MakeFieldsFQLayout();
    return defs;
}

void TDataModuleValves::DeclareReferenceLayouts() {
    // The earlier exchange tables are shared by the process; declared once.
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    // An active valve table is taken as the sign that the declaration has already been made by an
    // earlier instance.
    if (!fq6->ClientDataSetValves701->Active())
        fq6->DeclareExchangeLayouts(SeriesLayout(), ValvesLayout());
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    if (!fq8->ClientDataSetValves1006->Active())
        fq8->DeclareExchangeLayouts(SeriesLayout(), ValvesLayout());
}

// A text field counts as missing when it is empty as well as when it is null; numbers are checked
// for null alone, so 0 passes. The exception keeps the row from being posted and leaves it to the
// caller to cancel it.
void TDataModuleValves::CheckRequired(TClientDataSet& Table, const QStringList& Fields) {
    for (const QString& name : Fields) {
        const TField* field = Table.FieldByName(name);
        if (field->IsNull() || (DB::IsTextType(field->DataType()) && field->AsString().isEmpty()))
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(name));
    }
}

// Fills an empty id and keeps Max in step with ids that callers set themselves. With a highest id
// of 9, an empty id becomes 10; a row then posted with 20 makes the next one 21.
void TDataModuleValves::TakeId(TClientDataSet& Table, const QString& Field, int32_t& Max,
                               bool& Known) {
    TField* id = Table.FieldByName(Field);
    if (id->IsNull())
        id->SetAsInteger(&Table == ClientDataSetSeries ? NextSeriesID() : NextValveID());
    // As long as Known is false, no maximum is kept: the first request for an id scans the table
    // and finds the posted rows there. NextSeriesID and NextValveID set the same flag that Known
    // refers to, so it may have turned true just above.
    if (Known) Max = std::max(Max, id->AsInteger());
}

// Returns the number without reserving it. The maximum rises when the row is posted, so two calls
// without a post in between give the same id, and a cancelled row uses none up. On the first call
// after a reset the table is scanned once; later calls cost nothing.
int32_t TDataModuleValves::NextSeriesID() {
    if (!fMaxSeriesKnown) {
        fMaxSeriesID = DBProcs::MaxOf(*ClientDataSetSeries, QStringLiteral("SeriesID"));
        fMaxSeriesKnown = true;
    }
    return fMaxSeriesID + 1;
}

// Works like NextSeriesID with the valve table. The remembered maximum matters here, because an
// export asks for an id for each valve and would otherwise scan the growing table every time.
int32_t TDataModuleValves::NextValveID() {
    if (!fMaxValveKnown) {
        fMaxValveID = DBProcs::MaxOf(*ClientDataSetValves, QStringLiteral("ValveID"));
        fMaxValveKnown = true;
    }
    return fMaxValveID + 1;
}

// Without a log list the text is dropped, so callers need not test for one.
bool TDataModuleValves::AddToLogFile(const QString& Text) {
    if (FLogStringList) FLogStringList->append(Text);
    return true;
}

void TDataModuleValves::EmptyDAF() {
    // Closed tables are left closed; OpenAll has to run first where they must be open afterwards.
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(ClientDataSetValves),
                              static_cast<TClientDataSet*>(ClientDataSetSeries),
                              static_cast<TClientDataSet*>(ClientDataSetSLC),
                              static_cast<TClientDataSet*>(ClientDataSetMaterials)})
        if (t->Active()) t->EmptyDataSet();
    // The remembered maxima belonged to the deleted rows; the next id is worked out from the table
    // again.
    fMaxSeriesKnown = fMaxValveKnown = false;
}

// Creates the tables that are not open yet and leaves the rows of open ones alone.
void TDataModuleValves::OpenAll() {
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(ClientDataSetValves),
                              static_cast<TClientDataSet*>(ClientDataSetSeries),
                              static_cast<TClientDataSet*>(ClientDataSetSLC),
                              static_cast<TClientDataSet*>(ClientDataSetMaterials)})
        if (!t->Active()) t->CreateDataSet();
}

// A folder may lack this file. The table is then emptied, so that rows of a folder loaded before
// do not appear to belong to this one.
void TDataModuleValves::LoadOptional(TClientDataSet* Table, const QString& Folder,
                                     const char16_t* Name) {
    const QString file = DBClient::TableFileName(Folder, QString::fromUtf16(Name));
    if (QFileInfo(file).isFile())
        Table->LoadFromFile(file);
    else
        Table->EmptyDataSet();
}

// ---- Loading ----

void TDataModuleValves::LoadDAF(const QString& OpenPath) {
    AddToLogFile(rsDAFPath(OpenPath));
    AddToLogFile(QString());
    // Emptied before the file is looked at: the former contents are gone even when the load fails.
    EmptyDAF();
    const QString valvesFile =
        DBClient::TableFileName(OpenPath, QString::fromUtf16(DMValves::cValvesFile));
    // An unreadable valve file goes to the caller: the layout is not known yet.
    const int count = TClientDataSet::ReadFieldDefs(valvesFile).Count();
    try {
        LoadLayout(OpenPath, count);
    } catch (const Exception& e) {
        // Nothing of a folder that could not be read stays half loaded.
        OpenAll();
        // OpenAll comes first because EmptyDAF passes over closed tables; together they leave four
        // open tables without rows, whatever point the load had reached.
        EmptyDAF();
        const QString text = rsLoadDAFError(e.Message());
        YRKMessageDlg(text, mtError, {mbOK}, 0);
        AddToLogFile(text);
    }
    // The rows may have come in with ids of their own, so a maximum remembered during the load is
    // not relied upon.
    fMaxSeriesKnown = fMaxValveKnown = false;
}

// The field count of the valve file alone decides the layout; the series file is not examined.
// Each earlier layout is loaded into tables with its own fields and then copied into the present
// ones, while the default branch loads straight into the exchange tables.
void TDataModuleValves::LoadLayout(const QString& Folder, int FieldCount) {
    const QString valves =
        DBClient::TableFileName(Folder, QString::fromUtf16(DMValves::cValvesFile));
    const QString series =
        DBClient::TableFileName(Folder, QString::fromUtf16(DMValves::cSeriesFile));
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();

    // The earlier tables keep no rows once their folder is converted.
    std::vector<TClientDataSet*> used;
    // Runs on exceptions as well, so a failed conversion leaves no rows in these tables, which
    // outlive the call.
    const auto cleanUp = qScopeGuard([&used] {
        for (TClientDataSet* t : used)
            if (t->Active()) t->EmptyDataSet();
    });
    const auto load = [&used](TClientDataSet* Table, const QString& File) {
        // Noted before loading, so that a table is also emptied when its load breaks off midway.
        used.push_back(Table);
        Table->LoadFromFile(File);
    };

    TClientDataSet* oldValves = nullptr;
    TClientDataSet* oldSeries = nullptr;
    switch (FieldCount) {
    // This layout takes a copy routine of its own, series by series, and returns at once: neither
    // sound level nor material files are read, and those tables stay as LoadDAF emptied them.
    case 176:
        load(fq6->ClientDataSetValves701, valves);
        load(fq6->ClientDataSetSeries701, series);
        DAF701To9(fq6->ClientDataSetSeries701, fq6->ClientDataSetValves701);
        return;
    // The cases from here to 220 differ just in the tables that receive the files; the common
    // steps after the switch load and convert them. The series layout changes less often than the
    // valve layout, so four of the cases share one series table.
    case 189:
        oldValves = fq6->ClientDataSetValves709;
        oldSeries = fq8->ClientDataSetSeries804;
        break;
    case 194:
        oldValves = fq6->ClientDataSetValves801;
        oldSeries = fq8->ClientDataSetSeries804;
        break;
    case 196:
        oldValves = fq6->ClientDataSetValves802;
        oldSeries = fq8->ClientDataSetSeries804;
        break;
    case 197:
        oldValves = fq8->ClientDataSetValves804;
        oldSeries = fq8->ClientDataSetSeries804;
        break;
    case 208:
        oldValves = fq8->ClientDataSetValves905;
        oldSeries = fq8->ClientDataSetSeries905;
        break;
    case 220:
        oldValves = fq8->ClientDataSetValves1006;
        oldSeries = fq8->ClientDataSetSeries1006;
        break;
    case 153: {
        // Release 6 tables are read with the fields they were written with.
        TClientDataSet oldSeries6;
        TClientDataSet oldValves6;
        oldValves6.LoadFromFile(valves);
        oldSeries6.LoadFromFile(series);
        DAF6To9(&oldSeries6, &oldValves6);
        return;
    }
    // The present layout, and also whatever count is not listed above. The valve and series files
    // must load; sound levels and materials may be absent.
    default:
        ClientDataSetValves->LoadFromFile(valves);
        ClientDataSetSeries->LoadFromFile(series);
        LoadOptional(ClientDataSetSLC, Folder, DMValves::cSLCFile);
        LoadOptional(ClientDataSetMaterials, Folder, DMValves::cMaterialsFile);
        return;
    }
    load(oldValves, valves);
    load(oldSeries, series);
    // The sound level table goes directly into the present one, as these layouts share its form.
    // Materials are not read for them.
    LoadOptional(ClientDataSetSLC, Folder, DMValves::cSLCFile);
    DAF709To9(oldSeries, oldValves);
}

// Converts by whole tables with TransferData. The two name checks before it raise an error for a
// field without a place while the exchange tables are still untouched.
void TDataModuleValves::DAF709To9(TClientDataSet* Series, TClientDataSet* Valves) {
    const QString seriesFile = QString::fromUtf16(DMValves::cSeriesFile);
    const QString valvesFile = QString::fromUtf16(DMValves::cValvesFile);
    // Every field has a place of its name, so that the copy loses none.
    FieldsByName(*Series, *ClientDataSetSeries, seriesFile);
    FieldsByName(*Valves, *ClientDataSetValves, valvesFile);
    // A filter left on a source table would hide rows from the transfer.
    DBScopes::TFilterOff seriesOff(Series);
    DBScopes::TFilterOff valvesOff(Valves);
    if (!TDataModuleFQ8CDS::TransferData(Series, ClientDataSetSeries))
        throw EConversion(ConversionError(seriesFile, QString()));
    if (!TDataModuleFQ8CDS::TransferData(Valves, ClientDataSetValves))
        throw EConversion(ConversionError(valvesFile, QString()));
}

void TDataModuleValves::DAF701To9(TClientDataSet* Series, TClientDataSet* Valves) {
    // Both maps are built before the first row is copied, so a field without a target stops the
    // conversion with nothing written.
    const std::vector<TField*> seriesMap =
        FieldsByName(*Series, *ClientDataSetSeries, QString::fromUtf16(DMValves::cSeriesFile));
    const std::vector<TField*> valvesMap =
        FieldsByName(*Valves, *ClientDataSetValves, QString::fromUtf16(DMValves::cValvesFile));
    const QHash<int32_t, std::vector<TBookmark>> bySeries = ValvesBySeries(*Valves);
    DBScopes::TFilterOff off(Series);
    TField* id = Series->FieldByName(QStringLiteral("SeriesID"));
    for (Series->First(); !Series->Eof(); Series->Next()) {
        CopyRow(*Series, *ClientDataSetSeries, seriesMap);
        // The series row itself has been copied by now; without an id in the source it merely has
        // no valves to look for.
        if (id->IsNull()) continue;
        // Valves follow their series through the grouped bookmarks. An id unknown to the map gives
        // an empty list, and valves whose SeriesID belongs to no series row are not copied.
        for (const TBookmark& row : bySeries.value(id->AsInteger())) {
            Valves->GotoBookmark(row);
            CopyRow(*Valves, *ClientDataSetValves, valvesMap);
        }
    }
}

// Reads release 6, whose single pressure and flow columns change their meaning with the series.
// These two are handed to Layout6Map as skipped names and placed below according to StandardID and
// KVorCV; the other fields follow a map that is the same for all rows.
void TDataModuleValves::DAF6To9(TClientDataSet* Series, TClientDataSet* Valves) {
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    const QString seriesFile = QString::fromUtf16(DMValves::cSeriesFile);
    const QString valvesFile = QString::fromUtf16(DMValves::cValvesFile);
    const QString pn = QStringLiteral("pn");
    // The plain form of one field name that contains a comma, not a list of two names.
    const QString kv = QStringLiteral("kv100,cv100");
    const QString description = QStringLiteral("description");
    std::vector<TField*> seriesMap =
        Layout6Map(*Series, *ClientDataSetSeries, *fq6->CdsSeriesFQ627FieldNos, Plain,
                   {description}, seriesFile);
    // The one description of release 6 stays readable as the German one
    // (the other language falls back to it) instead of being dropped.
    if (TField* old = Series->FindField(QStringLiteral("Description"))) {
        TField* german = ClientDataSetSeries->FieldByName(QStringLiteral("GermanDescription"));
        // The description is placed by hand unless another source field already fills the German
        // column; two fields with one target would overwrite each other.
        if (std::find(seriesMap.begin(), seriesMap.end(), german) == seriesMap.end())
            seriesMap[std::size_t(old->Index())] = german;
    }
    const std::vector<TField*> valvesMap =
        Layout6Map(*Valves, *ClientDataSetValves, *fq6->CdsValvesFQ627FieldNos, Layout6Target,
                   {pn, kv}, valvesFile);
    // Looks a source field up by its plain name and returns null if the file has none, so the
    // optional columns below need a test before use.
    const auto sourceField = [&](TClientDataSet& Table, const QString& PlainName) -> TField* {
        for (int i = 0; i < Table.FieldCount(); ++i)
            if (Plain(Table.Fields(i)->FieldName()) == PlainName) return Table.Fields(i);
        return nullptr;
    };
    TField* oldPN = sourceField(*Valves, pn);
    TField* oldKv = sourceField(*Valves, kv);
    TField* oldFlag = sourceField(*Valves, QStringLiteral("flag"));
    TField* id = Series->FieldByName(QStringLiteral("SeriesID"));
    TField* standard = Series->FieldByName(QStringLiteral("StandardID"));
    TField* kvOrCv = Series->FieldByName(QStringLiteral("KVorCV"));
    TField* flag = ClientDataSetValves->FieldByName(QStringLiteral("Flag"));

    const QHash<int32_t, std::vector<TBookmark>> bySeries = ValvesBySeries(*Valves);
    DBScopes::TFilterOff off(Series);
    for (Series->First(); !Series->Eof(); Series->Next()) {
        CopyRow(*Series, *ClientDataSetSeries, seriesMap);
        if (id->IsNull()) continue;
        // StandardID 2 sends the pressure value to "Class" instead of "PN", and KVorCV 2 sends the
        // flow value to "Cvs" instead of "Kvs". A null reads as not 2 and takes the PN or Kvs
        // side.
        const bool ansi = standard->AsInteger() == 2;
        const bool cv = kvOrCv->AsInteger() == 2;
        TField* pnTarget =
            ClientDataSetValves->FieldByName(ansi ? QStringLiteral("Class") : QStringLiteral("PN"));
        TField* kvTarget =
            ClientDataSetValves->FieldByName(cv ? QStringLiteral("Cvs") : QStringLiteral("Kvs"));
        for (const TBookmark& row : bySeries.value(id->AsInteger())) {
            Valves->GotoBookmark(row);
            // CopyRow is not used here because further fields have to be filled between the mapped
            // values and Post. Its handling of errors is repeated: cancel the row, then pass the
            // exception on.
            ClientDataSetValves->Append();
            try {
                for (int i = 0; i < int(valvesMap.size()); ++i)
                    if (valvesMap[std::size_t(i)])
                        valvesMap[std::size_t(i)]->SetValue(Valves->Fields(i)->Value());
                // Comes after the mapped fields, as the map may have copied an empty flag. A valve
                // without a flag becomes "F", so the automatic export, which selects "U", would
                // not take it for a user valve.
                if (!oldFlag || oldFlag->AsString().isEmpty())
                    flag->SetAsString(QStringLiteral("F"));
                // The target was chosen once per series above; the value itself is copied without
                // conversion.
                if (oldPN) pnTarget->SetValue(oldPN->Value());
                if (oldKv) kvTarget->SetValue(oldKv->Value());
                ClientDataSetValves->Post();
            } catch (...) {
                ClientDataSetValves->Cancel();
                throw;
            }
        }
    }
}

// ---- Saving ----

bool TDataModuleValves::SaveDAF(const QString& SavePath) {
    const QDir target(SavePath);
    // Remembered before anything is created: on failure a folder made here is removed again,
    // whereas one that existed before keeps its other contents.
    const bool created = !target.exists();
    QString error;
    const std::pair<TClientDataSet*, const char16_t*> files[] = {
        {ClientDataSetValves, DMValves::cValvesFile},
        {ClientDataSetSeries, DMValves::cSeriesFile},
        {ClientDataSetSLC, DMValves::cSLCFile},
        {ClientDataSetMaterials, DMValves::cMaterialsFile},
    };
    if (created && !QDir().mkpath(target.absolutePath())) {
        error = rsErrorSaveFile(target.absolutePath());
    } else {
        // Every file is written aside first; the folder changes only when all are complete.
        QTemporaryDir staging(target.absoluteFilePath(QStringLiteral(".CDSExchange-XXXXXX")));
        // The staging folder lies inside the target folder, so the renames below stay on one file
        // system and need no copying. It deletes itself with its contents at the end of this
        // block, the backups of a successful save included.
        if (!staging.isValid()) error = rsErrorSaveFile(target.absolutePath());
        // Each loop stops at the first error, and the loop that touches the target files does not
        // start its work while an error is set.
        for (const auto& [table, name] : files) {
            if (!error.isEmpty()) break;
            try {
                table->SaveToFile(QDir(staging.path()).filePath(QString::fromUtf16(name)));
            } catch (const Exception& e) {
                error = e.Message();
            }
        }
        // Replace the files one by one, keeping the earlier ones until all are in place.
        std::vector<std::pair<QString, QString>> replaced; // (target, backup)
        std::vector<QString> placed;
        for (const auto& [table, name] : files) {
            if (!error.isEmpty()) break;
            const QString fileName = QString::fromUtf16(name);
            const QString to = DBClient::TableFileName(target.absolutePath(), fileName);
            const QString from = QDir(staging.path()).filePath(fileName);
            const QString backup = QDir(staging.path()).filePath(fileName + QStringLiteral(".old"));
            // The extra test for a link is needed because exists() follows links and reports false
            // for one whose target is gone.
            const QFileInfo existing(to);
            if (existing.exists() || existing.isSymLink()) {
                // Only a table file is replaced; anything else of that name stays.
                if (!existing.isFile() || existing.isSymLink() || !QFile::rename(to, backup)) {
                    error = rsErrorSaveFile(to);
                    break;
                }
                // Entered as soon as the old file has been moved, before the new one is put in
                // place, so that a failure in the next step still brings it back.
                replaced.emplace_back(to, backup);
            }
            if (!QFile::rename(from, to)) {
                error = rsErrorSaveFile(to);
                break;
            }
            placed.push_back(to);
        }
        // The order matters: the new files are removed first, since QFile::rename does not
        // overwrite an existing file and the backups could not return to their names. This has to
        // happen inside the block, while the staging folder with the backups still exists.
        if (!error.isEmpty()) {
            for (const QString& file : placed)
                QFile::remove(file);
            for (const auto& [to, backup] : replaced)
                QFile::rename(backup, to);
        }
    }
    if (error.isEmpty()) return true;
    // Reached after the staging folder is gone. This removal applies to a folder that this call
    // created, so it holds nothing from before.
    if (created) QDir(target.absolutePath()).removeRecursively();
    const QString text = rsFehlerPs(error);
    AddToLogFile(text);
    YRKMessageDlg(text, mtError, {mbOK}, 0);
    return false;
}

// ---- Deletes ----

bool TDataModuleValves::DeleteRowsOfSeries(TClientDataSet* Table, int32_t SeriesID) {
    // With a filter on, rows of the series could stay behind unseen.
    DBScopes::TFilterOff off(Table);
    TField* series = Table->FieldByName(QStringLiteral("SeriesID"));
    bool deleted = false;
    Table->First();
    while (!Table->Eof()) {
        if (!series->IsNull() && series->AsInteger() == SeriesID) {
            // Delete leaves the cursor on the row that followed, so the loop does not call Next
            // here; doing so would skip a row when two of the series stand next to each other.
            Table->Delete();
            deleted = true;
        } else {
            Table->Next();
        }
    }
    return deleted;
}

bool TDataModuleValves::DeleteAllValves(int32_t SeriesID) {
    return DeleteRowsOfSeries(ClientDataSetValves, SeriesID);
}
bool TDataModuleValves::DeleteSLC(int32_t SeriesID) {
    return DeleteRowsOfSeries(ClientDataSetSLC, SeriesID);
}
bool TDataModuleValves::DeleteMat(int32_t SeriesID) {
    return DeleteRowsOfSeries(ClientDataSetMaterials, SeriesID);
}

// ---- Export from the valve database ----

bool TDataModuleValves::ImportValveSeriesFromDB(TDataModuleVDB* aDMVDB, bool Automatic) {
    const QDateTime now = QDateTime::currentDateTime();
    const TDateTime stamp = Rtl::QDateTimeToDateTime(now);
    AddToLogFile(
        rsImportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    AddToLogFile(QString());
    AddToLogFile(rsDBPath(aDMVDB->ImportPath()));
    AddToLogFile(QString());
    // Starts anew with each export: the answer "all" to the overwrite question holds for one run.
    bool overwriteAll = false;
    bool result = false;
    // Closes the log section on every way out, also when an exception passes through to the
    // caller.
    const auto end = qScopeGuard([this] {
        AddToLogFile(rsEndImport());
        AddToLogFile(QString());
        FErrorsOcc = false;
    });
    try {
        result = ReadSeriesFromDB(aDMVDB, Automatic, overwriteAll);
    } catch (const EAbort&) {
        result = false;
    }
    return result;
}

bool TDataModuleValves::ReadSeriesFromDB(TDataModuleVDB* aDMVDB, bool Automatic,
                                         bool& OverwriteAll) {
    // A stop request from an earlier run must not end this one.
    fStopp = false;
    TClientDataSet* series = aDMVDB->FOVSeries;
    TClientDataSet* base = aDMVDB->FOVBase;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    // Built once for the whole run and lent to the Add methods through fLookups. Being a local
    // object, it must be taken out of fLookups before it is destroyed, which the guard below does.
    TExportLookups lookups(*aDMVDB);
    fLookups = &lookups;

    // The export works on the database's own tables with filters and an index of its own, so the
    // caller's settings are kept here and put back by the guard.
    const QString seriesFilter = series->Filter();
    const bool seriesFiltered = series->Filtered();
    const QString baseIndex = base->IndexFieldNames();
    const QString baseIndexName = base->IndexName();
    DBScopes::TFilterKeep keepBase(base);
    DBScopes::TFilterKeep keepMat(aDMVDB->FOVMatCross);
    DBScopes::TFilterKeep keepSound(aDMVDB->FOVSoundLevelSeries);
    int count = 0;
    // Declared after the look-ups and the filter keepers, so it runs before they are destroyed. It
    // also runs when an export is cancelled or an exception passes.
    const auto restore = qScopeGuard([&] {
        fLookups = nullptr;
        if (count > 0) progress.Close();
        // Series kept out of the export by a negative manufacturer are shown again.
        series->SetFiltered(false);
        TField* man = series->FieldByName(QStringLiteral("ManufacturerID"));
        for (series->First(); !series->Eof(); series->Next())
            if (!man->IsNull() && man->AsInteger() < 0) {
                series->Edit();
                man->SetAsInteger(-man->AsInteger());
                series->Post();
            }
        series->SetFilter(seriesFilter);
        series->SetFiltered(seriesFiltered);
        // A table is ordered either by a named index or by a list of fields; whichever was in use
        // is restored.
        if (!baseIndexName.isEmpty())
            base->SetIndexName(baseIndexName);
        else
            base->SetIndexFieldNames(baseIndex);
    });

    // A filter changed in place: switching it off first would order every row anew.
    const auto filter = [](TClientDataSet* Table, const QString& Text) {
        Table->SetFilter(Text);
        Table->SetFiltered(true);
    };
    filter(series, QStringLiteral("ManufacturerID>0"));
    // Valve ids are given out in the order of this walk, and the exchange valves are sorted by
    // series and id. The index thus makes the valves of a series appear by nominal size and then
    // by flow coefficient.
    base->SetIndexFieldNames(QStringLiteral("DNValue;kvs;Cvs;Characteristic"));
    series->First();
    count = series->RecordCount();
    if (count > 0) {
        progress.Reset(true, rsSaveInModDB());
        // An automatic run has no one to cancel it, and half a merge would be of no use.
        progress.SetShowCancelButton(!Automatic);
        if (count > 1) progress.Show();
    }
    TField* seriesId = series->FieldByName(QStringLiteral("SeriesID"));
    TField* standard = series->FieldByName(QStringLiteral("StandardId"));
    TField* kvOrCv = series->FieldByName(QStringLiteral("KvOrCv"));
    bool canceled = false;
    for (int index = 0; !series->Eof(); series->Next(), ++index) {
        // The share of series finished: the third of eight starts at 2 / 8 = 0.25. The division is
        // reached with at least one series, as the loop would not run otherwise.
        progress.SetProgress(Extended(index) / count);
        // Lets the window repaint and a click on its cancel button arrive; without it the test
        // below would not see one during the run.
        QCoreApplication::processEvents();
        // Stops between two series, so the series exported so far are complete and stay in the
        // tables. The result then is false.
        if (fStopp || progress.Canceled()) {
            fStopp = true;
            canceled = true;
            break;
        }
        const int32_t id = AddSeriesFromDB(aDMVDB, OverwriteAll);
        // The series was refused or is to be kept. Leaving here, before the deletes, preserves the
        // valves of an existing series that the user did not want overwritten.
        if (id == -1) continue;
        // An overwritten series keeps its id, so its former valves, sound levels and materials
        // have to go before the new rows are added under the same id.
        DeleteAllValves(id);
        DeleteSLC(id);
        DeleteMat(id);
        const bool ansi = standard->AsInteger() == 2;
        const bool cv = kvOrCv->AsInteger() == 2;
        // The id in the database, used for the filters; id is the one in the exchange tables, and
        // the two need not be equal.
        const QString dbId = QString::number(seriesId->AsInteger());
        filter(aDMVDB->FOVMatCross, QStringLiteral("SeriesID=") + dbId);
        for (aDMVDB->FOVMatCross->First(); !aDMVDB->FOVMatCross->Eof(); aDMVDB->FOVMatCross->Next())
            AddMatFromDB(id, aDMVDB);
        filter(aDMVDB->FOVSoundLevelSeries, QStringLiteral("SeriesID=") + dbId);
        for (aDMVDB->FOVSoundLevelSeries->First(); !aDMVDB->FOVSoundLevelSeries->Eof();
             aDMVDB->FOVSoundLevelSeries->Next())
            AddSLCFromDB(id, aDMVDB);
        // The automatic run takes over the user valves alone. Materials and sound levels above
        // belong to the series and are exported in full either way.
        filter(base, Automatic ? QStringLiteral("(Flag='U') and (SeriesID=%1)").arg(dbId)
                               : QStringLiteral("SeriesID=") + dbId);
        const int valves = base->RecordCount();
        int j = 0;
        for (base->First(); !base->Eof(); base->Next(), ++j) {
            // Moves the progress within a series at every 32nd valve, as handling events for each
            // one would slow the export. With four series, index 1 and j = 31 of 64 valves it
            // shows (1 + 31 / 64) / 4, about 0.37.
            if (j % 32 == 31) {
                progress.SetProgress((index + Extended(j) / valves) / count);
                QCoreApplication::processEvents();
            }
            AddValveFromDB(id, aDMVDB, ansi, cv);
        }
        AddToLogFile(rsNumReadV(valves));
    }
    return !canceled;
}

// Returns the exchange id of the series, or -1 if it was not taken over. The row is matched by
// manufacturer and series name, because ids of the database mean nothing in the exchange tables.
int32_t TDataModuleValves::AddSeriesFromDB(TDataModuleVDB* aDMVDB, bool& OverwriteAll) {
    // A call outside ReadSeriesFromDB finds no shared look-ups and reads a set of its own for this
    // one series.
    std::optional<TExportLookups> own;
    if (!fLookups) own.emplace(*aDMVDB);
    const TExportLookups& lookups = fLookups ? *fLookups : *own;
    TClientDataSet* from = aDMVDB->FOVSeries;
    TClientDataSet* to = ClientDataSetSeries;
    const auto src = [from, &lookups](const char* Name) { return lookups.Field(from, Name); };
    const auto dst = [to, &lookups](const char* Name) { return lookups.Field(to, Name); };

    const TField* manId = src("ManufacturerID");
    // An id missing from the manufacturer table still gives a usable name: id 17 becomes
    // "Manufacturer17".
    const QString manufacturer =
        TExportLookups::Name(lookups.Manufacturers, manId)
            .value_or(QStringLiteral("Manufacturer") + QString::number(manId->AsInteger()));
    const QString name = src("SeriesName")->AsString();
    const QString text = rsImportSeriesV(manufacturer + QStringLiteral(": ") + name);
    AddToLogFile(text);
    FormProgressLink::Progress().SetCaption(text);

    // Letter case is ignored, so a series whose name differs in case alone counts as already
    // present and leads to the question below.
    if (to->Locate(QStringLiteral("ManufacturerName;Caption"), QVariantList{manufacturer, name},
                   {loCaseInsensitive})) {
        AddToLogFile(rsSeriesAlreadyReadV());
        if (!OverwriteAll) {
            switch (YRKMessageDlg(rsOverwriteQueryV(name), mtConfirmation,
                                  {mbYes, mbNo, mbCancel, mbAll}, 0)) {
            case mrYes:
                break;
            case mrAll:
                OverwriteAll = true;
                break;
            case mrCancel:
                AddToLogFile(rsTerminatedByUser());
                // Thrown before Edit or Append, so no row is left open; ImportValveSeriesFromDB
                // catches it and ends the export.
                throw EAbort();
            // No, or a closed question, keeps the existing series. The -1 tells the caller to
            // leave its valves alone as well.
            default:
                AddToLogFile(rsNotOverwritten());
                return -1;
            }
        }
        AddToLogFile(rsOverwritten());
        // The row keeps its SeriesID; a new one is set in the other branch alone.
        to->Edit();
    } else {
        to->Append();
        dst("SeriesID")->SetAsInteger(NextSeriesID());
    }
    try {
        dst("ManufacturerName")->SetAsString(manufacturer);
        SetIfNotNull(dst("ValveTypeID"), src("ValveTypeId"));
        SetIfNotNull(dst("StandardID"), src("StandardId"));
        // KVorCV and FlowDirection are required by CheckRequired, so null gets a default of 1 or 3
        // instead of having the series refused. ValveTypeID and StandardID have no default: a null
        // there makes Post fail and ends in the handler below.
        dst("KVorCV")->SetAsInteger(src("KvOrCv")->IsNull() ? 1 : src("KvOrCv")->AsInteger());
        dst("FlowDirection")
            ->SetAsInteger(src("FlowDirection")->IsNull() ? 3 : src("FlowDirection")->AsInteger());
        dst("Caption")->SetAsString(name);
        SetIfNotNull(dst("TrimType"), src("ValveTypeDetails"));
        for (const char* n :
             {"EnglishDescription", "GermanDescription", "EnglishLink", "GermanLink", "rw",
              "ReferenceUnit", "cvr", "dr", "pr", "a", "b", "VFStandardID"})
            SetIfNotNull(dst(n), src(n));
        // Tells a reader how to take the "Cv/Cv100" columns of the valves: 3 when FillValveCurves
        // writes coefficients, 1 when it writes sampled points. Both places follow FExpCharCoeffs,
        // which must not change during an export.
        dst("Dependency")->SetAsInteger(FExpCharCoeffs ? 3 : 1);
        for (const char* n : {"ValveClass", "ActuatorType", "StP", "AEta", "AEtaLiq", "GlobeClass",
                              "SHardened", "BalancedTrim", "Bellows", "SteamConditioning",
                              "SSeatSealing", "LowNoise", "AntiCav", "SortCategory", "Application"})
            SetIfNotNull(dst(n), src(n));
        to->Post();
    } catch (const Exception& e) {
        // A series the exchange tables refuse is left out; the export goes on.
        to->Cancel();
        AddToLogFile(rsFehlerPs(e.Message()));
        FErrorsOcc = true;
        return -1;
    }
    return dst("SeriesID")->AsInteger();
}

// Adds one material row under the exchange id. An error here is passed on after the cancel and
// ends the whole export, unlike a refused series or valve, which is logged and left out.
void TDataModuleValves::AddMatFromDB(int32_t SeriesID, TDataModuleVDB* aDMVDB) {
    TClientDataSet* from = aDMVDB->FOVMatCross;
    TClientDataSet* to = ClientDataSetMaterials;
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        SetIfNotNull(to->FieldByName(QStringLiteral("Material")),
                     from->FieldByName(QStringLiteral("MatName")));
        SetIfNotNull(to->FieldByName(QStringLiteral("tMin")),
                     from->FieldByName(QStringLiteral("tMin")));
        SetIfNotNull(to->FieldByName(QStringLiteral("tMax")),
                     from->FieldByName(QStringLiteral("tMax")));
        to->Post();
    } catch (...) {
        to->Cancel();
        throw;
    }
}

void TDataModuleValves::AddSLCFromDB(int32_t SeriesID, TDataModuleVDB* aDMVDB) {
    TClientDataSet* from = aDMVDB->FOVSoundLevelSeries;
    TClientDataSet* to = ClientDataSetSLC;
    // Both tables hold the same columns in the same order under other point names.
    const int count = std::min(from->FieldCount(), to->FieldCount());
    to->Append();
    try {
        // Goes by position, up to the shorter of the two tables, so differing names of the points
        // do not matter.
        for (int i = 0; i < count; ++i)
            to->Fields(i)->SetValue(from->Fields(i)->Value());
        // Must follow the loop, which has just copied the database's SeriesID into this field.
        to->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        to->Post();
    } catch (...) {
        to->Cancel();
        throw;
    }
}

// Adds the current row of FOVBase and returns its new ValveID, or -1 when the row was refused.
// ANSI and CV come from the series and decide which names and flow columns are used. Later steps
// rely on fields written by earlier ones, so the numbered order has to be kept.
int32_t TDataModuleValves::AddValveFromDB(int32_t SeriesID, TDataModuleVDB* aDMVDB, bool ANSI,
                                          bool CV) {
    std::optional<TExportLookups> own;
    if (!fLookups) own.emplace(*aDMVDB);
    const TExportLookups& lookups = fLookups ? *fLookups : *own;
    TClientDataSet* from = aDMVDB->FOVBase;
    TClientDataSet* to = ClientDataSetValves;
    const auto src = [from, &lookups](const char* Name) { return lookups.Field(from, Name); };
    const auto dst = [to, &lookups](const char* Name) { return lookups.Field(to, Name); };
    const double factor = double(dmValveDB::cCvFactor);

    to->Append();
    try {
        dst("SeriesID")->SetAsInteger(SeriesID);
        // The number is taken up when the row is posted; a valve that is refused leaves it for the
        // next one.
        dst("ValveID")->SetAsInteger(NextValveID());
        // 1. Values taken over as they are.
        static constexpr std::pair<const char*, const char*> direct[] = {
            {"Seat", "SEAT"},
            {"Stroke", "Stroke"},
            {"Stem", "Strut"},
            {"Shaft", "Shaft"},
            {"SeatSupport", "SeatSupport"},
            {"AddDescription", "SND_DN"},
            {"Kvs", "KVS"},
            {"ValveTrimType", "ValveTrimType"},
            {"UMaxNoCav", "UMaxNoCav"},
            {"UMaxPartCav", "UMaxPartCav"},
            {"UMaxCav", "UMaxCav"},
            {"UMaxFlashing", "UMaxFlashing"},
            {"CV_Ratio", "Cv_Ratio"},
            {"min_T", "min_T"},
            {"max_T", "max_T"},
            {"max_p", "max_p"},
            {"n_holes", "n_holes"},
            {"hole_diameter", "hole_diameter"},
            {"VValveClass", "VValveClass"},
            {"VGlobeClass", "VGlobeClass"},
            {"ValveActuatorType", "ValveActuatorType"},
            {"Hardened", "Hardened"},
            {"An", "An"},
            {"FL2n", "FL2n"},
            {"Lch", "Lch"},
            {"nSt", "nSt"},
            {"dpp1", "dpp1"},
            {"dpp1Min", "dpp1Min"},
            {"dp", "dp"},
            {"BellowDiameter", "BellowDiameter"},
            {"CageDiameter", "CageDiameter"},
            {"SeatSealing", "SeatSealing"},
            {"ModelCode", "ModelCode"},
            {"GUID", "GUID"},
            {"vLowNoise", "VLowNoise"},
            {"vAntiCav", "vAntiCav"},
            {"Flag", "Flag"},
            {"Modified", "Modified"},
            {"XFz75", "Z75"},
            {"XT75", "XT75"},
            {"FLSquare75", "FLSQUARE75"},
            {"Fd100", "VFD100"},
            {"Kc75", "KC75"},
        };
        // Runs before the curves, because FillValveCurves computes "XFz75", "XT75", "FLSquare75",
        // "Fd100" and "Kc75" only where this loop has left them empty. A stored value thus takes
        // precedence over one worked out from a curve.
        for (const auto& [target, source] : direct)
            SetIfNotNull(dst(target), src(source));
        if (FParKelvo) {
            SetIfNotNull(dst("Ref1"), src("Ref1"));
            SetIfNotNull(dst("Ref2"), src("Ref2"));
        }

        // 2. Flow coefficients: the Cv columns hold Kv values times the Cv factor.
        if (CV) {
            SetScaled(dst("Cn"), src("Cn"), factor);
            // A valve carries its 100 % coefficient in one of the two columns, the other being
            // null, according to the kind of its series.
            dst("Kv100")->Clear();
            SetScaled(dst("Cv100"), src("kv100m"), factor);
        } else {
            SetIfNotNull(dst("Cn"), src("Cn"));
            SetIfNotNull(dst("Kv100"), src("kv100m"));
            dst("Cv100")->Clear();
        }
        // Written for both kinds of series, next to the "Kvs" value copied above.
        SetScaled(dst("Cvs"), src("Cvs"), factor);

        // 3. Sizes and pressure classes by their identifiers.
        const QHash<int32_t, QString>& sizes = ANSI ? lookups.ANSINames : lookups.DINNames;
        // The name in the size table is preferred; the numeric size stands in when the id is null
        // or unknown.
        if (const auto dn = TExportLookups::Name(sizes, src("NominalDiameterId"))) {
            dst("DN")->SetAsString(*dn);
        } else {
            // An ANSI size is given in inches, counted as 25 mm each: 50 becomes "2". Otherwise
            // the number is used as it is. A size of 0 or less becomes "DN 0", so the required
            // field is filled and the valve can still be posted.
            const double value = src("DNValue")->AsFloat();
            if (value <= 0)
                dst("DN")->SetAsString(QStringLiteral("DN 0"));
            else
                dst("DN")->SetAsString(Rtl::FloatToStr(ANSI ? value / 25 : value));
        }
        // These sizes are optional: without a known name the field of the new row simply stays
        // empty. The pressure classes below are treated alike, and PN and ANSI classes come from
        // the same table.
        for (const auto& [target, source] :
             {std::pair{"DNInlet", "DNInlet"}, std::pair{"DNBody", "DNBody"}})
            if (const auto dn = TExportLookups::Name(sizes, src(source)))
                dst(target)->SetAsString(*dn);
        for (const auto& [target, source] :
             {std::pair{"PN", "PressureClassId"}, std::pair{"MinPN", "MinPressureClassID"},
              std::pair{"Class", "ANSIclassID"}, std::pair{"MinClass", "MinANSIClassID"}})
            if (const auto pn = TExportLookups::Name(lookups.PNNames, src(source)))
                dst(target)->SetAsString(*pn);

        // 4. A negative characteristic is a built-in one.
        dst("CharacteristicId")->SetAsInteger(-std::min(0, src("Characteristic")->AsInteger()));

        // 5. Curves become sampled columns.
        FillValveCurves(lookups, aDMVDB);

        // 6. Noise.
        const auto lowNoise = [](const TField* Code, TField* Target) {
            // The curve id doubles as a code: -3 becomes 1, -2 becomes 2 and other numbers, such
            // as the id of a stored curve, become 0. Null stays null, so "no entry" remains
            // distinct from 0.
            if (Code->IsNull())
                Target->Clear();
            else
                Target->SetAsInteger(Code->AsInteger() == -3 ? 1 : Code->AsInteger() == -2 ? 2 : 0);
        };
        lowNoise(src("GasSoundCurve"), dst("LowNoiseGas"));
        SetIfNotNull(dst("DLaGas"), src("dlaGasValue"));
        // Reads the code just written above, so lowNoise must have run. The two values are left
        // out for code 0.
        if (dst("LowNoiseGas")->AsString() != QLatin1String("0")) {
            SetIfNotNull(dst("G1"), src("g1Value"));
            SetIfNotNull(dst("G2"), src("g2Value"));
        }
        lowNoise(src("LiqSoundCurve"), dst("LowNoiseLiq"));
        SetIfNotNull(dst("DLaLiq"), src("dlaLiqValue"));
        if (dst("LowNoiseLiq")->AsString() != QLatin1String("0")) {
            SetIfNotNull(dst("F1"), src("f1Value"));
            SetIfNotNull(dst("F2"), src("f2Value"));
        }
        // 7.
        to->Post();
    } catch (const Exception& e) {
        // One refused valve does not end the export: its row is dropped, the reason goes into the
        // log and the caller carries on with the next.
        to->Cancel();
        AddToLogFile(rsFehlerPs(e.Message()));
        FErrorsOcc = true;
        return -1;
    }
    return dst("ValveID")->AsInteger();
}

// Works on the valve row that AddValveFromDB has open and neither appends nor posts. Curves with
// no usable id leave their columns empty.
void TDataModuleValves::FillValveCurves(const TExportLookups& Lookups, TDataModuleVDB* aDMVDB) {
    TClientDataSet* from = aDMVDB->FOVBase;
    TClientDataSet* to = ClientDataSetValves;
    const auto src = [from, &Lookups](const char* Name) { return Lookups.Field(from, Name); };
    const auto dst = [to, &Lookups](const QString& Name) { return Lookups.Field(to, Name); };
    const auto dstC = [to, &Lookups](const char* Name) { return Lookups.Field(to, Name); };

    if (const TCurve* c = Lookups.Curve(src("Characteristic"))) {
        // Bounds are written where they differ from the full range of 0 to 1; an empty angle
        // column therefore means the default bound.
        if (c->tmin != 0) dstC("DeadAngle")->SetAsFloat(c->tmin);
        if (c->tmax != 1) dstC("MaxAngle")->SetAsFloat(c->tmax);
        // Static and const on purpose: Field takes the address of each string as its key, and
        // reading a const list does not move its strings.
        static const QStringList columns = PointNames(QStringLiteral("Cv/Cv100"), 10);
        if (FExpCharCoeffs) {
            // The ten columns hold k0 to k9 instead of points; "Cv/Cv100(30%)" then contains k3.
            for (int i = 0; i < 10; ++i)
                dst(columns[i])->SetAsFloat(c->k[std::size_t(i)]);
            // Replaces the 0 that step 4 of AddValveFromDB has written for a stored curve. Without
            // this mark a reader could not tell that the coefficients yield a logarithm.
            if (c->Ylog) dstC("CharacteristicId")->SetAsInteger(-1);
        } else {
            for (int i = 0; i < 10; ++i) {
                // The points divide the curve's own range, not the full opening: with tmin = 0.1
                // and tmax = 1 the column "(50%)" holds the value at 0.1 + 0.9 * 5 / 10 = 0.55.
                double y = c->Value(c->tmin + (c->tmax - c->tmin) * i / 10);
                // Removes the small negative start a fitted polynomial can have: -0.004 becomes 0,
                // while -0.02 is kept.
                if (i == 0 && y >= -0.01 && y <= 0) y = 0;
                dst(columns[i])->SetAsFloat(y);
            }
        }
    }

    // Ties a curve id in the database to its exchange columns; null in Min or Nominal means that
    // there is no such column, and At is then not used.
    struct TPointCurve {
        const char* Curve;
        const char* Points;
        const char* Min;     // null: no minimum column
        const char* Nominal; // the single value filled from the curve when empty
        double At;
    };
    // The gas sound curve is missing here because its points are spread differently; it follows
    // after the loop.
    static constexpr TPointCurve curves[] = {
        {"ZYCurve", "XFz", "XfzMin", "XFz75", 0.75},
        {"FL2Curve", "FLSquare", "FLSquareMin", "FLSquare75", 0.75},
        {"XTCurve", "XT", "XtMin", "XT75", 0.75},
        {"FDCurve", "Fd", "FdMin", "Fd100", 1},
        {"KCCurve", "Kc", "KcMin", "Kc75", 0.75},
        {"Sigma_mrCurve", "Sigma_mr", "Sigma_mrMin", nullptr, 0},
        {"f1Curve", "f1", "f1Min", nullptr, 0},
        {"f2Curve", "f2", "f2Min", nullptr, 0},
        {"g1Curve", "g1", "g1Min", nullptr, 0},
        {"g2Curve", "g2", "g2Min", nullptr, 0},
        {"LiqSoundCurve", "DLaLiq", nullptr, nullptr, 0},
    };
    // Built once, in the order of curves, so index k serves both. Like the columns above, these
    // strings must keep their addresses for the field cache.
    static const std::vector<QStringList> names = [] {
        std::vector<QStringList> n;
        for (const TPointCurve& p : curves)
            n.push_back(PointNames(QString::fromLatin1(p.Points), 11));
        return n;
    }();
    for (std::size_t k = 0; k < std::size(curves); ++k) {
        const TPointCurve& p = curves[k];
        const TCurve* c = Lookups.Curve(src(p.Curve));
        // No stored curve: null, an unknown id, or a code such as -3 in "LiqSoundCurve". Single
        // values copied before remain as they are.
        if (!c) continue;
        for (int i = 0; i <= 10; ++i)
            dst(names[k][i])->SetAsFloat(c->Value(c->tmin + (c->tmax - c->tmin) * i / 10));
        if (p.Min && c->tmin != 0) dstC(p.Min)->SetAsFloat(c->tmin);
        // At is an opening on the full scale, not a share of the curve's range, so 0.75 is put
        // into the polynomial unchanged. This is done where the database gave no value of its own.
        if (p.Nominal && dstC(p.Nominal)->IsNull()) dstC(p.Nominal)->SetAsFloat(c->Value(p.At));
    }

    // The gas sound points run from 0 to tmax; those below the curve's start stay empty.
    if (const TCurve* c = Lookups.Curve(src("GasSoundCurve"))) {
        // With tmin = 0.25 and tmax = 1 the columns from "(20%)" on are filled: for i = 2 the next
        // point, 0.3, lies above 0.25, while for i = 1 it is 0.2. Values are taken at i * tmax /
        // 10, so tmin does not shift the points as it does for the other curves.
        static const QStringList points = PointNames(QStringLiteral("DLaGas"), 11);
        for (int i = 0; i <= 10; ++i)
            if (c->tmin == 0 || (i + 1) * c->tmax / 10 > c->tmin)
                dst(points[i])->SetAsFloat(c->Value(i * c->tmax / 10));
    }
}

namespace DMValves {

TDataModuleValves* DataModuleValves() {
    return gDataModuleValves;
}

void Create() {
    // Calling it again keeps the existing module and its rows.
    if (!gDataModuleValves) gDataModuleValves = new TDataModuleValves(nullptr);
}

void Free() {
    TDataModuleValves* module = gDataModuleValves;
    // Cleared before the delete, so that code running during destruction gets null instead of a
    // module that is being torn down. Without a module the call does nothing, and Create can make
    // a new one afterwards.
    gDataModuleValves = nullptr;
    delete module;
}

} // namespace DMValves
