#include "base/text/StrFuncHtml.h"

#include "base/declarations/SpecialChar.h"
#include "base/rtl/Classes.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncTrim.h"

#include <QStringDecoder>

#include <array>

namespace StrFunc {

namespace {

// ---- Code pages ----

// Unicode code points of the bytes 128 to 255; undefined bytes give U+0020.
using TCodePage = std::array<char16_t, 128>;

TCodePage DecodeHighBytes(const char* codec) {
    TCodePage page;
    for (int b = 128; b < 256; ++b) {
        QStringDecoder decoder(codec);
        const char byte = static_cast<char>(b);
        const QString s = decoder(QByteArrayView(&byte, 1));
        const char16_t c = s.size() == 1 ? s.at(0).unicode() : u'\uFFFD';
        page[b - 128] = (c == u'\uFFFD' || (c >= 0x80 && c <= 0x9F)) ? u' ' : c;
    }
    return page;
}

const TCodePage& CodePage(tCharSets CharSet) {
    static const TCodePage cp1252 = DecodeHighBytes("windows-1252");
    // Central European: windows-1250 for 128..159, ISO 8859-2 above.
    static const TCodePage cp1250 = [] {
        TCodePage page = DecodeHighBytes("ISO-8859-2");
        const TCodePage low = DecodeHighBytes("windows-1250");
        std::copy(low.begin(), low.begin() + 32, page.begin());
        return page;
    }();
    return CharSet == csWindows_1250 ? cp1250 : cp1252;
}

bool IsUndefinedByte(tCharSets CharSet, int b) {
    return CodePage(CharSet)[b - 128] == u' ';
}

// ---- Special-character table ----

constexpr std::size_t cAmpPair = 0;   // "&amp;": first when escaping, last when unescaping
constexpr std::size_t cBlankPair = 1; // "&nbsp;": the blank is never escaped

QString Entity(std::size_t i) {
    return QString::fromUtf16(SpecialChar::HTMLsc[i][0]);
}

QString EntityText(std::size_t i) {
    return i == cBlankPair ? QStringLiteral(" ") : QString::fromUtf16(SpecialChar::HTMLsc[i][1]);
}

QString EscapeTable(const QString& S) {
    QString r = S;
    for (std::size_t i = 0; i < SpecialChar::HTMLsc.size(); ++i)
        if (i != cBlankPair) r = StrReplace(EntityText(i), Entity(i), r, false);
    return r;
}

// ---- Greek letters ----

QString GreekName(std::size_t i) {
    return QString::fromUtf16(C_GreekAlphabet[i][0]);
}

QString CapitalName(std::size_t i) {
    QString name = GreekName(i);
    name[0] = name.at(0).toUpper();
    return name;
}

QString SymbolSpanOpening(bool UseSymbolClass) {
    return UseSymbolClass ? QStringLiteral("<span class=\"Symbol\">")
                          : QStringLiteral("<span style=\"font-family: Symbol,sans-serif\">");
}

// Greek tags written between Open and Close ("<" and ">", or their entities)
// replaced by Symbol-font spans: the small letters first, then the capitals.
QString ReplaceGreekTags(const QString& S, const QString& Open, const QString& Close,
                         bool UseSymbolClass) {
    const QString span = SymbolSpanOpening(UseSymbolClass);
    const QString closing = QStringLiteral("</span>");
    QString r = S;
    for (std::size_t i = 0; i < C_GreekAlphabet.size(); ++i)
        r = StrReplace(Open + GreekName(i) + Close,
                       span + QString::fromUtf16(C_GreekAlphabet[i][1]) + closing, r, false);
    for (std::size_t i = 0; i < C_GreekAlphabet.size(); ++i)
        r = StrReplace(Open + CapitalName(i) + Close,
                       span + QString::fromUtf16(C_GreekAlphabet[i][2]) + closing, r, false);
    return r;
}

// The Greek tag or plain marker of a Symbol-font character; false when the
// character is no letter of the alphabet.
bool SymbolLetter(QChar c, QString& name) {
    for (std::size_t i = 0; i < C_GreekAlphabet.size(); ++i) {
        if (c == QChar(C_GreekAlphabet[i][1][0])) {
            name = GreekName(i);
            return true;
        }
        if (c == QChar(C_GreekAlphabet[i][2][0])) {
            name = CapitalName(i);
            return true;
        }
    }
    return false;
}

// ---- Tags ----

bool ContainsText(const QString& Sub, const QString& S) {
    return PosText(Sub, S, false) > 0;
}

QString OpeningTag(const QString& Element, const QString& Attribute, const QString& Value) {
    return u'<' + Element + u' ' + Attribute + QStringLiteral("=\"") + Value +
           QStringLiteral("\">");
}

// Where the N-th matching element lies: its "<", its content and its end
// (after the closing tag, or the end of S when there is none).
struct TTagPlace {
    qsizetype Start = -1;
    qsizetype ContentStart = 0;
    qsizetype ContentEnd = 0;
    qsizetype End = 0;
    bool Found() const { return Start >= 0; }
};

TTagPlace FindTag(const QString& S, const QString& Tag, const QString& ClassName, int32_t N) {
    TTagPlace place;
    const QString wanted = AsciiLower(Tag);
    int32_t count = 0;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = S.indexOf(u'<', pos);
        if (open < 0) return place;
        const qsizetype close = S.indexOf(u'>', open);
        if (close < 0) return place;
        pos = close + 1;
        QString name;
        QStringList names;
        QStringList values;
        bool closing = false;
        DecryptHTMLToken(S.mid(open, close - open + 1), name, names, values, nullptr, closing);
        if (closing || name != wanted) continue;
        if (!ClassName.isEmpty()) {
            const qsizetype at = names.indexOf(QStringLiteral("class"));
            if (at < 0 || at >= values.size() || !StrIsEqual(values.at(at), ClassName, false))
                continue;
        }
        if (++count < N) continue;
        place.Start = open;
        place.ContentStart = close + 1;
        const int32_t end =
            PosAfter(QStringLiteral("</") + Tag + u'>', S, int32_t(close) + 2, false);
        if (end > 0) {
            place.ContentEnd = end - 1;
            place.End = end - 1 + Tag.size() + 3;
        } else {
            place.ContentEnd = place.End = S.size();
        }
        return place;
    }
}

// Scanner of one tag text for DecryptHTMLToken.
class TTagScanner {
public:
    TTagScanner(const QString& tag, QStringList* messages) : fTag(tag), fMessages(messages) {}

