// Text toolkit, basic routines.
#include "base/text/StrFuncBasic.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace StrFunc {

namespace {

const QChar cQuote = u'"';


// Removes blanks and control characters (codes up to 32) at both ends.
QString TrimCtl(const QString& S) {
    qsizetype b = 0, e = S.size();
    while (b < e && S[b].unicode() <= u' ')
        ++b;
    while (e > b && S[e - 1].unicode() <= u' ')
        --e;
    return (b == 0 && e == S.size()) ? S : S.mid(b, e - b);
}

// 1-based position of Sub in S from the 0-based index From; 0 when none or
// when Sub is empty.
int32_t Find(const QString& Sub, const QString& S, qsizetype From, Qt::CaseSensitivity Cs) {
    if (Sub.isEmpty())
        return 0;
    return int32_t(S.indexOf(Sub, From, Cs) + 1);
}

Qt::CaseSensitivity Case(bool CaseSensitive) {
    return CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

// ---- Choosing and composing ----

QString ConcatStrings(const QString& A, const QString& B, const QString& Separator) {
    if (A.isEmpty())
        return B;
    if (B.isEmpty())
        return A;
    return A + Separator + B;
}

void AddToFilter(QString& Filter, const QString& Condition, bool UseAnd) {
    if (Condition.isEmpty())
        return;
    if (Filter.isEmpty())
        Filter = Condition;
    else
        Filter = QStringLiteral("(%1) %2 (%3)")
                     .arg(Filter, UseAnd ? QStringLiteral("and") : QStringLiteral("or"), Condition);
}

QString AddPostFixStr(const QString& S, const QString& Postfix) {
    if (S.isEmpty() || S.endsWith(Postfix))
        return S;
    return S + Postfix;
}

QString AddToIndex(const QString& S, int32_t Delta, const QStringList& Brackets) {
    const QString open = Brackets.isEmpty() ? QStringLiteral(" [") : Brackets[0];
    const QString close = Brackets.size() < 2 ? QStringLiteral("]") : Brackets[1];
    const qsizetype a = open.isEmpty() ? -1 : S.lastIndexOf(open);
    const qsizetype b = close.isEmpty() ? -1 : S.lastIndexOf(close);
    const qsizetype digitsFrom = a + open.size();
    // The closing text must begin at the last character and follow the opening one.
    if (a >= 0 && b >= 0 && b + 1 >= S.size() && b >= digitsFrom) {
        bool ok = false;
        const int32_t n = QStringView(S).mid(digitsFrom, b - digitsFrom).toInt(&ok);
        const int64_t counted = int64_t(ok ? n : 0) + Delta;
        return S.left(digitsFrom) + QString::number(counted) + S.mid(b);
    }
    return S + open + u'1' + close;
}

QString FillWithBlanks(const QString& S, int32_t Width, bool Colon) {
    qsizetype len = S.size();
    while (len > 0 && S[len - 1] == u' ')
        --len;
    QString r = S.left(len);
    if (Colon && !r.isEmpty() && !r.endsWith(u':'))
        r += u':';
    if (r.size() < Width)
        r += QString(Width - r.size(), u' ');
    return r;
}

QString Chars(QChar C, int32_t N) { return N > 0 ? QString(N, C) : QString(); }

QString MultiStr(const QString& S, int32_t N) { return N > 0 ? S.repeated(N) : QString(); }

QString IterateString(const QString& S, int32_t N) { return MultiStr(S, N); }

QString IntToLetter(int32_t N) {
    if (N < 0)
        return QString();
    char16_t buf[8]; // 26^7 > 2^31
    int i = 8;
    do {
        buf[--i] = char16_t(u'A' + N % 26);
        N /= 26;
    } while (N > 0);
    return QString(reinterpret_cast<const QChar*>(buf + i), 8 - i);
}

QString RectToStr(const TRect& R) {
    return QStringLiteral("%1, %2, %3, %4").arg(R.Left).arg(R.Right).arg(R.Top).arg(R.Bottom);
}

QString ASCIIUnderline(const QString& S) {
    return S + QStringLiteral("\r\n") + QString(S.size(), u'-');
}

QString FirstUpper(const QString& S) {
    QString r = S;
    if (r.isEmpty())
        return r;
    QChar* d = r.data();
    d[0] = QChar(AsciiUpper(d[0].unicode()));
    for (qsizetype i = 1; i < r.size(); ++i)
        d[i] = QChar(AsciiLower(d[i].unicode()));
    return r;
}

QString StrQuote(const QString& S) {
    if (S.isEmpty())
        return QStringLiteral("\"\"");
    QString r = S.startsWith(cQuote) ? S : cQuote + S;
    if (!r.endsWith(cQuote))
        r += cQuote;
    return r;
}

QString NameToMenuCaption(const QString& S) {
    QString r = S;
    return r.replace(u'&', QStringLiteral("&&"));
}

QString MenuCaptionToName(const QString& S) {
    QString r = S;
    return r.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString RandomString(int32_t N, const QString& Alphabet) {
    if (N <= 0 || Alphabet.isEmpty())
        return QString();
    QString r(N, Qt::Uninitialized);
    QRandomGenerator* gen = QRandomGenerator::global();
    for (int32_t i = 0; i < N; ++i)
        r[i] = Alphabet[qsizetype(gen->bounded(quint32(Alphabet.size())))];
    return r;
}

QString BreakLines(const QString& Caption, int Width,
                   const std::function<int(const QString&)>& TextWidth) {
    static constexpr char16_t breakChars[] = u".,:;-*+!\"\u00A7$%&/\\()= ?#";
    const QStringView breaks(breakChars);
    QString result;
    qsizetype start = 0;  // begin of the current line
    qsizetype breakAt = -1; // remembered break point (index after a break character)
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (breaks.contains(Caption[i])) {
            breakAt = i + 1;
            continue;
        }
        // A single character wider than the label stays on its line rather
        // than leaving an empty one.
        if (i == start || TextWidth(Caption.mid(start, i - start + 1)) <= Width)
            continue;
        const qsizetype end = breakAt >= 0 ? breakAt : i;
        result += TrimCtl(Caption.mid(start, end - start));
        result += QStringLiteral("\r\n");
        start = end;
        breakAt = -1;
    }
    result += TrimCtl(Caption.mid(start));
    return result;
}

void BreakLines(QLabel* Label) {
    if (!Label)
        return;
    const QFontMetrics metrics(Label->font());
    Label->setText(BreakLines(Label->text(), Label->width(),
                              [&metrics](const QString& t) { return metrics.horizontalAdvance(t); }));
}

// ---- Comparing and finding ----

bool StrIsEqual(const QString& A, const QString& B, bool CaseSensitive) {
    return A.compare(B, Case(CaseSensitive)) == 0;
}

int32_t CompareLogical(const QString& A, const QString& B) {
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // The run of digits or of other characters that begins at i.
    const auto run = [&](const QString& s, qsizetype i) {
        qsizetype e = i;
        const bool digits = isDigit(s[i]);
        while (e < s.size() && isDigit(s[e]) == digits)
            ++e;
        return QStringView(s).mid(i, e - i);
    };
    qsizetype i = 0, j = 0;
    while (i < A.size() && j < B.size()) {
        const QStringView a = run(A, i);
        const QStringView b = run(B, j);
        i += a.size();
        j += b.size();
        if (isDigit(a[0]) && isDigit(b[0])) {
            // By value: without leading zeros, the longer number is the larger.
            QStringView x = a, y = b;
            while (x.size() > 1 && x[0] == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y[0] == u'0')
                y = y.mid(1);
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y)) return c < 0 ? -1 : 1;
            continue;
        }
        if (const int c = QString::localeAwareCompare(a.toString().toCaseFolded(),
                                                      b.toString().toCaseFolded()))
            return c < 0 ? -1 : 1;
    }
    if (i < A.size()) return 1;
    if (j < B.size()) return -1;
    return 0;
}

