// The noise, resistor, outlet-medium, selection-aid and pressure-rating links
// of the control-valve document and the registrations with its switches. The
// entries of every link are data, one table per list; the steps apply them.
#include "core/framework/CompCalcLink.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMAlphaLinRes.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMValveAids.h"
#include "modulebase/CMValveDataBase.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesEntries.h"

#include <initializer_list>
#include <span>
#include <utility>

using namespace ControlValveEntries;

namespace {

// The lists of one link of a point. Per-point entries take the point's suffix
// on their main-module side; the Point1 lists reach point 1 only, the Others
// lists points 2, 3 and X only.
struct TPointLists {
    // Each list defaults to empty, so a table names only what its link needs, and an empty list
    // adds nothing. The designated initializers below must follow the order of these members, or
    // they no longer compile. The spans own nothing: they point into the constant arrays of this
    // file, which live as long as the program.
    std::span<const char* const> InShared = {};
    std::span<const char* const> InPerPoint = {};
    std::span<const char* const> InPoint1 = {};
    std::span<const char* const> InOthers = {};
    // The Pump lists have the same form as the In lists, and their entries are written alike, but
    // Apply puts them into the link's InDataPump instead of its InConnections.
    std::span<const char* const> PumpShared = {};
    std::span<const char* const> PumpPerPoint = {};
    std::span<const char* const> PumpPoint1 = {};
    std::span<const char* const> PumpOthers = {};
    // There is no shared Out list: what a point's module sends back goes to the item with that
    // point's suffix, and results without a suffix are taken from point 1 only. Four points
    // writing to one item would overwrite each other.
    std::span<const char* const> OutPerPoint = {};
    std::span<const char* const> OutPoint1 = {};
};

// Only adds entries and never clears a list, which is why a common table and a further one can be
// applied to the same link in turn. For Op 3 the In entry "t2>t1" becomes "t2Ap3|t1" and the Out
// entry "LaRes" becomes "LaRes|LaResAp3".
void Apply(TCalcConnector* Link, int Op, const TPointLists& Lists) {
    const auto add = [](TConnections* List, std::span<const char* const> Entries, int Point,
                        bool In) {
        // Point 0 asks for an entry without a suffix, and In then has no effect. Otherwise In
        // decides which side gets the suffix: the left one for In and pump lists, the right one
        // for Out lists.
        for (const char* e : Entries)
            List->AddConnection(Point ? PointEntry(e, Point, In) : Entry(e));
    };
    add(Link->InConnections(), Lists.InShared, 0, true);
    add(Link->InConnections(), Lists.InPerPoint, Op, true);
    // The lists of the other points are also passed with point 0. "eRes" therefore reaches points
    // 2, 3 and X as "eRes|eRes", read from the one unsuffixed item and not from an item of their
    // own.
    add(Link->InConnections(), Op == 1 ? Lists.InPoint1 : Lists.InOthers, 0, true);
    add(Link->InDataPump(), Lists.PumpShared, 0, true);
    add(Link->InDataPump(), Lists.PumpPerPoint, Op, true);
    add(Link->InDataPump(), Op == 1 ? Lists.PumpPoint1 : Lists.PumpOthers, 0, true);
    add(Link->OutConnections(), Lists.OutPerPoint, Op, false);
    if (Op == 1) add(Link->OutConnections(), Lists.OutPoint1, 0, false);
}

// Entries common to the four noise standards.
constexpr const char* cNoiseInShared[] = {"Phase",
                                          "NoiseNormGas",
                                          "NoiseNormLiquid",
                                          "PipeClass",
                                          "ValveType",
                                          "SubstanceType",
                                          "GasMedium",
                                          "LowNoiseDesign",
                                          "LowNoise",
                                          "UseMaCorrection",
                                          "UseLNCorrection",
                                          "UseResistors",
                                          "AddNoise",
                                          "ResistorType",
                                          "kvs",
                                          "xPulp",
                                          "DiP",
                                          "DiP1",
                                          "rhoN",
                                          "dLaCo",
                                          "dLaIso",
                                          "DNV>ValveDN",
                                          "DNV1>ValveDN1",
                                          "ValveClass",
                                          "uMaxCav",
                                          "uMaxFlashing",
                                          "uMaxNoCav",
                                          "uMaxPartCav"};
// Each name here must exist in the main module once per point. At point 2 "p2" reads p2Ap2 but
// still arrives in the module as p2, so the noise modules know nothing of the point they serve.
constexpr const char* cNoiseInPerPoint[] = {"CalculatedPhase",
                                            "x",
                                            "qm",
                                            "qmwi",
                                            "kv",
                                            "p1",
                                            "p2",
                                            "p2res",
                                            "t1",
                                            "t2",
                                            "cF2",
                                            "rho2r",
                                            "rho2v",
                                            "rho1",
                                            "pv1",
                                            "pv2",
                                            "pl1",
                                            "kappa1",
                                            "LaRes",
                                            "zy",
                                            "fl2",
                                            "FlowState"};
// The last two entries show the direction of an Out list: at point 3 "u2max>MaxUMD2" becomes
// "u2max|MaxUMD2Ap3", with the module's result on the left and the main module's item on the
// right.
constexpr const char* cNoiseOutPerPoint[] = {
    "u",    "u2",      "u2r",  "u2v",        "uDiP1", "uDiP2",         "MaDN",
    "PVer", "PVertot", "LpAa", "MechDamage", "LaTot", "u2max>MaxUMD2", "u1max>MaxUMD1"};
// These results exist once in the main module, so only point 1 delivers them. Moving a name into
// the per-point list would make points 2, 3 and X look for suffixed items.
constexpr const char* cNoiseOutPoint1[] = {"La1",     "la2",     "DLaMa",   "DLaLN",
                                           "dLaRed",  "dLaPulp", "dLaRes",  "DNSug10",
                                           "DNSug07", "DNSug03", "DNSug100"};
// Reaches the links of the four standards by two ways: point 1 gets it through InitSoundConnector,
// and points 2, 3 and X of the later three standards copy it from the VDMA 79 link of the same
// point.
const TPointLists cNoiseCommon{.InShared = cNoiseInShared,
                               .InPerPoint = cNoiseInPerPoint,
                               .OutPerPoint = cNoiseOutPerPoint,
                               .OutPoint1 = cNoiseOutPoint1};

// Points 2, 3 and X get these four through the data pump, while point 1 gets the same names as
// ordinary In entries. A further coefficient therefore has to be entered in both places, for VDMA
// 89 and for IEC.
constexpr const char* cCurveCoefficients[] = {"f1", "f2", "g1", "g2"};
constexpr const char* cDLevels[] = {"dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000",
                                    "dLLiq0500", "dLLiq1000", "dLLiq2000", "dLLiq4000"};

// The two sides bear different names here: the main module's xC of the point arrives as xCr and
// its cF as cF1. At point 2 this reads "xCAp2|xCr" and "cFAp2|cF1".
constexpr const char* cVdma89InPerPoint[] = {"xC>xCr", "cF>cF1"};
constexpr const char* cVdma89InShared[] = {"cM>cPipe",  "rhoM>rhoP", "tP",        "dLGas0500",
                                           "dLGas1000", "dLGas2000", "dLGas4000", "dLLiq0500",
                                           "dLLiq1000", "dLLiq2000", "dLLiq4000"};
constexpr const char* cVdma89InPoint1[] = {"ValveFromDatabase", "f1", "f2", "g1", "g2"};
// The module's fr and fp go to frIsa and fpIsa, because fr and fp are also names of the main
// module's own per-point results, as the use-switch list further down shows. The same renaming is
// used for ISA and IEC.
constexpr const char* cVdma89OutPoint1[] = {
    "fr>frIsa", "etaL",     "Wm",       "MaVC",     "Lwi",      "LwAa",     "dLaCF",    "Lwi0500",
    "Lwi1000",  "Lwi2000",  "Lwi4000",  "Lwi8000",  "Rr0500",   "Rr1000",   "Rr2000",   "Rr4000",
    "Rr8000",   "LwAa0500", "LwAa1000", "LwAa2000", "LwAa4000", "LwAa8000", "LpAa0500", "LpAa1000",
    "LpAa2000", "LpAa4000", "LpAa8000", "fp>fpIsa", "Lpi",      "Rr"};
// Holds only what VDMA 89 needs beyond the common noise table; InitSoundForEachOP applies it after
// that one. A name repeated from the common table would be added to the link a second time.
const TPointLists cVdma89Further{.InShared = cVdma89InShared,
                                 .InPerPoint = cVdma89InPerPoint,
                                 .InPoint1 = cVdma89InPoint1,
                                 .PumpOthers = cCurveCoefficients,
                                 .OutPoint1 = cVdma89OutPoint1};

constexpr const char* cIsaInPerPoint[] = {"s1", "fd", "xT", "dpXc"};
constexpr const char* cIsaInShared[] = {"cM>cPipe", "rhoM>rhoP", "tP", "rw",   "Stp",
                                        "Aeta",     "KvnOrAn",   "An", "FL2n", "Cn",
                                        "nSt",      "Lch",       "dH"};
// Unlike VDMA 89 and IEC, this standard also sends results of its own back for each point, so tvc,
// pvc and Regime arrive for point 3 as tvcAp3, pvcAp3 and RegimeAp3.
constexpr const char* cIsaOutPerPoint[] = {"tvc", "pvc", "Regime"};
constexpr const char* cIsaOutPoint1[] = {
    "etaL",     "fr>frIsa", "fp>fpIsa", "MaVC",     "Lpi",      "Lwi",      "Wm",       "Rr",
    "LpAe0m",   "Lwi0500",  "Lwi1000",  "Lwi2000",  "Lwi4000",  "Lwi8000",  "Rr0500",   "Rr1000",
    "Rr2000",   "Rr4000",   "Rr8000",   "LwAa0500", "LwAa1000", "LwAa2000", "LwAa4000", "LwAa8000",
    "LpAa0500", "LpAa1000", "LpAa2000", "LpAa4000", "LpAa8000"};
// Has no pump list and no curve coefficients: f1, f2, g1 and g2 go to the VDMA 89 and IEC modules
// only.
const TPointLists cIsaFurther{.InShared = cIsaInShared,
                              .InPerPoint = cIsaInPerPoint,
                              .OutPerPoint = cIsaOutPerPoint,
                              .OutPoint1 = cIsaOutPoint1};

constexpr const char* cIecInPerPoint[] = {"cf>cf1", "fd", "Re", "xC>xCr"};
// Two entries rename on the way: Seat arrives as d0 and AEtaL as AEta. The ISA table hands over a
// different item, Aeta, under its own name, so the two lists cannot simply be merged.
constexpr const char* cIecInShared[] = {"cM>cPipe",  "tP",        "rhoM>rhoP",  "pc",
                                        "Seat>d0",   "rw",        "AEtaL>AEta", "dLGas0500",
                                        "dLGas1000", "dLGas2000", "dLGas4000",  "dLLiq0500",
                                        "dLLiq1000", "dLLiq2000", "dLLiq4000"};
constexpr const char* cIecInPoint1[] = {"Stp", "f1", "f2", "g1", "g2"};
// The module's band values Lpi0500 to Lpi8000 land in the main module's Lwi0500 to Lwi8000, the
// same items that VDMA 89 and ISA fill from their own Lwi values. Only one of these links may
// deliver at a time.
constexpr const char* cIecOutPoint1[] = {"etaL",
                                         "fr>frIsa",
                                         "fp>fpIsa",
                                         "Lpi",
                                         "Wm",
                                         "Rr",
                                         "Lwaa",
                                         "Lpi0500>Lwi0500",
                                         "Lpi1000>Lwi1000",
                                         "Lpi2000>Lwi2000",
                                         "Lpi4000>Lwi4000",
                                         "Lpi8000>Lwi8000",
                                         "Rr0500",
                                         "Rr1000",
                                         "Rr2000",
                                         "Rr4000",
                                         "Rr8000",
                                         "LpAa0500",
                                         "LpAa1000",
                                         "LpAa2000",
                                         "LpAa4000",
                                         "LpAa8000",
                                         "LwAa0500",
                                         "LwAa1000",
                                         "LwAa2000",
                                         "LwAa4000",
                                         "LwAa8000",
                                         "MaVC",
                                         "Lwi",
                                         "dLaCF"};
// Built like the VDMA 89 table, with the curve coefficients as ordinary In entries for point 1 and
// in the pump for the others, but without results for each point beyond the common ones.
const TPointLists cIecFurther{.InShared = cIecInShared,
                              .InPerPoint = cIecInPerPoint,
                              .InPoint1 = cIecInPoint1,
                              .PumpOthers = cCurveCoefficients,
                              .OutPoint1 = cIecOutPoint1};

// The downstream resistor.
constexpr const char* cResPumpPoint1[] = {"SafetyRelevant"};
// One resistor serves all points. Its data come from the unsuffixed items, which point 1 either
// reads as input, such as dRes and ARes, or has sent back as results, such as DNRes and kvRes.
// Points 2, 3 and X take them over and do not size a resistor of their own.
constexpr const char* cResPumpOthers[] = {"dRes", "Fl2Res>fl2", "XtRes>Xt", "zyRes>zy",
                                          "ARes", "DNRes",      "dLaCoRes", "kvRes"};
// The valve's outlet side becomes the resistor's surroundings: ValveTypeRes and InwardFlowRes take
// the place of the valve's own ValveType and InwardFlow, and DiP arrives as DN2, while DNV keeps
// its name.
constexpr const char* cResInShared[] = {"Phase",
                                        "SubstanceType",
                                        "ValveTypeRes>ValveType",
                                        "InwardFlowRes>InwardFlow",
                                        "PipeClass",
                                        "UseResistors",
                                        "AddNoise",
                                        "ResistorType",
                                        "NonGUI",
                                        "SteamConverter",
                                        "Abrasive",
                                        "DNV",
                                        "DiP>DN2",
                                        "tP",
                                        "cM",
                                        "rhoM",
                                        "dpl",
                                        "qm>q1",
                                        "pc",
                                        "zc",
                                        "rhoc",
                                        "tc",
                                        "MaSug",
                                        "NRes",
                                        "Rp022>Rp02",
                                        "Rp102>Rp10",
                                        "StMax2>StMax",
                                        "EM2>EM",
                                        "EN13480Name2",
                                        "EN13480No2",
                                        "ApproximateResistor>Approximation",
                                        "dLaIso"};
// What leaves the valve enters the resistor, so the indices shift by one: p2 arrives as p1 and
// p2Res as p2. At point 2 that is "p2Ap2|p1" and "p2ResAp2|p2". An entry "p2" without the arrow
// would feed the resistor's outlet with its inlet pressure.
constexpr const char* cResInPerPoint[] = {
    "t2>t1",          "t2r>t2",         "u>u1",    "h1",
    "eta1",           "cF2>cF",         "kv",      "qm",
    "pv2>pv1",        "phiRel2>phiRel", "xConc",   "rho2v>rho1",
    "rho1>rho1Valve", "kappa1",         "Z2>Z1",   "kappa2star>kappa2",
    "rho2r>rho2Res",  "p2>p1",          "p2Res>p2"};
constexpr const char* cResInPoint1[] = {"FixedResistor", "NKnown",   "dRes", "Fl2Res>fl2",
                                        "XtRes>Xt",      "zyRes>zy", "ARes", "ResistorCalcKind"};
// The counterpart is in the Out list of point 1: that point delivers eRes, and the other points
// read it.
constexpr const char* cResInOthers[] = {"eRes"};
// The resistor's flow state goes to FlowStateRes, so that it does not overwrite the FlowState of
// the valve, which the noise and water-injection links read.
constexpr const char* cResOutPerPoint[] = {"Flowstate>FlowStateRes", "LaRes", "LpiRes", "KvTot"};
// Results of the one resistor, delivered by point 1 only. DNRes, dLaCoRes, kvRes and eRes are read
// again by the links of points 2, 3 and X, so removing one of them here cuts off those points too.
constexpr const char* cResOutPoint1[] = {
    "eRes",        "dLaCoRes",   "Regime>RegimeRes", "xRes",        "kvRes",       "nbores",
    "DNRes",       "DNcalc",     "DNResMa",          "DNResSel",    "eMinRes",     "lpi0500Res",
    "lpi1000Res",  "lpi2000Res", "lpi4000Res",       "lpi8000Res",  "Rr0500Res",   "Rr1000Res",
    "Rr2000Res",   "Rr4000Res",  "Rr8000Res",        "LpAa0500Res", "LpAa1000Res", "LpAa2000Res",
    "LpAa4000Res", "LpAa8000Res"};
// This table uses eight of the ten lists: the pump lists apply to point 1 or to the others, never
// to both, and the In lists split in the same way beside their shared and per-point parts.
const TPointLists cResistor{.InShared = cResInShared,
                            .InPerPoint = cResInPerPoint,
                            .InPoint1 = cResInPoint1,
                            .InOthers = cResInOthers,
                            .PumpPoint1 = cResPumpPoint1,
                            .PumpOthers = cResPumpOthers,
                            .OutPerPoint = cResOutPerPoint,
                            .OutPoint1 = cResOutPoint1};

// Water injection: the link steered by the steam converter and the fixed one.
constexpr const char* cWIOutPerPoint[] = {"qmwi", "pvwi", "tvwi"};
constexpr const char* cWIOutPoint1[] = {"WIType"};
// Has Out entries only. Its module gets its inputs through the fixed link below, which has the
// same target, so switching this link off stops the three injection results and WIType but not the
// calculation's inputs.
const TPointLists cWaterInjection{.OutPerPoint = cWIOutPerPoint, .OutPoint1 = cWIOutPoint1};

constexpr const char* cWIFixPump[] = {"T2orDtv"};
constexpr const char* cWIFixInShared[] = {
    "Phase", "UseResistors", "ResistorType", "SubstanceType", "SteamConverter", "DNV>D2", "DiP"};
// The valve and the resistor both have an outlet pressure: p2Res arrives as the module's p2, and
// the valve's p2 as p2v. At point 2 that is "p2ResAp2|p2" and "p2Ap2|p2v"; exchanging the two
// would hand the module the wrong stage.
constexpr const char* cWIFixInPerPoint[] = {
    "FlowState", "dt",         "ds",     "p1",       "u>u1",   "u2",
    "h1",        "p2Res>p2",   "p2>p2v", "t1",       "qm",     "pwi",
    "twi",       "rho2v>rho2", "dhv2",   "CpL2>cp2", "kappa1", "kappa2Star>kappa2",
    "z1",        "z2",         "tv2",    "cf>cf1"};
constexpr const char* cWIFixInPoint1[] = {"WIApplication", "dpowi", "phi0"};
// The temperatures cross over on their way back: the module's t2 becomes the main module's t2r,
// and its t2v becomes t2. For point 3 the entries read "t2|t2rAp3" and "t2v|t2Ap3".
constexpr const char* cWIFixOutPerPoint[] = {"rho2r", "t2>t2r", "t2v>t2", "xFG"};
const TPointLists cWaterInjectionFix{.InShared = cWIFixInShared,
                                     .InPerPoint = cWIFixInPerPoint,
                                     .InPoint1 = cWIFixInPoint1,
                                     .PumpShared = cWIFixPump,
                                     .OutPerPoint = cWIFixOutPerPoint};

constexpr const char* cMixInShared[] = {"Phase", "SubstanceType"};
// The names with Star come from the outlet-medium link, which sends its cf and kappa1 back as
// cf2Star and kappa2Star, and xFG comes from the fixed water-injection link. The inlet-side rho1
// and cf arrive as rhoF and cfF.
constexpr const char* cMixInPerPoint[] = {
    "FlowState", "rho1>rhoF",         "pv1", "pv2", "p2", "rho2Star>rhoG", "cf2Star>cfG",
    "cf>cfF",    "kappa2Star>kappaG", "xFG", "z2"};
// The resulting density goes to rho2v and not to rho2. From there the link set up in
// InitOutDensitiesForEachOp carries it on to rho2, while the noise and resistor links read rho2v
// directly.
constexpr const char* cMixOutPerPoint[] = {"rho>rho2v", "cf>cf2"};
const TPointLists cMixedDensity{
    .InShared = cMixInShared, .InPerPoint = cMixInPerPoint, .OutPerPoint = cMixOutPerPoint};

// The outlet medium: inlet-named items fed with the outlet state.
constexpr const char* cSub2PumpShared[] = {"GasMedium",    "Omega",   "Pc", "zc", "rhoc",
                                           "DissolvedGas", "RhoNRiM", "Tc", "Tt", "M",
                                           "RhoN",         "Zn",      "Ri", "Sg"};
// The only pump list here with a point's suffix: point 2 reads Pl1Ap2, point 1 plain Pl1. The
// other pumped names are the same for all points.
constexpr const char* cSub2PumpPerPoint[] = {"Pl1"};
constexpr const char* cSub2InShared[] = {
    "FluidName",  "CASNo",      "Flashing",     "Concentration",
    "GasMixture", "LiqMixture", "UseExtFluid",  "My",
    "PulpeType",  "Ts",         "ViscosityType"};
// This renaming turns an inlet calculation into one for the outlet: at point 3 "P2>P1" gives
// "P2Ap3|P1". The module calculates at its P1 and T1 and does not know that they are the outlet
// state.
constexpr const char* cSub2InPerPoint[] = {"xConc", "P2>P1", "T2>T1", "PhiRel2>PhiRel"};
// The way back undoes the renaming: the module's Pv1 becomes pv2, its H1 becomes H2 and its tv1
// becomes tv2. Without the arrow the results would overwrite the main module's inlet values of the
// same name.
constexpr const char* cSub2OutPerPoint[] = {
    "Pv1>pv2", "Rho1>Rho2Star", "cf>cf2Star", "kappa1>kappa2Star", "H1>H2",   "dhvT>dhv2",
    "Z1>Z2",   "tv1>tv2",       "xmv>xmv2",   "xVv>xVv2",          "CpL>CpL2"};
const TPointLists cSubstances2{.InShared = cSub2InShared,
                               .InPerPoint = cSub2InPerPoint,
                               .PumpShared = cSub2PumpShared,
                               .PumpPerPoint = cSub2PumpPerPoint,
                               .OutPerPoint = cSub2OutPerPoint};

// The nominal-diameter suggestion.
constexpr const char* cSuggInShared[] = {"Phase",
                                         "ValveType",
                                         "GlobeType",
                                         "RotaryType",
                                         "ButterflyType",
                                         "AxialType",
                                         "BallValveType",
                                         "InwardFlow",
                                         "ValveClass",
                                         "HardClass",
                                         "StraightUpstream",
                                         "NoDownstreamPipe",
                                         "UseResistors",
                                         "ResistorType",
                                         "LeakageCheck",
                                         "BalancedTrim",
                                         "Corrosive",
                                         "Abrasive",
                                         "PipeClass",
                                         "kvs",
                                         "DNV",
                                         "Seat",
                                         "NoiseNormGas",
                                         "NoiseNormLiquid",
                                         "LineValveSize",
                                         "uMaxCav",
                                         "uMaxFlashing",
                                         "uMaxNoCav",
                                         "uMaxPartCav",
                                         "PNV",
                                         "dLaIso",
                                         "nSt>nStages",
                                         "UseReliability",
                                         "MaxU1>MaxU1in",
                                         "Maxu2>Maxu2in"};
// The module reads several values under other names: cf as cf1, xC as xCr, zy as xFz and u as u1.
// The suffix goes on the left name only, so point 2 has "zyAp2|xFz".
constexpr const char* cSuggInPerPoint[] = {"CalculatedPhase",
                                           "FlowState",
                                           "qm",
                                           "kv",
                                           "t1",
                                           "p1",
                                           "p2",
                                           "tv1",
                                           "pv1",
                                           "pv2",
                                           "dpc",
                                           "rho1",
                                           "rho2",
                                           "cf2",
                                           "cf>cf1",
                                           "x",
                                           "xC>xCr",
                                           "zy>xFz",
                                           "KcStar",
                                           "SigmaP",
                                           "u>u1",
                                           "u2",
                                           "MaDN",
                                           "PVer",
                                           "LpAa",
                                           "LAtot"};
// Through the suffix these reach MaxU1Ap2, Maxu2Ap2 and ReliiAp2 for point 2. Point 1 has no
// suffix and would write to MaxU1 and Maxu2, which the shared In list feeds to the modules of all
// points; its two entries are therefore replaced later.
constexpr const char* cSuggOutPerPoint[] = {"MaxU1", "Maxu2", "Ri>Relii"};
// Minimum diameters and class suggestions are taken from point 1 only. MinDN goes on from the main
// module to the valve database as one of its inputs.
constexpr const char* cSuggOutPoint1[] = {"MinDN", "MinDN1", "SuggValveClass", "SuggHardClass"};
const TPointLists cSuggestDN{.InShared = cSuggInShared,
                             .InPerPoint = cSuggInPerPoint,
                             .OutPerPoint = cSuggOutPerPoint,
                             .OutPoint1 = cSuggOutPoint1};

// One module takes three points at once, so the suffix tables do not fit: the point is the last
// digit of the receiving name. "p1Ap2>p12" is the inlet pressure of point 2, "p2>p21" the outlet
// pressure of point 1. Point X does not take part.
constexpr const char* cCharIn[] = {"NoOfValidOps",
                                   "UseResistors",
                                   "Phase",
                                   "UseSmoothCurves",
                                   "p1>p11",
                                   "p1Ap2>p12",
                                   "p1Ap3>p13",
                                   "p2>p21",
                                   "p2Ap2>p22",
                                   "p2Ap3>p23",
                                   "pv1>pv11",
                                   "pv1Ap2>pv12",
                                   "pv1Ap3>pv13",
                                   "pv2>pv21",
                                   "pv2Ap2>pv22",
                                   "pv2Ap3>pv23",
                                   "phiRel>phiRel1",
                                   "phiRelAp2>phiRel2",
                                   "phiRelAp3>phiRel3",
                                   "xFG>xFG1",
                                   "xFGAp2>xFG2",
                                   "xFGAp3>xFG3",
                                   "xFG1>xFG11",
                                   "xFG1Ap2>xFG12",
                                   "xFG1Ap3>xFG13",
                                   "p2Res>pr1",
                                   "p2ResAp2>pr2",
                                   "p2ResAp3>pr3",
                                   "t1>t11",
                                   "t1Ap2>t12",
                                   "t1Ap3>t13",
                                   "t2>t21",
                                   "t2Ap2>t22",
                                   "t2Ap3>t23",
                                   "qm>qm1",
                                   "qmAp2>qm2",
                                   "qmAp3>qm3",
                                   "qmax"};
// Kept apart from the inputs because the results travel on a link of their own, which stays off
// until the Optimization switch turns it on.
constexpr const char* cCharOut[] = {"ax", "BadPressureCurves", "a1"};

// Most names are the same on both sides; the last entry hands kvsSuggMax over as SuggestedKvs.
constexpr const char* cValveDbIn[] = {"ValveType",
                                      "GlobeType",
                                      "RotaryType",
                                      "ButterflyType",
                                      "AxialType",
                                      "BallValveType",
                                      "ValveFromDatabase",
                                      "ValveCanBeModified",
                                      "FilterValveDatabase",
                                      "ValveFromFQ4Database",
                                      "VManufacturer",
                                      "VSeries",
                                      "OnlyFittingValves",
                                      "AllValves",
                                      "EN13480NameRes",
                                      "EN13480NoRes",
                                      "CharacteristicType",
                                      "EnterDhOrN0",
                                      "InwardFlow",
                                      "PipeClass",
                                      "Phase",
                                      "Flashing",
                                      "kv",
                                      "p1",
                                      "MinDN",
                                      "kvsSuggMax>SuggestedKvs"};
// These items are overwritten from the chosen valve. Several are passed on from the main module to
// other links: f1 to g2 and the dLGas and dLLiq values to noise modules, and the uMax limits to
// the noise and diameter links.
constexpr const char* cValveDbOut[] = {"n0",
                                       "dH",
                                       "ListDN",
                                       "ListDN1",
                                       "ListPN",
                                       "LineValveSize",
                                       "DNV",
                                       "DNV1",
                                       "ManualDN",
                                       "PNV",
                                       "Seat",
                                       "phi0",
                                       "cvr",
                                       "pr",
                                       "dr",
                                       "rw",
                                       "Stp",
                                       "Aeta",
                                       "AEtaL",
                                       "aPSE",
                                       "bSSE",
                                       "Strut",
                                       "df",
                                       "SndDN",
                                       "Stroke",
                                       "kvs",
                                       "GlobeClass",
                                       "ValveClass",
                                       "HardClass",
                                       "BalancedTrim",
                                       "Bellows",
                                       "ActuatorType",
                                       "Shaft",
                                       "SeatSupport",
                                       "Cn",
                                       "An",
                                       "FL2n",
                                       "nSt",
                                       "Lch",
                                       "fl2func",
                                       "Kcfunc",
                                       "zyfunc",
                                       "xtfunc",
                                       "fdfunc",
                                       "Kc_75",
                                       "xt_75",
                                       "fd_75",
                                       "fd_75c",
                                       "uMaxCav",
                                       "uMaxFlashing",
                                       "uMaxNoCav",
                                       "uMaxPartCav",
                                       "pmaxValve",
                                       "tminValve",
                                       "tmaxValve",
                                       "ValveXmax",
                                       "ValveXmin",
                                       "ValveDpMax",
                                       "NoiseNormGas",
                                       "NoiseNormLiquid",
                                       "LowNoiseDesign",
                                       "dLaCo",
                                       "f1",
                                       "f2",
                                       "g1",
                                       "g2",
                                       "dLGas0500",
                                       "dLGas1000",
                                       "dLGas2000",
                                       "dLGas4000",
                                       "dLLiq0500",
                                       "dLLiq1000",
                                       "dLLiq2000",
                                       "dLLiq4000"};
// These two are kept out of the list above because they travel on their own link, which follows
// the options of LowNoiseDesign, while the other valve data arrive whenever the database link is
// enabled.
constexpr const char* cValveDbLNOut[] = {"fl2_75", "zy_75"};

// The results of a further point that its use switch steers, as stems.
constexpr const char* cUseOp[] = {
    "kv",      "p2",        "t2",           "dt",         "ds",      "dp",
    "dpc",     "dpin",      "hin",          "dpXc",       "dpLimit", "x",
    "xc",      "FlowState", "FlowType",     "Regime",     "fl2",     "Kc",
    "zy",      "xt",        "fk",           "KcStar",     "FlStar",  "fd",
    "h",       "kvkvs",     "pMaxPN",       "pMaxPNRes",  "fp",      "fr",
    "Re",      "flp2",      "pwi",          "twi",        "pvwi",    "tvwi",
    "qmwi",    "KvRed",     "rho2",         "rho2Star",   "cf2Star", "kappa2Star",
    "rho2r",   "t2r",       "t2v",          "rho2v",      "h2",      "dhv2",
    "xFG",     "xFG1",      "Z2",           "tv2",        "xmv2",    "CpL2",
    "PhiRel2", "LpAa",      "tvc",          "pvc",        "kvTot",   "LaTot",
    "u",       "u2",        "u2v",          "u2r",        "uDiP1",   "uDiP2",
    "MaDN",    "MaxUMD1",   "MaxUMD2",      "MechDamage", "p2Res",   "p2Star",
    "t2Star",  "LARes",     "FlowStateRes", "LpiRes",     "Sigma",   "SigmaP",
    "SigmaCh", "SigmaId",   "SigmaMr",      "SigmaI",     "SigmaV"};

// Builds full item names from the stems: "p2" gives p2Ap2 for point 2 and p2ApX for point X. KvRed
// is left out for point 3 and xFG1 for point X. A name that the main module does not have does no
// harm, since ConnectUseOp passes over it.
QStringList UseOpItems(int Op) {
    QStringList items;
    for (const char* stem : cUseOp) {
        const QLatin1String s(stem);
        if (Op == 3 && s == QLatin1String("KvRed")) continue;
        if (Op == 4 && s == QLatin1String("xFG1")) continue;
        items << s + Suffix(Op);
    }
    return items;
}

// Adds to what the list already holds. Where a link brings lists of its own, the caller has to
// clear them or delete single entries first.
void Fill(TConnections* List, std::span<const char* const> Entries) {
    for (const char* e : Entries)
        List->AddConnection(Entry(e));
}

// Replaces a link by another that names the same receiving item.
void Replace(TConnections* List, const char* Old, const char* New) {
    // Deletion goes by the full text of an entry, so Old must be written just as it was added:
    // "p1" removes "p1|p1", and "p2Star>p1" then adds "p2Star|p1". Leaving the old entry in place
    // would give the receiving item two senders.
    List->DeleteConnection(Entry(Old));
    List->AddConnection(Entry(New));
}

void SetOption(TCalcItem* Item, int Value) {
    // The kind of switch is found at run time, so the caller need not know it: an on/off switch
    // takes any value but 0 as on, a multiple switch takes the value as its option. A null pointer
    // or another kind of item passes both casts by without effect.
    if (auto* s = qobject_cast<TCalcSwitch*>(Item))
        s->SetChecked(Value != 0);
    else if (auto* m = qobject_cast<TCustomCalcMultiSwitch*>(Item))
        m->SetSwitchStatus(Value);
}

} // namespace

