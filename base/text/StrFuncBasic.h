// Text toolkit, basic routines: choosing between texts, composing small
// texts, comparing and finding, cutting, splitting into lists and joining.
// Positions count from 1, 0 means not found; slices are clipped to the text.
#pragma once

#include "base/rtl/Types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QLabel;

// State of a yes, no or ask-each-time setting.
enum TEDlgTriState : uint8_t { dtYes, dtNo, dtDlg };

// A set of characters with the codes 0 to 255; a character above U+00FF is
// never a member.
class TSysCharSet {
public:
    constexpr TSysCharSet() = default;
    constexpr TSysCharSet(std::initializer_list<char16_t> chars) {
        for (char16_t c : chars)
            Include(c);
    }
    // The characters First to Last, both included.
    static constexpr TSysCharSet Range(char16_t First, char16_t Last) {
        TSysCharSet s;
        for (unsigned c = First; c <= Last && c < 256; ++c)
            s.Include(char16_t(c));
        return s;
    }

    constexpr bool Contains(char16_t c) const {
        return c < 256 && (fBits[c >> 6] >> (c & 63) & 1u) != 0;
    }
    constexpr bool Contains(QChar c) const { return Contains(c.unicode()); }
    constexpr bool IsEmpty() const { return (fBits[0] | fBits[1] | fBits[2] | fBits[3]) == 0; }

    constexpr TSysCharSet& Include(char16_t c) {
        if (c < 256)
            fBits[c >> 6] |= uint64_t(1) << (c & 63);
        return *this;
    }
    constexpr TSysCharSet& Exclude(char16_t c) {
        if (c < 256)
            fBits[c >> 6] &= ~(uint64_t(1) << (c & 63));
        return *this;
    }

    friend constexpr TSysCharSet operator+(TSysCharSet a, const TSysCharSet& b) {
        for (int i = 0; i < 4; ++i)
            a.fBits[i] |= b.fBits[i];
        return a;
    }
    friend constexpr TSysCharSet operator-(TSysCharSet a, const TSysCharSet& b) {
        for (int i = 0; i < 4; ++i)
            a.fBits[i] &= ~b.fBits[i];
        return a;
    }
    friend constexpr TSysCharSet operator*(TSysCharSet a, const TSysCharSet& b) {
        for (int i = 0; i < 4; ++i)
            a.fBits[i] &= b.fBits[i];
        return a;
    }
    friend constexpr bool operator==(const TSysCharSet&, const TSysCharSet&) = default;

private:
    uint64_t fBits[4] = {0, 0, 0, 0};
};

namespace StrFunc {

// Letter case of ASCII letters only, as names of files, tags, attributes and
// properties compare; every other character stays as it is.
constexpr char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + 32 : c; }
constexpr char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? c - 32 : c; }
QString AsciiLower(const QString& S);
// Equal when only the letter case of ASCII letters differs. Inline: item
// lookups by name compare with it on every value a calculation reads.
inline bool SameTextAscii(QStringView A, QStringView B) {
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        const char16_t a = A[i].unicode(), b = B[i].unicode();
        if (a != b && AsciiLower(a) != AsciiLower(b)) return false;
    }
    return true;
}

// Characters that may begin an identifier: "A".."Z", "_", "a".."z".
inline constexpr TSysCharSet C_IdentFirstChar =
    TSysCharSet::Range(u'A', u'Z') + TSysCharSet::Range(u'a', u'z') + TSysCharSet{u'_'};
// Characters of an identifier: "0".."9", "A".."Z", "_", "a".."z".
inline constexpr TSysCharSet C_IdentChar = C_IdentFirstChar + TSysCharSet::Range(u'0', u'9');
// Tab, line feed, carriage return and blank.
inline constexpr TSysCharSet C_WhiteSpace = {u'\t', u'\n', u'\r', u' '};
// The same characters as an array, in this order: line feed, carriage
// return, blank, tab. Usable wherever a routine takes an array of characters.
inline constexpr QChar C_WhiteSpaceArray[4] = {u'\n', u'\r', u' ', u'\t'};

// ---- Choosing and composing ----

