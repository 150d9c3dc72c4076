/*
 * Checks the pressure rating functions against worked figures and against rows that a test puts
 * into the ASME table itself. Small wrappers gather the out-parameters of the calculations into
 * structs, so that one expression can call and compare. The tests go from table sizes and name
 * lookups through the ASME and DIN ratings to the function that chooses between them, and end with
 * the API 526 limits. The ASME rows lie in a data module that the tests share, so a test that adds
 * rows must use the fixture, whose TearDown loads the rows afresh.
 */
#include "modulebase/uPressureRating.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "modulebase/DMPressureRating.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace uPressureRating;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

// Normal pressure in bar, added to turn a gauge pressure into an absolute one. PN 40 at full
// strength is therefore expected as 41.01325 bar.
constexpr Extended pn = 1.01325L;

// The ASME and API figures are gauge pressures in psi, while ratings in bar are absolute. So 285
// psig becomes 19.6501 + 1.01325 = 20.6633 bar.
Extended PsigToBarA(Extended psig) {
    return MathUtil::PsiToBar(psig) + pn;
}

struct TAsme {
    Extended p = 0;
    bool noGroup = false, noClass = false, outOfRange = false;
};

// InBar chooses the unit of p: false gives psig, true gives bar absolute. T is in °C either way,
// although the rows are in °F.
TAsme Asme(teStdClasses Class, int32_t Group, Extended T, bool InBar) {
    TAsme r;
    CalculateAsmePMax(Class, Group, T, InBar, r.p, r.noGroup, r.noClass, r.outOfRange);
    return r;
}

// Rows made up for the tests, marked as test data: they are no ratings of
// the standard. Each is a group, a temperature (°F) and the eight class
// cells (0: empty).
struct TFixtureRow {
    // The cells of p follow the order of the field names in AddTestRows, so p[2] is class 400.
    int32_t Group, T, p[8];
};

class PressureRatingFixture : public ::testing::Test {
protected:
    // Runs after each test of the fixture, also after a failed one, so rows added for one test do
    // not change the ratings or the row count seen by the next.
    void TearDown() override { DMPressureRating::DataModulePressureRating()->LoadRows(); }

    static void AddTestRows(const std::vector<TFixtureRow>& Rows) {
        TClientDataSet* t = DMPressureRating::DataModulePressureRating()->ASMEB165;
        // The first row gets ID 10001, since id is raised before use. A second call within one
        // test would start from 10000 again and repeat the IDs.
        int32_t id = 10000;
        for (const TFixtureRow& r : Rows) {
            t->Append();
            t->FieldByName(QStringLiteral("ID"))->SetAsInteger(++id);
            t->FieldByName(QStringLiteral("MatGroupID"))->SetAsInteger(r.Group);
            t->FieldByName(QStringLiteral("T"))->SetAsInteger(r.T);
            const char* fields[] = {"class150", "class300",  "class400",  "class600",
                                    "class900", "class1500", "class2500", "class4500"};
            // A cell of 0 is skipped rather than written, so its field stays as Append left it.
            // The class 400 test needs that empty field, not a rating of 0.
            for (int i = 0; i < 8; ++i)
                if (r.p[i] > 0)
                    t->FieldByName(QString::fromLatin1(fields[i]))->SetAsInteger(r.p[i]);
            t->Post();
        }
    }
};

TEST(PressureRatingTables, HoldTheCompiledRows) {
    TDataModulePressureRating* dm = DMPressureRating::DataModulePressureRating();
    EXPECT_EQ(dm->ASMEB165->RecordCount(), 4);
    EXPECT_EQ(dm->SIModStandardMaterialRatings->RecordCount(), 13);
    EXPECT_EQ(dm->SIModStandardMaterialRatingCurves->RecordCount(), 82);
    EXPECT_EQ(dm->SIEN1092MaterialRatings->RecordCount(), 7);
    EXPECT_EQ(dm->SIEN1092MaterialRatingCurves->RecordCount(), 62);
}

