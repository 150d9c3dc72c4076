#include "base/forms/YRKComCtrls.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Fluvon::Export::Register::ExportFormats;
using Fluvon::Export::TempGlobalList::ExpTempGlobalList;

namespace {

void WriteText(const QString& name, const QByteArray& text) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QString ReadText(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// A calculation file whose "Identifier" item shows AIdent.
QString SaveCalculation(const QTemporaryDir& dir, const QString& name, const QString& ident) {
    TFQFile file;
    TQorBinaryTag* tag =
        file.ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, true, false);
    file.AddStrAttr(tag, QStringLiteral("DisplayText"), ident);
    const QString full = dir.filePath(name);
    file.Save(full, false);
    return full;
}

// A text template with its UTF-8 settings file beside it.
QString MakeTemplate(const QTemporaryDir& dir, const QString& name, const QByteArray& count) {
    const QString full = dir.filePath(name);
    WriteText(full, "ignored text\r\n");
    WriteText(
        full + QStringLiteral(".fqe_u8"),
        "[Informations]\r\nCaption=Liste, kurz\r\nDescription=a||b\r\n[Calculations]\r\nCount=" +
            count + "\r\n");
    return full;
}

// Answers every box and records its text.
class ExportTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes << c.Text;
            return mrOk;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        ExpTempGlobalList().Clear();
    }
    QStringList Boxes;
    QTemporaryDir Dir;
};

} // namespace

TEST_F(ExportTemplateTest, GlobalListKeepsOneTemplatePerFileAndFindsItBySettingsName) {
    const QString name = MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous");
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name, false), nullptr);
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(name, true);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(dynamic_cast<TTxtExpTemplate*>(t), nullptr);
    EXPECT_EQ(t->FileName(), QFileInfo(name).absoluteFilePath());
    EXPECT_EQ(t->Caption(), QStringLiteral("Liste, kurz"));
    EXPECT_EQ(t->Description(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name + QStringLiteral(".fqe_u8"), true), t);
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name + QStringLiteral(".FQE"), false), t);
    EXPECT_EQ(ExpTempGlobalList().Count(), 1);

    delete t;
    EXPECT_EQ(ExpTempGlobalList().Count(), 0);
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name, false), nullptr);

    // An extension without a registered writer is refused.
    EXPECT_THROW(
        ExpTempGlobalList().TemplateOfFileName(Dir.filePath(QStringLiteral("x.doc")), true),
        EFQExport);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ExportTemplateTest, SelectionWritesOneLinePerCalculationAndSavesUnique) {
    const QString a = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil A"));
    const QString b = SaveCalculation(Dir, QStringLiteral("b.FCV"), QStringLiteral("Ventil B"));
    // One of them open: its open file is used, unchanged on disk.
    TFQFile open;
    open.Load(b);
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous"), true);
    ASSERT_NE(t, nullptr);
    auto* ascii = dynamic_cast<TAsciiExpTemplate*>(t);
    ASSERT_NE(ascii, nullptr);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(a);
    t->AddCalculation(b);
    const int32_t filesBefore = UFQFile::FQFileList()->Count();
    t->Process(emExport, -1);
    EXPECT_EQ(t->LastError(), QString());
    EXPECT_TRUE(Boxes.isEmpty());
    // The work file of the run is gone again.
    EXPECT_EQ(UFQFile::FQFileList()->Count(), filesBefore);
    ASSERT_EQ(t->ExpFileCount(), 1);
    EXPECT_EQ(ascii->GetExpFiles(0)->Lines(),
              QStringList({a + QStringLiteral("\tVentil A"), b + QStringLiteral("\tVentil B")}));
    EXPECT_EQ(ascii->GetExpFiles(1), nullptr);

    QTemporaryDir out;
    t->SaveResult(out.path(), false, QString());
    t->SaveResult(out.path(), false, QString());
    // One continuous result, named by the first calculation.
    EXPECT_TRUE(ReadText(out.filePath(QStringLiteral("Ventil A.txt"))).contains(u"Ventil B"));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Ventil A (1).txt"))));

    t->CleanupTemplate();
    EXPECT_EQ(t->ExpFileCount(), 0);
}

