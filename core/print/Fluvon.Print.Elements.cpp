#include "core/print/Fluvon.Print.Elements.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/FormatSettings.h"
#include "base/text/StrFuncHtml.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/FPrintHelper.h"
#include "core/print/Fluvon.Print.RichText.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/FFluvon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

using namespace GraphicProc;

namespace {

// The paper outline of a shape filled inside [Left, Right) x [Top, Bottom)
// with its pen inside that box, as the printer's own shape routines draw.
QRectF OutlineBox(const TRect& R, qreal PenWidth) {
    const qreal w = std::max<qreal>(1, PenWidth);
    return QRectF(R.Left + w / 2, R.Top + w / 2, std::max<qreal>(0, R.Width() - w),
                  std::max<qreal>(0, R.Height() - w));
}

// A document of the helper's rich-text surface, or a private one without
// a helper.
class TRichSurface {
public:
    TRichSurface() {
        if (TFormPrintHelper* helper = FPrintHelper::FormPrintHelper()) {
            FDocument = helper->RichEdit();
        } else {
            FOwn = std::make_unique<QTextDocument>();
            FOwn->setDefaultFont(TFormPrintHelper::RichEditFont());
            FDocument = FOwn.get();
        }
    }
    QTextDocument& Document() { return *FDocument; }

private:
    std::unique_ptr<QTextDocument> FOwn;
    QTextDocument* FDocument = nullptr;
};

struct TCharStyle {
    QFont Font;
    QColor Color;
};

// Each character of code 32 and above of a line with its resolved font and colour.
std::vector<std::pair<QChar, TCharStyle>> LineCharacters(const QTextBlock& Block,
                                                         const QFont& Base) {
    std::vector<std::pair<QChar, TCharStyle>> chars;
    for (auto it = Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        const QTextCharFormat format = fragment.charFormat();
        TCharStyle style{format.font().resolve(Base),
                         format.hasProperty(QTextFormat::ForegroundBrush)
                             ? format.foreground().color()
                             : QColor(Qt::black)};
        for (const QChar ch : fragment.text())
            if (ch.unicode() >= 32 && ch != QChar::LineSeparator && ch != QChar::ParagraphSeparator)
                chars.emplace_back(ch, style);
    }
    return chars;
}

int LineHeightOf(const QFont& Font, const QPaintDevice* Device) {
    return int(std::lround(1.2 * QFontMetricsF(Font, Device).height()));
}

// Where a graph prints: its box and the paper on the canvas, and the width
// of the printer's page as the printer reports it.
TFQPrintableMeta PrintableMeta(QPainter& Canvas, const TRect& Box, const TRect& PaperRect) {
    TFQPrintableMeta meta;
    meta.Rect = Box;
    meta.Canvas = &Canvas;
    meta.PageWidth = PaperRect.Width();
    meta.RealPageWidthMm =
        int32_t(std::lround(MiscFunc::Printer().pageRect(QPrinter::Millimeter).width()));
    return meta;
}

Qt::Alignment OpeningAlignment(const QTextDocument& Document) {
    return Document.begin().isValid() ? Document.begin().blockFormat().alignment() : Qt::AlignLeft;
}

} // namespace

// ---------------------------------------------------------------------------

TPrintElement::TPrintElement(TCalcOutput* AOwner) : FOwner(AOwner) {}

TPrintElement::~TPrintElement() = default;

bool TPrintElement::Paint(QPainter& Canvas, const TRect& /*PaperRect*/, Extended Factor) {
    QPen pen(ToQColor(PenColor));
    pen.setStyle(PenStyle);
    pen.setWidth(int(std::lround(Factor * PenWidth)));
    Canvas.setPen(pen);
    Canvas.setBrush(ToQColor(BrushColor));
    return true;
}

double TPrintElement::RedOfCol(TColor Color) {
    return GraphicProc::GetRValue(Color) / 255.0;
}

double TPrintElement::GreenOfCol(TColor Color) {
    return GraphicProc::GetGValue(Color) / 255.0;
}

double TPrintElement::BlueOfCol(TColor Color) {
    return GraphicProc::GetBValue(Color) / 255.0;
}

TRect TPrintElement::Scaled(Extended Factor) const {
    return MathUtil::MultiplyRect(PaintRect, Factor);
}

bool TImageElement::Paint(QPainter& Canvas, const TRect& /*PaperRect*/, Extended Factor) {
    const QImage image(FileName);
    if (!image.isNull()) Canvas.drawImage(Scaled(Factor).ToQRect(), image);
    return true;
}

