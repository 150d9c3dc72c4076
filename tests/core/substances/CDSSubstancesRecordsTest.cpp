/*
 * Runs the substance database's record operations on in-memory tables: reading curves through the
 * cache, storing and replacing fitted curves, deleting substances, and copying substances or
 * curves between two modules. The fixture fills the process's module with two substances and hooks
 * the message boxes, collecting their texts and returning a preset answer. Most checks count rows
 * with Count and a filter text from Of, which work whatever filter the table has at that moment.
 * Curves are shared through cross records, so many checks ask whether curve 10 and its points
 * outlive one of their users. The last test compares two runs of one sequence row by row.
 */
#include "core/substances/CDSSubstances.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/substances/UDBPropertyInterface.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CDSSubstancesRecordsTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

// Fields not listed are never assigned and stay null, which is how rows get by with only the
// columns a test needs. Values travel as QVariant, so whole numbers, floating values and texts can
// share one list.
void Add(TClientDataSet* Table, Fields Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// Counts the rows passing a temporary filter and then puts back the table's own filter text and
// flag. Filtering is off while the text changes, so neither text is applied to the table until its
// flag is set. The record cursor is not saved, so a caller needing a certain row must Locate it
// after counting.
int Count(TClientDataSet* Table, const QString& Filter) {
    const QString filter = Table->Filter();
    const bool filtered = Table->Filtered();
    Table->SetFiltered(false);
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
    const int count = Table->RecordCount();
    Table->SetFiltered(false);
    Table->SetFilter(filter);
    Table->SetFiltered(filtered);
    return count;
}

// Of("CurveID", 10) gives "CurveID = 10". The tests spell some fields differently here than when
// they add rows, CurveId against CurveID, so they rely on field names matching without regard to
// case.
QString Of(const char* Field, int Value) {
    return QStringLiteral("%1 = %2").arg(QLatin1String(Field)).arg(Value);
}

// A line k0 + k1·t over [Tmin, Tmax] for a property.
void SetLine(tCustomFunctionDescription& Curve, int Property, Extended k0, Extended k1) {
    // Only k0 and k1 are set among the coefficients. A caller that depends on k2 and higher must
    // set them itself, as the test for undefined coefficients does.
    Curve.SetValid(true);
    Curve.SetPropertyId(Property);
    Curve.SetFunctionType(fnPolynomial1);
    Curve.Setk0(k0);
    Curve.Setk1(k1);
    Curve.SetTmin(0);
    Curve.SetTmax(100);
}

// Two substances named in German and English: substance 1 with a density
// curve of two measured points and a value-table row, substance 2 without
// curves. The names are filtered to German, as the language filter leaves them.
void FillSample(TDataModuleCDSSubstance& M) {
    Add(M.PROName, {{"SubstanceNameId", 1},
                    {"SubstancesId", 1},
                    {"LanguageId", 2},
                    {"SubstanceName", "Erster"},
                    {"Description", "eins"}});
    // The English name of substance 1 has no description and is hidden once the German filter is
    // on. Operations that handle all names of a substance must therefore look past the filter to
    // reach it.
    Add(M.PROName, {{"SubstanceNameId", 2},
                    {"SubstancesId", 1},
                    {"LanguageId", 3},
                    {"SubstanceName", "First"}});
    Add(M.PROName, {{"SubstanceNameId", 3},
                    {"SubstancesId", 2},
                    {"LanguageId", 2},
                    {"SubstanceName", "Zweiter"}});
    Add(M.PROBase, {{"SUBSTANCESID", 1}, {"FORMULA", "A"}, {"M", 10.0}, {"CANo", "1-1-1"}});
    Add(M.PROBase, {{"SUBSTANCESID", 2}, {"FORMULA", "B"}, {"M", 20.0}, {"CANo", "2-2-2"}});
    // The cross record is what ties a property of a substance to a curve. Substance 2 gets none,
    // so asking for its density finds no curve until a test copies or inserts one.
    Add(M.PROCross, {{"PropertyId", piRhoL}, {"SubstancesId", 1}, {"CurveId", 10}});
    // The line gives 1000 at t = 0 and 1000 - 0.5 * 100 = 950 at t = 100, the same values as the
    // two measured points added for curve 10.
    Add(M.PROCurve, {{"CurveId", 10},
                     {"FunctionTypeId", 1},
                     {"tmin", 0.0},
                     {"tmax", 100.0},
                     {"k0", 1000.0},
                     {"k1", -0.5}});
    Add(M.PROCPoints, {{"CURVEID", 10}, {"MEASUREPOINTID", 1}, {"X", 0.0}, {"Y", 1000.0}});
    Add(M.PROCPoints, {{"CURVEID", 10}, {"MEASUREPOINTID", 2}, {"X", 100.0}, {"Y", 950.0}});
    Add(M.PROValueTab, {{"SubstancesID", 1},
                        {"PropType", 1},
                        {"SolValueTab", 1},
                        {"c", 5.0},
                        {"t1", 0.0},
                        {"y1", 1.0}});
    // Set after the rows are in. Later tests compare this exact text and flag to see that an
    // operation which had to lift the filter restored it.
    M.PROName->SetFilter(QStringLiteral("LanguageID = 2"));
    M.PROName->SetFiltered(true);
}

class SubstanceRecords : public ::testing::Test {
protected:
    void SetUp() override {
        CDSSubstances::Initialize();
        db = CDSSubstances::CDSSubstance();
        FillSample(*db);
        // The answer is read when a box comes up, not when the hook is installed, so a test can
        // change fAnswer between two operations. The lambda captures the fixture, so the hook must
        // not stay installed after it.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            fTexts << c.Text;
            return fAnswer;
        });
    }
    void TearDown() override {
        // Removes the hook while the fixture it points to still exists, and then ends the
        // process's database, which leaves db unusable.
        YRKComCtrls::SetMessageDlgHook({});
        CDSSubstances::Finalize();
    }

    // Goes through the same cached path as any other reader, so after a change of the records it
    // also shows whether the cache let go of the old curve.
    std::unique_ptr<tPropertyFunctionDescription> Read(int Property, int Substance) {
        auto curve = std::make_unique<tPropertyFunctionDescription>(Property);
        db->GetPropertyFunction(curve.get(), Substance);
        return curve;
    }

    // Borrowed from CDSSubstances, which ends it in Finalize; nothing here deletes it.
    TDataModuleCDSSubstance* db = nullptr;
    QStringList fTexts;
    TModalResult fAnswer = mrOk;
};

} // namespace

