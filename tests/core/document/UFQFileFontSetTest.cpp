#include "core/document/UFQFile.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <gtest/gtest.h>

#include <QFont>

namespace {

class TFsThing : public QObject {
    Q_OBJECT
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)

public:
    enum TOption : uint8_t { oBold = 1, oFrame = 2, oGrid = 4 };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    TOptions Options() const { return fOptions; }
    void SetOptions(TOptions Value) { fOptions = Value; }

private:
    TOptions fOptions;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFsThing::TOptions)

// The bytes of the attribute list of a tag.
QByteArray Saved(TQorBinaryTag& tag) {
    TMemoryStream stream;
    tag.Attributes()->SaveToStream(stream);
    return stream.Bytes();
}

// A text written by AddStrAttr: code 18 with Windows-1252 bytes under the
// name, code 19 with UTF-16LE under name + "_UC".
QByteArray StrRecords(const QByteArray& name, const QByteArray& ansi, const QString& wide) {
    QByteArray r;
    auto count = [&r](uint32_t n) {
        for (int i = 0; i < 4; ++i)
            r.append(static_cast<char>(n >> (8 * i) & 0xFF));
    };
    r.append('\x12').append(static_cast<char>(name.size())).append(name).append('\0');
    count(static_cast<uint32_t>(ansi.size()));
    r.append(ansi);
    const QByteArray uc = name + "_UC";
    r.append('\x13').append(static_cast<char>(uc.size())).append(uc).append('\0');
    count(static_cast<uint32_t>(wide.size()));
    for (QChar c : wide)
        r.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    return r;
}

QByteArray WithCount(uint32_t n, const QByteArray& records) {
    QByteArray r;
    for (int i = 0; i < 4; ++i)
        r.append(static_cast<char>(n >> (8 * i) & 0xFF));
    return r + records;
}

} // namespace

TEST(TFQFileSetAttr, WritesMemberNamesAsTextAndAssignsThemBack) {
    TFQFile file;
    TQorBinaryTag* tag = file.InfoTag()->AddTag(QStringLiteral("T"), nullptr, true, true);
    TFsThing thing;
    thing.SetOptions(TFsThing::oBold | TFsThing::oGrid);
    file.AddSetAttr(tag, QStringLiteral("Opts"), &thing, QStringLiteral("Options"));
    EXPECT_EQ(Saved(*tag),
              WithCount(2, StrRecords("Opts", "oBold,oGrid", QStringLiteral("oBold,oGrid"))));

    TFsThing other;
    other.SetOptions(TFsThing::oFrame);
    file.AttributeAsSet(tag, QStringLiteral("opts"), &other, QStringLiteral("options"), false);
    EXPECT_EQ(other.Options(), TFsThing::oBold | TFsThing::oGrid);

    // The empty set is stored as empty text and read back as the empty set.
    thing.SetOptions({});
    file.AddSetAttr(tag, QStringLiteral("Opts"), &thing, QStringLiteral("Options"));
    file.AttributeAsSet(tag, QStringLiteral("Opts"), &other, QStringLiteral("Options"));
    EXPECT_EQ(other.Options(), TFsThing::TOptions());
}

TEST(TFQFileSetAttr, MissingAttributeKeepsValueAndUnknownMemberRaises) {
    TFQFile file;
    TQorBinaryTag* tag = file.InfoTag();
    TFsThing thing;
    thing.SetOptions(TFsThing::oFrame);
    file.AttributeAsSet(tag, QStringLiteral("Nothing"), &thing, QStringLiteral("Options"));
    file.AttributeAsSet(nullptr, QStringLiteral("Nothing"), &thing, QStringLiteral("Options"));
    EXPECT_EQ(thing.Options(), TFsThing::oFrame);

    file.AddStrAttr(tag, QStringLiteral("Bad"), QStringLiteral("oBold,oStrange"));
    EXPECT_THROW(file.AttributeAsSet(tag, QStringLiteral("Bad"), &thing, QStringLiteral("Options")),
                 Exception);
    EXPECT_EQ(thing.Options(), TFsThing::oFrame);
}

TEST(TFQFileFont, SavesTheFontTextAndLoadsNameSizeStyleAndColour) {
    TFQFile file;
    TQorBinaryTag* tag = file.InfoTag();
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    file.SaveFont(tag, QStringLiteral("Font"), font, 0x000000);
    const QString text = QStringLiteral("Arial (10) [Black], Stil: fett");
    EXPECT_EQ(Saved(*tag).right(StrRecords("Font", text.toLatin1(), text).size()),
              StrRecords("Font", text.toLatin1(), text));

    // Red in the low byte of the colour integer.
    QFont italic(QStringLiteral("Courier"), 12);
    italic.setItalic(true);
    file.SaveFont(tag, QStringLiteral("Other"), italic, 0x563412);
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("Other"), QString()),
              QStringLiteral("Courier (12) [$00563412], Stil: kursiv"));

    QFont read(QStringLiteral("Verdana"), 8);
    int32_t color = 0x0000FF;
    file.LoadFont(tag, QStringLiteral("Font"), read, color);
    EXPECT_EQ(read.family(), QStringLiteral("Arial"));
    EXPECT_EQ(read.pointSize(), 10);
    EXPECT_TRUE(read.bold());
    EXPECT_FALSE(read.italic());
    EXPECT_EQ(color, 0x000000);
    file.LoadFont(tag, QStringLiteral("other"), read, color, false);
    EXPECT_EQ(read.family(), QStringLiteral("Courier"));
    EXPECT_EQ(read.pointSize(), 12);
    EXPECT_FALSE(read.bold());
    EXPECT_TRUE(read.italic());
    EXPECT_EQ(color, 0x563412);
}

TEST(TFQFileFont, LoadLeavesFontWithoutTagOrAttributeAndRaisesForBadText) {
    TFQFile file;
    TQorBinaryTag* tag = file.InfoTag();
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.5);
    const int32_t windowText = static_cast<int32_t>(0xFF000008u);
    int32_t color = windowText;
    file.LoadFont(nullptr, QStringLiteral("Font"), font, color);
    file.LoadFont(tag, QStringLiteral("Missing"), font, color);
    EXPECT_EQ(font.pointSizeF(), 8.5);
    EXPECT_EQ(color, windowText);

    file.AddStrAttr(tag, QStringLiteral("Bad"), QStringLiteral("Arial (x) [Black], Stil: fett"));
    EXPECT_THROW(file.LoadFont(tag, QStringLiteral("Bad"), font, color), EConvertError);
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
}

#include "UFQFileFontSetTest.moc"
