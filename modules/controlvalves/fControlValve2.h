// The compact valve selection window: manufacturers, their series and the
// valves of the current series side by side. Linked to a control-valve
// document it shows the document's sizing results and narrows the valves
// to the recommended nominal sizes, Kvs range, pressure rating and
// characteristic; "OK" and "Uebernehmen" write the chosen manufacturer,
// series and valve into the document as one undo step, and the document's
// valve lookup takes the valve's data over.
#pragma once

#include "base/rtl/DB.h"
#include "base/rtl/Extended.h"
#include "core/substances/FValueDialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QTimer;
class QWidget;
class TCalcItem;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TDataModuleVDB;
class TYRKClientDataSet;
class TYRKcxCheckbox;
namespace UDeviceGrid {
class TListLink;
} // namespace UDeviceGrid
namespace ValveListViews {
class TFilterComboBox;
class TListModel;
} // namespace ValveListViews

// The valve conditions of the compact window's filters, taken from the
// linked document (base units; the undefined value means none).
struct tCompactValveBounds {
    // The characteristic filter with the index of its combo box
    // (0 equal percentage, 1 linear, 2 on/off).
    bool CharFiltered = false;
    int32_t CharIndex = -1;
    // The DN filter: the recommended minimum size and the pipe's inner
    // diameter (undefined when the valve may have the line size).
    bool DNFiltered = false;
    Extended MinDN;
    Extended D;
    // The Kvs filter: the lower bound q and the upper bound r.
    bool KvsFiltered = false;
    Extended q;
    Extended r;
    // The PN filter and the design pressure.
    bool PNFiltered = false;
    Extended pDesign;
    bool MultiStageFiltered = false;

    tCompactValveBounds();
};

class TFormControlValveDataBase : public TFormValueDialog {
    Q_OBJECT

public:
    // The lists are cursors of their own over the process's valve database.
    explicit TFormControlValveDataBase(QWidget* AOwner = nullptr);
    ~TFormControlValveDataBase() override;

