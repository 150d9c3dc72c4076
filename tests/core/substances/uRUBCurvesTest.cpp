/*
 * Checks the diagram table by itself: the tests hand it a library entry and a lock directly, set
 * range, point count and iso-lines, call Calculate and read the cells back. Range and iso-line
 * values are converted to K and MPa on the way in, and the results to °C and bar on the way out.
 * Calculate refuses incomplete settings before it reaches the library, holds the lock during the
 * call and leaves no readable values after a failure. The fake fills cells with their own
 * position, so a read from the wrong place is seen at once.
 */
#include "core/substances/uRUBCurves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/substances/uRUB2.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <QReadWriteLock>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRUBCurvesTest {

using MathUtil::IsAvail;
using namespace uRUBCurves;

namespace {

// The fake fills every cell of the saturation line and of the iso-line
// points with row * 1000 + column, and row 0 with the iso-line values.
double Cell(int Row, int Col) {
    return Row * 1000.0 + Col;
}

// Supplies the fake and a lock private to the test. Tables keep a pointer to that lock, so they
// have to be gone before the fixture, as the local ones in the tests are.
class RUBCurves : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fFake.Loaded());
        fFake.Reset();
    }

    // The fake returns a generic function pointer, which has to be cast back to the diagram
    // signature before a call.
    tDiagramFUnc Entry(const char* Name) {
        return reinterpret_cast<tDiagramFUnc>(fFake.Entry(Name));
    }
    // A table ready to calculate: n points on each of k iso-lines.
    std::unique_ptr<tRUBCurves> Table(tRUBDiagram1 Sub1, tRUBDiagram2 Sub2,
                                      const char* Name = "DIAGRAMHDP", double n = 10,
                                      double k = 3) {
        // The last two arguments are the molar switch and the function number, off and 7.
        // Everything set below is valid, so a test can spoil a single setting and blame the result
        // on it.
        auto c = std::make_unique<tRUBCurves>(Entry(Name), &fLock, Sub1, Sub2, false, 7);
        c->Setx1(1);
        c->Setx2(2);
        c->Setz1(1);
        c->Setz2(2);
        c->SetxStep(n);
        c->SetzStep(k);
        return c;
    }

    TFakeRUB fFake;
    QReadWriteLock fLock;
};

// Two limits act at different times: the setter cuts to 995, Calculate cuts to 500. For 1200 the
// table first holds 995 and afterwards 500.
TEST_F(RUBCurves, PointCountIsStoredUpTo995AndComputedUpTo500) {
    struct {
        double Set, Stored, Passed;
    } const cases[] = {{1200, 995, 500}, {995, 995, 500}, {994.5, 994.5, 500},
                       {501, 501, 500},  {500, 500, 500}, {12, 12, 12}};
    for (const auto& c : cases) {
        auto t = Table(rd1H, rd2DP);
        t->SetxStep(c.Set);
        EXPECT_EQ(t->xStep(), c.Stored) << c.Set;
        t->Calculate();
        EXPECT_TRUE(t->Calculated()) << c.Set;
        EXPECT_EQ(fFake.DiagramArg(6), c.Passed) << c.Set;
        // Calculate writes its reduced count back, so the table afterwards reports the number that
        // was really used.
        EXPECT_EQ(t->xStep(), c.Passed) << c.Set;
    }
}

