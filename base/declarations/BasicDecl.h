// Shared declarations of the whole system: the enumerations of all
// engineering options with the captions of their members, the registry
// vocabulary of the settings, shared constant tables and global settings.
#pragma once

#include "base/declarations/FQConst.h"
#include "base/rtl/Extended.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <type_traits>

// Calculation kinds, stored by ordinal; automation clients number them from 1.
enum TECalcKind : uint8_t {
    // Ordinals run without gaps from ckControlValves 0 over ckSizing 6, ckSubstances 12,
    // ckControlValvesTwoPhase 18 and ckActValve 24 to ckProConst 28. A client's number n stands
    // for ordinal n - 1, so 1 is ckControlValves and 26 is ckSteamCooler. A new kind goes behind
    // ckProConst, since an insertion would shift the ordinals that are already stored.
    ckControlValves, ckOrificePlates, ckFlowMeters, ckPipeComp, ckPressureLoss, ckPressureSurge,
    ckSizing, ckSpanCalc, ckWallThickness, ckSafetyValves, ckDepressure, ckHeatExchanger,
    ckSubstances, ckRegression, ckCondenser, ckPumpMotor, ckActuator, ckSteamConverter,
    ckControlValvesTwoPhase, ckMaterials, ckRUB, ckRuptureDisc, ckThermowells, ckLevel,
    // MaxCalcKind further down is ckSteamCooler, ordinal 25. The three kinds behind it, 26 to 28,
    // lie above that limit, yet they have their places in TCalcKinds and in the tables indexed by
    // TECalcKind.
    ckActValve, ckSteamCooler, ckOverflowValves, ckRUBWater, ckProConst
};
// Gives 28 + 1 = 29. It is tied to the last member, so a kind appended to the list has to be named
// here and in cEnumCount<TECalcKind> as well. This one is a signed int, the other a std::size_t.
inline constexpr int cCalcKindCount = ckProConst + 1;

// Set of calculation kinds: bit n for kind n.
class TCalcKinds {
public:
    // The empty set; the zero comes from the initialiser of fBits.
    constexpr TCalcKinds() = default;
    // The constructor is not explicit, so a braced list can be passed where a TCalcKinds is
    // expected. {ckOrificePlates, ckSizing} sets bits 1 and 6, which makes fBits 2 + 64 = 66.
    constexpr TCalcKinds(std::initializer_list<TECalcKind> kinds) {
        // Bits are joined by OR, so a kind listed twice has no further effect. The 32-bit word has
        // room for ordinals 0 to 31, of which 0 to 28 are in use; a shift by 32 or more would be
        // undefined, so a 33rd kind needs a wider word.
        for (TECalcKind k : kinds)
            fBits |= 1u << k;
    }
    // Moves the bit of the kind down to position 0 and masks the rest. With fBits 66, ckSizing
    // gives 66 >> 6 = 1 and is contained, while ckFlowMeters gives 66 >> 2 = 16, whose lowest bit
    // is 0.
    constexpr bool Contains(TECalcKind k) const { return (fBits >> k) & 1u; }
    // Including a kind that is already in the set changes nothing.
    constexpr void Include(TECalcKind k) { fBits |= 1u << k; }
    // The complement keeps every other bit. With fBits 66, excluding ckSizing leaves 66 & ~64 = 2,
    // and excluding a kind that is absent leaves the set as it was.
    constexpr void Exclude(TECalcKind k) { fBits &= ~(1u << k); }
    // Looks at the whole word, so a bit above 28 that came in through FromBits also makes the set
    // count as not empty.
    constexpr bool IsEmpty() const { return fBits == 0; }
    // The mask in the form that FromBits accepts, so FromBits(s.Bits()) == s holds for every set.
    constexpr uint32_t Bits() const { return fBits; }
    // Takes the mask as it is, without cutting off bits 29 to 31, which belong to no kind. Such
    // bits stay in the word and take part in IsEmpty and in the comparison. FromBits(5) holds
    // ckControlValves and ckFlowMeters, bits 0 and 2.
    static constexpr TCalcKinds FromBits(uint32_t bits) {
        TCalcKinds s;
        s.fBits = bits;
        return s;
    }
    // Two sets are equal when their words are equal; the order in which the kinds were included
    // plays no part.
    friend constexpr bool operator==(TCalcKinds, TCalcKinds) = default;

private:
    // The whole state of the set. Bit 0 is ckControlValves and bit 28 is ckProConst.
    uint32_t fBits = 0;
};

// Read modes of stored settings.
enum tRegReadMode : uint8_t { rrmUserAndLM, rrmOnlyUser, rrmOnlyLM };

