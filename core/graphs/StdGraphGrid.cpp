/*
 * Fills a table with one row per graph and draws, measures and hit-tests its rich-text cells.
 * WriteToGrid puts caption, colour and key into the cells; the hidden key column is what lets it
 * find the current graph again after rows came or went. The delegate sends painting, row height
 * and link search through the same Layout, so that what is drawn and what can be clicked agree. A
 * click goes from editorEvent through AnchorAt to OnAnchorClick.
 */
#include "core/graphs/StdGraphGrid.h"

#include "base/declarations/SubProcs.h"
#include "base/forms/GraphicProc.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int cCellMargin = 2;

// The colour names the grid's texts use.
QColor NamedColor(const QString& Name) {
    using namespace GraphicProc;
    // TColor keeps blue in its high byte, so 0xFF0000 is blue here, not red as in HTML.
    static const std::pair<const char*, TColor> cNames[] = {
        {"clBlack", clBlack},           {"clWhite", clWhite},       {"clRed", clRed},
        {"clGray", 0x808080},           {"clGrayText", clGrayText}, {"clBlue", 0xFF0000},
        {"clWindowText", clWindowText},
    };
    for (const auto& [name, color] : cNames)
        if (Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return ToQColor(color);
    // Other names go to Qt. One it does not know gives an invalid colour, whose name() is #000000,
    // so RichText turns it black.
    return QColor(Name);
}

QColor RowBackground(const QModelIndex& Index) {
    const QVariant value = Index.data(Qt::BackgroundRole);
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor(Qt::white);
}

} // namespace

// ---- writing the grid ----

namespace StdGraphGrid {

void WriteToGrid(QTableWidget* Grid, const QList<TStdGraphGridRow>& Rows,
                 const TGraphGridSettings& Columns) {
    if (!Grid) return;
    const auto keyOf = [&](int Row) {
        const QTableWidgetItem* cell =
            Row >= 0 && Row < Grid->rowCount() ? Grid->item(Row, Columns.ColGUID) : nullptr;
        return cell ? cell->text() : QString();
    };
    // The keys are noted before the rows change, since row numbers mean nothing afterwards.
    // Without a current row currentRow is -1, all three keys are empty and no row is chosen at the
    // end.
    const int current = Grid->currentRow();
    const QString above = current >= 1 ? keyOf(current - 1) : QString();
    const QString here = keyOf(current);
    const QString below =
        current >= 0 && current < Grid->rowCount() - 1 ? keyOf(current + 1) : QString();
    Grid->setUpdatesEnabled(false);
    bool changed = false;
    {
        // Keeps the table's own signals, such as itemChanged, from its listeners while cells are
        // filled. The block ends before setCurrentCell below, whose change of the current cell is
        // reported.
        const QSignalBlocker block(Grid);
        // The grid is never narrowed: a highest column number of 2 makes three columns out of one,
        // but a grid with five keeps its five.
        Grid->setColumnCount(
            std::max(Grid->columnCount(),
                     std::max({Columns.ColCaption, Columns.ColImage, Columns.ColGUID}) + 1));
        Grid->setColumnHidden(Columns.ColGUID, true);
        Grid->setRowCount(int(Rows.size()));
        // Only what differs is written: the other rows keep their cells and
        // heights, and nothing flickers on every change of a graph.
        for (int row = 0; row < Rows.size(); ++row) {
            const TStdGraphGridRow& entry = Rows[row];
            const QColor background = GraphicProc::ToQColor(entry.Color);
            bool rowChanged = false;
            for (int column = 0; column < Grid->columnCount(); ++column) {
                QTableWidgetItem* cell = Grid->item(row, column);
                if (!cell) {
                    cell = new QTableWidgetItem;
                    Grid->setItem(row, column, cell);
                    rowChanged = true;
                }
                // A fresh cell's brush has no style but its colour is black, so comparing colours
                // alone would leave a black row unpainted.
                if (cell->background().color() != background ||
                    cell->background().style() == Qt::NoBrush)
                    cell->setBackground(background);
                if (column == Columns.ColCaption && cell->text() != entry.Text) {
                    cell->setText(entry.Text);
                    rowChanged = true;
                }
                if (column == Columns.ColGUID) cell->setText(entry.Key);
            }
            if (rowChanged) {
                Grid->resizeRowToContents(row);
                changed = true;
            }
        }
    }
    // An open cell editor shows the new text once the focus came back.
    if (changed && Grid->hasFocus()) {
        Grid->clearFocus();
        Grid->setFocus();
    }
    // Back to the graph that was current, or to its neighbour.
    for (const QString& key : {here, below, above}) {
        if (key.isEmpty()) continue;
        bool found = false;
        // With the keys A, B, C and C current, losing C leaves nothing below it, so B becomes
        // current.
        for (int row = 0; row < Grid->rowCount() && !found; ++row)
            if (keyOf(row) == key) {
                Grid->setCurrentCell(row, Columns.ColCaption);
                found = true;
            }
        if (found) break;
    }
    Grid->setUpdatesEnabled(true);
}

} // namespace StdGraphGrid

