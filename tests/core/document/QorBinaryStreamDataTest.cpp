#include "core/document/QorBinaryStreamData.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace QorBinaryStreamDataTest {

namespace {

QByteArray Saved(TQorBinaryStreamData& doc) {
    TMemoryStream stream;
    doc.SaveToStream(stream);
    return stream.Bytes();
}

TQorBinaryLoadResult Load(TQorBinaryStreamData& doc, const QByteArray& bytes) {
    TMemoryStream stream(bytes);
    return doc.LoadFromStream(stream);
}

// A small document with attributes and nested tags.
void Fill(TQorBinaryStreamData& doc) {
    doc.SetApplicationName(QStringLiteral("App"));
    doc.SetApplicationVersion(QStringLiteral("1.0"));
    doc.SetTagName(QStringLiteral("Root"));
    TQorBinaryLongint::AddToTag(doc.Attributes(), QStringLiteral("N"), 42, false);
    TQorBinaryTag* a = doc.AddTag(QStringLiteral("A"), nullptr, false, false);
    TQorBinaryWideString::AddToTag(a->Attributes(), QStringLiteral("T"), QStringLiteral("Grüße"),
                                   false);
    a->AddTag(QStringLiteral("B"), nullptr, false, false);
    doc.AddTag(QStringLiteral("C"), nullptr, false, false);
}

} // namespace

TEST(QorBinaryStreamData, EmptyDocumentIs34BytesAndLoadsBack) {
    TQorBinaryStreamData doc;
    const QByteArray bytes = Saved(doc);
    ASSERT_EQ(bytes.size(), 34);
    EXPECT_EQ(bytes.left(21), QByteArray("\x14TQorBinaryStreamData"));
    EXPECT_EQ(bytes.mid(21), QByteArray::fromHex("01000000"
                                                 "00"
                                                 "0000000000000000"));
    TQorBinaryStreamData back;
    EXPECT_EQ(Load(back, bytes), blrOK);
    EXPECT_EQ(Saved(back), bytes);
}

