// The pitot-tube database editor's main window: the manufacturers and the
// selected manufacturer's series over clone cursors of the process's
// flow-meter database, with the manufacturer dialog, the series name dialog
// and the series window, copy and insert of a series with its curve, undo
// points of the data module, open, save and save as with the folder's lock,
// the merge of another copy and the unattended merge.
#pragma once

#include "base/forms/FMinMax.h"
#include "editors/frame/FSQLDbExplorer.h"

#include <QString>
#include <QStringList>

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TClientDataSet;
class TDBGridModel;
class TDataModuleFMDB;
class TYRKdxStatusBar;

// Asks for the name of a new or renamed series. The edit writes into the
// current row of the series cursor it is given; closing with OK checks the
// name against the other series of the manufacturer and keeps the dialog
// open while the name is empty or taken.
class TFormRenamePitot : public TFormMinMax {
    Q_OBJECT

public:
    TFormRenamePitot(TClientDataSet* Series, QWidget* AOwner = nullptr);

    bool ParKelvo() const { return fParKelvo; }
    void SetParKelvo(bool Value) { fParKelvo = Value; }

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // OK: the typed name into the series row, which is stored.
    void Button1Click();
    // The close checks; false keeps the dialog open.
    bool FormClose(bool Ok);

protected:
    void done(int Result) override;
    void showEvent(QShowEvent* Event) override;

private:
    void ReEdit(int SeriesId, const QString& Name, int ManufacturerId);
    void ShowBox(const QString& Text);

    TClientDataSet* fSeries;
    bool fParKelvo = false;
};

class TFormPitotsExplorer : public TFormSQLDbExplorer {
    Q_OBJECT

public:
    explicit TFormPitotsExplorer(QWidget* AOwner = nullptr);
    ~TFormPitotsExplorer() override;

    // ---- Entry points ----
    // The unattended merge: the user series of the folder Value into the open
    // database, the result saved into Value. An import that cannot be loaded
    // or a series that cannot be merged saves nothing and gives false.
    bool SetImportDatabase(const QString& Value) override;
    const QString& ImportDatabase() const { return fImportDatabase; }
    void FormFluvonCreate() override;

    void SetParKelvo(bool Value) override;

    // ---- Loading, saving, merging ----
    // Interactive (false) or unattended (true); true when the import was
    // loaded and every series of it merged.
    bool MergeFromDatabase(bool Automatic);
    // The series the last merge could not write ("Hersteller / Baureihe").
    const QStringList& RefusedSeries() const { return fRefused; }

    // ---- Commands ----
    void ActionNewManuafacturerExecute();
    void ActionEditManufacturerExecute();
    void ActionDeleteManufacturerExecute();
    void ActionNewPitotExecute();
    void ActionRenamePitotExecute();
    void ActionEditPitotExecute();
    void ActionDeletePitotExecute();
    void ActionCopyPitotExecute();
    void ActionInsertPitotExecute();
    void ActionUndoMainExecute();
    void ActionKelvoModusExecute();
    void RememberSelection() override;
    void RestoreSelection() override;
    void UpdateCaption() override;
    bool MROK() const { return fMROK; }

    void AddUndoPoint();
    void UndoLastSavePoint();
    // The manufacturer or series cursor moved or changed.
    void DataSourceManufacturerDataChange();
    void DataSourceSeriesDataChange();
    // The colours of a series row: false for the default look.
    bool SeriesRowColours(int Row, QColor& Text, QColor& Back, QColor& SelText,
                          QColor& SelBack);
    // The selected manufacturer and series (-1 when none).
    int SelectedManufacturerId() const;
    int SelectedSeriesId() const;
    void SelectManufacturer(int Id);
    void SelectSeries(int Id);

    TDataModuleFMDB* DM() const { return fDM; }

    // ---- The window's parts ----
    TClientDataSet* FMManufacturerClone = nullptr;
    TClientDataSet* FMSeriesClone = nullptr;
    TClientDataSet* FMPointsClone = nullptr;
    TClientDataSet* CopyFMSeries = nullptr;
    TClientDataSet* CopyFMPoints = nullptr;
    TClientDataSet* CdsXY = nullptr;
    QTableView* cxGridManDBTableView1 = nullptr;
    QTableView* cxGridSerDBTableView1 = nullptr;
    TDBGridModel* ManufacturerGridModel = nullptr;
    TDBGridModel* SeriesGridModel = nullptr;
    QMenu* PopupMenuManufacturer = nullptr;
    QMenu* PopupMenuSeries = nullptr;

    QAction* ActionNewManuafacturer = nullptr;
    QAction* ActionEditManufacturer = nullptr;
    QAction* ActionDeleteManufacturer = nullptr;
    QAction* ActionNewPitot = nullptr;
    QAction* ActionEditPitot = nullptr;
    QAction* ActionRenamePitot = nullptr;
    QAction* ActionDeletePitot = nullptr;
    QAction* ActionCopyPitot = nullptr;
    QAction* ActionInsertPitot = nullptr;
    QAction* ActionLanguage = nullptr;
    QAction* ActionUndoMain = nullptr;
    QAction* ActionKelvoModus = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionInfo = nullptr;

protected:
    bool LoadDatabaseTables(QString& Path, bool& ReadOnly, bool NoDialog) override;
    bool SaveDatabaseTables(QString& Path, bool NoDialog) override;
    TClientDataSet* DatabaseLanguages() const override;
    void DetachViews() override;
    void ShowLoadedTables() override;
    QAction* UndoAction() const override { return ActionUndoMain; }
    void OfferSaveAsFolder(const QString& Path) override;

private:
    void CreateActions();
    void CreateClones();
    void CreateLayout();
    void AttachClones();
    void AttachViews();
    void RefreshViews();
    void SyncGridCursor(QTableView* View, TClientDataSet* DataSet);
    void RunManufacturerDialog(bool New);
    void DeleteSelectedSeries();
    void LocateSeriesInDataModule();

    TDataModuleFMDB* fDM;
    QString fImportDatabase;
    QStringList fRefused;
    bool fMROK = false;
    int fShownManId = -2;
};
