// The main window of the pressure-loss calculation "Druckverlust" with the
// NPSH check of pumps: one page with the medium, the pipe, the operating
// data, the substance data of one or two fluids and the results.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TAutoAlignGroupBox;
class TDConcentration;
class TDGasConcentration;
class TDLiqConcentration;
class TDMaterial;
class TDPipeClass;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TDZeta;
class TSCMPressureLoss;

class TFormFluvonMainPressureLoss : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the page. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainPressureLoss(QWidget* AOwner = nullptr);
    ~TFormFluvonMainPressureLoss() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps, then shows the
    // one-fluid layout and follows the document's calculations.
    void FormCreate() override;
    // The current document as a pressure-loss document; none when none is
    // set or it is of another class.
    TSCMPressureLoss* GetMySCM() const;

    // One fluid: "Stoffdaten im Betriebspunkt" and the substance constants;
    // two fluids: the same group as the liquid's and the gas group.
    void SetShowTwoFluids(bool Two);
    bool ShowTwoFluids() const { return FShowTwoFluids; }
    // After the document's outermost calculation: the fluid layout.
    void SCMPressureLoss1AfterCalculate();

    TSCMPressureLoss* SCMPressureLoss1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDSubstances* DSubstances2 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDConcentration* DConcentration2 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration2 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDZeta* DZeta1 = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMain = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxPropConst = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxPipeline = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxOpData = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSingleOrLiqOpData = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxGasOpData = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxCalcValues = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxNPSH = nullptr;

private:
    void CreateDialogs();
    void CreatePage();

    bool FShowTwoFluids = false;
};
