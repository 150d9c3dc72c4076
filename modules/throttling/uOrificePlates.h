// The orifice-plate engine: single-hole restriction orifices and multi-hole
// (silencer) plates with values calculated when first read after a change. It
// solves for the bore, the pressure loss, the mass flow or the number of
// bores, with expansion factor, critical flow after ISO 9300 and flow state,
// and expresses the plate in valve terms (FL², xT, xFz, Kv, Fd) with the
// silencer coefficients, the minimum plate thickness and the body and
// nominal size of a silencer. Its formula building blocks are shared with the
// control-valve engine and the flow elements: diameter ratio and discharge
// coefficient, flow equations, the choked pressure drop, the flow state with
// its limiting pressure drop, Reynolds numbers and the viscous correction FR
// of IEC 60534-2-1.
//
// Units: pressures bar (absolute), pressure drops bar, mass flow kg/h,
// diameters mm, dynamic viscosity Pa·s, density kg/m³, Kv m³/h, temperatures
// °C, velocities m/s. A result that cannot be computed is the undefined value;
// nothing here raises.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"
#include "core/framework/UBasicCalculation.h"

#include <QObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>

class tEN13480Description;

// The quantity the orifice engine solves for.
enum tOPDoCalcRest : uint8_t { dcD, dcDp, dcQm, dcN };

namespace uOrificePlates {
inline constexpr TEnumArray<tOPDoCalcRest, const char16_t*, 4> cOPCanCalcText{
    {u"d", u"\u0394\u03d6", u"qm", u"n"}};
} // namespace uOrificePlates

using tWhatToCalc = std::set<uint8_t>;

// Declared for the engine's users; the engine itself raises none.
class EOPCalcError : public Exception {
public:
    using Exception::Exception;
};

class tOrificePlate : public QObject {
public:
    // Numbers of the engine's values in its calculation value set.
    // clang-format off
    enum : int32_t {
        oiD = 0, oiDp = 1, oiQm = 2, oiFl2 = 3, oiXT = 4, oiDpc = 5, oiE = 6, oiFr = 7,
        oiReserved8 = 8, oiKv = 9, oiFkDw = 11, oiP = 12, oiPv = 13, oiRho = 14, oiEta = 15,
        oiKappa = 16, oiPhase = 17, oiDi = 18, oiBoreType = 20, oiAlphaKnown = 21, oiFdV = 22,
        oiT = 23, oiCanCalc = 24, oiXFz = 25, oiDit = 27, oiAlphaLin = 28, oiAlphaLinRes = 29,
        oiDt = 30, oiRe = 31, oiFlowType = 33, oiKvs = 34, oiDw = 35, oiDpMax = 37,
        oiRp02Res = 38, oiRp10Res = 39, oiSMin = 40, oiSMinAct = 41, oiPvl = 42,
        oiUseDpInsteadOfDw = 43, oiUp = 44, oiUo = 45, oiDrainhole = 46, oiDk = 47, oiPc = 48,
        oiTP = 51, oiCf = 52, oiApproach = 53, oiEPlate = 54, oiECyl = 55, oiFlowState = 56,
        oiOPType = 57, oiNBores = 58, oiARes = 59, oiDNRes = 60, oiDNUnit = 61, oiU2 = 62,
        oiRho2 = 63, oiBetaT = 64, oiC = 65, oiCStar = 66, oiZ1 = 67, oiCKnown = 68, oiReD = 69,
        oiFStag = 70, oiDwOrDp = 72, oiD0 = 73, oiAetaL = 74, oiAeta = 75, oiStp = 76, oiRw = 77,
        oiTheoreticaldpc = 78, oiSafetyRelevant = 79, oiEMRes = 80, oiStMaxRes = 81, oiXTV = 82,
        oiTaps = 83, oiRegime = 84, oiLa = 85, oiPVer = 86
    };
    // clang-format on

