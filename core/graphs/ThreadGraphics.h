// The background computation of a dependency graph y = f(x) or y = f(x, z):
// a worker thread that sets the x item (and for every curve the z item) of a
// document to a series of values, lets the document recalculate and stores
// every usable point of y in the curve array of the graph window. In the
// mode the window uses the worker calculates on a copy of the document that
// it makes on the main thread, so the user's document is never touched.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class TCalcItem;
class TCalcMessageContainer;
class TCalcParameter;
class TSuperCalcModule;

// One point of a curve; a Null point is drawn as a gap.
struct tExtPoint {
    Extended x = 0;
    Extended y = 0;
    bool Null = false;
};

// The point buffer of one curve (indices 0..1000).
using tValueCurve = std::array<tExtPoint, 1001>;
using pValueCurve = tValueCurve*;

struct tValueArrayItem {
    // Points stored.
    int32_t nop = 0;
    // The z value of the curve (internal unit; a switch index for a switch).
    Extended zValue = 0;
    Extended yMax = 0;
    Extended yMin = 0;
    pValueCurve vc = nullptr;
};

// The curves of a graph window with indices -2..101: the worker writes the
// curves 0, 1, 2 ...; -2 and -1 are kept for two extra lines of the window.
class tValueArray {
public:
    static constexpr int32_t cLow = -2;
    static constexpr int32_t cHigh = 101;

    tValueArrayItem& operator[](int32_t Index) { return fItems.at(size_t(Index - cLow)); }
    const tValueArrayItem& operator[](int32_t Index) const {
        return fItems.at(size_t(Index - cLow));
    }

private:
    std::array<tValueArrayItem, cHigh - cLow + 1> fItems{};
};
using pValueArray = tValueArray*;

// A curve array with a point buffer for each of the items -2..99, as a graph
// window allocates it once and every computation re-uses it.
struct tValueArrayStore {
    tValueArrayStore();
    tValueArray Points;

private:
    std::vector<std::unique_ptr<tValueCurve>> fBuffers;
};

// The z values of iso lines (internal units); unused entries are +infinity.
using tIsoLines = std::array<double, 101>;

namespace ThreadGraphics {

// The most points per curve and curves per graph the array holds.
inline constexpr int32_t cMaxNoOfPoints = 1000;
inline constexpr int32_t cMaxNoOfCurves = 100;
// Counts below 2 would make the linear spacing divide by zero.
int32_t ClampNoOfPoints(int32_t Value);
int32_t ClampNoOfCurves(int32_t Value);

// Sets the processor affinity of the thread with the system's thread id;
// false when there is no such thread or the call fails.
bool SetThreadAffinityMaskByID(int64_t ThreadID, uint32_t Mask);

// Runs Call on the thread Context lives in and waits for it; an exception
// of Call comes back. On that thread Call runs directly.
void Synchronize(QObject* Context, const std::function<void()>& Call);

// A copy of Source for a worker thread, made on the calling thread while
// Source's controls are disabled: out of the process's document list,
// without undo states, auto-save copies or screen-cursor changes, its
// messages going to Messages (none: those of the copy as cloned). Null when
// the copy is no document; raises what cloning raises.
TSuperCalcModule* CreateWorkerClone(TSuperCalcModule* Source, TCalcMessageContainer* Messages);

} // namespace ThreadGraphics

class TThreadGraphics : public QThread {
    Q_OBJECT

public:
    // Makes the copy (clone mode, UseMultiCore true) on the calling main
    // thread, derives the counts and starts the worker at once. Bounds are in
    // internal units, switch indexes for a switch. X and Z must be
    // parameters or multi-switches; Z may be nullptr.
    TThreadGraphics(TSuperCalcModule* CalcModule, TCalcParameter* YCalcParameter,
                    TCalcItem* XCalcParameter, Extended LowerBoundX, Extended UpperBoundX,
                    int32_t NoOfPoints, TCalcItem* ZCalcParameter, Extended LowerBoundZ,
                    Extended UpperBoundZ, int32_t NoOfCurves, pValueArray Points,
                    QProgressBar* ProgressBar, bool UseZAxis, bool UseIsoLines,
                    const tIsoLines& IsoLines, bool UseMultiCore);
    // Waits for the end of the worker (which freed its copy).
    ~TThreadGraphics() override;

    // Stores the ranges and derives the point and curve counts (at most
    // 1000 points and 100 curves, at least 2 of each where they are spaced).
    void SetBounds(Extended LowerBoundX, Extended UpperBoundX, int32_t NoOfPoints,
                   Extended LowerBoundZ, Extended UpperBoundZ, int32_t NoOfCurves);
    // Before a paused worker is resumed: counters 0, x and z at their lower
    // bounds and y read once.
    void Reset();

    // Every point of every curve was tried.
    bool GetSuccessful() const;
    bool Successful() const { return GetSuccessful(); }
    // Curves stored.
    int32_t GetCount() const { return fActNoOfCurves; }
    int32_t Count() const { return GetCount(); }
    // The worker's body has returned.
    bool GetFinished() const { return fReturnValue.load() == 0; }
    bool Finished() const { return GetFinished(); }
    int32_t GetMaxNoOfPoints() const { return fMaxNoOfPoints; }
    int32_t GetMaxNoOfCurves() const { return fMaxNoOfCurves; }

