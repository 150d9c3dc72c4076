/*
 * Converts between RTF bytes and a QTextDocument in both directions. On loading, TReader walks the
 * bytes once: braces push and pop a formatting state, backslashes go through Control to Word, and
 * other characters go through Text, which sends them to the document or to the font and colour
 * tables. Document text is gathered into runs of one format and inserted by Flush. On saving, the
 * paragraphs are written first while the fonts and colours they use are collected, because the
 * tables that precede them in the output are complete only afterwards.
 */
#include "core/print/Fluvon.Print.RichText.h"

#include "base/rtl/Classes.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <vector>

namespace Fluvon::Print::RichText {

namespace {

// Where characters go: into the document, into a font name, into the colour entries, or nowhere.
enum TEDestination : uint8_t { dText, dFontTable, dColorTable, dSkip };

struct TState {
    QTextCharFormat Format;
    TEDestination Destination = dText;
    int UcSkip = 1;
};

// Destinations whose text is no part of the document.
bool IsSkippedDestination(const QByteArray& Word) {
    // Words are compared whole and in their exact case. A field's instruction is dropped here,
    // while its result still reaches the document, since fldrslt is not listed.
    static const QList<QByteArray> skipped = {"stylesheet",   "info",
                                              "pict",         "header",
                                              "footer",       "headerl",
                                              "headerr",      "headerf",
                                              "footerl",      "footerr",
                                              "footerf",      "object",
                                              "listtable",    "listoverridetable",
                                              "rsidtbl",      "generator",
                                              "themedata",    "colorschememapping",
                                              "latentstyles", "datastore",
                                              "xmlnstbl",     "fldinst",
                                              "bkmkstart",    "bkmkend",
                                              "filetbl",      "revtbl",
                                              "nonshppict"};
    return skipped.contains(Word);
}

// Holds references to both the document and the bytes, so both must outlive it. State() needs a
// non-empty stack, which Run sets up before it reads anything.
class TReader {
public:
    TReader(QTextDocument& Document, const QByteArray& Rtf)
        : FDocument(Document), FRtf(Rtf), FCursor(&Document) {}

    void Run() {
        FDocument.clear();
        FCursor = QTextCursor(&FDocument);
        FStates.push_back(TState());
        qsizetype i = 0;
        while (i < FRtf.size()) {
            const char c = FRtf[i];
            if (c == '{') {
                Flush();
                // The copy lets a group inherit its parent's format and destination, so the inner
                // groups of a font table still count as font table text.
                FStates.push_back(FStates.back());
                ++i;
            } else if (c == '}') {
                Flush();
                // The bottom state is never popped, so a surplus closing brace cannot leave
                // State() without an element.
                if (FStates.size() > 1) FStates.pop_back();
                ++i;
            } else if (c == '\\') {
                i = Control(i + 1);
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks are only layout of the RTF source; paragraphs come from \par or
                // from a backslash before a line break.
                ++i;
            } else {
                const QByteArray raw(1, c);
                const QString text = Rtl::AnsiDecode(raw);
                Text(text.isEmpty() ? QChar(u'?') : text[0], raw);
                ++i;
            }
        }
        // Input that ends without its closing brace would otherwise lose its last run.
        Flush();
        // A closing paragraph mark leaves no empty line behind.
        if (FDocument.blockCount() > 1 && FDocument.lastBlock().length() <= 1) {
            // A block's length includes its separator, so an empty one has length 1. Selecting one
            // character back from its start takes the separator before it, and removing that joins
            // the empty block to the previous one.
            QTextCursor last(FDocument.lastBlock());
            last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            last.removeSelectedText();
        }
    }

private:
    TState& State() { return FStates.back(); }

    // A character of the text; Raw is its byte for the tables.
    void Text(QChar Ch, const QByteArray& Raw) {
        TState& s = State();
        if (FSkipChars > 0) {
            --FSkipChars;
            return;
        }
        switch (s.Destination) {
        case dText:
            // One pending run has one format, so a change of format writes out the old run first.
            // Format words themselves need not flush, because the run keeps its own copy.
            if (!FPending.isEmpty() && FPendingFormat != s.Format) Flush();
            FPendingFormat = s.Format;
            FPending += Ch;
            break;
        case dFontTable:
            if (Ch == u';') {
                FFonts[FFontIndex] = FFontName.trimmed();
                FFontName.clear();
            } else {
                FFontName += Rtl::AnsiDecode(Raw);
            }
            break;
        case dColorTable:
            if (Ch == u';') {
                // An entry without components becomes an invalid colour instead of being left out,
                // so later entries keep their numbers. FColorSet tells such an entry from a real
                // black, whose components are also 0.
                FColors.push_back(FColorSet ? QColor(FRed, FGreen, FBlue) : QColor());
                FRed = FGreen = FBlue = 0;
                FColorSet = false;
            }
            break;
        case dSkip:
            break;
        }
    }

