#include "windows/substances/fSelectDiagramType.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FShowGraphics.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfSelectDiagramType::TfSelectDiagramType(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("fSelectDiagramType"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Diagramm")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Rtl::Translate(QStringLiteral("Parameter")), this));
    fComboParameter = new QComboBox(this);
    fComboParameter->setObjectName(QStringLiteral("ComboParameter"));
    layout->addWidget(fComboParameter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfSelectDiagramType::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfSelectDiagramType::reject);
}

void TfSelectDiagramType::InitCalcSources(TCalcSource* Source, TFormShowGraphics* Graph,
                                          bool Flag) {
    fSource = Source;
    fGraph = Graph;
    fFlag = Flag;
    fComboParameter->clear();
    TAncestorCalcModule* module = Source ? Source->GetLinkedCalcModule() : nullptr;
    if (!module) return;
    for (const TCalcItemEntry& entry : module->GetCalcItems())
        if (qobject_cast<TCalcParameter*>(entry.Item)) fComboParameter->addItem(entry.Name);
}

void TfSelectDiagramType::accept() {
    TAncestorCalcModule* module = fSource ? fSource->GetLinkedCalcModule() : nullptr;
    TCalcParameter* parameter =
        module ? module->CalcParameterByName(fComboParameter->currentText()) : nullptr;
    if (!fGraph || !fGraph->InitParameters(fSource, parameter, fFlag)) return;
    TFormMinMax::accept();
}
