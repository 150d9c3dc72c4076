/*
 * Runs one action (send, print, convert, PDF or template export) over the current calculation, the
 * open ones or a list of files. TFileListForMassProc owns the entries of such a list. Process
 * picks the action and hands a step to ProcessCalcIteration, which brings each calculation into a
 * window and calls the step on it; template export instead passes the whole selection to the
 * template. Failures gather in FFailures and are shown together by ReportFailures. Files to be
 * mailed are collected in FResultFileList, mostly by way of a temporary folder, before SendFiles
 * attaches them.
 */
#include "core/export/UFQExport.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/fCustomProgress.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FFluvon.h"

#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

// One hook shared by all TFQExport objects. It is empty until set, so it must be tested before it
// is called.
std::function<void(TFormFluvonMain*)>& WindowCreatedHook() {
    static std::function<void(TFormFluvonMain*)> hook;
    return hook;
}

std::function<void(TFormCustomProgress*)>& ProgressShownHook() {
    static std::function<void(TFormCustomProgress*)> hook;
    return hook;
}

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Takes 64 bits because time differences in milliseconds outgrow 32: 30 days are 2,592,000,000,
// above the int32_t limit of 2,147,483,647. Only the sign is handed on.
int32_t Sign(int64_t Value) {
    return Value < 0 ? -1 : (Value > 0 ? 1 : 0);
}

// The collator orders by the rules of its locale, not by character codes, so the result suits
// names shown to the user.
int32_t CompareText(const QString& A, const QString& B) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return Sign(collator.compare(A, B));
}

QString InfoVersion(TFileInfoForMassProc* Item) {
    TFQFile* file = Item->FQFile();
    if (!file || !file->InfoTag()) return QString();
    return file->AttributeAsString(file->InfoTag(), QStringLiteral("FQVersion"), QString());
}

// An entry without a loaded document or info tag counts as date 0, so with the newest first it
// comes after those with a positive date.
double InfoSaveDate(TFileInfoForMassProc* Item) {
    TFQFile* file = Item->FQFile();
    if (!file || !file->InfoTag()) return 0;
    return double(file->AttributeAsFloat(file->InfoTag(), QStringLiteral("SaveDate"), 0));
}

// The node holds the entry's address as a number, put there by FileListFromTree; a node without
// one gives null. The address is valid only while the file list still owns the entry, so nodes
// must be filled again after the list is cleared.
TFileInfoForMassProc* EntryOfNode(QTreeWidgetItem* Node) {
    return reinterpret_cast<TFileInfoForMassProc*>(Node->data(0, Qt::UserRole).value<quintptr>());
}

} // namespace

// ---- TFileInfoForMassProc ----

void TFileInfoForMassProc::SetFilePath(const QString& Value) {
    FFilePath = Value;
    // A file that is not there yet is written in the current format.
    FIsFQ7File = Value.isEmpty() || !QFileInfo::exists(Value) || UFQFile::IsFQ7File(Value);
}

QString TFileInfoForMassProc::Identifier() {
    // The identifier is read from the document once and then kept. While there is no document the
    // result is empty and the next call tries again.
    if (FIdentifier.isEmpty() && FFQFile) FIdentifier = FFQFile->Identifier();
    return FIdentifier;
}

QString TFileInfoForMassProc::FileName() const {
    return QFileInfo(FFilePath).fileName();
}

QString TFileInfoForMassProc::Path() const {
    return FFilePath.isEmpty() ? QString() : QFileInfo(FFilePath).absolutePath();
}

