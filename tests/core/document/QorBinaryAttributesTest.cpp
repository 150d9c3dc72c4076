/*
 * Exercises the typed attributes of a binary list: their byte format, text forms, naming rules and
 * typed accessors. Most tests fill a list through AddToTag or AddAttribute, turn it into bytes
 * with Saved, read those with Load and compare bytes, classes, names and values. Other tests feed
 * hand-written hex records to Load to fix the format itself. Float texts depend on the global
 * decimal separator, so tests that need a certain one hold a DecimalSeparator object. The
 * registration of TTestBlob is shared state too and has to come before a list with that kind is
 * saved or loaded.
 */
#include "core/document/QorBinaryAttributes.h"

#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>

#include <cmath>
#include <cstring>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace QorBinaryAttributesTest {

namespace {

// The byte image serves as the measure of equality: if two images match, the kinds, names, null
// flags and values match as well, without a comparison written for each kind.
QByteArray Saved(TQorBinaryAttributes& list) {
    TMemoryStream stream;
    list.SaveToStream(stream);
    return stream.Bytes();
}

// Catches nothing, so a read error reaches the EXPECT_THROW of the calling test.
void Load(TQorBinaryAttributes& list, const QByteArray& bytes) {
    TMemoryStream stream(bytes);
    list.LoadFromStream(stream);
}

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The value bytes of a list holding one attribute with a one-letter name:
// count (4), code (1), name (2), null flag (1), then the value.
QByteArray ValueBytes(TQorBinaryAttributes& list) {
    // Holds only for kinds with a code of their own. A derived kind writes its base code and class
    // name before the attribute name, which shifts the value. A null attribute ends with its flag,
    // so the result is then empty.
    return Saved(list).mid(8);
}

// A derived blob kind, as the picture kinds are.
class TTestBlob : public TQorBinaryBlob {
public:
    // The static descriptor has one address for the whole run, and the tests compare that address
    // as the identity of the class. It also names the parent, through which BaseIdOf arrives at
    // code 1 for this kind.
    static TQorItemClassRef Class() {
        static const TQorItemClass c{"TTestBlob", TQorBinaryBlob::Class(),
                                     &QorCollection::New<TTestBlob>};
        return &c;
    }
    TQorItemClassRef ClassType() const override { return Class(); }
};

// Switches the global decimal separator for one test.
class DecimalSeparator {
public:
    // The old separator is saved in the initializer, before the body overwrites it. The object
    // needs a name in the test: a temporary would put the old separator back at the end of its own
    // statement.
    explicit DecimalSeparator(QChar c) : fOld(Rtl::FormatSettings().DecimalSeparator) {
        Rtl::FormatSettings().DecimalSeparator = c;
    }
    // Runs also when an ASSERT leaves the test early, so the next test finds the separator it
    // expects.
    ~DecimalSeparator() { Rtl::FormatSettings().DecimalSeparator = fOld; }

private:
    QChar fOld;
};

} // namespace

TEST(QorBinaryAttribute, CodeTableAndBaseIds) {
    // Valid codes run from 1 to 21. Zero stands for no kind here; in a stream it announces a
    // derived kind that is named by its class.
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOf(0), nullptr);
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOf(22), nullptr);
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOf(1), TQorBinaryBlob::Class());
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOf(16), TQorBinaryLongint::Class());
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOf(21), TQorBinaryXMLData::Class());
    // Stops at 20 because the way back is not unique for code 21: XML data derives from the wide
    // string kind and therefore gives 19, as checked next.
    for (uint8_t code = 1; code <= 20; ++code)
        EXPECT_EQ(TQorBinaryAttribute::BaseIdOf(TQorBinaryAttribute::DataTypeOf(code)), code);
    // The earliest coded kind it derives from.
    EXPECT_EQ(TQorBinaryAttribute::BaseIdOf(TQorBinaryXMLData::Class()), 19);
    EXPECT_EQ(TQorBinaryAttribute::BaseIdOf(TTestBlob::Class()), 1);
    // A class outside the attribute kinds has no coded ancestor and gives 0.
    EXPECT_EQ(TQorBinaryAttribute::BaseIdOf(TQorCollection::Class()), 0);
    TQorBinaryWord word;
    EXPECT_EQ(word.DataTypeAsString(), QStringLiteral("TQorBinaryWord"));
    EXPECT_EQ(word.BaseTypeId(), 13);
    // A new attribute is null until a value is set.
    EXPECT_TRUE(word.IsNull());
}

