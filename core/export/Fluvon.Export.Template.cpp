#include "core/export/Fluvon.Export.Template.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/forms/fStartFluvon.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/document/UFQParserFQFile.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempCondition.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.TempLoop.h"
#include "core/export/Fluvon.Export.TemplateSettings.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/UMainOptions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

TExportTemplate::TCurrentCalculationHook& CurrentCalculationHook() {
    static TExportTemplate::TCurrentCalculationHook hook;
    return hook;
}

TExportTemplate::TWriteDocumentHook& WriteDocumentHook() {
    static TExportTemplate::TWriteDocumentHook hook;
    return hook;
}

const QString cInformations = QStringLiteral("Informations");
const QString cFormat = QStringLiteral("Format");
const QString cCalculations = QStringLiteral("Calculations");
const QString cSelections = QStringLiteral("Selections");

const char16_t* const cCalcCountWords[] = {u"Continous", u"MultiPage", u"MultiFile"};
const char16_t* const cParamSelectionWords[] = {u"None", u"Pages", u"Sections", u"Params"};

// The comparison folds each unit on its own, so texts of other lengths
// differ: told without it, as most words a template names do.
bool SameText(const QString& a, const QString& b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// A stored date: the US form when it names AM or PM, else the user's
// locale, else the file's own time, else now. Current is false when the
// text was not in the US form.
TDateTime ReadIniDate(const TMemIniFile& Ini, const QString& Key, bool FileCreated, bool& Current) {
    const QString text = Ini.ReadString(cInformations, Key, QString()).trimmed();
    TDateTime value = 0;
    if (text.contains(QStringLiteral("AM"), Qt::CaseInsensitive) ||
        text.contains(QStringLiteral("PM"), Qt::CaseInsensitive)) {
        try {
            return StrFunc::StrToDateTimeUS(text);
        } catch (const Exception&) {
        }
    }
    Current = false;
    if (Rtl::TryStrToDateTime(text, value, Rtl::FormatSettings())) return value;
    const QFileInfo info(Ini.FileName());
    const QDateTime fileTime =
        info.exists() ? (FileCreated ? info.birthTime() : info.lastModified()) : QDateTime();
    if (fileTime.isValid()) return Rtl::QDateTimeToDateTime(fileTime);
    if (FileCreated && info.exists() && info.lastModified().isValid())
        return Rtl::QDateTimeToDateTime(info.lastModified());
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

} // namespace

// What a meta text says, taken apart once: the text without delimiters,
// its command word and what the command is, and its arguments.
enum class TMetaCommand : uint8_t {
    ParamU, Param, AddParam, DeleteArea, Infos, FullFileName, FileName, FilePath,
    Loop, If, Else, End, Expression
};

struct TExportTemplate::TParsedMetas {
    struct TEntry {
        QString Text;
        QString Command;
        QString ArgText;
        QStringList Args;
        TMetaCommand Kind = TMetaCommand::Expression;
    };
    QString BeginMeta;
    QString EndMeta;
    QHash<QString, TEntry> Entries;
};

// The attributes of an item that every Param command on it reads: its unit
// and quantity, and for values its class and state. The item, its document
// and the document's read count tell whether the record still holds.
struct TExportTemplate::TParamItem {
    TQorBinaryTag* Tag = nullptr;
    TFQFile* File = nullptr;
    uint64_t Loads = 0;
    int64_t Unit = -1;
    int64_t Quantity = -1;
    bool HasValueState = false;
    // The item is a parameter whose value is used, enabled and shown.
    bool ValueUsable = false;
    Extended Stored = 0;

    bool Holds(TQorBinaryTag* ATag, TFQFile* AFile, uint64_t ALoads) const {
        return Tag == ATag && File == AFile && Loads == ALoads;
    }
};

TExportTemplate::TExportTemplate(const QString& AFileName)
    : TExportTemplateBase(QString()), FParsedMetas(std::make_unique<TParsedMetas>()),
      FParamItem(std::make_unique<TParamItem>()),
      FOnFileNameChange(std::make_unique<TEventList>()),
      FOnIniContentChange(std::make_unique<TEventList>()),
      FCurrentPosition(std::make_unique<TTxtParsePos>()) {
    FCreated = FModified = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    SetFileName(AFileName);
    Fluvon::Export::TempGlobalList::ExpTempGlobalList().AddTemplate(this);
}

TExportTemplate::~TExportTemplate() {
    ClearBlocks();
}

void TExportTemplate::SetCurrentCalculationHook(TCurrentCalculationHook Hook) {
    CurrentCalculationHook() = std::move(Hook);
}

void TExportTemplate::SetWriteDocumentHook(TWriteDocumentHook Hook) {
    WriteDocumentHook() = std::move(Hook);
}

void TExportTemplate::CheckTemplate() {
    if (FFQForm && WriteDocumentHook()) WriteDocumentHook()(FFQForm);
    Process(emCheck);
}

void TExportTemplate::SetFileName(const QString& Value) {
    SetFileNameBase(Value);
    const QString ansi = Value + QStringLiteral(".fqe");
    if (ansi != FIniFileName) {
        FIniFileName = ansi;
        FIniA.reset();
        if (QFileInfo::exists(FIniFileName)) LoadFromIniA();
    }
    const QString utf8 = Value + QStringLiteral(".fqe_u8");
    if (utf8 != FIniFileNameU) {
        FIniFileNameU = utf8;
        FIniU.reset();
        if (QFileInfo::exists(FIniFileNameU)) LoadFromIniU();
    }
    FileNameChange();
    FOnFileNameChange->Fire(this);
}

void TExportTemplate::LoadFromIni() {
    if (QFileInfo::exists(FIniFileNameU))
        LoadFromIniU();
    else if (QFileInfo::exists(FIniFileName))
        LoadFromIniA();
}

bool TExportTemplate::LoadFromIniA() {
    if (!FIniA) FIniA = std::make_unique<TMemIniFile>(FIniFileName, ieAnsi);
    FIniNeedsRewrite = !InternalLoadFromIni(*FIniA);
    return true;
}

bool TExportTemplate::LoadFromIniU() {
    if (!FIniU) FIniU = std::make_unique<TMemIniFile>(FIniFileNameU, ieUtf8);
    FIniNeedsRewrite = !InternalLoadFromIni(*FIniU);
    return true;
}

bool TExportTemplate::InternalLoadFromIni(TMemIniFile& Ini) {
    bool current = true;
    FCaption = Ini.ReadString(cInformations, QStringLiteral("Caption"), QString());
    FDescription = Ini.ReadString(cInformations, QStringLiteral("Description"), QString())
                       .replace(QStringLiteral("||"), QStringLiteral("\r\n"));
    SetID(Ini.ReadString(cInformations, QStringLiteral("ID"), ID()));
    if (QFileInfo::exists(Ini.FileName())) {
        FCreated = ReadIniDate(Ini, QStringLiteral("Created"), true, current);
        FModified = ReadIniDate(Ini, QStringLiteral("Modified"), false, current);
    } else {
        FCreated = FModified = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    }
    // Absent delimiters stay empty, so that each class's own default applies.
    FBeginMeta = Ini.ReadString(cFormat, QStringLiteral("BeginMeta"), QString());
    FEndMeta = Ini.ReadString(cFormat, QStringLiteral("EndMeta"), QString());
    FBeginComment = Ini.ReadString(cFormat, QStringLiteral("BeginComment"), QStringLiteral("/*"));
    FEndComment = Ini.ReadString(cFormat, QStringLiteral("EndComment"), QStringLiteral("*/"));
    if (Ini.ReadString(cFormat, QStringLiteral("Iterations"), QString()) ==
        QStringLiteral("Default"))
        FIterations = etiDefault;
    if (Ini.ReadString(cFormat, QStringLiteral("Conditions"), QString()) ==
        QStringLiteral("Default"))
        FConditions = etcDefault;

    const QString modules =
        Ini.ReadString(cCalculations, QStringLiteral("Modules"), QString()).trimmed();
    FModules.clear();
    if (modules.isEmpty() || modules == QStringLiteral("*")) {
        FWantAllModules = true;
    } else {
        FWantAllModules = false;
        for (const QString& name : modules.split(u','))
            if (!name.trimmed().isEmpty()) FModules << name.trimmed();
        ValidateModules();
    }
    const QString count =
        Ini.ReadString(cCalculations, QStringLiteral("Count"), QString()).trimmed();
    if (SameText(count, QStringLiteral("MultiFile")))
        FCalcCount = etccMultiFile;
    else if (SameText(count, QStringLiteral("Continous")) ||
             SameText(count, QStringLiteral("Multi")))
        FCalcCount = etccContinous;
    else if (SameText(count, QStringLiteral("MultiPage")) || count == QStringLiteral("1"))
        FCalcCount = etccMultiPage;

    // The parameter selection is stored under "MultiPage"; stored files rely on it.
    const QString params = Ini.ReadString(cSelections, QStringLiteral("MultiPage"), QString());
    for (uint8_t i = psNone; i <= psParams; ++i)
        if (SameText(params, QString::fromUtf16(cParamSelectionWords[i])))
            FParameters = TEParamSelection(i);
    const QString tables = Ini.ReadString(cSelections, QStringLiteral("Tables"), QString());
    if (SameText(tables, QStringLiteral("None"))) FTables = tsNoneTables;
    if (SameText(tables, QStringLiteral("Pages"))) FTables = tsAllTables;
    const QString graphics = Ini.ReadString(cSelections, QStringLiteral("Graphics"), QString());
    if (SameText(graphics, QStringLiteral("None"))) FGraphics = gsNone;
    if (SameText(graphics, QStringLiteral("Pages"))) FGraphics = gsAll;
    return current;
}

void TExportTemplate::InternalSaveToIni(TMemIniFile& Ini) {
    FModified = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    Ini.WriteString(cInformations, QStringLiteral("Caption"), FCaption);
    QString description = FDescription;
    Ini.WriteString(cInformations, QStringLiteral("Description"),
                    description.replace(QStringLiteral("\r\n"), QStringLiteral("||"))
                        .replace(u'\r', QStringLiteral("||"))
                        .replace(u'\n', QStringLiteral("||")));
    Ini.WriteString(cInformations, QStringLiteral("ID"), ID());
    Ini.WriteString(cInformations, QStringLiteral("Created"), StrFunc::DateTimeToStrUS(FCreated));
    Ini.WriteString(cInformations, QStringLiteral("Modified"), StrFunc::DateTimeToStrUS(FModified));
    Ini.WriteString(cFormat, QStringLiteral("BeginMeta"), BeginMeta());
    Ini.WriteString(cFormat, QStringLiteral("EndMeta"), EndMeta());
    Ini.WriteString(cFormat, QStringLiteral("BeginComment"), FBeginComment);
    Ini.WriteString(cFormat, QStringLiteral("EndComment"), FEndComment);
    Ini.WriteString(cFormat, QStringLiteral("Iterations"), QStringLiteral("Default"));
    Ini.WriteString(cFormat, QStringLiteral("Conditions"), QStringLiteral("Default"));
    Ini.WriteString(cCalculations, QStringLiteral("Modules"),
                    FWantAllModules || FModules.isEmpty() ? QStringLiteral("*")
                                                          : FModules.join(u','));
    Ini.WriteString(cCalculations, QStringLiteral("Count"),
                    QString::fromUtf16(cCalcCountWords[FCalcCount]));
    Ini.WriteString(cSelections, QStringLiteral("MultiPage"),
                    QString::fromUtf16(cParamSelectionWords[FParameters]));
    Ini.WriteString(cSelections, QStringLiteral("Tables"),
                    FTables == tsNoneTables ? QStringLiteral("None") : QStringLiteral("Pages"));
    Ini.WriteString(cSelections, QStringLiteral("Graphics"),
                    FGraphics == gsNone ? QStringLiteral("None") : QStringLiteral("Pages"));
}

bool TExportTemplate::SaveToIniU() {
    try {
        if (!FIniU) FIniU = std::make_unique<TMemIniFile>(FIniFileNameU, ieUtf8);
        InternalSaveToIni(*FIniU);
        FIniU->UpdateFile();
    } catch (const Exception&) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Die Aenderungen konnten nicht gespeichert werden.")),
            mtWarning, {mbOK}, 0);
        FIniU.reset();
        LoadFromIni();
        return false;
    }
    FIniNeedsRewrite = false;
    FOnIniContentChange->Fire(this);
    return true;
}