// The extension comes with its dot, and only the last one counts: "a.b.txt" gives ".txt". Without
// a suffix the result is empty, not a lone dot.
QString TFileInfoForMassProc::FileExt() const {
    const QString suffix = QFileInfo(FFilePath).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

TECalcKind TFileInfoForMassProc::CalcKind() const {
    // The kind follows from the extension alone; the file need not exist or be opened.
    return CalcTypes::CalcKindOfFileExt(FileExt());
}

bool TFileInfoForMassProc::Exists() const {
    return !FFilePath.isEmpty() && QFileInfo(FFilePath).isFile();
}

// Example: the path C:\a.txt with action 2 is written as "C:\a.txt"|2, the form SetAsString reads
// back.
QString TFileInfoForMassProc::AsString() const {
    return u'"' + FFilePath + QStringLiteral("\"|") + QString::number(int(FAction));
}

// Both checks throw before a member is changed, so a line that cannot be read leaves the entry as
// it was.
void TFileInfoForMassProc::SetAsString(const QString& Value) {
    const qsizetype bar = Value.indexOf(u'|');
    if (bar < 0)
        throw EConvertError(
            Tr("Die Zeile \"%s\" ist kein Eintrag einer Dateiliste.").replace(QStringLiteral("%s"), Value));
    QString path = Value.left(bar);
    while (path.startsWith(u'"'))
        path.remove(0, 1);
    while (path.endsWith(u'"'))
        path.chop(1);
    // Only the part up to the next bar is taken: a line ending in |2|x gives action 2 and the rest
    // is ignored.
    const QString number = Value.mid(bar + 1).section(u'|', 0, 0).trimmed();
    bool ok = false;
    const int action = number.toInt(&ok);
    if (!ok || action < int(faUndefined) || action > int(faExport))
        throw EConvertError(
            Tr("Die Zeile \"%s\" ist kein Eintrag einer Dateiliste.").replace(QStringLiteral("%s"), Value));
    SetFilePath(path);
    FAction = TEFileAction(action);
}

// Copies path and action only; source, time of adding and document of this entry stay as they are.
void TFileInfoForMassProc::Assign(const TFileInfoForMassProc& Source) {
    SetFilePath(Source.FFilePath);
    FAction = Source.FAction;
}

// ---- TFileListForMassProc ----

TFileListForMassProc::TFileListForMassProc() = default;

// The list owns its entries through plain pointers, so they have to be deleted here.
TFileListForMassProc::~TFileListForMassProc() {
    Clear();
}

// An index out of range gives null, also the -1 of IndexOf. Add, Extract and MoveItem rely on this
// instead of checking for themselves.
TFileInfoForMassProc* TFileListForMassProc::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

// A path already in the list is not added twice: the entry found gets the new source, action and
// time. Paths are compared exactly here, with case. The list keeps ownership of the returned
// entry.
TFileInfoForMassProc* TFileListForMassProc::Add(const QString& FileName, TEFileSource Source,
                                                TEFileAction Action) {
    const int32_t index = IndexOf(FileName);
    TFileInfoForMassProc* item = Items(index);
    if (!item) {
        item = new TFileInfoForMassProc;
        FItems.push_back(item);
    }
    item->SetFilePath(FileName);
    item->SetSource(Source);
    item->SetAction(Action);
    item->SetAddTime(QDateTime::currentDateTime());
    return item;
}

int32_t TFileListForMassProc::IndexOf(const QString& FileName) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->FilePath() == FileName) return int32_t(i);
    return -1;
}

int32_t TFileListForMassProc::IndexOf(const TFileInfoForMassProc* Item) const {
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : int32_t(it - FItems.begin());
}

void TFileListForMassProc::Clear() {
    for (TFileInfoForMassProc* item : FItems)
        delete item;
    FItems.clear();
}

void TFileListForMassProc::Delete(int32_t Index) {
    // With an index out of range Extract returns null, and deleting null does nothing.
    delete Extract(Index);
}

// Takes the entry out without deleting it; from here on the caller owns it.
TFileInfoForMassProc* TFileListForMassProc::Extract(int32_t Index) {
    TFileInfoForMassProc* item = Items(Index);
    if (item) FItems.erase(FItems.begin() + Index);
    return item;
}

void TFileListForMassProc::LoadFromFile(const QString& FileName) {
    // The list is emptied before the file is opened, so it stays empty when opening fails.
    Clear();
    MergeFromFile(FileName);
}

void TFileListForMassProc::MergeFromFile(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Tr("Die Datei \"%s\" kann nicht geoeffnet werden.")
                              .replace(QStringLiteral("%s"), FileName));
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    // With detection on, the byte order mark that SaveToFile writes is recognised and does not
    // become part of the first path.
    stream.setAutoDetectUnicode(true);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.trimmed().isEmpty()) continue;
        // The entry is made only for a line that reads, so that a broken
        // line leaves no empty entry behind.
        TFileInfoForMassProc probe;
        // A broken line throws here and ends the loading; the entries of the lines before it stay
        // in the list.
        probe.SetAsString(line);
        Add(QString(), fsUnknown, faUndefined)->SetAsString(line);
    }
}

void TFileListForMassProc::SaveToFile(const QString& FileName) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing list file intact.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(Tr("Die Datei \"%s\" kann nicht erstellt werden.")
                                .replace(QStringLiteral("%s"), FileName));
    QByteArray data("\xEF\xBB\xBF");
    for (const TFileInfoForMassProc* item : FItems)
        data += item->AsString().toUtf8() + "\r\n";
    if (file.write(data) != data.size() || !file.commit())
        throw EFCreateError(Tr("Die Datei \"%s\" kann nicht erstellt werden.")
                                .replace(QStringLiteral("%s"), FileName));
}

// ToIndex is the position after the move. Example: in A, B, C moving 0 to 2 first leaves B, C and
// then inserts at 2, giving B, C, A.
void TFileListForMassProc::MoveItem(int32_t FromIndex, int32_t ToIndex) {
    if (!Items(FromIndex) || ToIndex < 0 || ToIndex >= Count() || FromIndex == ToIndex) return;
    TFileInfoForMassProc* item = FItems[size_t(FromIndex)];
    FItems.erase(FItems.begin() + FromIndex);
    FItems.insert(FItems.begin() + ToIndex, item);
}

void TFileListForMassProc::MoveItemUp(TFileInfoForMassProc* Item) {
    const int32_t index = IndexOf(Item);
    if (index > 0) MoveItem(index, index - 1);
}

