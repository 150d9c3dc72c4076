// Drawing the active sheet of a workbook into a PDF file: its used cells as
// a grid on its paper and orientation, page after page down, then across.
#include "core/export/Fluvon.Export.Workbook.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {

// Codes without a case here, including 0 for a sheet that names no paper, print on A4.
QPageSize PageSizeOf(int32_t APaper) {
    switch (APaper) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 5:
        return QPageSize(QPageSize::Legal);
    case 8:
        return QPageSize(QPageSize::A3);
    case 11:
        return QPageSize(QPageSize::A5);
    default:
        return QPageSize(QPageSize::A4);
    }
}

// The sentinel must be tested before the channels are split: cNoColor masks to 255 in each of them
// and would come out as white instead of ADefault. 0xFF8000 gives red 255, green 128, blue 0.
QColor ToColor(uint32_t AColor, const QColor& ADefault) {
    if (AColor == cNoColor) return ADefault;
    return QColor(int((AColor >> 16) & 0xFF), int((AColor >> 8) & 0xFF), int(AColor & 0xFF));
}

// Column width in points from characters as a program shows them.
double ColumnPoints(double AWidth) {
    // A width of zero or below takes no space on the page, so the five pixels of padding are not
    // added to it.
    if (AWidth <= 0) return 0;
    // Widths from one character up count 7 pixels a character plus 5 of padding; below one they
    // scale by 12, so both branches meet at 12 pixels for width 1. Example: 8.43 * 7 + 0.5
    // truncates to 59, plus 5 is 64 pixels, which is 48 points at 0.75 points a pixel.
    const double pixels =
        AWidth < 1 ? std::trunc(AWidth * 12 + 0.5) : std::trunc(AWidth * 7 + 0.5) + 5;
    return pixels * 0.75;
}

// Bands of indexes that fit into ALength each; an item longer than the page
// stands alone in its band.
std::vector<std::pair<size_t, size_t>> Bands(const std::vector<double>& ASizes, double ALength) {
    // Each pair is half open, first index included and second excluded. Sizes 300, 300, 300 in a
    // length of 700 give (0, 2) and (2, 3).
    std::vector<std::pair<size_t, size_t>> bands;
    size_t start = 0;
    double used = 0;
    for (size_t i = 0; i < ASizes.size(); ++i) {
        // The test i > start keeps an item that is longer than the page from closing a band that
        // holds nothing yet.
        if (i > start && used + ASizes[i] > ALength) {
            bands.emplace_back(start, i);
            start = i;
            used = 0;
        }
        used += ASizes[i];
    }
    // No sizes at all still give the one band (0, 0), so an empty sheet comes out as one blank
    // page and the page loops need no special case.
    if (start < ASizes.size() || bands.empty()) bands.emplace_back(start, ASizes.size());
    return bands;
}

// Numbers in the plain fixed and percent formats ("0", "0.00", "0.0%", and
// the built-in ones of that kind) as the format shows them; others in their
// shortest form.
QString NumberText(double AValue, const TCellFormat& AFormat) {
    QString code = AFormat.NumFormat;
    // These built-in ids carry their meaning in the number, so their code replaces whatever
    // NumFormat holds; other ids are judged by NumFormat.
    switch (AFormat.NumFormatId) {
    case 1:
        code = QStringLiteral("0");
        break;
    case 2:
        code = QStringLiteral("0.00");
        break;
    case 9:
        code = QStringLiteral("0%");
        break;
    case 10:
        code = QStringLiteral("0.00%");
        break;
    default:
        break;
    }
    static const QRegularExpression cFixed(QStringLiteral("^0(\\.(0+))?(%?)$"));
    const QRegularExpressionMatch match = cFixed.match(code);
    // A code with grouping, colours or sections does not match and falls back to up to 15
    // significant digits.
    if (!match.hasMatch()) return QString::number(AValue, 'g', 15);
    const bool percent = !match.captured(3).isEmpty();
    // The count of zeros after the point is the number of decimals, none when that group is
    // missing. 0.125 in "0.0%" becomes 12.5 and prints as "12.5%".
    return QString::number(percent ? AValue * 100 : AValue, 'f', int(match.captured(2).size())) +
           (percent ? QStringLiteral("%") : QString());
}

} // namespace

