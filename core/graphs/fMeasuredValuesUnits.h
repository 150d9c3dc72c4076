// "Einheiten": the units of the measured-values editor. Each of its two
// parameters is shown with its unit selector; a unit chosen here changes the
// parameter's display unit, and the editor converts its column on "Ok".
#pragma once

#include "base/forms/FMinMax.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TCalcNumContainer;
class TCalcSource;
class TFormEditMeasuredValues;

class TFormMVUnits : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormMVUnits(QWidget* AOwner = nullptr);
    ~TFormMVUnits() override;

    // Binds the containers to the editor's x and y through CalcSource; a
    // missing parameter, or one that cannot be bound, hides its container.
    void InitCalcSources(TFormEditMeasuredValues* Sender, TCalcSource* CalcSource);

    TCalcNumContainer* ContainerX() const { return fContainerX; }
    TCalcNumContainer* ContainerY() const { return fContainerY; }
    QLabel* LabelX() const { return fLabelX; }
    QLabel* LabelY() const { return fLabelY; }
    QPushButton* ButtonOk() const { return fButtonOk; }

private:
    QGroupBox* fGroupX;
    QGroupBox* fGroupY;
    QLabel* fLabelX;
    QLabel* fLabelY;
    TCalcNumContainer* fContainerX;
    TCalcNumContainer* fContainerY;
    QPushButton* fButtonOk;
};