// ---------------------------------------------------------------------------
// Reading curves and the cache

TEST_F(SubstanceRecords, CurveIsReadOnceAndThenAnsweredFromTheCache) {
    tPropertyFunctionDescription curve(piRhoL);
    db->GetPropertyFunction(&curve, 1);
    ASSERT_TRUE(curve.Valid());
    EXPECT_EQ(curve.k0(), 1000);
    EXPECT_EQ(curve.k1(), -0.5);
    EXPECT_EQ(curve.k2(), 0);
    EXPECT_EQ(curve.Tmax(), 100);
    EXPECT_EQ(curve.FunctionType(), fnPolynomial1);
    EXPECT_EQ(CDSSubstances::PropertyFuncList().Count(), 1);
    // The cache key is a text of two numbers with a bar between them. Both are 1 here, so this
    // check does not tell which of the two comes first.
    EXPECT_EQ(tPropertyFuncList::GetPFName(piRhoL, 1), "1|1");

    // Changes k0 from 1000 to 900 directly in the table. Such an edit does not reach the cache, so
    // the next read still answers 1000.
    db->PROCurve->Locate("CurveId", 10);
    db->PROCurve->Edit();
    db->PROCurve->FieldByName("k0")->SetAsFloat(900);
    db->PROCurve->Post();
    tPropertyFunctionDescription again(piRhoL);
    db->GetPropertyFunction(&again, 1);
    EXPECT_EQ(again.k0(), 1000);
    // With the cache switched off the same call goes to the tables and sees 900. This shows that
    // the 1000 before came from the cache and not from a lost edit.
    db->SetUsePropertyFunction(false);
    db->GetPropertyFunction(&again, 1);
    EXPECT_EQ(again.k0(), 900);

    // A missing cross record is cached as an invalid curve.
    tPropertyFunctionDescription none(piCpL);
    db->GetPropertyFunction(&none, 1);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(CDSSubstances::PropertyCurveId(piRhoL, 1), 10);
    // -1 means that the pair has no cross record; the id in the line above comes straight from the
    // cross table.
    EXPECT_EQ(CDSSubstances::PropertyCurveId(piCpL, 1), -1);
}

