/*
 * Checks the conversion of values between units, and the name lookups and lists built on the same
 * unit table. A quantity has a basic unit 0, further units with a factor F and a term S, and an SI
 * unit under the number 41; a value v in a unit has the basic value v * F + S. TCalcUnits converts
 * with a unit chosen beforehand by SetCalcUnit, while TQuantityArray and the CalcUnit functions
 * get the unit numbers with the call. Some tests change state that the whole process shares, such
 * as CConvert, the translator and the preferred standard, and put it back before they end.
 */
#include "base/units/CalcUnit.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/units/uCalcUnitTable.h"

#include <cmath>
#include <limits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CalcUnitTest {

using MathUtil::NA;
using uCalcUnitTable::CConvert;
using uCalcUnitTable::cQuantityCount;

namespace {

TQuantity Q(int q) {
    return static_cast<TQuantity>(q);
}

// Sets a translator for the life of the object.
class TTranslatorScope {
public:
    // The end of the scope sets nullptr and does not bring back a translator set earlier, so two
    // scopes must not overlap.
    explicit TTranslatorScope(Rtl::TTranslator t) { Rtl::SetTranslator(std::move(t)); }
    ~TTranslatorScope() { Rtl::SetTranslator(nullptr); }
};

// Gives the unit numbers in list order, so that an order can be compared with plain numbers. Every
// line must carry a TRefUnit as its object, since the pointer is used without a check.
std::vector<int> Numbers(const TStringList& list) {
    std::vector<int> result;
    for (int i = 0; i < list.Count(); ++i)
        result.push_back(static_cast<TRefUnit*>(list.Objects(i))->Number());
    return result;
}

// The caller owns the TRefUnit objects of a filled list. They are deleted before Clear, because
// afterwards the pointers can no longer be reached through the list.
void FreeObjects(TStringList& list) {
    for (int i = 0; i < list.Count(); ++i)
        delete list.Objects(i);
    list.Clear();
}

} // namespace

// NA must come out as exactly NA, not as a number or another NaN. The failure text gives the
// quantity and the unit number.
TEST(CalcUnit, UndefinedValuePassesEveryConversionUnchanged) {
    for (int q = 0; q < cQuantityCount; ++q) {
        TCalcUnits units(Q(q));
        for (int u = 0; u < TQuantityArray::GetCount(Q(q)); ++u) {
            units.SetCalcUnit(u);
            EXPECT_TRUE(MathUtil::IsNAExact(units.ConvertToUnit(NA()))) << q << " " << u;
            EXPECT_TRUE(MathUtil::IsNAExact(units.ConvertToBasic(NA()))) << q << " " << u;
            EXPECT_TRUE(MathUtil::IsNAExact(units.ConvertToSI(NA())));
            EXPECT_TRUE(MathUtil::IsNAExact(units.ConvertSIToUnit(NA())));
            EXPECT_TRUE(MathUtil::IsNAExact(TQuantityArray::ConvertFromTo(Q(q), NA(), u, 0)));
        }
    }
}

// ConvertToBasic computes (basic value - S) / F. With a term the subtraction can leave a rounding
// residue, so a tiny result becomes 0: for kelvin, -273.15 + 1E-13 would give about 1E-13 and is
// snapped, while 1E-11 stays.
TEST(CalcUnit, ConvertToBasicSnapsToZero) {
    TCalcUnits kelvin(qTemperature);
    kelvin.SetCalcUnit(1);
    // The figures below hold only for F = 1 and S = -273.15, so a changed table entry ends the
    // test here.
    ASSERT_EQ(kelvin.F(), 1);
    ASSERT_EQ(kelvin.S(), -273.15L);
    EXPECT_EQ(kelvin.ConvertToBasic(0), 273.15L);
    EXPECT_EQ(kelvin.ConvertToUnit(273.15L), 0);
    const Extended nearZero = kelvin.ConvertToBasic(-273.15L + 1E-13L);
    EXPECT_EQ(nearZero, 0);
    // A negative zero also compares equal to 0, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(nearZero));
    EXPECT_NE(kelvin.ConvertToBasic(-273.15L + 1E-11L), 0);

    // 0 bar(g) is the ambient pressure; no residue on the way back.
    TCalcUnits gauge(qPressureBar);
    gauge.SetCalcUnit(18);
    EXPECT_EQ(gauge.ConvertToBasic(gauge.ConvertToUnit(0)), 0);

    // Without a term small values stay.
    TCalcUnits bar(qPressureBar);
    EXPECT_EQ(bar.ConvertToBasic(1E-13L), 1E-13L);
}

