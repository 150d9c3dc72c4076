/*
 * Supplies number editing, grid export and item moving for Qt item views, plus small helpers for
 * combo boxes, tabs and cell painting. An export first copies the view's model into a
 * TGridContent, and one writer per format then works from that copy without touching the view
 * again. The HTML, text and XML writers share TExportFile, which must be committed at the end,
 * while the workbook is saved by its own class. The tree functions resolve the node, check with
 * the matching CanMove function and only then take the node out and insert it elsewhere. They
 * restore the focus afterwards, because taking a node out loses it.
 */
#include "core/windows/UcxControlProcs.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/export/Fluvon.Export.Workbook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamWriter>

TFloatTextValidator::TFloatTextValidator(QObject* AOwner, bool AcceptEmpty)
    : QDoubleValidator(AOwner), fAcceptEmpty(AcceptEmpty) {
    setNotation(QDoubleValidator::ScientificNotation);
}

// Replaces the base class check entirely, so a range set on the validator has no effect here.
// Invalid blocks the keystroke, whereas Intermediate lets the user go on typing but does not count
// as finished input.
QValidator::State TFloatTextValidator::validate(QString& Input, int&) const {
    const QString text = Input.trimmed();
    if (text.isEmpty()) return fAcceptEmpty ? Acceptable : Intermediate;
    // Every part is optional so that a number can be typed from left to right: "-", "1," and
    // "1.5e-" match and remain Intermediate until they convert. "1.2.3" and "12a" do not match.
    static const QRegularExpression cPartialNumber(
        QStringLiteral(R"(^[+-]?[0-9]*([.,][0-9]*)?([eE][+-]?[0-9]*)?$)"));
    if (!cPartialNumber.match(text).hasMatch()) return Invalid;
    Extended value = 0;
    return Rtl::TryStrToFloatAnySeparator(text, value) ? Acceptable : Intermediate;
}

QWidget* TSpinEditColumnDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                               const QModelIndex&) const {
    auto* editor = new QLineEdit(Parent);
    editor->setFrame(false);
    // The editor is the validator's parent and deletes it along with itself.
    editor->setValidator(new TFloatTextValidator(editor, true));
    return editor;
}

void TSpinEditColumnDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(Editor))
        edit->setText(Index.data(Qt::EditRole).toString());
}

// The model receives the trimmed text, not a number, so converting it is up to the model. An
// emptied field is acceptable because createEditor sets AcceptEmpty, and it writes an empty
// string.
void TSpinEditColumnDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                           const QModelIndex& Index) const {
    auto* edit = qobject_cast<QLineEdit*>(Editor);
    if (!edit) return;
    // Partial input keeps the cell as it was.
    if (!edit->hasAcceptableInput()) return;
    Model->setData(Index, edit->text().trimmed(), Qt::EditRole);
}

