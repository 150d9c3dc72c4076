// The main window of the curve regression "Kurvenregression": the measured
// points and the fitted function in a chart whose tool bar chooses the kind
// of function, editing of the points in the chart and in the measured-value
// editor, the properties of x and y, and a value table of the function.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/windows/FFluvon.h"

#include <QPoint>

#include <cstdint>
#include <map>

struct TClassInfo;
struct TFQPrintableMeta;
class QAction;
class QActionGroup;
class QEvent;
class QLineSeries;
class QLogValueAxis;
class QMenu;
class QScatterSeries;
class QToolBar;
class QWidget;
class TAutoAlignGroupBox;
class TCalcCheckBox;
class TDescriptionListViewMeasuredValues;
class TFormEditMeasuredValues;
class TFormSelection;
class TFormXYProperties;
class TPointSeries;
class TSCMRegression;
class TYRKChart;
class tVarQuantityParameter;

class TFormMainRegression : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TFormMainRegression(QWidget* AOwner = nullptr);
    ~TFormMainRegression() override;

    static const TClassInfo* ClassInfo();

    // What a window that opened the regression to fit one of its curves does
    // when the regression window is about to close: nothing to decide (no
    // calculation list), nothing to take (no change and no curve to keep, or
    // no coefficients), take the curve (SaveCurve: the window keeps it), or,
    // after the question "Aktuelle Berechnung schliessen. '%s' uebernehmen?",
    // take it, drop it or keep the window open.
    enum TCurveOnClose : uint8_t { cocUndecided, cocDiscard, cocTakeOver, cocKeepOpen };
    TCurveOnClose CurveOnClose(bool SaveCurve);

    // Binds the window's document, runs the base steps, then shows the
    // document's points and the state of its switches.
    void FormCreate() override;
    // The current document when it is a regression, else the window's own.
    TSCMRegression* CurrentSCM() const;
    TSCMRegression* GetCurrentSCM() const { return CurrentSCM(); }

    void SetHideSave(bool Value) override;
    // "Kennlinien": the chart alone in the full-screen view.
    void ShowGraphics(bool Mute) override;
    QString GetPrintGraphicsCaption() const override;
    bool GetQueryPrintGraphics() const override;
    bool PrintGraphics(TFQPrintableMeta* Target) override;

    // The measured-value list prints its columns titled as the axes.
    void DescriptionListViewMeasuredValues1BeforePrint();

    // ---- Handlers ----
    void ToolButtonPropertiesXClick();
    void ToolButtonPropertiesYClick();
    void ToolButtonEditMeasuredValuesClick();
    void ActionValuesTableExecute();
    void ActionNewValueExecute();
    void ActionMovePointExecute();
    void ActionDeletePointExecute();
    void ActionViewxAxisLogExecute();
    void ActionViewyAxisLogExecute();
    // The function-type buttons of the chart's tool bar.
    void ToolButtonLevelClick(int32_t Level);
    void ToolButtonTypeClick(int32_t Type);
    void ToolButtonYlogClick();
    // The level button a polynomial's level presses: 1 to 9, 0 for none
    // down, -1 for leaving the buttons as they are (rounded halves to even).
    static int32_t LevelButtonFor(Extended Level);

    // ---- Point editing in the chart: the press comes first, then the
    // click on a point or on the background, then the release. X and Y are
    // pixels of the chart.
    void YRKChart1MouseDown(Qt::MouseButton Button, int32_t X, int32_t Y);
    void SeriesValuesClick(int32_t Index, Qt::MouseButton Button, int32_t X, int32_t Y);
    void YRKChart1ClickBackground(Qt::MouseButton Button, int32_t X, int32_t Y);
    void YRKChart1MouseUp(Qt::MouseButton Button, int32_t X, int32_t Y);
    void SetMVMoving(bool Value);
    bool MVMoving() const { return fMVMoving; }
    bool MVWithQuery() const { return fMVWithQuery; }
    int32_t MVIndex() const { return fMVIndex; }
    QPoint MVOld() const { return QPoint(fMVOldX, fMVOldY); }
    // The chart pixel of a value pair of the point series, and back.
    QPoint PixelOf(double X, double Y) const;
    QPointF ValueAt(int32_t X, int32_t Y) const;
    // The index of the measured point drawn at the pixel; -1 for none.
    int32_t PointAt(int32_t X, int32_t Y) const;

    // Top margin of the chart: 1 % without the tool bar, else its share of
    // the chart height plus 1 %.
    void SetChartMargins();
    int32_t TopMarginPercent() const { return fTopMarginPercent; }
    // The logarithmic axis shown in place of the bottom or left value axis;
    // none while that axis is linear.
    QLogValueAxis* LogAxis(bool Bottom) const { return Bottom ? fLogX : fLogY; }
    // "<hint> [<unit>]" of a parameter.
    static QString AxisTitle(const TCalcParameter* Parameter);

    TSCMRegression* SCMRegression1 = nullptr;
    TDescriptionListViewMeasuredValues* DescriptionListViewMeasuredValues1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMain = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSelection = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMeasuredValues = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxFunction = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxPreview = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxRange = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxCoefficients = nullptr;
    QWidget* CheckBoxyAxisLog = nullptr;
    QToolBar* ToolBarSelection = nullptr;
    TYRKChart* YRKChart1 = nullptr;
    QLineSeries* SeriesCalc = nullptr;
    QScatterSeries* SeriesValues = nullptr;
    QScatterSeries* SeriesSelected = nullptr;
    QWidget* CoolBarChart = nullptr;
    QToolBar* ToolBarQuick = nullptr;
    TCalcCheckBox* CalcCheckBox1 = nullptr;
    QActionGroup* GroupFunctionType = nullptr;
    QAction* ToolButtonSpline = nullptr;
    QAction* ToolButtonLevel[10] = {};
    QAction* ToolButtonExp = nullptr;
    QAction* ToolButtonLog = nullptr;
    QAction* ToolButtonPot = nullptr;
    QAction* ToolButtonYlog = nullptr;
    QAction* ActionParamX = nullptr;
    QAction* ActionParamY = nullptr;
    QAction* ActionMeasuredValues = nullptr;
    QAction* ActionNewValue = nullptr;
    QAction* ActionMovePoint = nullptr;
    QAction* ActionDeletePoint = nullptr;
    QAction* ActionViewxAxisLog = nullptr;
    QAction* ActionViewyAxisLog = nullptr;
    QAction* ActionValuesTable = nullptr;
    QAction* pmFullScreenZoom = nullptr;
    QMenu* PopupMenuChart = nullptr;
    QMenu* PopupMenuValues = nullptr;