// A name without a match gives a fixed index instead of an error: 12 for PN, 8 for classes, 7 and
// 6 for spring and pilot classes, 14 for orifices. A different case or one letter too many is
// enough to miss.
TEST(PressureRatingNames, IndicesCompareCaseSensitively) {
    EXPECT_EQ(StandardPNNo(QStringLiteral("PN 40")), sp40);
    EXPECT_EQ(StandardPNNo(QStringLiteral("PN 2,5")), sp2p5);
    EXPECT_EQ(StandardPNNo(QStringLiteral("pn 40")), 12);
    EXPECT_EQ(StandardClassNo(QStringLiteral("class 4500")), sc4500);
    EXPECT_EQ(StandardClassNo(QStringLiteral("Class 150")), 8);
    EXPECT_EQ(StandardAPI526SpringClassNo(QStringLiteral("class 300L")), scs300L);
    EXPECT_EQ(StandardAPI526SpringClassNo(QStringLiteral("class 300l")), 7);
    EXPECT_EQ(StandardAPI526PilotClassNo(QStringLiteral("class 2500")), scp2500);
    EXPECT_EQ(StandardAPI526PilotClassNo(QStringLiteral("class 300L")), 6);
    EXPECT_EQ(StandardAPI526PilotClassNo(QString()), 6);
    EXPECT_EQ(API526OrificeNo(QStringLiteral("D")), aoD);
    EXPECT_EQ(API526OrificeNo(QStringLiteral("T")), aoT);
    EXPECT_EQ(API526OrificeNo(QStringLiteral("X")), 14);
    EXPECT_EQ(API526OrificeNo(QStringLiteral("d")), 14);
    EXPECT_EQ(API526OrificeNo(QStringLiteral("DE")), 14);
    // The argument is the material group, and the two valve kinds map it differently: group 7 is a
    // material of its own for springs but has none for pilots.
    EXPECT_EQ(StandardAPI526SpringMaterials(7), ssmCrMo);
    EXPECT_EQ(StandardAPI526SpringMaterials(2), ssmna);
    EXPECT_EQ(StandardAPI526PilotMaterials(7), spmna);
    EXPECT_EQ(StandardAPI526PilotMaterials(43), spmAlloy20);
}

TEST(AsmeRating, GroupOneFromTheCarriedRows) {
    const TAsme at20 = Asme(sc150, 1, 20, false);
    EXPECT_NEAR(at20.p, 285, 1e-9);
    EXPECT_FALSE(at20.noGroup || at20.noClass || at20.outOfRange);
    EXPECT_NEAR(Asme(sc150, 1, 20, true).p, 20.6633, 5e-5);
    // 250 °F falls between two rows, so the expected 667.5 is an interpolated value; the cells
    // themselves are filled with whole numbers.
    EXPECT_NEAR(Asme(sc300, 1, MathUtil::DegFToDegC(250), false).p, 667.5, 1e-9);
    EXPECT_NEAR(Asme(sc4500, 1, -40, false).p, 11110, 1e-9); // below the leading row
    EXPECT_NEAR(Asme(sc2500, 1, MathUtil::DegFToDegC(300), false).p, 5450, 1e-9);
}

TEST(AsmeRating, AboveTheLastCarriedRowIsOutOfRange) {
    // 302 °F lies beyond the 300 °F row; the 400 °F row is not carried.
    const TAsme r = Asme(sc300, 1, 150, true);
    EXPECT_TRUE(IsNA(r.p));
    EXPECT_TRUE(r.outOfRange);
    EXPECT_FALSE(r.noGroup);

    Extended p = 0;
    QString name;
    bool f1, f2, f3, f4;
    // The same point through the general function, now with an outside limit of 30 bar. The limit
    // must not replace the undefined rating.
    CalculateSiPMax(2, QStringLiteral("class 300"), 1, 0, 0, 150, NA(), 30, p, name, f1, f2, f3,
                    f4);
    EXPECT_TRUE(IsNA(p));
    EXPECT_TRUE(f4);
}

