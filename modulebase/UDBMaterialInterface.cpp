/*
 * Looks up and derives the strength, thermal and pressure-rating values of one material for a
 * given thickness, temperature and time. Value tables come per property type from the shared
 * material database, a stream or a file tag and are interpolated; polynomials of the material's
 * group step in where a table gives nothing or only an estimate. A description object holds the
 * conditions and keeps each derived value, with a flag for estimates, until one of its inputs
 * changes. A material has to be located or loaded first, and its number must agree with that of
 * the tables, or they are emptied on the next access. Database reads move shared cursors and
 * therefore run under one lock. A switch object hands out the description of the item it is linked
 * to, or its own when there is no link.
 */
#include "modulebase/UDBMaterialInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMMatDB.h"
#include "core/database/UDBInterface.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "modulebase/UDBControlValveInterface.h"

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constinit const TResourceString rsMatValuesError{
    u"rsMatValuesError", u"Falsches Dateiformat beim Lesen der Materialdaten."};

// The creep strength that the pressure ratings and design strengths rest on.
constexpr Extended cCreepHours = 100000;
// Rp1.0 divided by this stands in for Rp0.2.
constexpr Extended cRp10ToRp02 = 1.165L;

// y at x on the line through (x1, y1) and (x2, y2); undefined for undefined
// inputs and for x1 = x2.
Extended Lin(Extended x, Extended x1, Extended x2, Extended y1, Extended y2) {
    if (!IsAvail(x) || !IsAvail(x1) || !IsAvail(x2) || !IsAvail(y1) || !IsAvail(y2) || x1 == x2)
        return NA();
    // With 150 at 300 and 130 at 400, x = 350 gives 150 + (-20 / 100) * 50 = 140. Nothing limits x
    // to the two points, so a caller that must not extrapolate has to check the range itself.
    const Extended y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    return IsAvail(y) ? y : NA();
}

// Strengths (Rm, Rp0.2, the creep strength, Rp1.0, the allowable stress)
// hold only up to the last temperature, time or creep row their tables give:
// beyond it a design would rest on a value the material was never shown to
// have. Below the first temperature or time the first value holds, as the
// strength of a steel falls with both.
bool IsStrength(int32_t PropType) {
    // 11 is Rm, 12 Rp0.2, 15 the creep strength, 16 Rp1.0 and 20 the allowable stress. A type
    // missing here would be carried on past the end of its table as an estimate instead of
    // becoming undefined.
    return PropType == 11 || PropType == 12 || PropType == 15 || PropType == 16 || PropType == 20;
}

// A temperature or time typed or converted (°F, K) may miss a table's
// point in its last digits: five digits, in kelvin for a temperature.
constexpr Extended cPointDigits = 5;
bool AtTemperature(Extended x, Extended t) {
    return MathUtil::EqualTemp(x, t, cPointDigits);
}
// Compares with the tolerance of AtTemperature, so a temperature a rounding error above a table's
// end still counts as inside. An undefined value on either side gives false, and callers rely on
// that: a table without an upper end then fails the test without a check of its own.
bool AtOrBelowTemperature(Extended x, Extended t) {
    return IsAvail(x) && IsAvail(t) && (x <= t || AtTemperature(x, t));
}
// Design temperatures for which the pressure codes take a strength given at
// 20 °C as it stands.
bool InRoomTemperatureRange(Extended t) {
    return IsAvail(t) && t >= 0 && AtOrBelowTemperature(t, 50);
}

// The conditions the derivations use in place of undefined ones.
constexpr Extended cDefaultT = 20;
constexpr Extended cDefaultH = 200000;

Extended Number(const TClientDataSet* Table, const char* Field) {
    return MathUtil::GetDBExtValue(*Table->FieldByName(QString::fromLatin1(Field)));
}

QString Text(const TClientDataSet* Table, const char* Field) {
    return Table->FieldByName(QString::fromLatin1(Field))->AsString();
}

// The group number is the integer before the first "." of the group name.
int32_t GroupNumber(const QString& GroupName) {
    // "8.1" gives 8. A name without a point, such as "8", and one with something other than an
    // integer before the point both give 0, which GetSteelType treats as an unknown group.
    const qsizetype point = GroupName.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    bool ok = false;
    const int32_t number = GroupName.left(point).toInt(&ok);
    return ok ? number : 0;
}

} // namespace

// ---- the value tables -------------------------------------------------------------------

tMatValues::tMatValues(TClientDataSet* aMatValueTab, TClientDataSet* aMaterialCDS)
    : fsMax(NA()), fMatValueCDS(aMatValueTab), fMaterialCDS(aMaterialCDS) {
    // Besides emptying the tables this sets the material number to -1, so that the first SetMatNo
    // with a real number counts as a change.
    Clear();
}

tMatValues::~tMatValues() = default;

// Resets both flags of a kind along with its rows. With the read flag down, the next Fill asks the
// database again; with only the Ok flag down, the kind would stay empty for this material.
void tMatValues::ClearKind(std::size_t Kind) {
    fMatValueOk[Kind] = false;
    fMatValueRead[Kind] = false;
    const Extended na = NA();
    for (tMatValueTabEntry& row : fMatValueTab[Kind]) {
        row.b = false;
        row.s = na;
        for (tMatValuePair& pair : row.e)
            pair = {na, na};
    }
}

void tMatValues::Clear() {
    fMatNo = -1;
    for (std::size_t kind = 0; kind < fMatValueTab.size(); ++kind)
        ClearKind(kind);
}

void tMatValues::SetMatNo(int32_t MatNo) {
    // The early return keeps tables that came from a file or stream, as long as the same number is
    // asked for. A caller that wants a fresh read has to set -1 first, as LocateMaterial does.
    if (MatNo == fMatNo) return;
    // Clear resets the number too, so the new one can only be stored after it.
    Clear();
    fMatNo = MatNo;
    if (MatNo < 0 || !fMaterialCDS) return;
    // Lookups may come here from a calculation thread while another moves
    // the shared cursor; the lock lets its holder take it again.
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    try {
        // Only the record of this material: a cursor left on another one
        // would hand over that material's rating and thickness.
        if (!fMaterialCDS->Active() || fMaterialCDS->IsEmpty() ||
            fMaterialCDS->FieldByName(QStringLiteral("MatNo"))->AsInteger() != MatNo)
            return;
        const TField* id = fMaterialCDS->FieldByName(QStringLiteral("ASMEB165ID"));
        // An empty rating group reads as 0.
        fASMEB165ID = id->IsNull() ? 0 : id->AsInteger();
        fsMax = Number(fMaterialCDS, "sMax");
    } catch (const Exception&) {
    }
}

// Reports the flag as it stands and loads nothing. Before the first Fill of a type it is false
// even if the database has rows, so callers that need the truth run a lookup such as GetMaxTWithS
// first.
bool tMatValues::GetMatValueOk(int32_t PropType) const {
    return ValidType(PropType) && fMatValueOk[Kind(PropType)];
}

void tMatValues::SetMatValueOk(int32_t PropType, bool Value) {
    if (ValidType(PropType)) fMatValueOk[Kind(PropType)] = Value;
}

void tMatValues::ReadFromDB(int32_t MatNo) {
    // Loads every property type in one go. Types already marked as read are skipped by Fill, so a
    // repeated call for the same material costs no database access.
    SetMatNo(MatNo);
    for (int32_t type = cFirstPropType; type <= cLastPropType; ++type)
        Fill(type);
}

// Loads the rows of one type on first use. Each lookup calls it before touching the table, which
// is what makes lazy loading work; a new lookup method has to do the same or it may see an empty
// table.
void tMatValues::Fill(int32_t PropType) {
    if (!ValidType(PropType)) return;
    const std::size_t kind = Kind(PropType);
    if (fMatValueRead[kind]) return;
    // Asked once per material, also when it has no rows.
    fMatValueRead[kind] = true;
    if (fMatNo < 0 || !fMatValueCDS) return;
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    try {
        TClientDataSet* t = fMatValueCDS;
        // Locate leaves the cursor on the first matching row and the loop below walks on from
        // there. It stops at the first row of another material or type, so the rows of one table
        // have to lie next to each other, in the ascending order of s that RowBelow counts on.
        if (!t->Active() ||
            !t->Locate(QStringLiteral("MatNo;PropType"), QVariantList{fMatNo, PropType}))
            return;
        const TField* matNo = t->FieldByName(QStringLiteral("MatNo"));
        const TField* type = t->FieldByName(QStringLiteral("PropType"));
        const TField* s = t->FieldByName(QStringLiteral("s"));
        std::array<const TField*, cPairs> ts{}, ys{};
        for (int32_t k = 0; k < cPairs; ++k) {
            // The fields are looked up by name once, before the loop; they show the values of
            // whichever row the cursor is on. Columns are numbered from 1, array places from 0.
            ts[std::size_t(k)] = t->FieldByName(QStringLiteral("t%1").arg(k + 1));
            ys[std::size_t(k)] = t->FieldByName(QStringLiteral("y%1").arg(k + 1));
        }
        int32_t row = 0;
        // The row limit keeps surplus database rows from running past the end of the array.
        while (!t->Eof() && matNo->AsInteger() == fMatNo && type->AsInteger() == PropType &&
               row < cDatabaseRows) {
            tMatValueTabEntry& entry = fMatValueTab[kind][std::size_t(row)];
            fMatValueOk[kind] = true;
            entry.b = true;
            entry.s = MathUtil::GetDBExtValue(*s);
            for (std::size_t k = 0; k < std::size_t(cPairs); ++k)
                entry.e[k] = {MathUtil::GetDBExtValue(*ts[k]), MathUtil::GetDBExtValue(*ys[k])};
            ++row;
            t->Next();
        }
    } catch (const Exception&) {
    }
}

