// The differential-pressure flow-element engine: one orifice, nozzle, Venturi
// tube, cone, wedge, averaging pitot tube or maker's integral device, solved
// for the bore, the differential pressure or the mass flow. Inputs are stored
// only when they change; every result is computed when first read after a
// change of one of its sources, following the dependency rules of a TCalcSet.
//
// Units: temperatures °C, pressures bar (absolute), differential pressures and
// pressure losses mbar, mass flow kg/h, lengths mm, density kg/m³, viscosity
// Pa·s, velocities m/s, expansion coefficients 1/K, strengths N/mm², powers kW,
// uncertainties percent. A result that cannot be computed is the undefined
// value; no getter raises.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

// Turns a selected device, its standard and the fluid data into bore, differential pressure or
// mass flow, together with pressure losses, limits of use, straight lengths and uncertainties. The
// setters record an input under its number in the calculation set, and a result getter recomputes
// its value when the set no longer holds it as valid. The selections are first reduced to a device
// class, then to a standard index, then to a limit row, and these keys steer the formulas. Most
// formulas are static functions that take their data as arguments. Warnings and limit values are
// by-products, so they are read after the calculation or check that writes them.
class tEN13480Description;

// clang-format off
enum TEFMNorm : uint8_t {
    // The order is not chronological: ISO5167_2003 has value 4, fmnVDIVDE2041 has 7 and
    // ISO5167_2016 has 8. Test for equality, since a smaller value does not mean an older edition.
    ISO5167_1980, ISO5167_1995, ISO5167_1998, prISO5167_2000, ISO5167_2003, ISOTR15377_2007,
    ISO9300_2005, fmnVDIVDE2041, ISO5167_2016, fmnMiller, ISOTR15377_2018, ISO5167_6_2019,
    ISO5167_3_2020, fmnGBT2624, fmnGOST8586
};
enum TEFMASME : uint8_t {
    // Two editions of one standard need not be neighbours: fAPIMpms143 has value 3 and
    // fAPIMpms143_2003 has value 6, with two other standards between them. A range test would
    // therefore catch unrelated entries.
    fAsmePtc6_1996, fAsmeMfc3M_2004, fAsmeMfc7M_2001, fAPIMpms143, fAsmePtc195_2004,
    fAsmeMfc14M_2003, fAPIMpms143_2003, fAsmeMfc7_2016
};
// The classified device: the first key by which every formula is chosen.
enum TEModifiedDeviceType : uint8_t {
    // The first entry has value 0, which is also what a value-initialised field holds. A stored
    // mdtISO5167 therefore proves nothing by itself about the device; take the class from
    // GetModifiedDeviceType, which brings it up to date first.
    mdtISO5167, mdtPTC6, mdtAnubar, mdtOther, mdtVNozzleCritical, mdtConical, mdtQuarterISO15377,
    mdtEccentric, mdtVNozzleRect, mdtRose405C, mdtRose405P, mdtRose1595, mdtOrifice2D8D,
    mdtAPI143, mdtASME195, mdtAsmeMfc14M, mdtOrificeSegmental, mdtCone, mdtWedge, mdtFoxIFOA,
    mdtTaylor1330L, mdtFoxIFOU
};
// The standard index: the second key.
enum TENormIndex : uint8_t {
    // The ISO 5167 entries run from 1 to 5, but ni5167_2020 stands at 13 behind other standards. A
    // comparison such as "at least ni5167_2003ff" would also take in niAPI143, niASME195 and the
    // rest, and a range of 1 to 5 would miss the 2020 edition. The value niNA is 0 and thus the
    // state of a fresh field.
    niNA, ni5167_1980, ni5167_1995, ni5167_1998, ni5167_2000, ni5167_2003ff, niAPI143, niASME195,
    niASME14M, niMiller, niFoxIFOA, niAPI143_2003, niAsmeMfc7M_2001, ni5167_2020, niGOST8586
};
// These are members of a set, so several can be present at the same time. The enumerators are
// unscoped and share the global scope with TEFMNorm; fmnFlashing and fmnRectangle carry the same
// prefix as the norms there, and a new name must clash with neither list.
enum TEFMMessage : uint8_t {
    fmmKRelHigh, fmmDwNeg, fmmRkDtBkInvalid, fmmRkHBkInvalid, fmnFlashing, fmnRectangle,
    fmmKResHigh, fmmNotAccordingToStandard, fmmdkTooBig, fmmDiDrainholeTooSmall,
    fmmBetaDrainholeTooBig, fmmDiAccToISO15377, fmmBetaForSmallDiInvalid, fmmDpToSmallPTC6,
    fmmDNoPipeTooBig, fmmBcr, fmmKRelLow, fmmDpTooBig
};
using TFMMessage = TEnumSet<TEFMMessage>;
// This list is finer than the device classes: fmosRose1195 and fmosFoxIFO have no
// TEModifiedDeviceType entry of the same name. A conversion between the two lists must therefore
// be written out case by case and cannot be a cast.
enum TEFMOtherSeries : uint8_t {
    fmosUnspecified, fmosRose405C, fmosRose405P, fmosRose1595, fmosRose1195, fmosFoxIFOA,
    fmosTaylor1330L, fmosFoxIFO, fmosFoxIFOU
};
// The steps between sizes are uneven, so the value is a table position and not a size: aps4 has
// value 12 and aps44 has value 33. Arithmetic on the value gives a neighbouring entry, never a
// dimension.
enum TEAnsiPipeSize : uint8_t {
    aps0p125, aps0p25, aps0p375, aps0p5, aps0p75, aps1, aps1p25, aps1p5, aps2, aps2p5, aps3,
    aps3p5, aps4, aps5, aps6, aps8, aps10, aps12, aps14, aps16, aps18, aps20, aps22, aps24, aps26,
    aps28, aps30, aps32, aps34, aps36, aps38, aps40, aps42, aps44
};
enum TEPipeSchedule : uint8_t { psc10, psc40, psc80 };
enum TEdFoxIFOU : uint8_t { dfi200, dfi340, dfi595, dfi995, dfi1590, dfi2500 };
// The request and the answer in TEUseBearing are numbered differently: cbNo is 0 and cbYes is 1,
// while ubUnknown is 0, ubNo is 1 and ubYes is 2. Casting cbYes would give ubNo, so the two must
// be translated by name.
enum TECheckBearing : uint8_t { cbNo, cbYes, cbCheck };
// The third state is needed because the request cbCheck leaves the decision to the calculation,
// which may have too little data to decide. It has value 0, so an answer not yet computed reads as
// unknown and not as a no.
enum TEUseBearing : uint8_t { ubUnknown, ubNo, ubYes };
// Selects which of the two probe inputs, BsAn or ProbeSizeAn, the averaging pitot tube formulas
// work with. Both CalculateEpsilon and CalculateDwAnubar receive the two inputs together with this
// selector, so a new choice has to be handled in both.
enum TEEpsilonCalculationAn : uint8_t { ecBs, ecProbeSize, ecNone };
enum TEFMSectionalArea : uint8_t { fmsaRectangle, fmsaCircle };
enum TEFMSimDiameter : uint8_t { fmsdHydraulic, fmsdEquivalent };
enum TEFMCalcCAndEWith : uint8_t { fmccwQ, fmccwQ23 };
enum TEFMVTubeType : uint8_t { vttRoughCast, vttMachined, vttSteel };
enum TEFMASME195NozzleType : uint8_t { antHighBeta, antLowBeta, antLowBetaTT };
enum TEVNozzleCriticalType : uint8_t { vitToroid, vitToroidMachined, vitCylindric };
// clang-format on

