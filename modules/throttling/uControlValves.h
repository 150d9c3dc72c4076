// The control-valve sizing engine: sizes one control valve (or a valve-like
// restriction) at one operating point for Kv, mass flow, inlet or outlet
// pressure after IEC 60534-2-1 in its Kv form (Kv = qm/√(1000·ρ·Δp)), with the
// valve factors, fittings, expansion factor, flow state and viscous
// correction. Results are calculated when first read after a change.
//
// Units: pressures bar (absolute), pressure drops bar, mass flow kg/h, density
// kg/m³, dynamic viscosity Pa·s, Kv m³/h, sizes mm, temperatures °C, travel,
// Kv/Kvs, phi0 and xPulp in percent. A result that cannot be calculated is
// the undefined value; nothing raises except EDBInterface, when a valve-data
// result is read before a valve description is attached.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ExtendedBits.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

class tValveDescription;
struct trValveDataStore;

// The quantity the engine solves for.
enum teCVCanCalcRest : uint8_t { ccKv, ccQm, ccP1, ccP2, ccNone };

namespace uControlValves {
// Entries of the calculation-target list.
inline constexpr TEnumArray<teCVCanCalcRest, const char16_t*, 5> cCVCanCalcText{
    {u"Kv/Cv", u"qm", u"p1", u"p2", u"-"}};
} // namespace uControlValves

// Declared for the engine's users; the engine itself raises none.
class ECVCalcError : public Exception {
public:
    using Exception::Exception;
};

class tControlValve : public QObject {
public:
    // Numbers of the engine's values in its calculation value set; shared with
    // the engines derived from it.
    // clang-format off
    enum : int32_t {
        ciKv = 1, ciQm = 2, ciP1 = 3, ciP2 = 4, ciDp = 5, ciDpc = 7, ciX = 8, ciFl2_75 = 10,
        ciZy_75 = 11, ciXt_75 = 12, ciPv1 = 13, ciRho1 = 14, ciKappa1 = 15, ciPc = 16,
        ciPhase = 17, ciFlowState = 18, ciCanCalc = 19, ciDpX = 20, ciFd_75 = 21, ciFd = 22,
        ciFl2 = 23, ciZy = 24, ciXt = 25, ciKvs = 26, ciCharacteristicType = 27, ciH = 28,
        ciPhi0 = 29, ciKvsSugg = 30, ciDNV = 31, ciDN1 = 32, ciDN2 = 33, ciFpQm = 34,
        ciZeta1 = 35, ciEZeta = 36, ciRe = 39, ciViscosityNorm = 40, ciEta1 = 41, ciP2nc = 43,
        ciKvKvs = 44, ciXPulp = 45, ciPulpeType = 47, ciSubstanceType = 48, ciFlowType = 49,
        ciFk = 50, ciRho2 = 51, ciLowNoiseDesign = 52, ciValveType = 53, ciLineSize = 54,
        ciCalculatedPhase = 55, ciInwardFlow = 56, ciKc_75 = 57, ciKc = 58, ciTrimType = 59,
        ciDNV1 = 60, ciKcStar = 61, ciFlStar = 62, ciCvr = 63, ciPr = 64, ciDr = 65,
        ciAPSE = 66, ciBSSE = 67, ciSSE = 68, ciPSE = 69, ciSigma = 70, ciSeat = 71,
        ciFd_75c = 72, ciPvl1 = 73, ciXFG1 = 74, ciPv2 = 75, ciIsPhaseCM = 76, ciDH = 77,
        ciUseResistors = 78, ciResistorType = 79, ciIsMinorPhase = 80, ciZ1 = 81, ciRhoX = 82,
        ciRegime = 83, ciXFG = 84, ciOrigin = 85, ciMinDN = 86, ciNStages = 87,
        ciValveClass = 88, ciKvOrH = 89, ciHin = 90, ciXVv1 = 91, ciDNav = 92,
        ciSafetyRelevant = 93, ciKvLimit = 94, ciHLimit = 95, ciKvLimOrHLim = 96,
        ciUseKvLimit = 97,
        // Not a value: its mark falls when a source of Kv changes during a
        // pass of the Kv solve.
        ciKvPassSources = 98
    };
    // clang-format on

    // An engine whose owner is not itself an engine keeps an inner engine for
    // the outlet pressure at the end of cavitation.
    explicit tControlValve(QObject* AOwner = nullptr);
    ~tControlValve() override;

    // --- Operations a derived engine overrides (every access inside the
    // engine goes through them).
    virtual void SetKv(Extended Value);
    virtual void SetPhase(TEPhase Value);
    virtual Extended GetKv();
    virtual Extended GetFl2();
    virtual Extended GetKc();
    virtual Extended GetXT();
    virtual Extended GetZy();
    virtual Extended GetFd();
    virtual Extended GetDNV();
    virtual teRegime GetRegime();
    virtual Extended GetDp();
    virtual Extended GetDpTurbulent();
    virtual Extended GetDpX();
    virtual Extended GetRhoX();
    virtual Extended GetP2();
    virtual TECVFlowState GetFlowState();

