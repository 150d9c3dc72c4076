// "Alle Kurven anzeigen": the fitted discharge-coefficient curves of one
// safety valve side by side, two charts to a row, each drawn from its
// coefficients through the window's own regression document.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

#include <array>
#include <cstdint>

class QLineSeries;
class QScatterSeries;
class QScrollArea;
class QToolBar;
class QWidget;
class TCalcItem;
class TCalcParameter;
class TCalcSource;
class TSCMRegression;
class TYRKChart;
class tCustomFunctionDescription;

class TFormShowAllFunctions : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormShowAllFunctions(QWidget* AOwner = nullptr);
    ~TFormShowAllFunctions() override;

    // Draws one curve into chart slot ChartNo (0 top left, 1 top right, 2
    // bottom left, 3 bottom right; 4 to 8 fall back to 0, others are
    // ignored). SourceType 2 fixes the y axis from 0 to 1.
    void Init(const QString& Title, int32_t ChartNo, const tCustomFunctionDescription* Description,
              const TCalcParameter* xParameter, const TCalcParameter* yParameter,
              uint8_t SourceType);

    static constexpr int32_t cSlots = 4;
    struct TSlot {
        TYRKChart* Chart = nullptr;
        QLineSeries* Function = nullptr;
        QScatterSeries* MeasuredValues = nullptr;
        QToolBar* ToolBar = nullptr;
    };
    const TSlot& Slot(int32_t No) const { return fSlots[No]; }
    QScrollArea* ScrollBox() const { return fScrollBox; }
    TSCMRegression* SCMRegression() const { return fSCMRegression; }
    // Places the charts: columns half the scroll box wide, rows three
    // quarters of a column high.
    void ScrollBoxResize();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void DataChange(TCalcItem* Field);
    void FillActive();

    TSCMRegression* fSCMRegression = nullptr;
    TCalcSource* fCalcSource = nullptr;
    QScrollArea* fScrollBox = nullptr;
    QWidget* fContent = nullptr;
    std::array<TSlot, cSlots> fSlots{};
    int32_t fActive = 0;
};
