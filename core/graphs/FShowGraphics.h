// The graph window of every calculation module: one output y of a document
// drawn over one input x, or as a family of curves over a second input z.
// The window works on its own copy of the document and computes the curves
// in a worker thread on a further copy, so the user's document is never
// changed by a graph; it recomputes when the document changes (automatic
// mode) or marks its graph as out of date.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/graphs/ThreadGraphics.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractSeries;
class QAction;
class QLabel;
class QMenu;
class QPicture;
class QPrinter;
class QLineSeries;
class QMainWindow;
class QProgressBar;
class QToolBar;
class QWidget;
class TCalcItem;
class TCalcListSwitch;
class TCalcMessageContainer;
class TCalcNumContainer;
class TCalcParameter;
class TCalcSource;
class TFieldCalcLink;
class TFormFluvonMainAbstract;
class TFormAxisOptions;
class TFormValueTable;
class TFQFile;
class TInputParameter;
class TStdGraphSettings;
class TSuperCalcModule;
class TYRKChart;
class TYRKdxBarManager;
class TYRKStatusBar;
class TYRKcxComboBox;

namespace fShowGraphics {

// The range of one item of the graph window: two bounds in the item's
// quantity (a switch: dimensionless) and two list switches with the item's
// values, bound to the window's range fields by name.
class TCalcModuleDummy : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* LowerBound READ LowerBound WRITE SetLowerBound)
    Q_PROPERTY(TInputParameter* UpperBound READ UpperBound WRITE SetUpperBound)
    Q_PROPERTY(TCalcListSwitch* LowerSwitch READ LowerSwitch WRITE SetLowerSwitch)
    Q_PROPERTY(TCalcListSwitch* UpperSwitch READ UpperSwitch WRITE SetUpperSwitch)

public:
    TCalcModuleDummy(QObject* AOwner, TCalcItem* Item);
    ~TCalcModuleDummy() override;

    // Checks the four items for missing input between the hooks.
    void Calculate() override;

    TInputParameter* LowerBound() const { return fLowerBound; }
    void SetLowerBound(TInputParameter* Value) { fLowerBound = Value; }
    TInputParameter* UpperBound() const { return fUpperBound; }
    void SetUpperBound(TInputParameter* Value) { fUpperBound = Value; }
    TCalcListSwitch* LowerSwitch() const { return fLowerSwitch; }
    void SetLowerSwitch(TCalcListSwitch* Value) { fLowerSwitch = Value; }
    TCalcListSwitch* UpperSwitch() const { return fUpperSwitch; }
    void SetUpperSwitch(TCalcListSwitch* Value) { fUpperSwitch = Value; }

private:
    TInputParameter* fLowerBound = nullptr;
    TInputParameter* fUpperBound = nullptr;
    TCalcListSwitch* fLowerSwitch = nullptr;
    TCalcListSwitch* fUpperSwitch = nullptr;
};

// The clock of the window's waiting for a worker that does not react to
// the stop request, in milliseconds: every 5 seconds of it the user is asked
// whether to go on waiting. Tests give their own; an empty function restores
// the steady clock.
void SetStopWaitClock(std::function<int64_t()> Clock);

} // namespace fShowGraphics

class TFormShowGraphics;

// The earliest open graph window bound to settings of that GUID; none for
// any other text.
TFormShowGraphics* FindGraphWindow(const QString& GUID);

// Finds open graph windows by the GUID of their settings or of their source
// document.
class TGraphFormFinder : public TFormFinder {
public:
    QWidget* FormOfCalcGUID(const QString& GUID) const override;
    QWidget* FormOfGUID(const QString& GUID) const override;
};

using tAfterClonedEvent = std::function<void(QObject* Sender, TSuperCalcModule* Clone)>;

