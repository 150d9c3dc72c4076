// The main window of the steam cooler: the control-valve window with the
// nozzle of the cooling water, the steam data of the three points in a grid
// of their own under the same point headers, and no water-injection valve.
#pragma once

#include "windows/controlvalves/fMainCVCustom.h"

struct TClassInfo;
class TDSubstances;
class TSCMSteamCooler;

class TFormFluvonMainSteamCooler : public TFormFluvonMainCVCustom {
    Q_OBJECT

public:
    // Binds its own document; FormCreate runs the creation steps.
    explicit TFormFluvonMainSteamCooler(QWidget* AOwner = nullptr);

    // Registered under its class name when the window library starts.
    static const TClassInfo* ClassInfo();

    // The window's own document as a steam cooler, for its own handlers
    // (the inherited GetMySCM serves everything else); none without one.
    TSCMSteamCooler* GetMySteamCooler() const;

    TSCMSteamCooler* SCMSteamCooler1 = nullptr;
    // The substance selection: no suspensions, only the thermodynamic engine's substances.
    TDSubstances* DSubstances1 = nullptr;
    // "Daten des Dampfs" with the steam grid and its point headers.
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxSteamData = nullptr;
    TCalcControlGrid* CalcControlGridSteamData = nullptr;
    QWidget* PanelOpDataHeaderD = nullptr;
    QLabel* LabelOp1d = nullptr;
    QLabel* LabelOp2d = nullptr;
    QLabel* LabelOp3d = nullptr;

    void FormCreate() override;
    bool BeforePrintElements(bool Print) override;
    void AfterPrintElements(bool Print) override;
    // The headers of the steam grid follow those of the operating data.
    void SetOp1Header(const QString& Value) override;
    void SetOp2Header(const QString& Value) override;
    void SetOp3Header(const QString& Value) override;

protected:
    void CalcSourceAfterCalculate() override;
    void CreateMoreControls() override;
};
