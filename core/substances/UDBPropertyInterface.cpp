/*
 * Turns property requests for a fluid into numbers, from formula curves for ordinary substances or
 * from value tables over concentration and temperature for solutions. Setting a name runs through
 * LoadFluidData, which finds the substance in the shared database, reads its base data and curves,
 * and lets a calculation engine, if there is one, replace single values. GetCurveValue then picks
 * the curve or the table by the substance type, and NA stands for a value that can't be given. The
 * tables are kept per kind with two flags, looked up and has rows, and those flags decide whether
 * the database is asked again. The same data also goes to a tag of the calculation file and to the
 * component stream, and the order in which values are written to the stream is its format.
 */
#include "core/substances/UDBPropertyInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"

#include <QDateTime>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using UDBInterface::InvLinearInterpolation;
using UDBInterface::LinearInterpolation;
using namespace UDBPropertyInterface;

namespace {

// The curve behind a request for an ordinary substance; piUndef for none.
tePis CurveOfRequest(tePiPros Index) {
    // Up to pipKappaL a request and its curve share one number.
    if (Index <= pipKappaL) return tePis(Index);
    if (Index == pipTT) return piUndef;
    // Later requests are numbered one above their curve, so a new entry in either enumeration
    // shifts this mapping.
    return tePis(Index - 1);
}

// The value table behind a request for a solution; 0 for none.
int32_t TableOfRequest(tePiPros Index) {
    // In this span the request number is itself the table kind, 1 to 6, which cTableRules and the
    // stored tag names use as well. Only pipTT needs an explicit kind.
    if (Index >= pipRhoL && Index <= pipPv) return int32_t(Index);
    return Index == pipTT ? 6 : 0;
}

// How a table kind is interpolated: within a row over the argument (with the
// offset of the reciprocal temperature), between rows over the
// concentration, and how far beyond its range an argument is still answered.
struct TTableRule {
    // Applied to the two points that GetTY picks from a row.
    teInterpolationType WithinRow;
    Extended T0;
    teInterpolationType BetweenRows;
    // In the unit of the row's argument: a temperature difference for kinds 1 to 5, a
    // concentration for kind 6, whose rows run over the concentration.
    Extended Tolerance;
};
// Ordered by kind, so kind n is entry n - 1. Kind 3, for example, uses the offset 130 within a
// row, a logarithmic rule between rows, and still answers 50 beyond its range.
constexpr TTableRule cTableRules[cTableKinds] = {
    {itLinear, 273.15L, itLinear, 10},    {itLog, 273.15L, itLog, 10},
    {itTRecvsLog, 130, itLog, 50},        {itTRecvsLog, 273.15L, itLinear, 10},
    {itTRecvsLog, 273.15L, itLinear, 50}, {itLinear, 273.15L, itLinear, 0.1L}};

// Rows whose key lies this close to C still answer for C.
constexpr Extended cKeyTolerance = 1E-4L;
// The boiling temperature may lie this far outside a table's range.
constexpr Extended cTvTolerance = 50;
constexpr Extended cTKelvin = 273.15L;

// The state of an unused row: not in use, with key, range and points NA. Rows are reset by copying
// this entry, so a new member of tProValueTabEntry needs its empty value set here.
const tProValueTabEntry cClearedEntry = [] {
    tProValueTabEntry e;
    e.b = false;
    e.s = e.xmin = e.xmax = NA();
    for (tProValuePoint& p : e.e)
        p = {NA(), NA()};
    return e;
}();

// The names built here and in the next helpers are the file format; a changed name makes tables in
// existing files unreadable.
QString KindTag(int32_t PropType) {
    return QStringLiteral("ProItem_%1").arg(PropType);
}

// Rows count from 0, while points in PointAttr count from 1: the first argument of the first row
// is ProValueTab_0_1_t.
QString RowAttr(int32_t Row, const char* Name) {
    return QStringLiteral("ProValueTab_%1_%2").arg(Row).arg(QLatin1String(Name));
}

QString PointAttr(int32_t Row, int32_t Point, const char* Name) {
    return QStringLiteral("ProValueTab_%1_%2_%3").arg(Row).arg(Point).arg(QLatin1String(Name));
}

QString CurveTag(int32_t Index) {
    return QStringLiteral("Value_%1").arg(Index);
}

// An NA limit restricts nothing: Below and Above are then both false.
bool Below(Extended Value, Extended Limit) {
    return IsAvail(Limit) && Value < Limit;
}

bool Above(Extended Value, Extended Limit) {
    return IsAvail(Limit) && Value > Limit;
}

TDateTime Now() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

} // namespace

// ---------------------------------------------------------------------------
// tPropertyFunctionDescription

tPropertyFunctionDescription::tPropertyFunctionDescription(int32_t APropertyId, QObject* AOwner)
    : tCustomFunctionDescription(APropertyId, AOwner) {}

tPropertyFunctionDescription::~tPropertyFunctionDescription() = default;

// Takes no lock itself; LoadFluidData calls it while holding the write lock of the substance
// database.
void tPropertyFunctionDescription::Load(int32_t ID) {
    CDSSubstances::CDSSubstance()->GetPropertyFunction(this, ID);
}

// ---------------------------------------------------------------------------
// tProValues

tProValues::tProValues(TClientDataSet* aProValueTab, TClientDataSet* aBaseCDS)
    : fProValueCDS(aProValueTab), fBaseCDS(aBaseCDS) {
    Clear();
}

tProValues::~tProValues() = default;

namespace {

// One shared set of empty rows for const readers of a kind that has been cleared. It is built on
// first use and is never written to.
const tProValueTabRows& ClearedRows() {
    static const std::unique_ptr<const tProValueTabRows> rows = [] {
        auto cleared = std::make_unique<tProValueTabRows>();
        cleared->fill(cClearedEntry);
        return std::unique_ptr<const tProValueTabRows>(std::move(cleared));
    }();
    return *rows;
}

} // namespace

// Write access to a kind. Clearing only sets a flag, so the rows are really emptied here, before
// the first caller sees them. PropType must already be a valid kind: 0 would wrap to a huge index.
tProValueTabRows& tProValues::Rows(int32_t PropType) {
    const auto kind = std::size_t(PropType - 1);
    if (fRowsCleared[kind]) {
        fProValueTab[kind].fill(cClearedEntry);
        fRowsCleared[kind] = false;
    }
    return fProValueTab[kind];
}

// Read access can't empty the rows, so a cleared kind answers with the shared empty rows. Without
// this a reader would see values of the previous substance.
const tProValueTabRows& tProValues::Rows(int32_t PropType) const {
    const auto kind = std::size_t(PropType - 1);
    return fRowsCleared[kind] ? ClearedRows() : fProValueTab[kind];
}

// Marks the rows as empty without touching them, which keeps a change of substance cheap. With the
// read flag off, the next Fill asks the database again.
void tProValues::ClearKind(int32_t PropType) {
    fRowsCleared[std::size_t(PropType - 1)] = true;
    fProValueOk[std::size_t(PropType - 1)] = false;
    fProValueRead[std::size_t(PropType - 1)] = false;
}

void tProValues::Clear() {
    fSubstancesID = -1;
    for (int32_t kind = 1; kind <= cTableKinds; ++kind)
        ClearKind(kind);
}

