// The help author's check of a module's help sources: the project file, its
// context file and the topic pages of both languages are searched for
// inconsistencies, each finding is explained on a detail page and can be
// repaired with one button, duplicates are removed on the spot, and every run
// is appended to an HTML log of the help session.
#pragma once

#include "base/declarations/FQConst.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Classes.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class THelpContextIDs;
class TYRKCheckListBox;

// One repair of a finding: takes the finding's caption and data, tells
// whether it mended the finding.
using TLinkErrorFixProc = std::function<bool(const QString& Caption, const TStringList& Data)>;

class TFixProcClass {
public:
    explicit TFixProcClass(TLinkErrorFixProc ALinkErrorFixProc)
        : FLinkErrorFixProc(std::move(ALinkErrorFixProc)) {}
    const TLinkErrorFixProc& LinkErrorFixProc() const { return FLinkErrorFixProc; }

private:
    TLinkErrorFixProc FLinkErrorFixProc;
};

// One finding.
class TLinkErrorEntry {
public:
    TLinkErrorEntry();

    int32_t ErrNo() const { return FErrNo; }
    void SetErrNo(int32_t Value) { FErrNo = Value; }
    TELinkErrorKind ErrorKind() const { return FErrorKind; }
    void SetErrorKind(TELinkErrorKind Value) { FErrorKind = Value; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value) { FDescription = Value; }
    int32_t FixCaptionCount() const { return static_cast<int32_t>(FFixCaptions.size()); }
    int32_t FixProcCount() const { return static_cast<int32_t>(FFixProcs.size()); }
    const TStringList& Data() const { return FData; }
    void SetData(const TStringList& Value) { FData.Assign(Value); }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool Value) { FFixed = Value; }
    const QString& FixAction() const { return FFixAction; }
    void SetFixAction(const QString& Value) { FFixAction = Value; }
    const QDateTime& FixTimeStamp() const { return FFixTimeStamp; }
    void SetFixTimeStamp(const QDateTime& Value) { FFixTimeStamp = Value; }
    bool MustBeFixed() const { return FMustBeFixed; }
    void SetMustBeFixed(bool Value) { FMustBeFixed = Value; }
    int32_t FileCount() const { return static_cast<int32_t>(FFileNames.size()); }
    const QDateTime& TimeStamp() const { return FTimeStamp; }

    void AddFixCaption(const QString& ACaption) { FFixCaptions << ACaption; }
    void AddFixProc(const TLinkErrorFixProc& AProc);
    void AddFileName(const QString& AFileName) { FFileNames << AFileName; }
    void AddData(const QString& AItem) { FData.Add(AItem); }
    QString GetFixCaption(int32_t Index) const { return FFixCaptions.value(Index); }
    const TFixProcClass* GetFixProc(int32_t Index) const;
    QString GetFileName(int32_t Index) const { return FFileNames.value(Index); }
    // Without the point.
    QString GetFileExt(int32_t Index) const;
    // False for a repair that is not there.
    bool CallFixProc(int32_t Index) const;
    bool AppliesToFileExt(const QString& AExt) const;

private:
    int32_t FErrNo = 0;
    TELinkErrorKind FErrorKind = lekError;
    QString FCaption;
    QString FDescription;
    QStringList FFixCaptions;
    std::vector<std::unique_ptr<TFixProcClass>> FFixProcs;
    TStringList FData;
    bool FFixed = false;
    QString FFixAction;
    QDateTime FFixTimeStamp;
    bool FMustBeFixed = false;
    QStringList FFileNames;
    QDateTime FTimeStamp;
};

// ---- Identical files ----

class TDoubleFile {
public:
    TDoubleFile(const QString& AFileName, bool AIsGerman)
        : FFileName(AFileName), FIsGerman(AIsGerman) {}
    const QString& FileName() const { return FFileName; }
    bool IsGerman() const { return FIsGerman; }
    const QString& HashCode() const { return FHashCode; }

private:
    QString FFileName;
    bool FIsGerman;
    QString FHashCode;
};

