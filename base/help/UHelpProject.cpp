#include "base/help/UHelpProject.h"

#include "base/declarations/FQExceptions.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpFilePack.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncLists.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

using namespace HelpFunc;

namespace {

QString OnDisk(const QString& Name) {
    return StrFunc::FileNameSlash(Name, false);
}

QStringList ReadLines(const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(AFileName, teANSI);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i) result << lines[i].trimmed();
    return result;
}

// "#define NAME 123" lines, also of the header files a [MAP] includes.
void ReadDefines(const QStringList& ALines, const QDir& AFolder, QHash<QString, int32_t>& ANumbers,
                 int32_t ADepth) {
    static const QRegularExpression define(QStringLiteral("^#define\\s+(\\S+)\\s+(\\d+)"));
    static const QRegularExpression include(QStringLiteral("^#include\\s+[<\"]?([^>\"]+)[>\"]?"));
    for (const QString& line : ALines) {
        if (const QRegularExpressionMatch m = define.match(line); m.hasMatch()) {
            ANumbers.insert(m.captured(1).toUpper(), m.captured(2).toInt());
        } else if (const QRegularExpressionMatch m2 = include.match(line);
                   m2.hasMatch() && ADepth < 4) {
            const QString name = AFolder.filePath(OnDisk(m2.captured(1).trimmed()));
            if (QFileInfo(name).isFile()) {
                try {
                    ReadDefines(ReadLines(name), AFolder, ANumbers, ADepth + 1);
                } catch (const Exception&) {
                    // An unreadable header gives no numbers.
                }
            }
        }
    }
}

// Option keys in the order of writing.
const QString kTitle = QStringLiteral("Title");
const QString kDefaultTopic = QStringLiteral("Default Topic");
const QString kDefaultWindow = QStringLiteral("Default Window");
const QString kLanguage = QStringLiteral("Language");
const QString kCompiledFile = QStringLiteral("Compiled File");
const QString kErrorLogFile = QStringLiteral("Error Log File");
const QString kContentsFile = QStringLiteral("Contents File");
const QString kAutoTOC = QStringLiteral("Auto TOC");
const QString kIndexFile = QStringLiteral("Index File");
const QString kAutoIndex = QStringLiteral("Auto Index");
const QString kStopListFile = QStringLiteral("Full Text Search Stop List File");
const QString kDisplayCompileNotes = QStringLiteral("Display Compile Notes");
const QString kDisplayCompileProgress = QStringLiteral("Display Compile Progress");
const QString kCompatibility = QStringLiteral("Compatibility");
const QString kFlat = QStringLiteral("Flat");
const QString kEnhancedDecompilation = QStringLiteral("Enhanced Decompilation");
const QString kFullTextSearch = QStringLiteral("Full-Text Search");
const QString kBinaryIndex = QStringLiteral("Binary Index");
const QString kBinaryTOC = QStringLiteral("Binary TOC");

const QString sOptions = QStringLiteral("OPTIONS");
const QString sWindows = QStringLiteral("WINDOWS");
const QString sFiles = QStringLiteral("FILES");
const QString sMergeFiles = QStringLiteral("MERGE FILES");
const QString sAlias = QStringLiteral("ALIAS");
const QString sMap = QStringLiteral("MAP");

QString Header(const QString& Section) {
    return u'[' + Section + u']';
}

QString Quoted(const QString& S) {
    return u'"' + S + u'"';
}

} // namespace

THelpProject::THelpProject(QObject* AOwner)
    : QObject(AOwner), FEventList(std::make_unique<TEventList>()),
      FWindows(std::make_unique<TStringList>()), FFiles(std::make_unique<TStringList>()),
      FMergeFiles(std::make_unique<TStringList>()), FAlias(std::make_unique<TStringList>()),
      FMap(std::make_unique<TStringList>()) {
    for (TStringList* sorted : {FFiles.get(), FAlias.get(), FMap.get()}) {
        sorted->SetSorted(true);
        sorted->SetDuplicates(dupAccept);
    }
    for (TStringList* list :
         {FWindows.get(), FFiles.get(), FMergeFiles.get(), FAlias.get(), FMap.get()})
        WireList(*list);
    FBookmarkList = new THelpBookmarkList(this);
}