// Enumerations of the engineering options. Files and settings store members
// by ordinal, so the order of every list is binding. All member names are
// unique across these lists, so they stay plain (unscoped) enumerations.
// clang-format off
enum tAGAItems : uint8_t {
    // The 21 components have ordinals 0 to 20, and cAGA8MaxValues lists its limits in this order.
    // AGAPropan, ordinal 4, has the limit 12, AGASauerstoff, ordinal 15, has 21, and AGAArgon,
    // ordinal 20, has 1. Moving a member here without moving its limit would give a component the
    // limit of another one.
    AGAMethan, AGAStickstoff, AGAKohlendioxid, AGAEthan, AGAPropan, AGANButan, AGAIsoButan,
    AGANPentan, AGAIsoPentan, AGANHexan, AGANHeptan, AGANOktan, AGANNonan, AGANDecan,
    AGAWasserstoff, AGASauerstoff, AGAKohlenmonoxid, AGAWasser, AGASchwefelWasserstoff, AGAHelium,
    AGAArgon
};
// Each member doubles the frequency of the one before it: ordinal n stands for 500 * 2^n Hz, so
// hz4000, ordinal 3, is 500 * 8. cHertz holds the same values as numbers for calculations.
enum teHertz : uint8_t { hz500, hz1000, hz2000, hz4000, hz8000 };
enum tCharSets : uint8_t { csWindows_1250, csWindows_1252 };
enum TValveCloneOptions : uint8_t { coDoFilter, coDontFilter, coDestination };
// Ordinal 0 is umNotFound, so a field that was only zeroed reads as not found and not as an
// original or modified record.
enum tUserModified : uint8_t { umNotFound, umModified, umOriginal, umExternal };
enum TEPrintLabelStyle : uint8_t { plsDefault, plsInherited, plsNone, plsShort, plsLong, plsBoth };
enum tCalcMessageType : uint8_t {
    // The first ordinal, 0, is an error and cmNoError is the last, 8. A zeroed field therefore
    // reads as cmCalculationError, and a test for a message must compare with cmNoError instead of
    // with 0.
    cmCalculationError, cmOutOfBounds, cmFatalWarning, cmMissingParameter, cmWarning, cmHint,
    cmCorrect, cmNoLink, cmNoError
};
enum tOPBoreType : uint8_t { bt45Degree, btSharpe };
enum TEInvisibleReason : uint8_t { irInvisible, irDetailLevel, irDisplayState };
// dlHigh is 1 and dlLow is 2, so a comparison with < puts the high level below the low one.
// Compare with the members by name, not by size.
enum TEDetailLevel : uint8_t { dlInvisible, dlHigh, dlLow };
// Three-valued, hence not to be used as a plain condition: ebUndef has ordinal 2 and would convert
// to true just as ebTrue does.
enum TEExtBoolean : uint8_t { ebFalse, ebTrue, ebUndef };
// The prefix fs returns in TECVFlowState, teFailSafe and TEFileSource. Unscoped members convert to
// integers, so fsTwoPhaseOneFluid and fsNormal, both 1, would compare as equal; the type of the
// variable has to decide which list is meant.
enum TEFluidState : uint8_t { fsSinglePhase, fsTwoPhaseOneFluid, fsTwoPhaseTwoFluid };
enum TEdp2PhaseMethod : uint8_t { dmFriedel, dmSteinhagen, dmHomogen };
// The undefined phase stands at the end, ordinal 6, while teCalculatedPhase has its undefined
// member at 0. The two lists cannot be converted into each other by ordinal: phLiquid is 0 and
// cpLiquid is 1.
enum TEPhase : uint8_t { phLiquid, phVapour, phGas, phGasOp, phMixPhaseV, phMixPhaseG, phUndef };
enum TENoYes : uint8_t { coNo, coYes };
enum teStandardConditions : uint8_t {
    // scUser, ordinal 2, stands among the fixed conditions, so a range test cannot separate the
    // user's own values from the predefined ones. The list ends with sc59F14503psi at ordinal 12.
    sc0DegC, sc60DegF, scUser, sc0C1000mbar, sc15C1013mbar, sc15C1000mbar, sc20C1013mbar,
    sc20C1000mbar, sc25C1013mbar, sc25C1000mbar, sc60F14730psi, sc59F14696psi, sc59F14503psi
};
// The ordinal equals the number in the name, ra1 = 1 to ra5 = 5, because raUndef takes the 0.
// teRegime is built in the same way.
enum teRange : uint8_t { raUndef, ra1, ra2, ra3, ra4, ra5 };
enum teCalculatedPhase : uint8_t {
    cpUndef, cpLiquid, cpVapour, cpGas, cpSaturated, cpSolid, cpSuperCritical, cpZweiPhasig
};
enum teSaturatedPhase : uint8_t { spLiquid, spVapour, spTwoPhase };
enum TEGasMedium : uint8_t { gmGas, gmGasMoist, gmGasOp, gmGasMoistOp };
enum TELiqMedium : uint8_t { lmLiquidOp, lmLiquidStd };
enum TEPulpeType : uint8_t { ptKraft, ptMechanical, ptRecycled };
enum TEHumidityType : uint8_t {
    htRelative, htSpecific, htAbsoluteHnMoist, htAbsoluteHnDry, htAbsoluteHMoist
};
// Shares the prefix rrm with tRegReadMode, where rrmUserAndLM is also 0. The lists have nothing
// else in common, so a value must keep its own type until it is used.
enum TERhonRiM : uint8_t { rrmRhoN, rrmRi, rrmM, rrmSg };
// vtDynamic and vtKinematic share their prefix with the valve types such as vtGlobe and vtRotary,
// which have the same ordinals 0 and 1.
enum TEViscosityType : uint8_t { vtDynamic, vtKinematic };
enum TECVFlowState : uint8_t {
    // Ordinals are no scale of severity: fsFlashing is 5, fsChokedFlow 6 and fsMechDamage 7, and
    // further cavitation states follow at 8 and 9. Code that treats several states alike has to
    // name them one by one.
    fsUndefined, fsNormal, fsPartialCavitation, fsStrongCavitation, fsMaximumCavitation,
    fsFlashing, fsChokedFlow, fsMechDamage, fsPartCavSigmaMr, fsMaxCavSigmaMr, fsCriticalChokedFlow
};
enum TECVFlowType : uint8_t {
    ftUndefined, ftTurbulent, ftTransient, ftLaminar, ftPlugs, ftMechDamage
};
// The H variant has ordinal 0 and the X variant 1, the reverse of the order in the type name. The
// table cCVEnterXorH has to start with the caption for H accordingly.
enum TECVEnterXorH : uint8_t { eXH_H, eXH_X };
// As with TECVEnterXorH the ordinals run against the type name: eDhN0_N0 is 0 and eDhN0_Dh is 1.
enum TECVEnterDhOrN0 : uint8_t { eDhN0_N0, eDhN0_Dh };
enum teCvInwardFlow : uint8_t { ifOpening, ifClosing, ifAny };
enum teCVValveTypes : uint8_t {
    // cGlobeValves collects ordinals 0, 7 and 8 of this list, and cBallValves ordinals 3 and 10.
    // The groups are scattered, so a new valve type has to be added to one of these sets by name
    // where it belongs to a group.
    vtGlobe, vtRotary, vtButterfly, vtBall, vtOther, vtSlideValve, vtAxial, vtAngleSeat, vtAngle,
    vtDiaphragmValve, vtSleevedPlugValves
};
enum teCVGlobeDetails : uint8_t {
    gdNA, gdParabolicPlug, gdVPportPlug, gdCageTrim, gdMultiholePlug, gdContourPlug, gdMultiChannel
};
enum teCVAxialDetails : uint8_t { adNA, adStandardPlug, adLowNoisePlug };
enum teCVRotaryDetails : uint8_t { rdNA, rdBallValve, rdPlugValve, rdMultiholePlug };
enum teCVButterflyDetails : uint8_t {
    bdNA, bdSwingThrough70, bdFlutedVane, bdEccentric, bdSwingThrough60, bdDoubleEccentric,
    bdTripleEccentric, bdSwingThrough90, bdCentricReinforced
};
enum teCVBallValveDetails : uint8_t { bvNA, bvFullBore, bvSegmentedBall, bvLowNoisePlug };
// cqNA takes ordinal 0, so a zeroed field means that no quantity has been chosen.
enum tControlQuantity : uint8_t { cqNA, cqQmPropDp, cqQmPropDp2, cqP1, cqP2, cqDP };
enum teCvViscosityNorm : uint8_t {
    vnIEC89, vnIEC94, vnEN60534_2000, vnEN60534_2011, vnvnEN60534_mod
};
enum teCvWIType : uint8_t {
    // The undefined member comes last here, ordinal 5, and a zeroed field reads as witHochdruck.
    // teCvValveClass and teCvGlobeClass have their undefined member at 0 instead.
    witHochdruck, witEinpritzkuehler, witDueseLanze, witTreibdampf, witSonderloesung, witUndefined
};
enum teCvValveClass : uint8_t {
    vcUndefined, vcStandard, vcHeavyDuty, vcMultiStageStd, vcMultiStageHD, vcSpecial
};
enum teCvGlobeClass : uint8_t { gcUndefined, gcStemGuided, gcShaftGuided, gcDoubleGuided };
enum teCvHardClass : uint8_t {
    haNA, haNotHardened, haHardened, haHardAngle, haHardOutlet, haSoftSeated, haPTFElining,
    haCeramicTrim, haCeramicBody
};
// The prefix at is used again in teActuatorType, where atUndef is 0 and atScotchYoke is 1, the
// ordinals of atNA and atMotor here.
enum teCvActuatorType : uint8_t { atNA, atMotor, atPneumatic, atManual };
// The order is IV, V, VI, III, II with ordinals 0 to 4, since the two lower classes stand behind
// the others. A comparison by ordinal does not rank the classes: sdClassII is 4 and sdClassVI only
// 2. There is no undefined member, and a zeroed field means class IV.
enum teSeatSealing : uint8_t { sdClassIV, sdClassV, sdClassVI, sdClassIII, sdClassII };
// No is 1 and yes is 2, so a cast of a bool to this type would turn false into lnUndef and true
// into lnNo. teAntiCav has the same layout.
enum teLowNoise : uint8_t { lnUndef, lnNo, lnYes };
enum teAntiCav : uint8_t { acUndef, acNo, acYes };
enum teCvValveTechDesign : uint8_t {
    tdStandardValveType, tdLowNoiseValveType, tdAntiCavValveType, tdHardenedValveType
};
enum teCvWIApplication : uint8_t {
    wiaProzessdampf, wiaHeizkondensator, wiaKondensatoreinspritzung, wiaTurbinenbypass
};
enum teCvT2orDtv : uint8_t { wiT2, wiDTv, wiDh };
// apLiquid and apGasVapor belong to a prefix that TEOPApproach, teApplication and teSIAPI526Type
// use too; apUndef, apFQ9, apSuperHeater and apNo are all 0.
enum teCVApplication : uint8_t { apUndef, apAll, apLiquid, apGasVapor };
enum teCvP2orDp : uint8_t { inP2, inDP };
enum teCvKvOrH : uint8_t { inKv, inStroke };
enum teCvKvnorAn : uint8_t { msKvn, msAn };
// nngISA7517 stands between the two IEC editions, so the members from nngIEC2000 to nngIEC2010 are
// not all IEC norms. Pick the norm by name and not by a range.
enum teCVNoiseNormGas : uint8_t { nngVDMA79, nngVDMA89, nngIEC2000, nngISA7517, nngIEC2010 };
enum teCVNoiseNormLiquid : uint8_t { nnlVDMA79, nnlIEC1994, nnlIEC2005, nnlIEC2015 };
enum teSVA0ord0 : uint8_t { svA0, svd0 };
enum teSVPipeType : uint8_t { svFeeding, svDischarge };
enum TEEnterDi : uint8_t { edDnAndPn, edDoAndT, edDi };
enum TEEnterDiWall : uint8_t { edDnW, edDoW };
enum TEEnterCf : uint8_t { ecCf, ecEFER };
enum TEXOrQm : uint8_t { xoqX, xoqQm };
enum TEQmOrQv : uint8_t { qoqQm, qoqQv };
enum TEQmOrQvMoist : uint8_t { qqmQm, qqmQnTr, qqmQnF };
// dodDp is 0 and dodDw is 1, the opposite of the order in the type name.
enum TEDwOrDp : uint8_t { dodDp, dodDw };
enum TECfEREFs : uint8_t { ceeCf, ceeEREFs };
enum TESZWhatToCalc : uint8_t { szwtcU, szwtcQm, szwtcDi };
enum TEOPApproach : uint8_t { apFQ9, apIEC, apMiller };
enum TEOPType : uint8_t { otSingleHole, otSilencer };
enum TEOPPackage : uint8_t { opSingleStage, opMultiStage };
enum TEOPTaps : uint8_t { tpPipe, tpRadius };
enum TEEnteru : uint8_t { euQmDi, euU };
enum TEFitting : uint8_t { fitStrain, fitClamped, fitL, fitU };
enum teCharacteristicType : uint8_t {
    // Ordinals 0 to 3 are the plain characteristics, and 4 to 8 start with ctMeasuredValues and
    // the four ctMV members. The second group does not repeat the order of the first:
    // ctEqualPercentage, ctLinear, ctModified_eq and ctOnOff face ctMVEQ, ctMVLin, ctMVOO and
    // ctMVMODEQ, so adding a fixed offset does not lead from one to the other.
    ctEqualPercentage, ctLinear, ctModified_eq, ctOnOff, ctMeasuredValues, ctMVEQ, ctMVLin, ctMVOO,
    ctMVMODEQ
};
enum teCalcType : uint8_t { ctEstimation, ctSimulation };
// coFlow shares its prefix and ordinal 0 with coNo, coFullRange, coDoFilter and coUndef of other
// lists. An assignment between these types does not compile without a cast, which is the
// protection the typed variables give.
enum teControl : uint8_t { coFlow, coLevel, coPressure, coTemperature };
enum teControlRange : uint8_t { coFullRange, coHighRange, coLowRange, coWorkRange };
enum teCiBase : uint8_t { cibX, cibQ, cibH };
enum teRecommendedCharacteristic : uint8_t {
    // rcUnknown is 6 and rcCiBased follows it at 7, so the unknown case is neither the first nor
    // the last member and must be tested by name.
    rcLinear, rcEqualPercentage, rcModLinear, rcModEQP, rcEQP_h08, rcEQP_IEC, rcUnknown, rcCiBased
};
enum teSetPoint : uint8_t { spConstant, spVariable };
enum teMeasurement : uint8_t { mmPropQ, mmPropDp };
enum teLevelDisturbance : uint8_t { ldSupply, ldDischarge };
enum tePressureControl : uint8_t { pcUpstream, pcDownStream, pcDifferential };
enum teApplication : uint8_t { apSuperHeater, apHeatExchanger };
enum teHeaterDisturbance : uint8_t { hdProduct, hdHeatingFluid };
// The ordinal is not the number of cycles and not even in its order, for cySix was put behind
// cyEight: cyOne 0, cyTwo 1, cyFour 2, cyEight 3, cySix 4. A calculation with the count has to map
// each member to its number.
enum teCycles : uint8_t { cyOne, cyTwo, cyFour, cyEight, cySix };
enum teMaterialDialogCaller : uint8_t { mdcPipe, mdcValve, mdcOrifice, mdcThermowell, mdcDatabase };
enum teSubstanceDialogCaller : uint8_t { sdcStandard, sdcPropertyDbEditor, sdcLevel };
enum TEAutoHint : uint8_t { ahNo, ahShort, ahLong, ahLongShort, ahAuto };
enum teDeviceType : uint8_t { dtISO, dtASME, dtAnubar, dtOther };
enum TEFMWhatToCalc : uint8_t { wtcD, wtcDp, wtcQm };
// af0 is the first member, so a zeroed field adds no factor. Two caption tables, CFMAddFactor and
// CFMAddFactorCV10, are indexed by this list.
enum TEFMAddFactor : uint8_t { af0, af05Inlet, af05outlet };
enum TEFMReduceAorB : uint8_t { redAB, redA, redB };
enum teCVNormGas : uint8_t { ngVDMA79, ngVDMA89, ngIEC534 };
enum teCVNormLiq : uint8_t { nlVDMA79, nlIEC534 };
enum teLowNoiseDesign : uint8_t { lnNone, lnSilentPack, lnPerforatedPlug, lnUserDefined };
enum teResistorType : uint8_t {
    // rtUnknown is 0 here, whereas tRegressionType uses the same prefix and has its rtUndef at the
    // end, ordinal 5.
    rtUnknown, rtValve, rtSingleHole, rtSilencerDirect, rtSilencerIndirect, rtPerforatedPlug,
    rtInjectionNozzle
};
enum teSubstanceType : uint8_t {
    // The set cSetNoMixes takes ordinals 1, 4, 5, 6, 7, 11 and 12 from this list. The mixtures are
    // split into two groups, stGasMixStd and stLiqMixStd at 6 and 7, stGasMixNist and stLiqMixNist
    // at 11 and 12, so a range test would catch others such as stAir, ordinal 8.
    stWater, stPulpe, stOthers, stRUBochum, stAGA, stGERG, stGasMixStd, stLiqMixStd, stAir,
    stNISTpure, stNISTmix, stGasMixNist, stLiqMixNist, stSolution
};
enum teRegime : uint8_t { reUndef, re1, re2, re3, re4, re5 };
enum teMatNorm : uint8_t { mnEN13480, mnOthers, mnUndef };
enum TEFMDevice : uint8_t {
    // Devices of one family are not adjacent. The orifices have ordinals 0 to 3, 14, 15 and 17,
    // and fmdOther sits at 11 in the middle. Every grouping has to name its members; new devices
    // are appended behind fmdNozzleThroatTapped, ordinal 20.
    fmdOrificeCorner, fmdOrificeD, fmdOrificeFlange, fmdOrificeSegmental, fmdNozzleISA1932,
    fmdNozzleLongRadius, fmdNozzleQuadrant, fmdVTubeRoughCast, fmdVTubeMachined,
    fmdVTubeSteelSteelClone, fmdVNozzle, fmdOther, fmdVNozzleCritical, fmdPTC6, fmdOrificeConical,
    fmdOrificeEccentric, fmdVNozzleRect, fmdOrifice2D8D, fmdCone, fmdWedge, fmdNozzleThroatTapped
};
enum TEDevice : uint8_t {
    // The coarser list next to TEFMDevice: it names only the family, and TEOrifice, TENozzle and
    // TEVenturi carry the details of three of the families. The ordinals of TEDevice and
    // TEFMDevice do not correspond.
    deUnspecified, deOrifice, deNozzle, deVenturi, dePitot, deCone, deWedge, deIntegrated,
    deManufacturer
};
enum TEOrifice : uint8_t {
    orCentric, orConicalEntrance, orQuarterCircle, orEccentric, orSegmental
};
enum TETaps : uint8_t { tapCorner, tapFlange, tapDD2, tap2D8D, tapVC };
enum TETapOrientation : uint8_t { toOpposite, toSide };
enum TENozzle : uint8_t {
    nozISA1932, nozASMEPTC6, nozLongRadius, nozQuarterCircle, nozThroatTapped
};
enum TEVenturi : uint8_t { veTube, veNozzle, veCrit, veRect };
enum TEIOManufacturer : uint8_t { iomOthers, iomRosemount, iomFoxboro, iomTaylor };
enum TERosemountSeries : uint8_t { ro405C, ro405P, ro1595, ro1195 };
enum TEFoxboroSeries : uint8_t { foxIFOA, foxIFO, foxIFOU };
// A list with one member still has its own type and count, so it can index a caption table in the
// same way as the longer series lists.
enum TETaylorSeries : uint8_t { tay1330L };
enum TEBase : uint8_t {
    baMFC3M, baMFC7M, baMFC14M, baPTC6, baPTC195, baAPI143, ba5167, ba9300, baTR15377, baVDIVDE,
    baMiller, baGBT2624, baGOST8586
};
enum TEISO5167Edition : uint8_t {
    // Ordinals 0 to 5 follow the years from 1980 to 2016. The last two members, 6 and 7, name a
    // part together with the year. A later edition is appended, as stored ordinals must keep their
    // meaning.
    te5167_1980, te5167_1995, te5167_1998, te5167_2000pr, te5167_2003, te5167_2016, te5167_6_2019,
    te5167_3_2020
};
enum TETR15377Edition : uint8_t { tetr15377_2007, tetr15377_2018 };
enum TEAPI143Edition : uint8_t { teAPI143_2003, teAPI143_2013 };
enum TEASMEMFC7Edition : uint8_t { teASMEMFC7_1987, teASMEMFC7_2016 };
// Has the same two years as TETR15377Edition and the same ordinals, yet it is a type of its own
// with another prefix. The compiler rejects one where the other is expected.
enum TESubStandardTR15377 : uint8_t { sstr15377_2007, sstr15377_2018 };
enum TEGBT2624Edition : uint8_t { teGBT2624_2006 };
enum TEGOST8586Edition : uint8_t { teGOST8586_2005 };
enum TEudpRelOrAbs : uint8_t { udpRel, udpAbs };
// The order is not by year: wtnDIN93 is 0, wtnDIN72 is 1 and wtnDIN2011 is 3, with EN 13480
// between them. A comparison with < does not tell the older norm from the newer one.
enum TEWTNorm : uint8_t { wtnDIN93, wtnDIN72, wtnEN13480, wtnDIN2011, wtnASMEB31, wtnAPI521 };
enum TEWTLoad : uint8_t { wtlPulsating, wtlStatic };
enum TEWTPipes : uint8_t { wtpUP, wtpHF, wtpSL };
enum TEWTStressCycle : uint8_t { wtscUniform, wtscNonUniform };
enum TEWTRuptureStrength : uint8_t { wtrs200000, wtrs100000 };
enum teSteelType : uint8_t {
    stNonAustenitic, stAustenitic, stDuplex, stChromeNickel, stCastSteel, stNoQualityControl
};
enum teWeldingSeamClass : uint8_t { wsRS, wsK1, wsK2, wsK3 };
enum teWTCalcType : uint8_t { ctStraitPipes, ctTubeBent };
enum teEnterNE : uint8_t { enN, enE };
// The members run against the type name: pscP2 is 0, pscP1 is 1 and pscKv is 2. The captions in
// CPSCalcKvP1P2 follow the members.
enum TEPSCalcKvP1P2 : uint8_t { pscP2, pscP1, pscKv };
// Shares the prefix ck with TECalcKind, but has nothing to do with it: ckDesign is 0 like
// ckControlValves, and ckRecalculation is 1 like ckOrificePlates. Only members of TECalcKind
// belong in a TCalcKinds.
enum TECalculationKind : uint8_t { ckDesign, ckRecalculation };
// The automatic design is ordinal 0. The prefix rk is used again by teFQRegistryKeys, whose
// rkFQ4Interface is 0 as well.
enum TEResistorCalcKind : uint8_t { rkDesignAuto, rkDesignP1, rkRecalc };
enum TEHEType : uint8_t { hetCounter, hetParallel, hetCross };
enum TEHEFlowInput : uint8_t { hefiQmPipe, hefiQvPipe, hefiQmJacket, hefiQvJacket };
enum TEHEDivision : uint8_t { hedOffset, hedSquare };
enum TEHEUNRRe : uint8_t { heurU, heurNR, heurRe };
enum tRegressionType : uint8_t {
    rtPolynomial, rtSpline, rtExponential, rtLogarithmic, rtPower, rtUndef
};
enum tInputOf : uint8_t { ioCoefficiants, ioMeasuredValues };
enum tePrintTable : uint8_t { ptNo, ptLow, ptHigh };
enum teSIOpeningChar : uint8_t { ocUndef, ocNormal, ocFullLift, ocProportional };
enum teSIAPI526Type : uint8_t { apNo, apSpring, apPilot };
enum teSIType : uint8_t { tyNa, tySpring, tyPilot, tyWeight };
enum teSIBellows : uint8_t { beOptional, beBellows, beNoBellows };
enum teSIConnection : uint8_t { coUndef, coFlange, coThread, coClamp };
enum teSIExtPType : uint8_t { eptConstant, eptVariable };
enum tTWMatClass : uint8_t { twmNa, twmA, twmB };
// Has a count below but no caption table in this header, as is also the case for tISORDType.
enum tAPIRDType : uint8_t { APIrdtFAM, APIrdtFAS, APIrdtFACD, APIrdtFACF, APIrdtRA, APIrdtG };
enum tISORDType : uint8_t {
    ISOrdtF, ISOrdtFC, ISOrdtFV, ISOrdtFM, ISOrdtRV, ISOrdtRA, ISOrdtRM, ISOrdtRS, ISOrdtRC,
    ISOrdtG, ISOrdtCF
};
enum TELevelInput : uint8_t { liR, liDp, liI };
enum teavDrive : uint8_t { drNA, drPneumatic, drHydraulic, drElectric };
enum teActing : uint8_t { actUndef, actSpring, actDouble };
// fsUndef is 0. The directions fsFC and fsFO come before the pair fsDALeft and fsDARight, ordinals
// 3 and 4; teDAFailSafe is a separate list with the prefix fsda, whose first member fsdaLast is 0
// and not an undefined value.
enum teFailSafe : uint8_t { fsUndef, fsFC, fsFO, fsDALeft, fsDARight };
enum teDAFailSafe : uint8_t { fsdaLast, fsdaFC, fsdaFO, fsdaLocked };
enum teActuatorType : uint8_t { atUndef, atScotchYoke, atRackAndPinion, atDiaphragm, atVane };
enum teScotchYokeType : uint8_t { syUndef, sySymmetrical, syCanted };
enum teAvDutyClass : uint8_t { dcNA, dcOnOff, dcPositioning, dcModulating, dcContinuousModulating };
enum teEActuatorType : uint8_t { eatPartTurn, eatMultiturn, eatLinear };
// Begins with ctAC3 at 0 and ctAC1 at 1, so the ordinal is not the number of phases, and a zeroed
// field means ctAC3.
enum teCurrentType : uint8_t { ctAC3, ctAC1, ctDC };
enum teCurrentFrequency : uint8_t { cf50Hz, cf60Hz };
enum teEFailSafe : uint8_t { efsNoFailSafe, efsElectricFailSafe, efsMechanicalFailSafe };
enum teExClassType : uint8_t { ectOhne, ectNEC505IEC, ectNEC500 };
enum teExClassNEC505IEC : uint8_t {
    eciNA, eciI, eciIIA, eciIIB, eciIIBH2, eciIIC, eciIIIA, eciIIIB, eciIIIC
};
enum teExClassNEC500 : uint8_t {
    // ecnIA to ecnID are 1 to 4, then ecnMining is 5 and ecnIIE to ecnIIG are 6 to 8. The mining
    // class separates the groups, so a range over both groups would take it in.
    ecnNA, ecnIA, ecnIB, ecnIC, ecnID, ecnMining, ecnIIE, ecnIIF, ecnIIG, ecnIII
};
enum teExClassTemp : uint8_t {
    // Each main class is followed directly by its sub-classes: ectT2 is 2 with ectT2A to ectT2D at
    // 3 to 6, ectT3 is 7 with three at 8 to 10, and ectT4 is 11 with ectT4A at 12. The ordinal is
    // thus not the number of the class. The prefix ect also appears in teExClassType.
    ectNA, ectT1, ectT2, ectT2A, ectT2B, ectT2C, ectT2D, ectT3, ectT3A, ectT3B, ectT3C, ectT4,
    ectT4A, ectT5, ectT6
};
enum teProtectionClassType : uint8_t { pctOhne, pctNEMA, pctIECIP };
enum teProtectionClassNEMA : uint8_t {
    // cProtectionIPofNEMA lists one IP class per member in this order. pcn4, ordinal 5, gives
    // pci66, and pcn6P, ordinal 9, gives pci68, while pcn1 and pcn7 to pcn10 give pciNA. A new
    // member needs its entry at the same position.
    pcnNA, pcn1, pcn3, pcn3R, pcn3S, pcn4, pcn4X, pcn5, pcn6, pcn6P, pcn7, pcn8, pcn9, pcn10,
    pcn12, pcn12K, pcn13
};
enum teProtectionClassIEC : uint8_t {
    // The two digits of the name are not the ordinal: pci52 is 1, pci56 is 5 and pci63 is 6, as
    // nothing stands for the numbers between 56 and 63.
    pciNA, pci52, pci53, pci54, pci55, pci56, pci63, pci64, pci65, pci66, pci67, pci68, pci69
};
enum teCorrosionClass : uint8_t { ccNA, ccC1, ccC2, ccC3, ccC4, ccC5, ccCX, ccim1, ccim2 };
// The ordinal equals the level, slSIL1 = 1 to slSIL4 = 4, because slNA takes the 0. A comparison
// by size therefore gives the order of the levels.
enum teSILLevel : uint8_t { slNA, slSIL1, slSIL2, slSIL3, slSIL4 };
enum tActValveCalcMethod : uint8_t { avcmMax, avcmSum, avcmProduct };
enum teavPortType : uint8_t { ptNA, ptFull, ptReduced };
enum teavDirection : uint8_t { diNA, diBidirectional, diUnidirectional, diShaftSide, diDiscSide };
// Uses the prefix sd like teSeatSealing; sdMetal and sdClassV are both 1.
enum teavSeatDesign : uint8_t { sdNA, sdMetal, sdSoftSeat };
enum teavSeatingMethod : uint8_t { smNA, smPosition, smTorque };
enum teavMKStemOrientation : uint8_t { amsoNA, amsoVertical, amsoAngle, amsoHorizontal };
enum teavBallDetails : uint8_t { abdNA, abdFloatingBall, abdTrunnionMounted };
enum TEPdfContext : uint8_t { pdfcPreview, pdfcExport, pdfcMail };
enum TEExportTemplateKind : uint8_t {
    // etkNone is a member with its own bit in TExportTemplateKinds. A set with only etkNone is not
    // empty, so "no kind at all" is the empty set and has to be tested with IsEmpty.
    etkNone, etkText, etkHtml, etkXml, etkJson, etkRtf, etkExcel, etkWord
};
enum TEFQFileFilterCol : uint8_t {
    ffcFileName, ffcPath, ffcCreated, ffcModified, ffcModule, ffcIdentifier, ffcSubstance,
    ffcAddData, ffcParameter
};
enum TEFQFileFilterOp : uint8_t {
    // Ordinals 0 to 5 are comparisons by value in the order equal, not equal, less, less or equal,
    // more, more or equal. The last two, ffoContains and ffoBegins, look into texts.
    // CFilterOpNames holds the captions in this order.
    ffoEqual, ffoNotEqual, ffoLess, ffoLessEqual, ffoMore, ffoMoreEqual, ffoContains, ffoBegins
};
enum TEFileSource : uint8_t { fsUnknown, fsDD, fsExplorer, fsSearch, fsOpen, fsFluvon };
enum TEFileAction : uint8_t { faUndefined, faOpen, faPrint, faPreview, faExport };
enum TEFLSortMode : uint8_t {
    flsmNone, flsmFileName, flsmFilePath, flsmAction, flsmVersion, flsmIdentifier, flsmAddTime,
    flsmAdd, flsmCalcModule
};
enum TEParamListKind : uint8_t { plkName, plkCaption, plkCaptionName };
enum TEPrivateMarker : uint8_t { prmInternational, prmLanguage, prmNone };
// The complete scope is ordinal 0, so a zeroed field restricts nothing.
enum TETempScope : uint8_t { tsAll, tsPrivateOnly, tsPublicOnly };
enum TEFQTemplateKind : uint8_t {
    // C_FQTemplateExt gives each member its file extension by position: fqtHead, ordinal 0, has
    // lhd, fqtExport, ordinal 5, has fqe_u8, and fqtFormula, ordinal 8, has fqform. A kind
    // inserted in the middle needs its extension inserted at the same place.
    fqtHead, fqtFoot, fqtUnit, fqtSigni, fqtAddData, fqtExport, fqtFlowElementValTable,
    fqtSimpleParamList, fqtFormula, fqtCalc, fqtOther, fqtNone
};
enum teFQRegistryKeys : uint8_t {
    // The 16 members, ordinals 0 to 15, index CRegistryKeyNames, which gives the subkey for each.
    // The name table has to follow any change of this order.
    rkFQ4Interface, rkFileDialog, rkWindows, rkQuantitySettings, rkMainOptions, rkLanguages,
    rkHelpOptions, rkUpdate, rkGraphics, rkHotLists, rkFavorites, rkFileFilter, rkExportWizard,
    rkFileMenu, rkAdvanced, rkActuatedValve
};
enum teFQRegistryFields : uint8_t {
    // The 158 members, ordinals 0 to 157, index CRegistryFieldNames. Which subkey a field belongs
    // to is not part of this list. As the ordinals go beyond 63, a TEnumSet of these fields
    // spreads over three of its 64-bit words, and FromBits alone cannot build such a set.
    ofFQ4ProjectPath, ofFQ4SelProject, ofInitialDir, ofPropertyNames, ofPropertyFormulas,
    ofPropertyCasNo, ofPropertyDates, ofPropertyHistoryCount, ofPropertyShowDate,
    ofPropertyShowExt, ofPropertyUseDefaults, ofPropertyNamesLevel, ofPropertyFormulasLevel,
    ofPropertyCasNoLevel, ofPropertyDatesLevel, ofMaterialNames, ofMaterialDINNos, ofMaterialDates,
    ofMaterialNamesValve, ofMaterialDINNosValve, ofMaterialDatesValve, ofMaterialNamesOrifice,
    ofMaterialDINNosOrifice, ofMaterialDatesOrifice, ofMaterialNamesThermowell,
    ofMaterialDINNosThermowell, ofMaterialDatesThermowell, ofMaterialHistoryCount,
    ofMaterialShowDate, ofAGAShowDate, ofAGAShowDetails, ofRiShowDetails, ofRiValveData,
    ofRiShowMap, ofRiShowMapInWindow, ofCVManufacturer, ofCVSeries, ofCVFilterManufacturer,
    ofCVFavorites, ofCVOnlyFavorites, ofActManufacturer, ofActSeries, ofSVManufacturer, ofSVSeries,
    ofSVFavorites, ofSVOnlyFavorites, ofRDManufacturer, ofRDSeries, ofFMManufacturer,
    ofAVAManufacturer, ofAVAModel, ofAVEAManufacturer, ofAVEAModel, ofCompleteView, ofShowMessages,
    ofShowToolBar, ofShowToolCaptions, ofShowTreeView, ofShowHelp, ofShowMessageTool,
    ofResizeOpTable, ofResizeStageTable, ofTreeViewWidth, ofMessageHeight, ofDetailSettings,
    ofCalcBoxWidth, ofCoolBreaks, ofActivePageIndex, ofActiveHelpPage, ofPreferredStandard,
    ofPreferredPipeClass, ofAddDataScheme, ofUnitScheme, ofSigniScheme, ofFlowElementDefScheme,
    // Five fields describe one window position together, ordinals 75 to 79, so code that saves or
    // restores a window has to treat them as a group.
    ofWinPosFlags, ofWinPosShowCmd, ofWinPosMinMaxPos, ofWinPosNormPos, ofWinPosPixels,
    // cFQDBRegistryFields takes the range from ofPropertiesDB, ordinal 81, to ofAVEActuatorsDB,
    // ordinal 91, both included. Whatever is inserted between these two becomes part of that set
    // without any further change, so only database folders belong there.
    ofDefaultDB, ofPropertiesDB, ofMaterialsDB, ofControlValvesDB, ofSafetyValvesDB, ofPumpMotorDB,
    ofFlowMeterDB, ofZetaDB, ofRuptureDiscDB, ofAVValvesDB, ofAVActuatorsDB, ofAVEActuatorsDB,
    ofOverflowDB, ofWUTDB, ofTemplatePath, ofSQLDBPath, ofMenuShowRecentItemsFirst, ofStartLangNo,
    ofStartLangMode, ofStartDBLangNo, ofLangCheck, ofLocale, ofUseWindowsLocale, ofStartLangISO,
    ofStartDBLangISO, ofCheckInterval, ofLastRequest, ofCheckProgramUpdates,
    ofCheckDatabaseUpdates, ofNoOfCurves, ofNoOfPoints, ofMainDiagram, ofSubDiagram, ofPageOrder,
    ofInfoTemplatePath, ofBorderStyle, ofShowInfoImage, ofInfoImagePath, ofExamplePath,
    ofRefPropPath, ofAppDataPath, ofCHMHelpPath, ofAllowDatabaseUpdate, ofFTPHost, ofTimeout,
    ofODCTempUnitNo, ofODCLSS1UnitNo, ofODCLSS2UnitNo, ofODCFluidMethod, ofODCCombinedMethod,
    // Threshold and value fields form pairs. ofLongStandStillThreshold and its value are 130 and
    // 131, and a second pair with the suffix 2 follows at 142 and 143, so the two stages are not
    // next to each other.
    ofLongStandStillThreshold, ofLongStandStillValue, ofNonCleanServiceValue,
    ofNonLubricatingValue, ofStickingServiceValue, ofSlurriesValue, ofMinTemperatureThreshold,
    ofMinTemperatureValue, ofMaxTemperatureThreshold, ofMaxTemperatureValue, ofLubricatingValue,
    ofChrystallizingValue, ofLongStandStillThreshold2, ofLongStandStillValue2, ofDynamicScale,
    ofUseInvertedAxis, ofUseRPStyle, ofAlwaysShowFlange, ofActFavorites, ofEActFavorites,
    ofActOnlyFavorites, ofActCombinedView, ofActViewMargins, ofActValveFavorites,
    ofActValveOnlyFavorites, ofActConsiderApp, ofModules, ofHiddenInfoTemplates
};
enum TEModuleListDetails : uint8_t { mldIcon, mldCompact, mldDetails };
// clang-format on

