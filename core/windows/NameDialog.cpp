/*
 * Each call puts the component's settings into a fresh form, shows it modally and brings the
 * entered text back into FIdent.
 */
#include "core/windows/NameDialog.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/forms/YRKComCtrls.h"
#include "core/windows/FNameDialog.h"

#include <memory>

TNameDialog::TNameDialog(QObject* AOwner) : QObject(AOwner) {}

bool TNameDialog::Execute() {
    // Owned here for the one question; freed also when showing fails.
    auto dialog = std::make_unique<TFormNameDialog>(YRKComCtrls::DialogOwner());
    dialog->EditName->setVisible(true);
    dialog->EditName->SetAllowed(FAllowed);
    dialog->EditName->SetNotAllowed(FNotAllowed);
    dialog->EditName->SetMaxLength(FMaxLength);
    dialog->SetIdent(FIdent);
    dialog->SetCaption(FCaption);
    const bool ok = dialog->exec() == QDialog::Accepted && !dialog->GetIdent().isEmpty();
    // Read before the form is destroyed, after a cancel too, so the next question starts with this
    // text.
    FIdent = dialog->GetIdent();
    return ok;
}
