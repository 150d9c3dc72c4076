/*
 * Builds the calculation modules that describe a medium: their switches, texts and physical
 * parameters, and the rules for which of these are shown. The base constructor creates and
 * captions the items of the inlet state. The three-point variant adds a reduced set of
 * counterparts for the points Ap2, Ap3 and ApX and copies their captions from the inlet items, so
 * it depends on the base constructor having run. A calculation passes from the most derived class
 * down to TMainCalcModule, and every level here wraps its work in DoBeforeCalculate and
 * DoAfterCalculate. Visibility follows from the switch positions, read through SwitchIndex, and
 * from UsesOwnData, which tells internally calculated substances from external ones.
 */
#include "core/substances/CustomMCMSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/AssignError.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/uSwitchValues.h"

#include <initializer_list>
#include <span>

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// Turns a braced list of items into a span without copying it. For a list written directly in a
// call, such as AsSpan({fPv1, fPl1}) with size 2, the array behind it lives until the end of that
// full expression, so the receiver may use the span during the call but must not keep it.
std::span<TCalcItem* const> AsSpan(TItems Items) {
    return {Items.begin(), Items.size()};
}

} // namespace

// ---- graph description ------------------------------------------------------------------

tGraphicsDescription::tGraphicsDescription(QObject* AOwner)
    : QObject(AOwner), fMinX(MathUtil::NA()), fMaxX(MathUtil::NA()), fMinZ(MathUtil::NA()),
      fMaxZ(MathUtil::NA()) {}

// Copies the axis choices and limits from another description; the QObject parent stays as it was.
// qobject_cast yields null both for a null Source and for an object of another class, so both end
// in RaiseAssignError. The lines after that check dereference source, so the error call must not
// return.
void tGraphicsDescription::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const tGraphicsDescription*>(Source);
    if (!source) Rtl::RaiseAssignError(Source, "tGraphicsDescription");
    fXParameter = source->fXParameter;
    fYParameter = source->fYParameter;
    fZParameter = source->fZParameter;
    // The limits are copied unchecked. The constructor starts them at NA, so a source whose limits
    // were never set hands NA on and overwrites any numbers held here. There are limits for x and
    // z, none for y.
    fMinX = source->fMinX;
    fMaxX = source->fMaxX;
    fMinZ = source->fMinZ;
    fMaxZ = source->fMaxZ;
}

// ---- medium main-module base ------------------------------------------------------------

