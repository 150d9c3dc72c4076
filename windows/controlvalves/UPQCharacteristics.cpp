/*
 * Calculates the characteristic of a control valve in its plant and keeps it as a table over
 * stroke positions 0 to 100. Init makes two working documents: the copy, whose operating point X
 * is moved along the curve, and a clone that shows the state at the ruler. CalculateCurves needs a
 * finished Init; it finds the largest and smallest flow, refines the interval between them, and
 * then derives inverse curves, gains and controllability indexes, which go back to the original
 * document. tThreadCurvePart refines a section in a thread of its own and enters its points into
 * the same table. tPQRuler interpolates that table and writes the result into the clone.
 */
#include "windows/controlvalves/UPQCharacteristics.h"

#include "base/declarations/FQCaptions.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/SpecialChar.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/graphs/ThreadGraphics.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMCvMixPhase.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace UPQCharacteristics {

// A two-phase document does not publish every item of its main module (the
// suggested Kvs and stroke, the reliability over the curve, the control
// range and the index base among them); the characteristic reads and
// writes them all.
TCalcItem* ItemOf(TCustomSCM3ControlValves* Document, const QString& Name) {
    if (!Document) return nullptr;
    // The document's own item comes before the one of its main module. If neither has the name the
    // result is null, which the helpers below turn into NA(), false, 0 or no action.
    if (TCalcItem* item = Document->CalcItemByName(Name)) return item;
    TCustomMCM3ControlValves* m = Document->MCMControlValves1();
    return m ? m->CalcItemByName(Name) : nullptr;
}
TCalcItem* ItemOf(TCustomSCM3ControlValves* Document, const char* Name) {
    return ItemOf(Document, QLatin1String(Name));
}

// A document without vDyn is recorded as out of date, and ApplyTo then finds nothing to set. The
// record has to be taken before the work that disturbs the two marks.
TQMaxState TQMaxState::Of(const TCustomSCM3ControlValves* Document) {
    const TCalcParameter* vDyn = Document->GetvDyn();
    return {Document->GetQmaxOutDated(), !vDyn || vDyn->GetOutDated()};
}
// Puts back the two marks and no values. That is right only while the data behind them are
// unchanged, which is why Init leaves this call out when it has switched the steam cooler off.
void TQMaxState::ApplyTo(TCustomSCM3ControlValves* Document) const {
    Document->SetQmaxOutDated(QmaxOutDated);
    if (TCalcParameter* vDyn = Document->GetvDyn()) vDyn->SetOutDated(vDynOutDated);
}

} // namespace UPQCharacteristics

namespace {

QString ExceptionText(const std::exception& E) {
    if (const auto* own = dynamic_cast<const Exception*>(&E)) return own->Message();
    return QString::fromUtf8(E.what());
}

// Start value of a maximum. RaiseMax compares with >, so the start has to lie below the values
// that can follow. Minima start at NA() itself, which LowerMin asks for explicitly.
Extended MinusNA() {
    return -NA();
}

using UPQCharacteristics::ItemOf;
// Null both for a missing item and for an item of another class. The helpers built on it read NA()
// or write nothing in that case, so a mistyped name shows up as a missing value and not as an
// error.
TCalcParameter* Param(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCalcParameter*>(ItemOf(Document, Name));
}
Extended CalcValueOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcParameter* param = Param(Document, Name);
    return param ? param->GetCalcValue() : NA();
}
// The value is passed together with the number of the calculation unit, because the callers take
// it from GetCalcValue results. With the number of a display unit the same figure would mean
// another quantity.
void SetUserValue(TCustomSCM3ControlValves* Document, const char* Name, Extended Value) {
    if (TCalcParameter* param = Param(Document, Name))
        param->SetValuesParallel(Value, isUser, param->GetCalcUnitNo(), false);
}
TCalcSwitch* SwitchOf(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCalcSwitch*>(ItemOf(Document, Name));
}
void SetSwitch(TCustomSCM3ControlValves* Document, const char* Name, bool Value) {
    if (TCalcSwitch* item = SwitchOf(Document, Name)) item->SetChecked(Value);
}
bool Checked(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcSwitch* item = SwitchOf(Document, Name);
    return item && item->GetChecked();
}
TCustomCalcMultiSwitch* MultiOf(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Document, Name));
}
void SetListSwitch(TCustomSCM3ControlValves* Document, const char* Name, int32_t Value) {
    if (TCustomCalcMultiSwitch* item = MultiOf(Document, Name)) item->SetSwitchStatus(Value);
}
// A missing switch reads as 0, which a caller cannot tell from a switch that stands at 0.
int32_t ListStatus(TCustomSCM3ControlValves* Document, const char* Name) {
    TCustomCalcMultiSwitch* item = MultiOf(Document, Name);
    return item ? item->GetSwitchStatus() : 0;
}

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Halves go to the even neighbour.
int32_t RoundEven(Extended x) {
    // nearbyint follows the current rounding mode, by default to the nearest even number: 2.5
    // gives 2 and 3.5 gives 4.
    return int32_t(std::nearbyint(x));
}

void RaiseMax(Extended& Max, Extended Value) {
    if (IsAvail(Value) && Value > Max) Max = Value;
}
void LowerMin(Extended& Min, Extended Value) {
    if (IsAvail(Value) && (Value < Min || !IsAvail(Min))) Min = Value;
}

// The working copy keeps the document's operating points: the plant curves
// run through them. It records no history and leaves the valve's data as
// they are.
void PrepareWorkingCopy(TCustomSCM3ControlValves* Copy) {
    Copy->SetUseHistory(false);
    Copy->SetNoOptimization(true);
    Copy->SetSuppressAutosave(true);
}

// The caller owns the returned document, which is already active. A clone of another class is
// deleted before the exception leaves, since nobody else would hold a pointer to it.
TCustomSCM3ControlValves* CopyOf(TCustomSCM3ControlValves* Document,
                                 TCalcMessageContainer* Messages) {
    TAncestorCalcModule* clone = nullptr;
    Document->Clone(nullptr, clone, Messages);
    auto* copy = qobject_cast<TCustomSCM3ControlValves*>(clone);
    if (!copy) {
        delete clone;
        throw EFQInternal(QStringLiteral("tPQCharacteristics::Init: the clone is no control-valve document"));
    }
    copy->SetActive(true);
    return copy;
}

// Runs Work with the watchdog of the calling thread at 3 digits at least.
template <class F> void WithWatchDog(F&& Work) {
    // Stopp is in the finally part, so the watchdog does not stay on in this thread when Work
    // throws.
    tWatchDog& watchDog = CompCalcLink::WatchDog();
    watchDog.Start(3, nullptr);
    CompCalcLink::TryFinally([&] { Work(); }, [&] { watchDog.Stopp(); });
}

// The 42 parameters of one operating point, in the order of tPointItems.
enum tPointParameter : uint8_t {
    // The enumerators are positions: they index cPointParameterNames and the Parameters of
    // tPointItems. A new entry has to go to the same place in the enumeration and in the names.
    // For example, ppQm is 10 and the name with index 10 is "Qm"; if one list shifted, the table
    // would take its flow from a neighbouring item.
    ppKvRed, pph, ppT1, ppt2, ppP1, ppp2, ppdp, ppdpc, ppdpXc, ppp2Res, ppQm, ppkv, ppLpAa,
    ppLaRes, ppLaTot, ppxt, ppFk, ppfl2, ppFlStar, ppx, ppzy, ppSigmaP, ppKc, ppKcStar, ppfd,
    ppRho1, pprho2, pprho2Star, ppxFG, ppxFG1, ppxFG2L, ppPv1, pppv2, ppTv1, ppPhiRel, ppPVer,
    ppPVertot, ppMaDN, ppu, ppu2, ppcf2, ppRelii
};
constexpr const char* cPointParameterNames[42] = {
    "KvRed", "h",      "T1",    "t2",   "P1",     "p2",     "dp",    "dpc",   "dpXc",
    "p2Res", "Qm",     "kv",    "LpAa", "LaRes",  "LaTot",  "xt",    "Fk",    "fl2",
    "FlStar", "x",     "zy",    "SigmaP", "Kc",   "KcStar", "fd",    "Rho1",  "rho2",
    "rho2Star", "xFG", "xFG1",  "xFG2L", "Pv1",   "pv2",    "Tv1",   "PhiRel", "PVer",
    "PVertot", "MaDN", "u",     "u2",   "cf2",    "Relii"};
// Points 1 to 3 and X: point 1 carries the plain names.
constexpr const char* cPointSuffix[5] = {"", "", "Ap2", "Ap3", "ApX"};

// The stroke-position fields h .. xFG2L in their order.
constexpr Extended tAStrokePos::*cStrokePosFields[tAStrokePos::cFieldCount] = {
    &tAStrokePos::h,      &tAStrokePos::t1,       &tAStrokePos::t2,     &tAStrokePos::p1,
    &tAStrokePos::p2,     &tAStrokePos::dp,       &tAStrokePos::dpc,    &tAStrokePos::dpXc,
    &tAStrokePos::p2Res,  &tAStrokePos::qm,       &tAStrokePos::kv,     &tAStrokePos::LA,
    &tAStrokePos::LaRes,  &tAStrokePos::LaTot,    &tAStrokePos::x,      &tAStrokePos::xt,
    &tAStrokePos::fk,     &tAStrokePos::fl2,      &tAStrokePos::flStar, &tAStrokePos::zy,
    &tAStrokePos::SigmaP, &tAStrokePos::kc,       &tAStrokePos::kcStar, &tAStrokePos::fd,
    &tAStrokePos::dqdh,   &tAStrokePos::dq2dh,    &tAStrokePos::dp1dh,  &tAStrokePos::dp2dh,
    &tAStrokePos::ddpdh,  &tAStrokePos::PLoss,    &tAStrokePos::PLossTot, &tAStrokePos::Ma,
    &tAStrokePos::u1,     &tAStrokePos::u2,       &tAStrokePos::cf2,    &tAStrokePos::pv1,
    &tAStrokePos::pv2,    &tAStrokePos::tv1,      &tAStrokePos::phiRel, &tAStrokePos::rho1,
    &tAStrokePos::rho2,   &tAStrokePos::rho2Star, &tAStrokePos::xFG,    &tAStrokePos::xFG1,
    &tAStrokePos::xFG2L};

// The five gains.
constexpr Extended tAStrokePos::*cGains[5] = {&tAStrokePos::dqdh, &tAStrokePos::dq2dh,
                                              &tAStrokePos::dp1dh, &tAStrokePos::dp2dh,
                                              &tAStrokePos::ddpdh};

// The two limits are shared by all characteristics in the process. GetControlRangeH sets them
// again from the document's loop gain ratio on each call, so a comparison with GainLimit() depends
// on the last call before it. The start values match a ratio of 4, whose root is 2 and twice the
// root 4.
Extended gGainLimit = 2;
Extended gGainLimit2 = 4;

// Flashing, mechanical damage and critical choked flow are not counted here.
// CalculateControlability2 uses the distinction: it reports a range as flashing only if none of
// its positions is in one of these states.
bool IsCavitation(uint8_t FlowState) {
    return FlowState == fsPartialCavitation || FlowState == fsStrongCavitation ||
           FlowState == fsMaximumCavitation || FlowState == fsPartCavSigmaMr ||
           FlowState == fsMaxCavSigmaMr;
}

// The sweep sizes point X at a given flow with the valve and its resistor
// as they stand.
void PrepareSweep(TCustomSCM3ControlValves* Copy) {
    // The two switches change inside one bracket, which is closed even if a setter throws.
    // CalculateCurves notes the old states before this call and puts them back afterwards; the
    // worker thread works on a copy of its own and leaves them.
    Copy->SetApxParametersUsed(true);
    Copy->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            SetListSwitch(Copy, "WhatToCalculate", 0);
            SetSwitch(Copy, "FixedResistor", true);
        },
        [&] { Copy->EndSetValues(); });
}

// How two strokes of a flow interval stand to each other in the table.
enum class tGap : uint8_t {
    // A free position lies between them: halve the interval.
    Wide,
    // Both on one position that holds no calculated point yet.
    OnePosition,
    // Neighbours, or nothing to gain.
    None
};

// The refinement of a flow interval, for the sweep and for its worker
// thread alike: halves the interval until neighbouring points land on
// neighbouring positions, so the work grows with the positions, not with a
// tolerance. Flows Q2 > Q1 were found at the strokes H2 > H1.
struct tCurveRefinement {
    // Moves point X to the flow Q and returns Kv and stroke there. If either comes back
    // unavailable, there is no solution at this flow. Enter reads what this call left in point X,
    // so it has to follow before the next StrokePos.
    std::function<void(Extended Q, Extended& Kv, Extended& H)> StrokePos;
    // Enters point X as it stands after the last StrokePos.
    std::function<void()> Enter;
    std::function<bool()> Canceled;
    // Expects the larger stroke first, as Run does. With the arguments exchanged it would not
    // report Wide and the refinement would stop at once.
    std::function<tGap(Extended H2, Extended H1)> Gap;
    // The flow of operating point 1.
    std::function<Extended()> Qm;
    // A stroke above Maxh is refused. The part above a new point is searched while its Kv is below
    // MaxKv, the part below it while its Kv is above MinKv.
    Extended Maxh, MaxKv, MinKv;

    // Works by recursion: the flow in the middle is calculated and entered, and the two halves are
    // treated in the same way. If the ends lie on positions 80 and 20 and the middle flow lands on
    // 55, the calls go on with 80 to 55 and 55 to 20, until the ends are neighbours. The larger
    // flow and its stroke are passed first.
    void Run(Extended aQ2, Extended aQ1, Extended aH2, Extended aH1) const {
        if (!MathUtil::AreAvail({aQ2, aQ1, aH2, aH1})) return;
        // The stroke has to grow with the flow. An interval where it does not, or whose upper end
        // lies beyond the largest stroke, is dropped, because halving it would not lead to ordered
        // positions.
        if (aH2 > Maxh || aH1 > Maxh || aH2 < 0 || !(aH2 > aH1) || !(aQ2 > aQ1)) return;
        // Where the stroke jumps across several positions, Gap would go on reporting Wide however
        // close the flows are. Treating flows as equal at 8 digits ends the recursion there.
        if (MathUtil::Equal(aQ1, aQ2, 8) || Canceled()) return;
        Extended kv = NA(), h = NA();
        switch (Gap(aH2, aH1)) {
        case tGap::Wide: {
            const Extended qm = (aQ1 + aQ2) / 2;
            StrokePos(qm, kv, h);
            if (IsAvail(kv) && IsAvail(h) && h >= 0 && h <= Maxh) {
                Enter();
                // With Kv at or above its maximum here, larger flows would need still more, so the
                // upper half is left out. In the same way the return below ends the search once
                // the smallest Kv is reached.
                if (kv < MaxKv) Run(aQ2, qm, aH2, h);
                if (kv <= MinKv) return;
                Run(qm, aQ1, h, aH1);
            } else {
                // No stroke was found for the middle flow. At or below the flow of operating point
                // 1 the search ends. Above it the lower half is tried, with the old stroke aH2
                // still standing for its upper end, as the middle has none of its own.
                const Extended q1 = Qm();
                if (IsAvail(q1) && qm <= q1) return;
                Run(qm, aQ1, aH2, aH1);
            }
            break;
        }
        case tGap::OnePosition: {
            // Both ends on one position: the flow at the Kv maximum may
            // give a point there.
            Extended kv1 = NA(), kv2 = NA();
            StrokePos(aQ1, kv1, h);
            StrokePos(aQ2, kv2, h);
            if (!(IsAvail(kv1) && IsAvail(kv2) && kv1 < MaxKv) || kv2 == kv1) return;
            // Straight-line estimate of the flow at which Kv reaches its maximum. With flows 100
            // and 110, Kv 38 and 42 and a maximum of 40 the start is 100 + 10 * 2 / 4 = 105. If Kv
            // is still too high there, the flow moves halfway towards aQ1, next to 102.5, until a
            // point fits or the flow equals aQ1. The test before it rules out equal Kv values and
            // thus a division by zero.
            Extended q = aQ1 + (aQ2 - aQ1) * (MaxKv - kv1) / (kv2 - kv1);
            do {
                StrokePos(q, kv, h);
                if (!(IsAvail(kv) && IsAvail(h) && h >= 0 && h <= Maxh)) break;
                if (MathUtil::Equal(q, aQ1, BasicDecl::cDigits())) break;
                if (kv <= MaxKv)
                    Enter();
                else
                    q = (q + aQ1) / 2;
            } while (kv > MaxKv && !Canceled());
            break;
        }
        case tGap::None:
            break;
        }
    }
};

} // namespace