inline QString IfStr(bool Cond, const QString& A, const QString& B) { return Cond ? A : B; }
inline QString IfStrEmpty(const QString& A, const QString& B) { return A.isEmpty() ? B : A; }
inline bool IfBool(bool Cond, bool A, bool B) { return Cond ? A : B; }
inline int32_t IfInt(bool Cond, int32_t A, int32_t B) { return Cond ? A : B; }
inline TEDlgTriState BoolToDlgTriState(bool B) { return B ? dtYes : dtNo; }

// A, then Separator only when both A and B are not empty, then B.
QString ConcatStrings(const QString& A, const QString& B, const QString& Separator);
// Adds a condition to a data-set filter expression: "(old) and (new)" or
// "(old) or (new)"; an empty Filter takes Condition, an empty Condition
// changes nothing.
void AddToFilter(QString& Filter, const QString& Condition, bool UseAnd);
// S followed by Postfix unless S already ends with it; empty S stays empty.
QString AddPostFixStr(const QString& S, const QString& Postfix);
// Counts a bracketed number at the end of a name up by Delta: "Name [1]" ->
// "Name [2]"; a name without one gets "1": "Name" -> "Name [1]". Brackets
// holds the opening and closing texts (default " [" and "]").
QString AddToIndex(const QString& S, int32_t Delta, const QStringList& Brackets = {});
// S without trailing blanks, then ":" when Colon is set (and S is not empty
// and does not end with one), then blanks up to Width characters.
QString FillWithBlanks(const QString& S, int32_t Width, bool Colon);
// C repeated N times.
QString Chars(QChar C, int32_t N);
// S repeated N times.
QString MultiStr(const QString& S, int32_t N);
QString IterateString(const QString& S, int32_t N);
// N in base 26 with the digits "A" to "Z": 0 -> "A", 25 -> "Z", 26 -> "BA".
// A negative N gives the empty text.
QString IntToLetter(int32_t N);
// The four numbers in the order Left, Right, Top, Bottom, joined by ", ".
QString RectToStr(const TRect& R);
// S, CR LF, and a line of "-" as long as S.
QString ASCIIUnderline(const QString& S);
// The leading character upper-cased, the rest lower-cased (ASCII letters only).
QString FirstUpper(const QString& S);
// S between double quotes, adding only the missing ones; empty gives "\"\"".
QString StrQuote(const QString& S);
// Every "&" doubled so that a name shows literally in a menu caption.
QString NameToMenuCaption(const QString& S);
// Every "&&" turned back into "&".
QString MenuCaptionToName(const QString& S);
// N characters drawn uniformly from Alphabet (empty when Alphabet is empty).
QString RandomString(int32_t N, const QString& Alphabet);
// Breaks the label's caption into lines (CR LF) that fit the label's width.
void BreakLines(QLabel* Label);
// The line breaking of BreakLines for a text, a width and a text measure.
QString BreakLines(const QString& Caption, int Width,
                   const std::function<int(const QString&)>& TextWidth);

// ---- Comparing and finding (ordinal unless a case rule is named) ----

// Equality, exact or ignoring case (letters of every language fold).
bool StrIsEqual(const QString& A, const QString& B, bool CaseSensitive);
// The natural order of names: letter case ignored, runs of digits compared by
// their value ("x 9" before "x 10"), the other parts in the user's locale.
// Result < 0, 0 or > 0.
int32_t CompareLogical(const QString& A, const QString& B);
// True when an element of List equals S as in StrIsEqual.
bool StrIsIn(const QString& S, const QStringList& List, bool CaseSensitive);
// Index from 0 of the earliest element equal to S ignoring ASCII case; -1 when none.
int32_t StrIndex(const QString& S, const QStringList& List);
// True when an element of List equals S exactly.
bool IsInArray(const QString& S, const QStringList& List);
// True when S is exactly one character long and that character is in Chars.
bool IsInArray(const QString& S, QStringView Chars);
// Sub occurs in S; an empty Sub never occurs.
bool Contains(const QString& Sub, const QString& S);
// Position of the earliest Sub in S, exact or ignoring case; 0 when none.
int32_t PosText(const QString& Sub, const QString& S, bool CaseSensitive);
// Position of Sub in S ignoring case; 0 when none.
int32_t AnsiTextPos(const QString& Sub, const QString& S);
// Position of the earliest Sub that begins at or after Start; 0 when none.
int32_t PosAfter(const QString& Sub, const QString& S, int32_t Start, bool CaseSensitive);
// As PosAfter, but Length(S) + 1 when none.
int32_t PosAfterL(const QString& Sub, const QString& S, int32_t Start, bool CaseSensitive);
// Position of the last Sub in S; 0 when none; an empty Sub gives Length(S) + 1.
int32_t RPos(const QString& Sub, const QString& S);
int32_t PosRight(const QString& Sub, const QString& S);
// Position of Sub; with WholeWord only an occurrence bounded by blanks or
// the ends of S counts.
int32_t WordPos(const QString& Sub, const QString& S, bool WholeWord);
// Occurrences of Sub in S, overlapping ones included: "aa" is twice in "aaa".
int32_t CountStr(const QString& Sub, const QString& S);
// The sum of CountStr over Subs.
int32_t CountStr(const QStringList& Subs, const QString& S);
// The number written by the digits right after the earliest Key in S; 0
// when Key does not occur or no digit follows.
int32_t NumberAfterStr(const QString& S, const QString& Key, bool CaseSensitive);
// B without the longest leading part it has in common with A.
QString DelIdenticalPart(const QString& A, const QString& B);

