// The disclaimer shown before a function that is still in a test phase.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TFormBetaDisclaimer : public QDialog {
    Q_OBJECT

public:
    explicit TFormBetaDisclaimer(QWidget* AOwner = nullptr);

    // The check box "Diesen Dialog nicht mehr anzeigen".
    bool DoNotShowAgain() const;
    void SetDoNotShowAgain(bool Value);

    QPlainTextEdit* Memo = nullptr;
    QCheckBox* CheckBoxDoNotShowAgain = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};