TEST(QorBinaryAttribute, DoubleIsStoredAsTenExtendedBytes) {
    TQorBinaryAttributes list;
    TQorBinaryDouble::AddToTag(&list, QStringLiteral("D"), 0.1, false);
    const QByteArray value = ValueBytes(list);
    ASSERT_EQ(value.size(), 10);
    // Widened from the double 0.1, not written as 0.1L, because the attribute takes a double. The
    // long double literal would differ in the low bits of the mantissa and the bytes would not
    // match.
    const Extended expected = 0.1;
    // Ten bytes are the whole 80-bit value. What the variable occupies beyond them is padding with
    // no defined content, so it must stay out of the comparison.
    EXPECT_EQ(std::memcmp(value.constData(), &expected, 10), 0);

    TQorBinaryAttributes loaded;
    Load(loaded, Saved(list));
    auto* d = dynamic_cast<TQorBinaryDouble*>(loaded.Items(0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetValue(), 0.1);
    EXPECT_FALSE(d->IsNull());
}

TEST(QorBinaryAttribute, CompKeepsLargeIntegers) {
    TQorBinaryAttributes list;
    // 2^53 + 1 = 9007199254740993 is the first positive integer a double cannot hold. The 64-bit
    // mantissa of the ten-byte form holds it, so a detour through double anywhere on the way would
    // show up as a difference of 1.
    const int64_t big = (int64_t(1) << 53) + 1;
    TQorBinaryComp::AddToTag(&list, QStringLiteral("C"), big, false);
    EXPECT_EQ(ValueBytes(list).size(), 10);
    TQorBinaryAttributes loaded;
    Load(loaded, Saved(list));
    EXPECT_EQ(dynamic_cast<TQorBinaryComp*>(loaded.Items(0))->GetValue(), big);
}

TEST(QorBinaryAttribute, CurrencyIsStoredTimesTenThousand) {
    TQorBinaryAttributes list;
    TQorBinaryCurrency* c =
        TQorBinaryCurrency::AddToTag(&list, QStringLiteral("C"), 1.2345L, false);
    // 1.2345 times 10000 is 12345, or hex 3039. Stored as a 64-bit integer with the low byte
    // first, it begins with 39 30.
    EXPECT_EQ(c->ScaledValue(), 12345);
    EXPECT_EQ(ValueBytes(list), Hex("3930000000000000"));
    const DecimalSeparator comma(u',');
    EXPECT_EQ(c->AsWideString(), QStringLiteral("1,2345"));
    c->SetAsWideString(QStringLiteral("-2,5"));
    EXPECT_EQ(c->ScaledValue(), -25000);
    EXPECT_EQ(c->AsWideString(), QStringLiteral("-2,5"));
    // The text is converted before the value is touched, so after the error the earlier -2.5 still
    // stands as -25000.
    EXPECT_THROW(c->SetAsWideString(QStringLiteral("abc")), EConvertError);
    EXPECT_EQ(c->ScaledValue(), -25000);
}

TEST(QorBinaryAttribute, EmptyAnsiStringWritesOnlyItsCount) {
    TQorBinaryAttributes list;
    auto* s = TQorBinaryAnsiString::AddToTag(&list, QStringLiteral("S"), QByteArray(), false);
    // An empty byte string is a value, not null: four count bytes of zero follow the null flag.
    EXPECT_EQ(ValueBytes(list), Hex("00000000"));
    // Setting an empty text, in contrast, makes the attribute null, and then not even the count is
    // written.
    s->SetAsWideString(QString());
    EXPECT_TRUE(s->IsNull());
    EXPECT_EQ(ValueBytes(list), QByteArray()); // the null flag only
}

TEST(QorBinaryAttribute, EveryKindRoundTripsToTheByte) {
    TQorBinaryAttributes list;
    TQorBinaryBlob::AddToTag(&list, QStringLiteral("blob"), Hex("00ff1fa0"), false);
    TQorBinaryBoolean::AddToTag(&list, QStringLiteral("bool"), true, false);
    TQorBinaryCurrency::AddToTag(&list, QStringLiteral("curr"), -7.5L, false);
    TQorBinaryDateTime::AddToTag(&list, QStringLiteral("date"), 45000.25, false);
    TQorBinaryReal48::AddToTag(&list, QStringLiteral("r48"), -2.5L, false);
    TQorBinarySingle::AddToTag(&list, QStringLiteral("single"), 0.1f, false);
    TQorBinaryExtended::AddToTag(&list, QStringLiteral("ext"), 1.0L / 3, false);
    TQorBinaryByte::AddToTag(&list, QStringLiteral("byte"), 200, false);
    TQorBinaryShortint::AddToTag(&list, QStringLiteral("shortint"), -100, false);
    TQorBinaryAnsiChar::AddToTag(&list, QStringLiteral("char"), '\xE4', false);
    TQorBinaryWord::AddToTag(&list, QStringLiteral("word"), 65535, false);
    TQorBinarySmallint::AddToTag(&list, QStringLiteral("smallint"), -32768, false);
    TQorBinaryLongword::AddToTag(&list, QStringLiteral("longword"), 4294967295u, false);
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("longint"), -5, false);
    TQorBinaryInt64::AddToTag(&list, QStringLiteral("int64"), INT64_MIN, false);
    // The literal is split because a hex escape takes in every hex digit that follows: the letter
    // e would otherwise become part of \xDF. Byte 81 has no character in Windows-1252 and must
    // still survive the trip.
    TQorBinaryAnsiString::AddToTag(&list, QStringLiteral("ansi"),
                                   QByteArray("Gr\xF6\xDF"
                                              "e\x81"),
                                   false);
    // The second character lies beyond U+FFFF and takes two UTF-16 units, so the stored length has
    // to count units, not characters.
    TQorBinaryWideString::AddToTag(&list, QStringLiteral("wide"),
                                   QStringLiteral("\u03A9 \U0001F600"), false);
    // Its length is kept in a single byte, so of the 300 characters 255 remain; item 17 is checked
    // for that below.
    TQorBinaryShortString::AddToTag(&list, QStringLiteral("short"), QByteArray(300, 'x'), false);
    list.AddAttribute(TQorBinaryLongint::Class(), QStringLiteral("null"), false, true);
    list.AddAttribute(TQorBinaryWord::Class(), QStringLiteral("Gr\u00F6\u00DFe\u20AC"), false,
                      true);

    // Taken before the comparisons so that the reloaded list and the copy are both measured
    // against the same image.
    const QByteArray bytes = Saved(list);
    TQorBinaryAttributes loaded;
    Load(loaded, bytes);
    ASSERT_EQ(loaded.Count(), list.Count());
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(loaded.Items(i)->ClassType(), list.Items(i)->ClassType());
        EXPECT_EQ(loaded.Items(i)->ItemName(), list.Items(i)->ItemName());
        EXPECT_EQ(loaded.Items(i)->IsNull(), list.Items(i)->IsNull());
    }
    // Covers the values, which the loop above does not look at.
    EXPECT_EQ(Saved(loaded), bytes);
    EXPECT_EQ(dynamic_cast<TQorBinaryShortString*>(loaded.Items(17))->GetValue().size(), 255);
    EXPECT_EQ(loaded.AttributeAsString(QStringLiteral("wide"), {}, true),
              QStringLiteral("\u03A9 \U0001F600"));

    // A copy of the list holds the same kinds, names, flags and values.
    TQorBinaryAttributes copy;
    copy.Assign(&list);
    EXPECT_EQ(Saved(copy), bytes);
}