    bool AtEnd() {
        SkipWhiteSpace();
        return fPos >= fTag.size();
    }
    // Consumes C when it comes next.
    bool Take(QChar c) {
        SkipWhiteSpace();
        if (fPos < fTag.size() && fTag.at(fPos) == c) {
            ++fPos;
            return true;
        }
        return false;
    }
    // Consumes C or reports it as missing.
    bool Expect(QChar c) {
        if (Take(c)) return true;
        if (fMessages) {
            fMessages->append(QStringLiteral("ERROR: Parsing: ") + c +
                              QStringLiteral(" expected!"));
            fMessages->append(QStringLiteral("       String: ") + fTag);
            fMessages->append(QStringLiteral("       Position: ") + QString::number(fPos + 1));
        }
        return false;
    }
    QString Ident() {
        SkipWhiteSpace();
        const qsizetype start = fPos;
        if (fPos < fTag.size() && C_IdentFirstChar.Contains(fTag.at(fPos))) {
            ++fPos;
            while (fPos < fTag.size() && C_IdentChar.Contains(fTag.at(fPos)))
                ++fPos;
        }
        return fTag.mid(start, fPos - start);
    }
    // The text up to the closing double quote (consumed when present).
    QString Quoted() {
        const qsizetype close = fTag.indexOf(u'"', fPos);
        const qsizetype end = close < 0 ? fTag.size() : close;
        const QString value = fTag.mid(fPos, end - fPos);
        fPos = end;
        Expect(u'"');
        return value;
    }
    // An unquoted value: up to white space or ">".
    QString Bare() {
        SkipWhiteSpace();
        const qsizetype start = fPos;
        while (fPos < fTag.size() && !C_WhiteSpace.Contains(fTag.at(fPos)) && fTag.at(fPos) != u'>')
            ++fPos;
        return fTag.mid(start, fPos - start);
    }

private:
    void SkipWhiteSpace() {
        while (fPos < fTag.size() && C_WhiteSpace.Contains(fTag.at(fPos)))
            ++fPos;
    }

