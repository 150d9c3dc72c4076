// The resistance database editor's main window: the resistance groups and
// the selected group's types with their zeta values, in one database
// language at a time, over cursors of its own on the process's zeta-value
// database; the name dialogs, undo points of the data module, open, save and
// save as with the folder's lock, the merge of another copy and the maker
// mode.
#pragma once

#include "base/rtl/Extended.h"
#include "editors/frame/FSQLDbExplorer.h"

#include <QString>
#include <QStringList>

class QAction;
class QDialog;
class QMenu;
class QTableView;
class TClientDataSet;
class TDBGridModel;
class TDataModuleZeta;
class TFormNewResName;
class TYRKdxStatusBar;

class TFormResExplorer : public TFormSQLDbExplorer {
    Q_OBJECT

public:
    explicit TFormResExplorer(QWidget* AOwner = nullptr);
    ~TFormResExplorer() override;

    // ---- Entry points ----
    // The program reads no command line: the create handler loads the
    // database of the program options. Initialize opens the folder DBPath.
    void Initialize(const QString& DBPath, bool Automerge) override;
    // This program has no unattended merge: only the empty folder succeeds.
    bool SetImportDatabase(const QString& Value) override;
    void FormFluvonCreate() override;

    int LanguageID() const { return FLanguageID; }
    // A language the database does not carry shows the fallback language.
    void SetLanguageID(int Value);
    void SetParKelvo(bool Value) override;

    // ---- Loading, saving, merging ----
    // True when the import was loaded and every record of it merged.
    bool ActionMergeExecute();
    // The records the last merge could not write ("group / type", English).
    const QStringList& RefusedRecords() const { return fRefused; }

    // ---- Commands ----
    void ActionNewGroupExecute();
    void ActionRenGroupExecute();
    void ActionDelGroupExecute();
    void ActionNewTypeExecute();
    void ActionEditTypeExecute();
    void ActionDelTypeExecute();
    void ActionUndoExecute();
    void ActionHideFlagExecute();
    void ActionKelvoModusExecute();

    void RememberSelection() override;
    void RestoreSelection() override;
    void UpdateCaption() override;

    // The group or type list moved or changed.
    void DataSourceZGNameDataChange();
    void DataSourceZVNameDataChange();
    // The colours of a type row: false for the default look.
    bool TypeRowColours(int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack);
    // The selected group and type (-1 when none).
    int SelectedGroupId() const;
    int SelectedTypeId() const;
    void SelectGroup(int Id);
    void SelectType(int Id);

    TDataModuleZeta* DM() const { return fDM; }

    // ---- The window's parts ----
    TClientDataSet* ZGNameClone = nullptr;
    TClientDataSet* ZVNameClone = nullptr;
    TClientDataSet* ZetaValueClone = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QTableView* cxGrid2DBTableView1 = nullptr;
    TDBGridModel* GroupGridModel = nullptr;
    TDBGridModel* TypeGridModel = nullptr;
    QMenu* PopupMenuGroup = nullptr;
    QMenu* PopupMenuType = nullptr;

    QAction* ActionNewGroup = nullptr;
    QAction* ActionRenGroup = nullptr;
    QAction* ActionDelGroup = nullptr;
    QAction* ActionNewType = nullptr;
    QAction* ActionEditType = nullptr;
    QAction* ActionDelType = nullptr;
    QAction* ActionLanguage = nullptr;
    QAction* ActionUndo = nullptr;
    QAction* ActionHideFlag = nullptr;
    QAction* ActionKelvoModus = nullptr;
    QAction* ActionInfo = nullptr;

    // The type grid's columns.
    enum { cColName, cColValue, cColFlag, cColModified };

protected:
    bool LoadDatabaseTables(QString& Path, bool& ReadOnly, bool NoDialog) override;
    bool SaveDatabaseTables(QString& Path, bool NoDialog) override;
    TClientDataSet* DatabaseLanguages() const override;
    void DetachViews() override;
    void ShowLoadedTables() override;
    QAction* UndoAction() const override { return ActionUndo; }
    void OfferSaveAsFolder(const QString& Path) override;

private:
    void CreateActions();
    void CreateClones();
    void CreateLayout();
    void AttachClones();
    void SetupViews();
    void RefreshViews();
    void SyncGridCursor(QTableView* View, TClientDataSet* DataSet);
    void AddUndoPoint(const QString& ActionName = QString(), const QString& Detail = QString());
    void NameLastAction(QAction* Action, const QString& Detail);
    // The dialogs of the group and type commands; true when OK stored a name.
    bool GroupDialog(const QString& Title, int GroupId, bool New, QAction* Action);
    bool TypeDialog(const QString& Title, int GroupId, int TypeId, bool New, QAction* Action);
    int ShowNameDialog(TFormNewResName& Dialog);
    void WarnNothingStored();
    // The name of a group or type in the shown language.
    QString GroupName(int GroupId) const;
    QString TypeName(int GroupId, int TypeId) const;

    TDataModuleZeta* fDM;
    QStringList fRefused;
    int FLanguageID = 3;
};
