/*
 * Checks how TYRKIconList copies icons in, writes and reads them as a stream, and how often it
 * sends OnChange. Icons are built in one colour, so a copy is recognised by its centre pixel while
 * pointers tell whether it is the same object. The stream holds an int32 count and then, for each
 * entry, an int32 byte size followed by that many bytes of icon data. Some tests write this layout
 * by hand to get empty or damaged entries.
 */
#include "base/controls/YRKIcoList.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstring>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKIcoListTest {

namespace {

// An icon of one colour and size.
QIcon Plain(QRgb Color, int Size = 16) {
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Color);
    return QIcon(QPixmap::fromImage(image));
}

struct TIcon {
    TYRKIcon Icon;
    explicit TIcon(QRgb Color, int Size = 16) { Icon.SetIcon(Plain(Color, Size)); }
};

QRgb CentreColour(const TYRKIcon* Icon) {
    // Asking for 16 by 16 scales the 32 pixel icon down too, so (8, 8) is near the middle for both
    // sizes.
    const QImage image = Icon->Icon().pixmap(16, 16).toImage();
    return image.pixel(8, 8);
}

// Counts the list's notifications.
struct TChanges {
    int Count = 0;
    explicit TChanges(TYRKIconList& List) {
        // The handler captures this, so the counter must not be copied or moved while the list can
        // still notify.
        List.OnChange = [this](QObject*) { ++Count; };
    }
};

} // namespace

