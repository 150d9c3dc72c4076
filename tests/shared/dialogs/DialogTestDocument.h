// Calculation documents for the value-dialog tests. The plain document has a
// pipe without pressure class, the vapour pressure and boiling temperature
// with the inlet items they are taken over into, the raised outlet pressure
// without an outlet pressure, and the material items; the full document adds
// the pressure class (utilized while UsePNClass is on) and the outlet
// pressure "P2"; the medium document adds only a medium switch "FluidName".
#pragma once

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/substances/UDBPropertyInterface.h"

#include <QString>
#include <QVariant>

class TDialogTestMain : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* PipeClass MEMBER fPipeClass)
    Q_PROPERTY(TCalcListSwitch* DN MEMBER fDN)
    Q_PROPERTY(TCalcListSwitch* PN MEMBER fPN)
    Q_PROPERTY(TOutputParameter* DiP MEMBER fDiP)
    Q_PROPERTY(TOutputParameter* DaP MEMBER fDaP)
    Q_PROPERTY(TOutputParameter* TP MEMBER fTP)
    Q_PROPERTY(TInputParameter* p1 MEMBER fp1)
    Q_PROPERTY(TOutputParameter* pv1 MEMBER fpv1)
    Q_PROPERTY(TInputParameter* t1 MEMBER ft1)
    Q_PROPERTY(TOutputParameter* tv1 MEMBER ftv1)
    Q_PROPERTY(TOutputParameter* p2nc MEMBER fp2nc)
    Q_PROPERTY(TCalcRelevantString* EN13480Name MEMBER fMatName)
    Q_PROPERTY(TCalcRelevantString* EN13480No MEMBER fMatNo)

public:
    Q_INVOKABLE explicit TDialogTestMain(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fPipeClass(new TCalcListSwitch(this)),
          fDN(new TCalcListSwitch(this)), fPN(new TCalcListSwitch(this)),
          fDiP(new TOutputParameter(this, qNominalDiameter)),
          fDaP(new TOutputParameter(this, qNominalDiameter)),
          fTP(new TOutputParameter(this, qNominalDiameter)),
          fp1(new TInputParameter(this, qPressureBar)),
          fpv1(new TOutputParameter(this, qPressureBar)),
          ft1(new TInputParameter(this, qTemperature)),
          ftv1(new TOutputParameter(this, qTemperature)),
          fp2nc(new TOutputParameter(this, qPressureBar)), fMatName(new TCalcRelevantString(this)),
          fMatNo(new TCalcRelevantString(this)) {
        fPipeClass->SetCaption(QStringLiteral("Rohrnorm"));
        fPipeClass->AssignValues(QStringLiteral("EN 10220\nASME B36.10"));
        fDN->SetCaption(QStringLiteral("Nennweite"));
        fDN->AssignValues(QStringLiteral("DN 50\nDN 80\nDN 100"));
        fPN->SetCaption(QStringLiteral("Nenndruck"));
        fPN->AssignValues(QStringLiteral("PN 16\nPN 40"));
        fDiP->SetCaption(QStringLiteral("Innendurchmesser"));
        fDaP->SetCaption(QStringLiteral("Aussendurchmesser"));
        fTP->SetCaption(QStringLiteral("Wanddicke"));
        fp1->SetCaption(QStringLiteral("Eintrittsdruck"));
        fpv1->SetCaption(QStringLiteral("Siededruck"));
        ft1->SetCaption(QStringLiteral("Eintrittstemperatur"));
        ftv1->SetCaption(QStringLiteral("Siedetemperatur"));
        fp2nc->SetCaption(QStringLiteral("Nachdruck unterkritisch"));
        fMatName->SetCaption(QStringLiteral("Werkstoff"));
        fMatNo->SetCaption(QStringLiteral("Werkstoffnummer"));
    }

    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        ++Calculations;
        const bool check = CompCalcLink::CheckOutputParameter;
        CompCalcLink::CheckOutputParameter = false;
        static const Extended outer[] = {60.3L, 88.9L, 114.3L};
        const int32_t dn = fDN->SwitchIndex();
        const Extended da = dn >= 0 && dn < 3 ? outer[dn] : MathUtil::NA();
        const Extended wall = fPN->SwitchIndex() == 1 ? 3.6L : 2.9L;
        fDaP->AssignValue(da, 0, true);
        fTP->AssignValue(wall, 0, true);
        fDiP->AssignValue(MathUtil::IsAvail(da) ? da - 2 * wall : MathUtil::NA(), 0, true);
        fpv1->AssignValue(VapourPressure, 0, true);
        ftv1->AssignValue(BoilingTemperature, 0, true);
        fp2nc->AssignValue(RaisedOutletPressure, 0, true);
        // The module derives the number from the material's name.
        if (fMatName->GetText() == QStringLiteral("X6CrNiMoTi17-12-2"))
            fMatNo->SetText(QStringLiteral("1.4571"));
        CalculateMore();
        CompCalcLink::CheckOutputParameter = check;
        DoAfterCalculate();
    }

    TCalcListSwitch* PipeClass() const { return fPipeClass; }
    TCalcListSwitch* DN() const { return fDN; }
    TCalcListSwitch* PN() const { return fPN; }
    TOutputParameter* DiP() const { return fDiP; }
    TInputParameter* p1() const { return fp1; }
    TOutputParameter* pv1() const { return fpv1; }
    TInputParameter* t1() const { return ft1; }
    TOutputParameter* tv1() const { return ftv1; }
    TOutputParameter* p2nc() const { return fp2nc; }
    TCalcRelevantString* MatName() const { return fMatName; }
    TCalcRelevantString* MatNo() const { return fMatNo; }

    Extended VapourPressure = 0.123456789123L;
    Extended BoilingTemperature = 99.87654321L;
    Extended RaisedOutletPressure = 2.5L;
    int Calculations = 0;

