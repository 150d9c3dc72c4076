// Text toolkit, trimming, replacing and identifiers.
#include "base/text/StrFuncTrim.h"

#include "base/rtl/FormatSettings.h"

#include <algorithm>

namespace StrFunc {

namespace {

// 0-based index of Sub in S from From, ignoring ASCII case; -1 when none.
qsizetype IndexOfAscii(QStringView S, QStringView Sub, qsizetype From) {
    const qsizetype last = S.size() - Sub.size();
    for (qsizetype i = From; i <= last; ++i) {
        qsizetype k = 0;
        while (k < Sub.size() && AsciiLower(S[i + k].unicode()) == AsciiLower(Sub[k].unicode()))
            ++k;
        if (k == Sub.size())
            return i;
    }
    return -1;
}

template <typename Pred> QString RemoveIf(const QString& S, Pred Drop) {
    QString r;
    r.reserve(S.size());
    for (QChar c : S)
        if (!Drop(c))
            r += c;
    return r.size() == S.size() ? S : r;
}

template <typename Pred> QString TrimEndsIf(const QString& S, Pred Drop, bool Left, bool Right) {
    qsizetype b = 0, e = S.size();
    if (Left)
        while (b < e && Drop(S[b]))
            ++b;
    if (Right)
        while (e > b && Drop(S[e - 1]))
            --e;
    return (b == 0 && e == S.size()) ? S : S.mid(b, e - b);
}

// Repetitions of Sub at the start (Left) or end of S, exact or ignoring case.
QString TrimRepeats(const QString& S, const QString& Sub, bool Left, Qt::CaseSensitivity Cs) {
    if (Sub.isEmpty())
        return S;
    QStringView rest(S);
    if (Left)
        while (rest.startsWith(Sub, Cs))
            rest = rest.mid(Sub.size());
    else
        while (rest.endsWith(Sub, Cs))
            rest.chop(Sub.size());
    return rest.size() == S.size() ? S : rest.toString();
}

} // namespace

// ---- Removing characters and texts ----

QString TrimChar(const QString& S, QChar C) {
    return RemoveIf(S, [C](QChar c) { return c == C; });
}

QString TrimCharSet(const QString& S, const TSysCharSet& Chars) {
    return RemoveIf(S, [&Chars](QChar c) { return Chars.Contains(c); });
}

QString TrimCharLeft(const QString& S, QChar C) {
    return TrimEndsIf(S, [C](QChar c) { return c == C; }, true, false);
}

QString TrimCharRight(const QString& S, QChar C) {
    return TrimEndsIf(S, [C](QChar c) { return c == C; }, false, true);
}

QString TrimCharLR(const QString& S, QChar C) {
    return TrimEndsIf(S, [C](QChar c) { return c == C; }, true, true);
}

QString TrimCharSetLR(const QString& S, const TSysCharSet& Chars) {
    return TrimEndsIf(S, [&Chars](QChar c) { return Chars.Contains(c); }, true, true);
}

QString TrimStr(const QString& S, const QString& Sub) {
    if (Sub.isEmpty() || !S.contains(Sub))
        return S;
    QString r = S;
    return r.remove(Sub);
}

QString TrimStr(const QString& S, const QStringList& Subs) {
    QString r = S;
    for (const QString& sub : Subs)
        r = TrimStr(r, sub);
    return r;
}

QString TrimStrLeft(const QString& S, const QString& Sub) {
    return TrimRepeats(S, Sub, true, Qt::CaseSensitive);
}

QString TrimStrRight(const QString& S, const QString& Sub) {
    return TrimRepeats(S, Sub, false, Qt::CaseSensitive);
}

QString TrimTextLeft(const QString& S, const QString& Sub) {
    return TrimRepeats(S, Sub, true, Qt::CaseInsensitive);
}

QString TrimTextRight(const QString& S, const QString& Sub) {
    return TrimRepeats(S, Sub, false, Qt::CaseInsensitive);
}

QString TrimSpc(const QString& S) {
    return TrimEndsIf(S, [](QChar c) { return c == u' '; }, true, true);
}

QString TrimAllWhiteSpc(const QString& S) { return TrimCharSet(S, C_WhiteSpace); }

QString DelLastCR(const QString& S) {
    return TrimEndsIf(
        S, [](QChar c) { return c == u'\b' || c == u'\n' || c == u'\r'; }, false, true);
}

QString Delete2Blanks(const QString& S) {
    if (!S.contains(QStringLiteral("  ")))
        return S;
    QString r;
    r.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i)
        if (S[i] != u' ' || i == 0 || S[i - 1] != u' ')
            r += S[i];
    return r;
}

QString TrimQuotes(const QString& S) {
    if (S.size() < 2)
        return S;
    auto isQuote = [](QChar c) { return c == u'\'' || c == u'"'; };
    QStringView r(S);
    if (isQuote(r.front()))
        r = r.mid(1);
    if (!r.isEmpty() && isQuote(r.back()))
        r.chop(1);
    return r.size() == S.size() ? S : r.toString();
}

QString Eleminate(const QString& Sub, const QString& S) {
    if (Sub.isEmpty())
        return S;
    QString r = S;
    qsizetype from = 0;
    for (qsizetype p; (p = r.indexOf(Sub, from)) >= 0;) {
        r.remove(p, Sub.size());
        // Nothing before p matched; a new occurrence must reach into the gap.
        from = std::max<qsizetype>(0, p - Sub.size() + 1);
    }
    return r;
}

