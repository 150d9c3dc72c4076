// Reading workbooks: .xlsx/.xlsm through QuaZip and QXmlStreamReader, .xls
// through the helper program FluvonReadXls over libfreexl (sheet names and
// values).
#include "core/export/Fluvon.Export.Workbook.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace Fluvon::Export::Workbook;

namespace {

// A word's position is the number ReadStyles stores in the cell format's Pattern, so the order is
// data: "none" is 0, "solid" is 1, "gray125" is 17. Moving an entry changes the meaning of the
// stored numbers.
const char16_t* const cPatterns[] = {
    u"none",           u"solid",           u"mediumGray",    u"darkGray",  u"lightGray",
    u"darkHorizontal", u"darkVertical",    u"darkDown",      u"darkUp",    u"darkGrid",
    u"darkTrellis",    u"lightHorizontal", u"lightVertical", u"lightDown", u"lightUp",
    u"lightGrid",      u"lightTrellis",    u"gray125",       u"gray0625"};
// Line styles, again numbered by position: "thin" becomes 1, "double" 6 and "slantDashDot" 13 in
// TWbBorder::Style.
const char16_t* const cBorders[] = {u"none",
                                    u"thin",
                                    u"medium",
                                    u"dashed",
                                    u"dotted",
                                    u"thick",
                                    u"double",
                                    u"hair",
                                    u"mediumDashed",
                                    u"dashDot",
                                    u"mediumDashDot",
                                    u"dashDotDot",
                                    u"mediumDashDotDot",
                                    u"slantDashDot"};
// The first word of each alignment list is also what a cell gets when the attribute is absent,
// because IndexOf answers 0 for an empty word: "general" here, "bottom" below.
const char16_t* const cHAligns[] = {u"general", u"left",    u"center",           u"right",
                                    u"fill",    u"justify", u"centerContinuous", u"distributed"};
const char16_t* const cVAligns[] = {u"bottom", u"top", u"center", u"justify", u"distributed"};

// Linear search for a keyword in one of the tables above. An unknown or empty word yields 0, the
// same as the table's first entry, so callers cannot tell the two apart; each table therefore
// starts with its neutral word. The result is a uint8_t, which limits a table to 256 words.
template <size_t N> uint8_t IndexOf(const char16_t* const (&Words)[N], QStringView Word) {
    for (size_t i = 0; i < N; ++i)
        if (Word == QStringView(Words[i])) return uint8_t(i);
    return 0;
}

// Reads one part of the archive completely into memory. A missing part throws when Required is set
// and otherwise gives an empty array, which callers test with isEmpty(). A part that exists but
// cannot be opened or unpacked throws in both cases. The archive has one current file at a time,
// so the parts are read one after another.
QByteArray ZipEntry(QuaZip& Zip, const QString& Name, bool Required) {
    // Part names are compared without regard to case, since a program may write them in another
    // case than the one asked for here.
    if (!Zip.setCurrentFile(Name, QuaZip::csInsensitive)) {
        if (Required)
            throw EExcelFile(QStringLiteral("Die Arbeitsmappe enthaelt kein %1.").arg(Name));
        return {};
    }
    QuaZipFile file(&Zip);
    if (!file.open(QIODevice::ReadOnly))
        throw EExcelFile(QStringLiteral("%1 kann nicht gelesen werden.").arg(Name));
    const QByteArray bytes = file.readAll();
    // The checksum of the entry is only compared when the file is closed, so the error has to be
    // queried after close(); asked earlier, it would miss damaged data that still unpacks.
    file.close();
    if (file.getZipError() != UNZ_OK)
        throw EExcelFile(QStringLiteral("%1 ist beschaedigt.").arg(Name));
    return bytes;
}

// Called after a read loop has ended. QXmlStreamReader::atEnd() also becomes true on an error, so
// a loop over a broken part stops quietly, and only this check tells a complete part from one cut
// off in the middle. Part serves only for the message.
void CheckXml(const QXmlStreamReader& Xml, const QString& Part) {
    if (Xml.hasError())
        throw EExcelFile(QStringLiteral("%1 ist beschaedigt: %2").arg(Part, Xml.errorString()));
}

// Value of an attribute of the current start element. A missing attribute and an empty one both
// give an empty view, so callers use isEmpty() to mean "not given". The view belongs to the
// current element: whoever reads on before using the value copies it with toString() first.
QStringView Attr(const QXmlStreamReader& Xml, const char* Name) {
    return Xml.attributes().value(QLatin1String(Name));
}

// An on/off element such as <b/> or <b val="0"/>.
bool Flag(const QXmlStreamReader& Xml) {
    // The bare element means "on", so an absent val counts as true; any word other than "1" and
    // "true" switches it off.
    const QStringView v = Attr(Xml, "val");
    return v.isEmpty() || v == u"1" || v == u"true";
}

// Differs from Flag in that the caller says what a missing attribute means, for example true for
// "locked" and false for "hidden". A value that is present but unknown counts as false, whatever
// the default is.
bool BoolAttr(const QXmlStreamReader& Xml, const char* Name, bool Default) {
    const QStringView v = Attr(Xml, Name);
    if (v.isEmpty()) return Default;
    return v == u"1" || v == u"true";
}

// The default palette of indexed colours.
const uint32_t cIndexed[64] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// The theme colours of the workbook being read, in the order colour
// references number them (light 1, dark 1, light 2, dark 2, accents 1 to 6,
// hyperlink, followed hyperlink). Set while ReadXlsx runs.
thread_local const std::vector<uint32_t>* tThemeColors = nullptr;

// Changes only the lightness in the HSL model and keeps hue and saturation. A negative tint scales
// the lightness towards black, a positive one moves it towards white: with lightness 0.4, a tint
// of -0.5 gives 0.4 * 0.5 = 0.2, and a tint of 0.5 gives 0.4 * 0.5 + 0.5 = 0.7.
uint32_t ApplyTint(uint32_t AColor, double ATint) {
    // Returns early so that an untinted colour keeps its exact bits and is not rounded on the way
    // through floating-point HSL and back.
    if (ATint == 0) return AColor;
    QColor color(int((AColor >> 16) & 0xFF), int((AColor >> 8) & 0xFF), int(AColor & 0xFF));
    float h = 0, sat = 0, l = 0, a = 0;
    color.getHslF(&h, &sat, &l, &a);
    l = ATint < 0 ? float(l * (1 + ATint)) : float(l * (1 - ATint) + ATint);
    // Clamped because fromHslF rejects components outside its range, and a tint beyond -1 to 1 or
    // a rounding error could push the lightness there.
    color = QColor::fromHslF(h, sat, std::clamp(l, 0.0f, 1.0f), a);
    return (uint32_t(color.red()) << 16) | (uint32_t(color.green()) << 8) | uint32_t(color.blue());
}

// A colour given as RGB, by the palette index or by the theme; the
// automatic colour (and an unknown one) is cNoColor. AFont: the theme's
// "dark 1" of a font is its automatic colour.
uint32_t Color(const QXmlStreamReader& Xml, bool AFont = false) {
    // A missing tint converts to 0, which ApplyTint passes through unchanged, so the branches
    // below need no case of their own for it.
    const double tint = Attr(Xml, "tint").toDouble();
    const QStringView rgb = Attr(Xml, "rgb");
    // The value may carry two leading alpha digits; only the last six are used, so "FF1F4E79" and
    // "1F4E79" both give 0x1F4E79.
    if (rgb.size() >= 6) {
        bool ok = false;
        const uint32_t value = rgb.right(6).toUInt(&ok, 16);
        return ok ? ApplyTint(value, tint) : cNoColor;
    }
    if (!Attr(Xml, "indexed").isEmpty()) {
        const uint32_t index = Attr(Xml, "indexed").toUInt();
        // The palette has 64 entries. Indices from 64 on have no fixed colour here and become the
        // automatic one.
        return index < 64 ? ApplyTint(cIndexed[index], tint) : cNoColor;
    }
    if (!Attr(Xml, "theme").isEmpty()) {
        const uint32_t index = Attr(Xml, "theme").toUInt();
        // Only the untinted theme entry 1 is treated as automatic. With a tint the font has a
        // colour of its own and is resolved below like any other.
        if (AFont && index == 1 && tint == 0) return cNoColor;
        // Without a theme list, or with an index beyond it, control falls through to cNoColor at
        // the end.
        if (tThemeColors && index < tThemeColors->size())
            return ApplyTint((*tThemeColors)[index], tint);
    }
    return cNoColor;
}

// The colour scheme of a theme part in the order colour references use.
std::vector<uint32_t> ReadThemeColors(const QByteArray& Bytes) {
    static const char16_t* const cOrder[] = {u"lt1",     u"dk1",     u"lt2",     u"dk2",
                                             u"accent1", u"accent2", u"accent3", u"accent4",
                                             u"accent5", u"accent6", u"hlink",   u"folHlink"};
    // All twelve slots exist from the start, so a theme that is missing or defines only some
    // colours still gives a list that can be indexed from 0 to 11; slots not defined stay
    // cNoColor.
    std::vector<uint32_t> colors(12, cNoColor);
    QXmlStreamReader xml(Bytes);
    // Slot whose colour element is expected next. It stays -1 until the first known slot element,
    // so colour elements before that are ignored.
    int current = -1;
    while (!Bytes.isEmpty() && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Reading has to stop with the scheme: later sections of a theme contain colour elements
        // too, and these would be credited to the slot visited last.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"clrScheme") break;
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView n = xml.name();
        bool found = false;
        for (int i = 0; i < 12; ++i)
            if (n == QStringView(cOrder[i])) {
                current = i;
                found = true;
            }
        // A slot element such as accent1 only selects the slot; the colour itself comes in an
        // element nested inside it.
        if (found || current < 0) continue;
        QStringView value;
        if (n == u"srgbClr") value = Attr(xml, "val");
        // A system colour names a role in val, while lastClr holds the RGB value it last had. The
        // latter is taken because it needs no desktop to look it up.
        if (n == u"sysClr") value = Attr(xml, "lastClr");
        bool ok = false;
        const uint32_t rgb = value.toUInt(&ok, 16);
        // The first usable value of a slot wins. Elements without a value leave the view empty,
        // the conversion fails and the slot is not touched.
        if (ok && colors[size_t(current)] == cNoColor) colors[size_t(current)] = rgb;
    }
    return colors;
}

// The children of a <font> or <rPr> element.
TWbFont ReadFont(QXmlStreamReader& Xml, TWbFont Font = TWbFont()) {
    // The reader must stand on the start tag of the parent. readNextStartElement() returns false
    // at the parent's end tag, so on return the reader stands there and the caller can go on with
    // the next sibling.
    while (Xml.readNextStartElement()) {
        const QStringView n = Xml.name();
        if (n == u"b")
            Font.Bold = Flag(Xml);
        else if (n == u"i")
            Font.Italic = Flag(Xml);
        else if (n == u"strike")
            Font.Strike = Flag(Xml);
        else if (n == u"u") {
            const QStringView v = Attr(Xml, "val");
            // The element without val means a single underline. The stored codes are 1 and 2 for
            // single and double, 33 and 34 for their accounting forms, and 0 for "none" or an
            // unknown word.
            Font.Underline = v.isEmpty() || v == u"single" ? 1
                             : v == u"double"              ? 2
                             : v == u"singleAccounting"    ? 33
                             : v == u"doubleAccounting"    ? 34
                                                           : 0;
        } else if (n == u"sz")
            Font.Size = Attr(Xml, "val").toDouble();
        else if (n == u"name" || n == u"rFont")
            Font.Name = Attr(Xml, "val").toString();
        else if (n == u"color")
            Font.Color = Color(Xml, true);
        else if (n == u"vertAlign") {
            const QStringView v = Attr(Xml, "val");
            Font.Script = v == u"superscript" ? 1 : v == u"subscript" ? 2 : 0;
        }
        // The branches above look only at attributes, so the reader still stands on the child's
        // start tag. Without this step the next readNextStartElement() would meet the child's end
        // tag, return false and end the loop after the first property.
        Xml.skipCurrentElement();
    }
    return Font;
}

// The text of an <si> or <is> element with its runs.
TCellValue ReadStringItem(QXmlStreamReader& Xml) {
    TCellValue value;
    // Set before anything is read, so an item without any <t> still is a text, namely an empty
    // one.
    value.Kind = TCellValue::ckText;
    while (Xml.readNextStartElement()) {
        if (Xml.name() == u"t") {
            value.Text += Xml.readElementText();
        } else if (Xml.name() == u"r") {
            TRichRun run;
            // A run stores only where it starts in the joined text, counted in UTF-16 units; it
            // extends to the start of the next run. For the runs "Net " and "weight" the starts
            // are 0 and 4 and the text is "Net weight".
            run.Start = int32_t(value.Text.size());
            while (Xml.readNextStartElement()) {
                if (Xml.name() == u"rPr") {
                    run.HasFont = true;
                    run.Font = ReadFont(Xml);
                } else if (Xml.name() == u"t") {
                    value.Text += Xml.readElementText();
                } else {
                    Xml.skipCurrentElement();
                }
            }
            // A run without <rPr> is kept with HasFont false, because it marks where the font of
            // the run before it ends.
            value.Runs.push_back(run);
        } else {
            // Skipping unknown children also keeps phonetic hints (<rPh>) out of the text; these
            // contain <t> elements of their own.
            Xml.skipCurrentElement();
        }
    }
    // Runs without any font say nothing beyond the plain text.
    if (std::none_of(value.Runs.begin(), value.Runs.end(),
                     [](const TRichRun& r) { return r.HasFont; }))
        value.Runs.clear();
    return value;
}

// Moves the relative references of a shared formula by the distance of the
// cell from the formula's own cell.
QString ShiftFormula(const QString& Formula, int32_t DRow, int32_t DCol) {
    if (DRow == 0 && DCol == 0) return Formula;
    // The formula is scanned once from left to right and copied to out, with only cell references
    // rewritten. Moved by 2 rows and 1 column, "A1+$B2*C$3" becomes "B3+$B4*D$3": a part behind a
    // $ stays as it is.
    QString out;
    qsizetype i = 0;
    const qsizetype n = Formula.size();
    bool quoted = false;
    while (i < n) {
        const QChar c = Formula[i];
        // Text in double quotes is copied untouched, so "A1" as a literal is no reference. A
        // doubled quote inside a literal flips the flag twice and leaves the state as it was.
        if (c == u'"') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        // A reference can only begin where no name or number is already running. In 1E5 the E
        // follows a digit, so it is copied as part of the number and not taken for column E.
        const bool startsName = !quoted && (c == u'$' || c.isLetter()) &&
                                (i == 0 || !(Formula[i - 1].isLetterOrNumber() ||
                                             Formula[i - 1] == u'_' || Formula[i - 1] == u'.'));
        if (!startsName) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        const bool colAbs = Formula[j] == u'$';
        if (colAbs) ++j;
        const qsizetype letters = j;
        while (j < n && Formula[j].isLetter() && Formula[j].unicode() < 128)
            ++j;
        const qsizetype lettersEnd = j;
        const bool rowAbs = j < n && Formula[j] == u'$';
        if (rowAbs) ++j;
        const qsizetype digits = j;
        while (j < n && Formula[j].isDigit())
            ++j;
        // One to three letters followed by digits are a reference only if the word ends there.
        // LOG10( is ruled out by the parenthesis, and Q1! by the exclamation mark because it names
        // a sheet.
        const bool isRef = lettersEnd > letters && lettersEnd - letters <= 3 && j > digits &&
                           (j >= n || !(Formula[j].isLetterOrNumber() || Formula[j] == u'(' ||
                                        Formula[j] == u'_' || Formula[j] == u'!'));
        if (!isRef) {
            // A name or function: copied whole.
            qsizetype k = i;
            if (Formula[k] == u'$') ++k;
            while (k < n &&
                   (Formula[k].isLetterOrNumber() || Formula[k] == u'_' || Formula[k] == u'.'))
                ++k;
            // Taking the whole name at once keeps its inner characters from being examined again
            // as the start of a reference. At least one character is consumed, so the loop makes
            // progress in every round.
            out += Formula.mid(i, std::max<qsizetype>(k - i, 1));
            i = std::max(k, i + 1);
            continue;
        }
        int32_t col = 0;
        // Column letters form a number in base 26 with A as 1 and no zero: AB is 1 * 26 + 2 = 28.
        // Moved one column to the right it becomes 29, which is AC.
        for (qsizetype k = letters; k < lettersEnd; ++k)
            col = col * 26 + (Formula[k].toUpper().unicode() - u'A' + 1);
        int32_t row = Formula.mid(digits, j - digits).toInt();
        if (!colAbs) col += DCol;
        if (!rowAbs) row += DRow;
        out += (colAbs ? QStringLiteral("$") : QString()) + ColumnName(std::max(col, 1)) +
               (rowAbs ? QStringLiteral("$") : QString()) + QString::number(std::max(row, 1));
        i = j;
    }
    return out;
}

} // namespace

