#include "core/graphs/FGraphOptions.h"

#include "base/rtl/Translate.h"
#include "core/graphs/UStdGraphSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormGraphOptions::TFormGraphOptions(QWidget* AOwner)
    : TFormMinMax(AOwner), EditTitle(new QLineEdit), MemoNote(new QPlainTextEdit) {
    setObjectName(QStringLiteral("FormGraphOptions"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Grafik Einstellungen")));
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    auto* group = new QGroupBox(Rtl::Translate(QStringLiteral("Beschreibung")), this);
    auto* form = new QFormLayout(group);
    form->addRow(Rtl::Translate(QStringLiteral("Titel:")), EditTitle);
    form->addRow(Rtl::Translate(QStringLiteral("Notiz:")), MemoNote);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(Rtl::Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Rtl::Translate(QStringLiteral("Abbrechen")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void TFormGraphOptions::SetStdSettings(TStdGraphSettings* Value) {
    FStdSettings = Value;
    if (!Value) return;
    SetGrCaption(Value->Title);
    SetGrDescription(Value->Description);
}

void TFormGraphOptions::UpdateSettings() {
    if (!FStdSettings) return;
    FStdSettings->BeginUpdate();
    FStdSettings->SetCaption(GetGrCaption());
    FStdSettings->SetDescription(GetGrDescription());
    FStdSettings->EndUpdate();
}

QString TFormGraphOptions::GetGrCaption() const {
    return EditTitle->text();
}

void TFormGraphOptions::SetGrCaption(const QString& Value) {
    EditTitle->setText(Value);
}

QString TFormGraphOptions::GetGrDescription() const {
    return MemoNote->toPlainText();
}

void TFormGraphOptions::SetGrDescription(const QString& Value) {
    MemoNote->setPlainText(Value);
}
