// "XY-Parameter": caption, short caption and physical quantity of the x or
// the y parameter of a regression document, with the parameter shown as an
// example. Each change reaches the document at once; the caller's snapshot
// undoes them when the dialog is cancelled.
#pragma once

#include "core/windows/FFluvon.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCalcNumContainer;
class TCalcSource;
class tVarQuantityParameter;

class TFormXYProperties : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormXYProperties(QWidget* AOwner = nullptr);
    ~TFormXYProperties() override;

    // The parameter edited: its texts in the edits, itself in the example.
    void Initialize(tVarQuantityParameter* x);
    void EditCaptionExit();
    void EditShortCaptionExit();
    // "...": the quantity chooser, then the focus moves on as after Return.
    void Button1Click();
    // A value still being typed is taken over before the dialog closes.
    void ButtonOkClick();

    tVarQuantityParameter* Parameter() const { return fx.data(); }
    QWidget* PageControl1 = nullptr;
    QGroupBox* GroupBoxSettings = nullptr;
    QGroupBox* GroupBoxExample = nullptr;
    QLabel* LabelCaption = nullptr;
    QLabel* LabelShortCaption = nullptr;
    QLabel* LabelQuantity = nullptr;
    QLineEdit* EditCaption = nullptr;
    QLineEdit* EditShortCaption = nullptr;
    QLineEdit* EditQuantity = nullptr;
    QPushButton* Button1 = nullptr;
    TCalcSource* CalcSource1 = nullptr;
    TCalcNumContainer* CalcNumContainer1 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    QPointer<tVarQuantityParameter> fx;
};