bool StrIsIn(const QString& S, const QStringList& List, bool CaseSensitive) {
    return std::any_of(List.begin(), List.end(),
                       [&](const QString& e) { return StrIsEqual(S, e, CaseSensitive); });
}

int32_t StrIndex(const QString& S, const QStringList& List) {
    for (qsizetype i = 0; i < List.size(); ++i)
        if (SameTextAscii(S, List[i]))
            return int32_t(i);
    return -1;
}

bool IsInArray(const QString& S, const QStringList& List) { return List.contains(S); }

bool IsInArray(const QString& S, QStringView Chars) {
    return S.size() == 1 && Chars.contains(S[0]);
}

bool Contains(const QString& Sub, const QString& S) { return !Sub.isEmpty() && S.contains(Sub); }

int32_t PosText(const QString& Sub, const QString& S, bool CaseSensitive) {
    return Find(Sub, S, 0, Case(CaseSensitive));
}

int32_t AnsiTextPos(const QString& Sub, const QString& S) {
    return Find(Sub, S, 0, Qt::CaseInsensitive);
}

int32_t PosAfter(const QString& Sub, const QString& S, int32_t Start, bool CaseSensitive) {
    const qsizetype from = std::max(Start, 1) - 1;
    if (from >= S.size())
        return 0;
    return Find(Sub, S, from, Case(CaseSensitive));
}

