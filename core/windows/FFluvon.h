// The base windows of the program between the resizable base form and every
// window: here the least the calculation controls rely on, the window that
// shows the information about a control's calculation item, and the
// attachment of value dialogs to the fields once the window is built.
#pragma once

#include "base/forms/FMinMax.h"

#include "base/declarations/BasicClasses.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSRO.h"
#include "base/rtl/Dialogs.h"
#include "base/text/StrFuncBasic.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/document/UParamList.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UModuleInfoTabFactory.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QMessageBox;
class QToolButton;
class TFormSelectCalcTemp;
struct TClassInfo;
class TFQAdditionalDatas;
class TCalcMap;
class tCalculationDescription;
class QTimer;
class QFileDialog;
class QLabel;
class QPrinter;
class QTextBrowser;
class QUrl;
class THelpProject;
class TFormHelpProject;
class THotSpotImage;
class TInfoImages;
class THtmlHelpViewer;
class TFormNameDialog;
class TFQFile;
class TFormFileWindow;
class TFileWindowAction;
class TFormMainOptions;
class TFQPrintManager;
class TDontPrint;
struct TFQPrintableMeta;
struct TPrintSection;
class TExportTemplate;
class QDialog;
class TStdGraphSettingsList;
class TStdGraphSettings;
class TFormShowGraphics;
class TFormSelectStdGrTemplate;
class TFormGraphOptions;
class TFormCustomCurves;
class QTableWidget;
class QPagedPaintDevice;
class tCharacteristics;
class TSuperCalcModule;
class TStringList;
class tCalculationList;
class QWidget;
class TCalcMessageContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcSource;
class TCalcItem;
class TFluidDataMultiSwitch;

// The window frame.
class QMainWindow;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolBar;
class TCalcMessager;
class TCustomAutoAlignGroupBox;
class TdxBarSearchCombo;
class TFQAdditionalData;
class TNavBarGroup;
class TYRKcxPageControl;
class TYRKdxBarManager;
class TYRKdxNavBar;
class TAGTreeView;

// Which pages a detail-level command reaches.
enum TEAAGBExpandMode : uint8_t { emAll, emActivePage };

// Base of the program's windows.
class TFormFluvonBasic : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormFluvonBasic(QWidget* AOwner = nullptr);
    // Leaves the module's free notification.
    ~TFormFluvonBasic() override;

    // The window's controls are in place: its value dialogs join the
    // numeric fields of their items.
    virtual void Loaded();
    // The help context of a control of the window; 0 here.
    virtual int32_t GetHelpContext(QWidget* AControl) const;
    // The context of the form's class in the help-context file when listed,
    // else the one the form was given. Asked late: while a base constructor
    // runs the form's class is not known yet.
    int32_t HelpContext() const;
    void SetHelpContext(int32_t Value) { FHelpContext = Value; }
    // Shows the window inside the screen and brings it to the front.
    virtual void ShowAndScreenPos();
    // Moves the focus from the active control to the next one the jump action
    // chooses; with jaReturn and OpenDropDown an empty drop-down control that
    // is reached opens its list. Gives the control focused afterwards (none
    // when the focus stayed). OpenDropDown also lets a navigation that first
    // had to post the typed value try once more.
    virtual QWidget* Navigate(TEJumpAction Action, bool Forwards, bool OpenDropDown = false);
    // KeepPage: a target on another page only posts the changes.
    virtual QWidget* DoNavigate(TEJumpAction Action, bool Forwards, bool KeepPage,
                                bool RetryAfterPost, bool Cycle);
    // The next control for the jumps, starting at AControl (the active
    // control when none); none when nothing qualifies.
    virtual QWidget* FQFindNextControl(QWidget* AControl, TControlJumps Jumps);
    // Commits the value typed into the active edit to its item.
    virtual void PostChanges();
    // Runs the focus-entry handling of the active edit again.
    virtual void EnterActiveControl();
    // False while the active field holds a typed value not yet posted.
    bool ChangesPosted() const;
    // The edit fields of the window take the colours of the program options.
    virtual void RefreshEditColors();
    // Click of a window-list entry: shows the window the entry stands for.
    static void WindowClick(QObject* Sender);

    // The calculation module the window shows; forgotten when it is freed.
    TAncestorCalcModule* CalcModule() const { return FCalcModule.data(); }
    void SetCalcModule(TAncestorCalcModule* Value);
    TFQMainFormPageList* PageList() { return &FPageList; }
    // The page control whose pages the navigation runs over, and the bar
    // giving their order; without a page control the whole form counts.
    QTabWidget* MainNavigationPageControl() const { return FMainNavigationPageControl.data(); }
    void SetMainNavigationPageControl(QTabWidget* Value) { FMainNavigationPageControl = Value; }
    IFQNavBarGroups* NavBar() const { return FNavBar; }
    void SetNavBar(IFQNavBarGroups* Value) { FNavBar = Value; }
    bool ColorizeControls() const { return FColorizeControls; }
    void SetColorizeControls(bool Value) { FColorizeControls = Value; }
    // Navigation wraps from the last control to the first.
    bool CycleNavigation() const { return FCycle; }
    void SetCycleNavigation(bool Value) { FCycle = Value; }

    // ---- Keys, options, help ids, printing, screen position ----

    // The navigation keys move the focus (Tab, Enter, Page Up/Down, Ctrl+'+').
    bool KeyNavigate() const { return FKeyNavigate; }
    void SetKeyNavigate(bool Value) { FKeyNavigate = Value; }
    // Kept for the window designer; the navigation does not consult them.
    TReturnOptions ReturnOptions() const { return FReturnOptions; }
    void SetReturnOptions(TReturnOptions Value) { FReturnOptions = Value; }
    bool StopAtGroupBox() const { return FStopAtGroupBox; }
    void SetStopAtGroupBox(bool Value) { FStopAtGroupBox = Value; }
    bool PositionTabStopOnly() const { return FPositionTabStopOnly; }
    void SetPositionTabStopOnly(bool Value) { FPositionTabStopOnly = Value; }
    // More (dlHigh) or fewer (dlLow) details on the visible pages or on the
    // active one.
    virtual void ExpandAAGB(TEAAGBExpandMode Mode, TEDetailLevel Level);
    // Handler of the program options' change list.
    virtual void MainOptionsChange(QObject* Sender);
    // The id the help registry of the help project lists for
    // "<window class>.<component>", else for ".<window class>"; 0 for none.
    virtual int32_t GetComponentHelpID(const QObject* AComponent,
                                       const QString& AHelpProjectName) const;
    virtual int32_t GetComponentHelpID(const QString& AComponentName,
                                       const QString& AHelpProjectName) const;
    // The help and comment editors belong to the windows that have them.
    virtual void DoEditHelp(bool AWantWizzard);
    virtual void DoEditComment(bool AWantWizzard);
    virtual void InitFQPrintManager();
    TFQPrintManager* PrintManager();
    // Keeps a window that is not maximised inside the work area of its screen.
    void PosInScreen();
    // The auto-aligning group box around the active control as a picture on
    // the clipboard.
    void CopyAAGBToClipBoard();
    // Margins kept around a control scrolled into view: 0 left and right,
    // 5 above, 30 below.
    QMargins ScrollFrame() const { return FScrollFrame; }
    void SetScrollFrame(const QMargins& Value) { FScrollFrame = Value; }
    // The window's help file: the translated "Fluvon.CHM".
    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& Value) { FHelpFile = Value; }
    // Not stored.
    const QString& ParentTree() const { return FParentTree; }
    void SetParentTree(const QString& Value) { FParentTree = Value; }
    // The help ids of the window are kept by the help registry; nothing here.
    virtual void LoadHelpContextIDs() {}
    virtual void SaveHelpContextIDs() {}
    // Several scrolls into view inside the bracket move the scroll bars once.
    void BeginScroll() { ++FScrollNesting; }
    void EndScroll();

protected:
    virtual void FQFreeNotify(QObject* Sender);
    // Scrolls the nearest scroll box so that the control and the scroll
    // frame around it are in view, in both directions whatever the options.
    virtual void ScrollToVisible(QWidget* AControl, TScrollOptions Options = {});
    // The same with Frame kept around the control instead of the scroll frame.
    void ScrollIntoView(QWidget* AControl, const QMargins& Frame);
    // The navigation keys, before the focused control sees them.
    void PreviewKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) override;

    QPointer<TAncestorCalcModule> FCalcModule;
    TFQMainFormPageList FPageList;
    IFQNavBarGroups* FNavBar = nullptr;
    QPointer<QTabWidget> FMainNavigationPageControl;
    bool FColorizeControls = true;

