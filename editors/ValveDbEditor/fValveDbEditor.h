// The main window of the control-valve database editor: the manufacturer and
// series tree, the valve and series grids over clone cursors of the process's
// valve database, the status bars, the settings of the program, and the file
// commands (open, save, save as, the save question, close) with the lock of
// the database folder and the undo points.
#pragma once

#include "editors/ValveDbEditor/fImportCurvesDialog.h"
#include "editors/frame/FDbEditor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QDialog;
class QFileDialog;
class QMenu;
class TFormEditValve;
class QModelIndex;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTimer;
class QTreeView;
class QPlainTextEdit;
class TClientDataSet;
class TDBGridModel;
class TDataModuleFisherDB;
class TDataModuleVDB;
class TDataSet;
class TFisherValveDB;
class TYRKClientDataSet;
class TYRKdxStatusBar;

class TFormValveDbEditor : public TFormDbEditor {
    Q_OBJECT

public:
    explicit TFormValveDbEditor(QWidget* AOwner = nullptr);
    ~TFormValveDbEditor() override;

    void Initialize(const QString& DBPath, bool Automerge) override;
    bool SetImportDatabase(const QString& Value) override;
    void FormFluvonCreate() override;
    bool FormFluvonCloseQuery() override;
    void FormFluvonClose() override;

    const QString& DataBasePath() const { return fDatabasePath; }
    void SetDataBasePath(const QString& Value);
    bool DBChanged() const { return fDBChanged; }
    void SetDBChanged(bool Value);
    bool CdsReadOnly() const { return fCdsReadOnly; }
    void SetParKelvo(bool Value) override;
    bool CharCoeffs() const { return fCharCoeffs; }
    // Also the export switch of the valve data module and the check mark of
    // "Kennlinienkoeffizienten exportieren".
    void SetCharCoeffs(bool Value);
    // The style of the bars; a style the bar manager does not know sets 2.
    int MenuStyle() const;
    void SetMenuStyle(int Value);
    // The second valve database: the source of imports and exports.
    TDataModuleVDB* ImportModule() const { return aDMVDB.get(); }
    int ActionSeriesDoubleClick() const { return fActionSeriesDoubleClick; }
    const QString& LogMinDiffCv() const { return fLogMinDiffCv; }
    const QString& LogMinDiffCurve() const { return fLogMinDiffCurve; }
    const QString& LogMinDiffFactor() const { return fLogMinDiffFactor; }

    // ---- Loading ----
    // UseGivenFolder: open the window's folder (or the options' one) without
    // asking unless neither holds a database; else always ask.
    virtual bool ReloadDatabase(bool UseGivenFolder);
    void BuildSeriesTree();
    void SelectLastUsedSeries();
    void RememberSelection();
    void RestoreSelection();

    // ---- Selection ----
    void SelectManufacturer(int Id);
    void SelectSeries(int Id);
    // Refreshes what depends on the current series.
    void SeriesChange();
    // Moves the tree to the row (manufacturer by name, then its series).
    bool LocateTreeRow(const QString& Manufacturer, const QString& Series);
    // The page of the valves (0) or of the series (1).
    int ActivePage() const;
    void SetActivePage(int Page);

    // ---- File commands ----
    bool QuerySaveChanges();
    void ActionOpenDatabaseExecute();
    void ActionSaveDataBaseExecute();
    void ActionSaveDataBaseAsExecute();
    void UpdateSaveStateAndCaption();
    void UpdateLogPathAndDBMode();

    // ---- Undo ----
    // Before every changing command: the undo point of every table.
    virtual void AddUndoPoint(bool RebuildTree, const QString& ActionName = QString());
    void UndoLastSavePoint(bool Rebuild);
    virtual void UndoMain();

