// Writes the templates that ship in the program's template folder: for
// every calculation kind an export template of its inputs and results with
// their units as a text, an HTML and a workbook (.xlsx) file, each with its
// settings file, and the standard header and footer designs of printouts
// (the title with the calculation kind and identifier, the date, the page
// "n von m"), which the default print options name.
//
//     FluvonMakeTemplates <template folder>
//
// The files are made the same way on every run (fixed identities and
// dates), so that the build can run it again whenever it changes. Exit code
// 1 when a file cannot be written.
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/text/StrFuncConvert.h"
#include "base/units/CalcTypes.h"
#include "core/export/Fluvon.Export.Workbook.h"
#include "core/print/ULineDesign.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTime>
#include <QUuid>

#include <cstdio>

namespace {

// The identities of the shipped templates are made from their file names.
const QUuid cIdNamespace(QStringLiteral("{6b1f2d4e-93a7-4c0b-9e55-2f1d7a3c8e10}"));

void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(FileName, file.errorString()));
}

// Texts are read by their byte order mark as UTF-8.
void WriteUtf8(const QString& FileName, const QString& Text) {
    WriteBytes(FileName, QByteArray("\xEF\xBB\xBF") + Text.toUtf8());
}

// The settings file beside a template (ini text in UTF-8, lines ended by CR LF).
void WriteSettings(const QString& FileName, TECalcKind Kind, const QString& KindCaption,
                   const QString& Begin, const QString& End, bool Workbook) {
    const QString date = StrFunc::DateTimeToStrUS(
        Rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 1, 1), QTime(12, 0))));
    const QString module = CalcTypes::ShownModuleCaption(Kind);
    QStringList lines{
        QStringLiteral("[Informations]"),
        QStringLiteral("Caption=Eingaben und Ergebnisse (%1)").arg(KindCaption),
        QStringLiteral("Description=Die Eingaben und Ergebnisse einer Berechnung %1 mit ihren "
                       "Einheiten, nach Seiten und Gruppen, wie das Fenster sie zeigt.")
            .arg(module),
        QStringLiteral("ID=") +
            QUuid::createUuidV5(cIdNamespace, QFileInfo(FileName).completeBaseName())
                .toString(QUuid::WithBraces)
                .toUpper(),
        QStringLiteral("Created=") + date,
        QStringLiteral("Modified=") + date,
        QStringLiteral("[Format]"),
        QStringLiteral("BeginMeta=") + Begin,
        QStringLiteral("EndMeta=") + End,
        QStringLiteral("BeginComment=/*"),
        QStringLiteral("EndComment=*/"),
        QStringLiteral("Iterations=Default"),
        QStringLiteral("Conditions=Default"),
        QStringLiteral("[Calculations]"),
        QStringLiteral("Modules=") + CalcTypes::CalcSCMName(Kind),
        // Several calculations of a run give one file each.
        QStringLiteral("Count=MultiFile"),
        QStringLiteral("[Selections]"),
        QStringLiteral("MultiPage=None"),
        QStringLiteral("Tables=None"),
        QStringLiteral("Graphics=None"),
    };
    if (Workbook)
        lines << QStringLiteral("[Other]") << QStringLiteral("WantOfferPdf=0")
              << QStringLiteral("[WorkSheet_1]") << QStringLiteral("ProcessMode=0")
              << QStringLiteral("WantConvertFormulas=0") << QStringLiteral("WantDeleteHidden=0");
    WriteBytes(FileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// Every page with a filled field, every such group of it, every filled
// field with its caption, its value to five significant digits (a text as
// the window shows it) and its unit.
QString TextTemplate(const QString& Module) {
    return QStringLiteral(
               "%1: {Param(Identifier, DisplayText)}\n"
               "Datei: {FileName}\n"
               "{Loop(s, Pages)}\n"
               "{Infos(s, Caption)}\n"
               "{Loop(g, Groups)}  {Infos(g, Caption)}\n"
               "{Loop(p, Parameters)}    {Param(p, Caption, alLeft, 44)} "
               "{Param(p, Value, fq5, 14)} {Param(p, Unit)}\n"
               "{End}{End}{End}"
               "/* The inputs and results of the calculation with their units: the filled "
               "fields of every page and group, as the window shows them. */\n")
        .arg(Module);
}

QString HtmlTemplate(const QString& Module) {
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html>\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>%1: {$Param(Identifier, DisplayText)$}</title>\n"
               "<style>\n"
               "body { font-family: sans-serif; margin: 2em; }\n"
               "table { border-collapse: collapse; margin-bottom: 1em; }\n"
               "td { padding: 0.15em 0.8em; border-bottom: 1px solid #ddd; }\n"
               "td.value { text-align: right; }\n"
               "</style>\n</head>\n<body>\n"
               "<h1>%1: {$Param(Identifier, DisplayText)$}</h1>\n"
               "<p>{$FileName$}</p>\n"
               "{$Loop(s, Pages)$}<h2>{$Infos(s, Caption)$}</h2>\n"
               "{$Loop(g, Groups)$}<h3>{$Infos(g, Caption)$}</h3>\n"
               "<table>\n"
               "{$Loop(p, Parameters)$}<tr><td>{$Param(p, Caption)$}</td>"
               "<td class=\"value\">{$Param(p, Value, fq5)$}</td>"
               "<td>{$Param(p, Unit)$}</td></tr>\n"
               "{$End$}</table>\n"
               "{$End$}{$End$}</body>\n</html>\n")
        .arg(Module);
}