TRect TBmpImageElement::FitRect(const TRect& Dest, int32_t BitmapWidth, int32_t BitmapHeight,
                                TAlign Align) {
    TRect d = Dest;
    // A bitmap one pixel wide or high keeps a finite aspect.
    const double r = double(std::max(1, BitmapWidth - 1)) / std::max(1, BitmapHeight - 1);
    const double height = d.Bottom - d.Top;
    const double width = d.Right - d.Left;
    const bool wider = height > 0 ? width / height > r : width > 0;
    switch (Align) {
    case alTop:
    case alLeft:
        if (wider)
            d.Right = int(std::lround(d.Left + height * r));
        else
            d.Bottom = int(std::lround(d.Top + width / r));
        break;
    case alBottom:
        if (wider)
            d.Right = int(std::lround(d.Left + height * r));
        else
            d.Top = int(std::lround(d.Bottom - width / r));
        break;
    case alRight:
        if (wider)
            d.Left = int(std::lround(d.Right - height * r));
        else
            d.Bottom = int(std::lround(d.Top + width / r));
        break;
    default:
        break;
    }
    return d;
}

bool TBmpImageElement::Paint(QPainter& Canvas, const TRect& /*PaperRect*/, Extended Factor) {
    if (!Bitmap || Bitmap->isNull()) return true;
    const TRect d = FitRect(Scaled(Factor), Bitmap->width(), Bitmap->height(), Align);
    const QRect source(0, 0, std::max(1, Bitmap->width() - 1), std::max(1, Bitmap->height() - 1));
    Canvas.drawImage(d.ToQRect(), *Bitmap, source);
    return true;
}

bool TEllipseElement::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    const bool result = TPrintElement::Paint(Canvas, PaperRect, Factor);
    Canvas.drawEllipse(OutlineBox(Scaled(Factor), Canvas.pen().widthF()));
    return result;
}

bool TRectangleElement::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    const bool result = TPrintElement::Paint(Canvas, PaperRect, Factor);
    const TRect r = Scaled(Factor);
    Canvas.save();
    if (WantTransparent) {
        // A frame one device pixel wide in the brush colour, nothing inside.
        Canvas.setPen(QPen(ToQColor(BrushColor), 0));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(OutlineBox(r, 1));
    } else {
        Canvas.fillRect(r.ToQRect(), Canvas.brush());
        Canvas.setBrush(Qt::NoBrush);
        if (Canvas.pen().style() != Qt::NoPen)
            Canvas.drawRect(OutlineBox(r, Canvas.pen().widthF()));
    }
    Canvas.restore();
    return result;
}

bool TLineElement::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    const bool result = TPrintElement::Paint(Canvas, PaperRect, Factor);
    const TRect r = Scaled(Factor);
    Canvas.drawLine(r.Left, r.Top, r.Right, r.Bottom);
    return result;
}

bool TLabelElement::Paint(QPainter& Canvas, const TRect& /*PaperRect*/, Extended Factor) {
    // The font keeps its point size: the device maps points itself.
    Canvas.setFont(FFont);
    Canvas.setPen(ToQColor(FontColor));
    return GraphicProc::DrawFormatText(Text, Canvas, Scaled(Factor), false, Alignment, WordWrap);
}

bool TRichElement::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    const bool result = TPrintElement::Paint(Canvas, PaperRect, Factor);
    TRichSurface surface;
    QTextDocument& document = surface.Document();
    const QFont base = document.defaultFont();
    Fluvon::Print::RichText::LoadRtf(document, MemoryStream);
    const TRect r = Scaled(Factor);
    const QPaintDevice* device = Canvas.device();
    const Qt::Alignment align = OpeningAlignment(document);
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    QFont current = base;
    int y = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto chars = LineCharacters(block, base);
        qreal width = 0;
        qreal ascent = 0;
        for (const auto& [ch, style] : chars) {
            const QFontMetricsF fm(style.Font, device);
            width += fm.horizontalAdvance(ch);
            ascent = std::max(ascent, fm.ascent());
        }
        qreal offset = 0;
        if (align & Qt::AlignRight)
            offset = r.Width() - width;
        else if (align & Qt::AlignHCenter)
            offset = (r.Width() - width) / 2;
        int lineHeight = chars.empty() ? LineHeightOf(current, device) : 0;
        for (const auto& [ch, style] : chars) {
            const QFontMetricsF fm(style.Font, device);
            Canvas.setFont(style.Font);
            Canvas.setPen(style.Color);
            // All characters of the line share one baseline.
            Canvas.drawText(QPointF(r.Left + offset, r.Top + y + ascent), QString(ch));
            offset += fm.horizontalAdvance(ch);
            lineHeight = std::max(lineHeight, LineHeightOf(style.Font, device));
            current = style.Font;
        }
        y += lineHeight;
    }
    Canvas.restore();
    document.clear();
    return result;
}