THelpProject::~THelpProject() {
    if (FChanged) SaveToFile();
    for (TStringList* list :
         {FWindows.get(), FFiles.get(), FMergeFiles.get(), FAlias.get(), FMap.get()})
        list->OnChange = nullptr;
    delete FBookmarkList;
    FBookmarkList = nullptr;
    FEventList.reset();
}

void THelpProject::WireList(TStringList& AList) {
    AList.OnChange = [this](TStringList&) { DoChanged(); };
}

void THelpProject::DoChanged() {
    FChanged = true;
    if (FEventList) FEventList->Fire(this);
}

void THelpProject::TopicChanged(QObject* /*ATopic*/) {
    DoChanged();
}

// ---- Options ----

void THelpProject::SetOption(QString& AField, const QString& Value) {
    if (AField == Value) return;
    AField = Value;
    DoChanged();
}

void THelpProject::SetOption(bool& AField, bool Value) {
    if (AField == Value) return;
    AField = Value;
    DoChanged();
}

void THelpProject::SetTitle(const QString& Value) { SetOption(FTitle, Value); }
void THelpProject::SetDefaultTopic(const QString& Value) { SetOption(FDefaultTopic, Value); }
void THelpProject::SetDefaultWindow(const QString& Value) { SetOption(FDefaultWindow, Value); }
void THelpProject::SetLanguage(const QString& Value) { SetOption(FLanguage, Value); }
void THelpProject::SetCompiledFile(const QString& Value) { SetOption(FCompiledFile, Value); }
void THelpProject::SetErrorLogFile(const QString& Value) { SetOption(FErrorLogFile, Value); }
void THelpProject::SetContentsFile(const QString& Value) { SetOption(FContentsFile, Value); }
void THelpProject::SetIndexFile(const QString& Value) { SetOption(FIndexFile, Value); }
void THelpProject::SetAutoIndex(bool Value) { SetOption(FAutoIndex, Value); }
void THelpProject::SetFullTextSearchStopListFile(const QString& Value) {
    SetOption(FFullTextSearchStopListFile, Value);
}
void THelpProject::SetDisplayCompileNotes(bool Value) { SetOption(FDisplayCompileNotes, Value); }
void THelpProject::SetDisplayCompileProgress(bool Value) {
    SetOption(FDisplayCompileProgress, Value);
}
void THelpProject::SetCompatibility(const QString& Value) { SetOption(FCompatibility, Value); }
void THelpProject::SetFlat(bool Value) { SetOption(FFlat, Value); }
void THelpProject::SetEnhancedDecompilation(bool Value) {
    SetOption(FEnhancedDecompilation, Value);
}
void THelpProject::SetFullTextSearch(bool Value) { SetOption(FFullTextSearch, Value); }
void THelpProject::SetBinaryIndex(bool Value) { SetOption(FBinaryIndex, Value); }
void THelpProject::SetBinaryTOC(bool Value) { SetOption(FBinaryTOC, Value); }

void THelpProject::SetAutoTOC(int32_t Value) {
    if (FAutoTOC == Value) return;
    FAutoTOC = Value;
    DoChanged();
}

void THelpProject::SetDefaultFont(const QFont& Value) {
    FDefaultFont = Value;
    DoChanged();
}

void THelpProject::SetWindows(const TStringList& Value) {
    FWindows->Assign(Value);
    DoChanged();
}

void THelpProject::SetFiles(const TStringList& Value) {
    FFiles->Assign(Value);
    DoChanged();
}

void THelpProject::SetMergeFiles(const TStringList& Value) {
    FMergeFiles->Assign(Value);
    DoChanged();
}

void THelpProject::SetAlias(const TStringList& Value) {
    FAlias->Assign(Value);
    DoChanged();
}