// The neutral record: no value, and classes at 0, so that a class found later compares higher.
// InlistValues starts a position's reliability data from it, and ReliabilityInfo returns it when
// no range applies.
tRiInfos EmptyRiInfos() {
    tRiInfos info;
    info.RiValue = NA();
    info.ValveClass = teCvValveClass(0);
    info.HardClass = teCvHardClass(0);
    info.u2max = riU2e3;
    info.SC = cEmptyClass;
    return info;
}

// Index is the place in cStrokePosFields, where 0 is h and 44 is xFG2L. It is not checked, so the
// caller has to stay below cFieldCount. A new field has to be added to that list as well, or
// FillOpenPoints will not interpolate it.
Extended& tAStrokePos::Field(int32_t Index) {
    return this->*cStrokePosFields[std::size_t(Index)];
}
Extended tAStrokePos::Field(int32_t Index) const {
    return this->*cStrokePosFields[std::size_t(Index)];
}

namespace UPQCharacteristics {
Extended GainLimit() {
    return gGainLimit;
}
Extended GainLimit2() {
    return gGainLimit2;
}
void SetGainLimits(Extended Limit, Extended Limit2) {
    gGainLimit = Limit;
    gGainLimit2 = Limit2;
}
} // namespace UPQCharacteristics

// ---- the table of indexes -------------------------------------------------------------

TControlabilityIndexes::TControlabilityIndexes() {
    Init();
}

void TControlabilityIndexes::Init() {
    FIsUptoDate = false;
    for (int32_t t = ctEqualPercentage; t <= ctModified_eq; ++t)
        Clear(teCharacteristicType(t));
}

// There are three slots, and types above 2 share the last one: type 5 is stored in slot 2. Assign
// and Row use the same rule, so the three have to be changed together.
void TControlabilityIndexes::Clear(teCharacteristicType CharType) {
    for (tCisRow& row : fCis[std::min<std::size_t>(CharType, 2)]) {
        row = tCisRow{};
        row.CiValues.fill(NA());
        row.RiValues.fill(EmptyRiInfos());
    }
}

// Takes over one characteristic type with all its control quantities and leaves the other types as
// they are. CalculateAllCis gathers the results of its separate runs in this way.
void TControlabilityIndexes::Assign(const TControlabilityIndexes& Source,
                                    teCharacteristicType CharType) {
    const std::size_t t = std::min<std::size_t>(CharType, 2);
    fCis[t] = Source.fCis[t];
}

tCisRow& TControlabilityIndexes::Row(teCharacteristicType CharType, tControlQuantity Quantity) {
    return fCis[std::min<std::size_t>(CharType, 2)][Quantity];
}
const tCisRow& TControlabilityIndexes::Row(teCharacteristicType CharType,
                                           tControlQuantity Quantity) const {
    return fCis[std::min<std::size_t>(CharType, 2)][Quantity];
}

// ---- the characteristic -------------------------------------------------------------

tPQCharacteristics::tPQCharacteristics() : fCis(std::make_unique<TControlabilityIndexes>()) {
    Clear();
}

// The curves' messages name items of the clone: they go first.
tPQCharacteristics::~tPQCharacteristics() {
    if (CMC()) CMC()->RemoveAllMessages();
    fSCMClone.reset();
    fSCMCopy.reset();
}

void tPQCharacteristics::SetUpToDate(bool Value) {
    tCharacteristics::SetUpToDate(Value);
}

void tPQCharacteristics::ResetWarnings() {
    fPhaseChange = fIsP1NearPv = false;
    fMechDamageOnVelocity = fMechDamageOnCavitation = fMechDamageOnResistor = false;
    fFlashingArea = fChokedFlowArea = fShowDpXc = fp1constant = fp2constant = false;
}

// Brings table, inverse curves and extrema back to "nothing known". Init calls it before it reads
// the document, because the values set afterwards, such as fqMax and fhMax, serve as start values
// that later points can widen.
void tPQCharacteristics::Clear() {
    for (tAStrokePos& pos : fCurveValuesField)
        pos = tAStrokePos{};
    for (tHOverQ* table : {&fHOverQ, &fHOverP2, &fHOverP1, &fHOverDP})
        table->fill(NA());
    fValidStrokePos.fill(false);
    for (Extended* max : {&ft1max, &ft2max, &fqMax, &fhMax, &fhiMax, &fkvMax, &fRhoMax, &fMaMax,
                          &fu2Max, &fx2Max, &fdpMax, &fP1Max, &fP2Max, &fcf2Max, &fPLossMax,
                          &fLaMax, &fLaResMax, &fRiMax, &fdQdHMax, &fdQ2dHMax, &fdp1dhMax,
                          &fdp2dhMax, &fddpdhMax, &fQmAp1, &fQmAp2, &fQmAp3})
        *max = MinusNA();
    for (Extended* min : {&ft1min, &ft2min, &fqMin, &fhiMin, &fkvMin, &fdpMin, &fP1Min, &fP2Min,
                          &fcf2Min})
        *min = NA();
    fHAp1 = fHAp2 = fHAp3 = fHSuggOpt = NA();
    fCis->Init();
    ResetWarnings();
}

Extended tPQCharacteristics::MaxMa() const {
    return IsAvail(fMaMax) && fMaMax > 1 ? fMaMax : 1;
}

// The stroke is given out only if the point is among the valid ones. Init copies the document's
// strokes without that test, so fHAp2 can hold a number although just one point is valid.
Extended tPQCharacteristics::HAp1() const {
    return fNoOfValidOps >= 1 ? fHAp1 : NA();
}
Extended tPQCharacteristics::HAp2() const {
    return fNoOfValidOps >= 2 ? fHAp2 : NA();
}
Extended tPQCharacteristics::HAp3() const {
    return fNoOfValidOps >= 3 ? fHAp3 : NA();
}

bool tPQCharacteristics::UseSmoothCurves() const {
    return Checked(fSCMCopy.get(), "UseSmoothCurves");
}

// Types from 3 up are reported as ctModified_eq and negative ones as type 0. Code that has to know
// the exact type, such as the row names in CalculateControlability, reads the switch itself.
teCharacteristicType tPQCharacteristics::GetCharType() const {
    const int32_t type = ListStatus(fSCMCopy.get(), "CharacteristicType");
    return type < 3 ? teCharacteristicType(std::max(type, 0)) : ctModified_eq;
}

tControlQuantity tPQCharacteristics::GetControlQuantity() const {
    return fSCMCopy ? fSCMCopy->GetControlQuantity() : cqNA;
}

// A position outside the table gives NA() instead of reading past its end. Quantities without a
// case of their own, cqNA among them, use the slope of the flow.
Extended tPQCharacteristics::Gain(int32_t i, tControlQuantity Quantity) const {
    if (i < 0 || i >= cPositions) return NA();
    const tAStrokePos& pos = fCurveValuesField[std::size_t(i)];
    switch (Quantity) {
    case cqQmPropDp: return pos.dq2dh;
    case cqP1: return pos.dp1dh;
    case cqP2: return pos.dp2dh;
    case cqDP: return pos.ddpdh;
    default: return pos.dqdh;
    }
}

Extended tPQCharacteristics::Gain(int32_t i) const {
    return Gain(i, GetControlQuantity());
}

Extended tPQCharacteristics::MaxGain() const {
    switch (GetControlQuantity()) {
    case cqQmPropDp: return fdQ2dHMax;
    case cqP1: return fdp1dhMax;
    case cqP2: return fdp2dhMax;
    case cqDP: return fddpdhMax;
    default: return fdQdHMax;
    }
}

// Turns a stroke into a table position, as a share of fhMax. With fhMax 80 a stroke of 20 lands on
// 25, and 22 gives 27.5 and rounds to 28. Strokes at or above fhMax go to 100, as do all strokes
// while fhMax is unavailable or not positive. Changing fhMax therefore changes where later points
// are entered.
int32_t tPQCharacteristics::IndexOfH(Extended h) const {
    if (!(h < fhMax) || !IsAvail(fhMax) || fhMax <= 0) return 100;
    return std::clamp(RoundEven(h * 100 / fhMax), 0, 100);
}

// Keeps a cancellation in mind: once seen, it stays set until the next Init, even if the progress
// display has been reset or closed meanwhile.
bool tPQCharacteristics::Canceled() {
    if (FormProgressLink::Progress().Canceled()) fCanceled = true;
    return fCanceled;
}

// ---- Init -------------------------------------------------------------------------------

bool tPQCharacteristics::Init(TSuperCalcModule* aSCM) {
    const bool result = tCharacteristics::Init(aSCM);
    fSCMOriginal = qobject_cast<TCustomSCM3ControlValves*>(aSCM);
    // fApxItems holds pointers into the copy, and the curve messages name items of the clone. Both
    // are dropped before the two documents they refer to are deleted.
    fApxItems.reset();
    if (CMC()) CMC()->RemoveAllMessages();
    fSCMClone.reset();
    fSCMCopy.reset();
    fCanceled = false;
    Clear();
    if (!fSCMOriginal) return false;
    TCustomSCM3ControlValves* doc = fSCMOriginal;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    try {
        // An unavailable or non-positive count becomes 0. HAp1 to HAp3 then return NA(), and no
        // operating point is entered below.
        const Extended n = CalcValueOf(doc, "NoOfValidOps");
        fNoOfValidOps = IsAvail(n) && n > 0 ? int16_t(std::trunc(n)) : 0;
        const Extended qMax = CalcValueOf(doc, "QMax");
        if (IsAvail(qMax)) fqMax = qMax;
        fhMax = 100;
        const Extended kvs = CalcValueOf(doc, "kvs");
        const Extended kvLimit = CalcValueOf(doc, "kvLimit");
        const Extended hLimit = CalcValueOf(doc, "hLimit");
        // The stroke scale ends at 100 unless an active Kv limit below kvs cuts it short. With kvs
        // 40, kvLimit 32 and hLimit 85, table position 100 stands for a stroke of 85.
        if (Checked(doc, "UsekvLimit") && kvLimit < kvs && IsAvail(kvLimit) && IsAvail(hLimit))
            fhMax = hLimit;
        fHAp1 = CalcValueOf(doc, "h");
        fHAp2 = CalcValueOf(doc, "hAp2");
        fHAp3 = CalcValueOf(doc, "hAp3");
        fHSuggOpt = CalcValueOf(doc, "hSuggOpt");
        fQmAp1 = CalcValueOf(doc, "Qm");
        fQmAp2 = CalcValueOf(doc, "QmAp2");
        fQmAp3 = CalcValueOf(doc, "QmAp3");
        fp1 = CalcValueOf(doc, "P1");
        fp2 = CalcValueOf(doc, "p2");
        ft1 = CalcValueOf(doc, "T1");
        // Taken before the reset below calculates: the copy's largest flow
        // and valve authority are as current as the document's.
        const UPQCharacteristics::TQMaxState qMaxState = UPQCharacteristics::TQMaxState::Of(doc);
        // These three are the items AssignCharValues fills after a successful run. They are reset
        // at the start, so figures of an earlier characteristic do not pass for new ones if this
        // run fails.
        for (const char* name : {"RiChar", "Ci", "hTP"})
            if (TCalcItem* item = ItemOf(doc, name)) item->Storno();

        bool coolerSwitchedOff = false;
        WithWatchDog([&] {
            // Fixed resistors of the types 2 to 5 stay fixed in the copy.
            TCalcSwitch* fixed = SwitchOf(doc, "FixedResistor");
            const int32_t resistorType = ListStatus(doc, "ResistorType");
            const bool fixResistor = fixed && resistorType >= 2 && resistorType <= 5;
            const bool fixedBefore = fixed && fixed->GetChecked();
            // The switch is changed in the original just for the moment of cloning. The finally
            // part puts it back even if cloning throws, and only if it was changed here.
            if (fixResistor) fixed->SetChecked(true);
            CompCalcLink::TryFinally(
                [&] {
                    // The sweep's own messages are of no use to anyone.
                    fSCMCopy.reset(CopyOf(doc, nullptr));
                    PrepareWorkingCopy(fSCMCopy.get());
                    if (TCalcSwitch* cooler = SwitchOf(fSCMCopy.get(), "SteamCooler")) {
                        // Remembered before the switch goes off: without its cooler the copy is a
                        // different plant, and the marks saved from the document then no longer
                        // describe it.
                        coolerSwitchedOff = cooler->GetChecked();
                        cooler->SetReadOnly(false);
                        cooler->SetChecked(false);
                    }
                    // Point X takes over the resistor stages held by LARes, because the sweep
                    // calculates through point X alone. PrepareClone does the same for the clone.
                    if (TCustomMCM3ControlValves* m = fSCMCopy->MCMControlValves1())
                        m->LAResApX()->AssignConstruction(m->LARes()->GetResistorList());
                },
                [&] {
                    if (fixResistor) fixed->SetChecked(fixedBefore);
                });
        });
        // Without its steam cooler the copy is another plant: what it has
        // stays out of date.
        if (!coolerSwitchedOff) qMaxState.ApplyTo(fSCMCopy.get());
        progress.SetProgress(0.075L);
        // The abort leaves through the catch block below, and Init returns false as it does for a
        // failure. fCanceled tells the two cases apart, which CalculateAllCis relies on.
        if (Canceled()) throw EUserAbort(QStringLiteral("Abort"));

        WithWatchDog([&] {
            // The curves' container holds the curves' messages alone: the
            // clone's own would be recalculated with every removal.
            fSCMClone.reset(CopyOf(fSCMCopy.get(), nullptr));
            PrepareWorkingCopy(fSCMClone.get());
        });
        progress.SetProgress(0.1L);
        if (Canceled()) throw EUserAbort(QStringLiteral("Abort"));
        PrepareClone();

        TCustomSCM3ControlValves* copy = fSCMCopy.get();
        const Extended copyKvs = CalcValueOf(copy, "kvs");
        const Extended copyLimit = CalcValueOf(copy, "kvLimit");
        // Has to be set before the operating points are entered below, because InlistValues
        // refuses points whose Kv lies above it.
        fkvMax = Checked(copy, "UsekvLimit") && IsAvail(copyLimit) && copyLimit < copyKvs
                     ? copyLimit
                     : copyKvs;
        fkvMin = copy->GetMinKv();
        fValidStrokePos.fill(false);
        const char* points[3][2] = {{"kv", "h"}, {"kvAp2", "hAp2"}, {"kvAp3", "hAp3"}};
        // The operating points go into the table ahead of the sweep. A position that is already
        // valid is not overwritten, so they keep their places when the sweep comes past. A point
        // with a Kv above the maximum or without a positive stroke is passed over, and the next
        // one is still tried.
        for (int32_t op = 0; op < std::min<int32_t>(fNoOfValidOps, 3); ++op) {
            const Extended kv = CalcValueOf(copy, points[op][0]);
            const Extended h = CalcValueOf(copy, points[op][1]);
            if (!IsAvail(kv) || (IsAvail(fkvMax) && kv > fkvMax)) continue;
            if (!(IsAvail(h) && h > 0)) continue;
            InlistValues(PointItems(copy, op + 1));
        }
    } catch (const std::exception&) {
        return false;
    }
    return result;
}