    // Binds the window to the document behind ACalcSource, preselects its
    // manufacturer, series and valve and sets the filters from its sizing
    // results. False when the document could not be bound.
    bool InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) override;
    // The document was recalculated while the window is open.
    void CalcSourceCloneAfterCalculate(QObject* Sender) override;
    // Writes the current manufacturer, series and valve into the document.
    void ApplyValues() override;

    // ---- Filters (each mirrored by its check box) ----
    // These narrow the valve list.
    bool DNisFiltered() const { return fDNisFiltered; }
    void SetDNisFiltered(bool Value);
    bool PNisFiltered() const { return fPNisFiltered; }
    void SetPNisFiltered(bool Value);
    bool KvsIsFiltered() const { return fKvsIsFiltered; }
    virtual void SetKvsIsFiltered(bool Value);
    bool ValveCharFiltered() const { return fValveCharFiltered; }
    void SetValveCharFiltered(bool Value);
    // These narrow the series list.
    bool ValveTypeFiltered() const { return fValveTypeFiltered; }
    void SetValveTypeFiltered(bool Value);
    bool StandardFiltered() const { return fStandardFiltered; }
    void SetStandardFiltered(bool Value);
    bool BalancedFiltered() const { return fBalancedFiltered; }
    void SetBalancedFiltered(bool Value);
    bool MultiStageFiltered() const { return fMultiStageFiltered; }
    void SetMultiStageFiltered(bool Value);

    // ---- Options ----
    // The document's data and the filters; without them every valve of
    // the series is listed. Off for a document that is no control-valve
    // document.
    bool ShowEnhancedInfo() const { return FShowEnhancedInfo; }
    virtual void SetShowEnhancedInfo(bool Value);
    bool HideManufacturer() const { return fHideManufacturer; }
    // Hides the manufacturer list with its splitter.
    void SetHideManufacturer(bool Value);
    // Series without a valve that meets the valve filters are left out.
    bool HideEmptySeries() const { return FHideEmptySeries; }
    void SetHideEmptySeries(bool Value);

    // The web addresses of the current manufacturer and series; each
    // enables its "Homepage" action while it is not empty.
    const QString& ManufacturerLink() const { return FManufacturerLink; }
    void SetManufacturerLink(const QString& Value);
    const QString& SeriesLink() const { return FSeriesLink; }
    void SetSeriesLink(const QString& Value);

    // ---- Lists ----
    TYRKClientDataSet* CDSManufacturer() const { return fCDSManufacturer; }
    TYRKClientDataSet* CDSSeries() const { return fCDSSeries; }
    TYRKClientDataSet* CDSBase() const { return fCDSBase; }
    // The series ("SeriesID" as text) with a valve that meets the valve
    // filters with the widened Kv upper bound.
    const QStringList& SuitableSeries() const { return fSuitableSeriesList; }
    // The record hook of the series list while empty series are hidden.
    virtual void CDSSeriesFilterRecord(TDataSet& DataSet, bool& Accept);

    // Moves the valve list to the first valve from DN on whose "Caption"
    // equals S (or contains it, with Partial), ignoring case; false, on the
    // first row, when there is none or S is empty.
    bool LocateBase(const QString& S, bool Partial, Extended DN);
    // Back to a kept row when it is still listed.
    bool LocateBase(const TBookmark& Bookmark);
    bool LocateSeries(const TBookmark& Bookmark);

    // ---- Filter texts ----
    // F narrows the valve list; F2 is F with the Kv upper bound widened to
    // 3·q, the fallback when F leaves nothing. NoSeries leaves the current
    // series out (the search for suitable series).
    virtual void GetBaseFilters(QString& F, QString& F2, bool NoSeries);
    // The valve conditions of Bounds, joined to F and F2 with "and".
    static void AddValveConditions(const tCompactValveBounds& Bounds, QString& F, QString& F2);
    // The series conditions of the active series filters.
    virtual void BuildSeriesFilter(QString& S);

    // The starting states of the recommendation filters for a document's
    // values: the DN filter by the valve's size DNV, the recommended minimum
    // m and the pipe's inner diameter D; the PN filter by the valve's PNV
    // and the maximum inlet pressure; the Kvs filter by the valve's kvs and
    // the recommended bounds q and r.
    static bool DNFilterStartsOn(Extended DNV, Extended m, Extended D);
    static bool PNFilterStartsOn(Extended PNV, Extended p1Max);
    static bool KvsFilterStartsOn(Extended k, Extended q, Extended r);
    // The characteristic a valve's "CharTypeID" shows (the combo index);
    // Current for an identifier the window does not know.
    static int32_t CharIndexOfCharType(int32_t CharTypeID, int32_t Current);

    // ---- Screen ----
    QTableView* GridManufacturer() const { return fGridManufacturer; }
    QTableView* GridSeries() const { return fGridSeries; }
    QTableView* GridBase() const { return fGridBase; }
    QComboBox* ComboBoxValveType() const;
    QComboBox* ComboBoxValveChar() const;
    QComboBox* ComboBoxStandard() const;
    TYRKcxCheckbox* CheckBoxShowAllSeries() const { return fCheckboxShowAllSeries; }
    QPlainTextEdit* SeriesInformation() const { return fMemoSeries; }
    QWidget* PanelData() const { return fPanelData; }
    QWidget* PanelOptions() const { return fPanelOptions; }
    // Fills the grids from the lists when the window is visible.
    void RefreshGrids();

protected:
    virtual void ShowSeriesInfo();
    // Accepts every record; a hook for derived windows, not installed here.
    virtual void CDSBaseFilterRecord(TDataSet& DataSet, bool& Accept);
    // Sets F on View (F2 when F leaves nothing while the Kvs filter is on)
    // and goes back to Bookmark.
    virtual void ApplyBaseFilters(TYRKClientDataSet* View, const QString& F,
                                  const TBookmark* Bookmark, const QString& F2);
    virtual void SetBaseFilter();
    virtual void SetSeriesFilter();
    // An empty hook for derived windows.
    virtual void ModifyBaseFilter(QString& F, QString& F2);
    virtual void GetSuitableSeries();
    virtual void SeriesOnFilterRefresh();

    void showEvent(QShowEvent* Event) override;