    explicit tOrificePlate(QObject* AOwner = nullptr);
    ~tOrificePlate() override;

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called with the engine after every effective input change while Active;
    // changes made by the handler notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Plain inputs (stored when they differ within cDigits)
    void SetT(Extended Value);
    void SetP(Extended Value);
    void SetPv(Extended Value);
    void Setpc(Extended Value);
    void Setpvl(Extended Value);
    void SetRho(Extended Value);
    void Setz1(Extended Value);
    void SetRho2(Extended Value);
    void SetEta(Extended Value);
    void SetKappa(Extended Value);
    void SetCStar(Extended Value);
    void Setcf(Extended Value);
    void SetDi(Extended Value);
    void SettP(Extended Value);
    void SetDit(Extended Value);
    void SetAlphaLin(Extended Value);
    void SetAlphaLinRes(Extended Value);
    void SetdpMax(Extended Value);
    void SeteCyl(Extended Value);
    void SetEPlate(Extended Value);
    void SetRp02Res(Extended Value);
    void SetRp10Res(Extended Value);
    void SetEMRes(Extended Value);
    void SetStMaxRes(Extended Value);
    void SetsMin(Extended Value);
    void SetsMinAct(Extended Value);
    void SetRe(Extended Value);
    void SetReD(Extended Value);
    void SetDNRes(Extended Value);
    void SetDNcalc(Extended Value);
    void SetDp(Extended Value);
    void SetDw(Extended Value);
    void SetFkDw(Extended Value);
    void SetQm(Extended Value);
    void SetnBores(Extended Value);
    void SetD(Extended Value);
    void SetDt(Extended Value);
    void SetD0(Extended Value);
    void SetDpc(Extended Value);
    void SetQmc(Extended Value);
    void SetfStag(Extended Value);
    void SetE(Extended Value);
    void SetFr(Extended Value);
    void SetKvs(Extended Value);
    void SetLa(Extended Value);
    void SetPVer(Extended Value);
    void Setdk(Extended Value);
    void SetC(Extended Value);
    // C is derived again from the new α on its next read.
    void SetAlpha(Extended Value);

    // --- Switches
    void SetPhase(TEPhase Value);
    void SetTheoreticaldpc(bool Value);
    void SetBoreType(tOPBoreType Value);
    void SetSafetyRelevant(bool Value);
    void SetDwOrDp(TEDwOrDp Value);
    void SetRegime(teRegime Value);
    void SetCanCalc(tOPDoCalcRest Value);
    void SetAlphaKnown(bool Value);
    void SetCKnown(bool Value);
    void SetDNUnit(int32_t Value);
    void SetOPType(TEOPType Value);
    // Also resets OPType to a single hole.
    void SetApproach(TEOPApproach Value);
    void SetTaps(TEOPTaps Value);
    void SetUseDpInsteadOfDw(bool Value);
    void SetDrainhole(bool Value);
    // Invalidates without notification.
    void SetEstimatePc(bool Value);
    // Not owned; stored without invalidating anything.
    void SetEN13480Description(tEN13480Description* Value) { fEN13480Description = Value; }

    // The values the user may overrule: the overrule flag is set to
    // Overruled; with Overruled the value is stored, without it the next read
    // calculates it.
    void SetFl2(Extended Value, bool Overruled);
    void SetxFz(Extended Value, bool Overruled);
    void SetXT(Extended Value, bool Overruled);
    void SetXTV(Extended Value, bool Overruled);
    void SetFdV(Extended Value, bool Overruled);
    void SetARes(Extended Value, bool Overruled);

    // --- Inputs as stored
    Extended GetT() const { return fT; }
    Extended GetP() const { return fP; }
    Extended GetPv() const { return fPv; }
    Extended Getpc() const { return fpc; }
    Extended Getpvl() const { return fpvl; }
    Extended GetRho() const { return fRho; }
    Extended Getz1() const { return fz1; }
    Extended GetRho2() const { return fRho2; }
    Extended GetEta() const { return fEta; }
    Extended GetKappa() const { return fKappa; }
    Extended GetCStar() const { return fCStar; }
    Extended Getcf() const { return fcf; }
    Extended GetDi() const { return fDi; }
    Extended GettP() const { return ftP; }
    Extended GetAlphaLin() const { return fAlphaLin; }
    Extended GetAlphaLinRes() const { return fAlphaLinRes; }
    Extended GetdpMax() const { return fdpMax; }
    Extended GetEPlate() const { return fEPlate; }
    Extended GetRp02Res() const { return fRp02Res; }
    Extended GetRp10Res() const { return fRp10Res; }
    Extended GetEMRes() const { return fEMRes; }
    Extended GetStMaxRes() const { return fStMaxRes; }
    Extended Getdk() const { return fdk; }
    Extended GetLa() const { return fLa; }
    Extended GetPVer() const { return fPVer; }
    TEPhase GetPhase() const { return fPhase; }
    teRegime GetRegime() const { return fRegime; }
    tOPBoreType GetBoreType() const { return fBoreType; }
    tOPDoCalcRest GetCanCalc() const { return fCanCalc; }
    TEDwOrDp GetDwOrDp() const { return fDwOrDp; }
    TEOPApproach GetApproach() const { return fApproach; }
    TEOPTaps GetTaps() const { return fTaps; }
    TEOPType GetOPType() const { return fOPType; }
    int32_t GetDNUnit() const { return fDNUnit; }
    bool GetTheoreticaldpc() const { return fTheoreticaldpc; }
    bool GetSafetyRelevant() const { return fSafetyRelevant; }
    bool GetAlphaKnown() const { return fAlphaKnown; }
    bool GetCKnown() const { return fCKnown; }
    bool GetUseDpInsteadOfDw() const { return fUseDpInsteadOfDw; }
    bool GetDrainhole() const { return fDrainhole; }
    bool GetEstimatePc() const { return fEstimatePc; }
    tEN13480Description* GetEN13480Description() const { return fEN13480Description; }