TCustomMCMSubstances::TCustomMCMSubstances(QObject* AOwner) : TMainCalcModule(AOwner) {
    // Created first and parented to this module. The destructor deletes it explicitly, and
    // SetGraphicsDescription copies into it, so this one object stays in place for the whole life
    // of the module.
    fGraphicsDescription = new tGraphicsDescription(this);
    // From here on the items are only created; tables, flags and captions follow in later blocks.
    // A new item therefore needs an entry in each block that applies to it, and its creation has
    // to come before the first use of its pointer further down.
    fPhase = new TCalcListSwitch(this);
    fSubstanceType = new TCalcListSwitch(this);
    fDisplayPhase = new TCalcListSwitch(this);
    fCalculatedPhase = new TCalcListSwitch(this);
    fSaturatedPhase = new TCalcListSwitch(this);
    fGasMedium = new TCalcListSwitch(this);
    fLiqMedium = new TCalcListSwitch(this);
    fDissolvedGas = new TCalcSwitch(this);
    fIsSolution = new TCalcSwitch(this);
    fPulpeType = new TCalcListSwitch(this);
    fHumidityType = new TCalcListSwitch(this);
    fRhoNRiM = new TCalcListSwitch(this);
    fStandardConditions = new TCalcListSwitch(this);
    fViscosityType = new TCalcListSwitch(this);
    fFluidName = new TFluidDataMultiSwitch(this);
    fExtFluids = new TDataListSwitch(this);
    fConcentration = new TDataListSwitch(this);
    fGasMixture = new TDataListSwitch(this);
    fLiqMixture = new TDataListSwitch(this);
    // The only stored composition is picked like any other.
    for (TDataListSwitch* s : {fConcentration, fGasMixture, fLiqMixture})
        s->SetOneValueSettable(true);
    // These four texts are made read-only further down, at high detail level, so they inform about
    // the medium and are not typed in by the user.
    fDescription = new tCalcString(this);
    fManufacturer = new tCalcString(this);
    fFormula = new tCalcString(this);
    fCASNo = new tCalcString(this);
    fChangePhase = new TCalcSwitch(this);
    fCanHandlePulp = new TCalcSwitch(this);
    fUseExtFluid = new TCalcSwitch(this);
    fMessageIfChangePhase = new TCalcSwitch(this);
    // The class of a parameter sets how its value may come about (input, modify, overrule or
    // output), and the quantity passed with it sets its unit family. Other code reaches these
    // items through their pointers, so a change of class here also changes which calls, such as
    // GetOverruled, make sense on them.
    fT1 = new TOverruleParameter(this, qTemperature);
    fP1 = new TInputParameter(this, qPressureBar);
    fTN0 = new TInputParameter(this, qTemperature);
    fPN0 = new TInputParameter(this, qPressureBar);
    // From the melting point to the compressibility factor at standard conditions, these describe
    // the substance and not its operating state, and they share the TModifyParameter class.
    fTt = new TModifyParameter(this, qTemperature);
    fTs = new TModifyParameter(this, qTemperature);
    fTc = new TModifyParameter(this, qTemperature);
    fPc = new TModifyParameter(this, qPressureBar);
    fZc = new TModifyParameter(this, qNoUnitPositive);
    fOmega = new TModifyParameter(this, qNoUnit);
    fMy = new TModifyParameter(this, qDipoleMoment);
    fRhoC = new TModifyParameter(this, qDensity);
    fZn = new TModifyParameter(this, qNoUnitPositive);
    fPhiRel = new TOverruleParameter(this, qPortion, 100000, 0);
    fXSpec = new TInputParameter(this, qSpecHumidity);
    fXPulp = new TInputParameter(this, qPortion, 16, 0);
    fFnTr = new TInputParameter(this, qAbsHumidity);
    fFnF = new TInputParameter(this, qAbsHumidity);
    fFF = new TInputParameter(this, qAbsHumidity);
    fxConc = new TInputParameter(this, qPortion);
    fXVol = new TOverruleParameter(this, qPortion);
    fKappa1 = new TOverruleParameter(this, qNoUnitPositive);
    fHn = new TOverruleParameter(this, qEnthalpy);
    fHg = new TOverruleParameter(this, qEnthalpy);
    fRi = new TModifyParameter(this, qSpecificGasConstant);
    fSg = new TModifyParameter(this, qNoUnitPositive);
    fM = new TModifyParameter(this, qMolarMass);
    fRhoN = new TModifyParameter(this, qDensity);
    fRhoNL = new TModifyParameter(this, qDensity);
    fRho1 = new TOverruleParameter(this, qDensity);
    // The vapour density exists twice, once for the temperature t1 and once for the pressure p1.
    // Both get the same short caption below, so the long caption is what tells them apart.
    fRhoV = new TOverruleParameter(this, qDensity);
    frhoVp = new TOverruleParameter(this, qDensity);
    fRhoL = new TOverruleParameter(this, qDensity);
    fV1 = new TOverruleParameter(this, qSpecificVolume);
    fZ1 = new TOverruleParameter(this, qNoUnitPositive);
    fPv1 = new TOverruleParameter(this, qPressureBar);
    fPl1 = new TOverruleParameter(this, qPressureBar);
    fTv1 = new TOverruleParameter(this, qTemperature);
    fTl1 = new TOverruleParameter(this, qTemperature);
    fEta1 = new TOverruleParameter(this, qDynamicViscosity);
    fNy1 = new TOverruleParameter(this, qKinematicViscosity);
    fCf = new TOverruleParameter(this, qVelocity);
    fCStar = new TOverruleParameter(this, qNoUnitPositive);
    // The temperature, pressure and velocity at critical flow are pure outputs, whereas the
    // density and the flow function belonging to the same state can be overruled.
    ftStar = new TOutputParameter(this, qTemperature);
    fpStar = new TOutputParameter(this, qPressureBar);
    fcfStar = new TOutputParameter(this, qVelocity);
    frhoStar = new TOverruleParameter(this, qDensity);
    fLambda1 = new TOverruleParameter(this, qHeatConductivity);
    fSigma1 = new TOverruleParameter(this, qOberflaechenspannung);
    fEf = new TOverruleParameter(this, qModulusOfElasticity);
    fH1 = new TOverruleParameter(this, qEnthalpy);
    fDhv = new TOverruleParameter(this, qEnthalpy);
    fdHvT = new TOverruleParameter(this, qEnthalpy);
    fdHvp = new TOverruleParameter(this, qEnthalpy);
    fS1 = new TOverruleParameter(this, qEntropy);
    fCp1 = new TOverruleParameter(this, qHeatCapacity);
    fCv1 = new TOverruleParameter(this, qHeatCapacity);
    fPvW1 = new TOutputParameter(this, qPressureBar);
    fxMv1 = new TOverruleParameter(this, qPortion);
    fxVv1 = new TOverruleParameter(this, qPortion);
    // Each list switch takes its entries from a table in BasicDecl. The rules below compare the
    // switch position directly with enumerators such as phLiquid or gmGas, so the order of a table
    // and the order of its enumeration have to agree.
    uSwitchValues::AssignCaptions(fPhase, BasicDecl::CPhase);
    uSwitchValues::AssignCaptions(fSubstanceType, BasicDecl::cSubstanceType);
    // The substance type, the displayed phase and the calculated phase are marked as coming from
    // the database and cannot be changed by the user. Storno puts the same three back into this
    // input state, so a change to this group has to be made in both places.
    fSubstanceType->SetInputState(isDataBase);
    fSubstanceType->SetCanBeModified(false);
    // The displayed and the calculated phase share one caption table, and their positions are both
    // compared with the cp enumerators: cpSaturated in TMCMSubstances::Calculate, cpLiquid in
    // CheckViscosity. The positions of fPhase belong to the separate ph enumerators and must not
    // be mixed with them.
    uSwitchValues::AssignCaptions(fDisplayPhase, BasicDecl::cCalculatedPhase);
    fDisplayPhase->SetInputState(isDataBase);
    fDisplayPhase->SetCanBeModified(false);
    uSwitchValues::AssignCaptions(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    fCalculatedPhase->SetInputState(isDataBase);
    fCalculatedPhase->SetCanBeModified(false);
    fCalculatedPhase->SetIsUsed(true);
    uSwitchValues::AssignCaptions(fSaturatedPhase, BasicDecl::cSaturatedPhase);
    uSwitchValues::AssignCaptions(fGasMedium, BasicDecl::CGasMedium);
    uSwitchValues::AssignCaptions(fLiqMedium, BasicDecl::CLiqMedium);
    uSwitchValues::AssignCaptions(fPulpeType, BasicDecl::CPulpeType);
    uSwitchValues::AssignCaptions(fHumidityType, BasicDecl::CHumidityType);
    uSwitchValues::AssignCaptions(fRhoNRiM, BasicDecl::CRhonRiM);
    // The SetDetailLevel calls from here on move an item to a higher detail level. An item without
    // such a call, for example fRho1 or fEta1, keeps the level its own class gives it.
    fRhoNRiM->SetDetailLevel(dlHigh);
    uSwitchValues::AssignCaptions(fStandardConditions, BasicDecl::cStandardConditions);
    uSwitchValues::AssignCaptions(fViscosityType, BasicDecl::CViscosityType);
    fDescription->SetCanBeModified(false);
    fDescription->SetDetailLevel(dlHigh);
    fManufacturer->SetCanBeModified(false);
    fManufacturer->SetDetailLevel(dlHigh);
    fFormula->SetCanBeModified(false);
    fFormula->SetDetailLevel(dlHigh);
    fCASNo->SetCanBeModified(false);
    fCASNo->SetDetailLevel(dlHigh);
    fChangePhase->SetDetailLevel(dlHigh);
    // The one item in this constructor set to dlInvisible: it carries a capability of the medium
    // for other code and is not meant as a choice on the form.
    fCanHandlePulp->SetDetailLevel(dlInvisible);
    fUseExtFluid->SetDetailLevel(dlHigh);
    fMessageIfChangePhase->SetDetailLevel(dlHigh);
    fTN0->SetDetailLevel(dlHigh);
    fPN0->SetDetailLevel(dlHigh);
    fTt->SetDetailLevel(dlHigh);
    fTs->SetIsUsed(true);
    fTs->SetDetailLevel(dlHigh);
    fTc->SetDetailLevel(dlHigh);
    fPc->SetDetailLevel(dlHigh);
    fZc->SetDetailLevel(dlHigh);
    fOmega->SetDetailLevel(dlHigh);
    fMy->SetDetailLevel(dlHigh);
    fRhoC->SetDetailLevel(dlHigh);
    fZn->SetDetailLevel(dlHigh);
    // Relative humidity is built as an overrule parameter, but overruling is switched off here.
    // The mass and volume vapour fractions at the end of this block are treated the same way.
    fPhiRel->SetCanBeOverruled(false);
    fxConc->SetCanBeOverruled(false);
    // The concentration starts out as not utilized; code that needs it has to switch it on.
    fxConc->SetUtilized(false);
    fRi->SetDetailLevel(dlHigh);
    fSg->SetDetailLevel(dlHigh);
    fM->SetDetailLevel(dlHigh);
    fRhoN->SetDetailLevel(dlHigh);
    fV1->SetDetailLevel(dlHigh);
    fZ1->SetDetailLevel(dlHigh);
    fPv1->SetDetailLevel(dlHigh);
    fPl1->SetDetailLevel(dlHigh);
    fTv1->SetDetailLevel(dlHigh);
    fTl1->SetDetailLevel(dlHigh);
    fCf->SetDetailLevel(dlHigh);
    fCStar->SetDetailLevel(dlHigh);
    ftStar->SetDetailLevel(dlHigh);
    fpStar->SetDetailLevel(dlHigh);
    fcfStar->SetDetailLevel(dlHigh);
    frhoStar->SetDetailLevel(dlHigh);
    fLambda1->SetDetailLevel(dlHigh);
    fSigma1->SetDetailLevel(dlHigh);
    fEf->SetDetailLevel(dlHigh);
    fH1->SetDetailLevel(dlHigh);
    fdHvT->SetDetailLevel(dlHigh);
    fdHvp->SetDetailLevel(dlHigh);
    fS1->SetDetailLevel(dlHigh);
    fCp1->SetDetailLevel(dlHigh);
    fCv1->SetDetailLevel(dlHigh);
    fPvW1->SetDetailLevel(dlHigh);
    fxMv1->SetCanBeOverruled(false);
    fxVv1->SetCanBeOverruled(false);
    // Three switches carry the same caption, the chosen, the displayed and the calculated phase. A
    // caption therefore cannot serve as a key for finding a switch.
    fPhase->SetCaption(QStringLiteral(u"Zustand"));
    fDisplayPhase->SetCaption(QStringLiteral(u"Zustand"));
    fCalculatedPhase->SetCaption(QStringLiteral(u"Zustand"));
    fSaturatedPhase->SetCaption(QStringLiteral(u"Auf der Siedelinie"));
    fGasMedium->SetCaption(QStringLiteral(u"Gas"));
    fLiqMedium->SetCaption(QStringLiteral(u"Volumenstrom"));
    fDissolvedGas->SetCaption(QStringLiteral(u"Geloestes Gas enthalten"));
    fIsSolution->SetCaption(QStringLiteral(u"Loesung"));
    fPulpeType->SetCaption(QStringLiteral(u"Pulpe"));
    fHumidityType->SetCaption(QStringLiteral(u"Feuchte"));
    fRhoNRiM->SetCaption(QStringLiteral(u"Eingabe"));
    // The short caption lists the four quantities this switch chooses between: standard density,
    // gas constant, molar mass and specific gravity. ApplyViewRules shows and hides the switch
    // together with those four.
    fRhoNRiM->SetShortCaption(QStringLiteral(u"ϱN,Ri,M,Sg"));
    fStandardConditions->SetCaption(QStringLiteral(u"Normbedingungen"));
    fViscosityType->SetCaption(QStringLiteral(u"Auswahl Typ der Viskositaet"));
    fFluidName->SetCaption(QStringLiteral(u"Medium"));
    fExtFluids->SetCaption(QStringLiteral(u"Medium mit spez. Berechnungsmethode"));
    fConcentration->SetCaption(QStringLiteral(u"Stoffzusammensetzung"));
    fGasMixture->SetCaption(QStringLiteral(u"Gaszusammensetzung"));
    fLiqMixture->SetCaption(QStringLiteral(u"Fluessigkeitsgemisch"));
    fDescription->SetCaption(QStringLiteral(u"Beschreibung:"));
    fManufacturer->SetCaption(QStringLiteral(u"Hersteller"));
    fFormula->SetCaption(QStringLiteral(u"Formel"));
    fCASNo->SetCaption(QStringLiteral(u"CAS Registrierungsnummer"));
    fChangePhase->SetCaption(QStringLiteral(u"Phase automatisch"));
    fCanHandlePulp->SetCaption(QStringLiteral(u"Zellstoffberechnung moeglich"));
    fUseExtFluid->SetCaption(QStringLiteral(u"Erweiterte Stoffdatenberechnung"));
    fMessageIfChangePhase->SetCaption(QStringLiteral(u"Meldung bei Phasenwechsel"));
    fT1->SetCaption(QStringLiteral(u"Betriebstemperatur"));
    fT1->SetShortCaption(QStringLiteral(u"t1"));
    fP1->SetCaption(QStringLiteral(u"Betriebsdruck (absolut)"));
    fP1->SetShortCaption(QStringLiteral(u"p1"));
    fTN0->SetCaption(QStringLiteral(u"Normbezugstemperatur"));
    fTN0->SetShortCaption(QStringLiteral(u"tN"));
    fPN0->SetCaption(QStringLiteral(u"Normbezugsdruck (absolut)"));
    fPN0->SetShortCaption(QStringLiteral(u"pN"));
    fTt->SetCaption(QStringLiteral(u"Schmelztemperatur"));
    fTt->SetShortCaption(QStringLiteral(u"tm"));
    // The reference pressure is part of the text: 1013 mbar is 1.013 bar. This boiling point is
    // fixed for a substance and does not follow p1, unlike fTv1, whose caption refers to the
    // operating pressure.
    fTs->SetCaption(QStringLiteral(u"Siedetemperatur (1013 mbar)"));
    fTs->SetShortCaption(QStringLiteral(u"ts"));
    fTc->SetCaption(QStringLiteral(u"Kritische Temperatur"));
    fTc->SetShortCaption(QStringLiteral(u"tc"));
    fPc->SetCaption(QStringLiteral(u"Kritischer Druck"));
    fPc->SetShortCaption(QStringLiteral(u"pc"));
    fZc->SetCaption(QStringLiteral(u"Kritischer Realgasfaktor"));
    fZc->SetShortCaption(QStringLiteral(u"Zc"));
    fOmega->SetCaption(QStringLiteral(u"Azentrischer Faktor"));
    fOmega->SetShortCaption(QStringLiteral(u"ω"));
    fMy->SetCaption(QStringLiteral(u"Dipolmoment"));
    fMy->SetShortCaption(QStringLiteral(u"μ"));
    fRhoC->SetCaption(QStringLiteral(u"Kritische Dichte"));
    fRhoC->SetShortCaption(QStringLiteral(u"ϱc"));
    fZn->SetCaption(QStringLiteral(u"Realgasfaktor (Normbedingungen)"));
    fZn->SetShortCaption(QStringLiteral(u"Zn"));
    fPhiRel->SetCaption(QStringLiteral(u"Relative Feuchte"));
    fPhiRel->SetShortCaption(QStringLiteral(u"φ"));
    fXSpec->SetCaption(QStringLiteral(u"Spezifische Feuchte"));
    fXSpec->SetShortCaption(QStringLiteral(u"x"));
    fXPulp->SetCaption(QStringLiteral(u"Zellstoffkonsistenz"));
    fXPulp->SetShortCaption(QStringLiteral(u"xP"));
    // Three absolute humidities have the same long caption. The short caption separates them:
    // "hn,dry" and "hn,hum" refer to standard volume of dry and of humid gas, "h,hum" to humid gas
    // without the standard index.
    fFnTr->SetCaption(QStringLiteral(u"Absolute Feuchte"));
    fFnTr->SetShortCaption(QStringLiteral(u"hn,dry"));
    fFnF->SetCaption(QStringLiteral(u"Absolute Feuchte"));
    fFnF->SetShortCaption(QStringLiteral(u"hn,hum"));
    fFF->SetCaption(QStringLiteral(u"Absolute Feuchte"));
    fFF->SetShortCaption(QStringLiteral(u"h,hum"));
    // The short caption "x" is shared by specific humidity, concentration and liquid fraction, so
    // a place that can show more than one of them needs the long caption as well.
    fxConc->SetCaption(QStringLiteral(u"Konzentration"));
    fxConc->SetShortCaption(QStringLiteral(u"x"));
    fXVol->SetCaption(QStringLiteral(u"Fluessigkeitsanteil"));
    fXVol->SetShortCaption(QStringLiteral(u"x"));
    fKappa1->SetCaption(QStringLiteral(u"Isentropenexponent (t1,p1)"));
    fKappa1->SetShortCaption(QStringLiteral(u"ϰ"));
    // The lower heating value leaves out the condensation heat of the water vapour formed in
    // combustion, while the upper one below includes it. For a fuel containing hydrogen Hg is
    // therefore larger than Hn, and exchanging the two captions would mislead without any error
    // showing up.
    fHn->SetCaption(QStringLiteral(u"Unterer Heizwert"));
    fHn->SetShortCaption(QStringLiteral(u"Hn"));
    fHg->SetCaption(QStringLiteral(u"Oberer Heizwert (Brennwert)"));
    fHg->SetShortCaption(QStringLiteral(u"Hg"));
    fRi->SetCaption(QStringLiteral(u"Spezifische Gaskonstante"));
    fRi->SetShortCaption(QStringLiteral(u"R"));
    fSg->SetCaption(QStringLiteral(u"Spezifische Dichte"));
    fSg->SetShortCaption(QStringLiteral(u"Sg"));
    fM->SetCaption(QStringLiteral(u"Molare Masse"));
    fM->SetShortCaption(QStringLiteral(u"M"));
    fRhoN->SetCaption(QStringLiteral(u"Dichte (Normbedingungen)"));
    fRhoN->SetShortCaption(QStringLiteral(u"ϱN"));
    fRhoNL->SetCaption(QStringLiteral(u"Dichte (Normbedingungen, fluessig)"));
    fRhoNL->SetShortCaption(QStringLiteral(u"ϱN,L"));
    fRho1->SetCaption(QStringLiteral(u"Betriebsdichte (t1,p1)"));
    fRho1->SetShortCaption(QStringLiteral(u"ϱ1"));
    fRhoV->SetCaption(QStringLiteral(u"Taudichte (t1)"));
    fRhoV->SetShortCaption(QStringLiteral(u"ϱv"));
    frhoVp->SetCaption(QStringLiteral(u"Taudichte (p1)"));
    frhoVp->SetShortCaption(QStringLiteral(u"ϱv"));
    fRhoL->SetCaption(QStringLiteral(u"Siededichte (t1)"));
    fRhoL->SetShortCaption(QStringLiteral(u"ϱl"));
    fV1->SetCaption(QStringLiteral(u"Spezifisches Volumen (t1,p1)"));
    fV1->SetShortCaption(QStringLiteral(u"ψ"));
    fZ1->SetCaption(QStringLiteral(u"Realgasfaktor (t1,p1)"));
    fZ1->SetShortCaption(QStringLiteral(u"Z1"));
    fPv1->SetCaption(QStringLiteral(u"Siededruck (t1)"));
    fPv1->SetShortCaption(QStringLiteral(u"pv1"));
    fPl1->SetCaption(QStringLiteral(u"Taudruck (t1)"));
    fPl1->SetShortCaption(QStringLiteral(u"pl1"));
    fTv1->SetCaption(QStringLiteral(u"Siedetemperatur (p1)"));
    fTv1->SetShortCaption(QStringLiteral(u"tv1"));
    fTl1->SetCaption(QStringLiteral(u"Tautemperatur (p1)"));
    fTl1->SetShortCaption(QStringLiteral(u"tl1"));
    fEta1->SetCaption(QStringLiteral(u"Dynamische Viskositaet (t1,p1)"));
    fEta1->SetShortCaption(QStringLiteral(u"η1"));
    fNy1->SetCaption(QStringLiteral(u"Kinematische Viskositaet (t1,p1)"));
    fNy1->SetShortCaption(QStringLiteral(u"ν1"));
    fCf->SetCaption(QStringLiteral(u"Schallgeschwindigkeit"));
    fCf->SetShortCaption(QStringLiteral(u"cF1"));
    fCStar->SetCaption(QStringLiteral(u"Kritische Durchflussfunktion"));
    fCStar->SetShortCaption(QStringLiteral(u"C*"));
    ftStar->SetCaption(QStringLiteral(u"Temperatur bei kritischem Durchfluss"));
    ftStar->SetShortCaption(QStringLiteral(u"t*"));
    fpStar->SetCaption(QStringLiteral(u"Druck bei kritischem Durchfluss"));
    fpStar->SetShortCaption(QStringLiteral(u"p*"));
    fcfStar->SetCaption(QStringLiteral(u"Kritische Stroemungsgeschwindigkeit"));
    fcfStar->SetShortCaption(QStringLiteral(u"cF*"));
    frhoStar->SetCaption(QStringLiteral(u"Dichte bei kritischem Durchfluss"));
    frhoStar->SetShortCaption(QStringLiteral(u"ϱ*"));
    fLambda1->SetCaption(QStringLiteral(u"Waermeleitfaehigkeit"));
    fLambda1->SetShortCaption(QStringLiteral(u"λ1"));
    fSigma1->SetCaption(QStringLiteral(u"Oberflaechenspannung"));
    fSigma1->SetShortCaption(QStringLiteral(u"σ"));
    fEf->SetCaption(QStringLiteral(u"Elastizitaetsmodul des Fluids"));
    fEf->SetShortCaption(QStringLiteral(u"EF1"));
    fH1->SetCaption(QStringLiteral(u"Spezifische Enthalpie"));
    fH1->SetShortCaption(QStringLiteral(u"h1"));
    // Three enthalpy differences are kept apart by their reference state: fDhv is the plain
    // difference hV-hL, fdHvT belongs to the temperature t1 with its saturation pressure, and
    // fdHvp to the pressure p1 with its saturation temperature.
    fDhv->SetCaption(QStringLiteral(u"Enthalpiedifferenz"));
    fDhv->SetShortCaption(QStringLiteral(u"hV-hL"));
    fdHvT->SetCaption(QStringLiteral(u"Verdampfungsenthalpie (t1, pv1)"));
    fdHvT->SetShortCaption(QStringLiteral(u"ΔhvT"));
    fdHvp->SetCaption(QStringLiteral(u"Verdampfungsenthalpie (tv1, p1)"));
    fdHvp->SetShortCaption(QStringLiteral(u"Δhvp"));
    fS1->SetCaption(QStringLiteral(u"Spezifische Entropie"));
    fS1->SetShortCaption(QStringLiteral(u"s1"));
    fCp1->SetCaption(QStringLiteral(u"Spezifische isobare Waermekapazitaet"));
    fCp1->SetShortCaption(QStringLiteral(u"cp1"));
    fCv1->SetCaption(QStringLiteral(u"Spezifische isochore Waermekapazitaet"));
    fCv1->SetShortCaption(QStringLiteral(u"cv1"));
    fPvW1->SetCaption(QStringLiteral(u"Siededruck des Wasseranteils"));
    fPvW1->SetShortCaption(QStringLiteral(u"pv,w"));
    fxMv1->SetCaption(QStringLiteral(u"Massendampfgehalt"));
    fxMv1->SetShortCaption(QStringLiteral(u"x1"));
    fxVv1->SetCaption(QStringLiteral(u"Volumendampfgehalt"));
    fxVv1->SetShortCaption(QStringLiteral(u"xv1"));
}

// Deleting a QObject child also removes it from its parent, so the later cleanup of children in
// the QObject base does not meet it a second time. The pointer is cleared so that nothing running
// after this body sees a stale address.
TCustomMCMSubstances::~TCustomMCMSubstances() {
    delete fGraphicsDescription;
    fGraphicsDescription = nullptr;
}

// Copies the contents and does not adopt the object, so the caller keeps ownership of Value. A
// null Value fails the cast inside Assign and ends in the assign error, leaving the current
// description unchanged.
void TCustomMCMSubstances::SetGraphicsDescription(const tGraphicsDescription* Value) {
    fGraphicsDescription->Assign(Value);
}

// Gives the position of a switch as a plain integer, with -1 for a null switch, so callers can
// compare it with enumerators without a null check of their own. Before the result is cast to an
// enumeration its range has to be checked, as UsesOwnData does.
int32_t TCustomMCMSubstances::SwitchIndex(const TCustomCalcMultiSwitch* Switch) const {
    return Switch ? Switch->GetSwitchStatus() : -1;
}

// Tells whether the medium is calculated by the program's own data and not by an external
// substance engine. The range check has to come first, because the cast to teSubstanceType below
// is meaningful only for an existing enumerator; a position of -1, for example, returns true here.
bool TCustomMCMSubstances::UsesOwnData() const {
    const int32_t type = SwitchIndex(fSubstanceType);
    // A type that is none of the known ones has no engine.
    if (type < 0 || type >= int32_t(BasicDecl::cEnumCount<teSubstanceType>)) return true;
    // The extended-data switch is one input to this decision, not the decision itself:
    // UseAsExtSubstance also gets the substance type. A missing switch counts as unchecked.
    return !BasicProc::UseAsExtSubstance(teSubstanceType(type),
                                         fUseExtFluid && fUseExtFluid->GetChecked());
}

// Derives the visibility of the inlet items from the phase, the media switches and the source of
// the data. It works in layers: first the items that depend on the phase alone, then a short rule
// set for external substances that returns early, then the full set for own data. An item not
// named on the path taken keeps its present visibility.
void TCustomMCMSubstances::ApplyViewRules() {
    const int32_t phase = SwitchIndex(fPhase);
    const bool liquid = phase == phLiquid;
    const bool liquidStd = SwitchIndex(fLiqMedium) == lmLiquidStd;
    // In the liquid phase the saturation pressures are requested and the isentropic exponent is
    // not touched. In any other phase the exponent is requested and the pressures are hidden.
    if (liquid) {
        ShowIfMinus(AsSpan({fPv1, fPl1}));
    } else {
        ShowIfMinus(AsSpan({fKappa1}));
        HideIfMinus(AsSpan({fPv1, fPl1}));
    }
    // An external substance gets its operating density requested in every phase. The gas constant,
    // the molar mass and the related items are not handled on this path.
    if (!UsesOwnData()) {
        ShowIfMinus(AsSpan({fRho1}));
        // The liquid medium switch is read here without looking at the phase. With lmLiquidStd the
        // reference temperature and pressure are needed to describe the standard state; otherwise
        // they are hidden together with the switch itself.
        if (liquidStd)
            ShowIfMinus(AsSpan({fStandardConditions, fTN0, fPN0, fLiqMedium}));
        else
            HideIfMinus(AsSpan({fTN0, fPN0, fLiqMedium}));
        // Leaving here keeps the own-data rules below from undoing what was just set, for example
        // the hiding of fRho1 in the gas branch.
        return;
    }
    const int32_t gasMedium = SwitchIndex(fGasMedium);
    // This test precedes the one for lmLiquidStd, so a leftover position of the liquid switch has
    // no effect for a gas. With phGas, gmGasMoist and lmLiquidStd this branch is taken; with
    // phLiquid and the same two media the next one is.
    if (phase == phGas && (gasMedium == gmGas || gasMedium == gmGasMoist)) {
        // The flow is given at standard conditions.
        ShowIfMinus(AsSpan({fStandardConditions, fRhoNRiM, fTN0, fPN0, fZ1, fM, fRi, fSg, fRhoN}));
        // The operating density gives way here to the standard density and the compressibility
        // factor Z1, from which the operating state of a gas can be worked out. This is the one
        // own-data branch that hides fRho1. The factor Zn is hidden in each of the three branches.
        HideIfMinus(AsSpan({fRho1, fZn}));
    } else if (liquidStd) {
        // For a liquid flow at standard conditions the reference state is needed as well as the
        // operating density, since the density links the two volumes. The gas quantities have no
        // role and are hidden in the next call.
        ShowIfMinus(AsSpan({fStandardConditions, fTN0, fPN0, fLiqMedium, fRho1}));
        HideIfMinus(AsSpan({fZ1, fZn, fRhoNRiM, fM, fRi, fSg, fRhoN}));
    } else {
        // What remains is flow at operating conditions: a liquid without lmLiquidStd, a gas with
        // another medium setting, or a phase that is neither. No reference state is needed, so its
        // temperature and pressure disappear.
        HideIfMinus(AsSpan({fTN0, fPN0, fZ1, fZn, fLiqMedium}));
        // Within this remainder the gas characteristics depend on the phase alone. A gas with
        // another medium setting therefore shows fRi, fM, fSg and fRhoN together with fRho1, while
        // a liquid shows just fRho1 out of these.
        if (liquid)
            HideIfMinus(AsSpan({fRhoNRiM, fM, fRi, fSg, fRhoN}));
        else
            ShowIfMinus(AsSpan({fRhoNRiM, fM, fRi, fSg, fRhoN}));
        ShowIfMinus(AsSpan({fRho1}));
    }
}

// Passes the isentropic exponent on for a warning check against 1 and 2. Air with about 1.4 lies
// inside these bounds. Liquids are left out, in line with ApplyViewRules, which does not request
// the exponent for them, and so are external substances.
void TCustomMCMSubstances::CheckKappaBounds() {
    if (UsesOwnData() && SwitchIndex(fPhase) != phLiquid)
        CheckWarningBounds(AsSpan({fKappa1}), 1.0L, 2.0L);
}

// Runs one calculation of the inlet state. DoBeforeCalculate stands outside TryFinally, so an
// exception thrown by it leaves the method without DoAfterCalculate being reached; the closing
// step belongs to an opening step that succeeded.
void TCustomMCMSubstances::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // The view rules use the switch positions as they are before the calculation. If the
            // calculation moves a switch such as fPhase, this visibility catches up on the next
            // run.
            ApplyViewRules();
            TMainCalcModule::Calculate();
            // Comes after the calculation so that the check sees the new exponent, and also the
            // phase as the calculation left it. Placed earlier it would judge the values of the
            // previous run.
            CheckKappaBounds();
        },
        [&] { DoAfterCalculate(); });
}