void TFileListForMassProc::MoveItemDown(TFileInfoForMassProc* Item) {
    const int32_t index = IndexOf(Item);
    if (index >= 0 && index < Count() - 1) MoveItem(index, index + 1);
}

// Ownership passes to this list, so Other is emptied without deleting. The entries arrive in
// reverse order: A here and B, C in Other become A, C, B.
void TFileListForMassProc::MoveList(TFileListForMassProc& Other) {
    // Moving a list into itself would grow the vector while it is being walked.
    if (&Other == this) return;
    for (auto it = Other.FItems.rbegin(); it != Other.FItems.rend(); ++it)
        FItems.push_back(*it);
    Other.FItems.clear();
}

// Rebuilds the list in the order of the tree's top level. The nodes point to the entries
// themselves, so the old pointers are dropped without deleting the objects behind them.
void TFileListForMassProc::GetFromTreeList(QTreeWidget* Tree) {
    FItems.clear();
    if (!Tree) return;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        if (TFileInfoForMassProc* item = EntryOfNode(Tree->topLevelItem(i)))
            FItems.push_back(item);
}

void TFileListForMassProc::Sort(TEFLSortMode Mode) {
    // The mode must be set before sorting, because Compare reads it from the member for each pair.
    FSortMode = Mode;
    std::sort(FItems.begin(), FItems.end(),
              [this](TFileInfoForMassProc* A, TFileInfoForMassProc* B) {
                  return Compare(A, B) < 0;
              });
}

int32_t TFileListForMassProc::Compare(TFileInfoForMassProc* Item1,
                                      TFileInfoForMassProc* Item2) const {
    int32_t result = 0;
    switch (FSortMode) {
    case flsmNone:
        result = 0;
        break;
    case flsmFileName:
        result = CompareText(Item1->FileName(), Item2->FileName());
        break;
    case flsmFilePath:
        result = CompareText(Item1->FilePath(), Item2->FilePath());
        break;
    case flsmAction:
        result = Sign(int(Item1->Action()) - int(Item2->Action()));
        break;
    case flsmVersion:
        result = Sign(StrFunc::CompareVersion(InfoVersion(Item1), InfoVersion(Item2)));
        break;
    case flsmIdentifier:
        // An entry without a document is compared as an empty identifier and so comes first in
        // ascending order.
        result = Sign(QString::compare(Item1->FQFile() ? Item1->Identifier() : QString(),
                                       Item2->FQFile() ? Item2->Identifier() : QString(),
                                       Qt::CaseInsensitive));
        break;
    case flsmAddTime:
        // The newest first.
        result = Sign(Item2->AddTime().toMSecsSinceEpoch() - Item1->AddTime().toMSecsSinceEpoch());
        break;
    case flsmAdd: {
        // The later save date comes first, as with the time of adding.
        const double a = InfoSaveDate(Item1);
        const double b = InfoSaveDate(Item2);
        result = a > b ? -1 : (a < b ? 1 : 0);
        break;
    }
    case flsmCalcModule:
        result = CompareText(CalcTypes::CalcModuleCaption(Item1->CalcKind()),
                             CalcTypes::CalcModuleCaption(Item2->CalcKind()));
        break;
    }
    // Descending order only turns the sign. Equal entries stay 0 both ways, which std::sort needs:
    // of two equal entries neither may count as the smaller.
    return FSortAsc ? result : -result;
}

// An empty list gives false. An entry whose file does not exist counts as current format, as set
// in SetFilePath.
bool TFileListForMassProc::IsAnyFQ6FileInList() const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TFileInfoForMassProc* Item) { return !Item->IsFQ7File(); });
}

// ---- TFQExport ----

TFQExport::TFQExport() = default;

TFQExport::~TFQExport() = default;

void TFQExport::SetWindowCreatedHook(std::function<void(TFormFluvonMain*)> Hook) {
    WindowCreatedHook() = std::move(Hook);
}

void TFQExport::SetProgressShownHook(std::function<void(TFormCustomProgress*)> Hook) {
    ProgressShownHook() = std::move(Hook);
}

// Empty until InitTempFolder has run for the first time.
QString TFQExport::TempFolder() const {
    return FTempFolder ? FTempFolder->path() : QString();
}

void TFQExport::InitTempFolder() {
    // The folder holds copies of the user's calculations: it is made
    // readable by the user alone in one step, and kept (emptied) when it
    // exists, so that it is never made again with default rights.
    if (FTempFolder) {
        QDir dir(FTempFolder->path());
        for (const QFileInfo& entry :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // A link to a folder is removed as a link, so nothing is deleted in the folder it
            // points to.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entry.absoluteFilePath());
        }
        return;
    }
    // QTemporaryDir replaces the X characters with random ones and deletes the folder with its
    // contents when the object is destroyed. The files in it last no longer than that.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                  QStringLiteral("/FluvonBatch-XXXXXXXXXXXX"));
    if (!folder->isValid())
        throw EFCreateError(
            Tr("Der temporaere Ordner kann nicht erstellt werden: %s")
                .replace(QStringLiteral("%s"), folder->errorString()));
    // Set only after the check, so FTempFolder never holds a folder that could not be made.
    FTempFolder = std::move(folder);
}

