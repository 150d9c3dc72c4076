// The dialog in which the engineer names the three operating points of a
// control-valve document. A caption left at its translated default is
// handed back empty, so that it keeps following the language.
#pragma once

#include "base/forms/FMinMax.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormOpCaptionsDialog : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormOpCaptionsDialog(QWidget* AOwner = nullptr);

    // Text into the edit of point 1, 2 or 3; empty text puts the default.
    void SetCaptionMax(const QString& Text);
    void SetCaptionNorm(const QString& Text);
    void SetCaptionMin(const QString& Text);
    // The edit's text; empty when it is the default.
    QString GetaptionMax() const;
    QString GetCaptionNorm() const;
    QString GetCaptionMin() const;
    // "Standard": the three defaults.
    void ButtonDefaultClick();

    QLabel* LabelTitle = nullptr;
    QLineEdit* EditMax = nullptr;
    QLineEdit* EditNorm = nullptr;
    QLineEdit* EditMin = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonDefault = nullptr;
};
