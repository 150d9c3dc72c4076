/*
 * Tests the medium description and its solution tables against a small in-memory substance
 * database, then through two stored forms: the tag document of the calculation file and the older
 * component stream. The fixture fills the database once per test. Most tests load a description by
 * name and check what the lookup, the curves or the tables return. The storage tests fill a
 * description with distinct values, write it, read it into a second object and compare the two
 * field by field. Others cut the stored data short, remove parts of it or change the database in
 * between, to fix which source wins and what stays untouched.
 */
#include "core/substances/UDBPropertyInterface.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBPropertyInterfaceTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

// Appends one record and posts it. Fields that are not listed stay unset, which is how the tests
// get undefined constants: a record without "PC" leaves pc() undefined.
void Add(TClientDataSet* Table, Fields Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

using Points = std::initializer_list<std::pair<double, double>>;

// One value-table row of a solution: key c and its points (t, y).
void AddRow(TClientDataSet* Table, int Substance, int Kind, int No, double c, Points P) {
    // Rows are told apart by substance, kind and number, so several kinds and substances share one
    // table. The substance must be the id that the object under test is later asked to read.
    Table->Append();
    Table->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(Substance);
    Table->FieldByName(QStringLiteral("PropType"))->SetAsInteger(Kind);
    Table->FieldByName(QStringLiteral("SolValueTab"))->SetAsInteger(No);
    Table->FieldByName(QStringLiteral("c"))->SetAsFloat(c);
    // The point columns count from 1, so the first pair goes to t1 and y1. Columns behind the last
    // pair stay unset, and a row with two points has an undefined third point.
    int k = 0;
    for (const auto& [t, y] : P) {
        ++k;
        Table->FieldByName(QStringLiteral("t%1").arg(k))->SetAsFloat(t);
        Table->FieldByName(QStringLiteral("y%1").arg(k))->SetAsFloat(y);
    }
    Table->Post();
}

const QDate cCreated(2011, 5, 2);
const QDate cModified(2019, 8, 30);
// The ids link the name, base, cross and value-table records of one substance. The solution tests
// use an id of their own outside this range.
constexpr int cGas = 1, cSolution = 2, cLiquid = 3;

// The process's substance database with a gas known by its normal density,
// a brine (a solution with a density table over two concentrations and a
// freezing-temperature table) and a liquid with a density and a vapour-pressure curve.
class MediumDescription : public ::testing::Test {
protected:
    // The database must be initialised before it is fetched, and the name list is built last,
    // after the name records it is filled from have been posted. A test that changes records
    // afterwards edits the base or value tables, not the names.
    void SetUp() override {
        CDSSubstances::Initialize();
        db = CDSSubstances::CDSSubstance();
        Add(db->PROName, {{"SubstanceNameId", 1},
                          {"SubstancesId", cGas},
                          {"LanguageId", 2},
                          {"SubstanceName", "Testgas"},
                          {"Description", "Ein Gas"}});
        Add(db->PROName, {{"SubstanceNameId", 2},
                          {"SubstancesId", cSolution},
                          {"LanguageId", 2},
                          {"SubstanceName", "Sole"}});
        Add(db->PROName, {{"SubstanceNameId", 3},
                          {"SubstancesId", cLiquid},
                          {"LanguageId", 2},
                          {"SubstanceName", "Oel"}});
        // The gas has RHON but no M, so its molar mass has to be derived. PC and RHON are present
        // while the critical density is left out and must come back undefined.
        Add(db->PROBase, {{"SUBSTANCESID", cGas},
                          {"FORMULA", "XY2"},
                          {"MANUFACTURER", "Hersteller"},
                          {"COLLECTOR", "K"},
                          {"RHON", 1.2},
                          {"ZN", 1.0},
                          {"TM", -180.0},
                          {"TS", -100.0},
                          {"TC", 10.0},
                          {"PC", 50.0},
                          {"OMEGA", 0.09},
                          {"Modified", cModified},
                          {"CANo", "1-2-3"},
                          {"Created", cCreated},
                          {"Author", "A. Autor"},
                          {"Editor", "B. Bearbeiter"},
                          {"OriginalAuthor", "C. Erstautor"},
                          {"OriginalEditor", "D. Erstbearbeiter"},
                          {"SolutionType", 0}});
        // SolutionType 1 makes the lookup set stSolution as the calculation type. MSolv and MDiss
        // are the molar masses from which MSolution() works out the mixture, independently of the
        // M stored here.
        Add(db->PROBase, {{"SUBSTANCESID", cSolution},
                          {"FORMULA", "NaCl"},
                          {"COLLECTOR", "U"},
                          {"M", 30.0},
                          {"SolutionType", 1},
                          {"MSolv", 18.015},
                          {"MDiss", 58.44}});
        Add(db->PROBase, {{"SUBSTANCESID", cLiquid}, {"FORMULA", "C16H34"}, {"M", 226.4}});
        // A cross record ties a property of a substance to a curve id, and the curve record holds
        // the coefficients. With k0 = 1000 and k1 = -0.5 the curve gives 1000 - 0.5 · 20 = 990 at
        // 20 °C.
        Add(db->PROCross, {{"PropertyId", piRhoL}, {"SubstancesId", cLiquid}, {"CurveId", 10}});
        Add(db->PROCurve, {{"CurveId", 10},
                           {"FunctionTypeId", 1},
                           {"tmin", 0.0},
                           {"tmax", 100.0},
                           {"k0", 1000.0},
                           {"k1", -0.5}});
        // The vapour-pressure curve rises with temperature, as the inverse search needs: 0.01 +
        // 0.001 · 40 = 0.05, so searching for 0.05 must give 40.
        Add(db->PROCross, {{"PropertyId", piPv}, {"SubstancesId", cLiquid}, {"CurveId", 11}});
        Add(db->PROCurve, {{"CurveId", 11},
                           {"FunctionTypeId", 1},
                           {"tmin", 0.0},
                           {"tmax", 100.0},
                           {"k0", 0.01},
                           {"k1", 0.001}});
        // Kind 1 is the density table. Each row falls by 0.4 per kelvin, so at 25 °C the rows give
        // 990 and 1090.
        AddRow(db->PROValueTab, cSolution, 1, 1, 10, {{0, 1000}, {50, 980}});
        AddRow(db->PROValueTab, cSolution, 1, 2, 20, {{0, 1100}, {50, 1080}});
        // Kind 6 has a different layout: a single row with key 0, where the first value of each
        // pair is the concentration and the second the freezing temperature. Halfway, at 15, that
        // gives -10.
        AddRow(db->PROValueTab, cSolution, 6, 1, 0, {{0, 0}, {30, -20}});
        db->FillNamesList();
    }
    // The database belongs to the process and not to the test, so it is dropped after each one.
    // Otherwise records added or edited here would show up in the next test.
    void TearDown() override { CDSSubstances::Finalize(); }

    // Points to the process's database, which Initialize() and Finalize() create and drop. Tests
    // use it to change records behind a description that is already loaded.
    TDataModuleCDSSubstance* db = nullptr;
};

// Every constant of a description, in the order of the stored form.
std::vector<Extended> Constants(const tPropertyDescription& D) {
    // ExpectSame() reports a difference by its index in this list, so index 7 means rhoc. The
    // setters in FillDistinct() run in the same order; a new constant belongs in both.
    return {D.M(),  D.Zn(),    D.tt(), D.RHoN(),     D.ts(),    D.tc(),    D.pc(),   D.rhoc(),
            D.zc(), D.omega(), D.my(), D.cfliquid(), D.Rho25(), D.MSolv(), D.MDiss()};
}

} // namespace

// ---------------------------------------------------------------------------
// Filling from the database