// The clone calculates point 1 alone at the ruler, with the valve and its
// resistor as they stand. Point 3 goes before point 2: switching point 2
// off while point 3 is on would ask whether to keep point 3's data, a
// question about a copy nobody sees.
void tPQCharacteristics::PrepareClone() {
    TCustomSCM3ControlValves* clone = fSCMClone.get();
    TCustomMCM3ControlValves* m = clone->MCMControlValves1();
    clone->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            // Switching points off asks about the data of later ones, so the list runs from the
            // last point down to the second. The whole setup lies in one bracket, which the
            // finally part closes.
            for (const char* name : {"UseXthOp", "Use3rdOp", "Use2ndOp"})
                SetSwitch(clone, name, false);
            SetSwitch(clone, "FilterValveDatabase", false);
            SetSwitch(clone, "FixedResistor", true);
            clone->FixResistorMaterial();
            SetListSwitch(clone, "WhatToCalculate", 0);
            SetListSwitch(clone, "QmOrQv", 0);
            SetListSwitch(clone, "QmOrQvMoist", 0);
            SetSwitch(clone, "Optimization", false);
            // The ruler sets the total flow of a two-phase document, not
            // its single flows.
            auto* mixClone = qobject_cast<TSCMCVMixPhase*>(clone);
            if (mixClone) mixClone->MCMCvMixPhase()->XorQM()->SetSwitchStatus(0);
            // Overrules DNV with its own present value. It is then an input of the clone and does
            // not change while the ruler moves the operating state.
            if (TCalcParameter* dn = Param(clone, "DNV")) dn->OverruleValue(dn->GetValue(), false);
            SetListSwitch(clone, "ResistorCalcKind", 2);
            if (m) m->LAResApX()->AssignConstruction(m->LARes()->GetResistorList());
            if (!clone->GetxFGCanBeCalculated()) SetListSwitch(clone, "EnterXorH", 1);
            if (auto* mixOriginal = qobject_cast<TSCMCVMixPhase*>(fSCMOriginal);
                mixClone && mixOriginal) {
                mixClone->SCMLiquid()->SetEnabled(mixOriginal->SCMLiquid()->GetEnabled());
                mixClone->SCMVapour()->SetEnabled(mixOriginal->SCMVapour()->GetEnabled());
            }
        },
        [&] { clone->EndSetValues(); });
}

// Looks up all items of one point at once, so that the sweep reads through pointers and not by
// name for each point. Op 1 to 3 are the operating points, 4 is point X, and other numbers are
// clamped; for Op 4 the flow is found as "QmApX". A missing or wrongly typed item throws, so the
// caller gets a complete set or none. The pointers belong to Document and must not outlive it.
tPQCharacteristics::tPointItems tPQCharacteristics::PointItems(TCustomSCM3ControlValves* Document,
                                                               int32_t Op) {
    const QString suffix = QLatin1String(cPointSuffix[std::clamp(Op, 1, 4)]);
    const auto item = [&](const char* Name) {
        TCalcItem* found = ItemOf(Document, QLatin1String(Name) + suffix);
        if (!found)
            throw EFQInternal(QStringLiteral("tPQCharacteristics::PointItems: no item %1")
                                  .arg(QLatin1String(Name) + suffix));
        return found;
    };
    const auto multi = [&](const char* Name) {
        auto* found = qobject_cast<TCustomCalcMultiSwitch*>(item(Name));
        if (!found)
            throw EFQInternal(QStringLiteral("tPQCharacteristics::PointItems: %1 is no switch")
                                  .arg(QLatin1String(Name) + suffix));
        return found;
    };
    tPointItems items;
    items.CalculatedPhase = multi("CalculatedPhase");
    items.FlowState = multi("FlowState");
    items.FlowStateRes = multi("FlowStateRes");
    items.FlowType = multi("FlowType");
    items.MechDamage = qobject_cast<TCalcSwitch*>(item("MechDamage"));
    if (!items.MechDamage)
        throw EFQInternal(QStringLiteral("tPQCharacteristics::PointItems: MechDamage%1 is no switch")
                              .arg(suffix));
    for (std::size_t k = 0; k < items.Parameters.size(); ++k) {
        items.Parameters[k] = qobject_cast<TCalcParameter*>(item(cPointParameterNames[k]));
        if (!items.Parameters[k])
            throw EFQInternal(QStringLiteral("tPQCharacteristics::PointItems: %1 is no parameter")
                                  .arg(QLatin1String(cPointParameterNames[k]) + suffix));
    }
    return items;
}

// Widens the ranges by one point and skips unavailable values. Some maxima cover several fields,
// such as both densities or both velocities. fhMax is among the maxima, and IndexOfH scales by it.
void tPQCharacteristics::UpdateExtrema(const tAStrokePos& Pos) {
    LowerMin(fhiMin, Pos.h);
    RaiseMax(fhiMax, Pos.h);
    RaiseMax(fhMax, Pos.h);
    RaiseMax(ft1max, Pos.t1);
    LowerMin(ft1min, Pos.t1);
    RaiseMax(ft2max, Pos.t2);
    LowerMin(ft2min, Pos.t2);
    RaiseMax(fqMax, Pos.qm);
    LowerMin(fqMin, Pos.qm);
    RaiseMax(fdpMax, Pos.dp);
    LowerMin(fdpMin, Pos.dp);
    RaiseMax(fP1Max, Pos.p1);
    LowerMin(fP1Min, Pos.p1);
    RaiseMax(fP2Max, Pos.p2);
    LowerMin(fP2Min, Pos.p2);
    RaiseMax(fkvMax, Pos.kv);
    LowerMin(fkvMin, Pos.kv);
    RaiseMax(fRhoMax, Pos.rho1);
    RaiseMax(fRhoMax, Pos.rho2);
    RaiseMax(fMaMax, Pos.Ma);
    RaiseMax(fPLossMax, Pos.PLoss);
    RaiseMax(fPLossMax, Pos.PLossTot);
    RaiseMax(fu2Max, Pos.u1);
    RaiseMax(fu2Max, Pos.u2);
    RaiseMax(fx2Max, Pos.xFG);
    RaiseMax(fx2Max, Pos.xFG1);
    RaiseMax(fcf2Max, Pos.cf2);
    LowerMin(fcf2Min, Pos.cf2);
    RaiseMax(fRiMax, Pos.RiInfo.RiValue);
    RaiseMax(fLaMax, Pos.LA);
    RaiseMax(fLaMax, Pos.LaRes);
    RaiseMax(fLaMax, Pos.LaTot);
    RaiseMax(fLaResMax, Pos.LaRes);
}

// Decides whether a calculated point belongs to the curve and enters it at the position of its
// stroke. A refused point leaves no entry, though it may set a warning flag. If the position is
// already taken, the first point stays and the result is still true. Kv limits and the copy's
// phase have to be in place, as the tests compare with them.
bool tPQCharacteristics::InlistValues(const tPointItems& Items) {
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    const auto value = [&Items](tPointParameter p) { return Items.Parameters[p]->GetCalcValue(); };
    bool accepted = true;
    const auto phase = teCalculatedPhase(Items.CalculatedPhase->GetSwitchStatus());
    const Extended kv = value(ppkv);
    if (phase == cpSolid) {
        accepted = false;
    } else if (!IsAvail(kv) || !IsAvail(value(ppT1)) || !IsAvail(value(ppP1)) ||
               !IsAvail(value(ppp2)) || !IsAvail(value(ppQm))) {
        accepted = false;
    } else if (IsAvail(fkvMax) && kv > fkvMax && !CompCalcLink::EqualValue(Items.Parameters[ppkv], fkvMax, 2)) {
        // A Kv slightly above the maximum still passes if EqualValue takes the two as equal.
        // Without that, the end point of the curve could be lost to rounding.
        accepted = false;
    } else if (UBasicCalculation::PhaseChange(teCalculatedPhase(ListStatus(copy, "CalculatedPhase")), phase)) {
        accepted = false;
        // The point's phase is compared with that of operating point 1. A point on the other side
        // is left out, and the flag makes CreateCurveMessages report it.
        fPhaseChange = true;
    }
    const Extended dn = CalcValueOf(copy, "DNV");
    // Bounds Kv by the square of DNV. With DNV 50 the largest accepted Kv is 0.25 * 2500 = 625; a
    // point above it is left out and noted for the message.
    if (accepted && IsAvail(dn) && kv > 0.25L * dn * dn) {
        accepted = false;
        fKvToBigForDNs = true;
    }
    const int32_t i = IndexOfH(value(pph));
    tAStrokePos& pos = fCurveValuesField[std::size_t(i)];
    if (accepted && !pos.Valid) {
        const auto copyPhase = TEPhase(ListStatus(copy, "Phase"));
        const bool twoPhase = copyPhase == phMixPhaseV || copyPhase == phMixPhaseG;
        // With two phases no dpc is entered, so the difference pressure below is not cut at it.
        pos.dpc = twoPhase ? NA() : value(ppdpc);
        TCalcItem* dpXcItem = ItemOf(copy, "dpXc");
        pos.dpXc = dpXcItem && dpXcItem->GetIsUsed() ? value(ppdpXc) : NA();
        pos.Valid = true;
        pos.FlowState = uint8_t(Items.FlowState->GetSwitchStatus());
        if (pos.FlowState == fsMechDamage) fMechDamageOnCavitation = true;
        if (Checked(copy, "UseResistors") && Items.FlowStateRes->GetEnabled()) {
            pos.FlowStateRes = uint8_t(Items.FlowStateRes->GetSwitchStatus());
            if (pos.FlowStateRes == fsCriticalChokedFlow) fMechDamageOnResistor = true;
        }
        pos.FlowType = uint8_t(Items.FlowType->GetSwitchStatus());
        pos.MechDamage = Items.MechDamage->GetChecked();
        if (pos.MechDamage) fMechDamageOnVelocity = true;
        pos.h = value(pph);
        pos.t1 = value(ppT1);
        const Extended t2 = value(ppt2);
        // Without an outlet temperature of its own the point takes the inlet temperature, so that
        // the t2 curve has no hole there.
        pos.t2 = IsAvail(t2) ? t2 : pos.t1;
        pos.p1 = value(ppP1);
        pos.p2 = value(ppp2);
        pos.dp = pos.p1 - pos.p2;
        // The difference pressure that counts is limited to dpc: p1 = 10, p2 = 2 and dpc = 6 give
        // 6 and not 8. From here on p1 - dp can differ from p2, which CalculateDQDH uses on
        // purpose for its p2 slope.
        if (IsAvail(pos.dpc) && pos.dpc < pos.dp) pos.dp = pos.dpc;
        pos.p2Res = value(ppp2Res);
        pos.qm = value(ppQm);
        pos.kv = kv;
        pos.LA = value(ppLpAa);
        pos.LaRes = value(ppLaRes);
        pos.LaTot = value(ppLaTot);
        pos.x = value(ppx);
        pos.xt = value(ppxt);
        pos.fk = value(ppFk);
        pos.fl2 = value(ppfl2);
        pos.flStar = value(ppFlStar);
        pos.zy = value(ppzy);
        pos.SigmaP = value(ppSigmaP);
        pos.kc = value(ppKc);
        pos.kcStar = value(ppKcStar);
        pos.fd = value(ppfd);
        pos.PLoss = value(ppPVer);
        pos.PLossTot = value(ppPVertot);
        pos.u1 = value(ppu);
        pos.u2 = value(ppu2);
        pos.cf2 = value(ppcf2);
        pos.pv1 = value(ppPv1);
        pos.pv2 = value(pppv2);
        pos.tv1 = value(ppTv1);
        pos.phiRel = value(ppPhiRel);
        pos.rho1 = value(ppRho1);
        pos.rho2 = value(pprho2);
        pos.rho2Star = value(pprho2Star);
        pos.xFG1 = value(ppxFG1);
        pos.xFG2L = value(ppxFG2L);
        if (pos.FlowState == fsFlashing || twoPhase) {
            pos.xFG = value(ppxFG);
            // With flashing or two phases the ratio of u2 to cf2 is used, for example 150 / 300 =
            // 0.5. If one of them is missing, or cf2 is not positive, the document's own MaDN
            // takes its place.
            pos.Ma = IsAvail(pos.u2) && IsAvail(pos.cf2) && pos.cf2 > 0 ? pos.u2 / pos.cf2
                                                                         : value(ppMaDN);
        } else {
            pos.xFG = 0;
            pos.Ma = value(ppMaDN);
        }
        // Reset first, so that a Relii item without a description leaves the plain value with
        // class 0 and no leftovers in the lists.
        pos.RiInfo = EmptyRiInfos();
        pos.RiInfo.RiValue = value(ppRelii);
        if (auto* relii = qobject_cast<tRiOutputParameter*>(Items.Parameters[ppRelii])) {
            const tRiDescription* d = relii->GetRiDescription();
            pos.RiInfo.Liquid = d->GetLiquid();
            pos.RiInfo.RiItems = d->RiItems();
            pos.RiInfo.RigItems = d->RigItems();
            pos.RiInfo.ValveClass = d->GetSuggValveClass();
            pos.RiInfo.HardClass = d->GetSuggHardClass();
            pos.RiInfo.SC = d->GetSC();
        }
        UpdateExtrema(pos);
        // Also true when t1 lies below tv1, since the difference is then negative. The pressure
        // range is stretched to pv1, so that the nearby vapour pressure fits into it.
        if (IsAvail(pos.t1) && IsAvail(pos.tv1) && pos.t1 - pos.tv1 < 10) {
            RaiseMax(fP1Max, pos.pv1);
            fIsP1NearPv = true;
        }
    }
    // Kept apart from pos.Valid. FillOpenPoints later sets Valid on interpolated positions too,
    // whereas this array marks the ones an accepted point has reached. The refinement reads it to
    // see whether a shared position still needs a point.
    if (accepted) fValidStrokePos[std::size_t(i)] = true;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.SetProgress(progress.Progress() + 0.009L);
    return accepted;
}

