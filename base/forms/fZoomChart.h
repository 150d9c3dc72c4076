// The full-screen view of a chart: the chart moves into the window's panel
// while it is shown; the tool bar prints, exports, enlarges, shrinks and
// maximises the window.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Types.h"

#include <QPointer>

class QAction;
class QMainWindow;
class QMenu;
class QPrinter;
class QToolBar;
class QWidget;
class TYRKChart;
class TYRKdxBarManager;

// Border styles of the window as stored ("BorderStyle"): none is full screen.
enum TZoomBorderStyle : uint8_t { zbsNone = 0, zbsSizeToolWin = 5 };

class TFormZoomChart : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormZoomChart(QWidget* AOwner = nullptr);
    ~TFormZoomChart() override;

    void SetChart(TYRKChart* Value);
    TYRKChart* Chart() const;
    QWidget* Panel1() const { return fPanel1; }
    QMainWindow* BarWindow() const { return fBarWindow; }
    TYRKdxBarManager* BarManager() const { return fBarManager; }
    QToolBar* Toolbar() const { return fToolbar; }

    QAction* ActionExit() const { return fActionExit; }
    QAction* ActionPrint() const { return fActionPrint; }
    QAction* ActionExportAsImage() const { return fActionExportAsImage; }
    QAction* ActionEnlarge() const { return fActionEnlarge; }
    QAction* ActionShrink() const { return fActionShrink; }
    QAction* ActionMaximize() const { return fActionMaximize; }

    // Print margins in percent of the page.
    int32_t MarginLeft = 7;
    int32_t MarginTop = 7;
    int32_t MarginRight = 7;
    int32_t MarginBottom = 7;

    TZoomBorderStyle BorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TZoomBorderStyle Value);
    // Print and export follow the program's switches.
    void UpdateActions();
    // Size steps of 0.8 against the work area (frame not counted).
    void Enlarge(const QRect& WorkArea);
    void Shrink(const QRect& WorkArea);
    void Maximize(const QRect& WorkArea);
    // The work area of the window's monitor.
    QRect WorkArea() const;
    // The caption and the chart on a printer that is ready to print.
    void PrintOn(QPrinter& Printer);
    void setVisible(bool Visible) override;

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;

private:
    void ApplyBorderStyle();
    void ApplySize(const QRect& WorkArea, int32_t Width, int32_t Height);
    void Print();
    void ExportAsImage();

    QPointer<TYRKChart> fChart;
    QMainWindow* fBarWindow;
    QWidget* fPanel1;
    QToolBar* fToolbar;
    QMenu* fViewMenu;
    TYRKdxBarManager* fBarManager;
    QAction* fActionExit;
    QAction* fActionPrint;
    QAction* fActionExportAsImage;
    QAction* fActionEnlarge;
    QAction* fActionShrink;
    QAction* fActionMaximize;
    TZoomBorderStyle fBorderStyle = zbsNone;
    bool fClosed = false;
};