// Both readers are static and keep no state of their own. For .xlsx, ReadXlsx drives the private
// functions: ReadStyles has to run before ReadSheet, since the sheets refer to formats by their
// number in the style list and XfMap translates these numbers into the workbook's.
class TWorkbookReader {
public:
    static void ReadXlsx(TWorkbook& Book, const QString& FileName);
    static void ReadXls(TWorkbook& Book, const QString& FileName);

private:
    static void ReadStyles(TWorkbook& Book, const QByteArray& Bytes);
    static void ReadSheet(TWorksheet& Sheet, const QByteArray& Bytes, const QString& Part,
                          const std::vector<TCellValue>& Shared, const std::vector<int32_t>& XfMap);
};

// Collects fonts, fills and borders in lists and joins them into one TCellFormat per <xf> in
// cellXfs. The lists must be filled before cellXfs is reached, which the element order of the
// styles part ensures. Leaves the finished number table in Book.FXfMap for ReadSheet.
void TWorkbookReader::ReadStyles(TWorkbook& Book, const QByteArray& Bytes) {
    QXmlStreamReader xml(Bytes);
    QHash<int, QString> numFmts;
    std::vector<TWbFont> fonts;
    struct TFill {
        uint8_t Pattern = 0;
        uint32_t Fg = cNoColor, Bg = cNoColor;
    };
    std::vector<TFill> fills;
    struct TBorders {
        TWbBorder Left, Right, Top, Bottom;
    };
    std::vector<TBorders> borders;
    std::vector<int32_t> xfMap;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView n = xml.name();
        if (n == u"numFmt") {
            numFmts.insert(Attr(xml, "numFmtId").toInt(), Attr(xml, "formatCode").toString());
        } else if (n == u"fonts") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"font")
                    fonts.push_back(ReadFont(xml));
                else
                    xml.skipCurrentElement();
            }
        } else if (n == u"fills") {
            while (xml.readNextStartElement()) {
                TFill fill;
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"patternFill") {
                        fill.Pattern = IndexOf(cPatterns, Attr(xml, "patternType"));
                        while (xml.readNextStartElement()) {
                            if (xml.name() == u"fgColor") fill.Fg = Color(xml);
                            if (xml.name() == u"bgColor") fill.Bg = Color(xml);
                            xml.skipCurrentElement();
                        }
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                // Added even when the fill has no pattern, for instance a gradient: fillId is a
                // position in this list, and leaving one out would shift all fills after it.
                fills.push_back(fill);
            }
        } else if (n == u"borders") {
            while (xml.readNextStartElement()) {
                TBorders b;
                while (xml.readNextStartElement()) {
                    const QStringView side = xml.name();
                    // Older and newer names of a side lead to the same field: "start" counts as
                    // left and "end" as right. Other children, such as the diagonal, give nullptr,
                    // but their content still has to be read past below.
                    TWbBorder* target = side == u"left" || side == u"start"  ? &b.Left
                                        : side == u"right" || side == u"end" ? &b.Right
                                        : side == u"top"                     ? &b.Top
                                        : side == u"bottom"                  ? &b.Bottom
                                                                             : nullptr;
                    if (target) target->Style = IndexOf(cBorders, Attr(xml, "style"));
                    while (xml.readNextStartElement()) {
                        if (target && xml.name() == u"color") target->Color = Color(xml);
                        xml.skipCurrentElement();
                    }
                }
                borders.push_back(b);
            }
        } else if (n == u"cellXfs") {
            while (xml.readNextStartElement()) {
                if (xml.name() != u"xf") {
                    xml.skipCurrentElement();
                    continue;
                }
                TCellFormat f;
                const int numFmt = Attr(xml, "numFmtId").toInt();
                const size_t font = Attr(xml, "fontId").toUInt();
                const size_t fill = Attr(xml, "fillId").toUInt();
                const size_t border = Attr(xml, "borderId").toUInt();
                f.NumFormatId = uint16_t(numFmt);
                // Ids below 164 are built-in formats known by their number alone; from 164 on the
                // meaning is in the format code collected from <numFmt>. An id without an entry
                // gives an empty code.
                if (numFmt >= 164) f.NumFormat = numFmts.value(numFmt);
                // The ids are checked against the lists because they come from the file; one out
                // of range leaves the default of TCellFormat in place.
                if (font < fonts.size()) f.Font = fonts[font];
                if (fill < fills.size()) {
                    f.Pattern = fills[fill].Pattern;
                    f.FgColor = fills[fill].Fg;
                    f.BgColor = fills[fill].Bg;
                }
                if (border < borders.size()) {
                    f.Left = borders[border].Left;
                    f.Right = borders[border].Right;
                    f.Top = borders[border].Top;
                    f.Bottom = borders[border].Bottom;
                }
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"alignment") {
                        f.HAlign = IndexOf(cHAligns, Attr(xml, "horizontal"));
                        f.VAlign = IndexOf(cVAligns, Attr(xml, "vertical"));
                        f.Wrap = BoolAttr(xml, "wrapText", false);
                        f.Shrink = BoolAttr(xml, "shrinkToFit", false);
                        f.Rotation = int16_t(Attr(xml, "textRotation").toInt());
                        f.Indent = uint8_t(Attr(xml, "indent").toUInt());
                    } else if (xml.name() == u"protection") {
                        // A cell counts as locked unless the file says otherwise, hence true as
                        // the default when the attribute is missing.
                        f.Locked = BoolAttr(xml, "locked", true);
                        f.Hidden = BoolAttr(xml, "hidden", false);
                    }
                    xml.skipCurrentElement();
                }
                // Exactly one entry is added per <xf>, so the position in xfMap equals the style
                // number that cells, rows and columns carry in the sheet parts.
                xfMap.push_back(Book.AddFormat(f));
            }
        }
    }
    CheckXml(xml, QStringLiteral("xl/styles.xml"));
    // Format 0 of the workbook is the file's first cell format.
    if (!xfMap.empty() && xfMap[0] != 0) {
        const TCellFormat first = Book.FFormats[size_t(xfMap[0])];
        Book.FFormats[0] = first;
        for (int32_t& m : xfMap)
            if (Book.FFormats[size_t(m)] == first) m = 0;
    }
    Book.FXfMap = std::move(xfMap);
}

