// A calculation document that carries its medium through the medium compound
// module: its main module owns the medium items the compound module links by
// name, and calculates nothing itself.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/uSwitchValues.h"
#include "core/substances/CCMSubstances.h"

// Builds a small document whose main module holds the phase and input switches, the given values
// and the result parameters as Qt properties, next to a compound module that works on them. The
// document's constructor sets the order: main module created and registered, compound module
// created, Init, calc source handed over, AfterCreate. Tests reach the two halves through Main()
// and Medium().
class TMediumTestMain : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase MEMBER fPhase)
    Q_PROPERTY(TCalcListSwitch* RhoNRiM MEMBER fRhoNRiM)
    Q_PROPERTY(TInputParameter* T1 MEMBER fT1)
    Q_PROPERTY(TInputParameter* P1 MEMBER fP1)
    Q_PROPERTY(TInOutParameter* M MEMBER fM)
    Q_PROPERTY(TInOutParameter* RhoN MEMBER fRhoN)
    Q_PROPERTY(TInOutParameter* Ri MEMBER fRi)
    Q_PROPERTY(TInOutParameter* Sg MEMBER fSg)
    Q_PROPERTY(TOutputParameter* Rho1 MEMBER fRho1)
    Q_PROPERTY(TOutputParameter* PvW1 MEMBER fPvW1)
    Q_PROPERTY(TOutputParameter* xMv1 MEMBER fxMv1)
    Q_PROPERTY(TOutputParameter* xVv1 MEMBER fxVv1)

public:
    // Each item is created with this module as its owner and with the quantity it stands for, so
    // T1 is a temperature and P1 a pressure in bar. A test that touches neither switch starts from
    // phLiquid and rrmM.
    explicit TMediumTestMain(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fPhase(new TCalcListSwitch(this)),
          fRhoNRiM(new TCalcListSwitch(this)), fT1(new TInputParameter(this, qTemperature)),
          fP1(new TInputParameter(this, qPressureBar)), fM(new TInOutParameter(this, qMolarMass)),
          fRhoN(new TInOutParameter(this, qDensity)),
          fRi(new TInOutParameter(this, qSpecificGasConstant)),
          fSg(new TInOutParameter(this, qNoUnitPositive)),
          fRho1(new TOutputParameter(this, qDensity)),
          fPvW1(new TOutputParameter(this, qPressureBar)),
          fxMv1(new TOutputParameter(this, qPortion)), fxVv1(new TOutputParameter(this, qPortion)) {
        uSwitchValues::AssignCaptions(fPhase, BasicDecl::CPhase);
        uSwitchValues::AssignCaptions(fRhoNRiM, BasicDecl::CRhonRiM);
        fPhase->SetSwitchStatus(phLiquid);
        fRhoNRiM->SetSwitchStatus(rrmM);
        // Comes last, when the items exist and both switches have their captions and starting
        // status.
        BuildParameterList();
    }

    TCalcListSwitch* Phase() const { return fPhase; }
    TCalcListSwitch* RhoNRiM() const { return fRhoNRiM; }
    TInputParameter* T1() const { return fT1; }
    TInputParameter* P1() const { return fP1; }
    TInOutParameter* M() const { return fM; }
    TInOutParameter* RhoN() const { return fRhoN; }
    TInOutParameter* Ri() const { return fRi; }
    TInOutParameter* Sg() const { return fSg; }
    TOutputParameter* Rho1() const { return fRho1; }
    TOutputParameter* PvW1() const { return fPvW1; }
    TOutputParameter* xMv1() const { return fxMv1; }
    TOutputParameter* xVv1() const { return fxVv1; }

private:
    // The properties name these pointers as MEMBER, so writing a property by name swaps the
    // pointer, not the value of the item behind it.
    TCalcListSwitch *fPhase, *fRhoNRiM;
    TInputParameter *fT1, *fP1;
    TInOutParameter *fM, *fRhoN, *fRi, *fSg;
    TOutputParameter *fRho1, *fPvW1, *fxMv1, *fxVv1;
};

class TMediumTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    explicit TMediumTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TMediumTestMain(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fMedium = new TCCMSubstances(this);
        Init();
        // The source is handed over between Init and AfterCreate, so the compound module already
        // has it when AfterCreate runs.
        fMedium->SetCalcSource(CalcSourceCustomMCM1());
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("MTF"); }
    QString GetModuleId() const override { return QStringLiteral("Medium"); }
    QString ModuleDescription() const override { return QStringLiteral("Medium"); }

    // The cast is unchecked and relies on the constructor having installed a TMediumTestMain;
    // another main module type would make it undefined.
    TMediumTestMain* Main() const { return static_cast<TMediumTestMain*>(fMainCalcModule); }
    TCCMSubstances* Medium() const { return fMedium; }

private:
    TCCMSubstances* fMedium;
};
