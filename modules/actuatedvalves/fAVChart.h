// The torque chart window of an actuated valve: over the travel angle from
// 0° to 90° the valve's required torques, the actuator curves, the stem and
// flange limits, direction arrows and an electric actuator's adjustable
// range, in one chart per stroke. It computes nothing of the valve: callers
// set plain values (torques in the basic torque unit, angles in degrees) and
// call ActualizeValues.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAbstractSeries;
class QAction;
class QAreaSeries;
class QLineSeries;
class QLogValueAxis;
class QMainWindow;
class QMenu;
class QPushButton;
class QScatterSeries;
class QWidget;
class QXYSeries;
class TCalcUnits;
class TEventList;
class TYRKChart;
class TYRKdxBarManager;

class TFormAVChart : public TFormFluvon, public IFQPrintable {
    Q_OBJECT

public:
    explicit TFormAVChart(QWidget* AOwner = nullptr);
    // Fires OnFree with the window, then writes the view options back.
    ~TFormAVChart() override;

    // Rebuilds both charts from the values held.
    void ActualizeValues();
    // Fills a missing canvas and page width from the printer, then HardCopy.
    void Print(TFQPrintableMeta& Meta);
    // The two charts side by side in the meta's rectangle; the chart titles
    // print black on white and get their colours back on every path.
    void HardCopy(TFQPrintableMeta& Meta);

    // ---- values: torques in the basic torque unit, angles in degrees, the
    // undefined value when not given; a new window holds none ----
    Extended STS() const { return fSTS; }
    void SetSTS(Extended Value) { fSTS = Value; }
    Extended STR() const { return fSTR; }
    void SetSTR(Extended Value) { fSTR = Value; }
    Extended STE() const { return fSTE; }
    void SetSTE(Extended Value) { fSTE = Value; }
    Extended STSmax() const { return fSTSmax; }
    void SetSTSmax(Extended Value) { fSTSmax = Value; }
    Extended STRmax() const { return fSTRmax; }
    void SetSTRmax(Extended Value) { fSTRmax = Value; }
    Extended STEmax() const { return fSTEmax; }
    void SetSTEmax(Extended Value) { fSTEmax = Value; }
    Extended ATS() const { return fATS; }
    void SetATS(Extended Value) { fATS = Value; }
    Extended ATR() const { return fATR; }
    void SetATR(Extended Value) { fATR = Value; }
    Extended ATE() const { return fATE; }
    void SetATE(Extended Value) { fATE = Value; }
    Extended ATSmax() const { return fATSmax; }
    void SetATSmax(Extended Value) { fATSmax = Value; }
    Extended ATRmax() const { return fATRmax; }
    void SetATRmax(Extended Value) { fATRmax = Value; }
    Extended ATEmax() const { return fATEmax; }
    void SetATEmax(Extended Value) { fATEmax = Value; }
    Extended STSReq() const { return fSTSReq; }
    void SetSTSReq(Extended Value) { fSTSReq = Value; }
    Extended STRReq() const { return fSTRReq; }
    void SetSTRReq(Extended Value) { fSTRReq = Value; }
    Extended STEReq() const { return fSTEReq; }
    void SetSTEReq(Extended Value) { fSTEReq = Value; }
    Extended ATSReq() const { return fATSReq; }
    void SetATSReq(Extended Value) { fATSReq = Value; }
    Extended ATRReq() const { return fATRReq; }
    void SetATRReq(Extended Value) { fATRReq = Value; }
    Extended ATEReq() const { return fATEReq; }
    void SetATEReq(Extended Value) { fATEReq = Value; }
    Extended MAST() const { return fMAST; }
    void SetMAST(Extended Value) { fMAST = Value; }
    Extended MaxFL() const { return fMaxFL; }
    void SetMaxFL(Extended Value) { fMaxFL = Value; }
    // Breakaway angles near the closed and near the open end.
    Extended ThetaO() const { return fThetaO; }
    void SetThetaO(Extended Value) { fThetaO = Value; }
    Extended ThetaC() const { return fThetaC; }
    void SetThetaC(Extended Value) { fThetaC = Value; }
    teActuatorType AType() const { return fAType; }
    void SetAType(teActuatorType Value) { fAType = Value; }
    teActing Acting() const { return fActing; }
    void SetActing(teActing Value) { fActing = Value; }
    teAvDutyClass DesDutyClass() const { return fDesDutyClass; }
    void SetDesDutyClass(teAvDutyClass Value) { fDesDutyClass = Value; }
    int32_t TorqueUnitNo() const { return fTorqueUnitNo; }
    void SetTorqueUnitNo(int32_t Value) { fTorqueUnitNo = Value; }
    // Help file of the calling module.
    const QString& HelpFileName() const { return fHelpFileName; }
    void SetHelpFileName(const QString& Value) { fHelpFileName = Value; }

