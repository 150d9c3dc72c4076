// What a composed printout is made of: print elements that each know a
// rectangle on the page in micrometres and draw themselves, pages of
// elements, and the list of bitmaps that elements borrow. A page paints onto
// any painter (printer, PDF, image) scaled by device units per micrometre.
#pragma once

#include "base/declarations/UsefulClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Extended.h"
#include "base/rtl/Types.h"
#include "core/print/Fluvon.Print.Decl.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;
class TCalcOutput;
class TNormPrintOptions;
class TSuperCalcModule;

// Base of all elements. Coordinates and the pen width are micrometres from
// the paper's top-left corner.
class TPrintElement {
public:
    explicit TPrintElement(TCalcOutput* AOwner = nullptr);
    virtual ~TPrintElement();
    TPrintElement(const TPrintElement&) = delete;
    TPrintElement& operator=(const TPrintElement&) = delete;

    // Draws the element; PaperRect is the paper on the canvas in device
    // units and Factor the device units per micrometre. The base sets pen
    // and brush and succeeds.
    virtual bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor);

    // The red, green or blue part of a colour, 0 to 1.
    static double RedOfCol(TColor Color);
    static double GreenOfCol(TColor Color);
    static double BlueOfCol(TColor Color);

    TCalcOutput* Owner() const { return FOwner; }

    TRect PaintRect;
    TColor PenColor = GraphicProc::clBlack;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int32_t PenWidth = 0;
    TColor BrushColor = GraphicProc::clWhite;

protected:
    // PaintRect in device units.
    TRect Scaled(Extended Factor) const;

private:
    TCalcOutput* FOwner;
};

// A picture file, stretched into the rectangle.
class TImageElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;

    QString FileName;
};

// A borrowed bitmap placed by Align; nothing without a bitmap.
class TBmpImageElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;
    // Where the bitmap lands inside Dest by Align, its aspect kept for
    // alTop, alLeft, alBottom and alRight.
    static TRect FitRect(const TRect& Dest, int32_t BitmapWidth, int32_t BitmapHeight,
                         TAlign Align);

    const QImage* Bitmap = nullptr;
    TAlign Align = alNone;
    // The resource the bitmap came from; empty for others.
    QString ResName;
};

class TEllipseElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;
};

// A filled rectangle with its outline, or with WantTransparent only a frame
// in the brush colour.
class TRectangleElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;

    bool WantTransparent = false;
};

// A line from the rectangle's top-left to its bottom-right corner.
class TLineElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;
};

// Plain text with formatting codes. With WordWrap a line too wide for the
// rectangle is shortened with "..." and the paint fails.
class TLabelElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    // The colour of the font.
    TColor FontColor = GraphicProc::clBlack;
    TAlignment Alignment = taLeftJustify;
    QString Text;
    bool WordWrap = false;

private:
    QFont FFont;
};

// Rich text (RTF), drawn character by character on one baseline per line.
class TRichElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    // The RTF.
    QByteArray MemoryStream;
    const QByteArray& RichString() const { return MemoryStream; }
    // The text as HTML: a paragraph tag by the opening alignment, font tags
    // with colour and size, bold, italic and underline tags, and a double
    // break at each line end.
    QString HtmlString() const;

private:
    QFont FFont;
};

// The characteristic graph of the module window that owns the document.
class TGraphicElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;

    TSuperCalcModule* SuperCalcModule = nullptr;
};

// One printable graph of the window, by its place in the options' printables.
class TOtherGraphicElement : public TPrintElement {
public:
    using TPrintElement::TPrintElement;
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor) override;

    int32_t Index = -1;
    TNormPrintOptions* Options = nullptr;
};

// One page: its elements, owned, painted in the order they were added.
class TPageElements {
public:
    TPageElements();
    ~TPageElements();
    TPageElements(const TPageElements&) = delete;
    TPageElements& operator=(const TPageElements&) = delete;

    // Takes the element.
    void AddElement(TPrintElement* Element);
    int32_t ElementCount() const { return int32_t(FElements.size()); }
    // nullptr for an index out of range.
    TPrintElement* Elements(int32_t Index) const;
    // Paints every element. False once a label holding a number had to be
    // shortened, so that the number printed is not a wrong one.
    bool Paint(QPainter& Canvas, const TRect& PaperRect, Extended Factor);

private:
    std::vector<std::unique_ptr<TPrintElement>> FElements;
};

// The bitmaps that elements borrow, kept until the next composer goes.
class TPrintFreeList {
public:
    // Keeps a copy of the image; the pointer stays valid until Clear.
    const QImage* Add(const QImage& Image);
    int32_t Count() const { return int32_t(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<QImage>> FItems;
};

namespace Fluvon::Print::Elements {

TPrintFreeList& PrintFreeList();
// Not empty, and digits only, but for a leading "+", "-", decimal or
// thousands separator of the current locale.
bool IsNumericText(const QString& Text);

} // namespace Fluvon::Print::Elements
