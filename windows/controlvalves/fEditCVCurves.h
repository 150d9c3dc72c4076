// The pages of the curve editor for the operating points, the medium (one
// fluid, or two for a two-phase document), the control task, the noise
// calculation and the downstream resistors of a control-valve document.
#pragma once

#include "windows/controlvalves/fCustomEditCVCurves.h"

class QAction;
class TCalcControlGrid;
class TFormShowGraphics;
class tDescriptionListViewResistor;

// "Weitere Betriebspunkte": the three points side by side.
class TFormEditCVCurves1 : public TFormCustomEditCVCurves {
    Q_OBJECT

public:
    explicit TFormEditCVCurves1(QWidget* AOwner = nullptr);
    void Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) override;

    TCalcControlGrid* GridOperatingPoints = nullptr;
    QAction* ActionOp1ToOp2 = nullptr;
    QAction* ActionOp1ToOp3 = nullptr;
    QAction* ActionClearOp2 = nullptr;
    QAction* ActionClearOp3 = nullptr;
    QAction* ActionSortOps = nullptr;

protected:
    void BuildPage() override;
    bool event(QEvent* Event) override;
};

// "Auswahl und Zustand des Mediums" and "Stoffkonstanten".
class TFormEditCVCurvesMedium : public TFormCustomEditCVCurves {
    Q_OBJECT

public:
    explicit TFormEditCVCurvesMedium(QWidget* AOwner = nullptr);
    void Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) override;

    TCustomAutoAlignGroupBox* GroupMedium = nullptr;
    TCustomAutoAlignGroupBox* GroupConstants = nullptr;

protected:
    void BuildPage() override;
    // The fields of the second fluid (none on this page).
    virtual void AddSecondFluid(TCustomAutoAlignGroupBox* Group);
};

// The medium of a two-phase document: with the second fluid.
class TFormEditCVCurves2Medium : public TFormEditCVCurvesMedium {
    Q_OBJECT

public:
    explicit TFormEditCVCurves2Medium(QWidget* AOwner = nullptr);

protected:
    void AddSecondFluid(TCustomAutoAlignGroupBox* Group) override;
};

// "Regelungstechnische Optimierung".
class TFormEditCVCurvesControl : public TFormCustomEditCVCurves {
    Q_OBJECT

public:
    explicit TFormEditCVCurvesControl(QWidget* AOwner = nullptr);
    // The document's RecommendChar switch is checked.
    void Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) override;

protected:
    void BuildPage() override;
};

// "Geraeuschberechnung".
class TFormEditCVCurvesNoise : public TFormCustomEditCVCurves {
    Q_OBJECT

public:
    explicit TFormEditCVCurvesNoise(QWidget* AOwner = nullptr);

protected:
    void BuildPage() override;
};

// "Einfluss von Widerstandsstrukturen".
class TFormEditCVCurvesResistor : public TFormCustomEditCVCurves {
    Q_OBJECT

public:
    explicit TFormEditCVCurvesResistor(QWidget* AOwner = nullptr);
    // The document's UseResistors switch is checked.
    void Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) override;

    TCustomAutoAlignGroupBox* GroupDetails = nullptr;
    QAction* ActionCalcNRes = nullptr;
    QAction* ActionShowResistors = nullptr;
    QAction* ActionResOptimization = nullptr;
    tDescriptionListViewResistor* DescriptionListViewGas = nullptr;
    tDescriptionListViewResistor* DescriptionListViewLiquid = nullptr;

    void ActionCalcNResExecute();
    void ActionShowResistorsExecute();
    void ActionResOptimizationExecute();

protected:
    void BuildPage() override;
    void CalcSource1AfterCalculate() override;
    // Shows the stage table modally; its result.
    virtual int ExecuteResistorTable(QDialog& Dialog);

private:
    // The actions, the details and the resistor lists follow the document.
    void RefreshResistorState();
};
