// Reliability index of one control-valve operating point: the process-wide
// tables that drive it (weights, mitigation coefficients, polynomials and
// trigger thresholds for liquids and gases, with built-in defaults and the
// stored current copies), the component that computes the index, its risk
// shares and the suggested valve, hardening and sub-class, and the stateless
// liquid and gas computations behind it.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

// clang-format off
// Liquid weight index; riCAV..riFLASHv are the nine liquid items (teRiRange),
// riU2e3..riU2Flash the outlet-velocity categories (teUmaxIndexes).
enum teRiIndexes : uint8_t {
    riCAV, riCDAM, riSPL, riCDP, riHDP, riHHDP, riPOWER, riU2, riFLASHv, riFLASHp, riU2e3,
    riU2e5, riU2e8, riU2e10, riU2Flash, riAbrasive, riFLASHcav
};
using teRiRange = teRiIndexes;
using teUmaxIndexes = teRiIndexes;
// Gas weight index; rigEVAP..rigPWRp are the six gas items (teRigRange).
enum teRigIndexes : uint8_t {
    rigEVAP, rigHIGHT, rigSPL, rigMA, rigPWRv, rigPWRp, rigHIGHW
};
using teRigRange = teRigIndexes;
enum teRigTriggerIndexes : uint8_t {
    rigWvA, rigWvS, rigWvH, rigWpA, rigWpS, rigWpH, rigMaA, rigMaS, rigMaH, rigSPLS, rigSPLH,
    rigMaxT, rigMaxW, rigDT
};
enum teRiFlash : uint8_t { flLow, flMid, flHigh };
// clang-format on

inline constexpr std::size_t cRiWeightCount = riFLASHcav + 1;
inline constexpr std::size_t cRiRangeCount = riFLASHv + 1;
inline constexpr std::size_t cUmaxCount = riU2Flash - riU2e3 + 1;
inline constexpr std::size_t cRigWeightCount = rigHIGHW + 1;
inline constexpr std::size_t cRigRangeCount = rigPWRp + 1;
inline constexpr std::size_t cRigTriggerCount = rigDT + 1;
inline constexpr int32_t cSubClassRows = 5;
inline constexpr int32_t cSubClassCols = 8;

using tRiWeight = TEnumArray<teRiIndexes, Extended, cRiWeightCount>;
using tRigWeight = TEnumArray<teRigIndexes, Extended, cRigWeightCount>;

// A coefficient m is applied as the factor (1 − m).
struct tRiMitigate {
    Extended HardCav, HeavyDuty, MultiStage, Special, HardFlashV, HardFlashP, StraightIn,
        AngleFlash, Standard, FlashNoPipe, Ceramic;
    friend constexpr bool operator==(const tRiMitigate&, const tRiMitigate&) = default;
};
struct tRigMitigate {
    Extended Hard, Ceramic;
    friend constexpr bool operator==(const tRigMitigate&, const tRigMitigate&) = default;
};

// c0 + c1·x + c2·x² + c3·x³ + c4·x⁴.
struct tRiPoly {
    bool Used;
    std::array<Extended, 5> c;
    Extended Value(Extended x) const;
    friend constexpr bool operator==(const tRiPoly&, const tRiPoly&) = default;
};

// One trigger row x1..x7: x1, x2, x3, x6 pressure differences in bar, x4 a
// cavitation coefficient, x5 and x7 sound levels in dB(A).
using tRiTriggers = std::array<Extended, 7>;
using tRiTriggersArray = std::array<tRiTriggers, 8>;
using tRigTriggersArray = TEnumArray<teRigTriggerIndexes, Extended, cRigTriggerCount>;

// A cell of the sub-class table: row r (0..4) and column c (0..7).
struct teSubClasses {
    int32_t r;
    int32_t c;
    friend constexpr bool operator==(const teSubClasses&, const teSubClasses&) = default;
};
inline constexpr teSubClasses cEmptyClass{-1, -1};