namespace {

// What a grid export writes: the headers of the visible columns, then every
// row depth first with its level (0 for the top rows).
struct TGridContent {
    QStringList Headers;
    struct TRow {
        int32_t Level = 0;
        // One value per entry of Headers, in the same order; writers rely on the position alone to
        // match a cell to its column.
        QList<QVariant> Cells;
    };
    QList<TRow> Rows;
};

// QAbstractItemView itself has no notion of hidden columns, hence the two casts. For any other
// kind of view all columns count as visible.
bool ColumnHidden(const QAbstractItemView& Grid, int Column) {
    if (const auto* tree = qobject_cast<const QTreeView*>(&Grid))
        return tree->isColumnHidden(Column);
    if (const auto* table = qobject_cast<const QTableView*>(&Grid))
        return table->isColumnHidden(Column);
    return false;
}

// Adds a row before descending into its children, so a parent directly precedes its subtree. A
// with the child A1, followed by B, yields A at level 0, A1 at level 1 and B at level 0. Collapsed
// nodes are included, since the model is read and not the view.
void CollectRows(const QAbstractItemModel& Model, const QModelIndex& Parent,
                 const QList<int>& Columns, int32_t Level, TGridContent& Content) {
    for (int row = 0; row < Model.rowCount(Parent); ++row) {
        TGridContent::TRow line;
        line.Level = Level;
        for (int column : Columns)
            line.Cells << Model.index(row, column, Parent).data(Qt::DisplayRole);
        Content.Rows << line;
        // Children hang below column 0 by Qt convention, even if that column is hidden and not
        // exported.
        const QModelIndex first = Model.index(row, 0, Parent);
        if (Model.hasChildren(first)) CollectRows(Model, first, Columns, Level + 1, Content);
    }
}

// Columns come in the model's order, not in an order the user has dragged them to. Without a model
// the content is empty, and the writers then produce a file without data.
TGridContent GridContent(const QAbstractItemView& Grid) {
    TGridContent content;
    const QAbstractItemModel* model = Grid.model();
    if (!model) return content;
    QList<int> columns;
    for (int column = 0; column < model->columnCount(Grid.rootIndex()); ++column) {
        if (ColumnHidden(Grid, column)) continue;
        columns << column;
        content.Headers << model->headerData(column, Qt::Horizontal).toString();
    }
    CollectRows(*model, Grid.rootIndex(), columns, 0, content);
    return content;
}

QString CellText(const QVariant& Value) {
    return Value.toString();
}

// The stored type decides, not the look: a string "12" is no number here and goes into the
// workbook as text, and so does a bool.
bool IsNumberCell(const QVariant& Value) {
    switch (Value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The file is replaced only once it is written completely.
class TExportFile {
public:
    // QSaveFile writes to a temporary file. If an exception leaves a writer before Commit, the
    // destructor discards that file and an existing target keeps its old content.
    explicit TExportFile(const QString& FileName) : fFile(FileName) {
        if (!fFile.open(QIODevice::WriteOnly | QIODevice::Text))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                                    .arg(FileName, fFile.errorString()));
    }
    QIODevice* Device() { return &fFile; }
    void Commit() {
        if (!fFile.commit())
            throw EFCreateError(QStringLiteral("Cannot write file \"%1\". %2")
                                    .arg(fFile.fileName(), fFile.errorString()));
    }

private:
    QSaveFile fFile;
};

void WriteHtml(const QString& FileName, const TGridContent& Content) {
    TExportFile file(FileName);
    QTextStream out(file.Device());
    out.setEncoding(QStringConverter::Utf8);
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>" << QFileInfo(FileName).completeBaseName().toHtmlEscaped()
        << "</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\">\n<tr>";
    for (const QString& header : Content.Headers)
        out << "<th>" << header.toHtmlEscaped() << "</th>";
    out << "</tr>\n";
    for (const TGridContent::TRow& row : Content.Rows) {
        out << "<tr>";
        for (qsizetype i = 0; i < row.Cells.size(); ++i) {
            // Escaping has to come before the indent is prepended; otherwise the "&" of each
            // "&nbsp;" would be escaped and show up as text. A row at level 2 gets eight of these
            // blanks.
            QString text = CellText(row.Cells[i]).toHtmlEscaped();
            // The rows of a tree keep their depth in the first column.
            if (i == 0 && row.Level > 0)
                text.prepend(QString(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")).repeated(row.Level));
            out << "<td>" << text << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n</body>\n</html>\n";
    // The stream buffers its text, so it must be emptied into the file before the commit, or the
    // end of the table would be missing.
    out.flush();
    file.Commit();
}

// TAB between the columns, one line per row; a TAB or line break inside a
// cell would break the layout and becomes a blank.
QString TextOf(const TGridContent& Content) {
    auto clean = [](QString Text) {
        for (QChar& c : Text)
            if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
        return Text;
    };
    QString text;
    QStringList line;
    for (const QString& header : Content.Headers)
        line << clean(header);
    text += line.join(u'\t') + u'\n';
    for (const TGridContent::TRow& row : Content.Rows) {
        line.clear();
        for (const QVariant& cell : row.Cells)
            line << clean(CellText(cell));
        text += line.join(u'\t') + u'\n';
    }
    return text;
}

void WriteText(const QString& FileName, const TGridContent& Content) {
    TExportFile file(FileName);
    QTextStream out(file.Device());
    out.setEncoding(QStringConverter::Utf8);
    out << TextOf(Content);
    out.flush();
    file.Commit();
}

// The headers go into one "columns" element, followed by a "row" element per row. Empty cells are
// written too, since a cell is matched to its column only by position. A missing "level" attribute
// means level 0.
void WriteXml(const QString& FileName, const TGridContent& Content) {
    TExportFile file(FileName);
    QXmlStreamWriter xml(file.Device());
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("grid"));
    xml.writeStartElement(QStringLiteral("columns"));
    for (const QString& header : Content.Headers)
        xml.writeTextElement(QStringLiteral("column"), header);
    xml.writeEndElement();
    for (const TGridContent::TRow& row : Content.Rows) {
        xml.writeStartElement(QStringLiteral("row"));
        if (row.Level > 0) xml.writeAttribute(QStringLiteral("level"), QString::number(row.Level));
        for (const QVariant& cell : row.Cells)
            xml.writeTextElement(QStringLiteral("cell"), CellText(cell));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    file.Commit();
}

// A workbook of one sheet: the headers in bold, then the rows; numbers stay
// numbers.
void WriteXlsx(const QString& FileName, const TGridContent& Content) {
    TWorkbook book;
    TWorksheet& sheet = book.Sheet(1);
    TCellFormat boldFormat;
    boldFormat.Font.Bold = true;
    const int32_t bold = book.AddFormat(boldFormat);
    for (qsizetype c = 0; c < Content.Headers.size(); ++c)
        sheet.SetCellValue(1, int32_t(c + 1), TCellValue::OfText(Content.Headers[c]), bold);
    for (qsizetype r = 0; r < Content.Rows.size(); ++r) {
        const TGridContent::TRow& line = Content.Rows[r];
        for (qsizetype c = 0; c < line.Cells.size(); ++c) {
            const QVariant& cell = line.Cells[c];
            if (IsNumberCell(cell))
                sheet.SetCellValue(int32_t(r + 2), int32_t(c + 1),
                                   TCellValue::OfNumber(cell.toDouble()));
            else if (const QString text = CellText(cell); !text.isEmpty())
                sheet.SetCellValue(int32_t(r + 2), int32_t(c + 1), TCellValue::OfText(text));
        }
    }
    // The workbook's own exception is turned into the type the other writers raise, so callers of
    // ExportGrid need to handle only one.
    try {
        book.SaveToFile(FileName);
    } catch (const EExcelFile& e) {
        throw EFCreateError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, e.Message()));
    }
}

// Null comes back only if no node is given and none has the focus. The const_cast lets the const
// queries and the changing moves share this function.
QTreeWidgetItem* NodeOrFocused(const QTreeWidget& Tree, const QTreeWidgetItem* Node) {
    return const_cast<QTreeWidgetItem*>(Node ? Node : Tree.currentItem());
}

// The list the node lives in: its parent's children or the top level.
int SiblingIndex(const QTreeWidget& Tree, const QTreeWidgetItem* Node) {
    return Node->parent() ? Node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(Node))
                          : Tree.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(Node));
}

int SiblingCount(const QTreeWidget& Tree, const QTreeWidgetItem* Node) {
    return Node->parent() ? Node->parent()->childCount() : Tree.topLevelItemCount();
}

// Moves the node to another place among its siblings; focus and expansion stay.
void PlaceAmongSiblings(QTreeWidget& Tree, QTreeWidgetItem* Node, int NewIndex) {
    // Focus and expansion are read first, because the tree forgets both as soon as the node is
    // taken out.
    const bool focused = Tree.currentItem() == Node;
    const bool expanded = Node->isExpanded();
    QTreeWidgetItem* parent = Node->parent();
    const int index = SiblingIndex(Tree, Node);
    if (parent) {
        parent->takeChild(index);
        parent->insertChild(NewIndex, Node);
    } else {
        Tree.takeTopLevelItem(index);
        Tree.insertTopLevelItem(NewIndex, Node);
    }
    Node->setExpanded(expanded);
    if (focused) Tree.setCurrentItem(Node);
}

} // namespace

namespace UcxControlProcs {

// setItemDelegateForColumn does not take ownership, so the view is passed as parent to delete the
// delegate.
void ConvertToSpinEditColumn(QAbstractItemView& View, int Column) {
    View.setItemDelegateForColumn(Column, new TSpinEditColumnDelegate(&View));
}

} // namespace UcxControlProcs

namespace UcxControlProcs {

// The default suffix leads to the workbook branch of ExportGrid, so a name typed without extension
// is saved as ".xlsx". Only the descriptions are translated; the patterns are appended afterwards
// and stay fixed.
void PrepareGridExportDialog(QFileDialog& Dialog, const QString& Identifier) {
    const auto tr = [](const char* Text) { return Rtl::Translate(QString::fromUtf8(Text)); };
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setNameFilters({tr("Excel-Datei") + QStringLiteral(" (*.xls)"),
                           tr("HTML-Datei") + QStringLiteral(" (*.htm)"),
                           tr("Text-Datei") + QStringLiteral(" (*.txt)"),
                           tr("XML-Datei") + QStringLiteral(" (*.xml)")});
    Dialog.setDefaultSuffix(QStringLiteral("xls"));
    Dialog.selectFile(StrFunc::ValidFileName(Identifier));
}

// Nothing is read from the grid until the extension is recognised. Callers should go on with the
// returned name, as it can differ from FileName.
QString ExportGrid(const QString& FileName, const QAbstractItemView& Grid) {
    const QString suffix = QFileInfo(FileName).suffix().toUpper();
    if (suffix == QLatin1StringView("HTML") || suffix == QLatin1StringView("HTM")) {
        WriteHtml(FileName, GridContent(Grid));
        return FileName;
    }
    if (suffix == QLatin1StringView("TXT")) {
        WriteText(FileName, GridContent(Grid));
        return FileName;
    }
    if (suffix == QLatin1StringView("XML")) {
        WriteXml(FileName, GridContent(Grid));
        return FileName;
    }
    // The cut leaves the dot in place: "Report.xls" has 10 characters, less 3 gives "Report.", and
    // with "xlsx" appended "Report.xlsx".
    if (suffix == QLatin1StringView("XLS")) {
        // The legacy binary format is not written: the workbook is an
        // Office Open XML one, and its name says so.
        const QString name = FileName.left(FileName.size() - suffix.size()) + QStringLiteral("xlsx");
        WriteXlsx(name, GridContent(Grid));
        return name;
    }
    // Taken again from FileName to show the extension as the user typed it, not in upper case.
    const QString extension = suffix.isEmpty() ? QString() : u'.' + QFileInfo(FileName).suffix();
    YRKComCtrls::YRKMessageDlg(BasicDecl::rsWrongExtension(extension), mtError, {mbOK}, 0);
    return {};
}

QString GridText(const QAbstractItemView& Grid) {
    return TextOf(GridContent(Grid));
}

// An index below 0 means that nothing is chosen. An entry whose data holds no QObject pointer also
// gives null.
QObject* cxComboSelectedObj(const QComboBox& Combo) {
    if (Combo.currentIndex() < 0) return nullptr;
    return Combo.itemData(Combo.currentIndex(), Qt::UserRole).value<QObject*>();
}

void ListBoxMoveSelected(QListWidget& Source, QListWidget& Target) {
    // The rows are collected before anything moves, since taking items out changes both numbering
    // and selection.
    QList<int> rows;
    for (int row = 0; row < Source.count(); ++row)
        if (Source.item(row)->isSelected()) rows << row;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        // Taken from the end so the rows before keep their numbers.
        QListWidgetItem* entry = Source.takeItem(rows[i]);
        entry->setSelected(false);
        // The entries arrive last one first, so each goes in front of those already moved. With
        // rows 1, 3, 4 and two entries in Target, the positions are 2 - 0, 3 - 1 and 4 - 2, always
        // 2, which restores the order.
        Target.insertItem(Target.count() - static_cast<int>(rows.size() - 1 - i), entry);
    }
}

bool CanMoveUpcxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node) {
    const QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    return node && SiblingIndex(Tree, node) > 0;
}

