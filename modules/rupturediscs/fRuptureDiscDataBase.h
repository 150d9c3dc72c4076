// The rupture-disc selection window "Berstscheibenauswahl": manufacturers,
// their series, the discs of the current series and the materials of the
// current disc, narrowed by the filters of the selection rules, with the
// series' design ranges and burst tolerances and the document's disc values
// live beside them; "Ok" and "Uebernehmen" write manufacturer, series,
// disc, material, range and tolerance into the document as one undo step,
// and the document's lookup takes the disc's data over.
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
class QPlainTextEdit;
class QTableView;
class QTimer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCustomAutoAlignGroupBox;
class TRDSelection;
class TSCMRuptureDiscs;

class TFormRuptureDiscDatabase : public TFormValueDialog {
    Q_OBJECT
    Q_PROPERTY(bool PhaseIsFiltered READ PhaseIsFiltered WRITE SetPhaseIsFiltered)
    Q_PROPERTY(bool VacuumFiltered READ VacuumFiltered WRITE SetVacuumFiltered)
    Q_PROPERTY(bool NonFragmenting READ NonFragmenting WRITE SetNonFragmenting)
    Q_PROPERTY(bool Sanitary READ Sanitary WRITE SetSanitary)
    Q_PROPERTY(bool PulsatingFiltered READ PulsatingFiltered WRITE SetPulsatingFiltered)
    Q_PROPERTY(bool DNIsFiltered READ DNIsFiltered WRITE SetDNIsFiltered)
    Q_PROPERTY(bool PIsFiltered READ PIsFiltered WRITE SetPIsFiltered)
    Q_PROPERTY(bool TIsFiltered READ TIsFiltered WRITE SetTIsFiltered)
    Q_PROPERTY(bool StandardFiltered READ StandardFiltered WRITE SetStandardFiltered)

public:
    explicit TFormRuptureDiscDatabase(QWidget* AOwner = nullptr);
    ~TFormRuptureDiscDatabase() override;

    // Binds the window to the document behind ACalcSource, goes to its
    // choice (else to the last one applied) and sets the filters so that
    // the choice stays visible. False when it could not be bound.
    bool InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) override;
    // Writes the choice into the document (one calculation, one undo step).
    void ApplyValues() override;

    TRDSelection& Selection() const { return *fSelection; }
    // The linked rupture-disc document, or none.
    TSCMRuptureDiscs* Document() const;

    // ---- Filter states, as the check boxes show them ----
    bool PhaseIsFiltered() const;
    void SetPhaseIsFiltered(bool Value);
    bool VacuumFiltered() const;
    void SetVacuumFiltered(bool Value);
    bool NonFragmenting() const;
    void SetNonFragmenting(bool Value);
    bool Sanitary() const;
    void SetSanitary(bool Value);
    bool PulsatingFiltered() const;
    void SetPulsatingFiltered(bool Value);
    bool DNIsFiltered() const;
    void SetDNIsFiltered(bool Value);
    bool PIsFiltered() const;
    void SetPIsFiltered(bool Value);
    bool TIsFiltered() const;
    void SetTIsFiltered(bool Value);
    bool StandardFiltered() const;
    void SetStandardFiltered(bool Value);

    // ---- Screen ----
    QTableView* GridManufacturer() const { return fGridManufacturer; }
    QTableView* GridSeries() const { return fGridSeries; }
    QTableView* GridBase() const { return fGridBase; }
    QTableView* GridMaterial() const { return fGridMaterial; }
    QTableView* GridMDR() const { return fGridMDR; }
    QTableView* GridBT() const { return fGridBT; }
    QPlainTextEdit* SeriesInformation() const { return fMemoSeries; }
    // The grids and controls from the lists and filter states.
    void RefreshGrids();
    void SyncControls();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    UDeviceGrid::TDeviceCommands Commands() const;
    void CreateActions();
    void CreateControls();
    QWidget* CreateOptions();
    void BuildDataRows();
    void SetTabOrder();
    void SelectionChanged();
    void RowClicked(QTableView* Grid, int Row);
    void Refiltered();

    std::unique_ptr<TRDSelection> fSelection;
    bool fSyncing = false;
    bool fOpening = false;
    bool fRefreshing = false;

    QTableView* fGridManufacturer = nullptr;
    QTableView* fGridSeries = nullptr;
    QTableView* fGridBase = nullptr;
    QTableView* fGridMaterial = nullptr;
    QTableView* fGridMDR = nullptr;
    QTableView* fGridBT = nullptr;
    QPlainTextEdit* fMemoSeries = nullptr;
    TCustomAutoAlignGroupBox* fDataGroup = nullptr;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    QTimer* fGridTimer = nullptr;

    QCheckBox *fCheckPhase = nullptr, *fCheckVacuum = nullptr, *fCheckPulsating = nullptr,
              *fCheckNonFragmenting = nullptr, *fCheckSanitary = nullptr, *fCheckDN = nullptr,
              *fCheckP = nullptr, *fCheckT = nullptr, *fCheckStandard = nullptr,
              *fCheckShowEmptySeries = nullptr;
    QComboBox* fComboStandard = nullptr;

    QAction* ActionOk = nullptr;
    QAction* ActionApply = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionSeriesInfo = nullptr;
    QAction* ActionManufacturerInfo = nullptr;
    QAction* ActionSeriesHomepage = nullptr;
    QAction* ActionManufacturerHomepage = nullptr;
};