// Walks the sheet part as a flat stream of start tags: rows, cells, merged ranges and page
// settings are each handled when their tag comes by. Only a cell is read with its children in one
// go. Shared supplies the texts that cells refer to by number.
void TWorkbookReader::ReadSheet(TWorksheet& Sheet, const QByteArray& Bytes, const QString& Part,
                                const std::vector<TCellValue>& Shared,
                                const std::vector<int32_t>& XfMap) {
    // Translates a style number of the file into a format of the workbook. A missing attribute
    // converts to 0, the first style; a number beyond the table, or a file without styles, gives
    // format 0.
    const auto format = [&](QStringView S) {
        const size_t index = S.toUInt();
        return index < XfMap.size() ? XfMap[index] : 0;
    };
    // The formula text as written in the cell that defines the group, together with that cell's
    // position, from which the distance to the other cells is measured.
    struct TSharedFormula {
        QString Text;
        int32_t Row = 0, Col = 0;
    };
    QHash<QString, TSharedFormula> sharedFormulas;
    QXmlStreamReader xml(Bytes);
    int32_t currentRow = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView n = xml.name();
        if (n == u"sheetFormatPr") {
            const QStringView h = Attr(xml, "defaultRowHeight");
            if (!h.isEmpty()) Sheet.DefaultRowHeight = h.toDouble();
        } else if (n == u"col") {
            const int32_t first = Attr(xml, "min").toInt();
            const int32_t last = std::min(Attr(xml, "max").toInt(), TWorkbook::cMaxCol);
            TWbColumn column;
            // A width counts unless customWidth expressly denies it, while a row height further
            // down counts only when customHeight is set: heights without that mark are computed
            // ones and are left to the default.
            if (!Attr(xml, "width").isEmpty() && BoolAttr(xml, "customWidth", true))
                column.Width = StoredToColumnWidth(Attr(xml, "width").toDouble());
            column.Hidden = BoolAttr(xml, "hidden", false);
            if (!Attr(xml, "style").isEmpty()) column.Format = format(Attr(xml, "style"));
            // A range to the last column only sets the default of all others.
            if (first >= 1 && last - first < 1024)
                for (int32_t c = first; c <= last; ++c)
                    Sheet.Columns[c] = column;
        } else if (n == u"row") {
            // A row without a number follows the one before it: after row 5 comes row 6.
            // currentRow starts at 0, so a first row without a number is row 1.
            currentRow = Attr(xml, "r").isEmpty() ? currentRow + 1 : Attr(xml, "r").toInt();
            if (currentRow < 1 || currentRow > TWorkbook::cMaxRow) {
                // Skips the row with all its cells; otherwise the outer loop would go on to meet
                // them as cells of the sheet.
                xml.skipCurrentElement();
                continue;
            }
            TWbRow& row = Sheet.Rows[currentRow];
            if (!Attr(xml, "ht").isEmpty() && BoolAttr(xml, "customHeight", false))
                row.Height = Attr(xml, "ht").toDouble();
            row.Hidden = BoolAttr(xml, "hidden", false);
            if (BoolAttr(xml, "customFormat", false)) row.Format = format(Attr(xml, "s"));
        } else if (n == u"c") {
            int32_t row = 0, column = 0;
            if (!CellRef(Attr(xml, "r").toString(), row, column)) {
                xml.skipCurrentElement();
                continue;
            }
            // Copied into a QString because the children are read before the type is needed, and
            // by then the attributes of <c> are gone.
            const QString type = Attr(xml, "t").toString();
            TWbCell cell;
            cell.Format = format(Attr(xml, "s"));
            TCellValue& value = cell.Value;
            // The content of <v> is only interpreted after all children are read. A cell with a
            // formula but no <v> thus keeps its formula and the default kind of value.
            QString raw;
            bool hasValue = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    raw = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == u"f") {
                    value.Formula = true;
                    const QString kind = Attr(xml, "t").toString();
                    const QString si = Attr(xml, "si").toString();
                    value.FormulaText = xml.readElementText();
                    if (kind == u"shared") {
                        // The defining cell carries the text; the others have only the group
                        // number si and get a shifted copy. With "A2*B2" defined in C2, cell C5 is
                        // 3 rows and 0 columns away and gets "A5*B5". This relies on the defining
                        // cell coming earlier in the part.
                        if (!value.FormulaText.isEmpty())
                            sharedFormulas.insert(si, {value.FormulaText, row, column});
                        else if (const auto it = sharedFormulas.constFind(si);
                                 it != sharedFormulas.cend())
                            value.FormulaText =
                                ShiftFormula(it->Text, row - it->Row, column - it->Col);
                    }
                } else if (xml.name() == u"is") {
                    const TCellValue text = ReadStringItem(xml);
                    value.Kind = TCellValue::ckText;
                    value.Text = text.Text;
                    value.Runs = text.Runs;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (hasValue) {
                if (type == u"s") {
                    // With type "s" the value is a position in the shared string list, counted
                    // from 0. Only text and runs are copied from there, so a formula already read
                    // into value is kept. A position outside the list gives an empty text.
                    const qsizetype index = raw.toLongLong();
                    if (index >= 0 && index < qsizetype(Shared.size())) {
                        value.Kind = TCellValue::ckText;
                        value.Text = Shared[size_t(index)].Text;
                        value.Runs = Shared[size_t(index)].Runs;
                    } else {
                        value.Kind = TCellValue::ckText;
                    }
                } else if (type == u"str" || type == u"inlineStr") {
                    value.Kind = TCellValue::ckText;
                    value.Text = raw;
                } else if (type == u"b") {
                    value.Kind = TCellValue::ckBoolean;
                    value.Number = raw.trimmed() == u"1" ? 1 : 0;
                } else if (type == u"e") {
                    value.Kind = TCellValue::ckError;
                    value.Text = raw;
                } else {
                    bool ok = false;
                    value.Number = raw.toDouble(&ok);
                    value.Kind = ok ? TCellValue::ckNumber : TCellValue::ckError;
                    if (!ok) value.Text = raw;
                }
            }
            // The cell is filed under its own reference, not under currentRow, so its address
            // decides. If a reference occurs twice, the later cell replaces the earlier one.
            Sheet.Rows[row].Cells[column] = std::move(cell);
        } else if (n == u"mergeCell") {
            const QStringList ends = Attr(xml, "ref").toString().split(u':');
            TCellRange range;
            // Only a reference of two corners is a range: "A1:C2" gives top 1, left 1, bottom 2,
            // right 3. Anything unreadable or not valid is left out without failing the whole
            // sheet.
            if (ends.size() == 2 && CellRef(ends[0], range.Top, range.Left) &&
                CellRef(ends[1], range.Bottom, range.Right) && range.IsValid())
                Sheet.Merged.push_back(range);
        } else if (n == u"pageMargins") {
            TPageSetup& p = Sheet.PageSetup;
            p.HasMargins = true;
            p.Left = Attr(xml, "left").toDouble();
            p.Right = Attr(xml, "right").toDouble();
            p.Top = Attr(xml, "top").toDouble();
            p.Bottom = Attr(xml, "bottom").toDouble();
            p.Header = Attr(xml, "header").toDouble();
            p.Footer = Attr(xml, "footer").toDouble();
        } else if (n == u"pageSetup") {
            Sheet.PageSetup.PaperSize = Attr(xml, "paperSize").toInt();
            Sheet.PageSetup.Landscape = Attr(xml, "orientation") == u"landscape";
        }
    }
    CheckXml(xml, Part);
}

