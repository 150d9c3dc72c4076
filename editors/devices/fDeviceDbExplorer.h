// The main window the actuated-valve, electric-actuator and pneumatic-actuator
// database editors share: the manufacturer and series tree, the series and
// device grids over clone cursors of the process's database, one undo level
// over the member's undoable tables, open, save and save as with the lock of
// the database folder, the maker mode and a private transfer instance of the
// data module. Each member says what differs in a TDeviceDbMember and through
// the virtual calculation and column handlers.
#pragma once

#include "editors/devices/fDeviceRecord.h"
#include "editors/frame/FDbEditor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QColor;
class QDialog;
class QFileDialog;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTreeView;
class TClientDataSet;
class TDBGridModel;
class TDataSet;
class TDeviceExchange;
class TFQPlainDeviceDataModule;
class TYRKClientDataSet;
class TYRKdxStatusBar;

// The member's database tables.
struct TDeviceDbTables {
    TFQPlainDeviceDataModule* Module = nullptr;
    TClientDataSet* Manufacturers = nullptr;
    TClientDataSet* Series = nullptr;
    TClientDataSet* Devices = nullptr;
    // The tables one undo point covers, in order.
    std::vector<TClientDataSet*> Undoable;
    // What "Datenbank leeren" empties besides manufacturers, series and devices.
    std::vector<TClientDataSet*> EmptiedToo;
};

// What a member of the family differs in.
struct TDeviceDbMember {
    // The program's name in the frame's table.
    QString Program;
    // The caption at run time (German, translated when shown).
    QString Caption;
    // Status panel 1, with one %d.
    QString DeviceCount;
    // "Alle ... der Baureihe %s loeschen?"
    QString EmptyQuestion;
    // The question before a window with unsaved changes closes.
    QString SaveQuestion;
    // The calculation kind named in the question after "Speichern als".
    QString SaveAsText;
    // The caption of the import from another database.
    QString ImportCaption;
    // The manufacturer key in the series table, the series key, the series
    // key in the device table, the device key.
    QString ManufacturerKey;
    QString SeriesKey;
    QString DeviceSeriesKey;
    QString DeviceKey;
    // The index of the device clone.
    QString DeviceIndex;
    bool HasEmptyDatabase = false;
    bool HasActualizeCDS = false;
    bool HasSizeTables = false;
    // The series carry "SortCategory" (below 0: protected, shown only in
    // maker mode).
    bool HasSortCategory = true;
    // The commands that type a device in by hand ("Neue Berstscheibe",
    // "Berstscheibe bearbeiten"), with "Neue Baureihe" and "Baureihe
    // bearbeiten"; none of them offered when empty.
    QString NewDeviceCaption;
    QString EditDeviceCaption;
    // The device field that names a device within its series, by which the
    // program finds it again (none: devices are told apart otherwise).
    QString DeviceNameField;
    // The manufacturer dialog is the shared manufacturer form (name, English
    // and German links and descriptions) rather than the device editors' own.
    bool SharedManufacturerForm = false;

    // ---- Transfers (exchange folders, workbooks, other databases) ----
    // The member's exchange data; the window makes one on first use.
    std::function<std::unique_ptr<TDeviceExchange>()> Exchange;
    // The tables of a database module of the member (the opened one or the
    // transfer instance).
    std::function<TDeviceDbTables(TFQPlainDeviceDataModule&)> TablesOf;
    // The exchange tables' files (without ".CDS"), in the order an import
    // looks for them.
    QStringList ExchangeFiles;
    // The key of the exchange series table ("Manufacturer" and "Caption"
    // are the same in every member).
    QString ExchangeSeriesKey;
    // The indexes the transfer instance's tables get after a load: table
    // name, index field names.
    std::vector<std::pair<QString, QString>> TransferIndexes;
    // The device field holding the series key, by which the series with
    // user records are found.
    QString UserRecordSeriesKey;
    // Shown after an import that did not take over every device; empty:
    // nothing is shown.
    QString NotAllTakenMessage;
    // Brings the size tables imported devices refer to from Source into
    // Opened before series are copied; none when empty.
    std::function<void(TFQPlainDeviceDataModule& Opened, TFQPlainDeviceDataModule& Source)>
        MergeSizeTables;
};

