/*
 * Works out the highest pressure a flange or API 526 valve may see at a given temperature, from
 * shared client tables, hard-coded limits and an optional limit from the caller. Captions and
 * letters are first turned into enum values that serve as array indexes or table keys.
 * CalculateSiPMax sends its input either to the ASME table or to the PN curves, while
 * CalculateAPI526PMax takes the lower of a hard-coded valve limit and the ASME rating. NA marks a
 * missing number throughout, and bool outputs tell why a rating is missing or doubtful. Functions
 * that read the tables hold one lock while they move the cursors.
 */
#include "modulebase/uPressureRating.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "core/database/DBScopes.h"
#include "modulebase/DMPressureRating.h"

#include <QVariantList>

#include <algorithm>
#include <mutex>

namespace uPressureRating {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Absorbs rounding when a temperature that was converted between °C and °F is compared with a
// table point or range end; without it a value exactly on the last point could count as beyond it.
constexpr Extended cEps = 1e-8L;

// The lookups move the cursors of the shared tables.
std::mutex& TableLock() {
    // A non-recursive mutex: a function that holds it must not call another one here that takes
    // it. That is why the dispatching functions do not lock themselves.
    static std::mutex lock;
    return lock;
}

// The position of a caption is the enum value, so captions and enum must keep the same order.
// Entries from NotAvailable onward never match, so the caption of the NA entry cannot be looked up
// as a real one. The comparison is exact and case-sensitive.
template <typename E> E IndexOf(const TCaptions<E>& Names, const QString& Name, E NotAvailable) {
    int i = 0;
    for (const char16_t* n : Names) {
        if (i < int(NotAvailable) && Name == QString::fromUtf16(n)) return E(i);
        ++i;
    }
    return NotAvailable;
}

Extended Interpolate(Extended T, Extended T0, Extended V0, Extended T1, Extended V1) {
    // Two points at the same temperature would divide by zero; the later value wins. Otherwise, T
    // = 150 between (100, 210) and (200, 190) gives 210 - 20 * 50 / 100 = 200.
    if (T1 == T0) return V1;
    return V0 + (V1 - V0) * (T - T0) / (T1 - T0);
}

// A null field becomes NA and not 0, so that callers can tell a gap from a real number.
Extended Value(TClientDataSet* Table, const char* Field) {
    TField* f = Table->FieldByName(QString::fromLatin1(Field));
    return f->IsNull() ? NA() : Extended(f->AsFloat());
}

// The value of a curve at T: the leading point's value at or below its
// temperature, else interpolated up to the earliest point with T ≤ its
// temperature; undefined beyond the last point or without points.
Extended CurveValue(TClientDataSet* Curves, int32_t Curve, Extended T, const char* Field) {
    // Locate puts the cursor on the curve's leading row and the loop walks on from there, so the
    // rows of a curve must be adjacent and ascend by T.
    if (!Curves->Locate(QStringLiteral("CurveID"), Curve)) return NA();
    Extended t0 = Value(Curves, "T"), v0 = Value(Curves, Field);
    if (T <= t0) return v0;
    for (Curves->Next(); !Curves->Eof(); Curves->Next()) {
        // The next curve's rows may follow directly; reading on would interpolate between two
        // different curves.
        if (Curves->FieldByName(QStringLiteral("CurveID"))->AsInteger() != Curve) break;
        const Extended t1 = Value(Curves, "T"), v1 = Value(Curves, Field);
        if (T <= t1 + cEps) return Interpolate(T, t0, v0, t1, v1);
        t0 = t1;
        v0 = v1;
    }
    return NA();
}

// Indexed by teStdClasses, so the order must follow that enum, as must the array in
// ccStdClassesTypicalpmax. Index 1, for example, pairs "class300" with 750 psi.
const char* const cClassFields[] = {"class150", "class300",  "class400",  "class600",
                                    "class900", "class1500", "class2500", "class4500"};

} // namespace

