// The base of the characteristic-curve windows: the characteristics computed
// for the documents of the owning module window in the drop-down
// "Kennlinien", one of them shown and kept in step with the module window,
// a ruler that follows the mouse or stays fixed and whose values refresh
// once it rests, zoom by the command or while Shift is held, the open, save
// and print commands of the module window, printing and preview of the
// graph, context help, and the window as a printable of its calculation.
// What draws and computes belongs to the derived windows.
#pragma once

#include "base/forms/UPrintables.h"
#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineSeries;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
class QWheelEvent;
class TCalcMessager;
class TEventList;
class TFormFluvonMain;
class TSuperCalcModule;
class TYRKChart;
class TYRKdxBarManager;
class TYRKdxStatusBar;
class tCharacteristics;

class TFormCustomCurves : public TFormFluvon, public IFQPrintable {
    Q_OBJECT
    Q_PROPERTY(int MenuStyle READ GetMenuStyle WRITE SetMenuStyle)

public:
    // The owner is the module window. The most derived window calls
    // FormCreate at the end of its constructor, once its charts exist.
    explicit TFormCustomCurves(QWidget* AOwner = nullptr);
    // Fires OnFree with the window and forgets the characteristics.
    ~TFormCustomCurves() override;

    // The start state: help registration, ruler following the mouse, zoom
    // off, the module window shown and synchronised, ruler values, table and
    // noise diagram off, legend and status bar on, the stored bar layout,
    // and in web mode without printing allowed no print or preview commands.
    // Runs once; a window shown before it ran runs it then.
    virtual void FormCreate();
    bool FormCreated() const { return FFormCreated; }

    virtual QString GetTitle() const;
    // The owning module window; none without one.
    TFormFluvonMain* GetOwnerForm() const;
    TFormFluvonMain* OwnerForm() const { return GetOwnerForm(); }

    // ---- the characteristics list (not owned) ----
    // A characteristic that is not valid is ignored; else it is listed under
    // its title and shown, and all zooms are undone.
    virtual void AddCharacteristic(tCharacteristics* Characteristic);
    // The characteristic whose entry has that title; none.
    tCharacteristics* GetCharacteristic(const QString& Title) const;
    // None when nothing is selected.
    tCharacteristics* GetSelectedCharacteristic() const;
    tCharacteristics* SelectedCharacteristic() const { return GetSelectedCharacteristic(); }
    int32_t CharacteristicCount() const;
    virtual void SelectLastCharacteristic();
    // An unlisted characteristic (or none) shows none; the one shown already
    // is shown again only with Refresh.
    virtual void SelectCharacteristic(tCharacteristics* Characteristic, bool Refresh);
    // Removes its entry; the window closes when none is left.
    virtual void DeleteCharacteristic(tCharacteristics* Characteristic);
    // The selected characteristic and its entry take the title; the
    // identifier is not used.
    virtual void RenameCharacteristic(const QString& Title, const QString& Identifier);
    // Closes the window without characteristics; "Berechnung schliessen"
    // needs a selected one among several.
    void CheckCharCount();
    // The module window marks every characteristic as to be recomputed.
    void ForceCharRecalculation();
    // The characteristic last set (shown); none after it was deleted.
    tCharacteristics* Characteristic() const { return fCharacteristic; }

    // ---- state ----
    // The shown characteristic follows its document; without one the
    // window counts as up to date.
    bool UpToDate() const { return FUpToDate; }
    virtual void SetUpToDate(bool Value);
    bool ShowRuler() const { return FShowRuler; }
    virtual void SetShowRuler(bool Value);
    bool ShowTable() const { return FShowTable; }
    virtual void SetShowTable(bool Value);
    bool ShowNoise() const { return FShowNoise; }
    virtual void SetShowNoise(bool Value);
    // The module window is shown (and follows the characteristic).
    bool ShowCalcForm() const { return FShowCalcForm; }
    virtual void SetShowCalcForm(bool Value);
    bool ZoomMode() const { return FZoomMode; }
    virtual void SetZoomMode(bool Value);
    bool FixedRuler() const { return FFixedRuler; }
    virtual void SetFixedRuler(bool Value);
    // The module window switches to the calculation of a newly shown characteristic.
    bool Synchronized() const { return FSynchronized; }
    void SetSynchronized(bool Value);
    // Between "Was ist ...?" and the click that asks for help.
    bool HelpMode() const { return FHelpMode; }
    // Zoom mode was switched on by holding Shift.
    bool ShiftZoom() const { return fShiftZoom; }
    // A popup menu of the program is open.
    bool MenuOpen() const { return FMenuOpen; }
    int32_t RefreshTime() const { return FRefreshTime; }
    // The time the ruler must rest before its values refresh, in ms.
    void SetRefreshTime(int32_t Value);
    int32_t GetMenuStyle() const;
    // A style the bar manager refuses gives style 2.
    void SetMenuStyle(int32_t Style);
    // The ruler moved: its values refresh once it rested RefreshTime ms.
    virtual void SetRulerH(Extended Value);
    // The module window switches to the calculation of the selected
    // characteristic when Force or ShowCalcForm is set.
    virtual void SynchronizeEditForm(bool Force);

