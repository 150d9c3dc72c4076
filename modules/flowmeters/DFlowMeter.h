// The value dialog that the flow-element window places beside the maker and
// series fields: it opens the selection of a database device over the
// field's calculation.
#pragma once

#include "core/controls/CalcValueDialog.h"

#include <QPointer>

class TFormFlowmeterDataBase;
class TSuperCalcModule;

class TDFlowMeter : public TCalcValueDialog {
    Q_OBJECT

public:
    explicit TDFlowMeter(QObject* AOwner = nullptr);
    ~TDFlowMeter() override;

    // The module linked to the calculation source when it is a document.
    TSuperCalcModule* SuperCalcModule() const;
    // Raises without a calculation source; else shows the selection window
    // modally and frees it.
    void Execute(QObject* Sender) override;
    QString GetCaption() override;
    // The window while it is shown.
    TFormFlowmeterDataBase* Form() const { return fFormFlowmeterDataBase; }

protected:
    // Shows the window modally; its result.
    virtual int ExecuteForm(TFormFlowmeterDataBase& Form);

private:
    QPointer<TFormFlowmeterDataBase> fFormFlowmeterDataBase;
};
