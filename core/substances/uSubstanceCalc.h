// The substance property calculation: the one object through which every
// calculation obtains the properties of its medium. For each property it
// decides whether the engine in use, the constants of water, the curves of
// the substance database or an approximation formula answers, caches the
// result until an input it depends on changes, flags approximated results
// and reports changes of inputs and results.
//
// Units: temperatures °C (TN0 in K), pressures bar absolute, densities
// kg/m³, M kg/kmol, Ri J/(kg K), heat capacities kJ/(kg K), Eta Pa s,
// velocities m/s, Ef N/mm², xMv and xVv per cent. A value that is not
// available is the undefined value; no reader raises for a missing input.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>

class TCalcSet;
class tExtSubstances;
class tPropertyDescription;

// Common base of the calculation objects.
class TCalculation : public QObject {
    Q_OBJECT

public:
    explicit TCalculation(QObject* AOwner = nullptr);
    ~TCalculation() override;
};

// Called before an input or an overruled result is stored, with its name.
using TInputChangeEvent = std::function<void(const QString& Parameter)>;

// Value numbers of the calculation value set; they also index the
// approximated set.
namespace SCIdx {
// clang-format off
enum : int32_t {
    T, P, Tr, Pr, RhoN, M, Ri, Rho, V, Z, Pv, Tv, Eta, Lambda, H, Dhv, S, Cp, Cv, Tt, Ts, Tc, Pc,
    Zc, Omega, My, RhoC, ZN, PhiRel, xMv, Cf, Kappa, Ny, PvW, Phase, GasMedium, PulpeType, RhoNRiM,
    HumidityType,
    Fluid, // name, CAS number, concentration and mixture names
    SaturatedPhase,
    SubstanceType, // also UseExtFluid
    XSpec, FnTr, FnF, FF,
    RuleSet,
    CalculatedPhase, DisplayPhase, PN0, TN0, Pl, Tl, Rho25, rhoV, rhoL, dHvT, RhoLDeviation,
    CStar, pStar, tStar, cfStar, Ef, CpL, rhoStar, Sg, rhoVp, dHvp, hn, hg, KappaN, DissolvedGas,
    Flashing, xVv, Sigma, xConc
};
// clang-format on
} // namespace SCIdx

namespace uSubstanceCalc {

// Phase of a state from temperature, pressure, vapour pressure and the
// critical data; comparisons within 3 significant digits.
teCalculatedPhase CalculatePhaseOf(Extended T, Extended Tc, Extended P, Extended Pv, Extended Pc);

// Ideal-gas law with the real-gas factor Z (a missing Z counts as 1);
// undefined unless P, Ri and T are available. OutOfRange is not touched.
void DensityDryGas(Extended& Rho, Extended Z, Extended Ri, Extended P, Extended T,
                   bool& OutOfRange);
// The dry-gas density RhoDry corrected for the water vapour of a moist gas
// at relative humidity PhiRel (%) with the saturation pressure PvW; at 100 %
// and above the gas counts as saturated and OutOfRange is set.
void WetGasCorrection(Extended& Rho, Extended RhoDry, Extended Ri, Extended P, Extended PvW,
                      Extended PhiRel, bool& OutOfRange);
// DensityDryGas followed by WetGasCorrection.
void DensityWetGas(Extended& Rho, Extended Z, Extended Ri, Extended P, Extended T, Extended PvW,
                   Extended PhiRel, bool& OutOfRange);
// Relative humidity PhiRel (%) of a moist gas from the humidity input that
// HumidityType selects: XSpec kg water per kg dry gas, FnF and FnTr kg water
// per normal m³ of moist and of dry gas, FF kg water per m³ of moist gas at
// T; RhoN is the standard density of the dry gas. htRelative leaves PhiRel
// as it is; a missing input or a math error makes it undefined.
void RelativeHumidity(Extended& PhiRel, TEHumidityType HumidityType, Extended XSpec, Extended FnF,
                      Extended FnTr, Extended FF, Extended P, Extended T, Extended PvW,
                      Extended RhoN);

} // namespace uSubstanceCalc

