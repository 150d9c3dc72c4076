#include "base/forms/DMGui.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/forms/DMGuiModules.h"
#include "base/forms/DMImages.h"
#include "base/forms/ImageCollection.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"

#include "tests/base/settings/SettingsTestFolders.h"

#include <QSet>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMGuiTest {

namespace {

bool HasVisiblePixel(const QImage& Image) {
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(Image.pixel(x, y)) >= 128) return true;
    return false;
}

void ExpectList(const TImageList& List, int Count, int Width, int Height, const char* What) {
    EXPECT_EQ(List.Count(), Count) << What;
    EXPECT_EQ(List.Width(), Width) << What;
    EXPECT_EQ(List.Height(), Height) << What;
    for (int i = 0; i < List.Count(); ++i) {
        const QImage image = List.Image(i);
        ASSERT_EQ(image.size(), QSize(Width, Height)) << What << " " << i;
        ASSERT_TRUE(HasVisiblePixel(image)) << What << " " << i << " is blank";
    }
}

// Every item holds its picture in the four sizes of the strips.
void ExpectFourSizes(const TImageCollection& Collection) {
    for (int i = 0; i < Collection.Count(); ++i) {
        const QList<QImage>& sources = Collection.Item(i)->SourceImages();
        ASSERT_EQ(sources.size(), 4) << Collection.Item(i)->Name().toStdString();
        EXPECT_EQ(sources[0].width(), 16);
        EXPECT_EQ(sources[3].width(), 48);
    }
}

TEST(SharedImageModules, ToolBarListsFollowTheSizesAsked) {
    TDataModuleGUI* gui = DMGui::DataModuleGUI();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(DMGui::DataModuleGUI(), gui);
    // The test screen has 96 dpi.
    ExpectList(gui->ImageListTB16(), DMGui::cToolBarIconCount, 16, 16, "TB16");
    ExpectList(gui->ImageListTB24(), DMGui::cToolBarIconCount, 24, 24, "TB24");

    TDataModuleGUI other;
    other.LoadImageLists(32, 48); // what 200 dpi asks for
    EXPECT_EQ(other.ImageListTB16().Count(), 812);
    EXPECT_EQ(other.ImageListTB16().Width(), 32);
    EXPECT_EQ(other.ImageListTB24().Count(), 812);
    EXPECT_EQ(other.ImageListTB24().Height(), 48);
    // Different icons look different.
    EXPECT_NE(other.ImageListTB16().Image(0), other.ImageListTB16().Image(1));
}

TEST(SharedImageModules, NamedPicturesKeepTheirNamesNumbersAndCounts) {
    const TDataModuleGUI& gui = *DMGui::DataModuleGUI();

    const TImageCollection& icons = gui.GDIPPictureContainer();
    ASSERT_EQ(icons.Count(), 825);
    EXPECT_EQ(icons.Item(0)->Name(), QStringLiteral("0000 Copy.ico"));
    EXPECT_EQ(icons.Item(2)->Name(), QStringLiteral("0002 Paste.ico"));
    QSet<QString> names;
    for (int i = 0; i < icons.Count(); ++i) {
        const QString name = icons.Item(i)->Name();
        EXPECT_TRUE(name.startsWith(QStringLiteral("%1 ").arg(i, 4, 10, QChar(u'0'))))
            << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".ico")));
        names << name;
    }
    EXPECT_EQ(names.size(), 825);
    ExpectFourSizes(icons);

    const TImageCollection& tb = gui.ImageCollectionTB();
    ASSERT_EQ(tb.Count(), 821 + 12);
    const char* known[][2] = {
        {"0", "0000 Copy"}, {"3", "0003 Delete"},          {"6", "0006 DocNew"}, {"7", "0007 open"},
        {"8", "0008 Save"}, {"818", "0818 FavoriteWhite"}, {"821", "de"},        {"832", "zh"}};
    for (const auto& k : known)
        EXPECT_EQ(tb.Item(QString::fromLatin1(k[0]).toInt())->Name(), QString::fromLatin1(k[1]));
    EXPECT_EQ(tb.IndexOf(QStringLiteral("0008 save")), 8);

    const TImageCollection& symbols = gui.ImageCollectionAAGB();
    ASSERT_EQ(symbols.Count(), 12);
    EXPECT_EQ(symbols.Item(0)->Name(), QStringLiteral("add"));
    EXPECT_EQ(symbols.Item(7)->Name(), QStringLiteral("remove-circle-outline"));
    EXPECT_EQ(symbols.Item(11)->Name(), QStringLiteral("print-cancel"));
    ExpectFourSizes(symbols);

    const TImageCollection& info = gui.ImageCollectionInfoIcons();
    ASSERT_EQ(info.Count(), 37);
    EXPECT_EQ(info.Item(0)->Name(), QStringLiteral("00 InfoIcon_Note"));
    EXPECT_EQ(info.Item(8)->Name(), QStringLiteral("08 InfoIcon_Warning"));
    EXPECT_EQ(info.Item(15)->Name(), QStringLiteral("15 InfoIcon_Help"));
    ExpectFourSizes(info);
}

