#include "core/document/QorBinaryPropertyOptions.h"

#include <gtest/gtest.h>

TEST(QorBinaryPropertyOptions, ItemsByNameAndNestedOptions) {
    TQorBinaryReadFromPropertiesOptions read;
    auto simple = read.AddSimpleProperty();
    simple->SetPropertyName(QStringLiteral("FontName"));
    simple->SetAttributName(QStringLiteral("Font"));
    simple->SetIgnoreMissing(true);
    auto cls = read.AddClassProperty();
    cls->SetPropertyName(QStringLiteral("Margins"));
    auto other = read.AddClassProperty();
    other->SetPropertyName(QStringLiteral("fontname"));
    ASSERT_EQ(read.GetCount(), 3);
    // The earliest of the name, ASCII letters in any case.
    EXPECT_EQ(read.ItemByName(QStringLiteral("fontname")), read.GetItems(0));
    EXPECT_EQ(read.ItemByName(QStringLiteral("MARGINS")), read.GetItems(1));
    EXPECT_EQ(read.ItemByName(QStringLiteral("Padding")), nullptr);
    EXPECT_TRUE(read.GetItems(0)->GetIgnoreMissing());
    // Each class item has nested options of its own, empty at first.
    ASSERT_NE(cls->GetOptions(), nullptr);
    EXPECT_EQ(cls->GetOptions()->GetCount(), 0);
    EXPECT_NE(cls->GetOptions(), other->GetOptions());
    cls->GetOptions()->AddSimpleProperty();
    EXPECT_EQ(other->GetOptions()->GetCount(), 0);
    // An item stays alive while a caller holds it.
    std::shared_ptr<IQorBinaryReadFromPropertiesOptionsItem> kept;
    {
        TQorBinaryWriteToPropertiesOptions write;
        auto w = write.AddClassProperty();
        w->SetPropertyName(QStringLiteral("Title"));
        w->SetTagName(QStringLiteral("TitleTag"));
        EXPECT_EQ(write.ItemByName(QStringLiteral("title")), write.GetItems(0));
        EXPECT_EQ(w->GetOptions()->GetCount(), 0);
        kept = read.GetItems(0);
    }
    EXPECT_EQ(kept->GetPropertyName(), QStringLiteral("FontName"));
}

TEST(QorBinaryPropertyOptions, DefaultHooksChangeNothing) {
    TQorBinaryReadWrite hooks;
    IQorBinaryReadFrom& read = hooks;
    IQorBinaryWriteTo& write = hooks;
    for (bool doIt : {true, false}) {
        bool value = doIt;
        read.BeforeReadFromProperties(nullptr, nullptr, value);
        EXPECT_EQ(value, doIt);
        write.BeforeWriteToProperties(nullptr, nullptr, value);
        EXPECT_EQ(value, doIt);
    }
    TQorBinaryReadFromSimplePropertyDescription simple{QStringLiteral("A"), QStringLiteral("B"),
                                                       nullptr};
    read.BeforeReadFromSimpleProperty(simple);
    EXPECT_EQ(simple.PropertyName, QStringLiteral("A"));
    EXPECT_EQ(simple.AttributName, QStringLiteral("B"));
    TQorBinaryWriteToClassPropertyDescription cls{QStringLiteral("C"), QStringLiteral("D"), nullptr};
    write.BeforeWriteToClassProperty(cls);
    write.TagForClassPropertyNotFound(cls);
    EXPECT_EQ(cls.TagName, QStringLiteral("D"));
    TQorBinaryReadFromClassPropertyDescription rc{QStringLiteral("E"), QStringLiteral("F"), true,
                                                  nullptr};
    read.BeforeReadFromClassProperty(rc);
    EXPECT_TRUE(rc.IgnoreClassAttributs);
}
