// The value dialog that a safety-valve module window places beside the
// valve field: it opens the safety-valve selection window over the
// field's calculation.
#pragma once

#include "core/controls/CalcValueDialog.h"

#include <QPointer>

class TFormSafetyValveDataBase;
class TSuperCalcModule;

class TDSafetyValve2 : public TCalcValueDialog {
    Q_OBJECT

public:
    // The field always shows a drop-down button.
    explicit TDSafetyValve2(QObject* AOwner = nullptr);
    ~TDSafetyValve2() override;

    // The module linked to the calculation source when it is a document.
    TSuperCalcModule* SuperCalcModule() const;
    // Raises without a calculation source and then shows nothing; else
    // shows the selection window modally, centred on the screen.
    void Execute(QObject* Sender) override;
    QString GetCaption() override;
    // The window while it is shown.
    TFormSafetyValveDataBase* Form() const { return fFormSafetyValveDataBase; }

private:
    QPointer<TFormSafetyValveDataBase> fFormSafetyValveDataBase;
};
