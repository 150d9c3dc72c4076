// "Wirkdruckgeberdaten": the makers and series of the flow-meter database
// side by side, the series narrowed to those that suit the open flow-element
// document's pressure, pipe diameter and phase, with the document's values
// live below them; "Ok" and "Uebernehmen" write maker and series into the
// document, whose database lookup takes the series over.
#pragma once

#include "core/substances/FValueDialog.h"

#include <QString>

#include <memory>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QTableView;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCustomAutoAlignGroupBox;
class TFormEditManufacturer;
class TFormPitots;
class TSCMFlowMeters;
class TYRKClientDataSet;

namespace UDeviceGrid {
class TListLink;
}

class TFormFlowmeterDataBase : public TFormValueDialog {
    Q_OBJECT

public:
    // The cursors over the database's maker and series tables and the window.
    explicit TFormFlowmeterDataBase(QWidget* AOwner = nullptr);
    ~TFormFlowmeterDataBase() override;

    // Binds the window to the document behind ACalcSource, goes to its maker
    // and series and filters the series. False when it could not be bound.
    bool InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) override;
    // Writes maker and series into the document and stores the maker as the
    // user's last choice.
    void ApplyValues() override;
    // After each calculation of the document: the series are filtered anew.
    void CalcSourceCloneAfterCalculate(QObject* Sender) override;

    bool PhaseFiltered() const { return fPhaseFiltered; }
    void SetPhaseFiltered(bool Value);
    bool PFiltered() const { return fPFiltered; }
    void SetPFiltered(bool Value);
    bool DiFiltered() const { return fDiFiltered; }
    void SetDiFiltered(bool Value);
    // Only suitable series are shown: the three conditions apply at all.
    bool Filtered() const { return fFiltered; }
    void SetFiltered(bool Value);
    // Builds the filter of the series from the maker and the conditions.
    void SetSeriesFilter();
    // Moves to the series of that name (case ignored); false when the name
    // is empty, already current or not among the shown series.
    bool LocateSeries(const QString& Name);
    const QString& ManufacturerLink() const { return FManufacturerLink; }
    void SetManufacturerLink(const QString& Value);

    // The linked flow-element document, or none.
    TSCMFlowMeters* Document() const;
    TYRKClientDataSet* CDSManufacturer() const { return fCDSManufacturer; }
    TYRKClientDataSet* CDSSeries() const { return fCDSSeries; }
    QTableView* GridManufacturer() const { return fGridManufacturer; }
    QTableView* GridSeries() const { return fGridSeries; }
    QPlainTextEdit* SeriesInformation() const { return fMemoSeries; }
    QCheckBox* CheckBoxFilter() const { return fCheckFilter; }
    QCheckBox* CheckBoxPFilter() const { return fCheckP; }
    QCheckBox* CheckBoxDiFilter() const { return fCheckDi; }
    QCheckBox* CheckBoxPhaseFilter() const { return fCheckPhase; }
    // The grids from the cursors.
    void RefreshGrids();

    // The actions.
    void ActionApplyExecute();
    void ActionOkExecute();
    void ActionManufacturerInfoExecute();
    void ActionManufacturerHomePageExecute();
    void ActionSeriesInfoExecute();

protected:
    // Show the maker's and the series' window modally.
    virtual void ShowManufacturer(TFormEditManufacturer& Form);
    virtual void ShowSeries(TFormPitots& Form);
    void showEvent(QShowEvent* Event) override;

private:
    void CreateActions();
    void CreateControls();
    void BuildDataRows();
    void SetTabOrder();
    void ManufacturerChanged();
    void SeriesChanged();
    void AfterTranslate();
    void RowClicked(QTableView* Grid, int Row);
    // Moves a cursor to the first row whose field equals Name exactly.
    static bool LocateExact(TYRKClientDataSet* Cursor, const char* Field, const QString& Name);

    bool fPhaseFiltered = false;
    bool fPFiltered = false;
    bool fDiFiltered = false;
    bool fFiltered = false;
    QString fManufacturer;
    QString fSeries;
    bool fDoLocateSeries = false;
    bool fFormIsGerman = false;
    QString FManufacturerLink;
    // Handlers of the cursors and the grids wait while one of them works.
    bool fBusy = false;
    bool fDataRowsBuilt = false;

    TYRKClientDataSet* fCDSManufacturer = nullptr;
    TYRKClientDataSet* fCDSSeries = nullptr;
    std::unique_ptr<UDeviceGrid::TListLink> fManufacturerLink;
    std::unique_ptr<UDeviceGrid::TListLink> fSeriesLink;
    QTableView* fGridManufacturer = nullptr;
    QTableView* fGridSeries = nullptr;
    QPlainTextEdit* fMemoSeries = nullptr;
    TCustomAutoAlignGroupBox* fDataGroup = nullptr;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    QCheckBox* fCheckFilter = nullptr;
    QCheckBox* fCheckP = nullptr;
    QCheckBox* fCheckDi = nullptr;
    QCheckBox* fCheckPhase = nullptr;

    QAction* ActionApply = nullptr;
    QAction* ActionOk = nullptr;
    QAction* ActionManufacturerInfo = nullptr;
    QAction* ActionManufacturerHomePage = nullptr;
    QAction* ActionSeriesInfo = nullptr;
};