TEST(QorBinaryAttribute, BooleanByteIsKeptAsRead) {
    TQorBinaryAttributes list;
    // One record: kind code 2, the name B with its length byte, not null, and the value byte 5.
    Load(list, Hex("01000000"
                   "02"
                   "0142"
                   "00"
                   "05"));
    auto* b = dynamic_cast<TQorBinaryBoolean*>(list.Items(0));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetValue());
    EXPECT_EQ(b->AsWideString(), QStringLiteral("Ja"));
    // Any nonzero byte reads as true, but the byte itself is kept. Writing 01 instead would change
    // a list that was only loaded and saved.
    EXPECT_EQ(ValueBytes(list), Hex("05"));
}

TEST(QorBinaryAttribute, NamesOfEverySingleByteRoundTrip) {
    TQorBinaryAttributes list;
    for (int b = 1; b < 256; ++b) {
        // The dot is left out because SetItemName refuses a name containing one and keeps the old
        // name, as AddAttributeNamingRules shows.
        if (b == '.') continue;
        TQorBinaryAttribute* attr = list.Add(TQorBinaryByte::Class());
        // Goes through the byte form of the name so that each byte value is tried, including those
        // with no character in the code page. The text made from it has to lead back to the same
        // byte.
        attr->SetItemName(QorBinaryAttributes::FromShortString(QByteArray(1, char(b)) + "n"));
    }
    const QByteArray bytes = Saved(list);
    TQorBinaryAttributes loaded;
    Load(loaded, bytes);
    EXPECT_EQ(Saved(loaded), bytes);
    EXPECT_EQ(loaded.Items(0)->ItemName(), QStringLiteral("\u0001n"));
}

TEST(QorBinaryAttribute, TextFormsOfTheKinds) {
    const DecimalSeparator point(u'.');
    TQorBinaryAttributes list;
    struct Case {
        TQorBinaryDataType kind;
        const char16_t* text;
        const char16_t* expected;
    };
    // Integer texts beyond the range wrap to the width of the kind: 300 - 256 = 44 for a byte,
    // 40000 - 65536 = -25536 for a Smallint, and -1 becomes the largest Word or Longword. A dollar
    // sign introduces hex digits. A comma is read as the decimal sign even though the point is
    // set, Comp rounds 7.6 to 8, and a character kind keeps the first character only.
    const Case cases[] = {
        {TQorBinaryBoolean::Class(), u"nein", u"Nein"},
        {TQorBinaryBoolean::Class(), u"1", u"Ja"},
        {TQorBinaryByte::Class(), u"300", u"44"},
        {TQorBinaryShortint::Class(), u"255", u"-1"},
        {TQorBinaryWord::Class(), u"-1", u"65535"},
        {TQorBinarySmallint::Class(), u"40000", u"-25536"},
        {TQorBinaryLongword::Class(), u"-1", u"4294967295"},
        {TQorBinaryLongint::Class(), u"$FF", u"255"},
        {TQorBinaryInt64::Class(), u"-9223372036854775808", u"-9223372036854775808"},
        {TQorBinaryDouble::Class(), u"2,5", u"2.5"},
        {TQorBinaryComp::Class(), u"7.6", u"8"},
        {TQorBinaryAnsiChar::Class(), u"\u00E4x", u"\u00E4"},
        {TQorBinaryAnsiString::Class(), u"\u20AC", u"\u20AC"},
        {TQorBinaryShortString::Class(), u"abc", u"abc"},
        {TQorBinaryBlob::Class(), u"BPKA", u"BPKA"},
    };
    for (const Case& c : cases) {
        // No name is given, so the list hands out provisional ones; the texts do not depend on
        // them.
        TQorBinaryAttribute* attr = list.Add(c.kind);
        attr->SetAsWideString(QString::fromUtf16(c.text));
        EXPECT_FALSE(attr->IsNull());
        EXPECT_EQ(attr->AsWideString(), QString::fromUtf16(c.expected))
            << qPrintable(attr->ClassName());
    }
}