    // ---- Record commands ----
    // Each takes one undo point; a dialog that does not end with OK rolls
    // the database back to it.
    virtual void EditValve();
    virtual void NewValve();
    void CopyValve();
    virtual void EditSeries();
    virtual void NewSeries();
    virtual void EditManufacturer();
    virtual void NewManufacturer();
    virtual void DeleteValve();
    virtual void DeleteSeries();
    virtual void DeleteManufacturer();
    // "Alle Ventile der Baureihe loeschen" of the current series; Ask false
    // skips the question and the undo point (the caller holds one). True
    // when the valves were deleted to the end.
    bool DeleteAllValvesOfSeries(bool Ask = true);
    virtual void AfterDeleteValvesOfSeries(int /*SeriesId*/) {}
    virtual void BeforeDeleteSeries() {}
    virtual void AfterDeleteValve(int /*ValveId*/) {}
    // The DN values of the valves from the nominal-size table.
    void SortValves();
    void EditDNList();
    void EditPNList();
    void ClearRefNosValve();
    void ClearRefNosSeries();
    void ClearRefNosManufacturer();
    // The maker ("F") or user ("U") flag of the series' valves or of all.
    void SetValveFlagsTo(const QString& Flag);
    void EmptyDatabase();
    // For the maker tools: the data module's runs under an undo point.
    void RunFillValveFlags(bool AutoApply, bool OldDB = false);
    void RoundCVValues();
    // Whether a valve deletion shows a cancel button.
    bool AbortDeleting() const { return fAbortDeleting; }
    void SetAbortDeleting(bool Value) { fAbortDeleting = Value; }
    bool ContDeleting() const { return fContDeleting; }

    // ---- Curves ----
    // "Ventilkurven": every curve of the current valve, shown only.
    void ShowValveCurves();
    // Shows the curves window of the valve dialog (modal).
    virtual void ShowAllCurves(TFormEditValve& Dialog);
    // Fits the curves of the current manufacturer anew from their measured
    // points; AddZero: only the characteristics, with a zero point.
    void CalcNewCurves(bool AddZero);
    // Fits the current curve of the data module's curve table anew and
    // writes it; true when the characteristic type of a valve changed.
    bool RefitCurve(bool AddZero);
    // The characteristic type (0-based) of the stored curve CurveId of
    // Curves (0 or less: its current record); 4 when nothing can be said.
    static int DetermineCharType(TClientDataSet* Curves, int CurveId);
    // "Kennlinien neu benennen".
    void RenameCharacteristics();
    // "Gemessene Kv100-Werte des Herstellers auf Cv100 setzen".
    void SetMeasuredKv100();
    // "Messwerttabelle bereinigen".
    void CleanMeasuredPoints();
    // "FL²>xfz pruefen".
    void CheckAllFL2Xfz();
    // A line of the results list.
    void AddLog(const QString& Line);

    // Shows a record dialog modally; its modal result (mrOk, mrCancel).
    // The import selection dialog is shown through it too.
    virtual int ExecuteRecordDialog(QDialog& Dialog);
    // Runs a file dialog of the window (proposed name in FileName, the chosen
    // file back there); false for cancel.
    virtual bool ExecuteFileDialog(QFileDialog& Dialog, QString& FileName);

    // ---- Imports, exports and merges ----
    // Loads the folder into the second valve database; NoDialog: never the
    // folder dialog. True when it loaded.
    bool LoadImportDatabase(const QString& Folder, bool NoDialog);
    // Marks the series of the second database that take part in a transfer
    // by a positive "ManufacturerID" (all others negative): through the
    // selection dialog (Caption untranslated), only the current series, only
    // the current manufacturer's series, or (Automatic) the series that hold
    // user valves. False when nothing is to be transferred.
    bool MarkSeriesForTransfer(const QString& Caption, bool CurrentSeries, bool Automatic,
                               bool CurrentManufacturer);
    // The selection tree from the second database / from the exchange tables.
    virtual void FillTreeFromImportDatabase(bool IncludeProtected);
    virtual void FillTreeFromExchangeData();
    // "Stellventildatenbank importieren" (merge off) and "Datenbank abgleichen"
    // (merge on); Automatic reads ImportDatabasePath without dialogs and takes
    // the series with user valves.
    void DoImportDBExecute(bool MergeModus, bool Automatic);
    virtual void ImportAllExchangeSeries(bool MergeModus, bool Automatic);
    virtual void ImportExchangeSeries(bool MergeModus, bool Automatic);
    // "Datenaustauschformat importieren".
    void ImportExchangeFolder();
    // "Exceldatenbank importieren".
    void ImportSpreadsheets(bool MergeModus);
    // "In Datenaustauschformat exportieren".
    void ExportExchangeFolder();
    // "In Exceldatenbank exportieren", "Baureihe nach Excel exportieren",
    // "Hersteller nach Excel exportieren".
    void ExportToSpreadsheet(bool CurrentSeries, bool CurrentManufacturer);
    // The folder an automatic import reads (the last one written to
    // SetImportDatabase).
    const QString& ImportDatabasePath() const { return fImportDatabase; }
    void SetImportDatabasePath(const QString& Value) { fImportDatabase = Value; }