Extended ccStdClassesTypicalpmax(teStdClasses Class) {
    constexpr Extended typical[] = {290, 750, 1000, 1500, 2250, 3750, 6250, 11250};
    return Class < scna ? typical[Class] : NA();
}

teStdPNs StandardPNNo(const QString& Name) {
    return IndexOf(cStdPNs, Name, spna);
}
teStdClasses StandardClassNo(const QString& Name) {
    return IndexOf(cStdClasses, Name, scna);
}
teStdAPI526SpringClasses StandardAPI526SpringClassNo(const QString& Name) {
    return IndexOf(cStdAPI526SpringClasses, Name, scsna);
}
teStdAPI526PilotClasses StandardAPI526PilotClassNo(const QString& Name) {
    return IndexOf(cStdAPI526PilotClasses, Name, scpna);
}

// The letter's position in cAPI526Orifice is the enum value, so both must keep the same order. The
// length check comes first because indexOf would also find an empty string or a run of several
// letters.
teAPI526Orifice API526OrificeNo(const QString& Letter) {
    if (Letter.size() != 1) return aona;
    const int i = QString::fromUtf16(cAPI526Orifice).indexOf(Letter);
    return i < 0 ? aona : teAPI526Orifice(i);
}

// Groups without a case yield ssmna, for which MaterialRange uses its default range and
// SpringLimit applies no material-specific value.
teStdAPI526SpringMaterials StandardAPI526SpringMaterials(int32_t MatGroup) {
    switch (MatGroup) {
    case 1:
        return ssmCarbon;
    case 7:
        return ssmCrMo;
    case 16:
        return ssmAust;
    case 30:
        return ssmNiCo;
    case 43:
        return ssmAlloy20;
    default:
        return ssmna;
    }
}

teStdAPI526PilotMaterials StandardAPI526PilotMaterials(int32_t MatGroup) {
    switch (MatGroup) {
    case 1:
        return spmCarbon;
    case 16:
        return spmAust;
    case 30:
        return spmNiCo;
    case 43:
        return spmAlloy20;
    default:
        return spmna;
    }
}

// T is in °C, the table in °F and psi. With InBar the result is converted to bar and passed
// through AbsolutePressure; without it, it stays the plain psi figure of the table. NoGroup has
// two outcomes: with MatGroup <= 0 PMax still holds the typical pressure of the class, but with a
// group that has no rows PMax is NA.
void CalculateAsmePMax(teStdClasses Class, int32_t MatGroup, Extended T, bool InBar, Extended& PMax,
                       bool& NoGroup, bool& NoClass, bool& OutOfRange) {
    PMax = NA();
    NoGroup = MatGroup <= 0;
    NoClass = Class >= scna;
    OutOfRange = false;
    const Extended TF = MathUtil::Fahrenheit(T);
    if (NoClass) return;
    // An unknown temperature also ends here, with the typical pressure and no flag set if a group
    // was given.
    if (NoGroup || IsNA(TF)) {
        const Extended typical = ccStdClassesTypicalpmax(Class);
        PMax = InBar ? MathUtil::AbsolutePressure(MathUtil::PsiToBar(typical)) : typical;
        return;
    }
    const std::lock_guard<std::mutex> guard(TableLock());
    TClientDataSet* table = DMPressureRating::DataModulePressureRating()->ASMEB165;
    // A group without rows has no rating here: never fall back to the typical pressure.
    if (!table->Locate(QStringLiteral("MatGroupID"), MatGroup)) {
        NoGroup = true;
        return;
    }
    const char* field = cClassFields[Class];
    auto cell = [&] {
        const Extended v = Value(table, field);
        // Empty and zero cells both mean that the class has no rating at that temperature.
        return IsAvail(v) && v > 0 ? v : NA();
    };
    Extended t0 = Value(table, "T"), p0 = cell();
    // Below the first row the rating stays at that row's value; it is not extrapolated upwards.
    if (TF <= t0) {
        PMax = p0;
    } else if (IsAvail(p0)) {
        for (table->Next(); !table->Eof(); table->Next()) {
            if (table->FieldByName(QStringLiteral("MatGroupID"))->AsInteger() != MatGroup) break;
            const Extended t1 = Value(table, "T"), p1 = cell();
            // The first gap ends the range of the class, even if later rows hold values, so
            // nothing is interpolated across it.
            if (IsNA(p1)) break;
            if (TF <= t1 + cEps) {
                PMax = Interpolate(TF, t0, p0, t1, p1);
                break;
            }
            t0 = t1;
            p0 = p1;
        }
    }
    // Reached when T lies beyond the last usable row, and also when the class has no value in the
    // group's first row.
    if (IsNA(PMax)) {
        OutOfRange = true;
        return;
    }
    if (InBar) PMax = MathUtil::AbsolutePressure(MathUtil::PsiToBar(PMax));
}

