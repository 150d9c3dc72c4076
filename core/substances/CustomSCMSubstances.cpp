/*
 * Presents the items of a main calculation module as properties of a medium document, and owns the
 * step modules that work on them: one for the inlet and, in the three-point class, further ones
 * for points 2, 3 and X. The main module is looked up by cast on each access, so accessors give
 * null or do nothing when it is of another kind. Init wires the step modules and switches by item
 * name, Storno writes the defaults after the base class reset, and the calculation calls go
 * straight to the inlet's step module. Message containers reach the further points according to a
 * point count and an X flag.
 */
#include "core/substances/CustomSCMSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"

#include <initializer_list>
#include <span>

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// The span borrows the list's backing array, which for a braced argument lives until the end of
// the full expression holding the call. That suits AsSpan({...}) written directly as an argument
// of HideIfMinus; keeping the span in a variable would leave it dangling at the next statement. An
// empty list gives a span of size zero.
std::span<TCalcItem* const> AsSpan(TItems Items) {
    return {Items.begin(), Items.size()};
}

// The last build whose files may carry the database's CAS number with a
// medium the user typed in.
const QString cCASNoBuild = QStringLiteral("9.0.5.720");

} // namespace

// ---- medium document base ---------------------------------------------------------------

TCustomSCMSubstances::TCustomSCMSubstances(QObject* AOwner) : TSuperCalcModule(AOwner) {
    // The new objects are handed this document as owner. The container is named on the next line
    // under its registered spelling, with a capital F, which differs from the member's spelling; a
    // search by nickname has to use the capital one.
    fCalcMessageContainer1 = new TCalcMessageContainer(this);
    BasicProc::NickName(QStringLiteral("FCalcMessageContainer1"), fCalcMessageContainer1);
    // This is the inlet's step module. The calculation forwards, Storno and DoAfterNewConnection
    // dereference it without a null check, so it has to exist from construction on and must not be
    // cleared later.
    fCCMSubstances1 = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances1"), fCCMSubstances1);
}

// Nothing is deleted explicitly here: the objects made in the constructor were given this document
// as owner, and adding a delete would have to take that into account.
TCustomSCMSubstances::~TCustomSCMSubstances() = default;

// The cast yields null both when there is no main module and when it is of an unrelated type, so
// one test covers both cases for the callers. The result is not cached, which means a change of
// main module takes effect at the next access.
TCustomMCMSubstances* TCustomSCMSubstances::GetMainCalcModuleSubstances() const {
    return qobject_cast<TCustomMCMSubstances*>(GetMainCalcModule());
}

// The base class is initialised first, then the message container and the inlet's calculation
// source, and last the items of the main module. The first two steps do not need a medium main
// module and therefore stand before the early return.
void TCustomSCMSubstances::Init() {
    TSuperCalcModule::Init();
    // An empty set is passed, so this document starts with no message named as hidden in its
    // container.
    fCalcMessageContainer1->SetHiddenMessages({});
    // Done before the main module is tested, so the inlet's step module has its source even when
    // the rest of the wiring is skipped.
    fCCMSubstances1->SetCalcSource(CalcSourceCustomMCM1());
    // Without a medium main module there is nothing to wire.
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    // The calls below dereference m directly, so this test has to stay ahead of them.
    if (!m) return;
    // Pairs each state of the RhoNRiM switch with one item: rrmRi with Ri, rrmM with M, rrmRhoN
    // with RhoN and rrmSg with Sg. Storno later selects rrmRhoN, which makes RhoN the default of
    // the four. A new state needs its own pair here.
    m->RhoNRiM()->AddRadioItem(m->Ri(), rrmRi);
    m->RhoNRiM()->AddRadioItem(m->M(), rrmM);
    m->RhoNRiM()->AddRadioItem(m->RhoN(), rrmRhoN);
    m->RhoNRiM()->AddRadioItem(m->Sg(), rrmSg);
    // The viscosity switch pairs vtDynamic with Eta1 and vtKinematic with Ny1. No state is
    // selected at this point; the three-point Init does that for its own main module.
    m->ViscosityType()->AddRadioItem(m->Eta1(), vtDynamic);
    m->ViscosityType()->AddRadioItem(m->Ny1(), vtKinematic);
    // The items are passed in one call as a span over a temporary list, which is valid only during
    // this statement. The three-point class passes its own list, which leaves out RhoL, RhoV,
    // rhoVp, Dhv, Hg and Hn and adds RhoNL, so an item added here may need a decision there too.
    m->HideIfMinus(AsSpan({m->RhoNRiM(),
                           m->StandardConditions(),
                           m->TN0(),
                           m->PN0(),
                           m->Description(),
                           m->Manufacturer(),
                           m->Formula(),
                           m->CASNo(),
                           m->ChangePhase(),
                           m->UseExtFluid(),
                           m->MessageIfChangePhase(),
                           m->RhoL(),
                           m->RhoV(),
                           m->rhoVp(),
                           m->Dhv(),
                           m->Tt(),
                           m->Ts(),
                           m->Tc(),
                           m->Pc(),
                           m->Zc(),
                           m->Omega(),
                           m->My(),
                           m->RhoC(),
                           m->Zn(),
                           m->Ri(),
                           m->Sg(),
                           m->M(),
                           m->RhoN(),
                           m->V1(),
                           m->Z1(),
                           m->Tv1(),
                           m->Tl1(),
                           m->Cf(),
                           m->CStar(),
                           m->tStar(),
                           m->pStar(),
                           m->cfStar(),
                           m->rhoStar(),
                           m->PvW1(),
                           m->xMv1(),
                           m->xVv1(),
                           m->Hg(),
                           m->Hn()}));
}

// Resets the document in a fixed order: fluid name and CAS number, then the base class, then the
// defaults of this class, and finally the inlet's step module. The defaults come after the base
// class reset so that they are the values that remain. The three-point class calls this first and
// then adds its own defaults.
void TCustomSCMSubstances::Storno() {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    // Without a medium main module there are no items to set, but the base class part of the reset
    // still has to run, so it is called here before leaving.
    if (!m) {
        TSuperCalcModule::Storno();
        return;
    }
    // The fluid name goes back first, ahead of the CAS number and the general reset, so that what
    // follows no longer works with the previous medium's name.
    m->FluidName()->Storno();
    m->CASNo()->Storno();
    // Separates the two halves of the reset. Moving it below the assignments would let the base
    // class reset run after them and possibly replace the defaults written there.
    TSuperCalcModule::Storno();
    // Phase change is on by default for the document itself. The further points of the three-point
    // class have a ChangePhase switch of their own, which their Init turns off.
    m->ChangePhase()->SetChecked(true);
    // Pulp handling is off by default, although a pulp type is still chosen further down so that
    // the type switch has a defined state when pulp is turned on.
    m->CanHandlePulp()->SetChecked(false);
    // External fluids are enabled by default; this is the on/off switch, while ExtFluids is the
    // list belonging to it.
    m->UseExtFluid()->SetChecked(true);
    // Puts the substance type into the stOthers state, so a choice made for the previous medium
    // does not carry over.
    m->SubstanceType()->SetSwitchStatus(stOthers);
    // Must name one of the states paired with an item in Init; rrmRhoN belongs to RhoN.
    m->RhoNRiM()->SetSwitchStatus(rrmRhoN);
    // The options are read now: a later change of them leaves this document alone.
    TMainOptions* options = UMainOptions::MainOptions();
    // The switch is set before the PN0 and TN0 values. In this order the two numbers from the
    // options are written last and stand, whatever the change of the switch does to them.
    m->StandardConditions()->SetSwitchStatus(options->StandardCondition());
    // PN0 and TN0 are taken from the options as separate values and not derived from the standard
    // condition here, so the options have to keep the three consistent.
    m->PN0()->SetValue(options->PN0Value());
    m->TN0()->SetValue(options->TN0Value());
    // Dissolved gas is off after a reset, which keeps that option from being carried into the next
    // medium.
    m->DissolvedGas()->SetChecked(false);
    // A state is chosen even though CanHandlePulp was unchecked above, so the type is never left
    // over from the previous document.
    m->PulpeType()->SetSwitchStatus(ptKraft);
    // Marks Zn as not available instead of giving it a number. Code that reads Zn after a reset
    // has to expect the NA value and must not calculate with it as an ordinary figure.
    m->Zn()->SetValue(MathUtil::NA());
    // Selects the vapour side as the saturated phase. Like the other assignments in this block it
    // precedes the reset of the step module, which therefore runs with the main module's defaults
    // in place.
    m->SaturatedPhase()->SetSwitchStatus(spVapour);
    // The step module is fetched from the inlet's owned TCCMSubstances and not from the main
    // module, so the three calls below concern the inlet alone.
    TCMSubstances* step = fCCMSubstances1->CMSubstancesX();
    // The step module's own state is cleared first; the phase handling that follows then starts
    // from that cleared state.
    step->Storno();
    // Called explicitly so that the phase logic runs once for the defaults just written, even if
    // none of the assignments above amounted to a change.
    step->DoOnPhaseChange(true);
    // Comes after the phase handling, so the visible phase entries are checked against the phase
    // situation that the preceding call has left.
    step->CheckPhaseVisibleIndexes();
}

