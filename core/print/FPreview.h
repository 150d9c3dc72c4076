// The window "Druckansicht": the pages of a printout as they will print,
// one below the other, painted by the caller's routine; "Schliessen" closes it.
#pragma once

#include "base/forms/FMinMax.h"

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

class TFormPreview : public TFormMinMax {
    Q_OBJECT

public:
    // Paints page PageIndex (from 0) on Canvas, a painter on the preview's printer.
    using TPaintPage = std::function<void(QPainter& Canvas, int32_t PageIndex)>;

    explicit TFormPreview(QWidget* AOwner = nullptr);
    ~TFormPreview() override;

    // The printer whose page layout the preview shows; its painter starts at
    // the paper's top-left corner.
    QPrinter& Printer() { return *FPrinter; }
    // Shows Count pages painted by Paint; a page that Paint leaves blank stays blank.
    void SetPages(int32_t Count, TPaintPage Paint);
    int32_t PageCount() const { return FPageCount; }
    // Lays the pages out again (after the printer's layout changed).
    void UpdatePreview();

    QPrintPreviewWidget* PreviewWidget = nullptr;
    // "Schliessen" is also the cancel button: Escape closes with OK.
    QPushButton* ButtonOK = nullptr;
    void reject() override { accept(); }

private:
    void PaintRequested(QPrinter* Printer);

    std::unique_ptr<QPrinter> FPrinter;
    int32_t FPageCount = 0;
    TPaintPage FPaint;
};
