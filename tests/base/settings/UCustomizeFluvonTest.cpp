#include "base/settings/UCustomizeFluvon.h"
#include "CustomizeTestPaths.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace UCustomizeFluvon;

namespace {

const char* const cFullLibrary = CUSTOMIZE_TEST_FULL_LIBRARY;
const char* const cImageIndexLibrary = CUSTOMIZE_TEST_IMAGEINDEX_LIBRARY;

// A program folder with the given library and resource file (either may be
// absent) under the names the loader looks for.
class TProgramFolder {
public:
    TProgramFolder(const char* Library, const char* Resources) {
        EXPECT_TRUE(fDir.isValid());
        if (Library) {
            EXPECT_TRUE(QFile::copy(QString::fromUtf8(Library),
                                    fDir.filePath(QString::fromUtf16(cCustomizeLibraryName))));
        }
        if (Resources) {
            const QString rcc = QStringLiteral(CUSTOMIZE_TEST_RESOURCES "/%1.rcc")
                                    .arg(QLatin1StringView(Resources));
            EXPECT_TRUE(
                QFile::copy(rcc, fDir.filePath(QString::fromUtf16(cCustomizeResourceName))));
        }
    }
    QString Path() const { return fDir.path(); }

private:
    QTemporaryDir fDir;
};

void ExpectNoPictures(const TCustomizeFluvon& c) {
    EXPECT_EQ(c.ModuleLogoBmp(), nullptr);
    EXPECT_EQ(c.SplashFluvonPng(), nullptr);
    EXPECT_EQ(c.WizardFluvonPng(), nullptr);
    EXPECT_EQ(c.AboutFluvonPng(), nullptr);
    EXPECT_EQ(c.StatusFluvonPng(), nullptr);
    EXPECT_EQ(c.StatusKelvoPng(), nullptr);
    EXPECT_EQ(c.MainLogoPng(), nullptr);
}

void ExpectNotCustomised(const TCustomizeFluvon& c) {
    ExpectNoPictures(c);
    EXPECT_EQ(c.BkColor(), cNoColor);
    EXPECT_EQ(c.LightenBKColor(), cNoColor);
    EXPECT_EQ(c.FileMenuImageIndex(), -1);
    for (const QColor& d : {QColor(49, 79, 111), QColor(Qt::white), QColor()}) {
        EXPECT_EQ(c.GetBkColor(d), d);
        EXPECT_EQ(c.GetLightenBKColor(d), d);
    }
    EXPECT_EQ(c.GetFileMenuImageIndex(7), 7);
    EXPECT_EQ(c.GetFileMenuImageIndex(-1), -1);
}

bool ResourcesStillMapped() {
    return QFile::exists(QStringLiteral(":/UCustomizeFluvon/FSplashFluvon")) ||
           QFile::exists(QStringLiteral(":/UCustomizeFluvon/FFQModule"));
}

} // namespace

TEST(TCustomizeFluvon, WithoutLibraryNothingIsCustomised) {
    TProgramFolder empty(nullptr, nullptr);
    ExpectNotCustomised(TCustomizeFluvon(empty.Path()));
    // The pictures belong to the library: a resource file alone is not read.
    TProgramFolder resourcesOnly(nullptr, "all-pictures");
    ExpectNotCustomised(TCustomizeFluvon(resourcesOnly.Path()));
}