    // --- Results (calculated when read after a change)
    Extended GetD();
    Extended GetDt();
    Extended GetDit();
    // Pipe outer diameter Di + 2·tP.
    Extended GetDa() const;
    // Single hole of the same area as the nBores bores.
    Extended GetD0();
    // Bore length: the plate thickness for a sharp bore.
    Extended GeteCyl();
    Extended GetBetaT();
    Extended GetAlpha();
    Extended GetC();
    // The pressure loss, at most the critical pressure drop.
    Extended GetDp();
    // The pressure loss as solved or entered, before that limit.
    Extended GetDpTheoretical();
    Extended GetDw();
    Extended GetFkDw();
    Extended GetQm();
    Extended GetnBores();
    Extended GetE();
    Extended GetFr();
    Extended GetfStag();
    Extended GetDpc();
    Extended GetQmc();
    Extended GetFl2();
    Extended GetXT();
    Extended GetXTV();
    Extended GetxFz();
    Extended GetFdV();
    Extended GetKv();
    Extended GetKvs();
    Extended GetRe();
    Extended GetReD();
    TECVFlowType GetFlowType();
    TECVFlowState GetFlowState();
    // A gas through a nozzle-like bore in choked flow, when the critical flow
    // is worked out from the theoretical critical pressure drop.
    bool GetCriticalFlow();
    Extended GetARes();
    Extended GetDNRes();
    Extended GetDNcalc();
    Extended Getrw();
    Extended GetStp();
    Extended GetAeta();
    Extended GetAetaL();
    Extended GetsMin();
    Extended GetsMinAct();
    Extended Getup();
    Extended Getu2();
    Extended Getuo();
    // The bore at operating temperature corrected for the drain hole.
    Extended CorrectedDt();

    // --- Discharge and flow coefficient (no instance state)
    // d/D, with n bores √n·d/D, at most 1.
    static void CalculateBeta(Extended& Beta, Extended d, Extended D, Extended n);
    // The bore enlarged for the flow through a drain hole of diameter ldk.
    static Extended CalculateDCorr(Extended DUncorr, Extended ldk, bool lDrainhole,
                                   TEFMDevice lFMDevice, teDeviceType lDeviceType);
    // C of 2.5D/8D pipe taps; Unc (percent) only when UnCIsCalculated.
    static void CalculateCPipeTaps(Extended& C, Extended& Unc, Extended Beta, Extended ReD,
                                   bool UnCIsCalculated);
    // C of D and D/2 taps.
    static void CalculateCRadiusTaps(Extended& C, Extended Beta, Extended ReD);
    // Thick-orifice correction of C for the bore length e.
    static Extended ThickOrificeC(Extended C, Extended d, Extended e, Extended Beta);
    static void CalculateC_FQ9(Extended& C, Extended& Alpha, Extended Beta, tOPBoreType BoreType,
                               bool CKnown, bool AlphaKnown);
    static void CalculateC_Miller(Extended& C, Extended& Alpha, Extended d, Extended e,
                                  Extended Beta, Extended ReD, tOPBoreType BoreType, bool CKnown,
                                  bool AlphaKnown, TEOPApproach Approach, TEOPTaps Taps);
    static void CalculateC_WardSmith(Extended& C, Extended& Alpha, Extended d, Extended e,
                                     Extended Beta, tOPBoreType BoreType, bool CKnown,
                                     bool AlphaKnown);
    // Discharge coefficient of the bore for critical flow.
    static Extended CalculateCdCritical(tOPBoreType BoreType, Extended e, Extended d,
                                        Extended Beta);
    // Fills C and Alpha.
    void CalculateFlowCoefficient();