// Clearing the list makes the addresses held by the nodes invalid, so each top-level node gets a
// new one below. Two nodes with the same text share one entry, since Add does not make a second.
void TFQExport::FileListFromTree(QTreeWidget* Tree, int32_t Column) {
    FFileList.Clear();
    if (!Tree) return;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = Tree->topLevelItem(i);
        TFileInfoForMassProc* entry = FFileList.Add(node->text(Column), fsUnknown, faUndefined);
        node->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(entry)));
    }
}

void TFQExport::Fail(const QString& FileName, const QString& Reason) {
    FFailures << (Reason.isEmpty() ? FileName : FileName + QStringLiteral(": ") + Reason);
}

// Shows the failures but does not clear them; Process does that at its start.
void TFQExport::ReportFailures() {
    if (FFailures.isEmpty()) return;
    YRKComCtrls::YRKMessageDlg(
        Tr("Folgende Berechnungen konnten nicht verarbeitet werden:") + u'\n' +
            FFailures.join(u'\n'),
        mtError, {mbOK}, 0);
}

// Sending, printing and converting are finished inside the switch. PDF and template export go on
// below it, where a conversion and the emptying of the temporary folder may come first.
void TFQExport::Process() {
    FResultFileList.clear();
    FFailures.clear();
    switch (ExportAction) {
    case eaSend:
        // Files in the old format are converted first, so that none is
        // left out of the mail.
        if (WantConvert && CalcSelection == csList) {
            ProcessCalcIteration([this](TFormFluvonMain* F) { ProcessConvert(F); });
            if (cxTLCalculations)
                for (int i = 0; i < cxTLCalculations->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* node = cxTLCalculations->topLevelItem(i);
                    if (TFileInfoForMassProc* entry = EntryOfNode(node)) {
                        // The iteration puts the saved name into the entry, and it is carried over
                        // to the tree here because RefreshResultFileList reads the paths from
                        // column 1.
                        node->setText(1, entry->FilePath());
                        // The value 1 in this role is what RefreshResultFileList looks for; a node
                        // without it is left out of the mail.
                        if (UFQFile::IsFQ7File(entry->FilePath()))
                            node->setData(0, Qt::UserRole + 1, 1);
                    }
                }
        }
        InitTempFolder();
        RefreshResultFileList();
        if (!FResultFileList.isEmpty()) SendFiles();
        ReportFailures();
        return;
    case eaPrint:
        // Nothing is printed when SelectPrinter returns false.
        if (TPrintTools::SelectPrinter(FQForm))
            ProcessCalcIteration([this](TFormFluvonMain* F) { ProcessPrint(F); });
        ReportFailures();
        return;
    case eaConvert:
        ProcessCalcIteration([this](TFormFluvonMain* F) { ProcessConvert(F); });
        ReportFailures();
        return;
    case eaPdf:
    case eaExport:
        break;
    }
    // The second conversion pass before the export is left out: the files
    // are in the current format once converted, and each pass would make
    // another backup copy of every file.
    bool converted = false;
    if (WantSendFiles) {
        if (WantConvert) {
            ProcessCalcIteration([this](TFormFluvonMain* F) { ProcessConvert(F); });
            converted = true;
        }
        // Emptied before the export, since TempFilesToResultFileList later takes whatever lies in
        // the folder, and files of an earlier run would be mailed too.
        InitTempFolder();
    }
    if (ExportAction == eaPdf) {
        ProcessCalcIteration([this](TFormFluvonMain* F) { ProcessPdf(F); });
        // A failure does not hold back the rest: the PDF files that were made are still sent.
        if (!FFailures.isEmpty()) {
            ReportFailures();
            if (WantSendFiles) {
                TempFilesToResultFileList();
                if (!FResultFileList.isEmpty()) SendFiles();
            }
            return;
        }
        // The message appears only when nothing else shows the user that the run has ended,
        // neither an opened file nor a mail.
        if (!WantOpenFiles && !WantSendFiles) {
            YRKComCtrls::YRKMessageDlg(Tr("Die Berechnungen wurden exportiert."), mtInformation,
                                       {mbOK}, 0);
        } else if (WantSendFiles) {
            TempFilesToResultFileList();
            SendFiles();
        }
        return;
    }
    // Only the template export gets this far. It converts here when no mail was wanted and the
    // pass above was skipped.
    if (WantConvert && !converted)
        ProcessCalcIteration([this](TFormFluvonMain* F) { ProcessConvert(F); });
    // Failures of the conversion are shown before the export starts; they do not stop it.
    ReportFailures();
    ProcessExport();
}

