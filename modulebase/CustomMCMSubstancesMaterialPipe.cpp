#include "modulebase/CustomMCMSubstancesMaterialPipe.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/CustomSCMSubstancesMaterialPipe.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modulebase/uPressureRating.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace {

using TItems = std::initializer_list<TCalcItem*>;

void SetDetailLevels(TItems Items, TEDetailLevel Level) {
    for (TCalcItem* item : Items)
        if (item) item->SetDetailLevel(Level);
}

// A point's item is captioned like the inlet item of its base name, its
// short caption carrying the point's suffix.
void PointCaptions(TCalcItem* Item, const TCalcItem* Source, const char16_t* Suffix) {
    Item->SetCaption(Source->GetCaption());
    Item->SetShortCaption(Source->GetShortCaption() + Rtl::Translate(QString::fromUtf16(Suffix)));
}

} // namespace

// ---- pipe and material items ------------------------------------------------------------

TCustomMCMSubstancesMaterialPipe::TCustomMCMSubstancesMaterialPipe(QObject* AOwner)
    : TCustomMCMSubstances(AOwner) {
    fNormInput = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fNormInput, BasicDecl::cMatNorm);
    fNormInput->SetCaption(QStringLiteral(u"Berechnungsgrundlage"));
    fMaterial = new TDataMultiSwitch(this);
    fMaterial->SetCaption(QStringLiteral(u"Werkstoffnummer"));
    fExpansionClass = new TDataMultiSwitch(this);
    fExpansionClass->SetCaption(QStringLiteral(u"Werkstoffgruppe"));
    fMaterialClass = new TDataMultiSwitch(this);
    fMaterialClass->SetCaption(QStringLiteral(u"Werkstoff"));
    fCondition = new TDataListSwitch(this);
    fCondition->SetCaption(QStringLiteral(u"Beschaffenheit"));
    fEN13480No = new TMatDataMultiSwitch(this);
    fEN13480No->SetCaption(QStringLiteral(u"Werkstoffnummer"));
    fEN13480Name = new TDataMultiSwitch(this);
    fEN13480Name->SetCaption(QStringLiteral(u"Werkstoffkurzname"));
    fhz = new TInputParameter(this, qTimeH);
    fhz->SetCaption(QStringLiteral(u"Zeit fuer Zeitstandfestigkeit"));
    fhz->SetShortCaption(QStringLiteral(u"T"));
    fAlin = new TModifyParameter(this, qNoUnit);
    fBlin = new TModifyParameter(this, qNoUnit);
    fK = new TModifyParameter(this, qLengthMM);
    fK->SetCaption(QStringLiteral(u"Rohrrauhigkeit"));
    fK->SetShortCaption(QStringLiteral(u"k"));
    fSChar = new TModifyParameter(this, qModulusOfElasticity);
    fSChar->SetCaption(QStringLiteral(u"Festigkeitskennwert"));
    fSChar->SetShortCaption(QStringLiteral(u"K"));
    fRp02 = new TModifyParameter(this, qModulusOfElasticity);
    fRp02->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze"));
    fRp02->SetShortCaption(QStringLiteral(u"Rp0.2"));
    fRp10 = new TModifyParameter(this, qModulusOfElasticity);
    fRp10->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze"));
    fRp10->SetShortCaption(QStringLiteral(u"Rp1.0"));
    fSrTt = new TModifyParameter(this, qModulusOfElasticity);
    fSrTt->SetCaption(QStringLiteral(u"Zeitstandfestigkeit"));
    fSrTt->SetShortCaption(QStringLiteral(u"SRTt"));
    fRM = new TModifyParameter(this, qModulusOfElasticity);
    fRM->SetCaption(QStringLiteral(u"Mindestzugfestigkeit"));
    fRM->SetShortCaption(QStringLiteral(u"Rm"));
    fRp02_20 = new TModifyParameter(this, qModulusOfElasticity);
    fRp02_20->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze (20°C)"));
    fRp02_20->SetShortCaption(QStringLiteral(u"Rp0.2,20"));
    fRp10_20 = new TModifyParameter(this, qModulusOfElasticity);
    fRp10_20->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze (20°C)"));
    fRp10_20->SetShortCaption(QStringLiteral(u"Rp1.0,20"));
    fRm_20 = new TModifyParameter(this, qModulusOfElasticity);
    fRm_20->SetCaption(QStringLiteral(u"Zugfestigkeit (20°C)"));
    fRm_20->SetShortCaption(QStringLiteral(u"Rm,20"));
    fSrTt_20 = new TModifyParameter(this, qModulusOfElasticity);
    fSrTt_20->SetCaption(QStringLiteral(u"Zeitstandfestigkeit (20°C)"));
    fSrTt_20->SetShortCaption(QStringLiteral(u"SRTt,20"));
    fEM = new TModifyParameter(this, qModulusOfElasticity);
    fEM->SetCaption(QStringLiteral(u"Elastizitaetsmodul der Rohrleitung"));
    fEM->SetShortCaption(QStringLiteral(u"EP"));
    fAlpha = new TModifyParameter(this, qExpansionCoefficient);
    fAlpha->SetCaption(QStringLiteral(u"Linearer Ausdehnungskoeffizient"));
    fAlpha->SetShortCaption(QStringLiteral(u"αlin"));
    fLambdaM = new TModifyParameter(this, qHeatConductivity);
    fLambdaM->SetCaption(QStringLiteral(u"Waermeleitfaehigkeit"));
    fLambdaM->SetShortCaption(QStringLiteral(u"λP"));
    fCPM = new TModifyParameter(this, qHeatCapacity);
    fCPM->SetCaption(QStringLiteral(u"Spezifische Waermekapazitaet"));
    fCPM->SetShortCaption(QStringLiteral(u"cpP"));
    fRhoM = new TModifyParameter(this, qDensity);
    fRhoM->SetCaption(QStringLiteral(u"Dichte der Rohrleitung"));
    fRhoM->SetShortCaption(QStringLiteral(u"ϱP"));
    fCM = new TModifyParameter(this, qVelocity);
    fCM->SetCaption(QStringLiteral(u"Schallgeschwindigkeit im Rohrmaterial"));
    fCM->SetShortCaption(QStringLiteral(u"cP"));
    fA = new TModifyParameter(this, qPortion);
    fA->SetCaption(QStringLiteral(u"Bruchdehnung"));
    fA->SetShortCaption(QStringLiteral(u"A"));
    ftMatMax = new TModifyParameter(this, qTemperature);
    ftMatMax->SetCaption(QStringLiteral(u"Maximale Einsatztemperatur"));
    ftMatMax->SetShortCaption(QStringLiteral(u"t,max"));
    ftMatMin = new TModifyParameter(this, qTemperature);
    ftMatMin->SetCaption(QStringLiteral(u"Minimale Einsatztemperatur"));
    ftMatMin->SetShortCaption(QStringLiteral(u"t,min"));
    fPNValue = new TModifyParameter(this, qPressureBar);
    fPNValue->SetDetailLevel(dlHigh);
    fPNValue->SetCaption(QStringLiteral(u"Nenndruckwert"));
    fPNValue->SetShortCaption(QStringLiteral(u"PN"));
    fPNClass = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fPNClass, uPressureRating::cStdClasses);
    fPNClass->SetCaption(QStringLiteral(u"Nenndruckstufe"));
    fPNClass->SetShortCaption(QStringLiteral(u"class"));
    fpMaxPN = new TModifyParameter(this, qPressureBar);
    fpMaxPN->SetCaption(QStringLiteral(u"Maximaler Betriebsdruck"));
    fpMaxPN->SetShortCaption(QStringLiteral(u"p,max"));
    fEnterDi = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fEnterDi, BasicDecl::CEnterDi);
    fEnterDi->SetCaption(QStringLiteral(u"Eingabe"));
    fEnterDi->SetShortCaption(QStringLiteral(u"DN,PN,Do,tp,Di"));
    fPipeClass = new TPipeClassSwitch(this);
    fPipeClass->SetCaption(QStringLiteral(u"Rohrklasse"));
    fDN = new TDataListSwitch(this);
    fDN->SetShortCaption(QStringLiteral(u"DN"));
    fPN = new TDataListSwitch(this);
    fPN->SetCaption(QStringLiteral(u"Nenndruckstufe"));
    fPN->SetShortCaption(QStringLiteral(u"PN"));
    fCheckP1 = new TCalcSwitch(this);
    fNoPNFilter = new TCalcSwitch(this);
    fDaP = new TModifyParameter(this, qNominalDiameter);
    fDaP->SetDetailLevel(dlHigh);
    fDaP->SetCaption(QStringLiteral(u"Rohraussendurchmesser"));
    fDaP->SetShortCaption(QStringLiteral(u"Do"));
    ftp = new TModifyParameter(this, qNominalDiameter);
    ftp->SetDetailLevel(dlHigh);
    ftp->SetCaption(QStringLiteral(u"Rohrwandstaerke"));
    ftp->SetShortCaption(QStringLiteral(u"tP"));
    fDiP = new TInputParameter(this, qNominalDiameter);
    fDiP->SetDetailLevel(dlHigh);
    fDiP->SetCaption(QStringLiteral(u"Rohrinnendurchmesser (20°C)"));
    fDiP->SetShortCaption(QStringLiteral(u"Di"));
    fDNV = new TModifyParameter(this, qNominalDiameter);
}