// Printable as a graphic of its calculation; a template prints it through
// the settings' print rectangle.
class TFormShowGraphics : public TFormFluvon, public IFQPrintable {
    Q_OBJECT

public:
    // A module window as owner becomes the calling window, which lists this
    // window among its calculation windows.
    explicit TFormShowGraphics(QWidget* AOwner = nullptr);
    ~TFormShowGraphics() override;

    // ---- Binding ----
    // Binds the window to the document linked to CalcSource and to its
    // output CalcParameter; false without a linked module or parameter.
    // Sensitive false hides "Automatisch aktualisieren".
    virtual bool InitParameters(TCalcSource* CalcSource, TCalcParameter* CalcParameter,
                                bool Sensitive);
    void SetCalcModuleOriginal(TAncestorCalcModule* Value);
    void OriginalIsDestroyed();
    // The output the window was opened for (an item of the source document).
    TCalcParameter* Parameter() const;
    TCalcSource* CalcSource() const;
    // The source document, or the source module when it is no document.
    TAncestorCalcModule* CalcModuleOriginal() const { return fCalcModuleOriginal.data(); }
    // The window's copy; the source itself when there is no copy.
    TAncestorCalcModule* CalcModuleClone() const { return fCalcModuleClone.data(); }
    bool HaveAClone() const { return fHaveAClone; }
    // The open calculation file of the source document (added when missing).
    TFQFile* GetFQFile() const;
    TFQFile* FQFile() const { return GetFQFile(); }

    // ---- Settings ----
    // The window's settings, filled from its parameters.
    virtual void NewSettings();
    TStdGraphSettings* Settings() const { return FSettings; }
    // Binds the window to settings of a list (not owned) and takes them
    // over: their print rectangle and refresh print this window, the
    // window closes when they are freed, and a window without a document
    // binds to the calling window's document when it has the y parameter.
    virtual void SetSettings(TStdGraphSettings* Value);
    // The bound settings were freed: unbound, and the window closes.
    void SettingsFreed(QObject* Sender);
    // Takes the graph over from the settings.
    virtual void ImportSettings();
    // Writes the graph into the settings.
    virtual void ExportSettings();
    void SettingsChanged();
    // "Einstellungen": the options dialog, which edits the window in place;
    // on OK the graph is marked out of date. Afterwards the window takes the
    // y limits, the use of z, title and note over; true on OK.
    virtual bool ShowOptions();
    virtual void ActionOptionsExecute();
    // Derived windows adapt the bound dialog before it is shown.
    virtual void DoBeforeAxisOptions(TFormAxisOptions& /*Dialog*/) {}

    // ---- Parameters ----
    TCalcParameter* YCalcParameter() const { return fYCalcParameter.data(); }
    TCalcItem* XCalcParameter() const { return fXCalcParameter.data(); }
    TCalcItem* ZCalcParameter() const { return fZCalcParameter.data(); }
    void SetXCalcParameter(TCalcItem* Value);
    void SetZCalcParameter(TCalcItem* Value);
    void SetYCalcParameter(TCalcParameter* Value);
    QString GetXParameterName() const;
    QString GetZParameterName() const;
    QString GetYParameterName() const;
    QString XParameterName() const { return GetXParameterName(); }
    QString ZParameterName() const { return GetZParameterName(); }
    QString YParameterName() const { return GetYParameterName(); }
    // By item name in the copy; nothing found makes it none.
    void SetXParameterName(const QString& Value);
    void SetZParameterName(const QString& Value);
    // Ranges in internal units; the undefined value without a range holder.
    Extended GetXmin() const;
    Extended GetXMax() const;
    Extended GetZmin() const;
    Extended GetZmax() const;
    Extended XMin() const { return GetXmin(); }
    Extended XMax() const { return GetXMax(); }
    Extended ZMin() const { return GetZmin(); }
    Extended Zmax() const { return GetZmax(); }
    void SetXmin(Extended Value);
    void SetXMax(Extended Value);
    void SetZmin(Extended Value);
    void SetZmax(Extended Value);
    bool GetXVisible() const;
    bool GetZVisible() const;
    bool XVisible() const { return GetXVisible(); }
    bool ZVisible() const { return GetZVisible(); }
    void SetXVisible(bool Value);
    void SetZVisible(bool Value);
    bool UseZAxis() const { return fUseZAxis; }
    virtual void SetUseZAxis(bool Value);
    bool UseIsoLines() const { return fUseIsoLines; }
    void SetUseIsoLines(bool Value);
    const tIsoLines& IsoLines() const { return FIsoLines; }
    void SetIsoLines(const tIsoLines& Value);
    void GenerateIsoLines();
    // Swaps x and z with their ranges ("X- und Z-Parameter tauschen").
    void SwitchParameters();
    // The default range of an item around its value (internal units).
    virtual void CalcBounds(Extended& Lower, Extended& Upper, bool Flag,
                            const TCalcParameter* Parameter) const;
    // Writes a value into the source document: a parameter of that name
    // takes the unit and the value, a switch the value's integer part.
    void SetParameter(const QString& Name, int32_t UnitNo, Extended Value);
    void SetParameter(const QString& Name, const QString& Text);