TEST_F(MediumDescription, DatabaseGasTakesItsMolarMassFromTheNormalDensity) {
    tPropertyDescription d;
    // Set before the lookup to show that a found record overwrites it: the manufacturer is
    // "Hersteller" afterwards.
    d.SetManufacturer("alt");
    // Written in lower case on purpose of the check below: the lookup ignores case and takes over
    // the stored spelling.
    d.SetFluidName("testgas");
    EXPECT_TRUE(d.FluidFound());
    EXPECT_FALSE(d.IsTranslated());
    // The database's spelling.
    EXPECT_EQ(d.FluidNameText(), "Testgas");
    EXPECT_EQ(d.SubstancesID(), cGas);
    // M = R·ρN·T0·Zn / p0 = 8314.4621 · 1.2 · 273.15 / 101325.
    EXPECT_NEAR(double(d.M()), 8314.4621 * 1.2 * 273.15 / 101325, 1E-12);
    EXPECT_NEAR(double(d.M()), 26.8968, 5E-5);
    // The normal density of 1.2 is used up in deriving M and is not kept beside it. RhonRiM() is 2
    // here just as for a medium whose record holds M itself.
    EXPECT_TRUE(IsNA(d.RHoN()));
    EXPECT_EQ(d.RhonRiM(), 2);
    EXPECT_EQ(d.Zn(), 1);
    EXPECT_EQ(d.tt(), -180);
    EXPECT_EQ(d.tc(), 10);
    // Neither the critical density nor the solvent's molar mass is in the gas record, and an unset
    // field arrives as undefined, not as zero.
    EXPECT_TRUE(IsNA(d.rhoc()));
    EXPECT_TRUE(IsNA(d.MSolv()));
    EXPECT_EQ(d.CalcSubstanceType(), stOthers);
    EXPECT_EQ(d.DataSubstanceType(), stOthers);
    EXPECT_EQ(d.Description(), "Ein Gas");
    EXPECT_EQ(d.Formula(), "XY2");
    EXPECT_EQ(d.CANo(), "1-2-3");
    EXPECT_EQ(d.Manufacturer(), "Hersteller");
    EXPECT_EQ(d.KelvoFlag(), 'K');
    EXPECT_EQ(d.Author(), "A. Autor");
    EXPECT_EQ(d.Revisor(), "B. Bearbeiter");
    EXPECT_EQ(d.OriginalAuthor(), "C. Erstautor");
    EXPECT_EQ(d.OriginalRevisor(), "D. Erstbearbeiter");
    EXPECT_EQ(d.Created(), Rtl::EncodeDate(2011, 5, 2));
    EXPECT_EQ(d.Modified(), Rtl::EncodeDate(2019, 8, 30));
    // The gas has no cross record, so no curve is attached to the property.
    EXPECT_FALSE(d.GetCurveValid(piRhoL));
}

TEST_F(MediumDescription, MolarMassOfTheRecordWinsAndAMissingRealGasFactorCountsAsOne) {
    // Locate() moves the cursor to the gas record, so that Edit() changes this one and not
    // whichever record was current.
    db->PROBase->Locate("SUBSTANCESID", cGas);
    db->PROBase->Edit();
    db->PROBase->FieldByName("ZN")->Clear();
    db->PROBase->Post();
    tPropertyDescription d;
    d.SetFluidName("Testgas");
    // Same number as with ZN = 1, because the missing factor is taken as 1 in the formula. The
    // constant itself stays undefined, so the substitute does not leak into the description.
    EXPECT_NEAR(double(d.M()), 8314.4621 * 1.2 * 273.15 / 101325, 1E-12);
    EXPECT_TRUE(IsNA(d.Zn()));

    // The same object now takes a second medium. This record holds M = 30 and no RHON, so M is
    // used as it stands.
    d.SetFluidName("Sole");
    EXPECT_EQ(d.M(), 30);
    EXPECT_TRUE(IsNA(d.RHoN()));
    EXPECT_EQ(d.RhonRiM(), 2);
}

TEST_F(MediumDescription, LiquidLoadsItsCurvesFromTheDatabase) {
    tPropertyDescription d;
    d.SetFluidName("Oel");
    ASSERT_TRUE(d.GetCurveValid(piRhoL));
    EXPECT_FALSE(d.GetCurveValid(piCpL));
    // Starts as true so that the check for false proves the call wrote the flag. The same trick is
    // used for errNo = -1 and for the approximated flags further down.
    bool outOfRange = true;
    EXPECT_EQ(d.GetFuncValue(piRhoL, 20, outOfRange), 990);
    EXPECT_FALSE(outOfRange);
    int32_t errNo = -1;
    // The second argument is the concentration. A liquid that is no solution takes its value from
    // the curve, so 99 has no effect and the result is again 990.
    EXPECT_EQ(d.GetCurveValue(pipRhoL, 99, 20, outOfRange, errNo), 990);
    EXPECT_EQ(errNo, 0);
    EXPECT_TRUE(d.HasValues(pipRhoL));
    // HasValues() answers in advance what GetCurveValue() will do: without a curve behind the
    // property the value is undefined.
    EXPECT_FALSE(d.HasValues(pipTT));
    EXPECT_TRUE(IsNA(d.GetCurveValue(pipTT, 0, 20, outOfRange, errNo)));
    // The inverse search runs up a rising curve: the vapour pressure.
    EXPECT_NEAR(double(d.GetInvCurveValue(piPv, 0.05L, outOfRange)), 40, 1E-6);
    EXPECT_FALSE(outOfRange);
    // Without the fluid there is no value.
    d.SetFluidFound(false);
    // The curve is still loaded at this point; clearing the found flag alone is enough to withhold
    // the value.
    EXPECT_TRUE(IsNA(d.GetFuncValue(piRhoL, 20, outOfRange)));
}

TEST_F(MediumDescription, UnknownNameIsNoErrorAndLeavesEveryConstantUndefined) {
    tPropertyDescription d;
    // A known medium is loaded first, so that the failed lookup has something to clear. On a fresh
    // object the checks below could pass without any clearing.
    d.SetFluidName("Oel");
    d.SetManufacturer("Hersteller");
    d.SetStandardConditions(true);
    d.SetFluidName("Nirgendsstoff");
    EXPECT_FALSE(d.FluidFound());
    // A name the database does not know is kept as typed and marked as translated, while a found
    // name clears that mark.
    EXPECT_TRUE(d.IsTranslated());
    EXPECT_EQ(d.FluidNameText(), "Nirgendsstoff");
    EXPECT_EQ(d.SubstancesID(), -1);
    EXPECT_EQ(d.RhonRiM(), 1);
    EXPECT_EQ(d.KelvoFlag(), 'U');
    EXPECT_FALSE(d.StandardConditions());
    // Covers M too, which was 226.4 from the liquid before the failed lookup.
    for (const Extended c : Constants(d))
        EXPECT_TRUE(IsNA(c));
    EXPECT_EQ(d.CalcSubstanceType(), stOthers);
    EXPECT_TRUE(d.Formula().isEmpty());
    EXPECT_TRUE(d.CANo().isEmpty());
    EXPECT_TRUE(d.Description().isEmpty());
    // The one text that survives a failed lookup. Formula, CAS number and description are emptied,
    // but the manufacturer set by hand stays.
    EXPECT_EQ(d.Manufacturer(), "Hersteller");
    EXPECT_EQ(d.Created(), 0);
    // The density and vapour-pressure curves of the liquid must be gone as well, or the unknown
    // medium would go on answering with them.
    for (int i = 0; i < int(BasicDecl::cEnumCount<tePis>); ++i)
        EXPECT_FALSE(d.GetCurveValid(tePis(i)));
}

