// The medium main-module base: the items through which a document shows
// and enters its medium at the inlet, the rules that decide which of them
// the reduced view shows, and the substance document's main module. The
// medium compound module of the document computes the values.
#pragma once

#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/UDBPropertyInterface.h"

#include <QObject>
#include <QString>

// What a substance diagram shows: the items of its axes and iso-lines and
// their ranges. The diagram window fills it; it is stored nowhere.
class tGraphicsDescription : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString XParameter READ XParameter WRITE SetXParameter)
    Q_PROPERTY(QString YParameter READ YParameter WRITE SetYParameter)
    Q_PROPERTY(QString ZParameter READ ZParameter WRITE SetZParameter)
    Q_PROPERTY(double MinX READ GetMinXDouble WRITE SetMinXDouble)
    Q_PROPERTY(double MaxX READ GetMaxXDouble WRITE SetMaxXDouble)
    Q_PROPERTY(double MinZ READ GetMinZDouble WRITE SetMinZDouble)
    Q_PROPERTY(double MaxZ READ GetMaxZDouble WRITE SetMaxZDouble)

public:
    // Names empty, limits undefined.
    explicit tGraphicsDescription(QObject* AOwner = nullptr);

    // Copies names and limits of another description; any other source
    // raises the class library's assignment error (EConvertError).
    void Assign(const QObject* Source);

    // Returns a reference into this object, so a later SetXParameter or Assign changes what the
    // caller sees, and the reference ends with the object. Take a QString copy to keep a name
    // across such calls; QString shares its data, so the copy costs little.
    const QString& XParameter() const { return fXParameter; }
    // Stores the name as given, without looking up whether such an item exists; an empty name
    // brings back the state after construction. No signal goes out and the property has no NOTIFY,
    // so whoever draws from the description has to read it again after a change.
    void SetXParameter(const QString& Value) { fXParameter = Value; }
    // Y has a name but, unlike X and Z, no pair of limits. A range for this axis therefore has to
    // come from somewhere else than this object, and a loop that treats the three parameters alike
    // must make an exception here.
    const QString& YParameter() const { return fYParameter; }
    void SetYParameter(const QString& Value) { fYParameter = Value; }
    // Changing the name leaves MinZ and MaxZ alone, and the same holds for X. After a switch from
    // one item to another the limits still have the range that suited the former item until the
    // caller sets them anew.
    const QString& ZParameter() const { return fZParameter; }
    void SetZParameter(const QString& Value) { fZParameter = Value; }
    // The limits can be reached in two ways: C++ code uses these Extended accessors and gets the
    // stored value unrounded, while the property system goes through the private double accessors
    // further down. Copying limits by property name can therefore lose digits that this way keeps.
    Extended MinX() const { return fMinX; }
    // Each limit is stored on its own and is not compared with its partner. Setting MinX to 50
    // while MaxX is still 20 is accepted, so the two calls may come in either order; the caller
    // sees to it that the finished pair is in order before it is used.
    void SetMinX(Extended Value) { fMinX = Value; }
    Extended MaxX() const { return fMaxX; }
    void SetMaxX(Extended Value) { fMaxX = Value; }
    // A limit can be undefined, which is its state after construction, so code that turns it into
    // a range has to test it first. One limit of a pair may already be set while the other is
    // still undefined.
    Extended MinZ() const { return fMinZ; }
    void SetMinZ(Extended Value) { fMinZ = Value; }
    Extended MaxZ() const { return fMaxZ; }
    void SetMaxZ(Extended Value) { fMaxZ = Value; }

private:
    // The double accessors exist for the properties, which are declared as double. They can be
    // private because the code moc generates belongs to the class. The cast rounds to 53
    // significant bits: where Extended holds more, a stored 1 + 2^-60 is read through the property
    // as exactly 1.
    double GetMinXDouble() const { return double(fMinX); }
    // A value set through the property arrives already rounded to double. Writing 0.1 this way
    // stores the double nearest to 0.1, which is not the nearest value a wider Extended could
    // hold; comparing it for equality with an Extended 0.1 can fail.
    void SetMinXDouble(double Value) { fMinX = Value; }
    double GetMaxXDouble() const { return double(fMaxX); }
    void SetMaxXDouble(double Value) { fMaxX = Value; }
    // The names of these functions are repeated in the Q_PROPERTY lines, and moc writes calls to
    // exactly those names. Renaming one here without its property line breaks the build in the
    // generated code, not at this place.
    double GetMinZDouble() const { return double(fMinZ); }
    void SetMinZDouble(double Value) { fMinZ = Value; }
    double GetMaxZDouble() const { return double(fMaxZ); }
    void SetMaxZDouble(double Value) { fMaxZ = Value; }

    QString fXParameter, fYParameter, fZParameter;
    // The limits have no initialiser in the class, unlike the pointer fields of the modules below,
    // so their undefined start comes from the constructor or from Extended itself. A limit added
    // here also needs its place in Assign, or a copied description would lack it.
    Extended fMinX, fMaxX, fMinZ, fMaxZ;
};

