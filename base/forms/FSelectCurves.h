// The curve selection of a chart: one tick per listed series, in legend
// order; OK and "Uebernehmen" switch the series on and off.
#pragma once

#include "base/forms/FMinMax.h"

#include <QList>

class QAbstractSeries;
class QLabel;
class QPushButton;
class TYRKChart;
class TYRKCheckListBox;

class TFormSelectCurves : public TFormMinMax {
    Q_OBJECT

public:
    // The chart is the form's owner.
    explicit TFormSelectCurves(TYRKChart* AOwner);

    TYRKCheckListBox* CheckListBox() const { return fCheckListBox; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QPushButton* ButtonActualize() const { return fButtonActualize; }
    QPushButton* Button1() const { return fButton1; }
    // The series of the list entries, top to bottom.
    const QList<QAbstractSeries*>& ListedSeries() const { return fListed; }

    // OK and "Uebernehmen" are enabled exactly when an entry is ticked, or
    // always when the chart's first series is fixed.
    void UpdateButtons();
    // Every listed series takes the state of its tick; automatic axis titles
    // are built again.
    void Apply();

private:
    TYRKChart* fChart;
    QLabel* fLabel3;
    TYRKCheckListBox* fCheckListBox;
    QPushButton* fButton1;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
    QPushButton* fButtonActualize;
    QList<QAbstractSeries*> fListed;
};
