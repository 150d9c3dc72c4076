/*
 * Drives one medium's inputs: it builds the switches and parameters, then decides after each
 * change which of them are in use, open to overruling or cleared. Item events reach CalcEvent,
 * which passes value changes to ValueFieldChange; that picks the rule methods to rerun, with
 * DoOnPhaseChange as the centre for rules that depend on the phase. The rules share the item
 * states themselves, so their order matters: a later rule often reads what an earlier one has just
 * set. Flags such as fReady, fClearOnPhaseChange and fSatT1Check switch parts of this off.
 * Compositions and substance names come from shared stores, which are matched again after loading,
 * reconnecting and translating.
 */
#include "core/substances/CMSubstances.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/framework/uSwitchValues.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"
#include "core/substances/uSubstanceCalc.h"

#include <QScopeGuard>

#include <initializer_list>
#include <span>
#include <vector>

using namespace BasicProc;

namespace {

constinit const TResourceString rsInternalErrorAfterTranslate{
    u"rsCMSubstancesAfterTranslate", u"Internal Error in TCMSubstances.DoAfterTranslate."};

using TItems = std::initializer_list<TCalcItem*>;

// The span points into the list's own array and owns nothing, so it may be passed on within a call
// but must not be kept.
std::span<TCalcItem* const> AsSpan(TItems Items) {
    return {Items.begin(), Items.size()};
}

// A stored substance type; anything outside the enumeration is none of them.
bool ValidType(int32_t Value) {
    return Value >= 0 && Value < int32_t(BasicDecl::cEnumCount<teSubstanceType>);
}

// The range test runs first, so a status outside the enumeration, such as a switch without a
// selection, yields false and is never cast.
bool IsStandard(int32_t Type) {
    return ValidType(Type) && IsStandardSubstance(teSubstanceType(Type));
}

// Covers gas and liquid mixtures in both the Std and Nist forms. Loaded uses it to decide whether
// the type held in the property data outranks the type of the substance calculation.
bool IsDataMixture(teSubstanceType Type) {
    return Type == stGasMixStd || Type == stLiqMixStd || Type == stGasMixNist ||
           Type == stLiqMixNist;
}

// Clears the active flag of a module for a scope and restores it, also on
// an exception, without the calculation or message removal of SetActive.
class TInactiveScope {
public:
    // fStore takes the old value in the initializer list, before the body clears the flag. The
    // object holds a reference, so the flag must outlive it.
    explicit TInactiveScope(bool& Flag) : fFlag(Flag), fStore(Flag) { fFlag = false; }
    ~TInactiveScope() { fFlag = fStore; }
    TInactiveScope(const TInactiveScope&) = delete;
    TInactiveScope& operator=(const TInactiveScope&) = delete;

private:
    bool& fFlag;
    bool fStore;
};

} // namespace

// ---- creation ---------------------------------------------------------------------------

TCMSubstances::TCMSubstances(QObject* AOwner) : TCalcModule(AOwner) {
    // The order is binding. The substance calculation takes the property description of
    // fFluidName, so the items must exist first, and InitSwitches fills switches made there. Until
    // fReady is set, CalcEvent passes events to the base class alone, so half-built state never
    // reaches the rules here.
    CreateParameters();
    fSubstanceModule = new TSubstanceCalc(nullptr, fFluidName->GetPropertyDescription());
    BuildParameterList();
    InitSwitches();
    fReady = true;
    // Comes after fReady, so an event raised by this choice is handled by the viscosity rules
    // instead of being filtered out in CalcEvent.
    fViscosityType->SetSwitchStatus(vtDynamic);
}

TCMSubstances::~TCMSubstances() {
    // Clearing fReady first keeps events raised by the deactivation away from the handlers, which
    // use fSubstanceModule. The pointer is set to null after the delete because CalcEvent tests it
    // as well.
    fReady = false;
    SetActive(false);
    delete fSubstanceModule;
    fSubstanceModule = nullptr;
}