namespace BasicDecl {
// Each count is the last enumerator plus one, for example 14 + 1 = 15 for fmnGOST8586. An entry
// inserted before the last one is counted without further work, but an entry appended behind it
// needs its name put here, or the count stays one short. The rule relies on enumerators that start
// at 0 and have no gaps.
template <> inline constexpr std::size_t cEnumCount<TEFMNorm> = fmnGOST8586 + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMASME> = fAsmeMfc7_2016 + 1;
template <> inline constexpr std::size_t cEnumCount<TEModifiedDeviceType> = mdtFoxIFOU + 1;
template <> inline constexpr std::size_t cEnumCount<TENormIndex> = niGOST8586 + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMOtherSeries> = fmosFoxIFOU + 1;
template <> inline constexpr std::size_t cEnumCount<TEAnsiPipeSize> = aps44 + 1;
template <> inline constexpr std::size_t cEnumCount<TEPipeSchedule> = psc80 + 1;
template <> inline constexpr std::size_t cEnumCount<TEdFoxIFOU> = dfi2500 + 1;
template <> inline constexpr std::size_t cEnumCount<TECheckBearing> = cbCheck + 1;
template <> inline constexpr std::size_t cEnumCount<TEUseBearing> = ubYes + 1;
template <> inline constexpr std::size_t cEnumCount<TEEpsilonCalculationAn> = ecNone + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMSectionalArea> = fmsaCircle + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMSimDiameter> = fmsdEquivalent + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMCalcCAndEWith> = fmccwQ23 + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMVTubeType> = vttSteel + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMASME195NozzleType> = antLowBetaTT + 1;
template <> inline constexpr std::size_t cEnumCount<TEVNozzleCriticalType> = vitCylindric + 1;
} // namespace BasicDecl

namespace uFlowMeters {

// Fitting codes of the straight-length tables.
inline constexpr int32_t teSLNozzle = 0;
// The four family numbers follow the order of the code columns in TFMFittingCodes: nozzle 0,
// orifice 1, Venturi 2, cone and wedge 3.
inline constexpr int32_t teSLOrifice = 1;
inline constexpr int32_t teSLVenturi = 2;
inline constexpr int32_t teSLConeWedge = 3;

// Fitting codes of the nozzle family of the straight-length tables.
// clang-format off
enum TSLNozzleFitting : uint8_t {
    // The first code means that the family gives no length for the fitting. It has value 0 in the
    // four family lists, so a code left out of an initialiser falls back to "not available" and
    // not to a real fitting. CalculateStraightLengthRosemount uses this nozzle list too.
    muNotAvail, muBendOrT, muTwoBendsSame, muTwoBendsOther, muReducer, muExpander, muValveOpen,
    muGateOpen, muAbruptReduction, muTermPocket1, muTermPocket2, muMinDownstream, muPlug,
    muAbruptExpansion, muSingleTMix, muSingleTSep, muShutter, muAnyOther
};
// Fitting codes of the orifice family (the columns of the orifice tables).
enum TSLOrificeFitting : uint8_t {
    // Because the codes stand for table columns, inserting one in the middle would shift the later
    // columns. This is visible in the order: soBend90K10PlainU has value 16, far from its sister
    // soBend90K10PlainS with value 3. New codes belong at the end, unless the tables are changed
    // in step.
    soNotAvail, soBend90G30, soBend90G10Plain, soBend90K10PlainS, soBend90G10Ortho,
    soBend90K10Ortho, soSingleTBranch, soBend45G22, soReducer, soExpander, soGateOpen,
    soAbruptReduction, soThermPocketK003, soThermPocketG003, soAnyOther, soDownStream,
    soBend90K10PlainU, soSingleTPass, soSingleTMix, soSingleTSep, soShutter, soPlug, soShutoff,
    soAbruptExpansion
};
// Fitting codes of the classical Venturi tube.
enum TSLVenturiFitting : uint8_t {
    // There are two reducer codes and two expander codes here, while TFMFitting has one slReducer
    // and one slExpander. As a row of cFittings holds a single Venturi code, it can name just one
    // of each two.
    svNotAvail, svSingleBend, svTwoBends, svReducer1, svExpander1, svReducer2, svExpander2,
    svGateOpen, svDownStream, svShutoff, svPlug, svAbruptReduction, svAbruptExpansion,
    svSingleTMix, svSingleTSep, svShutter
};
// Fitting codes of cone and wedge meters.
enum TSLConeWedgeFitting : uint8_t {
    // Two separate downstream codes exist, cwMinDownstream with value 3 and cwTwDownStream with
    // value 5. They correspond to the separate fittings slMinDownstream and slTwDownstream, so
    // they must not be merged.
    cwNotAvail, cwBendOrT, cwExpander, cwMinDownstream, cwReducer, cwTwDownStream,
    cwTwoBendsOther, cwValvePartClosed, cwTAsElbowOrT, cwTwoBendsSame
};
// The fittings for which the engine gives straight lengths.
enum TFMFitting : uint8_t {
    // The position of a fitting is used three times: as index into cFittings, as index into the
    // two factor arrays of the engine and as offset from fmiSLFactors. A new fitting therefore
    // needs its table row at the same position. Appending behind slValvePartClosed also requires a
    // change of cFittingCount, which is built from that name and is now 29 + 1 = 30.
    slBendOrT, slTwoBendsSame, slTwoBendsOther, slReducer, slExpander, slValveOpen, slGateOpen,
    slAbruptReduction, slTermPocket1, slTermPocket2, slMinDownstream, slAnyOther,
    slAbruptExpansion, slPlug, slShutoff, slShutter, slSingleTMix, slSingleTSep, slBend90G30,
    slBend90G10Plain, slBend90K10Plain, slBend90G10Ortho, slBend90K10Ortho, slBend90K10PlainU,
    slSingleT, slSingleTPass, slBend45G22, slTAsElbowOrT, slTwDownstream, slValvePartClosed
};
// clang-format on
inline constexpr int32_t cFittingCount = slValvePartClosed + 1;

// One fitting: its name (the results are Factor<Name>, AddFactor<Name>, <Name>
// and Add<Name>), the code passed for each device family, and the group of
// inputs that invalidate its pair of factors.
enum TFMFittingGroup : uint8_t { fgA, fgB, fgC };
struct TFMFittingCodes {
    // The text is part of four result names. A row named Reducer, for instance, yields
    // FactorReducer, AddFactorReducer, Reducer and AddReducer, so changing it renames the results
    // for whoever looks them up by name.
    const char* Name;
    // The four codes of a row describe the same fitting in the numbering of the four families.
    // CalculateStraightLength is given all four and picks by device, so a family without a length
    // for the fitting must carry its "not available" code.
    TSLNozzleFitting Nozzle;
    TSLOrificeFitting Orifice;
    TSLVenturiFitting Venturi;
    TSLConeWedgeFitting ConeWedge;
    // Decides on which inputs the factors of this fitting depend. A group that lacks one of the
    // inputs really used would leave an old factor standing after that input changes.
    TFMFittingGroup Group;
};
// The array size is fixed by cFittingCount, so an initialiser with too few rows still compiles:
// the remaining rows get a null Name, the "not available" codes and group fgA. After adding a
// fitting, check that its row is really there.
extern const std::array<TFMFittingCodes, cFittingCount> cFittings;

using TEFMSimpleLimits = std::array<Extended, 12>;
// The value -1 marks an entry without a limit, because 0 could be taken for a real bound. The
// twelve entries are written out since a shorter list would be filled up with 0.
inline constexpr TEFMSimpleLimits cNoLimits{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Captions of the list switches (German, translated at run time).
extern const TEnumArray<teDeviceType, const char16_t*> CDeviceType;
// The captions are kept per enumeration, so a new enumerator needs its text at the same place.
// TEModifiedDeviceType, TENormIndex and TEFMMessage have no list here: the first two are derived
// from the selections, and the third holds warnings.
extern const TCaptions<TEFMNorm> CFMNorm;
extern const TCaptions<TEFMASME> CFMASME;
extern const TCaptions<TEFMDevice> CFMDevice;
extern const TCaptions<TEFMOtherSeries> CFMOtherSeries;
extern const TCaptions<TEAnsiPipeSize> CAnsiPipeSize;
extern const TCaptions<TEPipeSchedule> CPipeSchedule;
extern const TCaptions<TEdFoxIFOU> CdFoxIFOU;
extern const TCaptions<TEFMSectionalArea> CFMSectionalArea;
extern const TCaptions<TEFMSimDiameter> CFMSimDiameter;
extern const TCaptions<TEFMVTubeType> CFMVTubeType;
extern const TCaptions<TEFMASME195NozzleType> CFMASME195NozzleType;
extern const TCaptions<TEVNozzleCriticalType> cFMVNozzleCriticalType;
extern const TCaptions<TEFMCalcCAndEWith> CFMCalcCAndEWith;
extern const TCaptions<TECheckBearing> CCheckBearing;
extern const TCaptions<TEUseBearing> CUseBearing;
extern const TCaptions<TEEpsilonCalculationAn> cEpsilonCalculationAn;

// Numbers of the engine's values in its calculation value set.
// clang-format off
enum : int32_t {
    // Inputs
    fmiPhase, fmiT1, fmiP1, fmiRho1, fmiEta1, fmiKappa1, fmiZ1, fmiCStar1, fmiCfStar, fmiCf,
    // These identifiers follow the bore and pipe naming of the class: fmiDi is the pipe and fmiD
    // the bore. Confusing them would invalidate the wrong results without a compiler message,
    // since both are plain integers.
    fmiDi, fmiD, fmiAlphaLinP, fmiAlphaLinF, fmiK, fmiRk, fmiDk, fmiTheta, fmiEPlate, fmiDa,
    fmiBcr, fmiPhiDiff, fmiAP, fmiBP, fmiAPv, fmiBPv, fmiDiOS, fmiProbeSizeAn, fmiBsAn, fmiZetaAn,
    fmiUnCAn, fmiDevice, fmiOrifice, fmiTaps, fmiTapOrientation, fmiNozzle, fmiVenturi,
    fmiVTubeType, fmiVNozzleCriticalType, fmiBase, fmiBaseUtil, fmiISO5167Edition,
    fmiSubStandardTR15377, fmiAPI143Edition, fmiASMEMFC7Edition, fmiIOManufacturer,
    fmiRosemountSeries, fmiFoxboroSeries, fmiAnsiPipeSize, fmiPipeSchedule, fmidFoxIFOU,
    fmiSectionalAreaP, fmiCheckBearing, fmiEpsilonCalculationAn, fmiCalcCAndEWith,
    fmiFMWhatToCalc, fmiAddFactor, fmiNoPipe, fmiDrainhole, fmiUseCarrierRing, fmiVDI2040,
    // A single number, fmiKnown, stands for the two switches AlphaKnown and CKnown. They are
    // inputs that also change the dependency rules themselves, which is the work of
    // COrAlphaKnownChange.
    fmiInterpolateSL, fmiKnown, fmiDpMaxMatDependent, fmiRp02An, fmiRp10An, fmiStMaxAn, fmiEmAn,
    fmiA0dpMax, fmiA1dpMax, fmiA2dpMax, fmiA3dpMax, fmiUnRho, fmiUnP, fmiUnSys, fmiUnDp,
    fmiUnC, fmiUnCir, fmiUnCst, fmiUnD, fmiUnDi,
    // Results
    fmiDt, fmiDit, fmiBetaT, fmiC, fmiAlpha, fmiEpsilon, fmiTau, fmiDp, fmiQm, fmiReD, fmiRent,
    // The pressure loss has one number for three values: fmiDw also covers DwMin and DwMax, which
    // CalculateDw writes in the same call. They become valid and invalid together, so a change to
    // one calculation path must set all three.
    fmiKRel, fmiUP, fmiUF, fmiPdp, fmiPdw, fmiDw, fmiB1, fmiBr, fmiBk, fmiFs, fmifCorr, fmidCorr,
    fmiR, fmiBcrt, fmiTapDistance, fmifStag, fmiDeltapMaxAn, fmiUseBearing, fmiLEntMin, fmiLCon,
    fmiLThr, fmiLDivMax, fmiLDivMin, fmisMinAct, fmiUnB, fmiUnK, fmiUnAdd, fmiUnCb, fmiUnE,
    fmiUnQ, fmiModifiedDeviceType, fmiNormIndex, fmiLimitNo,
    // The pair of straight-length factors of each fitting, in TFMFitting order.
    fmiSLFactors,
    // A fitting's number is fmiSLFactors plus its TFMFitting value. With 125 numbers before the
    // fittings, slTwoBendsOther with value 2 gets 127, and the count is 125 + 30 = 155. The
    // assertion below allows at most 256, so 101 numbers remain. The pair of factors shares one
    // number, so both have to be computed in one go.
    fmiCount = fmiSLFactors + cFittingCount
};
// clang-format on
static_assert(fmiCount <= 256);

// The value names in identifier order (for diagnostics and rule checks).
QStringList ValueNames();

// One static dependency rule: the target and its sources.
struct TFMRule {
    // Both the target and the sources are numbers from the value list above, in the range 0 to
    // fmiCount - 1.
    int32_t Target;
    // A span does not own its elements. The array behind it must live as long as the rule is used,
    // so it needs static storage; a local or temporary list would leave the rule pointing at dead
    // memory.
    std::span<const int32_t> Sources;
};
// The rules that hold whatever is solved for and whichever coefficient is known.
std::span<const TFMRule> StaticRules();

} // namespace uFlowMeters

// As a QObject the engine cannot be copied; a second calculation needs its own object and its own
// inputs. Changes are reported through a callback and not through a Qt signal. Reading a result
// can compute and store values, so even pure reading from two threads at once needs outside
// locking.
class TFlowMeters : public QObject {
public:
    explicit TFlowMeters(QObject* owner = nullptr);
    ~TFlowMeters() override;

