// The main window of the pressure-surge calculation "Druckstoss": the
// medium, the pipe, the valve, the operating data and the results on one
// page, and the course of the surge over time in its curve window.
#pragma once

#include "core/windows/FFluvon.h"

#include <cstdint>

struct TClassInfo;
struct TFQPrintableMeta;
class TDConcentration;
class TDControlValvesFQ9;
class TDLiqConcentration;
class TDMaterial;
class TDPipeClass;
class TDSubstances;
class TFormPressureSurgeCurves;
class TSCMPressureSurge;

class TFormFluvonMainPressureSurge : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TFormFluvonMainPressureSurge(QWidget* AOwner = nullptr);
    ~TFormFluvonMainPressureSurge() override;

    static const TClassInfo* ClassInfo();

    void FormCreate() override;
    void CreateFormCurves() override;
    // The current document, else the window's own.
    TSCMPressureSurge* GetMySCMPressureSurge() const;
    TFormPressureSurgeCurves* FormCurves() const;
    QAction* ActionChars() const;
    int32_t ItemIndex() const { return fItemIndex; }

    void ShowGraphics(bool Mute) override;
    bool PrintGraphics(TFQPrintableMeta* Target) override;
    // Shows (Show) or prints into Meta the curves, computed first when
    // missing or outdated; false when the user cancelled.
    bool HandleGraphics(bool Show, TFQPrintableMeta& Meta);
    // Prints the graph into a fixed rectangle of otherwise empty print data.
    void Button1Click();

    TSCMPressureSurge* SCMPressureSurge = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDControlValvesFQ9* DControlValves1 = nullptr;

protected:
    // The curves are offered while the document's series are valid.
    void CalcSourceAfterCalculate() override;

private:
    void CreateDialogs();
    void CreatePage();

    int32_t fItemIndex = 0;
};