class TFormDeviceDbExplorer : public TFormDbEditor {
    Q_OBJECT

public:
    // Tables: those of the process's database; Transfer: the private second
    // instance, owned by the window.
    TFormDeviceDbExplorer(TDeviceDbMember Member, TDeviceDbTables Tables,
                          std::unique_ptr<TFQPlainDeviceDataModule> Transfer,
                          QWidget* AOwner = nullptr);
    ~TFormDeviceDbExplorer() override;

    const TDeviceDbMember& Member() const { return fMember; }
    const TDeviceDbTables& Tables() const { return fTables; }
    TFQPlainDeviceDataModule* TransferModule() const { return fTransfer.get(); }

    // ---- Entry points ----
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
    const QString& ImportDatabase() const { return fImportDatabase; }
    // A failed open remembers its folder for "CDS aktualisieren".
    bool ActCDS() const { return fActCDS; }
    const QString& ActCDSDatabasePath() const { return fActCDSDatabasePath; }

    // ---- Opening and the tree ----
    // NoDialog: the folder without asking when it holds the database.
    bool OpenDatabase(const QString& Folder, bool NoDialog);
    void BuildSeriesTree();
    void LocateTreeNode();
    void SelectManufacturer(int Id);
    void SelectSeries(int Id);
    void RememberSelection();
    void RestoreSelection();
    void UpdateCaptionAndStatus();
    // The chosen manufacturer and series (-1 when none).
    int ManufacturerId() const { return fManId; }
    int SeriesId() const { return fSerId; }
    // 0 the devices, 1 the series.
    int ActivePage() const;
    void SetActivePage(int Page);

    // ---- Undo ----
    void SetUndoPoint(bool RebuildTree);
    void RememberDialogUndoPoint();
    void TakeDialogUndoPoint(bool RebuildTree);
    void UndoLastAction();

    // ---- Saving ----
    bool SaveDatabaseTo(const QString& Folder, bool NoDialog, bool Maker);
    void ActionSaveDBExecute();
    void ActionSaveAsExecute();
    void ActionOpenDBExecute();
    // The save question; false when the window stays open.
    bool QuerySave();

    // ---- Maker commands of this window ----
    void ActionActualizeCDSExecute();
    // Empties every table under an undo point that rebuilds the tree.
    void ActionEmptyDBExecute();

    // ---- Editing commands ----
    void ActionNewManufacturerExecute();
    void ActionEditManufacturerExecute();
    // Tells why a command offered on an empty database or a manufacturer
    // without series cannot act: true (after the message) when there is
    // no manufacturer, or with Series no series, to act on.
    bool NothingToActOn(bool Series);
    void ActionDeleteManufacturerExecute();
    // "Baureihe leeren"; true when the question was answered Yes (the undo
    // point is taken then).
    bool ActionDeleteValveOfSeriesExecute();
    void ActionDeleteSeriesExecute();
    void ActionDeleteProtectedSeriesExecute();
    void ActionChangeSeriesProtectionExecute();
    void ActionProtectManufacturerExecute();
    void ActionUnprotectManufacturerExecute();
    // "Kelvo-Flag setzen" ("F") and "User-Flag setzen" ("U"): the devices of
    // the chosen series (Yes) or of the database (All).
    void SetFlagOfDevices(const QString& Flag);
    void ActionEditDNExecute();
    void ActionEditPNExecute();
    // Typing in by hand: "Neue Baureihe" and "Baureihe bearbeiten" under the
    // chosen manufacturer, the member's new and edit device commands in the
    // chosen series, each through the record dialog under one undo point.
    void ActionNewSeriesExecute();
    void ActionEditSeriesExecute();
    void ActionNewDeviceExecute();
    void ActionEditDeviceExecute();
    // The devices of the chosen series; a failure undoes everything back to
    // the undo point. Whether the deleting may go on.
    bool DeleteDevicesOfSeries();
    // The chosen series when it holds no device, then the tree anew.
    void DeleteSeriesIfEmpty();
    // Shows a dialog of a command modally; its modal result.
    virtual int ExecuteDialog(QDialog& Dialog);
    // Shows a file dialog of the transfers; FileName: proposed, then chosen.
    // False for cancel.
    virtual bool ExecuteExchangeFileDialog(QFileDialog& Dialog, QString& FileName);
    bool ContDeleting() const { return fContDeleting; }