struct tSubClassItem {
    teCvValveClass ValveClass;
    char16_t SubClass;
    teCvHardClass HardClass;
    bool StraightUpstream;
    bool AntiCav;
    bool LowNoise;
};
// Indexed [column][row].
using tSubClasses = std::array<std::array<tSubClassItem, cSubClassRows>, cSubClassCols>;

// One risk item: Value is the measure before weighting for liquids and after
// weighting for gases, Amount its share of Ri (0..1).
struct tRiItem {
    bool Active = false;
    Extended Value = 0;
    Extended Amount = 0;
};
using tRiItems = TEnumArray<teRiIndexes, tRiItem, cRiRangeCount>;
using tRigItems = TEnumArray<teRigIndexes, tRiItem, cRigRangeCount>;

// What the control-valve package stores and shows of one index.
struct tRiInfos {
    bool Liquid = true;
    bool Flashing = false;
    Extended RiValue = 0;
    tRiItems RiItems{};
    tRigItems RigItems{};
    teCvValveClass ValveClass = vcUndefined;
    teCvHardClass HardClass = haNA;
    teSubClasses SC = cEmptyClass;
    teUmaxIndexes u2max = riU2e3;
    bool StraightUpstream = false;
};

// The twelve stored tables.
struct tRiTables {
    tRiWeight RiWeight;
    tRigWeight RigWeight;
    tRiMitigate RiMitigate;
    tRigMitigate RigMitigate;
    tRiPoly RiLpAePolyHRD;
    tRiPoly RiLpAePolyFTO;
    tRiPoly RiLpAePolyFTC;
    tRiPoly RiHDPPoly;
    tRiPoly RigLpAePolySTD;
    tRiPoly RigLpAePolyHD;
    tRiTriggersArray RiTriggers;
    tRigTriggersArray RigTriggers;
    friend constexpr bool operator==(const tRiTables&, const tRiTables&) = default;
};

// The editor of the tables (the weight-factor dialog) as loading and storing see it.
class IRiWeightFactorsForm {
public:
    // The tables as the controls hold them.
    virtual tRiTables GetRiTables() const = 0;
    // Fills the controls.
    virtual void SetRiTables(const tRiTables& Tables) = 0;

protected:
    ~IRiWeightFactorsForm() = default;
};

namespace uReliability {

// Built-in defaults.
extern const tRiWeight cRiWeight;
extern const tRigWeight cRigWeight;
extern const tRiMitigate cRiMitigate;
extern const tRigMitigate cRigMitigate;
extern const tRiPoly cRiLpAePolyHRD;
extern const tRiPoly cRiLpAePolyFTO;
extern const tRiPoly cRiLpAePolyFTC;
extern const tRiPoly cRiHDPPoly;
extern const tRiPoly cRigLpAePolySTD;
extern const tRiPoly cRigLpAePolyHD;
extern const tRiTriggersArray cRiTriggers;
extern const tRigTriggersArray cRigTriggers;
// All twelve defaults together.
extern const tRiTables cDefaultTables;
// Velocity limits of the outlet-velocity categories, m/s.
extern const TEnumArray<teRiIndexes, Extended, cUmaxCount, riU2e3> cMaxU2;
// Colour limits of the index.
extern const std::array<Extended, 3> cRiLimits;
extern const tSubClasses cRiSubClasses;

// The current copies every calculation reads; the defaults until the
// library is initialised or the tables are loaded.
tRiTables& CurrentTables();

// Translated item names.
QString RiPartName(teRiIndexes Index);
QString RigPartName(teRigIndexes Index);

// Called once when the library is set up: loads the stored tables.
void Initialize();

// Loads the current tables from the settings store (empty FileName) or from
// an ini file and, with a form, shows them in it. Raises EFOpenError when
// the ini file does not exist or cannot be read.
void ReadFromRegistry(IRiWeightFactorsForm* Form, const QString& FileName);
// With a form, takes its tables over first; then stores every current table
// in the settings store (empty FileName) or the ini file. Changed becomes
// true when a stored table differed. Raises when the ini file cannot be written.
void WriteToRegistry(bool& Changed, IRiWeightFactorsForm* Form, const QString& FileName);

// The trigger row of the current liquid triggers, or seven zeros for a
// valve type without one; x is the seat diameter.
void GetTriggers(tRiTriggers& Triggers, Extended x, teCVValveTypes ValveType);
void GetTriggersGas(tRigTriggersArray& Triggers);

// Colour of an index value for tables and for chart series.
TColor RiColor(Extended x);
TColor RiSeriesColor(Extended x);
// A hardened angle valve counts as haHardAngle.
teCvHardClass RealHardClass(teCvHardClass HardClass, teCVValveTypes ValveType);

// Groups of hardening classes and of valve classes the index tells apart.
inline bool IsHardened(teCvHardClass HardClass) {
    return HardClass == haHardened || HardClass == haHardAngle || HardClass == haHardOutlet;
}
inline bool IsCeramic(teCvHardClass HardClass) {
    return HardClass == haCeramicTrim || HardClass == haCeramicBody;
}
inline bool IsSoft(teCvHardClass HardClass) {
    return HardClass == haSoftSeated || HardClass == haPTFElining;
}
inline bool IsStandardClass(teCvValveClass ValveClass) {
    return ValveClass == vcStandard || ValveClass == vcUndefined;
}

} // namespace uReliability

