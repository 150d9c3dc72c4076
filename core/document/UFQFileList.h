// The open calculation files of the process and the file connectors: a
// connector keeps one object of its own for every file added to a list,
// forwards the file's events to it and frees it when the file goes.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "core/document/UFQFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// The list of open calculation files. Every TFQFile enters the global list
// (UFQFile::FQFileList) when it is created and leaves it when destroyed.
class TFQFileList : public QObject {
public:
    TFQFileList();
    ~TFQFileList() override;
    TFQFileList(const TFQFileList&) = delete;
    TFQFileList& operator=(const TFQFileList&) = delete;

    // A new file; fires OnAddFile with it.
    virtual TFQFile* Add();
    // A new file at AIndex (0..Count); fires OnAddFile with it. Raises
    // EListError for any other index, before a file is made.
    virtual TFQFile* Insert(int32_t AIndex);
    // Removes AFile (and frees it with WantFree); ignored while a removal runs.
    virtual void Delete(TFQFile* AFile, bool WantFree);
    // Frees and removes the file at AIndex; -1, out of range or while a
    // removal runs: nothing.
    virtual void Delete(int32_t AIndex);
    void Clear();

    int32_t Count() const { return static_cast<int32_t>(FFileList.size()); }
    // Raise EListError for an index out of range.
    TFQFile* Items(int32_t AIndex) const;
    void SetItems(int32_t AIndex, TFQFile* Value);

    int32_t IndexOf(const TFQFile* AFile) const;
    // Lowest position whose file name matches, letter case ignored; -1 when none.
    int32_t IndexOf(const QString& AFileName) const;
    int32_t IndexOf(const QUuid& AGUID) const;
    // With AutoCreate a missing file is made by Add and then given the GUID
    // (so OnAddFile comes before the file's OnGUIDChange); otherwise none.
    TFQFile* FileOfGUID(const QUuid& AGUID, bool AutoCreate);

    TEventList* OnAddFile() const { return FOnAddFile.get(); }
    TEventList* OnBeforeDelFile() const { return FOnBeforeDelFile.get(); }
    TEventList* OnDelFile() const { return FOnDelFile.get(); }
    TEventList* OnFree() const { return FOnFree.get(); }

private:
    friend class TFQFile;
    // A new file joins the list without an event.
    void RegisterFile(TFQFile* AFile);
    void RemoveAt(int32_t AIndex, const TFQFile* AFile);
    // A file being destroyed leaves the list.
    void Leave(TFQFile* AFile);

    bool FDeleting = false;
    // The file whose removal runs, while FDeleting.
    const TFQFile* FRemoving = nullptr;
    QList<TFQFile*> FFileList;
    std::unique_ptr<TEventList> FOnAddFile;
    std::unique_ptr<TEventList> FOnDelFile;
    std::unique_ptr<TEventList> FOnBeforeDelFile;
    std::unique_ptr<TEventList> FOnFree;
};

// Base of the objects a file connector keeps, one per file. It follows the
// file's OnFree and forgets the file when it goes.
class TFQFileConnectorObj : public QObject {
    Q_OBJECT

public:
    TFQFileConnectorObj() = default;
    ~TFQFileConnectorObj() override;

    TFQFile* FQFile() const { return FFQFile; }

    virtual void AfterLoad(QObject* Sender);
    virtual void BeforeSave(QObject* Sender);
    virtual void FQFileFree(QObject* Sender);
    virtual void FileNameChange(QObject* Sender);
    virtual void GUIDChange(QObject* Sender);
    // Moves the free handler from the old file to the new one.
    virtual void SetFQFile(TFQFile* Value);

private:
    TFQFile* FFQFile = nullptr;
};