TEST(CalcUnit, DirectionsOfTheConversions) {
    TCalcUnits f(qTemperature);
    // Unit 2 is °F with F = 5/9 and S = -32 * 5/9, so 212 gives 117.78 - 17.78 = 100.
    f.SetCalcUnit(2);
    // ConvertToUnit takes a value in the chosen unit and gives the basic value.
    EXPECT_NEAR(double(f.ConvertToUnit(212)), 100, 1E-13);
    EXPECT_NEAR(double(f.ConvertToBasic(100)), 212, 1E-13);
    EXPECT_NEAR(double(f.ConvertToSI(32)), 273.15, 1E-12);
    EXPECT_NEAR(double(f.ConvertSIToUnit(273.15L)), 32, 1E-12);

    // The same directions with the unit number passed in the call: GetBasicUnitValue matches
    // ConvertToUnit, and GetUnitValue matches ConvertToBasic.
    EXPECT_NEAR(double(CalcUnit::GetBasicUnitValue(212, 2, qTemperature)), 100, 1E-13);
    EXPECT_NEAR(double(CalcUnit::GetUnitValue(100, 2, qTemperature)), 212, 1E-13);
    // Unit 13 is psi(a): 1 psi is 0.0689... bar, which is 6894.757... in the SI unit Pa.
    EXPECT_NEAR(double(CalcUnit::GetSIValue(1, 13, qPressureBar)), 6894.757293168361, 1E-9);
    EXPECT_EQ(CalcUnit::GetSIUnit(qPressureBar), QStringLiteral("Pa"));

    // 1 psi(a) in bar(g): 0.0689... - 1.01325.
    EXPECT_NEAR(double(TQuantityArray::ConvertFromTo(qPressureBar, 1, 13, 18)),
                0.0689475729316836 - 1.01325, 1E-15);
    EXPECT_NEAR(double(TQuantityArray::ConvertFromTo(qKvCv, 1, 0, 1)), 1.15609922074612, 1E-15);
}

// The interfaces report a failed calculation differently: ConvertToUnit and ConvertToBasic answer
// with NA, while ConvertFromTo throws. Code that changes from one to the other must change its
// error handling too.
TEST(CalcUnit, ArithmeticFailures) {
    // Overflow: a value in MPa beyond the extended range.
    TCalcUnits mpa(qPressureBar);
    mpa.SetCalcUnit(5);
    // One MPa is 10 bar, so half of the largest value times 10 no longer fits.
    const Extended huge = std::numeric_limits<Extended>::max() / 2;
    EXPECT_TRUE(MathUtil::IsNAExact(mpa.ConvertToUnit(huge)));
    EXPECT_THROW(TQuantityArray::ConvertFromTo(qPressureBar, huge, 5, 0), EOverflow);
    EXPECT_TRUE(
        MathUtil::IsNAExact(mpa.ConvertToBasic(std::numeric_limits<Extended>::quiet_NaN())));
    // A quiet NaN is not taken for NA: NA passes ConvertFromTo unchanged, this one raises
    // EInvalidOp.
    EXPECT_THROW(TQuantityArray::ConvertFromTo(qPressureBar,
                                               std::numeric_limits<Extended>::quiet_NaN(), 5, 0),
                 EInvalidOp);

    // A zero factor (not in the table; set here and restored).
    tUnitConstant& c = CConvert[qForce].Constants[1];
    const Extended saved = c.F;
    // The table is shared, so the factor is put back below. A failed EXPECT does not leave the
    // test, so that line is still reached.
    c.F = 0;
    TCalcUnits zero(qForce);
    zero.SetCalcUnit(1);
    EXPECT_TRUE(MathUtil::IsNAExact(zero.ConvertToBasic(5)));
    // Towards the basic value the factor multiplies, 5 * 0 + 0 = 0, so a zero factor is no failure
    // in this direction.
    EXPECT_EQ(zero.ConvertToUnit(5), 0);
    EXPECT_THROW(TQuantityArray::ConvertFromTo(qForce, 5, 0, 1), EZeroDivide);
    c.F = saved;

    tSIUnitConstant& si = CConvert[qForce].SIUnit;
    const Extended savedSI = si.F;
    si.F = 0;
    TCalcUnits toSI(qForce);
    // ConvertToSI divides by the SI factor and lets the exception out, unlike ConvertToBasic with
    // a zero unit factor.
    EXPECT_THROW(toSI.ConvertToSI(5), EZeroDivide);
    si.F = savedSI;
}