// Clears the CAS number of a loaded document if three things hold: there is a medium main module,
// the fluid name is in the isUser state, and the version comparison gives tviNew. Any other
// comparison result keeps the number. The tests are evaluated from left to right, so the main
// module is dereferenced only after it was found.
void TCustomSCMSubstances::Loaded() {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    // A build that cannot be read counts as not older.
    if (m && m->FluidName()->GetInputState() == isUser &&
        BasicProc::CompareVersions(cCASNoBuild, GetFLUVONBuild()) == tviNew)
        m->CASNo()->Storno();
    // The base class runs after the correction, so its own work on loading already sees the
    // cleared CAS number. It runs for a document without a medium main module as well.
    TSuperCalcModule::Loaded();
}

// The base class reacts first, then the inlet's step module is told. The further points of the
// three-point class are not addressed by this method.
void TCustomSCMSubstances::DoAfterNewConnection() {
    TSuperCalcModule::DoAfterNewConnection();
    fCCMSubstances1->CMSubstancesX()->DoAfterNewConnection();
}

void TCustomSCMSubstances::CalculateT2(Extended& t2, Extended& xFG, bool& Approximated, Extended p1,
                                       Extended p, Extended h, Extended qm, Extended u1,
                                       Extended D2, Extended t1, Extended kappa1, Extended cf,
                                       Extended z1, TECVFlowState FlowState, Extended z2,
                                       Extended cp2, Extended dhv2, bool t2Overruled,
                                       bool UseStore) {
    // The first three arguments, t2, xFG and Approximated, are references, so the step module
    // writes its results straight into the caller's variables; the others are passed by value. The
    // argument order must match the step module's exactly, because many neighbours share the type
    // Extended and a swapped pair would still compile.
    fCCMSubstances1->CMSubstancesX()->CalculateT2(t2, xFG, Approximated, p1, p, h, qm, u1, D2, t1,
                                                  kappa1, cf, z1, FlowState, z2, cp2, dhv2,
                                                  t2Overruled, UseStore);
}

// The result comes back through s, while t and p are inputs by value. The call uses the inlet's
// step module and works without looking up the main module.
void TCustomSCMSubstances::CalculateEntropy(Extended& s, Extended t, Extended p) {
    fCCMSubstances1->CMSubstancesX()->CalculateEntropy(s, t, p);
}

// Both rhoS and t are references, so the caller's temperature variable may hold another value
// after the call; keep a copy if the starting value is needed. Pressure and entropy are passed by
// value and stay untouched.
void TCustomSCMSubstances::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p,
                                                Extended s) {
    fCCMSubstances1->CMSubstancesX()->CalculateRhoIsentrop(rhoS, t, p, s);
}

// Shows the pattern the getters below share: the method is const, but the object it returns
// belongs to the main module and can be changed through the pointer. Callers have to test for null
// before using it.
tGraphicsDescription* TCustomSCMSubstances::GraphicsDescription() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->GraphicsDescription() : nullptr;
}

// The counterpart of the getters' pattern: without a medium main module the call is silently
// dropped, and the caller gets no sign of it. The argument is a pointer to const here, unlike in
// the other setters of this class.
void TCustomSCMSubstances::SetGraphicsDescription(const tGraphicsDescription* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetGraphicsDescription(Value);
}

// Storno leaves this switch checked. It is the document's switch, not the one of a further point's
// own module, which the three-point Init unchecks.
TCalcSwitch* TCustomSCMSubstances::ChangePhase() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->ChangePhase() : nullptr;
}

// Hands over a switch object, not an on/off state; to turn phase change on or off, call SetChecked
// on the object the getter returns, as Storno does.
void TCustomSCMSubstances::SetChangePhase(TCalcSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetChangePhase(Value);
}

// Unchecked by Storno. In the three-point class the connection of this name is removed from the
// further points and not replaced, so a change of this switch does not reach them by that route.
TCalcSwitch* TCustomSCMSubstances::CanHandlePulp() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->CanHandlePulp() : nullptr;
}

void TCustomSCMSubstances::SetCanHandlePulp(TCalcSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCanHandlePulp(Value);
}

// The base Storno does not touch this switch; the three-point Storno unchecks it. A class derived
// straight from this one has to choose its own default.
TCalcSwitch* TCustomSCMSubstances::MessageIfChangePhase() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->MessageIfChangePhase() : nullptr;
}

void TCustomSCMSubstances::SetMessageIfChangePhase(TCalcSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetMessageIfChangePhase(Value);
}

// Spelled with a lower-case n here, while the main module's item is FluidName. The input state of
// this item decides in Loaded whether the CAS number may be cleared.
TFluidDataMultiSwitch* TCustomSCMSubstances::Fluidname() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->FluidName() : nullptr;
}

// Forwards to SetFluidName of the main module; the two spellings differ in the same way as in the
// getter.
void TCustomSCMSubstances::SetFluidname(TFluidDataMultiSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetFluidName(Value);
}

// The list of external fluids, a different item from the UseExtFluid switch that turns their use
// on or off.
TDataListSwitch* TCustomSCMSubstances::ExtFluids() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->ExtFluids() : nullptr;
}

void TCustomSCMSubstances::SetExtFluids(TDataListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetExtFluids(Value);
}

// The phase as a choice. The three-point Init removes the normal Phase connection of each further
// point and copies the value through the data pump instead, so those points take over the inlet's
// choice.
TCalcListSwitch* TCustomSCMSubstances::Phase() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Phase() : nullptr;
}

void TCustomSCMSubstances::SetPhase(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPhase(Value);
}

// The base Storno sets no default here; the three-point Storno selects gmGas.
TCalcListSwitch* TCustomSCMSubstances::GasMedium() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->GasMedium() : nullptr;
}

void TCustomSCMSubstances::SetGasMedium(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetGasMedium(Value);
}

// As with GasMedium, the default (lmLiquidOp) is written by the three-point Storno and not by the
// base class.
TCalcListSwitch* TCustomSCMSubstances::LiqMedium() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->LiqMedium() : nullptr;
}

void TCustomSCMSubstances::SetLiqMedium(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetLiqMedium(Value);
}

// Keep the spelling: the main module's method is PulpeType too, and Storno sets it to ptKraft even
// while pulp handling is off.
TCalcListSwitch* TCustomSCMSubstances::PulpeType() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->PulpeType() : nullptr;
}

void TCustomSCMSubstances::SetPulpeType(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPulpeType(Value);
}

// Unchecked by Storno. Neither the further points' connections nor their switch lists mention this
// item, so it exists once for the whole document.
TCalcSwitch* TCustomSCMSubstances::DissolvedGas() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->DissolvedGas() : nullptr;
}

void TCustomSCMSubstances::SetDissolvedGas(TCalcSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetDissolvedGas(Value);
}

// One of three separate phase switches, next to Phase and CalculatedPhase. It has no counterpart
// for the further points, so changing it concerns the document as a whole.
TCalcListSwitch* TCustomSCMSubstances::DisplayPhase() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->DisplayPhase() : nullptr;
}

void TCustomSCMSubstances::SetDisplayPhase(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetDisplayPhase(Value);
}

// The phase found by the calculation, as opposed to the chosen one in Phase. Each further point
// has its own, filled by an output connection; for point 2 that is
// CalculatedPhase|CalculatedPhaseAp2.
TCalcListSwitch* TCustomSCMSubstances::CalculatedPhase() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->CalculatedPhase() : nullptr;
}