namespace BasicDecl {

// Number of members of an enumeration (specialised for every enumeration
// that has a caption array, an indexed table or a set).
template <typename E> inline constexpr std::size_t cEnumCount = 0;

// clang-format off
template <> inline constexpr std::size_t cEnumCount<tPipeClass> = pcEN1092 + 1;
// Each count is the last member plus one, which holds because the lists start at 0 and have no
// gaps. When a member is appended, its name has to replace the one here; otherwise the arrays stay
// one element short and the new member indexes behind their end.
template <> inline constexpr std::size_t cEnumCount<tPreferredStandard> = psASME + 1;
template <> inline constexpr std::size_t cEnumCount<tExClass> = ecNEC500 + 1;
template <> inline constexpr std::size_t cEnumCount<tProtectionClass> = pcNEMA + 1;
// The specialisations have to stand ahead of the first use of the count for their type. An
// implicit instantiation before them would take the general value 0 and make the specialisation
// ill-formed.
template <> inline constexpr std::size_t cEnumCount<TETriState> = tsDefault + 1;
// AGAArgon has ordinal 20, which gives 21, the length of cAGA8MaxValues and of the three AGA
// caption tables.
template <> inline constexpr std::size_t cEnumCount<tAGAItems> = AGAArgon + 1;
template <> inline constexpr std::size_t cEnumCount<teHertz> = hz8000 + 1;
template <> inline constexpr std::size_t cEnumCount<tCharSets> = csWindows_1252 + 1;
template <> inline constexpr std::size_t cEnumCount<TValveCloneOptions> = coDestination + 1;
template <> inline constexpr std::size_t cEnumCount<tUserModified> = umExternal + 1;
template <> inline constexpr std::size_t cEnumCount<TEPrintLabelStyle> = plsBoth + 1;
template <> inline constexpr std::size_t cEnumCount<tCalcMessageType> = cmNoError + 1;
template <> inline constexpr std::size_t cEnumCount<tOPBoreType> = btSharpe + 1;
template <> inline constexpr std::size_t cEnumCount<TEInvisibleReason> = irDisplayState + 1;
template <> inline constexpr std::size_t cEnumCount<TEDetailLevel> = dlLow + 1;
template <> inline constexpr std::size_t cEnumCount<TEExtBoolean> = ebUndef + 1;
template <> inline constexpr std::size_t cEnumCount<TEFluidState> = fsTwoPhaseTwoFluid + 1;
template <> inline constexpr std::size_t cEnumCount<TEdp2PhaseMethod> = dmHomogen + 1;
template <> inline constexpr std::size_t cEnumCount<TEPhase> = phUndef + 1;
template <> inline constexpr std::size_t cEnumCount<TENoYes> = coYes + 1;
// The last ordinal is 12, so the caption table for standard conditions has 13 entries.
template <> inline constexpr std::size_t cEnumCount<teStandardConditions> = sc59F14503psi + 1;
template <> inline constexpr std::size_t cEnumCount<teRange> = ra5 + 1;
template <> inline constexpr std::size_t cEnumCount<teCalculatedPhase> = cpZweiPhasig + 1;
template <> inline constexpr std::size_t cEnumCount<teSaturatedPhase> = spTwoPhase + 1;
template <> inline constexpr std::size_t cEnumCount<TEGasMedium> = gmGasMoistOp + 1;
template <> inline constexpr std::size_t cEnumCount<TELiqMedium> = lmLiquidStd + 1;
template <> inline constexpr std::size_t cEnumCount<TEPulpeType> = ptRecycled + 1;
template <> inline constexpr std::size_t cEnumCount<TEHumidityType> = htAbsoluteHMoist + 1;
template <> inline constexpr std::size_t cEnumCount<TERhonRiM> = rrmSg + 1;
template <> inline constexpr std::size_t cEnumCount<TEViscosityType> = vtKinematic + 1;
template <> inline constexpr std::size_t cEnumCount<TECVFlowState> = fsCriticalChokedFlow + 1;
template <> inline constexpr std::size_t cEnumCount<TECVFlowType> = ftMechDamage + 1;
template <> inline constexpr std::size_t cEnumCount<TECVEnterXorH> = eXH_X + 1;
template <> inline constexpr std::size_t cEnumCount<TECVEnterDhOrN0> = eDhN0_Dh + 1;
template <> inline constexpr std::size_t cEnumCount<teCvInwardFlow> = ifAny + 1;
// Ordinal 10 plus one gives 11. This count sizes the caption table; the sets cGlobeValves and
// cBallValves do not depend on it, as TEnumSet takes its size from the underlying type.
template <> inline constexpr std::size_t cEnumCount<teCVValveTypes> = vtSleevedPlugValves + 1;
template <> inline constexpr std::size_t cEnumCount<teCVGlobeDetails> = gdMultiChannel + 1;
template <> inline constexpr std::size_t cEnumCount<teCVAxialDetails> = adLowNoisePlug + 1;
template <> inline constexpr std::size_t cEnumCount<teCVRotaryDetails> = rdMultiholePlug + 1;
template <> inline constexpr std::size_t cEnumCount<teCVButterflyDetails> = bdCentricReinforced + 1;
template <> inline constexpr std::size_t cEnumCount<teCVBallValveDetails> = bvLowNoisePlug + 1;
template <> inline constexpr std::size_t cEnumCount<tControlQuantity> = cqDP + 1;
template <> inline constexpr std::size_t cEnumCount<teCvViscosityNorm> = vnvnEN60534_mod + 1;
template <> inline constexpr std::size_t cEnumCount<teCvWIType> = witUndefined + 1;
template <> inline constexpr std::size_t cEnumCount<teCvValveClass> = vcSpecial + 1;
template <> inline constexpr std::size_t cEnumCount<teCvGlobeClass> = gcDoubleGuided + 1;
template <> inline constexpr std::size_t cEnumCount<teCvHardClass> = haCeramicBody + 1;
template <> inline constexpr std::size_t cEnumCount<teCvActuatorType> = atManual + 1;
template <> inline constexpr std::size_t cEnumCount<teSeatSealing> = sdClassII + 1;
template <> inline constexpr std::size_t cEnumCount<teLowNoise> = lnYes + 1;
template <> inline constexpr std::size_t cEnumCount<teAntiCav> = acYes + 1;
template <> inline constexpr std::size_t cEnumCount<teCvValveTechDesign> = tdHardenedValveType + 1;
template <> inline constexpr std::size_t cEnumCount<teCvWIApplication> = wiaTurbinenbypass + 1;
template <> inline constexpr std::size_t cEnumCount<teCvT2orDtv> = wiDh + 1;
template <> inline constexpr std::size_t cEnumCount<teCVApplication> = apGasVapor + 1;
template <> inline constexpr std::size_t cEnumCount<teCvP2orDp> = inDP + 1;
template <> inline constexpr std::size_t cEnumCount<teCvKvOrH> = inStroke + 1;
template <> inline constexpr std::size_t cEnumCount<teCvKvnorAn> = msAn + 1;
template <> inline constexpr std::size_t cEnumCount<teCVNoiseNormGas> = nngIEC2010 + 1;
template <> inline constexpr std::size_t cEnumCount<teCVNoiseNormLiquid> = nnlIEC2015 + 1;
template <> inline constexpr std::size_t cEnumCount<teSVA0ord0> = svd0 + 1;
template <> inline constexpr std::size_t cEnumCount<teSVPipeType> = svDischarge + 1;
template <> inline constexpr std::size_t cEnumCount<TEEnterDi> = edDi + 1;
template <> inline constexpr std::size_t cEnumCount<TEEnterDiWall> = edDoW + 1;
template <> inline constexpr std::size_t cEnumCount<TEEnterCf> = ecEFER + 1;
template <> inline constexpr std::size_t cEnumCount<TEXOrQm> = xoqQm + 1;
template <> inline constexpr std::size_t cEnumCount<TEQmOrQv> = qoqQv + 1;
template <> inline constexpr std::size_t cEnumCount<TEQmOrQvMoist> = qqmQnF + 1;
template <> inline constexpr std::size_t cEnumCount<TEDwOrDp> = dodDw + 1;
template <> inline constexpr std::size_t cEnumCount<TECfEREFs> = ceeEREFs + 1;
template <> inline constexpr std::size_t cEnumCount<TESZWhatToCalc> = szwtcDi + 1;
template <> inline constexpr std::size_t cEnumCount<TEOPApproach> = apMiller + 1;
template <> inline constexpr std::size_t cEnumCount<TEOPType> = otSilencer + 1;
template <> inline constexpr std::size_t cEnumCount<TEOPPackage> = opMultiStage + 1;
template <> inline constexpr std::size_t cEnumCount<TEOPTaps> = tpRadius + 1;
template <> inline constexpr std::size_t cEnumCount<TEEnteru> = euU + 1;
template <> inline constexpr std::size_t cEnumCount<TEFitting> = fitU + 1;
template <> inline constexpr std::size_t cEnumCount<teCharacteristicType> = ctMVMODEQ + 1;
template <> inline constexpr std::size_t cEnumCount<teCalcType> = ctSimulation + 1;
template <> inline constexpr std::size_t cEnumCount<teControl> = coTemperature + 1;
template <> inline constexpr std::size_t cEnumCount<teControlRange> = coWorkRange + 1;
template <> inline constexpr std::size_t cEnumCount<teCiBase> = cibH + 1;
template <> inline constexpr std::size_t cEnumCount<teRecommendedCharacteristic> = rcCiBased + 1;
template <> inline constexpr std::size_t cEnumCount<teSetPoint> = spVariable + 1;
template <> inline constexpr std::size_t cEnumCount<teMeasurement> = mmPropDp + 1;
template <> inline constexpr std::size_t cEnumCount<teLevelDisturbance> = ldDischarge + 1;
template <> inline constexpr std::size_t cEnumCount<tePressureControl> = pcDifferential + 1;
template <> inline constexpr std::size_t cEnumCount<teApplication> = apHeatExchanger + 1;
template <> inline constexpr std::size_t cEnumCount<teHeaterDisturbance> = hdHeatingFluid + 1;
// cySix is named here because it is the last member, not because it is the largest number of
// cycles: 4 + 1 = 5.
template <> inline constexpr std::size_t cEnumCount<teCycles> = cySix + 1;
template <> inline constexpr std::size_t cEnumCount<teMaterialDialogCaller> = mdcDatabase + 1;
template <> inline constexpr std::size_t cEnumCount<teSubstanceDialogCaller> = sdcLevel + 1;
template <> inline constexpr std::size_t cEnumCount<TEAutoHint> = ahAuto + 1;
template <> inline constexpr std::size_t cEnumCount<teDeviceType> = dtOther + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMWhatToCalc> = wtcQm + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMAddFactor> = af05outlet + 1;
template <> inline constexpr std::size_t cEnumCount<TEFMReduceAorB> = redB + 1;
template <> inline constexpr std::size_t cEnumCount<teCVNormGas> = ngIEC534 + 1;
template <> inline constexpr std::size_t cEnumCount<teCVNormLiq> = nlIEC534 + 1;
template <> inline constexpr std::size_t cEnumCount<teLowNoiseDesign> = lnUserDefined + 1;
template <> inline constexpr std::size_t cEnumCount<teResistorType> = rtInjectionNozzle + 1;
// stSolution has ordinal 13, which gives 14 entries for both caption tables of the substance
// types.
template <> inline constexpr std::size_t cEnumCount<teSubstanceType> = stSolution + 1;
template <> inline constexpr std::size_t cEnumCount<teRegime> = re5 + 1;
template <> inline constexpr std::size_t cEnumCount<teMatNorm> = mnUndef + 1;
// The last ordinal is 20, giving 21 devices. The count is available for tables indexed by device,
// although this header declares no caption table for them.
template <> inline constexpr std::size_t cEnumCount<TEFMDevice> = fmdNozzleThroatTapped + 1;
template <> inline constexpr std::size_t cEnumCount<TEDevice> = deManufacturer + 1;
template <> inline constexpr std::size_t cEnumCount<TEOrifice> = orSegmental + 1;
template <> inline constexpr std::size_t cEnumCount<TETaps> = tapVC + 1;
template <> inline constexpr std::size_t cEnumCount<TETapOrientation> = toSide + 1;
template <> inline constexpr std::size_t cEnumCount<TENozzle> = nozThroatTapped + 1;
template <> inline constexpr std::size_t cEnumCount<TEVenturi> = veRect + 1;
template <> inline constexpr std::size_t cEnumCount<TEIOManufacturer> = iomTaylor + 1;
template <> inline constexpr std::size_t cEnumCount<TERosemountSeries> = ro1195 + 1;
template <> inline constexpr std::size_t cEnumCount<TEFoxboroSeries> = foxIFOU + 1;
// The smallest possible count: ordinal 0 plus one gives 1, which still meets the N > 0 that
// TEnumArray asserts.
template <> inline constexpr std::size_t cEnumCount<TETaylorSeries> = tay1330L + 1;
template <> inline constexpr std::size_t cEnumCount<TEBase> = baGOST8586 + 1;
template <> inline constexpr std::size_t cEnumCount<TEISO5167Edition> = te5167_3_2020 + 1;
template <> inline constexpr std::size_t cEnumCount<TETR15377Edition> = tetr15377_2018 + 1;
template <> inline constexpr std::size_t cEnumCount<TEAPI143Edition> = teAPI143_2013 + 1;
template <> inline constexpr std::size_t cEnumCount<TEASMEMFC7Edition> = teASMEMFC7_2016 + 1;
template <> inline constexpr std::size_t cEnumCount<TESubStandardTR15377> = sstr15377_2018 + 1;
template <> inline constexpr std::size_t cEnumCount<TEGBT2624Edition> = teGBT2624_2006 + 1;
template <> inline constexpr std::size_t cEnumCount<TEGOST8586Edition> = teGOST8586_2005 + 1;
template <> inline constexpr std::size_t cEnumCount<TEudpRelOrAbs> = udpAbs + 1;
template <> inline constexpr std::size_t cEnumCount<TEWTNorm> = wtnAPI521 + 1;
template <> inline constexpr std::size_t cEnumCount<TEWTLoad> = wtlStatic + 1;
template <> inline constexpr std::size_t cEnumCount<TEWTPipes> = wtpSL + 1;
template <> inline constexpr std::size_t cEnumCount<TEWTStressCycle> = wtscNonUniform + 1;
template <> inline constexpr std::size_t cEnumCount<TEWTRuptureStrength> = wtrs100000 + 1;
template <> inline constexpr std::size_t cEnumCount<teSteelType> = stNoQualityControl + 1;
template <> inline constexpr std::size_t cEnumCount<teWeldingSeamClass> = wsK3 + 1;
template <> inline constexpr std::size_t cEnumCount<teWTCalcType> = ctTubeBent + 1;
template <> inline constexpr std::size_t cEnumCount<teEnterNE> = enE + 1;
template <> inline constexpr std::size_t cEnumCount<TEPSCalcKvP1P2> = pscKv + 1;
template <> inline constexpr std::size_t cEnumCount<TECalculationKind> = ckRecalculation + 1;
template <> inline constexpr std::size_t cEnumCount<TEResistorCalcKind> = rkRecalc + 1;
template <> inline constexpr std::size_t cEnumCount<TEHEType> = hetCross + 1;
template <> inline constexpr std::size_t cEnumCount<TEHEFlowInput> = hefiQvJacket + 1;
template <> inline constexpr std::size_t cEnumCount<TEHEDivision> = hedSquare + 1;
template <> inline constexpr std::size_t cEnumCount<TEHEUNRRe> = heurRe + 1;
template <> inline constexpr std::size_t cEnumCount<tRegressionType> = rtUndef + 1;
template <> inline constexpr std::size_t cEnumCount<tInputOf> = ioMeasuredValues + 1;
template <> inline constexpr std::size_t cEnumCount<tePrintTable> = ptHigh + 1;
template <> inline constexpr std::size_t cEnumCount<teSIOpeningChar> = ocProportional + 1;
template <> inline constexpr std::size_t cEnumCount<teSIAPI526Type> = apPilot + 1;
template <> inline constexpr std::size_t cEnumCount<teSIType> = tyWeight + 1;
template <> inline constexpr std::size_t cEnumCount<teSIBellows> = beNoBellows + 1;
template <> inline constexpr std::size_t cEnumCount<teSIConnection> = coClamp + 1;
template <> inline constexpr std::size_t cEnumCount<teSIExtPType> = eptVariable + 1;
template <> inline constexpr std::size_t cEnumCount<tTWMatClass> = twmB + 1;
template <> inline constexpr std::size_t cEnumCount<tAPIRDType> = APIrdtG + 1;
template <> inline constexpr std::size_t cEnumCount<tISORDType> = ISOrdtCF + 1;
template <> inline constexpr std::size_t cEnumCount<TELevelInput> = liI + 1;
template <> inline constexpr std::size_t cEnumCount<teavDrive> = drElectric + 1;
template <> inline constexpr std::size_t cEnumCount<teActing> = actDouble + 1;
template <> inline constexpr std::size_t cEnumCount<teFailSafe> = fsDARight + 1;
template <> inline constexpr std::size_t cEnumCount<teDAFailSafe> = fsdaLocked + 1;
template <> inline constexpr std::size_t cEnumCount<teActuatorType> = atVane + 1;
template <> inline constexpr std::size_t cEnumCount<teScotchYokeType> = syCanted + 1;
template <> inline constexpr std::size_t cEnumCount<teAvDutyClass> = dcContinuousModulating + 1;
template <> inline constexpr std::size_t cEnumCount<teEActuatorType> = eatLinear + 1;
template <> inline constexpr std::size_t cEnumCount<teCurrentType> = ctDC + 1;
template <> inline constexpr std::size_t cEnumCount<teCurrentFrequency> = cf60Hz + 1;
template <> inline constexpr std::size_t cEnumCount<teEFailSafe> = efsMechanicalFailSafe + 1;
template <> inline constexpr std::size_t cEnumCount<teExClassType> = ectNEC500 + 1;
template <> inline constexpr std::size_t cEnumCount<teExClassNEC505IEC> = eciIIIC + 1;
template <> inline constexpr std::size_t cEnumCount<teExClassNEC500> = ecnIII + 1;
template <> inline constexpr std::size_t cEnumCount<teExClassTemp> = ectT6 + 1;
template <> inline constexpr std::size_t cEnumCount<teProtectionClassType> = pctIECIP + 1;
// pcn13 has ordinal 16, so this gives 17, and cProtectionIPofNEMA has to list 17 classes.
template <> inline constexpr std::size_t cEnumCount<teProtectionClassNEMA> = pcn13 + 1;
template <> inline constexpr std::size_t cEnumCount<teProtectionClassIEC> = pci69 + 1;
template <> inline constexpr std::size_t cEnumCount<teCorrosionClass> = ccim2 + 1;
template <> inline constexpr std::size_t cEnumCount<teSILLevel> = slSIL4 + 1;
template <> inline constexpr std::size_t cEnumCount<tActValveCalcMethod> = avcmProduct + 1;
template <> inline constexpr std::size_t cEnumCount<teavPortType> = ptReduced + 1;
template <> inline constexpr std::size_t cEnumCount<teavDirection> = diDiscSide + 1;
template <> inline constexpr std::size_t cEnumCount<teavSeatDesign> = sdSoftSeat + 1;
template <> inline constexpr std::size_t cEnumCount<teavSeatingMethod> = smTorque + 1;
template <> inline constexpr std::size_t cEnumCount<teavMKStemOrientation> = amsoHorizontal + 1;
template <> inline constexpr std::size_t cEnumCount<teavBallDetails> = abdTrunnionMounted + 1;
template <> inline constexpr std::size_t cEnumCount<TEPdfContext> = pdfcMail + 1;
template <> inline constexpr std::size_t cEnumCount<TEExportTemplateKind> = etkWord + 1;
template <> inline constexpr std::size_t cEnumCount<TEFQFileFilterCol> = ffcParameter + 1;
template <> inline constexpr std::size_t cEnumCount<TEFQFileFilterOp> = ffoBegins + 1;
template <> inline constexpr std::size_t cEnumCount<TEFileSource> = fsFluvon + 1;
template <> inline constexpr std::size_t cEnumCount<TEFileAction> = faExport + 1;
template <> inline constexpr std::size_t cEnumCount<TEFLSortMode> = flsmCalcModule + 1;
template <> inline constexpr std::size_t cEnumCount<TEParamListKind> = plkCaptionName + 1;
template <> inline constexpr std::size_t cEnumCount<TEPrivateMarker> = prmNone + 1;
template <> inline constexpr std::size_t cEnumCount<TETempScope> = tsPublicOnly + 1;
// Counts fqtNone as well, 11 + 1 = 12, so a table of template kinds needs an entry for it too.
template <> inline constexpr std::size_t cEnumCount<TEFQTemplateKind> = fqtNone + 1;
template <> inline constexpr std::size_t cEnumCount<tRegReadMode> = rrmOnlyLM + 1;
template <> inline constexpr std::size_t cEnumCount<teFQRegistryKeys> = rkActuatedValve + 1;
// Gives 157 + 1 = 158 value names. It has to move to the new last member whenever a setting is
// appended, or the name table would have no place for it.
template <> inline constexpr std::size_t cEnumCount<teFQRegistryFields> = ofHiddenInfoTemplates + 1;
template <> inline constexpr std::size_t cEnumCount<TEModuleListDetails> = mldDetails + 1;
// The same number 29 as cCalcKindCount, needed separately because TEnumArray finds its default
// length only through cEnumCount.
template <> inline constexpr std::size_t cEnumCount<TECalcKind> = ckProConst + 1;
// clang-format on

} // namespace BasicDecl

