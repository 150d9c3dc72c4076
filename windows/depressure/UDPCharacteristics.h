// The characteristics of a depressurisation calculation: a copy of the
// document on which the simulation over time runs, and its curves.
#pragma once

#include "core/graphs/UCharacteristics.h"

#include <QString>

#include <memory>

class TSCMDepressure;
class TSuperCalcModule;

class tDPCharacteristics : public tCharacteristics {
public:
    tDPCharacteristics();
    ~tDPCharacteristics() override;

    // Copies the document (its identity and title included); false without
    // a depressurisation document.
    bool Init(TSuperCalcModule* Document) override;
    // Runs the simulation on the copy with the program's progress window;
    // a finished run is kept as Success.
    bool CalculateCurves(const QString& ATitle, bool Silent) override;
    bool Success() const { return fSuccess; }
    // The copy the curves belong to; none before Init.
    TSCMDepressure* SCMClone() const { return fSCMClone.get(); }

private:
    std::unique_ptr<TSCMDepressure> fSCMClone;
    bool fSuccess = false;
};