TCustomMCMSubstancesMaterialPipe::~TCustomMCMSubstancesMaterialPipe() = default;

void TCustomMCMSubstancesMaterialPipe::UpdatePipeCaptions() {
    CompCalcLink::SetPipeCaptions(fDN, fPN, fPipeClass, QString(), QString());
}

void TCustomMCMSubstancesMaterialPipe::DoAfterTranslate() {
    TCustomMCMSubstances::DoAfterTranslate();
    UpdatePipeCaptions();
}

void TCustomMCMSubstancesMaterialPipe::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
    if (Event != ceValueFieldChange || !Info || Info != fPipeClass) return;
    UpdatePipeCaptions();
    if (fEnterDi->GetSwitchStatus() != edDnAndPn) return;
    const int32_t unit = fPipeClass->GetStandardId() == pcANSI ? 1 : 0;
    for (TCalcParameter* p :
         {static_cast<TCalcParameter*>(fDaP), static_cast<TCalcParameter*>(fDiP),
          static_cast<TCalcParameter*>(ftp)})
        p->SetCalcUnitNo(unit);
}

void TCustomMCMSubstancesMaterialPipe::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            if (fEnterDi->GetDetailLevel() == dlLow && fEnterDi->GetSwitchStatus() == edDi) {
                SetDetailLevels({fPipeClass, fDN, fPN, fDaP, ftp}, dlHigh);
                fDiP->SetDetailLevel(dlLow);
            }
            TCustomMCMSubstances::Calculate();
        },
        [&] { DoAfterCalculate(); });
}

