// The batch processor: one action (print, mail, PDF, template export or
// conversion to the current file format) applied to the current calculation
// of a module window, to chosen calculations open in it, or to a list of
// calculation files on disk that it opens one by one in hidden module
// windows of their kinds; and the file list of such a batch with its
// ".ffl" file.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;
class QTreeWidget;
class TExportTemplate;
class TFQFile;
class TFormCustomProgress;
class TFormFluvonMain;

enum TEExportAction : uint8_t { eaPrint, eaSend, eaPdf, eaExport, eaConvert };
enum TECalcSelection : uint8_t { csCurrent, csOpen, csList };

// One calculation file of a batch.
class TFileInfoForMassProc {
public:
    TFileInfoForMassProc() = default;

    TEFileAction Action() const { return FAction; }
    void SetAction(TEFileAction Value) { FAction = Value; }
    const QDateTime& AddTime() const { return FAddTime; }
    void SetAddTime(const QDateTime& Value) { FAddTime = Value; }
    // An attached calculation file object; not owned.
    TFQFile* FQFile() const { return FFQFile; }
    void SetFQFile(TFQFile* Value) { FFQFile = Value; }
    const QString& FilePath() const { return FFilePath; }
    // Also decides IsFQ7File.
    void SetFilePath(const QString& Value);
    // Read from the attached file object on first request while empty.
    QString Identifier();
    void SetIdentifier(const QString& Value) { FIdentifier = Value; }
    TEFileSource Source() const { return FSource; }
    void SetSource(TEFileSource Value) { FSource = Value; }
    // The file is in the current calculation file format; true for a new entry.
    bool IsFQ7File() const { return FIsFQ7File; }
    QString FileName() const;
    QString Path() const;
    QString FileExt() const;
    // By the file extension.
    TECalcKind CalcKind() const;
    bool Exists() const;
    // One line of a file list file: "\"<full path>\"|<action>".
    QString AsString() const;
    // Reads such a line; EConvertError when path and number are not
    // separated by "|" or the number is no number.
    void SetAsString(const QString& Value);
    // Path and action of the other entry.
    void Assign(const TFileInfoForMassProc& Source);

private:
    TEFileAction FAction = faUndefined;
    QDateTime FAddTime;
    TFQFile* FFQFile = nullptr;
    QString FFilePath;
    QString FIdentifier;
    TEFileSource FSource = fsUnknown;
    bool FIsFQ7File = true;
};

// The entries of a batch, owned.
class TFileListForMassProc {
public:
    TFileListForMassProc();
    ~TFileListForMassProc();
    TFileListForMassProc(const TFileListForMassProc&) = delete;
    TFileListForMassProc& operator=(const TFileListForMassProc&) = delete;

    int32_t Count() const { return int32_t(FItems.size()); }
    TFileInfoForMassProc* Items(int32_t Index) const;
    // The entry of exactly that path is reused, else a new one appended;
    // path, source and action are set and the time of adding is now.
    TFileInfoForMassProc* Add(const QString& FileName, TEFileSource Source, TEFileAction Action);
    int32_t IndexOf(const QString& FileName) const;
    int32_t IndexOf(const TFileInfoForMassProc* Item) const;
    void Clear();
    void Delete(int32_t Index);
    // Removes the entry from the list without freeing it (the caller takes it).
    TFileInfoForMassProc* Extract(int32_t Index);

    // Clear, then MergeFromFile.
    void LoadFromFile(const QString& FileName);
    // One entry per line; a line that cannot be read raises EConvertError
    // and keeps the entries read before it.
    void MergeFromFile(const QString& FileName);
    // UTF-8 with byte-order mark, one AsString line per entry, written
    // through a temporary file; raises EFCreateError when it cannot be written.
    void SaveToFile(const QString& FileName) const;

