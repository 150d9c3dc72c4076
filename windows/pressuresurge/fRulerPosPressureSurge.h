// "Linealwerte" of the pressure-surge curves: time, pressure and flows at
// the ruler in fields bound to the ruler module of the characteristics
// shown. The user chooses their units here; the values come from the chart.
#pragma once

#include "core/windows/FFluvon.h"

#include <QList>
#include <QPointer>

class QScrollArea;
class TAutoAlignGroupBox;
class TCalcNumContAllign;
class TCalcNumContainer;
class TCalcSource;
class TFormPressureSurgeCurves;

class TFormRulerPosPressureSurge : public TFormFluvon {
    Q_OBJECT

public:
    // A tool window over its curve window (over the active window without one).
    explicit TFormRulerPosPressureSurge(TFormPressureSurgeCurves* AOwner);
    ~TFormRulerPosPressureSurge() override;

    TCalcSource* CalcSourceRuler() const { return FCalcSourceRuler; }
    const QList<TCalcNumContainer*>& Fields() const { return fFields; }
    TCalcNumContainer* Field(const QString& ItemName) const;

    QWidget* PanelRulerValues = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBox1 = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void FitClientToBox(int Extra);

    QPointer<TFormPressureSurgeCurves> FOwner;
    TCalcSource* FCalcSourceRuler = nullptr;
    TCalcNumContAllign* FCalcNumContAllign = nullptr;
    QList<TCalcNumContainer*> fFields;
    bool FFitting = false;
};