bool MoveUpcxTL(QTreeWidget& Tree, QTreeWidgetItem* Node) {
    QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    // A null node is passed on unharmed: the check looks for the focused node again, finds none
    // and returns false.
    if (!CanMoveUpcxTL(Tree, node)) return false;
    PlaceAmongSiblings(Tree, node, SiblingIndex(Tree, node) - 1);
    return true;
}

bool CanMoveDowncxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node) {
    const QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    return node && SiblingIndex(Tree, node) < SiblingCount(Tree, node) - 1;
}

bool MoveDowncxTL(QTreeWidget& Tree, QTreeWidgetItem* Node) {
    QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    if (!CanMoveDowncxTL(Tree, node)) return false;
    PlaceAmongSiblings(Tree, node, SiblingIndex(Tree, node) + 1);
    return true;
}

bool CanMoveLeftcxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node, bool) {
    const QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    return node && node->parent();
}

bool MoveLeftcxTL(QTreeWidget& Tree, QTreeWidgetItem* Node, bool AllowRoot) {
    QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    if (!CanMoveLeftcxTL(Tree, node, AllowRoot)) return false;
    const bool focused = Tree.currentItem() == node;
    QTreeWidgetItem* parent = node->parent();
    QTreeWidgetItem* grandParent = parent->parent();
    // removeChild only detaches the node and does not delete it, so it can be inserted again
    // below.
    parent->removeChild(node);
    // The index refers to the list the parent lives in, which losing a child does not change. A
    // parent at index 1 puts the node at 2, directly behind it.
    const int behindParent = SiblingIndex(Tree, parent) + 1;
    if (grandParent)
        grandParent->insertChild(behindParent, node);
    else
        Tree.insertTopLevelItem(behindParent, node);
    if (focused) Tree.setCurrentItem(node);
    return true;
}