    // --- Flow equations (no instance state). Area π/4·d² of each of nBores
    // bores; betaT the diameter ratio, left out with NoPipe.
    // Differential pressure (bar) of the mass flow qm.
    static void CalculateDp(Extended& dp, Extended C, Extended d, Extended Rho, Extended Fr,
                            Extended nBores, Extended betaT, Extended qm, Extended Epsilon,
                            bool NoPipe);
    // Mass flow from a differential pressure Dp in mbar; a betaT from 1 up counts as none.
    static void CalculateQm(Extended& Qm, Extended C, Extended d, Extended Rho, Extended Fr,
                            Extended nBores, Extended betaT, Extended Dp, Extended Epsilon,
                            bool NoPipe);
    // The same for a segmental orifice in a pipe of Di, betaT² its area ratio.
    static void CalculateDpSegment(Extended& dp, Extended C, Extended Di, Extended Rho,
                                   Extended betaT, Extended qm, Extended Epsilon);
    static void CalculateQmSeqment(Extended& Qm, Extended C, Extended Di, Extended Rho,
                                   Extended betaT, Extended Dp, Extended Epsilon);
    // Critical (choked) mass flow after ISO 9300 from the inlet state P0,
    // Rho0 with the stagnation factor fStag; Z0 undefined counts as 1.
    static void CalculateQmISO9300(Extended& Qm, Extended C, Extended d, Extended Rho0, Extended Fr,
                                   Extended nBores, Extended P0, Extended cStar, Extended Z0,
                                   Extended fStag);
    // Expansion factor at the pressure drop Dp, at most Dpc; 1 for a liquid
    // and wherever an input is missing.
    static void Epsilon(Extended& E, TEPhase Phase, Extended Beta, Extended Dp, Extended Dpc,
                        Extended Kappa, Extended P, Extended Alpha, TEOPApproach Approach,
                        TEOPTaps Taps);
    // ε at the pressure ratio x = Δp/p1 for 2.5D/8D taps and for D and D/2 taps.
    static Extended E_MillerPipeTaps(Extended beta, Extended x, Extended kappa);
    static Extended E_MillerRadiusTaps(Extended beta, Extended x, Extended kappa);
    // Ratio Δp/Δϖ of pressure loss to differential pressure; 1 but for the
    // earlier method. The differential pressure is kept at most dpMax.
    static void CalculateFkDwISO(Extended& FkDw, Extended beta, Extended C, Extended dp,
                                 Extended dpMax, TEOPApproach Approach, bool UseDpInsteadOfDw);
    static void CalcDwNozISO2019(Extended& dp, Extended dw, Extended C, Extended beta);
    static void CalculateDwDp(Extended& Dw, Extended Dp, Extended FkDw);
    static void CalculateDpDw(Extended& Dp, Extended Dw, Extended FkDw);
    // Mass flow at the pressure loss Dp, or the critical one.
    static void MassFlow(Extended& Qm, Extended Fr, Extended C, Extended CStar, Extended E,
                         Extended d, Extended e, Extended betaT, Extended Rho, Extended z1,
                         Extended P, Extended Dp, Extended fkdw, Extended nBores, Extended fStag,
                         Extended Qmc, tOPBoreType BoreType, bool CriticalFlow);
    // Pressure loss of the mass flow qm.
    static void PressureDifference(Extended& dp, Extended C, Extended d, Extended rho, Extended Fr,
                                   Extended fkdw, Extended nBores, Extended betaT, Extended qm,
                                   Extended E);
    // Factor of one step of the bore towards the mass flow Qm.
    static Extended CalculateDtFactor(Extended Qm, Extended BetaT, Extended E, Extended Dp,
                                      Extended Rho, Extended P, Extended C, Extended CStar,
                                      Extended z1, Extended d, Extended eCyl, Extended fStag,
                                      Extended Fr, Extended nBores, Extended fkdw,
                                      tOPBoreType BoreType, bool CriticalFlow);
    // Bores of diameter dt needed for qm (nearest whole number).
    static void CalculateNBores(Extended& NBores, Extended qm, Extended Fr, Extended C,
                                Extended CStar, Extended E, Extended dt, Extended eCyl,
                                Extended beta, Extended rho, Extended z1, Extended p, Extended dp,
                                Extended fkdw, Extended fStag, TEOPApproach Approach,
                                tOPBoreType BoreType, bool CriticalFlow);

    // --- Critical flow
    static void CriticalPressureDrop(Extended& dpc, TEPhase Phase, Extended Fl2, Extended xT,
                                     Extended p1, Extended pv, Extended pvl, Extended kappa,
                                     Extended pc, bool EstimatePc);
    // Critical mass flow of a gas through the bores with the inlet velocity,
    // and the pressure loss that goes with it.
    static void CriticalMassFlow(Extended& Qmc, Extended& Dpc, Extended CStar, Extended d,
                                 Extended BetaT, Extended Rho, Extended Eta, Extended kappa,
                                 Extended cf, Extended z1, Extended P, Extended nBores,
                                 Extended Dit, Extended eCyl, tOPBoreType BoreType, bool CKnown,
                                 bool AlphaKnown, TEOPApproach Approach, TEOPTaps Taps);
    // √(p0·ρ0/(p·ρ)) at the Mach number up/cf.
    static Extended CalculatefStag(Extended Kappa, Extended up, Extended cf);