// The items of point X are looked up at the first call and kept until Init drops them together
// with the copy. An exception counts as a refused point, so one failure does not end the sweep.
bool tPQCharacteristics::InlistApxValues() {
    try {
        if (!fApxItems) fApxItems = std::make_unique<tPointItems>(PointItems(fSCMCopy.get(), 4));
        return InlistValues(*fApxItems);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the sweep ------------------------------------------------------------------------

bool tPQCharacteristics::CalculateCurves(const QString& ATitle, bool Silent) {
    // Runs the sweep in stages: largest flow, smallest flow, refinement between them, then the
    // curves derived from the table. fValid becomes true only after the last stage without
    // cancellation; otherwise the table is not completed and no curve messages are created.
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    const QString impossible = Tr(u"Die Kennlinienberechnung ist nicht moeglich!");
    const Extended validOps = CalcValueOf(copy, "NoOfValidOps");
    // CalcValueOf accepts a null document and returns NA(), so the read above does no harm when
    // Init has left no copy. That case ends here, with the same message as a missing first
    // operating point.
    if (!copy || !fSCMOriginal || !(IsAvail(validOps) && validOps >= 1)) {
        if (!Silent)
            YRKComCtrls::YRKMessageDlg(
                impossible + u'\r' + Tr(u"Die Daten des 1. Arbeitspunktes sind fehlerhaft."),
                mtError, {mbOK}, 0);
        fValid = false;
        return false;
    }
    fSCMOriginal->SetControlsDisabled(true);
    auto enable = qScopeGuard([this] { fSCMOriginal->SetControlsDisabled(false); });
    tCharacteristics::CalculateCurves(ATitle, Silent);
    fValid = false;
    if (TCustomMCM3ControlValves* m = fSCMOriginal->MCMControlValves1())
        fKvToBigForDNs = m->GetQmTooHighChar();
    fCis->SetIsUptoDate(false);

    const uint8_t digits = BasicDecl::cDigits();
    const int32_t whatToCalculate = ListStatus(copy, "WhatToCalculate");
    const bool fixedResistor = Checked(copy, "FixedResistor");
    // The sweep moves point X only and undoes its switches.
    const UPQCharacteristics::TQMaxState qMaxState = UPQCharacteristics::TQMaxState::Of(copy);
    PrepareSweep(copy);
    // Called after the try block, so it follows both a finished and a failed sweep. The marks come
    // last, because the switches set back before them may touch them.
    const auto restore = [&] {
        BasicDecl::SetCDigits(digits);
        copy->SetApxParametersUsed(false);
        copy->BeginSetValues();
        SetSwitch(copy, "FixedResistor", fixedResistor);
        SetListSwitch(copy, "WhatToCalculate", whatToCalculate);
        copy->EndSetValues();
        qMaxState.ApplyTo(copy);
    };
    try {
        // The upper end: the largest flow the plant lets the valve reach.
        Extended qmax = CalcValueOf(copy, "QMax");
        Extended kvMax = NA(), hMax = NA();
        // Lowers the flow by one percent per step until the valve has a stroke for it: 100, 99,
        // 98.01 and so on. The search ends once the flow has fallen below QMin, and after a single
        // try if QMin is unavailable.
        while (IsAvail(qmax) && !Canceled()) {
            copy->CalculateStrokePos(qmax, kvMax, hMax);
            if (IsAvail(kvMax) && IsAvail(hMax)) break;
            qmax *= 0.99L;
            const Extended qmin = CalcValueOf(copy, "QMin");
            if (!(IsAvail(qmin) && qmin <= qmax)) break;
        }
        const Extended kvs = CalcValueOf(copy, "kvs");
        const Extended kvLimit = CalcValueOf(copy, "kvLimit");
        // With an active Kv limit the stroke found at the largest flow becomes the end of the
        // scale. This has to stand before points are entered, as IndexOfH divides by it.
        fhMax = Checked(copy, "UsekvLimit") && kvs > kvLimit && IsAvail(kvLimit) && IsAvail(hMax)
                    ? hMax
                    : 100;
        // Point 1 beyond the reachable flow is not on the curve: the
        // operating points go.
        const Extended q1 = CalcValueOf(copy, "Qm");
        if (IsAvail(q1) && IsAvail(qmax) && q1 > qmax)
            for (tAStrokePos& pos : fCurveValuesField)
                pos.Valid = false;
        // Point X holds a calculated point only where Kv and stroke came back.
        if (IsAvail(kvMax) && IsAvail(hMax)) InlistApxValues();

        // The lower end: the smallest flow the valve still controls.
        Extended qmin = CalcValueOf(copy, "QMin");
        Extended kvMin = NA(), hMin = NA();
        // The counterpart from below: the flow rises by one percent per step, for example 10,
        // 10.1, 10.201, until a stroke is found or the upper flow is reached.
        while (IsAvail(qmin) && !Canceled()) {
            copy->CalculateStrokePos(qmin, kvMin, hMin);
            if (IsAvail(kvMin) && IsAvail(hMin)) break;
            qmin *= 1.01L;
            if (!(qmin < qmax)) break;
        }
        if (IsAvail(kvMin) && IsAvail(hMin)) InlistApxValues();

        const bool ends = IsAvail(qmax) && IsAvail(qmin) && IsAvail(hMax) && IsAvail(hMin);
        // Without two ends in rising order there is nothing to refine. The table is then filled by
        // CalculateStrokeCurves, but fValid stays false.
        if (!ends || qmax <= qmin || hMax <= hMin || Canceled()) {
            CalculateStrokeCurves();
            fValid = false;
            if (!Silent)
                YRKComCtrls::YRKMessageDlg(
                    impossible + u'\r' +
                        Tr(u"Die Arbeitspunkte liegen nicht auf einer statischen Systemkennlinie."),
                    mtWarning, {mbOK}, 0);
        } else {
            CalculateCurvePart(qmax, qmin, hMax, hMin);
            const Extended vDynX = CalcValueOf(copy, "VdynX");
            // Set for a VdynX below 0.23 and also when it is unavailable or negative: 0.20 sets
            // it, 0.25 does not. CreateCurveMessages takes this finding before fQ1TooHigh, so one
            // of the two is reported and not both.
            fVDynXTooHigh = !(IsAvail(vDynX) && vDynX >= 0.23L);
            const Extended reference =
                Checked(copy, "UsekvLimit") && kvs > kvLimit && IsAvail(kvLimit) ? kvLimit : kvs;
            const Extended suggested = CalcValueOf(copy, "KvsSuggOpt");
            // Two conditions have to meet: point 1 uses more than 90 percent of the reachable
            // flow, and the suggested Kvs is larger than the one in effect. Flow 95 of 100 with a
            // suggestion of 63 against 40 sets it.
            fQ1TooHigh = IsAvail(q1) && q1 > 0.9L * qmax && IsAvail(suggested) &&
                         IsAvail(reference) && suggested > reference;
            if (!Canceled()) {
                // The order matters. The inverse curves give StrokeOfPercent its tables, and the
                // gains feed the indexes. CheckOpsControl finds the tuning stroke that
                // AssignCharValues writes, and it also sets the limit that the fHighGain test
                // compares with.
                CalculateHOverQ();
                CalculateHOverP1();
                CalculateHOverP2();
                CalculateHOverDP();
                CalculateDQDH();
                CalculateControlability();
                fOpsNoControl = !CheckOpsControl();
                fHighGain = IsAvail(fdQdHMax) && fdQdHMax > UPQCharacteristics::GainLimit();
                AssignCharValues();
                fValid = true;
            }
        }
    } catch (const std::exception& E) {
        const QString message = ExceptionText(E);
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Error initializing curves. Error: %1").arg(message), mtWarning, {mbOK},
            0);
        fValid = false;
    }
    restore();
    if (fValid) {
        // Done after all calculations, so that gains, inverse curves and indexes rest on entered
        // points and not on interpolated ones.
        FillOpenPoints();
        CreateCurveMessages(Silent);
    } else if (fCanceled) {
        YRKComCtrls::YRKMessageDlg(Tr(u"Die Kennlinienberechnung wurde abgebrochen!"), mtWarning,
                                   {mbOK}, 0);
    }
    return fValid;
}

// Reports in two ways: post adds a catalogue message to the curves' container, while add collects
// lines for a single dialog at the end, which is left out when Silent is set. The local flag
// reported keeps message 990 from appearing beside one of the findings that set it.
void tPQCharacteristics::CreateCurveMessages(bool Silent) {
    TCalcMessageContainer* container = CMC();
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    TCustomSCM3ControlValves* clone = fSCMClone.get();
    container->SetActive(true);
    container->RemoveAllMessages();
    TCalcItem* optimization = ItemOf(clone, "Optimization");
    const auto post = [&](int32_t No, TCalcItem* Item,
                          std::initializer_list<Rtl::TFormatArg> Constants = {}) {
        if (!Item) return;
        TCalcItem* items[1] = {Item};
        container->CreateMessage(No, items, Constants, CompCalcLink::cNormal);
    };
    QString text;
    const auto add = [&text](const QString& Line) {
        text = text.isEmpty() ? Line : text + u'\r' + Line;
    };
    bool reported = false;
    if (fPhaseChange) {
        post(950, optimization);
        text = Tr(u"Bei der Kennlinienberechnung tritt ein Phasenwechsel auf!");
    }
    if (copy->GetCharIsPossible()) {
        const bool useResistors = Checked(copy, "UseResistors");
        if (Checked(copy, "BadPressureCurves") && !useResistors) {
            post(989, optimization);
            add(SpecialChar::rsNoDpPropQ2());
        }
        if (fMechDamageOnResistor) {
            post(9979, optimization);
            reported = true;
        }
        const int32_t resistorType = ListStatus(copy, "ResistorType");
        if (IsAvail(fLaResMax) && resistorType != 5 && resistorType != 6) {
            reported = true;
            // The limit depends on the phase: above 90 for a liquid and above 105 otherwise. A
            // value of 95 is therefore reported for a liquid but not for a gas.
            if (fLaResMax > 105 ||
                (fLaResMax > 90 && TEPhase(ListStatus(copy, "Phase")) == phLiquid))
                post(9965, optimization);
        }
        if (fMechDamageOnCavitation) {
            post(956, optimization);
            const QString line = Tr(u"Bitte beachten Sie die Bereiche mit Kavitation und "
                                    u"moeglicher mechanischer Beschaedigung im Diagramm links "
                                    u"unten.");
            text = text.isEmpty() && !fMechDamageOnVelocity ? line : text + u'\r' + line;
            reported = true;
        }
        if (fKvToBigForDNs) {
            post(951, optimization);
            add(Tr(u"Der maximale Durchfluss wird durch die Rohrleitungserweiterung begrenzt!"));
        }
        if (fVDynXTooHigh) {
            post(945, optimization);
            add(Tr(u"Die Durchflussreserve zur Regelung von Q,max ist zu klein. Die Qualitaet der "
                   u"Regelung ist eingeschraenkt."));
        } else if (fQ1TooHigh) {
            post(949, optimization);
            add(Tr(u"Die Durchflussreserve zur Regelung von Q,max ist zu klein. Bitte waehlen Sie "
                   u"einen groesseren Kvs-Wert."));
        }
        const auto& limits = uReliability::cRiLimits;
        const bool riAvail = IsAvail(fRiMax);
        // The catalogue texts of 991 to 993 name the causes.
        const QString causes = tReliability::BuildRiItemsString(ReliabilityInfo(), 0.1L);
        // Tested from the highest limit downwards, so a value that exceeds all three posts one
        // message and not three.
        if (riAvail && fRiMax > limits[2]) {
            post(993, optimization, {causes});
            add(Tr(u"Bitte beachten Sie die Bereiche mit moeglicher mechanischer Beschaedigung "
                   u"(sehr hoher Ri)."));
        } else if (riAvail && fRiMax > limits[1]) {
            post(992, optimization, {causes});
            add(BasicDecl::rsMidReliabilityIssues());
        } else if (riAvail && fRiMax > limits[0]) {
            post(991, optimization, {causes});
        } else if (!reported) {
            post(990, optimization);
        }
        bool ended = false;
        if (riAvail && fRiMax > limits[0]) {
            const tCisRow& row = fCis->Row(GetCharType(), GetControlQuantity());
            const Extended riLow = row.RiValues[coLowRange].RiValue;
            const Extended riHigh = row.RiValues[coHighRange].RiValue;
            // True if the reliability value of the low range is less than twice that of the high
            // range, or if one of them is missing. Low 0.8 against high 0.5 counts as not above,
            // since 0.8 < 1.0; low 1.2 counts as above.
            const bool lowNotAboveHigh =
                !(IsAvail(riLow) && IsAvail(riHigh)) || riLow < 2 * riHigh;
            if (!useResistors &&
                !BasicProc::IsMultiStage(teCvValveClass(ListStatus(copy, "ValveClass"))) &&
                ListStatus(copy, "FlowState") != fsFlashing && lowNotAboveHigh) {
                post(9994, ItemOf(clone, "UseResistors"));
                ended = true;
            } else {
                // Reached when no resistor is proposed. A different valve is suggested only if the
                // recommended hard class or valve class exceeds what the copy has now.
                const tRiInfos info = ReliabilityInfo();
                if (info.HardClass > copy->RealHardClass() ||
                    ListStatus(copy, "ValveClass") < int32_t(info.ValveClass))
                    post(995, ItemOf(clone, "HardClass"), {ReliabilitySuggestion()});
            }
        }
        if (!ended && !riAvail && Checked(clone, "UseReliability")) {
            TCalcItem* items[2] = {optimization, ItemOf(clone, "RiChar")};
            if (optimization) container->CreateMessage(138, items, {}, CompCalcLink::cNormal);
        }
    }
    if (!Silent && !text.isEmpty()) YRKComCtrls::YRKMessageDlg(text, mtWarning, {mbOK}, 0);
}

void tPQCharacteristics::CalculateCurvePart(Extended aQ2, Extended aQ1, Extended aH2,
                                            Extended aH1) {
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    // The three limits at the end are copied into the refinement here. Points entered on the way
    // may widen the extrema, but the bounds of this run stay fixed.
    const tCurveRefinement refinement{
        [copy](Extended Q, Extended& Kv, Extended& H) { copy->CalculateStrokePos(Q, Kv, H); },
        [this] { InlistApxValues(); },
        [this] { return Canceled(); },
        [this](Extended H2, Extended H1) {
            // The distance is measured in table positions: strokes on 57 and 54 are Wide, while 57
            // and 56 are neighbours and end the halving. If both fall on the same position, it is
            // tried only while no point has reached it.
            const int32_t i2 = IndexOfH(H2), i1 = IndexOfH(H1);
            if (i2 > i1 + 1) return tGap::Wide;
            if (i2 == i1 && !fValidStrokePos[std::size_t(i1)]) return tGap::OnePosition;
            return tGap::None;
        },
        [copy] { return CalcValueOf(copy, "Qm"); },
        fhMax,
        fkvMax,
        fkvMin};
    refinement.Run(aQ2, aQ1, aH2, aH1);
}

// Without a plant curve the table holds the valve's inherent
// characteristic at point X.
void tPQCharacteristics::CalculateStrokeCurves() {
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    TCustomMCM3ControlValves* m = copy->MCMControlValves1();
    auto* step = qobject_cast<TCMControlValves*>(copy->GetCMControlValves(4));
    if (!m || !step || !step->WhatToCalculate()) return;
    TCalcListSwitch* what = step->WhatToCalculate();
    // Switches the step of point X to working from a given Kv. The guard returns it to 0, the
    // state the sweep uses, on every way out of the function.
    what->SetSwitchStatus(1);
    auto back = qScopeGuard([what] { what->SetSwitchStatus(0); });
    // Point X stands at point 1's state: without pressures it would pass
    // no flow at any Kv.
    copy->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            for (const char* name : {"T1", "P1", "p2"})
                if (TCalcParameter* p = Param(copy, (QByteArray(name) + "ApX").constData()))
                    p->SetValue(CalcValueOf(copy, name));
        },
        [&] { copy->EndSetValues(); });
    const auto characteristic =
        teCharacteristicType(m->CharacteristicType()->GetSwitchStatus());
    const Extended kvs = m->kvs()->GetCalcValue();
    const Extended phi0 = m->Phi0()->GetValue();
    const tValveDescription* valve = m->ValveType()->GetValveDescription();
    const bool origin = m->Origin()->GetChecked();
    TCalcParameter* kvX = Param(copy, "kvApX");
    for (int32_t i = 1; i <= 100; ++i) {
        // The position is scaled to the stroke range and passed on as a fraction: with fhMax 80,
        // position 50 means stroke 40 and an argument of 0.4.
        const Extended h = Extended(i) / 100 * fhMax;
        Extended kv = NA();
        try {
            // A stroke for which this fails gets NA(). It is still set on point X, so that
            // InlistValues refuses the point and the previous Kv is not entered a second time.
            kv = tControlValve::CalculateKvByStroke(characteristic, h / 100, kvs, phi0, valve,
                                                    origin);
        } catch (const std::exception&) {
            kv = NA();
        }
        if (kvX) kvX->SetValue(kv);
        InlistApxValues();
    }
}

// ---- inverse curves -------------------------------------------------------------------

namespace {

// Tells CalculateInverse how to turn one column of the table into "stroke over value": which
// column, which value range, and from which end of the stroke to search.
struct tInverseSpec {
    Extended tAStrokePos::*Value;
    Extended Lower, Upper;
    Extended Entry0;
    // True for values that grow with the stroke, as flow and p2 do here. p1 and dp are treated as
    // falling and searched from position 100 downwards.
    bool Upward;
    // Set for the flow, where an invalid position must not end the search. For the pressures the
    // test for an available value is enough.
    bool TestValid;
    // The fall-back neighbour at the first (upward) or last position.
    Extended FallbackValue, FallbackH;
};

// Finds the stroke for each hundredth of the value range. The position i is not reset between the
// steps: v grows with j, so the first fitting position can move in one direction only, and a
// single pass over the table is enough. Steps without a usable pair of positions keep what Clear
// left there, NA().
void CalculateInverse(const tPQCharacteristics::tCurveValuesField& Table,
                      tPQCharacteristics::tHOverQ& Target, const tInverseSpec& S) {
    Target[0] = S.Entry0;
    int32_t i = S.Upward ? 0 : 100;
    for (int32_t j = 1; j <= 100; ++j) {
        // With a range from 2 to 12, step 25 looks for 2 + 25 * 10 / 100 = 4.5.
        const Extended v = S.Lower + j * (S.Upper - S.Lower) / 100;
        const auto fits = [&](int32_t k) {
            const tAStrokePos& pos = Table[std::size_t(k)];
            const Extended value = pos.*S.Value;
            return (!S.TestValid || pos.Valid) && IsAvail(value) && value >= v;
        };
        if (S.Upward) {
            while (i < 100 && !fits(i))
                ++i;
        } else {
            while (i > 0 && !fits(i))
                --i;
        }
        Extended vn = S.FallbackValue, hn = S.FallbackH;
        if (S.Upward && i > 0) {
            int32_t n = i - 1;
            // Invalid positions between the two supports are skipped. The walk ends at 0 without
            // testing that position; an unavailable value there is caught by the check further
            // down.
            while (n >= 1 && !Table[std::size_t(n)].Valid)
                --n;
            vn = Table[std::size_t(n)].*S.Value;
            hn = Table[std::size_t(n)].h;
        } else if (!S.Upward && i < 100) {
            int32_t n = i + 1;
            while (n < 100 && !Table[std::size_t(n)].Valid)
                ++n;
            vn = Table[std::size_t(n)].*S.Value;
            hn = Table[std::size_t(n)].h;
        }
        const Extended vi = Table[std::size_t(i)].*S.Value;
        const Extended hi = Table[std::size_t(i)].h;
        if (!MathUtil::AreAvail({v, vn, hn, vi, hi}) || vi == vn) continue;
        // Linear between the two supports. With value 40 at stroke 30, value 60 at stroke 35 and
        // 45 wanted, f is 0.25 and the stroke 31.25. Equal values were sorted out before, as they
        // would make the divisor zero.
        const Extended f = (v - vn) / (vi - vn);
        const Extended h = hn + f * (hi - hn);
        if (IsAvail(h)) Target[std::size_t(j)] = std::clamp<Extended>(h, 0, 100);
    }
}

} // namespace