protected:
    virtual void CalculateMore() {}

private:
    TCalcListSwitch *fPipeClass, *fDN, *fPN;
    TOutputParameter *fDiP, *fDaP, *fTP;
    TInputParameter* fp1;
    TOutputParameter* fpv1;
    TInputParameter* ft1;
    TOutputParameter* ftv1;
    TOutputParameter* fp2nc;
    TCalcRelevantString *fMatName, *fMatNo;
};

class TDialogTestMainFull : public TDialogTestMain {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* PNclass MEMBER fPNclass)
    Q_PROPERTY(TCalcSwitch* UsePNClass MEMBER fUsePNClass)
    Q_PROPERTY(TInputParameter* P2 MEMBER fP2)

public:
    Q_INVOKABLE explicit TDialogTestMainFull(QObject* AOwner = nullptr)
        : TDialogTestMain(AOwner), fPNclass(new TCalcListSwitch(this)),
          fUsePNClass(new TCalcSwitch(this)), fP2(new TInputParameter(this, qPressureBar)) {
        fPNclass->SetCaption(QStringLiteral("Druckstufe"));
        fPNclass->AssignValues(QStringLiteral("Class 150\nClass 300"));
        fP2->SetCaption(QStringLiteral("Austrittsdruck"));
    }

    TCalcListSwitch* PNclass() const { return fPNclass; }
    TCalcSwitch* UsePNClass() const { return fUsePNClass; }
    TInputParameter* P2() const { return fP2; }

protected:
    void CalculateMore() override { fPNclass->SetUtilized(fUsePNClass->GetChecked()); }

private:
    TCalcListSwitch* fPNclass;
    TCalcSwitch* fUsePNClass;
    TInputParameter* fP2;
};

class TDialogTestMainMedium : public TDialogTestMain {
    Q_OBJECT
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName MEMBER fFluidName)

public:
    Q_INVOKABLE explicit TDialogTestMainMedium(QObject* AOwner = nullptr)
        : TDialogTestMain(AOwner), fFluidName(new TFluidDataMultiSwitch(this)) {}
    TFluidDataMultiSwitch* FluidName() const { return fFluidName; }

private:
    TFluidDataMultiSwitch* fFluidName;
};

class TDialogTestMainNoise : public TDialogTestMain {
    Q_OBJECT
    Q_PROPERTY(tSoundOutputParameter* LpAa MEMBER fLpAa)

public:
    Q_INVOKABLE explicit TDialogTestMainNoise(QObject* AOwner = nullptr)
        : TDialogTestMain(AOwner), fLpAa(new tSoundOutputParameter(this, qWeightSoundPress)) {
        fLpAa->SetCaption(QStringLiteral("Schalldruckpegel"));
    }
    tSoundOutputParameter* LpAa() const { return fLpAa; }

