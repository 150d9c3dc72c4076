// The operating characteristic of a control valve over its stroke and the
// ruler that stands on it. The characteristic sweeps the flow of a working
// copy of the document between its smallest and largest flow: at each flow
// the plant curves through the operating points give the pressures and
// temperatures, the copy sizes its extra point X there, and the stroke it
// needs places the values on one of 101 stroke positions; gaps are
// interpolated. From the table come the inverse curves, the gains of flow
// and pressures over the stroke, the controllability indexes per control
// range, the tuning stroke and the warnings of the curves. When the flow
// sweep finds no plant curve, the table holds the valve's inherent
// characteristic and the curves count as not valid.
// The ruler interpolates between two positions and writes that state into
// a clone of the document, which calculates every result at the ruler.
// A worker thread can refine one part of the flow sweep on a copy of its
// own; the points it finds go into the table on the main thread.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/graphs/UCharacteristics.h"
#include "modulebase/uReliability.h"

#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class TCalcItem;
class TCalcParameter;
class TCalcSwitch;
class TCustomCalcMultiSwitch;
class TCustomSCM3ControlValves;
class TSuperCalcModule;

// A reliability record with the index not available.
tRiInfos EmptyRiInfos();

// One stroke position of the table; values in the internal units of the
// document's parameters, the stroke and the relative flow in percent.
struct tAStrokePos {
    static constexpr int32_t cFieldCount = 45;

    bool Valid = false;
    uint8_t FlowState = fsUndefined;
    uint8_t FlowStateRes = fsUndefined;
    uint8_t FlowType = ftUndefined;
    bool MechDamage = false;
    tRiInfos RiInfo = EmptyRiInfos();
    // The 45 values h .. xFG2L, also addressed as Field(0 .. 44).
    Extended h = MathUtil::NA();
    Extended t1 = MathUtil::NA(), t2 = MathUtil::NA();
    Extended p1 = MathUtil::NA(), p2 = MathUtil::NA();
    Extended dp = MathUtil::NA(), dpc = MathUtil::NA(), dpXc = MathUtil::NA();
    Extended p2Res = MathUtil::NA();
    Extended qm = MathUtil::NA(), kv = MathUtil::NA();
    Extended LA = MathUtil::NA(), LaRes = MathUtil::NA(), LaTot = MathUtil::NA();
    Extended x = MathUtil::NA(), xt = MathUtil::NA();
    Extended fk = MathUtil::NA(), fl2 = MathUtil::NA(), flStar = MathUtil::NA();
    Extended zy = MathUtil::NA(), SigmaP = MathUtil::NA();
    Extended kc = MathUtil::NA(), kcStar = MathUtil::NA(), fd = MathUtil::NA();
    Extended dqdh = MathUtil::NA(), dq2dh = MathUtil::NA(), dp1dh = MathUtil::NA(),
             dp2dh = MathUtil::NA(), ddpdh = MathUtil::NA();
    Extended PLoss = MathUtil::NA(), PLossTot = MathUtil::NA();
    Extended Ma = MathUtil::NA();
    Extended u1 = MathUtil::NA(), u2 = MathUtil::NA(), cf2 = MathUtil::NA();
    Extended pv1 = MathUtil::NA(), pv2 = MathUtil::NA(), tv1 = MathUtil::NA();
    Extended phiRel = MathUtil::NA();
    Extended rho1 = MathUtil::NA(), rho2 = MathUtil::NA(), rho2Star = MathUtil::NA();
    Extended xFG = MathUtil::NA(), xFG1 = MathUtil::NA(), xFG2L = MathUtil::NA();
    // Outside the fields: flow in percent of the reference flow, and the
    // valve's pressure difference over the one the plant offers at that flow.
    Extended qq100 = MathUtil::NA();
    Extended vDynX = MathUtil::NA();

    Extended& Field(int32_t Index);
    Extended Field(int32_t Index) const;
};

