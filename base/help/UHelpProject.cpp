#include "base/help/UHelpProject.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/FSelectOne.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/FControlHlpSelect.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpFilePack.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncHtml.h"
#include "base/text/StrFuncLists.h"
#include "base/text/StrFuncTrim.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringList>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>

using namespace HelpFunc;

namespace {

QString OnDisk(const QString& Name) {
    return StrFunc::FileNameSlash(Name, false);
}

QStringList ReadLines(const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(AFileName, teANSI);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << lines[i].trimmed();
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

// Whether the file holds these lines already: writing them changes nothing.
bool HoldsLines(const TStringList& ALines, const QString& AFileName) {
    const QString file = StrFunc::FileNameSlash(AFileName, false);
    if (!QFileInfo::exists(file)) return false;
    try {
        TStringList current;
        current.LoadFromFile(file, teANSI);
        return current.ToQStringList() == ALines.ToQStringList();
    } catch (const std::exception&) {
        return false;
    }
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

void THelpProject::SetTitle(const QString& Value) {
    SetOption(FTitle, Value);
}
void THelpProject::SetDefaultTopic(const QString& Value) {
    SetOption(FDefaultTopic, Value);
}
void THelpProject::SetDefaultWindow(const QString& Value) {
    SetOption(FDefaultWindow, Value);
}
void THelpProject::SetLanguage(const QString& Value) {
    SetOption(FLanguage, Value);
}
void THelpProject::SetCompiledFile(const QString& Value) {
    SetOption(FCompiledFile, Value);
}
void THelpProject::SetErrorLogFile(const QString& Value) {
    SetOption(FErrorLogFile, Value);
}
void THelpProject::SetContentsFile(const QString& Value) {
    SetOption(FContentsFile, Value);
}
void THelpProject::SetIndexFile(const QString& Value) {
    SetOption(FIndexFile, Value);
}
void THelpProject::SetAutoIndex(bool Value) {
    SetOption(FAutoIndex, Value);
}
void THelpProject::SetFullTextSearchStopListFile(const QString& Value) {
    SetOption(FFullTextSearchStopListFile, Value);
}
void THelpProject::SetDisplayCompileNotes(bool Value) {
    SetOption(FDisplayCompileNotes, Value);
}
void THelpProject::SetDisplayCompileProgress(bool Value) {
    SetOption(FDisplayCompileProgress, Value);
}
void THelpProject::SetCompatibility(const QString& Value) {
    SetOption(FCompatibility, Value);
}
void THelpProject::SetFlat(bool Value) {
    SetOption(FFlat, Value);
}
void THelpProject::SetEnhancedDecompilation(bool Value) {
    SetOption(FEnhancedDecompilation, Value);
}
void THelpProject::SetFullTextSearch(bool Value) {
    SetOption(FFullTextSearch, Value);
}
void THelpProject::SetBinaryIndex(bool Value) {
    SetOption(FBinaryIndex, Value);
}
void THelpProject::SetBinaryTOC(bool Value) {
    SetOption(FBinaryTOC, Value);
}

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
    FMapLinesKept.clear();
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
    const bool packed = FUseRTHelpFiles && UHelpFilePack::RTHelpFiles().HhpOfFile(
                                               StrFunc::FQExtractFileName(OnDisk(AFileName)));
    if (!packed && !QFileInfo::exists(OnDisk(AFileName)))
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
    FMapLinesKept = source->FMapLinesKept;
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
    TStringList lines;
    const TStringList* stored =
        FUseRTHelpFiles ? UHelpFilePack::RTHelpFiles().HhpOfFile(
                              StrFunc::FQExtractFileName(OnDisk(FFileName)))
                        : nullptr;
    if (stored)
        lines.Assign(*stored);
    else if (!FUseRTHelpFiles || QFileInfo::exists(OnDisk(FFileName)))
        // A project the pack does not hold is read from its file.
        lines.LoadFromFile(OnDisk(FFileName), teANSI);
    TStringList section;

    StrFunc::FindSection(sFiles, lines, section);
    FFiles->BeginUpdate();
    FFiles->Clear();
    FFiles->AddStrings(section);
    const QString obligatory =
        HlpInfoClass().HlpSourceDir(-1) + QStringLiteral("ObligatoryFiles.txt");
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
    FMapLinesKept.clear();
    for (int i = 0; i < section.Count(); ++i) {
        const QString& line = section[i];
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) FMapLinesKept << line;
        const QString text = tab < 0 ? QString() : line.left(tab);
        const int32_t id = StrFunc::MyStrToInt(tab < 0 ? line : line.mid(tab + 1).trimmed(), 0);
        FMap->AddObject(text, IdObject(id));
    }
    FMap->SetSorted(true);
    FMap->EndUpdate();

    StrFunc::FindSection(sOptions, lines, section);
    auto text = [&section](const QString& key) {
        return StrFunc::GetIniStrStrValue(key, section, QString());
    };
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

QStringList THelpProject::PreparedWindows() const {
    TStringList windows;
    windows.Assign(*FWindows);
    const int index = windows.IndexOfName(QStringLiteral("default"));
    if (index < 0) return windows.ToQStringList();
    QStringList items;
    StrFunc::ExplodeSpecial(windows.ValueFromIndex(index), QStringLiteral(","), items, true, false);
    while (items.size() < 20)
        items << QString();
    for (int i : {0, 1})
        items[i] = Quoted(items[i].trimmed());
    items[3] = Quoted(FDefaultTopic);
    items[4] = Quoted(FDefaultTopic);
    items[9] = QStringLiteral("0x43520");
    items[10] = QStringLiteral("200");
    items[11] = QStringLiteral("0x300e");
    items[12] = QStringLiteral("[10,10,760,560]");
    windows.Put(index, QStringLiteral("default=") + items.join(u','));
    return windows.ToQStringList();
}

void THelpProject::PrepareDefaultWindow() {
    const QStringList windows = PreparedWindows();
    if (windows != FWindows->ToQStringList()) {
        FWindows->BeginUpdate();
        FWindows->Clear();
        FWindows->AddStrings(windows);
        FWindows->EndUpdate();
    }
}

QStringList THelpProject::FileLines() const {
    // What the compiled help needs, whatever the project says.
    const bool flat = false;
    const bool fullTextSearch = true;
    const bool binaryIndex = true;
    const bool binaryTOC = true;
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
    addText(kDefaultWindow, QStringLiteral("default"));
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
    addFlag(kFlat, flat);
    addFlag(kEnhancedDecompilation, FEnhancedDecompilation);
    addFlag(kFullTextSearch, fullTextSearch);
    addFlag(kBinaryIndex, binaryIndex);
    addFlag(kBinaryTOC, binaryTOC);
    out.Add(Header(sWindows));
    out.AddStrings(PreparedWindows());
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
    // An entry read from a line without tab ("#define X 12" with blanks, an
    // "#include") has no text: its line is written back as it was.
    for (int i = 0; i < FMap->Count(); ++i)
        if (!(*FMap)[i].isEmpty()) out.Add((*FMap)[i] + u'\t' + QString::number(MapId(*FMap, i)));
    out.AddStrings(FMapLinesKept);
    return out.ToQStringList();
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
    const TStringList out(FileLines());

    bool written = false;
    try {
        if (HoldsLines(out, FFileName)) {
            written = true;
        } else {
            THlpInfos::BackupFile(FFileName);
            // Replaces the file whole; a failed write leaves the old one.
            out.SaveToFile(OnDisk(FFileName), teANSI);
            written = true;
        }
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

void THelpProject::Revert() {
    FChanged = false;
    if (!FFileName.isEmpty() && (FUseRTHelpFiles || QFileInfo::exists(OnDisk(FFileName)))) {
        FBookmarkList->Clear();
        LoadFromFile();
    }
    FChanged = false;
    THelpFileList& files = GetHelpFileList();
    files.Clear();
    files.LoadFromFile(HlpInfoClass().HUDFNPath(QString(), -1));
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
        if (!HoldsLines(lines, other)) lines.SaveToFile(other, teANSI);
    } catch (const std::exception&) {
        // The other language is brought in step at the next save.
    }
}

// ---- Map and aliases ----

namespace {

const QString cDefine = QStringLiteral("#define ");

// A file name relative to the current language's source folder with "\".
QString RelSource(const QString& AFileName) {
    const QString disk = OnDisk(AFileName);
    if (QDir::isAbsolutePath(disk)) return HlpInfoClass().RelToSourceDir(disk, true);
    return StrFunc::FileNameSlash(AFileName, true);
}

// The file without the source folder in front, with "\".
QString WithoutSourceDir(const QString& AFileName) {
    QString name = OnDisk(AFileName);
    const QString source = HlpInfoClass().HlpSourceDir(-1);
    if (name.startsWith(source, Qt::CaseInsensitive)) name = name.mid(source.size());
    return StrFunc::FileNameSlash(name, true);
}

bool InSource(const QString& ARelFile, int32_t LanguageId) {
    return !ARelFile.isEmpty() &&
           QFileInfo::exists(HlpInfoClass().HlpSourceDir(LanguageId) + OnDisk(ARelFile));
}

// Changes of a list without telling the project.
class TQuietList {
public:
    explicit TQuietList(TStringList& AList) : fList(AList), fSaved(std::move(AList.OnChange)) {
        fList.OnChange = nullptr;
    }
    ~TQuietList() { fList.OnChange = std::move(fSaved); }
    TQuietList(const TQuietList&) = delete;
    TQuietList& operator=(const TQuietList&) = delete;

private:
    TStringList& fList;
    TStringListNotify fSaved;
};

} // namespace

int32_t THelpProject::MapIndexOf(int32_t Id) const {
    for (int i = 0; i < FMap->Count(); ++i)
        if (MapId(*FMap, i) == Id) return i;
    return -1;
}

int32_t THelpProject::MapIndexOf(const QString& Ident) const {
    QString ident = Ident;
    for (int a = 0; a < FAlias->Count(); ++a)
        if (GetAliasFile(a).compare(Ident, Qt::CaseInsensitive) == 0) {
            ident = FAlias->Names(a);
            break;
        }
    for (int i = 0; i < FMap->Count(); ++i)
        if (MapIdent(i).compare(ident, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString THelpProject::MapIdent(int32_t Index) const {
    return (*FMap)[Index].mid(cDefine.size());
}

void THelpProject::AddToMap(const QString& Ident, int32_t Id) {
    QString ident = Ident;
    const QString tail = Ident.right(4);
    if (tail.compare(QLatin1String(".htm"), Qt::CaseInsensitive) == 0 ||
        tail.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) {
        const qsizetype point = Ident.lastIndexOf(u'.');
        ident = StrFunc::ConvertToIdent(Ident.left(point));
        if (AliasIndexOf(ident) < 0) FAlias->Add(ident + u'=' + Ident);
    }
    int32_t index = -1;
    for (int i = 0; i < FMap->Count(); ++i)
        if (MapIdent(i).compare(ident, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (index < 0)
        FMap->AddObject(cDefine + ident, IdObject(Id));
    else
        SetMapId(index, Id);
    DoChanged();
}

void THelpProject::SetMapId(int32_t Index, int32_t Id) {
    const TQuietList quiet(*FMap);
    FMap->PutObject(Index, IdObject(Id));
}

void THelpProject::DelFromMap(int32_t Id) {
    FMap->Delete(MapIndexOf(Id));
    DoChanged();
}

void THelpProject::DelFromMap(const QString& Ident) {
    FMap->Delete(MapIndexOf(Ident));
    DoChanged();
}

int32_t THelpProject::FindFirstFreeId() const {
    if (FMap->Count() == 0) return 0;
    int32_t highest = MapId(*FMap, 0);
    for (int i = 1; i < FMap->Count(); ++i)
        highest = std::max(highest, MapId(*FMap, i));
    return highest + 1;
}

int32_t THelpProject::AliasIndexOf(const QString& AAlias) const {
    return FAlias->IndexOfName(AAlias);
}

int32_t THelpProject::AliasIndexOfFile(const QString& AFileName) const {
    const QString file = RelSource(AFileName);
    for (int a = 0; a < FAlias->Count(); ++a)
        if (GetAliasFile(a) == file) return a;
    return -1;
}

QString THelpProject::GetAliasFile(int32_t Index) const {
    const QString& line = (*FAlias)[Index];
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// ---- Entries ----

int32_t THelpProject::NewEntry(QObject* AWinControl, QString TopicFile, int32_t SwitchIndex,
                               const QString& DepSwitch, int32_t DepSwitchIndex) {
    const THlpInfos& infos = HlpInfoClass();
    QObject* control = infos.GetRlvCtrl(AWinControl);
    if (SwitchIndex == -1 && DepSwitch.isEmpty()) DelControl(control);
    if (TopicFile.isEmpty())
        TopicFile = infos.GetTopicFNRelPath(control, SwitchIndex, QString(), QString(), -1);
    TopicFile = WithoutSourceDir(TopicFile);
    THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(GetProjectName());
    const int32_t mapped = MapIndexOf(TopicFile);
    const int32_t id = mapped >= 0 ? MapId(mapped) : table.NewContextId(control, FindFirstFreeId());
    infos.SetCtrlHelpContext(control, id);
    table.ControlToList(control, id, SwitchIndex, DepSwitch, DepSwitchIndex);
    if (mapped < 0)
        AddToMap(TopicFile, id);
    else
        SetMapId(mapped, id);
    AddFile(TopicFile, true);
    return id;
}

int32_t THelpProject::NewEntry(const QString& Ident, QString TopicFile, int32_t HelpContext) {
    const THlpInfos& infos = HlpInfoClass();
    DelIdent(Ident);
    if (TopicFile.isEmpty()) TopicFile = infos.GetTopicFNRelPath(Ident, GetProjectName());
    TopicFile = WithoutSourceDir(TopicFile);
    THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(GetProjectName());
    const int32_t mapped = MapIndexOf(TopicFile);
    int32_t id = 0;
    if (mapped >= 0)
        id = MapId(mapped);
    else if (HelpContext == -1)
        id = table.NewIdentContextId(Ident, FindFirstFreeId());
    else
        id = table.NewIdentContextId(Ident, HelpContext);
    infos.SetIdentHelpContext(Ident, id, GetProjectName());
    table.IdentToList(Ident, id);
    if (mapped < 0)
        AddToMap(TopicFile, id);
    else
        SetMapId(mapped, id);
    AddFile(TopicFile, true);
    return id;
}

void THelpProject::DelControl(QObject* AWinControl) {
    QObject* control = HlpInfoClass().GetRlvCtrl(AWinControl);
    if (!control) return;
    HlpInfoClass().SetCtrlHelpContext(control, 0);
    UHelpContextIDs::DsgHelpContextIDs(GetProjectName())
        .ControlToList(control, -1, -1, QString(), -1);
}

void THelpProject::DelIdent(const QString& Ident) {
    UHelpContextIDs::DsgHelpContextIDs(GetProjectName()).IdentToList(Ident, 0);
}

// ---- Files ----

void THelpProject::AddFile(const QString& AFileName, bool WantAnalyse) {
    const QString file = WithoutSourceDir(AFileName);
    if (!InSource(file, -1)) return;
    if (FFiles->IndexOf(file) < 0) FFiles->Add(file);
    if (!WantAnalyse) return;
    TStringList linked;
    HlpInfoClass().GetDependedFiles(linked, file);
    for (int i = 0; i < linked.Count(); ++i)
        if (FFiles->IndexOf(linked[i]) < 0) FFiles->Add(linked[i]);
}

void THelpProject::DelFile(const QString& AFileName) {
    const int32_t index = IndexOfFile(AFileName);
    if (index >= 0) FFiles->Delete(index);
}

int32_t THelpProject::IndexOfFile(const QString& AFileName) const {
    return FFiles->IndexOf(RelSource(AFileName));
}

void THelpProject::RefreshFiles() {
    for (int i = FFiles->Count() - 1; i >= 0; --i) {
        const QString file = (*FFiles)[i];
        if ((!InSource(file, 0) && !InSource(file, 1)) || FFiles->IndexOf(file) < i)
            FFiles->Delete(i);
    }
    for (int a = FAlias->Count() - 1; a >= 0; --a) {
        const QString file = GetAliasFile(a);
        if (!InSource(file, 0) && !InSource(file, 1)) FAlias->Delete(a);
    }
    TStringList missing;
    GetMissingFiles(missing);
    for (int i = 0; i < missing.Count(); ++i)
        AddFile(missing[i], false);
}

QString THelpProject::RootFormName() const {
    QObject* form = FRootControl;
    if (auto* widget = qobject_cast<QWidget*>(form))
        form = widget->window();
    else
        while (form && form->parent())
            form = form->parent();
    return form ? QString::fromLatin1(form->metaObject()->className()) : QString();
}

void THelpProject::GetMissingFiles(TStringList& AStrings) const {
    AStrings.Clear();
    TStringList collected;
    for (int i = 0; i < FFiles->Count(); ++i)
        if (InSource((*FFiles)[i], -1)) HlpInfoClass().GetDependedFiles(collected, (*FFiles)[i]);
    QList<int32_t> ids;
    UHelpContextIDs::DsgHelpContextIDs(GetProjectName()).HlpIndexesOfForm(RootFormName(), ids);
    for (const int32_t id : ids) {
        const QString file = FNOfId(id);
        if (!file.isEmpty() && collected.IndexOf(file) < 0) collected.Add(file);
    }
    for (int i = 0; i < collected.Count(); ++i)
        if (FFiles->IndexOf(collected[i]) < 0) AStrings.Add(collected[i]);
}

void THelpProject::GetNotExiststingFiles(TStringList& AStrings) const {
    AStrings.Clear();
    auto note = [&AStrings](const QString& AFile) {
        if (!InSource(AFile, -1) && AStrings.IndexOf(AFile) < 0) AStrings.Add(AFile);
    };
    for (int i = 0; i < FFiles->Count(); ++i)
        note((*FFiles)[i]);
    for (int a = 0; a < FAlias->Count(); ++a)
        note(GetAliasFile(a));
}

bool THelpProject::FileIsInTOC(const QString& AFileName) const {
    TStringList toc;
    toc.LoadFromFile(OnDisk(HHCFileName(true)));
    return toc.Text().contains(RelSource(AFileName), Qt::CaseSensitive);
}

bool THelpProject::FileIsUsed(const QString& AFileName) const {
    TStringList controls;
    CtrlsOfFN(controls, AFileName, false);
    return controls.Count() > 0;
}

// ---- Lookups ----

namespace {

// The page of the id as the project maps it, also through a "#define" line
// of the map (as the project files the build makes hold them).
QString TopicPath(const THelpProject& AProject, int32_t Id) {
    if (Id == 0) return QString();
    const QString file = AProject.FNOfId(Id).trimmed();
    return file.isEmpty() ? QString() : HlpInfoClass().HlpSourceDir(-1) + OnDisk(file);
}

QString RelOfPath(const QString& APath) {
    return APath.isEmpty() ? QString() : HlpInfoClass().RelToSourceDir(APath, true);
}

QString FolderOfRel(const QString& ARel) {
    const qsizetype cut = ARel.indexOf(u'\\');
    return cut < 0 ? QString() : ARel.left(cut);
}

} // namespace

QString THelpProject::PathFNOfCtrl(QObject* AWinControl, int32_t SwitchIndex,
                                   const QString& DepSwitch, int32_t DepSwitchIndex) const {
    return TopicPath(*this, HlpInfoClass().GetDsgHelpContext(AWinControl, SwitchIndex, DepSwitch,
                                                             DepSwitchIndex));
}

QString THelpProject::FNOfCtrl(QObject* AWinControl, int32_t SwitchIndex, const QString& DepSwitch,
                               int32_t DepSwitchIndex) const {
    return StrFunc::FQExtractFileName(
        PathFNOfCtrl(AWinControl, SwitchIndex, DepSwitch, DepSwitchIndex));
}

QString THelpProject::RelPathFNOfCtrl(QObject* AWinControl, int32_t SwitchIndex,
                                      const QString& DepSwitch, int32_t DepSwitchIndex) const {
    return RelOfPath(PathFNOfCtrl(AWinControl, SwitchIndex, DepSwitch, DepSwitchIndex));
}

QString THelpProject::RelPathOfCtrl(QObject* AWinControl, int32_t SwitchIndex,
                                    const QString& DepSwitch, int32_t DepSwitchIndex) const {
    return FolderOfRel(RelPathFNOfCtrl(AWinControl, SwitchIndex, DepSwitch, DepSwitchIndex));
}

QString THelpProject::PathFNOfIdent(const QString& Ident) const {
    return TopicPath(*this, HlpInfoClass().GetDsgHelpContext(Ident, GetProjectName()));
}

QString THelpProject::FNOfIdent(const QString& Ident) const {
    return StrFunc::FQExtractFileName(PathFNOfIdent(Ident));
}

QString THelpProject::RelPathFNOfIdent(const QString& Ident) const {
    return RelOfPath(PathFNOfIdent(Ident));
}

QString THelpProject::RelPathOfIdent(const QString& Ident) const {
    return FolderOfRel(RelPathFNOfIdent(Ident));
}

int32_t THelpProject::IdOfFN(const QString& AFileName) const {
    const int32_t index = MapIndexOf(RelSource(AFileName));
    return index < 0 ? 0 : MapId(index);
}

QString THelpProject::HHCFileName(bool WantPath) const {
    const QString path = HlpInfoClass().HHCFNPath(GetProjectName());
    return WantPath ? path : StrFunc::FQExtractFileName(path);
}

QString THelpProject::HHKFileName(bool WantPath) const {
    const QString path = HlpInfoClass().HHKFNPath(GetProjectName());
    return WantPath ? path : StrFunc::FQExtractFileName(path);
}

void THelpProject::CtrlsOfId(TStringList& AStrings, int32_t AId, bool WantAllEntries) const {
    if (AId <= 0) return;
    TStringList entries;
    UHelpContextIDs::DsgHelpContextIDs(GetProjectName()).FindCtrlsOfId(AId, entries);
    const QString formName = RootFormName();
    QObject* form = FRootControl;
    if (auto* widget = qobject_cast<QWidget*>(form)) form = widget->window();
    for (int i = 0; i < entries.Count(); ++i) {
        const auto* entry = static_cast<const THelpID*>(entries.Objects(i));
        if (!entry || entry->FormName != formName) continue;
        QWidget* control = nullptr;
        if (form) {
            if (form->objectName() == entry->CtrlName)
                control = qobject_cast<QWidget*>(form);
            else
                control = form->findChild<QWidget*>(entry->CtrlName);
        }
        QString text = HlpInfoClass().GetCtrlTitlePath(control, FRootControl, entry->SwitchIndex) +
                       QStringLiteral(" [") + entry->CtrlName + u']';
        if (!entry->DepSwitch.isEmpty())
            text += QStringLiteral(", abhaengig von: ") + entry->DepSwitch + QStringLiteral(" [") +
                    QString::number(entry->DepSwitchIndex) + u']';
        // The line's object stands for the control (CtrlOfLine); it is never
        // used as a list object.
        if (AStrings.IndexOf(text) < 0 && (control || WantAllEntries))
            AStrings.AddObject(text, reinterpret_cast<TObject*>(control));
    }
}

QWidget* THelpProject::CtrlOfLine(const TStringList& AStrings, int32_t Index) {
    return reinterpret_cast<QWidget*>(AStrings.Objects(Index));
}

void THelpProject::AddCtrlToFN(const QString& /*AFileName*/, QWidget*& AWinControl) const {
    TFormControlHlpSelect dialog(QApplication::activeWindow());
    dialog.SetRootControl(qobject_cast<QWidget*>(FRootControl.data()));
    dialog.SetSelectedControl(AWinControl);
    if (dialog.exec() != QDialog::Accepted) return;
    if (QWidget* picked = dialog.SelectedControl()) AWinControl = picked;
}

void THelpProject::CtrlsOfFN(TStringList& AStrings, const QString& AFileName,
                             bool WantAllEntries) const {
    CtrlsOfId(AStrings, IdOfFN(AFileName), WantAllEntries);
}

// ---- Table of contents and index ----

namespace {

constexpr int cTopicRole = Qt::UserRole;

const QStringList& SitemapHeader() {
    static const QStringList header = {
        QStringLiteral("<html>"),
        QStringLiteral("  <!-- Sitemap 1.0 -->"),
        QStringLiteral("<object type=\"text/site properties\">"),
        QStringLiteral("\t <param name=\"Window Styles\" value=\"0x800027\">"),
        QStringLiteral("  <param name=\"ExWindow Styles\" value=\"0x00000000\">"),
        QStringLiteral("</object>"),
    };
    return header;
}

// The lines of a sitemap being written.
class TSitemap {
public:
    TSitemap() { Lines.AddStrings(SitemapHeader()); }

    static QString Tabs(int32_t N) { return QString(std::max(N, 0), u'\t'); }
    void OpenLevel(int32_t N) { Lines.Add(Tabs(N) + QStringLiteral("<ul>")); }
    // A level closed right after it was opened is taken back instead.
    void CloseLevel(int32_t N) {
        if (Lines.Count() > 0) {
            QString last = Lines[Lines.Count() - 1];
            last.remove(u'\t');
            if (last.toLower() == QLatin1String("<ul>")) {
                Lines.Delete(Lines.Count() - 1);
                return;
            }
        }
        Lines.Add(Tabs(N) + QStringLiteral("</ul>"));
    }
    void Entry(int32_t N, const QString& ATitle, const QString& AFile) {
        Lines.Add(Tabs(N) + QStringLiteral("<li><object type=\"text/sitemap\">"));
        Lines.Add(Tabs(N + 1) + QStringLiteral("<param name=\"Name\" value=\"") +
                  StrFunc::HHCTitleReplaceSpecChars(ATitle) + QStringLiteral("\">"));
        Lines.Add(Tabs(N + 1) + QStringLiteral("<param name=\"Local\" value=\"") +
                  StrFunc::HHCTitleReplaceSpecChars(AFile) + QStringLiteral("\">"));
        Lines.Add(Tabs(N + 1) + QStringLiteral("</object>"));
    }

    TStringList Lines;
};

// One tag of a sitemap text after the other.
class TTagReader {
public:
    explicit TTagReader(QString AText) : fText(std::move(AText)) {}

    bool Next() {
        const qsizetype open = fText.indexOf(u'<', fPos);
        if (open < 0) return false;
        const qsizetype close = fText.indexOf(u'>', open);
        if (close < 0) return false;
        fPos = close + 1;
        Names.clear();
        Values.clear();
        StrFunc::DecryptHTMLToken(fText.mid(open, close - open + 1), Name, Names, Values, nullptr,
                                  Closing);
        return true;
    }
    bool Is(const char* AName) const {
        return Name.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
    }
    QString Value(const char* AAttribute) const {
        for (qsizetype i = 0; i < Names.size() && i < Values.size(); ++i)
            if (Names[i].compare(QLatin1String(AAttribute), Qt::CaseInsensitive) == 0)
                return Values[i];
        return QString();
    }

    QString Name;
    QStringList Names;
    QStringList Values;
    bool Closing = false;

private:
    QString fText;
    qsizetype fPos = 0;
};

QString SitemapText(const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(OnDisk(AFileName));
    return lines.Text();
}

} // namespace

THelpTopic* THelpProject::TopicOfItem(const QTreeWidgetItem* AItem) {
    return AItem ? qobject_cast<THelpTopic*>(AItem->data(0, cTopicRole).value<QObject*>())
                 : nullptr;
}

void THelpProject::SetTopicOfItem(QTreeWidgetItem* AItem, THelpTopic* ATopic) {
    AItem->setData(0, cTopicRole, QVariant::fromValue(static_cast<QObject*>(ATopic)));
}

void THelpProject::WriteSitemap(const TStringList& ALines, const QString& AFileName) const {
    if (HoldsLines(ALines, AFileName)) return;
    THlpInfos::BackupFile(AFileName);
    ALines.SaveToFile(OnDisk(AFileName), teANSI);
}

QString THelpProject::TOCFile(const QString& ARelFile) const {
    if (ARelFile.isEmpty() || IndexOfFile(ARelFile) >= 0 || !InSource(ARelFile, -1))
        return ARelFile;
    const QString redirect = HlpInfoClass().HTMLFNExternal(ARelFile);
    return InSource(redirect, -1) ? redirect : ARelFile;
}

void THelpProject::BuildHHC(bool WantReconnectControls) {
    if (!CanEditHelp()) return;
    // The walk asks the tables for every control and state: the hourglass
    // shows until it is done.
    struct TWaitCursor {
        TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    } const busy;
    const THlpInfos& infos = HlpInfoClass();
    THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(GetProjectName());
    const bool reconnect = WantReconnectControls;
    TSitemap map;
    int32_t depth = 0;
    if (reconnect) FMap->Clear();

    auto walked = [&infos](QObject* AControl) {
        QList<QWidget*> result;
        QObject* holder = AControl;
        if (auto* scroll = qobject_cast<QScrollArea*>(AControl); scroll && scroll->widget())
            holder = scroll->widget();
        for (QWidget* child = infos.GetFirstCtrl(holder); child;
             child = infos.GetNextCtrl(child, holder))
            if (infos.IsRlvCtrl(child) || qobject_cast<QScrollArea*>(child)) result << child;
        return result;
    };
    auto stateCount = [&infos](QObject* AControl) {
        return infos.WantStates(AControl) ? infos.SwitchStateCount(AControl) : 0;
    };
    std::function<bool(QObject*, int32_t, const QString&, int32_t)> hasHelp =
        [&](QObject* C, int32_t S, const QString& D, int32_t K) {
            const int32_t index = table.HlpIndexOf(C, S, D, K);
            bool result = false;
            if (reconnect &&
                QFileInfo::exists(infos.GetTopicFNPath(C, S, GetProjectName(), D, K, -1)))
                result = true;
            else if (!reconnect && index != 0)
                result = true;
            else
                result = table.HasDepControls(C) && S >= 0;
            if (!result && S == -1) {
                for (int32_t state = 0; !result && state < stateCount(C); ++state)
                    result = hasHelp(C, state, D, K);
                for (QWidget* child : walked(C)) {
                    if (result) break;
                    if (QObject* relevant = infos.GetRlvCtrl(child))
                        result = hasHelp(relevant, -1, D, K);
                }
            }
            return result;
        };
    auto firstWindowTitle = [this]() {
        if (FWindows->Count() == 0) return QString();
        QString line = (*FWindows)[0];
        const QString start = QStringLiteral("default=\"");
        if (line.startsWith(start)) line = line.mid(start.size());
        return line.left(line.indexOf(u'"'));
    };
    std::function<void(QObject*, bool&, const QString&, int32_t)> walk =
        [&](QObject* A, bool& P, const QString& D, int32_t K) {
            ++depth;
            QObject* C = infos.GetRlvCtrl(A);
            if (!C) {
                --depth;
                return;
            }
            if (P) {
                map.OpenLevel(depth - 1);
                P = false;
            }
            const int32_t N = stateCount(C);
            for (int32_t S = -1; S < N; ++S) {
                if (S == 0) {
                    map.OpenLevel(depth);
                    ++depth;
                }
                if (reconnect) {
                    infos.SetCtrlHelpContext(C, 0);
                    table.DelControl(C, S, QString(), -1, false);
                }
                const int32_t index = table.HlpIndexOf(C, S, QString(), -1);
                if (hasHelp(C, S, D, K)) {
                    const QString file = RelPathFNOfCtrl(C, S, D, K);
                    QString title = infos.HeadlineToTitle(infos.GetCtrlTitle(C, S, true));
                    QObject* sheet = C->parent() ? C->parent()->parent() : nullptr;
                    if (title.startsWith(QLatin1String("AutoAlignGroupBox")) && sheet &&
                        infos.GetCtrlClassName(sheet) == QLatin1String("TcxTabSheet"))
                        title = infos.HeadlineToTitle(infos.GetCtrlCaption(sheet));
                    else if (infos.GetCtrlClassName(C) == QLatin1String("TYRKcxPageControl"))
                        title = firstWindowTitle();
                    map.Entry(depth, title, TOCFile(InSource(file, -1) ? file : QString()));
                    if (index == 0 && reconnect) NewEntry(C, file, S, D, K);
                }
                const int32_t state = S == -1 ? infos.CtrlSwitchState(C) : S;
                if (state >= 0 && D.isEmpty()) {
                    QObject* sw = qobject_cast<QRadioButton*>(C) && C->parent() ? C->parent() : C;
                    TStringList dependent;
                    table.DepCtrlsOfSwitch(sw, dependent);
                    QObject* form = C;
                    if (auto* widget = qobject_cast<QWidget*>(C)) form = widget->window();
                    bool pending = true;
                    bool any = false;
                    for (int i = 0; i < dependent.Count(); ++i) {
                        QObject* control = form->objectName() == dependent[i]
                                               ? form
                                               : form->findChild<QObject*>(dependent[i]);
                        if (!control) continue;
                        QObject* parent = infos.GetCtrlRlvParent(control);
                        if (parent && dependent.IndexOf(parent->objectName()) >= 0) continue;
                        walk(control, pending, sw->objectName(), state);
                        any = true;
                    }
                    if (any) map.CloseLevel(depth - 1);
                }
            }
            if (N > 0) {
                --depth;
                map.CloseLevel(depth);
            }
            bool pending = true;
            bool any = false;
            for (QWidget* child : walked(C)) {
                walk(child, pending, D, K);
                any = true;
            }
            if (any) map.CloseLevel(depth - 1);
            --depth;
        };
    bool pending = true;
    if (FRootControl) walk(FRootControl, pending, QString(), -1);
    // The root's own level; taken back when nothing came into it.
    if (!pending) map.CloseLevel(0);
    map.Lines.Add(QStringLiteral("</html>"));
    try {
        WriteSitemap(map.Lines, HHCFileName(true));
    } catch (const std::exception&) {
        // The old table of contents stays; the author may build it again.
    }
}

QStringList THelpProject::HHCLines(const QTreeWidget* ATreeNodes) const {
    TSitemap map;
    if (!ATreeNodes) return map.Lines.ToQStringList();
    std::function<void(QTreeWidgetItem*, int32_t)> write = [&](QTreeWidgetItem* AItem,
                                                               int32_t ADepth) {
        const THelpTopic* topic = TopicOfItem(AItem);
        map.Entry(ADepth, topic ? topic->Title() : AItem->text(0),
                  topic ? TOCFile(topic->GetRelhtmlFN()) : QString());
        if (AItem->childCount() == 0) return;
        map.OpenLevel(ADepth);
        for (int i = 0; i < AItem->childCount(); ++i)
            write(AItem->child(i), ADepth + 1);
        map.CloseLevel(ADepth);
    };
    if (ATreeNodes->topLevelItemCount() > 0) {
        map.OpenLevel(1);
        for (int i = 0; i < ATreeNodes->topLevelItemCount(); ++i)
            write(ATreeNodes->topLevelItem(i), 2);
        map.CloseLevel(1);
    }
    map.Lines.Add(QStringLiteral("</html>"));
    return map.Lines.ToQStringList();
}

void THelpProject::BuildHHC(QTreeWidget* ATreeNodes) {
    if (!CanEditHelp() || !ATreeNodes) return;
    try {
        WriteSitemap(TStringList(HHCLines(ATreeNodes)), HHCFileName(true));
    } catch (const std::exception&) {
        // The old table of contents stays.
    }
}

void THelpProject::WriteToTree(QTreeWidget* ATreeNodes) {
    TTagReader tags(SitemapText(HHCFileName(true)));
    while (tags.Next())
        if (tags.Is("ul") && !tags.Closing) break;
    ATreeNodes->clear();
    // The parent of each open level, nullptr for the top; a level opened
    // before any entry of its own level goes on under the same parent.
    QList<QTreeWidgetItem*> parents{nullptr};
    QTreeWidgetItem* last = nullptr;
    while (tags.Next()) {
        if (tags.Is("ul")) {
            if (tags.Closing) {
                if (parents.size() <= 1) break;
                last = parents.takeLast();
            } else {
                parents << (last ? last : parents.last());
                last = nullptr;
            }
            continue;
        }
        if (!tags.Is("li") || tags.Closing) continue;
        if (!tags.Next()) break;
        if (!tags.Is("object") || tags.Names.isEmpty() ||
            tags.Names.first().compare(QLatin1String("type"), Qt::CaseInsensitive) != 0 ||
            tags.Values.value(0).compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) != 0)
            continue;
        QString title;
        QString file;
        for (int i = 0; i < 2 && tags.Next(); ++i) {
            if (!tags.Is("param")) continue;
            const QString name = tags.Value("name");
            if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                title = tags.Value("value");
            else if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0)
                file = tags.Value("value");
        }
        auto* topic = new THelpTopic(this);
        topic->SetHlpProj(nullptr);
        topic->SetTitle(StrFunc::HTMLReplaceSpecChars(title, true));
        topic->SetRelFN(StrFunc::HTMLReplaceSpecChars(file, true));
        topic->SetHlpProj(this);
        QTreeWidgetItem* parent = parents.last();
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ATreeNodes);
        item->setText(0, topic->Title());
        SetTopicOfItem(item, topic);
        last = item;
    }
    if (QTreeWidgetItem* first = ATreeNodes->topLevelItem(0)) ATreeNodes->expandItem(first);
}

void THelpProject::GetTOCFiles(TStringList& AFileList) const {
    TTagReader tags(SitemapText(HHCFileName(true)));
    while (tags.Next())
        if (tags.Is("param") &&
            tags.Value("name").compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0)
            AFileList.Add(tags.Value("value"));
}

void THelpProject::BuildHHK(QTreeWidget* AListView) {
    if (!CanEditHelp() || !AListView) return;
    TStringList lines;
    lines.AddStrings(SitemapHeader());
    lines.Add(QStringLiteral("<ul>"));
    for (int i = 0; i < AListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = AListView->topLevelItem(i);
        const QString keyword = item->text(0);
        const QString file = item->text(1);
        lines.Add(QStringLiteral("\t<li><object type=\"text/sitemap\">"));
        lines.Add(QStringLiteral("\t\t<param name=\"Name\" value=\"") + keyword +
                  QStringLiteral("\">"));
        lines.Add(QStringLiteral("\t\t<param name=\"Local\" value=\"") + file +
                  QStringLiteral("\">"));
        lines.Add(QStringLiteral("\t</object>"));
        if (file.isEmpty()) continue;
        const QString ext = QFileInfo(OnDisk(file)).suffix();
        const bool page = ext.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0 ||
                          ext.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
        AddFile(file, page && InSource(WithoutSourceDir(file), -1));
    }
    lines.Add(QStringLiteral("</ul></html>"));
    try {
        WriteSitemap(lines, HHKFileName(true));
    } catch (const std::exception&) {
        // The old index stays.
    }
}

QTreeWidgetItem* THelpProject::AddToTree(QTreeWidget* ATreeNodes, QObject* AWinControl,
                                         int32_t SwitchIndex, const QString& TopicFile,
                                         bool& Found) {
    const THlpInfos& infos = HlpInfoClass();
    auto* topic = new THelpTopic(this);
    topic->SetTitle(infos.HeadlineToTitle(infos.GetCtrlTitle(AWinControl, SwitchIndex, true)));
    topic->SetRelFN(RelSource(TopicFile));
    QTreeWidgetItem* first = ATreeNodes->topLevelItem(0);
    auto* item = first ? new QTreeWidgetItem(first) : new QTreeWidgetItem(ATreeNodes);
    item->setText(0, topic->Title());
    SetTopicOfItem(item, topic);
    Found = true;
    return item;
}

QTreeWidgetItem* THelpProject::DelFromTree(QTreeWidget* ATreeNodes, const QString& TopicFile) {
    const QString wanted = RelSource(TopicFile);
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> find =
        [&](QTreeWidgetItem* AItem) -> QTreeWidgetItem* {
        const THelpTopic* topic = TopicOfItem(AItem);
        if (topic && topic->GetRelFN() == wanted) return AItem;
        for (int i = 0; i < AItem->childCount(); ++i)
            if (QTreeWidgetItem* found = find(AItem->child(i))) return found;
        return nullptr;
    };
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; !found && i < ATreeNodes->topLevelItemCount(); ++i)
        found = find(ATreeNodes->topLevelItem(i));
    if (!found) return nullptr;
    if (found->childCount() == 0) {
        delete found;
        return nullptr;
    }
    if (THelpTopic* topic = TopicOfItem(found)) topic->SetFNPath(QString());
    return found;
}

// ---- Repairs of the link-error report ----

namespace {

QString Item(const TStringList& Data, int32_t Index) {
    return Index < Data.Count() ? Data[Index] : QString();
}

bool GermanFlag(const TStringList& Data) {
    return StrFunc::MyStrToBool(Item(Data, 1));
}

} // namespace

QString THelpProject::SelectOne(const QStringList& ALines) {
    TFormSelectOne form(QApplication::activeWindow());
    form.setWindowTitle(Rtl::Translate(QStringLiteral("Welcher Eintrag soll bleiben?")));
    for (const QString& line : ALines)
        form.AddOption(line);
    if (!ALines.isEmpty()) form.ListBox()->setCurrentRow(0);
    if (UHelpContextIDs::ExecSelectOne(form) != QDialog::Accepted) return QString();
    return form.GetSelected();
}

bool THelpProject::LEDeleteFileEntry(const QString& /*Caption*/, const TStringList& Data) {
    const int32_t index = FFiles->IndexOf(Item(Data, 0));
    if (index >= 0) FFiles->Delete(index);
    return true;
}

bool THelpProject::LEDeleteFile(const QString& Caption, const TStringList& Data) {
    if (YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Moechten Sie die Datei wirklich vom Datentraeger loeschen?"),
            mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return false;
    const QString file =
        HlpInfoClass().HlpSourceDir(GermanFlag(Data) ? 0 : 1) + OnDisk(Item(Data, 0));
    if (!QFile::remove(file)) {
        YRKComCtrls::YRKMessageDlg(QStringLiteral("Die Datei konnte nicht geloescht werden!"),
                                   mtError, {mbOK}, 0);
        return false;
    }
    return LEDeleteFileEntry(Caption, Data);
}

bool THelpProject::LECopyFileLang(const QString& /*Caption*/, const TStringList& Data) {
    const bool german = GermanFlag(Data);
    const QString name = OnDisk(Item(Data, 0));
    const QString source = HlpInfoClass().HlpSourceDir(german ? 0 : 1) + name;
    const QString target = HlpInfoClass().HlpSourceDir(german ? 1 : 0) + name;
    if (name.isEmpty() || QFileInfo::exists(target)) return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    return QFile::copy(source, target);
}

bool THelpProject::ReduceAliases(const TStringList& Data, bool ByFile) {
    const QString wanted = Item(Data, 0);
    auto matches = [&](int32_t Index) {
        return ByFile ? GetAliasFile(Index) == wanted : FAlias->Names(Index) == wanted;
    };
    QStringList offered;
    for (int i = 0; i < FAlias->Count(); ++i)
        if (matches(i)) offered << (*FAlias)[i];
    const QString selected = SelectOne(offered);
    if (selected.isEmpty()) return false;
    bool kept = false;
    for (int i = FAlias->Count() - 1; i >= 0; --i) {
        if (!matches(i)) continue;
        if (!kept && (*FAlias)[i] == selected)
            kept = true;
        else
            FAlias->Delete(i);
    }
    return true;
}

bool THelpProject::LEReduceAliasToOneEntry(const QString& /*Caption*/, const TStringList& Data) {
    return ReduceAliases(Data, false);
}

bool THelpProject::LEReduceFNAliasToOneEntry(const QString& /*Caption*/, const TStringList& Data) {
    return ReduceAliases(Data, true);
}

bool THelpProject::LEDeleteAliasEntry(const QString& /*Caption*/, const TStringList& Data) {
    const int32_t index = FAlias->IndexOf(Item(Data, 0) + u'=' + Item(Data, 1));
    if (index < 0) return false;
    FAlias->Delete(index);
    return true;
}

bool THelpProject::LEAddFileEntry(const QString& /*Caption*/, const TStringList& Data) {
    const QString file = Item(Data, 1);
    if (file.isEmpty()) return false;
    StrFunc::AddNoDubs(*FFiles, file, QString());
    return FFiles->IndexOf(file) >= 0;
}

bool THelpProject::LEDeleteDoubMapEntry(const QString& /*Caption*/, const TStringList& Data) {
    const QString wanted = Item(Data, 0);
    const TQuietList quiet(*FMap);
    bool seen = false;
    for (int i = 0; i < FMap->Count();) {
        if (MapIdent(i) + u'=' + QString::number(MapId(i)) == wanted) {
            if (seen) {
                FMap->Delete(i);
                continue;
            }
            seen = true;
        }
        ++i;
    }
    return true;
}

bool THelpProject::LEDeleteMapEntry(const QString& /*Caption*/, const TStringList& Data) {
    const QString wanted = Item(Data, 0);
    const TQuietList quiet(*FMap);
    for (int i = FMap->Count() - 1; i >= 0; --i)
        if (MapIdent(i) + u'=' + QString::number(MapId(i)) == wanted) FMap->Delete(i);
    return true;
}

bool THelpProject::ReduceMap(const std::function<bool(int32_t)>& AMatches) {
    auto offer = [this](int32_t Index) {
        return (*FMap)[Index] + QStringLiteral(" -> ") + QString::number(MapId(Index));
    };
    QStringList offered;
    for (int i = 0; i < FMap->Count(); ++i)
        if (AMatches(i)) offered << offer(i);
    const QString selected = SelectOne(offered);
    if (selected.isEmpty()) return false;
    const TQuietList quiet(*FMap);
    for (int i = FMap->Count() - 1; i >= 0; --i)
        if (AMatches(i) && offer(i) != selected) FMap->Delete(i);
    return true;
}

bool THelpProject::LEDeleteMapDoubIds(const QString& /*Caption*/, const TStringList& Data) {
    const int32_t id = Rtl::StrToInt(Item(Data, 0));
    return ReduceMap([this, id](int32_t Index) { return MapId(Index) == id; });
}

bool THelpProject::LEDeleteMapDoubAliases(const QString& /*Caption*/, const TStringList& Data) {
    const QString ident = Item(Data, 0);
    return ReduceMap([this, &ident](int32_t Index) { return MapIdent(Index) == ident; });
}

bool THelpProject::ReplaceTitle(const TStringList& Data, bool FromBanner) {
    try {
        const THlpInfos& infos = HlpInfoClass();
        QString page = OnDisk(Item(Data, 0));
        if (!QFileInfo::exists(page)) page = infos.HlpSourceDir(-1) + page;
        const QString oldTitle =
            StrFunc::HTMLFileTagContent(page, QStringLiteral("title")).trimmed();
        const QString newTitle =
            infos.HeadlineToTitle(FromBanner ? infos.HTMLBanner(page, false).trimmed() : oldTitle);
        QString text = StrFunc::FileToString(page);
        const QString end = QStringLiteral("</title>");
        text.replace(oldTitle + end, newTitle + end);
        StrFunc::StringToFile(text, page);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool THelpProject::LEApplyTitle(const QString& /*Caption*/, const TStringList& Data) {
    return ReplaceTitle(Data, true);
}

bool THelpProject::LENormalizeTitle(const QString& /*Caption*/, const TStringList& Data) {
    return ReplaceTitle(Data, false);
}

// ---- Help of the module windows ----

QString THelpProject::FNOfId(int32_t AHelpContext) const {
    const int32_t index = MapIndexOf(AHelpContext);
    if (index >= 0 && (*FMap)[index].startsWith(cDefine)) {
        const QString ident = MapIdent(index).trimmed();
        for (int a = 0; a < FAlias->Count(); ++a)
            if (FAlias->Names(a).trimmed().compare(ident, Qt::CaseInsensitive) == 0)
                return GetAliasFile(a).trimmed();
        return ident;
    }
    // Project files written by hand: blanks between identifier and number,
    // numbers from included headers.
    return FTopics.value(AHelpContext);
}

bool THelpProject::EditHTML(const QString& AFileName) {
    if (AFileName.isEmpty()) return false;
    const QString editor = UHelpOptions::HelpOptions().HTMLEditor();
    if (editor == THelpOptions::cDefaultEditor)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(OnDisk(AFileName)));
    // The named editors are found in the Windows registry's classes root,
    // which this platform has not: they open nothing, as an editor that
    // cannot be found.
    if (editor == THelpOptions::cExpression || editor == THelpOptions::cFrontpage ||
        editor == THelpOptions::cHomesite)
        return false;
    if (!QFileInfo(editor).isFile()) return false;
    // The page is the program's one argument: no shell, no code page, so that
    // quotes or blanks in its name cannot split it.
    return QProcess::startDetached(editor, {OnDisk(AFileName)});
}
