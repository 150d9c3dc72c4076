// The batch export wizard: what it needs before it runs, and its errors.
#include "core/export/FExportWizard.h"

#include "base/forms/YRKComCtrls.h"
#include "core/export/UExportTemplates.h"
#include "tests/core/export/ExportTestFiles.h"
#include "base/units/CalcTypes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

} // namespace

TEST(ExportWizard, OffersTheKindsTemplatesAndRunsOnlyWithTemplateFilesAndFolder) {
    ExportTestFiles::TExportTemplateFolders folders;
    const QString a = folders.Add(true, QStringLiteral("a.txt"), QStringLiteral("A"),
                                  {CalcTypes::CalcSCMName(TECalcKind(4))});
    folders.Add(false, QStringLiteral("b.txt"), QStringLiteral("B"),
                {CalcTypes::CalcSCMName(TECalcKind(5))});
    TFormExportWizard wizard(nullptr, TECalcKind(4), QStringLiteral("/x/current.FCV"));
    auto* combo = wizard.findChild<QComboBox*>(QStringLiteral("ComboTemplate"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(wizard.TemplateFile(), a);
    EXPECT_EQ(wizard.Files(), QStringList(QStringLiteral("/x/current.FCV")))
        << "the current file is proposed";
    EXPECT_FALSE(wizard.CanRun()) << "no folder";
    wizard.SetTargetFolder(QStringLiteral("/nowhere"));
    EXPECT_TRUE(wizard.CanRun());
    wizard.SetTemplateFile(QString());
    EXPECT_FALSE(wizard.CanRun());
    wizard.SetTemplateFile(QStringLiteral("/own/c.txt"));
    EXPECT_EQ(wizard.TemplateFile(), QStringLiteral("/own/c.txt"));
}

TEST(ExportWizard, AMissingFolderOrAnUnknownTemplateKindIsAnError) {
    QTemporaryDir dir;
    TFormExportWizard wizard(nullptr, TECalcKind(4));
    wizard.AddFiles({dir.filePath(QStringLiteral("a.FCV"))});
    wizard.SetTemplateFile(dir.filePath(QStringLiteral("t.zzz")));
    wizard.SetTargetFolder(dir.filePath(QStringLiteral("missing")));
    TBoxes boxes;
    EXPECT_FALSE(wizard.Run());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(dir.filePath(QStringLiteral("missing"))));
    wizard.SetTargetFolder(dir.path());
    EXPECT_FALSE(wizard.Run());
    EXPECT_EQ(boxes.Texts.size(), 2) << "the unknown kind is reported";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