void THelpProject::SetMap(const TStringList& Value) {
    FMap->Assign(Value);
    DoChanged();
}

// The map keeps each help id in the place of the line's object; it is never
// dereferenced or freed.
TObject* THelpProject::IdObject(int32_t Id) {
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(Id));
}

int32_t THelpProject::MapId(const TStringList& AMap, int32_t Index) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(AMap.Objects(Index)));
}

// ---- File ----

QString THelpProject::GetProjectName() const {
    if (FFileName.isEmpty()) return QString();
    return QFileInfo(OnDisk(FFileName)).completeBaseName();
}

void THelpProject::ClearModel() {
    FFileName.clear();
    FPathName.clear();
    FTopics.clear();
    for (TStringList* list :
         {FWindows.get(), FFiles.get(), FMergeFiles.get(), FAlias.get(), FMap.get()})
        list->Clear();
    FTitle.clear();
    FDefaultTopic.clear();
    FDefaultWindow.clear();
    FLanguage.clear();
    FCompiledFile.clear();
    FErrorLogFile.clear();
    FContentsFile.clear();
    FIndexFile.clear();
    FFullTextSearchStopListFile.clear();
    FCompatibility.clear();
    FAutoTOC = 0;
    FAutoIndex = FDisplayCompileNotes = FDisplayCompileProgress = FFlat = false;
    FEnhancedDecompilation = FFullTextSearch = FBinaryIndex = FBinaryTOC = false;
}

void THelpProject::SetFileName(const QString& AFileName) {
    if (AFileName.isEmpty()) {
        if (FChanged) SaveToFile();
        ClearModel();
        FChanged = false;
        return;
    }
    // The module windows learn from the error that the module has no help.
    if (!FUseRTHelpFiles && !QFileInfo::exists(OnDisk(AFileName)))
        throw EFOpenError(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(AFileName));
    if (!FUseRTHelpFiles && FChanged) SaveToFile();
    FFileName = AFileName;
    FPathName = StrFunc::MakeFilePath(QFileInfo(OnDisk(AFileName)).absolutePath());
    LoadFromFile();
    DoChanged();
    FChanged = false;
}

void THelpProject::SetPathName(const QString& Value) {
    if (Value == FPathName) return;
    if (FChanged) SaveToFile();
    FPathName = Value;
    if (FFileName.isEmpty()) return;
    const QString moved =
        StrFunc::ConcatPath(OnDisk(Value), StrFunc::FQExtractFileName(OnDisk(FFileName)), false);
    if (!QFileInfo::exists(moved)) return;
    FFileName = moved;
    LoadFromFile();
    DoChanged();
    FChanged = false;
}

void THelpProject::SetUseRTHelpFiles(bool Value) {
    bool loaded = false;
    if (Value) {
        try {
            loaded = !UHelpFilePack::RTHelpFiles().NoFileLoaded();
        } catch (const Exception&) {
            // A damaged pack keeps what it read.
            loaded = !UHelpFilePack::RTHelpFiles().NoFileLoaded();
        }
    }
    FUseRTHelpFiles = Value && loaded;
}

void THelpProject::SetRootControl(QObject* Value) {
    FRootControl = Value;
    FBaseContextID = HlpInfoClass().GetCtrlBaseContext(Value);
    NormalizeMap();
}

void THelpProject::ResetToDefault() {
    SetTitle(GetProjectName());
}

QString THelpProject::GetModuleName() const {
    return HlpInfoClass().HHPTitle(parent());
}

QString THelpProject::MyBoolToStr(bool ABool) {
    return ABool ? QStringLiteral("Yes") : QStringLiteral("No");
}

THelpFileList& THelpProject::GetHelpFileList() const {
    return UHelpFileList::MainHelpFileList(-1);
}