void CalculateAsmePMax(const QString& ClassName, int32_t MatGroup, Extended T, bool InBar,
                       Extended& PMax, bool& NoGroup, bool& NoClass, bool& OutOfRange) {
    CalculateAsmePMax(StandardClassNo(ClassName), MatGroup, T, InBar, PMax, NoGroup, NoClass,
                      OutOfRange);
}

// Scales PN by the curve's strength value relative to 210: PN 40 with R = 168 gives 40 * 168 / 210
// = 32, which then goes through AbsolutePressure. A missing PN or T returns NA with all flags
// false.
void CalculateSiDin1092PMax(int32_t Curve, Extended T, Extended PN, Extended& PMax, bool& NotFound,
                            bool& NoCreepWarning, bool& AboveMax) {
    PMax = NA();
    NotFound = false;
    NoCreepWarning = false;
    AboveMax = false;
    if (IsNA(PN) || IsNA(T)) return;
    const std::lock_guard<std::mutex> guard(TableLock());
    TDataModulePressureRating* dm = DMPressureRating::DataModulePressureRating();
    TClientDataSet* materials = dm->SIEN1092MaterialRatings;
    if (!materials->Locate(QStringLiteral("CurveID"), Curve)) {
        NotFound = true;
        return;
    }
    const Extended tMin = Value(materials, "tMin"), tMax = Value(materials, "tMax");
    AboveMax = T > tMax + cEps;
    // Set only for materials that carry the mark, and only less than 125 degrees below tMax. With
    // tMax = 500, T = 400 sets it and T = 375 does not.
    NoCreepWarning = !AboveMax &&
                     materials->FieldByName(QStringLiteral("NoSrttWarning"))->AsBoolean() &&
                     tMax - T < 125;
    Extended R = NA();
    if (T <= tMin) {
        // Cancels the divisor below, so up to tMin the full PN applies and the curve is not read.
        R = 210;
    } else if (!AboveMax) {
        R = CurveValue(dm->SIEN1092MaterialRatingCurves, Curve, T, "Rp_Srt");
        if (IsNA(R)) NotFound = true;
    }
    if (IsAvail(R)) PMax = MathUtil::AbsolutePressure(PN * R / 210);
}