// Array indexed by an enumeration, or by the subrange First..First+N-1 of it.
// Only the enumeration indexes it, as in the original typed arrays.
template <typename E, typename T, std::size_t N = BasicDecl::cEnumCount<E>, E First = E{}>
struct TEnumArray {
    // Rejects an enumeration without a count. For such a type cEnumCount keeps its general value
    // 0, N becomes 0, and the compiler stops here, instead of accepting an array without elements.
    static_assert(std::is_enum_v<E> && N > 0);
    // The only member and public, so the struct is an aggregate and is filled with double braces,
    // the outer for the struct and the inner for the array. Too many values do not compile, but
    // too few do: the rest becomes zero or a null pointer. Tables must therefore be extended
    // together with their enumeration.
    std::array<T, N> Items;

    // Ordinal of the first member that has an element; 0 unless First is given. TPipeClassCaptions
    // starts at pcDIN, so its element 0 belongs to pcDIN whatever ordinal pcDIN has.
    static constexpr std::size_t cFirst = static_cast<std::size_t>(First);
    // Shifts the ordinal down by cFirst and does not check the result. A member below First makes
    // the unsigned difference wrap to a huge index, and one behind the last gives an index of N or
    // more; both are undefined at run time. Ordinals from files have to pass InRange first.
    constexpr const T& operator[](E e) const { return Items[static_cast<std::size_t>(e) - cFirst]; }
    // The writing counterpart with the same precondition; it is what lets a tSpectrumValues be
    // filled band by band.
    constexpr T& operator[](E e) { return Items[static_cast<std::size_t>(e) - cFirst]; }
    // The number of elements, not the highest valid ordinal. With First above 0 the ordinals run
    // from cFirst to cFirst + N - 1, so a loop from 0 to size() fits only arrays that start at
    // ordinal 0.
    static constexpr std::size_t size() { return N; }
    // True when the ordinal (for example one read from a file) indexes the array.
    static constexpr bool InRange(std::size_t ordinal) {
        // Compares without subtracting, so a small ordinal cannot wrap into the valid range. For
        // an array over teHertz 4 is valid and 5 is not. A negative number passed in turns into a
        // very large unsigned one and is refused too.
        return ordinal >= cFirst && ordinal < cFirst + N;
    }
    // Iteration yields the elements in the order of the ordinals, without the member that belongs
    // to each. Only const iterators are handed out, so elements are changed through operator[].
    constexpr auto begin() const { return Items.begin(); }
    constexpr auto end() const { return Items.end(); }
    // Compares element by element. For caption tables the elements are pointers, so two tables
    // with the same wording are equal only if they point to the same literals.
    friend constexpr bool operator==(const TEnumArray&, const TEnumArray&) = default;
};

// Set of an enumeration: a bit set with bit n for ordinal n.
template <typename E> class TEnumSet {
    // Ordinals are used as bit numbers, which makes sense for enumerations alone; a TEnumSet<int>
    // does not compile.
    static_assert(std::is_enum_v<E>);
    // The size follows the underlying type, not the number of members. For uint8_t the maximum is
    // 255, so there are 256 bits and each possible ordinal has a place, even one that no member
    // uses. An enumeration with a wider underlying type would make each set enormous, which is why
    // the lists here state uint8_t.
    static constexpr std::size_t cBitCount =
        std::size_t(std::numeric_limits<std::underlying_type_t<E>>::max()) + 1;
    // Rounds up to whole words: (256 + 63) / 64 = 4, so a set of a uint8_t enumeration takes 32
    // bytes.
    static constexpr std::size_t cWords = (cBitCount + 63) / 64;

public:
    // The empty set; all words are zeroed by the initialiser of fBits.
    constexpr TEnumSet() = default;
    // Accepts a plain list of members in any order; duplicates do no harm, since Include only sets
    // a bit. Being constexpr, it allows sets such as cGlobeValves to be built by the compiler.
    constexpr TEnumSet(std::initializer_list<E> members) {
        for (E m : members)
            Include(m);
    }
    // The members first..last (both included).
    static constexpr TEnumSet Range(E first, E last) {
        // Starts empty, and if first lies behind last the loop does not run at all, so the result
        // is the empty set.
        TEnumSet s;
        // The counter is a std::size_t and not a member of the enumeration, so it can step past
        // ordinal 255 and end the loop. For ofPropertiesDB to ofAVEActuatorsDB it runs from 81 to
        // 91; 81 / 64 = 1 and 81 % 64 = 17, so bits 17 to 27 of word 1 are set.
        for (std::size_t i = Ord(first); i <= Ord(last); ++i)
            s.fBits[i / 64] |= uint64_t(1) << (i % 64);
        return s;
    }
    // The set whose members 0..63 are the bits of `bits`.
    static constexpr TEnumSet FromBits(uint64_t bits) {
        // Words 1 and up stay zero, so the result never contains a member with an ordinal above
        // 63.
        TEnumSet s;
        // The bits are taken over unchecked, including those that no member of the enumeration
        // has. They count in IsEmpty and in comparisons.
        s.fBits[0] = bits;
        return s;
    }

    // The quotient selects the word and the remainder the bit in it. ofODCFluidMethod has ordinal
    // 128, so 128 / 64 = 2 and 128 % 64 = 0 lead to the lowest bit of word 2. With uint8_t every
    // possible value stays inside the array.
    constexpr bool Contains(E m) const { return (fBits[Ord(m) / 64] >> (Ord(m) % 64)) & 1u; }
    // The one is widened to 64 bits before the shift. A plain int would be too narrow for bit
    // positions from 32 on, and the shift would be undefined.
    constexpr void Include(E m) { fBits[Ord(m) / 64] |= uint64_t(1) << (Ord(m) % 64); }
    // Inverts a 64-bit mask, so the other 63 bits of the word survive; excluding an absent member
    // changes nothing.
    constexpr void Exclude(E m) { fBits[Ord(m) / 64] &= ~(uint64_t(1) << (Ord(m) % 64)); }
    constexpr bool IsEmpty() const {
        // Stops at the first word that has a bit set, so all words are read only when the set is
        // empty or its bits lie in the last one.
        for (uint64_t w : fBits)
            if (w)
                return false;
        // Reached only after each word was zero.
        return true;
    }
    // Bits of the ordinals 64*word .. 64*word+63.
    constexpr uint64_t Bits(std::size_t word = 0) const { return word < cWords ? fBits[word] : 0; }

    // Union. The left operand is a copy that serves as the result, so neither argument changes.
    // C++ precedence applies: a + b * c is the union of a with the intersection of b and c.
    friend constexpr TEnumSet operator+(TEnumSet a, const TEnumSet& b) {
        for (std::size_t i = 0; i < cWords; ++i)
            a.fBits[i] |= b.fBits[i];
        return a;
    }
    // Difference: keeps the members of a that are not in b. Members that only b has are ignored,
    // so {vtBall} - {vtAxial} is still {vtBall}.
    friend constexpr TEnumSet operator-(TEnumSet a, const TEnumSet& b) {
        for (std::size_t i = 0; i < cWords; ++i)
            a.fBits[i] &= ~b.fBits[i];
        return a;
    }
    // Intersection, the members common to both. To test whether two sets overlap, call IsEmpty on
    // this result.
    friend constexpr TEnumSet operator*(TEnumSet a, const TEnumSet& b) {
        for (std::size_t i = 0; i < cWords; ++i)
            a.fBits[i] &= b.fBits[i];
        return a;
    }
    // Compares all words, so sets are equal only when every bit agrees, however they were built.
    friend constexpr bool operator==(const TEnumSet&, const TEnumSet&) = default;

private:
    // The one place where a member becomes a bit number; the cast works for scoped and unscoped
    // enumerations alike.
    static constexpr std::size_t Ord(E m) { return static_cast<std::size_t>(m); }
    // The braces zero all the words. Without them a set on the stack would start with random
    // members. Bit 0 of word 0 belongs to ordinal 0.
    std::array<uint64_t, cWords> fBits{};
};

// One caption per member of an enumeration; German, translated when shown.
template <typename E> using TCaptions = TEnumArray<E, const char16_t*>;
// Captions of the standard pipe classes pcDIN..pcEN1092.
using TPipeClassCaptions = TEnumArray<tPipeClass, const char16_t*, 3, pcDIN>;

// Operating points 0..4 and the range 0..3.
using teNoPs = uint8_t;
using teNoOs = uint8_t;

// One value per octave band of teHertz; one value per third-octave band.
using tSpectrumValues = TEnumArray<teHertz, Extended>;
using tTerzBand = std::array<Extended, 33>;

using TInvisibleReason = TEnumSet<TEInvisibleReason>;
using teForbiddenSubstanceTypes = TEnumSet<teSubstanceType>;
using TExportTemplateKinds = TEnumSet<TEExportTemplateKind>;

// Position and size in whole units, in contrast to TDoubleRect, which stores the two corners.
// Converting needs Width = Right - Left, and copying field by field would mistake an edge for a
// size.
struct TBounds {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // Compares all four numbers, so a rectangle that was moved but not resized is a different one.
    friend constexpr bool operator==(const TBounds&, const TBounds&) = default;
};

// An aggregate whose order matters: {Left, Top} in TDoubleRect fills X first and then Y.
struct TDoublePoint {
    double X = 0;
    double Y = 0;
    // Compares the doubles exactly, without a tolerance. Points from different calculations may
    // differ in the last digits and then count as unequal, and a point with a NaN is not even
    // equal to itself.
    friend constexpr bool operator==(const TDoublePoint&, const TDoublePoint&) = default;
};

// Holds the edges themselves. Nothing keeps Left below Right or Top below Bottom; the corner
// setters store what they are given, so a swapped pair of corners stays swapped.
struct TDoubleRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    // Returns a copy of the corner, so changing the result does not move the rectangle; SetTopLeft
    // does that.
    constexpr TDoublePoint TopLeft() const { return {Left, Top}; }
    constexpr TDoublePoint BottomRight() const { return {Right, Bottom}; }
    // Moves one corner and leaves the other where it is, which changes the size. The rectangle
    // from 0, 0 to 10, 5 becomes, after a call with 2, 1, the one from 2, 1 to 10, 5, with width 8
    // instead of 10. To shift a rectangle, set both corners.
    constexpr void SetTopLeft(const TDoublePoint& p) {
        Left = p.X;
        Top = p.Y;
    }
    // Counterpart of SetTopLeft: Left and Top stay, so this call resizes the rectangle from its
    // upper left corner.
    constexpr void SetBottomRight(const TDoublePoint& p) {
        Right = p.X;
        Bottom = p.Y;
    }
    friend constexpr bool operator==(const TDoubleRect&, const TDoubleRect&) = default;
};

