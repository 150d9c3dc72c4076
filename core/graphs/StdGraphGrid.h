// The grid of graphs: the rows of a graph-settings list written into a table,
// and the delegate that draws their rich text with the grid's image list and
// finds the links in it.
#pragma once

#include "core/graphs/UStdGraphSettings.h"

#include <QStyledItemDelegate>

#include <functional>

class QTableWidget;
class QTextDocument;
class TImageList;

namespace StdGraphGrid {

// Writes Rows into Grid by the columns of Columns (the key column is hidden):
// afterwards the row of the graph that was current is current again, else
// the one that was below it, else the one above; each row is as high as its
// text needs. Rows whose text is unchanged are left as they are; when the
// grid has the focus it gets it again after a change.
void WriteToGrid(QTableWidget* Grid, const QList<TStdGraphGridRow>& Rows,
                 const TGraphGridSettings& Columns = {});

} // namespace StdGraphGrid

// Draws cells whose text is in the grid's rich-text form: a doubled "&" is
// one, colour names become the palette's colours, "idx:" images come from
// the image list. A click on a link reports its href.
class TStdGraphGridDelegate : public QStyledItemDelegate {
public:
    TStdGraphGridDelegate(const TImageList* Images, QObject* Parent);

    // Called with the row and the href of a clicked link.
    std::function<void(int Row, const QString& Href)> OnAnchorClick;

    // The Qt rich text of a cell text.
    static QString RichText(const QString& Text);
    // The href of the link at Pos (in the cell's coordinates, from its top
    // left corner) of a cell of that text and width; empty when none.
    QString AnchorAt(const QString& Text, int Width, const QPoint& Pos, const QFont& Font) const;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

protected:
    bool editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                     const QModelIndex& Index) override;

private:
    // The laid-out document of a cell text; the images are its resources.
    void Layout(QTextDocument& Document, const QString& Text, int Width, const QFont& Font) const;

    const TImageList* FImages;
};
