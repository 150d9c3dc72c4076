// The base of the main windows of the single-phase control-valve modules:
// the window of a control-valve document on nine pages, the actions that
// follow every calculation, the noise page that fits the phase and the
// standard, the operating-point headers, the operating characteristics in
// the pressure-curves window and the water-injection command. A derived
// window puts its own document on the form, binds it with
// SetSuperCalcModule and then runs FormCreate.
#pragma once

#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TCalcControlGrid;
class TCalcItemTable;
class TCcgRow;
struct TCitRow;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TDescriptionListViewValveTable;
class TFormPressureCurves;
class TFormShowAllControlValveFunctions;
class TFormShowGraphics;
class TFormVDMA89;
class tDescriptionListViewResistor;

class TFormFluvonMainCVCustom : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TFormFluvonMainCVCustom(QWidget* AOwner = nullptr);
    ~TFormFluvonMainCVCustom() override;

    // The window's control-valve document; none without one or for one of another class.
    virtual TCustomSCM3ControlValves* GetMySCM() const;
    // The pages bound to the document, the module window's creation steps,
    // the noise-spectrum and curve windows, and the rights of the user role.
    void FormCreate() override;
    // The curve window, a TFormPressureCurves owned by this window.
    void CreateFormCurves() override;
    TFormPressureCurves* FormPressureCurves() const;
    // The noise spectrum window; made by the first click on a spectrum button.
    TFormVDMA89* FormVDMA89() const { return fFormVDMA89; }

    // ---- Operating-point headers ----
    // An empty header shows the default one of its point.
    virtual void SetOp1Header(const QString& Value);
    virtual void SetOp2Header(const QString& Value);
    virtual void SetOp3Header(const QString& Value);
    const QString& Op1Header() const { return FOp1Header; }
    const QString& Op2Header() const { return FOp2Header; }
    const QString& Op3Header() const { return FOp3Header; }
    // The headers from the document's point captions.
    void RefreshOpHeaders();
    // After a language change: the default headers in the new language.
    void TranslateOpHeaders();

    // The one noise page that fits the phase and the noise standard.
    virtual void HandleSoundTabPages();
    void GotoFirstPage() override;
    // The module window's answer; a page context between 1002 and 1100
    // then moves 300 on for any calculated phase but liquid.
    bool MyFormContextIdHelp(uint16_t Command, int32_t& ContextId, bool& CallHelp) override;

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
    // "Einspritzventil": a calculation of the water-injection valve of a steam valve.
    QAction* ActionWaterInjection = nullptr;
    QAction* ActionShowResistors = nullptr;
    QAction* ActionCalculateP1 = nullptr;
    QAction* ActionCalcNRes = nullptr;
    QAction* ActionShowValveCurves = nullptr;
    QAction* ActionChangeView = nullptr;
    QAction* ActionToggleView = nullptr;
    QAction* ActionResOptimization = nullptr;
    QAction* ActionEditValve = nullptr;

    // The pages.
    QWidget* cxTabSheetMain = nullptr;
    QWidget* cxTabSheetInjectionValve = nullptr;
    QWidget* cxTabSheetPipelines = nullptr;
    QWidget* cxTabSheetValve = nullptr;
    QWidget* cxTabSheetNNVDMA89 = nullptr;
    QWidget* cxTabSheetNNIEC = nullptr;
    QWidget* cxTabSheetNNVDMA79 = nullptr;
    QWidget* cxTabSheetResistances = nullptr;
    QWidget* cxTabSheetOptimization = nullptr;

    // The top group of the first page and its group of the operating data.
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxMainPage = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxOperatingData = nullptr;
    // The groups whose visibility follows the document.
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxInjection = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxResistorMain = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxResistorDetails = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxOrificeMaterial = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxISARP7523 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxLaRamp = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxLaRampIsa = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxLaRampRes = nullptr;
    // "Schalldaten" and "Schallnebenwerte" of the three noise pages.
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxNoise79 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxNoiseAux79 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxNoise89 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxNoiseAux89 = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxNoiseIEC = nullptr;
    TCustomAutoAlignGroupBox* AutoAlignGroupBoxNoiseAuxIEC = nullptr;

    // The point grids and the spectrum grids.
    TCalcControlGrid* GridOperatingData = nullptr;
    TCalcControlGrid* GridFluidData = nullptr;
    TCalcControlGrid* CalcControlGridISARP7523 = nullptr;
    TCalcControlGrid* CalcControlGridVDMA89 = nullptr;
    TCalcControlGrid* CalcControlGridSpectrumIEC = nullptr;
    TCalcControlGrid* CalcControlGrid1 = nullptr;

    // The point labels above the grid of the operating data and their
    // copies on the water-injection page.
    QLabel* LabelOp1 = nullptr;
    QLabel* LabelOp2 = nullptr;
    QLabel* LabelOp3 = nullptr;
    QLabel* LabelOp1e = nullptr;
    QLabel* LabelOp2e = nullptr;
    QLabel* LabelOp3e = nullptr;
    QWidget* PanelOpDataHeader = nullptr;
    QWidget* PanelOpDataHeader2 = nullptr;
    QMenu* PopupMenuOps = nullptr;

    // The resistor lists of points 1 to 3, printed while active.
    tDescriptionListViewResistor* DescriptionListViewGas[3] = {};
    tDescriptionListViewResistor* DescriptionListViewLiquid[3] = {};
    // The value table of the characteristics, printed when filled for a printout.
    TDescriptionListViewValveTable* DescriptionListViewValveTable1 = nullptr;

    // Whether characteristics can be computed; Silent asks nothing.
    virtual bool CheckForCharacteristics(bool Silent);
    // Computes the operating characteristics when they are not current and
    // shows them, or prints them into Meta; false when cancelled. Silent
    // asks nothing.
    virtual bool HandleGraphics(bool Show, bool Print, bool Silent,
                                const TFQPrintableMeta* Meta = nullptr);
    void ShowGraphics(bool Mute) override;
    void CalcGraphics(bool WantShow, bool WantMute) override;
    // The characteristics where they can be had, else the valve's curves.
    bool PrintGraphics(TFQPrintableMeta* Target) override;
    // Prints the valve's characteristic in place of the operating
    // characteristics; always true.
    virtual bool PrintSingleGraphics(const TFQPrintableMeta* Meta);
    // "Ventilkurven": the valve's curves with the document's points, shown modally.
    void ActionShowValveCurvesExecute();
    // "Grafische Optimierung": a graph window of the sound level over the
    // outlet pressure, one curve per number of resistors, computed on
    // request in a clone prepared by AfterCloned.
    void ActionResOptimizationExecute();
    // Current characteristics also mark the document's characteristics as current.
    void SetCharIsCalculated(bool Value) override;

    // Before a printout: the suggested size gives way to the valve's own,
    // option boxes that are off are hidden, the point columns are named and
    // the characteristics are computed silently when the printout wants
    // graphics or tables. After it, what was hidden comes back.
    bool BeforePrintElements(bool Print) override;
    void AfterPrintElements(bool Print) override;
    // Names the point columns of Grid for printing: the three headers, or
    // with fewer points the first and the smallest flow.
    void PerformGrid(TCalcControlGrid* Grid, bool ThreePoints);
    // The point grids print the first two columns, the third with point 3 in use.
    void GridWantPrintCol(QObject* Sender, int32_t AColIndex, bool& WantPrint);
    // A resistor list about to print takes the caption of kv and the resistor type.
    void DLVOnBeforePrint(QObject* Sender);
    // The graph window's clone of the document for the resistor
    // optimisation: computed without the screen, for one point, without
    // reliability and without the characteristic optimisation.
    void AfterCloned(TSuperCalcModule* Clone);

    // The choice last made about out-of-date characteristics (0 overwrite, 1 new).
    int32_t ItemIndex() const { return fItemIndex; }
    // The page active when the window was created.
    QWidget* ActiveTabSheet() const { return fActiveTabSheet; }

    // The right of the user role; granted when nothing is configured.
    virtual bool RightGranted(TECustomRestrictions Restriction) const;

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
    // "Anlagensystem": the plant-system window on the document, modal; its
    // changes are undone unless it closes with OK.
    void ActionPressureSystemExecute();
    // "Widerstandstabelle": the stage table of point 1, modal.
    void ActionShowResistorsExecute();
    // "Grafik des Schallspektrums".
    void SpeedButtonSpectrenClick();
    // "Einspritzventil": the calculation of the water-injection valve of the
    // steam valve, new or overwriting the one of its title; a failure is
    // shown once the window is back in order.
    void ActionWaterInjectionExecute();
    // "Erweiterte Ventildaten": the valve editor on the document's valve,
    // modal; with OK the document takes the edited valve over. A failure
    // is shown once the action is back.
    void ActionEditValveExecute();