TEST_F(MediumDescription, SameNameDoesNotReloadButRefreshDoes) {
    tPropertyDescription d;
    d.SetFluidName("Testgas");
    ASSERT_EQ(d.Formula(), "XY2");
    // Changes the record behind the loaded description. Any later "XY3" therefore proves that the
    // database was read again.
    db->PROBase->Locate("SUBSTANCESID", cGas);
    db->PROBase->Edit();
    db->PROBase->FieldByName("FORMULA")->SetAsString("XY3");
    db->PROBase->Post();
    // Setting the same name skips the reload but is not without effect: it still clears the
    // translated mark, as the two checks below show.
    d.SetIsTranslated(true);
    d.SetFluidName("Testgas");
    EXPECT_EQ(d.Formula(), "XY2");
    EXPECT_FALSE(d.IsTranslated());
    // RefreshDescription() reads the record even though the name is unchanged, which makes it the
    // way to pick up an edited database.
    d.RefreshDescription("Testgas");
    EXPECT_EQ(d.Formula(), "XY3");
}

TEST_F(MediumDescription, EngineFluidIsFoundWithTheEngineConstants) {
    // The engine is filled completely before it is registered under its name, and the name is
    // looked up after that. The name has no record in the database tables, so the values can come
    // only from the engine.
    auto* engine = new tExtSubstances(nullptr, stRUBochum);
    engine->SetName("Motorgas");
    engine->SetActive(true);
    engine->SetFormula("CH4");
    engine->SetCasNo("74-82-8");
    engine->SetM(16.04);
    engine->SetTc(-82.6);
    engine->SetMy(-1);
    db->AddExtSubstance("Motorgas", engine);
    tPropertyDescription d;
    d.SetFluidName("Motorgas");
    EXPECT_TRUE(d.FluidFound());
    EXPECT_EQ(d.FluidNameText(), "Motorgas");
    // The calculation type is the one the engine was created with, not stOthers as for the plain
    // gas and liquid.
    EXPECT_EQ(d.CalcSubstanceType(), stRUBochum);
    EXPECT_EQ(d.RhonRiM(), 2);
    EXPECT_EQ(d.Formula(), "CH4");
    EXPECT_EQ(d.CANo(), "74-82-8");
    // The expected number is widened from the double 16.04, as the stored one was. The literal
    // 16.04L has more digits and would not compare equal.
    EXPECT_EQ(d.M(), Extended(16.04));
    EXPECT_EQ(d.tc(), Extended(-82.6));
    // An engine without a dipole moment gives -1: the undefined value stays.
    EXPECT_TRUE(IsNA(d.my()));
    // No critical pressure was set on the engine, and that too arrives as undefined.
    EXPECT_TRUE(IsNA(d.pc()));
}

TEST_F(MediumDescription, SubstanceTypesFollowUntilStoredDataMismatch) {
    tPropertyDescription d;
    // As long as the two types agree, setting the calculation type carries the data type along.
    d.SetCalcSubstanceType(stOthers);
    EXPECT_EQ(d.DataSubstanceType(), stOthers);
    // From here on the types differ. The next change of the calculation type must leave the data
    // type alone, so that the information about where the stored data came from is not lost.
    d.SetDataSubstanceType(stRUBochum);
    EXPECT_TRUE(d.STypeMismatch());
    d.SetCalcSubstanceType(stSolution);
    EXPECT_EQ(d.DataSubstanceType(), stRUBochum);
    // Resolving the mismatch goes one way: the data type takes the calculation type, here
    // stSolution, and not the reverse.
    d.SolvePropCalcMismatch();
    EXPECT_FALSE(d.STypeMismatch());
    EXPECT_EQ(d.DataSubstanceType(), stSolution);
    // Water data never count as a mismatch.
    d.SetDataSubstanceType(stWater);
    EXPECT_FALSE(d.STypeMismatch());
}

TEST_F(MediumDescription, AssignCopiesDataButNotIdTypesOrTables) {
    tPropertyDescription source;
    source.SetFluidName("Sole");
    source.SetStandardConditions(true);
    // Differs from the 58.44 of the database record, so the 60 found after Assign() must come from
    // the source object and not from a second lookup.
    source.SetMDiss(60);
    source.AGAConcentration()->SetC(tAGAItems(0), 0.5);
    tPropertyDescription d;
    d.SetCalcSubstanceType(stWater);
    d.Assign(&source);
    EXPECT_EQ(d.FluidNameText(), "Sole");
    EXPECT_EQ(d.MDiss(), 60);
    EXPECT_EQ(d.Formula(), "NaCl");
    // Set on the source and still false here: the standard-conditions flag is not part of the
    // copy.
    EXPECT_FALSE(d.StandardConditions());
    EXPECT_NEAR(double(d.AGAConcentration()->GetC(tAGAItems(0))), 0.5, 1E-15);
    // Assigning null is accepted and changes nothing, so a caller may pass on an optional source.
    d.Assign(nullptr);
    EXPECT_EQ(d.FluidNameText(), "Sole");
}

// ---------------------------------------------------------------------------
// Solution values

TEST_F(MediumDescription, SolutionValuesComeFromItsTables) {
    tPropertyDescription d;
    d.SetFluidName("Sole");
    // The solution type steers GetCurveValue() to the value tables instead of the curves; if it
    // were wrong, the checks below would fail for a misleading reason, so the test stops here.
    ASSERT_EQ(d.CalcSubstanceType(), stSolution);
    bool outOfRange = true;
    int32_t errNo = -1;
    // Between the rows at c = 10 and c = 20, at 25 °C: (990 + 1090) / 2.
    EXPECT_NEAR(double(d.GetCurveValue(pipRhoL, 15, 25, outOfRange, errNo)), 1040, 1E-9);
    EXPECT_EQ(errNo, 0);
    EXPECT_FALSE(outOfRange);
    EXPECT_TRUE(d.HasValues(pipRhoL));
    EXPECT_TRUE(d.HasValues(pipTT));
    // Neither property has a table for this solution. HasValues() says so, and the value is then
    // undefined rather than an error.
    EXPECT_FALSE(d.HasValues(pipCpL));
    EXPECT_FALSE(d.HasValues(pipHL));
    EXPECT_TRUE(IsNA(d.GetCurveValue(pipHL, 15, 25, outOfRange, errNo)));
    // 100 / (20 / 58.44 + 80 / 18.015).
    EXPECT_NEAR(double(d.MSolution(20)), 20.9075, 5E-5);
    // The concentration is a mass percentage: 20 / 58.44 = 0.3422 and 80 / 18.015 = 4.4407 add up
    // to 4.7830, and 100 divided by that is 20.9075. The M = 30 of the record plays no part.
    EXPECT_NEAR(double(d.MSolution(20)), 100 / (20 / 58.44 + 80 / 18.015), 1E-12);
    // The freezing table holds one row at key 0 whose points are (x, Tt).
    EXPECT_NEAR(double(d.TtSolution(15)), -10, 1E-12);
    // Boiling temperatures need the table of kind 5, which this solution lacks. The result is
    // undefined and the flag is reset, so no old "approximated" remains with the caller.
    bool approximated = true;
    EXPECT_TRUE(IsNA(d.tvSolution(15, 1, approximated)));
    EXPECT_FALSE(approximated);

    d.SetFluidFound(false);
    // The found flag guards the computed molar mass, the freezing temperature and the direct table
    // access alike, though the tables are unchanged.
    EXPECT_TRUE(IsNA(d.MSolution(20)));
    EXPECT_TRUE(IsNA(d.TtSolution(15)));
    EXPECT_TRUE(IsNA(d.GetTabValue(1, 15, 25, outOfRange, errNo)));
}