    // --- The plate in valve terms (d bore, e bore length, Di pipe bore)
    static void Fl2OfOrifice(Extended& Fl2, Extended d, Extended Di, Extended nBores, Extended e,
                             TEOPApproach Approach, tOPBoreType BoreType, bool SafetyRelevant);
    static void xTOfOrifice(Extended& xT, Extended d, Extended Di, Extended nBores, Extended e,
                            Extended kappa, Extended p1, TEOPApproach Approach,
                            tOPBoreType BoreType, bool SafetyRelevant);
    static void xFzOfOrifice(Extended& xFz, Extended d, Extended Di, Extended nBores, Extended p1,
                             Extended Fl2, TEOPApproach Approach);
    // Kv of a single bore of 1 to 20 mm.
    static Extended KvOfOrifice(Extended d, Extended C);
    // Kv of a plate with nBores bores.
    static Extended KvOfOrifice(Extended C, Extended d, Extended beta, Extended nBores,
                                TEOPApproach Approach);
    // Pressure recovery F₀ of a thin plate over β.
    static Extended RecoveryF0(Extended Beta);
    // The bore length, or the one a bore of its type stands for.
    static Extended EffectiveLength(Extended e, Extended d, tOPBoreType BoreType);
    // How far the bore length lifts F₀ towards 1: 1 for a thin plate, 0 from
    // e = 1.5·d (d·√n for n bores).
    static Extended LengthFactor(Extended d, Extended e, Extended Beta, Extended n);
    // Sound-level reduction (dB) of nRes silencer stages with bores of dRes mm.
    static Extended dLASilencer(Extended dRes, Extended nRes, Extended nBores, TEPhase Phase);
    static Extended AetaGas(Extended nBores);
    static Extended AetaLiq(Extended nBores);
    static Extended St(Extended nBores);
    static Extended Calculaterw(Extended nBores);

    // --- Plate thickness and silencer size (lengths mm, pressures bar,
    // strengths N/mm²)
    // Minimum plate thickness for the pressure loss dp: the largest of the
    // thicknesses against pressure, against the ligaments between the bores
    // of a multi-hole plate and against deflection. UseNozzleLoss takes the
    // differential pressure that goes with dp; ForceRp02 rates the strength
    // by Rp0.2 even when StMax is given. Undefined unless dp, D and Di are
    // available and positive with Di > √nBores·D.
    static void CalculatesMin(Extended& sMin, Extended Da, Extended Di, Extended D, Extended dp,
                              Extended Rp02, Extended Rp10, Extended StMax, Extended EM, Extended C,
                              Extended nBores, Extended ARes, Extended DNcalc, bool UseNozzleLoss,
                              bool ForceRp02);
    // Body size of a silencer plate with nBores bores of dRes on a triangular
    // pitch ARes, and its nominal size. With FixA the given ARes is kept,
    // otherwise it comes from the pitch table. Only silencers and perforated
    // plugs are sized; anything else leaves all undefined.
    static void CalculateDNandA(Extended& DNRes, Extended& ARes, Extended& DNcalc, Extended dRes,
                                Extended nBores, teResistorType ResistorType, bool FixA,
                                int32_t DNUnit);
    // The EN 13480 description asks for Rp0.2 in place of the design stress;
    // false without a description.
    bool ForceRp02(Extended Rp02) const;

