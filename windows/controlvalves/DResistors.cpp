/*
 * Opens a modal stage table for the resistor of the linked control-valve document. Execute gets
 * the document through GetSuperCalcModule, picks the list for the phase, gives it the source and
 * the resistor type, fills the form and leaves the display to the overridable ShowTable.
 */
#include "windows/controlvalves/DResistors.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "windows/controlvalves/fResistorDetailsCV.h"

#include <memory>

TDResistors::TDResistors(QObject* AOwner) : TCalcValueDialog(AOwner) {
    SetForceDropDownButton(true);
}

TCustomSCM3ControlValves* TDResistors::GetSuperCalcModule() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TCustomSCM3ControlValves*>(source->GetLinkedCalcModule())
                  : nullptr;
}

QString TDResistors::GetCaption() {
    return QStringLiteral("Widerstandsstrukturen");
}

int TDResistors::ShowTable(TFormResistorDetailsCV& Form) {
    return Form.exec();
}

void TDResistors::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TCustomSCM3ControlValves* document = GetSuperCalcModule();
    if (!document) return;
    TFormResistorDetailsCV form(YRKComCtrls::DialogOwner());
    // Both lists belong to this function and outlive the modal call, so the form can use view for
    // as long as it is open.
    const auto liquid = std::make_unique<tDescriptionListViewLiquidCV>();
    const auto gas = std::make_unique<tDescriptionListViewGasCV>();
    // A document without a phase switch counts as not liquid.
    const bool isLiquid = document->Phase() && document->Phase()->GetSwitchStatus() == phLiquid;
    tDescriptionListViewResistor* view =
        isLiquid ? static_cast<tDescriptionListViewResistor*>(liquid.get()) : gas.get();
    view->SetCalcSource(CalcSource());
    if (const TCalcListSwitch* type = document->GetResistorType())
        view->SetResistorType(teResistorType(type->GetSwitchStatus()));
    form.InitFromDocument(document, view);
    ShowTable(form);
}
