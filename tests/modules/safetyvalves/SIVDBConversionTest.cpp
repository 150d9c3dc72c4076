// The conversion of exchange series into the safety-valve database: new
// series, valves and curves with the next free ids, the curve rules
// (normalised A values, lift curves from their first value, the fitter's
// curve kinds, curves shared within one converter), valves kept as they
// are, missing sizes and classes asked for, the merge into an existing
// series and the undo of a series that fails.
#include "modules/safetyvalves/SIVDBConversion.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/dmValveDB.h"
#include "modulebase/dmUsedCurves.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/fNewDNSiV.h"
#include "modules/safetyvalves/fNewPNSiV.h"
#include "modules/safetyvalves/fSelMaterial.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SIVDBConversionTest {

using namespace BasicDecl;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

namespace {

// Accepts both forms in which a variant can stand for an empty field, for instance the curve
// reference of a valve without a curve.
bool IsNullOrInvalid(const QVariant& Value) {
    return !Value.isValid() || Value.isNull();
}

// Pairs the exchange data module Ex, the source of a conversion, with the valve database Db, its
// target. The ids expected in the tests follow from the rows SetUp puts into Db: the highest ids
// are manufacturer 3, series 7, valve 20, curve 30 and size 7, so new rows start at 4, 8, 21, 31
// and 8.
class SiVConversion : public ::testing::Test {
protected:
    void SetUp() override {
        // The exchange module is reached through a global accessor, so it is emptied here and
        // again in TearDown to keep rows from passing between tests.
        Ex = DMSiV::DataModuleSiV();
        Ex->Unfilter();
        Ex->EmptyDAF();
        // The arguments are the id, the standard, the name and the value. Sizes 5 and 6 belong to
        // standard 1, size 7 to standard 2, and a series finds its sizes through its StandardID.
        Db.Size(5, 1, "DN 25", 25);
        Db.Size(6, 1, "DN 50", 50);
        Db.Size(7, 2, "2\"", 50.8);
        Db.PressureClass(3, 1, "PN 40", 40);
        Db.PressureClass(4, 2, "class 150", 20);
        Db.Manufacturer(3, "MAKER");
        Db.Series(7, 3, "Old");
        Db.Valve(20, 7, 50);
        SiVExchangeFixture::Add(Db.DB->SIVCurve, {{"CurveID", 30}, {"SeriesID", 7}});
        Db.Material(1, "Steel", "Stahl");
        // Makes the rows above the base state of the tables. The change logs then hold just what
        // the test and its conversion do, and taking changes back cannot remove the starting rows.
        for (TClientDataSet* t : Tables())
            t->MergeChangeLog();
    }
    // The hooks are static and outlive the test, while the functions set in the tests capture
    // local variables by reference. They must be removed before another test could call them.
    void TearDown() override {
        tSIVDBConversion::SetDNDialogHook(nullptr);
        tSIVDBConversion::SetPNDialogHook(nullptr);
        tSIVDBConversion::SetMaterialDialogHook(nullptr);
        Ex->Unfilter();
        Ex->EmptyDAF();
    }
    // Snapshot and the clearing of the change logs both go through this list, so a table the
    // conversion writes to must stand here to be covered by the undo tests.
    std::vector<TClientDataSet*> Tables() const {
        TDataModuleSIVDB& db = *Db.DB;
        return {db.SIVManufacturer, db.SIVSerie, db.SIVValve,   db.SIVCurve,   db.SIVCPoints,
                db.SIVDNTable,      db.SIVPNTable, db.SIVMaterial, db.SIVMatCross};
    }

    // An exchange series and its valves and materials.
    int Series(const QString& Maker, const QString& Name, TNamed More = {}) {
        const int id = Ex->NextSeriesID();
        // The defaults describe a gas series of standard 1. The id comes from the exchange module
        // and is unrelated to the id the series gets in the database.
        TNamed v{{"SeriesID", id},   {"ManufacturerName", Maker}, {"SeriesName", Name},
                 {"StandardID", 1},  {"Gas", true},               {"Liquid", false},
                 {"Info", "info"},   {"Connection", 2},           {"Bellows", 1}};
        // Entries of More replace a default of the same name or add a field, such as Water or
        // API526.
        for (auto& [k, x] : More)
            v[k] = x;
        SiVExchangeFixture::Add(Ex->CDSSeries, v);
        return id;
    }
    // Adds a valve with sizes and a class that Db knows. Two valves added with the same defaults
    // count as the same valve in a conversion, which is why tests that need two of them give the
    // second another TypeNo. An empty QVariant in More clears a default.
    void Valve(int Series, TNamed More = {}) {
        TNamed v{{"ValveID", Ex->NextValveID()}, {"SeriesID", Series}, {"A0", 100.0},
                 {"DN1", "DN 25"},               {"DN2", "DN 50"},     {"PN1", "PN 40"},
                 {"AlphaWGas", 0.8},             {"TypeNo", "T1"},     {"Flag", "K"},
                 {"Modified", QDate(2024, 1, 1)}};
        for (auto& [k, x] : More)
            v[k] = x;
        SiVExchangeFixture::Add(Ex->CDSValves, v);
    }
    void Material(int Series, const QString& Name, double TMin, double TMax) {
        SiVExchangeFixture::Add(Ex->CDSMatCross,
                                {{"SeriesID", Series}, {"Material", Name}, {"TMin", TMin},
                                 {"TMax", TMax}});
    }
    // A gas A-curve of 11 values over [Lo, Hi].
    static TNamed AGas(std::function<double(int)> Y, double Lo = 0.1, double Hi = 0.6) {
        // The series of values is spread evenly over the pressure ratio from Lo to Hi. Y(0) goes
        // to AGas0, Y(1) to AGas10 and Y(10) to AGas100; with the default range the points lie
        // 0.05 apart.
        TNamed v{{"Pa0_p0_Min_Gas", Lo}, {"Pa0_p0_Gas", Hi}};
        for (int i = 0; i <= 10; ++i)
            v[QStringLiteral("AGas%1").arg(i * 10)] = Y(i);
        return v;
    }
    // On a name found in both, the value of B wins. A is taken by value, so a shared set such as
    // "sized" in the merge test stays unchanged.
    static TNamed Join(TNamed A, const TNamed& B) {
        for (auto& [k, x] : B)
            A[k] = x;
        return A;
    }

