// How a document reads and writes its calculation file: the checks before a
// save, the calculation tag, the read with full restore of the previous
// document on any failure, the version warnings and old component-stream files.
#include "core/framework/CompCalcLinkDocument.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "core/document/FileHistory.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <utility>

using namespace CompCalcLink;

namespace {

// The first %s takes the bare file name and the second the pattern that SaveToFile builds, "*."
// plus the document's extension.
constinit const TResourceFormat<QString, QString> rsWrongExtension{
    {u"rsWrongExtension", u"Falsche Endung: %s ist nicht vom Format %s"}};
constinit const TResourceFormat<QString, QString> rsNoValidCalculation{
    {u"rsNoValidCalculation", u"%s ist keine gueltige %s-Berechnung"}};
constinit const TResourceString rsCheckFileName{u"rsCheckFileName",
                                                u"Pruefen Sie bitte, ob der Dateiname korrekt ist "
                                                u"und Sie ausreichende Zugriffsrechte besitzen"};
constinit const TResourceFormat<QString> rsFileLocked{
    {u"rsFileLocked", u"Die Datei [%s] ist bereits geoeffnet, ist schreibgeschuetzt oder wird von "
                      u"einer anderen Anwendung gesperrt."}};
constinit const TResourceFormat<QString> rsNewerFile{
    {u"rsNewerFile", u"Die Datei [%s] stammt von einer neueren FLUVON-Version."}};
constinit const TResourceFormat<QString> rsOlderFile{
    {u"rsOlderFile", u"Die Datei [%s] stammt von einer aelteren FLUVON-Version."}};
constinit const TResourceFormat<QString> rsUnreadableFile{
    {u"rsUnreadableFile", u"Die Datei [%s] kann nicht gelesen werden. (Datei beschaedigt? Falsche "
                          u"Version? Falscher Dateityp?)"}};
// The text is the step number that ReadFromFile had reached when it failed, so it can be traced
// back to the assignments of step there.
constinit const TResourceFormat<QString> rsReadStep{{u"rsReadStep", u"Fehler: %s"}};
constinit const TResourceString rsInformationLost{
    u"rsInformationLost",
    u"Wenn Sie die Berechnung speichern, gehen eventuell Informationen verloren."};
constinit const TResourceString rsSaveAnyway{u"rsSaveAnyway",
                                             u"Moechten Sie die Datei dennoch speichern?"};
constinit const TResourceString rsOlderProgramsMayFail{
    u"rsOlderProgramsMayFail", u"Wenn Sie die Berechnung speichern, koennen aeltere "
                               u"FLUVON-Versionen die Berechnung eventuell nicht mehr oeffnen."};
constinit const TResourceString rsDontShowAgain{u"rsDontShowAgain",
                                                u"Diesen Dialog nicht mehr anzeigen"};
// SaveToFile appends the AccessDetail text and the message of the exception to this sentence.
constinit const TResourceFormat<QString> rsCannotSave{
    {u"rsCannotSave", u"Die Berechnung kann nicht unter dem Namen [%s] gespeichert werden."}};
constinit const TResourceString rsDifferentGUIDs{u"rsDifferentGUIDs",
                                                 u"Different GUIDs while loading file!"};

const QString cCR = QStringLiteral("\r");

QString NameOnly(const QString& FileName) {
    return QFileInfo(FileName).fileName();
}

// Extension is expected without its dot. QFileInfo::suffix gives what follows the last dot, so
// "a.b.XYZ" matches "xyz", while a name without a dot has an empty suffix.
bool HasExtension(const QString& FileName, const QString& Extension) {
    return QFileInfo(FileName).suffix().compare(Extension, Qt::CaseInsensitive) == 0;
}

// Silent: raised; otherwise shown as error.
void ReportError(const QString& Text, bool Silent) {
    // The exception leaves the caller before its own return false, so a silent caller sees a throw
    // where an interactive one gets a message box and false.
    if (Silent) throw Exception(Text);
    YRKComCtrls::YRKMessageDlg(Text, mtError, {mbOK}, 0);
}

// Rethrows the stored exception to get its type back, as an exception_ptr offers no access to the
// object. A type that neither handler knows gives an empty text, so the dialog then shows no
// reason of its own.
QString FailureMessage(const std::exception_ptr& Failure) {
    try {
        std::rethrow_exception(Failure);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QString();
}

// Why a save may fail, told beside the failure: the file is write-protected
// or locked, or the name or the rights are wrong. Never creates the file.
QString AccessDetail(const QString& FileName) {
    QFile probe(FileName);
    // ExistingOnly makes the open fail for a missing file; plain ReadWrite would create an empty
    // one. An empty result means the file exists and can be written.
    if (probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return QString();
    // Readable but not writable points to a lock or write protection. If this fails too, the name
    // or the rights are in doubt. A new file that does not exist yet also ends there, which does
    // no harm because the text is shown only when the save fails.
    if (probe.open(QIODevice::ReadOnly))
        return cCR + cCR + rsFileLocked(NameOnly(FileName)) + QLatin1Char(':') + cCR + FileName;
    return cCR + cCR + rsCheckFileName() + cCR + FileName;
}

// Every ordinal of the detail levels.
bool IsDetailLevel(int64_t Value) {
    // Takes the 64-bit number as read from the file, before any cast to the enum. A stored
    // 4294967296 is rejected here, whereas narrowing it to 32 bits first would turn it into 0. A
    // level added outside dlInvisible to dlLow has to widen this range.
    return Value >= dlInvisible && Value <= dlLow;
}

} // namespace

// ---- saving ---------------------------------------------------------------------------

bool TSuperCalcModule::SaveToFile(const QString& FileName, bool Silent) {
    // The file holds what a whole calculation gives.
    CalculateWholeIfReachedOnly();
    FSuppressMessages = Silent;
    // DoBeforeSave is handed this copy and may change it, so everything after that call has to use
    // name and not FileName.
    QString name = FileName;
    bool canDo = true;
    if (fMainCalcModule) fMainCalcModule->DoBeforeSave(name, canDo);
    if (!canDo || !HasExtension(name, FileExtension())) {
        ReportError(rsWrongExtension(NameOnly(name), QStringLiteral("*.") + FileExtension()),
                    Silent);
        return false;
    }
    // Probed before anything is written, so the text describes the file as the save found it. It
    // is used only in the failure dialog.
    const QString detail = AccessDetail(name);

    bool answer = true;
    // Has to come before SetHeaderInfos, which overwrites fVersionNo with the program's own number
    // and so removes the sign of a newer file. A silent save skips the question and goes on as if
    // it had been answered with yes.
    if (fVersionNo > cProgramVersionNo && !Silent) {
        tQueryData& query = cQueryMessages[teSaveNewerFile];
        // The question is skipped only if it was switched off together with a yes. After a "no"
        // with the box ticked it is asked again; otherwise every later save of such a file would
        // be declined without a word.
        if (!(query.Checked && query.Answer == mrYes)) {
            bool checked = query.Checked;
            query.Answer = YRKComCtrls::YRKMessageDlg(
                rsNewerFile(NameOnly(name)) + cCR + rsInformationLost() + cCR + cCR +
                    rsSaveAnyway(),
                mtConfirmation, mbYesNo, 0, checked, QString(), rsDontShowAgain());
            query.Checked = checked;
        }
        answer = query.Answer == mrYes;
    }
    // Declined: the document stays marked as coming from the newer program.
    if (!answer) {
        if (fMainCalcModule) fMainCalcModule->DoAfterSave(name);
        return false;
    }

    bool result = false;
    TFQFile* file = nullptr;
    QString previousFileName;
    // Any exception is kept here instead of leaving the function, so that fUndoing is reset before
    // the failure is reported or rethrown.
    std::exception_ptr failure;
    fUndoing = true;
    try {
        // The numbers set here are what SaveToTag writes into the Infos tag, so they must be
        // current before either format is written.
        SetHeaderInfos(true);
        // The whole file is built in memory and replaces the old one only
        // when complete; a failed save never leaves a file in another format.
        TMemoryStream bytes;
        if (FOldFileFormat) {
            WriteState(bytes);
        } else {
            file = OwnFileOfGUID();
            // WriteCalculationFile gives the file object the new name before the bytes reach the
            // disk. The old name is kept so that the handler below can undo this.
            previousFileName = file->FileName();
            WriteCalculationFile(*file, name, bytes, true);
        }
        // The first access that changes the target file. An exception in any step before it leaves
        // the existing file untouched.
        bytes.SaveToFile(name);
        result = true;
        FileHistory::MainFileHistory().SetInitialDir(QFileInfo(name).absolutePath());
    } catch (...) {
        failure = std::current_exception();
        // The document's file is still the one it was saved to before.
        if (file && file->FileName() != previousFileName) file->SetFileName(previousFileName);
    }
    // After a failed save the copy is the only one of the unsaved work on disk.
    if (result) DeleteAutoSaveFile();
    fUndoing = false;
    if (failure) {
        if (Silent) std::rethrow_exception(failure);
        YRKComCtrls::YRKMessageDlg(rsCannotSave(NameOnly(name)) + detail + cCR + cCR +
                                       FailureMessage(failure),
                                   mtError, {mbOK}, 0);
    }
    if (fMainCalcModule) fMainCalcModule->DoAfterSave(name);
    fVersionNo = cProgramVersionNo;
    // fVersionNo now equals the program's number, so the runtime attribute "Version" becomes 0. In
    // the old format no file object was fetched and file is still null.
    if (file) SetRuntimeAttributes(file);
    return result;
}

// Fills the tag of FGUID through SaveToTag and then serialises the file object into Bytes; nothing
// is written to disk here. AFile keeps the new name even if SaveToStream throws, so the caller has
// to put the former one back.
void TSuperCalcModule::WriteCalculationFile(TFQFile& AFile, const QString& FileName, TStream& Bytes,
                                            bool SetInfos) {
    AFile.SCMToFile(
        FGUID, [this](TFQFile* F, TQorBinaryTag* T) { SaveToTag(F, T); }, QString());
    AFile.SetFileName(FileName);
    AFile.SaveToStream(Bytes, SetInfos);
}

void TSuperCalcModule::SetHeaderInfos(bool WithRevision) {
    fVersionNo = cProgramVersionNo;
    fLanguageNo = YRKComCtrls::YRKDictionary()->Language();
    SetVersionInfo();
    if (WithRevision) SetRevisionData();
}

// Gives the list's file object for the current FGUID and records it in fOwnFiles if this call
// brought it into being. Objects that were in the list before are not recorded, so ReleaseOwnFiles
// will not delete a file that someone else entered.
TFQFile* TSuperCalcModule::OwnFileOfGUID() {
    TFQFileList* list = UFQFile::FQFileList();
    // Must be asked before FileOfGUID, which creates a missing entry; afterwards new and old
    // entries look the same.
    const bool existed = list->IndexOf(FGUID) >= 0;
    TFQFile* file = list->FileOfGUID(FGUID, true);
    if (!existed) fOwnFiles.append(file);
    return file;
}

// Deletes the file objects this document created. With KeepCurrent the one belonging to the
// current FGUID stays and remains recorded, so FGUID must already have its final value when this
// is called.
void TSuperCalcModule::ReleaseOwnFiles(bool KeepCurrent) {
    // The member is emptied first and the loop runs over the taken list, so the append below
    // cannot disturb the iteration.
    const QList<QPointer<TFQFile>> files = std::exchange(fOwnFiles, {});
    for (const QPointer<TFQFile>& file : files) {
        // Freed already, by whoever holds it or with the list.
        if (!file) continue;
        if (KeepCurrent && file->GUID() == FGUID) {
            fOwnFiles.append(file);
            continue;
        }
        // Without a global list there is no entry to remove, and the object is deleted directly.
        if (TFQFileList* list = UFQFile::FQFileList())
            list->Delete(file.data(), true);
        else
            delete file.data();
    }
}

// Publishes in the runtime tag how the document's version compares with the program's: 0 for
// equal, 1 for an older file, 2 for a newer one. With cProgramVersionNo at 7, for example, a file
// of version 5 gives 1 and one of version 8 gives 2.
void TSuperCalcModule::SetRuntimeAttributes(TFQFile* AFile) {
    if (!AFile) return;
    const int32_t version = fVersionNo == cProgramVersionNo  ? 0
                            : fVersionNo < cProgramVersionNo ? 1
                                                             : 2;
    TQorBinaryAttributes* attributes = AFile->RuntimeTag()->Attributes();
    TQorBinaryLongint::AddToTag(attributes, QStringLiteral("Version"), version, false);
    TQorBinaryWideString::AddToTag(attributes, QStringLiteral("FLUVONVersion"), GetFLUVONVersion(),
                                   false);
}

// ---- the calculation tag --------------------------------------------------------------

void TSuperCalcModule::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    // Without a file nothing can be written into the tag: the same fault.
    RequireTag(AFile ? ATag : nullptr);
    // What is written (a file, an export's data, an auto-save copy) is what
    // a whole calculation gives.
    CalculateWholeIfReachedOnly();
    TFQFile& f = *AFile;
    // The tag is looked up first and created only if absent, so saving again into the same file
    // object reuses it.
    TQorBinaryTag* infos = ATag->FindFirstTag(QStringLiteral("Infos"), nullptr, true, true);
    f.AddStrAttr(infos, QStringLiteral("ClassName"),
                 QString::fromLatin1(metaObject()->className()));
    f.AddStrAttr(infos, QStringLiteral("Identifier"),
                 Identifier() ? Identifier()->GetText() : QString());
    f.AddLongIntAttr(infos, QStringLiteral("VersionNo"), fVersionNo);
    f.AddLongIntAttr(infos, QStringLiteral("LanguageNo"), fLanguageNo);
    f.AddStrAttr(infos, QStringLiteral("FLUVONVersion"), GetFLUVONVersion());
    f.AddStrAttr(infos, QStringLiteral("FLUVONServicePack"), fFLUVONServicePack);
    f.AddStrAttr(infos, QStringLiteral("FLUVONBuild"), fFLUVONBuild);
    f.AddStrAttr(infos, QStringLiteral("Name"), objectName());
    f.AddLongIntAttr(infos, QStringLiteral("DetailLevel"), static_cast<int32_t>(GetDetailLevel()));
    f.AddBooleanAttr(infos, QStringLiteral("SeriesValid"), false);
    f.AddStrAttr(infos, QStringLiteral("OriginalAuthor"), OriginalAuthor());
    f.AddStrAttr(infos, QStringLiteral("OriginalRevisor"), OriginalRevisor());
    f.AddBooleanAttr(infos, QStringLiteral("IgnoreDifferentNames"), GetIgnoreDifferentNames());

    if (TCalcMessageContainer* container = GetCalcMessages()) {
        TQorBinaryTag* messages =
            ATag->FindFirstTag(QStringLiteral("Messages"), nullptr, true, true);
        // The messages of an earlier save would otherwise stay beside the current ones.
        messages->Clear();
        const int32_t count = container->GetMessageCount();
        f.AddLongIntAttr(messages, QStringLiteral("MessageCount"), count);
        for (int32_t i = 0; i < count; ++i) {
            const TCalcMessage* message = container->GetMessageItem(i);
            TQorBinaryTag* tag = messages->AddTag(QStringLiteral("Message_") + QString::number(i),
                                                  nullptr, true, true);
            f.AddLongIntAttr(tag, QStringLiteral("MessageType"),
                             static_cast<int32_t>(message->GetMessageType()));
            f.AddStrAttr(tag, QStringLiteral("MessageText"), message->GetMessageText());
            // A message without items names none.
            const TCalcItem* item = message->GetCalcItem();
            f.AddStrAttr(tag, QStringLiteral("ItemName"), item ? item->Name() : QString());
        }
    }

    TQorBinaryTag* additional =
        ATag->AddTag(QStringLiteral("AdditionalDatas"), nullptr, true, true);
    if (FAdditionalDatas) FAdditionalDatas->SaveToTag(AFile, additional);

    TQorBinaryTag* items = ATag->FindFirstTag(QStringLiteral("Items"), nullptr, true, true);
    for (const TCalcItemEntry& e : NameList())
        e.Item->SaveToTag(AFile, items->AddTag(e.Name, nullptr, true, true));
    // Fired last, so that handlers find the infos, messages, additional data and items already in
    // place.
    FOnSaveToTag->Fire(this);
}

// Reads the tag into the existing document. The current value serves as default for nearly every
// attribute, so one that the file lacks leaves the document as it was; FLUVONVersion falls back to
// GetFLUVONVersion() instead. A null file or tag changes nothing and raises no error.
void TSuperCalcModule::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag || !AFile) return;
    TFQFile& f = *AFile;
    if (TQorBinaryTag* infos = ATag->FindFirstTag(QStringLiteral("Infos"), nullptr, false, true)) {
        fVersionNo = static_cast<int32_t>(
            f.AttributeAsInteger(infos, QStringLiteral("VersionNo"), fVersionNo));
        // ReadFromFile sets fLanguageNo to -1 beforehand, so a file without this attribute leaves
        // -1 and not the language of the previous document.
        fLanguageNo = static_cast<int32_t>(
            f.AttributeAsInteger(infos, QStringLiteral("LanguageNo"), fLanguageNo));
        fFLUVONVersion =
            f.AttributeAsString(infos, QStringLiteral("FLUVONVersion"), GetFLUVONVersion());
        fFLUVONServicePack =
            f.AttributeAsString(infos, QStringLiteral("FLUVONServicePack"), fFLUVONServicePack);
        fFLUVONBuild = f.AttributeAsString(infos, QStringLiteral("FLUVONBuild"), fFLUVONBuild);
        setObjectName(f.AttributeAsString(infos, QStringLiteral("Name"), objectName()));
        const int64_t level = f.AttributeAsInteger(infos, QStringLiteral("DetailLevel"),
                                                   static_cast<int64_t>(GetDetailLevel()));
        // A number outside the known levels is ignored and the current level stays; a damaged file
        // cannot put an invalid value into the enum.
        if (IsDetailLevel(level)) SetDetailLevel(static_cast<TEDetailLevel>(level));
        SetOriginalAuthor(
            f.AttributeAsString(infos, QStringLiteral("OriginalAuthor"), OriginalAuthor()));
        SetOriginalRevisor(
            f.AttributeAsString(infos, QStringLiteral("OriginalRevisor"), OriginalRevisor()));
        fIgnoreDifferentNames = f.AttributeAsBoolean(infos, QStringLiteral("IgnoreDifferentNames"),
                                                     fIgnoreDifferentNames);
    }
    if (FAdditionalDatas)
        FAdditionalDatas->LoadFromTag(
            AFile, ATag->FindFirstTag(QStringLiteral("AdditionalDatas"), nullptr, false, true));
    // Items without tag keep their state; tags without item are passed over.
    if (TQorBinaryTag* items = ATag->FindFirstTag(QStringLiteral("Items"), nullptr, false, true))
        for (TCalcItem* item : std::vector<TCalcItem*>(FCalcItemUnsortedList))
            if (TQorBinaryTag* tag = items->FindFirstTag(item->Name(), nullptr, false, false))
                item->LoadFromTag(AFile, tag);
    SetCalcMessages(GetCalcMessages());
}