// Each row spoils one setting of a table that is otherwise ready. One point is too few to draw a
// line, whereas a single iso-line is enough.
TEST_F(RUBCurves, NothingIsCalculatedWithoutRangeStepsIsoLinesOrEntry) {
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        const char* What;
        std::function<void(tRUBCurves&)> Spoil;
    } const cases[] = {
        {"x1 unset", [](tRUBCurves& t) { t.Setx1(MathUtil::NA()); }},
        {"x2 unset", [](tRUBCurves& t) { t.Setx2(MathUtil::NA()); }},
        {"z1 unset", [](tRUBCurves& t) { t.Setz1(MathUtil::NA()); }},
        {"z2 infinite", [inf](tRUBCurves& t) { t.Setz2(inf); }},
        {"one point", [](tRUBCurves& t) { t.SetxStep(1); }},
        {"half a point", [](tRUBCurves& t) { t.SetxStep(0.5); }},
        {"no iso-lines", [](tRUBCurves& t) { t.SetzStep(0); }},
        {"negative iso-lines", [](tRUBCurves& t) { t.SetzStep(-2); }},
    };
    for (const auto& c : cases) {
        auto t = Table(rd1H, rd2DP);
        c.Spoil(*t);
        t->Calculate();
        EXPECT_FALSE(t->Calculated()) << c.What;
    }
    // Counted over all the rows: the refusal comes before the library call, not from its result.
    EXPECT_EQ(fFake.CallsOf("DIAGRAMHDP"), 0);

    // Has a complete range and steps, so the null entry is the only reason left for doing nothing.
    tRUBCurves none(nullptr, &fLock, rd1H, rd2DP, false, 7);
    none.Setx1(1), none.Setx2(2), none.Setz1(1), none.Setz2(2), none.SetxStep(10), none.SetzStep(1);
    none.Calculate();
    EXPECT_FALSE(none.Calculated());

    // A new table can be calculated by nothing before its range is set.
    tRUBCurves fresh(Entry("DIAGRAMHDP"), &fLock, rd1H, rd2DP, false, 7);
    fresh.SetxStep(10);
    fresh.SetzStep(1);
    fresh.Calculate();
    EXPECT_FALSE(fresh.Calculated());
    EXPECT_EQ(fFake.CallsOf("DIAGRAMHDP"), 0);
}

TEST_F(RUBCurves, AStepThatCannotBeComparedReachesTheLibrary) {
    auto t = Table(rd1H, rd2DP);
    // Ordered comparisons with NaN are false, so neither the upper cut nor the check for too few
    // points stops it.
    t->SetxStep(std::nan(""));
    t->Calculate();
    EXPECT_EQ(fFake.CallsOf("DIAGRAMHDP"), 1);
    // The fake makes no points of it: one row is no table.
    EXPECT_FALSE(t->Calculated());
}

// Two columns by two rows is still accepted as a table; a single row or column, or an exception
// from the library, is not.
TEST_F(RUBCurves, AResultOfOneRowOrOneColumnOrAFailureIsNoTable) {
    struct {
        int Cols, Rows;
        bool Throws, Calculated;
    } const cases[] = {
        {1, 0, false, false}, {0, 1, false, false}, {2, 2, false, true}, {0, 0, true, false}};
    for (const auto& c : cases) {
        // The forced size and the exception switch would otherwise carry over from the row before.
        fFake.Reset();
        fFake.SetDiagramSize(c.Cols, c.Rows);
        fFake.SetDiagramThrows(c.Throws);
        auto t = Table(rd1H, rd2DP);
        t->Calculate();
        EXPECT_EQ(t->Calculated(), c.Calculated) << c.Cols << " " << c.Rows << " " << c.Throws;
        if (!c.Calculated) {
            // Even the first cell has to be undefined then, whatever the library has written.
            EXPECT_FALSE(IsAvail(t->GetXSat(0, false)));
        }
    }
}