// Receives the name of the changed parameter.
using TInputChangeEvent = std::function<void(const QString& name)>;
// Compares two list items: negative, zero or positive.
using TMyListSortCompare = std::function<int32_t(void* item1, void* item2)>;

namespace BasicDecl {

// The highest index, not a count: points 0 to 4 need arrays of cMaxNoPs + 1 = 5 elements and loops
// with <=.
inline constexpr teNoPs cMaxNoPs = 4;
// Also inclusive, so there are four values, 0 to 3. teNoOs and teNoPs are both plain uint8_t, and
// the compiler does not notice when one index is used for the other.
inline constexpr teNoOs cMaxNoOs = 3;

// The highest kind that the automation server checks at start.
inline constexpr TECalcKind MaxCalcKind = ckSteamCooler;

// Comparison precision in decimal digits (initially 11), per thread.
uint8_t cDigits();
// Stores the low byte of Value.
void SetCDigits(int32_t value);

// Step of exponents in engineering number formats (initially 3).
extern uint8_t CExpStep;

// Auto-save copies of the calculation framework.
extern bool DoAutoSave;
// Like DoAutoSave it exists once for the whole process and is not kept per thread, in contrast to
// the comparison precision above. Threads that change it while others read it have to be
// synchronised by the caller.
extern QString AutoSaveFolder;

// Raises EAbstractError "Abstract Error: <className>.<methodName>"; called by
// virtual operations that a derived class must override.
[[noreturn]] void RaiseAbstract(const QString& className, const QString& methodName);

// Octave-band frequencies in Hz.
inline constexpr TEnumArray<teHertz, int32_t> cHertz{{500, 1000, 2000, 4000, 8000}};

// Third-octave centre frequencies in Hz.
inline constexpr tTerzBand cfi{
    12.5L,   16.0L,   20.0L,   25.0L,    31.5L,    40.0L,    50.0L,    63.0L,   80.0L,
    100.0L,  125.0L,  160.0L,  200.0L,   250.0L,   315.0L,   400.0L,   500.0L,  630.0L,
    800.0L,  1000.0L, 1250.0L, 1600.0L,  2000.0L,  2500.0L,  3150.0L,  4000.0L, 5000.0L,
    6300.0L, 8000.0L, 10000.0L, 12500.0L, 16000.0L, 20000.0L};
// Catches a table that is too short. The type fixes 33 elements, and missing ones would be filled
// with zero, so the last one would no longer be 20000. Surplus values are refused by the compiler
// anyway. The octave bands of teHertz sit at indices 16, 19, 22, 25 and 28.
static_assert(cfi.back() == 20000.0L, "33 bands");
// 33 undefined values (MathUtil::NA()).
extern const tTerzBand cClearfi;
// All 33 bands are zero through the empty braces. Zero is a valid number that takes part in
// calculations, whereas cClearfi marks its bands as undefined; the two are not interchangeable as
// starting values.
inline constexpr tTerzBand cZerofi{};

// Upper limits of the AGA8 mole fractions in percent.
inline constexpr TEnumArray<tAGAItems, Extended> cAGA8MaxValues{
    {100, 100, 100, 100, 12, 6, 6, 4, 4, 5, 50, 50, 50, 50, 100, 21, 3, 5, 100, 3, 1}};

// The IP class equivalent to each NEMA class.
inline constexpr TEnumArray<teProtectionClassNEMA, teProtectionClassIEC> cProtectionIPofNEMA{
    {pciNA, pciNA, pci55, pci55, pci55, pci66, pci66, pci53, pci67, pci68, pciNA, pciNA, pciNA,
     pciNA, pci54, pci54, pci54}};

// Bits 0, 7 and 8 are set, so Bits() gives 1 + 128 + 256 = 385. vtAxial and vtDiaphragmValve are
// neighbours of these members in the list but not part of the set.
inline constexpr TEnumSet<teCVValveTypes> cGlobeValves{vtGlobe, vtAngleSeat, vtAngle};
// Bits 3 and 10, so Bits() gives 8 + 1024 = 1032; vtRotary and vtButterfly are not included.
inline constexpr TEnumSet<teCVValveTypes> cBallValves{vtBall, vtSleevedPlugValves};
// Seven members in word 0: bits 1, 4, 5, 6, 7, 11 and 12, together 0x18F2. stWater, stAir and
// stSolution are among those that remain outside.
inline constexpr teForbiddenSubstanceTypes cSetNoMixes{
    stPulpe, stAGA, stGERG, stGasMixStd, stLiqMixStd, stGasMixNist, stLiqMixNist};
// The registry fields that hold database folders.
inline constexpr TEnumSet<teFQRegistryFields> cFQDBRegistryFields =
    TEnumSet<teFQRegistryFields>::Range(ofPropertiesDB, ofAVEActuatorsDB);

// File extensions of the template kinds (without the dot).
inline constexpr TEnumArray<TEFQTemplateKind, const char16_t*> C_FQTemplateExt{
    {u"lhd", u"lft", u"unt", u"sgn", u"adt", u"fqe_u8", u"vtf", u"spl", u"fqform", u"", u"", u""}};

// A pointer to a UTF-16 literal, as are the names that follow. Comparing two such constants with
// == compares addresses, so a comparison of the wording has to go through a string class.
inline constexpr const char16_t* cProgNameFLUVON = u"FLUVON";
// Written out in full and not put together from cProgNameFLUVON, so a change of the program name
// has to be made in both constants.
inline constexpr const char16_t* cProgNameAndVersion = u"FLUVON 11";
inline constexpr const char16_t* cCompanyNameKelvo = u"Kelvo GmbH";

// Scopes of the settings store: the current user's and the local machine's.
enum class TRootKey : uint8_t { CurrentUser, LocalMachine };
// TRootKey is a scoped enumeration, unlike the lists above, so the value does not turn into an
// integer by itself. Code that uses this name addresses the settings of the current user.
inline constexpr TRootKey cRootKey = TRootKey::CurrentUser;
// The settings shared by all users of the machine. Code that follows a tRegReadMode of rrmOnlyLM
// has this scope to read, and rrmOnlyUser corresponds to cRootKey.
inline constexpr TRootKey cRootKeyMachine = TRootKey::LocalMachine;

// Subkey names below the program key, and value names.
extern const TEnumArray<teFQRegistryKeys, const char16_t*> CRegistryKeyNames;
// One name per field, found by ordinal, in the order of teFQRegistryFields. A missing name at the
// end would not be noticed by the compiler and would leave a null pointer. Being extern, the table
// cannot be used in constant expressions.
extern const TEnumArray<teFQRegistryFields, const char16_t*> CRegistryFieldNames;
// Registry class name of each calculation kind, used for its file association.
extern const TEnumArray<TECalcKind, const char16_t*> C_RegClassName;

// Folder names, each appended to a base folder (translatable texts); "/" on disk.
inline constexpr const char16_t* cDataDirName = u"Data/";
// The name ends with a slash, so a file name can follow directly. The base folder in front has to
// end with a separator of its own, as none is put at the start here.
inline constexpr const char16_t* cSchemataDirName = u"Schemata/";
inline constexpr const char16_t* cTemplateDirName = u"Templates/";
inline constexpr const char16_t* cInfoTemplateDirName = u"InfoTemplates/";
// Contains two levels, Examples and the language below it. Code that creates the folder has to
// create the parent too.
inline constexpr const char16_t* cExampleDirNameEn = u"Examples/English/";
// The German counterpart below the same parent folder; the last level is spelled Deutsch and not
// German.
inline constexpr const char16_t* cExampleDirNameDe = u"Examples/Deutsch/";
inline constexpr const char16_t* cInfoImageDirName = u"InfoImages/";

// The maker's web site and download server.
inline constexpr const char16_t* cHomePage = u"www.fluvon.example/deutsch";
// Carries its scheme, in contrast to cHomePage, which starts directly with the host name. Code
// that treats both alike has to supply a scheme for the home page.
inline constexpr const char16_t* cFeaturesURL = u"https://www.fluvon.example/features";
inline constexpr const char16_t* cDownloadPage = u"https://www.fluvon.example/downloads/fluvon-11";
inline constexpr const char16_t* cServiceReleasesURL =
    u"http://download.fluvon.example/11/Version/Fluvon History (en).htm";
// Like the history address above, the text contains spaces in its file name, so it has to be
// percent-encoded before it goes into a request.
inline constexpr const char16_t* cDatabaseUpdatesURL =
    u"http://download.fluvon.example/11/Version/Fluvon Database Updates (en).htm";
inline constexpr const char16_t* cVersionURL =
    u"https://download.fluvon.example/11/Version/FLUVONInfo11.txt";
// Ends with a slash and names a folder; the file to fetch is appended to it.
inline constexpr const char16_t* cDatabaseURL = u"http://download.fluvon.example/11/Databases/";
// Has the same text as cDatabaseURL but is a constant of its own, so the place of the control
// valve databases can be changed without touching the others. cAVDatabaseURL already points one
// folder deeper.
inline constexpr const char16_t* cCVDatabaseURL = u"http://download.fluvon.example/11/Databases/";
inline constexpr const char16_t* cAVDatabaseURL =
    u"http://download.fluvon.example/11/Databases/11.1/";
inline constexpr const char16_t* cExportTemplateURL =
    u"http://download.fluvon.example/11/Exporttemplates/";
// Leads to the English resources; no counterpart for another language is declared next to it.
inline constexpr const char16_t* cInfoUrl = u"http://download.fluvon.example/11/Resources/English/";

// Display names of the special substances (keys "*Wasser/Wasserdampf", "*Pulpe",
// "*Erdgas (AGA8)", "*Naturgas (AGA8)", "*Stoffgemisch (GERG)", "*Erdgas (GERG)",
// "*Naturgas (GERG)", "*Stoffgemisch (Gas)", "*Stoffgemisch (Fluessig)", in
// this order): the German one, and the English one for database language 3.
struct TFluidNames {
    // The name for every database language other than 3, including languages that are neither
    // German nor English.
    const char16_t* German;
    // Several German names can share one English text: "Erdgas (AGA8)" and "Naturgas (AGA8)" both
    // become "Natural gas (AGA8)". The English name therefore does not lead back to a single key.
    const char16_t* English;
};
// An entry is found by its position only, and the nine keys listed above have to stay in step with
// it. Index 0 is water, 2 and 3 are the AGA8 gases, 4 to 6 the GERG ones and 7 and 8 the plain
// mixtures. If an entry were dropped, the array would keep its length and end in null pointers.
inline constexpr std::array<TFluidNames, 9> cFluidNames{{
    {u"Wasser", u"Water"},
    {u"Pulpe", u"Pulp"},
    {u"Erdgas (AGA8)", u"Natural gas (AGA8)"},
    {u"Naturgas (AGA8)", u"Natural gas (AGA8)"},
    {u"Stoffgemisch (GERG)", u"Mixture (GERG)"},
    {u"Erdgas (GERG)", u"Natural gas (GERG)"},
    {u"Naturgas (GERG)", u"Natural gas (GERG)"},
    {u"Stoffgemisch (Gas)", u"Mixture (gas)"},
    {u"Stoffgemisch (Fluessig)", u"Mixture (liquid)"},
}};

// Suffixes of captions of values of the second, third and extra operating point.
inline constexpr const char16_t* cOP2 = u",Bp2";
// The number in the suffix is the ordinary number of the point: this one marks the third, which a
// count from 0 would call 2. The comma belongs to the text, so the suffix is appended to a caption
// without a separator.
inline constexpr const char16_t* cOP3 = u",Bp3";
// Marks the extra point, which has no number of its own.
inline constexpr const char16_t* cOPX = u",x";

// Captions of enumeration members (German; translated when shown).
// clang-format off
extern const TCaptions<tPipeClass> cPipeClassText;
// cPreferredExClassText below is a second table over the same enumeration. Both have to be
// extended when a class is added.
extern const TCaptions<tExClass> cExClassText;
// One of six tables of type TPipeClassCaptions. They hold three entries that begin with pcDIN, so
// a class in front of pcDIN must not be used as an index; InRange tells whether an ordinal fits.
extern const TPipeClassCaptions cDNShortCaption;
extern const TPipeClassCaptions cDNShortCaption1;
extern const TPipeClassCaptions cDNShortCaption2;
extern const TPipeClassCaptions cPNShortCaption;
extern const TPipeClassCaptions cPNVShortCaption;
extern const TPipeClassCaptions cPNCaption;
extern const TCaptions<tPreferredStandard> cPreferredStandardText;
// Covers the full list of pipe classes from ordinal 0, in contrast to the three-element tables
// above. A value that is valid here need not be valid there.
extern const TCaptions<tPipeClass> cPreferredPipeClassText;
extern const TCaptions<tExClass> cPreferredExClassText;
extern const TCaptions<TEDetailLevel> cDetailLevel;
extern const TCaptions<TEFluidState> cFluidState;
extern const TCaptions<TEdp2PhaseMethod> cdp2PhaseMethod;
// Seven entries, the last for phUndef. A phase of type teCalculatedPhase needs cCalculatedPhase,
// since there the undefined phase comes first.
extern const TCaptions<TEPhase> CPhase;
extern const TCaptions<TENoYes> CNoYes;
extern const TCaptions<teRange> cRange;
extern const TCaptions<teStandardConditions> cStandardConditions;
extern const TCaptions<teCalculatedPhase> cCalculatedPhase;
extern const TCaptions<teSaturatedPhase> cSaturatedPhase;
extern const TCaptions<tOPBoreType> cOPBoreTypeText;
// Second wording for the same two bore types. Each ordinal means the same in both tables; only the
// text shown differs.
extern const TCaptions<tOPBoreType> cOPBoreTypeText10;
extern const TCaptions<TEGasMedium> CGasMedium;
extern const TCaptions<TELiqMedium> CLiqMedium;
extern const TCaptions<TEPulpeType> CPulpeType;
extern const TCaptions<TEHumidityType> CHumidityType;
extern const TCaptions<TERhonRiM> CRhonRiM;
extern const TCaptions<TEViscosityType> CViscosityType;
extern const TCaptions<TECVFlowState> cCVFlowState;
extern const TCaptions<TECVFlowType> cCVFlowType;
// Entry 0 is the caption for entering H and entry 1 the one for X, following the members and not
// the name of the table.
extern const TCaptions<TECVEnterXorH> cCVEnterXorH;
extern const TCaptions<TECVEnterDhOrN0> cCVEnterDhOrN0;
extern const TCaptions<teCvInwardFlow> cCVInwardFlow;
extern const TCaptions<teCVValveTypes> cCVValveTypes;
extern const TCaptions<teCVGlobeDetails> cCVGlobeDetails;
extern const TCaptions<teCVAxialDetails> cCVAxialDetails;
extern const TCaptions<teCVRotaryDetails> cCVRotaryDetails;
extern const TCaptions<teCVButterflyDetails> cCVButterflyDetails;
extern const TCaptions<teCVBallValveDetails> cCVBallValveDetails;
extern const TCaptions<teCvViscosityNorm> cCvViscosityNorm;
extern const TCaptions<teCVNoiseNormGas> cCVNoiseNormGas;
extern const TCaptions<teCVNoiseNormLiquid> cCVNoiseNormLiquid;
extern const TCaptions<teCharacteristicType> cCharacteristicType;
extern const TCaptions<teCalcType> cCalcType;
extern const TCaptions<teCvWIType> cCvWIType;
extern const TCaptions<teCvValveClass> cCvValveClass;
extern const TCaptions<teCvGlobeClass> cCvGlobeClass;
// Three tables describe the same nine hardness classes, this one, cCVHardClass and
// cCVHardClassData. A class added to teCvHardClass needs an entry at the same position in each of
// them.
extern const TCaptions<teCvHardClass> cCVHardClassShort;
extern const TCaptions<teCvHardClass> cCVHardClass;
extern const TCaptions<teCvHardClass> cCVHardClassData;
extern const TCaptions<teCvActuatorType> cCVActuatorType;
// The captions follow the order of the members, IV, V, VI, III, II. A selection list filled
// straight from the table shows them in this order, and its row number is the ordinal.
extern const TCaptions<teSeatSealing> cSeatSealing;
extern const TCaptions<teLowNoise> cLowNoise;
extern const TCaptions<teAntiCav> cAntiCav;
extern const TCaptions<teCVApplication> cCVApplication;
extern const TCaptions<teCvValveTechDesign> cCvValveTechDesign;
extern const TCaptions<teCvWIApplication> cCvWIApplication;
extern const TCaptions<teCvT2orDtv> cCvT2orDtv;
extern const TCaptions<teCvP2orDp> cCvP2OrDp;
extern const TCaptions<teCvKvOrH> cCvKvOrH;
extern const TCaptions<teCvKvnorAn> cCvKvnorAn;
extern const TCaptions<teControl> cControl;
extern const TCaptions<teControlRange> cControlRange;
extern const TCaptions<teCiBase> cCiBase;
// Eight entries; the caption for the unknown case is at index 6 and the one for rcCiBased behind
// it.
extern const TCaptions<teRecommendedCharacteristic> cRecommendedCharacteristic;
extern const TCaptions<teSetPoint> cSetPoint;
extern const TCaptions<teMeasurement> cMeasurement;
extern const TCaptions<teLevelDisturbance> cLevelDisturbance;
extern const TCaptions<tePressureControl> cPressureControl;
extern const TCaptions<teApplication> cApplication;
extern const TCaptions<teHeaterDisturbance> cHeaterDisturbance;
extern const TCaptions<teSVA0ord0> cSVA0ord0;
extern const TCaptions<teSVPipeType> cSVPipeType;
extern const TCaptions<teSteelType> cSteelType;
extern const TCaptions<teWeldingSeamClass> cWeldingSeamClass;
extern const TCaptions<teWTCalcType> cWTCalcType;
extern const TCaptions<teEnterNE> CEnterNE;
extern const TCaptions<TEEnterDi> CEnterDi;
extern const TCaptions<TEEnterDiWall> CEnterDiWall;
extern const TCaptions<TEEnterCf> CEnterCf;
extern const TCaptions<TEQmOrQv> CQmOrQv;
extern const TCaptions<TEXOrQm> CXOrQm;
extern const TCaptions<TEDwOrDp> CDwOrDp;
extern const TCaptions<TEQmOrQvMoist> CQmOrQvMoist;
extern const TCaptions<TESZWhatToCalc> CSZWhatToCalc;
extern const TCaptions<TEOPApproach> COPApproach;
extern const TCaptions<TEOPTaps> COPTaps;
extern const TCaptions<TEOPType> COPType;
extern const TCaptions<TEOPPackage> COPPackage;
extern const TCaptions<TEEnteru> CEnteru;
extern const TCaptions<TEFitting> CFitting;
extern const TCaptions<TEFMWhatToCalc> CFMWhatToCalc;
extern const TCaptions<TEFMAddFactor> CFMAddFactor;
// Second set of captions for the additional factors. It has the same three positions as
// CFMAddFactor, so a stored ordinal can be shown with either.
extern const TCaptions<TEFMAddFactor> CFMAddFactorCV10;
extern const TCaptions<TEFMReduceAorB> cFMReduceAorB;
// Indexed by the device family TEDevice. A TEFMDevice does not compile as an index, which keeps
// the two device lists apart.
extern const TCaptions<TEDevice> cDevice;
extern const TCaptions<TEOrifice> cOrifice;
extern const TCaptions<TETaps> cTaps;
extern const TCaptions<TETapOrientation> cTapOrientation;
extern const TCaptions<TENozzle> cNozzle;
extern const TCaptions<TEVenturi> cVenturi;
extern const TCaptions<TEIOManufacturer> cIOManufacturer;
extern const TCaptions<TERosemountSeries> cRosemountSeries;
extern const TCaptions<TEFoxboroSeries> cFoxboroSeries;
extern const TCaptions<TETaylorSeries> cTaylorSeries;
extern const TCaptions<TEBase> cBase;
extern const TCaptions<TEISO5167Edition> cISO5167Edition;
extern const TCaptions<TETR15377Edition> cTR15377Edition;
// Kept apart from cTR15377Edition although both have two entries for the same years; each is
// indexed by its own type.
extern const TCaptions<TESubStandardTR15377> cSubStandardTR15377;
extern const TCaptions<TEAPI143Edition> cAPI143Edition;
extern const TCaptions<TEGBT2624Edition> cGBT2624Edition;
extern const TCaptions<TEGOST8586Edition> cGOST8586Edition;
extern const TCaptions<TEASMEMFC7Edition> cASMEMFC7Edition;
extern const TCaptions<TEudpRelOrAbs> CudpRelOrAbs;
extern const TCaptions<teLowNoiseDesign> cLowNoiseDesign;
extern const TCaptions<teResistorType> cResistorType;
extern const TCaptions<teSubstanceType> cSubstanceType;
// Runs parallel to cSubstanceType with 14 entries, so a substance type needs a text in both
// tables.
extern const TCaptions<teSubstanceType> cSubstanceTypeNotSupported;
extern const TCaptions<teRegime> cRegime;
extern const TCaptions<teMatNorm> cMatNorm;
extern const TCaptions<TEWTNorm> CWTNorm;
extern const TCaptions<TEWTLoad> CWTLoad;
extern const TCaptions<TEWTPipes> CWTPipes;
extern const TCaptions<TEWTStressCycle> CWTStressCycle;
extern const TCaptions<TEWTRuptureStrength> CWTRuptureStrength;
// Follows the order P2, P1, Kv of the members; the table name gives the reverse.
extern const TCaptions<TEPSCalcKvP1P2> CPSCalcKvP1P2;
extern const TCaptions<TECalculationKind> CCalculationKind;
extern const TCaptions<TEResistorCalcKind> CResistorCalcKindCv;
// Two tables caption TEResistorCalcKind, one with the ending Cv and this one with Op. The ordinals
// mean the same in both, and the caller selects the wording.
extern const TCaptions<TEResistorCalcKind> CResistorCalcKindOp;
extern const TCaptions<TEHEType> CHEType;
extern const TCaptions<TEHEFlowInput> CHEFlowInput;
extern const TCaptions<TEHEDivision> CHEDivision;
extern const TCaptions<TEHEUNRRe> CHEUNRRe;
// Entry 3 is for eight cycles and entry 4 for six, as in teCycles. Sorting the captions by number
// would break the link to the ordinals.
extern const TCaptions<teCycles> cCycles;
extern const TCaptions<tRegressionType> cRegressionType;
extern const TCaptions<tInputOf> cInputOf;
extern const TCaptions<tePrintTable> cPrintTable;
extern const TCaptions<teSIOpeningChar> cSIOpeningChar;
extern const TCaptions<teSIAPI526Type> cSIAPI526Type;
extern const TCaptions<teSIType> cSIType;
extern const TCaptions<teSIBellows> cSIBellows;
extern const TCaptions<teSIConnection> cSIConnection;
extern const TCaptions<teSIExtPType> cSIExtPType;
extern const TCaptions<tTWMatClass> cTWMatClass;
extern const TCaptions<TELevelInput> CLevelInput;
extern const TCaptions<teFailSafe> cFailSafe;
extern const TCaptions<teDAFailSafe> cDAFailSafe;
extern const TCaptions<teActuatorType> cActuatorType;
extern const TCaptions<teScotchYokeType> cScotchYokeType;
extern const TCaptions<tActValveCalcMethod> cActValveCalcMethod;
extern const TCaptions<teavPortType> cavPortType;
extern const TCaptions<teavDirection> cavDirection;
extern const TCaptions<teavSeatDesign> cavSeatDesign;
extern const TCaptions<teavSeatingMethod> cavSeatingMethod;
extern const TCaptions<teActing> cavActing;
extern const TCaptions<teavDrive> cavDrive;
// A shorter wording for the same four drives as cavDrive, entry by entry.
extern const TCaptions<teavDrive> cavDriveShort;
extern const TCaptions<teavMKStemOrientation> cavMKStemOrientation;
extern const TCaptions<teavBallDetails> cavBallDetails;
extern const TCaptions<teEActuatorType> cEActuatorType;
extern const TCaptions<teExClassType> cExClassType;
extern const TCaptions<teExClassNEC505IEC> cExClassNEC505IEC;
// The short form parallel to cExClassNEC505IEC; both have nine entries starting with the one for
// eciNA.
extern const TCaptions<teExClassNEC505IEC> cExClassNEC505IECShort;
extern const TCaptions<teExClassNEC500> cExclassNEC500;
extern const TCaptions<teExClassNEC500> cExclassNEC500Short;
extern const TCaptions<teExClassTemp> cExClassTemp;
extern const TCaptions<teProtectionClassType> cProtectionClassType;
extern const TCaptions<teProtectionClassNEMA> cProtectionClassNEMA;
extern const TCaptions<teProtectionClassIEC> cProtectionClassIEC;
extern const TCaptions<teCorrosionClass> cCorrosionClass;
extern const TCaptions<teSILLevel> cSILLevel;
extern const TCaptions<teCurrentType> cCurrentType;
// Short form parallel to cCurrentType: entry 0 is ctAC3, entry 1 is ctAC1 and entry 2 is ctDC in
// both.
extern const TCaptions<teCurrentType> cShortCurrentType;
extern const TCaptions<teCurrentFrequency> cCurrentFrequency;
extern const TCaptions<teAvDutyClass> cAvDutyClass;
extern const TCaptions<teEFailSafe> cEFailSafe;
extern const TCaptions<tAGAItems> cAGAItems;
// Second of three tables over the 21 gas components. Like cAGAItems and cAGACasNos it is read with
// a tAGAItems, so one component gives matching entries from all three.
extern const TCaptions<tAGAItems> cAGACFItems;
// The entries are texts like the captions, not numbers, since a CAS number contains hyphens.
extern const TCaptions<tAGAItems> cAGACasNos;
extern const TCaptions<TEFQFileFilterCol> CFilterColNames;
// Eight operator names in the order of TEFQFileFilterOp; index 0 is for equal and index 7 for
// begins.
extern const TCaptions<TEFQFileFilterOp> CFilterOpNames;
extern const TCaptions<TEFileSource> C_FileSource;
// Five entries; index 0 belongs to faUndefined, so even an action that was not set has a text.
extern const TCaptions<TEFileAction> C_FileAction;
// clang-format on

} // namespace BasicDecl

