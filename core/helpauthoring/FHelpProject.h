// The help project editor: the in-program authoring window of the compiled
// help of one module window. It lists the dialog elements, the calculation
// messages and the free help entries with their topic files in three trees
// over one node record, edits the table of contents, shows the progress of
// its long operations and keeps an edit log of everything it changes.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/forms/FMinMax.h"
#include "base/help/UHelpProject.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidgetItem;
class QMenu;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class TDataModuleMessages;
class TFormCustomProgress;
class TFormFindDialog;
class TFormFileCompare;
class TFormHelpFileInfos;
class THelpContextIDs;
class THelpFile;
class TControlForList;
class THelpTopic;
class TStringList;
class TYRKdxBarManager;

// Kind of a tree node: dialog element, calculation message, free help entry,
// entry without id, heading without help of its own.
enum TEHlpTreeDataKind : uint8_t { htdkCtrl, htdkMsg, htdkFree, htdkNoId, htdkNoHelp };
// What RefreshTrees refreshes.
enum TEDataCol : uint8_t { dcTOC };

// The record every node of the editor's trees carries.
struct TCtrlData {
    TCtrlData();
    ~TCtrlData();
    TCtrlData(TCtrlData&&) noexcept;
    TCtrlData& operator=(TCtrlData&&) noexcept;

    TEHlpTreeDataKind DataKind = htdkCtrl;
    // Control list key, message identifier or free help identifier; the
    // text of a bookmark.
    QString Ident;
    QString Caption;
    QPointer<QWidget> WinControl;
    // Component of a free help entry.
    QString ComponentName;
    // The switch state this node stands for; -1 for the control itself.
    int32_t SwitchIndex = -1;
    // The switch under whose state the node was split, with its state.
    QString DepSwitch;
    int32_t DepSwitchIndex = -1;
    QString FileTitle;
    // The explicitly assigned topic file; empty when none.
    QString FileName;
    bool FileExists = false;
    QString SubDir;
    bool IsTopic = false;
    QColor BgColorControl = Qt::white;
    QColor BgColorFile = Qt::white;
    int32_t ImageIndex = -1;
    // The file assignment changed since the tree was filled.
    bool Changed = false;
    // Last write of the topic file; invalid when it could not be read.
    QDateTime FileChanged;
    // Owned by the node.
    std::unique_ptr<THelpTopic> HelpTopic;
    int32_t HelpContext = 0;
};

// The nodes of one tree of the editor, each with its record. The columns
// are the tree's headers, by logical column.
class THelpTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    THelpTreeModel(const QStringList& AHeaders, QObject* AOwner = nullptr);
    ~THelpTreeModel() override;

    // The new node as the last child of AParent (an invalid index: a root).
    QModelIndex AddNode(const QModelIndex& AParent, TCtrlData AData);
    void Clear();
    // The record of the node; null for an invalid index.
    TCtrlData* Data(const QModelIndex& AIndex) const;
    // Every node in display order (parents before their children).
    QModelIndexList AllNodes() const;
    // Every node of the subtree in display order, the node first.
    QModelIndexList SubtreeNodes(const QModelIndex& ANode) const;
    // Deletes the node with its children.
    void DeleteNode(const QModelIndex& ANode);
    // Moves the node to another row among its siblings.
    void MoveNode(const QModelIndex& ANode, int ARow);
    // Tells the views that the records of the node changed.
    void NodeChanged(const QModelIndex& ANode);

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;

private:
    struct TNode;
    TNode* NodeOf(const QModelIndex& AIndex) const;
    void Collect(const QModelIndex& AParent, QModelIndexList& AList) const;

    QStringList FHeaders;
    std::unique_ptr<TNode> FRoot;
};