void TCustomSCM3ControlValves::InitSoundConnector(TCalcConnector* Link) {
    // Used for point 1 of each of the four standards; the caller sets source, target and enabling
    // itself.
    Apply(Link, 1, cNoiseCommon);
}

void TCustomSCM3ControlValves::InitSoundForEachOP() {
    TCalcSource* main = CalcSourceCustomMCM1();
    // The VDMA 79 links come first because the loop below copies their lists. They are also the
    // only noise links enabled here; the four standards write to the same result items, so the
    // others start switched off.
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = FCalcConnectorVDMA79[op];
        link->SetCalcSource(main);
        link->SetCalcTarget(fCalcSourceCMVDMA79[op]);
        if (op == 1)
            InitSoundConnector(link);
        else
            Apply(link, op, cNoiseCommon);
        link->SetEnabled(true);
    }
    // The members are references: the loop below works on the document's own links and targets,
    // not on copies. A further standard needs one more row and its own table.
    const struct {
        TPerPoint<TCalcConnector>& Links;
        TPerPoint<TCalcSource>& Targets;
        const TPointLists& Further;
    } standards[] = {{FCalcConnectorVDMA89, fCalcSourceCMVDMA89, cVdma89Further},
                     {FCalcConnectorISA89, fCalcSourceCMISA89, cIsaFurther},
                     {FCalcConnectorIEC2003, fCalcSourceCMIEC2003, cIecFurther}};
    for (const auto& s : standards)
        for (int op = 1; op <= cPointX; ++op) {
            TCalcConnector* link = s.Links[op];
            link->SetEnabled(false);
            link->SetCalcSource(main);
            link->SetCalcTarget(s.Targets[op]);
            if (op == 1) {
                InitSoundConnector(link);
            } else {
                // The In and Out lists are taken over before the standard's own entries are added.
                // The data pump is not copied, and nothing is lost by that, since the common noise
                // table has no pump entries; the curve coefficients come in through the Apply call
                // that follows.
                link->InConnections()->Assign(FCalcConnectorVDMA79[op]->InConnections());
                link->OutConnections()->Assign(FCalcConnectorVDMA79[op]->OutConnections());
            }
            Apply(link, op, s.Further);
        }
}