// Reads the parts in the order they depend on each other: workbook for the sheet list,
// relationships for the part names, theme for the colours, then shared strings and styles, and the
// sheets last. An error at any point throws and leaves Book partly filled, so the caller has to
// discard it.
void TWorkbookReader::ReadXlsx(TWorkbook& Book, const QString& FileName) {
    QuaZip zip(FileName);
    if (!zip.open(QuaZip::mdUnzip))
        throw EExcelFile(QStringLiteral("Die Datei ist keine lesbare Excel-Arbeitsmappe."));

    struct TSheet {
        QString Name, Id;
        bool Hidden = false;
    };
    std::vector<TSheet> sheets;
    int active = 0;
    struct TName {
        QString Name, Formula;
        // Position of the sheet the name belongs to, counted from 0; -1 marks a name of the whole
        // workbook.
        int Local = -1;
        bool Hidden = false;
    };
    std::vector<TName> names;
    {
        QXmlStreamReader xml(ZipEntry(zip, QStringLiteral("xl/workbook.xml"), true));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"workbookView") {
                active = Attr(xml, "activeTab").toInt();
            } else if (xml.name() == u"sheet") {
                QString id;
                // The relationship id carries a namespace prefix, which a file may choose freely,
                // so it is searched by its local name. The plain attribute sheetId has a different
                // local name and is not caught.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id") id = a.value().toString();
                sheets.push_back(
                    {Attr(xml, "name").toString(), id,
                     Attr(xml, "state") == u"hidden" || Attr(xml, "state") == u"veryHidden"});
            } else if (xml.name() == u"definedName") {
                TName name;
                name.Name = Attr(xml, "name").toString();
                name.Local =
                    Attr(xml, "localSheetId").isEmpty() ? -1 : Attr(xml, "localSheetId").toInt();
                name.Hidden = BoolAttr(xml, "hidden", false);
                name.Formula = xml.readElementText();
                names.push_back(name);
            }
        }
        CheckXml(xml, QStringLiteral("xl/workbook.xml"));
    }
    if (sheets.empty()) throw EExcelFile(QStringLiteral("Die Arbeitsmappe enthaelt kein Blatt."));
    // A tab number that fits no sheet falls back to the first one, so the active sheet is a valid
    // position from here on.
    if (active < 0 || active >= int(sheets.size())) active = 0;

    // Relationship id to part name. If the relationships part is missing the map stays empty, and
    // the sheet loop below looks for the parts by their number instead.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(ZipEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), false));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
                targets.insert(Attr(xml, "Id").toString(), Attr(xml, "Target").toString());
        }
    }

    // Colours of the theme for the styles and the runs of shared strings.
    const std::vector<uint32_t> theme =
        ReadThemeColors(ZipEntry(zip, QStringLiteral("xl/theme/theme1.xml"), false));
    // Has to be set before the shared strings and the styles are read, because Color looks up
    // theme references at that moment and keeps only the resulting RGB value.
    tThemeColors = &theme;
    // Resets the pointer on every way out, exceptions included. It is declared after theme and so
    // runs before theme is destroyed; the pointer never refers to a dead list.
    auto noTheme = qScopeGuard([] { tThemeColors = nullptr; });
    std::vector<TCellValue> shared;
    {
        const QByteArray bytes = ZipEntry(zip, QStringLiteral("xl/sharedStrings.xml"), false);
        QXmlStreamReader xml(bytes);
        while (!bytes.isEmpty() && !xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                shared.push_back(ReadStringItem(xml));
        }
        if (!bytes.isEmpty()) CheckXml(xml, QStringLiteral("xl/sharedStrings.xml"));
    }
    const QByteArray styles = ZipEntry(zip, QStringLiteral("xl/styles.xml"), false);
    if (!styles.isEmpty()) ReadStyles(Book, styles);

    // Removes whatever sheets the new workbook started with, so that it holds just those of the
    // file, in the file's order.
    Book.FSheets.clear();
    for (size_t i = 0; i < sheets.size(); ++i) {
        QString target =
            targets.value(sheets[i].Id, QStringLiteral("worksheets/sheet%1.xml").arg(i + 1));
        // A target with a leading slash starts at the root of the archive, any other is relative
        // to xl/. "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" therefore both become
        // "xl/worksheets/sheet1.xml".
        target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        auto sheet = std::make_unique<TWorksheet>();
        sheet->Name = sheets[i].Name;
        sheet->SheetHidden = sheets[i].Hidden;
        ReadSheet(*sheet, ZipEntry(zip, target, true), target, shared, Book.FXfMap);
        Book.FSheets.push_back(std::move(sheet));
    }
    // The file counts tabs from 0, the workbook from 1.
    Book.FActiveSheet = active + 1;
    for (const TName& n : names) {
        // A name tied to a sheet that does not exist is dropped. For the others, adding 1 turns -1
        // into 0 for the whole workbook and position 0 into sheet number 1.
        if (n.Local >= int(sheets.size())) continue;
        Book.FNames.push_back({n.Name, n.Local + 1, n.Formula, n.Hidden});
    }
    // The table is only meaningful for the style numbers of this file and is not needed once the
    // sheets are read.
    Book.FXfMap.clear();
}

