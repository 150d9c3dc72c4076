// "Grenzen und Schrittweite" of a thermodynamics document: its second input
// stepped from a start value to an upper limit, one table row of the
// document's values per step.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"

#include <QPointer>

class QLabel;
class QPushButton;
class TCalcMessageContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcNumContainer;
class TCalcParameter;
class TCalcSource;
class TClientDataSet;
class TSCMRUB;

namespace fStartValueTable {
class TCalcModuleDummy;
}

class TFormSelectionRUB : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormSelectionRUB(QWidget* AOwner = nullptr);
    ~TFormSelectionRUB() override;

    // Binds the dialog to a copy of the document: the range of its second
    // input, preset from the document's stored range.
    void InitSCM(TSCMRUB* aSCMRUB);
    // The table to fill (not owned).
    TClientDataSet* CDS() const { return FCDS; }
    void SetCDS(TClientDataSet* Value) { FCDS = Value; }

    // Stepped parameter, start, upper limit and step available, start below
    // the upper limit, step above 0.
    bool CheckInputs() const;
    void CalcSourceCMDummyAfterCalculate();
    // "Ok": stores the range in the copy and fills the table.
    void ButtonOkClick();

    fStartValueTable::TCalcModuleDummy* CMDummy() const { return fCMDummy; }
    TSCMRUB* SCMRUB() const;
    TCalcParameter* RunParameter() const { return fRunParameter.data(); }

    QLabel* CalcLabel1 = nullptr;
    TCalcNumContainer* CalcNumContainerLowerBound = nullptr;
    TCalcNumContainer* CalcNumContainerUpperBound = nullptr;
    TCalcNumContainer* CalcNumContainerStep = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void WriteRow();

    fStartValueTable::TCalcModuleDummy* fCMDummy = nullptr;
    QPointer<TSCMRUB> fSCMRUB;
    QPointer<TCalcParameter> fRunParameter;
    TClientDataSet* FCDS = nullptr;
    TCalcSource* fCalcSourceCMDummy = nullptr;
    TCalcSource* fCalcSourceSCM = nullptr;
    TCalcMessageContainer* fMessages = nullptr;
    TCalcNumContParam* fParam = nullptr;
    TCalcNumContAllign* fAllign = nullptr;
};