void TCustomSCM3ControlValves::InitResistorsForEachOp() {
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = FCalcConnectorResistor[op];
        // The link is off while its source, target and lists are set, so that nothing is
        // transferred through a half-filled link.
        link->SetEnabled(false);
        link->SetCalcSource(CalcSourceCustomMCM1());
        link->SetCalcTarget(FCalcSourceCMResistor[op]);
        Apply(link, op, cResistor);
        // Point 1 stays disabled at the end of this step, unlike the other three.
        // ConnectChoiceSwitches later hands the links of all four points to the UseResistors
        // switch.
        if (op > 1) link->SetEnabled(true);
    }
}

void TCustomSCM3ControlValves::InitWaterInjectionForEachOP() {
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = fCalcConnectorWaterInjection[op];
        // This first set stays disabled when the method ends: ConnectChoiceSwitches ties it to the
        // SteamConverter switch, which starts unchecked.
        link->SetEnabled(false);
        link->SetCalcSource(CalcSourceCustomMCM1());
        link->SetCalcTarget(fCalcSourceWaterInjection[op]);
        Apply(link, op, cWaterInjection);
    }
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = fCalcConnectorWaterInjectionFix[op];
        link->SetCalcSource(CalcSourceCustomMCM1());
        // The same target as in the loop above: each point has one module with two links. This
        // second link brings the inputs and is enabled from the start, whatever the steam
        // converter's switch says.
        link->SetCalcTarget(fCalcSourceWaterInjection[op]);
        Apply(link, op, cWaterInjectionFix);
        link->SetEnabled(true);
    }
}