    // What the next calculation gives: the level and its three spectra.
    Extended Level = 87.3L;
    tTerzBand Lpi = BasicDecl::cZerofi, TL = BasicDecl::cZerofi, Lpe = BasicDecl::cZerofi;

protected:
    void CalculateMore() override {
        fLpAa->SetLpi_fi(Lpi);
        fLpAa->SetTL_fi(TL);
        fLpAa->SetLpe_fi(Lpe);
        fLpAa->AssignValue(Level, 0, true);
    }

private:
    tSoundOutputParameter* fLpAa;
};

// The history stays on: the tests count undo steps.
class TDialogTestDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* PipeClass READ GetPipeClass WRITE SetPipeClass)
    Q_PROPERTY(TCalcListSwitch* DN READ GetDN WRITE SetDN)
    Q_PROPERTY(TCalcListSwitch* PN READ GetPN WRITE SetPN)
    Q_PROPERTY(TOutputParameter* DiP READ GetDiP WRITE SetDiP)
    Q_PROPERTY(TOutputParameter* DaP READ GetDaP WRITE SetDaP)
    Q_PROPERTY(TOutputParameter* TP READ GetTP WRITE SetTP)
    Q_PROPERTY(TInputParameter* p1 READ Getp1 WRITE Setp1)
    Q_PROPERTY(TOutputParameter* pv1 READ Getpv1 WRITE Setpv1)
    Q_PROPERTY(TInputParameter* t1 READ Gett1 WRITE Sett1)
    Q_PROPERTY(TOutputParameter* tv1 READ Gettv1 WRITE Settv1)
    Q_PROPERTY(TOutputParameter* p2nc READ Getp2nc WRITE Setp2nc)
    Q_PROPERTY(TCalcRelevantString* EN13480Name READ GetEN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TCalcRelevantString* EN13480No READ GetEN13480No WRITE SetEN13480No)

public:
    Q_INVOKABLE explicit TDialogTestDocument(QObject* AOwner = nullptr)
        : TDialogTestDocument(AOwner, [](QObject* Owner) { return new TDialogTestMain(Owner); }) {
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FDT"); }
    QString GetModuleId() const override { return QStringLiteral("Dialogtest"); }
    QString ModuleDescription() const override { return QStringLiteral("Dialogtest"); }
    void CheckAutoSave() override {}
    TDialogTestMain* Main() const { return static_cast<TDialogTestMain*>(fMainCalcModule); }
    // The main module's items, published as document classes do.
    TCalcListSwitch* GetPipeClass() const {
        return Main()->property("PipeClass").value<TCalcListSwitch*>();
    }
    void SetPipeClass(TCalcListSwitch* Value) {
        Main()->setProperty("PipeClass", QVariant::fromValue(Value));
    }
    TCalcListSwitch* GetDN() const { return Main()->property("DN").value<TCalcListSwitch*>(); }
    void SetDN(TCalcListSwitch* Value) { Main()->setProperty("DN", QVariant::fromValue(Value)); }
    TCalcListSwitch* GetPN() const { return Main()->property("PN").value<TCalcListSwitch*>(); }
    void SetPN(TCalcListSwitch* Value) { Main()->setProperty("PN", QVariant::fromValue(Value)); }
    TOutputParameter* GetDiP() const { return Main()->property("DiP").value<TOutputParameter*>(); }
    void SetDiP(TOutputParameter* Value) { Main()->setProperty("DiP", QVariant::fromValue(Value)); }
    TOutputParameter* GetDaP() const { return Main()->property("DaP").value<TOutputParameter*>(); }
    void SetDaP(TOutputParameter* Value) { Main()->setProperty("DaP", QVariant::fromValue(Value)); }
    TOutputParameter* GetTP() const { return Main()->property("TP").value<TOutputParameter*>(); }
    void SetTP(TOutputParameter* Value) { Main()->setProperty("TP", QVariant::fromValue(Value)); }
    TInputParameter* Getp1() const { return Main()->property("p1").value<TInputParameter*>(); }
    void Setp1(TInputParameter* Value) { Main()->setProperty("p1", QVariant::fromValue(Value)); }
    TOutputParameter* Getpv1() const { return Main()->property("pv1").value<TOutputParameter*>(); }
    void Setpv1(TOutputParameter* Value) { Main()->setProperty("pv1", QVariant::fromValue(Value)); }
    TInputParameter* Gett1() const { return Main()->property("t1").value<TInputParameter*>(); }
    void Sett1(TInputParameter* Value) { Main()->setProperty("t1", QVariant::fromValue(Value)); }
    TOutputParameter* Gettv1() const { return Main()->property("tv1").value<TOutputParameter*>(); }
    void Settv1(TOutputParameter* Value) { Main()->setProperty("tv1", QVariant::fromValue(Value)); }
    TOutputParameter* Getp2nc() const {
        return Main()->property("p2nc").value<TOutputParameter*>();
    }
    void Setp2nc(TOutputParameter* Value) {
        Main()->setProperty("p2nc", QVariant::fromValue(Value));
    }
    TCalcRelevantString* GetEN13480Name() const {
        return Main()->property("EN13480Name").value<TCalcRelevantString*>();
    }
    void SetEN13480Name(TCalcRelevantString* Value) {
        Main()->setProperty("EN13480Name", QVariant::fromValue(Value));
    }
    TCalcRelevantString* GetEN13480No() const {
        return Main()->property("EN13480No").value<TCalcRelevantString*>();
    }
    void SetEN13480No(TCalcRelevantString* Value) {
        Main()->setProperty("EN13480No", QVariant::fromValue(Value));
    }

protected:
    // The concrete class calls Init and AfterCreate, so that its own items count.
    using TMakeMain = TDialogTestMain* (*)(QObject* Owner);
    TDialogTestDocument(QObject* AOwner, TMakeMain MakeMain) : TSuperCalcModule(AOwner) {
        TDialogTestMain* main = MakeMain(this);
        main->setObjectName(QStringLiteral("MainModule"));
        main->BuildParameterList();
        SetMainCalcModule(main);
    }
};