TEST(SharedImageModules, ModulePicturesAreFollowedByTheFlags) {
    TDataModuleModules* modules = DMGuiModules::DataModuleModules();
    ASSERT_NE(modules, nullptr);
    const TImageCollection& pictures = modules->ImageCollectionModules();
    ASSERT_EQ(pictures.Count(), 52);
    EXPECT_EQ(pictures.Item(0)->Name(), QStringLiteral("00 Valves"));
    EXPECT_EQ(pictures.Item(29)->Name(), QStringLiteral("29 Valves 2"));
    EXPECT_EQ(pictures.Item(38)->Name(), QStringLiteral("0192 SupportMail"));
    EXPECT_EQ(pictures.IndexOf(QStringLiteral("de")), 40);
    EXPECT_EQ(pictures.Item(51)->Name(), QStringLiteral("zh"));
    ExpectFourSizes(pictures);

    const TImageCollection& flags = modules->ImageCollectionFlags();
    ASSERT_EQ(flags.Count(), 12);
    EXPECT_EQ(pictures.Item(40)->SourceImages()[2], flags.Item(0)->SourceImages()[2]);

    TImageCollection target;
    target.Add(QStringLiteral("first"));
    modules->CopyFlagsToCollection(target);
    ASSERT_EQ(target.Count(), 13);
    EXPECT_EQ(target.Item(1)->Name(), QStringLiteral("de"));
    EXPECT_EQ(target.Item(12)->Name(), QStringLiteral("zh"));
}

TEST(SharedImageModules, ExportTypeTablesAgree) {
    EXPECT_EQ(QString::fromUtf16(DMGui::CExpTempTypeMainImageName[etkJson]),
              QStringLiteral("0132 ExportTxt.ico"));
    const TDataModuleGUI& gui = *DMGui::DataModuleGUI();
    const TDataModuleImages& images = DMImages::DataModuleImages();
    for (std::size_t k = 0; k < BasicDecl::cEnumCount<TEExportTemplateKind>; ++k) {
        const auto kind = TEExportTemplateKind(k);
        const QString name = QString::fromUtf16(DMGui::CExpTempTypeMainImageName[kind]);
        EXPECT_EQ(name.left(4).toInt(), DMGui::CExpTempTypeMainImageIndex[kind]);
        EXPECT_EQ(gui.GDIPPictureContainer().IndexOf(name),
                  DMGui::CExpTempTypeMainImageIndex[kind]);
        EXPECT_EQ(DMGui::CExpTempTypeImageIndex[kind], DMImages::CExpTempTypeImageIndex[kind]);
        // The export-type list shows the same icon as the general list.
        EXPECT_EQ(images.ImageListExportTypes().Image(DMImages::CExpTempTypeImageIndex[kind]),
                  images.ImageListMain().Image(DMImages::CExpTempTypeMainImageIndex[kind]));
    }
}

TEST(SharedImageModules, OlderImageListsHaveTheirSizesAndCounts) {
    TDataModuleImages& images = DMImages::DataModuleImages();
    ExpectList(images.ImageListMain(), 173, 16, 16, "Main");
    ExpectList(images.ImageListPrint(), 5, 32, 32, "Print");
    ExpectList(images.ImageListCheckStates(), 0, 13, 13, "CheckStates");
    ExpectList(images.ImageListInfoIcon(), 28, 9, 13, "InfoIcon");
    ExpectList(images.ImageListModules(), 27, 16, 16, "Modules");
    ExpectList(images.ImageListModules24(), 27, 24, 24, "Modules24");
    ExpectList(images.ImageListExportTypes(), 6, 16, 16, "ExportTypes");
}

