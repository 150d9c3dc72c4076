/*
 * Checks a material description that derives its values from a database record, its group, value
 * tables and polynomials, and the switch that owns or borrows one. LocateMaterial loads the data,
 * the setters fix the conditions, and the getters derive each value on demand and keep it until an
 * input changes. A flag beside most values tells whether the result is only approximate. The first
 * tests run without a database; the later ones fill small tables, then save, load or stream a
 * description and empty the tables to show that it carries its own data.
 */
#include "modulebase/UDBMaterialInterface.h"

#include "MaterialTablesFixture.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

TEST(EN13480Description, WithoutAMaterialNothingIsForced) {
    tEN13480Description d;
    EXPECT_FALSE(d.GetMaterialFound());
    EXPECT_FALSE(d.ForceRp02(300));
}

// Three things together force the Rp0.2: a material number is set, the Rp0.2 passed in is
// available, and there are no rows of the type cStMaxPropType. Taking away either of the last two
// turns the answer to false.
TEST(EN13480Description, AMaterialWithoutStressTableForcesAnAvailableRp02) {
    tEN13480Description d;
    d.SetMatNo(7);
    EXPECT_TRUE(d.ForceRp02(300));
    EXPECT_FALSE(d.ForceRp02(NA()));
    d.SetMatValueOk(tEN13480Description::cStMaxPropType, true);
    EXPECT_FALSE(d.ForceRp02(300));
}

// Setting the mark for types 5 and 21 has no effect and does no harm, while 11 is accepted. Type
// 12 stays unset, so the marks do not influence each other.
TEST(EN13480Description, ValueTablesOutsideThePropertyTypesHoldNoRows) {
    tEN13480Description d;
    d.SetMatValueOk(5, true);
    d.SetMatValueOk(21, true);
    EXPECT_FALSE(d.GetMatValueOk(5));
    EXPECT_FALSE(d.GetMatValueOk(21));
    d.SetMatValueOk(11, true);
    EXPECT_TRUE(d.GetMatValueOk(11));
    EXPECT_FALSE(d.GetMatValueOk(12));
}

// Each switch starts with a description of its own. After linking, both getters return the same
// object, so setting the material number on the source is enough to make the target report a
// material.
TEST(MatDataMultiSwitch, ALinkedSwitchAnswersWithItsSourcesDescription) {
    TMatDataMultiSwitch source, target;
    EXPECT_NE(target.GetEN13480Description(), source.GetEN13480Description());
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetEN13480Description(), source.GetEN13480Description());
    EXPECT_FALSE(target.GetFromDatabase());
    source.GetEN13480Description()->SetMatNo(3);
    EXPECT_TRUE(target.GetFromDatabase());
}

TEST(MatDataMultiSwitch, ADataTargetAnswersWithItsDataSourcesDescription) {
    TMatDataMultiSwitch source, target;
    target.SetDataSourceCalcItem(&source);
    EXPECT_EQ(target.GetEN13480Description(), source.GetEN13480Description());
}

// Counts the derivations and gives each value its index plus the temperature.
class CountingDescription : public tEN13480Description {
public:
    std::map<int32_t, int> Calculations;

protected:
    Extended CalculateValue(int32_t Index, bool& Approximated) override {
        ++Calculations[Index];
        // Even indexes are flagged and odd ones are not, so a test can tell whether each getter
        // keeps the flag of its own value.
        Approximated = Index % 2 == 0;
        return Index + Getft();
    }
};

using V = tEN13480Description;

// Calls the twenty value getters once through member pointers. A new derived value has to be added
// here too, otherwise its derivations go uncounted and the tests' figure of 20 no longer covers
// everything.
void ReadAll(CountingDescription& d) {
    for (auto get : {&V::GetRhot,   &V::GetBeta20t, &V::GetCpt,     &V::GetEt,      &V::GetLambdat,
                     &V::GetCf,     &V::GetRm,      &V::GetRp02,    &V::GetRp10,    &V::GetSRt,
                     &V::GetAl,     &V::GetAt,      &V::GetRp02_20, &V::GetRp10_20, &V::GetRm_20,
                     &V::GetSRt_20, &V::GetEt_20,   &V::GetStMax,   &V::GetpMaxPN,  &V::GetRpSrtt})
        (d.*get)();
}

// Returns the indexes derived since the previous full read. Reading also brings every value up to
// date, so calls build on each other: each one reports only the effect of the setters called in
// between.
std::set<int32_t> Recalculated(CountingDescription& d) {
    d.Calculations.clear();
    ReadAll(d);
    std::set<int32_t> indexes;
    for (const auto& [index, count] : d.Calculations)
        indexes.insert(index);
    return indexes;
}