// Works in passes: create the items, fill the switches and their starting choices, then set usage,
// detail level and permissions. The later loops touch the same items again, so a setting made for
// one item has to stand after the loop that would override it.
void TCMSubstances::CreateParameters() {
    fPhase = new TCalcListSwitch(this);
    fRange = new TCalcListSwitch(this);
    fDisplayPhase = new TCalcListSwitch(this);
    fCalculatedPhase = new TCalcListSwitch(this);
    fSubstanceType = new TCalcListSwitch(this);
    fSaturatedPhase = new TCalcListSwitch(this);
    fGasMedium = new TCalcListSwitch(this);
    fLiqMedium = new TCalcListSwitch(this);
    fPulpeType = new TCalcListSwitch(this);
    fHumidityType = new TCalcListSwitch(this);
    fStandardConditions = new TCalcListSwitch(this);
    fRhoNRiM = new TCalcListSwitch(this);
    fViscosityType = new TCalcListSwitch(this);
    fFluidName = new TFluidDataMultiSwitch(this);
    fConcentration = new TDataListSwitch(this);
    fGasMixture = new TDataListSwitch(this);
    fLiqMixture = new TDataListSwitch(this);
    // The only stored composition is picked like any other.
    for (TDataListSwitch* s : {fConcentration, fGasMixture, fLiqMixture})
        s->SetOneValueSettable(true);
    fFlashing = new TCalcSwitch(this);
    fChangePhase = new TCalcSwitch(this);
    fCanHandlePulp = new TCalcSwitch(this);
    fUseExtFluid = new TCalcSwitch(this);
    fDissolvedGas = new TCalcSwitch(this);
    fIsSolution = new TCalcSwitch(this);
    fMessageIfChangePhase = new TCalcSwitch(this);
    fDescription = new tCalcString(this);
    fManufacturer = new tCalcString(this);
    fFormula = new tCalcString(this);
    fCASNo = new tCalcString(this);
    fT1 = new TOverruleParameter(this, qTemperature);
    fp1 = new TInputParameter(this, qPressureBar);
    fxConc = new TInputParameter(this, qPortion);
    fTN0 = new TInputParameter(this, qTemperature);
    fPN0 = new TInputParameter(this, qPressureBar);
    fTt = new TModifyParameter(this, qTemperature);
    fTs = new TModifyParameter(this, qTemperature);
    fTc = new TModifyParameter(this, qTemperature);
    fPc = new TModifyParameter(this, qPressureBar);
    fZc = new TModifyParameter(this, qNoUnitPositive);
    fOmega = new TModifyParameter(this, qNoUnit);
    fMy = new TModifyParameter(this, qDipoleMoment);
    fRhoC = new TModifyParameter(this, qDensity);
    fZn = new TModifyParameter(this, qNoUnitPositive);
    fRho25 = new TModifyParameter(this, qDensity);
    fPhiRel = new TOverruleParameter(this, qPortion, 100000, 0);
    fXSpec = new TInputParameter(this, qSpecHumidity);
    fxPulp = new TInputParameter(this, qPortion, 16, 0);
    fFnTr = new TInputParameter(this, qAbsHumidity);
    fFnF = new TInputParameter(this, qAbsHumidity);
    fFF = new TInputParameter(this, qAbsHumidity);
    fkappa1 = new TOverruleParameter(this, qNoUnitPositive);
    fHn = new TOverruleParameter(this, qEnthalpy);
    fHg = new TOverruleParameter(this, qEnthalpy);
    fRi = new TModifyParameter(this, qSpecificGasConstant);
    fSg = new TModifyParameter(this, qNoUnitPositive);
    fM = new TModifyParameter(this, qMolarMass);
    fRhoN = new TModifyParameter(this, qDensity);
    fRhoNL = new TModifyParameter(this, qDensity);
    frho1 = new TOverruleParameter(this, qDensity);
    frhoV = new TOverruleParameter(this, qDensity);
    frhoVp = new TOverruleParameter(this, qDensity);
    frhoL = new TOverruleParameter(this, qDensity);
    fv1 = new TOverruleParameter(this, qSpecificVolume);
    fz1 = new TOverruleParameter(this, qNoUnitPositive);
    fpv1 = new TOverruleParameter(this, qPressureBar);
    ftv1 = new TOverruleParameter(this, qTemperature);
    fPl1 = new TOverruleParameter(this, qPressureBar);
    ftl1 = new TOverruleParameter(this, qTemperature);
    feta1 = new TOverruleParameter(this, qDynamicViscosity);
    fNy1 = new TOverruleParameter(this, qKinematicViscosity);
    fcf = new TOverruleParameter(this, qVelocity);
    fCStar = new TOverruleParameter(this, qNoUnitPositive);
    frhoStar = new TOverruleParameter(this, qDensity);
    fpStar = new TOutputParameter(this, qPressureBar);
    ftStar = new TOutputParameter(this, qTemperature);
    fcfStar = new TOutputParameter(this, qVelocity);
    fLambda1 = new TOverruleParameter(this, qHeatConductivity);
    fSigma1 = new TOverruleParameter(this, qOberflaechenspannung);
    fH1 = new TOverruleParameter(this, qEnthalpy);
    fDhv = new TOverruleParameter(this, qEnthalpy);
    fdHvT = new TOverruleParameter(this, qEnthalpy);
    fdHvp = new TOverruleParameter(this, qEnthalpy);
    fS1 = new TOverruleParameter(this, qEntropy);
    fcp1 = new TOverruleParameter(this, qHeatCapacity);
    fcpL = new TOverruleParameter(this, qHeatCapacity);
    fcv1 = new TOverruleParameter(this, qHeatCapacity);
    fEf = new TOverruleParameter(this, qModulusOfElasticity);
    fPvW = new TOutputParameter(this, qPressureBar);
    fxMv = new TOverruleParameter(this, qPortion);
    fxVv = new TOverruleParameter(this, qPortion);
    fRhoLDeviation = new TOutputParameter(this, qPortion);
    fTmin = new TOutputParameter(this, qTemperature);
    ftmax = new TOutputParameter(this, qTemperature);
    fpmax = new TOutputParameter(this, qPressureBar);

    // Captions go in ahead of the starting status and the visible indexes, since both refer to
    // entries of that list.
    uSwitchValues::AssignCaptions(fPhase, BasicDecl::CPhase);
    // The user is offered three phases. DoOnPhaseChange also handles phGasOp, phMixPhaseV and
    // phMixPhaseG, which reach the switch by program.
    fPhase->SetVisibleIndexes({phLiquid, phVapour, phGas});
    fPhase->SetIsUsed(true);
    uSwitchValues::AssignCaptions(fRange, BasicDecl::cRange);
    fRange->SetDetailLevel(dlHigh);
    // These three switches report results, so the user cannot modify them. The rules read the
    // calculated phase through GetRealPhase and must not find a typed value there.
    for (TCalcListSwitch* s : {fRange, fDisplayPhase, fCalculatedPhase}) {
        s->SetInputState(isDataBase);
        s->SetCanBeModified(false);
    }
    uSwitchValues::AssignCaptions(fDisplayPhase, BasicDecl::cCalculatedPhase);
    uSwitchValues::AssignCaptions(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    fCalculatedPhase->SetIsUsed(true);
    uSwitchValues::AssignCaptions(fSubstanceType, BasicDecl::cSubstanceType);
    uSwitchValues::AssignCaptions(fSaturatedPhase, BasicDecl::cSaturatedPhase);
    fSaturatedPhase->SetSwitchStatus(spVapour);
    fSaturatedPhase->SetVisibleIndexes({spLiquid, spVapour});
    uSwitchValues::AssignCaptions(fGasMedium, BasicDecl::CGasMedium);
    uSwitchValues::AssignCaptions(fLiqMedium, BasicDecl::CLiqMedium);
    uSwitchValues::AssignCaptions(fPulpeType, BasicDecl::CPulpeType);
    uSwitchValues::AssignCaptions(fHumidityType, BasicDecl::CHumidityType);
    uSwitchValues::AssignCaptions(fStandardConditions, BasicDecl::cStandardConditions);
    fStandardConditions->SetSwitchStatus(sc0DegC);
    uSwitchValues::AssignCaptions(fRhoNRiM, BasicDecl::CRhonRiM);
    fRhoNRiM->SetSwitchStatus(rrmM);
    uSwitchValues::AssignCaptions(fViscosityType, BasicDecl::CViscosityType);
    for (TDataListSwitch* s : {fConcentration, fGasMixture, fLiqMixture})
        s->SetSorted(true);

    fFlashing->SetChecked(false);
    fChangePhase->SetChecked(true);
    fChangePhase->SetDetailLevel(dlHigh);
    fCanHandlePulp->SetChecked(false);
    fCanHandlePulp->SetDetailLevel(dlInvisible);
    fUseExtFluid->SetChecked(true);
    fUseExtFluid->SetDetailLevel(dlHigh);
    fDissolvedGas->SetChecked(false);
    fIsSolution->SetDetailLevel(dlInvisible);
    fIsSolution->SetIsUsed(true);
    fMessageIfChangePhase->SetChecked(false);
    fMessageIfChangePhase->SetDetailLevel(dlHigh);
    fDescription->SetCanBeModified(true);
    fDescription->SetUtilized(false);
    for (tCalcString* s : {fManufacturer, fFormula, fCASNo})
        s->SetCanBeModified(false);

    // This is the starting state. SaturatedT1FromTv1 later grants the permission for standard
    // substance types while the temperature follows ftv1.
    fT1->SetCanBeOverruled(false);
    fxConc->SetUtilized(false);
    // The rows that the medium's state shows or hides keep their place on a
    // page, shown empty where the state has no use for them: the state
    // follows from the medium and the first temperature and pressure typed,
    // and a row that came or went with it would move the fields below.
    for (TCalcItem* item :
         TItems{fGasMedium, fLiqMedium, fStandardConditions, fRhoNRiM, fRhoN, fRi, fM, fSg, fZn,
                fz1, fkappa1, frho1, fpv1, fViscosityType, feta1, fNy1, fDissolvedGas})
        item->SetHoldsPlace(true);
    // The full view.
    for (TCalcItem* item :
         TItems{fTt,     fTs,  fTc,  fPc,    fZc,      fOmega, fMy,    fRhoC,   fZn,
                fRho25,  fRi,  fSg,  fM,     fRhoN,    fv1,    fz1,    fpv1,    ftv1,
                fPl1,    ftl1, fcf,  fCStar, frhoStar, fpStar, ftStar, fcfStar, fLambda1,
                fSigma1, fH1,  fDhv, fS1,    fcp1,     fcpL,   fcv1,   fEf,     fPvW})
        item->SetDetailLevel(dlHigh);
    for (TCalcItem* item : TItems{fTt, fRho25, fRi, fSg, fM, fRhoN, fz1, fpv1, ftv1, fPl1, ftl1})
        item->SetIsUsed(true);
    // May be overruled but does not start that way. CheckRhoCanBeOverruled later ties the
    // permission to the standard substance types.
    fZn->SetCanBeOverruled(true);
    fZn->SetOverruled(false);
    for (TCalcItem* item : TItems{fRi, fSg, fM, fRhoN, ftv1, fPl1, ftl1, fxMv, fxVv})
        item->SetCanBeOverruled(false);
    for (TCalcItem* item : TItems{ftv1, fPl1, ftl1})
        item->SetCanBeModified(false);
    fcf->SetCanBeOverruled(true);
    // A bound this low is in practice no bound, so negative values pass for fpv1 and fPl1.
    fpv1->SetLowerBound(-1E20L);
    fPl1->SetLowerBound(-1E20L);
}

// Refills the pick lists from the stores. It runs at construction, after a new connection and
// after a translation, so it must bear being repeated. Without a substance database fFluidName
// keeps the list it has, while the three composition lists are still refilled.
void TCMSubstances::InitSwitches() {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance()) {
        // Beside the database's substances, the special media the picker
        // offers, named as the database's language names them (water, pulp,
        // natural gas, the GERG and own mixtures, air), so that "Wasser" typed
        // takes water and not the first name beginning so. A fixed set: the
        // values do not depend on which engines were made before.
        TStringList values;
        for (int i = 0; i < db->FluidNameValueList1().Count(); ++i)
            values.Add(db->FluidNameValueList1()[i]);
        // Language number 3 selects the English names; each other number falls back to the German
        // ones.
        const bool english = db->LanguageNo() == 3;
        QStringList media;
        // The numbers are positions in cFluidNames, so reordering that table would change which
        // media are offered here. The name for air does not come from the table and is added
        // separately below.
        for (const std::size_t i : {0u, 1u, 2u, 4u, 7u, 8u}) {
            const BasicDecl::TFluidNames& names = BasicDecl::cFluidNames[i];
            media << QString::fromUtf16(english ? names.English : names.German);
        }
        media << (english ? QStringLiteral("Air") : QStringLiteral("Luft"));
        // A medium the database already lists is skipped, so no name appears twice in the picker.
        for (const QString& medium : media)
            if (values.IndexOf(medium) < 0) values.Add(medium);
        fFluidName->AssignValues(values);
    }
    fConcentration->AssignValues(TStringList(dmAGA::CDSAGA()->ConcentrationList()));
    fGasMixture->AssignValues(TStringList(dmGasMix::CDSMixGas()->ConcentrationList()));
    fLiqMixture->AssignValues(TStringList(dmGasMix::CDSMixLiq()->ConcentrationList()));
    for (TDataListSwitch* s : {fConcentration, fGasMixture, fLiqMixture})
        s->SetSorted(true);
}