    // The rows of a database table with Field = Value, filter aside.
    std::vector<TNamed> RowsWhere(TClientDataSet* Table, const char* Field, const QVariant& Value) {
        // The clone has a cursor of its own and starts without the table's filter. Rows hidden in
        // the table are found, and the table's position and filter are not touched.
        TClientDataSet view;
        view.CloneCursor(Table, true);
        std::vector<TNamed> rows;
        for (view.First(); !view.Eof(); view.Next()) {
            if (view.FieldByName(QLatin1String(Field))->Value() != Value) continue;
            TNamed row;
            // The keys are the field names as the table spells them, so the tests have to ask for
            // "ValveId" in the valves but for "CurveID" in the curves.
            for (int i = 0; i < view.FieldCount(); ++i)
                row[view.Fields(i)->FieldName()] = view.Fields(i)->Value();
            rows.push_back(row);
        }
        return rows;
    }
    // Every row of every table, for comparing the database before and after.
    QStringList Snapshot() const {
        // One text per table, made of its name and all of its rows, ids included. A row that was
        // removed and stored again under another id therefore shows up as a difference.
        QStringList all;
        for (TClientDataSet* t : Tables()) {
            TClientDataSet view;
            view.CloneCursor(t, true);
            QStringList rows;
            for (view.First(); !view.Eof(); view.Next()) {
                QStringList row;
                for (int i = 0; i < view.FieldCount(); ++i)
                    row << view.Fields(i)->AsString();
                rows << row.join(u'|');
            }
            // Sorted because an undo may bring rows back in another order, which is no change of
            // the content.
            rows.sort();
            all << t->Name() + u':' + rows.join(u';');
        }
        return all;
    }
    // The whole line has to match; tests that know just a part of a line use Log.filter instead.
    bool Logged(const QString& Line) const { return Log.contains(Line); }

    SafetyValveSelectionTest::TSelectionDatabase Db;
    TDataModuleSiV* Ex = nullptr;
    TBoxAnswers Boxes;
    TProgressProbe Progress;
    // Handed to the converters by address. Converters created one after the other in a test write
    // to the same list, so it holds the lines of all of them.
    QStringList Log;
};

TEST_F(SiVConversion, AMissingSeriesIsLoggedAndCanceled) {
    tSIVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("None"), true);
    EXPECT_TRUE(c.Canceled());
    // Compares the whole log, so the message must be the single line written.
    EXPECT_EQ(Log, QStringList{QStringLiteral("Die Baureihe MAKER, None wurde nicht gefunden.")});
}