// Discards entries through the base class and then marks the three fixed switches as database
// values again. The base call comes first so that the state set here is the last one written.
void TCustomMCMSubstances::Storno() {
    TMainCalcModule::Storno();
    // A braced list in a range-based for needs elements of one type. The three pointers are all
    // list switches and are converted to TCalcItem only in the loop variable; an item of another
    // class could not simply be added.
    for (TCalcItem* item : {fSubstanceType, fDisplayPhase, fCalculatedPhase})
        item->SetInputState(isDataBase);
}

// Decides which of the two viscosities and their type switch are shown. For a liquid the type
// switch picks one of them; for any other phase both are hidden and the switch appears only if one
// of them is overruled.
void TCustomMCMSubstances::CheckViscosity() {
    // The flag is written on every call, with false as well as true, so it follows the overrule
    // state and drops again as soon as an overrule is taken back. It has to be set before the test
    // near the end of this method, which reads it.
    fEta1->SetShowAlways(fEta1->GetOverruled());
    fNy1->SetShowAlways(fNy1->GetOverruled());
    // This goes by the calculated phase, whereas ApplyViewRules goes by fPhase. The two are
    // separate switches, so the viscosity items can follow a different phase than the rest of the
    // form.
    if (SwitchIndex(fCalculatedPhase) == cpLiquid) {
        ShowIfMinus(AsSpan({fViscosityType}));
        // Without a dynamic viscosity the user has to be able to enter either kind, so both values
        // are requested along with the type switch, whatever its position is. The early return
        // keeps the selection below from hiding one of them.
        if (MathUtil::IsNA(fEta1->GetValue())) {
            ShowIfMinus(AsSpan({fEta1, fNy1, fViscosityType}));
            return;
        }
        // With a value present one kind is enough. For vtDynamic fEta1 is requested and fNy1
        // hidden, for vtKinematic the reverse; any other position leaves the pair as it is.
        const int32_t type = SwitchIndex(fViscosityType);
        if (type == vtDynamic) {
            ShowIfMinus(AsSpan({fEta1}));
            HideIfMinus(AsSpan({fNy1}));
        } else if (type == vtKinematic) {
            ShowIfMinus(AsSpan({fNy1}));
            HideIfMinus(AsSpan({fEta1}));
        }
        return;
    }
    // Outside the liquid phase the type switch is of use only next to a viscosity that was
    // overruled. Example: a gas with fNy1 overruled keeps the switch, and once that overrule is
    // removed the next call hides it.
    if (fEta1->GetShowAlways() || fNy1->GetShowAlways())
        ShowIfMinus(AsSpan({fViscosityType}));
    else
        HideIfMinus(AsSpan({fViscosityType}));
    HideIfMinus(AsSpan({fEta1, fNy1}));
}