void TCMSubstances::Storno() {
    fSubstanceModule->Storno();
}

// Called by FluidNameChanged when the name is not found, so that constants of the previous
// substance do not stay behind as if they belonged to the new one.
void TCMSubstances::StornoConstants() {
    for (TCalcItem* item : TItems{fTc, fPc, fZn, fTt, fTs, fRhoC, fZc, fOmega, fMy, fRho25, fM})
        item->StornoDataValue();
    for (TCalcItem* item : TItems{fCASNo, fFormula, fIsSolution})
        item->Storno();
    // The value of fcf is dropped for a liquid computed with the built-in methods. Built-in means
    // a standard type, or an outside-library switch that is in use and off; a switch that is off
    // but not in use proves nothing, hence the test of both states.
    const bool liquid = GetRealPhase() == cpLiquid;
    const bool builtIn = IsStandard(fSubstanceType->GetSwitchStatus()) ||
                         (fUseExtFluid->GetUtilized() && !fUseExtFluid->GetChecked());
    if (liquid && builtIn) fcf->StornoDataValue();
}

// ---- flags ---------------------------------------------------------------------------------

bool TCMSubstances::Getpv1Check() const {
    // Either the flag or a present value is enough; the value may be typed or calculated.
    return fpv1Check || MathUtil::IsAvail(fpv1->GetValue());
}

void TCMSubstances::SetApproximate(bool Value) {
    fApproximate = Value;
}

// This is the phase the calculation found, not the one chosen in fPhase. The two can differ, for
// example when a medium entered as a liquid turns out to be two-phase.
int32_t TCMSubstances::GetRealPhase() const {
    return fCalculatedPhase->GetSwitchStatus();
}

bool TCMSubstances::UseExtFluidChecked() const {
    // The switch is shown once the medium's type is one whose engine is
    // optional; the cycle that first meets such a medium already follows it.
    return fUseExtFluid->GetChecked() &&
           (fUseExtFluid->GetUtilized() || OptionalExtSubstance(fSubstanceModule->SubstanceType()));
}

// Gives the type whose rules apply now. While an optional outside engine is switched off, its type
// is replaced by the built-in one: stGasMixNist becomes stGasMixStd, stLiqMixNist becomes
// stLiqMixStd, and other optional types become stOthers. Usage rules must ask this method and not
// the substance calculation, or they would show rows for an engine that is not running.
teSubstanceType TCMSubstances::InternalSubstanceType() const {
    const teSubstanceType type = fSubstanceModule->SubstanceType();
    if (!OptionalExtSubstance(type) || UseExtFluidChecked()) return type;
    if (type == stGasMixNist) return stGasMixStd;
    if (type == stLiqMixNist) return stLiqMixStd;
    return stOthers;
}

// The stored Zn serves as a fallback when the outside library is off and pc or tc is missing. With
// Zn = 0.98 and no tc the answer is true; with both pc and tc present, or with Zn = 0, it is
// false. The null test must precede the reads through d.
bool TCMSubstances::UseZnFromDB() const {
    const tPropertyDescription* d = fFluidName->GetPropertyDescription();
    if (UseExtFluidChecked() || !d) return false;
    const Extended zn = d->Zn();
    return MathUtil::IsAvail(zn) && zn > 0 &&
           (!MathUtil::IsAvail(d->pc()) || !MathUtil::IsAvail(d->tc()));
}

bool TCMSubstances::Ready() const {
    return fReady && !GetIsNotReadyToUse();
}

// ---- usage rules --------------------------------------------------------------------------

void TCMSubstances::Utilize(std::initializer_list<TCalcItem*> Items, bool Value) {
    if (Value)
        MakeUtilized(AsSpan(Items));
    else
        MakeNotUtilized(AsSpan(Items));
}

// Example: a status of -1 becomes 255 as an unsigned byte and 255 % 128 = 127, which lands in the
// default branch of DoOnPhaseChange.
int32_t TCMSubstances::PhaseIndex() const {
    // No selection counts as an index above every phase.
    return static_cast<uint8_t>(fPhase->GetSwitchStatus()) % 128;
}

// Chooses the usage rule set for the current phase. Without Force nothing happens while the module
// is inactive; a change of the phase itself and the end of loading pass Force, because the rows
// must then fit even before the module is active. Force is handed down, since each rule method
// makes the same test.
void TCMSubstances::DoOnPhaseChange(bool Force) {
    if (!Force && !GetActive()) return;
    switch (PhaseIndex()) {
    // The two mixed phases are split here: phMixPhaseG follows the liquid rules, while phMixPhaseV
    // follows the rules for a gas at operating conditions.
    case phLiquid:
    case phMixPhaseG:
        SetUtilizedForLiquids(Force);
        break;
    case phVapour:
        fGasMedium->SetUtilized(false);
        SetUtilizedForVapour(Force);
        break;
    case phGas: {
        fGasMedium->SetUtilized(true);
        // Within the gas phase the medium decides: the two Op choices state the gas at operating
        // conditions, the remaining ones at standard conditions, which needs different rows.
        const int32_t medium = fGasMedium->GetSwitchStatus();
        if (medium == gmGasOp || medium == gmGasMoistOp)
            SetUtilizedForGasOp(Force);
        else
            SetUtilizedForGas(Force);
        break;
    }
    case phGasOp:
    case phMixPhaseV:
        fGasMedium->SetUtilized(false);
        SetUtilizedForGasOp(Force);
        break;
    // Without a usable phase the phase-dependent rows are taken out of use. fp1 and fT1 are not in
    // the list and keep their state.
    default:
        fRhoNRiM->SetOptimizedIndex(rrmM);
        SetUtilizedForMoistGas(false, Force);
        Utilize({fGasMedium, fLiqMedium, fRhoNRiM, fStandardConditions, fTN0, fPN0, fxPulp,
                 fPulpeType, fDissolvedGas, fZc, fMy, fZn, fkappa1, fRhoN, fRhoNL, fRi, fM, fSg,
                 fz1},
                false);
        break;
    }
    // Runs after the rules above because it reads the usage they have just set. A hidden switch
    // that stayed on would go on claiming dissolved gas; an outlet is exempt, as CheckDissolvedGas
    // honours the switch there even when it is not in use.
    if (fDissolvedGas->GetChecked() && !fDissolvedGas->GetUtilized() && !fIsOutlet)
        fDissolvedGas->SetChecked(false);
}

