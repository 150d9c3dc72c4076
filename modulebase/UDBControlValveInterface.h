// Typed access of the calculation modules to one control valve of the valve
// database: its curves over the relative opening and the typical data of its
// valve style. Engines only read a description; the database lookup fills it.
#pragma once

#include "base/rtl/Extended.h"
#include "core/database/UDBInterface.h"

#include <array>
#include <cstdint>

// Typical data of the valve's style that the description carries; every value
// is undefined until typical data are filled in.
struct trValveDataStore {
    trValveDataStore();

    Extended f1, f2, g1, g2, fl2, zy, xt, fd, rw, Stp, Aeta, AEtaL;
    Extended uMaxCav, uMaxNoCav, uMaxFlashing, uMaxPartCav;
    // Part-load corrections of FL and Fd over the relative opening.
    taPolynom flPoly, fdPoly;
};

// One valve as the sizing engines see it. The database layer supplies the
// concrete description; the engines never own it.
class tValveDescription {
public:
    virtual ~tValveDescription();

    // True when the valve has a curve of the kind with a coefficient other than 0.
    virtual bool GetCurveValid(teVMs Kind) const = 0;
    // The curve at the relative opening or travel X; undefined when no valve
    // was found or the curve is missing. OutOfRange tells that X was clamped.
    virtual Extended GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const = 0;
    // The opening or travel (0 … 1) at which a rising curve reaches Y;
    // OutOfRange tells that Y lies outside the curve over 0 … 1 and the end
    // was returned. Undefined when the curve cannot be read.
    virtual Extended GetInvCurveValue(teVMs Kind, Extended Y, bool& OutOfRange) const;

    // The database found the valve; without it the curves say nothing.
    bool GetValveFound() const { return fValveFound; }
    void SetValveFound(bool Value) { fValveFound = Value; }

    const trValveDataStore& GetValveDataStore() const { return fValveDataStore; }
    void SetValveDataStore(const trValveDataStore& store) { fValveDataStore = store; }

protected:
    trValveDataStore fValveDataStore;
    bool fValveFound = false;
};
