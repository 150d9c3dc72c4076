/*
 * Checks how a calculation file is written, read back and refused when damaged. The tests build a
 * tree with the tag and attribute calls, push it through Saved, Save, Load or LoadError, and
 * compare raw bytes or reloaded values. The byte offsets rest on one envelope: 13 bytes of
 * signature, the version at 13 and the flags at 17, both little-endian, and the payload from 21
 * on, raw-deflated when the lowest flag bit is set. Damaged input is made by changing saved bytes
 * or by putting an envelope together by hand.
 */
#include "core/document/UFQFile.h"

#include "base/rtl/Streams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <unistd.h>
#include <zlib.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UFQFileTest {

namespace {

// Saving is not free of effects: it raises the file's SaveCounter, so two calls on one file give
// different bytes.
QByteArray Saved(TFQFile& file) {
    TMemoryStream stream;
    file.SaveToStream(stream, false);
    return stream.Bytes();
}

// A missing file and an empty one both give an empty array, so callers check that the content they
// compare with later is not empty.
QByteArray ReadAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves this helper alone, not the calling test, which then runs on with the file
// as it was.
void WriteAll(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An empty result means the bytes were loaded. Just EFQFileReadError is caught; an exception of
// another class passes through and fails the test, so every kind of damage has to arrive wrapped
// in this one class.
QString LoadError(TFQFile& file, const QByteArray& bytes) {
    TMemoryStream stream(bytes);
    try {
        file.LoadFromStream(stream);
    } catch (const EFQFileReadError& e) {
        return e.Message();
    }
    return QString();
}

// Builds the 13 + 4 + 4 = 21 bytes before the payload with version 1. Flags 0 announce a plain
// payload, flags 1 a deflated one, so a test can pair a correct envelope with any payload.
QByteArray Envelope(int32_t flags, const QByteArray& payload) {
    QByteArray bytes("FluvonbyKelvo");
    char word[4];
    qToLittleEndian<int32_t>(1, word);
    bytes.append(word, 4);
    qToLittleEndian<int32_t>(flags, word);
    bytes.append(word, 4);
    return bytes + payload;
}

// An item tag in use with a few values, as an item writes it.
void AddItem(TFQFile& file, const QString& name, const QString& display) {
    TQorBinaryTag* tag = file.ItemsTag()->AddTag(name, nullptr, true, false);
    // Without this mark the item counts as unused, and the readers ignore its display text even
    // though it is stored.
    file.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
    file.AddStrAttr(tag, QStringLiteral("DisplayText"), display);
}

} // namespace

TEST(FQFile, NewFileStreamHasEnvelopeAndDeflatedInfos) {
    TFQFile file;
    const QByteArray bytes = Saved(file);
    ASSERT_GT(bytes.size(), 21);
    EXPECT_EQ(bytes.left(13), QByteArray("FluvonbyKelvo"));
    // Two little-endian numbers, 1 and 1: the version, and the flags of a deflated payload.
    EXPECT_EQ(bytes.mid(13, 8), QByteArray::fromHex("0100000001000000"));
    TMemoryStream payload(ZLib::RawInflate(bytes.mid(21)));
    TQorBinaryStreamData tree;
    ASSERT_EQ(tree.LoadFromStream(payload), blrOK);
    EXPECT_EQ(tree.TagName(), QStringLiteral("FQFile"));
    ASSERT_EQ(tree.TagCount(), 1);
    EXPECT_EQ(tree.Tags(0)->TagName(), QStringLiteral("Infos"));
    // The counter is raised before the tree is written, so the first saved stream already holds 1.
    // The default of -1 would show up if the attribute were missing.
    EXPECT_EQ(tree.Tags(0)->AttributeAsInteger(QStringLiteral("SaveCounter"), -1), 1);
}

TEST(FQFile, SaveLoadRoundTripIsExactToTheByte) {
    QTemporaryDir dir;
    // Neither "sub" nor "folder" exists yet, so saving has to make them.
    const QString name = dir.filePath(QStringLiteral("sub/folder/calc.fcv"));
    TFQFile file;
    TQorBinaryTag* calc = file.CalculationTag();
    file.AddStrAttr(calc, QStringLiteral("Author"), QStringLiteral("Jörg Åström €"));
    // 0.1 has no exact binary form, so the equality after loading holds only if the full long
    // double was stored and not a double.
    file.AddExtendedAttr(calc, QStringLiteral("Ext"), 0.1L);
    file.AddDoubleAttr(calc, QStringLiteral("Dbl"), 2.5);
    file.AddLongIntAttr(calc, QStringLiteral("Int"), -7);
    file.AddInt64Attr(calc, QStringLiteral("Big"), int64_t(1) << 60);
    file.AddBooleanAttr(calc, QStringLiteral("Flag"), true);
    file.AddDateTimeAttr(calc, QStringLiteral("When"), 45000.25);
    // Not read back by name below; the comparison of the whole payload covers it.
    file.AddCurrencyAttr(calc, QStringLiteral("Money"), 1.2345L);
    AddItem(file, QStringLiteral("kvs"), QStringLiteral("63"));
    file.Save(name, true);
    const QByteArray onDisk = ReadAll(name);
    ASSERT_FALSE(onDisk.isEmpty());

    TFQFile back;
    back.Load(name);
    TQorBinaryTag* c = back.CalculationTag();
    EXPECT_EQ(back.AttributeAsString(c, QStringLiteral("Author"), QString()),
              QStringLiteral("Jörg Åström €"));
    // The plain copy is code page 1252, the wide copy is what readers get.
    auto* ansi = dynamic_cast<TQorBinaryAnsiString*>(c->AttributeByName(QStringLiteral("Author")));
    ASSERT_NE(ansi, nullptr);
    EXPECT_EQ(ansi->GetValue(), QByteArray("J\xF6rg \xC5str\xF6m \x80"));
    EXPECT_NE(dynamic_cast<TQorBinaryWideString*>(c->AttributeByName(QStringLiteral("Author_UC"))),
              nullptr);
    EXPECT_EQ(back.AttributeAsFloat(c, QStringLiteral("Ext"), 0), 0.1L);
    EXPECT_EQ(back.AttributeAsFloat(c, QStringLiteral("Dbl"), 0), 2.5L);
    EXPECT_EQ(back.AttributeAsInteger(c, QStringLiteral("Int"), 0), -7);
    EXPECT_EQ(back.AttributeAsInteger(c, QStringLiteral("Big"), 0), int64_t(1) << 60);
    EXPECT_TRUE(back.AttributeAsBoolean(c, QStringLiteral("Flag"), false));
    EXPECT_EQ(back.AttributeAsDateTime(c, QStringLiteral("When"), 0), 45000.25);
    // Stored as "kvs" and asked for as "KVS": item names are found regardless of letter case.
    EXPECT_EQ(back.GetParamDisplayText(QStringLiteral("KVS")), QStringLiteral("63"));
    EXPECT_EQ(back.SaveCounter(), file.SaveCounter());
    EXPECT_EQ(file.SaveCounter(), 2); // Save with SetInfos counts twice

    // The loaded tree serialises to exactly the payload that was written.
    TMemoryStream payload(ZLib::RawInflate(onDisk.mid(21)));
    TMemoryStream again;
    back.StreamData()->SaveToStream(again);
    // Loading adds the empty "Attributes" tag; without it the bytes are equal.
    delete back.StreamData()->FindFirstTag(QStringLiteral("Attributes"));
    TMemoryStream reread;
    back.StreamData()->SaveToStream(reread);
    EXPECT_EQ(reread.Bytes(), payload.Bytes());
}

TEST(FQFile, ReaderPrefersWideCopy) {
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    file.AddStrAttr(tag, QStringLiteral("Text"), QStringLiteral("Ω mega"));
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("Text"), QString()),
              QStringLiteral("Ω mega"));
    // The Greek letter does not exist in the plain copy's code page and became a question mark
    // there. Reading through the tag gives that plain copy, reading through the file gives the
    // wide one.
    EXPECT_EQ(tag->AttributeAsString(QStringLiteral("Text"), QString()), QStringLiteral("? mega"));
    EXPECT_EQ(file.AttributeAsVariant(tag, QStringLiteral("Text"), QVariant()).toString(),
              QStringLiteral("Ω mega"));
}

