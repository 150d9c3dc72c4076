// The main window of the pipe-sizing calculation "Dimensionierung": one page
// with the medium, the pipe, the operating data and the results. While the
// document calculates the inner diameter of the pipe, that diameter is
// shown at every detail level.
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
class TMultiSwitchGroupBox;
class TSCMSizing;

class TFormFluvonMainSizing : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the page. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainSizing(QWidget* AOwner = nullptr);
    ~TFormFluvonMainSizing() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, then runs the base steps.
    void FormCreate() override;
    // The current document as a pipe-sizing document; the window's own
    // document while none is set.
    TSCMSizing* GetMySCMSizing() const;
    // While the inner diameter is calculated (SZWhatToCalc szwtcDi), the
    // document's DiP shows at the low detail level too.
    void TPRefresh();
    // The detail level of "Rohrleitung" or of its diameter choice changed.
    void AutoAlignGroupBoxRohrleitungDetailLevelChange();
    void MultiSwitchGroupBoxEnterDiDetailLevelChange();

    TSCMSizing* SCMSizing = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDMaterial* DMaterial1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMain = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxRohrleitung = nullptr;
    TMultiSwitchGroupBox* MultiSwitchGroupBoxEnterDi = nullptr;

protected:
    // The diameter's detail level first, then the base's handling.
    void CalcSourceAfterCalculate() override;

private:
    void CreateDialogs();
    void CreatePage();
};
