#include "shared/dialogs/fBetaDisclaimer.h"

#include "base/rtl/Translate.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}
} // namespace

TFormBetaDisclaimer::TFormBetaDisclaimer(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormBetaDisclaimer"));
    setWindowTitle(Tr("Fluvon Haftungsausschluss"));
    auto* layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo, 1);
    CheckBoxDoNotShowAgain = new QCheckBox(Tr("Diesen Dialog nicht mehr anzeigen"), this);
    CheckBoxDoNotShowAgain->setObjectName(QStringLiteral("CheckBoxDoNotShowAgain"));
    layout->addWidget(CheckBoxDoNotShowAgain);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    ButtonOK = new QPushButton(Tr("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(420, 300)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TFormBetaDisclaimer::DoNotShowAgain() const {
    return CheckBoxDoNotShowAgain->isChecked();
}

void TFormBetaDisclaimer::SetDoNotShowAgain(bool Value) {
    CheckBoxDoNotShowAgain->setChecked(Value);
}
