/*
 * Opens the device selection as a modal window over the calculation source: Execute builds it on
 * the stack, links it to the source and passes it to the overridable ExecuteForm.
 */
#include "modules/flowmeters/DFlowMeter.h"

#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/flowmeters/fFlowmeter.h"

#include <QScopeGuard>

TDFlowMeter::TDFlowMeter(QObject* AOwner) : TCalcValueDialog(AOwner) {}

TDFlowMeter::~TDFlowMeter() = default;

TSuperCalcModule* TDFlowMeter::SuperCalcModule() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

void TDFlowMeter::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TFormFlowmeterDataBase form;
    fFormFlowmeterDataBase = &form;
    // Declared after the form, so it is destroyed first: Form() is back to null before the window
    // goes, also on an early return or an exception.
    const auto clear = qScopeGuard([this] { fFormFlowmeterDataBase = nullptr; });
    if (!form.InitCalcComponents(CalcSource(), true)) return;
    ExecuteForm(form);
}

int TDFlowMeter::ExecuteForm(TFormFlowmeterDataBase& Form) {
    return Form.exec();
}

QString TDFlowMeter::GetCaption() {
    return QStringLiteral("Geraeteauswahl");
}