TEST(QorBinaryAttribute, RejectedTextsRaiseOrKeepTheFloatValue) {
    TQorBinaryLongint i;
    i.SetValue(3);
    EXPECT_THROW(i.SetAsWideString(QStringLiteral("x")), EConvertError);
    EXPECT_EQ(i.GetValue(), 3);
    TQorBinaryInt64 big;
    // 2^63 is one more than the largest Int64. It raises an error instead of wrapping, and the
    // attribute stays null.
    EXPECT_THROW(big.SetAsWideString(QStringLiteral("9223372036854775808")), EConvertError);
    EXPECT_TRUE(big.IsNull());
    TQorBinaryBoolean b;
    EXPECT_THROW(b.SetAsWideString(QStringLiteral("vielleicht")), Exception);
    EXPECT_TRUE(b.IsNull());
    TQorBinaryDateTime d;
    EXPECT_THROW(d.SetAsWideString(QStringLiteral("kein Datum")), EConvertError);
    TQorBinaryExtended e;
    e.SetValue(4.5L);
    // The extended kind ignores a text that is no number and keeps 4.5 without an error, unlike
    // the integer kinds above and the currency kind.
    e.SetAsWideString(QStringLiteral("abc"));
    EXPECT_EQ(e.GetValue(), 4.5L);
}

TEST(QorBinaryAttribute, Real48ConvertsBothWays) {
    using QorBinaryAttributes::ExtendedToReal48;
    using R = std::array<uint8_t, 6>;
    // The first byte is the exponent with an offset of 129, so 1 = 1.0 * 2^0 gives hex 81. The
    // leading 1 of the mantissa is not stored, which leaves the other bytes zero.
    EXPECT_EQ(ExtendedToReal48(1), (R{0x81, 0, 0, 0, 0, 0}));
    // -2.5 is -1.25 * 2^1, so the exponent byte is hex 82. In the last byte, 80 is the sign and 20
    // the fraction 0.25, together A0.
    EXPECT_EQ(ExtendedToReal48(-2.5L), (R{0x82, 0, 0, 0, 0, 0xA0}));
    EXPECT_EQ(ExtendedToReal48(0), (R{}));
    // Too small for the format, whose least positive value is about 2.9e-39, so it becomes zero.
    // Too large a value, on the next line, is an error instead, since the format has no infinity.
    EXPECT_EQ(ExtendedToReal48(1e-40L), (R{}));
    EXPECT_THROW(ExtendedToReal48(1e39L), EOverflow);
    for (Extended v : {1.0L, -2.5L, 1e30L, 3.0e-38L, 123456.789L}) {
        const Extended back = QorBinaryAttributes::Real48ToExtended(ExtendedToReal48(v));
        // With 39 stored mantissa bits the relative error stays near 1e-12, so the limit of 1e-11
        // leaves room for rounding but not for a lost byte.
        EXPECT_LE(std::fabs(back - v), std::fabs(v) * 1e-11L) << double(v);
    }
}

TEST(QorBinaryBlob, TextFormIsTwoLettersPerByte) {
    TQorBinaryBlob blob;
    blob.SetAsBinary("\x1F\xA0", 2);
    // Each half byte becomes a letter from A for 0 to P for 15, the high half first: 1F gives B
    // and P, A0 gives K and A.
    EXPECT_EQ(blob.AsWideString(), QStringLiteral("BPKA"));
    TQorBinaryBlob back;
    back.SetAsWideString(QStringLiteral("BPKAZ")); // an odd last letter is ignored
    EXPECT_EQ(back.GetBinarySize(), 2);
    EXPECT_EQ(back.AByte(0), 0x1F);
    EXPECT_EQ(back.AByte(1), 0xA0);
}