    // ---- Maker tools ----
    // The flag test of one series-level property; "Alle pruefen" runs all
    // eight under one undo point.
    void TestSeriesValveField(int Field);
    void TestAllSeriesValveFields();
    // "Materialien pruefen": the material numbers and names of the series'
    // material rows against the material database.
    void CheckMaterials();
    // "Geschuetzte Baureihen loeschen", without a question.
    void DeleteProtectedSeries();
    // "Suchen": a valve chosen in the valve selection window.
    void FindValve();
    // "Sortieren ermoeglichen": the valve grid sorted by its column heads.
    void SetSortEnabled(bool Value);
    bool SortEnabled() const { return fSortEnabled; }
    // Whether the manufacturer-database commands were offered at the last
    // switch into maker mode (their marker file existed then).
    bool MakerDatabaseTools() const { return fMakerDbTools; }

    // ---- The valve maker's product database ----
    // Created when first needed and kept; its dialogs run through
    // ExecuteRecordDialog.
    TDataModuleFisherDB* FisherDB();
    TFisherValveDB* FisherViewer();
    // "Fisher Datenbank": the maker's data of the current valve.
    void ShowFisherDb();
    // "Ventile mit Fisher-Datenbank verknuepfen": asks whether by hand.
    void LinkFisherDBExecute();
    // The linking run, by hand (a dialog for every line that is not found
    // once) or automatic.
    void LinkFisherDB(bool Automatic);
    // The link options, kept from run to run.
    bool AutoLink() const { return fAutoLink; }
    bool LinkUnreferenced() const { return fLinkUnreferenced; }
    bool LinkMultipleReferences() const { return fLinkMultipleReferences; }
    bool SkipMetric() const { return fSkipMetric; }
    void SetSkipMetric(bool Value) { fSkipMetric = Value; }
    // Shows the viewer of the maker's data (non-modal).
    virtual void ShowFisherViewer(TFisherValveDB& Viewer);
    // The options of the curve import ("Kurven Importieren"); the limits
    // are those of the window's settings.
    tCurveImportOptions& CurveImportOptions() { return fCurveImport; }
    // "Alle Fisher Kurven importieren", "Kurven der Baureihe importieren",
    // "Kurven des Ventils importieren": the dialog, and on OK the import.
    void ImportFisherCurvesExecute(teImportType Type);
    // The import of the maker's curves with the current options.
    void ImportFisherCurves();
    // The series and valve imports only for the makers the import knows,
    // the valve import only with both references.
    void UpdateFisherCurveActions();

    // ---- Log ----
    // The folder of "VDBLogList.txt" (with a trailing slash); moving it saves
    // the log into the old folder first and loads the new folder's log.
    const QString& SaveLogPath() const { return fSaveLogPath; }
    void SetSaveLogPath(const QString& Value);
    // Writes the log into its folder, stamped when it changed since it was
    // loaded or last stamped; a folder that cannot be written asks for a file.
    void SaveLog();
    void ClearLog();
    // "Protokoll anzeigen/ausblenden": the log no longer shows itself.
    void ToggleLog();
    void ShowLog(bool Visible);
    // The lines of the log (none for an empty log).
    QStringList LogLines() const;
    // A double click on a log line that names " ValveID=": that valve with
    // its series and manufacturer; the line under the caret by default.
    void LogLineDblClick(const QString& Line);
    void MemoResultsDblClick();

    // ---- Mouse and keys ----
    void ValveGridDblClick();
    void SeriesGridDblClick();
    void TreeDblClick();
    // Key 46 (Delete) in the control that has the focus.
    void DeleteKey(QWidget* Control);

    // ---- The window's parts, for the commands and their tests ----
    TClientDataSet* cdsManufacturerClone = nullptr;
    TYRKClientDataSet* cdsSeriesClone = nullptr;
    TYRKClientDataSet* cdsBaseClone = nullptr;
    TClientDataSet* SeriesTree = nullptr;
    TClientDataSet* STClone = nullptr;
    QTreeView* cxDBTreeList1 = nullptr;
    QStandardItemModel* TreeModel = nullptr;
    QStackedWidget* cxPageControl1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QTableView* cxGridDBTableView1 = nullptr;
    TDBGridModel* ValveGridModel = nullptr;
    TDBGridModel* SeriesGridModel = nullptr;
    QPlainTextEdit* MemoResults = nullptr;
    TYRKdxStatusBar* StatusBar = nullptr;
    TYRKdxStatusBar* StatusBarData = nullptr;
    QTimer* TimercxGridSeriesDblClick = nullptr;