void TCustomSCMSubstances::SetCalculatedPhase(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCalculatedPhase(Value);
}

// Storno puts it into the stOthers state; the medium main module holds the single switch for the
// document and the further points have none of their own.
TCalcListSwitch* TCustomSCMSubstances::SubstanceType() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->SubstanceType() : nullptr;
}

void TCustomSCMSubstances::SetSubstanceType(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetSubstanceType(Value);
}

// A list switch, not a number. The numeric value is xConc, which is the one that has separate
// items for points 2, 3 and X.
TDataListSwitch* TCustomSCMSubstances::Concentration() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Concentration() : nullptr;
}

void TCustomSCMSubstances::SetConcentration(TDataListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetConcentration(Value);
}

// The gas and the liquid mixture are kept in two independent list switches; setting one through
// this class leaves the other as it is.
TDataListSwitch* TCustomSCMSubstances::GasMixture() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->GasMixture() : nullptr;
}

void TCustomSCMSubstances::SetGasMixture(TDataListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetGasMixture(Value);
}

// The liquid counterpart of GasMixture, with the same null result when the main module is of
// another kind.
TDataListSwitch* TCustomSCMSubstances::LiqMixture() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->LiqMixture() : nullptr;
}

void TCustomSCMSubstances::SetLiqMixture(TDataListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetLiqMixture(Value);
}

// Checked by Storno. The three-point Init deletes the connection UseExtFluid|UseExtFluid from each
// further point and adds nothing in its place.
TCalcSwitch* TCustomSCMSubstances::UseExtFluid() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->UseExtFluid() : nullptr;
}

void TCustomSCMSubstances::SetUseExtFluid(TCalcSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetUseExtFluid(Value);
}

// Only the three-point Storno gives it a default, htRelative; the base Storno leaves the state as
// it was.
TCalcListSwitch* TCustomSCMSubstances::HumidityType() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->HumidityType() : nullptr;
}

void TCustomSCMSubstances::SetHumidityType(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetHumidityType(Value);
}

// Selects which of Ri, M, RhoN and Sg goes with the current state, following the pairs made in
// Init. For the further points its value is additionally copied through their data pump.
TCalcListSwitch* TCustomSCMSubstances::RhoNRiM() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoNRiM() : nullptr;
}

void TCustomSCMSubstances::SetRhoNRiM(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRhoNRiM(Value);
}

// Filled from the program options by Storno and then independent of them. The further points
// receive it by data pump and not by a connection, together with PN0 and TN0.
TCalcListSwitch* TCustomSCMSubstances::StandardConditions() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->StandardConditions() : nullptr;
}

void TCustomSCMSubstances::SetStandardConditions(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetStandardConditions(Value);
}

// Switches between Eta1 and Ny1. The base Storno does not reset it, while the three-point Init
// selects vtDynamic.
TCalcListSwitch* TCustomSCMSubstances::ViscosityType() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->ViscosityType() : nullptr;
}

void TCustomSCMSubstances::SetViscosityType(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetViscosityType(Value);
}

// A yes/no switch that neither Init nor Storno of these classes touches, so a reset of its state
// has to come from elsewhere.
TCalcSwitch* TCustomSCMSubstances::IsSolution() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->IsSolution() : nullptr;
}

void TCustomSCMSubstances::SetIsSolution(TCalcSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetIsSolution(Value);
}

// The type matters to callers: T1 is a TOverruleParameter while P1 below is a plain
// TInputParameter. The same split of types holds for the further points, for example T1Ap2 and
// P1Ap2.
TOverruleParameter* TCustomSCMSubstances::T1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->T1() : nullptr;
}

void TCustomSCMSubstances::SetT1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetT1(Value);
}

// This is the inlet's pressure item. A further point does not read it, because Init replaces P1|P1
// there by a connection from the suffixed item.
TInputParameter* TCustomSCMSubstances::P1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->P1() : nullptr;
}

void TCustomSCMSubstances::SetP1(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetP1(Value);
}

// Its value comes from the options during Storno. To change the number afterwards, call SetValue
// on the returned object; SetTN0 passes on a whole parameter object.
TInputParameter* TCustomSCMSubstances::TN0() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->TN0() : nullptr;
}

void TCustomSCMSubstances::SetTN0(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetTN0(Value);
}

// Belongs together with TN0 and StandardConditions: Storno writes the three from the same options
// object, so changing one alone can leave them inconsistent.
TInputParameter* TCustomSCMSubstances::PN0() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->PN0() : nullptr;
}

void TCustomSCMSubstances::SetPN0(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPN0(Value);
}

// Set to spVapour by Storno. It has no suffixed version for the further points.
TCalcListSwitch* TCustomSCMSubstances::SaturatedPhase() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->SaturatedPhase() : nullptr;
}

void TCustomSCMSubstances::SetSaturatedPhase(TCalcListSwitch* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetSaturatedPhase(Value);
}

// The item behind the vtDynamic state of ViscosityType. The further points each write their own
// value to a suffixed item such as Eta1Ap2.
TOverruleParameter* TCustomSCMSubstances::Eta1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Eta1() : nullptr;
}

void TCustomSCMSubstances::SetEta1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetEta1(Value);
}

// Of the vapour quantities, this one is passed on for each further point under the same base name,
// with Pv1 as source and, for example, Pv1Ap3 as target.
TOverruleParameter* TCustomSCMSubstances::Pv1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Pv1() : nullptr;
}

void TCustomSCMSubstances::SetPv1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPv1(Value);
}

// Differs from Pv1 by one letter, and both have the same type, so the compiler will not notice if
// they are exchanged.
TOverruleParameter* TCustomSCMSubstances::Pl1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Pl1() : nullptr;
}

void TCustomSCMSubstances::SetPl1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPl1(Value);
}

// One of three density items that are easily confused: Rho1, RhoV and RhoL are separate
// parameters, and each is reported separately for the further points.
TOverruleParameter* TCustomSCMSubstances::Rho1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Rho1() : nullptr;
}

void TCustomSCMSubstances::SetRho1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRho1(Value);
}

// Not the same item as rhoVp, which starts with a lower-case letter and has its own accessor. Both
// are handed to HideIfMinus by the base Init, but not by the three-point Init.
TOverruleParameter* TCustomSCMSubstances::RhoV() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoV() : nullptr;
}

void TCustomSCMSubstances::SetRhoV(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRhoV(Value);
}

// The lower-case first letter is part of the item name that Init uses in its connection strings,
// such as rhoVp|rhoVpAp2, so a change of spelling must be made in those strings as well.
TOverruleParameter* TCustomSCMSubstances::rhoVp() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->rhoVp() : nullptr;
}

void TCustomSCMSubstances::SetrhoVp(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetrhoVp(Value);
}

// The liquid member of the density group, treated by the two Init methods in the same way as RhoV
// and rhoVp.
TOverruleParameter* TCustomSCMSubstances::RhoL() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoL() : nullptr;
}

void TCustomSCMSubstances::SetRhoL(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRhoL(Value);
}

// Each further point reports its own value, so reading this accessor always concerns the inlet.
TOverruleParameter* TCustomSCMSubstances::Kappa1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Kappa1() : nullptr;
}

void TCustomSCMSubstances::SetKappa1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetKappa1(Value);
}

// Hn and Hg are passed to HideIfMinus by the base Init only, and neither has an item for the
// further points.
TOverruleParameter* TCustomSCMSubstances::Hn() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Hn() : nullptr;
}

void TCustomSCMSubstances::SetHn(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetHn(Value);
}

TOverruleParameter* TCustomSCMSubstances::Hg() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Hg() : nullptr;
}

void TCustomSCMSubstances::SetHg(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetHg(Value);
}

// Exists once per document: the further points neither write it nor have a suffixed version, and
// Init does not hand it to HideIfMinus.
TOverruleParameter* TCustomSCMSubstances::Lambda1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Lambda1() : nullptr;
}

void TCustomSCMSubstances::SetLambda1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetLambda1(Value);
}

// Treated like Lambda1: a single item, with no connection added for the further points.
TOverruleParameter* TCustomSCMSubstances::Sigma1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Sigma1() : nullptr;
}