    // Calls OnResultsChange while Active, with Active false during the call.
    virtual void DoOnResultsChange(QObject* Sender);
    // Starts as false, so a new engine can be filled with inputs without any notification until
    // the owner switches it on. Clearing it during the callback stops a setter called from there
    // from starting the notification again.
    bool Active = false;
    // Holds one receiver. Assigning a new function replaces the former one, so several listeners
    // need a common function that calls them in turn.
    std::function<void(QObject*)> OnResultsChange;

    // The mutable access lets callers change rules and validity behind the engine's back. Use the
    // const overload for inspection. Marking a value valid without having stored it would make the
    // getter return an old number.
    TCalcSet& CalcSet() { return FCalcSet; }
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs
    // clang-format off
    TEPhase GetPhase() const { return FPhase; }                 void SetPhase(TEPhase v);
    // The getters in this block just read a field and are const. Fields start at 0 and not at the
    // undefined value, so an input never set reads as 0. As unchanged values are not stored,
    // setting 0 on a new engine counts as no change.
    Extended GetT1() const { return FT1; }                      void SetT1(Extended v);
    Extended GetP1() const { return FP1; }                      void SetP1(Extended v);
    Extended GetRho1() const { return FRho1; }                  void SetRho1(Extended v);
    Extended GetEta1() const { return FEta1; }                  void SetEta1(Extended v);
    Extended GetKappa1() const { return FKappa1; }              void SetKappa1(Extended v);
    Extended GetZ1() const { return FZ1; }                      void SetZ1(Extended v);
    Extended GetCStar1() const { return FCStar1; }              void SetCStar1(Extended v);
    Extended GetCfStar() const { return FCfStar; }              void SetCfStar(Extended v);
    Extended GetCf() const { return FCf; }                      void SetCf(Extended v);
    // Di is the pipe and D, further down, the bore. Several static functions use the notation of
    // the standards instead, with D for the pipe and d for the bore, so the argument order needs
    // care at the call.
    Extended GetDi() const { return FDi; }                      void SetDi(Extended v);
    Extended GetAlphaLinP() const { return FAlphaLinP; }        void SetAlphaLinP(Extended v);
    Extended GetAlphaLinF() const { return FAlphaLinF; }        void SetAlphaLinF(Extended v);
    Extended GetK() const { return FK; }                        void SetK(Extended v);
    Extended GetRk() const { return FRk; }                      void SetRk(Extended v);
    Extended GetDk() const { return FDk; }                      void SetDk(Extended v);
    Extended GetTheta() const { return FTheta; }                void SetTheta(Extended v);
    Extended GetEPlate() const { return FEPlate; }              void SetEPlate(Extended v);
    Extended GetDa() const { return FDa; }                      void SetDa(Extended v);
    Extended GetBcr() const { return FBcr; }                    void SetBcr(Extended v);
    Extended GetPhiDiff() const { return FPhiDiff; }            void SetPhiDiff(Extended v);
    Extended GetAP() const { return FAP; }                      void SetAP(Extended v);
    Extended GetBP() const { return FBP; }                      void SetBP(Extended v);
    Extended GetAPv() const { return FAPv; }                    void SetAPv(Extended v);
    Extended GetBPv() const { return FBPv; }                    void SetBPv(Extended v);
    Extended GetDiOS() const { return FDiOS; }                  void SetDiOS(Extended v);
    Extended GetProbeSizeAn() const { return FProbeSizeAn; }    void SetProbeSizeAn(Extended v);
    Extended GetBsAn() const { return FBsAn; }                  void SetBsAn(Extended v);
    Extended GetZetaAn() const { return FZetaAn; }              void SetZetaAn(Extended v);
    Extended GetUnCAn() const { return FUnCAn; }                void SetUnCAn(Extended v);
    Extended GetRp02An() const { return FRp02An; }              void SetRp02An(Extended v);
    Extended GetRp10An() const { return FRp10An; }              void SetRp10An(Extended v);
    Extended GetStMaxAn() const { return FStMaxAn; }            void SetStMaxAn(Extended v);
    Extended GetEmAn() const { return FEmAn; }                  void SetEmAn(Extended v);
    Extended GetA0dpMax() const { return FA0dpMax; }            void SetA0dpMax(Extended v);
    Extended GetA1dpMax() const { return FA1dpMax; }            void SetA1dpMax(Extended v);
    Extended GetA2dpMax() const { return FA2dpMax; }            void SetA2dpMax(Extended v);
    Extended GetA3dpMax() const { return FA3dpMax; }            void SetA3dpMax(Extended v);
    Extended GetUnRho() const { return FUnRho; }                void SetUnRho(Extended v);
    Extended GetUnP() const { return FUnP; }                    void SetUnP(Extended v);
    Extended GetUnSys() const { return FUnSys; }                void SetUnSys(Extended v);
    Extended GetUnDp() const { return FUnDp; }                  void SetUnDp(Extended v);
    // The value list has one number, fmiUnDp, for the uncertainty of the differential pressure,
    // although the relative and the absolute value have separate fields. Whatever changes the
    // effective value has to be reported under that number.
    Extended GetUnDp_abs() const { return FUnDp_abs; }          void SetUnDp_abs(Extended v);
    TEudpRelOrAbs GetudpRelOrAbs() const { return FudpRelOrAbs; } void SetudpRelOrAbs(TEudpRelOrAbs v);