TEST(FQFile, FailingSaveLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("calc.fcv"));
    TFQFile file;
    file.Save(name, true);
    const QByteArray before = ReadAll(name);
    ASSERT_FALSE(before.isEmpty());

    file.AddStrAttr(file.CalculationTag(), QStringLiteral("New"), QStringLiteral("value"));
    // A path that is a directory.
    EXPECT_THROW(file.Save(dir.path(), true), EFCreateError);
    // The failed save went to another path; this makes sure the earlier file was not touched on
    // the way.
    EXPECT_EQ(ReadAll(name), before);

    // A failure while the tree is written (a kind that may not be stored):
    // the old file stays whole and no temporary file is left behind.
    TQorBinaryXMLData::AddToTag(file.CalculationTag()->Attributes(), QStringLiteral("Xml"),
                                QStringLiteral("<a/>"), false);
    try {
        file.Save(name, true);
        ADD_FAILURE() << "save of an unregistered kind succeeded";
    } catch (const EFQFileWriteError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("File Error! (Exception: Die Klasse")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(ReadAll(name), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("calc.fcv")});
    // Taken out again, or the next save would fail for this reason and not for the folder's
    // rights.
    delete file.CalculationTag()->AttributeByName(QStringLiteral("Xml"));

    // A read-only folder (root may write anyway: then there is nothing to show).
    if (geteuid() != 0) {
        // The existing file itself stays writable. That the save still fails shows that it needs
        // to create something in the folder and does not overwrite the file in place.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        try {
            file.Save(name, true);
            ADD_FAILURE() << "save into a read-only folder succeeded";
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
        }
        // Given back so that the temporary folder can be removed at the end.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(ReadAll(name), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST(FQFile, DamagedFilesRaiseReadErrorsAndLeaveAnEmptyTree) {
    TFQFile source;
    source.AddLongIntAttr(source.CalculationTag(), QStringLiteral("X"), 5);
    const QByteArray good = Saved(source);

    TFQFile plainSource;
    plainSource.SetCompressionMethod(cmNone);
    const QByteArray plain = Saved(plainSource);

    QByteArray ident = good;
    // Changes the first letter to lower case: the signature is compared with its letter case.
    ident[0] = 'f';
    QByteArray version = good;
    // Byte 13 is the lowest byte of the version, which turns from 1 into 2.
    version[13] = 2;
    QByteArray flipped = good;
    // Byte 30 lies 9 bytes into the deflated payload. How such a stream fails depends on its
    // content, so the table asks just for the start of the message.
    flipped[30] = static_cast<char>(flipped[30] ^ 0x55);

    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Contains;
    };
    // The message names the inner exception's class and text inside the outer "File Error!". In
    // the last case the cut is made before deflating: plain.size() - 26 drops the 21 envelope
    // bytes and 5 of the payload, so inflating succeeds and the error comes from the tree reader.
    const Case cases[] = {
        {"signature", ident, "File Error! (EFQFileReadError: File Error! (File ident))"},
        {"version", version, "File Error! (EFQFileReadError: File Error! (File version))"},
        {"short envelope", good.left(15), "File Error! (EReadError: "},
        {"truncated deflate", good.left(good.size() - 10), "File Error! (EZDecompressionError: "},
        {"damaged deflate", flipped, "File Error! ("},
        {"plain payload cut", plain.left(plain.size() - 5), "Payload corrupt"},
        {"plain payload wrong header", Envelope(0, QByteArray("\x05Hello")), "Payload format"},
        {"deflated payload cut", Envelope(1, ZLib::RawDeflate(plain.mid(21, plain.size() - 26))),
         "Payload corrupt"},
    };
    for (const Case& c : cases) {
        TFQFile target;
        // Gives the target something to lose, so the zero tag count below proves that the failed
        // load emptied the tree.
        target.AddLongIntAttr(target.CalculationTag(), QStringLiteral("Old"), 1);
        const QString message = LoadError(target, c.Bytes);
        EXPECT_TRUE(message.contains(QLatin1StringView(c.Contains)))
            << c.Name << ": " << message.toStdString();
        EXPECT_EQ(target.StreamData()->TagCount(), 0) << c.Name;
        // Also holds for the cases whose envelope announces a plain payload: a refused file does
        // not change how this one will be saved.
        EXPECT_EQ(target.CompressionMethod(), cmPKZip) << c.Name;
    }
    // The intact ones load.
    TFQFile target;
    EXPECT_EQ(LoadError(target, good), QString());
    EXPECT_EQ(target.AttributeAsInteger(target.CalculationTag(), QStringLiteral("X"), 0), 5);
}

