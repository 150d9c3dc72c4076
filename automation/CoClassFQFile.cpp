/*
 * Wraps one core calculation file so that clients can load, save and close it and read its tag
 * tree by path. The core file is either made here and owned, or belongs to the open-file list and
 * is merely watched; Watch and Unwatch are the two places that set the pointer. A renaming of the
 * core file updates the name and is passed on to listeners. Initialize must follow construction,
 * because it connects the object to the open-file list so that it notices when its file leaves.
 */
#include "automation/CoClassFQFile.h"

#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/declarations/BasicClasses.h"
#include "base/units/CalcTypes.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"

#include <QFileInfo>

namespace CoClassFQFile {

namespace {

// The constructor does not connect to the open-file list, so the factory calls Initialize itself.
[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("FQFile"), [] {
        auto* file = new TFQFile(nullptr);
        file->Initialize();
        return file;
    });
    return true;
}();

// Kind numbers at the interface count from 1; 128 stands for no kind.
constexpr int32_t cNoKindNumber = 128;

} // namespace

uint8_t CalcKindOfExtension(const QString& AExt) {
    const QString ext = AExt.startsWith(u'.') ? AExt.mid(1) : AExt;
    for (int kind = 0; kind <= BasicDecl::MaxCalcKind; ++kind) {
        const auto k = static_cast<TECalcKind>(kind);
        if (!CalcTypes::CalcSCM(k)) continue;
        if (CalcTypes::CalcFileExt(k).compare(ext, Qt::CaseInsensitive) == 0) return uint8_t(k);
    }
    return CalcTypes::cNoCalcKind;
}

TFQFile::TFQFile(TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("FQFile"), AApplication, AApplication),
      FOnFileNameChange(std::make_unique<TEventList>()) {
    // A client's relative file name is taken from the home folder.
    AddMember(QStringLiteral("Load"), QStringLiteral("s"), [this](const QVariantList& A) {
        return QVariantList{Load(ComHelpfulClasses::ClientFile(A[0].toString()))};
    });
    AddMember(QStringLiteral("Save"), QStringLiteral("s"), [this](const QVariantList& A) {
        return QVariantList{Save(ComHelpfulClasses::ClientFile(A[0].toString()))};
    });
    AddMember(QStringLiteral("FileName"), QString(),
              [this](const QVariantList&) { return QVariantList{FFileName}; });
    AddMember(QStringLiteral("GetParamAttribute"), QStringLiteral("ss"),
              [this](const QVariantList& A) {
                  const QString param = A[0].toString();
                  // No core file, an unknown parameter, no Items tag and no tag at the path all
                  // answer with an empty string, just like an attribute whose value is empty.
                  if (!FFQFile || !FFQFile->ParameterTag(param)) return QVariantList{QString()};
                  TQorBinaryTag* items = FFQFile->ExistingCalcTag(QStringLiteral("Items"));
                  TQorBinaryTag* tag =
                      items ? items->TagByPath(param, QStringLiteral("\\"), false, true) : nullptr;
                  return QVariantList{
                      tag ? FFQFile->AttributeAsString(tag, A[1].toString(), QString(), false)
                          : QString()};
              });
    AddMember(QStringLiteral("CalculationKind"), QString(), [this](const QVariantList&) {
        // Works from the name, not the core file, so the kind is still reported after Close, which
        // keeps the name. Kind 0 becomes 1, and so on.
        const uint8_t kind = CalcKindOfExtension(QFileInfo(FFileName).suffix());
        return QVariantList{kind == CalcTypes::cNoCalcKind ? cNoKindNumber : int32_t(kind) + 1};
    });
    AddMember(QStringLiteral("Close"), QString(), [this](const QVariantList&) {
        Close();
        return QVariantList{};
    });
    AddMember(QStringLiteral("Assigned"), QString(),
              [this](const QVariantList&) { return QVariantList{!FFQFile.isNull()}; });
    AddMember(QStringLiteral("ItemList"), QStringLiteral("ss"), [this](const QVariantList& A) {
        QString text;
        if (TQorBinaryTag* tag = TagAtPath(A[0].toString()))
            for (int32_t i = 0; i < tag->TagCount(); ++i) {
                const QString name = tag->Tags(i)->TagName();
                // The separator follows every name, the last one too: items A and B with ";" give
                // "A;B;". The child named Structure is left out.
                if (name != QStringLiteral("Structure")) text += name + A[1].toString();
            }
        return QVariantList{text};
    });
    AddMember(QStringLiteral("AttributeList"), QStringLiteral("ss"), [this](const QVariantList& A) {
        QString text;
        if (TQorBinaryTag* tag = TagAtPath(A[0].toString()))
            for (int32_t i = 0; i < tag->Attributes()->Count(); ++i)
                text += tag->Attributes()->Items(i)->ItemName() + A[1].toString();
        return QVariantList{text};
    });
    AddMember(QStringLiteral("AttributeValue"), QStringLiteral("ss"),
              [this](const QVariantList& A) {
                  TQorBinaryTag* tag = TagAtPath(A[0].toString());
                  TQorBinaryAttribute* attr =
                      tag ? tag->AttributeByName(A[1].toString(), false) : nullptr;
                  return QVariantList{attr ? attr->GetAsWideString() : QString()};
              });
}

