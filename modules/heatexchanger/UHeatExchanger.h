// The calculation engine of a shell-and-tube heat exchanger for two liquids:
// medium 1 in the tubes, medium 2 across the tube bank in the shell. It
// designs an exchanger (area, tubes per pass, bundle length, shell diameter)
// or rates a given one (film coefficients, k, required and existing area).
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// Units: °C, bar, Pa·s, kg/m³, W/(m·K), kJ/(kg·K), m³/h, kg/h, m/s, mm, m²,
// m²·K/kW for fouling, kJ/h for the heat flow, W/(m²·K) for k, K for the
// mean temperature difference, per cent for the excess area. A result is
// computed when first read after a change of one of its inputs; what cannot
// be computed is the undefined value, nothing raises to the caller. Every
// value starts at 0, which counts as an available value.
class THeatExchanger : public QObject {
public:
    // The index of each value in the value set; order is binding.
    // clang-format off
    enum : int32_t {
        ciHECalculationKind, ciHEType, ciHEFlowInput, ciT11, ciP11, ciPr1, ciT21, ciEtaM1,
        ciRhoM1, ciLambdaM1, ciCpM1, ciQv1, ciQm1, ciU1, ciRe1, ciT12, ciP12, ciPr2, ciT22,
        ciEtaM2, ciRhoM2, ciLambdaM2, ciCpM2, ciQv2, ciQm2, ciU2, ciRe2, ciLambdaP, ciEtaP,
        ciPrP, ciHEDivision, ciHEUNRRe, ciDa, ciTP, ciL, ciD, ciNG, ciNR, ciSB, ciSQ, ciSL,
        ciDeposits, ciRFi, ciRFa, ciQ, ciK, ciDtm, ciAa, ciAaReq, ciAaExist, ciX, ciDi, ciF, ciCount
    };
    // clang-format on

    explicit THeatExchanger(QObject* AOwner = nullptr);
    ~THeatExchanger() override;

    // Called with the property name ("T11", "Qv1" ...) before a number other
    // than a medium property changes, while the old value is still stored.
    TInputChangeEvent OnInputChange;
    // Called after a switch or a medium property changed.
    TNotifyEvent OnResultsChange;

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Switches: a change installs the dependency rules of the new setting
    // and makes every result of that setting be computed again.
    TECalculationKind HECalculationKind() const { return FHECalculationKind; }
    void SetHECalculationKind(TECalculationKind Value);
    TEHEType HEType() const { return FHEType; }
    void SetHEType(TEHEType Value);
    // Which of the four flows is entered; the other three are results.
    TEHEFlowInput HEFlowInput() const { return FHEFlowInput; }
    void SetHEFlowInput(TEHEFlowInput Value);
    TEHEDivision HEDivision() const { return FHEDivision; }
    void SetHEDivision(TEHEDivision Value);
    // Which of U1, NR and Re1 is entered in design.
    TEHEUNRRe HEUNRRe() const { return FHEUNRRe; }
    void SetHEUNRRe(TEHEUNRRe Value);
    // Whether the fouling resistances RFi and RFa count.
    bool Deposits() const { return FDeposits; }
    void SetDeposits(bool Value);