void TCustomSCMSubstances::SetSigma1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetSigma1(Value);
}

// Has no part in the wiring or the defaults of these classes, so this accessor pair is the whole
// handling it gets here.
TOverruleParameter* TCustomSCMSubstances::Ef() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Ef() : nullptr;
}

void TCustomSCMSubstances::SetEf(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetEf(Value);
}

// The further points write their values to H1Ap2, H1Ap3 and H1ApX; this accessor stays with the
// unsuffixed item.
TOverruleParameter* TCustomSCMSubstances::H1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->H1() : nullptr;
}

void TCustomSCMSubstances::SetH1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetH1(Value);
}

// Dhv, dHvT and dHvp are three separate parameters despite their similar spelling, and of these
// only Dhv is in the base Init's list for HideIfMinus.
TOverruleParameter* TCustomSCMSubstances::Dhv() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Dhv() : nullptr;
}

void TCustomSCMSubstances::SetDhv(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetDhv(Value);
}

// The capitals differ from Dhv: a lower-case d is followed by an upper-case H. The setter follows
// with SetdHvT.
TOverruleParameter* TCustomSCMSubstances::dHvT() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->dHvT() : nullptr;
}

void TCustomSCMSubstances::SetdHvT(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetdHvT(Value);
}

// Same type as dHvT and Dhv, so mixing the three up compiles without complaint.
TOverruleParameter* TCustomSCMSubstances::dHvp() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->dHvp() : nullptr;
}

void TCustomSCMSubstances::SetdHvp(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetdHvp(Value);
}

// Written with a capital S here and in the main module's method, while the further points use s1
// in lower case, both in their connection strings and in accessors such as Gets1Ap2.
TOverruleParameter* TCustomSCMSubstances::S1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->S1() : nullptr;
}

void TCustomSCMSubstances::SetS1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetS1(Value);
}

// Cp1 and Cv1 have no suffixed versions, and the further points' output connections do not contain
// them; a caller can get them for the inlet only.
TOverruleParameter* TCustomSCMSubstances::Cp1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Cp1() : nullptr;
}

void TCustomSCMSubstances::SetCp1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCp1(Value);
}

TOverruleParameter* TCustomSCMSubstances::Cv1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Cv1() : nullptr;
}

void TCustomSCMSubstances::SetCv1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCv1(Value);
}

// A TInputParameter, like the four accessor pairs that follow. None of these five has a suffixed
// version or takes part in the further points' connections.
TInputParameter* TCustomSCMSubstances::XSpec() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->XSpec() : nullptr;
}

void TCustomSCMSubstances::SetXSpec(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetXSpec(Value);
}

// The input for pulp. Storno switches pulp handling off but does not assign a value to this
// parameter itself.
TInputParameter* TCustomSCMSubstances::XPulp() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->XPulp() : nullptr;
}

void TCustomSCMSubstances::SetXPulp(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetXPulp(Value);
}

// FnTr, FnF and FF are separate input items of the same type, so the compiler cannot catch one
// being passed for another.
TInputParameter* TCustomSCMSubstances::FnTr() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->FnTr() : nullptr;
}

void TCustomSCMSubstances::SetFnTr(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetFnTr(Value);
}

TInputParameter* TCustomSCMSubstances::FnF() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->FnF() : nullptr;
}

void TCustomSCMSubstances::SetFnF(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetFnF(Value);
}

TInputParameter* TCustomSCMSubstances::FF() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->FF() : nullptr;
}

void TCustomSCMSubstances::SetFF(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetFF(Value);
}

// Not to be confused with Zn and Zc, which are TModifyParameter items: Z1 is a TOverruleParameter
// and is reported separately for each further point.
TOverruleParameter* TCustomSCMSubstances::Z1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Z1() : nullptr;
}

void TCustomSCMSubstances::SetZ1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetZ1(Value);
}

// Tv1 and Tl1 are handled side by side in both Init methods and have separate outputs for points
// 2, 3 and X.
TOverruleParameter* TCustomSCMSubstances::Tv1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Tv1() : nullptr;
}

void TCustomSCMSubstances::SetTv1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetTv1(Value);
}

TOverruleParameter* TCustomSCMSubstances::Tl1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Tl1() : nullptr;
}

void TCustomSCMSubstances::SetTl1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetTl1(Value);
}

// The item behind the vtKinematic state. Selecting that state is done on ViscosityType; this
// accessor returns the parameter regardless of which state is active.
TOverruleParameter* TCustomSCMSubstances::Ny1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Ny1() : nullptr;
}

void TCustomSCMSubstances::SetNy1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetNy1(Value);
}

// A TOverruleParameter for the inlet, whereas the matching items of the further points, such as
// CfAp2, are TModifyParameter. Code written for one cannot simply be reused for the other.
TOverruleParameter* TCustomSCMSubstances::Cf() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Cf() : nullptr;
}

void TCustomSCMSubstances::SetCf(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCf(Value);
}

// Of the star quantities, CStar and rhoStar are TOverruleParameter, while tStar, pStar and cfStar
// are TOutputParameter.
TOverruleParameter* TCustomSCMSubstances::CStar() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->CStar() : nullptr;
}

void TCustomSCMSubstances::SetCStar(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCStar(Value);
}

// The odd capitals continue in the setter, SettStar, where the second t belongs to the item name.
// The connection strings use tStar as well.
TOutputParameter* TCustomSCMSubstances::tStar() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->tStar() : nullptr;
}

void TCustomSCMSubstances::SettStar(TOutputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SettStar(Value);
}

// The three-point Init passes pStar and tStar to HideIfMinus in the opposite order from the base
// Init; the set of star items is the same in both.
TOutputParameter* TCustomSCMSubstances::pStar() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->pStar() : nullptr;
}

void TCustomSCMSubstances::SetpStar(TOutputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetpStar(Value);
}

TOutputParameter* TCustomSCMSubstances::cfStar() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->cfStar() : nullptr;
}

void TCustomSCMSubstances::SetcfStar(TOutputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetcfStar(Value);
}

// The one star quantity with a lower-case first letter that is a TOverruleParameter and not an
// output.
TOverruleParameter* TCustomSCMSubstances::rhoStar() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->rhoStar() : nullptr;
}

void TCustomSCMSubstances::SetrhoStar(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetrhoStar(Value);
}

// Here the local m is the main module and M() is one of its items, so the letter case carries the
// meaning. In Init the item is paired with the state rrmM.
TModifyParameter* TCustomSCMSubstances::M() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->M() : nullptr;
}

void TCustomSCMSubstances::SetM(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetM(Value);
}

// The default among the four items of RhoNRiM, since Storno selects rrmRhoN.
TModifyParameter* TCustomSCMSubstances::RhoN() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoN() : nullptr;
}

void TCustomSCMSubstances::SetRhoN(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRhoN(Value);
}

// Not part of the RhoNRiM choice. It is handed to HideIfMinus only by the three-point Init.
TModifyParameter* TCustomSCMSubstances::RhoNL() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoNL() : nullptr;
}

void TCustomSCMSubstances::SetRhoNL(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRhoNL(Value);
}

// Paired with rrmRi in Init. The accessor returns the item whatever state RhoNRiM is in, so a
// caller who needs to know whether it is the selected one has to ask the switch.
TModifyParameter* TCustomSCMSubstances::Ri() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Ri() : nullptr;
}

void TCustomSCMSubstances::SetRi(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRi(Value);
}

// Paired with rrmSg, the last of the four states added to RhoNRiM.
TModifyParameter* TCustomSCMSubstances::Sg() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Sg() : nullptr;
}

void TCustomSCMSubstances::SetSg(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetSg(Value);
}

// From here to Zn come TModifyParameter items that describe the medium and not an operating point,
// which is why none of them has a suffixed version. Both Init methods pass them to HideIfMinus.
TModifyParameter* TCustomSCMSubstances::Tt() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Tt() : nullptr;
}

void TCustomSCMSubstances::SetTt(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetTt(Value);
}

TModifyParameter* TCustomSCMSubstances::Ts() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Ts() : nullptr;
}

void TCustomSCMSubstances::SetTs(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetTs(Value);
}

TModifyParameter* TCustomSCMSubstances::Tc() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Tc() : nullptr;
}