    // --- Identity and notification
    // Not owned. Must be set before a valve-data result is read.
    tValveDescription* GetValveDescription() const {
        if (!fInternalValveDescription) [[unlikely]]
            NoValveDescription();
        return fInternalValveDescription;
    }
    void SetValveDescription(tValveDescription* Value) {
        fInternalValveDescription = Value;
        ++fInputEdition;
        ++fEditionBesidesFlow;
        ++fOtherInputsEdition;
    }
    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called with the engine after every effective input change while Active.
    TNotifyEvent OnResultsChange;

    // --- Calculation target
    teCVCanCalcRest GetCanCalc() const { return fCanCalc; }
    void SetCanCalc(teCVCanCalcRest Value);
    // Every value is calculated again on its next read.
    void Reset();
    // Clears the current target (undefined and invalid); nothing for ccNone.
    void ResetCalcTarget();

    // --- Inputs
    void SetKvLimit(Extended Value);
    void Sethin(Extended Value);
    void SethLimit(Extended Value);
    void SetKvS(Extended Value);
    void SetnStages(Extended Value);
    void SetQm(Extended Value);
    void SetP1(Extended Value);
    void SetP2(Extended Value);
    void SetFl2_75(Extended Value);
    void SetKc_75(Extended Value);
    void SetZy_75(Extended Value);
    void SetXt_75(Extended Value);
    void SetFd_75(Extended Value);
    void SetFd_75c(Extended Value);
    void SetFl2func(bool Value);
    void SetKcfunc(bool Value);
    void SetZyfunc(bool Value);
    void SetXtfunc(bool Value);
    void SetFdfunc(bool Value);
    void SetdH(Extended Value);
    void SetLineSize(bool Value);
    void SetPv1(Extended Value);
    void Setpv2(Extended Value);
    void SetxFG(Extended Value);
    void SetxFG1(Extended Value);
    void SetxVv1(Extended Value);
    void SetPvl1(Extended Value);
    void SetPhi0(Extended Value);
    void SetDNV(Extended Value);
    void SetMinDN(Extended Value);
    void SetDNav(Extended Value);
    void SetSeat(Extended Value);
    void SetDNV1(Extended Value);
    void SetDN1(Extended Value);
    void SetDN2(Extended Value);
    void SetXPulp(Extended Value);
    void Setcvr(Extended Value);
    void Setpr(Extended Value);
    void Setdr(Extended Value);
    void SetaPSE(Extended Value);
    void SetbSSE(Extended Value);
    void SetRho1(Extended Value);
    void Setrho2(Extended Value);
    void SetEta1(Extended Value);
    void SetKappa1(Extended Value);
    void Setz1(Extended Value);
    void SetPc(Extended Value);
    void SetSafetyRelevant(bool Value);
    void SetCalculatedPhase(teCalculatedPhase Value);
    void SetPulpeType(TEPulpeType Value);
    void SetSubstanceType(teSubstanceType Value);
    // A teCVValveTypes ordinal, −1 for none; also sets EqValveType.
    void SetValveType(int32_t Value);
    void SetTrimType(int32_t Value);
    void SetInwardFlow(teCvInwardFlow Value);
    void SetCharacteristicType(teCharacteristicType Value);
    void SetViscosityNorm(teCvViscosityNorm Value);
    void SetPhaseCM(bool Value);
    void SetMinorPhase(bool Value);
    void SetOrigin(bool Value);
    void SetLowNoiseDesign(teLowNoiseDesign Value);
    void SetValveClass(teCvValveClass Value);
    void SetKvOrH(teCvKvOrH Value);
    void SetKvLimOrHLim(teCvKvOrH Value);
    void SetRegime(teRegime Value);
    void SetResistorType(teResistorType Value);
    void SetUseKvLimit(bool Value);
    void SetUseResistors(bool Value);
    // Stores without notification.
    void SetEstimatePc(bool Value);
    void SetClearKvIfTooBigForQm(bool Value) { fClearKvIfTooBigForQm = Value; }
    // The outlet-pressure solve leaves Kv as given instead of lifting it to
    // the Kv the flow needs.
    bool SuppressKvLifting = false;

    // The five valve factors the user may overrule: the overrule flag is set
    // to Overruled; with Overruled the value is stored, without it the next
    // read calculates it.
    void SetFl2(Extended NewValue, bool Overruled);
    void SetKc(Extended NewValue, bool Overruled);
    void SetXT(Extended NewValue, bool Overruled);
    void SetZy(Extended NewValue, bool Overruled);
    void SetFd(Extended NewValue, bool Overruled);