TEST(EN13480Description, AValueIsDerivedOnceUntilOneOfItsInputsChanges) {
    CountingDescription d;
    d.SetT(100);
    ReadAll(d);
    ReadAll(d);
    for (const auto& [index, count] : d.Calculations)
        EXPECT_EQ(count, 1) << index;
    EXPECT_EQ(d.Calculations.size(), 20u);

    // Equal in the comparison precision: nothing to derive again.
    d.SetT(100.0000000001L);
    EXPECT_TRUE(Recalculated(d).empty());
    // Twelve values depend on the temperature. The other eight are not derived again: the five
    // taken at 20 °C, the sound value Cf and the two elongations.
    d.SetT(101);
    EXPECT_EQ(Recalculated(d), (std::set<int32_t>{V::viRhot, V::viBeta20t, V::viCpt, V::viEt,
                                                  V::viLambdat, V::viRm, V::viRp02, V::viRp10,
                                                  V::viSRt, V::viStMax, V::viPMaxPN, V::viRpSrtt}));
    // The fake adds the temperature to the index, so the 101 proves that the new temperature
    // reached the value and no result from 100 was kept.
    EXPECT_EQ(d.GetRp02(), V::viRp02 + 101);
    EXPECT_TRUE(d.GetRp02Approx());
    EXPECT_FALSE(d.GetRp10Approx());

    // e is the size held against the material's sMax. It touches the strengths Rm and Rp0.2, also
    // at 20 °C, the elongations and the flange pressure, but neither Rp1.0 nor the creep strength.
    d.SetE(5);
    EXPECT_EQ(Recalculated(d), (std::set<int32_t>{V::viRm, V::viRp02, V::viAl, V::viAt,
                                                  V::viRp02_20, V::viRm_20, V::viPMaxPN}));
    // The hours matter to the two creep strengths only; RpSrtt is not derived again.
    d.SetH(100000);
    EXPECT_EQ(Recalculated(d), (std::set<int32_t>{V::viSRt, V::viSRt_20}));
    // The flange class, the pipe class and the nominal pressure each feed the flange pressure
    // alone.
    d.SetPNClass(sc300);
    EXPECT_EQ(Recalculated(d), std::set<int32_t>{V::viPMaxPN});
    d.SetPipeClass(pcANSI);
    EXPECT_EQ(Recalculated(d), std::set<int32_t>{V::viPMaxPN});
    d.SetPNValue(41.01325L);
    EXPECT_EQ(Recalculated(d), std::set<int32_t>{V::viPMaxPN});
    // Another material: everything.
    d.SetMatNo(4);
    EXPECT_EQ(Recalculated(d).size(), 20u);
}

// Only an undefined value is replaced. A fresh description, whose temperature was never set,
// answers 0 and not 20, so callers have to set the conditions before they read values.
TEST(EN13480Description, UndefinedConditionsAreTakenAs20DegreesAnd200000Hours) {
    tEN13480Description d;
    EXPECT_EQ(d.Getft(), 0);
    d.SetT(NA());
    d.SetH(NA());
    d.SetE(NA());
    EXPECT_EQ(d.Getft(), 20);
    EXPECT_EQ(d.Geth(), 200000);
    EXPECT_EQ(d.Gete(), 0);
}

TEST(EN13480Description, SteelTypeFollowsTheLeadingNumberOfTheGroupName) {
    // The number before the dot decides, and the dot is required: "10.1" is duplex, but "10" alone
    // gives stNoQualityControl. So do a group that does not start with a number, an empty name and
    // the number 12.
    const struct {
        const char* Group;
        teSteelType Type;
    } cases[] = {
        {"1.1 Baustahl", stNonAustenitic}, {"11.2", stNonAustenitic},   {"4.2", stChromeNickel},
        {"9.1", stChromeNickel},           {"8.1 ", stAustenitic},      {"10.1", stDuplex},
        {"10", stNoQualityControl},        {"x.1", stNoQualityControl}, {"", stNoQualityControl},
        {"12.1", stNoQualityControl}};
    tEN13480Description d;
    for (const auto& c : cases) {
        d.SetMatGroupName(QString::fromUtf8(c.Group));
        EXPECT_EQ(d.GetSteelType(), c.Type) << c.Group;
    }
}

using EN13480DescriptionInDatabase = MaterialTables;

