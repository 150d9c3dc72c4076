/*
 * Fills the databases of control valves, safety valves, rupture discs and actuators with typical
 * records, computed from TSV sheets and the program's own tables of standards. Each fill function
 * reads its sheets, adds the shared records such as manufacturer and sizes, and then the devices
 * that refer to them by id. The size and rating tables of the control-valve database must be
 * filled beforehand: the control valves look up their keys there, and the safety valves and
 * rupture discs copy from them. A bad cell raises an exception that names the sheet and the row,
 * and ends the fill at that point.
 */
#include "databases/DeviceData.h"

#include "databases/TsvSource.h"

#include "base/declarations/BasicDecl.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/dmValveDB.h"
#include "modulebase/uPressureRating.h"
#include "modulebase/CDSValves.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace DeviceData {
namespace {

class EDeviceData : public Exception {
public:
    using Exception::Exception;
};

// A TSV file of this folder: its rows by the column names of its header.
class TSheet {
public:
    // The whole sheet is read on construction. The path is kept because the messages of Fault and
    // Index begin with it.
    TSheet(const QString& Folder, const char* Name) : fFile(QDir(Folder).filePath(QLatin1String(Name))) {
        TsvSource::TTable t = TsvSource::Read(fFile, fFile);
        fColumns = std::move(t.Columns);
        fRows = std::move(t.Rows);
    }
    int Count() const { return int(fRows.size()); }
    // The column is looked up by its header name on each read, so the order of the columns in the
    // sheet does not matter. Row counts from 0 and must lie below Count().
    QString Text(int Row, const char* Column) const { return fRows[Row][Index(Column)]; }
    // A text of at most Width characters, not empty.
    QString Name(int Row, const char* Column, int Width) const {
        const QString text = Text(Row, Column);
        if (text.isEmpty() || text.size() > Width)
            throw Fault(Row, QStringLiteral("the %1 \"%2\" is empty or longer than %3")
                                 .arg(QLatin1String(Column), text)
                                 .arg(Width));
        return text;
    }
    double Number(int Row, const char* Column) const {
        const QString text = Text(Row, Column);
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            throw Fault(Row, QStringLiteral("%1 \"%2\" is no number").arg(QLatin1String(Column), text));
        return value;
    }
    // The cell is read as a floating-point number first, so "25.0" passes as 25 while "2.5"
    // raises.
    int Whole(int Row, const char* Column) const {
        const double value = Number(Row, Column);
        if (value != std::floor(value))
            throw Fault(Row, QStringLiteral("%1 %2 is no whole number").arg(QLatin1String(Column)).arg(value));
        return int(value);
    }
    // Returns the exception instead of throwing it, so that the throw stands at the place of the
    // check. Rows are counted from 1 in the message: index 0 is reported as row 1.
    EDeviceData Fault(int Row, const QString& What) const {
        return EDeviceData(QStringLiteral("%1, row %2: %3").arg(fFile).arg(Row + 1).arg(What));
    }

private:
    int Index(const char* Column) const {
        const qsizetype i = fColumns.indexOf(QLatin1String(Column));
        if (i < 0) throw EDeviceData(QStringLiteral("%1 has no column \"%2\"").arg(fFile, Column));
        return int(i);
    }
    QString fFile;
    QStringList fColumns;
    std::vector<QStringList> fRows;
};

using TsvSource::Add;


// A value the program's tables may not give: empty then.
QVariant Available(Extended Value) {
    // An invalid QVariant stands for the missing value, so the marker for "not available" is not
    // stored as if it were a number.
    return MathUtil::IsAvail(Value) ? QVariant(double(Value)) : QVariant();
}

// The key of the row of Table whose Field is Value; raises, naming the row
// of Sheet that asks for it, when none is.
int32_t KeyOf(const TSheet& Sheet, int Row, TClientDataSet* Table, const char* KeyField,
              const char* Field, const QVariant& Value) {
    // Both an invalid and a null result count as not found. Without this test toInt would turn
    // them into key 0, and the new record would refer to a row that was never looked up.
    const QVariant key =
        Table->Lookup(QLatin1String(Field), Value, QLatin1String(KeyField));
    if (!key.isValid() || key.isNull())
        throw Sheet.Fault(Row, QStringLiteral("%1 has no %2 %3")
                                   .arg(Table->Name(), QLatin1String(Field), Value.toString()));
    return key.toInt();
}

// ---- control valves ------------------------------------------------------------------------

// The R5 series of preferred numbers from 0.1 to 63000, ascending.
const std::vector<double>& PreferredNumbers() {
    // The list is built on the first call and shared afterwards, so positions in it stay valid for
    // PreferredAtMost and FillControlValves.
    static const std::vector<double> numbers = [] {
        // The series' own numbers, not powers of ten times their binary neighbours.
        static constexpr double cR5[] = {1, 1.6, 2.5, 4, 6.3};
        // Six decades of five numbers give 30 entries. Rounding to three decimals removes the
        // error that repeated multiplication by 10 leaves in decade, so 0.63 is stored as the
        // double nearest to 0.63 and comparisons against it come out as expected.
        std::vector<double> n;
        double decade = 0.1;
        for (int d = 0; d < 6; ++d, decade *= 10)
            for (const double m : cR5)
                n.push_back(std::round(m * decade * 1000) / 1000);
        return n;
    }();
    return numbers;
}

// The position of the largest preferred number not above X.
std::size_t PreferredAtMost(double X) {
    // Walks upwards while the next number still fits. For X = 30 it stops at position 12, which
    // holds 25, because 40 is too large. An X above 63000 gives the last position, 29.
    const std::vector<double>& n = PreferredNumbers();
    std::size_t i = 0;
    while (i + 1 < n.size() && n[i + 1] <= X) ++i;
    // The loop does not test the first entry, so an X below 0.1 is caught here. The negated
    // comparison also catches a NaN, for which each comparison is false.
    if (!(n[i] <= X)) throw EDeviceData(QStringLiteral("no preferred number up to %1").arg(X));
    return i;
}

// The fully open valve's Kv of each kind and nominal pipe size after Crane.
class TCraneResistance {
public:
    // All rows are checked once on construction. Value relies on this: it uses 0 as the mark for
    // "nothing found yet", which works because a row's value is known to be positive.
    explicit TCraneResistance(const QString& Folder) : fSheet(Folder, "control-valve-resistance.tsv") {
        for (int r = 0; r < fSheet.Count(); ++r) {
            const double low = fSheet.Number(r, "NPS_min"), high = fSheet.Number(r, "NPS_max");
            const double value = fSheet.Number(r, "value");
            if (!(low > 0 && high >= low && value > 0))
                throw fSheet.Fault(r, QStringLiteral("no range or value"));
        }
    }
    // The value of Entry at Nps; raises when no row or two rows give one.
    double Value(const QString& Entry, double Nps) const {
        // Both ends of a size range belong to it. Two rows of one entry for NPS 2 to 4 and 4 to 6
        // would therefore both hold at NPS 4 and raise, so the ranges of an entry must not touch
        // at a size that is asked for.
        double found = 0;
        for (int r = 0; r < fSheet.Count(); ++r) {
            if (fSheet.Text(r, "entry") != Entry || Nps < fSheet.Number(r, "NPS_min") ||
                Nps > fSheet.Number(r, "NPS_max"))
                continue;
            if (found > 0)
                throw fSheet.Fault(r, QStringLiteral("%1 holds twice for NPS %2").arg(Entry).arg(Nps));
            found = fSheet.Number(r, "value");
        }
        if (!(found > 0))
            throw EDeviceData(QStringLiteral("control-valve-resistance.tsv gives no %1 for NPS %2")
                                  .arg(Entry)
                                  .arg(Nps));
        return found;
    }
    // Kv (m³/h) of the valve of Kind open in a pipe of inner diameter Di (mm).
    double OpenKv(const QString& Kind, double Nps, double Di) const {
        // The sheet gives the valve's resistance as a multiple of the friction factor fT for fully
        // turbulent flow, and fT depends on the pipe size. The product is the resistance
        // coefficient K, related to the velocity in the pipe.
        const double k = Value(Kind, Nps) * Value(QStringLiteral("fT"), Nps);
        // Kv: water of 1000 kg/m³ at a drop of 1 bar.
        const double area = std::numbers::pi / 4 * std::pow(Di / 1000, 2);
        // The velocity is the square root of 2 * dp / (rho * K), times the area, times 3600
        // seconds per hour. With Di = 100 mm and K = 4 the area is 0.00785 m², the velocity 14.14
        // / 2 = 7.07 m/s, and Kv comes to about 200 m³/h.
        return 3600 * area * std::sqrt(2 * 1e5 / 1000) / std::sqrt(k);
    }

private:
    TSheet fSheet;
};

// The inner diameters (mm) of schedule 40 by nominal pipe size, of the
// standard wall where B36.10M has no schedule 40 (NPS 22).
QMap<double, double> Schedule40(const QString& Folder) {
    const TSheet pipes(Folder, "pipe-asme-b36.tsv");
    // The standard wall is collected apart, so that the order of the rows in the sheet does not
    // decide which wall is taken. The keys are sizes in inches as doubles and are later found by
    // exact equality. That works because pipe sizes are whole inches and binary fractions such as
    // 1.5, which a double holds exactly.
    QMap<double, double> di, standard;
    for (int r = 0; r < pipes.Count(); ++r) {
        if (pipes.Text(r, "standard") != QLatin1String("B36.10M")) continue;
        const QString schedule = pipes.Text(r, "schedule");
        if (schedule == QLatin1String("40"))
            di.insert(pipes.Number(r, "NPS"), pipes.Number(r, "ID_mm"));
        else if (schedule == QLatin1String("STD"))
            standard.insert(pipes.Number(r, "NPS"), pipes.Number(r, "ID_mm"));
    }
    // Only gaps are filled: a size that has a schedule 40 row keeps its diameter.
    for (auto it = standard.cbegin(); it != standard.cend(); ++it)
        if (!di.contains(it.key())) di.insert(it.key(), it.value());
    return di;
}

// "1 1/4": whole inches and a fraction.
double Inches(const TSheet& Sheet, int Row, const char* Column) {
    // Adds up the parts between the blanks: "1 1/4" gives 1 + 0.25 = 1.25, and "3/4" gives 0.75. A
    // part with more than one slash, or with a denominator that is not positive, is refused. An
    // empty text has no parts and gives 0.
    double inch = 0;
    for (const QString& part : Sheet.Text(Row, Column).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = part.split(u'/');
        bool ok = f.size() <= 2;
        double value = ok ? f[0].toDouble(&ok) : 0;
        if (ok && f.size() == 2) {
            bool okDenominator = false;
            const double d = f[1].toDouble(&okDenominator);
            ok = okDenominator && d > 0;
            value /= d;
        }
        // This check comes before the addition, so a quotient from a bad denominator does not get
        // into the sum.
        if (!ok) throw Sheet.Fault(Row, QStringLiteral("no pipe size \"%1\"").arg(Sheet.Text(Row, Column)));
        inch += value;
    }
    return inch;
}

// The valve sizes and ratings the control-valve database carries, for the
// size and rating tables of the other device databases.
struct TSize {
    // The key in the control-valve database. FillRuptureDiscs takes it over, while
    // FillSafetyValves numbers its sizes anew.
    int32_t Id;
    QString DNName, ANSIName;
    // ANSIValue is the inch size in millimetres, not in inches: 2 in is held as 50.8, next to a DN
    // of 50. Code that needs inches has to divide by 25.4.
    double DN, ANSIValue;
};
std::vector<TSize> ValveSizes() {
    // The loop moves the cursor of the shared table and leaves it at the end, so a caller must not
    // count on its position. The order of the rows is kept and decides the ids that
    // FillSafetyValves gives out.
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVDNTable;
    std::vector<TSize> sizes;
    for (t->First(); !t->Eof(); t->Next())
        sizes.push_back({t->FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger(),
                         t->FieldByName(QStringLiteral("DNName"))->AsString(),
                         t->FieldByName(QStringLiteral("ANSIDNName"))->AsString(),
                         t->FieldByName(QStringLiteral("DNValue"))->AsFloat(),
                         t->FieldByName(QStringLiteral("ANSIDNValue"))->AsFloat()});
    if (sizes.empty()) throw EDeviceData(QStringLiteral("no valve sizes to take over"));
    return sizes;
}

// The valve size of the inch size in Column of a row of Sheet.
const TSize& SizeOfInches(const std::vector<TSize>& Sizes, const TSheet& Sheet, int Row,
                          const char* Column) {
    // Compares in millimetres with a small tolerance, since 25.4 has no exact binary form: "1 1/2"
    // becomes 1.5 and is looked for as 38.1. The result refers into Sizes, so that vector must
    // outlive it and must not grow meanwhile.
    const double inches = Inches(Sheet, Row, Column);
    for (const TSize& s : Sizes)
        if (std::fabs(s.ANSIValue - inches * 25.4) < 1e-6) return s;
    throw Sheet.Fault(Row, QStringLiteral("no valve size of %1 in").arg(inches));
}

// A pressure rating as the sheets refer to it, by Name. PN and class ratings come from the same
// table and stand together in one list.
struct TRating {
    QString Name;
    int32_t Standard;
    double Value;
};
std::vector<TRating> ValveRatings() {
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVPNTable;
    std::vector<TRating> ratings;
    for (t->First(); !t->Eof(); t->Next())
        ratings.push_back({t->FieldByName(QStringLiteral("PNName"))->AsString(),
                           t->FieldByName(QStringLiteral("StandardId"))->AsInteger(),
                           t->FieldByName(QStringLiteral("PNValue"))->AsFloat()});
    // An empty table is refused at once. Otherwise the fill would only fail later, at the first
    // valve, with a message that blames a sheet for an unknown rating.
    if (ratings.empty()) throw EDeviceData(QStringLiteral("no valve ratings to take over"));
    return ratings;
}

// Bar per psi: 15 psi, the lowest set pressure stored for the safety valves, is 1.034 bar.
constexpr double cPsi = 0.0689475729;

} // namespace