private:
    bool Accepts(QWidget* AControl, TControlJumps Jumps) const;

    int32_t FHelpContext = 0;
    bool FCycle = true;
    // The navigation runs again after posting the edit's change: it counts
    // as posted then (an edit left empty still reads as changed).
    bool FNavigatingAfterPost = false;
    bool FKeyNavigate = true;
    bool FStopAtGroupBox = true;
    bool FPositionTabStopOnly = true;
    // Set while the edit fields are recoloured.
    bool FColorChanging = false;
    // Set while a grid gets the Tab that Enter became.
    bool FGridTab = false;
    TReturnOptions FReturnOptions{roTab, roDropDown, roIgnoreReadOnly};
    QMargins FScrollFrame{0, 5, 0, 30};
    QString FHelpFile;
    QString FParentTree;
    // The scroll box the pending offsets belong to.
    QPointer<QScrollArea> FScrollingControl;
    QPoint FScrollOffset;
    int32_t FScrollNesting = 0;
    void ApplyScroll();
    std::unique_ptr<TFQPrintManager> FPrintManager;
    QMetaObject::Connection FFocusChangeConnection;
    QPointer<TEventList> FOptionsChangeList;
};

// Base of the dialogs and tool windows, and of the module windows.
class TFormFluvon : public TFormFluvonBasic {
    Q_OBJECT

public:
    explicit TFormFluvon(QWidget* AOwner = nullptr);

    // Shows the modal information window about the control and its
    // calculation item (none when the control is bound to nothing).
    virtual void ShowControlInfos(QWidget* AControl);
    // Restores the owning windows first, then the window itself.
    virtual void Restore();
    // Prints the window on Printer, a PDF printer of the print manager;
    // false when it could not print.
    virtual bool PrintAsPDF(QPrinter& Printer);

    // Files dropped on the window are read up to this many.
    int32_t NoOfDroppedFiles() const { return FNoOfDroppedFiles; }
    void SetNoOfDroppedFiles(int32_t Value) { FNoOfDroppedFiles = Value; }
    // The window accepts dropped files exactly while a handler is set.
    const TFileDropEvent& OnFileDrop() const { return FOnFileDrop; }
    void SetOnFileDrop(TFileDropEvent Value);
    // Hands the first NoOfDroppedFiles names to OnFileDrop in their order;
    // warns first when more than 50 were dropped.
    void DropFiles(const QStringList& FileNames);

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    int32_t FNoOfDroppedFiles = 50;
    TFileDropEvent FOnFileDrop;
};

// Base of the module windows: the texts window lists show for them.
class TFormFluvonMainAbstract : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormFluvonMainAbstract(QWidget* AOwner = nullptr);

    // The operations a module window must give; here they raise the
    // abstract-method error.
    virtual QString GetModuleName() const;
    virtual QString GetHelpFileName() const;
    virtual int32_t MyFormContextIdHelp() const;
    virtual void AddToCalcWindowsList(QWidget* AForm);
    virtual void DeleteFromCalcWindowsList(QWidget* AForm);
    // The window caption.
    virtual QString GetTitle() const;
    virtual void AfterBuildCaption() {}
};

// Base of the module windows: binding the document module, the caption, the
// child windows, the windows sharing its unit settings, and closing. In web
// mode it takes the hosting page's calculation data as a receiver of the bridge.
class TFormFluvonMain : public TFormFluvonMainAbstract, public IJSROReceiver {
    Q_OBJECT

public:
    explicit TFormFluvonMain(QWidget* AOwner = nullptr);
    // Fires CloseEvent with the window.
    ~TFormFluvonMain() override;

    // Loads every component database from the folders of the program
    // options, tells the user which failed or came from their default
    // folder and records both in the options; true when all loaded.
    // WithOptionsDialog goes to the substance-property library and shows an
    // internal error; NoOpenDialog forbids an open dialog for a missing database.
    static bool LoadDataBases(bool WithOptionsDialog, bool NoOpenDialog);

    QString GetModuleName() const override { return FModuleName; }
    // The current document's title; the window title until documents are listed.
    QString GetTitle() const override;

    // Binds the document module inside its update bracket; an empty file
    // extension, module name or help file name is reported and binding goes on.
    virtual void SetSuperCalcModule(TAncestorCalcModule* Value);
    TAncestorCalcModule* SuperCalcModule() const;
    // The module's file extension; empty without a document module.
    QString GetModuleFileExt() const;
    const QString& Extension() const { return FExtension; }
    virtual void SetExtension(const QString& Ext);
    virtual void SetModuleName(const QString& Name);
    const QString& HelpFileName() const { return FHelpFileName; }
    virtual void SetHelpFileName(const QString& Name);
    // Filter of the open and save dialogs: product name, module name, "|*." + extension.
    QString FileFilter() const;

    // Without extension; empty when the module has no help project.
    const QString& HelpProjectName() const { return FHelpProjectName; }
    void SetHelpProjectName(const QString& Value) { FHelpProjectName = Value; }

    // State of the current document: the document list's once it exists.
    virtual QString GetFileName() const;
    virtual void SetFileName(const QString& Name);
    virtual bool GetDataChanged() const;
    virtual void SetDataChanged(bool Value);
    virtual bool GetReadOnly() const;
    void SetReadOnly(bool Value);

    // The calculation documents of the window; FormCreate makes the list
    // (with its first document) once a document module is bound.
    tCalculationList* CalculationList() const { return fCalculationList.get(); }
    // "Berechnung": one entry per document, the current one selected.
    QComboBox* dxBarComboCalc = nullptr;
    // The window's own module as a new current document.
    virtual void InsertInWindowsList(const QString& FileName, int32_t FileHandle, bool FileReadOnly,
                                     bool NoRefresh, bool AutoSave);
    virtual void InsertInWindowsList(TSuperCalcModule* SCM, const QString& FileName,
                                     int32_t FileHandle, bool FileReadOnly, bool NoRefresh,
                                     bool AutoSave);
    // Parks the current document and makes the one at aIndex current.
    virtual void SelectInWindowsList(int32_t aIndex);
    virtual void SelectInWindowsList(const QUuid& AGUID);
    virtual void DeleteFromWindowsList();
    // Deletes the current document and selects the one of aGuid (the null
    // GUID: the one the list made current).
    virtual void DeleteFromWindowsListAndSelect(const QUuid& aGuid);
    virtual void DeleteUnchangedFromWindowsList();
    // The current document's stream and calculation file brought up to date.
    virtual void ActualizeWindowsList();
    int32_t GetIndexOfTitle(const QString& Title) const;
    int32_t GetIndexOfFileName(const QString& FileName) const;
    int32_t GetIndexOfGUID(const QUuid& GUID) const;
    // The module's GUID; the null GUID without a document module.
    QUuid GetCurrentGUID() const;
    // The calculation file of the module's GUID; none when missing.
    TFQFile* GetCurrentFQFile() const;
    void WriteSCMToFQFile();
    // The identifier item changed: the title follows, the document is changed.
    virtual void IdentifierChanged(bool Notify);
    // "Kopieren": the current document continues as a copy under a new
    // identifier asked for in "Neue Kennung"; false when cancelled.
    bool CopySCM(TSuperCalcModule* Source, bool Notify);
    // Below -1: the current document; -1 selects nothing.
    void RefreshComboCalc(int32_t Index);
    // Shows the name dialog modally; its modal result.
    virtual int ExecuteNameDialog(TFormNameDialog& Dialog);
    // Locks the file of a document: opened for reading and writing with the
    // write lock held in Handle; a file that can only be read opens read-only
    // (with the notice when WarningIfReadOnly). False when the file cannot be
    // read at all.
    virtual bool LockFile(const QString& FileName, bool WarningIfReadOnly, bool WantDialogs,
                          int32_t& Handle, bool& ReadOnly);
    // Collects the texts of the file notices when set (automation, batch opens).
    QStringList* FErrorList = nullptr;
    // Hooks of later window parts; nothing here.
    // The curve window drops the characteristic when it lists it.
    virtual void RemoveCharacteristic(tCharacteristics* aCharacteristic);
    // Every user-defined-field panel takes the current file name and
    // refreshes; then the characteristics follow.
    virtual void RefreshAddDatasPanels();
    virtual void SynchronizeCharacteristics();
    // Refreshes the page list over the visible pages and shows the first.
    virtual void GotoFirstPage();
    // The user-defined fields back to the default scheme, the units and
    // significant digits back to the schemes, and the value import
    // "Werte uebernehmen": the scheme and import commands fill them in.
    virtual void ResetUserDefinedFields() {}
    virtual void ResetUnitsAndSignis();
    virtual void ImportValues();

    // The page structure in the calculation file of the module (Sender):
    // per page its caption as designed and visibility, per group box also
    // its detail level, per bound item its visibility. The module fires it
    // whenever it writes its calculation tag.
    void SaveToTag(QObject* Sender);
    // Restores the group boxes' detail levels from that structure.
    virtual void LoadFromTag(QObject* Sender);