// The controllability indexes of one characteristic type and control
// quantity: index, averaged reliability and stroke bounds per control range.
struct tCisRow {
    std::array<Extended, 4> CiValues{};
    std::array<tRiInfos, 4> RiValues{};
    // The characteristic's display text when it is none of the three basic types.
    QString Name;
    Extended Full1 = MathUtil::NA(), Full2 = MathUtil::NA();
    Extended Low1 = MathUtil::NA(), Low2 = MathUtil::NA();
    Extended High1 = MathUtil::NA(), High2 = MathUtil::NA();
    Extended Work1 = MathUtil::NA(), Work2 = MathUtil::NA();
};
using tCisArray = std::array<tCisRow, BasicDecl::cEnumCount<tControlQuantity>>;
// Indexed by ctEqualPercentage .. ctModified_eq, then by control quantity.
using tCis = std::array<tCisArray, 3>;

// The indexes of the three basic characteristic types, so that they can be
// compared.
class TControlabilityIndexes {
public:
    TControlabilityIndexes();
    // Not up to date, all three types cleared.
    void Init();
    // The six rows of one type: no name, indexes and bounds undefined, the
    // reliability records empty.
    void Clear(teCharacteristicType CharType);
    // The six rows of one type from Source.
    void Assign(const TControlabilityIndexes& Source, teCharacteristicType CharType);

    tCis& Cis() { return fCis; }
    const tCis& Cis() const { return fCis; }
    tCisRow& Row(teCharacteristicType CharType, tControlQuantity Quantity);
    const tCisRow& Row(teCharacteristicType CharType, tControlQuantity Quantity) const;
    bool UptoDate() const { return FIsUptoDate; }
    void SetIsUptoDate(bool Value) { FIsUptoDate = Value; }

private:
    tCis fCis{};
    bool FIsUptoDate = false;
};

// The gain thresholds of the control range around the tuning stroke: √r and
// 2·√r for the loop gain ratio r of the last control-range search, shared by
// every characteristic.
namespace UPQCharacteristics {
Extended GainLimit();
Extended GainLimit2();
void SetGainLimits(Extended Limit, Extended Limit2);
// The document's item of that name, or its main module's (a two-phase
// document does not publish every item of its main module); none.
TCalcItem* ItemOf(TCustomSCM3ControlValves* Document, const QString& Name);
TCalcItem* ItemOf(TCustomSCM3ControlValves* Document, const char* Name);

// Whether a document's largest flow and valve authority are out of date.
// They change only when CalculateQMax runs, yet every calculation marks them
// out of date; where a document's inputs are put back as they were, a clone
// takes them over, or results are written into it, their state goes back,
// or over, with them.
struct TQMaxState {
    bool QmaxOutDated = true;
    bool vDynOutDated = true;
    static TQMaxState Of(const TCustomSCM3ControlValves* Document);
    void ApplyTo(TCustomSCM3ControlValves* Document) const;
};
} // namespace UPQCharacteristics

// A snapshot of document values that the pressure-curves window compares.
struct tOriginalStore {
    QString ValveName;
    QString Fluid;
    uint8_t ValveClass = 0;
    uint8_t HardClass = 0;
    bool StraightUpstream = false;
    bool NoDownstreamPipe = false;
    Extended vDyn = MathUtil::NA();
};

class tPQCharacteristics : public tCharacteristics {
public:
    static constexpr int32_t cPositions = 101;
    using tCurveValuesField = std::array<tAStrokePos, cPositions>;
    using tHOverQ = std::array<Extended, cPositions>;
    using tValidStrokePos = std::array<bool, cPositions>;

    tPQCharacteristics();
    ~tPQCharacteristics() override;

    // Binds the characteristic to a control-valve document, clears the
    // table, makes the working copy and the clone and enters the document's
    // operating points. False without a control-valve document, when the
    // user cancels or anything raises.
    bool Init(TSuperCalcModule* Document) override;
    void SetUpToDate(bool Value) override;
    // The sweep and everything derived from it; returns Valid. Silent
    // suppresses the boxes but those of an exception and of a cancel.
    bool CalculateCurves(const QString& ATitle, bool Silent) override;

    void Clear();
    void ResetWarnings();
    // The position of stroke h: h·100/Maxh rounded half to even, 100 from
    // Maxh on.
    int32_t IndexOfH(Extended h) const;

    // ---- the tables
    const tCurveValuesField& CurveValuesField() const { return fCurveValuesField; }
    const tCurveValuesField& Positions() const { return fCurveValuesField; }
    // Entry j: the stroke at which flow, p1, p2 or dp reach j percent of
    // their range.
    const tHOverQ& HOverQ() const { return fHOverQ; }
    const tHOverQ& HOverP1() const { return fHOverP1; }
    const tHOverQ& HOverP2() const { return fHOverP2; }
    const tHOverQ& HOverDP() const { return fHOverDP; }
    // The positions filled by calculated points.
    const tValidStrokePos& ValidStrokePos() const { return fValidStrokePos; }

