#include "core/document/FileHistory.h"

#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"

#include <memory>

namespace {

const QString cHistorySection = QStringLiteral("History");
const QString cFolderPrefix = QStringLiteral("Folder");

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

// The folder part of a file name without trailing "/"; the root stays "/".
QString FolderOf(const QString& FileName) {
    const qsizetype slash = FileName.lastIndexOf(StrFunc::cPathDelim);
    if (slash < 0) return QString();
    if (slash == 0) return QString(StrFunc::cPathDelim);
    return FileName.left(slash);
}

QString EntryText(const QString& Value) {
    return u'*' + Value;
}

bool ModuleActive(TECalcKind Kind) {
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().ActivateModule(Kind);
    } catch (const Exception&) {
        // Without a readable configuration nothing limits the modules.
        return true;
    }
}

// Only kinds whose document class is registered keep a history.
bool HasDocumentClass(TECalcKind Kind) {
    return CalcTypes::IsValidCalcKind(Kind) && CalcTypes::CalcSCM(Kind) != nullptr;
}

// The settings manager's bracket, so that a whole list reaches the store in
// one write instead of one per value.
class TSettingsBracket {
public:
    TSettingsBracket() { Settings().BeginUpdate(); }
    ~TSettingsBracket() {
        try {
            Settings().EndUpdate();
        } catch (...) {
            // A failed write-back must not escape a destructor.
        }
    }
    TSettingsBracket(const TSettingsBracket&) = delete;
    TSettingsBracket& operator=(const TSettingsBracket&) = delete;
};

} // namespace

namespace FileHistory {

TFileHistoryLinks& FileHistoryLinks() {
    static TFileHistoryLinks links;
    return links;
}

TFileHistory& MainFileHistory() {
    static const std::unique_ptr<TFileHistory> history = std::make_unique<TFileHistory>();
    return *history;
}

} // namespace FileHistory

TFileHistory::TFileHistory() {
    for (TOptionStringList& list : FHistory)
        list.SetMaxEntries(FileHistory::cMaxHistoryEntries);
    FFolderHistory.SetMaxEntries(FileHistory::cMaxHistoryEntries);
    FListeningTo = FileHistory::FileHistoryLinks().MainOptionsChanged;
    if (FListeningTo) FListeningTo->Add(this, &TFileHistory::MainOptionsChange);
    MainOptionsChange(nullptr);
    LoadFromReg();
}

TFileHistory::~TFileHistory() {
    if (FListeningTo) FListeningTo->Delete(this, &TFileHistory::MainOptionsChange);
    try {
        SaveToReg();
    } catch (...) {
        // Losing the latest history is better than ending the program here.
    }
}

TOptionStringList& TFileHistory::GetHistory(TECalcKind Index) {
    if (!CalcTypes::IsValidCalcKind(Index))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(int(Index)));
    return FHistory[Index];
}

void TFileHistory::AddFile(TECalcKind CalcKind, const QString& FileName) {
    GetHistory(CalcKind).AddEntryTop(EntryText(FileName));
    const QString folder = FolderOf(FileName);
    // A bare file name has no folder worth remembering.
    if (!folder.isEmpty() && !WantExclude(folder)) FFolderHistory.AddEntryTop(EntryText(folder));
    SaveToReg();
}

void TFileHistory::PinFile(TECalcKind CalcKind, const QString& FileName, bool WantPin) {
    Q_UNUSED(WantPin);
    AddFile(CalcKind, FileName);
}

QString TFileHistory::GetInitialDir() const {
    bool found = false;
    return Settings().ReadString(rkFileDialog, ofInitialDir, QString(), found, rrmUserAndLM);
}

void TFileHistory::SetInitialDir(const QString& AFolder) {
    if (WantExclude(AFolder)) return;
    Settings().WriteString(rkFileDialog, ofInitialDir, AFolder, rrmOnlyUser);
}

bool TFileHistory::WantExclude(const QString& AFolder) const {
    for (const QString& excluded : FExcludedFolders) {
        const QString folder = StrFunc::NoBS(excluded);
        // An empty text (the root "/") would otherwise exclude everything.
        if (!folder.isEmpty() && AFolder.contains(folder, Qt::CaseInsensitive)) return true;
    }
    return false;
}

void TFileHistory::LoadFromReg() {
    TSettingsManager& settings = Settings();
    TSettingsBracket bracket;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const auto kind = static_cast<TECalcKind>(k);
        if (!HasDocumentClass(kind) || !ModuleActive(kind)) continue;
        const QString prefix = CalcTypes::CalcFileExt(kind);
        for (int32_t i = 0;; ++i) {
            bool found = false;
            const QString text = settings.ReadString(cHistorySection, prefix + QString::number(i),
                                                     QString(), found, rrmUserAndLM);
            if (!found) break;
            FHistory[k].AddEntry(text);
        }
    }

    FFolderHistory.Clear();
    for (int32_t i = 0;; ++i) {
        const QString key = cFolderPrefix + QString::number(i);
        bool found = false;
        QString text = settings.ReadString(cHistorySection, key, QString(), found, rrmUserAndLM);
        if (!found) break;
        // The root folder keeps its only delimiter.
        if (text.endsWith(StrFunc::cPathDelim) && !text.endsWith(QStringLiteral("*/")))
            text.chop(1);
        TOptionStringListEntry entry;
        entry.SetAsString(text);
        if (WantExclude(entry.Value))
            settings.DeleteValue(cHistorySection, key, rrmOnlyUser);
        else
            FFolderHistory.AddEntry(text);
    }
}

void TFileHistory::SaveToReg() {
    TSettingsManager& settings = Settings();
    TSettingsBracket bracket;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const auto kind = static_cast<TECalcKind>(k);
        if (!HasDocumentClass(kind)) continue;
        const QString prefix = CalcTypes::CalcFileExt(kind);
        const TOptionStringList& list = FHistory[k];
        for (int32_t i = 0; i < list.Count(); ++i)
            settings.WriteString(cHistorySection, prefix + QString::number(i),
                                 list.GetItems(i)->AsString(), rrmOnlyUser);
    }
    for (int32_t i = 0; i < FFolderHistory.Count(); ++i)
        settings.WriteString(cHistorySection, cFolderPrefix + QString::number(i),
                             FFolderHistory.GetItems(i)->AsString(), rrmOnlyUser);
}

void TFileHistory::MainOptionsChange(QObject* Sender) {
    Q_UNUSED(Sender);
    const auto& examplePath = FileHistory::FileHistoryLinks().ExamplePath;
    const QString folder = examplePath ? examplePath() : QString();
    if (!folder.isEmpty()) FExcludedFolders = QStringList{folder};
}