// The range starts at 0 and not at the smallest flow of the curve, and entry 0 is stroke 0: the
// closed valve is taken as the zero of the flow.
void tPQCharacteristics::CalculateHOverQ() {
    CalculateInverse(fCurveValuesField, fHOverQ,
                     {&tAStrokePos::qm, 0, fqMax, 0, true, true, 0, 0});
}
void tPQCharacteristics::CalculateHOverP2() {
    CalculateInverse(fCurveValuesField, fHOverP2,
                     {&tAStrokePos::p2, fP2Min, fP2Max, 0, true, false, 0, 0});
}
// p1 is treated as falling with the stroke, so entry 0, its lowest value, belongs to stroke 100.
// The same pair of fP1Min and 100 serves as neighbour as long as the search has not left the last
// position.
void tPQCharacteristics::CalculateHOverP1() {
    CalculateInverse(fCurveValuesField, fHOverP1,
                     {&tAStrokePos::p1, fP1Min, fP1Max, 100, false, false, fP1Min, 100});
}
void tPQCharacteristics::CalculateHOverDP() {
    CalculateInverse(fCurveValuesField, fHOverDP,
                     {&tAStrokePos::dp, fdpMin, fdpMax, 100, false, false, fdpMin, 100});
}

// ---- gains ----------------------------------------------------------------------------

void tPQCharacteristics::CalculateDQDH() {
    // A gain is a slope without units: the change of a quantity as a share of its reference,
    // divided by the change of stroke as a share of hRef. A flow step of 4 at a reference of 200
    // over a stroke step of 1 in 100 gives 0.02 / 0.01 = 2. The slopes compare a position with the
    // one directly before it, so a position after a gap gets none.
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    const auto clearGains = [](tAStrokePos& Pos) {
        for (auto gain : cGains)
            Pos.*gain = NA();
    };
    // Positions 0 and 1 are not given a slope, since the comparison starts at 2, and the loop
    // below ends at 99. These three are cleared so that no old values stay.
    for (int32_t i : {0, 1, 100})
        clearGains(fCurveValuesField[std::size_t(i)]);
    fCurveValuesField[1].vDynX = 1;
    fCurveValuesField[100].qq100 = 100;
    fCurveValuesField[100].vDynX = CalcValueOf(copy, "vDyn");

    Extended qRef = fqMax, hRef = fhMax, p1Ref = fP1Max, p2Ref = fP2Max, dpRef = fdpMax;
    const bool useLimit = Checked(copy, "UsekvLimit");
    if (useLimit) {
        Extended q = NA(), dp = NA(), p2 = NA(), p1 = NA(), h = NA();
        copy->CalculateMaxValues(useLimit, q, dp, p2, p1, h);
        qRef = q;
        hRef = h;
        p1Ref = p1;
        p2Ref = p2;
        dpRef = dp;
        // The pressure references do not fall below the maxima found in the table. RaiseMax cannot
        // replace an NA() start value, because the comparison with it fails, so the explicit
        // fall-backs are needed as well.
        RaiseMax(p1Ref, fP1Max);
        RaiseMax(p2Ref, fP2Max);
        RaiseMax(dpRef, fdpMax);
        if (!IsAvail(p1Ref)) p1Ref = fP1Max;
        if (!IsAvail(p2Ref)) p2Ref = fP2Max;
        if (!IsAvail(dpRef)) dpRef = fdpMax;
    }

    // The onsets of choked flow (A) and of cavitation (B) of a liquid.
    int32_t A = -1, B = -1;
    if (TEPhase(ListStatus(copy, "Phase")) == phLiquid) {
        // Looks for the first valid position where the coefficient and x change their order
        // against the position before. A coefficient of 0.70 with x at 0.68 and then 0.72 gives
        // the second position. The result -1 means that there is no such change.
        const auto onset = [this](Extended tAStrokePos::*Coefficient) {
            for (int32_t i = 1; i <= 99; ++i) {
                const tAStrokePos& pos = fCurveValuesField[std::size_t(i)];
                const tAStrokePos& before = fCurveValuesField[std::size_t(i - 1)];
                if (pos.Valid && (pos.*Coefficient < pos.x) != (before.*Coefficient < before.x))
                    return i;
            }
            return -1;
        };
        A = onset(&tAStrokePos::fl2);
        B = onset(&tAStrokePos::kc);
    }
    // Without an onset of cavitation the blended zone ends three positions after A, limited to the
    // table: A = 40 gives 43, A = 98 gives 100.
    if (B == -1 && A >= 0) B = std::min(100, A + 3);
    Extended* maxima[5] = {&fdQdHMax, &fdQ2dHMax, &fdp1dhMax, &fdp2dhMax, &fddpdhMax};
    const auto raise = [&](const tAStrokePos& Pos) {
        for (int32_t g = 0; g < 5; ++g)
            RaiseMax(*maxima[g], Pos.*cGains[g]);
    };

    for (int32_t i = 0; i <= 99; ++i) {
        tAStrokePos& pos = fCurveValuesField[std::size_t(i)];
        if (!pos.Valid) {
            clearGains(pos);
            continue;
        }
        pos.qq100 = 100 * pos.qm / qRef;
        // The available pressure difference depends on the flow, so the flow has to be set before
        // Getdp0x is asked.
        copy->SetQmx(pos.qm);
        const Extended dp0 = copy->Getdp0x();
        // The share of that difference that falls at the valve: p1 = 10, p2 = 4 and dp0 = 8 give
        // 0.75.
        pos.vDynX = IsAvail(pos.p1) && IsAvail(pos.p2) && IsAvail(dp0) && dp0 > 0
                        ? (pos.p1 - pos.p2) / dp0
                        : NA();
        const tAStrokePos& before = fCurveValuesField[std::size_t(std::max(i - 1, 0))];
        if (i > 1 && before.Valid) {
            try {
                const Extended deltaH = (pos.h - before.h) / hRef;
                // Two positions with the same stroke have no slope. The exception is caught a few
                // lines below, where all five gains of this position are cleared, and the loop
                // goes on.
                if (deltaH == 0) throw EMathError(QStringLiteral("Division by Zero: deltaH"));
                using MathUtil::Quot;
                const auto rel = [&](Extended Difference, Extended Reference) {
                    return std::fabs(Quot(Quot(Difference, Reference), deltaH));
                };
                pos.dqdh = rel(pos.qm - before.qm, qRef);
                // The slope of the squared flow, as d(q * q) = 2 * q * dq. At half the largest
                // flow the factor 2 * 0.5 is 1 and the result equals the flow gain; at full flow
                // it is twice as large.
                pos.dq2dh = rel(2 * Quot(pos.qm, fqMax) * (pos.qm - before.qm), qRef);
                pos.dp1dh = rel(pos.p1 - before.p1, p1Ref);
                // Uses p1 - dp instead of p2, so that the limited difference pressure counts once
                // dpc has taken effect.
                pos.dp2dh = rel((pos.p1 - pos.dp) - (before.p1 - before.dp), p2Ref);
                pos.ddpdh = rel(pos.dp - before.dp, dpRef);
                for (auto gain : cGains)
                    if (!IsAvail(pos.*gain)) pos.*gain = NA();
            } catch (const std::exception&) {
                clearGains(pos);
            }
        }
        // The positions from A - 3 to B are kept out of the maxima, because their slopes jump at
        // the onset. The blending below enters its smoothed values instead.
        if (A == -1 || i < A - 3 || i > B) raise(pos);
    }

    // Over the onset of choked flow the gains are blended between the
    // positions before and after it.
    if (A > 5 && A - 3 <= B) {
        // The lower support is the last position before the zone. With A above 5 it is position 2
        // or higher, the first that can have a gain.
        const tAStrokePos& lo = fCurveValuesField[std::size_t(A - 4)];
        const tAStrokePos& hi = fCurveValuesField[std::size_t(std::min(B, 100))];
        if (lo.Valid && hi.Valid) {
            // The weights move from the lower to the upper support. With A = 40 and B = 43,
            // position 37 takes 7/8 of lo and 1/8 of hi, and position 43 the reverse. The two
            // weights add up to B - A + 5 for every c, so the divisor fits throughout.
            for (int32_t c = A - 3; c <= B && c <= 100; ++c) {
                tAStrokePos& pos = fCurveValuesField[std::size_t(c)];
                for (auto gain : cGains) {
                    const Extended gLo = lo.*gain, gHi = hi.*gain;
                    if (IsAvail(gLo) && IsAvail(gHi))
                        pos.*gain = ((B - c + 1) * gLo + (c - A + 4) * gHi) / (B - A + 5);
                }
                raise(pos);
            }
        }
    }
}

// ---- gaps -----------------------------------------------------------------------------

// Gaps between two valid positions take values interpolated by position;
// a gap with a valid neighbour on one side only stays open.
void tPQCharacteristics::FillOpenPoints() {
    // A position filled in this pass serves as lower support for the next one, and the result is
    // still a straight line. Between position 10 with 100 and position 14 with 140, position 11
    // gets 110 with f = 1/4, and position 12 then gets 110 + 30 / 3 = 120.
    for (int32_t p = 0; p < cPositions; ++p) {
        tAStrokePos& pos = fCurveValuesField[std::size_t(p)];
        if (pos.Valid) continue;
        int32_t q = p;
        while (q > 0 && !fCurveValuesField[std::size_t(q)].Valid)
            --q;
        int32_t r = p;
        while (r < 100 && !fCurveValuesField[std::size_t(r)].Valid)
            ++r;
        const tAStrokePos& lo = fCurveValuesField[std::size_t(q)];
        const tAStrokePos& hi = fCurveValuesField[std::size_t(r)];
        if (!lo.Valid || !hi.Valid) continue;
        // States cannot be interpolated. They are taken over when both neighbours agree and
        // otherwise set to 0 or false.
        pos.FlowState = hi.FlowState == lo.FlowState ? hi.FlowState : 0;
        pos.FlowStateRes = hi.FlowStateRes == lo.FlowStateRes ? hi.FlowStateRes : 0;
        pos.FlowType = hi.FlowType == lo.FlowType ? hi.FlowType : 0;
        pos.MechDamage = hi.MechDamage == lo.MechDamage ? hi.MechDamage : false;
        const Extended f = Extended(p - q) / Extended(r - q);
        const auto lerp = [f](Extended a, Extended b) {
            return IsAvail(a) && IsAvail(b) ? a + (b - a) * f : NA();
        };
        pos.RiInfo.RiValue = lerp(lo.RiInfo.RiValue, hi.RiInfo.RiValue);
        for (std::size_t k = 0; k < cRiRangeCount; ++k) {
            const tRiItem& a = lo.RiInfo.RiItems.Items[k];
            const tRiItem& b = hi.RiInfo.RiItems.Items[k];
            tRiItem& item = pos.RiInfo.RiItems.Items[k];
            item.Active = a.Active && b.Active;
            item.Value = item.Active ? a.Value + (b.Value - a.Value) * f : 0;
            item.Amount = item.Active ? a.Amount + (b.Amount - a.Amount) * f : 0;
        }
        // The classes are taken together from one neighbour, the one with the higher valve class,
        // so that they still belong to one another.
        const tAStrokePos& classes = lo.RiInfo.ValveClass > hi.RiInfo.ValveClass ? lo : hi;
        pos.RiInfo.ValveClass = classes.RiInfo.ValveClass;
        pos.RiInfo.SC = classes.RiInfo.SC;
        pos.RiInfo.HardClass = classes.RiInfo.HardClass;
        // The stroke follows from the position itself. The loop below therefore starts at field 1,
        // because field 0 is h.
        pos.h = p * fhMax / 100;
        for (int32_t k = 1; k < tAStrokePos::cFieldCount; ++k)
            pos.Field(k) = lerp(lo.Field(k), hi.Field(k));
        pos.Valid = true;
    }
}

// ---- controllability ------------------------------------------------------------------

void tPQCharacteristics::CalculateControlability() {
    // Fills the rows of the copy's present characteristic type only. The other types stay empty
    // until CalculateAllCis runs.
    const teCharacteristicType c = GetCharType();
    tCisRow& flow = fCis->Row(c, cqNA);
    tCisRow& flowBounds = fCis->Row(c, cqQmPropDp);
    flowBounds.Full1 = flowBounds.Full2 = NA();
    CalculateControlability2(flow.CiValues[coFullRange], flow.RiValues[coFullRange], coFullRange,
                             cqQmPropDp, flowBounds.Full1, flowBounds.Full2);
    CalculateControlability2(flow.CiValues[coHighRange], flow.RiValues[coHighRange], coHighRange,
                             cqQmPropDp, flowBounds.High1, flowBounds.High2);
    CalculateControlability2(flow.CiValues[coLowRange], flow.RiValues[coLowRange], coLowRange,
                             cqQmPropDp, flowBounds.Low1, flowBounds.Low2);
    CalculateControlability2(flow.CiValues[coWorkRange], flow.RiValues[coWorkRange], coWorkRange,
                             cqQmPropDp, flowBounds.Work1, flowBounds.Work2);
    const int32_t type = ListStatus(fSCMCopy.get(), "CharacteristicType");
    TCustomCalcMultiSwitch* typeItem = MultiOf(fSCMCopy.get(), "CharacteristicType");
    for (int32_t q = cqQmPropDp; q <= cqDP; ++q) {
        const auto quantity = tControlQuantity(q);
        tCisRow& row = fCis->Row(c, quantity);
        // Types above 2 share one slot, so the display text records which of them the row was
        // calculated for. For the first three types the name stays empty.
        row.Name = type > 2 && typeItem ? typeItem->GetDisplayText() : QString();
        CalculateControlability2(row.CiValues[coFullRange], row.RiValues[coFullRange],
                                 coFullRange, quantity, row.Full1, row.Full2);
        CalculateControlability2(row.CiValues[coHighRange], row.RiValues[coHighRange],
                                 coHighRange, quantity, row.High1, row.High2);
        CalculateControlability2(row.CiValues[coLowRange], row.RiValues[coLowRange], coLowRange,
                                 quantity, row.Low1, row.Low2);
        CalculateControlability2(row.CiValues[coWorkRange], row.RiValues[coWorkRange],
                                 coWorkRange, quantity, row.Work1, row.Work2);
    }
}