// The variant for reading a file: LoadFromTag plus the event. A direct call of LoadFromTag does
// not notify the handlers of FOnLoadFromTag.
void TSuperCalcModule::InternalLoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    LoadFromTag(AFile, ATag);
    FOnLoadFromTag->Fire(this);
}

// ---- reading --------------------------------------------------------------------------

bool TSuperCalcModule::GetFromFile(const QString& FileName, bool Silent) {
    return ReadFromFile(FileName, Silent);
}

// Replaces the document by the file's contents in one of two formats. The previous state is first
// written to a backup, and failures after that point go through RestoreAfterFailedRead. When
// Silent, a failure is raised as an exception; otherwise it is shown and the result is false,
// except that a file that cannot be loaded from disk raises in both modes. An abort by the user
// gives false without any message.
bool TSuperCalcModule::ReadFromFile(const QString& FileName, bool Silent) {
    FSuppressMessages = Silent;
    const bool useHistory = fUseHistory;
    QString name = FileName;
    bool canDo = true;
    if (fMainCalcModule) fMainCalcModule->DoBeforeOpen(name, canDo);
    if (!canDo || !HasExtension(name, FileExtension())) {
        ReportError(rsNoValidCalculation(NameOnly(name), ModuleName()), Silent);
        return false;
    }

    bool result = false;
    int32_t step = 0;
    fIsNotReadyToUse = true;
    TMemoryStream backup;
    // Runs on success, on failure and when an exception passes through, in each case after the
    // document has been read or restored. An early return placed below this point must stay inside
    // the TryFinally, or fIsNotReadyToUse would remain set.
    const auto finish = [&] {
        fIsNotReadyToUse = false;
        fIgnoreDifferentNames = false;
        DoAfterOpen(name, Silent);
        SetVersionInfo();
        DoAfterLastCalculate(true);
        Refresh(true);
    };
    TryFinally(
        [&] {
            // Must come before BeginSetValues and QuietStorno, since it has to capture the
            // document while it is still complete.
            WriteState(backup);
            BeginSetValues();
            TMemoryStream stream;
            try {
                stream.LoadFromFile(name);
            } catch (const Exception& e) {
                // When Silent, this call raises the message itself once the document is restored,
                // and the throw below is not reached. Otherwise the message has been shown and the
                // original exception goes on to the caller.
                RestoreAfterFailedRead(backup, e.Message(), Silent);
                throw;
            }
            TFQFile* file = nullptr;
            try {
                QuietStorno();
                DoBeforeRead();
                fLanguageNo = -1;
                stream.SetPosition(0);
                BeginSetValues();
                // Both formats bring a name of their own, the tag through its "Name" attribute.
                // The component has to keep the name it has in the program, so it is put back
                // after the read.
                const QString componentName = objectName();
                fUseHistory = false;
                step = 100;
                // File objects are found by GUID. With a new one the read gets its own object, and
                // that of the previous document stays untouched until the read has succeeded.
                // After a failure the backup can therefore be restored beside its old file object.
                CreateNewGUID();
                const QUuid guid = FGUID;
                TryFinally(
                    [&] {
                        bool read = false;
                        if (FOldFileFormat) {
                            step = 105;
                            ReadFromFQ6File(stream, read);
                        } else {
                            try {
                                step = 101;
                                file = OwnFileOfGUID();
                                fIsFileLoading = true;
                                TryFinally(
                                    [&] {
                                        step = 102;
                                        file->LoadFromStream(stream);
                                        file->SetFileName(name);
                                        step = 103;
                                        file->FileToSCM(FGUID,
                                                        [this](TFQFile* F, TQorBinaryTag* T) {
                                                            InternalLoadFromTag(F, T);
                                                        });
                                    },
                                    [&] { fIsFileLoading = false; });
                                step = 1040;
                                // Called after fIsFileLoading has been cleared, in the same order
                                // as in ReadState.
                                Loaded();
                                step = 1041;
                                if (GetGUIDAsStr() !=
                                    file->GUID().toString(QUuid::WithBraces).toUpper()) {
                                    if (Silent)
                                        qWarning("%s", qPrintable(rsDifferentGUIDs()));
                                    else
                                        YRKComCtrls::YRKMessageDlg(rsDifferentGUIDs(), mtWarning,
                                                                   {mbOK}, 0);
                                }
                            } catch (const EUserAbort&) {
                                // An abort must not fall into the handler below, which would take
                                // it for a sign of the old format and start a second read.
                                throw;
                            } catch (...) {
                                // Files of the old format hold a component stream.
                                ReadFromFQ6File(stream, read);
                            }
                        }
                        // A component stream carries the identity of the document that
                        // wrote it; two documents read from one file must not share it.
                        FGUID = guid;
                        step = 110;
                    },
                    [&] {
                        fUseHistory = useHistory;
                        setObjectName(componentName);
                    });
                BeginUpdate();
                step = 120;
                DoAfterTranslate();
                step = 130;
                CheckForNotes();
                CheckForComments();
                step = 140;
                FileHistory::MainFileHistory().SetInitialDir(QFileInfo(name).absolutePath());
                step = 150;
                // Finds the object of the read above again, as FGUID has been set back to the same
                // value. After an old-format read there is none yet, and it is created here.
                file = OwnFileOfGUID();
                SetRuntimeAttributes(file);
                if (fVersionNo != cProgramVersionNo)
                    DoIfVersionDiffers(fVersionNo, cProgramVersionNo, name);
                step = 235;
                InitHistory();
                // The files of the calculation read before belong to nothing now.
                ReleaseOwnFiles(true);
                result = true;
                step = 240;
            } catch (const EUserAbort&) {
                if (file) UFQFile::FQFileList()->Delete(file, true);
                // The empty text makes the restore quiet: no dialog, and no exception even when
                // Silent.
                RestoreAfterFailedRead(backup, QString(), Silent);
            } catch (...) {
                // The file object of a failed read holds nothing of use.
                if (file) UFQFile::FQFileList()->Delete(file, true);
                RestoreScreenCursor(fCursorStore);
                int32_t release = 0;
                // Evaluated before the restore, which reads the previous document over the values
                // the failed read left. Equal version numbers are settled by the build number. If
                // that matches as well, the version cannot explain the failure and the file is
                // reported as unreadable.
                if (fVersionNo == cProgramVersionNo)
                    release = CheckOldRelease();
                else
                    release = fVersionNo > cProgramVersionNo ? 1 : -1;
                const QString shown = NameOnly(name);
                const QString text = release < 0    ? rsOlderFile(shown)
                                     : release == 0 ? rsUnreadableFile(shown)
                                                    : rsNewerFile(shown);
                RestoreAfterFailedRead(backup, text + cCR + rsReadStep(QString::number(step)),
                                       Silent);
            }
        },
        finish);
    return result;
}