    Extended ETorqueMin() const { return fETorqueMin; }
    Extended ETorqueMax() const { return fETorqueMax; }
    Extended ETorqueRun() const { return fETorqueRun; }
    Extended ETorqueStall() const { return fETorqueStall; }
    Extended ETorquePreSet() const { return fETorquePreSet; }
    // Store a changed value; no redraw.
    void SetETorqueMin(Extended Value);
    void SetETorqueMax(Extended Value);
    void SetETorqueRun(Extended Value);
    void SetETorqueStall(Extended Value);
    void SetETorquePreSet(Extended Value);

    teFailSafe FailSafe() const { return fFailSafe; }
    void SetFailSafe(teFailSafe Value);
    teavDrive DesDriveMedium() const { return fDesDriveMedium; }
    void SetDesDriveMedium(teavDrive Value);
    bool Shown() const { return fShown; }

    // ---- view options ----
    bool UseInvertedAxis() const { return fUseInvertedAxis; }
    void SetUseInvertedAxis(bool Value);
    bool DynamicScale() const { return fDynamicScale; }
    void SetDynamicScale(bool Value);
    bool AlwaysShowFlange() const { return fAlwaysShowFlange; }
    void SetAlwaysShowFlange(bool Value);
    bool UseRPStyle() const { return fUseRPStyle; }
    void SetUseRPStyle(bool Value);
    // False greys the stall curve of an electric actuator.
    bool ConsiderStall() const { return fConsiderStall; }
    void SetConsiderStall(bool Value);

    // ---- components ----
    TYRKChart* YRKChartTop() const { return fYRKChartTop; }
    TYRKChart* YRKChartBottom() const { return fYRKChartBottom; }
    QWidget* PanelMain() const { return fPanelMain; }
    QWidget* PanelTop() const { return fPanelTop; }
    QWidget* PanelBottom() const { return fPanelBottom; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonHelp() const { return fButtonHelp; }
    QAction* ActionRPStyle() const { return fActionRPStyle; }
    QAction* ActionDynamicScale() const { return fActionDynamicScale; }
    QAction* ActionInverted() const { return fActionInverted; }
    QAction* ActionAlwaysShowFlange() const { return fActionAlwaysShowFlange; }
    QAction* ActionHelp() const { return fActionHelp; }
    QMenu* dxBarSubItemOptions() const { return fOptionsMenu; }
    TYRKdxBarManager* YRKdxBarManager1() const { return fBarManager; }

    QAreaSeries* SeriesTopAdjustable() const { return fTop.Adjustable; }
    QLineSeries* SeriesTopMAST() const { return fTop.MAST; }
    QLineSeries* SeriesTopFL() const { return fTop.FL; }
    QLineSeries* SeriesTopSTmax() const { return fTop.Max; }
    QScatterSeries* SeriesSTmax_A() const { return fTop.MaxHead; }
    QLineSeries* SeriesTopST() const { return fTop.Actuator; }
    QScatterSeries* SeriesST_A() const { return fTop.ActuatorHead; }
    QLineSeries* SeriesTopVT() const { return fTop.Valve; }
    QLineSeries* SeriesTopDirection() const { return fTop.Direction; }
    QScatterSeries* SeriesTopArrow() const { return fTop.Arrow; }
    QAreaSeries* SeriesBottomAdjustable() const { return fBottom.Adjustable; }
    QLineSeries* SeriesBottomMast() const { return fBottom.MAST; }
    QLineSeries* SeriesBottomFL() const { return fBottom.FL; }
    QLineSeries* SeriesBottomATmax() const { return fBottom.Max; }
    QScatterSeries* SeriesATmax_A() const { return fBottom.MaxHead; }
    QLineSeries* SeriesBottomAT() const { return fBottom.Actuator; }
    QScatterSeries* SeriesAT_A() const { return fBottom.ActuatorHead; }
    QLineSeries* SeriesBottomVT() const { return fBottom.Valve; }
    QLineSeries* SeriesBottomDirection() const { return fBottom.Direction; }
    QScatterSeries* SeriesBottomArrow() const { return fBottom.Arrow; }

    // ---- what the charts show ----
    // The series' legend entry is shown: the window uses the series.
    bool LegendShown(const QAbstractSeries* Series) const;
    bool LeftAxisLogarithmic(const TYRKChart* Chart) const;
    Extended LeftAxisMinimum(const TYRKChart* Chart) const;
    Extended LeftAxisMaximum(const TYRKChart* Chart) const;
    // Whether the θ axis of the chart runs from 90° to 0°.
    bool BottomAxisInverted(const TYRKChart* Chart) const;
    // The head of the series points to the right.
    bool HeadPointsRight(const QScatterSeries* Head) const;

    // ---- IFQPrintable ----
    TEventList* Get_OnFree() override { return fOnFree.get(); }
    bool Get_CanPrint() override { return true; }
    bool Get_WantPrintDefault() override { return true; }
    bool Get_IsChecked() override { return true; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkGraphic; }
    QString Get_PrintIdent() override;
    QString Get_ListTitle() override { return windowTitle(); }
    QString Get_PrintTitle() override { return windowTitle(); }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override { return 0xFFFFFF; }
    QUuid Get_CalculationID() override;
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta& Meta) override;
    void RefreshForPrint() override {}

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The series of one chart.
    struct TChartSeries {
        TYRKChart* Chart = nullptr;
        QLogValueAxis* LogAxis = nullptr;
        QAreaSeries* Adjustable = nullptr;
        QLineSeries* MAST = nullptr;
        QLineSeries* FL = nullptr;
        QLineSeries* Max = nullptr;
        QScatterSeries* MaxHead = nullptr;
        QLineSeries* Actuator = nullptr;
        QScatterSeries* ActuatorHead = nullptr;
        QLineSeries* Valve = nullptr;
        QLineSeries* Direction = nullptr;
        QScatterSeries* Arrow = nullptr;
    };

