// The graph worker: how many points and curves it samples, which points it
// keeps, stopping, pausing, giving a worker up, and that it never touches the
// user's document or the main thread's calculation state.
#include "core/graphs/ThreadGraphics.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "tests/core/graphs/GraphTestDocument.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <sched.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ThreadGraphicsSamplingTest {

namespace {

// The curve array of a window.
struct TCurves : tValueArrayStore {
    std::vector<Extended> X(int32_t Curve) const {
        std::vector<Extended> result;
        for (int32_t p = 0; p < Points[Curve].nop; ++p)
            result.push_back((*Points[Curve].vc)[size_t(p)].x);
        return result;
    }
    std::vector<Extended> Y(int32_t Curve) const {
        std::vector<Extended> result;
        for (int32_t p = 0; p < Points[Curve].nop; ++p)
            result.push_back((*Points[Curve].vc)[size_t(p)].y);
        return result;
    }
};

struct TResult {
    bool Ended = false;
    bool Successful = false;
    bool Finished = false;
    int32_t Count = -1;
    int32_t MaxNoOfPoints = 0;
    int32_t MaxNoOfCurves = 0;
};

struct TRange {
    TCalcItem* Item = nullptr;
    Extended Lower = 0;
    Extended Upper = 0;
    int32_t Count = 0;
};

// Runs a worker to its end, processing events as the window does.
TResult RunWorker(TSuperCalcModule& Document, TCalcParameter* Y, TRange X, TRange Z,
                  TCurves& Curves, const std::function<void(TThreadGraphics*)>& Started = {},
                  QProgressBar* Progress = nullptr, bool UseIsoLines = false,
                  const tIsoLines& IsoLines = {}) {
    TResult result;
    QEventLoop loop;
    auto* worker = new TThreadGraphics(&Document, Y, X.Item, X.Lower, X.Upper, X.Count, Z.Item,
                                       Z.Lower, Z.Upper, Z.Count, &Curves.Points, Progress,
                                       Z.Item != nullptr, UseIsoLines, IsoLines, true);
    worker->OnTerminate = [&](TThreadGraphics* Sender) {
        result = {true,
                  Sender->Successful(),
                  Sender->Finished(),
                  Sender->Count(),
                  Sender->GetMaxNoOfPoints(),
                  Sender->GetMaxNoOfCurves()};
        loop.quit();
    };
    if (Started) Started(worker);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    if (!result.Ended) loop.exec();
    EXPECT_TRUE(result.Ended) << "the worker did not end";
    // The thread frees itself once its termination event ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

class GraphWorker : public ::testing::Test {
protected:
    void SetUp() override {
        Document.SetCalcMessages(&Messages);
        Messages.SetActive(true);
        Document.SetActive(true);
    }
    void TearDown() override {
        Document.SetActive(false);
        Document.SetCalcMessages(nullptr);
    }

    TCalcMessageContainer Messages;
    TGraphTestDocument Document;
    TCurves Curves;
};

// Processes events until Done says so.
void WaitUntil(const std::function<bool()>& Done) {
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (Done()) wait.quit();
    });
    poll.start(1);
    if (!Done()) wait.exec();
}

bool OnWorker() {
    return QThread::currentThread() != QCoreApplication::instance()->thread();
}

} // namespace

TEST_F(GraphWorker, WithoutZItSamplesOneCurveOverTheRange) {
    const TResult r = RunWorker(Document, Document.Y(), {Document.P(), 5, 20, 50}, {}, Curves);
    EXPECT_TRUE(r.Successful);
    EXPECT_TRUE(r.Finished);
    ASSERT_EQ(r.Count, 1);
    const std::vector<Extended> x = Curves.X(0);
    const std::vector<Extended> y = Curves.Y(0);
    ASSERT_EQ(x.size(), 50u);
    for (size_t p = 0; p < x.size(); ++p) {
        EXPECT_NEAR(double(x[p]), 5 + 15.0 / 49 * double(p), 1E-9) << p;
        // y = p + 1000 n + 100 Kind + 10 Mode + Many + t / 1000 + a
        EXPECT_NEAR(double(y[p]), double(x[p]) + 3000 + 100 + 20 + 0.02 - 10, 1E-9) << p;
    }
    EXPECT_DOUBLE_EQ(double(Curves.Points[0].yMin), double(y.front()));
    EXPECT_DOUBLE_EQ(double(Curves.Points[0].yMax), double(y.back()));
    EXPECT_EQ(Document.P()->GetValue(), 10) << "the user's document is not touched";
}