// Shows the error, puts the previous document back and, when Silent, raises the error last. Raised
// before RestoreState, the exception would leave a half-read document behind.
void TSuperCalcModule::RestoreAfterFailedRead(TMemoryStream& Backup, const QString& Text,
                                              bool Silent) {
    if (!Text.isEmpty() && !Silent) YRKComCtrls::YRKMessageDlg(Text, mtError, {mbOK}, 0);
    // The failed read may have left the document active inside its brackets.
    RestoreState(Backup);
    // Automation learns of the failure once the previous document is back.
    if (!Text.isEmpty() && Silent) throw Exception(Text);
}

// Compares the build that wrote the file with that of the running executable: -1 for older, 0 for
// equal, 1 for newer. The main number decides first, then the build: a file with main 4 and build
// 120 against a program with 4 and 130 gives -1, and one with 5 and 10 gives 1. The third number
// is read but does not count.
int32_t TSuperCalcModule::CheckOldRelease() const {
    int32_t fileMain = -1, fileBuild = -1, fileRelease = -1;
    YRKProcs::BuildNoToNumbers(fFLUVONBuild, fileMain, fileBuild, fileRelease);
    QString product, version, shortBuild, comments;
    YRKProcs::GetVersionInfo(QCoreApplication::applicationFilePath(), product, version, shortBuild,
                             comments);
    int32_t main = -1, build = -1, release = -1;
    YRKProcs::BuildNoToNumbers(version, main, build, release);
    if (fileMain == main && fileBuild == build) return 0;
    if (fileMain < main || (fileMain == main && fileBuild < build)) return -1;
    return 1;
}