    // ---- extrema
    Extended MaxT1() const { return ft1max; }
    Extended MaxT2() const { return ft2max; }
    Extended MinT1() const { return ft1min; }
    Extended MinT2() const { return ft2min; }
    Extended MaxQ() const { return fqMax; }
    Extended MinQ() const { return fqMin; }
    // The usable stroke, which the positions are spread over.
    Extended Maxh() const { return fhMax; }
    Extended Minhi() const { return fhiMin; }
    Extended Maxhi() const { return fhiMax; }
    Extended MaxKv() const { return fkvMax; }
    Extended MinKv() const { return fkvMin; }
    Extended MaxRho() const { return fRhoMax; }
    // At least 1.
    Extended MaxMa() const;
    Extended MaxU2() const { return fu2Max; }
    Extended MaxX2() const { return fx2Max; }
    Extended MaxdP() const { return fdpMax; }
    Extended MindP() const { return fdpMin; }
    Extended MaxP1() const { return fP1Max; }
    Extended MinP1() const { return fP1Min; }
    Extended MaxP2() const { return fP2Max; }
    Extended MinP2() const { return fP2Min; }
    Extended MaxCf2() const { return fcf2Max; }
    Extended MinCf2() const { return fcf2Min; }
    Extended MaxPloss() const { return fPLossMax; }
    Extended MaxLa() const { return fLaMax; }
    Extended MaxLaRes() const { return fLaResMax; }
    Extended MaxRi() const { return fRiMax; }
    Extended MaxDQDH() const { return fdQdHMax; }
    Extended MaxDQ2DH() const { return fdQ2dHMax; }
    Extended Maxdp1dh() const { return fdp1dhMax; }
    Extended Maxdp2dh() const { return fdp2dhMax; }
    Extended Maxddpdh() const { return fddpdhMax; }
    Extended MaxAxisDQDH() const { return fdQdHAxisMax; }
    void SetMaxAxisDQDH(Extended Value) { fdQdHAxisMax = Value; }
    Extended MaxAxisDPDH() const { return fdPdHAxisMax; }
    void SetMaxAxisDPDH(Extended Value) { fdPdHAxisMax = Value; }

    // ---- operating points; undefined for a point beyond the valid ones
    Extended HAp1() const;
    Extended HAp2() const;
    Extended HAp3() const;
    Extended HSuggOpt() const { return fHSuggOpt; }
    Extended QmAp1() const { return fQmAp1; }
    Extended QmAp2() const { return fQmAp2; }
    Extended QmAp3() const { return fQmAp3; }
    int32_t NoOfValidOps() const { return fNoOfValidOps; }
    // The pressures and the inlet temperature of operating point 1.
    Extended p1() const { return fp1; }
    Extended p2() const { return fp2; }
    Extended t1() const { return ft1; }

    // ---- warnings
    bool IsP1NearPv() const { return fIsP1NearPv; }
    bool PhaseChangeSeen() const { return fPhaseChange; }
    bool KvToBigForDNs() const { return fKvToBigForDNs; }
    bool VDynXTooHigh() const { return fVDynXTooHigh; }
    bool Q1TooHigh() const { return fQ1TooHigh; }
    bool OpsNotTuningPoint() const { return fOpsNotTuningPoint; }
    bool OpsNoControl() const { return fOpsNoControl; }
    bool MechDamageOnVelocity() const { return fMechDamageOnVelocity; }
    bool MechDamageOnCavitation() const { return fMechDamageOnCavitation; }
    bool MechDamageOnResistor() const { return fMechDamageOnResistor; }
    bool FlashingArea() const { return fFlashingArea; }
    void SetFlashingArea(bool Value) { fFlashingArea = Value; }
    bool ChokedFlowArea() const { return fChokedFlowArea; }
    void SetChokedFlowArea(bool Value) { fChokedFlowArea = Value; }
    bool ShowDpXc() const { return fShowDpXc; }
    void SetShowDpXc(bool Value) { fShowDpXc = Value; }
    bool p1constant() const { return fp1constant; }
    void Setp1constant(bool Value) { fp1constant = Value; }
    bool p2constant() const { return fp2constant; }
    void Setp2constant(bool Value) { fp2constant = Value; }
    bool HighGain() const { return fHighGain; }
    void SetHighGain(bool Value) { fHighGain = Value; }