bool TExportTemplate::SaveToIniA() {
    if (!FIniA) FIniA = std::make_unique<TMemIniFile>(FIniFileName, ieAnsi);
    InternalSaveToIni(*FIniA);
    FIniA->UpdateFile();
    FOnIniContentChange->Fire(this);
    return true;
}

void TExportTemplate::DelIni() {
    DelIniA();
    DelIniU();
}

void TExportTemplate::DelIniA() {
    FIniA.reset();
    if (QFileInfo::exists(FIniFileName)) QFile::remove(FIniFileName);
}

void TExportTemplate::DelIniU() {
    FIniU.reset();
    if (QFileInfo::exists(FIniFileNameU)) QFile::remove(FIniFileNameU);
}

void TExportTemplate::WriteToSettings(TExportTemplateSettings& Settings) const {
    Settings.Caption = FCaption;
    Settings.BeginMeta = BeginMeta();
    Settings.EndMeta = EndMeta();
    Settings.Description = FDescription;
    Settings.WantAllModules = FWantAllModules;
    Settings.CalcCount = FCalcCount;
    Settings.Modules = FModules;
}

void TExportTemplate::ReadFromSettings(const TExportTemplateSettings& Settings) {
    SetCaption(Settings.Caption);
    SetBeginMeta(Settings.BeginMeta);
    SetEndMeta(Settings.EndMeta);
    SetDescription(Settings.Description);
    SetWantAllModules(Settings.WantAllModules);
    SetCalcCount(Settings.CalcCount);
    SetModules(Settings.Modules);
}

void TExportTemplate::ValidateModules() {
    QStringList known;
    for (const QString& name : FModules)
        if (CalcTypes::CalcKindOfSCMName(name) != TECalcKind(255)) known << name;
    FModules = known;
    if (FModules.isEmpty()) FWantAllModules = true;
}

QString TExportTemplate::Hint() const {
    return FCaption + QStringLiteral(" (") + QFileInfo(FileName()).fileName() + u')';
}

bool TExportTemplate::IsPublic() const {
    const TMainOptions* options = UMainOptions::MainOptions();
    const QString folder = options ? options->PublicTemplatePath() : QString();
    if (folder.isEmpty() || FileName().isEmpty()) return false;
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(FileName()).absoluteFilePath()).startsWith(root);
}

void TExportTemplate::MakeUniqueCaption() {
    TExpTempGlobalList& list = Fluvon::Export::TempGlobalList::ExpTempGlobalList();
    const bool isPublic = IsPublic();
    const auto taken = [&](const QString& ACaption) {
        for (int32_t i = 0; i < list.Count(); ++i) {
            const auto* other = dynamic_cast<const TExportTemplate*>(list.Items(i));
            if (other && other != this && typeid(*other) == typeid(*this) &&
                other->IsPublic() == isPublic && other->Caption() == ACaption)
                return true;
        }
        return false;
    };
    if (!taken(FCaption)) return;
    QString caption = FCaption;
    const QString copy = Rtl::Translate(QStringLiteral("Kopie"));
    if (!caption.contains(copy)) caption += QStringLiteral(" - ") + copy;
    // A number in parentheses at the end is counted up.
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d+)\\)$"));
    QString base = caption;
    int32_t number = 0;
    if (const QRegularExpressionMatch m = numbered.match(caption); m.hasMatch()) {
        base = m.captured(1);
        number = m.captured(2).toInt();
    }
    while (taken(caption))
        caption = base + QStringLiteral(" (") + QString::number(++number) + u')';
    SetCaption(caption);
    SaveToIni();
}

void TExportTemplate::OpenTemplate() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(FileName()));
}

