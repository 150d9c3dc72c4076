#include "core/print/FPreview.h"

#include "base/rtl/Translate.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFormPreview::TFormPreview(QWidget* AOwner)
    : TFormMinMax(AOwner), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("FormPreview"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Druckansicht")));
    setMinimumSize(369, 231);
    MinTrackSize()->SetPoint({547, 358});
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(800, 900);
    // Pages are laid out from the paper's corner, not from the printable area.
    FPrinter->setFullPage(true);

    PreviewWidget = new QPrintPreviewWidget(FPrinter.get(), this);
    PreviewWidget->setObjectName(QStringLiteral("PreviewWidget"));
    PreviewWidget->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(PreviewWidget, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* Printer) { PaintRequested(Printer); });
    // The usual zoom keys, as in any viewer.
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, PreviewWidget,
            [this] { PreviewWidget->zoomIn(); });
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, PreviewWidget,
            [this] { PreviewWidget->zoomOut(); });

    ButtonOK = new QPushButton(Rtl::Translate(QStringLiteral("Schliessen")), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    panel->addWidget(ButtonOK);

    auto* main = new QVBoxLayout(this);
    main->addWidget(PreviewWidget, 1);
    main->addLayout(panel);
}

TFormPreview::~TFormPreview() = default;

void TFormPreview::SetPages(int32_t Count, TPaintPage Paint) {
    FPageCount = std::max(0, Count);
    FPaint = std::move(Paint);
    UpdatePreview();
}

void TFormPreview::UpdatePreview() {
    PreviewWidget->updatePreview();
}

void TFormPreview::PaintRequested(QPrinter* Printer) {
    if (FPageCount == 0) return;
    QPainter painter(Printer);
    for (int32_t page = 0; page < FPageCount; ++page) {
        if (page > 0) Printer->newPage();
        if (FPaint) {
            painter.save();
            FPaint(painter, page);
            painter.restore();
        }
    }
}