namespace {

// A value-table object over the process database's table, for one substance.
class SolutionTables : public MediumDescription {
protected:
    // None of the fixture's media has this id, so a test sees just the rows it adds itself.
    static constexpr int cId = 50;
    // Reads with limits on, which is what the final false means. Both result members are shared by
    // all calls, so a test must check them before it asks for the next value.
    Extended Value(int Kind, Extended C, Extended T) {
        return fTables->GetTableValue(Kind, C, T, fOutOfRange, fErrNo, false);
    }
    // Call this after the rows have been added. It builds a new object, so nothing read earlier in
    // the test is reused, and a second call sees a changed table.
    void Read() {
        fTables = std::make_unique<tProValues>(db->PROValueTab, db->PROBase);
        fTables->ReadFromDB(cId);
    }
    std::unique_ptr<tProValues> fTables;
    // Written by Value() through references; they always describe the latest call.
    bool fOutOfRange = false;
    int32_t fErrNo = 0;
};

} // namespace

TEST_F(SolutionTables, ConcentrationsNearTheKeysAndBeyondTheTable) {
    AddRow(db->PROValueTab, cId, 1, 1, 10, {{0, 1000}, {50, 980}});
    AddRow(db->PROValueTab, cId, 1, 2, 20, {{0, 1100}, {50, 1080}});
    Read();
    struct Case {
        double C;
        double Expected; // NaN: undefined
        int ErrNo;
    };
    // Stands for "undefined" in the expectations. It must be tested with isnan(), since NaN
    // compares unequal even to itself.
    const double none = std::nan("");
    // Both ends of the table allow a concentration to miss the key by up to about 1E-4, so
    // rounding in a caller does not cost the value. 9.99995 misses by 5E-5 and uses the first row;
    // 20.0002 misses by 2E-4 and fails. Error 2 means below the table, error 1 above it.
    const Case cases[] = {
        {15, 1040, 0},     // (990 + 1090) / 2
        {10, 990, 0},      // the first key itself
        {9.99995, 990, 0}, // below the first key by less than 1E-4: the first row
        {9.9, none, 2},    // below the table
        {20, 1090, 0},     // the last key
        {20.00005, 1090, 0}, {20.0002, none, 1}, // above the last key by more than 1E-4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.C);
        const Extended v = Value(1, c.C, 25);
        if (std::isnan(c.Expected))
            EXPECT_TRUE(IsNA(v));
        else
            EXPECT_NEAR(double(v), c.Expected, 1E-9);
        // Checked for the valid cases as well: a good value must also reset the code that the 9.9
        // before it left behind.
        EXPECT_EQ(fErrNo, c.ErrNo);
    }
    // An undefined concentration gives an undefined value with code 0. So does a kind without any
    // row, below. Callers therefore cannot take code 0 as a sign that a value exists.
    EXPECT_TRUE(IsNA(Value(1, NA(), 25)));
    EXPECT_EQ(fErrNo, 0);
    EXPECT_TRUE(IsNA(Value(2, 15, 25)));
    EXPECT_EQ(fErrNo, 0);
}

TEST_F(SolutionTables, TemperaturesBeyondTheRangeWithinAndBeyondTheTolerance) {
    // The largest temperature is 50 and the smallest 0. The test steps 5 K and 15 K beyond, one
    // inside the tolerance and one outside it.
    AddRow(db->PROValueTab, cId, 1, 1, 10, {{0, 1000}, {50, 980}});
    AddRow(db->PROValueTab, cId, 1, 2, 20, {{0, 1100}, {50, 1080}});
    // A single point, asked for below at exactly its own concentration and temperature.
    AddRow(db->PROValueTab, cId, 2, 1, 10, {{20, 4.0}});
    Read();
    // 5 K above the largest temperature: extrapolated, (978 + 1078) / 2.
    EXPECT_NEAR(double(Value(1, 15, 55)), 1028, 1E-9);
    // Within the tolerance there is a value and no error code; this flag alone tells the caller
    // that it was extrapolated.
    EXPECT_TRUE(fOutOfRange);
    EXPECT_EQ(fErrNo, 0);
    // 65 is 15 K above the table and gives code 3; -15 is as far below it and gives code 4.
    EXPECT_TRUE(IsNA(Value(1, 15, 65)));
    EXPECT_EQ(fErrNo, 3);
    EXPECT_TRUE(IsNA(Value(1, 15, -15)));
    EXPECT_EQ(fErrNo, 4);
    // Without limits the value is extrapolated even there.
    EXPECT_NEAR(double(fTables->GetTableValue(1, 15, 65, fOutOfRange, fErrNo, true)), 1024, 1E-9);
    // With limits off the rows give 1000 - 0.4 · 65 = 974 and 1074, mean 1024. The error code is
    // dropped but the range flag stays set.
    EXPECT_EQ(fErrNo, 0);
    EXPECT_TRUE(fOutOfRange);
    // A row with a single point has no range.
    EXPECT_TRUE(IsNA(Value(2, 10, 20)));
    EXPECT_EQ(fErrNo, 0);
}

TEST_F(SolutionTables, EachKindInterpolatesOnItsOwnScales) {
    // Rows at c = 10 and c = 20 with points at 20 °C and 60 °C (heat
    // capacity at 0 °C and 50 °C); the values are the formulas of each kind
    // worked by hand at c = 15 and 40 °C (20 °C for the heat capacity).
    AddRow(db->PROValueTab, cId, 1, 1, 10, {{20, 1000}, {60, 980}});
    // All queries lie at c = 15, halfway between the keys. Linear in c then means the arithmetic
    // mean of the two row values, and ln y linear in c the geometric mean.
    AddRow(db->PROValueTab, cId, 1, 2, 20, {{20, 1100}, {60, 1080}});
    AddRow(db->PROValueTab, cId, 2, 1, 10, {{0, 4.0}, {50, 3.8}});
    AddRow(db->PROValueTab, cId, 2, 2, 20, {{0, 3.6}, {50, 3.4}});
    // Worked for kind 3 at 40 °C: 1/(t + 130) is 0.0066667 at 20, 0.0058824 at 40 and 0.0052632 at
    // 60, so 40 lies 0.5588 of the way. 2 · 0.5^0.5588 = 1.3577, the second row gives twice that,
    // and the geometric mean is 1.9201.
    AddRow(db->PROValueTab, cId, 3, 1, 10, {{20, 2.0}, {60, 1.0}});
    AddRow(db->PROValueTab, cId, 3, 2, 20, {{20, 4.0}, {60, 2.0}});
    AddRow(db->PROValueTab, cId, 4, 1, 10, {{20, 0.6}, {60, 0.65}});
    AddRow(db->PROValueTab, cId, 4, 2, 20, {{20, 0.55}, {60, 0.6}});
    AddRow(db->PROValueTab, cId, 5, 1, 10, {{20, 0.02}, {60, 0.15}});
    AddRow(db->PROValueTab, cId, 5, 2, 20, {{20, 0.018}, {60, 0.14}});
    Read();
    struct Case {
        int Kind;
        double T;
        double Expected;
    };
    // The scales differ by little over such short ranges. For kind 4 the two mean values agree to
    // about three digits, so the expected numbers carry full precision to tell a wrong scale from
    // the right one.
    const Case cases[] = {
        // linear in t, linear in c: (990 + 1090) / 2
        {1, 40, 1040},
        // ln y linear in t: 3.918766921 and 3.518625674; ln y linear in c
        {2, 20, 3.7133103694619947},
        // ln y linear in 1/(t + 130): 1.357711045 and 2.715422090; ln y linear in c
        {3, 40, 1.9200933737095862},
        // ln y linear in 1/(t + 273.15): 0.626098094 and 0.576054660; linear in c
        {4, 40, 0.601076376989901},
        // ln y linear in 1/(t + 273.15): 0.058412321 and 0.053597987; linear in c
        {5, 40, 0.0560051538537746},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The tolerance scales with the value, because the results run from 0.056 to 1040 and one
        // absolute limit would be too loose for the small ones.
        EXPECT_NEAR(double(Value(c.Kind, 15, c.T)), c.Expected, 1E-12 * c.Expected);
        EXPECT_EQ(fErrNo, 0);
        EXPECT_FALSE(fOutOfRange);
    }
}

