/*
 * Keeps the editing state of help pages and controls, plus ten bookmark slots per tree, and stores
 * them in stream files. A page name is first brought to a path relative to the help source folder,
 * which is its key in a sorted list; a control is keyed by its name and switch states joined by
 * dots. Asking for an entry by name creates it when absent. A new page entry reports no changes
 * until EndInit, called once the list holds it. Saving needs help editing to be allowed and skips
 * unchanged files. The main lists, one per language, are loaded on first use and saved when the
 * application ends.
 */
#include "base/help/UHelpFileList.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/StreamFunc.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

using namespace HelpFunc;
using namespace StreamFunc;

namespace {

const QString cVersion = QStringLiteral("Vers7.0");
const QString cCommon = QStringLiteral("Common");

// Keys and stored names use backslashes, so a name passes through here before it reaches the file
// system; CheckFileName asks for the opposite form with true.
QString OnDisk(const QString& Name) {
    return StrFunc::FileNameSlash(Name, false);
}

// The source folder is joined to SubDir without a separator, so HlpSourceDir has to end in one;
// FNPath relies on the same.
bool PageInSource(const QString& SubDir, const QString& AFileName) {
    return QFileInfo::exists(HlpInfoClass().HlpSourceDir(-1) + OnDisk(SubDir) + u'/' +
                             OnDisk(AFileName));
}

// Bytes left in the stream.
int64_t Left(TStream& AStream) {
    return AStream.Size() - AStream.Position();
}

void WriteRecord(TStream& AStream, const QObject* AObject) {
    ComponentStream::TWriteOptions options;
    options.TextStyle = tsUnicode;
    ComponentStream::WriteComponent(AStream, AObject, options);
}

// Whether the file already holds these bytes, or is missing and there is
// nothing to keep: such a save writes nothing.
bool NothingToWrite(const QByteArray& ABytes, const QString& AFileName, bool AHoldsNothing) {
    // AHoldsNothing counts only while the file is missing: a list that has been emptied still
    // overwrites an existing file. A file that exists but cannot be opened counts as different, so
    // the save is tried.
    QFile file(AFileName);
    if (!file.exists()) return AHoldsNothing;
    return file.open(QIODevice::ReadOnly) && file.readAll() == ABytes;
}

// The number of slots is also tested in THelpBookmarkList::LoadFromStream; both places must agree,
// or each loaded tree would be reset.
void FillUnassigned(TStringList& AList) {
    AList.Clear();
    for (int i = 0; i < 10; ++i)
        AList.Add(UHelpFileList::cNotAssigned);
}

} // namespace

// This text is written to the bookmark file for each free slot and compared in HoldsBookmarks. If
// it changed, free slots in existing files would count as bookmarks.
const QString UHelpFileList::cNotAssigned = QStringLiteral("Not assigned");

// ---- THelpFile ----

THelpFile::THelpFile() : FNote(std::make_unique<TStringList>()) {}

// The project is copied from the list here, so the list must know its own project before it makes
// entries.
THelpFile::THelpFile(THelpFileList* AHelpFileList) : THelpFile() {
    FHelpFileList = AHelpFileList;
    FHelpProject = AHelpFileList ? AHelpFileList->HelpProject() : nullptr;
}

THelpFile::~THelpFile() = default;

// Stays silent while the entry is being filled, so handlers do not see a half-read record; an
// entry without a list has no one to tell.
void THelpFile::Changed() {
    if (!FInitializing && FHelpFileList) FHelpFileList->OnChange().Fire(this);
}

void THelpFile::SetFileName(const QString& Value) {
    FFileName = Value;
    // A folder already set is kept. Otherwise the project's folder wins over the common one: a
    // page found in both gets the project's. A name that already carries its folder is normally
    // found in neither, so the folder remains part of FFileName and FRelPath stays empty.
    if (FHelpProject && FRelPath.isEmpty()) {
        const QString project = FHelpProject->GetProjectName();
        if (!project.isEmpty() && PageInSource(project, Value))
            FRelPath = project;
        else if (PageInSource(cCommon, Value))
            FRelPath = cCommon;
    }
    Changed();
}

void THelpFile::SetRelPath(const QString& Value) {
    FRelPath = Value;
    Changed();
}

void THelpFile::SetState(int32_t Value) {
    FState = Value;
    Changed();
}

