// The selection dialog of the database editors' imports and exports: the
// manufacturers and their series (or device groups) of a tree table that the
// caller fills, each with a check box, shown modally. The dialog owns no
// data: the ticks are written straight into the caller's table, whose
// fields "SeriesID" (key), "SeriesName", "Parent" (the parent row's key as
// text, empty for a manufacturer) and "Import" it reads and writes.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

class QAction;
class QPushButton;
class QToolBar;
class QTreeView;
class TClientDataSet;
class TDBImportTreeModel;

class TFormDBImportDialog : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormDBImportDialog(QWidget* AOwner = nullptr);
    ~TFormDBImportDialog() override;

    // The tree table; set before the dialog is shown. Not owned.
    TClientDataSet* TreeCds() const { return fTreeCds; }
    void SetTreeCds(TClientDataSet* Value);
    // The caption of the check-box column, already translated; none by default.
    const QString& ImportCaption() const { return fImportCaption; }
    void SetImportCaption(const QString& Value);

    // "Alle auswaehlen" / "Keine auswaehlen": every row, manufacturers
    // included; the table's cursor is left at its end.
    void SelectAll();
    void SelectNone();
    // The check box of the row of key SeriesID, as a click or the space key
    // sets it: a manufacturer row takes its series along and stays the
    // current row; a series row changes alone.
    void SetRowChecked(int SeriesID, bool Checked);
    // The same with the negation of the stored "Import" (null: not ticked).
    void ToggleRow(int SeriesID);
    // Builds the tree anew from the table (rows added since SetTreeCds).
    void RefreshTree();

    QTreeView* dxDBTreeList1 = nullptr;
    QToolBar* Toolbar = nullptr;
    QAction* ActionSelectAll = nullptr;
    QAction* ActionSelectNone = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    TDBImportTreeModel* TreeModel = nullptr;

private:
    void SetAllRows(bool Value);

    TClientDataSet* fTreeCds = nullptr;
    QString fImportCaption;
};