// The tables belong to one substance, so another ID drops them. The same ID keeps what has been
// read.
void tProValues::SetSubstancesID(int32_t ID) {
    if (ID != fSubstancesID) Clear();
    fSubstancesID = ID;
}

// True only once Fill or a load has found at least one row; asking does not start a read.
bool tProValues::TableExists(int32_t PropType) const {
    return ValidKind(PropType) && fProValueOk[std::size_t(PropType - 1)];
}

// Read but not existing means that the kind was looked up and the substance has no such table.
bool tProValues::TableRead(int32_t PropType) const {
    return ValidKind(PropType) && fProValueRead[std::size_t(PropType - 1)];
}

// Does not read the database: a kind not yet filled gives an empty row. Only a kind or row number
// outside the table raises.
const tProValueTabEntry& tProValues::Entry(int32_t PropType, int32_t Row) const {
    if (!ValidKind(PropType) || Row < 0 || Row >= cTableRows)
        throw EFQInternal(
            QStringLiteral("tProValues: no row %1 of table %2").arg(Row).arg(PropType));
    return Rows(PropType)[std::size_t(Row)];
}

// Reads one kind on demand, at most once until it is cleared. The rows must lie together in the
// dataset, since Locate finds the first one and reading stops at the first record of another
// substance or kind.
void tProValues::Fill(int32_t PropType) {
    if (!ValidKind(PropType) || fProValueRead[std::size_t(PropType - 1)] || !fProValueCDS) return;
    // Set before the read, so that a table that is absent or raises an error is not looked up
    // again with every value.
    fProValueRead[std::size_t(PropType - 1)] = true;
    // LoadFluidData already holds this lock when it gets here through ReadFromDatabase, so the
    // lock has to allow a second entry by the same thread.
    TSyncWriteLocker lock(CDSSubstances::ThreadSyncSubstance());
    TClientDataSet* table = fProValueCDS;
    try {
        if (!table->Active() || !table->Locate(QStringLiteral("SubstancesID;PropType"),
                                               QVariantList{fSubstancesID, PropType}))
            return;
        TField* substance = table->FieldByName(QStringLiteral("SubstancesID"));
        TField* kind = table->FieldByName(QStringLiteral("PropType"));
        TField* key = table->FieldByName(QStringLiteral("c"));
        // The fields are looked up once for the whole table rather than for every row.
        std::array<TField*, cRowPoints> t{}, y{};
        for (int32_t k = 0; k < cRowPoints; ++k) {
            t[std::size_t(k)] = table->FindField(QStringLiteral("t%1").arg(k + 1));
            y[std::size_t(k)] = table->FindField(QStringLiteral("y%1").arg(k + 1));
        }
        tProValueTabRows& rows = Rows(PropType);
        // Row 99 stays free, as it always has.
        for (int32_t row = 0;
             row < cTableRows - 1 && !table->Eof() && substance->AsInteger() == fSubstancesID &&
             kind->AsInteger() == PropType;
             ++row, table->Next()) {
            // Set with the first row, so a table cut short by an error still counts as existing
            // with the rows it has.
            fProValueOk[std::size_t(PropType - 1)] = true;
            tProValueTabEntry& entry = rows[std::size_t(row)];
            entry = cClearedEntry;
            entry.b = true;
            UDBInterface::GetFromDataBase(entry.s, key);
            for (int32_t k = 0; k < cRowPoints; ++k) {
                tProValuePoint& p = entry.e[std::size_t(k)];
                UDBInterface::GetFromDataBase(p.t, t[std::size_t(k)]);
                UDBInterface::GetFromDataBase(p.y, y[std::size_t(k)]);
                // Points without an argument do not count for the range. Arguments 20, 0, NA and
                // 40 give xmin 0 and xmax 40, whatever their order.
                if (IsNA(p.t)) continue;
                if (IsNA(entry.xmin) || p.t < entry.xmin) entry.xmin = p.t;
                if (IsNA(entry.xmax) || p.t > entry.xmax) entry.xmax = p.t;
            }
        }
    } catch (const std::exception&) {
        // the rows read so far stay; the values of a table never raise
    }
}

void tProValues::ReadFromDB(int32_t SubstancesID) {
    SetSubstancesID(SubstancesID);
    for (int32_t kind = 1; kind <= cTableKinds; ++kind)
        Fill(kind);
}

// Finds the two neighbouring points of a row between which x lies, or the nearest pair when x lies
// outside. SearchValues compares x with the y values instead, which serves the inverse search;
// xmin and xmax remain limits of the argument. The points must rise along the row in the compared
// quantity. OutOfRange is only reset here; callers judge the range themselves.
void tProValues::GetTY(int32_t PropType, int32_t Row, bool SearchValues, Extended x, Extended& xmin,
                       Extended& xmax, Extended& t1, Extended& y1, Extended& t2, Extended& y2,
                       bool& OutOfRange) const {
    OutOfRange = false;
    t1 = y1 = t2 = y2 = NA();
    xmin = xmax = NA();
    if (!ValidKind(PropType) || Row < 0 || Row >= cTableRows) return;
    const tProValueTabEntry& entry = Rows(PropType)[std::size_t(Row)];
    xmin = entry.xmin;
    xmax = entry.xmax;
    // A row needs two different arguments to be interpolated; otherwise the points stay NA.
    if (!AreAvail({xmin, xmax}) || !(xmax > xmin)) return;
    // Becomes the index of the first point not below x, and later of the upper point of the pair.
    // With arguments 0, 20, 40, NA and x = 30 the loop ends at 2, which gives the pair 20 and 40.
    int32_t d = 0;
    while (d < cRowPoints) {
        const tProValuePoint& p = entry.e[std::size_t(d)];
        const Extended v = SearchValues ? p.y : p.t;
        if (IsNA(v) || !(v < x)) break;
        ++d;
    }
    // Outside the points the end pair is used, so the value is extrapolated. With 0, 20, 40, NA
    // and x = 50 the loop ends at the empty point 3; stepping back to 2 gives 20 and 40 again.
    if (d == 0)
        d = 1;
    else if (d == cRowPoints)
        d = cRowPoints - 1;
    else if (IsNA(entry.e[std::size_t(d)].t))
        --d;
    // Stepping back from an empty second point would give 0, and the lower point would then have
    // index -1.
    d = std::max(d, 1);
    const tProValuePoint& a = entry.e[std::size_t(d - 1)];
    const tProValuePoint& b = entry.e[std::size_t(d)];
    t1 = a.t;
    y1 = a.y;
    t2 = b.t;
    y2 = b.y;
}