    TEDevice GetDevice() const { return FDevice; }              void SetDevice(TEDevice v);
    TEOrifice GetOrifice() const { return FOrifice; }           void SetOrifice(TEOrifice v);
    TETaps GetTaps() const { return FTaps; }                    void SetTaps(TETaps v);
    TETapOrientation GetTapOrientation() const { return FTapOrientation; } void SetTapOrientation(TETapOrientation v);
    TENozzle GetNozzle() const { return FNozzle; }              void SetNozzle(TENozzle v);
    TEVenturi GetVenturi() const { return FVenturi; }           void SetVenturi(TEVenturi v);
    TEFMVTubeType GetVTubeType() const { return FVTubeType; }   void SetVTubeType(TEFMVTubeType v);
    TEVNozzleCriticalType GetVNozzleCriticalType() const { return FVNozzleCriticalType; } void SetVNozzleCriticalType(TEVNozzleCriticalType v);
    TEBase GetBase() const { return FBase; }                    void SetBase(TEBase v);
    bool GetBaseUtil() const { return FBaseUtil; }              void SetBaseUtil(bool v);
    TEISO5167Edition GetISO5167Edition() const { return FISO5167Edition; } void SetISO5167Edition(TEISO5167Edition v);
    TETR15377Edition GetTR15377Edition() const { return FTR15377Edition; } void SetTR15377Edition(TETR15377Edition v);
    TESubStandardTR15377 GetSubStandardTR15377() const { return FSubStandardTR15377; } void SetSubStandardTR15377(TESubStandardTR15377 v);
    TEAPI143Edition GetAPI143Edition() const { return FAPI143Edition; } void SetAPI143Edition(TEAPI143Edition v);
    TEASMEMFC7Edition GetASMEMFC7Edition() const { return FASMEMFC7Edition; } void SetASMEMFC7Edition(TEASMEMFC7Edition v);
    TEIOManufacturer GetIOManufacturer() const { return FIOManufacturer; } void SetIOManufacturer(TEIOManufacturer v);
    TERosemountSeries GetRosemountSeries() const { return FRosemountSeries; } void SetRosemountSeries(TERosemountSeries v);
    TEFoxboroSeries GetFoxboroSeries() const { return FFoxboroSeries; } void SetFoxboroSeries(TEFoxboroSeries v);
    TEAnsiPipeSize GetAnsiPipeSize() const { return FAnsiPipeSize; } void SetAnsiPipeSize(TEAnsiPipeSize v);
    // Size and schedule describe a pipe only together with the maker, see
    // CalculateDiWithPipeSizeAndSchedule. Changing one of them does not by itself say which inner
    // diameter applies.
    TEPipeSchedule GetPipeSchedule() const { return FPipeSchedule; } void SetPipeSchedule(TEPipeSchedule v);
    TEdFoxIFOU GetdFoxIFOU() const { return FdFoxIFOU; }        void SetdFoxIFOU(TEdFoxIFOU v);
    TEFMSectionalArea GetSectionalAreaP() const { return FSectionalAreaP; } void SetSectionalAreaP(TEFMSectionalArea v);
    TECheckBearing GetCheckBearing() const { return FCheckBearing; } void SetCheckBearing(TECheckBearing v);
    TEEpsilonCalculationAn GetEpsilonCalculationAn() const { return FEpsilonCalculationAn; } void SetEpsilonCalculationAn(TEEpsilonCalculationAn v);
    TEFMCalcCAndEWith GetCalcCAndEWith() const { return FCalcCAndEWith; } void SetCalcCAndEWith(TEFMCalcCAndEWith v);
    // Selects which of bore, differential pressure and mass flow is the unknown. This turns the
    // direction of the dependencies around: the unknown becomes a result of the other two. That is
    // why the rules that depend on this choice are kept out of StaticRules and declared by
    // DeclareSolvingRules.
    TEFMWhatToCalc GetFMWhatToCalc() const { return FFMWhatToCalc; } void SetFMWhatToCalc(TEFMWhatToCalc v);
    TEFMAddFactor GetAddFactor() const { return FAddFactor; }   void SetAddFactor(TEFMAddFactor v);
    bool GetNoPipe() const { return FNoPipe; }                  void SetNoPipe(bool v);
    bool GetDrainhole() const { return FDrainhole; }            void SetDrainhole(bool v);
    bool GetUseCarrierRing() const { return FUseCarrierRing; }  void SetUseCarrierRing(bool v);
    bool GetVDI2040() const { return FVDI2040; }                void SetVDI2040(bool v);
    bool GetInterpolateSL() const { return FInterpolateSL; }    void SetInterpolateSL(bool v);
    bool GetAlphaKnown() const { return FAlphaKnown; }          void SetAlphaKnown(bool v);
    bool GetCKnown() const { return FCKnown; }                  void SetCKnown(bool v);
    bool GetDpMaxMatDependent() const { return FDpMaxMatDependent; } void SetDpMaxMatDependent(bool v);
    tEN13480Description* GetEN13480Description() const { return FEN13480Description; }
    // Stores the pointer and nothing else: no result is invalidated, so values already computed
    // stay until another of their sources changes. The pointer starts as null, and the class is
    // only declared here, so code that uses the object must include its definition.
    void SetEN13480Description(tEN13480Description* v) { FEN13480Description = v; }

    // Written by the limits of use; a change re-evaluates C of a Venturi tube.
    Extended GetBetaMax() const { return FBetaMax; }            void SetBetaMax(Extended v);
    // These limits flow back into the calculation: CalculateC_ISO5167 takes MinReynolds, ReDMax
    // and BetaMax as arguments. They have no number in the value list, so a plain assignment to
    // the field would go unnoticed and leave C as it was; use the setter.
    Extended GetReDMax() const { return FReDMax; }              void SetReDMax(Extended v);
    Extended GetMinReynoldsNoAn() const { return FMinReynoldsNoAn; } void SetMinReynoldsNoAn(Extended v);
    // clang-format on

    // Overrulable uncertainties; a call with Overruled false only drops the
    // overrule. These are the setters that notify.
    void SetUnC(Extended Value, bool Overruled);
    // A value set with Overruled true replaces the computed one, and the flag UnCIsCalculated of
    // the coefficient functions serves the same distinction for UnC. To return to the computed
    // value, call with Overruled false; the number passed with it is then ignored.
    void SetUnCir(Extended Value, bool Overruled);
    void SetUnCst(Extended Value, bool Overruled);
    void SetUnD(Extended Value, bool Overruled);
    void SetUnDi(Extended Value, bool Overruled);

