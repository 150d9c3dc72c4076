// A step module that publishes multi-switches as module classes do, with
// their values filled in the constructor, for registration and cloning.
#pragma once

#include "core/framework/CompCalcLink.h"

class TSwitchTestModule : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Medium READ Medium WRITE SetMedium)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TLookUpMultiSwitch* Maker READ Maker WRITE SetMaker)
    Q_PROPERTY(TXCalcListSwitch* Abstract READ Abstract WRITE SetAbstract)

public:
    Q_INVOKABLE explicit TSwitchTestModule(QObject* AOwner = nullptr)
        : TCalcModule(AOwner), fMedium(new TCalcListSwitch(this)),
          fPipeClass(new TPipeClassSwitch(this)), fMaker(new TLookUpMultiSwitch(this)),
          fAbstract(new TXCalcListSwitch(this)) {
        fMedium->AssignValues(QStringLiteral("Wasser\nLuft\nDampf"));
        TStringList makers(QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")});
        TStringList keys(QStringList{QStringLiteral("A1"), QStringLiteral("B2")});
        fMaker->AssignValues(makers, keys);
        BuildParameterList();
    }

    TCalcListSwitch* Medium() const { return fMedium; }
    void SetMedium(TCalcListSwitch* Value) { fMedium = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TLookUpMultiSwitch* Maker() const { return fMaker; }
    void SetMaker(TLookUpMultiSwitch* Value) { fMaker = Value; }
    TXCalcListSwitch* Abstract() const { return fAbstract; }
    void SetAbstract(TXCalcListSwitch* Value) { fAbstract = Value; }

private:
    TCalcListSwitch* fMedium;
    TPipeClassSwitch* fPipeClass;
    TLookUpMultiSwitch* fMaker;
    TXCalcListSwitch* fAbstract;
};