// Finds the pairs on either side of x in one row and leaves the interpolation to the caller. Equal
// pairs mean that one value holds as it stands; undefined ones mean that there is no value at x.
// The flag is only ever raised here, never lowered, so callers set it to false beforehand.
void tMatValues::GetTY(int32_t PropType, int32_t Row, Extended x, Extended& t1, Extended& t2,
                       Extended& y1, Extended& y2, bool& Approximated) const {
    const auto& e = fMatValueTab[Kind(PropType)][std::size_t(Row)].e;
    std::size_t i = 0;
    // Stops at the first point not below x or at the first gap. For points 20, 100, 200 and x =
    // 150, i becomes 2 and the pairs at 100 and 200 enclose x; for x = 100 it becomes 1, and the
    // line from 20 to 100 ends exactly on the value at 100.
    while (i < e.size() && IsAvail(e[i].t) && e[i].t < x)
        ++i;
    const bool elongation = PropType == 13 || PropType == 14;
    const bool temperature = !elongation && PropType != 15;
    if (i >= 1 && i < e.size() && IsAvail(e[i].t)) {
        t1 = e[i - 1].t;
        y1 = e[i - 1].y;
        // With ranges beginning at 0, 16 and 40, a thickness of 16 still takes the value of the
        // first range and 20 that of the second. The undefined y2 tells GetValue to return y1
        // without interpolating.
        if (elongation) {
            // A thickness range's value holds up to the next range.
            t2 = y2 = NA();
        } else {
            t2 = e[i].t;
            y2 = e[i].y;
        }
        return;
    }
    // Reached for x at or below the first point, and also for an empty row, in which case the
    // undefined first pair is passed on. Creep times and thicknesses are not flagged here;
    // temperatures are, but only below 0.
    if (i == 0) {
        t1 = t2 = e[0].t;
        y1 = y2 = e[0].y;
        if (temperature && x < 0) Approximated = true;
        return;
    }
    // From here on x lies beyond the last point given, which is index i - 1.
    const std::size_t j = i - 1;
    t1 = t2 = e[j].t;
    y1 = y2 = e[j].y;
    // A strength past its last point becomes undefined unless x matches that point within the
    // tolerance. Elongations and the remaining properties keep the last value and are flagged as
    // estimates instead.
    if (IsStrength(PropType)) {
        const bool atEnd = PropType == 15 ? MathUtil::Equal(x, e[j].t, cPointDigits)
                                          : AtTemperature(x, e[j].t);
        // The room-temperature allowance of the pressure codes: a value given
        // at 20 °C holds for design temperatures up to 50 °C.
        const bool roomTemperature = PropType != 15 && InRoomTemperatureRange(x);
        // All four are blanked together, since the callers test different ones of them: one looks
        // at y1 and y2, the other at all four.
        if (!atEnd && !roomTemperature) t1 = t2 = y1 = y2 = NA();
    } else if (elongation) {
        // Being past the start of the last range is normal for a thickness, so only the material's
        // maximum thickness decides whether the value is an estimate.
        if (x > fsMax) Approximated = true;
    } else if (!(x >= 0 && x <= 50) && !MathUtil::EqualTemp(x, e[j].t, 2))
        Approximated = true;
}

// Lookup for the tables that need no row key; row 0 is the whole table.
Extended tMatValues::GetValue(int32_t PropType, Extended x, bool& Approximated) {
    Approximated = false;
    if (!ValidType(PropType)) return NA();
    Fill(PropType);
    if (!fMatValueOk[Kind(PropType)] || !IsAvail(x)) return NA();
    Extended t1, t2, y1, y2;
    GetTY(PropType, 0, x, t1, t2, y1, y2, Approximated);
    // The line is only needed between two different values. Equal ones, as GetTY returns them
    // outside the points, have equal t as well, and Lin would answer undefined for those.
    if (y1 != y2 && IsAvail(y2)) return Lin(x, t1, t2, y1, y2);
    return y1;
}

// Index of the last row whose key is strictly below RowKey, or -1 if there is none. With keys 0,
// 16 and 40, a key of 20 gives 1, 16 gives 0 and 0 gives -1. The search ends at the first unused
// or undefined key and assumes ascending keys.
int32_t tMatValues::RowBelow(std::size_t Kind, Extended RowKey) const {
    const tMatValueTabRow& rows = fMatValueTab[Kind];
    int32_t r = -1;
    while (r + 1 < cRows && rows[std::size_t(r + 1)].b && IsAvail(rows[std::size_t(r + 1)].s) &&
           rows[std::size_t(r + 1)].s < RowKey)
        ++r;
    return r;
}

// Lookup for tables with a row key: the thickness for types 11 and 12, the temperature for the
// creep strength, whose pairs then run over time. A thickness picks a single row, as its value
// holds for the whole range, while a creep temperature is interpolated between two rows.
Extended tMatValues::GetValue(int32_t PropType, Extended RowKey, Extended x, bool& Approximated) {
    Approximated = false;
    if (!ValidType(PropType)) return NA();
    Fill(PropType);
    const std::size_t kind = Kind(PropType);
    if (!fMatValueOk[kind] || !IsAvail(RowKey) || !IsAvail(x)) return NA();
    const tMatValueTabRow& rows = fMatValueTab[kind];
    const bool thickness = PropType == 11 || PropType == 12;
    int32_t r = RowBelow(kind, RowKey);
    bool two = false;
    // No key lies below RowKey. A thickness of 0, which callers pass when they have none to give,
    // therefore takes the first row.
    if (r < 0) {
        r = 0;
        // The creep rows begin where the material's creep range does: below
        // it there is no creep strength.
        if (!thickness && !AtOrBelowTemperature(rows[0].s, RowKey)) return NA();
    } else if (r + 1 >= cRows || !rows[std::size_t(r + 1)].b ||
               !IsAvail(rows[std::size_t(r + 1)].s)) {
        // Beyond the last thickness range but within the material's maximum
        // thickness is regular; beyond the last creep temperature there is
        // no creep strength.
        if (thickness)
            Approximated = RowKey > fsMax;
        else if (!AtTemperature(RowKey, rows[std::size_t(r)].s))
            return NA();
    } else {
        two = !thickness;
    }
    // Reads one row at x. The flag is shared with the outer call, so an estimate in either row
    // marks the final result.
    const auto rowValue = [&](int32_t Row) {
        Extended t1, t2, y1, y2;
        GetTY(PropType, Row, x, t1, t2, y1, y2, Approximated);
        if (!IsAvail(rows[std::size_t(Row)].s) || !IsAvail(t1) || !IsAvail(t2) || !IsAvail(y1) ||
            !IsAvail(y2))
            return NA();
        return y1 != y2 ? Lin(x, t1, t2, y1, y2) : y1;
    };
    const Extended v = rowValue(r);
    if (!two) return v;
    // Both creep rows must hold the time: one alone would stand for the other temperature.
    const Extended next = rowValue(r + 1);
    if (!IsAvail(next)) return NA();
    if (next == v) return v;
    // For a time found in both rows, 100 at 500 and 80 at 510 give 90 at 505. A temperature equal
    // to the upper row's key also comes this way and lands on that row's value.
    return Lin(RowKey, rows[std::size_t(r)].s, rows[std::size_t(r + 1)].s, v, next);
}

// Takes the last point before the first gap, the same end that GetTY sees, so that both agree on
// where a table stops. An empty row gives undefined.
Extended tMatValues::LastT(std::size_t Kind, int32_t Row) const {
    const auto& e = fMatValueTab[Kind][std::size_t(Row)].e;
    Extended last = NA();
    for (const tMatValuePair& pair : e) {
        if (!IsAvail(pair.t)) break;
        last = pair.t;
    }
    return last;
}

// Last temperature a table reaches, in the row for thickness s or in the first row if UseS is
// false. Undefined covers two cases, no table at all and a table that ends at 20 or below; callers
// use it as the sign that there is no temperature-dependent data.
Extended tMatValues::GetMaxTWithS(int32_t PropType, Extended s, bool UseS) {
    if (!ValidType(PropType)) return NA();
    Fill(PropType);
    const std::size_t kind = Kind(PropType);
    if (!fMatValueOk[kind]) return NA();
    int32_t row = 0;
    if (UseS) {
        if (!IsAvail(s) || !IsAvail(fMatValueTab[kind][0].s)) return NA();
        // A thickness at or below the first key gives -1 from RowBelow; the first row serves it,
        // just as in GetValue.
        row = std::max(RowBelow(kind, s), 0);
    }
    const Extended t = LastT(kind, row);
    // A table of the room-temperature value alone has no upper end.
    return IsAvail(t) && t > 20 ? t : NA();
}

// The time must be one of the row's own points; nothing is interpolated and no tolerance applies.
// With points at 10000 and 200000 only, 100000 is not held.
bool tMatValues::HoldsTime(int32_t Row, Extended h) const {
    const tMatValueTabEntry& entry = fMatValueTab[Kind(15)][std::size_t(Row)];
    if (!entry.b) return false;
    for (const tMatValuePair& pair : entry.e) {
        if (!IsAvail(pair.t)) break;
        if (pair.t == h) return true;
    }
    return false;
}

// Temperature of the last row in the unbroken run from the first row that holds time h. If the
// rows for 480, 490 and 500 hold it and the one for 510 does not, the result is 500, whatever
// later rows contain. Undefined if already the first row lacks it.
Extended tMatValues::GetMaxTWithH(Extended h) {
    Fill(15);
    int32_t passed = 0;
    while (passed < cDatabaseRows && HoldsTime(passed, h))
        ++passed;
    if (passed == 0) return NA();
    return fMatValueTab[Kind(15)][std::size_t(passed - 1)].s;
}

// Only the first row is looked at, which fits GetMaxTWithH: both are undefined together, or this
// one is the start of the run that the other one ends.
Extended tMatValues::GetMinTWithH(Extended h) {
    Fill(15);
    return HoldsTime(0, h) ? fMatValueTab[Kind(15)][0].s : NA();
}

// Start of the creep range, whatever times the first row holds, unlike GetMinTWithH, which asks
// for a particular time.
Extended tMatValues::GetCreepRangeStart() {
    Fill(15);
    const tMatValueTabEntry& first = fMatValueTab[Kind(15)][0];
    return fMatValueOk[Kind(15)] && first.b ? first.s : NA();
}