TEST_F(SolutionTables, BoilingTemperatureInvertsTheVapourPressure) {
    // One row is enough here, as the pressure is asked for at the key itself and nothing has to be
    // interpolated between concentrations.
    AddRow(db->PROValueTab, cId, 5, 1, 10, {{20, 0.02}, {60, 0.15}});
    Read();
    bool approximated = true;
    // 1/(t + 273.15) linear in ln p through (20 °C, 0.02 bar) and (60 °C, 0.15 bar).
    EXPECT_NEAR(double(fTables->Gettv(10, 0.05L, approximated)), 36.93066457710853, 1E-9);
    // In numbers: ln 0.05 lies 0.4548 of the way from ln 0.02 to ln 0.15. The same share between
    // 1/293.15 and 1/333.15 gives 1/310.08, which is 36.93 °C.
    EXPECT_FALSE(approximated);
    // Above the table by less than 50 K: approximated.
    const Extended above = fTables->Gettv(10, 0.3L, approximated);
    // Continuing the same line to 0.3 bar gives about 76 °C, some 16 K above the last point, so a
    // value is returned and marked.
    ASSERT_TRUE(IsAvail(above));
    EXPECT_GT(above, 60);
    EXPECT_TRUE(approximated);
    // 1000 bar would lie hundreds of kelvins above the table. The value is undefined, and the flag
    // is false because nothing was approximated.
    EXPECT_TRUE(IsNA(fTables->Gettv(10, 1000, approximated)));
    EXPECT_FALSE(approximated);
    EXPECT_TRUE(IsNA(fTables->Gettv(9, 0.05L, approximated)));
    // With one row, only its own key can be served. 10.01 is already too far from 10.
    EXPECT_TRUE(IsNA(fTables->Gettv(10.01, 0.05L, approximated)));
}

TEST_F(SolutionTables, BoilingTemperatureBetweenRowsMeetsThePressure) {
    // The middle points make the curves bend, so the two rows do not share one straight line, and
    // the concentration 15 lies between the keys.
    AddRow(db->PROValueTab, cId, 5, 1, 10, {{20, 0.02}, {40, 0.07}, {60, 0.15}});
    AddRow(db->PROValueTab, cId, 5, 2, 20, {{20, 0.018}, {40, 0.06}, {60, 0.14}});
    Read();
    bool approximated = true;
    const Extended tv = fTables->Gettv(15, 0.05L, approximated);
    ASSERT_TRUE(IsAvail(tv));
    EXPECT_FALSE(approximated);
    bool outOfRange = false;
    int32_t errNo = 0;
    // The result is checked by going back: the pressure table read at the found temperature must
    // return the 0.05 bar that was asked for. The temperature itself is not worked out by hand.
    EXPECT_NEAR(double(fTables->GetTableValue(5, 15, tv, outOfRange, errNo, false)), 0.05, 1E-5);
}

TEST_F(SolutionTables, TablesAreReadOncePerKindAndAnotherIdClearsThem) {
    AddRow(db->PROValueTab, cId, 1, 1, 10, {{0, 1000}, {50, 980}});
    Read();
    EXPECT_TRUE(fTables->TableExists(1));
    EXPECT_TRUE(fTables->TableRead(1));
    // Read and present are separate facts. Kind 3 was looked up and found empty, and remembering
    // that saves asking the database again.
    EXPECT_TRUE(fTables->TableRead(3));
    EXPECT_FALSE(fTables->TableExists(3));
    // The rows vanish from the database, but reading the same id again keeps the tables in memory,
    // and the value is still 990.
    db->DeleteTables(cId);
    fTables->ReadFromDB(cId);
    EXPECT_NEAR(double(Value(1, 10, 25)), 990, 1E-9);
    // A new id drops the tables of the old one at once, entries included. Otherwise the next
    // substance would answer with foreign values.
    fTables->SetSubstancesID(cId + 1);
    EXPECT_FALSE(fTables->TableExists(1));
    EXPECT_TRUE(IsNA(fTables->Entry(1, 0).s));
    EXPECT_FALSE(fTables->Entry(1, 0).b);
}

// ---------------------------------------------------------------------------
// The stored form in the calculation file

namespace {

// Every field set to a value of its own; one constant and one coefficient undefined.
void FillDistinct(tPropertyDescription& D) {
    // The found flag is set by hand, so the function also works on a fresh description that was
    // never looked up.
    D.SetFluidFound(true);
    D.SetDescription("Beschreibung");
    D.SetFormula("F");
    D.SetCANo("9-9-9");
    D.SetManufacturer("M");
    D.SetRhonRiM(3);
    // Steps of one third have no finite binary form and fill the whole mantissa. A stored form
    // that went through double would lose digits and fail the bitwise comparison.
    Extended v = 1.25L;
    for (void (tPropertyDescription::*set)(Extended) :
         {&tPropertyDescription::SetM, &tPropertyDescription::SetZn, &tPropertyDescription::Settt,
          &tPropertyDescription::SetRHoN, &tPropertyDescription::Setts,
          &tPropertyDescription::Settc, &tPropertyDescription::Setpc,
          &tPropertyDescription::Setrhoc, &tPropertyDescription::Setzc,
          &tPropertyDescription::Setomega, &tPropertyDescription::Setmy,
          &tPropertyDescription::Setcfliquid, &tPropertyDescription::SetRho25,
          &tPropertyDescription::SetMSolv, &tPropertyDescription::SetMDiss}) {
        (D.*set)(v);
        v += 1.0L / 3;
    }
    // Overwrites the value the loop has just given it, so that one undefined constant makes the
    // trip among defined ones.
    D.Setrhoc(NA());
    D.SetStandardConditions(true);
    // The two types are set apart so that the stored data type can be told from the calculation
    // type, and a loaded description shows the mismatch.
    D.SetCalcSubstanceType(stSolution);
    D.SetDataSubstanceType(stRUBochum);
    D.SetCreated(40000.5);
    D.SetModified(41000.25);
    D.SetAuthor("Autor");
    D.SetKelvoFlag('K');
    D.SetRevisor("Revisor");
    D.SetOriginalAuthor("Erstautor");
    D.SetOriginalRevisor("Erstrevisor");
    D.AGAConcentration()->SetC(tAGAItems(1), 0.25);
    for (int i = 0; i < int(BasicDecl::cEnumCount<tePis>); ++i) {
        tPropertyFunctionDescription* c = D.GetPropertyFunctionDescription(tePis(i));
        // Even curves are valid, odd ones are not. Tests that cut the stored data short rely on
        // this to see which curves were touched.
        c->SetValid(i % 2 == 0);
        c->SetPropertyId(i);
        // Coefficient k of curve i is i + k / 10, so curve 3 has k4 = 3.4. In particular k0 equals
        // the curve's index, which later tests use as a mark for "left as it was".
        for (int k = 0; k <= 9; ++k)
            c->Setk(k, i + k / 10.0L);
        // Replaces the value the loop gave coefficient 5, so each curve also carries an undefined
        // coefficient.
        c->Setk(5, NA());
        c->SetYlog(i % 3 == 0);
        c->SetTmin(-i);
        c->SetTmax(100 + i);
        c->SetFunctionType(teFunctionType(i % 6));
    }
}

// Compares what the stored forms carry. Name, substance id, calculation type and translated mark
// are left out, since they come from the lookup or differ between the two forms; the callers check
// them where they matter.
void ExpectSame(const tPropertyDescription& A, const tPropertyDescription& B) {
    EXPECT_EQ(A.FluidFound(), B.FluidFound());
    EXPECT_EQ(A.Description(), B.Description());
    EXPECT_EQ(A.Formula(), B.Formula());
    EXPECT_EQ(A.CANo(), B.CANo());
    EXPECT_EQ(A.Manufacturer(), B.Manufacturer());
    EXPECT_EQ(A.RhonRiM(), B.RhonRiM());
    // Kept as local copies, because the comparison below needs the addresses of the values.
    const std::vector<Extended> a = Constants(A), b = Constants(B);
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        // Bit for bit, the undefined value included.
        EXPECT_EQ(std::memcmp(&a[i], &b[i], 10), 0);
    }
    EXPECT_EQ(A.StandardConditions(), B.StandardConditions());
    EXPECT_EQ(A.DataSubstanceType(), B.DataSubstanceType());
    EXPECT_EQ(A.Created(), B.Created());
    EXPECT_EQ(A.Modified(), B.Modified());
    EXPECT_EQ(A.Author(), B.Author());
    EXPECT_EQ(A.KelvoFlag(), B.KelvoFlag());
    EXPECT_EQ(A.Revisor(), B.Revisor());
    EXPECT_EQ(A.OriginalAuthor(), B.OriginalAuthor());
    EXPECT_EQ(A.OriginalRevisor(), B.OriginalRevisor());
    // Only the item that FillDistinct() sets is compared; another item set there would need its
    // own line here.
    EXPECT_EQ(A.AGAConcentration()->GetC(tAGAItems(1)), B.AGAConcentration()->GetC(tAGAItems(1)));
    for (int i = 0; i < int(BasicDecl::cEnumCount<tePis>); ++i) {
        SCOPED_TRACE(i);
        const tPropertyFunctionDescription* x = A.GetPropertyFunctionDescription(tePis(i));
        const tPropertyFunctionDescription* y = B.GetPropertyFunctionDescription(tePis(i));
        // The index given to SCOPED_TRACE above names the curve in a failure message, as the
        // checks themselves do not say which one it was.
        EXPECT_EQ(x->Valid(), y->Valid());
        EXPECT_EQ(x->PropertyId(), y->PropertyId());
        for (int k = 0; k <= 9; ++k)
            EXPECT_TRUE(x->k(k) == y->k(k) || (IsNA(x->k(k)) && IsNA(y->k(k)))) << k;
        EXPECT_EQ(x->Ylog(), y->Ylog());
        EXPECT_EQ(x->Tmin(), y->Tmin());
        EXPECT_EQ(x->Tmax(), y->Tmax());
        EXPECT_EQ(x->FunctionType(), y->FunctionType());
    }
}