// One sheet: title and file name, then a row per page, group and field;
// values are numbers of the unit beside them.
void WriteWorkbookTemplate(const QString& FileName, const QString& Module) {
    TWorkbook book(QStringLiteral("Berechnung"));
    TWorksheet& sheet = book.Active();
    TCellFormat title;
    title.Font.Bold = true;
    title.Font.Size = 14;
    TCellFormat page;
    page.Font.Bold = true;
    page.Font.Size = 12;
    TCellFormat group;
    group.Font.Bold = true;
    group.Font.Italic = true;
    const int32_t titleFormat = book.AddFormat(title);
    const int32_t pageFormat = book.AddFormat(page);
    const int32_t groupFormat = book.AddFormat(group);
    const auto text = [](const QString& Text) { return TCellValue::OfText(Text); };
    sheet.SetCellValue(1, 1, text(Module + QStringLiteral(": {Param(Identifier, DisplayText)}")),
                       titleFormat);
    sheet.SetCellValue(2, 1, text(QStringLiteral("{FileName}")));
    sheet.SetCellValue(4, 1, text(QStringLiteral("{Loop(s, Pages)}{Infos(s, Caption)}")),
                       pageFormat);
    sheet.SetCellValue(5, 1, text(QStringLiteral("{Loop(g, Groups)}{Infos(g, Caption)}")),
                       groupFormat);
    sheet.SetCellValue(6, 1, text(QStringLiteral("{Loop(p, Parameters)}{Param(p, Caption)}")));
    sheet.SetCellValue(6, 2, text(QStringLiteral("{Param(p, Value, fq5)}")));
    sheet.SetCellValue(6, 3, text(QStringLiteral("{Param(p, Unit)}")));
    for (int32_t row : {7, 8, 9})
        sheet.SetCellValue(row, 1, text(QStringLiteral("{End}")));
    sheet.SetColWidth(1, 48);
    sheet.SetColWidth(2, 16);
    sheet.SetColWidth(3, 12);
    book.SaveToFile(FileName);
}

// A section of a line design: one paragraph of RTF in the given alignment
// ("ql", "qc", "qr"), bold or not, of Size points.
QByteArray Rtf(const char* Alignment, bool Bold, int Size, const QByteArray& Text) {
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Segoe UI;}}\\pard\\") +
           Alignment + "\\f0\\fs" + QByteArray::number(Size * 2) + (Bold ? "\\b " : " ") + Text +
           (Bold ? "\\b0" : "") + "\\par}";
}

void WriteLineDesign(const QString& FileName, const QByteArray& Left, const QByteArray& Right) {
    TLineDesign design;
    design.LeftText.SetBytes(Left);
    design.RightText.SetBytes(Right);
    TMemoryStream stream;
    design.SaveToStream(stream);
    WriteBytes(FileName, stream.Bytes());
}

void MakeTemplates(const QString& Folder) {
    if (!QDir().mkpath(Folder)) throw Exception(QStringLiteral("Cannot make %1").arg(Folder));
    const QDir dir(Folder);
    for (int k = 0; k < cCalcKindCount; ++k) {
        const auto kind = TECalcKind(k);
        // The kinds without a calculation file of their own have no window.
        if (CalcTypes::CalcFileExt(kind).startsWith(u'<')) continue;
        // The title names the kind as its window does.
        const QString module = CalcTypes::ShownModuleCaption(kind);
        const QString base = dir.filePath(CalcTypes::CalcName(kind));
        WriteUtf8(base + QStringLiteral(".txt"), TextTemplate(module));
        WriteSettings(base + QStringLiteral(".txt.fqe_u8"), kind, QStringLiteral("Text"),
                      QStringLiteral("{"), QStringLiteral("}"), false);
        WriteUtf8(base + QStringLiteral(".html"), HtmlTemplate(module));
        WriteSettings(base + QStringLiteral(".html.fqe_u8"), kind, QStringLiteral("HTML"),
                      QStringLiteral("{$"), QStringLiteral("$}"), false);
        WriteWorkbookTemplate(base + QStringLiteral(".xlsx"), module);
        WriteSettings(base + QStringLiteral(".xlsx.fqe_u8"), kind, QStringLiteral("Excel"),
                      QStringLiteral("{"), QStringLiteral("}"), true);
    }
    // The design "Standard" that the default print options name for both.
    WriteLineDesign(dir.filePath(QStringLiteral("Standard.lhd")),
                    Rtf("ql", true, 10, "&[CalculationName]: &[Identifier]"),
                    Rtf("qr", false, 8, "&[Date]"));
    WriteLineDesign(dir.filePath(QStringLiteral("Standard.lft")),
                    Rtf("ql", false, 8, "&[OnlyFileName]"),
                    Rtf("qr", false, 8, "Seite &[PageNumber] von &[PageCount]"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: FluvonMakeTemplates <template folder>\n", stderr);
        return 1;
    }
    try {
        MakeTemplates(arguments[1]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