// Group 0 or -1, or a missing temperature, falls back to a pressure typical of the class, such as
// 290 psig for class 150. For group 0, noGroup is set all the same, so a caller can tell the
// estimate from a rating.
TEST(AsmeRating, WithoutAGroupOrTemperatureTheTypicalClassPressure) {
    EXPECT_NEAR(Asme(sc150, 0, 20, false).p, 290, 1e-9);
    EXPECT_TRUE(Asme(sc150, 0, 20, false).noGroup);
    EXPECT_NEAR(Asme(sc600, 1, NA(), false).p, 1500, 1e-9);
    EXPECT_NEAR(Asme(sc900, -1, 20, true).p, PsigToBarA(2250), 1e-9);
    // The fallback hangs on the class, so without one there is no pressure at all. The text
    // overload reports an unknown name such as "class 151" in the same way.
    const TAsme noClass = Asme(scna, 0, 20, false);
    EXPECT_TRUE(IsNA(noClass.p));
    EXPECT_TRUE(noClass.noClass);
    Extended p = 0;
    bool g, c, o;
    CalculateAsmePMax(QStringLiteral("class 151"), 1, 20, false, p, g, c, o);
    EXPECT_TRUE(IsNA(p));
    EXPECT_TRUE(c);
}

// A positive group without rows sets noGroup just as group 0 does, but leaves p undefined. The
// flag alone does not separate the two cases; p does.
TEST(AsmeRating, AGroupWithoutRowsIsUndefinedNeverTheTypicalPressure) {
    for (int32_t group : {2, 16, 45, 49, 50}) {
        const TAsme r = Asme(sc150, group, 20, true);
        EXPECT_TRUE(IsNA(r.p)) << group;
        EXPECT_TRUE(r.noGroup) << group;
    }
}

TEST_F(PressureRatingFixture, EmptyClass400CellsEndTheWalk) {
    AddTestRows({{45, -20, {100, 200, 0, 400, 600, 1000, 1600, 2800}},
                 {45, 100, {90, 190, 0, 380, 580, 950, 1500, 2700}},
                 {45, 200, {80, 180, 0, 360, 560, 900, 1400, 2600}}});
    // The three temperatures meet the rows differently: -40 °C is -40 °F, below the leading row;
    // 20 °C is 68 °F, between the first two rows; 60 °C is 140 °F, between the last two. Each ends
    // as out of range, not as a missing group.
    for (Extended t : {-40.0L, 20.0L, 60.0L}) {
        const TAsme r = Asme(sc400, 45, t, false);
        EXPECT_TRUE(IsNA(r.p)) << double(t);
        EXPECT_TRUE(r.outOfRange) << double(t);
    }
    // The other classes of the same rows interpolate.
    EXPECT_NEAR(Asme(sc600, 45, MathUtil::DegFToDegC(150), false).p, 370, 1e-9);
}

