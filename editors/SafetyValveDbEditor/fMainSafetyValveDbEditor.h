// The safety-valve database editor's main window: manufacturers and series
// as a tree, the valve and series grids over clones of the process's
// safety-valve database, the nominal-diameter, pressure-class and curve
// filters of the chosen series, the log and a private second database for
// the transfers. Tree, selection, undo, opening and saving come from the
// device editors' shared window.
#pragma once

#include "editors/devices/fDeviceDbExplorer.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QToolBar;
class QWidget;
class TCalcModule;
class TCalcParameter;
class TDataModuleSIVDB;
class TFormShowAllFunctions;
class tSIVDescription2;

class TFormMainSIVExplorer : public TFormDeviceDbExplorer {
    Q_OBJECT

public:
    explicit TFormMainSIVExplorer(QWidget* AOwner = nullptr);
    ~TFormMainSIVExplorer() override;

    // The names of an opening characteristic (0 " ", 1 "Normal", 2
    // "Vollhub", 3 "Proportional") and of a valve type (0 " ", 1
    // "Federbelastet", 2 "Pilot-gesteuert", 3 "Gewichtsbelastet"),
    // translated; empty for any other value.
    static QString CharName(const QVariant& Value);
    static QString TypeName(const QVariant& Value);

    void SetParKelvo(bool Value) override;
    // The unattended merge: the user series of the database in Value, with
    // their user valves, merged into the open database, which is then
    // saved into Value (also when Value holds no database yet: nothing to
    // merge), and the window closed. False when the database there cannot
    // be read or the result cannot be saved; nothing is written then.
    bool SetImportDatabase(const QString& Value) override;
    void FormFluvonCreate() override;

    // Shows "Info" (German database language) or "InfoE" in the series grid.
    bool FormIsGerman() const { return fFormIsGerman; }
    void SetFormIsGerman(bool Value);
    // FormIsGerman from the database language.
    void UpdateFormLanguage();

    // The private second database of the transfers, owned by the window.
    TDataModuleSIVDB* aDMSIVDB() const;

    // ---- Log ----
    void ShowLog(bool Visible);
    void ClearLog();
    void ToggleLog();
    // Offers "SIVImportLog.txt" in a save dialog and writes the lines there.
    bool SaveLog();
    QStringList LogLines() const;
    void AddLog(const QString& Line);
    bool LogShown() const;

    // ---- Record commands (each one undo step) ----
    // The manufacturer dialog on a new manufacturer (or on the one already
    // named "Neuer Hersteller") and on the chosen one.
    void ActionNewManufacturerExecute();
    void ActionEditManufacturerExecute();
    // The series dialog on a new series of the chosen manufacturer (or on
    // its series already named "Neue Baureihe", whose standard may be
    // chosen) and on the chosen series, read only outside maker mode when
    // the series holds a maker valve.
    void ActionNewSeriesExecute();
    void ActionEditSeriesExecute();
    // The chosen series with its valves, curves and materials after asking;
    // a series answered No keeps its valves and its materials.
    void ActionDeleteSeriesExecute();
    // The chosen valve with its curves after asking.
    void ActionDeleteValveExecute();
    // The nominal-diameter and pressure-class lists of the chosen series'
    // standard.
    void ActionEditDNExecute();
    void ActionEditPNExecute();
    // The material list of the database, one undo step after OK.
    void ActionEditMaterialListExecute();
    // "Kurven neu berechnen": every curve of the chosen manufacturer's
    // series fitted anew from its measured points, one undo step; a cancel
    // keeps the curves done so far.
    void ActionCalcNewCurvesExecute();
    // Fits the current curve of Curves anew from its points in Points
    // (ordered by "CurveId") and stores the fit in the row; a curve without
    // points stays as it is. An error leaves the row unchanged and is
    // passed on.
    static void RecalculateCurve(TDataSet& Curves, TClientDataSet& Points);
    // "Datenaustauschformat importieren": the series of an exchange folder
    // ("CdsSiValves.CDS", "CdsSiSeries.CDS", "CdsSiMatCross.CDS") chosen in
    // the selection dialog and converted into the database, one undo step.
    void ActionImportModifiedDBExecute();
    // The series of the exchange tables as the selection dialog's tree.
    void BuildImportTreeFromExchange();
    // Offers the series of the exchange tables and converts the ticked
    // ones; false when the dialog was cancelled.
    bool ImportSelectedSeries();
    // "Standarddatenbank importieren" (MergeModus off) and "Datenbank
    // abgleichen" (on): the series of another database, ticked in the
    // selection dialog (Automatic: every series owning a user valve, with
    // only its user valves, without a dialog), converted into the open one
    // as one undo step; the size and material lists are brought up to
    // date first.
    void DoImportDBExecute(bool MergeModus, bool Automatic);
    // "In Datenaustauschformat exportieren": series of the database as it is
    // stored, ticked in the selection dialog, written as an exchange folder.
    void ActionExportDBExecute();
    // "Exceldatenbank importieren": the series of the chosen workbooks,
    // ticked in the selection dialog, converted as one undo step.
    void ActionImportExcelDBExecute();
    // A workbook of the stored database's series: those ticked in the
    // dialog, the chosen series (OnlySeries) or every series of the chosen
    // manufacturer (WholeManufacturer).
    void ExportToSpreadsheet(bool OnlySeries, bool WholeManufacturer);
    // The valve editor on a new valve of the chosen series, on the chosen
    // valve (read only outside maker mode for a maker valve) and on a copy
    // of it, stored beside it as the user's.
    void ActionNewValveExecute();
    void ActionEditValveExecute();
    void ActionCopyValveExecute();
    // "Ventilkurven": every fitted curve of the chosen valve.
    void ActionShowCurvesExecute();
    // Draws the valid curves of Valve into Window, in the order liquid
    // lift, gas lift, liquid pressure ratio, gas pressure ratio; how many.
    static int ShowValveCurves(TFormShowAllFunctions& Window, const tSIVDescription2& Valve);
    // The axes of a curve kind: the discharge coefficient over the lift or
    // the pressure ratio, owned by Owner; none for no kind.
    static void NewCurveAxes(teAWs2 Kind, TCalcModule* Owner, TCalcParameter*& x,
                             TCalcParameter*& y);
    // The materials of a series as the series dialog lists them.
    static std::unique_ptr<TClientDataSet> NewMaterialsOfSeries(int SeriesId);