// Sets the rows for a liquid, also for phMixPhaseG. The method first settles what does not depend
// on the substance, then branches on the type, and last derives the standard-condition rows from
// the result.
void TCMSubstances::SetUtilizedForLiquids(bool Force) {
    if (!Force && !GetActive()) return;
    fRhoNRiM->SetOptimizedIndex(rrmM);
    SetUtilizedForMoistGas(false, Force);
    Utilize({fp1, fT1}, true);
    // Outside the plain liquid phase there is no choice of liquid medium, so the hidden switch is
    // put on operating conditions. Otherwise a leftover lmLiquidStd would still count in the
    // standardLiquid test below.
    if (fPhase->GetSwitchStatus() != phLiquid) {
        fLiqMedium->SetOptimizedIndex(lmLiquidOp);
        fLiqMedium->SetUtilized(false);
    } else {
        fLiqMedium->SetUtilized(true);
    }
    Utilize({fGasMedium, fZc, fMy, fZn, fkappa1}, false);
    const int32_t calculated = GetRealPhase();
    // Needs a known calculated phase that is not liquid: cpZweiPhasig shows the row, while
    // cpLiquid and cpUndef hide it.
    fz1->SetUtilized(calculated != cpUndef && calculated != cpLiquid);
    const bool flashing = fFlashing->GetChecked();
    switch (const teSubstanceType type = InternalSubstanceType()) {
    case stPulpe:
        // The pulp rows appear only if the fluid selector allows stPulpe; fCanHandlePulp controls
        // that through the set of forbidden types.
        Utilize({fPulpeType, fxPulp, fTs},
                !fFluidName->GetForbiddenSubstanceTypes().Contains(stPulpe));
        Utilize({fRhoC, fOmega, fDissolvedGas, fRhoNRiM, fRhoN, fRi, fM, fSg, fRho25}, false);
        break;
    case stOthers:
    case stSolution:
        Utilize({fRhoC, fTs, fOmega, fRho25, fDissolvedGas}, true);
        Utilize({fPulpeType, fxPulp}, false);
        // Gas data matter for such a liquid only when it can flash. Without flashing the five rows
        // are off; with flashing and dissolved gas only fRhoNRiM and fM remain; with flashing
        // alone all five are on.
        if (!flashing) {
            Utilize({fRhoNRiM, fRhoN, fRi, fM, fSg}, false);
        } else if (fDissolvedGas->GetChecked()) {
            Utilize({fRi, fSg, fRhoN}, false);
            Utilize({fRhoNRiM, fM}, true);
        } else {
            Utilize({fRhoNRiM, fRhoN, fRi, fM, fSg}, true);
        }
        break;
    case stLiqMixStd:
        Utilize({fPulpeType, fDissolvedGas, fxPulp, fRhoC, fDescription, fRho25, fOmega}, false);
        // A liquid mixture shows fM regardless of flashing, unlike the other types, where it
        // depends on that switch.
        fM->SetUtilized(true);
        Utilize({fRhoNRiM, fRhoN, fRi, fSg}, flashing);
        break;
    default:
        // Dissolved gas is offered for single substances, not for mixtures.
        fDissolvedGas->SetUtilized(!IsMixture(type));
        fTs->SetUtilized(true);
        Utilize({fPulpeType, fxPulp, fRhoC, fOmega, fRi, fSg, fRho25}, false);
        Utilize({fRhoNRiM, fRhoN, fM}, flashing);
        break;
    }
    // Must follow the type switch, which decides whether fRhoN is in use. The call at the end must
    // come last in turn, because it reads the usage of fStandardConditions set here.
    const bool standardLiquid = fLiqMedium->GetSwitchStatus() == lmLiquidStd;
    fStandardConditions->SetUtilized(standardLiquid || fRhoN->GetUtilized());
    fRhoNL->SetUtilized(standardLiquid);
    SetUtilizedForStandard(Force);
}

// Sets the rows for vapour. The liquid medium stays selectable here, so standard conditions matter
// only when it is lmLiquidStd.
void TCMSubstances::SetUtilizedForVapour(bool Force) {
    if (!Force && !GetActive()) return;
    SetUtilizedForMoistGas(false, Force);
    Utilize({fT1, fp1, fz1, fkappa1, fRhoN, fLiqMedium}, true);
    const bool standardLiquid = fLiqMedium->GetSwitchStatus() == lmLiquidStd;
    if (standardLiquid) {
        fStandardConditions->SetUtilized(true);
        SetUtilizedForStandard(Force);
    } else {
        Utilize({fStandardConditions, fTN0, fPN0}, false);
    }
    Utilize({fPulpeType, fDissolvedGas, fxPulp, fRhoNL, fZc, fZn, fRhoC, fTs, fOmega, fMy, fRho25},
            false);
    // A density counts as given when it is present and did not come from the calculation. Testing
    // the value alone would let a calculated density hide the very inputs it was calculated from.
    const bool rhoGiven =
        MathUtil::IsAvail(frho1->GetValue()) && frho1->GetInputState() != isCalculated;
    // Example: a standard substance at lmLiquidOp without an entered density shows fM and
    // fRhoNRiM. Entering the density hides them, and since a change of frho1 reruns
    // DoOnPhaseChange, this happens at once. With lmLiquidStd they stay on either way.
    const bool molar =
        standardLiquid || (IsStandardSubstance(InternalSubstanceType()) && !rhoGiven);
    Utilize({fM, fRhoNRiM}, molar);
}

// Serves three cases: phGas with an Op medium, phGasOp and phMixPhaseV. Moist-gas rows follow the
// gas medium even where its switch is not in use.
void TCMSubstances::SetUtilizedForGasOp(bool Force) {
    if (!Force && !GetActive()) return;
    const int32_t medium = fGasMedium->GetSwitchStatus();
    SetUtilizedForMoistGas(medium == gmGasMoist || medium == gmGasMoistOp, Force);
    Utilize({fT1, fp1, fkappa1, fz1, fZn}, true);
    fLiqMedium->SetOptimizedIndex(lmLiquidOp);
    Utilize({fPulpeType, fDissolvedGas, fxPulp, fLiqMedium, fRhoNL, fZc, fRhoC}, false);
    // An empty density counts as calculated, because the module then has to find it from the
    // substance constants.
    const bool rhoCalculated =
        frho1->GetInputState() == isCalculated || !MathUtil::IsAvail(frho1->GetValue());
    // The constants are needed when the density must be computed for a standard substance. For
    // phMixPhaseV they are shown whatever the type and the density.
    if (fPhase->GetSwitchStatus() == phMixPhaseV ||
        (IsStandardSubstance(InternalSubstanceType()) && rhoCalculated)) {
        Utilize({fTs, fRhoN, fRi, fOmega, fMy, fM, fSg, fRhoNRiM, fStandardConditions, fRho25},
                true);
        SetUtilizedForStandard(Force);
    } else {
        Utilize({fTs, fRi, fSg, fOmega, fMy, fM, fRhoNRiM, fStandardConditions, fTN0, fPN0, fRho25},
                false);
    }
}

