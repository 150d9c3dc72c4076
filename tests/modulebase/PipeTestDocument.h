// A calculation document that carries a pipe through the pipe compound
// module: its main module owns the document's pipe items under the names the
// compound module links by, and calculates nothing itself.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "core/framework/uSwitchValues.h"

class TPipeTestMain : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcSwitch* CheckP1 MEMBER fCheckP1)
    Q_PROPERTY(TCalcSwitch* NoPNFilter MEMBER fNoPNFilter)
    Q_PROPERTY(TInputParameter* p1 MEMBER fp1)
    Q_PROPERTY(TInputParameter* DNV MEMBER fDNV)
    Q_PROPERTY(TCalcListSwitch* EnterDi MEMBER fEnterDi)
    Q_PROPERTY(TDataListSwitch* DN MEMBER fDN)
    Q_PROPERTY(TPipeClassSwitch* PipeClass MEMBER fPipeClass)
    Q_PROPERTY(TCalcListSwitch* PNClass MEMBER fPNClass)
    Q_PROPERTY(TDataListSwitch* PN MEMBER fPN)
    Q_PROPERTY(TModifyParameter* PNValue MEMBER fPNValue)
    Q_PROPERTY(TModifyParameter* DaP MEMBER fDaP)
    Q_PROPERTY(TInOutParameter* DiP MEMBER fDiP)
    Q_PROPERTY(TModifyParameter* tP MEMBER ftP)

public:
    explicit TPipeTestMain(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fCheckP1(new TCalcSwitch(this)),
          fNoPNFilter(new TCalcSwitch(this)), fp1(new TInputParameter(this, qPressureBar)),
          fDNV(new TInputParameter(this, qNominalDiameter)), fEnterDi(new TCalcListSwitch(this)),
          fDN(new TDataListSwitch(this)), fPipeClass(new TPipeClassSwitch(this)),
          fPNClass(new TCalcListSwitch(this)), fPN(new TDataListSwitch(this)),
          fPNValue(new TModifyParameter(this, qPressureBar)),
          fDaP(new TModifyParameter(this, qNominalDiameter)),
          fDiP(new TInOutParameter(this, qNominalDiameter)),
          ftP(new TModifyParameter(this, qNominalDiameter)) {
        uSwitchValues::AssignCaptions(fEnterDi, BasicDecl::CEnterDi);
        fCheckP1->SetChecked(true);
        fNoPNFilter->SetChecked(false);
        BuildParameterList();
    }

    TCalcSwitch* CheckP1() const { return fCheckP1; }
    TInputParameter* p1() const { return fp1; }
    TCalcListSwitch* EnterDi() const { return fEnterDi; }
    TDataListSwitch* DN() const { return fDN; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    TDataListSwitch* PN() const { return fPN; }
    TModifyParameter* PNValue() const { return fPNValue; }
    TModifyParameter* DaP() const { return fDaP; }
    TInOutParameter* DiP() const { return fDiP; }
    TModifyParameter* tP() const { return ftP; }

private:
    TCalcSwitch *fCheckP1, *fNoPNFilter;
    TInputParameter *fp1, *fDNV;
    TCalcListSwitch* fEnterDi;
    TDataListSwitch* fDN;
    TPipeClassSwitch* fPipeClass;
    TCalcListSwitch* fPNClass;
    TDataListSwitch* fPN;
    TModifyParameter* fPNValue;
    TModifyParameter* fDaP;
    TInOutParameter* fDiP;
    TModifyParameter* ftP;
};

class TPipeTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    explicit TPipeTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TPipeTestMain(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fPipe = new TCCMNormPipeThickness(this);
        Init();
        fPipe->SetCalcSource(CalcSourceCustomMCM1());
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FTP"); }
    QString GetModuleId() const override { return QStringLiteral("Rohr"); }
    QString ModuleDescription() const override { return QStringLiteral("Rohr"); }

    TPipeTestMain* Main() const { return static_cast<TPipeTestMain*>(fMainCalcModule); }
    TCCMNormPipeThickness* Pipe() const { return fPipe; }

private:
    TCCMNormPipeThickness* fPipe;
};