    void Flush() {
        if (FPending.isEmpty()) return;
        FCursor.insertText(FPending, FPendingFormat);
        FPending.clear();
    }

    void SetAlignment(Qt::Alignment Value) {
        Flush();
        QTextBlockFormat block = FCursor.blockFormat();
        block.setAlignment(Value);
        FCursor.setBlockFormat(block);
    }

    // Reads the control after a backslash at I; the position after it.
    qsizetype Control(qsizetype I) {
        if (I >= FRtf.size()) return I;
        const char c = FRtf[I];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            switch (c) {
            case '\\':
            case '{':
            case '}':
                Text(QChar(QLatin1Char(c)), QByteArray(1, c));
                return I + 1;
            case '~':
                Text(QChar(0x00A0), QByteArray("\xA0"));
                return I + 1;
            case '_':
                Text(QChar(u'-'), QByteArray("-"));
                return I + 1;
            case '*':
                Flush();
                // Skips the rest of the group whatever word follows. The destination belongs to
                // the group's state, so the closing brace ends the skipping.
                State().Destination = dSkip;
                return I + 1;
            case '\'': {
                // Near the end of the data fewer than two digits may be left; returning by the
                // actual size keeps the position within the bytes. Digits that are not hexadecimal
                // are consumed without giving a character.
                const QByteArray hex = FRtf.mid(I + 1, 2);
                bool ok = false;
                const int code = hex.toInt(&ok, 16);
                if (ok) {
                    const QByteArray raw(1, char(code));
                    const QString text = Rtl::AnsiDecode(raw);
                    Text(text.isEmpty() ? QChar(u'?') : text[0], raw);
                }
                return I + 1 + hex.size();
            }
            case '\r':
            case '\n':
                // With a CR LF pair only the CR makes the paragraph; Run then passes over the LF.
                if (State().Destination == dText) Paragraph();
                return I + 1;
            default:
                return I + 1;
            }
        }
        qsizetype j = I;
        while (j < FRtf.size() && std::isalpha(static_cast<unsigned char>(FRtf[j])))
            ++j;
        const QByteArray word = FRtf.mid(I, j - I);
        bool hasValue = false;
        int value = 0;
        const qsizetype numberStart = j;
        if (j < FRtf.size() &&
            (FRtf[j] == '-' || std::isdigit(static_cast<unsigned char>(FRtf[j])))) {
            ++j;
            while (j < FRtf.size() && std::isdigit(static_cast<unsigned char>(FRtf[j])))
                ++j;
            // For "\fs18 " the word is "fs" and the value 18. A lone minus, or a number too large
            // for int, leaves HasValue false and the value 0.
            value = FRtf.mid(numberStart, j - numberStart).toInt(&hasValue);
        }
        // Exactly one space belongs to the control word as its delimiter; a second one is text.
        if (j < FRtf.size() && FRtf[j] == ' ') ++j;
        Word(word, hasValue, value);
        return j;
    }

    void Word(const QByteArray& Word, bool HasValue, int Value) {
        TState& s = State();
        if (s.Destination == dSkip) return;
        if (s.Destination == dColorTable) {
            if (Word == "red")
                FRed = Value, FColorSet = true;
            else if (Word == "green")
                FGreen = Value, FColorSet = true;
            else if (Word == "blue")
                FBlue = Value, FColorSet = true;
            return;
        }
        if (s.Destination == dFontTable) {
            if (Word == "f") FFontIndex = Value;
            return;
        }
        // A switch word without a number turns its attribute on, as does any number but 0: \b and
        // \b1 give bold, \b0 ends it.
        const bool on = !HasValue || Value != 0;
        if (Word == "fonttbl") {
            s.Destination = dFontTable;
        } else if (Word == "colortbl") {
            s.Destination = dColorTable;
        } else if (IsSkippedDestination(Word)) {
            Flush();
            s.Destination = dSkip;
        } else if (Word == "par") {
            Paragraph();
        } else if (Word == "pard") {
            SetAlignment(Qt::AlignLeft);
        } else if (Word == "ql") {
            SetAlignment(Qt::AlignLeft);
        } else if (Word == "qc") {
            SetAlignment(Qt::AlignHCenter);
        } else if (Word == "qr") {
            SetAlignment(Qt::AlignRight);
        } else if (Word == "plain") {
            s.Format = QTextCharFormat();
        } else if (Word == "b") {
            s.Format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        } else if (Word == "i") {
            s.Format.setFontItalic(on);
        } else if (Word == "ul") {
            s.Format.setFontUnderline(on);
        } else if (Word == "ulnone") {
            s.Format.setFontUnderline(false);
        } else if (Word == "fs") {
            // Sizes are in half points: \fs18 gives 9 points.
            if (HasValue && Value > 0) s.Format.setFontPointSize(Value / 2.0);
        } else if (Word == "f") {
            // A font number not read from the table so far leaves the current font as it is.
            if (FFonts.contains(Value)) s.Format.setFontFamilies({FFonts.value(Value)});
        } else if (Word == "cf") {
            // Entry 0 stands for no explicit colour. It, a number beyond the table and an empty
            // entry all fall back to the default foreground.
            if (HasValue && Value > 0 && Value < int(FColors.size()) && FColors[Value].isValid())
                s.Format.setForeground(FColors[Value]);
            else
                s.Format.clearForeground();
        } else if (Word == "uc") {
            if (HasValue && Value >= 0) s.UcSkip = Value;
        } else if (Word == "u") {
            if (HasValue) {
                // Values are signed 16-bit, so codes above 32767 arrive negative: -4 becomes
                // 65532.
                const int code = Value < 0 ? Value + 65536 : Value;
                FSkipChars = 0;
                Text(QChar(char16_t(code)), QByteArray());
                FSkipChars = s.UcSkip;
            }
        } else if (Word == "tab") {
            Text(QChar(u'\t'), QByteArray("\t"));
        } else if (Word == "line") {
            Text(QChar(QChar::LineSeparator), QByteArray());
        }
    }