    // --- Inputs as stored
    Extended GetKvS() const { return fKvs; }
    Extended GetRho1() const { return frho1; }
    Extended GetRho2() const { return frho2; }
    Extended GetEta1() const { return feta1; }
    Extended GetKappa1() const { return fkappa1; }
    Extended Getz1() const { return fz1; }
    Extended GetPv1() const { return fpv1; }
    Extended GetPvl1() const { return fpvl1; }
    Extended GetPc() const { return fpc; }
    Extended GetxFG() const { return fxFG; }
    Extended GetxFG1() const { return fxFG1; }
    Extended GetDN1() const { return fDN1; }
    Extended GetDN2() const { return fDN2; }
    Extended GetDNV1() const { return fDNV1; }
    TEPhase GetPhase() const { return fPhase; }
    teCalculatedPhase GetCalculatedPhase() const { return fCalculatedPhase; }
    teSubstanceType GetSubstanceType() const { return fSubstanceType; }
    teCvKvOrH GetKvOrH() const { return fKvorH; }
    teCvKvOrH GetKvLimOrHLim() const { return fKvLimorHLim; }
    teCvViscosityNorm GetViscosityNorm() const { return fViscosityNorm; }
    teCvValveClass GetValveClass() const { return fValveClass; }
    int32_t GetValveType() const { return fValveType; }
    int32_t GetTrimType() const { return fTrimType; }
    teCvInwardFlow GetInwardFlow() const { return fInwardFlow; }
    int32_t GetEqValveType() const { return fEqValveType; }
    bool GetLineSize() const { return fLineSize; }
    bool GetSafetyRelevant() const { return fSafetyRelevant; }
    bool GetQmTooHigh() const { return fQmTooHigh; }
    bool GetClearKvIfTooBigForQm() const { return fClearKvIfTooBigForQm; }
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Results
    Extended GetQm();
    Extended GetP1();
    Extended GetDpc();
    Extended GetDpcKc();
    Extended GetDpXc();
    Extended GetXc();
    Extended GetDpLimit();
    Extended GetX();
    TECVFlowType GetFlowType();
    Extended Getfk();
    Extended GetRe();
    Extended GetfrQm();
    Extended GetfpQm();
    Extended GetfPulpQm();
    Extended GetZeta1();
    Extended GetKvRed1();
    Extended GetEZeta();
    Extended GetEKvRed();
    Extended GetFlp2();
    Extended GetXTp();
    Extended GetKcStar();
    Extended GetFlStar();
    Extended GetSigmaV();
    Extended GetSigmaP();
    Extended GetSigmaMr();
    Extended GetPSE();
    Extended GetSSE();
    // Calculated on every read: 1/zy, 1/Kc*, 1/FL*², 1/x.
    Extended GetSigmaI();
    Extended GetSigmaId();
    Extended GetSigmaCh();
    Extended GetSigma();
    // Outlet pressure at which the flow no longer cavitates; calculated on
    // every read.
    Extended GetP2nc();
    // The entered number of stages, else 2 for a multi-stage valve class, else 1.
    int32_t GetnStages() const;
    // pv2, else pv1.
    Extended Getpv2() const;

    // --- Travel and characteristic (percent of rated travel, Kv/Kvs in percent)
    // Travel of the operating point: hin when Kv follows the entered travel.
    Extended GetH();
    Extended GetKvLimit();
    Extended GethLimit();
    Extended GetkvsSuggMax();
    Extended GetkvsSuggMin();
    Extended GetKvKvs();
    // Typical valve size (mm) for the Kv and valve type.
    Extended GetDNav();

    // Kv at the relative travel h (0 … 1); undefined when it cannot be
    // worked out. The description is only read for measured characteristics
    // and may then be null (no valve).
    static Extended CalculateKvByStroke(teCharacteristicType CharacteristicType, Extended h,
                                        Extended Kvs, Extended phi0,
                                        const tValveDescription* ValveDescription, bool Origin);
    // Travel in percent for the relative flow coefficient Phi of an inherent
    // characteristic: 100 above 1, never below 0.
    static void CalculateStroke(Extended& h, Extended phi0, Extended Phi,
                                teCharacteristicType CharacteristicType, bool Origin);
    // Travel in percent for Kv, measured characteristics included; raises
    // EDBInterface when the description is null.
    static void CalculateStroke(Extended& h, Extended phi0, Extended Kv, Extended Kvs,
                                teCharacteristicType CharacteristicType,
                                const tValveDescription* ValveDescription, bool Origin);
    // Kvs range for a Kv, 2 significant digits; undefined when the valve of
    // size DNV (mm) is too small for the Kv.
    static void CalculateSuggestedKvs(Extended& KvsSuggMax, Extended& KvsSuggMin, Extended Kv,
                                      Extended DNV, teCharacteristicType CharacteristicType);
    static void CalculateKvKvs(Extended& KvKvs, Extended Kv, Extended Kvs);
    // ValveType is a teCVValveTypes ordinal (−1 for none); at least 15 mm.
    static Extended TypicalValveSize(Extended Kv, int32_t ValveType);

