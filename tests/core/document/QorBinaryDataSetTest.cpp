#include "core/document/QorBinaryPictures.h"

#include "base/rtl/Streams.h"
#include "core/document/QorBinaryStreamData.h"

#include <gtest/gtest.h>

#include <QtEndian>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace QorBinaryDataSetTest {

namespace {

// A packet with every byte value, as a data set's binary form may hold them.
QByteArray Packet() {
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes.append(static_cast<char>((i * 7 + 3) & 0xFF));
    return bytes;
}

QByteArray Saved(TQorBinaryStreamData& doc) {
    TMemoryStream stream;
    doc.SaveToStream(stream);
    return stream.Bytes();
}

QByteArray Record(const QByteArray& name, char nullFlag, const QByteArray& value) {
    const QByteArray kind("TQorBinarytClientDataSet");
    QByteArray r;
    r.append('\0').append('\1');
    r.append(static_cast<char>(kind.size())).append(kind);
    r.append(static_cast<char>(name.size())).append(name);
    r.append(nullFlag);
    if (nullFlag == 0) {
        const quint64 size = qToLittleEndian<quint64>(static_cast<quint64>(value.size()));
        r.append(reinterpret_cast<const char*>(&size), 8).append(value);
    }
    return r;
}

TQorBinarytClientDataSet* DataSetAttr(TQorBinaryTag& tag, const QString& name) {
    return dynamic_cast<TQorBinarytClientDataSet*>(
        tag.AddAttribute(TQorBinarytClientDataSet::Class(), name));
}

} // namespace

TEST(QorBinarytClientDataSet, WritesItsPacketAsDerivedBlobAndReadsItBackUnchanged) {
    TQorBinaryStreamData doc;
    TQorBinarytClientDataSet* attr = DataSetAttr(doc, QStringLiteral("Data"));
    ASSERT_NE(attr, nullptr);
    const QByteArray packet = Packet();
    attr->SetAsBinary(packet.constData(), static_cast<int32_t>(packet.size()));
    ASSERT_FALSE(attr->IsNull());

    const QByteArray bytes = Saved(doc);
    const QByteArray record = Record("Data", 0, packet);
    // Header 21 + version 2 + two empty texts 2 + root name 1 + attribute count 4.
    ASSERT_EQ(bytes.size(), 30 + record.size() + 4);
    EXPECT_EQ(bytes.mid(30, record.size()), record);

    TQorBinaryStreamData back;
    TMemoryStream in(bytes);
    ASSERT_EQ(back.LoadFromStream(in), blrOK);
    auto* read =
        dynamic_cast<TQorBinarytClientDataSet*>(back.AttributeByName(QStringLiteral("Data")));
    ASSERT_NE(read, nullptr);
    QByteArray copy(read->GetBinarySize(), '\0');
    EXPECT_EQ(read->GetAsBinary(copy.data(), static_cast<int32_t>(copy.size())), packet.size());
    EXPECT_EQ(copy, packet);
    EXPECT_EQ(Saved(back), bytes);
}

TEST(QorBinarytClientDataSet, NullEmptyAndCopiedPacketsKeepTheirForm) {
    TQorBinaryStreamData doc;
    DataSetAttr(doc, QStringLiteral("None"));
    TQorBinarytClientDataSet* empty = DataSetAttr(doc, QStringLiteral("Empty"));
    empty->SetAsBinary(nullptr, 0);
    const QByteArray bytes = Saved(doc);
    EXPECT_EQ(bytes.mid(30, bytes.size() - 34),
              Record("None", 1, QByteArray()) + Record("Empty", 0, QByteArray()));

    // A copy of the tree holds the same kind and bytes.
    TQorBinarytClientDataSet* full = DataSetAttr(doc, QStringLiteral("Full"));
    const QByteArray packet = Packet();
    full->SetAsBinary(packet.constData(), static_cast<int32_t>(packet.size()));
    TQorBinaryStreamData copy;
    copy.Assign(&doc);
    EXPECT_EQ(Saved(copy), Saved(doc));
    EXPECT_NE(dynamic_cast<TQorBinarytClientDataSet*>(copy.AttributeByName(QStringLiteral("Full"))),
              nullptr);
}

} // namespace QorBinaryDataSetTest
