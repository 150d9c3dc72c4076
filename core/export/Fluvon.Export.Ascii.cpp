/*
 * Fills text templates for HTML, TXT, XML and JSON and holds the results in memory until they are
 * saved. BeforeProcess loads the template into one scan text; DoParseStep copies its literal text,
 * passes over comments and puts the value from Parse in place of each meta text. HTML, XML and
 * JSON escape that value for their syntax. The scan position counts from 1 and is shared by the
 * scan, the bookmarks and ClearComment. SaveResult has to run before CleanupTemplate, which
 * discards the files.
 */
#include "core/export/Fluvon.Export.Ascii.h"

#include "base/forms/fCustomProgress.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncHtml.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/windows/dmLanguage.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace {

// The lambda runs when the statics of this file are initialised, so the four formats register
// themselves without a call from elsewhere; the bool only gives the initialiser something to set.
const bool gRegistered = [] {
    TExportFormats& formats = Fluvon::Export::Register::ExportFormats();
    formats.RegisterTemplateClass<THtmlExpTemplate>(QStringLiteral("HTML"), etkHtml);
    formats.RegisterTemplateClass<TTxtExpTemplate>(QStringLiteral("TXT"), etkText);
    formats.RegisterTemplateClass<TXmlExpTemplate>(QStringLiteral("XML"), etkXml);
    formats.RegisterTemplateClass<TJsonExpTemplate>(QStringLiteral("JSON"), etkJson);
    return true;
}();

const QString cCrLf = QStringLiteral("\r\n");

