// Rating of an actuator against the torques of a quarter-turn valve: torque
// margins graded into colours and quality values and condensed into one
// quality index; the torque of an actuator over the stroke and the
// suitability checks (fail-safe codes, protection, SIL, corrosion, explosion).
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Extended.h"
#include "core/framework/uODCF.h"

#include <QString>

#include <cstdint>

// Grading thresholds in per cent (M for the stem torque, Q for the others)
// and the quality values of the three colour classes.
struct TAQCF {
    int32_t MLower;
    int32_t MWarn;
    int32_t MGood;
    int32_t QLower;
    int32_t QWarn;
    int32_t QGood;
    int32_t QUpper;
    Extended QGreen;
    Extended QYellow;
    Extended QRed;

    friend bool operator==(const TAQCF&, const TAQCF&) = default;
};

inline constexpr TAQCF cDefaulfAQCF{-5, 0, 10, 0, 5, 10, 400, 0, 1, 2};

using TValveTorques = TEnumArray<TValveTorqueSet, Extended>;
using TActuatorTorques = TEnumArray<TActuatorTorqueSet, Extended>;
using TEActuatorTorques = TEnumArray<TEActuatorTorqueSet, Extended>;
using TMarginValues = TEnumArray<TMarginsTorqueSet, Extended>;
using TMarginColors = TEnumArray<TMarginsTorqueSet, TColor>;

// The rating of one actuator against one valve; the program shares one
// (uActValveFormula::ActuatorRating). Calculation is lazy: each reading runs
// the stages it needs that are not calculated yet.
class TActuatorRating : public TObject {
public:
    // Default factors overlaid with the settings store.
    TActuatorRating();
    ~TActuatorRating() override;
    TActuatorRating(const TActuatorRating&) = delete;
    TActuatorRating& operator=(const TActuatorRating&) = delete;

    // An electric actuator.
    void Initialize(teavDrive DriveMedium, const TValveTorques& VT, const TEActuatorTorques& EAT,
                    Extended ThetaO, Extended ThetaC, bool ConsiderStall, teAvDutyClass DutyClass,
                    Extended MinOpT, Extended MaxOpT, Extended DesOperatingTime,
                    teCurrentFrequency CurrentFrequency);
    // A pneumatic or hydraulic actuator; break-away angles in degrees,
    // undefined when not used.
    void Initialize(teavDrive DriveMedium, const TValveTorques& VT, const TActuatorTorques& AT,
                    Extended pMinAir, Extended pMaxAir, Extended pMinAct, Extended pMaxAct,
                    Extended ThetaO, Extended ThetaC, teFailSafe FailSafe,
                    teActuatorType ActuatorType, bool DoubleActing);
    // Not initialised, nothing calculated.
    void Storno();

    // In per cent; undefined when the margins cannot be calculated.
    Extended GetMargins(TMarginsTorqueSet Index);
    // White when the margin is not graded.
    TColor GetColorCode(TMarginsTorqueSet Index);
    // Quality value and penalty of a graded margin; undefined when not graded.
    Extended GetQi(TMarginsTorqueSet Index);
    Extended GetPenalty(TMarginsTorqueSet Index);
    // Undefined when the index cannot be calculated.
    Extended GetQualityIndex();
    // The actuator torques, with those at the break-away angles once the
    // margins are calculated.
    Extended GetActuatorTorque(TActuatorTorqueSet Index) const { return fAT[Index]; }
    // -MLower.
    Extended GetMastTolerance() const;

    bool ConsiderStall() const { return FConsiderStall; }
    void SetConsiderStall(bool Value);
    const TAQCF& AQCF() const { return fAQCF; }
    // New factors invalidate what was calculated.
    void SetAQCF(const TAQCF& Value);

    // The seven integer factors; a stored value equal to its default is deleted.
    void ReadFromReg();
    void SaveToReg();

    void CalculateMargins();
    void CalculateQis();
    void CalculateQualityIndex();

private:
    void ClearCalculated();
    // Margin of the stem or flange limit against the largest actuator torque.
    Extended LimitMargin(Extended Limit, Extended TMax) const;
    void CalculatePneumaticMargins();
    void CalculateElectricMargins();
    void Grade(TMarginsTorqueSet Index, Extended Margin);
    // Quality value and penalty of the operating time.
    void GradeOperatingTime(Extended& Quality, Extended& Penalty) const;