    // ---- Counts, axes, legend ----
    int32_t MaxNoOfPoints() const { return fMaxNoOfPoints; }
    int32_t MaxNoOfCurves() const { return fMaxNoOfCurves; }
    // 2..1000 points, 2..100 curves; a new count of curves switches a
    // hand-made iso-line list off.
    void SetMaxNoOfPoints(int32_t Value);
    void SetMaxNoOfCurves(int32_t Value);
    bool XLog() const { return fXlog; }
    bool YLog() const { return fYlog; }
    bool Xinv() const { return fXinv; }
    bool Yinv() const { return fYinv; }
    void SetXlog(bool Value);
    void SetYlog(bool Value);
    void SetXinv(bool Value);
    void SetYinv(bool Value);
    bool ShowLegend() const { return fShowLegend; }
    virtual void SetShowLegend(bool Value);
    bool MemoryFilled() const { return fMemoryFilled; }
    void SetMemoryFilled(bool Value);
    bool UseYBounds() const { return fUseYBounds; }
    // Fixed y limits from the y range holder, or automatic scaling.
    void SetUseYBounds(bool Value);
    // Applies the y limits (display unit of y) to the left axis, the smaller
    // as its minimum; a limit that is not available makes it automatic.
    void SetLeftAxisMinMaxValues();
    // The y range holder's limits, internal units.
    void SetYBounds(Extended Lower, Extended Upper);
    int32_t ActiveCurveIndex() const { return fActiveCurveIndex; }
    // The curve's line takes the chart's colour of the selected curve and a
    // wider pen, the one before its normal look back; an index outside the
    // series only changes the field.
    void SetActiveCurveIndex(int32_t Value);
    bool FixedRuler() const { return fFixedRuler; }
    // "Lineal fixiert", also a double click on the chart.
    void SetFixedRuler(bool Value);
    // The ruler's values of the active curve in the status bar: x, y and
    // the curve (its z or the frozen curve's title).
    void WriteValues();
    // No ruler, the ruler follows the mouse, no values in the status bar.
    void ClearValues();
    // The mouse moved over the chart (not while the window is shown but
    // inactive, nor with a fixed ruler): the ruler's values are written.
    void ChartMouseMove();
    // The chart's legend made another curve active.
    void ChartActiveCurveChanged();
    // The chart's popup menu; not shown in zoom mode.
    QMenu* PopupMenu() const { return fPopupMenu; }
    bool ZoomMode() const { return fZoomMode; }
    // Zoom mode: the ruler fixed and a rectangle dragged on the chart zooms.
    void SetZoomMode(bool Value);
    // The user zoomed or undid zooming: zoom mode ends unless the Shift key
    // started it, which keeps it until Shift is released.
    void ZoomDone();
    // The hint of a curve under the mouse with z: "z = title [unit]" for a
    // parameter z, "z = title" for a switch; Hint unchanged without z.
    void SeriesHint(QString& Hint, const QAbstractSeries* Series) const;
    // "Zoom rueckgaengig".
    void ActionNoZoomsExecute();
    bool ShiftZoom() const { return fShiftZoom; }
    void SetShiftZoom(bool Value) { fShiftZoom = Value; }
    bool WantPin() const { return FWantPin; }
    // "Fenster anpinnen": the window stays shown when another calculation
    // becomes current; the settings keep the wish.
    void SetWantPin(bool Value);
    const QString& Note() const { return FNote; }
    const QString& PrintTitle() const { return FPrintTitle; }
    tAfterClonedEvent OnAfterCloned;

