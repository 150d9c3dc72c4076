// The two-phase correction of one operating point as a step of a two-phase
// control-valve calculation: the liquid and vapour results of the point go
// into the correction engine, the combined flow coefficient, stroke, sound
// level and power and the mixture's densities, outlet vapour fraction,
// temperature and speed of sound come back, and the module decides which of
// the inlet temperatures and vapour pressures the user enters.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBControlValveInterface.h"

#include <array>
#include <vector>

class TMixedPhaseCorr;

// The items can be reached by name through the Qt properties and by pointer through the accessors.
// Calculate is the public way to run the module; the private steps share the engine and rely on
// the order in which Calculate and CalculateSteps call them.
class TCMMixedPhaseCorr : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(
        TCalcListSwitch* CharacteristicType READ CharacteristicType WRITE SetCharacteristicType)
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TCalcListSwitch* SubstancetypeV READ SubstancetypeV WRITE SetSubstancetypeV)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhaseV READ CalculatedPhaseV WRITE SetCalculatedPhaseV)
    Q_PROPERTY(TCalcListSwitch* NoiseNormLiquid READ NoiseNormLiquid WRITE SetNoiseNormLiquid)
    Q_PROPERTY(TCalcListSwitch* NoiseNormGas READ NoiseNormGas WRITE SetNoiseNormGas)
    Q_PROPERTY(TDNVDataListSwitch* ValveType READ ValveType WRITE SetValveType)
    Q_PROPERTY(TInputParameter* qm READ qm WRITE Setqm)
    Q_PROPERTY(TInputParameter* kvs READ kvs WRITE Setkvs)
    Q_PROPERTY(TInputParameter* phi0 READ phi0 WRITE Setphi0)
    Q_PROPERTY(TInputParameter* xFG1 READ xFG1 WRITE SetxFG1)
    Q_PROPERTY(TInputParameter* xFG2l READ xFG2l WRITE SetxFG2l)
    Q_PROPERTY(TInputParameter* t2VP READ t2VP WRITE Sett2VP)
    Q_PROPERTY(TInputParameter* t2LP READ t2LP WRITE Sett2LP)
    Q_PROPERTY(TInputParameter* kvv READ kvv WRITE Setkvv)
    Q_PROPERTY(TInputParameter* kvl READ kvl WRITE Setkvl)
    Q_PROPERTY(tSoundOutputParameter* LpAav READ LpAav WRITE SetLpAav)
    Q_PROPERTY(tSoundOutputParameter* LpAal READ LpAal WRITE SetLpAal)
    Q_PROPERTY(TInputParameter* PVerv READ PVerv WRITE SetPVerv)
    Q_PROPERTY(TInputParameter* PVerl READ PVerl WRITE SetPVerl)
    Q_PROPERTY(TInputParameter* x READ x WRITE Setx)
    Q_PROPERTY(TInputParameter* rho1v READ rho1v WRITE Setrho1v)
    Q_PROPERTY(TInputParameter* rho1l READ rho1l WRITE Setrho1l)
    Q_PROPERTY(TInputParameter* rho2v READ rho2v WRITE Setrho2v)
    Q_PROPERTY(TInputParameter* rho2l READ rho2l WRITE Setrho2l)
    Q_PROPERTY(TInputParameter* cf2v READ cf2v WRITE Setcf2v)
    Q_PROPERTY(TInputParameter* cf2l READ cf2l WRITE Setcf2l)
    Q_PROPERTY(TInOutParameter* t1 READ t1 WRITE Sett1)
    Q_PROPERTY(TInOutParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInOutParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TInOutParameter* tv1 READ tv1 WRITE Settv1)
    Q_PROPERTY(TInOutParameter* tv2 READ tv2 WRITE Settv2)
    Q_PROPERTY(TInOutParameter* pv1 READ pv1 WRITE Setpv1)
    Q_PROPERTY(TOutputParameter* qml READ qml WRITE Setqml)
    Q_PROPERTY(TOutputParameter* qmv READ qmv WRITE Setqmv)
    Q_PROPERTY(TOverruleParameter* rho1 READ rho1 WRITE Setrho1)
    Q_PROPERTY(TOverruleParameter* rho2 READ rho2 WRITE Setrho2)
    Q_PROPERTY(TOverruleParameter* t2 READ t2 WRITE Sett2)
    Q_PROPERTY(TOverruleParameter* cf2 READ cf2 WRITE Setcf2)
    Q_PROPERTY(TOverruleParameter* xFG2 READ xFG2 WRITE SetxFG2)
    Q_PROPERTY(TOutputParameter* kv READ kv WRITE Setkv)
    Q_PROPERTY(TOutputParameter* MaSS READ MaSS WRITE SetMaSS)
    Q_PROPERTY(TOutputParameter* MpSS READ MpSS WRITE SetMpSS)
    Q_PROPERTY(TOutputParameter* Fss READ Fss WRITE SetFss)
    Q_PROPERTY(TOutputParameter* kvkvs READ kvkvs WRITE Setkvkvs)
    Q_PROPERTY(TOutputParameter* h READ h WRITE Seth)
    Q_PROPERTY(tSoundOutputParameter* LpAa READ LpAa WRITE SetLpAa)
    Q_PROPERTY(TOutputParameter* PVer READ PVer WRITE SetPVer)
    Q_PROPERTY(TOutputParameter* xv1 READ xv1 WRITE Setxv1)
    Q_PROPERTY(TOverruleParameter* fmss READ fmss WRITE Setfmss)