class TFormHelpProject : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormHelpProject(QWidget* AOwner = nullptr);
    ~TFormHelpProject() override;

    // ---- What the opener calls, in this order ----

    void SetHelpProject(THelpProject* Value);
    THelpProject* HelpProject() const { return FHlpProj.data(); }
    const QString& HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(const QString& Value) { FHelpFileName = Value; }
    void SetRootControl(QWidget* Value);
    QWidget* RootControl() const { return FRootControl.data(); }
    void SetCalcKind(TECalcKind Value);
    TECalcKind CalcKind() const { return FCalcKind; }
    // Focuses the node of the control's help-relevant control.
    void SetActControl(QWidget* AControl);
    // The control last handed to SetActControl.
    QWidget* ActiveControl() const { return FActiveControl.data(); }

    // ---- Accessors ----

    // The tree of the active page; null on the table-of-contents page.
    QTreeView* GetActTree() const;
    THelpTreeModel* ModelOf(const QTreeView* ATree) const;
    // The dialog element of the focused node of VSTreeCtrls.
    QWidget* GetActControl() const;
    QModelIndex GetFirstSelectedOrFocused(const QTreeView* ATree) const;
    bool JustOneSelectedOrFocused(const QTreeView* ATree) const;
    bool GetCanEditTree() const;
    TStringList* GetBookmarks(const QString& ATreeName) const;
    TFormHelpFileInfos* GetFormHelpFileInfos();

    // ---- Progress, nested: the outermost call shows and closes it ----

    void ProgressBegin(const QString& AText, int32_t ASteps);
    void ProgressStep(const QString& AText = QString());
    void ProgressEnd();
    int32_t ProgressCounter() const { return FProgressCounter; }
    int32_t ProgressStepCount() const { return FProgressStepCount; }
    int32_t ProgressStepIndex() const { return FProgressStepIndex; }
    // The shared progress window of the program, else one of the editor.
    TFormCustomProgress* ProgressWindow();

    // ---- Edit log ----

    void BeginSection(const QString& AName);
    void EndSection(const QString& AName);
    // Folds a repeat of the last or the line before into its counter.
    void LogAction(const QString& AText);
    const QStringList& LogLines() const { return FLogFile; }
    // "_HelpEditLog_<project>.txt" in the session backup folder.
    QString GetLogFileName() const;
    // Appends the log of this editor to its file (made with one blank when
    // missing), so that every editor of the same project keeps its record;
    // the log starts anew. Done when the editor saves: an editor that saved
    // nothing leaves no record.
    void WriteLog();

    // ---- Saving and the window's commands ----

    // Writes what differs from the files (a file that holds it already is
    // left untouched), then the log.
    void SaveAll();
    // Whether the project, its table of contents, bookmarks, file list or
    // context tables differ from what the editor was opened on or last
    // saved; what the editor brings in step by itself while it opens does
    // not count.
    bool HasChanges() const;
    // Takes the project and the tables back to what was opened or last
    // saved, the table of contents read again.
    void RevertChanges();
    void ActionFileSaveExecute();
    void ActionShowModuleFormExecute();
    void MIHelpOptionsClick();
    void RefreshHelpProjectControls();
    void FillControlTree();
    void FillMessageTree();
    void FillFreeHelpTree();
    void InitHelpContextIDs();
    // Recomputes the TOC flag of every node of the three trees with a file.
    void RefreshTrees(TEDataCol ADataCol);

    // ---- The dialog-element, message and free-help trees ----

    // Copies the target dialog element under every state of the switch so
    // that each state can have a page of its own; refused (with a message
    // when AShowMessages) for a split copy, a switch state, or a target that
    // holds the switch. Whether the copies were made.
    bool DoSplit(const QModelIndex& ASwitchNode, const QModelIndex& ATarget, QTreeView* ATree,
                 bool AShowMessages);
    // "Aufteilen" with the switch already chosen: every selected (or the
    // focused) node of the dialog elements.
    void SplitSelected(QObject* ASwitch);
    // Deletes a split copy under every state of its switch, or an entry of
    // the free help; other nodes stay.
    void DeleteCtrlNode(QTreeView* ATree, const QModelIndex& ANode);
    // The first node below ANode (any depth for ADepth 0) with exactly that
    // identifier; invalid when there is none.
    QModelIndex NodeOfIdent(const QString& AIdent, const QTreeView* ATree, int32_t ADepth,
                            const QModelIndex& ANode) const;
    QModelIndex AddFreeHelpNode(const QModelIndex& AParent, QObject* AComponent,
                                const QString& ACaption, int32_t AHelpID, int32_t AImageIndex);
    // A node for the window under the free help root, and its actions,
    // charts and bar items below it.
    void ImportForm(QWidget* AForm);
    // The free help nodes back into the project's list, in display order.
    void OhiToFile();
    QModelIndex TreeOtherRoot() const { return FTreeOtherRoot; }
    void ActionCtrlNewEntryExecute();
    void ActionCtrlEditEntryExecute();
    void MoveFreeHelpEntry(bool AUp);
    // The colours of a node: of its file column by its assigned or
    // automatic page, of its first column by its split.
    void RefreshColor(TCtrlData& AData) const;

    // ---- The structure commands of the trees (bars "Ctrl2" and "Ctrl3") ----

    // "Aufteilen": the author chooses the switch, then the selected dialog
    // elements are split by its states.
    void ActionCtrlSplitExecute();
    // "Dialogelement löschen": after a confirmation in the dialog-element and
    // message trees, every selected (or the focused) node that can go.
    void ActionCtrlDelExecute();
    // "Form importieren": the author chooses an open window; it is imported.
    void ActionImportFormExecute();
    // Whether each command can run on the tree with its present selection
    // ("selected" is every selected node and the focused one).
    bool CanSplitNodes(const QTreeView* ATree) const;
    bool CanDeleteNodes(const QTreeView* ATree) const;
    bool CanEditEntry(const QTreeView* ATree) const;
    bool CanMoveEntry(const QTreeView* ATree, bool AUp) const;
    // Enables the structure commands for the active tree.
    void RefreshStructureActions();

    QAction* ActionCtrlSplit = nullptr;
    QAction* ActionCtrlDel = nullptr;
    QAction* ActionCtrlNewEntry = nullptr;
    QAction* ActionCtrlEditEntry = nullptr;
    QAction* ActionCtrlEntryUp = nullptr;
    QAction* ActionCtrlEntryDown = nullptr;
    QAction* ActionImportForm = nullptr;
    // The node pictures offered by "Neuer Eintrag" and "Eintrag bearbeiten";
    // none: the entry keeps its picture.
    const class TImageList* ImageListControls = nullptr;