TEST(FQFile, InflateIsCappedAndNeverTrustsCounts) {
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray packed = ZLib::RawDeflate(zeros);
    // A megabyte of zeros shrinks below 2000 bytes, so the packed size says nothing about the
    // memory needed; the limit has to work on the inflated side.
    EXPECT_LT(packed.size(), 2000);
    EXPECT_EQ(ZLib::RawInflate(packed, UFQFile::cMaxInflatedSize), zeros);
    EXPECT_THROW(ZLib::RawInflate(packed, 100000), EZDecompressionError);
    EXPECT_THROW(ZLib::RawInflate(QByteArray("garbage!")), EZDecompressionError);
}

// Raw deflate of Size zero bytes, made block by block.
QByteArray ZeroBomb(qsizetype Size) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    static const QByteArray block(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (qsizetype done = 0; done < Size;) {
        const qsizetype n = std::min<qsizetype>(block.size(), Size - done);
        done += n;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
        z.avail_in = static_cast<uInt>(n);
        // Z_FINISH goes with the last block alone. For a Size of 2.5 MiB the blocks are 1, 1 and
        // 0.5 MiB, and the third one ends the stream.
        const int flush = done == Size ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means zlib may hold more, so it is called again; a buffer with room
        // left means the block is used up.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof(buffer);
            deflate(&z, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof(buffer) - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

TEST(FQFile, DecompressionBombFailsCleanly) {
    // One MiB above the limit, enough to cross it, in an envelope that is correct otherwise.
    const QByteArray bomb = ZeroBomb(UFQFile::cMaxInflatedSize + (1 << 20));
    EXPECT_LT(bomb.size(), 1000000);
    TFQFile target;
    const QString message = LoadError(target, Envelope(1, bomb));
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("File Error! (EZDecompressionError: inflated data exceeds")))
        << message.toStdString();
    EXPECT_EQ(target.StreamData()->TagCount(), 0);
}

TEST(FQFile, FlagsOfAFileGovernOnlyThatFile) {
    TFQFile source;
    source.SetWantAttrRefs(true);
    source.AddLongIntAttr(source.CalculationTag(), QStringLiteral("Alpha"), 11);
    const QByteArray bytes = Saved(source);
    // The deflate bit, 1, plus 4 for the stored attribute numbers.
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 17), 5);
    // Stored under its number; the table gives the name back.
    EXPECT_NE(source.CalculationTag()->AttributeByName(QStringLiteral("0")), nullptr);

    TFQFile target;
    EXPECT_EQ(LoadError(target, bytes), QString());
    // The target keeps its own setting although the loaded file used numbers. The table came
    // along, so names are found as soon as the setting is switched on.
    EXPECT_FALSE(target.WantAttrRefs());
    EXPECT_EQ(target.AttributeTable(), QStringList{QStringLiteral("Alpha")});
    target.SetWantAttrRefs(true);
    EXPECT_EQ(target.AttributeAsInteger(target.CalculationTag(), QStringLiteral("alpha"), 0), 11);
}