class TSubstanceCalc : public TCalculation {
    Q_OBJECT
    Q_PROPERTY(long double T READ GetT WRITE SetT)
    Q_PROPERTY(long double P READ GetP WRITE SetP)
    Q_PROPERTY(long double xConc READ GetxConc WRITE SetxConc)
    Q_PROPERTY(long double Tt READ GetTt WRITE SetTt)
    Q_PROPERTY(long double Ts READ GetTs WRITE SetTs)
    Q_PROPERTY(long double Tc READ GetTc WRITE SetTc)
    Q_PROPERTY(long double KappaN READ GetKappaN WRITE SetKappaN)
    Q_PROPERTY(long double Pc READ GetPc WRITE SetPc)
    Q_PROPERTY(long double Zc READ GetZc WRITE SetZc)
    Q_PROPERTY(long double Omega READ GetOmega WRITE SetOmega)
    Q_PROPERTY(long double My READ GetMy WRITE SetMy)
    Q_PROPERTY(long double RhoC READ GetRhoC WRITE SetRhoC)
    Q_PROPERTY(long double ZN READ GetZN)
    Q_PROPERTY(long double PvW READ GetPvW WRITE SetPvW)
    Q_PROPERTY(long double XSpec READ GetXSpec WRITE SetXSpec)
    Q_PROPERTY(long double FnF READ GetFnF WRITE SetFnF)
    Q_PROPERTY(long double FnTr READ GetFnTr WRITE SetFnTr)
    Q_PROPERTY(long double FF READ GetFF WRITE SetFF)
    Q_PROPERTY(long double PhiRel READ GetPhiRel WRITE SetPhiRel)
    Q_PROPERTY(long double Rho25 READ GetRho25 WRITE SetRho25)
    Q_PROPERTY(long double Tmin READ GetTmin)
    Q_PROPERTY(long double Tmax READ GetTmax)
    Q_PROPERTY(long double PMax READ GetPMax)
    Q_PROPERTY(long double TN0 READ GetTN0 WRITE SetTN0)
    Q_PROPERTY(long double PN0 READ GetPN0 WRITE SetPN0)
    Q_PROPERTY(long double RhoN READ GetRhoN)
    Q_PROPERTY(long double Ri READ GetRi)
    Q_PROPERTY(long double M READ GetM)
    Q_PROPERTY(long double Sg READ GetSg)
    Q_PROPERTY(long double rhoStar READ GetrhoStar)
    Q_PROPERTY(bool Approximate READ Approximate WRITE SetApproximate)
    Q_PROPERTY(long double Rho READ GetRho)
    Q_PROPERTY(int RhoErrNo READ RhoErrNo)
    Q_PROPERTY(long double rhoL READ GetrhoL)
    Q_PROPERTY(long double rhoV READ GetrhoV)
    Q_PROPERTY(long double rhoVp READ GetrhoVp)
    Q_PROPERTY(long double xMv READ GetxMv)
    Q_PROPERTY(long double xVv READ GetxVv)
    Q_PROPERTY(long double V READ GetV)
    Q_PROPERTY(long double Z READ GetZ)
    Q_PROPERTY(long double Pv READ GetPv)
    Q_PROPERTY(int PvErrNo READ PvErrNo)
    Q_PROPERTY(long double Tv READ GetTv)
    Q_PROPERTY(long double Pl READ GetPl)
    Q_PROPERTY(long double Tl READ GetTl)
    Q_PROPERTY(long double Eta READ GetEta)
    Q_PROPERTY(long double Ny READ GetNy)
    Q_PROPERTY(long double Cf READ GetCf)
    Q_PROPERTY(long double CStar READ GetCStar)
    Q_PROPERTY(long double pStar READ GetpStar WRITE SetpStar)
    Q_PROPERTY(long double tStar READ GettStar WRITE SettStar)
    Q_PROPERTY(long double cfStar READ GetcfStar WRITE SetcfStar)
    Q_PROPERTY(bool UseExtFluid READ UseExtFluid WRITE SetUseExtFluid)
    Q_PROPERTY(bool DissolvedGas READ DissolvedGas WRITE SetDissolvedGas)
    Q_PROPERTY(bool Flashing READ Flashing WRITE SetFlashing)
    Q_PROPERTY(long double Kappa READ GetKappa)
    Q_PROPERTY(long double hg READ GetHg)
    Q_PROPERTY(long double hn READ GetHn)
    Q_PROPERTY(long double Lambda READ GetLambda)
    Q_PROPERTY(long double Sigma READ GetSigma)
    Q_PROPERTY(long double H READ GetH)
    Q_PROPERTY(long double S READ GetS)
    Q_PROPERTY(long double Dhv READ GetDhv)
    Q_PROPERTY(long double dHvT READ GetdHvT)
    Q_PROPERTY(long double dHvp READ GetdHvp)
    Q_PROPERTY(long double Cp READ GetCp)
    Q_PROPERTY(long double CpL READ GetCpL)
    Q_PROPERTY(long double Cv READ GetCv WRITE SetCv)
    Q_PROPERTY(long double Ef READ GetEf WRITE SetEf)
    Q_PROPERTY(long double Tr READ GetTr)
    Q_PROPERTY(long double Pr READ GetPr)
    Q_PROPERTY(long double RhoLDeviation READ GetRhoLDeviation)
    Q_PROPERTY(TEPhase Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TEGasMedium GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TEPulpeType PulpeType READ PulpeType WRITE SetPulpeType)
    Q_PROPERTY(TEHumidityType HumidityType READ HumidityType WRITE SetHumidityType)
    Q_PROPERTY(TERhonRiM RhoNRiM READ RhoNRiM WRITE SetRhoNRiM)
    Q_PROPERTY(teSaturatedPhase SaturatedPhase READ SaturatedPhase WRITE SetSaturatedPhase)
    Q_PROPERTY(teCalculatedPhase CalculatedPhase READ GetCalculatedPhase)
    Q_PROPERTY(teCalculatedPhase DisplayPhase READ GetDisplayPhase)
    Q_PROPERTY(teRange Range READ GetRange)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)