    // --- In/out values: inputs unless solved for (or computed, for C and α).
    Extended GetC();
    // C and α express the same property, so at most one of them can be given freely while the
    // other follows through CalculateAlpha or CalculateCWithAlpha. The switches CKnown and
    // AlphaKnown say which one is given.
    void SetC(Extended v);
    Extended GetAlpha();
    void SetAlpha(Extended v);
    // Returns the input while another quantity is solved for, and the solved bore otherwise. It is
    // therefore not const, unlike GetDi, and reading it may start a whole solution.
    Extended GetD();
    void SetD(Extended v);
    Extended GetDp();
    void SetDp(Extended v);
    // The mass flow also enters the Reynolds number, on which C can depend. Reading it while it is
    // the unknown therefore means solving an implicit equation and not evaluating one formula.
    Extended GetQm();
    void SetQm(Extended v);

    // --- Results
    Extended GetDt();
    // From here on the getters are not const because they compute on first reading and store the
    // result. Reading twice without a change in between returns the stored value. Test it for the
    // undefined value before using it, as failure is not reported in any other way.
    Extended GetDit();
    Extended GetBcrt();
    Extended GetdCorr();
    Extended GetBetaT();
    Extended GetReD();
    Extended GetRent();
    Extended GetKRel();
    Extended GetUP();
    Extended GetUF();
    Extended GetfStag();
    Extended GetPdp();
    Extended GetPdw();
    Extended GetDw();
    // Upper and lower bound come from the same calculation as Dw and share its number, so reading
    // any of the three brings the others up to date.
    Extended GetDwMax();
    Extended GetDwMin();
    Extended GetB1();
    Extended GetTau();
    Extended GetEpsilon();
    // Stands among the results although SetUnC can overrule it. Its number is listed with the
    // inputs, so other uncertainties can depend on it in the same way in both cases.
    Extended GetUnC();
    Extended GetBr();
    Extended GetBk();
    Extended GetFs();
    Extended GetfCorr();
    Extended GetR();
    Extended GetTapDistance();
    Extended GetDeltapMaxAn();
    TEUseBearing GetUseBearing();
    Extended GetLEntMin();
    Extended GetLCon();
    Extended GetLThr();
    Extended GetLDivMax();
    Extended GetLDivMin();
    TEModifiedDeviceType GetModifiedDeviceType();
    // Needs the device class first, since CalculateNormIndex takes it as an argument; GetLimitNo
    // in turn needs this index. The chain runs in this one direction, and a rule from the index
    // back to the class would make it circular.
    TENormIndex GetNormIndex();
    int32_t GetLimitNo();
    // Reading the warnings computes nothing. They reflect the calculations made so far, so read
    // the results of interest first. The answer is a reference to the live set, which later
    // calculations can change; copy it if it has to be kept.
    const TFMMessage& GetWarnings() const { return FWarnings; }

    // --- Predicates on the selections (not cached)
    bool IsOrifice() const;
    bool IsOrificeOrSimilar() const;
    bool IsQuarter() const;
    bool IsVTube() const;
    bool IsNoPipeDevice() const;
    // The one predicate here that is not const. Code that holds a const engine cannot call it, and
    // making it const would also require const access to whatever it reads.
    bool IsCurrISO5167();
    bool CanHandleDrainHoles() const;
    bool UseISOTR15377of2018() const;
    bool NeedThetaForDrainHoles() const;
    bool ApproximatedDrainHoleCorrection() const;

    // --- Classification
    static TEModifiedDeviceType CalculateModifiedDeviceType(
        TEDevice Device, TEOrifice Orifice, TETaps Taps, TENozzle Nozzle, TEVenturi Venturi,
        TEBase Base, bool BaseUtil, TEIOManufacturer IOManufacturer,
        TERosemountSeries RosemountSeries, TEFoxboroSeries FoxboroSeries);
    // BaseUtil and Base are passed together, as they are for the device class. Both functions must
    // be given the same pair, or the index would belong to another standard than the class.
    static TENormIndex CalculateNormIndex(bool BaseUtil, TEBase Base,
                                          TEISO5167Edition ISO5167Edition,
                                          TEASMEMFC7Edition ASMEMFC7Edition,
                                          TEAPI143Edition API143Edition,
                                          TEModifiedDeviceType ModifiedDeviceType);
    // Works from the original selections and the standard index and does not get the device class.
    // The answer selects the row used by GetSimpleLimits, so a changed numbering must be made in
    // the limit table too.
    static int32_t CalculateLimitNo(TEDevice Device, TEOrifice Orifice, TETaps Taps,
                                    TENozzle Nozzle, TEVenturi Venturi, TEBase Base, bool BaseUtil,
                                    TENormIndex NormIndex, bool NoPipe,
                                    TEVNozzleCriticalType VNozzleCriticalType,
                                    TEFMVTubeType VTubeType);

    // --- Discharge coefficient, expansibility, τ and α (β, d, D in the units
    // above; UnC percent; results undefined when they cannot be computed)
    void CalculateC_All();
    // The arguments follow the standard's notation: D is the pipe and d the bore, whereas the
    // class has FDi and FD. Six neighbouring arguments have the same type, so an exchange compiles
    // silently. The limits at the end are passed in because a static function cannot read the
    // fields.
    static void CalculateC_ISO5167(Extended& C, Extended& UnC, Extended Beta, Extended D,
                                   Extended ReD, Extended Rent, Extended d, Extended dk,
                                   TEDevice Device, TEOrifice Orifice, TENozzle Nozzle,
                                   TEVenturi Venturi, TEBase Base, bool UnCIsCalculated,
                                   TESubStandardTR15377 SubStandardTR15377, bool Drainhole,
                                   bool NoPipe, bool IsQuarter, bool IsCurrISO5167, TETaps Taps,
                                   TENormIndex NormIndex, TEFMVTubeType VTubeType,
                                   Extended MinReynolds, Extended ReDMax, Extended BetaMax);
    // Raises EFQInternal "#FM015" for vena-contracta taps.
    static void CalculateC_Orifice(Extended& C, Extended Beta, Extended D, Extended ReD,
                                   TETaps Taps, TENormIndex NormIndex);
    // The inverse of CalculateAlpha for a device in a pipe. In ISO 5167 α is C divided by √(1 -
    // β⁴): with β = 0.5 the root of 0.9375 is 0.9682, so C = 0.6 corresponds to α = 0.6197. The
    // two functions must use the same relation, or switching between AlphaKnown and CKnown would
    // shift the result.
    static void CalculateCWithAlpha(Extended& C, Extended Alpha, Extended Beta);
    // NoPipe is an argument because without an upstream pipe there is no diameter ratio in the
    // usual sense to correct for.
    static void CalculateAlpha(Extended& Alpha, Extended C, Extended Beta, bool NoPipe);
    // Product of the available factors; a missing one counts as 1.
    static Extended CalculatefCorr(Extended Fs, Extended Br, Extended Bk);
    // P1 is in bar but Dp in mbar, so one has to be converted before they are combined. As a plain
    // pressure ratio, 10 bar with 500 mbar gives (10 - 0.5) / 10 = 0.95; without the conversion
    // the result would be negative.
    static void CalculateTau(Extended& Tau, Extended P1, Extended Dp, Extended B1, TEPhase Phase,
                             TEModifiedDeviceType ModifiedDeviceType);
    // Receives τ as well as the pressures it comes from, since the formulas differ in which of
    // them they use. The caller must pass a τ that belongs to the same P1 and Dp. For a liquid the
    // density does not change through the element, which corresponds to an expansibility of 1.
    static void CalculateEpsilon(Extended& Epsilon, Extended P1, Extended Dp, Extended B1,
                                 Extended Beta, Extended Kappa, Extended Tau, Extended d,
                                 Extended BsAn, Extended ProbeSizeAn, TEDevice Device,
                                 TEOrifice Orifice, TETaps Taps, TENozzle Nozzle,
                                 TEVenturi Venturi, TEPhase Phase,
                                 TEEpsilonCalculationAn EpsilonCalculationAn,
                                 TEModifiedDeviceType ModifiedDeviceType, bool NoPipe,
                                 bool IsOrifice, bool IsQuarter, bool IsCurrISO5167,
                                 TENormIndex NormIndex);

