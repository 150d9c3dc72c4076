#include "core/export/Fluvon.Export.Template.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringConverter>

namespace {

TExportTemplate::TCurrentCalculationHook& CurrentCalculationHook() {
    static TExportTemplate::TCurrentCalculationHook hook;
    return hook;
}

// The keys of an ini text by "section/key" in lower case, as ini files
// compare them without case.
QHash<QString, QString> ReadIni(const QString& FileName, bool Utf8) {
    QHash<QString, QString> values;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return values;
    const QByteArray bytes = file.readAll();
    auto decode = QStringDecoder(Utf8 ? QStringConverter::Utf8 : QStringConverter::Latin1,
                                 QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decode(bytes);
    QString section;
    for (const QString& raw : text.split(QChar(u'\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        values.insert(section + u'/' + line.left(eq).trimmed().toLower(), line.mid(eq + 1));
    }
    return values;
}

} // namespace

TExportTemplate::TExportTemplate(const QString& AFileName) : TExportTemplateBase(AFileName) {
    LoadFromIni();
    Fluvon::Export::TempGlobalList::ExpTempGlobalList().AddTemplate(this);
}

TExportTemplate::~TExportTemplate() = default;

void TExportTemplate::SetCurrentCalculationHook(TCurrentCalculationHook Hook) {
    CurrentCalculationHook() = std::move(Hook);
}

void TExportTemplate::LoadFromIni() {
    QHash<QString, QString> values;
    if (QFileInfo::exists(IniFileNameU()))
        values = ReadIni(IniFileNameU(), true);
    else if (QFileInfo::exists(IniFileName()))
        values = ReadIni(IniFileName(), false);
    else
        return;
    FCaption = values.value(QStringLiteral("informations/caption"));
    FDescription = values.value(QStringLiteral("informations/description"))
                       .replace(QStringLiteral("||"), QStringLiteral("\r\n"));
    if (const QString id = values.value(QStringLiteral("informations/id")); !id.isEmpty())
        SetID(id);
    const QString count = values.value(QStringLiteral("calculations/count")).trimmed();
    if (count.compare(QStringLiteral("MultiFile"), Qt::CaseInsensitive) == 0)
        FCalcCount = etccMultiFile;
    else if (count.compare(QStringLiteral("Continous"), Qt::CaseInsensitive) == 0 ||
             count.compare(QStringLiteral("Multi"), Qt::CaseInsensitive) == 0)
        FCalcCount = etccContinous;
    else if (count.compare(QStringLiteral("MultiPage"), Qt::CaseInsensitive) == 0 ||
             count == QStringLiteral("1"))
        FCalcCount = etccMultiPage;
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
        // Read again only for another name, so a run reuses what it loaded.
        if (FWorkFile->FileName() != entry.FileName) FWorkFile->Load(entry.FileName);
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
    if (AMode == emCheck) FCalculationMode = etcmCurrent;
    FLastError.clear();
    QString runError;
    QString closeError;
    try {
        RefreshOpenCalculations();
        BeforeProcess();
        DoProcess();
    } catch (const Exception& e) {
        runError = e.Message();
    } catch (const std::exception& e) {
        runError = QString::fromLocal8Bit(e.what());
    }
    try {
        AfterProcess();
    } catch (const Exception& e) {
        closeError = e.Message();
    } catch (const std::exception& e) {
        closeError = QString::fromLocal8Bit(e.what());
    }
    FWorkFile.reset();
    FCalculationMode = savedMode;
    if (!runError.isEmpty() || !closeError.isEmpty()) {
        if (!runError.isEmpty() && !closeError.isEmpty())
            FLastError = runError + QStringLiteral("\r\r") + closeError;
        else
            FLastError = runError.isEmpty() ? closeError : runError;
        const QString text =
            runError.isEmpty() || closeError.isEmpty()
                ? Rtl::Translate(QStringLiteral("Beim Abschluss des Exports nach Excel ist "
                                                "folgender Fehler aufgetreten:\r%s"))
                : Rtl::Translate(QStringLiteral(
                      "Beim Export nach Excel sind folgende Fehler aufgetreten:\r\r%s"));
        YRKComCtrls::YRKMessageDlg(QString(text).replace(QStringLiteral("%s"), FLastError), mtError,
                                   {mbOK}, 0);
    }
    if (AMode == emCheck) CleanupTemplate();
}

void TExportTemplate::BeforeProcess() {
    FWorkFile.reset();
    SetCurrentCalculationIndex(0);
}

void TExportTemplate::DoProcess() {
    const int32_t count = CalculationCount();
    SetCurrentCalculationIndex(0);
    if (FCalcCount != etccMultiFile && count > 0) DoNextFile();
    int32_t page = 1;
    for (int32_t i = 0; i < count; ++i) {
        SetCurrentCalculationIndex(i);
        if (FCalcCount == etccMultiPage)
            DoNextPage(page++);
        else if (FCalcCount == etccMultiFile)
            DoNextFile();
        DoParseStep();
    }
    SetCurrentCalculationIndex(count);
}

void TExportTemplate::ShowResult() {
    Fluvon::Export::Register::ExportFormats().CallResultForm(this);
}

void TExportTemplate::SaveResult(const QString& /*AFolderName*/, bool /*SavePdfOnly*/,
                                 const QString& /*APdfFolderName*/) {}

QString TExportTemplate::KindExtension() const {
    return Fluvon::Export::Register::ExportFormats().ExtensionOfKind(GetTemplateKind());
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