TMCMSubstancesMaterialPipe::TMCMSubstancesMaterialPipe(QObject* AOwner)
    : TCustomMCMSubstancesMaterialPipe(AOwner) {
    BuildParameterList();
}

void TMCMSubstancesMaterialPipe::Calculate() {
    TCustomMCMSubstancesMaterialPipe::Calculate();
}

// ---- three operating points -------------------------------------------------------------

TCustomMCM3SubstancesMaterialPipe::TCustomMCM3SubstancesMaterialPipe(QObject* AOwner)
    : TCustomMCMSubstancesMaterialPipe(AOwner) {
    fCalculatedPhaseAp2 = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fCalculatedPhaseAp2, BasicDecl::cCalculatedPhase);
    fCalculatedPhaseAp2->SetInputState(isDataBase);
    fCalculatedPhaseAp2->SetCanBeModified(false);
    fCalculatedPhaseAp2->SetIsUsed(true);
    fCalculatedPhaseAp2->AssignCaptions(fCalculatedPhase);
    fT1Ap2 = new TInputParameter(this, qTemperature);
    PointCaptions(fT1Ap2, fT1, BasicDecl::cOP2);
    fP1Ap2 = new TInputParameter(this, qPressureBar);
    PointCaptions(fP1Ap2, fP1, BasicDecl::cOP2);
    fKappa1Ap2 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fKappa1Ap2, fKappa1, BasicDecl::cOP2);
    fRho1Ap2 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRho1Ap2, fRho1, BasicDecl::cOP2);
    fh1Ap2 = new TOverruleParameter(this, qEnthalpy);
    PointCaptions(fh1Ap2, fH1, BasicDecl::cOP2);
    fs1Ap2 = new TOverruleParameter(this, qEntropy);
    PointCaptions(fs1Ap2, fS1, BasicDecl::cOP2);
    fV1Ap2 = new TOverruleParameter(this, qSpecificVolume);
    PointCaptions(fV1Ap2, fV1, BasicDecl::cOP2);
    fV1Ap2->SetDetailLevel(dlHigh);
    fZ1Ap2 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fZ1Ap2, fZ1, BasicDecl::cOP2);
    fZ1Ap2->SetDetailLevel(dlHigh);
    fPv1Ap2 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPv1Ap2, fPv1, BasicDecl::cOP2);
    fPv1Ap2->SetDetailLevel(dlHigh);
    fpl1Ap2 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fpl1Ap2, fPl1, BasicDecl::cOP2);
    fpl1Ap2->SetDetailLevel(dlHigh);
    fTv1Ap2 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTv1Ap2, fTv1, BasicDecl::cOP2);
    fTv1Ap2->SetDetailLevel(dlHigh);
    fEta1Ap2 = new TOverruleParameter(this, qDynamicViscosity);
    PointCaptions(fEta1Ap2, fEta1, BasicDecl::cOP2);
    fNy1Ap2 = new TOverruleParameter(this, qKinematicViscosity);
    PointCaptions(fNy1Ap2, fNy1, BasicDecl::cOP2);
    fCfAp2 = new TModifyParameter(this, qVelocity);
    PointCaptions(fCfAp2, fCf, BasicDecl::cOP2);
    fCfAp2->SetDetailLevel(dlHigh);
    fPvW1Ap2 = new TOutputParameter(this, qPressureBar);
    PointCaptions(fPvW1Ap2, fPvW1, BasicDecl::cOP2);
    fPvW1Ap2->SetDetailLevel(dlHigh);
    fxMv1Ap2 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxMv1Ap2, fxMv1, BasicDecl::cOP2);
    fxMv1Ap2->SetDetailLevel(dlHigh);
    fxMv1Ap2->SetCanBeOverruled(false);
    fxVv1Ap2 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxVv1Ap2, fxVv1, BasicDecl::cOP2);
    fxVv1Ap2->SetDetailLevel(dlHigh);
    fxVv1Ap2->SetCanBeOverruled(false);
    fPhiRelAp2 = new TInOutParameter(this, qPortion, 100000, 0);
    PointCaptions(fPhiRelAp2, fPhiRel, BasicDecl::cOP2);
    fxConcAp2 = new TInputParameter(this, qPortion);
    PointCaptions(fxConcAp2, fxConc, BasicDecl::cOP2);
    fxConcAp2->SetUtilized(false);
    fCalculatedPhaseAp3 = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fCalculatedPhaseAp3, BasicDecl::cCalculatedPhase);
    fCalculatedPhaseAp3->SetInputState(isDataBase);
    fCalculatedPhaseAp3->SetCanBeModified(false);
    fCalculatedPhaseAp3->SetIsUsed(true);
    fCalculatedPhaseAp3->AssignCaptions(fCalculatedPhase);
    fT1Ap3 = new TInputParameter(this, qTemperature);
    PointCaptions(fT1Ap3, fT1, BasicDecl::cOP3);
    fP1Ap3 = new TInputParameter(this, qPressureBar);
    PointCaptions(fP1Ap3, fP1, BasicDecl::cOP3);
    fKappa1Ap3 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fKappa1Ap3, fKappa1, BasicDecl::cOP3);
    fRho1Ap3 = new TOverruleParameter(this, qDensity);
    PointCaptions(fRho1Ap3, fRho1, BasicDecl::cOP3);
    fh1Ap3 = new TOverruleParameter(this, qEnthalpy);
    PointCaptions(fh1Ap3, fH1, BasicDecl::cOP3);
    fs1Ap3 = new TOverruleParameter(this, qEntropy);
    PointCaptions(fs1Ap3, fS1, BasicDecl::cOP3);
    fV1Ap3 = new TOverruleParameter(this, qSpecificVolume);
    PointCaptions(fV1Ap3, fV1, BasicDecl::cOP3);
    fV1Ap3->SetDetailLevel(dlHigh);
    fZ1Ap3 = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fZ1Ap3, fZ1, BasicDecl::cOP3);
    fZ1Ap3->SetDetailLevel(dlHigh);
    fPv1Ap3 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPv1Ap3, fPv1, BasicDecl::cOP3);
    fPv1Ap3->SetDetailLevel(dlHigh);
    fpl1Ap3 = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fpl1Ap3, fPl1, BasicDecl::cOP3);
    fpl1Ap3->SetDetailLevel(dlHigh);
    fTv1Ap3 = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTv1Ap3, fTv1, BasicDecl::cOP3);
    fTv1Ap3->SetDetailLevel(dlHigh);
    fEta1Ap3 = new TOverruleParameter(this, qDynamicViscosity);
    PointCaptions(fEta1Ap3, fEta1, BasicDecl::cOP3);
    fNy1Ap3 = new TOverruleParameter(this, qKinematicViscosity);
    PointCaptions(fNy1Ap3, fNy1, BasicDecl::cOP3);
    fCfAp3 = new TModifyParameter(this, qVelocity);
    PointCaptions(fCfAp3, fCf, BasicDecl::cOP3);
    fCfAp3->SetDetailLevel(dlHigh);
    fPvW1Ap3 = new TOutputParameter(this, qPressureBar);
    PointCaptions(fPvW1Ap3, fPvW1, BasicDecl::cOP3);
    fPvW1Ap3->SetDetailLevel(dlHigh);
    fxMv1Ap3 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxMv1Ap3, fxMv1, BasicDecl::cOP3);
    fxMv1Ap3->SetDetailLevel(dlHigh);
    fxMv1Ap3->SetCanBeOverruled(false);
    fxVv1Ap3 = new TOverruleParameter(this, qPortion);
    PointCaptions(fxVv1Ap3, fxVv1, BasicDecl::cOP3);
    fxVv1Ap3->SetDetailLevel(dlHigh);
    fxVv1Ap3->SetCanBeOverruled(false);
    fPhiRelAp3 = new TInOutParameter(this, qPortion, 100000, 0);
    PointCaptions(fPhiRelAp3, fPhiRel, BasicDecl::cOP3);
    fxConcAp3 = new TInputParameter(this, qPortion);
    PointCaptions(fxConcAp3, fxConc, BasicDecl::cOP3);
    fxConcAp3->SetUtilized(false);
    fCalculatedPhaseApX = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fCalculatedPhaseApX, BasicDecl::cCalculatedPhase);
    fCalculatedPhaseApX->SetInputState(isDataBase);
    fCalculatedPhaseApX->SetCanBeModified(false);
    fCalculatedPhaseApX->SetIsUsed(true);
    fCalculatedPhaseApX->AssignCaptions(fCalculatedPhase);
    fT1ApX = new TInputParameter(this, qTemperature);
    PointCaptions(fT1ApX, fT1, BasicDecl::cOPX);
    fP1ApX = new TInputParameter(this, qPressureBar);
    PointCaptions(fP1ApX, fP1, BasicDecl::cOPX);
    fKappa1ApX = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fKappa1ApX, fKappa1, BasicDecl::cOPX);
    fRho1ApX = new TOverruleParameter(this, qDensity);
    PointCaptions(fRho1ApX, fRho1, BasicDecl::cOPX);
    fh1ApX = new TOverruleParameter(this, qEnthalpy);
    PointCaptions(fh1ApX, fH1, BasicDecl::cOPX);
    fs1ApX = new TOverruleParameter(this, qEntropy);
    PointCaptions(fs1ApX, fS1, BasicDecl::cOPX);
    fV1ApX = new TOverruleParameter(this, qSpecificVolume);
    PointCaptions(fV1ApX, fV1, BasicDecl::cOPX);
    fV1ApX->SetDetailLevel(dlHigh);
    fZ1ApX = new TOverruleParameter(this, qNoUnitPositive);
    PointCaptions(fZ1ApX, fZ1, BasicDecl::cOPX);
    fZ1ApX->SetDetailLevel(dlHigh);
    fPv1ApX = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fPv1ApX, fPv1, BasicDecl::cOPX);
    fPv1ApX->SetDetailLevel(dlHigh);
    fpl1ApX = new TOverruleParameter(this, qPressureBar);
    PointCaptions(fpl1ApX, fPl1, BasicDecl::cOPX);
    fpl1ApX->SetDetailLevel(dlHigh);
    fTv1ApX = new TOverruleParameter(this, qTemperature);
    PointCaptions(fTv1ApX, fTv1, BasicDecl::cOPX);
    fTv1ApX->SetDetailLevel(dlHigh);
    fEta1ApX = new TOverruleParameter(this, qDynamicViscosity);
    PointCaptions(fEta1ApX, fEta1, BasicDecl::cOPX);
    fNy1ApX = new TOverruleParameter(this, qKinematicViscosity);
    PointCaptions(fNy1ApX, fNy1, BasicDecl::cOPX);
    fCfApX = new TModifyParameter(this, qVelocity);
    PointCaptions(fCfApX, fCf, BasicDecl::cOPX);
    fCfApX->SetDetailLevel(dlHigh);
    fPvW1ApX = new TOutputParameter(this, qPressureBar);
    PointCaptions(fPvW1ApX, fPvW1, BasicDecl::cOPX);
    fPvW1ApX->SetDetailLevel(dlHigh);
    fxMv1ApX = new TOverruleParameter(this, qPortion);
    PointCaptions(fxMv1ApX, fxMv1, BasicDecl::cOPX);
    fxMv1ApX->SetDetailLevel(dlHigh);
    fxMv1ApX->SetCanBeOverruled(false);
    fxVv1ApX = new TOverruleParameter(this, qPortion);
    PointCaptions(fxVv1ApX, fxVv1, BasicDecl::cOPX);
    fxVv1ApX->SetDetailLevel(dlHigh);
    fxVv1ApX->SetCanBeOverruled(false);
    fPhiRelApX = new TInOutParameter(this, qPortion, 100000, 0);
    PointCaptions(fPhiRelApX, fPhiRel, BasicDecl::cOPX);
    fxConcApX = new TInputParameter(this, qPortion);
    PointCaptions(fxConcApX, fxConc, BasicDecl::cOPX);
    fNoOfEnteredOps = new TOutputParameter(this, qInteger);
    fNoOfEnteredOps->SetCaption(QStringLiteral(u"Eingegebene Betriebspunkte"));
    fNoOfValidOps = new TOutputParameter(this, qInteger);
    fNoOfValidOps->SetCaption(QStringLiteral(u"Berechnete Betriebspunkte"));
    fUse3rdOp = new TCalcSwitch(this);
    fUse3rdOp->SetCaption(QStringLiteral(u"Dritter Betriebspunkt bekannt"));
    fUse2ndOp = new TCalcSwitch(this);
    fUse2ndOp->SetCaption(QStringLiteral(u"Zweiter Betriebspunkt bekannt"));
    fUseXthOp = new TCalcSwitch(this);
    fUseXthOp->SetCaption(QStringLiteral(u"Interner Betriebspunkt aktiv"));
}

