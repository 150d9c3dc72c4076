// The form that defines a page format by name, width and height in
// centimetres. It has no behaviour of its own.
#pragma once

#include <QDialog>

class QPushButton;
class TFQNumEdit;
class TYRKFilteredEdit;

class TFormPageFormat : public QDialog {
    Q_OBJECT

public:
    explicit TFormPageFormat(QWidget* AOwner = nullptr);

    // Refuses the characters not allowed in file names.
    TYRKFilteredEdit* EditName;
    TFQNumEdit* EditWidth;
    TFQNumEdit* EditHeight;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
};
