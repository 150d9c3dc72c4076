// Files the export tests write: raw template texts, calculation files with
// an identifier, and text templates with their settings files.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/windows/UMainOptions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ExportTestFiles {

// Answers every message box with OK and records its text; the templates
// of the test are freed afterwards.
class TExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes << c.Text;
            return mrOk;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
    }
    QStringList Boxes;
    QTemporaryDir Dir;
};

inline bool WriteText(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(Text) == Text.size();
}

inline QByteArray ReadBytes(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A calculation file whose "Identifier" item shows AIdent.
inline QString SaveCalculation(const QTemporaryDir& Dir, const QString& Name,
                               const QString& AIdent) {
    TFQFile file;
    TQorBinaryTag* tag =
        file.ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, true, false);
    file.AddStrAttr(tag, QStringLiteral("DisplayText"), AIdent);
    file.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
    // Files the program writes always hold a structure, here one without pages.
    file.StructureTag();
    const QString full = Dir.filePath(Name);
    file.Save(full, false);
    return full;
}

// Template AName with body ABody and a UTF-8 settings file naming the
// layout ACount (and more settings lines in AExtra).
inline QString MakeTemplate(const QTemporaryDir& Dir, const QString& AName,
                            const QByteArray& ABody, const QByteArray& ACount = "Continous",
                            const QByteArray& AExtra = QByteArray()) {
    const QString full = Dir.filePath(AName);
    WriteText(full, ABody);
    WriteText(full + QStringLiteral(".fqe_u8"),
              "[Informations]\r\nCaption=Liste\r\n" + AExtra + "[Calculations]\r\nCount=" +
                  ACount + "\r\n");
    return full;
}

// A workbook-kind template that offers PDF results, registered as "XLS"
// while a TWorkbookFormat lives (no workbook writer is needed for lists).
class TPdfOfferTemplate : public TTxtExpTemplate {
public:
    using TTxtExpTemplate::TTxtExpTemplate;
    TEExportTemplateKind GetTemplateKind() const override { return etkExcel; }
    bool WantOfferPdf() const override { return true; }
};

// The workbook writer's own registration comes back afterwards.
struct TWorkbookFormat {
    TWorkbookFormat() {
        TExportFormats& formats = Fluvon::Export::Register::ExportFormats();
        const int32_t index = formats.IndexOfIdent(QStringLiteral("XLS"));
        if (index >= 0) FSaved = formats.Items(index);
        formats.RegisterTemplateClass<TPdfOfferTemplate>(QStringLiteral("XLS"), etkExcel);
    }
    ~TWorkbookFormat() {
        Fluvon::Export::Register::ExportFormats().RegisterTemplateClass(
            QStringLiteral("XLS"), FSaved.TemplateType, FSaved.TemplateKind, FSaved.TemplateClass);
    }
    TExportFormat FSaved;
};

// The program's template folders for one test: a public folder of its own
// and the test user's private folder; the files added are removed and the
// templates freed afterwards.
class TExportTemplateFolders {
public:
    TExportTemplateFolders() {
        TMainOptions* options = UMainOptions::MainOptions();
        FOldPublic = options->PublicTemplatePath();
        PublicFolder = FDir.filePath(QStringLiteral("public")) + u'/';
        QDir().mkpath(PublicFolder);
        options->SetPublicTemplatePath(PublicFolder);
        PrivateFolder = options->GetPrivateTemplatePath();
        QDir().mkpath(PrivateFolder);
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
    }
    ~TExportTemplateFolders() {
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
        for (const QString& file : FAdded)
            QFile::remove(file);
        UMainOptions::MainOptions()->SetPublicTemplatePath(FOldPublic);
    }
    TExportTemplateFolders(const TExportTemplateFolders&) = delete;
    TExportTemplateFolders& operator=(const TExportTemplateFolders&) = delete;

    // Template AName in the private or public folder with caption ACaption
    // serving the document classes AModules (all when empty); without
    // settings file when WithSettings is false. Its full file name.
    QString Add(bool IsPrivate, const QString& AName, const QString& ACaption,
                const QStringList& AModules = {}, bool WithSettings = true,
                const QByteArray& ABody = "{FileName}\r\n") {
        const QString full = (IsPrivate ? PrivateFolder : PublicFolder) + AName;
        WriteText(full, ABody);
        FAdded << full;
        if (!WithSettings) return full;
        const QString modules = AModules.isEmpty() ? QStringLiteral("*") : AModules.join(u',');
        WriteText(full + QStringLiteral(".fqe_u8"),
                  ("[Informations]\r\nCaption=" + ACaption + "\r\n[Calculations]\r\nModules=" +
                   modules + "\r\n")
                      .toUtf8());
        FAdded << full + QStringLiteral(".fqe_u8");
        return full;
    }
    QString PrivateFolder;
    QString PublicFolder;

private:
    QTemporaryDir FDir;
    QString FOldPublic;
    QStringList FAdded;
};

} // namespace ExportTestFiles
