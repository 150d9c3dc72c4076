#include "core/windows/UMainOptions.h"

#include <algorithm>
#include <memory>

TMainOptions::TMainOptions(QObject* AOwner, const QString& ASection, const QString& AKey)
    : TRegComp(AOwner, ASection, AKey) {
    Init();
}

void TMainOptions::Init() {
    BeginUpdate();
    SetUndoCount(10);
    // Standard atmosphere in bar.
    SetPEnvValue(1.01325);
    SetPEnvCalcUnit(0);
    EndUpdate();
}

void TMainOptions::SetUndoCount(int32_t Value) {
    Value = std::max(Value, 0);
    if (Value == FUndoCount) return;
    FUndoCount = Value;
    DoChange();
}

void TMainOptions::SetPEnvValue(double Value) {
    if (Value == FPEnvValue) return;
    FPEnvValue = Value;
    DoChange();
}

void TMainOptions::SetPEnvCalcUnit(int32_t Value) {
    if (Value == FPEnvCalcUnit) return;
    FPEnvCalcUnit = Value;
    DoChange();
}

namespace UMainOptions {

TMainOptions* MainOptions() {
    static const std::unique_ptr<TMainOptions> options = [] {
        auto result = std::make_unique<TMainOptions>();
        result->LoadFromReg();
        return result;
    }();
    return options.get();
}

} // namespace UMainOptions