void TCustomSCM3ControlValves::InitMixedDensityForEachOP() {
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = fCalcConnectorMixedDensity[op];
        link->SetCalcSource(CalcSourceCustomMCM1());
        // Runs for each point regardless of any switch: the link is enabled here and is not tied
        // to one in the methods that follow.
        link->SetCalcTarget(fCalcSourceMixedDensity[op]);
        Apply(link, op, cMixedDensity);
        link->SetEnabled(true);
    }
}

void TCustomSCM3ControlValves::InitOutDensitiesForEachOp() {
    const struct {
        TCalcConnector* Link;
        const char* From;
        const char* To;
        bool Enabled;
    } links[] = {{fCCRho2v, "rho2v", "rho2", true},
                 {fCCRho2r, "rho2r", "rho2", false},
                 {fCCxMv, "xMv1", "XFG1", true}};
    for (const auto& l : links) {
        l.Link->SetEnabled(false);
        l.Link->SetCalcSource(CalcSourceCustomMCM1());
        l.Link->SetCalcTarget(CalcSourceCustomMCM1());
        // Source and target are both the main module, so both sides need the suffix and
        // PointEntry, which adds it to one side, cannot be used. For point 2 the first row gives
        // "rho2vAp2|rho2Ap2", for point 1 "rho2v|rho2".
        for (int op = 1; op <= cPointX; ++op)
            l.Link->OutConnections()->AddConnection(QLatin1String(l.From) + Suffix(op) + u'|' +
                                                    QLatin1String(l.To) + Suffix(op));
        l.Link->SetEnabled(l.Enabled);
    }
}