void TCustomSCMSubstances::SetTc(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetTc(Value);
}

// Tc, Pc, Zc and RhoC share one type and differ by a letter or two, so check the name when
// forwarding code is copied.
TModifyParameter* TCustomSCMSubstances::Pc() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Pc() : nullptr;
}

void TCustomSCMSubstances::SetPc(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPc(Value);
}

TModifyParameter* TCustomSCMSubstances::Zc() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Zc() : nullptr;
}

void TCustomSCMSubstances::SetZc(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetZc(Value);
}

TModifyParameter* TCustomSCMSubstances::Omega() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Omega() : nullptr;
}

void TCustomSCMSubstances::SetOmega(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetOmega(Value);
}

TModifyParameter* TCustomSCMSubstances::My() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->My() : nullptr;
}

void TCustomSCMSubstances::SetMy(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetMy(Value);
}

TModifyParameter* TCustomSCMSubstances::RhoC() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->RhoC() : nullptr;
}

void TCustomSCMSubstances::SetRhoC(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetRhoC(Value);
}

// Holds the NA value after Storno, until something else sets it.
TModifyParameter* TCustomSCMSubstances::Zn() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Zn() : nullptr;
}

// Passing a parameter object here is different from what Storno does, which keeps the existing
// object and only writes NA into it.
void TCustomSCMSubstances::SetZn(TModifyParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetZn(Value);
}

// Belongs to an operating point: the further points read PhiRelAp2, PhiRelAp3 and PhiRelApX in
// place of this item.
TOverruleParameter* TCustomSCMSubstances::PhiRel() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->PhiRel() : nullptr;
}

void TCustomSCMSubstances::SetPhiRel(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPhiRel(Value);
}

// The step modules know the quantity as PvW, without the 1; the output connections therefore pair
// PvW with PvW1 plus the suffix.
TOutputParameter* TCustomSCMSubstances::PvW1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->PvW1() : nullptr;
}

void TCustomSCMSubstances::SetPvW1(TOutputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetPvW1(Value);
}

// As with PvW1, the name in the step module lacks the trailing 1, giving xMv|xMv1Ap2 for point 2.
TOverruleParameter* TCustomSCMSubstances::xMv1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->xMv1() : nullptr;
}

void TCustomSCMSubstances::SetxMv1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetxMv1(Value);
}

// The third item whose step-side name is shorter, xVv against xVv1. xMv1 and xVv1 share a type and
// differ only in one letter.
TOverruleParameter* TCustomSCMSubstances::xVv1() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->xVv1() : nullptr;
}

void TCustomSCMSubstances::SetxVv1(TOverruleParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetxVv1(Value);
}

// The number that goes with the Concentration list. Since each further point has its own, a change
// here affects the inlet and is not carried to points 2, 3 and X by their connections.
TInputParameter* TCustomSCMSubstances::xConc() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->xConc() : nullptr;
}

void TCustomSCMSubstances::SetxConc(TInputParameter* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetxConc(Value);
}

// The first of four text items, Description, Manufacturer, Formula and CASNo, that both Init
// methods hand to HideIfMinus.
tCalcString* TCustomSCMSubstances::Description() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Description() : nullptr;
}

void TCustomSCMSubstances::SetDescription(tCalcString* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetDescription(Value);
}

tCalcString* TCustomSCMSubstances::Manufacturer() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Manufacturer() : nullptr;
}

void TCustomSCMSubstances::SetManufacturer(tCalcString* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetManufacturer(Value);
}

tCalcString* TCustomSCMSubstances::Formula() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->Formula() : nullptr;
}

void TCustomSCMSubstances::SetFormula(tCalcString* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetFormula(Value);
}

// Cleared in two places: by Storno with each reset, and by Loaded for certain older documents with
// a medium entered by the user.
tCalcString* TCustomSCMSubstances::CASNo() const {
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    return m ? m->CASNo() : nullptr;
}

// Whatever is set before Loaded runs can still be cleared there, if the conditions on fluid name
// and build are met.
void TCustomSCMSubstances::SetCASNo(tCalcString* Value) {
    if (TCustomMCMSubstances* m = GetMainCalcModuleSubstances()) m->SetCASNo(Value);
}

// ---- three operating points -------------------------------------------------------------