// Copies the lines, so the caller keeps its list; null empties the note. Passing the entry's own
// list copies nothing but still reports a change, which serves a note edited in place.
void THelpFile::SetNote(TStringList* Value) {
    if (Value != FNote.get()) {
        if (Value)
            FNote->Assign(*Value);
        else
            FNote->Clear();
    }
    Changed();
}

// Joined with a backslash on every platform, because the result is the entry's key in
// THelpFileList.
QString THelpFile::FNRelPath() const {
    return StrFunc::ConcatPath(FRelPath, FFileName, false, u'\\');
}

QString THelpFile::FNPath() const {
    return HlpInfoClass().HlpSourceDir(-1) + OnDisk(FNRelPath());
}

void THelpFile::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const THelpFile*>(Source);
    if (!source) throw EFQInternal(QStringLiteral("Invalid call \"Assign\""));
    // The name goes first because SetFileName may fill an empty folder from what is on disk;
    // SetRelPath then replaces that guess by the source's folder, even an empty one. In the other
    // order the copy's key could differ from the source's.
    SetFileName(source->FFileName);
    SetRelPath(source->FRelPath);
    SetState(source->FState);
    SetNote(source->FNote.get());
}

// ---- TControlForList ----

TControlForList::TControlForList() : FNote(std::make_unique<TStringList>()) {}

TControlForList::TControlForList(THelpFileList* AHelpFileList) : TControlForList() {
    FHelpFileList = AHelpFileList;
    FHelpProject = AHelpFileList ? AHelpFileList->HelpProject() : nullptr;
}

TControlForList::~TControlForList() = default;

// The four parts are always written, empty or not: control "Btn" with state -1, no switch and
// index -1 gives "Btn.-1..-1". This is the key of the control list.
QString TControlForList::ControlString(const QString& AControlName, int32_t ASwitchState,
                                       const QString& ADepSwitch, int32_t ADepSwitchIndex) {
    return AControlName + u'.' + QString::number(ASwitchState) + u'.' + ADepSwitch + u'.' +
           QString::number(ADepSwitchIndex);
}

void TControlForList::InitControl(const QString& AControlName, int32_t ASwitchState,
                                  const QString& ADepSwitch, int32_t ADepSwitchIndex) {
    FControlName = AControlName;
    FSwitchState = ASwitchState;
    FDepSwitch = ADepSwitch;
    FDepSwitchIndex = ADepSwitchIndex;
}

QString TControlForList::Control() const {
    return ControlString(FControlName, FSwitchState, FDepSwitch, FDepSwitchIndex);
}

// Reverses ControlString: "Btn.2.Sw.1" gives name "Btn", state 2, switch "Sw" and index 1. State
// and index become -1 when their part is no integer.
void TControlForList::SetControl(const QString& Value) {
    const QStringView point = u".";
    FControlName = StrFunc::StringPart(Value, 1, point, false, false, true);
    FSwitchState =
        StrFunc::MyStrToInt(StrFunc::StringPart(Value, 2, point, false, false, true), -1);
    FDepSwitch = StrFunc::StringPart(Value, 3, point, false, false, true);
    // The added point ends the fourth part the way the first three are ended.
    FDepSwitchIndex =
        StrFunc::MyStrToInt(StrFunc::StringPart(Value + u'.', 4, point, false, false, true), -1);
}

// Copies like THelpFile::SetNote, but tells no handler.
void TControlForList::SetNote(TStringList* Value) {
    if (Value == FNote.get()) return;
    if (Value)
        FNote->Assign(*Value);
    else
        FNote->Clear();
}

// ---- THelpFileList ----

THelpFileList::THelpFileList(QObject* AOwner)
    : QObject(AOwner), FOnChange(std::make_unique<TEventList>()),
      FHelpFileList(std::make_unique<TStringList>(true)),
      FControlList(std::make_unique<TStringList>(true)) {
    // Both lists own their objects. Accepting duplicates means AddObject refuses no entry; page
    // keys are kept unique by AddHelpFile and LoadFromStream, while a control key may occur more
    // than once.
    FHelpFileList->SetSorted(true);
    FHelpFileList->SetDuplicates(dupAccept);
    FControlList->SetSorted(true);
    FControlList->SetDuplicates(dupAccept);
    // An owner of another class just leaves the list without a project. This must precede the
    // default entry, whose constructor asks the list for the project.
    FHelpProject = qobject_cast<THelpProject*>(AOwner);
    // The default entry is held beside the list, so it is neither counted, found by name nor
    // saved.
    FDefaultHelpFile = std::make_unique<THelpFile>(this);
    FDefaultHelpFile->EndInit();
}

