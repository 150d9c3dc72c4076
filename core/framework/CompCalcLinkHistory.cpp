#include "core/framework/CompCalcLinkHistory.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

using namespace CompCalcLink;

namespace {

constinit const TResourceString rsLastSessionCrashed{
    u"rsLastSessionCrashed", u"Die letzte Sitzung von FLUVON wurde nicht korrekt beendet."};
constinit const TResourceString rsUnsavedRecoverable{
    u"rsUnsavedRecoverable", u"Nicht gespeicherte Berechnungen koennen wiederhergestellt werden."};
constinit const TResourceString rsOpenAutoSaveFolder{
    u"rsOpenAutoSaveFolder",
    u"Moechten Sie jetzt den Ordner mit den nicht gespeicherten Berechnungen oeffnen?"};
constinit const TResourceString rsSwitchAutoSaveOff{u"rsSwitchAutoSaveOff",
                                                    u"Auto-Speichern abschalten"};
constinit const TResourceString rsSwitchAutoSaveOn{
    u"rsSwitchAutoSaveOn", u"Moechten Sie jetzt die Funktion Auto-Speichern aktivieren?"};

const QString cGeneralSection = QStringLiteral("General");
const QString cCrashKey = QStringLiteral("Crash");

// States are copied in pieces of this size.
constexpr int64_t cCopyBlock = int64_t(1) << 20;

QStringList gWrittenAutoSaveFiles;

[[noreturn]] void RaiseHistoryFault() {
    throw ECompCalcLink(rsFatalError() + QStringLiteral("Write History"));
}

void CopyBlocks(TStream& Source, TStream& Target, int64_t Size) {
    QByteArray block;
    for (int64_t done = 0; done < Size;) {
        const int64_t piece = std::min(cCopyBlock, Size - done);
        block.resize(static_cast<qsizetype>(piece));
        if (Source.Read(block.data(), piece) != piece) RaiseHistoryFault();
        if (Target.Write(block.constData(), piece) != piece) RaiseHistoryFault();
        done += piece;
    }
}

// Only a plain file of exactly that name: no pattern and no folder is
// expanded or removed on behalf of a copy's name.
bool DeleteCopy(const QString& FileName) {
    const QFileInfo info(FileName);
    if (!info.exists() && !info.isSymLink()) return true;
    return (info.isFile() || info.isSymLink()) && QFile::remove(FileName);
}

bool FolderHoldsFiles(const QString& Folder) {
    return !QDir(Folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

// ---- the snapshot ---------------------------------------------------------------------

void TSnapShot::Take() {
    if (!fObject) return;
    Clear();
    try {
        // Defaults too: what the object's reset leaves in place comes back as well.
        ComponentStream::WriteComponent(fMemoryStream, fObject, {tsCompact, true});
        fSnapShotAvail = true;
    } catch (...) {
        Clear();
    }
}

bool TSnapShot::Restore(bool DoClear) {
    if (!fSnapShotAvail || !fObject) return false;
    try {
        fMemoryStream.SetPosition(0);
        ComponentStream::ReadComponent(fMemoryStream, fObject);
        if (auto* module = qobject_cast<TAncestorCalcModule*>(fObject)) module->Loaded();
        if (DoClear) Clear();
        return true;
    } catch (...) {
        return false;
    }
}

void TSnapShot::Clear() {
    fSnapShotAvail = false;
    fMemoryStream.Clear();
}

// ---- auto-save unit routines ----------------------------------------------------------

namespace CompCalcLink {

QStringList WrittenAutoSaveFiles() {
    return gWrittenAutoSaveFiles;
}

void AddWrittenAutoSaveFile(const QString& FileName) {
    if (!gWrittenAutoSaveFiles.contains(FileName)) gWrittenAutoSaveFiles.append(FileName);
}

QString AutoSaveFileNameOf(const QString& Name, const QString& Extension) {
    if (BasicDecl::AutoSaveFolder.isEmpty()) return QString();
    return StrFunc::MakeFilePath(BasicDecl::AutoSaveFolder) + Name + QLatin1Char('.') + Extension;
}

void RemoveAutoSaveFile(const QString& Name, const QString& Extension) {
    if (!BasicDecl::DoAutoSave || BasicDecl::AutoSaveFolder.isEmpty()) return;
    try {
        const QString fileName = AutoSaveFileNameOf(Name, Extension);
        if (DeleteCopy(fileName)) gWrittenAutoSaveFiles.removeAll(fileName);
    } catch (...) {
    }
}

void OpenAutoSaveFolder(bool /*Flag*/) {
    using namespace uRegisterOptions;
    if (RegReadBool(cGeneralSection, cCrashKey, false)) {
        BasicDecl::DoAutoSave = GetAutoSaveOption();
        if (BasicDecl::DoAutoSave) {
            BasicDecl::AutoSaveFolder = UMainOptions::MainOptions()->GetAutoSaveFolder();
            if (!BasicDecl::AutoSaveFolder.isEmpty() &&
                FolderHoldsFiles(BasicDecl::AutoSaveFolder)) {
                bool checked = false;
                const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                    rsLastSessionCrashed() + QStringLiteral("\r") + rsUnsavedRecoverable() +
                        QStringLiteral("\r\r") + rsOpenAutoSaveFolder(),
                    mtConfirmation, mbYesNo, 0, checked, QString(), rsSwitchAutoSaveOff());
                if (answer == mrYes) YRKProcs::OpenFolder(BasicDecl::AutoSaveFolder);
                SetAutoSaveOption(!checked);
                BasicDecl::DoAutoSave = !checked;
            }
        } else if (YRKComCtrls::YRKMessageDlg(rsLastSessionCrashed() + QStringLiteral("\r\r") +
                                                  rsSwitchAutoSaveOn(),
                                              mtConfirmation, mbYesNo, 0) == mrYes) {
            BasicDecl::DoAutoSave = true;
            SetAutoSaveOption(true);
            BasicDecl::AutoSaveFolder = UMainOptions::MainOptions()->GetAutoSaveFolder();
        }
    }
    RegWriteBool(cGeneralSection, cCrashKey, true);
}

void ClearAutoSaveFolder() {
    uRegisterOptions::RegWriteBool(cGeneralSection, cCrashKey, false);
    if (!BasicDecl::DoAutoSave || BasicDecl::AutoSaveFolder.isEmpty()) return;
    // Only the copies of this run: the folder may hold copies of another
    // program instance or of a run that ended otherwise.
    for (const QString& fileName : QStringList(gWrittenAutoSaveFiles))
        if (DeleteCopy(fileName)) gWrittenAutoSaveFiles.removeAll(fileName);
}

} // namespace CompCalcLink

// ---- the document's undo history ------------------------------------------------------

void TSuperCalcModule::InitHistory() {
    ClearHistory();
    const bool undoing = fUndoing;
    fUndoing = false;
    TryFinally([&] { AddToHistory(); }, [&] { fUndoing = undoing; });
}

void TSuperCalcModule::RecordHistoryState(const std::function<QByteArray()>& State) {
    fUndoing = true;
    TryFinally(
        [&] {
            // Taken first: the limit may drop every state, the last one too.
            const QByteArray state = State();
            while (HistoryCount() > fMaxHistoryCount)
                fHistory.erase(fHistory.begin());
            fHistory.push_back(state);
            ++fStatesRecorded;
        },
        [&] {
            TryFinally(
                [&] {
                    if (fMainCalcModule) fMainCalcModule->DoAfterCalculate();
                },
                [&] { fUndoing = false; });
        });
}

void TSuperCalcModule::AddToHistory() {
    if (!fUseHistory || fUndoing || !GetActive()) return;
    RecordHistoryState([this] {
        // Undoing is set, so the state carries no history of its own.
        // About as long as the last one: made in one block. The room is a
        // little more than the last one took, for states alternating between
        // two cases differ by a few bytes, and one just longer would be
        // copied into a larger block near its end.
        TMemoryStream state;
        if (!fHistory.empty()) {
            const qsizetype last = fHistory.back().size();
            state.Bytes().reserve(last + last / 64 + 256);
        }
        WriteState(state);
        return state.Bytes();
    });
}

void TSuperCalcModule::RepeatLastHistoryState() {
    if (fUseHistory && !fUndoing && GetActive() && !fHistory.empty())
        RecordHistoryState([this] { return fHistory.back(); });
    CheckAutoSave();
}

bool TSuperCalcModule::UnDo() {
    if (!GetCanUndo()) return false;
    bool result = false;
    const bool undoing = fUndoing;
    // Taken first: the reset applies the undo limit of the options, which may
    // have been lowered meanwhile and drops the oldest states.
    TMemoryStream previous(fHistory[fHistory.size() - 2]);
    TMemoryStream current(fHistory.back());
    try {
        BeginSetValues();
        QuietStorno();
        fUndoing = true;
        try {
            BeginSetValues();
            ReadState(previous);
        } catch (...) {
            // A state that cannot be read must not leave half of it behind:
            // back to the current state, which stays the last one.
            RestoreState(current);
            DoAfterLastCalculate(true);
            throw;
        }
        if (!fHistory.empty()) fHistory.pop_back();
        DoAfterLastCalculate(true);
        result = true;
    } catch (...) {
        result = false;
    }
    fUndoing = undoing;
    SetScreenCursor(Qt::ArrowCursor);
    return result;
}

void TSuperCalcModule::ClearHistory() {
    fHistory.clear();
}

void TSuperCalcModule::RemoveHistoryEntry(int32_t Index) {
    if (Index < 0 || Index >= HistoryCount()) return;
    fHistory.erase(fHistory.begin() + Index);
}

void TSuperCalcModule::SetMaxHistoryCount(int32_t Value) {
    if (Value == fMaxHistoryCount) return;
    fMaxHistoryCount = Value;
    while (HistoryCount() > std::max(Value, 0))
        fHistory.erase(fHistory.begin());
}

void TSuperCalcModule::WriteHistory(TStream& Stream) {
    const int64_t start = Stream.Position();
    try {
        Stream.WriteValue(qToLittleEndian<int32_t>(HistoryCount()));
        for (const QByteArray& state : fHistory) {
            Stream.WriteValue(qToLittleEndian<int32_t>(static_cast<int32_t>(state.size())));
            TMemoryStream source(state);
            CopyBlocks(source, Stream, state.size());
        }
    } catch (...) {
        // The stream goes on without the history.
        Stream.SetPosition(start);
        Stream.SetSize(start);
    }
}

void TSuperCalcModule::ReadHistory(TStream& Stream) {
    const int64_t start = Stream.Position();
    try {
        const int32_t count = qFromLittleEndian(Stream.ReadValue<int32_t>());
        std::vector<QByteArray> states;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t size = qFromLittleEndian(Stream.ReadValue<int32_t>());
            // A size beyond the stream is damage, not a reason to allocate it.
            if (size < 0 || size > Stream.Size() - Stream.Position()) RaiseHistoryFault();
            TMemoryStream state;
            CopyBlocks(Stream, state, size);
            // A restored state's own history is not kept.
            if (!fUndoing) states.push_back(state.Bytes());
        }
        if (!fUndoing) fHistory = std::move(states);
    } catch (...) {
        Stream.SetPosition(start);
    }
}

void TSuperCalcModule::DefineProperties(TFiler& Filer) {
    // The additional data as a one-element list, so undo states, snapshots
    // and the backup of a read carry the fields with their values.
    Filer.DefineProperty(
        QStringLiteral("AdditionalDatas"),
        [this](TReader& Reader) {
            Reader.ReadListBegin();
            while (!Reader.EndOfList())
                Reader.ReadComponent(FAdditionalDatas);
            Reader.ReadListEnd();
        },
        [this](TWriter& Writer) {
            Writer.WriteListBegin();
            Writer.WriteComponent(FAdditionalDatas);
            Writer.WriteListEnd();
        },
        FAdditionalDatas != nullptr);
    Filer.DefineBinaryProperty(
        QStringLiteral("History"), [this](TStream& Stream) { ReadHistory(Stream); },
        [this](TStream& Stream) { WriteHistory(Stream); }, !fUndoing && !fHistory.empty());
}

// ---- the document's snapshot ----------------------------------------------------------

void TSuperCalcModule::TakeSnapShot() {
    fSnapShot->Take();
}

bool TSuperCalcModule::RestoreFromSnapShot() {
    // Without a snapshot the document stays as it is.
    if (!fSnapShot->Available()) return false;
    const Qt::CursorShape cursor = ScreenCursor();
    bool result = false;
    fUndoing = true;
    TryFinally(
        [&] {
            // A snapshot that cannot be read leaves the document as it was,
            // not reset and switched off.
            TMemoryStream current;
            WriteState(current);
            BeginSetValues();
            QuietStorno();
            result = fSnapShot->Restore(true);
            if (!result) RestoreState(current);
            DoAfterLastCalculate(false);
        },
        [&] {
            fUndoing = false;
            SetScreenCursor(cursor);
        });
    return result;
}

void TSuperCalcModule::ClearSnapShot() {
    fSnapShot->Clear();
}

std::unique_ptr<TSnapShot> TSuperCalcModule::ExchangeSnapShot(std::unique_ptr<TSnapShot> Other) {
    if (!Other) Other = std::make_unique<TSnapShot>(this);
    std::swap(fSnapShot, Other);
    return Other;
}

// ---- the document's auto-save copy ----------------------------------------------------

void TSuperCalcModule::CheckAutoSave() {
    if (!BasicDecl::DoAutoSave || FSuppressAutosave || !GetActive()) return;
    const TDateTime now = CompCalcLink::Now();
    // Local time may go back (end of summer time): a copy is then due at once
    // instead of an hour later.
    const TDateTime since = now - fLastAutoSaved;
    if (since >= 0 && since <= cAutoSaveInterval) return;
    fLastAutoSaved = now;
    AutoSave();
}

QString TSuperCalcModule::AutoSaveFileName() const {
    return AutoSaveFileNameOf(GetGUIDAsStr(), FileExtension());
}

void TSuperCalcModule::AutoSave() {
    if (!BasicDecl::DoAutoSave || FSuppressAutosave || !GetActive() ||
        BasicDecl::AutoSaveFolder.isEmpty())
        return;
    const bool useHistory = fUseHistory;
    // The copy is this program's file; the document keeps the version it came from.
    const int32_t versionNo = fVersionNo;
    // As for a save: a component stream of the copy carries no undo states,
    // which a read of the copy would drop anyway.
    const bool undoing = fUndoing;
    fUseHistory = false;
    fUndoing = true;
    try {
        const QString fileName = AutoSaveFileName();
        SetHeaderInfos(false);
        TMemoryStream bytes;
        if (FOldFileFormat) {
            WriteState(bytes);
        } else {
            try {
                TFQFile file;
                WriteCalculationFile(file, fileName, bytes, false);
            } catch (...) {
                // A current copy in the old form beats an outdated one: reading
                // falls back to it.
                bytes.Clear();
                WriteState(bytes);
            }
        }
        // Written beside and renamed over the old copy, which stays whole until then.
        bytes.SaveToFile(fileName);
        AddWrittenAutoSaveFile(fileName);
    } catch (...) {
    }
    fVersionNo = versionNo;
    fUndoing = undoing;
    fUseHistory = useHistory;
}

void TSuperCalcModule::DeleteAutoSaveFile() {
    try {
        RemoveAutoSaveFile(GetGUIDAsStr(), FileExtension());
    } catch (...) {
    }
}