TEST(QorBinaryBlob, Base64FormsOverTheXXencodeAlphabet) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // The first character is the byte count modulo 3, and each group of three bytes follows as
    // four letters. For 1F A0 the count gives 2. The bits, filled up with zeros, split into 7, 58,
    // 0 and 0, which are the letters 5, u, + and + of the alphabet.
    const Case cases[] = {
        {QByteArray(), QStringLiteral("0")},
        {Hex("000000"), QStringLiteral("0++++")},
        {Hex("ffffff"), QStringLiteral("0zzzz")},
        {Hex("1fa0"), QStringLiteral("25u++")},
    };
    for (const Case& c : cases) {
        TQorBinaryBlob blob;
        blob.SetAsBinary(c.bytes.constData(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(blob.GetAsBase64(), c.text);
        TQorBinaryBlob back;
        back.SetAsBase64(c.text);
        EXPECT_EQ(back.AsWideString(), blob.AsWideString()) << qPrintable(c.text);
    }
    TQorBinaryBlob four;
    four.SetAsBinary("\x01\x02\x03\x04", 4);
    const QString text = four.GetAsBase64();
    // Four bytes need two groups, so there are 1 + 8 characters, and 4 modulo 3 gives the leading
    // 1.
    EXPECT_EQ(text.size(), 9);
    EXPECT_TRUE(text.startsWith(u'1'));
    TQorBinaryBlob back;
    back.SetAsBase64(text);
    EXPECT_EQ(back.GetBinarySize(), 4);
    EXPECT_EQ(back.AByte(3), 4);

    // Anything else gives an empty value, never an error.
    for (const QString& bad :
         {QString(), QStringLiteral("3++++"), QStringLiteral("0+++"), QStringLiteral("1")}) {
        TQorBinaryBlob b;
        // The blob starts with one byte, so the size of 0 checked below can only come from
        // SetAsBase64 clearing it. The texts fail through a leading digit above 2, an incomplete
        // group, or a remainder with no group behind it.
        b.SetAsBinary("x", 1);
        b.SetAsBase64(bad);
        EXPECT_EQ(b.GetBinarySize(), 0) << qPrintable(bad);
    }
}

TEST(QorBinaryBlob, BinaryAccessChecksSizes) {
    TQorBinaryBlob blob;
    blob.SetAsBinary("abc", 3);
    char buffer[3] = {};
    // A buffer that is too small is left untouched, and the answer is the needed size as a
    // negative number. A caller can thus tell a refusal from a count of copied bytes.
    EXPECT_EQ(blob.GetAsBinary(buffer, 2), -3);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(blob.GetAsBinary(buffer, 3), 3);
    EXPECT_EQ(std::memcmp(buffer, "abc", 3), 0);
    try {
        // Indexes start at 0, so 3 is the first one beyond the three bytes.
        blob.AByte(3);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Index out of range"));
    }
    blob.SetAByte(1, 'X');
    EXPECT_EQ(blob.AByte(1), 'X');
}

TEST(QorBinaryAttributes, UnknownDerivedKindIsReadAsItsBaseKind) {
    TQorBinaryAttributes list;
    // Kind code 0 is followed by the base code 1 and the class name with its length, hex 11 = 17.
    // Then come the name P, the null flag, an eight-byte size of 2 and the data. As no class of
    // that name is registered, the base code decides which kind is made.
    Load(list, Hex("01000000"
                   "00"
                   "01"
                   "11") +
                   "TQorBinaryUnknown" +
                   Hex("0150"
                       "00"
                       "0200000000000000"
                       "1fa0"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->ClassType(), TQorBinaryBlob::Class());
    EXPECT_EQ(list.Items(0)->ItemName(), QStringLiteral("P"));
    EXPECT_EQ(list.Items(0)->AsWideString(), QStringLiteral("BPKA"));
}

TEST(QorBinaryAttributes, RegisteredDerivedKindIsWrittenWithItsClassName) {
    // Has to come before both Saved and Load: writing a derived kind requires the registration,
    // and without it loading would fall back to the plain blob.
    TQorBinaryAttribute::RegisterBinaryDataType(TTestBlob::Class());
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOfClassName(QStringLiteral("TTestBlob")),
              TTestBlob::Class());
    // Class names match with regard to case, unlike attribute names, where the caller chooses.
    EXPECT_EQ(TQorBinaryAttribute::DataTypeOfClassName(QStringLiteral("ttestblob")), nullptr);
    TQorBinaryAttributes list;
    list.AddAttribute(TTestBlob::Class(), QStringLiteral("T"), false, true);
    const QByteArray bytes = Saved(list);
    // The base code 1 is written beside the class name, so a reader that lacks the class can still
    // find the layout of the value. The attribute was given no value, so the record ends with the
    // null flag 01.
    EXPECT_EQ(bytes, Hex("01000000"
                         "00"
                         "01"
                         "09") +
                         "TTestBlob" +
                         Hex("0154"
                             "01"));
    TQorBinaryAttributes loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.Items(0)->ClassType(), TTestBlob::Class());
}

TEST(QorBinaryAttributes, UnregisteredDerivedKindCannotBeSaved) {
    TQorBinaryAttributes list;
    TQorBinaryXMLData::AddToTag(&list, QStringLiteral("X"), QStringLiteral("<a/>"), false);
    try {
        // The base id of XML data is 19, not 21, so the writer treats it as a derived kind and
        // insists on a registration. An error here keeps a list from being written under a kind
        // that would not come back.
        Saved(list);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Die Klasse \"TQorBinaryXMLData\" muss mit "
                                 "TQorBinaryAttribute.RegisterBinaryDataType registriert werden."));
    }
    // Code 21 is read as XML text in the wide-string encoding.
    TQorBinaryAttributes loaded;
    // Hex 15 is code 21. The count of 2 means UTF-16 units, so four bytes follow: 41 00 and 42 00,
    // the letters A and B.
    Load(loaded, Hex("01000000"
                     "15"
                     "0158"
                     "00"
                     "02000000"
                     "41004200"));
    auto* xml = dynamic_cast<TQorBinaryXMLData*>(loaded.Items(0));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->GetValue(), QStringLiteral("AB"));
    EXPECT_EQ(loaded.AttributeAsString(QStringLiteral("X"), {}, true), QStringLiteral("AB"));
}