    // --- Diameter ratio, drain holes and auxiliary quantities
    static void CalculateBeta(Extended& Beta, Extended d, Extended D,
                              TEModifiedDeviceType ModifiedDeviceType, bool UseCarrierRing,
                              Extended Bcrt, TENormIndex NormIndex);
    static Extended CalculateDCorr(bool Drainhole, TEDevice Device, bool UseTR2018,
                                   bool ApproximatedCorrection, TEOrifice Orifice, Extended d,
                                   Extended dk);
    // Factor by which the bore must change to pass Qm; undefined when the
    // present bore passes no flow.
    static Extended CalculateDtFactor(TEModifiedDeviceType ModifiedDeviceType, bool NoPipe,
                                      Extended fStag, Extended d, Extended Z1, Extended CStar1,
                                      Extended C, Extended P1, Extended Rho1, Extended Dp,
                                      Extended Dit, Extended BetaT, Extended Qm,
                                      Extended Epsilon);
    // This function and the next are a pair and have to invert each other, so both need the same
    // reference temperature. By linear expansion, 100 mm with a coefficient of 0.000012 per kelvin
    // grows to 100.24 mm at 200 K above the reference, and dividing by 1.0024 leads back to 100
    // mm.
    static Extended CalculateDtWithD(Extended D, Extended AlphaLin, Extended T);
    static Extended CalculateDWithDt(Extended Dt, Extended AlphaLin, Extended T);
    static void CalculateTapDistance(Extended& Distance, Extended D, Extended Beta,
                                     TEOrifice Orifice);
    static void CalculateDeltapMaxAn(Extended& DpMax, bool MatDependent, Extended D,
                                     Extended A0, Extended A1, Extended A2, Extended A3,
                                     Extended Rp02, Extended Rp10);
    // The result is in kW while the inputs are in kg/h and mbar. For a liquid of 1000 kg/m³, 36000
    // kg/h is 10 kg/s or 0.01 m³/s; at 100 mbar, which is 10000 Pa, this gives 100 W or 0.1 kW.
    static Extended CalculateP(TEPhase Phase, Extended Dp, Extended P1, Extended Kappa,
                               Extended Rho, Extended Qm);
    static void CalculateR(Extended& R, TEBase Base, bool IsQuarter, Extended d, Extended Beta);
    // Equivalent diameters of a rectangular duct a × b at temperature T.
    static Extended GetCircumferenceD(Extended a, Extended b, Extended AlphaLin, Extended T);
    // The hydraulic diameter is four times the area divided by the perimeter. A duct of 100 × 200
    // mm has 4 · 20000 / 600 = 133.3 mm before thermal expansion. The other function gives a
    // different diameter for the same duct, so the two are not interchangeable.
    static Extended GetHydD(Extended a, Extended b, Extended AlphaLin, Extended T);

    // --- Coefficients of the other standards and the special devices; each
    // writes C and, when UnCIsCalculated, its uncertainty (undefined with C).
    static void CalculateC_ASMEPTC6(Extended& C, Extended& UnC, bool UnCIsCalculated, Extended Rd);
    // Takes no Reynolds number, so the coefficient does not follow the flow. Coefficient and
    // uncertainty come from the inputs ZetaAn and UnCAn.
    static void CalculateC_Anubar(Extended& C, Extended& UnC, Extended ZetaAn, Extended UnCAn,
                                  bool UnCIsCalculated);
    static void CalculateC_ISO9300(Extended& C, Extended& UnC, Extended Rd,
                                   TEVNozzleCriticalType VNozzleCriticalType,
                                   TENormIndex NormIndex, bool IsCurrISO5167,
                                   bool UnCIsCalculated);
    static void CalculateC_ISO15377Quarter(Extended& C, Extended& UnC, bool UnCIsCalculated,
                                           Extended Beta);
    static void CalculateC_ISO15377Eccentric(Extended& C, Extended& UnC, Extended Beta,
                                             Extended ReD, Extended D, TETaps Taps,
                                             TETapOrientation TapOrientation,
                                             TENormIndex NormIndex, bool UnCIsCalculated);
    // Returns the coefficient directly and gives no uncertainty, unlike the neighbouring
    // functions. A caller that needs UnC has to obtain it separately.
    static Extended CalculateC_Miller_Segm_Ecc_Quad(TEOrifice Orifice, TETaps Taps,
                                                    TETapOrientation TapOrientation,
                                                    Extended Beta, Extended ReD, Extended D);
    static void CalculateC_VNozzleRect(Extended& C, Extended& UnC, Extended Beta, Extended K,
                                       Extended UP, Extended Rho, Extended Eta, Extended DHyd,
                                       Extended ReD, bool UnCIsCalculated);
    // The one function of this group that is not static, so it needs an engine and may touch its
    // state. Calling it outside the normal evaluation can therefore have effects beyond the two
    // output arguments.
    void CalculateC_ASME195(Extended& C, Extended& UnC, Extended Beta, Extended D, Extended ReD,
                            Extended Rd, bool UnCIsCalculated);
    static void CalculateC_AsmeMfc14M(Extended& C, Extended& UnC, Extended Beta, Extended D,
                                      Extended ReD, TEDevice Device, TETaps Taps,
                                      bool UnCIsCalculated);
    static void CalculateC_Wedge(Extended& C, Extended& UnC, Extended Beta, Extended D,
                                 TEBase Base, bool UnCIsCalculated);

    // --- Integral devices of the outside makers and their pipe tables
    static void CalculateC_Rosemount(Extended& C, Extended& UnC, Extended Beta, Extended D,
                                     Extended ReD, TERosemountSeries RosemountSeries,
                                     bool UnCIsCalculated, TEAnsiPipeSize AnsiPipeSize);
    // Takes the bore d in addition to β, and the pipe through its nominal size instead of an inner
    // diameter. The size must fit the pipe from which β was formed.
    static void CalculateC_Foxboro(Extended& C, Extended& UnC, Extended Beta, Extended d,
                                   Extended ReD, bool UnCIsCalculated,
                                   TEAnsiPipeSize AnsiPipeSize);
    static void CalculateC_FoxboroU(Extended& C, Extended& UnC, TEdFoxIFOU dFoxIFOU, Extended Rd,
                                    TEFoxboroSeries FoxboroSeries, bool UnCIsCalculated);
    static void CalculateC_Taylor(Extended& C, Extended& UnC, Extended d, bool UnCIsCalculated,
                                  TEAnsiPipeSize AnsiPipeSize);
    static void CalculateFs(Extended& Fs, TEModifiedDeviceType ModifiedDeviceType,
                            TEAnsiPipeSize AnsiPipeSize, TEPipeSchedule PipeSchedule,
                            Extended Beta);
    static Extended GetPipeAdjustmentfactor04(TEModifiedDeviceType ModifiedDeviceType,
                                              TEAnsiPipeSize AnsiPipeSize,
                                              TEPipeSchedule PipeSchedule);
    static Extended GetPipeAdjustmentfactor065(TEModifiedDeviceType ModifiedDeviceType,
                                               TEAnsiPipeSize AnsiPipeSize,
                                               TEPipeSchedule PipeSchedule);
    // The maker is an argument, so the same size and schedule can stand for different inner
    // diameters. Going from a free diameter to the nearest table entry with
    // GetPipeSizeAndScheduleWithDi and back through this function generally returns the table
    // value and not the starting one.
    static Extended CalculateDiWithPipeSizeAndSchedule(TEAnsiPipeSize AnsiPipeSize,
                                                       TEPipeSchedule PipeSchedule,
                                                       TEIOManufacturer IOManufacturer,
                                                       TEFoxboroSeries FoxboroSeries);
    // The tabulated size and schedule nearest to the inner diameter Di.
    static void GetPipeSizeAndScheduleWithDi(TEAnsiPipeSize& AnsiPipeSize,
                                             TEPipeSchedule& PipeSchedule,
                                             TEIOManufacturer IOManufacturer, Extended Di,
                                             TERosemountSeries RosemountSeries,
                                             TEFoxboroSeries FoxboroSeries);
    // Straight length in pipe diameters upstream of (or, for muMinDownstream,
    // downstream of) a Rosemount device; undefined for fittings without one.
    static Extended CalculateStraightLengthRosemount(TEModifiedDeviceType ModifiedDeviceType,
                                                     uFlowMeters::TSLNozzleFitting Fitting,
                                                     Extended Beta);

    // --- Edge-radius and roughness corrections
    static void CalculateBk(Extended& Bk, TEModifiedDeviceType ModifiedDeviceType,
                            TFMMessage& Warnings, bool IsOrifice, TENormIndex NormIndex,
                            Extended d, Extended Rk);
    void CalculateBr(Extended& Br, Extended K, Extended D, Extended Beta, Extended ReD);