TEST(SharedImageModules, ListsFromResourcesAndLibraries) {
    TImageList list(8, 8);
    ASSERT_GE(list.AddMasked(QImage(16, 8, QImage::Format_ARGB32), SubProcs::cTransparentColor), 0);
    DMGui::ImageListFromRes(list, 24, QStringLiteral("II"), QStringLiteral("ignored"));
    EXPECT_EQ(list.Count(), 28);
    EXPECT_EQ(list.Width(), 24);

    DMGui::ImageListFromRes(list, 20, QStringLiteral("II"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Width(), 20);
    DMGui::ImageListFromRes(list, 16, QStringLiteral("NoSuchStrip"));
    EXPECT_EQ(list.Count(), 0);

    DMGui::ImageListFromRes(list, 16, QStringLiteral("TB"));
    DMGui::ImageListFromDll(list, 32, QStringLiteral("TB"), QStringLiteral("NoSuchIcons"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Height(), 32);
    EXPECT_TRUE(DMImages::ResourceImage(QStringLiteral("NoSuchStrip")).isNull());
    EXPECT_TRUE(DMImages::ResourceImage(QString()).isNull());
}

TEST(SharedImageModules, FileMenuIconFollowsTheConfiguration) {
    TSettingsTestFolders folders;
    const QString common = folders.Machine() + QStringLiteral("/Kelvo GmbH/FLUVON 11/");
    WriteWholeFile(common + QStringLiteral("FluvonSaasConfig.json"),
                   R"({"UseCustomizationLocalUser": true, "AvailableRoles": ["A"],
                       "A": {"CustomGraphics": {"CustomIcon_FileMenu": ["menu.png"]}}})");
    QImage menu(20, 20, QImage::Format_ARGB32);
    menu.fill(Qt::green);
    ASSERT_TRUE(menu.save(common + QStringLiteral("menu.png")));

    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop);
    user.InitData(TCommandLineParameter(QStringLiteral("plain")));
    TFluvonSaaSConfiguration configuration(user);
    configuration.InitConfiguration();

    TDataModuleGUI gui;
    const TImageCollectionItem& item = *gui.ImageCollectionTB().Item(DMGui::cFileMenuPicture);
    EXPECT_EQ(item.Name(), QStringLiteral("0775 FileMenu"));
    EXPECT_EQ(item.SourceImages().size(), 4);
    gui.CustomizeTBIcons(configuration);
    ASSERT_EQ(item.SourceImages().size(), 1);
    EXPECT_EQ(item.SourceImages()[0].size(), QSize(20, 20));
    EXPECT_EQ(gui.ImageCollectionTB().Item(774)->SourceImages().size(), 4);
}

TEST(ImageCollection, ItemGivesTheBestFittingSourceInTheSizeAsked) {
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage large(48, 48, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    TImageCollectionItem item(QStringLiteral("x"));
    EXPECT_TRUE(item.Image(16, 16).isNull());
    item.AddSourceImage(QImage());
    item.AddSourceImage(large);
    item.AddSourceImage(small);
    EXPECT_EQ(item.SourceImages().size(), 2);
    EXPECT_EQ(item.Image(16, 16), small);
    const QImage mid = item.Image(24, 24);
    EXPECT_EQ(mid.size(), QSize(24, 24));
    EXPECT_EQ(mid.pixel(12, 12), QColor(Qt::blue).rgb());
    EXPECT_EQ(item.Image(64, 64).pixel(1, 1), QColor(Qt::blue).rgb());
    EXPECT_TRUE(item.Image(0, 16).isNull());

    QImage strip(50, 16, QImage::Format_RGB32);
    EXPECT_EQ(ImageCollection::CutStrip(strip, 16, 16).size(), 3);
    EXPECT_TRUE(ImageCollection::CutStrip(strip, 16, 17).isEmpty());
    EXPECT_TRUE(ImageCollection::CutStrip(QImage(), 16, 16).isEmpty());

    TImageCollection collection;
    collection.Add(QStringLiteral("A"), small);
    const TImageCollectionItem& copy = collection.AddCopy(*collection.Item(0));
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_EQ(copy.SourceImages().size(), 1);
    EXPECT_EQ(collection.IndexOf(QStringLiteral("a")), 0);
    EXPECT_EQ(collection.Find(QStringLiteral("b")), nullptr);
    EXPECT_EQ(collection.Item(2), nullptr);
}

} // namespace

} // namespace DMGuiTest
