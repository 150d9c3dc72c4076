#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "tests/base/rtl/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Streams, MemoryStreamWritesReadsAndSeeks) {
    TMemoryStream s;
    s.WriteValue<int32_t>(0x01020304);
    s.WriteBytes("abc");
    EXPECT_EQ(s.Size(), 7);
    EXPECT_EQ(s.Bytes(), QByteArray("\x04\x03\x02\x01" "abc", 7));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadValue<int32_t>(), 0x01020304);
    EXPECT_EQ(s.ReadBytes(3), QByteArray("abc"));
    EXPECT_THROW(s.ReadValue<uint8_t>(), EReadError);
    // Writing in the middle overwrites, past the end grows.
    s.Seek(-1, soEnd);
    s.WriteBytes("XY");
    EXPECT_EQ(s.Bytes().mid(4), QByteArray("abXY"));
}

TEST(Streams, ReadBytesRefusesCountsBeyondTheEnd) {
    TMemoryStream s(QByteArray("12345"));
    EXPECT_THROW(s.ReadBytes(1LL << 40), EReadError);
    EXPECT_THROW(s.ReadBytes(-1), EReadError);
    EXPECT_EQ(s.Position(), 0);
}

TEST(Streams, FileStreamAndAtomicSave) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.bin");
    EXPECT_THROW(TFileStream(name, fmOpenRead), EFOpenError);
    {
        TFileStream f(name, fmCreate);
        f.WriteBytes("hello");
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    EXPECT_EQ(m.Bytes(), QByteArray("hello"));
    m.SetBytes("new");
    m.SaveToFile(name);
    TFileStream r(name, fmOpenRead);
    EXPECT_EQ(r.Size(), 3);
    EXPECT_EQ(r.ReadBytes(3), QByteArray("new"));
    EXPECT_THROW(m.SaveToFile(dir.filePath("missing/x.bin")), EFCreateError);
}

TEST(Streams, SaveCutShortLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.bin");
    TMemoryStream m(QByteArray("old"));
    m.SaveToFile(name);
    m.SetBytes(QByteArray(100, 'x'));
    {
        TFileSizeLimit limit(8);
        ASSERT_TRUE(limit.Active());
        EXPECT_THROW(m.SaveToFile(name), EFCreateError);
    }
    m.LoadFromFile(name);
    EXPECT_EQ(m.Bytes(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});
}

TEST(Streams, CopyFromCopiesWholeSourceForZeroCount) {
    TMemoryStream src(QByteArray("0123456789"));
    src.SetPosition(5);
    TMemoryStream dst;
    EXPECT_EQ(dst.CopyFrom(src, 0), 10);
    EXPECT_EQ(dst.Bytes(), QByteArray("0123456789"));
    src.SetPosition(2);
    TMemoryStream part;
    part.CopyFrom(src, 3);
    EXPECT_EQ(part.Bytes(), QByteArray("234"));
}

} // namespace
