/*
 * Builds the items of the material calculation with their captions, quantities and bounds, and
 * decides on each run which of them take part. The base class creates the items in its constructor
 * and otherwise passes calculation and events on to the framework; the derived class adds the
 * logic that depends on the calculation route. A run lets the inherited calculation go first,
 * reads the route from fNormInput, switches items on or off, and then checks for missing entries.
 * For a database material with a known temperature a second check covers the material values. Both
 * classes work on the same item pointers, held as protected fields.
 */
#include "modulebase/CustomMCMMaterial.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modulebase/uPressureRating.h"

#include <array>

// Captions are display texts and not unique: fMaterial and fEN13480No both read "Werkstoffnummer",
// fRp02 and fRp10 share theirs too. Tell items apart by pointer or short caption.
TCustomMCMMaterial::TCustomMCMMaterial(QObject* AOwner) : TMainCalcModule(AOwner) {
    fNormInput = new TCalcListSwitch(this);
    // TMCMMaterial::Calculate compares the state of this switch with 0 and 1, so a change to the
    // entries of cMatNorm has to keep the meaning of these two states.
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
    ftp = new TModifyParameter(this, qNominalDiameter);
    ftp->SetCaption(QStringLiteral(u"Rohrwandstaerke"));
    ftp->SetShortCaption(QStringLiteral(u"tP"));
    fhz = new TInputParameter(this, qTimeH);
    fhz->SetCaption(QStringLiteral(u"Zeit fuer Zeitstandfestigkeit"));
    fhz->SetShortCaption(QStringLiteral(u"T"));
    fT1 = new TInputParameter(this, qTemperature);
    fT1->SetCaption(QStringLiteral(u"Betriebstemperatur"));
    fT1->SetShortCaption(QStringLiteral(u"t1"));
    fPipeClass = new TPipeClassSwitch(this);
    fPipeClass->SetCaption(QStringLiteral(u"Druckstufe nach"));
    // The upper bound is passed before the lower one, here 1000 and then 1. Both are of type
    // Extended, so the compiler would accept them swapped.
    fPNValue = new TModifyParameter(this, qPressureBar, cMaxNominalPressure, cMinNominalPressure);
    fPNValue->SetCaption(QStringLiteral(u"Nenndruckwert"));
    fPNValue->SetShortCaption(QStringLiteral(u"PN"));
    fPNClass = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fPNClass, uPressureRating::cStdClasses);
    fPNClass->SetCaption(QStringLiteral(u"Nenndruckstufe"));
    fPNClass->SetShortCaption(QStringLiteral(u"class"));
    // This item and the next get neither a caption nor a short caption here.
    fAlin = new TOverruleParameter(this, qNoUnit);
    fBlin = new TOverruleParameter(this, qNoUnit);
    // Upper bound first again: 5 mm is the maximum, while the minimum is taken from the general
    // lower bound of the length quantity.
    fK = new TModifyParameter(this, qLengthMM, cMaxRoughness,
                              TQuantityArray::GetLowerBound(qLengthMM));
    fK->SetCaption(QStringLiteral(u"Rohrrauhigkeit"));
    fK->SetShortCaption(QStringLiteral(u"k"));
    // The strength values below are created with the same quantity as the elastic modulus fEM, so
    // they are all handled as one kind of quantity.
    fSChar = new TOverruleParameter(this, qModulusOfElasticity);
    fSChar->SetCaption(QStringLiteral(u"Festigkeitskennwert"));
    fSChar->SetShortCaption(QStringLiteral(u"K"));
    fRp02 = new TOverruleParameter(this, qModulusOfElasticity);
    fRp02->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze"));
    fRp02->SetShortCaption(QStringLiteral(u"Rp0.2"));
    fStMax = new TOverruleParameter(this, qModulusOfElasticity);
    fStMax->SetCaption(QStringLiteral(u"Maximale Betriebsbelastung"));
    fStMax->SetShortCaption(QStringLiteral(u"S"));
    fRp10 = new TOverruleParameter(this, qModulusOfElasticity);
    fRp10->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze"));
    fRp10->SetShortCaption(QStringLiteral(u"Rp1.0"));
    fSrTt = new TOverruleParameter(this, qModulusOfElasticity);
    fSrTt->SetCaption(QStringLiteral(u"Zeitstandfestigkeit"));
    fSrTt->SetShortCaption(QStringLiteral(u"SRTt"));
    fRM = new TOverruleParameter(this, qModulusOfElasticity);
    fRM->SetCaption(QStringLiteral(u"Mindestzugfestigkeit"));
    fRM->SetShortCaption(QStringLiteral(u"Rm"));
    // The items with the suffix _20 hold values at 20 °C and stand beside those for the operating
    // temperature; an entry in one does not replace the other.
    fRp02_20 = new TOverruleParameter(this, qModulusOfElasticity);
    fRp02_20->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze (20°C)"));
    fRp02_20->SetShortCaption(QStringLiteral(u"Rp0.2,20"));
    fRp10_20 = new TOverruleParameter(this, qModulusOfElasticity);
    fRp10_20->SetCaption(QStringLiteral(u"Mindestwert der Dehngrenze (20°C)"));
    fRp10_20->SetShortCaption(QStringLiteral(u"Rp1.0,20"));
    fRm_20 = new TOverruleParameter(this, qModulusOfElasticity);
    fRm_20->SetCaption(QStringLiteral(u"Zugfestigkeit (20°C)"));
    fRm_20->SetShortCaption(QStringLiteral(u"Rm,20"));
    fSrTt_20 = new TOverruleParameter(this, qModulusOfElasticity);
    fSrTt_20->SetCaption(QStringLiteral(u"Zeitstandfestigkeit (20°C)"));
    fSrTt_20->SetShortCaption(QStringLiteral(u"SRTt,20"));
    fEM = new TOverruleParameter(this, qModulusOfElasticity);
    fEM->SetCaption(QStringLiteral(u"Elastizitaetsmodul der Rohrleitung"));
    fEM->SetShortCaption(QStringLiteral(u"EP"));
    fAlpha = new TOverruleParameter(this, qExpansionCoefficient);
    fAlpha->SetCaption(QStringLiteral(u"Linearer Ausdehnungskoeffizient"));
    fAlpha->SetShortCaption(QStringLiteral(u"αlin"));
    fLambdaM = new TOverruleParameter(this, qHeatConductivity);
    fLambdaM->SetCaption(QStringLiteral(u"Waermeleitfaehigkeit"));
    fLambdaM->SetShortCaption(QStringLiteral(u"λP"));
    fCPM = new TOverruleParameter(this, qHeatCapacity);
    fCPM->SetCaption(QStringLiteral(u"Spezifische Waermekapazitaet"));
    fCPM->SetShortCaption(QStringLiteral(u"cpP"));
    fRhoM = new TOverruleParameter(this, qDensity);
    fRhoM->SetCaption(QStringLiteral(u"Dichte der Rohrleitung"));
    fRhoM->SetShortCaption(QStringLiteral(u"ϱP"));
    fCM = new TOverruleParameter(this, qVelocity);
    fCM->SetCaption(QStringLiteral(u"Schallgeschwindigkeit im Rohrmaterial"));
    fCM->SetShortCaption(QStringLiteral(u"cP"));
    fA = new TOverruleParameter(this, qPortion);
    fA->SetCaption(QStringLiteral(u"Bruchdehnung"));
    fA->SetShortCaption(QStringLiteral(u"A"));
    // The two temperature limits and the pressure limit that follow are in none of the lists
    // TMCMMaterial::Calculate checks, so a missing limit is not reported there.
    ftMatMax = new TModifyParameter(this, qTemperature);
    ftMatMax->SetCaption(QStringLiteral(u"Maximale Einsatztemperatur"));
    ftMatMax->SetShortCaption(QStringLiteral(u"t,max"));
    ftMatMin = new TModifyParameter(this, qTemperature);
    ftMatMin->SetCaption(QStringLiteral(u"Minimale Einsatztemperatur"));
    ftMatMin->SetShortCaption(QStringLiteral(u"t,min"));
    fpMaxPN = new TModifyParameter(this, qPressureBar);
    fpMaxPN->SetCaption(QStringLiteral(u"Maximaler Betriebsdruck"));
    fpMaxPN->SetShortCaption(QStringLiteral(u"p,max"));
}

