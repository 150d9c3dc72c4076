// The curve commands of the valve database editor: refits through the
// regression document, characteristic types, measured Kv100 values, the
// cleaning of the measured-point table and the FL²/xFz check.
#include "base/forms/FormProgressLink.h"
#include "base/rtl/DateUtils.h"
#include "tests/editors/valvedb/ValveDbEditorFixture.h"

#include <QDate>
#include <QPlainTextEdit>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fValveDbEditorCurvesTest {

namespace {

// Fetched anew at every call, so no test keeps a pointer to the module from before Open.
TDataModuleVDB* VDB() {
    return dmValveDB::DataModuleVDB();
}

// Puts the caller's cursor on a row and returns that same cursor, so the result is valid only as
// long as Cursor lives. A missing row is reported as a failure but does not stop the test.
TClientDataSet* Row(TClientDataSet& Cursor, TClientDataSet* Table, const char* Key, int Id) {
    Cursor.CloneCursor(Table, true);
    Cursor.SetFiltered(false);
    EXPECT_TRUE(Cursor.Locate(QString::fromLatin1(Key), Id)) << Key << " " << Id;
    return &Cursor;
}

// The clone leaves the position and filter of the table alone, which matters here because several
// tests check just those.
QVariant Value(TClientDataSet* Table, const char* Key, int Id, const char* Field) {
    TClientDataSet c;
    return Row(c, Table, Key, Id)->FieldByName(QString::fromLatin1(Field))->Value();
}

// Counts all rows, including those the editor's current filter hides.
int Count(TClientDataSet* Table) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    return c.RecordCount();
}

// The date without a time of day, to be compared with a Modified stamp whose fraction has been cut
// off.
TDateTime Today() {
    const QDate d = QDate::currentDate();
    return Rtl::EncodeDate(d.year(), d.month(), d.day());
}

} // namespace

class ValveDbEditorCurvesTest : public ValveDbEditorTest {
protected:
    void TearDown() override {
        // One test installs a progress object that lives on its own stack. The pointer is cleared
        // before the base class closes down, so nothing there can call it.
        FormProgressLink::SetProgress(nullptr);
        ValveDbEditorTest::TearDown();
    }
    void OpenRunning() {
        Open();
        Form->Run = true;
    }
    // A characteristic (curve type 7) of a series with its measured points.
    static void AddCurve(int Id, int Series, const std::vector<std::pair<double, double>>& Points,
                         double TMin, int CurveType = 7) {
        // The stored fit is of order 1 with k0 = 0 and k1 = 1, the line y = x from TMin to 1. It
        // need not agree with the points, so a refit shows in the coefficients and the range.
        Add(VDB()->FOVCurve, {{"CurveId", Id},
                              {"SeriesID", Series},
                              {"CurveTypeID", CurveType},
                              {"FunctionTypeId", 1},
                              {"PolyLevel", 1},
                              {"tmin", TMin},
                              {"tmax", 1.0},
                              {"k0", 0.0},
                              {"k1", 1.0}});
        // Points are numbered from 1 within their curve.
        int n = 0;
        for (const auto& [x, y] : Points)
            Add(VDB()->FOVCPoints, {{"CurveId", Id}, {"MeasurePointId", ++n}, {"x", x}, {"y", y}});
    }
    // Changes a valve through a clone. Cloned cursors share their data, so the table sees the new
    // values while its current record stays where it was.
    static void SetValve(int Id, const TValues& Values) {
        TClientDataSet c;
        Row(c, VDB()->FOVBase, "VALVEID", Id);
        c.Edit();
        for (const auto& [field, value] : Values)
            c.FieldByName(QString::fromLatin1(field))->SetValue(value);
        c.Post();
    }
    // Moves the table's own cursor and not a clone, because RefitCurve works on the current curve.
    // The filter is switched off first, since it could hide the curve. The ASSERT leaves only this
    // helper, and the test itself goes on.
    static void GoToCurve(int Id) {
        VDB()->FOVCurve->SetFiltered(false);
        ASSERT_TRUE(VDB()->FOVCurve->Locate(QStringLiteral("CurveId"), Id));
    }
};

