/*
 * Builds a modal Qt dialog on the stack from a content record and turns the user's click into a
 * modal result. Execute asks the installed hook first, then checks whether a box can be shown, and
 * only then builds the dialog. The hook lives in one function-local static, so it stays in force
 * for later calls until SetTaskDialogHook replaces it.
 */
#include "core/database/TaskDialog.h"

#include "base/forms/YRKComCtrls.h"

#include <QCommandLinkButton>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TaskDialog::TTaskDialogHook& Hook() {
    static TaskDialog::TTaskDialogHook hook;
    return hook;
}

TModalResult Show(const TTaskDialogContent& Content) {
    QDialog dialog(YRKComCtrls::DialogOwner());
    dialog.setWindowTitle(Content.Caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* title = new QLabel(Content.Title, &dialog);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* text = new QLabel(Content.Text, &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    TModalResult result = mrCancel;
    for (const TTaskDialogButton& b : Content.Buttons) {
        auto* button = new QCommandLinkButton(b.Caption, &dialog);
        button->setEnabled(b.Enabled);
        const TModalResult mr = b.ModalResult;
        // Each handler holds its own copy of the button's result and stores it before accept()
        // ends exec(), so it is in place when the function returns it.
        QObject::connect(button, &QCommandLinkButton::clicked, &dialog, [&dialog, &result, mr] {
            result = mr;
            dialog.accept();
        });
        layout->addWidget(button);
    }
    // A footer caption without footer text adds nothing.
    if (!Content.FooterText.isEmpty()) {
        auto* toggle = new QToolButton(&dialog);
        toggle->setText(Content.FooterCaption);
        toggle->setCheckable(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(Qt::RightArrow);
        toggle->setAutoRaise(true);
        auto* details = new QLabel(Content.FooterText, &dialog);
        details->setWordWrap(true);
        details->setVisible(false);
        QObject::connect(toggle, &QToolButton::toggled, &dialog, [toggle, details](bool on) {
            toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
            details->setVisible(on);
        });
        layout->addWidget(toggle);
        layout->addWidget(details);
    }
    if (!Content.AllowCancel) dialog.setWindowFlag(Qt::WindowCloseButtonHint, false);
    if (dialog.exec() != QDialog::Accepted) return mrCancel;
    return result;
}

} // namespace

namespace TaskDialog {

TModalResult Execute(TTaskDialogContent& Content) {
    // The hook comes before the screen check, so it also answers where no box can be shown; it may
    // alter Content.
    if (Hook()) return Hook()(Content);
    if (!YRKComCtrls::CanShowBox()) return mrCancel;
    return Show(Content);
}

void SetTaskDialogHook(TTaskDialogHook Hook_) {
    Hook() = std::move(Hook_);
}

} // namespace TaskDialog