void TCustomSCM3ControlValves::InitSubstances2ForEachOp() {
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = FCalcConnectorSubstances2[op];
        link->SetCalcSource(CalcSourceCustomMCM1());
        link->SetCalcTarget(FCalcSourceCMSubstances2[op]);
        // The module is of use only through the table's renaming: it receives P2 and T2 as its P1
        // and T1. Entries added here without an arrow must be properties that hold for inlet and
        // outlet alike.
        Apply(link, op, cSubstances2);
        link->SetEnabled(true);
    }
}

void TCustomSCM3ControlValves::InitP2ResistorForEachOp() {
    const struct {
        TCMp2Resistor* Module;
        TCalcSource* Source;
        TCalcConnector* Link;
        int Op;
    } points[] = {{FCMP2ResistorAp2, fCalcSourceCMp2ResistorAp2, fCalcConnectorP2ResAp2, 2},
                  {FCMP2ResistorAp3, fCalcSourceCMp2ResistorAp3, fCalcConnectorP2ResAp3, 3},
                  {FCMP2ResistorApX, fCalcSourceCMp2ResistorApX, fCalcConnectorP2ResApX, 4}};
    for (const auto& p : points) {
        p.Source->SetCalcModule(p.Module);
        // Disabled here and not enabled again in this method, unlike most links of this file.
        p.Link->SetEnabled(false);
        // The module is the source: its result comes back through the In list.
        p.Link->SetCalcSource(p.Source);
        p.Link->SetCalcTarget(CalcSourceCustomMCM1());
        const QString n = Suffix(p.Op);
        // The module names its own point ApX whichever point it serves. For point 2 its result
        // returns by "P2ApX|P2Ap2", for point X by "P2ApX|P2ApX".
        p.Link->InConnections()->AddConnection(QStringLiteral("P2ApX|P2") + n);
        // With the module as the source, the Out list carries the inputs from the main module to
        // it. These six go over under their own names and so give it point 1's values beside those
        // of the point in hand.
        Fill(p.Link->OutConnections(), std::initializer_list<const char*>{
                                           "WhatToCalculate", "Phase", "P1", "P2", "P2Res", "qm"});
        // The inputs of the point itself are translated to the module's ApX names: point 3 sends
        // "qmAp3|qmApX". The module can then compare the point with point 1, whose values came in
        // without a suffix.
        for (const char* stem : {"P1", "P2Res", "qm"})
            p.Link->OutConnections()->AddConnection(QLatin1String(stem) + n + u'|' +
                                                    QLatin1String(stem) + QStringLiteral("ApX"));
    }
}