bool tMatValues::InCreepRange(Extended t) {
    return AtOrBelowTemperature(GetCreepRangeStart(), t);
}

// Rm at t, with the value at 20 as a substitute only if the table has no temperatures above 20. If
// the table does go higher but ends before t, the result stays undefined, as the strength is known
// to be limited there.
Extended tMatValues::TensileStrength(Extended s, Extended t, bool& Approximated) {
    const Extended rm = GetRm(s, t, Approximated);
    if (IsAvail(rm) || !IsAvail(t) || IsAvail(GetMaxTWithS(11, s, true))) return rm;
    const Extended rm20 = GetRm(s, 20, Approximated);
    Approximated = IsAvail(rm20);
    return rm20;
}

Extended tMatValues::Creep100000(Extended t) {
    bool dropped = false;
    return GetValue(15, t, cCreepHours, dropped);
}

// Proof strength at t for the first thickness row. Without Rp0.2 the Rp1.0 value is scaled down:
// 233 / 1.165 = 200. The estimate flag of the lookup is dropped, so callers decide on their own
// whether the result counts as one.
Extended tMatValues::GetRp(Extended t, bool UseRp02) {
    bool dropped = false;
    const Extended r = UseRp02 ? GetValue(12, 0, t, dropped) : GetValue(16, t, dropped);
    if (UseRp02 || !IsAvail(r)) return r;
    return r / cRp10ToRp02;
}

// Scales PNValue by the governing strength K, the smallest of the proof strength, the creep
// strength for 100000 hours and 5/8 of the tensile strength, capped at 210. The result is
// undefined beyond the material's temperature limit or without any strength at t.
Extended tMatValues::GetMetricpMax(Extended s, Extended t, Extended PNValue, bool& Approximated) {
    if (!IsAvail(PNValue)) return NA();
    enum { none, proof, creep, tensile } source = none;
    Extended K = 210;
    const Extended tMaxRp = GetMaxTWithS(12, s, true);
    const Extended tMaxRp10 = GetMaxTWithS(16, 0, false);
    const Extended tMaxSRt = GetMaxTWithH(cCreepHours);
    const Extended tMinSRt = GetMinTWithH(cCreepHours);
    const bool useRp10 = IsAvail(tMaxRp10);
    const Extended tMaxR = useRp10 ? tMaxRp10 : tMaxRp;
    const bool hasSRt = IsAvail(tMinSRt) && IsAvail(tMaxSRt) && tMaxSRt > tMinSRt;
    // With both a proof and a creep table the creep rows set the limit, since they take over where
    // the proof strength ends. With a proof table alone its own end counts. A missing proof table
    // leaves tLimit undefined unless the allowable stress steps in below.
    Extended tLimit = IsAvail(tMaxR) && IsAvail(tMaxSRt) ? tMaxSRt : tMaxR;
    const bool onlySt = !IsAvail(tMaxRp) && !IsAvail(tMaxRp10);
    if (onlySt) tLimit = GetMaxTWithS(20, 0, false);
    if (!AtOrBelowTemperature(t, tLimit)) return NA();

    bool dropped = false;
    Extended v1;
    if (onlySt) {
        const Extended st = GetStMax(t, dropped);
        v1 = IsAvail(st) ? st * 1.707517L : NA();
    } else if (useRp10) {
        v1 = GetRp10(t, dropped);
    } else {
        v1 = GetRp02(s, t, dropped);
    }
    // K starts at its cap, so a stronger material gains nothing: a proof strength of 235 leaves K
    // at 210 and the rating at PNValue, while 180 lowers it.
    if (IsAvail(v1) && v1 < K) {
        K = v1;
        source = proof;
    }
    // The creep strength only within the creep rows, the material's creep range.
    const Extended v2 = hasSRt ? Creep100000(t) : NA();
    if (IsAvail(v2) && v2 < K) {
        K = v2;
        source = creep;
    }
    // Without a strength at t the rating is not known.
    if (!IsAvail(v1) && !IsAvail(v2)) return NA();
    bool f3 = false;
    // The flag is kept apart in f3, because a substituted tensile strength only makes the rating
    // an estimate if it is the one that governs. An Rm of 320 gives 200 and can govern; 410 gives
    // 256.25 and cannot.
    const Extended rm = TensileStrength(s, t, f3);
    const Extended v3 = IsAvail(rm) ? rm * 5 / 8 : NA();
    if (IsAvail(v3) && v3 < K) {
        K = v3;
        source = tensile;
    }
    Approximated = onlySt || (source == tensile && f3);
    if (!IsAvail(K) || K <= 0) return NA();
    // The offset is taken off before scaling and put back afterwards, so K = 210 returns PNValue
    // unchanged. For PNValue 40 and K = 105 the result is 38.98675 / 2 + 1.01325, about 20.5.
    return (PNValue - 1.01325L) * K / 210 + 1.01325L;
}

// Design strength at t: normally the smaller of the proof strength and the 100000-hour creep
// strength. Where those tables do not reach but one of allowable stresses does, the strength is
// worked back from the stress by one of three modes. The thickness plays no part, as the first row
// is used throughout.
Extended tMatValues::GetRpSrtt(Extended t, bool& Approximated) {
    Approximated = false;
    enum { none, proof, creep, stress } source = none;
    Extended R = NA();
    const Extended tMaxRp = GetMaxTWithS(12, 0, false);
    const Extended tMaxRp10 = GetMaxTWithS(16, 0, false);
    const Extended tMaxSRt = GetMaxTWithH(cCreepHours);
    const Extended tMinSRt = GetMinTWithH(cCreepHours);
    const Extended tMaxSt = GetMaxTWithS(20, 0, false);
    const bool useRp02 = IsAvail(tMaxRp);
    const Extended tMaxR = useRp02 ? tMaxRp : tMaxRp10;
    const bool hasR = IsAvail(tMaxR);
    const bool hasSRt = IsAvail(tMinSRt) && IsAvail(tMaxSRt) && tMaxSRt > tMinSRt;
    // Mode 1 is for temperatures past the creep rows, mode 2 for materials without any proof
    // strength, mode 3 for those above 350 that lack creep data but have stresses up to at least
    // 400. Mode 0 leaves the stresses unused. The order matters, as the later modes rely on the
    // earlier conditions having failed.
    int mode = 0;
    if (IsAvail(tMaxSt) && IsAvail(t) && t <= tMaxSt) {
        if (hasR && (IsAvail(tMaxSRt) && t > tMaxSRt))
            mode = 1;
        else if (!hasR)
            mode = 2;
        else if (t > 350 && !hasSRt && tMaxSt >= 400)
            mode = 3;
    }
    const bool useSt = mode > 0;
    // Above 400 a proof strength alone is not accepted: with neither creep data nor a usable
    // stress the result is undefined, even if the proof table goes higher.
    if (IsAvail(t) && t > 400 && !hasSRt && !useSt) return NA();
    const Extended tRef = IsAvail(tMaxR) && IsAvail(tMaxSRt) ? tMaxSRt : tMaxR;
    bool dropped = false;
    const auto st = [&](Extended x) { return GetStMax(x, dropped); };
    if (useSt) {
        source = stress;
        const Extended stT = st(t);
        if (mode == 1) {
            // Takes the ratio of creep strength to allowable stress at the last creep temperature
            // and applies it to the stress at t. With 60 and 50 there the ratio is 1.2, and a
            // stress of 40 at t gives 48. A ratio of 1.7 or more yields no value.
            const Extended stRef = st(tMaxSRt);
            const Extended srt = Creep100000(tMaxSRt);
            const Extended ratio =
                IsAvail(srt) && IsAvail(stRef) && stRef != 0 ? srt / stRef : NA();
            if (IsAvail(ratio) && IsAvail(stT) && ratio < 1.7L) R = ratio * stT;
        } else if (mode == 2) {
            // The factor is 1.5 below 350, falls in a straight line to 1 at 500 and stays there:
            // 425 gives 1 + 75 / 300 = 1.25. The pieces meet at 350 and 500, so the strength does
            // not jump with the factor.
            const Extended f = t < 350 ? 1.5L : t <= 500 ? 1 + (500 - t) / 300 : 1;
            if (IsAvail(stT)) R = f * stT;
        } else {
            const Extended rp400 = GetRp(400, useRp02);
            const Extended st400 = st(400);
            Extended q = IsAvail(rp400) && IsAvail(st400) && st400 != 0 ? rp400 / st400 : NA();
            if (IsAvail(q) && IsAvail(stT)) {
                // q links the two tables at 400 and is capped at 1.5. The cap also serves as a
                // signal: the comparison with 1.5 below is exact because std::min returns that
                // very constant when it applies.
                q = std::min(q, 1.5L);
                if (t < 400) {
                    R = GetRp(t, useRp02);
                    // Without this blend the strength would jump at 400 when the cap applies. It
                    // runs from the proof strength at 350 to 1.5 times the stress at 400; at 375
                    // both count half.
                    if (q == 1.5L && IsAvail(R)) R = ((400 - t) * R + (t - 350) * stT * 1.5L) / 50;
                } else {
                    Extended f;
                    if (q < 1)
                        f = q;
                    else if (t < 500)
                        f = (t - 400 + (500 - t) * q) / 100;
                    else
                        f = 1;
                    R = f * stT;
                }
            }
        }
    } else if (IsAvail(tRef) && IsAvail(t) && t <= tRef) {
        // Past the end of the proof table but within the creep rows this is undefined, and the
        // creep strength below then stands alone.
        const Extended v = GetRp(t, useRp02);
        if (IsAvail(v)) {
            R = v;
            source = proof;
        }
        // The creep strength only within the creep rows, the material's creep range.
        const Extended S = hasSRt ? Creep100000(t) : NA();
        if (IsAvail(S) && (!IsAvail(R) || S < R)) {
            R = S;
            source = creep;
        }
    } else if (InRoomTemperatureRange(t)) {
        // Tables of the room-temperature value alone: that value, up to 50 °C.
        R = GetValue(12, 20, dropped);
        if (!IsAvail(R)) {
            const Extended rp10 = GetValue(16, 20, dropped);
            if (IsAvail(rp10)) R = rp10 / cRp10ToRp02;
        }
    }
    // From 350 upwards a strength that no creep data backs is reported as an estimate, even if it
    // was read straight from the proof table.
    Approximated = source == stress || (t >= 350 && !hasSRt);
    return IsAvail(R) && R > 0 ? R : NA();
}