namespace Fluvon::Export::Workbook {

// A formula needs no case of its own, because Kind, Number and Text already hold its last result.
QString CellDisplayText(const TCellValue& AValue, const TCellFormat& AFormat) {
    switch (AValue.Kind) {
    case TCellValue::ckNumber:
        return NumberText(AValue.Number, AFormat);
    case TCellValue::ckBoolean:
        return AValue.Number != 0 ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    default:
        return AValue.Text;
    }
}

} // namespace Fluvon::Export::Workbook

void TWorkbook::ExportActiveSheetAsPdf(const QString& AFileName) const {
    const TWorksheet& sheet = Active();
    const TWorkbook& book = *this;
    // Everything is drawn into the temporary file; an exception thrown in here makes
    // WriteReplacing drop it and leave AFileName untouched.
    Fluvon::Export::Workbook::WriteReplacing(AFileName, [&](const QString& ATemp) {
        QPdfWriter pdf(ATemp);
        const TPageSetup& setup = sheet.PageSetup;
        pdf.setResolution(600);
        pdf.setTitle(sheet.Name);
        // Page margins are kept in inches and the layout is set up in points: 0.7 becomes 50.4.
        const QMarginsF margins(setup.Left * 72, setup.Top * 72, setup.Right * 72,
                                setup.Bottom * 72);
        pdf.setPageLayout(
            QPageLayout(PageSizeOf(setup.PaperSize),
                        setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                        QPageLayout::Point));
        // Declared after pdf, so that it is destroyed first, also when an exception leaves the
        // block; a painter must not outlive its device.
        QPainter painter;
        if (!painter.begin(&pdf))
            throw EExcelFile(
                QStringLiteral("Die PDF-Datei %1 kann nicht angelegt werden.").arg(AFileName));
        // Lengths below are points; the device has 600 units per inch.
        const double k = pdf.resolution() / 72.0;
        // The page less its margins, which is the space the bands have to fill.
        const QRectF paint = pdf.pageLayout().paintRect(QPageLayout::Point);

        // rows and heights run in parallel, as do cols and widths. Hidden ones are left out, so
        // from here on an index is a position among the visible ones and rows[i] or cols[i] gives
        // the sheet's own number.
        std::vector<int32_t> rows, cols;
        std::vector<double> heights, widths;
        for (int32_t r = 1; r <= sheet.RowCount(); ++r)
            if (!sheet.IsRowHidden(r)) {
                rows.push_back(r);
                heights.push_back(sheet.RowHeight(r));
            }
        for (int32_t c = 1; c <= sheet.ColCount(); ++c)
            if (!sheet.IsColHidden(c)) {
                cols.push_back(c);
                widths.push_back(ColumnPoints(sheet.ColWidth(c)));
            }
        const auto rowBands = Bands(heights, paint.height());
        const auto colBands = Bands(widths, paint.width());
        bool first = true;
        for (const auto& [c0, c1] : colBands) {
            for (const auto& [r0, r1] : rowBands) {
                // The writer starts with a page already open, so a new one is needed only from the
                // second on.
                if (!first) pdf.newPage();
                first = false;
                // Left and top edge of every row and column of the page.
                std::vector<double> x{0}, y{0};
                for (size_t i = c0; i < c1; ++i)
                    x.push_back(x.back() + widths[i]);
                for (size_t i = r0; i < r1; ++i)
                    y.push_back(y.back() + heights[i]);
                // re and ce are exclusive ends. x and y hold one edge more than the page has
                // columns and rows, so an end equal to c1 or r1 is still a valid edge.
                const auto cellRect = [&](size_t ri, size_t ci, size_t re, size_t ce) {
                    return QRectF(x[ci - c0] * k, y[ri - r0] * k, (x[ce - c0] - x[ci - c0]) * k,
                                  (y[re - r0] - y[ri - r0]) * k);
                };
                for (size_t ri = r0; ri < r1; ++ri) {
                    for (size_t ci = c0; ci < c1; ++ci) {
                        const int32_t r = rows[ri], c = cols[ci];
                        size_t re = ri + 1, ce = ci + 1;
                        if (const TCellRange* m = sheet.MergedAt(r, c)) {
                            // Covered cells are drawn with the range's first cell.
                            if (m->Top != r || m->Left != c) {
                                const bool firstOnPage = (ri == r0 && rows[ri] > m->Top) ||
                                                         (ci == c0 && cols[ci] > m->Left);
                                if (!firstOnPage) continue;
                            }
                            // Stops at the band's end, so a range never reaches beyond its page.
                            // Hidden rows are not in rows: a range over rows 2 to 5 with row 3
                            // hidden spans three entries.
                            while (re < r1 && rows[re] <= m->Bottom)
                                ++re;
                            while (ce < c1 && cols[ce] <= m->Right)
                                ++ce;
                        }
                        const TWbCell* cell = sheet.Cell(r, c);
                        // Looked up by position, not through cell, since a place without a cell
                        // can still take a format from its row or column.
                        const TCellFormat& f = book.Format(sheet.GetCellFormat(r, c));
                        const QRectF rect = cellRect(ri, ci, re, ce);
                        if (f.Pattern == 1 && f.FgColor != cNoColor)
                            painter.fillRect(rect, ToColor(f.FgColor, Qt::white));
                        const auto line = [&](const TWbBorder& B, QPointF A, QPointF Z) {
                            if (B.Style == 0) return;
                            QPen pen(ToColor(B.Color, Qt::black));
                            // Medium (2) and thick (5) lines are 1.5 points wide, all others 0.5;
                            // dashed and dotted styles are drawn solid.
                            pen.setWidthF((B.Style == 2 || B.Style == 5 ? 1.5 : 0.5) * k);
                            painter.setPen(pen);
                            painter.drawLine(A, Z);
                        };
                        line(f.Left, rect.topLeft(), rect.bottomLeft());
                        line(f.Right, rect.topRight(), rect.bottomRight());
                        line(f.Top, rect.topLeft(), rect.topRight());
                        line(f.Bottom, rect.bottomLeft(), rect.bottomRight());
                        // Comes after fill and borders, so that formatted places without a cell
                        // still show them.
                        if (!cell) continue;
                        const QString text =
                            Fluvon::Export::Workbook::CellDisplayText(cell->Value, f);
                        if (text.isEmpty()) continue;
                        QFont font(f.Font.Name);
                        // Not multiplied by k: a font size in points is resolved against the
                        // device's resolution by Qt itself.
                        font.setPointSizeF(f.Font.Size > 0 ? f.Font.Size : 11);
                        font.setBold(f.Font.Bold);
                        font.setItalic(f.Font.Italic);
                        font.setUnderline(f.Font.Underline != 0);
                        font.setStrikeOut(f.Font.Strike);
                        painter.setFont(font);
                        painter.setPen(ToColor(f.Font.Color, Qt::black));
                        int flags = Qt::TextSingleLine;
                        const bool number = cell->Value.Kind == TCellValue::ckNumber;
                        switch (f.HAlign) {
                        case 2:
                        case 6:
                            flags |= Qt::AlignHCenter;
                            break;
                        case 3:
                            flags |= Qt::AlignRight;
                            break;
                        // General alignment puts numbers, numeric formula results included, to the
                        // right and everything else to the left.
                        case 0:
                            flags |= number ? Qt::AlignRight : Qt::AlignLeft;
                            break;
                        default:
                            flags |= Qt::AlignLeft;
                        }
                        flags |= f.VAlign == 1   ? Qt::AlignTop
                                 : f.VAlign == 2 ? Qt::AlignVCenter
                                                 : Qt::AlignBottom;
                        // The single-line flag has to go, as it would turn line breaks into spaces
                        // and keep the text on one line.
                        if (f.Wrap) flags = (flags & ~Qt::TextSingleLine) | Qt::TextWordWrap;
                        // Without the save and restore, the clip of this cell would stay in force
                        // and cut off the cells drawn after it.
                        painter.save();
                        painter.setClipRect(rect);
                        // Two points of space are kept on the left and right, while the clip still
                        // runs along the cell's full edges.
                        painter.drawText(rect.adjusted(2 * k, 0, -2 * k, 0), flags, text);
                        painter.restore();
                    }
                }
            }
        }
        // Ended explicitly, because the destructor could not report a failure, and the file must
        // be complete before WriteReplacing renames it.
        if (!painter.end())
            throw EExcelFile(
                QStringLiteral("Die PDF-Datei %1 kann nicht geschrieben werden.").arg(AFileName));
    });
}