    void MoveItem(int32_t FromIndex, int32_t ToIndex);
    void MoveItemUp(TFileInfoForMassProc* Item);
    void MoveItemDown(TFileInfoForMassProc* Item);
    // Appends the other list's entries from its last to its first and
    // empties it without freeing them.
    void MoveList(TFileListForMassProc& Other);
    // The list refers to the entries of the tree's nodes in node order
    // (column data of role Qt::UserRole); the earlier entries are not freed.
    void GetFromTreeList(QTreeWidget* Tree);

    bool SortAsc() const { return FSortAsc; }
    void SetSortAsc(bool Value) { FSortAsc = Value; }
    TEFLSortMode SortMode() const { return FSortMode; }
    void Sort(TEFLSortMode Mode);
    // By SortMode, negated without SortAsc.
    int32_t Compare(TFileInfoForMassProc* Item1, TFileInfoForMassProc* Item2) const;
    // Any entry not in the current file format.
    bool IsAnyFQ6FileInList() const;

private:
    std::vector<TFileInfoForMassProc*> FItems;
    bool FSortAsc = true;
    TEFLSortMode FSortMode = flsmNone;
};

class TFQExport {
public:
    // The per-calculation step, given the module window showing it.
    using TProcessProc = std::function<void(TFormFluvonMain* Form)>;

    TFQExport();
    // Deletes the temporary folder with its content.
    ~TFQExport();
    TFQExport(const TFQExport&) = delete;
    TFQExport& operator=(const TFQExport&) = delete;

    TECalcSelection CalcSelection = csCurrent;
    TEExportAction ExportAction = eaPrint;
    QPointer<TFormFluvonMain> FQForm;
    TExportTemplate* CurrentTemplate = nullptr;
    QString SaveFolder;
    QString PdfSaveFolder;
    bool WantOpenFiles = false;
    bool WantSaveFiles = false;
    bool WantSavePdf = false;
    bool WantSendFiles = false;
    bool WantConvert = false;
    bool WantConvertBackup = false;
    // The wizard's file tree; the send action of csList reads it.
    QTreeWidget* cxTLCalculations = nullptr;

    TFileListForMassProc& FileList() { return FFileList; }
    QList<TFQFile*>& OpenFileList() { return FOpenFileList; }
    const QStringList& ResultFileList() const { return FResultFileList; }
    // Empty until first needed.
    QString TempFolder() const;

    // FileList becomes the paths of the column, each entry attached to its node.
    void FileListFromTree(QTreeWidget* Tree, int32_t Column);
    // Runs the batch. A step that raises ends it; the exception reaches the
    // caller. Files that could not be processed are reported in one box at
    // the end and the batch does not report success.
    void Process();
    void ProcessExport();
    // The conversion of the listed files through document modules alone.
    void ConvertFiles();
    // Calls the step once per calculation with the window that shows it.
    void ProcessCalcIteration(const TProcessProc& Step);

    void ProcessPrint(TFormFluvonMain* Form);
    void ProcessPdf(TFormFluvonMain* Form);
    void ProcessConvert(TFormFluvonMain* Form);

    // The files of the last run that failed, each with the reason.
    const QStringList& Failures() const { return FFailures; }

    // The copy beside FileName that a conversion keeps: ".bak" before the
    // extension, made unique with square brackets; never overwrites. Raises
    // EFCreateError when the copy cannot be made.
    static QString MakeBackup(const QString& FileName);

    // Tests see the windows the iteration creates and its progress window.
    static void SetWindowCreatedHook(std::function<void(TFormFluvonMain*)> Hook);
    static void SetProgressShownHook(std::function<void(TFormCustomProgress*)> Hook);

private:
    void InitTempFolder();
    void RefreshResultFileList();
    void TempFilesToResultFileList();
    void SendFiles();
    void ReportFailures();
    void Fail(const QString& FileName, const QString& Reason);

    TFileListForMassProc FFileList;
    QList<TFQFile*> FOpenFileList;
    QStringList FResultFileList;
    QStringList FFailures;
    std::unique_ptr<QTemporaryDir> FTempFolder;
};