    // ---- Captions ----
    virtual QString GetIdentifierString() const;
    virtual QString ModifyCaption(const QString& Text, bool Changed) const;
    virtual QString CaptionWithNo(const QString& Text, int32_t No) const;
    virtual void BuildCaption();
    void SetAxisTitles();
    // The window's caption number ("/1" for the second window).
    int32_t CaptionNo() const { return fCaptionNo; }

    // ---- Computation and drawing ----
    void StartCalculation();
    void StopThread();
    void SuspendThread();
    void ResumeThread();
    void FillGraphics();
    virtual void DoAfterFillGraphics() {}
    void ClearGraph();
    void ClearStoredGraph();
    // "Grafik einfrieren" (only without z): curve 0 is kept as the frozen
    // curve, drawn with every graph until it is removed, x or z change or z
    // is switched on.
    void ActionFreezeGraphicsExecute();
    // "Linealwerte uebernehmen": the ruler's x and the active curve's z go
    // into the source document in their display units; it calculates once.
    void ActionApplyValuesExecute();
    // The z of the active curve in z's display unit (a switch: its index);
    // the undefined value when it cannot be had.
    Extended GetZValue() const;
    // "Wertetabelle": the curves drawn, one column per curve over x, shown
    // modally.
    void ActionValueTableExecute();
    // Defines and fills the value table's data set from the curves drawn:
    // "x" (a text of 50 for a switch x) and "c%d" per curve with points; the
    // rows over the common x range with values to 5 significant digits, a
    // curve outside it filling rows of its own x values.
    void FillValueTable(TFormValueTable& Table);
    // "Eingefrorene Grafik loeschen".
    void ActionRemoveStoredExecute();
    // The document changed (the field link on y).
    void DataChange();
    void RefreshParameterList();
    bool GetAutomatic() const;
    bool Automatic() const { return GetAutomatic(); }
    virtual void SetAutomatic(bool Value);
    // "Aktualisieren".
    virtual void DoCalculate();
    bool CalculationChanged() const { return fCalculationChanged; }
    virtual void SetCalculationChanged(bool Value);
    void SetThreadFinished(bool Value) { fThreadFinished = Value; }
    void SetThreadSuccessful(bool Value) { fThreadSuccessful = Value; }
    bool ThreadFinished() const { return fThreadFinished; }
    bool ThreadSuccessful() const { return fThreadSuccessful; }
    // The worker of the last computation, none once it ended.
    TThreadGraphics* ThreadGraphics() const { return fThreadGraphics.data(); }
    // Enables the actions around a computed graph (derived windows too).
    void SetActionEnabled(bool Value);
    // Panel 0 of the status bar.
    void SetStatusInStatusBar();
    // The counts of curves and points in the program's settings.
    void GetFromRegistry();
    void StoreInRegistry() const;
    // The window's state in the calculation file of Document, in the child
    // "<x> - <z> - <y>" of the file's tag "GraphWindows" (made when
    // missing), beside the standard graph settings of "Graphics", whose
    // list owns that tag wholly. Saving raises EFQInternal without a file.
    void SaveToTag(TSuperCalcModule* Document);
    // Reads that child back; nothing without it, and a value that cannot be
    // read ends the reading with what was read so far.
    void LoadFromTag(TSuperCalcModule* Document);

