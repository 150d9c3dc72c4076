#include "base/text/StrFuncLists.h"

#include "base/declarations/BasicDecl.h"

#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/rtl/TryFinally.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncConvert.h"
#include "base/text/StrFuncTrim.h"

#include <QHash>
#include <QSet>

namespace StrFunc {

namespace {

const QString cCrLf = QStringLiteral("\r\n");

bool IsSectionStart(const QString& line) { return TrimSpc(line).startsWith(u'['); }

QString SectionHeader(const QString& section) { return u'[' + section + u']'; }

// The run of lines after the header (or from the top without one) up to the
// next section start.
void SectionBounds(const QString& section, const TStringList& list, int& headerIndex, int& first,
                   int& end) {
    headerIndex = list.IndexOf(SectionHeader(section));
    first = headerIndex + 1;
    end = first;
    while (end < list.Count() && !IsSectionStart(list.Strings(end)))
        ++end;
}

bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Character normalisation of SearchMatch from the substitution classes.
class TSubstitution {
public:
    explicit TSubstitution(const TStringList* subst) {
        if (!subst)
            return;
        for (int line = 0; line < subst->Count(); ++line) {
            const QString& s = subst->Strings(line);
            for (QChar c : s) {
                if (fMap.contains(c))
                    continue; // line 0 and earlier lines win
                fMap.insert(c, line == 0 ? QChar() : s.front());
            }
        }
    }

