// The safety-valve selection window "Sicherheitsventildaten": manufacturers,
// their series and the valves of the current series side by side, narrowed
// by the filters of the selection rules, with the document's coefficients
// and lifts live below them; "Ok" and "Uebernehmen" write manufacturer,
// series, valve, material and pressure class into the document as one
// undo step, and the document's lookup takes the valve's data over.
#pragma once

#include "core/substances/FValueDialog.h"

#include <QString>

#include <memory>

namespace UDeviceGrid {
struct TDeviceCommands;
}

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCustomAutoAlignGroupBox;
class TDUseHOpt;
class TSCMSafetyValves;
class TSIVSelection;

class TFormSafetyValveDataBase : public TFormValueDialog {
    Q_OBJECT

public:
    explicit TFormSafetyValveDataBase(QWidget* AOwner = nullptr);
    // Stores the favourites and the favourites-only state.
    ~TFormSafetyValveDataBase() override;

    // Binds the window to the document behind ACalcSource, goes to its
    // choice and runs the suggestion. False when it could not be bound.
    bool InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) override;
    // Writes the choice into the document (one calculation, one undo step).
    void ApplyValues() override;

    TSIVSelection& Selection() const { return *fSelection; }
    // The linked safety-valve document, or none.
    TSCMSafetyValves* Document() const;

    // ---- Screen ----
    QTableView* GridManufacturer() const { return fGridManufacturer; }
    QTableView* GridSeries() const { return fGridSeries; }
    QTableView* GridBase() const { return fGridBase; }
    QComboBox* ComboBoxMaterial() const { return fComboMaterial; }
    QComboBox* ComboBoxPN() const { return fComboPN; }
    QPlainTextEdit* SeriesInformation() const { return fMemoSeries; }
    QTabWidget* Pages() const { return fPages; }
    // The grids and controls from the lists and filter states.
    void RefreshGrids();
    void SyncControls();

protected:
    // Shows the favourites dialog; true when it replaced the list.
    virtual bool EditFavorites();
    void showEvent(QShowEvent* Event) override;

private:
    UDeviceGrid::TDeviceCommands Commands() const;
    void CreateActions();
    void CreateControls();
    QWidget* CreateFilterPage();
    QWidget* CreateDataPage();
    void BuildDataRows();
    void SetTabOrder();
    void ReadSettings();
    void WriteSettings();
    void SelectionChanged();
    void RowClicked(QTableView* Grid, int Row);
    void SetShowSeriesDetails(bool Value);

    void ActionOkExecute();
    void ActionApplyExecute();
    void ActionHelpExecute();
    void ActionShowFavoritesExecute();
    void ActionEditFavoritesExecute();
    void ActionSelectedValveExecute();
    // The series' information view over the window's series and materials.
    void ActionSeriesInfoExecute();

    std::unique_ptr<TSIVSelection> fSelection;
    bool fInitialized = false;
    bool fSyncing = false;
    bool fOpening = false;
    bool fRefreshing = false;
    bool FShowSeriesDetails = false;

    QToolBar* fToolBar = nullptr;
    QTableView* fGridManufacturer = nullptr;
    QTableView* fGridSeries = nullptr;
    QTableView* fGridBase = nullptr;
    QLabel* fLabelPN = nullptr;
    QComboBox* fComboMaterial = nullptr;
    QComboBox* fComboPN = nullptr;
    QTabWidget* fPages = nullptr;
    QPlainTextEdit* fMemoSeries = nullptr;
    TCustomAutoAlignGroupBox* fDataGroup = nullptr;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    QTimer* fGridTimer = nullptr;
    TDUseHOpt* fDUseHOpt = nullptr;

    // The filter page and the two checks of the data page.
    QCheckBox *fCheckStandard = nullptr, *fCheckDN = nullptr, *fCheckMat = nullptr,
              *fCheckConnection = nullptr, *fCheckChar = nullptr, *fCheckType = nullptr,
              *fCheckBellows = nullptr, *fCheckPhase = nullptr, *fCheckHeating = nullptr,
              *fCheckCorrosive = nullptr, *fCheckCleanService = nullptr, *fCheckA0 = nullptr,
              *fCheckP = nullptr, *fCheckShowAllSeries = nullptr;
    QComboBox *fComboStandard = nullptr, *fComboDN = nullptr, *fComboMatFilter = nullptr,
              *fComboConnection = nullptr, *fComboChar = nullptr, *fComboType = nullptr;

    QAction* ActionOk = nullptr;
    QAction* ActionApply = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionShowFavorites = nullptr;
    QAction* ActionEditFavorites = nullptr;
    QAction* ActionSuggestedValve = nullptr;
    QAction* ActionSelectedValve = nullptr;
    QAction* ActionNoFilter = nullptr;
    QAction* ActionSeriesInfo = nullptr;
    QAction* ActionManufacturerInfo = nullptr;
    QAction* ActionSeriesHomepage = nullptr;
    QAction* ActionManufacturerHomepage = nullptr;
    QAction* ActionShowSeriesDetails = nullptr;
};
