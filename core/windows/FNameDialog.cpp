#include "core/windows/FNameDialog.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/rtl/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormNameDialog::TFormNameDialog(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormNameDialog"));
    setWindowTitle(QStringLiteral("FLUVON"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(394, 140);

    Label1 = new QLabel(Rtl::Translate(QStringLiteral("Bitte waehlen Sie hier einen neuen Namen:")),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    EditName = new TYRKFilteredEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->SetNotAllowed(QStringLiteral("<>:\"/\\|?*"));
    ButtonOK = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(EditName);
    layout->addStretch();
    layout->addLayout(buttons);
}

QString TFormNameDialog::GetIdent() const {
    return EditName->isHidden() ? QString() : EditName->text();
}

void TFormNameDialog::SetIdent(const QString& Value) {
    if (!EditName->isHidden()) EditName->setText(Value);
}

QString TFormNameDialog::GetCaption() const {
    return Label1->text();
}

void TFormNameDialog::SetCaption(const QString& Value) {
    Label1->setText(Rtl::Translate(Value));
}

void TFormNameDialog::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    if (!EditName->isHidden()) EditName->setFocus();
}