// Reliability index of one operating point, fed by its owner and read lazily.
// Units: pressures bar (absolute, differences bar), temperatures °C,
// velocities m/s, sound levels dB(A), power kW, diameters in the base unit
// of the nominal diameter. Missing inputs make the index undefined; nothing
// here raises.
class tReliability : public QObject {
    Q_OBJECT
    Q_PROPERTY(TEPhase Phase READ GetPhase WRITE SetPhase)
    Q_PROPERTY(TECVFlowState FlowState READ GetFlowState WRITE SetFlowState)
    Q_PROPERTY(teCVValveTypes ValveType READ GetValveType WRITE SetValveType)
    Q_PROPERTY(teCvValveClass ValveClass READ GetValveClass WRITE SetValveClass)
    Q_PROPERTY(bool UseResistors READ GetUseResistors WRITE SetUseResistors)
    Q_PROPERTY(long double Seat READ GetSeat WRITE SetSeat)
    Q_PROPERTY(long double zy READ Getzy WRITE Setzy)
    Q_PROPERTY(long double KcStar READ GetKcStar WRITE SetKcStar)
    Q_PROPERTY(long double SigmaP READ GetSigmaP WRITE SetSigmaP)
    Q_PROPERTY(long double t1 READ Gett1 WRITE Sett1)
    Q_PROPERTY(long double p1 READ Getp1 WRITE Setp1)
    Q_PROPERTY(long double p2 READ Getp2 WRITE Setp2)
    Q_PROPERTY(long double xF READ GetxF WRITE SetxF)
    Q_PROPERTY(long double u2 READ Getu2 WRITE Setu2)
    Q_PROPERTY(long double LpAe READ GetLpAe WRITE SetLpAe)
    Q_PROPERTY(long double cf2 READ Getcf2 WRITE Setcf2)
    Q_PROPERTY(bool LowNoise READ GetLowNoise WRITE SetLowNoise)
    Q_PROPERTY(bool AntiCav READ GetAntiCav WRITE SetAntiCav)
    Q_PROPERTY(bool StraightUpstream READ GetStraightUpstream WRITE SetStraightUpstream)
    Q_PROPERTY(bool Corrosive READ GetCorrosive WRITE SetCorrosive)
    Q_PROPERTY(bool Abrasive READ GetAbrasive WRITE SetAbrasive)
    Q_PROPERTY(long double PNV READ GetPNV WRITE SetPNV)
    Q_PROPERTY(long double uMaxCav READ GetuMaxCav WRITE SetuMaxCav)
    Q_PROPERTY(long double uMaxPartCav READ GetuMaxPartCav WRITE SetuMaxPartCav)
    Q_PROPERTY(long double uMaxNoCav READ GetuMaxNoCav WRITE SetuMaxNoCav)
    Q_PROPERTY(int TrimType READ GetTrimType WRITE SetTrimType)
    Q_PROPERTY(teCvInwardFlow InwardFlow READ GetInwardFlow WRITE SetInwardFlow)
    Q_PROPERTY(long double uMaxFlashing READ GetuMaxFlashing WRITE SetuMaxFlashing)
    Q_PROPERTY(long double pv READ Getpv WRITE Setpv)
    Q_PROPERTY(long double dpc READ Getdpc WRITE Setdpc)
    Q_PROPERTY(long double kv READ Getkv WRITE Setkv)
    Q_PROPERTY(teCvHardClass HardClass READ GetHardClass WRITE SetHardClass)
    Q_PROPERTY(long double tv READ Gettv WRITE Settv)
    Q_PROPERTY(long double W READ GetW WRITE SetW)
    Q_PROPERTY(long double xCR READ GetxCR WRITE SetxCR)
    Q_PROPERTY(long double Ma READ GetMa WRITE SetMa)
    Q_PROPERTY(bool NoDownstreamPipe READ GetNoDownstreamPipe WRITE SetNoDownstreamPipe)
    Q_PROPERTY(bool LeakageCheck READ GetLeakageCheck WRITE SetLeakageCheck)
    Q_PROPERTY(bool BalancedTrim READ GetBalancedTrim WRITE SetBalancedTrim)
    Q_PROPERTY(long double DNV READ GetDNV WRITE SetDNV)
    Q_PROPERTY(long double nStages READ GetnStagesInput WRITE SetnStages)
    Q_PROPERTY(bool InternalStages READ GetInternalStages WRITE SetInternalStages)
    Q_PROPERTY(long double dLaIso READ GetdLaIso WRITE SetdLaIso)
    Q_PROPERTY(long double u1 READ Getu1 WRITE Setu1)

public:
    // Numbers of the inputs and result groups in the value set.
    // clang-format off
    enum : int32_t {
        rlPhase = 0, rlFlowState = 2, rlValveType = 3, rlValveClass = 4, rlUseResistors = 5,
        rlSeat = 6, rlZy = 7, rlKcStar = 8, rlSigmaP = 9, rlT1 = 10, rlP1 = 11, rlP2 = 12,
        rlXF = 13, rlU2 = 14, rlLpAe = 15, rlCf2 = 16, rlLowNoise = 17, rlAntiCav = 18,
        rlStraightUpstream = 19, rlCorrosive = 20, rlAbrasive = 21, rlClassGroup = 22,
        rlU2MaxOverrule = 23, rlIndexGroup = 24, rlPNV = 25, rlTriggerGroup = 26,
        rlUMaxCav = 28, rlUMaxPartCav = 29, rlUMaxNoCav = 30, rlTrimType = 31,
        rlInwardFlow = 32, rlUMaxFlashing = 33, rlPv = 34, rlDpc = 35, rlKv = 36,
        rlHardClass = 37, rlTv = 38, rlW = 39, rlXCR = 40, rlMa = 41,
        rlNoDownstreamPipe = 42, rlLeakageCheck = 43, rlBalancedTrim = 44, rlDNV = 45,
        rlNStages = 46, rlInternalStages = 47, rlDLaIso = 48, rlU1 = 49
    };
    // clang-format on