// Estimates the allowable stress from half the proof strength, capped at 200, and the creep
// strength for 100000 hours. The smaller of the two is reduced further when they lie close
// together. Both tables are required, and t must not be beyond the creep rows.
Extended tMatValues::CalculateStMaxWithSrt(Extended t, bool& Approximated) {
    Approximated = true;
    const auto result = [&](Extended Value) {
        Approximated = IsAvail(Value);
        return IsAvail(Value) ? Value : NA();
    };
    const Extended tMaxRp = GetMaxTWithS(12, 0, false);
    const Extended tMaxSRt = GetMaxTWithH(cCreepHours);
    const Extended tMinSRt = GetMinTWithH(cCreepHours);
    if (!IsAvail(tMaxRp) || !IsAvail(tMaxSRt) || !IsAvail(tMinSRt) || !(tMinSRt < tMaxSRt) ||
        !IsAvail(t) || t > tMaxSRt)
        return result(NA());
    Extended P = GetRp(t, true);
    if (IsAvail(P)) P = std::min(P / 2, Extended(200));
    // Below the first creep row its value is used, as the lookup itself would give undefined
    // there.
    const Extended S = Creep100000(std::max(t, tMinSRt));
    if (!IsAvail(P) || !IsAvail(S) || P <= 0 || S <= 0) return result(NA());
    Extended r = P / S;
    // Turns the ratio so that it is at least 1; which of the two strengths is larger does not
    // matter for k.
    if (r < 1) r = 1 / r;
    const Extended x = r - 1;
    // k falls from 1.2 for equal values to 1 at a ratio of 1.5.
    const Extended k = x < 0.5L ? 3.2L * x * x * x * x - 1.6L * x * x + 1.2L : 1;
    // For P = 120 and S = 100 the ratio is 1.2, so x = 0.2 and k is about 1.141; the result is 100
    // / 1.141, about 87.6.
    return result(std::min(P, S) / k);
}

// Collects the first and last points of the conductivity (18) and modulus (19) tables for the
// blends in TableOrPoly. Being const it cannot load anything, so both types have to be filled
// beforehand, as TakeHelpVariables does.
void tMatValues::GetHelpVariables(Extended& LambdaTMaxT, Extended& LambdaTMax, Extended& ETMaxT,
                                  Extended& ETMax, Extended& LambdaTMinT, Extended& LambdaTMin,
                                  Extended& ETMinT, Extended& ETMin) const {
    const auto ends = [&](int32_t PropType, Extended& MaxT, Extended& Max, Extended& MinT,
                          Extended& Min) {
        const auto& e = fMatValueTab[Kind(PropType)][0].e;
        MinT = e[0].t;
        Min = e[0].y;
        MaxT = Max = NA();
        for (const tMatValuePair& pair : e)
            if (IsAvail(pair.t) && IsAvail(pair.y)) {
                MaxT = pair.t;
                Max = pair.y;
            }
        // A table that ends below 50, such as one with the value at 20 alone, counts as reaching
        // 50, so the blend towards the polynomial begins there and not at 20.
        if (IsAvail(MaxT) && MaxT < 50) MaxT = 50;
    };
    ends(18, LambdaTMaxT, LambdaTMax, LambdaTMinT, LambdaTMin);
    ends(19, ETMaxT, ETMax, ETMinT, ETMin);
}

// Writes the tables so that LoadFromTag can restore them without the database. Rows are numbered
// from 0 and pairs from 1, giving names such as MatValueTab_0_1_t and MatValueTab_0_1_Y; both
// methods have to keep to the same spelling.
void tMatValues::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    AFile->AddLongIntAttr(ATag, QStringLiteral("MatNo"), fMatNo);
    AFile->AddLongIntAttr(ATag, QStringLiteral("ASMEB165ID"), fASMEB165ID);
    AFile->AddExtendedAttr(ATag, QStringLiteral("sMax"), fsMax);
    for (int32_t type = cFirstPropType; type <= cLastPropType; ++type) {
        const std::size_t kind = Kind(type);
        // An item tag that is already there is written to again, so saving twice into the same tag
        // does not produce a second one.
        TQorBinaryTag* item =
            AFile->FindFirstTag(ATag, QStringLiteral("Item_%1").arg(type), nullptr, false, true);
        if (!item)
            item = AFile->AddTag(ATag, QStringLiteral("Item_%1").arg(type), nullptr, true, false);
        AFile->AddBooleanAttr(item, QStringLiteral("ValueOk"), fMatValueOk[kind]);
        AFile->AddBooleanAttr(item, QStringLiteral("MatValueRead"), fMatValueRead[kind]);
        // The two flags are stored even for an empty kind. Read but without rows is information of
        // its own: after loading, the database is not asked for that kind again.
        if (!fMatValueOk[kind] || !fMatValueRead[kind]) continue;
        for (int32_t j = 0; j < cRows; ++j) {
            const tMatValueTabEntry& row = fMatValueTab[kind][std::size_t(j)];
            if (!row.b) break;
            const QString name = QStringLiteral("MatValueTab_%1").arg(j);
            AFile->AddExtendedAttr(item, name, row.s);
            for (int32_t k = 0; k < cPairs; ++k) {
                const QString pair = name + QStringLiteral("_%1_").arg(k + 1);
                AFile->AddExtendedAttr(item, pair + u't', row.e[std::size_t(k)].t);
                AFile->AddExtendedAttr(item, pair + u'Y', row.e[std::size_t(k)].y);
            }
        }
    }
}

void tMatValues::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    Clear();
    if (!AFile || !ATag) return;
    fMatNo = int32_t(AFile->AttributeAsInteger(ATag, QStringLiteral("MatNo"), 0));
    fASMEB165ID = int32_t(AFile->AttributeAsInteger(ATag, QStringLiteral("ASMEB165ID"), 0));
    fsMax = AFile->AttributeAsFloat(ATag, QStringLiteral("sMax"), NA());
    for (int32_t type = cFirstPropType; type <= cLastPropType; ++type) {
        const std::size_t kind = Kind(type);
        // Without its tag a kind is read from the database on first use.
        TQorBinaryTag* item =
            AFile->FindFirstTag(ATag, QStringLiteral("Item_%1").arg(type), nullptr, false, true);
        if (!item) continue;
        fMatValueOk[kind] = AFile->AttributeAsBoolean(item, QStringLiteral("ValueOk"), false);
        fMatValueRead[kind] =
            AFile->AttributeAsBoolean(item, QStringLiteral("MatValueRead"), false);
        if (!fMatValueOk[kind] || !fMatValueRead[kind]) continue;
        for (int32_t j = 0; j < cRows; ++j) {
            const QString name = QStringLiteral("MatValueTab_%1").arg(j);
            // No row count is stored. The first pair's t attribute marks a row as present, and the
            // first row without it ends the table.
            if (!AFile->AttributeExists(item, name + QStringLiteral("_1_t"))) break;
            tMatValueTabEntry& row = fMatValueTab[kind][std::size_t(j)];
            row.b = true;
            row.s = AFile->AttributeAsFloat(item, name, NA());
            for (int32_t k = 0; k < cPairs; ++k) {
                const QString pair = name + QStringLiteral("_%1_").arg(k + 1);
                row.e[std::size_t(k)] = {AFile->AttributeAsFloat(item, pair + u't', NA()),
                                         AFile->AttributeAsFloat(item, pair + u'Y', NA())};
            }
        }
    }
}

// Writes a flat list: number, maximum thickness, then for each kind two flags and, only if both
// are set, all its rows. Nothing names the parts, so ReadStream must read in exactly this order
// and with the same array sizes.
void tMatValues::WriteStream(TWriter& Writer) const {
    Writer.WriteListBegin();
    Writer.WriteInteger(fMatNo);
    Writer.WriteFloat(fsMax);
    for (std::size_t kind = 0; kind < fMatValueTab.size(); ++kind) {
        Writer.WriteBoolean(fMatValueOk[kind]);
        Writer.WriteBoolean(fMatValueRead[kind]);
        if (!fMatValueOk[kind] || !fMatValueRead[kind]) continue;
        // The tables of one row have no use for its key and the database
        // may leave it empty; as an undefined key would drop the row's pairs
        // from the list, such a row goes with the key 0.
        const int32_t type = int32_t(kind) + cFirstPropType;
        const bool oneRow = type != 11 && type != 12 && type != 15;
        for (const tMatValueTabEntry& row : fMatValueTab[kind]) {
            const Extended s = oneRow && row.b && !IsAvail(row.s) ? 0 : row.s;
            Writer.WriteFloat(s);
            // An undefined key stands for an unused row and is written without pairs; ReadStream
            // draws the same conclusion from it.
            if (!IsAvail(s)) continue;
            for (const tMatValuePair& pair : row.e) {
                Writer.WriteFloat(pair.t);
                Writer.WriteFloat(pair.y);
            }
        }
    }
    Writer.WriteListEnd();
}