    // ---- the charts of the derived window ----
    // Hands the chart's focus, active-curve, wheel and Shift events and its
    // popup menu to the window.
    void ConnectChart(TYRKChart* Chart);
    // A chart of curves over time: white, the ruler reading between the
    // points, every axis in "#,##0.0##", the time axis titled "t [s]".
    static void SetUpTimeChart(TYRKChart* Chart);
    // A curve of Chart (on the right axis with Right) drawn in Colour with a
    // pen of Width and Style.
    static QLineSeries* AddLine(TYRKChart* Chart, const char* Name, const char* Title,
                                QColor Colour, int Width, Qt::PenStyle Style, bool Right);
    // In zoom mode a release of the mouse on Chart's viewport zooms (left
    // button) or undoes the zoom (right), once the event is handled.
    void ZoomOnRelease(TYRKChart* Chart, QObject* Watched, QEvent* Event,
                       const std::function<void()>& Zoom, const std::function<void()>& UndoZoom);
    // The ruler keys of a time chart (the chart's own 0, Return, Enter, the
    // page keys, Home, End and the arrows) fix the ruler at Position (in %
    // of the chart; a negative one counts as 0) and move it: Home and End to
    // the ends, the arrows by one time unit of the curve Longest's last time
    // (by 1 % with Shift, a fifth with Ctrl) and past an end round to the
    // other; 0 refreshes the ruler's values. Any other key does nothing.
    void MoveRulerByKey(int32_t Key, Qt::KeyboardModifiers Shift, TYRKChart* Chart,
                        const std::function<Extended()>& Position,
                        const QLineSeries* Longest);
    // A new characteristic shown: the open ruler window binds anew to its
    // ruler module.
    void RebindRulerWindow();
    void YRKChartEnter(TYRKChart* Chart);
    void YRKChartActiveCurveChanged(QObject* Sender);
    // True: the event is used up. In zoom mode the chart zooms.
    bool YRKChartMouseWheel(TYRKChart* Chart, QWheelEvent* Event);
    void YRKChartKeyDown(int32_t Key, Qt::KeyboardModifiers Shift);
    void YRKChartKeyUp(int32_t Key, Qt::KeyboardModifiers Shift);
    // The chart cursor for the state: cross in zoom mode, arrow with a fixed
    // ruler, horizontal split while the ruler follows the mouse.
    virtual Qt::CursorShape NewCursor() const;

    // ---- printing ----
    // Prints the graph on Printer in landscape under the selected
    // characteristic's title; the orientation is restored. False (with
    // Error) when the job could not be printed; it is then aborted.
    virtual bool DoPrint(QPrinter& Printer, QString& Error);
    bool PrintAsPDF(QPrinter& Printer) override;
    void InitFQPrintManager() override;
    void DoEditHelp(bool AWantWizzard) override;
    // The file name of the graph's PDF: the selected entry, " - " and the
    // caption, characters not allowed in file names as "_", ".pdf".
    QString GraphicsFileName() const;

    // ---- help ----
    // The window's handler of help requests: a control's context from the
    // message pane holding it, else by window class, "." and control name in
    // the owner's help project, walking up the parent controls; a context
    // other than the window's own is shown and the request handled. Help
    // mode ends in every case.
    virtual bool MyFormContextIdHelp(uint16_t Command, int32_t& ContextId, bool& CallHelp);
    // Every action, the status bar and the bar manager take the help id of
    // their name in the owner's help project.
    virtual void ActualizeActionHelpContexts();