    tOriginalStore& OriginalStore() { return FOriginalStore; }
    void SetOriginalStore(const tOriginalStore& Value) { FOriginalStore = Value; }
    bool UseSmoothCurves() const;

    TCustomSCM3ControlValves* SCMCopy() const { return fSCMCopy.get(); }
    TCustomSCM3ControlValves* SCMClone() const { return fSCMClone.get(); }
    // The user's document the characteristic was made from.
    TCustomSCM3ControlValves* SCMOriginal() const { return fSCMOriginal; }
    TControlabilityIndexes& Cis() { return *fCis; }
    const TControlabilityIndexes& Cis() const { return *fCis; }

    // The characteristic type of the copy, types beyond the three basic
    // ones counted as the modified equal-percentage one.
    teCharacteristicType GetCharType() const;
    tControlQuantity GetControlQuantity() const;
    // The gain of the control quantity at position i.
    Extended Gain(int32_t i) const;
    Extended Gain(int32_t i, tControlQuantity Quantity) const;
    Extended MaxGain() const;

    // ---- controllability
    // The indexes of the current characteristic type.
    void CalculateControlability();
    void CalculateControlability2(Extended& Ci, tRiInfos& RiInfos, teControlRange ControlRange,
                                  tControlQuantity ControlQuantity, Extended& Bound1,
                                  Extended& Bound2);
    // The strokes whose gain stays near the gain at AH, and the extended
    // range around them; also sets the gain limits.
    void GetControlRangeH(Extended& LeftH, Extended& RightH, Extended& LeftQ, Extended& RightQ,
                          Extended& LeftExtH, Extended& RightExtH, Extended& LeftExtQ,
                          Extended& RightExtQ, Extended AH);
    // All valid operating points lie in the control range at the tuning
    // stroke; sets OptControlH, MinControlH and MaxControlH.
    bool CheckOpsControl();
    // The indexes of the other basic characteristic types; false when the
    // user cancels.
    bool CalculateAllCis();
    // Results into the user's document: RiChar, Ci, hTP.
    void AssignCharValues();
    // Undefined when anything raises.
    Extended ControlabilityIndexR() const;
    // Left as it was when anything raises.
    void ReliabilityInfo(tRiInfos& Target) const;
    tRiInfos ReliabilityInfo() const;
    QString ReliabilitySuggestion() const;
    Extended GetCiRh1() const;
    Extended GetCiRh2() const;
    Extended OptControlH() const { return fOptControlH; }
    Extended MinControlH() const { return fMinControlH; }
    Extended MaxControlH() const { return fMaxControlH; }

    // ---- steps of the sweep, reachable for their checks
    // Enters one point from its items (47 per point); false when rejected.
    // The first point of a position stays.
    struct tPointItems {
        TCustomCalcMultiSwitch* CalculatedPhase = nullptr;
        TCustomCalcMultiSwitch* FlowState = nullptr;
        TCustomCalcMultiSwitch* FlowStateRes = nullptr;
        TCustomCalcMultiSwitch* FlowType = nullptr;
        TCalcSwitch* MechDamage = nullptr;
        std::array<TCalcParameter*, 42> Parameters{};
    };
    // The items of point Op (1 to 3, 4 for X) of Document; raises when one is missing.
    static tPointItems PointItems(TCustomSCM3ControlValves* Document, int32_t Op);
    bool InlistValues(const tPointItems& Items);
    bool InlistApxValues();
    void CalculateCurvePart(Extended aQ2, Extended aQ1, Extended aH2, Extended aH1);
    void CalculateStrokeCurves();
    void CalculateHOverQ();
    void CalculateHOverP2();
    void CalculateHOverP1();
    void CalculateHOverDP();
    void CalculateDQDH();
    void FillOpenPoints();
    // Direct access to the table for the steps above and their checks.
    tAStrokePos& Position(int32_t i) { return fCurveValuesField[std::size_t(i)]; }
    void SetMaxh(Extended Value) { fhMax = Value; }
    void SetMaxQ(Extended Value) { fqMax = Value; }
    // Polls the progress window; a cancel once seen stays.
    bool Canceled();

private:
    friend struct tPQCharacteristicsProbe;
    void PrepareClone();
    void UpdateExtrema(const tAStrokePos& Pos);
    Extended PercentOf(int32_t m, tControlQuantity Quantity) const;
    Extended StrokeOfPercent(int32_t j, tControlQuantity Quantity) const;
    void CreateCurveMessages(bool Silent);