TEST(FQFile, PlainPayloadKeepsSaveCounter) {
    TFQFile source;
    source.SetCompressionMethod(cmNone);
    for (int i = 0; i < 3; ++i)
        Saved(source);
    const QByteArray bytes = Saved(source);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 17), 0);
    TFQFile target;
    EXPECT_EQ(LoadError(target, bytes), QString());
    // With a plain payload the counter property stays at 0, while the attribute in the tree has
    // the stored value: three discarded saves and the kept one make 4.
    EXPECT_EQ(target.SaveCounter(), 0);
    EXPECT_EQ(target.AttributeAsInteger(target.InfoTag(), QStringLiteral("SaveCounter"), 0), 4);
}

TEST(FQFile, DefaultsRuleRemovesZeroValues) {
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    file.AddLongIntAttr(tag, QStringLiteral("N"), 3);
    file.SetWantAttrDefaults(true);
    // The zero does not just go unstored: the attribute written as 3 before is removed, or a
    // reader would still get the old value.
    file.AddLongIntAttr(tag, QStringLiteral("N"), 0);
    EXPECT_EQ(tag->AttributeByName(QStringLiteral("N")), nullptr);
}

TEST(FQFile, ItemReadersAndHelpers) {
    TFQFile file;
    AddItem(file, QStringLiteral("Used"), QStringLiteral("x"));
    TQorBinaryTag* unused = file.ItemsTag()->AddTag(QStringLiteral("Unused"), nullptr, true, false);
    file.AddStrAttr(unused, QStringLiteral("DisplayText"), QStringLiteral("y"));
    EXPECT_EQ(file.GetParamSwitchStatus(QStringLiteral("Used")), 2);
    EXPECT_EQ(file.GetParamSwitchStatus(QStringLiteral("Unused")), -1);
    // Its text "y" is stored, but the item lacks the mark "Utilized", so the reader gives an empty
    // text.
    EXPECT_EQ(file.GetParamDisplayText(QStringLiteral("Unused")), QString());
    EXPECT_EQ(file.GetParamSwitchIndex(QStringLiteral("Missing")), -1);
    EXPECT_EQ(file.CalcKind(), 255);

    EXPECT_TRUE(UFQFile::IsFluvonExtension(QStringLiteral(".fcv")));
    EXPECT_TRUE(UFQFile::IsFluvonExtension(QStringLiteral(".PMO")));
    EXPECT_FALSE(UFQFile::IsFluvonExtension(QStringLiteral(".CDS")));
    EXPECT_FALSE(UFQFile::IsFluvonExtension(QStringLiteral(".FW")));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.fcv"));
    EXPECT_FALSE(UFQFile::IsFQ7File(name));
    file.Save(name, false);
    EXPECT_TRUE(UFQFile::IsFQ7File(name));
    // Eight of the 13 signature bytes: a correct beginning is not enough.
    WriteAll(name, QByteArray("Fluvonby"));
    EXPECT_FALSE(UFQFile::IsFQ7File(name));

    // The path leaves out the root tag and ends with a backslash; the root itself gives its bare
    // name.
    EXPECT_EQ(file.PathOfTag(file.ItemsTag()),
              QStringLiteral("Calculations\\Calculation\\Items\\"));
    EXPECT_EQ(file.PathOfTag(file.StreamData()), QStringLiteral("FQFile"));
}

