// The HTML help project of a module (".hhp"): its options, window
// definitions, files, merged files, aliases and the map of help ids, as the
// module windows read it for their help and the help authors edit it. The
// German and English project files of a module share files, aliases, map
// and merged files; each keeps its own windows and options.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Classes.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class THelpBookmarkList;
class THelpTopic;
class THelpFileList;
class TStream;

enum TELinkErrorKind : uint8_t { lekError, lekWarning, lekHint, lekCheck };

class THelpProject : public QObject {
    Q_OBJECT

public:
    explicit THelpProject(QObject* AOwner = nullptr);
    // Saves pending changes first.
    ~THelpProject() override;

    // ---- File ----

    // Loads the project file (saving pending changes of the previous one
    // first). A file that is not there raises EFOpenError and changes
    // nothing, unless the project is read from the help file pack; an empty
    // name clears the project.
    void SetFileName(const QString& AFileName);
    const QString& FileName() const { return FFileName; }
    const QString& PathName() const { return FPathName; }
    void SetPathName(const QString& Value);
    // The file name without folder and extension; empty without a file.
    QString GetProjectName() const;
    QString ProjectName() const { return GetProjectName(); }
    bool UseRTHelpFiles() const { return FUseRTHelpFiles; }
    // Set only when the help file pack holds files; the pack is loaded for
    // true only.
    void SetUseRTHelpFiles(bool Value);

    void LoadFromFile();
    // The project file as SaveToFile writes it, with the options the
    // compiled help needs; the project stays as it is.
    QStringList FileLines() const;
    // With help authoring switched on: writes the project file (a failed
    // write keeps the old file and the project changed), the main help file
    // list and the bookmarks, then brings the other language's project file
    // in step. A file that holds what would be written is left untouched,
    // and no backup is made of it. Never raises.
    void SaveToFile();
    // Brings the other language's project file in step with this one's
    // windows and options, where they differ.
    void SyncLanguages();
    // Forgets the changes: the project, its bookmarks and the main help file
    // list read again from their files.
    void Revert();
    void ResetToDefault();

    // ---- Model ----

