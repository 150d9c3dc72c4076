// Flange pressure ratings: the permitted pressure of ASME B16.5, EN 1092-1
// and DIN 2401 flanges and the API 526 limits of flanged safety valves, and
// the names of pressure classes and PN stages with their indices.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The ASME B16.5 pressure classes and a trailing not-available value.
enum teStdClasses : uint8_t { sc150, sc300, sc400, sc600, sc900, sc1500, sc2500, sc4500, scna };
enum teStdPNs : uint8_t {
    sp2p5,
    sp6,
    sp10,
    sp16,
    sp25,
    sp40,
    sp63,
    sp100,
    sp160,
    sp250,
    sp320,
    sp400,
    spna
};
enum teStdAPI526SpringClasses : uint8_t {
    scs150,
    scs300L,
    scs300,
    scs600,
    scs900,
    scs1500,
    scs2500,
    scsna
};
enum teStdAPI526PilotClasses : uint8_t { scp150, scp300, scp600, scp900, scp1500, scp2500, scpna };
enum teStdAPI526SpringMaterials : uint8_t {
    ssmCarbon,
    ssmCrMo,
    ssmAust,
    ssmNiCo,
    ssmAlloy20,
    ssmna
};
enum teStdAPI526PilotMaterials : uint8_t { spmCarbon, spmAust, spmNiCo, spmAlloy20, spmna };
enum teAPI526Orifice : uint8_t {
    aoD,
    aoE,
    aoF,
    aoG,
    aoH,
    aoJ,
    aoK,
    aoL,
    aoM,
    aoN,
    aoP,
    aoQ,
    aoR,
    aoT,
    aona
};

namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<teStdClasses> = scna + 1;
template <> inline constexpr std::size_t cEnumCount<teStdPNs> = spna + 1;
template <> inline constexpr std::size_t cEnumCount<teStdAPI526SpringClasses> = scsna + 1;
template <> inline constexpr std::size_t cEnumCount<teStdAPI526PilotClasses> = scpna + 1;
} // namespace BasicDecl

namespace uPressureRating {

// "class 150" … "class 4500" and an empty text for scna.
inline constexpr TCaptions<teStdClasses> cStdClasses{{u"class 150", u"class 300", u"class 400",
                                                      u"class 600", u"class 900", u"class 1500",
                                                      u"class 2500", u"class 4500", u""}};
inline constexpr TCaptions<teStdPNs> cStdPNs{{u"PN 2,5", u"PN 6", u"PN 10", u"PN 16", u"PN 25",
                                              u"PN 40", u"PN 63", u"PN 100", u"PN 160", u"PN 250",
                                              u"PN 320", u"PN 400", u""}};
inline constexpr TCaptions<teStdAPI526SpringClasses> cStdAPI526SpringClasses{
    {u"class 150", u"class 300L", u"class 300", u"class 600", u"class 900", u"class 1500",
     u"class 2500", u""}};
inline constexpr TCaptions<teStdAPI526PilotClasses> cStdAPI526PilotClasses{
    {u"class 150", u"class 300", u"class 600", u"class 900", u"class 1500", u"class 2500", u""}};
inline constexpr char16_t cAPI526Orifice[] = u"DEFGHJKLMNPQRT";

// Typical permitted pressure of each class in psig (undefined for scna).
Extended ccStdClassesTypicalpmax(teStdClasses Class);

// Indices of a name in the display lists (exact, case-sensitive), else the
// not-available index.
teStdPNs StandardPNNo(const QString& Name);
teStdClasses StandardClassNo(const QString& Name);
teStdAPI526SpringClasses StandardAPI526SpringClassNo(const QString& Name);
teStdAPI526PilotClasses StandardAPI526PilotClassNo(const QString& Name);
teAPI526Orifice API526OrificeNo(const QString& Letter);
// Body material of an ASME material group number.
teStdAPI526SpringMaterials StandardAPI526SpringMaterials(int32_t MatGroup);
teStdAPI526PilotMaterials StandardAPI526PilotMaterials(int32_t MatGroup);

// ASME B16.5 rating at T (°C): psig, or absolute bar with InBar. Without a
// group number (≤ 0) or temperature the typical class pressure; a group
// without table rows gives the undefined value with NoGroup.
void CalculateAsmePMax(teStdClasses Class, int32_t MatGroup, Extended T, bool InBar, Extended& PMax,
                       bool& NoGroup, bool& NoClass, bool& OutOfRange);
void CalculateAsmePMax(const QString& ClassName, int32_t MatGroup, Extended T, bool InBar,
                       Extended& PMax, bool& NoGroup, bool& NoClass, bool& OutOfRange);

// Permitted pressure (absolute bar) of an EN 1092-1 flange of a curve with
// PN pressure PN (gauge bar) at T (°C).
void CalculateSiDin1092PMax(int32_t Curve, Extended T, Extended PN, Extended& PMax, bool& NotFound,
                            bool& NoCreepWarning, bool& AboveMax);
// Permitted pressure (absolute bar) of a DIN 2401 flange of a listed material.
void CalculateSiOtherDinPMax(const QString& PNName, int32_t DinMaterial, Extended T, Extended& PMax,
                             QString& StandardName, bool& NotFound, bool& AboveMax);
// The PN stages the DIN 2401 table lists for a material, in table order.
QStringList MaterialPNNames(int32_t DinMaterial);
// An EN 1092 curve (> 0) first, then a DIN material, else the PN pressure.
void CalculateSiDinPMax(const QString& PNName, int32_t Curve, int32_t DinMaterial, Extended T,
                        Extended PN, Extended& PMax, QString& StandardName, bool& NoMaterial,
                        bool& NotFound, bool& NoCreepWarning, bool& AboveMax);
// A safety-valve flange: ASME for Kind 2, else DIN/EN; bounded by Limit
// (absolute bar, may be undefined). Flags: for ASME no group, no class,
// false and out of range; for DIN/EN those of CalculateSiDinPMax.
void CalculateSiPMax(int32_t Kind, const QString& ClassName, int32_t MatGroup, int32_t Curve,
                     int32_t DinMaterial, Extended T, Extended PN, Extended Limit, Extended& PMax,
                     QString& StandardName, bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4);

// Permitted set pressure (absolute bar) of an API 526 valve, pilot-operated
// for Kind 2, with the body material's temperature range (°C). ClassName
// may be rewritten ("class 300L" to "class 150" or "class 300").
void CalculateAPI526PMax(int32_t Kind, QString& ClassName, int32_t MatGroup, const QString& Orifice,
                         int32_t InletCode, Extended T, Extended Limit, Extended OutsideTMin,
                         Extended OutsideTMax, Extended& PMax, Extended& TMin, Extended& TMax);

} // namespace uPressureRating