    // Choked pressure drop of a liquid, or of a liquid with the vapour
    // fraction x when the phase is two-phase or pv > p1 (flashing at the inlet).
    static void CriticalPressureDropLiquid(Extended& dpc, Extended Fl2, Extended p1, Extended pv,
                                           Extended pc, Extended pvl, Extended p2, Extended x,
                                           bool EstimatePc, teCalculatedPhase CalculatedPhase);
    // Flow state at p1 → p2 and the pressure drop that limits it. xt and kappa
    // are accepted for the callers' sake and not used; u2, cf, La and PVer
    // (outlet velocity, sound velocity, sound level, dissipated power) only
    // rate a choked gas flow of regimes re4 and re5.
    static TECVFlowState CalculateFlowState(Extended& dpLimit, TEPhase Phase,
                                            teCalculatedPhase CalculatedPhase, Extended p1,
                                            Extended p2, Extended dpc, Extended dpcKc, Extended pv,
                                            Extended fl2, Extended sigma, Extended SigmaP,
                                            Extended xFz, Extended kc, Extended xt, Extended kappa,
                                            Extended u2, Extended cf, Extended La, Extended PVer,
                                            teRegime Regime, TECVFlowType FlowType);
    // Pipe Reynolds number Qm·B1/(0.9·π·Di·Eta).
    static void CalculateReD(Extended& ReD, Extended Qm, Extended B1, Extended Di, Extended Eta);
    // Valve Reynolds number after the chosen edition; MinDN stands in for a
    // missing DNV; dp is used by vnIEC89 only.
    static void CalculateRe(Extended& Re, Extended DNV, Extended MinDN, Extended eta1, Extended qm,
                            Extended fd, Extended fl2, Extended rho1, Extended dp, Extended kv,
                            teCvViscosityNorm ViscosityNorm);
    // The same with the inputs in one place, in the order kv, qm, fl2, fd, DNV, MinDN, eta1,
    // rho1, dp: a caller that keeps them together passes them without copies (Re is not one
    // of them).
    using TReInputs = std::array<Extended, 9>;
    static void CalculateRe(Extended& Re, const TReInputs& In, teCvViscosityNorm ViscosityNorm);
    // Reynolds-number factor FR (1 for turbulent flow) and the flow type.
    static void CalculatefrQm(Extended& frQm, TECVFlowType& FlowType, Extended Re, Extended kv,
                              Extended kvs, Extended DNV, Extended MinDN, Extended fl2,
                              bool NoCorrection, teCvViscosityNorm ViscosityNorm);
    // The same with the inputs in one place, in the order Re, kv, kvs, DNV, MinDN, fl2 (frQm
    // is not one of them).
    using TFrInputs = std::array<Extended, 6>;
    static void CalculatefrQm(Extended& frQm, TECVFlowType& FlowType, const TFrInputs& In,
                              bool NoCorrection, teCvViscosityNorm ViscosityNorm);
    // What CalculatefrQm answers without working out a factor: FR = 1 for
    // no correction, or for a Reynolds number above 10⁴ under the editions
    // after 1994 (a turbulent flow, undefined without the sizes). False,
    // leaving both as they are, for every other input; CalculatefrQm
    // begins with it. Inline, for the engines that ask it on every pass of a
    // solve.
    static bool TurbulentFrQm(Extended& frQm, TECVFlowType& FlowType, const TFrInputs& In,
                              bool NoCorrection, teCvViscosityNorm ViscosityNorm) {
        const auto& [Re, kv, kvs, DNV, MinDN, fl2] = In;
        if (NoCorrection) {
            frQm = 1;
            FlowType = ftTurbulent;
            return true;
        }
        if (ViscosityNorm == vnIEC89 || ViscosityNorm == vnIEC94) return false;
        if (!(Re > 10000) || !ExtendedAvail::IsAvail(Re)) return false;
        const Extended D = ExtendedAvail::IsAvail(DNV) ? DNV : MinDN;
        const Extended K = kvs < kv && ExtendedAvail::AreAvail(kv, kvs) ? kvs : kv;
        frQm = 1;
        FlowType = ExtendedAvail::AreAvail(K, D, fl2) && D > 0 ? ftTurbulent : ftUndefined;
        return true;
    }

private:
    void SetNumber(Extended& Field, Extended Value, int32_t Item);
    template <class T> void SetSwitch(T& Field, T Value, int32_t Item);
    void SetOverrulable(Extended& Field, Extended Value, bool Overruled, int32_t Item);
    void DoOnResultsChange();
    void CanCalcChange();
    void ApproachChange();
    // Hole pitch, body size and nominal size of a silencer together.
    void CalculateSilencerSize();
    // Minimum plate thickness for the pressure loss dp.
    Extended PlateThickness(Extended dp);
    // Fills Dpc and Qmc.
    void CalculateCriticalFlow();
    // A ratio to the pressure loss made a ratio to the differential pressure
    // of the earlier method (D and D/2 taps).
    Extended PerDifferentialPressure(Extended Value);
    // The iterations for the target and for Δp/Δϖ; each sets its guard.
    void SolveQm();
    void SolveDp();
    void SolveDt();
    void SolvenBores();
    void SolveFkDw();

    TCalcSet FCalcSet;
    bool fActive = false;
    tEN13480Description* fEN13480Description = nullptr;