// Sets the rows for a gas stated at standard conditions. The standard density and the reference
// state are always in use here, and the type then decides about moisture and substance constants.
void TCMSubstances::SetUtilizedForGas(bool Force) {
    if (!Force && !GetActive()) return;
    Utilize({fT1, fp1, fz1, fZn, fkappa1, fRhoN, fRhoNRiM, fM, fStandardConditions, fGasMedium},
            true);
    SetUtilizedForStandard(Force);
    Utilize({fPulpeType, fDissolvedGas, fxPulp, fLiqMedium, fRhoNL}, false);
    const teSubstanceType type = InternalSubstanceType();
    const int32_t medium = fGasMedium->GetSwitchStatus();
    // The named list keeps its array alive until the end of the method, so it can be passed in
    // either branch below.
    const TItems constants{fZc, fTs, fOmega, fMy, fRi, fSg, fRhoC, fRho25};
    if (CanHandleMoistGas(type)) {
        SetUtilizedForMoistGas(medium == gmGasMoist || medium == gmGasMoistOp, Force);
        // The moist choices are offered only to types that can handle moisture; for the others the
        // list shrinks to the two dry ones.
        fGasMedium->SetVisibleIndexes({gmGas, gmGasMoist, gmGasOp, gmGasMoistOp});
    } else {
        SetUtilizedForMoistGas(false, Force);
        fGasMedium->SetVisibleIndexes({gmGas, gmGasOp});
    }
    if (CanHandleMoistGas(type) && IsStandardSubstance(type)) {
        Utilize(constants, true);
        // The density follows from the standard state in this case, so an earlier overrule is
        // dropped and both densities count as calculated again. A density that the program has set
        // is left untouched.
        if (!frho1->GetSetByProgram()) {
            for (TOverruleParameter* p : {frho1, frhoStar}) {
                p->SetOverruled(false);
                p->SetInputState(isCalculated);
            }
        }
    } else if (type == stGasMixStd || type == stGasMixNist) {
        // For gas mixtures the constants split: fZc, fOmega and fRhoC are shown, the rest is
        // hidden.
        Utilize({fTs, fMy, fRi, fSg, fRho25}, false);
        Utilize({fZc, fOmega, fRhoC}, true);
    } else {
        Utilize(constants, false);
    }
}

// The reference temperature and pressure are inputs only for the user-defined choice. It reads
// whether fStandardConditions is in use, so callers must set that first.
void TCMSubstances::SetUtilizedForStandard(bool Force) {
    if (!Force && !GetActive()) return;
    Utilize({fTN0, fPN0},
            fStandardConditions->GetUtilized() && fStandardConditions->GetSwitchStatus() == scUser);
}

// Without moisture the whole group goes off. With it, the type, fPhiRel and fPvW are on and at
// most one further row follows the humidity type: htSpecific shows fXSpec, htAbsoluteHnDry shows
// fFnTr, and a type not named below shows none of the four.
void TCMSubstances::SetUtilizedForMoistGas(bool Moist, bool Force) {
    if (!Force && !GetActive()) return;
    if (!Moist) {
        Utilize({fHumidityType, fPhiRel, fPvW, fXSpec, fFnF, fFnTr, fFF}, false);
        return;
    }
    Utilize({fHumidityType, fPhiRel, fPvW}, true);
    const TEHumidityType humidity = fSubstanceModule->HumidityType();
    fXSpec->SetUtilized(humidity == htSpecific);
    fFnF->SetUtilized(humidity == htAbsoluteHnMoist);
    fFnTr->SetUtilized(humidity == htAbsoluteHnDry);
    fFF->SetUtilized(humidity == htAbsoluteHMoist);
}

// ---- two-phase inputs, visible phases, overrule permissions ------------------------------

void TCMSubstances::SaturatedT1FromTv1() {
    // Puts the module into the state where the vapour fraction is an input and the temperature
    // follows the saturation temperature ftv1.
    Utilize({fxMv, fxVv}, true);
    fxMv->IsNotLongerCalculated();
    // fT1 can follow ftv1 only if that value is available, was not typed by the user, and a
    // pressure is present. When one of these fails, fT1 goes back to being an ordinary input.
    const bool saturated = ftv1->GetInputState() != isUser && MathUtil::IsAvail(fp1->GetValue()) &&
                           MathUtil::IsAvail(ftv1->GetValue());
    if (!saturated) {
        fT1->IsNotLongerCalculated();
        return;
    }
    fT1->SetAndCheckCanBeOverruled(IsStandard(fSubstanceType->GetSwitchStatus()));
    // An overruled temperature is the user's own and must survive, so the saturation value is
    // written only when there is no overrule.
    if (!fT1->GetOverruled())
        fT1->SetValuesParallel(ftv1->GetValue(), isCalculated, fT1->GetCalcUnitNo(), false);
}

// Tells whether fT1 currently takes its value from ftv1. The conditions mirror those under which
// CheckTwoPhaseInputs calls SaturatedT1FromTv1, so a change to one side has to be made on the
// other too.
bool TCMSubstances::T1FollowsTv1() const {
    if (fT1->GetInputState() != isCalculated || fT1->GetOverruled()) return false;
    if (ftv1->GetInputState() == isUser) return false;
    if (fPhase->GetUtilized() && fPhase->GetSwitchStatus() == phMixPhaseV) return true;
    return fSatT1Check && fSaturatedPhase->GetUtilized() &&
           fSaturatedPhase->GetSwitchStatus() == spTwoPhase;
}

// Decides which of temperature and vapour fraction are inputs and which are results. The mixed
// phases are settled first; the saturation rules after them apply only with fSatT1Check. Force
// makes the chosen phase count even when its switch is not in use.
void TCMSubstances::CheckTwoPhaseInputs(bool Force) {
    if (GetCreating() || GetTranslating()) return;
    const int32_t phase = fPhase->GetSwitchStatus();
    const bool phaseCounts = Force || fPhase->GetUtilized();
    if (phaseCounts && phase == phMixPhaseV) {
        SaturatedT1FromTv1();
        return;
    }
    // In this mixed phase both the vapour fraction and the temperature are inputs; nothing is
    // taken from ftv1.
    if (phaseCounts && phase == phMixPhaseG) {
        Utilize({fxMv, fxVv}, true);
        fxMv->IsNotLongerCalculated();
        fT1->IsNotLongerCalculated();
        return;
    }
    if (!fSatT1Check) return;
    const int32_t real = GetRealPhase();
    const bool twoPhaseType = CanHandleTwoPhase(InternalSubstanceType());
    // Outside a stated two-phase condition the temperature is an input. The vapour fraction is a
    // result for types whose calculation covers two phases, and an input for the others.
    const auto plainInputs = [&] {
        if (twoPhaseType)
            fxMv->IsCalculatedAgain();
        else
            fxMv->IsNotLongerCalculated();
        fT1->IsNotLongerCalculated();
    };
    // Saturation is recognised from the calculated two-phase result, or from a saturated display
    // while automatic phase change is on and in use.
    const bool saturated =
        real == cpZweiPhasig || (fDisplayPhase->GetSwitchStatus() == cpSaturated &&
                                 fChangePhase->GetChecked() && fChangePhase->GetUtilized());
    // A type that computes two-phase states itself needs no choice of side. For the others the
    // user picks liquid, vapour or two-phase, and only the last ties fT1 to ftv1.
    if (saturated && !twoPhaseType) {
        fSaturatedPhase->SetUtilized(true);
        if (fSaturatedPhase->GetSwitchStatus() == spTwoPhase)
            SaturatedT1FromTv1();
        else
            plainInputs();
    } else {
        // Leaving saturation must not leave spTwoPhase behind in a hidden switch. If the change
        // event leads back into this method, the status is already spLiquid, so the second pass
        // does not repeat the step.
        if (fSaturatedPhase->GetSwitchStatus() == spTwoPhase)
            fSaturatedPhase->SetSwitchStatus(spLiquid);
        fSaturatedPhase->SetUtilized(false);
        plainInputs();
    }
    // The fractions make sense only with two phases present, either found by the calculation or
    // stated through a mixed phase that is in use. fxVv is shown and hidden together with fxMv.
    fxMv->SetUtilized(real == cpZweiPhasig ||
                      (fPhase->GetUtilized() && (phase == phMixPhaseV || phase == phMixPhaseG)));
    fxVv->SetUtilized(fxMv->GetUtilized());
}