// Reads the list written by WriteStream. On damaged data the kinds read so far stay, the failing
// one is cleared, an error is reported and the rest of the list is skipped.
void tMatValues::ReadStream(TReader& Reader) {
    // Nothing of an earlier material may stay behind a kind the stream cannot give.
    Clear();
    Reader.ReadListBegin();
    const auto damaged = [&](int64_t Position) {
        // The failed read may have stopped in the middle of a value. Going back to where the block
        // began puts the stream on a value boundary again, which the skipping below depends on.
        Reader.Stream().SetPosition(Position);
        UDBControlValveInterface::ShowFormatError(rsMatValuesError);
    };
    const int64_t afterBegin = Reader.Stream().Position();
    bool ok = true;
    try {
        fMatNo = Reader.ReadInteger();
        fsMax = Reader.ReadFloat();
    } catch (const Exception&) {
        damaged(afterBegin);
        ok = false;
    }
    for (std::size_t kind = 0; ok && kind < fMatValueTab.size(); ++kind) {
        const int64_t start = Reader.Stream().Position();
        try {
            ClearKind(kind);
            fMatValueOk[kind] = Reader.ReadBoolean();
            fMatValueRead[kind] = Reader.ReadBoolean();
            if (!fMatValueOk[kind] || !fMatValueRead[kind]) continue;
            for (tMatValueTabEntry& row : fMatValueTab[kind]) {
                row.s = Reader.ReadFloat();
                // The row flag is not part of the stream; a defined key is what marks a row as
                // used.
                row.b = IsAvail(row.s);
                if (!row.b) continue;
                for (tMatValuePair& pair : row.e) {
                    pair.t = Reader.ReadFloat();
                    pair.y = Reader.ReadFloat();
                }
            }
        } catch (const Exception&) {
            ClearKind(kind);
            damaged(start);
            ok = false;
        }
    }
    if (!ok) {
        // What is left of the list is passed over, so that the next property reads.
        const int64_t at = Reader.Stream().Position();
        try {
            while (!Reader.EndOfList())
                Reader.SkipValue();
        } catch (const Exception&) {
            Reader.Stream().SetPosition(at);
        }
    }
    Reader.ReadListEnd();
}

// ---- the group polynomials --------------------------------------------------------------

tMatPoly::tMatPoly(QObject* AOwner) : QObject(AOwner) {}

tMatPoly::~tMatPoly() = default;

// Copies coefficients, limits and the ok flag by value. A null source leaves everything as it is.
void tMatPoly::Assign(const tMatPoly* Source) {
    if (!Source) return;
    c0 = Source->c0;
    c1 = Source->c1;
    c2 = Source->c2;
    c3 = Source->c3;
    c4 = Source->c4;
    ok = Source->ok;
    Polytmin = Source->Polytmin;
    Polytmax = Source->Polytmax;
}

// Evaluates the polynomial at t, with t first moved into the permitted range. Its own limits win
// over those passed in, each end for itself, and an undefined limit does not restrict. The method
// does not look at ok, so callers must check that first; the flag is only raised, never reset.
Extended tMatPoly::GetPolyValue(Extended t, bool& Approximated, Extended tMin,
                                Extended tMax) const {
    const Extended low = IsAvail(Polytmin) ? Polytmin : tMin;
    const Extended high = IsAvail(Polytmax) ? Polytmax : tMax;
    if (IsAvail(t) && IsAvail(low) && t < low) {
        t = low;
        Approximated = true;
    }
    if (IsAvail(t) && IsAvail(high) && t > high) {
        t = high;
        Approximated = true;
    }
    if (!IsAvail(t) || !IsAvail(c0) || !IsAvail(c1) || !IsAvail(c2) || !IsAvail(c3) || !IsAvail(c4))
        return NA();
    // Nested form of c0 + c1 t + c2 t² + c3 t³ + c4 t⁴.
    const Extended y = c0 + t * (c1 + t * (c2 + t * (c3 + t * c4)));
    return IsAvail(y) ? y : NA();
}

void tMatPoly::ReadFromDB(int32_t Id) {
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    // Group records without a polynomial arrive here as 0. The old coefficients then stay in
    // place, and only ok = false keeps them from being used.
    if (Id <= 0) {
        ok = false;
        return;
    }
    try {
        TClientDataSet* t = DMMatDB::DataModuleMatDB()->MatGroupPoly;
        if (!t->Active() || !t->Locate(QStringLiteral("MatGroupPoly"), Id)) {
            ok = false;
            return;
        }
        // An empty coefficient is 0.
        bool all = true;
        const auto coefficient = [&](const char* Field) {
            const TField* f = t->FieldByName(QString::fromLatin1(Field));
            if (f->IsNull()) return Extended(0);
            const Extended v = MathUtil::GetDBExtValue(*f);
            if (!IsAvail(v)) all = false;
            return v;
        };
        c0 = coefficient("c0");
        c1 = coefficient("c1");
        c2 = coefficient("c2");
        c3 = coefficient("c3");
        c4 = coefficient("c4");
        ok = all;
        Polytmin = Number(t, "tMin");
        Polytmax = Number(t, "tMax");
    } catch (const Exception&) {
        ok = false;
    }
}

void tMatPoly::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    AFile->AddExtendedAttr(ATag, QStringLiteral("c0"), c0);
    AFile->AddExtendedAttr(ATag, QStringLiteral("c1"), c1);
    AFile->AddExtendedAttr(ATag, QStringLiteral("c2"), c2);
    AFile->AddExtendedAttr(ATag, QStringLiteral("c3"), c3);
    AFile->AddExtendedAttr(ATag, QStringLiteral("c4"), c4);
    AFile->AddBooleanAttr(ATag, QStringLiteral("ok"), ok);
    AFile->AddExtendedAttr(ATag, QStringLiteral("PolytMin"), Polytmin);
    AFile->AddExtendedAttr(ATag, QStringLiteral("PolytMax"), Polytmax);
}

void tMatPoly::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    // An attribute missing from the tag leaves the present value, which is passed as the default.
    c0 = AFile->AttributeAsFloat(ATag, QStringLiteral("c0"), c0);
    c1 = AFile->AttributeAsFloat(ATag, QStringLiteral("c1"), c1);
    c2 = AFile->AttributeAsFloat(ATag, QStringLiteral("c2"), c2);
    c3 = AFile->AttributeAsFloat(ATag, QStringLiteral("c3"), c3);
    c4 = AFile->AttributeAsFloat(ATag, QStringLiteral("c4"), c4);
    ok = AFile->AttributeAsBoolean(ATag, QStringLiteral("ok"), ok);
    Polytmin = AFile->AttributeAsFloat(ATag, QStringLiteral("PolytMin"), Polytmin);
    Polytmax = AFile->AttributeAsFloat(ATag, QStringLiteral("PolytMax"), Polytmax);
}

tEN13480Description::tEN13480Description(QObject* AOwner)
    : QObject(AOwner),
      fMatValues(std::make_unique<tMatValues>(DMMatDB::DataModuleMatDB()->MatValueTab,
                                              DMMatDB::DataModuleMatDB()->Material)),
      fLambdaPoly(std::make_unique<tMatPoly>()), fbeta20Poly(std::make_unique<tMatPoly>()),
      fcpPoly(std::make_unique<tMatPoly>()), femPoly(std::make_unique<tMatPoly>()) {
    // Each derived value with the inputs it is computed from.
    TCalcSet& c = fCalcSet;
    // The rules decide which kept values a changed input discards. A value that starts to use a
    // further input needs it in its rule, or it would stay at its old result when that input
    // changes.
    for (int32_t v : {viRhot, viBeta20t, viCpt, viEt, viLambdat, viRp10, viStMax, viRpSrtt})
        c.AddRule(v, {viT, viMatNo});
    for (int32_t v : {viCf, viRp10_20, viSteelType, viEt_20, viTWMatClass})
        c.AddRule(v, {viMatNo});
    for (int32_t v : {viRm, viRp02})
        c.AddRule(v, {viT, viE, viMatNo});
    for (int32_t v : {viAl, viAt, viRp02_20, viRm_20})
        c.AddRule(v, {viE, viMatNo});
    c.AddRule(viSRt, {viT, viH, viMatNo});
    c.AddRule(viSRt_20, {viH, viMatNo});
    c.AddRule(viPMaxPN, {viT, viE, viMatNo, viPNValue, viPNClass, viPipeClass});
    ClearMaterialData();
    ClearGroupData();
}

tEN13480Description::~tEN13480Description() = default;

void tEN13480Description::SetMatNo(int32_t Value) {
    if (Value == fMatNo) return;
    fMatNo = Value;
    fCalcSet.HasChanged(viMatNo);
}

bool tEN13480Description::GetMatValueOk(int32_t PropType) const {
    return fMatValues->GetMatValueOk(PropType);
}

void tEN13480Description::SetMatValueOk(int32_t PropType, bool Value) {
    fMatValues->SetMatValueOk(PropType, Value);
}

// True if an Rp0.2 is given and the material is known but has no table of allowable stresses of
// its own.
bool tEN13480Description::ForceRp02(Extended Rp02) const {
    return IsAvail(Rp02) && GetMaterialFound() && !GetMatValueOk(cStMaxPropType);
}

// Access to the tables for calculations. Passing on the number makes sure they belong to the
// current material: if the two numbers differ, the tables are emptied and refilled on demand. Code
// that loads tables must therefore set the description's number as well.
tMatValues& tEN13480Description::Values() {
    fMatValues->SetMatNo(fMatNo);
    return *fMatValues;
}

// ---- the material -----------------------------------------------------------------------