// Each row of the series sheet gives one series, and the series gets one valve for each
// combination of size, trim step and characteristic. A series over 5 sizes with 2 reduced trims
// and 2 characteristics adds up to 5 * 3 * 2 = 30 valves. The key lookups need the size and rating
// tables to be filled before the call.
void FillControlValves(const QString& TsvFolder) {
    const TSheet series(TsvFolder, "control-valves.tsv");
    const TSheet sizes(TsvFolder, "valve-sizes.tsv");
    const TCraneResistance crane(TsvFolder);
    const QMap<double, double> di = Schedule40(TsvFolder);
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    const int32_t manufacturer = 1;
    Add(db->FOVManufacturer,
        {{"ManufacturerID", manufacturer},
         {"ManufacturerName", QString::fromLatin1(cManufacturer)},
         {"EnglishDescription",
          QStringLiteral("Typical control valves: the valve factors of IEC 60534-2-1 for each "
                         "valve style, no maker's valves")},
         {"GermanDescription",
          QStringLiteral("Typische Stellventile: die Ventilfaktoren der IEC 60534-2-1 je "
                         "Ventilbauart, keine Ventile eines Herstellers")}});
    // Runs on across all series, so a valve id is unique in the whole database and not just within
    // its series.
    int32_t valveId = 0;
    for (int s = 0; s < series.Count(); ++s) {
        const int32_t seriesId = s + 1;
        const int valveType = series.Whole(s, "valve_type");
        const int detail = series.Whole(s, "detail");
        // The sheet counts valve types from 1 and the enumeration from 0, hence the + 1 in the
        // upper bound. The check has to come before the cast below, which would accept a number
        // outside the enumeration.
        if (valveType < 1 || valveType > vtSleevedPlugValves + 1 || detail < 0 || detail > 9)
            throw series.Fault(s, QStringLiteral("no valve type %1 with detail %2").arg(valveType).arg(detail));
        const auto type = static_cast<teCVValveTypes>(valveType - 1);
        const int32_t trim = tValveDescription::GetValveTypedetails2(valveType - 1, detail);
        const int32_t eqType = TStandardValveData::EquivalentValveTypeID(valveType);
        // The typical valve factors are read by equivalent type and trim, so both must be known
        // before a record is built from them.
        if (!TStandardValveData::StandardValveExists(eqType) || trim <= 0)
            throw series.Fault(s, QStringLiteral("the valve type %1 has no typical data").arg(valveType));
        const QString pn = series.Text(s, "PN"), ansi = series.Text(s, "class");
        const int32_t pnId = KeyOf(series, s, db->FOVPNTable, "PressureClassID", "PNName", pn);
        const int32_t classId = KeyOf(series, s, db->FOVPNTable, "PressureClassID", "PNName", ansi);
        const QVariant pnValue = db->FOVPNTable->Lookup(QStringLiteral("PressureClassID"), pnId,
                                                        QStringLiteral("PNValue"));
        // The detail number means different things for different valve families. It is passed on
        // as the globe detail or as the butterfly detail, and as 0 in the place that does not
        // apply; for other families both are 0.
        const bool globeFamily = eqType == 1;
        const tValveStyle style = TCMValveDatabase::CheckValveStyle(
            type, globeFamily ? detail : 0, type == vtButterfly ? detail : 0, gcUndefined,
            pnValue.toDouble(), false, false);
        // Flow to open where the direction matters, else either.
        const int32_t direction = style.FlowDirectionMatters ? 1 : 3;
        const int32_t valveClass = style.SuggValveClass;
        // The series' noise data: those of the style at its rated size.
        const auto typical = [&](double Kvs, tValveDataItems Item) {
            // Type, trim and direction are fixed for the series, so a caller gives only the Kvs
            // and the item. The series record asks at a Kvs of 100, each valve record at its own
            // Kvs.
            return TStandardValveData::x75IEC(eqType, trim, direction, Kvs, Item);
        };
        Add(db->FOVSeries, {{"SeriesID", seriesId},
                            {"StandardId", 3},
                            {"ValveTypeId", valveType},
                            {"ManufacturerID", manufacturer},
                            {"SeriesName", series.Name(s, "series", 30)},
                            {"FlowDirection", direction},
                            {"KvOrCv", 1},
                            {"ValveTypeDetails", trim},
                            {"EnglishDescription", series.Name(s, "en", 255)},
                            {"GermanDescription", series.Name(s, "de", 255)},
                            {"rw", Available(typical(100, vdRw))},
                            {"StP", Available(typical(100, vdStp))},
                            {"AEta", Available(typical(100, vdAeta))},
                            {"AEtaLiq", Available(typical(100, vdAetaL))},
                            {"VFStandardID", 1},
                            {"ValveClass", valveClass},
                            {"SortCategory", seriesId}});

        const int dnMin = series.Whole(s, "DN_min"), dnMax = series.Whole(s, "DN_max");
        const int reduced = series.Whole(s, "reduced_trims");
        QList<int32_t> characteristics;
        // A comma-separated list of ids counted from 1, such as "1, 2"; blanks around an id are
        // allowed. An empty cell splits into one empty part, which is no number and raises, so a
        // series has at least one characteristic.
        for (const QString& c : series.Text(s, "characteristics").split(u',')) {
            bool ok = false;
            const int id = c.trimmed().toInt(&ok);
            if (!ok || id < 1 || id > ctModified_eq + 1)
                throw series.Fault(s, QStringLiteral("no characteristic \"%1\"").arg(c));
            characteristics << id;
        }
        if (dnMin > dnMax || reduced < 0 || reduced > 6)
            throw series.Fault(s, QStringLiteral("no size range or trims"));
        // Counts the sizes that fall into the DN range, both ends included. A range that meets no
        // size in the sheet raises after the loop, so no series is left without valves unnoticed.
        int sizesTaken = 0;
        for (int z = 0; z < sizes.Count(); ++z) {
            const int dn = sizes.Whole(z, "DN");
            if (dn < dnMin || dn > dnMax) continue;
            ++sizesTaken;
            const double nps = Inches(sizes, z, "NPS");
            // This is an exact match on the inch size, so the size sheet and the pipe sheet must
            // both list the size.
            const auto inner = di.constFind(nps);
            if (inner == di.cend())
                throw sizes.Fault(z, QStringLiteral("no schedule 40 pipe of NPS %1").arg(nps));
            // The calculated Kv is rounded down, so the rated Kvs does not exceed what the open
            // valve passes by its resistance. A calculated 200 gives the position of 160.
            const std::size_t rated =
                PreferredAtMost(crane.OpenKv(series.Text(s, "resistance"), nps, *inner));
            const int32_t dnId =
                KeyOf(sizes, z, db->FOVDNTable, "NominalDiameterId", "DNValue", double(dn));
            // Each step goes one preferred number down: from 160 with two reduced trims the valves
            // get 160, 100 and 63. The test against rated stops at the smallest number, 0.1;
            // without it the unsigned subtraction rated - step would wrap round to a huge index.
            for (std::size_t step = 0; step <= std::size_t(reduced) && step <= rated; ++step) {
                const double kvs = PreferredNumbers()[rated - step];
                // The valves of one trim step differ only in their id and characteristic.
                for (const int32_t characteristic : characteristics)
                    Add(db->FOVBase, {{"VALVEID", ++valveId},
                                      {"PressureClassId", pnId},
                                      {"KVS", kvs},
                                      {"NominalDiameterId", dnId},
                                      {"Z75", Available(typical(kvs, vdXFZ))},
                                      {"XT75", Available(typical(kvs, vdXT))},
                                      {"SeriesID", seriesId},
                                      {"FLSQUARE75", Available(typical(kvs, vdFLQ))},
                                      {"VFD100", Available(typical(kvs, vdFD))},
                                      {"DNValue", double(dn)},
                                      {"CharTypeID", characteristic},
                                      {"kv100m", kvs},
                                      {"ANSIclassID", classId},
                                      {"ValveTrimType", trim},
                                      {"VValveClass", valveClass}});
            }
        }
        if (!sizesTaken) throw series.Fault(s, QStringLiteral("no valve size from DN %1 to %2").arg(dnMin).arg(dnMax));
    }
}

