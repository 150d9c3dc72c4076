/*
 * Computes enthalpy increase, power demand and motor proposals on demand and caches them. A setter
 * stores an input and its index in FCalcSet; the rules there decide which results lose their
 * validity. Reading a power or a proposal goes through Power, which fetches dH and lets CalculateP
 * fill all three values in one pass over the motor table. Exceptions end as undefined values
 * inside these methods.
 */
#include "modules/pumpmotor/UPumpMotor.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "core/database/CDSPumpMotor.h"
#include "core/document/CalcSetStore.h"
#include "core/framework/UBasicCalculation.h"

#include "base/rtl/Translate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace UPumpMotor {
const char16_t* const cInputDpText[3] = {u"p2", u"Δp", u"s"};
const char* const cPowerField = "Pumpenmotorleistung";

QString MotorText(const TStandardMotor& Motor) {
    if (Motor.EfficiencyClass.isEmpty() && Motor.Poles.isEmpty()) return {};
    QStringList poles;
    for (int32_t n : Motor.Poles)
        poles << QString::number(n);
    if (poles.isEmpty()) return Motor.EfficiencyClass;
    const QString counts = Rtl::Translate(QStringLiteral("Polzahl %1")).arg(poles.join(u", "));
    return Motor.EfficiencyClass.isEmpty() ? counts
                                           : Motor.EfficiencyClass + QStringLiteral(", ") + counts;
}
} // namespace UPumpMotor

namespace {

// The class and the pole counts of the row the table stands on: its
// efficiency fields are named "Eta" + class + "_" + poles + "Pol".
UPumpMotor::TStandardMotor MotorOfRow(const TClientDataSet& Table) {
    static const QRegularExpression cEfficiencyField(QStringLiteral("^Eta(IE\\d+)_(\\d+)Pol$"));
    UPumpMotor::TStandardMotor motor;
    for (int i = 0; i < Table.FieldCount(); ++i) {
        const TField* field = Table.Fields(i);
        const QRegularExpressionMatch m = cEfficiencyField.match(field->FieldName());
        // An empty efficiency field means that the table gives no motor with this pole count for
        // the rating.
        if (!m.hasMatch() || field->IsNull()) continue;
        if (motor.EfficiencyClass.isEmpty()) motor.EfficiencyClass = m.captured(1);
        motor.Poles << m.captured(2).toInt();
    }
    // Field order need not be pole order: columns for 4, 2 and 6 poles still give 2, 4, 6.
    std::sort(motor.Poles.begin(), motor.Poles.end());
    return motor;
}

} // namespace

TPumpMotor::TPumpMotor(QObject* AOwner)
    : QObject(AOwner), Fp1(NA()), Fp2(NA()), FQm(NA()), FRho1(NA()), FRho2(NA()), FEta(NA()),
      FdH(NA()), FP(NA()), FPTip1(NA()), FPTip2(NA()) {
    TCalcSet& s = FCalcSet;
    // The first index is the result, the list holds its sources. The power and both proposals
    // share the same sources because one run computes them together.
    s.AddRule(ciDH, {ciLiquid, ciH1, ciH2, ciEta, ciKappa1, ciP1, ciP2, ciRho1, ciRho2});
    s.AddRule(ciP, {ciDH, ciQm, ciRho1});
    s.AddRule(ciPTip1, {ciDH, ciQm, ciRho1});
    s.AddRule(ciPTip2, {ciDH, ciQm, ciRho1});
}

TPumpMotor::~TPumpMotor() = default;

TClientDataSet* TPumpMotor::MotorTable() const {
    return FMotorTable ? FMotorTable : CDSPumpMotor::CDSMotors();
}

void TPumpMotor::SetLiquid(bool Value) {
    CalcSetStore::StorePlain(FCalcSet, FLiquid, Value, ciLiquid);
}

void TPumpMotor::SetInput(int32_t Index, Extended& Field, Extended Value) {
    CalcSetStore::StoreNumber(FCalcSet, Field, Value, Index);
}

void TPumpMotor::ReCalc() {
    // Only the proposals depend on the table, so dH and P stay valid.
    FCalcSet.MakeInvalid(ciPTip1);
    FCalcSet.MakeInvalid(ciPTip2);
}

