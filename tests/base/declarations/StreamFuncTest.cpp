#include "base/declarations/StreamFunc.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace StreamFuncTest {

using namespace StreamFunc;

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// One primitive: how it is written, the bytes it must give, and a check that
// reading it back gives the value again.
struct TPrimitiveCase {
    const char* what;
    std::function<void(TStream&)> write;
    const char* bytes;
    std::function<bool(TStream&)> readsBack;
};

TEST(StreamFunc, EveryPrimitiveHasItsByteLayoutAndReadsBack) {
    const QUuid guid(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    const TPrimitiveCase cases[] = {
        {"integer", [](TStream& s) { WriteIntToStream(-2, s); }, "FE FF FF FF",
         [](TStream& s) { return ReadIntFromStream(s) == -2; }},
        {"large integer", [](TStream& s) { WriteIntToStream(0x12345678, s); }, "78 56 34 12",
         [](TStream& s) { return ReadIntFromStream(s) == 0x12345678; }},
        {"text", [](TStream& s) { WriteStrToStream(QStringLiteral(u"A\u00E4"), s); },
         "02000000 4100 E400",
         [](TStream& s) { return ReadStrFromStream(s) == QStringLiteral(u"A\u00E4"); }},
        {"empty text", [](TStream& s) { WriteStrToStream(QString(), s); }, "00000000",
         [](TStream& s) { return ReadStrFromStream(s).isEmpty(); }},
        {"surrogate pair", [clef](TStream& s) { WriteStrToStream(clef, s); }, "02000000 34D8 1EDD",
         [clef](TStream& s) { return ReadStrFromStream(s) == clef; }},
        {"8-bit text", [](TStream& s) { WriteAnsiStrToStream("a\xE4", s); }, "02000000 61 E4",
         [](TStream& s) { return ReadAnsiStrFromStream(s) == QByteArray("a\xE4"); }},
        {"empty 8-bit text", [](TStream& s) { WriteAnsiStrToStream(QByteArray(), s); }, "00000000",
         [](TStream& s) { return ReadAnsiStrFromStream(s).isEmpty(); }},
        {"undefined value", [](TStream& s) { WriteExtToStream(MathUtil::NA(), s); },
         "62 8C 55 FE 23 83 BA D1 E6 73",
         [](TStream& s) { return SameBits(ReadExtFromStream(s), MathUtil::NA()); }},
        {"extended one", [](TStream& s) { WriteExtToStream(1.0L, s); },
         "00 00 00 00 00 00 00 80 FF 3F", [](TStream& s) { return ReadExtFromStream(s) == 1.0L; }},
        {"extended tenth", [](TStream& s) { WriteExtToStream(0.1L, s); },
         "CD CC CC CC CC CC CC CC FB 3F",
         [](TStream& s) { return SameBits(ReadExtFromStream(s), 0.1L); }},
        {"true", [](TStream& s) { WriteBoolToStream(true, s); }, "01",
         [](TStream& s) { return ReadBoolFromStream(s); }},
        {"false", [](TStream& s) { WriteBoolToStream(false, s); }, "00",
         [](TStream& s) { return !ReadBoolFromStream(s); }},
        {"GUID", [guid](TStream& s) { WriteGUIDToStream(guid, s); },
         "33221100 5544 7766 8899AABBCCDDEEFF",
         [guid](TStream& s) { return ReadGUIDFromStream(s) == guid; }},
    };

    // All in one stream, so that each read also leaves the next value in place.
    TMemoryStream stream;
    QByteArray expected;
    for (const auto& c : cases) {
        c.write(stream);
        expected += Hex(c.bytes);
    }
    EXPECT_EQ(stream.Bytes().toHex(' '), expected.toHex(' '));

    stream.SetPosition(0);
    for (const auto& c : cases)
        EXPECT_TRUE(c.readsBack(stream)) << c.what;
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(StreamFunc, ReadNextPropStopsOnlyAtLowerCaseEnd) {
    TMemoryStream stream;
    for (const char* name : {"Width", "End", "END", "end", "Height"})
        WriteStrToStream(QString::fromLatin1(name), stream);
    stream.SetPosition(0);
    QString name;
    EXPECT_TRUE(ReadNextProp(stream, name));
    EXPECT_EQ(name, QStringLiteral("Width"));
    EXPECT_TRUE(ReadNextProp(stream, name));
    EXPECT_EQ(name, QStringLiteral("End"));
    EXPECT_TRUE(ReadNextProp(stream, name));
    EXPECT_FALSE(ReadNextProp(stream, name));
    EXPECT_EQ(name, QStringLiteral("end"));
}

TEST(StreamFunc, TruncatedOrCorruptInputRaisesReadError) {
    const char* inputs[] = {
        "",                   // no count at all
        "0300",               // count cut short
        "05000000 4100 4200", // five units or bytes announced, fewer there
        "FFFFFF7F 4100",      // a huge count is refused before allocating
        "FEFFFFFF",           // negative count
    };
    for (const char* hex : inputs) {
        TMemoryStream stream(Hex(hex));
        EXPECT_THROW(ReadStrFromStream(stream), EReadError) << hex;
        stream.SetPosition(0);
        EXPECT_THROW(ReadAnsiStrFromStream(stream), EReadError) << hex;
    }
    TMemoryStream shortInt(Hex("010203"));
    EXPECT_THROW(ReadIntFromStream(shortInt), EReadError);
    TMemoryStream shortExt(Hex("00 00 00 00 00 00 00 80 FF"));
    EXPECT_THROW(ReadExtFromStream(shortExt), EReadError);
    TMemoryStream shortGuid(Hex("33221100 5544 7766 8899AABBCCDDEE"));
    EXPECT_THROW(ReadGUIDFromStream(shortGuid), EReadError);
    TMemoryStream empty;
    EXPECT_THROW(ReadBoolFromStream(empty), EReadError);
    QString name;
    EXPECT_THROW(ReadNextProp(empty, name), EReadError);
}

} // namespace

} // namespace StreamFuncTest