TEST_F(EN13480DescriptionInDatabase, LocatesAMaterialByNumberWithItsRecordAndGroup) {
    tEN13480Description d;
    QString number = QStringLiteral("1.0038"), name, old;
    // Number and name are both input and output: the search goes by the number here and fills in
    // the empty name. The middle one of the three flags clears the earlier material when nothing
    // current is found; the last one forces a fresh read even if the same material is already
    // loaded.
    ASSERT_TRUE(d.LocateMaterial(number, name, old, false, true, false));
    EXPECT_TRUE(old.isEmpty());
    EXPECT_EQ(name, QStringLiteral("S235JR"));
    EXPECT_TRUE(d.GetMaterialFound());
    EXPECT_EQ(d.GetMatNo(), 1);
    EXPECT_EQ(d.MatDinNo(), QStringLiteral("1.0038"));
    EXPECT_EQ(d.MatFlag(), QLatin1Char('F'));
    EXPECT_EQ(d.MatMaxT(), 400);
    EXPECT_EQ(d.MatMinWarnT(), -100);
    EXPECT_EQ(d.MatMinT(), -10);
    EXPECT_EQ(d.GetTWMatClass(), twmA);
    EXPECT_EQ(d.GetSteelType(), stNonAustenitic);
    EXPECT_EQ(d.GetCf(), 5920);
    EXPECT_FALSE(d.GetCfApprox());
    // Without its expansion coefficients the density holds near 20 °C only.
    d.SetT(20);
    EXPECT_EQ(d.GetRhot(), 7850);
    EXPECT_FALSE(d.GetRhotApprox());
    d.SetT(100);
    EXPECT_EQ(d.GetRhot(), 7850);
    EXPECT_TRUE(d.GetRhotApprox());
    // 10 lies within sMax, so the elongation counts as exact. Above sMax the recorded value is
    // still returned, but flagged.
    d.SetE(10);
    EXPECT_EQ(d.GetAl(), 26);
    EXPECT_FALSE(d.GetAlApprox());
    d.SetE(50); // above sMax
    EXPECT_EQ(d.GetAt(), 24);
    EXPECT_TRUE(d.GetAtApprox());
    // Its Rp0.2 row holds no values: undefined, flagged above sMax.
    EXPECT_FALSE(IsAvail(d.GetRp02()));
    EXPECT_TRUE(d.GetRp02Approx());
    EXPECT_FALSE(IsAvail(d.GetpMaxPN()));
    EXPECT_FALSE(d.GetpMaxPNApprox());
    // Without strengths a metric flange has no rating.
    d.SetPipeClass(pcEN1092);
    EXPECT_FALSE(IsAvail(d.GetpMaxPN()));
    EXPECT_FALSE(d.GetpMaxPNApprox());
    // No table of the allowable stress.
    EXPECT_TRUE(d.ForceRp02(235));
}

TEST_F(EN13480DescriptionInDatabase, GroupValuesStandInForWhatTheRecordLacks) {
    tEN13480Description d;
    // With an empty number the name is searched, regardless of case. Afterwards both variables
    // hold the stored spelling, which callers can show directly.
    QString number, name = QStringLiteral("x6crnimoti17-12-2"), old;
    ASSERT_TRUE(d.LocateMaterial(number, name, old, false, true, false));
    EXPECT_EQ(number, QStringLiteral("1.4571"));
    EXPECT_EQ(name, QStringLiteral("X6CrNiMoTi17-12-2"));
    EXPECT_EQ(d.Matrho20(), 8000);
    EXPECT_EQ(d.MatCf(), 5700);
    EXPECT_EQ(d.MatMinWarnT(), -196);
    EXPECT_EQ(d.MatMaxT(), 550);
    EXPECT_EQ(d.MatFlag(), QLatin1Char('U'));
    EXPECT_EQ(d.GetSteelType(), stAustenitic);
    EXPECT_EQ(d.GetTWMatClass(), twmNa);
    // The transverse elongation stands in for the missing longitudinal one.
    EXPECT_EQ(d.GetAl(), 30);
    EXPECT_TRUE(d.GetAlApprox());
    EXPECT_FALSE(d.ForceRp02(235));
}

TEST_F(EN13480DescriptionInDatabase, AnOldDesignationLoadsNothingAndUnknownOnesClearOnlyWhenAsked) {
    tEN13480Description d;
    QString number = QStringLiteral("1.0038"), name, old;
    ASSERT_TRUE(d.LocateMaterial(number, name, old, false, true, false));

    // The number is emptied so that the search goes by the name. For an outdated name the call
    // returns true and reports the old designation in the third argument, so true alone does not
    // mean that a material was loaded; callers must look at that argument too.
    number.clear();
    name = QStringLiteral("St37-2");
    EXPECT_TRUE(d.LocateMaterial(number, name, old, false, false, false));
    EXPECT_EQ(old, QStringLiteral("St 37"));
    EXPECT_EQ(number, QStringLiteral("1.0037"));
    // Without clearing the earlier material stays.
    EXPECT_EQ(d.GetMatNo(), 1);

    number = QStringLiteral("9.9999");
    EXPECT_FALSE(d.LocateMaterial(number, name, old, false, false, false));
    EXPECT_EQ(d.GetMatNo(), 1);
    EXPECT_FALSE(d.LocateMaterial(number, name, old, false, true, false));
    // Clearing resets everything at once: texts become empty, limits undefined, and nothing is
    // forced any more because there is no material.
    EXPECT_FALSE(d.GetMaterialFound());
    EXPECT_TRUE(d.MatDinNo().isEmpty());
    EXPECT_FALSE(IsAvail(d.MatMaxT()));
    EXPECT_FALSE(d.ForceRp02(235));

    // With clearing, an old designation answers true and leaves no material.
    number = QStringLiteral("1.0038");
    // Loads a material again so that the next search has something to clear.
    ASSERT_TRUE(d.LocateMaterial(number, name, old, false, true, false));
    number.clear();
    name = QStringLiteral("St37-2");
    EXPECT_TRUE(d.LocateMaterial(number, name, old, false, true, false));
    EXPECT_EQ(old, QStringLiteral("St 37"));
    EXPECT_FALSE(d.GetMaterialFound());
    EXPECT_TRUE(d.MatDinNo().isEmpty());
}