TEST_F(SiVConversion, AnExistingSeriesKeptByTheUserIsLeftAsItIs) {
    Db.Series(9, 3, "Second");
    // The added series has to belong to the base state as well, like the rows from SetUp.
    for (TClientDataSet* t : Tables())
        t->MergeChangeLog();
    Valve(Series(QStringLiteral("MAKER"), QStringLiteral("Old")));
    Valve(Series(QStringLiteral("MAKER"), QStringLiteral("Second")));
    const QStringList before = Snapshot();
    // "No to all" is remembered: the second series is not asked for.
    Boxes.Answers = {mrNoToAll};
    // One converter handles both series. The single entry in Boxes.Texts below shows that its
    // first answer also served for the second.
    tSIVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Old"), true);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Second"), true);
    EXPECT_EQ(Boxes.Texts, QStringList{QStringLiteral(
                               "Die Baureihe MAKER, Old existiert bereits in der Datenbank. "
                               "Sollen ihre Werte ueberschrieben werden?")});
    EXPECT_TRUE(Logged(QStringLiteral("Die Aenderungen der Baureihenparameter MAKER Old werden "
                                      "ignoriert.")));
    EXPECT_TRUE(Logged(QStringLiteral("Die Aenderungen der Baureihenparameter MAKER Second werden "
                                      "ignoriert.")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SiVConversion, ANewSeriesItsValvesAndCurvesGetTheNextFreeIds) {
    // The blanks around the maker's name are to be dropped: the manufacturer is looked up as
    // "NEWCO" below.
    const int s = Series(QStringLiteral(" NEWCO "), QStringLiteral("Neu"),
                         {{"StandardID", 1}, {"Water", true}, {"Info", "Text"}, {"API526", 2}});
    Valve(s, AGas([](int i) { return 1.0 - 0.05 * i; }));
    Valve(s, {{"TypeNo", "T2"}, {"A0", 200.0}, {"PN2", "PN 40"}});
    // The exchange writes the material in lower case; it still has to be matched with material 1,
    // known as "Steel" and "Stahl".
    Material(s, QStringLiteral("stahl"), -10, 400);
    tSIVDBConversion c(&Log);
    c.CreateSeries(QString(), QStringLiteral("Neu"), true);
    EXPECT_FALSE(c.Canceled());
    TDataModuleSIVDB& db = *Db.DB;

    const auto man = RowsWhere(db.SIVManufacturer, "ManufacturerName", "NEWCO");
    ASSERT_EQ(man.size(), 1u);
    EXPECT_EQ(man[0].at("ManufacturerID").toInt(), 4);
    const auto series = RowsWhere(db.SIVSerie, "SeriesName", "Neu");
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].at("SeriesID").toInt(), 8);
    EXPECT_EQ(series[0].at("ManufacturerID").toInt(), 4);
    EXPECT_EQ(series[0].at("Info").toString(), QStringLiteral("Text"));
    EXPECT_EQ(series[0].at("API526").toInt(), 2);
    EXPECT_TRUE(series[0].at("Water").toBool());

    const auto valves = RowsWhere(db.SIVValve, "SeriesID", 8);
    ASSERT_EQ(valves.size(), 2u);
    // The order of the rows is not relied upon: v is the valve with id 21, the first one
    // converted, and w the other, which must then have id 22.
    const TNamed& v = valves[0].at("ValveId").toInt() == 21 ? valves[0] : valves[1];
    const TNamed& w = valves[0].at("ValveId").toInt() == 21 ? valves[1] : valves[0];
    EXPECT_EQ(w.at("ValveId").toInt(), 22);
    // The names of the exchange are replaced by ids of the database, "DN 25" by 5 and "DN 50" by
    // 6, and the numeric value is stored beside the id.
    EXPECT_EQ(v.at("DN1").toInt(), 5);
    EXPECT_EQ(v.at("DN2").toInt(), 6);
    EXPECT_DOUBLE_EQ(v.at("DN1Value").toDouble(), 25);
    // "PN 40" is found as class 3. Its nominal value of 40 is stored with 1 added, as 41.
    EXPECT_EQ(v.at("PN1").toInt(), 3);
    // The pressure class counts absolute.
    EXPECT_DOUBLE_EQ(v.at("PN1Value").toDouble(), 41);
    EXPECT_EQ(v.at("TypNo").toString(), QStringLiteral("T1"));
    EXPECT_EQ(v.at("Flag").toString(), QStringLiteral("K"));
    // The highest curve id so far is 30, so the first valve's curve gets 31. The second valve has
    // no curve values and must stay without a reference.
    EXPECT_EQ(v.at("AGasPoly").toInt(), 31);
    EXPECT_TRUE(IsNullOrInvalid(w.at("AGasPoly")));
    EXPECT_EQ(w.at("PN2").toInt(), 3);

    const auto curve = RowsWhere(db.SIVCurve, "CurveID", 31);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].at("SeriesID").toInt(), 8);
    // Type 9 is given to the gas A curve here; the liquid lift curve of the next test gets type
    // 10.
    EXPECT_EQ(curve[0].at("CurveTypeID").toInt(), 9);
    EXPECT_DOUBLE_EQ(curve[0].at("Tmin").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(curve[0].at("Tmax").toDouble(), 0.6);
    // A straight line, normalised to its first value 1.
    EXPECT_EQ(curve[0].at("FunctionTypeID").toInt(), 1);
    EXPECT_EQ(curve[0].at("PolyLevel").toInt(), 1);
    // The points are y = 1 - 0.05 i at x = 0.1 + 0.05 i, so y = 1 - (x - 0.1) = 1.1 - x. This
    // gives K0 = 1.1 and K1 = -1, and at x = 0.6 the last value 0.5.
    EXPECT_NEAR(curve[0].at("K0").toDouble(), 1.1, 1E-9);
    EXPECT_NEAR(curve[0].at("K1").toDouble(), -1, 1E-9);
    EXPECT_DOUBLE_EQ(curve[0].at("K2").toDouble(), 0);
    const auto points = RowsWhere(db.SIVCPoints, "CurveId", 31);
    ASSERT_EQ(points.size(), 11u);

    const auto cross = RowsWhere(db.SIVMatCross, "SeriesID", 8);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_EQ(cross[0].at("MaterialId").toInt(), 1);
    EXPECT_DOUBLE_EQ(cross[0].at("tMax").toDouble(), 400);

    EXPECT_TRUE(Logged(QStringLiteral("-> NEWCO, Neu")));
    EXPECT_TRUE(Logged(QStringLiteral("2 von 2 Ventilen wurden uebernommen")));
    // The second valve has no gas coefficient curve but its coefficient.
    EXPECT_FALSE(Logged(QStringLiteral("Warnung: \"Ausflussziffer fuer Gase und Daempfe fehlt.\" "
                                       "bei Ventil Nr. 2.")));
}