// The lines of a text as a string list takes them: CR LF, CR and LF end a
// line, and a break at the very end opens no further line.
QStringList SplitLines(const QString& AText) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = AText[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << AText.mid(start, i - start);
        // CR LF counts as one break; without the skip it would add an empty line. "a", CR LF, LF,
        // "b" gives three lines: "a", an empty one and "b".
        if (c == u'\r' && i + 1 < n && AText[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines << AText.mid(start);
    return lines;
}

// A text value of a meta text made safe by Escape; other values stay.
template <class F>
void EscapeText(QVariant& Value, F Escape) {
    if (Value.typeId() == QMetaType::QString) Value = Escape(Value.toString());
}

} // namespace

namespace Fluvon::Export::Ascii {

// Works in one pass over the source, so the ampersand of an inserted entity is not escaped a
// second time.
QString XmlEscape(const QString& S) {
    QString r;
    r.reserve(S.size());
    for (QChar c : S) {
        switch (c.unicode()) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'\'': r += QStringLiteral("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

QString JsonEscape(const QString& S) {
    QString r;
    r.reserve(S.size());
    for (QChar c : S) {
        switch (c.unicode()) {
        case u'"': r += QStringLiteral("\\\""); break;
        case u'\\': r += QStringLiteral("\\\\"); break;
        case u'\b': r += QStringLiteral("\\b"); break;
        case u'\f': r += QStringLiteral("\\f"); break;
        case u'\n': r += QStringLiteral("\\n"); break;
        case u'\r': r += QStringLiteral("\\r"); break;
        case u'\t': r += QStringLiteral("\\t"); break;
        default:
            // Control characters without a short form become four hex digits, padded with zeros:
            // 0x1F gives 001f after the backslash and u. Characters from 0x20 up, non-ASCII ones
            // included, stay as they are.
            if (c.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                r += c;
        }
    }
    return r;
}

} // namespace Fluvon::Export::Ascii

void TAsciiExpFile::SaveToFile(const QString& AFileName) const {
    StrFunc::StringToFile(Text(), AFileName);
}

TAsciiExpTemplate::TAsciiExpTemplate(const QString& AFileName) : TExportTemplate(AFileName) {}

TAsciiExpTemplate::~TAsciiExpTemplate() = default;

TAsciiExpFile* TAsciiExpTemplate::GetExpFiles(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= int32_t(FExpFiles.size())) return nullptr;
    return FExpFiles[size_t(AIndex)].get();
}

// The new file becomes the current one. The template owns it, and the returned pointer holds until
// BeforeProcess or CleanupTemplate clears the list.
TAsciiExpFile* TAsciiExpTemplate::AddExpFile(const QString& S) {
    FExpFiles.push_back(std::make_unique<TAsciiExpFile>(S));
    FCurrentFileIndex = int32_t(FExpFiles.size()) - 1;
    return FExpFiles.back().get();
}

QString TAsciiExpTemplate::ResultAsString(int32_t AIndex) const {
    const TAsciiExpFile* file = GetExpFiles(AIndex);
    return file ? file->Text() : QString();
}

bool TAsciiExpTemplate::IsCalcCountAllowed(TEExpTempCalcCount ACalcCount) const {
    return ACalcCount != etccMultiPage && TExportTemplate::IsCalcCountAllowed(ACalcCount);
}

void TAsciiExpTemplate::ResetCurrentPosition() {
    TExportTemplate::ResetCurrentPosition();
    FScanPos = 1;
}

QString TAsciiExpTemplate::CreateBookmark() {
    return QString::number(FScanPos);
}

// A bookmark that is not a number leaves the position alone; values below 1 are raised to 1, since
// the scan subtracts 1 to index the text.
void TAsciiExpTemplate::GotoBookmark(const QString& ABookmark) {
    bool ok = false;
    const qsizetype pos = ABookmark.toLongLong(&ok);
    if (ok) FScanPos = std::max<qsizetype>(1, pos);
}

void TAsciiExpTemplate::BeforeProcess() {
    TExportTemplate::BeforeProcess();
    FTempFile = SplitLines(StrFunc::FileToString(FileName()));
    // The template text every scan of this run reads.
    FScanText.clear();
    // Every line ends in CR LF here, whatever the file used, and the last line gets one too: "a",
    // LF, "b" becomes "a", CR LF, "b", CR LF.
    for (const QString& line : FTempFile)
        FScanText += line + cCrLf;
    FExpFiles.clear();
    FCurrentFileIndex = -1;
}

void TAsciiExpTemplate::ClearComment() {
    const QString begin = BeginComment();
    if (!begin.isEmpty() && FScanText.mid(FScanPos - 1, begin.size()) == begin) {
        const qsizetype end = EndComment().isEmpty()
                                  ? -1
                                  : FScanText.indexOf(EndComment(), FScanPos - 1 + begin.size());
        // The found index counts from 0, the scan position from 1. With a 3-character end mark at
        // index 6 the scan goes on at 6 + 1 + 3 = 10. A comment that is never closed swallows the
        // rest of the template.
        FScanPos = end < 0 ? FScanText.size() + 1 : end + 1 + EndComment().size();
    } else {
        AddParseMsg(pmkCommentParsing, pmcHint, QString());
    }
}

void TAsciiExpTemplate::DoParseStep() {
    QString output;
    ResetCurrentPosition();
    const qsizetype length = FScanText.size();
    const QString beginMeta = BeginMeta();
    const QString endMeta = EndMeta();
    const QString beginComment = BeginComment();
    // Position (from 1) of the next Needle at or after From, length + 1 when none.
    const auto next = [&](const QString& Needle, qsizetype From) -> qsizetype {
        if (Needle.isEmpty()) return length + 1;
        const qsizetype at = FScanText.indexOf(Needle, From - 1);
        return at < 0 ? length + 1 : at + 1;
    };
    // The next comment, which a template mostly does not hold: searched from
    // a position, it stands for every later position up to it while the text
    // is the same (a loop's End moves the scan back, before that position).
    qsizetype commentFrom = 0, comment = 0;
    const QChar* commentText = nullptr;
    const auto nextComment = [&](qsizetype From) {
        // A comment found at 50 by a search from 1 also answers a call from 20 without a new
        // search; a call from 51 searches again. The buffer address serves to notice that the text
        // was replaced.
        if (commentText != FScanText.constData() || From < commentFrom || From > comment) {
            commentText = FScanText.constData();
            commentFrom = From;
            comment = next(beginComment, From);
        }
        return comment;
    };
    while (FScanPos <= length) {
        // Cancelling ends only the loop: the output gathered so far is still stored and the scan
        // is marked complete.
        if (ProgressCanceled()) break;
        const qsizetype m = next(beginMeta, FScanPos);
        const qsizetype c = nextComment(FScanPos);
        // Erasing holds back only this literal text; meta texts are still parsed, and what Parse
        // returns is added.
        if (!IsErasing()) output += FScanText.mid(FScanPos - 1, std::min(m, c) - FScanPos);
        if (c < m) {
            FScanPos = c;
            ClearComment();
        } else if (m < c) {
            const qsizetype e = next(endMeta, m + beginMeta.size());
            // Set before Parse, which may move the position itself. With one-character marks
            // around "x" at 3 and 5, the position becomes 6 and the meta text is the three
            // characters from 3 to 5. Without an end mark it runs to the end of the text.
            FScanPos = std::min(e + endMeta.size(), length + 1);
            const QString meta = FScanText.mid(m - 1, FScanPos - m);
            // A loop's End may move the scan back to the loop's bookmark.
            QVariant value;
            bool isDateTime = false;
            Parse(meta, true, value, isDateTime);
            output += value.toString();
        } else {
            // With neither mark left both positions are length + 1; the tail has been copied above
            // and the loop ends.
            FScanPos = c;
        }
    }
    // A template that started no file during the scan still needs one to take the output.
    if (FCurrentFileIndex < 0) DoNextFile();
    // The lines written so far hold no line break, so the output only adds
    // lines (a page written into the same file no longer splits all before it).
    CurrentExpFile()->Lines() << SplitLines(output);
    SetScanComplete(true);
}

void TAsciiExpTemplate::DoNextFile() {
    AddExpFile(QFileInfo(FileNameOfCalculation(CurrentCalculationIndex(), true)).completeBaseName());
}

void TAsciiExpTemplate::DoNextPage(int32_t APage) {
    TExportTemplate::DoNextPage(APage);
    if (FCurrentFileIndex < 0) DoNextFile();
    // Three empty lines set a page off from the one before; the first page gets none.
    if (APage >= 2) CurrentExpFile()->Lines() << QString() << QString() << QString();
}

void TAsciiExpTemplate::SaveResult(const QString& AFolderName, bool /*SavePdfOnly*/,
                                   const QString& /*APdfFolderName*/) {
    const TSavingProgress progress;
    // The files stay in memory after saving, so ResultAsString still works until the cleanup.
    for (const std::unique_ptr<TAsciiExpFile>& file : FExpFiles)
        file->SaveToFile(StrFunc::UniqueFileName(file->Name() + u'.' + KindExtension(), AFolderName));
}

void TAsciiExpTemplate::CleanupTemplate() {
    FExpFiles.clear();
    FCurrentFileIndex = -1;
}

void THtmlExpTemplate::Parse(const QString& S, bool WantString, QVariant& Value,
                             bool& IsDateTime) {
    TAsciiExpTemplate::Parse(S, WantString, Value, IsDateTime);
    const TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    const tCharSets charSet =
        languages && languages->GetCharSet() == 0 ? csWindows_1250 : csWindows_1252;
    // Turns every value into a string, numbers included, while XML and JSON leave values that are
    // not strings untouched. Without a language module the character set is Windows 1252.
    Value = StrFunc::HTMLReplaceSpecChars(Value.toString(), false, false, true, charSet);
}

void TXmlExpTemplate::Parse(const QString& S, bool WantString, QVariant& Value,
                            bool& IsDateTime) {
    TAsciiExpTemplate::Parse(S, WantString, Value, IsDateTime);
    EscapeText(Value, Fluvon::Export::Ascii::XmlEscape);
}

void TJsonExpTemplate::Parse(const QString& S, bool WantString, QVariant& Value,
                             bool& IsDateTime) {
    TAsciiExpTemplate::Parse(S, WantString, Value, IsDateTime);
    EscapeText(Value, Fluvon::Export::Ascii::JsonEscape);
}