public:
    // Q_INVOKABLE lets Qt's meta-object system construct the module from its class alone, which
    // needs the constructor to be public and its signature to be kept in step with such callers.
    Q_INVOKABLE explicit TCMMixedPhaseCorr(QObject* AOwner = nullptr);
    // Deactivates the module and then deletes the engine, so a pointer taken from MixedPhaseCorr()
    // is dead from then on.
    ~TCMMixedPhaseCorr() override;

    // Runs whenever called. Posts message 9963 about LpAa on every pass:
    // the sound level of a two-phase flow is an estimate.
    void Calculate() override;

    // The engine remains the module's property and must not be deleted by the caller. What it
    // holds are the inputs of the last pass; values set from outside are overwritten by the next
    // Calculate where CalculateSteps sets the same input.
    TMixedPhaseCorr* MixedPhaseCorr() const { return fMixedPhaseCorr; }

    TCalcListSwitch* CharacteristicType() const { return fCharacteristicType; }
    // Like the other setters below, this one exchanges the pointer and nothing else: the former
    // item is not deleted, the new one gets none of the captions, bounds or flags the constructor
    // gave, and no calculation is started.
    void SetCharacteristicType(TCalcListSwitch* Value) { fCharacteristicType = Value; }
    TCalcListSwitch* Phase() const { return fPhase; }
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    TCalcListSwitch* SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(TCalcListSwitch* Value) { fSubstanceType = Value; }
    TCalcListSwitch* SubstancetypeV() const { return fSubstancetypeV; }
    void SetSubstancetypeV(TCalcListSwitch* Value) { fSubstancetypeV = Value; }
    TCalcListSwitch* CalculatedPhaseV() const { return fCalculatedPhaseV; }
    void SetCalculatedPhaseV(TCalcListSwitch* Value) { fCalculatedPhaseV = Value; }
    TCalcListSwitch* NoiseNormLiquid() const { return fNoiseNormLiquid; }
    void SetNoiseNormLiquid(TCalcListSwitch* Value) { fNoiseNormLiquid = Value; }
    TCalcListSwitch* NoiseNormGas() const { return fNoiseNormGas; }
    void SetNoiseNormGas(TCalcListSwitch* Value) { fNoiseNormGas = Value; }
    // Its complete valve description goes into the engine, not just the number of the chosen type.
    TDNVDataListSwitch* ValveType() const { return fValveType; }
    void SetValveType(TDNVDataListSwitch* Value) { fValveType = Value; }
    TInputParameter* qm() const { return fqm; }
    void Setqm(TInputParameter* Value) { fqm = Value; }
    TInputParameter* kvs() const { return fkvs; }
    void Setkvs(TInputParameter* Value) { fkvs = Value; }
    TInputParameter* phi0() const { return fphi0; }
    void Setphi0(TInputParameter* Value) { fphi0 = Value; }
    TInputParameter* xFG1() const { return fxFG1; }
    void SetxFG1(TInputParameter* Value) { fxFG1 = Value; }
    // Counts only while the item is enabled; otherwise the engine is told that the value is empty.
    TInputParameter* xFG2l() const { return fxFG2l; }
    void SetxFG2l(TInputParameter* Value) { fxFG2l = Value; }
    // Needed for the outlet temperature: without it t2 is cleared, even if the liquid's
    // temperature is known.
    TInputParameter* t2VP() const { return ft2VP; }
    void Sett2VP(TInputParameter* Value) { ft2VP = Value; }
    // Optional: where it is empty, the mixing of the outlet temperature uses the inlet temperature
    // for the liquid's share.
    TInputParameter* t2LP() const { return ft2LP; }
    void Sett2LP(TInputParameter* Value) { ft2LP = Value; }
    TInputParameter* kvv() const { return fkvv; }
    void Setkvv(TInputParameter* Value) { fkvv = Value; }
    TInputParameter* kvl() const { return fkvl; }
    void Setkvl(TInputParameter* Value) { fkvl = Value; }
    tSoundOutputParameter* LpAav() const { return fLpAav; }
    void SetLpAav(tSoundOutputParameter* Value) { fLpAav = Value; }
    tSoundOutputParameter* LpAal() const { return fLpAal; }
    void SetLpAal(tSoundOutputParameter* Value) { fLpAal = Value; }
    TInputParameter* PVerv() const { return fPVerv; }
    void SetPVerv(TInputParameter* Value) { fPVerv = Value; }
    TInputParameter* PVerl() const { return fPVerl; }
    void SetPVerl(TInputParameter* Value) { fPVerl = Value; }
    TInputParameter* x() const { return fx; }
    void Setx(TInputParameter* Value) { fx = Value; }
    TInputParameter* rho1v() const { return frho1v; }
    void Setrho1v(TInputParameter* Value) { frho1v = Value; }
    TInputParameter* rho1l() const { return frho1l; }
    void Setrho1l(TInputParameter* Value) { frho1l = Value; }
    TInputParameter* rho2v() const { return frho2v; }
    void Setrho2v(TInputParameter* Value) { frho2v = Value; }
    TInputParameter* rho2l() const { return frho2l; }
    void Setrho2l(TInputParameter* Value) { frho2l = Value; }
    TInputParameter* cf2v() const { return fcf2v; }
    void Setcf2v(TInputParameter* Value) { fcf2v = Value; }
    TInputParameter* cf2l() const { return fcf2l; }
    void Setcf2l(TInputParameter* Value) { fcf2l = Value; }
    // Entered by the user except for phMixPhaseV with p1 and a saturation temperature at hand,
    // where it is marked as calculated and cannot be overruled.
    TInOutParameter* t1() const { return ft1; }
    void Sett1(TInOutParameter* Value) { ft1 = Value; }
    TInOutParameter* p1() const { return fp1; }
    void Setp1(TInOutParameter* Value) { fp1 = Value; }
    TInOutParameter* p2() const { return fp2; }
    void Setp2(TInOutParameter* Value) { fp2 = Value; }
    // For phMixPhaseV either the source of the inlet temperature's state or a read-only copy of
    // t1, depending on who filled it.
    TInOutParameter* tv1() const { return ftv1; }
    void Settv1(TInOutParameter* Value) { ftv1 = Value; }
    TInOutParameter* tv2() const { return ftv2; }
    void Settv2(TInOutParameter* Value) { ftv2 = Value; }
    // Editable outside phMixPhaseV. For phMixPhaseV it becomes a read-only copy of p1 if the user
    // entered it or if it or t1 is empty.
    TInOutParameter* pv1() const { return fpv1; }
    void Setpv1(TInOutParameter* Value) { fpv1 = Value; }
    TOutputParameter* qml() const { return fqml; }
    void Setqml(TOutputParameter* Value) { fqml = Value; }
    TOutputParameter* qmv() const { return fqmv; }
    void Setqmv(TOutputParameter* Value) { fqmv = Value; }
    // Can be overruled while it holds a value. Once it is empty an overruling is withdrawn, so
    // that the next result can fill it; rho2 and cf2 follow the same rule.
    TOverruleParameter* rho1() const { return frho1; }
    void Setrho1(TOverruleParameter* Value) { frho1 = Value; }
    TOverruleParameter* rho2() const { return frho2; }
    void Setrho2(TOverruleParameter* Value) { frho2 = Value; }
    // Calculated by the module itself, not by the engine. While the user's own value stands here,
    // the overruling of t2VP and t2LP is left alone.
    TOverruleParameter* t2() const { return ft2; }
    void Sett2(TOverruleParameter* Value) { ft2 = Value; }
    TOverruleParameter* cf2() const { return fcf2; }
    void Setcf2(TOverruleParameter* Value) { fcf2 = Value; }
    // Result and possible input: an overruled value goes back into the engine with the flag that
    // it is not to be calculated, and then also weights t2.
    TOverruleParameter* xFG2() const { return fxFG2; }
    void SetxFG2(TOverruleParameter* Value) { fxFG2 = Value; }
    TOutputParameter* kv() const { return fkv; }
    void Setkv(TOutputParameter* Value) { fkv = Value; }
    TOutputParameter* MaSS() const { return fMaSS; }
    void SetMaSS(TOutputParameter* Value) { fMaSS = Value; }
    TOutputParameter* MpSS() const { return fMpSS; }
    void SetMpSS(TOutputParameter* Value) { fMpSS = Value; }
    TOutputParameter* Fss() const { return fFss; }
    void SetFss(TOutputParameter* Value) { fFss = Value; }
    TOutputParameter* kvkvs() const { return fkvkvs; }
    void Setkvkvs(TOutputParameter* Value) { fkvkvs = Value; }
    TOutputParameter* h() const { return fh; }
    void Seth(TOutputParameter* Value) { fh = Value; }
    tSoundOutputParameter* LpAa() const { return fLpAa; }
    void SetLpAa(tSoundOutputParameter* Value) { fLpAa = Value; }
    TOutputParameter* PVer() const { return fPVer; }
    void SetPVer(TOutputParameter* Value) { fPVer = Value; }
    TOutputParameter* xv1() const { return fxv1; }
    void Setxv1(TOutputParameter* Value) { fxv1 = Value; }
    // Handed to the engine together with its do-not-calculate flag, then written back with the
    // engine's answer in the same pass.
    TOverruleParameter* fmss() const { return ffmss; }
    void Setfmss(TOverruleParameter* Value) { ffmss = Value; }