THelpFileList::~THelpFileList() {
    // No handler is told of the entries going.
    FOnChange.reset();
    FHelpFileList.reset();
    FControlList.reset();
    FDefaultHelpFile.reset();
}

// An index outside the list gives null, which lets callers pass on the -1 of a failed search.
THelpFile* THelpFileList::HelpFile(int32_t Index) const {
    if (Index < 0 || Index >= FHelpFileList->Count()) return nullptr;
    return static_cast<THelpFile*>(FHelpFileList->Objects(Index));
}

// Asking for an unknown page adds it. Use IndexOfHelpFile to test for a page without growing the
// list.
THelpFile* THelpFileList::HelpFileByName(const QString& AFileName) {
    const int32_t index = IndexOfHelpFile(AFileName);
    if (index >= 0) return HelpFile(index);
    return NewHelpFile(CheckFileName(AFileName));
}

TControlForList* THelpFileList::Control(int32_t Index) const {
    if (Index < 0 || Index >= FControlList->Count()) return nullptr;
    return static_cast<TControlForList*>(FControlList->Objects(Index));
}

// The search takes AControlStr as it stands, whereas a new entry is keyed by the string rebuilt
// from its parts, so pass the full four-part form that ControlString makes.
TControlForList* THelpFileList::ControlByName(const QString& AControlStr) {
    const int32_t index = FControlList->IndexOf(AControlStr);
    if (index >= 0) return Control(index);
    return NewControl(AControlStr);
}

int32_t THelpFileList::HelpFileCount() const {
    return FHelpFileList->Count();
}

int32_t THelpFileList::ControlCount() const {
    return FControlList->Count();
}

void THelpFileList::Clear() {
    FHelpFileList->Clear();
    FControlList->Clear();
}

// Turns the spellings of a page name into one key. With project "Proj", a bare "a.htm" becomes
// "Proj\a.htm" if the page is there, else "Common\a.htm" if it is there, else stays "a.htm". Names
// with a slash are not searched for, and without a project neither are bare ones. An absolute path
// is made relative to the source folder.
QString THelpFileList::CheckFileName(const QString& AFileName) const {
    QString name = AFileName;
    if (FHelpProject && !name.contains(u'\\') && !name.contains(u'/')) {
        const QString project = FHelpProject->GetProjectName();
        if (!project.isEmpty() && PageInSource(project, name))
            name = project + u'\\' + name;
        else if (PageInSource(cCommon, name))
            name = cCommon + u'\\' + name;
    }
    const QString disk = OnDisk(name);
    if (QDir::isAbsolutePath(disk)) return HlpInfoClass().RelToSourceDir(disk, true);
    return StrFunc::FileNameSlash(name, true);
}

THelpFile* THelpFileList::NewHelpFile(const QString& AFileName) {
    auto* file = new THelpFile(this);
    file->SetFileName(AFileName);
    // The key is taken before the entry is handed over, because AddHelpFile deletes it when the
    // page is already listed. The search by key then returns whichever entry the list kept.
    const QString key = file->FNRelPath();
    AddHelpFile(file);
    const int32_t index = FHelpFileList->IndexOf(key);
    THelpFile* result = HelpFile(index);
    if (result) result->EndInit();
    return result;
}

// Takes ownership. A duplicate is deleted at once, so the caller must not use its pointer
// afterwards unless it has ruled that out. The key is computed here once, so name and folder must
// be set before.
void THelpFileList::AddHelpFile(THelpFile* AHelpFile) {
    if (!AHelpFile) return;
    const QString key = AHelpFile->FNRelPath();
    if (FHelpFileList->IndexOf(key) >= 0) {
        delete AHelpFile;
        return;
    }
    FHelpFileList->AddObject(key, AHelpFile);
}