// Two materials of a chromium-molybdenum group with polynomials: 1.7335 with
// tables of strength, expansion and conductivity, 1.7380 with a stress
// table only. The numbers are made up to show the rules.
class EN13480DescriptionValues : public MaterialTables {
protected:
    void SetUp() override {
        MaterialTables::SetUp();
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        // An invalid variant stands for an empty database field. The second material leaves
        // density and temperature limits empty, so the group's 7850 and 500 have to step in.
        const QVariant none;
        // MatNo, DINNo, GroupNo, sMax, rho20, AlValue, AtValue, Flag, Modified,
        // CMValue, tMin, tMax, TWMatClassID, ASMEB165ID
        Fill(db->Material,
             {{3, "1.7335", 3, 80, 7850, 20, 18, none, none, none, -10, 500, 2, 0},
              {4, "1.7380", 3, 80, none, none, none, "F", none, none, none, none, none, 0}});
        Fill(db->MatName, {{3, 1, 0, -1, "13CrMo4-5"}, {4, 1, 0, -1, "10CrMo9-10"}});
        // GroupNo, GroupName, MainGroupNo, lambdaT, betaDiffT, beta20T, ET,
        // CpDiffT, Cp20T, rho20, minT, maxT, minWarnT, cf
        Fill(db->MatGroup, {{3, "5.1 CrMo", 5, 1, none, 2, 3, none, 4, 7850, -20, 500, -10, 5900}});
        // MatGroupPoly, PropType, c0 … c4, tMin, tMax
        Fill(db->MatGroupPoly, {{1, 18, 50, -0.03, 0, 0, 0, none, none},
                                {2, 17, 11, 0.004, 0, 0, 0, none, none},
                                {3, 19, 212, -0.08, 0, 0, 0, none, none},
                                {4, 0, 0.45, 0.0003, 0, 0, 0, none, none}});
        // For most types the pairs are a temperature and the value there, and s is 0. Rm is thus
        // 500 at 20 °C and 450 at 400 °C, with straight lines between the points.
        Table(3, 11, 0, {20, 500, 400, 450});
        Table(3, 12, 0, {20, 300, 400, 200});
        // Type 15 is laid out differently: s is the temperature, and the pairs are hours and creep
        // strength. Each temperature needs a row of its own, here 450 and 500 °C.
        Table(3, 15, 450, {100000, 180, 200000, 160});
        Table(3, 15, 500, {100000, 120, 200000, 100});
        Table(3, 16, 0, {20, 330, 400, 230});
        Table(3, 17, 0, {20, 12, 600, 12});
        Table(3, 18, 0, {20, 44, 300, 40});
        // The only table of the second material, the allowable stress. Its presence is what makes
        // ForceRp02 answer false for 1.7380; its other values must come from the group.
        Table(4, 20, 0, {20, 150, 300, 120});
        // Called last, when all rows are in place.
        db->FillLists();
    }

    // Adds one row: four leading columns, then as many pairs as given. The row number counts on
    // over all calls, so no two rows of a test share one; each test gets a new fixture and begins
    // at 1 again.
    void Table(int32_t MatNo, int32_t PropType, double s, std::vector<QVariant> Pairs) {
        Row r{MatNo, PropType, ++fRowNo, s};
        r.insert(r.end(), Pairs.begin(), Pairs.end());
        Fill(DMMatDB::DataModuleMatDB()->MatValueTab, {r});
    }

    // A successful search with an old designation also returns true but loads nothing, hence the
    // second check. A failing ASSERT leaves only this function, so the calling test still runs on
    // with whatever the description holds.
    static void Locate(tEN13480Description& d, const char* DinNo) {
        QString number = QString::fromLatin1(DinNo), name, old;
        ASSERT_TRUE(d.LocateMaterial(number, name, old, false, true, false));
        ASSERT_TRUE(old.isEmpty());
    }

private:
    int32_t fRowNo = 0;
};