// A version that is not lower is treated as newer, so callers must rule out equal numbers first,
// as ReadFromFile does. The older and the newer warning have separate "don't show again" marks,
// and the main option switches off the older one alone.
void TSuperCalcModule::DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                                          const QString& FileName) {
    if (FileVersion < ProgramVersion) {
        if (!UMainOptions::MainOptions()->OldFileWarning()) return;
        if (!(FileVersion < cProgramVersionNo || FOldFileFormat)) return;
        QString text = rsOlderProgramsMayFail();
        if (!fReadOldFileInfo.isEmpty()) text = Rtl::Translate(fReadOldFileInfo) + cCR + text;
        tQueryData& query = cQueryMessages[teOpenOlderFile];
        if (query.Checked || FSuppressMessages) return;
        bool checked = query.Checked;
        YRKComCtrls::YRKMessageDlg(rsOlderFile(NameOnly(FileName)) + cCR + cCR + text, mtWarning,
                                   {mbOK}, 0, checked, QString(), rsDontShowAgain());
        // The answer is not stored, as OK is the only button; the tick alone decides whether the
        // warning appears again.
        query.Checked = checked;
        return;
    }
    tQueryData& query = cQueryMessages[teOpenNewerFile];
    if (query.Checked || FSuppressMessages) return;
    bool checked = query.Checked;
    YRKComCtrls::YRKMessageDlg(rsNewerFile(NameOnly(FileName)) + cCR + cCR + rsInformationLost(),
                               mtInformation, {mbOK}, 0, checked, QString(), rsDontShowAgain());
    query.Checked = checked;
}

