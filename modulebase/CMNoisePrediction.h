// The noise calculation module base: the switches and parameters that every
// noise prediction of a control valve shares, the velocity limits of a liquid
// with the mechanical-damage check, and the common step that every noise
// module ends its calculation with.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBControlValveInterface.h"

#include <cstdint>
#include <initializer_list>
#include <span>

// Declared without its header, which is enough for the reference parameters below. A module that
// sets or reads an engine has to include modulebase/uVDMA79.h itself.
class tVDMA79;

// Items hold their values in the units of the noise engines (bar absolute,
// °C, kg/h, kg/m³, mm, m/s, kW, dB); the control-valve document links them
// to its own items once per operating point.
class TCMCustomNoisePrediction : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase READ CalculatedPhase WRITE SetCalculatedPhase)
    Q_PROPERTY(TCalcListSwitch* NoiseNormLiquid READ NoiseNormLiquid WRITE SetNoiseNormLiquid)
    Q_PROPERTY(TCalcListSwitch* NoiseNormGas READ NoiseNormGas WRITE SetNoiseNormGas)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TDNVDataListSwitch* ValveType READ ValveType WRITE SetValveType)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TCalcListSwitch* GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TCalcListSwitch* LowNoiseDesign READ LowNoiseDesign WRITE SetLowNoiseDesign)
    Q_PROPERTY(TDataMultiSwitch* LowNoise READ LowNoise WRITE SetLowNoise)
    Q_PROPERTY(TCalcSwitch* UseMaCorrection READ UseMaCorrection WRITE SetUseMaCorrection)
    Q_PROPERTY(TCalcSwitch* UseLNCorrection READ UseLNCorrection WRITE SetUseLNCorrection)
    Q_PROPERTY(TCalcListSwitch* ResistorType READ ResistorType WRITE SetResistorType)
    Q_PROPERTY(TCalcSwitch* AddNoise READ AddNoise WRITE SetAddNoise)
    Q_PROPERTY(TCalcSwitch* UseResistors READ UseResistors WRITE SetUseResistors)
    Q_PROPERTY(TCalcListSwitch* FlowState READ FlowState WRITE SetFlowState)
    Q_PROPERTY(TCalcListSwitch* ValveClass READ ValveClass WRITE SetValveClass)
    Q_PROPERTY(TCalcSwitch* MechDamage READ MechDamage WRITE SetMechDamage)
    Q_PROPERTY(TInputParameter* x READ x WRITE Setx)
    Q_PROPERTY(TInputParameter* qm READ qm WRITE Setqm)
    Q_PROPERTY(TInputParameter* qmwi READ qmwi WRITE Setqmwi)
    Q_PROPERTY(TInputParameter* kv READ kv WRITE Setkv)
    Q_PROPERTY(TInputParameter* kvs READ kvs WRITE Setkvs)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TInputParameter* p2res READ p2res WRITE Setp2res)
    Q_PROPERTY(TInputParameter* t1 READ t1 WRITE Sett1)
    Q_PROPERTY(TInputParameter* xPulp READ xPulp WRITE SetxPulp)
    Q_PROPERTY(TInputParameter* t2 READ t2 WRITE Sett2)
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TInputParameter* DiP1 READ DiP1 WRITE SetDiP1)
    Q_PROPERTY(TInputParameter* rho2v READ rho2v WRITE Setrho2v)
    Q_PROPERTY(TInputParameter* rho2r READ rho2r WRITE Setrho2r)
    Q_PROPERTY(TInputParameter* rho1 READ rho1 WRITE Setrho1)
    Q_PROPERTY(TInputParameter* pv1 READ pv1 WRITE Setpv1)
    Q_PROPERTY(TInputParameter* pv2 READ pv2 WRITE Setpv2)
    Q_PROPERTY(TInputParameter* pl1 READ pl1 WRITE Setpl1)
    Q_PROPERTY(TInputParameter* rhoN READ rhoN WRITE SetrhoN)
    Q_PROPERTY(TInputParameter* kappa1 READ kappa1 WRITE Setkappa1)
    Q_PROPERTY(TModifyParameter* nSt READ nSt WRITE SetnSt)
    Q_PROPERTY(TInputParameter* dLaCo READ dLaCo WRITE SetdLaCo)
    Q_PROPERTY(TInputParameter* dLaIso READ dLaIso WRITE SetdLaIso)
    Q_PROPERTY(tSoundOutputParameter* LaRes READ LaRes WRITE SetLaRes)
    Q_PROPERTY(TInputParameter* zy READ zy WRITE Setzy)
    Q_PROPERTY(TInputParameter* fl2 READ fl2 WRITE Setfl2)
    Q_PROPERTY(TInputParameter* ValveDN READ ValveDN WRITE SetValveDN)
    Q_PROPERTY(TInputParameter* ValveDN1 READ ValveDN1 WRITE SetValveDN1)
    Q_PROPERTY(TInputParameter* SugMa READ SugMa WRITE SetSugMa)
    Q_PROPERTY(TInputParameter* Cf2 READ Cf2 WRITE SetCf2)
    Q_PROPERTY(TInputParameter* uMaxNoCav READ uMaxNoCav WRITE SetuMaxNoCav)
    Q_PROPERTY(TInputParameter* uMaxCav READ uMaxCav WRITE SetuMaxCav)
    Q_PROPERTY(TInputParameter* uMaxPartCav READ uMaxPartCav WRITE SetuMaxPartCav)
    Q_PROPERTY(TInputParameter* uMaxFlashing READ uMaxFlashing WRITE SetuMaxFlashing)
    Q_PROPERTY(TOutputParameter* u READ u WRITE Setu)
    Q_PROPERTY(TOutputParameter* u2 READ u2 WRITE Setu2)
    Q_PROPERTY(TOutputParameter* u2v READ u2v WRITE Setu2v)
    Q_PROPERTY(TOutputParameter* u2r READ u2r WRITE Setu2r)
    Q_PROPERTY(TOutputParameter* uDiP1 READ uDiP1 WRITE SetuDiP1)
    Q_PROPERTY(TOutputParameter* uDiP2 READ uDiP2 WRITE SetuDiP2)
    Q_PROPERTY(TOutputParameter* PVer READ PVer WRITE SetPVer)
    Q_PROPERTY(TOutputParameter* PVerTot READ PVerTot WRITE SetPVerTot)
    Q_PROPERTY(TOutputParameter* La1 READ La1 WRITE SetLa1)
    Q_PROPERTY(TOutputParameter* la2 READ la2 WRITE Setla2)
    Q_PROPERTY(TOutputParameter* MaDN READ MaDN WRITE SetMaDN)
    Q_PROPERTY(tSoundOutputParameter* LpAa READ LpAa WRITE SetLpAa)
    Q_PROPERTY(tSoundOutputParameter* LaTot READ LaTot WRITE SetLaTot)
    Q_PROPERTY(TOutputParameter* DLaMa READ DLaMa WRITE SetDLaMa)
    Q_PROPERTY(TOutputParameter* DLaLN READ DLaLN WRITE SetDLaLN)
    Q_PROPERTY(TOutputParameter* dLaRed READ dLaRed WRITE SetdLaRed)
    Q_PROPERTY(TOverruleParameter* dLaRes READ dLaRes WRITE SetdLaRes)
    Q_PROPERTY(TOutputParameter* dLaPulp READ dLaPulp WRITE SetdLaPulp)
    Q_PROPERTY(TOutputParameter* DNSug10 READ DNSug10 WRITE SetDNSug10)
    Q_PROPERTY(TOutputParameter* DNSug07 READ DNSug07 WRITE SetDNSug07)
    Q_PROPERTY(TOutputParameter* DNSug03 READ DNSug03 WRITE SetDNSug03)
    Q_PROPERTY(TOutputParameter* DNSugX READ DNSugX WRITE SetDNSugX)
    Q_PROPERTY(TOutputParameter* DNSug100 READ DNSug100 WRITE SetDNSug100)
    Q_PROPERTY(TOutputParameter* u1Max READ u1Max WRITE Setu1Max)
    Q_PROPERTY(TOutputParameter* u2Max READ u2Max WRITE Setu2Max)

