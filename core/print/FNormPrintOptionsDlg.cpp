/*
 * Runs the print options window on the stored options and writes back what it holds. Prepare loads
 * the options and fills a new window; Execute shows it and calls TakeOver only when it is
 * accepted, while SetValues calls TakeOver at once. TakeOver reads the window through FDialog,
 * which is set only while one of these two runs.
 */
#include "core/print/FNormPrintOptionsDlg.h"

#include "core/print/FNormPrintOptions.h"
#include "core/print/NormPrintOptions.h"

#include <QPushButton>
#include <QScopeGuard>

TNormPrintOptionsDlg::TNormPrintOptionsDlg(QObject* AOwner)
    : QObject(AOwner),
      FOptions(std::make_unique<TNormPrintOptions>(nullptr, QStringLiteral("MaskPrintOptions"))) {
    setObjectName(QStringLiteral("NormPrintOptionsDlg"));
}

TNormPrintOptionsDlg::~TNormPrintOptionsDlg() = default;

std::unique_ptr<TFormNormPrintOptions> TNormPrintOptionsDlg::Prepare() {
    FOptions->LoadFromReg();
    // A form owning the component is the calculation window of the dialog.
    auto* form = qobject_cast<QWidget*>(parent());
    auto dialog = std::make_unique<TFormNormPrintOptions>(form ? form->window() : nullptr);
    if (form) dialog->SetFQForm(form);
    dialog->SetCalculationGUID(FCalculationGUID);
    dialog->SetWantModuleSpecials(FWantModuleSpecials);
    dialog->SetOptions(*FOptions);
    dialog->SetWantApply(FWantApply);
    QObject::connect(dialog->ButtonApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    return dialog;
}

void TNormPrintOptionsDlg::TakeOver() {
    // ApplyClick is public and can come with no window open; then nothing is copied or saved.
    if (!FDialog) return;
    FOptions->Assign(&FDialog->GetOptions());
    FOptions->SaveToReg();
}

bool TNormPrintOptionsDlg::Execute() {
    std::unique_ptr<TFormNormPrintOptions> dialog = Prepare();
    FDialog = dialog.get();
    // Declared after dialog and so destroyed before it: FDialog is null again before the window
    // goes, on every way out.
    const auto cleanup = qScopeGuard([this] { FDialog = nullptr; });
    const int result = OnExecDialog ? OnExecDialog(*dialog) : dialog->exec();
    if (result != QDialog::Accepted) return false;
    TakeOver();
    return true;
}

void TNormPrintOptionsDlg::SetValues() {
    std::unique_ptr<TFormNormPrintOptions> dialog = Prepare();
    FDialog = dialog.get();
    const auto cleanup = qScopeGuard([this] { FDialog = nullptr; });
    TakeOver();
}

void TNormPrintOptionsDlg::ApplyClick() {
    TakeOver();
}