    QObject* RootControl() const { return FRootControl; }
    void SetRootControl(QObject* Value);
    bool Changed() const { return FChanged; }
    bool MarkChanges() const { return FMarkChanges; }
    void SetMarkChanges(bool Value) { FMarkChanges = Value; }

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    const QString& DefaultTopic() const { return FDefaultTopic; }
    void SetDefaultTopic(const QString& Value);
    const QString& DefaultWindow() const { return FDefaultWindow; }
    void SetDefaultWindow(const QString& Value);
    const QString& Language() const { return FLanguage; }
    void SetLanguage(const QString& Value);
    const QFont& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const QFont& Value);
    const QString& CompiledFile() const { return FCompiledFile; }
    void SetCompiledFile(const QString& Value);
    const QString& ErrorLogFile() const { return FErrorLogFile; }
    void SetErrorLogFile(const QString& Value);
    const QString& ContentsFile() const { return FContentsFile; }
    void SetContentsFile(const QString& Value);
    int32_t AutoTOC() const { return FAutoTOC; }
    void SetAutoTOC(int32_t Value);
    const QString& IndexFile() const { return FIndexFile; }
    void SetIndexFile(const QString& Value);
    bool AutoIndex() const { return FAutoIndex; }
    void SetAutoIndex(bool Value);
    const QString& FullTextSearchStopListFile() const { return FFullTextSearchStopListFile; }
    void SetFullTextSearchStopListFile(const QString& Value);
    bool DisplayCompileNotes() const { return FDisplayCompileNotes; }
    void SetDisplayCompileNotes(bool Value);
    bool DisplayCompileProgress() const { return FDisplayCompileProgress; }
    void SetDisplayCompileProgress(bool Value);
    const QString& Compatibility() const { return FCompatibility; }
    void SetCompatibility(const QString& Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool EnhancedDecompilation() const { return FEnhancedDecompilation; }
    void SetEnhancedDecompilation(bool Value);
    bool FullTextSearch() const { return FFullTextSearch; }
    void SetFullTextSearch(bool Value);
    bool BinaryIndex() const { return FBinaryIndex; }
    void SetBinaryIndex(bool Value);
    bool BinaryTOC() const { return FBinaryTOC; }
    void SetBinaryTOC(bool Value);

    // Window definitions "name=definition".
    TStringList& Windows() const { return *FWindows; }
    void SetWindows(const TStringList& Value);
    // Topic and resource files relative to the source folder (sorted).
    TStringList& Files() const { return *FFiles; }
    void SetFiles(const TStringList& Value);
    TStringList& MergeFiles() const { return *FMergeFiles; }
    void SetMergeFiles(const TStringList& Value);
    // "identifier=file" (sorted).
    TStringList& Alias() const { return *FAlias; }
    void SetAlias(const TStringList& Value);
    // "#define identifier" with the help id as the line's id (sorted).
    TStringList& Map() const { return *FMap; }
    void SetMap(const TStringList& Value);
    static int32_t MapId(const TStringList& AMap, int32_t Index);
    static TObject* IdObject(int32_t Id);
    int32_t BaseContextID() const { return FBaseContextID; }

    THelpFileList& GetHelpFileList() const;
    THelpBookmarkList& GetBookmarkList() const { return *FBookmarkList; }

    // Copies every published value of another project; raises EFQInternal
    // "Invalid call \"Assign\"" for anything else.
    void Assign(const QObject* Source);

    // ---- Notification ----

    virtual void DoChanged();
    template <class T> void AddEvent(T* Target, void (T::*Method)(QObject*)) {
        FEventList->Add(Target, Method);
    }
    template <class T> void DelEvent(T* Target, void (T::*Method)(QObject*)) {
        if (FEventList) FEventList->Delete(Target, Method);
    }
    TEventList* EventList() const { return FEventList.get(); }
    void TopicChanged(QObject* ATopic);

    // ---- Map and aliases ----
    // Topic files are relative to the current language's source folder and
    // written with "\\".

    // The entry of the help id; -1 when none.
    int32_t MapIndexOf(int32_t Id) const;
    // The entry of the identifier, or of the alias that names this file; -1
    // when none. Case is ignored.
    int32_t MapIndexOf(const QString& Ident) const;
    int32_t MapId(int32_t Index) const { return MapId(*FMap, Index); }
    // The identifier of the entry ("#define " cut off).
    QString MapIdent(int32_t Index) const;
    // A topic file (".htm", "html") is mapped through an alias named after
    // it; the identifier's entry gets the id, made when missing.
    void AddToMap(const QString& Ident, int32_t Id);
    // Without change notification.
    void SetMapId(int32_t Index, int32_t Id);
    // The entry must exist (EListError otherwise).
    void DelFromMap(int32_t Id);
    void DelFromMap(const QString& Ident);
    // One above the largest help id of the map; 0 for an empty map.
    int32_t FindFirstFreeId() const;
    int32_t AliasIndexOf(const QString& AAlias) const;
    int32_t AliasIndexOfFile(const QString& AFileName) const;
    QString GetAliasFile(int32_t Index) const;

    // ---- Entries ----

    // Documents the control (or one of its states, or its help depending on
    // another switch's state) with a topic file, by default the control's
    // own; a mapped file keeps its id. Returns the help id.
    int32_t NewEntry(QObject* AWinControl, QString TopicFile, int32_t SwitchIndex,
                     const QString& DepSwitch, int32_t DepSwitchIndex);
    // The same for an identifier; HelpContext -1 asks for a new id.
    int32_t NewEntry(const QString& Ident, QString TopicFile, int32_t HelpContext);
    void DelControl(QObject* AWinControl);
    void DelIdent(const QString& Ident);

    // ---- Files ----

    // Adds a file of the source folder (a missing one is ignored), with
    // WantAnalyse also what its pages link to.
    void AddFile(const QString& AFileName, bool WantAnalyse);
    void DelFile(const QString& AFileName);
    int32_t IndexOfFile(const QString& AFileName) const;
    // Drops files and aliases whose files are in neither language's source
    // folder and later duplicates, then adds the files still missing.
    void RefreshFiles();
    // What the project's pages link to and the topics of the root control's
    // window, as far as FILES lacks them.
    void GetMissingFiles(TStringList& AStrings) const;
    // Files and alias files that are not in the source folder.
    void GetNotExiststingFiles(TStringList& AStrings) const;
    // Raises EFOpenError without table of contents.
    bool FileIsInTOC(const QString& AFileName) const;
    bool FileIsUsed(const QString& AFileName) const;

    // ---- Lookups ----

    // The topic page of the control's help id on disk; empty when unmapped.
    QString PathFNOfCtrl(QObject* AWinControl, int32_t SwitchIndex, const QString& DepSwitch,
                         int32_t DepSwitchIndex) const;
    QString FNOfCtrl(QObject* AWinControl, int32_t SwitchIndex, const QString& DepSwitch,
                     int32_t DepSwitchIndex) const;
    QString RelPathFNOfCtrl(QObject* AWinControl, int32_t SwitchIndex, const QString& DepSwitch,
                            int32_t DepSwitchIndex) const;
    // The sub-folder of RelPathFNOfCtrl; empty without one.
    QString RelPathOfCtrl(QObject* AWinControl, int32_t SwitchIndex, const QString& DepSwitch,
                          int32_t DepSwitchIndex) const;
    QString PathFNOfIdent(const QString& Ident) const;
    QString FNOfIdent(const QString& Ident) const;
    QString RelPathFNOfIdent(const QString& Ident) const;
    QString RelPathOfIdent(const QString& Ident) const;
    // The help id of the file's map entry; 0 when none.
    int32_t IdOfFN(const QString& AFileName) const;
    QString HHCFileName(bool WantPath) const;
    QString HHKFileName(bool WantPath) const;
    // The controls of the root control's window documented by the id: "title
    // path [name]" with the control as object; without WantAllEntries only
    // those still on the window.
    void CtrlsOfId(TStringList& AStrings, int32_t AId, bool WantAllEntries) const;
    void CtrlsOfFN(TStringList& AStrings, const QString& AFileName, bool WantAllEntries) const;
    // The control of a line of CtrlsOfId; nullptr for an entry whose control
    // is gone.
    static QWidget* CtrlOfLine(const TStringList& AStrings, int32_t Index);
    // Lets the author pick a control of the root control's window, starting
    // at AWinControl; after OK AWinControl is the one picked.
    void AddCtrlToFN(const QString& AFileName, QWidget*& AWinControl) const;

    // ---- Table of contents and index ----
    // Written only with help authoring switched on, in the ANSI code page,
    // the old file copied to the session backup first.

    // From the controls of the root control's window, following its
    // sections and the states of its switches; WantReconnectControls makes
    // the map and the design-time entries anew from the topic files there.
    void BuildHHC(bool WantReconnectControls);
    // From the author's tree, whose items carry THelpTopic objects.
    void BuildHHC(QTreeWidget* ATreeNodes);
    // The table of contents of the author's tree as BuildHHC writes it.
    QStringList HHCLines(const QTreeWidget* ATreeNodes) const;
    // Reads the table of contents into the tree (topics owned by the
    // project); raises EFOpenError without one.
    void WriteToTree(QTreeWidget* ATreeNodes);
    // The "Local" files of the table of contents in file order.
    void GetTOCFiles(TStringList& AFileList) const;
    // From a list whose items are the keywords with the file in column 1;
    // existing files are added to the project.
    void BuildHHK(QTreeWidget* AListView);
    void BuildHHK() {}
    QTreeWidgetItem* AddToTree(QTreeWidget* ATreeNodes, QObject* AWinControl, int32_t SwitchIndex,
                               const QString& TopicFile, bool& Found);
    // A node without children goes (nullptr); one with children keeps its
    // place with its file cleared.
    QTreeWidgetItem* DelFromTree(QTreeWidget* ATreeNodes, const QString& TopicFile);
    // The topic an item of the author's tree carries.
    static THelpTopic* TopicOfItem(const QTreeWidgetItem* AItem);
    static void SetTopicOfItem(QTreeWidgetItem* AItem, THelpTopic* ATopic);

    // ---- Repairs of the link-error report ----
    // Each takes the finding's caption (unused) and data, changes the
    // project in memory (or a page on disk where said) and tells whether the
    // finding is mended. Item 1 of the data is the German flag where one is
    // needed. Deleting map entries does not notify; the report saves.

    bool LEDeleteFileEntry(const QString& Caption, const TStringList& Data);
    bool LEDeleteFile(const QString& Caption, const TStringList& Data);
    bool LECopyFileLang(const QString& Caption, const TStringList& Data);
    bool LEReduceAliasToOneEntry(const QString& Caption, const TStringList& Data);
    bool LEReduceFNAliasToOneEntry(const QString& Caption, const TStringList& Data);
    bool LEDeleteAliasEntry(const QString& Caption, const TStringList& Data);
    bool LEAddFileEntry(const QString& Caption, const TStringList& Data);
    bool LEDeleteDoubMapEntry(const QString& Caption, const TStringList& Data);
    bool LEDeleteMapEntry(const QString& Caption, const TStringList& Data);
    // Raises EConvertError when item 0 is no decimal number.
    bool LEDeleteMapDoubIds(const QString& Caption, const TStringList& Data);
    bool LEDeleteMapDoubAliases(const QString& Caption, const TStringList& Data);
    bool LEApplyTitle(const QString& Caption, const TStringList& Data);
    bool LENormalizeTitle(const QString& Caption, const TStringList& Data);

    // ---- Help of the module windows ----

    // The topic file of the help id: the alias file of its identifier, or
    // the identifier itself; empty when the id is not mapped.
    QString FNOfId(int32_t AHelpContext) const;
    QString GetModuleName() const;
    static QString MyBoolToStr(bool ABool);
    void NormalizeMap() {}
    void RegisterLinkError(TELinkErrorKind /*AKind*/, const QStringList& /*ATexts*/) {}

    // Opens a topic page in the HTML editor of the help options: the
    // desktop's editor for "Default Editor", else the editor program at that
    // path with the page as its one argument. False when nothing was started.
    static bool EditHTML(const QString& AFileName);

private:
    void ClearModel();
    void WireList(TStringList& AList);
    void SetOption(QString& AField, const QString& Value);
    void SetOption(bool& AField, bool Value);
    // The window "default" as the compiled help needs it.
    void PrepareDefaultWindow();
    // The windows with "default" as PrepareDefaultWindow makes it.
    QStringList PreparedWindows() const;
    void BuildTopicTable(const TStringList& ALines);
    void WriteSitemap(const TStringList& ALines, const QString& AFileName) const;
    // An entry's file as the table of contents names it: the redirect page
    // of a page kept outside the compiled help.
    QString TOCFile(const QString& ARelFile) const;
    // Offers the lines in the selection window; the chosen one, empty on
    // cancel or without choice.
    static QString SelectOne(const QStringList& ALines);
    bool ReduceAliases(const TStringList& Data, bool ByFile);
    bool ReduceMap(const std::function<bool(int32_t)>& AMatches);
    bool ReplaceTitle(const TStringList& Data, bool FromBanner);
    // The class name of the window that holds the root control.
    QString RootFormName() const;

    QPointer<QObject> FRootControl;
    std::unique_ptr<TEventList> FEventList;
    bool FChanged = false;
    bool FMarkChanges = false;
    bool FBinaryIndex = false;
    bool FDisplayCompileProgress = false;
    bool FEnhancedDecompilation = false;
    int32_t FAutoTOC = 0;
    bool FFlat = false;
    bool FBinaryTOC = false;
    bool FFullTextSearch = false;
    bool FAutoIndex = false;
    bool FDisplayCompileNotes = false;
    QString FDefaultTopic;
    QString FDefaultWindow;
    QString FCompatibility;
    QString FErrorLogFile;
    QString FFullTextSearchStopListFile;
    QString FLanguage;
    QString FCompiledFile;
    QString FContentsFile;
    QString FIndexFile;
    QString FTitle;
    QFont FDefaultFont;
    std::unique_ptr<TStringList> FWindows;
    std::unique_ptr<TStringList> FFiles;
    std::unique_ptr<TStringList> FMergeFiles;
    std::unique_ptr<TStringList> FAlias;
    std::unique_ptr<TStringList> FMap;
    QString FFileName;
    QString FPathName;
    THelpBookmarkList* FBookmarkList = nullptr;
    int32_t FBaseContextID = 0;
    bool FUseRTHelpFiles = false;
    // Help contexts to topic files as the project file gave them, also
    // through the "#include"d headers of its map and whatever the blanks
    // between an identifier and its number.
    QHash<int32_t, QString> FTopics;
    // The lines of the map without tab, written back unchanged.
    QStringList FMapLinesKept;
};