public:
    // Creates the shared items; a derived module creates its engine and its
    // own items and then builds the parameter list.
    explicit TCMCustomNoisePrediction(QObject* AOwner = nullptr);
    // Deletes none of the items; they were created with this module as their owner, so a derived
    // destructor should leave them alone as well.
    ~TCMCustomNoisePrediction() override;

    // The common step between DoBeforeCalculate and DoAfterCalculate.
    void Calculate() override;

    // The admissible velocity in m/s at the inlet (Index 1) or outlet
    // (Index 2) of the valve, undefined where no limit applies. The user
    // limits are undefined when not given; a CalculatedPhase of -1 means
    // none is chosen.
    static Extended GetMaxU(int32_t Index, TEPhase Phase, int32_t CalculatedPhase,
                            TECVFlowState FlowState, teCvValveClass ValveClass, Extended uMaxNoCav,
                            Extended uMaxPartCav, Extended uMaxCav, Extended uMaxFlashing,
                            Extended cf2);
    // Two-phase flow at the valve outlet.
    static bool TwoPhaseOut(TEPhase Phase, int32_t CalculatedPhase, TECVFlowState FlowState);

    // Every phase but liquid and the two-phase ones (vapour, gas, undefined).
    static bool IsGasPhase(TEPhase Phase);
    // True for phMixPhaseV and phMixPhaseG alone. A liquid that flashes on its way through the
    // valve is not covered; TwoPhaseOut answers for that case.
    static bool IsTwoPhase(TEPhase Phase);

    // The accessor names are also the READ and WRITE names in the property list above. Rename both
    // together, or the code generated for the properties no longer compiles.
    TCalcListSwitch* Phase() const { return fPhase; }
    // Like the setters that follow, this one only swaps the pointer. The previous item is not
    // deleted, no captions are filled in and no calculation is started. A replacement therefore
    // has to arrive fully set up, and it must not be null, since CalculateCommon uses the items
    // without testing them.
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    // Read as a plain number and not through StatusOf, so that -1 for "none chosen" reaches
    // GetMaxU, where it leads to the flashing limit of a liquid.
    TCalcListSwitch* CalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(TCalcListSwitch* Value) { fCalculatedPhase = Value; }
    // This class never reads which norm is chosen. It only asks whether the item is in use, to
    // place the two-phase message; acting on the choice is up to the derived module.
    TCalcListSwitch* NoiseNormLiquid() const { return fNoiseNormLiquid; }
    void SetNoiseNormLiquid(TCalcListSwitch* Value) { fNoiseNormLiquid = Value; }
    TCalcListSwitch* NoiseNormGas() const { return fNoiseNormGas; }
    void SetNoiseNormGas(TCalcListSwitch* Value) { fNoiseNormGas = Value; }
    // The engine receives the standard id of the chosen class, not its position in the list.
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    // Handed to the engine as a valve description, so the list position has no meaning outside the
    // switch.
    TDNVDataListSwitch* ValveType() const { return fValveType; }
    void SetValveType(TDNVDataListSwitch* Value) { fValveType = Value; }
    TCalcListSwitch* SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(TCalcListSwitch* Value) { fSubstanceType = Value; }
    // Only filled with captions by the base; WriteCommonInputs does not pass it on, so a module
    // that depends on it has to read it itself.
    TCalcListSwitch* GasMedium() const { return fGasMedium; }
    void SetGasMedium(TCalcListSwitch* Value) { fGasMedium = Value; }
    TCalcListSwitch* LowNoiseDesign() const { return fLowNoiseDesign; }
    void SetLowNoiseDesign(TCalcListSwitch* Value) { fLowNoiseDesign = Value; }
    // The selection goes to the engine as text, unlike the single-choice lists, which go as
    // enumerators.
    TDataMultiSwitch* LowNoise() const { return fLowNoise; }
    void SetLowNoise(TDataMultiSwitch* Value) { fLowNoise = Value; }
    TCalcSwitch* UseMaCorrection() const { return fUseMaCorrection; }
    void SetUseMaCorrection(TCalcSwitch* Value) { fUseMaCorrection = Value; }
    // Not part of WriteCommonInputs. CalculateCommon takes it out of use for every phase but
    // liquid.
    TCalcSwitch* UseLNCorrection() const { return fUseLNCorrection; }
    void SetUseLNCorrection(TCalcSwitch* Value) { fUseLNCorrection = Value; }
    // Has two effects: it is an engine input, and it decides which outlet velocity is checked,
    // where rtPerforatedPlug leads to u2r. The second effect only applies while UseResistors is
    // checked.
    TCalcListSwitch* ResistorType() const { return fResistorType; }
    void SetResistorType(TCalcListSwitch* Value) { fResistorType = Value; }
    TCalcSwitch* AddNoise() const { return fAddNoise; }
    void SetAddNoise(TCalcSwitch* Value) { fAddNoise = Value; }
    // Checking this changes three things at once: the engine gets rho2r, an overruled dLaRes is
    // respected, and the checked outlet velocity may move from u2r to u2v.
    TCalcSwitch* UseResistors() const { return fUseResistors; }
    void SetUseResistors(TCalcSwitch* Value) { fUseResistors = Value; }
    TCalcListSwitch* FlowState() const { return fFlowState; }
    void SetFlowState(TCalcListSwitch* Value) { fFlowState = Value; }
    // Without a choice the class counts as vcUndefined, which means the lower defaults in GetMaxU:
    // 5 for cavitation and 3 for mechanical damage.
    TCalcListSwitch* ValveClass() const { return fValveClass; }
    void SetValveClass(TCalcListSwitch* Value) { fValveClass = Value; }
    // A result, although it is a switch. CalculateCommon overwrites it on each run, so a value set
    // from outside does not last.
    TCalcSwitch* MechDamage() const { return fMechDamage; }
    void SetMechDamage(TCalcSwitch* Value) { fMechDamage = Value; }
    TInputParameter* x() const { return fx; }
    void Setx(TInputParameter* Value) { fx = Value; }
    TInputParameter* qm() const { return fqm; }
    void Setqm(TInputParameter* Value) { fqm = Value; }
    // Reaches the engine only while the item is in use; otherwise the engine is told that there is
    // no value.
    TInputParameter* qmwi() const { return fqmwi; }
    void Setqmwi(TInputParameter* Value) { fqmwi = Value; }
    TInputParameter* kv() const { return fkv; }
    void Setkv(TInputParameter* Value) { fkv = Value; }
    TInputParameter* kvs() const { return fkvs; }
    void Setkvs(TInputParameter* Value) { fkvs = Value; }
    TInputParameter* p1() const { return fp1; }
    void Setp1(TInputParameter* Value) { fp1 = Value; }
    TInputParameter* p2() const { return fp2; }
    void Setp2(TInputParameter* Value) { fp2 = Value; }
    TInputParameter* p2res() const { return fp2res; }
    void Setp2res(TInputParameter* Value) { fp2res = Value; }
    TInputParameter* t1() const { return ft1; }
    void Sett1(TInputParameter* Value) { ft1 = Value; }
    TInputParameter* xPulp() const { return fxPulp; }
    void SetxPulp(TInputParameter* Value) { fxPulp = Value; }
    TInputParameter* t2() const { return ft2; }
    void Sett2(TInputParameter* Value) { ft2 = Value; }
    TInputParameter* DiP() const { return fDiP; }
    void SetDiP(TInputParameter* Value) { fDiP = Value; }
    TInputParameter* DiP1() const { return fDiP1; }
    void SetDiP1(TInputParameter* Value) { fDiP1 = Value; }
    // Handed over as the engine's outlet density input regardless of resistors, while rho2r below
    // is withheld when resistors are not used.
    TInputParameter* rho2v() const { return frho2v; }
    void Setrho2v(TInputParameter* Value) { frho2v = Value; }
    TInputParameter* rho2r() const { return frho2r; }
    void Setrho2r(TInputParameter* Value) { frho2r = Value; }
    TInputParameter* rho1() const { return frho1; }
    void Setrho1(TInputParameter* Value) { frho1 = Value; }
    TInputParameter* pv1() const { return fpv1; }
    void Setpv1(TInputParameter* Value) { fpv1 = Value; }
    TInputParameter* pv2() const { return fpv2; }
    void Setpv2(TInputParameter* Value) { fpv2 = Value; }
    // Never handed over under its own name. It takes the place of pv1 when VapourPressure chooses
    // it.
    TInputParameter* pl1() const { return fpl1; }
    void Setpl1(TInputParameter* Value) { fpl1 = Value; }
    TInputParameter* rhoN() const { return frhoN; }
    void SetrhoN(TInputParameter* Value) { frhoN = Value; }
    TInputParameter* kappa1() const { return fkappa1; }
    void Setkappa1(TInputParameter* Value) { fkappa1 = Value; }
    TModifyParameter* nSt() const { return fnSt; }
    void SetnSt(TModifyParameter* Value) { fnSt = Value; }
    TInputParameter* dLaCo() const { return fdLaCo; }
    void SetdLaCo(TInputParameter* Value) { fdLaCo = Value; }
    TInputParameter* dLaIso() const { return fdLaIso; }
    void SetdLaIso(TInputParameter* Value) { fdLaIso = Value; }
    tSoundOutputParameter* LaRes() const { return fLaRes; }
    void SetLaRes(tSoundOutputParameter* Value) { fLaRes = Value; }
    TInputParameter* zy() const { return fzy; }
    void Setzy(TInputParameter* Value) { fzy = Value; }
    TInputParameter* fl2() const { return ffl2; }
    void Setfl2(TInputParameter* Value) { ffl2 = Value; }
    // Also supplies the unit number for the engine. Replacing this item with one in another unit
    // therefore changes what the engine is told about both valve diameters.
    TInputParameter* ValveDN() const { return fValveDN; }
    void SetValveDN(TInputParameter* Value) { fValveDN = Value; }
    TInputParameter* ValveDN1() const { return fValveDN1; }
    void SetValveDN1(TInputParameter* Value) { fValveDN1 = Value; }
    TInputParameter* SugMa() const { return fSugMa; }
    void SetSugMa(TInputParameter* Value) { fSugMa = Value; }
    // Used in two places: as an engine input, and rounded to two significant digits as the default
    // flashing limit. A value of 31.8 gives a limit of 32 when the user entered none.
    TInputParameter* Cf2() const { return fCf2; }
    void SetCf2(TInputParameter* Value) { fCf2 = Value; }
    // The four uMax inputs hold the user's own limits. An undefined one makes GetMaxU fall back on
    // its default, and one above the default allows a higher velocity but brings a message once
    // the default is reached.
    TInputParameter* uMaxNoCav() const { return fuMaxNoCav; }
    void SetuMaxNoCav(TInputParameter* Value) { fuMaxNoCav = Value; }
    TInputParameter* uMaxCav() const { return fuMaxCav; }
    void SetuMaxCav(TInputParameter* Value) { fuMaxCav = Value; }
    // Covers strong and maximum cavitation as well as partial; uMaxCav is only consulted in the
    // state fsMechDamage.
    TInputParameter* uMaxPartCav() const { return fuMaxPartCav; }
    void SetuMaxPartCav(TInputParameter* Value) { fuMaxPartCav = Value; }
    TInputParameter* uMaxFlashing() const { return fuMaxFlashing; }
    void SetuMaxFlashing(TInputParameter* Value) { fuMaxFlashing = Value; }
    // Has to be written by the noise module before CalculateCommon, which compares it with the
    // limit for Index 1.
    TOutputParameter* u() const { return fu; }
    void Setu(TOutputParameter* Value) { fu = Value; }
    // Written by CalculateCommon from u2r or u2v. A noise module should fill those two, as a value
    // put here is overwritten.
    TOutputParameter* u2() const { return fu2; }
    void Setu2(TOutputParameter* Value) { fu2 = Value; }
    TOutputParameter* u2v() const { return fu2v; }
    void Setu2v(TOutputParameter* Value) { fu2v = Value; }
    TOutputParameter* u2r() const { return fu2r; }
    void Setu2r(TOutputParameter* Value) { fu2r = Value; }
    TOutputParameter* uDiP1() const { return fuDiP1; }
    void SetuDiP1(TOutputParameter* Value) { fuDiP1 = Value; }
    TOutputParameter* uDiP2() const { return fuDiP2; }
    void SetuDiP2(TOutputParameter* Value) { fuDiP2 = Value; }
    TOutputParameter* PVer() const { return fPVer; }
    void SetPVer(TOutputParameter* Value) { fPVer = Value; }
    TOutputParameter* PVerTot() const { return fPVerTot; }
    void SetPVerTot(TOutputParameter* Value) { fPVerTot = Value; }
    TOutputParameter* La1() const { return fLa1; }
    void SetLa1(TOutputParameter* Value) { fLa1 = Value; }
    TOutputParameter* la2() const { return fla2; }
    void Setla2(TOutputParameter* Value) { fla2 = Value; }
    // For gases this alone decides on mechanical damage, and it also controls the diameter
    // suggestions. It therefore has to be stored before CalculateCommon and UtilizeDNSuggestions
    // are called.
    TOutputParameter* MaDN() const { return fMaDN; }
    void SetMaDN(TOutputParameter* Value) { fMaDN = Value; }
    tSoundOutputParameter* LpAa() const { return fLpAa; }
    void SetLpAa(tSoundOutputParameter* Value) { fLpAa = Value; }
    tSoundOutputParameter* LaTot() const { return fLaTot; }
    void SetLaTot(tSoundOutputParameter* Value) { fLaTot = Value; }
    TOutputParameter* DLaMa() const { return fDLaMa; }
    void SetDLaMa(TOutputParameter* Value) { fDLaMa = Value; }
    TOutputParameter* DLaLN() const { return fDLaLN; }
    void SetDLaLN(TOutputParameter* Value) { fDLaLN = Value; }
    TOutputParameter* dLaRed() const { return fdLaRed; }
    void SetdLaRed(TOutputParameter* Value) { fdLaRed = Value; }
    // Both an input and a result: the user may overrule the level, and the engine is told so
    // through a flag next to the value. Without resistors the flag is always false.
    TOverruleParameter* dLaRes() const { return fdLaRes; }
    void SetdLaRes(TOverruleParameter* Value) { fdLaRes = Value; }
    TOutputParameter* dLaPulp() const { return fdLaPulp; }
    void SetdLaPulp(TOutputParameter* Value) { fdLaPulp = Value; }
    TOutputParameter* DNSug10() const { return fDNSug10; }
    void SetDNSug10(TOutputParameter* Value) { fDNSug10 = Value; }
    TOutputParameter* DNSug07() const { return fDNSug07; }
    void SetDNSug07(TOutputParameter* Value) { fDNSug07 = Value; }
    TOutputParameter* DNSug03() const { return fDNSug03; }
    void SetDNSug03(TOutputParameter* Value) { fDNSug03 = Value; }
    // UtilizeDNSuggestions does not switch this one or DNSug100; a module that fills them has to
    // decide on their use itself.
    TOutputParameter* DNSugX() const { return fDNSugX; }
    void SetDNSugX(TOutputParameter* Value) { fDNSugX = Value; }
    TOutputParameter* DNSug100() const { return fDNSug100; }
    void SetDNSug100(TOutputParameter* Value) { fDNSug100 = Value; }
    // Contains the limit that was really applied, the user's included, and is undefined for gases.
    TOutputParameter* u1Max() const { return fu1Max; }
    void Setu1Max(TOutputParameter* Value) { fu1Max = Value; }
    TOutputParameter* u2Max() const { return fu2Max; }
    void Setu2Max(TOutputParameter* Value) { fu2Max = Value; }