TEST_F(EN13480DescriptionValues, TheRecordGroupTablesAndPolynomialsAreLoaded) {
    tEN13480Description d;
    Locate(d, "1.7335");
    EXPECT_EQ(d.GetMatNo(), 3);
    // An empty flag reads as a blank.
    EXPECT_EQ(d.MatFlag(), QLatin1Char(' '));
    EXPECT_EQ(d.MatGroupName(), QStringLiteral("5.1 CrMo"));
    EXPECT_EQ(d.GetSteelType(), stChromeNickel);
    EXPECT_EQ(d.GetTWMatClass(), twmB);
    EXPECT_TRUE(d.LambdaPoly().ok);
    EXPECT_NEAR(double(d.LambdaPoly().c1), -0.03, 1E-15);
    EXPECT_TRUE(d.cpPoly().ok);
    // The first material has creep strengths but no stress table, which is why an available Rp0.2
    // is forced for it.
    EXPECT_TRUE(d.MatValues().GetMatValueOk(15));
    EXPECT_FALSE(d.MatValues().GetMatValueOk(20));
    EXPECT_TRUE(d.ForceRp02(300));
    // Group data stand in for the second material's empty fields.
    tEN13480Description e;
    Locate(e, "1.7380");
    EXPECT_EQ(e.Matrho20(), 7850);
    EXPECT_EQ(e.MatMaxT(), 500);
    EXPECT_FALSE(e.ForceRp02(300));
}

TEST_F(EN13480DescriptionValues, DensityAndExpansion) {
    tEN13480Description d;
    Locate(d, "1.7335");
    // From 20 to 320 °C the expansion is 12·10⁻⁶ · 300 = 0.0036, and 7850 / 1.0036³ gives about
    // 7765.83.
    d.SetT(320);
    // ρ20 / (1 + β · (t − 20))³ with β = 12·10⁻⁶/K from the table.
    EXPECT_NEAR(double(d.GetRhot()), 7765.83, 0.005);
    EXPECT_FALSE(d.GetRhotApprox());
    // The table wins, also beyond the group's range.
    d.SetT(550);
    EXPECT_NEAR(double(d.GetBeta20t()), 12E-6, 1E-18);
    EXPECT_FALSE(d.GetBeta20tApprox());

    // Without a table the polynomial, flagged outside [MatMinWarnT, MatMaxT].
    tEN13480Description e;
    Locate(e, "1.7380");
    // The polynomial is 11 + 0.004 · t, in 10⁻⁶/K. Outside the range t is held at the nearer
    // limit: 600 °C counts as 500 and gives 13, -50 °C counts as -10 and gives 10.96. The limits
    // themselves are not flagged. The lower one is the group's warning limit of -10, not its
    // minimum of -20.
    const struct {
        Extended t;
        double Beta;
        bool Approximated;
    } cases[] = {{100, 11.4E-6, false},
                 {500, 13E-6, false},
                 {600, 13E-6, true},
                 {-10, 10.96E-6, false},
                 {-50, 10.96E-6, true}};
    for (const auto& c : cases) {
        e.SetT(c.t);
        EXPECT_NEAR(double(e.GetBeta20t()), c.Beta, 1E-18) << double(c.t);
        EXPECT_EQ(e.GetBeta20tApprox(), c.Approximated) << double(c.t);
        // Preset to the opposite of what is expected, so the check fails if the direct calculation
        // leaves the flag untouched. That calculation must agree with the getter for the same
        // temperature.
        bool approximated = !c.Approximated;
        EXPECT_NEAR(double(e.CalculateBeta20t(c.t, approximated)), c.Beta, 1E-18);
        EXPECT_EQ(approximated, c.Approximated) << double(c.t);
    }
    e.SetT(100);
    EXPECT_NEAR(double(e.GetRhot()), 7850 / std::pow(1 + 11.4E-6 * 80, 3), 1E-9);
    // Heat capacity and modulus from the polynomials alone.
    EXPECT_NEAR(double(e.GetCpt()), 0.48, 1E-12);
    EXPECT_FALSE(e.GetCptApprox());
    // The polynomial yields thousands: 212 - 0.08 · 100 = 204 becomes 204000. The 20 °C value
    // ignores the temperature of 100 set above and uses 212 - 1.6 = 210.4.
    EXPECT_NEAR(double(e.GetEt()), 204000, 1E-6);
    EXPECT_NEAR(double(e.GetEt_20()), 210400, 1E-6);
}