    Extended fT = 0, fP = 0, fPv = 0, fpc = 0, fpvl = 0, fRho = 0, fz1 = 0, fRho2 = 0, fEta = 0;
    Extended fKappa = 0, fCStar, fcf = 0, fLa = 0, fPVer = 0;
    Extended fDi, ftP = 0, fAlphaLin = 0;
    Extended fD = 0, fAlphaLinRes = 0, feCyl, fEPlate, fdk = 0, fnBores = 1;
    Extended fDNRes, fDNcalc, fARes;
    Extended fRp02Res = 0, fRp10Res = 0, fEMRes = 0, fStMaxRes = 0, fdpMax = 0;
    TEPhase fPhase = phLiquid;
    teRegime fRegime = reUndef;
    tOPBoreType fBoreType = bt45Degree;
    TEOPType fOPType = otSingleHole;
    int32_t fDNUnit = 0;
    TEOPApproach fApproach = apIEC;
    TEOPTaps fTaps = tpPipe;
    tOPDoCalcRest fCanCalc = dcD;
    TEDwOrDp fDwOrDp = dodDp;
    bool fAlphaKnown = false, fCKnown = false, fUseDpInsteadOfDw = false, fTheoreticaldpc = false;
    bool fSafetyRelevant = false, fDrainhole = false, fEstimatePc = false;

    Extended fDt, fDit, fD0, fBetaT, fAlpha, fC, fDp, fDw, fFkDw, fQm, fE, fFr, ffStag;
    Extended fDpc, fQmc, fFl2, fXT, fXTV, fxFz, fFdV, fKv, fKvs, fRe, fReD;
    Extended frw, fStp, fAeta, fAetaL, fsMin, fsMinAct, fup, fu2, fuo;
    TECVFlowType fFlowType = ftUndefined;
    TECVFlowState fFlowState = fsUndefined;
    bool fCriticalFlow = false;
    bool fIterateFkdw = false, fIterateD = false, fIterateDp = false, fIterateN = false,
         fIterateQm = false;
};

// The flow state and the liquid's choked drop, inline: the control-valve
// engine hands them to its items after every sizing, and a call passes each
// extended argument through memory.
namespace uOrificePlates::detail {

using ExtendedAvail::AreAvail;
using ExtendedAvail::Finite;
using ExtendedAvail::IsAvail;
using MathUtil::Equal;
using MathUtil::NA;

// Equal within 2.5 digits; values a percent apart are told apart before the
// tolerance (a power of ten) is worked out.
inline bool NearlyEqual(Extended a, Extended b) {
    const Extended d = std::fabs(a - b);
    if (d > 0.01L * (std::fabs(a) + std::fabs(b)) && std::fabs(a) >= 0.01L && std::fabs(b) >= 0.01L)
        return false;
    return Equal(a, b, 2.5L);
}

inline bool NotTurbulent(TECVFlowType FlowType) {
    return FlowType == ftTransient || FlowType == ftLaminar;
}

// The liquid branch of the flow state; p2 is the outlet pressure already
// replaced when it was missing.
inline TECVFlowState LiquidFlowState(Extended& dpLimit, teCalculatedPhase CalculatedPhase,
                                     Extended p1, Extended p2, Extended dpc, Extended dpcKc,
                                     Extended pv, Extended fl2, Extended sigma, Extended SigmaP,
                                     Extended xFz, Extended kc, TECVFlowType FlowType) {
    // A missing coefficient stands back behind the one it is bounded by.
    kc = std::min(kc, fl2);
    xFz = std::min(xFz, kc);
    if (!(AreAvail(p1, pv, p2) && p2 < p1))
        return CalculatedPhase == cpZweiPhasig ? fsFlashing : fsUndefined;

    const Extended dp = p1 - p2;
    const bool flashing = pv >= p2 || CalculatedPhase == cpZweiPhasig || NearlyEqual(pv, p2);
    const bool sigmaLimit = AreAvail(sigma, SigmaP) && sigma < SigmaP;
    const bool rated = AreAvail(dpc, xFz, fl2);
    bool incipient = false, strong = false, maximum = false;
    if (rated) {
        dpLimit = Finite(1.005L * xFz * (p1 - pv));
        incipient = dp >= xFz * (p1 - pv);
        if (!NotTurbulent(FlowType)) {
            strong = IsAvail(dpcKc) && dp >= dpcKc;
            maximum = dp >= dpc;
        }
    }
    if (flashing) {
        dpLimit = Finite(p1 - pv);
        return fsFlashing;
    }
    if (maximum) {
        dpLimit = dpc;
        return fsMaximumCavitation;
    }
    if (strong) {
        dpLimit = dpcKc;
        return sigmaLimit ? fsMaxCavSigmaMr : fsStrongCavitation;
    }
    if (incipient) return sigmaLimit ? fsPartCavSigmaMr : fsPartialCavitation;
    return rated ? fsNormal : fsUndefined;
}

inline TECVFlowState GasFlowState(Extended& dpLimit, Extended p1, Extended p2, Extended dpc,
                                  Extended u2, Extended cf, Extended La, Extended PVer,
                                  teRegime Regime, TECVFlowType FlowType) {
    if (!(AreAvail(p1, p2, dpc) && p2 < p1 && p1 != 0)) return fsUndefined;
    dpLimit = std::min(dpc, p1 / 2);
    const Extended dp = p1 - p2;
    if (dpc > dp && !Equal(dpc, dp, BasicDecl::cDigits())) return fsNormal;
    if (NotTurbulent(FlowType)) return fsNormal;
    if (Regime != re4 && Regime != re5) return fsChokedFlow;
    const Extended Ma = AreAvail(u2, cf) && cf > 0 ? u2 / cf : Extended(0.2L);
    if (Ma <= 0.1L && (!IsAvail(La) || La <= 105))
        return !IsAvail(PVer) || PVer <= 2000 ? fsChokedFlow : fsCriticalChokedFlow;
    return fsCriticalChokedFlow;
}

} // namespace uOrificePlates::detail

