#include "base/forms/DMImages.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace DMImages {

const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeImageIndex{{0, 1, 2, 3, 1, 5, 4, 5}};
const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeMainImageIndex{
    {166, 167, 168, 169, 167, 171, 170, 171}};

QImage ResourceImage(const QString& Name) {
    // Reading a resource that does not exist must not warn or fail.
    const QString path = QString::fromUtf16(cResourceRoot) + Name;
    QImage image;
    if (!Name.isEmpty() && QFile::exists(path)) image.load(path, "PNG");
    return image;
}

void AddStrip(TImageList& List, const QImage& Strip) {
    List.AddMasked(Strip, SubProcs::cTransparentColor);
}

namespace {

// The export-type icons lie in the general strip at the first main index.
constexpr int32_t cExportTypesInMain = 166;
constexpr int32_t cExportTypeCount = 6;
constexpr int32_t cModuleIconCount = 27;

std::unique_ptr<TDataModuleImages> gDataModuleImages;

} // namespace

TDataModuleImages& DataModuleImages() {
    if (!gDataModuleImages) gDataModuleImages = std::make_unique<TDataModuleImages>();
    return *gDataModuleImages;
}

} // namespace DMImages

using namespace DMImages;

TDataModuleImages::TDataModuleImages() {
    const QImage main = ResourceImage(QStringLiteral("MAIN16"));
    AddStrip(FImageListMain, main);
    AddStrip(FImageListPrint, ResourceImage(QStringLiteral("PRINT32")));
    AddStrip(FImageListInfoIcon, ResourceImage(QStringLiteral("INFO9x13")));
    AddStrip(FImageListModules,
             ResourceImage(QStringLiteral("CM16")).copy(0, 0, cModuleIconCount * 16, 16));
    AddStrip(FImageListModules24,
             ResourceImage(QStringLiteral("CM24")).copy(0, 0, cModuleIconCount * 24, 24));
    AddStrip(FImageListExportTypes,
             main.copy(cExportTypesInMain * 16, 0, cExportTypeCount * 16, 16));
}

