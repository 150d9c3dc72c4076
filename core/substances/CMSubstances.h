// The medium step module: the items of the medium of a calculation (fluid,
// expected phase, operating and standard conditions, constants and every
// property), the rules that decide which of them are in use for the phase
// and the substance type, and its reactions to item events, loading and
// a language change. The substance calculation it owns computes the values.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/UDBPropertyInterface.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>

// The forward declaration is enough here because this header only stores and returns a pointer to
// the substance calculation. Code that calls anything through that pointer has to include
// uSubstanceCalc.h itself.
class TSubstanceCalc;

// Puts the include into the code that moc generates and not into this header, so the full type is
// known there while files that include this header still see only the forward declaration.
Q_MOC_INCLUDE("core/substances/uSubstanceCalc.h")

class TCMSubstances : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* Range READ Range WRITE SetRange)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase READ DisplayPhase WRITE SetDisplayPhase)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase READ CalculatedPhase WRITE SetCalculatedPhase)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase READ SaturatedPhase WRITE SetSaturatedPhase)
    Q_PROPERTY(TCalcListSwitch* GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TCalcListSwitch* LiqMedium READ LiqMedium WRITE SetLiqMedium)
    Q_PROPERTY(TCalcListSwitch* PulpeType READ PulpeType WRITE SetPulpeType)
    Q_PROPERTY(TCalcListSwitch* HumidityType READ HumidityType WRITE SetHumidityType)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM READ RhoNRiM WRITE SetRhoNRiM)
    Q_PROPERTY(TCalcListSwitch* ViscosityType READ ViscosityType WRITE SetViscosityType)
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(TDataListSwitch* Concentration READ Concentration WRITE SetConcentration)
    Q_PROPERTY(TDataListSwitch* GasMixture READ GasMixture WRITE SetGasMixture)
    Q_PROPERTY(TDataListSwitch* LiqMixture READ LiqMixture WRITE SetLiqMixture)
    Q_PROPERTY(TCalcSwitch* Flashing READ Flashing WRITE SetFlashing)
    Q_PROPERTY(TCalcSwitch* ChangePhase READ ChangePhase WRITE SetChangePhase)
    Q_PROPERTY(TCalcSwitch* CanHandlePulp READ CanHandlePulp WRITE SetCanHandlePulp)
    Q_PROPERTY(TCalcSwitch* UseExtFluid READ UseExtFluid WRITE SetUseExtFluid)
    Q_PROPERTY(TCalcSwitch* DissolvedGas READ DissolvedGas WRITE SetDissolvedGas)
    Q_PROPERTY(TCalcSwitch* IsSolution READ IsSolution WRITE SetIsSolution)
    Q_PROPERTY(
        TCalcSwitch* MessageIfChangePhase READ MessageIfChangePhase WRITE SetMessageIfChangePhase)
    Q_PROPERTY(tCalcString* Description READ Description WRITE SetDescription)
    Q_PROPERTY(tCalcString* Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(tCalcString* Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(tCalcString* CASNo READ CASNo WRITE SetCASNo)
    Q_PROPERTY(TOverruleParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* xConc READ xConc WRITE SetxConc)
    Q_PROPERTY(TInputParameter* TN0 READ TN0 WRITE SetTN0)
    Q_PROPERTY(TInputParameter* PN0 READ PN0 WRITE SetPN0)
    Q_PROPERTY(TModifyParameter* Tt READ Tt WRITE SetTt)
    Q_PROPERTY(TModifyParameter* Ts READ Ts WRITE SetTs)
    Q_PROPERTY(TModifyParameter* Tc READ Tc WRITE SetTc)
    Q_PROPERTY(TModifyParameter* Pc READ Pc WRITE SetPc)
    Q_PROPERTY(TModifyParameter* Zc READ Zc WRITE SetZc)
    Q_PROPERTY(TModifyParameter* Omega READ Omega WRITE SetOmega)
    Q_PROPERTY(TModifyParameter* My READ My WRITE SetMy)
    Q_PROPERTY(TModifyParameter* RhoC READ RhoC WRITE SetRhoC)
    Q_PROPERTY(TModifyParameter* Zn READ Zn WRITE SetZn)
    Q_PROPERTY(TModifyParameter* Rho25 READ Rho25 WRITE SetRho25)
    Q_PROPERTY(TOverruleParameter* PhiRel READ PhiRel WRITE SetPhiRel)
    Q_PROPERTY(TInputParameter* XSpec READ XSpec WRITE SetXSpec)
    Q_PROPERTY(TInputParameter* xPulp READ xPulp WRITE SetxPulp)
    Q_PROPERTY(TInputParameter* FnTr READ FnTr WRITE SetFnTr)
    Q_PROPERTY(TInputParameter* FnF READ FnF WRITE SetFnF)
    Q_PROPERTY(TInputParameter* FF READ FF WRITE SetFF)
    Q_PROPERTY(TOverruleParameter* kappa1 READ kappa1 WRITE Setkappa1)
    Q_PROPERTY(TOverruleParameter* Hn READ Hn WRITE SetHn)
    Q_PROPERTY(TOverruleParameter* Hg READ Hg WRITE SetHg)
    Q_PROPERTY(TModifyParameter* Ri READ Ri WRITE SetRi)
    Q_PROPERTY(TModifyParameter* Sg READ Sg WRITE SetSg)
    Q_PROPERTY(TModifyParameter* M READ M WRITE SetM)
    Q_PROPERTY(TModifyParameter* RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(TModifyParameter* RhoNL READ RhoNL WRITE SetRhoNL)
    Q_PROPERTY(TOverruleParameter* rho1 READ rho1 WRITE Setrho1)
    Q_PROPERTY(TOverruleParameter* rhoV READ rhoV WRITE SetrhoV)
    Q_PROPERTY(TOverruleParameter* rhoVp READ rhoVp WRITE SetrhoVp)
    Q_PROPERTY(TOverruleParameter* rhoL READ rhoL WRITE SetrhoL)
    Q_PROPERTY(TOverruleParameter* v1 READ v1 WRITE Setv1)
    Q_PROPERTY(TOverruleParameter* z1 READ z1 WRITE Setz1)
    Q_PROPERTY(TOverruleParameter* pv1 READ pv1 WRITE Setpv1)
    Q_PROPERTY(TOverruleParameter* tv1 READ tv1 WRITE Settv1)
    Q_PROPERTY(TOverruleParameter* Pl1 READ Pl1 WRITE SetPl1)
    Q_PROPERTY(TOverruleParameter* tl1 READ tl1 WRITE Settl1)
    Q_PROPERTY(TOverruleParameter* eta1 READ eta1 WRITE Seteta1)
    Q_PROPERTY(TOverruleParameter* Ny1 READ Ny1 WRITE SetNy1)
    Q_PROPERTY(TOverruleParameter* cf READ cf WRITE Setcf)
    Q_PROPERTY(TOverruleParameter* CStar READ CStar WRITE SetCStar)
    Q_PROPERTY(TOverruleParameter* rhoStar READ rhoStar WRITE SetrhoStar)
    Q_PROPERTY(TOutputParameter* pStar READ pStar WRITE SetpStar)
    Q_PROPERTY(TOutputParameter* tStar READ tStar WRITE SettStar)
    Q_PROPERTY(TOutputParameter* cfStar READ cfStar WRITE SetcfStar)
    Q_PROPERTY(TOverruleParameter* Lambda1 READ Lambda1 WRITE SetLambda1)
    Q_PROPERTY(TOverruleParameter* Sigma1 READ Sigma1 WRITE SetSigma1)
    Q_PROPERTY(TOverruleParameter* H1 READ H1 WRITE SetH1)
    Q_PROPERTY(TOverruleParameter* Dhv READ Dhv WRITE SetDhv)
    Q_PROPERTY(TOverruleParameter* dHvT READ dHvT WRITE SetdHvT)
    Q_PROPERTY(TOverruleParameter* dHvp READ dHvp WRITE SetdHvp)
    Q_PROPERTY(TOverruleParameter* S1 READ S1 WRITE SetS1)
    Q_PROPERTY(TOverruleParameter* cp1 READ cp1 WRITE Setcp1)
    Q_PROPERTY(TOverruleParameter* cpL READ cpL WRITE SetcpL)
    Q_PROPERTY(TOverruleParameter* cv1 READ cv1 WRITE Setcv1)
    Q_PROPERTY(TOverruleParameter* Ef READ Ef WRITE SetEf)
    Q_PROPERTY(TOutputParameter* PvW READ PvW WRITE SetPvW)
    Q_PROPERTY(TOverruleParameter* xMv READ xMv WRITE SetxMv)
    Q_PROPERTY(TOverruleParameter* xVv READ xVv WRITE SetxVv)
    Q_PROPERTY(TOutputParameter* RhoLDeviation READ RhoLDeviation WRITE SetRhoLDeviation)
    Q_PROPERTY(TOutputParameter* Tmin READ Tmin WRITE SetTmin)
    Q_PROPERTY(TOutputParameter* tmax READ tmax WRITE Settmax)
    Q_PROPERTY(TOutputParameter* pmax READ pmax WRITE Setpmax)

public:
    // Q_INVOKABLE makes the constructor reachable through QMetaObject::newInstance, so a module
    // can be created from its meta-object alone. A change to the argument list therefore also
    // concerns callers that the compiler cannot check.
    Q_INVOKABLE explicit TCMSubstances(QObject* AOwner = nullptr);
    // Has to be defined where TSubstanceCalc is complete if it is to delete the substance
    // calculation: with only the forward declaration above, a delete would not run that class's
    // destructor properly.
    ~TCMSubstances() override;

    void Loaded() override;
    void DoAfterNewConnection() override;
    // Forms a pair with DoAfterTranslate around a language change. The texts of the three
    // composition switches are kept in fFluidNameStore between the two calls, so an override of
    // either one has to call the inherited method or that bridge is broken.
    void DoBeforeTranslate() override;
    // Second half of the pair. fFluidNameStored tells whether there are kept texts to work with,
    // so a call without a preceding DoBeforeTranslate can be told from a real language change.
    void DoAfterTranslate() override;
    // Info is the item the event is about and arrives as the common base type, so telling the
    // items apart means comparing it with the item pointers of this module. Those are null until
    // the items exist.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The span is a view: it neither copies nor owns the list, so the array behind it has to live
    // until the call returns. The pointers in it are const but the items are not, so a check may
    // change an item but not the list.
    void CheckParameters(std::span<TCalcItem* const> Items, bool ShowCalculationFails) override;
    // Nothing unless active and the substance database exists.
    void Calculate() override;
    // Hands the inputs to the substance calculation, takes the results back,
    // checks them and changes the phase when asked.
    virtual void DoCalculate();

    // The thermodynamic operations of the substance calculation.
    void CalculateT2(Extended& t2, Extended& xFG, bool& Approximated, Extended p1, Extended p,
                     Extended h, Extended qm, Extended u1, Extended D2, Extended t1,
                     Extended kappa1, Extended cf, Extended z1, TECVFlowState FlowState,
                     Extended z2, Extended cp2, Extended dhv2, bool t2Overruled, bool UseStore);
    // With the result store and without the optional inputs.
    void CalculateT2(Extended& t2, Extended p1, Extended p, Extended h, Extended qm, Extended u1,
                     Extended D2);
    // The result comes back through s, so the caller has to pass a variable. In the definitions of
    // this group, parameters such as p1, z1, cf, kappa1 and rho1 hide the item accessors of the
    // same name: there p1 is the number handed in, while this->p1() is the item of the module.
    void CalculateEntropy(Extended& s, Extended t, Extended p);
    // Two overloads that differ in what fixes the state: this one takes the entropy s at pressure
    // p, the one below takes no entropy but a starting state (t1, p1, rho1), its exponent kappa1
    // and the end pressure p2. The compiler chooses by the number of arguments, four or seven. The
    // inputs are all plain Extended values, so swapping p1 and p2 compiles without a warning.
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s);
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended t1, Extended p1, Extended p2,
                              Extended kappa1, Extended rho1);

    // Virtual, but a call made while this class's constructor runs reaches this version and not an
    // override in a derived class, since the derived part does not exist yet.
    virtual void InitSwitches();
    // Resets the database constants of the medium.
    virtual void StornoConstants();
    // Wider in name than StornoConstants, which is kept separate and virtual as well, so a derived
    // module can change how the database constants are reset without replacing this method.
    virtual void Storno();
    // The usage rule of the current phase; nothing unless Force or active.
    virtual void DoOnPhaseChange(bool Force);

    // First of the usage rules, one for each kind of medium state, which decide the items that are
    // in use. DoOnPhaseChange is the entry that picks the rule for the current phase, so other
    // code should go through it and not choose a rule by hand. An item newly added to the module
    // needs a place in each rule that concerns it, or it keeps the usage left by the phase before.
    void SetUtilizedForLiquids(bool Force);
    void SetUtilizedForVapour(bool Force);
    void SetUtilizedForGas(bool Force);
    void SetUtilizedForGasOp(bool Force);
    void SetUtilizedForStandard(bool Force);
    // Takes a value of its own besides Force, so one rule serves both directions: Moist true for a
    // moist gas and false to take the same items back. Swapping the two bool arguments compiles
    // and gives a different result.
    void SetUtilizedForMoistGas(bool Moist, bool Force);
    void CheckTwoPhaseInputs(bool Force);
    void CheckPhaseVisibleIndexes();
    // The version for this module's own items. The rule itself is in the static
    // DoCheckRhoCanBeOverruled, which knows nothing but its arguments, so a module with other
    // density items can apply the same rule. That one takes three plain integers in the order
    // substance type, phase, gas medium, and the compiler does not notice a wrong order.
    void CheckRhoCanBeOverruled();
    void ClearAllPhaseSpecificValues();
    void SetPhaseSwitchIndex(int32_t Index);
    // Which of z1, rho1 and rhoStar may be overruled for a substance type,
    // phase and gas medium; an overrule no longer allowed is dropped.
    static void DoCheckRhoCanBeOverruled(TOverruleParameter* z1, TOverruleParameter* rho1,
                                         TOverruleParameter* rhoStar, int32_t iSubstanceType,
                                         int32_t iPhase, int32_t iGasMedium);

    // The substance type of the calculation, with a switched-off optional
    // outside library counted as the built-in kind of the same medium.
    teSubstanceType InternalSubstanceType() const;
    // UseExtFluid is utilized and checked.
    bool UseExtFluidChecked() const;
    // The description's Zn stands in for missing critical data.
    bool UseZnFromDB() const;

    // Hands out the calculation without giving up ownership: the caller must not delete it. It is
    // null until the calculation has been created, and there is no setter, so it cannot be
    // exchanged from outside. A const module still gives a pointer through which the calculation
    // can be changed.
    TSubstanceCalc* SubstanceModule() const { return fSubstanceModule; }
    // One of the behaviour flags that are plain members and not Q_PROPERTY entries, so Qt's
    // property system does not see them. Code that creates a module has to set them itself when
    // the defaults at the end of the class do not fit.
    bool ClearOnPhaseChange() const { return fClearOnPhaseChange; }
    // Stores the flag and does nothing else: values already cleared do not come back, and no usage
    // rule runs again. The new setting counts from the next time the flag is read.
    void SetClearOnPhaseChange(bool Value) { fClearOnPhaseChange = Value; }
    bool PhaseCheck() const { return fPhaseCheck; }
    void SetPhaseCheck(bool Value) { fPhaseCheck = Value; }
    // Starts true, as do fPhaseCheck and fpv1Check, so a check is left out only where a caller has
    // switched it off on purpose.
    bool SatT1Check() const { return fSatT1Check; }
    void SetSatT1Check(bool Value) { fSatT1Check = Value; }
    // Also true while pv1 holds a value.
    bool Getpv1Check() const;
    // Does not fully decide what Getpv1Check returns. After Setpv1Check(false) the getter gives
    // false while pv1 is empty, but true again as soon as pv1 holds a value. Code that wants the
    // check gone must also see to it that pv1 is empty.
    void Setpv1Check(bool Value) { fpv1Check = Value; }
    // Concerns the module as a whole. The approximation mark of a single result is passed
    // separately, as the Approximated argument of AssignValueAndApprox.
    bool Approximate() const { return fApproximate; }
    void SetApproximate(bool Value);
    // The index of CalculatedPhase.
    int32_t GetRealPhase() const;
    bool SuppressMessages() const { return fSuppressMessages; }
    void SetSuppressMessages(bool Value) { fSuppressMessages = Value; }
    bool IsOutlet() const { return fIsOutlet; }
    void SetIsOutlet(bool Value) { fIsOutlet = Value; }

    // For comparisons use PhaseIndex() and not the raw selection of this item. With nothing
    // selected PhaseIndex() is greater than every phase, so a test such as "at most phase 1" is
    // false, whereas a raw index below zero would pass it. The accessor is const but returns a
    // changeable item, as do the others below.
    TCalcListSwitch* Phase() const { return fPhase; }
    // Like the item setters that follow, replaces the pointer and nothing more: the former item is
    // not deleted, no usage rule runs, nothing is recalculated, and null is accepted. To select
    // another phase, change the item that Phase() returns and do not call this.
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    TCalcListSwitch* Range() const { return fRange; }
    void SetRange(TCalcListSwitch* Value) { fRange = Value; }
    TCalcListSwitch* DisplayPhase() const { return fDisplayPhase; }
    void SetDisplayPhase(TCalcListSwitch* Value) { fDisplayPhase = Value; }
    // The phase found by the calculation, kept apart from Phase, which is the expected one.
    // GetRealPhase() returns its index. Keeping two items lets CheckPhase compare expectation and
    // result, and ChangePhaseAutomatically act on a difference.
    TCalcListSwitch* CalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(TCalcListSwitch* Value) { fCalculatedPhase = Value; }
    // Holds the type as selected. Decisions on how to calculate should use
    // InternalSubstanceType(): if the type belongs to an optional outside library and that library
    // is switched off, it gives the built-in kind of the same medium, while this item still shows
    // the library type.
    TCalcListSwitch* SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(TCalcListSwitch* Value) { fSubstanceType = Value; }
    TCalcListSwitch* SaturatedPhase() const { return fSaturatedPhase; }
    void SetSaturatedPhase(TCalcListSwitch* Value) { fSaturatedPhase = Value; }
    // Together with the substance type and the phase, one of the three indexes that decide whether
    // z1, rho1 and rhoStar may be overruled. A change here can therefore drop a value the user has
    // entered there.
    TCalcListSwitch* GasMedium() const { return fGasMedium; }
    void SetGasMedium(TCalcListSwitch* Value) { fGasMedium = Value; }
    TCalcListSwitch* LiqMedium() const { return fLiqMedium; }
    void SetLiqMedium(TCalcListSwitch* Value) { fLiqMedium = Value; }
    TCalcListSwitch* PulpeType() const { return fPulpeType; }
    void SetPulpeType(TCalcListSwitch* Value) { fPulpeType = Value; }
    TCalcListSwitch* HumidityType() const { return fHumidityType; }
    void SetHumidityType(TCalcListSwitch* Value) { fHumidityType = Value; }
    TCalcListSwitch* StandardConditions() const { return fStandardConditions; }
    void SetStandardConditions(TCalcListSwitch* Value) { fStandardConditions = Value; }
    TCalcListSwitch* RhoNRiM() const { return fRhoNRiM; }
    void SetRhoNRiM(TCalcListSwitch* Value) { fRhoNRiM = Value; }
    TCalcListSwitch* ViscosityType() const { return fViscosityType; }
    void SetViscosityType(TCalcListSwitch* Value) { fViscosityType = Value; }
    TFluidDataMultiSwitch* FluidName() const { return fFluidName; }
    void SetFluidName(TFluidDataMultiSwitch* Value) { fFluidName = Value; }
    // First of the three composition switches, followed by GasMixture and LiqMixture. Their texts
    // are kept in fFluidNameStore over a language change; a fourth switch of this kind would need
    // a larger array there.
    TDataListSwitch* Concentration() const { return fConcentration; }
    void SetConcentration(TDataListSwitch* Value) { fConcentration = Value; }
    TDataListSwitch* GasMixture() const { return fGasMixture; }
    void SetGasMixture(TDataListSwitch* Value) { fGasMixture = Value; }
    TDataListSwitch* LiqMixture() const { return fLiqMixture; }
    void SetLiqMixture(TDataListSwitch* Value) { fLiqMixture = Value; }
    TCalcSwitch* Flashing() const { return fFlashing; }
    void SetFlashing(TCalcSwitch* Value) { fFlashing = Value; }
    TCalcSwitch* ChangePhase() const { return fChangePhase; }
    void SetChangePhase(TCalcSwitch* Value) { fChangePhase = Value; }
    TCalcSwitch* CanHandlePulp() const { return fCanHandlePulp; }
    void SetCanHandlePulp(TCalcSwitch* Value) { fCanHandlePulp = Value; }
    // Being checked is not enough for this switch to count: UseExtFluidChecked() also demands that
    // it is utilized, so a check mark left on an unused switch has no effect. Ask that method and
    // not the item.
    TCalcSwitch* UseExtFluid() const { return fUseExtFluid; }
    void SetUseExtFluid(TCalcSwitch* Value) { fUseExtFluid = Value; }
    // Rules over UseExtFluid: while this is checked, CheckDissolvedGas locks the other switch off.
    // After it is unchecked the other is writable again, but is checked again only if SwitchOn was
    // passed.
    TCalcSwitch* DissolvedGas() const { return fDissolvedGas; }
    void SetDissolvedGas(TCalcSwitch* Value) { fDissolvedGas = Value; }
    TCalcSwitch* IsSolution() const { return fIsSolution; }
    void SetIsSolution(TCalcSwitch* Value) { fIsSolution = Value; }
    TCalcSwitch* MessageIfChangePhase() const { return fMessageIfChangePhase; }
    void SetMessageIfChangePhase(TCalcSwitch* Value) { fMessageIfChangePhase = Value; }
    tCalcString* Description() const { return fDescription; }
    void SetDescription(tCalcString* Value) { fDescription = Value; }
    tCalcString* Manufacturer() const { return fManufacturer; }
    void SetManufacturer(tCalcString* Value) { fManufacturer = Value; }
    tCalcString* Formula() const { return fFormula; }
    void SetFormula(tCalcString* Value) { fFormula = Value; }
    tCalcString* CASNo() const { return fCASNo; }
    void SetCASNo(tCalcString* Value) { fCASNo = Value; }
    // An overrule parameter and not a plain input like p1, because the temperature is not free in
    // a two-phase state: there it follows tv1. T1FollowsTv1() tells whether that is so, and code
    // that writes T1 should ask it first, or the next run replaces the value.
    TOverruleParameter* T1() const { return fT1; }
    void SetT1(TOverruleParameter* Value) { fT1 = Value; }
    TInputParameter* p1() const { return fp1; }
    void Setp1(TInputParameter* Value) { fp1 = Value; }
    TInputParameter* xConc() const { return fxConc; }
    void SetxConc(TInputParameter* Value) { fxConc = Value; }
    TInputParameter* TN0() const { return fTN0; }
    void SetTN0(TInputParameter* Value) { fTN0 = Value; }
    TInputParameter* PN0() const { return fPN0; }
    void SetPN0(TInputParameter* Value) { fPN0 = Value; }
    TModifyParameter* Tt() const { return fTt; }
    void SetTt(TModifyParameter* Value) { fTt = Value; }
    TModifyParameter* Ts() const { return fTs; }
    void SetTs(TModifyParameter* Value) { fTs = Value; }
    TModifyParameter* Tc() const { return fTc; }
    void SetTc(TModifyParameter* Value) { fTc = Value; }
    TModifyParameter* Pc() const { return fPc; }
    void SetPc(TModifyParameter* Value) { fPc = Value; }
    TModifyParameter* Zc() const { return fZc; }
    void SetZc(TModifyParameter* Value) { fZc = Value; }
    TModifyParameter* Omega() const { return fOmega; }
    void SetOmega(TModifyParameter* Value) { fOmega = Value; }
    TModifyParameter* My() const { return fMy; }
    void SetMy(TModifyParameter* Value) { fMy = Value; }
    TModifyParameter* RhoC() const { return fRhoC; }
    void SetRhoC(TModifyParameter* Value) { fRhoC = Value; }
    // Also a fallback: when the critical data of the medium are missing, the Zn of the description
    // can stand in for them. UseZnFromDB() tells whether that is the case.
    TModifyParameter* Zn() const { return fZn; }
    void SetZn(TModifyParameter* Value) { fZn = Value; }
    TModifyParameter* Rho25() const { return fRho25; }
    void SetRho25(TModifyParameter* Value) { fRho25 = Value; }
    TOverruleParameter* PhiRel() const { return fPhiRel; }
    void SetPhiRel(TOverruleParameter* Value) { fPhiRel = Value; }
    TInputParameter* XSpec() const { return fXSpec; }
    void SetXSpec(TInputParameter* Value) { fXSpec = Value; }
    TInputParameter* xPulp() const { return fxPulp; }
    void SetxPulp(TInputParameter* Value) { fxPulp = Value; }
    TInputParameter* FnTr() const { return fFnTr; }
    void SetFnTr(TInputParameter* Value) { fFnTr = Value; }
    TInputParameter* FnF() const { return fFnF; }
    void SetFnF(TInputParameter* Value) { fFnF = Value; }
    TInputParameter* FF() const { return fFF; }
    void SetFF(TInputParameter* Value) { fFF = Value; }
    TOverruleParameter* kappa1() const { return fkappa1; }
    void Setkappa1(TOverruleParameter* Value) { fkappa1 = Value; }
    TOverruleParameter* Hn() const { return fHn; }
    void SetHn(TOverruleParameter* Value) { fHn = Value; }
    TOverruleParameter* Hg() const { return fHg; }
    void SetHg(TOverruleParameter* Value) { fHg = Value; }
    TModifyParameter* Ri() const { return fRi; }
    void SetRi(TModifyParameter* Value) { fRi = Value; }
    TModifyParameter* Sg() const { return fSg; }
    void SetSg(TModifyParameter* Value) { fSg = Value; }
    TModifyParameter* M() const { return fM; }
    void SetM(TModifyParameter* Value) { fM = Value; }
    TModifyParameter* RhoN() const { return fRhoN; }
    void SetRhoN(TModifyParameter* Value) { fRhoN = Value; }
    TModifyParameter* RhoNL() const { return fRhoNL; }
    void SetRhoNL(TModifyParameter* Value) { fRhoNL = Value; }
    // Whether the user may overrule this depends on the substance type, the phase and the gas
    // medium. An overrule that a change of these no longer allows is dropped, so a caller must not
    // rely on an entered density surviving a change of medium.
    TOverruleParameter* rho1() const { return frho1; }
    void Setrho1(TOverruleParameter* Value) { frho1 = Value; }
    TOverruleParameter* rhoV() const { return frhoV; }
    void SetrhoV(TOverruleParameter* Value) { frhoV = Value; }
    TOverruleParameter* rhoVp() const { return frhoVp; }
    void SetrhoVp(TOverruleParameter* Value) { frhoVp = Value; }
    TOverruleParameter* rhoL() const { return frhoL; }
    void SetrhoL(TOverruleParameter* Value) { frhoL = Value; }
    TOverruleParameter* v1() const { return fv1; }
    void Setv1(TOverruleParameter* Value) { fv1 = Value; }
    TOverruleParameter* z1() const { return fz1; }
    void Setz1(TOverruleParameter* Value) { fz1 = Value; }
    // A value here switches the check on whatever fpv1Check says, see Getpv1Check(). For a medium
    // without a vapour pressure the field can stay empty after a calculation that did not fail, so
    // look for a value before using it.
    TOverruleParameter* pv1() const { return fpv1; }
    void Setpv1(TOverruleParameter* Value) { fpv1 = Value; }
    // Source of T1 in a two-phase liquid/vapour state, but only where it comes from the
    // calculation or the database at a given p1. A tv1 from elsewhere is not carried over by
    // SaturatedT1FromTv1().
    TOverruleParameter* tv1() const { return ftv1; }
    void Settv1(TOverruleParameter* Value) { ftv1 = Value; }
    TOverruleParameter* Pl1() const { return fPl1; }
    void SetPl1(TOverruleParameter* Value) { fPl1 = Value; }
    TOverruleParameter* tl1() const { return ftl1; }
    void Settl1(TOverruleParameter* Value) { ftl1 = Value; }
    TOverruleParameter* eta1() const { return feta1; }
    void Seteta1(TOverruleParameter* Value) { feta1 = Value; }
    TOverruleParameter* Ny1() const { return fNy1; }
    void SetNy1(TOverruleParameter* Value) { fNy1 = Value; }
    TOverruleParameter* cf() const { return fcf; }
    void Setcf(TOverruleParameter* Value) { fcf = Value; }
    TOverruleParameter* CStar() const { return fCStar; }
    void SetCStar(TOverruleParameter* Value) { fCStar = Value; }
    TOverruleParameter* rhoStar() const { return frhoStar; }
    void SetrhoStar(TOverruleParameter* Value) { frhoStar = Value; }
    TOutputParameter* pStar() const { return fpStar; }
    void SetpStar(TOutputParameter* Value) { fpStar = Value; }
    TOutputParameter* tStar() const { return ftStar; }
    void SettStar(TOutputParameter* Value) { ftStar = Value; }
    TOutputParameter* cfStar() const { return fcfStar; }
    void SetcfStar(TOutputParameter* Value) { fcfStar = Value; }
    TOverruleParameter* Lambda1() const { return fLambda1; }
    void SetLambda1(TOverruleParameter* Value) { fLambda1 = Value; }
    TOverruleParameter* Sigma1() const { return fSigma1; }
    void SetSigma1(TOverruleParameter* Value) { fSigma1 = Value; }
    TOverruleParameter* H1() const { return fH1; }
    void SetH1(TOverruleParameter* Value) { fH1 = Value; }
    TOverruleParameter* Dhv() const { return fDhv; }
    void SetDhv(TOverruleParameter* Value) { fDhv = Value; }
    TOverruleParameter* dHvT() const { return fdHvT; }
    void SetdHvT(TOverruleParameter* Value) { fdHvT = Value; }
    TOverruleParameter* dHvp() const { return fdHvp; }
    void SetdHvp(TOverruleParameter* Value) { fdHvp = Value; }
    TOverruleParameter* S1() const { return fS1; }
    void SetS1(TOverruleParameter* Value) { fS1 = Value; }
    TOverruleParameter* cp1() const { return fcp1; }
    void Setcp1(TOverruleParameter* Value) { fcp1 = Value; }
    TOverruleParameter* cpL() const { return fcpL; }
    void SetcpL(TOverruleParameter* Value) { fcpL = Value; }
    TOverruleParameter* cv1() const { return fcv1; }
    void Setcv1(TOverruleParameter* Value) { fcv1 = Value; }
    TOverruleParameter* Ef() const { return fEf; }
    void SetEf(TOverruleParameter* Value) { fEf = Value; }
    TOutputParameter* PvW() const { return fPvW; }
    void SetPvW(TOutputParameter* Value) { fPvW = Value; }
    // Changes its role with the phase: in a two-phase liquid/vapour state the value belongs to the
    // user, so code that writes results must not overwrite it there.
    TOverruleParameter* xMv() const { return fxMv; }
    void SetxMv(TOverruleParameter* Value) { fxMv = Value; }
    TOverruleParameter* xVv() const { return fxVv; }
    void SetxVv(TOverruleParameter* Value) { fxVv = Value; }
    TOutputParameter* RhoLDeviation() const { return fRhoLDeviation; }
    void SetRhoLDeviation(TOutputParameter* Value) { fRhoLDeviation = Value; }
    // Note the spelling: Tmin, but tmax and pmax. Qt looks up properties by exact case, so
    // property("Tmax") finds nothing and returns an invalid QVariant, without a compile error.
    TOutputParameter* Tmin() const { return fTmin; }
    void SetTmin(TOutputParameter* Value) { fTmin = Value; }
    TOutputParameter* tmax() const { return ftmax; }
    void Settmax(TOutputParameter* Value) { ftmax = Value; }
    TOutputParameter* pmax() const { return fpmax; }
    void Setpmax(TOutputParameter* Value) { fpmax = Value; }

protected:
    // The item pointers below start as null, so nothing that dereferences an item may run before
    // it has been created. If this is called from the constructor, an override in a derived class
    // is not reached; a derived module then has to create its additional items itself.
    virtual void CreateParameters();
    // Checked DissolvedGas locks UseExtFluid off; otherwise it is writable and,
    // with SwitchOn, checked again.
    void CheckDissolvedGas(bool SwitchOn);
    // The detail level of a visible UseExtFluid.
    void CheckUseExtFluidDetail();
    // Reload the value list of a composition switch from its store.
    void CheckConcentrationList();
    void CheckMixtureList() {}
    void ConcentrationChanged();
    // One handler for both mixture switches. Liquid has to match Switch: true with LiqMixture,
    // false with GasMixture. Nothing in the signature enforces that.
    void MixtureChanged(TDataListSwitch* Switch, bool Liquid);
    void FluidNameChanged();
    void SubstanceTypeChanged();
    // Receives the changed item as the base type, unlike the handlers above, which belong to one
    // particular switch or pair of switches and need no such argument.
    void ValueFieldChange(TCalcItem* Info);
    // Two-phase liquid/vapour: xMv is the user's and T1 follows tv1 when
    // tv1 comes from the calculation or the database at a given p1.
    void SaturatedT1FromTv1();
    // T1 holds tv1 by the rule above: a two-phase liquid/vapour, or a
    // saturated state that the user declared two-phase.
    bool T1FollowsTv1() const;
    // Gives one usage to a whole braced list, in which items of different classes can stand
    // together because their pointers convert to the base type. A rule that puts some items in use
    // and others out therefore needs two calls, one with true and one with false. An item listed
    // in both ends up with the later value.
    void Utilize(std::initializer_list<TCalcItem*> Items, bool Value);
    // A result with its approximation mark; Digits other than 0 leave a value
    // that is equal to that many digits alone.
    void AssignValueAndApprox(TCalcParameter* Parameter, Extended Value, bool Approximated,
                              int32_t Digits);
    // Takes the message by number and not by text, which keeps the wording out of the code. The
    // braced list lives only for the duration of the call, so the list object itself must not be
    // kept for later.
    void Post(int32_t MessageNo, std::initializer_list<TCalcItem*> Items);
    // The values a medium need not have (the vapour pressure of a gas, a heat
    // conductivity, heat capacity or surface tension its source lacks): one
    // that cannot be calculated is reported as such only where a module
    // calculates with it; elsewhere its field stays empty, with a hint where
    // Hint is set and the value is shown.
    void CheckValuesAMediumMayLack(std::initializer_list<TCalcItem*> Items, bool Hint);
    // The steps of DoCalculate.
    void HandOverInputs();
    // Works on the description of the medium, which is also where a Zn that replaces missing
    // critical data comes from. It therefore belongs before any step that relies on those
    // constants.
    void TakeDescription();
    void CheckFluidKind();
    // Results written through AssignValueAndApprox may leave a field untouched. With Digits 4, a
    // field holding 1.000001 stays as it is when 1.000002 arrives, since the two agree to four
    // digits; with Digits 0 the new value is assigned in either case.
    void TakeResults();
    // Failed is passed by reference through this step and the two after it and collects the
    // outcome. A step should only ever set it to true: if CheckResults found a failure and
    // CheckPhase then assigned false, the failure would be lost before CompleteChecks sees it.
    void CheckResults(bool& Failed);
    void CheckPhase(bool& Failed);
    // Sets fPhaseChanged after a change, so that the new phase is calculated once more. The values
    // in the fields at that moment still belong to the old phase and must not be taken as final.
    void ChangePhaseAutomatically(bool& Failed);
    // Takes Failed by value, unlike the steps before it: it acts on the collected outcome and
    // cannot change it for the caller.
    void CompleteChecks(bool Failed);
    // The phase index; no selection counts as above every phase.
    int32_t PhaseIndex() const;
    bool Ready() const;

    // Plain pointers that free nothing by themselves, so the lifetime of an item depends on its
    // owner and not on these members. They are protected, which lets a derived module reach them
    // directly; the state further down is private and has to be used through its accessors.
    TCalcListSwitch* fPhase = nullptr;
    TCalcListSwitch* fRange = nullptr;
    TCalcListSwitch* fDisplayPhase = nullptr;
    TCalcListSwitch* fCalculatedPhase = nullptr;
    TCalcListSwitch* fSubstanceType = nullptr;
    TCalcListSwitch* fSaturatedPhase = nullptr;
    TCalcListSwitch* fGasMedium = nullptr;
    TCalcListSwitch* fLiqMedium = nullptr;
    TCalcListSwitch* fPulpeType = nullptr;
    TCalcListSwitch* fHumidityType = nullptr;
    TCalcListSwitch* fStandardConditions = nullptr;
    TCalcListSwitch* fRhoNRiM = nullptr;
    TCalcListSwitch* fViscosityType = nullptr;
    TFluidDataMultiSwitch* fFluidName = nullptr;
    TDataListSwitch* fConcentration = nullptr;
    TDataListSwitch* fGasMixture = nullptr;
    TDataListSwitch* fLiqMixture = nullptr;
    TCalcSwitch* fFlashing = nullptr;
    TCalcSwitch* fChangePhase = nullptr;
    TCalcSwitch* fCanHandlePulp = nullptr;
    TCalcSwitch* fUseExtFluid = nullptr;
    TCalcSwitch* fDissolvedGas = nullptr;
    TCalcSwitch* fIsSolution = nullptr;
    TCalcSwitch* fMessageIfChangePhase = nullptr;
    tCalcString* fDescription = nullptr;
    tCalcString* fManufacturer = nullptr;
    tCalcString* fFormula = nullptr;
    tCalcString* fCASNo = nullptr;
    TOverruleParameter* fT1 = nullptr;
    TInputParameter* fp1 = nullptr;
    TInputParameter* fxConc = nullptr;
    TInputParameter* fTN0 = nullptr;
    TInputParameter* fPN0 = nullptr;
    TModifyParameter* fTt = nullptr;
    TModifyParameter* fTs = nullptr;
    TModifyParameter* fTc = nullptr;
    TModifyParameter* fPc = nullptr;
    TModifyParameter* fZc = nullptr;
    TModifyParameter* fOmega = nullptr;
    TModifyParameter* fMy = nullptr;
    TModifyParameter* fRhoC = nullptr;
    TModifyParameter* fZn = nullptr;
    TModifyParameter* fRho25 = nullptr;
    TOverruleParameter* fPhiRel = nullptr;
    TInputParameter* fXSpec = nullptr;
    TInputParameter* fxPulp = nullptr;
    TInputParameter* fFnTr = nullptr;
    TInputParameter* fFnF = nullptr;
    TInputParameter* fFF = nullptr;
    TOverruleParameter* fkappa1 = nullptr;
    TOverruleParameter* fHn = nullptr;
    TOverruleParameter* fHg = nullptr;
    TModifyParameter* fRi = nullptr;
    TModifyParameter* fSg = nullptr;
    TModifyParameter* fM = nullptr;
    TModifyParameter* fRhoN = nullptr;
    TModifyParameter* fRhoNL = nullptr;
    TOverruleParameter* frho1 = nullptr;
    TOverruleParameter* frhoV = nullptr;
    TOverruleParameter* frhoVp = nullptr;
    TOverruleParameter* frhoL = nullptr;
    TOverruleParameter* fv1 = nullptr;
    TOverruleParameter* fz1 = nullptr;
    TOverruleParameter* fpv1 = nullptr;
    TOverruleParameter* ftv1 = nullptr;
    TOverruleParameter* fPl1 = nullptr;
    TOverruleParameter* ftl1 = nullptr;
    TOverruleParameter* feta1 = nullptr;
    TOverruleParameter* fNy1 = nullptr;
    TOverruleParameter* fcf = nullptr;
    TOverruleParameter* fCStar = nullptr;
    TOverruleParameter* frhoStar = nullptr;
    TOutputParameter* fpStar = nullptr;
    TOutputParameter* ftStar = nullptr;
    TOutputParameter* fcfStar = nullptr;
    TOverruleParameter* fLambda1 = nullptr;
    TOverruleParameter* fSigma1 = nullptr;
    TOverruleParameter* fH1 = nullptr;
    TOverruleParameter* fDhv = nullptr;
    TOverruleParameter* fdHvT = nullptr;
    TOverruleParameter* fdHvp = nullptr;
    TOverruleParameter* fS1 = nullptr;
    TOverruleParameter* fcp1 = nullptr;
    TOverruleParameter* fcpL = nullptr;
    TOverruleParameter* fcv1 = nullptr;
    TOverruleParameter* fEf = nullptr;
    TOutputParameter* fPvW = nullptr;
    TOverruleParameter* fxMv = nullptr;
    TOverruleParameter* fxVv = nullptr;
    TOutputParameter* fRhoLDeviation = nullptr;
    TOutputParameter* fTmin = nullptr;
    TOutputParameter* ftmax = nullptr;
    TOutputParameter* fpmax = nullptr;

private:
    // Null until the calculation is created. A derived class can read it through SubstanceModule()
    // but has no means of replacing it.
    TSubstanceCalc* fSubstanceModule = nullptr;
    bool fClearOnPhaseChange = true;
    bool fPhaseCheck = true;
    bool fSatT1Check = true;
    bool fpv1Check = true;
    bool fApproximate = false;
    bool fSuppressMessages = false;
    bool fIsOutlet = false;
    bool fReady = false;
    bool fCalculating = false;
    // Set by an automatic phase change: the new phase is calculated once more.
    bool fPhaseChanged = false;
    int32_t fPhaseSwitchIndex = -1;
    int32_t fRhoErrNo = 0;
    int32_t fPvErrNo = 0;
    // The texts of Concentration, GasMixture and LiqMixture over a language change.
    QString fFluidNameStore[3];
    // One flag for all three texts. It is needed because an empty QString is also what a switch
    // without a selection can yield, so the texts alone cannot show whether anything was stored.
    bool fFluidNameStored = false;
};
