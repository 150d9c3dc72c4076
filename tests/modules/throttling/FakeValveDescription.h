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

    // Valve data with a part-load polynomial (0.8 + 0.2·x), so that the
    // factors at 75 % are carried to the opening with the style's typical
    // values.
    void CarryPartLoadCorrections() {
        trValveDataStore store;
        store.flPoly.fill(0);
        store.flPoly[0] = 0.8L;
        store.flPoly[1] = 0.2L;
        SetValveDataStore(store);
    }

    bool GetCurveValid(teVMs Kind) const override { return Curves.count(Kind) != 0; }
    Extended GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const override {
        OutOfRange = false;
        const auto it = Curves.find(Kind);
        return it == Curves.end() ? MathUtil::NA() : it->second(X);
    }
};
