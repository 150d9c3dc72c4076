// The graph-settings connector gives every open calculation file its own list.
#include "core/graphs/UStdGraphSettings.h"

#include <gtest/gtest.h>

TEST(SGSFileConnector, KeepsOneSettingsListPerOpenFile) {
    TFQFileList* list = UFQFile::FQFileList();
    auto* connector = UStdGraphSettings::SGSFileConnector();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector, UStdGraphSettings::SGSFileConnector());
    EXPECT_EQ(connector->FQFileList(), list);

    TFQFile* a = list->Add();
    const QUuid guid = QUuid::createUuid();
    TFQFile* b = list->FileOfGUID(guid, true);
    ASSERT_TRUE(connector->FileHasObj(a));
    ASSERT_TRUE(connector->FileHasObj(b));
    EXPECT_EQ(connector->ObjOfFile(a)->FQFile(), a);
    EXPECT_EQ(connector->ObjOfFile(b)->FQFile(), b);
    EXPECT_NE(connector->ObjOfFile(a), connector->ObjOfFile(b));

    list->Delete(a, true);
    EXPECT_FALSE(connector->FileHasObj(a));
    delete b;
    EXPECT_FALSE(connector->FileHasObj(b));
    EXPECT_EQ(list->IndexOf(guid), -1);
}