TEST_F(ValveDbEditorCurvesTest, DetermineCharTypeClassifiesStoredCurves) {
    OpenRunning();
    AddCurve(1, 10, {}, 0.0);
    // The same line as curve 1 but of curve type 3, so only the type can make the results differ.
    AddCurve(2, 10, {}, 0.0, 3);
    AddCurve(3, 10, {}, 0.0);
    TClientDataSet c;
    Row(c, VDB()->FOVCurve, "CurveId", 3);
    c.Edit();
    // A negative function type marks a curve that has only measured values and no fitted function.
    c.FieldByName(QStringLiteral("FunctionTypeId"))->SetAsInteger(-2);
    c.Post();
    TClientDataSet* curves = VDB()->FOVCurve;
    // A straight line over 0..1: the regression module calls it the linear
    // shape of measured values.
    EXPECT_EQ(TFormValveDbEditor::DetermineCharType(curves, 1), int(ctMVLin));
    // Not a characteristic, or only measured values: measured values.
    EXPECT_EQ(TFormValveDbEditor::DetermineCharType(curves, 2), int(ctMeasuredValues));
    EXPECT_EQ(TFormValveDbEditor::DetermineCharType(curves, 3), int(ctMeasuredValues));
    // An id that does not exist gives the same answer and no error.
    EXPECT_EQ(TFormValveDbEditor::DetermineCharType(curves, 99), int(ctMeasuredValues));
    // Hidden by the table's filter: found all the same, the filter back on.
    curves->SetFilter(QStringLiteral("SeriesID = 11"));
    // Curve 1 belongs to series 10, so this filter hides it from the table.
    curves->SetFiltered(true);
    EXPECT_EQ(TFormValveDbEditor::DetermineCharType(curves, 1), int(ctMVLin));
    EXPECT_TRUE(curves->Filtered());
    // The current record without an id.
    curves->SetFiltered(false);
    ASSERT_TRUE(curves->Locate(QStringLiteral("CurveId"), 1));
    // Id 0 means the record the table stands on, here curve 1.
    EXPECT_EQ(TFormValveDbEditor::DetermineCharType(curves, 0), int(ctMVLin));
}

TEST_F(ValveDbEditorCurvesTest, ACharacteristicStartingLateGetsAZeroPointAndItsValvesTheNewType) {
    OpenRunning();
    // The points begin at 0.5, far enough from 0 for the refit to add a zero point even without
    // AddZero.
    AddCurve(1, 10, {{0.5, 0.4}, {0.6, 0.5}, {0.8, 0.7}, {1.0, 1.0}}, 0.5);
    // Type 9 is only a starting value that the refit has to replace.
    SetValve(1, {{"Characteristic", 1}, {"CharTypeID", 9}});
    SetValve(3, {{"Characteristic", 1}, {"CharTypeID", 9}});
    GoToCurve(1);
    EXPECT_TRUE(Form->RefitCurve(false));
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmax").toDouble(), 1.0);
    // DetermineCharType counts from 0 while the stored CharTypeID counts from 1, hence the added
    // 1.
    const int type = TFormValveDbEditor::DetermineCharType(VDB()->FOVCurve, 1) + 1;
    for (int valve : {1, 3}) {
        EXPECT_EQ(Value(VDB()->FOVBase, "VALVEID", valve, "CharTypeID").toInt(), type) << valve;
        TClientDataSet c;
        // Modified holds the time as a fraction of a day. Floor leaves the whole day, which must
        // be today.
        EXPECT_DOUBLE_EQ(std::floor(Row(c, VDB()->FOVBase, "VALVEID", valve)
                                        ->FieldByName(QStringLiteral("Modified"))
                                        ->AsDateTime()),
                         Today());
    }
    // A valve of another curve is left alone.
    EXPECT_TRUE(Value(VDB()->FOVBase, "VALVEID", 2, "Modified").isNull());
    // The written coefficients above the order are 0; the type maps as stored.
    TClientDataSet c;
    Row(c, VDB()->FOVCurve, "CurveId", 1);
    const int function = c.FieldByName(QStringLiteral("FunctionTypeId"))->AsInteger();
    const int level = c.FieldByName(QStringLiteral("PolyLevel"))->AsInteger();
    EXPECT_TRUE(function >= 0 && function <= 5) << function;
    // With PolyLevel 3, for example, k4 to k9 must be 0, so that no coefficients of an earlier fit
    // are left behind.
    if (function == 1)
        for (int i = level + 1; i < 10; ++i)
            EXPECT_EQ(c.FieldByName(QStringLiteral("k%1").arg(i))->AsFloat(), 0.0) << i;
    if (function == 2) EXPECT_EQ(level, 9);
    if (function >= 3) EXPECT_EQ(level, 1);
}

