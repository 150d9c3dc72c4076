// The power engine of a pump or blower: the specific enthalpy increase of a
// pressure rise including the machine's efficiency, the power demand at the
// mass flow, and two proposals of a standard motor from the standard motor
// table (the smallest rating above 1.15 times the demand, and the next one).
//
// Units: bar, kg/m³, kg/h, kJ/kg and kW; the efficiency in percent. Every
// result is computed when first read after one of its sources changed (the
// rules of a TCalcSet); what cannot be computed is the undefined value, and
// nothing raises to the caller.
#pragma once

#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>

class TClientDataSet;

// How the pressure rise of a pump-motor document is entered: outlet
// pressure, pressure increase or delivery head.
enum teInputDp : uint8_t { idP2, idDp, idSl };

namespace UPumpMotor {
// The display texts of teInputDp.
extern const char16_t* const cInputDpText[3];
// The field of the standard motor table that holds the rating in kW.
extern const char* const cPowerField;
// A motor qualifies when its rating exceeds the demand times this factor.
constexpr Extended cReserveFactor = 1.15L;

// What the standard motor table holds for a rating: the efficiency class of
// its efficiency columns ("EtaIE3_4Pol" holds class IE3 for four poles) and
// the pole counts whose efficiency it gives, ascending.
struct TStandardMotor {
    QString EfficiencyClass;
    QVector<int32_t> Poles;
    bool operator==(const TStandardMotor&) const = default;
};
// "IE3, Polzahl 2, 4, 6, 8", translated; empty for a motor without either.
QString MotorText(const TStandardMotor& Motor);
} // namespace UPumpMotor

class TPumpMotor : public QObject {
public:
    // The index of each value in the value set.
    enum : int32_t {
        ciLiquid = 1, ciP1 = 2, ciP2 = 3, ciQm = 4, ciKappa1 = 5, ciRho1 = 6, ciH1 = 7,
        ciH2 = 8, ciEta = 9, ciDH = 10, ciP = 11, ciPTip1 = 12, ciPTip2 = 13, ciRho2 = 14
    };

    explicit TPumpMotor(QObject* AOwner = nullptr);
    ~TPumpMotor() override;

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // The table the proposals are taken from, walked in its index order
    // (ascending rating); the process's standard motor table unless set.
    TClientDataSet* MotorTable() const;
    void SetMotorTable(TClientDataSet* Value) { FMotorTable = Value; }

    // --- Inputs: a value equal to the stored one at cDigits changes nothing.
    bool Liquid() const { return FLiquid; }
    void SetLiquid(bool Value);
    Extended p1() const { return Fp1; }
    void Setp1(Extended Value) { SetInput(ciP1, Fp1, Value); }
    Extended p2() const { return Fp2; }
    void Setp2(Extended Value) { SetInput(ciP2, Fp2, Value); }
    Extended Qm() const { return FQm; }
    void SetQm(Extended Value) { SetInput(ciQm, FQm, Value); }
    Extended kappa1() const { return Fkappa1; }
    void Setkappa1(Extended Value) { SetInput(ciKappa1, Fkappa1, Value); }
    Extended Rho1() const { return FRho1; }
    void SetRho1(Extended Value) { SetInput(ciRho1, FRho1, Value); }
    Extended rho2() const { return FRho2; }
    void Setrho2(Extended Value) { SetInput(ciRho2, FRho2, Value); }
    Extended H1() const { return FH1; }
    void SetH1(Extended Value) { SetInput(ciH1, FH1, Value); }
    Extended H2() const { return FH2; }
    void SetH2(Extended Value) { SetInput(ciH2, FH2, Value); }
    Extended Eta() const { return FEta; }
    void SetEta(Extended Value) { SetInput(ciEta, FEta, Value); }

    // --- Results.
    // H2 − H1 when both enthalpies and the efficiency are given (the outlet
    // enthalpy already holds the efficiency); else the work of the pressure
    // rise divided by the efficiency.
    Extended dH();
    void SetdH(Extended Value) { SetInput(ciDH, FdH, Value); }
    // Qm / 3600 · dH.
    Extended P();
    Extended PTip1();
    Extended PTip2();
    // The table's class and pole counts of the two proposals; empty without
    // a proposal.
    const UPumpMotor::TStandardMotor& Tip1Motor();
    const UPumpMotor::TStandardMotor& Tip2Motor();
    // False after a selection in which no motor was large enough; kept while
    // the demand cannot be computed.
    bool NormMotorFound() const { return FNormMotorFound; }
    // True after a selection from a motor table without any motor.
    bool MotorTableEmpty() const { return FMotorTableEmpty; }

    // The motor table changed: the next read of a proposal selects again.
    void ReCalc();

private:
    void SetInput(int32_t Index, Extended& Field, Extended Value);
    Extended Power(int32_t Index, Extended& Field);
    void CalculateP(Extended& P, Extended& PTip1, Extended& PTip2, bool& NormMotorFound,
                    Extended Qm, Extended dH);

    TCalcSet FCalcSet;
    TClientDataSet* FMotorTable = nullptr;
    bool FLiquid = false;
    Extended Fp1, Fp2, FQm;
    Extended Fkappa1 = 0, FRho1, FRho2;
    Extended FH1 = 0, FH2 = 0;
    Extended FEta, FdH, FP, FPTip1, FPTip2;
    UPumpMotor::TStandardMotor FTip1Motor, FTip2Motor;
    bool FNormMotorFound = false;
    bool FMotorTableEmpty = false;
};
