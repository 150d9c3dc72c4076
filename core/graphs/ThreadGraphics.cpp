/*
 * Samples a calculation over a range of X, and over Z as a family of curves, on its own thread and
 * fills the caller's point array. In multi-core mode the thread calculates on a private copy of
 * the document; otherwise it reaches the document by blocking calls to the main thread, as it does
 * for points and progress in both modes. Execute runs curve by curve and RunCurve point by point.
 * Pauses, new bounds and resets from outside are only noted under fPauseLock and taken up in
 * Boundary between points. When the run ends, the object reports through OnTerminate and deletes
 * itself.
 */
#include "core/graphs/ThreadGraphics.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProgressBar>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The thread's own system id (a Linux thread id).
int64_t CurrentThreadID() {
    return int64_t(::gettid());
}

// Linear spacing from Lower to Upper in Count steps; the lower bound when
// there is nothing to space.
Extended Spaced(Extended Lower, Extended Upper, int32_t Count, int32_t Index) {
    // A count of 1 would divide by zero below. From 0 to 10 in 5 steps, index 2 gives 10 / 4 * 2 =
    // 5 and index 4 the upper bound.
    if (Count <= 1) return Lower;
    return (Upper - Lower) / (Count - 1) * Index + Lower;
}

// The integer part of a switch range's length plus one, within 0..Limit.
int32_t SwitchCount(Extended Lower, Extended Upper, int32_t Limit) {
    const Extended n = std::trunc(Upper - Lower + 1);
    // Written this way so that a range that is no number also ends at 0. A range 0 to 3 gives 4; 3
    // to 0 gives 0.
    if (!(n > 0)) return 0;
    return n >= Limit ? Limit : int32_t(n);
}

} // namespace

