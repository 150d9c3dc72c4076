#include "base/text/StrFuncVariant.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <limits>

using namespace StrFunc;

namespace {

class StrFuncVariant : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = Rtl::FormatSettings();
        Rtl::FormatSettings().DecimalSeparator = u'.';
    }
    void TearDown() override { Rtl::FormatSettings() = fSaved; }
    TFormatSettings fSaved;
};

TEST_F(StrFuncVariant, GetDNNameTakesTheNextSizeWithinOnePercent) {
    EXPECT_EQ(GetDNName(50, true, true), "DN 50");
    EXPECT_EQ(GetDNName(50.4L, true, false), "50mm");
    EXPECT_EQ(GetDNName(51, false, true), "2\"");
    EXPECT_EQ(GetDNName(51, true, true), "DN 50");
    EXPECT_EQ(GetDNName(33, false, false), "1 1/2\"");
    EXPECT_EQ(GetDNName(2000), "DN 2000");
    EXPECT_EQ(GetDNName(8), "DN 8");
    EXPECT_EQ(GetDNName(MathUtil::NA()), "");
}

TEST_F(StrFuncVariant, GetDNNameWritesTheNumberBeyondTheTable) {
    EXPECT_EQ(GetDNName(2100), "DN 2100");
    EXPECT_EQ(GetDNName(2150, true, false), "2200mm");
    EXPECT_EQ(GetDNName(4, true, true), "DN 4");
    EXPECT_EQ(GetDNName(3, false, true), "0.12\"");
    EXPECT_EQ(GetDNName(2540, false, true), "100\"");
}