    // ---- file commands ----
    // A new document from FileName or the default calculation template;
    // from the module's defaults without either.
    virtual void NewCalculation(const QString& FileName);
    virtual void NewBlankCalculation();
    // Lets the adapter of FileOpenPurpose choose the file or files and
    // reads them; true when a single file was read.
    bool OpenFile(TEDlgTriState WantRecover, bool WarningIfReadOnly, bool WantDialogs,
                  const QString& FileName, bool AllowMultiSelect, const QString& AFolder,
                  const QString& FileOpenPurpose);
    // Locks and reads one file into a new document; the file of an open
    // document is read again in its place after the restore question.
    bool ReadFromFile(const QString& FileName, TEDlgTriState WantRecover, bool WarningIfReadOnly,
                      bool WantDialogs, bool IsNewFile, bool Silent, bool ReadSingleFile);
    virtual bool ReadAndDoHandling(QString& FileName, int32_t& Handle, bool& ReadOnly,
                                   bool SuppressMessages);
    // The module reads the file; false with the warning when it cannot.
    virtual bool GetFromFile(const QString& FileName, bool SuppressMessages);
    virtual bool SaveToFile(const QString& FileName, bool SuppressMessages);
    // Asks to import the values again when the source of the last value
    // import changed since.
    void CheckMappingSource();
    // Saves the current document; true when saved. WantOverwrite has no
    // effect. With save hidden the changed mark stays.
    bool SaveFile(TEDlgTriState WantOverwrite, bool WantDialog, const QString& FileName,
                  bool WantConfirmDlg);
    virtual bool DoSaveData(TEDlgTriState WantOverwrite, bool WantDialog, const QString& FileName,
                            bool WantConfirmDlg);
    // "Speichern": saves without the dialog, an error is shown.
    void MuteSave(bool WantConfirmDlg);
    // Whether to save the current document first: mrYes (saved), mrNo or
    // mrCancel; asked with "yes to all" and "no to all" when Several.
    virtual TModalResult SaveQuery(const QString& Text, TEDlgTriState WantOverwrite,
                                   TEDlgTriState WantSave, bool Several);
    // False when cancelled. Closing the last document leaves a new one.
    virtual bool CloseCalculation(TEDlgTriState WantOverwrite, TEDlgTriState WantSave);
    virtual bool CloseAll(TEDlgTriState WantOverwrite, TEDlgTriState WantSave);
    virtual bool SaveAll(TEDlgTriState WantOverwrite, TEDlgTriState WantSave);
    bool GetCanSave() const;
    virtual void SetCanSave(bool Value);
    bool GetHideSave() const { return fHideSave; }
    virtual void SetHideSave(bool Value);
    // A module window refuses saving by returning false.
    virtual bool BeforeSaveCalculation() { return true; }
    // The recent files of the module's calculation kind as entries of Links.
    virtual void BuildFileHistory(QMenu* Links);
    void OpenFileFromHistory(int32_t Index);
    void FolderFileOpen(const QString& Folder);
    void ExampleFileOpen(const QString& FileName);
    // The module's calculation kind, whose recent-file list the window keeps.
    virtual TECalcKind CalcKind() const;

    // Automation hooks of opening and saving.
    std::function<void(QObject* Sender, bool& Continue, QString& FileName)> FCOMOnBeforeOpen;
    std::function<void(QObject* Sender, const QString& FileName)> FCOMOnAfterOpen;
    std::function<void(QObject* Sender, bool& Continue, QString& FileName)> FCOMOnBeforeSave;
    std::function<void(QObject* Sender, const QString& FileName)> FCOMOnAfterSave;

    QAction* ActionNew = nullptr;
    QAction* ActionNewBlank = nullptr;
    QAction* ActionOpen = nullptr;
    QAction* ActionReOpen = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionSaveAndClose = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionCloseAll = nullptr;
    QAction* ActionExit = nullptr;
    // Set by the template and mail commands; they follow "Speichern".
    QAction* ActionSaveAsTemplate = nullptr;
    QAction* ActionSendCalculation = nullptr;
    // The recent files; filled each time it opens.
    QMenu* dxBarPopupMenuReOpen = nullptr;
    // Info templates may be edited (authoring command line); off here.
    virtual bool CanEditInfoTemp() const { return FCanEditInfoTemp; }
    void SetCanEditInfoTemp(bool Value);
    virtual void RefreshCaption();

    // Child windows opened from this window.
    void AddToCalcWindowsList(QWidget* AForm);
    void DeleteFromCalcWindowsList(QWidget* AForm);
    void CloseWindowsInList();
    int32_t CalcWindowsCount() const { return static_cast<int32_t>(fOpenWindowsList.size()); }

    // The window's unit settings, shared by the numeric fields of the window
    // and of the secondary windows registered here.
    TGlobalQuantityParams* GlobalQuantityParams() const;
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value);
    void RegisterFormForUnits(QWidget* AForm);

    // A new module window of the kind's registered window class, owned by
    // AOwner; none when the kind has no registered class or it is no module window.
    TFormFluvonMain* CreateModuleWindow(TECalcKind Kind, QWidget* AOwner);
    // The window's own field parameter sets; with OnlyUnconnected those that
    // already have unit settings keep them.
    void ConnectAllCNCParams(bool OnlyUnconnected);
    const QList<QPointer<QWidget>>& FormListForUnits() const { return FFormListForUnits; }

    bool Closing() const { return FClosing; }
    void SetClosing(bool Value);
    bool Opening() const { return FOpening; }
    // Also denies closing while a file is opened.
    void SetOpening(bool Value);
    bool DenyClosing() const { return FDenyClosing; }
    void SetDenyClosing(bool Value) { FDenyClosing = Value; }
    bool RefreshingInfos() const { return FRefreshingInfos; }
    void SetRefreshingInfos(bool Value) { FRefreshingInfos = Value; }

    // Linked to the document module by SetSuperCalcModule; the window's
    // controls name it as their source.
    TCalcSource* CalcSource = nullptr;
    // "Rueckgaengig": enabled after each calculation exactly when the module can undo.
    QAction* ActionUndo = nullptr;
    int32_t AfterCalculationRefreshes() const { return FAfterCalculationRefreshes; }

    // Created with the window when a factory class is registered.
    TModuleInfoTabFactory* ModuleInfoTabFactory() const { return FModuleInfoTabFactory.get(); }
    // Help-pane pages after the info-image tab: the factory's pages and one.
    virtual int32_t GetPagesAfterIT() const;

    // Hooks of later window parts; nothing here.
    virtual void DoAfterSetSuperCalcModule() {}
    // The window's settings under "Windows\<key>": read at creation,
    // written when the window closes.
    virtual void DoSaveToRegistry();
    virtual void DoLoadFromRegistry();
    virtual void RefreshGraphList();
    // Re-enters the active edit after a document switch.
    virtual void DoAfterCalcChange() { EnterActiveControl(); }

    // The creation steps a module window runs once its document module is
    // bound: flags, pages and navigation, the module's message container and
    // undo history, and a document not changed.
    virtual void FormCreate();

    // Refreshes deferred by the help timer (100 ms) and the info-page and
    // info-image timers (150 ms each); a new request restarts its timer.
    void RequestRefreshHelp(QObject* AComponent);
    void RequestRefreshParamInfos(QObject* AComponent);
    void RequestRefreshInfoImage();
    // What the timers run: the help pane and the info pages below.
    virtual void RefreshHelp(QObject* AComponent);
    virtual void RefreshParamInfos(QObject* AComponent);
    virtual void RefreshInfoImage();
    QTimer* TimerHelpBrowser = nullptr;
    QTimer* TimerParamInfosBrowser = nullptr;
    QTimer* TimerInfoImage = nullptr;

    // Focuses the control once the current event is handled.
    void PostFocusControl(QWidget* AControl);
    virtual void FocusControl(QWidget* AControl);
    // New calculation data from the hosting web page (1) or its language
    // changed (2), handled once the current event is done.
    void PostNewJSROData(int32_t Kind);
    // In web mode the page's data are applied (CheckJSROData); nothing on the desktop.
    virtual void DoNewJSROData(int32_t Kind);
    // The bridge's new-web-data message: DoNewJSROData; the answer is 0.
    int32_t FQMNewJSROData(int32_t WParam) override;
    // After "Neu" in web mode: a ticket query for the window's kind, or the
    // data the page sent for it.
    void AfterNewCalculationInWebMode();

    // The pages of the calculation; their tabs stay hidden, the navigation
    // bar chooses them.
    QTabWidget* PageControlDialog = nullptr;
    // Messages of the bound module.
    TCalcMessageContainer* CalcMessageContainer = nullptr;
    // The window's components that are never printed and its table families.
    TDontPrint* DontPrint = nullptr;
    // The look and the columns that the numeric fields of the pages share:
    // the parameter set takes the window's units and digits, the alignment
    // gives each field its label, edit and unit button columns.
    TCalcNumContParam* CalcNumContParam = nullptr;
    TCalcNumContAllign* CalcNumContAllign = nullptr;
    // "Zum naechsten Fehlerverursacher": enabled while there are messages.
    QAction* ActionNextTroubleMaker = nullptr;

    // Fired with the window when it is destroyed.
    std::vector<std::function<void(TFormFluvonMain*)>> CloseEvent;
    // Automation hook: may refuse closing.
    std::function<void(QObject* Sender, bool& CanClose)> COMOnBeforeClose;
    TNotifyEvent COMOnBeforeVisibleChange;
    TNotifyEvent COMOnAfterVisibleChange;

