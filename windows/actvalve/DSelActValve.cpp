#include "windows/actvalve/DSelActValve.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"
#include "windows/actvalve/fMainActValve.h"
#include "windows/actvalve/fSelAVValve.h"
#include "windows/actvalve/fSelActValve.h"
#include "windows/actvalve/fSelEActValve.h"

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

namespace {

// One modal run of a selection form bound to the component's source: the
// form lives for the run only, its field is cleared also after a failure.
template <class TForm>
void RunForm(TCustomDSelActValve& Component, TForm*& Field,
             const std::function<int(TForm&)>& ShowModal, QWidget* Parent) {
    TCalcSource* source = Component.CalcSource();
    TSuperCalcModule* module = Component.SuperCalcModule();
    if (!source || !module) return;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(Parent);
    Field = form.get();
    const auto clear = qScopeGuard([&Field] { Field = nullptr; });
    form->SetHelpFileName(module->HelpFileName());
    if (!form->InitCalcComponents(source, true)) return;
    if (ShowModal)
        ShowModal(*form);
    else
        form->exec();
}

} // namespace

void TDSelActValve::Run(QObject* Sender) {
    if (OnRun) {
        OnRun(Sender);
        return;
    }
    RunForm(*this, fFormSelActValve, OnShowModal, qobject_cast<QWidget*>(Window()));
}

void TDSelEActValve::Run(QObject* Sender) {
    if (OnRun) {
        OnRun(Sender);
        return;
    }
    RunForm(*this, fFormSelEActValve, OnShowModal, qobject_cast<QWidget*>(Window()));
}

void TDSelAVValve::Run(QObject* Sender) {
    if (OnRun) {
        OnRun(Sender);
        return;
    }
    RunForm(*this, fFormSelAVValve, OnShowModal, qobject_cast<QWidget*>(Window()));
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