int32_t PosAfterL(const QString& Sub, const QString& S, int32_t Start, bool CaseSensitive) {
    const int32_t p = PosAfter(Sub, S, Start, CaseSensitive);
    return p > 0 ? p : int32_t(S.size() + 1);
}

int32_t RPos(const QString& Sub, const QString& S) {
    if (Sub.isEmpty())
        return int32_t(S.size() + 1);
    return int32_t(S.lastIndexOf(Sub) + 1);
}

int32_t PosRight(const QString& Sub, const QString& S) { return RPos(Sub, S); }

int32_t WordPos(const QString& Sub, const QString& S, bool WholeWord) {
    if (Sub.isEmpty())
        return 0;
    qsizetype p = S.indexOf(Sub);
    if (!WholeWord)
        return int32_t(p + 1);
    while (p >= 0) {
        const qsizetype after = p + Sub.size();
        const bool startOk = p == 0 || S[p - 1] == u' ';
        const bool endOk = after == S.size() || S[after] == u' ';
        if (startOk && endOk)
            return int32_t(p + 1);
        p = S.indexOf(Sub, p + 1);
    }
    return 0;
}

int32_t CountStr(const QString& Sub, const QString& S) {
    if (Sub.isEmpty())
        return 0;
    int32_t n = 0;
    for (qsizetype p = S.indexOf(Sub); p >= 0; p = S.indexOf(Sub, p + 1))
        ++n;
    return n;
}

int32_t CountStr(const QStringList& Subs, const QString& S) {
    int32_t n = 0;
    for (const QString& sub : Subs)
        n += CountStr(sub, S);
    return n;
}

int32_t NumberAfterStr(const QString& S, const QString& Key, bool CaseSensitive) {
    const int32_t p = PosText(Key, S, CaseSensitive);
    if (p == 0)
        return 0;
    const qsizetype from = p - 1 + Key.size();
    qsizetype to = from;
    while (to < S.size() && S[to] >= u'0' && S[to] <= u'9')
        ++to;
    bool ok = false;
    const int32_t n = QStringView(S).mid(from, to - from).toInt(&ok);
    return ok ? n : 0; // no digit, or too many for an integer
}

