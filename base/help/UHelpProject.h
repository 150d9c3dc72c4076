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
#include <memory>

class THelpBookmarkList;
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
    // With help authoring switched on: writes the project file (a failed
    // write keeps the old file and the project changed), the main help file
    // list and the bookmarks, then brings the other language's project file
    // in step. Never raises.
    void SaveToFile();
    void SyncLanguages();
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

    // ---- Help of the module windows ----

    // The topic file of the help context as the project names it; empty when
    // none.
    QString FNOfId(int32_t AHelpContext) const;
    QString GetModuleName() const;
    static QString MyBoolToStr(bool ABool);
    void NormalizeMap() {}
    void RegisterLinkError(TELinkErrorKind /*AKind*/, const QStringList& /*ATexts*/) {}

    // Opens a topic file in the HTML editor the desktop offers; false when
    // none could be started.
    static bool EditHTML(const QString& AFileName);

private:
    void ClearModel();
    void WireList(TStringList& AList);
    void SetOption(QString& AField, const QString& Value);
    void SetOption(bool& AField, bool Value);
    // The window "default" as the compiled help needs it.
    void PrepareDefaultWindow();
    void BuildTopicTable(const TStringList& ALines);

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
};
