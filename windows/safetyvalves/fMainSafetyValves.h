// The main window of the safety-valve calculation "Sicherheitsventile": the
// medium with one or two fluids, the fire case, the valve with its selection
// from the catalogue, and the inlet and outlet pipes with the grid of the
// four outlet sections.
#pragma once

#include "core/windows/FFluvon.h"

struct TClassInfo;
class QAction;
class QWidget;
class TAutoAlignGroupBox;
class TCalcCheckBox;
class TCalcControlGrid;
class TCalcItemTable;
class TCalcNumContainer;
class TDConcentration;
class TDGasConcentration;
class TDLiqConcentration;
class TDPipeClass;
class TDSafetyValve2;
class TDSubstances;
class TDUseHOpt;
class TDUsePv;
class TDUseTv;
class TDZeta;
class TSCMSafetyValves;

class TFormFluvonMainSafetyValves : public TFormFluvonMain {
    Q_OBJECT

public:
    // The form: the document, the dialogs, the actions and the pages.
    // FormCreate runs once the window is complete (the class record's
    // factory calls it).
    explicit TFormFluvonMainSafetyValves(QWidget* AOwner = nullptr);
    ~TFormFluvonMainSafetyValves() override;

    // Registered under its class name while the library is loaded.
    static const TClassInfo* ClassInfo();

    // Binds the window's document, runs the base steps, then shows the
    // one-fluid layout and follows the document's calculations.
    void FormCreate() override;
    // The current document as a safety-valve document; none when none is
    // set or it is of another class.
    TSCMSafetyValves* GetMySCM() const;

    // One fluid: the operating state and the substance constants; two
    // fluids: the liquid and the gas groups and the medium's temperature.
    void SetShowTwoFluids(bool Two);
    bool ShowTwoFluids() const { return FShowTwoFluids; }
    // After the document's outermost calculation: the lift dialog, the
    // fluid layout and the fire-case action.
    void SCMSafetyValves1AfterLastCalculate();
    // "Brandfall": switches the fire case by the action's check.
    void ActionFireCaseExecute();
    // The fire-case check box of the valve page changed.
    void CalcCheckBoxShowFireCaseSwitchChanged();
    // "Ventil waehlen": the valve selection from the catalogue.
    void ActionSelectValveExecute();
    // Which rows and section columns of the outlet grid print.
    void CalcControlGrid1WantPrintRow(int32_t ARowIndex, bool& WantPrint) const;
    void CalcControlGrid1WantPrintCol(int32_t AColIndex, bool& WantPrint) const;
    // The grid prints short and long labels while the third section is unused.
    bool BeforePrintElements(bool Print) override;

    TSCMSafetyValves* SCMSafetyValves1 = nullptr;
    TDSubstances* DSubstances1 = nullptr;
    TDSubstances* DSubstances2 = nullptr;
    TDConcentration* DConcentration1 = nullptr;
    TDConcentration* DConcentration2 = nullptr;
    TDGasConcentration* DGasConcentration1 = nullptr;
    TDGasConcentration* DGasConcentration2 = nullptr;
    TDLiqConcentration* DLiqConcentration1 = nullptr;
    TDUseTv* DUseTv1 = nullptr;
    TDUseTv* DUseTv2 = nullptr;
    TDUsePv* DUsePv1 = nullptr;
    TDPipeClass* DPipeClass1 = nullptr;
    TDSafetyValve2* DSafetyValve2 = nullptr;
    TDUseHOpt* DUseHOpt1 = nullptr;
    TDZeta* DZetaI1 = nullptr;
    TDZeta* DZetaO[4] = {};
    QAction* ActionSelectValve = nullptr;
    QAction* ActionFireCase = nullptr;
    QWidget* cxTabSheet1 = nullptr;
    QWidget* cxTabSheetPageFireCase = nullptr;
    QWidget* cxTabSheetPage2 = nullptr;
    QWidget* cxTabSheetPage3 = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxPropConst = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxSinglePhaseOp = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxLiqPhaseOp = nullptr;
    TAutoAlignGroupBox* AutoAlignGroupBoxGasPhaseOp = nullptr;
    TCalcNumContainer* CalcNumContainerT1TwoPhase = nullptr;
    TCalcNumContainer* CalcNumContainerhMaxValve = nullptr;
    TCalcNumContainer* CalcNumContainerTankshape = nullptr;
    TCalcNumContainer* CalcNumContainerdHvT = nullptr;
    TCalcNumContainer* CalcNumContainerQm = nullptr;
    TCalcCheckBox* CalcCheckBoxShowFireCase = nullptr;
    TCalcItemTable* CalcItemTable1 = nullptr;
    TCalcControlGrid* CalcControlGrid1 = nullptr;

protected:
    // The base's handling, then the navigation offers the pages that have
    // come into use (the pipe page appears once its items are used).
    void CalcSourceAfterCalculate() override;
    // The base's handling, then the fire-case fields follow ShowFireCase.
    void CalcSourceAfterDataChange(TCalcItem* Item) override;
    // Runs the valve selection of the catalogue modally.
    virtual void ExecuteSelectValve(QObject* Sender);

private:
    void CreateDialogs();
    void CreateActions();
    void CreatePages();
    void CreateSectionGrid(TAutoAlignGroupBox* Group);

    bool FShowTwoFluids = false;
};
