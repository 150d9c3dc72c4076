// Captions of the flow-element engine's list switches, the names of its
// values and its static dependency rules.
#include "modules/flowmeters/uFlowMeters.h"

namespace uFlowMeters {

// clang-format off
const TEnumArray<teDeviceType, const char16_t*> CDeviceType{{
    u"ISO-Element", u"ASME-Element", u"Staudrucksonde", u"Andere"}};
// Captions are tied to TEFMNorm only by position, and the order is not chronological: the 2018
// edition of ISO/TR 15377 comes after R.W. Miller, and GOST 8.586:2005 closes the list. Sorting it
// or inserting an entry in the middle would put wrong titles on the values behind it.
const TCaptions<TEFMNorm> CFMNorm{{
    u"ISO 5167-1:1980", u"ISO 5167-1:1995", u"ISO 5167-1:1995/A1:1998", u"ISO/DIS 5167:2000",
    u"ISO 5167:2003", u"ISO/TR 15377:2007", u"ISO 9300:2005", u"VDI/VDE 2041:1991",
    u"ISO/DIS 5167-5:2015", u"R.W. Miller, 3rd Edition 1996", u"ISO/TR 15377:2018",
    u"ISO 5167-6:2019", u"ISO 5167-3:2020", u"GB/T 2624:2006", u"GOST 8.586:2005"}};
// Two editions of one standard need not be neighbours: AGA 3 of 2013 stands before ASME PTC 19.5,
// that of 2003 three places further down. An edition therefore cannot be reached by stepping to
// the next entry.
const TCaptions<TEFMASME> CFMASME{{
    u"ASME PTC 6-2004", u"ASME MFC-3M-2017", u"ASME MFC-7M-1987 (R2014)",
    u"AGA 3 / API MPMS 14.3-2013", u"ASME PTC 19.5-2004", u"ASME MFC-14M-2003",
    u"AGA 3 / API MPMS 14.3-2003", u"ASME MFC-7-2016"}};
const TCaptions<TEFMDevice> CFMDevice{{
    u"Eckblende", u"D- und D/2-Bende", u"Flanschblende", u"Segmentblende", u"ISA 1932-Duese",
    u"Langradiusduese", u"Viertelkreisduese", u"Venturirohr", u"Venturirohr, bearbeitet",
    u"Venturirohr, Stahlblech", u"Venturiduese", u"Andere Wirkdruckgeber",
    u"Venturiduese; kritische Stroemung", u"ASME-Duese", u"Blende mit konischem Einlauf",
    u"Exzentrische Blende", u"Rechteckiges Venturirohr", u"Blende mit 2.5D und 8D-Druckentnahme",
    u"Konus-Durchflussmesser", u"Wedge-Durchflussmesser", u"Duese mit Druckentnahme am Halsteil "}};
// Series of different manufacturers share this one list, while the rules below keep
// fmiRosemountSeries and fmiFoxboroSeries as separate sources.
const TCaptions<TEFMOtherSeries> CFMOtherSeries{{
    u"Unspezifiziert", u"Rosemount 405C", u"Rosemount 405P", u"Rosemount 1595", u"Rosemount 1195",
    u"Foxboro IFOA", u"Taylor 1330L", u"Foxboro IFO", u"Foxboro IFOU"}};
// The steps are uneven, so a size in inches cannot be computed from the position: from 2" to 4"
// the list advances by half an inch, up to 6" by one and then by two. Counted from 0, position 14
// is 6", position 15 is 8" and position 16 is 10".
const TCaptions<TEAnsiPipeSize> CAnsiPipeSize{{
    u"1/8\"", u"1/4\"", u"3/8\"", u"1/2\"", u"3/4\"", u"1\"", u"1 1/4\"", u"1 1/2\"", u"2\"",
    u"2 1/2\"", u"3\"", u"3 1/2\"", u"4\"", u"5\"", u"6\"", u"8\"", u"10\"", u"12\"", u"14\"",
    u"16\"", u"18\"", u"20\"", u"22\"", u"24\"", u"26\"", u"28\"", u"30\"", u"32\"", u"34\"",
    u"36\"", u"38\"", u"40\"", u"42\"", u"44\""}};
const TCaptions<TEPipeSchedule> CPipeSchedule{{u"Schedule 10", u"Schedule 40", u"Schedule 80"}};
// These are display texts with the inch sign included; the diameter as a number has to come from
// elsewhere. The choice enters the uncertainty of C through fmidFoxIFOU in rUnC.
const TCaptions<TEdFoxIFOU> CdFoxIFOU{{
    u"0.02\"", u"0.034\"", u"0.0595\"", u"0.0995\"", u"0.159\"", u"0.25\""}};
const TCaptions<TEFMSectionalArea> CFMSectionalArea{{u"Rechteckig", u"Kreisfoermig"}};
const TCaptions<TEFMSimDiameter> CFMSimDiameter{{u"Hydraulisch", u"Aequivalent"}};
const TCaptions<TEFMVTubeType> CFMVTubeType{{u"gussrau", u"bearbeitet", u"Stahlblech"}};
const TCaptions<TEFMASME195NozzleType> CFMASME195NozzleType{{
    u"High \u03b2", u"Low \u03b2", u"Low \u03b2, Throat taps"}};
const TCaptions<TEVNozzleCriticalType> cFMVNozzleCriticalType{{
    u"Torusfoermiger Halsteil", u"Torusfoermiger Halsteil; hochgenau bearbeitet",
    u"Zylindrischer Halsteil"}};
// The second choice evaluates C and ε at two thirds of the flow, so for qm = 30 at 20. In the
// rules the switch is a source of B1 alone, and B1 passes it on to ReD, Rent, Tau, Epsilon and
// UnE.
const TCaptions<TEFMCalcCAndEWith> CFMCalcCAndEWith{{
    u"Nachrechnung: C und \u03b5 mit qm", u"Auslegung: C und \u03b5 mit 2/3 qm"}};
// With the third choice the answer depends on the differential pressure, which is why rUseBearing
// names Dp next to this switch.
const TCaptions<TECheckBearing> CCheckBearing{{
    u"Prinzipiell ohne Gegenlager", u"Prinzipiell mit Gegenlager",
    u"Gegenlager ist wirkdruckabhaengig"}};
// The first entry must stay even though it shows no text: it keeps "Nicht notwendig" at position 1
// and "Notwendig" at position 2.
const TCaptions<TEUseBearing> CUseBearing{{u"", u"Nicht notwendig", u"Notwendig"}};
const TCaptions<TEEpsilonCalculationAn> cEpsilonCalculationAn{{
    u"Sondenbeiwert", u"Probendurchmesser", u"Nicht verfuegbar"}};
// clang-format on

QStringList ValueNames() {
    // Only the position ties a name to its value, so a new value must be entered here at the place
    // that its index constant has. The list is built once, on the first call, and the names of the
    // fittings are not in it because they are appended below from cFittings.
    static const QStringList names{
    QStringLiteral("Phase"),
    QStringLiteral("T1"),
    QStringLiteral("P1"),
    QStringLiteral("Rho1"),
    QStringLiteral("Eta1"),
    QStringLiteral("Kappa1"),
    QStringLiteral("Z1"),
    QStringLiteral("CStar1"),
    QStringLiteral("CfStar"),
    QStringLiteral("Cf"),
    QStringLiteral("Di"),
    QStringLiteral("D"),
    QStringLiteral("AlphaLinP"),
    QStringLiteral("AlphaLinF"),
    QStringLiteral("K"),
    QStringLiteral("Rk"),
    QStringLiteral("Dk"),
    QStringLiteral("Theta"),
    QStringLiteral("EPlate"),
    QStringLiteral("Da"),
    QStringLiteral("Bcr"),
    QStringLiteral("PhiDiff"),
    QStringLiteral("AP"),
    QStringLiteral("BP"),
    QStringLiteral("APv"),
    QStringLiteral("BPv"),
    QStringLiteral("DiOS"),
    QStringLiteral("ProbeSizeAn"),
    QStringLiteral("BsAn"),
    QStringLiteral("ZetaAn"),
    QStringLiteral("UnCAn"),
    QStringLiteral("Device"),
    QStringLiteral("Orifice"),
    QStringLiteral("Taps"),
    QStringLiteral("TapOrientation"),
    QStringLiteral("Nozzle"),
    QStringLiteral("Venturi"),
    QStringLiteral("VTubeType"),
    QStringLiteral("VNozzleCriticalType"),
    QStringLiteral("Base"),
    QStringLiteral("BaseUtil"),
    QStringLiteral("ISO5167Edition"),
    QStringLiteral("SubStandardTR15377"),
    QStringLiteral("API143Edition"),
    QStringLiteral("ASMEMFC7Edition"),
    QStringLiteral("IOManufacturer"),
    QStringLiteral("RosemountSeries"),
    QStringLiteral("FoxboroSeries"),
    QStringLiteral("AnsiPipeSize"),
    QStringLiteral("PipeSchedule"),
    QStringLiteral("dFoxIFOU"),
    QStringLiteral("SectionalAreaP"),
    QStringLiteral("CheckBearing"),
    QStringLiteral("EpsilonCalculationAn"),
    QStringLiteral("CalcCAndEWith"),
    QStringLiteral("FMWhatToCalc"),
    QStringLiteral("AddFactor"),
    QStringLiteral("NoPipe"),
    QStringLiteral("Drainhole"),
    QStringLiteral("UseCarrierRing"),
    QStringLiteral("VDI2040"),
    QStringLiteral("InterpolateSL"),
    QStringLiteral("Known"),
    QStringLiteral("DpMaxMatDependent"),
    QStringLiteral("Rp02An"),
    QStringLiteral("Rp10An"),
    QStringLiteral("StMaxAn"),
    QStringLiteral("EmAn"),
    QStringLiteral("A0dpMax"),
    QStringLiteral("A1dpMax"),
    QStringLiteral("A2dpMax"),
    QStringLiteral("A3dpMax"),
    QStringLiteral("UnRho"),
    QStringLiteral("UnP"),
    QStringLiteral("UnSys"),
    QStringLiteral("UnDp"),
    QStringLiteral("UnC"),
    QStringLiteral("UnCir"),
    QStringLiteral("UnCst"),
    QStringLiteral("UnD"),
    QStringLiteral("UnDi"),
    QStringLiteral("Dt"),
    QStringLiteral("Dit"),
    QStringLiteral("BetaT"),
    QStringLiteral("C"),
    QStringLiteral("Alpha"),
    QStringLiteral("Epsilon"),
    QStringLiteral("Tau"),
    QStringLiteral("Dp"),
    QStringLiteral("Qm"),
    QStringLiteral("ReD"),
    QStringLiteral("Rent"),
    QStringLiteral("KRel"),
    QStringLiteral("UP"),
    QStringLiteral("UF"),
    QStringLiteral("Pdp"),
    QStringLiteral("Pdw"),
    QStringLiteral("Dw"),
    QStringLiteral("B1"),
    QStringLiteral("Br"),
    QStringLiteral("Bk"),
    QStringLiteral("Fs"),
    QStringLiteral("fCorr"),
    QStringLiteral("dCorr"),
    QStringLiteral("R"),
    QStringLiteral("Bcrt"),
    QStringLiteral("TapDistance"),
    QStringLiteral("fStag"),
    QStringLiteral("DeltapMaxAn"),
    QStringLiteral("UseBearing"),
    QStringLiteral("LEntMin"),
    QStringLiteral("LCon"),
    QStringLiteral("LThr"),
    QStringLiteral("LDivMax"),
    QStringLiteral("LDivMin"),
    QStringLiteral("sMinAct"),
    QStringLiteral("UnB"),
    QStringLiteral("UnK"),
    QStringLiteral("UnAdd"),
    QStringLiteral("UnCb"),
    QStringLiteral("UnE"),
    QStringLiteral("UnQ"),
    QStringLiteral("ModifiedDeviceType"),
    QStringLiteral("NormIndex"),
    QStringLiteral("LimitNo"),
    };
    // Built once as well, after names, which it copies. The lambda needs no capture because names
    // is a static local.
    static const QStringList all = [] {
        QStringList n = names;
        // The prefix keeps the straight-length factors apart from other values: "BendOrT" becomes
        // "FactorBendOrT". The loop runs in the order of cFittings, the same order in which
        // cAllRules numbers its targets from fmiSLFactors on, so a reordered table moves names and
        // rules together.
        for (const TFMFittingCodes& f : cFittings) n << QStringLiteral("Factor") + QLatin1String(f.Name);
        return n;
    }();
    // Returned by value, yet cheap, since Qt lists share their data until one of the copies is
    // changed.
    return all;
}

// clang-format off
constexpr std::array<TFMFittingCodes, cFittingCount> cFittings{{
    {"BendOrT",          muBendOrT,          soNotAvail,         svSingleBend,      cwBendOrT,          fgA},
    {"TwoBendsSame",     muTwoBendsSame,     soNotAvail,         svTwoBends,        cwTwoBendsSame,     fgA},
    {"TwoBendsOther",    muTwoBendsOther,    soNotAvail,         svTwoBends,        cwTwoBendsOther,    fgA},
    {"Reducer",          muReducer,          soReducer,          svReducer2,        cwReducer,          fgA},
    {"Expander",         muExpander,         soExpander,         svExpander2,       cwExpander,         fgA},
    {"ValveOpen",        muValveOpen,        soNotAvail,         svNotAvail,        cwNotAvail,         fgA},
    {"GateOpen",         muGateOpen,         soGateOpen,         svGateOpen,        cwNotAvail,         fgA},
    {"AbruptReduction",  muAbruptReduction,  soAbruptReduction,  svAbruptReduction, cwNotAvail,         fgA},
    {"TermPocket1",      muTermPocket1,      soThermPocketK003,  svNotAvail,        cwNotAvail,         fgA},
    {"TermPocket2",      muTermPocket2,      soThermPocketG003,  svNotAvail,        cwNotAvail,         fgA},
    {"MinDownstream",    muMinDownstream,    soDownStream,       svDownStream,      cwMinDownstream,    fgA},
    {"AnyOther",         muAnyOther,         soAnyOther,         svNotAvail,        cwNotAvail,         fgA},
    {"AbruptExpansion",  muAbruptExpansion,  soAbruptExpansion,  svAbruptExpansion, cwNotAvail,         fgA},
    {"Plug",             muPlug,             soPlug,             svPlug,            cwNotAvail,         fgA},
    {"Shutoff",          muBendOrT,          soShutoff,          svShutoff,         cwNotAvail,         fgA},
    {"Shutter",          muShutter,          soShutter,          svShutter,         cwNotAvail,         fgA},
    {"SingleTMix",       muSingleTMix,       soSingleTMix,       svSingleTMix,      cwNotAvail,         fgA},
    {"SingleTSep",       muSingleTSep,       soSingleTSep,       svSingleTSep,      cwNotAvail,         fgA},
    {"Bend90G30",        muBendOrT,          soBend90G30,        svNotAvail,        cwNotAvail,         fgB},
    {"Bend90G10Plain",   muBendOrT,          soBend90G10Plain,   svNotAvail,        cwNotAvail,         fgB},
    {"Bend90K10Plain",   muBendOrT,          soBend90K10PlainS,  svNotAvail,        cwNotAvail,         fgB},
    {"Bend90G10Ortho",   muBendOrT,          soBend90G10Ortho,   svNotAvail,        cwNotAvail,         fgB},
    {"Bend90K10Ortho",   muBendOrT,          soBend90K10Ortho,   svNotAvail,        cwNotAvail,         fgB},
    {"Bend90K10PlainU",  muBendOrT,          soBend90K10PlainU,  svNotAvail,        cwNotAvail,         fgB},
    {"SingleT",          muBendOrT,          soSingleTBranch,    svNotAvail,        cwNotAvail,         fgB},
    {"SingleTPass",      muBendOrT,          soSingleTPass,      svNotAvail,        cwNotAvail,         fgB},
    {"Bend45G22",        muBendOrT,          soBend45G22,        svNotAvail,        cwNotAvail,         fgB},
    {"TAsElbowOrT",      muBendOrT,          soNotAvail,         svNotAvail,        cwTAsElbowOrT,      fgC},
    {"TwDownstream",     muBendOrT,          soNotAvail,         svNotAvail,        cwTwDownStream,     fgC},
    {"ValvePartClosed",  muBendOrT,          soNotAvail,         svNotAvail,        cwValvePartClosed,  fgC},
}};
// clang-format on

namespace {
// clang-format off
constexpr int32_t rDit[] = {fmiDi, fmiAlphaLinP, fmiT1};
constexpr int32_t rBcrt[] = {fmiBcr, fmiAlphaLinP, fmiT1};
// BetaT takes the corrected diameter into account, so the flow reaches it indirectly: Qm changes
// ReD, ReD changes dCorr, and dCorr changes BetaT.
constexpr int32_t rBetaT[] = {fmiAnsiPipeSize, fmiBcrt, fmiD, fmidCorr, fmiDevice, fmiDit, fmiModifiedDeviceType, fmiNormIndex, fmiUseCarrierRing};
// The sources are plain inputs, none of them the target of a rule here. NormIndex builds on this
// value, so naming NormIndex in this list would close a loop.
constexpr int32_t rModifiedDeviceType[] = {fmiBase, fmiBaseUtil, fmiDevice, fmiFoxboroSeries, fmiIOManufacturer, fmiNozzle, fmiOrifice, fmiRosemountSeries, fmiTaps, fmiVenturi};
constexpr int32_t rNormIndex[] = {fmiAPI143Edition, fmiASMEMFC7Edition, fmiBase, fmiBaseUtil, fmiISO5167Edition, fmiModifiedDeviceType};
constexpr int32_t rLimitNo[] = {fmiDevice, fmiOrifice, fmiTaps, fmiNozzle, fmiVenturi, fmiBase, fmiBaseUtil, fmiNormIndex, fmiNoPipe, fmiVNozzleCriticalType, fmiVTubeType};
// Dt and Dit are named instead of their ratio, because BetaT itself depends on dCorr and would
// make the rules circular.
constexpr int32_t rdCorr[] = {fmiDevice, fmiDit, fmiDk, fmiDrainhole, fmiDt, fmiEPlate, fmiNormIndex, fmiNozzle, fmiOrifice, fmiReD, fmiSubStandardTR15377, fmiTaps, fmiTheta};
constexpr int32_t rB1[] = {fmiCalcCAndEWith};
constexpr int32_t rReD[] = {fmiQm, fmiDit, fmiEta1, fmiB1, fmiAP, fmiBP, fmiAlphaLinP, fmiT1, fmiSectionalAreaP};
constexpr int32_t rRent[] = {fmiAlphaLinF, fmiAPv, fmiB1, fmiBetaT, fmiBPv, fmidCorr, fmiEta1, fmiModifiedDeviceType, fmiQm, fmiReD, fmiT1};
constexpr int32_t rKRel[] = {fmiK, fmiDit, fmiSectionalAreaP, fmiAP, fmiBP, fmiAlphaLinP, fmiT1};
constexpr int32_t rUP[] = {fmiQm, fmiRho1, fmiDit};
constexpr int32_t rUF[] = {fmiBetaT, fmiCfStar, fmidCorr, fmiDevice, fmiDp, fmiModifiedDeviceType, fmiP1, fmiPhase, fmiQm, fmiRho1, fmiUP, fmiVenturi};
constexpr int32_t rfStag[] = {fmiKappa1, fmiCf, fmiUP};
constexpr int32_t rTau[] = {fmiP1, fmiDp, fmiB1, fmiPhase};
// Tau is listed together with all of its own sources, P1, Dp, B1 and Phase. A list may thus repeat
// what is already reached through another value, and a repeated source is no sign that it can be
// dropped.
constexpr int32_t rEpsilon[] = {fmiB1, fmiBetaT, fmiBsAn, fmiDevice, fmiDp, fmiDt, fmiEpsilonCalculationAn, fmiIOManufacturer, fmiKappa1, fmiModifiedDeviceType, fmiNoPipe, fmiNormIndex, fmiNozzle, fmiOrifice, fmiP1, fmiPhase, fmiProbeSizeAn, fmiTaps, fmiTau, fmiVenturi};
constexpr int32_t rBr[] = {fmiBetaT, fmiDevice, fmiDit, fmiK, fmiModifiedDeviceType, fmiNormIndex, fmiNozzle, fmiOrifice, fmiReD, fmiTaps, fmiVenturi};
constexpr int32_t rBk[] = {fmiRk, fmiD, fmiModifiedDeviceType, fmiNormIndex};
constexpr int32_t rFs[] = {fmiAnsiPipeSize, fmiBetaT, fmiModifiedDeviceType, fmiPipeSchedule};
// The three corrections meet here. Bk and Br also lead to the uncertainties UnK and UnB, each of
// which has that one correction as its only source.
constexpr int32_t rfCorr[] = {fmiBk, fmiBr, fmiFs};
constexpr int32_t rR[] = {fmiBase, fmiBetaT, fmiDevice, fmiDt, fmiNozzle, fmiOrifice};
// Di is the diameter before the temperature is applied, but T1 still has an effect through Dit and
// BetaT.
constexpr int32_t rTapDistance[] = {fmiBetaT, fmiDi, fmiOrifice};
constexpr int32_t rDw[] = {fmiAlphaLinP, fmiAP, fmiBase, fmiBetaT, fmiBP, fmiBsAn, fmiC, fmiDit, fmiDp, fmiEpsilonCalculationAn, fmiEta1, fmiK, fmiModifiedDeviceType, fmiPhiDiff, fmiProbeSizeAn, fmiReD, fmiRho1, fmiT1, fmiUP};
constexpr int32_t rPdw[] = {fmiQm, fmiRho1, fmiKappa1, fmiP1, fmiDw, fmiPhase};
// Same sources as rPdw with Dp in place of Dw. A change of Dp reaches Pdw too, because Dw depends
// on it.
constexpr int32_t rPdp[] = {fmiQm, fmiRho1, fmiKappa1, fmiP1, fmiDp, fmiPhase};
constexpr int32_t rUseBearing[] = {fmiDit, fmiCheckBearing, fmiDiOS, fmiDp};
// The material strengths and the coefficients A0dpMax to A3dpMax are both listed, along with the
// switch DpMaxMatDependent. A static rule cannot follow the switch, so it has to cover either
// setting.
constexpr int32_t rDeltapMaxAn[] = {fmiA0dpMax, fmiA1dpMax, fmiA2dpMax, fmiA3dpMax, fmiRp02An, fmiRp10An, fmiDit, fmiDpMaxMatDependent};
constexpr int32_t rLEntMin[] = {fmiDi, fmiVTubeType, fmiDevice, fmiVenturi};
constexpr int32_t rLCon[] = {fmiDi, fmiD, fmiDevice, fmiVenturi};
constexpr int32_t rLThr[] = {fmiD, fmiDevice, fmiVenturi};
constexpr int32_t rLDivMax[] = {fmiDi, fmiD, fmiPhiDiff, fmiDevice, fmiVenturi};
constexpr int32_t rLDivMin[] = {fmiDi, fmiD, fmiPhiDiff, fmiDevice, fmiVenturi};
constexpr int32_t rsMinAct[] = {fmiBetaT, fmiDevice, fmiDi, fmiDp, fmiEmAn, fmiFoxboroSeries, fmiIOManufacturer, fmiModifiedDeviceType, fmiNozzle, fmiRp02An, fmiRp10An, fmiC, fmiStMaxAn, fmiNormIndex};
constexpr int32_t rUnB[] = {fmiBr};
constexpr int32_t rUnK[] = {fmiBk};
constexpr int32_t rUnAdd[] = {fmiAddFactor};
constexpr int32_t rSLGroupA[] = {fmiBetaT, fmiDevice, fmiFoxboroSeries, fmiIOManufacturer, fmiModifiedDeviceType, fmiNormIndex, fmiNozzle, fmiVDI2040, fmiInterpolateSL, fmiVenturi};
// Fittings of this group have an entry in the so column but none in the sv and cw columns of
// cFittings, and they need far fewer sources than group A.
constexpr int32_t rSLGroupB[] = {fmiBetaT, fmiNormIndex, fmiInterpolateSL};
// Fittings of this group have codes only in the cw column, apart from the muBendOrT they all
// carry. The device is their single source.
constexpr int32_t rSLGroupC[] = {fmiDevice};
constexpr int32_t rUnC[] = {fmiAlphaLinP, fmiAnsiPipeSize, fmiAP, fmiBase, fmiBetaT, fmiBP, fmiD, fmiDevice, fmidFoxIFOU, fmiDit, fmiDk, fmiDrainhole, fmiDt, fmiEta1, fmiFoxboroSeries, fmiIOManufacturer, fmiK, fmiNoPipe, fmiNormIndex, fmiNozzle, fmiOrifice, fmiReD, fmiRent, fmiRho1, fmiRosemountSeries, fmiSubStandardTR15377, fmiT1, fmiTapOrientation, fmiTaps, fmiUnCAn, fmiUP, fmiVenturi, fmiVNozzleCriticalType, fmiVTubeType, fmiZetaAn};
// Epsilon itself is a source here, besides the values it is computed from.
constexpr int32_t rUnE[] = {fmiB1, fmiBetaT, fmiDevice, fmiDp, fmiEpsilon, fmiKappa1, fmiModifiedDeviceType, fmiNoPipe, fmiNormIndex, fmiNozzle, fmiOrifice, fmiP1, fmiPhase, fmiTaps, fmiVenturi};
constexpr int32_t rUnCb[] = {fmiUnB, fmiUnK, fmiUnAdd, fmiUnC};
constexpr int32_t rUnD[] = {fmiModifiedDeviceType, fmiDevice, fmiOrifice, fmiNozzle, fmiVenturi};
constexpr int32_t rUnDi[] = {fmiModifiedDeviceType, fmiDevice, fmiOrifice, fmiNozzle, fmiVenturi};
constexpr int32_t rUnCir[] = {fmiDi, fmiDevice, fmiModifiedDeviceType, fmiOrifice, fmiTaps};
// End of the uncertainty chain, as no rule here uses UnQ as a source. For example, a new AddFactor
// changes UnAdd, then UnCb and finally UnQ.
constexpr int32_t rUnQ[] = {fmiBetaT, fmiDevice, fmiModifiedDeviceType, fmiNoPipe, fmiOrifice, fmiUnC, fmiUnCb, fmiUnCir, fmiUnCst, fmiUnD, fmiUnDi, fmiUnDp, fmiUnE, fmiUnP, fmiUnRho, fmiUnSys};

// Each row pairs a dependent value with the list of its sources. The rows are not in order of
// evaluation: BetaT comes before dCorr, which it needs. Dp, Qm, Dt and C occur as sources but have
// no row of their own, so this table does not tell what they depend on.
constexpr TFMRule cStaticRules[] = {
    {fmiDit, rDit},
    {fmiBcrt, rBcrt},
    {fmiBetaT, rBetaT},
    {fmiModifiedDeviceType, rModifiedDeviceType},
    {fmiNormIndex, rNormIndex},
    {fmiLimitNo, rLimitNo},
    {fmidCorr, rdCorr},
    {fmiB1, rB1},
    {fmiReD, rReD},
    {fmiRent, rRent},
    {fmiKRel, rKRel},
    {fmiUP, rUP},
    {fmiUF, rUF},
    {fmifStag, rfStag},
    {fmiTau, rTau},
    {fmiEpsilon, rEpsilon},
    {fmiBr, rBr},
    {fmiBk, rBk},
    {fmiFs, rFs},
    {fmifCorr, rfCorr},
    {fmiR, rR},
    {fmiTapDistance, rTapDistance},
    {fmiDw, rDw},
    {fmiPdw, rPdw},
    {fmiPdp, rPdp},
    {fmiUseBearing, rUseBearing},
    {fmiDeltapMaxAn, rDeltapMaxAn},
    {fmiLEntMin, rLEntMin},
    {fmiLCon, rLCon},
    {fmiLThr, rLThr},
    {fmiLDivMax, rLDivMax},
    {fmiLDivMin, rLDivMin},
    {fmisMinAct, rsMinAct},
    {fmiUnB, rUnB},
    {fmiUnK, rUnK},
    {fmiUnAdd, rUnAdd},
    {fmiUnC, rUnC},
    {fmiUnE, rUnE},
    {fmiUnCb, rUnCb},
    {fmiUnD, rUnD},
    {fmiUnDi, rUnDi},
    {fmiUnCir, rUnCir},
    {fmiUnQ, rUnQ},
};
// clang-format on

// The fixed rules followed by one rule per straight-length fitting.
constexpr auto cAllRules = [] {
    constexpr std::size_t fixed = std::size(cStaticRules);
    // Sized for both parts, the fixed rows first and then one per fitting. The empty braces give
    // every element a value before the loops overwrite it.
    std::array<TFMRule, fixed + cFittingCount> all{};
    for (std::size_t i = 0; i < fixed; ++i) all[i] = cStaticRules[i];
    for (int32_t f = 0; f < cFittingCount; ++f) {
        const TFMFittingGroup group = cFittings[std::size_t(f)].Group;
        // The spans are spelled out because the three arrays differ in length, with 10, 3 and 1
        // sources; in a bare conditional they would decay to pointers and lose it. Any group other
        // than fgC and fgB gets the sources of group A, so a newly added group needs its own
        // branch here.
        const std::span<const int32_t> sources = group == fgC ? std::span<const int32_t>(rSLGroupC)
                                                 : group == fgB ? std::span<const int32_t>(rSLGroupB)
                                                                : std::span<const int32_t>(rSLGroupA);
        // With 43 fixed rows, the fitting at position 18, Bend90G30 of group fgB, lands in all[61]
        // with target fmiSLFactors + 18 and the sources of rSLGroupB.
        all[fixed + std::size_t(f)] = {fmiSLFactors + f, sources};
    }
    // The lambda is called on the spot during compilation, so an index outside the arrays would
    // stop the build instead of failing at run time.
    return all;
}();
} // namespace

// The caller gets a view and owns nothing. It stays valid for the whole run, because the table and
// the source lists it points to have static storage, and it can be used even while other static
// objects are being initialised.
std::span<const TFMRule> StaticRules() {
    return cAllRules;
}

} // namespace uFlowMeters