class TDialogTestDocumentFull : public TDialogTestDocument {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* PNclass READ GetPNclass WRITE SetPNclass)
    Q_PROPERTY(TCalcSwitch* UsePNClass READ GetUsePNClass WRITE SetUsePNClass)
    Q_PROPERTY(TInputParameter* P2 READ GetP2 WRITE SetP2)

public:
    Q_INVOKABLE explicit TDialogTestDocumentFull(QObject* AOwner = nullptr)
        : TDialogTestDocument(AOwner, [](QObject* Owner) -> TDialogTestMain* {
              return new TDialogTestMainFull(Owner);
          }) {
        Init();
        AfterCreate();
    }
    TDialogTestMainFull* Full() const { return static_cast<TDialogTestMainFull*>(Main()); }
    TCalcListSwitch* GetPNclass() const {
        return Full()->property("PNclass").value<TCalcListSwitch*>();
    }
    void SetPNclass(TCalcListSwitch* Value) {
        Full()->setProperty("PNclass", QVariant::fromValue(Value));
    }
    TCalcSwitch* GetUsePNClass() const {
        return Full()->property("UsePNClass").value<TCalcSwitch*>();
    }
    void SetUsePNClass(TCalcSwitch* Value) {
        Full()->setProperty("UsePNClass", QVariant::fromValue(Value));
    }
    TInputParameter* GetP2() const { return Full()->property("P2").value<TInputParameter*>(); }
    void SetP2(TInputParameter* Value) { Full()->setProperty("P2", QVariant::fromValue(Value)); }
};

class TDialogTestDocumentMedium : public TDialogTestDocument {
    Q_OBJECT
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName READ GetFluidName WRITE SetFluidName)

public:
    Q_INVOKABLE explicit TDialogTestDocumentMedium(QObject* AOwner = nullptr)
        : TDialogTestDocument(AOwner, [](QObject* Owner) -> TDialogTestMain* {
              return new TDialogTestMainMedium(Owner);
          }) {
        Init();
        AfterCreate();
    }
    TDialogTestMainMedium* Medium() const { return static_cast<TDialogTestMainMedium*>(Main()); }
    TFluidDataMultiSwitch* GetFluidName() const { return Medium()->FluidName(); }
    void SetFluidName(TFluidDataMultiSwitch*) {}
};