namespace {

// How long the helper may read one workbook before it counts as unreadable.
constexpr int cXlsReadMs = 60000;

// The values the helper program wrote, read with every length checked: a
// helper that ended half-way leaves a short or broken output.
class TXlsOutput {
public:
    // Keeps a reference, not a copy: the byte array has to outlive this object. The read functions
    // move fAt forward only after a successful check and return false when the data runs out.
    explicit TXlsOutput(const QByteArray& Bytes) : fBytes(Bytes) {}
    // Must be called first, since it also places fAt behind the signature, where the sheet count
    // begins.
    bool Signature() {
        static const QByteArray cSignature("FLUVONXLS1");
        if (!fBytes.startsWith(cSignature)) return false;
        fAt = cSignature.size();
        return true;
    }
    bool U32(uint32_t& V) {
        if (fBytes.size() - fAt < 4) return false;
        V = 0;
        // The lowest byte comes first, independent of the machine: the bytes 01 02 00 00 give
        // 0x0201, which is 513.
        for (int i = 3; i >= 0; --i)
            V = (V << 8) | uint8_t(fBytes[fAt + i]);
        fAt += 4;
        return true;
    }
    bool Byte(uint8_t& V) {
        if (fAt >= fBytes.size()) return false;
        V = uint8_t(fBytes[fAt++]);
        return true;
    }
    bool Number(double& V) {
        // A number is stored as the eight bytes of a double, low half first. memcpy moves the bit
        // pattern across without breaking the aliasing rules.
        uint32_t low = 0, high = 0;
        if (!U32(low) || !U32(high)) return false;
        const uint64_t bits = (uint64_t(high) << 32) | low;
        std::memcpy(&V, &bits, sizeof V);
        return true;
    }
    bool Text(QString& V) {
        uint32_t n = 0;
        // The length is compared as a 64-bit number with what is left before any text is built, so
        // a false length ends in false and not in a read past the data.
        if (!U32(n) || uint64_t(fBytes.size() - fAt) < n) return false;
        V = QString::fromUtf8(fBytes.constData() + fAt, qsizetype(n));
        fAt += n;
        return true;
    }
    bool AtEnd() const { return fAt == fBytes.size(); }

private:
    const QByteArray& fBytes;
    qsizetype fAt = 0;
};

// A function-local static, so it exists from the first use on, whatever the order of
// initialisation. Empty means that no other program was set.
QString& XlsReaderOverride() {
    static QString program;
    return program;
}

// applicationDirPath() needs a QCoreApplication object. When there is none, the link
// /proc/self/exe leads to the running program, and canonicalPath() gives the folder that file is
// in.
QString XlsReaderProgram() {
    if (!XlsReaderOverride().isEmpty()) return XlsReaderOverride();
    // Beside the program, whichever program imports.
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(folder).filePath(QStringLiteral("FluvonReadXls"));
}

} // namespace