void ExpectSameTables(const tProValues& A, const tProValues& B) {
    // Goes through every kind and row, including those without data, so that rows left over in one
    // of the objects are noticed.
    EXPECT_EQ(A.SubstancesID(), B.SubstancesID());
    for (int kind = 1; kind <= UDBPropertyInterface::cTableKinds; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(A.TableExists(kind), B.TableExists(kind));
        EXPECT_EQ(A.TableRead(kind), B.TableRead(kind));
        for (int row = 0; row < UDBPropertyInterface::cTableRows; ++row) {
            const tProValueTabEntry& x = A.Entry(kind, row);
            const tProValueTabEntry& y = B.Entry(kind, row);
            // Stops this helper at the first row that exists on one side only, as comparing its
            // points would mean little. The calling test goes on.
            ASSERT_EQ(x.b, y.b) << row;
            // Compares 10 bytes, the size of the extended value itself. The object may be larger,
            // and its padding bytes need not match.
            EXPECT_EQ(std::memcmp(&x.s, &y.s, 10), 0) << row;
            EXPECT_EQ(std::memcmp(&x.xmin, &y.xmin, 10), 0) << row;
            EXPECT_EQ(std::memcmp(&x.xmax, &y.xmax, 10), 0) << row;
            // For an absent row the key and limits have been compared, but its points are not
            // looked at.
            if (!x.b) continue;
            for (int k = 0; k < UDBPropertyInterface::cRowPoints; ++k) {
                EXPECT_EQ(std::memcmp(&x.e[k].t, &y.e[k].t, 10), 0) << row << " " << k;
                EXPECT_EQ(std::memcmp(&x.e[k].y, &y.e[k].y, 10), 0) << row << " " << k;
            }
        }
    }
}

// The tag through the document's own stream and back.
std::unique_ptr<TQorBinaryStreamData> Reread(TQorBinaryStreamData& Document) {
    // Sending the tags through bytes shows that the values survive the file's binary format, which
    // comparing the same tag objects in memory would not.
    TMemoryStream stream;
    Document.SaveToStream(stream);
    // Saving leaves the position at the end, so without this step the load would find nothing to
    // read.
    stream.SetPosition(0);
    auto copy = std::make_unique<TQorBinaryStreamData>();
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // and the caller goes on with the copy.
    EXPECT_EQ(copy->LoadFromStream(stream), blrOK);
    return copy;
}

} // namespace