// Chooses the rows around the concentration C: two rows, or one with Upper = -1. With keys 10, 20
// and 30, C = 25 gives rows 1 and 2, C = 10 gives row 0 alone, and C = 31 fails. A C below the
// first key also yields row 0, so callers must rule that out first. Row 0 must be in use and the
// keys must rise.
bool tProValues::FindRows(int32_t PropType, Extended C, int32_t& Lower, int32_t& Upper) const {
    const tProValueTabRows& rows = Rows(PropType);
    int32_t below = -1;
    // The used rows stand at the front without a gap; the first unused row ends the table.
    for (int32_t j = 0; j < cTableRows && rows[std::size_t(j)].b; ++j)
        if (rows[std::size_t(j)].s < C) below = j;
    const auto inUse = [&rows](int32_t j) { return j < cTableRows && rows[std::size_t(j)].b; };
    // A C equal to a key is still interpolated, with that key as the upper end: C = 20 uses the
    // rows 10 and 20 and gets the value of the latter.
    if (below >= 0 && inUse(below + 1) && IsAvail(rows[std::size_t(below + 1)].s)) {
        Lower = below;
        Upper = below + 1;
        return true;
    }
    Lower = std::max(below, 0);
    Upper = -1;
    // Without a row above, C may exceed the last key by the key tolerance only: 30.00005 is still
    // answered from the row 30.
    return inUse(Lower + 1) || !(C > rows[std::size_t(Lower)].s + cKeyTolerance);
}

// Interpolates first over T within the rows around C, then over C between them. ErrNo tells why a
// value is refused: 1 for C above the table, 2 for C below it, 3 for T too high, 4 for T too low.
// It stays 0 when there is no table or an input is NA. NoLimit drops only the check of T, for
// Gettv.
Extended tProValues::GetTableValue(int32_t PropType, Extended C, Extended T, bool& OutOfRange,
                                   int32_t& ErrNo, bool NoLimit) {
    OutOfRange = false;
    ErrNo = 0;
    if (!ValidKind(PropType)) return NA();
    Fill(PropType);
    if (!fProValueOk[std::size_t(PropType - 1)] || !AreAvail({C, T})) return NA();
    const tProValueTabRows& rows = Rows(PropType);
    // Must come before FindRows, which would answer a C below the first key from row 0.
    if (C < rows[0].s - cKeyTolerance) {
        ErrNo = 2;
        return NA();
    }
    int32_t lower = 0, upper = -1;
    if (!FindRows(PropType, C, lower, upper)) {
        ErrNo = 1;
        return NA();
    }
    const TTableRule& rule = cTableRules[PropType - 1];
    bool outside = false;
    Extended xmin, xmax, t1, y1, t2, y2;
    GetTY(PropType, lower, false, T, xmin, xmax, t1, y1, t2, y2, outside);
    const auto rowValue = [&](Extended a1, Extended b1, Extended a2, Extended b2) {
        // Two equal values are returned as they are, whatever the rule of the table is.
        if (b1 == b2) return b1;
        return LinearInterpolation(T, a1, a2, b1, b2, rule.WithinRow, rule.T0);
    };
    const Extended lowerValue = rowValue(t1, y1, t2, y2);
    Extended upperValue = NA();
    Extended c1 = rows[std::size_t(lower)].s, c2 = NA();
    if (upper >= 0) {
        Extended xmin2, xmax2, u1, v1, u2, v2;
        GetTY(PropType, upper, false, T, xmin2, xmax2, u1, v1, u2, v2, outside);
        c2 = rows[std::size_t(upper)].s;
        // The permitted range also changes with C. In table 1, with rows 10 and 20 ending at 80
        // and 100, C = 15 ends at 90: T = 95 is answered with OutOfRange set, while T = 101 is
        // refused with ErrNo 3.
        xmin = LinearInterpolation(C, c1, c2, xmin, xmin2, itLinear, cTKelvin);
        xmax = LinearInterpolation(C, c1, c2, xmax, xmax2, itLinear, cTKelvin);
        upperValue = rowValue(u1, v1, u2, v2);
    }
    if (!NoLimit) {
        if (Above(T, IsAvail(xmax) ? xmax + rule.Tolerance : NA())) {
            ErrNo = 3;
            return NA();
        }
        if (Below(T, IsAvail(xmin) ? xmin - rule.Tolerance : NA())) {
            ErrNo = 4;
            return NA();
        }
    }
    // Measured against the range without the tolerance, so an extrapolated value is returned but
    // marked.
    OutOfRange = Below(T, xmin) || Above(T, xmax);
    // When the upper row has no value, the lower row answers alone. Otherwise, in table 1, row
    // values 1000 and 1100 at the keys 10 and 20 give 1025 for C = 12.5.
    if (upper >= 0 && lowerValue != upperValue && IsAvail(upperValue))
        return LinearInterpolation(C, c1, c2, lowerValue, upperValue, rule.BetweenRows, cTKelvin);
    return lowerValue;
}

// Reverses table 5: finds the temperature at which the table value reaches P for the concentration
// C. Each row is searched by value, the two temperatures are mixed linearly over C, and the mix is
// then corrected on the table itself. NA when C or the result lies too far outside.
Extended tProValues::Gettv(Extended C, Extended P, bool& Approximated) {
    Approximated = false;
    constexpr int32_t kind = 5;
    Fill(kind);
    const tProValueTabRows& rows = Rows(kind);
    if (!fProValueOk[kind - 1] || !AreAvail({C, P}) || !(C > rows[0].s - cKeyTolerance))
        return NA();
    int32_t lower = 0, upper = -1;
    if (!FindRows(kind, C, lower, upper)) return NA();
    bool outside = false;
    Extended xmin, xmax, t1, y1, t2, y2;
    GetTY(kind, lower, true, P, xmin, xmax, t1, y1, t2, y2, outside);
    // Uses the same rule and offset as cTableRules has for kind 5. A change there has to be
    // repeated here, or the reverse no longer matches GetTableValue.
    const Extended tLower = InvLinearInterpolation(P, t1, t2, y1, y2, itTRecvsLog, cTKelvin);
    Extended result = tLower;
    if (upper >= 0) {
        Extended xmin2, xmax2, u1, v1, u2, v2;
        GetTY(kind, upper, true, P, xmin2, xmax2, u1, v1, u2, v2, outside);
        const Extended c1 = rows[std::size_t(lower)].s, c2 = rows[std::size_t(upper)].s;
        xmin = LinearInterpolation(C, c1, c2, xmin, xmin2, itLinear, cTKelvin);
        xmax = LinearInterpolation(C, c1, c2, xmax, xmax2, itLinear, cTKelvin);
        const Extended tUpper = InvLinearInterpolation(P, u1, u2, v1, v2, itTRecvsLog, cTKelvin);
        // Only an estimate: the table mixes values between rows, not temperatures, so this mix
        // does not give P exactly.
        const Extended estimate =
            LinearInterpolation(C, c1, c2, tLower, tUpper, itLinear, cTKelvin);
        result = NA();
        if (IsAvail(estimate)) {
            // One step on the interpolated table refines the estimate.
            int32_t errNo = 0;
            // The limit check is off because the estimate, or the point one degree above it, may
            // lie beyond the range; the result is checked below. With an estimate of 100 and table
            // values 0.98 at 100 and 1.02 at 101, P = 1.00 gives about 100.5.
            const Extended p1 = GetTableValue(kind, C, estimate, outside, errNo, true);
            const Extended p2 = GetTableValue(kind, C, estimate + 1, outside, errNo, true);
            result =
                InvLinearInterpolation(P, estimate, estimate + 1, p1, p2, itTRecvsLog, cTKelvin);
        }
    }
    if (IsNA(result)) return NA();
    // For a range of 0 to 100, a result of 140 is returned with Approximated set, and 151 gives
    // NA.
    if (Below(result, IsAvail(xmin) ? xmin - cTvTolerance : NA()) ||
        Above(result, IsAvail(xmax) ? xmax + cTvTolerance : NA()))
        return NA();
    Approximated = Below(result, xmin) || Above(result, xmax);
    return result;
}

