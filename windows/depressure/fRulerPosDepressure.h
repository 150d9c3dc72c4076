// "Linealwerte" of the depressurisation curves: the twelve values at the
// ruler in fields bound to the ruler module of the characteristics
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
class TFormDepressureCurves;

class TFormRulerPosDepressure : public TFormFluvon {
    Q_OBJECT

public:
    // A tool window over its curve window (over the active window without one).
    explicit TFormRulerPosDepressure(TFormDepressureCurves* AOwner);
    ~TFormRulerPosDepressure() override;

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

    QPointer<TFormDepressureCurves> FOwner;
    TCalcSource* FCalcSourceRuler = nullptr;
    TCalcNumContAllign* FCalcNumContAllign = nullptr;
    QList<TCalcNumContainer*> fFields;
    bool FFitting = false;
};