    // ---- What the window shows ----
    TYRKChart* Chart() const { return Chart1; }
    TYRKStatusBar* StatusBar() const { return StatusBar1; }
    QProgressBar* ProgressBar() const { return fProgressBar; }
    TYRKcxComboBox* ComboBoxX() const { return fComboBoxX; }
    TYRKcxComboBox* ComboBoxZ() const { return fComboBoxZ; }
    // The entries of the x or z list, in list order.
    QStringList XEntries() const;
    QStringList ZEntries() const;
    // Chooses an entry as the user does; false when it is not listed.
    bool ChooseXEntry(const QString& Entry);
    bool ChooseZEntry(const QString& Entry);
    TCalcSource* CalcSourceClone() const { return fCalcSourceClone; }
    TCalcSource* CalcSourceInputX() const { return fCalcSourceInputX; }
    TCalcSource* CalcSourceInputZ() const { return fCalcSourceInputZ; }
    TCalcSource* CalcSourceInputY() const { return fCalcSourceInputY; }
    fShowGraphics::TCalcModuleDummy* CalcModuleInputX() const { return fCalcModuleInputX; }
    fShowGraphics::TCalcModuleDummy* CalcModuleInputZ() const { return fCalcModuleInputZ; }
    fShowGraphics::TCalcModuleDummy* CalcModuleInputY() const { return fCalcModuleInputY; }
    // The range fields of x and z, and the bar of the x list.
    TCalcNumContainer* ContainerLowerX() const { return CalcNumContainerLower; }
    TCalcNumContainer* ContainerUpperX() const { return CalcNumContainerUpper; }
    TCalcNumContainer* ContainerLowerZ() const { return CalcNumContainerLowerBoundZ; }
    TCalcNumContainer* ContainerUpperZ() const { return CalcNumContainerUpperBoundZ; }
    QWidget* PanelX() const { return fPanelX; }
    // The curves drawn from the array; with phase lines the last two.
    int32_t NoOfCurves() const { return fNoOfCurves; }
    bool PhaseLines() const { return fPhaseLines; }
    pValueArray Points() const { return &fPoints->Points; }
    // The line series that draws curve Index.
    QLineSeries* CurveSeries(int32_t Index) const;
    QLineSeries* SeriesStore() const { return fSeriesStore; }
    QAction* FindAction(const QString& Name) const;
    // The window's menus by object name ("MenuGrafik", "MenuFenster", "Menu?").
    QMenu* Menu(const QString& Name) const;
    QMainWindow* BarWindow() const { return fBarWindow; }
    TYRKdxBarManager* dxBarManager() const { return fdxBarManager; }
    // The style of the bars; a style the bar manager refuses gives style 2.
    int32_t GetMenuStyle() const;
    void SetMenuStyle(int32_t Style);
    int32_t MenuStyle() const { return GetMenuStyle(); }
    // Around a change of the language: the untranslated captions are kept,
    // then the captions, the phase lines' titles and the caption follow.
    void IvTranslator1BeforeTranslate();
    void IvTranslator1AfterTranslate();