TEST_F(SubstanceRecords, TenThousandAndFirstDistinctCurveDropsTheOldest) {
    tPropertyFuncList& cache = CDSSubstances::PropertyFuncList();
    cache.Clear();
    // Each substance number makes a key of its own, so the loop inserts one entry more than the
    // cache holds. Only substance 1 has a curve; the others are entered as invalid curves and take
    // up a place all the same.
    for (int s = 1; s <= tPropertyFuncList::cCapacity + 1; ++s) {
        tPropertyFunctionDescription curve(piRhoL);
        db->GetPropertyFunction(&curve, s);
        ASSERT_EQ(curve.Valid(), s == 1);
    }
    EXPECT_EQ(cache.Count(), tPropertyFuncList::cCapacity);
    tPropertyFunctionDescription probe(piRhoL);
    EXPECT_FALSE(cache.GetPropertyFunction(piRhoL, 1, &probe));
    // Finding substance 2 shows that the overflow dropped a single entry, the first. The result
    // says that the key is present, not that the curve is valid: this entry is an invalid curve.
    EXPECT_TRUE(cache.GetPropertyFunction(piRhoL, 2, &probe));
    EXPECT_TRUE(cache.GetPropertyFunction(piRhoL, tPropertyFuncList::cCapacity + 1, &probe));
    // A load of the database empties it.
    QString path;
    db->LoadDatabase(path, true, true, true);
    EXPECT_EQ(cache.Count(), 0);
}

// ---------------------------------------------------------------------------
// Storing fitted curves

TEST_F(SubstanceRecords, UndefinedCoefficientIsStoredEmptyAndReadsZero) {
    tCustomFunctionDescription fit;
    SetLine(fit, piCpL, 2, 0.01L);
    // Gives k2 to k9 a real zero, so that k5, made undefined next, is the only coefficient that
    // differs. A zero has to be stored as zero and an undefined value as null.
    for (int k = 2; k <= 9; ++k)
        fit.Setk(k, 0);
    fit.Setk(5, NA());
    fit.SetTmax(NA());
    ASSERT_TRUE(db->InsertPropertyCurve(2, &fit, {{0, 2}, {50, 2.5}, {100, 3}}));
    const int curveId = CDSSubstances::PropertyCurveId(piCpL, 2);
    // The highest curve id in the sample is 10, so the new curve gets 11.
    EXPECT_EQ(curveId, 11);
    ASSERT_TRUE(db->PROCurve->Locate("CurveId", curveId));
    EXPECT_TRUE(db->PROCurve->FieldByName("k5")->IsNull());
    EXPECT_FALSE(db->PROCurve->FieldByName("k4")->IsNull());
    EXPECT_TRUE(db->PROCurve->FieldByName("tmax")->IsNull());
    EXPECT_EQ(Count(db->PROCPoints, Of("CURVEID", curveId)), 3);
    // Points are numbered from 1 in the order given, so number 3 is the pair {100, 3} and its Y is
    // 3.
    ASSERT_TRUE(db->PROCPoints->Locate("CURVEID;MEASUREPOINTID", QVariantList{curveId, 3}));
    EXPECT_EQ(db->PROCPoints->FieldByName("Y")->AsFloat(), 3);

    const auto read = Read(piCpL, 2);
    ASSERT_TRUE(read->Valid());
    EXPECT_EQ(read->k5(), 0);
    // SetLine was given 0.01L, but the value has been through a float field. The comparison
    // therefore uses the double 0.01 widened to Extended, which differs from 0.01L wherever
    // Extended is wider than double.
    EXPECT_EQ(read->k1(), Extended(0.01));
    // The two nulls read back differently: an empty coefficient counts as 0 in the polynomial,
    // while an empty upper limit stays undefined, since 0 would be a real limit.
    EXPECT_TRUE(IsNA(read->Tmax()));
    // No points: the curve is stored all the same.
    EXPECT_FALSE(db->InsertPoints(99, {}));
}