TEST(FQFile, SCMToFileResetsOrEmpties) {
    TFQFile file;
    AddItem(file, QStringLiteral("A"), QStringLiteral("1"));
    const QUuid same = file.GUID();
    int calls = 0;
    file.SCMToFile(
        same,
        [&](TFQFile* f, TQorBinaryTag* tag) {
            ++calls;
            EXPECT_EQ(f, &file);
            // The default is true, so the check passes only if the attribute was really written as
            // false.
            EXPECT_FALSE(f->AttributeAsBoolean(tag->FindFirstTag(QStringLiteral("Items"))->Tags(0),
                                               QStringLiteral("_ItemIsValid"), true));
        },
        QStringLiteral("x.fcv"));
    EXPECT_EQ(file.FileName(), QStringLiteral("x.fcv"));
    // With a foreign GUID the callback gets an empty tag and the file gives up its old GUID; with
    // its own GUID, above, the items stayed and were marked invalid.
    file.SCMToFile(
        QUuid::createUuid(),
        [&](TFQFile*, TQorBinaryTag* tag) {
            ++calls;
            EXPECT_EQ(tag->TagCount(), 0);
        },
        QString());
    EXPECT_EQ(calls, 2);
    EXPECT_NE(file.GUID(), same);
}

} // namespace UFQFileTest