// ---- substance document's main module ---------------------------------------------------

TMCMSubstances::TMCMSubstances(QObject* AOwner) : TCustomMCMSubstances(AOwner) {
    // Stands in the concrete class and not in the base constructor, because there the items of a
    // derived class would not exist yet. TMCM3Substances calls it in its own constructor for the
    // same reason.
    BuildParameterList();
}

// Wraps the base calculation in a further before and after pair and then decides which enthalpy
// and entropy results are utilized. The base method brings its own pair, so the two hooks run
// nested on the same object and have to allow for that.
void TMCMSubstances::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // Must come first: the flags below depend on the displayed phase, which has to be the
            // one belonging to this run, and they should be the last word after whatever the base
            // calculation does with these items.
            TCustomMCMSubstances::Calculate();
            const int32_t type = SwitchIndex(fSubstanceType);
            // The range test protects the cast through short-circuit evaluation, so
            // IsStandardSubstance is reached only with a valid enumerator. An unknown type counts
            // as not standard.
            const bool standard = type >= 0 &&
                                  type < int32_t(BasicDecl::cEnumCount<teSubstanceType>) &&
                                  BasicProc::IsStandardSubstance(teSubstanceType(type));
            fS1->SetUtilized(true);
            fH1->SetUtilized(true);
            // The enthalpy difference between vapour and liquid is utilized for a standard
            // substance only while the displayed phase is cpSaturated. For other types, including
            // an unknown one, it is utilized in every phase.
            fDhv->SetUtilized(!standard || SwitchIndex(fDisplayPhase) == cpSaturated);
        },
        [&] { DoAfterCalculate(); });
}