void FillSafetyValves(const QString& TsvFolder) {
    const TSheet valves(TsvFolder, "safety-valves-api526.tsv");
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // The sizes and ratings every safety-valve record may name: DN and NPS,
    // PN and class.
    const std::vector<TSize> sizes = ValveSizes();
    // Finds the new size id by name. DN names and inch names share this one map, so a name must
    // not occur in both groups, or the later entry would replace the earlier.
    QMap<QString, int32_t> sizeIds;
    int32_t id = 0;
    for (const TSize& s : sizes) {
        Add(db->SIVDNTable, {{"NominalDiameterId", ++id}, {"StandardId", 1}, {"DNName", s.DNName}, {"DNValue", s.DN}});
        sizeIds.insert(s.DNName, id);
    }
    // The inch sizes go on counting where the DN sizes ended: 20 sizes get the ids 1 to 20 as DN
    // and 21 to 40 as inches.
    for (const TSize& s : sizes) {
        Add(db->SIVDNTable, {{"NominalDiameterId", ++id}, {"StandardId", 2}, {"DNName", s.ANSIName}, {"DNValue", s.ANSIValue}});
        sizeIds.insert(s.ANSIName, id);
    }
    // Gives for a rating name its new id and its pressure value, since a valve record stores both.
    // The ids start at 1 again because they belong to another table.
    QMap<QString, std::pair<int32_t, double>> ratings;
    id = 0;
    for (const TRating& r : ValveRatings()) {
        Add(db->SIVPNTable, {{"PressureClassId", ++id}, {"PNName", r.Name}, {"StandardId", r.Standard}, {"PNValue", r.Value}});
        ratings.insert(r.Name, {id, r.Value});
    }

    const int32_t manufacturer = 1, series = 1, material = 1;
    Add(db->SIVManufacturer,
        {{"ManufacturerID", manufacturer},
         {"ManufacturerName", QString::fromLatin1(cManufacturer)},
         {"EnglishDescription", QStringLiteral("Typical safety valves after API 526, no maker's valves")},
         {"GermanDescription", QStringLiteral("Typische Sicherheitsventile nach API 526, keine Ventile eines Herstellers")}});
    // Spring-loaded, flanged, for every medium; sizes after ANSI.
    Add(db->SIVSerie, {{"SeriesID", series},
                       {"StandardId", 2},
                       {"ManufacturerID", manufacturer},
                       {"SeriesName", QStringLiteral("API 526 federbelastet")},
                       {"SaturatedSteam", true},
                       {"OverheatedSteam", true},
                       {"Liquid", true},
                       {"Gas", true},
                       {"Water", true},
                       {"Corrosive", false},
                       {"HotWater", true},
                       {"HeatTransfer", false},
                       {"Info", QStringLiteral("Typische federbelastete Sicherheitsventile mit Flanschanschluss nach API 526: wirksame Flaechen D bis T, Ausflussziffern nach API 520")},
                       {"InfoE", QStringLiteral("Typical spring-loaded flanged safety valves after API 526: effective areas D to T, coefficients of discharge after API 520")},
                       {"Type", 1},
                       {"CleanService", false},
                       {"Connection", 1},
                       {"API526", 1}});
    // Carbon steel, ASME material group 1.1, over the range of the API 526 tables.
    constexpr int32_t cCarbonSteel = 1;
    Add(db->SIVMaterial, {{"MaterialId", material},
                          {"GermanName", QStringLiteral("Kohlenstoffstahl, ASME-Gruppe 1.1")},
                          {"EnglishName", QStringLiteral("Carbon steel, ASME group 1.1")},
                          {"ASME165ID", cCarbonSteel}});
    // Its temperature range: that of the program's API 526 tables.
    Extended tMin = MathUtil::NA(), tMax = MathUtil::NA();
    {
        // This call is made only for the temperature range. Its pressure result is dropped at the
        // end of the block; the valves ask for their own below.
        QString className = QStringLiteral("class 150");
        Extended pmax = MathUtil::NA();
        uPressureRating::CalculateAPI526PMax(1, className, cCarbonSteel, QStringLiteral("D"), 2, 38,
                                             MathUtil::NA(), MathUtil::NA(), MathUtil::NA(), pmax,
                                             tMin, tMax);
        // Both limits are stored with the link between series and material, so the fill stops if
        // either is unknown.
        if (!MathUtil::AreAvail({tMin, tMax}))
            throw EDeviceData(QStringLiteral("no API 526 temperature range of carbon steel"));
    }
    Add(db->SIVMatCross, {{"SeriesID", series}, {"MaterialId", material}, {"tMin", double(tMin)}, {"tMax", double(tMax)}});

    for (int r = 0; r < valves.Count(); ++r) {
        const QString orifice = valves.Name(r, "orifice", 1);
        // The orifice letter must be one the program's tables know, because the pressure limit
        // below is looked up by it.
        if (uPressureRating::API526OrificeNo(orifice) == aona)
            throw valves.Fault(r, QStringLiteral("no API 526 orifice \"%1\"").arg(orifice));
        const double area = valves.Number(r, "area_in2");
        if (!(area > 0)) throw valves.Fault(r, QStringLiteral("no area"));
        const TSize& inlet = SizeOfInches(sizes, valves, r, "inlet");
        const TSize& outlet = SizeOfInches(sizes, valves, r, "outlet");
        const QString inletClass = valves.Text(r, "inlet_class"), outletClass = valves.Text(r, "outlet_class");
        const auto in = ratings.constFind(inletClass), out = ratings.constFind(outletClass);
        if (in == ratings.cend() || out == ratings.cend())
            throw valves.Fault(r, QStringLiteral("no rating \"%1\" or \"%2\"").arg(inletClass, outletClass));
        // The highest set pressure of the class at 100 °F, gauge.
        QString className = inletClass;
        Extended pmax = MathUtil::NA(), low = MathUtil::NA(), high = MathUtil::NA();
        // The inlet size is passed in half inches, so that 1 1/2 in is a whole number: 38.1 / 12.7
        // = 3, and 2 in gives 4. Rounding to the nearest absorbs the small error of the division,
        // which plain truncation could turn into the next lower size.
        uPressureRating::CalculateAPI526PMax(1, className, cCarbonSteel, orifice,
                                             int32_t(std::lround(inlet.ANSIValue / 12.7)), 38,
                                             MathUtil::NA(), MathUtil::NA(), MathUtil::NA(), pmax,
                                             low, high);
        if (!MathUtil::IsAvail(pmax))
            throw valves.Fault(r, QStringLiteral("API 526 gives no set pressure for %1 %2").arg(orifice, inletClass));
        // The type number joins inlet size, orifice letter and outlet size. The last character of
        // each size name, its inch mark, is cut off and blanks are removed: 1", D and 2" give 1D2.
        const QString typeNo = QStringLiteral("%1%2%3").arg(
            inlet.ANSIName.chopped(1).remove(u' '), orifice, outlet.ANSIName.chopped(1).remove(u' '));
        // The area is converted from square inches to square millimetres, so 0.11 in² is stored as
        // 70.97. Both pressures are stored in bar gauge, which is why pmax goes through
        // GaugePressure first. The size and rating ids are those given out above, and the values
        // beside them come from the same entries.
        Add(db->SIVValve, {{"ValveId", r + 1},
                           {"SeriesID", series},
                           {"TypNo", typeNo},
                           {"PN1", in->first},
                           {"PN2", out->first},
                           {"DN1", sizeIds.value(inlet.ANSIName)},
                           {"DN2", sizeIds.value(outlet.ANSIName)},
                           {"AlphaWLiquid", 0.55},
                           {"AlphaWGas", 0.75},
                           {"A0", area * 645.16},
                           {"pMin", 15 * cPsi},
                           {"pMax", double(MathUtil::GaugePressure(pmax))},
                           {"DN1Value", inlet.ANSIValue},
                           {"DN2Value", outlet.ANSIValue},
                           {"PN1Value", in->second},
                           {"PN2Value", out->second},
                           {"KAPILiq", 0.65},
                           {"KAPIGas", 0.975},
                           {"API526Orifice", orifice}});
    }
}

