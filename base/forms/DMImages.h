// Shared pictures of the older windows: general icons, print-dialog pictures,
// check-state glyphs, small information icons, calculation-module and
// export-type icons, all as image lists, and the picture resources of the library.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/SubProcs.h"

#include <QImage>
#include <QString>

#include <cstdint>

class TDataModuleImages {
public:
    TDataModuleImages();
    TDataModuleImages(const TDataModuleImages&) = delete;
    TDataModuleImages& operator=(const TDataModuleImages&) = delete;

    // 16 x 16, 173 general icons.
    const TImageList& ImageListMain() const { return FImageListMain; }
    // 32 x 32, 5 print-dialog pictures.
    const TImageList& ImageListPrint() const { return FImageListPrint; }
    // 13 x 13, empty: the check-state glyphs are added by their users.
    TImageList& ImageListCheckStates() { return FImageListCheckStates; }
    // 9 x 13, 28 small information icons.
    const TImageList& ImageListInfoIcon() const { return FImageListInfoIcon; }
    // 27 calculation-module icons in 16 and 24 pixels.
    const TImageList& ImageListModules() const { return FImageListModules; }
    const TImageList& ImageListModules24() const { return FImageListModules24; }
    // 16 x 16, 6 export-type icons (see CExpTempTypeImageIndex).
    const TImageList& ImageListExportTypes() const { return FImageListExportTypes; }

private:
    TImageList FImageListMain{16, 16};
    TImageList FImageListPrint{32, 32};
    TImageList FImageListCheckStates{13, 13};
    TImageList FImageListInfoIcon{9, 13};
    TImageList FImageListModules{16, 16};
    TImageList FImageListModules24{24, 24};
    TImageList FImageListExportTypes{16, 16};
};

namespace DMImages {

// Folder of the library's picture resources.
inline constexpr const char16_t* cResourceRoot = u":/SharedImages/";

// The picture resource of the library of that name; a null image when there is none.
QImage ResourceImage(const QString& Name);
// Adds the images cut from Strip to List, keeping their transparency (the
// strips' magenta key colour included, see SubProcs::cTransparentColor).
void AddStrip(TImageList& List, const QImage& Strip);

// Index into ImageListExportTypes per export template kind.
extern const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeImageIndex;
// Index into ImageListMain per export template kind.
extern const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeMainImageIndex;

// The module, created on the earliest call and freed when the library is unloaded.
TDataModuleImages& DataModuleImages();

} // namespace DMImages