void THelpFileList::DelHelpFile(const QString& AFileName) {
    const int32_t index = IndexOfHelpFile(AFileName);
    if (index < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    DelHelpFile(index);
}

void THelpFileList::DelHelpFile(int32_t Index) {
    FHelpFileList->Delete(Index);
}

// Looks for this very object, not for an entry with the same path.
int32_t THelpFileList::IndexOfHelpFile(const THelpFile* AHelpFile) const {
    return FHelpFileList->IndexOfObject(AHelpFile);
}

int32_t THelpFileList::IndexOfHelpFile(const QString& AFileName) const {
    return FHelpFileList->IndexOf(CheckFileName(AFileName));
}

// Does not look for an existing entry: a second call with the same values adds a second one. The
// list owns the result.
TControlForList* THelpFileList::NewControl(const QString& AControlName, int32_t ASwitchState,
                                           const QString& ADepSwitch, int32_t ADepSwitchIndex) {
    auto* control = new TControlForList(this);
    control->InitControl(AControlName, ASwitchState, ADepSwitch, ADepSwitchIndex);
    AddControl(control);
    return control;
}

TControlForList* THelpFileList::NewControl(const QString& AControlStr) {
    auto* control = new TControlForList(this);
    control->SetControl(AControlStr);
    AddControl(control);
    return control;
}

void THelpFileList::AddControl(TControlForList* AControl) {
    // The key is fixed at this moment, so the control's values must be set before it is added.
    if (AControl) FControlList->AddObject(AControl->Control(), AControl);
}

void THelpFileList::DelControl(const QString& AControlName, int32_t ASwitchState,
                               const QString& ADepSwitch, int32_t ADepSwitchIndex) {
    DelControl(
        TControlForList::ControlString(AControlName, ASwitchState, ADepSwitch, ADepSwitchIndex));
}

void THelpFileList::DelControl(const QString& AControlStr) {
    const int32_t index = FControlList->IndexOf(AControlStr);
    if (index < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    DelControl(index);
}

void THelpFileList::DelControl(int32_t Index) {
    FControlList->Delete(Index);
}

// Merges pages only; the other list's controls are not taken over. Pages already present keep
// their own state and note.
void THelpFileList::AddHelpFileList(const THelpFileList& AHelpFileList) {
    for (int32_t i = 0; i < AHelpFileList.HelpFileCount(); ++i) {
        const THelpFile* source = AHelpFileList.HelpFile(i);
        if (FHelpFileList->IndexOf(source->FNRelPath()) >= 0) continue;
        auto* file = new THelpFile(this);
        file->Assign(source);
        // Assign copied name and folder exactly, so the key equals the one just found absent.
        // AddHelpFile therefore cannot delete the entry, and it may still be used below.
        AddHelpFile(file);
        file->EndInit();
    }
}

void THelpFileList::LoadFromFile(const QString& AFileName) {
    // The name is kept even when the file is missing, so that a later SaveToFile without a name
    // creates it. In that case the present entries stay, since clearing happens in LoadFromStream.
    FFileName = AFileName;
    if (!QFileInfo::exists(OnDisk(AFileName))) return;
    try {
        TMemoryStream stream;
        stream.LoadFromFile(OnDisk(AFileName));
        LoadFromStream(stream);
    } catch (const std::exception&) {
        // A damaged list keeps the entries read before the damage.
    }
}

void THelpFileList::SaveToFile(const QString& AFileName) {
    if (!CanEditHelp()) return;
    const QString fileName = OnDisk(AFileName.isEmpty() ? FFileName : AFileName);
    if (fileName.isEmpty()) return;
    try {
        // Everything is written to memory first: the bytes can be compared with the file, and a
        // failure while writing a record leaves the disk untouched.
        TMemoryStream stream;
        SaveToStream(stream);
        if (NothingToWrite(stream.Bytes(), fileName, HelpFileCount() == 0 && ControlCount() == 0))
            return;
        // Reached only when the content differs, so repeated saves of the same state make no
        // further backups.
        THlpInfos::BackupFile(fileName);
        // Replaces the file whole: a failed write leaves the old one.
        stream.SaveToFile(fileName);
    } catch (const std::exception&) {
        // Saving the editing states must not stop the authoring.
    }
}

void THelpFileList::LoadFromStream(TStream& AStream) {
    Clear();
    auto readFile = [this, &AStream]() {
        // The pointer holds the entry until the list takes it, so a record that throws while being
        // read, or a duplicate, is freed.
        auto file = std::make_unique<THelpFile>(this);
        ComponentStream::ReadComponent(AStream, file.get());
        // As AddHelpFile: a second record of a file is dropped.
        const QString key = file->FNRelPath();
        if (FHelpFileList->IndexOf(key) >= 0) return;
        THelpFile* taken = file.release();
        FHelpFileList->AddObject(key, taken);
        // Ends the silent phase after the record is complete and listed; loading thus fires no
        // change from the setters.
        taken->EndInit();
    };
    auto readControl = [this, &AStream]() {
        auto control = std::make_unique<TControlForList>(this);
        ComponentStream::ReadComponent(AStream, control.get());
        AddControl(control.release());
    };
    const int64_t start = AStream.Position();
    const int32_t first = ReadIntFromStream(AStream);
    bool versioned = false;
    // The first number is either the length of the version text, 7, or the page count of the older
    // form. Seven pages would look the same, so the text itself is compared, provided its 14 bytes
    // are there. If it does not match, reading resumes behind the 4-byte count.
    if (first == cVersion.size() && Left(AStream) >= 2 * first) {
        AStream.SetPosition(start);
        versioned = ReadStrFromStream(AStream) == cVersion;
        if (!versioned) AStream.SetPosition(start + 4);
    }
    if (versioned) {
        // The section titles are read past without a check; the sections are told apart by their
        // order alone.
        ReadStrFromStream(AStream);
        const int32_t files = ReadIntFromStream(AStream);
        for (int32_t i = 0; i < files; ++i)
            readFile();
        ReadStrFromStream(AStream);
        const int32_t controls = ReadIntFromStream(AStream);
        for (int32_t i = 0; i < controls; ++i)
            readControl();
        return;
    }
    // The older form: the file records come first, then maybe the controls.
    for (int32_t i = 0; i < first; ++i)
        readFile();
    // The older form may end after the pages or after the section title; what was read so far is
    // then the whole list.
    if (Left(AStream) < 2) return;
    ReadStrFromStream(AStream);
    if (Left(AStream) < 2) return;
    const int32_t controls = ReadIntFromStream(AStream);
    for (int32_t i = 0; i < controls; ++i)
        readControl();
}

// The order must match LoadFromStream, which expects each count before its records. Entries go out
// in list order, which is sorted, so the same content gives comparable bytes for NothingToWrite.
void THelpFileList::SaveToStream(TStream& AStream) const {
    WriteStrToStream(cVersion, AStream);
    WriteStrToStream(QStringLiteral("HelpFileInfos"), AStream);
    WriteIntToStream(HelpFileCount(), AStream);
    for (int32_t i = 0; i < HelpFileCount(); ++i)
        WriteRecord(AStream, HelpFile(i));
    WriteStrToStream(QStringLiteral("ControlInfos"), AStream);
    WriteIntToStream(ControlCount(), AStream);
    for (int32_t i = 0; i < ControlCount(); ++i)
        WriteRecord(AStream, Control(i));
}

// ---- THelpBookmarkList ----

THelpBookmarkList::THelpBookmarkList(QObject* AOwner)
    : QObject(AOwner), FBookmarks(std::make_unique<TStringList>(true)) {
    // No owner is allowed, but an owner that is not a project throws, unlike in THelpFileList.
    if (AOwner) {
        FHelpProject = qobject_cast<THelpProject*>(AOwner);
        if (!FHelpProject) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    }
}

THelpBookmarkList::~THelpBookmarkList() = default;

// An unknown tree is added with all slots free, so even reading makes an entry. The list owns the
// result, which stays valid until Clear.
TStringList* THelpBookmarkList::GetBookmarks(const QString& AVTree) {
    const int32_t index = FBookmarks->IndexOf(AVTree);
    if (index >= 0) return static_cast<TStringList*>(FBookmarks->Objects(index));
    auto* list = new TStringList();
    FillUnassigned(*list);
    FBookmarks->AddObject(AVTree, list);
    return list;
}

// Refills the existing list instead of replacing it, so pointers from GetBookmarks remain valid.
// An unknown tree is added.
void THelpBookmarkList::ClearBookmarkList(const QString& AVTree) {
    FillUnassigned(*GetBookmarks(AVTree));
}

void THelpBookmarkList::Clear() {
    FBookmarks->Clear();
}

int32_t THelpBookmarkList::TreeCount() const {
    return FBookmarks->Count();
}

QString THelpBookmarkList::TreeName(int32_t Index) const {
    return FBookmarks->Strings(Index);
}

// The number of trees does not answer this, because GetBookmarks adds a tree on mere access; a
// slot with another text than the marker does.
bool THelpBookmarkList::HoldsBookmarks() const {
    for (int32_t i = 0; i < FBookmarks->Count(); ++i) {
        const auto* marks = static_cast<const TStringList*>(FBookmarks->Objects(i));
        for (int32_t m = 0; marks && m < marks->Count(); ++m)
            if ((*marks)[m] != UHelpFileList::cNotAssigned) return true;
    }
    return false;
}

void THelpBookmarkList::LoadFromFile(const QString& AFileName) {
    FFileName = AFileName;
    if (!QFileInfo::exists(OnDisk(AFileName))) return;
    try {
        TMemoryStream stream;
        stream.LoadFromFile(OnDisk(AFileName));
        LoadFromStream(stream);
    } catch (const std::exception&) {
        // A damaged file keeps the trees read before the damage.
    }
}

void THelpBookmarkList::SaveToFile(const QString& AFileName) {
    if (!CanEditHelp()) return;
    const QString fileName = OnDisk(AFileName.isEmpty() ? FFileName : AFileName);
    if (fileName.isEmpty()) return;
    try {
        TMemoryStream stream;
        SaveToStream(stream);
        // Trees that were looked at but never marked do not create a file.
        if (NothingToWrite(stream.Bytes(), fileName, !HoldsBookmarks())) return;
        stream.SaveToFile(fileName);
    } catch (const std::exception&) {
        // Bookmarks are a convenience; losing a save must not stop the authoring.
    }
}

void THelpBookmarkList::LoadFromStream(TStream& AStream) {
    // Reads from the start whatever the position, unlike THelpFileList. The version text is read
    // past without being compared. Nothing is cleared: a tree named in the stream is overwritten,
    // the others stay.
    AStream.SetPosition(0);
    ReadStrFromStream(AStream);
    const int32_t trees = ReadIntFromStream(AStream);
    for (int32_t i = 0; i < trees; ++i) {
        const QString name = ReadStrFromStream(AStream);
        const QString text = ReadStrFromStream(AStream);
        TStringList* list = GetBookmarks(name);
        list->SetText(text);
        // Slots are addressed by position, so a text that does not give exactly ten lines is
        // discarded and the tree starts with free slots.
        if (list->Count() != 10) FillUnassigned(*list);
    }
}

void THelpBookmarkList::SaveToStream(TStream& AStream) const {
    WriteStrToStream(cVersion, AStream);
    WriteIntToStream(FBookmarks->Count(), AStream);
    for (int32_t i = 0; i < FBookmarks->Count(); ++i) {
        WriteStrToStream(FBookmarks->Strings(i), AStream);
        WriteStrToStream(static_cast<TStringList*>(FBookmarks->Objects(i))->Text(), AStream);
    }
}

// ---- The main lists ----

namespace {

// The index is the language number, 0 or 1; a slot is null until its list is first asked for.
std::array<std::unique_ptr<THelpFileList>, 2>& MainLists() {
    static std::array<std::unique_ptr<THelpFileList>, 2> lists;
    return lists;
}

// When the application ends, each list made is saved to its own file (with
// help authoring switched on) and freed.
void SaveMainLists() {
    for (auto& list : MainLists()) {
        if (!list) continue;
        // Without a name the list goes back to the file it was loaded from, or would have been
        // loaded from.
        list->SaveToFile();
        list.reset();
    }
}

} // namespace

THelpFileList& UHelpFileList::MainHelpFileList(int32_t LanguageId) {
    // A negative number means the active language. The range is tested before the array is
    // indexed, since the array itself does not check.
    const int32_t language = LanguageId < 0 ? HlpInfoClass().ActLangId() : LanguageId;
    if (language != 0 && language != 1)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(LanguageId));
    std::unique_ptr<THelpFileList>& list = MainLists()[language];
    if (!list) {
        static bool registered = false;
        // Registered once per process, and only when an application exists. If the list for
        // language 0 is made before the application and the one for 1 after it, the second call
        // registers the routine, which then saves both.
        if (!registered && QCoreApplication::instance()) {
            qAddPostRoutine(SaveMainLists);
            registered = true;
        }
        list = std::make_unique<THelpFileList>();
        list->LoadFromFile(HlpInfoClass().HUDFNPath(QString(), language));
    }
    return *list;
}
