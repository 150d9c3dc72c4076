#include "automation/ComLists.h"

#include "automation/CoClassFQExport.h"
#include "automation/CoClassFQFile.h"
#include "automation/ComObj.h"
#include "base/declarations/BasicClasses.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"

// ---- file entry -------------------------------------------------------------------------

TComFQFile::~TComFQFile() {
    Unwatch();
}

CoClassFQFile::TFQFile* TComFQFile::CoFQFile() const {
    return qobject_cast<CoClassFQFile::TFQFile*>(FCoFQFile.data());
}

void TComFQFile::SetCoFQFile(CoClassFQFile::TFQFile* Value) {
    FCoFQFile = Value;
    // Owned by the entry: a client releasing it does not free it.
    if (Value) Value->setParent(this);
}

::TFQFile* TComFQFile::FQFile() const {
    return FFQFile;
}

void TComFQFile::Unwatch() {
    if (!FFQFile) return;
    if (TEventList* l = FFQFile->OnFileNameChange()) l->Delete(this, &TComFQFile::FQFileNameChange);
    if (TEventList* l = FFQFile->OnFree()) l->Delete(this, &TComFQFile::FreeFile);
}

void TComFQFile::SetFQFile(::TFQFile* Value) {
    if (FFQFile) {
        if (OnRemoveFQFile) OnRemoveFQFile(FFQFile);
        Unwatch();
    }
    FFQFile = Value;
    if (!Value) return;
    if (OnConnectFQFile) OnConnectFQFile(Value);
    Value->OnFileNameChange()->Add(this, &TComFQFile::FQFileNameChange);
    Value->OnFree()->Add(this, &TComFQFile::FreeFile);
}

void TComFQFile::FQFileNameChange(QObject*) {
    if (FFQFile) FFileName = FFQFile->FileName();
}

void TComFQFile::FreeFile(QObject*) {
    // The core file goes: its lists go with it, so nothing is unhooked.
    FFQFile = nullptr;
}

// ---- file list --------------------------------------------------------------------------

TComFQFileList::~TComFQFileList() {
    WatchOpenFiles(nullptr);
    // The entries' events must not reach a list that is going.
    for (auto& item : FItems) {
        item.second->OnConnectFQFile = nullptr;
        item.second->OnRemoveFQFile = nullptr;
        item.second->SetFQFile(nullptr);
    }
}

TComFQFile* TComFQFileList::Add(const QString& AFileName) {
    auto entry = std::make_unique<TComFQFile>();
    InitFQFile(entry.get(), AFileName);
    FItems.emplace_back(AFileName, std::move(entry));
    return FItems.back().second.get();
}

void TComFQFileList::InitFQFile(TComFQFile* AEntry, const QString& AFileName) {
    AEntry->SetFileName(AFileName);
    AEntry->OnConnectFQFile = [this](::TFQFile* F) { ConnectFQFile(F); };
    AEntry->OnRemoveFQFile = [this](::TFQFile* F) { RemoveFQFile(F); };
}

void TComFQFileList::ConnectFQFile(::TFQFile* AFile) {
    if (AFile) AFile->OnFileNameChange()->Add(this, &TComFQFileList::FileNameChange);
}

void TComFQFileList::RemoveFQFile(::TFQFile* AFile) {
    if (AFile)
        if (TEventList* l = AFile->OnFileNameChange())
            l->Delete(this, &TComFQFileList::FileNameChange);
}

void TComFQFileList::FileNameChange(QObject* Sender) {
    auto* file = static_cast<::TFQFile*>(Sender);
    const int32_t index = IndexOfFQFile(file);
    if (index >= 0) FItems[size_t(index)].first = file->FileName();
}

int32_t TComFQFileList::IndexOfFQFile(const ::TFQFile* AFile) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AFile && FItems[i].second->FQFile() == AFile) return int32_t(i);
    return -1;
}

int32_t TComFQFileList::IndexOfFileName(const QString& AFileName) const {
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TComFQFile* entry = FItems[i].second.get();
        if (entry->FileName() == AFileName && entry->CoFQFile() && entry->CoFQFile()->FQFile())
            return int32_t(i);
    }
    return -1;
}