TEST_F(ValveDbEditorCurvesTest, AnEarlyStartGetsNoZeroPointWithoutAddZero) {
    OpenRunning();
    AddCurve(1, 10, {{0.01, 0.1}, {0.5, 0.5}, {1.0, 1.0}}, 0.01);
    // Ties a valve to the curve, so the refit has a valve whose type it may have to change.
    SetValve(1, {{"Characteristic", 1}, {"CharTypeID", 6}});
    GoToCurve(1);
    Form->RefitCurve(false);
    // A start at 0.01 counts as close enough to 0, so the range keeps its own beginning.
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.01);
    // With AddZero the zero point comes.
    GoToCurve(1);
    EXPECT_TRUE(Form->RefitCurve(true));
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.0);
}

TEST_F(ValveDbEditorCurvesTest, ACurveWithoutPointsIsNotChanged) {
    OpenRunning();
    // The start at 0.3 would call for a zero point if there were any points to fit.
    AddCurve(1, 10, {}, 0.3);
    GoToCurve(1);
    // False tells the caller that nothing was changed. The range and the function type below
    // confirm it.
    EXPECT_FALSE(Form->RefitCurve(false));
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.3);
    EXPECT_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "FunctionTypeId").toInt(), 1);
}

TEST_F(ValveDbEditorCurvesTest, RecalculatingCharacteristicsLogsRestoresFiltersAndUndoesInOne) {
    OpenRunning();
    // Refitted: starts at 0.1; left alone with AddZero: starts at 0.01.
    AddCurve(1, 10, {{0.1, 0.2}, {0.5, 0.5}, {1.0, 1.0}}, 0.1);
    AddCurve(2, 10, {{0.01, 0.1}, {0.5, 0.5}, {1.0, 1.0}}, 0.01);
    // Belongs to another series of curve type 3, so the run over the characteristics must pass it
    // by, and it does not count in the log either.
    AddCurve(3, 11, {{0.2, 0.2}, {1.0, 1.0}}, 0.2, 3);
    SetValve(1, {{"Characteristic", 1}, {"CharTypeID", 9}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // The command sets filters of its own while it walks through series and curves. Both the text
    // and the on/off state are noted, since either could be left changed.
    const QString curveFilter = VDB()->FOVCurve->Filter();
    const bool curveFiltered = VDB()->FOVCurve->Filtered();
    const QString seriesFilter = VDB()->FOVSeries->Filter();
    const bool seriesFiltered = VDB()->FOVSeries->Filtered();
    Answers = {mrYes};
    Form->ActionRecalculateChars->trigger();
    EXPECT_EQ(Messages.value(0), QStringLiteral("Alle Kennlinien des Herstellers neu berechnen?"));
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 2, "tmin").toDouble(), 0.01);
    // Not a characteristic: not part of this run.
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 3, "tmin").toDouble(), 0.2);
    const QString log = Form->MemoResults->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Alpha Armaturen - Kennlinien neu berechnen")));
    // Of the two characteristics of Globe A only curve 1 was refitted, which gives "1 von 2".
    EXPECT_TRUE(log.contains(
        QStringLiteral("In der Baureihe Globe A wurden 1 von 2 Kennlininen geaendert")))
        << log.toStdString();
    EXPECT_EQ(VDB()->FOVCurve->Filter(), curveFilter);
    EXPECT_EQ(VDB()->FOVCurve->Filtered(), curveFiltered);
    EXPECT_EQ(VDB()->FOVSeries->Filter(), seriesFilter);
    EXPECT_EQ(VDB()->FOVSeries->Filtered(), seriesFiltered);
    // A single undo must take back the whole run, the curve as well as the type of its valve.
    Form->UndoMain();
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.1);
    EXPECT_EQ(Value(VDB()->FOVBase, "VALVEID", 1, "CharTypeID").toInt(), 9);

    // All curves: the other curve types too.
    Answers = {mrYes};
    // Emptied so that the first entry is again the question of the next command.
    Messages.clear();
    Form->ActionCalcNewCurves->trigger();
    EXPECT_EQ(Messages.value(0), QStringLiteral("Alle Kurven des Herstellers neu berechnen?"));
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.0);
    EXPECT_NE(Value(VDB()->FOVCurve, "CurveId", 3, "FunctionTypeId").toInt(), -99);
    // No: nothing.
    Answers = {mrNo};
    const int before = Count(VDB()->FOVCurve);
    Form->ActionCalcNewCurves->trigger();
    // Declining must leave the number of curves as it was.
    EXPECT_EQ(Count(VDB()->FOVCurve), before);
}

