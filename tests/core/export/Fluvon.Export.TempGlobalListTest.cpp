// The global template list: one object per template file, found by the
// template or its settings file, made by the class of its extension.
#include "base/forms/YRKComCtrls.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ExportTestFiles;
using Fluvon::Export::TempGlobalList::ExpTempGlobalList;

namespace {

class TempGlobalListTest : public TExportTest {
protected:
    void SetUp() override {
        TExportTest::SetUp();
        ExpTempGlobalList().Clear();
    }
};

TEST_F(TempGlobalListTest, EveryNameOfATemplateFindsItsOneObject) {
    const QString name = MakeTemplate(Dir, QStringLiteral("bericht.html"), "{$FileName$}",
                                      "Continous", "ID={0A1B2C3D-0000-4000-8000-000000000001}\r\n");
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(name, true);
    ASSERT_NE(dynamic_cast<THtmlExpTemplate*>(t), nullptr);
    EXPECT_EQ(t->BeginMeta(), QStringLiteral("{$")) << "the class's own delimiters";
    for (const QString& other : {name, name + QStringLiteral(".fqe_u8"),
                                 name + QStringLiteral(".fqe"), name.toUpper()})
        EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(other, true), t)
            << other.toStdString();
    EXPECT_EQ(ExpTempGlobalList().Count(), 1);
    EXPECT_EQ(ExpTempGlobalList().IndexOfID(QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}")),
              0);
    EXPECT_EQ(ExpTempGlobalList().IndexOfID(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000001}")),
              -1);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(TempGlobalListTest, ASecondObjectForARegisteredFileIsAnInternalError) {
    const QString name = QFileInfo(MakeTemplate(Dir, QStringLiteral("a.txt"), "x")).absoluteFilePath();
    TExportTemplate* first = ExpTempGlobalList().TemplateOfFileName(name, true);
    auto* second = new TTxtExpTemplate(name);
    EXPECT_EQ(Boxes, QStringList(QStringLiteral("Internal Error UET001")));
    EXPECT_EQ(ExpTempGlobalList().Count(), 1);
    EXPECT_EQ(ExpTempGlobalList().Items(0), first);
    // Freeing the intruder leaves the registered object in place.
    delete second;
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name, false), first);
    delete first;
    EXPECT_EQ(ExpTempGlobalList().Count(), 0);
}

TEST_F(TempGlobalListTest, UnknownExtensionsAreRefusedWithTheirName) {
    const QString name = Dir.filePath(QStringLiteral("report.csv"));
    try {
        ExpTempGlobalList().TemplateOfFileName(name, true);
        FAIL() << "no exception";
    } catch (const EFQExport& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unbekannter Export-Typ"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("report.csv")));
    }
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name, false), nullptr);
    EXPECT_EQ(ExpTempGlobalList().Count(), 0);
}

TEST_F(TempGlobalListTest, ClearingFreesEveryTemplate) {
    for (const char* file : {"a.txt", "b.xml", "c.json", "d.htm"})
        ASSERT_NE(ExpTempGlobalList().TemplateOfFileName(
                      MakeTemplate(Dir, QString::fromLatin1(file), "x"), true),
                  nullptr);
    EXPECT_EQ(ExpTempGlobalList().Count(), 4);
    ExpTempGlobalList().Clear();
    EXPECT_EQ(ExpTempGlobalList().Count(), 0);
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(Dir.filePath(QStringLiteral("a.txt")), false),
              nullptr);
    EXPECT_TRUE(Boxes.isEmpty());
}

} // namespace
