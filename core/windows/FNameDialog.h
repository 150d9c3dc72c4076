// The dialog that asks for a new name or identifier.
#pragma once

#include "base/forms/FMinMax.h"

class QLabel;
class QPushButton;
class TYRKFilteredEdit;

class TFormNameDialog : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormNameDialog(QWidget* AOwner = nullptr);

    // Both act only while the edit is not hidden.
    QString GetIdent() const;
    void SetIdent(const QString& Value);
    QString GetCaption() const;
    // Shows the translated text.
    void SetCaption(const QString& Value);

    QLabel* Label1 = nullptr;
    TYRKFilteredEdit* EditName = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
};