TEST_F(ValveDbEditorCurvesTest, RenamingCharacteristicsSetsTheTypesOfTheirValves) {
    OpenRunning();
    // Without measured points the type can come only from the stored line, so this command does
    // not need a refit.
    AddCurve(1, 10, {}, 0.0);
    // The two valves start with different types, 9 and 2, and must end with the same one.
    SetValve(1, {{"Characteristic", 1}, {"CharTypeID", 9}});
    SetValve(2, {{"Characteristic", 1}, {"CharTypeID", 2}});
    Answers = {mrYes};
    Form->ActionCharName->trigger();
    EXPECT_EQ(Messages.value(0), QStringLiteral("Alle Kennlinien neu benennen?"));
    for (int valve : {1, 2})
        EXPECT_EQ(Value(VDB()->FOVBase, "VALVEID", valve, "CharTypeID").toInt(), int(ctMVLin) + 1);
    // The date is not touched.
    EXPECT_TRUE(Value(VDB()->FOVBase, "VALVEID", 1, "Modified").isNull());
}

TEST_F(ValveDbEditorCurvesTest, CleaningDeletesThePointsOfMissingAndEmptyCurvesAndLogsEach) {
    OpenRunning();
    AddCurve(1, 10, {{0.1, 0.1}, {1.0, 1.0}}, 0.1);
    // Has three points but is given order 0 below, which makes it an empty curve for the cleaning.
    AddCurve(2, 10, {{0.2, 0.2}, {0.5, 0.5}, {1.0, 1.0}}, 0.2);
    {
        // The block ends the clone's life before the command runs.
        TClientDataSet c;
        Row(c, VDB()->FOVCurve, "CurveId", 2);
        c.Edit();
        c.FieldByName(QStringLiteral("PolyLevel"))->SetAsInteger(0);
        c.Post();
    }
    // Points of curves that do not exist, the last of them at the end.
    for (int curve : {5, 9})
        for (int n = 1; n <= curve / 4; ++n)
            Add(VDB()->FOVCPoints,
                {{"CurveId", curve}, {"MeasurePointId", n}, {"x", 0.5}, {"y", 0.5}});
    // Before this there are 8 points: 2 of curve 1, 3 of curve 2, and for the missing curves 5 and
    // 9 one and two, from 5 / 4 and 9 / 4 in whole numbers.
    Form->ActionDelNotUsedPoints->trigger();
    // Only the two points of curve 1 remain.
    EXPECT_EQ(Count(VDB()->FOVCPoints), 2);
    // The emptied curve gets the full range 0 to 1 in place of 0.2 to 1, while curve 1 keeps its
    // start at 0.1.
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 2, "tmin").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 2, "tmax").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.1);
    const QStringList log = Form->MemoResults->toPlainText().split(u'\n');
    // One line for each cleaned curve in ascending order, with the number of points it lost. Curve
    // 1 must not appear.
    EXPECT_EQ(log, (QStringList{QStringLiteral("CurveID: 2; measured values: 3"),
                                QStringLiteral("CurveID: 5; measured values: 1"),
                                QStringLiteral("CurveID: 9; measured values: 2")}));
    Form->UndoMain();
    // One undo brings back all 6 deleted points.
    EXPECT_EQ(Count(VDB()->FOVCPoints), 8);
}

