// The main window of the shell-and-tube heat exchanger
// "Rohrbuendelwaermetauscher": the operating data and substance data of the
// medium in the tubes and of the medium in the shell on the first page, the
// tube wall, the geometry and the results on the second. Which flow and
// geometry fields are inputs and which are results follows the calculation
// (design or recalculation) and the flow that is given.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TCalcNumContainer;
class TDConcentration;
class TDSubstances;
class TSCMHeatExchanger;

class TFormMainHeatExchanger : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the pages. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormMainHeatExchanger(QWidget* AOwner = nullptr);
    ~TFormMainHeatExchanger() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, then the base steps.
    void FormCreate() override;
    // The current document; the window's own while none is set.
    TSCMHeatExchanger* GetMySCMHeatExchanger() const;
    // Shows the flow and geometry fields that are inputs or results in the
    // document's calculation kind and flow input; the other fields keep
    // their designed visibility.
    void ShowFieldsOfCalculation();

    TSCMHeatExchanger* SCMHeatExchanger1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDSubstances* DSubstances2 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDConcentration* DConcentration2 = nullptr;
    QWidget* cxTabSheetOperatingData = nullptr;
    QWidget* cxTabSheetGeometry = nullptr;
    // The given flows of the tube and shell sides (operating data).
    TCalcNumContainer* CalcNumContainerQm1 = nullptr;
    TCalcNumContainer* CalcNumContainerQv1 = nullptr;
    TCalcNumContainer* CalcNumContainerQm2 = nullptr;
    TCalcNumContainer* CalcNumContainerQv2 = nullptr;
    // The geometry group: length and diameter, and the tubes' velocity,
    // Reynolds number and heat-transfer coefficient.
    TCalcNumContainer* CalcNumContainerL = nullptr;
    TCalcNumContainer* CalcNumContainerD = nullptr;
    TCalcNumContainer* CalcNumContainerU11 = nullptr;
    TCalcNumContainer* CalcNumContainerRe11 = nullptr;
    TCalcNumContainer* CalcNumContainerK = nullptr;
    // The results.
    TCalcNumContainer* CalcNumContainerK1 = nullptr;
    TCalcNumContainer* CalcNumContainerL1 = nullptr;
    TCalcNumContainer* CalcNumContainerD1 = nullptr;
    TCalcNumContainer* CalcNumContainerU1 = nullptr;
    TCalcNumContainer* CalcNumContainerRe1 = nullptr;
    TCalcNumContainer* CalcNumContainerQm11 = nullptr;
    TCalcNumContainer* CalcNumContainerQv11 = nullptr;
    TCalcNumContainer* CalcNumContainerU2 = nullptr;
    TCalcNumContainer* CalcNumContainerRe2 = nullptr;
    TCalcNumContainer* CalcNumContainerQm21 = nullptr;
    TCalcNumContainer* CalcNumContainerQv21 = nullptr;

protected:
    // The base's handling, then the fields of the calculation.
    void CalcSourceAfterCalculate() override;

private:
    void CreateDialogs();
    void CreatePages();
};
