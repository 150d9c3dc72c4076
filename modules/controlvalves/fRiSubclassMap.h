// "Zuverlaessigkeits-Teilklassen" for liquids: the reliability subclass of
// an operating point marked on a drawn map of 8 columns (cavitation and
// flashing, xF) by 5 rows (pressure difference, sound level), the trigger
// values written at the map's bounds, and gray overlays over the cells the
// valve's control range does not reach.
#pragma once

#include "core/windows/FFluvon.h"
#include "modulebase/uReliability.h"

#include <QColor>
#include <QPoint>
#include <QPointer>

#include <array>
#include <cstdint>

class QLabel;
class QWidget;
class TAncestorCalcModule;
class TCalcSource;

namespace RiSubclassMaps {

// The cell a liquid subclass occupies, in pixels of the map panel.
constexpr int32_t cLiqCellWidth = 64, cLiqCellHeight = 82;
constexpr int32_t LiqCellLeft(int32_t Column) { return 502 - 60 * Column; }
constexpr int32_t LiqCellTop(int32_t Row) { return 406 - 78 * Row; }
// The cells of a gas subclass.
constexpr int32_t cGasCellWidth = 73, cGasCellHeight = 56;
constexpr int32_t GasCellLeft(int32_t Column) { return 301 - 69 * Column; }
int32_t GasCellTop(int32_t Row);
// A number as the maps write it: 2 significant digits, exponents in steps of 3.
QString MapNumber(Extended Value);
// The hint of the selection frame: the valve class, and the protection
// class from hardened trims on.
QString SelectionHint(const tRiInfos& Info);
// One line of a map's legend at At on Parent: a key in the look of the
// cells it names (none for an invalid Fill) and the text right of it.
QLabel* AddLegend(QWidget* Parent, const QString& Text, QPoint At, const QColor& Fill,
                  bool Hatched = false);
// The fill of the cells of the liquid map by row.
QColor LiqRowColour(int32_t Row);

} // namespace RiSubclassMaps

class TFormRiSubclassMap : public TFormFluvon {
    Q_OBJECT

public:
    static constexpr int32_t cColumns = 8, cRows = 5;

    // A tool window over the owner's window (over the active window without one).
    explicit TFormRiSubclassMap(QWidget* AOwner = nullptr);
    ~TFormRiSubclassMap() override;

    // The record whose subclass is marked.
    void SetRiInfo(const tRiInfos& Value);
    const tRiInfos& RiInfo() const { return fRiInfo; }
    const teSubClasses& SelectedSubClass() const { return FSelectedSubClass; }
    // The seven trigger values in the base unit of the pressure difference.
    void SetTriggers(const tRiTriggers& Value);
    const tRiTriggers& Triggers() const { return FTriggers; }
    void SetLinkedCalcModule(TAncestorCalcModule* Value);
    TAncestorCalcModule* LinkedCalcModule() const;
    int32_t OP() const { return FOP; }
    void SetOP(int32_t Value) { FOP = Value; }
    // The values of the operating point from the linked document.
    void Refresh();

    // Every cell unreached and grayed.
    void ResetQuadrants();
    // Gray over every cell not marked reached.
    void RefreshQuadrants();
    bool GrayImagesUsed(int32_t Column, int32_t Row) const;
    void SetGrayImagesUsed(int32_t Column, int32_t Row, bool Value);
    QLabel* GrayImage(int32_t Column, int32_t Row) const { return fGrayImages[Column][Row]; }

    QWidget* MapPanel = nullptr;
    QLabel* cxImageSelected = nullptr;
    QLabel* cxLabelX1 = nullptr;
    QLabel* cxLabelX2 = nullptr;
    QLabel* cxLabelX3 = nullptr;
    QLabel* cxLabelX5 = nullptr;
    QLabel* cxLabelX6 = nullptr;
    QLabel* cxLabelXMr = nullptr;
    QLabel* cxLabelXFz = nullptr;
    QLabel* cxLabelXfis1 = nullptr;
    QLabel* cxLabelDPx = nullptr;
    QLabel* cxLabelSPLx = nullptr;
    QLabel* cxLabelux = nullptr;
    QLabel* cxLabelxFzx = nullptr;
    QLabel* cxLabelsx = nullptr;
    TCalcSource* CalcSourceRuler = nullptr;

    // The user closed the window.
    std::function<void()> OnFormClose;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    QLabel* Label(const char* Name, int32_t X, int32_t Y, Qt::Alignment Align);

    tRiInfos fRiInfo;
    teSubClasses FSelectedSubClass = cEmptyClass;
    tRiTriggers FTriggers{};
    int32_t FOP = 1;
    std::array<std::array<QLabel*, cRows>, cColumns> fGrayImages{};
    std::array<std::array<bool, cRows>, cColumns> fGrayImagesUsed{};
    int32_t FDpUnit = -1;
};