    explicit tReliability(QObject* AOwner = nullptr);
    ~tReliability() override;

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every effective change while Active; changes made by the
    // handler notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return fCalcSet; }

    // --- Inputs (stored when they differ in cDigits significant digits)
    TEPhase GetPhase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    TECVFlowState GetFlowState() const { return fFlowState; }
    void SetFlowState(TECVFlowState Value);
    teCVValveTypes GetValveType() const { return fValveType; }
    // Also sets EqValveType, after the change event.
    void SetValveType(teCVValveTypes Value);
    teCvValveClass GetValveClass() const { return fValveClass; }
    void SetValveClass(teCvValveClass Value);
    bool GetUseResistors() const { return fUseResistors; }
    void SetUseResistors(bool Value);
    Extended GetSeat() const { return fSeat; }
    void SetSeat(Extended Value);
    Extended Getzy() const { return fzy; }
    void Setzy(Extended Value);
    Extended GetKcStar() const { return fKcStar; }
    void SetKcStar(Extended Value);
    // 1/SigmaP takes the place of KcStar when available.
    Extended GetSigmaP() const { return fSigmaP; }
    void SetSigmaP(Extended Value);
    Extended Gett1() const { return ft1; }
    void Sett1(Extended Value);
    Extended Getp1() const { return fp1; }
    void Setp1(Extended Value);
    Extended Getp2() const { return fp2; }
    void Setp2(Extended Value);
    Extended GetxF() const { return fxF; }
    void SetxF(Extended Value);
    Extended Getu2() const { return fu2; }
    void Setu2(Extended Value);
    Extended GetLpAe() const { return fLpAe; }
    void SetLpAe(Extended Value);
    Extended Getcf2() const { return fcf2; }
    void Setcf2(Extended Value);
    bool GetLowNoise() const { return fLowNoise; }
    void SetLowNoise(bool Value);
    bool GetAntiCav() const { return fAntiCav; }
    void SetAntiCav(bool Value);
    bool GetStraightUpstream() const { return fStraightUpstream; }
    void SetStraightUpstream(bool Value);
    bool GetCorrosive() const { return fCorrosive; }
    void SetCorrosive(bool Value);
    bool GetAbrasive() const { return fAbrasive; }
    void SetAbrasive(bool Value);
    Extended GetPNV() const { return fPNV; }
    void SetPNV(Extended Value);
    Extended GetuMaxCav() const { return fuMaxCav; }
    void SetuMaxCav(Extended Value);
    Extended GetuMaxPartCav() const { return fuMaxPartCav; }
    void SetuMaxPartCav(Extended Value);
    Extended GetuMaxNoCav() const { return fuMaxNoCav; }
    void SetuMaxNoCav(Extended Value);
    // Last decimal digit 1: the trim of the flow-to-close sound polynomial.
    int32_t GetTrimType() const { return fTrimType; }
    void SetTrimType(int32_t Value);
    teCvInwardFlow GetInwardFlow() const { return fInwardFlow; }
    void SetInwardFlow(teCvInwardFlow Value);
    Extended GetuMaxFlashing() const { return fuMaxFlashing; }
    void SetuMaxFlashing(Extended Value);
    Extended Getpv() const { return fpv; }
    void Setpv(Extended Value);
    Extended Getdpc() const { return fdpc; }
    void Setdpc(Extended Value);
    Extended Getkv() const { return fkv; }
    void Setkv(Extended Value);
    teCvHardClass GetHardClass() const { return fHardClass; }
    void SetHardClass(teCvHardClass Value);
    Extended Gettv() const { return ftv; }
    void Settv(Extended Value);
    Extended GetW() const { return fW; }
    void SetW(Extended Value);
    Extended GetxCR() const { return fxCR; }
    void SetxCR(Extended Value);
    Extended GetMa() const { return fMa; }
    void SetMa(Extended Value);
    bool GetNoDownstreamPipe() const { return fNoDownstreamPipe; }
    void SetNoDownstreamPipe(bool Value);
    bool GetLeakageCheck() const { return fLeakageCheck; }
    void SetLeakageCheck(bool Value);
    bool GetBalancedTrim() const { return fBalancedTrim; }
    void SetBalancedTrim(bool Value);
    Extended GetDNV() const { return fDNV; }
    void SetDNV(Extended Value);
    // The stored number of stages; GetnStages gives the one the index uses.
    Extended GetnStagesInput() const { return fnStages; }
    void SetnStages(Extended Value);
    bool GetInternalStages() const { return fInternalStages; }
    void SetInternalStages(bool Value);
    Extended GetdLaIso() const { return fdLaIso; }
    void SetdLaIso(Extended Value);
    Extended Getu1() const { return fu1; }
    void Setu1(Extended Value);

