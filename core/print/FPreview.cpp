/*
 * Shows a document page by page in a preview window with commands for printing, saving as PDF,
 * paging and zooming. The caller hands over a page count and a paint callback through SetPages;
 * the preview widget then asks for the pages and PaintRequested calls the callback once for each.
 * Printing and PDF saving are left to handlers the caller sets. Each change of page, zoom, handler
 * or page count ends in RefreshControls, which derives the state of the bar from FPageCount and
 * the preview widget.
 */
#include "core/print/FPreview.h"

#include "base/rtl/Translate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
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
    // Changes that start in the widget itself arrive here, so that the buttons and the page number
    // follow them too.
    connect(PreviewWidget, &QPrintPreviewWidget::previewChanged, this,
            [this] { RefreshControls(); });

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar->setFocusPolicy(Qt::NoFocus);
    QStyle* look = style();
    // Makes an action with its button. Run is called on each trigger; the tooltip is the caption
    // without its dots, and an empty Key leaves the action without a shortcut.
    const auto action = [this](const char* Name, const char* Caption, const QIcon& Icon,
                               const QKeySequence& Key, auto Run) {
        auto* a = new QAction(Icon, Rtl::Translate(QString::fromLatin1(Caption)), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setToolTip(a->text().remove(QStringLiteral("...")));
        if (!Key.isEmpty()) a->setShortcut(Key);
        connect(a, &QAction::triggered, this, Run);
        ToolBar->addAction(a);
        return a;
    };
    ActionPrint = action("ActionPrint", "Drucken...", QIcon::fromTheme(QStringLiteral("document-print")),
                         QKeySequence::Print, [this] {
                             // The handler is looked up at the click, not here, so it can be set
                             // or replaced after construction.
                             if (FOnPrint) FOnPrint();
                         });
    ActionSavePdf = action("ActionSavePdf", "Als PDF speichern...",
                           look->standardIcon(QStyle::SP_DialogSaveButton), QKeySequence::Save,
                           [this] {
                               if (FOnSavePdf) FOnSavePdf();
                           });
    ToolBar->addSeparator();
    // Target works out the page at the moment of the click, from the page then shown. It may step
    // outside the document, as SetCurrentPage clamps the result: on page 1 the prior page would be
    // 0 and becomes 1.
    const auto page = [this](const char* Name, const char* Caption, QStyle::StandardPixmap Icon,
                             const QKeySequence& Key, auto Target) {
        QAction* a = new QAction(style()->standardIcon(Icon),
                                 Rtl::Translate(QString::fromLatin1(Caption)), this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        connect(a, &QAction::triggered, this, [this, Target] { SetCurrentPage(Target(*this)); });
        ToolBar->addAction(a);
        // The page buttons show their icons; the page number says where one is.
        if (QWidget* button = ToolBar->widgetForAction(a))
            if (auto* tool = qobject_cast<QToolButton*>(button))
                tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return a;
    };
    ActionFirstPage = page("ActionFirstPage", "Erste Seite", QStyle::SP_MediaSkipBackward,
                           QKeySequence(Qt::CTRL | Qt::Key_Home),
                           [](const TFormPreview&) { return 1; });
    ActionPriorPage = page("ActionPriorPage", "Vorherige Seite", QStyle::SP_MediaSeekBackward,
                           QKeySequence(Qt::Key_PageUp),
                           [](const TFormPreview& F) { return F.CurrentPage() - 1; });
    auto* pageLabel = new QLabel(Rtl::Translate(QStringLiteral("Seite")) + u' ', ToolBar);
    pageLabel->setObjectName(QStringLiteral("LabelPage"));
    ToolBar->addWidget(pageLabel);
    EditPage = new QSpinBox(ToolBar);
    EditPage->setObjectName(QStringLiteral("EditPage"));
    EditPage->setAlignment(Qt::AlignRight);
    // The value changes only when the entry is finished; otherwise typing 12 would go to page 1
    // first.
    EditPage->setKeyboardTracking(false);
    pageLabel->setBuddy(EditPage);
    connect(EditPage, &QSpinBox::valueChanged, this, [this](int Value) { SetCurrentPage(Value); });
    ToolBar->addWidget(EditPage);
    LabelPageCount = new QLabel(ToolBar);
    LabelPageCount->setObjectName(QStringLiteral("LabelPageCount"));
    ToolBar->addWidget(LabelPageCount);
    ActionNextPage = page("ActionNextPage", "Naechste Seite", QStyle::SP_MediaSeekForward,
                          QKeySequence(Qt::Key_PageDown),
                          [](const TFormPreview& F) { return F.CurrentPage() + 1; });
    ActionLastPage = page("ActionLastPage", "Letzte Seite", QStyle::SP_MediaSkipForward,
                          QKeySequence(Qt::CTRL | Qt::Key_End),
                          [](const TFormPreview& F) { return F.PageCount(); });
    ToolBar->addSeparator();
    ActionZoomOut = action("ActionZoomOut", "Verkleinern",
                           QIcon::fromTheme(QStringLiteral("zoom-out")), QKeySequence::ZoomOut,
                           [this] {
                               // Zooming by hand leaves the fit modes, so the refresh has to take
                               // the check mark off the fit buttons.
                               PreviewWidget->zoomOut();
                               RefreshControls();
                           });
    ActionZoomIn = action("ActionZoomIn", "Vergroessern",
                          QIcon::fromTheme(QStringLiteral("zoom-in")), QKeySequence::ZoomIn,
                          [this] {
                              PreviewWidget->zoomIn();
                              RefreshControls();
                          });
    ActionFitWidth = action("ActionFitWidth", "Seitenbreite", QIcon(), QKeySequence(), [this] {
        PreviewWidget->fitToWidth();
        RefreshControls();
    });
    ActionFitPage = action("ActionFitPage", "Ganze Seite", QIcon(), QKeySequence(), [this] {
        PreviewWidget->fitInView();
        RefreshControls();
    });
    // A click toggles the check mark by itself; the RefreshControls call in the handler then sets
    // it from the zoom mode, so a second click on the active mode leaves it checked.
    for (QAction* a : {ActionFitWidth, ActionFitPage})
        a->setCheckable(true);

    ButtonOK = new QPushButton(Rtl::Translate(QStringLiteral("Schliessen")), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    panel->addWidget(ButtonOK);

    auto* main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(PreviewWidget, 1);
    main->addLayout(panel);
    // Comes after the whole bar is built, since it uses the actions, the page box and the count
    // label without null checks.
    RefreshControls();
    // Wide enough at first for every command of the bar.
    resize(std::max(width(), ToolBar->sizeHint().width() + main->contentsMargins().left() +
                                 main->contentsMargins().right()),
           height());
}

TFormPreview::~TFormPreview() = default;

void TFormPreview::SetPages(int32_t Count, TPaintPage Paint) {
    // A negative count is treated as an empty document. Count and callback are both stored before
    // the update, because PaintRequested reads them when the widget asks for the pages.
    FPageCount = std::max(0, Count);
    FPaint = std::move(Paint);
    UpdatePreview();
}

void TFormPreview::UpdatePreview() {
    PreviewWidget->updatePreview();
    RefreshControls();
}

// Numbers pages from 1; 0 means there are none. The zero test must come first, as std::clamp needs
// a lower bound not above the upper one. If the widget still reports page 5 and only 3 pages are
// left, the result is 3.
int32_t TFormPreview::CurrentPage() const {
    return FPageCount == 0 ? 0 : std::clamp(PreviewWidget->currentPage(), 1, FPageCount);
}

// Accepts any number and goes to the nearest existing page: with 10 pages, 0 leads to 1 and 11 to
// 10. Without pages it does nothing.
void TFormPreview::SetCurrentPage(int32_t Page) {
    if (FPageCount == 0) return;
    PreviewWidget->setCurrentPage(std::clamp(Page, 1, FPageCount));
    RefreshControls();
}

void TFormPreview::SetOnPrint(std::function<void()> Handler) {
    FOnPrint = std::move(Handler);
    RefreshControls();
}

void TFormPreview::SetOnSavePdf(std::function<void()> Handler) {
    FOnSavePdf = std::move(Handler);
    RefreshControls();
}

// With no pages, page and FPageCount are both 0, so each of the four paging comparisons fails and
// their actions are disabled.
void TFormPreview::RefreshControls() {
    const int32_t page = CurrentPage();
    ActionPrint->setEnabled(FOnPrint && FPageCount > 0);
    ActionSavePdf->setEnabled(FOnSavePdf && FPageCount > 0);
    ActionFirstPage->setEnabled(page > 1);
    ActionPriorPage->setEnabled(page > 1);
    ActionNextPage->setEnabled(page < FPageCount);
    ActionLastPage->setEnabled(page < FPageCount);
    {
        // Setting the range or value would emit valueChanged and lead back through SetCurrentPage
        // into this method.
        const QSignalBlocker quiet(EditPage);
        // The range is set before the value, because the box limits a value to its current range:
        // page 7 would be cut to 3 while the old range still ended there.
        EditPage->setRange(FPageCount == 0 ? 0 : 1, FPageCount);
        EditPage->setValue(page);
        EditPage->setEnabled(FPageCount > 1);
    }
    // The number is put in after the translation, so a translated text can place it where its
    // language needs it.
    LabelPageCount->setText(u' ' + Rtl::Translate(QStringLiteral("von %d"))
                                       .replace(QStringLiteral("%d"), QString::number(FPageCount)) +
                            u' ');
    ActionFitWidth->setChecked(PreviewWidget->zoomMode() == QPrintPreviewWidget::FitToWidth);
    ActionFitPage->setChecked(PreviewWidget->zoomMode() == QPrintPreviewWidget::FitInView);
}

// The callback gets page indexes from 0, unlike the numbers shown in the bar. A new sheet is
// started only between pages: 3 pages make indexes 0, 1 and 2 with two newPage calls, and no blank
// sheet at either end.
void TFormPreview::PaintRequested(QPrinter* Printer) {
    if (FPageCount == 0) return;
    QPainter painter(Printer);
    for (int32_t page = 0; page < FPageCount; ++page) {
        if (page > 0) Printer->newPage();
        if (FPaint) {
            // Pen, font or transformation set for one page must not carry over to the next.
            painter.save();
            FPaint(painter, page);
            painter.restore();
        }
    }
}
