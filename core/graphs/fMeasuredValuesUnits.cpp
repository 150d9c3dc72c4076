#include "core/graphs/fMeasuredValuesUnits.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/graphs/fEditMeasuredValues.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

void Bind(TCalcNumContainer* Container, QLabel* Label, const tVarQuantityParameter* Parameter,
          TCalcSource* CalcSource) {
    Label->clear();
    if (!Parameter) {
        Container->SetCalcSource(nullptr);
        Container->hide();
        return;
    }
    try {
        Container->SetCalcSource(CalcSource);
        Container->SetCalcItemName(Parameter->Name());
        Label->setText(Parameter->GetHint(ahAuto));
        Container->show();
    } catch (const std::exception&) {
        Container->hide();
    }
}

} // namespace

TFormMVUnits::TFormMVUnits(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormMVUnits"));
    setWindowTitle(Tr("Einheiten"));
    auto* layout = new QVBoxLayout(this);
    const auto group = [this, layout](const char* Caption, QLabel*& Label,
                                      TCalcNumContainer*& Container) {
        auto* box = new QGroupBox(Tr(Caption), this);
        auto* boxLayout = new QVBoxLayout(box);
        Label = new QLabel(box);
        Label->setWordWrap(true);
        Container = new TCalcNumContainer(box);
        // The label above shows the parameter; the container its value and unit.
        Container->SetLabelStyle(ExtCalcControls::lsNone);
        Container->SetWidth(YRKProcs::Scale(320));
        Container->setMinimumSize(YRKProcs::Scale(320), Container->height());
        boxLayout->addWidget(Label);
        boxLayout->addWidget(Container);
        layout->addWidget(box);
        return box;
    };
    fGroupX = group("X-Werte", fLabelX, fContainerX);
    fGroupY = group("Y-Werte", fLabelY, fContainerY);
    fContainerX->setObjectName(QStringLiteral("CalcNumContainerX"));
    fContainerY->setObjectName(QStringLiteral("CalcNumContainerY"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    fButtonOk = new QPushButton(Tr("OK"), this);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonOk->setDefault(true);
    buttons->addWidget(fButtonOk);
    layout->addLayout(buttons);
    connect(fButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

TFormMVUnits::~TFormMVUnits() = default;

void TFormMVUnits::InitCalcSources(TFormEditMeasuredValues* Sender, TCalcSource* CalcSource) {
    Bind(fContainerX, fLabelX, Sender ? Sender->x() : nullptr, CalcSource);
    Bind(fContainerY, fLabelY, Sender ? Sender->y() : nullptr, CalcSource);
}