    // The mask the system returned before the last SetAffinityMask.
    uint32_t AffinityMask() const { return fAffinityMask; }
    void SetAffinityMask(uint32_t Value);
    // Last percentage shown.
    int32_t Progress() const { return fprogress; }
    void SetProgress(int32_t Value);

    // Pauses take effect at the next boundary of a point, never inside a
    // call to the main thread.
    void Suspend();
    void Resume();
    bool Suspended() const;
    // Asks the worker to stop: tested before every point and every curve.
    void Terminate();
    // The window gives the worker up: it is asked to stop, its later points
    // and progress are dropped, no termination event follows and it frees
    // itself when it ends. Main thread only.
    void Detach();
    bool Detached() const { return fDetached; }

    // The termination event, run on the main thread once the worker ended
    // (the thread frees itself right afterwards).
    std::function<void(TThreadGraphics* Sender)> OnTerminate;

    // The document the worker calculates on (its copy in clone mode, none
    // once the worker ended).
    TSuperCalcModule* CalcModuleClone() const { return fCalcModuleClone; }

protected:
    // The worker's body.
    void run() override;

private:
    // Runs Call on the main thread and waits for it; exceptions come back.
    void Synchronize(const std::function<void()>& Call);
    // Directly in clone mode, through the main thread in shared mode.
    void RunOnDocument(const std::function<void()>& Call);
    struct tBounds {
        Extended LowerX = 0;
        Extended UpperX = 0;
        int32_t NoOfPoints = 0;
        Extended LowerZ = 0;
        Extended UpperZ = 0;
        int32_t NoOfCurves = 0;
    };
    void ApplyBounds(const tBounds& Bounds);
    void DoReset();
    void CreateClone();
    void Execute();
    void RunCurve(bool& Restart);
    // At every boundary of a point: waits while paused and takes new bounds
    // and a reset; true when the run starts again.
    bool Boundary();
    bool Stopping() const { return isInterruptionRequested(); }
    void SetXValue(Extended Value);
    void DoSetXValue();
    void SetZValue(Extended Value);
    void DoSetZValue();
    void GetYValue();
    void DoGetYValue();
    void SetArrayValues();
    void DoSetArrayValues();
    void ShowProgress();
    void DoShowProgress();
    void ThreadFinished();
    // Sets a parameter or a switch to Value and reads back what it took.
    static void SetItemValue(TCalcItem* Item, Extended& Value, tCalcMessageType& TroubleType,
                             tValueState& ValueState);

    TCalcMessageContainer* fCalcMessageContainer = nullptr;
    TSuperCalcModule* fCalcModuleClone = nullptr;
    QPointer<TSuperCalcModule> fCalcModuleOriginal;
    TCalcItem* fXCalcParameter = nullptr;
    TCalcParameter* fYCalcParameter = nullptr;
    TCalcItem* fZCalcParameter = nullptr;
    Extended fUpperBoundX = 0;
    Extended fLowerBoundX = 0;
    Extended fUpperBoundZ = 0;
    Extended fLowerBoundZ = 0;
    pValueArray fPoints = nullptr;
    bool fUseZAxis = false;
    bool fUseIsoLines = false;
    tIsoLines fIsoLines{};
    int32_t fMaxNoOfPoints = 0;
    int32_t fMaxNoOfCurves = 0;
    std::atomic<int32_t> fActNoOfPoints{0};
    std::atomic<int32_t> fActNoOfCurves{0};
    std::atomic<int32_t> fProgressPoints{0};
    std::atomic<int32_t> fProgressCurves{0};
    QPointer<QProgressBar> fProgressBar;
    Extended fXValue = 0;
    tCalcMessageType fXTroubleType = cmNoError;
    tValueState fXValueState = vsUndefined;
    Extended fYValue = 0;
    tCalcMessageType fYTroubleType = cmNoError;
    tValueState fYValueState = vsUndefined;
    Extended fZValue = 0;
    tCalcMessageType fZTroubleType = cmNoError;
    tValueState fZValueState = vsUndefined;
    uint32_t fAffinityMask = 0;
    int32_t fprogress = -1;
    bool fUseMultiCore = true;

    // -1 until the body returned, then 0.
    std::atomic<int32_t> fReturnValue{-1};
    // The system id of the running worker, for its affinity.
    std::atomic<int64_t> fThreadID{0};
    // What the main thread's calculations use, handed to the worker.
    uint8_t fStartDigits = 11;
    bool fStartCheckOutputParameter = true;
    mutable QMutex fPauseLock;
    QWaitCondition fPauseCondition;
    bool fPaused = false;
    tBounds fPendingBounds;
    bool fHavePendingBounds = false;
    bool fResetPending = false;
    // Read and written on the main thread; the atomic copy spares a detached
    // worker its calls to the main thread.
    bool fDetached = false;
    std::atomic<bool> fDetachedFlag{false};
    QThread* fMainThread = nullptr;
};