QString ElimT(const QString& S) {
    return (S.startsWith(u'T') || S.startsWith(u't')) ? S.mid(1) : S;
}

// ---- Replacing ----

QString StrReplace(const QString& Old, const QString& New, const QString& S, bool Recursive) {
    if (Old.isEmpty() || !S.contains(Old))
        return S;
    if (!Recursive) {
        QString r = S;
        return r.replace(Old, New);
    }
    if (New.contains(Old))
        return S; // would never end
    // Each round consumes text after the inserted part, so this ends.
    QString r = S;
    for (qsizetype p = r.indexOf(Old); p >= 0; p = r.indexOf(Old, p))
        r.replace(p, Old.size(), New);
    return r;
}

QString AnsiReplace(const QString& Old, const QString& New, const QString& S) {
    if (Old.isEmpty())
        return S;
    qsizetype p = IndexOfAscii(S, Old, 0);
    if (p < 0)
        return S;
    QString r;
    r.reserve(S.size());
    qsizetype copied = 0;
    for (; p >= 0; p = IndexOfAscii(S, Old, copied)) {
        r += QStringView(S).mid(copied, p - copied);
        r += New;
        copied = p + Old.size();
    }
    r += QStringView(S).mid(copied);
    return r;
}

QString ReplaceAll(const QString& S, const QString& Old, const QString& New, bool CaseSensitive) {
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (Old.isEmpty() || !S.contains(Old, cs))
        return S;
    QString r = S;
    return r.replace(Old, New, cs);
}

void ReplaceAll(QStringList& List, const QString& Old, const QString& New, bool CaseSensitive) {
    if (List.isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    const QString text = ReplaceAll(List.join(crlf) + crlf, Old, New, CaseSensitive);
    // Split as a string list takes a text: CR LF, LF or CR end a line, and a
    // break at the end adds no empty line.
    List.clear();
    qsizetype begin = 0;
    const qsizetype n = text.size();
    while (begin < n) {
        qsizetype i = begin;
        while (i < n && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        List.append(text.mid(begin, i - begin));
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] == u'\n')
            ++i;
        begin = i;
    }
}

QString Replace(const QString& S, const QString& New, int32_t Pos, int32_t Count) {
    const qsizetype at = std::min<qsizetype>(std::max(Pos, 1) - 1, S.size());
    const qsizetype removed = std::clamp<qsizetype>(Count, 0, S.size() - at);
    QString r = S;
    return r.replace(at, removed, New);
}

QString ReplaceSlice(const QString& S, const QString& New, int32_t From, int32_t To) {
    const qsizetype from = std::max(From, 1);
    const qsizetype to = std::min<qsizetype>(To, S.size());
    return Replace(S, New, int32_t(from), int32_t(std::max<qsizetype>(to - from + 1, 0)));
}

QString ReplaceSpecChars(const QString& S) {
    QString r;
    r.reserve(S.size() + 8);
    bool changed = false;
    for (QChar c : S) {
        const char* spelt = nullptr;
        switch (c.unicode()) {
        case u'\u00C4': spelt = "Ae"; break;
        case u'\u00D6': spelt = "Oe"; break;
        case u'\u00DC': spelt = "Ue"; break;
        case u'\u00E4': spelt = "ae"; break;
        case u'\u00F6': spelt = "oe"; break;
        case u'\u00FC': spelt = "ue"; break;
        case u'\u00DF': spelt = "ss"; break;
        default: break;
        }
        if (spelt) {
            r += QLatin1StringView(spelt);
            changed = true;
        } else {
            r += c;
        }
    }
    return changed ? r : S;
}

QString ReplaceDigits(const QString& S, QChar C, bool Number) {
    QString r = S;
    qsizetype i = 0;
    if (Number) {
        const QChar dec = Rtl::FormatSettings().DecimalSeparator;
        while (i < r.size() && (r[i] == u' ' || r[i] == u'+' || r[i] == u'-' || r[i] == u'0' ||
                                r[i] == dec))
            ++i;
    }
    for (; i < r.size(); ++i) {
        const QChar c = r[i];
        if (Number && (c == u'E' || c == u'e'))
            break; // the exponent stays as it is
        if (c >= u'0' && c <= u'9')
            r[i] = C;
    }
    return r;
}

QString DoubleBS(const QString& S) {
    QString r;
    r.reserve(S.size() + 4);
    for (qsizetype i = 0; i < S.size(); ++i) {
        r += S[i];
        if (S[i] == u'\\' && i + 1 < S.size())
            r += u'\\';
    }
    return r;
}

// ---- Identifiers ----

QString MakeValidIdent(const QString& S, const QString& Replacement, const QString& Allowed) {
    QString r;
    r.reserve(S.size());
    for (QChar c : S) {
        const TSysCharSet& valid = r.isEmpty() ? C_IdentFirstChar : C_IdentChar;
        if (valid.Contains(c) || Allowed.contains(c))
            r += c;
        else
            r += Replacement;
    }
    return r;
}

bool IsIdent(const QString& S) {
    for (qsizetype i = 0; i < S.size(); ++i)
        if (!(i == 0 ? C_IdentFirstChar : C_IdentChar).Contains(S[i]))
            return false;
    return true;
}

QString ConvertToIdent(const QString& S) {
    QString r = ReplaceSpecChars(S);
    for (qsizetype i = 0; i < r.size(); ++i)
        if (!(i == 0 ? C_IdentFirstChar : C_IdentChar).Contains(r[i]))
            r[i] = u'_';
    return r;
}

} // namespace StrFunc