TCustomMCM3SubstancesMaterialPipe::~TCustomMCM3SubstancesMaterialPipe() = default;

void TCustomMCM3SubstancesMaterialPipe::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const bool liquid = fPhase->GetSwitchStatus() == phLiquid;
            if (!UsesOwnData()) {
                SetDetailLevels({fRho1Ap2, fRho1Ap3}, dlLow);
                if (liquid) {
                    SetDetailLevels({fPv1Ap2, fPv1Ap3}, dlLow);
                } else {
                    SetDetailLevels({fKappa1Ap2, fKappa1Ap3}, dlLow);
                    SetDetailLevels({fPv1Ap2, fPv1Ap3}, dlHigh);
                }
            } else {
                if (liquid) {
                    SetDetailLevels({fPv1Ap2, fPv1Ap3}, dlLow);
                } else {
                    SetDetailLevels({fPv1Ap2, fPv1Ap3}, dlHigh);
                    SetDetailLevels({fKappa1Ap2, fKappa1Ap3}, dlLow);
                }
                if (fPhase->GetSwitchStatus() == phGas) {
                    SetDetailLevels({fZ1Ap2, fZ1Ap3}, dlLow);
                    SetDetailLevels({fRho1Ap2, fRho1Ap3}, dlHigh);
                } else {
                    SetDetailLevels({fZ1Ap2, fZ1Ap3}, dlHigh);
                    SetDetailLevels({fRho1Ap2, fRho1Ap3}, dlLow);
                }
            }
            TCustomMCMSubstancesMaterialPipe::Calculate();
        },
        [&] { DoAfterCalculate(); });
}

