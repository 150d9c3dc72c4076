#include "modules/rupturediscs/DRuptureDiscs.h"

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/rupturediscs/fRuptureDiscDataBase.h"

#include <QScopeGuard>

TDSelectRuptureDisc::TDSelectRuptureDisc(QObject* AOwner) : TCalcValueDialog(AOwner) {}

TDSelectRuptureDisc::~TDSelectRuptureDisc() = default;

TSuperCalcModule* TDSelectRuptureDisc::SuperCalcModule() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

void TDSelectRuptureDisc::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TFormRuptureDiscDatabase form(YRKComCtrls::DialogOwner());
    fFormRuptureDiscDataBase = &form;
    const auto clear = qScopeGuard([this] { fFormRuptureDiscDataBase = nullptr; });
    if (!form.InitCalcComponents(CalcSource(), true)) return;
    form.exec();
}

QString TDSelectRuptureDisc::GetCaption() {
    return QStringLiteral("Auswahl");
}