void FillRuptureDiscs(const QString& TsvFolder) {
    const TSheet series(TsvFolder, "rupture-discs.tsv");
    const TSheet tolerances(TsvFolder, "rupture-disc-tolerances.tsv");
    TDataModuleRuptureDiscsDB* db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    const std::vector<TSize> sizes = ValveSizes();
    // The sizes keep their ids from the control-valve database, so z.Id can be used directly as
    // DNID further down. The original inch value is recovered by division: 50.8 becomes 2.
    for (const TSize& s : sizes)
        Add(db->RDDNTable, {{"NominalDiameterID", s.Id},
                            {"StandardID", 3},
                            {"DNName", s.DNName},
                            {"DNValue", s.DN},
                            {"ANSIDNName", s.ANSIName},
                            {"ANSIDNValue", s.ANSIValue},
                            {"ANSIOrigDNValue", s.ANSIValue / 25.4}});
    const int32_t manufacturer = 1, material = 1;
    Add(db->RDManufacturer,
        {{"ManufacturerID", manufacturer},
         {"ManufacturerName", QString::fromLatin1(cManufacturer)},
         {"EnglishDescription", QStringLiteral("Typical rupture discs after the standards, no maker's discs")},
         {"GermanDescription", QStringLiteral("Typische Berstscheiben nach den Normen, keine Berstscheiben eines Herstellers")}});
    Add(db->RDMaterial, {{"MaterialID", material},
                         {"EnglishName", QStringLiteral("1.4404 (X2CrNiMo17-12-2)")},
                         {"GermanName", QStringLiteral("1.4404 (X2CrNiMo17-12-2)")},
                         {"TypicalMaxTemperature", 482.0},
                         {"TemperatureDependenceID", 0}});
    // These three counters run on across the series, so that the ids stay unique in their tables.
    int32_t disc = 0, cross = 0, toleranceId = 0;
    for (int s = 0; s < series.Count(); ++s) {
        const int32_t seriesId = s + 1;
        const int type = series.Whole(s, "api_type");
        if (type < 1 || type > 6) throw series.Fault(s, QStringLiteral("no API disc type %1").arg(type));
        const double ratio = series.Number(s, "operating_ratio");
        const double tMax = series.Number(s, "tMax_C");
        // The ratio is given on a scale of 100, and both ends are excluded.
        if (!(ratio > 0 && ratio < 100)) throw series.Fault(s, QStringLiteral("no operating ratio"));
        Add(db->RDSeries, {{"SeriesID", seriesId},
                           {"StandardID", 3},
                           {"ManufacturerID", manufacturer},
                           {"SeriesName", series.Name(s, "series", 50)},
                           {"EnglishDescription", series.Name(s, "en", 255)},
                           {"GermanDescription", series.Name(s, "de", 255)},
                           {"TypeID", type},
                           {"PressureUnit", 1},
                           {"SizeUnit", 1},
                           {"TemperatureUnit", 1},
                           {"Gas", true},
                           {"Liquid", true},
                           {"VacuumResistant", false},
                           {"Pulsating", false},
                           {"NonFragmenting", false},
                           {"Sanitary", false},
                           {"OperatingRatio", ratio}});
        // The same tolerance rows are stored again for each series. With 3 rows, the second series
        // gets the ids 4 to 6 while ConditionNo starts at 1 again.
        for (int t = 0; t < tolerances.Count(); ++t) {
            // Read as text first, because an empty cell is allowed and means that the row has no
            // upper pressure bound. The number is read only when the cell is filled, and EpMax
            // records which case holds.
            const QString bound = tolerances.Text(t, "pMax_bar");
            const double tolerance = tolerances.Number(t, "tolerance");
            if (!(tolerance > 0)) throw tolerances.Fault(t, QStringLiteral("no tolerance"));
            Add(db->RDBurstTolerance, {{"BurstToleranceID", ++toleranceId},
                                       {"SeriesID", seriesId},
                                       {"ToleranceNo", 1},
                                       {"ConditionNo", t + 1},
                                       {"BurstTolerance", tolerances.Name(t, "text", 255)},
                                       {"Tolerance", tolerance},
                                       {"ProcTolerance", tolerances.Whole(t, "percent") != 0},
                                       {"pMax", bound.isEmpty() ? QVariant() : QVariant(tolerances.Number(t, "pMax_bar"))},
                                       {"EpMax", !bound.isEmpty()}});
        }
        const int dnMin = series.Whole(s, "DN_min"), dnMax = series.Whole(s, "DN_max");
        int taken = 0;
        for (const TSize& z : sizes) {
            if (z.DN < dnMin || z.DN > dnMax) continue;
            ++taken;
            // The counter is raised here and read again by the material record that follows. The
            // two calls must keep this order, or the material would be linked to the previous
            // disc.
            Add(db->RDRuptureDiscs, {{"RDID", ++disc},
                                     {"SeriesID", seriesId},
                                     {"DNID", z.Id},
                                     {"DNValue", z.DN},
                                     {"DNOrigValue", z.DN},
                                     {"tMax", tMax},
                                     {"OperatingRatioMin", ratio},
                                     {"OperatingRatioMax", ratio}});
            Add(db->RDMatCross, {{"MatCrossID", ++cross},
                                 {"RDID", disc},
                                 {"SeriesID", seriesId},
                                 {"MaterialID", material},
                                 {"tMax", tMax},
                                 {"OperatingRatio", ratio}});
        }
        if (!taken) throw series.Fault(s, QStringLiteral("no disc size from DN %1 to %2").arg(dnMin).arg(dnMax));
    }
}

