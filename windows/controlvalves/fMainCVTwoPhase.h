// The main window of the two-phase control valve: a liquid with its own
// vapour or with a gas flows through the valve. Beside the operating points
// it shows the data of the liquid and of the compressible phase in grids of
// their own, one noise page, the valve and the optimisation; it offers the
// commands of the single-phase windows (shared with them through
// fMainCVParts), without the resistor structure and the water-injection
// page. Its characteristics are computed from the largest flow first.
#pragma once

#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "core/windows/FFluvon.h"
#include "windows/controlvalves/fMainCVParts.h"

#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TCalcControlGrid;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TDescriptionListViewValveTable;
class TDSubstances;
class TFormPressureCurves;
class TFormShowAllControlValveFunctions;
class TFormShowGraphics;
class TFormVDMA89;
class TSCMCVMixPhase;
struct TClassInfo;

class TFormFluvonMainCVTwoPhase : public TFormFluvonMain {
    Q_OBJECT

public:
    // Puts its document on the form; FormCreate binds it and runs the
    // creation steps.
    explicit TFormFluvonMainCVTwoPhase(QWidget* AOwner = nullptr);
    ~TFormFluvonMainCVTwoPhase() override;

    // Registered under its class name when the window library starts.
    static const TClassInfo* ClassInfo();

    // The window's control-valve document; none without one.
    virtual TCustomSCM3ControlValves* GetMySCM() const;
    // Computes the operating characteristics when they are not current and
    // shows them, or prints them into Meta. False when a question was
    // cancelled or the computation was; true when the user declined or the
    // characteristics cannot be had. Silent asks nothing.
    virtual bool HandleGraphics(bool Show, bool Print, bool Silent,
                                const TFQPrintableMeta* Meta = nullptr);

    void FormCreate() override;
    void CreateFormCurves() override;
    TFormPressureCurves* FormPressureCurves() const;
    TFormVDMA89* FormVDMA89() const { return fFormVDMA89; }

    // ---- Operating-point headers ----
    void SetOp1Header(const QString& Value);
    void SetOp2Header(const QString& Value);
    void SetOp3Header(const QString& Value);
    const QString& Op1Header() const { return FOp1Header; }
    const QString& Op2Header() const { return FOp2Header; }
    const QString& Op3Header() const { return FOp3Header; }
    void RefreshOpHeaders();
    void TranslateOpHeaders();

    // The noise groups show only with the noise analysis on.
    void HandleSoundTabPages();
    void GotoFirstPage() override;
    bool MyFormContextIdHelp(uint16_t Command, int32_t& ContextId, bool& CallHelp) override;
    void SetCharIsCalculated(bool Value) override;
    void ShowGraphics(bool Mute) override;
    void CalcGraphics(bool WantShow, bool WantMute) override;
    bool PrintGraphics(TFQPrintableMeta* Target) override;
    bool PrintSingleGraphics(const TFQPrintableMeta* Meta);

    // Before a printout: the reducer box only when set, the point columns
    // named, the characteristics computed silently when the printout wants
    // graphics or tables. After it, what was hidden comes back.
    bool BeforePrintElements(bool Print) override;
    void AfterPrintElements(bool Print) override;
    void PerformGrid(TCalcControlGrid* Grid, bool ThreePoints);
    void GridWantPrintCol(QObject* Sender, int32_t AColIndex, bool& WantPrint);
    // The inflow shares of the liquid and the vapour are never printed.
    void GridOperatingDataWantPrintRow(QObject* Sender, int32_t ARowIndex, bool& WantPrint);

    // The right of the user role; granted when nothing is configured.
    virtual bool RightGranted(TECustomRestrictions Restriction) const;

    int32_t ItemIndex() const { return fItemIndex; }
    QWidget* ActiveTabSheet() const { return fActiveTabSheet; }

    TSCMCVMixPhase* SCMCVMixPhase1 = nullptr;
    // The substance selections of the liquid and of the compressible phase.
    TDSubstances* DSubstances1 = nullptr;
    TDSubstances* DSubstancesV = nullptr;