// Unlike the EN 1092 path, the curve holds the pressure itself, so PN enters only through its
// caption, as part of the table key.
void CalculateSiOtherDinPMax(const QString& PNName, int32_t DinMaterial, Extended T, Extended& PMax,
                             QString& StandardName, bool& NotFound, bool& AboveMax) {
    PMax = NA();
    AboveMax = false;
    const teStdPNs pn = StandardPNNo(PNName);
    NotFound = pn == spna;
    Extended p = NA();
    if (IsAvail(T) && !NotFound) {
        const std::lock_guard<std::mutex> guard(TableLock());
        TDataModulePressureRating* dm = DMPressureRating::DataModulePressureRating();
        TClientDataSet* materials = dm->SIModStandardMaterialRatings;
        // PNID counts from 1 and the enum from 0, so enum value 0 is looked up as PNID 1.
        // MaterialPNNames subtracts the 1 again.
        if (!materials->Locate(QStringLiteral("MSMatID;PNID"),
                               QVariantList{DinMaterial, int32_t(pn) + 1})) {
            NotFound = true;
        } else {
            StandardName = materials->FieldByName(QStringLiteral("StandardName"))->AsString();
            AboveMax = T > Value(materials, "tmax") + cEps;
            if (!AboveMax) {
                const int32_t curve =
                    materials->FieldByName(QStringLiteral("CurveID"))->AsInteger();
                p = CurveValue(dm->SIModStandardMaterialRatingCurves, curve, T, "p");
                if (IsNA(p)) NotFound = true;
            }
        }
    }
    PMax = MathUtil::AbsolutePressure(p);
    // The name may already have been read when T turns out to be above the maximum or the curve
    // gives nothing; a standard is reported only along with a pressure.
    if (IsNA(PMax)) StandardName.clear();
}

// Lists the PN captions that have a row for the material, in table order and without removing
// duplicates.
QStringList MaterialPNNames(int32_t DinMaterial) {
    QStringList names;
    const std::lock_guard<std::mutex> guard(TableLock());
    TClientDataSet* materials =
        DMPressureRating::DataModulePressureRating()->SIModStandardMaterialRatings;
    // Declared after the lock, so it is destroyed first and its cleanup still runs while the table
    // is locked.
    const DBScopes::TFilterOff all(materials);
    for (materials->First(); !materials->Eof(); materials->Next()) {
        if (materials->FieldByName(QStringLiteral("MSMatID"))->AsInteger() != DinMaterial) continue;
        const int32_t pn = materials->FieldByName(QStringLiteral("PNID"))->AsInteger() - 1;
        // Guards the array index: a PNID of 0 becomes -1 and is skipped.
        if (pn >= 0 && pn < spna) names << QString::fromUtf16(cStdPNs[teStdPNs(pn)]);
    }
    return names;
}

// A positive Curve takes precedence over DinMaterial. With neither, PN itself is the result,
// without any reduction for temperature. StandardName is written only in the DinMaterial branch,
// so the caller must clear it beforehand.
void CalculateSiDinPMax(const QString& PNName, int32_t Curve, int32_t DinMaterial, Extended T,
                        Extended PN, Extended& PMax, QString& StandardName, bool& NoMaterial,
                        bool& NotFound, bool& NoCreepWarning, bool& AboveMax) {
    PMax = NA();
    NotFound = false;
    NoCreepWarning = false;
    AboveMax = false;
    NoMaterial = Curve <= 0 && DinMaterial <= 0;
    if (Curve > 0) {
        CalculateSiDin1092PMax(Curve, T, PN, PMax, NotFound, NoCreepWarning, AboveMax);
        // A curve number without a material row therefore counts as no material, too.
        NoMaterial = NotFound;
    } else if (NoMaterial) {
        PMax = MathUtil::AbsolutePressure(PN);
    } else {
        CalculateSiOtherDinPMax(PNName, DinMaterial, T, PMax, StandardName, NotFound, AboveMax);
    }
}

// The flags depend on Kind. For 2 they are no group, no class, unused (stays false) and out of
// range; otherwise no material, not found, creep warning and above maximum. Flag4 thus means "too
// hot" in the PN case and "no rating at this temperature" in the ASME case.
void CalculateSiPMax(int32_t Kind, const QString& ClassName, int32_t MatGroup, int32_t Curve,
                     int32_t DinMaterial, Extended T, Extended PN, Extended Limit, Extended& PMax,
                     QString& StandardName, bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
    PMax = NA();
    StandardName.clear();
    Flag1 = Flag2 = Flag3 = Flag4 = false;
    // Without a temperature the rating is taken at 20 °C, so the NA branches for T further down
    // are not reached from here.
    if (IsNA(T)) T = 20;
    if (ClassName.isEmpty()) {
        // no rating
    } else if (Kind == 2) {
        CalculateAsmePMax(ClassName, MatGroup, T, true, PMax, Flag1, Flag2, Flag4);
    } else {
        CalculateSiDinPMax(ClassName, Curve, DinMaterial, T, PN, PMax, StandardName, Flag1, Flag2,
                           Flag3, Flag4);
    }
    // Limit caps a rating and also stands in for a missing one, except when Flag4 is set. A rating
    // of 20 with Limit 16 gives 16; no rating gives 16 as well, but NA if the temperature is out
    // of range.
    if (IsAvail(PMax) && IsAvail(Limit))
        PMax = std::min(PMax, Limit);
    else if (IsNA(PMax) && IsAvail(Limit) && !Flag4)
        PMax = Limit;
}