// ---- three operating points -------------------------------------------------------------

namespace CustomMCMSubstances {

namespace {

// A point's item is captioned like the inlet item of its base name, its
// short caption carrying the point's suffix.
void PointCaptions(TCalcItem* Item, const TCalcItem* Source, const char16_t* Suffix) {
    // Reads the captions of the source at the moment of the call, so the inlet item must exist and
    // already have its captions. The long caption is the same for all points. The short one tells
    // them apart: from "t1" the item fT1Ap2 gets "t1" followed by the translated suffix cOP2.
    Item->SetCaption(Source->GetCaption());
    Item->SetShortCaption(Source->GetShortCaption() + Rtl::Translate(QString::fromUtf16(Suffix)));
}

} // namespace

// Adds three further operating points to the inlet state, called Ap2, Ap3 and ApX. The base
// constructor has finished by now, so its items can serve as caption sources. The points are
// written out one after the other with the same sequence of items, and a change to one usually has
// to be repeated in the other two. They have no counterparts for heat conductivity, surface
// tension or heat capacities.
TCustomMCM3Substances::TCustomMCM3Substances(QObject* AOwner) : TCustomMCMSubstances(AOwner) {
    fCalculatedPhaseAp2 = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fCalculatedPhaseAp2, BasicDecl::cCalculatedPhase);
    // The calculated phase of each point gets the same treatment as fCalculatedPhase: a database
    // value, not modifiable, marked as used. Storno in the base class names only the inlet switch,
    // so these settings are made once, here.
    fCalculatedPhaseAp2->SetInputState(isDataBase);
    fCalculatedPhaseAp2->SetCanBeModified(false);
    fCalculatedPhaseAp2->SetIsUsed(true);
    // Takes the captions over from the inlet switch itself, so the points follow it if its
    // captions are changed in the base constructor.
    fCalculatedPhaseAp2->AssignCaptions(fCalculatedPhase);
    fCalculatedPhaseAp3 = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fCalculatedPhaseAp3, BasicDecl::cCalculatedPhase);
    fCalculatedPhaseAp3->SetInputState(isDataBase);
    fCalculatedPhaseAp3->SetCanBeModified(false);
    fCalculatedPhaseAp3->SetIsUsed(true);
    fCalculatedPhaseAp3->AssignCaptions(fCalculatedPhase);
    fCalculatedPhaseApX = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fCalculatedPhaseApX, BasicDecl::cCalculatedPhase);
    fCalculatedPhaseApX->SetInputState(isDataBase);
    fCalculatedPhaseApX->SetCanBeModified(false);
    fCalculatedPhaseApX->SetIsUsed(true);
    fCalculatedPhaseApX->AssignCaptions(fCalculatedPhase);
    // These switches state which of the additional points take part. The third one, for ApX, is
    // captioned as an internal operating point, unlike the other two, which are captioned as known
    // points.
    fUse3rdOp = new TCalcSwitch(this);
    fUse3rdOp->SetCaption(QStringLiteral(u"Dritter Betriebspunkt bekannt"));
    fUse2ndOp = new TCalcSwitch(this);
    fUse2ndOp->SetCaption(QStringLiteral(u"Zweiter Betriebspunkt bekannt"));
    fUseXthOp = new TCalcSwitch(this);
    fUseXthOp->SetCaption(QStringLiteral(u"Interner Betriebspunkt aktiv"));
    // From here on each item is created and then captioned at once from its inlet counterpart. The
    // quantity has to match that of the counterpart, since the copied caption describes the same
    // physical value.
    fT1Ap2 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fT1Ap2, fT1, BasicDecl::cOP2);
    fP1Ap2 = new TInputParameter(this, qPressureBar);
    PointCaptions(fP1Ap2, fP1, BasicDecl::cOP2);
    fKappa1Ap2 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fKappa1Ap2, fKappa1, BasicDecl::cOP2);
    fRho1Ap2 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRho1Ap2, fRho1, BasicDecl::cOP2);
    fRhoVAp2 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRhoVAp2, fRhoV, BasicDecl::cOP2);
    frhoVpAp2 = new TOverruleParameter(this, qDensity);
    PointCaptions(frhoVpAp2, frhoVp, BasicDecl::cOP2);
    fRhoLAp2 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRhoLAp2, fRhoL, BasicDecl::cOP2);
    fV1Ap2 = new TOverruleParameter(this, qSpecificVolume);
    PointCaptions(fV1Ap2, fV1, BasicDecl::cOP2);
    // PointCaptions transfers captions only. Detail level, overrule permission and utilization do
    // not come along and need their own call for each item of each point.
    fV1Ap2->SetDetailLevel(dlHigh);
    fZ1Ap2 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fZ1Ap2, fZ1, BasicDecl::cOP2);
    fZ1Ap2->SetDetailLevel(dlHigh);
    fPv1Ap2 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPv1Ap2, fPv1, BasicDecl::cOP2);
    fPv1Ap2->SetDetailLevel(dlHigh);
    fPl1Ap2 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPl1Ap2, fPl1, BasicDecl::cOP2);
    fPl1Ap2->SetDetailLevel(dlHigh);
    fTv1Ap2 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTv1Ap2, fTv1, BasicDecl::cOP2);
    fTv1Ap2->SetDetailLevel(dlHigh);
    fTl1Ap2 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTl1Ap2, fTl1, BasicDecl::cOP2);
    fTl1Ap2->SetDetailLevel(dlHigh);
    fEta1Ap2 = new TOverruleParameter(this, qDynamicViscosity);
    PointCaptions(fEta1Ap2, fEta1, BasicDecl::cOP2);
    fNy1Ap2 = new TOverruleParameter(this, qKinematicViscosity);
    PointCaptions(fNy1Ap2, fNy1, BasicDecl::cOP2);
    fH1Ap2 = new TOverruleParameter(this, qEnthalpy);
    PointCaptions(fH1Ap2, fH1, BasicDecl::cOP2);
    fs1Ap2 = new TOverruleParameter(this, qEntropy);
    PointCaptions(fs1Ap2, fS1, BasicDecl::cOP2);
    // The sound velocity of a point is a TModifyParameter, while the inlet item fCf is a
    // TOverruleParameter. This holds for all three points, so code that treats inlet and point
    // alike cannot assume a common class beyond their shared base.
    fCfAp2 = new TModifyParameter(this, qVelocity);
    PointCaptions(fCfAp2, fCf, BasicDecl::cOP2);
    fCfAp2->SetDetailLevel(dlHigh);
    fCStarAp2 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fCStarAp2, fCStar, BasicDecl::cOP2);
    fCStarAp2->SetDetailLevel(dlHigh);
    ftStarAp2 = new TOutputParameter(this, qTemperature);
    PointCaptions(ftStarAp2, ftStar, BasicDecl::cOP2);
    ftStarAp2->SetDetailLevel(dlHigh);
    fpStarAp2 = new TOutputParameter(this, qPressureBar);
    PointCaptions(fpStarAp2, fpStar, BasicDecl::cOP2);
    fpStarAp2->SetDetailLevel(dlHigh);
    fcfStarAp2 = new TOutputParameter(this, qVelocity);
    PointCaptions(fcfStarAp2, fcfStar, BasicDecl::cOP2);
    fcfStarAp2->SetDetailLevel(dlHigh);
    frhoStarAp2 = new TOverruleParameter(this, qDensity);
    PointCaptions(frhoStarAp2, frhoStar, BasicDecl::cOP2);
    frhoStarAp2->SetDetailLevel(dlHigh);
    fPvW1Ap2 = new TOutputParameter(this, qPressureBar);
    PointCaptions(fPvW1Ap2, fPvW1, BasicDecl::cOP2);
    fPvW1Ap2->SetDetailLevel(dlHigh);
    fxMv1Ap2 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxMv1Ap2, fxMv1, BasicDecl::cOP2);
    fxMv1Ap2->SetCanBeOverruled(false);
    fxVv1Ap2 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxVv1Ap2, fxVv1, BasicDecl::cOP2);
    fxVv1Ap2->SetCanBeOverruled(false);
    // The two extra arguments are the same as for fPhiRel at the inlet and are repeated for each
    // point. They have to be changed together, otherwise the points would treat the same quantity
    // differently.
    fPhiRelAp2 = new TOverruleParameter(this, qPortion, 100000, 0);
    PointCaptions(fPhiRelAp2, fPhiRel, BasicDecl::cOP2);
    fPhiRelAp2->SetCanBeOverruled(false);
    fxConcAp2 = new TInputParameter(this, qPortion);
    PointCaptions(fxConcAp2, fxConc, BasicDecl::cOP2);
    fxConcAp2->SetCanBeOverruled(false);
    fxConcAp2->SetUtilized(false);
    // The second block, for Ap3, repeats the one above with the suffix cOP3. Source items are
    // still the inlet ones and not those of Ap2; taking the latter would stack two suffixes in the
    // short caption.
    fT1Ap3 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fT1Ap3, fT1, BasicDecl::cOP3);
    fP1Ap3 = new TInputParameter(this, qPressureBar);
    PointCaptions(fP1Ap3, fP1, BasicDecl::cOP3);
    fKappa1Ap3 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fKappa1Ap3, fKappa1, BasicDecl::cOP3);
    fRho1Ap3 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRho1Ap3, fRho1, BasicDecl::cOP3);
    fRhoVAp3 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRhoVAp3, fRhoV, BasicDecl::cOP3);
    frhoVpAp3 = new TOverruleParameter(this, qDensity);
    PointCaptions(frhoVpAp3, frhoVp, BasicDecl::cOP3);
    fRhoLAp3 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRhoLAp3, fRhoL, BasicDecl::cOP3);
    fV1Ap3 = new TOverruleParameter(this, qSpecificVolume);
    PointCaptions(fV1Ap3, fV1, BasicDecl::cOP3);
    fV1Ap3->SetDetailLevel(dlHigh);
    fZ1Ap3 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fZ1Ap3, fZ1, BasicDecl::cOP3);
    fZ1Ap3->SetDetailLevel(dlHigh);
    fPv1Ap3 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPv1Ap3, fPv1, BasicDecl::cOP3);
    fPv1Ap3->SetDetailLevel(dlHigh);
    fPl1Ap3 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPl1Ap3, fPl1, BasicDecl::cOP3);
    fPl1Ap3->SetDetailLevel(dlHigh);
    fTv1Ap3 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTv1Ap3, fTv1, BasicDecl::cOP3);
    fTv1Ap3->SetDetailLevel(dlHigh);
    fTl1Ap3 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTl1Ap3, fTl1, BasicDecl::cOP3);
    fTl1Ap3->SetDetailLevel(dlHigh);
    fEta1Ap3 = new TOverruleParameter(this, qDynamicViscosity);
    PointCaptions(fEta1Ap3, fEta1, BasicDecl::cOP3);
    fNy1Ap3 = new TOverruleParameter(this, qKinematicViscosity);
    PointCaptions(fNy1Ap3, fNy1, BasicDecl::cOP3);
    fH1Ap3 = new TOverruleParameter(this, qEnthalpy);
    PointCaptions(fH1Ap3, fH1, BasicDecl::cOP3);
    fs1Ap3 = new TOverruleParameter(this, qEntropy);
    PointCaptions(fs1Ap3, fS1, BasicDecl::cOP3);
    fCfAp3 = new TModifyParameter(this, qVelocity);
    PointCaptions(fCfAp3, fCf, BasicDecl::cOP3);
    fCfAp3->SetDetailLevel(dlHigh);
    fCStarAp3 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fCStarAp3, fCStar, BasicDecl::cOP3);
    fCStarAp3->SetDetailLevel(dlHigh);
    ftStarAp3 = new TOutputParameter(this, qTemperature);
    PointCaptions(ftStarAp3, ftStar, BasicDecl::cOP3);
    ftStarAp3->SetDetailLevel(dlHigh);
    fpStarAp3 = new TOutputParameter(this, qPressureBar);
    PointCaptions(fpStarAp3, fpStar, BasicDecl::cOP3);
    fpStarAp3->SetDetailLevel(dlHigh);
    fcfStarAp3 = new TOutputParameter(this, qVelocity);
    PointCaptions(fcfStarAp3, fcfStar, BasicDecl::cOP3);
    fcfStarAp3->SetDetailLevel(dlHigh);
    frhoStarAp3 = new TOverruleParameter(this, qDensity);
    PointCaptions(frhoStarAp3, frhoStar, BasicDecl::cOP3);
    frhoStarAp3->SetDetailLevel(dlHigh);
    fPvW1Ap3 = new TOutputParameter(this, qPressureBar);
    PointCaptions(fPvW1Ap3, fPvW1, BasicDecl::cOP3);
    fPvW1Ap3->SetDetailLevel(dlHigh);
    fxMv1Ap3 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxMv1Ap3, fxMv1, BasicDecl::cOP3);
    fxMv1Ap3->SetCanBeOverruled(false);
    fxVv1Ap3 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxVv1Ap3, fxVv1, BasicDecl::cOP3);
    fxVv1Ap3->SetCanBeOverruled(false);
    fPhiRelAp3 = new TOverruleParameter(this, qPortion, 100000, 0);
    PointCaptions(fPhiRelAp3, fPhiRel, BasicDecl::cOP3);
    fPhiRelAp3->SetCanBeOverruled(false);
    fxConcAp3 = new TInputParameter(this, qPortion);
    PointCaptions(fxConcAp3, fxConc, BasicDecl::cOP3);
    fxConcAp3->SetCanBeOverruled(false);
    fxConcAp3->SetUtilized(false);
    // The third block, for ApX, uses the suffix cOPX and again takes its captions from the inlet
    // items.
    fT1ApX = new TOverruleParameter(this, qTemperature);
    PointCaptions(fT1ApX, fT1, BasicDecl::cOPX);
    fP1ApX = new TInputParameter(this, qPressureBar);
    PointCaptions(fP1ApX, fP1, BasicDecl::cOPX);
    fKappa1ApX = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fKappa1ApX, fKappa1, BasicDecl::cOPX);
    fRho1ApX = new TOverruleParameter(this, qDensity);
    PointCaptions(fRho1ApX, fRho1, BasicDecl::cOPX);
    fRhoVApX = new TOverruleParameter(this, qDensity);
    PointCaptions(fRhoVApX, fRhoV, BasicDecl::cOPX);
    frhoVpApX = new TOverruleParameter(this, qDensity);
    PointCaptions(frhoVpApX, frhoVp, BasicDecl::cOPX);
    fRhoLApX = new TOverruleParameter(this, qDensity);
    PointCaptions(fRhoLApX, fRhoL, BasicDecl::cOPX);
    fV1ApX = new TOverruleParameter(this, qSpecificVolume);
    PointCaptions(fV1ApX, fV1, BasicDecl::cOPX);
    fV1ApX->SetDetailLevel(dlHigh);
    fZ1ApX = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fZ1ApX, fZ1, BasicDecl::cOPX);
    fZ1ApX->SetDetailLevel(dlHigh);
    fPv1ApX = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPv1ApX, fPv1, BasicDecl::cOPX);
    fPv1ApX->SetDetailLevel(dlHigh);
    fPl1ApX = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPl1ApX, fPl1, BasicDecl::cOPX);
    fPl1ApX->SetDetailLevel(dlHigh);
    fTv1ApX = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTv1ApX, fTv1, BasicDecl::cOPX);
    fTv1ApX->SetDetailLevel(dlHigh);
    fTl1ApX = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTl1ApX, fTl1, BasicDecl::cOPX);
    fTl1ApX->SetDetailLevel(dlHigh);
    fEta1ApX = new TOverruleParameter(this, qDynamicViscosity);
    PointCaptions(fEta1ApX, fEta1, BasicDecl::cOPX);
    fNy1ApX = new TOverruleParameter(this, qKinematicViscosity);
    PointCaptions(fNy1ApX, fNy1, BasicDecl::cOPX);
    fH1ApX = new TOverruleParameter(this, qEnthalpy);
    PointCaptions(fH1ApX, fH1, BasicDecl::cOPX);
    fs1ApX = new TOverruleParameter(this, qEntropy);
    PointCaptions(fs1ApX, fS1, BasicDecl::cOPX);
    fCfApX = new TModifyParameter(this, qVelocity);
    PointCaptions(fCfApX, fCf, BasicDecl::cOPX);
    fCfApX->SetDetailLevel(dlHigh);
    fCStarApX = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fCStarApX, fCStar, BasicDecl::cOPX);
    fCStarApX->SetDetailLevel(dlHigh);
    ftStarApX = new TOutputParameter(this, qTemperature);
    PointCaptions(ftStarApX, ftStar, BasicDecl::cOPX);
    ftStarApX->SetDetailLevel(dlHigh);
    fpStarApX = new TOutputParameter(this, qPressureBar);
    PointCaptions(fpStarApX, fpStar, BasicDecl::cOPX);
    fpStarApX->SetDetailLevel(dlHigh);
    fcfStarApX = new TOutputParameter(this, qVelocity);
    PointCaptions(fcfStarApX, fcfStar, BasicDecl::cOPX);
    fcfStarApX->SetDetailLevel(dlHigh);
    frhoStarApX = new TOverruleParameter(this, qDensity);
    PointCaptions(frhoStarApX, frhoStar, BasicDecl::cOPX);
    frhoStarApX->SetDetailLevel(dlHigh);
    fPvW1ApX = new TOutputParameter(this, qPressureBar);
    PointCaptions(fPvW1ApX, fPvW1, BasicDecl::cOPX);
    fPvW1ApX->SetDetailLevel(dlHigh);
    fxMv1ApX = new TOverruleParameter(this, qPortion);
    PointCaptions(fxMv1ApX, fxMv1, BasicDecl::cOPX);
    fxMv1ApX->SetCanBeOverruled(false);
    fxVv1ApX = new TOverruleParameter(this, qPortion);
    PointCaptions(fxVv1ApX, fxVv1, BasicDecl::cOPX);
    fxVv1ApX->SetCanBeOverruled(false);
    fPhiRelApX = new TOverruleParameter(this, qPortion, 100000, 0);
    PointCaptions(fPhiRelApX, fPhiRel, BasicDecl::cOPX);
    fPhiRelApX->SetCanBeOverruled(false);
    fxConcApX = new TInputParameter(this, qPortion);
    PointCaptions(fxConcApX, fxConc, BasicDecl::cOPX);
    fxConcApX->SetCanBeOverruled(false);
    // Two integer counters for the points as a whole. They have no inlet counterpart, so no
    // caption is copied for them.
    fNoOfEnteredOps = new TOutputParameter(this, qInteger);
    fNoOfValidOps = new TOutputParameter(this, qInteger);
}