TEST_F(MediumDescription, TagRoundTripKeepsEveryAttribute) {
    tPropertyDescription d;
    // The lookup supplies the substance id and the value tables, and FillDistinct() then replaces
    // the constants, texts and curves.
    d.SetFluidName("Sole");
    FillDistinct(d);
    TFQFile file;
    TQorBinaryStreamData document;
    d.SaveToTag(&file, &document);

    for (const char* name : {"DataSubstanceType", "FluidNameText", "FluidFound", "RhonRiM", "rho25",
                             "StandardConditions", "KelvoFlag", "OriginalRevisor"})
        EXPECT_TRUE(file.AttributeExists(&document, QString::fromLatin1(name))) << name;
    // The data type is stored, not the calculation type: stRUBochum and not the stSolution set
    // just before it.
    EXPECT_EQ(file.AttributeAsInteger(&document, "DataSubstanceType", -1), stRUBochum);
    EXPECT_EQ(file.AttributeAsInteger(&document, "StandardConditions", -1), 1);
    TQorBinaryTag* functions = document.FindFirstTag("PropertyFunction");
    ASSERT_NE(functions, nullptr);
    // One child per curve, named from Value_0 on. The names carry the index, so a missing child
    // can be told from a shifted one.
    ASSERT_EQ(functions->TagCount(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(functions->Tags(i)->TagName(), QStringLiteral("Value_%1").arg(i));
    TQorBinaryTag* values = document.FindFirstTag("ProValues");
    ASSERT_NE(values, nullptr);
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_NE(values->FindFirstTag(QStringLiteral("ProItem_%1").arg(kind)), nullptr);
    EXPECT_NE(document.FindFirstTag("AGAConcentration"), nullptr);
    EXPECT_NE(document.FindFirstTag("GasConcentration"), nullptr);

    // Held in a variable because LoadFromTag() gets a plain pointer, so the document has to live
    // through the load.
    const std::unique_ptr<TQorBinaryStreamData> stored = Reread(document);
    tPropertyDescription loaded;
    // False keeps the load from refreshing from the database, so what is compared is the stored
    // data alone.
    loaded.LoadFromTag(&file, stored.get(), false);
    ExpectSame(d, loaded);
    ExpectSameTables(*d.ProValues(), *loaded.ProValues());
    // No name was ever set on this object, so the id can come only from the stored data.
    EXPECT_EQ(loaded.SubstancesID(), cSolution);
    EXPECT_TRUE(loaded.STypeMismatch());
    // The name is the switch's: it is not read here.
    EXPECT_TRUE(loaded.FluidNameText().isEmpty());
    // Saving without a tag is an error and throws, while loading without one is accepted.
    EXPECT_THROW(d.SaveToTag(&file, nullptr), EFQInternal);
}

TEST_F(MediumDescription, MissingAttributesAndCurvesLeaveTheDescriptionAsItIs) {
    tPropertyDescription d;
    FillDistinct(d);
    // Filled a second time instead of copied, since Assign() leaves some of the fields out.
    tPropertyDescription expected;
    FillDistinct(expected);
    // A missing composition tag is read as none: the natural gas is empty.
    expected.AGAConcentration()->SetC(tAGAItems(1), 0);
    // The empty document has no attributes and no child tags, so each read has to fall back on the
    // value already there.
    TFQFile file;
    TQorBinaryStreamData empty;
    d.LoadFromTag(&file, &empty, false);
    ExpectSame(expected, d);
    // Nothing at all without a tag.
    d.AGAConcentration()->SetC(tAGAItems(1), 0.25);
    // Even with a refresh requested, a null tag does nothing. The composition stays too, unlike
    // the load from an empty document above, which emptied it.
    d.LoadFromTag(&file, nullptr, true);
    EXPECT_NEAR(double(d.AGAConcentration()->GetC(tAGAItems(1))), 0.25, 1E-15);

    // A fresh description stores its curves with zero coefficients; a
    // missing curve child keeps that curve, a missing "PropertyFunction" all.
    tPropertyDescription fresh;
    TQorBinaryStreamData document;
    fresh.SaveToTag(&file, &document);
    TQorBinaryTag* functions = document.FindFirstTag("PropertyFunction");
    ASSERT_NE(functions, nullptr);
    // Removes the child of curve 3, piEtaL, and leaves its neighbours 2 and 4 in place.
    delete functions->FindFirstTag("Value_3");
    // Sets each k0 back to the curve's index. After the load a 0 means "read from the tag" and the
    // index means "kept".
    FillDistinct(d);
    d.LoadFromTag(&file, &document, false);
    EXPECT_EQ(d.GetPropertyFunctionDescription(piCpL)->k0(), 0);
    EXPECT_EQ(d.GetPropertyFunctionDescription(piEtaL)->k0(), 3);
    EXPECT_EQ(d.GetPropertyFunctionDescription(piLambdaL)->k0(), 0);
    delete functions;
    // Deleting the tag also takes it out of its document, which the second half of the test
    // depends on.
    ASSERT_EQ(document.FindFirstTag("PropertyFunction"), nullptr);
    FillDistinct(d);
    d.LoadFromTag(&file, &document, false);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(d.GetPropertyFunctionDescription(tePis(i))->k0(), i);
}

TEST_F(MediumDescription, StoredDatabaseMediumReloadsOnlyWhenTheDatabaseKnowsIt) {
    TFQFile file;
    // As the medium switch loads: the text first, then the tag with Refresh
    // = whether the text found a medium.
    const auto load = [&file](tPropertyDescription& D, const QString& Name, TQorBinaryTag* Tag) {
        // The order matters: the name lookup sets the found flag that the next line passes on as
        // Refresh.
        D.SetFluidName(Name);
        D.LoadFromTag(&file, Tag, D.FluidFound());
    };
    tPropertyDescription known;
    known.SetFluidName("Testgas");
    // 99 is neither the database value nor anything derived from it, so the M after loading shows
    // which source won.
    known.SetM(99);
    TQorBinaryStreamData knownTag;
    known.SaveToTag(&file, &knownTag);
    tPropertyDescription reloaded;
    load(reloaded, "Testgas", &knownTag);
    // The name was found, so the refresh replaced the stored 99 with the value derived from the
    // record.
    EXPECT_NEAR(double(reloaded.M()), 26.8968, 5E-5);

    tPropertyDescription unknown;
    unknown.SetFluidName("Testgas");
    unknown.SetM(99);
    TQorBinaryStreamData unknownTag;
    unknown.SaveToTag(&file, &unknownTag);
    file.AddStrAttr(&unknownTag, "FluidNameText", "Verschwunden");
    tPropertyDescription kept;
    load(kept, "Verschwunden", &unknownTag);
    // The lookup fails here, Refresh is false, and the stored values are all there is. The found
    // flag comes back from the tag as well, so the medium remains usable although the database
    // does not know it.
    EXPECT_EQ(kept.M(), 99);
    EXPECT_TRUE(kept.FluidFound());
    EXPECT_EQ(kept.Formula(), "XY2");
}

TEST_F(MediumDescription, TableReadFromAFileIsNotReadFromTheDatabaseAgain) {
    tPropertyDescription saved;
    saved.SetFluidName("Sole");
    TFQFile file;
    TQorBinaryStreamData document;
    // No table value was asked for before this, yet the later load finds the rows in the document.
    // Saving therefore stores the tables even if the calculation never used them.
    saved.SaveToTag(&file, &document);
    // The database changes after the file was saved.
    db->DeleteTables(cSolution);
    // Every density is 1000 higher than in the saved file, so 2040 and 1040 tell the database from
    // the file.
    AddRow(db->PROValueTab, cSolution, 1, 1, 10, {{0, 2000}, {50, 1980}});
    AddRow(db->PROValueTab, cSolution, 1, 2, 20, {{0, 2100}, {50, 2080}});
    tPropertyDescription d;
    d.SetFluidName("Sole");
    bool outOfRange = false;
    int32_t errNo = 0;
    // Asked before the load on purpose: the new tables are now in memory and the file has to
    // displace them. At 25 °C the rows give 1990 and 2090.
    EXPECT_NEAR(double(d.GetTabValue(1, 15, 25, outOfRange, errNo)), 2040, 1E-9);
    // The freezing table was deleted and not added again, so at this point the database offers
    // none.
    EXPECT_TRUE(IsNA(d.TtSolution(15)));
    // The refresh flag is true here, since the name is known. The constants may come from the
    // database again, but the tables must stay those of the file.
    d.LoadFromTag(&file, &document, d.FluidFound());
    EXPECT_NEAR(double(d.GetTabValue(1, 15, 25, outOfRange, errNo)), 1040, 1E-9);
    EXPECT_NEAR(double(d.TtSolution(15)), -10, 1E-12);
}

TEST_F(SolutionTables, StoredTablesKeepTheirRowsAndASecondSaveLeavesNoOldRows) {
    AddRow(db->PROValueTab, cId, 1, 1, 10, {{0, 1000}, {50, 980}});
    AddRow(db->PROValueTab, cId, 1, 2, 20, {{0, 1100}, {50, 1080}});
    // A third row, so that the shorter table saved later has rows to get rid of.
    AddRow(db->PROValueTab, cId, 1, 3, 30, {{0, 1200}, {50, 1180}});
    Read();
    TFQFile file;
    TQorBinaryStreamData document;
    fTables->SaveToTag(&file, &document);
    TQorBinaryTag* item = document.FindFirstTag("ProItem_1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(file.AttributeAsBoolean(item, "ValueOk", false));
    EXPECT_TRUE(file.AttributeAsBoolean(item, "ProValueRead", false));
    // Rows count from 0 and points from 1 in the attribute names: row 2 is the third row with key
    // 30, and "0_2_Y" is the second point of the first row.
    EXPECT_EQ(file.AttributeAsFloat(item, "ProValueTab_2_x", 0), 30);
    EXPECT_EQ(file.AttributeAsFloat(item, "ProValueTab_0_tmax", 0), 50);
    EXPECT_EQ(file.AttributeAsFloat(item, "ProValueTab_0_2_Y", 0), 980);
    // A point the row does not have is written as undefined, so the default of 0 given here is not
    // what comes back.
    EXPECT_TRUE(IsNA(file.AttributeAsFloat(item, "ProValueTab_0_3_t", 0)));
    // Kinds without a table are stored as not present and not read (those were read).
    EXPECT_FALSE(file.AttributeAsBoolean(document.FindFirstTag("ProItem_2"), "ValueOk", true));

    // Built without data sets, so whatever it returns must have come from the tag.
    tProValues loaded(nullptr, nullptr);
    // The document returned by Reread() is a temporary that lives to the end of this statement,
    // long enough for the load but no longer.
    loaded.LoadFromTag(&file, Reread(document).get());
    ExpectSameTables(*fTables, loaded);
    // Between the second and third row: (1090 + 1190) / 2 = 1140.
    EXPECT_NEAR(double(loaded.GetTableValue(1, 25, 25, fOutOfRange, fErrNo, false)), 1140, 1E-9);

    // The table shrinks from three rows to one and is saved into the same document. Rows of the
    // first save left in the tag would come back on loading.
    db->DeleteTables(cId);
    AddRow(db->PROValueTab, cId, 1, 1, 10, {{0, 1000}, {50, 980}});
    Read();
    fTables->SaveToTag(&file, &document);
    loaded.LoadFromTag(&file, &document);
    EXPECT_TRUE(loaded.Entry(1, 0).b);
    // Checks two things at once: the second save did not leave the old row in the document, and
    // the load cleared it from an object that already held it.
    EXPECT_FALSE(loaded.Entry(1, 1).b);
    // For the tables a missing tag means "no data" and resets them, including the id. The whole
    // description, in contrast, ignores a null tag.
    loaded.LoadFromTag(&file, nullptr);
    EXPECT_EQ(loaded.SubstancesID(), -1);
    EXPECT_FALSE(loaded.TableExists(1));
}

// ---------------------------------------------------------------------------
// The component-stream form of older files

namespace {

QByteArray Written(const tPropertyDescription& D) {
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &D);
    return stream.Bytes();
}

void ReadInto(tPropertyDescription& D, const QByteArray& Bytes) {
    TMemoryStream stream(Bytes);
    ComponentStream::ReadComponent(stream, &D);
}

// A stream of a description as older writers left it: the header, the
// properties the callback writes, and the ends of properties and children.
QByteArray OldStream(const std::function<void(TWriter&)>& Properties) {
    TMemoryStream stream;
    TWriter w(stream);
    // The reader expects exactly this sequence: signature, class name, component name, properties,
    // then the two list ends. The first end closes the properties, the second the children.
    w.WriteSignature();
    w.WriteStr("tPropertyDescription");
    w.WriteStr("");
    Properties(w);
    w.WriteListEnd();
    w.WriteListEnd();
    return stream.Bytes();
}

// A curve is stored by position, without names: flag, id, ten coefficients, flag, two limits,
// function type. Order and type of each write are the format; a changed or missing one shifts what
// the reader takes for the rest. k0 serves as the mark the tests look for.
void WriteCurve(TWriter& W, int Id, Extended k0) {
    W.WriteBoolean(true);
    W.WriteInteger(Id);
    W.WriteFloat(k0);
    for (int k = 1; k <= 9; ++k)
        W.WriteFloat(0);
    W.WriteBoolean(false);
    W.WriteFloat(100);
    W.WriteFloat(0);
    W.WriteInteger(1);
}

} // namespace

TEST_F(MediumDescription, ComponentStreamRoundTripKeepsPropertiesCurvesAndTables) {
    tPropertyDescription d;
    d.SetFluidName("Sole");
    FillDistinct(d);
    // Reading sets the name first and so reloads; the stored values that follow win.
    tPropertyDescription loaded;
    // For example, MDiss is 58.44 after the reload by name but was saved as about 5.92, and the
    // saved value has to be the final one.
    ReadInto(loaded, Written(d));
    ExpectSame(d, loaded);
    ExpectSameTables(*d.ProValues(), *loaded.ProValues());
    // The stream carries the medium's name, unlike LoadFromTag(), which leaves the name to its
    // caller.
    EXPECT_EQ(loaded.FluidNameText(), "Sole");
}

TEST_F(MediumDescription, ShortCurveListMarksTheCurveInvalidAndStillReadsTheListEnd) {
    tPropertyDescription d;
    // Gives each curve a known state beforehand: k0 equals the index, even curves are valid, odd
    // ones are not.
    FillDistinct(d);
    ReadInto(d, OldStream([](TWriter& w) {
                 w.WritePropName("PropertyFunction");
                 w.WriteListBegin();
                 // Curves 0 and 1 are complete, with k0 = 7 and 8 in place of 0 and 1.
                 WriteCurve(w, 0, 7);
                 WriteCurve(w, 1, 8);
                 // The third curve ends after its property id.
                 w.WriteBoolean(true);
                 w.WriteInteger(2);
                 // The list ends where the reader still expects coefficients. It has to stop there
                 // and take this end once; otherwise the next property would be misread, which the
                 // formula check reveals.
                 w.WriteListEnd();
                 w.WritePropName("Formula");
                 w.WriteString("nachher");
             }));
    EXPECT_EQ(d.GetPropertyFunctionDescription(piUndef)->k0(), 7);
    // This curve was invalid before the read, so the flag really came from the stream.
    EXPECT_TRUE(d.GetCurveValid(piRhoL));
    EXPECT_EQ(d.GetPropertyFunctionDescription(piRhoL)->k0(), 8);
    // It was valid before and its stored flag is true as well, yet a curve without its
    // coefficients must not be used.
    EXPECT_FALSE(d.GetCurveValid(piCpL));
    // The curves behind it and the tables stay as they were.
    EXPECT_EQ(d.GetPropertyFunctionDescription(piEtaL)->k0(), 3);
    EXPECT_TRUE(d.GetCurveValid(piLambdaL));
    EXPECT_EQ(d.Formula(), "nachher");
}

TEST_F(MediumDescription, ShortTableListMarksTheKindNotPresent) {
    tPropertyDescription d;
    ReadInto(d, OldStream([](TWriter& w) {
                 w.WritePropName("PropertyFunction");
                 w.WriteListBegin();
                 // All fourteen curves have to be written first, as the tables follow them in the
                 // same list and are found by position alone.
                 for (int i = 0; i < 14; ++i)
                     WriteCurve(w, i, i);
                 // The tables' substance id comes straight after the curves and ahead of the first
                 // table's flags.
                 w.WriteInteger(cSolution);
                 // Table kind 1 is present and read, but its first row is cut short.
                 w.WriteBoolean(true);
                 w.WriteBoolean(true);
                 w.WriteFloat(10);
                 w.WriteListEnd();
             }));
    // The last curve arrived whole, so the cut further on in the list does no harm to what was
    // read before it.
    EXPECT_EQ(d.GetPropertyFunctionDescription(piHG)->k0(), 13);
    EXPECT_EQ(d.ProValues()->SubstancesID(), cSolution);
    // The stream says the table is present, but a row broken off after its first number cannot be
    // used, so the kind counts as absent and its row is not kept.
    EXPECT_FALSE(d.ProValues()->TableExists(1));
    EXPECT_FALSE(d.ProValues()->Entry(1, 0).b);
}

TEST_F(MediumDescription, UnreadableMixtureEmptiesTheMixtureAndTheStreamGoesOn) {
    tPropertyDescription d;
    ReadInto(d, OldStream([](TWriter& w) {
                 w.WritePropName("MixtureComponents");
                 // Valid as a binary value but not as a mixture document, so the failure arises
                 // when the content is interpreted, not when the stream is read.
                 w.WriteBinary(QByteArray("kein Dokument"));
                 w.WritePropName("Formula");
                 w.WriteString("nachher");
             }));
    EXPECT_EQ(d.MixtureComponents()->Count(), 0);
    // The property behind the unreadable one still arrives, which shows that the reader stayed in
    // step and the failure did not end the load.
    EXPECT_EQ(d.Formula(), "nachher");
}

} // namespace UDBPropertyInterfaceTest