QString TRichElement::HtmlString() const {
    TRichSurface surface;
    QTextDocument& document = surface.Document();
    const QFont base = document.defaultFont();
    Fluvon::Print::RichText::LoadRtf(document, MemoryStream);
    const Qt::Alignment align = OpeningAlignment(document);
    QString html = (align & Qt::AlignRight)     ? QStringLiteral("<p align=\"right\">")
                   : (align & Qt::AlignHCenter) ? QStringLiteral("<p align=\"center\">")
                                                : QStringLiteral("<p>");
    bool fontOpen = false;
    QString pending;
    int remembered = 0;
    QString family;
    QColor color;
    qreal size = 0;
    const auto styleOf = [](const QFont& F) {
        return (F.bold() ? 1 : 0) | (F.italic() ? 2 : 0) | (F.underline() ? 4 : 0);
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool lineStart = true;
        for (const auto& [ch, style] : LineCharacters(block, base)) {
            const QFont& f = style.Font;
            if (lineStart || f.family() != family || style.Color != color ||
                f.pointSizeF() != size) {
                if (fontOpen) html += pending + QStringLiteral("</font>");
                pending.clear();
                html += QStringLiteral("<font color=\"%1\" size=\"%2pt\">")
                            .arg(StrFunc::ColorToHtml(FromQColor(style.Color)))
                            .arg(f.pointSizeF());
                fontOpen = true;
                remembered = 0;
                family = f.family();
                color = style.Color;
                size = f.pointSizeF();
                lineStart = false;
            }
            if (const int s = styleOf(f); s != remembered) {
                html += pending;
                if (s & 1) html += QStringLiteral("<b>");
                if (s & 2) html += QStringLiteral("<i>");
                if (s & 4) html += QStringLiteral("<u>");
                pending = QString(s & 4 ? QStringLiteral("</u>") : QString()) +
                          (s & 2 ? QStringLiteral("</i>") : QString()) +
                          (s & 1 ? QStringLiteral("</b>") : QString());
                remembered = s;
            }
            html += ch;
        }
        html += pending;
        pending.clear();
        remembered = 0;
        if (fontOpen) html += QStringLiteral("</font>");
        fontOpen = false;
        html += QStringLiteral("<font size=\"3pt\"><br><br></font>");
    }
    document.clear();
    return html;
}

bool TGraphicElement::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    const bool result = TPrintElement::Paint(Canvas, PaperRect, Factor);
    auto* window =
        SuperCalcModule ? qobject_cast<TFormFluvonMain*>(SuperCalcModule->parent()) : nullptr;
    if (window && window->GetQueryPrintGraphics()) {
        TFQPrintableMeta meta = PrintableMeta(Canvas, Scaled(Factor), PaperRect);
        window->PrintGraphics(&meta);
    }
    return result;
}

bool TOtherGraphicElement::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    TPrintableList* list = Options ? Options->Printables() : nullptr;
    TPrintable* item = list ? list->Items(Index) : nullptr;
    if (item && list->Checked(Index)) {
        if (IFQPrintable* printable = item->PrintableIntf()) {
            TFQPrintableMeta meta = PrintableMeta(Canvas, Scaled(Factor), PaperRect);
            printable->PrintRect(meta);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------

TPageElements::TPageElements() = default;

TPageElements::~TPageElements() = default;

void TPageElements::AddElement(TPrintElement* Element) {
    if (Element) FElements.emplace_back(Element);
}

TPrintElement* TPageElements::Elements(int32_t Index) const {
    return Index >= 0 && Index < ElementCount() ? FElements[size_t(Index)].get() : nullptr;
}

bool TPageElements::Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) {
    bool result = true;
    for (const auto& element : FElements) {
        if (element->Paint(Canvas, PaperRect, Factor)) continue;
        // A shortened word still reads right; a shortened number does not,
        // and no later element makes the page good again.
        const auto* label = dynamic_cast<const TLabelElement*>(element.get());
        if (label && Fluvon::Print::Elements::IsNumericText(label->Text)) result = false;
    }
    return result;
}

const QImage* TPrintFreeList::Add(const QImage& Image) {
    FItems.push_back(std::make_unique<QImage>(Image));
    return FItems.back().get();
}

namespace Fluvon::Print::Elements {

TPrintFreeList& PrintFreeList() {
    static TPrintFreeList list;
    return list;
}

bool IsNumericText(const QString& Text) {
    if (Text.isEmpty()) return false;
    const TFormatSettings& settings = Rtl::FormatSettings();
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c >= u'0' && c <= u'9') continue;
        if (i == 0 && (c == u'+' || c == u'-' || c == settings.DecimalSeparator ||
                       c == settings.ThousandSeparator))
            continue;
        return false;
    }
    return true;
}

} // namespace Fluvon::Print::Elements