namespace ThreadGraphics {

int32_t ClampNoOfPoints(int32_t Value) {
    // Two is the least that covers both ends of a range.
    return std::clamp(Value, 2, cMaxNoOfPoints);
}

int32_t ClampNoOfCurves(int32_t Value) {
    return std::clamp(Value, 2, cMaxNoOfCurves);
}

bool SetThreadAffinityMaskByID(int64_t ThreadID, uint32_t Mask) {
    if (ThreadID <= 0 || Mask == 0) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Bit n stands for processor n: a mask of 5 allows processors 0 and 2. Those from 32 on cannot
    // be named.
    for (int cpu = 0; cpu < 32; ++cpu)
        if (Mask & (1u << cpu)) CPU_SET(cpu, &set);
    return ::sched_setaffinity(pid_t(ThreadID), sizeof set, &set) == 0;
}

void Synchronize(QObject* Context, const std::function<void()>& Call) {
    // A blocking queued call to one's own thread would wait for itself for ever.
    if (QThread::currentThread() == Context->thread()) {
        Call();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        Context,
        [&] {
            try {
                Call();
            } catch (...) {
                // An exception must not escape into the target's event loop; it is carried over
                // and thrown again in the calling thread. The captures by reference hold because
                // the caller waits until the call is done.
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
}

// The caller owns the result, which is null when the clone is no TSuperCalcModule. An exception
// from Clone is passed on after the half-made copy is deleted and the source's controls are
// enabled again.
TSuperCalcModule* CreateWorkerClone(TSuperCalcModule* Source, TCalcMessageContainer* Messages) {
    Source->SetControlsDisabled(true);
    TAncestorCalcModule* clone = nullptr;
    try {
        Source->Clone(nullptr, clone, nullptr);
    } catch (...) {
        Source->SetControlsDisabled(false);
        delete clone;
        throw;
    }
    Source->SetControlsDisabled(false);
    auto* copy = qobject_cast<TSuperCalcModule*>(clone);
    if (!copy) {
        delete clone;
        return nullptr;
    }
    // The copy is the worker's alone: no window or tool of the main thread
    // may find it in the list of documents. Nobody undoes or recovers it:
    // no undo states, and no auto-save copy, which would replace the user's
    // under the same GUID.
    copy->LeaveDocumentList();
    copy->SetUseHistory(false);
    copy->SetSuppressAutosave(true);
    if (Messages) copy->SetCalcMessages(Messages);
    copy->SetChangeScreenCursor(false);
    return copy;
}

} // namespace ThreadGraphics

tValueArrayStore::tValueArrayStore() {
    for (int32_t i = tValueArray::cLow; i < ThreadGraphics::cMaxNoOfCurves; ++i) {
        // The store owns the buffers and Points only refers to them. Each curve has its own
        // allocation, so the pointers stay good while the vector grows.
        fBuffers.push_back(std::make_unique<tValueCurve>());
        Points[i].vc = fBuffers.back().get();
    }
}

// ---- creation -------------------------------------------------------------------------

TThreadGraphics::TThreadGraphics(TSuperCalcModule* CalcModule, TCalcParameter* YCalcParameter,
                                 TCalcItem* XCalcParameter, Extended LowerBoundX,
                                 Extended UpperBoundX, int32_t NoOfPoints,
                                 TCalcItem* ZCalcParameter, Extended LowerBoundZ,
                                 Extended UpperBoundZ, int32_t NoOfCurves, pValueArray Points,
                                 QProgressBar* ProgressBar, bool UseZAxis, bool UseIsoLines,
                                 const tIsoLines& IsoLines, bool UseMultiCore)
    : fIsoLines(IsoLines), fMainThread(QThread::currentThread()) {
    fCalcMessageContainer = new TCalcMessageContainer(nullptr);
    fCalcMessageContainer->SetActive(true);
    fCalcModuleOriginal = CalcModule;
    fUseMultiCore = UseMultiCore;
    // The worker calculates with the precision and checks the main thread
    // uses now; its watchdog starts stopped.
    fStartDigits = BasicDecl::cDigits();
    fStartCheckOutputParameter = CompCalcLink::CheckOutputParameter;
    if (fUseMultiCore) {
        try {
            CreateClone();
        } catch (...) {
            // Without a copy the worker finds nothing to sample.
            fCalcModuleClone = nullptr;
        }
        // The copy has objects of its own, so the counterparts are looked up by name; the caller's
        // pointers would lead the worker into the main thread's document.
        if (fCalcModuleClone) {
            if (YCalcParameter)
                fYCalcParameter = qobject_cast<TCalcParameter*>(
                    fCalcModuleClone->CalcItemByName(YCalcParameter->Name()));
            if (XCalcParameter)
                fXCalcParameter = fCalcModuleClone->CalcItemByName(XCalcParameter->Name());
            if (ZCalcParameter)
                fZCalcParameter = fCalcModuleClone->CalcItemByName(ZCalcParameter->Name());
        }
    } else {
        fCalcModuleClone = CalcModule;
        fYCalcParameter = YCalcParameter;
        fXCalcParameter = XCalcParameter;
        fZCalcParameter = ZCalcParameter;
    }
    fProgressBar = ProgressBar;
    fUseZAxis = UseZAxis;
    fUseIsoLines = UseIsoLines;
    if (UseIsoLines) {
        // Z runs over the iso values here: with 5 curves its bounds are the values at 0 and 4 of
        // the array.
        const int32_t last = std::clamp(NoOfCurves, 1, ThreadGraphics::cMaxNoOfCurves) - 1;
        SetBounds(LowerBoundX, UpperBoundX, NoOfPoints, fIsoLines[0], fIsoLines[size_t(last)],
                  NoOfCurves);
    } else {
        SetBounds(LowerBoundX, UpperBoundX, NoOfPoints, LowerBoundZ, UpperBoundZ, NoOfCurves);
    }
    if (fProgressBar) {
        fProgressBar->setMinimum(0);
        fProgressBar->setMaximum(std::max(1, fMaxNoOfCurves * fMaxNoOfPoints));
    }
    fPoints = Points;
    // The copy and its messages are the worker's until it ends.
    if (fUseMultiCore) {
        // An object can only be pushed to another thread from the one it lives in, so this is done
        // here and before the start.
        if (fCalcModuleClone) fCalcModuleClone->moveToThread(this);
        fCalcMessageContainer->moveToThread(this);
    }
    // Connected before the start, so that even a run that ends at once is reported. The object
    // lives in the thread that created it, so ThreadFinished runs there and not on the worker.
    connect(this, &QThread::finished, this, &TThreadGraphics::ThreadFinished);
    start(QThread::LowPriority);
}

TThreadGraphics::~TThreadGraphics() {
    wait();
    // The worker freed its copy when it ended; in shared mode the document
    // is the caller's.
    if (fUseMultiCore) delete fCalcModuleClone;
    delete fCalcMessageContainer;
}

void TThreadGraphics::CreateClone() {
    if (TSuperCalcModule* source = fCalcModuleOriginal.data())
        fCalcModuleClone = ThreadGraphics::CreateWorkerClone(source, fCalcMessageContainer);
}

// ---- ranges and counts ----------------------------------------------------------------

void TThreadGraphics::SetBounds(Extended LowerBoundX, Extended UpperBoundX, int32_t NoOfPoints,
                                Extended LowerBoundZ, Extended UpperBoundZ, int32_t NoOfCurves) {
    const tBounds bounds{LowerBoundX, UpperBoundX, NoOfPoints,
                         LowerBoundZ, UpperBoundZ, NoOfCurves};
    // The counts of a running worker are its own: it takes new ones at its
    // next boundary of a point.
    if (isRunning() && !GetFinished() && QThread::currentThread() != this) {
        QMutexLocker lock(&fPauseLock);
        // There is one slot: of several changes before the next boundary only the last counts. New
        // bounds alone do not start the run again; that takes Reset.
        fPendingBounds = bounds;
        fHavePendingBounds = true;
        return;
    }
    ApplyBounds(bounds);
}

void TThreadGraphics::ApplyBounds(const tBounds& Bounds) {
    fLowerBoundX = Bounds.LowerX;
    fUpperBoundX = Bounds.UpperX;
    // A parameter is sampled at the number of points asked for, within the limits; a switch gets
    // one point per state, so 0 to 3 makes 4 points whatever NoOfPoints says.
    if (qobject_cast<TCalcParameter*>(fXCalcParameter))
        fMaxNoOfPoints = ThreadGraphics::ClampNoOfPoints(Bounds.NoOfPoints);
    else
        fMaxNoOfPoints = SwitchCount(Bounds.LowerX, Bounds.UpperX, ThreadGraphics::cMaxNoOfPoints);
    if (!fZCalcParameter || !fUseZAxis) {
        fMaxNoOfCurves = 1;
        return;
    }
    fLowerBoundZ = Bounds.LowerZ;
    fUpperBoundZ = Bounds.UpperZ;
    if (fUseIsoLines) {
        fMaxNoOfCurves = std::clamp(Bounds.NoOfCurves, 1, ThreadGraphics::cMaxNoOfCurves);
        return;
    }
    if (auto* z = qobject_cast<TCalcParameter*>(fZCalcParameter)) {
        fMaxNoOfCurves = ThreadGraphics::ClampNoOfCurves(Bounds.NoOfCurves);
        if (z->GetCalcQuantity() == qInteger) {
            // One curve per whole number when there are not many more of them
            // than curves asked for; a bound that is no number changes nothing.
            const Extended lower = std::round(Bounds.LowerZ);
            const Extended upper = std::round(Bounds.UpperZ);
            constexpr Extended limit = Extended(std::numeric_limits<int64_t>::max() / 4);
            if (std::isfinite(double(lower)) && std::isfinite(double(upper)) &&
                std::fabs(lower) < limit && std::fabs(upper) < limit) {
                const int64_t span = int64_t(upper) - int64_t(lower);
                // Bounds 1 and 5 with 10 curves asked for: the span is 4, 20 >= 4, and 5 curves
                // result. With bounds 1 and 100 the span is 99, more than 20, so it stays at 10.
                if (2 * int64_t(fMaxNoOfCurves) >= span)
                    fMaxNoOfCurves =
                        int32_t(std::clamp<int64_t>(span + 1, 2, ThreadGraphics::cMaxNoOfCurves));
            }
        } else if (Bounds.LowerZ == Bounds.UpperZ) {
            fMaxNoOfCurves = 2;
        }
        return;
    }
    fMaxNoOfCurves = SwitchCount(Bounds.LowerZ, Bounds.UpperZ, ThreadGraphics::cMaxNoOfCurves);
}

void TThreadGraphics::Reset() {
    if (GetFinished()) return;
    // A running worker starts again at its next boundary of a point; the
    // copy is never set from another thread.
    if (isRunning() && QThread::currentThread() != this) {
        QMutexLocker lock(&fPauseLock);
        fResetPending = true;
        return;
    }
    DoReset();
}

void TThreadGraphics::DoReset() {
    fActNoOfPoints = 0;
    fActNoOfCurves = 0;
    fProgressPoints = 0;
    fProgressCurves = 0;
    SetXValue(fLowerBoundX);
    if (fUseZAxis && fZCalcParameter) SetZValue(fLowerBoundZ);
    GetYValue();
}

bool TThreadGraphics::GetSuccessful() const {
    // Counts points tried, not points stored: a run in which some points failed can still be
    // successful.
    if (fProgressPoints != fMaxNoOfPoints) return false;
    return !fUseZAxis || !fZCalcParameter || fProgressCurves == fMaxNoOfCurves;
}

// ---- affinity, progress, pauses -------------------------------------------------------

void TThreadGraphics::SetAffinityMask(uint32_t Value) {
    const int64_t id = fThreadID;
    if (id <= 0) return;
    cpu_set_t previous;
    CPU_ZERO(&previous);
    if (::sched_getaffinity(pid_t(id), sizeof previous, &previous) == 0) {
        uint32_t mask = 0;
        for (int cpu = 0; cpu < 32; ++cpu)
            if (CPU_ISSET(cpu, &previous)) mask |= 1u << cpu;
        fAffinityMask = mask;
    }
    ThreadGraphics::SetThreadAffinityMaskByID(id, Value);
}

void TThreadGraphics::SetProgress(int32_t Value) {
    // The call below holds up the worker until the main thread has shown the progress, so only a
    // changed percentage is passed on.
    if (Value == fprogress) return;
    fprogress = Value;
    Synchronize([this] { DoShowProgress(); });
}

void TThreadGraphics::Suspend() {
    QMutexLocker lock(&fPauseLock);
    fPaused = true;
}

void TThreadGraphics::Resume() {
    QMutexLocker lock(&fPauseLock);
    fPaused = false;
    fPauseCondition.wakeAll();
}

bool TThreadGraphics::Suspended() const {
    QMutexLocker lock(&fPauseLock);
    return fPaused;
}

void TThreadGraphics::Terminate() {
    // The request comes before the wake-up, so that a paused worker finds it when it wakes. With
    // the lock held, the wake-up cannot fall between the worker's test and its wait.
    requestInterruption();
    QMutexLocker lock(&fPauseLock);
    fPauseCondition.wakeAll();
}

void TThreadGraphics::Detach() {
    // fDetached and the null pointers disarm calls already queued for the main thread, while
    // fDetachedFlag keeps the worker from making new ones. This has to run on the main thread,
    // where the array and the bar are used.
    fDetached = true;
    fDetachedFlag = true;
    OnTerminate = nullptr;
    fPoints = nullptr;
    fProgressBar = nullptr;
    Terminate();
    Resume();
}

bool TThreadGraphics::Boundary() {
    tBounds bounds;
    bool haveBounds = false;
    bool reset = false;
    {
        QMutexLocker lock(&fPauseLock);
        // A loop, since a wait may also end without cause. While it waits the mutex is free, so
        // Resume can take it.
        while (fPaused && !Stopping())
            fPauseCondition.wait(&fPauseLock);
        haveBounds = std::exchange(fHavePendingBounds, false);
        bounds = fPendingBounds;
        reset = std::exchange(fResetPending, false);
    }
    // Done after the lock is released: DoReset can wait for the main thread, which may itself be
    // waiting for this lock in Suspend or SetBounds. The bounds come first, so that a reset starts
    // from the new ones.
    if (haveBounds) ApplyBounds(bounds);
    if (!reset) return false;
    DoReset();
    return true;
}

// ---- calls to the main thread ---------------------------------------------------------

void TThreadGraphics::Synchronize(const std::function<void()>& Call) {
    if (QThread::currentThread() != fMainThread && fDetachedFlag) return;
    ThreadGraphics::Synchronize(this, Call);
}

void TThreadGraphics::RunOnDocument(const std::function<void()>& Call) {
    // The copy belongs to the worker and is used directly; the shared document belongs to the main
    // thread, and the worker waits for the call.
    if (fUseMultiCore)
        Call();
    else
        Synchronize(Call);
}

// ---- the worker -----------------------------------------------------------------------

void TThreadGraphics::run() {
    fThreadID = CurrentThreadID();
    // QThread's priorities mean nothing to the Linux scheduler: the thread
    // lowers its own nice value instead (one step below normal).
    errno = 0;
    // -1 is also a valid nice value, so only errno tells a failure. A value of 0 becomes 5, and 17
    // stops at 19.
    const int nice = ::getpriority(PRIO_PROCESS, id_t(fThreadID.load()));
    if (errno == 0) ::setpriority(PRIO_PROCESS, id_t(fThreadID.load()), std::min(nice + 5, 19));
    BasicDecl::SetCDigits(fStartDigits);
    CompCalcLink::CheckOutputParameter = fStartCheckOutputParameter;
    try {
        Execute();
    } catch (...) {
        // The run ends as finished; Successful tells that it is incomplete.
    }
    // The copy is freed here, not on the main thread, where freeing a large
    // document would hold up the user.
    if (fUseMultiCore) {
        // The copy goes first, as it was given the container for its messages. The null pointers
        // make the deletes in the destructor do nothing.
        delete fCalcModuleClone;
        fCalcModuleClone = nullptr;
        delete fCalcMessageContainer;
        fCalcMessageContainer = nullptr;
    }
    fReturnValue = 0;
}

void TThreadGraphics::Execute() {
    // Nothing can be sampled: the run ends unsuccessful.
    if (!fXCalcParameter || !fYCalcParameter) return;
    bool restart = true;
    // A reset has already set the counters to zero, so starting again is just entering the inner
    // loop once more.
    while (restart) {
        restart = false;
        while (!GetSuccessful() && !Stopping()) {
            if (Boundary()) {
                restart = true;
                break;
            }
            if (Stopping()) break;
            RunCurve(restart);
            if (restart) break;
            // A curve without points is overwritten by the next one.
            if (fActNoOfPoints > 0) ++fActNoOfCurves;
            // Curves tried, while fActNoOfCurves counts those with points: if the second of three
            // has none, the third is stored at index 1 and the counts end at 3 and 2.
            ++fProgressCurves;
        }
    }
}

void TThreadGraphics::RunCurve(bool& Restart) {
    const int32_t curve = fProgressCurves;
    if (fUseZAxis && fZCalcParameter) {
        const Extended z = fUseIsoLines ? Extended(fIsoLines[size_t(std::clamp(curve, 0, 100))])
                                        : Spaced(fLowerBoundZ, fUpperBoundZ, fMaxNoOfCurves, curve);
        SetZValue(z);
    }
    const int32_t item = fActNoOfCurves;
    Synchronize([this, item] {
        if (fDetached || !fPoints) return;
        tValueArrayItem& entry = (*fPoints)[item];
        entry.nop = 0;
        entry.yMax = -1E200L;
        entry.yMin = 1E200L;
    });
    fActNoOfPoints = 0;
    fProgressPoints = 0;
    while (fProgressPoints < fMaxNoOfPoints && !Stopping()) {
        if (Boundary()) {
            Restart = true;
            return;
        }
        if (Stopping()) break;
        try {
            // The position goes by points tried, the slot by points stored. From 0 to 10 in 5
            // steps with 2.5 failing, slots 0 to 3 hold 0, 5, 7.5 and 10.
            SetXValue(Spaced(fLowerBoundX, fUpperBoundX, fMaxNoOfPoints, fProgressPoints));
            GetYValue();
            const auto usable = [](tCalcMessageType Type, tValueState State) {
                return Type != cmCalculationError && Type != cmOutOfBounds &&
                       Type != cmMissingParameter && State == vsNormal;
            };
            if (usable(fXTroubleType, fXValueState) && usable(fYTroubleType, fYValueState) &&
                (!fUseZAxis || !fZCalcParameter || fZValueState == vsNormal)) {
                SetArrayValues();
                ++fActNoOfPoints;
            }
        } catch (...) {
            // Only this point is lost.
        }
        // Outside the try block: a failed point must count as tried, or the loop would repeat it
        // for ever.
        ++fProgressPoints;
        ShowProgress();
    }
}

void TThreadGraphics::SetItemValue(TCalcItem* Item, Extended& Value, tCalcMessageType& TroubleType,
                                   tValueState& ValueState) {
    if (auto* parameter = qobject_cast<TCalcParameter*>(Item)) {
        parameter->ClearMessages();
        parameter->SetValue(Value);
        // Read back, so that the point is stored with the value the parameter reports, not the one
        // asked for.
        Value = parameter->GetValue();
        ValueState = parameter->GetValueState();
        TroubleType = parameter->GetTroubleType();
        return;
    }
    const Extended whole = std::trunc(Value);
    // 2.9 becomes state 2. Values of 1E9 and more, and those that are no number, become -1 instead
    // of overflowing the conversion.
    const int32_t index = std::fabs(whole) < 1E9L ? int32_t(whole) : -1;
    if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(Item)) {
        multi->SetSwitchStatus(index);
        ValueState = vsNormal;
        // A list switch with visible indexes accepts only those; any other state makes the point
        // unusable. With no visible indexes set, the state stays normal.
        if (auto* list = qobject_cast<TXCalcListSwitch*>(Item))
            if (!list->GetVisibleIndexes().IsEmpty() &&
                (index > 255 || !list->GetVisibleIndexes().Contains(index)))
                ValueState = vsUndefined;
    } else if (auto* on = qobject_cast<TCalcSwitch*>(Item)) {
        on->SetSwitchStatus(TCheckBoxState(std::clamp(index, 0, 2)));
        ValueState = vsNormal;
    } else {
        ValueState = vsUndefined;
    }
    TroubleType = Item ? Item->GetTroubleType() : cmCalculationError;
}

void TThreadGraphics::SetXValue(Extended Value) {
    fXValue = Value;
    RunOnDocument([this] { DoSetXValue(); });
}

void TThreadGraphics::DoSetXValue() {
    SetItemValue(fXCalcParameter, fXValue, fXTroubleType, fXValueState);
}

void TThreadGraphics::SetZValue(Extended Value) {
    fZValue = Value;
    RunOnDocument([this] { DoSetZValue(); });
}

void TThreadGraphics::DoSetZValue() {
    SetItemValue(fZCalcParameter, fZValue, fZTroubleType, fZValueState);
}

void TThreadGraphics::GetYValue() {
    RunOnDocument([this] { DoGetYValue(); });
}

void TThreadGraphics::DoGetYValue() {
    // When GetUtilized is false the state is undefined, so RunCurve skips the point although no
    // trouble is reported.
    if (fYCalcParameter && fYCalcParameter->GetUtilized()) {
        fYValue = fYCalcParameter->GetValue();
        fYValueState = fYCalcParameter->GetValueState();
        fYTroubleType = fYCalcParameter->GetTroubleType();
    } else {
        fYValue = MathUtil::NA();
        fYValueState = vsUndefined;
        fYTroubleType = cmNoError;
    }
}

void TThreadGraphics::SetArrayValues() {
    // The array belongs to the window, which reads it on the main thread.
    Synchronize([this] { DoSetArrayValues(); });
}

void TThreadGraphics::DoSetArrayValues() {
    if (fDetached || !fPoints) return;
    const int32_t c = fActNoOfCurves;
    const int32_t p = fActNoOfPoints;
    if (c < tValueArray::cLow || c > tValueArray::cHigh) return;
    tValueArrayItem& item = (*fPoints)[c];
    // A missing buffer or a full one drops the point without an error.
    if (!item.vc || p < 0 || p >= int32_t(item.vc->size())) return;
    item.nop = p + 1;
    item.zValue = fZValue;
    item.yMax = std::max(item.yMax, fYValue);
    item.yMin = std::min(item.yMin, fYValue);
    (*item.vc)[size_t(p)] = {fXValue, fYValue, false};
}

void TThreadGraphics::ShowProgress() {
    const int64_t total = int64_t(fMaxNoOfPoints) * fMaxNoOfCurves;
    if (total <= 0) return;
    // At curve 2, point 25 of 4 curves with 50 points, done is 125 of 200, which gives 62 percent.
    // 64 bits keep the product with 100 from overflowing.
    const int64_t done = int64_t(fProgressCurves) * fMaxNoOfPoints + fProgressPoints;
    SetProgress(int32_t(done * 100 / total));
}

void TThreadGraphics::DoShowProgress() {
    if (fDetached || !fProgressBar) return;
    fProgressBar->setTextVisible(false);
    // In points, not percent, since the constructor set the maximum to curves times points.
    fProgressBar->setValue(fProgressCurves * fMaxNoOfPoints + fProgressPoints);
}

void TThreadGraphics::ThreadFinished() {
    // The termination event, then the thread frees itself.
    if (!fDetached && OnTerminate) {
        // A copy, because the handler may clear OnTerminate, for example through Detach, while it
        // is still running.
        const auto handler = OnTerminate;
        try {
            handler(this);
        } catch (...) {
            // The thread is freed all the same.
        }
    }
    // Later rather than at once, because this runs in a slot of the object itself. Pointers to the
    // thread must not be kept beyond OnTerminate.
    deleteLater();
}
