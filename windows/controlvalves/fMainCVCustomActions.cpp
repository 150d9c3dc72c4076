// The plant-system and resistor-table actions of the control-valve window,
// the value table it prints with the characteristics, and its help contexts.
#include "windows/controlvalves/fMainCVCustom.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/throttling/uResistor.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fEditValve.h"
#include "windows/controlvalves/fKurzSchluss.h"
#include "windows/controlvalves/fMainCVParts.h"
#include "windows/controlvalves/fPressureCurves.h"
#include "windows/controlvalves/fResistorDetailsCV.h"

#include <QScopeGuard>
#include <QTableWidget>

namespace {

int32_t SwitchIndexOf(TSuperCalcModule* Document, const char* Name) {
    auto* item =
        qobject_cast<TCustomCalcMultiSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item ? item->GetSwitchStatus() : -1;
}

} // namespace

int TFormFluvonMainCVCustom::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMainCVCustom::FillValveTableForPrint(TCustomSCM3ControlValves* Document,
                                                     bool Tables) {
    CVMainParts::FillValveTableForPrint(DescriptionListViewValveTable1, FormPressureCurves(),
                                        Document, GetCharIsCalculated(), Tables);
}

bool TFormFluvonMainCVCustom::MyFormContextIdHelp(uint16_t Command, int32_t& ContextId,
                                                  bool& CallHelp) {
    const bool result = TFormFluvonMain::MyFormContextIdHelp(Command, ContextId, CallHelp);
    CVMainParts::ShiftPhaseContext(GetMySCM(), ContextId);
    return result;
}

void TFormFluvonMainCVCustom::ActionPressureSystemExecute() {
    PostChanges();
    // A hidden action can still be triggered: the right is checked here too.
    if (!RightGranted(crsCVCharacteristics)) return;
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d || !CheckForCharacteristics(false)) return;
    CVMainParts::ShowPlantSystem(d, HelpFileName(),
                                 [this](QDialog& Dialog) { return ExecuteDialog(Dialog); });
}

void TFormFluvonMainCVCustom::ActionShowResistorsExecute() {
    PostChanges();
    if (!RightGranted(crsCVDownStreamResistances)) return;
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    TFormResistorDetailsCV form(this);
    tDescriptionListViewResistor* view = DescriptionListViewLiquid[0];
    if (SwitchIndexOf(d, "Phase") != phLiquid) {
        view = DescriptionListViewGas[0];
        const int32_t type = SwitchIndexOf(d, "ResistorType");
        if (type >= 0) view->SetResistorType(teResistorType(type));
    }
    form.InitFromDocument(d, view);
    ExecuteDialog(form);
}

void TFormFluvonMainCVCustom::ActionEditValveExecute() {
    PostChanges();
    CVMainParts::ShowFailure([this] {
        CVMainParts::RunDisabled(ActionEditValve, [this] {
            CVMainParts::EditValve(this, GetMySCM(),
                                   [this](QDialog& Dialog) { return ExecuteDialog(Dialog); });
        });
    });
}