TEST(QorBinaryAttributes, HostileCountsFailWithoutAllocating) {
    const QByteArray cases[] = {
        Hex("ffffffff"), // a count with nothing behind it
        Hex("01000000"
            "16"
            "0141"
            "00"), // kind code 22
        Hex("01000000"
            "00"
            "00"
            "00"
            "0141"
            "00"), // derived kind without a base
        Hex("01000000"
            "01"
            "0141"
            "00"
            "ffffffffffffff7f"), // blob of 2^63 bytes
        Hex("01000000"
            "01"
            "0141"
            "00"
            "0000000001000000"
            "00"), // blob of 2^32 bytes
        Hex("01000000"
            "13"
            "0141"
            "00"
            "ffffffff"
            "4100"), // 4 G wide characters
        Hex("01000000"
            "12"
            "0141"
            "00"
            "ffffff7f"), // 2 G bytes of text
        Hex("01000000"
            "10"
            "0141"
            "00"
            "0100"), // a Longint cut short
        Hex("01000000"
            "10"
            "0541"), // a name cut short
    };
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray& bytes : cases) {
        TQorBinaryAttributes list;
        // The error has to be EReadError: a failed allocation would raise another type and fail
        // the test. Each stream gets a list of its own, so nothing read from one case reaches the
        // next.
        EXPECT_THROW(Load(list, bytes), EReadError) << bytes.toHex().constData();
    }
    // Guards against an implementation that does end in the right error but first reserves or
    // walks through billions of elements.
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(QorBinaryAttributes, DuplicateNamesInAStreamGetProvisionalNames) {
    TQorBinaryAttributes list;
    // Three null Longints named X, X and nothing. The first keeps its name; the repeated and the
    // empty one are renamed instead of being dropped, so the count and order of the stream are
    // kept.
    Load(list, Hex("03000000"
                   "10"
                   "0158"
                   "01"
                   "10"
                   "0158"
                   "01"
                   "10"
                   "00"
                   "01"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->ItemName(), QStringLiteral("X"));
    EXPECT_EQ(list.Items(1)->ItemName(), QStringLiteral("_"));
    // The first provisional name is a bare underscore; numbers begin with 2.
    EXPECT_EQ(list.Items(2)->ItemName(), QStringLiteral("_2"));
}

TEST(QorBinaryAttributes, AddAttributeNamingRules) {
    TQorBinaryAttributes list;
    TQorBinaryAttribute* x =
        list.AddAttribute(TQorBinaryLongint::Class(), QStringLiteral("X"), false, true);
    // The last argument asks for a match with regard to case. Without it x finds X, and the
    // existing Longint comes back although a Word was asked for, so a caller must not rely on the
    // kind of the result.
    EXPECT_EQ(list.AddAttribute(TQorBinaryWord::Class(), QStringLiteral("x"), false, false), x);
    TQorBinaryAttribute* second =
        list.AddAttribute(TQorBinaryLongint::Class(), QStringLiteral("X"), true, true);
    EXPECT_NE(second, x);
    EXPECT_EQ(second->ItemName(), QStringLiteral("_"));
    // A name with a dot is refused silently and the old one stays.
    second->SetItemName(QStringLiteral("A.B"));
    EXPECT_EQ(second->ItemName(), QStringLiteral("_"));
    second->SetItemName(QStringLiteral("Y"));
    EXPECT_EQ(list.AttributeByName(QStringLiteral("y"), false), second);
    EXPECT_EQ(list.AttributeByName(QStringLiteral("y"), true), nullptr);
    // Only ASCII letters match across case.
    list.AddAttribute(TQorBinaryLongint::Class(), QStringLiteral("\u00C4"), false, true);
    EXPECT_EQ(list.AttributeByName(QStringLiteral("\u00E4"), false), nullptr);

    TQorBinaryAttribute* withValue = list.AddAttribute(
        TQorBinaryLongint::Class(), QStringLiteral("V"), QStringLiteral("12"), false, true);
    EXPECT_EQ(list.AttributeAsInteger(QStringLiteral("V"), 0, true), 12);
    EXPECT_EQ(withValue->GetCompleteName(), QStringLiteral(".V"));
    // The destructor takes the attribute out of its list, so deleting it directly is allowed and
    // the name V becomes free again. The pointer must not be used afterwards.
    delete withValue;
    EXPECT_EQ(list.AttributeByName(QStringLiteral("V"), true), nullptr);
    // Forcing a new attribute does not by itself lead to a provisional name: V is free, so it is
    // used.
    EXPECT_TRUE(list.AddAttribute(TQorBinaryLongint::Class(), QStringLiteral("V"), true, true)
                    ->ItemName() == QStringLiteral("V"));
}

TEST(QorBinaryAttributes, AddToTagReplacesAnAttributeOfAnotherKindInPlace) {
    TQorBinaryAttributes list;
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("A"), 1, false);
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("V"), 2, false);
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("B"), 3, false);
    // An object cannot change its class, so a new one takes the place of the Longint. It stands at
    // index 1 between A and B, because the order is part of the saved bytes. Pointers to the
    // former attribute must not be kept across such a call.
    TQorBinaryDouble* d = TQorBinaryDouble::AddToTag(&list, QStringLiteral("V"), 2.5, false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(1), d);
    EXPECT_EQ(d->ItemName(), QStringLiteral("V"));
    EXPECT_EQ(list.AttributeAsFloat(QStringLiteral("V"), 0, true), 2.5L);
    // The same kind is set again in place.
    EXPECT_EQ(TQorBinaryDouble::AddToTag(&list, QStringLiteral("V"), 4, false), d);
    EXPECT_EQ(d->GetValue(), 4.0);
}