// Nothing is deleted by hand, because each item was created with this module as its owner.
TCustomMCMMaterial::~TCustomMCMMaterial() = default;

void TCustomMCMMaterial::Calculate() {
    TMainCalcModule::Calculate();
}

void TCustomMCMMaterial::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TMainCalcModule::CalcEvent(Event, Info);
}

TMCMMaterial::TMCMMaterial(QObject* AOwner) : TCustomMCMMaterial(AOwner) {
    // The base constructor has finished at this point, so all material items exist when the list
    // is built.
    BuildParameterList();
}

void TMCMMaterial::Calculate() {
    // Stands outside the guarded part: if it throws, neither the calculation nor DoAfterCalculate
    // runs.
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // Runs before the route and the input states are read, so the decisions below rest on
            // the state the inherited calculation leaves behind.
            TCustomMCMMaterial::Calculate();
            const std::array<TCalcItem*, 3> en13480Only{ftp, fhz, fPipeClass};
            // The array sizes are written by hand. A size larger than the number of names would
            // compile and leave null pointers at the end, so change both together.
            const std::array<TCalcItem*, 9> creepAndPhysics{
                fRp10, fSrTt, fRp02_20, fRp10_20, fRm_20, fSrTt_20, fLambdaM, fCPM, fA};
            const int32_t route = fNormInput->GetSwitchStatus();
            // Every state other than 0 takes this branch, whereas the database test further down
            // recognises only 0 and 1.
            if (route != 0) {
                MakeNotUtilized(en13480Only);
                DisableParameters(creepAndPhysics);
                CheckParameters(std::array<TCalcItem*, 3>{fT1, fEN13480No, fEN13480Name}, false);
            } else {
                // fhz is left out although the other branch switches it off with these two;
                // whether it is used depends on the creep strengths and is settled below.
                MakeUtilized(std::array<TCalcItem*, 2>{ftp, fPipeClass});
                EnableParameters(creepAndPhysics);
                // The creep strength belongs to the creep range of a material
                // from the database; below it there is none to show or ask for.
                tEN13480Description* d = fEN13480No->GetEN13480Description();
                const Extended t = fT1->GetCalcValue();
                // Keeps a creep strength in use if the material is not in the database, if the
                // user has overruled the value, or if T lies in the creep range. The order
                // matters: InCreepRange is asked only for a material that was found. A found
                // material with no overruled value and a T below the range gives false, false,
                // false, and the item drops out.
                const auto creep = [&](TCalcParameter* Strength, Extended T) {
                    Strength->SetUtilized(!d->GetMaterialFound() || Strength->GetOverruled() ||
                                          d->InCreepRange(T));
                };
                // Without an operating temperature the test falls back to 20, the same temperature
                // as for fSrTt_20. With 550 entered, the first call tests 550 and the second still
                // tests 20.
                creep(fSrTt, MathUtil::IsAvail(t) ? t : 20);
                creep(fSrTt_20, 20);
                // The time is needed as soon as one of the two creep strengths is in use, so this
                // has to follow both calls above. If only fSrTt is in use, true or false gives
                // true and the time stays.
                fhz->SetUtilized(fSrTt->GetUtilized() || fSrTt_20->GetUtilized());
                CheckParameters(std::array<TCalcItem*, 8>{fT1, ftp, fhz, fEN13480No, fEN13480Name,
                                                          fPipeClass, fPNValue, fPNClass},
                                false);
            }
            // The values of a material taken from the database must all be there;
            // one the database did not give is reported even where it cannot be
            // entered.
            const bool fromDatabase = (route == 0 && fEN13480Name->GetInputState() == isDataBase) ||
                                      (route == 1 && fMaterial->GetInputState() == isDataBase);
            // Without a temperature this check is skipped; the missing temperature itself has
            // already been covered, as fT1 is in the list of both branches. Each route looks at
            // its own item: fEN13480Name for 0, fMaterial for 1.
            if (MathUtil::IsAvail(fT1->GetCalcValue()) && fromDatabase)
                CheckParameters(std::array<TCalcItem*, 18>{fAlpha, fCM, fK, fEM, fRhoM, fRM, fRp02,
                                                           fStMax, fRp10, fSrTt, fRp02_20, fRp10_20,
                                                           fRm_20, fSrTt_20, fLambdaM, fCPM, fA,
                                                           fSChar},
                                true);
        },
        [&] { DoAfterCalculate(); });
}
