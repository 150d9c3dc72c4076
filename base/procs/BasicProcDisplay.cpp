#include "base/procs/BasicProcDisplay.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"

#include <algorithm>
#include <cmath>

namespace BasicProc {

namespace {

// ---- display -------------------------------------------------------------------------

// Rounded to the given significant digits by writing and reading back, so the
// float format's decimal rounding (halves away from zero) decides.
Extended RoundedTo(Extended v, int32_t digits) {
    if (digits == 0) return v;
    QString pattern = QStringLiteral("0");
    if (digits > 1) pattern += QStringLiteral(".") + QString(digits - 1, u'0');
    pattern += QStringLiteral("E+0000");
    const TFormatSettings& fs = Rtl::FormatSettings();
    return Rtl::StrToFloat(Rtl::FormatFloat(pattern, v, fs), fs);
}

// Floor of the decimal logarithm of a non-zero value, read from its decimal
// digits so that powers of ten written in decimal (0.01, 1000) are exact.
int32_t FloorLog10(Extended v) {
    return Rtl::FloatToDecimal(v, 18, 9999).Exponent - 1;
}

// Decimal logarithm truncated toward zero, exact at powers of ten.
int32_t TruncLog10(Extended v) {
    const TFloatRec rec = Rtl::FloatToDecimal(v, 18, 9999);
    const int32_t e = rec.Exponent - 1;
    return e >= 0 || rec.Digits == "1" ? e : e + 1;
}

Extended PowerOfTen(int32_t n) {
    return std::pow(10.0L, static_cast<Extended>(n));
}

// The value as plain decimal text with grouped thousands.
QString PlainText(Extended v, int32_t digits, bool significant) {
    const Extended w = RoundedTo(v, digits);
    int32_t decimals = 1;
    if (significant) decimals = digits - (w == 0 ? 1 : TruncLog10(w) + 1);
    QString pattern = QStringLiteral("#,##0.");
    if (decimals > 0) pattern += QString(decimals, u'0');
    const int32_t optional = digits + 5 - decimals;
    if (optional > 0) pattern += QString(optional, u'#');
    return Rtl::FormatFloat(pattern, w, Rtl::FormatSettings());
}

} // namespace

QString FQFormatFloat(Extended X, int32_t Digits, bool Significant, int32_t ExpStep) {
    // Infinities and NaN cannot be written and read back; like the undefined
    // value they lie beyond the largest shown exponent.
    if (MathUtil::IsNA(X)) return QString();
    if (X == 0) return PlainText(0, Digits, Significant);
    const Extended v = RoundedTo(X, Digits);
    if (v == 0) // below the smallest value that can be read back
        return PlainText(0, Digits, Significant);
    int32_t e = FloorLog10(std::fabs(v));
    if (-2 <= e && e <= 5) return PlainText(v, Digits, Significant);

    // A step of 0 would divide by zero.
    const int32_t step = std::max(ExpStep, 1);
    if (e > 0)
        e -= e % step;
    else if (e % step != 0)
        e = e - e % step - step;
    if (e > 99) return QString();
    if (e < -99) return PlainText(0, Digits, Significant);
    // Scaling by an exact power of ten keeps the mantissa's digits.
    const Extended m = e >= 0 ? v / PowerOfTen(e) : v * PowerOfTen(-e);
    return PlainText(m, Digits, Significant) + QStringLiteral(" E") + QString::number(e);
}

QString PanelText(const QString& Label, Extended X, const QString& UnitName, int32_t Digits) {
    if (MathUtil::IsNA(X)) return QString();
    QString text =
        Rtl::Translate(Label) + QStringLiteral(" = ") + FQFormatFloat(X, Digits, false, 3);
    if (!UnitName.isEmpty()) text += QStringLiteral(" ") + UnitName;
    return text;
}

// ---- standard reference conditions ---------------------------------------------------

namespace {

constexpr Extended cTn = uWSConst::cPhysics.tn;
constexpr Extended cPn = uWSConst::cPhysics.pn;
// 60 °F above the ice point: 28 × 5/9 kelvin.
constexpr Extended c60DegF = 140.0L / 9;

// Positions in the temperature and pressure unit lists.
constexpr int32_t cUnitDegC = 0;
constexpr int32_t cUnitDegF = 2;
constexpr int32_t cUnitBar = 0;
constexpr int32_t cUnitPsi = 13;

// Conditions stated in US customary units.
bool IsUSCondition(teStandardConditions Condition) {
    switch (Condition) {
    case sc60DegF:
    case sc60F14730psi:
    case sc59F14696psi:
    case sc59F14503psi:
        return true;
    default:
        return false;
    }
}

bool IsUserCondition(teStandardConditions Condition) {
    return Condition == scUser || Condition > sc59F14503psi;
}

} // namespace

Extended GetStandardTemperature(Extended T, teStandardConditions Condition) {
    switch (Condition) {
    case sc0DegC:
    case sc0C1000mbar:
        return cTn;
    case sc60DegF:
    case sc60F14730psi:
        return cTn + c60DegF;
    case sc15C1013mbar:
    case sc15C1000mbar:
    case sc59F14696psi: // 59 °F is 15 °C
    case sc59F14503psi:
        return cTn + 15;
    case sc20C1013mbar:
    case sc20C1000mbar:
        return cTn + 20;
    case sc25C1013mbar:
    case sc25C1000mbar:
        return cTn + 25;
    case scUser:
    default:
        return MathUtil::IsAvail(T) ? cTn + T : cTn;
    }
}

Extended GetStandardPressure(Extended P, teStandardConditions Condition) {
    switch (Condition) {
    case sc0DegC:
    case sc60DegF: // 14.696 psi: one atmosphere
    case sc15C1013mbar:
    case sc20C1013mbar:
    case sc25C1013mbar:
    case sc59F14696psi:
        return cPn;
    case sc0C1000mbar:
    case sc15C1000mbar:
    case sc20C1000mbar:
    case sc25C1000mbar:
    case sc59F14503psi: // 14.503 psi: one bar
        return 1;
    case sc60F14730psi:
        return MathUtil::PsiToBar(14.73L);
    case scUser:
    default:
        return MathUtil::IsAvail(P) ? P : cPn;
    }
}

int32_t GetStandardTemperatureUnit(int32_t DefaultUnit, teStandardConditions Condition) {
    if (IsUserCondition(Condition)) return DefaultUnit;
    return IsUSCondition(Condition) ? cUnitDegF : cUnitDegC;
}

int32_t GetStandardPressureUnit(int32_t DefaultUnit, teStandardConditions Condition) {
    if (IsUserCondition(Condition)) return DefaultUnit;
    return IsUSCondition(Condition) ? cUnitPsi : cUnitBar;
}

// ---- substance types -----------------------------------------------------------------

namespace {

using TSubstanceTypes = TEnumSet<teSubstanceType>;

constexpr TSubstanceTypes cGasMixtures{stGasMixStd, stGasMixNist};
constexpr TSubstanceTypes cLiqMixtures{stLiqMixStd, stLiqMixNist};
constexpr TSubstanceTypes cExtMixtures{stGERG, stGasMixNist, stLiqMixNist};
constexpr TSubstanceTypes cNaturalGasMixtures{stAGA, stGERG};
constexpr TSubstanceTypes cMixtures = cNaturalGasMixtures + cGasMixtures + cLiqMixtures;
constexpr TSubstanceTypes cStandardSubstances{stOthers, stSolution};
constexpr TSubstanceTypes cExtSubstances =
    TSubstanceTypes::Range(stWater, stSolution) - cStandardSubstances;
constexpr TSubstanceTypes cMoistGas{stOthers,   stRUBochum, stGasMixStd, stAir,
                                    stNISTpure, stNISTmix,  stGasMixNist};
constexpr TSubstanceTypes cHeatingValue{stAGA,     stGERG,       stNISTpure,
                                        stNISTmix, stGasMixNist, stLiqMixNist};
constexpr TSubstanceTypes cFixedExt{stWater, stAGA, stAir};
constexpr TSubstanceTypes cOptionalExt{stWater,   stRUBochum,   stAir,       stNISTpure,
                                       stNISTmix, stGasMixNist, stLiqMixNist};
constexpr TSubstanceTypes cFromTable{stWater, stPulpe,    stRUBochum, stAGA,        stGERG,
                                     stAir,   stNISTpure, stNISTmix,  stGasMixNist, stLiqMixNist};

} // namespace

bool IsGasMixture(teSubstanceType Type) {
    return cGasMixtures.Contains(Type);
}
bool IsLiqMixture(teSubstanceType Type) {
    return cLiqMixtures.Contains(Type);
}
bool IsExtMixture(teSubstanceType Type) {
    return cExtMixtures.Contains(Type);
}
bool IsNaturalGasMixture(teSubstanceType Type) {
    return cNaturalGasMixtures.Contains(Type);
}
bool IsMixture(teSubstanceType Type) {
    return cMixtures.Contains(Type);
}
bool MustCalcM(teSubstanceType Type) {
    return IsMixture(Type) || Type == stSolution;
}
bool IsExtSubstance(teSubstanceType Type) {
    return cExtSubstances.Contains(Type);
}
bool IsStandardSubstance(teSubstanceType Type) {
    return cStandardSubstances.Contains(Type);
}
bool IsOtherSubstance(teSubstanceType Type) {
    return Type == stOthers;
}
bool IsSolvant(teSubstanceType Type) {
    return Type == stSolution;
}
bool CanHandleMoistGas(teSubstanceType Type) {
    return cMoistGas.Contains(Type);
}
bool CanHandleTwoPhase(teSubstanceType Type) {
    return IsMixture(Type) || Type == stNISTmix;
}
bool CanHandleHeatingValue(teSubstanceType Type) {
    return cHeatingValue.Contains(Type);
}
bool FixedExtSubstance(teSubstanceType Type) {
    return cFixedExt.Contains(Type);
}
bool OptionalExtSubstance(teSubstanceType Type) {
    return cOptionalExt.Contains(Type);
}
bool SubstanceFromTable(teSubstanceType Type) {
    return cFromTable.Contains(Type);
}

bool UseAsExtSubstance(teSubstanceType Type, bool UseOptional) {
    return IsExtSubstance(Type) && (!OptionalExtSubstance(Type) || UseOptional);
}

bool TreatAsLiquid(TEPhase Phase) {
    return Phase == phLiquid || Phase == phMixPhaseV || Phase == phMixPhaseG || Phase == phUndef;
}

// ---- valves and pipes ----------------------------------------------------------------

bool HasMultiPortTrim(teCVValveTypes ValveType, teCVGlobeDetails Globe, teCVRotaryDetails Rotary,
                      teCVBallValveDetails Ball, teLowNoiseDesign LowNoise) {
    if (BasicDecl::cGlobeValves.Contains(ValveType) && (Globe == gdMultiholePlug || Globe == gdMultiChannel))
        return true;
    if (ValveType == vtRotary && Rotary == rdMultiholePlug) return true;
    if (ValveType == vtBall && Ball == bvLowNoisePlug) return true;
    return LowNoise == lnPerforatedPlug;
}

bool HasMultiPortTrim(int32_t Code, teLowNoiseDesign LowNoise) {
    const int32_t type = Code / 10 - 1;
    const int32_t detail = Code % 10;
    // A code outside the valve types must not wrap onto one of them.
    if (type < 0 || type > vtSleevedPlugValves || detail < 0) return LowNoise == lnPerforatedPlug;
    const auto d = static_cast<uint8_t>(detail);
    return HasMultiPortTrim(static_cast<teCVValveTypes>(type), static_cast<teCVGlobeDetails>(d),
                            static_cast<teCVRotaryDetails>(d), static_cast<teCVBallValveDetails>(d),
                            LowNoise);
}

tPipeClass BasicPipeClass(tPipeClass PipeClass) {
    switch (PipeClass) {
    case pcUnknown:
    case pcDIN:
    case pcANSI:
        return PipeClass;
    case pcEN1092:
        return pcDIN;
    default:
        return pcUnknown;
    }
}

} // namespace BasicProc
