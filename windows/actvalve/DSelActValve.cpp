#include "windows/actvalve/DSelActValve.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"
#include "windows/actvalve/fMainActValve.h"
#include "windows/actvalve/fSelAVValve.h"
#include "windows/actvalve/fSelActValve.h"

#include <QScopeGuard>

#include <memory>

TCustomDSelActValve::TCustomDSelActValve(QObject* AOwner)
    : TCalcValueDialog(AOwner), fFormFluvonMainActValve(qobject_cast<TFormFluvonMain*>(AOwner)) {
    // The fields that offer the selection show its button in any case.
    SetForceDropDownButton(true);
}

TCustomDSelActValve::~TCustomDSelActValve() = default;

TSuperCalcModule* TCustomDSelActValve::SuperCalcModule() const {
    TCalcSource* source = CalcSource();
    return source ? qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

void TCustomDSelActValve::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    ++fRuns;
    auto* actuator = HoldsActualize() ? static_cast<TCustomDSelActuator*>(this) : nullptr;
    if (actuator) actuator->SetActualizeDisabled(true);
    // Also after a failure the window refills the chart from the document.
    const auto release = qScopeGuard([actuator] {
        if (actuator) actuator->SetActualizeDisabled(false);
    });
    Run(Sender);
}

void TCustomDSelActValve::Run(QObject* Sender) {
    if (OnRun) OnRun(Sender);
}

void TDSelActValve::Run(QObject* Sender) {
    if (OnRun) {
        OnRun(Sender);
        return;
    }
    TCalcSource* source = CalcSource();
    auto* module = SuperCalcModule();
    if (!source || !module) return;
    auto* owner = qobject_cast<QWidget*>(Window());
    const auto form = std::make_unique<TFormSelActValve>(owner);
    form->SetHelpFileName(module->HelpFileName());
    if (!form->InitCalcComponents(source, true)) return;
    if (OnShowModal)
        OnShowModal(*form);
    else
        form->exec();
}

void TDSelAVValve::Run(QObject* Sender) {
    if (OnRun) {
        OnRun(Sender);
        return;
    }
    TCalcSource* source = CalcSource();
    auto* module = SuperCalcModule();
    if (!source || !module) return;
    auto* owner = qobject_cast<QWidget*>(Window());
    const auto form = std::make_unique<TFormSelAVValve>(owner);
    form->SetHelpFileName(module->HelpFileName());
    if (!form->InitCalcComponents(source, true)) return;
    if (OnShowModal)
        OnShowModal(*form);
    else
        form->exec();
}

QString TDSelAVValve::GetCaption() {
    return Rtl::Translate(QStringLiteral("Ventilauswahl"));
}

bool TCustomDSelActuator::ActualizeDisabled() const {
    const auto* window = qobject_cast<TFormFluvonMainActValve*>(Window());
    return window && window->ActualizeDisabled();
}

void TCustomDSelActuator::SetActualizeDisabled(bool Value) {
    if (auto* window = qobject_cast<TFormFluvonMainActValve*>(Window()))
        window->SetActualizeDisabled(Value);
}

QString TCustomDSelActuator::GetCaption() {
    return Rtl::Translate(QStringLiteral("Antriebauswahl"));
}