bool tEN13480Description::LocateMaterial(QString& AMatDinNo, QString& aMatName,
                                         QString& aOldMatName, bool /*Confirmation*/,
                                         bool ClearValues, bool RefreshValues) {
    // Held for the whole method, because Locate places the shared cursors and all the field reads
    // below rely on them staying put.
    TSyncWriteLocker lock(DMMatDB::ThreadSyncMatDB());
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    const bool known = db->Locate(AMatDinNo, aMatName, aOldMatName);
    // A material found with a non-empty aOldMatName is not taken over. The call then goes on to
    // the clearing below, if that was asked for, and still returns true.
    if (known && aOldMatName.isEmpty() && db->MatNo() >= 0) {
        // Must come before the material's fields are read, because it also blanks the density, Cf
        // and temperature limits that the group may supply.
        ClearGroupData();
        SetMatNo(db->MatNo());
        fMatDinNo = AMatDinNo;
        fMatName = aMatName;
        const TClientDataSet* m = db->Material;
        fMatrho20 = Number(m, "rho20");
        fMatAl = Number(m, "AlValue");
        fMatAt = Number(m, "AtValue");
        fMatSmax = Number(m, "sMax");
        fMatCf = Number(m, "CMValue");
        fMatTWClass = m->FieldByName(QStringLiteral("TWMatClassID"))->AsInteger();
        const QString flag = Text(m, "Flag");
        // An empty flag reads as the blank of a cleared description.
        fMatFlag = flag.isEmpty() ? QLatin1Char(' ') : flag.front();
        const TField* modified = m->FieldByName(QStringLiteral("Modified"));
        fMatModified = modified->IsNull() ? 0 : modified->AsDateTime();
        fMatMinWarnT = Number(m, "tMin");
        fMatMaxT = Number(m, "tMax");
        // Tables kept from a file stay unless a fresh read is asked for.
        if (RefreshValues) fMatValues->SetMatNo(-1);
        fMatValues->ReadFromDB(fMatNo);
        if (RefreshValues) fCalcSet.HasChanged(viMatNo);
        // Has to follow ReadFromDB, as the end points are taken from the tables just loaded.
        TakeHelpVariables();
        if (db->GroupNo() >= 0) {
            const TClientDataSet* g = db->MatGroup;
            fMatGroupName = Text(g, "GroupName");
            fMatGroupInfoD = Text(g, "Info_D");
            fMatGroupInfoE = Text(g, "Info_E");
            // The material's own values win over its group's.
            if (!IsAvail(fMatrho20)) fMatrho20 = Number(g, "rho20");
            if (!IsAvail(fMatCf)) fMatCf = Number(g, "cf");
            if (!IsAvail(fMatMinWarnT)) fMatMinWarnT = Number(g, "minWarnT");
            if (!IsAvail(fMatMaxT)) fMatMaxT = Number(g, "maxT");
            fMatMinT = Number(g, "minT");
            const auto id = [&](const char* Field) {
                const TField* f = g->FieldByName(QString::fromLatin1(Field));
                return f->IsNull() ? 0 : f->AsInteger();
            };
            fLambdaPoly->ReadFromDB(id("lambdaT"));
            fbeta20Poly->ReadFromDB(id("beta20T"));
            fcpPoly->ReadFromDB(id("Cp20T"));
            femPoly->ReadFromDB(id("ET"));
        }
        // The record is read anew each time, so every value is derived anew.
        fCalcSet.HasChanged(viMatNo);
        return true;
    }
    if (ClearValues) {
        SetMatNo(-1);
        ClearMaterialData();
        ClearGroupData();
        ClearHelpVariables();
        // Needed in addition to SetMatNo, which reports no change if the number was -1 already.
        fCalcSet.HasChanged(viMatNo);
    }
    return known;
}

void tEN13480Description::ClearMaterialData() {
    fMatDinNo.clear();
    fMatName.clear();
    fMatrho20 = fMatAl = fMatAt = fMatSmax = fMatCf = fMatMinWarnT = fMatMaxT = NA();
    fMatFlag = QLatin1Char(' ');
    fMatModified = 0;
    fMatTWClass = 0;
}

void tEN13480Description::ClearGroupData() {
    fMatGroupName.clear();
    fMatGroupInfoD.clear();
    fMatGroupInfoE.clear();
    // Density, Cf and two temperature limits appear here as well as in ClearMaterialData, since
    // either the material or its group can provide them.
    fMatrho20 = fMatCf = fMatMinWarnT = fMatMaxT = fMatMinT = NA();
    for (tMatPoly* p : {fLambdaPoly.get(), fbeta20Poly.get(), fcpPoly.get(), femPoly.get()})
        p->ok = false;
}

void tEN13480Description::ClearHelpVariables() {
    hLambdaTMaxValueTabT = hLambdaTMaxValueTabLambda = hETMaxValueTabT = hETMaxValueTabE = NA();
    hLambdaTMinValueTabT = hLambdaTMinValueTabLambda = hETMinValueTabT = hETMinValueTabE = NA();
}

void tEN13480Description::TakeHelpVariables() {
    // Makes sure both tables are loaded before their end points are taken; types already read, for
    // instance from a file, are left alone.
    fMatValues->Fill(18);
    fMatValues->Fill(19);
    fMatValues->GetHelpVariables(hLambdaTMaxValueTabT, hLambdaTMaxValueTabLambda, hETMaxValueTabT,
                                 hETMaxValueTabE, hLambdaTMinValueTabT, hLambdaTMinValueTabLambda,
                                 hETMinValueTabT, hETMinValueTabE);
}

void tEN13480Description::SetMatData(Extended& Field, Extended Value) {
    Field = Value;
    fCalcSet.HasChanged(viMatNo);
}

void tEN13480Description::SetMatGroupName(const QString& Value) {
    fMatGroupName = Value;
    fCalcSet.HasChanged(viMatNo);
}

void tEN13480Description::Assign(const tEN13480Description* Source) {
    if (!Source || Source == this) return;
    fMatDinNo = Source->fMatDinNo;
    fMatName = Source->fMatName;
    fMatSmax = Source->fMatSmax;
    fMatrho20 = Source->fMatrho20;
    fMatAt = Source->fMatAt;
    fMatAl = Source->fMatAl;
    fMatCf = Source->fMatCf;
    fMatFlag = Source->fMatFlag;
    fMatModified = Source->fMatModified;
    fMatMinT = Source->fMatMinT;
    fMatMaxT = Source->fMatMaxT;
    fMatMinWarnT = Source->fMatMinWarnT;
    fMatGroupName = Source->fMatGroupName;
    fMatGroupInfoE = Source->fMatGroupInfoE;
    fMatGroupInfoD = Source->fMatGroupInfoD;
    fMatTWClass = Source->fMatTWClass;
    // The polynomials are copied into this object's own instances, so the two descriptions do not
    // share them afterwards.
    fLambdaPoly->Assign(Source->fLambdaPoly.get());
    fbeta20Poly->Assign(Source->fbeta20Poly.get());
    fcpPoly->Assign(Source->fcpPoly.get());
    femPoly->Assign(Source->femPoly.get());
    // The data the values rest on changed.
    fCalcSet.HasChanged(viMatNo);
}

// ---- conditions -------------------------------------------------------------------------

Extended tEN13480Description::Gete() const {
    // An undefined thickness becomes 0, which selects the first thickness row in the tables. The
    // field itself stays undefined.
    return IsAvail(fE) ? fE : 0;
}

void tEN13480Description::SetE(Extended Value) {
    // Values equal within the display digits count as unchanged, so rounding in a conversion does
    // not discard everything that depends on the thickness.
    if (MathUtil::Equal(fE, Value, BasicDecl::cDigits())) return;
    fE = Value;
    fCalcSet.HasChanged(viE);
}

Extended tEN13480Description::Getft() const {
    return IsAvail(fT) ? fT : cDefaultT;
}

void tEN13480Description::SetT(Extended Value) {
    if (MathUtil::EqualTemp(fT, Value, BasicDecl::cDigits())) return;
    fT = Value;
    fCalcSet.HasChanged(viT);
}

Extended tEN13480Description::Geth() const {
    return IsAvail(fH) ? fH : cDefaultH;
}

void tEN13480Description::SetH(Extended Value) {
    if (MathUtil::Equal(fH, Value, BasicDecl::cDigits())) return;
    fH = Value;
    fCalcSet.HasChanged(viH);
}

void tEN13480Description::SetPNValue(Extended Value) {
    if (MathUtil::Equal(fPNValue, Value, BasicDecl::cDigits())) return;
    fPNValue = Value;
    fCalcSet.HasChanged(viPNValue);
}

void tEN13480Description::SetPipeClass(tPipeClass Value) {
    if (Value == fPipeClass) return;
    fPipeClass = Value;
    fCalcSet.HasChanged(viPipeClass);
}

void tEN13480Description::SetPNClass(teStdClasses Value) {
    if (Value == fPNClass) return;
    fPNClass = Value;
    fCalcSet.HasChanged(viPNClass);
}

// ---- derived values ---------------------------------------------------------------------

Extended tEN13480Description::Value(int32_t Index) {
    if (!fCalcSet.GetValid(Index)) {
        fCalcSet.SetIsApproximated(Index, false);
        // Marked valid before the calculation, so a request for the same index from within it
        // would return the stored value instead of recursing without end.
        fCalcSet.MakeValid(Index);
        bool approximated = false;
        fValues[static_cast<std::size_t>(Index)] = CalculateValue(Index, approximated);
        fCalcSet.SetIsApproximated(Index, approximated);
    }
    return fValues[static_cast<std::size_t>(Index)];
}

bool tEN13480Description::Approx(int32_t Index) {
    // The flag belongs to the last calculation, so the value has to be brought up to date first.
    Value(Index);
    return fCalcSet.GetIsApproximated(Index);
}

// Looks in four places in turn: the table for this direction, the material's single value, the
// table of the other direction and its single value. The first two count as regular within the
// maximum thickness, the last two as estimates: with only At = 23 known, Al is 23 and flagged.
Extended tEN13480Description::Elongation(int32_t PropType, Extended Own, int32_t OtherType,
                                         Extended Other, bool& Approximated) {
    const Extended e = Gete();
    tMatValues& values = Values();
    Extended a = values.GetValue(PropType, e, Approximated);
    if (IsAvail(a)) return a;
    Approximated = IsAvail(Own) && IsAvail(fMatSmax) && e > fMatSmax;
    if (IsAvail(Own)) return Own;
    // The other direction stands in, always as an estimate.
    bool dropped = false;
    a = values.GetValue(OtherType, e, dropped);
    if (!IsAvail(a)) a = Other;
    Approximated = IsAvail(a);
    return a;
}

