// The valve-data page of the curve editor: the pipes before and after the
// valve, the valve data and the valve selection, with the valve's curves,
// its extended data and the catalogue selection. The plant-system window
// opens it too when a new flow at full stroke needs another valve.
#pragma once

#include "windows/controlvalves/fCustomEditCVCurves.h"

class QAction;
class TFormEditValve;
class TFormShowAllControlValveFunctions;

class TFormEditCVCurvesValveData : public TFormCustomEditCVCurves {
    Q_OBJECT

public:
    explicit TFormEditCVCurvesValveData(QWidget* AOwner = nullptr);
    void Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) override;

    TCustomAutoAlignGroupBox* GroupUpstream = nullptr;
    TCustomAutoAlignGroupBox* GroupDownstream = nullptr;
    TCustomAutoAlignGroupBox* GroupValve = nullptr;
    TCustomAutoAlignGroupBox* GroupSelection = nullptr;
    QAction* ActionShowValveCurves = nullptr;
    QAction* ActionEditValve = nullptr;
    QAction* ActionSelectValve = nullptr;

    // "Ventilkurven": the list of all valve functions of the document's valve.
    void ActionShowValveCurvesExecute();
    // "Erweiterte Ventildaten": the valve edit window on the document's
    // valve; OK hands the edited valve to the document.
    void ActionEditValveExecute();
    // "Ventil auswaehlen": the catalogue selection.
    void ActionSelectValveExecute();

protected:
    void BuildPage() override;
    virtual int ExecuteValveCurves(TFormShowAllControlValveFunctions& Form);
    virtual int ExecuteEditValve(TFormEditValve& Form);
};