void TCustomSCM3ControlValves::InitCharForEachOp() {
    fCalcSourceChar->SetCalcModule(fCMChar);
    // Two links lead to the same module. The one for the inputs is enabled at once; the one for
    // the results stays off, as the Optimization switch takes it over in
    // ConnectPhaseAndAidSwitches.
    fCalcConnectorCharIn->SetCalcSource(CalcSourceCustomMCM1());
    fCalcConnectorCharIn->SetCalcTarget(fCalcSourceChar);
    Fill(fCalcConnectorCharIn->InConnections(), cCharIn);
    fCalcConnectorCharIn->SetEnabled(true);
    fCalcConnectorCharOut->SetEnabled(false);
    fCalcConnectorCharOut->SetCalcSource(CalcSourceCustomMCM1());
    fCalcConnectorCharOut->SetCalcTarget(fCalcSourceChar);
    Fill(fCalcConnectorCharOut->OutConnections(), cCharOut);
}

void TCustomSCM3ControlValves::InitSuggestedDNForEachOp() {
    for (int op = 1; op <= cPointX; ++op) {
        TCalcConnector* link = FCalcConnectorSuggestDN[op];
        link->SetCalcSource(CalcSourceCustomMCM1());
        link->SetCalcTarget(FCalcSourceSuggestDN[op]);
        Apply(link, op, cSuggestDN);
        // Point 1's velocity limits are kept under their own names.
        if (op == 1) {
            // Apply has just written "MaxU1|MaxU1" for this point, since its suffix is empty. Left
            // in place, point 1's result would overwrite the MaxU1 that comes back in as MaxU1in
            // for each point. The replacement has to follow Apply, or there is no entry yet to
            // delete.
            Replace(link->OutConnections(), "MaxU1", "MaxU1>MaxU1Ap1");
            Replace(link->OutConnections(), "Maxu2", "Maxu2>Maxu2Ap1");
        }
        link->SetEnabled(true);
    }
}

void TCustomSCM3ControlValves::InitValveDatabase() {
    FCalcSourceValveDataBase->SetCalcModule(FCMValveDataBase);
    FCalcConnectorValveDataBase->SetCalcSource(CalcSourceCustomMCM1());
    FCalcConnectorValveDataBase->SetCalcTarget(FCalcSourceValveDataBase);
    Fill(FCalcConnectorValveDataBase->InConnections(), cValveDbIn);
    Fill(FCalcConnectorValveDataBase->OutConnections(), cValveDbOut);
    FCalcConnectorValveDataBase->SetEnabled(true);
    // The second link has the same source and target as the first and carries only the two values
    // that depend on the low-noise option. It stays off here and is enabled in
    // ConnectChoiceSwitches.
    FCalcConnectorValveDataBaseLN->SetEnabled(false);
    FCalcConnectorValveDataBaseLN->SetCalcSource(CalcSourceCustomMCM1());
    FCalcConnectorValveDataBaseLN->SetCalcTarget(FCalcSourceValveDataBase);
    Fill(FCalcConnectorValveDataBaseLN->OutConnections(), cValveDbLNOut);
}