TEST(TCustomizeFluvon, FullLibraryGivesEveryPictureAndItsAnswers) {
    TProgramFolder folder(cFullLibrary, "all-pictures");
    const TCustomizeFluvon c(folder.Path());
    struct Case {
        const char* Name;
        const QImage* Picture;
        QSize Size;
    } cases[] = {
        {"FFQModule", c.ModuleLogoBmp(), {5, 2}},
        {"FSplashFluvon", c.SplashFluvonPng(), {7, 1}},
        {"WizardPng", c.WizardFluvonPng(), {8, 1}},
        {"AboutPng", c.AboutFluvonPng(), {9, 1}},
        {"StatusProductPng", c.StatusFluvonPng(), {10, 1}},
        {"StatusCreatorPng", c.StatusKelvoPng(), {11, 1}},
        {"MainLogoPng", c.MainLogoPng(), {12, 1}},
    };
    for (const Case& p : cases) {
        SCOPED_TRACE(p.Name);
        ASSERT_NE(p.Picture, nullptr);
        EXPECT_EQ(p.Picture->size(), p.Size);
    }
    EXPECT_EQ(c.ModuleLogoBmp()->pixelColor(0, 0), QColor(0x20, 0x40, 0x60));

    EXPECT_EQ(c.BkColor(), 0x00604020u);
    EXPECT_EQ(c.GetBkColor(Qt::white), QColor(0x20, 0x40, 0x60));
    // Answered "no colour": the same as not customised.
    EXPECT_EQ(c.LightenBKColor(), cNoColor);
    EXPECT_EQ(c.GetLightenBKColor(Qt::white), QColor(Qt::white));
    // Only negative indexes fall back.
    EXPECT_EQ(c.FileMenuImageIndex(), 0);
    EXPECT_EQ(c.GetFileMenuImageIndex(5), 0);

    // The pictures were copied; the library's resources are gone again.
    EXPECT_FALSE(ResourcesStillMapped());
}

TEST(TCustomizeFluvon, MissingExportsAndResourcesKeepTheirFallBacks) {
    TProgramFolder folder(cImageIndexLibrary, "main-logo-only");
    const TCustomizeFluvon c(folder.Path());
    ASSERT_NE(c.MainLogoPng(), nullptr);
    EXPECT_EQ(c.MainLogoPng()->size(), QSize(12, 1));
    EXPECT_EQ(c.SplashFluvonPng(), nullptr);
    EXPECT_EQ(c.ModuleLogoBmp(), nullptr);
    EXPECT_EQ(c.BkColor(), cNoColor);
    EXPECT_EQ(c.GetBkColor(Qt::gray), QColor(Qt::gray));
    EXPECT_EQ(c.FileMenuImageIndex(), -3);
    EXPECT_EQ(c.GetFileMenuImageIndex(4), 4);

    TProgramFolder noResources(cFullLibrary, nullptr);
    const TCustomizeFluvon d(noResources.Path());
    ExpectNoPictures(d);
    EXPECT_EQ(d.BkColor(), 0x00604020u);
}

TEST(TCustomizeFluvon, InvalidPictureRaisesAndReleasesTheLibrary) {
    for (const char* resources : {"broken-splash", "png-as-module-logo"}) {
        SCOPED_TRACE(resources);
        TProgramFolder folder(cFullLibrary, resources);
        EXPECT_THROW(TCustomizeFluvon c(folder.Path()), EInvalidGraphic);
        EXPECT_FALSE(ResourcesStillMapped());
    }
    // A later reading is not disturbed by the failed one.
    TProgramFolder good(cFullLibrary, "all-pictures");
    const TCustomizeFluvon c(good.Path());
    EXPECT_NE(c.SplashFluvonPng(), nullptr);
}

TEST(TCustomizeFluvon, FileThatIsNoLibraryIsIgnored) {
    QTemporaryDir dir;
    QFile fake(dir.filePath(QString::fromUtf16(cCustomizeLibraryName)));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("no shared object");
    fake.close();
    ExpectNotCustomised(TCustomizeFluvon(dir.path()));
}

TEST(TCustomizeFluvon, LooksInTheProgramFolderNotTheWorkingFolder) {
    TProgramFolder folder(cFullLibrary, "all-pictures");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Path()));
    const TCustomizeFluvon c;
    QDir::setCurrent(previous);
    ExpectNotCustomised(c);
}

TEST(TCustomizeFluvon, GlobalObjectIsCreatedOnceFromTheProgramFolder) {
    TCustomizeFluvon& first = CustomizeFluvon();
    EXPECT_EQ(&first, &CustomizeFluvon());
    // The test program's folder has no customisation library.
    EXPECT_EQ(first.GetBkColor(QColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(first.SplashFluvonPng(), nullptr);
}