// Shows the order of the arguments: function number, flags, x range, point count, iso-line count,
// then the iso-line values. 15 bar arrives as 1.5 MPa and 20 °C as 293.15 K.
TEST_F(RUBCurves, ArgumentsReachTheLibraryInItsUnits) {
    // x temperature with isobars: °C and bar in, K and MPa to the library.
    auto t = std::make_unique<tRUBCurves>(Entry("DIAGRAMHTP"), &fLock, rd1H, rd2TP, true, 42);
    t->Setx1(20);
    t->Setx2(120);
    t->Setz1(1);
    t->Setz2(50);
    t->SetxStep(30);
    t->SetzStep(2);
    Extended iso[cMaxIsoLines] = {};
    iso[0] = 15;
    iso[1] = 40;
    t->SetIsoLines(iso);
    // The conversion happens in the setter, so x1() and z2() return library units and not what was
    // passed in.
    EXPECT_DOUBLE_EQ(t->x1(), 293.15);
    EXPECT_DOUBLE_EQ(t->z2(), 5);
    t->Calculate();
    ASSERT_TRUE(t->Calculated());
    const double expected[] = {42, -1, -1, -1, 293.15, 393.15, 30, 2, 1.5, 4};
    for (int i = 0; i < int(std::size(expected)); ++i)
        EXPECT_DOUBLE_EQ(fFake.DiagramArg(i), expected[i]) << i;
    EXPECT_EQ(fFake.CallsOf("DIAGRAMHTP"), 1);

    // Specific quantities go as 0; x pressure and z temperature convert too.
    auto u = std::make_unique<tRUBCurves>(Entry("DIAGRAMHPT"), &fLock, rd1H, rd2PT, false, 3);
    u->Setx1(10);
    u->Setx2(100);
    u->Setz1(0);
    u->Setz2(100);
    u->SetxStep(5);
    u->SetzStep(1);
    iso[0] = 20;
    u->SetIsoLines(iso);
    u->Calculate();
    // The molar flag is 0 here and -1 in the table above. With the axes swapped, 10 bar becomes 1
    // MPa on x and the 20 °C iso-line becomes 293.15 K.
    EXPECT_DOUBLE_EQ(fFake.DiagramArg(1), 0);
    EXPECT_DOUBLE_EQ(fFake.DiagramArg(4), 1);
    EXPECT_DOUBLE_EQ(fFake.DiagramArg(5), 10);
    EXPECT_DOUBLE_EQ(fFake.DiagramArg(8), 293.15);
    EXPECT_DOUBLE_EQ(u->z1(), 273.15);
}

// In the rd2 names the first letter is the x axis and the second the iso-line: rd2TP has
// temperature on x and isobars. These answers decide which values are converted, so a new axis
// pair has to be added to them.
TEST_F(RUBCurves, AxisClassification) {
    for (int s = rd2DT; s <= rd2HT; ++s) {
        const auto sub = tRUBDiagram2(s);
        EXPECT_EQ(XIsTemperature(sub), sub == rd2TP || sub == rd2TD) << s;
        EXPECT_EQ(XIsPressure(sub), sub == rd2PT) << s;
        EXPECT_EQ(ZIsTemperature(sub), sub == rd2DT || sub == rd2PT || sub == rd2ST || sub == rd2HT)
            << s;
        EXPECT_EQ(ZIsPressure(sub), sub == rd2DP || sub == rd2TP || sub == rd2SP) << s;
    }
    for (int s = rd1H; s <= rd1w; ++s) {
        EXPECT_EQ(YIsTemperature(tRUBDiagram1(s)), s == rd1T) << s;
        EXPECT_EQ(YIsPressure(tRUBDiagram1(s)), s == rd1P) << s;
    }
}

// Conversion follows the property and axes given to the constructor, not the entry. That is why a
// pressure table can be fed by DIAGRAMHTP here.
TEST_F(RUBCurves, ValuesReadBackInProgramUnits) {
    // Pressure over temperature with isobars.
    auto t = Table(rd1P, rd2TP, "DIAGRAMHTP");
    // Nothing is readable before the first calculation, not even the iso-line values.
    EXPECT_FALSE(IsAvail(t->GetY(0, 0)));
    EXPECT_FALSE(IsAvail(t->GetZ(0)));
    EXPECT_FALSE(IsAvail(t->GetXSat(0, true)));
    Extended iso[cMaxIsoLines] = {10, 20, 30};
    t->SetIsoLines(iso);
    fFake.SetDiagramCell(1, 5, 1.5);
    // Marks a missing point. The limit lies between -999998.5, which is still missing, and
    // -999998, which is a value.
    fFake.SetDiagramCell(2, 4, -999999);
    fFake.SetDiagramCell(3, 0, -999998.5);
    fFake.SetDiagramCell(4, 0, -999998);
    t->Calculate();
    ASSERT_TRUE(t->Calculated());
    EXPECT_DOUBLE_EQ(double(t->GetY(0, 0)), 15);
    EXPECT_NEAR(double(t->GetX(1, 0)), Cell(1, 6) - 273.15, 1e-9);
    EXPECT_DOUBLE_EQ(double(t->GetZ(2)), 30);
    EXPECT_NEAR(double(t->GetYSat(5, false)), Cell(5, 1) * 10, 1e-9);
    // Missing points.
    EXPECT_FALSE(IsAvail(t->GetX(0, 1)));
    EXPECT_FALSE(IsAvail(t->GetXSat(3, false)));
    // The limit is applied to the raw cell. After conversion to °C the value is -1000271.15, which
    // would fall below it.
    EXPECT_TRUE(IsAvail(t->GetXSat(4, false)));

    // No conversion on axes of other quantities.
    fFake.Reset();
    auto n = Table(rd1H, rd2DS, "DIAGRAMPDS");
    n->Calculate();
    EXPECT_EQ(double(n->GetX(0, 0)), Cell(1, 4));
    EXPECT_EQ(double(n->GetY(0, 0)), Cell(1, 5));
}