protected:
    using TItems = std::initializer_list<TCalcItem*>;
    // The span points into the temporary array behind the braces, which ends with the full
    // expression. Pass the result straight to a call as in MakeUtilized(Span({Item})) and never
    // store it in a variable.
    static std::span<TCalcItem* const> Span(TItems Items) { return {Items.begin(), Items.size()}; }

    // The switch's entry as an enumeration, Default while none is chosen.
    template <class E> static E StatusOf(const TCustomCalcMultiSwitch* Switch, E Default) {
        // Zero is a genuine entry and not "none". With an enumeration of five entries, 0 to 4 are
        // cast and -1 or 5 give Default, so a switch can never yield a value outside its
        // enumeration.
        const int32_t status = Switch->GetSwitchStatus();
        return status >= 0 && status < int32_t(BasicDecl::cEnumCount<E>) ? static_cast<E>(status)
                                                                         : Default;
    }
    // The phase of the module; phUndef while none is chosen.
    TEPhase PhaseOf() const { return StatusOf(fPhase, phUndef); }
    // Undefined and normal flow share one limit in GetMaxU, so a missing state does not suppress
    // the check of a liquid.
    TECVFlowState FlowStateOf() const { return StatusOf(fFlowState, fsUndefined); }

    // The velocity limits, the mechanical-damage switch, the visibility of
    // the shared items and the two-phase message; every noise module ends
    // its calculation with it, before DoAfterCalculate.
    void CalculateCommon();

    // The selections and values that both VDMA modules hand their engine:
    // valve, phase, designs, switches, the operating point and the pipe.
    void WriteCommonInputs(tVDMA79& Engine) const;
    // The vapour pressure handed to an engine: pl1 for a two-phase
    // calculated phase when it lies below pv1, else pv1.
    Extended VapourPressure() const;
    // The downstream resistors' density and level correction: with
    // resistors rho2r and dLaRes as the user left it, without them no
    // density and a level that is not overruled.
    void WriteResistorInputs(tVDMA79& Engine) const;
    // Diameter suggestions shown by the Mach number at the outlet.
    void UtilizeDNSuggestions();
    // A result, always written; with Used the parameter is marked used.
    static void Put(TCalcParameter* Parameter, Extended Value, bool Used = false) {
        // An undefined value is written like any other. This is what clears a result that no
        // longer applies, for instance the velocity limits after a change from liquid to gas.
        Parameter->AssignValue(Value, 0, Used);
    }

    // The null initialisers only bridge the time until the constructor body has created the items.
    // A new item needs a field, a creation line in the constructor, and its accessors with the
    // property entry.
    TCalcListSwitch* fPhase = nullptr;
    TCalcListSwitch* fCalculatedPhase = nullptr;
    TCalcListSwitch* fNoiseNormLiquid = nullptr;
    TCalcListSwitch* fNoiseNormGas = nullptr;
    TPipeClassSwitch* fPipeClass = nullptr;
    TDNVDataListSwitch* fValveType = nullptr;
    TCalcListSwitch* fSubstanceType = nullptr;
    TCalcListSwitch* fGasMedium = nullptr;
    TCalcListSwitch* fLowNoiseDesign = nullptr;
    TDataMultiSwitch* fLowNoise = nullptr;
    TCalcSwitch* fUseMaCorrection = nullptr;
    TCalcSwitch* fUseLNCorrection = nullptr;
    TCalcListSwitch* fResistorType = nullptr;
    TCalcSwitch* fAddNoise = nullptr;
    TCalcSwitch* fUseResistors = nullptr;
    TCalcListSwitch* fFlowState = nullptr;
    // Affects nothing but the default limits; WriteCommonInputs does not hand it over.
    TCalcListSwitch* fValveClass = nullptr;
    // Shown or hidden by CalculateCommon together with its value, so the two always change in the
    // same run.
    TCalcSwitch* fMechDamage = nullptr;
    TInputParameter* fx = nullptr;
    TInputParameter* fqm = nullptr;
    TInputParameter* fqmwi = nullptr;
    TInputParameter* fkv = nullptr;
    TInputParameter* fkvs = nullptr;
    TInputParameter* fp1 = nullptr;
    TInputParameter* fp2 = nullptr;
    TInputParameter* fp2res = nullptr;
    TInputParameter* ft1 = nullptr;
    // Handed to the engine for every substance; the choice of substance goes along separately.
    // Only the use of dLaPulp depends on that choice here.
    TInputParameter* fxPulp = nullptr;
    TInputParameter* ft2 = nullptr;
    TInputParameter* fDiP = nullptr;
    TInputParameter* fDiP1 = nullptr;
    TInputParameter* frho2v = nullptr;
    TInputParameter* frho2r = nullptr;
    TInputParameter* frho1 = nullptr;
    TInputParameter* fpv1 = nullptr;
    TInputParameter* fpv2 = nullptr;
    // Takes effect only for a calculated phase of cpZweiPhasig, and only when pv1 is available and
    // higher.
    TInputParameter* fpl1 = nullptr;
    TInputParameter* frhoN = nullptr;
    TInputParameter* fkappa1 = nullptr;
    TModifyParameter* fnSt = nullptr;
    TInputParameter* fdLaCo = nullptr;
    TInputParameter* fdLaIso = nullptr;
    // Declared as an output type but read by WriteCommonInputs as an engine input, so it has to
    // hold its value before the engine runs.
    tSoundOutputParameter* fLaRes = nullptr;
    TInputParameter* fzy = nullptr;
    TInputParameter* ffl2 = nullptr;
    TInputParameter* fValveDN = nullptr;
    TInputParameter* fValveDN1 = nullptr;
    TInputParameter* fSugMa = nullptr;
    TInputParameter* fCf2 = nullptr;
    TInputParameter* fuMaxNoCav = nullptr;
    TInputParameter* fuMaxCav = nullptr;
    TInputParameter* fuMaxPartCav = nullptr;
    // An entry of exactly 60 cannot be told apart from no entry. If cF2 is available, the limit
    // then follows cF2.
    TInputParameter* fuMaxFlashing = nullptr;
    TOutputParameter* fu = nullptr;
    TOutputParameter* fu2 = nullptr;
    // Checked against the outlet limit only when resistors are in use and the type is not a
    // perforated plug; u2r serves in the other cases.
    TOutputParameter* fu2v = nullptr;
    TOutputParameter* fu2r = nullptr;
    TOutputParameter* fuDiP1 = nullptr;
    TOutputParameter* fuDiP2 = nullptr;
    // ShowIfMinus applies to it for gases and HideIfMinus for liquid and two-phase flow, chosen
    // anew on each run.
    TOutputParameter* fPVer = nullptr;
    TOutputParameter* fPVerTot = nullptr;
    TOutputParameter* fLa1 = nullptr;
    TOutputParameter* fla2 = nullptr;
    TOutputParameter* fMaDN = nullptr;
    // The only item here that the constructor marks as important.
    tSoundOutputParameter* fLpAa = nullptr;
    tSoundOutputParameter* fLaTot = nullptr;
    TOutputParameter* fDLaMa = nullptr;
    TOutputParameter* fDLaLN = nullptr;
    // In use for liquids only; dLaPulp needs the substance stPulpe in addition.
    TOutputParameter* fdLaRed = nullptr;
    TOverruleParameter* fdLaRes = nullptr;
    TOutputParameter* fdLaPulp = nullptr;
    // In use from a Mach number of 0.95, with DNSug07 following from 0.65 and DNSug03 from 0.25.
    TOutputParameter* fDNSug10 = nullptr;
    TOutputParameter* fDNSug07 = nullptr;
    TOutputParameter* fDNSug03 = nullptr;
    TOutputParameter* fDNSugX = nullptr;
    TOutputParameter* fDNSug100 = nullptr;
    // Stored by CalculateCommon after the damage decision, which works on local copies; changing
    // this item from outside does not influence the check.
    TOutputParameter* fu1Max = nullptr;
    TOutputParameter* fu2Max = nullptr;
};