TCalcKinds TExportTemplate::CalcKinds() const {
    TCalcKinds kinds;
    for (const QString& name : FModules) {
        const TECalcKind kind = CalcTypes::CalcKindOfSCMName(name);
        if (kind != CalcTypes::cNoCalcKind) kinds.Include(kind);
    }
    return kinds;
}

void TExportTemplate::AddCalculation(TFQFile* AFile) {
    if (!AFile) return;
    FCalculations.push_back({AFile->FileName(), AFile});
}

void TExportTemplate::AddCalculation(const QString& AFileName) {
    TFQFileList* list = UFQFile::FQFileList();
    const int32_t index = list ? list->IndexOf(AFileName) : -1;
    FCalculations.push_back({AFileName, index >= 0 ? list->Items(index) : nullptr});
}

void TExportTemplate::DelCalculation(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < int32_t(FCalculations.size()))
        FCalculations.erase(FCalculations.begin() + AIndex);
}

void TExportTemplate::ClearCalculations() {
    FCalculations.clear();
}

void TExportTemplate::RefreshOpenCalculations() {
    FOpenCalculations.clear();
    if (!FOpenFileList.isEmpty()) {
        for (TFQFile* file : FOpenFileList)
            FOpenCalculations.emplace_back(file);
        return;
    }
    if (TFQFileList* list = UFQFile::FQFileList())
        for (int32_t i = 0; i < list->Count(); ++i)
            if (list->Items(i) != FWorkFile.get()) FOpenCalculations.emplace_back(list->Items(i));
}

int32_t TExportTemplate::CalculationCount() {
    switch (FCalculationMode) {
    case etcmCurrent:
        return FFQForm && CurrentCalculationHook() && CurrentCalculationHook()(FFQForm) ? 1 : 0;
    case etcmAllOpen:
        return int32_t(FOpenCalculations.size());
    case etcmSelection:
        return int32_t(FCalculations.size());
    default:
        throw EFQExportInvalidSelection(
            Rtl::Translate(QStringLiteral("Fehlerhafte Berechnungsauswahl!")));
    }
}

TFQFile* TExportTemplate::Calculation(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= CalculationCount()) return nullptr;
    switch (FCalculationMode) {
    case etcmCurrent:
        return CurrentCalculationHook()(FFQForm);
    case etcmAllOpen:
        return static_cast<TFQFile*>(FOpenCalculations[size_t(AIndex)].data());
    default: {
        TCalculationEntry& entry = FCalculations[size_t(AIndex)];
        if (entry.File) return static_cast<TFQFile*>(entry.File.data());
        if (!FWorkFile) FWorkFile = std::make_unique<TFQFile>();
        // Read again only for another name, so a run reuses what it loaded;
        // a file that failed to read is never taken as loaded.
        if (!FWorkFileLoaded || FWorkFile->FileName() != entry.FileName) {
            FWorkFileLoaded = false;
            ++FWorkFileLoads;
            FWorkFile->Load(entry.FileName);
            FWorkFileLoaded = true;
        }
        return FWorkFile.get();
    }
    }
}

QString TExportTemplate::CalculationFileName(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= CalculationCount()) return QString();
    if (FCalculationMode == etcmSelection) return FCalculations[size_t(AIndex)].FileName;
    TFQFile* file = Calculation(AIndex);
    return file ? file->FileName() : QString();
}

void TExportTemplate::Process(TEExportMode AMode, int32_t /*AParam*/) {
    FExportMode = AMode;
    const TEExpTempCalculationMode savedMode = FCalculationMode;
    // Whatever happens, the caller's mode is back when the run returns.
    auto restoreMode = qScopeGuard([this, savedMode] { FCalculationMode = savedMode; });
    if (AMode == emCheck) FCalculationMode = etcmCurrent;
    FLastError.clear();
    FStageCode = 0;
    const auto stageText = [this](const QString& AMessage) {
        return AMessage + QStringLiteral(" [") + QString::number(FStageCode) + u']';
    };
    QString runError;
    QString closeError;
    try {
        RefreshOpenCalculations();
        BeforeProcess();
        if (!FExportAborted) {
            const QString text = Rtl::Translate(QStringLiteral("Die Berechnungen werden exportiert..."));
            QPointer<QWidget> window;
            if (CalculationCount() < 2) {
                if (TFormInitFQModul* init = fStartFluvon::FormInitFQModul) {
                    init->SetText(text);
                    init->show();
                    window = init;
                }
                FStageCode = 1010;
            } else {
                if (TFormCustomProgress* progress = fCustomProgress::FormProgress) {
                    progress->Reset(true, QString());
                    progress->SetCaption(text);
                    progress->show();
                    window = progress;
                    FProgress = progress;
                }
                FStageCode = 1000;
            }
            auto closeWindow = qScopeGuard([this, &window] {
                FProgress = nullptr;
                if (window) window->close();
            });
            FStageCode = 2000;
            DoProcess();
        }
    } catch (const Exception& e) {
        runError = stageText(e.Message());
    } catch (const std::exception& e) {
        runError = stageText(QString::fromLocal8Bit(e.what()));
    }
    try {
        FStageCode = 0;
        AfterProcess();
    } catch (const Exception& e) {
        closeError = stageText(e.Message());
    } catch (const std::exception& e) {
        closeError = stageText(QString::fromLocal8Bit(e.what()));
    }
    FWorkFile.reset();
    FWorkFileLoaded = false;
    QString box;
    if (!runError.isEmpty()) {
        FLastError = closeError.isEmpty() ? runError : runError + QStringLiteral("\r\r") + closeError;
        box = Rtl::Translate(
            QStringLiteral("Beim Export nach Excel sind folgende Fehler aufgetreten:\r\r%s"));
    } else if (!closeError.isEmpty()) {
        FLastError = closeError;
        box = Rtl::Translate(QStringLiteral(
            "Beim Abschluss des Exports nach Excel ist folgender Fehler aufgetreten:\r%s"));
    }
    if (!FLastError.isEmpty()) {
        if (FWantErrorBox)
            YRKComCtrls::YRKMessageDlg(box.replace(QStringLiteral("%s"), FLastError), mtError,
                                       {mbOK}, 0);
    } else if (FPageIssueCount > 0) {
        int32_t count = 0;
        try {
            count = CalculationCount();
        } catch (const Exception&) {
        }
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(Rtl::Translate(QStringLiteral(
                            "In %d von %d Dateien fehlten Struktur-Informationen. "
                            "Daher ist der Export unvollstaendig.")),
                        {int64_t(FPageIssueCount), int64_t(count)}),
            mtWarning, {mbOK}, 0);
    }
    if (AMode == emCheck) CleanupTemplate();
}

void TExportTemplate::BeforeProcess() {
    FWorkFile.reset();
    FWorkFileLoaded = false;
    FScanComplete = false;
    FHasLoop = false;
    FHasCalcLoop = false;
    FIsInCalcLoop = false;
    FExportAborted = false;
    FCalcLoopWarningShown = false;
    ClearBlocks();
    FParsedMetas->Entries.clear();
    *FParamItem = TParamItem();
    FParseMsgs.Clear();
    FPotentialParseMsgs.Clear();
    FDeleteAreas.clear();
    ResetCurrentPosition();
    FPageIssueCount = 0;
    FCurrentCalculationIndex = 0;
}

void TExportTemplate::AfterProcess() {
    if (!FStack.empty())
        AddParseMsg(pmkEndMissing, pmcWarning,
                    QStringLiteral("Open loops: %1, open conditions: %2")
                        .arg(FLoopStack.size())
                        .arg(FConditionStack.size()));
    FDeleteAreas.clear();
    FScanComplete = true;
}

bool TExportTemplate::IsCalcCountAllowed(TEExpTempCalcCount ACalcCount) const {
    return ACalcCount == etccContinous || !FHasCalcLoop;
}

void TExportTemplate::DoNextPage(int32_t /*APage*/) {
    ResetCurrentPosition();
}

bool TExportTemplate::ProgressCanceled() {
    auto* progress = qobject_cast<TFormCustomProgress*>(FProgress.data());
    if (!progress) return false;
    QCoreApplication::processEvents();
    return progress->Canceled();
}

