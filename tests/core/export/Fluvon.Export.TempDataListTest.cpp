// Template kinds by extension, the template lists of the private and
// public folders, and the templates the export menus offer.
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.TempDataList.h"
#include "core/export/UExportTemplates.h"
#include "core/print/UTemplates.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace ExportTestFiles;
using Fluvon::Export::FileExt::ExportTemplFileExt;

namespace {

QString Marker(bool IsPrivate) {
    TTempData data;
    data.SetIsPrivate(IsPrivate);
    return data.MarkerStrLang();
}

QStringList Idents(TExpTempDataList& AList) {
    AList.BuildList();
    return AList.ToStrings();
}

} // namespace

TEST(ExportTemplateKinds, ExtensionsGiveKindsAndKindsGiveExtensions) {
    const TExportTemplFileExt& ext = ExportTemplFileExt();
    const std::pair<const char*, TEExportTemplateKind> kinds[] = {
        {".HTML", etkHtml}, {"htm", etkHtml}, {"TXT", etkText}, {"xml", etkXml},
        {"json", etkJson},  {"XLSM", etkExcel}, {"csv", etkNone}, {"", etkNone},
    };
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(ext.KindOfExt(QString::fromLatin1(text)), kind) << text;
    const std::pair<TEExportTemplateKind, const char*> extensions[] = {
        {etkText, "txt"}, {etkHtml, "htm"}, {etkExcel, "xlsx"}, {etkNone, "txt"}, {etkWord, ""},
        {etkRtf, ""},
    };
    for (const auto& [kind, text] : extensions)
        EXPECT_EQ(ext.ExtOfKind(kind), QString::fromLatin1(text)) << int(kind);

    const QStringList filter = ext.GetFilterStr().split(u'|');
    ASSERT_EQ(filter.size(), 12);
    EXPECT_EQ(filter[0], QStringLiteral("Textdatei (*.txt)"));
    EXPECT_EQ(filter[10], QStringLiteral("Alle unterstuetzten Typen "
                                         "(*.txt;*.htm;*.html;*.xml;*.json;*.xls;*.xlsx;*.xlsm)"));
    EXPECT_EQ(filter[11], QStringLiteral("*.txt;*.htm;*.html;*.xml;*.json;*.xls;*.xlsx;*.xlsm"));
    EXPECT_EQ(TExportTemplFileExt::TextOfKind(etkXml, etkOpen), QStringLiteral("XML-Dokument(e) anzeigen"));
}

TEST(ExportTemplateLists, OnlyTemplatesWithSettingsAreListed) {
    TExportTemplateFolders folders;
    const QString report = folders.Add(true, QStringLiteral("report.xlsx"), QString(), {}, false);
    TExpTempDataList list;
    list.SetIdentFormat(tdfFullFileName);
    EXPECT_EQ(Idents(list), QStringList());
    // Either settings file makes it a template, listed with the workbook
    // writer's class.
    for (const char* settings : {".fqe", ".fqe_u8"}) {
        const QString ini = report + QString::fromLatin1(settings);
        ASSERT_TRUE(WriteText(ini, "[Informations]\r\nCaption=Bericht\r\n"));
        EXPECT_EQ(Idents(list), QStringList(report)) << settings;
        EXPECT_NE(list.GetTemplate(0)->TemplClass(), nullptr);
        EXPECT_EQ(list.GetTemplate(0)->TemplKind(), etkExcel);
        QFile::remove(ini);
    }
    list.SetFqeMustExist(false);
    EXPECT_EQ(Idents(list), QStringList(report));
}

TEST(ExportTemplateLists, SharedCaptionsOfOneKindGetTheirScope) {
    TExportTemplateFolders folders;
    folders.Add(false, QStringLiteral("liste.txt"), QStringLiteral("Liste"));
    folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste"));
    folders.Add(false, QStringLiteral("liste.html"), QStringLiteral("Liste"));
    folders.Add(false, QStringLiteral("anhang.xml"), QStringLiteral("Anhang"));
    TExpTempDataList list;
    // Private first, then by kind and caption.
    EXPECT_EQ(Idents(list), QStringList({"Liste" + Marker(true), "Liste" + Marker(false), "Liste",
                                         "Anhang"}));
    EXPECT_TRUE(list.GetTemplate(0)->IsPrivate());
    EXPECT_EQ(list.GetFileNames(2), QStringLiteral("liste.html"));

    list.SetSortKind(skCaption);
    list.SetIdentFormat(tdfFileNameWithMarker);
    EXPECT_EQ(Idents(list).first(), QStringLiteral("anhang.xml:public"));
    list.SetTempScope(tsPrivateOnly);
    EXPECT_EQ(Idents(list), QStringList(QStringLiteral("liste.txt:private")));
    EXPECT_EQ(Fluvon::Export::TempDataList::FullFileNameOfIdent(list.GetIdent(0)),
              folders.PrivateFolder + QStringLiteral("liste.txt"));
}