void TCustomSCM3ControlValves::InitAlphaLinResForEachOp() {
    for (int op : {2, 3, cPointX, 1}) {
        TCCMALphaLinRes* rating = FCCMALphaLinRes[op];
        rating->SetCalcSource(CalcSourceCustomMCM1());
        TCalcConnector* link = rating->CalcConnectorAlphaLinRes1();
        TConnections* in = link->InConnections();
        // Point 1 keeps the lists its rating came with and only gets entries added. The other
        // points go on below and first lose the entries that would tie them to point 1.
        if (op == 1) {
            Fill(in, std::initializer_list<const char*>{"p1", "PipeClass", "PNV>PNValue",
                                                        "PNClassRes>PNClass"});
            Fill(link->OutConnections(),
                 std::initializer_list<const char*>{"pMaxPN>pMaxPNRes", "tMatMin>tMatMinRes",
                                                    "tMatMax>tMatMaxRes"});
            continue;
        }
        const QString n = Suffix(op);
        // The rating's own temperature entry reads point 1's value. It is deleted here and
        // replaced below by the point's own, for example "t1Ap2|t1".
        in->DeleteConnection(Entry("T1"));
        // The material's name and number move from the ordinary inputs to the data pump. They must
        // leave the In list, or the link would carry them twice.
        for (const char* e : {"EN13480NameRes>EN13480Name", "EN13480NoRes>EN13480No"}) {
            in->DeleteConnection(Entry(e));
            link->InDataPump()->AddConnection(Entry(e));
        }
        in->DeleteConnection(Entry("p1"));
        in->AddConnection(QStringLiteral("p1") + n + QStringLiteral("|p1"));
        in->AddConnection(QStringLiteral("t1") + n + QStringLiteral("|t1"));
        Fill(in,
             std::initializer_list<const char*>{"PipeClass", "PNV>PNValue", "PNClassRes>PNClass"});
        // Of the results only the pressure limit remains, for instance "pMaxPN|pMaxPNResAp2". The
        // temperature limits of the material are the same for all points and are delivered by
        // point 1 alone.
        link->OutConnections()->ClearAllConnections();
        link->OutConnections()->AddConnection(QStringLiteral("pMaxPN|pMaxPNRes") + n);
    }
}

void TCustomSCM3ControlValves::InitAlphaLinForEachOp() {
    // Point 1's second body material keeps the lists it has.
    FCCMALphaLin2->SetCalcSource(CalcSourceCustomMCM1());
    for (int op = 2; op <= cPointX; ++op) {
        TCCMALphaLin* rating = FCCMALphaLin[op];
        TCalcConnector* link = rating->CalcConnectorAlphaLin1();
        // The state is remembered because the link is switched off while its lists are rebuilt.
        const bool enabled = link->GetEnabled();
        link->SetEnabled(false);
        TConnections* in = link->InConnections();
        const QString n = Suffix(op);
        in->DeleteConnection(Entry("T1"));
        for (const char* e : {"EN13480Name", "EN13480No"}) {
            in->DeleteConnection(Entry(e));
            link->InDataPump()->AddConnection(Entry(e));
        }
        // The outlet pressure takes the place of the rating's own inlet pressure.
        in->DeleteConnection(Entry("p1"));
        // For point 3 this gives "p2StarAp3|p1": the rating checks its p1, which is now the outlet
        // pressure of the point. The temperature beside it remains the inlet one, t1.
        in->AddConnection(QStringLiteral("p2Star") + n + QStringLiteral("|p1"));
        in->AddConnection(QStringLiteral("t1") + n + QStringLiteral("|t1"));
        Fill(in, std::initializer_list<const char*>{"PipeClass", "PNValue", "PNClass"});
        // Without clearing, the further points would send the rating's other results to unsuffixed
        // items and compete with point 1 there.
        link->OutConnections()->ClearAllConnections();
        link->OutConnections()->AddConnection(QStringLiteral("pMaxPN|pMaxPN") + n);
        rating->SetCalcSource(CalcSourceCustomMCM1());
        // GetCalcSource is asked after the rating has been given its source, so the link comes on
        // if it was on before or now has a source to read from.
        link->SetEnabled(enabled || link->GetCalcSource());
    }
}

void TCustomSCM3ControlValves::InitMaterialAndPipe() {
    // The document may have no material module; the same holds for the outlet pipe below. Their
    // links are changed only if the modules exist.
    if (TCCMMaterialData* material = FCCMMaterialData1()) {
        TCalcConnector* link = material->CalcConnectorMaterialData1();
        link->OutConnections()->AddConnection(Entry("pMaxPN"));
        // The three replacements turn the material check to the outlet side: pressure, design
        // temperature and temperature now come from p2Star, t2Max and t2, while the module still
        // receives them as p1, tDesign and t1.
        Replace(link->InConnections(), "p1", "p2Star>p1");
        Replace(link->InConnections(), "t1Max>tDesign", "t2Max>tDesign");
        Replace(link->InConnections(), "t1", "t2>t1");
    }
    if (TCCMNormPipeThickness* outlet = FCCMNormPipeThickness1()) {
        TCalcConnector* link = outlet->CalcConnectorNormPipeThickness1();
        Replace(link->InConnections(), "p1", "p2max>p1");
        // The pipe class moves from the ordinary inputs to the data pump, as it is also set up for
        // the inlet pipe below.
        link->InConnections()->DeleteConnection(Entry("PipeClass"));
        link->InDataPump()->AddConnection(Entry("PipeClass"));
    }
    TCCMNormPipeThickness* inlet = FCCMNormPipeThicknessIn;
    TCalcConnector* pipe = inlet->CalcConnectorNormPipeThickness1();
    // The inlet pipe uses the same kind of module as the outlet pipe, so its preset entries are
    // cleared first; otherwise both would read and write the same items. The new entries use the
    // inlet's names: "DN1>DN" reads DN1 where the outlet has DN.
    pipe->InConnections()->ClearAllConnections();
    pipe->OutConnections()->ClearAllConnections();
    pipe->InDataPump()->AddConnection(Entry("PipeClass"));
    Fill(pipe->InConnections(),
         std::initializer_list<const char*>{"EnterDi1>EnterDi", "CheckP1", "NoPNFilter", "p1Max>p1",
                                            "DN1>DN", "PN1>PN"});
    pipe->SetEnabled(true);
    TCalcConnector* pndn = inlet->CalcConnectorPNDN();
    pndn->OutConnections()->ClearAllConnections();
    Fill(pndn->OutConnections(),
         std::initializer_list<const char*>{"DaP>DaP1", "DiP>DiP1", "tP>tP1"});
    pndn->SetEnabled(true);
    TCalcConnector* datp = inlet->CalcConnectorDaTp();
    // This link and the one above both write DiP1: one delivers it together with DaP1 and tP1, the
    // other gets DaP1 and tP1 as inputs. Only the first is enabled at the start, so DiP1 has one
    // sender.
    datp->SetEnabled(false);
    datp->InConnections()->ClearAllConnections();
    Fill(datp->InConnections(), std::initializer_list<const char*>{"DaP1>DaP", "tP1>tP"});
    datp->OutConnections()->ClearAllConnections();
    datp->OutConnections()->AddConnection(Entry("DiP>DiP1"));
    inlet->SetCalcSource(CalcSourceCustomMCM1());
}

void TCustomSCM3ControlValves::ConnectUseOp(const char* SwitchName, int Op) {
    auto* use = qobject_cast<TCalcSwitch*>(MainItem(QLatin1String(SwitchName)));
    // Without the switch there is nothing to steer. Names from the list that the main module does
    // not have are skipped, so the one list of stems serves all three further points.
    if (!use) return;
    for (const QString& name : UseOpItems(Op))
        if (TCalcItem* item = MainItem(name)) use->AddParameter(item);
}

void TCustomSCM3ControlValves::ConnectUse2ndOp() {
    ConnectUseOp("Use2ndOp", 2);
}