private:
    void CreateStructureActions();
    // Every selected node and the focused one, in display order.
    QModelIndexList SelectedAndFocused(const QTreeView* ATree) const;

public:

    // ---- Table of contents ("Topics") ----

    // The topic of the selected entry; null without one.
    THelpTopic* GetActTopic() const;
    void BuildTopicList();
    void ClearTopicList();
    void AddTOCNode(QTreeWidgetItem* ANode);
    void DelTOCNode(QTreeWidgetItem* ANode);
    void ChangeTOCNode(QTreeWidgetItem* ANode);
    // Bare file names and relative paths of the entries, each line with its
    // entry as object (a QTreeWidgetItem* kept as a pointer value).
    TStringList* TopicListFN() const { return FTopicListFN.get(); }
    TStringList* TopicListRelFN() const { return FTopicListRelFN.get(); }
    void RefreshTOCStr();
    const QString& TOCStr() const { return FTOCStr; }
    // Whether the page is an entry's page: its full path (a relative one
    // taken below the help source folder) equals a listed one, letter case
    // ignored as on the help's own platform.
    bool FileIsInTOC(const QString& AFileName) const;
    static QTreeWidgetItem* TOCItemOfLine(const TStringList& AList, int32_t Index);

    void RefreshTOCActions();
    void DoBeforeChange();
    void DoAfterChange();
    void RefreshEditColors();
    void RefreshListBoxCWControls();
    void FocusEditTPCaption();
    bool HTMLChanged() const { return FHTMLChanged; }
    // Writes the source editor's text to the entry's page in UTF-8.
    void SaveHTMLSource();

    void TOCMoveUp();
    void TOCMoveDown();
    void TOCMoveLeft();
    void TOCMoveRight();
    void TOCNew();
    void TOCNewChild();
    void TOCDelete();
    void TOCExpandAll();
    void TOCCollapseAll();
    void TOCFindMissing();
    void ActionResetProjectExecute();
    void ActionCtrlRecreateTOCExecute();
    // Where a dropped entry goes: 0 behind the target, 1 before it, 2 as its
    // last child. Nothing moves into its own subtree.
    void MoveTOCNode(QTreeWidgetItem* ANode, QTreeWidgetItem* ATarget, int32_t AMode);
    // A drop of the selected entry onto the target, asking where it goes;
    // AUpperHalf presets "before".
    void DropTOCNode(QTreeWidgetItem* ATarget, bool AUpperHalf);

    void ButtonSearchFileClick();
    void ButtonNoFileClick();
    void ButtonNewFileClick();
    void ButtonEditFileClick();
    void ButtonStartPageClick();
    void ButtonStartPageNoFileClick();

    // One entry of "Im TOC suchen": its text and its table-of-contents entry;
    // a new group begins with each selected node.
    struct TTOCJump {
        QString Text;
        QTreeWidgetItem* Item = nullptr;
        bool NewGroup = false;
    };
    QList<TTOCJump> CtrlInTOCEntries() const;
    void RefreshCtrlInTOCMenu();
    void CtrlInTOCClick(QTreeWidgetItem* AItem);

    // ---- Topic files, languages and edit states ----
    // A node's file is its explicit one (FileName and SubDir) or, without
    // one, the page the help-info provider derives from its control or
    // identifier. Language ids: -1 the program's, 0 German, 1 English.

    // Which name of a node's file: the name, the folder (full path with a
    // trailing separator, or relative), the name with its folder (full path,
    // or relative to the source folder with "\\").
    enum TEFileNameKind : uint8_t { fnkFileName, fnkFullPath, fnkRelPath, fnkFNFullPath, fnkFNRelPath };
    // Empty for a heading.
    QString GetTopicFNOfData(const TCtrlData& AData, TEFileNameKind AKind) const;
    QString SubDirOfData(const TCtrlData& AData) const { return AData.SubDir; }
    // The key of the file in the help file list.
    QString FNRelPathOfData(const TCtrlData& AData) const;
    // The explicit file in the language's source folder; empty without one.
    QString FNPathFromData(const TCtrlData& AData, int32_t ALanguage) const;
    // The node's file in the German resp. English source folder.
    QString GetFileNameDE(const TCtrlData& AData) const;
    QString GetFileNameEN(const TCtrlData& AData) const;
    // Assigns the page (a full path) to the node; empty clears the file.
    void FNPathToData(const QString& AFullPath, TCtrlData& AData) const;
    // The chosen page; "<Cancel>" when cancelled, empty for "no file".
    QString SelectFile(const QModelIndex& ANode);
    // Creates a page for the node in the language; the node takes it only
    // for the program's language. False when cancelled or not made.
    bool NewFile(const QModelIndex& ANode, int32_t ALanguage);
    void DelFile(const QModelIndex& ANode);
    // Opens the node's page in the HTML editor, creating one first when
    // missing. False when nothing was opened.
    bool EditFile(const QModelIndex& ANode, int32_t ALanguage);
    // The help ids follow the node's new file, an untouched generated page
    // that lost its last use goes, and the node is drawn anew.
    void DoAfterEdit(QTreeView* ATree, const QModelIndex& ANode, int32_t ALanguage);
    bool HasFileNote(const TCtrlData& AData) const;
    bool HasControlNote(const TCtrlData& AData) const;
    // The edit state of the node's explicit file; -1 without one.
    int32_t FileStateOfData(const TCtrlData& AData) const;
    // Invokable: the trees run it by name on every change of selection.
    Q_INVOKABLE void RefreshFileInfos();
    void ApplyFileInfos();
    // The digit keys of a tree: that state for the selected files.
    void SetSelectedFileState(int32_t AState);
    // Ctrl+A: adds every node whose file has the focused node's state.
    void MarkSameFileState();
    void ResetStates(int32_t AFrom, int32_t ATo);
    // "D -> E" (true) and "E -> D".
    void CopySelectedCrossLang(bool AGermanToEnglish);
    void CopySelectedToFolder(int32_t ALanguage, const QString& AFolder);
    const QString& OldFileName() const { return FOldFileName; }
    const QString& CopiedFileName() const { return FCopiedFileName; }
    // The selected nodes in selection order, else the focused one.
    QModelIndexList SelectedOrFocused(const QTreeView* ATree) const;

    void ActionCtrlBrowseExecute();
    void ActionCtrlNewExecute();
    // "Bearbeiten..." of the selected nodes (ALanguage -1), or of the
    // selected or focused ones in German (0) or English (1).
    void ActionCtrlEditExecute(int32_t ALanguage = -1);
    // The selected or focused nodes, or only AClicked when given (a cell
    // button).
    void ActionCtrlDelFileExecute(const QModelIndex& AClicked = QModelIndex());
    void ActionCtrlCopyFileNameExecute();
    void ActionCtrlPasteFileNameExecute();
    void ActionCtrlAddInfosExecute(bool AOn);
    void ActionCopyFilesExecute();
    void ActionFileCompareExecute();
    void CompareRefresh(TFormFileCompare& AForm);
    void CleanFileList();

    QAction* ActionCtrlBrowse = nullptr;
    QAction* ActionCtrlNew = nullptr;
    QAction* ActionCtrlEdit = nullptr;
    QAction* ActionCtrlEditDE = nullptr;
    QAction* ActionCtrlEditEN = nullptr;
    QAction* ActionCtrlDelFile = nullptr;
    QAction* ActionCtrlCopyFileName = nullptr;
    QAction* ActionCtrlPasteFileName = nullptr;
    QAction* ActionCtrlAddInfos = nullptr;
    QAction* ActionCtrlMarkSameState = nullptr;
    QAction* ActionCtrlCopyDE_EN = nullptr;
    QAction* ActionCtrlCopyEN_DE = nullptr;
    QAction* ActionCtrlCopyFiles = nullptr;
    QAction* ActionFileCompare = nullptr;
    QAction* ActionCleanFileList = nullptr;

