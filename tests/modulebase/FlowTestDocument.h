// A calculation document that carries a flow group through the flow compound
// module: its main module owns the document's flow items under the names
// the compound module links by, and calculates nothing itself.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/CCMAllFLOW.h"
#include "core/framework/uSwitchValues.h"

class TFlowTestMain : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase MEMBER fPhase)
    Q_PROPERTY(TCalcListSwitch* GasMedium MEMBER fGasMedium)
    Q_PROPERTY(TCalcListSwitch* LiqMedium MEMBER fLiqMedium)
    Q_PROPERTY(TCalcListSwitch* StandardConditions MEMBER fStandardConditions)
    Q_PROPERTY(TCalcListSwitch* QmOrQv MEMBER fQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist MEMBER fQmOrQvMoist)
    Q_PROPERTY(TInputParameter* Rho1 MEMBER fRho1)
    Q_PROPERTY(TInputParameter* RhoN MEMBER fRhoN)
    Q_PROPERTY(TInputParameter* RhoNL MEMBER fRhoNL)
    Q_PROPERTY(TInputParameter* p1 MEMBER fp1)
    Q_PROPERTY(TInputParameter* PN0 MEMBER fPN0)
    Q_PROPERTY(TInputParameter* t1 MEMBER ft1)
    Q_PROPERTY(TInputParameter* TN0 MEMBER fTN0)
    Q_PROPERTY(TInputParameter* z1 MEMBER fz1)
    Q_PROPERTY(TInputParameter* zn MEMBER fzn)
    Q_PROPERTY(TInputParameter* PhiRel MEMBER fPhiRel)
    Q_PROPERTY(TInputParameter* pvw1 MEMBER fpvw1)
    Q_PROPERTY(TInOutParameter* Qm MEMBER fQm)
    Q_PROPERTY(TInOutParameter* Qn MEMBER fQn)
    Q_PROPERTY(TInOutParameter* QnTr MEMBER fQnTr)
    Q_PROPERTY(TInOutParameter* QnF MEMBER fQnF)
    Q_PROPERTY(TInOutParameter* Qv MEMBER fQv)

public:
    explicit TFlowTestMain(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fPhase(new TCalcListSwitch(this)),
          fGasMedium(new TCalcListSwitch(this)), fLiqMedium(new TCalcListSwitch(this)),
          fStandardConditions(new TCalcListSwitch(this)), fQmOrQv(new TCalcListSwitch(this)),
          fQmOrQvMoist(new TCalcListSwitch(this)), fRho1(new TInputParameter(this, qDensity)),
          fRhoN(new TInputParameter(this, qDensity)), fRhoNL(new TInputParameter(this, qDensity)),
          fp1(new TInputParameter(this, qPressureBar)),
          fPN0(new TInputParameter(this, qPressureBar)),
          ft1(new TInputParameter(this, qTemperature)),
          fTN0(new TInputParameter(this, qTemperature)),
          fz1(new TInputParameter(this, qNoUnitPositive)),
          fzn(new TInputParameter(this, qNoUnitPositive)),
          fPhiRel(new TInputParameter(this, qPortion)),
          fpvw1(new TInputParameter(this, qPressureBar)),
          fQm(new TInOutParameter(this, qMassFlowrate)),
          fQn(new TInOutParameter(this, qNormVolumeFlowrate)),
          fQnTr(new TInOutParameter(this, qNormVolumeFlowrate)),
          fQnF(new TInOutParameter(this, qNormVolumeFlowrate)),
          fQv(new TInOutParameter(this, qVolumeFlowrate)) {
        uSwitchValues::AssignCaptions(fPhase, BasicDecl::CPhase);
        uSwitchValues::AssignCaptions(fGasMedium, BasicDecl::CGasMedium);
        uSwitchValues::AssignCaptions(fLiqMedium, BasicDecl::CLiqMedium);
        uSwitchValues::AssignCaptions(fStandardConditions, BasicDecl::cStandardConditions);
        uSwitchValues::AssignCaptions(fQmOrQv, BasicDecl::CQmOrQv);
        uSwitchValues::AssignCaptions(fQmOrQvMoist, BasicDecl::CQmOrQvMoist);
        BuildParameterList();
    }

    TCalcListSwitch* Phase() const { return fPhase; }
    TCalcListSwitch* GasMedium() const { return fGasMedium; }
    TCalcListSwitch* LiqMedium() const { return fLiqMedium; }
    TCalcListSwitch* StandardConditions() const { return fStandardConditions; }
    TCalcListSwitch* QmOrQv() const { return fQmOrQv; }
    TCalcListSwitch* QmOrQvMoist() const { return fQmOrQvMoist; }
    TInputParameter* Rho1() const { return fRho1; }
    TInputParameter* RhoN() const { return fRhoN; }
    TInputParameter* RhoNL() const { return fRhoNL; }
    TInputParameter* p1() const { return fp1; }
    TInputParameter* PN0() const { return fPN0; }
    TInputParameter* t1() const { return ft1; }
    TInputParameter* TN0() const { return fTN0; }
    TInputParameter* z1() const { return fz1; }
    TInputParameter* zn() const { return fzn; }
    TInputParameter* PhiRel() const { return fPhiRel; }
    TInputParameter* pvw1() const { return fpvw1; }
    TInOutParameter* Qm() const { return fQm; }
    TInOutParameter* Qn() const { return fQn; }
    TInOutParameter* QnTr() const { return fQnTr; }
    TInOutParameter* QnF() const { return fQnF; }
    TInOutParameter* Qv() const { return fQv; }

private:
    TCalcListSwitch *fPhase, *fGasMedium, *fLiqMedium, *fStandardConditions, *fQmOrQv,
        *fQmOrQvMoist;
    TInputParameter *fRho1, *fRhoN, *fRhoNL, *fp1, *fPN0, *ft1, *fTN0, *fz1, *fzn, *fPhiRel, *fpvw1;
    TInOutParameter *fQm, *fQn, *fQnTr, *fQnF, *fQv;
};

class TFlowTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    explicit TFlowTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TFlowTestMain(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fFlow = new TCCMAllFlow(this);
        Init();
        fFlow->SetCalcSource(CalcSourceCustomMCM1());
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FTF"); }
    QString GetModuleId() const override { return QStringLiteral("Durchfluss"); }
    QString ModuleDescription() const override { return QStringLiteral("Durchfluss"); }

    TFlowTestMain* Main() const { return static_cast<TFlowTestMain*>(fMainCalcModule); }
    TCCMAllFlow* Flow() const { return fFlow; }

private:
    TCCMAllFlow* fFlow;
};
