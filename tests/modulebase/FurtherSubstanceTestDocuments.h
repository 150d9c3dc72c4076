// Small concrete documents on the second- and third-substance bases, and a
// medium document with an outlet state, built the way a domain document
// builds itself: main module, Init, AfterCreate.
#pragma once

#include "core/substances/CustomMCMSubstances.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modulebase/CustomSCM2Substances.h"
#include "modulebase/CustomSCM3Substances.h"

#include "base/procs/BasicProc.h"

template <class TBase> class TNamedDocument : public TBase {
public:
    using TBase::TBase;
    QString FileExtension() const override { return QStringLiteral("FSX"); }
    QString GetModuleId() const override { return QStringLiteral("Substances"); }
    QString ModuleDescription() const override { return QStringLiteral("Substances"); }
};

class TSecondSubstanceMain : public TCustomMCM2Substances {
public:
    explicit TSecondSubstanceMain(QObject* AOwner) : TCustomMCM2Substances(AOwner) {
        BuildParameterList();
    }
};

class TSecondSubstanceDocumentBase : public TCustomSCM2Substances {
public:
    explicit TSecondSubstanceDocumentBase(QObject* AOwner = nullptr)
        : TCustomSCM2Substances(AOwner) {
        auto* main = new TSecondSubstanceMain(this);
        main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};
using TSecondSubstanceDocument = TNamedDocument<TSecondSubstanceDocumentBase>;

class TThirdSubstanceMain : public CustomMCM3Substances::TCustomMCM3Substances {
public:
    explicit TThirdSubstanceMain(QObject* AOwner) : TCustomMCM3Substances(AOwner) {
        BuildParameterList();
    }
};

class TThirdSubstanceDocumentBase : public CustomSCM3Substances::TCustomSCM3Substances {
public:
    explicit TThirdSubstanceDocumentBase(QObject* AOwner = nullptr)
        : TCustomSCM3Substances(AOwner) {
        auto* main = new TThirdSubstanceMain(this);
        main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};
using TThirdSubstanceDocument = TNamedDocument<TThirdSubstanceDocumentBase>;

// A medium main module with the outlet items a device module carries.
class TOutletTestMain : public TMCMSubstances {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* P2 MEMBER fP2)
    Q_PROPERTY(TInputParameter* T2 MEMBER fT2)
    Q_PROPERTY(TOverruleParameter* Rho2 MEMBER fRho2)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhaseOut MEMBER fCalculatedPhaseOut)

public:
    explicit TOutletTestMain(QObject* AOwner)
        : TMCMSubstances(AOwner), fP2(new TInputParameter(this, qPressureBar)),
          fT2(new TInputParameter(this, qTemperature)),
          fRho2(new TOverruleParameter(this, qDensity)),
          fCalculatedPhaseOut(new TCalcListSwitch(this)) {
        BuildParameterList();
    }

    TInputParameter* fP2;
    TInputParameter* fT2;
    TOverruleParameter* fRho2;
    TCalcListSwitch* fCalculatedPhaseOut;
};

class TOutletTestDocumentBase : public TCustomSCMSubstances {
public:
    explicit TOutletTestDocumentBase(QObject* AOwner = nullptr) : TCustomSCMSubstances(AOwner) {
        Outlet = new TCCMSubstancesOut(this);
        BasicProc::NickName(QStringLiteral("FCCMSubstancesOut"), Outlet);
        Main = new TOutletTestMain(this);
        Main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(Main);
        Init();
        Outlet->SetCalcSource(CalcSourceCustomMCM1());
        AfterCreate();
    }

    TCCMSubstancesOut* Outlet = nullptr;
    TOutletTestMain* Main = nullptr;
};
using TOutletTestDocument = TNamedDocument<TOutletTestDocumentBase>;
