// The property diagram on the fake library: default ranges from the
// triple and critical point, the copy prepared for graphics, the curve
// tables taken over with their gaps, and the failures as the user meets them.
#include "tests/windows/thermodynamics/ThermoWindowFixture.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/rtl/Exceptions.h"
#include "core/graphs/ThreadGraphics.h"

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A diagram window whose tables come from a test: none, or an exception.
class TTableProbe : public TFormShowGraphicsRUB {
public:
    enum TKind { kLibrary, kNone, kThrows };
    TKind Kind = kLibrary;

protected:
    std::unique_ptr<tRUBCurves> CreateCurves(TSCMRUB& Clone) override {
        if (Kind == kNone) return nullptr;
        if (Kind == kThrows) throw Exception(QStringLiteral("Tabelle defekt"));
        return TFormShowGraphicsRUB::CreateCurves(Clone);
    }
};

void Bounds(const TFormShowGraphicsRUB& Graph, const TCalcParameter* P, Extended& L, Extended& U) {
    L = U = NA();
    Graph.CalcBounds(L, U, false, P);
}

} // namespace

TEST_F(ThermoWindow, DefaultBoundsFollowTheTripleAndTheCriticalPoint) {
    // Water's critical temperature, 647.096 K.
    Fake->SetResult("TCRIT", 647.096);
    Fluid(20, 10);
    auto graph = Diagram(Doc->hParam());
    TSCMRUB* clone = graph->Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NEAR(double(clone->tc()->GetValue()), 373.946, 1e-9);
    Extended lower, upper;
    Bounds(*graph, clone->T(), lower, upper);
    EXPECT_NEAR(double(lower), -73.149, 1e-9) << "the triple point 200 K + 0.001 K";
    EXPECT_NEAR(double(upper), 697.494, 1e-3);
    Bounds(*graph, clone->P(), lower, upper);
    // The fake's vapour pressure at 200.001 K: 0.025 * 0.001 MPa.
    EXPECT_NEAR(double(lower), 0.00025, 1e-9);
    EXPECT_NEAR(double(upper), 100, 1e-9) << "twice pc of 50 bar";
    Bounds(*graph, clone->cv(), lower, upper);
    EXPECT_EQ(double(lower), 0);
    EXPECT_EQ(double(upper), 8);
    Bounds(*graph, clone->cp(), lower, upper);
    EXPECT_EQ(double(upper), 20);
    Bounds(*graph, clone->Z(), lower, upper);
    EXPECT_NEAR(double(upper), 1.1, 1e-12);
}

TEST_F(ThermoWindow, MolarHeatCapacitiesScaleWithTheMolarMassAndInvertedBoundsAreSwapped) {
    Fluid(20, 10);
    Doc->UseMols()->SetChecked(true);
    // A vapour pressure above twice the critical pressure inverts the range.
    Fake->SetResult("PSATOT", 1000);
    auto graph = Diagram(Doc->hParam());
    TSCMRUB* clone = graph->Clone();
    const Extended m = clone->M()->GetValue();
    ASSERT_TRUE(IsAvail(m));
    Extended lower, upper;
    Bounds(*graph, clone->Mcv(), lower, upper);
    EXPECT_NEAR(double(upper), double(8 * m), 1e-9);
    Bounds(*graph, clone->Mcp(), lower, upper);
    EXPECT_NEAR(double(upper), double(20 * m), 1e-9);
    Bounds(*graph, clone->P(), lower, upper);
    EXPECT_NEAR(double(lower), 100, 1e-9);
    EXPECT_NEAR(double(upper), 10000, 1e-6);
}

TEST_F(ThermoWindow, FluidElevenStartsAt250Kelvin) {
    OfferFluid(QStringLiteral("Fluid elf"), 11);
    Fluid(20, 10, QStringLiteral("Fluid elf"));
    ASSERT_EQ(Doc->RUBID(), 11);
    auto graph = Diagram(Doc->hParam());
    Extended lower, upper;
    Bounds(*graph, graph->Clone()->T(), lower, upper);
    EXPECT_NEAR(double(lower), -23.149, 1e-9);
}

TEST_F(ThermoWindow, TheEnvelopeWindowRangesEveryParameterFromZeroToTwicePc) {
    Fluid(20, 10);
    TFormShowGraphicsGERG graph;
    ASSERT_TRUE(graph.InitParameters(Window->CalcSource, Doc->ps(), false));
    for (TCalcParameter* p : {graph.Clone()->T(), graph.Clone()->P(), graph.Clone()->H()}) {
        Extended lower = NA(), upper = NA();
        graph.CalcBounds(lower, upper, false, p);
        EXPECT_EQ(double(lower), 0);
        EXPECT_NEAR(double(upper), 100, 1e-9);
    }
}