TEST_F(SiVConversion, CurveValuesFollowTheirRules) {
    const int s = Series(QStringLiteral("MAKER"), QStringLiteral("Curves"));
    // AGas0 = 0: nothing to normalise by; the values as they are, to 6 digits.
    Valve(s, AGas([](int i) { return i == 0 ? 0.0 : 0.1234567891 * i; }));
    // A lift curve from its fourth value on.
    TNamed lift{{"TypeNo", "T2"}, {"H_D0Liq", 0.5}};
    // HLiq0, HLiq10 and HLiq20 are left out. The eight values given run from 6 at 30 percent to 20
    // at 100 percent.
    for (int i = 3; i <= 10; ++i)
        lift[QStringLiteral("HLiq%1").arg(i * 10)] = 2.0 * i;
    Valve(s, lift);
    tSIVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Curves"), true);
    TDataModuleSIVDB& db = *Db.DB;
    const auto valves = RowsWhere(db.SIVValve, "SeriesID", 8);
    ASSERT_EQ(valves.size(), 2u);
    // Valve 21 carries the A curve and valve 22 the lift curve; each reference is picked by the
    // valve's id, since the order of the rows is open.
    const int aCurve = valves[0].at("ValveId").toInt() == 21 ? valves[0].at("AGasPoly").toInt()
                                                             : valves[1].at("AGasPoly").toInt();
    const int hCurve = valves[0].at("ValveId").toInt() == 22 ? valves[0].at("HLiqPoly").toInt()
                                                             : valves[1].at("HLiqPoly").toInt();
    auto points = RowsWhere(db.SIVCPoints, "CurveId", aCurve);
    ASSERT_EQ(points.size(), 11u);
    // Brings the points into the order of the curve. Their ids start at 1, so points[i] belongs to
    // value i of the exchange.
    std::sort(points.begin(), points.end(), [](const TNamed& a, const TNamed& b) {
        return a.at("MeasurePointId").toInt() < b.at("MeasurePointId").toInt();
    });
    EXPECT_EQ(points[0].at("MeasurePointId").toInt(), 1);
    EXPECT_DOUBLE_EQ(points[0].at("y").toDouble(), 0);
    // 0.1234567891 is rounded to 0.123457, and seven times that value, 0.8641975237, to 0.864198.
    EXPECT_DOUBLE_EQ(points[1].at("y").toDouble(), 0.123457);
    EXPECT_DOUBLE_EQ(points[7].at("y").toDouble(), 0.864198);

    const auto lifted = RowsWhere(db.SIVCurve, "CurveID", hCurve);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].at("CurveTypeID").toInt(), 10);
    // The x values of a lift curve are the percentages times H_D0Liq. The first value given stands
    // at 30 percent, so the curve starts at 0.3 * 0.5 = 0.15 and ends at 0.5.
    EXPECT_NEAR(lifted[0].at("Tmin").toDouble(), 0.3 * 0.5, 1E-12);
    EXPECT_DOUBLE_EQ(lifted[0].at("Tmax").toDouble(), 0.5);
    auto hp = RowsWhere(db.SIVCPoints, "CurveId", hCurve);
    // The missing first three values produce no points: eight are stored, not eleven with zeros.
    ASSERT_EQ(hp.size(), 8u);
    // Start values that any real point replaces. If no point lay exactly at x = 0.5, top would
    // stay 0 and the check below would fail.
    double first = 1E9, top = 0;
    for (const TNamed& p : hp) {
        first = std::min(first, p.at("x").toDouble());
        if (p.at("x").toDouble() == 0.5) top = p.at("y").toDouble();
    }
    EXPECT_NEAR(first, 0.15, 1E-12);
    // The value at full lift, 20 in the exchange, is stored as 1.
    EXPECT_DOUBLE_EQ(top, 1);
}

TEST_F(SiVConversion, RegressionTypesGiveTheFunctionTypesAndLevels) {
    struct TCase {
        int Type, Fitted, Function, Level;
    };
    // Type 0 takes the fitted degree as its level, so 4 gives 4 and 1 gives 1. The other types
    // ignore the degree: type 1 has level 9, types 2 to 4 have level 1. An unknown type such as 5
    // gives function 0 and level 0.
    for (const TCase& c : {TCase{0, 4, 1, 4}, TCase{0, 1, 1, 1}, TCase{1, 3, 2, 9},
                           TCase{2, 3, 3, 1}, TCase{3, 3, 4, 1}, TCase{4, 3, 5, 1},
                           TCase{5, 3, 0, 0}}) {
        // Starts at a value no case expects, so that the level 0 of the unknown type is seen to be
        // written.
        int32_t level = -1;
        EXPECT_EQ(tSIVDBConversion::FunctionTypeOf(c.Type, c.Fitted, level), c.Function) << c.Type;
        EXPECT_EQ(level, c.Level) << c.Type;
    }
}

TEST_F(SiVConversion, EqualCurvesAreSharedWithinOneConverterOnly) {
    const auto y = [](int i) { return 1.0 - 0.03 * i * i / 10; };
    const int a = Series(QStringLiteral("MAKER"), QStringLiteral("A"));
    Valve(a, AGas(y));
    Valve(a, Join(AGas(y), {{"TypeNo", "T2"}}));
    // The same points over another range are another curve.
    Valve(a, Join(AGas(y, 0.1, 0.7), {{"TypeNo", "T3"}}));
    TDataModuleSIVDB& db = *Db.DB;
    tSIVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("A"), true);
    // The valves are told apart by their type, because the ids they get do not matter here.
    std::map<QString, int> curveOf;
    for (const TNamed& v : RowsWhere(db.SIVValve, "SeriesID", 8))
        curveOf[v.at("TypNo").toString()] = v.at("AGasPoly").toInt();
    ASSERT_EQ(curveOf.size(), 3u);
    EXPECT_EQ(curveOf["T1"], curveOf["T2"]);
    EXPECT_NE(curveOf["T1"], curveOf["T3"]);
    // Three valves lead to two curves, as T1 and T2 refer to the same one.
    EXPECT_EQ(RowsWhere(db.SIVCurve, "SeriesID", 8).size(), 2u);
    // Sharing must not store the points a second time: the curve keeps 11 of them, not 22.
    EXPECT_EQ(RowsWhere(db.SIVCPoints, "CurveId", curveOf["T1"]).size(), 11u);
}