QString DelIdenticalPart(const QString& A, const QString& B) {
    const qsizetype n = std::min(A.size(), B.size());
    qsizetype i = 0;
    while (i < n && A[i] == B[i])
        ++i;
    return B.mid(i);
}

// ---- Cutting ----

QString LeftStr(const QString& S, int32_t N) { return N > 0 ? S.left(N) : QString(); }

QString RightStr(const QString& S, int32_t N) { return N > 0 ? S.right(N) : QString(); }

QString StrSlice(const QString& S, int32_t From, int32_t To) {
    const qsizetype from = std::max(From, 1);
    const qsizetype to = std::min<qsizetype>(To, S.size());
    return to >= from ? S.mid(from - 1, to - from + 1) : QString();
}

QString TrimLeftCount(const QString& S, int32_t N) { return N > 0 ? S.mid(N) : S; }

QString TrimRightCount(const QString& S, int32_t N) {
    if (N <= 0)
        return S;
    return N >= S.size() ? QString() : S.left(S.size() - N);
}

QString StrBeforeBrackets(const QString& S) {
    const qsizetype p = S.indexOf(u'[');
    return p >= 0 ? S.left(p) : QString();
}

QString StrInBrackets(const QString& S, QChar Open) {
    static constexpr char16_t opens[] = u"({[<";
    static constexpr char16_t closes[] = u")}]>";
    const qsizetype kind = QStringView(opens).indexOf(Open);
    if (kind < 0)
        return QString();
    const QChar close = QChar(closes[kind]);
    const qsizetype begin = S.indexOf(Open) + 1; // 0 when S holds no Open
    int depth = 0;
    for (qsizetype i = begin; i < S.size(); ++i) {
        if (S[i] == Open)
            ++depth;
        else if (S[i] == close && depth-- == 0)
            return S.mid(begin, i - begin);
    }
    return QString();
}

QString GetFirstStr(const QString& Sep, const QString& S) {
    if (Sep.isEmpty())
        return S;
    const qsizetype p = S.indexOf(Sep);
    if (p < 0)
        return S;
    if (Sep == cQuote) {
        const qsizetype q = S.indexOf(cQuote, p + 1);
        return q < 0 ? S : S.mid(p + 1, q - p - 1);
    }
    return S.left(p);
}

QString GetLastStr(const QString& Sep, const QString& S) {
    if (Sep.isEmpty())
        return QString();
    const qsizetype p = S.indexOf(Sep);
    return p < 0 ? QString() : S.mid(p + Sep.size());
}

QString GetDelFirstStr(const QString& Sep, QString& S, bool Quotes) {
    qsizetype end = -1;
    if (Sep.isEmpty()) {
        // the whole text is the part
    } else if (!Quotes) {
        end = S.indexOf(Sep);
    } else {
        bool inside = false;
        for (qsizetype i = 0; i < S.size(); ++i) {
            if (S[i] == cQuote) {
                if (i + 1 < S.size() && S[i + 1] == cQuote)
                    S.remove(i + 1, 1); // a doubled quote stands for one and keeps the state
                else
                    inside = !inside;
            } else if (!inside && QStringView(S).mid(i).startsWith(Sep)) {
                end = i;
                break;
            }
        }
    }
    QString part;
    if (end < 0) {
        part = S;
        S.clear();
    } else {
        part = S.left(end);
        S.remove(0, end + Sep.size());
    }
    return part;
}

QString FirstStr(const QString& S) {
    const QString t = TrimCtl(S);
    if (!t.startsWith(cQuote))
        return t;
    const qsizetype q = t.indexOf(cQuote, 1);
    return q < 0 ? QString() : t.mid(1, q - 1);
}

QString CutLastStringPart(const QString& S, QChar C) {
    const qsizetype p = S.lastIndexOf(C);
    return p < 0 ? S : S.left(p);
}

