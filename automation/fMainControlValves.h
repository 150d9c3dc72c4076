// The control-valve module window of the automation server: the window base
// of the control-valve modules with its own control-valve document. The
// server offers no water-injection calculation from it. Its medium field
// opens the substance selection, its mixture fields their own.
#pragma once

#include "windows/controlvalves/fMainCVCustom.h"

struct TClassInfo;
class TDConcentration;
class TDGasConcentration;
class TDLiqConcentration;
class TDSubstances;
class TSCM3ControlValves;

class TFormFluvonMainControlValves : public TFormFluvonMainCVCustom {
    Q_OBJECT

public:
    // Binds the window to its document and runs the creation steps.
    Q_INVOKABLE explicit TFormFluvonMainControlValves(QWidget* AOwner = nullptr);

    TSCM3ControlValves* SCM3ControlValves1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;

    // Registered under its class name when the server's library loads.
    static const TClassInfo* ClassInfo();

    bool BeforePrintElements(bool Print) override;
    void AfterPrintElements(bool Print) override;

protected:
    // Hides the water-injection command and its group after every
    // calculation, then the base's handling.
    void CalcSourceAfterCalculate() override;
};