// Both moves need a preceding sibling: here it becomes the new parent, so the first node of a list
// cannot move right.
bool CanMoveRightcxTL(const QTreeWidget& Tree, const QTreeWidgetItem* Node) {
    return CanMoveUpcxTL(Tree, Node);
}

bool MoveRightcxTL(QTreeWidget& Tree, QTreeWidgetItem* Node) {
    QTreeWidgetItem* node = NodeOrFocused(Tree, Node);
    if (!CanMoveRightcxTL(Tree, node)) return false;
    const bool focused = Tree.currentItem() == node;
    QTreeWidgetItem* parent = node->parent();
    const int index = SiblingIndex(Tree, node);
    // The check above guarantees an index of at least 1, so index - 1 is a valid sibling.
    QTreeWidgetItem* newParent = parent ? parent->child(index - 1) : Tree.topLevelItem(index - 1);
    if (parent)
        parent->takeChild(index);
    else
        Tree.takeTopLevelItem(index);
    newParent->addChild(node);
    newParent->setExpanded(true);
    if (focused) Tree.setCurrentItem(node);
    return true;
}

bool DeletecxTL(QTreeWidget& Tree) {
    QTreeWidgetItem* node = Tree.currentItem();
    if (!node) return false;
    // Deleting an item also deletes its children and takes it out of the tree, so no separate
    // removal is needed.
    delete node;
    return true;
}