TEST_F(ThermoWindow, TheCopyTakesMeanInputsAndCalculatesInGraphicsMode) {
    Fluid(NA(), NA());
    ASSERT_FALSE(IsAvail(Doc->T()->GetValue()));
    auto graph = Diagram(Doc->hParam());
    TSCMRUB* clone = graph->Clone();
    Extended lower, upper;
    Bounds(*graph, clone->T(), lower, upper);
    EXPECT_NEAR(double(clone->T()->GetValue()), double((lower + upper) / 2), 1e-9);
    Bounds(*graph, clone->P(), lower, upper);
    EXPECT_NEAR(double(clone->P()->GetValue()), double((lower + upper) / 2), 1e-9);
    EXPECT_TRUE(clone->DisableTsCalc()->GetChecked());
    EXPECT_TRUE(clone->CMRUB1()->GraphicsMode());
    // The user's document is left as it was.
    EXPECT_FALSE(IsAvail(Doc->T()->GetValue()));
    EXPECT_FALSE(Doc->DisableTsCalc()->GetChecked());
}

TEST(DiagramPoints, AnUndefinedCoordinateBreaksTheLineAndAFirstOneAddsNothing) {
    tValueArrayStore store;
    tValueArrayItem& curve = store.Points[0];
    fShowGraphicsRUB::ClearCurve(curve);
    const Extended na = NA();
    struct {
        Extended X, Y, Z;
        int Points;
        bool LastIsBreak;
    } const steps[] = {{na, 1, 5, 0, false},  {1, na, 5, 0, false}, {1, 10, 5, 1, false},
                       {2, 20, na, 1, false}, {2, 20, 5, 2, false}, {na, 3, 5, 3, true},
                       {4, 40, 5, 4, false}};
    for (const auto& s : steps) {
        fShowGraphicsRUB::AddPointTo(curve, s.X, s.Y, s.Z);
        ASSERT_EQ(curve.nop, s.Points);
        if (curve.nop > 0) EXPECT_EQ((*curve.vc)[size_t(curve.nop - 1)].Null, s.LastIsBreak);
    }
    // The break repeats the point before it.
    EXPECT_EQ(double((*curve.vc)[2].x), 2);
    EXPECT_EQ(double((*curve.vc)[2].y), 20);
    EXPECT_EQ(double(curve.yMax), 40);
    EXPECT_EQ(double(curve.yMin), 10);
    EXPECT_EQ(double(curve.zValue), 5);
}

TEST_F(ThermoWindow, ADiagramTakesTheTablesOverWithTheirGapsAndTheSaturationLine) {
    Fluid(20, 10);
    auto graph = Diagram(Doc->hParam());
    graph->SetUseZAxis(true);
    graph->SetXParameterName(QStringLiteral("Rho"));
    graph->SetZParameterName(QStringLiteral("T"));
    graph->SetMaxNoOfCurves(3);
    graph->SetMaxNoOfPoints(20);
    graph->SetSubDiagram1(rd1H);
    graph->SetSubDiagram2(rd2DT);
    // Row 4 of iso line 0 has no y: the line breaks there.
    Fake->SetDiagramCell(4, 5, -1e9);
    graph->DoCalculate();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    EXPECT_TRUE(graph->ThreadSuccessful());
    EXPECT_TRUE(graph->ThreadFinished());
    EXPECT_EQ(graph->Curves(), nullptr) << "the tables go with the calculation";
    ASSERT_TRUE(graph->PhaseLines());
    EXPECT_EQ(graph->NoOfCurves(), 3 + 2);
    const tValueArray& points = *graph->Points();
    // 20 rows of points, the gap at row 4 as the break after row 3, and the
    // end of the table as a last break.
    EXPECT_EQ(points[0].nop, 21);
    EXPECT_TRUE((*points[0].vc)[3].Null);
    EXPECT_FALSE((*points[0].vc)[4].Null);
    EXPECT_EQ(points[1].nop, 21);
    EXPECT_EQ(points[-1].nop, 20);
    EXPECT_EQ(points[-2].nop, 20);
    // Column 4 + 2k of row j + 1 is x (a density), column 5 + 2k y.
    EXPECT_EQ(double((*points[0].vc)[0].x), 1004);
    EXPECT_EQ(double((*points[0].vc)[0].y), 1005);
}

TEST_F(ThermoWindow, AtMostAThousandPointsOfALineAreTakenOver) {
    Fluid(20, 10);
    auto graph = Diagram(Doc->hParam());
    graph->SetUseZAxis(true);
    graph->SetXParameterName(QStringLiteral("Rho"));
    graph->SetZParameterName(QStringLiteral("T"));
    graph->SetMaxNoOfCurves(2);
    Fake->SetDiagramSize(8, 1500);
    graph->DoCalculate();
    EXPECT_EQ(graph->Points()->operator[](0).nop, fShowGraphicsRUB::cMaxPointsTaken);
}