    QString Apply(const QString& s) const {
        if (fMap.isEmpty())
            return s;
        QString result;
        result.reserve(s.size());
        for (QChar c : s) {
            const auto it = fMap.constFind(c);
            if (it == fMap.constEnd())
                result += c;
            else if (!it->isNull())
                result += *it;
        }
        return result;
    }

private:
    // Null: the character is dropped.
    QHash<QChar, QChar> fMap;
};

} // namespace

// ---- Settings strings ----

bool IsValidIniStr(const QString& S) { return S.contains(u'='); }

QString GetIniStrName(const QString& S) {
    const qsizetype p = S.indexOf(u'=');
    return p < 0 ? QString() : S.left(p);
}

QString GetIniStrStrValue(const QString& S) {
    const qsizetype p = S.indexOf(u'=');
    return p < 0 ? S : S.mid(p + 1);
}

int32_t GetIniStrIntValue(const QString& S) {
    const QString value = GetIniStrStrValue(S);
    // The integer reader answers with the default for a text that is no
    // integer; only such a text gives back both defaults.
    const int32_t n = MyStrToInt(value, 0);
    if (n == 0 && MyStrToInt(value, 1) == 1)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return n;
}

bool GetIniStrBoolValue(const QString& S) { return MyStrToBool(GetIniStrStrValue(S)); }

QString GetIniStrStrValue(const QString& Name, const TStringList& List, const QString& Default) {
    for (int i = 0; i < List.Count(); ++i) {
        const QString& line = List.Strings(i);
        if (StrIsEqual(GetIniStrName(line), Name, false)) {
            QString value = GetIniStrStrValue(line);
            if (!value.isEmpty())
                return value;
        }
    }
    return Default;
}

int32_t GetIniStrIntValue(const QString& Name, const TStringList& List, int32_t Default) {
    for (int i = 0; i < List.Count(); ++i)
        if (StrIsEqual(GetIniStrName(List.Strings(i)), Name, false))
            return GetIniStrIntValue(List.Strings(i));
    return Default;
}

bool GetIniStrBoolValue(const QString& Name, const TStringList& List, bool Default) {
    for (int i = 0; i < List.Count(); ++i)
        if (StrIsEqual(GetIniStrName(List.Strings(i)), Name, false))
            return GetIniStrBoolValue(List.Strings(i));
    return Default;
}

QString GetIniStrName(const QString& Value, const TStringList& List, const QString& Default) {
    for (int i = 0; i < List.Count(); ++i)
        if (StrIsEqual(GetIniStrStrValue(List.Strings(i)), Value, false))
            return GetIniStrName(List.Strings(i));
    return Default;
}

int32_t IndexOfIniStr(const QString& Name, const TStringList& List) {
    for (int i = List.Count() - 1; i >= 0; --i)
        if (GetIniStrName(List.Strings(i)) == Name)
            return i;
    return -1;
}

int32_t IndexOfValue(const QString& Value, const TStringList& List) {
    for (int i = 0; i < List.Count(); ++i)
        if (GetIniStrStrValue(List.Strings(i)) == Value)
            return i;
    return -1;
}

void AddIniStr(const QString& Name, const QString& Value, TStringList& List,
               const QString& Default) {
    const int index = IndexOfIniStr(Name, List);
    if (index >= 0)
        List.Delete(index);
    if (Value != Default)
        List.Add(Name + u'=' + Value);
}

// ---- Scoped names ----

QString IniStrIdent(const QString& S) {
    const qsizetype p = S.indexOf(u':');
    return p < 0 ? S : S.left(p);
}

bool IniStrIsPrivate(const QString& S) {
    const qsizetype p = S.indexOf(u':');
    return (p < 0 ? S : S.mid(p + 1)) == QLatin1String("private");
}

QString IniStrReadable(const QString& S, bool NotFound) {
    QString result = IniStrIdent(S) + QStringLiteral(" [") +
                     (IniStrIsPrivate(S) ? BasicDecl::rsPrivat() : BasicDecl::rsOeffentlich()) + u']';
    if (NotFound)
        result += QStringLiteral(" - ") + BasicDecl::rsSchemeNotFound();
    return result;
}

// ---- Lists ----

int32_t AddNoDubs(TStringList& List, const QString& S, const QString& KeySep) {
    if (KeySep.isEmpty()) {
        const int index = List.IndexOf(S);
        return index >= 0 ? index : List.Add(S);
    }
    auto keyOf = [&](const QString& line) {
        const qsizetype p = line.indexOf(KeySep);
        return p < 0 ? QString() : line.left(p);
    };
    const QString key = keyOf(S);
    for (int i = 0; i < List.Count(); ++i)
        if (StrIsEqual(keyOf(List.Strings(i)), key, false))
            return i;
    return List.Add(S);
}

void DelDubs(TStringList& List) {
    List.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            QSet<QString> seen;
            for (int i = 0; i < List.Count();) {
                if (seen.contains(List.Strings(i))) {
                    List.Delete(i);
                } else {
                    seen.insert(List.Strings(i));
                    ++i;
                }
            }
        },
        [&] { List.EndUpdate(); });
}

QString DelDubsStr(const QString& S) {
    TStringList list;
    list.SetText(S);
    DelDubs(list);
    QString result = list.ToQStringList().join(cCrLf);
    while (result.endsWith(u'\r') || result.endsWith(u'\n'))
        result.chop(1);
    return result;
}

QString StringsToStr(const TStringList& List, QChar C) {
    QString text;
    for (int i = 0; i < List.Count(); ++i)
        text += List.Strings(i) + cCrLf;
    return text.replace(cCrLf, QString(C));
}

void StrToStrings(TStringList& List, const QString& S, QChar C) {
    QString text = S;
    List.SetText(text.replace(C, u'\r'));
}

bool FindSection(const QString& Section, const TStringList& List, TStringList& Target) {
    Target.Clear();
    int header, first, end;
    SectionBounds(Section, List, header, first, end);
    if (header < 0)
        return false;
    Target.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (int i = first; i < end; ++i) {
                const QString line = TrimSpc(List.Strings(i));
                if (!line.isEmpty()) Target.Add(line);
            }
        },
        [&] { Target.EndUpdate(); });
    return true;
}