void FindVisiblecxTabSheet(QTabWidget& PageControl, bool FromStart) {
    const int count = PageControl.count();
    const int active = PageControl.currentIndex();
    // Leaves before the modulo below could divide by zero.
    if (count == 0) return;
    const int stop = active < 0 ? 0 : active;
    // Searching from the active page 2 of four, with 2 and 3 hidden, goes 2, 3, 0 and activates
    // page 0 if it is visible.
    int position = FromStart ? 0 : stop;
    while (!PageControl.isTabVisible(position)) {
        position = (position + 1) % count;
        // Round to the active page: no page is visible.
        if (position == stop) return;
    }
    PageControl.setCurrentIndex(position);
}

// Starts from the view's own palette so that its other colours survive. The darker second colour
// shows only because alternating rows are switched on at the end.
void SetSchemeRowColors(QAbstractItemView& View) {
    const TColor content = GraphicProc::GetFQColor(cciColoredBg, 0);
    QPalette palette = View.palette();
    palette.setColor(QPalette::Base, GraphicProc::ToQColor(content));
    palette.setColor(QPalette::AlternateBase,
                     GraphicProc::ToQColor(GraphicProc::ColDarken(content, 0.04)));
    View.setPalette(palette);
    View.setAlternatingRowColors(true);
}

// Lets a delegate paint the text itself: background, icon and selection are drawn by the style,
// and the returned rectangle is the text area. Option must already be filled for the cell. Its
// text is cleared on return, so the caller finds it only in Text.
QRect DrawCellWithoutText(QPainter& Painter, QStyleOptionViewItem& Option, QString& Text) {
    Text = Option.text;
    Option.text.clear();
    const QWidget* widget = Option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &Option, &Painter, widget);
    return style->subElementRect(QStyle::SE_ItemViewItemText, &Option, widget);
}

} // namespace UcxControlProcs
