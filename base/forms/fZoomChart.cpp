/*
 * Shows a chart in a dialog that is either borderless over the whole work area or a sized tool
 * window. Enlarge and Shrink compute a size and pass it to ApplySize, which picks one of the two
 * states and sets the size actions to match; Maximize goes straight to the borderless one.
 * SetBorderStyle records the state, and the window flags follow at once while the window is
 * hidden, or else at the next show. The constructor reads the bars and the border style from the
 * registry, and done writes them back.
 */
#include "base/forms/fZoomChart.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/BasicDeclSwitches.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace uRegisterOptions;

namespace {

QAction* NewAction(QObject* Owner, const char* Name, const QString& Caption, const QString& Hint) {
    auto* action = new QAction(Caption, Owner);
    action->setObjectName(QString::fromLatin1(Name));
    action->setToolTip(Hint);
    action->setStatusTip(Hint);
    return action;
}

} // namespace

TFormZoomChart::TFormZoomChart(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormZoomChart"));
    setWindowFlags(Qt::Window);
    SetKeyPreview(true);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(Scale(11));
    setFont(font);
    setMinimumSize(Scale(626), Scale(453));
    resize(Scale(626), Scale(453));

    // The bars live in a main window of their own inside the dialog.
    fBarWindow = new QMainWindow(this);
    // QMainWindow always makes itself a window; embedded, it must be a child.
    fBarWindow->setWindowFlags(Qt::Widget);
    fBarWindow->setObjectName(QStringLiteral("BarWindow"));
    fPanel1 = new QWidget(fBarWindow);
    fPanel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(fPanel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    fBarWindow->setCentralWidget(fPanel1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fBarWindow, 1);

    fActionExit = NewAction(this, "ActionExit", QStringLiteral("Vollbildansicht beenden"),
                            QStringLiteral("Vollbildansicht beenden und zur urspruenglichen "
                                           "Darstellung zurueckkehren"));
    fActionPrint = NewAction(this, "ActionPrint", QStringLiteral("Drucken"),
                             QStringLiteral("Das Diagramm in der Vollbildansicht ausdrucken"));
    fActionExportAsImage =
        NewAction(this, "ActionExportAsImage", QStringLiteral("Export als Grafikdatei"),
                  QStringLiteral("Export als Grafikdatei"));
    fActionEnlarge = NewAction(this, "ActionEnlarge", QStringLiteral("Fenster vergroessern [+]"),
                               QStringLiteral("Fenster vergroessern [+]"));
    // The keypad keys are listed apart because Qt reports them with a modifier, which the plain
    // key sequence does not contain.
    fActionEnlarge->setShortcuts(
        {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)});
    fActionShrink = NewAction(this, "ActionShrink", QStringLiteral("Fenster verkleinern [-]"),
                              QStringLiteral("Fenster verkleinern [-]"));
    fActionShrink->setShortcuts(
        {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
    fActionMaximize = NewAction(this, "ActionMaximize", QStringLiteral("Maximieren"),
                                QStringLiteral("Fenster maximieren"));
    for (QAction* action : {fActionEnlarge, fActionShrink})
        action->setShortcutContext(Qt::WindowShortcut);

    fToolbar = fBarWindow->addToolBar(Rtl::Translate(QStringLiteral("Werkzeugleiste")));
    fToolbar->setObjectName(QStringLiteral("Toolbar"));
    fViewMenu = fBarWindow->menuBar()->addMenu(QStringLiteral("Ansicht"));
    fViewMenu->setObjectName(QStringLiteral("Ansicht"));
    for (QAction* action : {fActionExit, fActionPrint, fActionExportAsImage, fActionEnlarge,
                            fActionShrink, fActionMaximize}) {
        fToolbar->addAction(action);
        fViewMenu->addAction(action);
        // The form carries the actions itself, so the plus and minus keys do not depend on the
        // tool bar or the menu.
        addAction(action);
    }

    connect(fActionExit, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    connect(fActionPrint, &QAction::triggered, this, [this] { Print(); });
    connect(fActionExportAsImage, &QAction::triggered, this, [this] { ExportAsImage(); });
    connect(fActionEnlarge, &QAction::triggered, this, [this] { Enlarge(WorkArea()); });
    connect(fActionShrink, &QAction::triggered, this, [this] { Shrink(WorkArea()); });
    connect(fActionMaximize, &QAction::triggered, this, [this] { Maximize(WorkArea()); });

    fBarManager = new TYRKdxBarManager(fBarWindow);
    fBarManager->StoreOriginalCaptions();
    fBarManager->TranslateCaptions();
    for (QAction* action : {fActionExit, fActionPrint, fActionExportAsImage, fActionEnlarge,
                            fActionShrink, fActionMaximize}) {
        action->setText(Rtl::Translate(action->text()));
        action->setToolTip(Rtl::Translate(action->toolTip()));
        action->setStatusTip(action->toolTip());
    }
    fViewMenu->setTitle(Rtl::Translate(fViewMenu->title()));
    fBarManager->LoadFromFLUVONRegistry(RegKeyName(), -1);
    // Comes after the actions are made, since SetBorderStyle switches them. A stored value other
    // than 0, say 3, becomes zbsSizeToolWin.
    SetBorderStyle(TZoomBorderStyle(GetWindowIntFromRegistry(*this, ofBorderStyle, zbsNone)));
    UpdateActions();
}

TFormZoomChart::~TFormZoomChart() = default;

void TFormZoomChart::SetChart(TYRKChart* Value) {
    // Remembers the chart without moving it into the panel; that is the caller's part. A chart
    // that is still a child of the panel when the form is freed is freed with it. The pointer
    // turns null when the chart is deleted.
    fChart = Value;
}

TYRKChart* TFormZoomChart::Chart() const {
    return fChart;
}

QRect TFormZoomChart::WorkArea() const {
    TRect area;
    CurrentMonArea(area);
    return area.ToQRect();
}

void TFormZoomChart::SetBorderStyle(TZoomBorderStyle Value) {
    fBorderStyle = Value == zbsNone ? zbsNone : zbsSizeToolWin;
    // New window flags hide a window, which would end a modal view: a shown
    // window takes its new border with the next show.
    if (!isVisible()) ApplyBorderStyle();
    // The sized state switches no actions here; ApplySize does, as it knows the new size and
    // whether it can still shrink.
    if (fBorderStyle == zbsNone) {
        fActionMaximize->setEnabled(false);
        fActionEnlarge->setEnabled(false);
        fActionShrink->setEnabled(true);
    }
}

void TFormZoomChart::ApplyBorderStyle() {
    const Qt::WindowFlags flags =
        fBorderStyle == zbsNone ? Qt::Window | Qt::FramelessWindowHint : Qt::Tool;
    if (windowFlags() != flags) setWindowFlags(flags);
}

void TFormZoomChart::UpdateActions() {
    fActionPrint->setEnabled(BasicDecl::cPrintEnabled);
    fActionExportAsImage->setEnabled(BasicDecl::cExportEnabled);
}

void TFormZoomChart::changeEvent(QEvent* Event) {
    TFormMinMax::changeEvent(Event);
    // Reads the program's switches again when the window becomes active or inactive, so a change
    // made meanwhile reaches the actions.
    if (Event->type() == QEvent::ActivationChange) UpdateActions();
}

void TFormZoomChart::setVisible(bool Visible) {
    // Catches up on a border chosen while the window was shown. It comes before the base call, as
    // new flags would hide the window again.
    if (Visible && !isVisible()) ApplyBorderStyle();
    TFormMinMax::setVisible(Visible);
}

void TFormZoomChart::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    UpdateActions();
    // Without a border the window covers the whole work area.
    if (fBorderStyle == zbsNone) setGeometry(WorkArea());
}

void TFormZoomChart::done(int Result) {
    // fClosed is not set back, so a later call ends the dialog without saving again.
    if (!fClosed) {
        fClosed = true;
        fBarManager->SaveToFLUVONRegistry();
        SetWindowIntInRegistry(*this, ofBorderStyle, fBorderStyle, zbsNone);
    }
    TFormMinMax::done(Result);
}

void TFormZoomChart::ApplySize(const QRect& WorkArea, int32_t Width, int32_t Height) {
    // One side below the work area is enough for the sized state: with an area of 1920 x 1040, a
    // size of 1920 x 875 stays a window and 1920 x 1040 is maximised.
    if (Width < WorkArea.width() || Height < WorkArea.height()) {
        fActionMaximize->setEnabled(true);
        fActionEnlarge->setEnabled(true);
        fActionShrink->setEnabled(Width > minimumWidth() || Height > minimumHeight());
        SetBorderStyle(zbsSizeToolWin);
        resize(Width, Height);
    } else {
        Maximize(WorkArea);
    }
}

void TFormZoomChart::Enlarge(const QRect& WorkArea) {
    int32_t width = int32_t(std::lround(this->width() / 0.8));
    int32_t height = int32_t(std::lround(this->height() / 0.8));
    QPoint pos = geometry().topLeft();
    // right() is left + width - 1, so one is added to get the edge. In an area of 1920 x 1040 at
    // 0,0 a window of 800 x 600 at 1200,400 grows to 1000 x 750; 2200 passes 1920 and 1150 passes
    // 1040, so it moves to 920,290.
    if (pos.x() + width > WorkArea.right() + 1) pos.setX(WorkArea.right() + 1 - width);
    if (pos.y() + height > WorkArea.bottom() + 1) pos.setY(WorkArea.bottom() + 1 - height);
    // From 1600 x 700 at 100,50 the new size is 2000 x 875, and x became -80 above. The width is
    // cut to 1920 and x lifted to 0, while 875 and y = 50 stay, so ApplySize still gets a sized
    // window.
    if (width >= WorkArea.width() || height >= WorkArea.height()) {
        width = std::min(width, WorkArea.width());
        height = std::min(height, WorkArea.height());
        pos.setX(std::max(pos.x(), WorkArea.left()));
        pos.setY(std::max(pos.y(), WorkArea.top()));
        if (width == WorkArea.width()) pos.setX(WorkArea.left());
        if (height == WorkArea.height()) pos.setY(WorkArea.top());
    }
    move(pos);
    ApplySize(WorkArea, width, height);
}

void TFormZoomChart::Shrink(const QRect& WorkArea) {
    // With the unscaled minimum of 626 x 453, a window of 700 x 500 would give 560 x 400 and is
    // held at the minimum; ApplySize then switches Shrink off.
    const int32_t width = std::max(int32_t(std::lround(this->width() * 0.8)), minimumWidth());
    const int32_t height = std::max(int32_t(std::lround(this->height() * 0.8)), minimumHeight());
    ApplySize(WorkArea, width, height);
}

void TFormZoomChart::Maximize(const QRect& WorkArea) {
    fActionMaximize->setEnabled(false);
    fActionEnlarge->setEnabled(false);
    fActionShrink->setEnabled(true);
    SetBorderStyle(zbsNone);
    setGeometry(WorkArea);
}

void TFormZoomChart::Print() {
    // Tested again here, as the action shows the switch of the last refresh and the chart may be
    // gone.
    if (!BasicDecl::cPrintEnabled || !fChart) return;
    QPrinter printer(QPrinter::HighResolution);
    const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) PrintOn(printer);
    printer.setPageOrientation(orientation);
}

void TFormZoomChart::PrintOn(QPrinter& Printer) {
    if (!fChart) return;
    QPainter painter;
    // If painting cannot start on the printer, nothing is printed and no error is raised.
    if (!painter.begin(&Printer)) return;
    try {
        // The size alone is used: unless the printer is in full-page mode, the painter's origin is
        // already the corner of the printable area.
        const QRect page = Printer.pageLayout().paintRectPixels(Printer.resolution());
        const int32_t pageWidth = page.width();
        const int32_t pageHeight = page.height();
        const int32_t left = pageWidth * MarginLeft / 100;
        const int32_t top = pageHeight * MarginTop / 100;
        const int32_t right = pageWidth * MarginRight / 100;
        const int32_t bottom = pageHeight * MarginBottom / 100;
        QFont font(QStringLiteral("Segoe UI"), 10);
        font.setBold(true);
        painter.setFont(font);
        // Measured for the printer, whose resolution differs from the screen's. drawText takes the
        // baseline, so the ascent is added to bring the caption's top to the margin.
        const QFontMetrics metrics(font, &Printer);
        painter.drawText(QPoint(left, top + metrics.ascent()), windowTitle());
        TFQPrintableMeta meta;
        // The chart starts below the caption and a gap of a fiftieth of the height. Right and
        // bottom are positions, not sizes: at a width of 7000 a margin of 7 percent is 490, so the
        // right edge is 6510.
        meta.Rect = TRect{left, top + metrics.height() + pageHeight / 50, pageWidth - right,
                          pageHeight - bottom};
        meta.Canvas = &painter;
        meta.PageWidth = pageWidth;
        // The width of the printable area, matching PageWidth, not that of the paper.
        meta.RealPageWidthMm =
            int32_t(std::lround(Printer.pageLayout().paintRect(QPageLayout::Millimeter).width()));
        // Qt's print engines draw transparent brushes themselves.
        fChart->PrintScaled(meta, true);
    } catch (...) {
        // Aborted before the painter ends, since end() would otherwise complete the job with an
        // unfinished page.
        Printer.abort();
        painter.end();
        throw;
    }
    painter.end();
}

void TFormZoomChart::ExportAsImage() {
    if (!BasicDecl::cExportEnabled || !fChart) return;
    try {
        fChart->SaveAsBmp(windowTitle(), true, true);
    } catch (...) {
        // The user learns from the missing file; the view stays open.
    }
}