TEST_F(SiVConversion, ANewConverterStoresAnEqualCurveAnew) {
    const auto y = [](int i) { return 1.0 - 0.03 * i; };
    const int a = Series(QStringLiteral("MAKER"), QStringLiteral("A"));
    Valve(a, AGas(y));
    TDataModuleSIVDB& db = *Db.DB;
    Boxes.Answers = {mrYes, mrYes};
    {
        // The block ends the first converter before the second is created, as would happen with
        // two separate imports.
        tSIVDBConversion c(&Log);
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("A"), true);
    }
    // The list of used curves lives in a data module outside the converter and still holds its
    // entry after the converter is gone.
    TClientDataSet* used = dmUsedCurves::DataModuleUsedCurves()->ClientDataSetCurves;
    EXPECT_EQ(used->RecordCount(), 1);
    // A new converter forgets the curves of the one before; overwriting the
    // series stores its curve with its points anew.
    tSIVDBConversion c(&Log);
    // The constructor has to clear the list. With the old entry left in it, the valve could be
    // given the remembered curve instead of one stored anew with its points.
    EXPECT_EQ(used->RecordCount(), 0);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("A"), true);
    // The overwritten series is found under id 8 again and has one curve, so the old curve did not
    // stay beside the new one.
    const auto curves = RowsWhere(db.SIVCurve, "SeriesID", 8);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(RowsWhere(db.SIVCPoints, "CurveId", curves[0].at("CurveID")).size(), 11u);
    EXPECT_EQ(used->RecordCount(), 1);
    EXPECT_TRUE(Logged(QStringLiteral("Die Baureihe MAKER, A wird ueberschrieben")));
}

TEST_F(SiVConversion, ACurveIsFittedAlikeAfterOtherFits) {
    // The curve of series "Later": fitted by a converter that fitted other
    // curves of other shapes before, and by a fresh one.
    const auto later = [](int i) { return 1.0 - 0.04 * i + 0.002 * i * i; };
    const int others = Series(QStringLiteral("MAKER"), QStringLiteral("Others"));
    // An exponential here and a logarithm and a square root below, shapes unlike the parabola of
    // "Later", so that anything a fit leaves behind would affect the next one.
    Valve(others, AGas([](int i) { return std::exp(-0.2 * i); }));
    TNamed lift{{"TypeNo", "T2"}, {"H_D0Gas", 0.4}};
    for (int i = 0; i <= 10; ++i)
        lift[QStringLiteral("HGas%1").arg(i * 10)] = std::sqrt(double(i));
    Valve(others, Join(AGas([](int i) { return 1.0 + 0.5 * std::log(1.0 + i); }), lift));
    const int first = Series(QStringLiteral("MAKER"), QStringLiteral("Later"));
    Valve(first, AGas(later));
    const int second = Series(QStringLiteral("MAKER"), QStringLiteral("Fresh"));
    Valve(second, AGas(later));
    {
        // "Others" comes first and in the same converter, so the curve of "Later" is fitted after
        // three different ones.
        tSIVDBConversion c(&Log);
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Others"), true);
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Later"), true);
    }
    {
        tSIVDBConversion c(&Log);
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Fresh"), true);
    }
    TDataModuleSIVDB& db = *Db.DB;
    // Returns the stored curve of a series without its two ids, which necessarily differ between
    // the series. What remains, coefficients included, must be equal.
    const auto curveOf = [&](const char* Series) {
        const auto series = RowsWhere(db.SIVSerie, "SeriesName", QLatin1String(Series));
        EXPECT_EQ(series.size(), 1u);
        // The checked access with at() throws when the series was not stored, so the test fails
        // instead of reading past the end.
        auto rows = RowsWhere(db.SIVCurve, "SeriesID", series.at(0).at("SeriesID"));
        EXPECT_EQ(rows.size(), 1u);
        TNamed curve = rows.at(0);
        curve.erase(QStringLiteral("CurveID"));
        curve.erase(QStringLiteral("SeriesID"));
        return curve;
    };
    const TNamed fresh = curveOf("Fresh");
    EXPECT_EQ(curveOf("Later"), fresh);
    // Two curves that were both left without a fit would also be equal. A function type above 0
    // shows that one took place.
    EXPECT_GT(fresh.at("FunctionTypeID").toInt(), 0);
}

TEST_F(SiVConversion, AValveTheSeriesHasIsKeptAsItIs) {
    const int s = Series(QStringLiteral("MAKER"), QStringLiteral("Twice"));
    Valve(s, {{"AlphaWGas", 0.7}});
    // Differs from the valve before in its coefficient alone, which does not make it another
    // valve. The first one stays with 0.7, and the second is logged as ignored and not counted.
    Valve(s, {{"AlphaWGas", 0.9}});
    tSIVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Twice"), true);
    const auto valves = RowsWhere(Db.DB->SIVValve, "SeriesID", 8);
    ASSERT_EQ(valves.size(), 1u);
    EXPECT_DOUBLE_EQ(valves[0].at("AlphaWGas").toDouble(), 0.7);
    EXPECT_EQ(Log.filter(QStringLiteral("Aenderungen des Ventils mit ")).size(), 1);
    EXPECT_TRUE(Log.filter(QStringLiteral("Aenderungen des Ventils mit "))[0].endsWith(
        QStringLiteral(" werden ignoriert.")));
    EXPECT_TRUE(Logged(QStringLiteral("1 von 2 Ventilen wurden uebernommen")));
}