// Calls Step once for each calculation of the selection, one after the other. Step gets a window
// in which the calculation is already open and may save it under another name.
void TFQExport::ProcessCalcIteration(const TProcessProc& Step) {
    // The window of progress and the windows made here are released on
    // every way out, also when a step raises.
    std::unique_ptr<TFormCustomProgress> progress(new TFormCustomProgress(nullptr));
    std::vector<QPointer<TFormFluvonMain>> created;
    // Declared after progress and created, so it runs while both still exist. A window that was
    // destroyed elsewhere has become null in its QPointer, and deleting null does nothing.
    auto release = qScopeGuard([&] {
        for (const QPointer<TFormFluvonMain>& window : created)
            delete window.data();
        progress->close();
    });
    // With a single calculation there is no progress window, and therefore nothing to cancel
    // either.
    auto showProgress = [&](int32_t N) {
        if (N <= 1) return;
        progress->Reset(true);
        progress->SetShowCancelButton(true);
        progress->SetCaption(QString());
        progress->SetIsModal(true);
        progress->show();
        if (ProgressShownHook()) ProgressShownHook()(progress.get());
    };
    auto describe = [&](int32_t N, int32_t I, const QString& Name) {
        if (N <= 1) return;
        progress->SetCaption(Tr("Dateien verarbeiten: %s").replace(QStringLiteral("%s"), Name));
        // The share already finished: with 4 files the third, I = 2, shows 0.5. The full value 1
        // is not reached inside the loop.
        progress->SetProgress(Extended(I) / Extended(N));
    };
    // Asked only between two calculations, so a step that has begun is always carried through.
    auto cancelled = [&](int32_t N) { return N > 1 && progress->Canceled(); };

    switch (CalcSelection) {
    case csCurrent:
        if (FQForm) Step(FQForm);
        break;
    case csOpen: {
        if (!FQForm || !FQForm->CalculationList()) break;
        tCalculationList* list = FQForm->CalculationList();
        const int32_t n = list->Count();
        showProgress(n);
        for (int32_t i = 0; i < n && !cancelled(n); ++i) {
            describe(n, i, list->Items(i));
            tCalculationDescription* desc = list->Desc(i);
            TFQFile* file = desc && UFQFile::FQFileList()
                                ? UFQFile::FQFileList()->FileOfGUID(desc->GUID(), false)
                                : nullptr;
            // Only calculations whose document is found by its GUID and stands in FOpenFileList
            // are processed. The others are passed over without counting as failures.
            if (!file || !FOpenFileList.contains(file)) continue;
            // Step works on what the window currently shows, so the calculation has to be selected
            // first.
            FQForm->SelectInWindowsList(i);
            Step(FQForm);
        }
        break;
    }
    case csList: {
        const int32_t n = FFileList.Count();
        showProgress(n);
        TFormFluvonMain* window = nullptr;
        TECalcKind lastKind = CalcTypes::cNoCalcKind;
        for (int32_t i = 0; i < n && !cancelled(n); ++i) {
            TFileInfoForMassProc* entry = FFileList.Items(i);
            describe(n, i, entry->FileName());
            // A window serves all entries of its class. With kinds K1, K2, K1 of different classes
            // two windows are made, and the third entry finds the first window again by its
            // property.
            if (!window || entry->CalcKind() != lastKind) {
                lastKind = entry->CalcKind();
                window = nullptr;
                const TClassInfo* windowClass = CalcTypes::CalcFormClass(lastKind);
                for (const QPointer<TFormFluvonMain>& w : created)
                    if (w && windowClass && w->property("FluvonBatchClass").toString() ==
                                                windowClass->Name)
                        window = w;
                if (!window && windowClass) {
                    window = FFluvon::CreateModuleWindow(lastKind, nullptr);
                    if (window) {
                        // The class name is stored on the window so that the search above can find
                        // it for later entries.
                        window->setProperty("FluvonBatchClass", windowClass->Name);
                        // Entered at once, so that the window is released even if the hook or a
                        // later step throws.
                        created.push_back(window);
                        if (WindowCreatedHook()) WindowCreatedHook()(window);
                    }
                }
            }
            if (!window) {
                Fail(entry->FilePath(), Tr("Kein Modul fuer diese Berechnung vorhanden."));
                continue;
            }
            QStringList errors;
            // The window outlives this pass of the loop but errors does not, so the guard takes
            // the pointer back on every way out. It is declared after errors and therefore runs
            // before errors is destroyed.
            window->FErrorList = &errors;
            auto noErrors = qScopeGuard([window] { window->FErrorList = nullptr; });
            // A missing file is not passed to OpenFile at all and gets the general message, since
            // errors is then empty.
            if (!entry->Exists() ||
                !window->OpenFile(dtNo, false, false, entry->FilePath(), false,
                                  QStringLiteral("FileOpen.Default"),
                                  QStringLiteral("FileOpen.Default"))) {
                Fail(entry->FilePath(),
                     errors.isEmpty() ? Tr("Die Datei kann nicht geoeffnet werden.")
                                      : errors.join(u' '));
                continue;
            }
            Step(window);
            // A conversion may have saved the file under a new name.
            if (!window->GetFileName().isEmpty()) entry->SetFilePath(window->GetFileName());
            // The window is used again for the next entry, so the calculation is closed here and
            // not the window.
            window->CloseCalculation(dtNo, dtNo);
        }
        break;
    }
    }
}

