#include "core/windows/FMainOptions.h"

#include "base/rtl/Translate.h"
#include "core/windows/UMainOptions.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TFormMainOptions::TFormMainOptions(QWidget* AOwner)
    : TFormMinMax(AOwner), FOptions(std::make_unique<TMainOptions>()) {
    setObjectName(QStringLiteral("FormMainOptions"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Programmoptionen")));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

TFormMainOptions::~TFormMainOptions() = default;

void TFormMainOptions::SetOptions(const TMainOptions* Value) {
    if (Value) FOptions->Assign(Value);
}