TEST_F(EN13480DescriptionValues, ConductivityBlendsFromTheTableIntoThePolynomial) {
    tEN13480Description d;
    Locate(d, "1.7335");
    // The table falls from 44 at 20 °C to 40 at 300 °C, so 160 °C gives 42. The polynomial 50 -
    // 0.03 · t gives 35 at 500 °C; 400 °C lies midway between the two, hence 37.5 and not the
    // polynomial's own 38. At -10 °C it gives 50.3, and -5 °C is 5/30 of the way from there to the
    // table's 44 at 20 °C, which makes 49.25.
    const struct {
        Extended t;
        double Lambda;
        bool Approximated;
    } cases[] = {
        {160, 42, false},
        // Between the table's end at 300 °C and the polynomial at 500 °C.
        {400, (40 + 35) / 2.0, false},
        // Beyond the group's range the clamped polynomial is no better than the table.
        {600, 40, true},
        // Near room temperature the table's first value holds.
        {5, 44, false},
        // Below the table, above the range's start: blended from the polynomial at −10 °C.
        {-5, 50.3 + (44 - 50.3) * 5 / 30.0, false},
    };
    // Run twice with the same cases, once on the description read from the database and once on
    // the one loaded from the file, so both must give identical results and flags.
    const auto check = [&](tEN13480Description& x) {
        for (const auto& c : cases) {
            x.SetT(c.t);
            EXPECT_NEAR(double(x.GetLambdat()), c.Lambda, 1E-12) << double(c.t);
            EXPECT_EQ(x.GetLambdatApprox(), c.Approximated) << double(c.t);
        }
    };
    check(d);
    // Loaded from a file without the database: the blends rest on the loaded tables.
    TFQFile file;
    // Saving has to come before Clear, because the description loaded afterwards can draw on
    // nothing but the tag.
    d.SaveToTag(&file, file.CalculationTag());
    Clear();
    tEN13480Description e;
    e.LoadFromTag(&file, file.CalculationTag());
    check(e);
}

TEST_F(EN13480DescriptionValues, StrengthsAtTheConditions) {
    tEN13480Description d;
    Locate(d, "1.7335");
    d.SetE(10);
    // 210 °C is the middle of the tables' span from 20 to 400 °C, so each strength is the mean of
    // its two points: (300 + 200) / 2 = 250, (500 + 450) / 2 = 475 and (330 + 230) / 2 = 280.
    d.SetT(210);
    EXPECT_NEAR(double(d.GetRp02()), 250, 1E-12);
    EXPECT_NEAR(double(d.GetRm()), 475, 1E-12);
    EXPECT_NEAR(double(d.GetRp10()), 280, 1E-12);
    EXPECT_EQ(d.GetRp02_20(), 300);
    EXPECT_EQ(d.GetRm_20(), 500);
    EXPECT_FALSE(d.GetRp02Approx());
    // The creep strength of the first time wanted, then the 20 °C Rp1.0;
    // 20 °C lies below the creep range, where there is no creep strength.
    d.SetH(100000);
    // Halfway between the rows for 450 and 500 °C, at 100000 h: (180 + 120) / 2 = 150.
    d.SetT(475);
    EXPECT_NEAR(double(d.GetSRt()), 150, 1E-12);
    EXPECT_FALSE(IsAvail(d.GetSRt_20()));
    EXPECT_EQ(d.GetRp10_20(), 330);
    // Undefined conditions: 20 °C and 200 000 h.
    d.SetT(NA());
    EXPECT_EQ(d.GetRp10(), 330);
    d.SetH(NA());
    // The undefined hours select the 200000 h point of the 500 °C row, 100; at 100000 h it would
    // be 120.
    d.SetT(500);
    EXPECT_EQ(d.GetSRt(), 100);
    EXPECT_TRUE(IsAvail(d.GetRpSrtt()));
    // Elongations from the record.
    EXPECT_EQ(d.GetAl(), 20);
    EXPECT_EQ(d.GetAt(), 18);
}

TEST_F(EN13480DescriptionValues, AllowableStress) {
    tEN13480Description st;
    Locate(st, "1.7380");
    // The table ends at 300 °C. A tiny excess such as 300.0001 still counts as its end, but from
    // 301 °C on there is no value at all: nothing is extrapolated, and an undefined stress is not
    // flagged as approximate.
    const struct {
        Extended t;
        Extended Value;
        bool Approximated;
    } cases[] = {{20, 150, false},
                 {300, 120, false},
                 {300.0001L, 120, false},
                 {301, NA(), false},
                 {303, NA(), false}};
    for (const auto& c : cases) {
        st.SetT(c.t);
        if (IsAvail(c.Value))
            EXPECT_EQ(st.GetStMax(), c.Value) << double(c.t);
        else
            EXPECT_FALSE(IsAvail(st.GetStMax())) << double(c.t);
        EXPECT_EQ(st.GetStMaxApprox(), c.Approximated) << double(c.t);
    }
    // Without a stress table: half the Rp0.2 at most 200, flagged.
    tEN13480Description d;
    Locate(d, "1.7335");
    // Rp0.2 at 300 °C is 300 - 100 · 280 / 380 = 226.3, and half of it 113.2. At 20 °C it is 300 /
    // 2 = 150 and at 400 °C 200 / 2 = 100, so none of these cases reaches the limit of 200.
    d.SetT(300);
    EXPECT_NEAR(double(d.GetStMax()), (300 - 100 * 280 / 380.0) / 2, 1E-9);
    EXPECT_TRUE(d.GetStMaxApprox());
    d.SetT(20);
    EXPECT_EQ(d.GetStMax(), 150);
    // Above 400 °C an estimate from the proof and creep strengths, which
    // needs a proof strength at the temperature: the table ends at 400 °C.
    d.SetT(400);
    EXPECT_NEAR(double(d.GetStMax()), 100, 1E-9);
    EXPECT_TRUE(d.GetStMaxApprox());
    d.SetT(401);
    EXPECT_FALSE(IsAvail(d.GetStMax()));
    EXPECT_FALSE(d.GetStMaxApprox());
    d.SetT(501);
    EXPECT_FALSE(IsAvail(d.GetStMax()));
    EXPECT_FALSE(d.GetStMaxApprox());
}