// ---- TStdGraphGridDelegate ----

TStdGraphGridDelegate::TStdGraphGridDelegate(const TImageList* Images, QObject* Parent)
    : QStyledItemDelegate(Parent), FImages(Images) {}

QString TStdGraphGridDelegate::RichText(const QString& Text) {
    QString html = Text;
    html.replace(QStringLiteral("&&"), QStringLiteral("&"));
    static const QRegularExpression cColor(QStringLiteral("color=\"(cl\\w+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    // color="clGray" becomes color="#808080"; values that do not start with cl are copied
    // unchanged, together with the text between the matches.
    for (auto it = cColor.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += html.mid(last, match.capturedStart() - last);
        result += QStringLiteral("color=\"") + NamedColor(match.captured(1)).name() + u'"';
        last = match.capturedEnd();
    }
    result += html.mid(last);
    return result;
}

void TStdGraphGridDelegate::Layout(QTextDocument& Document, const QString& Text, int Width,
                                   const QFont& Font) const {
    Document.setDefaultFont(Font);
    Document.setDocumentMargin(cCellMargin);
    static const QRegularExpression cImage(QStringLiteral("idx:(\\d+)"));
    for (auto it = cImage.globalMatch(Text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QImage image = FImages ? FImages->Image(match.captured(1).toInt()) : QImage();
        // The resource name is the whole match, such as idx:12, just as the text refers to it. A
        // picture that cannot be had is replaced by a single pixel.
        Document.addResource(QTextDocument::ImageResource, QUrl(match.captured(0)),
                             image.isNull() ? QImage(1, 1, QImage::Format_ARGB32) : image);
    }
    // Set after the images, so that they are there when the text is laid out and their sizes count
    // in the line heights.
    Document.setHtml(RichText(Text));
    // A negative width would switch off wrapping, hence at least 1.
    Document.setTextWidth(std::max(Width, 1));
}

QString TStdGraphGridDelegate::AnchorAt(const QString& Text, int Width, const QPoint& Pos,
                                        const QFont& Font) const {
    QTextDocument document;
    Layout(document, Text, Width, Font);
    return document.documentLayout()->anchorAt(Pos);
}

void TStdGraphGridDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const {
    Painter->save();
    // The row's colour fading to white.
    QLinearGradient gradient(Option.rect.topLeft(), Option.rect.topRight());
    gradient.setColorAt(0, RowBackground(Index));
    gradient.setColorAt(1, Qt::white);
    Painter->fillRect(Option.rect, gradient);
    if (Option.state & QStyle::State_Selected) {
        QColor highlight = Option.palette.color(QPalette::Highlight);
        highlight.setAlpha(70);
        Painter->fillRect(Option.rect, highlight);
    }
    const QString text = Index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        QTextDocument document;
        Layout(document, text, Option.rect.width(), Option.font);
        // The document draws from its own origin, so the painter moves to the cell first. The clip
        // is then in cell coordinates and keeps long text out of the next row.
        Painter->translate(Option.rect.topLeft());
        Painter->setClipRect(QRect(QPoint(0, 0), Option.rect.size()));
        document.drawContents(Painter);
    }
    Painter->restore();
}

QSize TStdGraphGridDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                      const QModelIndex& Index) const {
    const QString text = Index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return QStyledItemDelegate::sizeHint(Option, Index);
    QTextDocument document;
    const auto* view = qobject_cast<const QTableView*>(Option.widget);
    // The text wraps at the column's width, and the height follows from that; outside a table view
    // the option's rectangle has to do.
    const int width = view ? view->columnWidth(Index.column()) : Option.rect.width();
    Layout(document, text, width, Option.font);
    return QSize(width, int(std::ceil(document.size().height())));
}

bool TStdGraphGridDelegate::editorEvent(QEvent* Event, QAbstractItemModel* Model,
                                        const QStyleOptionViewItem& Option,
                                        const QModelIndex& Index) {
    if (Event->type() == QEvent::MouseButtonRelease && OnAnchorClick) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton) {
            // A click at (105, 48) in a cell starting at (100, 40) is looked up at (5, 8), the
            // coordinates paint draws in.
            const QString href =
                AnchorAt(Index.data(Qt::DisplayRole).toString(), Option.rect.width(),
                         mouse->position().toPoint() - Option.rect.topLeft(), Option.font);
            if (!href.isEmpty()) {
                OnAnchorClick(Index.row(), href);
                // Tells the view that the click is used up; clicks beside a link go on to the base
                // class.
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(Event, Model, Option, Index);
}