// Both flags are stored for every kind, the rows only for a kind that was read and has some. The
// number of rows is not stored.
void tProValues::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    if (!AFile) return;
    AFile->AddLongIntAttr(ATag, QStringLiteral("SubstancesID"), fSubstancesID);
    for (int32_t kind = 1; kind <= cTableKinds; ++kind) {
        // Emptied when found: rows of an earlier, longer table must not stay behind.
        TQorBinaryTag* item = AFile->AddTag(ATag, KindTag(kind), nullptr, true, true);
        const bool ok = fProValueOk[std::size_t(kind - 1)];
        const bool read = fProValueRead[std::size_t(kind - 1)];
        AFile->AddBooleanAttr(item, QStringLiteral("ValueOk"), ok);
        AFile->AddBooleanAttr(item, QStringLiteral("ProValueRead"), read);
        if (!ok || !read) continue;
        const tProValueTabRows& rows = Rows(kind);
        // The loader recognises a row by its first t attribute, so that attribute has to be
        // written for every row in use, even when the value is NA.
        for (int32_t j = 0; j < cTableRows && rows[std::size_t(j)].b; ++j) {
            const tProValueTabEntry& entry = rows[std::size_t(j)];
            AFile->AddExtendedAttr(item, RowAttr(j, "x"), entry.s);
            AFile->AddExtendedAttr(item, RowAttr(j, "tmin"), entry.xmin);
            AFile->AddExtendedAttr(item, RowAttr(j, "tmax"), entry.xmax);
            for (int32_t k = 1; k <= cRowPoints; ++k) {
                AFile->AddExtendedAttr(item, PointAttr(j, k, "t"), entry.e[std::size_t(k - 1)].t);
                AFile->AddExtendedAttr(item, PointAttr(j, k, "Y"), entry.e[std::size_t(k - 1)].y);
            }
        }
    }
}

// Empties the tables first, so a null tag leaves no tables and the ID -1. LoadFromTag of the
// description relies on this when the tag is absent.
void tProValues::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    Clear();
    if (!AFile || !ATag) return;
    const int64_t id = AFile->AttributeAsInteger(ATag, QStringLiteral("SubstancesID"), 0);
    // An ID that does not fit into 32 bits counts as no substance instead of being cut to some
    // other ID.
    fSubstancesID =
        id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max()
            ? int32_t(id)
            : -1;
    for (int32_t kind = 1; kind <= cTableKinds; ++kind) {
        TQorBinaryTag* item = AFile->FindFirstTag(ATag, KindTag(kind), nullptr, false, true);
        // The kind stays unread, so a later Fill may still get it from the database.
        if (!item) continue;
        const bool ok = AFile->AttributeAsBoolean(item, QStringLiteral("ValueOk"), false);
        const bool read = AFile->AttributeAsBoolean(item, QStringLiteral("ProValueRead"), false);
        fProValueOk[std::size_t(kind - 1)] = ok;
        // With the read flag restored, Fill leaves the kind alone and the values of the file are
        // not replaced by those of the database.
        fProValueRead[std::size_t(kind - 1)] = read;
        if (!ok || !read) continue;
        tProValueTabRows& rows = Rows(kind);
        for (int32_t j = 0; j < cTableRows && AFile->AttributeByName(item, PointAttr(j, 1, "t"));
             ++j) {
            tProValueTabEntry& entry = rows[std::size_t(j)];
            entry.b = true;
            entry.s = AFile->AttributeAsFloat(item, RowAttr(j, "x"), NA());
            entry.xmin = AFile->AttributeAsFloat(item, RowAttr(j, "tmin"), NA());
            entry.xmax = AFile->AttributeAsFloat(item, RowAttr(j, "tmax"), NA());
            for (int32_t k = 1; k <= cRowPoints; ++k) {
                tProValuePoint& p = entry.e[std::size_t(k - 1)];
                p.t = AFile->AttributeAsFloat(item, PointAttr(j, k, "t"), NA());
                p.y = AFile->AttributeAsFloat(item, PointAttr(j, k, "Y"), NA());
            }
        }
    }
}

// Unlike the tag, the stream holds every row of a stored kind, the unused ones included, so no
// count is needed. A row without a key is only three numbers long. ReadData has to follow the same
// order and the same conditions.
void tProValues::WriteData(TWriter& Writer) const {
    Writer.WriteInteger(fSubstancesID);
    for (int32_t kind = 1; kind <= cTableKinds; ++kind) {
        const bool ok = fProValueOk[std::size_t(kind - 1)];
        const bool read = fProValueRead[std::size_t(kind - 1)];
        Writer.WriteBoolean(ok);
        Writer.WriteBoolean(read);
        if (!ok || !read) continue;
        for (const tProValueTabEntry& entry : Rows(kind)) {
            Writer.WriteFloat(entry.s);
            Writer.WriteFloat(entry.xmin);
            Writer.WriteFloat(entry.xmax);
            // ReadData skips the points on the same condition; if the two differed, every later
            // value would be read from the wrong place.
            if (IsNA(entry.s)) continue;
            for (const tProValuePoint& p : entry.e) {
                Writer.WriteFloat(p.t);
                Writer.WriteFloat(p.y);
            }
        }
    }
}