    // Double click in the valve grid: the earliest enabled of edit valve,
    // new valve, new series and new manufacturer.
    void ValveGridDblClick();
    // Delete in a control: the delete command that belongs to it.
    void DeleteKey(QObject* Control);

    QAction* ActionNewSeries = nullptr;
    QAction* ActionEditSeries = nullptr;
    QAction* ActionNewValve = nullptr;
    QAction* ActionEditValve = nullptr;
    QAction* ActionDeleteValve = nullptr;
    QAction* ActionCopyValve = nullptr;
    QAction* ActionShowCurves = nullptr;
    QAction* ActionImportModifiedDB = nullptr;
    QAction* ActionCalcNewCurves = nullptr;
    QAction* ActionEditMaterialList = nullptr;
    QAction* ActionSaveLog = nullptr;
    QAction* ActionClearLog = nullptr;
    QAction* ActionHideLog = nullptr;
    QAction* ActionHelp = nullptr;

    QWidget* TopPanel = nullptr;
    QCheckBox* cbGas = nullptr;
    QCheckBox* cbLiquid = nullptr;
    QCheckBox* cbSteam = nullptr;
    QCheckBox* cbCorrosive = nullptr;
    QCheckBox* cbHeating = nullptr;
    QLineEdit* edManufacturer = nullptr;
    QLineEdit* edSeries = nullptr;
    QToolBar* BarValves = nullptr;
    QToolBar* BarSeries = nullptr;

protected:
    void DeclareSeriesFields(TClientDataSet* DataSet) override;
    void DeclareDeviceFields(TClientDataSet* DataSet) override;
    void SeriesCalcFields(TDataSet& DataSet) override;
    void DeviceCalcFields(TDataSet& DataSet) override;
    std::vector<TColumnSpec> DeviceColumns() const override;
    std::vector<TColumnSpec> SeriesColumns() const override;
    bool ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) override;
    int NextManufacturerId() override;
    QString OptionsFolder() const override;
    void SetOptionsFolder(const QString& Folder) override;
    TYRKClientDataSet* NewDeviceClone() override;
    bool LoadModule(QString& Folder, bool& ReadOnly, bool NoDialog) override;
    void ClonesAttached() override;
    void SeriesRowChanged() override;
    bool DeviceRowColours(int Row, QColor& Back, QColor& Selected) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Shows a file dialog; false for cancel.
    virtual bool ExecuteFileDialog(QFileDialog& Dialog, QString& FileName);
    // Fills TreeCDS with one row per series (Id, name, manufacturer) and
    // one per manufacturer above the highest series id.
    struct TTreeRow {
        int Id;
        QString Name;
        QString Manufacturer;
    };
    void WriteImportTree(const std::vector<TTreeRow>& Rows);
    // The database of Path into aDMSIVDB (no lock); the open dialog unless
    // NoDialog is set and Path holds a database. Whether one was loaded.
    bool LoadImportDatabase(const QString& Path, bool NoDialog);
    void BuildImportTreeFromDatabase();
    // Marks the series of aDMSIVDB to be taken (a positive manufacturer id);
    // false when none could be chosen or the dialog was cancelled.
    bool SelectImportSeries(const QString& Caption, bool OnlyCurrentSeries, bool UserValvesOnly,
                            bool AllOfManufacturer);
    void ConvertExchangeSeries(bool MergeModus, bool Automatic);

private:
    void CreateOwnActions();
    void ConnectRecordCommands();
    // The chosen manufacturer and series again, from the current series row.
    void SelectCurrentSeries();
    // The valve editor on ValveId of the chosen series; whether it stored.
    bool RunValveEditor(int ValveId, bool Copy, bool MakerValve);
    void ValvesChanged(bool Ok);
    void CreateOwnLayout();
    void PageChanged();
    void UpdateCommandStates();
    void MemoChange();
    int SeriesColumnOf(const QString& Field) const;

    bool fFormIsGerman = false;
    bool fLogChangeConnected = true;
};
