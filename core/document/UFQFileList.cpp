#include "core/document/UFQFileList.h"

#include "base/rtl/Exceptions.h"

namespace {

[[noreturn]] void IndexError(int32_t Index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

// Ends the removal in progress however the removal ends.
class TDeletingGuard {
public:
    TDeletingGuard(bool& ADeleting, const TFQFile*& ARemoving, const TFQFile* AFile)
        : fDeleting(ADeleting), fRemoving(ARemoving) {
        fDeleting = true;
        fRemoving = AFile;
    }
    ~TDeletingGuard() {
        fDeleting = false;
        fRemoving = nullptr;
    }
    TDeletingGuard(const TDeletingGuard&) = delete;
    TDeletingGuard& operator=(const TDeletingGuard&) = delete;

private:
    bool& fDeleting;
    const TFQFile*& fRemoving;
};

} // namespace

// ---- TFQFileList ----

TFQFileList::TFQFileList()
    : FOnAddFile(std::make_unique<TEventList>()), FOnDelFile(std::make_unique<TEventList>()),
      FOnBeforeDelFile(std::make_unique<TEventList>()), FOnFree(std::make_unique<TEventList>()) {}

TFQFileList::~TFQFileList() {
    Clear();
    FOnFree->Fire(this);
}

void TFQFileList::RegisterFile(TFQFile* AFile) {
    if (!FFileList.contains(AFile)) FFileList.append(AFile);
}

TFQFile* TFQFileList::Add() {
    auto* file = new TFQFile();
    // The file joins the global list by itself; another list takes it here.
    RegisterFile(file);
    FOnAddFile->Fire(file);
    return file;
}

TFQFile* TFQFileList::Insert(int32_t AIndex) {
    if (AIndex < 0 || AIndex > Count()) IndexError(AIndex);
    auto* file = new TFQFile();
    FFileList.removeOne(file);
    FFileList.insert(AIndex, file);
    FOnAddFile->Fire(file);
    return file;
}

void TFQFileList::RemoveAt(int32_t AIndex, const TFQFile* AFile) {
    // A handler of the file's destruction may have moved the entries.
    qsizetype index = AIndex;
    if (index >= FFileList.size() || FFileList[index] != AFile) index = FFileList.indexOf(AFile);
    if (index >= 0) FFileList.removeAt(index);
    FOnDelFile->Fire(this);
}

void TFQFileList::Delete(TFQFile* AFile, bool WantFree) {
    if (FDeleting || !AFile) return;
    TDeletingGuard guard(FDeleting, FRemoving, AFile);
    FOnBeforeDelFile->Fire(AFile);
    const int32_t index = IndexOf(AFile);
    if (WantFree) delete AFile; // its destructor's own removal returns at once
    if (index >= 0) RemoveAt(index, AFile);
}

void TFQFileList::Delete(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= Count() || FDeleting) return;
    TFQFile* file = FFileList[AIndex];
    TDeletingGuard guard(FDeleting, FRemoving, file);
    FOnBeforeDelFile->Fire(file);
    delete file;
    RemoveAt(AIndex, file);
}

void TFQFileList::Leave(TFQFile* AFile) {
    if (!FDeleting) {
        Delete(AFile, false);
        return;
    }
    // Freed by a handler of another file's removal (a temporary file made
    // and freed there): it leaves at once, without events, as nothing is
    // announced during a removal; kept, the list would hold it freed. The
    // file being removed leaves when its own removal ends.
    if (AFile != FRemoving) FFileList.removeOne(AFile);
}

void TFQFileList::Clear() {
    while (!FFileList.isEmpty()) {
        const qsizetype before = FFileList.size();
        Delete(0);
        // Called from inside a removal, nothing is removed: stop.
        if (FFileList.size() >= before) break;
    }
}

TFQFile* TFQFileList::Items(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) IndexError(AIndex);
    return FFileList[AIndex];
}

void TFQFileList::SetItems(int32_t AIndex, TFQFile* Value) {
    if (AIndex < 0 || AIndex >= Count()) IndexError(AIndex);
    FFileList[AIndex] = Value;
}

int32_t TFQFileList::IndexOf(const TFQFile* AFile) const {
    return static_cast<int32_t>(FFileList.indexOf(const_cast<TFQFile*>(AFile)));
}

int32_t TFQFileList::IndexOf(const QString& AFileName) const {
    for (qsizetype i = 0; i < FFileList.size(); ++i)
        if (FFileList[i]->FileName().compare(AFileName, Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TFQFileList::IndexOf(const QUuid& AGUID) const {
    for (qsizetype i = 0; i < FFileList.size(); ++i)
        if (FFileList[i]->GUID() == AGUID) return static_cast<int32_t>(i);
    return -1;
}

TFQFile* TFQFileList::FileOfGUID(const QUuid& AGUID, bool AutoCreate) {
    const int32_t index = IndexOf(AGUID);
    if (index >= 0) return FFileList[index];
    if (!AutoCreate) return nullptr;
    TFQFile* file = Add();
    file->SetGUID(AGUID);
    return file;
}

// ---- TFQFileConnectorObj ----

TFQFileConnectorObj::~TFQFileConnectorObj() {
    SetFQFile(nullptr);
}

void TFQFileConnectorObj::AfterLoad(QObject*) {}

void TFQFileConnectorObj::BeforeSave(QObject*) {}

void TFQFileConnectorObj::FQFileFree(QObject*) {
    SetFQFile(nullptr);
}

void TFQFileConnectorObj::FileNameChange(QObject*) {}

void TFQFileConnectorObj::GUIDChange(QObject*) {}

void TFQFileConnectorObj::SetFQFile(TFQFile* Value) {
    if (Value == FFQFile) return;
    if (FFQFile)
        if (TEventList* l = FFQFile->OnFree()) l->Delete(this, &TFQFileConnectorObj::FQFileFree);
    FFQFile = Value;
    if (FFQFile) FFQFile->OnFree()->Add(this, &TFQFileConnectorObj::FQFileFree);
}