    TCustomSCM3ControlValves* fSCMOriginal = nullptr;
    std::unique_ptr<TCustomSCM3ControlValves> fSCMCopy;
    std::unique_ptr<TCustomSCM3ControlValves> fSCMClone;
    std::unique_ptr<TControlabilityIndexes> fCis;
    // The items of point X of the copy, found once.
    std::unique_ptr<tPointItems> fApxItems;
    bool fCanceled = false;
    tCurveValuesField fCurveValuesField{};
    tHOverQ fHOverQ{}, fHOverP2{}, fHOverP1{}, fHOverDP{};
    tValidStrokePos fValidStrokePos{};

    Extended ft1max, ft2max, ft1min, ft2min, fqMax, fqMin, fhMax, fhiMin, fhiMax, fkvMax, fkvMin,
        fRhoMax, fMaMax, fu2Max, fx2Max, fdpMax, fdpMin, fP1Max, fP1Min, fP2Max, fP2Min, fcf2Max,
        fcf2Min, fPLossMax, fLaMax, fLaResMax, fRiMax, fdQdHMax, fdQ2dHMax, fdp1dhMax,
        fdp2dhMax, fddpdhMax;
    Extended fdQdHAxisMax = 4, fdPdHAxisMax = 4;

    Extended fHAp1, fHAp2, fHAp3, fHSuggOpt, fQmAp1, fQmAp2, fQmAp3;
    int16_t fNoOfValidOps = 0;
    Extended fOptControlH = MathUtil::NA(), fMinControlH = MathUtil::NA(),
             fMaxControlH = MathUtil::NA();
    Extended fp1 = MathUtil::NA(), fp2 = MathUtil::NA(), ft1 = MathUtil::NA();

    bool fIsP1NearPv = false, fPhaseChange = false, fKvToBigForDNs = false,
         fVDynXTooHigh = false, fQ1TooHigh = false, fOpsNotTuningPoint = false,
         fOpsNoControl = false, fMechDamageOnVelocity = false, fMechDamageOnCavitation = false,
         fMechDamageOnResistor = false, fFlashingArea = false, fChokedFlowArea = false,
         fShowDpXc = false, fp1constant = false, fp2constant = false, fHighGain = false;
    tOriginalStore FOriginalStore;
};

// The refinement of one part of a characteristic's flow sweep in a worker
// thread, on a copy of the document of its own. Every point it finds is
// entered into the characteristic on the main thread, which alone writes
// the table. Nothing in the sweep starts one.
class tThreadCurvePart : public QThread {
public:
    // q1 > q2 are flows and h1 > h2 the strokes they were found at; MinKv,
    // Maxkv and maxh bound the refinement like the characteristic's
    // extrema. The copy of CalcModule is made here, on the calling (main)
    // thread, and the worker starts at once.
    tThreadCurvePart(TCustomSCM3ControlValves* CalcModule, tPQCharacteristics* PQChart,
                     Extended MinKv, Extended Maxkv, Extended q1, Extended q2, Extended h1,
                     Extended h2, Extended maxh);
    // Asks the worker to stop and waits for it; its calls to the main
    // thread are served meanwhile. Frees the copy.
    ~tThreadCurvePart() override;

    // The refinement ran to its end without an exception.
    bool Finished() const { return fReturnValue.load() == 1; }
    // Finished, on a copy of the document, and every point found was entered.
    bool Successful() const { return Finished() && fHadCopy && fFailedPoints.load() == 0; }
    // The points whose entering raised; they are not in the characteristic.
    int32_t FailedPoints() const { return fFailedPoints.load(); }
    // Why the first point failed or the refinement ended early, for the
    // window to show; empty while nothing failed. Read once the worker ended.
    QString ErrorText() const { return fErrorText; }
    // The characteristic's positions of calculated points, as the worker
    // saw them after its last point.
    const tPQCharacteristics::tValidStrokePos& ValidStrokePos() const { return fValidStrokePos; }

protected:
    void run() override;

private:
    void CalculateCurvePart(Extended q1, Extended q2, Extended h1, Extended h2);
    // Enters point X of the copy into the characteristic, on the main thread.
    void InlistApxValues();
    // Stop asked for, or the user cancelled in the progress window.
    bool Canceled();

