// A valve description for the engine tests: curves are plain functions of the
// relative opening; a kind without a function has no curve.
#pragma once

#include "base/declarations/MathUtil.h"
#include "modulebase/UDBControlValveInterface.h"

#include <functional>
#include <map>

class FakeValveDescription : public tValveDescription {
public:
    FakeValveDescription() { fValveFound = true; }

    std::map<teVMs, std::function<Extended(Extended)>> Curves;

    bool GetCurveValid(teVMs Kind) const override { return Curves.count(Kind) != 0; }
    Extended GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const override {
        OutOfRange = false;
        const auto it = Curves.find(Kind);
        return it == Curves.end() ? MathUtil::NA() : it->second(X);
    }
};