    // --- Inputs.
    Extended T11() const { return FValue[ciT11]; }
    void SetT11(Extended Value);
    Extended P11() const { return FValue[ciP11]; }
    void SetP11(Extended Value);
    Extended T21() const { return FValue[ciT21]; }
    void SetT21(Extended Value);
    Extended EtaM1() const { return FValue[ciEtaM1]; }
    void SetEtaM1(Extended Value);
    Extended RhoM1() const { return FValue[ciRhoM1]; }
    void SetRhoM1(Extended Value);
    Extended LambdaM1() const { return FValue[ciLambdaM1]; }
    void SetLambdaM1(Extended Value);
    Extended CpM1() const { return FValue[ciCpM1]; }
    void SetCpM1(Extended Value);
    Extended T12() const { return FValue[ciT12]; }
    void SetT12(Extended Value);
    Extended P12() const { return FValue[ciP12]; }
    void SetP12(Extended Value);
    Extended T22() const { return FValue[ciT22]; }
    void SetT22(Extended Value);
    Extended EtaM2() const { return FValue[ciEtaM2]; }
    void SetEtaM2(Extended Value);
    Extended RhoM2() const { return FValue[ciRhoM2]; }
    void SetRhoM2(Extended Value);
    Extended LambdaM2() const { return FValue[ciLambdaM2]; }
    void SetLambdaM2(Extended Value);
    Extended CpM2() const { return FValue[ciCpM2]; }
    void SetCpM2(Extended Value);
    Extended LambdaP() const { return FValue[ciLambdaP]; }
    void SetLambdaP(Extended Value);
    // Viscosity of medium 1 at the wall.
    Extended EtaP() const { return FValue[ciEtaP]; }
    void SetEtaP(Extended Value);
    // Prandtl number of medium 2 at the wall.
    Extended PrP() const { return FValue[ciPrP]; }
    void SetPrP(Extended Value);
    Extended Da() const { return FValue[ciDa]; }
    void SetDa(Extended Value);
    Extended TP() const { return FValue[ciTP]; }
    void SetTP(Extended Value);
    Extended NG() const { return FValue[ciNG]; }
    void SetNG(Extended Value);
    Extended SB() const { return FValue[ciSB]; }
    void SetSB(Extended Value);
    Extended SQ() const { return FValue[ciSQ]; }
    void SetSQ(Extended Value);
    Extended SL() const { return FValue[ciSL]; }
    void SetSL(Extended Value);
    Extended RFi() const { return FValue[ciRFi]; }
    void SetRFi(Extended Value);
    Extended RFa() const { return FValue[ciRFa]; }
    void SetRFa(Extended Value);

    // --- Inputs in one setting, results in another.
    Extended Qv1();
    void SetQv1(Extended Value);
    Extended Qm1();
    void SetQm1(Extended Value);
    Extended U1();
    void SetU1(Extended Value);
    Extended Re1();
    void SetRe1(Extended Value);
    Extended Qv2();
    void SetQv2(Extended Value);
    Extended Qm2();
    void SetQm2(Extended Value);
    Extended U2();
    void SetU2(Extended Value);
    Extended Re2();
    void SetRe2(Extended Value);
    Extended L();
    void SetL(Extended Value);
    Extended D();
    void SetD(Extended Value);
    Extended K();
    void SetK(Extended Value);
    Extended NR();
    void SetNR(Extended Value);

    // --- Results.
    // Undefined in design.
    Extended Pr1();
    Extended Pr2();
    Extended Q();
    Extended Dtm();
    // The factor of Dtm to the logarithmic mean of counter-current flow.
    Extended F();
    Extended Aa();
    Extended AaReq();
    Extended AaExist();
    Extended X();
    // Tube inner diameter Da − 2·TP, undefined unless Da > 2·TP.
    Extended GetDi();

    // --- The formulas; each is the undefined value when an operand is not
    // available or a divisor it tests is zero, and raises nothing.

    // Mean temperature difference in K: counter-current, co-current or cross
    // flow; with NG ≥ 1.1 tube passes counter-current flow corrected by the
    // factor F of one shell pass. NG 0 counts as one pass.
    static Extended CalculateDtm(Extended T11, Extended T21, Extended T12, Extended T22,
                                 Extended NG, TEHEType HEType);
    // The ratio of the mean temperature difference of CalculateDtm to the
    // logarithmic mean of counter-current flow between the same four
    // temperatures: 1 for one tube pass in counter-current flow, the chart's
    // correction for more passes, below 1 for co-current and cross flow.
    static Extended CalculateF(Extended T11, Extended T21, Extended T12, Extended T22, Extended NG,
                               TEHEType HEType);
    // The correction factor F of one shell pass and an even number of tube
    // passes for the effectiveness P and the ratio R, read from the chart.
    static Extended CorrectionFactor(Extended P, Extended R);
    // Overall heat-transfer coefficient referred to the outer tube surface.
    static Extended CalculateK(Extended EtaM1, Extended LambdaM1, Extended Re1, Extended Pr1,
                               Extended Re2, Extended Pr2, Extended LambdaM2, Extended EtaP,
                               Extended LambdaP, Extended PrP, Extended Da, Extended Di,
                               Extended TP, Extended L, Extended RFi, Extended RFa, Extended NG,
                               Extended SQ, Extended SL, TEHEDivision HEDivision, bool Deposits);
    // The two film coefficients of CalculateK in W/(m²·K), for operands that
    // it has checked; they raise EMathError on a failed operation.
    static Extended CalculateAlpha1(Extended EtaM1, Extended EtaP, Extended LambdaM1, Extended Re1,
                                    Extended Pr1, Extended Di, Extended NG, Extended L);
    static Extended CalculateAlpha2(Extended Re2, Extended Pr2, Extended PrP, Extended LambdaM2,
                                    Extended Da, Extended SQ, Extended SL, TEHEDivision HEDivision);