TEST_F(StrFuncVariant, GetDNValueOfInchSizes) {
    EXPECT_EQ(GetDNValue(2.0L), 50);
    EXPECT_EQ(GetDNValue(2.2L), 65);
    EXPECT_EQ(GetDNValue(0.24L), 6);
    EXPECT_EQ(GetDNValue(100), 100 * 25.4L);
    EXPECT_EQ(GetDNValue(0.1L), 0.1L * 25.4L);
    EXPECT_EQ(GetDNValue(80), 2000);
    // Just above the largest size there is no nominal size left: the plain conversion.
    EXPECT_EQ(GetDNValue(81), 81 * 25.4L);
    EXPECT_TRUE(MathUtil::IsNA(GetDNValue(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST_F(StrFuncVariant, GetDNValueOfNames) {
    EXPECT_EQ(GetDNValue(QStringLiteral("DN 50")), 50);
    EXPECT_EQ(GetDNValue(QStringLiteral("1 1/4\"")), 32);
    EXPECT_EQ(GetDNValue(QStringLiteral("DN 5")), 5);
    EXPECT_TRUE(MathUtil::IsNA(GetDNValue(QStringLiteral("DN 51"))));
    EXPECT_TRUE(MathUtil::IsNA(GetDNValue(QStringLiteral("dn 50"))));
    EXPECT_TRUE(MathUtil::IsNA(GetDNValue(QString())));
}

TEST(StrFuncAddress, CanonicalIPv6Addresses) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"::1", "0:0:0:0:0:0:0:1"},
        {"fe80::1%4", "FE80:0:0:0:0:0:0:1"},
        {"::ffff:192.168.1.1", "0:0:0:0:0:FFFF:C0A8:0101"},
        {"1::2::3", ""},
        {"1:2:3", "1:2:3"},
        {"::", "0:0:0:0:0:0:0:0"},
        {"2001:0DB8:0000::00ff", "2001:DB8:0:0:0:0:0:FF"},
        {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8"},
        {"1:2:3:4:5:6::7", "1:2:3:4:5:6:0:7"},
        {"1:2:3:4:5:6:7:8:9", ""},
        {"1:2", ""},
        {"", ""},
        {"12345::1", ""},
        {"g::1", ""},
        {"::ffff:1.2.3.256", ""},
        {"::ffff:1.2.3.1234", ""},
        {"::ffff:1.2.3", ""},
        {"::1.2.3.a", ""},
        {"1.2.3.4", ""},
        {"1:2:3:4:5:6:7:1.2.3.4", ""},
        {"1%2::3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCanonicalIPv6Address(QString::fromLatin1(c.in)), QString::fromLatin1(c.out))
            << c.in;
}

TEST(StrFuncAddress, IsValidIpAcceptsIPv4AndIPv6) {
    EXPECT_TRUE(IsValidIp("10.0.0.1"));
    EXPECT_TRUE(IsValidIp("255.255.255.255"));
    EXPECT_TRUE(IsValidIp("::1"));
    EXPECT_FALSE(IsValidIp("256.1.1.1"));
    EXPECT_FALSE(IsValidIp("1.2.3"));
    EXPECT_FALSE(IsValidIp("a.b.c.d"));
    EXPECT_FALSE(IsValidIp(""));
}

TEST_F(StrFuncVariant, VarToXMLWritesOneElementPerVariant) {
    EXPECT_EQ(VarToXML(QVariant()), "<varEmpty></varEmpty>");
    EXPECT_EQ(VarToXML(QVariant::fromValue(nullptr)), "<varNull></varNull>");
    EXPECT_EQ(VarToXML(QVariant::fromValue(short(-5))), "<varSmallInt>-5</varSmallInt>");
    EXPECT_EQ(VarToXML(42), "<varInteger>42</varInteger>");
    EXPECT_EQ(VarToXML(1.5), "<varDouble>1.5</varDouble>");
    EXPECT_EQ(VarToXML(QVariant::fromValue(uchar(200))), "<varByte>200</varByte>");
    EXPECT_EQ(VarToXML(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42))),
              "<varDate>2024/03/05 14:07:09:042</varDate>");
    EXPECT_EQ(VarToXML(QStringLiteral("a")), "<varString>a</varString>");
    EXPECT_EQ(VarToXML(true), "");
    EXPECT_EQ(VarToXML(qlonglong(1)), "");
    EXPECT_EQ(VarToXML(4u), "");

    const QVariantList array{1, QStringLiteral("a")};
    EXPECT_EQ(VarToXML(array), "<varArray><lwrBound>0</lwrBound><uprBound>1</uprBound>"
                               "<varInteger>1</varInteger><varString>a</varString></varArray>");
}

TEST_F(StrFuncVariant, DoublesFollowTheLocale) {
    Rtl::FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(VarToXML(1.5), "<varDouble>1,5</varDouble>");
    EXPECT_EQ(XMLToVar("<varDouble>2,25</varDouble>").toDouble(), 2.25);
}

TEST_F(StrFuncVariant, XMLToVarReadsBackWhatVarToXMLWrote) {
    const QVariant values[] = {
        QVariant(),
        QVariant::fromValue(nullptr),
        QVariant::fromValue(short(-32768)),
        QVariant(-7),
        QVariant::fromValue(0.1f),
        QVariant(-1234.5),
        QVariant::fromValue(uchar(255)),
        QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 999))),
        QVariant(QStringLiteral("Druck p1 ä")),
        QVariant(QVariantList{1, QStringLiteral("a"), QVariantList{2.5, QVariant()}}),
    };
    for (const QVariant& v : values) {
        const QString text = VarToXML(v);
        const QVariant back = XMLToVar(text);
        EXPECT_EQ(back.typeId(), v.typeId()) << text.toStdString();
        EXPECT_EQ(back, v) << text.toStdString();
    }
}

TEST_F(StrFuncVariant, TextsWithAngleBracketsSurviveTheRoundTrip) {
    const QString caption = QStringLiteral("<alpha> & <beta> > 0 &amp;");
    const QString text = VarToXML(caption);
    EXPECT_EQ(text, "<varString>&lt;alpha&gt; &amp; &lt;beta&gt; &gt; 0 &amp;amp;</varString>");
    EXPECT_EQ(XMLToVar(text).toString(), caption);
    const QVariantList list{caption, QStringLiteral("</varString>")};
    EXPECT_EQ(XMLToVar(VarToXML(list)).toList(), list);
    // Texts written before escaping read as they were, unless they hold entities.
    EXPECT_EQ(XMLToVar("<varString>a & b</varString>").toString(), "a & b");
}

TEST_F(StrFuncVariant, XMLToVarTakesTheBoundsOfTheArray) {
    const QVariant v = XMLToVar("<varArray><lwrBound>1</lwrBound><uprBound>2</uprBound>"
                                "<varInteger>7</varInteger><varInteger>8</varInteger></varArray>");
    EXPECT_EQ(v.toList(), (QVariantList{7, 8}));
    EXPECT_EQ(
        XMLToVar("<varArray><lwrBound>0</lwrBound><uprBound>-1</uprBound></varArray>").toList(),
        QVariantList());
    EXPECT_THROW(XMLToVar("<varArray><lwrBound>0</lwrBound><uprBound>2000000000</uprBound>"
                          "<varInteger>1</varInteger></varArray>"),
                 Exception);
}