protected:
    void CalcSourceAfterCalculate() override;
    void CalcSourceAfterDataChange(TCalcItem* Item) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Opens a context menu at the global position without waiting for it.
    virtual void ShowPopup(QMenu* Menu, const QPoint& GlobalPos);
    // The modal dialogs; their results.
    virtual int ExecuteEditMeasuredValues(TFormEditMeasuredValues& Editor);
    virtual int ExecuteXYProperties(TFormXYProperties& Dialog);
    virtual int ExecuteSelection(TFormSelection& Dialog);

private:
    void CreateActions();
    void CreateChart();
    void CreatePages();
    void PlaceActions();
    void EditProperties(bool OfX);
    // The document's points into the point series, in the display units.
    void ShowMeasuredValues();
    // The point series in display units as the document's points.
    void TakeMeasuredValues(TPointSeries& Target) const;
    // The points of the series refitted through a hidden editor.
    void RebuildMeasuredValues();
    void ShowFunctionType();
    void ApplyChartMargins();
    // Swaps the value axis for a logarithmic one and back; a view setting
    // of the window, not of the document.
    void SetAxisLog(bool Bottom, bool Log);
    // The value axes span the curves with a little room at their ends.
    void PadValueAxes();
    // The logarithmic axes span the positive values of the curves.
    void RefreshLogAxes();
    void SetAxisTitle(bool Bottom, const QString& Title);

    int32_t fMVOldX = 0;
    int32_t fMVOldY = 0;
    int32_t fMVIndex = -1;
    bool fMVMoving = false;
    bool fMVWithQuery = false;
    int32_t fLastUnitx = 0;
    int32_t fLastUnity = 0;
    // While the measured-value editor is open the series shows what it had.
    bool fSeriesValuesAttached = true;
    int32_t fTopMarginPercent = 12;
    bool fFillingSeries = false;
    struct TMouseStamp {
        quint64 Time = 0;
        QPoint Where;
        Qt::MouseButton Button = Qt::NoButton;
        bool operator==(const TMouseStamp&) const = default;
    };
    TMouseStamp fLastPress;
    TMouseStamp fLastRelease;
    QLogValueAxis* fLogX = nullptr;
    QLogValueAxis* fLogY = nullptr;
};