void TSuperCalcModule::DoAfterOpen(const QString& FileName, bool Silent) {
    if (fMainCalcModule) fMainCalcModule->DoAfterOpen(FileName, Silent);
}

// ---- component streams ----------------------------------------------------------------

void TSuperCalcModule::WriteState(TStream& Stream) {
    // With the values at their defaults too: reading starts from a reset
    // document, which does not reset everything (display units, for one).
    ComponentStream::WriteComponent(Stream, this, {tsCompact, true});
}

void TSuperCalcModule::QuietStorno() {
    SetFireEvents(false);
    // Events are switched on again even if Storno throws; otherwise the document would stay mute
    // after a failed reset.
    TryFinally([&] { Storno(); }, [&] { SetFireEvents(true); });
}

void TSuperCalcModule::ResetForRestore() {
    // A failed read may have left any number of BeginSetValues calls open. Setting the counter to
    // 0 drops them all, so the restore starts with the one bracket opened on the next line.
    fSetValuesCounter = 0;
    BeginSetValues();
    QuietStorno();
}

void TSuperCalcModule::RestoreState(TStream& Stream) {
    ResetForRestore();
    ReadState(Stream);
}

// Reads a component stream from its beginning, wherever the position stood, so a stream that
// another reader has partly consumed can be passed in.
void TSuperCalcModule::ReadState(TStream& Stream) {
    Stream.SetPosition(0);
    // The former value is put back instead of false, so a call made during an outer load does not
    // end the loading state of that load.
    const bool fileLoading = fIsFileLoading;
    fIsFileLoading = true;
    TryFinally([&] { ComponentStream::ReadComponent(Stream, this); },
               [&] { fIsFileLoading = fileLoading; });
    Loaded();
}

