// The options of the actuator selection "Antriebsauswahl - Optionen": the
// favourite manufacturers of a selection dialog, the thresholds with which
// the actuator rating grades margins for every actuated-valve calculation,
// and whether the listed supply pressures consider the application.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/uActValveFormula.h"
#include "core/print/FOptionsDlg.h"

#include <QString>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TClientDataSet;
class TFavoritesPage;
class TFQNumEdit;
class TStringList;

class TFormEditActSelOptionsDlg : public TFormOptionsDlg {
    Q_OBJECT

public:
    // The thresholds come from the program's actuator rating.
    explicit TFormEditActSelOptionsDlg(QWidget* AOwner = nullptr);
    ~TFormEditActSelOptionsDlg() override;

    // Which database lists the manufacturers: the actuators' (pneumatic,
    // hydraulic; the supply-pressure page shown), the electric actuators'
    // (page hidden), or none (empty list, page hidden).
    teavDrive DriveMedium() const { return FDriveMedium; }
    void SetDriveMedium(teavDrive Value);
    bool ShowFavorites() const { return FShowFavorites; }
    void SetShowFavorites(bool Value);
    // The caller's list, replaced on OK by the favourites with their
    // TManufacturerNo (when it owns its objects).
    void SetFavorites(TStringList& Favorites);
    TStringList* Favorites() const { return fFavorites; }
    // Shows the help button only for a name, under which the form is
    // registered with the help object.
    QString HelpFileName() const { return fHelpFileName; }
    void SetHelpFileName(const QString& Value);
    // The working copy of the thresholds.
    const TAQCF& AQCF() const { return fAQCF; }

    // "Standard": the default thresholds into the edits.
    void ButtonResetClick();

    QWidget* cxTabSheetFavorites;
    QWidget* cxTabSheetThresholds;
    QWidget* cxTabSheetAirTorque;
    QLabel* SrcLabel;
    QLabel* DstLabel;
    QListWidget* SrcList;
    QListWidget* DstList;
    QPushButton* IncludeBtn;
    QPushButton* IncAllBtn;
    QPushButton* ExcludeBtn;
    QPushButton* ExAllBtn;
    QGroupBox* cxGroupBoxLongStillStand;
    QGroupBox* cxGroupBoxFluid;
    TFQNumEdit* cxCalcEditMLower;
    TFQNumEdit* cxCalcEditMWarn;
    TFQNumEdit* cxCalcEditMGood;
    TFQNumEdit* cxCalcEditQLower;
    TFQNumEdit* cxCalcEditQWarn;
    TFQNumEdit* cxCalcEditQGood;
    TFQNumEdit* cxCalcEditQUpper;
    QPushButton* ButtonReset;
    QCheckBox* cxCheckBoxConsiderApp;
    // A clone of the manufacturer table of DriveMedium's database, in name order.
    TClientDataSet* FAVActManufacturer() const { return FManufacturers.get(); }

protected:
    // Moves the focus off the edit being typed in, so that its value counts;
    // on OK hands favourites and thresholds over.
    void done(int Result) override;

private:
    void ShowThresholds();
    void TakeThresholds();
    void FillSourceList();

    TAQCF fAQCF;
    TStringList* fFavorites = nullptr;
    QString fHelpFileName;
    bool FShowFavorites = true;
    teavDrive FDriveMedium = drNA;
    std::unique_ptr<TClientDataSet> FManufacturers;
    TFavoritesPage* FFavoritesPage;
};
