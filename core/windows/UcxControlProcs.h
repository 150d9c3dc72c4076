// Helpers of the windows' grids, lists, tree lists and page controls: a
// validator for number texts written with either decimal separator, number
// columns edited in place by a plain number field that may be left empty,
// exporting a grid to a file chosen by its extension, moving entries between
// list boxes, moving nodes of a tree list and finding a visible page.
#pragma once

#include <QDoubleValidator>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QComboBox;
class QFileDialog;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Accepts a number with "." or "," as decimal separator and an optional
// exponent; an empty text only with AcceptEmpty. Partial input ("1e", "-")
// is intermediate, any other character invalid.
class TFloatTextValidator : public QDoubleValidator {
    Q_OBJECT

public:
    explicit TFloatTextValidator(QObject* AOwner = nullptr, bool AcceptEmpty = false);

    bool AcceptEmpty() const { return fAcceptEmpty; }
    State validate(QString& Input, int& Pos) const override;

private:
    bool fAcceptEmpty;
};

// The editor of a number column: a line edit without spin buttons that keeps
// the cell's text and accepts an empty cell.
class TSpinEditColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override;
};

namespace UcxControlProcs {

// The column's cells are edited by a TSpinEditColumnDelegate owned by the view.
void ConvertToSpinEditColumn(QAbstractItemView& View, int Column);

// Writes every row of the view's model (the children of tree rows
// included), with the visible columns and their headers, in the format the
// extension names, compared ignoring case: ".htm"/".html" an HTML table,
// ".txt" text with TAB between the columns, ".xml" XML, ".xls" an Office
// Open XML workbook under the extension ".xlsx". Returns the name of the
// file written. Any other extension shows "Die Dateiendung %s wird nicht
// unterstuetzt." and writes nothing (empty result). A file that cannot be
// written raises EFCreateError.
QString ExportGrid(const QString& FileName, const QAbstractItemView& Grid);

// Prepares Dialog to choose the file a grid is exported to: saving, the
// four formats ExportGrid writes (Excel first and the default), and the
// proposed name Identifier made a valid file name.
void PrepareGridExportDialog(QFileDialog& Dialog, const QString& Identifier);

// The rows of the view as ExportGrid writes them to a ".txt" file: the
// headers, then one line per row, TAB between the visible columns.
QString GridText(const QAbstractItemView& Grid);

// The object (Qt::UserRole) of the chosen entry; none when none is chosen.
QObject* cxComboSelectedObj(const QComboBox& Combo);

// Appends the selected entries of Source to Target in order, with all their
// data, and removes them from Source.
void ListBoxMoveSelected(QListWidget& Source, QListWidget& Target);

// Node moves among siblings; Node none means the focused node. Each tells
// whether it moved (or could move).
bool CanMoveUpcxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node = nullptr);
bool MoveUpcxTL(QTreeWidget& Tree, QTreeWidgetItem* Node = nullptr);
bool CanMoveDowncxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node = nullptr);
bool MoveDowncxTL(QTreeWidget& Tree, QTreeWidgetItem* Node = nullptr);
// Out of its parent, in front of the parent's following sibling. A node of
// the top level has only the tree's invisible root above it, which it cannot
// leave, flag or not; the flag allows leaving a parent that has no parent
// of its own, and every visible node has one.
bool CanMoveLeftcxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node = nullptr,
                     bool AllowRoot = false);
bool MoveLeftcxTL(QTreeWidget& Tree, QTreeWidgetItem* Node = nullptr, bool AllowRoot = false);
// The node becomes the last child of its preceding sibling, which expands.
bool CanMoveRightcxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node = nullptr);
bool MoveRightcxTL(QTreeWidget& Tree, QTreeWidgetItem* Node = nullptr);
// Deletes the focused node; false when there is none.
bool DeletecxTL(QTreeWidget& Tree);

// Makes the first visible page the active one, searching from page 0
// (FromStart) or from the active page onwards, cyclically; a visible active
// page stays. With every page hidden nothing changes.
void FindVisiblecxTabSheet(QTabWidget& PageControl, bool FromStart);

} // namespace UcxControlProcs