void TFQExport::ProcessPrint(TFormFluvonMain* Form) {
    Form->PrintDocument(false);
}

// Example: "beam.v2.txt" is backed up as "beam.v2.bak.txt" in the same folder. The last extension
// is kept, so the copy still counts as the same kind of file. Throws when the copy fails.
QString TFQExport::MakeBackup(const QString& FileName) {
    const QFileInfo info(FileName);
    const QString suffix = info.suffix();
    const QString name = info.completeBaseName() + QStringLiteral(".bak") +
                         (suffix.isEmpty() ? QString() : u'.' + suffix);
    const QString backup = StrFunc::UniqueFileName(name, info.absolutePath(), u'[');
    // QFile::copy never replaces an existing file.
    if (!QFile::copy(FileName, backup))
        throw EFCreateError(Tr("Die Sicherheitskopie \"%s\" kann nicht erstellt werden.")
                                .replace(QStringLiteral("%s"), backup));
    return backup;
}

// The backup must come before SaveFile, which writes over the same name. A calculation without a
// file name is passed over.
void TFQExport::ProcessConvert(TFormFluvonMain* Form) {
    const QString fileName = Form->GetFileName();
    if (fileName.isEmpty()) return;
    if (WantConvertBackup) {
        try {
            MakeBackup(fileName);
        } catch (const Exception& e) {
            // Without its backup the file is not touched.
            Fail(fileName, e.Message());
            return;
        }
    }
    if (!Form->SaveFile(dtYes, false, fileName, false))
        Fail(fileName, Tr("Die Datei kann nicht gespeichert werden."));
}

// Writes one PDF for the calculation. Depending on the options it goes to the save folder, to the
// mail folder or to a temporary name; when both saving and sending are wanted it is written once
// and then copied.
void TFQExport::ProcessPdf(TFormFluvonMain* Form) {
    QString base = QFileInfo(Form->GetFileName()).completeBaseName();
    // Without a file name the title is used, turned into a valid file name, and as a last resort a
    // fixed word, so that the PDF always has a name.
    if (base.isEmpty()) base = StrFunc::ConvertToFN(Form->GetTitle());
    if (base.isEmpty()) base = QStringLiteral("Export");
    const QString pdfName = base + QStringLiteral(".pdf");
    QString sendName;
    if (WantSendFiles) {
        if (!FTempFolder) InitTempFolder();
        // Calculations from different folders may share a base name; the unique name keeps their
        // PDF files apart in the one mail folder.
        sendName = StrFunc::UniqueFileName(pdfName, FTempFolder->path());
    }
    QString target;
    if (WantSaveFiles) {
        if (!QDir().mkpath(SaveFolder)) {
            Fail(Form->GetFileName().isEmpty() ? base : Form->GetFileName(),
                 Tr("Der Ordner \"%s\" kann nicht erstellt werden.").replace(QStringLiteral("%s"), SaveFolder));
            return;
        }
        target = StrFunc::UniqueFileName(pdfName, SaveFolder);
    } else if (WantSendFiles) {
        target = sendName;
    } else {
        // Neither saving nor sending is wanted, so the PDF is only for viewing. The temporary name
        // serves as a stem: a file under it is removed and ".pdf" is put after the whole name.
        const QString temp = StrFunc::FQGetTempFileName(QStringLiteral("FQ"));
        QFile::remove(temp);
        target = StrFunc::UniqueFileName(QFileInfo(temp).fileName() + QStringLiteral(".pdf"),
                                         QFileInfo(temp).absolutePath());
    }
    QString written;
    try {
        // The name returned is the one used from here on, as it tells where the file was really
        // written; empty means that nothing was.
        written = Form->PreparedPrintManager()->SaveAsPDF(target, pdfcExport, QString(), false);
    } catch (const Exception& e) {
        Fail(Form->GetFileName().isEmpty() ? base : Form->GetFileName(), e.Message());
        return;
    }
    if (written.isEmpty()) {
        Fail(Form->GetFileName().isEmpty() ? base : Form->GetFileName(),
             Tr("Die PDF-Datei \"%s\" konnte nicht geschrieben werden.").replace(QStringLiteral("%s"), target));
        return;
    }
    // When the PDF is only sent, target was sendName already and there is nothing to copy. The
    // copy is needed when it was written to the save folder. If it fails, the PDF is still opened
    // below.
    if (WantSendFiles && sendName != written && !QFile::copy(written, sendName))
        Fail(written, Tr("Die Datei kann nicht zum Senden kopiert werden."));
    if (WantOpenFiles) {
        if (YRKProcs::WaitForFile(written, 5000))
            QDesktopServices::openUrl(QUrl::fromLocalFile(written));
        else
            YRKComCtrls::YRKMessageDlg(
                Tr("[%s] kann nicht geoeffnet werden.").replace(QStringLiteral("%s"), written), mtError, {mbOK},
                0);
    }
}

