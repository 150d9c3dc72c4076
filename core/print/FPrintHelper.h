// The hidden surfaces the page composer measures and lays out on: a canvas
// of 96 dots per inch, a picture holder, a rich-text surface 5000 pixels
// wide and an additional-data panel. The composer makes the one instance.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QPainter;
class QTextDocument;
class TAddDatasPanel;
class TPicture;

class TFormPrintHelper : public QWidget {
    Q_OBJECT

public:
    explicit TFormPrintHelper(QWidget* AOwner = nullptr);
    ~TFormPrintHelper() override;

    // The resolution the measuring canvas stands for.
    static constexpr int cPixelsPerInch = 96;
    static constexpr int cRichEditWidth = 5000;
    // "Segoe UI" 9 pt, drawn with the desktop's sans font where it is missing.
    static QFont RichEditFont();

    int PixelsPerInch() const { return cPixelsPerInch; }
    // The measuring canvas (PaintBox1), open while the helper lives.
    QPainter& Canvas() { return *FCanvas; }
    // The picture holder (Image): it takes the size of the picture it holds.
    TPicture& Image() { return *FImage; }
    // The rich-text surface (RichEdit).
    QTextDocument* RichEdit() const { return FRichEdit; }
    TAddDatasPanel* AddDatasPanel1() const { return FAddDatasPanel1; }

private:
    QImage FPaintBox;
    std::unique_ptr<QPainter> FCanvas;
    std::unique_ptr<TPicture> FImage;
    QTextDocument* FRichEdit = nullptr;
    TAddDatasPanel* FAddDatasPanel1 = nullptr;
};

namespace FPrintHelper {

// The instance; nullptr when none exists.
TFormPrintHelper* FormPrintHelper();
// Creates the instance unless one exists; true when this call created it,
// so that the caller frees it again.
bool CreateFormPrintHelper();
void FreeFormPrintHelper();

} // namespace FPrintHelper