// ==== Caption catalogue ====================================================
// Named translatable texts: rsX() gives the translated text, a text with
// placeholders takes its arguments, rsX(a, b); rsX.Source is the German text.
#include "base/rtl/ResourceString.h"

#include <span>

namespace BasicDecl {

// clang-format off
extern const TResourceString rsISOText;
// A text without placeholders has the type TResourceString and is called with empty parentheses.
// The order of the declarations is the one Catalogue() promises, so a new text has to be put at
// the same place in both.
extern const TResourceString rsANSIText;
extern const TResourceString rsEN1092Text;
extern const TResourceString rsDINText;
extern const TResourceString rsProgramKey;
extern const TResourceString rs_dsReadOnly;
extern const TResourceString rs_dsInvisible;
extern const TResourceString rs_dsDisabled;
extern const TResourceString rsABBTaylor1330;
extern const TResourceString rsFoxboroIFOU;
extern const TResourceString rsFoxboroIFO;
extern const TResourceString rsFoxboroIFOA;
extern const TResourceString rsRosemount1195;
extern const TResourceString rsRosemount1595;
extern const TResourceString rsRosemount405P;
extern const TResourceString rsRosemount405C;
// The template argument states what the call must supply, here one QString: rsKopie(name). A call
// with a wrong number of arguments or an unsuitable type is refused by the compiler, not
// discovered when the text is shown.
extern const TResourceFormat<QString> rsKopie;
extern const TResourceString rsNEC500Text;
extern const TResourceString rsNEC505IECText;
extern const TResourceString rsDefault;
extern const TResourceString rsASMEText;
extern const TResourceString rs_OverRuled;
extern const TResourceString rs_vsMinusInfinity;
extern const TResourceString rs_vsInfinity;
extern const TResourceString rs_vsFaulty;
extern const TResourceString rs_vsUndefined;
extern const TResourceString rs_vsNormal;
extern const TResourceString rs_isCalculated;
extern const TResourceString rs_isDataBase;
extern const TResourceString rs_isUser;
extern const TResourceString rs_dsCutOff;
extern const TResourceString rsStandardResistrorCalc2;
extern const TResourceString rsStandardResistrorCalc1;
extern const TResourceString rsUseAGA8InstaedOfGERG3;
extern const TResourceString rsUseAGA8InstaedOfGERG2;
extern const TResourceString rsUseAGA8InstaedOfGERG1;
extern const TResourceString rsFileStreamError;
extern const TResourceString rsFileHeaderCorrupt_FileFormat;
extern const TResourceString rsFileHeaderCorrupt_FileVersion;
extern const TResourceString rsFileHeaderCorrupt_FileIdent;
// The only one of the neighbouring file errors that takes an argument; the stream error and the
// three header errors are fixed texts.
extern const TResourceFormat<QString> rsFileReadError;
extern const TResourceString rsInSchliessrichtung;
extern const TResourceString rsGegenSchliessrichtung;
extern const TResourceString rskvAndCv;
extern const TResourceString rsCV;
extern const TResourceString rskv;
extern const TResourceFormat<QString> rsCantWriteTimeStamp;
extern const TResourceFormat<QString> rsCantWrite;
extern const TResourceString rsDBReadOnlyOpen;
// Takes three texts, and as all three are QString the compiler cannot notice when two of them are
// swapped. The order of the arguments has to be checked against the source text.
extern const TResourceFormat<QString, QString, QString> rsDBAlreadyOpen;
extern const TResourceString rsUnstimmigkeiten;
extern const TResourceString rsNeuStarten;
extern const TResourceString rsIndexFehler;
extern const TResourceFormat<QString> rsAutoSaveDeactivated;
extern const TResourceString rsStartFluvon;
extern const TResourceString rsStartFluvonD;
extern const TResourceString rsStandardResistrorCalc3;
extern const TResourceString rsLiqMixture;
extern const TResourceString rsGasMixture;
extern const TResourceString rsConcentration;
extern const TResourceString rsMediumNurGasDampf;
extern const TResourceString rsMediumNurFluessig;
extern const TResourceString rsExtMedium;
extern const TResourceString rsMedium;
extern const TResourceString rsAusgecheckt;
extern const TResourceString rsDBNurLesen;
extern const TResourceString rsSQLDB;
extern const TResourceString rsReferenceUnitsSet2;
extern const TResourceString rsReferenceUnitsSet1;
extern const TResourceString rsLink;
extern const TResourceString rsBeschreibung;
extern const TResourceString rsAnstroemungbeliebig;
extern const TResourceFormat<QString> rsKannNichtKonvertiertWerden;
extern const TResourceString rsWirdNurBeiGrafikAktualisiert;
// Expects a number, not a text; the formatting is left to the catalogue entry, so the caller does
// not convert it first.
extern const TResourceFormat<int32_t> rsInvalidLanguage;
extern const TResourceString rsistnichtdefiniert;
extern const TResourceString rsWirdBegrenzt;
extern const TResourceString rsGroesserAlsErlaubt;
extern const TResourceString rsIsNegative;
extern const TResourceString rsZuGrossFuer;
extern const TResourceString rsZuKleinFuer;
extern const TResourceString rsIstZuKlein;
extern const TResourceString rsIstZuGross;
extern const TResourceString rsFertigstellen;
extern const TResourceString rsWeiter;
extern const TResourceString rsOK;
extern const TResourceString rsCharExistsZ3;
extern const TResourceString rsCharExistsZ2;
// Of the four texts rsCharExistsZ1 to rsCharExistsZ4 only this one takes an argument. They are not
// declared in numeric order, Z4 following further down.
extern const TResourceFormat<QString> rsCharExistsZ1;
extern const TResourceString rsInternerFehler4;
extern const TResourceString rsInternerFehler3;
extern const TResourceString rsInternerFehler2;
// The numbered texts 1 to 4 are declared backwards, which has no effect on their use but counts
// for the order of the catalogue.
extern const TResourceString rsInternerFehler1;
extern const TResourceString rsWertederKennlinie;
extern const TResourceFormat<QString> rsDeleteChar;
extern const TResourceString rsLinealfolgtMaus;
extern const TResourceString rsLinealfixiert;
extern const TResourceString rsZoomeingeschaltet;
extern const TResourceString rsMesswerteNurDatenbank;
extern const TResourceString rsDennochoeffnen;
extern const TResourceString rsDieserFehlertratauf;
extern const TResourceFormat<QString> rsVentilNichtInFQ4Datenbank;
extern const TResourceString rsAbbrechen;
extern const TResourceString rsFavoriten;
extern const TResourceString rsError_plural;
extern const TResourceString rsschallarm;
extern const TResourceString rsKeineKennlinieFaktoren;
extern const TResourceString rsDennochBerechnen;
// Has the longest argument list in the catalogue: four texts of the same type, so a mix-up among
// them still compiles. Numbers have to be turned into text, with their units where needed, before
// the call.
extern const TResourceFormat<QString, QString, QString, QString> rsKvsZuKlein;
extern const TResourceString rsCharModifiziert;
extern const TResourceString rsCharExistsZ4;
extern const TResourceString rsIterationExact;
extern const TResourceString rsNotTypicalValue;
extern const TResourceString rsOutOfBoundsHint;
extern const TResourceString rsOutOfBounds;
extern const TResourceString rsCalculationOf;
extern const TResourceString rsMissingParameter;
extern const TResourceString rsApproximation;
extern const TResourceString rsFq4CalcFilter;
extern const TResourceString rsFq4Import;
extern const TResourceString rsErrorHelpHint;
extern const TResourceString rsSprungHint;
extern const TResourceString rsSprung;
extern const TResourceString rsNoInput;
extern const TResourceString rsCorrect;
extern const TResourceString rsHinweis;
extern const TResourceString rsWarnung;
extern const TResourceString rsFatalWarning;
extern const TResourceString rsFehler;
extern const TResourceString rsNein;
extern const TResourceString rsJa;
extern const TResourceString rsNewScheme;
extern const TResourceString rsNewCalculation;
extern const TResourceString rsTooBigFlowRate;
extern const TResourceString rsISA7501_2002;
extern const TResourceString rsISA7501_1995;
extern const TResourceString rsISA7501_1985;
extern const TResourceString rsIEC60534_Dodudivor;
extern const TResourceString rsIEC60534Teil21_2011;
extern const TResourceString rsDINIEC534Teil21;
extern const TResourceString rsIEC534Teil21_1994;
extern const TResourceString rsIEC534Teil21_1978;
extern const TResourceString rsISA7517;
extern const TResourceString rsDINIEC534Teil84_2014;
extern const TResourceString rsDINIEC534Teil84_2005;
extern const TResourceString rsDINIEC534Teil84_1994;
extern const TResourceString rsDINIEC534Teil83_2010;
extern const TResourceString rsDINIEC534Teil83_2000;
extern const TResourceString rsVDMA24422_01_89;
extern const TResourceString rsVDMA24422_05_79;
extern const TResourceString rsISA1932Duese;
extern const TResourceString rsSegmentblende;
extern const TResourceString rsFlanschblende;
extern const TResourceString rsDundD2Bende;
extern const TResourceString rsTubeBent;
extern const TResourceString rsStraitPipes;
extern const TResourceString rsNoQualityControl;
extern const TResourceString rsCastSteel;
extern const TResourceString rsChromeNickel;
extern const TResourceString rsDuplex;
extern const TResourceString rsAustenitic;
extern const TResourceString rsNonAustenitic;
extern const TResourceString rsEckblende;
extern const TResourceString rsAbleitung;
extern const TResourceString rsZuleitung;
extern const TResourceString rsISA7501_2007;
extern const TResourceString rsLowBetaTT;
extern const TResourceString rsLowBeta;
extern const TResourceString rsHighBeta;
extern const TResourceString rsCylHT;
extern const TResourceString rsTorHTMachined;
extern const TResourceString rsTorHT;
extern const TResourceString rsStahlblech;
extern const TResourceString rsBearbeitet;
extern const TResourceString rsGussrau;
extern const TResourceString rsVenturirohr;
extern const TResourceString rsVenturirohrStahlblech;
extern const TResourceString rsVenturirohrbearbeitet;
extern const TResourceString rsVenturirohrgussrauh;
extern const TResourceString rsViertelkreisduese;
extern const TResourceString rsThroatTappedNozzle;
extern const TResourceString rsLangradiusduese;
extern const TResourceString rsMinReynoldsNo;
extern const TResourceString rsecNone;
extern const TResourceString rsProbeSize;
extern const TResourceString rsEpsilonCalculation;
extern const TResourceString rsBs;
extern const TResourceString rsWedgeMeter;
extern const TResourceString rsConeMeter;
extern const TResourceString rs2D8DBlende;
extern const TResourceString rsExzentrischeBlende;
extern const TResourceString rsKonischeBlende;
extern const TResourceString rsASMEPTC6Duese;
extern const TResourceString rsUnspezifiziert;
extern const TResourceString rsAndereWirkdruckgeber;
extern const TResourceString rsVenturidueseRechteck;
extern const TResourceString rsVenturidueseKritisch;
extern const TResourceString rsVenturiduese;
extern const TResourceString rsAuslegung;
extern const TResourceString rsUngleich;
extern const TResourceString rsGleich;
extern const TResourceString rsNahtlos;
extern const TResourceString rsHFgeschweisst;
extern const TResourceString rsUPgeschweisst;
extern const TResourceString rsRuhend;
extern const TResourceString rsSchwellend;
extern const TResourceString rsAddFactor05Out;
extern const TResourceString rsAddFactor05In;
extern const TResourceString rsAddFactor0;
extern const TResourceString rsZusatzunsicherheit;
extern const TResourceString rs05ZusUnsicherheitAuslauf;
extern const TResourceString rs05ZusUnsicherheitEinlauf;
extern const TResourceString rs0Zusatzunsicherheit;
extern const TResourceString rsMaxReynoldsNo;
extern const TResourceString rsU2Rohr;
extern const TResourceString rsU1Rohr;
extern const TResourceString rsQuadratisch;
extern const TResourceString rsVersetzt;
extern const TResourceString rsqvMantel;
extern const TResourceString rsqmMantel;
extern const TResourceString rsqvRohr;
extern const TResourceString rsqmRohr;
extern const TResourceString rsKreuzstrom;
extern const TResourceString rsGleichstromWT;
extern const TResourceString rsGegenstrom;
// rsDesignP1, rsDesignAuto and the recalculation texts are separate catalogue entries. They are
// translated at the call, whereas the caption tables above hold plain pointers to German texts.
extern const TResourceString rsDesignP1;
extern const TResourceString rsDesignAuto;
extern const TResourceString rsReCalculateGeometry;
extern const TResourceString rsReCalculateKv;
extern const TResourceString rsNachrechnung;
extern const TResourceString rsModAufZu;
extern const TResourceString rsModLinear;
extern const TResourceString rsModModGl;
extern const TResourceString rsModGleichprozentig;
extern const TResourceString rsMesswerte;
extern const TResourceString rsKoeffizient;
extern const TResourceString rsKoeffizienten;
extern const TResourceString rsPotenz;
extern const TResourceString rsLogarithmus;
extern const TResourceString rsExponential;
extern const TResourceString rsSpline;
extern const TResourceString rsPolynom;
extern const TResourceString rsReR;
extern const TResourceString rsNo;
extern const TResourceString rsnR;
extern const TResourceString rsuR;
extern const TResourceString rsConicalEntrance;
extern const TResourceString rsViertelkreis;
extern const TResourceString rsCentric;
extern const TResourceString rsIntegratedOrifice;
extern const TResourceString rsSpecialDesign;
extern const TResourceString rsManufacturerSpecific;
extern const TResourceString rsPitot;
extern const TResourceString rsVenturi;
extern const TResourceString rsNozzle;
extern const TResourceString rsOrifice;
extern const TResourceString rsReduceB;
extern const TResourceString rsReduceA;
extern const TResourceString rsReduceAB;
extern const TResourceString rsAuchDetailsdrucken;
extern const TResourceString rsNurwichtigeWerte;
extern const TResourceString rsTabellenichtdrucken;
extern const TResourceString rsISO9300;
extern const TResourceString rsTR15377_2018;
extern const TResourceString rsTR15377_2007;
extern const TResourceString rsTR15377;
extern const TResourceString rsISO5167;
extern const TResourceString rsTaylor;
extern const TResourceString rsFoxboro;
extern const TResourceString rsRosemount;
extern const TResourceString rsAndere;
extern const TResourceString rsVC;
extern const TResourceString rs2D8DTap;
extern const TResourceString rsDD2Tap;
extern const TResourceString rsFlangeTap;
extern const TResourceString rsCornerTap;
extern const TResourceString rsSegment;
extern const TResourceString rsEccentric;
extern const TResourceString rsSinglePhase;
extern const TResourceString rsudpAbs;
extern const TResourceString rsudpRel;
extern const TResourceString rsASMEMFC7_1987;
extern const TResourceString rs5167_2000pr;
extern const TResourceString rs5167_1998;
extern const TResourceString rsGOST8586;
extern const TResourceString rsGBT2624;
extern const TResourceString rsASMEMFC14M;
extern const TResourceString rsMiller;
extern const TResourceString rsAPI143;
extern const TResourceString rsASMEMFC7M;
extern const TResourceString rsASMEMFC3M;
extern const TResourceString rsASMEPTC195;
extern const TResourceString rsASMEPTC6;
extern const TResourceString rsVDIVDE2041;
extern const TResourceString rsGesaettigt;
extern const TResourceString rsKleinsterDurchfluss;
extern const TResourceString rsMittlererDurchfluss;
extern const TResourceString rsGroessterDurchfluss;
extern const TResourceString rsMixPhaseG;
extern const TResourceString rsMixPhaseV;
extern const TResourceString rsGasOp;
extern const TResourceString rsGasSt;
extern const TResourceString rsGas;
extern const TResourceString rsDampf;
extern const TResourceString rsFluessig;
extern const TResourceString rsHomogen;
extern const TResourceString rsSteinhagen;
extern const TResourceString rsFriedel;
extern const TResourceString rsTwoPhaseTwoFluid;
extern const TResourceString rsTwoPhaseOneFluid;
extern const TResourceString rsAltpapier;
extern const TResourceString rsTMP;
extern const TResourceString rsGebleichterZellstoff;
extern const TResourceString rsLiquidStd;
extern const TResourceString rsLiquidOp;
extern const TResourceString rsGasMoistOp;
extern const TResourceString rsGasDryOp;
extern const TResourceString rsGasfeucht;
extern const TResourceString rsGastrocken;
extern const TResourceString rsCylindric;
extern const TResourceString rsScharfkantig;
extern const TResourceString rsSattdampf;
extern const TResourceString rsGasDampf;
extern const TResourceString rsZweiPhasig;
extern const TResourceString rsUeberkritisch;
extern const TResourceString rsFest;
extern const TResourceString rsStarkeKavitation;
extern const TResourceString rsMaxCavSigmaMr;
extern const TResourceString rsPartCavSigmaMr;
extern const TResourceString rsRiskOfDamage;
extern const TResourceString rsLowReliability;
extern const TResourceString rsPartielleKavitation;
extern const TResourceString rsKritisch;
extern const TResourceString rsUnterkritischRV;
extern const TResourceString rsUnterkritisch;
extern const TResourceString rsKinematisch;
extern const TResourceString rsDynamisch;
extern const TResourceString rsAbsolutFfeucht;
extern const TResourceString rsAbsolutFNtrocken;
extern const TResourceString rsAbsolutFNfeucht;
extern const TResourceString rsSpezifisch;
extern const TResourceString rsRelativ;
// The entries ending in V take one text, and the three without V further down take none. For the
// case without issues only the V form is declared, so it cannot be called without an argument.
extern const TResourceFormat<QString> rsShortHighReliabilityIssuesV;
extern const TResourceFormat<QString> rsShortMidReliabilityIssuesV;
extern const TResourceFormat<QString> rsShortLowReliabilityIssuesV;
extern const TResourceFormat<QString> rsShortNoReliabilityIssuesV;
extern const TResourceString rsShortHighReliabilityIssues;
extern const TResourceString rsShortMidReliabilityIssues;
extern const TResourceString rsShortLowReliabilityIssues;
extern const TResourceString rsMechanischeBeschaedigung;
extern const TResourceString rsCriticalChokedFlow;
extern const TResourceString rsChokedFlow;
extern const TResourceString rsFlashing;
extern const TResourceString rsKavitationAndDamage;
extern const TResourceString rsMaximaleKavitation;
extern const TResourceString rsKavitationChokedFlow;
extern const TResourceString rsKavitationFlashing;
extern const TResourceString rsKavitation;
extern const TResourceString rsKuekenhahn;
extern const TResourceString rsStellklappe;
extern const TResourceString rsDrehstellventil;
extern const TResourceString rsEckventil;
extern const TResourceString rsHubventil;
extern const TResourceString rsBeliebig;
extern const TResourceString rsSchliesst;
extern const TResourceString rsoeffnet;
extern const TResourceString rsMoeglichePfropfenbildung;
extern const TResourceString rsDurchflusslaminar;
extern const TResourceString rsDurchflusstransitional;
extern const TResourceString rsDurchflussturbulent;
extern const TResourceString rsTuningArea;
extern const TResourceString rsControlRange;
extern const TResourceString rsHoheGeschwindigkeit;
extern const TResourceString rsMidReliabilityIssues;
extern const TResourceString rsgdContourPlug;
extern const TResourceString rsgdMultiCHannel;
extern const TResourceString rsgdMultiholePlug;
extern const TResourceString rsgdCageTrim;
extern const TResourceString rsgdVPportPlug;
extern const TResourceString rsgdParabolicPlug;
extern const TResourceString rsadLowNoise;
extern const TResourceString rsadStandard;
extern const TResourceString rsBohrungsabstand;
extern const TResourceString rsMembranventil;
extern const TResourceString rsGeradsitzventil;
extern const TResourceString rsSchraegsitzventil;
extern const TResourceString rsAxialventil;
extern const TResourceString rsGleitschieber;
extern const TResourceString rsSonstigeVentile;
extern const TResourceString rsKugelhahn;
// The entries with the prefix rm belong to the catalogue like those with rs and are called in the
// same way. Ten of them stand here together, and rmFCpL2 follows on its own further down.
extern const TResourceString rmFZ2;
extern const TResourceString rmFrho2L;
extern const TResourceString rmFrho2Lv;
extern const TResourceString rmFkappa2Star;
extern const TResourceString rmFcf2Star;
extern const TResourceString rmFrho2Star;
extern const TResourceString rmFtv2;
extern const TResourceString rmFpv2;
extern const TResourceString rmFcf2;
extern const TResourceString rmFrho2;
extern const TResourceString rsbvLowNoise;
extern const TResourceString rsbvSegmentedBall;
extern const TResourceString rsbvFullBore;
extern const TResourceString rsrdLowNoise;
extern const TResourceString rsrdPlugValve;
extern const TResourceString rsrdBallValve;
extern const TResourceString rsVolllast;
extern const TResourceString rsTeillast;
extern const TResourceString rsKompletterBereich;
extern const TResourceString rsCiDifference;
extern const TResourceString rsCiRatio;
extern const TResourceString rsTemperatur;
extern const TResourceString rsDruck;
extern const TResourceString rsBehaelterstand;
extern const TResourceString rsDurchfluss;
extern const TResourceString rsSimulationmitGrafik;
extern const TResourceString rsAbschaetzung;
extern const TResourceString rsAufZu;
extern const TResourceString rsModifiziert;
extern const TResourceString rsLinear;
extern const TResourceString rsGleichprozentig;
extern const TResourceString rmFCpL2;
extern const TResourceString rsFluidverdampft;
extern const TResourceString rsFluidwirdfluessig;
extern const TResourceString rsFluidwirdfest;
extern const TResourceString rsWasseranteilgefriert;
// An argument is needed here, in contrast to the fixed texts around it.
extern const TResourceFormat<QString> rsFalscherInterfaceTyp;
extern const TResourceString rsWirkdruckproportional;
extern const TResourceString rsDurchflussproportional;
extern const TResourceString rsVariabel;
extern const TResourceString rsKonstant;
extern const TResourceString rsCiBased;
extern const TResourceString rsNochnichtberechnet;
extern const TResourceString rsGleichprozentigDINIEC;
extern const TResourceString rsGleichprozentigbish08;
extern const TResourceString rsModifiziertGleichprozentig;
extern const TResourceString rsModifiziertLinear;
extern const TResourceString rsWorkRange;
extern const TResourceString rsLBogen;
extern const TResourceString rsEingespannt;
extern const TResourceString rsRohrdehnung;
extern const TResourceString rsDaunds;
extern const TResourceString rsRohrklasseDNundPN;
extern const TResourceString rsHeizmittelzufuehrung;
extern const TResourceString rsProduktMengeTemperatur;
extern const TResourceString rsWaermetauscher;
extern const TResourceString rsueberhitzer;
extern const TResourceString rsDifferenzdruck;
extern const TResourceString rsNachdruck;
extern const TResourceString rsVordruck;
extern const TResourceString rsAbfluss;
extern const TResourceString rsZufluss;
extern const TResourceString rsEingabeVon;
extern const TResourceString rsPhasenwechsel;
extern const TResourceString rsEinlochblende;
extern const TResourceString rsVentil;
extern const TResourceString rsUnbestimmt;
extern const TResourceString rsVentildatenbank;
extern const TResourceString rsLochzylinder;
extern const TResourceString rsSilentPack;
extern const TResourceString rsKeine;
extern const TResourceString rsElektrischShort;
extern const TResourceString rsHydraulischShort;
extern const TResourceString rsPneumaticShort;
extern const TResourceString rsAequivalent;
extern const TResourceString rsElektrisch;
extern const TResourceString rsHydraulisch;
extern const TResourceString rsKreisfoermig;
extern const TResourceString rsRechteckig;
extern const TResourceString rsUBogen;
extern const TResourceString rsStoffGemischGas;
extern const TResourceString rsStoffGemisch;
extern const TResourceString rsErdgasGERG;
extern const TResourceString rsNaturgasGERG;
extern const TResourceString rsErdgas;
extern const TResourceString rsNaturgas;
extern const TResourceString rsLuftNoTrans;
extern const TResourceString rsWasserNoTrans;
extern const TResourceString rsWasserOld;
extern const TResourceString rsEinspritzduese;
extern const TResourceString rsPerforatedPlug;
extern const TResourceString rsSilencerueberDach;
extern const TResourceString rsSilencerdirekt;
extern const TResourceString rsMultiStage;
extern const TResourceString rsSingleStage;
extern const TResourceString rsMehrlochblende;
extern const TResourceString rsAGA8;
extern const TResourceString rsRUBNS;
extern const TResourceString rsErweitert;
extern const TResourceString rsStandardNS;
extern const TResourceString rsFLUIDCAL;
extern const TResourceString rsSolution;
extern const TResourceString rsStandard;
extern const TResourceString rsPulpe;
extern const TResourceString rsPulpeNoTrans;
extern const TResourceString rsStoffGemischLiq;
extern const TResourceString rsZweigaengig;
extern const TResourceString rsEingaengig;
extern const TResourceString rsRegimeV;
extern const TResourceString rsRegimeIV;
extern const TResourceString rsRegimeIII;
extern const TResourceString rsRegimeII;
extern const TResourceString rsRegimeI;
extern const TResourceString rsEthylene;
extern const TResourceString rsLiqMixNist;
extern const TResourceString rsLiqMixStd;
extern const TResourceString rsGasMixNist;
extern const TResourceString rsGasMixStd;
extern const TResourceString rsRefPropMix;
extern const TResourceString rsRefPropNS;
extern const TResourceString rsRefprop;
extern const TResourceString rsGERG;
extern const TResourceString rsHochdruck;
extern const TResourceString rsSchemeNotFound;
extern const TResourceString rsBenutzer;
extern const TResourceString rsPrivat;
extern const TResourceString rsOeffentlich;
extern const TResourceString rsPumpenMotorDatenbankunvollstaendig;
extern const TResourceString rsKeinNormmotorenvorschlag;
extern const TResourceString rsAenderungennurinderSitzunggueltig;
extern const TResourceString rsDateikonntenichtgespeichertwerden;
extern const TResourceFormat<QString> rsKannNichtGeoeffnetWerden;
extern const TResourceString rsVDIVDE;
extern const TResourceString rsEN13480;
extern const TResourceString rsBerstscheibe;
extern const TResourceString rsAchtgaengig;
extern const TResourceString rsSechsgaengig;
extern const TResourceString rsViergaengig;
extern const TResourceString rsStandardValveType;
extern const TResourceString rsSpecialGlobe;
extern const TResourceString rsDoubleGuided;
extern const TResourceString rsShaftGuided;
extern const TResourceString rsStemGuided;
extern const TResourceString rsArmouredValve;
extern const TResourceString rsMultiStageAntiCav;
extern const TResourceString rsSpecialValve;
extern const TResourceString rsMultiStageValveHD;
extern const TResourceString rsMultiStageValveStd;
extern const TResourceString rsHeavyDutyValve;
extern const TResourceString rsStandardValve;
extern const TResourceString rsSonderloesung;
extern const TResourceString rsTreibdampf;
extern const TResourceString rsDueseLanze;
extern const TResourceString rsEinpritzkuehler;
// Nine wordings exist twice, once with the ending Short and once without. Five of the short ones
// stand here and four, for ceramic, PTFE and soft seats, further down, so a change of wording has
// to be looked up in both places.
extern const TResourceString rsHardEckventilShort;
extern const TResourceString rsOptionalShort;
extern const TResourceString rsHardStandardShort;
extern const TResourceString rsHardSeatTrimShort;
extern const TResourceString rsHardOutletlinerShort;
extern const TResourceString rsCeramicBody;
extern const TResourceString rsCeramicTrim;
extern const TResourceString rsPTFELining;
extern const TResourceString rsSoftSeated;
extern const TResourceString rsHardEckventil;
extern const TResourceString rsOptional;
extern const TResourceString rsHardStandard;
extern const TResourceString rsHardSeatTrim;
extern const TResourceString rsHardOutletliner;
extern const TResourceString rsAntiCavValveType;
extern const TResourceString rsLowNoiseValveType;
extern const TResourceString rsProzessdampf;
extern const TResourceString rsClassII;
extern const TResourceString rsClassIII;
extern const TResourceString rsWeichdichtung;
extern const TResourceString rsEingeschliffen;
extern const TResourceString rsssStandard;
extern const TResourceString rsManual;
extern const TResourceString rsPneumatic;
extern const TResourceString rsMotor;
extern const TResourceString rsGasVapor;
extern const TResourceString rsLiquids;
extern const TResourceString rsAll;
extern const TResourceString rsCeramicBodyShort;
extern const TResourceString rsCeramicTrimShort;
extern const TResourceString rsPTFELiningShort;
extern const TResourceString rsSoftSeatedShort;
extern const TResourceString rsapWeight;
extern const TResourceString rsapPilot;
extern const TResourceString rsapSpring;
extern const TResourceString rsProportional;
extern const TResourceString rsFullLift;
extern const TResourceString rsocNormal;
extern const TResourceString rsAn;
extern const TResourceString rsKvn;
extern const TResourceString rsDp;
extern const TResourceString rsP2;
extern const TResourceString rsDSv;
extern const TResourceString rsDTv;
extern const TResourceString rsT2;
extern const TResourceString rsTurbinenbypass;
extern const TResourceString rsKondensatoreinspritzung;
extern const TResourceString rsHeizkondensator;
extern const TResourceString rsCantedScotchYoke;
extern const TResourceString rsSymScotchYoke;
extern const TResourceString rsScotchYoke;
extern const TResourceString rsRightHand;
extern const TResourceString rsLeftHand;
extern const TResourceString rsFailLocked;
extern const TResourceString rsFailLast;
extern const TResourceString rsDAFailOpen;
extern const TResourceString rsDAFailClose;
extern const TResourceString rsFailOpen;
extern const TResourceString rsFailClose;
extern const TResourceString rsbeNoBellows;
extern const TResourceString rsbeBellows;
extern const TResourceString rscoClamp;
extern const TResourceString rscoThread;
extern const TResourceString rscoFlange;
extern const TResourceString rsavShaftSide;
extern const TResourceString rsavUnidirectional;
extern const TResourceString rsavBidirectional;
extern const TResourceString rsavReducedPort;
extern const TResourceString rsavFullPort;
extern const TResourceString rsProdukt;
extern const TResourceString rsSumme;
extern const TResourceString rsMaximum;
extern const TResourceString rsCanted;
extern const TResourceString rsSymmetrical;
extern const TResourceString rsVaneShort;
extern const TResourceString rsVane;
extern const TResourceString rsDiaphragmShort;
extern const TResourceString rsDiaphragm;
extern const TResourceString rsRackAndPinion;
extern const TResourceString rsRackAndPinionShort;
extern const TResourceString rsNEC505IEC;
extern const TResourceString rsIECIP;
extern const TResourceString rsNEMA;
extern const TResourceString rsOhne;
extern const TResourceString rsHorizontal;
extern const TResourceString rsAngle;
extern const TResourceString rsVertical;
extern const TResourceString rsTrunnionMounted;
extern const TResourceString rsFloatingBall;
extern const TResourceString rsDoubleActing;
extern const TResourceString rsSpringActing;
extern const TResourceString rsavTorque;
extern const TResourceString rsavPosition;
extern const TResourceString rsavSoftSeat;
extern const TResourceString rsavMetal;
extern const TResourceString rsavDiscSide;
extern const TResourceString rsExIIF;
extern const TResourceString rsExIIE;
extern const TResourceString rsExMining;
extern const TResourceString rsExID;
extern const TResourceString rsExIC;
extern const TResourceString rsExIB;
extern const TResourceString rsExIA;
extern const TResourceString rsExIIIC;
extern const TResourceString rsExIIIB;
extern const TResourceString rsExIIIA;
extern const TResourceString rsExIIC;
extern const TResourceString rsExIIBH2;
extern const TResourceString rsExIIB;
extern const TResourceString rsExIIA;
extern const TResourceString rsExI;
extern const TResourceString rsNEC500;
extern const TResourceString rsExT6;
extern const TResourceString rsExT5;
extern const TResourceString rsExT4A;
extern const TResourceString rsExT4;
extern const TResourceString rsExT3C;
extern const TResourceString rsExT3B;
extern const TResourceString rsExT3A;
extern const TResourceString rsExT3;
extern const TResourceString rsExT2D;
extern const TResourceString rsExT2C;
extern const TResourceString rsExT2B;
extern const TResourceString rsExT2A;
extern const TResourceString rsExT2;
extern const TResourceString rsExT1;
extern const TResourceString rsExIII;
extern const TResourceString rsExIIG;
extern const TResourceString rsPCN13;
extern const TResourceString rsPCN12K;
extern const TResourceString rsPCN12;
extern const TResourceString rsPCN10;
extern const TResourceString rsPCN9;
extern const TResourceString rsPCN8;
extern const TResourceString rsPCN7;
extern const TResourceString rsPCN6P;
extern const TResourceString rsPCN6;
extern const TResourceString rsPCN5;
extern const TResourceString rsPCN4X;
extern const TResourceString rsPCN4;
extern const TResourceString rsPCN3S;
extern const TResourceString rsPCN3R;
extern const TResourceString rsPCN3;
extern const TResourceString rsPCN1;
extern const TResourceString rsCCC4;
extern const TResourceString rsCCC3;
extern const TResourceString rsCCC2;
extern const TResourceString rsCCC1;
extern const TResourceString rsPCI69;
extern const TResourceString rsPCI68;
extern const TResourceString rsPCI67;
extern const TResourceString rsPCI66;
extern const TResourceString rsPCI65;
extern const TResourceString rsPCI64;
extern const TResourceString rsPCI63;
extern const TResourceString rsPCI56;
extern const TResourceString rsPCI55;
extern const TResourceString rsPCI54;
extern const TResourceString rsPCI53;
extern const TResourceString rsPCI52;
extern const TResourceString rsETLinear;
extern const TResourceString rsETMultiturn;
extern const TResourceString rsETPartTurn;
extern const TResourceString rs60Hz;
extern const TResourceString rs50Hz;
extern const TResourceString rsCTDC;
extern const TResourceString rsCTAC3;
extern const TResourceString rsCTAC1;
extern const TResourceString rsSIL4;
extern const TResourceString rsSIL3;
extern const TResourceString rsSIL2;
extern const TResourceString rsSIL1;
extern const TResourceString rsCCim2;
extern const TResourceString rsCCim1;
extern const TResourceString rsCCCX;
extern const TResourceString rsCCC5;
extern const TResourceString rsFFCPath;
extern const TResourceString rsFFCFileName;
extern const TResourceString rsWanddicke;
extern const TResourceString rsErwarteteLastspielzahl;
extern const TResourceString rsLowNoiseGasNotAllowed;
extern const TResourceString rsLowNoiseLiqNotAllowed;
extern const TResourceString rsG1andG2NotAllowed;
extern const TResourceString rsF1andF2NotAllowed;
// Takes one text, while the four notices in front of it about excluded choices are fixed.
extern const TResourceFormat<QString> rsWrongExtension;
extern const TResourceString rsEMechanicalFailSafe;
extern const TResourceString rsEElectricFailSafe;
extern const TResourceString rsENoFailSafe;
extern const TResourceString rsDCContinuousModulating;
extern const TResourceString rsDCModulating;
extern const TResourceString rsDCPositioning;
extern const TResourceString rsDCOnOff;
extern const TResourceString rsFileSourceUnknown;
extern const TResourceString rsFFOBegins;
extern const TResourceString rsFFOContains;
extern const TResourceString rsFFOMoreEqual;
extern const TResourceString rsFFOMore;
extern const TResourceString rsFFOLessEqual;
extern const TResourceString rsFFOLess;
extern const TResourceString rsFFONotEqual;
extern const TResourceString rsFFOEqual;
extern const TResourceString rsFFCParameter;
extern const TResourceString rsFFCAddData;
extern const TResourceString rsFFCSubstance;
extern const TResourceString rsFFCIdentifier;
extern const TResourceString rsFFCModule;
extern const TResourceString rsFFCModified;
extern const TResourceString rsFFCCreated;
extern const TResourceFormat<QString> rsErrorOpenFile;
// Deleting, opening and saving a file each have an error text of their own with one argument; the
// one for saving stands further down among the export texts.
extern const TResourceFormat<QString> rsErrorDelFile;
extern const TResourceString rsDoYouWantOpenFile;
extern const TResourceString rsOpenFilesInFolder;
extern const TResourceString rsOpenFileInFolder;
extern const TResourceString rsFileActionExport;
extern const TResourceString rsFileActionPreview;
extern const TResourceString rsFileActionPrint;
extern const TResourceString rsFileActionOpen;
extern const TResourceString rsFileActionUndefined;
extern const TResourceString rsFileSourceFluvon;
extern const TResourceString rsFileSourceOpen;
extern const TResourceString rsFileSourceSearch;
extern const TResourceString rsFileSourceExplorer;
extern const TResourceString rsFileSourceDD;
extern const TResourceFormat<QString> rsDeletePs;
extern const TResourceFormat<QString> rsDarfNichtLeerBleiben;
extern const TResourceFormat<QString> rsDBPath;
extern const TResourceFormat<QString> rsDAFPath;
extern const TResourceString rsDAF;
extern const TResourceFormat<QString, QString> rsConversion;
extern const TResourceFormat<QString> rsContainsProtectedSeries;
// Needs two texts, whereas the neighbouring messages about series and torques need one.
extern const TResourceFormat<QString, QString> rsAddSeriesFailed;
extern const TResourceFormat<QString> rsActuatorTorquesMissing;
extern const TResourceString rsFileIsBlocked;
extern const TResourceString rsXPSPrinterName;
extern const TResourceString rsDebenuPrinter;
extern const TResourceString rsFLUVONPDFPrinter;
extern const TResourceString rsFLUVON7PDFInterface;
extern const TResourceString rsFLUVON8betaPDFInterface;
extern const TResourceFormat<QString> rsErrorSaveFile;
extern const TResourceFormat<QString> rsExportSeriesV;
extern const TResourceFormat<QString> rsExportSeries;
extern const TResourceFormat<QString, QString> rsExportHeader;
extern const TResourceFormat<QString> rsExportErrorV;
extern const TResourceFormat<QString> rsExportError;
extern const TResourceString rsExport;
extern const TResourceString rsExcelTabelleauswaehlen;
extern const TResourceFormat<QString> rsExcelFileName;
extern const TResourceString rsExcelExport;
extern const TResourceString rsErrorReadDataV;
extern const TResourceString rsErrorReadData;
// Differs from rsErrorAtValve in its second argument, which is a text here and a number there. The
// compiler tells them apart, so a valve index cannot be passed to this one without a conversion.
extern const TResourceFormat<QString, QString> rsErrorAtValveA;
extern const TResourceFormat<QString, int32_t> rsErrorAtValve;
extern const TResourceString rsEndExport;
extern const TResourceString rsEndImport;
extern const TResourceFormat<QString> rsDoOverwriteSeries;
extern const TResourceFormat<QString, QString> rsMergeSeries;
extern const TResourceFormat<QString> rsLoadDAFError;
extern const TResourceString rsLoadDAF;
// Several import and export texts come in pairs with and without V. Both forms take the same
// single argument here, so exchanging them compiles and changes only the wording.
extern const TResourceFormat<QString> rsImportSeriesV;
extern const TResourceFormat<QString> rsImportSeries;
extern const TResourceFormat<QString, QString> rsImportHeader;
extern const TResourceString rsImportEinerExcelDatei;
extern const TResourceString rsImport;
extern const TResourceFormat<QString> rsIgnoreValveChangesRD;
extern const TResourceFormat<QString> rsIgnoreValveChanges;
extern const TResourceFormat<QString> rsIgnoreSeriesChanges;
extern const TResourceFormat<QString> rsIgnoreActuatorChanges;
extern const TResourceFormat<QString> rsIdApplyQuery;
extern const TResourceFormat<QString> rsFlangeClassNotFound;
extern const TResourceFormat<QString> rsFieldNotFound;
extern const TResourceFormat<QString> rsFehlerPs;
extern const TResourceFormat<QString> rsOverwriteSeriesQuery;
extern const TResourceFormat<QString> rsOverwriteQueryV;
extern const TResourceFormat<QString> rsOverwriteQuery;
extern const TResourceString rsOpenXlsFile;
// The three rsNumRead texts take a count as a number and differ only in the last letters of the
// name.
extern const TResourceFormat<int32_t> rsNumReadRD;
extern const TResourceFormat<int32_t> rsNumReadA;
extern const TResourceFormat<int32_t> rsNumReadV;
extern const TResourceString rsNotOverwritten;
extern const TResourceString rsNotAllValvesOvertakenAct;
extern const TResourceString rsNotAllValvesOvertaken;
extern const TResourceFormat<QString> rsNominalDiameterNotFound;
extern const TResourceFormat<QString> rsNoConnectExcel;
extern const TResourceString rsNewSeries;
extern const TResourceString rsNewManufacturer;
extern const TResourceFormat<QString> rsMussGroesserAls0Sein;
extern const TResourceFormat<QString> rsMussEindeutigSein;
extern const TResourceString rsSetFlagForSeries;
extern const TResourceString rsSetFlag;
extern const TResourceFormat<int32_t> rsSeriesCount;
extern const TResourceString rsSeriesAlreadyReadV;
extern const TResourceString rsSeriesAlreadyRead;
extern const TResourceString rsSaveInModDB;
extern const TResourceFormat<QString> rsSaveError;
extern const TResourceString rsSaveDatabasePRO;
extern const TResourceString rsSaveDatabaseRD;
extern const TResourceString rsSaveDatabaseV;
extern const TResourceString rsSaveDatabase;
extern const TResourceString rsSaveDAF;
extern const TResourceFormat<QString> rsNoValidUnit;
// Mixes types: a text first, then two numbers. The numbers can be swapped with each other without
// an error from the compiler, the text cannot.
extern const TResourceFormat<QString, int32_t, int32_t> rsReadError;
extern const TResourceFormat<QString> rsPressureClassNotFound;
extern const TResourceString rsOverwritten;
extern const TResourceFormat<QString> rsUnknownFunctionWhileParsing;
extern const TResourceFormat<QString> rsMissingParametersWhileParsing;
extern const TResourceFormat<QString> rsCouldNotParseFunction;
extern const TResourceString rsDiscardAndLoad;
// Takes three counts, while rsXValvesTookOver and rsXValvesTookOverAct take two. A caller that
// selects one of the three by kind needs a separate call for this one.
extern const TResourceFormat<int32_t, int32_t, int32_t> rsXValvesTookOverRD;
extern const TResourceFormat<int32_t, int32_t> rsXValvesTookOverAct;
extern const TResourceFormat<int32_t, int32_t> rsXValvesTookOver;
extern const TResourceFormat<int32_t> rsValvesCountA;
extern const TResourceFormat<int32_t> rsValvesCountRD;
extern const TResourceFormat<int32_t> rsValvesCount;
extern const TResourceString rsTerminatedByUser;
extern const TResourceString rsShallDeleteValve;
extern const TResourceString rsShallDeleteSelMAT;
extern const TResourceString rsShallDeleteSelDN;
extern const TResourceString rsShallDeleteSelCurve;
extern const TResourceFormat<QString> rsShallDeleteAllSeries;
// The texts starting with rs_ExceptionParse report errors in parsed input. Most take one QString;
// rsExceptionParse alone is no name here, as the underscore belongs to the identifier.
extern const TResourceFormat<QString> rs_ExceptionParseUnknownCalcItem;
extern const TResourceFormat<QString> rs_ExceptionParsePatternnotFound;
extern const TResourceFormat<QString> rs_ExceptionParseUnknownProperty;
extern const TResourceFormat<QString> rs_ExceptionParseUnknownConstIdent;
extern const TResourceFormat<QString> rs_ExceptionParseUnknownPathIdent;
extern const TResourceFormat<QString> rs_ExceptionParseUnexpectedCommand;
// One of the parse errors without an argument, like those for sorting, nesting, case and else
// further down.
extern const TResourceString rs_ExceptionParseBracket;
// The only parse error with two texts; both are QString, so their order has to be kept by the
// caller.
extern const TResourceFormat<QString, QString> rs_ExceptionParseExpectedEnd;
extern const TResourceFormat<QString> rs_ExceptionParseUnexpectedEnd;
extern const TResourceFormat<QString> rs_ExceptionParseMissingParameter;
extern const TResourceFormat<QString> rs_ExceptionParsePatternNotMainLevel;
extern const TResourceFormat<QString> rs_ExceptionParsePatternnotClosed;
extern const TResourceFormat<QString> rs_ExceptionParse;
extern const TResourceString rsWaermetauscherGroup;
extern const TResourceString rsRohrleitungGroup;
extern const TResourceString rsStellventilGroup;
extern const TResourceString rs_FormulaFileName;
extern const TResourceString rs_NewFormula;
extern const TResourceString rs_FormulaFileFilter;
extern const TResourceString rs_Recommended;
extern const TResourceString rs_Ignorieren;
extern const TResourceString rs_Kopieren;
extern const TResourceString rs_Exportieren;
extern const TResourceString rs_None;
extern const TResourceString rs_ImageFileName;
extern const TResourceFormat<QString> rs_ExceptionIISwitchNotFound;
// Two separate errors cover included files: one that is found but included twice, and one that is
// not found. Each takes one text.
extern const TResourceFormat<QString> rs_ExceptionParseFileIncludedTwice;
extern const TResourceFormat<QString> rs_ExceptionParseFileNotFound;
extern const TResourceString rs_ExceptionParseSortMissed;
extern const TResourceString rs_ExceptionParseNesting;
extern const TResourceString rs_ExceptionParseCaseWithoutSwitch;
extern const TResourceString rs_ExceptionParseElseWithoutIf;
extern const TResourceString rsNotizen;
extern const TResourceString rs_AllModules;
extern const TResourceString rs_IsNetSetup;
extern const TResourceString rs_IsLocalSetup;
extern const TResourceString rs_IsClientSetup;
extern const TResourceString rs_SetupType;
// Takes two texts like rs_FormulaResultWithSI, while the plain rs_FormulaResult takes one. The
// variants are therefore not interchangeable in a common call.
extern const TResourceFormat<QString, QString> rs_FormulaResultWithSIHint;
extern const TResourceFormat<QString, QString> rs_FormulaResultWithSI;
extern const TResourceFormat<QString> rs_FormulaResult;
extern const TResourceString rs_FormulaWantDeleteEmpty;
extern const TResourceString rs_FormulaList;
extern const TResourceString rs_FormulaObject;
extern const TResourceString rs_FormelGeaendert;
extern const TResourceString rs_FormelLoeschen;
extern const TResourceString rs_FormelBearbeiten;
extern const TResourceString rs_FormulaSaveChanges;
extern const TResourceString rsFavorite;
extern const TResourceString rsHelp;
extern const TResourceString rsFortsetzung;
// The last text of the catalogue. A text that is appended goes behind it, and the list returned by
// Catalogue() has to grow at its end in the same way.
extern const TResourceString rsComments;
// clang-format on

// Every text of the catalogue, in declaration order.
std::span<const TResourceString* const> Catalogue();

} // namespace BasicDecl
// ==== End of caption catalogue =============================================
