// The window "Druckansicht": the pages of a printout as they will print,
// painted by the caller's routine, with the commands of a viewer: print,
// save as PDF, page forward and back with the page number "n von m", and
// zoom; "Schliessen" closes it.
#pragma once

#include "base/forms/FMinMax.h"

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QSpinBox;
class QToolBar;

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
    // The page shown (from 1); 0 without pages.
    int32_t CurrentPage() const;
    void SetCurrentPage(int32_t Page);

    // "Drucken..." and "Als PDF speichern...": what the print manager does
    // with the pages shown; the commands are disabled while unset.
    void SetOnPrint(std::function<void()> Handler);
    void SetOnSavePdf(std::function<void()> Handler);

    QPrintPreviewWidget* PreviewWidget = nullptr;
    QToolBar* ToolBar = nullptr;
    QAction* ActionPrint = nullptr;
    QAction* ActionSavePdf = nullptr;
    QAction* ActionFirstPage = nullptr;
    QAction* ActionPriorPage = nullptr;
    QAction* ActionNextPage = nullptr;
    QAction* ActionLastPage = nullptr;
    QAction* ActionZoomIn = nullptr;
    QAction* ActionZoomOut = nullptr;
    QAction* ActionFitWidth = nullptr;
    QAction* ActionFitPage = nullptr;
    // The page shown, and "von" with the page count behind it.
    QSpinBox* EditPage = nullptr;
    QLabel* LabelPageCount = nullptr;
    // "Schliessen" is also the cancel button: Escape closes with OK.
    QPushButton* ButtonOK = nullptr;
    void reject() override { accept(); }

private:
    void PaintRequested(QPrinter* Printer);
    // The page controls after a change of page, page count or commands.
    void RefreshControls();

    std::unique_ptr<QPrinter> FPrinter;
    int32_t FPageCount = 0;
    TPaintPage FPaint;
    std::function<void()> FOnPrint;
    std::function<void()> FOnSavePdf;
};