void THelpProject::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const THelpProject*>(Source);
    if (!source) throw EFQInternal(QStringLiteral("Invalid call \"Assign\""));
    FMarkChanges = source->FMarkChanges;
    SetRootControl(source->FRootControl);
    if (source->FFileName != FFileName && !source->FFileName.isEmpty() &&
        (FUseRTHelpFiles || QFileInfo::exists(OnDisk(source->FFileName))))
        SetFileName(source->FFileName);
    SetTitle(source->FTitle);
    SetDefaultTopic(source->FDefaultTopic);
    SetDefaultWindow(source->FDefaultWindow);
    SetLanguage(source->FLanguage);
    SetDefaultFont(source->FDefaultFont);
    SetCompiledFile(source->FCompiledFile);
    SetErrorLogFile(source->FErrorLogFile);
    SetContentsFile(source->FContentsFile);
    SetAutoTOC(source->FAutoTOC);
    SetIndexFile(source->FIndexFile);
    SetAutoIndex(source->FAutoIndex);
    SetFullTextSearchStopListFile(source->FFullTextSearchStopListFile);
    SetDisplayCompileNotes(source->FDisplayCompileNotes);
    SetDisplayCompileProgress(source->FDisplayCompileProgress);
    SetCompatibility(source->FCompatibility);
    SetFlat(source->FFlat);
    SetEnhancedDecompilation(source->FEnhancedDecompilation);
    SetFullTextSearch(source->FFullTextSearch);
    SetBinaryIndex(source->FBinaryIndex);
    SetBinaryTOC(source->FBinaryTOC);
    SetWindows(*source->FWindows);
    SetFiles(*source->FFiles);
    SetMergeFiles(*source->FMergeFiles);
    SetAlias(*source->FAlias);
    SetMap(*source->FMap);
    FTopics = source->FTopics;
}

void THelpProject::BuildTopicTable(const TStringList& ALines) {
    FTopics.clear();
    QString section;
    QStringList map;
    QHash<QString, QString> aliases;
    for (int i = 0; i < ALines.Count(); ++i) {
        const QString line = ALines[i].trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).toUpper();
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (section == sAlias) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0)
                aliases.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
        } else if (section == sMap) {
            map << line;
        }
    }
    QHash<QString, int32_t> numbers;
    const QDir folder = QFileInfo(OnDisk(FFileName)).absoluteDir();
    ReadDefines(map, folder, numbers, 0);
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        if (const auto alias = aliases.constFind(it.key()); alias != aliases.cend())
            FTopics.insert(it.value(), alias.value());
}