TCustomMCM3Substances::~TCustomMCM3Substances() = default;

// Sets the visibility of the point items in the same way as ApplyViewRules does for the inlet,
// then hands over to the base calculation. The two rule sets have to stay in step, or a quantity
// would be shown for one point and missing for another.
void TCustomMCM3Substances::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const bool liquid = SwitchIndex(fPhase) == phLiquid;
            // Each list is a named variable, which keeps the array behind it alive until the end
            // of this lambda. That is why the same list can be passed to AsSpan in several
            // branches.
            const TItems pressures = {fPv1Ap2, fPv1Ap3, fPv1ApX, fPl1Ap2, fPl1Ap3, fPl1ApX};
            const TItems kappas = {fKappa1Ap2, fKappa1Ap3, fKappa1ApX};
            const TItems densities = {fRho1Ap2, fRho1Ap3, fRho1ApX};
            // For an external substance the densities are requested in every phase and the
            // compressibility factors are not touched, as for the inlet.
            if (!UsesOwnData()) {
                ShowIfMinus(AsSpan(densities));
                if (liquid) {
                    ShowIfMinus(AsSpan(pressures));
                } else {
                    ShowIfMinus(AsSpan(kappas));
                    HideIfMinus(AsSpan(pressures));
                }
            } else {
                // The phase decides on saturation pressures and isentropic exponents exactly as in
                // the external case above. In the liquid phase the exponents are left as they are
                // and not hidden.
                if (liquid) {
                    ShowIfMinus(AsSpan(pressures));
                } else {
                    HideIfMinus(AsSpan(pressures));
                    ShowIfMinus(AsSpan(kappas));
                }
                const int32_t gasMedium = SwitchIndex(fGasMedium);
                const TItems compressibilities = {fZ1Ap2, fZ1Ap3, fZ1ApX};
                // Traced for phGas with gmGas: the factors Z1 of the points are requested and
                // their densities hidden, matching fZ1 and fRho1 at the inlet. The liquid medium
                // switch needs no test here, because both remaining inlet branches hide fZ1 and
                // request fRho1, which the else part does for the points.
                if (SwitchIndex(fPhase) == phGas &&
                    (gasMedium == gmGas || gasMedium == gmGasMoist)) {
                    ShowIfMinus(AsSpan(compressibilities));
                    HideIfMinus(AsSpan(densities));
                } else {
                    HideIfMinus(AsSpan(compressibilities));
                    ShowIfMinus(AsSpan(densities));
                }
            }
            // Applies the inlet rules and performs the calculation. It opens its own before and
            // after pair inside the one of this method, so the outer DoAfterCalculate runs last.
            TCustomMCMSubstances::Calculate();
        },
        [&] { DoAfterCalculate(); });
}