TEST_F(SiVConversion, UnknownSizesAndClassesAreAskedFor) {
    const int s = Series(QStringLiteral("MAKER"), QStringLiteral("Sizes"));
    // "DN 65" is missing among the sizes of SetUp, so both valves run into the question for it.
    Valve(s, {{"DN1", "DN 65"}});
    Valve(s, {{"DN1", "DN 65"}, {"TypeNo", "T2"}});
    // In standard 2 the size 2" is known as id 7. Its class is the one thing missing, so this
    // series leads to the class dialog and not to the size dialog.
    const int ansi = Series(QStringLiteral("MAKER"), QStringLiteral("Ansi"), {{"StandardID", 2}});
    Valve(ansi, {{"DN1", "2\""}, {"DN2", "2\""}, {"PN1", "class 300"}});

    QStringList asked;
    std::vector<double> proposed;
    // Captured by reference: the same hook cancels in the first run and accepts in the second,
    // once ok is set to true.
    bool ok = false;
    tSIVDBConversion::SetDNDialogHook([&](TFormNewDNSiV& D) {
        asked << D.DNText();
        proposed.push_back(double(D.DNValue()));
        return ok;
    });
    // Cancel: the valve fails with the size, the user goes on.
    Boxes.Answers = {mrNo, mrNo};
    {
        tSIVDBConversion c(&Log);
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Sizes"), true);
        EXPECT_FALSE(c.Canceled());
    }
    // A canceled size is not remembered, so the second valve asks again. The value proposed is the
    // number taken from the name, 65.
    EXPECT_EQ(asked, (QStringList{"DN 65", "DN 65"}));
    EXPECT_EQ(proposed, (std::vector<double>{65, 65}));
    EXPECT_TRUE(Logged(QStringLiteral(
        "Warnung: \"Nennweite DN 65 ist nicht in der Datenbank vorhanden\" bei Ventil Nr. 1.")));
    ASSERT_GE(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Boxes.Texts[0].endsWith(QStringLiteral("Soll die Konvertierung abgebrochen werden?")));
    EXPECT_TRUE(Logged(QStringLiteral("0 von 2 Ventilen wurden uebernommen")));

    // OK: a new size, asked for once for both valves.
    asked.clear();
    ok = true;
    Boxes.Answers = {mrYes};
    {
        tSIVDBConversion c(&Log);
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Sizes"), true);
    }
    // The size accepted for the first valve is in the database when the second one looks for it.
    EXPECT_EQ(asked, QStringList{"DN 65"});
    const auto size = RowsWhere(Db.DB->SIVDNTable, "DNName", "DN 65");
    ASSERT_EQ(size.size(), 1u);
    // The next free id after the sizes 5, 6 and 7. Both valves refer to it.
    EXPECT_EQ(size[0].at("NominalDiameterId").toInt(), 8);
    EXPECT_DOUBLE_EQ(size[0].at("DNValue").toDouble(), 65);
    EXPECT_EQ(RowsWhere(Db.DB->SIVValve, "DN1", 8).size(), 2u);

    // A class of the ANSI standard: "class" and the number over 36.
    std::vector<double> classes;
    tSIVDBConversion::SetPNDialogHook([&](TFormNewPNSiV& D) {
        asked << D.PNText();
        classes.push_back(double(D.PNValue()));
        return false;
    });
    asked.clear();
    Boxes.Answers = {mrYes};
    tSIVDBConversion c(&Log);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Ansi"), true);
    EXPECT_EQ(asked, QStringList{"class 300"});
    // 300 / 36 = 8.33, proposed with one decimal as 8.3.
    EXPECT_EQ(classes, std::vector<double>{8.3});
    // Yes to the question ends the series.
    EXPECT_TRUE(c.Canceled());
    EXPECT_TRUE(Logged(QStringLiteral(
        "Warnung: \"Nenndruckstufe class 300 ist nicht in der Datenbank vorhanden\" bei "
        "Ventil Nr. 1.")));
}