TEST(CalcUnit, UnitNamesOutsideTheTableAreEmpty) {
    // Unit numbers run from 0 to count - 1, with 41 for the SI unit; the numbers outside that are
    // tried here give an empty name and no exception.
    EXPECT_TRUE(TQuantityArray::GetUnitName(qPressureBar, 42).isEmpty());
    EXPECT_TRUE(TQuantityArray::GetUnitName(qPressureBar, -1).isEmpty());
    EXPECT_TRUE(TQuantityArray::GetUnitName(qTemperature, 4).isEmpty()); // unused slot
    EXPECT_EQ(TQuantityArray::GetUnitName(qPressureBar, 41), QStringLiteral("Pa"));
    EXPECT_TRUE(TQuantityArray::GetUnitName(CalcUnit::cNoQuantity, 0).isEmpty());
    EXPECT_EQ(TQuantityArray::GetCount(qTemperature), 4);

    TCalcUnits units(qTemperature);
    units.SetCalcUnit(41);
    EXPECT_EQ(units.CalcUnitName(), QStringLiteral("K"));
    EXPECT_EQ(units.S(), -273.15L);
    EXPECT_EQ(units.Count(), 4);
    EXPECT_EQ(units.QuantityName(), QStringLiteral("Temperatur"));
    // The bound stays in the basic unit: it is -273.15 for °C although K is chosen, where absolute
    // zero would read 0.
    EXPECT_EQ(units.LowerBound(), -273.15L);
}

TEST(CalcUnit, NamesPassTheTranslation) {
    TTranslatorScope scope([](const QString& s) {
        if (s == u"Temperatur") return QStringLiteral("Temperature");
        if (s == u"°C") return QStringLiteral("deg C");
        return s;
    });
    EXPECT_EQ(TQuantityArray::GetQuantityName(qTemperature), QStringLiteral("Temperature"));
    EXPECT_EQ(TQuantityArray::GetUnitName(qTemperature, 0), QStringLiteral("deg C"));
    // QuantityByName trims blanks, ignores case and accepts both the translated and the
    // untranslated name.
    EXPECT_EQ(TQuantityArray::QuantityByName(QStringLiteral(" temperature ")), qTemperature);
    EXPECT_EQ(TQuantityArray::QuantityByName(QStringLiteral("TEMPERATUR")), qTemperature);
    // UnitByName still finds the untranslated symbol, while UnitNoByName compares with the
    // translated one and gives -1 for °C.
    EXPECT_EQ(TQuantityArray::UnitByName(qTemperature, QStringLiteral("°C")), 0);
    TCalcUnits units(qTemperature);
    EXPECT_EQ(units.UnitNoByName(QStringLiteral("DEG C")), 0);
    EXPECT_EQ(units.UnitNoByName(QStringLiteral("°C")), -1);
    // The list of quantity names stays untranslated.
    TStringList list;
    TQuantityArray::QuantityStringList(list, smNormal);
    EXPECT_EQ(list.Strings(0), QStringLiteral("Temperatur"));
}

TEST(CalcUnit, QuantityByName) {
    EXPECT_EQ(TQuantityArray::QuantityByName(QStringLiteral("Druck")), qPressureBar);
    EXPECT_EQ(TQuantityArray::QuantityByName(QStringLiteral("  druckdifferenz (MBAR)")),
              qPressureDropMBar);
    // 255 means not found, also for an empty name. It lies outside the valid 0 to 82, so it must
    // be checked before it serves as an index.
    EXPECT_EQ(TQuantityArray::QuantityByName(QStringLiteral("Gibt es nicht")), 255);
    EXPECT_EQ(TQuantityArray::QuantityByName(QString()), 255);
}

// UnitByName accepts several spellings of one symbol: ^3 for ³, <deg> for °, a name in brackets,
// and psia or barg for psi(a) and bar(g).
TEST(CalcUnit, UnitByNameNormalisesSymbols) {
    EXPECT_EQ(TQuantityArray::UnitByName(qVolumeFlowrate, QStringLiteral("m³/h")), 0);
    EXPECT_EQ(TQuantityArray::UnitByName(qVolumeFlowrate, QStringLiteral("m^3/h")), 0);
    EXPECT_EQ(TQuantityArray::UnitByName(qVolumeFlowrate, QStringLiteral("(m³/h)")), 0);
    EXPECT_EQ(TQuantityArray::UnitByName(qTemperature, QStringLiteral("<deg>F")), 2);
    EXPECT_EQ(TQuantityArray::UnitByName(qAreaQM, QStringLiteral("ft^2")), 3);
    EXPECT_EQ(TQuantityArray::UnitByName(qPressureBar, QStringLiteral("psia")), 13);
    EXPECT_EQ(TQuantityArray::UnitByName(qPressureBar, QStringLiteral("barg")), 18);
    EXPECT_EQ(TQuantityArray::UnitByName(qPressureBar, QStringLiteral("Pa")), 41);
    // Kelvin is unit 1 and the SI unit: the SI unit wins.
    EXPECT_EQ(TQuantityArray::UnitByName(qTemperature, QStringLiteral("K")), 41);
    // Exact case.
    EXPECT_EQ(TQuantityArray::UnitByName(qPressureBar, QStringLiteral("BAR(A)")), -1);
    EXPECT_EQ(TQuantityArray::UnitByName(qPressureBar, QStringLiteral("furlong")), -1);
    EXPECT_EQ(TQuantityArray::UnitByName(qTemperature, QString()), -1);

    const TCalcUnits units(qPressureBar);
    // UnitNoByName ignores case and looks at the table units alone, so it does not find the SI
    // unit Pa.
    EXPECT_EQ(units.UnitNoByName(QStringLiteral("BAR(G)")), 18);
    EXPECT_EQ(units.UnitNoByName(QString()), -1);
    EXPECT_EQ(units.UnitNoByName(QStringLiteral("Pa")), -1);
}

