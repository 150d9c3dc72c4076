#include "modules/safetyvalves/DSafetyValves.h"

#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/safetyvalves/fSafetyValveDataBase.h"

#include <QScopeGuard>

TDSafetyValve2::TDSafetyValve2(QObject* AOwner) : TCalcValueDialog(AOwner) {
    SetForceDropDownButton(true);
}

TDSafetyValve2::~TDSafetyValve2() = default;

TSuperCalcModule* TDSafetyValve2::SuperCalcModule() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

void TDSafetyValve2::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TFormSafetyValveDataBase form;
    fFormSafetyValveDataBase = &form;
    const auto clear = qScopeGuard([this] { fFormSafetyValveDataBase = nullptr; });
    if (!form.InitCalcComponents(CalcSource(), true)) return;
    form.exec();
}

QString TDSafetyValve2::GetCaption() {
    return QStringLiteral("Ventilauswahl");
}