// A merge that no one watches: whatever would stop for a question or a
// dialog fails the series instead, and the series is taken back.
TEST_F(SiVConversion, UnattendedWhatWouldAskFailsTheSeriesWithoutAQuestion) {
    int dialogs = 0;
    // The hooks count and then accept. A dialog opened by mistake would let the conversion go on,
    // so it would show up both in the count and in the missing exception.
    tSIVDBConversion::SetDNDialogHook([&](TFormNewDNSiV&) { return ++dialogs, true; });
    tSIVDBConversion::SetPNDialogHook([&](TFormNewPNSiV&) { return ++dialogs, true; });
    tSIVDBConversion::SetMaterialDialogHook([&](TFormSelMaterial&) { return ++dialogs, true; });
    // Each case names a series, the fields that spoil its second valve and its material. In the
    // material case both valves are good and the material is the one unknown name.
    const struct {
        const char* Series;
        TNamed Valve;
        const char* Material;
    } cases[] = {
        {"Unknown size", {{"DN1", "DN 65"}}, "Stahl"},
        {"Unknown class", {{"PN1", "PN 99"}}, "Stahl"},
        {"Unknown material", {}, "Bronze"},
        // The valve table refuses the second valve.
        {"Failing valve", {{"TypeNo", QVariant()}}, "Stahl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        const int s = Series(QStringLiteral("MAKER"), QLatin1String(c.Series));
        // A good valve comes first, so that rows may already have been written when the second
        // valve fails, and the undo has something to take back.
        Valve(s, {{"TypeNo", "T0"}});
        Valve(s, c.Valve);
        Material(s, QLatin1String(c.Material), -10, 300);
        // Taken after the exchange data is filled in. The snapshot covers the valve database
        // alone, so these exchange rows do not disturb the comparison.
        const QStringList before = Snapshot();
        tSIVDBConversion conversion(&Log);
        conversion.SetUnattended(true);
        if (QLatin1String(c.Series) == QLatin1String("Failing valve")) {
            TClientDataSet* valves = Db.DB->SIVValve;
            // The table may have a handler of its own. It is kept, still called for the valves let
            // through, and put back afterwards.
            const auto previous = valves->BeforePost;
            valves->BeforePost = [&](TDataSet& Data) {
                // The valve without a type is refused, while the first one with "T0" passes.
                if (Data.FieldByName(QStringLiteral("TypNo"))->IsNull())
                    throw EConversion(QStringLiteral("refused"));
                if (previous) previous(Data);
            };
            // The handler refers to the local variable previous, so it must be off the table
            // before this block ends. The guard is destroyed before previous is, also when an
            // exception leaves the block.
            const auto restore = qScopeGuard([&] { valves->BeforePost = previous; });
            EXPECT_THROW(
                conversion.CreateSeries(QStringLiteral("MAKER"), QLatin1String(c.Series), true),
                EConversion);
        } else {
            EXPECT_THROW(
                conversion.CreateSeries(QStringLiteral("MAKER"), QLatin1String(c.Series), true),
                EConversion);
        }
        // Holds for all four causes: the failed series leaves no valve, curve, material or
        // manufacturer row behind.
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(" / ").toStdString();
}

// Extends the database of SiVConversion by an existing series with valves of different origin and
// age, into which an exchange series can be merged. Flag "K" marks a valve of the maker, "U" one
// of the user.
class SiVConversionMerge : public SiVConversion {
protected:
    void SetUp() override {
        SiVConversion::SetUp();
        // Series 7 "Old" of MAKER: valve 20 (A0 50) and three more.
        Db.SeriesMaterial(7, 1, -5, 300);
        // This valve refers to curve 30, the curve that an imported valve with an equal curve is
        // to share.
        Db.Valve(21, 7, 60, {{"Flag", "K"}, {"Modified", QDate(2024, 1, 1)}, {"AGasPoly", 30}});
        Db.Valve(22, 7, 70, {{"Flag", "U"}, {"Modified", QDate(2024, 1, 1)}});
        Db.Valve(23, 7, 80, {{"Flag", "K"}, {"Modified", QDate(2024, 6, 1)}});
        TDataModuleSIVDB& db = *Db.DB;
        // A filter could hide curve 30 from Locate. The assertion that follows stops the test
        // then, since Edit would otherwise change whichever row is current.
        db.SIVCurve->SetFiltered(false);
        ASSERT_TRUE(db.SIVCurve->Locate(QStringLiteral("CurveID"), 30));
        db.SIVCurve->Edit();
        // These are the coefficients that a fit of 1 - 0.05 i over 0.1 to 0.6 gives, y = 1.1 - x.
        // The merge test imports exactly such a curve.
        db.SIVCurve->FieldByName(QStringLiteral("K0"))->SetAsFloat(1.1);
        db.SIVCurve->FieldByName(QStringLiteral("K1"))->SetAsFloat(-1);
        db.SIVCurve->Post();
        // Repeated because the rows and edits above came after the logs were cleared in the base
        // SetUp.
        for (TClientDataSet* t : Tables())
            t->MergeChangeLog();
    }
};

TEST_F(SiVConversionMerge, AnExistingSeriesTakesNewerAndMakerValves) {
    // The database valves have sizes DN 1 and type none; the exchange names them alike.
    Db.DB->SIVDNTable->SetFiltered(false);
    // Written in lower case while the database has "Old". The series must be found all the same,
    // or a second one would be created.
    const int s = Series(QStringLiteral("MAKER"), QStringLiteral("old"));
    Material(s, QStringLiteral("Stahl"), 0, 100);
    // The same sizes as the database valves get below, where id 5 is "DN 25". With these alike, A0
    // decides which valves of the exchange and the database belong together.
    const TNamed sized{{"DN1", "DN 25"}, {"DN2", "DN 25"}, {"TypeNo", ""}};
    Db.DB->SIVValve->SetFiltered(false);
    for (int id : {20, 21, 22, 23}) {
        ASSERT_TRUE(Db.DB->SIVValve->Locate(QStringLiteral("ValveId"), id));
        Db.DB->SIVValve->Edit();
        Db.DB->SIVValve->FieldByName(QStringLiteral("DN1"))->SetAsInteger(5);
        Db.DB->SIVValve->FieldByName(QStringLiteral("DN2"))->SetAsInteger(5);
        Db.DB->SIVValve->Post();
    }
    // 50: same origin, newer: replaces. 60: user over maker: kept.
    // 70: maker over user: replaces. 80: same origin, older: kept. 90: new.
    Valve(s, Join(sized, Join(AGas([](int i) { return 1.0 - 0.05 * i; }),
                              {{"A0", 50.0}, {"Modified", QDate(2024, 3, 1)}, {"Flag", "K"}})));
    Valve(s, Join(sized, {{"A0", 60.0}, {"Modified", QDate(2025, 1, 1)}, {"Flag", "U"}}));
    Valve(s, Join(sized, {{"A0", 70.0}, {"Modified", QDate(2020, 1, 1)}, {"Flag", "K"}}));
    Valve(s, Join(sized, {{"A0", 80.0}, {"Modified", QDate(2024, 3, 1)}, {"Flag", "K"}}));
    Valve(s, Join(sized, {{"A0", 90.0}, {"Flag", "K"}}));
    tSIVDBConversion c(&Log);
    // Has to be set before CreateSeries, which otherwise would not merge the valves into the
    // series that is there.
    c.SetMergeModus(true);
    c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("old"), true);
    TDataModuleSIVDB& db = *Db.DB;

    const auto series = RowsWhere(db.SIVSerie, "ManufacturerID", 3);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].at("SeriesID").toInt(), 7);
    // The material of the existing series is kept: its range still ends at 300, not at the 100 of
    // the exchange.
    EXPECT_FALSE(c.OvertakeMat());
    const auto cross = RowsWhere(db.SIVMatCross, "SeriesID", 7);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_DOUBLE_EQ(cross[0].at("tMax").toDouble(), 300);

    // Each valve of this test has an A0 of its own, which makes it the key to compare by.
    std::map<double, TNamed> byArea;
    for (const TNamed& v : RowsWhere(db.SIVValve, "SeriesID", 7))
        byArea[v.at("A0").toDouble()] = v;
    ASSERT_EQ(byArea.size(), 5u);
    // The database valves had the ids 20 to 23, so a higher id means that the valve came from the
    // exchange, and an old id that the database row was kept.
    EXPECT_GT(byArea[50].at("ValveId").toInt(), 23);
    EXPECT_EQ(byArea[60].at("ValveId").toInt(), 21);
    EXPECT_GT(byArea[70].at("ValveId").toInt(), 23);
    EXPECT_EQ(byArea[80].at("ValveId").toInt(), 23);
    EXPECT_GT(byArea[90].at("ValveId").toInt(), 23);
    // The moved valve's curve equals curve 30 of the series: it takes that one.
    EXPECT_EQ(byArea[50].at("AGasPoly").toInt(), 30);
    // Id 8 is the next free series id. Nothing may be left under it once the valves have been
    // moved into series 7.
    EXPECT_TRUE(RowsWhere(db.SIVValve, "SeriesID", 8).empty());
    EXPECT_TRUE(RowsWhere(db.SIVCurve, "SeriesID", 8).empty());
    EXPECT_TRUE(RowsWhere(db.SIVSerie, "SeriesID", 8).empty());
    // The count covers all five valves read, including those with A0 60 and 80, for which the
    // database row was kept.
    EXPECT_TRUE(Logged(QStringLiteral("5 von 5 Ventilen wurden uebernommen")));
}