inline void tOrificePlate::CriticalPressureDropLiquid(Extended& dpc, Extended Fl2, Extended p1,
                                                      Extended pv, Extended pc, Extended pvl,
                                                      Extended p2, Extended x, bool EstimatePc,
                                                      teCalculatedPhase CalculatedPhase) {
    dpc = MathUtil::NA();
    if (!ExtendedAvail::AreAvail(p1, Fl2)) return;
    try {
        const bool liquidAtInlet =
            !ExtendedAvail::IsAvail(pv) || pv <= p1 || MathUtil::Equal(pv, p1, 3);
        if (CalculatedPhase != cpZweiPhasig && liquidAtInlet) {
            if (ExtendedAvail::IsAvail(pv))
                UBasicCalculation::CriticalPressureDropLiquid(dpc, Fl2, p1, pv, pc, EstimatePc);
        } else if (!ExtendedAvail::IsAvail(x)) {
            dpc = ExtendedAvail::Finite(0.3L * Fl2 * p1);
            if (ExtendedAvail::IsAvail(p2) && ExtendedAvail::IsAvail(dpc))
                dpc = std::min(dpc, ExtendedAvail::Finite(Fl2 * (p1 - p2)));
        } else if (ExtendedAvail::AreAvail(pvl, pv)) {
            UBasicCalculation::CriticalPressureDropLiquid(dpc, Fl2, p1, pvl, pc, EstimatePc);
        } else {
            dpc = ExtendedAvail::Finite(0.94L * Fl2 * p1);
        }
    } catch (const EMathError&) {
        dpc = MathUtil::NA();
    }
}

inline TECVFlowState tOrificePlate::CalculateFlowState(
    Extended& dpLimit, TEPhase Phase, teCalculatedPhase CalculatedPhase, Extended p1, Extended p2,
    Extended dpc, Extended dpcKc, Extended pv, Extended fl2, Extended sigma, Extended SigmaP,
    Extended xFz, Extended kc, Extended /*xt*/, Extended /*kappa*/, Extended u2, Extended cf,
    Extended La, Extended PVer, teRegime Regime, TECVFlowType FlowType) {
    dpLimit = MathUtil::NA();
    if (CalculatedPhase == cpSolid) return fsUndefined;
    const bool liquidPhase = CalculatedPhase == cpLiquid || CalculatedPhase == cpZweiPhasig;
    if ((Phase == phLiquid) != liquidPhase) return fsUndefined;

    // Without an outlet pressure the state is worked out at p1/100 for the
    // limit it gives, but not reported.
    const bool p2Missing = !ExtendedAvail::IsAvail(p2) || p2 == 0;
    const Extended p2x = p2Missing ? (ExtendedAvail::IsAvail(p1) ? p1 / 100 : MathUtil::NA()) : p2;
    const TECVFlowState state =
        Phase == phLiquid
            ? uOrificePlates::detail::LiquidFlowState(dpLimit, CalculatedPhase, p1, p2x, dpc, dpcKc,
                                                      pv, fl2, sigma, SigmaP, xFz, kc, FlowType)
            : uOrificePlates::detail::GasFlowState(dpLimit, p1, p2x, dpc, u2, cf, La, PVer, Regime,
                                                   FlowType);
    return p2Missing ? fsUndefined : state;
}