// The rating is PN times the strength at T over 210, plus normal pressure. For 405 °C the curve
// gives 133.5, so 40 · 133.5/210 = 25.4286, and 26.4418 bar absolute. Below the curve's lowest
// temperature the factor is 1.
TEST(Din1092Rating, InterpolatesTheStrengthCurve) {
    Extended p = 0;
    bool notFound, noCreep, above;
    CalculateSiDin1092PMax(4, 405, 40, p, notFound, noCreep, above);
    EXPECT_NEAR(p, 40 * 133.5L / 210 + pn, 1e-9);
    EXPECT_NEAR(p, 26.4418, 5e-5);
    EXPECT_FALSE(notFound || noCreep || above);

    CalculateSiDin1092PMax(4, 100, 40, p, notFound, noCreep, above); // below tMin
    EXPECT_NEAR(p, 40 + pn, 1e-9);

    CalculateSiDin1092PMax(3, 450, 16, p, notFound, noCreep, above);
    // noCreep is a remark and does not void the result: the pressure is still 16 · 135/210 +
    // 1.01325 = 11.299 bar.
    EXPECT_TRUE(noCreep);
    EXPECT_NEAR(p, 16 * 135.0L / 210 + pn, 1e-9);
    CalculateSiDin1092PMax(3, 400, 16, p, notFound, noCreep, above);
    EXPECT_FALSE(noCreep); // 150 K below the maximum

    CalculateSiDin1092PMax(4, 501, 40, p, notFound, noCreep, above);
    EXPECT_TRUE(IsNA(p));
    EXPECT_TRUE(above);
    CalculateSiDin1092PMax(8, 100, 40, p, notFound, noCreep, above);
    EXPECT_TRUE(IsNA(p));
    EXPECT_TRUE(notFound);
    CalculateSiDin1092PMax(4, 300, NA(), p, notFound, noCreep, above);
    EXPECT_TRUE(IsNA(p));
}

TEST(OtherDinRating, ReadsTheCurveOfTheMaterialAndStage) {
    Extended p = 0;
    QString name;
    bool notFound, above;
    CalculateSiOtherDinPMax(QStringLiteral("PN 40"), 3, 100, p, name, notFound, above);
    EXPECT_NEAR(p, 41.01325L, 1e-9);
    EXPECT_EQ(name, QStringLiteral("DIN 2401"));
    EXPECT_FALSE(notFound || above);

    CalculateSiOtherDinPMax(QStringLiteral("PN 16"), 2, 225, p, name, notFound, above);
    EXPECT_NEAR(p, 12 + pn, 1e-9);

    CalculateSiOtherDinPMax(QStringLiteral("PN 45"), 3, 100, p, name, notFound, above);
    EXPECT_TRUE(IsNA(p));
    EXPECT_TRUE(notFound);

    // The name is preset so that an empty one afterwards shows that the failed call cleared it and
    // did not just leave it alone.
    name = QStringLiteral("old");
    CalculateSiOtherDinPMax(QStringLiteral("PN 16"), 1, 310, p, name, notFound, above);
    EXPECT_TRUE(IsNA(p));
    EXPECT_TRUE(above);
    EXPECT_TRUE(name.isEmpty());

    CalculateSiOtherDinPMax(QStringLiteral("PN 400"), 1, 100, p, name, notFound, above);
    EXPECT_TRUE(notFound); // material 1 has no PN 400 curve
}

// With both material numbers 0 the rating is the nominal pressure itself, here 40 bar gauge, and
// noMaterial tells that no curve was used. The later calls go through CalculateSiPMax, whose first
// argument chooses DIN (1) or ASME (2).
TEST(SiRating, PicksTheRouteAndAppliesTheOutsideLimit) {
    Extended p = 0;
    QString name;
    bool noMaterial, notFound, noCreep, above;
    CalculateSiDinPMax(QStringLiteral("PN 40"), 0, 0, 100, 40, p, name, noMaterial, notFound,
                       noCreep, above);
    EXPECT_TRUE(noMaterial);
    EXPECT_NEAR(p, 40 + pn, 1e-9);
    CalculateSiDinPMax(QStringLiteral("PN 40"), 9, 0, 100, 40, p, name, noMaterial, notFound,
                       noCreep, above);
    EXPECT_TRUE(noMaterial && notFound); // an unknown EN 1092 curve

    bool f1, f2, f3, f4;
    CalculateSiPMax(1, QStringLiteral("PN 40"), 0, 0, 3, NA(), 40, 30, p, name, f1, f2, f3, f4);
    EXPECT_NEAR(p, 30, 1e-9); // 20 °C: 41.01325 bar, bounded by the limit
    CalculateSiPMax(1, QStringLiteral("PN 40"), 0, 0, 3, 500, 40, 30, p, name, f1, f2, f3, f4);
    EXPECT_TRUE(IsNA(p)); // above the material's maximum: the limit does not stand in
    // A PN without a curve is treated unlike a temperature that is too high: here the limit of 30
    // bar does become the result, and f2 reports the missing curve.
    CalculateSiPMax(1, QStringLiteral("PN 45"), 0, 0, 3, 100, 40, 30, p, name, f1, f2, f3, f4);
    EXPECT_NEAR(p, 30, 1e-9);
    EXPECT_TRUE(f2);
    CalculateSiPMax(2, QString(), 1, 0, 0, 20, NA(), 30, p, name, f1, f2, f3, f4);
    EXPECT_NEAR(p, 30, 1e-9);
    // Without an outside limit the rating comes through unbounded.
    CalculateSiPMax(2, QStringLiteral("class 150"), 1, 0, 0, 20, NA(), NA(), p, name, f1, f2, f3,
                    f4);
    EXPECT_NEAR(p, PsigToBarA(285), 1e-9);
    EXPECT_FALSE(f3);
}

