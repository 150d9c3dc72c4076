// The field settings dialog "Feldeinstellungen": kind, name and visibility of
// one additional data field, the kind's own inputs, an optional fixed value
// and an optional formula.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Types.h"
#include "core/framework/FQAdditionalData.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFQFormula;
class TFQFormulaList;
class TSuperCalcModule;

class TFormAddData : public TFormMinMax {
    Q_OBJECT

public:
    static constexpr int32_t cHelpContext = 109000;
    // Left edges of the labels and of the inputs.
    static constexpr int32_t cLabelLeft = 12;
    static constexpr int32_t cInputLeft = 141;

    explicit TFormAddData(QWidget* AOwner = nullptr);
    // Frees the formula list and what was made for a parameter's value control.
    ~TFormAddData() override;

    QString FieldName() const;
    void SetFieldName(const QString& Value);
    // The kind of the selected entry; setting it selects the entry and
    // rebuilds the kind's inputs.
    TFQAdditionalDataClass FieldType() const;
    void SetFieldType(TFQAdditionalDataClass Value);
    // cbGrayed, cbChecked or cbUnchecked (entries 0, 1, 2).
    TCheckBoxState View() const;
    void SetView(TCheckBoxState Value);
    // The kind's value control; none for a kind without one.
    QWidget* ValueControl() const { return FValueControl; }
    bool WantSaveValue() const;
    void SetWantSaveValue(bool Value);
    // The formula of the selected entry (or of the entry with the box's
    // text); none for the empty entry. Setting finds or adds the formula.
    TFQFormula* SelectedFormula() const;
    void SetSelectedFormula(const TFQFormula* Value);
    TSuperCalcModule* SCM() const { return FSCM.data(); }
    void SetSCM(TSuperCalcModule* Value);
    bool WantFilterFormulas() const { return FWantFilterFormulas; }
    void SetWantFilterFormulas(bool Value);
    const QString& CalculationFileName() const { return FCalculationFileName; }
    void SetCalculationFileName(const QString& Value) { FCalculationFileName = Value; }

    // "...": the formula list window; afterwards the formulas are read again.
    void EditFormulas();
    // OK, unless the name is empty.
    void ConfirmOK();
    void FillFormulaList();

    QGroupBox* RadioGroupDataType() const { return FRadioGroupDataType; }
    QRadioButton* RadioButtonOfKind(TFQAdditionalDataClass AKind) const;
    QLineEdit* EditName() const { return FEditName; }
    QComboBox* ComboBoxView() const { return FComboBoxView; }
    QWidget* PanelSpecial() const { return FPanelSpecial; }
    QWidget* PanelValue() const { return FPanelValue; }
    QWidget* PanelFormula() const { return FPanelFormula; }
    QCheckBox* CheckBoxWantValue() const { return FCheckBoxWantValue; }
    QComboBox* ComboBoxFormula() const { return FComboBoxFormula; }
    QPushButton* ButtonEditFormula() const { return FButtonEditFormula; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    int32_t EditWidth() const;
    TFQFormulaList* FormulaList() const { return FFQFormulaList.get(); }

private:
    void TypeChange();
    void WantValueClick();
    void NameChange();
    void FreeValueControl();
    void FitHeight();

    std::vector<TFQAdditionalDataClass> FKinds;
    QString FOldName;
    QWidget* FValueControl = nullptr;
    TFQAdditionalDataClass FValueControlKind = nullptr;
    // The quantity list feeds the parameter of a numeric value control.
    QMetaObject::Connection FQuantityConnection;
    std::unique_ptr<TFQFormulaList> FFQFormulaList;
    QPointer<TSuperCalcModule> FSCM;
    QString FCalculationFileName;
    bool FWantFilterFormulas = false;

    QGroupBox* FRadioGroupDataType;
    QButtonGroup* FButtonGroupDataType;
    QGroupBox* FGroupBoxProperties;
    QWidget* FPanelName;
    QLineEdit* FEditName;
    QComboBox* FComboBoxView;
    QWidget* FPanelSpecial;
    QWidget* FPanelValue;
    QCheckBox* FCheckBoxWantValue;
    QWidget* FPanelFormula;
    QComboBox* FComboBoxFormula;
    QPushButton* FButtonEditFormula;
    QPushButton* FButtonHelp;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
};