    TYRKChart* CreateChart(QWidget* Panel, const char* Name, TChartSeries& S, bool Top);
    void FormFluvonCreate();
    void FormFluvonDestroy();
    const TChartSeries& SeriesOf(const TYRKChart* Chart) const;
    void SetLegendShown(QAbstractSeries* Series, bool Value);
    Extended CT(Extended x) const;
    void AddLine(QLineSeries* Series, Extended y);
    void ActuatorCurve(QLineSeries* Series, Extended P1, Extended P2, Extended P3);
    void ValveCurve(QLineSeries* Series, Extended P1, Extended P2, Extended P3);
    void AdjustableRange(Extended Upper, Extended Lower);
    void SetSeriesStyles(bool RPStyle);
    void ScaleLeftAxis(TChartSeries& S);
    void SetLogarithmic(TChartSeries& S, bool Value);
    void ActualizeArrows();
    void Head(QXYSeries* Curve, QScatterSeries* H, bool f);
    void DirectionBar(TChartSeries& S, bool f);
    void ActualizeAxisTitles();
    void ActualizeChartTitles();
    // Each legend goes below its plot when its texts fit there, else beside it.
    void ArrangeLegends();
    void ShowSeriesHint(QString& Hint, QAbstractSeries* Series);
    void IvTranslator1BeforeTranslate();
    void IvTranslator1AfterTranslate();

    std::unique_ptr<TEventList> fOnFree;
    Extended fSTS = 0, fSTR = 0, fSTE = 0, fSTSmax = 0, fSTRmax = 0, fSTEmax = 0, fATS = 0,
             fATR = 0, fATE = 0, fATSmax = 0, fATRmax = 0, fATEmax = 0, fSTSReq = 0, fSTRReq = 0,
             fSTEReq = 0, fATSReq = 0, fATRReq = 0, fATEReq = 0, fMAST = 0, fMaxFL = 0, fThetaO = 0,
             fThetaC = 0;
    teActuatorType fAType = atUndef;
    teActing fActing = actUndef;
    teAvDutyClass fDesDutyClass = dcNA;
    int32_t fTorqueUnitNo = 0;
    QString fHelpFileName;
    std::unique_ptr<TCalcUnits> fTorqueUnit;
    Extended fETorqueMin = 0, fETorqueMax = 0, fETorqueRun = 0, fETorqueStall = 0,
             fETorquePreSet = 0;
    teFailSafe fFailSafe = fsUndef;
    teavDrive fDesDriveMedium = drNA;
    bool fShown = false;
    bool fUseInvertedAxis = false;
    bool fDynamicScale = false;
    bool fAlwaysShowFlange = false;
    bool fUseRPStyle = false;
    bool fConsiderStall = true;

    QMainWindow* fBarWindow;
    QWidget* fPanelMain;
    QWidget* fPanelTop;
    QWidget* fPanelBottom;
    QPushButton* fButtonOK;
    QPushButton* fButtonHelp;
    QAction* fActionRPStyle;
    QAction* fActionDynamicScale;
    QAction* fActionInverted;
    QAction* fActionAlwaysShowFlange;
    QAction* fActionHelp;
    QMenu* fOptionsMenu;
    TYRKdxBarManager* fBarManager;
    TYRKChart* fYRKChartTop;
    TYRKChart* fYRKChartBottom;
    TChartSeries fTop;
    TChartSeries fBottom;
};

namespace fAVChart {

// The one instance; a module window may create it with itself as owner and
// assign it here.
extern TFormAVChart* fFormAVChart;
// fFormAVChart, created without owner when unset.
TFormAVChart* FormAVChart();
// Closes and frees the instance, and clears the variable.
void CloseFormAVChart();
// Lets the instance take mouse and keyboard input again.
void EnableFormAVChart();
// The instance considers the stall torque again.
void ResetFormAVChart();

} // namespace fAVChart
