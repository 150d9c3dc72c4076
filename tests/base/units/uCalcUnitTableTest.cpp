/*
 * Checks the content of the conversion table CConvert against the rules that lookups and
 * conversions rely on, and against known figures. Loops run over the 83 quantities and read the
 * table mostly through TQuantityArray and CalcUnit. The tests fix which unit stands first, which
 * unit numbers other code may name, how pressure units pair with pressure drop units and which
 * quantities start hidden. They expect the table in its starting state, so a test that changes a
 * default unit, a factor or a hide flag must put it back.
 */
#include "base/units/uCalcUnitTable.h"
#include "base/declarations/uWSConst.h"
#include "base/units/CalcUnit.h"

#include <QSet>
#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uCalcUnitTableTest {

using uCalcUnitTable::CConvert;
using uCalcUnitTable::cQuantityCount;

namespace {

TQuantity Q(int q) {
    return static_cast<TQuantity>(q);
}

QString UnitName(TQuantity q, int u) {
    return TQuantityArray::GetUnitName(q, u);
}

// The value in the named unit converted to the basic unit.
Extended ToBasic(TQuantity q, const QString& unitName, Extended value) {
    // Looked up by name, so the cases below do not depend on the order of the units. The answer
    // may be 41 for the SI unit, as with K, and the conversion takes that number too.
    const int u = TQuantityArray::UnitByName(q, unitName);
    // ASSERT would return without a value and so works only in void functions. After an unknown
    // name the function therefore goes on with a negative unit number.
    EXPECT_GE(u, 0) << unitName.toStdString();
    return CalcUnit::GetBasicUnitValue(value, u, q);
}

// The allowed deviation scales with b, the expected value: for 1000 and a tolerance of 1E-15 it is
// 1E-12. The order of the arguments therefore matters. A NaN fails the comparison and never counts
// as equal.
bool RelativelyEqual(Extended a, Extended b, Extended tolerance) {
    // Zero gives no scale, so the tolerance then counts as an absolute one.
    if (b == 0) return std::fabs(a) <= tolerance;
    return std::fabs(a - b) <= tolerance * std::fabs(b);
}

} // namespace

TEST(uCalcUnitTable, EveryQuantityHasUniqueNameAndBasicUnitFirst) {
    // Holds the names in lower case, because QuantityByName ignores case and could not tell apart
    // two names that differ in case alone.
    QSet<QString> names;
    for (int q = 0; q < cQuantityCount; ++q) {
        const QString name = TQuantityArray::GetQuantityName(Q(q));
        ASSERT_FALSE(name.isEmpty()) << q;
        EXPECT_FALSE(names.contains(name.toLower())) << name.toStdString();
        names.insert(name.toLower());
        EXPECT_GE(TQuantityArray::GetCount(Q(q)), 1) << q;
        // Unit 0 is the basic unit and must convert to itself, v * 1 + 0.
        EXPECT_EQ(TQuantityArray::GetFactor(Q(q), 0), 1) << q;
        EXPECT_EQ(TQuantityArray::GetTerm(Q(q), 0), 0) << q;
        EXPECT_FALSE(CalcUnit::GetSIUnit(Q(q)).isEmpty()) << q;
        EXPECT_LT(TQuantityArray::GetLowerBound(Q(q)), TQuantityArray::GetUpperBound(Q(q))) << q;
        // Index repeats the position in the array, so a quantity moved within the table needs a
        // new Index as well.
        EXPECT_EQ(CConvert[q].Index, q);
        // Holds as long as no earlier test leaves another default behind; the test that stores 77
        // for qMass writes 0 back for this reason.
        EXPECT_EQ(TQuantityArray::GetDefaultUnit(Q(q)), 0);
    }
    EXPECT_EQ(TQuantityArray::GetQuantityCount(), 83);
}

