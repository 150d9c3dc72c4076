// Shared pictures of the windows: the tool-bar icons as image lists in the
// sizes the screen needs and as named pictures, small symbols, information
// icons, and the export-type icon tables.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/SubProcs.h"
#include "base/forms/ImageCollection.h"

#include <QString>

#include <cstdint>

class TCustomSaaSConfiguration;

class TDataModuleGUI {
public:
    // Fills the collections and the two tool-bar lists (LoadImageLists); the
    // flags of the module pictures are appended to ImageCollectionTB.
    TDataModuleGUI();
    TDataModuleGUI(const TDataModuleGUI&) = delete;
    TDataModuleGUI& operator=(const TDataModuleGUI&) = delete;

    // The 812 tool-bar icons in the smaller and the larger size of the screen.
    const TImageList& ImageListTB16() const { return FImageListTB16; }
    const TImageList& ImageListTB24() const { return FImageListTB24; }
    // 825 icon pictures "0000 Copy.ico" ... in 16, 24, 32 and 48 pixels.
    const TImageCollection& GDIPPictureContainer() const { return FGDIPPictureContainer; }
    // 821 tool-bar pictures "0000 Copy" ..., then the 12 language flags.
    TImageCollection& ImageCollectionTB() { return FImageCollectionTB; }
    const TImageCollection& ImageCollectionTB() const { return FImageCollectionTB; }
    // "add", "remove", ... "print-cancel".
    const TImageCollection& ImageCollectionAAGB() const { return FImageCollectionAAGB; }
    // 37 information icons "00 InfoIcon_Note" ...
    const TImageCollection& ImageCollectionInfoIcons() const { return FImageCollectionInfoIcons; }

    // Both tool-bar lists in the sizes for the screen's density: below 144
    // dpi 16 and 24 pixels, below 192 24 and 32, below 288 32 and 48, else 48.
    void LoadImageLists();
    void LoadImageLists(int32_t SmallSize, int32_t LargeSize);
    // Tool-bar picture 775 becomes the hosted-service configuration's file-menu
    // icon when one is configured; the first form asks the process's configuration.
    void CustomizeTBIcons();
    void CustomizeTBIcons(const TCustomSaaSConfiguration& Configuration);

private:
    TImageList FImageListTB16{16, 16};
    TImageList FImageListTB24{24, 24};
    TImageCollection FGDIPPictureContainer;
    TImageCollection FImageCollectionTB;
    TImageCollection FImageCollectionAAGB;
    TImageCollection FImageCollectionInfoIcons;
};

namespace DMGui {

inline constexpr int cToolBarIconCount = 812;
inline constexpr int cToolBarPictureCount = 821;
inline constexpr int cIconPictureCount = 825;
inline constexpr int cInfoIconCount = 37;
// The tool-bar picture that the file-menu icon of the configuration replaces.
inline constexpr int cFileMenuPicture = 775;

// Index into the export-type image list per export template kind.
extern const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeImageIndex;
// Icon number of the tool-bar icon per export template kind.
extern const TEnumArray<TEExportTemplateKind, int32_t> CExpTempTypeMainImageIndex;
extern const TEnumArray<TEExportTemplateKind, const char16_t*> CExpTempTypeMainImageName;

// The names of the icon pictures without extension ("0000 Copy" ...), in order.
const QStringList& IconNames();

// Clears List, makes its pictures Size x Size and adds the library's picture
// strip Prefix + Size; a missing strip leaves the list empty. The last
// argument is not used.
void ImageListFromRes(TImageList& List, int32_t Size, const QString& Prefix,
                      const QString& Unused = QString());
// Clears List, makes its pictures Size x Size and adds the pictures of the
// library LibraryBaseName + Size + ".so" in the program's folder: its
// resources ":/" + LibraryBaseName + Size + "/" + Prefix + "0000", "0001" ...
// up to the earliest missing number. Without that library the list stays empty.
void ImageListFromDll(TImageList& List, int32_t Size, const QString& Prefix,
                      const QString& LibraryBaseName);

// The module, created on the earliest call and freed when the library is
// unloaded; nullptr inside a form designer.
TDataModuleGUI* DataModuleGUI();

} // namespace DMGui