namespace CustomSCMSubstances {

// The base constructor has already made the inlet's step module, so only those for points 2, 3 and
// X are added. They get no calculation source or message container yet; Init and
// ApplyPointContainers take care of that.
TCustomSCM3Substances::TCustomSCM3Substances(QObject* AOwner) : TCustomSCMSubstances(AOwner) {
    fCCMSubstances2 = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances2"), fCCMSubstances2);
    fCCMSubstances3 = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances3"), fCCMSubstances3);
    // Point X is a point of its own, not a fourth in the count: it is governed by fOpXEnabled and
    // never by fNoOfOps.
    fCCMSubstancesX = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstancesX"), fCCMSubstancesX);
}

// Has no cleanup code of its own; the three added step modules were created with this document as
// owner, just like the inlet's.
TCustomSCM3Substances::~TCustomSCM3Substances() = default;

// Stricter than the base class lookup: a main module that serves a plain medium document but is no
// TCustomMCM3Substances gives null here. In that case the unsuffixed accessors can still work
// while those for points 2, 3 and X return null.
CustomMCMSubstances::TCustomMCM3Substances*
TCustomSCM3Substances::GetMainCalcModuleSubstances3() const {
    return qobject_cast<CustomMCMSubstances::TCustomMCM3Substances*>(GetMainCalcModule());
}

// Rewires three step modules, built to work on the unsuffixed items, so that each reads and writes
// the items with its own suffix. It then ties those items to the switches that enable the points.
// The inlet keeps the wiring it received from the base class.
void TCustomSCM3Substances::Init() {
    TCustomSCMSubstances::Init();
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    if (!m) return;
    // The shared calculation source is linked to the main module before the loop, so it is already
    // linked when each point receives it at the end of its pass.
    CalcSourceCustomMCM1()->SetLinkedCalcModule(m);

    // The table ties each step module to the suffix of its items. The suffix is pasted into item
    // names below, so it has to match the spelling in the main module exactly.
    const struct {
        TCCMSubstances* Medium;
        const char* Suffix;
    } points[] = {{fCCMSubstances2, "Ap2"}, {fCCMSubstances3, "Ap3"}, {fCCMSubstancesX, "ApX"}};
    // Each pass first removes connections, then adds the data pump and the suffixed inputs, then
    // rebuilds the outputs, and attaches the calculation source last.
    for (const auto& point : points) {
        const QString suffix = QLatin1String(point.Suffix);
        // The connector holds three independent sets that are changed here: InConnections,
        // InDataPump and OutConnections.
        TCalcConnector* link = point.Medium->CalcConnectorSubstancesX();
        // Takes away the links that would feed the inlet's values into the point. Of these, P1,
        // T1, PhiRel and xConc return below with a suffix, and Phase, StandardConditions, PN0 and
        // TN0 return through the data pump. ChangePhase, CanHandlePulp and UseExtFluid are not
        // connected again.
        for (const char* entry :
             {"P1|P1", "T1|T1", "ChangePhase|ChangePhase", "CanHandlePulp|CanHandlePulp",
              "UseExtFluid|UseExtFluid", "Phase|Phase", "PhiRel|PhiRel", "xConc|xConc",
              "StandardConditions|StandardConditions", "PN0|PN0", "TN0|TN0"})
            link->InConnections()->DeleteConnection(QLatin1String(entry));
        // A further point never changes its phase by itself.
        point.Medium->ChangePhase()->SetChecked(false);
        // The inlet's choices are copied into the point's step module.
        for (const char* entry : {"Phase|Phase", "RhoNRiM|RhoNRiM",
                                  "StandardConditions|StandardConditions", "TN0|TN0", "PN0|PN0"})
            link->InDataPump()->AddConnection(QLatin1String(entry));
        // Builds strings of the form source|target. For point 2 and the name P1 this gives
        // P1Ap2|P1: the step module still works with its own P1, but the value comes from the
        // point's item. Without the earlier deletion of P1|P1 the same target would have two
        // sources.
        for (const char* name : {"P1", "T1", "PhiRel", "xConc"})
            link->InConnections()->AddConnection(QLatin1String(name) + suffix + u'|' +
                                                 QLatin1String(name));
        // The outputs are rebuilt from nothing. Connections left in place could make the point
        // write to the unsuffixed items, which hold the inlet's results.
        link->OutConnections()->ClearAllConnections();
        // Two columns are needed because three names differ: the step module's PvW, xMv and xVv go
        // to PvW1, xMv1 and xVv1. The other rows repeat the same name.
        const struct {
            // Name of the item inside the step module, used without a suffix.
            const char* Source;
            // Name in the main module, still without the suffix; the loop below appends it.
            const char* Target;
        } outputs[] = {{"CalculatedPhase", "CalculatedPhase"},
                       {"Eta1", "Eta1"},
                       {"Ny1", "Ny1"},
                       {"H1", "H1"},
                       {"s1", "s1"},
                       {"Pv1", "Pv1"},
                       {"Pl1", "Pl1"},
                       {"PvW", "PvW1"},
                       {"xMv", "xMv1"},
                       {"xVv", "xVv1"},
                       {"Rho1", "Rho1"},
                       {"RhoL", "RhoL"},
                       {"RhoV", "RhoV"},
                       {"rhoVp", "rhoVp"},
                       {"Tv1", "Tv1"},
                       {"Tl1", "Tl1"},
                       {"V1", "V1"},
                       {"Z1", "Z1"},
                       {"Cf", "Cf"},
                       {"CStar", "CStar"},
                       {"tStar", "tStar"},
                       {"pStar", "pStar"},
                       {"cfStar", "cfStar"},
                       {"rhoStar", "rhoStar"},
                       {"Kappa1", "Kappa1"}};
        // The suffix goes on the target only. For point X the row PvW and PvW1 becomes
        // PvW|PvW1ApX, the mirror image of the inputs, where the suffix stands on the left of the
        // bar.
        for (const auto& output : outputs)
            link->OutConnections()->AddConnection(QLatin1String(output.Source) + u'|' +
                                                  QLatin1String(output.Target) + suffix);
        // Attached only after the connections are complete, so the point meets its source with the
        // suffixed wiring in place and not with the one it was built with.
        point.Medium->SetCalcSource(CalcSourceCustomMCM1());
    }

    // Each enabling switch is matched with the suffix of the items it governs. The order of the
    // rows, third point first, has no bearing on the matching, but a switch beside the wrong
    // suffix would control another point's items.
    const struct {
        TCalcSwitch* Switch;
        const char* Suffix;
    } switches[] = {{m->Use3rdOp(), "Ap3"}, {m->Use2ndOp(), "Ap2"}, {m->UseXthOp(), "ApX"}};
    // Looks up each item by its assembled name, for example Rho1 and Ap3 as Rho1Ap3, and adds it
    // to the point's switch. A name that finds no item is passed over without a message, so a
    // misspelled entry shows only as a parameter that does not follow its switch.
    for (const auto& entry : switches)
        for (const char* name : {"CalculatedPhase",
                                 "T1",
                                 "P1",
                                 "Eta1",
                                 "Pv1",
                                 "Pl1",
                                 "Rho1",
                                 "RhoL",
                                 "RhoV",
                                 "rhoVp",
                                 "Kappa1",
                                 "Z1",
                                 "Tv1",
                                 "Tl1",
                                 "Ny1",
                                 "H1",
                                 "s1",
                                 "Cf",
                                 "CStar",
                                 "tStar",
                                 "pStar",
                                 "cfStar",
                                 "rhoStar",
                                 "PhiRel",
                                 "PvW1",
                                 "xMv1",
                                 "xVv1",
                                 "xConc"})
            if (TCalcItem* item =
                    m->CalcItemByName(QLatin1String(name) + QLatin1String(entry.Suffix)))
                entry.Switch->AddParameter(item);

    // Uses the same pairing of states and items as the base Init, so the meaning of vtDynamic and
    // vtKinematic is the same in both classes.
    m->ViscosityType()->AddRadioItem(m->Eta1(), vtDynamic);
    m->ViscosityType()->AddRadioItem(m->Ny1(), vtKinematic);
    // Selected after both states have been given their items. Eta1 is therefore the item that goes
    // with the initial state of a three-point document.
    m->ViscosityType()->SetSwitchStatus(vtDynamic);
    // The list differs from the base one because RhoL, RhoV, rhoVp, Dhv, Hg and Hn are absent and
    // RhoNL is present. The suffixed items are not in it; they are governed by the switches filled
    // above.
    m->HideIfMinus(AsSpan({m->RhoNRiM(),
                           m->StandardConditions(),
                           m->TN0(),
                           m->PN0(),
                           m->Description(),
                           m->Manufacturer(),
                           m->Formula(),
                           m->CASNo(),
                           m->ChangePhase(),
                           m->UseExtFluid(),
                           m->MessageIfChangePhase(),
                           m->Tt(),
                           m->Ts(),
                           m->Tc(),
                           m->Pc(),
                           m->Zc(),
                           m->Omega(),
                           m->My(),
                           m->RhoC(),
                           m->Zn(),
                           m->Ri(),
                           m->Sg(),
                           m->M(),
                           m->RhoN(),
                           m->RhoNL(),
                           m->V1(),
                           m->Z1(),
                           m->Tv1(),
                           m->Tl1(),
                           m->Cf(),
                           m->CStar(),
                           m->pStar(),
                           m->tStar(),
                           m->cfStar(),
                           m->rhoStar(),
                           m->PvW1(),
                           m->xMv1(),
                           m->xVv1()}));
}

// Adds the defaults that make sense only with this kind of main module. The base reset runs first
// and also runs to its end when the lookup below fails.
void TCustomSCM3Substances::Storno() {
    TCustomSCMSubstances::Storno();
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    if (!m) return;
    // These items are left alone by the base Storno, so this is where their defaults are decided.
    m->MessageIfChangePhase()->SetChecked(false);
    m->GasMedium()->SetSwitchStatus(gmGas);
    m->LiqMedium()->SetSwitchStatus(lmLiquidOp);
    // Fixes how humidity is given after a reset, so that PhiRel and its suffixed versions start
    // from the relative setting.
    m->HumidityType()->SetSwitchStatus(htRelative);
    // After a reset the three further points are off, and only the inlet is in use. The member
    // fNoOfOps is not changed here; the switches and the count are separate settings.
    m->Use2ndOp()->SetChecked(false);
    m->Use3rdOp()->SetChecked(false);
    m->UseXthOp()->SetChecked(false);
}

// The base class takes the new container first, because ApplyPointContainers does not receive
// Value but reads the current container back through GetCalcMessages. In the reverse order it
// would hand out the previous one.
void TCustomSCM3Substances::SetCalcMessages(TCalcMessageContainer* Value) {
    TCustomSCMSubstances::SetCalcMessages(Value);
    ApplyPointContainers();
}

// Gives the document's container to the points in use and null to the others. With fNoOfOps at 2,
// point 2 gets it and point 3 gets null; with 0 or 1 both get null; any value from 3 up serves
// both. Point X depends on its flag alone. The method derives everything from current members, so
// it can be repeated without harm.
void TCustomSCM3Substances::ApplyPointContainers() {
    TCalcMessageContainer* container = GetCalcMessages();
    fCCMSubstances2->SetCalcMessageContainer(fNoOfOps >= 2 ? container : nullptr);
    fCCMSubstances3->SetCalcMessageContainer(fNoOfOps >= 3 ? container : nullptr);
    fCCMSubstancesX->SetCalcMessageContainer(fOpXEnabled ? container : nullptr);
}

// Values are not limited to a range, and ApplyPointContainers treats anything above 3 like 3. The
// parameter has eight bits, so a wider argument is cut before the comparison: 258 arrives as 2.
void TCustomSCM3Substances::SetNoOfOps(uint8_t Value) {
    // An unchanged count leaves before the update scope is opened, so repeated calls cost nothing
    // and start no update.
    if (Value == fNoOfOps) return;
    // The scope object lives until the method returns, so both the new count and the
    // redistribution of containers fall inside one update. Turning it into an unnamed temporary
    // would end it at once.
    TModuleUpdateScope bracket(this, true);
    fNoOfOps = Value;
    // Has to follow the assignment, since the method reads the member and not the argument.
    ApplyPointContainers();
}

// Works like SetNoOfOps, with a flag in place of the count. Enabling X with a count of 1 is
// possible and gives a container to X while points 2 and 3 have none.
void TCustomSCM3Substances::SetOpXEnabled(bool Value) {
    if (Value == fOpXEnabled) return;
    // Opened only for a real change and closed on return, after the containers have been passed
    // out.
    TModuleUpdateScope bracket(this, true);
    fOpXEnabled = Value;
    ApplyPointContainers();
}

// From here on come the accessors for the further points, point 2 first, then 3, then X. They
// follow the pattern of the base class but use the stricter lookup, and they carry a Get prefix
// that the unsuffixed getters do not have.
TCalcListSwitch* TCustomSCM3Substances::GetCalculatedPhaseAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CalculatedPhaseAp2() : nullptr;
}