// Base of the main modules of every document that carries a medium. It
// calculates no property itself: the document's medium compound module
// links the items by name to its medium step module.
class TCustomMCMSubstances : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TCalcListSwitch* DisplayPhase READ DisplayPhase WRITE SetDisplayPhase)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase READ CalculatedPhase WRITE SetCalculatedPhase)
    Q_PROPERTY(TCalcListSwitch* SaturatedPhase READ SaturatedPhase WRITE SetSaturatedPhase)
    Q_PROPERTY(TCalcListSwitch* GasMedium READ GasMedium WRITE SetGasMedium)
    Q_PROPERTY(TCalcListSwitch* LiqMedium READ LiqMedium WRITE SetLiqMedium)
    Q_PROPERTY(TCalcSwitch* DissolvedGas READ DissolvedGas WRITE SetDissolvedGas)
    Q_PROPERTY(TCalcSwitch* IsSolution READ IsSolution WRITE SetIsSolution)
    Q_PROPERTY(TCalcListSwitch* PulpeType READ PulpeType WRITE SetPulpeType)
    Q_PROPERTY(TCalcListSwitch* HumidityType READ HumidityType WRITE SetHumidityType)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM READ RhoNRiM WRITE SetRhoNRiM)
    Q_PROPERTY(
        TCalcListSwitch* StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(TCalcListSwitch* ViscosityType READ ViscosityType WRITE SetViscosityType)
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(TDataListSwitch* ExtFluids READ ExtFluids WRITE SetExtFluids)
    Q_PROPERTY(TDataListSwitch* Concentration READ Concentration WRITE SetConcentration)
    Q_PROPERTY(TDataListSwitch* GasMixture READ GasMixture WRITE SetGasMixture)
    Q_PROPERTY(TDataListSwitch* LiqMixture READ LiqMixture WRITE SetLiqMixture)
    Q_PROPERTY(tCalcString* Description READ Description WRITE SetDescription)
    Q_PROPERTY(tCalcString* Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(tCalcString* Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(tCalcString* CASNo READ CASNo WRITE SetCASNo)
    Q_PROPERTY(TCalcSwitch* ChangePhase READ ChangePhase WRITE SetChangePhase)
    Q_PROPERTY(TCalcSwitch* CanHandlePulp READ CanHandlePulp WRITE SetCanHandlePulp)
    Q_PROPERTY(TCalcSwitch* UseExtFluid READ UseExtFluid WRITE SetUseExtFluid)
    Q_PROPERTY(
        TCalcSwitch* MessageIfChangePhase READ MessageIfChangePhase WRITE SetMessageIfChangePhase)
    Q_PROPERTY(TOverruleParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* P1 READ P1 WRITE SetP1)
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
    Q_PROPERTY(TOverruleParameter* PhiRel READ PhiRel WRITE SetPhiRel)
    Q_PROPERTY(TInputParameter* XSpec READ XSpec WRITE SetXSpec)
    Q_PROPERTY(TInputParameter* XPulp READ XPulp WRITE SetXPulp)
    Q_PROPERTY(TInputParameter* FnTr READ FnTr WRITE SetFnTr)
    Q_PROPERTY(TInputParameter* FnF READ FnF WRITE SetFnF)
    Q_PROPERTY(TInputParameter* FF READ FF WRITE SetFF)
    Q_PROPERTY(TInputParameter* xConc READ xConc WRITE SetxConc)
    Q_PROPERTY(TOverruleParameter* XVol READ XVol WRITE SetXVol)
    Q_PROPERTY(TOverruleParameter* Kappa1 READ Kappa1 WRITE SetKappa1)
    Q_PROPERTY(TOverruleParameter* Hn READ Hn WRITE SetHn)
    Q_PROPERTY(TOverruleParameter* Hg READ Hg WRITE SetHg)
    Q_PROPERTY(TModifyParameter* Ri READ Ri WRITE SetRi)
    Q_PROPERTY(TModifyParameter* Sg READ Sg WRITE SetSg)
    Q_PROPERTY(TModifyParameter* M READ M WRITE SetM)
    Q_PROPERTY(TModifyParameter* RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(TModifyParameter* RhoNL READ RhoNL WRITE SetRhoNL)
    Q_PROPERTY(TOverruleParameter* Rho1 READ Rho1 WRITE SetRho1)
    Q_PROPERTY(TOverruleParameter* RhoV READ RhoV WRITE SetRhoV)
    Q_PROPERTY(TOverruleParameter* rhoVp READ rhoVp WRITE SetrhoVp)
    Q_PROPERTY(TOverruleParameter* RhoL READ RhoL WRITE SetRhoL)
    Q_PROPERTY(TOverruleParameter* V1 READ V1 WRITE SetV1)
    Q_PROPERTY(TOverruleParameter* Z1 READ Z1 WRITE SetZ1)
    Q_PROPERTY(TOverruleParameter* Pv1 READ Pv1 WRITE SetPv1)
    Q_PROPERTY(TOverruleParameter* Pl1 READ Pl1 WRITE SetPl1)
    Q_PROPERTY(TOverruleParameter* Tv1 READ Tv1 WRITE SetTv1)
    Q_PROPERTY(TOverruleParameter* Tl1 READ Tl1 WRITE SetTl1)
    Q_PROPERTY(TOverruleParameter* Eta1 READ Eta1 WRITE SetEta1)
    Q_PROPERTY(TOverruleParameter* Ny1 READ Ny1 WRITE SetNy1)
    Q_PROPERTY(TOverruleParameter* Cf READ Cf WRITE SetCf)
    Q_PROPERTY(TOverruleParameter* CStar READ CStar WRITE SetCStar)
    Q_PROPERTY(TOutputParameter* tStar READ tStar WRITE SettStar)
    Q_PROPERTY(TOutputParameter* pStar READ pStar WRITE SetpStar)
    Q_PROPERTY(TOutputParameter* cfStar READ cfStar WRITE SetcfStar)
    Q_PROPERTY(TOverruleParameter* rhoStar READ rhoStar WRITE SetrhoStar)
    Q_PROPERTY(TOverruleParameter* Lambda1 READ Lambda1 WRITE SetLambda1)
    Q_PROPERTY(TOverruleParameter* Sigma1 READ Sigma1 WRITE SetSigma1)
    Q_PROPERTY(TOverruleParameter* Ef READ Ef WRITE SetEf)
    Q_PROPERTY(TOverruleParameter* H1 READ H1 WRITE SetH1)
    Q_PROPERTY(TOverruleParameter* Dhv READ Dhv WRITE SetDhv)
    Q_PROPERTY(TOverruleParameter* dHvT READ dHvT WRITE SetdHvT)
    Q_PROPERTY(TOverruleParameter* dHvp READ dHvp WRITE SetdHvp)
    Q_PROPERTY(TOverruleParameter* S1 READ S1 WRITE SetS1)
    Q_PROPERTY(TOverruleParameter* Cp1 READ Cp1 WRITE SetCp1)
    Q_PROPERTY(TOverruleParameter* Cv1 READ Cv1 WRITE SetCv1)
    Q_PROPERTY(TOutputParameter* PvW1 READ PvW1 WRITE SetPvW1)
    Q_PROPERTY(TOverruleParameter* xMv1 READ xMv1 WRITE SetxMv1)
    Q_PROPERTY(TOverruleParameter* xVv1 READ xVv1 WRITE SetxVv1)

public:
    // Creates the graph description and every item with its captions.
    explicit TCustomMCMSubstances(QObject* AOwner = nullptr);
    // The item fields are raw pointers, so their own end frees nothing; an item goes when its
    // QObject parent or explicit code deletes it. In a descendant this destructor runs after the
    // descendant's, so the inlet items may still be used there, but not the reverse.
    ~TCustomMCMSubstances() override;

    // The reduced-view rules and the bounds warning on Kappa1, then the
    // framework's main-module calculation.
    void Calculate() override;
    // The framework's reset; the three phase switches are database values again.
    void Storno() override;
    // Which viscosity the reduced view shows; descendants call it from their calculation.
    virtual void CheckViscosity();

    // The own-data path: a standard substance, or one whose optional
    // outside engine is switched off. Every other medium is computed by an engine.
    bool UsesOwnData() const;

    // The description is not declared as a property, so code that walks the module's properties
    // meets the items but not this object. The pointer is not const, even when the module is:
    // whoever gets it can change names and limits in place without calling SetGraphicsDescription.
    tGraphicsDescription* GraphicsDescription() const { return fGraphicsDescription; }
    // Copies Value into the own description; the reference stays.
    void SetGraphicsDescription(const tGraphicsDescription* Value);

    // This pair is the pattern for the items that follow. The getter hands out the item itself,
    // modifiable even through a const module, and not its value; a test of the returned pointer
    // says whether the item exists, not what it is set to.
    TCalcListSwitch* Phase() const { return fPhase; }
    // Swaps the pointer and does nothing else: the former item is not deleted, the new one is not
    // given a parent, and no calculation starts. Null is stored like any other pointer. Code that
    // kept the former item's address goes on working with that former item.
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    TCalcListSwitch* SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(TCalcListSwitch* Value) { fSubstanceType = Value; }
    TCalcListSwitch* DisplayPhase() const { return fDisplayPhase; }
    void SetDisplayPhase(TCalcListSwitch* Value) { fDisplayPhase = Value; }
    // Four switches have a phase in their name, but CalculatedPhase alone has counterparts for the
    // further points, with the suffixes Ap2, Ap3 and ApX. Phase, DisplayPhase and SaturatedPhase
    // exist once per module, so a change to one of them is not tied to a single point.
    TCalcListSwitch* CalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(TCalcListSwitch* Value) { fCalculatedPhase = Value; }
    TCalcListSwitch* SaturatedPhase() const { return fSaturatedPhase; }
    void SetSaturatedPhase(TCalcListSwitch* Value) { fSaturatedPhase = Value; }
    TCalcListSwitch* GasMedium() const { return fGasMedium; }
    void SetGasMedium(TCalcListSwitch* Value) { fGasMedium = Value; }
    TCalcListSwitch* LiqMedium() const { return fLiqMedium; }
    void SetLiqMedium(TCalcListSwitch* Value) { fLiqMedium = Value; }
    // DissolvedGas and IsSolution are of type TCalcSwitch, while their neighbours are list
    // switches. Code that handles this group through a TCalcListSwitch pointer cannot take them
    // along without a branch of its own.
    TCalcSwitch* DissolvedGas() const { return fDissolvedGas; }
    void SetDissolvedGas(TCalcSwitch* Value) { fDissolvedGas = Value; }
    TCalcSwitch* IsSolution() const { return fIsSolution; }
    void SetIsSolution(TCalcSwitch* Value) { fIsSolution = Value; }
    TCalcListSwitch* PulpeType() const { return fPulpeType; }
    void SetPulpeType(TCalcListSwitch* Value) { fPulpeType = Value; }
    TCalcListSwitch* HumidityType() const { return fHumidityType; }
    void SetHumidityType(TCalcListSwitch* Value) { fHumidityType = Value; }
    TCalcListSwitch* RhoNRiM() const { return fRhoNRiM; }
    void SetRhoNRiM(TCalcListSwitch* Value) { fRhoNRiM = Value; }
    TCalcListSwitch* StandardConditions() const { return fStandardConditions; }
    void SetStandardConditions(TCalcListSwitch* Value) { fStandardConditions = Value; }
    TCalcListSwitch* ViscosityType() const { return fViscosityType; }
    void SetViscosityType(TCalcListSwitch* Value) { fViscosityType = Value; }
    // FluidName has a switch type that no other item in these classes is declared with. Code that
    // picks the database lists by the declared type TDataListSwitch finds ExtFluids,
    // Concentration, GasMixture and LiqMixture, but has to treat this one separately.
    TFluidDataMultiSwitch* FluidName() const { return fFluidName; }
    void SetFluidName(TFluidDataMultiSwitch* Value) { fFluidName = Value; }
    TDataListSwitch* ExtFluids() const { return fExtFluids; }
    void SetExtFluids(TDataListSwitch* Value) { fExtFluids = Value; }
    TDataListSwitch* Concentration() const { return fConcentration; }
    void SetConcentration(TDataListSwitch* Value) { fConcentration = Value; }
    // GasMixture and LiqMixture are easily confused with GasMedium and LiqMedium. The mixtures are
    // TDataListSwitch and the media TCalcListSwitch, so they are four separate items, and setting
    // one leaves the others as they are.
    TDataListSwitch* GasMixture() const { return fGasMixture; }
    void SetGasMixture(TDataListSwitch* Value) { fGasMixture = Value; }
    TDataListSwitch* LiqMixture() const { return fLiqMixture; }
    void SetLiqMixture(TDataListSwitch* Value) { fLiqMixture = Value; }
    tCalcString* Description() const { return fDescription; }
    // Takes an item, not a text. To change the wording, go through the tCalcString that
    // Description() returns; calling this setter replaces the whole item and leaves behind
    // whatever the former one carried, such as its captions. The same holds for Manufacturer,
    // Formula and CASNo.
    void SetDescription(tCalcString* Value) { fDescription = Value; }
    tCalcString* Manufacturer() const { return fManufacturer; }
    void SetManufacturer(tCalcString* Value) { fManufacturer = Value; }
    tCalcString* Formula() const { return fFormula; }
    void SetFormula(tCalcString* Value) { fFormula = Value; }
    tCalcString* CASNo() const { return fCASNo; }
    void SetCASNo(tCalcString* Value) { fCASNo = Value; }
    TCalcSwitch* ChangePhase() const { return fChangePhase; }
    void SetChangePhase(TCalcSwitch* Value) { fChangePhase = Value; }
    TCalcSwitch* CanHandlePulp() const { return fCanHandlePulp; }
    void SetCanHandlePulp(TCalcSwitch* Value) { fCanHandlePulp = Value; }
    // UseExtFluid and ExtFluids differ by little in name but are two items: this one is a plain
    // switch, the other a list switch. Neither setter touches the other item, so choosing an entry
    // in the list does not by itself turn this switch on.
    TCalcSwitch* UseExtFluid() const { return fUseExtFluid; }
    void SetUseExtFluid(TCalcSwitch* Value) { fUseExtFluid = Value; }
    // MessageIfChangePhase is a switch separate from ChangePhase. Nothing in the accessors couples
    // them, so the four combinations of the two can occur and code that reads one must not infer
    // the other from it.
    TCalcSwitch* MessageIfChangePhase() const { return fMessageIfChangePhase; }
    void SetMessageIfChangePhase(TCalcSwitch* Value) { fMessageIfChangePhase = Value; }
    // T1 and P1 have different parameter types, TOverruleParameter and TInputParameter. The
    // further points keep this split in T1Ap2 and P1Ap2 and their relatives, so code shared by the
    // points can use one signature for the pair, but not one type for both of its halves.
    TOverruleParameter* T1() const { return fT1; }
    void SetT1(TOverruleParameter* Value) { fT1 = Value; }
    TInputParameter* P1() const { return fP1; }
    void SetP1(TInputParameter* Value) { fP1 = Value; }
    // TN0 and PN0 have no suffixed counterparts. A module with several points holds them once, in
    // this base, and a change reaches whatever any of the points derives from them.
    TInputParameter* TN0() const { return fTN0; }
    void SetTN0(TInputParameter* Value) { fTN0 = Value; }
    TInputParameter* PN0() const { return fPN0; }
    void SetPN0(TInputParameter* Value) { fPN0 = Value; }
    // From here to Zn the items are TModifyParameter and exist once. That fits the further points
    // being states of the same medium: what belongs to the medium is kept here, and what belongs
    // to a state is repeated with a suffix.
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
    TModifyParameter* Zn() const { return fZn; }
    void SetZn(TModifyParameter* Value) { fZn = Value; }
    TOverruleParameter* PhiRel() const { return fPhiRel; }
    void SetPhiRel(TOverruleParameter* Value) { fPhiRel = Value; }
    // XSpec, XPulp, FnTr, FnF and FF have no counterpart at the further points, whereas PhiRel
    // before them and xConc after them do. A rule written for this group must therefore look up
    // which items a point really has.
    TInputParameter* XSpec() const { return fXSpec; }
    void SetXSpec(TInputParameter* Value) { fXSpec = Value; }
    TInputParameter* XPulp() const { return fXPulp; }
    void SetXPulp(TInputParameter* Value) { fXPulp = Value; }
    TInputParameter* FnTr() const { return fFnTr; }
    void SetFnTr(TInputParameter* Value) { fFnTr = Value; }
    TInputParameter* FnF() const { return fFnF; }
    void SetFnF(TInputParameter* Value) { fFnF = Value; }
    TInputParameter* FF() const { return fFF; }
    void SetFF(TInputParameter* Value) { fFF = Value; }
    // The lower-case x is part of the property name. Qt compares property names with regard to
    // case, so a lookup of "XConc" finds nothing, although XSpec, XPulp and XVol begin with a
    // capital. The setter keeps the letter as well: SetxConc.
    TInputParameter* xConc() const { return fxConc; }
    void SetxConc(TInputParameter* Value) { fxConc = Value; }
    TOverruleParameter* XVol() const { return fXVol; }
    void SetXVol(TOverruleParameter* Value) { fXVol = Value; }
    // CheckKappaBounds tests this item on the own-data path after the framework's calculation, so
    // the warning refers to the value as it stands then. Replacing the item between the two steps
    // would make the check look at an object the calculation did not fill.
    TOverruleParameter* Kappa1() const { return fKappa1; }
    void SetKappa1(TOverruleParameter* Value) { fKappa1 = Value; }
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
    TOverruleParameter* Rho1() const { return fRho1; }
    void SetRho1(TOverruleParameter* Value) { fRho1 = Value; }
    TOverruleParameter* RhoV() const { return fRhoV; }
    void SetRhoV(TOverruleParameter* Value) { fRhoV = Value; }
    // rhoVp and RhoV are two items of the same type. Because the compiler accepts either pointer
    // for the other, a mix-up in a rule or a link shows only in the displayed values; this applies
    // to the further points too.
    TOverruleParameter* rhoVp() const { return frhoVp; }
    void SetrhoVp(TOverruleParameter* Value) { frhoVp = Value; }
    TOverruleParameter* RhoL() const { return fRhoL; }
    void SetRhoL(TOverruleParameter* Value) { fRhoL = Value; }
    TOverruleParameter* V1() const { return fV1; }
    void SetV1(TOverruleParameter* Value) { fV1 = Value; }
    TOverruleParameter* Z1() const { return fZ1; }
    void SetZ1(TOverruleParameter* Value) { fZ1 = Value; }
    TOverruleParameter* Pv1() const { return fPv1; }
    void SetPv1(TOverruleParameter* Value) { fPv1 = Value; }
    TOverruleParameter* Pl1() const { return fPl1; }
    void SetPl1(TOverruleParameter* Value) { fPl1 = Value; }
    TOverruleParameter* Tv1() const { return fTv1; }
    void SetTv1(TOverruleParameter* Value) { fTv1 = Value; }
    TOverruleParameter* Tl1() const { return fTl1; }
    void SetTl1(TOverruleParameter* Value) { fTl1 = Value; }
    TOverruleParameter* Eta1() const { return fEta1; }
    void SetEta1(TOverruleParameter* Value) { fEta1 = Value; }
    TOverruleParameter* Ny1() const { return fNy1; }
    void SetNy1(TOverruleParameter* Value) { fNy1 = Value; }
    // Cf is a TOverruleParameter here, but its counterparts CfAp2, CfAp3 and CfApX are
    // TModifyParameter. A helper that takes the inlet's Cf by its exact type cannot simply be
    // called with those of the other points.
    TOverruleParameter* Cf() const { return fCf; }
    void SetCf(TOverruleParameter* Value) { fCf = Value; }
    TOverruleParameter* CStar() const { return fCStar; }
    void SetCStar(TOverruleParameter* Value) { fCStar = Value; }
    // The items with Star in their name are of mixed types: tStar, pStar and cfStar are outputs,
    // while CStar and rhoStar are TOverruleParameter. The setter names are formed by putting Set
    // before the unchanged property name, which gives SettStar with two letters t.
    TOutputParameter* tStar() const { return ftStar; }
    void SettStar(TOutputParameter* Value) { ftStar = Value; }
    TOutputParameter* pStar() const { return fpStar; }
    void SetpStar(TOutputParameter* Value) { fpStar = Value; }
    TOutputParameter* cfStar() const { return fcfStar; }
    void SetcfStar(TOutputParameter* Value) { fcfStar = Value; }
    TOverruleParameter* rhoStar() const { return frhoStar; }
    void SetrhoStar(TOverruleParameter* Value) { frhoStar = Value; }
    // Lambda1, Sigma1 and Ef belong to the inlet state alone. No suffixed counterpart exists for
    // the further points, so the three-point module offers these items for its first point and has
    // nothing to show or hide for the others.
    TOverruleParameter* Lambda1() const { return fLambda1; }
    void SetLambda1(TOverruleParameter* Value) { fLambda1 = Value; }
    TOverruleParameter* Sigma1() const { return fSigma1; }
    void SetSigma1(TOverruleParameter* Value) { fSigma1 = Value; }
    TOverruleParameter* Ef() const { return fEf; }
    void SetEf(TOverruleParameter* Value) { fEf = Value; }
    TOverruleParameter* H1() const { return fH1; }
    void SetH1(TOverruleParameter* Value) { fH1 = Value; }
    // Dhv, dHvT and dHvp are spelled with different capitals, and each spelling is the name by
    // which the property is found. Copy it letter for letter when an item is linked or searched by
    // name.
    TOverruleParameter* Dhv() const { return fDhv; }
    void SetDhv(TOverruleParameter* Value) { fDhv = Value; }
    TOverruleParameter* dHvT() const { return fdHvT; }
    void SetdHvT(TOverruleParameter* Value) { fdHvT = Value; }
    TOverruleParameter* dHvp() const { return fdHvp; }
    void SetdHvp(TOverruleParameter* Value) { fdHvp = Value; }
    // The inlet item is S1, yet its counterparts are s1Ap2, s1Ap3 and s1ApX with a small s.
    // Building a counterpart's name by appending the suffix works for H1, giving H1Ap2, but here
    // it would give S1Ap2, which no property has.
    TOverruleParameter* S1() const { return fS1; }
    void SetS1(TOverruleParameter* Value) { fS1 = Value; }
    TOverruleParameter* Cp1() const { return fCp1; }
    void SetCp1(TOverruleParameter* Value) { fCp1 = Value; }
    TOverruleParameter* Cv1() const { return fCv1; }
    void SetCv1(TOverruleParameter* Value) { fCv1 = Value; }
    // PvW1 is an output and not the same item as Pv1, which is a TOverruleParameter. Both are
    // repeated for the further points, so the two names also stand side by side with each suffix.
    TOutputParameter* PvW1() const { return fPvW1; }
    void SetPvW1(TOutputParameter* Value) { fPvW1 = Value; }
    // xMv1 and xVv1 differ by one letter and share their type, so an exchanged pair compiles
    // without a message. When a rule for one is copied for the other, check the getter, the setter
    // and the field together.
    TOverruleParameter* xMv1() const { return fxMv1; }
    void SetxMv1(TOverruleParameter* Value) { fxMv1 = Value; }
    TOverruleParameter* xVv1() const { return fxVv1; }
    void SetxVv1(TOverruleParameter* Value) { fxVv1 = Value; }

protected:
    // The reduced-view rules of the inlet state.
    void ApplyViewRules();
    // The bounds warning of the isentropic exponents of the own-data path
    // for a phase that is not liquid. It runs after the framework's
    // calculation, whose start removes the module's messages.
    virtual void CheckKappaBounds();
    // Takes the switch by its base type and as const, so one helper serves different kinds of
    // multi switches and asking for an index goes through read access. Plain TCalcSwitch items
    // such as DissolvedGas are a different declared type from the list switches it is meant for
    // here.
    int32_t SwitchIndex(const TCustomCalcMultiSwitch* Switch) const;

    // Each field starts as null, so a field the constructor has not reached yet is recognisable
    // and not a random address. A new item needs four things that must agree: the Q_PROPERTY line,
    // the accessor pair, the field, and its creation in the constructor. Without the last, the
    // getter returns null.
    TCalcListSwitch* fPhase = nullptr;
    TCalcListSwitch* fSubstanceType = nullptr;
    TCalcListSwitch* fDisplayPhase = nullptr;
    TCalcListSwitch* fCalculatedPhase = nullptr;
    TCalcListSwitch* fSaturatedPhase = nullptr;
    TCalcListSwitch* fGasMedium = nullptr;
    TCalcListSwitch* fLiqMedium = nullptr;
    TCalcSwitch* fDissolvedGas = nullptr;
    TCalcSwitch* fIsSolution = nullptr;
    TCalcListSwitch* fPulpeType = nullptr;
    TCalcListSwitch* fHumidityType = nullptr;
    TCalcListSwitch* fRhoNRiM = nullptr;
    TCalcListSwitch* fStandardConditions = nullptr;
    TCalcListSwitch* fViscosityType = nullptr;
    TFluidDataMultiSwitch* fFluidName = nullptr;
    TDataListSwitch* fExtFluids = nullptr;
    TDataListSwitch* fConcentration = nullptr;
    TDataListSwitch* fGasMixture = nullptr;
    TDataListSwitch* fLiqMixture = nullptr;
    tCalcString* fDescription = nullptr;
    tCalcString* fManufacturer = nullptr;
    tCalcString* fFormula = nullptr;
    tCalcString* fCASNo = nullptr;
    TCalcSwitch* fChangePhase = nullptr;
    TCalcSwitch* fCanHandlePulp = nullptr;
    TCalcSwitch* fUseExtFluid = nullptr;
    TCalcSwitch* fMessageIfChangePhase = nullptr;
    // Descendants can reach these fields directly, past the accessors. Their constructor bodies
    // may rely on that, since C++ finishes the base constructor first and the inlet items are
    // there by then.
    TOverruleParameter* fT1 = nullptr;
    TInputParameter* fP1 = nullptr;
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
    TOverruleParameter* fPhiRel = nullptr;
    TInputParameter* fXSpec = nullptr;
    TInputParameter* fXPulp = nullptr;
    TInputParameter* fFnTr = nullptr;
    TInputParameter* fFnF = nullptr;
    TInputParameter* fFF = nullptr;
    TInputParameter* fxConc = nullptr;
    TOverruleParameter* fXVol = nullptr;
    TOverruleParameter* fKappa1 = nullptr;
    TOverruleParameter* fHn = nullptr;
    TOverruleParameter* fHg = nullptr;
    TModifyParameter* fRi = nullptr;
    TModifyParameter* fSg = nullptr;
    TModifyParameter* fM = nullptr;
    TModifyParameter* fRhoN = nullptr;
    TModifyParameter* fRhoNL = nullptr;
    TOverruleParameter* fRho1 = nullptr;
    TOverruleParameter* fRhoV = nullptr;
    TOverruleParameter* frhoVp = nullptr;
    TOverruleParameter* fRhoL = nullptr;
    TOverruleParameter* fV1 = nullptr;
    TOverruleParameter* fZ1 = nullptr;
    TOverruleParameter* fPv1 = nullptr;
    TOverruleParameter* fPl1 = nullptr;
    TOverruleParameter* fTv1 = nullptr;
    TOverruleParameter* fTl1 = nullptr;
    TOverruleParameter* fEta1 = nullptr;
    TOverruleParameter* fNy1 = nullptr;
    TOverruleParameter* fCf = nullptr;
    TOverruleParameter* fCStar = nullptr;
    TOutputParameter* ftStar = nullptr;
    TOutputParameter* fpStar = nullptr;
    TOutputParameter* fcfStar = nullptr;
    TOverruleParameter* frhoStar = nullptr;
    TOverruleParameter* fLambda1 = nullptr;
    TOverruleParameter* fSigma1 = nullptr;
    TOverruleParameter* fEf = nullptr;
    TOverruleParameter* fH1 = nullptr;
    TOverruleParameter* fDhv = nullptr;
    TOverruleParameter* fdHvT = nullptr;
    TOverruleParameter* fdHvp = nullptr;
    TOverruleParameter* fS1 = nullptr;
    TOverruleParameter* fCp1 = nullptr;
    TOverruleParameter* fCv1 = nullptr;
    TOutputParameter* fPvW1 = nullptr;
    TOverruleParameter* fxMv1 = nullptr;
    TOverruleParameter* fxVv1 = nullptr;

private:
    // Private, unlike the item fields above, so even descendants go through GraphicsDescription().
    // With no setter that swaps the pointer, a reference taken from the getter stays the module's
    // own description while the module lives.
    tGraphicsDescription* fGraphicsDescription = nullptr;
};

// The main module of the substance calculation document: enthalpy and
// entropy are in use, the heat of evaporation of a standard substance only
// on the saturation line.
class TMCMSubstances : public TCustomMCMSubstances {
    Q_OBJECT

public:
    // Q_INVOKABLE lets Qt create this module from its meta-object with QMetaObject::newInstance.
    // The base class has a plain constructor and offers no such way, so a new concrete module that
    // is to be created by class needs the macro again; it is not inherited.
    Q_INVOKABLE explicit TMCMSubstances(QObject* AOwner = nullptr);
    // An override replaces the inherited calculation unless it calls it. The view rules, the
    // framework's step and the Kappa1 check all hang on TCustomMCMSubstances::Calculate, so a
    // change here has to keep that call, and anything decided before it may be altered by the view
    // rules inside it.
    void Calculate() override;
};

namespace CustomMCMSubstances {

// The main-module base with two further known operating points (2, 3) and
// one internal point (X) of the same medium, each with its own inputs and
// results under the suffixes Ap2, Ap3 and ApX.
class TCustomMCM3Substances : public TCustomMCMSubstances {
    Q_OBJECT
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseAp2 READ CalculatedPhaseAp2 WRITE SetCalculatedPhaseAp2)
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseAp3 READ CalculatedPhaseAp3 WRITE SetCalculatedPhaseAp3)
    Q_PROPERTY(
        TCalcListSwitch* CalculatedPhaseApX READ CalculatedPhaseApX WRITE SetCalculatedPhaseApX)
    Q_PROPERTY(TCalcSwitch* Use3rdOp READ Use3rdOp WRITE SetUse3rdOp)
    Q_PROPERTY(TCalcSwitch* Use2ndOp READ Use2ndOp WRITE SetUse2ndOp)
    Q_PROPERTY(TCalcSwitch* UseXthOp READ UseXthOp WRITE SetUseXthOp)
    Q_PROPERTY(TOverruleParameter* T1Ap2 READ T1Ap2 WRITE SetT1Ap2)
    Q_PROPERTY(TInputParameter* P1Ap2 READ P1Ap2 WRITE SetP1Ap2)
    Q_PROPERTY(TOverruleParameter* Kappa1Ap2 READ Kappa1Ap2 WRITE SetKappa1Ap2)
    Q_PROPERTY(TOverruleParameter* Rho1Ap2 READ Rho1Ap2 WRITE SetRho1Ap2)
    Q_PROPERTY(TOverruleParameter* RhoVAp2 READ RhoVAp2 WRITE SetRhoVAp2)
    Q_PROPERTY(TOverruleParameter* rhoVpAp2 READ rhoVpAp2 WRITE SetrhoVpAp2)
    Q_PROPERTY(TOverruleParameter* RhoLAp2 READ RhoLAp2 WRITE SetRhoLAp2)
    Q_PROPERTY(TOverruleParameter* V1Ap2 READ V1Ap2 WRITE SetV1Ap2)
    Q_PROPERTY(TOverruleParameter* Z1Ap2 READ Z1Ap2 WRITE SetZ1Ap2)
    Q_PROPERTY(TOverruleParameter* Pv1Ap2 READ Pv1Ap2 WRITE SetPv1Ap2)
    Q_PROPERTY(TOverruleParameter* Pl1Ap2 READ Pl1Ap2 WRITE SetPl1Ap2)
    Q_PROPERTY(TOverruleParameter* Tv1Ap2 READ Tv1Ap2 WRITE SetTv1Ap2)
    Q_PROPERTY(TOverruleParameter* Tl1Ap2 READ Tl1Ap2 WRITE SetTl1Ap2)
    Q_PROPERTY(TOverruleParameter* Eta1Ap2 READ Eta1Ap2 WRITE SetEta1Ap2)
    Q_PROPERTY(TOverruleParameter* Ny1Ap2 READ Ny1Ap2 WRITE SetNy1Ap2)
    Q_PROPERTY(TOverruleParameter* H1Ap2 READ H1Ap2 WRITE SetH1Ap2)
    Q_PROPERTY(TOverruleParameter* s1Ap2 READ s1Ap2 WRITE Sets1Ap2)
    Q_PROPERTY(TModifyParameter* CfAp2 READ CfAp2 WRITE SetCfAp2)
    Q_PROPERTY(TOverruleParameter* CStarAp2 READ CStarAp2 WRITE SetCStarAp2)
    Q_PROPERTY(TOutputParameter* tStarAp2 READ tStarAp2 WRITE SettStarAp2)
    Q_PROPERTY(TOutputParameter* pStarAp2 READ pStarAp2 WRITE SetpStarAp2)
    Q_PROPERTY(TOutputParameter* cfStarAp2 READ cfStarAp2 WRITE SetcfStarAp2)
    Q_PROPERTY(TOverruleParameter* rhoStarAp2 READ rhoStarAp2 WRITE SetrhoStarAp2)
    Q_PROPERTY(TOutputParameter* PvW1Ap2 READ PvW1Ap2 WRITE SetPvW1Ap2)
    Q_PROPERTY(TOverruleParameter* xMv1Ap2 READ xMv1Ap2 WRITE SetxMv1Ap2)
    Q_PROPERTY(TOverruleParameter* xVv1Ap2 READ xVv1Ap2 WRITE SetxVv1Ap2)
    Q_PROPERTY(TOverruleParameter* PhiRelAp2 READ PhiRelAp2 WRITE SetPhiRelAp2)
    Q_PROPERTY(TInputParameter* xConcAp2 READ xConcAp2 WRITE SetxConcAp2)
    Q_PROPERTY(TOverruleParameter* T1Ap3 READ T1Ap3 WRITE SetT1Ap3)
    Q_PROPERTY(TInputParameter* P1Ap3 READ P1Ap3 WRITE SetP1Ap3)
    Q_PROPERTY(TOverruleParameter* Kappa1Ap3 READ Kappa1Ap3 WRITE SetKappa1Ap3)
    Q_PROPERTY(TOverruleParameter* Rho1Ap3 READ Rho1Ap3 WRITE SetRho1Ap3)
    Q_PROPERTY(TOverruleParameter* RhoVAp3 READ RhoVAp3 WRITE SetRhoVAp3)
    Q_PROPERTY(TOverruleParameter* rhoVpAp3 READ rhoVpAp3 WRITE SetrhoVpAp3)
    Q_PROPERTY(TOverruleParameter* RhoLAp3 READ RhoLAp3 WRITE SetRhoLAp3)
    Q_PROPERTY(TOverruleParameter* V1Ap3 READ V1Ap3 WRITE SetV1Ap3)
    Q_PROPERTY(TOverruleParameter* Z1Ap3 READ Z1Ap3 WRITE SetZ1Ap3)
    Q_PROPERTY(TOverruleParameter* Pv1Ap3 READ Pv1Ap3 WRITE SetPv1Ap3)
    Q_PROPERTY(TOverruleParameter* Pl1Ap3 READ Pl1Ap3 WRITE SetPl1Ap3)
    Q_PROPERTY(TOverruleParameter* Tv1Ap3 READ Tv1Ap3 WRITE SetTv1Ap3)
    Q_PROPERTY(TOverruleParameter* Tl1Ap3 READ Tl1Ap3 WRITE SetTl1Ap3)
    Q_PROPERTY(TOverruleParameter* Eta1Ap3 READ Eta1Ap3 WRITE SetEta1Ap3)
    Q_PROPERTY(TOverruleParameter* Ny1Ap3 READ Ny1Ap3 WRITE SetNy1Ap3)
    Q_PROPERTY(TOverruleParameter* H1Ap3 READ H1Ap3 WRITE SetH1Ap3)
    Q_PROPERTY(TOverruleParameter* s1Ap3 READ s1Ap3 WRITE Sets1Ap3)
    Q_PROPERTY(TModifyParameter* CfAp3 READ CfAp3 WRITE SetCfAp3)
    Q_PROPERTY(TOverruleParameter* CStarAp3 READ CStarAp3 WRITE SetCStarAp3)
    Q_PROPERTY(TOutputParameter* tStarAp3 READ tStarAp3 WRITE SettStarAp3)
    Q_PROPERTY(TOutputParameter* pStarAp3 READ pStarAp3 WRITE SetpStarAp3)
    Q_PROPERTY(TOutputParameter* cfStarAp3 READ cfStarAp3 WRITE SetcfStarAp3)
    Q_PROPERTY(TOverruleParameter* rhoStarAp3 READ rhoStarAp3 WRITE SetrhoStarAp3)
    Q_PROPERTY(TOutputParameter* PvW1Ap3 READ PvW1Ap3 WRITE SetPvW1Ap3)
    Q_PROPERTY(TOverruleParameter* xMv1Ap3 READ xMv1Ap3 WRITE SetxMv1Ap3)
    Q_PROPERTY(TOverruleParameter* xVv1Ap3 READ xVv1Ap3 WRITE SetxVv1Ap3)
    Q_PROPERTY(TOverruleParameter* PhiRelAp3 READ PhiRelAp3 WRITE SetPhiRelAp3)
    Q_PROPERTY(TInputParameter* xConcAp3 READ xConcAp3 WRITE SetxConcAp3)
    Q_PROPERTY(TOverruleParameter* T1ApX READ T1ApX WRITE SetT1ApX)
    Q_PROPERTY(TInputParameter* P1ApX READ P1ApX WRITE SetP1ApX)
    Q_PROPERTY(TOverruleParameter* Kappa1ApX READ Kappa1ApX WRITE SetKappa1ApX)
    Q_PROPERTY(TOverruleParameter* Rho1ApX READ Rho1ApX WRITE SetRho1ApX)
    Q_PROPERTY(TOverruleParameter* RhoVApX READ RhoVApX WRITE SetRhoVApX)
    Q_PROPERTY(TOverruleParameter* rhoVpApX READ rhoVpApX WRITE SetrhoVpApX)
    Q_PROPERTY(TOverruleParameter* RhoLApX READ RhoLApX WRITE SetRhoLApX)
    Q_PROPERTY(TOverruleParameter* V1ApX READ V1ApX WRITE SetV1ApX)
    Q_PROPERTY(TOverruleParameter* Z1ApX READ Z1ApX WRITE SetZ1ApX)
    Q_PROPERTY(TOverruleParameter* Pv1ApX READ Pv1ApX WRITE SetPv1ApX)
    Q_PROPERTY(TOverruleParameter* Pl1ApX READ Pl1ApX WRITE SetPl1ApX)
    Q_PROPERTY(TOverruleParameter* Tv1ApX READ Tv1ApX WRITE SetTv1ApX)
    Q_PROPERTY(TOverruleParameter* Tl1ApX READ Tl1ApX WRITE SetTl1ApX)
    Q_PROPERTY(TOverruleParameter* Eta1ApX READ Eta1ApX WRITE SetEta1ApX)
    Q_PROPERTY(TOverruleParameter* Ny1ApX READ Ny1ApX WRITE SetNy1ApX)
    Q_PROPERTY(TOverruleParameter* H1ApX READ H1ApX WRITE SetH1ApX)
    Q_PROPERTY(TOverruleParameter* s1ApX READ s1ApX WRITE Sets1ApX)
    Q_PROPERTY(TModifyParameter* CfApX READ CfApX WRITE SetCfApX)
    Q_PROPERTY(TOverruleParameter* CStarApX READ CStarApX WRITE SetCStarApX)
    Q_PROPERTY(TOutputParameter* tStarApX READ tStarApX WRITE SettStarApX)
    Q_PROPERTY(TOutputParameter* pStarApX READ pStarApX WRITE SetpStarApX)
    Q_PROPERTY(TOutputParameter* cfStarApX READ cfStarApX WRITE SetcfStarApX)
    Q_PROPERTY(TOverruleParameter* rhoStarApX READ rhoStarApX WRITE SetrhoStarApX)
    Q_PROPERTY(TOutputParameter* PvW1ApX READ PvW1ApX WRITE SetPvW1ApX)
    Q_PROPERTY(TOverruleParameter* xMv1ApX READ xMv1ApX WRITE SetxMv1ApX)
    Q_PROPERTY(TOverruleParameter* xVv1ApX READ xVv1ApX WRITE SetxVv1ApX)
    Q_PROPERTY(TOverruleParameter* PhiRelApX READ PhiRelApX WRITE SetPhiRelApX)
    Q_PROPERTY(TInputParameter* xConcApX READ xConcApX WRITE SetxConcApX)
    Q_PROPERTY(TOutputParameter* NoOfEnteredOps READ NoOfEnteredOps WRITE SetNoOfEnteredOps)
    Q_PROPERTY(TOutputParameter* NoOfValidOps READ NoOfValidOps WRITE SetNoOfValidOps)

public:
    // The inlet items already exist when this constructor's body starts. A virtual call made while
    // the base is still being built reaches the base version, not the overrides below. As the
    // class lies in a namespace, Qt reports its class name as
    // CustomMCMSubstances::TCustomMCM3Substances, which matters for comparisons by name.
    explicit TCustomMCM3Substances(QObject* AOwner = nullptr);
    // Runs before the base destructor. Once it has finished, the object counts as a
    // TCustomMCMSubstances again, so a virtual call from the base destructor no longer arrives at
    // the three-point overrides and cannot touch the point items through them.
    ~TCustomMCM3Substances() override;

    // The reduced-view rules of the three points, then the inlet state's calculation.
    void Calculate() override;

    // Each further point has its own calculated phase, so the inlet may be gaseous while another
    // point is liquid. A rule for a point's items has to read the switch with the same suffix;
    // CalculatedPhase without a suffix describes the inlet.
    TCalcListSwitch* CalculatedPhaseAp2() const { return fCalculatedPhaseAp2; }
    void SetCalculatedPhaseAp2(TCalcListSwitch* Value) { fCalculatedPhaseAp2 = Value; }
    TCalcListSwitch* CalculatedPhaseAp3() const { return fCalculatedPhaseAp3; }
    void SetCalculatedPhaseAp3(TCalcListSwitch* Value) { fCalculatedPhaseAp3 = Value; }
    TCalcListSwitch* CalculatedPhaseApX() const { return fCalculatedPhaseApX; }
    void SetCalculatedPhaseApX(TCalcListSwitch* Value) { fCalculatedPhaseApX = Value; }
    // The getter returns the switch item, not its state. A condition such as if (Use3rdOp())
    // compiles but tests whether the item exists, which is true for a point that is switched off
    // as well. Ask the switch itself whether the point is in use.
    TCalcSwitch* Use3rdOp() const { return fUse3rdOp; }
    void SetUse3rdOp(TCalcSwitch* Value) { fUse3rdOp = Value; }
    // The switches of points 2 and 3 are separate items, and no accessor sets one when the other
    // changes. Point 3 can thus be on while point 2 is off, and a loop over the points must test
    // each one and not stop at the first that is off.
    TCalcSwitch* Use2ndOp() const { return fUse2ndOp; }
    void SetUse2ndOp(TCalcSwitch* Value) { fUse2ndOp = Value; }
    TCalcSwitch* UseXthOp() const { return fUseXthOp; }
    void SetUseXthOp(TCalcSwitch* Value) { fUseXthOp = Value; }
    // The items of point 2 start here: 28 parameters from T1Ap2 to xConcAp2. Points 3 and X repeat
    // the same 28 in the same order and with the same types, so a change to one block can be
    // compared with the other two. An item added to a point belongs in all three.
    TOverruleParameter* T1Ap2() const { return fT1Ap2; }
    void SetT1Ap2(TOverruleParameter* Value) { fT1Ap2 = Value; }
    TInputParameter* P1Ap2() const { return fP1Ap2; }
    void SetP1Ap2(TInputParameter* Value) { fP1Ap2 = Value; }
    // The three points and the inlet each have their own exponent, four items in all. A bounds
    // check that is to cover the whole module must visit Kappa1, Kappa1Ap2, Kappa1Ap3 and
    // Kappa1ApX, each together with the phase of its own point.
    TOverruleParameter* Kappa1Ap2() const { return fKappa1Ap2; }
    void SetKappa1Ap2(TOverruleParameter* Value) { fKappa1Ap2 = Value; }
    TOverruleParameter* Rho1Ap2() const { return fRho1Ap2; }
    void SetRho1Ap2(TOverruleParameter* Value) { fRho1Ap2 = Value; }
    TOverruleParameter* RhoVAp2() const { return fRhoVAp2; }
    void SetRhoVAp2(TOverruleParameter* Value) { fRhoVAp2 = Value; }
    TOverruleParameter* rhoVpAp2() const { return frhoVpAp2; }
    void SetrhoVpAp2(TOverruleParameter* Value) { frhoVpAp2 = Value; }
    TOverruleParameter* RhoLAp2() const { return fRhoLAp2; }
    void SetRhoLAp2(TOverruleParameter* Value) { fRhoLAp2 = Value; }
    TOverruleParameter* V1Ap2() const { return fV1Ap2; }
    void SetV1Ap2(TOverruleParameter* Value) { fV1Ap2 = Value; }
    TOverruleParameter* Z1Ap2() const { return fZ1Ap2; }
    void SetZ1Ap2(TOverruleParameter* Value) { fZ1Ap2 = Value; }
    TOverruleParameter* Pv1Ap2() const { return fPv1Ap2; }
    void SetPv1Ap2(TOverruleParameter* Value) { fPv1Ap2 = Value; }
    TOverruleParameter* Pl1Ap2() const { return fPl1Ap2; }
    void SetPl1Ap2(TOverruleParameter* Value) { fPl1Ap2 = Value; }
    TOverruleParameter* Tv1Ap2() const { return fTv1Ap2; }
    void SetTv1Ap2(TOverruleParameter* Value) { fTv1Ap2 = Value; }
    TOverruleParameter* Tl1Ap2() const { return fTl1Ap2; }
    void SetTl1Ap2(TOverruleParameter* Value) { fTl1Ap2 = Value; }
    TOverruleParameter* Eta1Ap2() const { return fEta1Ap2; }
    void SetEta1Ap2(TOverruleParameter* Value) { fEta1Ap2 = Value; }
    TOverruleParameter* Ny1Ap2() const { return fNy1Ap2; }
    void SetNy1Ap2(TOverruleParameter* Value) { fNy1Ap2 = Value; }
    TOverruleParameter* H1Ap2() const { return fH1Ap2; }
    void SetH1Ap2(TOverruleParameter* Value) { fH1Ap2 = Value; }
    // The small s is kept through getter, setter and field: s1Ap2, Sets1Ap2 and fs1Ap2. Correcting
    // the capital in just one of them would break the property line or the callers; correcting it
    // everywhere would change the name by which the item is linked.
    TOverruleParameter* s1Ap2() const { return fs1Ap2; }
    void Sets1Ap2(TOverruleParameter* Value) { fs1Ap2 = Value; }
    TModifyParameter* CfAp2() const { return fCfAp2; }
    void SetCfAp2(TModifyParameter* Value) { fCfAp2 = Value; }
    TOverruleParameter* CStarAp2() const { return fCStarAp2; }
    void SetCStarAp2(TOverruleParameter* Value) { fCStarAp2 = Value; }
    TOutputParameter* tStarAp2() const { return ftStarAp2; }
    void SettStarAp2(TOutputParameter* Value) { ftStarAp2 = Value; }
    TOutputParameter* pStarAp2() const { return fpStarAp2; }
    void SetpStarAp2(TOutputParameter* Value) { fpStarAp2 = Value; }
    TOutputParameter* cfStarAp2() const { return fcfStarAp2; }
    void SetcfStarAp2(TOutputParameter* Value) { fcfStarAp2 = Value; }
    TOverruleParameter* rhoStarAp2() const { return frhoStarAp2; }
    void SetrhoStarAp2(TOverruleParameter* Value) { frhoStarAp2 = Value; }
    TOutputParameter* PvW1Ap2() const { return fPvW1Ap2; }
    void SetPvW1Ap2(TOutputParameter* Value) { fPvW1Ap2 = Value; }
    TOverruleParameter* xMv1Ap2() const { return fxMv1Ap2; }
    void SetxMv1Ap2(TOverruleParameter* Value) { fxMv1Ap2 = Value; }
    TOverruleParameter* xVv1Ap2() const { return fxVv1Ap2; }
    void SetxVv1Ap2(TOverruleParameter* Value) { fxVv1Ap2 = Value; }
    // PhiRelAp2 and xConcAp2 stand at the end of the block, although PhiRel and xConc come before
    // Kappa1 in the base. The order of a point's items is thus not that of the inlet, and the two
    // must be paired by name and not by position.
    TOverruleParameter* PhiRelAp2() const { return fPhiRelAp2; }
    void SetPhiRelAp2(TOverruleParameter* Value) { fPhiRelAp2 = Value; }
    TInputParameter* xConcAp2() const { return fxConcAp2; }
    void SetxConcAp2(TInputParameter* Value) { fxConcAp2 = Value; }
    // Here the block of point 3 begins. Its types equal those of point 2 item by item, so the
    // compiler does not notice an Ap2 left over after copying a rule; search the copied text for
    // the old suffix.
    TOverruleParameter* T1Ap3() const { return fT1Ap3; }
    void SetT1Ap3(TOverruleParameter* Value) { fT1Ap3 = Value; }
    TInputParameter* P1Ap3() const { return fP1Ap3; }
    void SetP1Ap3(TInputParameter* Value) { fP1Ap3 = Value; }
    TOverruleParameter* Kappa1Ap3() const { return fKappa1Ap3; }
    void SetKappa1Ap3(TOverruleParameter* Value) { fKappa1Ap3 = Value; }
    TOverruleParameter* Rho1Ap3() const { return fRho1Ap3; }
    void SetRho1Ap3(TOverruleParameter* Value) { fRho1Ap3 = Value; }
    TOverruleParameter* RhoVAp3() const { return fRhoVAp3; }
    void SetRhoVAp3(TOverruleParameter* Value) { fRhoVAp3 = Value; }
    TOverruleParameter* rhoVpAp3() const { return frhoVpAp3; }
    void SetrhoVpAp3(TOverruleParameter* Value) { frhoVpAp3 = Value; }
    TOverruleParameter* RhoLAp3() const { return fRhoLAp3; }
    void SetRhoLAp3(TOverruleParameter* Value) { fRhoLAp3 = Value; }
    TOverruleParameter* V1Ap3() const { return fV1Ap3; }
    void SetV1Ap3(TOverruleParameter* Value) { fV1Ap3 = Value; }
    TOverruleParameter* Z1Ap3() const { return fZ1Ap3; }
    void SetZ1Ap3(TOverruleParameter* Value) { fZ1Ap3 = Value; }
    TOverruleParameter* Pv1Ap3() const { return fPv1Ap3; }
    void SetPv1Ap3(TOverruleParameter* Value) { fPv1Ap3 = Value; }
    TOverruleParameter* Pl1Ap3() const { return fPl1Ap3; }
    void SetPl1Ap3(TOverruleParameter* Value) { fPl1Ap3 = Value; }
    TOverruleParameter* Tv1Ap3() const { return fTv1Ap3; }
    void SetTv1Ap3(TOverruleParameter* Value) { fTv1Ap3 = Value; }
    TOverruleParameter* Tl1Ap3() const { return fTl1Ap3; }
    void SetTl1Ap3(TOverruleParameter* Value) { fTl1Ap3 = Value; }
    TOverruleParameter* Eta1Ap3() const { return fEta1Ap3; }
    void SetEta1Ap3(TOverruleParameter* Value) { fEta1Ap3 = Value; }
    TOverruleParameter* Ny1Ap3() const { return fNy1Ap3; }
    void SetNy1Ap3(TOverruleParameter* Value) { fNy1Ap3 = Value; }
    TOverruleParameter* H1Ap3() const { return fH1Ap3; }
    void SetH1Ap3(TOverruleParameter* Value) { fH1Ap3 = Value; }
    TOverruleParameter* s1Ap3() const { return fs1Ap3; }
    void Sets1Ap3(TOverruleParameter* Value) { fs1Ap3 = Value; }
    TModifyParameter* CfAp3() const { return fCfAp3; }
    void SetCfAp3(TModifyParameter* Value) { fCfAp3 = Value; }
    TOverruleParameter* CStarAp3() const { return fCStarAp3; }
    void SetCStarAp3(TOverruleParameter* Value) { fCStarAp3 = Value; }
    TOutputParameter* tStarAp3() const { return ftStarAp3; }
    void SettStarAp3(TOutputParameter* Value) { ftStarAp3 = Value; }
    TOutputParameter* pStarAp3() const { return fpStarAp3; }
    void SetpStarAp3(TOutputParameter* Value) { fpStarAp3 = Value; }
    TOutputParameter* cfStarAp3() const { return fcfStarAp3; }
    void SetcfStarAp3(TOutputParameter* Value) { fcfStarAp3 = Value; }
    TOverruleParameter* rhoStarAp3() const { return frhoStarAp3; }
    void SetrhoStarAp3(TOverruleParameter* Value) { frhoStarAp3 = Value; }
    TOutputParameter* PvW1Ap3() const { return fPvW1Ap3; }
    void SetPvW1Ap3(TOutputParameter* Value) { fPvW1Ap3 = Value; }
    TOverruleParameter* xMv1Ap3() const { return fxMv1Ap3; }
    void SetxMv1Ap3(TOverruleParameter* Value) { fxMv1Ap3 = Value; }
    TOverruleParameter* xVv1Ap3() const { return fxVv1Ap3; }
    void SetxVv1Ap3(TOverruleParameter* Value) { fxVv1Ap3 = Value; }
    TOverruleParameter* PhiRelAp3() const { return fPhiRelAp3; }
    void SetPhiRelAp3(TOverruleParameter* Value) { fPhiRelAp3 = Value; }
    TInputParameter* xConcAp3() const { return fxConcAp3; }
    void SetxConcAp3(TInputParameter* Value) { fxConcAp3 = Value; }
    // Point X is called internal, but it has the same item types as the known points, P1ApX as a
    // TInputParameter included. Code that gathers the user's inputs by type will find it too and
    // has to leave it out by name if it is not wanted.
    TOverruleParameter* T1ApX() const { return fT1ApX; }
    void SetT1ApX(TOverruleParameter* Value) { fT1ApX = Value; }
    TInputParameter* P1ApX() const { return fP1ApX; }
    void SetP1ApX(TInputParameter* Value) { fP1ApX = Value; }
    TOverruleParameter* Kappa1ApX() const { return fKappa1ApX; }
    void SetKappa1ApX(TOverruleParameter* Value) { fKappa1ApX = Value; }
    TOverruleParameter* Rho1ApX() const { return fRho1ApX; }
    void SetRho1ApX(TOverruleParameter* Value) { fRho1ApX = Value; }
    TOverruleParameter* RhoVApX() const { return fRhoVApX; }
    void SetRhoVApX(TOverruleParameter* Value) { fRhoVApX = Value; }
    TOverruleParameter* rhoVpApX() const { return frhoVpApX; }
    void SetrhoVpApX(TOverruleParameter* Value) { frhoVpApX = Value; }
    TOverruleParameter* RhoLApX() const { return fRhoLApX; }
    void SetRhoLApX(TOverruleParameter* Value) { fRhoLApX = Value; }
    TOverruleParameter* V1ApX() const { return fV1ApX; }
    void SetV1ApX(TOverruleParameter* Value) { fV1ApX = Value; }
    TOverruleParameter* Z1ApX() const { return fZ1ApX; }
    void SetZ1ApX(TOverruleParameter* Value) { fZ1ApX = Value; }
    TOverruleParameter* Pv1ApX() const { return fPv1ApX; }
    void SetPv1ApX(TOverruleParameter* Value) { fPv1ApX = Value; }
    TOverruleParameter* Pl1ApX() const { return fPl1ApX; }
    void SetPl1ApX(TOverruleParameter* Value) { fPl1ApX = Value; }
    TOverruleParameter* Tv1ApX() const { return fTv1ApX; }
    void SetTv1ApX(TOverruleParameter* Value) { fTv1ApX = Value; }
    TOverruleParameter* Tl1ApX() const { return fTl1ApX; }
    void SetTl1ApX(TOverruleParameter* Value) { fTl1ApX = Value; }
    TOverruleParameter* Eta1ApX() const { return fEta1ApX; }
    void SetEta1ApX(TOverruleParameter* Value) { fEta1ApX = Value; }
    TOverruleParameter* Ny1ApX() const { return fNy1ApX; }
    void SetNy1ApX(TOverruleParameter* Value) { fNy1ApX = Value; }
    TOverruleParameter* H1ApX() const { return fH1ApX; }
    void SetH1ApX(TOverruleParameter* Value) { fH1ApX = Value; }
    TOverruleParameter* s1ApX() const { return fs1ApX; }
    void Sets1ApX(TOverruleParameter* Value) { fs1ApX = Value; }
    TModifyParameter* CfApX() const { return fCfApX; }
    void SetCfApX(TModifyParameter* Value) { fCfApX = Value; }
    TOverruleParameter* CStarApX() const { return fCStarApX; }
    void SetCStarApX(TOverruleParameter* Value) { fCStarApX = Value; }
    TOutputParameter* tStarApX() const { return ftStarApX; }
    void SettStarApX(TOutputParameter* Value) { ftStarApX = Value; }
    TOutputParameter* pStarApX() const { return fpStarApX; }
    void SetpStarApX(TOutputParameter* Value) { fpStarApX = Value; }
    TOutputParameter* cfStarApX() const { return fcfStarApX; }
    void SetcfStarApX(TOutputParameter* Value) { fcfStarApX = Value; }
    TOverruleParameter* rhoStarApX() const { return frhoStarApX; }
    void SetrhoStarApX(TOverruleParameter* Value) { frhoStarApX = Value; }
    TOutputParameter* PvW1ApX() const { return fPvW1ApX; }
    void SetPvW1ApX(TOutputParameter* Value) { fPvW1ApX = Value; }
    TOverruleParameter* xMv1ApX() const { return fxMv1ApX; }
    void SetxMv1ApX(TOverruleParameter* Value) { fxMv1ApX = Value; }
    TOverruleParameter* xVv1ApX() const { return fxVv1ApX; }
    void SetxVv1ApX(TOverruleParameter* Value) { fxVv1ApX = Value; }
    TOverruleParameter* PhiRelApX() const { return fPhiRelApX; }
    void SetPhiRelApX(TOverruleParameter* Value) { fPhiRelApX = Value; }
    TInputParameter* xConcApX() const { return fxConcApX; }
    void SetxConcApX(TInputParameter* Value) { fxConcApX = Value; }
    // The count is held in an output item, as NoOfValidOps is. The return value is a pointer, so
    // comparing it with a number is not the way to ask how many points there are; read the value
    // from the item.
    TOutputParameter* NoOfEnteredOps() const { return fNoOfEnteredOps; }
    void SetNoOfEnteredOps(TOutputParameter* Value) { fNoOfEnteredOps = Value; }
    // Entered and valid points are counted in separate items because a point can be entered
    // without being usable. Code that needs results should go by this count, and code that asks
    // what the user filled in by the other.
    TOutputParameter* NoOfValidOps() const { return fNoOfValidOps; }
    void SetNoOfValidOps(TOutputParameter* Value) { fNoOfValidOps = Value; }

protected:
    // Being virtual, this version takes the place of the inlet's check wherever the base class
    // calls CheckKappaBounds. If it did not call or repeat the base version, the warning on the
    // inlet's Kappa1 would be lost. It also has to stay after the framework's calculation, so that
    // its messages are not removed.
    void CheckKappaBounds() override;

    // The fields follow the same plan as in the base: null at first, open to descendants, and
    // named f plus the property name. Three phases and three switches come first, then three
    // blocks of 28 parameters, then the two counts, 92 fields together.
    TCalcListSwitch* fCalculatedPhaseAp2 = nullptr;
    TCalcListSwitch* fCalculatedPhaseAp3 = nullptr;
    TCalcListSwitch* fCalculatedPhaseApX = nullptr;
    TCalcSwitch* fUse3rdOp = nullptr;
    TCalcSwitch* fUse2ndOp = nullptr;
    TCalcSwitch* fUseXthOp = nullptr;
    TOverruleParameter* fT1Ap2 = nullptr;
    TInputParameter* fP1Ap2 = nullptr;
    TOverruleParameter* fKappa1Ap2 = nullptr;
    TOverruleParameter* fRho1Ap2 = nullptr;
    TOverruleParameter* fRhoVAp2 = nullptr;
    TOverruleParameter* frhoVpAp2 = nullptr;
    TOverruleParameter* fRhoLAp2 = nullptr;
    TOverruleParameter* fV1Ap2 = nullptr;
    TOverruleParameter* fZ1Ap2 = nullptr;
    TOverruleParameter* fPv1Ap2 = nullptr;
    TOverruleParameter* fPl1Ap2 = nullptr;
    TOverruleParameter* fTv1Ap2 = nullptr;
    TOverruleParameter* fTl1Ap2 = nullptr;
    TOverruleParameter* fEta1Ap2 = nullptr;
    TOverruleParameter* fNy1Ap2 = nullptr;
    TOverruleParameter* fH1Ap2 = nullptr;
    TOverruleParameter* fs1Ap2 = nullptr;
    TModifyParameter* fCfAp2 = nullptr;
    TOverruleParameter* fCStarAp2 = nullptr;
    TOutputParameter* ftStarAp2 = nullptr;
    TOutputParameter* fpStarAp2 = nullptr;
    TOutputParameter* fcfStarAp2 = nullptr;
    TOverruleParameter* frhoStarAp2 = nullptr;
    TOutputParameter* fPvW1Ap2 = nullptr;
    TOverruleParameter* fxMv1Ap2 = nullptr;
    TOverruleParameter* fxVv1Ap2 = nullptr;
    TOverruleParameter* fPhiRelAp2 = nullptr;
    TInputParameter* fxConcAp2 = nullptr;
    // The block of point 3 has its own fields and shares none with point 2. Should a constructor
    // or setter store the same item in two blocks, both points would show and overwrite one value.
    TOverruleParameter* fT1Ap3 = nullptr;
    TInputParameter* fP1Ap3 = nullptr;
    TOverruleParameter* fKappa1Ap3 = nullptr;
    TOverruleParameter* fRho1Ap3 = nullptr;
    TOverruleParameter* fRhoVAp3 = nullptr;
    TOverruleParameter* frhoVpAp3 = nullptr;
    TOverruleParameter* fRhoLAp3 = nullptr;
    TOverruleParameter* fV1Ap3 = nullptr;
    TOverruleParameter* fZ1Ap3 = nullptr;
    TOverruleParameter* fPv1Ap3 = nullptr;
    TOverruleParameter* fPl1Ap3 = nullptr;
    TOverruleParameter* fTv1Ap3 = nullptr;
    TOverruleParameter* fTl1Ap3 = nullptr;
    TOverruleParameter* fEta1Ap3 = nullptr;
    TOverruleParameter* fNy1Ap3 = nullptr;
    TOverruleParameter* fH1Ap3 = nullptr;
    TOverruleParameter* fs1Ap3 = nullptr;
    TModifyParameter* fCfAp3 = nullptr;
    TOverruleParameter* fCStarAp3 = nullptr;
    TOutputParameter* ftStarAp3 = nullptr;
    TOutputParameter* fpStarAp3 = nullptr;
    TOutputParameter* fcfStarAp3 = nullptr;
    TOverruleParameter* frhoStarAp3 = nullptr;
    TOutputParameter* fPvW1Ap3 = nullptr;
    TOverruleParameter* fxMv1Ap3 = nullptr;
    TOverruleParameter* fxVv1Ap3 = nullptr;
    TOverruleParameter* fPhiRelAp3 = nullptr;
    TInputParameter* fxConcAp3 = nullptr;
    // The fields of point X repeat the pattern a third time. Since each block is written out and
    // not kept in an array, code cannot step through the points by index; it needs one statement
    // per suffix or a lookup by property name.
    TOverruleParameter* fT1ApX = nullptr;
    TInputParameter* fP1ApX = nullptr;
    TOverruleParameter* fKappa1ApX = nullptr;
    TOverruleParameter* fRho1ApX = nullptr;
    TOverruleParameter* fRhoVApX = nullptr;
    TOverruleParameter* frhoVpApX = nullptr;
    TOverruleParameter* fRhoLApX = nullptr;
    TOverruleParameter* fV1ApX = nullptr;
    TOverruleParameter* fZ1ApX = nullptr;
    TOverruleParameter* fPv1ApX = nullptr;
    TOverruleParameter* fPl1ApX = nullptr;
    TOverruleParameter* fTv1ApX = nullptr;
    TOverruleParameter* fTl1ApX = nullptr;
    TOverruleParameter* fEta1ApX = nullptr;
    TOverruleParameter* fNy1ApX = nullptr;
    TOverruleParameter* fH1ApX = nullptr;
    TOverruleParameter* fs1ApX = nullptr;
    TModifyParameter* fCfApX = nullptr;
    TOverruleParameter* fCStarApX = nullptr;
    TOutputParameter* ftStarApX = nullptr;
    TOutputParameter* fpStarApX = nullptr;
    TOutputParameter* fcfStarApX = nullptr;
    TOverruleParameter* frhoStarApX = nullptr;
    TOutputParameter* fPvW1ApX = nullptr;
    TOverruleParameter* fxMv1ApX = nullptr;
    TOverruleParameter* fxVv1ApX = nullptr;
    TOverruleParameter* fPhiRelApX = nullptr;
    TInputParameter* fxConcApX = nullptr;
    TOutputParameter* fNoOfEnteredOps = nullptr;
    TOutputParameter* fNoOfValidOps = nullptr;
};

} // namespace CustomMCMSubstances

// The ready three-point main module: the point-1 results in the reduced view.
class TMCM3Substances : public CustomMCMSubstances::TCustomMCM3Substances {
    Q_OBJECT

public:
    // The macro is needed here as well, because the custom three-point base cannot be created
    // through the meta-object. This class lies outside the namespace, so its class name for Qt is
    // plain TMCM3Substances, without the prefix its base carries.
    Q_INVOKABLE explicit TMCM3Substances(QObject* AOwner = nullptr);
    // Calculations are stacked: the three-point base adds the rules of its points, and the class
    // below it handles the inlet state. If this override skipped the three-point version and
    // called TCustomMCMSubstances::Calculate directly, the inlet would be worked out but the view
    // of points 2, 3 and X would keep its former state.
    void Calculate() override;
    // Of the classes declared here, this one alone overrides the event handler; the others keep
    // the inherited behaviour. Events it does not deal with itself have to be passed on to the
    // inherited version, or the handling in the framework would not see them. Info is a plain
    // TCalcItem, so its kind must be established before it is used as a special item.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
};
