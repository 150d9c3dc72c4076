#include "modules/controlvalves/DControlValves.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fControlValve2.h"
#include "modules/controlvalves/fControlValve4.h"
#include "modules/controlvalves/fControlValve4Support.h"

#include <QDialog>

#include <memory>

using namespace fControlValve4;

TDControlValves::TDControlValves(QObject* AOwner) : TCalcValueDialog(AOwner) {
    SetForceDropDownButton(true);
}

TDControlValves::~TDControlValves() = default;

TSuperCalcModule* TDControlValves::SCM() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

TCalcItem* TDControlValves::ModuleItem(const char* Name) const {
    const TCalcSource* source = CalcSource();
    if (!source) return nullptr;
    const QString name = QString::fromLatin1(Name);
    TCalcItem* item = nullptr;
    if (const TCalcModule* module = source->GetCalcModule()) item = module->CalcItemByName(name);
    if (!item)
        if (const TAncestorCalcModule* linked = source->GetLinkedCalcModule())
            item = linked->CalcItemByName(name);
    return item;
}

void TDControlValves::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormControlValveDataBaseAdv>(YRKComCtrls::DialogOwner());
    form->SetHideManufacturer(FHideManufacturer);
    auto* document = qobject_cast<TCustomSCM3ControlValves*>(SCM());
    if (document) {
        form->SetSCM(document);
        const auto* kvs = DocItem<TCalcParameter>(document, "kvs");
        form->SetPreferCv(kvs && kvs->GetCalcUnitNo() != 0);
        const auto* pipeClass = DocItem<TPipeClassSwitch>(document, "PipeClass");
        form->SetPreferANSI(pipeClass && pipeClass->GetStandardId() == pcANSI);
    }
    form->InitDialog();
    const auto text = [this](const char* Name) {
        const TCalcItem* item = ModuleItem(Name);
        return item ? item->GetText() : QString();
    };
    form->SetVManufacturer(text("VManufacturer"));
    form->SetVSeries(text("VSeries"));
    if (document && MathUtil::IsAvail(DocValue(document, "kv")))
        form->SuggestValve();
    else
        form->ResetFilter();
    form->setWindowTitle(Rtl::Translate(GetCaption()));
    if (form->exec() != QDialog::Accepted || document) return;
    // A module that is no control-valve document takes the texts here.
    for (const auto& [name, value] : {std::pair{"VManufacturer", form->SelManufacturer()},
                                      std::pair{"VSeries", form->SelSeries()},
                                      std::pair{"OnlyFittingValves", form->SelValve()}})
        if (TCalcItem* item = ModuleItem(name)) item->SetText(value);
}

QString TDControlValves::GetCaption() {
    return QStringLiteral("Ventilauswahl");
}

TDControlValvesFQ9::TDControlValvesFQ9(QObject* AOwner) : TCalcValueDialog(AOwner) {
    SetForceDropDownButton(true);
}

TDControlValvesFQ9::~TDControlValvesFQ9() = default;

TSuperCalcModule* TDControlValvesFQ9::SuperCalcModule() const {
    const TCalcSource* source = CalcSource();
    return source ? qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

void TDControlValvesFQ9::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TFormControlValveDataBase form(YRKComCtrls::DialogOwner());
    form.SetShowEnhancedInfo(FShowEnhancedInfo);
    form.SetHideManufacturer(FHideManufacturer);
    if (!form.InitCalcComponents(CalcSource(), true)) return;
    form.setWindowTitle(Rtl::Translate(GetCaption()));
    form.exec();
}

QString TDControlValvesFQ9::GetCaption() {
    return QStringLiteral("Ventilauswahl");
}
