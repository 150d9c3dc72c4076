// What the two halves of the program options dialog share: the rows of the
// colour group, the folder groups and a few look-ups.
#pragma once

#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/windows/FMainOptions.h"

#include <QString>

#include <cstdint>

namespace FMainOptionsSupport {

inline QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Widths of the standard-condition fields (unscaled): label, value, unit.
inline constexpr int32_t cFieldLabelWidth = 190;
inline constexpr int32_t cFieldEditWidth = 120;
inline constexpr int32_t cFieldUnitWidth = 80;

// One colour row: the sample's caption (or the label's), whether the row is
// a label with a check box, whether its background is edited here.
struct TColorRowDef {
    const char* Caption;
    bool LabelRow;
    bool HasBackground;
};
inline constexpr TColorRowDef cColorRows[7] = {
    {"Eingabefeld, normal", false, true},
    {"Eingabefeld, normal (aktiv)", false, true},
    {"Eingabefeld, berechnet", false, true},
    {"Eingabefeld, berechnet (aktiv)", false, true},
    {"Eingabefeld, nicht verfuegbar", false, true},
    {"Beschriftung, wichtiger Wert", true, false},
    {"Eingabefeld, fehlender Wert", true, true},
};

// The folder groups: public templates, info templates, info images,
// REFPROP, default databases.
struct TFolderDef {
    const char* Caption;
    const char* GroupName;
    const char* ComboName;
};
inline constexpr int32_t cDefaultDBGroup = 4;
inline constexpr int32_t cRefPropGroup = 3;
inline constexpr TFolderDef cFolders[5] = {
    {"Ordner fuer oeffentliche Vorlagen und Schemata", "GroupPublicTemplates",
     "ComboPublicTemplates"},
    {"Ordner fuer Vorlagen der Informationen in der Maske", "GroupInfoTemplates",
     "ComboInfoTemplates"},
    {"Ordner fuer die Informationsgrafiken in der Maske", "GroupInfoImages", "ComboInfoImages"},
    {"Installationsordner von NIST-REFPROP", "GroupRefProp", "ComboRefProp"},
    {"Datenbanken", "GroupDatabases", "ComboDefaultDB"},
};

// The REFPROP library is loaded and initialised.
bool RefPropInitialised();

} // namespace FMainOptionsSupport

// One entry of the lists of defaults per calculation.
struct TFormMainOptions::TListEntry {
    TECalcKind Kind = CalcTypes::cNoCalcKind;
    const TClassInfo* SCMClass = nullptr;
    // The default's identifier with its scope ("Name:public"), empty for none.
    QString Ident;
    QTreeWidgetItem* Item = nullptr;
};
