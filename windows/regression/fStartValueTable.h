// "Grenzen und Schrittweite": start value, upper limit and step width of a
// regression document's x, then the fitted function from the start value in
// steps in the value table. The inputs are proposed again next time.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"

#include <QPointer>

class QLabel;
class QPushButton;
class TCalcItem;
class TCalcMessageContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcNumContainer;
class TCalcParameter;
class TCalcSource;
class TFormValueTable;
class TSCMRegression;

namespace fStartValueTable {
class TCalcModuleDummy;
}

class TFormSelection : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormSelection(QWidget* AOwner = nullptr);
    ~TFormSelection() override;

    // Binds the dialog to the document: the range module in the quantity of
    // x, its fields in x's display unit, preset from the stored range (the
    // start value else x's current value).
    void InitRgression(TSCMRegression* aSCMRegression);
    // All three inputs available, start below the upper limit, step above 0.
    bool CheckInputs() const;
    // "Ok" follows every calculation of the range.
    void CalcSourceCMDummyAfterCalculate();
    // The item's short hint, for a parameter followed by " [unit]".
    static QString ShortLegendEntry(const TCalcItem* Item);
    // "Ok": stores the range in the document, tabulates the function and
    // shows the table.
    void ButtonOkClick();

    fStartValueTable::TCalcModuleDummy* CMDummy() const { return fCMDummy; }
    TCalcSource* CalcSourceCMDummy = nullptr;
    TCalcSource* CalcSourceSCMRegression = nullptr;
    TCalcMessageContainer* CalcMessageContainer1 = nullptr;
    TCalcNumContParam* CalcNumContParam1 = nullptr;
    TCalcNumContAllign* CalcNumContAllign1 = nullptr;
    QLabel* CalcLabel1 = nullptr;
    TCalcNumContainer* CalcNumContainerLowerBound = nullptr;
    TCalcNumContainer* CalcNumContainerUpperBound = nullptr;
    TCalcNumContainer* CalcNumContainerStep = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    // Shows the filled value table modally.
    virtual int ExecuteValueTable(TFormValueTable& Table);

private:
    // The table's rows from start in steps up to the first step that is not
    // below upper + step.
    void FillTable(TFormValueTable& Table, Extended Start, Extended Upper, Extended Step);

    fStartValueTable::TCalcModuleDummy* fCMDummy = nullptr;
    QPointer<TSCMRegression> fSCMRegression;
    QPointer<TCalcParameter> fRunParameter;
};