void TWorkbookReader::ReadXls(TWorkbook& Book, const QString& FileName) {
    const QString unreadable =
        QStringLiteral("Die Arbeitsmappe %1 kann nicht gelesen werden.").arg(FileName);
    const QString program = XlsReaderProgram();
    if (!QFileInfo(program).isExecutable())
        throw EExcelFile(QStringLiteral("Excel-97-2003-Arbeitsmappen koennen nicht gelesen "
                                        "werden: das Programm %1 fehlt.")
                             .arg(program));
    // Read in a process of its own: the library reads some damaged files
    // beyond its buffers, which must end that process, not this one.
    QProcess reader;
    // Messages on the error channel must stay out of standard output, which carries binary data
    // that is read byte for byte.
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.setStandardInputFile(QProcess::nullDevice());
    // The path is made absolute and passed as one list element without a shell, so blanks and
    // special characters in it reach the helper unchanged.
    reader.start(program, {QFileInfo(FileName).absoluteFilePath()});
    if (!reader.waitForStarted()) throw EExcelFile(unreadable);
    // While waiting, QProcess also collects the output, so the helper does not block on a full
    // pipe. After the time limit it is killed, and the second wait lets it end before the object
    // goes away.
    if (!reader.waitForFinished(cXlsReadMs)) {
        reader.kill();
        reader.waitForFinished();
        throw EExcelFile(unreadable);
    }
    const QByteArray output = reader.readAllStandardOutput();
    // Checked before the exit code, because that code means something only after a normal end; a
    // crash ends here.
    if (reader.exitStatus() != QProcess::NormalExit) throw EExcelFile(unreadable);
    // Codes 3 to 5 have messages of their own; any other code except 0 gets the general one that
    // names the file.
    switch (reader.exitCode()) {
    case 0:
        break;
    case 3:
        throw EExcelFile(QStringLiteral("Die Datei ist keine lesbare Excel-97-2003-Arbeitsmappe."));
    case 4:
        throw EExcelFile(QStringLiteral("Die Arbeitsmappe enthaelt kein Blatt."));
    case 5:
        throw EExcelFile(QStringLiteral("Das Blatt kann nicht gelesen werden."));
    default:
        throw EExcelFile(unreadable);
    }
    TXlsOutput in(output);
    uint32_t count = 0;
    // A workbook without sheets is reported by its own exit code, so a count of 0 after a
    // successful end means the output is unusable.
    if (!in.Signature() || !in.U32(count) || count == 0)
        throw EExcelFile(unreadable);
    std::vector<std::unique_ptr<TWorksheet>> sheets;
    for (uint32_t s = 0; s < count; ++s) {
        auto sheet = std::make_unique<TWorksheet>();
        uint32_t cells = 0;
        // The cell count only drives the loop and reserves nothing in advance. If it is too large,
        // the first read beyond the data fails.
        if (!in.Text(sheet->Name) || !in.U32(cells)) throw EExcelFile(unreadable);
        for (uint32_t i = 0; i < cells; ++i) {
            uint32_t row = 0, column = 0;
            uint8_t kind = 0;
            // The bounds leave room for the + 1 below: the largest accepted value, INT32_MAX - 1,
            // becomes exactly INT32_MAX and does not overflow.
            if (!in.U32(row) || !in.U32(column) || !in.Byte(kind) || row >= uint32_t(INT32_MAX) ||
                column >= uint32_t(INT32_MAX))
                throw EExcelFile(unreadable);
            TCellValue cell;
            if (kind == 0) {
                double number = 0;
                if (!in.Number(number)) throw EExcelFile(unreadable);
                cell = TCellValue::OfNumber(number);
            } else if (kind == 1) {
                QString text;
                if (!in.Text(text)) throw EExcelFile(unreadable);
                cell = TCellValue::OfText(text);
            } else {
                throw EExcelFile(unreadable);
            }
            // The helper counts rows and columns from 0, the sheet from 1: row 0, column 2 is
            // stored in Rows[1].Cells[3], which is C1.
            sheet->Rows[int32_t(row + 1)].Cells[int32_t(column + 1)].Value = cell;
        }
        sheets.push_back(std::move(sheet));
    }
    // Data left over means that the counts and the content do not match, so the result is refused
    // as a whole.
    if (!in.AtEnd()) throw EExcelFile(unreadable);
    // Taken over only when the whole workbook was read.
    Book.FSheets = std::move(sheets);
    Book.FLegacy = true;
    // The library does not tell the active tab: the first sheet is active.
    Book.FActiveSheet = 1;
}