    // The heat balance: from the entered flow, the three others and Q, all
    // positive whichever medium is the hot one; Q 0 is undefined.
    static void CalculateQs(Extended& Q, Extended& Qm1, Extended& Qv1, Extended& Qm2, Extended& Qv2,
                            Extended T11, Extended T21, Extended T12, Extended T22, Extended CpM1,
                            Extended CpM2, Extended RhoM1, Extended RhoM2,
                            TEHEFlowInput HEFlowInput);
    static Extended CalculatePr(Extended Eta, Extended Cp, Extended Lambda);
    static Extended CalculateU1(Extended Qv1, Extended Di, Extended NR);
    static Extended CalculateDesignNRInUOut(Extended NR, Extended Qv1, Extended Di);
    static Extended CalculateDesignReInUOut(Extended Re, Extended Di, Extended Rho, Extended Eta);
    static Extended CalculateRe1(Extended U, Extended Di, Extended Rho, Extended Eta);
    // Undefined for heurRe.
    static Extended CalculateDesignRe(Extended Di, Extended U, Extended Rho, Extended Eta,
                                      TEHEUNRRe HEUNRRe);
    // Tubes per pass, a whole number of at least 1; undefined for heurNR.
    static Extended CalculateDesignnR(Extended Qv1, Extended Di, Extended U, TEHEUNRRe HEUNRRe);
    // Void fraction ψ of the tube bank; 1 when a pitch or Da is missing or 0.
    static Extended GetPhi(Extended SQ, Extended SL, Extended Da);
    static Extended CalculateU2(Extended D, Extended Da, Extended SB, Extended SQ, Extended SL,
                                Extended Qv2);
    static Extended CalculateRe2(Extended Da, Extended Rho, Extended Eta, Extended Cp,
                                 Extended Lambda, Extended U2);
    static Extended CalculateDesignAa(Extended Q, Extended K, Extended Dtm);
    static Extended CalculateAaReq(Extended Q, Extended K, Extended Dtm);
    static Extended CalculateAaExist(Extended Da, Extended L, Extended NR, Extended NG);
    // Excess of the existing over the required area in per cent.
    static Extended CalclulateDAa(Extended AaExist, Extended AaReq);
    // Bundle length in whole millimetres.
    static Extended CalculateDesignL(Extended Aa, Extended NR, Extended Da, Extended NG);
    // Minimum shell diameter in mm.
    static Extended CalculateDesignDN(Extended Da, Extended NR, Extended NG,
                                      TEHEDivision HEDivision);

protected:
    virtual void DoOnResultsChange();

private:
    void HECalculationKindChange();
    void HETypeChange() {}
    void HEFlowInputChange() {}
    void HEDivisionChange() {}
    void HEUNRReChange();
    void DepositsChange();
    // The common tail of every switch setter.
    void SwitchChanged(int32_t Index, void (THeatExchanger::*RuleUpdate)());

    void SetMedium(int32_t Index, Extended Value);
    void SetInput(int32_t Index, Extended Value, const char16_t* Name);
    void SetTemperature(int32_t Index, Extended Value, const char16_t* Name);
    void StoreInput(int32_t Index, Extended Value, const char16_t* Name);

    bool IsDesign() const { return FHECalculationKind == ckDesign; }
    // Runs the heat balance when it is out of date.
    void UpdateHeatBalance();
    // A result that marks its index valid before it is computed.
    template <typename TCompute>
    Extended MarkBefore(int32_t Index, bool Computed, TCompute Compute);
    // A result that marks its index valid after it is computed.
    template <typename TCompute> Extended MarkAfter(int32_t Index, bool Computed, TCompute Compute);

    TCalcSet FCalcSet;
    TECalculationKind FHECalculationKind = ckDesign;
    TEHEType FHEType = hetCounter;
    TEHEFlowInput FHEFlowInput = hefiQmPipe;
    TEHEDivision FHEDivision = hedOffset;
    TEHEUNRRe FHEUNRRe = heurU;
    bool FDeposits = false;
    std::array<Extended, ciCount> FValue{};
};