    const QString& fTag;
    QStringList* fMessages;
    qsizetype fPos = 0;
};

} // namespace

// ---- Tags in HTML texts ----

void DecryptHTMLToken(const QString& Tag, QString& Name, QStringList& Names, QStringList& Values,
                      QStringList* Messages, bool& IsClosing) {
    Names.clear();
    Values.clear();
    if (Messages) Messages->clear();
    IsClosing = false;
    TTagScanner scan(Tag, Messages);
    scan.Expect(u'<');
    IsClosing = scan.Take(u'/');
    Name = AsciiLower(scan.Ident());
    while (!scan.AtEnd()) {
        const QString attribute = scan.Ident();
        if (attribute.isEmpty()) break;
        Names.append(AsciiLower(attribute));
        if (!scan.Expect(u'=')) {
            Values.append(QString());
            break;
        }
        // An unquoted value is reported once and read up to white space.
        Values.append(scan.Expect(u'"') ? scan.Quoted() : scan.Bare());
    }
    scan.Expect(u'>');
}

void DecryptHTMLToken(const QString& Tag, QString& Name, QString& NamesText, QString& ValuesText,
                      QString& MessagesText, bool& IsClosing) {
    QStringList names;
    QStringList values;
    QStringList messages;
    DecryptHTMLToken(Tag, Name, names, values, &messages, IsClosing);
    const QString crlf = QStringLiteral("\r\n");
    NamesText = names.join(crlf);
    ValuesText = values.join(crlf);
    MessagesText = messages.join(crlf);
}

QString HTMLTagContent(const QString& S, const QString& Tag, const QString& ClassName, int32_t N) {
    const TTagPlace place = FindTag(S, Tag, ClassName, N);
    return place.Found() ? S.mid(place.ContentStart, place.ContentEnd - place.ContentStart)
                         : QString();
}

QString HTMLFileTagContent(const QString& FileName, const QString& Tag, const QString& ClassName,
                           int32_t N) {
    TStringList lines;
    lines.LoadFromFile(FileName);
    return HTMLTagContent(lines.Text(), Tag, ClassName, N);
}

QString SetHTMLTagContent(const QString& S, const QString& NewContent, const QString& Tag,
                          const QString& ClassName, int32_t N) {
    const TTagPlace place = FindTag(S, Tag, ClassName, N);
    if (!place.Found()) return S;
    return S.left(place.ContentStart) + NewContent + S.mid(place.ContentEnd);
}

void SetHTMLFileTagContent(const QString& FileName, const QString& NewContent, const QString& Tag,
                           const QString& ClassName, int32_t N) {
    TStringList lines;
    lines.LoadFromFile(FileName);
    const QString text = lines.Text();
    const TTagPlace place = FindTag(text, Tag, ClassName, N);
    if (!place.Found()) return;
    lines.SetText(text.left(place.ContentStart) + NewContent + text.mid(place.ContentEnd));
    // Saved in the encoding of the load.
    lines.SaveToFile(FileName);
}

QString DelHTMLTagContent(const QString& S, const QString& Tag, const QString& ClassName,
                          int32_t N) {
    const TTagPlace place = FindTag(S, Tag, ClassName, N);
    if (!place.Found()) return S;
    return S.left(place.Start) + S.mid(place.End);
}

QString DelHTMLTags(const QString& S) {
    QString r = S;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = r.indexOf(u'<', pos);
        const qsizetype close = r.indexOf(u'>', pos);
        if (open < 0 || close < open) break;
        const QString tag = r.mid(open, close - open + 1);
        r.remove(open, close - open + 1);
        pos = open;
        if (!ContainsText(QStringLiteral("symbol"), tag)) continue;
        // Symbol-font text up to the next tag becomes Greek tags.
        qsizetype end = r.indexOf(u'<', open);
        if (end < 0) end = r.size();
        QString greek;
        for (qsizetype i = open; i < end; ++i) {
            QString name;
            greek += SymbolLetter(r.at(i), name) ? u'<' + name + u'>' : QStringLiteral("<>");
        }
        r.replace(open, end - open, greek);
        pos = open + greek.size();
    }
    return r;
}