TEST(uCalcUnitTable, UnitNamesAreUniqueAndFoundByName) {
    for (int q = 0; q < cQuantityCount; ++q) {
        const TCalcUnits units(Q(q));
        const QString si = UnitName(Q(q), 41);
        QSet<QString> seen;
        for (int u = 0; u < TQuantityArray::GetCount(Q(q)); ++u) {
            const QString name = UnitName(Q(q), u);
            // Names must differ by more than case, because UnitNoByName ignores it: mPa and MPa
            // could not both stand in one quantity.
            EXPECT_FALSE(seen.contains(name.toLower())) << q << " " << name.toStdString();
            seen.insert(name.toLower());
            EXPECT_EQ(units.UnitNoByName(name), u) << name.toStdString();
            // The SI unit wins when it has the same name.
            EXPECT_EQ(TQuantityArray::UnitByName(Q(q), name), name == si ? 41 : u)
                << q << " " << name.toStdString();
            // For such a name the two lookups give different numbers, as with K, which is unit 1
            // for UnitNoByName and 41 for UnitByName. Both entries must then convert alike, or the
            // result would depend on the lookup used.
            if (name == si) {
                EXPECT_EQ(TQuantityArray::GetFactor(Q(q), u), TQuantityArray::GetFactor(Q(q), 41));
                EXPECT_EQ(TQuantityArray::GetTerm(Q(q), u), TQuantityArray::GetTerm(Q(q), 41));
            }
        }
        // Holds too for an SI unit that is not among the table units, such as Pa for qPressureBar,
        // where the table names end in (a) or (g).
        EXPECT_EQ(TQuantityArray::UnitByName(Q(q), si), 41) << q;
    }
}

TEST(uCalcUnitTable, RoundTripThroughBasicUnitForEveryUnit) {
    // Small values only for units without a term: a gauge unit keeps the
    // ambient pressure in its basic value, which limits the digits of 0.001 Pa(g).
    const Extended values[] = {1, -7.25L, 123.456L, 1E6L, 98765.4321L, 0.001L};
    for (int q = 0; q < cQuantityCount; ++q) {
        TCalcUnits units(Q(q));
        for (int u = 0; u <= 41; ++u) {
            // Jumps from the end of the table units to the SI unit, over the slots between: for
            // temperature u takes the values 0, 1, 2, 3 and 41.
            if (u == TQuantityArray::GetCount(Q(q))) u = 41;
            units.SetCalcUnit(u);
            for (Extended v : values) {
                if (v < 0.01L && units.S() != 0) continue;
                // There and back in three ways: from the unit over the basic value, from the basic
                // value over the unit, and from the unit over the SI value. ConvertToUnit is the
                // step that leads to the basic value.
                const Extended back = units.ConvertToBasic(units.ConvertToUnit(v));
                EXPECT_TRUE(RelativelyEqual(back, v, 1E-12L))
                    << q << " " << UnitName(Q(q), u).toStdString() << " " << double(v);
                const Extended basicBack = units.ConvertToUnit(units.ConvertToBasic(v));
                EXPECT_TRUE(RelativelyEqual(basicBack, v, 1E-12L))
                    << q << " " << UnitName(Q(q), u).toStdString() << " " << double(v);
                const Extended siBack = units.ConvertSIToUnit(units.ConvertToSI(v));
                EXPECT_TRUE(RelativelyEqual(siBack, v, 1E-12L))
                    << q << " " << UnitName(Q(q), u).toStdString() << " " << double(v);
            }
        }
    }
}