TEST_F(ThermoWindow, DiagramFailuresTellTheUser) {
    Fluid(20, 10);
    struct {
        TTableProbe::TKind Kind;
        bool SmallTable;
        const char* Box;
    } const cases[] = {
        {TTableProbe::kNone, false, "Die gewaehlte Funktion ist noch nicht implementiert."},
        {TTableProbe::kLibrary, true, "Die gewaehlte Funktion kann nicht berechnet werden."},
        {TTableProbe::kThrows, false,
         "Die gewaehlte Funktion kann nicht berechnet werden.\nTabelle defekt"}};
    for (const auto& c : cases) {
        Boxes.clear();
        Fake->Reset();
        if (c.SmallTable) Fake->SetDiagramSize(1, 1);
        TTableProbe graph;
        graph.Kind = c.Kind;
        ASSERT_TRUE(graph.InitParameters(Window->CalcSource, Doc->hParam(), false));
        graph.SetUseZAxis(true);
        graph.SetXParameterName(QStringLiteral("Rho"));
        graph.SetZParameterName(QStringLiteral("T"));
        graph.DoCalculate();
        EXPECT_EQ(Boxes, QStringList{QString::fromUtf8(c.Box)}) << c.Box;
        EXPECT_FALSE(graph.ThreadSuccessful()) << c.Box;
        EXPECT_TRUE(graph.ThreadFinished()) << c.Box;
    }
}

TEST_F(ThermoWindow, ANewZRangeDropsUserIsoLinesWithoutRecalculating) {
    Fluid(20, 10);
    auto graph = Diagram(Doc->hParam());
    graph->SetUseZAxis(true);
    graph->SetXParameterName(QStringLiteral("Rho"));
    graph->SetZParameterName(QStringLiteral("T"));
    graph->SetUseIsoLines(true);
    const int before = Fake->CallsOf("DIAGRAMHDT");
    graph->CalcModuleInputZ()->UpperBound()->SetValue(300);
    EXPECT_FALSE(graph->UseIsoLines());
    graph->CalcModuleInputX()->UpperBound()->SetValue(900);
    EXPECT_EQ(Fake->CallsOf("DIAGRAMHDT"), before);
}

TEST(EnvelopePoints, TheHottestPointClosesTheLowerBranchAndOpensTheUpperOne) {
    struct TCase {
        std::vector<double> T, P;
        int Lower, Upper, Taken;
    } const cases[] = {
        // 300, 350 (max), 320 K: the maximum ends the lower branch and starts the upper.
        {{300, 350, 320}, {1, 2, 3}, 2, 2, 3},
        // The maximum at the last point: the upper branch holds it alone.
        {{300, 320, 350}, {1, 2, 3}, 3, 1, 3},
        // A pressure of 0 ends the points.
        {{300, 350, 320}, {1, 0, 3}, 1, 0, 1},
    };
    for (const TCase& c : cases) {
        tGERGPoints t{}, p{};
        std::copy(c.T.begin(), c.T.end(), t.begin());
        std::copy(c.P.begin(), c.P.end(), p.begin());
        tValueArrayStore store;
        fShowGraphicsRUB::ClearCurve(store.Points[0]);
        fShowGraphicsRUB::ClearCurve(store.Points[1]);
        const int taken =
            fShowGraphicsGERG::SplitEnvelope(t, p, 350 - 273.15L, store.Points[0], store.Points[1]);
        EXPECT_EQ(taken, c.Taken);
        EXPECT_EQ(store.Points[1].nop, c.Lower);
        EXPECT_EQ(store.Points[0].nop, c.Upper);
        if (store.Points[1].nop > 0) {
            EXPECT_NEAR(double((*store.Points[1].vc)[0].x), 300 - 273.15, 1e-12);
            EXPECT_NEAR(double((*store.Points[1].vc)[0].y), 10, 1e-12) << "bar from MPa";
        }
    }
}

namespace {

// A progress window the user cancelled.
class TCancelledProgress : public FormProgressLink::IProgress {
public:
    void Reset(bool, const QString&) override {}
    void SetCaption(const QString&) override {}
    void SetProgress(Extended Value) override { Last = Value; }
    Extended Progress() const override { return Last; }
    bool Canceled() override { return true; }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }
    Extended Last = -1;
};

} // namespace

TEST_F(ThermoWindow, ACancelledProgressPlotsNothing) {
    Fluid(20, 10);
    auto graph = Diagram(Doc->hParam());
    graph->SetUseZAxis(true);
    graph->SetXParameterName(QStringLiteral("Rho"));
    graph->SetZParameterName(QStringLiteral("T"));
    TCancelledProgress progress;
    FormProgressLink::SetProgress(&progress);
    graph->DoCalculate();
    FormProgressLink::SetProgress(nullptr);
    EXPECT_FALSE(graph->ThreadSuccessful());
    EXPECT_TRUE(graph->ThreadFinished());
    EXPECT_FALSE(graph->PhaseLines());
    EXPECT_GT(double(progress.Last), 0) << "the points were taken over with progress";
}