// ---- Cutting ----

QString LeftStr(const QString& S, int32_t N);
QString RightStr(const QString& S, int32_t N);
// The characters From to To, both included.
QString StrSlice(const QString& S, int32_t From, int32_t To);
// S without its leading N characters.
QString TrimLeftCount(const QString& S, int32_t N);
// S without its last N characters.
QString TrimRightCount(const QString& S, int32_t N);
// The text before the earliest "["; empty when S holds none.
QString StrBeforeBrackets(const QString& S);
// The text between the earliest Open ("(", "{", "[" or "<") and its matching
// closing bracket, nested pairs included: "a(b(c)d)e" -> "b(c)d".
QString StrInBrackets(const QString& S, QChar Open);
// The part before the earliest Sep (all of S without one); for a double
// quote as Sep the text between the first two double quotes.
QString GetFirstStr(const QString& Sep, const QString& S);
// The part after the earliest Sep; empty without one.
QString GetLastStr(const QString& Sep, const QString& S);
// Cuts the part before the earliest Sep off S and returns it; S keeps what
// follows the separator. With Quotes a Sep inside double quotes does not
// count and a doubled double quote is collapsed into one.
QString GetDelFirstStr(const QString& Sep, QString& S, bool Quotes);
// S trimmed; when it begins with a double quote, the text up to the next one.
QString FirstStr(const QString& S);
// S up to, not including, its last C; S unchanged without one.
QString CutLastStringPart(const QString& S, QChar C);
// The Index-th part of S (from 1) between characters of Separators, counted
// from the left or from the right.
QString StringPart(const QString& S, int32_t Index, QStringView Separators, bool SkipLeading,
                   bool MergeRuns, bool FromLeft);
// The first part, leading separators skipped and runs merged.
QString FirstStringPart(const QString& S, QStringView Separators);
// The run of letters and digits beginning at Start. As with the two below,
// the last character of S never belongs to the token.
QString GetNextToken(const QString& S, int32_t Start);
// The run of identifier characters beginning at Start.
QString GetNextTokenUnCut(const QString& S, int32_t Start);
// The identifier run beginning at Start, cut before its last underscore;
// empty when it holds none.
QString GetNextTokenCut(const QString& S, int32_t Start);

// ---- Splitting and joining ----

// Appends the parts of S between Sep to List (List is not cleared). With
// Quotes a Sep inside double quotes does not split and the quotes are
// removed; with Trim blanks and control characters go at both ends.
void Explode(const QString& S, const QString& Sep, QStringList& List, bool Quotes, bool Trim);
// As Explode, but a part beginning with "[" runs to the next "]" whatever it
// holds and is taken unchanged.
void ExplodeSpecial(const QString& S, const QString& Sep, QStringList& List, bool Quotes,
                    bool Trim);
// Joins the items of List with Sep; empty items are skipped unless KeepEmpty.
QString Implode(const QString& Sep, const QStringList& List, bool Quote, bool Trim,
                bool KeepEmpty);

} // namespace StrFunc