TEST_F(StrFuncVariant, XMLToVarRefusesArraysNestedFarTooDeeply) {
    const auto nested = [](int levels) {
        return QStringLiteral("<varArray><lwrBound>0</lwrBound><uprBound>0</uprBound>")
                   .repeated(levels) +
               QStringLiteral("<varInteger>1</varInteger>") +
               QStringLiteral("</varArray>").repeated(levels);
    };
    QVariant v = XMLToVar(nested(20));
    for (int i = 0; i < 20; ++i)
        v = v.toList().value(0);
    EXPECT_EQ(v.toInt(), 1);
    // Reading recurses per level: a text of 50,000 levels is refused, not a crash.
    try {
        XMLToVar(nested(50000));
        FAIL() << "the nesting was accepted";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Invalid XML!")));
    }
}

TEST_F(StrFuncVariant, XMLToVarFailures) {
    try {
        XMLToVar("<varArray><lwrBound>0</uprBound></varArray>");
        FAIL() << "crossed tags were accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid XML!");
    }
    EXPECT_THROW(XMLToVar("<varInteger>1"), Exception);
    EXPECT_THROW(XMLToVar("<varInteger>x</varInteger>"), EConvertError);
    EXPECT_THROW(XMLToVar("<varSmallInt>40000</varSmallInt>"), EConvertError);
    EXPECT_THROW(XMLToVar("<varDate>2024/02/30 00:00:00:000</varDate>"), EConvertError);
    EXPECT_THROW(XMLToVar("<varDate>2024/02/03</varDate>"), EConvertError);
    EXPECT_FALSE(XMLToVar("<varUnknown>1</varUnknown>").isValid());
    EXPECT_FALSE(XMLToVar("no element").isValid());
    // Nested elements of the same name are skipped by the stack of open tags.
    EXPECT_EQ(XMLToVar("<varString><b><b></b></b></varString>").toString(), "<b><b></b></b>");
}

TEST(StrFuncMask, MaskedTextsReadBack) {
    const QString infos[] = {QStringLiteral("Geheim"),
                             QStringLiteral("a b\tc"),
                             QString(),
                             QStringLiteral("x"),
                             QStringLiteral("Straße ∂ 12"),
                             QString(QChar(u'\x01')) + QStringLiteral("~~") + QChar(u'\x7F')};
    for (const QString& info : infos) {
        for (int32_t len : {40, 100, 253}) {
            const QString masked = MaskInfo(info, len);
            ASSERT_EQ(masked.size(), len) << info.toStdString();
            if (info.size() > 4) {
                EXPECT_FALSE(masked.contains(info));
            }
            EXPECT_EQ(UnMaskInfo(masked), info) << info.toStdString() << " " << len;
        }
    }
}

TEST(StrFuncMask, MaskInfoNeedsRoom) {
    EXPECT_EQ(MaskInfo(QStringLiteral("abc"), 3), "");
    EXPECT_EQ(MaskInfo(QStringLiteral("abc"), 254), "");
    EXPECT_EQ(MaskInfo(QStringLiteral("abc"), 5), "");
    EXPECT_EQ(MaskInfo(QString(), -1), "");
    // One copy per character.
    const QString masked = MaskInfo(QStringLiteral("abc"), 6);
    EXPECT_EQ(masked.size(), 6);
    EXPECT_EQ(UnMaskInfo(masked), "abc");
    // A single copy of a character that wraps round into the control
    // characters could not be read back: no masked text rather than a wrong one.
    for (char16_t c = 0xFEC0; c < 0xFFFF; ++c) {
        const QString info(QChar{c});
        const QString m = MaskInfo(info, 4);
        if (!m.isEmpty()) {
            EXPECT_EQ(UnMaskInfo(m), info) << int(c);
        }
    }
}

TEST(StrFuncMask, UnMaskInfoRejectsForeignTexts) {
    EXPECT_EQ(UnMaskInfo(QString()), "");
    EXPECT_EQ(UnMaskInfo(QStringLiteral("plain text that was never masked")), "");
    QString masked = MaskInfo(QStringLiteral("Geheim"), 40);
    masked[1] = QChar(masked.at(1).unicode() ^ 1);
    EXPECT_NE(UnMaskInfo(masked), "Geheim");
}

} // namespace