TFQFile::~TFQFile() {
    Unwatch();
    // The handler was added only if Initialize found a list, and the list itself may be gone by
    // now.
    if (FInitialized)
        if (TFQFileList* list = UFQFile::FQFileList())
            list->OnDelFile()->Delete(this, &TFQFile::OpenFileDeleted);
}

// Repeated calls add the handler once. Without a list the flag stays false, so a later call can
// still connect.
void TFQFile::Initialize() {
    if (FInitialized) return;
    if (TFQFileList* list = UFQFile::FQFileList()) {
        list->OnDelFile()->Add(this, &TFQFile::OpenFileDeleted);
        FInitialized = true;
    }
}

::TFQFile* TFQFile::FQFile() const {
    return FFQFile;
}

// Does not take the handler off an earlier file, so callers come here with nothing held or after
// Unwatch. Ownership is not set either; Load marks a file it made right afterwards.
void TFQFile::Watch(::TFQFile* AFile) {
    FFQFile = AFile;
    if (AFile) AFile->OnFileNameChange()->Add(this, &TFQFile::FileNameChange);
}

// The pointer is null by itself when the core file was deleted elsewhere; then there is no handler
// left to remove. The ownership flag is reset too, so a caller that means to delete the file has
// to read it first.
void TFQFile::Unwatch() {
    if (FFQFile)
        if (TEventList* list = FFQFile->OnFileNameChange())
            list->Delete(this, &TFQFile::FileNameChange);
    FFQFile = nullptr;
    FOwnsFQFile = false;
}

void TFQFile::LoadFile(::TFQFile* AFile) {
    // Must come before the release: an owned file passed in again would otherwise be freed and
    // then watched.
    if (AFile == FFQFile) return;
    ReleaseFQFile();
    Watch(AFile);
    if (AFile) FFileName = AFile->FileName();
}

void TFQFile::FileNameChange(QObject*) {
    if (!FFQFile) return;
    FFileName = FFQFile->FileName();
    FOnFileNameChange->Fire(this);
}

// The sender is ignored. Whichever file was removed, the held one counts as gone as soon as the
// list no longer contains it.
void TFQFile::OpenFileDeleted(QObject*) {
    TFQFileList* list = UFQFile::FQFileList();
    if (FFQFile && list && list->IndexOf(FFQFile.data()) < 0) Unwatch();
}

bool TFQFile::Load(const QString& AFileName) {
    if (!QFileInfo(AFileName).isFile() || !UFQFile::IsFQ7File(AFileName)) return false;
    TFQFileList* list = UFQFile::FQFileList();
    // A file that is already open is shared instead of being read a second time. If it is the one
    // held already, just the name below is taken over. Without a list the index is -1 and the file
    // is read from disk.
    const int32_t index = list ? list->IndexOf(AFileName) : -1;
    if (index < 0) {
        if (!FFQFile) {
            Watch(new ::TFQFile());
            FOwnsFQFile = true;
        }
        FFQFile->Load(AFileName);
    } else if (list->Items(index) != FFQFile) {
        // Another party's file: taken over, the earlier one left alone.
        Unwatch();
        Watch(list->Items(index));
    }
    FFileName = AFileName;
    return true;
}

bool TFQFile::Save(const QString& AFileName) {
    if (!FFQFile) return false;
    // The new name is stored after the core file has saved, so an exception from there leaves the
    // old name in place.
    const QString name = AFileName.isEmpty() ? FFileName : AFileName;
    FFQFile->Save(name, true);
    FFileName = name;
    return true;
}

void TFQFile::Close() {
    ReleaseFQFile();
}

void TFQFile::ReleaseFQFile() {
    ::TFQFile* file = FFQFile;
    // Pointer and flag are copied first because Unwatch clears both. Unwatch has to precede the
    // delete, as it takes the handler off the still living file.
    const bool owned = FOwnsFQFile;
    Unwatch();
    // A file another party opened stays with it: freeing it would pull it
    // away under a window that still works on it.
    if (owned) delete file;
}

TQorBinaryTag* TFQFile::TagAtPath(const QString& APath) const {
    if (!FFQFile) return nullptr;
    // The path starts below the calculation tag, its steps divided by a backslash.
    TQorBinaryTag* calc = FFQFile->CalculationTag();
    if (APath.isEmpty()) return calc;
    return calc->TagByPath(APath, QStringLiteral("\\"), false, true);
}

} // namespace CoClassFQFile