// Unlike the other actions this does not go through ProcessCalcIteration: the template gets the
// whole selection and processes it itself. Does nothing without a current template.
void TFQExport::ProcessExport() {
    TExportTemplate* exportTemplate = CurrentTemplate;
    if (!exportTemplate) return;
    // Set before the first call to the template, so that it is cleaned up on the early return and
    // on exceptions too.
    auto cleanup = qScopeGuard([exportTemplate] { exportTemplate->CleanupTemplate(); });
    if (CalcSelection == csList) {
        // Calculations left from an earlier run must go first, or they would be exported again
        // with the new list.
        exportTemplate->ClearCalculations();
        for (int32_t i = 0; i < FFileList.Count(); ++i)
            exportTemplate->AddCalculation(FFileList.Items(i)->FilePath());
    }
    exportTemplate->SetCalculationMode(CalcSelection == csCurrent ? etcmCurrent
                                       : CalcSelection == csOpen  ? etcmAllOpen
                                                                  : etcmSelection);
    exportTemplate->OpenFileList() = FOpenFileList;
    exportTemplate->SetFQForm(FQForm.data());
    // The other options of the template are kept; only the PDF option follows WantSavePdf,
    // whatever it was before.
    TExportProcessOptions options = exportTemplate->ExportProcessOptions();
    if (WantSavePdf)
        options.Include(epoSaveAsPdf);
    else
        options.Exclude(epoSaveAsPdf);
    exportTemplate->SetExportProcessOptions(options);
    exportTemplate->Process(emExport);
    // A run that failed has shown its error; its partial result is neither
    // saved nor sent nor shown.
    if (exportTemplate->ExportAborted() || !exportTemplate->LastError().isEmpty()) return;
    if (WantSaveFiles || WantSavePdf) {
        QDir().mkpath(SaveFolder);
        if (WantSavePdf && !PdfSaveFolder.isEmpty()) QDir().mkpath(PdfSaveFolder);
        // The second argument is true when only the PDF is wanted and the result itself is not to
        // be saved.
        exportTemplate->SaveResult(SaveFolder, !WantSaveFiles, PdfSaveFolder);
    }
    if (WantSendFiles) {
        // This must stand before SaveResult, because it empties the folder when it exists.
        InitTempFolder();
        TExportProcessOptions sendOptions = exportTemplate->ExportProcessOptions();
        // The PDF option is taken out for this second save, so the mail folder is filled without
        // it. This comes after the regular save above, which still needs the option.
        sendOptions.Exclude(epoSaveAsPdf);
        exportTemplate->SetExportProcessOptions(sendOptions);
        exportTemplate->SaveResult(FTempFolder->path(), false, QString());
        TempFilesToResultFileList();
        if (!FResultFileList.isEmpty()) SendFiles();
    }
    if (WantOpenFiles) exportTemplate->ShowResult();
}

// Fills FResultFileList with the calculation files to mail. A list sends the files themselves by
// their paths in the tree; current and open calculations are saved as copies into the temporary
// folder.
void TFQExport::RefreshResultFileList() {
    InitTempFolder();
    FResultFileList.clear();
    if (CalcSelection == csList) {
        if (!cxTLCalculations) return;
        for (int i = 0; i < cxTLCalculations->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = cxTLCalculations->topLevelItem(i);
            // Only nodes marked as current format are taken, so a file that was not converted
            // stays out.
            if (node->data(0, Qt::UserRole + 1).toInt() == 1) FResultFileList << node->text(1);
        }
        return;
    }
    QList<TFQFile*> files;
    if (CalcSelection == csCurrent) {
        // Without a window or a document for its GUID the list stays empty, and Process then sends
        // no mail.
        if (FQForm && UFQFile::FQFileList())
            if (TFQFile* file = UFQFile::FQFileList()->FileOfGUID(FQForm->GetCurrentGUID(), false))
                files << file;
    } else {
        files = FOpenFileList;
    }
    const QDir folder(FTempFolder->path());
    for (TFQFile* file : files) {
        QString name = QFileInfo(file->FileName()).fileName();
        // Looks at the names already given out in this run, without their folders, since all
        // copies go into one folder.
        const auto taken = [&](const QString& Name) {
            return std::any_of(FResultFileList.begin(), FResultFileList.end(),
                               [&](const QString& Path) {
                                   return QFileInfo(Path).fileName() == Name;
                               });
        };
        // Example: "C:\x\beam.txt" and "C:\y\beam.txt" are both open. The first keeps "beam.txt";
        // the second is named after its identifier, as it would otherwise overwrite the first
        // copy. A calculation never saved has no name and goes the same way.
        if (name.isEmpty() || taken(name)) {
            // A file of a kind the program does not know keeps its own extension.
            const TECalcKind kind = file->CalcKind();
            QString ext = int(kind) < cCalcKindCount ? CalcTypes::CalcFileExt(kind) : QString();
            if (ext.isEmpty()) ext = QFileInfo(file->FileName()).suffix();
            name = StrFunc::ValidFileName(file->Identifier()) + u'.' + ext;
        }
        const QString path = folder.filePath(name);
        try {
            file->SaveAs(path);
        } catch (const Exception& e) {
            // A calculation that cannot be saved is noted and left out; the others are still sent.
            Fail(file->FileName().isEmpty() ? file->Identifier() : file->FileName(), e.Message());
            continue;
        }
        FResultFileList << path;
    }
}