TEST_F(ExportTemplateTest, MultiFileLayoutNamesEachResultByItsCalculation) {
    const QString a = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil Ä"));
    const QString b = SaveCalculation(Dir, QStringLiteral("b.FCV"), QString());
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("each.txt"), "MultiFile"), true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CalcCount(), etccMultiFile);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(a);
    t->AddCalculation(b);
    t->Process(emExport);
    auto* ascii = dynamic_cast<TAsciiExpTemplate*>(t);
    ASSERT_EQ(t->ExpFileCount(), 2);
    EXPECT_EQ(ascii->GetExpFiles(0)->Name(), QStringLiteral("Ventil Ae"));
    // Without identifier: the caption and the position.
    EXPECT_EQ(ascii->GetExpFiles(1)->Name(), QStringLiteral("Liste, kurz 1"));
    EXPECT_EQ(ascii->GetExpFiles(1)->Lines(), QStringList({b + u'\t'}));
}

TEST_F(ExportTemplateTest, FailuresStayInsideTheRunAndAreReportedOnce) {
    const QString name = MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous");
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(name, true);
    ASSERT_NE(t, nullptr);

    // A selected calculation that cannot be read.
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(Dir.filePath(QStringLiteral("missing.FCV")));
    EXPECT_NO_THROW(t->Process(emExport));
    EXPECT_FALSE(t->LastError().isEmpty());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(t->LastError()));

    // A mode without meaning.
    t->ClearCalculations();
    t->SetCalculationMode(etcmSomeOpen);
    t->Process(emExport);
    EXPECT_EQ(t->LastError(), QStringLiteral("Fehlerhafte Berechnungsauswahl!"));
    EXPECT_EQ(t->CalculationMode(), etcmSomeOpen);

    // The template file itself is gone.
    QFile::remove(name);
    t->SetCalculationMode(etcmSelection);
    t->Process(emExport);
    EXPECT_FALSE(t->LastError().isEmpty());
    EXPECT_EQ(Boxes.size(), 3);

    // A check pass runs over the current calculation only and keeps the mode.
    QFile::copy(Dir.filePath(QStringLiteral("report.txt.fqe_u8")), name);
    t->Process(emCheck);
    EXPECT_EQ(t->LastError(), QString());
    EXPECT_EQ(t->CalculationMode(), etcmSelection);
}

TEST_F(ExportTemplateTest, ShowResultGoesToTheWindowRegisteredForTheClass) {
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous"), true);
    ASSERT_NE(t, nullptr);
    // Nothing registered yet for text results: nothing happens.
    if (!ExportFormats().HasResultForm(QStringLiteral("TXT"))) {
        EXPECT_NO_THROW(t->ShowResult());
    }
    TExportTemplate* shown = nullptr;
    ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                       [&shown](TExportTemplate* T) { shown = T; });
    const int32_t count = ExportFormats().Count();
    // The same identifier keeps one entry; identifiers compare with case.
    ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                       [&shown](TExportTemplate* T) { shown = T; });
    EXPECT_EQ(ExportFormats().Count(), count);
    EXPECT_EQ(ExportFormats().IndexOfIdent(QStringLiteral("txt")), -1);
    t->ShowResult();
    EXPECT_EQ(shown, t);
    ExportFormats().RegisterResultForm(QStringLiteral("TXT"), nullptr);

    EXPECT_EQ(TExportFormats::TempKindOfExt(QStringLiteral(".HTML")), etkHtml);
    EXPECT_EQ(TExportFormats::TempKindOfExt(QStringLiteral("doc")), etkNone);
    EXPECT_EQ(t->KindExtension(), QStringLiteral("txt"));
}

TEST_F(ExportTemplateTest, CurrentModeExportsTheWindowsCalculation) {
    const QString a = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil A"));
    TFQFile file;
    file.Load(a);
    QObject form;
    TExportTemplate::SetCurrentCalculationHook(
        [&](QObject* Form) { return Form == &form ? &file : nullptr; });
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous"), true);
    ASSERT_NE(t, nullptr);
    t->SetCalculationMode(etcmCurrent);
    EXPECT_EQ(t->CalculationCount(), 0);
    t->SetFQForm(&form);
    t->Process(emExport);
    TExportTemplate::SetCurrentCalculationHook(nullptr);
    ASSERT_EQ(t->ExpFileCount(), 1);
    EXPECT_EQ(dynamic_cast<TAsciiExpTemplate*>(t)->ResultAsString(0),
              a + QStringLiteral("\tVentil A"));
}