TEST_F(RUBCurves, PointsAreReadFromTheirPlacesInTheTable) {
    auto t = Table(rd1H, rd2DS, "DIAGRAMPDS", 20, 8);
    Extended iso[cMaxIsoLines] = {};
    for (int k = 0; k < 8; ++k)
        iso[k] = 100 + k;
    t->SetIsoLines(iso);
    t->Calculate();
    ASSERT_TRUE(t->Calculated());
    EXPECT_EQ(t->Cols(), 4 + 2 * 8);
    // Twenty points and the row of iso-line values.
    EXPECT_EQ(t->Rows(), 21);
    for (int k : {0, 1, 7}) {
        EXPECT_EQ(double(t->GetZ(k)), 100 + k) << k;
        for (int r : {0, 5, 19}) {
            EXPECT_EQ(double(t->GetX(k, r)), Cell(r + 1, 4 + 2 * k)) << k << " " << r;
            EXPECT_EQ(double(t->GetY(k, r)), Cell(r + 1, 5 + 2 * k)) << k << " " << r;
        }
    }
    // Saturation reads take the row as it is, without the shift by one that the iso-line points
    // have.
    for (int r : {0, 9, 20}) {
        EXPECT_EQ(double(t->GetXSat(r, false)), Cell(r, 0)) << r;
        EXPECT_EQ(double(t->GetYSat(r, false)), Cell(r, 1)) << r;
        EXPECT_EQ(double(t->GetXSat(r, true)), Cell(r, 2)) << r;
        EXPECT_EQ(double(t->GetYSat(r, true)), Cell(r, 3)) << r;
    }
    // Outside the filled part, never a stale value.
    for (Extended v : {t->GetX(0, 20), t->GetX(8, 0), t->GetY(8, 0), t->GetZ(8), t->GetX(-1, 0),
                       t->GetX(0, -1), t->GetXSat(21, false), t->GetYSat(-1, true)})
        EXPECT_FALSE(IsAvail(v));
    // A later calculation that fails leaves nothing readable.
    fFake.SetDiagramThrows(true);
    // The same table held good values a moment ago; a failed calculation must not leave them
    // readable.
    t->Calculate();
    EXPECT_FALSE(t->Calculated());
    EXPECT_FALSE(IsAvail(t->GetX(0, 0)));
}

// At most 100 iso-lines are kept and 500 points computed, so the last cell is row 500, column 5 +
// 2 * 99 = 203.
TEST_F(RUBCurves, IsoLineCountAndReadsStayInsideTheTable) {
    auto t = Table(rd1H, rd2DS, "DIAGRAMPDS", 995, 150);
    EXPECT_EQ(t->zStep(), 100);
    t->Calculate();
    ASSERT_TRUE(t->Calculated());
    EXPECT_EQ(fFake.DiagramArg(7), 100);
    EXPECT_EQ(double(t->GetY(99, 499)), Cell(500, 203));

    // A library that reports more than the table holds.
    fFake.SetDiagramSize(300, 3000);
    t->Calculate();
    ASSERT_TRUE(t->Calculated());
    EXPECT_EQ(t->Rows(), 3000);
    EXPECT_EQ(t->Cols(), 300);
    EXPECT_EQ(double(t->GetY(99, 0)), Cell(1, 203));
    EXPECT_TRUE(IsAvail(t->GetXSat(2019, true)));
    // Point 2019 of an iso-line would be row 2020, one past the last readable row, although
    // saturation row 2019 is still available.
    for (Extended v : {t->GetX(100, 0), t->GetY(120, 5), t->GetZ(100), t->GetX(0, 2019),
                       t->GetY(3, 2500), t->GetXSat(2020, false), t->GetYSat(2999, true)})
        EXPECT_FALSE(IsAvail(v));
}

