/*
 * Builds the surfaces for measuring a printout and keeps one shared set of them. The shared
 * instance has no parent widget, so it lives until FreeFormPrintHelper or a direct delete ends it;
 * before its creation and after its end the accessor gives nullptr.
 */
#include "core/print/FPrintHelper.h"

#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/AddDatasPanel.h"
#include "core/print/UPictureSaver.h"

#include <QPainter>
#include <QPointer>
#include <QTextDocument>

namespace {

QPointer<TFormPrintHelper>& Instance() {
    static QPointer<TFormPrintHelper> instance;
    return instance;
}

// Dots per metre of 96 dots per inch.
constexpr int cDotsPerMeter = 3780;

} // namespace

TFormPrintHelper::TFormPrintHelper(QWidget* AOwner)
    : QWidget(AOwner), FPaintBox(16, 16, QImage::Format_RGB32),
      FImage(std::make_unique<TPicture>()) {
    setObjectName(QStringLiteral("FormPrintHelper"));
    setWindowTitle(QStringLiteral("FormPrintHelper"));
    setAttribute(Qt::WA_DontShowOnScreen);
    // The density goes in before the painter opens, so that point sizes are measured at 96 dots
    // per inch from its start: 96 / 0.0254 = 3779.5, rounded to 3780.
    FPaintBox.setDotsPerMeterX(cDotsPerMeter);
    FPaintBox.setDotsPerMeterY(cDotsPerMeter);
    FPaintBox.fill(Qt::white);
    FCanvas = std::make_unique<QPainter>(&FPaintBox);
    FRichEdit = new QTextDocument(this);
    FRichEdit->setObjectName(QStringLiteral("RichEdit"));
    FRichEdit->setDefaultFont(RichEditFont());
    FRichEdit->setTextWidth(cRichEditWidth);
    FAddDatasPanel1 = new TAddDatasPanel(this);
    FAddDatasPanel1->setObjectName(QStringLiteral("AddDatasPanel1"));
    FAddDatasPanel1->SetDetailLevel(dlHigh);
}

TFormPrintHelper::~TFormPrintHelper() {
    // Ends the painter while its image still exists; FPaintBox is destroyed after this body.
    FCanvas->end();
}

QFont TFormPrintHelper::RichEditFont() {
    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace FPrintHelper {

TFormPrintHelper* FormPrintHelper() {
    return Instance().data();
}

bool CreateFormPrintHelper() {
    if (Instance()) return false;
    Instance() = new TFormPrintHelper();
    return true;
}

void FreeFormPrintHelper() {
    delete Instance().data();
    Instance() = nullptr;
}

} // namespace FPrintHelper
