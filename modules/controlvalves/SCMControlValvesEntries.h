// How the control-valve document writes the entries of its links: "A" where
// both items bear the same name, "A>B" where the sending item A and the
// receiving item B differ; per-point entries take the point's suffix on
// their main-module side.
#pragma once

#include <QString>

namespace ControlValveEntries {

// The main-module suffix of a point's items ("" for point 1, 4 is point X).
inline QString Suffix(int Op) {
    switch (Op) {
    case 2:
        return QStringLiteral("Ap2");
    case 3:
        return QStringLiteral("Ap3");
    case 4:
        return QStringLiteral("ApX");
    default:
        return QString();
    }
}

// "A|B" from a list entry written "A" (both sides alike) or "A>B".
inline QString Entry(const char* Text) {
    QString s = QString::fromLatin1(Text);
    const qsizetype arrow = s.indexOf(u'>');
    if (arrow < 0) return s + u'|' + s;
    return s.left(arrow) + u'|' + s.mid(arrow + 1);
}

// The entry with the point's suffix on its main-module side: on A in the In
// lists, on B in the Out lists.
inline QString PointEntry(const char* Text, int Op, bool In) {
    const QString e = Entry(Text);
    const qsizetype bar = e.indexOf(u'|');
    return In ? e.left(bar) + Suffix(Op) + e.mid(bar) : e + Suffix(Op);
}

} // namespace ControlValveEntries
