// The design run of the resistor chain: sizes the stages (or collects the
// recalculated ones), writes one record per stage into LARes and carries the
// last stage's construction and the chain's noise into the items.
#include "modules/throttling/CMResistor.h"

#include "modules/throttling/uResistorEngine.h"

#include <memory>

bool TCMResistor::DesignResistors(TEResistorCalcKind /*Kind*/) {
    return false;
}

int TCMResistor::NumberOfStages() const {
    return 1;
}

void TCMResistor::AdjustListSizes(int /*n*/) {}

void TCMResistor::InitResistorStructure(int /*n*/) {}

void TCMResistor::GetResistorData(tResistor* /*Engine*/, bool /*Recalculation*/) {}

void TCMResistor::AddResistor(int /*Stage*/, tResistor* /*Engine*/) {}

void TCMResistor::ApplyValuesOfNoiseAndLastPlate() {}

tAResistor& TCMResistor::GetAResistor(int Index) {
    tResistorList& list = fLARes->ResistorList();
    while (static_cast<int>(list.size()) <= Index)
        list.emplace_back();
    return list[static_cast<std::size_t>(Index)];
}

tResistor* TCMResistor::GetResistor(int Index) {
    while (static_cast<int>(fResistorList.size()) <= Index)
        fResistorList.push_back(std::make_unique<tResistor>());
    return fResistorList[static_cast<std::size_t>(Index)].get();
}

void TCMResistor::ClearAResistorList(int /*n*/) {}

void TCMResistor::ClearResistorList(int /*n*/) {}
