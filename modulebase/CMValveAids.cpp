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
    Finish(this);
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