protected:
    // Opens the page in the HTML editor of the help options.
    virtual bool DoEditHTML(const QString& AFileName);
    // Asks for the folder the files are copied to; false when cancelled.
    virtual bool ExecuteFolderDialog(QString& AFolder);

private:
    void CreateTopicFileActions();
    QString AutoTopicFN(const TCtrlData& AData, TEFileNameKind AKind) const;
    // The state and note entries of a node, null when there is none.
    THelpFile* HelpFileOfData(const TCtrlData& AData) const;
    TControlForList* ControlEntryOfData(const TCtrlData& AData) const;
    void EditNodes(QTreeView* ATree, const QModelIndexList& ANodes, int32_t ALanguage);
    void StoreCompareStates(QTreeView* ATree, const TFormFileCompare& AForm);
    void FillCompare(QTreeView* ATree, TFormFileCompare& AForm);

public:
    // ---- View settings ----

    void LoadColumns();
    void SaveColumns() const;
    // The key of the active page's tool bar layout below "Toolbars".
    QString ToolBarKey() const;
    void LoadToolBars();
    void SaveToolBars();

    // ---- Compiling, checks, export and import ----

    // "Checksummen erstellen...": the checksum of every page (".htm",
    // ".html") below the source folder of the active language, stored under
    // "HelpSource" by its path relative to the source folder with "\\".
    void CreateCheckSums();
    // Whether the page differs from its stored checksum; a page without one
    // counts as unchanged.
    static bool PageChangedSinceCheckSums(const QString& AFileName);
    // "Projekt kompilieren": the module's help compiled from a temporary
    // copy of the language's source folder, so that marking and the copies
    // of pages listed twice never touch the author's pages.
    void ActionCompileExecute();
    // The project file of the compiled language: with the current
    // language's project (ASource) copied over it keeping its own windows
    // and options when the two differ, "Compiled File" set to the help file
    // when one is named; backed up before it is written.
    static void PrepareLanguageProject(const QString& ASource, const QString& ATarget,
                                       const QString& AHelpFileName);
    // "HelpCompiler starten": saves, then starts "HelpCompiler" of the
    // program's folder detached and without arguments.
    void ActionCallHelpCompilerExecute();
    void CheckIDs();
    // "Fehler suchen ...": the link-error report, always shown, then the
    // dialog-element and message trees refilled.
    void ActionCheckForErrorsExecute();
    // "Export in Controls.txt" (or "TOC.txt" on the contents page); the
    // text written and put on the clipboard.
    QString ActionExportExecute();
    void ActionExportUsedFilesExecute();
    // Copies the project's and the contents' files of languages 0 and 1
    // below AFolder; a file whose target exists stays.
    void ExportUsedFiles(const QString& AFolder);
    // "Import": translated contents titles from the clipboard.
    void ActionImportExecute();
    // Lines "German<tab>English"; false when the choice among several
    // translations was cancelled.
    bool ImportTranslations(const QString& AText);
    // The language the compile works on: the active one of the program, the
    // current help language (-1) when there is none of the help's two.
    static int32_t CompileLanguage();
    // The help compiler: the setting "HelpCompiler" of "Help", "chmcmd"
    // (found on the PATH) by default.
    static QString HelpCompilerSetting();

    // Creates the commands and the checksum button (once, by the window).
    void CreateCompileActions();
    // The folder of "HelpCompiler": the program's folder.
    virtual QString ProgramFolder() const;
    // The folder the lists "Controls.txt" and "TOC.txt" go to: the folder of
    // the help files beside the program (HelpFunc::HelpFilesFolder).
    virtual QString ListFolder() const;
    // Shows the compiled help in the program's own viewer.
    virtual void OpenCompiledHelp(const QString& AFileName);
    // The folder "Verwendete Dateien kopieren" copies to; empty: cancelled.
    virtual QString ChooseExportFolder();
    // Runs the link-error report.
    virtual void RunLinkErrors(const QString& AModuleName, THelpContextIDs* AIDs);

    QAction* ActionCompile = nullptr;
    QAction* ActionCallHelpCompiler = nullptr;
    QAction* ActionCheckIDs = nullptr;
    QAction* ActionCheckForErrors = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionExportUsedFiles = nullptr;
    QAction* ActionImport = nullptr;
    QPushButton* ButtonCreateCheckSums = nullptr;

    // A state search of the trees waits for the next key (shared by all editors).
    static bool StateSearchPending;

    QMainWindow* MainWindow = nullptr;
    TYRKdxBarManager* BarManager = nullptr;
    QMenuBar* BarMainMenu = nullptr;
    QToolBar* BarMain = nullptr;
    QToolBar* BarCtrl = nullptr;
    QToolBar* BarCtrl2 = nullptr;
    QToolBar* BarCtrl3 = nullptr;
    QToolBar* BarTOC = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuWindow = nullptr;
    QMenu* MenuExtras = nullptr;
    QAction* ActionFileSave = nullptr;
    QAction* ActionShowModuleForm = nullptr;
    QAction* MIHelpOptions = nullptr;
    QTabWidget* cxPageControlCat = nullptr;
    QTreeView* VSTreeCtrls = nullptr;
    QTreeView* VSTreeMsg = nullptr;
    QTreeView* VSTreeOther = nullptr;
    QTreeWidget* TreeViewTOC = nullptr;
    QTabWidget* PageControlMain = nullptr;
    QWidget* TabSheetProperties = nullptr;
    QLineEdit* EditTPCaption = nullptr;
    QLineEdit* EditTPFileName = nullptr;
    QPushButton* ButtonSearchFile = nullptr;
    QPushButton* ButtonNoFile = nullptr;
    QPushButton* ButtonNewFile = nullptr;
    QPushButton* ButtonEditFile = nullptr;
    QCheckBox* CheckBoxInclude = nullptr;
    QListWidget* ListBoxCWControls = nullptr;
    QPushButton* ButtonAddCWControl = nullptr;
    QPushButton* ButtonDelCWControl = nullptr;
    QTextBrowser* WebBrowser = nullptr;
    QPlainTextEdit* HTMLSource = nullptr;
    QAction* ActionHTMLSave = nullptr;
    QLineEdit* EditFQPStart = nullptr;
    QPushButton* ButtonStartPage = nullptr;
    QPushButton* ButtonStartPageNoFile = nullptr;
    QCheckBox* CheckBoxMarkChanged = nullptr;
    QPlainTextEdit* MemoMessages = nullptr;
    QComboBox* ComboBoxLanguage = nullptr;
    QAction* ActionTOCUp = nullptr;
    QAction* ActionTOCDown = nullptr;
    QAction* ActionTOCLeft = nullptr;
    QAction* ActionTOCRight = nullptr;
    QAction* ActionTOCNew = nullptr;
    QAction* ActionTOCNewChild = nullptr;
    QAction* ActionTOCDelete = nullptr;
    QAction* ActionTOCExpandAll = nullptr;
    QAction* ActionTOCCollapseAll = nullptr;
    QAction* ActionTOCFindMissing = nullptr;
    QAction* ActionResetProject = nullptr;
    QAction* ActionCtrlRecreateTOC = nullptr;
    QAction* ActionCtrlInTOC = nullptr;
    QMenu* MenuCtrlInTOC = nullptr;
    QProgressBar* ProgressBarState = nullptr;
    QStatusBar* StatusBarMain = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel3 = nullptr;

    // ---- Display, input and navigation of the three trees ----

    // The logical columns the trees are handled by; a tree may lack some.
    enum TETreeColumn : int8_t {
        tcCaption, tcTitle, tcFileName, tcFolder, tcTOC, tcExt, tcKind, tcContext,
        tcCtrlName, tcState, tcCtrlState, tcSwitches, tcParam
    };
    // The tree's column of a logical column, -1 when the tree lacks it; the
    // first logical column shown in a tree's column, 0 when none.
    int PhysColumn(const QTreeView* ATree, int ALogical) const;
    int LogicalColumn(const QTreeView* ATree, int APhysical) const;

    // What a cell shows. ARowNumber counts the shown rows from the top of
    // the tree; every second one is darkened.
    QString CellText(const QTreeView* ATree, const QModelIndex& AIndex) const;
    QColor CellColor(const QTreeView* ATree, const QModelIndex& AIndex, int ARowNumber) const;
    QColor CellTextColor(const QTreeView* ATree, const QModelIndex& AIndex) const;
    bool CellBold(const QTreeView* ATree, const QModelIndex& AIndex) const;
    QString CellHint(const QTreeView* ATree, const QModelIndex& AIndex) const;
    // Whether the state cell shows the note picture.
    bool CellHasNote(const QTreeView* ATree, const QModelIndex& AIndex) const;
    // The edit states of a node's topic file and of its control, 0 without one.
    int FileStateOfNode(const TCtrlData& AData) const;
    int ControlStateOfNode(const TCtrlData& AData) const;
    // The cell button of the file-name cell at AX: 1 edit, 2 new, 3 choose,
    // 4 remove (counted from the right); 0 elsewhere and for headings.
    enum TECellButton : uint8_t { cbNone, cbEdit, cbNew, cbChoose, cbRemove };
    TECellButton CellButtonAt(const QTreeView* ATree, const QModelIndex& AIndex, int AX) const;

    // The tree's mouse: a click at APos of the viewport, a double click.
    void TreeClick(QTreeView* ATree, const QModelIndex& AIndex, const QPoint& APos);
    void TreeDblClick(QTreeView* ATree, const QModelIndex& AIndex);
    // The tree's keys; whether the key was taken.
    bool TreeKeyDown(QTreeView* ATree, QKeyEvent* AEvent);
    // Runs the window's command of that name (an action, else a method
    // without arguments); whether there was one.
    virtual bool RunTreeCommand(const QString& AName);
    void ShowFileInfoWindow();

    void ToggleBookmark(const QString& ATreeName, int ASlot);
    void JumpToBookmark(const QString& ATreeName, int ASlot);
    // The node of a bookmark slot; invalid when none (or it went).
    QModelIndex BookmarkNode(const QTreeView* ATree, int ASlot) const;
    // The slot that holds the node, -1 when none.
    int BookmarkSlotOf(const QTreeView* ATree, const QModelIndex& ANode) const;
    // Links every bookmark to the node of its identifier, after a fill.
    void RelinkBookmarks(QTreeView* ATree);
    QTreeView* TreeByName(const QString& ATreeName) const;

    void NextStateControl(bool AForward);
    void NextParamControl(bool AForward);
    void SelectParent();
    // The nodes of the dialog elements with the same control (0), the same
    // calculation item (1) or the same file (2) as the focused node of the
    // active tree, each with the path of its captions.
    struct TTreeOccurrence {
        QString Text;
        QPersistentModelIndex Node;
        bool Checked = false;
    };
    QList<TTreeOccurrence> TreeOccurrences(int AKind) const;
    void FillTreeContextMenu(QMenu* AMenu);
    // The search window's search over the active tree; whether it found.
    bool SearchTree();

    // Which tree actions are enabled for the tree's selection.
    struct TTreeActionStates {
        bool Del = false, DelFile = false, Browse = false, New = false, Edit = false;
        bool CopyFileName = false, PasteFileName = false, Split = false;
        bool NewEntry = false, ImportForm = false, EditEntry = false;
        bool EntryUp = false, EntryDown = false;
    };
    TTreeActionStates TreeActionStates(const QTreeView* ATree) const;
    void RefreshTreeActions(QTreeView* ATree);
    bool ShowGrid() const;
    bool ShowTitles() const;

    QAction* ActionShowGrid = nullptr;
    QAction* ActionExpandAll = nullptr;
    QAction* ActionCollapseAll = nullptr;
    QAction* ActionRefreshTree = nullptr;
    QAction* ActionShowTitle = nullptr;
    QAction* ActionSearch = nullptr;
    QAction* ActionSearchNext = nullptr;
    QAction* ActionParamNext = nullptr;
    QAction* ActionParamPrev = nullptr;