// Keeps one T (made without arguments) for every file of the watched list.
template <class T> class TFQFileConnector {
    static_assert(std::is_base_of_v<TFQFileConnectorObj, T>);

public:
    TFQFileConnector() = default;
    ~TFQFileConnector() {
        SetFQFileList(nullptr);
        ClearList();
    }
    TFQFileConnector(const TFQFileConnector&) = delete;
    TFQFileConnector& operator=(const TFQFileConnector&) = delete;

    TFQFileList* FQFileList() const { return FFQFileList; }
    void SetFQFileList(TFQFileList* Value) {
        if (Value == FFQFileList) return;
        if (FFQFileList) {
            FFQFileList->OnFree()->Delete(this, &TFQFileConnector::FQFileListFree);
            FFQFileList->OnAddFile()->Delete(this, &TFQFileConnector::AddFile);
            FFQFileList->OnBeforeDelFile()->Delete(this, &TFQFileConnector::DelFile);
            ClearList();
        }
        FFQFileList = Value;
        if (FFQFileList) {
            FFQFileList->OnAddFile()->Add(this, &TFQFileConnector::AddFile);
            FFQFileList->OnBeforeDelFile()->Add(this, &TFQFileConnector::DelFile);
            FFQFileList->OnFree()->Add(this, &TFQFileConnector::FQFileListFree);
            for (int32_t i = 0; i < FFQFileList->Count(); ++i)
                AddFile(FFQFileList->Items(i));
        }
    }

    void ClearList() {
        while (!FFQFiles.isEmpty())
            DelFile(FFQFiles.first());
    }

    // Sender: the file that joined the list.
    void AddFile(QObject* Sender) {
        auto* file = static_cast<TFQFile*>(Sender);
        // One object per file, even when a file is announced twice.
        if (!file || FileHasObj(file)) return;
        // Made before the file is recorded, so a failing constructor leaves
        // files and objects in step.
        auto obj = std::make_unique<T>();
        TFQFileConnectorObj* base = obj.get();
        FFQFiles.append(file);
        file->OnFileNameChange()->Add(base, &TFQFileConnectorObj::FileNameChange);
        file->OnBeforeSave()->Add(base, &TFQFileConnectorObj::BeforeSave);
        file->OnAfterLoad()->Add(base, &TFQFileConnectorObj::AfterLoad);
        file->OnGUIDChange()->Add(base, &TFQFileConnectorObj::GUIDChange);
        file->OnFree()->Add(this, &TFQFileConnector::FileFree);
        base->SetFQFile(file);
        FObjects.push_back(std::move(obj));
    }

    // Sender: the file that leaves; nothing for a file without an object.
    void DelFile(QObject* Sender) {
        const qsizetype index = FFQFiles.indexOf(static_cast<TFQFile*>(Sender));
        if (index < 0) return;
        TFQFile* file = FFQFiles.takeAt(index);
        std::unique_ptr<T> obj = std::move(FObjects[size_t(index)]);
        FObjects.erase(FObjects.begin() + index);
        TFQFileConnectorObj* base = obj.get();
        // A file being destroyed has already dropped some of its lists.
        if (TEventList* l = file->OnFileNameChange())
            l->Delete(base, &TFQFileConnectorObj::FileNameChange);
        if (TEventList* l = file->OnBeforeSave()) l->Delete(base, &TFQFileConnectorObj::BeforeSave);
        if (TEventList* l = file->OnAfterLoad()) l->Delete(base, &TFQFileConnectorObj::AfterLoad);
        if (TEventList* l = file->OnGUIDChange()) l->Delete(base, &TFQFileConnectorObj::GUIDChange);
        if (TEventList* l = file->OnFree()) l->Delete(this, &TFQFileConnector::FileFree);
        obj.reset();
    }

    void FQFileListFree(QObject*) { SetFQFileList(nullptr); }
    void FileFree(QObject* Sender) { DelFile(Sender); }

    bool FileHasObj(const TFQFile* AFile) const {
        return FFQFiles.contains(const_cast<TFQFile*>(AFile));
    }
    // None for a file without an object.
    T* ObjOfFile(const TFQFile* AFile) const {
        const qsizetype index = FFQFiles.indexOf(const_cast<TFQFile*>(AFile));
        return index < 0 ? nullptr : FObjects[size_t(index)].get();
    }

private:
    TFQFileList* FFQFileList = nullptr;
    QList<TFQFile*> FFQFiles;
    std::vector<std::unique_ptr<T>> FObjects;
};