protected:
    void closeEvent(QCloseEvent* Event) override;
    // Files dropped on the window are opened.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    // Drawing stays locked from the start to the end of a calculation.
    virtual void CalcSourceBeforeCalculate();
    // Skipped while closing: re-aligns the pages, then the edit colours,
    // and sets "Rueckgaengig".
    virtual void CalcSourceAfterCalculate();
    virtual void CalcSourceAfterDataChange(TCalcItem* Item);
    // A medium chosen in the shown window whose outside library is not
    // installed: a box says so, once per choice of the medium.
    void TellMissingLibrary(TFluidDataMultiSwitch* Fluid);
    // The messages changed: the next-trouble-maker command, the pages
    // re-aligned and drawing unlocked.
    virtual void CalcMessageContainerChange();
    // Re-aligns the main box of every page, or the top boxes found while
    // the window has no pages.
    void AlignPages();
    // Fonts of the program options on activation; a locale change
    // refreshes the info page.
    void changeEvent(QEvent* Event) override;
    void setVisible(bool Visible) override;
    // The size the pages need, within the screen's free area.
    void SizeToPages();
    // A stored width too narrow for the widest page with its labels whole
    // grows to it, within the screen.
    void WidenToPages();

    QString FModuleName;
    QString FExtension;
    QString FHelpFileName;
    QString FFileName;
    bool FDataChanged = false;
    bool FReadOnly = false;
    bool FCanEditInfoTemp = false;
    bool FClosing = false;
    bool FOpening = false;
    bool FDenyClosing = false;
    bool FRefreshingInfos = false;
    QPointer<TAncestorCalcModule> FSuperCalcModule;
    QList<QPair<QString, QPointer<QWidget>>> fOpenWindowsList;
    QList<QPointer<QWidget>> FFormListForUnits;
    QPointer<TGlobalQuantityParams> FGlobalQuantityParams;
    int32_t FAfterCalculationRefreshes = 0;
    std::unique_ptr<TModuleInfoTabFactory> FModuleInfoTabFactory;
    QPointer<QObject> FHelpComponent;
    QPointer<QObject> FParamInfosComponent;
    QMetaObject::Connection FFocusConnection;
    std::unique_ptr<TStringList> fCalculationItems;
    std::unique_ptr<tCalculationList> fCalculationList;
    bool fHideSave = false;
    // "Speichern" is enabled.
    bool fCanSave = true;
    // The module reads a file: its data changes are no edits.
    bool fReadingFile = false;
    // While the window builds itself (its fields take the unit scheme's
    // units): no change of the document.
    bool fSettingUp = false;
    // Set by "Speichern und schliessen".
    bool fSaveCurve = false;

private:
    TSuperCalcModule* DocumentModule() const;
    // The actions of the file commands, made with the window.
    void CreateFileActions();
    // The new document's steps shared by NewCalculation and NewBlankCalculation.
    void BuildNewDocument(const QString& FileName, bool ResetFields);
    // The module reads the file; false (with the warning unless suppressed)
    // when that raises.
    bool ReadModuleFile(const QString& FileName, bool SuppressMessages);
    // Releases the current document's lock and characteristic, deletes it.
    void CloseCurrentDocument();
    // After a failed read: the module holds the current document again, and
    // the window has one.
    void EnsureCurrentLoaded();
    void AddFileToHistory(const QString& FileName);

    QString FHelpProjectName;

    // ---- Frame: panes, bars and menus, pages and navigation, parameter search,
    // stored window settings ----