// Reads what WriteData wrote and copes with a stream that ends early. After a failed read the
// position returns to the start of the incomplete part, so the caller can skip the remaining
// values from a clean boundary.
void tProValues::ReadData(TReader& Reader) {
    TStream& stream = Reader.Stream();
    int64_t start = stream.Position();
    try {
        fSubstancesID = Reader.ReadInteger();
    } catch (const EReadError&) {
        // No ID means no table data at all; the present tables then stay as they are.
        stream.SetPosition(start);
        return;
    }
    for (int32_t kind = 1; kind <= cTableKinds; ++kind) {
        start = stream.Position();
        try {
            // The kind must be empty before reading, since points of a row without a key are not
            // written and would otherwise keep old values.
            ClearKind(kind);
            const bool ok = Reader.ReadBoolean();
            const bool read = Reader.ReadBoolean();
            if (ok && read)
                for (tProValueTabEntry& entry : Rows(kind)) {
                    entry.s = Reader.ReadFloat();
                    entry.xmin = Reader.ReadFloat();
                    entry.xmax = Reader.ReadFloat();
                    // The stream has no mark for a used row; an available key takes its place.
                    entry.b = IsAvail(entry.s);
                    if (!entry.b) continue;
                    for (tProValuePoint& p : entry.e) {
                        p.t = Reader.ReadFloat();
                        p.y = Reader.ReadFloat();
                    }
                }
            // The flags are set only after all rows have arrived, so a half-read kind never counts
            // as existing.
            fProValueOk[std::size_t(kind - 1)] = ok;
            fProValueRead[std::size_t(kind - 1)] = read;
        } catch (const EReadError&) {
            // An older, shorter stream: this kind is not present, the rest is not there.
            stream.SetPosition(start);
            ClearKind(kind);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// tPropertyDescription: creation and types

tPropertyDescription::tPropertyDescription(QObject* AOwner)
    : QObject(AOwner), fAGAConcentration(new tAGAConcentration(this)),
      fMixtureComponents(new tCustomMixCalc(this)) {
    // The slot number is also the first property ID of the curve. The curves are children of this
    // object and are freed with it.
    for (std::size_t i = 0; i < fPropertyFunctions.size(); ++i)
        fPropertyFunctions[i] = new tPropertyFunctionDescription(int32_t(i), this);
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // The tables use the datasets of the shared data module and do not own them.
    fProValues = std::make_unique<tProValues>(db->PROValueTab, db->PROBase);
}

tPropertyDescription::~tPropertyDescription() = default;

// The type used for calculation. The data type follows it until SetDataSubstanceType has recorded
// a mismatch; from then on the two are kept apart.
void tPropertyDescription::SetCalcSubstanceType(teSubstanceType Value) {
    fCalcSubstanceType = Value;
    if (!fSTypeMismatch) fDataSubstanceType = Value;
}

void tPropertyDescription::SetDataSubstanceType(teSubstanceType Value) {
    fDataSubstanceType = Value;
    // Water never counts as a mismatch. With stOthers as the calculation type, the data type
    // stSolution sets the flag and stWater does not.
    fSTypeMismatch = Value != stWater && Value != fCalcSubstanceType;
}

// Ends a mismatch in favour of the calculation type.
void tPropertyDescription::SolvePropCalcMismatch() {
    fSTypeMismatch = false;
    fDataSubstanceType = fCalcSubstanceType;
}

void tPropertyDescription::SetAGAConcentration(const tAGAConcentration* Value) {
    if (Value) fAGAConcentration->Assign(Value);
}

void tPropertyDescription::SetMixtureComponents(const tCustomMixCalc* Value) {
    fMixtureComponents->Assign(Value);
}

tPropertyFunctionDescription*
tPropertyDescription::GetPropertyFunctionDescription(tePis Index) const {
    // Null for an index beyond the slots, which GetCurveValid turns into false.
    return Index < fPropertyFunctions.size() ? fPropertyFunctions[Index] : nullptr;
}

void tPropertyDescription::SetPropertyFunctionDescription(tePis Index,
                                                          tPropertyFunctionDescription* Value) {
    // Null is refused so that no slot is ever empty, as the loops over the curves use them
    // unchecked. The curve already in the slot is refused too, because it would be deleted and
    // then stored again.
    if (Index >= fPropertyFunctions.size() || !Value || Value == fPropertyFunctions[Index]) return;
    // The object takes ownership of the new curve; pointers to the replaced one become invalid.
    Value->setParent(this);
    delete fPropertyFunctions[Index];
    fPropertyFunctions[Index] = Value;
}

bool tPropertyDescription::GetCurveValid(tePis Index) const {
    const tPropertyFunctionDescription* curve = GetPropertyFunctionDescription(Index);
    return curve && curve->Valid();
}

// ---------------------------------------------------------------------------
// tPropertyDescription: filling from the database

void tPropertyDescription::SetFluidName(const QString& Value) {
    if (Value != fFluidName)
        LoadFluidData(Value, false);
    else
        FIsTranslated = false;
}

// Reads the substance again even when the name is unchanged, which SetFluidName would skip.
void tPropertyDescription::RefreshDescription(const QString& Value) {
    LoadFluidData(Value, true);
}

// The steps depend on each other: the lookup sets the record of the name table, the base data is
// read for its ID, and the engine check needs the name and CAS number found by then. The lock is
// held throughout because the datasets and their current record are shared.
void tPropertyDescription::LoadFluidData(const QString& Value, bool Refresh) {
    TSyncWriteLocker lock(CDSSubstances::ThreadSyncSubstance());
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    TClientDataSet* names = db->PROName;
    QString value = Value;
    const bool nameChanged = value != fFluidName;
    FIsTranslated = false;
    // Tests the current record before searching, so a repeated request does not move it. A closed
    // or empty table, or one that raises, counts as not found.
    const auto lookUp = [names](const QString& Name) {
        try {
            if (!names->Active() || names->IsEmpty()) return false;
            const QString field = QStringLiteral("SubstanceName");
            return names->FieldByName(field)->AsString() == Name ||
                   names->Locate(field, Name, {loCaseInsensitive});
        } catch (const std::exception&) {
            return false;
        }
    };
    bool found = lookUp(value);
    if (!found) {
        FIsTranslated = true;
        // The name may be in another language, so the lookup is tried once more with the
        // translated name. The flag stays set even if that fails too.
        value = db->TranslatedSubstanceName(value, QString(), false, true);
        found = lookUp(value);
    }
    const int32_t id =
        found ? names->FieldByName(QStringLiteral("SubstancesId"))->AsInteger() : int32_t(-1);
    if (id == fSubstancesID && !Refresh && !nameChanged) return;
    fFluidFound = found;
    if (found) {
        // Two names may lead to the same ID; the base data is then kept and only the name and
        // curves are taken anew.
        const bool reload = id != fSubstancesID || Refresh;
        // Has to be set before ReadFromDatabase, which searches by it.
        fSubstancesID = id;
        // Takes the spelling of the database, since the search ignores case: a request for "WATER"
        // may end as "Water".
        value = names->FieldByName(QStringLiteral("SubstanceName"))->AsString();
        fFluidName = value;
        if (reload) ReadFromDatabase();
        for (tPropertyFunctionDescription* curve : fPropertyFunctions)
            curve->Load(fSubstancesID);
    } else {
        fFluidName = value;
        ClearData();
    }
    tExtSubstances* copy = nullptr;
    const teSubstanceType type = db->CheckExtSubstances(fFluidName, fCaNo, copy, this, true);
    // The engine object is needed only until its values are copied and is freed at the end of this
    // method.
    std::unique_ptr<tExtSubstances> engine(copy);
    // Replaces the type that ReadFromDatabase set directly, and goes through the setter so that
    // the data type follows.
    SetCalcSubstanceType(type);
    if (engine) {
        // A fluid missing from the database still counts as found when an engine can calculate it.
        fFluidFound = true;
        TakeEngineData(engine.get());
    }
}

// Expects the name table on the record of the substance and fSubstancesID already set;
// LoadFluidData provides both and holds the lock.
void tPropertyDescription::ReadFromDatabase() {
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    fDescription = db->PROName->FieldByName(QStringLiteral("Description"))->AsString();
    TClientDataSet* base = db->PROBase;
    if (!base->Active() || !base->Locate(QStringLiteral("SUBSTANCESID"), fSubstancesID)) return;
    const auto text = [base](const char* Name) {
        return base->FieldByName(QString::fromLatin1(Name))->AsString();
    };
    const auto number = [base](Extended& Value, const char* Name) {
        UDBInterface::GetFromDataBase(Value, base->FieldByName(QString::fromLatin1(Name)));
    };
    // A date that can't be read becomes the present time, so one bad field does not stop the
    // loading.
    const auto date = [base](const char* Name) {
        try {
            return base->FieldByName(QString::fromLatin1(Name))->AsDateTime();
        } catch (const std::exception&) {
            return Now();
        }
    };
    fFormula = text("FORMULA");
    fCaNo = text("CANo");
    fManufacturer = text("MANUFACTURER");
    fAuthor = text("Author");
    const QString collector = text("COLLECTOR");
    // Only the first character is used; an empty field gives the character code 0.
    fKelvoFlag = collector.isEmpty() ? char(0) : collector.at(0).toLatin1();
    fRevisor = text("Editor");
    fOriginalAuthor = text("OriginalAuthor");
    fOriginalRevisor = text("OriginalEditor");
    number(fM, "M");
    number(fRHoN, "RHON");
    number(fZn, "ZN");
    // A molar mass from the database takes precedence; the density only fills the gap. Both
    // numbers must be read before this point, and the density is dropped right after it.
    if (IsAvail(fRHoN) && IsNA(fM)) {
        // From the normal density: M = R·ρN·T0·Zn / p0 (Zn 1 when unknown).
        const uWSConst::TPhysics& c = uWSConst::cPhysics;
        const Extended zn = IsAvail(fZn) ? fZn : 1;
        fM = c.r * fRHoN * c.tn * zn / (c.pn * 100000);
    }
    // The database identifies every gas by its molar mass.
    fRHoN = NA();
    fRhonRiM = 2;
    number(ftt, "TM");
    number(fts, "TS");
    number(ftc, "TC");
    number(fpc, "PC");
    number(frhoc, "RHOC");
    number(fzc, "ZC");
    number(fomega, "OMEGA");
    number(fmy, "MY");
    number(fcfliquid, "CF");
    number(fRho25, "RHO25");
    // Below 1 the substance is an ordinary one with curves and has no masses of solvent and
    // solute.
    if (base->FieldByName(QStringLiteral("SolutionType"))->AsInteger() < 1) {
        fCalcSubstanceType = stOthers;
        fMSolv = NA();
        fMDiss = NA();
    } else {
        fCalcSubstanceType = stSolution;
        // Read here and not on first use: GetTabValue and HasValues ask TableExists first, which
        // is false for an unread table, so they would never reach the Fill in GetTableValue.
        fProValues->ReadFromDB(fSubstancesID);
        number(fMSolv, "MSolv");
        number(fMDiss, "MDiss");
    }
    fModified = date("Modified");
    fCreated = date("Created");
}

// For a name the database does not know. The name itself stays, and the curves stay in their slots
// but are marked invalid, so their values become NA.
void tPropertyDescription::ClearData() {
    fSubstancesID = -1;
    fFormula.clear();
    fCaNo.clear();
    fRevisor.clear();
    fAuthor.clear();
    fOriginalAuthor.clear();
    fOriginalRevisor.clear();
    fDescription.clear();
    fKelvoFlag = 'U';
    fRhonRiM = 1;
    fStandardConditions = false;
    for (Extended* v : {&fRHoN, &fM, &fZn, &ftt, &fts, &ftc, &fpc, &frhoc, &fzc, &fomega, &fmy,
                        &fcfliquid, &fRho25, &fMSolv, &fMDiss})
        *v = NA();
    fModified = 0;
    fCreated = 0;
    for (tPropertyFunctionDescription* curve : fPropertyFunctions)
        curve->SetValid(false);
}

// Values of the engine replace those of the database wherever the engine has one. A database M of
// 18.0 becomes 18.015 if the engine gives that, and stays 18.0 if it gives NA. The formula is the
// exception: it is only filled in when empty.
void tPropertyDescription::TakeEngineData(tExtSubstances* Engine) {
    fRhonRiM = 2;
    fStandardConditions = false;
    if (fFormula.isEmpty()) fFormula = Engine->GetFormula();
    if (const QString casNo = Engine->GetCasNo(); !casNo.isEmpty()) fCaNo = casNo;
    const auto take = [](Extended& Field, Extended Value) {
        if (IsAvail(Value)) Field = Value;
    };
    take(fM, Engine->GetM());
    take(ftt, Engine->GetTT());
    take(fts, Engine->GetTs());
    take(ftc, Engine->GetTc());
    take(fpc, Engine->GetPc());
    take(frhoc, Engine->GetRhoC());
    take(fomega, Engine->GetOmega());
    // -1: the engine does not know the dipole moment.
    if (const Extended my = Engine->GetMy(); IsAvail(my) && my != -1) fmy = my;
}

// ---------------------------------------------------------------------------
// tPropertyDescription: values

Extended tPropertyDescription::GetFuncValue(tePis Index, Extended T, bool& OutOfRange) const {
    // OutOfRange keeps the caller's value when there is no valid curve.
    if (!fFluidFound || !GetCurveValid(Index)) return NA();
    return fPropertyFunctions[Index]->CurveValue(OutOfRange, T);
}

// The reverse of GetFuncValue: the argument at which the curve takes the value Y, under the same
// conditions.
Extended tPropertyDescription::GetInvCurveValue(tePis Index, Extended Y, bool& OutOfRange) const {
    if (!fFluidFound || !GetCurveValid(Index)) return NA();
    return fPropertyFunctions[Index]->InvCurveValue(OutOfRange, Y);
}

Extended tPropertyDescription::GetCurveValue(tePiPros Index, Extended C, Extended T,
                                             bool& OutOfRange, int32_t& ErrNo) const {
    ErrNo = 0;
    // Only solutions depend on C; for other substances it is ignored and ErrNo stays 0.
    if (fCalcSubstanceType == stSolution) {
        const int32_t table = TableOfRequest(Index);
        return table == 0 ? NA() : GetTabValue(table, C, T, OutOfRange, ErrNo);
    }
    const tePis curve = CurveOfRequest(Index);
    return curve == piUndef ? NA() : GetFuncValue(curve, T, OutOfRange);
}

bool tPropertyDescription::TableExists(int32_t PropType) const {
    return fProValues->TableExists(PropType);
}

Extended tPropertyDescription::GetTabValue(int32_t PropType, Extended C, Extended T,
                                           bool& OutOfRange, int32_t& ErrNo) const {
    ErrNo = 0;
    if (!IsSolution() || !TableExists(PropType)) return NA();
    return fProValues->GetTableValue(PropType, C, T, OutOfRange, ErrNo, false);
}

// Makes the same choice between table and curve as GetCurveValue, without calculating; a change to
// one has to be made in the other.
bool tPropertyDescription::HasValues(tePiPros Index) const {
    if (fCalcSubstanceType == stSolution) {
        const int32_t table = TableOfRequest(Index);
        return table != 0 && TableExists(table);
    }
    const tePis curve = CurveOfRequest(Index);
    return curve != piUndef && GetCurveValid(curve);
}

Extended tPropertyDescription::MSolution(Extended x) const {
    if (!IsSolution() || !AreAvail({x, fMSolv, fMDiss})) return NA();
    try {
        // x is the percentage by mass of the dissolved substance, so the amounts of both parts in
        // 100 units of mass are added. With x = 20, fMDiss = 50 and fMSolv = 20 the sum is 0.4 + 4
        // = 4.4 and the result about 22.7; x = 0 gives fMSolv. A zero molar mass raises EMathError
        // and ends as NA.
        return MathUtil::Quot(100, MathUtil::Quot(x, fMDiss) + MathUtil::Quot(100 - x, fMSolv));
    } catch (const EMathError&) {
        return NA();
    }
}

Extended tPropertyDescription::TtSolution(Extended x) const {
    if (!IsSolution() || !TableExists(6)) return NA();
    bool outOfRange = false;
    int32_t errNo = 0;
    // Table 6 has the concentration as the argument within a row, so x goes in the place of T and
    // the row key is 0. The first key must therefore not lie above 0 by more than the key
    // tolerance.
    return fProValues->GetTableValue(6, 0, x, outOfRange, errNo, false);
}

Extended tPropertyDescription::tvSolution(Extended C, Extended P, bool& Approximated) const {
    Approximated = false;
    if (!IsSolution() || !TableExists(5)) return NA();
    return fProValues->Gettv(C, P, Approximated);
}

// ---------------------------------------------------------------------------
// tPropertyDescription: copying and the calculation file

void tPropertyDescription::Assign(const tPropertyDescription* Source) {
    // Assigning an object to itself is a no-op, as is a null source.
    if (!Source || Source == this) return;
    for (std::size_t i = 0; i < fPropertyFunctions.size(); ++i)
        fPropertyFunctions[i]->Assign(Source->fPropertyFunctions[i]);
    // Comes before the fields below, because a changed name reads the fluid from the database or
    // clears it and would overwrite them. The value tables are not copied either; a new solution
    // gets its own through this call.
    SetFluidName(Source->fFluidName);
    fFluidFound = Source->fFluidFound;
    fDescription = Source->fDescription;
    fFormula = Source->fFormula;
    fCaNo = Source->fCaNo;
    fManufacturer = Source->fManufacturer;
    fM = Source->fM;
    fZn = Source->fZn;
    ftt = Source->ftt;
    fRHoN = Source->fRHoN;
    fts = Source->fts;
    ftc = Source->ftc;
    fpc = Source->fpc;
    frhoc = Source->frhoc;
    fzc = Source->fzc;
    fomega = Source->fomega;
    fmy = Source->fmy;
    fcfliquid = Source->fcfliquid;
    fRho25 = Source->fRho25;
    fMSolv = Source->fMSolv;
    fMDiss = Source->fMDiss;
    fModified = Source->fModified;
    fCreated = Source->fCreated;
    fAuthor = Source->fAuthor;
    fKelvoFlag = Source->fKelvoFlag;
    fRevisor = Source->fRevisor;
    fOriginalAuthor = Source->fOriginalAuthor;
    fOriginalRevisor = Source->fOriginalRevisor;
    fAGAConcentration->Assign(Source->fAGAConcentration);
    fMixtureComponents->Assign(Source->fMixtureComponents);
}

void tPropertyDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    if (!AFile) return;
    // The names passed here must match those in LoadFromTag, which keeps the present value when it
    // does not find a name.
    const auto str = [&](const char* Name, const QString& Value) {
        AFile->AddStrAttr(ATag, QString::fromLatin1(Name), Value);
    };
    const auto num = [&](const char* Name, Extended Value) {
        AFile->AddExtendedAttr(ATag, QString::fromLatin1(Name), Value);
    };
    AFile->AddLongIntAttr(ATag, QStringLiteral("DataSubstanceType"), fDataSubstanceType);
    str("FluidNameText", fFluidName);
    AFile->AddBooleanAttr(ATag, QStringLiteral("FluidFound"), fFluidFound);
    str("Description", fDescription);
    str("Formula", fFormula);
    str("CANo", fCaNo);
    str("Manufacturer", fManufacturer);
    AFile->AddLongIntAttr(ATag, QStringLiteral("RhonRiM"), fRhonRiM);
    num("M", fM);
    num("Zn", fZn);
    num("tt", ftt);
    num("RHoN", fRHoN);
    num("ts", fts);
    num("tc", ftc);
    num("pc", fpc);
    num("rhoc", frhoc);
    num("zc", fzc);
    num("omega", fomega);
    num("my", fmy);
    num("cfliquid", fcfliquid);
    num("rho25", fRho25);
    num("MSolv", fMSolv);
    num("MDiss", fMDiss);
    AFile->AddLongIntAttr(ATag, QStringLiteral("StandardConditions"), fStandardConditions ? 1 : 0);
    AFile->AddDateTimeAttr(ATag, QStringLiteral("Created"), fCreated);
    AFile->AddDateTimeAttr(ATag, QStringLiteral("Modified"), fModified);
    str("Author", fAuthor);
    AFile->AddAnsiCharAttr(ATag, QStringLiteral("KelvoFlag"), fKelvoFlag);
    str("Revisor", fRevisor);
    str("OriginalAuthor", fOriginalAuthor);
    str("OriginalRevisor", fOriginalRevisor);
    // Emptied when found, so that a second save into the same tag leaves no
    // older composition ahead of the current one.
    fAGAConcentration->SaveToTag(
        AFile, AFile->AddTag(ATag, QStringLiteral("AGAConcentration"), nullptr, true, true));
    fMixtureComponents->SaveToTag(
        AFile, AFile->AddTag(ATag, QStringLiteral("GasConcentration"), nullptr, true, true));
    TQorBinaryTag* functions =
        AFile->AddTag(ATag, QStringLiteral("PropertyFunction"), nullptr, true, true);
    for (std::size_t i = 0; i < fPropertyFunctions.size(); ++i) {
        const tPropertyFunctionDescription* curve = fPropertyFunctions[i];
        // The list tag has just been emptied, so no older entry of the same curve can be found
        // here.
        curve->SaveToItemTag(
            *AFile, AFile->AddTag(functions, CurveTag(int32_t(i)), nullptr, false, false));
    }
    // The substance ID is stored only inside this tag, and LoadFromTag takes it from there.
    fProValues->SaveToTag(
        AFile, AFile->FindFirstTag(ATag, QStringLiteral("ProValues"), nullptr, true, true));
}

void tPropertyDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag, bool Refresh) {
    if (!AFile || !ATag) return;
    // The present value is passed as the default, so an attribute absent from the file leaves the
    // field unchanged.
    const auto str = [&](const char* Name, QString& Field) {
        Field = AFile->AttributeAsString(ATag, QString::fromLatin1(Name), Field);
    };
    const auto num = [&](const char* Name, Extended& Field) {
        Field = AFile->AttributeAsFloat(ATag, QString::fromLatin1(Name), Field);
    };
    const auto integer = [&](const char* Name, int64_t Default) {
        return AFile->AttributeAsInteger(ATag, QString::fromLatin1(Name), Default);
    };
    // Numbers a damaged file may hold beyond the valid range leave the field as it is.
    if (const int64_t type = integer("DataSubstanceType", fDataSubstanceType);
        type >= 0 && type < int64_t(BasicDecl::cEnumCount<teSubstanceType>))
        SetDataSubstanceType(teSubstanceType(type));
    fFluidFound = AFile->AttributeAsBoolean(ATag, QStringLiteral("FluidFound"), fFluidFound);
    str("Description", fDescription);
    str("Formula", fFormula);
    str("CANo", fCaNo);
    str("Manufacturer", fManufacturer);
    if (const int64_t code = integer("RhonRiM", fRhonRiM); code >= 0 && code <= 3)
        fRhonRiM = uint8_t(code);
    num("M", fM);
    num("Zn", fZn);
    num("tt", ftt);
    num("RHoN", fRHoN);
    num("ts", fts);
    num("tc", ftc);
    num("pc", fpc);
    num("rhoc", frhoc);
    num("zc", fzc);
    num("omega", fomega);
    num("my", fmy);
    num("cfliquid", fcfliquid);
    num("rho25", fRho25);
    num("MSolv", fMSolv);
    num("MDiss", fMDiss);
    fStandardConditions = integer("StandardConditions", fStandardConditions ? 1 : 0) != 0;
    fCreated = AFile->AttributeAsDateTime(ATag, QStringLiteral("Created"), fCreated);
    fModified = AFile->AttributeAsDateTime(ATag, QStringLiteral("Modified"), fModified);
    str("Author", fAuthor);
    fKelvoFlag = AFile->AttributeAsAnsiChar(ATag, QStringLiteral("KelvoFlag"), fKelvoFlag);
    str("Revisor", fRevisor);
    str("OriginalAuthor", fOriginalAuthor);
    str("OriginalRevisor", fOriginalRevisor);
    fAGAConcentration->LoadFromTag(
        AFile, AFile->FindFirstTag(ATag, QStringLiteral("AGAConcentration"), nullptr, false, true));
    fMixtureComponents->LoadFromTag(
        AFile, AFile->FindFirstTag(ATag, QStringLiteral("GasConcentration"), nullptr, false, true));
    if (TQorBinaryTag* functions =
            AFile->FindFirstTag(ATag, QStringLiteral("PropertyFunction"), nullptr, false, true))
        for (std::size_t i = 0; i < fPropertyFunctions.size(); ++i) {
            TQorBinaryTag* item =
                AFile->FindFirstTag(functions, CurveTag(int32_t(i)), nullptr, false, true);
            // A curve without an entry keeps its state, whereas an entry with missing attributes
            // sets them to false, 0 or NA.
            if (!item) continue;
            tPropertyFunctionDescription* curve = fPropertyFunctions[i];
            curve->SetValid(AFile->AttributeAsBoolean(item, QStringLiteral("Valid"), false));
            const int64_t id = AFile->AttributeAsInteger(item, QStringLiteral("PropertyId"), 0);
            // A negative or too large ID becomes 0 instead of wrapping into another one.
            curve->SetPropertyId(id >= 0 && id <= std::numeric_limits<int32_t>::max() ? int32_t(id)
                                                                                      : 0);
            for (int k = 0; k <= 9; ++k)
                curve->Setk(k, AFile->AttributeAsFloat(item, QStringLiteral("K%1").arg(k), NA()));
            curve->SetYlog(AFile->AttributeAsBoolean(item, QStringLiteral("YLog"), false));
            curve->SetTmax(AFile->AttributeAsFloat(item, QStringLiteral("tmax"), NA()));
            curve->SetTmin(AFile->AttributeAsFloat(item, QStringLiteral("tmin"), NA()));
            const int64_t type = AFile->AttributeAsInteger(item, QStringLiteral("FunctionType"), 0);
            curve->SetFunctionType(tCustomFunctionDescription::FunctionTypeOf(type));
        }
    fProValues->LoadFromTag(
        AFile, AFile->FindFirstTag(ATag, QStringLiteral("ProValues"), nullptr, false, true));
    // Has to follow the loading of the tables; without their tag the ID is -1.
    fSubstancesID = fProValues->SubstancesID();
    // Comes last, because the database values are meant to replace those from the file. A fluid
    // that the file marks as not found is left as stored, since a reload could clear it.
    if (Refresh && fFluidFound)
        LoadFluidData(AFile->AttributeAsString(ATag, QStringLiteral("FluidNameText"), fFluidName),
                      true);
}

// ---------------------------------------------------------------------------
// tPropertyDescription: component stream

void tPropertyDescription::DefineProperties(TFiler& Filer) {
    // Curves and value tables share one list property, and the mixture is a binary block of its
    // own. The property names are part of the stream format.
    Filer.DefineProperty(
        QStringLiteral("PropertyFunction"), [this](TReader& r) { ReadPropertyFunctions(r); },
        [this](TWriter& w) { WritePropertyFunctions(w); }, true);
    Filer.DefineBinaryProperty(
        QStringLiteral("MixtureComponents"), [this](TStream& s) { ReadMixture(s); },
        [this](TStream& s) { WriteMixture(s); }, true);
}

// Writes no counts: the reader relies on the same number of curves, followed by the tables.
void tPropertyDescription::WritePropertyFunctions(TWriter& Writer) const {
    Writer.WriteListBegin();
    for (const tPropertyFunctionDescription* curve : fPropertyFunctions)
        curve->WriteEntry(Writer);
    fProValues->WriteData(Writer);
    Writer.WriteListEnd();
}

void tPropertyDescription::ReadPropertyFunctions(TReader& Reader) {
    Reader.ReadListBegin();
    TStream& stream = Reader.Stream();
    // The tables come right after the last curve, so they can be read only when every curve was
    // complete.
    bool complete = true;
    for (tPropertyFunctionDescription* curve : fPropertyFunctions) {
        const int64_t start = stream.Position();
        try {
            curve->SetValid(Reader.ReadBoolean());
            curve->SetPropertyId(Reader.ReadInteger());
            for (int k = 0; k <= 9; ++k)
                curve->Setk(k, Reader.ReadFloat());
            curve->SetYlog(Reader.ReadBoolean());
            curve->SetTmax(Reader.ReadFloat());
            curve->SetTmin(Reader.ReadFloat());
            const int32_t type = Reader.ReadInteger();
            curve->SetFunctionType(tCustomFunctionDescription::FunctionTypeOf(type));
        } catch (const EReadError&) {
            // An older, shorter stream: this curve is incomplete, no later one is there.
            stream.SetPosition(start);
            // Part of its values may already have been taken over, so the curve must not be used.
            curve->SetValid(false);
            complete = false;
            break;
        }
    }
    if (complete) fProValues->ReadData(Reader);
    // Whatever an unexpected layout left behind up to the end of the list.
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
}

// Uses the tag format of the calculation file for the block, with the document itself as the root
// tag, so one pair of save and load methods serves both.
void tPropertyDescription::WriteMixture(TStream& Stream) const {
    TQorBinaryStreamData document;
    TFQFile file;
    fMixtureComponents->SaveToTag(&file, &document);
    document.SaveToStream(Stream);
}

void tPropertyDescription::ReadMixture(TStream& Stream) {
    try {
        TQorBinaryStreamData document;
        // A block that can't be read leaves an empty mixture, and the rest of the component is
        // still loaded.
        if (document.LoadFromStream(Stream) != blrOK) {
            fMixtureComponents->Clear();
            return;
        }
        TFQFile file;
        fMixtureComponents->LoadFromTag(&file, &document);
    } catch (const std::exception&) {
        // An error may come after some components were already set; clearing prevents a partial
        // mixture.
        fMixtureComponents->Clear();
    }
}