// Exact definitions of the units (NIST SP 811, appendix B).
TEST(uCalcUnitTable, KnownConversionsHold) {
    // A value in the named unit and the basic value it must give. Cases with 0 on one side test
    // the term: 0 psi(g) is 1.01325 bar, and 32 °F is 0 °C.
    struct TCase {
        TQuantity q;
        const char16_t* unit;
        Extended value;
        Extended basic;
    };
    // Some figures can be followed by hand: 1000 l/min are 60 m³/h, and 24 bbl/d are one barrel
    // per hour. °F stands under two quantities: 100 °F as a temperature is 68 * 5/9 = 37.78, while
    // 9 °F as a difference is 9 * 5/9 = 5, with no term.
    const TCase cases[] = {
        {qPressureBar, u"psi(a)", 1, 0.068947572931683613367226734453L},
        {qPressureBar, u"psi(g)", 0, 1.01325L},
        {qPressureBar, u"bar(g)", 1, 2.01325L},
        {qPressureBar, u"atm(a)", 1, 1.01325L},
        {qPressureBar, u"kgf/cm²(a)", 1, 0.980665L},
        {qPressureBar, u"Torr(a)", 760, 1.01325L},
        {qPressureBar, u"inHg(a)", 1, 0.03386388640341L},
        {qPressureBar, u"mmH2O(a)", 1, 9.80665E-5L},
        {qPressureBar, u"inH2O(a)", 1, 2.4908891E-3L},
        {qPressureMBar, u"bar(a)", 1, 1000},
        {qPressureMBar, u"mbar(g)", 0, 1013.25L},
        {qPressureDropBar, u"psi", 1, 0.068947572931683613367226734453L},
        {qPressureDropMBar, u"Pa", 100, 1},
        {qTemperature, u"°F", 100, 37.777777777777777777777777777778L},
        {qTemperature, u"°F", 32, 0},
        {qTemperature, u"K", 0, -273.15L},
        {qTemperature, u"°R", 491.67L, 0},
        {qTemperatureDifference, u"°F", 9, 5},
        {qVolumeFlowrate, u"US gpm", 1, 0.22712470704L},
        {qVolumeFlowrate, u"ft³/min", 1, 1.69901079552L},
        {qVolumeFlowrate, u"l/min", 1000, 60},
        {qVolumeFlowrate, u"bbl/d", 24, 0.158987294928L},
        {qKvCv, u"Cv", 1.15609922074612L, 1},
        {qKvCv, u"Av", 1, 36000},
        {qMassFlowrate, u"lb/h", 1, 0.45359237L},
        {qMassFlowrate, u"t/h", 1, 1000},
        {qMassFlowrate, u"kg/s", 1, 3600},
        {qNominalDiameter, u"inch", 2, 50.8L},
        {qLengthM, u"ft", 1, 0.3048L},
        {qForce, u"lbf", 1, 4.4482216152605L},
        {qForce, u"kgf", 1, 9.80665L},
        {qDensity, u"lb/ft³", 1, 16.018463373960139579655070654557L},
        {qDynamicViscosity, u"cP", 1, 0.001L},
        {qKinematicViscosity, u"cSt", 1, 1E-6L},
        {qPower, u"hp", 1, 0.74569987158227022L},
        {qHeatPower, u"W", 1, 3.6L},
        {qHeatPower, u"Btu/h", 1, 1.05505585262L},
        {qEnthalpy, u"Btu/lb", 1, 2.326L},
        {qHeatCapacity, u"Btu/(lb·°F)", 1, 4.1868L},
        {qHeatTransferCoefficient, u"Btu/(h·ft²·°F)", 1, 5.6782633411134877825311206178L},
        {qTorque, u"lbf·ft", 1, 1.3558179483314004L},
        {qVolume, u"bbl", 1, 0.158987294928L},
        {qMassFlux, u"lb/(s·ft²)", 1, 4.882427636383050544L},
        {qModulusOfElasticity, u"kN/mm²", 210, 210000},
        {qModulusOfElasticity, u"ksi", 1, 6.894757293168361337L},
        {qSpecHumidity, u"gr/lb", 7, 1},
        {qPortion, u"-", 0.25L, 25},
        {qAngle, u"rad", 3.14159265358979323846264338327950L, 180},
        {qTimeMon, u"a", 1, 12},
        {qTimeH, u"a", 1, 8760},
        {qSpeed, u"1/s", 1, 60},
    };
    for (const TCase& c : cases) {
        // Called without a length, fromUtf16 reads up to the closing zero, which the u literals
        // have.
        const QString unit = QString::fromUtf16(c.unit);
        const Extended basic = ToBasic(c.q, unit, c.value);
        // The tolerance is relative, about 7E-17 for the 0.0689... of psi; where 0 is expected it
        // is an absolute 1E-15.
        EXPECT_TRUE(RelativelyEqual(basic, c.basic, 1E-15L))
            << unit.toStdString() << ": " << static_cast<double>(basic) << " instead of "
            << static_cast<double>(c.basic);
    }
    // The figures as commonly quoted.
    EXPECT_NEAR(double(ToBasic(qPressureBar, QStringLiteral("psi(a)"), 1)), 0.0689475729, 1E-10);
    // The direction opposite to the Cv case in the list: a Kv of 1 is a Cv of about 1.156.
    EXPECT_NEAR(double(CalcUnit::GetUnitValue(1, 1, qKvCv)), 1.156, 5E-4);
}