TEST_F(GraphWorker, ASwitchXGivesOnePointPerIndexWithoutTheHiddenOnes) {
    // Mode offers m0, m2, m3 and m5; 50 asked points do not matter.
    const TResult r = RunWorker(Document, Document.Y(), {Document.Mode(), 2, 5, 50}, {}, Curves);
    EXPECT_TRUE(r.Successful);
    EXPECT_EQ(r.MaxNoOfPoints, 4);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Curves.X(0), (std::vector<Extended>{2, 3, 5}));
    const std::vector<Extended> y = Curves.Y(0);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_NEAR(double(y[2] - y[0]), 30, 1E-9);
}

TEST_F(GraphWorker, TheCountOfCurvesFollowsTheKindOfZ) {
    struct TCase {
        const char* What;
        TCalcItem* Z;
        Extended Lower, Upper;
        int32_t Asked;
        int32_t Curves;
    };
    const TCase cases[] = {
        {"a switch of 151 values", Document.Many(), 0, 150, 11, 100},
        {"whole numbers 1..4", Document.N(), 1, 4, 11, 4},
        {"whole numbers 1..40", Document.N(), 1, 40, 11, 11},
        {"whole numbers 1..151", Document.N(), 1, 151, 100, 100},
        {"equal bounds", Document.A(), 7, 7, 11, 2},
        {"too few curves asked", Document.A(), 0, 10, 1, 2},
        {"too many curves asked", Document.A(), 0, 10, 300, 100},
    };
    for (const TCase& c : cases) {
        TCurves curves;
        const TResult r = RunWorker(Document, Document.Y(), {Document.P(), 5, 20, 2},
                                    {c.Z, c.Lower, c.Upper, c.Asked}, curves);
        EXPECT_TRUE(r.Successful) << c.What;
        EXPECT_EQ(r.MaxNoOfCurves, c.Curves) << c.What;
        EXPECT_EQ(r.Count, c.Curves) << c.What;
    }
    TCurves curves;
    RunWorker(Document, Document.Y(), {Document.P(), 5, 20, 2}, {Document.N(), 1, 4, 11}, curves);
    for (int32_t c = 0; c < 4; ++c)
        EXPECT_EQ(curves.Points[c].zValue, c + 1);
    RunWorker(Document, Document.Y(), {Document.P(), 5, 20, 2}, {Document.A(), 7, 7, 11}, curves);
    EXPECT_EQ(curves.Points[0].zValue, 7);
    EXPECT_EQ(curves.Points[1].zValue, 7);
}

TEST_F(GraphWorker, CountsOutsideTheArrayAreHeldToItsSize) {
    struct TCase {
        TRange X;
        TRange Z;
        int32_t Points, Curves;
    };
    const TCase cases[] = {
        {{Document.P(), 5, 20, 1}, {}, 2, 1},
        {{Document.P(), 5, 20, -3}, {}, 2, 1},
        {{Document.P(), 5, 20, 5000}, {}, 1000, 1},
        {{Document.Huge(), 0, 1000, 50}, {}, 1000, 1},
        {{Document.P(), 5, 20, 2}, {Document.Huge(), 0, 1000, 11}, 2, 100},
    };
    for (const TCase& c : cases) {
        TCurves curves;
        const TResult r = RunWorker(Document, Document.Y(), c.X, c.Z, curves);
        EXPECT_EQ(r.MaxNoOfPoints, c.Points);
        EXPECT_EQ(r.MaxNoOfCurves, c.Curves);
        EXPECT_TRUE(r.Successful);
        EXPECT_EQ(curves.Points[0].nop, c.Points);
    }
}

TEST_F(GraphWorker, IsoLinesGiveTheZOfEveryCurve) {
    tIsoLines lines;
    lines.fill(std::numeric_limits<double>::infinity());
    lines[0] = 10;
    lines[1] = 30;
    lines[2] = 50;
    const TResult r = RunWorker(Document, Document.Y(), {Document.P(), 5, 20, 3},
                                {Document.A(), 0, 0, 3}, Curves, {}, nullptr, true, lines);
    EXPECT_TRUE(r.Successful);
    ASSERT_EQ(r.Count, 3);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_EQ(Curves.Points[c].zValue, lines[size_t(c)]);
}