private:
    // Called from Calculate, inside its re-entry guard and result bracket. Called on its own it
    // would raise change events for the items one by one, with nothing to stop a nested
    // calculation.
    void CalculateSteps();
    // Changes input states and read-only flags, and outside phMixPhaseV passes the inlet
    // temperature on to the engine; hence its place after the plain inputs and before the results.
    void InletStates();
    // Needs an engine whose inputs are set, since it asks for the outlet vapour fraction, a
    // percentage, and divides it by 100.
    void OutletTemperature();
    // The values of the inputs, to see whether they changed while the
    // results were written: the parameters', then the switches' states.
    static constexpr std::size_t cInputCount = 26 + 7;
    // Leaves the items untouched. A new input has to be added to the lists in its body and to
    // cInputCount above, or a change to it during a pass goes unnoticed.
    std::array<Extended, cInputCount> InputValues() const;

    // Created in the constructor's initializer list with this module as its argument and deleted
    // in the destructor. It lives as long as the module, so the steps use it without a null test.
    TMixedPhaseCorr* fMixedPhaseCorr;
    // The seven list switches from here to fNoiseNormGas stand in the order in which InputValues
    // reads them, after the parameters.
    TCalcListSwitch* fCharacteristicType;
    // Besides going to the engine it selects the branch in InletStates and in OutletTemperature;
    // phMixPhaseV is the value that both single out.
    TCalcListSwitch* fPhase;
    TCalcListSwitch* fSubstanceType;
    TCalcListSwitch* fSubstancetypeV;
    TCalcListSwitch* fCalculatedPhaseV;
    // The noise norms are not passed to the engine. This one is named in message 9963 together
    // with fLpAa, and a change in either norm leads to another pass.
    TCalcListSwitch* fNoiseNormLiquid;
    TCalcListSwitch* fNoiseNormGas;
    TDNVDataListSwitch* fValveType;
    // The 26 parameters from here to fpv1 are the ones whose values InputValues collects, in the
    // same order.
    TInputParameter* fqm;
    TInputParameter* fkvs;
    TInputParameter* fphi0;
    TInputParameter* fxFG1;
    TInputParameter* fxFG2l;
    TInputParameter* ft2VP;
    TInputParameter* ft2LP;
    TInputParameter* fkvv;
    TInputParameter* fkvl;
    // Although of an output type, this and fLpAal are inputs here: the module reads the sound
    // levels of the two phases and never assigns them.
    tSoundOutputParameter* fLpAav;
    tSoundOutputParameter* fLpAal;
    TInputParameter* fPVerv;
    TInputParameter* fPVerl;
    TInputParameter* fx;
    TInputParameter* frho1v;
    TInputParameter* frho1l;
    TInputParameter* frho2v;
    TInputParameter* frho2l;
    TInputParameter* fcf2v;
    TInputParameter* fcf2l;
    // From here to fpv1 the items can be entered or follow from others. InletStates switches the
    // states of ft1 and fp1 and the read-only flags of ftv1 and fpv1.
    TInOutParameter* ft1;
    TInOutParameter* fp1;
    TInOutParameter* fp2;
    TInOutParameter* ftv1;
    // The saturation temperature at the outlet; for phMixPhaseV it becomes the outlet temperature
    // directly.
    TInOutParameter* ftv2;
    TInOutParameter* fpv1;
    // From here on stand the items that the module writes. They are left out of the snapshot, so
    // their own change does not call for another pass.
    TOutputParameter* fqml;
    TOutputParameter* fqmv;
    TOverruleParameter* frho1;
    TOverruleParameter* frho2;
    TOverruleParameter* ft2;
    TOverruleParameter* fcf2;
    TOverruleParameter* fxFG2;
    TOutputParameter* fkv;
    TOutputParameter* fMaSS;
    TOutputParameter* fMpSS;
    TOutputParameter* fFss;
    TOutputParameter* fkvkvs;
    TOutputParameter* fh;
    tSoundOutputParameter* fLpAa;
    TOutputParameter* fPVer;
    TOutputParameter* fxv1;
    TOverruleParameter* ffmss;
    // True while Calculate is running. A call that arrives meanwhile returns at once; the inputs
    // it was about are caught by comparing the snapshots at the end of the pass.
    bool fCalculating = false;
};