void THelpProject::LoadFromFile() {
    SyncLanguages();
    TStringList lines;
    if (FUseRTHelpFiles) {
        if (const TStringList* stored =
                UHelpFilePack::RTHelpFiles().HhpOfFile(StrFunc::FQExtractFileName(OnDisk(FFileName))))
            lines.Assign(*stored);
    } else {
        lines.LoadFromFile(OnDisk(FFileName), teANSI);
    }
    TStringList section;

    StrFunc::FindSection(sFiles, lines, section);
    FFiles->BeginUpdate();
    FFiles->Clear();
    FFiles->AddStrings(section);
    const QString obligatory = HlpInfoClass().HlpSourceDir(-1) + QStringLiteral("ObligatoryFiles.txt");
    if (QFileInfo::exists(obligatory)) {
        TStringList files;
        files.LoadFromFile(obligatory);
        for (int i = 0; i < files.Count(); ++i) {
            const QString file = files[i].trimmed();
            if (!file.isEmpty() && FFiles->IndexOf(file) < 0) FFiles->Add(file);
        }
    }
    FFiles->EndUpdate();

    StrFunc::FindSection(sMergeFiles, lines, section);
    FMergeFiles->Assign(section);
    StrFunc::FindSection(sWindows, lines, section);
    FWindows->Assign(section);
    StrFunc::FindSection(sAlias, lines, section);
    FAlias->BeginUpdate();
    FAlias->Clear();
    FAlias->AddStrings(section);
    FAlias->EndUpdate();

    StrFunc::FindSection(sMap, lines, section);
    FMap->BeginUpdate();
    FMap->SetSorted(false);
    FMap->Clear();
    for (int i = 0; i < section.Count(); ++i) {
        const QString& line = section[i];
        const qsizetype tab = line.indexOf(u'\t');
        const QString text = tab < 0 ? QString() : line.left(tab);
        const int32_t id = StrFunc::MyStrToInt(tab < 0 ? line : line.mid(tab + 1).trimmed(), 0);
        FMap->AddObject(text, IdObject(id));
    }
    FMap->SetSorted(true);
    FMap->EndUpdate();

    StrFunc::FindSection(sOptions, lines, section);
    auto text = [&section](const QString& key) { return StrFunc::GetIniStrStrValue(key, section, QString()); };
    auto flag = [&text](const QString& key) { return StrFunc::MyStrToBool(text(key)); };
    SetTitle(text(kTitle));
    SetDefaultTopic(text(kDefaultTopic));
    SetDefaultWindow(text(kDefaultWindow));
    SetLanguage(text(kLanguage));
    SetCompiledFile(text(kCompiledFile));
    SetErrorLogFile(text(kErrorLogFile));
    SetContentsFile(text(kContentsFile));
    SetAutoTOC(StrFunc::MyStrToInt(text(kAutoTOC), 0));
    SetIndexFile(text(kIndexFile));
    SetAutoIndex(flag(kAutoIndex));
    SetFullTextSearchStopListFile(text(kStopListFile));
    SetDisplayCompileNotes(flag(kDisplayCompileNotes));
    SetDisplayCompileProgress(flag(kDisplayCompileProgress));
    SetCompatibility(text(kCompatibility));
    SetFlat(flag(kFlat));
    SetEnhancedDecompilation(flag(kEnhancedDecompilation));
    SetFullTextSearch(flag(kFullTextSearch));
    SetBinaryIndex(flag(kBinaryIndex));
    SetBinaryTOC(flag(kBinaryTOC));

    BuildTopicTable(lines);
    FChanged = false;

    const QString bookmarks = HlpInfoClass().BKMFNPath(GetProjectName());
    if (QFileInfo::exists(OnDisk(bookmarks))) FBookmarkList->LoadFromFile(bookmarks);
}

void THelpProject::PrepareDefaultWindow() {
    const int index = FWindows->IndexOfName(QStringLiteral("default"));
    if (index < 0) return;
    QStringList items;
    StrFunc::ExplodeSpecial(FWindows->ValueFromIndex(index), QStringLiteral(","), items, true,
                            false);
    while (items.size() < 20) items << QString();
    for (int i : {0, 1}) items[i] = Quoted(items[i].trimmed());
    items[3] = Quoted(FDefaultTopic);
    items[4] = Quoted(FDefaultTopic);
    items[9] = QStringLiteral("0x43520");
    items[10] = QStringLiteral("200");
    items[11] = QStringLiteral("0x300e");
    items[12] = QStringLiteral("[10,10,760,560]");
    FWindows->Put(index, QStringLiteral("default=") + items.join(u','));
}

