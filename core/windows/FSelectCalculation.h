// The dialog "Berechnung auswaehlen": where the values of a value import come
// from (a calculation open in a module window, or a calculation file) and
// which calculation mapping carries them into the calling window's document.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCalcMap;
class TFQOpenDialog;
class TYRKcxComboBox;
class TYRKcxRadiobutton;
class tCalculationDescription;

class TFormSelectCalculation : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectCalculation(QWidget* AOwner = nullptr);
    // Stores the settings.
    ~TFormSelectCalculation() override;

    TCalcKinds GetAllowedCalcKinds() const { return FAllowedCalcKinds; }
    void SetAllowedCalcKinds(TCalcKinds Value);
    TECalcKind GetDestCalcKind() const { return FDestCalcKind; }
    void SetDestCalcKind(TECalcKind Value);
    // Also selects the module of the name's extension.
    void SetCalcFileName(const QString& Value);
    // The chosen file: the text of the file field.
    const QString& GetCalcFileName() const { return FCalcFileName; }
    // Selects the first mapping of that GUID; no match changes nothing.
    void SetCalcMappingGUID(const QString& Value);
    // Empty without a selected mapping.
    QString GetCalcMappingGUID() const;
    TCalcMap* GetCalcMapping() const;
    tCalculationDescription* GetOpenCalc() const;
    bool GetWantOpenCalculations() const;
    void SetWantOpenCalculations(bool Value);
    bool GetWantSavedCalculations() const;
    void SetWantSavedCalculations(bool Value);
    // 255 without a selected module.
    TECalcKind GetSelectedModule() const;
    void SetSelectedModule(TECalcKind Value);
    // The kind of the chosen source; 255 when none is chosen.
    TECalcKind GetSourceCalcKind() const;

    void LoadFromReg();
    void SaveToReg();
    // "Windows\TFormSelectCalculation\" and the selected module's calculation name.
    QString RegSection() const;

    void RefreshModules();
    void RefreshCalculationList();
    void RefreshMappingList();
    void RefreshControls();

    QLabel* Label2 = nullptr;
    TYRKcxComboBox* ComboBoxModules = nullptr;
    TYRKcxRadiobutton* RadiobuttonOpenCalc = nullptr;
    TYRKcxComboBox* ComboBoxOpenCalc = nullptr;
    TYRKcxRadiobutton* RadiobuttonCalcFile = nullptr;
    QLineEdit* ComboBoxCalcFile = nullptr;
    QToolButton* ButtonCalcFile = nullptr;
    QLabel* Label1 = nullptr;
    TYRKcxComboBox* ComboBoxMappings = nullptr;
    QWidget* PanelModelDialog = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    TFQOpenDialog* OpenDialog = nullptr;

private:
    void ButtonCalcFileClick();
    void CalcFileChange();
    void OpenCalcChange();
    void ModulesChange();
    bool CalcFileExists() const;

    TCalcKinds FAllowedCalcKinds;
    QString FCalcFileName;
    bool FControlRefreshing = false;
    TECalcKind FDestCalcKind = static_cast<TECalcKind>(255);
};