TEST(QorBinaryAttributes, IntegerAndFloatAccessors) {
    TQorBinaryAttributes list;
    TQorBinaryLongword::AddToTag(&list, QStringLiteral("lw"), 4294967295u, false);
    TQorBinaryShortint::AddToTag(&list, QStringLiteral("si"), -1, false);
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("max"), 2147483647, false);
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("five"), 5, false);
    TQorBinaryCurrency::AddToTag(&list, QStringLiteral("cur"), 1.5L, false);
    list.AddAttribute(TQorBinaryLongint::Class(), QStringLiteral("null"), false, true);
    // Stays positive because the result is wider than 32 bits; forced into a signed Longint it
    // would read -1.
    EXPECT_EQ(list.AttributeAsInteger(QStringLiteral("lw"), 0, true), 4294967295LL);
    EXPECT_EQ(list.AttributeAsInteger(QStringLiteral("si"), 0, true), -1);
    EXPECT_EQ(list.AttributeAsInteger(QStringLiteral("null"), 9, true), 9);
    // Currency is not among the kinds the integer accessor reads, so the default comes back
    // instead of a rounded 1 or 2.
    EXPECT_EQ(list.AttributeAsInteger(QStringLiteral("cur"), 9, true), 9);
    // The largest Longint gives the default in the float accessor, although the integer 5 below is
    // converted as usual. A caller cannot obtain 2147483647 from a Longint this way.
    EXPECT_EQ(list.AttributeAsFloat(QStringLiteral("max"), -1, true), -1);
    EXPECT_EQ(list.AttributeAsFloat(QStringLiteral("five"), -1, true), 5.0L);
    EXPECT_EQ(list.AttributeAsFloat(QStringLiteral("FIVE"), -1, false), 5.0L);
    EXPECT_EQ(list.AttributeAsFloat(QStringLiteral("FIVE"), -1, true), -1);
}

TEST(QorBinaryAttributes, StringAccessorConversions) {
    const DecimalSeparator comma(u',');
    TQorBinaryAttributes list;
    TQorBinaryBoolean::AddToTag(&list, QStringLiteral("b"), true, false);
    TQorBinaryWord::AddToTag(&list, QStringLiteral("w"), 7, false);
    TQorBinaryDouble::AddToTag(&list, QStringLiteral("d"), 2.5, false);
    TQorBinaryLongint::AddToTag(&list, QStringLiteral("i"), -12, false);
    TQorBinaryAnsiString::AddToTag(&list, QStringLiteral("a"), QByteArray("\x80"), false);
    TQorBinaryCurrency::AddToTag(&list, QStringLiteral("c"), 3, false);
    // The accessor gives true as -1, whereas AsWideString of the same kind gives the word Ja. The
    // two text forms are not interchangeable.
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("b"), {}, true), QStringLiteral("-1"));
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("w"), {}, true), QStringLiteral("7"));
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("d"), {}, true), QStringLiteral("2,5"));
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("i"), {}, true), QStringLiteral("-12"));
    // Byte 80 is the euro sign in Windows-1252; read as Latin-1 it would be a control character.
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("a"), {}, true), QStringLiteral("\u20AC"));
    // Kinds the text accessor does not read give the default, or its float text.
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("c"), QStringLiteral("none"), true),
              QStringLiteral("none"));
    // The default is read as a number with a point and written back with the comma in force, so
    // even a default may not return letter for letter.
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("c"), QStringLiteral("1.5"), true),
              QStringLiteral("1,5"));
    EXPECT_EQ(list.AttributeAsString(QStringLiteral("missing"), QStringLiteral("x"), true),
              QStringLiteral("x"));
}

TEST(QorBinaryAttributes, DateTimeAccessorReadsCompactTexts) {
    TQorBinaryAttributes list;
    // Fourteen digits for year, month, day, hour, minute and second. The leap day at the last
    // second of the day exercises the edges of both parts.
    TQorBinaryWideString::AddToTag(&list, QStringLiteral("w"), QStringLiteral("20240229235959"),
                                   false);
    TQorBinaryWideString::AddToTag(&list, QStringLiteral("bad"), QStringLiteral("2024-2-29"),
                                   false);
    TQorBinaryExtended::AddToTag(&list, QStringLiteral("e"), 100.5L, false);
    // The code-page copy of a text written twice reads the same.
    TQorBinaryAnsiString::AddToTag(&list, QStringLiteral("a"), QByteArray("20240229235959"), false);
    // The whole part counts days and the fraction is the time of day, so date and time are simply
    // added.
    const TDateTime expected = Rtl::EncodeDate(2024, 2, 29) + Rtl::EncodeTime(23, 59, 59, 0);
    // The sum may round differently from the accessor's own calculation, hence the comparison with
    // tolerance. 100.5 further down is exact in binary and is compared exactly.
    EXPECT_DOUBLE_EQ(list.AttributeAsDateTime(QStringLiteral("w"), 0, true), expected);
    EXPECT_DOUBLE_EQ(list.AttributeAsDateTime(QStringLiteral("a"), 0, true), expected);
    EXPECT_EQ(list.AttributeAsDateTime(QStringLiteral("e"), 0, true), 100.5);
    // A text that is present but not in the compact form raises an error; the default does not
    // cover for it.
    EXPECT_THROW(list.AttributeAsDateTime(QStringLiteral("bad"), 0, true), EConvertError);
}