TEST_F(GraphWorker, OnlyUsablePointsAreStored) {
    {
        const TResult r =
            RunWorker(Document, Document.Unused(), {Document.P(), 0, 10, 11}, {}, Curves);
        EXPECT_TRUE(r.Successful) << "every point was tried";
        EXPECT_EQ(r.Count, 0) << "an output that is not utilized gives nothing";
    }
    {
        TCurves curves;
        const TResult r =
            RunWorker(Document, Document.Warned(), {Document.P(), 0, 10, 11}, {}, curves);
        ASSERT_EQ(r.Count, 1);
        EXPECT_EQ(curves.Points[0].nop, 11) << "a warning does not reject a point";
    }
    {
        TCurves curves;
        const TResult r =
            RunWorker(Document, Document.Failing(), {Document.P(), 0, 10, 11}, {}, curves);
        ASSERT_EQ(r.Count, 1);
        EXPECT_EQ(curves.X(0), (std::vector<Extended>{0, 1, 2, 3, 4, 5, 6, 7, 8}))
            << "a calculation error rejects the point";
    }
    {
        // A list switch as z: the hidden values give no curve.
        TCurves curves;
        const TResult r = RunWorker(Document, Document.Y(), {Document.P(), 5, 20, 2},
                                    {Document.Mode(), 0, 5, 11}, curves);
        EXPECT_TRUE(r.Successful);
        ASSERT_EQ(r.Count, 4);
        for (int32_t c = 0; c < 4; ++c)
            EXPECT_EQ(curves.Points[c].zValue, (std::array<int, 4>{0, 2, 3, 5}[size_t(c)]));
    }
}