Extended TPumpMotor::dH() {
    if (FCalcSet.GetValid(ciDH)) return FdH;
    // Valid before the computation: a failed one is not repeated until an
    // input changes.
    FCalcSet.MakeValid(ciDH);
    try {
        // The efficiency does not enter this difference, yet it must be given; without it the
        // other branch runs and yields the undefined value.
        if (AreAvail({FH1, FH2, FEta})) {
            FdH = FH2 - FH1;
        } else {
            Extended w = NA();
            UBasicCalculation::CalculateEnthalpyLoss(w, Fp1, Fp2, FRho1, FRho2, Fkappa1, FLiquid);
            // Eta is a percentage: w = -0.8 kJ/kg at 80 % gives 0.8 / 0.8 = 1 kJ/kg. An efficiency
            // of zero or below gives the undefined value instead of a division.
            FdH = w;
            // The work is negative for a pressure rise.
            FdH = AreAvail({w, FEta}) && FEta > 0 ? CalcSetStore::Checked(-w / (FEta / 100))
                                                   : NA();
        }
    } catch (...) {
        FdH = NA();
    }
    return FdH;
}

// Index and Field name the result the caller wants, but a successful run validates all three, so
// reading P and then PTip1 walks the table once.
Extended TPumpMotor::Power(int32_t Index, Extended& Field) {
    if (FCalcSet.GetValid(Index)) return Field;
    const Extended dh = dH();
    if (AreAvail({FQm, dh})) {
        try {
            CalculateP(FP, FPTip1, FPTip2, FNormMotorFound, FQm, dh);
            FCalcSet.MakeValid(ciP);
            FCalcSet.MakeValid(ciPTip1);
            FCalcSet.MakeValid(ciPTip2);
        } catch (...) {
            Field = NA();
        }
    } else {
        // The index stays invalid here, so the next read tries again. The motors are emptied so
        // that no earlier proposal survives a missing demand.
        Field = NA();
        FTip1Motor = {};
        FTip2Motor = {};
    }
    return Field;
}

Extended TPumpMotor::P() {
    return Power(ciP, FP);
}

Extended TPumpMotor::PTip1() {
    return Power(ciPTip1, FPTip1);
}

Extended TPumpMotor::PTip2() {
    return Power(ciPTip2, FPTip2);
}

const UPumpMotor::TStandardMotor& TPumpMotor::Tip1Motor() {
    // Called for its effect: it refreshes FTip1Motor if the proposal is out of date.
    PTip1();
    return FTip1Motor;
}

const UPumpMotor::TStandardMotor& TPumpMotor::Tip2Motor() {
    PTip2();
    return FTip2Motor;
}

void TPumpMotor::CalculateP(Extended& P, Extended& PTip1, Extended& PTip2, bool& NormMotorFound,
                            Extended Qm, Extended dH) {
    try {
        // Mass flow per hour becomes flow per second, and kg/s times kJ/kg is kW: 7200 kg/h at 5
        // kJ/kg give 10 kW.
        P = AreAvail({Qm, dH}) ? CalcSetStore::Checked(Qm / 3600 * dH) : NA();
    } catch (...) {
        P = NA();
    }
    FTip1Motor = {};
    FTip2Motor = {};
    try {
        NormMotorFound = true;
        TClientDataSet* table = MotorTable();
        // The table is left open, with its cursor where the walk ended.
        if (!table->Active()) table->Open();
        // The field object is fetched once and reads whichever row the table stands on.
        TField* rating = table->FieldByName(QString::fromLatin1(UPumpMotor::cPowerField));
        // A demand of 10 kW gives a limit of 11.5 kW. With ratings 11, 15 and 18.5 the proposals
        // are 15 and 18.5; a rating of exactly 11.5 would not qualify.
        const Extended limit = UPumpMotor::cReserveFactor * P;
        table->First();
        FMotorTableEmpty = table->Eof();
        // An unordered comparison (no demand) does not stop the walk.
        while (!table->Eof() && !(Extended(rating->AsFloat()) > limit))
            table->Next();
        if (table->Eof()) {
            PTip1 = NA();
            NormMotorFound = false;
        } else {
            PTip1 = rating->AsFloat();
            FTip1Motor = MotorOfRow(*table);
            table->Next();
        }
        // Reached at the end in two cases: the first proposal was the last row, or no motor was
        // found. Copying serves both, as the second proposal then repeats the first or stays
        // undefined with it.
        if (table->Eof()) {
            PTip2 = PTip1;
            FTip2Motor = FTip1Motor;
        } else {
            PTip2 = rating->AsFloat();
            FTip2Motor = MotorOfRow(*table);
        }
    } catch (...) {
        PTip1 = NA();
        PTip2 = NA();
        FTip1Motor = {};
        FTip2Motor = {};
    }
}