private:
    void CreateDataSets();
    void CreateActions();
    void CreateControls();
    QWidget* CreateFilterGroup();
    void FillComboBoxes();
    void BuildDataRows();
    void CloneLists();
    bool Preselect();
    void StartRecommendationFilters();
    // Steps shared by the four valve filter setters after the flag changed.
    void ValveFilterChanged();
    void CheckBoxShowAllSeriesClick();
    bool AnyValveFilter() const;

    void DataSourceSeriesDataChange();
    void DataSourceBaseDataChange();
    void GridsChanged();
    void RowClicked(TYRKClientDataSet* List, int Row);

    // The linked control-valve document, or none.
    TCustomSCM3ControlValves* Document() const;
    // The item of that name of the linked module, its main module first.
    TCalcItem* ModuleItem(const char* Name) const;
    QString ItemText(const char* Name) const;
    Extended CalcValue(const char* Name) const;
    tCompactValveBounds DocumentBounds() const;
    QString CurrentText(TYRKClientDataSet* List, const char* Field) const;

    void ActionOkExecute();
    void ActionApplyExecute();
    void ActionHelpExecute();

    TDataModuleVDB* fDB = nullptr;
    TYRKClientDataSet* fCDSManufacturer = nullptr;
    TYRKClientDataSet* fCDSSeries = nullptr;
    TYRKClientDataSet* fCDSBase = nullptr;
    TYRKClientDataSet* fCDSSearchBase = nullptr;
    // An unfiltered series cursor for the valve names.
    TYRKClientDataSet* fCDSSeriesNames = nullptr;
    std::unique_ptr<UDeviceGrid::TListLink> fDataSourceManufacturer, fDataSourceSeries,
        fDataSourceBase;

    bool fDNisFiltered = false;
    bool fPNisFiltered = false;
    bool fKvsIsFiltered = false;
    bool fValveTypeFiltered = false;
    bool fValveCharFiltered = false;
    bool fStandardFiltered = false;
    bool fBalancedFiltered = false;
    bool fMultiStageFiltered = false;
    QString fCVManufacturer;
    QString fCVSeries;
    bool fDoSetBaseFilter = false;
    bool fDoLocateBase = false;
    bool fSeriesRefresh = false;
    bool fHideManufacturer = false;
    bool FHideEmptySeries = false;
    bool FShowEnhancedInfo = true;
    // Set while "OK" applies: the window closes afterwards.
    bool fClosing = false;
    bool fRefreshingGrids = false;
    QString FManufacturerLink;
    QString FSeriesLink;
    QStringList fSuitableSeriesList;

    QSplitter* fSplitter = nullptr;
    QTableView* fGridManufacturer = nullptr;
    QTableView* fGridSeries = nullptr;
    QTableView* fGridBase = nullptr;
    ValveListViews::TListModel* fModelManufacturer = nullptr;
    ValveListViews::TListModel* fModelSeries = nullptr;
    ValveListViews::TListModel* fModelBase = nullptr;
    QWidget* fPanelInfos = nullptr;
    QWidget* fPanelData = nullptr;
    QWidget* fPanelOptions = nullptr;
    QWidget* fPanelSeriesInfo = nullptr;
    TCustomAutoAlignGroupBox* fDataGroup = nullptr;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    QPlainTextEdit* fMemoSeries = nullptr;
    TYRKcxCheckbox* fCheckBoxFilterStandard = nullptr;
    TYRKcxCheckbox* fCheckBoxFilterValveType = nullptr;
    TYRKcxCheckbox* fCheckBoxFilterValveChar = nullptr;
    TYRKcxCheckbox* fCheckBoxKvsFilter = nullptr;
    TYRKcxCheckbox* fCheckBoxDNFilter = nullptr;
    TYRKcxCheckbox* fCheckBoxPNFilter = nullptr;
    TYRKcxCheckbox* fCheckboxMultistage = nullptr;
    TYRKcxCheckbox* fCheckBoxBalanced = nullptr;
    TYRKcxCheckbox* fCheckboxShowAllSeries = nullptr;
    ValveListViews::TFilterComboBox* fComboBoxValveType = nullptr;
    ValveListViews::TFilterComboBox* fComboBoxValveChar = nullptr;
    ValveListViews::TFilterComboBox* fComboBoxStandard = nullptr;
    QTimer* fGridTimer = nullptr;

    QAction* ActionOk = nullptr;
    QAction* ActionApply = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionSeriesInfo = nullptr;
    QAction* ActionManufacturerInfo = nullptr;
    QAction* ActionSeriesHomePage = nullptr;
    QAction* ActionManufacturerHomePage = nullptr;
};