// Unit numbers that other parts of the system name directly.
TEST(uCalcUnitTable, FixedUnitNumbersAgreeWithTheirUsers) {
    // A unit number is the place in the table, so a unit inserted further up shifts those after it
    // and breaks the numbers checked here. The stored lists of recent units hold such numbers as
    // well.
    EXPECT_EQ(UnitName(qTemperature, 0), QStringLiteral("°C"));
    EXPECT_EQ(UnitName(qTemperature, 1), QStringLiteral("K"));
    EXPECT_EQ(UnitName(qTemperature, 2), QStringLiteral("°F"));
    EXPECT_EQ(UnitName(qPressureBar, 0), QStringLiteral("bar(a)"));
    EXPECT_EQ(UnitName(qPressureBar, 13), QStringLiteral("psi(a)"));
    EXPECT_EQ(UnitName(qPressureBar, 18), QStringLiteral("bar(g)"));
    EXPECT_EQ(UnitName(qPressureMBar, 0), QStringLiteral("mbar(a)"));
    EXPECT_EQ(UnitName(qPressureDropBar, 0), QStringLiteral("bar"));
    EXPECT_EQ(UnitName(qPressureDropMBar, 0), QStringLiteral("mbar"));
    EXPECT_EQ(UnitName(qKvCv, 0), QStringLiteral("Kv"));
    EXPECT_EQ(UnitName(qKvCv, 1), QStringLiteral("Cv"));
    EXPECT_EQ(TQuantityArray::GetFactor(qKvCv, 2), 1); // a Kv unit: captions stay "Kvs"
    EXPECT_EQ(UnitName(qNominalDiameter, 0), QStringLiteral("mm"));
    EXPECT_EQ(UnitName(qNominalDiameter, 1), QStringLiteral("inch"));
    EXPECT_EQ(TQuantityArray::GetCount(qNominalDiameter), 2);
    EXPECT_EQ(UnitName(qLengthMM, 2), QStringLiteral("inch"));
    EXPECT_EQ(UnitName(qModulusOfElasticity, 3), QStringLiteral("kN/mm²"));
    EXPECT_EQ(UnitName(qDynamicViscosity, 1), QStringLiteral("mPa·s"));
    // These quantities have the sign - as their one unit, so there is nothing to choose or
    // convert.
    for (TQuantity q : {qNoUnit, qNoUnitPositive, qInteger, qDateTime, qFixedPortion}) {
        EXPECT_EQ(TQuantityArray::GetCount(q), 1) << q;
        EXPECT_EQ(UnitName(q, 0), QStringLiteral("-"));
    }
    // The US standard conditions use temperature unit 2 and pressure unit 13.
    EXPECT_NEAR(double(CalcUnit::GetBasicUnitValue(60, 2, qTemperature)), 15.5555555555555556,
                1E-13);
    // 14.696 is a rounded figure that gives about 1.0132535, hence the wide tolerance; 60 °F is 28
    // * 5/9 and can be checked far more closely.
    EXPECT_NEAR(double(CalcUnit::GetBasicUnitValue(14.696L, 13, qPressureBar)), 1.01325, 1E-5);
}

