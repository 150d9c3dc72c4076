// How calculated values are shown outside the numeric edits (tables, panels,
// hints, grids), and small engineering decisions over the shared enumerations:
// standard reference conditions, substance-type capabilities, valve trims and
// the basic pipe class. Pure functions of their arguments and the locale.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/rtl/Extended.h"

#include <QString>
#include <cstdint>

namespace BasicProc {

// ---- display -------------------------------------------------------------------------

// X rounded to Digits significant digits (0: no rounding) and written with the
// locale's separators: plain for decimal exponents -2..5, else as mantissa,
// " E" and an exponent that is a multiple of ExpStep (a step below 1 counts
// as 1). Exponents above 99, the undefined value, infinities and NaN give "";
// exponents below -99 show as zero. Significant writes Digits significant
// digits, otherwise one decimal place at least.
QString FQFormatFloat(Extended X, int32_t Digits, bool Significant, int32_t ExpStep);

// "<translated Label> = <X>[ <UnitName>]", or "" when X is not available.
QString PanelText(const QString& Label, Extended X, const QString& UnitName, int32_t Digits);

// ---- standard reference conditions ---------------------------------------------------

// Absolute temperature (K) of the condition; T is the user's own value in °C
// (scUser: 0 °C when T is not available). Unknown conditions act like scUser.
Extended GetStandardTemperature(Extended T, teStandardConditions Condition);
// Pressure (bar) of the condition; P is the user's own value in bar (scUser:
// the normal pressure when P is not available).
Extended GetStandardPressure(Extended P, teStandardConditions Condition);
// Index into the temperature unit list in which the condition is usually
// stated (0 °C, 2 °F); DefaultUnit for scUser.
int32_t GetStandardTemperatureUnit(int32_t DefaultUnit, teStandardConditions Condition);
// Index into the pressure unit list (0 bar, 13 psi); DefaultUnit for scUser.
int32_t GetStandardPressureUnit(int32_t DefaultUnit, teStandardConditions Condition);

// ---- substance types -----------------------------------------------------------------

bool IsGasMixture(teSubstanceType Type);
bool IsLiqMixture(teSubstanceType Type);
bool IsExtMixture(teSubstanceType Type);
bool IsNaturalGasMixture(teSubstanceType Type);
bool IsMixture(teSubstanceType Type);
// The molar mass is computed from the composition.
bool MustCalcM(teSubstanceType Type);
bool IsExtSubstance(teSubstanceType Type);
bool IsStandardSubstance(teSubstanceType Type);
bool IsOtherSubstance(teSubstanceType Type);
bool IsSolvant(teSubstanceType Type);
bool CanHandleMoistGas(teSubstanceType Type);
bool CanHandleTwoPhase(teSubstanceType Type);
bool CanHandleHeatingValue(teSubstanceType Type);
// Always computed by its outside property library.
bool FixedExtSubstance(teSubstanceType Type);
// The outside property library may be switched off.
bool OptionalExtSubstance(teSubstanceType Type);
// Properties come from the substance table.
bool SubstanceFromTable(teSubstanceType Type);
// An outside substance, unless its library is optional and UseOptional is off.
bool UseAsExtSubstance(teSubstanceType Type, bool UseOptional);
bool TreatAsLiquid(TEPhase Phase);

// ---- valves and pipes ----------------------------------------------------------------

// Inline: the pressure drop of a gas asks it on every pass of a solve.
inline bool IsMultiStage(teCvValveClass ValveClass) {
    return ValveClass == vcMultiStageStd || ValveClass == vcMultiStageHD;
}
bool HasMultiPortTrim(teCVValveTypes ValveType, teCVGlobeDetails Globe, teCVRotaryDetails Rotary,
                      teCVBallValveDetails Ball, teLowNoiseDesign LowNoise);
// Code = (valve type + 1) * 10 + detail; the detail stands for every detail kind.
bool HasMultiPortTrim(int32_t Code, teLowNoiseDesign LowNoise);
// pcEN1092 counts as pcDIN; pcUnknown, pcDIN and pcANSI stay; anything else is pcUnknown.
tPipeClass BasicPipeClass(tPipeClass PipeClass);

} // namespace BasicProc