void TExportTemplate::SetCurrentCalculationIndex(int32_t AIndex) {
    FCurrentCalculationIndex = AIndex;
    auto* progress = qobject_cast<TFormCustomProgress*>(FProgress.data());
    if (!progress) return;
    const int32_t count = CalculationCount();
    progress->SetProgress(count > 0 ? Extended(AIndex) / count : 0);
    TFQFile* file = Calculation(AIndex);
    progress->SetCaption(
        file ? Rtl::Translate(QStringLiteral("Exportiere Berechnung: %s"))
                   .replace(QStringLiteral("%s"), file->Identifier())
             : Rtl::Translate(QStringLiteral("Die Berechnungen werden exportiert...")));
}

void TExportTemplate::DoProcess() {
    SetCurrentCalculationIndex(0);
    if (FCalcCount != etccMultiFile && CalculationCount() > 0) DoNextFile();
    int32_t page = 1;
    bool switched = false;
    while (FCurrentCalculationIndex < CalculationCount()) {
        // A continuous scan of calculation 0 that did not run through all
        // calculations: the template has no loop over them, so each one
        // gets a page of its own.
        if (FCalcCount == etccContinous && FCurrentCalculationIndex > 0) {
            SetCurrentCalculationIndex(0);
            if (TFQFile* first = Calculation(0)) RenamePage(StrFunc::ConvertToSheetName(first->Identifier()));
            FCalcCount = etccMultiPage;
            SetCurrentCalculationIndex(1);
            switched = true;
            ++page;
        }
        if (FCalcCount == etccMultiPage)
            DoNextPage(page++);
        else if (FCalcCount == etccMultiFile)
            DoNextFile();
        if (Calculation(FCurrentCalculationIndex)) {
            FScanComplete = false;
            while (!FScanComplete)
                DoParseStep();
        }
        SetCurrentCalculationIndex(FCurrentCalculationIndex + 1);
        if (ProgressCanceled()) {
            FExportAborted = true;
            break;
        }
    }
    if (switched)
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral(
                "Die Berechnungen koennen nicht fortlaufend in eine Datei geschrieben werden, da "
                "die Vorlage keine entsprechende Iteration enthaelt.")),
            mtWarning, {mbOK}, 0);
}

void TExportTemplate::ShowResult() {
    Fluvon::Export::Register::ExportFormats().CallResultForm(this);
}

void TExportTemplate::SaveResult(const QString& /*AFolderName*/, bool /*SavePdfOnly*/,
                                 const QString& /*APdfFolderName*/) {}

QString TExportTemplate::KindExtension() const {
    return Fluvon::Export::FileExt::ExportTemplFileExt().ExtOfKind(GetTemplateKind());
}

QString TExportTemplate::FileNameOfCalculation(int32_t AIndex, bool WantIdentifier) {
    QString name;
    if (WantIdentifier)
        if (TFQFile* file = Calculation(AIndex)) name = file->Identifier();
    if (name.isEmpty()) {
        name = FCaption;
        if (AIndex > 0) name += u' ' + QString::number(AIndex);
    }
    name = StrFunc::ConvertToFN(name);
    if (name.isEmpty()) name = QFileInfo(FileName()).completeBaseName();
    return name + u'.' + KindExtension();
}

// ---- Meta texts ----