// Takes the files directly in the folder, sorted by name, without subfolders. Names starting with
// "~" are left out. Without a temporary folder the result is empty.
void TFQExport::TempFilesToResultFileList() {
    FResultFileList.clear();
    if (!FTempFolder) return;
    for (const QFileInfo& entry : QDir(FTempFolder->path()).entryInfoList(QDir::Files, QDir::Name))
        if (!entry.fileName().startsWith(u'~')) FResultFileList << entry.absoluteFilePath();
}

void TFQExport::SendFiles() {
    // The names run parallel to FResultFileList: names[i] belongs to the path at i, so both must
    // keep the same order and length.
    QStringList names;
    for (const QString& file : FResultFileList)
        names << QFileInfo(file).fileName();
    BasicProc::SendMail(Tr("Fluvon Berechnungen"), QString(), QString(), QString(), QString(),
                        FResultFileList, names);
}

// Converts the files of the list with calculation modules instead of windows: each file is read,
// calculated and saved under its own name. Applies to csList only and shows its failures itself.
void TFQExport::ConvertFiles() {
    if (CalcSelection != csList) return;
    std::unique_ptr<TFormCustomProgress> progress(new TFormCustomProgress(nullptr));
    std::vector<std::unique_ptr<QObject>> modules;
    // Releases the modules and closes the progress window on every way out, also when a module
    // throws.
    auto release = qScopeGuard([&] {
        modules.clear();
        progress->close();
    });
    const int32_t n = FFileList.Count();
    if (n > 1) {
        progress->Reset(true);
        progress->SetShowCancelButton(true);
        progress->SetCaption(QString());
        progress->SetIsModal(true);
        progress->show();
        if (ProgressShownHook()) ProgressShownHook()(progress.get());
    }
    TSuperCalcModule* module = nullptr;
    TECalcKind lastKind = CalcTypes::cNoCalcKind;
    for (int32_t i = 0; i < n && !(n > 1 && progress->Canceled()); ++i) {
        TFileInfoForMassProc* entry = FFileList.Items(i);
        if (n > 1) {
            progress->SetCaption(Tr("Dateien verarbeiten: %s").replace(QStringLiteral("%s"), entry->FileName()));
            progress->SetProgress(Extended(i) / Extended(n));
        }
        // As with the windows in ProcessCalcIteration, one module serves all files of its class.
        // It is searched for again only when the kind changes or none was found.
        if (!module || entry->CalcKind() != lastKind) {
            lastKind = entry->CalcKind();
            module = nullptr;
            const TClassInfo* scmClass = CalcTypes::CalcSCM(lastKind);
            for (const std::unique_ptr<QObject>& m : modules)
                if (scmClass && m->property("FluvonBatchClass").toString() == scmClass->Name)
                    module = qobject_cast<TSuperCalcModule*>(m.get());
            if (!module && scmClass) {
                QObject* made = scmClass->Factory ? scmClass->Factory(nullptr) : nullptr;
                if (made) {
                    made->setProperty("FluvonBatchClass", scmClass->Name);
                    // Ownership is taken before the cast, so an object that is not a
                    // TSuperCalcModule is still deleted at the end; its file is then reported as
                    // having no module.
                    modules.emplace_back(made);
                    module = qobject_cast<TSuperCalcModule*>(made);
                }
            }
        }
        if (!module) {
            Fail(entry->FilePath(), Tr("Kein Modul fuer diese Berechnung vorhanden."));
            continue;
        }
        const QString fileName = entry->FilePath();
        // The backup comes before the file is read and saved over. If it fails, the file is left
        // as it is and the next one follows.
        if (WantConvertBackup) {
            try {
                MakeBackup(fileName);
            } catch (const Exception& e) {
                Fail(fileName, e.Message());
                continue;
            }
        }
        // The module may have handled another file before, so Storno runs between BeginSetValues
        // and EndSetValues ahead of each reading.
        module->BeginSetValues();
        module->Storno();
        module->EndSetValues();
        if (!module->ReadFromFile(fileName, true)) {
            Fail(fileName, Tr("Die Datei kann nicht geoeffnet werden."));
            continue;
        }
        // Calculated after reading and before saving, so the file is written from the newly
        // calculated module.
        module->Calculate();
        if (!module->SaveToFile(fileName, true))
            Fail(fileName, Tr("Die Datei kann nicht gespeichert werden."));
    }
    ReportFailures();
}