    // ---- Printing ----
    // Kind 1: the identifier text of the source document (or of the
    // settings' document); kind 2: the settings' caption, or the identifier
    // string; kind 0 both joined by " - ".
    QString GetPrintCaption(int32_t Kind) const;
    // ---- IFQPrintable ----
    TEventList* Get_OnFree() override { return fOnFree.get(); }
    // x and y are chosen.
    bool Get_CanPrint() override;
    bool Get_WantPrintDefault() override { return false; }
    bool Get_IsChecked() override { return true; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkGraphic; }
    // The identifier string, numbered " /%d" for a second window.
    QString Get_PrintIdent() override;
    QString Get_ListTitle() override { return Get_PrintIdent(); }
    QString Get_PrintTitle() override { return FPrintTitle; }
    QString Get_Note() override { return FNote; }
    TColor Get_ColorInList() override { return 0xFFFFFF; }
    // The source document's GUID.
    QUuid Get_CalculationID() override;
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    // The chart into the meta's rectangle (a template's graph): waits until
    // the worker has finished and prints only after a successful computation.
    void PrintRect(TFQPrintableMeta& Meta) override;
    // A graph out of date computes now; returns when the worker has finished.
    void RefreshForPrint() override;
    // Waits until the worker has finished; only after a successful
    // computation prints the chart on Printer in landscape (the orientation
    // restored), inside margins of 7 % of the page, under the print captions.
    // False, with the reason in Error, when nothing was printed.
    bool DoPrint(QPrinter& Printer, QString& Error);
    // The print manager's PDF output: false when printing failed.
    bool PrintAsPDF(QPrinter& Printer) override;
    void InitFQPrintManager() override;
    // "Drucken", "Druckansicht", "Export als PDF", "Export als Grafikdatei".
    void ActionPrintExecute();
    void ActionPreviewExecute();
    void ActionExportPDFExecute();
    void ActionExportBMPExecute();
    // The chart drawn at Width x Height into a picture kept in memory.
    void CreateMetafile(QPicture& Picture, int32_t Width, int32_t Height);

protected:
    // Shows the options dialog modally; its result.
    virtual int ExecuteOptions(TFormAxisOptions& Dialog);
    // Handlers of the parameter changes.
    virtual void XChange();
    virtual void ZChange();
    virtual void BeginCalculate();
    virtual void EndCalculate();
    // The worker's termination event.
    virtual void ThreadDone(TThreadGraphics* Sender);
    // Derived windows add the boiling and dew lines into the items -2 and -1
    // here and call SetPhaseLines.
    virtual void DoAfterCalculation() {}
    void SetPhaseLines(bool Value) { fPhaseLines = Value; }
    // Windows that fill the curve array themselves say how many curves it holds.
    void SetNoOfCurves(int32_t Value) { fNoOfCurves = Value; }
    // Adds line series like the chart's second until there are Count.
    void EnsureSeries(int32_t Count);
    // A range holder of x or z calculated: the graph computes again, and a
    // new z range drops a hand-made iso-line list.
    virtual void RangeChanged(bool ForZ);
    virtual void DoAfterHaveCloned();
    // Shows the value table modally.
    virtual void ExecuteValueTable(TFormValueTable& Table);
    // Lets the user choose the printer; true to print.
    virtual bool SelectPrinter();
    // Web-virtualised: asked of the calling window, else of the host.
    virtual bool IsWebMode() const;
    // The host wants prints as PDF downloads.
    virtual bool WebUsePdfExportAsPrinter() const;
    // Hands a file written on the server to the user's browser under
    // RemoteName, its MIME type from that name.
    virtual void DownloadToBrowser(const QString& LocalFile, const QString& RemoteName);
    // The chart saved as a picture through a file dialog; the file written,
    // empty when none was chosen.
    virtual QString SavePicture(const QString& FileName);
    // Print, preview and PDF export on the web: a PDF download when the host
    // wants it, else the print on the server's printer.
    void ActionPrintVirtualUI(const QString& FileName);
    // The print caption as a file name.
    QString PrintFileName() const;
    // A page of the program's help by its context.
    virtual void CallHelp(int32_t Context);
    // The contents of the calling window's module help.
    virtual void CallModuleHelp();
    void closeEvent(QCloseEvent* Event) override;
    // Shift on the chart zooms; a released button after a zoom ends it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct TEntry {
        QString Text;
        QString ItemName;
    };
    void CreateControls();
    void CreateActions();
    // The menus, "Fenster" and "?" among them, the bars and their manager.
    void CreateBars();
    QAction* AddAction(const QString& Name, const QString& Caption, const QString& Hint,
                       bool Checkable);

    void FillList(TYRKcxComboBox* Combo, std::vector<TEntry>& Entries, int32_t MaxCount,
                  TCalcItem* Selected);
    void FillXList();
    void FillZList();
    bool ValidXParameter(const TCalcItem* Item, int32_t MaxCount, bool ForZ) const;
    void ComboChange(bool ForZ);
    // Makes an item of the copy variable; false when it cannot be.
    bool SetInputStates(TCalcItem* Item);
    void ResetInputStates(TCalcItem* Item);
    // Copies the source document into the window's copy again.
    void RefreshClone();
    void PrepareItemsInClone();
    // A new range holder for the item, set to its default range.
    fShowGraphics::TCalcModuleDummy* NewRangeHolder(TCalcItem* Item, TCalcSource* Source,
                                                    TCalcNumContainer* Lower,
                                                    TCalcNumContainer* Upper);
    void SetRangeFieldsVisible(bool ForZ, bool Visible);
    void ConnectSettings(TStdGraphSettings* Settings);
    void DisconnectSettings(TStdGraphSettings* Settings);
    // Lets the new graph made here go unless it was kept.
    void ReleaseNewSettings();
    void SourceAfterDataChange(TCalcItem* Field);
    // A new unit of the y limit fields becomes y's display unit.
    void YBoundsAfterDataChange(TCalcItem* Field);
    void CalcSourceFreed(QObject* Sender);
    void OriginalFreed(QObject* Sender);
    void FillSeries(QLineSeries* Series, int32_t Item, class TCalcUnits& XUnits,
                    class TCalcUnits& YUnits);
    QString CurveTitle(int32_t Item, TCalcUnits* ZUnits) const;
    void ApplyLegendVisibility();
    void SetStairsOfSeries();
    void SyncAxisActions();
    // Cross in zoom mode, arrow with a fixed ruler, else the split cursor.
    void ApplyChartCursor();
    // The number of curves the chart shows.
    int32_t ShownSeriesCount() const;
    QString ShortHint(const TCalcItem* Item) const;
    QString LegendEntry(const TCalcItem* Item) const;
    // Waits, processing events, until the worker ended or the user gives up.
    void WaitForThread(bool AskUser);

    // ---- Fields of the window ----
    QPointer<TThreadGraphics> fThreadGraphics;
    QPointer<TAncestorCalcModule> fCalcModuleOriginal;
    QPointer<TAncestorCalcModule> fCalcModuleClone;
    fShowGraphics::TCalcModuleDummy* fCalcModuleInputX = nullptr;
    fShowGraphics::TCalcModuleDummy* fCalcModuleInputZ = nullptr;
    fShowGraphics::TCalcModuleDummy* fCalcModuleInputY = nullptr;
    TFieldCalcLink* fCalcLink = nullptr;
    int32_t fXUnitNo = 0;
    int32_t fYUnitNo = 0;
    int32_t fZUnitNo = 0;
    bool fZVisible = true;
    bool fXVisible = true;
    bool fUseZAxis = false;
    bool fMemoryFilled = false;
    QString fXTextStore;
    Extended fXValueStore = 0;
    int32_t fXCalcUnitStore = 0;
    QString fZValueStore;
    Extended fXValue = 0;
    Extended fYValue = 0;
    QString fXLabel;
    bool fFixedRuler = false;
    int32_t fActiveCurveIndex = -1;
    QLineSeries* fActiveSeries = nullptr;
    int32_t fMaxNoOfCurves = 11;
    int32_t fMaxNoOfPoints = 50;
    bool fZoomMode = false;
    bool fXlog = false;
    bool fYlog = false;
    bool fXinv = false;
    bool fYinv = false;
    bool fHaveAClone = false;
    bool fClosing = false;
    QPointer<TCalcItem> fXCalcParameter;
    QPointer<TCalcItem> fZCalcParameter;
    QPointer<TCalcParameter> fYCalcParameter;
    bool fStairs = false;
    // Held as a plain object: a window being destroyed is no module window
    // any more, and the typed pointer would cast it all the same.
    QPointer<QObject> fCallingForm;
    bool fUseIsoLines = false;
    bool fUpdatingOptions = false;
    // The left button went down on an axis or on the chart's title.
    bool fPressOnAxisOrTitle = false;
    bool fShiftZoom = false;
    QUuid fCalculationID;
    QString FNote;
    QString FPrintTitle;
    TStdGraphSettings* FSettings = nullptr;
    bool FWantPin = false;
    bool fCalculationChanged = false;
    std::unique_ptr<tValueArrayStore> fPoints;
    tIsoLines FIsoLines{};
    bool fShowLegend = true;
    bool fPhaseLines = false;
    int32_t fNoOfCurves = 0;
    bool fThreadFinished = true;
    bool fThreadSuccessful = false;
    std::unique_ptr<TEventList> fOnFree;

    // ---- Beside the documented fields ----
    bool fAutomatic = true;
    bool fUseYBounds = false;
    int32_t fCaptionNo = 0;
    // Set while the window itself writes the range holders.
    bool fSettingRanges = false;
    // Set while the settings are read, so that nothing is written back.
    bool fImporting = false;
    QPointer<TCalcSource> fCalcSource;
    QPointer<TCalcParameter> fParameter;
    // Settings the window made itself while no file's list holds them.
    std::unique_ptr<TStdGraphSettings> FOwnSettings;
    // The new graph the window made and added to its file's list, until the
    // user decided on closing whether the file keeps it.
    QPointer<TStdGraphSettings> FNewSettings;
    TCalcMessageContainer* fCalcMessageContainerClone = nullptr;
    TCalcSource* fCalcSourceClone = nullptr;
    TCalcSource* fCalcSourceInputX = nullptr;
    TCalcSource* fCalcSourceInputZ = nullptr;
    TCalcSource* fCalcSourceInputY = nullptr;
    std::vector<TEntry> fXEntries;
    std::vector<TEntry> fZEntries;

    // ---- Controls ----
    // The menus and bars live in a main window inside the form.
    QMainWindow* fBarWindow = nullptr;
    TYRKdxBarManager* fdxBarManager = nullptr;
    QMenu* fMenuWindows = nullptr;
    // The untranslated texts of the actions and menus, for a new language.
    struct TActionTexts {
        QAction* Action;
        QString Caption;
        QString Hint;
    };
    std::vector<TActionTexts> fTexts;
    std::vector<std::pair<QMenu*, QString>> fMenuTexts;
    QWidget* fPanelX = nullptr;
    QWidget* fPanelZ = nullptr;
    QWidget* fPanelRangeX = nullptr;
    QWidget* fPanelRangeZ = nullptr;
    TYRKcxComboBox* fComboBoxX = nullptr;
    TYRKcxComboBox* fComboBoxZ = nullptr;
    TCalcNumContainer* CalcNumContainerLower = nullptr;
    TCalcNumContainer* CalcNumContainerUpper = nullptr;
    TCalcNumContainer* CalcNumContainerLowerBoundZ = nullptr;
    TCalcNumContainer* CalcNumContainerUpperBoundZ = nullptr;
    TYRKChart* Chart1 = nullptr;
    QLineSeries* fSeriesStore = nullptr;
    // Series 0 is SeriesActive; series 1 is the frozen curve's "Store".
    std::vector<QLineSeries*> fSeries;
    TYRKStatusBar* StatusBar1 = nullptr;
    QProgressBar* fProgressBar = nullptr;
    QMenu* fPopupMenu = nullptr;
};