Extended tEN13480Description::CalculateBeta20t(Extended t, bool& Approximated) {
    Approximated = false;
    bool fromTable = false;
    Extended b = Values().GetBeta20(t, fromTable);
    if (IsAvail(b)) {
        Approximated = fromTable;
        // Tables and polynomials hold the coefficient in units of 1E-6: 12.5 becomes 0.0000125.
        return b * 1E-6L;
    }
    if (!fbeta20Poly->ok) return b;
    bool clamped = false;
    const Extended p = fbeta20Poly->GetPolyValue(t, clamped, fMatMinWarnT, fMatMaxT);
    // Outside the group's range, not the polynomial's own clamping, is an estimate.
    Approximated = IsAvail(t) && IsAvail(fMatMinWarnT) && IsAvail(fMatMaxT) &&
                   (t < fMatMinWarnT || t > fMatMaxT);
    return IsAvail(p) ? p * 1E-6L : NA();
}

// Combines a table with the group's polynomial. A regular table value is final; if there is none,
// or only an estimate, the polynomial is tried, and between the table's end and the end of the
// material's range the two are blended. TMinT and TMaxT with their values are the table's end
// points.
Extended tEN13480Description::TableOrPoly(int32_t PropType, const tMatPoly& Poly, Extended t,
                                          Extended TMinT, Extended TMin, Extended TMaxT,
                                          Extended TMax, bool& Approximated) {
    bool fl = false;
    const Extended l = Values().GetValue(PropType, t, fl);
    Extended p = NA();
    bool fp = false;
    if (Poly.ok && (!IsAvail(l) || fl)) {
        const Extended low = fMatMinWarnT;
        const Extended high = fMatMaxT;
        const auto poly = [&](Extended x) { return Poly.GetPolyValue(x, fp, low, high); };
        if (!IsAvail(l))
            p = poly(t);
        else if (IsAvail(low) && IsAvail(TMinT) && low < t && t < TMinT)
            // Below the table: a straight blend from the polynomial at the
            // range's end to the first table value.
            p = Lin(t, low, TMinT, poly(low), TMin);
        else if (IsAvail(high) && IsAvail(TMaxT) && TMaxT < t && t < high)
            p = Lin(t, TMaxT, high, TMax, poly(high));
        else
            p = poly(t);
    }
    if (!IsAvail(p)) {
        Approximated = fl;
        return l;
    }
    // The polynomial wins if the table has no value, or if the table only estimates and the
    // polynomial did not have to move its temperature. If both are estimates, the table's value is
    // kept.
    if (!IsAvail(l) || (fl && !fp)) {
        Approximated = fp;
        return p;
    }
    Approximated = fl;
    return l;
}

// Allowable stress at t for materials with and without a table of their own. Without one it is
// half of Rp0.2, at most 200, up to 400 degrees, and above that the estimate that includes the
// creep strength; both are flagged.
Extended tEN13480Description::StMax(Extended t, bool& Approximated) {
    Approximated = false;
    tMatValues& values = Values();
    // This lookup also loads the table. The flag tested next would otherwise still be down, and a
    // table of the room-temperature value alone would be missed.
    const Extended tMaxSt = values.GetMaxTWithS(20, 0, false);
    // The table's own values, up to its last temperature and no further; a
    // table of the room-temperature value alone gives that value there.
    if (IsAvail(tMaxSt) || values.GetMatValueOk(cStMaxPropType))
        return values.GetStMax(t, Approximated);
    if (!IsAvail(t)) return NA();
    if (t <= 400) {
        const Extended tMaxRp = values.GetMaxTWithS(12, 0, false);
        if (!AtOrBelowTemperature(t, tMaxRp)) return NA();
        bool dropped = false;
        const Extended r = values.GetRp02(0, t, dropped);
        if (!IsAvail(r)) return NA();
        Approximated = true;
        // An Rp0.2 of 250 gives 125; from 400 upwards the cap of 200 holds.
        return std::min(r / 2, Extended(200));
    }
    return values.CalculateStMaxWithSrt(t, Approximated);
}

bool tEN13480Description::InCreepRange(Extended t) {
    return GetMaterialFound() && Values().InCreepRange(t);
}

Extended tEN13480Description::PMaxPN(bool& Approximated) {
    Approximated = false;
    tMatValues& values = Values();
    // The metric pipe classes are rated from the material's strengths and PNValue, the ANSI class
    // from the material's rating group and PNClass. Other classes have no rating, and in the ANSI
    // case the result is never flagged as an estimate.
    switch (fPipeClass) {
    case pcDIN:
    case pcEN1092:
        return values.GetMetricpMax(Gete(), Getft(), fPNValue, Approximated);
    case pcANSI: {
        Extended p = NA();
        bool noGroup = false, noClass = false, outOfRange = false;
        uPressureRating::CalculateAsmePMax(fPNClass, values.ASMEB165ID(), Getft(), true, p, noGroup,
                                           noClass, outOfRange);
        return p;
    }
    default:
        return NA();
    }
}

// Computes one value from the current conditions. Undefined conditions have already been replaced
// by their defaults, and the flag arrives as false from Value, so only the cases with an estimate
// need to touch it.
Extended tEN13480Description::CalculateValue(int32_t Index, bool& Approximated) {
    const Extended t = Getft();
    switch (Index) {
    case viRhot: {
        if (!IsAvail(fMatrho20)) return fMatrho20;
        bool flag = false;
        const Extended beta = CalculateBeta20t(t, flag);
        if (!IsAvail(beta)) {
            Approximated = !(t >= 0 && t <= 50);
            return fMatrho20;
        }
        // Each dimension grows by 1 + beta * (t - 20), so the volume grows by its cube. With 7850
        // at 20, beta = 12E-6 and t = 220 the factor is 1.0024 cubed, and the density about
        // 7793.8.
        const Extended rho = fMatrho20 / std::pow(1 + beta * (t - 20), 3);
        if (!IsAvail(rho) || !std::isfinite(rho)) return NA();
        Approximated = flag;
        return rho;
    }
    case viBeta20t:
        return CalculateBeta20t(t, Approximated);
    case viCpt:
        if (!fcpPoly->ok) return NA();
        return fcpPoly->GetPolyValue(t, Approximated, fMatMinWarnT, fMatMaxT);
    case viLambdat:
        return TableOrPoly(18, *fLambdaPoly, t, hLambdaTMinValueTabT, hLambdaTMinValueTabLambda,
                           hLambdaTMaxValueTabT, hLambdaTMaxValueTabLambda, Approximated);
    case viEt:
    case viEt_20: {
        const Extended e =
            TableOrPoly(19, *femPoly, Index == viEt ? t : 20, hETMinValueTabT, hETMinValueTabE,
                        hETMaxValueTabT, hETMaxValueTabE, Approximated);
        // The tables and the polynomial give a thousandth of the returned modulus: 210 becomes
        // 210000.
        return IsAvail(e) ? e * 1000 : e;
    }
    case viCf:
        return fMatCf;
    case viRm:
        return Values().GetRm(Gete(), t, Approximated);
    case viRp02:
        return Values().GetRp02(Gete(), t, Approximated);
    case viRp10:
        return Values().GetRp10(t, Approximated);
    case viSRt:
        return Values().GetSRt(t, Geth(), Approximated);
    case viRm_20:
        return Values().GetRm(Gete(), 20, Approximated);
    case viRp02_20:
        return Values().GetRp02(Gete(), 20, Approximated);
    case viRp10_20:
        return Values().GetRp10(20, Approximated);
    case viSRt_20:
        return Values().GetSRt(20, Geth(), Approximated);
    case viAl:
        return Elongation(13, fMatAl, 14, fMatAt, Approximated);
    case viAt:
        return Elongation(14, fMatAt, 13, fMatAl, Approximated);
    case viStMax:
        return StMax(t, Approximated);
    case viPMaxPN:
        return PMaxPN(Approximated);
    case viRpSrtt:
        return Values().GetRpSrtt(t, Approximated);
    default:
        return NA();
    }
}

// ---- calculation files ------------------------------------------------------------------

void tEN13480Description::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("MatValues"), [this](TReader& r) { ReadMatValues(r); },
        [this](TWriter& w) { WriteMatValues(w); }, true);
}

void tEN13480Description::ReadMatValues(TReader& Reader) {
    fMatValues->ReadStream(Reader);
    // The stream carries the number only with the tables: taken as the
    // description's own, they are not cleared by the next calculation.
    TakeHelpVariables();
    SetMatNo(fMatValues->GetMatNo());
    // Called even though SetMatNo has just run, since that does nothing when the number is the
    // same, while the tables behind it are new.
    fCalcSet.HasChanged(viMatNo);
}