    // --- Limits of use
    // The twelve limits of the row LimitNo with the computed entries, stored in
    // the limit fields; the answer keeps only the limits that the given values
    // violate, every other entry is -1. D is the bore, Di the pipe (mm).
    uFlowMeters::TEFMSimpleLimits GetSimpleLimits(Extended Di, Extended D, Extended Beta,
                                                  Extended ReD, Extended Tau, Extended Phi,
                                                  Extended Rd, TEDevice Device,
                                                  TEOrifice Orifice, TETaps Taps,
                                                  TENozzle Nozzle, TEVenturi Venturi,
                                                  TEBase Base, TENormIndex NormIndex);
    // Roughness checks against the standard's limits (equivalent sand
    // roughness k in mm); they write the limits shown (kMax, kMin, kResMax)
    // and used (kMaxu, kMinu). Without a limit they answer true.
    bool kMaxOK(Extended K, Extended Di, Extended Beta, Extended ReD, TEDevice Device,
                TENozzle Nozzle, TEVenturi Venturi, TEModifiedDeviceType ModifiedDeviceType,
                TENormIndex NormIndex);
    // Not static, because it leaves the limit behind in the engine for display. A true answer can
    // also mean that the standard sets no lower limit, so it is no proof that a limit was
    // compared.
    bool kMinOK(Extended K, Extended Di, Extended Beta, Extended ReD,
                TEModifiedDeviceType ModifiedDeviceType, TENormIndex NormIndex);
    // Judges the roughness of the element itself, hence the bore d instead of the pipe diameter.
    // The result goes to kResMax and leaves the pipe limits alone.
    bool KResOK(Extended KRes, Extended d, Extended Rd, TENormIndex NormIndex, TEDevice Device,
                TENozzle Nozzle, TEVenturi Venturi, TEVNozzleCriticalType VNozzleCriticalType);
    // Upper limits of 10^4·Ra/D: the table of the current ISO editions
    // (bilinear, logarithmic in ReD) and the GOST 8.586 fit; lower limits alike.
    static Extended RaMaxISO(Extended Beta, Extended ReD);
    // The value is 10⁴·Ra/D and not a length. A table value of 3 with a pipe of 100 mm means Ra =
    // 3 · 100 / 10000 = 0.03 mm. The checks above are given the sand roughness k, which ISO 5167
    // relates to Ra by k = π·Ra, here about 0.094 mm, so the two must not be compared directly.
    static Extended RaMinISO(Extended Beta, Extended ReD);
    static Extended RaMaxGOST(Extended Beta, Extended ReD);
    static Extended RaMinGOST(Extended Beta, Extended ReD);
    // Plain reads of what the last roughness check stored; they are 0 before the first one. They
    // belong to the arguments of that check, so run it again after a change before showing them.
    Extended GetkMax() const { return FkMax; }
    Extended GetkMaxu() const { return FkMaxu; }
    Extended GetkMin() const { return FkMin; }
    Extended GetkMinu() const { return FkMinu; }
    Extended GetkResMax() const { return FkResMax; }
    // The limits from here on come from GetSimpleLimits, not from the violations it returns. Call
    // it first with the current values; reading a limit does not trigger it.
    Extended GetBetaMin() const { return FBetaMin; }
    Extended GetdMin() const { return FdMin; }
    Extended GetDiMin() const { return FDiMin; }
    Extended GetDiMax() const { return FDiMax; }
    Extended GetPhiMin() const { return FPhiMin; }
    Extended GetPhiMax() const { return FPhiMax; }
    Extended GetTauMin() const { return FTauMin; }
    Extended GetRentMin() const { return FRentMin; }
    Extended GetRentMax() const { return FRentMax; }

    // --- Required straight lengths: per fitting the factors (multiples of the
    // pipe diameter) for zero and for 0.5 % additional uncertainty, and the
    // lengths in mm.
    Extended GetSLFactor(uFlowMeters::TFMFitting Fitting);
    // The factor for 0.5 % additional uncertainty. It is computed in one step with the factor for
    // zero additional uncertainty, because both share the number of the fitting.
    Extended GetSLAddFactor(uFlowMeters::TFMFitting Fitting);
    // Converts the factor with the pipe diameter, so a factor of 22 in a pipe of 100 mm means 2200
    // mm.
    Extended GetSLLength(uFlowMeters::TFMFitting Fitting);
    Extended GetSLAddLength(uFlowMeters::TFMFitting Fitting);
    // The table length in pipe diameters for the fitting, given as its code of
    // each device family; Additional selects the 0.5 % column. Undefined where
    // the standard gives no length.
    static Extended CalculateStraightLength(bool VDI2040, Extended Beta,
                                            uFlowMeters::TSLNozzleFitting Nozzle,
                                            uFlowMeters::TSLOrificeFitting Orifice,
                                            uFlowMeters::TSLVenturiFitting Venturi,
                                            uFlowMeters::TSLConeWedgeFitting ConeWedge,
                                            bool Additional, bool IsVTube,
                                            bool IsOrificeOrSimilar, bool InterpolateSL,
                                            TEModifiedDeviceType ModifiedDeviceType,
                                            TENormIndex NormIndex);

    // --- Minimum thickness of an orifice plate (mm)
    Extended GetsMinAct();
    // Thickness by strength (s1) and by deflection (s2) for the load Dp (mbar)
    // on a plate in a pipe of Di mm; the strengths and the modulus in N/mm²,
    // each ignored when missing or not positive.
    static void CalculatePlateThickness(Extended& s1, Extended& s2, Extended Dp, Extended Beta,
                                        Extended Di, Extended Rp02, Extended Rp10,
                                        Extended StMax, Extended Em, TENormIndex NormIndex);

    // --- Permanent pressure loss (mbar)
    void CalculateDw_All();
    // Writes the loss and its two bounds and may add to the warnings. It is not static, whereas
    // the variants for special devices below are.
    void CalculateDw(Extended& Dw, Extended& DwMin, Extended& DwMax, Extended PhiDiff,
                     Extended ReD, Extended Dp, Extended Beta, Extended C, TFMMessage& Warnings);
    // This and the following variants have a single output and no bounds. The caller has to give
    // DwMin and DwMax a value itself, or they would keep those of an earlier device.
    static void CalculateDw_VNozzleRect(Extended& Dw, Extended Beta, Extended K, Extended UP,
                                        Extended Rho, Extended Eta, Extended DHyd, Extended Dp);
    static void CalculateDwAnubar(Extended& Dw, Extended Dit, Extended BsAn, Extended Dp,
                                  Extended ProbeSizeAn,
                                  TEEpsilonCalculationAn EpsilonCalculationAn);
    static void CalculateDwCone(Extended& Dw, Extended Beta, Extended Dp);
    static void CalculateDwWedge(Extended& Dw, Extended Beta, Extended Dp, TEBase Base);
    static void CalculateDwFoxIFOA(Extended& Dw, Extended Beta, Extended Dp);

    // --- Uncertainty (percent)
    Extended GetUnB();
    Extended GetUnK();
    Extended GetUnAdd();
    // Combines the parts that belong to the coefficient. UncertaintyQ receives this combined value
    // and not UnC alone, so adding UnC there again would count it twice.
    Extended GetUnCb();
    Extended GetUnE();
    Extended GetUnD();
    Extended GetUnDi();
    Extended GetUnCir();
    Extended GetUnCst();
    Extended GetUnQ();
    static Extended UncertaintyB(Extended x);
    static Extended UncertaintyCb(Extended uC, Extended uB, Extended uK, Extended uAdd);
    static void UncertaintyC5167(Extended& UnC, Extended Beta, Extended ReD, Extended D,
                                 Extended d, Extended dk, TEDevice Device, TEOrifice Orifice,
                                 TETaps Taps, TENozzle Nozzle, TEVenturi Venturi, bool Drainhole,
                                 bool NoPipe, bool IsQuarter, bool IsCurrISO5167,
                                 TESubStandardTR15377 SubStandardTR15377, TENormIndex NormIndex);
    // Needs ε itself and also the pressures, since an uncertainty may be stated relative to the
    // result or to the pressure ratio. The ε passed in must come from the same operating point.
    static Extended UncertaintyE(Extended Beta, Extended P1, Extended Dp, Extended Kappa,
                                 Extended Epsilon, Extended B1, TEDevice Device,
                                 TEOrifice Orifice, TETaps Taps, TENozzle Nozzle,
                                 TEVenturi Venturi, TEModifiedDeviceType ModifiedDeviceType,
                                 bool NoPipe, bool IsQuarter, bool IsCurrISO5167,
                                 TENormIndex NormIndex);
    // The parts have unequal weight. In the usual propagation the bore counts with 2/(1 - β⁴) and
    // the pipe with 2β⁴/(1 - β⁴): for β = 0.5 these are 2.13 and 0.13, so an error of the bore
    // weighs sixteen times as much. Differential pressure and density enter under a root and count
    // half.
    static Extended UncertaintyQ(Extended uDi, Extended ud, Extended uCb, Extended uE,
                                 Extended uDp, Extended uRho, Extended uCir, Extended uSys,
                                 Extended Beta, bool NoPipe, TEDevice Device,
                                 TEOrifice Orifice);
    // Has no part for the differential pressure, because the flow through a critical nozzle is set
    // by the upstream state. The pressure uncertainty and that of the critical flow factor take
    // its place.
    static Extended UncertaintyQVNozzleCritical(Extended ud, Extended up, Extended uRho,
                                                Extended uC, Extended uCst, Extended uSys);