// Pressures and pressure differences are coupled through their unit names:
// the name without its three-character suffix, and the name plus "(a)" or "(g)".
TEST(uCalcUnitTable, PressureUnitsPairByName) {
    const std::pair<TQuantity, TQuantity> pairs[] = {{qPressureBar, qPressureDropBar},
                                                     {qPressureMBar, qPressureDropMBar}};
    for (auto [pressure, drop] : pairs) {
        const TCalcUnits dropUnits(drop);
        const TCalcUnits pressureUnits(pressure);
        const int count = TQuantityArray::GetCount(pressure);
        // A pressure drop unit has two partners, an absolute and a gauge one. With 18 drop units
        // the absolute units stand at 0 to 17 and the gauge units at 18 to 35 in the same order;
        // in qPressureBar psi(a) is 13 and psi(g) is 31.
        EXPECT_EQ(count, 2 * TQuantityArray::GetCount(drop));
        for (int u = 0; u < count; ++u) {
            const QString name = UnitName(pressure, u);
            const QString suffix = name.right(3);
            EXPECT_TRUE(suffix == u"(a)" || suffix == u"(g)") << name.toStdString();
            // Taking three characters off turns psi(g) into psi, which must be the name of a drop
            // unit.
            const int d = dropUnits.UnitNoByName(name.chopped(3));
            // Ends the test on failure, because d serves as a unit number just below.
            ASSERT_GE(d, 0) << name.toStdString();
            // The term cancels out in a difference of two pressures, so a drop needs the factor
            // alone, and it must be the same one.
            EXPECT_EQ(TQuantityArray::GetFactor(pressure, u), TQuantityArray::GetFactor(drop, d));
            // pn is the ambient pressure in bar, 1.01325. The basic unit of qPressureMBar is mbar,
            // so the term of its gauge units is 1013.25.
            const Extended ambient =
                pressure == qPressureBar ? uWSConst::cPhysics.pn : uWSConst::cPhysics.pn * 1000;
            EXPECT_TRUE(RelativelyEqual(TQuantityArray::GetTerm(pressure, u),
                                        suffix == u"(g)" ? ambient : 0, 1E-18L))
                << name.toStdString();
        }
        for (int d = 0; d < TQuantityArray::GetCount(drop); ++d) {
            EXPECT_EQ(pressureUnits.UnitNoByName(UnitName(drop, d) + QStringLiteral("(a)")), d);
            // The distance of 18 equals the number of drop units. One more of them would move the
            // gauge units, so this number and code that names gauge units would have to follow.
            EXPECT_EQ(pressureUnits.UnitNoByName(UnitName(drop, d) + QStringLiteral("(g)")),
                      d + 18);
        }
    }
}

TEST(uCalcUnitTable, PropertyQuantitiesStartHidden) {
    const TQuantity hidden[] = {qQuotPT,
                                qJouleThomson,
                                qQuotPRho,
                                qQuotRhoT,
                                qSpecificVolume,
                                qMolarMass,
                                qThrottlingCoeff,
                                qSecondVirialCoeff,
                                qThirdVirialCoeff,
                                qMolarDensity,
                                qMolarVolume,
                                qMolarEntropy,
                                qMolarEnthalpy,
                                qMolarHeatCapacity,
                                qMolarThrottlingCoeff,
                                qMolarSecondVirialCoeff,
                                qMolarThirdVirialCoeff,
                                qMolarQuotRhoT,
                                qMolarQuotPRho};
    int count = 0;
    for (int q = 0; q < cQuantityCount; ++q)
        count += TQuantityArray::GetHide(Q(q)) ? 1 : 0;
    // With 19 hidden quantities in total and the 19 of the list found hidden below, no other
    // quantity can be hidden. A change to the list needs this number changed with it.
    EXPECT_EQ(count, 19);
    for (TQuantity q : hidden)
        EXPECT_TRUE(TQuantityArray::GetHide(q)) << q;

    // The flags lie in the shared table, so the quantities are shown and then hidden again, which
    // brings back the starting state.
    TQuantityArray::SetHide(hidden, false);
    EXPECT_FALSE(TQuantityArray::GetHide(qMolarMass));
    TQuantityArray::SetHide(hidden, true);
    EXPECT_TRUE(TQuantityArray::GetHide(qMolarMass));
}

TEST(uCalcUnitTable, AsmeOrderPutsUsUnitsFirst) {
    for (int q = 0; q < cQuantityCount; ++q) {
        QSet<int> iso, asme;
        const int count = TQuantityArray::GetCount(Q(q));
        for (int u = 0; u < count; ++u) {
            // The ISO index equals the place in the table, so a list in ISO order has the same
            // order as the table itself.
            EXPECT_EQ(CConvert[q].Constants[u].IndexISO, u);
            // IndexASME is a place in the list and not a unit number: °C, K, °F and °R have 2, 3,
            // 0 and 1, which gives the order °F, °R, °C, K.
            asme.insert(CConvert[q].Constants[u].IndexASME);
        }
        // A set drops duplicates, so a size equal to count means that no place is given twice;
        // together with the range check below no place stays empty.
        EXPECT_EQ(asme.size(), count) << q; // a permutation of 0..count-1
        for (int i : asme)
            EXPECT_TRUE(i >= 0 && i < count);
    }
    EXPECT_EQ(CConvert[qPressureBar].Constants[13].IndexASME, 1); // after inH2O(a)
    EXPECT_EQ(CConvert[qTemperature].Constants[2].IndexASME, 0);
}

} // namespace uCalcUnitTableTest