TEST_F(ValveDbEditorCurvesTest, MeasuredKv100FollowsCvsOnlyWhereItWasTheKvs) {
    OpenRunning();
    struct TCase {
        int Valve;
        double Kvs, Cvs, Kv100m, Expected;
    };
    const TCase cases[] = {
        {1, 10.0, 12.0, 10.0, 12.0}, // kv100m equal to KVS: takes Cvs
        {2, 0.0, 20.0, 16.0, 20.0},  // KVS 0: takes Cvs
        {3, 4.0, 5.0, 4.5, 4.5},     // differs from a non-zero KVS: stays
        {4, 30.0, 0.0, 30.0, 30.0},  // no Cvs: stays
    };
    for (const TCase& c : cases)
        SetValve(c.Valve, {{"KVS", c.Kvs}, {"Cvs", c.Cvs}, {"kv100m", c.Kv100m}});
    // Selects the series whose valves the command works on.
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Form->ActionClearCV100->trigger();
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(Value(VDB()->FOVBase, "VALVEID", c.Valve, "kv100m").toDouble(), c.Expected)
            << c.Valve;
    // Valve 1 had changed from 10 to 12, so its return to 10 shows that the undo reaches the
    // command.
    Form->UndoMain();
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVBase, "VALVEID", 1, "kv100m").toDouble(), 10.0);
}

TEST_F(ValveDbEditorCurvesTest, TheFl2XfzCheckClearsEveryValidMark) {
    OpenRunning();
    // Gives valve 4 a mark as well, so that more than one has to be cleared.
    SetValve(4, {{"Valid", "I"}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    const int curves = Count(VDB()->FOVCurve);
    Form->ActionProoveFl2Xfz->trigger();
    for (int valve : {1, 2, 3, 4})
        EXPECT_TRUE(Value(VDB()->FOVBase, "VALVEID", valve, "Valid").toString().isEmpty()) << valve;
    // The number of curves must be the same after the check, so it leaves no extra rows behind.
    EXPECT_EQ(Count(VDB()->FOVCurve), curves);
    EXPECT_FALSE(VDB()->FOVCurve->ControlsDisabled());
    Form->UndoMain();
    // Valve 2 had its mark before the command, without this test setting it, and the undo restores
    // it.
    EXPECT_EQ(Value(VDB()->FOVBase, "VALVEID", 2, "Valid").toString(), QStringLiteral("I"));
}

TEST_F(ValveDbEditorCurvesTest, ShowingTheCurvesOfAValveLeavesTheDatabaseAsItWas) {
    OpenRunning();
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    // The command works on the valve the grid's cursor stands on, so that is placed first.
    ASSERT_TRUE(Form->cdsBaseClone->Locate(QStringLiteral("VALVEID"), 3));
    ASSERT_TRUE(Form->ActionValveCurves->isEnabled());
    // No valve has the id -1, so the value betrays a handler that never ran.
    int shownValve = -1;
    Form->OnShowCurves = [&](TFormEditValve&) {
        shownValve = Form->cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger();
        // Whatever happens in the curves window is not kept.
        SetValve(3, {{"KVS", 99.0}});
    };
    Form->ActionValveCurves->trigger();
    EXPECT_EQ(Form->Dialogs, QStringList{QStringLiteral("ShowAllCurves")});
    EXPECT_EQ(shownValve, 3);
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVBase, "VALVEID", 3, "KVS").toDouble(), 4.0);
    // Discarding the changes must not move the grid to another valve.
    EXPECT_EQ(Form->cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger(), 3);
}

namespace {

// A progress window whose user cancels at the first look.
class TCancellingProgress : public FormProgressLink::IProgress {
public:
    void Reset(bool, const QString&) override {}
    void SetCaption(const QString&) override {}
    void SetProgress(Extended) override {}
    Extended Progress() const override { return 0; }
    bool Canceled() override {
        // Counting the calls lets the test see that the run stops at the first cancel and does not
        // ask again.
        ++Asked;
        return true;
    }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }
    int Asked = 0;
};

} // namespace

