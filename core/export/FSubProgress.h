// "Prozess": a progress window with a bar for the whole task and one for
// its current step, and a cancel button. While it is shown the program's
// other windows take no input.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class TFormSubProgress : public QDialog {
    Q_OBJECT

public:
    explicit TFormSubProgress(QWidget* Parent = nullptr);
    ~TFormSubProgress() override;

    QString MainProcessCaption() const;
    void SetMainProcessCaption(const QString& Value);
    QString SubProcessCaption() const;
    void SetSubProcessCaption(const QString& Value);
    QProgressBar* ProgressBarMain() const { return FMain; }
    QProgressBar* ProgressBarSub() const { return FSub; }
    QPushButton* ButtonCancel() const { return FCancel; }
    bool Canceled() const { return FCanceled; }

    // Clears the cancel, disables the other windows and lets pending
    // messages run; CloseProgress enables them again.
    void ShowProgress();
    void CloseProgress();
    // Sets the cancel and lets pending messages run.
    void Cancel();

private:
    QLabel* FMainLabel;
    QLabel* FSubLabel;
    QProgressBar* FMain;
    QProgressBar* FSub;
    QPushButton* FCancel;
    bool FCanceled = false;
    QList<QPointer<QWidget>> FDisabled;
};