TEST(CalcUnit, UnitListsInTheThreeOrders) {
    TStringList list;
    TQuantityArray::UnitStringList(qTemperature, list, smNormal, psISO);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(2), QStringLiteral("°F"));
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2, 3}));
    const auto* f = static_cast<TRefUnit*>(list.Objects(2));
    EXPECT_EQ(f->Factor(), 5.0L / 9);
    EXPECT_EQ(f->Sum(), -32 * (5.0L / 9));
    EXPECT_EQ(f->Index(), 2);
    FreeObjects(list);

    TQuantityArray::UnitStringList(qTemperature, list, smIndex, psASME);
    EXPECT_FALSE(list.Sorted());
    // The ASME order puts °F and °R first, so units 2 and 3 come before 0 and 1.
    EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 0, 1}));
    FreeObjects(list);

    TQuantityArray::UnitStringList(qTemperature, list, smAlphabet, psISO);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.Strings(0), QStringLiteral("K"));
    // K sorts before the names that begin with °, which then follow by their letter: °C, °F, °R.
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 0, 2, 3}));
    FreeObjects(list);

    // psDefault: ISO indexes in the StringList form, the program-wide choice in the Strings form.
    const tPreferredStandard saved = FQConst::cPreferredStandard;
    FQConst::cPreferredStandard = psASME;
    TQuantityArray::UnitStringList(qTemperature, list, smIndex, psDefault);
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2, 3}));
    FreeObjects(list);
    TStringList target;
    // This line has no TRefUnit, so reading the numbers below works only because UnitStrings
    // replaces the old content.
    target.Add(QStringLiteral("old line"));
    TQuantityArray::UnitStrings(qTemperature, target, smIndex, psDefault);
    EXPECT_EQ(Numbers(target), (std::vector<int>{2, 3, 0, 1}));
    FQConst::cPreferredStandard = saved;

    TCalcUnits units(qTemperature);
    auto* owned = new TStringList;
    units.UnitStringList(*owned, smNormal, psISO);
    EXPECT_EQ(owned->Count(), 4);
    // The call sets the caller's pointer to null, so the list must not be deleted again.
    TCalcUnits::ClearAndFreeUnitList(owned);
    EXPECT_EQ(owned, nullptr);
    FreeObjects(target);
}

TEST(CalcUnit, QuantityLists) {
    TStringList list;
    TQuantityArray::QuantityStringList(list, smNormal);
    ASSERT_EQ(list.Count(), 83);
    EXPECT_EQ(list.Strings(qSpeed), QStringLiteral("Drehzahl"));
    TQuantityArray::QuantityStringList(list, smAlphabet);
    // Filled a second time, the list still has 83 lines and not 166, so the call replaces the
    // content.
    EXPECT_EQ(list.Count(), 83);
    for (int i = 1; i < list.Count(); ++i)
        EXPECT_LE(list.Strings(i - 1).compare(list.Strings(i), Qt::CaseInsensitive), 0);
    TStringList target;
    target.Add(QStringLiteral("x"));
    TQuantityArray::QuantityStrings(target, smAlphabet);
    EXPECT_EQ(target.Count(), 83);
    EXPECT_EQ(target.Strings(0), list.Strings(0));
}

TEST(CalcUnit, DefaultUnitIsReadAndWrittenWithoutCheck) {
    TCalcUnits units(qMass);
    // 77 is stored in the shared table as it is, as the read through TQuantityArray shows;
    // checking the number is up to the caller.
    units.SetDefaultUnit(77);
    EXPECT_EQ(TQuantityArray::GetDefaultUnit(qMass), 77);
    // Puts back 0, the default that the table tests expect for every quantity.
    units.SetDefaultUnit(0);
    EXPECT_EQ(units.GetDefaultUnit(), 0);
}

} // namespace CalcUnitTest