// Limits the phases on offer by the name of the fluid. Both languages are compared, without regard
// to case, because the text may stand in either one before or after a translation.
void TCMSubstances::CheckPhaseVisibleIndexes() {
    const QString fluid = fFluidName->GetText();
    const auto is = [&](std::initializer_list<const char*> Names) {
        for (const char* name : Names)
            if (fluid.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const int32_t phase = fPhase->GetSwitchStatus();
    if (is({"Wasser", "Wasser/Wasserdampf", "Water", "Water/Steam"})) {
        fPhase->SetVisibleIndexes({phLiquid, phVapour});
        // Water is offered as liquid or vapour, so a gas choice left from the previous medium
        // becomes vapour. The next line reads the status anew, since this line may have changed
        // it.
        if (phase == phGas) fPhase->SetSwitchStatus(phVapour);
        if (fPhase->GetSwitchStatus() < phMixPhaseV) fPhase->CheckVisibleIndexes(phUndef);
    } else if (is({"Pulpe", "Pulp"})) {
        fPhase->SetVisibleIndexes({phLiquid});
        if (phase < phMixPhaseV) fPhase->CheckVisibleIndexes(phLiquid);
    } else {
        fPhase->SetVisibleIndexes({phLiquid, phVapour, phGas});
        // phGasOp and the statuses from phMixPhaseV upward are not in the visible list but may be
        // set by the program, so they are not checked against it.
        if (phase != phGasOp && phase < phMixPhaseV) fPhase->CheckVisibleIndexes(phLiquid);
    }
}

// Works on the items it is given, and each pointer may be null to leave that item out. Example:
// phGas with gmGas locks both densities, whereas phGas with gmGasOp or any vapour leaves them
// free.
void TCMSubstances::DoCheckRhoCanBeOverruled(TOverruleParameter* z1, TOverruleParameter* rho1,
                                             TOverruleParameter* rhoStar, int32_t iSubstanceType,
                                             int32_t iPhase, int32_t iGasMedium) {
    if (z1) z1->SetAndCheckCanBeOverruled(IsStandard(iSubstanceType));
    // A gas at standard conditions has its density from the standard state.
    const bool densityFree =
        !(iPhase == phGas && (iGasMedium == gmGas || iGasMedium == gmGasMoist));
    if (rho1) rho1->SetAndCheckCanBeOverruled(densityFree);
    if (rhoStar) rhoStar->SetAndCheckCanBeOverruled(densityFree);
}

// Applies the shared rule to this module's items and adds fZn, which like fz1 is open to the user
// for standard types only. It must run again whenever type, phase or gas medium changes.
void TCMSubstances::CheckRhoCanBeOverruled() {
    const int32_t type = fSubstanceType->GetSwitchStatus();
    DoCheckRhoCanBeOverruled(fz1, frho1, frhoStar, type, fPhase->GetSwitchStatus(),
                             fGasMedium->GetSwitchStatus());
    fZn->SetCanBeModified(IsStandard(type));
    fZn->SetCanBeOverruled(IsStandard(type));
}

// Discards what the user entered for the previous phase or medium. It does nothing while loading
// or translating, as stored values would be lost.
void TCMSubstances::ClearAllPhaseSpecificValues() {
    if (GetTranslating() || GetIsLoading() || !Ready()) return;
    // The loop runs over a copy, so a reset that alters the module's item list cannot invalidate
    // the iteration.
    for (TCalcItem* item : std::vector<TCalcItem*>(FCalcItemUnsortedList)) {
        const bool modify = qobject_cast<TModifyParameter*>(item) != nullptr;
        // fT1 and fxMv can be overruled like the rest, but they describe the operating state and
        // not the phase, so they are kept.
        const bool overrule =
            qobject_cast<TOverruleParameter*>(item) != nullptr && item != fT1 && item != fxMv;
        if (!modify && !overrule) continue;
        // Values that did not come from the user are left to the calculation, except for items
        // that are always shown.
        if (item->GetInputState() != isUser && !item->GetShowAlways()) continue;
        if (item->GetIsDataTarget()) continue;
        item->Storno();
        // Starts again from the neutral factor 1 instead of staying empty.
        if (item == fZn) fZn->SetValue(1);
    }
    if (!fPhase->GetUtilized() && fDisplayPhase->GetSwitchStatus() == cpUndef) {
        const bool clear = fClearOnPhaseChange;
        // Setting the phase below comes back through ValueFieldChange and SetPhaseSwitchIndex,
        // which would start this clearing again. The flag blocks that, and the guard restores its
        // previous value on an exception too.
        fClearOnPhaseChange = false;
        const auto restore = qScopeGuard([&] { fClearOnPhaseChange = clear; });
        fPhase->SetSwitchStatus(phLiquid);
    }
    fRhoNRiM->SetOptimizedIndex(rrmM);
}

void TCMSubstances::SetPhaseSwitchIndex(int32_t Index) {
    // Repeated events for the same phase must not wipe the user's entries. The new index is stored
    // before the clearing, so a nested call already compares against it.
    if (Index == fPhaseSwitchIndex) return;
    fPhaseSwitchIndex = Index;
    if (fClearOnPhaseChange) ClearAllPhaseSpecificValues();
}

// ---- dissolved gas and outside library --------------------------------------------------

void TCMSubstances::CheckDissolvedGas(bool SwitchOn) {
    // Dissolved gas and the outside library exclude each other: while the first is effective, the
    // second is switched off and locked. On an outlet the checked switch counts even when it is
    // not in use.
    const bool checked = fDissolvedGas->GetChecked();
    if (fPhaseCheck && !GetTranslating() && checked &&
        (fDissolvedGas->GetUtilized() || fIsOutlet)) {
        if (fUseExtFluid->GetUtilized()) fUseExtFluid->SetChecked(false);
        fUseExtFluid->SetReadOnly(true);
        return;
    }
    fUseExtFluid->SetReadOnly(false);
    // The library is switched back on only when the caller asks for it, which happens on a value
    // change of fDissolvedGas. Other callers just lift the lock, and during loading the stored
    // choice is kept.
    if (SwitchOn && fUseExtFluid->GetUtilized() && Ready() && !GetIsLoading())
        fUseExtFluid->SetChecked(true);
}

// Switched on for an ordinary type, the switch is routine and moves to the full view. Switched
// off, or with an outside mixture, it appears at the low level so that it is noticed. An invisible
// switch stays invisible.
void TCMSubstances::CheckUseExtFluidDetail() {
    if (fUseExtFluid->GetDetailLevel() == dlInvisible) return;
    const int32_t type = fSubstanceType->GetSwitchStatus();
    const bool extMixture = ValidType(type) && IsExtMixture(teSubstanceType(type));
    fUseExtFluid->SetDetailLevel(fUseExtFluid->GetChecked() && !extMixture ? dlHigh : dlLow);
}

// ---- compositions ---------------------------------------------------------------------------

void TCMSubstances::CheckConcentrationList() {
    // One store serves both kinds of natural-gas composition. Its mode must match the type before
    // the list is read, or the names of the other kind would be offered; it is set only when it
    // differs.
    TCDSAGA* store = dmAGA::CDSAGA();
    const bool aga8 = fSubstanceType->GetSwitchStatus() == stAGA;
    if (store->AGA8() != aga8) store->SetAGA8(aga8);
    fConcentration->AssignValues(TStringList(store->ConcentrationList()));
    ConcentrationChanged();
}

// Looks the chosen name up in the store and writes the composition into the property description
// of the fluid. An unknown name empties text, comment and composition together, so that no old
// composition is calculated under a missing name.
void TCMSubstances::ConcentrationChanged() {
    TModuleUpdateScope bracket(this, true);
    fConcentration->SetSorted(true);
    if (GetIsLoading() || GetTranslating()) return;
    fConcentration->CheckValue();
    tAGAConcentration* composition = fFluidName->GetPropertyDescription()->AGAConcentration();
    if (dmAGA::CDSAGA()->GetConcentration(fConcentration->GetText(), composition)) {
        fConcentration->IsLookedUpAgain(false);
        fConcentration->AssignComments(composition->GetAsString());
    } else {
        fConcentration->ClearComments();
        fConcentration->IsNotLongerCalculated();
        fConcentration->SetTextOnly(QString());
        composition->Storno();
    }
}

// The counterpart for gas and liquid mixtures. Liquid selects the store and must agree with the
// switch passed in; both kinds write into the same mixture object, which is tested for null before
// it is cleared.
void TCMSubstances::MixtureChanged(TDataListSwitch* Switch, bool Liquid) {
    TModuleUpdateScope bracket(this, true);
    Switch->SetSorted(true);
    if (GetIsLoading() || GetTranslating()) return;
    Switch->CheckValue();
    tCustomMixCalc* mixture = fFluidName->GetPropertyDescription()->MixtureComponents();
    TCDSMixture* store = Liquid ? dmGasMix::CDSMixLiq() : dmGasMix::CDSMixGas();
    if (store->GetConcentration(Switch->GetText(), mixture)) {
        Switch->IsLookedUpAgain(false);
    } else {
        Switch->ClearComments();
        Switch->IsNotLongerCalculated();
        Switch->SetTextOnly(QString());
        if (mixture) mixture->Clear();
    }
}

// ---- item events ----------------------------------------------------------------------------

void TCMSubstances::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // The handlers here run only on a complete module that is not being destroyed. The base class
    // receives each event in any case, and last, so it already sees the adjusted usage.
    if (Info && fReady && fSubstanceModule && !IsDestroying()) {
        // Carries the overrule over to the other viscosity: leaving vtDynamic with feta1 overruled
        // makes fNy1 overruled as well, so the user's value stays in force in the new form.
        if (Event == ceBeforeFieldChange && Info == fViscosityType) {
            // The switch still holds the old choice.
            if (fViscosityType->GetSwitchStatus() == vtDynamic)
                fNy1->SetOverruled(feta1->GetOverruled());
            else if (fViscosityType->GetSwitchStatus() == vtKinematic)
                feta1->SetOverruled(fNy1->GetOverruled());
        } else if (Event == ceFieldChange) {
            // This event only adjusts the lock. Switching the library back on is left to the value
            // change, which calls the same method with true.
            if (Info == fDissolvedGas)
                CheckDissolvedGas(false);
            else if (Info == fManufacturer)
                fManufacturer->SetDetailLevel(fManufacturer->GetText().isEmpty() ? dlInvisible
                                                                                 : dlHigh);
        } else if (Event == ceValueFieldChange) {
            ValueFieldChange(Info);
        }
    }
    TCalcModule::CalcEvent(Event, Info);
}

// Maps each changed item to the rules that depend on it. An item that becomes an input of a usage
// rule needs a branch here, or the rows would stay in their old state.
void TCMSubstances::ValueFieldChange(TCalcItem* Info) {
    if (Info == fViscosityType) {
        if (fViscosityType->GetSwitchStatus() == vtDynamic)
            feta1->SetReadOnly(false);
        else if (fViscosityType->GetSwitchStatus() == vtKinematic)
            fNy1->SetReadOnly(false);
    } else if (Info == fPhase) {
        // Old entries are cleared first, then usage is set for the new phase, then the
        // permissions. The two-phase check comes last because it may change the state of fT1 and
        // the fractions that the usage rules have just touched.
        SetPhaseSwitchIndex(fPhase->GetSwitchStatus());
        DoOnPhaseChange(true);
        CheckRhoCanBeOverruled();
        CheckTwoPhaseInputs(true);
    } else if (Info == fCanHandlePulp) {
        // The set is fetched, changed and handed back as a whole, which keeps forbidden types
        // other than stPulpe as they were.
        teForbiddenSubstanceTypes forbidden = fFluidName->GetForbiddenSubstanceTypes();
        if (fCanHandlePulp->GetChecked())
            forbidden.Exclude(stPulpe);
        else
            forbidden.Include(stPulpe);
        fFluidName->SetForbiddenSubstanceTypes(forbidden);
    } else if (Info == fCalculatedPhase || Info == fDisplayPhase || Info == fSaturatedPhase ||
               Info == fChangePhase || Info == fp1 || Info == fxMv || Info == ftv1) {
        // Pressure and ftv1 belong to this group because fT1 may be taken from them, so a new
        // pressure has to refresh the temperature.
        CheckTwoPhaseInputs(true);
    } else if (Info == fConcentration) {
        ConcentrationChanged();
    } else if (Info == fGasMixture) {
        MixtureChanged(fGasMixture, false);
    } else if (Info == fLiqMixture) {
        MixtureChanged(fLiqMixture, true);
    } else if (Info == frho1 || Info == fLiqMedium) {
        DoOnPhaseChange(false);
    } else if (Info == fStandardConditions) {
        SetUtilizedForStandard(false);
    } else if (Info == fHumidityType) {
        // The rule reads the humidity type of the substance calculation.
        const int32_t humidity = fHumidityType->GetSwitchStatus();
        // The status is checked before the cast, so a switch without a selection leaves the last
        // humidity type in place.
        if (humidity >= 0 && humidity <= htAbsoluteHMoist)
            fSubstanceModule->SetHumidityType(TEHumidityType(humidity));
        SetUtilizedForMoistGas(true, false);
    } else if (Info == fGasMedium) {
        CheckRhoCanBeOverruled();
        DoOnPhaseChange(false);
    } else if (Info == fFlashing) {
        if (fFlashing->GetChecked()) SetUtilizedForLiquids(false);
    } else if (Info == fDissolvedGas) {
        CheckDissolvedGas(true);
    } else if (Info == fUseExtFluid) {
        DoOnPhaseChange(false);
        CheckUseExtFluidDetail();
    } else if (Info == fIsSolution) {
        // The concentration input exists only for solutions.
        fxConc->SetUtilized(fIsSolution->GetChecked());
    } else if (Info == fSubstanceType) {
        SubstanceTypeChanged();
    } else if (Info == fFluidName) {
        FluidNameChanged();
    }
}

// Brings compositions, permissions and usage in line with a new type. The first half runs inside
// an update bracket; the phase rules follow after it has closed and build on the settings made
// there.
void TCMSubstances::SubstanceTypeChanged() {
    {
        TModuleUpdateScope bracket(this, true);
        CheckConcentrationList();
        CheckMixtureList();
        const int32_t index = fSubstanceType->GetSwitchStatus();
        const bool valid = ValidType(index);
        // stOthers merely stands in so that the calls below get a legal value; the results still
        // depend on valid, so an unknown type enables nothing.
        const teSubstanceType type = valid ? teSubstanceType(index) : stOthers;
        // Each type keeps the composition name of its own family. Changing from a gas mixture to a
        // liquid one, for instance, empties fGasMixture and leaves fLiqMixture.
        if (!valid || !IsNaturalGasMixture(type)) fConcentration->SetText(QString());
        if (!valid || !IsGasMixture(type)) fGasMixture->SetText(QString());
        if (!valid || !IsLiqMixture(type)) fLiqMixture->SetText(QString());
        Utilize({fPl1, ftl1}, valid && CanHandleTwoPhase(type));
        Utilize({fHg, fHn}, valid && CanHandleHeatingValue(type));
        // An outside library brings its own constants, so user changes to these four are dropped
        // and locked. With the built-in methods they can be modified again.
        const bool external = valid && UseAsExtSubstance(type, UseExtFluidChecked());
        for (TModifyParameter* p : {fTc, fTt, fPc, fM}) {
            if (external) p->SetModified(false);
            p->SetCanBeModified(!external);
        }
        CheckRhoCanBeOverruled();
    }
    CheckTwoPhaseInputs(false);
    DoOnPhaseChange(false);
    CheckDissolvedGas(false);
    CheckUseExtFluidDetail();
}

// Reacts to a new name: adjusts the phases on offer, then resets what belonged to the old medium.
// During a translation only the name changes, so the method stops before any reset.
void TCMSubstances::FluidNameChanged() {
    TModuleUpdateScope bracket(this, true);
    const bool translating = GetTranslating();
    const tPropertyDescription* d = fFluidName->GetPropertyDescription();
    const bool found = d && d->FluidFound();
    if (!translating && !found) fCASNo->SetText(QString());
    {
        // Limited to its own block, so the phases are corrected while the module counts as
        // inactive and the flag is back before the resets below.
        TInactiveScope inactive(fActive);
        CheckPhaseVisibleIndexes();
    }
    if (translating) return;
    if (found) {
        // A known substance starts from the defaults, without dissolved gas and with the outside
        // library on. This waits until the module is ready, so that construction does not trigger
        // it.
        if (Ready()) {
            fDissolvedGas->Storno();
            fUseExtFluid->SetChecked(true);
        }
    } else {
        StornoConstants();
    }
    // Entries are cleared only when the name came from the database; with a typed name the user's
    // own values are kept.
    if (fFluidName->GetInputState() == isDataBase) ClearAllPhaseSpecificValues();
    fSaturatedPhase->SetOptimizedIndex(spVapour);
}

// ---- parameter checks -------------------------------------------------------------------

void TCMSubstances::CheckParameters(std::span<TCalcItem* const> Items, bool ShowCalculationFails) {
    // With messages suppressed the base check is skipped altogether, not just silenced.
    if (!fSuppressMessages) TCalcModule::CheckParameters(Items, ShowCalculationFails);
}

// ---- loading, connecting, translating ---------------------------------------------------

void TCMSubstances::Loaded() {
    // Matches the loaded state with the stores, which may have changed since the data were saved.
    // Usage is forced first, because the mixture part below asks whether its switch is in use.
    TCalcModule::Loaded();
    TModuleUpdateScope bracket(this, true);
    DoOnPhaseChange(true);
    tPropertyDescription* d = fFluidName->GetPropertyDescription();

    // The natural-gas composition of the file against the store.
    TCDSAGA* aga = dmAGA::CDSAGA();
    fConcentration->AssignValues(TStringList(aga->ConcentrationList()));
    fConcentration->SetSorted(true);
    QString name = fConcentration->GetText();
    bool cancel = false;
    // The comparison receives the name and the cancel flag as variables and may change both. A
    // cancel ends the loading with an exception; otherwise the possibly new name is written to the
    // switch and looked up below.
    aga->CompareConcentrations(name, d->AGAConcentration(), cancel);
    if (cancel) throw EUserAbort(QString());
    try {
        aga->SaveToFile();
        fConcentration->AssignValues(TStringList(aga->ConcentrationList()));
    } catch (const std::exception&) {
        // The composition stays in the calculation; the store is written later.
    }
    // Set after the lists were assigned, so the text is the final name. The lookup then decides
    // whether the switch counts as taken from the store or as a plain entry.
    fConcentration->SetTextOnly(name);
    if (aga->GetConcentration(name, d->AGAConcentration()))
        fConcentration->IsLookedUpAgain(false);
    else
        fConcentration->IsNotLongerCalculated();

    fGasMixture->AssignValues(TStringList(dmGasMix::CDSMixGas()->ConcentrationList()));
    fLiqMixture->AssignValues(TStringList(dmGasMix::CDSMixLiq()->ConcentrationList()));
    fGasMixture->SetSorted(true);
    fLiqMixture->SetSorted(true);
    // The mixture type held with a found fluid takes precedence; otherwise the type of the
    // substance calculation decides.
    const teSubstanceType type = d->FluidFound() && IsDataMixture(d->DataSubstanceType())
                                     ? d->DataSubstanceType()
                                     : fSubstanceModule->SubstanceType();
    // The same sequence as for natural gas: compare, save, refill, set the name, look it up. A
    // failed save is tolerated because the composition is still held in the property description.
    const auto reconcile = [&](TDataListSwitch* Switch, TCDSMixture* Store) {
        QString mixtureName = Switch->GetText();
        bool cancelled = false;
        Store->CompareConcentrations(mixtureName, d->MixtureComponents(), cancelled);
        if (cancelled) throw EUserAbort(QString());
        try {
            Store->SaveToFile();
            Switch->AssignValues(TStringList(Store->ConcentrationList()));
        } catch (const std::exception&) {
        }
        Switch->SetTextOnly(mixtureName);
        if (Store->GetConcentration(mixtureName, d->MixtureComponents()))
            Switch->IsLookedUpAgain(false);
        else
            Switch->IsNotLongerCalculated();
    };
    // At most one mixture switch is reconciled, since the two share one mixture object and a
    // second pass would overwrite the first.
    if (IsGasMixture(type) && fGasMixture->GetUtilized())
        reconcile(fGasMixture, dmGasMix::CDSMixGas());
    else if (IsLiqMixture(type) && fLiqMixture->GetUtilized())
        reconcile(fLiqMixture, dmGasMix::CDSMixLiq());
}

// The lists are refilled from the new connection first. The name is then cleared and set again, so
// that an unchanged name still counts as a change and is looked up anew.
void TCMSubstances::DoAfterNewConnection() {
    InitSwitches();
    fSubstanceModule->SetFluidName(QString());
    fSubstanceModule->SetFluidName(fFluidName->GetText());
    fSubstanceModule->SetCasNo(fCASNo->GetText());
}

// Keeps the three composition names, since the translation refills the lists and could lose them.
// The counter goes up before the base class runs.
void TCMSubstances::DoBeforeTranslate() {
    fFluidNameStore[0] = fConcentration->GetText();
    fFluidNameStore[1] = fGasMixture->GetText();
    fFluidNameStore[2] = fLiqMixture->GetText();
    fFluidNameStored = true;
    ++fTranslating;
    TCalcModule::DoBeforeTranslate();
}

void TCMSubstances::DoAfterTranslate() {
    try {
        if (fFluidNameStored) {
            // The names go back before the base class and InitSwitches run, as the lookups further
            // down depend on them.
            fConcentration->SetTextOnly(fFluidNameStore[0]);
            fGasMixture->SetTextOnly(fFluidNameStore[1]);
            fLiqMixture->SetTextOnly(fFluidNameStore[2]);
            fFluidNameStored = false;
        }
        TCalcModule::DoAfterTranslate();
        TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
        // The database must settle on the new language before InitSwitches reads its names and
        // language number. The fluid name is translated after that, so it fits the refilled list.
        if (db) db->CheckLanguage();
        InitSwitches();
        if (db)
            fFluidName->SetText(
                db->TranslatedSubstanceName(fFluidName->GetText(), fCASNo->GetText()));
        const int32_t type = fSubstanceType->GetSwitchStatus();
        tPropertyDescription* d = fFluidName->GetPropertyDescription();
        // The mixture is read again from the store only if it came from there; a composition the
        // user has changed is not overwritten.
        if ((type == stGasMixStd || type == stGasMixNist) &&
            fGasMixture->GetInputState() == isDataBase &&
            dmGasMix::CDSMixGas()->GetConcentration(fGasMixture->GetText(), d->MixtureComponents()))
            fGasMixture->IsLookedUpAgain(false);
        if ((type == stLiqMixStd || type == stLiqMixNist) &&
            fLiqMixture->GetInputState() == isDataBase &&
            dmGasMix::CDSMixLiq()->GetConcentration(fLiqMixture->GetText(), d->MixtureComponents()))
            fLiqMixture->IsLookedUpAgain(false);
    } catch (const std::exception& e) {
        QString message = QString::fromUtf8(e.what());
        if (const auto* ex = dynamic_cast<const Exception*>(&e)) message = ex->Message();
        YRKComCtrls::YRKMessageDlg(rsInternalErrorAfterTranslate() + u'\n' + message, mtWarning,
                                   {mbOK}, 0);
    }
    // Stands outside the try block so that a failure cannot leave the counter raised. The test
    // keeps it from going negative when no matching DoBeforeTranslate came first.
    if (fTranslating > 0) --fTranslating;
}