TEST(QorBinaryAttributes, VariantAccessorKeepsTheValueTypes) {
    TQorBinaryAttributes list;
    TQorBinaryWord::AddToTag(&list, QStringLiteral("w"), 7, false);
    TQorBinaryLongword::AddToTag(&list, QStringLiteral("lw"), 4000000000u, false);
    TQorBinaryInt64::AddToTag(&list, QStringLiteral("i64"), -3, false);
    TQorBinaryAnsiChar::AddToTag(&list, QStringLiteral("ch"), '\x80', false);
    TQorBinaryDateTime::AddToTag(&list, QStringLiteral("dt"), 45000.5, false);
    TQorBinaryBoolean::AddToTag(&list, QStringLiteral("b"), false, false);
    // The type is checked as well as the value, because a QVariant of a wider integer would
    // convert to 7 just the same.
    EXPECT_EQ(list.AttributeAsVariant(QStringLiteral("w"), {}, true).typeId(), QMetaType::UShort);
    // 4000000000 lies above the signed 32-bit range, so it shows that the value is carried as
    // unsigned.
    EXPECT_EQ(list.AttributeAsVariant(QStringLiteral("lw"), {}, true).toUInt(), 4000000000u);
    EXPECT_EQ(list.AttributeAsVariant(QStringLiteral("i64"), {}, true).typeId(),
              QMetaType::LongLong);
    EXPECT_EQ(list.AttributeAsVariant(QStringLiteral("ch"), {}, true).toString(),
              QStringLiteral("\u20AC"));
    // The date arrives as a QDateTime and is turned back for the comparison. The fraction 0.5 is
    // noon and exact in binary, so no tolerance is needed.
    EXPECT_EQ(Rtl::QDateTimeToDateTime(
                  list.AttributeAsVariant(QStringLiteral("dt"), {}, true).toDateTime()),
              45000.5);
    EXPECT_EQ(list.AttributeAsVariant(QStringLiteral("b"), {}, true), QVariant(false));
    EXPECT_EQ(list.AttributeAsVariant(QStringLiteral("none"), QVariant(5), true), QVariant(5));
}

TEST(QorBinaryAttributes, ManyUnnamedAttributesLoadQuickly) {
    // Hex 50 C3 with the low byte first is C350 = 50000. Each record has three bytes: kind code,
    // empty name and null flag.
    QByteArray bytes = Hex("50c30000"); // 50000 Longints without names, all null
    for (int i = 0; i < 50000; ++i)
        bytes += Hex("10"
                     "00"
                     "01");
    QElapsedTimer timer;
    timer.start();
    TQorBinaryAttributes list;
    Load(list, bytes);
    // Trying the names from the start again for each attribute would take about 50000 * 50000 / 2,
    // or 1.25 billion, steps. The limit is wide enough for a slow machine but not for that.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(list.Items(49999)->ItemName(), QStringLiteral("_50000"));
}

TEST(QorBinaryAttributes, CopyKeepsNamesThatLookProvisional) {
    TQorBinaryAttributes list;
    // The name is given explicitly and only looks like a provisional one. The next attribute still
    // gets the bare underscore, which is free.
    list.Add(TQorBinaryByte::Class())->SetItemName(QStringLiteral("_2"));
    list.Add(TQorBinaryByte::Class());
    ASSERT_EQ(list.Items(1)->ItemName(), QStringLiteral("_"));
    TQorBinaryAttributes copy;
    // The copy must take the names over as they are. Naming the items afresh would call the first
    // one _ and the second _2, just the wrong way round.
    copy.Assign(&list);
    EXPECT_EQ(copy.Items(0)->ItemName(), QStringLiteral("_2"));
    EXPECT_EQ(copy.Items(1)->ItemName(), QStringLiteral("_"));
    // A class that is no attribute kind is refused with a null pointer, not an exception, so a
    // caller with a variable kind has to check the result.
    EXPECT_EQ(list.Add(TQorCollection::Class()), nullptr);
}

TEST(QorBinaryAttribute, ItemNameIsAWindows1252ShortString) {
    TQorBinaryLongint attr;
    // The name is stored behind a single length byte, so anything past 255 characters is cut off.
    // The rule holds for an attribute outside a list as well.
    attr.SetIDName(QString(300, u'x'), true);
    EXPECT_EQ(attr.ItemName().size(), 255);
    attr.SetItemName(QStringLiteral("\u03A9\u00E4"));
    // Omega has no place in Windows-1252 and becomes a question mark as soon as the name is set,
    // not only on saving. The name in memory thus equals the one read back later.
    EXPECT_EQ(attr.ItemName(), QStringLiteral("?\u00E4"));
}

} // namespace QorBinaryAttributesTest