// Extends the check of the inlet exponent to the three points, with the same condition and the
// same bounds of 1 and 2. Both have to be changed together with the base method. The points are
// passed on whether or not they are switched on as operating points.
void TCustomMCM3Substances::CheckKappaBounds() {
    TCustomMCMSubstances::CheckKappaBounds();
    if (UsesOwnData() && SwitchIndex(fPhase) != phLiquid)
        CheckWarningBounds(AsSpan({fKappa1Ap2, fKappa1Ap3, fKappa1ApX}), 1.0L, 2.0L);
}

} // namespace CustomMCMSubstances

// The concrete three-point module. By the time this body runs, the items of the inlet and of the
// additional points have been created by the two base constructors.
TMCM3Substances::TMCM3Substances(QObject* AOwner)
    : CustomMCMSubstances::TCustomMCM3Substances(AOwner) {
    BuildParameterList();
    // Requests the inlet results as a starting state, including both viscosities and the
    // saturation values. The rules applied during a calculation refine this: in a phase other than
    // liquid, for instance, ApplyViewRules hides fPv1 and fPl1 again.
    ShowIfMinus(AsSpan({fPv1, fPl1,   fTv1,   fTl1,   fRho1,   fEta1,    fNy1,     fViscosityType,
                        fCf,  fCStar, ftStar, fpStar, fcfStar, frhoStar, fLambda1, fSigma1,
                        fEf,  fCp1,   fS1,    fH1,    fdHvT,   fdHvp,    fKappa1}));
}

// Adds nothing to the calculation except a further enclosing before and after pair. With the two
// base classes, one run passes through at least three such pairs on this object, opened from the
// outside in and closed in reverse order.
void TMCM3Substances::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CustomMCMSubstances::TCustomMCM3Substances::Calculate(); },
                             [&] { DoAfterCalculate(); });
}

// The qualified call goes directly to the version in TCalcModule. An override of CalcEvent in a
// class between the two would not run for this module, which matters when event handling is added
// to one of the base classes.
void TMCM3Substances::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
}