namespace {

// The arguments of a meta text: split at commas outside double quotes,
// trimmed, surrounding quotes removed ("" inside them is one quote).
QStringList SplitArguments(const QString& AText) {
    QStringList parts;
    QString part;
    bool quoted = false;
    for (QChar c : AText) {
        if (c == u'"') quoted = !quoted;
        if (c == u',' && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    for (QString& p : parts) {
        p = p.trimmed();
        if (p.size() >= 2 && p.startsWith(u'"') && p.endsWith(u'"'))
            p = p.mid(1, p.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    while (parts.size() < 10)
        parts << QString();
    return parts;
}

// Pads a text to the width, or cuts it with "..." when the picture says "cut".
QString AlignText(const QString& AText, const QString& AAlign, int32_t AWidth,
                  const QString& APicture) {
    const int32_t length = int32_t(AText.size());
    if (length < AWidth) {
        const int32_t gap = AWidth - length;
        if (SameText(AAlign, QStringLiteral("alRight"))) return QString(gap, u' ') + AText;
        if (SameText(AAlign, QStringLiteral("alCenter")))
            return QString(gap / 2, u' ') + AText + QString((gap + 1) / 2, u' ');
        return AText + QString(gap, u' ');
    }
    if (length > AWidth && SameText(APicture.trimmed(), QStringLiteral("cut")))
        return AText.left(std::max(AWidth - 3, 0)) + QStringLiteral("...");
    return AText;
}

// "fqN" rounds to N significant digits (5 when N is no number, none for 0).
Extended RoundByArgument(Extended AValue, const QString& AArg) {
    if (!AArg.startsWith(QStringLiteral("fq"), Qt::CaseInsensitive) || !MathUtil::IsAvail(AValue))
        return AValue;
    const int32_t digits = StrFunc::MyStrToInt(AArg.mid(2), 5);
    if (digits <= 0) return AValue;
    const QString picture =
        digits == 1 ? QStringLiteral("0E+0000")
                    : QStringLiteral("0.") + QString(digits - 1, u'0') + QStringLiteral("E+0000");
    const TFormatSettings& settings = Rtl::FormatSettings();
    Extended rounded = AValue;
    return Rtl::TryStrToFloat(Rtl::FormatFloat(picture, AValue, settings), rounded, settings)
               ? rounded
               : AValue;
}

bool ValidQuantity(int64_t AQuantity) {
    return AQuantity >= 0 && AQuantity < TQuantityArray::GetQuantityCount();
}

bool ValidUnit(int64_t AQuantity, int64_t AUnit) {
    return ValidQuantity(AQuantity) && AUnit >= 0 && AUnit <= 41 &&
           !TQuantityArray::GetUnitName(TQuantity(AQuantity), int32_t(AUnit)).isEmpty();
}

// A value in the basic unit shown in unit AUnit, or converted to SI.
Extended ConvertValue(Extended AValue, const QString& AProp, int64_t AUnit, int64_t AQuantity) {
    if (!MathUtil::IsAvail(AValue) || !ValidQuantity(AQuantity)) return AValue;
    if (SameText(AProp, QStringLiteral("SIValue")))
        return CalcUnit::GetSIValue(AValue, 0, TQuantity(AQuantity));
    if (SameText(AProp, QStringLiteral("Value")) && ValidUnit(AQuantity, AUnit))
        return CalcUnit::GetUnitValue(AValue, int32_t(AUnit), TQuantity(AQuantity));
    return AValue;
}

QString VariantAsText(const QVariant& AValue, bool IsDateTime) {
    switch (AValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return IsDateTime ? Rtl::DateTimeToStr(AValue.toDouble())
                          : Rtl::FloatToStr(Extended(AValue.toDouble()));
    case QMetaType::Bool:
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return Rtl::DateTimeToStr(Rtl::QDateTimeToDateTime(AValue.toDateTime()));
    default:
        return AValue.toString();
    }
}

} // namespace

TFQFile* TExportTemplate::CurrentCalculation() {
    return Calculation(CurrentCalculationIndex());
}

void TExportTemplate::ResetCurrentPosition() {
    FCurrentPosition->Clear();
    FCurrentPosition->SetFileName(FileName());
}

QString TExportTemplate::CreateBookmark() {
    BasicDecl::RaiseAbstract(QStringLiteral("TExportTemplate"), QStringLiteral("CreateBookmark"));
}

void TExportTemplate::GotoBookmark(const QString& /*ABookmark*/) {
    BasicDecl::RaiseAbstract(QStringLiteral("TExportTemplate"), QStringLiteral("GotoBookmark"));
}

void TExportTemplate::SetPositionClass(TParsePosClass AClass) {
    if (std::unique_ptr<TParsePos> position = TParsePos::CreateOfClass(AClass)) {
        FCurrentPosition = std::move(position);
        ResetCurrentPosition();
    }
}

void TExportTemplate::AddParseMsg(TEParseMsgKind AKind, TEParseMsgClass AClass,
                                  const QString& AScope) {
    FParseMsgs.Add(new TParseMsg(FCurrentPosition.get(), AClass, AKind, AScope));
}

void TExportTemplate::ClearBlocks() {
    FLoopStack.clear();
    FConditionStack.clear();
    FStack.clear();
    FEraseCount = 0;
}

bool TExportTemplate::IsItemOfCurrentCalculation(const TExpTempLoop* ALoop) const {
    if (!ALoop || ALoop->Scope() != etlsParameters || !ALoop->CurrentTag()) return false;
    if (ALoop->CurrentStr().contains(u'.')) return false;
    // A loop over the calculations inside it has moved on to another one.
    const auto at = std::find(FLoopStack.begin(), FLoopStack.end(), ALoop);
    return std::none_of(at, FLoopStack.end(), [](const TExpTempLoop* Inner) {
        return Inner->Scope() == etlsCalculations;
    });
}

TExpTempLoop* TExportTemplate::FindLoop(const QString& AName) const {
    for (auto it = FLoopStack.rbegin(); it != FLoopStack.rend(); ++it)
        if (SameText((*it)->Name(), AName)) return *it;
    return nullptr;
}

void TExportTemplate::CalcLoopHint(TEParseMsgClass AClass, const QString& ACommand,
                                   const QString& AArg) {
    if (FIsInCalcLoop) return;
    const QString scope = AArg.isEmpty() ? ACommand : ACommand + QStringLiteral(" (") + AArg + u')';
    auto* message = new TParseMsg(FCurrentPosition.get(), AClass, pmkNotInCalcLoop, scope);
    (FHasCalcLoop ? FParseMsgs : FPotentialParseMsgs).Add(message);
}

void TExportTemplate::Parse(const QString& S, bool WantString, QVariant& Value, bool& IsDateTime) {
    IsDateTime = false;
    const QString begin = BeginMeta();
    const QString end = EndMeta();
    if (FParsedMetas->BeginMeta != begin || FParsedMetas->EndMeta != end) {
        FParsedMetas->Entries.clear();
        FParsedMetas->BeginMeta = begin;
        FParsedMetas->EndMeta = end;
    }
    auto found = FParsedMetas->Entries.constFind(S);
    if (found == FParsedMetas->Entries.cend()) {
        TParsedMetas::TEntry entry;
        QString text = S;
        while (!begin.isEmpty() && text.startsWith(begin))
            text.remove(0, begin.size());
        while (!end.isEmpty() && text.endsWith(end))
            text.chop(end.size());
        const qsizetype open = text.indexOf(u'(');
        entry.Command = (open < 0 ? text : text.left(open)).trimmed();
        entry.ArgText = text;
        if (open >= 0) {
            const qsizetype close = text.lastIndexOf(u')');
            entry.ArgText =
                close > open ? text.mid(open + 1, close - open - 1) : text.mid(open + 1);
        }
        entry.Args = SplitArguments(entry.ArgText);
        entry.Text = text;
        static const std::pair<const char16_t*, TMetaCommand> cCommands[] = {
            {u"ParamU", TMetaCommand::ParamU},         {u"Param", TMetaCommand::Param},
            {u"AddParam", TMetaCommand::AddParam},     {u"DeleteArea", TMetaCommand::DeleteArea},
            {u"Infos", TMetaCommand::Infos},           {u"FullFileName", TMetaCommand::FullFileName},
            {u"FileName", TMetaCommand::FileName},     {u"FilePath", TMetaCommand::FilePath},
            {u"Loop", TMetaCommand::Loop},             {u"If", TMetaCommand::If},
            {u"Else", TMetaCommand::Else},             {u"End", TMetaCommand::End}};
        for (const auto& [word, kind] : cCommands)
            if (SameText(entry.Command, QString::fromUtf16(word))) {
                entry.Kind = kind;
                break;
            }
        found = FParsedMetas->Entries.insert(S, std::move(entry));
    }
    // A copy: a command may parse further meta texts and grow the table.
    const TParsedMetas::TEntry meta = *found;
    const QString& text = meta.Text;
    const QString& command = meta.Command;
    const QString& argText = meta.ArgText;
    const QStringList& args = meta.Args;
    Value = QString();
    const bool erasing = IsErasing();

    switch (meta.Kind) {
    case TMetaCommand::ParamU:
        if (!erasing) Value = DoParam(args, command, true, WantString, IsDateTime);
        break;
    case TMetaCommand::Param:
        if (!erasing) Value = DoParam(args, command, false, WantString, IsDateTime);
        break;
    case TMetaCommand::AddParam:
        if (!erasing) Value = DoAddParam(args, command, WantString, IsDateTime);
        break;
    case TMetaCommand::DeleteArea:
        if (!erasing) DoDeleteArea(args, argText);
        break;
    case TMetaCommand::Infos:
        if (!erasing) Value = DoInfos(args);
        break;
    case TMetaCommand::FullFileName:
    case TMetaCommand::FileName:
    case TMetaCommand::FilePath:
        if (!erasing)
            if (TFQFile* file = CurrentCalculation()) {
                const QFileInfo info(file->FileName());
                if (meta.Kind == TMetaCommand::FullFileName)
                    Value = file->FileName();
                else if (meta.Kind == TMetaCommand::FileName)
                    Value = info.fileName();
                else
                    Value = StrFunc::MakeFilePath(info.path());
            }
        break;
    case TMetaCommand::Loop:
        DoLoop(args);
        break;
    case TMetaCommand::If:
        DoIf(argText);
        break;
    case TMetaCommand::Else:
        DoElse();
        break;
    case TMetaCommand::End:
        DoEnd();
        break;
    case TMetaCommand::Expression:
        if (!erasing) Value = DoExpression(text, nullptr);
        break;
    }

    if (erasing) Value = QString();
    if (!Value.isValid() || Value.isNull()) Value = QString();
    if (WantString) Value = VariantAsText(Value, IsDateTime);
}

QVariant TExportTemplate::DoParam(const QStringList& Args, const QString& ACommand, bool IsU,
                                  bool WantString, bool& IsDateTime) {
    TFQFile* file = CurrentCalculation();
    QString name = Args[0];
    const TExpTempLoop* loop = FindLoop(name);
    if (loop) name = loop->CurrentStr();
    // A parameter loop's element holds the item of the calculation it was
    // built from; looking it up again by name costs a search per value.
    TQorBinaryTag* tag = file && IsItemOfCurrentCalculation(loop) ? loop->CurrentTag() : nullptr;
    if (!tag) tag = file && !name.isEmpty() ? file->ItemTagFromPath(name) : nullptr;
    if (!tag && file && !FLoopStack.empty() && FLoopStack.back()->Name() == Args[0] &&
        !FLoopStack.back()->CurrentStr().isEmpty())
        tag = file->ParameterTag(FLoopStack.back()->CurrentStr());

    TParamItem& item = *FParamItem;
    if (tag && !item.Holds(tag, file, FWorkFileLoads)) {
        item = TParamItem();
        item.Tag = tag;
        item.File = file;
        item.Loads = FWorkFileLoads;
        item.Unit = tag->AttributeAsInteger(QStringLiteral("CalcUnitNo"), -1);
        item.Quantity = tag->AttributeAsInteger(QStringLiteral("CalcQuantity"), -1);
    }
    int64_t unit = tag ? item.Unit : -1;
    const int64_t quantity = tag ? item.Quantity : -1;
    QString prop = Args[1];
    if (IsU) {
        prop = QStringLiteral("Value");
        unit =
            ValidQuantity(quantity) ? TQuantityArray::UnitByName(TQuantity(quantity), Args[1]) : -1;
        if (unit < 0 && !SameText(Args[1], QStringLiteral("SIUnit")))
            AddParseMsg(pmkUnitNotFound, pmcWarning, Args[1]);
    }
    if (prop == QStringLiteral("LongLabel")) prop = QStringLiteral("Caption");
    if (prop == QStringLiteral("ShortLabel")) prop = QStringLiteral("ShortCaption");
    if (SameText(prop, QStringLiteral("Name"))) prop = QStringLiteral("Name");

    const QString align = Args[2];
    const int32_t width = StrFunc::MyStrToInt(Args[3], 0);
    const QString picture = Args[4];
    QVariant value;
    bool produced = false;
    bool notAvail = false;

    if (prop == QStringLiteral("Unit")) {
        CalcLoopHint(pmcWarning, ACommand, Args[1]);
        produced = true;
        if (ValidUnit(quantity, unit))
            value = TQuantityArray::GetUnitName(TQuantity(quantity), int32_t(unit));
        return value.isValid() ? value : QVariant(QString());
    }
    if (prop == QStringLiteral("SIUnit")) {
        CalcLoopHint(pmcWarning, ACommand, Args[1]);
        return ValidQuantity(quantity) ? CalcUnit::GetSIUnit(TQuantity(quantity)) : QString();
    }
    if (tag &&
        (SameText(prop, QStringLiteral("Value")) || SameText(prop, QStringLiteral("BasicValue")) ||
         SameText(prop, QStringLiteral("SIValue")))) {
        // A class this program does not know is no parameter: its shown
        // text is exported, and the export goes on.
        if (!item.HasValueState) {
            item.HasValueState = true;
            const TClassInfo* info = ClassRegistry::GetClass(file->AttributeAsString(
                tag, QStringLiteral("ClassName"), QStringLiteral("TCalcItem")));
            const int64_t state = tag->AttributeAsInteger(QStringLiteral("DisplayState"), 0);
            item.ValueUsable = info && info->InheritsFrom(TCalcParameter::ClassInfo()) &&
                               tag->AttributeAsBoolean(QStringLiteral("Utilized"), true) &&
                               tag->AttributeAsBoolean(QStringLiteral("Enabled"), true) &&
                               (state == 0 || state == 2 || state == 3);
            if (item.ValueUsable)
                item.Stored = tag->AttributeAsFloat(QStringLiteral("Value"), MathUtil::NA());
        }
        if (item.ValueUsable) {
            CalcLoopHint(pmcWarning, ACommand, Args[1]);
            produced = true;
            const Extended stored = item.Stored;
            if (!WantString && picture.isEmpty()) {
                if (MathUtil::IsAvail(stored)) {
                    Extended v = ConvertValue(stored, prop, unit, quantity);
                    IsDateTime = quantity == qDateTime;
                    if (!IsDateTime) v = RoundByArgument(v, align);
                    value = double(v);
                } else {
                    notAvail = true;
                }
            } else if (quantity == qDateTime) {
                const TDateTime d = double(tag->AttributeAsFloat(QStringLiteral("Value"), 0));
                value = AlignText(
                    Rtl::FormatDateTime(picture.isEmpty() ? QStringLiteral("ddddd") : picture, d),
                    align, width, picture);
            } else if (quantity == qInteger) {
                if (MathUtil::IsAvail(stored)) {
                    const Extended whole = std::round(stored);
                    value = AlignText(picture.isEmpty() ? QString::number(int64_t(whole))
                                                        : Rtl::FormatFloat(picture, whole),
                                      align, width, picture);
                } else {
                    notAvail = true;
                }
            } else {
                const Extended v =
                    RoundByArgument(ConvertValue(stored, prop, unit, quantity), align);
                if (!MathUtil::IsAvail(v))
                    notAvail = true;
                else if (!picture.isEmpty())
                    value = AlignText(Rtl::FormatFloat(picture, v), align, width, picture);
                else
                    value = double(v);
            }
        } else {
            prop = QStringLiteral("DisplayText");
        }
    }
    if (!produced && !notAvail && tag) {
        bool read = true;
        if (prop == QStringLiteral("DisplayText") &&
            !tag->AttributeAsBoolean(QStringLiteral("Utilized"), false)) {
            AddParseMsg(pmkParamNotAvail, pmcHint, name);
            notAvail = true;
            read = false;
        }
        if (read) {
            if (prop != QStringLiteral("ShortCaption") && prop != QStringLiteral("Caption") &&
                prop != QStringLiteral("Name"))
                CalcLoopHint(pmcWarning, ACommand, Args[1]);
            const bool exists = !prop.isEmpty() &&
                                (file->AttributeExists(tag, prop, false) ||
                                 file->AttributeExists(tag, prop + QStringLiteral("_UC"), false));
            if (exists) {
                produced = true;
                if (WantString)
                    value = AlignText(file->AttributeAsString(tag, prop, QString(), false), align,
                                      width, picture);
                else
                    value = file->AttributeAsVariant(tag, prop, QString(), false);
            }
        }
    }
    if (!tag)
        AddParseMsg(pmkParamNotFound, pmcWarning, name.isEmpty() ? Args[0] : name);
    else if (!produced && !notAvail && !IsU)
        AddParseMsg(pmkParamPropNotFound, pmcWarning, Args[1]);
    return value.isValid() ? value : QVariant(QString());
}

QVariant TExportTemplate::DoAddParam(const QStringList& Args, const QString& ACommand,
                                     bool WantString, bool& IsDateTime) {
    CalcLoopHint(pmcHint, ACommand, QString());
    TFQFile* file = CurrentCalculation();
    QString name = Args[0];
    if (const TExpTempLoop* loop = FindLoop(name)) name = loop->CurrentStr();
    TQorBinaryTag* tag = file && !name.isEmpty() ? file->AddParameterTag(name) : nullptr;
    if (!tag) {
        AddParseMsg(pmkAddParamNotFound, pmcHint, name.isEmpty() ? Args[0] : name);
        return QString();
    }
    const int64_t unit = tag->AttributeAsInteger(QStringLiteral("CalcUnitNo"), -1);
    const int64_t quantity = tag->AttributeAsInteger(QStringLiteral("CalcQuantity"), -1);
    QString prop = Args[1];
    if (prop == QStringLiteral("LongLabel")) prop = QStringLiteral("Caption");
    if (prop == QStringLiteral("ShortLabel")) prop = QStringLiteral("ShortCaption");
    if (SameText(prop, QStringLiteral("Name"))) prop = QStringLiteral("Name");
    if (SameText(prop, QStringLiteral("Data")) || SameText(prop, QStringLiteral("DisplayText")) ||
        SameText(prop, QStringLiteral("Text")))
        prop = QStringLiteral("Data");

    const QString align = Args[2];
    const int32_t width = StrFunc::MyStrToInt(Args[3], 0);
    const QString picture = Args[4];
    const QString data = QStringLiteral("Data");
    if (prop == QStringLiteral("Unit"))
        return ValidUnit(quantity, unit)
                   ? TQuantityArray::GetUnitName(TQuantity(quantity), int32_t(unit))
                   : QString();
    if (prop == data) return file->AttributeAsString(tag, data, QString(), false);
    if (SameText(prop, QStringLiteral("Value"))) {
        const QString className =
            file->AttributeAsString(tag, QStringLiteral("ClassName"), QString());
        if (className == QStringLiteral("TFQAddDataInt")) {
            const Extended v = tag->AttributeAsFloat(data, MathUtil::NA());
            if (!MathUtil::IsAvail(v)) return QString();
            const int64_t whole = int64_t(std::round(v));
            if (!WantString) return qlonglong(whole);
            return AlignText(picture.isEmpty() ? QString::number(whole)
                                               : Rtl::FormatFloat(picture, Extended(whole)),
                             align, width, picture);
        }
        if (className == QStringLiteral("TFQAddDataFloat") ||
            className == QStringLiteral("TFQAddDataParameter")) {
            Extended v = tag->AttributeAsFloat(data, MathUtil::NA());
            if (className == QStringLiteral("TFQAddDataParameter")) {
                v = ConvertValue(v, QStringLiteral("Value"), unit, quantity);
                IsDateTime = quantity == qDateTime;
            }
            if (!MathUtil::IsAvail(v)) return QString();
            if (WantString && !picture.isEmpty())
                return AlignText(Rtl::FormatFloat(picture, v), align, width, picture);
            return double(v);
        }
        if (quantity == qDateTime) {
            const TDateTime d = double(tag->AttributeAsFloat(data, 0));
            return AlignText(
                Rtl::FormatDateTime(picture.isEmpty() ? QStringLiteral("ddddd") : picture, d),
                align, width, picture);
        }
        return file->AttributeAsString(tag, data, QString(), false);
    }
    if (!prop.isEmpty() && (file->AttributeExists(tag, prop, false) ||
                            file->AttributeExists(tag, prop + QStringLiteral("_UC"), false))) {
        if (WantString)
            return AlignText(file->AttributeAsString(tag, prop, QString(), false), align, width,
                             picture);
        return file->AttributeAsVariant(tag, prop, QString(), false);
    }
    AddParseMsg(pmkAddParamPropNotFound, pmcWarning, Args[1]);
    return QString();
}

QString TExportTemplate::DoInfos(const QStringList& Args) const {
    const TExpTempLoop* loop = FindLoop(Args[0]);
    if (!loop) return QString();
    QString result;
    if (TQorBinaryTag* tag = loop->CurrentTag()) {
        if (Args[1] == QStringLiteral("Caption"))
            result = Rtl::Translate(tag->AttributeAsString(Args[1], QString(), false));
        else if (!Args[1].isEmpty())
            result = tag->AttributeAsString(Args[1], QString(), true);
    }
    if (Args[1] == QStringLiteral("LoopIndex")) result = QString::number(loop->CurrentPos() + 1);
    return result;
}

QVariant TExportTemplate::DoExpression(const QString& AText, bool* ATruth) {
    TFQExpressionParserFQFile parser;
    parser.SetSourceFile(CurrentCalculation());
    parser.SetCurrentPos(FCurrentPosition.get());
    const TValRec result = parser.ParseStr(AText);
    for (int32_t i = 0; i < parser.ParseMsgs().Count(); ++i) {
        const TParseMsg* m = parser.ParseMsgs().Items(i);
        FParseMsgs.Add(new TParseMsg(m->Pos(), m->MsgClass(), m->Kind(), m->Scope()));
    }
    if (ATruth) *ATruth = result.FValBool;
    if (result.FKind == eprkDateTime) return double(result.FValDateTime);
    const QVariant value = result.GetValVariant();
    return value.isValid() ? value : QVariant(result.FValStr);
}

void TExportTemplate::DoLoop(const QStringList& Args) {
    FHasLoop = true;
    auto loop = std::make_unique<TExpTempLoop>(Args[0]);
    const QString word = Args[1];
    const auto is = [&](std::initializer_list<const char16_t*> words) {
        for (const char16_t* w : words)
            if (SameText(word, QString::fromUtf16(w))) return true;
        return false;
    };
    if (is({u"Calculations", u"Calculation", u"Calc"}))
        loop->SetScope(etlsCalculations);
    else if (is({u"Pages", u"Page"}))
        loop->SetScope(etlsPages);
    else if (is({u"Groups", u"Group"}))
        loop->SetScope(etlsGroups);
    else if (is({u"AddParameters", u"AddParameter", u"AddParam"}))
        loop->SetScope(etlsAddParameters);
    else if (is({u"Messages", u"Message", u"Msg"}))
        loop->SetScope(etlsMessages);
    else if (is({u"Notes", u"Note"}))
        loop->SetScope(etlsNotes);
    else if (is({u"Variable", u"Var"}))
        loop->SetScope(etlsVariable);
    const TEExpTempLoopScope scope = loop->Scope();

    if (scope == etlsCalculations) {
        if (FCalcCount != etccContinous && !FCalcLoopWarningShown) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(QStringLiteral("Wegen der Iteration in der Vorlage ueber die "
                                              "Berechnungen wird nur eine Datei erzeugt.")),
                mtWarning, {mbOK}, 0);
            FCalcLoopWarningShown = true;
        }
        if (!FHasCalcLoop) {
            FIsInCalcLoop = true;
            while (FPotentialParseMsgs.Count() > 0) {
                const TParseMsg* m = FPotentialParseMsgs.Items(0);
                FParseMsgs.Add(new TParseMsg(m->Pos(), m->MsgClass(), m->Kind(), m->Scope()));
                FPotentialParseMsgs.Delete(0);
            }
        }
        FHasCalcLoop = true;
    }
    for (int32_t i = 2; i < Args.size() && !Args[i].isEmpty(); ++i) {
        if (SameText(Args[i], QStringLiteral("WantEmpty"))) loop->Details().Include(etldWantEmpty);
        if (SameText(Args[i], QStringLiteral("WantInvisible")))
            loop->Details().Include(etldWantInvisible);
        if (SameText(Args[i], QStringLiteral("AlphaNumOrder")))
            loop->Details().Include(etldAlphaNumOrder);
        if (SameText(Args[i], QStringLiteral("InvAlphaNumOrder")))
            loop->Details().Include(etldInvAlphaNumOrder);
    }

    const auto counts = [](TEExpTempLoopScope s) {
        return s != etlsMessages && s != etlsNotes && s != etlsVariable;
    };
    if (counts(scope)) {
        for (auto it = FLoopStack.rbegin(); it != FLoopStack.rend(); ++it) {
            const TEExpTempLoopScope outer = (*it)->Scope();
            if (!counts(outer)) continue;
            const bool paramLike = outer == etlsParameters || outer == etlsAddParameters;
            QString rule;
            if (scope == etlsCalculations)
                rule = QStringLiteral("Eine Schleife ueber die Berechnungen muss immer die "
                                      "auessere Schleife sein.");
            else if (scope == etlsPages && (outer == etlsPages || outer == etlsGroups || paramLike))
                rule = QStringLiteral(
                    "Eine Schleife ueber die Seiten kann nicht Teil einer Schleife ueber "
                    "Parameter sein.");
            else if (scope == etlsGroups && (outer == etlsGroups || paramLike))
                rule = QStringLiteral(
                    "Eine Schleife ueber die Gruppen kann nicht Teil einer Schleife ueber "
                    "Parameter sein.");
            else if ((scope == etlsParameters || scope == etlsAddParameters) && paramLike)
                rule = QStringLiteral("Eine Schleife ueber die Parameter kann nicht Teil einer "
                                      "Schleife ueber Parameter sein.");
            if (!rule.isEmpty()) AddParseMsg(pmkLoopNesting, pmcError, Rtl::Translate(rule));
        }
        for (auto it = FLoopStack.rbegin(); it != FLoopStack.rend() && !loop->Parent(); ++it) {
            const TEExpTempLoopScope outer = (*it)->Scope();
            if (outer < scope && outer <= etlsGroups &&
                (scope == etlsPages || scope == etlsGroups || scope == etlsParameters ||
                 scope == etlsAddParameters))
                loop->SetParent(*it);
        }
    }

    if (!IsErasing()) BuildLoopElements(*loop);
    loop->SetBookmark(CreateBookmark());
    if (loop->Count() == 0) BeginErase();
    loop->Next();
    FLoopStack.push_back(loop.get());
    FStack.push_back(TBlock{std::move(loop), nullptr});
}

void TExportTemplate::BuildLoopElements(TExpTempLoop& ALoop) {
    TFQFile* file = CurrentCalculation();
    if (!file) return;
    TQorBinaryTag* structure = file->ExistingCalcTag(QStringLiteral("Structure"));
    if (!structure) return;
    const TExpTempLoopDetails details = ALoop.Details();
    const bool wantEmpty = details.Contains(etldWantEmpty);
    const bool wantInvisible = details.Contains(etldWantInvisible);
    auto& elements = ALoop.ElementList();

    // An item entry of a group names an item of the calculation (the first
    // of that name, ASCII letter case ignored); the items are indexed once,
    // not searched for every entry.
    QHash<QString, TQorBinaryTag*> itemsByName;
    bool indexed = false;
    const auto entryItem = [&](TQorBinaryTag* entry) -> TQorBinaryTag* {
        if (!indexed) {
            indexed = true;
            if (TQorBinaryTag* items = file->ExistingCalcTag(QStringLiteral("Items")))
                for (int32_t i = 0; i < items->TagCount(); ++i) {
                    const QString key = StrFunc::AsciiLower(items->Tags(i)->TagName());
                    if (!itemsByName.contains(key)) itemsByName.insert(key, items->Tags(i));
                }
        }
        return itemsByName.value(StrFunc::AsciiLower(entry->TagName()), nullptr);
    };
    const auto entryPasses = [&](TQorBinaryTag* entry) {
        if (!wantInvisible && !entry->AttributeAsBoolean(QStringLiteral("Visible"), true))
            return false;
        if (wantEmpty) return true;
        TQorBinaryTag* item = entryItem(entry);
        return item && item->AttributeAsBoolean(QStringLiteral("Utilized"), false) &&
               !file->AttributeAsString(item, QStringLiteral("DisplayText"), QString()).isEmpty();
    };
    const auto groupPasses = [&](TQorBinaryTag* group) {
        if (!wantInvisible && !group->AttributeAsBoolean(QStringLiteral("Visible"), true))
            return false;
        if (wantEmpty) return true;
        for (int32_t i = 0; i < group->TagCount(); ++i)
            if (entryPasses(group->Tags(i))) return true;
        return false;
    };
    const auto pagePasses = [&](TQorBinaryTag* page) {
        if (!wantInvisible && !page->AttributeAsBoolean(QStringLiteral("Visible"), true))
            return false;
        if (wantEmpty) return true;
        for (int32_t i = 0; i < page->TagCount(); ++i)
            if (groupPasses(page->Tags(i))) return true;
        return false;
    };
    const auto addItemsOfGroup = [&](TQorBinaryTag* group) {
        for (int32_t i = 0; i < group->TagCount(); ++i) {
            TQorBinaryTag* entry = group->Tags(i);
            if (!entryPasses(entry)) continue;
            if (TQorBinaryTag* item = entryItem(entry))
                elements.push_back({entry->TagName(), nullptr, item});
        }
    };
    const auto passingPages = [&] {
        std::vector<TQorBinaryTag*> pages;
        for (int32_t i = 0; i < structure->TagCount(); ++i)
            if (pagePasses(structure->Tags(i))) pages.push_back(structure->Tags(i));
        return pages;
    };
    const auto passingGroups = [&](TQorBinaryTag* page) {
        std::vector<TQorBinaryTag*> groups;
        for (int32_t i = 0; i < page->TagCount(); ++i)
            if (groupPasses(page->Tags(i))) groups.push_back(page->Tags(i));
        return groups;
    };
    const TExpTempLoop* parent = ALoop.Parent();
    // The page the parent page loop stands on: the leading page of its name.
    const auto parentPage = [&]() -> TQorBinaryTag* {
        return parent && parent->Scope() == etlsPages
                   ? structure->FindFirstTag(parent->CurrentStr())
                   : nullptr;
    };

    switch (ALoop.Scope()) {
    case etlsCalculations:
        for (int32_t i = 0; i < CalculationCount(); ++i)
            elements.push_back({CalculationFileName(i), Calculation(i), nullptr});
        break;
    case etlsPages:
        if (structure->TagCount() == 0) ++FPageIssueCount;
        for (TQorBinaryTag* page : passingPages())
            elements.push_back({page->TagName(), nullptr, page});
        break;
    case etlsGroups:
        if (structure->TagCount() == 0) ++FPageIssueCount;
        if (parent && parent->Scope() == etlsPages) {
            if (TQorBinaryTag* page = parentPage())
                for (TQorBinaryTag* group : passingGroups(page))
                    elements.push_back({group->TagName(), nullptr, group});
        } else {
            for (TQorBinaryTag* page : passingPages())
                for (TQorBinaryTag* group : passingGroups(page))
                    elements.push_back({group->TagName(), nullptr, group});
        }
        break;
    case etlsParameters:
        if (parent && parent->Scope() == etlsPages) {
            if (TQorBinaryTag* page = parentPage())
                for (TQorBinaryTag* group : passingGroups(page))
                    addItemsOfGroup(group);
        } else if (parent && parent->Scope() == etlsGroups) {
            if (TQorBinaryTag* group = parent->CurrentTag()) addItemsOfGroup(group);
        } else if (structure->TagCount() > 0) {
            for (TQorBinaryTag* page : passingPages())
                for (TQorBinaryTag* group : passingGroups(page))
                    addItemsOfGroup(group);
        } else if (TQorBinaryTag* items = file->ExistingCalcTag(QStringLiteral("Items"))) {
            for (int32_t i = 0; i < items->TagCount(); ++i) {
                TQorBinaryTag* item = items->Tags(i);
                if (!file->AttributeAsString(item, QStringLiteral("DisplayText"), QString())
                         .isEmpty())
                    elements.push_back({item->TagName(), nullptr, item});
            }
        }
        break;
    case etlsAddParameters:
        if (TQorBinaryTag* datas = file->ExistingCalcTag(QStringLiteral("AdditionalDatas")))
            if (TQorBinaryTag* items = datas->FindFirstTag(QStringLiteral("Items")))
                for (int32_t i = 0; i < items->TagCount(); ++i)
                    elements.push_back({items->Tags(i)->TagName(), nullptr, items->Tags(i)});
        break;
    default:
        break;
    }
    if (details.Contains(etldAlphaNumOrder)) ALoop.SortByText();
}

void TExportTemplate::DoIf(const QString& AText) {
    auto condition = std::make_unique<TExpTempCondition>();
    if (!IsErasing()) {
        bool truth = false;
        DoExpression(AText, &truth);
        condition->SetValue(truth);
    }
    if (!condition->Value()) BeginErase();
    FConditionStack.push_back(condition.get());
    FStack.push_back(TBlock{nullptr, std::move(condition)});
}

void TExportTemplate::DoElse() {
    if (FConditionStack.empty()) {
        AddParseMsg(pmkElseWithoutIf, pmcWarning, QString());
        return;
    }
    TExpTempCondition* condition = FConditionStack.back();
    condition->Invert();
    if (condition->Value())
        EndErase();
    else
        BeginErase();
}

void TExportTemplate::DoEnd() {
    if (FStack.empty()) {
        AddParseMsg(pmkEndWithoutBegin, pmcWarning, QString());
        return;
    }
    TBlock& block = FStack.back();
    if (block.Condition) {
        if (!block.Condition->Value()) EndErase();
        std::erase(FConditionStack, block.Condition.get());
        FStack.pop_back();
        return;
    }
    TExpTempLoop* loop = block.Loop.get();
    if (loop->Count() == 0) EndErase();
    if (loop->IsLast()) {
        if (loop->Scope() == etlsCalculations) FIsInCalcLoop = false;
        std::erase(FLoopStack, loop);
        FStack.pop_back();
        return;
    }
    loop->Next();
    GotoBookmark(loop->Bookmark());
    if (loop->Scope() == etlsCalculations)
        SetCurrentCalculationIndex(CurrentCalculationIndex() + 1);
}

void TExportTemplate::DoDeleteArea(const QStringList& Args, const QString& AText) {
    // The condition is the rest after the range name, commas included.
    QString condition = AText.trimmed();
    const qsizetype comma = condition.indexOf(u',');
    condition = comma < 0 ? QString() : condition.mid(comma + 1);
    bool truth = false;
    DoExpression(condition, &truth);
    if (truth && !Args[0].isEmpty() && !FDeleteAreas.contains(Args[0])) FDeleteAreas << Args[0];
}

TExportTemplate::TSavingProgress::TSavingProgress() {
    TFormCustomProgress* progress = fCustomProgress::FormProgress;
    if (!progress) return;
    progress->Reset(false, QString());
    progress->SetShowCancelButton(false);
    progress->SetCaption(Rtl::Translate(QStringLiteral("Die Dateien werden gespeichert ...")));
    progress->show();
    fWindow = progress;
}

TExportTemplate::TSavingProgress::~TSavingProgress() {
    if (fWindow) fWindow->close();
}