// The files of one hash value, sorted by name.
class TDoubleHash {
public:
    TDoubleHash(const QString& AHashValue, bool AIsExactMatch)
        : FIsExactMatch(AIsExactMatch), FHashValue(AHashValue) {}
    int32_t Count() const { return static_cast<int32_t>(FFileList.size()); }
    bool IsExactMatch() const { return FIsExactMatch; }
    const QString& HashValue() const { return FHashValue; }
    void AddFile(const QString& AFileName, bool AIsGerman);
    void Clear() { FFileList.clear(); }
    void DelFile(int32_t Index);
    void DelFile(const QString& AFileName);
    int32_t IndexOf(const QString& AFileName) const;
    const TDoubleFile* GetFiles(int32_t Index) const;

private:
    std::map<QString, std::unique_ptr<TDoubleFile>> FFileList;
    bool FIsExactMatch;
    QString FHashValue;
};

// Files by the hash of their whole text and by the hash of their page's
// content; the sets of two or more files are the identical files.
class TDoubleFileList {
public:
    int32_t Count() const { return static_cast<int32_t>(FHashList.size()); }
    // A file that is not there is skipped.
    void AddFile(const QString& AFileName, bool AIsGerman);
    void Clear();
    void DelFile(const QString& AFileName);
    const TDoubleHash* FirstDoubleHash();
    const TDoubleHash* NextDoubleHash();
    int32_t IndexOf(const QString& AHashCode) const;
    const TDoubleHash* GetHashs(int32_t Index) const;

    // The text a page's content hash is taken of: its body without tags and
    // comments, trimmed.
    static QString ContentText(const QString& APageText);

private:
    TDoubleHash& HashOf(const QString& AHash, bool AIsExactMatch);

    int32_t FInternalCounter = -1;
    // Whole-file and content hashes apart, so that a page's content can never
    // join the set of another page's whole text.
    std::map<std::pair<QString, bool>, std::unique_ptr<TDoubleHash>> FHashList;
};

enum TEFileForOp : uint8_t { ffoCcx, ffoHhp, ffoHhc };

class TLinkErrorBrowser;

class TFormLinkErrors : public QDialog {
    Q_OBJECT

public:
    explicit TFormLinkErrors(QWidget* AOwner = nullptr);
    ~TFormLinkErrors() override;

    // Checks the module's help; shows the findings unless IgnoreIfNoMsg and
    // there are none, or IgnoreIfNoImportantMsg and no unrepaired error is
    // left (then true). Otherwise true when closed with OK and no unrepaired
    // error is left. The log gets the run, the context file and the project
    // are saved.
    bool RunDlg(const QString& AModuleName, THelpProject* AHelpProject,
                THelpContextIDs* AHelpContextIDs, bool IgnoreIfNoMsg, bool IgnoreIfNoImportantMsg);

    void AddError(int32_t ErrNo, TELinkErrorKind ErrorKind, const QString& Caption,
                  const QString& Description, const QStringList& FixCaptions,
                  const QList<TLinkErrorFixProc>& FixProcs, const QStringList& Data,
                  const QStringList& InvolvedFiles);
    // Removes the later repetitions (ignoring case) and reports each text
    // that was there more than once.
    void DelAndLogDubs(int32_t ErrNo, TStringList& AStringList, const QString& AMessage,
                       const QStringList& InvolvedFiles);
    void CheckModuleErrors(bool WantLog, TETriState ErrorsOnly);
    void RefreshErrorList();
    void RefreshDetails();
    void AppendLog();

    // Every entry is no error or repaired; true without entries.
    bool ImportantFixed() const;
    TLinkErrorEntry* CurEntry() const;
    int32_t ErrorCount() const { return static_cast<int32_t>(FMessageList.size()); }
    // The entry of a key "[n]  caption"; nullptr when none.
    TLinkErrorEntry* EntryOfKey(const QString& AKey) const;
    QStringList Keys() const { return FKeys; }
    const QString& ModuleName() const { return FModuleName; }
    THelpProject* HelpProject() const { return FHelpProject; }
    THelpContextIDs* HelpContextIDs() const { return FHelpContextIDs; }
    const QString& ErrorFile() const { return FErrorFile; }
    const QStringList& LogFiles() const { return FLogFiles; }
    // The list of allowed topic file extensions, "LinkErrorExt.txt" beside
    // the program unless set otherwise.
    const QString& LinkErrorExtFileName() const { return FLinkErrorExtFileName; }
    void SetLinkErrorExtFileName(const QString& Value) { FLinkErrorExtFileName = Value; }