TEST_F(SiVConversionMerge, AFailingMergeLeavesTheDatabaseAsItWas) {
    const int s = Series(QStringLiteral("MAKER"), QStringLiteral("Old"));
    Valve(s, AGas([](int i) { return 1.0 - 0.02 * i; }));
    // A second valve with an unknown size, so that the series adds a row to the size table besides
    // its valves and its curve.
    Valve(s, {{"DN1", "DN 65"}, {"TypeNo", "T9"}});
    // The unknown size is entered as a new one: the database gains a row the
    // undo must take back as well.
    tSIVDBConversion::SetDNDialogHook([](TFormNewDNSiV&) { return true; });
    const QStringList before = Snapshot();
    TDataModuleSIVDB& db = *Db.DB;
    // Moving a valve into the existing series fails.
    db.SIVValve->BeforePost = [](TDataSet& D) {
        // Refuses just the valves posted for the existing series 7. Those stored under a new
        // series id pass, so the failure comes late, when much has already been written.
        if (D.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == 7)
            throw EDatabaseError(QStringLiteral("locked"));
    };
    // Takes the handler off even if the test is left early; it is removed by hand below once the
    // exception has been checked.
    const auto restore = qScopeGuard([&] { db.SIVValve->BeforePost = nullptr; });
    tSIVDBConversion c(&Log);
    c.SetMergeModus(true);
    // Caught by hand because the text matters too: the database error "locked" must arrive as an
    // EConversion that names the series and keeps the original message.
    try {
        c.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Old"), true);
        ADD_FAILURE() << "no EConversion";
    } catch (const EConversion& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Das Anlegen der Baureihe MAKER, Old ist fehlgeschlagen: locked"));
    }
    db.SIVValve->BeforePost = nullptr;
    // The size entered through the dialog is covered as well, since the size table is part of the
    // snapshot.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(RowsWhere(db.SIVSerie, "SeriesName", "Old").size(), 1u);
    EXPECT_TRUE(Logged(QStringLiteral("Das Anlegen der Baureihe MAKER, Old ist fehlgeschlagen: locked")));
}

} // namespace

} // namespace SIVDBConversionTest
