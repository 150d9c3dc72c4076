// Character classes of the expression tokenizer: white space, the first and
// further characters of names, and the characters of number texts.
#pragma once

#include <QChar>
#include <cstdint>
#include <string_view>

namespace UParserConst {

// A set of ASCII characters; no character beyond ASCII is a member.
class TCharSet {
public:
    constexpr TCharSet(std::u16string_view members) {
        for (char16_t c : members)
            if (c < 128) fBits[c / 64] |= uint64_t(1) << (c % 64);
    }
    constexpr bool Contains(char16_t c) const {
        return c < 128 && ((fBits[c / 64] >> (c % 64)) & 1u);
    }
    bool Contains(QChar c) const { return Contains(c.unicode()); }

private:
    uint64_t fBits[2] = {0, 0};
};

inline constexpr TCharSet CWhiteSpc{u"\t\n\r "};
inline constexpr TCharSet CIdentFirstChar{u"ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"};
inline constexpr TCharSet CIdentChar{
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"};
inline constexpr TCharSet CNumbers{u"0123456789"};
inline constexpr TCharSet CNumberSigns{u",.0123456789Ee"};

} // namespace UParserConst