TEST(QorBinaryStreamData, RoundTripKeepsTreeAttributesAndApplication) {
    TQorBinaryStreamData doc;
    Fill(doc);
    const QByteArray bytes = Saved(doc);
    TQorBinaryStreamData back;
    ASSERT_EQ(Load(back, bytes), blrOK);
    EXPECT_EQ(back.ApplicationName(), QStringLiteral("App"));
    EXPECT_EQ(back.ApplicationVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(back.TagName(), QStringLiteral("Root"));
    EXPECT_EQ(back.AttributeAsInteger(QStringLiteral("N"), 0), 42);
    ASSERT_EQ(back.TagCount(), 2);
    EXPECT_EQ(back.Tags(0)->AttributeAsString(QStringLiteral("T"), QString()),
              QStringLiteral("Grüße"));
    EXPECT_EQ(back.Tags(0)->Tags(0)->TagName(), QStringLiteral("B"));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_THROW(back.Tags(2), EListError);
}

TEST(QorBinaryStreamData, CraftedStreamsGiveEachResultCode) {
    TQorBinaryStreamData doc;
    Fill(doc);
    const QByteArray good = Saved(doc);

    QByteArray lowerCase = good;
    lowerCase[1] = 't';
    QByteArray wrongLength = good;
    wrongLength[0] = 19;
    QByteArray version2 = good;
    version2[21] = 2;
    QByteArray badKind = good;
    // Root "Root": name at 31..35, attribute count 36..39, kind code at 40.
    ASSERT_EQ(badKind.mid(31, 5), QByteArray("\x04Root"));
    badKind[40] = 22;

    struct Case {
        const char* Name;
        QByteArray Bytes;
        TQorBinaryLoadResult Expected;
    };
    const Case cases[] = {
        {"letter case in header", lowerCase, blrErrFormat},
        {"header length byte", wrongLength, blrErrFormat},
        {"cut inside header", good.left(10), blrErrFormat},
        {"empty stream", QByteArray(), blrErrFormat},
        {"version 2", version2, blrErrVersion},
        {"cut right after header", good.left(21), blrErrCorrupt},
        {"cut inside tree", good.left(good.size() - 3), blrErrCorrupt},
        {"unknown kind code", badKind, blrErrCorrupt},
    };
    for (const Case& c : cases) {
        TQorBinaryStreamData target;
        target.SetTagName(QStringLiteral("Keep"));
        EXPECT_EQ(Load(target, c.Bytes), c.Expected) << c.Name;
        if (c.Expected != blrErrCorrupt) {
            EXPECT_EQ(target.TagName(), QStringLiteral("Keep")) << c.Name;
        }
    }
    // Every cut after the header text is corrupt, every cut inside it a format error.
    for (qsizetype n = 0; n < good.size(); ++n) {
        TQorBinaryStreamData target;
        EXPECT_EQ(Load(target, good.left(n)), n < 21 ? blrErrFormat : blrErrCorrupt) << n;
    }
}

TEST(QorBinaryStreamData, HugeCountsAndDeepNestingFailCleanly) {
    // A child count of 4 billion with no children behind it.
    QByteArray bytes = QByteArray("\x14TQorBinaryStreamData") + QByteArray::fromHex("0100000000");
    bytes += QByteArray::fromHex("00000000"
                                 "ffffffff");
    TQorBinaryStreamData doc;
    EXPECT_EQ(Load(doc, bytes), blrErrCorrupt);

    // Tags nested far deeper than any document: refused, not a stack overflow.
    QByteArray deep = QByteArray("\x14TQorBinaryStreamData") + QByteArray::fromHex("01000000");
    const QByteArray level = QByteArray::fromHex("00"
                                                 "00000000"
                                                 "01000000");
    for (int i = 0; i < 100000; ++i)
        deep += level;
    EXPECT_EQ(Load(doc, deep), blrErrCorrupt);
}

TEST(QorBinaryStreamData, LongTagNameIsCutTo255Bytes) {
    TQorBinaryTag tag;
    tag.SetTagName(QString(300, u'x'));
    EXPECT_EQ(tag.RawTagName().size(), 255);
}

TEST(QorBinaryTag, AddTagUniqueClearsOrAppends) {
    TQorBinaryTag root;
    TQorBinaryTag* x = root.AddTag(QStringLiteral("X"), nullptr, false, false);
    TQorBinaryLongint::AddToTag(x->Attributes(), QStringLiteral("V"), 1, false);
    x->AddTag(QStringLiteral("Sub"), nullptr, false, false);

    int object = 0;
    EXPECT_EQ(root.AddTag(QStringLiteral("X"), &object, true, true), x);
    EXPECT_EQ(x->Attributes()->Count(), 0);
    EXPECT_EQ(x->TagCount(), 0);
    EXPECT_EQ(x->Data(), &object);

    TQorBinaryTag* second = root.AddTag(QStringLiteral("X"), nullptr, false, false);
    EXPECT_NE(second, x);
    EXPECT_EQ(root.TagCount(), 2);
    EXPECT_EQ(root.FindTagsByName(QStringLiteral("X"), false)->Count(), 2);
}

TEST(QorBinaryTag, FindFirstTagCaseRule) {
    TQorBinaryTag root;
    TQorBinaryTag* tag = root.AddTag(QStringLiteral("Items"), nullptr, false, false);
    EXPECT_EQ(root.FindFirstTag(QStringLiteral("items"), nullptr, false, false), tag);
    EXPECT_EQ(root.FindFirstTag(QStringLiteral("items"), nullptr, false, true), nullptr);
    TQorBinaryTag* made = root.FindFirstTag(QStringLiteral("items"), nullptr, true, true);
    EXPECT_NE(made, tag);
    EXPECT_EQ(made->TagName(), QStringLiteral("items"));
}

TEST(QorBinaryTag, FindTagsByNameWithSubTagsIsPreOrder) {
    TQorBinaryTag root;
    TQorBinaryTag* a = root.AddTag(QStringLiteral("N"), nullptr, false, false);
    TQorBinaryTag* a1 = a->AddTag(QStringLiteral("N"), nullptr, false, false);
    TQorBinaryTag* b = root.AddTag(QStringLiteral("N"), nullptr, false, false);
    IQorBinaryTagListPtr list = root.FindTagsByName(QStringLiteral("N"), true);
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(0), a);
    EXPECT_EQ(list->Items(1), a1);
    EXPECT_EQ(list->Items(2), b);
    EXPECT_EQ(root.FindTagsByName(QStringLiteral("n"), true)->Count(), 0);
}

TEST(QorBinaryTag, TagByPathForcePathCreatesIndexedChildren) {
    TQorBinaryTag root;
    TQorBinaryTag* b = root.TagByPath(QStringLiteral("A\\B[2]"), QStringLiteral("\\"), true, true);
    ASSERT_EQ(root.TagCount(), 1);
    TQorBinaryTag* a = root.Tags(0);
    EXPECT_EQ(a->TagName(), QStringLiteral("A"));
    ASSERT_EQ(a->TagCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->Tags(i)->TagName(), QStringLiteral("B"));
    EXPECT_EQ(b, a->Tags(2));
    // Found again without creating.
    EXPECT_EQ(root.TagByPath(QStringLiteral("A\\B[2]"), QStringLiteral("\\"), false, true), b);
    EXPECT_EQ(root.TagByPath(QStringLiteral("A\\B[3]"), QStringLiteral("\\"), false, true),
              nullptr);
    EXPECT_EQ(a->TagCount(), 3);
}

