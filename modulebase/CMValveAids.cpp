#include "modulebase/CMValveAids.h"

namespace {
template <class M> void Finish(M* Module) {
    Module->BuildParameterList();
}
} // namespace

TCMp2Resistor::TCMp2Resistor(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMCharacteristics::TCMCharacteristics(QObject* AOwner) : TCalcModule(AOwner) {
    fp1.fill(MathUtil::NA());
    fpr.fill(MathUtil::NA());
    fp2.fill(MathUtil::NA());
    fqm.fill(MathUtil::NA());
    Finish(this);
}

Extended TCMCharacteristics::p1(int Op) const {
    return ValidOp(Op) ? fp1[Op] : MathUtil::NA();
}
Extended TCMCharacteristics::pr(int Op) const {
    return ValidOp(Op) ? fpr[Op] : MathUtil::NA();
}
Extended TCMCharacteristics::p2(int Op) const {
    return ValidOp(Op) ? fp2[Op] : MathUtil::NA();
}
Extended TCMCharacteristics::qm(int Op) const {
    return ValidOp(Op) ? fqm[Op] : MathUtil::NA();
}
void TCMCharacteristics::Setp1(int Op, Extended Value) {
    if (ValidOp(Op)) fp1[Op] = Value;
}
void TCMCharacteristics::Setpr(int Op, Extended Value) {
    if (ValidOp(Op)) fpr[Op] = Value;
}
void TCMCharacteristics::Setp2(int Op, Extended Value) {
    if (ValidOp(Op)) fp2[Op] = Value;
}
void TCMCharacteristics::Setqm(int Op, Extended Value) {
    if (ValidOp(Op)) fqm[Op] = Value;
}

void TCMCharacteristics::SetQmx(Extended Value) {
    const bool same = MathUtil::IsNA(Value) ? MathUtil::IsNA(fqmx) : Value == fqmx;
    if (same) return;
    fqmx = Value;
    Calculate();
}
TCMSuggestDN::TCMSuggestDN(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCCMAlphaLin2::TCCMAlphaLin2(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMWaterInjection::TCMWaterInjection(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMMixedDensity::TCMMixedDensity(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
TCMResistor::TCMResistor(QObject* AOwner) : TCalcModule(AOwner) {
    Finish(this);
}