TEST_F(EN13480DescriptionValues, FlangePressureByPipeClass) {
    tEN13480Description d;
    Locate(d, "1.7335");
    // A flange pressure needs both a pipe class that has ratings and a defined nominal pressure.
    // Before the class is set, and again once the pressure is undefined, the result is undefined.
    d.SetT(400);
    d.SetPNValue(17.01325L);
    EXPECT_FALSE(IsAvail(d.GetpMaxPN()));
    EXPECT_FALSE(d.GetpMaxPNApprox());
    d.SetPipeClass(pcEN1092);
    EXPECT_TRUE(IsAvail(d.GetpMaxPN()));
    d.SetPipeClass(pcDIN);
    EXPECT_TRUE(IsAvail(d.GetpMaxPN()));
    d.SetPNValue(NA());
    EXPECT_FALSE(IsAvail(d.GetpMaxPN()));
    d.SetPipeClass(pcANSI);
    for (Extended t : {20.0L, 400.0L, 900.0L}) {
        d.SetT(t);
        // Read for its effect only: it derives the value for this temperature, so that the flag
        // checked next belongs to it.
        d.GetpMaxPN();
        EXPECT_FALSE(d.GetpMaxPNApprox()) << double(t);
    }
}

TEST_F(EN13480DescriptionValues, AFileKeepsTheMaterialValuesItWasCalculatedWith) {
    tEN13480Description d;
    Locate(d, "1.7335");
    d.SetT(210);
    d.SetE(10);
    const Extended rp02 = d.GetRp02();
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    d.SaveToTag(&file, tag);
    // Compared exactly, so the file must keep the full precision. The fallback 0 differs from the
    // expected 250, which means a missing attribute would fail too.
    EXPECT_EQ(file.AttributeAsFloat(tag, QStringLiteral("Rp02"), 0), rp02);
    EXPECT_EQ(file.AttributeAsFloat(tag, QStringLiteral("h"), 0), 0);
    EXPECT_TRUE(file.AttributeAsBoolean(tag, QStringLiteral("MaterialFound"), false));
    EXPECT_NE(tag->FindFirstTag(QStringLiteral("LambdaPoly")), nullptr);
    EXPECT_NE(tag->FindFirstTag(QStringLiteral("MatValues")), nullptr);

    // The database changes; the loaded calculation keeps the file's values.
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    // Edit works on the current record, so the row must be found first; the ASSERT prevents
    // changing some other row.
    ASSERT_TRUE(db->MatValueTab->Locate(QStringLiteral("MatNo;PropType"), QVariantList{3, 12}));
    db->MatValueTab->Edit();
    // y1 is the strength at 20 °C, 300 until now. At 210 °C the changed row would give 295 instead
    // of 250, which tells the two sources apart.
    db->MatValueTab->FieldByName(QStringLiteral("y1"))->SetAsFloat(390);
    db->MatValueTab->Post();
    tEN13480Description e;
    e.LoadFromTag(&file, tag);
    EXPECT_EQ(e.GetMatNo(), 3);
    EXPECT_EQ(e.MatDinNo(), QStringLiteral("1.7335"));
    EXPECT_EQ(e.MatMaxT(), 500);
    EXPECT_EQ(e.GetTWMatClass(), twmB);
    EXPECT_TRUE(e.beta20Poly().ok);
    // The conditions are the module's to set again.
    e.SetT(210);
    e.SetE(10);
    // Still 250, so the value comes from the table kept in the file and not from the changed
    // database.
    EXPECT_EQ(e.GetRp02(), rp02);
    // Locating the same material again keeps them; a fresh read takes the database's.
    QString number = QStringLiteral("1.7335"), name, old;
    ASSERT_TRUE(e.LocateMaterial(number, name, old, false, true, false));
    EXPECT_EQ(e.GetRp02(), rp02);
    // The last flag discards the loaded values and reads the record again: 390 - 190 · 190 / 380 =
    // 295.
    ASSERT_TRUE(e.LocateMaterial(number, name, old, false, true, true));
    EXPECT_NEAR(double(e.GetRp02()), 390 - 190 * 190 / 380.0, 1E-9);
    EXPECT_THROW(e.SaveToTag(&file, nullptr), Exception);
}

