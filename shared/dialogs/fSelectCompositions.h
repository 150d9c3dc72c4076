// What the selection windows of stored compositions (natural gases, gas and
// liquid mixtures) share: a public and a private store on two tabs, a
// read-only grid of the store's table with a description and a components
// part, the actions on the stored compositions with their menus, and OK,
// which puts the chosen name into the document's composition item. The
// windows differ in their store and in how a composition is edited.
#pragma once

#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/substances/FValueDialog.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QFileDialog;
class QMenu;
class QPushButton;
class QTabBar;
class QTableView;
class QToolBar;
class QToolButton;
class TCalcNumContainer;
class TClientDataSet;
class TDBGridModel;

// The rows of a composition table sorted by the date of last use (newest
// first) or by name, whatever order the table itself keeps.
class TCompositionSortModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    TCompositionSortModel(TClientDataSet* Table, QObject* Parent);
    void SetSourceModel(QAbstractItemModel* Model);
    bool ByDate() const { return fByDate; }
    void SetByDate(bool Value);
    // Numbers are right-aligned.
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& Left, const QModelIndex& Right) const override;

private:
    // Date and name of every row, read through a cursor of its own.
    void ReadKeys() const;

    TClientDataSet* fTable;
    bool fByDate = true;
    mutable bool fDirty = true;
    mutable std::vector<std::pair<double, QString>> fKeys;
};

class TFormSelectCompositions : public TFormValueDialog {
    Q_OBJECT

public:
    // Call Init from the derived constructor, once the store is known.
    explicit TFormSelectCompositions(QWidget* AOwner = nullptr);
    // Writes the shown date column and components to the settings.
    ~TFormSelectCompositions() override;

    // Binds the window, then the composition item and the document's
    // composition, which the store reconciles with the stored ones.
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;
    // The window only picks a composition for another window: nothing can
    // be changed, moved or exported, whatever the store allows.
    virtual void InitAsImportSource();
    bool ImportSource() const { return FImportSource; }

    // The store shown; a store the options do not allow to read is not
    // switched to.
    bool PrivateStored() const;
    void SetPrivateStored(bool Value);
    bool ShowDateColumn() const { return FShowDateColumn; }
    void SetShowDateColumn(bool Value);
    bool ShowDetailColumns() const { return FShowDetailColumns; }
    void SetShowDetailColumns(bool Value);

    // The composition item of the document (null until bound or without one).
    TDataListSwitch* ConcentrationItem() const { return FConcentrationItem.data(); }
    // The name of the current row; empty without rows.
    QString CurrentName() const;
    // Makes the row of Name current; false when the store has none.
    bool SelectName(const QString& Name);
    // The names as the grid shows them, top to bottom.
    QStringList ShownNames() const;

    // OK: the current row is used now, the store saved and the item set to
    // the row's name in one update of the document. Closes with OK unless
    // KeepOpen.
    void OkClick(bool KeepOpen = false);
    // Cancel saves the store's pending changes.
    void reject() override;
    // Writes the store when it may be written and hands the names to the
    // composition item in every case.
    void SaveStore();
    // Enables the actions for the store and the rows.
    void UpdateActions();

    // Picks the export file; replaceable for tests. Returns the file or "".
    using TFileChooser = std::function<QString(QFileDialog& Dialog)>;
    void SetExportFileChooser(TFileChooser Chooser) { fExportFileChooser = std::move(Chooser); }
    // Opens a file manager on a file; replaceable for tests.
    using TFolderOpener = std::function<void(const QString& FileName)>;
    void SetFolderOpener(TFolderOpener Opener) { fFolderOpener = std::move(Opener); }
    void ExportClick();
    void OpenFolderClick();
    void DeleteClick();

    // The fields that only name the document's items.
    TCalcNumContainer* CalcNumContainerFluidName = nullptr;
    TCalcNumContainer* CalcNumContainerConcentration = nullptr;
    TCalcNumContainer* CalcNumContainerSubstanceType = nullptr;

    QTabBar* TabStore = nullptr;
    QTableView* Grid = nullptr;
    QToolBar* ToolBar = nullptr;
    QToolButton* ButtonMenu = nullptr;
    QMenu* MenuFile = nullptr;
    QMenu* MenuView = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionMove = nullptr;
    QAction* ActionBestFit = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionImportDatabase = nullptr;
    QAction* ActionShowComponents = nullptr;
    QAction* ActionShowDate = nullptr;
    QAction* ActionOpenFolder = nullptr;
    QAction* ActionHelp = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonHelp = nullptr;

protected:
    // ---- what the store of a window answers
    virtual TClientDataSet* Table() const = 0;
    virtual bool StorePrivate() const = 0;
    virtual void SwitchStore(bool Private) = 0;
    virtual bool StoreCanSave() const = 0;
    virtual bool StoreCanMove() const = 0;
    // Writes pending changes; raises after reporting a failure.
    virtual void StoreSave() = 0;
    virtual void StoreSetDataChanged(bool Value) = 0;
    virtual QStringList StoreNames() = 0;
    virtual void StoreTouch() = 0;
    // The store's file, for the file manager.
    virtual QString StoreFileName() const = 0;
    // The document's composition reconciled with the stores; Name becomes
    // the name stored under.
    virtual void Reconcile(QString& Name, bool& Cancel) = 0;

    // ---- the actions the windows run in their own way
    virtual void NewClick() = 0;
    virtual void EditClick() = 0;
    virtual void CopyClick() = 0;
    virtual void MoveClick() = 0;
    virtual void ImportDatabaseClick() = 0;
    // The actions only a savable store offers beyond new and import.
    virtual std::vector<QAction*> ImportActions() const { return {}; }
    // A double-click on a row: OK (the natural-gas window stays open).
    virtual void RowDoubleClicked() { OkClick(); }
    // Writes the grid to the file chosen; the natural-gas window shows
    // every composition with its components for it.
    virtual void ExportTo(const QString& FileName);

    // Runs an action of the window; a failure is shown and the window stays.
    static void Guarded(const std::function<void()>& Action);
    // Builds the window for the store: the columns of the description and
    // the components part, the window's least width with components shown,
    // and whether the order follows the date column.
    void Init(const std::vector<std::pair<QString, QString>>& Description,
              const std::vector<std::pair<QString, QString>>& Components, int WideWidth,
              bool NameOrderWithoutDate);
    // Column of a field in the grid; -1 for none.
    int ColumnOf(const QString& FieldName) const;
    // Switches to the store asked for when it differs and may be read.
    void StoreChanged(bool Private);
    // The grid shows the table's current row.
    void ShowCurrentRecord();
    // The table's current row follows the grid.
    void TakeGridRow();
    // Best-fits the columns and lays out the automatic widths.
    void FitColumns();
    void Refill();
    void SetMoveHint();
    void ApplyShowComponents();
    void ApplyShowDate();
    void HelpClick();

    QPointer<TDataListSwitch> FConcentrationItem;
    TDBGridModel* FModel = nullptr;
    TCompositionSortModel* FSort = nullptr;
    bool FImportSource = false;
    bool FShowDateColumn = false;
    bool FShowDetailColumns = false;
    bool FNameOrderWithoutDate = false;
    int FWideWidth = 800;
    // Fields of the components part.
    QStringList FComponentFields;
    bool FSwitching = false;
    TFileChooser fExportFileChooser;
    TFolderOpener fFolderOpener;
};