// Hands on the switch object as a whole. The state inside it is the target of the output
// connection CalculatedPhase|CalculatedPhaseAp2 made in Init.
void TCustomSCM3Substances::SetCalculatedPhaseAp2(TCalcListSwitch* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCalculatedPhaseAp2(Value);
}

// The input temperature of point 2. Init connects it as T1Ap2|T1, so the step module sees it under
// the plain name T1.
TOverruleParameter* TCustomSCM3Substances::GetT1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->T1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetT1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetT1Ap2(Value);
}

// Feeds the step module through P1Ap2|P1 and is also among the items added to the Use2ndOp switch.
TInputParameter* TCustomSCM3Substances::GetP1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->P1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetP1Ap2(TInputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetP1Ap2(Value);
}

// A result of the point's own step module. Its type allows overruling, so code that reads it
// should not assume that the value always comes from the calculation.
TOverruleParameter* TCustomSCM3Substances::GetKappa1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Kappa1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetKappa1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetKappa1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetRho1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Rho1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetRho1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRho1Ap2(Value);
}

// The suffixed set keeps the distinction between RhoV and rhoVp; the getter beneath this pair
// returns the other one.
TOverruleParameter* TCustomSCM3Substances::GetRhoVAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->RhoVAp2() : nullptr;
}

void TCustomSCM3Substances::SetRhoVAp2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRhoVAp2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetrhoVpAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->rhoVpAp2() : nullptr;
}

void TCustomSCM3Substances::SetrhoVpAp2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetrhoVpAp2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetRhoLAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->RhoLAp2() : nullptr;
}

void TCustomSCM3Substances::SetRhoLAp2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRhoLAp2(Value);
}

// Written by the connection Z1|Z1Ap2. The unsuffixed Z1 is not changed by point 2, since Init
// cleared the point's original outputs.
TOverruleParameter* TCustomSCM3Substances::GetZ1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Z1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetZ1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetZ1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPv1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Pv1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetPv1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPv1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPl1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Pl1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetPl1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPl1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetTv1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Tv1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetTv1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetTv1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetTl1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Tl1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetTl1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetTl1Ap2(Value);
}

// Both Eta1Ap2 and Ny1Ap2 are filled for the point. The pairing with the ViscosityType states was
// made for the unsuffixed items only.
TOverruleParameter* TCustomSCM3Substances::GetEta1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Eta1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetEta1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetEta1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetNy1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Ny1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetNy1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetNy1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetH1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->H1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetH1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetH1Ap2(Value);
}

// The lower-case s is part of the item name, which is why the accessor reads Gets1Ap2. The
// unsuffixed accessor in the base class is S1.
TOverruleParameter* TCustomSCM3Substances::Gets1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->s1Ap2() : nullptr;
}

void TCustomSCM3Substances::Sets1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->Sets1Ap2(Value);
}

// Returns a TModifyParameter although the inlet's Cf is a TOverruleParameter, so the two cannot be
// handled through one pointer of either type.
TModifyParameter* TCustomSCM3Substances::GetCfAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CfAp2() : nullptr;
}

void TCustomSCM3Substances::SetCfAp2(TModifyParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCfAp2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetCStarAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CStarAp2() : nullptr;
}

void TCustomSCM3Substances::SetCStarAp2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCStarAp2(Value);
}

// An output item: the point's step module supplies it through tStar|tStarAp2.
TOutputParameter* TCustomSCM3Substances::GettStarAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->tStarAp2() : nullptr;
}

void TCustomSCM3Substances::SettStarAp2(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SettStarAp2(Value);
}

TOutputParameter* TCustomSCM3Substances::GetpStarAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->pStarAp2() : nullptr;
}

void TCustomSCM3Substances::SetpStarAp2(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetpStarAp2(Value);
}

TOutputParameter* TCustomSCM3Substances::GetcfStarAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->cfStarAp2() : nullptr;
}

void TCustomSCM3Substances::SetcfStarAp2(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetcfStarAp2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetrhoStarAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->rhoStarAp2() : nullptr;
}

void TCustomSCM3Substances::SetrhoStarAp2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetrhoStarAp2(Value);
}

// The item's name ends in PvW1, but its source in the step module is PvW; look for the shorter
// name when tracing where the value comes from.
TOutputParameter* TCustomSCM3Substances::GetPvW1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->PvW1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetPvW1Ap2(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPvW1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetxMv1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xMv1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetxMv1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxMv1Ap2(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetxVv1Ap2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xVv1Ap2() : nullptr;
}

void TCustomSCM3Substances::SetxVv1Ap2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxVv1Ap2(Value);
}

// Together with T1, P1 and xConc this is one of the four inputs that each further point has for
// itself.
TOverruleParameter* TCustomSCM3Substances::GetPhiRelAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->PhiRelAp2() : nullptr;
}

void TCustomSCM3Substances::SetPhiRelAp2(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPhiRelAp2(Value);
}

// Takes the place of the inlet's xConc for point 2. A value entered for the inlet is not passed on
// through the connections set up in Init.
TInputParameter* TCustomSCM3Substances::GetxConcAp2() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xConcAp2() : nullptr;
}

void TCustomSCM3Substances::SetxConcAp2(TInputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxConcAp2(Value);
}

// Start of the set for point 3. Its items are added to the Use3rdOp switch, and its messages need
// fNoOfOps to be at least 3.
TCalcListSwitch* TCustomSCM3Substances::GetCalculatedPhaseAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CalculatedPhaseAp3() : nullptr;
}

void TCustomSCM3Substances::SetCalculatedPhaseAp3(TCalcListSwitch* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCalculatedPhaseAp3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetT1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->T1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetT1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetT1Ap3(Value);
}

// Connected as P1Ap3|P1. Points 2 and 3 each have their own step module, so the same target name
// P1 does not clash.
TInputParameter* TCustomSCM3Substances::GetP1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->P1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetP1Ap3(TInputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetP1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetKappa1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Kappa1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetKappa1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetKappa1Ap3(Value);
}

// Filled from the step module's Rho1. The suffix selects the point; the meaning of the item is the
// same as for the inlet and point 2.
TOverruleParameter* TCustomSCM3Substances::GetRho1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Rho1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetRho1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRho1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetRhoVAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->RhoVAp3() : nullptr;
}

void TCustomSCM3Substances::SetRhoVAp3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRhoVAp3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetrhoVpAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->rhoVpAp3() : nullptr;
}

void TCustomSCM3Substances::SetrhoVpAp3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetrhoVpAp3(Value);
}

// Goes with Rho1Ap3 and RhoVAp3 as three separate results of the same point.
TOverruleParameter* TCustomSCM3Substances::GetRhoLAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->RhoLAp3() : nullptr;
}

void TCustomSCM3Substances::SetRhoLAp3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRhoLAp3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetZ1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Z1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetZ1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetZ1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPv1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Pv1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetPv1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPv1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPl1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Pl1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetPl1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPl1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetTv1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Tv1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetTv1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetTv1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetTl1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Tl1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetTl1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetTl1Ap3(Value);
}

// Comes from the third step module alone, so it can differ from Eta1 and Eta1Ap2 for the same
// medium.
TOverruleParameter* TCustomSCM3Substances::GetEta1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Eta1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetEta1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetEta1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetNy1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Ny1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetNy1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetNy1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetH1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->H1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetH1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetH1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::Gets1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->s1Ap3() : nullptr;
}

void TCustomSCM3Substances::Sets1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->Sets1Ap3(Value);
}