struct TApi {
    Extended p = 0, tMin = 0, tMax = 0;
    QString cls;
};

TApi Api(int32_t Kind, const QString& Class, int32_t Group, const char* Orifice, Extended T,
         Extended OutsideTMax = NA(), int32_t InletCode = 0) {
    TApi r;
    // The class is passed by reference and can come back changed, so it is copied into the result,
    // where the tests read the class actually used.
    r.cls = Class;
    CalculateAPI526PMax(Kind, r.cls, Group, QString::fromLatin1(Orifice), InletCode, T, NA(), NA(),
                        OutsideTMax, r.p, r.tMin, r.tMax);
    return r;
}

// The limits come back in °C: -28.8889 is -20 °F and 426.6667 is 800 °F. The pressure is 2700
// psig, or 186.158 + 1.01325 bar.
TEST(Api526, SpringCarbonSteelJClass1500) {
    const TApi r = Api(1, QStringLiteral("class 1500"), 1, "J", 100);
    EXPECT_NEAR(r.p, PsigToBarA(2700), 1e-9);
    EXPECT_NEAR(r.p, 187.1717, 5e-5);
    EXPECT_NEAR(r.tMin, -28.8889, 5e-5);
    EXPECT_NEAR(r.tMax, 426.6667, 5e-5);
}

// 500 °C exceeds the maximum of 426.67 °C, so p is undefined, yet both temperature limits are
// still reported. An outside maximum can lower tMax, as 300 does, but 500 does not raise it.
TEST(Api526, AboveTheMaterialMaximumIsUndefined) {
    const TApi r = Api(1, QStringLiteral("class 1500"), 1, "J", 500);
    EXPECT_TRUE(IsNA(r.p));
    EXPECT_NEAR(r.tMin, -28.9, 0.05);
    EXPECT_NEAR(r.tMax, 426.7, 0.05);
    EXPECT_NEAR(Api(1, QStringLiteral("class 1500"), 1, "J", 100, 300).tMax, 300, 1e-9);
    EXPECT_NEAR(Api(1, QStringLiteral("class 1500"), 1, "J", 100, 500).tMax, 426.6667, 5e-5);
}

TEST(Api526, PilotLimitsTakeTheSmallerOfLimitAndRating) {
    // Class 150 rating (285 psig) governs the 6170 psig default.
    EXPECT_NEAR(Api(2, QStringLiteral("class 150"), 1, "J", 20).p, PsigToBarA(285), 1e-9);
    EXPECT_NEAR(Api(2, QStringLiteral("class 150"), 1, "J", 20).tMax, 260, 1e-9);
}