    QAction* ActionOpenDatabase = nullptr;
    QAction* ActionSaveDataBase = nullptr;
    QAction* ActionSaveDataBaseAs = nullptr;
    QAction* ActionDBMode = nullptr;
    QAction* ActionRefresh = nullptr;
    QAction* ActionUndoMain = nullptr;
    QAction* ActionExit = nullptr;
    QAction* ActionMakerMode = nullptr;
    QAction* ActionNewManufacturer = nullptr;
    QAction* ActionEditManufacturer = nullptr;
    QAction* ActionDeleteManufacturer = nullptr;
    QAction* ActionNewSeries = nullptr;
    QAction* ActionEditSeries = nullptr;
    QAction* ActionDeleteSeries = nullptr;
    QAction* ActionDeleteAllValvesOfSeries = nullptr;
    QAction* ActionNewValve = nullptr;
    QAction* ActionEditValve = nullptr;
    QAction* ActionCopyValve = nullptr;
    QAction* ActionDeleteValve = nullptr;
    QAction* ActionValveCurves = nullptr;
    QAction* ActionSort = nullptr;
    QAction* ActionEditDN = nullptr;
    QAction* ActionEditPN = nullptr;
    QAction* ActionClearRefNosManufacturer = nullptr;
    QAction* ActionClearRefNosSeries = nullptr;
    QAction* ActionClearRefNosValve = nullptr;
    QAction* ActionSetKelvo = nullptr;
    QAction* ActionSetUser = nullptr;
    QAction* ActionEmptyDB = nullptr;
    QAction* ActionCalcNewCurves = nullptr;
    QAction* ActionRecalculateChars = nullptr;
    QAction* ActionCharName = nullptr;
    QAction* ActionClearCV100 = nullptr;
    QAction* ActionDelNotUsedPoints = nullptr;
    QAction* ActionProoveFl2Xfz = nullptr;
    QAction* ActionImportDB = nullptr;
    QAction* ActionMergeDB = nullptr;
    QAction* ActionImportModifiedDB = nullptr;
    QAction* ActionImportSpreadSheet = nullptr;
    QAction* ActionExportDB = nullptr;
    QAction* ActionDBToExcel = nullptr;
    QAction* ActionExportSeriesToExcel = nullptr;
    QAction* ActionExportManufacturerToExcel = nullptr;
    QAction* ActionSaveLog = nullptr;
    QAction* ActionClearLog = nullptr;
    QAction* ActionHideLog = nullptr;
    QAction* ActionSyncWithExcel = nullptr;
    // The flag tests in the order of teSeriesValveFields.
    std::array<QAction*, 8> ActionTestSV{};
    QAction* ActionTestAllSV = nullptr;
    QAction* ActionCheckMat = nullptr;
    QAction* ActionDeleteProtectedSeries = nullptr;
    QAction* ActionRoundCV = nullptr;
    QAction* ActionSetValveFlags = nullptr;
    QAction* ActionLinkFisherDB = nullptr;
    QAction* ActionFisherDb = nullptr;
    QAction* ActionImportFisherCurvesAll = nullptr;
    QAction* ActionImportFisherCurvesSeries = nullptr;
    QAction* ActionImportFisherCurvesValve = nullptr;
    QAction* ActionFind = nullptr;
    QAction* ActionEnableSort = nullptr;
    QAction* ActionCharCoeffs = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionInfo = nullptr;
    QMenu* MenuMaster = nullptr;
    QMenu* MenuFisherCurves = nullptr;
    // The selection tree of imports and exports.
    TClientDataSet* TreeCDS = nullptr;
    QMenu* PopupMenuValves = nullptr;
    QMenu* PopupMenuSeries = nullptr;

    // Status panel indexes of StatusBarData.
    int fiMan = 0, fiSer = 1, fiStd = 2, fiVT = 3, fiVTD = 4, fiDir = 5, fiKvCv = 6;