// As at point 2, this is a TModifyParameter, unlike the inlet's Cf.
TModifyParameter* TCustomSCM3Substances::GetCfAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CfAp3() : nullptr;
}

void TCustomSCM3Substances::SetCfAp3(TModifyParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCfAp3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetCStarAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CStarAp3() : nullptr;
}

void TCustomSCM3Substances::SetCStarAp3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCStarAp3(Value);
}

TOutputParameter* TCustomSCM3Substances::GettStarAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->tStarAp3() : nullptr;
}

void TCustomSCM3Substances::SettStarAp3(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SettStarAp3(Value);
}

TOutputParameter* TCustomSCM3Substances::GetpStarAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->pStarAp3() : nullptr;
}

void TCustomSCM3Substances::SetpStarAp3(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetpStarAp3(Value);
}

TOutputParameter* TCustomSCM3Substances::GetcfStarAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->cfStarAp3() : nullptr;
}

void TCustomSCM3Substances::SetcfStarAp3(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetcfStarAp3(Value);
}

// Among the star results of the point, this one and CStarAp3 can be overruled; the others are
// outputs.
TOverruleParameter* TCustomSCM3Substances::GetrhoStarAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->rhoStarAp3() : nullptr;
}

void TCustomSCM3Substances::SetrhoStarAp3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetrhoStarAp3(Value);
}

TOutputParameter* TCustomSCM3Substances::GetPvW1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->PvW1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetPvW1Ap3(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPvW1Ap3(Value);
}

// Source and target differ in the trailing 1, as in xMv|xMv1Ap3.
TOverruleParameter* TCustomSCM3Substances::GetxMv1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xMv1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetxMv1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxMv1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetxVv1Ap3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xVv1Ap3() : nullptr;
}

void TCustomSCM3Substances::SetxVv1Ap3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxVv1Ap3(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPhiRelAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->PhiRelAp3() : nullptr;
}

void TCustomSCM3Substances::SetPhiRelAp3(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPhiRelAp3(Value);
}

// The last of the point's four own inputs; the choices for phase and standard conditions are not
// separate but copied from the inlet.
TInputParameter* TCustomSCM3Substances::GetxConcAp3() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xConcAp3() : nullptr;
}

void TCustomSCM3Substances::SetxConcAp3(TInputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxConcAp3(Value);
}

// Start of the set for point X. Its items follow the UseXthOp switch, and its message container
// follows fOpXEnabled, independently of the number of points.
TCalcListSwitch* TCustomSCM3Substances::GetCalculatedPhaseApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CalculatedPhaseApX() : nullptr;
}

void TCustomSCM3Substances::SetCalculatedPhaseApX(TCalcListSwitch* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCalculatedPhaseApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetT1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->T1ApX() : nullptr;
}

void TCustomSCM3Substances::SetT1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetT1ApX(Value);
}

// Read by the step module of X through P1ApX|P1, whether or not points 2 and 3 are in use.
TInputParameter* TCustomSCM3Substances::GetP1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->P1ApX() : nullptr;
}

void TCustomSCM3Substances::SetP1ApX(TInputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetP1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetKappa1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Kappa1ApX() : nullptr;
}

void TCustomSCM3Substances::SetKappa1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetKappa1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetRho1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Rho1ApX() : nullptr;
}

void TCustomSCM3Substances::SetRho1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRho1ApX(Value);
}

// Filled by RhoV|RhoVApX. The neighbouring rhoVpApX has its own connection and must not be used in
// its place.
TOverruleParameter* TCustomSCM3Substances::GetRhoVApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->RhoVApX() : nullptr;
}

void TCustomSCM3Substances::SetRhoVApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRhoVApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetrhoVpApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->rhoVpApX() : nullptr;
}

void TCustomSCM3Substances::SetrhoVpApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetrhoVpApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetRhoLApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->RhoLApX() : nullptr;
}

void TCustomSCM3Substances::SetRhoLApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetRhoLApX(Value);
}

// Follows the same route as at the other points: calculated by the point's step module and written
// to the suffixed item in the main module.
TOverruleParameter* TCustomSCM3Substances::GetZ1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Z1ApX() : nullptr;
}

void TCustomSCM3Substances::SetZ1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetZ1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPv1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Pv1ApX() : nullptr;
}

void TCustomSCM3Substances::SetPv1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPv1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetPl1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Pl1ApX() : nullptr;
}

void TCustomSCM3Substances::SetPl1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPl1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetTv1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Tv1ApX() : nullptr;
}

void TCustomSCM3Substances::SetTv1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetTv1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetTl1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Tl1ApX() : nullptr;
}

void TCustomSCM3Substances::SetTl1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetTl1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetEta1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Eta1ApX() : nullptr;
}

void TCustomSCM3Substances::SetEta1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetEta1ApX(Value);
}

// Written alongside Eta1ApX, so both viscosities of point X can be read whichever state
// ViscosityType is in.
TOverruleParameter* TCustomSCM3Substances::GetNy1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->Ny1ApX() : nullptr;
}

void TCustomSCM3Substances::SetNy1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetNy1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetH1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->H1ApX() : nullptr;
}

void TCustomSCM3Substances::SetH1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetH1ApX(Value);
}

// Spelled in lower case like its counterparts at points 2 and 3; the string built in Init is
// s1|s1ApX.
TOverruleParameter* TCustomSCM3Substances::Gets1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->s1ApX() : nullptr;
}

void TCustomSCM3Substances::Sets1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->Sets1ApX(Value);
}

// Like the two other further points, X uses a TModifyParameter here.
TModifyParameter* TCustomSCM3Substances::GetCfApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CfApX() : nullptr;
}

void TCustomSCM3Substances::SetCfApX(TModifyParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCfApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetCStarApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->CStarApX() : nullptr;
}

void TCustomSCM3Substances::SetCStarApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetCStarApX(Value);
}

TOutputParameter* TCustomSCM3Substances::GettStarApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->tStarApX() : nullptr;
}

void TCustomSCM3Substances::SettStarApX(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SettStarApX(Value);
}

// With tStarApX and cfStarApX this is one of the star results of X that are pure outputs.
TOutputParameter* TCustomSCM3Substances::GetpStarApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->pStarApX() : nullptr;
}

void TCustomSCM3Substances::SetpStarApX(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetpStarApX(Value);
}

TOutputParameter* TCustomSCM3Substances::GetcfStarApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->cfStarApX() : nullptr;
}

void TCustomSCM3Substances::SetcfStarApX(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetcfStarApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetrhoStarApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->rhoStarApX() : nullptr;
}

void TCustomSCM3Substances::SetrhoStarApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetrhoStarApX(Value);
}

// Completes the rule for the shortened source names: PvW|PvW1ApX for this point.
TOutputParameter* TCustomSCM3Substances::GetPvW1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->PvW1ApX() : nullptr;
}

void TCustomSCM3Substances::SetPvW1ApX(TOutputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPvW1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetxMv1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xMv1ApX() : nullptr;
}

void TCustomSCM3Substances::SetxMv1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxMv1ApX(Value);
}

TOverruleParameter* TCustomSCM3Substances::GetxVv1ApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xVv1ApX() : nullptr;
}

void TCustomSCM3Substances::SetxVv1ApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxVv1ApX(Value);
}

// An input of X, connected as PhiRelApX|PhiRel after the inlet's PhiRel|PhiRel was removed.
TOverruleParameter* TCustomSCM3Substances::GetPhiRelApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->PhiRelApX() : nullptr;
}

void TCustomSCM3Substances::SetPhiRelApX(TOverruleParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetPhiRelApX(Value);
}

TInputParameter* TCustomSCM3Substances::GetxConcApX() const {
    CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3();
    return m ? m->xConcApX() : nullptr;
}

// When a further point gets a new item, the accessor pair alone is not enough: its name also has
// to go into the connection lists and the switch list in Init, since those are what link it to the
// step module and its enabling switch.
void TCustomSCM3Substances::SetxConcApX(TInputParameter* Value) {
    if (CustomMCMSubstances::TCustomMCM3Substances* m = GetMainCalcModuleSubstances3())
        m->SetxConcApX(Value);
}

} // namespace CustomSCMSubstances