    TAQCF fAQCF;
    teavDrive fDriveMedium = drNA;
    TMarginValues fMargins;
    TMarginColors fColorCodes;
    TMarginValues fQis;
    TMarginValues fPenalties;
    Extended fQualityIndex;
    TValveTorques fVT;
    TActuatorTorques fAT;
    TEActuatorTorques fEAT;
    Extended fpMinAir;
    Extended fpMaxAir;
    Extended fpMinAct;
    Extended fpMaxAct;
    Extended fThetaO;
    Extended fThetaC;
    teFailSafe fFailSafe = fsUndef;
    teActuatorType fActuatorType = atUndef;
    bool fDoubleActing = false;
    teAvDutyClass fDutyClass = dcNA;
    teCurrentFrequency fCurrentFrequency = cf50Hz;
    Extended fDesOperatingTime;
    Extended fMinOpT;
    Extended fMaxOpT;
    bool fMarginsInitialized = false;
    bool fQualityCalculated = false;
    bool fMarginsCalculated = false;
    bool fColorCodeCalculated = false;
    bool FConsiderStall = true;
};

namespace uActValveFormula {

// Colours of the rating classes; none is white.
inline constexpr TColor cRatingRed = GraphicProc::RGBToColor(254, 163, 165);
inline constexpr TColor cRatingYellow = GraphicProc::RGBToColor(255, 235, 132);
inline constexpr TColor cRatingGreen = GraphicProc::RGBToColor(192, 228, 201);
inline constexpr TColor cRatingNone = GraphicProc::RGBToColor(255, 255, 255);

// The program's rating object, created on first use.
TActuatorRating* ActuatorRating();

// The torque at Theta degrees of a stroke from T1 over the middle torque T2
// to T3 (the ends swapped for fail-close modes): a parabola for Scotch-yoke
// and diaphragm actuators, two straight lines otherwise. Undefined unless the
// values are available and the fail-safe mode is valid.
Extended CalculateActuatorTorque(teFailSafe FailSafe, teActuatorType ActuatorType, Extended T1,
                                 Extended T2, Extended T3, Extended Theta);
// Fills the missing torques of an electric actuator from its maximum (or,
// without one, its minimum): run 0.3 times, stall 2 times the maximum.
void CheckEActuatorTorques(Extended& etMin, Extended& etMax, Extended& etRun, Extended& etStall);

// Fail-close: fsFC and fsDALeft; fail-open: fsFO and fsDARight; valid: codes 1 to 4.
bool FSIsFC(teFailSafe FailSafe);
bool FSIsFC(int32_t FailSafe);
bool FSIsFO(teFailSafe FailSafe);
bool FSIsFO(int32_t FailSafe);
bool FSIsValid(teFailSafe FailSafe);
bool FSIsValid(int32_t FailSafe);

// Index of the class name (letter case ignored), 0 when there is none; the
// IEC form also finds the name with "IP" before the text.
teProtectionClassNEMA NEMAProtectionOfString(const QString& Text);
teProtectionClassIEC IECProtectionOfString(const QString& Text);
// Whether the actuator's protection meets the required NEMA or IEC class.
bool ValidProtection(teProtectionClassType Kind, teProtectionClassNEMA ReqNEMA,
                     teProtectionClassIEC ReqIEC, const QString& ActNEMA, const QString& ActIP);
bool ValidProtection(teProtectionClassType Kind, teProtectionClassNEMA ReqNEMA,
                     teProtectionClassIEC ReqIEC, teProtectionClassNEMA ActNEMA,
                     teProtectionClassIEC ActIEC);
bool ValidSilLevel(teSILLevel Required, teSILLevel Actual);
bool ValidCorrosion(teCorrosionClass Required, teCorrosionClass Actual);
// ActTempClass is the ordinal of the actuator's temperature class, 0 for none.
bool ValidExClass(teExClassType Kind, teExClassNEC505IEC ReqNEC505IEC, teExClassNEC500 ReqNEC500,
                  teExClassTemp ReqTempClass, const QString& ActNEC505IEC, const QString& ActNEC500,
                  int32_t ActTempClass);

} // namespace uActValveFormula
