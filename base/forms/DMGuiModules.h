// Shared pictures of the calculation modules: one picture per module with a
// few general ones, and the language flags named by language code.
#pragma once

#include "base/forms/ImageCollection.h"

#include <QString>

class TDataModuleModules {
public:
    // Fills both collections; the flags are appended to the module pictures.
    TDataModuleModules();
    TDataModuleModules(const TDataModuleModules&) = delete;
    TDataModuleModules& operator=(const TDataModuleModules&) = delete;

    // 40 pictures ("00 Valves" ... "0192 SupportMail" and one more), then the
    // 12 flags at 40 to 51.
    TImageCollection& ImageCollectionModules() { return FImageCollectionModules; }
    const TImageCollection& ImageCollectionModules() const { return FImageCollectionModules; }
    // "de", "en", "es", "fr", "it", "nl", "no", "pl", "ru", "se", "tw", "zh".
    const TImageCollection& ImageCollectionFlags() const { return FImageCollectionFlags; }

    // Appends a copy of every flag to Target, in order.
    void CopyFlagsToCollection(TImageCollection& Target) const;

private:
    TImageCollection FImageCollectionModules;
    TImageCollection FImageCollectionFlags;
};

namespace DMGuiModules {

// Number of module pictures before the flags, and of the flags.
inline constexpr int cModulePictureCount = 40;
inline constexpr int cFlagCount = 12;

// Names of the module pictures and the flags, in order.
extern const char16_t* const cModulePictureNames[cModulePictureCount];
extern const char16_t* const cFlagNames[cFlagCount];

// Fills Target with one item per name from the strips Prefix + "16", "24",
// "32" and "48" of the library's resources (each item one source image per
// strip that holds its index).
void AddFromStrips(TImageCollection& Target, const QString& Prefix, const QStringList& Names);

// The module, created on the earliest call and freed when the library is
// unloaded; nullptr inside a form designer.
TDataModuleModules* DataModuleModules();

} // namespace DMGuiModules