    TCustomSCM3ControlValves* fSCMOriginal;
    std::unique_ptr<TCustomSCM3ControlValves> fSCMCopy;
    tPQCharacteristics* fPQChart;
    Extended fMinKv, fMaxkv, fq1, fq2, fh1, fh2, fMaxh;
    tPQCharacteristics::tValidStrokePos fValidStrokePos{};
    // The items of point X of the copy, found once on the main thread.
    std::unique_ptr<tPQCharacteristics::tPointItems> fApxItems;
    // What the main thread's calculations use, handed to the worker.
    uint8_t fStartDigits = 11;
    bool fStartCheckOutputParameter = true;
    // -1 while running, then 1 (finished) or 0 (an exception ended it).
    std::atomic<int32_t> fReturnValue{-1};
    bool fHadCopy = false;
    std::atomic<int32_t> fFailedPoints{0};
    // Written on the main thread while entering a point, or by the worker
    // before it ends.
    QString fErrorText;
};

// The cursor on one characteristic: a stroke, the table position below it
// and the fraction towards the next position, by which every tabulated
// value is interpolated linearly.
class tPQRuler {
public:
    // Stroke 50, position 0, fraction 0.
    explicit tPQRuler(tPQCharacteristics* ACharacteristics = nullptr);
    ~tPQRuler();

    tPQCharacteristics* Characteristics() const { return fCharacteristics; }
    void SetCharacteristics(tPQCharacteristics* Value);
    Extended h() const { return fh; }
    // The table position; -1 when the stroke stands on no valid position.
    int32_t Index() const { return fIndex; }
    // The fraction between Index and the next position; 0 without a usable
    // neighbour.
    Extended Fraction() const { return fx; }
    // Moves the position forward to Value without changing the stroke (the
    // window puts a ruler that stands before the first valid point on it).
    void SetIndex(int32_t Value) { fIndex = Value; }
    // A stroke outside 0 to MaxH, or the current one, is ignored.
    void SetH(Extended Value);
    // Place the ruler where the flow, p2, p1 or the pressure difference
    // reach Fraction (0 to below 1) of their range; 1 or more is ignored.
    void SetHViaQ(Extended Fraction);
    void SetHViaP2(Extended Fraction);
    void SetHViaP1(Extended Fraction);
    void SetHViaDP(Extended Fraction);
    // The usable stroke of the characteristic; undefined without one.
    Extended MaxH() const;

    // Interpolated values; 0 without a usable position.
    Extended qm() const;
    Extended p1() const;
    Extended p2() const;
    Extended p2Res() const;
    Extended t1() const;
    Extended t2() const;
    Extended pv1() const;
    Extended pv2() const;
    Extended Tv1() const;
    Extended phiRel() const;
    // Interpolated values; undefined without a usable position.
    Extended xFG() const;
    Extended xFG1() const;
    Extended xFG2L() const;
    Extended GetQQ100() const;
    Extended GetVdynX() const;
    // The gains and the reliability index; undefined without a usable
    // position and at position 0, where no gain was formed.
    Extended GetDqDh() const;
    Extended GetDq2Dh() const;
    Extended GetDp1Dh() const;
    Extended GetDp2Dh() const;
    Extended GetDdpDh() const;
    Extended GetRelii() const;

    // Writes the ruler's state into the characteristic's clone, which
    // calculates once; without a usable position the clone's state values
    // are emptied.
    void DoActualizeValues();

private:
    Extended Interpolated(Extended tAStrokePos::*Field, Extended Missing) const;
    Extended Gain(Extended tAStrokePos::*Field) const;
    void SetHVia(const tPQCharacteristics::tHOverQ& Table, Extended Fraction);
    void WriteState(TCustomSCM3ControlValves* Clone, TCustomSCM3ControlValves* Copy,
                    bool& BracketOpen);

    Extended fx = 0;
    Extended fh = 50;
    int32_t fIndex = 0;
    tPQCharacteristics* fCharacteristics;
};