void FillActuators(const QString& TsvFolder) {
    const TSheet flanges(TsvFolder, "actuator-flanges.tsv");
    const TSheet supplies(TsvFolder, "electric-actuator-supply.tsv");
    TDataModuleEActuator* electric = DMElAct::DataModuleEActuator();
    // The part-turn flanges, the same in each database that carries them.
    struct TFlange {
        // Only part-turn flanges get an id, counted without gaps; a multi-turn flange has 0 and is
        // not stored in a flange table.
        int32_t Id;
        QString Name;
        double Torque;
        bool PartTurn;
    };
    std::vector<TFlange> all;
    int32_t flangeId = 0;
    for (int r = 0; r < flanges.Count(); ++r) {
        const QString standard = flanges.Text(r, "standard");
        const bool partTurn = standard == QLatin1String("ISO 5211");
        if (!partTurn && standard != QLatin1String("ISO 5210"))
            throw flanges.Fault(r, QStringLiteral("no actuator flange standard \"%1\"").arg(standard));
        const double torque = flanges.Number(r, "torque_Nm");
        if (!(torque > 0)) throw flanges.Fault(r, QStringLiteral("no torque"));
        all.push_back({partTurn ? ++flangeId : 0, flanges.Name(r, "flange", 25), torque, partTurn});
    }
    // The networks, by the stored current type (counted from 1).
    struct TSupply {
        int32_t Current;
        QString Name;
        double Min, Max;
    };
    std::vector<TSupply> networks;
    for (int r = 0; r < supplies.Count(); ++r) {
        const QString current = supplies.Text(r, "current");
        // The position in this list plus 1 is the stored current type, so "DC" gives 3. The names
        // below must stay in the same order.
        const char* const codes[] = {"AC3", "AC1", "DC"};
        const char* const names[] = {"Drehstrom", "Wechselstrom", "Gleichstrom"};
        int32_t code = 0;
        for (int32_t i = 0; i < 3; ++i)
            if (current == QLatin1String(codes[i])) code = i + 1;
        if (code == 0) throw supplies.Fault(r, QStringLiteral("no current type \"%1\"").arg(current));
        const double nominal = supplies.Number(r, "nominal_V");
        const double lo = supplies.Number(r, "min_V"), hi = supplies.Number(r, "max_V");
        // The nominal voltage may lie on either limit of the range, but the lower limit must be
        // above 0.
        if (!(lo > 0 && lo <= nominal && nominal <= hi))
            throw supplies.Fault(r, QStringLiteral("the nominal voltage lies not in the supply range"));
        networks.push_back({code, QStringLiteral("%1 %2 V").arg(QLatin1String(names[code - 1])).arg(nominal), lo, hi});
    }
    // The three tables get the same flanges under the same ids, so an id stands for the same
    // flange in each of these databases.
    for (TClientDataSet* table : {DMActValve::DataModuleActValve()->FAVVFlange,
                                  DMAVActuator::DataModuleAVActuator()->FAVVFlange,
                                  electric->FAVVFlange})
        for (const TFlange& f : all)
            if (f.PartTurn)
                Add(table, {{"VFID", f.Id}, {"Name", f.Name}, {"Torque", f.Torque}});

    // An electric actuator per flange and network, part-turn and multi-turn,
    // with the flange's torque as its largest.
    const int32_t manufacturer = 1;
    Add(electric->FAEManufacturer,
        {{"ManufacturerID", manufacturer},
         {"ManufacturerName", QString::fromLatin1(cManufacturer)},
         {"Description", QStringLiteral("Typische Antriebe: das groesste Moment des Flansches nach ISO 5211 und ISO 5210 an einem Netz nach IEC 60038, keine Antriebe eines Herstellers")}});
    // The electric actuator types stored counted from 1: part-turn, multi-turn.
    // Duty 1, on-off: the torque the selection reads for on-off and positioning
    // duty is the maximum torque, the one value the flange tables give; a
    // modulating duty would need a running torque no table gives.
    const int32_t onOff = 1;
    const struct {
        int32_t Type;
        bool PartTurn;
        const char* Name;
        const char* Description;
    } kinds[] = {{1, true, "Schwenkantrieb ISO 5211",
                  "Elektrische Schwenkantriebe je Flansch nach ISO 5211 mit dessen groesstem Moment"},
                 {2, false, "Drehantrieb ISO 5210",
                  "Elektrische Drehantriebe je Flansch nach ISO 5210 mit dessen groesstem Moment"}};
    int32_t seriesId = 0, actuatorId = 0;
    // Each network gets one series of each kind, and the series gets one actuator for each flange
    // of its kind. With 4 networks, 10 part-turn and 8 multi-turn flanges this makes 8 series and
    // 4 * 18 = 72 actuators.
    for (const TSupply& n : networks)
        for (const auto& k : kinds) {
            // The series' fields of its network, by the current type.
            const char* const power[] = {"Power1", "Power2", "Power3"};
            const char* const minVolt[] = {"MinVolt1", "MinVolt2", "MinVolt3"};
            const char* const maxVolt[] = {"MaxVolt1", "MaxVolt2", "MaxVolt3"};
            // The series table has separate fields for each current type. Only those of this
            // network are set: type 3 fills Power3, MinVolt3 and MaxVolt3, and the fields of the
            // other two types are not given.
            Add(electric->FAESeries,
                {{"SID", ++seriesId},
                 {"MID", manufacturer},
                 {"SeriesName", QStringLiteral("%1, %2").arg(QLatin1String(k.Name), n.Name)},
                 {"Description", QStringLiteral("%1, %2").arg(QLatin1String(k.Description), n.Name)},
                 {"Type", k.Type},
                 {"Duty", onOff},
                 {"SortCategory", seriesId},
                 {power[n.Current - 1], true},
                 {minVolt[n.Current - 1], n.Min},
                 {maxVolt[n.Current - 1], n.Max}});
            for (const TFlange& f : all) {
                if (f.PartTurn != k.PartTurn) continue;
                // A multi-turn actuator gets an empty FlangeID rather than 0, as its flange has no
                // row in the flange table. Its model name still tells the flange. The voltage
                // limits are repeated from the series, here in fields that do not depend on the
                // current type.
                Add(electric->FAEActuator,
                    {{"EID", ++actuatorId},
                     {"SID", seriesId},
                     {"MID", manufacturer},
                     {"Model", QStringLiteral("%1 %2").arg(k.PartTurn ? QStringLiteral("ISO 5211") : QStringLiteral("ISO 5210"), f.Name)},
                     {"MaxTorque", f.Torque},
                     {"FlangeID", f.PartTurn ? QVariant(f.Id) : QVariant()},
                     {"Type", k.Type},
                     {"Duty", onOff},
                     {"PowerSupply", n.Current},
                     {"MinVolt", n.Min},
                     {"MaxVolt", n.Max}});
            }
        }
}

} // namespace DeviceData