void THelpProject::SaveToFile() {
    if (!CanEditHelp()) return;
    // What the compiled help needs.
    SetDefaultWindow(QStringLiteral("default"));
    SetFlat(false);
    SetFullTextSearch(true);
    SetBinaryIndex(true);
    SetBinaryTOC(true);
    PrepareDefaultWindow();

    TStringList out;
    out.Add(Header(sOptions));
    auto addText = [&out](const QString& key, const QString& value) {
        if (!value.isEmpty()) out.Add(key + u'=' + value);
    };
    auto addFlag = [&out](const QString& key, bool value) {
        out.Add(key + u'=' + MyBoolToStr(value));
    };
    addText(kTitle, FTitle);
    addText(kDefaultTopic, FDefaultTopic);
    addText(kDefaultWindow, FDefaultWindow);
    addText(kLanguage, FLanguage);
    addText(kCompiledFile, FCompiledFile);
    addText(kErrorLogFile, FErrorLogFile);
    addText(kContentsFile, FContentsFile);
    if (FAutoTOC != 0) out.Add(kAutoTOC + u'=' + QString::number(FAutoTOC));
    addText(kIndexFile, FIndexFile);
    addFlag(kAutoIndex, FAutoIndex);
    addText(kStopListFile, FFullTextSearchStopListFile);
    addFlag(kDisplayCompileNotes, FDisplayCompileNotes);
    addFlag(kDisplayCompileProgress, FDisplayCompileProgress);
    addText(kCompatibility, FCompatibility);
    addFlag(kFlat, FFlat);
    addFlag(kEnhancedDecompilation, FEnhancedDecompilation);
    addFlag(kFullTextSearch, FFullTextSearch);
    addFlag(kBinaryIndex, FBinaryIndex);
    addFlag(kBinaryTOC, FBinaryTOC);
    out.Add(Header(sWindows));
    out.AddStrings(*FWindows);
    out.Add(Header(sFiles));
    out.AddStrings(*FFiles);
    out.Add(QString());
    out.Add(Header(sMergeFiles));
    out.AddStrings(*FMergeFiles);
    out.Add(QString());
    out.Add(Header(sAlias));
    out.AddStrings(*FAlias);
    out.Add(QString());
    out.Add(Header(sMap));
    for (int i = 0; i < FMap->Count(); ++i)
        out.Add((*FMap)[i] + u'\t' + QString::number(MapId(*FMap, i)));

    bool written = false;
    try {
        THlpInfos::BackupFile(FFileName);
        // Replaces the file whole; a failed write leaves the old one.
        out.SaveToFile(OnDisk(FFileName), teANSI);
        written = true;
    } catch (const std::exception&) {
        // Reported by the project staying changed.
    }
    if (written) FChanged = false;
    try {
        GetHelpFileList().SaveToFile(HlpInfoClass().HUDFNPath(QString(), -1));
    } catch (const std::exception&) {
        // The list saves itself without raising; kept for safety of the save.
    }
    FBookmarkList->SaveToFile(HlpInfoClass().BKMFNPath(GetProjectName()));
    SyncLanguages();
}

void THelpProject::SyncLanguages() {
    if (!CanEditHelp() || FFileName.isEmpty()) return;
    const THlpInfos& infos = HlpInfoClass();
    const QString de = infos.HHPFNPath(GetProjectName(), 0);
    const QString en = infos.HHPFNPath(GetProjectName(), 1);
    const bool isGerman = StrFunc::IsSameFile(OnDisk(FFileName), de);
    const QString current = isGerman ? de : en;
    const QString other = isGerman ? en : de;
    if (!QFileInfo::exists(current) || !QFileInfo::exists(other)) return;
    try {
        TStringList otherLines;
        otherLines.LoadFromFile(other, teANSI);
        TStringList windows;
        TStringList options;
        StrFunc::FindSection(sWindows, otherLines, windows);
        StrFunc::FindSection(sOptions, otherLines, options);
        TStringList lines;
        lines.LoadFromFile(current, teANSI);
        StrFunc::ReplaceSection(sWindows, lines, windows);
        StrFunc::ReplaceSection(sOptions, lines, options);
        lines.SaveToFile(other, teANSI);
    } catch (const std::exception&) {
        // The other language is brought in step at the next save.
    }
}

// ---- Help of the module windows ----

QString THelpProject::FNOfId(int32_t AHelpContext) const {
    const QString define = QStringLiteral("#define ");
    for (int i = 0; i < FMap->Count(); ++i) {
        if (MapId(*FMap, i) != AHelpContext) continue;
        QString ident = (*FMap)[i];
        if (!ident.startsWith(define)) continue;
        ident = ident.mid(define.size()).trimmed();
        for (int a = 0; a < FAlias->Count(); ++a)
            if (FAlias->Names(a).trimmed().compare(ident, Qt::CaseInsensitive) == 0)
                return FAlias->ValueFromIndex(a).trimmed();
    }
    return FTopics.value(AHelpContext);
}

bool THelpProject::EditHTML(const QString& AFileName) {
    return !AFileName.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(AFileName));
}