// Gives the place of a position within the range of a quantity as a whole percentage. With p1 = 8
// in a range from 5 to 10 the result is 60. If the range has no width, the position itself is
// returned, which avoids a division by zero.
Extended tPQCharacteristics::PercentOf(int32_t m, tControlQuantity Quantity) const {
    const int32_t k = std::clamp(m, 0, 100);
    const tAStrokePos& pos = fCurveValuesField[std::size_t(k)];
    Extended v = pos.qm, lo = 0, hi = fqMax;
    switch (Quantity) {
    case cqP1: v = pos.p1, lo = fP1Min, hi = fP1Max; break;
    case cqP2: v = pos.p2, lo = fP2Min, hi = fP2Max; break;
    case cqDP: v = pos.dp, lo = fdpMin, hi = fdpMax; break;
    default: break;
    }
    if (hi == lo) return k;
    if (!MathUtil::AreAvail({v, lo, hi})) return NA();
    return std::clamp(RoundEven(100 * (v - lo) / (hi - lo)), 0, 100);
}

// The way back from PercentOf to a stroke, using the inverse curves, which have to be calculated
// first. cibQ reads the flow curve for all quantities, cibH takes the percentage as the stroke,
// and cibX reads the curve of the quantity itself.
Extended tPQCharacteristics::StrokeOfPercent(int32_t j, tControlQuantity Quantity) const {
    const std::size_t k = std::size_t(std::clamp(j, 0, 100));
    switch (teCiBase(ListStatus(fSCMCopy.get(), "CiBase"))) {
    case cibQ: return fHOverQ[k];
    case cibH: return Extended(k);
    case cibX:
        switch (Quantity) {
        case cqQmPropDp:
        case cqQmPropDp2: return fHOverQ[k];
        case cqP1: return fHOverP1[k];
        case cqP2: return fHOverP2[k];
        case cqDP: return fHOverDP[k];
        default: return Extended(k);
        }
    }
    return NA();
}

// Rates one control range. It walks through the range in percent steps, finds the table position
// for each and averages two things: how far the gain lies from the optimal gain, and the
// reliability value. Results are reset first, so a range without usable positions ends with NA().
// Bound1 and Bound2 return the strokes at its ends.
void tPQCharacteristics::CalculateControlability2(Extended& Ci, tRiInfos& RiInfos,
                                                  teControlRange ControlRange,
                                                  tControlQuantity ControlQuantity,
                                                  Extended& Bound1, Extended& Bound2) {
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    Ci = NA();
    if (auto* relii = qobject_cast<tRiOutputParameter*>(ItemOf(copy, "Relii")))
        RiInfos.Liquid = relii->GetRiDescription()->GetLiquid();
    RiInfos.RiValue = NA();
    RiInfos.ValveClass = teCvValveClass(0);
    RiInfos.HardClass = teCvHardClass(0);
    struct tAccumulator {
        bool Active = false;
        Extended SumOfSquares = 0, Sum = 0;
    };
    std::array<tAccumulator, cRiRangeCount> liquid{};
    std::array<tAccumulator, cRigRangeCount> gas{};
    Extended deviation = 0, sumOfSquares = 0;
    int32_t n = 0, m = 0;

    const Extended optGain = CalcValueOf(copy, "OptGain");
    const Extended G0 = IsAvail(optGain) ? optGain : 1;

    // The percent range of the control variable.
    const auto percent = [&](int32_t Shifted, int32_t Unshifted) {
        const Extended p = PercentOf(Shifted, ControlQuantity);
        return IsAvail(p) ? int32_t(p) : Unshifted;
    };
    int32_t lo = 0, hi = 100;
    // p1 and dp fall as the valve opens, so their lower percent half belongs to the large strokes.
    // The high range is therefore 0 to 50 for them and 50 to 100 for the others.
    const bool firstHalfHigh = ControlQuantity == cqP1 || ControlQuantity == cqDP;
    switch (ControlRange) {
    case coWorkRange: {
        // The working range reaches from the last valid operating point to point 1, with five
        // positions added on both sides. Point 3 at position 30 and point 1 at 70 give 25 and 75,
        // which are then turned into percent. For falling quantities that reverses the order,
        // hence the swap at the end.
        const Extended hLast = fNoOfValidOps >= 3 ? fHAp3 : fNoOfValidOps >= 2 ? fHAp2 : fHAp1;
        const int32_t k = IndexOfH(hLast);
        lo = k > 5 ? percent(k - 5, k) : percent(k, k);
        const int32_t k1 = IndexOfH(fHAp1);
        hi = k1 + 5 > 100 ? 100 : percent(k1 + 5, k1);
        if (hi < lo) std::swap(lo, hi);
        break;
    }
    case coHighRange:
        lo = firstHalfHigh ? 0 : 50;
        hi = firstHalfHigh ? 50 : 100;
        break;
    case coLowRange:
        lo = firstHalfHigh ? 50 : 0;
        hi = firstHalfHigh ? 100 : 50;
        break;
    case coFullRange: break;
    }

    Bound1 = StrokeOfPercent(lo, ControlQuantity);
    Bound2 = StrokeOfPercent(hi, ControlQuantity);
    if (Bound2 < Bound1) std::swap(Bound1, Bound2);

    bool cavitation = false, flashing = false;
    const tControlQuantity gainQuantity =
        ControlQuantity == cqQmPropDp2 ? cqNA : ControlQuantity;
    for (int32_t j = lo; j <= hi; ++j) {
        const Extended s = StrokeOfPercent(j, ControlQuantity);
        if (!IsAvail(s)) continue;
        const int32_t k = IndexOfH(s);
        const tAStrokePos& pos = fCurveValuesField[std::size_t(k)];
        Extended g = Gain(k, gainQuantity);
        // A missing gain counts as 5 once the step lies above 9 percent, so gaps in the curve
        // worsen the index. Below that it is simply left out of the average.
        if (!IsAvail(g) && j / 100.0L > 0.09L) g = 5;
        if (IsCavitation(pos.FlowState)) cavitation = true;
        if (pos.FlowState == fsFlashing) flashing = true;
        if (IsAvail(g) && g > 0) {
            ++n;
            // Too much and too little gain weigh the same: with an optimal gain of 1, both 2 and
            // 0.5 add 1, and a gain of 1 adds nothing.
            deviation += g <= G0 ? G0 / g - 1 : g / G0 - 1;
        }
        const Extended ri = pos.RiInfo.RiValue;
        if (!IsAvail(ri)) continue;
        ++m;
        sumOfSquares += ri * ri;
        // The liquid list starts at entry 1 and the gas list at entry 0. The two calls of average
        // at the end pass the same start values, so these have to change together.
        for (std::size_t item = 1; item < cRiRangeCount; ++item) {
            const tRiItem& source = pos.RiInfo.RiItems.Items[item];
            if (!source.Active) continue;
            liquid[item].Active = true;
            liquid[item].SumOfSquares += (ri * source.Amount) * (ri * source.Amount);
            liquid[item].Sum += source.Amount;
        }
        for (std::size_t item = 0; item < cRigRangeCount; ++item) {
            const tRiItem& source = pos.RiInfo.RigItems.Items[item];
            if (!source.Active) continue;
            gas[item].Active = true;
            gas[item].SumOfSquares += (ri * source.Amount) * (ri * source.Amount);
            gas[item].Sum += source.Amount;
        }
        // The range gets the highest class found at one of its positions, since a single valve has
        // to serve them all.
        RiInfos.HardClass = std::max(RiInfos.HardClass, pos.RiInfo.HardClass);
        RiInfos.ValveClass = std::max(RiInfos.ValveClass, pos.RiInfo.ValveClass);
    }
    RiInfos.Flashing = flashing && !cavitation;
    // A range whose every gain equals the optimal gain controls perfectly:
    // its index is 0, not missing.
    if (n > 0) Ci = deviation / n;
    if (m == 0) return;
    RiInfos.RiValue = std::sqrt(sumOfSquares / m);
    // Very small values are reported as 0. The return also keeps average from dividing by a
    // reliability value of zero.
    if (RiInfos.RiValue < 0.01L) {
        RiInfos.RiValue = 0;
        return;
    }
    // Sets the share of each cause in two passes. First comes the root mean square over all m
    // positions, so a cause that occurs rarely weighs less. Then the values are scaled to add up
    // to RiValue: 0.3 and 0.1 with a RiValue of 0.8 become 0.6 and 0.2, with the amounts 0.75 and
    // 0.25.
    const auto average = [&](auto& Accumulators, auto& Items, std::size_t First) {
        Extended total = 0;
        for (std::size_t k = First; k < Accumulators.size(); ++k) {
            tRiItem& item = Items.Items[k];
            if (Accumulators[k].Active && Accumulators[k].Sum != 0) {
                item.Active = true;
                item.Value = std::sqrt(Accumulators[k].SumOfSquares / m);
                if (item.Value < 0.01L) item.Value = 0;
            } else {
                item.Active = false;
                item.Value = 0;
            }
            total += item.Value;
        }
        if (!(total > 0)) return;
        for (std::size_t k = First; k < Accumulators.size(); ++k) {
            tRiItem& item = Items.Items[k];
            if (!item.Active) continue;
            item.Value = item.Value * RiInfos.RiValue / total;
            item.Amount = item.Value / RiInfos.RiValue;
            if (item.Amount < 0.01L) item.Amount = 0;
        }
    };
    average(liquid, RiInfos.RiItems, 1);
    average(gas, RiInfos.RigItems, 0);
}

// Finds how far the stroke can move from AH before the gain leaves a window around the gain at AH.
// With a loop gain ratio of 4 the root is 2, and a gain of 1.2 allows 0.6 to 2.4. The call also
// sets the shared gain limits to the root and twice the root, which later comparisons rely on.
void tPQCharacteristics::GetControlRangeH(Extended& LeftH, Extended& RightH, Extended& LeftQ,
                                          Extended& RightQ, Extended& LeftExtH,
                                          Extended& RightExtH, Extended& LeftExtQ,
                                          Extended& RightExtQ, Extended AH) {
    const Extended gMax = MaxGain();
    const Extended ratio = CalcValueOf(fSCMCopy.get(), "LoopGainRatio");
    const Extended r = IsAvail(ratio) ? ratio : 4;
    const Extended root = MathUtil::Radi(r);
    UPQCharacteristics::SetGainLimits(root, 2 * root);
    const int32_t j0 = IndexOfH(AH);
    const Extended g0 = Gain(j0);
    Extended low = g0 / root, high = g0 * root;
    // If the curve's largest gain does not reach the top of the window, the window is laid down
    // from that maximum. With a maximum of 2, a gain of 1.2 and ratio 4 it becomes 0.5 to 2
    // instead of 0.6 to 2.4.
    if (gMax < root * g0) {
        low = gMax / r;
        high = gMax;
    }
    const auto valid = [this](int32_t i) { return fCurveValuesField[std::size_t(i)].Valid; };
    const auto inside = [&](int32_t i) {
        const Extended g = Gain(i);
        return IsAvail(g) && g >= low && g <= high;
    };
    int32_t left = j0;
    // The walk passes over invalid positions and stops at the first valid one outside the window,
    // or at position 1. The loop after it goes back towards AH if it ended on an invalid position.
    // The right side works in the same way up to 100.
    while (left > 1 && (!valid(left) || inside(left)))
        --left;
    while (!valid(left) && left < j0)
        ++left;
    int32_t right = j0;
    while (right < 100 && (!valid(right) || inside(right)))
        ++right;
    while (!valid(right) && right > j0)
        --right;
    const tAStrokePos& l = fCurveValuesField[std::size_t(left)];
    const tAStrokePos& rr = fCurveValuesField[std::size_t(right)];
    LeftH = l.h;
    LeftQ = l.qm;
    RightH = rr.h;
    RightQ = rr.qm;
    // The extended range goes on while the gain stays below the mean of
    // the gain at the bound and the gain at AH.
    int32_t k = IndexOfH(LeftH);
    const Extended gLeft = Gain(k);
    // With a gain of 2.4 at the bound and 1.2 at AH, further positions join while their gain is at
    // most 1.8. An invalid neighbour ends the walk.
    while (IsAvail(Gain(k)) && k > 1 && valid(k - 1) && Gain(k - 1) <= (gLeft + g0) / 2)
        --k;
    LeftExtH = fCurveValuesField[std::size_t(k)].h;
    LeftExtQ = fCurveValuesField[std::size_t(k)].qm;
    k = IndexOfH(RightH);
    const Extended gRight = Gain(k);
    while (IsAvail(Gain(k)) && k < 100 && valid(k + 1) && Gain(k + 1) <= (gRight + g0) / 2)
        ++k;
    RightExtH = fCurveValuesField[std::size_t(k)].h;
    RightExtQ = fCurveValuesField[std::size_t(k)].qm;
}

// Looks for the stroke at which the controller is best tuned. All strokes from 100 down to 1 are
// tried as centre of a control range, and those with the widest flow range that still holds point
// 1 form the span from low to high. Within it the smallest gain decides. The result tells whether
// the flows of the valid operating points lie in the control range of the stroke found.
bool tPQCharacteristics::CheckOpsControl() {
    fOptControlH = fMinControlH = fMaxControlH = NA();
    Extended W = 0;
    int32_t low = 0, high = 0;
    bool plateau = false;
    Extended B = NA();
    int32_t o = -1;
    Extended leftH, rightH, leftQ, rightQ, leftExtH, rightExtH, leftExtQ, rightExtQ;
    const Extended hAp1 = HAp1();
    for (int32_t a = 100; a >= 1; --a) {
        const Extended AH = a / 100.0L * fhMax;
        GetControlRangeH(leftH, rightH, leftQ, rightQ, leftExtH, rightExtH, leftExtQ, rightExtQ,
                         AH);
        if (!IsAvail(rightExtQ) || !IsAvail(leftExtQ)) continue;
        const Extended w = rightQ - leftQ;
        // Point 1 may lie up to 5 above the right end: a stroke of 62 still goes with a range that
        // ends at 57. A centre that fails the test also ends the current run of equal widths.
        if (!(leftExtH <= hAp1 && hAp1 - 5 <= rightExtH)) {
            plateau = false;
            continue;
        }
        // A clearly wider range starts a new run. As a counts downwards, high keeps the position
        // where the width was first met, and low follows as long as the widths stay about equal.
        if (W < w && !MathUtil::Equal(W, w, 2)) {
            W = w;
            high = low = a;
            plateau = true;
        }
        if (plateau && MathUtil::Equal(W, w, 1.5L))
            low = a;
        else
            plateau = false;
    }
    const auto hAt = [this](int32_t i) { return fCurveValuesField[std::size_t(i)].h; };
    fMinControlH = hAt(low);
    fMaxControlH = hAt(high);
    fOptControlH = hAt(low);
    for (int32_t e = high; e >= low; --e) {
        const Extended g = Gain(e);
        if (!IsAvail(g)) continue;
        const Extended AH = e / 100.0L * fhMax;
        // The first available gain is taken as it is. After that a gain below 70 percent of the
        // best so far wins outright; with a best gain of 2 that means below 1.4.
        bool take = !IsAvail(B) || g < 0.7L * B;
        if (!take && (g < B || MathUtil::Equal(g, B, 1.5L))) {
            // For gains that are smaller or about equal, the stroke nearer to point 1 wins. The
            // exception is a step from above 2.5 to below 2, which is taken whatever the distance.
            if (B <= 2.5L || g >= 2)
                take = std::fabs(hAp1 - AH) < std::fabs(hAp1 - fOptControlH);
            else
                take = true;
        }
        if (take) {
            B = g;
            fOptControlH = hAt(e);
            o = e;
        }
    }
    const auto rising = [this](int32_t i) {
        return i > 0 && i < 100 && Gain(i - 1) < Gain(i) && Gain(i) < Gain(i + 1);
    };
    const auto falling = [this](int32_t i) {
        return i > 0 && i < 100 && Gain(i - 1) > Gain(i) && Gain(i) > Gain(i + 1);
    };
    // If the choice sits on the lower edge of the span and the gain still rises there, it moves
    // one or two positions inwards. With low 30 and high 60 it goes to 32; with high 34 it stops
    // at 31 to keep its distance from the other edge. The block after it does the same from the
    // upper edge when the gain falls.
    if (o >= 0 && o == low && o < high - 3 && rising(o)) {
        ++o;
        if (o < high - 3) ++o;
        fOptControlH = hAt(o);
    }
    if (o >= 0 && o == high && low + 3 < o && falling(o)) {
        --o;
        if (o > low + 3) --o;
        fOptControlH = hAt(o);
    }
    if (o < 0) return false;
    fOpsNotTuningPoint = Gain(o) > UPQCharacteristics::GainLimit();
    // The loop above left the ranges of the last stroke it tried in these variables. They have to
    // be calculated again for the chosen stroke before the flows are compared.
    GetControlRangeH(leftH, rightH, leftQ, rightQ, leftExtH, rightExtH, leftExtQ, rightExtQ,
                     fOptControlH);
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    const Extended q1 = CalcValueOf(copy, "Qm");
    bool result = leftExtQ <= q1 && q1 <= rightQ;
    if (fNoOfValidOps > 1) {
        const Extended q2 = CalcValueOf(copy, "QmAp2");
        result = result && leftExtQ <= q2 && q2 <= rightExtQ;
    }
    if (fNoOfValidOps > 2) {
        const Extended q3 = CalcValueOf(copy, "QmAp3");
        result = result && leftExtQ <= q3 && q3 <= rightExtQ;
    }
    return result;
}