void TSuperCalcModule::ReadFromFQ6File(TStream& Stream, bool& Result) {
    // Cleared so that a stream without this value does not leave the version text of the previous
    // document standing.
    fFLUVONVersion.clear();
    ReadState(Stream);
    // Reached only if ReadState did not throw; on failure the caller's variable keeps its value.
    Result = true;
}

// Takes over a document from a component stream. Unlike ReadFromFile it raises and shows nothing
// when the read fails: the result is false. With Backup the previous document is then restored;
// without it the document is left reset, so a caller that needs the old contents must pass true.
bool TSuperCalcModule::ReadFromStream(TStream& Stream, bool Backup) {
    const Qt::CursorShape cursor = ScreenCursor();
    fIsNotReadyToUse = true;
    TMemoryStream backup;
    bool result = false;
    TryFinally(
        [&] {
            if (Backup) WriteState(backup);
            try {
                BeginSetValues();
                QuietStorno();
                const bool cloning = fIsCloning;
                fIsCloning = true;
                TryFinally(
                    [&] {
                        bool read = false;
                        ReadFromFQ6File(Stream, read);
                    },
                    [&] { fIsCloning = cloning; });
                BeginUpdate();
                const bool useHistory = fUseHistory;
                fUseHistory = false;
                TryFinally(
                    [&] {
                        // Set before the checks, but an exception in them or in the closing steps
                        // still ends in the handler below, which turns it back to false.
                        result = true;
                        CheckForNotes();
                        CheckForComments();
                    },
                    [&] {
                        // Runs even when a check throws, so that the BeginUpdate above gets its
                        // EndUpdate before the handler resets the document.
                        fUseHistory = useHistory;
                        DoAfterLastCalculate(true);
                        EndUpdate(true, true);
                    });
            } catch (...) {
                result = false;
                ResetForRestore();
                if (Backup) {
                    // ReadState is enough here, since ResetForRestore has just run; together the
                    // two do what RestoreState does.
                    ReadState(backup);
                    DoAfterLastCalculate(true);
                }
            }
        },
        [&] {
            fIsNotReadyToUse = false;
            SetScreenCursor(cursor);
        });
    return result;
}
