// The text writer: fills templates that are plain text files and collects
// the output in result texts in memory, which it saves as UTF-8 files on
// request. This writer knows no meta texts yet: its scan writes one line
// per calculation, the calculation's file name, a tab and its identifier.
#pragma once

#include "core/export/Fluvon.Export.Template.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// One result text: its name (a file name without extension) and its lines.
class TAsciiExpFile {
public:
    explicit TAsciiExpFile(const QString& AName) : FName(AName) {}
    const QString& Name() const { return FName; }
    QStringList& Lines() { return FLines; }
    const QStringList& Lines() const { return FLines; }
    // The lines joined with CR LF.
    QString Text() const { return FLines.join(QStringLiteral("\r\n")); }
    // UTF-8 with byte-order mark; raises when the file cannot be written.
    void SaveToFile(const QString& AFileName) const;

private:
    QString FName;
    QStringList FLines;
};

class TAsciiExpTemplate : public TExportTemplate {
public:
    explicit TAsciiExpTemplate(const QString& AFileName);
    ~TAsciiExpTemplate() override;

    // The template file's text, loaded at the start of each run.
    const QStringList& TempFile() const { return FTempFile; }
    // Result text AIndex; none outside the range.
    TAsciiExpFile* GetExpFiles(int32_t AIndex) const;
    int32_t GetExpFileCount() const override { return int32_t(FExpFiles.size()); }
    int32_t CurrentFileIndex() const { return FCurrentFileIndex; }
    // Appends an empty result text named S and makes it current.
    virtual TAsciiExpFile* AddExpFile(const QString& S);
    // Result AIndex as one text; empty outside the range.
    QString ResultAsString(int32_t AIndex) const;

    // Each result text as its name + "." + the kind's extension in
    // AFolderName, numbered " (1)", " (2)" ... when the name is taken.
    void SaveResult(const QString& AFolderName, bool SavePdfOnly,
                    const QString& APdfFolderName) override;
    // Frees the result texts.
    void CleanupTemplate() override;

protected:
    // Reads the template file (raising when it cannot be read) and drops
    // earlier results.
    void BeforeProcess() override;
    void DoParseStep() override;
    void DoNextFile() override;
    void DoNextPage(int32_t APage) override;

private:
    QStringList FTempFile;
    std::vector<std::unique_ptr<TAsciiExpFile>> FExpFiles;
    int32_t FCurrentFileIndex = -1;
};

// Plain text templates, format "TXT".
class TTxtExpTemplate : public TAsciiExpTemplate {
public:
    using TAsciiExpTemplate::TAsciiExpTemplate;
    TEExportTemplateKind GetTemplateKind() const override { return etkText; }
};