TEST(ExportTemplateLists, ATemplateIsListedOnlyWhenItServesEveryAskedKind) {
    TExportTemplateFolders folders;
    const QString a = CalcTypes::CalcSCMName(ckControlValves);
    const QString b = CalcTypes::CalcSCMName(ckOrificePlates);
    folders.Add(true, QStringLiteral("one.txt"), QStringLiteral("Eins"), {a});
    folders.Add(true, QStringLiteral("both.txt"), QStringLiteral("Beide"), {a, b});
    folders.Add(true, QStringLiteral("all.txt"), QStringLiteral("Alle"));
    TExpTempDataList list;
    TCalcKinds kinds;
    kinds.Include(ckControlValves);
    kinds.Include(ckOrificePlates);
    list.SetCalcKinds(kinds);
    EXPECT_EQ(Idents(list), QStringList({"Alle", "Beide"}));
    kinds.Exclude(ckOrificePlates);
    list.SetCalcKinds(kinds);
    EXPECT_EQ(Idents(list), QStringList({"Alle", "Beide", "Eins"}));
}

TEST(ExportTemplateMenus, NewTemplatesAreOfferedUntilTheUserTakesThemOut) {
    TExportTemplateFolders folders;
    TWorkbookFormat workbooks;
    auto forget = qScopeGuard([] {
        uRegisterOptions::RegDeleteValue(QStringLiteral("HotLists"),
                                         QStringLiteral("ExportTemplateNotAddToMenu"));
    });
    TExportTemplateFileNameList& menuList = UExportTemplates::DefaultExportTemplateFiles();
    const TECalcKind kind = ckControlValves;
    const QString list = folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste & Co"));
    const QString sheet = folders.Add(false, QStringLiteral("blatt.xlsx"), QStringLiteral("Blatt"));

    QMenu menu;
    EXPECT_EQ(menuList.BuildMenu(kind, &menu, true, {}), 3);
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[0]->isSeparator());
    struct TEntry {
        const char* Text;
        QString File;
        int Tag;
        int Image;
    };
    const TEntry expected[] = {
        {"Liste && Co", list, 0, 132}, {"Blatt", sheet, 0, 129}, {"Blatt", sheet, 1, 128}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i + 1]->text(), QString::fromLatin1(expected[i].Text)) << i;
        EXPECT_EQ(entries[i + 1]->data().toString(), expected[i].File) << i;
        EXPECT_EQ(entries[i + 1]->property("Tag").toInt(), expected[i].Tag) << i;
        EXPECT_EQ(entries[i + 1]->property("ImageIndex").toInt(), expected[i].Image) << i;
    }
    QString clicked;
    bool pdf = false;
    QMenu second;
    menuList.BuildMenu(kind, &second, false, [&](const QString& File, bool WantPDF) {
        clicked = File;
        pdf = WantPDF;
    });
    second.actions().last()->trigger();
    EXPECT_EQ(clicked, sheet);
    EXPECT_TRUE(pdf);

    // Taken out of the menus, it stays out; a template added later is offered.
    menuList.DeleteFullFileName(sheet);
    EXPECT_EQ(menuList.IndexOfFullFileName(sheet), -1);
    menuList.SaveToReg();
    const QString later = folders.Add(false, QStringLiteral("neu.json"), QStringLiteral("Neu"));
    std::vector<TExportTemplateOffer> offers = menuList.Offers(kind);
    QStringList files;
    for (const TExportTemplateOffer& offer : offers)
        files << offer.FileName;
    EXPECT_EQ(files, QStringList({list, later}));
    EXPECT_GE(menuList.IndexOf(QStringLiteral("NEU.json:public")), 0);
    EXPECT_EQ(menuList.GetFullFileNames(menuList.IndexOf(QStringLiteral("neu.json:public"))), later);
}
