// The curve window of the depressurisation module: the pressures of both
// vessels and at the valve, the critical pressure drop, the Mach number, the
// mass flow and the sound level over time, from the document copy of the
// selected characteristics.
#pragma once

#include "core/graphs/fCustomChart.h"

#include <QString>

#include <cstdint>

class TPointSeries;
struct TFQPrintableMeta;

// One curve of the chart: the points it draws come from its data source.
class TDPCurveSeries {
public:
    explicit TDPCurveSeries(QString ATitle) : Title(std::move(ATitle)) {}
    QString Title;
    const TPointSeries* DataSource = nullptr;
};

// The chart's left axis.
struct TDPAxis {
    QString Title;
    double Minimum = 0;
    bool AutomaticMinimum = true;
};

class TFormDepressureCurves : public TFormCustomCurves {
    Q_OBJECT

public:
    explicit TFormDepressureCurves(QWidget* AOwner = nullptr);
    ~TFormDepressureCurves() override;

    TDPCurveSeries Seriesp1{QStringLiteral("p1")};
    TDPCurveSeries Seriesp2{QStringLiteral("p2")};
    TDPCurveSeries Seriesp1v{QStringLiteral("p1v")};
    TDPCurveSeries Seriesp2v{QStringLiteral("p2v")};
    TDPCurveSeries SeriesDpc{QStringLiteral("dpc")};
    TDPCurveSeries SeriesMa{QStringLiteral("Ma")};
    TDPCurveSeries Seriesqm{QStringLiteral("qm")};
    TDPCurveSeries SeriesLpAa{QStringLiteral("LpAa")};
    TDPAxis LeftAxis;

    bool ShowRuler() const { return fShowRuler; }
    void SetShowRuler(bool Value);
    bool ShowTable() const { return fShowTable; }
    void SetShowTable(bool Value);
    // Closes the window when no characteristics are left.
    void CheckCharCount();
    // Draws the curves into the print target's rectangle.
    virtual void Print(TFQPrintableMeta& Target);
    int32_t PrintCount() const { return fPrintCount; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void DrawCurves(class QPainter& Painter, const QRect& Rect) const;

    bool fShowRuler = true;
    bool fShowTable = false;
    int32_t fPrintCount = 0;
};