public:
    // No engine; PropertyDescription (not owned) supplies the curves.
    TSubstanceCalc(QObject* AOwner, tPropertyDescription* PropertyDescription);
    ~TSubstanceCalc() override;

    // Clears the names, the substance type (stOthers), the flags and the
    // engine, and the state values; the standard state becomes 273.15 K and
    // 1.01325 bar. Fires nothing and leaves the valid, overruled and
    // approximated bits as they are.
    virtual void Storno();
    // Stores the flag and hands it to the engine; nothing is invalidated.
    virtual void SetApproximate(bool Value);
    bool Approximate() const { return fApproximate; }

    // --- Inputs
    Extended GetT() const { return fT; }
    void SetT(Extended Value);
    Extended GetP() const { return fP; }
    void SetP(Extended Value);
    Extended GetxConc() const { return fxConc; }
    void SetxConc(Extended Value);
    Extended GetTN0() const { return fTN0; }
    void SetTN0(Extended Value);
    Extended GetPN0() const { return fPN0; }
    void SetPN0(Extended Value);
    TEPhase Phase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    teSaturatedPhase SaturatedPhase() const { return fSaturatedPhase; }
    void SetSaturatedPhase(teSaturatedPhase Value);
    TEGasMedium GasMedium() const { return fGasMedium; }
    void SetGasMedium(TEGasMedium Value);
    TEPulpeType PulpeType() const { return fPulpeType; }
    void SetPulpeType(TEPulpeType Value);
    TEHumidityType HumidityType() const { return fHumidityType; }
    void SetHumidityType(TEHumidityType Value);
    TERhonRiM RhoNRiM() const { return fRhoNRiM; }
    void SetRhoNRiM(TERhonRiM Value);
    bool UseExtFluid() const { return fUseExtFluid; }
    void SetUseExtFluid(bool Value);
    bool DissolvedGas() const { return fDissolvedGas; }
    void SetDissolvedGas(bool Value);
    bool Flashing() const { return fFlashing; }
    void SetFlashing(bool Value);
    teSubstanceType SubstanceType() const { return fSubstanceType; }
    // A new type makes the constants and the standard-state values undefined.
    void SetSubstanceType(teSubstanceType Value);

    // --- Identity of the fluid
    // Nothing happens when both strings are the stored ones. Otherwise the
    // substance database tells the substance type and attaches the engine.
    void SpecifyFluid(const QString& FluidName, const QString& CasNo,
                      tPropertyDescription* aPropertyDescription);
    const QString& FluidName() const { return fFluidName; }
    void SetFluidName(const QString& Value);
    const QString& CasNo() const { return fCasNo; }
    void SetCasNo(const QString& Value);
    const QString& ConcentrationName() const { return fConcentrationName; }
    void SetConcentrationName(const QString& Value);
    const QString& GasMixtureName() const { return fGasMixtureName; }
    void SetGasMixtureName(const QString& Value);
    const QString& LiqMixtureName() const { return fLiqMixtureName; }
    void SetLiqMixtureName(const QString& Value);
    tPropertyDescription* PropertyDescription() const { return fPropertyDescription; }

    // --- Constants and their plain setters
    Extended GetTt();
    void SetTt(Extended Value);
    Extended GetTs() const { return fTs; }
    void SetTs(Extended Value);
    Extended GetTc();
    void SetTc(Extended Value);
    Extended GetPc();
    void SetPc(Extended Value);
    Extended GetZc();
    void SetZc(Extended Value);
    Extended GetOmega();
    void SetOmega(Extended Value);
    Extended GetMy() const;
    void SetMy(Extended Value);
    Extended GetRhoC();
    void SetRhoC(Extended Value);
    Extended GetRho25();
    void SetRho25(Extended Value);
    Extended GetKappaN();
    void SetKappaN(Extended Value);
    Extended GetTmin();
    Extended GetTmax();
    Extended GetPMax();
    teRange GetRange();

    // --- Humidity inputs
    // Saturation pressure of water at T (bar) from the shared water engine of
    // the substance database; 0 below 0 °C, undefined without T or engine.
    Extended PvOfWater(Extended T);
    // Saturation pressure of water at T for a moist gas in the gas phases,
    // else undefined; a written value holds until an input of its rule changes.
    Extended GetPvW();
    void SetPvW(Extended Value);
    // The written value, or derived from the humidity input of HumidityType.
    Extended GetPhiRel();
    void SetPhiRel(Extended Value);
    Extended GetXSpec() const { return fXSpec; }
    void SetXSpec(Extended Value);
    Extended GetFnF() const { return fFnF; }
    void SetFnF(Extended Value);
    Extended GetFnTr() const { return fFnTr; }
    void SetFnTr(Extended Value);
    Extended GetFF() const { return fFF; }
    void SetFF(Extended Value);

    // --- Standard state and gas constant
    Extended GetRhoN();
    Extended GetRi();
    Extended GetM();
    Extended GetSg();
    // 1 unless the stored value is available and positive, overruled or not.
    Extended GetZN();

    // --- State-dependent results
    Extended GetTr();
    Extended GetPr();
    Extended GetRho();
    Extended GetrhoL();
    Extended GetrhoV();
    Extended GetrhoVp();
    Extended GetxMv();
    Extended GetxVv();
    Extended GetV();
    Extended GetZ();
    Extended GetPv();
    Extended GetTv();
    Extended GetPl();
    Extended GetTl();
    Extended GetEta();
    Extended GetNy();
    Extended GetLambda();
    Extended GetSigma();
    Extended GetH();
    Extended GetS();
    Extended GetDhv();
    Extended GetdHvT();
    Extended GetdHvp();
    Extended GetCp();
    Extended GetCpL();
    Extended GetCv();
    void SetCv(Extended Value);
    Extended GetKappa();
    Extended GetCf();
    Extended GetEf();
    void SetEf(Extended Value);
    Extended GetHg();
    Extended GetHn();
    Extended GetRhoLDeviation();
    int32_t RhoErrNo() const { return fRhoErrNo; }
    int32_t PvErrNo() const { return fPvErrNo; }

    // --- Critical flow, recomputed on every read unless overruled
    Extended GetCStar();
    Extended GetpStar();
    void SetpStar(Extended Value);
    Extended GettStar();
    void SettStar(Extended Value);
    Extended GetrhoStar();
    Extended GetcfStar();
    void SetcfStar(Extended Value);

    // --- Phase
    teCalculatedPhase GetDisplayPhase();
    teCalculatedPhase GetCalculatedPhase();
    // Dissolved gas that comes out of solution: no critical data, real-gas
    // factor, vapour pressure or water constants.
    bool GetOutgassing() const;
    // A pure substance (or a natural gas of the gas-phase library) above its
    // critical temperature: it has no vapour pressure and no boiling
    // temperature, so nothing of it can flash.
    bool GetAboveCriticalTemperature();

    // --- Overrules: Overruled false hands the value back to the calculation;
    // true stores NewValue when it differs from the stored one.
    void SetRi(bool Overruled, Extended NewValue);
    void SetM(bool Overruled, Extended NewValue);
    void SetSg(bool Overruled, Extended NewValue);
    void SetRhoN(bool Overruled, Extended NewValue);
    void SetZn(bool Overruled, Extended NewValue);
    void SetRho(bool Overruled, Extended NewValue);
    void SetV(bool Overruled, Extended NewValue);
    void SetZ(bool Overruled, Extended NewValue);
    void SetPv(bool Overruled, Extended NewValue);
    void SetTv(bool Overruled, Extended NewValue);
    void SetPl(bool Overruled, Extended NewValue);
    void SetTl(bool Overruled, Extended NewValue);
    void SetEta(bool Overruled, Extended NewValue);
    void SetNy(bool Overruled, Extended NewValue);
    void SetCf(bool Overruled, Extended NewValue);
    void SetCStar(bool Overruled, Extended NewValue);
    void SetrhoStar(bool Overruled, Extended NewValue);
    void SetrhoL(bool Overruled, Extended NewValue);
    void SetrhoV(bool Overruled, Extended NewValue);
    void SetrhoVp(bool Overruled, Extended NewValue);
    void SetxMv(bool Overruled, Extended NewValue);
    void SetKappa(bool Overruled, Extended NewValue);
    void Sethg(bool Overruled, Extended NewValue);
    void Sethn(bool Overruled, Extended NewValue);
    void SetLambda(bool Overruled, Extended NewValue);
    void SetSigma(bool Overruled, Extended NewValue);
    void SetCp(bool Overruled, Extended NewValue);
    void SetCpL(bool Overruled, Extended NewValue);
    void SetH(bool Overruled, Extended NewValue);
    void SetDhv(bool Overruled, Extended NewValue);
    void SetdHvT(bool Overruled, Extended NewValue);
    void SetdHvp(bool Overruled, Extended NewValue);
    void SetS(bool Overruled, Extended NewValue);

    // --- Sources
    // The engine in use: the attached one when it is active and the substance
    // type is computed by an engine under the UseExtFluid choice; else null.
    tExtSubstances* GetExtSubstance() const;
    // The engine attached for this fluid (owned), possibly null.
    tExtSubstances* GetTrueExtSubstance() const { return fExtSubstance; }
    // The shared water engine of the substance database.
    tExtSubstances* GetWaterSteam() const;
    bool GetUseWaterTable() const;
    bool GetUseDatabase() const;
    bool GetUseRUBFluid() const;
    // The substance type needs an engine and none is in use.
    bool GetFluidDLLError() const;
    bool SubstanceOK() const { return true; }

    // --- Throttling and isentropic change of the medium
    // Outlet temperature t2 (°C) of a throttling from p1 to p (bar) and the
    // flashed vapour fraction xFG (%); h is the outlet enthalpy in the unit of
    // the enthalpy curves, qm kg/h, u1 and cf m/s, D2 mm, z1 and z2 the
    // real-gas factors at inlet and outlet, cp2 kJ/(kg K) and dhv2 kJ/kg at
    // the outlet. With t2Overruled a gas keeps the caller's t2. The engine in
    // use answers first. Exceptions of the engine, the saturation search and
    // the liquid branch pass to the caller.
    void CalculateT2(Extended& t2, Extended& xFG, bool& Approximated, Extended p1, Extended p,
                     Extended h, Extended qm, Extended u1, Extended D2, Extended t1,
                     Extended kappa1, Extended cf, Extended z1, TECVFlowState FlowState,
                     Extended z2, Extended cp2, Extended dhv2, bool t2Overruled, bool UseStore);
    // Entropy at (t, p) from the engine in use; undefined without one.
    void CalculateEntropy(Extended& s, Extended t, Extended p);
    // Density and temperature at pressure p and entropy s from the engine in
    // use; undefined without one.
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s);
    // Density and temperature after an ideal-gas isentropic change from
    // (t1, p1, rho1) to p2 with the exponent kappa1; undefined unless every
    // input is given and kappa1 and p1 are positive. Raises nothing.
    static void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended t1, Extended p1,
                                     Extended p2, Extended kappa1, Extended rho1);

    // --- Formulas without an engine
    // Vapour pressure at T from the database curve, else the approximation.
    Extended CalculatePv(Extended T, bool& OutOfRange, int32_t& ErrNo);
    // Boiling temperature at P from the inverse vapour-pressure curve, else
    // the approximation.
    Extended CalculateTv(Extended P, bool& OutOfRange);
    // Isentropic exponent of a real gas from its ideal-gas heat capacity Cp
    // (kJ/(kg K)); undefined unless Cp × M > 8.3149848.
    static Extended KappaOfRealGas(Extended Cp, Extended M, Extended Tr, Extended Pr);

    // --- Approximated flags
    bool GetRhoIsApproximated() const { return IsApproximated(SCIdx::Rho); }
    bool GetRhoLIsApproximated() const { return IsApproximated(SCIdx::rhoL); }
    bool GetRhoVIsApproximated() const { return IsApproximated(SCIdx::rhoV); }
    bool GetdhvIsApproximated() const { return IsApproximated(SCIdx::Dhv); }
    bool GetVIsApproximated() const { return IsApproximated(SCIdx::V); }
    bool GetZIsApproximated() const { return IsApproximated(SCIdx::Z); }
    bool GetPvIsApproximated() const { return IsApproximated(SCIdx::Pv); }
    bool GetTvIsApproximated() const { return IsApproximated(SCIdx::Tv); }
    bool GetPcIsApproximated() const { return IsApproximated(SCIdx::Pc); }
    bool GetTcIsApproximated() const { return IsApproximated(SCIdx::Tc); }
    bool GetEtaIsApproximated() const { return IsApproximated(SCIdx::Eta); }
    bool GetNyIsApproximated() const { return IsApproximated(SCIdx::Ny); }
    bool GetLambdaIsApproximated() const { return IsApproximated(SCIdx::Lambda); }
    bool GetSigmaIsApproximated() const { return IsApproximated(SCIdx::Sigma); }
    bool GetHIsApproximated() const { return IsApproximated(SCIdx::H); }
    bool GetSIsApproximated() const { return IsApproximated(SCIdx::S); }
    bool GetCfIsApproximated() const { return IsApproximated(SCIdx::Cf); }
    bool GetCStarIsApproximated() const { return IsApproximated(SCIdx::CStar); }
    bool GetKappaIsApproximated() const { return IsApproximated(SCIdx::Kappa); }
    bool GetCpIsApproximated() const { return IsApproximated(SCIdx::Cp); }
    bool GetCvIsApproximated() const { return IsApproximated(SCIdx::Cv); }
    bool GetCpLIsApproximated() const { return IsApproximated(SCIdx::CpL); }
    bool IsApproximated(int32_t ValueNumber) const;

    // --- Bookkeeping
    const TCalcSet& CalcSet() const { return *fCalcSet; }
    // The dependency rules in force: a base by calculated phase plus an
    // offset by RhoNRiM.
    int32_t RuleId() const { return fRuleId; }
    bool Active() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }

    TInputChangeEvent OnInputChange;
    TNotifyEvent OnResultsChange;