    // ---- Transfers (fDeviceDbExplorerTransfers.cpp) ----
    // The member's exchange data, made on first use with the maker mode.
    TDeviceExchange* Exchange();
    // Loads Folder into the transfer instance and indexes its tables;
    // NoDialog: without the open dialog when the folder holds the database.
    // In the unattended merge no dialog is ever opened and a loader that
    // fell back to another folder counts as failed.
    bool LoadTransferDatabase(const QString& Folder, bool NoDialog);
    // The selection tree from the transfer instance's series (protected
    // ones with WithProtected or in maker mode) or from the exchange series.
    void BuildSelectionTreeFromDatabase(bool WithProtected);
    void BuildSelectionTreeFromExchange();
    // Marks the series of the transfer instance that take part (a positive
    // manufacturer key): the chosen series, the series with user records,
    // the chosen manufacturer's series, or without a flag those ticked in
    // the selection dialog. True when series were marked or the dialog
    // ended with OK.
    bool MarkSeriesForTransfer(const QString& Caption, bool CurrentSeries, bool UserRecords,
                               bool CurrentManufacturer);
    // "In Datenaustauschformat exportieren".
    void ActionExportDAFExecute();
    // "In Exceldatenbank exportieren" (no flag), "Baureihe nach Excel
    // exportieren", "Hersteller nach Excel exportieren".
    void ExportToSpreadsheet(bool CurrentSeries, bool CurrentManufacturer);
    // "Datenaustauschformat importieren" and "Aus Excel importieren".
    void ActionImportDAFExecute();
    void ActionImportExcelExecute();
    // The ticked exchange series into the opened database under one undo
    // point; false when a series could not be created.
    bool ImportExchangeSeries(bool MergeMode, bool ShowDialog, bool Automatic);
    // "Ventildatenbank importieren" (no merge), "Datenbank abgleichen"
    // (merge) and the automatic merge; false when the other database could
    // not be loaded in the automatic merge or a series failed there.
    bool ImportOtherDatabase(bool MergeMode, bool Automatic);
    void MergeSizeTables();
    // The transfer instance's tables.
    TDeviceDbTables TransferTables() const;

    // The series filter the manufacturer change set last.
    QString SeriesFilter() const;
    // Whether a device grid column shows.
    bool DeviceColumnShown(const QString& Field) const;

    // ---- The window's parts ----
    TClientDataSet* ManufacturerClone = nullptr;
    TYRKClientDataSet* SeriesClone = nullptr;
    TYRKClientDataSet* DeviceClone = nullptr;
    TClientDataSet* SeriesTree = nullptr;
    TClientDataSet* STClone = nullptr;
    // The selection tree of the import selection dialog.
    TClientDataSet* TreeCDS = nullptr;
    QTreeView* cxDBTreeList1 = nullptr;
    QStandardItemModel* TreeModel = nullptr;
    QStackedWidget* cxPageControl1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QTableView* cxGrid2DBTableView1 = nullptr;
    TDBGridModel* DeviceGridModel = nullptr;
    TDBGridModel* SeriesGridModel = nullptr;
    QPlainTextEdit* MemoResults = nullptr;
    TYRKdxStatusBar* StatusBar1 = nullptr;
    QMenu* PopupMenuTreeList = nullptr;