    // The calculated texts, also for the exports.
    static QString CharacteristicName(int CharTypeId);
    static QString ValveTypeText(const QVariant& ValveTypeId);
    // Cvs times the Cv factor to 6 significant digits; null for a null Cvs.
    static QVariant CvsCalc(const QVariant& Cvs);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateActions();
    void CreateTransferActions();
    void CreateMakerActions();
    void CreateMasterMenu(QMenu* Extras);
    // What maker mode shows and hides.
    void ShowMakerCommands(bool On);
    void ValveHeaderClicked(int Column);
    void MemoChange();
    // Negates the positive "ManufacturerID" of every series of the second database.
    void NegateAllImportSeries();
    // The exchange tables emptied with their filters off, before a transfer.
    void PrepareExchangeTables();
    // What the converter could not take over, in boxes.
    void ReportConversion(bool AllValves, bool AllMaterials);
    void RefreshAfterImport();
    // The log lines go to fLogLines, which the exchange module writes,
    // and back into the log afterwards.
    void BeginLogHandOver();
    void EndLogHandOver();
    void CreateLayout();
    void CreateClones();
    void DeclareValveFields(TClientDataSet* DataSet);
    void DeclareSeriesFields(TClientDataSet* DataSet);
    void ValveCalcFields(TDataSet& DataSet);
    void SeriesCalcFields(TDataSet& DataSet);
    void SetUpValveColumns();
    void SetUpSeriesColumns();
    void ReadSettings();
    void WriteSettings();
    void BindClones();
    void ManufacturerIdChanged(int Id);
    void SeriesIdChanged(int Id);
    void TreeMoved();
    void TreeClicked(const QModelIndex& Index);
    void ValveDataChange();
    void UpdateManufacturerActions();
    void UpdateSeriesActions();
    void UpdateValveActions();
    void UpdateColumnVisibility();
    void SetKvCvIndex(int Index);
    void SetDirectionIndex(int Index);
    void PageChanged();
    void TimerSeriesDblClick();
    void RetakeLock();
    void SyncGridCursor(QTableView* View, TClientDataSet* DataSet);
    void SelectGridRow(QTableView* View, TClientDataSet* DataSet);
    void FitStatusPanels(TYRKdxStatusBar* Bar);
    void SetStatusText(TYRKdxStatusBar* Bar, int Panel, const QString& Text);
    QModelIndex TreeIndexOfKey(int Key) const;
    QString CurrentManufacturerName() const;
    QString CurrentSeriesName() const;
    void InsertSeriesRecord(int ManufacturerId);
    void DeleteEmptySeries();
    bool SeriesHasMakerValves(int SeriesId) const;
    void PrepareValveDialog(TFormEditValve& Dialog, int ValveId, bool CopyMode);
    void RunValveDialog(bool CopyMode);
    int ClearRefNosOfSeries(int SeriesId, bool PerValveProgress);

    TDataModuleVDB* fVDB = nullptr;
    std::unique_ptr<TDataModuleVDB> aDMVDB;
    QString fDatabasePath;
    bool fDBChanged = false;
    bool fCdsReadOnly = false;
    bool FChangingDBMode = false;
    bool fCdsCloned = false;
    bool fDoChangeView = false;
    bool fTreeBuilding = false;
    int fManId = -1;
    int fSerId = -1;
    int fActManID = -1;
    int fActSerID = -1;
    QString fTreeMan;
    int fkvCVIndex = 2;
    int FDirectionIndex = 2;
    QStringList fSLDirection;
    QStringList fSLKvOrCV;
    int fActionSeriesDoubleClick = 0;
    bool fCharCoeffs = false;
    QString fLogMinDiffCv = QStringLiteral("2");
    QString fLogMinDiffCurve = QStringLiteral("2.5");
    QString fLogMinDiffFactor = QStringLiteral("10");
    bool fDelProt = false;
    bool fStopp = false;
    bool fContDeleting = true;
    bool fAbortDeleting = true;
    // Which undo points want the tree rebuilt, oldest first.
    std::vector<bool> fUndoRebuild;
    QString fImportDatabase;
    bool fSortEnabled = false;
    bool fMakerDbTools = false;
    TDataModuleFisherDB* fFisherDB = nullptr;
    TFisherValveDB* fFisherViewer = nullptr;
    bool fAutoLink = false;
    bool fLinkUnreferenced = false;
    bool fLinkMultipleReferences = false;
    bool fSkipMetric = false;
    tCurveImportOptions fCurveImport;
    QString fSaveLogPath;
    int fLogSize = 0;
    bool fLogChangeConnected = false;
    // The log lines while the exchange module or the converter writes them.
    QStringList fLogLines;
};
