// The question for a size text of the valve maker that the size table does
// not know yet: the text, read only, and its value in inches.
#pragma once

#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QString>

class QLineEdit;
class QPushButton;
class TFrameBaseButtons;

class TFormNewValveSize : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormNewValveSize(QWidget* AOwner = nullptr);

    QString SizeName() const;
    void SetSizeName(const QString& Value);
    // The value field as a number of inches; the undefined value when it holds none.
    Extended SizeValue() const;
    void SetSizeValue(Extended Value);

    QLineEdit* EditName() const { return fName; }
    QLineEdit* EditValue() const { return fValue; }
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;

private:
    QLineEdit* fName;
    QLineEdit* fValue;
    TFrameBaseButtons* fButtons;
};
