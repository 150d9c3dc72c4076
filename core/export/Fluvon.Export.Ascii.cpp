#include "core/export/Fluvon.Export.Ascii.h"

#include "base/text/StrFuncFiles.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Register.h"

#include <QFileInfo>

namespace {

const bool gRegistered = [] {
    Fluvon::Export::Register::ExportFormats().RegisterTemplateClass<TTxtExpTemplate>(
        QStringLiteral("TXT"), etkText);
    return true;
}();

} // namespace

void TAsciiExpFile::SaveToFile(const QString& AFileName) const {
    StrFunc::StringToFile(Text(), AFileName);
}

TAsciiExpTemplate::TAsciiExpTemplate(const QString& AFileName) : TExportTemplate(AFileName) {}

TAsciiExpTemplate::~TAsciiExpTemplate() = default;

TAsciiExpFile* TAsciiExpTemplate::GetExpFiles(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= int32_t(FExpFiles.size())) return nullptr;
    return FExpFiles[size_t(AIndex)].get();
}

TAsciiExpFile* TAsciiExpTemplate::AddExpFile(const QString& S) {
    FExpFiles.push_back(std::make_unique<TAsciiExpFile>(S));
    FCurrentFileIndex = int32_t(FExpFiles.size()) - 1;
    return FExpFiles.back().get();
}

QString TAsciiExpTemplate::ResultAsString(int32_t AIndex) const {
    const TAsciiExpFile* file = GetExpFiles(AIndex);
    return file ? file->Text() : QString();
}

void TAsciiExpTemplate::BeforeProcess() {
    TExportTemplate::BeforeProcess();
    FTempFile = StrFunc::FileToString(FileName()).split(QStringLiteral("\r\n"));
    if (!FTempFile.isEmpty() && FTempFile.last().isEmpty()) FTempFile.removeLast();
    FExpFiles.clear();
    FCurrentFileIndex = -1;
}

void TAsciiExpTemplate::DoParseStep() {
    const int32_t index = CurrentCalculationIndex();
    if (FCurrentFileIndex < 0) AddExpFile(QFileInfo(FileName()).completeBaseName());
    QString line = CalculationFileName(index);
    if (TFQFile* file = Calculation(index)) line += u'\t' + file->Identifier();
    FExpFiles[size_t(FCurrentFileIndex)]->Lines().append(line);
}

void TAsciiExpTemplate::DoNextFile() {
    QString name =
        QFileInfo(FileNameOfCalculation(CurrentCalculationIndex(), true)).completeBaseName();
    AddExpFile(name);
}

void TAsciiExpTemplate::DoNextPage(int32_t APage) {
    if (FCurrentFileIndex < 0) DoNextFile();
    if (APage >= 2)
        FExpFiles[size_t(FCurrentFileIndex)]->Lines() << QString() << QString() << QString();
}

void TAsciiExpTemplate::SaveResult(const QString& AFolderName, bool /*SavePdfOnly*/,
                                   const QString& /*APdfFolderName*/) {
    for (const std::unique_ptr<TAsciiExpFile>& file : FExpFiles) {
        const QString target =
            StrFunc::UniqueFileName(file->Name() + u'.' + KindExtension(), AFolderName);
        file->SaveToFile(target);
    }
}

void TAsciiExpTemplate::CleanupTemplate() {
    FExpFiles.clear();
    FCurrentFileIndex = -1;
}