TEST_F(PressureRatingFixture, Api526LimitsGovernOverLargeFixtureRatings) {
    // 9000 psig lies above the largest limit expected here, 6170 psig. The smaller of limit and
    // rating is then the API limit, which makes the limits visible one by one.
    constexpr int32_t big = 9000;
    const std::vector<TFixtureRow> rows = {{16, -20, {big, big, big, big, big, big, big, big}},
                                           {16, 1000, {big, big, big, big, big, big, big, big}},
                                           {30, -20, {big, big, big, big, big, big, big, big}},
                                           {30, 1000, {big, big, big, big, big, big, big, big}},
                                           {43, -20, {big, big, big, big, big, big, big, big}},
                                           {43, 300, {big, big, big, big, big, big, big, big}},
                                           {7, -20, {big, big, big, big, big, big, big, big}},
                                           {7, 1000, {big, big, big, big, big, big, big, big}}};
    AddTestRows(rows);

    // Alloy 20 "class 300L" is rated as class 150.
    TApi r = Api(1, QStringLiteral("class 300L"), 43, "Q", 20);
    EXPECT_EQ(r.cls, QStringLiteral("class 150"));
    EXPECT_NEAR(r.p, PsigToBarA(165), 1e-9);

    // At 900 °F the limit for this material drops from 165 to 140 psig. The class comes back
    // without its L, and unlike Alloy 20 it stays class 300.
    r = Api(1, QStringLiteral("class 300L"), 30, "Q", MathUtil::DegFToDegC(900));
    EXPECT_NEAR(r.p, PsigToBarA(140), 1e-9);
    EXPECT_EQ(r.cls, QStringLiteral("class 300"));

    struct TCase {
        int32_t Kind;
        const char* Class;
        int32_t Group;
        const char* Orifice;
        Extended T;
        Extended L;
        int32_t InletCode = 0;
    };
    // L is the expected limit in psig. The two cases at 900 °F follow a line that starts at 800
    // °F: 300 - 0.425 · 100 = 257.5 and 120 - 0.1 · 100 = 110 psig. The pair with inlet codes 6
    // and 5 differs in nothing else, so the code alone decides between 1375 and the default 6170.
    const TCase cases[] = {
        {1, "class 150", 16, "P", -100, 175},  // low-temperature table
        {1, "class 300L", 16, "P", -100, 175}, // low-temperature table, class 300L
        {1, "class 600", 16, "K", -100, 600},  // the lower of the two values
        {1, "class 900", 16, "D", -100, 6000}, // not in the low-temperature table
        {1, "class 300L", 16, "J", 20, 275},   // class 300L, orifices D to P
        {1, "class 300L", 30, "Q", 20, 165},
        {1, "class 300L", 7, "E", 20, 6000}, // other materials keep the default
        {1, "class 300L", 16, "T", 20, 65},
        {1, "class 1500", 16, "J", 20, 2750},
        {1, "class 1500", 30, "L", 20, 6000}, // nickel-cobalt has no L limit
        {1, "class 600", 7, "M", 20, 1000},   // raised to 800 °F
        {1, "class 600", 7, "T", MathUtil::DegFToDegC(900), 300 - 0.425L * 100},
        {1, "class 300", 7, "T", MathUtil::DegFToDegC(900), 120 - 0.1L * 100},
        {2, "class 2500", 16, "J", 20, 4495},
        {2, "class 600", 16, "L", 20, 1375, 6},
        {2, "class 600", 16, "L", 20, 6170, 5},
        {2, "class 600", 30, "R", 20, 820},
        {2, "class 600", 30, "P", 20, 1150},
    };
    for (const TCase& c : cases) {
        const TApi a =
            Api(c.Kind, QString::fromLatin1(c.Class), c.Group, c.Orifice, c.T, NA(), c.InletCode);
        EXPECT_NEAR(a.p, PsigToBarA(c.L), 1e-9)
            << c.Kind << ' ' << c.Class << ' ' << c.Group << ' ' << c.Orifice;
    }
    // Chromium-molybdenum steel: 800 °F at the least.
    EXPECT_NEAR(Api(1, QStringLiteral("class 600"), 7, "M", 20).tMin, MathUtil::DegFToDegC(800),
                1e-9);
}

} // namespace