    // The equivalent standard valve type of ValveType (1 globe-like).
    int32_t GetEqValveType() const { return fEqValveType; }

    // --- Results (a group is computed as a whole when first read)
    Extended GetRi();
    void SetRi(Extended Value);
    teCvHardClass GetSuggHardClass();
    void SetSuggHardClass(teCvHardClass Value);
    Extended GetU2cav();
    void SetU2cav(Extended Value);
    const tRiItems& GetRiItems();
    const tRigItems& GetRigItems();
    teCvValveClass GetSuggValveClass();
    void SetSuggValveClass(teCvValveClass Value);
    teSubClasses GetCS();
    void SetSC(teSubClasses Value);
    Extended GetU2max();
    // With Overruled the value is kept; without, the class suggestion computes it.
    void SetU2max(Extended Value, bool Overruled);
    int32_t GetiTrigger();
    void SetiTrigger(int32_t Value);

    // LpAe − dLaIso when both are available, else LpAe.
    Extended GetLpAeV() const;
    // 1 for single-stage classes, else at least 2.
    Extended GetnStages() const;
    QString GetRiItemsAsString();

    // --- Class routines over the current tables
    // The parts whose share exceeds Threshold, "name: p %" joined by "; ".
    static QString BuildRiItemsString(const tRiInfos& RiInfo, Extended Threshold = 0.01L);
    static QString BuildRiSubClassString(teSubClasses SC);
    static bool SeatHighT(Extended t1);
    static bool SeatHighW(Extended W, Extended Seat, Extended PN, Extended x, Extended xCr);
    static Extended GetMaxMa(bool Abrasive, bool Liquid, teCvValveClass ValveClass);
    // Seat-size factor of the power limits; PN and ChokedFlow do not change it.
    static Extended GetMaxPowerFactor(Extended Seat, Extended PN, Extended x, Extended xcr,
                                      bool ChokedFlow);
    // The gas trigger scaled by the factor (rigWvA, rigWvS, rigWvH, rigWpH,
    // rigMaxW), 0 for every other index.
    static Extended GetMaxPower(Extended Seat, Extended PN, Extended x, Extended xcr,
                                bool ChokedFlow, teRigTriggerIndexes Trigger);
    // 5 dB less when both flags are set.
    static Extended MitigateSPLforMultiStage(Extended LpAe, bool Mitigate, bool MultiStage);
    // The trigger row for the seat diameter x, −1 for an unknown valve type.
    static void CalculateTriggers(int32_t& iTrigger, Extended x, teCVValveTypes ValveType);

