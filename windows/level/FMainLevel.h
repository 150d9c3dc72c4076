// The main window of the level calculation "Level": one page with the
// operating data, the gas or upper medium and the liquid of the drum, the
// drum's taps, the two legs of the differential-pressure transmitter, its
// calibration and the uncertainty of the level.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QWidget;
class TAutoAlignGroupBox;
class TDConcentration;
class TDGasConcentration;
class TDLiqConcentration;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TSCMLevel;

class TFormFluvonMainLevel : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs and the page. FormCreate runs
    // once the window is complete (the class record's factory calls it).
    explicit TFormFluvonMainLevel(QWidget* AOwner = nullptr);
    ~TFormFluvonMainLevel() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, then runs the base steps.
    void FormCreate() override;
    // The current document as a level document; none when none is set or
    // it is of another class.
    TSCMLevel* GetMySCM() const;

    TSCMLevel* SCMLevel1 = nullptr;
    TDSubstances* DSubstances = nullptr;
    TDSubstances* DSubstances2 = nullptr;
    TDSubstances* DSubstancesH = nullptr;
    TDSubstances* DSubstancesL = nullptr;
    TDUsePv* DUsePv = nullptr;
    TDUseTv* DUseTv = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    // The composition of the upper medium: its own dialog, so that a choice
    // lands in the upper medium and not in the liquid.
    TDConcentration* DConcentration2 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration2 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxMain = nullptr;

private:
    void CreateDialogs();
    void CreatePage();
};