TEST_F(SubstanceRecords, ReplacedCurveSurvivesOnlyWhileAnotherSubstanceSharesIt) {
    // The copy gives substance 2 a cross record to the same curve 10 and does not duplicate the
    // curve. From here on curve 10 has two users.
    ASSERT_TRUE(db->CopyPropertyCurves(1, 2));
    EXPECT_EQ(CDSSubstances::PropertyCurveId(piRhoL, 2), 10);
    // Read before the change: the cache must not answer with the old curve.
    EXPECT_EQ(Read(piRhoL, 1)->k0(), 1000);

    tCustomFunctionDescription fit;
    SetLine(fit, piRhoL, 800, -0.4L);
    ASSERT_TRUE(db->InsertPropertyCurve(1, &fit, {{0, 800}}));
    const int replaced = CDSSubstances::PropertyCurveId(piRhoL, 1);
    EXPECT_NE(replaced, 10);
    // One cross record for substance 1 means that the old link was replaced. A second one would
    // leave two curves for the same property.
    EXPECT_EQ(Count(db->PROCross, Of("SubstancesID", 1)), 1);
    EXPECT_EQ(Read(piRhoL, 1)->k0(), 800);
    // Still used by substance 2.
    EXPECT_EQ(Count(db->PROCurve, Of("CurveID", 10)), 1);
    EXPECT_EQ(Count(db->PROCPoints, Of("CURVEID", 10)), 2);

    // Takes the last user away from curve 10, so now the curve and both its points must go. The
    // curve stored for substance 1 a moment ago has to stay, although the same fit is stored again
    // here.
    ASSERT_TRUE(db->InsertPropertyCurve(2, &fit, {{0, 800}}));
    EXPECT_EQ(Count(db->PROCurve, Of("CurveID", 10)), 0);
    EXPECT_EQ(Count(db->PROCPoints, Of("CURVEID", 10)), 0);
    EXPECT_EQ(Count(db->PROCurve, Of("CurveID", replaced)), 1);
    // Looking for other users or for the highest id may need a filter on the curve table; none may
    // be left on it afterwards.
    EXPECT_EQ(db->PROCurve->Filtered(), false);
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(SubstanceRecords, DeletingASubstanceKeepsASharedCurveWithItsPoints) {
    ASSERT_TRUE(db->CopyPropertyCurves(1, 2));
    // With true the names are deleted too. Count replaces the German filter with its own, so the
    // zero for the names covers the hidden English one as well.
    ASSERT_TRUE(db->DeleteSubstanceID(1, true));
    EXPECT_FALSE(db->PROBase->Locate("SUBSTANCESID", 1));
    EXPECT_EQ(Count(db->PROName, Of("SubstancesID", 1)), 0);
    EXPECT_EQ(Count(db->PROValueTab, Of("SubstancesID", 1)), 0);
    EXPECT_EQ(Count(db->PROCross, Of("SubstancesID", 1)), 0);
    EXPECT_EQ(Count(db->PROCurve, Of("CurveID", 10)), 1);
    EXPECT_EQ(Count(db->PROCPoints, Of("CURVEID", 10)), 2);
    // The language filter is back.
    EXPECT_TRUE(db->PROName->Filtered());
    EXPECT_EQ(db->PROName->Filter(), "LanguageID = 2");

    // With false the base record goes but the name "Zweiter" stays. Substance 2 was the last user
    // of curve 10, so this time the curve and its points are removed.
    ASSERT_TRUE(db->DeleteSubstanceID(2, false));
    EXPECT_EQ(Count(db->PROCurve, Of("CurveID", 10)), 0);
    EXPECT_EQ(Count(db->PROCPoints, Of("CURVEID", 10)), 0);
    EXPECT_EQ(Count(db->PROName, Of("SubstancesID", 2)), 1);
    // The name is still there but the base record is not, and the call reports false.
    EXPECT_FALSE(db->DeleteSubstanceID(2, true));
}

// ---------------------------------------------------------------------------
// Copying into the data exchange format

namespace {

class DataExchange : public SubstanceRecords {
protected:
    void SetUp() override {
        SubstanceRecords::SetUp();
        // A second, empty module as the target of the copy. It is separate from the process's
        // database, so the tests can check both sides.
        exchange = std::make_unique<TDataModuleCDSSubstance>();
        // The source's current substance is the one shown in the editor.
        ASSERT_TRUE(db->PROBase->Locate("SUBSTANCESID", 1));
        ASSERT_TRUE(db->PROName->Locate("SubstanceNameId", 1));
    }
    void TearDown() override {
        // Frees the second module before the base class ends the process's database, the reverse
        // of the order in SetUp.
        exchange.reset();
        SubstanceRecords::TearDown();
    }
    std::unique_ptr<TDataModuleCDSSubstance> exchange;
};

} // namespace

TEST_F(DataExchange, SubstanceArrivesWithItsNamesCurveAndTables) {
    // Occupies substance id 7 and curve id 40 in the target. The arriving substance must then
    // become 8 and its curve 41 instead of keeping 1 and 10, which would mix up records in a
    // filled target.
    Add(exchange->PROBase, {{"SUBSTANCESID", 7}, {"FORMULA", "Z"}});
    Add(exchange->PROCurve, {{"CurveId", 40}});
    ASSERT_TRUE(exchange->AddSubstanceFrom(db));
    EXPECT_TRUE(fTexts.isEmpty());
    ASSERT_TRUE(exchange->PROBase->Locate("SUBSTANCESID", 8));
    EXPECT_EQ(exchange->PROBase->FieldByName("FORMULA")->AsString(), "A");
    EXPECT_EQ(exchange->PROBase->FieldByName("M")->AsFloat(), 10);
    // Both names arrive although the source shows only the German one, so the copy reads past the
    // source's language filter.
    EXPECT_EQ(Count(exchange->PROName, Of("SubstancesID", 8)), 2);
    ASSERT_TRUE(exchange->PROName->Locate("SubstanceName", "First"));
    EXPECT_EQ(exchange->PROName->FieldByName("LanguageID")->AsInteger(), 3);
    EXPECT_EQ(exchange->PROName->FieldByName("SubstanceNameId")->AsInteger(), 2);
    ASSERT_TRUE(exchange->PROCross->Locate("PropertyId;SubstancesId", QVariantList{piRhoL, 8}));
    EXPECT_EQ(exchange->PROCross->FieldByName("CurveId")->AsInteger(), 41);
    // The points are stored under the new curve id 41; under 10 they would belong to no curve of
    // the target.
    EXPECT_EQ(Count(exchange->PROCPoints, Of("CURVEID", 41)), 2);
    ASSERT_TRUE(exchange->PROCurve->Locate("CurveId", 41));
    EXPECT_EQ(exchange->PROCurve->FieldByName("k0")->AsFloat(), 1000);
    EXPECT_EQ(Count(exchange->PROValueTab, Of("SubstancesID", 8)), 1);
    // The source is as it was, its name cursor back on the name shown.
    EXPECT_TRUE(db->PROName->Filtered());
    EXPECT_EQ(db->PROName->Filter(), "LanguageID = 2");
    EXPECT_FALSE(db->PROCross->Filtered());
    EXPECT_EQ(db->PROName->FieldByName("SubstanceNameId")->AsInteger(), 1);
    EXPECT_EQ(db->PROCross->RecordCount(), 1);
}

TEST_F(DataExchange, NameClashAnsweredWithCancelChangesNeitherDatabase) {
    // The clash is on "First", a name the German filter of the source hides at this moment. The
    // check for clashes therefore has to cover every name of the substance, not just the one
    // shown.
    Add(exchange->PROName, {{"SubstanceNameId", 5},
                            {"SubstancesId", 3},
                            {"LanguageId", 3},
                            {"SubstanceName", "First"}});
    Add(exchange->PROBase, {{"SUBSTANCESID", 3}, {"FORMULA", "alt"}});
    // Counts the rows of six tables with the filter flag lifted, so hidden rows are included, and
    // puts the flag back. The filter text is not touched.
    const auto counts = [](TDataModuleCDSSubstance& M) {
        QList<int> n;
        for (TClientDataSet* t : std::initializer_list<TClientDataSet*>{
                 M.PROName, M.PROBase, M.PROCross, M.PROCurve, M.PROCPoints, M.PROValueTab}) {
            const bool filtered = t->Filtered();
            t->SetFiltered(false);
            n << t->RecordCount();
            t->SetFiltered(filtered);
        }
        return n;
    };
    const QList<int> before = counts(*exchange), sourceBefore = counts(*db);
    fAnswer = mrCancel;
    EXPECT_FALSE(exchange->AddSubstanceFrom(db));
    // One box for the one clashing name; the next lines check that it names the substance and the
    // target.
    ASSERT_EQ(fTexts.size(), 1);
    EXPECT_TRUE(fTexts[0].contains("First")) << fTexts[0].toStdString();
    EXPECT_TRUE(fTexts[0].contains("Datenaustauschformat"));
    EXPECT_EQ(counts(*exchange), before);
    EXPECT_EQ(counts(*db), sourceBefore);
    ASSERT_TRUE(exchange->PROBase->Locate("SUBSTANCESID", 3));
    EXPECT_EQ(exchange->PROBase->FieldByName("FORMULA")->AsString(), "alt");

    // OK overwrites the substance there under its id.
    fAnswer = mrOk;
    ASSERT_TRUE(exchange->AddSubstanceFrom(db));
    ASSERT_TRUE(exchange->PROBase->Locate("SUBSTANCESID", 3));
    EXPECT_EQ(exchange->PROBase->FieldByName("FORMULA")->AsString(), "A");
    EXPECT_EQ(exchange->PROBase->RecordCount(), 1);
    // Two names are the two of the source. The old "First" of substance 3 must have been removed,
    // otherwise there would be three.
    EXPECT_EQ(Count(exchange->PROName, Of("SubstancesID", 3)), 2);
    EXPECT_EQ(counts(*db), sourceBefore);
}

// ---------------------------------------------------------------------------
// Copying and deleting curves in a batch

namespace {

// Substances 1 and 2 of a database: substance 1 with two curves (one shared
// with substance 2, one with three points), a cross record whose curve has
// points but no record, and the highest curve id on substance 1.
void FillCurves(TDataModuleCDSSubstance& M, int Offset) {
    // Offset shifts every id, so with 0 and 100 the two databases have no ids in common and a row
    // in the result shows where it came from.
    Add(M.PROBase, {{"SUBSTANCESID", Offset + 1}, {"M", 10.0}});
    Add(M.PROBase, {{"SUBSTANCESID", Offset + 2}, {"M", 20.0}});
    Add(M.PROName, {{"SubstanceNameId", Offset + 1}, {"SubstancesId", Offset + 1},
                    {"LanguageId", 2}, {"SubstanceName", "Eins"}});
    const auto curve = [&](int Substance, int Property, int Id, int Points, bool Record) {
        Add(M.PROCross, {{"PropertyId", Property}, {"SubstancesId", Substance}, {"CurveId", Id}});
        // Record is false in two situations: the curve was already written by an earlier call and
        // only gains a user, or the cross record is meant to point to a curve without a record.
        if (Record)
            Add(M.PROCurve, {{"CurveId", Id}, {"FunctionTypeId", 1}, {"k0", 100.0 + Id}, {"k1", -1.0}});
        for (int p = 1; p <= Points; ++p)
            Add(M.PROCPoints, {{"CURVEID", Id}, {"MEASUREPOINTID", p}, {"X", 10.0 * p}, {"Y", Id + 0.5 * p}});
    };
    // The curve ids come in the order 10, 10, 30, 20, 15, so the stored order is not the order of
    // the ids. Code that takes the last row for the highest id would give itself away here.
    curve(Offset + 1, piRhoL, Offset + 10, 2, true);
    curve(Offset + 2, piRhoL, Offset + 10, 0, false);
    curve(Offset + 1, 3, Offset + 30, 3, true);
    curve(Offset + 1, 4, Offset + 20, 2, false);
    curve(Offset + 2, 5, Offset + 15, 1, true);
}

// Every row of every curve table (and the names), in stored order.
QStringList Rows(TDataModuleCDSSubstance& M) {
    QStringList rows;
    for (TClientDataSet* t : std::initializer_list<TClientDataSet*>{M.PROBase, M.PROName, M.PROCross,
                                                                   M.PROCurve, M.PROCPoints}) {
        TClientDataSet all;
        // Reads through a clone that starts without the filter of t. All rows are seen, and the
        // filter and cursor of t stay as the sequence left them.
        all.CloneCursor(t, true);
        for (all.First(); !all.Eof(); all.Next()) {
            QStringList values;
            for (int i = 0; i < all.FieldCount(); ++i) values << all.Fields(i)->AsString();
            // A row becomes the table name, a colon and the values separated by bars. The prefix
            // lets the final test pick out the rows of one table.
            rows << t->Name() + u':' + values.join(u'|');
        }
    }
    return rows;
}

// Copies both ways, deletes a substance whose curves held the highest id and
// copies again, with or without a batch.
std::pair<QStringList, QStringList> CopyAndDelete(bool Batch) {
    TDataModuleCDSSubstance open, merge;
    FillCurves(open, 0);
    FillCurves(merge, 100);
    // Declared after both modules, so it is destroyed before them even if the function is left
    // early.
    std::unique_ptr<TDataModuleCDSSubstance::TCurveRowsScope> scope;
    if (Batch) scope = std::make_unique<TDataModuleCDSSubstance::TCurveRowsScope>(
                   std::initializer_list<TDataModuleCDSSubstance*>{&open, &merge});
    // The copy calls below take the cross rows that the source's filter lets through, so this
    // chooses which substance is copied. It is set again before every copy.
    const auto filter = [](TClientDataSet* Table, int Substance) {
        Table->SetFilter(QStringLiteral("SubstancesID = %1").arg(Substance));
        Table->SetFiltered(true);
    };
    filter(merge.PROCross, 101);
    open.SetProCrossAndCurves(&merge, &open, 3, false);
    Add(open.PROBase, {{"SUBSTANCESID", 3}});
    Add(open.PROBase, {{"SUBSTANCESID", 4}});
    filter(open.PROCross, 1);
    open.SetProCrossAndCurves(&open, &merge, 102, true);
    // Substance 3 and then substance 1 go, and with them the curves with the highest ids. The next
    // copy has to work out new ids from what is left, which a batch that remembers ids could get
    // wrong.
    EXPECT_TRUE(open.DeleteSubstanceID(3, true));
    EXPECT_TRUE(open.DeleteSubstanceID(1, true));
    filter(merge.PROCross, 101);
    open.SetProCrossAndCurves(&merge, &open, 4, false);
    filter(merge.PROCross, 102);
    open.SetProCrossAndCurves(&merge, &open, 2, true);
    EXPECT_TRUE(open.DeleteSubstanceID(2, false));
    // Ends the batch, if there is one, before the rows are read, so the comparison sees the final
    // tables.
    scope.reset();
    return {Rows(open), Rows(merge)};
}

} // namespace

TEST(SubstanceCurveBatch, CopiesAndDeletesExactlyAsWithoutABatch) {
    // Each call builds its own pair of modules from the same rows, so a difference between the two
    // results can only come from the batch. Ids, values and stored order all take part in the
    // comparison.
    const auto plain = CopyAndDelete(false);
    const auto batch = CopyAndDelete(true);
    EXPECT_EQ(batch.first, plain.first);
    EXPECT_EQ(batch.second, plain.second);
    // The copies took curves and points; a curve without a record is not copied.
    EXPECT_TRUE(plain.first.filter(QStringLiteral("PROCPoints:")).size() > 0);
    // FillCurves gives the second database five cross records, so more than five shows that the
    // copy into it brought some along.
    EXPECT_GT(plain.second.filter(QStringLiteral("PROCross:")).size(), 5);
}

} // namespace CDSSubstancesRecordsTest