TEST_F(GraphWorker, TerminatingDuringACurveKeepsWhatWasComputed) {
    std::atomic<TThreadGraphics*> worker{nullptr};
    GraphTest::THookScope hook([&](Extended P) {
        if (OnWorker() && worker && P == 5) worker.load()->Terminate();
    });
    const TResult r =
        RunWorker(Document, Document.Y(), {Document.P(), 0, 10, 11}, {Document.N(), 1, 3, 3},
                  Curves, [&](TThreadGraphics* Worker) { worker = Worker; });
    EXPECT_TRUE(r.Finished);
    EXPECT_FALSE(r.Successful);
    ASSERT_EQ(r.Count, 1) << "the partial curve counts";
    // The stop takes effect after the point that asked for it.
    EXPECT_EQ(Curves.X(0), (std::vector<Extended>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GraphWorker, APausedWorkerComputesNoFurtherPoint) {
    std::atomic<TThreadGraphics*> worker{nullptr};
    std::atomic<bool> later{false};
    GraphTest::THookScope hook([&](Extended P) {
        if (!OnWorker() || !worker) return;
        if (P == 3) worker.load()->Suspend();
        if (P > 3) later = true;
    });
    const TResult r = RunWorker(Document, Document.Y(), {Document.P(), 0, 10, 11}, {}, Curves,
                                [&](TThreadGraphics* Worker) {
                                    worker = Worker;
                                    WaitUntil([&] { return Curves.Points[0].nop == 4; });
                                    EXPECT_TRUE(Worker->Suspended());
                                    Worker->Terminate();
                                });
    EXPECT_FALSE(later) << "no point after the pause";
    EXPECT_EQ(Curves.Points[0].nop, 4);
    EXPECT_FALSE(r.Successful);
}

TEST_F(GraphWorker, NewBoundsAndAResetStartARunningWorkerAgain) {
    std::atomic<TThreadGraphics*> worker{nullptr};
    GraphTest::THookScope hook([&](Extended P) {
        if (OnWorker() && worker && P == 3) worker.load()->Suspend();
    });
    const TResult r =
        RunWorker(Document, Document.Y(), {Document.P(), 0, 10, 11}, {}, Curves,
                  [&](TThreadGraphics* Worker) {
                      worker = Worker;
                      WaitUntil([&] { return Worker->Suspended() && Curves.Points[0].nop == 4; });
                      worker = nullptr;
                      Worker->SetBounds(20, 30, 3, 0, 0, 0);
                      Worker->Reset();
                      Worker->Resume();
                  });
    EXPECT_TRUE(r.Successful);
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(Curves.X(0), (std::vector<Extended>{20, 25, 30}));
}

TEST_F(GraphWorker, ADetachedWorkerStoresNothingMoreAndFreesItself) {
    QSemaphore stuck, release;
    std::atomic<bool> armed{true};
    GraphTest::THookScope hook([&](Extended P) {
        if (OnWorker() && P == 3 && armed.exchange(false)) {
            stuck.release();
            release.acquire();
        }
    });
    QEventLoop loop;
    bool terminated = false;
    QPointer<TThreadGraphics> worker =
        new TThreadGraphics(&Document, Document.Y(), Document.P(), 0, 10, 11, nullptr, 0, 0, 0,
                            &Curves.Points, nullptr, false, false, {}, true);
    worker->OnTerminate = [&](TThreadGraphics*) { terminated = true; };
    QObject::connect(worker.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    // Points 0, 1 and 2 are stored, point 3 is calculated when the window
    // gives the worker up.
    while (!stuck.tryAcquire(1, 10))
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const int32_t before = Curves.Points[0].nop;
    EXPECT_EQ(before, 3);
    worker->Detach();
    release.release();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(worker.isNull()) << "the worker frees itself";
    EXPECT_FALSE(terminated) << "no termination event reaches the window";
    EXPECT_EQ(Curves.Points[0].nop, before);
}

TEST_F(GraphWorker, TheWorkerCalculatesWithTheMainThreadsStateAndLeavesItAlone) {
    const uint8_t digits = BasicDecl::cDigits();
    BasicDecl::SetCDigits(9);
    CompCalcLink::WatchDog().Start(5, nullptr);
    CompCalcLink::CheckOutputParameter = false;
    std::atomic<int> seenDigits{0};
    std::atomic<bool> seenWatchDog{true};
    std::atomic<bool> seenCheck{true};
    std::atomic<bool> first{true};
    GraphTest::THookScope hook([&](Extended) {
        if (!OnWorker() || !first.exchange(false)) return;
        seenDigits = BasicDecl::cDigits();
        seenWatchDog = CompCalcLink::WatchDog().GetEnabled();
        seenCheck = CompCalcLink::CheckOutputParameter;
        // The worker's own state; the main thread's stays.
        BasicDecl::SetCDigits(4);
        CompCalcLink::CheckOutputParameter = true;
    });
    const int32_t documents = BasicClasses::SCMList()->Count();
    int32_t documentsWhileRunning = -1;
    const TResult r = RunWorker(
        Document, Document.Y(), {Document.P(), 0, 10, 3}, {}, Curves,
        [&](TThreadGraphics*) { documentsWhileRunning = BasicClasses::SCMList()->Count(); });
    EXPECT_TRUE(r.Successful);
    EXPECT_EQ(documentsWhileRunning, documents)
        << "the worker's copy is no document of the main thread's list";
    EXPECT_EQ(seenDigits, 9) << "the worker starts with the main thread's precision";
    EXPECT_FALSE(seenCheck) << "and its output check";
    EXPECT_FALSE(seenWatchDog) << "and with a stopped watchdog";
    EXPECT_EQ(BasicDecl::cDigits(), 9);
    EXPECT_FALSE(CompCalcLink::CheckOutputParameter);
    EXPECT_TRUE(CompCalcLink::WatchDog().GetEnabled());
    CompCalcLink::CheckOutputParameter = true;
    CompCalcLink::WatchDog().Stopp();
    BasicDecl::SetCDigits(digits);
}

TEST_F(GraphWorker, ProgressAndAffinity) {
    QProgressBar bar;
    std::atomic<TThreadGraphics*> worker{nullptr};
    std::atomic<bool> pinned{false};
    GraphTest::THookScope hook([&](Extended P) {
        if (!OnWorker() || !worker || P != 0) return;
        worker.load()->SetAffinityMask(1);
        cpu_set_t set;
        CPU_ZERO(&set);
        pinned = sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) == 1 &&
                 CPU_ISSET(0, &set);
    });
    const TResult r = RunWorker(
        Document, Document.Y(), {Document.P(), 0, 10, 11}, {Document.N(), 1, 2, 2}, Curves,
        [&](TThreadGraphics* Worker) { worker = Worker; }, &bar);
    EXPECT_TRUE(r.Successful);
    EXPECT_EQ(bar.maximum(), 22);
    EXPECT_EQ(bar.value(), 22);
    EXPECT_TRUE(pinned);
    EXPECT_FALSE(ThreadGraphics::SetThreadAffinityMaskByID(0, 1));
}

TEST_F(GraphWorker, CurvesComputedWhileTheMainThreadRecalculatesEqualUndisturbedOnes) {
    const TRange x{Document.P(), 1, 20, 50};
    const TRange z{Document.A(), 0, 10, 11};
    TCurves quiet;
    ASSERT_TRUE(RunWorker(Document, Document.Y(), x, z, quiet).Successful);
    TCurves busy;
    const TResult r = RunWorker(Document, Document.Y(), x, z, busy, [&](TThreadGraphics* Worker) {
        // The user keeps typing into the document the graph was made from.
        QPointer<TThreadGraphics> guard(Worker);
        for (int i = 0; guard && !guard->Finished(); ++i) {
            Document.T()->SetValue(20 + i % 7);
            QCoreApplication::processEvents();
        }
        Document.T()->SetValue(20);
    });
    ASSERT_TRUE(r.Successful);
    ASSERT_EQ(r.Count, 11);
    for (int32_t c = 0; c < 11; ++c) {
        EXPECT_EQ(busy.Points[c].zValue, quiet.Points[c].zValue) << c;
        EXPECT_EQ(busy.X(c), quiet.X(c)) << c;
        EXPECT_EQ(busy.Y(c), quiet.Y(c)) << c;
    }
}

} // namespace ThreadGraphicsSamplingTest