public:
    // The pages as the navigation bar's page control.
    TYRKcxPageControl* PageControl() const;
    TYRKdxNavBar* dxNavBarGroups = nullptr;
    // The tool bars and the main menu live in a main window inside the form.
    QMainWindow* BarWindow = nullptr;
    TYRKdxBarManager* dxBarManager = nullptr;
    QWidget* PanelMain = nullptr;
    // Navigation bar | pages, and above the message list.
    QSplitter* SplitterTree = nullptr;
    QSplitter* SplitterMessages = nullptr;
    TCalcMessager* CalcMessager1 = nullptr;
    QWidget* PanelHelp = nullptr;
    QWidget* PanelInfoImage = nullptr;
    QWidget* PanelChmHelp = nullptr;
    QTabWidget* PageControlHelp = nullptr;
    // "Suchen".
    TdxBarSearchCombo* dxBarComboFindParameter = nullptr;
    // A command of the window by its object name ("ActionViewTree"); none when unknown.
    QAction* FrameAction(const QString& Name) const;
    // A sub-menu or bar by its untranslated caption ("Ansicht", "Navigate").
    QMenu* SubMenu(const QString& Caption) const;
    QToolBar* Bar(const QString& Caption) const;

    // Version of the window's bar layout; a module window that changes its
    // bars returns a higher number, which discards stored layouts once.
    virtual int32_t ToolBarVersionNo() const { return 0; }
    // The help pane's tab at the first start.
    virtual int32_t GetDefaultPageIndex() const { return 1; }
    bool ShowTree() const { return FShowTree; }
    void SetShowTree(bool Value);
    bool ShowHelp() const { return FShowHelp; }
    void SetShowHelp(bool Value);
    bool ShowMessages() const { return FShowMessages; }
    void SetShowMessages(bool Value);
    bool ShowInfoImage() const { return FShowInfoImage; }
    void SetShowInfoImage(bool Value);
    bool GetShowMessageTool() const;
    void SetShowMessageTool(bool Value);
    bool ShowTools() const { return FShowTools; }
    void SetShowTools(bool Value) { FShowTools = Value; }
    bool ShowToolCaptions() const { return FShowToolCaptions; }
    void SetShowToolCaptions(bool Value) { FShowToolCaptions = Value; }
    int32_t GetActiveHelpPage() const;
    // An index outside the tabs is ignored.
    void SetActiveHelpPage(int32_t Index);
    int32_t GetMenuStyle() const;
    // A style the bar manager refuses gives style 2.
    void SetMenuStyle(int32_t Style);
    bool GetHideProgramOptions() const;
    void SetHideProgramOptions(bool Value);
    // Info templates the user has hidden.
    const QStringList& HiddenInfoTemplates() const { return FHiddenInfoTemplates; }
    void SetHiddenInfoTemplates(const QStringList& Value) { FHiddenInfoTemplates = Value; }
    // Splits the width between the pages and the help pane: the pane is
    // shown while the widest page with its labels whole and 150 pixels fit.
    void ResizeScrollbox();
    // The help pane is offered when the first page's help topic exists.
    void RefreshHelpVisible();
    void RefreshTabCaptions();

    // Pages and navigation.
    void InitPages();
    // Shows the first visible page and focuses its first control.
    void InitActiveControl();
    void ActivateCurrentPage();
    void SetDetailLevel(TEDetailLevel Level);
    void ExpandAAGB(TEAAGBExpandMode Mode, TEDetailLevel Level) override;
    void AddAutoAlignGroupBox(TCustomAutoAlignGroupBox* Box);
    void AutoAlignGroupBoxMainInternalDetailLevelChange(QObject* Sender);
    // The wheel over a field's edit or the navigation bar moves between
    // fields unless the option lets it scroll; true when handled.
    bool HandleMouseWheel(bool WantForwards);
    // The wheel over a page elsewhere: 22 pixels per notch.
    bool ScrollBoxMouseWheel(QScrollArea* ScrollBox, int32_t Notches);
    // The first control after BeginAfterControl bound to an item whose name,
    // caption or short caption holds ParamName (case ignored); none.
    QWidget* SearchParameter(const QString& ParamName, QWidget* BeginAfterControl);
    // The first control below Parent bound to Item that can be brought into view.
    QWidget* FQFindControl(QWidget* Parent, const TCalcItem* Item);
    void RefreshParamList();
    void RefreshComboFindParameter();
    void GotoSelectedParameter();
    // "Seite vor" and "Seite zurueck" follow the visible pages.
    void RefreshNavigationActions();
    void RefreshControlDesign();
    void RefreshScrollBoxColor(QWidget* Control);
    void
    ProcessAllGroupBoxes(const std::function<void(TCustomAutoAlignGroupBox*)>& AGroupBoxFunction,
                         bool MainGroupBoxesOnly);
    // A text dump of the pages, their group boxes and bound controls.
    QString GetGuiStructure(bool WithDetails);
    // The controls of the visible pages that the parameter search lists.
    const TParamList* ParamList() const { return &FParamList; }
    int32_t VisiblePageCount() const { return fVisiblePageCount; }
    // "Datei" opens: the recent files and the value import refresh themselves.
    virtual void FileMenuPopup();
    // Context menu of the pages' group boxes; GroupBoxOfPopup is the box it
    // was opened on.
    QMenu* PopupMenuAutoAlignGroupBox = nullptr;
    TCustomAutoAlignGroupBox* GroupBoxOfPopup() const;
    void PopupAutoAlignGroupBox(TCustomAutoAlignGroupBox* Box, const QPoint& GlobalPos);
    // "Eigenschaften": the section properties of the box, modally.
    void ShowGroupBoxProperties(TCustomAutoAlignGroupBox* Box);
    virtual int ExecuteGroupBoxProperties(QDialog& Dialog);
    // The structure tree of the current page; a module window may place it.
    TAGTreeView* AGTreeView1 = nullptr;
    // The tree shows the current page's main group box.
    void InitTree();
    // The picked section asks for its help.
    void AGTreeView1Change();
    void AGTreeView1Enter() {}
    // The tree's panel was pinned: the navigation bar shows.
    void AdvToolPanelTreeLock() { SetShowTree(true); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // The standard, extras and identifier bars share a row while they fit
    // the window's width whole; a bar that would not fit starts a new row,
    // so that no command hides behind a bar's overflow button.
    void FitBarRows();

private:
    void CreateFrame();
    void CreateFrameActions();
    void CreateFrameMenus();
    // The creation steps of the frame once the pages are in place.
    void FormCreateFrame();
    QAction* NewFrameAction(const char* Name, const QString& Caption);
    void AfterPageListRefresh();
    void PageControlDialogChange();
    void GroupExpand(TNavBarGroup* Group);
    void LoadPageOrder();
    QString WindowSection() const;

    QHash<QString, QAction*> FFrameActions;
    // The medium last told about, by the name of its switch.
    QHash<QString, QString> fToldMissingLibraries;
    QHash<QString, QMenu*> FSubMenus;
    QHash<QString, QToolBar*> FBars;
    TParamList FParamList;
    // Entries of the search drop-down: a user-defined field or a parameter.
    struct TSearchEntry {
        TFQAdditionalData* Field = nullptr;
        QPointer<QWidget> Control;
    };
    std::vector<TSearchEntry> FSearchEntries;
    QStringList FHiddenInfoTemplates;
    QPointer<TCustomAutoAlignGroupBox> FPopupGroupBox;
    int32_t fVisiblePageCount = -1;
    bool FShowTree = true;
    bool FShowHelp = true;
    bool FShowMessages = true;
    bool FShowInfoImage = false;
    bool FShowTools = false;
    bool FShowToolCaptions = false;
    bool FFrameLoading = true;
    bool FSettingsLoaded = false;
    bool FHelpAvailable = true;
    bool FResizingScrollbox = false;
    // The label column's growth for whole captions, measured over so many
    // fields; -1 until measured.
    int32_t FCaptionGrowth = -1;
    int32_t FCaptionFields = -1;
    // What the pages take across: the main panel beside the form (tree,
    // frames, scroll bar and margin), the widest form as built and the
    // growth of the label column that its captions want. Lays out the frame
    // first; Valid is false without a shown page.
    struct TPagesWidth {
        bool Valid = false;
        int32_t Aside = 0;
        // Of Aside, what the scroll box takes beside the form.
        int32_t Beside = 0;
        int32_t Widest = 0;
        // How much wider than built the pages want to be: for the long
        // captions of their fields, or for the texts of the grids whose
        // columns widen for them.
        int32_t Captions = 0;
        QList<QPointer<TCustomAutoAlignGroupBox>> Boxes;
        QPointer<QScrollArea> ScrollBox;
    };
    TPagesWidth MeasurePagesWidth();

    // ---- Help pane and context help; info pages and info image ----

public:
    // Tabs of the help pane: 0 "Hilfe-Quellen" (authoring only), 1 "Hilfe".
    QWidget* TabSheetHelpSource() const;
    QWidget* TabSheetHelpCHM() const;
    // The viewer of the compiled help on "Hilfe" and the source browser.
    THtmlHelpViewer* KeyCtrl1 = nullptr;
    QTextBrowser* WebBrowserHelp = nullptr;
    // The browser of the info pages; it moves to the active info tab.
    QTextBrowser* WebBrowserParamInfos = nullptr;
    // Menu of the help pane: the templates' entries are generated.
    QMenu* PopupMenuInfoTemp = nullptr;
    // None when the module has no help project or it cannot be read.
    THelpProject* HelpProject() const { return FHelpProject.get(); }
    int32_t LastHelpContext() const { return FLastHelpContext; }
    QObject* LastHelpComponent() const { return FLastHelpComponent.data(); }
    // The help context of a control; 0 when none (also on errors).
    int32_t GetHelpContext(QWidget* AWinControl) const override;
    int32_t ContextIdOfItem(const QString& ACalcItemName);
    // The window's handler of help requests (F1); not re-entrant.
    virtual bool MyFormContextIdHelp(uint16_t Command, int32_t& ContextId, bool& CallHelp);
    // The module's help project and contents files both exist.
    bool WantHelpEdit() const;
    // Links of help topics that set the focused field's value; true when handled.
    bool ProcessHelpLink(const QUrl& URL);
    // The help context of a message of the message list, through the help
    // project's message keys; a positive context replaces HelpContext.
    void CalcMessager1GetHelpContextID(int32_t& HelpContext, int32_t MessageNo,
                                       TCalcItem* CalcItem);
    // Authoring: the topic of the active field in the HTML editor
    // (AWantWizzard), else the help project window.
    void DoEditHelp(bool AWantWizzard);
    void DoEditComment(bool /*AWantWizzard*/) {}
    TFormHelpProject* FormHelpProject() const;
    void HelpBack();
    void HelpForward();
    void HelpHome();
    // Opens the parameter information for the field's item.
    void ShowControlInfos(QWidget* AControl) override;
    virtual int ExecuteItemInfo(QDialog& Dialog);

    // Info templates of the module, in tab order, and those the user hid.
    const QStringList& InfoTemplateFiles() const { return FInfoTemplateFiles; }
    virtual void InitInfoTemplates();
    QWidget* AddInfoPage();
    virtual int32_t GetPagesBeforeIT() const;
    // The full path of the active info tab's template; empty for another tab.
    QString GetCurrentInfoTempFile() const;
    void InfoTemplateToggleClick(QAction* Sender);
    void InfoTempEdit();
    void InfoTempDelete();
    // A new template of the typed name (asked for when empty); false when
    // cancelled or not written.
    bool InfoTempNew(const QString& AName = QString());
    virtual int ExecuteInfoTemplateName(QDialog& Dialog);
    // Links of info pages that jump to fields; true when handled.
    bool ProcessInfoLink(const QUrl& URL);
    QWidget* WebBrowserFocusWinControl() const { return FWebBrowserFocusWinControl.data(); }
    // Texts of the info page's printout and the printout itself.
    QString InfoPrintFooter(int32_t APage, int32_t ACount) const;
    QString InfoPrintHeader() const;
    void PrintInfoPage(QPrinter& APrinter);
    const QString& TempITFile() const { return FTempITFile; }
    void DeleteTempITFile();
    QString HintOfTab(QWidget* Tab) const;
    void SetTabHint(QWidget* Tab, const QString& Text);
    void InitTabHints();

    // The info image of the current page group and its hot spots.
    THotSpotImage* ImageInfo = nullptr;
    QWidget* TabsheetInfoImage() const { return FTabsheetInfoImage.data(); }
    // The module's picture sets; the current one picks the image by the
    // document's switches.
    TInfoImages* InfoImages() const { return FInfoImages.get(); }
    int32_t CurrentInfoImageGroupIndex() const { return FCurrentInfoImageGroupIndex; }
    // The full file name of the current set's image; empty when there is
    // none or the set names a switch the document does not have.
    QString GetCurrentInfoImageFile() const;
    // Stores the image (its file name, in the image folder) for the current
    // switch positions of the current set; empty removes it.
    void SetCurrentInfoImageFile(const QString& Value);
    // Fills the sets menu, the current set checked.
    virtual void BuildInfoImageGroupList(QMenu* Menu);
    // The set of the clicked entry becomes the current one.
    virtual void InfoImageGroupClick(QAction* Sender);
    // Module windows choose the set of a page; nothing here.
    virtual void SelectInfoImageGroup(const QString& /*APageName*/) {}
    // The menu of the sets, offered by "Info-Bild anzeigen" when there are several.
    QMenu* dxBarPopupMenuInfoImageGroups = nullptr;
    // Authoring: the image open dialog; OK sets the current image.
    void SelectInfoImage();
    virtual int ExecuteOpenDialogInfoImage(QFileDialog& Dialog);
    QMenu* PopupMenuInfoImage = nullptr;
    // Authoring of images also needs saving to be enabled.
    bool GetCanEditInfoImage() const;
    // The hot-spot editor on the image; OK saves the spots beside the image
    // (".ihs"). False when not allowed, cancelled or not saved.
    bool EditHotSpots();
    virtual int ExecuteHotSpotEditor(QDialog& Dialog);
    void ProcessHotSpots(bool KeepPictures);
    void HotSpotClick(int32_t Index);
    void RefreshImageTab();

protected:
    // Made at creation once the pages are bound.
    void CreateHelpPane();
    void SetUpHelp();
    void HelpPaneTabChanged();
    // Events of the help pane's tabs and the info browser; true when handled.
    bool HelpPaneEvent(QObject* Watched, QEvent* Event);

private:
    QString TranslatedHelpFile() const;
    // The item of that name in the module the window's controls show.
    TCalcItem* ItemByName(const QString& AName) const;
    QWidget* HelpTarget() const;
    void ShowHelpTopic(const QString& ATopic);
    int32_t HelpContextOf(QObject* AControl, bool ADesign) const;
    bool DesignHelp() const;
    int32_t MessageHelpContext() const;

    std::unique_ptr<THelpProject> FHelpProject;
    QPointer<TFormHelpProject> FFormHelpProject;
    QPointer<QObject> FLastHelpComponent;
    int32_t FLastHelpContext = 0;
    QString FLastHelpFileName;
    bool FMyFormContextIdHelpIsRunning = false;
    QStringList FInfoTemplateFiles;
    QString FTempITFile;
    QString FLastInfoTemplateText;
    int32_t FPopupMenuInfoTempSeparatorIndex = -1;
    QList<QPair<QPointer<QWidget>, QString>> FTabHints;
    QPointer<QWidget> FWebBrowserFocusWinControl;
    QPointer<QWidget> FTabsheetInfoImage;
    std::unique_ptr<TInfoImages> FInfoImages;
    int32_t FCurrentInfoImageGroupIndex = 0;
    QString FLastLoadedInfoImage;
    QPointer<QLabel> FIILabel;
    bool fPrintGraphicsFitToPageWidth = true;
    double FPrintGraphicsScaleFactor = 0;

    // ---- characteristics, dependency graphs, printing, export and mail ----
public:
    // The current document's characteristics; none without documents.
    tCharacteristics* GetCharacteristics() const;
    void SetCharacteristics(std::unique_ptr<tCharacteristics> Value);
    bool GetCharIsCalculated() const;
    virtual void SetCharIsCalculated(bool Value);
    // A module with characteristic curves shows them in its curve window.
    virtual void ShowGraphics(bool /*Mute*/) {}
    virtual void CalcGraphics(bool /*WantShow*/, bool WantMute) { ShowGraphics(WantMute); }
    virtual QString GetPrintGraphicsCaption() const { return {}; }
    // The characteristic graph prints in the full page width (initially),
    // else in the room left on the page.
    bool GetPrintGraphicsFitToPageWidth() const { return fPrintGraphicsFitToPageWidth; }
    void SetPrintGraphicsFitToPageWidth(bool Value) { fPrintGraphicsFitToPageWidth = Value; }
    // Width / height of the printed graph; 0 for the default.
    double GetPrintGraphicsScaleFactor() const { return FPrintGraphicsScaleFactor; }
    void SetPrintGraphicsScaleFactor(double Value) { FPrintGraphicsScaleFactor = Value; }
    // "Kennlinien" is always visible and enabled.
    virtual bool GetQueryPrintGraphics() const;
    // Draws the window's characteristic graph into Target's rectangle; false
    // when the window has none.
    virtual bool PrintGraphics(TFQPrintableMeta* Target);
    // Every document's characteristics out of date.
    virtual void ForceCharRecalculation();
    virtual void ActualizeCharCaption();
protected:
    // Runs Work with the curves' current state kept through the calculations
    // it causes: for the window's own steps around the curves (recording
    // history, refreshing after printing), which change no input.
    void KeepingCharIsCalculated(const std::function<void()>& Work);
public:
    // The graph list of the current document's calculation file; none without.
    TStdGraphSettingsList* CurrentStdGrList() const;
    // Caption, hint and image of the tab "Graphen" by the current file's graphs.
    void RefreshStdGraphTab();
    // "Neu von Vorlage" and the commands of a grid row.
    void RefreshStdGrActions();
    static bool IsGraphGUIDText(const QString& Text) { return Text.size() == 38; }
    // "Der Abhaengigkeitsgraph kann ... nicht erstellt werden ..."
    void StdGrCannotBeCreated();
    // The graph templates of the module's class; the window owns them.
    TStdGraphSettingsList* StdGraphTemplates();
    // The grid of the tab "Graphen": one row per graph, the GUID in a hidden
    // column (the key column of TGraphGridSettings).
    QTableWidget* GridStdGraphList();
    static constexpr int cGraphGuidColumn = 2;
    // The graph of the grid's current row; none without one.
    TStdGraphSettings* GetCurrentStdGraphSettings() const;
    // A click on a row's anchor; "print..." toggles the graph's print mark.
    void GridStdGraphListAnchorClick(int Row, const QString& Anchor);
    // Opens the row's graph; a template first becomes a graph of the current calculation.
    void GridStdGraphListDblClick(int Row, int Column);
    // The graph can be shown for the current calculation: the module has
    // the parameter of its y, and a graph with an x axis is valid there.
    bool StdGraphIsValid(const TStdGraphSettings& Settings) const;
    // The open graph window of Settings, else a new one; none when it cannot show the graph.
    TFormShowGraphics* CreateGraphForm(TStdGraphSettings* Settings);
    // The next double click on the grid counts, however soon it comes.
    void ResetLastPrinterClick() { FLastPrinterClick = 0; }
    // "Vorlagen anzeigen": templates also beside the calculation's own graphs.
    void SetStdGrShowTempl(bool Value);
    // "Neu von Vorlage": the chosen template as a graph of the current calculation.
    void StdGrNewFromTemplate();
    // "Entfernen": frees the current graph (a template only when confirmed)
    // and closes its window.
    void StdGrDelete();
    // "Als Vorlage speichern": the current graph as a new template.
    void StdGrSaveAsTemplate();
    // "Fuer aktuelle Berechnung kopieren"; the copy, none when it cannot be made.
    TStdGraphSettings* StdGrCopyForCurrent(const TStdGraphSettings& Source);

    // The module's characteristic-curve window; modules with curves create
    // it in CreateFormCurves, the base window has none.
    virtual void CreateFormCurves() {}
    virtual TFormCustomCurves* GetFormCurves() const;
    // Makes the document of AGUID current from the curve window; the
    // characteristics do not follow the switch meanwhile.
    virtual void ReturnFromChar(const QUuid& AGUID);
    bool SynchronizeChar() const { return fSynchronizeChar; }
    // Creates the window's graph list (templates of the module's class, read
    // from their files) and hooks it to the grid.
    void InitStdGraphSettingsList();
    // Writes the graph templates back to their files; false when one could
    // not be written.
    bool SaveStdGraphTemplates();
    // "Graphen aller Berechnungen anzeigen": the graphs of every document.
    void SetStdGrShowAll(bool Value);
    bool StdGrShowAll() const { return FStdGrShowAll; }
    bool StdGrShowTempl() const { return FStdGrShowTempl; }
    // "Eigenschaften": the open graph window's options, else "Grafik
    // Einstellungen" on the graph's settings.
    void StdGrProperties();
    // "Hilfe" of the graph tab.
    void StdGrHelp();
    // The graph of a GUID: of the current calculation, of another document's
    // file, or a template; none when unknown.
    TStdGraphSettings* StdGraphOfGUID(const QUuid& GUID) const;
    // The list holding the graph: its file's, or the templates.
    TStdGraphSettingsList* StdGraphListOf(const TStdGraphSettings* Settings) const;
    // The grid's graphs in their order: templates, the current calculation's,
    // then other documents' by identifier, each by caption; with the filters.
    QList<TStdGraphSettings*> StdGraphGridRows() const;
    // A change of the current document's graph list marks the document changed.
    void CurrentStdGrListChange();
    // Connects CurrentStdGrListChange to the current document's graph list.
    void HookCurrentStdGrList();
    static constexpr int32_t cStdGrHelpContext = 101001;

    // 0: module name - identifier; 1: module name; 2: identifier; else empty.
    virtual QString GetPrintCaption(int32_t Index) const;
    // The current file name with the extension "pdf", else identifier + ".pdf".
    QString PdfFileName() const;
    // The identifier as a plain file name: no path separators, no drive colon.
    QString FileSafeIdentifier() const;
    bool GetCanPrint() const { return fCanPrint; }
    void SetCanPrint(bool Value);
    bool GetCanPrintEnabled() const;
    void SetCanPrintEnabled(bool Value);
    virtual bool BeforeExportCalculation() { return true; }
    // Web mode of the program; a test may pretend it.
    virtual bool IsWebMode() const;
    // A feature of the web configuration; asked only in web mode.
    virtual bool WebFeature(int32_t Feature) const;
    // Writes the current document's printout as PDF; false when it cannot be written.
    bool ExportPDF(const QString& FileName);
    // Draws the printout of the current document on the pages of Device.
    bool PaintPrintout(QPagedPaintDevice& Device);
    // "Drucken" (WantDialog false) and "Drucken...": on the desktop to the
    // printer, in web mode as PDF download when the web configuration wants it.
    void PrintDocument(bool WantDialog);
    // A printout for an automation client, which nobody is asked about: on
    // the printer of the program options (the desktop's default without
    // one); raises when that printer is missing or the printout fails.
    // Nothing while printing is disabled.
    void PrintUnattended();
    // "Druckansicht" ("Druckansicht..." with WantDialog): the preview
    // proposes PdfFileName for its PDF output.
    void PreviewDocument(bool WantDialog = false);
    // "Adobe Acrobat Format...": asks for the file, PdfFileName proposed.
    void ExportPDFWithDialog();
    virtual bool WebUsePdfExportAsPrinter() const;
    // "FLUVON-Datei...": the document as a mail attachment.
    void SendFQFile();
    // "Adobe Acrobat Datei...": the printout as a mail attachment.
    void SendPDFFile();
    // The sub-menu "Exportieren": its fixed entries, then one per default
    // export template of the calculation kind, made anew each time it opens.
    void RefreshExportMenu();
    // Exports through one template file; the document is written into its
    // calculation file first.
    virtual void DoFileExport(const QString& FileName, bool WantPDF);
    // The export template of the window's calculation kind for a file kind
    // ("txt", "html", "xlsx" and the others of the export formats): among
    // the templates of that kind, private ones first, the first whose file
    // has that extension, else the first. Empty when there is none.
    QString ExportTemplateOfFormat(const QString& Format) const;
    // That template; raises when the format is no export kind or the
    // window's calculation kind has no template of it.
    QString ExportFileOfFormat(const QString& Format) const;
    // Exports the current calculation through that template (DoFileExport).
    void ExportInFormat(const QString& Format);
    // A main group box takes the print mark stored for its name and the
    // window class; changing the mark stores it there.
    void InitGroupPrint(TCustomAutoAlignGroupBox* Box);
    // In web mode the web configuration handles the mail; false on the desktop.
    bool EMailHandledByVirtualUI();
    // 0 not ready, 1 ready, 2 not applicable.
    virtual int32_t IsEMailExportReady(QString& Hint);
    virtual int32_t IsJSROExportReady(QString& Hint);
    // The web data-export template of the calculation kind.
    virtual QString JSROTemplateFileName() const;
    // False when the kind's export checks no parameters; else each listed
    // parameter's availability and warning.
    virtual bool JSROExportParamStates(QList<QPair<bool, QString>>& Params) const;
    // Params: each parameter's availability and its warning.
    static QString JSROExportMissingParamsSummary(const QList<QPair<bool, QString>>& Params,
                                                  const QString& Text);

    // ---- print manager, export commands and web mail ----
    // Automation hook before a printout; clearing Continue cancels it.
    std::function<void(QObject* Sender, bool& Continue)> FCOMOnBeforePrint;
    // Automation hook after a printout that was not cancelled.
    std::function<void(QObject* Sender)> FCOMOnAfterPrint;
    // Hands the window's print caption, file, sections and events to the
    // print manager; before every print or export command.
    void InitFQPrintManager() override;
    // The print manager prepared for a command.
    TFQPrintManager* PreparedPrintManager();
    // The main group boxes of the pages as the printout's sections.
    QList<TPrintSection> PrintSections();
    virtual bool BeforePrintElements(bool /*Print*/) { return true; }
    virtual void AfterPrintElements(bool /*Print*/) {}
    // "Druckoptionen...": disabled while its dialog is open.
    void ShowPrintOptions();
    // Every main group box takes the print mark stored for the window class.
    void InitGroupPrint();
    // Handler of the print options' change events.
    void PrintOptionsChange(QObject* Sender);
    // Shows or hides the print mark in the head of every main group box.
    void AllowWantPrintChange(bool Allow);
    // The enabled state of "Mehrere Dateien verarbeiten ..."; setting it
    // enables or disables the export commands together.
    bool GetCanExport() const;
    void SetCanExport(bool Value);
    // "Excel-Ausdruck": every Excel printout template among the resources.
    virtual void DoSpecialPrint();
    // The resource of Excel printout template N (suffix "_N" from 1 on).
    static QString SpecialPrintResource(int32_t N);
    // "Mehrere Dateien verarbeiten ...": the batch export wizard.
    void ExportExcel();
    // "Exportvorlagen bearbeiten ...".
    void EditExportTemplates();
    // Writes the document into its calculation file.
    void ExportRefresh(QObject* ASender);
    // Web mail of the calculation file and its PDF.
    void ActionSendFiles(bool SendPDF, bool SendFluvon);
    // "Berechnung exportieren": the calculation to the hosting web page.
    void ActionJSROExportCalc();
    // Enabled states and hints of the web export and mail commands.
    virtual void RefreshJSROExportBtn();
    // As JSROExportParamStates, for the web mail.
    virtual bool EMailParamStates(QList<QPair<bool, QString>>& Params) const;

protected:
    // A new graph window owned by the window.
    virtual TFormShowGraphics* NewGraphForm();
    // Shows "Neue Abhaengigkeitsgrafik" modally; its result.
    virtual int ExecuteSelectStdGrTemplate(TFormSelectStdGrTemplate& Dialog);
    // Shows "Grafik Einstellungen" modally; its result.
    virtual int ExecuteGraphOptions(TFormGraphOptions& Dialog);
    // The folder of the graph templates; empty: the user's template folder.
    virtual QString StdGraphTemplateFolder() const { return {}; }
    QPointer<TFormCustomCurves> fFormCurves;
    bool fSynchronizeChar = true;
    // Hands a written PDF to the browser under RemoteName.
    virtual void DownloadPDF(const QString& LocalFile, const QString& RemoteName);
    // Shows the print preview of Printer (modal); the printout paints through PaintPrintout.
    virtual void ExecutePreview(QPrinter& Printer);
    // The target of "Adobe Acrobat Format..."; empty when cancelled.
    virtual QString AskPDFFileName(const QString& Proposal);
    // Shows a modal dialog of the print and export commands; its result.
    virtual int ExecuteDialog(QDialog& Dialog);
    // The web mail preparation; false when nothing was handed over.
    virtual bool SendMailDirect(const QString& Subject, const QString& Recipient,
                                const QString& ReplyTo, const QStringList& Files,
                                const QStringList& Names);
    // The template of an export template file; none (after an error box)
    // when the file's kind has no template class.
    TExportTemplate* ExportTemplateOfFile(const QString& FileName);
    // Hands the web data export to the hosting page.
    virtual void SetCalculationExport(const QString& Text);
    // The parameters of the web export configuration checked against the document.
    bool WebParamStates(bool ForMail, QList<QPair<bool, QString>>& Params) const;

private:
    void InitPrintActions();
    void InitExportActions();
    // Web printing: a PDF download or the printer.
    void PrintVirtualUI(bool WantDialog);
    // The web configuration allows the print dialog.
    bool AllowPrintDialog() const;
    void WriteStdGraphGrid();
    void InitGraphActions();
    // The tool bar "Abhaengigkeitsgrafiken", the print-mark delegate, the
    // delete key and the hints of the grid.
    void InitStdGraphGrid(QTableWidget* Grid);
    void StdGraphSettingsListChange();
    // Graph windows show only while their graph belongs to the current
    // calculation, whose values the module holds; a window whose graph is
    // gone closes.
    void RefreshStdGraphForms();
    bool FStdGrShowAll = false;
    QTableWidget* FGridStdGraphList = nullptr;
    TStdGraphSettingsList* FStdGraphTemplates = nullptr;
    QHash<QUuid, QPointer<TFormShowGraphics>> FGraphForms;
    qint64 FLastPrinterClick = 0;
    bool FRefreshingGraphList = false;
    bool FStdGrShowTempl = false;
    int FExportSubmenuCount = -1;
    bool fCanPrint = true;
    bool fSettingCharIsCalculated = false;

    // ---- schemes, templates and user-defined fields ----
public:
    // Fills Strings with the schemes or templates of one scope ("Name:public").
    using TSchemeListFunction = std::function<void(TStringList& Strings, TEPrivateMarker Marker,
                                                   TETempScope Scope, const QString& Argument)>;
    // False (nothing changed) when the scheme file does not exist.
    bool SetUnitScheme(const QString& SchemeName, bool IsPrivate);
    bool SetSigniScheme(const QString& SchemeName, bool IsPrivate);
    // Public schemes under "Oeffentlich", private ones under "Privat", each
    // sorted without regard to case; the entry of the current name and scope
    // is checked. Entries carry their scope as data (1 private, 0 public).
    virtual void BuildSchemePopup(QMenu* Links, const QString& CurrentName,
                                  const QString& ListArgument,
                                  const std::function<void(QAction*)>& OnClick,
                                  const TSchemeListFunction& ListFunction, bool CurrentIsPrivate);
    // An entry that runs Action, captioned with Caption or the action's text.
    QAction* AddPopupItem(QMenu* Links, QAction* Action, const QString& Caption = {});
    QAction* AddEditDialog(QMenu* Links, QAction* Action);
    virtual void BuildUnitList(QMenu* Links, bool WithEdit);
    virtual void BuildSigniList(QMenu* Links, bool WithEdit);
    virtual void BuildAddDataList(QMenu* Links, bool WithEdit);
    virtual void BuildCalcTemplateList(QMenu* Links);
    void UnitSchemeClick(QAction* Sender);
    void SigniSchemeClick(QAction* Sender);
    // A template that has vanished does nothing.
    void CalcTemplateClick(QAction* Sender);
    // Asks whether to add the scheme's fields or to replace the fields when
    // the document has some.
    virtual void AddDataSchemeClick(QAction* Sender);
    // "Neu" gets its template menu exactly while templates of the module's
    // extension exist.
    void RefreshNewButtonList();
    // Makes Value (empty: none) the default calculation template of the
    // document class; Result is the default's full file name afterwards.
    void SetDefaultCalcTemplate(const QString& Value, QString& Result);
    // The document holding the user-defined fields; raises EInvalidCast for
    // a bound module that is no document module.
    virtual TSuperCalcModule* GetAddDataSCM() const;
    virtual TFQAdditionalDatas* GetAdditionalDatas() const;
    virtual void ApplyAddDataChange(TFQAdditionalDatas* Value);
    // "Als Vorlage speichern...", "Neu..." and managing the templates.
    void NewFromTemplateDialog();
    void SaveAsTemplateDialog();
    void CalcTempManagement();
    // "Benutzerdefinierte Felder...": the field designer, modally.
    void DesignAddDatas();
    // "Benutzerdefinierte Felder entfernen", after a question.
    void DeleteAddDatas();
    // "Rahmen": numeric fields with and without border (height 21 and 17).
    void FlatEdit();
    // The default calculation template of the document class; empty for none.
    QString DefaultCalcTemplateFile() const;

    // Drop-down menus of the bar buttons and the sub-menus of the menus.
    QMenu* dxBarPopupMenuUnit = nullptr;
    QMenu* dxBarPopupMenuSigni = nullptr;
    QMenu* dxBarPopupMenuAddData = nullptr;
    QMenu* dxBarPopupMenuCalcTemplate = nullptr;
    QMenu* dxBarSubItemUnits = nullptr;
    QMenu* dxBarSubItemSigins = nullptr;
    QMenu* dxBarSubItemAddData = nullptr;
    QAction* ActionNewDlg = nullptr;
    QAction* ActionCalcTempManagement = nullptr;
    QAction* ActionFlatEdit = nullptr;

    // ---- value import ----
    // What "Berechnung auswaehlen" starts with and what the user chose.
    struct TSelectCalculationChoice {
        // The source kinds with a mapping into the destination kind.
        TCalcKinds AllowedCalcKinds;
        TECalcKind DestCalcKind = CalcTypes::cNoCalcKind;
        // Given: the source of the last import and its mapping; chosen: the file.
        QString CalcFileName;
        QString CalcMappingGUID;
        // An open calculation (OpenCalc) instead of the file.
        bool WantOpenCalculations = false;
        tCalculationDescription* OpenCalc = nullptr;
        TCalcMap* CalcMapping = nullptr;
    };
    // "Werte uebernehmen" is visible exactly while a mapping of the program's
    // mapping file leads into the window's calculation kind.
    void RefreshCalcMappings();
    QAction* ActionImportValues() const;

protected:
    // Shows "Berechnung auswaehlen" with the choice's presets; false when
    // cancelled. Without a dialog nothing is chosen.
    virtual bool ExecuteSelectCalculation(TSelectCalculationChoice& Choice);
    // Shows the task dialog of the field schemes; the base runs it modally
    // through ExecuteDialog and gives 100 or 101 for its two buttons, else
    // mrCancel.
    virtual int ExecuteTaskDialogAD(QMessageBox& Dialog);

private:
    // The actions, menus and drop-down buttons of the schemes; made with the frame.
    void InitSchemeActions();
    void InitSchemeMenus();
    void InitSchemeButtons();
    // The tool button of Action on the bar, none when it is not on it.
    QToolButton* BarButton(const QString& BarCaption, QAction* Action) const;
    // The document module's registered class.
    const TClassInfo* DocumentClass() const;
    void PrepareTemplateChooser(TFormSelectCalcTemp& Chooser);
    // The templates of the module's extension in one scope, "Name:public".
    void GetCalcTemplateList(TStringList& Strings, TEPrivateMarker Marker, TETempScope Scope,
                             const QString& Ext);

    // ---- shell commands: options, language, help menu, debug, file panel,
    // web data, undo ----
public:
    virtual void OpenOptionsDialog();
    // A module prepares the options dialog here or refuses it (false).
    virtual bool DoBeforeShowOptionsDialog(TFormMainOptions* Dialog);
    // The re-translation pass without a language change.
    void RefreshCalculation();
    virtual void DoAfterLanguageChanged();
    // The current language's flag on the language command.
    void ExtractActiveLanguageFlag();
    virtual QString GetSupportMailAddress() const;
    // Ends the debug mode: the no-link messages hidden again.
    void FreeSCMDebugWindow();
    // Opens the file panel over the window below the bars.
    void ShowFileWindow();
    void ReposFileWindow();
    virtual void InitFileWindow(TFormFileWindow* /*Panel*/) {}
    // Runs the command chosen in the file panel.
    void FileWindowProcess(TFileWindowAction* Sender);
    void FileWindowDestroy(QObject* Sender);
    TFormFileWindow* FileWindow() const;
    // Applies calculation data of the hosting page: 1 the module data, 2
    // nothing here, any other both.
    virtual void CheckJSROData(int32_t Kind);
    // Translator steps around a re-translation.
    void IvTranslator1BeforeTranslate();
    void IvTranslator1AfterTranslate();
    // Runs a module's undo; "Rueckgaengig" stays enabled while more can be undone.
    void UndoLastChange();
    bool fInitializingPDF = false;

protected:
    // Shows the options dialog modally; its result.
    virtual int ExecuteOptionsDialog(TFormMainOptions& Dialog);
    // The shell commands, made with the frame's actions.
    void InitShellActions();
    // Translates the window's own texts from their untranslated originals.
    virtual void TranslateWindowTexts();
    QPointer<TFormFileWindow> FFileWindow;
};

namespace FFluvon {

// Registers the form with the first module window up its owner chain.
void RegisterFormForUnits(QWidget* AForm);

// A new module window of the kind's registered window class, owned by
// AOwner; none when the kind has no registered class or it is no module window.
TFormFluvonMain* CreateModuleWindow(TECalcKind Kind, QWidget* AOwner);

// The modal item information window; it belongs to the help authoring tools,
// which install it. Without one ShowControlInfos shows the least window of
// the item's name and captions.
using TShowItemInfoHook = std::function<void(TCalcItem* Item, QWidget* Control)>;
void SetShowItemInfoHook(TShowItemInfoHook Hook);

// The language command of the languages module: lets the user choose and
// reports whether the language changed. Without one the command does nothing.
using TLanguageCommandHook = std::function<bool(QWidget* Window)>;
void SetLanguageCommandHook(TLanguageCommandHook Hook);

} // namespace FFluvon