// The cursor while the library computes, seen from inside.
Qt::CursorShape gCursorInside = Qt::ArrowCursor;
// Writes to a global because the entry is a plain function pointer and cannot capture anything. It
// reports 6 by 3 without filling a cell, which is enough for a table to count as calculated.
void CursorDiagram(double*, int32_t*, int32_t*, int32_t*, double*, double*, double*, double*,
                   double*, int32_t* Cols, int32_t* Rows) {
    gCursorInside = CompCalcLink::ScreenCursor();
    *Cols = 6;
    *Rows = 3;
}
// Stands for a library that fails in the middle of the call.
void ThrowingDiagram(double*, int32_t*, int32_t*, int32_t*, double*, double*, double*, double*,
                     double*, int32_t*, int32_t*) {
    throw std::runtime_error("kaputt");
}

// Runs a success and a failure through the same checks, because cursor and lock have to be
// restored on both ways out.
TEST_F(RUBCurves, HourglassWhileCalculatingAndTheLockIsReleasedAfterAFailure) {
    const Qt::CursorShape before = CompCalcLink::ScreenCursor();
    for (tDiagramFUnc fn : {&CursorDiagram, &ThrowingDiagram}) {
        tRUBCurves t(fn, &fLock, rd1H, rd2DP, false, 1);
        t.Setx1(1), t.Setx2(2), t.Setz1(1), t.Setz2(2), t.SetxStep(10), t.SetzStep(1);
        t.Calculate();
        EXPECT_EQ(t.Calculated(), fn == &CursorDiagram);
        EXPECT_EQ(CompCalcLink::ScreenCursor(), before);
        // Succeeds only if Calculate has released the lock. It is unlocked again at once, or the
        // next Calculate would wait for it forever.
        EXPECT_TRUE(fLock.tryLockForWrite());
        fLock.unlock();
    }
    // The throwing entry does not touch this variable, so the value still comes from the first
    // round.
    EXPECT_EQ(gCursorInside, Qt::WaitCursor);

    // Without a lock the table computes as well.
    auto t = std::make_unique<tRUBCurves>(Entry("DIAGRAMHDP"), nullptr, rd1H, rd2DP, false, 7);
    t->Setx1(1), t->Setx2(2), t->Setz1(1), t->Setz2(2), t->SetxStep(10), t->SetzStep(1);
    t->Calculate();
    EXPECT_TRUE(t->Calculated());
}

// The two threads use different tables and different entries and share nothing but DiagramLock, so
// only the lock can keep the calls apart.
TEST_F(RUBCurves, TwoTablesNeverComputeInTheLibraryAtOnce) {
    // Each call waits inside for a second one to come in.
    fFake.SetDiagramSpin(200);
    auto run = [](tDiagramFUnc Fn, bool& AllCalculated) {
        for (int i = 0; i < 5; ++i) {
            tRUBCurves t(Fn, &uRUB2::DiagramLock(), rd1H, rd2DP, false, 7);
            t.Setx1(1), t.Setx2(2), t.Setz1(1), t.Setz2(2), t.SetxStep(50), t.SetzStep(4);
            t.Calculate();
            AllCalculated = AllCalculated && t.Calculated();
        }
    };
    bool first = true, second = true;
    // std::ref is needed because std::thread copies its arguments. Each thread writes its own
    // flag, and both are read only after the joins.
    std::thread a(run, Entry("DIAGRAMHDP"), std::ref(first));
    std::thread b(run, Entry("DIAGRAMWTP"), std::ref(second));
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(fFake.CallsOf("DIAGRAMHDP") + fFake.CallsOf("DIAGRAMWTP"), 10);
    // The highest number of calls that were inside the library together. Ten completed calls with
    // a maximum of 1 mean that they ran one after another.
    EXPECT_EQ(fFake.DiagramMaxInside(), 1);
}

} // namespace

} // namespace uRUBCurvesTest