// Adds the indexes of the other standard characteristics, so that they can be compared with the
// present one. The copy is switched from type to type, a temporary characteristic calculates its
// curves, and the row of that type is taken over. The copy is brought back to its earlier state at
// the end.
bool tPQCharacteristics::CalculateAllCis() {
    if (UpToDate() && fCis->UptoDate()) return true;
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    if (!copy) return false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const QString comparison = Tr(u"Kennlinienvergleich");
    const QString identifier = copy->Identifier() ? copy->Identifier()->GetText() : QString();
    bool result = true;
    copy->TakeSnapShot();
    const UPQCharacteristics::TQMaxState qMaxState = UPQCharacteristics::TQMaxState::Of(copy);
    const bool checkOutput = CompCalcLink::CheckOutputParameter;
    CompCalcLink::CheckOutputParameter = false;
    // The temporary object treats the copy as its original document: it clones it again and writes
    // RiChar, Ci and hTP into it. Restoring the snapshot removes these traces.
    auto temporary = std::make_unique<tPQCharacteristics>();
    // Runs on every return from here on, cancellation included. The snapshot is restored before
    // the marks are applied, so that the restoring cannot change them again.
    const auto finish = qScopeGuard([&] {
        if (progress.Visible()) progress.Close();
        CompCalcLink::CheckOutputParameter = checkOutput;
        copy->RestoreFromSnapShot();
        qMaxState.ApplyTo(copy);
        SetUpToDate(result);
        fCis->SetIsUptoDate(result);
    });
    progress.SetCaption(identifier + QStringLiteral(" - ") + comparison);
    progress.Show();
    progress.Reset(true, QString());
    TCustomCalcMultiSwitch* typeItem = MultiOf(copy, "CharacteristicType");
    const int32_t a = typeItem ? typeItem->GetSwitchStatus() : 0;
    const auto compute = [&](teCharacteristicType t) {
        if (progress.Canceled()) {
            result = false;
            return;
        }
        // A characteristic that comes from the valve database is first opened for changes and
        // marked as modified; only then is the type switched.
        if (typeItem->GetInputState() == isDataBase) {
            SetSwitch(copy, "ValveCanBeModified", true);
            typeItem->SetModified(true);
        }
        typeItem->SetSwitchStatus(t);
        progress.SetCaption(identifier);
        progress.Reset(true, comparison + QStringLiteral(": ") + typeItem->GetDisplayText());
        if (!progress.Canceled()) {
            // The largest and smallest flow belong to the characteristic, so both are calculated
            // again for the new type. The temporary's sweep starts from these two values.
            copy->CalculateQMax(false);
            progress.SetProgress(0.025L);
            copy->CalculateQmin();
            progress.SetProgress(0.05L);
        }
        if (progress.Canceled()) {
            result = false;
            fCis->Clear(t);
            return;
        }
        if (temporary->Init(copy)) {
            temporary->CalculateCurves(typeItem->GetDisplayText(), true);
            // A cancelled sweep may have filled a part of the row. It is cleared and not taken
            // over, and result stops the remaining types.
            if (temporary->fCanceled) {
                result = false;
                fCis->Clear(t);
                return;
            }
            fCis->Assign(temporary->Cis(), t);
        } else {
            if (temporary->fCanceled) result = false;
            fCis->Clear(t);
        }
    };
    if (!typeItem) return false;
    // The present type is skipped, because CalculateCurves has already filled its row. A type
    // above ctModified_eq occupies the same slot as that one, hence the comparison with < in the
    // third line.
    if (a != ctEqualPercentage && result) compute(ctEqualPercentage);
    if (a != ctLinear && result) compute(ctLinear);
    if (a < ctModified_eq && result) compute(ctModified_eq);
    return result;
}

void tPQCharacteristics::AssignCharValues() {
    TCustomSCM3ControlValves* doc = fSCMOriginal;
    if (!doc) return;
    // The results are plain values: they start no calculation of the document.
    QScopedValueRollback<bool> check(CompCalcLink::CheckOutputParameter, false);
    const tRiInfos info = ReliabilityInfo();
    if (auto* riChar = qobject_cast<tRiOutputParameter*>(ItemOf(doc, "RiChar"))) {
        riChar->GetRiDescription()->SetRiInfo(info);
        riChar->SetValue(info.RiValue);
        riChar->AssignComments(tReliability::BuildRiItemsString(info) + u'\r' +
                               FQCaptions::rsEmpfVentilklasse() + QStringLiteral(": ") +
                               ReliabilitySuggestion());
    }
    if (TCalcParameter* ci = Param(doc, "Ci")) ci->SetValue(ControlabilityIndexR());
    if (TCalcParameter* hTP = Param(doc, "hTP")) hTP->SetValue(fOptControlH);
    if (TCustomMCM3ControlValves* m = doc->MCMControlValves1()) m->SetCharacteristicsOutDated(false);
}

// Calculates nothing: it reads the index for the quantity and range the copy has selected at the
// moment. A range outside the four known ones gives NA().
Extended tPQCharacteristics::ControlabilityIndexR() const {
    try {
        const auto range = teControlRange(ListStatus(fSCMCopy.get(), "ControlRange"));
        if (range > coWorkRange) return NA();
        return fCis->Row(GetCharType(), GetControlQuantity()).CiValues[range];
    } catch (const std::exception&) {
        return NA();
    }
}

// Leaves Target untouched if the range is unknown or the lookup throws. The overload below
// therefore hands over a record that is already empty.
void tPQCharacteristics::ReliabilityInfo(tRiInfos& Target) const {
    try {
        const auto range = teControlRange(ListStatus(fSCMCopy.get(), "ControlRange"));
        if (range > coWorkRange) return;
        Target = fCis->Row(GetCharType(), GetControlQuantity()).RiValues[range];
    } catch (const std::exception&) {
    }
}

tRiInfos tPQCharacteristics::ReliabilityInfo() const {
    tRiInfos info = EmptyRiInfos();
    ReliabilityInfo(info);
    return info;
}

