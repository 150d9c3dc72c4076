// The material database editor's main window: the materials of the process's
// material database in a grid over clone cursors (with the main name, the
// group and the ASME B16.5 group looked up), open, save and save as with the
// folder's lock, delete with one undo level over the database's tables, the
// material search, maker mode with its flag commands, and the exchange
// database: load, empty, save, transfer a material, synchronise and merge.
#pragma once

#include "base/rtl/DateUtils.h"
#include "editors/MaterialDbEditor/fMatValueTable.h"
#include "editors/frame/FDbEditor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class TClientDataSet;
class TDBGridModel;
class TDMaterial;
class TDataModuleMatDB;
class TYRKdxStatusBar;

class TFormMaterialDbEditor : public TFormDbEditor {
    Q_OBJECT

public:
    explicit TFormMaterialDbEditor(QWidget* AOwner = nullptr);
    ~TFormMaterialDbEditor() override;

    // The ASME B16.5 / B16.34 material groups: id and name, 49 rows.
    static const std::vector<std::pair<int32_t, QString>>& ASMEB165Names();

    // ---- Entry points ----
    void Initialize(const QString& DBPath, bool Automerge) override;
    // The unattended merge: the user materials of the folder Value into the
    // open database, saved into Value. An import folder that cannot be
    // loaded saves nothing and gives false.
    bool SetImportDatabase(const QString& Value) override;
    const QString& ImportDatabase() const { return fImportDatabase; }
    void FormFluvonCreate() override;
    bool FormFluvonCloseQuery() override;

    // ---- State ----
    const QString& DataBasePath() const { return fDataBasePath; }
    void SetDataBasePath(const QString& Value);
    bool DBChanged() const { return fDBChanged; }
    void SetDBChanged(bool Value);
    bool CdsReadOnly() const { return fReadOnly; }
    void SetParKelvo(bool Value) override;
    const QString& MergePath() const { return fMergePath; }
    TDataModuleMatDB* MergeDatabase() const { return fMergeDatabase.get(); }
    TDataModuleMatDB* DM() const { return fDM; }

    // ---- Loading and saving ----
    bool LoadDatabase(bool NoDialog);
    void ActionOpenDBExecute();
    bool ActionSaveDBExecute();
    bool ActionSaveAsExecute();
    // Asks whether to save the changes: false for Cancel or a failed save.
    bool AskSaveChanges();

    // ---- Commands ----
    // The record commands; true when the record editor ended with OK.
    bool ActionInsertMaterialExecute();
    bool ActionEditMaterialExecute();
    bool ActionCopyMaterialExecute();
    bool ActionEditMaterialNamesExecute();
    void ActionDeleteMaterialExecute();
    void ActionUndoMainExecute();
    void ActionSearchExecute();
    // A new material group: asks for its name and adds it. The name leads
    // with its number ("10.1 Duplex-Staehle"), by which the calculations
    // tell the steel type.
    void ActionNewGroupExecute();
    // Tells why a material command cannot act (no material in the
    // database, or none chosen); false.
    bool SayNoMaterial();
    // Shows a dialog of a command modally; tests answer it.
    virtual int ExecuteDialog(QDialog& Dialog);
    // Adds the group Name under the next free number and one undo point;
    // an empty, too long or existing name is refused with a message.
    bool AddGroup(const QString& Name);
    // Every material's flag set to Flag ("F" maker, "U" user) under one undo point.
    void SetFlags(const QString& Flag);
    void AddUndoPoint();
    bool UndoEnabled() const;

    // ---- The exchange database ----
    void ActionOpenMergeDBExecute();
    void ActionEmptyMergeDBExecute();
    void ActionSaveMergeDBExecute(bool SaveAs);
    void ActionAddMaterialToMergeDBExecute();
    void ActionSynchronizeDBExecute();
    void UpdateMergeActions();
    // The materials of the exchange database into the open one; automatic
    // takes only user records and asks nothing. False when cancelled.
    bool MergeFromDatabase(bool Automatic);

    // ---- The grid ----
    // The current material's number (-1 for none); moving to one.
    int32_t CurrentMatNo() const;
    bool SelectMatNo(int32_t MatNo);
    // The status text of panel 0, 1 and 2.
    QString StatusText(int Panel) const;
    // Restricts the shown rows to those whose column text contains Text.
    void SetGridFilter(int Column, const QString& Text);
    bool RowColours(int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack);

    QTableView* Grid() const { return cxGrid1DBTableView1; }
    TDBGridModel* GridModel() const { return fGridModel; }
    QSortFilterProxyModel* GridFilter() const { return fGridFilter; }
    TDMaterial* DMaterial1() const { return fDMaterial; }

    // The copy buffer and the remembered units of the value table dialog.
    TMatTableState TableState;

    TClientDataSet* MaterialClone = nullptr;
    TClientDataSet* MatNameClone = nullptr;
    TClientDataSet* MatStandardClone = nullptr;
    TClientDataSet* MatGroupClone = nullptr;
    TClientDataSet* MatGroupPolyClone = nullptr;
    TClientDataSet* MatValueTabClone = nullptr;
    TClientDataSet* MatMainGroupClone = nullptr;
    TClientDataSet* MatPropTypeClone = nullptr;

    QAction* ActionOpenDB = nullptr;
    QAction* ActionSaveDB = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionInsertMaterial = nullptr;
    QAction* ActionEditMaterial = nullptr;
    QAction* ActionCopyMaterial = nullptr;
    QAction* ActionEditMaterialNames = nullptr;
    QAction* ActionDeleteMaterial = nullptr;
    QAction* ActionSearch = nullptr;
    QAction* ActionNewGroup = nullptr;
    QAction* ActionUndoMain = nullptr;
    QAction* ActionLanguage = nullptr;
    QAction* ActionKelvoMode = nullptr;
    QAction* ActionSetKelvo = nullptr;
    QAction* ActionSetUser = nullptr;
    QAction* ActionOpenMergeDB = nullptr;
    QAction* ActionEmptyMergeDB = nullptr;
    QAction* ActionSaveMergeDB = nullptr;
    QAction* ActionSaveAsMergeDB = nullptr;
    QAction* ActionAddMaterialToMergeDB = nullptr;
    QAction* ActionSynchronizeDB = nullptr;
    QAction* ActionMerge = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionInfo = nullptr;

private:
    void CreateActions();
    void CreateLayout();
    void MakeClones();
    void RefreshStatus();
    void UpdateCaption();
    void PostPending();
    void RetakeLock();
    void SyncCursor();
    // Takes the save points an edit that ends with OK makes the undo point.
    void TakePendingPoints();
    void AcceptPendingPoints();
    void RestoreMainNames();

    TDataModuleMatDB* fDM;
    std::unique_ptr<TDataModuleMatDB> fMergeDatabase;
    TDMaterial* fDMaterial = nullptr;
    QString fDataBasePath;
    QString fMergePath;
    QString fImportDatabase;
    bool fDBChanged = false;
    bool fReadOnly = false;
    bool fClonesMade = false;
    // One undo level: the save points of the database's tables and the
    // changed state they belong to.
    std::vector<std::pair<TClientDataSet*, int>> fUndoPoints;
    bool fUndoDBChanged = false;
    std::vector<std::pair<TClientDataSet*, int>> fPendingPoints;

    QTableView* cxGrid1DBTableView1 = nullptr;
    TDBGridModel* fGridModel = nullptr;
    QSortFilterProxyModel* fGridFilter = nullptr;
    TYRKdxStatusBar* StatusBar1 = nullptr;
    QMenu* fMenuMerge = nullptr;
};