    // ---- the language ----
    void IvTranslator1BeforeTranslate();
    void IvTranslator1AfterTranslate();

    // ---- IFQPrintable ----
    TEventList* Get_OnFree() override;
    bool Get_CanPrint() override { return true; }
    bool Get_WantPrintDefault() override { return true; }
    bool Get_IsChecked() override { return true; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkGraphic; }
    QString Get_PrintIdent() override;
    QString Get_ListTitle() override { return windowTitle(); }
    QString Get_PrintTitle() override { return windowTitle(); }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override { return 0xFFFFFF; }
    // The null GUID without a document of the selected characteristic.
    QUuid Get_CalculationID() override;
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    // A copy of the meta with the printer's canvas and page width where
    // they are missing goes to Print.
    void PrintRect(TFQPrintableMeta& Meta) override;
    void RefreshForPrint() override {}

    // ---- controls ----
    QComboBox* ComboBoxChars() const { return FComboBoxChars; }
    TYRKdxStatusBar* StatusBar1() const { return FStatusBar1; }
    TCalcMessager* CalcMessager1() const { return FCalcMessager1; }
    // Where the derived window puts its charts.
    QWidget* PanelClient() const { return FPanelClient; }
    QMenu* PopupMenu1() const { return FPopupMenu1; }
    QTimer* Timer1() const { return FTimer1; }
    TYRKdxBarManager* dxBarManager() const { return FdxBarManager; }
    // A bar or menu by its untranslated caption ("Grafik", "Fenster").
    QToolBar* Bar(const QString& Caption) const;
    QMenu* SubMenu(const QString& Caption) const;

    QAction* ActionFullScreenView = nullptr;
    QAction* ActionShowCalcForm = nullptr;
    QAction* ActionShowRulerValues = nullptr;
    QAction* ActionSynchronize = nullptr;
    QAction* ActionActualize = nullptr;
    QAction* ActionPrintGraphics = nullptr;
    QAction* ActionOpen = nullptr;
    QAction* ActionZoomMode = nullptr;
    QAction* ActionNoZoom = nullptr;
    QAction* ActionSelectCurves = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionCloseCalc = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionPrint = nullptr;
    QAction* ActionShowLegend = nullptr;
    QAction* ActionShowNoise = nullptr;
    QAction* ActionShowTable = nullptr;
    QAction* ActionShowStatusBar = nullptr;
    QAction* ActionPreview = nullptr;
    QAction* ActionFixedRuler = nullptr;
    QAction* ActionPreviewGraphics = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionExportAsImage = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionContextHelp = nullptr;
    // Popup entries the derived windows give a meaning.
    QAction* ActionRulerValuesOnTop = nullptr;
    QAction* ActionTableOnTop = nullptr;
    QAction* ActionNoiseOnTop = nullptr;