// Builds the text from the valve class, and adds the hard class only from class 2 upwards. Classes
// beyond the end of the enumerations return an empty text and do not index the name arrays.
QString tPQCharacteristics::ReliabilitySuggestion() const {
    try {
        const tRiInfos info = ReliabilityInfo();
        if (info.ValveClass >= BasicDecl::cEnumCount<teCvValveClass> ||
            info.HardClass >= BasicDecl::cEnumCount<teCvHardClass>)
            return {};
        QString text = Tr(BasicDecl::cCvValveClass[info.ValveClass]);
        if (info.HardClass > 1) text += QStringLiteral(", ") + Tr(BasicDecl::cCVHardClass[info.HardClass]);
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

// The smaller of the two strokes that bound the selected range; GetCiRh2 returns the larger.
// CalculateControlability2 has put them in this order.
Extended tPQCharacteristics::GetCiRh1() const {
    const tCisRow& row = fCis->Row(GetCharType(), GetControlQuantity());
    switch (ListStatus(fSCMCopy.get(), "ControlRange")) {
    case coFullRange: return row.Full1;
    case coHighRange: return row.High1;
    case coLowRange: return row.Low1;
    case coWorkRange: return row.Work1;
    default: return NA();
    }
}

Extended tPQCharacteristics::GetCiRh2() const {
    const tCisRow& row = fCis->Row(GetCharType(), GetControlQuantity());
    switch (ListStatus(fSCMCopy.get(), "ControlRange")) {
    case coFullRange: return row.Full2;
    case coHighRange: return row.High2;
    case coLowRange: return row.Low2;
    case coWorkRange: return row.Work2;
    default: return NA();
    }
}

// ---- the curve-part worker -----------------------------------------------------------

tThreadCurvePart::tThreadCurvePart(TCustomSCM3ControlValves* CalcModule,
                                   tPQCharacteristics* PQChart, Extended MinKv, Extended Maxkv,
                                   Extended q1, Extended q2, Extended h1, Extended h2,
                                   Extended maxh)
    : fSCMOriginal(CalcModule), fPQChart(PQChart), fMinKv(MinKv), fMaxkv(Maxkv), fq1(q1), fq2(q2),
      fh1(h1), fh2(h2), fMaxh(maxh) {
    fValidStrokePos.fill(false);
    // Digits and output check are read here, in the creating thread, and set again at the start of
    // run, so that the worker calculates with the same settings.
    fStartDigits = BasicDecl::cDigits();
    fStartCheckOutputParameter = CompCalcLink::CheckOutputParameter;
    if (fSCMOriginal) {
        try {
            TSuperCalcModule* copy = ThreadGraphics::CreateWorkerClone(fSCMOriginal, nullptr);
            fSCMCopy.reset(qobject_cast<TCustomSCM3ControlValves*>(copy));
            if (!fSCMCopy) delete copy;
        } catch (const std::exception&) {
            // Without a copy the worker has nothing to refine.
            fSCMCopy.reset();
        }
    }
    fHadCopy = bool(fSCMCopy);
    if (!fHadCopy)
        fErrorText = QStringLiteral("tThreadCurvePart: no copy of the document to refine");
    // The copy is the worker's until it ends.
    if (fSCMCopy) fSCMCopy->moveToThread(this);
    // The thread starts last, because run reads the members set above. The copy has to be handed
    // over before: Qt lets an object be moved only from the thread it lives in. For the same
    // reason run itself moves the copy back when it ends.
    start();
}

tThreadCurvePart::~tThreadCurvePart() {
    // Makes Canceled return true, so the refinement ends at its next check and not at once. The
    // destructor then has to wait for it.
    requestInterruption();
    if (!isFinished()) {
        // A worker waiting for the main thread would never end otherwise.
        QEventLoop loop;
        // While the worker winds down it may still hand work to this thread, so a local event loop
        // keeps serving it. The state is tested again after connecting: had the thread finished
        // just before, the signal would be missed and the loop would not end.
        connect(this, &QThread::finished, &loop, &QEventLoop::quit);
        if (!isFinished()) loop.exec();
    }
    wait();
}

void tThreadCurvePart::run() {
    BasicDecl::SetCDigits(fStartDigits);
    CompCalcLink::CheckOutputParameter = fStartCheckOutputParameter;
    int32_t result = 0;
    try {
        if (fSCMCopy && fPQChart) {
            PrepareSweep(fSCMCopy.get());
            CalculateCurvePart(fq1, fq2, fh1, fh2);
        }
        result = 1;
    } catch (const std::exception& E) {
        result = 0;
        // A text that is already there stays, so the first failure is the one that is reported.
        if (fErrorText.isEmpty()) fErrorText = ExceptionText(E);
    } catch (...) {
        result = 0;
        if (fErrorText.isEmpty())
            fErrorText = QStringLiteral("tThreadCurvePart: the refinement ended early");
    }
    // The main thread frees the copy with the worker.
    if (fSCMCopy) fSCMCopy->moveToThread(thread());
    fReturnValue = result;
}

// As the sweep's refinement, with the positions compared in stroke units.
void tThreadCurvePart::CalculateCurvePart(Extended q1, Extended q2, Extended h1, Extended h2) {
    // The larger flow and its stroke come first here too, although they are called q1 and h1; this
    // is the order that Run expects.
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    const tCurveRefinement refinement{
        [copy](Extended Q, Extended& Kv, Extended& H) { copy->CalculateStrokePos(Q, Kv, H); },
        [this] { InlistApxValues(); },
        [this] { return Canceled(); },
        [this](Extended H1, Extended H2) {
            // The lower stroke is raised by one position before it is rounded and compared. With a
            // largest stroke of 100, the strokes 57 and 54 compare as 57 and 55 and are Wide. For
            // 57 and 56 both give 57, and that position is tried if no point has reached it yet.
            const int32_t upper = RoundEven(H1);
            const int32_t lower = RoundEven(H2 + fMaxh / 100);
            if (lower < upper) return tGap::Wide;
            if (lower == upper && !fValidStrokePos[std::size_t(std::clamp(upper, 0, 100))])
                return tGap::OnePosition;
            return tGap::None;
        },
        [copy] { return CalcValueOf(copy, "Qm"); },
        fMaxh,
        fMaxkv,
        fMinKv};
    refinement.Run(q1, q2, h1, h2);
}

// The table belongs to the characteristic, so the point is entered through Synchronize and not
// directly from the worker. A failed point is counted and the refinement goes on.
void tThreadCurvePart::InlistApxValues() {
    ThreadGraphics::Synchronize(this, [this] {
        try {
            if (!fApxItems)
                fApxItems = std::make_unique<tPQCharacteristics::tPointItems>(
                    tPQCharacteristics::PointItems(fSCMCopy.get(), 4));
            fPQChart->InlistValues(*fApxItems);
        } catch (const std::exception& E) {
            // The point is left out, and the worker says so.
            ++fFailedPoints;
            if (fErrorText.isEmpty()) fErrorText = ExceptionText(E);
        }
        // Takes over the chart's whole array and not just the new entry, so positions that were
        // reached in another way also count in the next gap test.
        fValidStrokePos = fPQChart->ValidStrokePos();
    });
}

bool tThreadCurvePart::Canceled() {
    // The thread's own interruption is asked first, without involving the main thread. This gives
    // the destructor a quick way to end the worker.
    if (isInterruptionRequested()) return true;
    bool canceled = false;
    ThreadGraphics::Synchronize(this, [&] { canceled = fPQChart->Canceled(); });
    return canceled;
}

// ---- the ruler ------------------------------------------------------------------------

tPQRuler::tPQRuler(tPQCharacteristics* ACharacteristics) : fCharacteristics(ACharacteristics) {}

tPQRuler::~tPQRuler() {
    fCharacteristics = nullptr;
}

void tPQRuler::SetCharacteristics(tPQCharacteristics* Value) {
    fCharacteristics = Value;
}

Extended tPQRuler::MaxH() const {
    return fCharacteristics ? fCharacteristics->Maxh() : NA();
}

// Places the ruler as a table position plus the fraction fx on the way to the next one. With
// strokes equal to the positions, 42.3 gives position 42 and fx 0.3. 42.7 is nearest to 43, whose
// stroke lies above it, so the position steps back to 42 and fx is 0.7. A stroke outside the
// range, or the one already set, changes nothing.
void tPQRuler::SetH(Extended Value) {
    const Extended maxH = MaxH();
    if (!fCharacteristics || !IsAvail(maxH) || Value < 0 || Value > maxH || Value == fh) return;
    fh = Value;
    int32_t a = fCharacteristics->IndexOfH(fh);
    const auto& positions = fCharacteristics->Positions();
    const auto valid = [&positions](int32_t i) {
        return i >= 0 && i < tPQCharacteristics::cPositions && positions[std::size_t(i)].Valid;
    };
    if (!valid(a)) {
        // The mark for "no data here": the getters then return their substitute values, and
        // WriteState empties the clone's state.
        fIndex = -1;
        return;
    }
    fIndex = a;
    int32_t b = a + 1;
    if (positions[std::size_t(a)].h > fh) {
        b = a - 1;
        a = b;
    }
    // Interpolation needs both neighbours. If one is missing, the nearest position found above
    // stays in force, and its values are shown unchanged with fx 0.
    if (valid(b) && valid(a) && a + 1 < tPQCharacteristics::cPositions) {
        fIndex = a;
        const Extended ha = positions[std::size_t(a)].h;
        const Extended span = positions[std::size_t(a + 1)].h - ha;
        // Two positions at one stroke: the lower one holds.
        fx = span != 0 ? MathUtil::Quot(fh - ha, span) : 0;
        if (!IsAvail(fx)) fx = 0;
    } else {
        fx = 0;
    }
}

// Turns a fraction of a quantity's range into a stroke by interpolating between two entries of the
// inverse curve. A fraction of 0.305 lies halfway between entries 30 and 31; with strokes 40 and
// 42 there it gives 41. A fraction of 1 or more is ignored, since it would need an entry after the
// last one.
void tPQRuler::SetHVia(const tPQCharacteristics::tHOverQ& Table, Extended Fraction) {
    if (!fCharacteristics) return;
    const int32_t a = int32_t(std::trunc(Fraction * 100));
    if (a >= 100 || a < 0) return;
    const Extended lo = Table[std::size_t(a)];
    const Extended hi = Table[std::size_t(a + 1)];
    if (!IsAvail(lo) || !IsAvail(hi)) return;
    SetH(lo + (Fraction - Extended(a) / 100) * 100 * (hi - lo));
}

void tPQRuler::SetHViaQ(Extended Fraction) {
    if (fCharacteristics) SetHVia(fCharacteristics->HOverQ(), Fraction);
}
void tPQRuler::SetHViaP2(Extended Fraction) {
    if (fCharacteristics) SetHVia(fCharacteristics->HOverP2(), Fraction);
}
void tPQRuler::SetHViaP1(Extended Fraction) {
    if (fCharacteristics) SetHVia(fCharacteristics->HOverP1(), Fraction);
}
void tPQRuler::SetHViaDP(Extended Fraction) {
    if (fCharacteristics) SetHVia(fCharacteristics->HOverDP(), Fraction);
}

// Missing is returned only when the ruler has no position. An unavailable value in the table is
// passed on as it is. With 10 at the position, 14 at the next one and fx 0.25 the result is 11.
Extended tPQRuler::Interpolated(Extended tAStrokePos::*Field, Extended Missing) const {
    if (!fCharacteristics || fIndex < 0 || fIndex >= tPQCharacteristics::cPositions)
        return Missing;
    const auto& positions = fCharacteristics->Positions();
    const Extended v = positions[std::size_t(fIndex)].*Field;
    if (fx > 0 && IsAvail(v) && fIndex + 1 < tPQCharacteristics::cPositions) {
        // An undefined neighbour gives no slope: the value of the position holds.
        const Extended next = positions[std::size_t(fIndex + 1)].*Field;
        return IsAvail(next) ? v + fx * (next - v) : v;
    }
    return v;
}

// Position 0 has no position before it and thus no slope, so it is left out here.
Extended tPQRuler::Gain(Extended tAStrokePos::*Field) const {
    return fIndex > 0 ? Interpolated(Field, NA()) : NA();
}

Extended tPQRuler::qm() const {
    return Interpolated(&tAStrokePos::qm, 0);
}
Extended tPQRuler::p1() const {
    return Interpolated(&tAStrokePos::p1, 0);
}
Extended tPQRuler::p2() const {
    return Interpolated(&tAStrokePos::p2, 0);
}
Extended tPQRuler::p2Res() const {
    return Interpolated(&tAStrokePos::p2Res, 0);
}
Extended tPQRuler::t1() const {
    return Interpolated(&tAStrokePos::t1, 0);
}
Extended tPQRuler::t2() const {
    return Interpolated(&tAStrokePos::t2, 0);
}
Extended tPQRuler::pv1() const {
    return Interpolated(&tAStrokePos::pv1, 0);
}
Extended tPQRuler::pv2() const {
    return Interpolated(&tAStrokePos::pv2, 0);
}
Extended tPQRuler::Tv1() const {
    return Interpolated(&tAStrokePos::tv1, 0);
}
Extended tPQRuler::phiRel() const {
    return Interpolated(&tAStrokePos::phiRel, 0);
}
// From here on the substitute is NA() and no longer 0. For xFG a 0 is a real result, which
// InlistValues enters for points without flashing or a second phase.
Extended tPQRuler::xFG() const {
    return Interpolated(&tAStrokePos::xFG, NA());
}
Extended tPQRuler::xFG1() const {
    return Interpolated(&tAStrokePos::xFG1, NA());
}
Extended tPQRuler::xFG2L() const {
    return Interpolated(&tAStrokePos::xFG2L, NA());
}
Extended tPQRuler::GetQQ100() const {
    return Interpolated(&tAStrokePos::qq100, NA());
}
Extended tPQRuler::GetVdynX() const {
    return Interpolated(&tAStrokePos::vDynX, NA());
}
Extended tPQRuler::GetDqDh() const {
    return Gain(&tAStrokePos::dqdh);
}
Extended tPQRuler::GetDq2Dh() const {
    return Gain(&tAStrokePos::dq2dh);
}
Extended tPQRuler::GetDp1Dh() const {
    return Gain(&tAStrokePos::dp1dh);
}
Extended tPQRuler::GetDp2Dh() const {
    return Gain(&tAStrokePos::dp2dh);
}
Extended tPQRuler::GetDdpDh() const {
    return Gain(&tAStrokePos::ddpdh);
}
// Repeats the interpolation by hand, because the value lies inside RiInfo and a pointer to a
// member of tAStrokePos cannot reach into it. Position 0 is excluded, as it is for the gains.
Extended tPQRuler::GetRelii() const {
    if (!fCharacteristics || fIndex <= 0 || fIndex >= tPQCharacteristics::cPositions) return NA();
    const auto& positions = fCharacteristics->Positions();
    const Extended v = positions[std::size_t(fIndex)].RiInfo.RiValue;
    if (fx > 0 && IsAvail(v) && fIndex + 1 < tPQCharacteristics::cPositions) {
        const Extended next = positions[std::size_t(fIndex + 1)].RiInfo.RiValue;
        return IsAvail(next) ? v + fx * (next - v) : v;
    }
    return v;
}

namespace {

bool IsUserInput(const TCalcItem* Item) {
    return Item && Item->GetInputState() == isUser;
}

// The copy's item is a user input at one of the valid operating points 1 to 3.
bool UserAtAnyValidOp(TCustomSCM3ControlValves* Copy, const char* Name, int32_t ValidOps) {
    static const char* const suffixes[] = {"", "Ap2", "Ap3"};
    // At least point 1 is examined, even if the count of valid points is 0.
    const int32_t ops = std::clamp(ValidOps, 1, 3);
    for (int32_t op = 0; op < ops; ++op)
        if (IsUserInput(ItemOf(Copy, QLatin1String(Name) + QLatin1String(suffixes[op]))))
            return true;
    return false;
}

bool ValueAvail(TCalcParameter* Param) {
    return Param && IsAvail(Param->GetValue());
}

// An overruled value only where there is one: an empty overrule would stop
// the item from being calculated without giving it a value.
void Overrule(TCalcParameter* Param, Extended Value, bool ByProgram = false) {
    if (Param && IsAvail(Value)) Param->OverruleValue(Value, ByProgram);
}

// Takes an overruled value back, so that the item is calculated again. An item that is not
// overruled is left alone.
void MakeCalculated(TCalcParameter* Param) {
    if (Param && Param->GetOverruled()) Param->SetOverruled(false);
}

void SetPlain(TCalcParameter* Param, Extended Value) {
    if (Param) Param->SetValue(Value);
}

} // namespace

void tPQRuler::DoActualizeValues() {
    TCustomSCM3ControlValves* clone = fCharacteristics ? fCharacteristics->SCMClone() : nullptr;
    TCustomSCM3ControlValves* copy = fCharacteristics ? fCharacteristics->SCMCopy() : nullptr;
    if (!clone || !copy) return;
    clone->SetChangeScreenCursor(false);
    const auto cursorBack = qScopeGuard([clone] { clone->SetChangeScreenCursor(true); });
    clone->BeginSetValues();
    // Tells the finally part whether the bracket still has to be closed. For a liquid, WriteState
    // closes and reopens it on the way; if that closing throws, it must not be closed a second
    // time here.
    bool open = true;
    CompCalcLink::TryFinally([&] { WriteState(clone, copy, open); },
                             [&] {
                                 if (open) clone->EndSetValues();
                             });
}

// Writes the ruler's state into the clone in a fixed order: first flow, temperature and pressures
// as user inputs, then the values that follow from them, then the densities according to the
// phase, and the gains last. The copy is only read; it tells which values came from the user.
void tPQRuler::WriteState(TCustomSCM3ControlValves* Clone, TCustomSCM3ControlValves* Copy,
                          bool& BracketOpen) {
    const auto param = [Clone](const char* Name) { return Param(Clone, Name); };
    const auto copyParam = [Copy](const char* Name) { return Param(Copy, Name); };
    const auto setGains = [&] {
        SetPlain(param("DQDH"), GetDqDh());
        SetPlain(param("dq2dh"), GetDq2Dh());
        SetPlain(param("dp1dh"), GetDp1Dh());
        SetPlain(param("dp2dh"), GetDp2Dh());
        SetPlain(param("ddpdh"), GetDdpDh());
        SetPlain(param("QQ100"), GetQQ100());
        SetPlain(param("VdynX"), GetVdynX());
    };
    // Without data at the ruler the state is emptied and not left at the last position. The gains
    // need no special treatment, as their getters return NA() by themselves.
    if (fIndex < 0) {
        for (const char* name : {"T1", "t2", "Qm", "P1", "p2", "p2Res", "Pv1", "pv2", "PhiRel"})
            SetPlain(param(name), NA());
        setGains();
        return;
    }
    const auto phase = TEPhase(ListStatus(Clone, "Phase"));
    SetListSwitch(Clone, "P2OrDp", 0);
    SetPlain(param("xFG1"), xFG1());
    SetUserValue(Clone, "Qm", qm());
    SetUserValue(Clone, "T1", t1());
    SetUserValue(Clone, "P1", p1());
    SetUserValue(Clone, "p2", p2());
    SetPlain(param("p2Res"), p2Res());

    // A value the copy got from the user stays the ruler's; one it
    // calculated is calculated by the clone as well.
    const int32_t validOps = fCharacteristics->NoOfValidOps();
    const struct {
        const char* Name;
        Extended Value;
        bool ByProgram;
    } followers[] = {{"t2", t2(), false},
                     {"Pv1", pv1(), false},
                     {"pv2", pv2(), true},
                     {"PhiRel", phiRel(), false}};
    for (const auto& f : followers) {
        TCalcParameter* item = param(f.Name);
        // An item is left to the clone only if it already has a value and the user entered none at
        // a valid operating point. Otherwise the interpolated value is set, which also covers
        // items the clone could not calculate.
        if (ValueAvail(item) && !UserAtAnyValidOp(Copy, f.Name, validOps))
            MakeCalculated(item);
        else
            Overrule(item, f.Value, f.ByProgram);
    }
    const auto xFG2LRule = [&] {
        TCalcParameter* item = param("xFG2L");
        // Calculation is tried first: the item is released, and the table value is set only if the
        // copy cannot calculate it or no value comes out. xFGRule follows the same pattern.
        MakeCalculated(item);
        if (!Copy->GetxFG2LCanBeCalculated() || !ValueAvail(item)) Overrule(item, xFG2L());
    };
    const auto xFGRule = [&] {
        TCalcParameter* item = param("xFG");
        MakeCalculated(item);
        if (!Copy->GetxFGCanBeCalculated() || !ValueAvail(item)) Overrule(item, xFG());
    };
    xFG2LRule();
    xFGRule();

    // Gas densities at the ruler's state, from a reference state.
    const auto gasDensity = [](Extended p, Extended t, TCalcParameter* RhoRef,
                               TCalcParameter* PRef, TCalcParameter* TRef) {
        // Without a complete reference state there is no density. Overrule ignores the resulting
        // NA(), so the item then stays as it is.
        if (!RhoRef || !PRef || !TRef) return NA();
        return UBasicCalculation::ApproxDensityOfGas(p, t, RhoRef->GetValue(), PRef->GetValue(),
                                                     TRef->GetValue());
    };
    const auto valueOf = [](TCalcParameter* Item) { return Item ? Item->GetValue() : NA(); };
    auto* mixClone = qobject_cast<TSCMCVMixPhase*>(Clone);
    if ((phase == phMixPhaseV || phase == phMixPhaseG) && mixClone) {
        TCalcParameter* kappa = param("Kappa1V");
        if (!IsUserInput(copyParam("Kappa1V")) && ValueAvail(kappa))
            MakeCalculated(kappa);
        else
            Overrule(kappa, valueOf(copyParam("Kappa1V")));
        // StateOf names the copy's item whose input state decides. The outlet densities rho2L and
        // rho2v follow the inlet items rho1L and Rho1V, so inlet and outlet of a phase are either
        // both set or both calculated.
        const auto userOrCalculated = [&](const char* Name, const char* StateOf, Extended Value) {
            TCalcParameter* item = param(Name);
            if (IsUserInput(copyParam(StateOf)))
                Overrule(item, Value);
            else
                MakeCalculated(item);
        };
        userOrCalculated("rho1L", "rho1L", valueOf(copyParam("rho1L")));
        userOrCalculated("rho2L", "rho1L", valueOf(copyParam("rho2L")));
        userOrCalculated("Rho1V", "Rho1V",
                         gasDensity(valueOf(param("P1")), valueOf(param("T1")),
                                    copyParam("Rho1V"), copyParam("P1"), copyParam("T1")));
        // Takes its reference state from the clone itself, namely the Rho1V, P1 and T1 just
        // written. It therefore has to come after the call for Rho1V.
        userOrCalculated("rho2v", "Rho1V",
                         gasDensity(valueOf(param("p2")), valueOf(param("t2")), param("Rho1V"),
                                    param("P1"), param("T1")));
        userOrCalculated("rho2Lv", "rho2Lv",
                         gasDensity(valueOf(param("p2")), valueOf(param("t2")),
                                    copyParam("rho2Lv"), copyParam("p2"), copyParam("t2")));
        userOrCalculated("rho2Star", "rho2Star",
                         gasDensity(valueOf(param("p2")), valueOf(param("t2")),
                                    copyParam("rho2Star"), copyParam("p2"), copyParam("t2")));
        if (!IsUserInput(copyParam("rho2"))) MakeCalculated(param("rho2"));
        // Applied a second time, because the first call was made before the densities above were
        // settled.
        xFGRule();
    } else if (phase != phLiquid) {
        // A density from the user is converted from the copy's state to the state at the ruler.
        // One that the clone has calculated and that has a value is left alone.
        const auto atRuler = [&](const char* Name, Extended p, Extended t, const char* PRef,
                                 const char* TRef) {
            TCalcParameter* item = param(Name);
            if (IsUserInput(copyParam(Name)) || !ValueAvail(item))
                Overrule(item,
                         gasDensity(p, t, copyParam(Name), copyParam(PRef), copyParam(TRef)));
        };
        atRuler("Rho1", p1(), t1(), "P1", "T1");
        atRuler("rho2", p2(), t2(), "p2", "t2");
        atRuler("rho2Star", p2(), t2(), "p2", "t2");
    } else {
        // The flow state at the ruler decides about the outlet densities.
        BracketOpen = false;
        Clone->EndSetValues();
        Clone->BeginSetValues();
        BracketOpen = true;
        const bool flashing = ListStatus(Clone, "FlowState") == fsFlashing;
        TCalcParameter* rho2 = param("rho2");
        // With flashing the outlet density is calculated even if the user entered one for the
        // document. Without it, a user's value is carried over from the copy.
        if (flashing || (!IsUserInput(copyParam("rho2")) && ValueAvail(rho2)))
            MakeCalculated(rho2);
        else
            Overrule(rho2, valueOf(copyParam("rho2")));
        TCalcParameter* rho2Star = param("rho2Star");
        if (IsUserInput(copyParam("rho2Star")) || !ValueAvail(rho2Star))
            Overrule(rho2Star, gasDensity(p2(), t2(), copyParam("rho2Star"), copyParam("p2"),
                                          copyParam("t2")));
        if (flashing)
            xFGRule();
        else
            SetPlain(param("xFG"), NA());
    }
    setGains();
}
