#include "core/graphs/FShowGraphics.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FGraphOptions.h"
#include "core/graphs/UStdGraphSettings.h"

#include <QLabel>
#include <QVBoxLayout>

TFormShowGraphics::TFormShowGraphics(QWidget* AOwner)
    : TFormMinMax(AOwner), FLabel(new QLabel(this)) {
    setObjectName(QStringLiteral("FormShowGraphics"));
    FLabel->setObjectName(QStringLiteral("LabelParameter"));
    FLabel->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FLabel);
    resize(480, 320);
}

TFormShowGraphics::~TFormShowGraphics() = default;

void TFormShowGraphics::NewSettings() {
    FOwnSettings = std::make_unique<TStdGraphSettings>();
    FSettings = FOwnSettings.get();
    if (TCalcParameter* parameter = FParameter.data()) {
        FOwnSettings->YParameter = parameter->Name();
        FOwnSettings->Title = parameter->GetCaption();
    }
    RefreshCaption();
}

void TFormShowGraphics::SetSettings(TStdGraphSettings* Value) {
    FSettings = Value ? Value : FOwnSettings.get();
    RefreshCaption();
}

bool TFormShowGraphics::InitParameters(TCalcSource* Source, TCalcParameter* Parameter,
                                       bool /*Flag*/) {
    if (!Source || !Parameter) return false;
    FCalcSource = Source;
    FParameter = Parameter;
    if (FOwnSettings && FSettings == FOwnSettings.get() && FOwnSettings->YParameter.isEmpty()) {
        FOwnSettings->YParameter = Parameter->Name();
        if (FOwnSettings->Title.isEmpty()) FOwnSettings->Title = Parameter->GetCaption();
    }
    RefreshCaption();
    return true;
}

TCalcParameter* TFormShowGraphics::Parameter() const {
    return FParameter.data();
}

TCalcSource* TFormShowGraphics::CalcSource() const {
    return FCalcSource.data();
}

int TFormShowGraphics::ExecuteOptions(TFormGraphOptions& Dialog) {
    return Dialog.exec();
}

bool TFormShowGraphics::ShowOptions() {
    if (!FSettings) return false;
    TFormGraphOptions dialog(this);
    dialog.SetStdSettings(FSettings);
    if (ExecuteOptions(dialog) != QDialog::Accepted) return false;
    dialog.UpdateSettings();
    RefreshCaption();
    return true;
}

void TFormShowGraphics::RefreshCaption() {
    const QString title = FSettings && !FSettings->Title.isEmpty()
                              ? FSettings->Title
                              : (FParameter ? FParameter->GetCaption() : QString());
    setWindowTitle(title.isEmpty() ? Rtl::Translate(QStringLiteral("Grafik")) : title);
    FLabel->setText(FParameter ? FParameter->GetCaption() + QStringLiteral(": ") +
                                     FParameter->GetDisplayText()
                               : QString());
}