std::vector<std::unique_ptr<TComFQFile>> TComFQFileList::Clear() {
    std::vector<std::unique_ptr<TComFQFile>> entries;
    for (auto& item : FItems)
        entries.push_back(std::move(item.second));
    FItems.clear();
    return entries;
}

void TComFQFileList::Delete(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < Count()) FItems.erase(FItems.begin() + AIndex);
}

void TComFQFileList::Insert(int32_t AIndex, const QString& AFileName) {
    auto entry = std::make_unique<TComFQFile>();
    InitFQFile(entry.get(), AFileName);
    const int32_t at = AIndex < 0 || AIndex > Count() ? Count() : AIndex;
    FItems.emplace(FItems.begin() + at, AFileName, std::move(entry));
}

int32_t TComFQFileList::IndexOf(const QString& AFileName) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].first.compare(AFileName, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

int32_t TComFQFileList::IndexOfCoFQFile(const CoClassFQFile::TFQFile* AFile) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AFile && FItems[i].second->CoFQFile() == AFile) return int32_t(i);
    return -1;
}

CoClassFQFile::TFQFile* TComFQFileList::LoadFQFile(TAutoObject* AApplication,
                                                   const QString& AFileName) {
    auto file = std::make_unique<CoClassFQFile::TFQFile>(AApplication);
    file->Initialize();
    file->Load(AFileName);
    TComFQFile* entry = Add(AFileName);
    CoClassFQFile::TFQFile* obj = file.release();
    entry->SetCoFQFile(obj);
    entry->SetFQFile(obj->FQFile());
    return obj;
}

CoClassFQFile::TFQFile* TComFQFileList::FileOfName(TAutoObject* AApplication,
                                                   const QString& AFileName, bool ForceLoad) {
    const int32_t index = IndexOfFileName(AFileName);
    if (index >= 0) return GetItems(index)->CoFQFile();
    return ForceLoad ? LoadFQFile(AApplication, AFileName) : nullptr;
}

void TComFQFileList::AddOpenFile(TAutoObject* AApplication, ::TFQFile* AFile) {
    if (!AFile || IndexOfFQFile(AFile) >= 0) return;
    auto* file = new CoClassFQFile::TFQFile(AApplication);
    file->Initialize();
    file->LoadFile(AFile);
    TComFQFile* entry = Add(AFile->FileName());
    entry->SetFQFile(AFile);
    entry->SetCoFQFile(file);
}

void TComFQFileList::WatchOpenFiles(TAutoObject* AApplication) {
    TFQFileList* list = UFQFile::FQFileList();
    if (FWatching && list) list->OnAddFile()->Delete(this, &TComFQFileList::OpenFileAdded);
    FWatching = false;
    FWatchingApplication = AApplication;
    if (!AApplication || !list) return;
    list->OnAddFile()->Add(this, &TComFQFileList::OpenFileAdded);
    FWatching = true;
}

void TComFQFileList::OpenFileAdded(QObject* Sender) {
    if (FWatchingApplication) AddOpenFile(FWatchingApplication, static_cast<::TFQFile*>(Sender));
}

// ---- export entries ---------------------------------------------------------------------

CoClassFQExport::TFQExport* TComFQExport::CoFQExport() const {
    return qobject_cast<CoClassFQExport::TFQExport*>(FCoFQExport.data());
}

void TComFQExport::SetCoFQExport(CoClassFQExport::TFQExport* Value) {
    FCoFQExport = Value;
    if (Value) Value->setParent(this);
}

TComFQExport* TComFQExportList::Add() {
    FItems.push_back(std::make_unique<TComFQExport>());
    return FItems.back().get();
}

void TComFQExportList::Delete(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < Count()) FItems.erase(FItems.begin() + AIndex);
}

int32_t TComFQExportList::IndexOf(const TComFQExport* AEntry) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AEntry) return int32_t(i);
    return -1;
}

int32_t TComFQExportList::IndexOfCoFQExport(const CoClassFQExport::TFQExport* AExport) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AExport && FItems[i]->CoFQExport() == AExport) return int32_t(i);
    return -1;
}
