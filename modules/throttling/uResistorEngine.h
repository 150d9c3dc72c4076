// The engine of one stage of a multi-stage resistor: a single-hole orifice,
// a silencer plate with many bores, a perforated plug, an injection nozzle or
// a valve stage. From the stage's flow, inlet state and pressures it designs
// the bore diameter (single hole) or the bore count (silencer types), or, for
// a given geometry, it recalculates the outlet pressure and Kv; it expresses
// the stage in valve terms (FL², xT, xFz, Fd) and fills the stage record.
// The flow through the bores is the orifice-plate engine's, which it owns.
//
// Units as the orifice engine's: pressures bar (absolute), temperatures °C,
// diameters mm, mass flow kg/h, densities kg/m³, viscosity Pa·s, Kv m³/h.
// Missing inputs give undefined results; nothing here raises.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

#include <memory>

class tOrificePlate;
struct tAResistor;

class tResistor {
public:
    // The stage is designed from its pressures, or its outlet pressure and
    // Kv are recalculated for a given geometry.
    enum teMode : uint8_t { rmDesign, rmRecalculate };

    tResistor();
    ~tResistor();
    tResistor(const tResistor&) = delete;
    tResistor& operator=(const tResistor&) = delete;

    // --- Inputs
    teResistorType ResistorType = rtUnknown;
    teMode Mode = rmDesign;
    TEPhase Phase = phLiquid;
    tOPBoreType BoreType = btSharpe;
    bool SafetyRelevant = false;
    bool Theoreticaldpc = false;
    Extended t1, p1, p2, pv1, qm, rho1, rho2, eta1, kappa1, z1, CStar;
    // Valve stages carry their own Kv.
    Extended kv;
    // Bore of the pipe around the stage and behind it, pipe wall thickness.
    Extended DNV, DN2, tp;
    // Plate and silencer-cylinder thickness, number of plates, material.
    Extended eRes, eCyl, NRes, Rp02, Rp10, StMax, EM;
    // Geometry: given for a recalculation, the start of a design (dRes for
    // the silencer types is always given).
    Extended dRes, NBores;

    // Runs the stage; the results below hold until the next run.
    void Calculate();

    // --- Results
    Extended GetDRes() const { return fdRes; }
    Extended GetNBores() const { return fNBores; }
    Extended GetP2() const { return fp2; }
    Extended GetKv() const { return fkv; }
    Extended GetFl2() const { return ffl2; }
    Extended GetXT() const { return fxt; }
    Extended GetZy() const { return fzy; }
    Extended GetFd() const { return ffd; }
    Extended GeteMinRes() const { return feMinRes; }
    Extended GetfSizing() const { return ffSizing; }
    TECVFlowState GetFlowState() const { return fFlowState; }
    // The design came to rest within the comparison precision.
    bool GetConverged() const { return fConverged; }
    // xFz referred to 6 bar inlet pressure.
    Extended xFzAt6bar() const;

    // Fills a stage record from the inputs and the last run; a liquid record
    // for phLiquid, a gas record otherwise. Noise results stay undefined.
    void FillRecord(tAResistor& Record) const;

    // The positive root p1 of p1·(p1 − p2) = (qm/kv)²·(t1 + 273.15)/fSizing;
    // p2 itself when kv is undefined.
    static void EstimateP1(Extended& p1, Extended qm, Extended kv, Extended t1, Extended p2,
                           Extended fSizing);
    // The valve style modifier of the type: 1/√n for the silencer types with
    // a positive bore count, else 1; undefined for an unknown stage.
    static Extended FdOfType(teResistorType Type, Extended NBores);

private:
    enum teRun : uint8_t { runD, runN, runP2 };
    // One run of the orifice engine for the quantity given.
    void RunOrifice(teRun Run);

    std::unique_ptr<tOrificePlate> fOrificePlate;
    Extended fdRes, fNBores, fp2, fkv, ffl2, fxt, fzy, ffd, feMinRes, ffSizing;
    TECVFlowState fFlowState = fsUndefined;
    bool fConverged = false;
};
