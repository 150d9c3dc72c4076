// The dialogs that edit the operating-duty correction settings of valve
// torques: factors, thresholds, display units and combination methods, and
// the usage of each factor per torque. They serve the user's defaults (OK
// stores them), the settings of one calculation (the caller copies the result
// back) and settings a valve database prescribes (read-only).
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TCalcUnitButton;
class TClientDataSet;
class TFQNumEdit;
class TODCFSettings;
class TODCFUsageModel;

// What both dialogs keep: the edited settings, the defaults behind
// "Standard", whether a valve database prescribes them, and "Hilfe".
class TFormODCFSettingsBase : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormODCFSettingsBase(QWidget* AOwner = nullptr);
    ~TFormODCFSettingsBase() override;

    static constexpr int32_t cHelpContext = 20;

    bool ODCFFromDatabase() const { return FODCFFromDatabase; }
    // Still owned by the dialog.
    TODCFSettings* ODCFSettings() const { return fODCFSettings.get(); }
    // Copies Value and fills the controls.
    void SetODCFSettings(const TODCFSettings* Value);
    TODCFSettings* DefaultODCFSettings() const { return fDefaultODCFSettings.get(); }
    void SetDefaultODCFSettings(const TODCFSettings* Value);
    const QString& HelpFileName() const { return fHelpFileName; }
    // "Hilfe" is shown only with a file name.
    void SetHelpFileName(const QString& Value);
    QPushButton* ButtonHelp() const { return fHelpButton; }

protected:
    // Creates the hidden "Hilfe" button that calls the help; the caller
    // places it (its creation order is its place in the Tab order).
    QPushButton* NewHelpButton();
    virtual void SetControls() = 0;

    std::unique_ptr<TODCFSettings> fODCFSettings;
    std::unique_ptr<TODCFSettings> fDefaultODCFSettings;
    bool FODCFFromDatabase = false;

private:
    QString fHelpFileName;
    QPushButton* fHelpButton = nullptr;
};

// The grid of usages per torque.
class TFormEditODCAdvancedOptions : public TFormODCFSettingsBase {
    Q_OBJECT

public:
    explicit TFormEditODCAdvancedOptions(QWidget* AOwner = nullptr);
    ~TFormEditODCAdvancedOptions() override;

    // Read-only grid and no "OK" or "Standard" while set.
    void SetODCFFromDatabase(bool Value);

    // The grid's rows: standstill (first item only), temperatures, media.
    TClientDataSet* CDSODCFUseage() const { return fCDSODCFUseage; }
    TClientDataSet* CDSODCFApplies() const { return fCDSODCFApplies; }
    QTableView* Grid() const { return fGrid; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonReset() const { return fButtonReset; }
    QLabel* LabelAssignment() const { return fLabel; }

    // Writes the grid's usages into the settings in the grid's row order.
    void ApplyChangesToSettings();

private:
    void SetControls() override;
    void ButtonOkClick();
    void ButtonResetClick();

    TClientDataSet* fCDSODCFUseage;
    TClientDataSet* fCDSODCFApplies;
    TODCFUsageModel* fModel;
    QLabel* fLabel;
    QTableView* fGrid;
    QPushButton* fButtonOK;
    QPushButton* fButtonCancel;
    QPushButton* fButtonReset;
};

// Factors, thresholds, units and methods.
class TFormEditODCOptions : public TFormODCFSettingsBase {
    Q_OBJECT

public:
    explicit TFormEditODCOptions(QWidget* AOwner = nullptr);
    ~TFormEditODCOptions() override;

    bool EditDefaults() const { return FEditDefaults; }
    // The user's defaults: "Standard" restores the built-in ones and OK
    // stores the result as the user's defaults.
    void SetEditDefaults(bool Value);
    // Everything read-only, no "OK" or "Standard" while set; false puts the
    // user's defaults behind "Standard".
    void SetODCFFromDatabase(bool Value);

    QLabel* LabelDescription() const { return cxLabelDescription; }
    QPushButton* ButtonOK() const { return ButtonOk; }
    QPushButton* ButtonReset() const { return ButtonStandard; }
    QPushButton* ButtonDetails() const { return ButtonErweitert; }

    // Takes the fields into the settings (thresholds into the base unit);
    // the usages stay.
    void ApplyChangesToSettings();
    void ButtonOkClick();
    void ButtonResetClick();
    // Opens the usage grid; OK takes its usages.
    void ButtonDetailsClick();
    // The usage dialog before it is shown, for tests and callers.
    std::function<void(TFormEditODCAdvancedOptions&)> OnAdvancedDialog;

private:
    void BuildControls();
    void SetDescription();
    void SetControls() override;
    void RestoreDefaultValues();
    void ThresholdUnitChanged(TFQNumEdit* Edit, TCalcUnitButton* Button, int32_t& ShownUnit);
    void TempUnitChanged(TFQNumEdit* Edit, TCalcUnitButton* Button, TCalcUnitButton* Other);
    static Extended CurrentNumber(const TFQNumEdit* Edit);

    int32_t fTempUnitNo = 0;
    int32_t fLSS1UnitNo = 0;
    int32_t fLSS2UnitNo = 0;
    bool FEditDefaults = false;

    QLabel* cxLabelDescription = nullptr;
    TFQNumEdit* cxCalcEditLSSThreshold = nullptr;
    TCalcUnitButton* CalcUnitButtonLSSThreshold = nullptr;
    TFQNumEdit* cxCalcEditLSSThreshold2 = nullptr;
    TCalcUnitButton* CalcUnitButtonLSSThreshold2 = nullptr;
    TFQNumEdit* cxCalcEditLSSODCF = nullptr;
    TFQNumEdit* cxCalcEditLSSODCF2 = nullptr;
    TFQNumEdit* cxCalcEditNonClean = nullptr;
    TFQNumEdit* cxCalcEditLubricating = nullptr;
    TFQNumEdit* cxCalcEditSlurries = nullptr;
    TFQNumEdit* cxCalcEditSticking = nullptr;
    TFQNumEdit* cxCalcEditChrystallizing = nullptr;
    TFQNumEdit* cxCalcEditNonLubricating = nullptr;
    QComboBox* cxComboBoxODCFluidMethod = nullptr;
    TFQNumEdit* cxCalcEditMinTempThreshold = nullptr;
    TCalcUnitButton* CalcUnitButtonMinTemp = nullptr;
    TFQNumEdit* cxCalcEditMaxTempThreshold = nullptr;
    TCalcUnitButton* CalcUnitButtonMaxTemp = nullptr;
    TFQNumEdit* cxCalcEditMinTempODCF = nullptr;
    TFQNumEdit* cxCalcEditMaxTempODCF = nullptr;
    QComboBox* cxComboBoxODCCombinedMethod = nullptr;
    QPushButton* ButtonErweitert = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonStandard = nullptr;
};
