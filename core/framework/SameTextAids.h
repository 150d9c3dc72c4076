// Equality of two texts ignoring letter case, as QString::compare with
// Qt::CaseInsensitive finds it, for the names and link entries of the
// framework, which are ASCII: the texts are compared a character at a time
// with the case of ASCII letters folded, and handed to Qt's comparison only
// where a character beyond ASCII differs (one may fold to an ASCII letter,
// as the Kelvin sign does to "k").
#pragma once

#include <QString>
#include <QStringView>

namespace SameTextAids {

inline bool SameTextIgnoringCase(QStringView A, QStringView B) {
    if (A.size() != B.size()) return false;
    const char16_t* a = A.utf16();
    const char16_t* b = B.utf16();
    for (qsizetype i = 0; i < A.size(); ++i) {
        const char16_t x = a[i], y = b[i];
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return A.compare(B, Qt::CaseInsensitive) == 0;
        const char16_t lx = (x >= u'A' && x <= u'Z') ? char16_t(x + 32) : x;
        const char16_t ly = (y >= u'A' && y <= u'Z') ? char16_t(y + 32) : y;
        if (lx != ly) return false;
    }
    return true;
}

} // namespace SameTextAids
