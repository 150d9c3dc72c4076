// The pressure loss of one straight piece of pipe carrying a mass flow:
// friction (single phase, or two phase after Friedel, Müller-Steinhagen–Heck
// or the homogeneous model), height difference and fittings, with velocity,
// Reynolds number, friction factor, mixture density and dissipated power.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// Inputs go in through the setters; a result is computed when first read,
// kept, and forgotten when an input it depends on changes. Units: Di, K mm;
// L, H m; bar absolute; °C; kg/h; kg/m³; Pa·s; x in per cent; P in kW. No
// getter raises: a value that cannot be computed is the undefined value.
class TPressureLossPart : public QObject {
public:
    // The index of each value in the value set.
    // clang-format off
    enum : int32_t {
        ciEta1, ciU, ciLambda, ciRe, ciDPl, ciDPh, ciDPZeta, ciDP, ciP, ciT1, ciP1, ciRho1,
        ciQm, ciK, ciDi, ciL, ciDZeta, ciH, ciPv1, ciAlphaLin, ciSigma, ciFluidState, ciRho2,
        ciEta2, ciRhoMix, cix, ciEtaMix, cidp2PhaseMethod, cirhoAir, ciPhase, ciCount
    };
    // clang-format on

    // The air density used while none is overruled (kg/m³).
    static constexpr Extended cDefaultRhoAir = 1.2L;

    explicit TPressureLossPart(QObject* AOwner = nullptr);
    ~TPressureLossPart() override;

    // Called after every stored change while Active; Active is off during the call.
    TNotifyEvent OnResultsChange;
    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs. A value equal at cDigits digits (T1: in kelvin) changes nothing.
    Extended Eta1() const { return Value(ciEta1); }
    void SetEta1(Extended Value) { SetNumber(ciEta1, Value); }
    Extended T1() const { return Value(ciT1); }
    void SetT1(Extended Value);
    Extended P1() const { return Value(ciP1); }
    void SetP1(Extended Value) { SetNumber(ciP1, Value); }
    Extended Rho1() const { return Value(ciRho1); }
    void SetRho1(Extended Value) { SetNumber(ciRho1, Value); }
    Extended Qm() const { return Value(ciQm); }
    void SetQm(Extended Value) { SetNumber(ciQm, Value); }
    Extended K() const { return Value(ciK); }
    void SetK(Extended Value) { SetNumber(ciK, Value); }
    Extended Di() const { return Value(ciDi); }
    void SetDi(Extended Value) { SetNumber(ciDi, Value); }
    Extended L() const { return Value(ciL); }
    void SetL(Extended Value) { SetNumber(ciL, Value); }
    Extended DZeta() const { return Value(ciDZeta); }
    void SetDZeta(Extended Value) { SetNumber(ciDZeta, Value); }
    Extended H() const { return Value(ciH); }
    void SetH(Extended Value) { SetNumber(ciH, Value); }
    // Stored only.
    Extended Pv1() const { return Value(ciPv1); }
    void SetPv1(Extended Value) { SetNumber(ciPv1, Value); }
    Extended AlphaLin() const { return Value(ciAlphaLin); }
    void SetAlphaLin(Extended Value) { SetNumber(ciAlphaLin, Value); }
    Extended Sigma() const { return Value(ciSigma); }
    void SetSigma(Extended Value) { SetNumber(ciSigma, Value); }
    Extended Rho2() const { return Value(ciRho2); }
    void SetRho2(Extended Value) { SetNumber(ciRho2, Value); }
    Extended Eta2() const { return Value(ciEta2); }
    void SetEta2(Extended Value) { SetNumber(ciEta2, Value); }
    Extended x() const { return Value(cix); }
    void Setx(Extended Value) { SetNumber(cix, Value); }

    TEFluidState FluidState() const { return FFluidState; }
    void SetFluidState(TEFluidState Value);
    TEdp2PhaseMethod dp2PhaseMethod() const { return Fdp2PhaseMethod; }
    void Setdp2PhaseMethod(TEdp2PhaseMethod Value);
    TEPhase Phase() const { return fPhase; }
    void SetPhase(TEPhase Value);

    // The overruled air density counts; without one it reads 1.2 kg/m³.
    Extended GetRhoAir();
    void SetRhoAir(Extended Value, bool Overruled);

    // --- Results. Setting one pins it until one of its sources changes.
    Extended GetU();
    void SetU(Extended Value) { SetNumber(ciU, Value); }
    Extended GetLambda();
    void SetLambda(Extended Value) { SetNumber(ciLambda, Value); }
    Extended GetRe();
    void SetRe(Extended Value) { SetNumber(ciRe, Value); }
    Extended GetDPl();
    void SetDPl(Extended Value) { SetNumber(ciDPl, Value); }
    Extended GetDPh();
    void SetDPh(Extended Value) { SetNumber(ciDPh, Value); }
    Extended GetDPZeta();
    void SetDPZeta(Extended Value) { SetNumber(ciDPZeta, Value); }
    Extended GetDP();
    void SetDP(Extended Value) { SetNumber(ciDP, Value); }
    Extended GetP();
    void SetP(Extended Value) { SetNumber(ciP, Value); }
    Extended GetRhoMix();
    void SetRhoMix(Extended Value) { SetNumber(ciRhoMix, Value); }
    Extended GetEtaMix();
    void SetEtaMix(Extended Value) { SetNumber(ciEtaMix, Value); }

    // The inner diameter at T1 (mm), computed on every call.
    Extended GetDiT() const;
    // The loss of the piece exceeds 5 % of its inlet pressure.
    bool GetMorePoints();

private:
    Extended Value(int32_t Index) const { return fValues[std::size_t(Index)]; }
    void SetNumber(int32_t Index, Extended Value);
    void DoOnResultsChange(QObject* Sender);
    // Stores a computed result and marks it changed.
    Extended Store(int32_t Index, Extended Value);

    // The results a new flow changes, those not valid worked out together in
    // double for a single-phase piece; false, with nothing stored, where an
    // input lies beyond the range of double, and the getters work them out.
    bool CalculateSinglePhaseFlow();
    // Whether a single-phase piece may work its flow results out together.
    bool FlowResultsTogether() const { return FFluidState == fsSinglePhase; }
    Extended ComputeDPl();
    // The straight-pipe loss with density Rho; Liquid selects the
    // incompressible form, else isothermal gas flow.
    Extended StraightPipe(Extended Rho, bool Liquid);
    Extended Friedel();
    Extended Steinhagen();

    bool FActive = false;
    TCalcSet FCalcSet;
    std::array<Extended, ciCount> fValues{};
    TEFluidState FFluidState = fsSinglePhase;
    TEdp2PhaseMethod Fdp2PhaseMethod = dmFriedel;
    TEPhase fPhase = phLiquid;
    // Moves on with every value stored but the flow and the results that a
    // new flow changes: while it stands, the inputs of the flow results but
    // the flow itself are those taken into double with it.
    uint64_t fStoredEdition = 0;
    uint64_t fFlowInputsEdition = ~uint64_t(0);
    bool fFlowInputsInRange = false, fFlowInputsLiquid = true;
    std::array<double, 11> fFlowInputs{};
};