void TCustomMCM3SubstancesMaterialPipe::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCustomMCMSubstancesMaterialPipe::CalcEvent(Event, Info);
    if (Event != ceValueFieldChange || !Info || !parent()) return;
    // The owner must be a three-point document: a checked cast.
    const auto document = [this] {
        auto* d = qobject_cast<TCustomSCM3SubstancesMaterialPipe*>(parent());
        if (!d) throw EInvalidCast();
        return d;
    };
    if (Info == fNoOfEnteredOps) {
        const Extended count = fNoOfEnteredOps->GetCalcValue();
        if (!MathUtil::IsAvail(count)) return;
        // None entered counts as one, more than three as three.
        const Extended truncated = std::trunc(count);
        document()->SetNoOfOps(teNoOs(std::clamp<Extended>(truncated, 1, BasicDecl::cMaxNoOs)));
    } else if (Info == fUseXthOp) {
        document()->SetOpXEnabled(fUseXthOp->GetChecked());
    }
}

void TCustomMCM3SubstancesMaterialPipe::Storno() {
    TCustomMCMSubstancesMaterialPipe::Storno();
    for (TCalcItem* item : {fCalculatedPhaseAp2, fCalculatedPhaseAp3, fCalculatedPhaseApX})
        item->SetInputState(isDataBase);
}

TMCM3SubstancesMaterialPipe::TMCM3SubstancesMaterialPipe(QObject* AOwner)
    : TCustomMCM3SubstancesMaterialPipe(AOwner) {
    BuildParameterList();
}