    // --- Flow equations (no instance state). FP is used as min(1, FP).
    static void CalculateKv(Extended& Kv, Extended qm, Extended rhox, Extended dpx, Extended fpQm,
                            Extended frQm, Extended fPulpQm);
    static void CalculateQm(Extended& qm, Extended Kv, Extended rhox, Extended dpx, Extended fpQm,
                            Extended frQm, Extended fPulpQm);
    // ρ = 1000 kg/m³ when rhox is undefined.
    static void CalculateP1(Extended& p1, Extended Kv, Extended rhox, Extended p2, Extended qm,
                            Extended fpQm, Extended frQm, Extended fPulpQm);
    // Effective pressure drop dp (p1·x·Y² for gases) and, for non-turbulent
    // gas flow, the drop the flow would have if turbulent.
    static void PressureDrop(Extended& dp, Extended& dpTurbulent, TEPhase Phase,
                             TECVFlowState FlowState, TECVFlowType FlowType, Extended p1,
                             Extended p2, Extended fk, Extended Re, Extended XT,
                             teCvViscosityNorm ViscosityNorm, bool MinorPhase, int32_t EqValveType,
                             int32_t TrimType, int32_t nStages);
    // Expansion factor Y, its turbulent value and the ratio x limited to fk.
    static void CalculateY(Extended& Y, Extended& YTurbulent, Extended& x, Extended p1, Extended p2,
                           Extended fk, Extended Re, Extended XT, teCvViscosityNorm ViscosityNorm,
                           bool Labyrinth, int32_t nStages);
    // A labyrinth trim: equivalent globe type with trim code ending in 6.
    static bool Labyrinth(int32_t ValveType, int32_t TrimType);
    static void CriticalPressureDrop(Extended& dpc, Extended& dpcKc, Extended& dpXc, Extended& xc,
                                     TEPhase Phase, teCalculatedPhase CalculatedPhase, Extended FL2,
                                     Extended Kc, Extended XT, Extended p1, Extended pv1,
                                     Extended pc, Extended kappa1, Extended pvl1, Extended p2,
                                     Extended xFG1, bool EstimatePc);
    // Correction of a pulp suspension from the stored pulp curves; may set
    // the flow type to ftPlugs or ftUndefined.
    static void CalculatefPulpQm(Extended& fPulpQm, TECVFlowType& FlowType, TEPhase Phase,
                                 teCalculatedPhase CalculatedPhase, TEPulpeType PulpeType,
                                 teSubstanceType SubstanceType, Extended xPulp, Extended dp);
    // (qm/Kv)²·(t1 + 273.15)/(p1·(p1 − p2)).
    static void CalculateFSizing(Extended& fSizing, Extended qm, Extended Kv, Extended t1,
                                 Extended p1, Extended p2);

    // --- Valve coefficients and fittings (no instance state)
    // FL² at the opening and, with fittings, FLP²; fl2 becomes min(1, FLP²/FP²).
    static void Calculatefl2(Extended& fl2, Extended& flp2, Extended fl2_75, Extended Kv,
                             Extended Kvs, Extended FP, Extended DNV, Extended Zeta1,
                             int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow,
                             bool fl2func, const tValveDescription& ValveDescription,
                             bool SafetyRelevant);
    // xT at the opening, with fittings xTP/FP².
    static void Calculatext(Extended& xt, Extended xt_75, Extended Kv, Extended Kvs, Extended FP,
                            Extended DNV, Extended DN1, int32_t EqValveType, int32_t TrimType,
                            teCvInwardFlow InwardFlow, const tValveDescription& ValveDescription,
                            bool xtfunc, bool SafetyRelevant);
    static void Calculatefd(Extended& fd, Extended fd_75, Extended Kv, Extended Kvs,
                            int32_t TrimType, teCvInwardFlow InwardFlow, bool fdfunc,
                            const tValveDescription& ValveDescription, int32_t EqValveType);
    // Kc from its curve, or from Kc at 75 % carried along FL², within the
    // bounds of FL² and zy.
    static void CalculateKc(Extended& Kc, Extended Kc_75, Extended Kv, Extended Kvs, Extended FL2,
                            Extended fl2_75, Extended zy, Extended zy_75, bool Kcfunc,
                            const tValveDescription& ValveDescription);
    // zy (xFz after IEC 60534-8-4) at the opening and the inlet pressure.
    static void CalculatexFz(Extended& zy, Extended zy_75, Extended Kv, Extended Kvs, Extended Fd,
                             Extended fd_75c, Extended FL2, Extended fl2_75, Extended p1,
                             Extended dH, bool zyfunc, int32_t EqValveType, int32_t TrimType,
                             teCvInwardFlow InwardFlow, const tValveDescription& ValveDescription);
    // xFz·(6/p1)^0.125 (reference 6 bar); xFz unchanged without a positive p1.
    static Extended xFzAtP1(Extended xFz, Extended p1);
    static Extended CorrectedModifier(Extended M75, Extended Kv, Extended Kvs);
    static Extended CorrectedModifier7FL2(int32_t EqValveType, const trValveDataStore& ValveData,
                                          teCvInwardFlow InwardFlow, int32_t TrimType, Extended Kvs,
                                          Extended Kv, Extended M75);
    static Extended CorrectedModifier7xFz(int32_t EqValveType, const trValveDataStore& ValveData,
                                          teCvInwardFlow InwardFlow, int32_t TrimType, Extended Kvs,
                                          Extended Kv, Extended M75);
    static void CorrectedModifier7Fd(Extended& xy, Extended x, Extended Kv, Extended Kvs,
                                     int32_t EqValveType, int32_t TrimType,
                                     teCvInwardFlow InwardFlow, const trValveDataStore& ValveData);
    static Extended CorrectedFLModifier(Extended FL2_75, Extended Kv, Extended Kvs);
    static Extended CorrectedFdModifier(Extended Fd75, Extended Kv, Extended Kvs, int32_t ValveType,
                                        bool Flag);
    // ζ1 + ζB1 of the inlet reducer and the Kv of the reducer alone.
    static void Calculatezeta1(Extended& Zeta1, Extended& KvRed1, Extended DNV, Extended DNV1,
                               Extended DN1, bool LineSize);
    // Σζ of both reducers and the Kv of the reducers alone.
    static void CalculateEzeta(Extended& EZeta, Extended& EKvRed, Extended Zeta1, Extended DNV,
                               Extended DN2, bool LineSize, bool UseResistors);
    // Piping geometry factor FP; keeps its value when it cannot be worked out.
    static void CalculatefpQm(Extended& fpQm, Extended DNV, Extended EZeta, Extended Kv,
                              bool LineSize);
    // FL*² of a liquid near its vapour pressure.
    static void CalculateModValveFactor(Extended& FlStar, Extended FL2, Extended p1, Extended pv1,
                                        Extended pvl1, Extended pc);
    static void CalculatePSE(Extended& PSE, Extended p1, Extended pv1, Extended pr, Extended aPSE);
    static void CalculateSSE(Extended& SSE, Extended Kv, Extended DNV, Extended Seat, Extended dr,
                             Extended bSSE);
    // σp, σv and σmr from the valve's σmr curve (liquids only).
    static void CalculateSigmaMRs(Extended& SigmaP, Extended& SigmaV, Extended& SigmaMr,
                                  TEPhase Phase, Extended Kv, Extended Kvs, Extended SSE,
                                  Extended PSE, Extended DNV, Extended DN1, Extended DN2,
                                  bool LineSize, bool UseResistors,
                                  const tValveDescription& ValveDescription);

protected:
    // Whether the engine's getters and setters are the control-valve
    // engine's own, so that the Kv solve may run without them
    // (SolveKvDirectly); a derived engine that answers values of its own
    // says no.
    virtual bool SizesAsControlValve() const { return fKeepsResults; }
    // The digits at which SetKv leaves Kv as it is.
    virtual int32_t KvSetterDigits() const { return BasicDecl::cDigits(); }
    // Outlet pressure for the flow at the given Kv; switches the target to
    // ccKv for the choked check and back to ccP2.
    void CalculateP2(Extended& p2, Extended Kv, Extended rhox, Extended p1, Extended qm,
                     Extended fpQm, Extended frQm, Extended fPulpQm, Extended fk, Extended Re,
                     TECVFlowType FlowType, TECVFlowState FlowState);
    void CalculateP2nc(Extended& p2nc);
    // Notifies once; changes made by the handler notify no one.
    void DoOnResultsChange();