    // Re-declares the rules of C and α for AlphaKnown and CKnown.
    void COrAlphaKnownChange();

private:
    // Field and Id are passed separately and nothing ties them together. With a wrong pair the
    // value is stored correctly, but the results that depend on it stay marked as valid.
    void SetExt(Extended& Field, Extended Value, int32_t Id);
    // A template declared without its body here, so it can be instantiated only where the
    // definition is visible.
    template <class T> void SetEnum(T& Field, T Value, int32_t Id);
    // Serves the uncertainties that exist both as computed and as entered values; Overruled
    // decides which of them counts.
    void SetOverrulable(Extended& Field, Extended Value, bool Overruled, int32_t Id);
    void SetDt(Extended v);
    // Must fill FSLFactor and FSLAddFactor at the same index. Writing just one would leave the
    // other old although their common number is marked valid.
    void CalculateSLPair(uFlowMeters::TFMFitting Fitting);
    void AlignUnDp();
    // Complements StaticRules with the rules that depend on the chosen unknown. It has to run
    // again when that choice changes, or the solved value would still be treated as an input.
    void DeclareSolvingRules();
    // The three solvers are the counterparts of the choices for the unknown. C, ε and the diameter
    // ratio can depend on the very value sought, so a result and its intermediate values have to
    // match when the solver ends.
    void SolveDt();
    void SolveDp();
    void SolveQm();

    // Keeps the validity of the values, while the values themselves lie in the fields below. A
    // direct assignment to a field does not reach it, so code inside the class has to report such
    // a change as well.
    TCalcSet FCalcSet;

    TEPhase FPhase{};
    // The zeros are just a defined starting state. A density or pressure of 0 is no usable
    // operating point, so the inputs must be set before a result means anything.
    Extended FT1 = 0, FP1 = 0, FRho1 = 0, FEta1 = 0, FKappa1 = 0, FZ1 = 0, FCStar1 = 0,
             FCfStar = 0, FCf = 0;
    Extended FDi = 0, FD = 0, FAlphaLinP = 0, FAlphaLinF = 0, FK = 0, FRk = 0, FDk = 0,
             FTheta = 0, FEPlate = 0, FDa = 0, FBcr = 0, FPhiDiff = 0, FAP = 0, FBP = 0, FAPv = 0,
             FBPv = 0, FDiOS = 0, FProbeSizeAn = 0, FBsAn = 0, FZetaAn = 0, FUnCAn = 0;
    Extended FRp02An = 0, FRp10An = 0, FStMaxAn = 0, FEmAn = 0, FA0dpMax = 0, FA1dpMax = 0,
             FA2dpMax = 0, FA3dpMax = 0;
    Extended FUnRho = 0, FUnP = 0, FUnSys = 0, FUnDp = 0, FUnDp_abs = 0;
    TEudpRelOrAbs FudpRelOrAbs{};
    // Each holds either the computed or the entered value, without any mark in the field itself.
    // Which of the two it is has to be asked elsewhere and cannot be read from the number.
    Extended FUnC = 0, FUnCir = 0, FUnCst = 0, FUnD = 0, FUnDi = 0;
    Extended FBetaMax = 0, FReDMax = 0, FMinReynoldsNoAn = 0;
    Extended FkMax = 0, FkMaxu = 0, FkMin = 0, FkMinu = 0, FkResMax = 0;
    Extended FBetaMin = 0, FdMin = 0, FDiMin = 0, FDiMax = 0, FPhiMin = 0, FPhiMax = 0,
             FTauMin = 0, FRentMin = 0, FRentMax = 0;
    // Both arrays are indexed by TFMFitting and have cFittingCount entries. They start at 0, which
    // could be mistaken for "no straight length needed", so read them through GetSLFactor and
    // GetSLAddFactor.
    std::array<Extended, uFlowMeters::cFittingCount> FSLFactor{}, FSLAddFactor{};
    Extended FsMinAct = 0;
    Extended FUnB = 0, FUnK = 0, FUnAdd = 0, FUnCb = 0, FUnE = 0, FUnQ = 0;

    // Empty braces give the value 0, which is the first enumerator for the lists defined above: a
    // new engine thus starts with aps0p125, psc10, vttRoughCast and cbNo. These look like real
    // choices although nobody has made them.
    TEDevice FDevice{};
    TEOrifice FOrifice{};
    TETaps FTaps{};
    TETapOrientation FTapOrientation{};
    TENozzle FNozzle{};
    TEVenturi FVenturi{};
    TEFMVTubeType FVTubeType{};
    TEVNozzleCriticalType FVNozzleCriticalType{};
    TEBase FBase{};
    bool FBaseUtil = false;
    TEISO5167Edition FISO5167Edition{};
    TETR15377Edition FTR15377Edition{};
    TESubStandardTR15377 FSubStandardTR15377{};
    TEAPI143Edition FAPI143Edition{};
    TEASMEMFC7Edition FASMEMFC7Edition{};
    TEIOManufacturer FIOManufacturer{};
    TERosemountSeries FRosemountSeries{};
    TEFoxboroSeries FFoxboroSeries{};
    TEAnsiPipeSize FAnsiPipeSize{};
    TEPipeSchedule FPipeSchedule{};
    TEdFoxIFOU FdFoxIFOU{};
    TEFMSectionalArea FSectionalAreaP{};
    TECheckBearing FCheckBearing{};
    TEEpsilonCalculationAn FEpsilonCalculationAn{};
    TEFMCalcCAndEWith FCalcCAndEWith{};
    TEFMWhatToCalc FFMWhatToCalc{};
    TEFMAddFactor FAddFactor{};
    bool FNoPipe = false, FDrainhole = false, FUseCarrierRing = false, FVDI2040 = false,
         FInterpolateSL = false, FAlphaKnown = false, FCKnown = false,
         FDpMaxMatDependent = false;
    tEN13480Description* FEN13480Description = nullptr;

    // These fields hold the last computed values and may be out of date at any time. Read them
    // through the getters, also within the class, unless the calling code has just made sure that
    // they are valid.
    Extended FDt = 0, FDit = 0, FBetaT = 0, FC = 0, FAlpha = 0, FEpsilon = 0, FTau = 0,
             FDp = 0, FQm = 0, FReD = 0, FRent = 0, FKRel = 0, FUP = 0, FUF = 0, FPdp = 0,
             FPdw = 0, FDw = 0, FDwMax = 0, FDwMin = 0, FB1 = 0, FBr = 0, FBk = 0, FFs = 0,
             FfCorr = 0, FdCorr = 0, FR = 0, FBcrt = 0, FTapDistance = 0, FfStag = 0,
             FDeltapMaxAn = 0, FLEntMin = 0, FLCon = 0, FLThr = 0, FLDivMax = 0, FLDivMin = 0;
    TEUseBearing FUseBearing{};
    // Starts as mdtISO5167, a real class, and not as an "unknown" entry. Reading the field before
    // GetModifiedDeviceType has run would therefore silently choose formulas for the wrong device.
    TEModifiedDeviceType FModifiedDeviceType{};
    TENormIndex FNormIndex{};
    int32_t FLimitNo = 0;
    // Several calculations share this one set and receive it by reference. A calculation that runs
    // again should touch just its own messages, since clearing the whole set would lose those of
    // others that are still valid and will not run again.
    TFMMessage FWarnings;
};