QString HTMLTrimComments(const QString& S) {
    QString r = S;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = r.indexOf(QStringLiteral("<!--"), pos);
        if (open < 0) break;
        const qsizetype close = r.indexOf(QStringLiteral("-->"), open + 4);
        if (close < 0) break;
        r.remove(open, close + 3 - open);
        pos = open;
    }
    return r;
}

QString MakeSimpleCaption(const QString& S) {
    QString r;
    r.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'<' || c == u'>') {
            if (i == 0 || S.at(i - 1) != u'(') r += u' ';
        } else {
            r += c;
        }
    }
    return TrimCharSetLR(Delete2Blanks(r), TSysCharSet::Range(0, 32));
}

// ---- Characters and entities ----

QString CharToUnicode(QChar C, tCharSets CharSet) {
    const char16_t code = C.unicode();
    if (code < 128 || code > 255) return QString(C);
    return QStringLiteral("&#%1;").arg(int(CodePage(CharSet)[code - 128]));
}

QString HTMLReplaceSpecChars(const QString& S, bool Decode, bool Greek, bool UseSymbolClass,
                             tCharSets CharSet) {
    if (S.isEmpty()) return S;
    QString r;
    if (Decode) {
        r = S;
        // An undefined byte has no entity of its own (the code page gives it a
        // blank): "&#32;" stays as written.
        for (int b = 128; b < 256; ++b)
            if (!IsUndefinedByte(CharSet, b))
                r = StrReplace(CharToUnicode(QChar(char16_t(b)), CharSet),
                               QString(QChar(char16_t(b))), r, false);
        // "&amp;" goes last, so that an escaped entity ("&amp;lt;") is not decoded twice.
        for (std::size_t i = 0; i < SpecialChar::HTMLsc.size(); ++i)
            if (i != cAmpPair) r = StrReplace(Entity(i), EntityText(i), r, false);
        r = StrReplace(Entity(cAmpPair), EntityText(cAmpPair), r, false);
        return Greek ? ReplaceGreek(r, UseSymbolClass) : r;
    }

    const QString escaped = EscapeTable(S);
    r.reserve(escaped.size());
    for (QChar c : escaped)
        r += CharToUnicode(c, CharSet);
    // The Greek tags of the text now read "&lt;alpha&gt;".
    return Greek
               ? ReplaceGreekTags(r, QStringLiteral("&lt;"), QStringLiteral("&gt;"), UseSymbolClass)
               : r;
}

QString HHCTitleReplaceSpecChars(const QString& S) {
    return EscapeTable(S);
}

