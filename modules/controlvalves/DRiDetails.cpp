#include "modules/controlvalves/DRiDetails.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fRiDetails.h"

#include <QScopeGuard>

#include <memory>

TDRiDetails::TDRiDetails(QObject* AOwner) : TCalcValueDialog(AOwner) {
    FOP = 1;
    SetIconIndex(2);
    SetForceDropDownButton(true);
}

TDRiDetails::~TDRiDetails() = default;

TCustomSCM3ControlValves* TDRiDetails::SCM() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TCustomSCM3ControlValves*>(source->GetLinkedCalcModule())
                  : nullptr;
}

void TDRiDetails::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TCustomSCM3ControlValves* doc = SCM();
    if (!doc) return;
    const QString name = FOP == 2   ? QStringLiteral("ReliiAp2")
                         : FOP == 3 ? QStringLiteral("ReliiAp3")
                                    : QStringLiteral("Relii");
    auto* index = qobject_cast<TCalcParameter*>(doc->GetMainCalcModule()->CalcItemByName(name));
    if (!index || MathUtil::IsNA(index->GetValue())) return;
    auto form = std::make_unique<TFormRiDetails>(nullptr);
    fFormRiDetails = form.get();
    auto forget = qScopeGuard([this] { fFormRiDetails = nullptr; });
    InitForm(*form);
    ExecuteForm(*form);
}

void TDRiDetails::InitForm(TFormRiDetails& Form) {
    TCustomSCM3ControlValves* doc = SCM();
    Form.SetOP(FOP);
    Form.SetSinglePoint(true);
    Form.Clear();
    Form.SetLinkedCalcModule(doc);
    Form.SetSeat(doc->SeatValue());
    if (auto* type = qobject_cast<TCustomCalcMultiSwitch*>(
            doc->GetMainCalcModule()->CalcItemByName(QStringLiteral("ValveType"))))
        Form.SetValveTypes(static_cast<teCVValveTypes>(type->GetSwitchStatus()));
    Form.Refresh();
}

int TDRiDetails::ExecuteForm(TFormRiDetails& Form) {
    return Form.exec();
}

QString TDRiDetails::GetCaption() {
    return QStringLiteral("Analyse des Zuverlaessigkeitsindex");
}