private:
    // Hands the state (and with composition the natural-gas and mixture
    // compositions) to the attached engine; swallows its exceptions.
    void ActualizeExtSubstance(bool WithComposition);
    // Rebuilds the rules of the state when the rule identifier changes.
    void SetRuleId();
    void InstallRules();
    void CheckApproximated(bool Approximated, int32_t ValueNumber);
    void DoOnInputChange(const QString& Parameter);
    void DoOnResultsChange(QObject* Sender);
    void HasChanged(int32_t ValueNumber);
    bool Valid(int32_t ValueNumber) const;
    bool Overruled(int32_t ValueNumber) const;
    void MakeValid(int32_t ValueNumber);

    // A plain setter of a constant: store a changed value, mark it changed,
    // raise the results event; Rules and Temperature as the row says.
    void SetConstant(Extended& Field, Extended Value, int32_t ValueNumber, const QString& Name,
                     bool Temperature, bool Rules);
    // The overrule of a result; returns whether a new value was stored.
    bool Overrule(Extended& Field, bool Overruled, Extended NewValue, int32_t ValueNumber,
                  const QString& Name, bool Temperature = false, bool MarkFirst = false);
    void WriteFluidName(const QString& Name, const QString& CasNoToCheck);
    void ConcentrationChanged(QString& Field, const QString& Value, const QString& Name);

    // A curve value of the description at T and xConc; undefined without one.
    Extended CurveValue(int32_t Property, Extended T, bool& OutOfRange, int32_t& ErrNo) const;
    Extended CurveValue(int32_t Property, Extended T, bool& OutOfRange);
    bool HasCurve(int32_t Property) const;
    // The moist-gas correction of an engine density in the gas phases.
    Extended MoistCorrected(Extended Rho, Extended P, bool& OutOfRange);
    bool IsMoistGas() const;
    bool IsGasState(teCalculatedPhase Phase) const;
    Extended KappaOfCurves(bool& Approximated);
    Extended HeatCapacityOfCurves(bool LiquidPhase, bool& OutOfRange);
    Extended VapourDensity(bool AtP, bool& OutOfRange);
    // Saturation temperature at p: Tc at or above Pc, else stepped up from
    // the boiling temperature until the vapour pressure reaches p.
    Extended StepSaturationTemperature(Extended p);
    // Static outlet temperature (°C) from the stagnation temperature T0 and
    // the outlet Mach number of the flow qm through D2 at p.
    Extended OutletTemperatureOfMach(Extended z1, Extended Z, Extended T0, Extended Kappa,
                                     Extended qm, Extended D2, Extended p);

    std::unique_ptr<TCalcSet> fCalcSet;
    std::bitset<256> fApproximated;
    tExtSubstances* fExtSubstance = nullptr;
    tPropertyDescription* fPropertyDescription;

    Extended fT, fP, fxConc, fTN0, fPN0;
    Extended fTt, fTs, fTc, fPc, fZc, fOmega, fMy, fRhoC, fRho25, fKappaN;
    Extended fPvW, fPhiRel, fXSpec, fFnF, fFnTr, fFF;
    Extended fRhoN, fRi, fM, fSg, fZN;
    Extended fTr, fPr;
    Extended fRho, frhoL, frhoV, frhoVp, fxMv, fV, fZ;
    Extended fPv, fTv, fPl, fTl;
    Extended fEta, fNy, fLambda, fSigma, fH, fS;
    Extended fDhv, fdHvT, fdHvp, fCp, fCpL, fCv, fKappa, fCf, fEf;
    Extended fhg, fhn, fRhoLDeviation;
    Extended fCStar, fpStar, ftStar, frhoStar, fcfStar;
    int32_t fRhoErrNo = 0;
    int32_t fPvErrNo = 0;
    int32_t fErrNo = 0; // the error numbers of all other table lookups

    QString fFluidName, fCasNo, fConcentrationName, fGasMixtureName, fLiqMixtureName;
    teSubstanceType fSubstanceType = stOthers;
    TEPhase fPhase = phLiquid;
    teSaturatedPhase fSaturatedPhase = spLiquid;
    TEGasMedium fGasMedium = gmGas;
    TEPulpeType fPulpeType = ptKraft;
    TEHumidityType fHumidityType = htRelative;
    TERhonRiM fRhoNRiM = rrmRhoN;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    teCalculatedPhase fDisplayPhase = cpUndef;
    bool fUseExtFluid = true;
    bool fDissolvedGas = false;
    bool fFlashing = false;
    bool fActive = false;
    bool fApproximate = false;
    int32_t fRuleId = -1;
};