TEST(TYRKIconList, PutAtCountAppendsAndPutOnAnEmptyEntryCreatesTheIcon) {
    TYRKIconList list;
    TIcon red(qRgb(255, 0, 0));
    TIcon blue(qRgb(0, 0, 255));
    list.Put(0, &red.Icon);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_NE(list.Get(0), nullptr);
    EXPECT_NE(list.Get(0), &red.Icon) << "the list keeps a copy";
    EXPECT_EQ(CentreColour(list.Get(0)), qRgb(255, 0, 0));

    // An empty entry, as a stream leaves it.
    TMemoryStream stream;
    // A count of 2 and two sizes of 0 give two null entries. Loading replaces the red icon put in
    // before.
    stream.WriteValue<int32_t>(2);
    stream.WriteValue<int32_t>(0);
    stream.WriteValue<int32_t>(0);
    stream.SetPosition(0);
    list.LoadFromStream(stream);
    ASSERT_EQ(list.Count(), 2);
    ASSERT_EQ(list.Get(1), nullptr);
    list.Put(1, &blue.Icon);
    ASSERT_NE(list.Get(1), nullptr);
    EXPECT_EQ(CentreColour(list.Get(1)), qRgb(0, 0, 255));
    EXPECT_EQ(list.Get(0), nullptr);
    // The list has 2 entries: index 2 would append, index 3 would leave a gap and raises.
    EXPECT_THROW(list.Put(3, &blue.Icon), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
}

TEST(TYRKIconList, BatchedOperationsSendOneNotification) {
    TYRKIconList list;
    TIcon red(qRgb(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        list.Add(&red.Icon);
    // The counter is attached after the three additions, so they are not counted.
    TChanges changes(list);
    list.Clear();
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(list.Count(), 0);

    // Loading an empty set of resources still counts as one change.
    list.LoadResource({});
    EXPECT_EQ(changes.Count, 2);
    changes.Count = 0;
    list.BeginUpdate();
    list.Add(&red.Icon);
    // Adding null creates an icon object that is empty, not a null entry; after the exchange it
    // answers Empty() at index 0.
    list.Add(nullptr);
    list.Exchange(0, 1);
    EXPECT_EQ(changes.Count, 0);
    list.EndUpdate();
    EXPECT_EQ(changes.Count, 1);
    EXPECT_TRUE(list.Get(0)->Empty());
    EXPECT_EQ(list.IndexOf(list.Get(1)), 1);
    EXPECT_EQ(list.IndexOf(&red.Icon), -1) << "identity, not equal pictures";
}

TEST(TYRKIconList, StreamKeepsEmptyEntriesAtTheirIndex) {
    TYRKIconList list;
    TIcon red(qRgb(255, 0, 0));
    TIcon green(qRgb(0, 255, 0), 32);
    list.Add(&red.Icon);
    list.Add(nullptr);
    list.Add(&green.Icon);
    TMemoryStream stream;
    list.SaveToStream(stream);

    // count, then the sizes: the empty icon writes 0 and no data.
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadValue<int32_t>(), 3);
    const auto first = stream.ReadValue<int32_t>();
    EXPECT_GT(first, 0);
    const QByteArray ico = stream.ReadBytes(first);
    // The length is given explicitly because the bytes contain zeros, at which a plain string
    // literal would end.
    EXPECT_EQ(ico.left(4), QByteArray("\x00\x00\x01\x00", 4)) << "a Windows icon file";
    EXPECT_EQ(stream.ReadValue<int32_t>(), 0);
    EXPECT_GT(stream.ReadValue<int32_t>(), 0);

    TYRKIconList copy;
    TChanges changes(copy);
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    EXPECT_EQ(changes.Count, 1);
    ASSERT_EQ(copy.Count(), 3);
    ASSERT_NE(copy.Get(0), nullptr);
    // An empty icon is written as size 0 and comes back as a null entry, so callers must check
    // Get() for null after loading.
    EXPECT_EQ(copy.Get(1), nullptr);
    ASSERT_NE(copy.Get(2), nullptr);
    EXPECT_EQ(CentreColour(copy.Get(0)), qRgb(255, 0, 0));
    EXPECT_EQ(CentreColour(copy.Get(2)), qRgb(0, 255, 0));
}

TEST(TYRKIconList, DamagedStreamRaisesAndKeepsTheIconsReadBefore) {
    TYRKIconList source;
    TIcon red(qRgb(255, 0, 0));
    source.Add(&red.Icon);
    TMemoryStream stream;
    source.SaveToStream(stream);
    // A second entry whose bytes are no icon.
    stream.SetPosition(0);
    // Overwrites the count of 1 with 3; the position then moves to the end so that the new entries
    // follow the intact first one.
    stream.WriteValue<int32_t>(3);
    stream.SetPosition(stream.Size());
    stream.WriteValue<int32_t>(4);
    stream.WriteBytes(QByteArray("junk"));
    // A third entry claiming more bytes than the stream holds.
    stream.WriteValue<int32_t>(1 << 30);

    TYRKIconList list;
    stream.SetPosition(0);
    // Reading stops at the junk entry with EInvalidGraphic and does not get to the third. The red
    // icon read before it stays.
    EXPECT_THROW(list.LoadFromStream(stream), EInvalidGraphic);
    EXPECT_EQ(list.Count(), 1);

    TMemoryStream huge;
    huge.WriteValue<int32_t>(1);
    // The size claims 2^30 bytes with none following, which must end in a read error.
    huge.WriteValue<int32_t>(1 << 30);
    huge.SetPosition(0);
    EXPECT_THROW(list.LoadFromStream(huge), EReadError);
}

TEST(TYRKIconList, ChangingAContainedIconNotifiesTheList) {
    TYRKIconList list;
    TIcon red(qRgb(255, 0, 0));
    list.Add(&red.Icon);
    TChanges changes(list);
    // The change is made through the pointer from Get(), past the list, and still has to reach the
    // list's OnChange.
    list.Get(0)->SetIcon(Plain(qRgb(0, 0, 255)));
    EXPECT_EQ(changes.Count, 1);
    list.Delete(0);
    EXPECT_EQ(changes.Count, 2);
}

TEST(TYRKIconList, AssignTakesListsAndSingleIconsAndRefusesOtherKinds) {
    TYRKIconList source;
    TIcon red(qRgb(255, 0, 0));
    source.Add(&red.Icon);
    source.Add(nullptr);
    TYRKIconList list;
    TChanges changes(list);
    list.Assign(&source);
    EXPECT_EQ(changes.Count, 1);
    ASSERT_EQ(list.Count(), 2);
    // The icons are copied, so the two lists share no objects. The empty icon stays an empty
    // object here and does not become null as it does through a stream.
    EXPECT_NE(list.Get(0), source.Get(0));
    EXPECT_TRUE(list.Get(1)->Empty());

    // A single icon replaces the whole content, so 2 entries become 1.
    list.Assign(&red.Icon);
    EXPECT_EQ(list.Count(), 1);
    QObject other;
    // The kind is refused without touching the list, which still holds its icon afterwards.
    EXPECT_THROW(list.Assign(&other), EConvertError);
    EXPECT_EQ(list.Count(), 1);
    list.Assign(nullptr);
    EXPECT_EQ(list.Count(), 0);
    // A resource that cannot be loaded must leave no half-made entry behind.
    EXPECT_THROW(list.AddResource(QStringLiteral(":/no/such/icon.ico")), EInvalidGraphic);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace YRKIcoListTest