void TCustomSCM3ControlValves::ConnectUse3rdOp() {
    ConnectUseOp("Use3rdOp", 3);
}

void TCustomSCM3ControlValves::ConnectUseXthOp() {
    ConnectUseOp("UseXthOp", cPointX);
}

void TCustomSCM3ControlValves::ConnectPhaseAndAidSwitches() {
    const auto multi = [this](const char* Name) {
        return qobject_cast<TCustomCalcMultiSwitch*>(MainItem(QLatin1String(Name)));
    };
    const auto onOff = [this](const char* Name) {
        return qobject_cast<TCalcSwitch*>(MainItem(QLatin1String(Name)));
    };
    const auto item = [this](const char* Name) { return MainItem(QLatin1String(Name)); };
    if (auto* phase = multi("Phase")) {
        // Options 4 and 5 offer the noise standards for liquid and for gas together; option 0
        // offers only the one for liquid, options 1, 2 and 3 only the one for gas.
        for (int o : {0, 4, 5})
            if (TCalcItem* i = item("NoiseNormLiquid")) phase->AddParameter(i, o);
        for (int o : {1, 2, 3, 4, 5})
            if (TCalcItem* i = item("NoiseNormGas")) phase->AddParameter(i, o);
    }
    // From here on the switch steers the result link of the characteristic, which
    // InitCharForEachOp left disabled.
    if (auto* optimization = onOff("Optimization"))
        optimization->AddConnector(fCalcConnectorCharOut);
    if (auto* limit = onOff("UsekvLimit"))
        for (const char* name : {"kvLimit", "hLimit", "KvLimOrHLim"})
            if (TCalcItem* i = item(name)) limit->AddParameter(i);
}

void TCustomSCM3ControlValves::ConnectChoiceSwitches() {
    // The cast gives null both for a missing item and for one of another kind, so the callers need
    // only one test.
    const auto multi = [this](const char* Name) {
        return qobject_cast<TCustomCalcMultiSwitch*>(MainItem(QLatin1String(Name)));
    };
    const auto item = [this](const QString& Name) { return MainItem(Name); };
    // Input fields beside the options of a choice switch.
    const auto radios = [&](const char* Switch,
                            std::initializer_list<std::pair<const char*, int>> Items,
                            std::initializer_list<const char*> Suffixes = {""}) {
        // The switch is returned, null if it is missing, so that the caller can go on configuring
        // it within one condition. Items that do not exist are passed over, and the remaining ones
        // keep their options.
        TCustomCalcMultiSwitch* s = multi(Switch);
        if (!s) return s;
        for (const char* suffix : Suffixes)
            for (const auto& [name, option] : Items)
                if (TCalcItem* i = item(QLatin1String(name) + QLatin1String(suffix)))
                    s->AddRadioItem(i, option);
        return s;
    };

    if (auto* steam = qobject_cast<TCalcSwitch*>(MainItem(QStringLiteral("SteamConverter")))) {
        // The links are added before the switch is set to off below, so that they are already
        // under its control when it takes its starting state.
        for (int op = 1; op <= cPointX; ++op)
            steam->AddConnector(fCalcConnectorWaterInjection[op]);
        steam->SetChecked(false);
        // Offered for a gas of the tables only: the row keeps its place.
        steam->SetHoldsPlace(true);
    }
    // Three items for three suffixes make nine input fields: t2r, t2rAp2 and t2rAp3 stand beside
    // option 0, and dt and ds likewise beside options 1 and 2. Point X has no field here.
    radios("T2orDtv", {{"t2r", 0}, {"dt", 1}, {"ds", 2}}, {"", "Ap2", "Ap3"});
    radios("P2OrDp", {{"p2", 0}, {"dpin", 1}});
    if (auto* kvn = radios("KvnorAn", {{"Cn", 0}, {"An", 1}})) {
        // Cn and An are registered twice, as input fields beside the options and as parameters
        // that the options steer; either alone gives only half of that.
        if (TCalcItem* cn = item(QStringLiteral("Cn"))) kvn->AddParameter(cn, 0);
        if (TCalcItem* an = item(QStringLiteral("An"))) kvn->AddParameter(an, 1);
    }
    radios("KvLimOrHLim", {{"kvLimit", 0}, {"hLimit", 1}});
    // Set through SetOption because the item is looked up by name and its kind of switch is not
    // known here; a missing item is ignored.
    SetOption(item(QStringLiteral("NoiseNormLiquid")), 0);
    SetOption(item(QStringLiteral("NoiseNormGas")), 0);
    if (auto* lowNoise = multi("LowNoiseDesign")) {
        // These four options must match the range 0 to 3 tested below, which sets the same link's
        // starting state by hand.
        for (int o : {2, 0, 1, 3})
            lowNoise->AddConnector(FCalcConnectorValveDataBaseLN, o);
        lowNoise->SetSwitchStatus(0);
        // A switch that stands at option 0 already switches no link: the
        // link of FL² and xFz follows the option all the same, or the
        // valve's FL² and xFz would never reach the document.
        const int32_t design = lowNoise->GetSwitchStatus();
        FCalcConnectorValveDataBaseLN->SetEnabled(design >= 0 && design <= 3);
    }
    // The outlet pipe's way of entry no longer steers the pipe class.
    if (auto* enterDi = multi("EnterDi"))
        if (TCalcItem* pipeClass = item(QStringLiteral("PipeClass"))) {
            // The pipe class was tied to option 0 both as a steered parameter and as an input
            // field, so both ties have to be cut.
            enterDi->DeleteParameter(pipeClass, 0);
            enterDi->DeleteRadioItem(pipeClass, 0);
        }
    if (auto* enterDi1 =
            radios("EnterDi1", {{"DiP1", 2}, {"DaP1", 1}, {"tp1", 1}, {"DN1", 0}, {"PN1", 0}})) {
        // The steered parameters differ from the input fields: DaP1 and tp1 belong to options 1
        // and 0 here but stand as fields beside option 1 only, and DiP1 is a field at option 2
        // without being a parameter.
        for (const auto& [name, option] : std::initializer_list<std::pair<const char*, int>>{
                 {"DaP1", 1}, {"tp1", 1}, {"DaP1", 0}, {"DN1", 0}, {"PN1", 0}, {"tp1", 0}})
            if (TCalcItem* i = item(QLatin1String(name))) enterDi1->AddParameter(i, option);
        enterDi1->SetSwitchStatus(0);
    }
    // Three items share option 0, so choosing it opens H1, h2 and dhv2 together, while option 1
    // stands for xFG alone.
    if (auto* s = radios("EnterXorH", {{"H1", 0}, {"h2", 0}, {"dhv2", 0}, {"xFG", 1}}))
        s->SetSwitchStatus(0);
    if (auto* s = radios("EnterDhOrN0", {{"n0", 0}, {"dH", 1}})) s->SetSwitchStatus(0);
    if (auto* use = qobject_cast<TCalcSwitch*>(MainItem(QStringLiteral("UseResistors")))) {
        // Here point 1's resistor link, left disabled by InitResistorsForEachOp, gets the switch
        // that steers it; the links of the other points follow the same switch.
        for (int op = 1; op <= cPointX; ++op)
            use->AddConnector(FCalcConnectorResistor[op]);
        // FlowStateRes is also in the list of the use switches, so for points 2, 3 and X it is
        // steered both by the point's own switch and by this one.
        for (int op = 1; op <= cPointX; ++op)
            if (TCalcItem* i = item(QStringLiteral("FlowStateRes") + Suffix(op)))
                use->AddParameter(i);
    }
}