    // "Kennlinien".
    QAction* ActionChars() const;
    QAction* ActionPressureSystem = nullptr;
    QAction* ActionSelectValve = nullptr;
    QAction* ActionSortAps = nullptr;
    QAction* ActionOp1ToOp2 = nullptr;
    QAction* ActionOp1ToOp3 = nullptr;
    QAction* ActionClearOp2 = nullptr;
    QAction* ActionClearOp3 = nullptr;
    QAction* ActionEditOPCaptions = nullptr;
    // Never visible here. Qt disables an invisible action, so whether it
    // is offered (with SteamConverter on) is kept in WaterInjectionOffered.
    QAction* ActionWaterInjection = nullptr;
    bool WaterInjectionOffered() const { return fWaterInjectionOffered; }
    // No handler here: the window has no resistor table.
    QAction* ActionShowResistors = nullptr;
    QAction* ActionCalculateP1 = nullptr;
    QAction* ActionCalcNRes = nullptr;
    QAction* ActionShowValveCurves = nullptr;
    QAction* ActionChangeView = nullptr;
    QAction* ActionToggleView = nullptr;
    QAction* ActionResOptimization = nullptr;
    QAction* ActionEditValve = nullptr;

    QWidget* cxTabSheetMain = nullptr;
    QWidget* cxTabSheetPipelines = nullptr;
    QWidget* cxTabSheetValve = nullptr;
    QWidget* cxTabSheetNNVDMA79 = nullptr;
    QWidget* cxTabSheetOptimization = nullptr;

    // "Schalldaten" and "Schallnebenwerte" of the noise page.
    TCustomAutoAlignGroupBox* AutoAlignGroupBox30 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBox18 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxISARP7523 = nullptr;

    TCalcControlGrid* GridOperatingData = nullptr;
    TCalcControlGrid* CalcControlGridLiquidPhase = nullptr;
    TCalcControlGrid* CalcControlGridCompressible = nullptr;
    TCalcControlGrid* CalcControlGridLoadDepenend = nullptr;
    TCalcControlGrid* CalcControlGridISARP7523 = nullptr;

    QLabel* LabelOp1 = nullptr;
    QLabel* LabelOp2 = nullptr;
    QLabel* LabelOp3 = nullptr;
    QWidget* PanelOpDataHeader = nullptr;
    QMenu* PopupMenuOps = nullptr;
    TDescriptionListViewValveTable* DescriptionListViewValveTable1 = nullptr;

    // The handlers of the actions.
    void ActionSelectValveExecute();
    void ActionSortApsExecute();
    void ActionOp1ToOp2Execute();
    void ActionOp1ToOp3Execute();
    void ActionClearOp2Execute();
    void ActionClearOp3Execute();
    void ActionEditOPCaptionsExecute();
    void ActionCalculateP1Execute();
    void ActionCalcNResExecute();
    // "Anlagensystem": Optimization is switched on, then the plant-system
    // window on the document, modal; its changes are undone unless it
    // closes with OK.
    void ActionPressureSystemExecute();
    void ActionShowValveCurvesExecute();
    void ActionEditValveExecute();
    // "Grafische Optimierung": the total sound level over the outlet
    // pressure, one curve per number of resistors from 1 to 10.
    void ActionResOptimizationExecute();
    // "Einspritzventil": the calculation of a water-injection valve for
    // water and steam; a failure is shown once the window is back in order.
    void ActionWaterInjectionExecute();

protected:
    void CalcSourceAfterCalculate() override;
    void DoAfterLanguageChanged() override;
    // Shows a dialog of an action modally; its result.
    virtual int ExecuteDialog(QDialog& Dialog);
    virtual int ExecuteOpCaptionsDialog(QDialog& Dialog);
    virtual int ExecuteValveCurves(TFormShowAllControlValveFunctions& Form);
    // Shows the graph window of the resistor optimisation.
    virtual void ShowOptimizationGraph(TFormShowGraphics& Form);
    virtual CVMainParts::TPrintWishes StoredPrintWishes() const;

private:
    void CreateActions();
    void CreatePages();
    void InitPrintHooks();
    void RefreshActions(TCustomSCM3ControlValves* Document);
    void ApplyRights();

    int32_t fItemIndex = 0;
    bool fWaterInjectionOffered = false;
    QString FOp3Header;
    QString FOp1Header;
    QString FOp2Header;
    TFormVDMA89* fFormVDMA89 = nullptr;
    QPointer<QWidget> fActiveTabSheet;
    QList<QPointer<QWidget>> fHiddenForPrint;
};