// Stores the conditions and derived values next to the material data, the polynomials and the
// tables. LoadFromTag takes back neither the conditions nor the strengths and other calculated
// values; those follow again from the material data. Fetching them here may trigger their
// calculation.
void tEN13480Description::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    const auto number = [&](const char* Name, Extended Value) {
        AFile->AddExtendedAttr(ATag, QString::fromLatin1(Name), Value);
    };
    const auto flag = [&](const char* Name, bool Value) {
        AFile->AddBooleanAttr(ATag, QString::fromLatin1(Name), Value);
    };
    // The getters are used, not the fields, so an undefined condition is stored as the default
    // that the values were calculated with.
    number("e", Gete());
    number("t", Getft());
    number("h", Geth());
    number("Rhot", GetRhot());
    number("Beta20t", GetBeta20t());
    number("Cpt", GetCpt());
    number("Et", GetEt());
    number("Lambdat", GetLambdat());
    number("Cf", GetCf());
    number("Rm", GetRm());
    number("Rp02", GetRp02());
    number("Rp10", GetRp10());
    number("SRt", GetSRt());
    number("Rm_20", GetRm_20());
    number("Rp02_20", GetRp02_20());
    number("Rp10_20", GetRp10_20());
    number("SRt_20", GetSRt_20());
    number("Al", GetAl());
    number("At", GetAt());
    number("Et_20", GetEt_20());
    number("StMax", GetStMax());
    AFile->AddLongIntAttr(ATag, QStringLiteral("SteelType"), int32_t(GetSteelType()));
    AFile->AddLongIntAttr(ATag, QStringLiteral("TWMatClass"), int32_t(GetTWMatClass()));
    flag("CfApprox", GetCfApprox());
    flag("RhotApprox", GetRhotApprox());
    flag("Beta20tApprox", GetBeta20tApprox());
    flag("CptApprox", GetCptApprox());
    flag("EtApprox", GetEtApprox());
    flag("LambdatApprox", GetLambdatApprox());
    flag("RmApprox", GetRmApprox());
    flag("Rp02Approx", GetRp02Approx());
    flag("Rp10Approx", GetRp10Approx());
    flag("SRtApprox", GetSRtApprox());
    flag("Rm_20Approx", GetRm_20Approx());
    flag("Rp02_20Approx", GetRp02_20Approx());
    flag("Rp10_20Approx", GetRp10_20Approx());
    flag("SRt_20Approx", GetSRt_20Approx());
    flag("AlApprox", GetAlApprox());
    flag("AtApprox", GetAtApprox());
    flag("MaterialFound", GetMaterialFound());
    AFile->AddStrAttr(ATag, QStringLiteral("MatDinNo"), fMatDinNo);
    AFile->AddStrAttr(ATag, QStringLiteral("MatName"), fMatName);
    number("MatSmax", fMatSmax);
    number("Matrho20", fMatrho20);
    number("MatAt", fMatAt);
    number("MatAl", fMatAl);
    number("MatCf", fMatCf);
    AFile->AddAnsiCharAttr(ATag, QStringLiteral("MatFlag"), fMatFlag.toLatin1());
    AFile->AddDateTimeAttr(ATag, QStringLiteral("MatModified"), fMatModified);
    number("MatMinT", fMatMinT);
    number("MatMaxT", fMatMaxT);
    number("MatMinWarnT", fMatMinWarnT);
    AFile->AddStrAttr(ATag, QStringLiteral("MatGroupName"), fMatGroupName);
    AFile->AddStrAttr(ATag, QStringLiteral("MatGroupInfoE"), fMatGroupInfoE);
    AFile->AddStrAttr(ATag, QStringLiteral("MatGroupInfoD"), fMatGroupInfoD);
    for (const auto& [name, poly] :
         {std::pair{"LambdaPoly", fLambdaPoly.get()}, std::pair{"beta20Poly", fbeta20Poly.get()},
          std::pair{"cpPoly", fcpPoly.get()}, std::pair{"emPoly", femPoly.get()}})
        poly->SaveToTag(AFile,
                        AFile->AddTag(ATag, QString::fromLatin1(name), nullptr, true, false));
    TQorBinaryTag* values =
        AFile->FindFirstTag(ATag, QStringLiteral("MatValues"), nullptr, false, true);
    if (!values) values = AFile->AddTag(ATag, QStringLiteral("MatValues"), nullptr, true, false);
    fMatValues->SaveToTag(AFile, values);
}

void tEN13480Description::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    const auto number = [&](const char* Name, Extended& Field) {
        // The present value is the default, so a tag that lacks an attribute leaves the field
        // untouched.
        Field = AFile->AttributeAsFloat(ATag, QString::fromLatin1(Name), Field);
    };
    const auto text = [&](const char* Name, QString& Field) {
        Field = AFile->AttributeAsString(ATag, QString::fromLatin1(Name), Field);
    };
    text("MatDinNo", fMatDinNo);
    text("MatName", fMatName);
    number("MatSmax", fMatSmax);
    number("Matrho20", fMatrho20);
    number("MatAt", fMatAt);
    number("MatAl", fMatAl);
    number("MatCf", fMatCf);
    const char flag =
        AFile->AttributeAsAnsiChar(ATag, QStringLiteral("MatFlag"), fMatFlag.toLatin1());
    // A zero character is replaced by the blank that a cleared description carries.
    fMatFlag = flag ? QLatin1Char(flag) : QLatin1Char(' ');
    fMatModified = AFile->AttributeAsDateTime(ATag, QStringLiteral("MatModified"), fMatModified);
    number("MatMinT", fMatMinT);
    number("MatMaxT", fMatMaxT);
    number("MatMinWarnT", fMatMinWarnT);
    text("MatGroupName", fMatGroupName);
    text("MatGroupInfoE", fMatGroupInfoE);
    text("MatGroupInfoD", fMatGroupInfoD);
    fMatTWClass =
        int32_t(AFile->AttributeAsInteger(ATag, QStringLiteral("TWMatClass"), fMatTWClass));
    for (const auto& [name, poly] :
         {std::pair{"LambdaPoly", fLambdaPoly.get()}, std::pair{"beta20Poly", fbeta20Poly.get()},
          std::pair{"cpPoly", fcpPoly.get()}, std::pair{"emPoly", femPoly.get()}})
        if (TQorBinaryTag* tag =
                AFile->FindFirstTag(ATag, QString::fromLatin1(name), nullptr, false, true))
            poly->LoadFromTag(AFile, tag);
    if (TQorBinaryTag* values =
            AFile->FindFirstTag(ATag, QStringLiteral("MatValues"), nullptr, false, true)) {
        fMatValues->LoadFromTag(AFile, values);
        // The blends of conductivity and modulus rest on the loaded tables.
        TakeHelpVariables();
    }
    // The description takes over the number of the loaded tables. If it kept another one, the next
    // call of Values would empty them.
    SetMatNo(fMatValues->GetMatNo());
    // Material data and polynomials came in: every value is derived anew.
    fCalcSet.HasChanged(viMatNo);
}

teSteelType tEN13480Description::GetSteelType() const {
    // Goes by the main group alone: "8.1" is austenitic, and "5.2" falls under chrome-nickel. An
    // empty name, or one without a leading number and point, ends in the default case.
    switch (GroupNumber(fMatGroupName)) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 11:
        return stNonAustenitic;
    case 4:
    case 5:
    case 6:
    case 9:
        return stChromeNickel;
    case 8:
        return stAustenitic;
    case 10:
        return stDuplex;
    default:
        return stNoQualityControl;
    }
}

tTWMatClass tEN13480Description::GetTWMatClass() const {
    switch (fMatTWClass) {
    case 1:
        return twmA;
    case 2:
        return twmB;
    default:
        return twmNa;
    }
}

// ---- the switch -------------------------------------------------------------------------

TMatDataMultiSwitch::TMatDataMultiSwitch(QObject* AOwner)
    : TDataMultiSwitch(AOwner), fEN13480Description(std::make_unique<tEN13480Description>()) {}

TMatDataMultiSwitch::~TMatDataMultiSwitch() = default;

const TClassInfo* TMatDataMultiSwitch::ClassInfo() {
    // Built on the first call and the same object from then on. That lets the registration below
    // use it during program start, and since it is complete before cUnit is, it also outlives
    // cUnit at program end.
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TMatDataMultiSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

// Follows the links from switch to switch: first the source item, then the data source, and
// finally the switch's own description. Callers therefore may read and change the description of
// another switch. The links must not form a circle, or the recursion would not end.
tEN13480Description* TMatDataMultiSwitch::GetEN13480Description() const {
    if (TCalcItem* source = GetSourceCalcItem())
        if (auto* s = qobject_cast<TMatDataMultiSwitch*>(source)) return s->GetEN13480Description();
    if (TCalcItem* source = GetDataSourceCalcItem())
        if (auto* s = qobject_cast<TMatDataMultiSwitch*>(source)) return s->GetEN13480Description();
    return fEN13480Description.get();
}

bool TMatDataMultiSwitch::GetFromDatabase() const {
    return GetEN13480Description()->GetMaterialFound();
}

void TMatDataMultiSwitch::SetEN13480Description(const tEN13480Description* Value) {
    // A linked source takes the assignment itself, so that it goes through that object's own
    // method; qobject_cast gives null for a missing or different item.
    if (auto* s = qobject_cast<TMatDataMultiSwitch*>(GetSourceCalcItem())) {
        s->SetEN13480Description(Value);
        return;
    }
    GetEN13480Description()->Assign(Value);
}

void TMatDataMultiSwitch::SetText(const QString& InpText) {
    // The text becomes the material number of the description in use, which may belong to a linked
    // switch.
    GetEN13480Description()->SetMatDinNo(InpText);
    TDataMultiSwitch::SetText(InpText);
}

void TMatDataMultiSwitch::Assign(const QObject* Source) {
    // Sources that are not calculation items are ignored entirely; other items pass on only what
    // the base class assigns, and just another switch adds its description.
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    TDataMultiSwitch::Assign(Source);
    if (auto* s = qobject_cast<const TMatDataMultiSwitch*>(Source))
        GetEN13480Description()->Assign(s->GetEN13480Description());
}

void TMatDataMultiSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    TDataMultiSwitch::SaveToTag(AFile, ATag);
    if (!AFile) return;
    TQorBinaryTag* sub =
        AFile->AddTag(ATag, QStringLiteral("EN13480Description"), nullptr, true, false);
    // Stores the description in effect, so a linked switch writes that of its source into its own
    // tag.
    GetEN13480Description()->SaveToTag(AFile, sub);
}

void TMatDataMultiSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TDataMultiSwitch::LoadFromTag(AFile, ATag);
    if (TQorBinaryTag* sub =
            AFile->FindFirstTag(ATag, QStringLiteral("EN13480Description"), nullptr, false, true))
        GetEN13480Description()->LoadFromTag(AFile, sub);
}

namespace {

// Files and streams create the switch again by its class name.
class TMaterialInterfaceUnit {
public:
    TMaterialInterfaceUnit() { ClassRegistry::RegisterClass(TMatDataMultiSwitch::ClassInfo()); }
    ~TMaterialInterfaceUnit() { ClassRegistry::UnRegisterClass(TMatDataMultiSwitch::ClassInfo()); }
};

// Its constructor registers the class during static initialisation and its destructor removes it
// at the end of the program, so the registry has to be usable at both times.
const TMaterialInterfaceUnit cUnit;

} // namespace