TEST_F(EN13480DescriptionValues, ASavedSwitchKeepsItsMaterialWithoutTheDatabase) {
    TMatDataMultiSwitch s;
    Locate(*s.GetEN13480Description(), "1.7335");
    s.GetEN13480Description()->SetT(400);
    const Extended lambda = s.GetEN13480Description()->GetLambdat();
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    s.SaveToTag(&file, tag);
    ASSERT_NE(tag->FindFirstTag(QStringLiteral("EN13480Description")), nullptr);
    // Empties the tables between saving and loading, so every value below has to come from the
    // tag.
    Clear();
    TMatDataMultiSwitch t;
    t.LoadFromTag(&file, tag);
    tEN13480Description* d = t.GetEN13480Description();
    EXPECT_TRUE(t.GetFromDatabase());
    EXPECT_EQ(d->MatName(), QStringLiteral("13CrMo4-5"));
    EXPECT_TRUE(d->LambdaPoly().ok);
    d->SetT(400);
    EXPECT_EQ(d->GetLambdat(), lambda);
    // This temperature was not set when saving. Getting 250 shows that whole tables were stored,
    // not just the last results.
    d->SetT(210);
    EXPECT_NEAR(double(d->GetRp02()), 250, 1E-12);
    EXPECT_THROW(t.SaveToTag(&file, nullptr), Exception);
}

TEST_F(EN13480DescriptionValues, ALinkedSwitchReadsAndWritesItsSourcesDescription) {
    TMatDataMultiSwitch source, target, other;
    Locate(*other.GetEN13480Description(), "1.7335");
    target.SetSourceCalcItem(&source);
    // Setting a description on a linked switch writes through to the source and copies the
    // contents, polynomials included. The target's getter then shows the same data, because it
    // returns the source's object.
    target.SetEN13480Description(other.GetEN13480Description());
    EXPECT_EQ(source.GetEN13480Description()->MatDinNo(), QStringLiteral("1.7335"));
    EXPECT_TRUE(source.GetEN13480Description()->LambdaPoly().ok);
    EXPECT_TRUE(target.GetEN13480Description()->LambdaPoly().ok);
    // Assign copies the data, not the material number.
    EXPECT_FALSE(target.GetFromDatabase());
    TMatDataMultiSwitch copy;
    copy.Assign(&other);
    EXPECT_EQ(copy.GetEN13480Description()->MatName(), QStringLiteral("13CrMo4-5"));
    EXPECT_EQ(copy.GetEN13480Description()->MatMaxT(), 500);
}

TEST_F(EN13480DescriptionValues, AStreamedSwitchKeepsItsMaterialWithoutTheDatabase) {
    TMatDataMultiSwitch s;
    Locate(*s.GetEN13480Description(), "1.7335");
    s.GetEN13480Description()->SetT(400);
    const Extended lambda = s.GetEN13480Description()->GetLambdat();
    TMemoryStream stream;
    // The stream holds the nested description under dotted property names, which the two checks
    // below look for in the raw bytes.
    ComponentStream::WriteComponent(stream, &s, {tsCompact, true});
    EXPECT_TRUE(stream.Bytes().contains("EN13480Description.MatValues"));
    EXPECT_TRUE(stream.Bytes().contains("EN13480Description.LambdaPoly.c1"));
    Clear();
    // Writing leaves the position at the end, so it must be set back before the component can be
    // read.
    stream.SetPosition(0);
    TMatDataMultiSwitch t;
    ComponentStream::ReadComponent(stream, &t);
    EXPECT_TRUE(Boxes.isEmpty());
    tEN13480Description* d = t.GetEN13480Description();
    EXPECT_EQ(d->GetMatNo(), 3);
    EXPECT_EQ(d->MatDinNo(), QStringLiteral("1.7335"));
    EXPECT_EQ(d->MatMaxT(), 500);
    // The stored class number 2 is the one that reads as twmB after a database search.
    EXPECT_EQ(d->MatTWClass(), 2);
    EXPECT_TRUE(d->LambdaPoly().ok);
    d->SetT(400);
    EXPECT_EQ(d->GetLambdat(), lambda);
    // A temperature other than the streamed one forces a new interpolation from the table that
    // came through the stream.
    d->SetT(210);
    EXPECT_NEAR(double(d->GetRp02()), 250, 1E-12);
}

} // namespace
