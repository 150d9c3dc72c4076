// "Zuverlaessigkeits-Teilklassen" for gases and vapours: the reliability
// subclass of an operating point marked on a drawn map of 4 columns
// (pressure ratio) by 5 rows (power, sound level), the power and sound
// bounds written at the map, and gray overlays over the cells the valve's
// control range does not reach.
#pragma once

#include "core/windows/FFluvon.h"
#include "modulebase/uReliability.h"

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class TAncestorCalcModule;
class TCalcSource;

class TFormRiSubclassmapGas : public TFormFluvon {
    Q_OBJECT

public:
    static constexpr int32_t cColumns = 4, cRows = 5;

    // A tool window over the owner's window (over the active window without one).
    explicit TFormRiSubclassmapGas(QWidget* AOwner = nullptr);
    ~TFormRiSubclassmapGas() override;

    // The record whose subclass is marked; rows 0 and 1 share one tall frame.
    void SetRigInfo(const tRiInfos& Value);
    const tRiInfos& RigInfo() const { return fRigInfo; }
    const teSubClasses& SelectedSubClass() const { return FSelectedSubClass; }
    // The fourteen gas triggers.
    void SetTriggers(const tRigTriggersArray& Value);
    const tRigTriggersArray& Triggers() const { return FTriggers; }
    // The pressure ratio of the point and its critical value: a change
    // applies the triggers again (the power bounds depend on them).
    void SetX(Extended Value);
    void SetXc(Extended Value);
    Extended X() const { return fx; }
    Extended Xc() const { return fxc; }
    void SetLinkedCalcModule(TAncestorCalcModule* Value);
    TAncestorCalcModule* LinkedCalcModule() const;
    int32_t OP() const { return FOP; }
    void SetOP(int32_t Value) { FOP = Value; }
    // The values of the operating point from the linked document.
    void Refresh();

    void ResetQuadrants();
    void RefreshQuadrants();
    bool GrayImagesUsed(int32_t Column, int32_t Row) const;
    void SetGrayImagesUsed(int32_t Column, int32_t Row, bool Value);
    QLabel* GrayImage(int32_t Column, int32_t Row) const { return fGrayImages[Column][Row]; }

    QWidget* MapPanel = nullptr;
    QLabel* cxImageSelected = nullptr;
    QLabel* cxImageSelectedStd = nullptr;
    QLabel* cxLabel200W = nullptr;
    QLabel* cxLabel300W = nullptr;
    QLabel* cxLabel2000W = nullptr;
    QLabel* cxLabel95 = nullptr;
    QLabel* cxLabel105 = nullptr;
    QLabel* cxLabelXCr = nullptr;
    QLabel* cxLabelP = nullptr;
    QLabel* cxLabelSPLx = nullptr;
    QLabel* cxLabelMax = nullptr;
    QLabel* cxLabelxx = nullptr;
    QLabel* cxLabelsx = nullptr;
    TCalcSource* CalcSourceRuler = nullptr;

    // The user closed the window.
    std::function<void()> OnFormClose;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    QLabel* Label(const char* Name, int32_t X, int32_t Y, Qt::Alignment Align);

    tRiInfos fRigInfo;
    teSubClasses FSelectedSubClass = cEmptyClass;
    tRigTriggersArray FTriggers{};
    int32_t FOP = 1;
    std::array<std::array<QLabel*, cRows>, cColumns> fGrayImages{};
    std::array<std::array<bool, cRows>, cColumns> fGrayImagesUsed{};
    Extended fx;
    Extended fxc;
};