bool ReplaceSection(const QString& Section, TStringList& List, const TStringList& New) {
    int header, first, end;
    SectionBounds(Section, List, header, first, end);
    // New may be List itself: its lines are taken before anything changes.
    const QStringList lines = New.ToQStringList();
    List.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (int i = end - 1; i >= first; --i)
                List.Delete(i);
            for (qsizetype i = 0; i < lines.size(); ++i)
                List.Insert(first + int(i), lines[i]);
        },
        [&] { List.EndUpdate(); });
    return header >= 0;
}

void SLInclude(TStringList& Target, const TStringList& Source, int32_t Index) {
    const int count = Source.Count();
    std::vector<std::pair<QString, TObject*>> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.emplace_back(Source.Strings(i), Source.Objects(i));
    Target.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            for (int i = 0; i < count; ++i)
                Target.InsertObject(Index + i, lines[i].first, lines[i].second);
        },
        [&] { Target.EndUpdate(); });
}

void ExtractSL(TStringList& Source, TStringList& Target, int32_t Start, int32_t Stop,
               bool Delete) {
    for (int i = Start; i <= Stop; ++i)
        Target.AddObject(Source.Strings(i), Source.Objects(i));
    if (!Delete)
        return;
    // Extract, not Delete: the objects now belong to the lines in Target.
    for (int i = Stop; i >= Start; --i)
        Source.Extract(i);
}

// ---- Searching ----

int32_t SearchMatch(const QString& Text, const TStringList& List, bool Sorted, int32_t Start,
                    TESearchOptions Option, const TStringList* Subst, bool CaseSensitive) {
    if (Text.isEmpty())
        return -1;
    const TSubstitution subst(Subst);
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString typed = subst.Apply(Text);
    // Entry against the typed text, as a prefix test.
    auto compare = [&](int index) {
        return QString::compare(subst.Apply(List.Strings(index)).left(typed.size()), typed, cs);
    };
    const int count = List.Count();

    if (Sorted) {
        int lo = -1;
        int hi = count - 1;
        int probe = hi;
        bool once = count == 1;
        while (hi - lo > 1 || once) {
            once = false;
            const int c = compare(probe);
            if (c == 0) {
                while (probe > 0 && compare(probe - 1) == 0)
                    --probe;
                return probe;
            }
            if (c < 0)
                lo = probe;
            else
                hi = probe;
            probe = (lo + hi) / 2;
        }
        switch (Option) {
        case soNext:
            if (probe == 0 && compare(0) > 0)
                return 0;
            return std::min(count - 1, probe + 1);
        case soPrev:
            return probe;
        case soExact:
            break;
        }
        return -1;
    }

    int candidate = -1;
    QString candidateText;
    for (int i = std::max(Start + 1, 0); i < count; ++i) {
        const int c = compare(i);
        if (c == 0)
            return i;
        if (Option == soExact)
            continue;
        // Candidates are ordered by their whole texts.
        const QString entry = subst.Apply(List.Strings(i));
        if (Option == soNext && c > 0 &&
            (candidate < 0 || QString::compare(entry, candidateText, cs) < 0)) {
            candidate = i;
            candidateText = entry;
        } else if (Option == soPrev && c < 0 &&
                   (candidate < 0 || QString::compare(entry, candidateText, cs) > 0)) {
            candidate = i;
            candidateText = entry;
        }
    }
    return candidate;
}

bool FilterMatch(const QString& Filter, const QString& Text, const TEFilterOptions& Options) {
    if (Filter.isEmpty())
        return false;
    const QString filter = Options.CaseSensitive ? Filter : Filter.toUpper();
    const QString text = Options.CaseSensitive ? Text : Text.toUpper();
    for (qsizetype p = text.indexOf(filter); p >= 0; p = text.indexOf(filter, p + 1)) {
        const qsizetype after = p + filter.size();
        if (Options.BeginOfWord && p > 0 && IsAsciiAlnum(text[p - 1]))
            continue;
        if (Options.WholeWordsOnly && after < text.size() && IsAsciiAlnum(text[after]))
            continue;
        return true;
    }
    return false;
}

} // namespace StrFunc