    // Liquid class suggestion; u2Max is computed only with CalcU2Max.
    static void CalculateSuggValveClass(teCvValveClass& ValveClass, Extended& u2Max,
                                        teSubClasses& SC, int32_t iTrigger, Extended p1,
                                        Extended p2, Extended pv, Extended xF, Extended SigmaP,
                                        Extended KcStar, Extended PNV, Extended cf2, Extended LpAeV,
                                        bool Corrosive, bool Abrasive, teCvHardClass HardClass,
                                        Extended uMaxCav, Extended uMaxNoCav, Extended uMaxPartCav,
                                        Extended uMaxFlashing, TECVFlowState FlowState,
                                        bool CalcU2Max);
    // Liquid index. The shares of Items stay as they were when Ri is below 0.01.
    static void CalculateRi(Extended& Ri, Extended& u2cav, tRiItems& Items,
                            teCvHardClass& SuggHardClass, int32_t iTrigger, Extended p1,
                            Extended p2, Extended pv, Extended dpc, Extended kv, Extended xF,
                            Extended zy, Extended SigmaP, Extended KcStar, Extended DNV,
                            Extended PNV, Extended cf2, Extended u1, Extended u2, Extended u2Max,
                            Extended LpAeV, Extended nStages, teSubClasses SC,
                            TECVFlowState FlowState, teCvValveClass ValveClass,
                            teCvHardClass HardClass, Extended uMaxCav, Extended uMaxNoCav,
                            Extended uMaxPartCav, Extended uMaxFlashing, bool StraightUpstream,
                            bool NoDownstreamPipe, bool Abrasive, bool LeakageCheck,
                            bool InternalStages, int32_t EqValveType, int32_t TrimType,
                            teCvInwardFlow InwardFlow, teCVValveTypes ValveType);
    // Gas index; u2cav becomes undefined.
    static void CalculateRig(Extended& Ri, tRigItems& Items, teCvHardClass& SuggHardClass,
                             Extended& u2cav, Extended t1, Extended p1, Extended p2, Extended tv,
                             Extended W, Extended xF, Extended xCR, Extended Ma, Extended LpAeV,
                             Extended kv, Extended nStages, Extended Seat, Extended PNV,
                             bool Abrasive, bool UseResistors, bool LeakageCheck,
                             bool NoDownstreamPipe, TECVFlowState FlowState,
                             teCvValveClass ValveClass, teCvHardClass HardClass,
                             int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow,
                             teCVValveTypes ValveType);
    static void CalculateSuggValveClassGas(teCvValveClass& ValveClass, teSubClasses& SC,
                                           Extended LpAeV, Extended W, Extended xF, Extended xCR,
                                           Extended Ma, Extended nStages, Extended Seat,
                                           Extended PNV, bool Corrosive, bool Abrasive,
                                           bool UseResistors, bool NoDownstreamPipe,
                                           bool LeakageCheck, teCvHardClass HardClass,
                                           TECVFlowState FlowState);

private:
    void DoOnResultsChange();
    void Changed(int32_t Item);
    void SetNumber(Extended& Field, Extended Value, int32_t Item);
    void SetTemperature(Extended& Field, Extended Value, int32_t Item);
    template <typename T> void SetPlain(T& Field, T Value, int32_t Item);
    void ValidateTriggerGroup();
    void ValidateClassGroup();
    void ValidateIndexGroup();

