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

// The help contexts of the pages that have a second set for vapours and gases.
constexpr int32_t cFirstPhaseContext = 1002;
constexpr int32_t cLastPhaseContext = 1100;
constexpr int32_t cGasContextOffset = 300;

} // namespace

int TFormFluvonMainCVCustom::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMainCVCustom::FillValveTableForPrint(TCustomSCM3ControlValves* Document,
                                                     bool Tables) {
    TDescriptionListViewValveTable* table = DescriptionListViewValveTable1;
    if (!table) return;
    table->SetActive(false);
    TFormPressureCurves* curves = FormPressureCurves();
    if (!Document || !curves || !curves->fFormCharAsTable) return;
    if (!Document->GetExtendedCharIsPossible() || !GetCharIsCalculated() || !Tables)
        return;
    // The document's wish for the table, with few or with all details.
    if (SwitchIndexOf(Document, "PrintTable") <= ptNo) return;
    TFormCharAsTable* values = curves->fFormCharAsTable;
    values->FillTable(curves->GetCharSCMClone(), true);
    table->ReadCDS(nullptr, values->Grid());
}

bool TFormFluvonMainCVCustom::MyFormContextIdHelp(uint16_t Command, int32_t& ContextId,
                                                  bool& CallHelp) {
    const bool result = TFormFluvonMain::MyFormContextIdHelp(Command, ContextId, CallHelp);
    if (TCustomSCM3ControlValves* d = GetMySCM()) {
        if (ContextId > cFirstPhaseContext && ContextId < cLastPhaseContext &&
            SwitchIndexOf(d, "CalculatedPhase") != cpLiquid)
            ContextId += cGasContextOffset;
    }
    return result;
}

void TFormFluvonMainCVCustom::ActionPressureSystemExecute() {
    PostChanges();
    // A hidden action can still be triggered: the right is checked here too.
    if (!RightGranted(crsCVCharacteristics)) return;
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d || !CheckForCharacteristics(false)) return;
    TFormKurzSchluss form;
    form.SetHelpFileName(HelpFileName());
    form.SetSCM(d);
    if (ExecuteDialog(form) != QDialog::Accepted) form.Restore();
}

void TFormFluvonMainCVCustom::ActionShowResistorsExecute() {
    PostChanges();
    if (!RightGranted(crsCVDownStreamResistances)) return;
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    TFormResistorDetailsCV form;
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
    QString failure;
    {
        ActionEditValve->setEnabled(false);
        auto enable = qScopeGuard([this] { ActionEditValve->setEnabled(true); });
        try {
            EditValve();
        } catch (const Exception& E) {
            failure = E.Message();
        } catch (const std::exception& E) {
            failure = QString::fromLocal8Bit(E.what());
        }
    }
    if (!failure.isEmpty()) YRKComCtrls::YRKMessageDlg(failure, mtError, {mbOK}, 0);
}

void TFormFluvonMainCVCustom::EditValve() {
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    TCustomMCM3ControlValves* m = d->MCMControlValves1();
    TFormEditValve form(this);
    form.SetParKelvo(false);
    tValveDescription& valve = *m->ValveType()->GetValveDescription();
    // A valve of the user's own is first described by the document's values.
    if (!m->ValveFromDatabase()->GetChecked()) TFormEditValve::RefreshValveDescription(valve, *d);
    valve.SetValveFound(true);
    form.InitSCM(d, 3);
    if (ExecuteDialog(form) != QDialog::Accepted) return;

    // The take-over is one step of the history, also when it fails halfway.
    const bool history = d->GetUseHistory();
    d->SetUseHistory(false);
    auto record = qScopeGuard([d, history] {
        d->SetUseHistory(history);
        d->AddToHistory();
    });
    TMCMaValve* edited = form.SCMaValve1()->GetMainCalcModuleaValve();
    m->ValveFromFQ4Database()->SetChecked(true);
    m->ValveCanBeModified()->SetChecked(false);
    m->LineValveSize()->SetInputState(isUser);
    m->LineValveSize()->SetChecked(edited->LineValveSize()->GetChecked());
    m->ValveFromDatabase()->SetChecked(true);
    m->ValveFromFQ4Database()->SetChecked(true);
    m->ValveType()->Assign(edited->ValveType());
    d->GetCMValveDataBase()->Calculate();
    d->Reset();
    m->ValveCanBeModified()->SetChecked(true);
}