    // The action handlers.
    virtual void ActionActualizeExecute();
    virtual void ActionPrintGraphicsExecute();
    virtual void ActionOpenExecute();
    virtual void ActionCloseCalcExecute();
    virtual void ActionSaveExecute();
    virtual void ActionSaveAsExecute();
    virtual void ActionPrintExecute();
    virtual void ActionCloseExecute();
    virtual void ActionShowLegendExecute();
    virtual void ActionShowStatusBarExecute();
    virtual void ActionSelectCurvesExecute();
    virtual void ActionFullScreenViewExecute();
    virtual void ActionShowRulerValuesExecute();
    virtual void ActionShowTableExecute();
    virtual void ActionShowNoiseExecute();
    virtual void ActionZoomModeExecute();
    virtual void ActionNoZoomExecute();
    virtual void ActionFixedRulerExecute();
    virtual void ActionExportAsImageExecute();
    void ActionPreviewExecute();
    void ActionPreviewGraphicsExecute();
    void ActionShowCalcFormExecute();
    void ActionSynchronizeExecute();
    void ActionHelpExecute();
    void ActionContextHelpExecute();

protected:
    // Remembers ruler, table and noise diagram and switches them off.
    virtual void FormFluvonHide();
    // The ruler values now.
    virtual void Timer1Timer();
    virtual void FormKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift);
    // The user chose an entry of "Kennlinien".
    virtual void CustomdxBarCombo1Change();
    // Builds the menu "Fenster".
    virtual void dxBarSubItemWindowsClick();

    // ---- what the derived window supplies ----
    // Exports the charts as an image file.
    virtual void ExportGraphics() = 0;
    // Draws the graph into the rectangle of the meta.
    virtual void HardCopy(TFQPrintableMeta& Meta) = 0;
    // Draws the marks of the operating points.
    virtual void DrawCrosses() = 0;
    // Sets the charts' cursor, usually to NewCursor.
    virtual void SetChartCursor() = 0;
    virtual void FullScreenView() = 0;
    // Lets the user choose the curves shown.
    virtual void SelectCurves() = 0;
    // The document of the selected characteristic; none.
    virtual TSuperCalcModule* SCMOfSelectedCharacteristic() const = 0;
    // Empties the charts.
    virtual void Clear() = 0;
    // Prints into the meta (the module window's printout).
    virtual void Print(TFQPrintableMeta& Meta) = 0;

    // The message pane shows the characteristic's messages.
    virtual void AfterSetCharacteristic(tCharacteristics* Characteristic);
    // Shows the help topic of a context number.
    virtual void CallModuleHelp(int32_t Context);
    // Focuses the chart when it can take the focus in the shown window.
    virtual void SetSelectedChart(TYRKChart* Chart);
    // Leaves zoom mode and shows the connected charts whole.
    virtual void UndoAllZooms();
    // Stops the ruler timer; derived windows refresh their ruler values
    // and call this.
    virtual void ActualizeRulerValues();
    // Shows a characteristic (none for none): the actions follow it, then
    // Clear; the derived window draws it after calling this.
    virtual void SetCharacteristic(tCharacteristics* Characteristic);
    // Shows a dialog of the printing commands modally; its result.
    virtual int ExecuteDialog(QDialog& Dialog);
    // Leaves help mode ("Was ist ...?"); nothing outside it.
    void EndHelpMode();

    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateBars();
    QAction* NewAction(const char* Name, const char* Category, const char* Caption,
                       const char* Hint, bool Checkable);
    void Connect(QAction* Action, void (TFormCustomCurves::*Handler)());
    void ComboBoxCharsChange();
    void ShowRulerState();
    void ApplyZoomToCharts();
    // Runs Command on the module window, shown (off screen when it was
    // hidden) and synchronised; its visibility and place are restored.
    void WithOwnerShown(const std::function<void(TFormFluvonMain*)>& Command);
    void PrintGraphicsVirtualUI(bool WantDialog, const QString& FileName);
    bool IsWebMode() const;
    bool WebFeature(int32_t Feature) const;
    QString OwnerHelpProject() const;
    // The help id of "<window class>.<name>" for the control or the first
    // of its parents that has one; 0.
    int32_t ControlHelpContext(QWidget* Control) const;
    // A control clicked in help mode.
    bool HelpModeClick(QObject* Watched);
    void MenuShown(QObject* Menu, bool Shown);

    QPointer<TFormFluvonMain> FOwnerForm;
    bool FFormCreated = false;
    bool FUpToDate = true;
    bool FShowRuler = false;
    bool FShowTable = false;
    bool FShowNoise = false;
    bool FShowRulerHidden = false;
    bool FShowTableHidden = false;
    bool FShowNoiseHidden = false;
    // Hiding kept the three: showing again restores them.
    bool FHiddenStateKept = false;
    bool FShowCalcForm = false;
    bool FZoomMode = false;
    bool FFixedRuler = false;
    bool FSynchronized = false;
    bool FHelpMode = false;
    bool fShiftZoom = false;
    bool FMenuOpen = false;
    int32_t FRefreshTime = 100;
    tCharacteristics* fCharacteristic = nullptr;
    std::unique_ptr<TEventList> FOnFree;
    QList<QPointer<TYRKChart>> FCharts;

    QMainWindow* FBarWindow = nullptr;
    TYRKdxBarManager* FdxBarManager = nullptr;
    QComboBox* FComboBoxChars = nullptr;
    QWidget* FPanelClient = nullptr;
    TCalcMessager* FCalcMessager1 = nullptr;
    TYRKdxStatusBar* FStatusBar1 = nullptr;
    QMenu* FPopupMenu1 = nullptr;
    QTimer* FTimer1 = nullptr;
    QMenu* FMenuWindows = nullptr;
};