    QAction* ActionOpenDB = nullptr;
    QAction* ActionSaveDB = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionImportExcel = nullptr;
    QAction* ActionImportDAF = nullptr;
    QAction* ActionImportDB = nullptr;
    QAction* ActionDBToExcel = nullptr;
    QAction* ActionExportDAF = nullptr;
    QAction* ActionMergeDB = nullptr;
    QAction* ActionExit = nullptr;
    QAction* ActionNewManufacturer = nullptr;
    QAction* ActionEditManufacturer = nullptr;
    QAction* ActionDeleteManufacturer = nullptr;
    QAction* ActionExportManufacturerToExcel = nullptr;
    QAction* ActionProtectManufacturer = nullptr;
    QAction* ActionUnprotectManufacturer = nullptr;
    QAction* ActionNewSeries = nullptr;
    QAction* ActionEditSeries = nullptr;
    QAction* ActionNewDevice = nullptr;
    QAction* ActionEditDevice = nullptr;
    QAction* ActionDeleteSeries = nullptr;
    QAction* ActionDeleteValveOfSeries = nullptr;
    QAction* ActionExportSeriesToExcel = nullptr;
    QAction* ActionChangeSeriesProtection = nullptr;
    QAction* ActionLanguage = nullptr;
    QAction* ActionUndoMain = nullptr;
    QAction* ActionEditDN = nullptr;
    QAction* ActionEditPN = nullptr;
    QAction* ActionKelvoMode = nullptr;
    QAction* ActionSetKelvo = nullptr;
    QAction* ActionSetUser = nullptr;
    QAction* ActionDeleteProtectedSeries = nullptr;
    QAction* ActionActualizeCDS = nullptr;
    QAction* ActionEmptyDB = nullptr;
    QAction* ActionInfo = nullptr;

protected:
    // The clones, grids, menus and bars; each member's constructor calls it
    // once, as the calculated fields and columns are the member's.
    void Build();
    // The member's calculated fields, declared on the clones before they
    // are attached, and their calculation.
    virtual void DeclareSeriesFields(TClientDataSet* /*DataSet*/) {}
    virtual void DeclareDeviceFields(TClientDataSet* /*DataSet*/) {}
    virtual void SeriesCalcFields(TDataSet& /*DataSet*/) {}
    virtual void DeviceCalcFields(TDataSet& /*DataSet*/) {}
    // The grid columns: (field, caption); a caption of null keeps the field name.
    struct TColumnSpec {
        const char* Field;
        const char16_t* Caption;
        bool Hidden = false;
    };
    virtual std::vector<TColumnSpec> DeviceColumns() const = 0;
    virtual std::vector<TColumnSpec> SeriesColumns() const = 0;
    // After every series change and page change: which device columns show.
    virtual void UpdateDeviceColumns() {}
    // The fields of the record dialogs.
    virtual std::vector<TDeviceRecordField> SeriesRecordFields() const { return {}; }
    virtual std::vector<TDeviceRecordField> DeviceRecordFields() const { return {}; }
    // The values a new series or device starts with, beside its name, keys
    // and flag.
    virtual void NewSeriesValues(QVariantMap& /*Values*/) {}
    virtual void NewDeviceValues(QVariantMap& /*Values*/) {}
    // What the device dialog shows beside the record's own fields (rows of
    // other tables); read before it opens.
    virtual void ReadDeviceExtras(QVariantMap& /*Values*/) {}
    // The record in edit with the dialog's values written: fields that
    // follow from them. Then, after the post, the rows of other tables.
    virtual void DeviceValuesWritten(TDataSet& /*Device*/, const QVariantMap& /*Values*/) {}
    virtual void DevicePosted(int /*DeviceId*/, const QVariantMap& /*Values*/) {}
    // The dialogs of the commands, shown through ExecuteDialog.
    void RunSeriesDialog(bool New);
    void RunDeviceDialog(bool New);
    // One more than the highest key of Table, 1 for an empty one.
    static int NextKey(TClientDataSet* Table, const QString& Key);
    // The member's data module: the devices of a series with their
    // dependent rows (false when the series does not exist), and the next
    // free manufacturer key.
    virtual bool ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) = 0;
    virtual int NextManufacturerId() = 0;
    // The database folder of the program options, and its setter.
    virtual QString OptionsFolder() const = 0;
    virtual void SetOptionsFolder(const QString& Folder) = 0;
    // Whether the current device or any device of the series holds a value
    // in Field (Condition: the filter that finds one).
    bool AnyDeviceHas(const QString& Field, const QString& Condition, bool CurrentHas);
    void SetDeviceColumnShown(const QString& Field, bool Shown);
    int DeviceColumn(const QString& Field) const;
    // Whether Field of the chosen series is the integer Value.
    int SeriesInt(const QString& Field, int Default) const;

    // Loads the database of Folder (replaced by the folder loaded); by
    // default through the member module's own load with the lock.
    virtual bool LoadModule(QString& Folder, bool& ReadOnly, bool NoDialog);
    // The device clone; a member may hand back a data set of its own kind.
    virtual TYRKClientDataSet* NewDeviceClone();
    // After the clones were attached to the tables anew.
    virtual void ClonesAttached() {}
    // After the chosen series (and the device filter) changed.
    virtual void SeriesRowChanged() {}
    // The colours of a device row; false keeps the grid's own. By default
    // the user's rows (flag "U") are green.
    virtual bool DeviceRowColours(int Row, QColor& Back, QColor& Selected);
    void SetStatusText(int Panel, const QString& Text);
    // Shows the maker-only commands exactly when On (the protection commands
    // only where series can be protected) and the mode's padlock.
    void ShowMakerCommands(bool On);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateActions();
    void ConnectCommands();
    void CreateLayout();
    void CreateCloneDataSets();
    void AttachClones();
    void MergeDatabaseChangeLog();
    void ManufacturerChange();
    void SeriesChange();
    void TreeChange();
    void TreeClicked(const QModelIndex& Index);
    void SeriesGridDblClick();
    void SyncGridCursor(QTableView* View, TClientDataSet* DataSet);
    void SelectGridRow(QTableView* View, TClientDataSet* DataSet);
    void RetakeLock();
    QString CurrentManufacturerName() const;
    QString CurrentSeriesName() const;
    std::vector<int> CurrentSavePoints() const;
    // The export's question for unsaved changes (Yes saves, Cancel stops).
    bool SaveBeforeExport();
    // The log memo's lines handed to the exchange data; written back into
    // the memo by the returned guard's end.
    void BeginLog();
    void EndLog();
    void ConnectTransferCommands();

    TDeviceDbMember fMember;
    TDeviceDbTables fTables;
    std::unique_ptr<TFQPlainDeviceDataModule> fTransfer;
    QString fDatabasePath;
    QString fImportDatabase;
    bool fCdsReadOnly = false;
    bool fCdsCloned = false;
    bool fDBChanged = false;
    bool fDBChangedUndo = false;
    bool fDoChangeView = false;
    bool fDoInitTree = false;
    bool fTreeBuilding = false;
    bool fDelProt = false;
    bool fAbortDeleting = true;
    bool fContDeleting = false;
    bool fStopp = false;
    bool fActCDS = false;
    QString fActCDSDatabasePath;
    QString fTreeMan;
    QString fSeriesFilter;
    std::vector<int> fSavePoints;
    std::vector<int> fSavePoints2;
    int fManId = -1;
    int fSerId = -1;
    int fActManID = -1;
    int fActSerID = -1;
    std::unique_ptr<TDeviceExchange> fExchange;
    QStringList fLogLines;
    // The unattended merge runs: no dialog may open.
    bool fUnattended = false;
};
