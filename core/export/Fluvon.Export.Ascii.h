// The text writers: fill templates that are plain text files (text, HTML,
// XML, JSON) by scanning them for meta texts and comments, collect the
// output in result texts in memory and save them as UTF-8 files on request.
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

    // The template file's text, loaded at the start of each run (by its
    // byte-order mark, else as Windows-1252).
    const QStringList& TempFile() const { return FTempFile; }
    // Result text AIndex; none outside the range.
    TAsciiExpFile* GetExpFiles(int32_t AIndex) const;
    int32_t GetExpFileCount() const override { return int32_t(FExpFiles.size()); }
    int32_t CurrentFileIndex() const { return FCurrentFileIndex; }
    TAsciiExpFile* CurrentExpFile() const { return GetExpFiles(FCurrentFileIndex); }
    // Appends an empty result text named S and makes it current.
    virtual TAsciiExpFile* AddExpFile(const QString& S);
    // Result AIndex as one text; empty outside the range.
    QString ResultAsString(int32_t AIndex) const;

    // Text results are never laid out one page per calculation.
    bool IsCalcCountAllowed(TEExpTempCalcCount ACalcCount) const override;
    void ResetCurrentPosition() override;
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
    // Scans the whole template once and appends the output to the current
    // result text.
    void DoParseStep() override;
    // A result text named by the current calculation.
    void DoNextFile() override;
    // Opens a result text when none is open; pages from the second on are
    // set apart by three empty lines.
    void DoNextPage(int32_t APage) override;
    // The scan position (from 1) as decimal text, and back.
    QString CreateBookmark() override;
    void GotoBookmark(const QString& ABookmark) override;
    // Skips the comment at the scan position, up to behind its end.
    virtual void ClearComment();

private:
    QStringList FTempFile;
    // The template text the scan runs over, each line followed by CR LF.
    QString FScanText;
    qsizetype FScanPos = 1;
    std::vector<std::unique_ptr<TAsciiExpFile>> FExpFiles;
    int32_t FCurrentFileIndex = -1;
};

// Plain text templates, format "TXT".
class TTxtExpTemplate : public TAsciiExpTemplate {
public:
    using TAsciiExpTemplate::TAsciiExpTemplate;
    TEExportTemplateKind GetTemplateKind() const override { return etkText; }
};

// HTML templates, format "HTML": delimiters "{$" and "$}", and every
// inserted value written with its HTML entities.
class THtmlExpTemplate : public TAsciiExpTemplate {
public:
    using TAsciiExpTemplate::TAsciiExpTemplate;
    TEExportTemplateKind GetTemplateKind() const override { return etkHtml; }
    QString DefaultBeginMeta() const override { return QStringLiteral("{$"); }
    QString DefaultEndMeta() const override { return QStringLiteral("$}"); }
    void Parse(const QString& S, bool WantString, QVariant& Value, bool& IsDateTime) override;
};

// XML templates, format "XML": inserted texts are escaped (& < > " '), so
// that a value never breaks the document.
class TXmlExpTemplate : public TAsciiExpTemplate {
public:
    using TAsciiExpTemplate::TAsciiExpTemplate;
    TEExportTemplateKind GetTemplateKind() const override { return etkXml; }
    void Parse(const QString& S, bool WantString, QVariant& Value, bool& IsDateTime) override;
};

// JSON templates, format "JSON": inserted texts are escaped for a JSON
// string (quote, backslash and control characters).
class TJsonExpTemplate : public TAsciiExpTemplate {
public:
    using TAsciiExpTemplate::TAsciiExpTemplate;
    TEExportTemplateKind GetTemplateKind() const override { return etkJson; }
    void Parse(const QString& S, bool WantString, QVariant& Value, bool& IsDateTime) override;
};

namespace Fluvon::Export::Ascii {
// S with & < > " ' as XML entities.
QString XmlEscape(const QString& S);
// S escaped for the inside of a JSON string.
QString JsonEscape(const QString& S);
} // namespace Fluvon::Export::Ascii