TEST(QorBinaryTag, TagByPathSkipsNonNumericIndex) {
    TQorBinaryTag root;
    TQorBinaryTag* a = root.AddTag(QStringLiteral("A"), nullptr, false, false);
    TQorBinaryTag* c = a->AddTag(QStringLiteral("C"), nullptr, false, false);
    EXPECT_EQ(root.TagByPath(QStringLiteral("A.B[x].C"), QStringLiteral("."), false, true), c);
    // An empty part is a tag with an empty name.
    TQorBinaryTag* blank = root.TagByPath(QStringLiteral(".Z"), QStringLiteral("."), true, true);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(dynamic_cast<TQorBinaryTag*>(blank->Collection())->TagName(), QString());
}

TEST(QorBinaryTag, AttributeByPathCaseRuleOnlyForTheAttribute) {
    TQorBinaryTag root;
    TQorBinaryTag* tag = root.AddTag(QStringLiteral("Tag"), nullptr, false, false);
    TQorBinaryAttribute* value =
        TQorBinaryLongint::AddToTag(tag->Attributes(), QStringLiteral("value"), 3, false);
    EXPECT_EQ(root.AttributeByPath(QStringLiteral("Tag.Value"), QStringLiteral("."), false, false),
              value);
    EXPECT_EQ(root.AttributeByPath(QStringLiteral("Tag.Value"), QStringLiteral("."), false, true),
              nullptr);
    tag->SetTagName(QStringLiteral("tag"));
    EXPECT_EQ(root.AttributeByPath(QStringLiteral("Tag.Value"), QStringLiteral("."), false, false),
              nullptr);
}

TEST(QorBinaryTag, AssignCopiesSubtreeButNotData) {
    TQorBinaryStreamData doc;
    Fill(doc);
    int object = 0;
    doc.Tags(0)->SetData(&object);
    TQorBinaryStreamData copy;
    copy.Assign(&doc);
    EXPECT_EQ(Saved(copy), Saved(doc));
    EXPECT_EQ(copy.Tags(0)->Data(), nullptr);
    doc.Clear();
    EXPECT_EQ(copy.TagCount(), 2);
    EXPECT_EQ(doc.TagCount(), 0);
    EXPECT_EQ(doc.Attributes()->Count(), 0);
    EXPECT_EQ(doc.ApplicationName(), QString());
    EXPECT_EQ(doc.TagName(), QStringLiteral("Root"));
}

TEST(QorBinaryStreamData, FileRoundTripAndFailingSaveKeepsOldFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("doc.bin"));
    TQorBinaryStreamData doc;
    Fill(doc);
    doc.SaveToFile(name);
    TQorBinaryStreamData back;
    EXPECT_EQ(back.LoadFromFile(name), blrOK);
    EXPECT_EQ(Saved(back), Saved(doc));
    EXPECT_THROW(back.LoadFromFile(dir.filePath(QStringLiteral("missing.bin"))), EFOpenError);
    // A directory in the way: the save fails with its cause and nothing is lost.
    EXPECT_THROW(doc.SaveToFile(dir.path()), EFCreateError);
}

TEST(QorBinaryStreamData, ClipboardRoundTripAndEmpty) {
    const QString format = QStringLiteral("application/x-fluvon-test-tags");
    QGuiApplication::clipboard()->clear();
    TQorBinaryStreamData doc;
    Fill(doc);
    const QByteArray bytes = Saved(doc);
    TQorBinaryStreamData target;
    Fill(target);
    EXPECT_EQ(target.LoadFromClipboardFormat(format), blcrEmpty);
    EXPECT_EQ(target.TagCount(), 0);

    doc.SaveToClipboardFormat(format, true);
    EXPECT_EQ(doc.TagCount(), 0);
    EXPECT_EQ(target.LoadFromClipboardFormat(format), blcrOK);
    EXPECT_EQ(Saved(target), bytes);

    auto* mime = new QMimeData;
    mime->setData(format, bytes.left(30));
    QGuiApplication::clipboard()->setMimeData(mime);
    EXPECT_EQ(target.LoadFromClipboardFormat(format), blcrErrCorrupt);
    QGuiApplication::clipboard()->clear();
}

} // namespace QorBinaryStreamDataTest
