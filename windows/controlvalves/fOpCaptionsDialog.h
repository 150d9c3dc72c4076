// The dialog in which the engineer names the three operating points of a
// control-valve document. A caption left at its translated default is
// handed back empty, so that it keeps following the language.
#pragma once

#include "base/forms/FMinMax.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCustomSCM3ControlValves;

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

    // The captions OpCaption, OpCaptionAp2 and OpCaptionAp3 of Document
    // into the edits, and the edits back into them in one bracket of
    // setting values (closed also when setting fails).
    void ReadCaptions(const TCustomSCM3ControlValves& Document);
    void WriteCaptions(TCustomSCM3ControlValves& Document) const;

    QLabel* LabelTitle = nullptr;
    QLineEdit* EditMax = nullptr;
    QLineEdit* EditNorm = nullptr;
    QLineEdit* EditMin = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonDefault = nullptr;
};