TEST_F(ValveDbEditorCurvesTest, ACancelledRecalculationKeepsWhatWasDoneAndRestoresTheFilters) {
    OpenRunning();
    // Both curves start at 0.5 and would both be refitted to start at 0, so a start still at 0.5
    // means that the curve was not reached.
    AddCurve(1, 10, {{0.5, 0.4}, {1.0, 1.0}}, 0.5);
    AddCurve(2, 10, {{0.5, 0.4}, {1.0, 1.0}}, 0.5);
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    const QString curveFilter = VDB()->FOVCurve->Filter();
    const bool curveFiltered = VDB()->FOVCurve->Filtered();
    const QString seriesFilter = VDB()->FOVSeries->Filter();
    const bool seriesFiltered = VDB()->FOVSeries->Filtered();
    TCancellingProgress progress;
    // Installed only after the form is open. The object is local, and TearDown clears the pointer.
    FormProgressLink::SetProgress(&progress);
    Answers = {mrYes};
    Form->ActionCalcNewCurves->trigger();
    EXPECT_EQ(progress.Asked, 1);
    // The first curve refitted, the second not.
    const double first = Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble();
    const double second = Value(VDB()->FOVCurve, "CurveId", 2, "tmin").toDouble();
    // Exactly one of the two must start at 0 now. Which one is left open, since the order of the
    // run is not part of the promise.
    EXPECT_NE(first == 0.0, second == 0.0);
    // The filters must come back on the cancelled path as well as after a full run.
    EXPECT_EQ(VDB()->FOVCurve->Filter(), curveFilter);
    EXPECT_EQ(VDB()->FOVCurve->Filtered(), curveFiltered);
    EXPECT_EQ(VDB()->FOVSeries->Filter(), seriesFilter);
    EXPECT_EQ(VDB()->FOVSeries->Filtered(), seriesFiltered);
    // A cancelled run is still one undo step: it returns the refitted curve to 0.5 and leaves the
    // other as it was.
    Form->UndoMain();
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 1, "tmin").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(Value(VDB()->FOVCurve, "CurveId", 2, "tmin").toDouble(), 0.5);
}

TEST_F(ValveDbEditorCurvesTest, TheFl2XfzCheckMarksTheValvesWhoseXfzLiesAboveFl2) {
    OpenRunning();
    // Two flat curves: 0.8 and 0.5 over the whole stroke.
    for (const auto& [id, level] : {std::pair{21, 0.8}, std::pair{22, 0.5}})
        Add(VDB()->FOVCurve, {{"CurveId", id},
                              {"SeriesID", 10},
                              {"CurveTypeID", 1},
                              {"FunctionTypeId", 1},
                              {"PolyLevel", 1},
                              {"tmin", 0.0},
                              {"tmax", 1.0},
                              {"k0", level},
                              {"k1", 0.0}});
    // Valve 3 has 0.8 in ZYCurve against 0.5 in FL2Curve, so xFz lies above FL² and the valve is
    // marked.
    SetValve(3, {{"ZYCurve", 21}, {"FL2Curve", 22}});
    // The same two curves the other way round, 0.5 against 0.8, which must not be marked. This
    // catches a comparison made in the wrong direction.
    SetValve(1, {{"ZYCurve", 22}, {"FL2Curve", 21}});
    ClickTree(QStringLiteral("Alpha Armaturen"), QStringLiteral("Globe A"));
    Form->ActionProoveFl2Xfz->trigger();
    EXPECT_EQ(Value(VDB()->FOVBase, "VALVEID", 3, "Valid").toString(), QStringLiteral("I"));
    // Valves 2 and 4 are given no curves here and must come out without a mark too.
    for (int valve : {1, 2, 4})
        EXPECT_TRUE(Value(VDB()->FOVBase, "VALVEID", valve, "Valid").toString().isEmpty()) << valve;
}

} // namespace fValveDbEditorCurvesTest