namespace {

struct TRange {
    Extended Min, Max; // °F
};

// Material is a plain int because it holds a value of either material enum; Pilot decides which
// one, so the two must always be passed as a matching pair.
TRange MaterialRange(bool Pilot, int Material) {
    if (Pilot) {
        switch (Material) {
        case spmCarbon:
            return {-20, 500};
        case spmAust:
            return {-450, 500};
        case spmNiCo:
            return {-20, 500};
        case spmAlloy20:
            return {-20, 300};
        default:
            return {-450, 500};
        }
    }
    switch (Material) {
    case ssmCarbon:
        return {-20, 800};
    case ssmCrMo:
        return {800, 1000};
    case ssmAust:
        return {-450, 1000};
    case ssmNiCo:
        return {-20, 900};
    case ssmAlloy20:
        return {-20, 300};
    default:
        return {-450, 1000};
    }
}

// Limits in psi. Combinations without an entry get 6170, a ceiling that leaves the decision to a
// lower ASME rating in the caller.
Extended PilotLimit(teAPI526Orifice o, teStdAPI526PilotClasses c, teStdAPI526PilotMaterials m,
                    int32_t InletCode) {
    // The last argument applies to every material other than carbon and austenitic, including
    // unrecognised ones. The branches that test each material instead let the rest drop through to
    // 6170.
    auto bySteel = [m](Extended carbon, Extended aust, Extended other) {
        return m == spmCarbon ? carbon : m == spmAust ? aust : other;
    };
    switch (o) {
    case aoJ:
        if (c == scp2500) {
            if (m == spmCarbon) return 4620;
            if (m == spmAust) return 4495;
            if (m == spmAlloy20) return 3750;
        }
        break;
    case aoL:
        if (InletCode != 6) break;
        if (c == scp600) return bySteel(1425, 1375, 1150);
        if (c == scp1500) {
            if (m == spmCarbon) return 3630;
            if (m == spmAust) return 3530;
            if (m == spmAlloy20) return 2940;
        }
        break;
    case aoP:
        if (c == scp600 && m == spmNiCo) return 1150;
        break;
    case aoR:
        if (c == scp600) return bySteel(1020, 985, 820);
        break;
    case aoT:
        if (c == scp600) return bySteel(985, 950, 795);
        break;
    default:
        break;
    }
    return 6170;
}

// The limit of a spring-loaded valve; Class may become scs150 (alloy 20).
Extended SpringLimit(teAPI526Orifice o, teStdAPI526SpringClasses& c, teStdAPI526SpringMaterials m,
                     Extended TF) {
    // Stays in force wherever no branch below assigns a value; the ASME rating then usually
    // decides, since the caller takes the lower of the two.
    Extended L = 6000;
    // Must come before the limits are chosen, as they depend on the class. Since c is a reference,
    // the caller sees the change and renames the class.
    if (m == ssmAlloy20 && c == scs300L) c = scs150;
    if (c == scs300L) {
        // Relies on the orifice enum ascending with the letters, so that this covers everything up
        // to P.
        if (o <= aoP) {
            if (m == ssmCarbon)
                L = 285;
            else if (m == ssmAust)
                L = 275;
            else if (m == ssmNiCo)
                L = 230;
        } else if (o == aoQ) {
            // The nickel limit falls by 0.25 psi per °F above 800: at 900 °F, the top of its
            // range, it is 165 - 25 = 140.
            if (m == ssmCarbon || m == ssmAust)
                L = 165;
            else if (m == ssmNiCo)
                L = TF <= 800 ? 165 : 165 - 0.25L * (TF - 800);
        } else if (o == aoR) {
            L = 100;
        } else {
            L = 65;
        }
    }
    // Cold austenitic valves use their own table instead of the general one further down. A class
    // that is not listed keeps the L it has so far: for 300L with orifice P, 275 becomes 175, but
    // with orifice D it stays 275.
    if (m == ssmAust && TF < -75) {
        auto byClass = [c, &L](std::initializer_list<std::pair<teStdAPI526SpringClasses, int>> t) {
            for (const auto& [cls, v] : t)
                if (cls == c) L = v;
        };
        switch (o) {
        case aoD:
        case aoE:
            byClass({{scs2500, 4000}});
            break;
        case aoF:
            byClass({{scs1500, 2200}, {scs2500, 3400}});
            break;
        case aoG:
            byClass({{scs1500, 2450}, {scs2500, 2600}});
            break;
        case aoH:
            byClass({{scs900, 1485}, {scs1500, 1600}});
            break;
        case aoJ:
            byClass({{scs300, 500}, {scs600, 625}, {scs900, 800}, {scs1500, 800}});
            break;
        // Class 600 takes the lower of the two values that sources give (600, 750).
        case aoK:
            byClass({{scs300, 525}, {scs600, 600}, {scs900, 600}});
            break;
        case aoL:
            byClass({{scs300, 535}, {scs600, 535}, {scs900, 700}});
            break;
        case aoM:
            byClass({{scs300, 525}, {scs600, 600}});
            break;
        case aoN:
            byClass({{scs300, 450}, {scs600, 500}});
            break;
        case aoP:
            byClass({{scs150, 175}, {scs300L, 175}, {scs300, 300}, {scs600, 480}});
            break;
        case aoQ:
            byClass({{scs150, 165}, {scs300, 250}, {scs600, 300}});
            break;
        case aoR:
            byClass({{scs150, 55}, {scs300L, 55}, {scs300, 150}, {scs600, 200}});
            break;
        case aoT:
            byClass({{scs150, 50}, {scs300L, 50}, {scs300, 65}});
            break;
        default:
            break;
        }
    } else if (c != scs300L) {
        // 300L never gets here, because its limits were settled above and would be overwritten.
        const bool crMo = m == ssmCrMo, aust = m == ssmAust;
        switch (o) {
        case aoF:
            if (c == scs2500) L = 5000;
            break;
        case aoG:
            if (c == scs2500) L = aust ? 3600 : 3705;
            break;
        case aoH:
            if (c == scs1500) L = 2750;
            break;
        case aoJ:
            if (c == scs1500) L = aust ? 2750 : 2700;
            break;
        case aoK:
            if (c == scs1500) L = 2220;
            break;
        case aoL:
            if ((c == scs900 || c == scs1500) && m != ssmNiCo)
                L = 1500;
            else if (c == scs600 && (m == ssmCarbon || crMo || aust))
                L = 1000;
            break;
        case aoM:
            if (c == scs900)
                L = 1100;
            else if (c == scs600)
                L = crMo ? 1000 : 1100;
            break;
        case aoN:
            if (c == scs600 || c == scs900) L = 1000;
            break;
        case aoP:
            if (c == scs600 || c == scs900)
                L = 1000;
            else if (c == scs300)
                L = 525;
            break;
        case aoQ:
            if (c == scs600)
                L = 600;
            else if (c == scs300)
                L = crMo ? 165 : 300;
            else if (c == scs150)
                L = 165;
            break;
        case aoR:
            if (c == scs600)
                L = 300;
            else if (c == scs300)
                L = crMo ? 100 : 230;
            else if (c == scs150)
                L = 100;
            break;
        case aoT:
            // The chrome-moly terms count from 800 °F, the lower end of that material's range, to
            // which the caller raises TF; they can therefore not exceed 300 and 120. At 1000 °F
            // they give 300 - 85 = 215 and 120 - 20 = 100.
            if (c == scs600)
                L = crMo ? 300 - 0.425L * (TF - 800) : 300;
            else if (c == scs300)
                L = crMo ? 120 - 0.1L * (TF - 800) : 120;
            else if (c == scs150)
                L = 65;
            break;
        default:
            break;
        }
    }
    return L;
}

} // namespace