protected:
    void CalcSourceAfterCalculate() override;
    // The rows of the operating-data grid.
    virtual std::vector<TCitRow> OperatingDataRows() const;
    // A derived window's controls on the pages, made after the pages and
    // before the module window's creation steps.
    virtual void CreateMoreControls() {}
    // The caption of one of the pages; before the creation steps list them.
    void SetPageCaption(QWidget* Sheet, const QString& Caption);
    void DoAfterLanguageChanged() override;
    // Without kv > kvs true; otherwise whether the user wants the
    // characteristics of the too small valve all the same.
    bool KvQuestionAnswered(TCustomSCM3ControlValves* Document);
    // Shows the captions dialog modally; its result.
    virtual int ExecuteOpCaptionsDialog(QDialog& Dialog);
    // What the stored print options ask to print besides the pages.
    struct TPrintWishes {
        bool Graphics = false;
        bool Tables = false;
    };
    virtual TPrintWishes StoredPrintWishes() const;
    // Shows a dialog of an action modally; its result.
    virtual int ExecuteDialog(QDialog& Dialog);
    // Shows the valve-curves window modally; its result.
    virtual int ExecuteValveCurves(TFormShowAllControlValveFunctions& Form);
    // Shows the graph window of the resistor optimisation.
    virtual void ShowOptimizationGraph(TFormShowGraphics& Form);

private:
    void CreateActions();
    void CreatePages();
    void InitPrintHooks();
    // The value table prints the characteristic table when the
    // characteristics are current, tables are printed and the document
    // asks for the table; otherwise it is left out.
    void FillValveTableForPrint(TCustomSCM3ControlValves* Document, bool Tables);
    void ConnectGraphicsActions();
    // The valve's curves, its standard characteristics and the document's points.
    void PrepareValveCurves(TFormShowAllControlValveFunctions& Form);
    // The action states after a calculation.
    void RefreshActions(TCustomSCM3ControlValves* Document);
    void ApplyRights();
    // The spectrum grids show the octave captions at the high detail level only.
    void CalcControlGridVDMA89RowVisible(QObject* Sender, TCcgRow* Row, bool& Visible);
    void SetOpHeader(QString& Field, QLabel* Label, QLabel* Copy, const QString& Value,
                     const QString& Default);

    int32_t fItemIndex = 0;
    QString FOp3Header;
    QString FOp1Header;
    QString FOp2Header;
    TFormVDMA89* fFormVDMA89 = nullptr;
    QPointer<QWidget> fActiveTabSheet;
    bool fRightsApplied = false;
    // The controls a printout hid, shown again after it.
    QList<QPointer<QWidget>> fHiddenForPrint;
};