QString ColorToHtml(int32_t Color) {
    const auto c = static_cast<uint32_t>(Color);
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QChar(u'0'))
        .arg((c >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((c >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

// ---- Building and showing HTML ----

QString CreateHtmlList(const QStringList& Items, bool Ordered) {
    const QString element = Ordered ? QStringLiteral("ol") : QStringLiteral("ul");
    QString r = u'<' + element + u'>';
    for (const QString& item : Items)
        r += QStringLiteral("<li>") + item + QStringLiteral("</li>");
    return r + QStringLiteral("</") + element + u'>';
}

QString CreateHtmlDiv(const QString& Text, const QString& ClassName) {
    return OpeningTag(QStringLiteral("div"), QStringLiteral("class"), ClassName) + Text +
           QStringLiteral("</div>");
}

QString CreateHtmlSpan(const QString& Text, const QString& ClassName) {
    return OpeningTag(QStringLiteral("span"), QStringLiteral("class"), ClassName) + Text +
           QStringLiteral("</span>");
}

QString CreateHtmlLink(const QString& URL, const QString& Caption) {
    return OpeningTag(QStringLiteral("a"), QStringLiteral("href"), URL) +
           (Caption.isEmpty() ? URL : Caption) + QStringLiteral("</a>");
}

QString FormatHtmlCode(const QString& S) {
    const auto span = [](const char* cls) {
        return OpeningTag(QStringLiteral("span"), QStringLiteral("class"),
                          QString::fromLatin1(cls));
    };
    const QString spanEnd = QStringLiteral("</span>");
    bool inTag = false;
    bool inDQuote = false;
    bool inSQuote = false;
    bool inEntity = false;
    QString r;
    r.reserve(S.size() * 2);
    for (QChar c : S) {
        if (c == u'<') {
            r += span("htmlTag") + QStringLiteral("&lt;");
            inTag = true;
        } else if (c == u'>' && !inDQuote && !inSQuote) {
            r += QStringLiteral("&gt;") + spanEnd;
            inTag = false;
        } else if (c == u'"' && inTag && !inSQuote) {
            r += inDQuote ? c + spanEnd : span("htmlDQuote") + c;
            inDQuote = !inDQuote;
        } else if (c == u'\'' && inTag && !inDQuote) {
            r += inSQuote ? c + spanEnd : span("htmlSQuote") + c;
            inSQuote = !inSQuote;
        } else if (c == u'&' && !inTag) {
            r += span("htmlSpecChar") + QStringLiteral("&amp;");
            inEntity = true;
        } else if (c == u';' && !inTag && inEntity) {
            r += c + spanEnd;
            inEntity = false;
        } else {
            r += c;
        }
    }
    const QString lineBreak = QStringLiteral("&crarr;<br>");
    r.replace(QStringLiteral("\r\n"), lineBreak);
    r.replace(u'\r', lineBreak);
    r.replace(u'\n', lineBreak);
    return r;
}

// ---- Greek letters ----

QString ReplaceGreek(const QString& S, bool UseSymbolClass) {
    return ReplaceGreekTags(S, QStringLiteral("<"), QStringLiteral(">"), UseSymbolClass);
}

QString HtmlToPlainGreek(const QString& S) {
    QString r;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = S.indexOf(u'<', pos);
        if (open < 0) break;
        const qsizetype openEnd = S.indexOf(u'>', open);
        if (openEnd < 0) break;
        QString marker;
        qsizetype elementEnd = -1;
        const QString opening = S.mid(open, openEnd - open + 1);
        if (!opening.startsWith(QStringLiteral("</")) &&
            ContainsText(QStringLiteral("Symbol"), opening)) {
            const qsizetype close = S.indexOf(u'<', openEnd + 1);
            const qsizetype closeEnd = close < 0 ? -1 : S.indexOf(u'>', close);
            if (closeEnd >= 0) {
                const QString closing = S.mid(close, closeEnd - close + 1);
                QString content = S.mid(openEnd + 1, close - openEnd - 1);
                // The letter alone or with one blank before, after or on both sides.
                if (content.startsWith(u' ') && content.size() > 1) content.remove(0, 1);
                if (content.endsWith(u' ') && content.size() > 1) content.chop(1);
                QString name;
                if ((ContainsText(QStringLiteral("/span"), closing) ||
                     ContainsText(QStringLiteral("/font"), closing)) &&
                    content.size() == 1 && content != u" " && SymbolLetter(content.at(0), name)) {
                    marker = u'{' + name + u'}';
                    elementEnd = closeEnd + 1;
                }
            }
        }
        if (elementEnd < 0) {
            r += S.mid(pos, open + 1 - pos);
            pos = open + 1;
        } else {
            r += S.mid(pos, open - pos) + marker;
            pos = elementEnd;
        }
    }
    return r + S.mid(pos);
}

QString GreekStrToWideStr(const QString& S) {
    constexpr std::size_t cGreekLetters = 24; // alpha to omega
    constexpr std::size_t cSigma = 17;
    QString r;
    r.reserve(S.size());
    qsizetype i = 0;
    while (i < S.size()) {
        const QChar c = S.at(i);
        if (c != u'<') {
            r += c;
            ++i;
            continue;
        }
        bool replaced = false;
        for (std::size_t k = 0; k < cGreekLetters && !replaced; ++k) {
            const QString tag = u'<' + GreekName(k) + u'>';
            if (S.mid(i, tag.size()).toLower() != tag) continue;
            const QChar first = i + 1 < S.size() ? S.at(i + 1) : QChar();
            const bool small = first >= u'a' && first <= u'z';
            // The final sigma (U+03C2) and the unassigned U+03A2 are skipped.
            const auto offset = static_cast<char16_t>(k + (k >= cSigma ? 1 : 0));
            r += QChar(char16_t((small ? 0x03B1 : 0x0391) + offset));
            i += tag.size();
            replaced = true;
        }
        if (!replaced && S.mid(i, 3).toLower() == u"<d>") {
            r += QChar(u'\u2202');
            i += 3;
            replaced = true;
        }
        if (!replaced) ++i;
    }
    return r;
}

} // namespace StrFunc