// Kind 2 means a pilot-operated valve, any other a spring-loaded one. ClassName is also an output:
// it can come back changed for spring-loaded valves. TMin and TMax are filled even if no pressure
// can be given.
void CalculateAPI526PMax(int32_t Kind, QString& ClassName, int32_t MatGroup, const QString& Orifice,
                         int32_t InletCode, Extended T, Extended Limit, Extended OutsideTMin,
                         Extended OutsideTMax, Extended& PMax, Extended& TMin, Extended& TMax) {
    const bool pilot = Kind == 2;
    const teAPI526Orifice o = API526OrificeNo(Orifice);
    const int material = pilot ? int(StandardAPI526PilotMaterials(MatGroup))
                               : int(StandardAPI526SpringMaterials(MatGroup));
    const TRange range = MaterialRange(pilot, material);
    Extended TF = MathUtil::Fahrenheit(IsNA(T) ? Extended(20) : T);
    // Colder temperatures are rated as if at the lower end of the range, so only the upper end can
    // rule a valve out. Chrome-moly at 500 °F, for instance, is treated as 800 °F.
    TF = std::max(TF, range.Min);
    Extended L = NA(), A = NA();
    if (range.Min <= TF + cEps && TF <= range.Max + cEps) {
        if (pilot) {
            L = PilotLimit(o, StandardAPI526PilotClassNo(ClassName),
                           teStdAPI526PilotMaterials(material), InletCode);
        } else {
            teStdAPI526SpringClasses c = StandardAPI526SpringClassNo(ClassName);
            const teStdAPI526SpringClasses given = c;
            L = SpringLimit(o, c, teStdAPI526SpringMaterials(material), TF);
            // Written back only on a real change, so that a caption that was not recognised stays
            // as the caller gave it.
            if (c != given) ClassName = QString::fromUtf16(cStdAPI526SpringClasses[c]);
            // The ASME lookup below knows no 300L, so the name must become plain 300 first; the
            // special limit for 300L is already in L.
            if (c == scs300L) ClassName = QString::fromUtf16(cStdClasses[sc300]);
        }
        bool noGroup = false, noClass = false, outOfRange = false;
        // Asks for psi, so that A can be compared with L. The temperature goes back to °C because
        // the callee converts it itself.
        CalculateAsmePMax(ClassName, MatGroup, MathUtil::DegFToDegC(TF), false, A, noGroup, noClass,
                          outOfRange);
    }
    PMax = NA();
    if (IsAvail(L) && IsAvail(A)) {
        // L = 1000 and A = 1480 give 1000 psi, converted afterwards. Limit is applied only then,
        // as it must be in the same unit as PMax.
        PMax = MathUtil::AbsolutePressure(MathUtil::PsiToBar(std::min(L, A)));
        if (IsAvail(Limit)) PMax = std::min(PMax, Limit);
    }
    // The outside minimum replaces that of the material outright, whereas the outside maximum can
    // only lower it: with 500 °F = 260 °C, an outside 200 gives 200 and an outside 300 leaves 260.
    TMin = IsAvail(OutsideTMin) ? OutsideTMin : MathUtil::DegFToDegC(range.Min);
    TMax = MathUtil::DegFToDegC(range.Max);
    if (IsAvail(OutsideTMax)) TMax = std::min(TMax, OutsideTMax);
}

} // namespace uPressureRating
