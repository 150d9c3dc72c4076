// How the control-valve document writes the entries of its links: "A" where
// both items bear the same name, "A>B" where the sending item A and the
// receiving item B differ; per-point entries take the point's suffix on
// their main-module side.
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace ControlValveEntries {

// The main-module suffix of a point's items ("" for point 1, 4 is point X).
inline QStringView SuffixView(int Op) {
    switch (Op) {
    case 2:
        return u"Ap2";
    case 3:
        return u"Ap3";
    case 4:
        return u"ApX";
    default:
        return {};
    }
}

inline QString Suffix(int Op) {
    // The suffixes are static texts: shared, not copied.
    const QStringView suffix = SuffixView(Op);
    if (suffix.isEmpty()) return QString();
    return QString::fromRawData(suffix.data(), suffix.size());
}

namespace Detail {

// A + AfterA + "|" + B + AfterB in one string: a document writes thousands
// of entries while it is made, and each piece appended on its own grew the
// string again.
inline QString Joined(std::string_view A, QStringView AfterA, std::string_view B,
                      QStringView AfterB) {
    QString result(qsizetype(A.size() + AfterA.size() + 1 + B.size() + AfterB.size()),
                   Qt::Uninitialized);
    QChar* out = result.data();
    const auto put = [&out](std::string_view Text) {
        for (const char c : Text)
            *out++ = QLatin1Char(c);
    };
    const auto putView = [&out](QStringView Text) {
        for (const QChar c : Text)
            *out++ = c;
    };
    put(A);
    putView(AfterA);
    *out++ = u'|';
    put(B);
    putView(AfterB);
    return result;
}

// The sending and the receiving name of a list entry written "A" or "A>B".
inline void Split(const char* Text, std::string_view& A, std::string_view& B) {
    const std::string_view s(Text);
    const std::size_t arrow = s.find('>');
    A = arrow == std::string_view::npos ? s : s.substr(0, arrow);
    B = arrow == std::string_view::npos ? s : s.substr(arrow + 1);
}

} // namespace Detail

// "A|B" from a list entry written "A" (both sides alike) or "A>B".
inline QString Entry(const char* Text) {
    std::string_view a, b;
    Detail::Split(Text, a, b);
    return Detail::Joined(a, {}, b, {});
}

// The entry with the point's suffix on its main-module side: on A in the In
// lists, on B in the Out lists.
inline QString PointEntry(const char* Text, int Op, bool In) {
    std::string_view a, b;
    Detail::Split(Text, a, b);
    const QStringView suffix = SuffixView(Op);
    return In ? Detail::Joined(a, suffix, b, {}) : Detail::Joined(a, {}, b, suffix);
}

} // namespace ControlValveEntries