    // The detail HTML of an entry (nullptr: none).
    QString GetErrorDesciption(const TLinkErrorEntry* AEntry, bool WantFiles,
                               bool WantLogForm) const;
    // A file as the pages name it: an existing one as a link with its date.
    QString FormatFileName(const QString& AFileName, bool SuppressLink = false) const;
    static QString LanguageOfID(int32_t Id);
    static QString ClassText(int32_t ErrNo);
    // The image of an entry in the tree's image list.
    static int32_t ImageIndexOf(const TLinkErrorEntry& AEntry);
    static int32_t ImageIndexOf(TELinkErrorKind AKind, bool AFixed);

    QTreeWidget* cxTreeListMessages = nullptr;
    TYRKCheckListBox* CheckListBoxErrorClass = nullptr;
    QTextBrowser* WebBrowserDetails = nullptr;
    QFrame* PanelFix = nullptr;
    std::array<QPushButton*, 8> ButtonsFix{};
    QPushButton* ButtonRefresh = nullptr;
    QPushButton* ButtonCCX = nullptr;
    QPushButton* ButtonHHP = nullptr;
    QPushButton* ButtonHHC = nullptr;
    QCheckBox* CheckBoxAutoRefresh = nullptr;
    QPushButton* ButtonOK = nullptr;
    QMenu* PopupMenuFileOp = nullptr;

    // The repair of the button with that tag on the current entry.
    void ButtonFixClick(int32_t ATag);
    // The file the file menu acts on: "Neu laden", "Speichern", or handing
    // it to the desktop.
    void FileOp(TEFileForOp AFile, int32_t AAction);

private:
    void BuildForm();
    void CreateErrorDescription();
    QString CommentFileTypes(const TLinkErrorEntry& AEntry) const;
    // Index of the node before which a node of that image goes.
    int32_t InsertPosition(const TLinkErrorEntry& AEntry) const;
    int32_t MovePosition(int32_t AImage, QTreeWidgetItem* AMoving) const;
    QTreeWidgetItem* AddNode(const QString& AKey, TLinkErrorEntry& AEntry);
    bool Passes(const TLinkErrorEntry& AEntry) const;
    void CountClass(int32_t ErrNo);
    void ErrorClassChanged();
    void ErrorClassSelected();
    QTreeWidgetItem* NodeOfKey(const QString& AKey) const;

    void ProgressBegin(const QString& AText, int32_t ASteps);
    void ProgressStep(const QString& AText = QString());
    void ProgressEnd();

    // The checks of a run.
    void CheckFiles();
    bool CheckMap();
    bool CheckAliases();
    void CheckAliasFiles();
    void CheckMapAliases();
    bool CheckDialogElements();
    void CheckContextIds();
    void CheckOptions();
    void CheckTopicFiles();
    void CheckTopicFile(const QString& AFile, const QString& APath, int32_t ALanguage);

    // Helpers of the descriptions.
    QString SentenceOfFile(const QString& AFile) const;
    QString ElementsOfId(int32_t AId, const QString& ANone, const QString& AHeader) const;
    QString MapSentenceOfAlias(const QString& AAlias) const;
    // The id the alias is mapped to; -1 when it is not mapped.
    int32_t MapIdOfAlias(const QString& AAlias) const;
    QString ProjectFile() const;
    QString CcxFile() const;

    QStringList FAllowedExtensions;
    QString FLinkErrorExtFileName;
    // Keys "[n]  caption" in list order with their entries.
    QStringList FKeys;
    std::vector<std::unique_ptr<TLinkErrorEntry>> FMessageList;
    QHash<QString, int32_t> FKeyIndex;
    bool FErrorsOnly = false;
    bool FWorking = false;
    QString FErrorFile;
    QStringList FLogFiles;
    QString FModuleName;
    THelpProject* FHelpProject = nullptr;
    THelpContextIDs* FHelpContextIDs = nullptr;
    TEFileForOp FFileForOp = ffoCcx;
    int32_t FProgressStepCount = 0;
    int32_t FProgressStepIndex = 0;
    int32_t FProgressCounter = 0;
    // Class filter: error number to its item.
    QHash<int32_t, int32_t> FClassItems;
    QHash<int32_t, int32_t> FClassCounts;
    std::unique_ptr<TDoubleFileList> FDoubleFiles;
    QList<QIcon> FImages;
    QLabel* FLabelCaption = nullptr;
    QSplitter* FSplitter = nullptr;
};