    TCalcSet fCalcSet;
    bool fActive = true;

    TEPhase fPhase = phLiquid;
    TECVFlowState fFlowState = fsUndefined;
    teCVValveTypes fValveType = vtGlobe;
    teCvValveClass fValveClass = vcStandard;
    bool fUseResistors = false;
    Extended fSeat;
    Extended fzy;
    Extended fKcStar;
    Extended fSigmaP;
    Extended ft1;
    Extended fp1;
    Extended fp2;
    Extended fxF;
    Extended fu2;
    Extended fLpAe;
    Extended fcf2;
    bool fLowNoise = false;
    bool fAntiCav = false;
    bool fStraightUpstream = false;
    bool fCorrosive = false;
    bool fAbrasive = false;
    Extended fPNV;
    Extended fuMaxCav = 0;
    Extended fuMaxPartCav = 0;
    Extended fuMaxNoCav = 0;
    int32_t fTrimType = 0;
    teCvInwardFlow fInwardFlow = ifOpening;
    Extended fuMaxFlashing = 0;
    Extended fpv;
    Extended fdpc;
    Extended fkv;
    teCvHardClass fHardClass = haNA;
    Extended ftv;
    Extended fW;
    Extended fxCR;
    Extended fMa;
    bool fNoDownstreamPipe = false;
    bool fLeakageCheck = false;
    bool fBalancedTrim = false;
    Extended fDNV;
    Extended fnStages = 0;
    bool fInternalStages = false;
    Extended fdLaIso;
    Extended fu1;
    int32_t fEqValveType = 1;

    int32_t fiTrigger = -1;
    teCvValveClass fSuggValveClass = vcUndefined;
    teSubClasses fSC = cEmptyClass;
    Extended fu2Max;
    Extended fRi;
    teCvHardClass fSuggHardClass = haNA;
    Extended fu2cav;
    tRiItems fRiItems{};
    tRigItems fRigItems{};
};