    TCalcSet FCalcSet;

private:
    void SetNumber(Extended& Field, Extended Value, int32_t Item);
    template <class T> void SetSwitch(T& Field, T Value, int32_t Item);
    void SetOverrulable(Extended& Field, const Extended& NewValue, bool Overruled, int32_t Item);
    void InstallRules();
    // The rule of the Reynolds number, which reads the pressure drop under
    // the 1989 edition only (and for the outlet-pressure solve); installed
    // again where that changes.
    void InstallReynoldsRule();
    // The four main quantities past the test of their getter, which every
    // read inside a solve makes and which is kept short for it.
    Extended CalculateKvItem();
    // The Kv solve in double with every pass worked out afresh from the Kv it
    // starts from, for the engine's common cases: the same passes, steps and
    // end as the solve through the items, whose results are those of a pass
    // worked out afresh (the values of the last pass are given to their items
    // at the end). False, with nothing changed, for any other case.
    bool SolveKvDirectly(bool PendingState = false);
    // The flow state pending from the last Kv solve worked out and given to
    // the state's items that stand invalid; false where it no longer stands.
    bool TakePendingState();
    // A liquid's last pass left its flow state to be worked out when read.
    bool fStatePending = false;
    Extended CalculateQmItem();
    Extended CalculateP1Item();
    Extended CalculateP2Item();
    // A value worked out again while a circular read saw its old value: what
    // was calculated from the old value is calculated again. Moved tells
    // whether any value differs at all; whether it changed at the setters'
    // precision (the dear comparison) is asked only then, and only when a
    // dependant could still be made invalid.
    template <class F>
    [[gnu::always_inline]] void Settle(int32_t Item, bool Moved, const F& Changed) {
        if (Moved && FCalcSet.MayInvalidateDependants(Item) && Changed())
            FCalcSet.InvalidateDependants(Item);
    }
    // Settle for one value: moved when its bits differ.
    void SettleValue(int32_t Item, const Extended& Old, const Extended& New);
    // An input was set: no kept result holds (the editions that leave out
    // the flow and Kv move on for the others).
    [[gnu::always_inline]] void NoteInputSet(int32_t Item) {
        ++fInputEdition;
        if (Item != ciQm) ++fEditionBesidesFlow;
        if (Item != ciQm && Item != ciKv) ++fOtherInputsEdition;
    }
    // The memo check of an item that noted fOtherInputsEdition before its
    // reads: while the edition still stands (the reads set no input) and
    // stood when the memo was last kept or held, the key's engine inputs are
    // those kept and Calculated compares the rest; otherwise Whole compares
    // the whole key. Kept records the edition for the next check.
    template <class TCalculated, class TWhole>
    [[gnu::always_inline]] bool HeldSince(uint64_t& Kept, uint64_t Edition,
                                          TCalculated Calculated, TWhole Whole) {
        const bool steady = fKeepsResults && Edition == fOtherInputsEdition;
        const bool held = steady && Kept == Edition ? Calculated() : Whole();
        Kept = steady ? Edition : ~uint64_t(0);
        return held;
    }
    // An input was set: its dependants are invalid, and no kept result holds.
    [[gnu::always_inline]] void InputChanged(int32_t Item) {
        NoteInputSet(Item);
        FCalcSet.HasChanged(Item);
    }
    // A read of Kv or the mass flow that calculates nothing.
    [[gnu::always_inline]] bool KvStands() const { return fSolving[ccKv] || FCalcSet.GetValid(ciKv); }
    [[gnu::always_inline]] bool QmStands() const {
        return fCanCalc != ccQm || FCalcSet.GetValid(ciQm) || fSolving[ccQm];
    }
    // Whether FP, FL², Re and the flow type, invalid, would be worked out
    // again from the values their kept result was worked out from
    // (fFpQmKept), which are still valid or kept themselves and read without
    // a solve; their calculation then gives the kept result again. Take
    // marks valid what that calculation would: the item and the kept items
    // it reads. DNav, a short formula, is worked out again.
    // FP and FL² read no flow: they are kept at fEditionBesidesFlow, which
    // also moves with Kv, and so hold in the first pass after a new flow.
    // The ζ1 and Σζ they read are worked out from inputs alone and cannot
    // change while that edition holds; FP, which FL² reads, is worked out
    // from those and Kv.
    [[gnu::always_inline]] bool FpQmKept() const {
        return fFpQmKept == fEditionBesidesFlow && FCalcSet.GetValid(ciEZeta) && KvStands();
    }
    [[gnu::always_inline]] bool FpQmStands() const { return FCalcSet.GetValid(ciFpQm) || FpQmKept(); }
    [[gnu::always_inline]] bool Fl2Kept() const {
        return fFl2Kept == fEditionBesidesFlow && KvStands() && FpQmStands() &&
               FCalcSet.GetValid(ciZeta1);
    }
    [[gnu::always_inline]] bool Fl2Stands() const {
        return !FCalcSet.GetShouldBecalculated(ciFl2) || Fl2Kept();
    }
    [[gnu::always_inline]] bool ReKept() const {
        return fReKept[0] == fInputEdition && fReKept[1] == fFactorEdition && QmStands() &&
               !FCalcSet.GetShouldBecalculated(ciFd) && Fl2Stands() && KvStands() &&
               FCalcSet.GetValid(ciDNav);
    }
    [[gnu::always_inline]] bool ReStands() const { return FCalcSet.GetValid(ciRe) || ReKept(); }
    [[gnu::always_inline]] bool FlowTypeKept() const {
        return fFlowTypeKept[0] == fInputEdition && fFlowTypeKept[1] == fFactorEdition &&
               ReStands() && KvStands() && Fl2Stands() && FCalcSet.GetValid(ciDNav);
    }
    void TakeFpQm() { FCalcSet.MakeValid(ciFpQm); }
    void TakeFl2() {
        FCalcSet.MakeValid(ciFl2);
        if (!FCalcSet.GetValid(ciFpQm)) TakeFpQm();
    }
    void TakeRe() {
        FCalcSet.MakeValid(ciRe);
        if (FCalcSet.GetShouldBecalculated(ciFl2)) TakeFl2();
    }
    void TakeFlowType() {
        FCalcSet.MakeValid(ciFlowType);
        if (!FCalcSet.GetValid(ciRe)) TakeRe();
        if (FCalcSet.GetShouldBecalculated(ciFl2)) TakeFl2();
    }
    // Both outputs of the shared items, each by its own rule. The items
    // with kept results (FP, FL², Re and the flow type) take one without
    // their calculation (WorkOut…), whose frame (the saved registers and the
    // room for its values) is set up only where it runs.
    void CalculateFl2Item();
    [[gnu::noinline]] void WorkOutFl2(const tValveDescription& d);
    void CalculateXtItem();
    void CalculateFlowStateItem();
    void CalculateCriticalDrops();
    void CalculateFlowTypeItem();
    [[gnu::noinline]] void WorkOutFlowType();
    void CalculateSigmaItem();
    void CalculateKvsSuggItem();
    // The calculations of values read far more often than worked out, out of
    // line so that a read of a valid value stays short.
    [[gnu::noinline]] void CalculateDpItem();
    [[gnu::noinline]] void CalculateFkItem();
    [[gnu::noinline]] void CalculateReItem();
    [[gnu::noinline]] void WorkOutRe();
    [[gnu::noinline]] void CalculateFdItem();
    [[gnu::noinline]] void CalculateZyItem();
    [[gnu::noinline]] void CalculateKcItem();
    [[gnu::noinline]] void CalculateZeta1Item();
    [[gnu::noinline]] void CalculateEZetaItem();
    [[gnu::noinline]] void CalculatefpQmItem();
    [[gnu::noinline]] void WorkOutfpQm();
    [[gnu::noinline]] void CalculateDNavItem();
    bool KvTooBigForDNV(Extended Kv);
    // Raises EDBInterface for a read that needs the valve description.
    [[noreturn]] static void NoValveDescription();
    Extended EffectiveEta1() const;
    // BasicProc::HasMultiPortTrim of the trim, kept for its code.
    bool MultiPortTrim();
    bool MinorPhase() const { return fIsPhaseCM && fIsMinorPhase; }
    tControlValve* InnerEngine();

protected:
    // The state of the engine; engines derived from it work on it directly.
    bool fActive = false;
    tControlValve* fControlValve = nullptr;
    bool fHasInnerEngine = false;
    teCVCanCalcRest fCanCalc = ccNone;
    teCharacteristicType fCharacteristicType = ctEqualPercentage;
    teCvViscosityNorm fViscosityNorm = vnvnEN60534_mod;
    teLowNoiseDesign fLowNoiseDesign = lnNone;
    teCvValveClass fValveClass = vcUndefined;
    teCvKvOrH fKvorH = inKv;
    teCvKvOrH fKvLimorHLim = inKv;
    Extended fqm, fp1;
    Extended fdpc, fdpcKc = 0, fdpXc = 0, fDpLimit = 0, fx = 0, fxc = 0;
    Extended fflp2 = 0, fxtp = 0;
    Extended fdh = 0;
    Extended ffl2_75, fkc_75, fzy_75, fxt_75, ffd_75, ffd_75c;
    bool ffl2func = false, fkcfunc = false, fzyfunc = false, fxtfunc = false, ffdfunc = false;
    Extended fKvs = 0;
    Extended fkvsSuggMax = 0, fkvsSuggMin = 0, fKvKvs = 0;
    Extended fnStages = 0;
    Extended fpv1 = 0, fpv2 = 0, fpvl1 = 0;
    Extended frho1 = 0, frho2 = 0;
    Extended fxFG = 0, fxFG1 = 0, fxVv1 = 0;
    Extended fkappa1 = 0, feta1 = 0, fz1 = 0, fpc = 0;
    Extended fh = 0, fphi0 = 0;
    Extended fDNV1, fDN1, fDN2, fMinDN, fDNav = 0, fSeat = 0;
    Extended ffpQm = 1, ffrQm = 1, fRe;
    Extended fZeta1 = 0, fEZeta = 0, fKvRed1 = 0, fEKvRed = 0;
    Extended fp2nc = 0;
    bool fQmTooHigh = false;
    Extended fxPulp = 0, ffPulpQm = 1;
    Extended fbSSE = 0, faPSE = 0, fpr = 0, fdr = 0, fcvr = 0, fPSE = 0, fSSE = 0;
    Extended fSigmaV = 0, fSigmaP = 0, fSigmaMr = 0;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    TECVFlowType fFlowType = ftUndefined;
    TEPulpeType fPulpeType = ptKraft;
    teSubstanceType fSubstanceType = stWater;
    int32_t fValveType = -1, fTrimType = 0, fEqValveType = 0;
    teCvInwardFlow fInwardFlow = ifOpening;
    bool fLineSize = false;
    teResistorType fResistorType = rtUnknown;
    bool fUseResistors = false;
    tValveDescription* fInternalValveDescription = nullptr;
    bool fClearKvIfTooBigForQm = true, fIsPhaseCM = false, fIsMinorPhase = false;
    bool FOrigin = false, fEstimatePc = false, fSafetyRelevant = false, fUseKvLimit = false;
    TEPhase fPhase = phLiquid;
    teRegime fRegime = reUndef;
    TECVFlowState fFlowState = fsUndefined;
    Extended fkv, fp2, fdp, fdpTurbulent, fdpx = 0, frhox = 0, fhin;
    Extended ffl2, fkc, fzy, fxt, ffd, ffk = 0, fKcStar = 0, fFLStar;
    Extended fDNV, fhLimit = 0, fkvLimit = 0;
    // Earlier values of the running fixed-point solve, kept between solves.
    std::vector<Extended> fHistory;
    // xTP is to be worked out again for the current inputs of its item.
    bool fXtpStale = true;
    // The solves running now, by target.
    bool fSolving[ccNone] = {};
    // The last inputs and results of a pure formula: read again with inputs
    // equal to the bit, it gives the stored results instead of working them
    // out once more (a solve's passes mostly repeat them).
    template <size_t N, size_t M> struct TFormulaMemo {
        std::array<Extended, N> In;
        std::array<Extended, M> Out;
        // An output that is a state or type, kept as its number: taken back
        // from an extended value it would need the rounding mode switched.
        int32_t Code = 0;
        // Switches and small whole numbers among the inputs, packed.
        int64_t Tag = 0;
        bool Held = false;
        // Each input compared in turn where it lies, unrolled: most reads
        // are held.
        template <size_t... I>
        bool SameInputs(const std::array<Extended, N>& in, std::index_sequence<I...>) const {
            return (ExtendedBits::SameBits(in[I], In[I]) && ...);
        }
        bool Holds(const std::array<Extended, N>& in, int64_t tag) const {
            return Held && tag == Tag && SameInputs(in, std::make_index_sequence<N>());
        }
        // Holds for a key whose other inputs are known to stand: only those
        // given are compared.
        template <size_t... I>
        bool HoldsAt(const std::array<Extended, N>& in, int64_t tag,
                     std::index_sequence<I...> which) const {
            return Held && tag == Tag && SameInputs(in, which);
        }
        // The same for inputs compared where they lie, in the order of the
        // key: fields and locals are not copied into a key first, which
        // passes each through the floating-point registers.
        template <class... T> bool HoldsFor(int64_t tag, const T&... in) const {
            static_assert(sizeof...(T) == N);
            std::size_t i = 0;
            return Held && tag == Tag && (ExtendedBits::SameBits(in, In[i++]) && ...);
        }
        // HoldsAt for inputs compared where they lie: those at the places
        // given, the others known to stand.
        template <size_t... I, class... T>
        bool HoldsAtFor(int64_t tag, std::index_sequence<I...>, const T&... in) const {
            static_assert(sizeof...(I) == sizeof...(T));
            return Held && tag == Tag && (ExtendedBits::SameBits(in, In[I]) && ...);
        }
        void Keep(const std::array<Extended, N>& in, int64_t tag,
                  const std::array<Extended, M>& out, int32_t code = 0) {
            In = in;
            Tag = tag;
            Out = out;
            Code = code;
            Held = true;
        }
        // Keep in two steps, the inputs first, for a formula that reads them where
        // they are kept; held once the results are given.
        const std::array<Extended, N>& Take(const std::array<Extended, N>& in, int64_t tag) {
            Held = false;
            In = in;
            Tag = tag;
            return In;
        }
        void Give(const std::array<Extended, M>& out, int32_t code = 0) {
            Out = out;
            Code = code;
            Held = true;
        }
    };
    TFormulaMemo<9, 1> fReMemo;
    TFormulaMemo<6, 1> fFrMemo;
    TFormulaMemo<6, 1> fKvMemo;
    TFormulaMemo<10, 1> fFlowStateMemo;
    TFormulaMemo<8, 4> fCriticalMemo;
    TFormulaMemo<5, 1> fKcMemo;
    // Whether the trim of the code fMultiPortTrimCode is a multi-port one,
    // which zy asks on every pass.
    int32_t fMultiPortTrimCode = 0;
    bool fMultiPortTrim = false;
    // The gas correction of the outlet-pressure solve.
    TFormulaMemo<12, 1> fGasP2Memo;
    // The pressure drop is being worked out.
    bool fCalculatingDp = false;
    // The installed rule of the Reynolds number reads the pressure drop.
    bool fReynoldsReadsDp = false;
    // Kept results. A solve's pass mostly makes FP, FL², Re and the flow
    // type invalid after or while they are worked out, through Kv,
    // whose value stays as the pass read it; their next calculation reads
    // the same values and gives the same result. fInputEdition moves on
    // with every input set (the valve description included) and every
    // calculation of ζ1, Σζ, FP and Kv by travel, fFactorEdition with every
    // calculation of FL², Re, Fd and DNav. Each of the four items keeps the
    // editions after its calculation (fFpQmKept …), or one never reached
    // when a solve ran during it or it read what can change unseen; while
    // they hold, nothing it read has changed.
    uint64_t fInputEdition = 0, fFactorEdition = 0;
    // Moves on with every input set but the mass flow (Kv and the valve
    // description included), with every change of an overrule and with
    // every calculation of Kv by travel: while it holds, every input of zy
    // but FL² and Fd stands, and every input of FP and FL².
    uint64_t fEditionBesidesFlow = 0;
    // zy stands as worked out without a curve or the valve data at the
    // edition and the FL² and Fd kept with it: the first pass of a re-size
    // (a new flow) mostly works it out again from the same values. Only its
    // calculation and an input set (which moves the edition on) change zy.
    uint64_t fZyKept = ~uint64_t(0);
    Extended fZyKeptFl2 = 0, fZyKeptFd = 0;
    // Moves on with every input set but the mass flow and Kv, with the valve
    // description and where the outlet-pressure solve puts p2 back: while it
    // holds, every input of the engine but those two stands.
    uint64_t fOtherInputsEdition = 0;
    // The edition at which the critical drops', the flow state's and Kc's
    // memos were kept or last held: while it holds, their keys' inputs that
    // are inputs of the engine (p1, p2, the vapour pressures, the values at
    // 75 %, ...) stand, and only the calculated ones are compared.
    uint64_t fCriticalKept = ~uint64_t(0), fFlowStateKept = ~uint64_t(0);
    uint64_t fKcKept = ~uint64_t(0);
    // Moves on with every solve begun: a calculation during which one ran
    // may have read a value the solve changed after.
    uint64_t fSolveEdition = 0;
    uint64_t fFpQmKept = ~uint64_t(0), fFl2Kept = ~uint64_t(0);
    uint64_t fReKept[2] = {~uint64_t(0), ~uint64_t(0)};
    uint64_t fFlowTypeKept[2] = {~uint64_t(0), ~uint64_t(0)};
    // Results are kept (see fInputEdition); cleared by an engine whose
    // getters answer values of its own.
    bool fKeepsResults = true;

private:
    // The inputs of SolveKvDirectly in double and what it works out from
    // them alone, kept while fOtherInputsEdition stands.
    struct TDirectInputs;
    std::unique_ptr<TDirectInputs> fDirectInputs;
    // A pass of SolveKvDirectly.
    struct TDirectPass;
    // The values of the last pass of SolveKvDirectly, worked out at the Kv
    // that stands, given to their items.
    void PublishDirectPass(bool Liquid, bool SigmaCurve, double Kv, const TDirectPass& Pass,
                           bool StatePending);
    // The flow state with what it reads (zy, Kc, the critical drops, σ),
    // each to its item; OnlyInvalid leaves the items that stand valid.
    void PublishDirectState(bool Liquid, bool SigmaCurve, const TDirectPass& Pass,
                            bool OnlyInvalid);
};
