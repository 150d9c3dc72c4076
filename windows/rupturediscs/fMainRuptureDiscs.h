// The main window of the rupture-disc calculation "Berstscheiben": the
// medium with one or two fluids, the sizing of the disc with its outlet
// pipe, the maker's data and the burst pressures, and the selection of a
// disc from the database.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QAction;
class QWidget;
class TAutoAlignGroupBox;
class TDConcentration;
class TDGasConcentration;
class TDLiqConcentration;
class TDPipeClass;
class TDSelectRuptureDisc;
class TDSubstances;
class TDUsePv;
class TDUseTv;
class TDZeta;
class TSCMRuptureDiscs;

class TFormFluvonMainRuptureDiscs : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs, the action and the pages.
    // FormCreate runs once the window is complete (the class record's
    // factory calls it).
    explicit TFormFluvonMainRuptureDiscs(QWidget* AOwner = nullptr);
    ~TFormFluvonMainRuptureDiscs() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps, then shows the
    // one-fluid layout and follows the document's calculations.
    void FormCreate() override;
    // The current document as a rupture-disc document; none when none is
    // set or it is of another class.
    TSCMRuptureDiscs* GetMySCM() const;

    // One fluid: the state at the relieving conditions and the substance
    // constants; two fluids: the liquid and the gas groups.
    void SetShowTwoFluids(bool Two);
    bool ShowTwoFluids() const { return FShowTwoFluids; }
    // After the document's outermost calculation: the fluid layout.
    void SCMRuptureDiscs1AfterLastCalculate();
    // "Berstscheibe waehlen": the selection of a disc from the database.
    void ActionSelectRuptureDiscExecute();

    TSCMRuptureDiscs* SCMRuptureDiscs1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDSubstances* DSubstances2 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDZeta* DZetaRD = nullptr;
    TDSelectRuptureDisc* DSelectRuptureDisc1 = nullptr;
    QAction* ActionSelectRuptureDisc = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    QWidget* cxTabSheetPage2 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxPropConst = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxReliefConditions = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSinglePhaseOp = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxLiqPhaseOp = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxGasPhaseOp = nullptr;

protected:
    // Runs the disc selection of the database modally.
    virtual void ExecuteSelectRuptureDisc(QObject* Sender);

private:
    void CreateDialogs();
    void CreatePages();

    bool FShowTwoFluids = false;
};