class TDialogTestDocumentNoise : public TDialogTestDocument {
    Q_OBJECT
    Q_PROPERTY(tSoundOutputParameter* LpAa READ GetLpAa WRITE SetLpAa)

public:
    Q_INVOKABLE explicit TDialogTestDocumentNoise(QObject* AOwner = nullptr)
        : TDialogTestDocument(AOwner, [](QObject* Owner) -> TDialogTestMain* {
              return new TDialogTestMainNoise(Owner);
          }) {
        Init();
        AfterCreate();
    }
    TDialogTestMainNoise* Noise() const { return static_cast<TDialogTestMainNoise*>(Main()); }
    tSoundOutputParameter* GetLpAa() const { return Noise()->LpAa(); }
    void SetLpAa(tSoundOutputParameter*) {}
};

// A medium with a natural-gas composition and a gas and a liquid mixture,
// named by the items of the composition dialogs. Every change of a
// composition item is logged as "Name=text", as the module reads it.
class TDialogTestMainComposition : public TDialogTestMain {
    Q_OBJECT
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName MEMBER fFluidName)
    Q_PROPERTY(TDataListSwitch* Concentration MEMBER fConcentration)
    Q_PROPERTY(TDataListSwitch* GasMixture MEMBER fGasMixture)
    Q_PROPERTY(TDataListSwitch* LiqMixture MEMBER fLiqMixture)
    Q_PROPERTY(TCalcListSwitch* SubstanceType MEMBER fSubstanceType)

public:
    Q_INVOKABLE explicit TDialogTestMainComposition(QObject* AOwner = nullptr)
        : TDialogTestMain(AOwner), fFluidName(new TFluidDataMultiSwitch(this)),
          fConcentration(new TDataListSwitch(this)), fGasMixture(new TDataListSwitch(this)),
          fLiqMixture(new TDataListSwitch(this)), fSubstanceType(new TCalcListSwitch(this)) {
        fConcentration->SetCaption(QStringLiteral("Erdgas"));
        fGasMixture->SetCaption(QStringLiteral("Gasgemisch"));
        fLiqMixture->SetCaption(QStringLiteral("Fluessigkeitsgemisch"));
        fSubstanceType->AssignValues(QStringLiteral("Erdgas\nGasgemisch\nFluessigkeitsgemisch"));
    }
    TFluidDataMultiSwitch* FluidName() const { return fFluidName; }
    TDataListSwitch* Concentration() const { return fConcentration; }
    TDataListSwitch* GasMixture() const { return fGasMixture; }
    TDataListSwitch* LiqMixture() const { return fLiqMixture; }

    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        if (Event == ceValueFieldChange &&
            (Info == fConcentration || Info == fGasMixture || Info == fLiqMixture))
            Log << Info->Name() + QLatin1Char('=') + Info->GetText();
        TDialogTestMain::CalcEvent(Event, Info);
    }

    QStringList Log;

private:
    TFluidDataMultiSwitch* fFluidName;
    TDataListSwitch *fConcentration, *fGasMixture, *fLiqMixture;
    TCalcListSwitch* fSubstanceType;
};

class TDialogTestDocumentComposition : public TDialogTestDocument {
    Q_OBJECT
    Q_PROPERTY(TFluidDataMultiSwitch* FluidName READ GetFluidName WRITE SetFluidName)
    Q_PROPERTY(TDataListSwitch* Concentration READ GetConcentration WRITE SetConcentration)
    Q_PROPERTY(TDataListSwitch* GasMixture READ GetGasMixture WRITE SetGasMixture)
    Q_PROPERTY(TDataListSwitch* LiqMixture READ GetLiqMixture WRITE SetLiqMixture)

public:
    Q_INVOKABLE explicit TDialogTestDocumentComposition(QObject* AOwner = nullptr)
        : TDialogTestDocument(AOwner, [](QObject* Owner) -> TDialogTestMain* {
              return new TDialogTestMainComposition(Owner);
          }) {
        Init();
        AfterCreate();
    }
    TDialogTestMainComposition* Composition() const {
        return static_cast<TDialogTestMainComposition*>(Main());
    }
    TFluidDataMultiSwitch* GetFluidName() const { return Composition()->FluidName(); }
    void SetFluidName(TFluidDataMultiSwitch*) {}
    TDataListSwitch* GetConcentration() const { return Composition()->Concentration(); }
    void SetConcentration(TDataListSwitch*) {}
    TDataListSwitch* GetGasMixture() const { return Composition()->GasMixture(); }
    void SetGasMixture(TDataListSwitch*) {}
    TDataListSwitch* GetLiqMixture() const { return Composition()->LiqMixture(); }
    void SetLiqMixture(TDataListSwitch*) {}
};
