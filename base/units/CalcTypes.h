// The calculation-kind table: for each kind its name, window and document
// class names, file extension, captions and images, and the look-up of the
// registered classes by name, so the base library needs no link to the modules.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QString>
#include <cstdint>

struct TClassInfo;

namespace CalcTypes {

// Answer of the kind searches when no kind matches.
inline constexpr TECalcKind cNoCalcKind = static_cast<TECalcKind>(255);

// Columns of the table; a value outside the table answers the "<Unknown ...>" texts.
QString CalcName(TECalcKind kind);
QString CalcFormClassName(TECalcKind kind);
QString CalcSCMName(TECalcKind kind);
// Without the point.
QString CalcFileExt(TECalcKind kind);
QString CalcModuleCaption(TECalcKind kind);
// The caption with "|" at every allowed line break.
QString CalcModuleCaptionHyphenation(TECalcKind kind);
QString CalcModuleDescription(TECalcKind kind);
// The module caption as the person reads it: the dictionary's translation
// of the caption, or without one the name in the program's own language
// (German), as every other text of the program. Captions outside the table
// are translated as they stand.
QString ShownModuleCaption(const QString& Caption);
QString ShownModuleCaption(TECalcKind kind);
// -1 for kinds without an image.
int32_t ImageIndexOfCalcKind(TECalcKind kind);
int32_t ImageIndexOfCalcKindNew(TECalcKind kind);

// The registered window / document class of the kind, nullptr while none is
// registered; found classes are cached for the life of the process.
const TClassInfo* CalcFormClass(TECalcKind kind);
const TClassInfo* CalcSCM(TECalcKind kind);

// Searches in kind order; cNoCalcKind (255) when nothing matches.
TECalcKind CalcKindOfCalcName(const QString& name);    // exact
TECalcKind CalcKindOfSCM(const TClassInfo* classInfo); // registered document class
TECalcKind CalcKindOfSCMName(const QString& name);     // ignoring case
TECalcKind CalcKindOfFileExt(const QString& ext);      // ignoring case, one leading point allowed
TECalcKind CalcKindOfForm(const QString& name);        // exact
bool FileExtCanBeFound(const QString& ext);

// File-dialog filter "Caption (*.EXT)|*.EXT|..." for the kinds of the set, in kind order.
QString FileFilterOfCalcKinds(TCalcKinds kinds);
// Window and document class names of the kinds lowest..highest that are not
// registered, each followed by a carriage return; property kinds are left out.
QString CheckModules(TECalcKind highest, TECalcKind lowest);
// True for every member of TECalcKind.
bool IsValidCalcKind(TECalcKind kind);

} // namespace CalcTypes
