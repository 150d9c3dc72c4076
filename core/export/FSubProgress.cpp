/*
 * Shows the progress of a long task while the program's other windows are disabled. ShowProgress
 * records the windows it disables, and CloseProgress enables just those and hides the dialog.
 * Cancelling only sets a flag, so the running task has to ask Canceled() itself and stop.
 */
#include "core/export/FSubProgress.h"

#include "base/rtl/Translate.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TFormSubProgress::TFormSubProgress(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormSubProgress"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Prozess")));
    auto* layout = new QGridLayout(this);
    FMainLabel = new QLabel(Rtl::Translate(QStringLiteral("Gesamtvorgang")), this);
    FMainLabel->setObjectName(QStringLiteral("LabelMainProcess"));
    FMain = new QProgressBar(this);
    FMain->setObjectName(QStringLiteral("ProgressBarMain"));
    FSubLabel = new QLabel(Rtl::Translate(QStringLiteral("Einzelvorgang")), this);
    FSubLabel->setObjectName(QStringLiteral("LabelSubProcess"));
    FSub = new QProgressBar(this);
    FSub->setObjectName(QStringLiteral("ProgressBarSub"));
    FCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(FMainLabel, 0, 0, 1, 2);
    layout->addWidget(FMain, 1, 0, 1, 2);
    layout->addWidget(FSubLabel, 2, 0, 1, 2);
    layout->addWidget(FSub, 3, 0, 1, 2);
    layout->addWidget(FCancel, 4, 1);
    // The empty first column takes all spare width, which keeps the cancel button at the right
    // edge.
    layout->setColumnStretch(0, 1);
    connect(FCancel, &QPushButton::clicked, this, &TFormSubProgress::Cancel);
    setMinimumWidth(360);
}

// Enables the other windows again even when the owner never called CloseProgress; after an earlier
// call the list is empty and nothing more is enabled.
TFormSubProgress::~TFormSubProgress() { CloseProgress(); }

QString TFormSubProgress::MainProcessCaption() const { return FMainLabel->text(); }
void TFormSubProgress::SetMainProcessCaption(const QString& Value) { FMainLabel->setText(Value); }
QString TFormSubProgress::SubProcessCaption() const { return FSubLabel->text(); }
void TFormSubProgress::SetSubProcessCaption(const QString& Value) { FSubLabel->setText(Value); }

void TFormSubProgress::ShowProgress() {
    FCanceled = false;
    // Windows that are already disabled are left out, so CloseProgress does not enable something
    // another part had locked. For the same reason a second call adds no window twice.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isEnabled() && w->isVisible()) {
            w->setEnabled(false);
            FDisabled << w;
        }
    show();
    QApplication::processEvents();
}

void TFormSubProgress::CloseProgress() {
    // A window may be deleted while the progress is shown; its QPointer is then null and is
    // skipped.
    for (const QPointer<QWidget>& w : FDisabled)
        if (w) w->setEnabled(true);
    FDisabled.clear();
    hide();
}

// The dialog stays open and the windows stay disabled until CloseProgress is called.
void TFormSubProgress::Cancel() {
    FCanceled = true;
    QApplication::processEvents();
}