QString StringPart(const QString& S, int32_t Index, QStringView Separators, bool SkipLeading,
                   bool MergeRuns, bool FromLeft) {
    const qsizetype n = S.size();
    const qsizetype step = FromLeft ? 1 : -1;
    qsizetype p = FromLeft ? 0 : n - 1;
    auto inside = [&] { return p >= 0 && p < n; };
    auto isSep = [&] { return Separators.contains(S[p]); };
    if (SkipLeading)
        while (inside() && isSep())
            p += step;
    int32_t counter = 1;
    while (inside() && counter < Index) {
        if (isSep()) {
            ++counter;
            if (MergeRuns)
                while (inside() && isSep())
                    p += step;
            else
                p += step;
        } else {
            p += step;
        }
    }
    if (counter != Index)
        return QString();
    const qsizetype first = p;
    while (inside() && !isSep())
        p += step;
    // The run lies between first and p (exclusive) in scanning direction.
    return FromLeft ? S.mid(first, p - first) : S.mid(p + 1, first - p);
}

QString FirstStringPart(const QString& S, QStringView Separators) {
    return StringPart(S, 1, Separators, true, true, true);
}

namespace {

// The run of characters of Set from Start; the last character of S is never
// taken.
QString TokenRun(const QString& S, int32_t Start, const TSysCharSet& Set) {
    const qsizetype from = std::max(Start, 1) - 1;
    qsizetype i = from;
    while (i < S.size() - 1 && Set.Contains(S[i]))
        ++i;
    return i > from ? S.mid(from, i - from) : QString();
}

constexpr TSysCharSet cAlphaNum = C_IdentChar - TSysCharSet{u'_'};

} // namespace

QString GetNextToken(const QString& S, int32_t Start) { return TokenRun(S, Start, cAlphaNum); }

QString GetNextTokenUnCut(const QString& S, int32_t Start) {
    return TokenRun(S, Start, C_IdentChar);
}

QString GetNextTokenCut(const QString& S, int32_t Start) {
    const QString token = TokenRun(S, Start, C_IdentChar);
    const qsizetype p = token.lastIndexOf(u'_');
    return p > 0 ? token.left(p) : QString();
}

// ---- Splitting and joining ----

namespace {

void AppendPart(QStringList& List, QString Part, bool Quotes, bool Trim) {
    if (Trim)
        Part = TrimCtl(Part);
    if (Quotes)
        Part.remove(cQuote);
    List.append(Part);
}

} // namespace

void Explode(const QString& S, const QString& Sep, QStringList& List, bool Quotes, bool Trim) {
    QString rest = S;
    while (!rest.isEmpty())
        AppendPart(List, GetDelFirstStr(Sep, rest, Quotes), Quotes, Trim);
}

void ExplodeSpecial(const QString& S, const QString& Sep, QStringList& List, bool Quotes,
                    bool Trim) {
    QString rest = S;
    while (!rest.isEmpty()) {
        if (rest.startsWith(u'[')) {
            const qsizetype close = rest.indexOf(u']', 1);
            if (close < 0) {
                List.append(rest.mid(1));
                rest.clear();
            } else {
                List.append(rest.mid(1, close - 1));
                rest.remove(0, close + 2); // the bracket and the separator after it
            }
        } else {
            AppendPart(List, GetDelFirstStr(Sep, rest, Quotes), Quotes, Trim);
        }
    }
}

QString Implode(const QString& Sep, const QStringList& List, bool Quote, bool Trim,
                bool KeepEmpty) {
    QString r;
    bool first = true;
    for (const QString& item : List) {
        if (item.isEmpty() && !KeepEmpty)
            continue;
        if (!first)
            r += Sep;
        first = false;
        if (Quote)
            r += cQuote;
        r += Trim ? TrimCtl(item) : item;
        if (Quote)
            r += cQuote;
    }
    return r;
}

QString AsciiLower(const QString& S) {
    QString r = S;
    for (QChar& c : r)
        c = QChar(AsciiLower(c.unicode()));
    return r;
}

} // namespace StrFunc