    void Paragraph() {
        Flush();
        // The new block takes over the alignment of the one before, which lasts until \pard or
        // another alignment word. A pending skip count ends with the paragraph.
        QTextBlockFormat block = FCursor.blockFormat();
        FCursor.insertBlock(block, State().Format);
        FSkipChars = 0;
    }

    QTextDocument& FDocument;
    const QByteArray& FRtf;
    QTextCursor FCursor;
    std::vector<TState> FStates;
    QString FPending;
    QTextCharFormat FPendingFormat;
    QMap<int, QString> FFonts;
    int FFontIndex = 0;
    QString FFontName;
    std::vector<QColor> FColors;
    int FRed = 0;
    int FGreen = 0;
    int FBlue = 0;
    bool FColorSet = false;
    // Kept outside TState, so a brace does not restore it.
    int FSkipChars = 0;
};

QByteArray Escaped(const QString& Text) {
    QByteArray out;
    for (const QChar ch : Text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (c >= 32 && c < 128) {
            out += char(c);
        } else if (c >= 32) {
            out += "\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c)) + '?';
        }
    }
    return out;
}

} // namespace

void LoadRtf(QTextDocument& Document, const QByteArray& Rtf) {
    // Anything without this header, an empty array included, is handled as plain text.
    if (!Rtf.trimmed().startsWith("{\\rtf")) {
        Document.setPlainText(Rtl::AnsiDecode(Rtf));
        return;
    }
    TReader(Document, Rtf).Run();
}

QByteArray SaveRtf(const QTextDocument& Document) {
    QStringList fonts;
    QList<QColor> colors;
    QByteArray body;
    const QFont base = Document.defaultFont();
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment align = block.blockFormat().alignment();
        // Justified paragraphs have neither flag and are written as left-aligned. \pard comes
        // first because reading it resets the alignment.
        body += (align & Qt::AlignRight)     ? "\\pard\\qr"
                : (align & Qt::AlignHCenter) ? "\\pard\\qc"
                                             : "\\pard\\ql";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            // Attributes the fragment does not set are filled from the document's default font, so
            // the RTF names them explicitly.
            const QFont font = format.font().resolve(base);
            qsizetype f = fonts.indexOf(font.family());
            if (f < 0) {
                fonts << font.family();
                f = fonts.size() - 1;
            }
            int cf = 0;
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor color = format.foreground().color();
                qsizetype index = colors.indexOf(color);
                if (index < 0) {
                    colors << color;
                    index = colors.size() - 1;
                }
                // One higher than the list index, because the colour table opens with an empty
                // entry: the first colour collected is \cf1. \cf0 marks a fragment without a
                // foreground of its own.
                cf = int(index) + 1;
            }
            // A font sized in pixels reports no positive point size and is written as 9 points,
            // \fs18.
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
            // Each fragment states its whole format, switches that are off included, so nothing
            // carries over from the one before. The closing space ends the last control word;
            // without it, text starting with a letter or digit would be read as part of that word.
            body += "\\f" + QByteArray::number(f) + "\\fs" +
                    QByteArray::number(qRound(points * 2)) + "\\cf" + QByteArray::number(cf) +
                    (font.bold() ? "\\b" : "\\b0") + (font.italic() ? "\\i" : "\\i0") +
                    (font.underline() ? "\\ul" : "\\ulnone") + ' ';
            body += Escaped(fragment.text());
        }
        body += "\\par\n";
    }
    // A document without any text fragment still gets a font 0, which \deff0 refers to.
    if (fonts.isEmpty()) fonts << base.family();
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil " + Escaped(fonts[i]) + ";}";
    rtf += "}\n{\\colortbl ;";
    for (const QColor& c : colors)
        rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ';';
    rtf += "}\n" + body + "}\n";
    return rtf;
}

} // namespace Fluvon::Print::RichText