private:
    void InitTreeViews();
    void TreeSelectionChanged(QTreeView* ATree);
    void TreeFolderClick(QTreeView* ATree, const QModelIndex& ANode);
    void TreeTOCClick(QTreeView* ATree, const QModelIndex& ANode);
    // The bookkeeping after the folder or the TOC flag of a node changed.
    void TreeFileBookkeeping(QTreeView* ATree, const QModelIndex& ANode);
    void FocusOnly(QTreeView* ATree, const QModelIndex& ANode);
    // The nodes of a tree's bookmark slots.
    mutable QMap<const QTreeView*, QList<QPersistentModelIndex>> FBookmarkNodes;

public:
protected:
    // Which writer SaveAll runs; each may fail on its own.
    enum TESaveStep : uint8_t { svTOC, svProject, svDesignIDs, svActiveIDs, svFreeHelpIDs };
    virtual void DoSaveStep(TESaveStep AStep);
    // Shows a dialog modally; its result.
    virtual int ExecModal(QDialog& ADialog);
    virtual void DoFillControlTree();
    virtual void DoFillMessageTree();
    virtual void DoFillFreeHelpTree();
    // The program's message table, which the message tree lists.
    virtual const TDataModuleMessages* MessageTable() const;

    // Closing: nothing changed closes; changes are saved, dropped or kept
    // open as the question is answered.
    void reject() override;
    // "Das Hilfe-Projekt ... wurde geaendert": mrYes, mrNo or mrCancel.
    virtual int AskToSaveChanges();
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    friend class TTOCTreeWidget;
    void CreateBars();
    void CreatePages();
    void CreateTOCPages(QWidget* AProperties, QWidget* AContent, QWidget* ASource,
                        QWidget* AProject);
    void CreateTOCActions();
    void TOCEditsChanged();
    void TOCStructureChanged();
    void LoadTOCTree();
    QTreeWidgetItem* AddTOCEntry(QTreeWidgetItem* AParent);
    // The page the preview shows for the selected entry.
    void NavigateBrowser();
    void TOCKeyPress(QKeyEvent* AEvent, bool& AHandled);
    QModelIndex AddCtrlSubtree(const QModelIndex& AParent, QObject* AControl,
                               int32_t ASwitchIndex);
    // The file bookkeeping shared by all nodes with an identifier.
    void FillIdentFile(TCtrlData& AData) const;
    void FillTopic(TCtrlData& AData, const QString& ARelFile) const;
    QModelIndex BaseNodeOf(const QObject* AControl) const;
    void CopyCtrlNode(const QModelIndex& ASource, const QModelIndex& AParent,
                      const QString& ADepSwitch, int32_t ADepSwitchIndex);
    QTreeView* CreateTree(QWidget* APage, const QString& AName, const QStringList& AHeaders);
    void HelpProjectChange(QObject* Sender);
    void PageChanged(int Index);
    QList<QTreeView*> Trees() const;

    QString FCopiedFileName;
    QPointer<QWidget> FLastFocusedControl;
    bool FLoading = false;
    QPointer<THelpProject> FHlpProj;
    TECalcKind FCalcKind = static_cast<TECalcKind>(255);
    QPointer<QWidget> FRootControl;
    QPointer<QWidget> FActiveControl;
    bool FHTMLChanged = false;
    bool FTopicLoading = false;
    int32_t FCellRight = 0;
    int32_t FButtonWidth = 0;
    QString FOldFileName;
    QString FTOCStr;
    // The full paths of FTOCStr, each compared as FileIsInTOC compares.
    QSet<QString> FTOCPaths;
    QTreeWidgetItem* FTOCSelected = nullptr;
    TFormHelpFileInfos* FFormHelpFileInfos = nullptr;
    std::unique_ptr<TStringList> FTopicListFN;
    std::unique_ptr<TStringList> FTopicListRelFN;
    int32_t FProgressCounter = 0;
    int32_t FProgressStepCount = 0;
    int32_t FProgressStepIndex = 0;
    QPoint LastClickPoint;
    bool LockCtrlTreeRefresh = false;
    QString FHelpFileName;
    int32_t FLogLevel = 0;
    QStringList FLogFile;
    // The project whose log this is, kept should the project go first.
    QString FLogProjectName;
    // Whether this editor saved: only then its log is kept.
    bool FSaved = false;
    // What the editor was opened on or last saved: the files as the save
    // would write them, and the context tables' lines.
    QByteArray FSavedForm;
    QStringList FSavedDesignIDs, FSavedActiveIDs, FSavedFreeHelpIDs;
    QByteArray SavedForm() const;
    void TakeSavedForm();
    TFormFindDialog* FFormFindDialog = nullptr;
    QPersistentModelIndex FTreeOtherRoot;
    QPointer<TFormCustomProgress> FOwnProgress;
    int FShownPage = -1;
};

// Opens a log section of the editor, named after the editor's method, and
// closes it when the scope ends.
class THelpEditorSection {
public:
    THelpEditorSection(TFormHelpProject& AForm, const char* AMethod)
        : fForm(AForm), fName(QStringLiteral("TFormHelpProject.") + QLatin1String(AMethod)) {
        fForm.BeginSection(fName);
    }
    ~THelpEditorSection() { fForm.EndSection(fName); }
    THelpEditorSection(const THelpEditorSection&) = delete;
    THelpEditorSection& operator=(const THelpEditorSection&) = delete;

private:
    TFormHelpProject& fForm;
    QString fName;
};
