// The application object's lists of file and export objects: one entry per
// file object (with the core file it stands for and the name it is known
// by) and one per export object. The entries keep their objects alive for
// the life of the application object; file entries are never removed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TAutoObject;
class TFQFile;
namespace CoClassFQFile {
class TFQFile;
}
namespace CoClassFQExport {
class TFQExport;
}

// One file object of the application.
class TComFQFile : public QObject {
    Q_OBJECT

public:
    TComFQFile() = default;
    ~TComFQFile() override;

    CoClassFQFile::TFQFile* CoFQFile() const;
    // The entry keeps the object alive from now on.
    void SetCoFQFile(CoClassFQFile::TFQFile* Value);
    // The object, as the reference that keeps it alive.
    CoClassFQFile::TFQFile* FQFileIntf() const { return CoFQFile(); }
    ::TFQFile* FQFile() const;
    // Follows the core file's renaming and forgets it when it is freed.
    void SetFQFile(::TFQFile* Value);
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }

    // Called with a core file when it is attached to or detached from the entry.
    std::function<void(::TFQFile*)> OnConnectFQFile;
    std::function<void(::TFQFile*)> OnRemoveFQFile;

private:
    void FQFileNameChange(QObject* Sender);
    void FreeFile(QObject* Sender);
    void Unwatch();

    QPointer<QObject> FCoFQFile;
    QPointer<::TFQFile> FFQFile;
    QString FFileName;
};

class TComFQFileList {
public:
    TComFQFileList() = default;
    ~TComFQFileList();
    TComFQFileList(const TComFQFileList&) = delete;
    TComFQFileList& operator=(const TComFQFileList&) = delete;

    // A new entry named AFileName, appended.
    TComFQFile* Add(const QString& AFileName);
    void InitFQFile(TComFQFile* AEntry, const QString& AFileName);
    int32_t IndexOfFQFile(const ::TFQFile* AFile) const;
    // Exact name, and a file object that holds a core file; -1 otherwise.
    int32_t IndexOfFileName(const QString& AFileName) const;
    TComFQFile* GetItems(int32_t AIndex) const { return FItems.at(size_t(AIndex)).second.get(); }
    // The name the entry is listed under.
    const QString& Strings(int32_t AIndex) const { return FItems.at(size_t(AIndex)).first; }
    int32_t Count() const { return int32_t(FItems.size()); }

    // Empties the list without freeing the entries (they are handed back).
    std::vector<std::unique_ptr<TComFQFile>> Clear();
    void Delete(int32_t AIndex);
    void Insert(int32_t AIndex, const QString& AFileName);
    int32_t IndexOf(const QString& AFileName) const;
    int32_t IndexOfCoFQFile(const CoClassFQFile::TFQFile* AFile) const;

    // The application object's services over the list.
    // A new file object of AApplication that loads AFileName, listed under
    // that name whatever Load answered.
    CoClassFQFile::TFQFile* LoadFQFile(TAutoObject* AApplication, const QString& AFileName);
    // The listed file object of that name that holds a core file; else with
    // ForceLoad a new one (LoadFQFile), else none.
    CoClassFQFile::TFQFile* FileOfName(TAutoObject* AApplication, const QString& AFileName,
                                       bool ForceLoad);
    // A core file that joined the open-file list and no entry holds yet gets
    // a file object of its own and an entry.
    void AddOpenFile(TAutoObject* AApplication, ::TFQFile* AFile);
    // From now on every core file that joins the open-file list goes through
    // AddOpenFile for AApplication; none stops that.
    void WatchOpenFiles(TAutoObject* AApplication);

private:
    void OpenFileAdded(QObject* Sender);
    void ConnectFQFile(::TFQFile* AFile);
    void RemoveFQFile(::TFQFile* AFile);
    void FileNameChange(QObject* Sender);

    std::vector<std::pair<QString, std::unique_ptr<TComFQFile>>> FItems;
    QPointer<TAutoObject> FWatchingApplication;
    bool FWatching = false;
};

// One export object of the application.
class TComFQExport : public QObject {
    Q_OBJECT

public:
    CoClassFQExport::TFQExport* CoFQExport() const;
    // The entry keeps the object alive from now on.
    void SetCoFQExport(CoClassFQExport::TFQExport* Value);
    CoClassFQExport::TFQExport* FQExportIntf() const { return CoFQExport(); }

private:
    QPointer<QObject> FCoFQExport;
};

class TComFQExportList {
public:
    TComFQExportList() = default;
    ~TComFQExportList() { Clear(); }
    TComFQExportList(const TComFQExportList&) = delete;
    TComFQExportList& operator=(const TComFQExportList&) = delete;

    TComFQExport* Add();
    void InitFQExport(TComFQExport*) {}
    // Frees every entry.
    void Clear() { FItems.clear(); }
    void Delete(int32_t AIndex);
    int32_t IndexOf(const TComFQExport* AEntry) const;
    int32_t IndexOfCoFQExport(const CoClassFQExport::TFQExport* AExport) const;
    TComFQExport* GetItems(int32_t AIndex) const { return FItems.at(size_t(AIndex)).get(); }
    int32_t Count() const { return int32_t(FItems.size()); }

private:
    std::vector<std::unique_ptr<TComFQExport>> FItems;
};