// Returns the setting that was in force before, so a caller can put it back afterwards. An empty
// string restores the search beside the program.
QString TWorkbook::SetXlsReaderProgram(const QString& Program) {
    return std::exchange(XlsReaderOverride(), Program);
}

// The suffix alone decides on the reader, whatever its case. Anything but xls and xlsb goes to
// ReadXlsx, which rejects a file that is no archive. Failures come as EExcelFile, never as a null
// pointer.
std::unique_ptr<TWorkbook> TWorkbook::Load(const QString& FileName) {
    const QFileInfo info(FileName);
    const QString suffix = info.suffix().toLower();
    if (suffix == u"xlsb")
        throw EExcelFile(
            QStringLiteral("Excel-Binaerarbeitsmappen (*.xlsb) koennen nicht gelesen werden."));
    if (!info.isFile())
        throw EExcelFile(QStringLiteral("Die Datei %1 existiert nicht.").arg(FileName));
    // The book is owned here while it is being filled. If a reader throws, it is destroyed with
    // what it has so far, and the caller never sees a partly read workbook.
    auto book = std::make_unique<TWorkbook>();
    if (suffix == u"xls")
        TWorkbookReader::ReadXls(*book, FileName);
    else
        TWorkbookReader::ReadXlsx(*book, FileName);
    return book;
}
