// Task dialogs of the database layer: a title, a text, command-link buttons
// that each close the dialog with their modal result, and an expandable
// footer with details.
#pragma once

#include "base/rtl/Dialogs.h"

#include <QString>

#include <functional>
#include <vector>

struct TTaskDialogButton {
    QString Caption;
    TModalResult ModalResult = mrNone;
    bool Enabled = true;
};

// What a task dialog shows, texts translated.
struct TTaskDialogContent {
    QString Caption;
    QString Title;
    QString Text;
    std::vector<TTaskDialogButton> Buttons;
    // Escape and the close button give mrCancel.
    bool AllowCancel = true;
    QString FooterCaption;
    QString FooterText;
};

namespace TaskDialog {

// Shows the dialog and returns the modal result of the button pressed;
// mrCancel when it is cancelled or cannot be shown (no screen).
TModalResult Execute(TTaskDialogContent& Content);

// Answers in place of the dialog (tests); an empty hook restores the dialog.
using TTaskDialogHook = std::function<TModalResult(TTaskDialogContent& Content)>;
void SetTaskDialogHook(TTaskDialogHook Hook);

} // namespace TaskDialog
