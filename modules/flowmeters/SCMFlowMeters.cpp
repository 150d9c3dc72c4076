/*
 * Builds the document that calculates orifices, nozzles and Venturi tubes. The main module holds
 * the items, and named connectors carry its inputs to the calculation modules behind it and bring
 * their results back; which items travel is set by name tables at the top. The constructor creates
 * all components before Init wires them, and Init calls Storno for the default values. Loaded then
 * brings documents written by earlier builds up to the present lists. The switches for what is
 * known or sought turn connectors on and off, so that a value is an input or a result, not both.
 */
#include "modules/flowmeters/SCMFlowMeters.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/print/UValueList.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMAlphaLinRes.h"
#include "modulebase/CMFlow.h"
#include "modules/flowmeters/CMFMDataBase.h"
#include "modules/flowmeters/CMFlowMeters.h"
#include "modules/flowmeters/CMRectangularFM.h"
#include "modules/flowmeters/DMFlowMeters.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <QScopeGuard>

#include <initializer_list>
#include <vector>

using BasicProc::WrittenBefore;

namespace {

// Gives a new component its object name and hands it back with its own type, so that creating,
// naming and storing fit one expression. For connectors the name is more than a label: ListsOf
// finds their item lists by it.
template <class T> T* Named(T* Component, const char* Name) {
    Component->setObjectName(QString::fromLatin1(Name));
    return Component;
}

// "A|B" from an entry written "A" (both sides alike) or "A|B".
QString Entry(const char* Text) {
    const QString s = QString::fromLatin1(Text);
    // The left name belongs to the side that gives the value, the right one to the side that
    // receives it. "Dit|Di" passes unchanged and carries Dit of the main module into Di of the
    // database module; "pMax" becomes "pMax|pMax".
    return s.contains(u'|') ? s : s + u'|' + s;
}

// Appends the entries in table order and leaves what the list already holds. An empty span adds
// nothing, so rows with empty lists need no special case.
void AddAll(TConnections* List, std::span<const char* const> Entries) {
    for (const char* e : Entries)
        List->AddConnection(Entry(e));
}

// ---- connection lists ---------------------------------------------------------------------

// clang-format off
constexpr const char* cDatabaseIn[] = {
    "ValveFromDatabase", "ValveFromFQ4Database", "ValveCanBeModified", "VManufacturer", "VSeries",
    "pMax", "pMin", "DiMax", "DiMin", "Dit|Di", "MinReynoldsNoAn", "Device", "DeltapMaxAn",
};
// Apart from SeriesInfo, Liquid, Gas and Vapour, these results are also entries of cMainIn: the
// device data reach the step module by way of the main module's items. An item added here for use
// in the calculation therefore needs an entry there too.
constexpr const char* cDatabaseOut[] = {
    "DiOS", "SeriesInfo", "Liquid", "Gas", "Vapour", "BsAn", "UnCAn", "ZetaAn", "CheckBearing",
    "ProbeSizeAn", "EpsilonCalculationAn", "A0dpMax", "A1dpMax", "A2dpMax", "A3dpMax",
    "DpMaxMatDependent",
};
// In entries run from the connector's source to its target, Out entries from the target back to
// the source. Paired names occur where the two modules name the item differently: Alpha of the
// main module arrives as AlphaLinP in the step module.
constexpr const char* cMainIn[] = {
    "Phase", "SubstanceType", "QmOrQv", "QmOrQvMoist", "AlphaKnown", "FMWhatToCalc", "DeviceType",
    "Norm", "ASME", "FMDevice", "Device", "Orifice", "Taps", "TapOrientation", "Nozzle", "Venturi",
    "IOManufacturer", "RosemountSeries", "FoxboroSeries", "TaylorSeries", "Base", "ISO5167Edition",
    "TR15377Edition", "SubStandardTR15377", "API143Edition", "GBT2624Edition", "GOST8586Edition",
    "ASMEMFC7Edition", "FQ10", "udpRelOrAbs", "FMOtherSeries", "AnsiPipeSize", "PipeSchedule",
    "dFoxIFOU", "VTubeType", "ASME195NozzleType", "VNozzleCriticalType", "CalcCAndEWith",
    "CheckBearing", "CKnown", "T1", "Rho1", "P1", "pv1", "Eta1", "Kappa1", "CfStar", "cf",
    "CStar|CStar1", "Z1", "Alpha|AlphaLinP", "AlphaRes|AlphaLinF", "PhiDiff", "Theta", "K", "KRes",
    "SectionalAreaP", "SimDiameter", "AP", "BP", "APv", "BPv", "FMReduceAorB", "DiP|Di", "DaP|Da",
    "Rk", "Dk", "EnterDi", "UseCarrierRing", "Bcr", "E_D", "E_Di", "E_Dp", "E_Dp_abs", "E_T",
    "E_P", "E_Rho", "E_Cst", "E_Cir", "E_Sys", "E_Eta", "E_Kappa", "E_Hum", "E_xConc", "E_kp",
    "AddFactor", "ShowFactor", "InterpolateSL", "VDI2040", "Drainhole", "NoPipe", "ZetaAn",
    "UnCAn", "BsAn", "DiOS", "ProbeSizeAn", "EpsilonCalculationAn", "A0dpMax", "A1dpMax",
    "A2dpMax", "A3dpMax", "DpMaxMatDependent", "Rp02An", "Rp10An", "EmAn", "StMaxAn", "EPlate",
    "ShowSensitivity", "ValveFromDatabase",
};
// The results, the straight lengths family by family in the fitting order,
// the looked-up limits, the uncertainties and the sensitivities.
constexpr const char* cMainOut[] = {
    "Bcrt", "Dt", "Dit", "BetaT", "Dw", "DwMin", "DwMax", "Pdw", "Pdp", "UP", "UF", "ReD", "Rent",
    "KRel", "Br", "Bk", "Fs", "Tau", "Epsilon", "R", "TapDistance", "DeltapMaxAn",
    "EN13480No|EN13480NoRes", "sMinAct", "sMinNorm", "eMaxNorm", "sMaxNorm", "MeetsStandard",
    "UseBearing", "FactorBendOrT", "FactorTwoBendsSame", "FactorTwoBendsOther", "FactorReducer",
    "FactorExpander", "FactorValveOpen", "FactorGateOpen", "FactorAbruptReduction",
    "FactorTermPocket1", "FactorTermPocket2", "FactorMinDownstream", "FactorBend90G30",
    "FactorBend90G10Plain", "FactorBend90K10Plain", "FactorBend90G10Ortho", "FactorBend90K10Ortho",
    "FactorSingleT", "FactorBend45G22", "FactorAnyOther", "FactorValvePartClosed",
    "FactorTAsElbowOrT", "FactorTwDownstream", "FactorBend90K10PlainU", "FactorSingleTPass",
    "FactorSingleTMix", "FactorSingleTSep", "FactorShutter", "FactorPlug", "FactorShutoff",
    "FactorAbruptExpansion", "AddFactorBendOrT", "AddFactorTwoBendsSame", "AddFactorTwoBendsOther",
    "AddFactorReducer", "AddFactorExpander", "AddFactorValveOpen", "AddFactorGateOpen",
    "AddFactorAbruptReduction", "AddFactorTermPocket1", "AddFactorTermPocket2",
    "AddFactorMinDownstream", "AddFactorBend90G30", "AddFactorBend90G10Plain",
    "AddFactorBend90K10Plain", "AddFactorBend90G10Ortho", "AddFactorBend90K10Ortho",
    "AddFactorSingleT", "AddFactorBend45G22", "AddFactorAnyOther", "AddFactorValvePartClosed",
    "AddFactorTAsElbowOrT", "AddFactorTwDownstream", "AddFactorBend90K10PlainU",
    "AddFactorSingleTPass", "AddFactorSingleTMix", "AddFactorSingleTSep", "AddFactorShutter",
    "AddFactorPlug", "AddFactorShutoff", "AddFactorAbruptExpansion", "BendOrT", "TwoBendsSame",
    "TwoBendsOther", "Reducer", "Expander", "ValveOpen", "GateOpen", "AbruptReduction",
    "TermPocket1", "TermPocket2", "MinDownstream", "Bend90G30", "Bend90G10Plain", "Bend90K10Plain",
    "Bend90G10Ortho", "Bend90K10Ortho", "SingleT", "Bend45G22", "AnyOther", "ValvePartClosed",
    "TAsElbowOrT", "TwDownstream", "Bend90K10PlainU", "SingleTPass", "SingleTMix", "SingleTSep",
    "Shutter", "Plug", "Shutoff", "AbruptExpansion", "AddBendOrT", "AddTwoBendsSame",
    "AddTwoBendsOther", "AddReducer", "AddExpander", "AddValveOpen", "AddGateOpen",
    "AddAbruptReduction", "AddTermPocket1", "AddTermPocket2", "AddMinDownstream", "AddBend90G30",
    "AddBend90G10Plain", "AddBend90K10Plain", "AddBend90G10Ortho", "AddBend90K10Ortho",
    "AddSingleT", "AddBend45G22", "AddAnyOther", "AddValvePartClosed", "AddTAsElbowOrT",
    "AddTwDownstream", "AddBend90K10PlainU", "AddSingleTPass", "AddSingleTMix", "AddSingleTSep",
    "AddShutter", "AddPlug", "AddShutoff", "AddAbruptExpansion", "LEntMin", "LCon", "LThr",
    "LDivMax", "LDivMin", "DiMin", "DiMax", "pmin", "pMax", "MinReynoldsNoAn", "BetaMin",
    "BetaMax", "ReDMax", "dMin", "PhiMin", "PhiMax", "TauMin", "RentMin", "RentMax", "kMin",
    "kMax", "kMinu", "kMaxu", "kResMax", "t1Min", "t1Max", "dpMin", "E_B", "E_K", "E_Zu", "E_C",
    "E_Cb", "E_E", "E_Q", "T1Sen", "P1Sen", "Rho1Sen", "DpSen", "Kappa1Sen", "Eta1Sen", "DiPSen",
    "AlphaSen", "AlphaResSen", "DSen", "HumSen", "xConcSen", "kpSen",
};
// Shown from the high detail level on (198 items).
constexpr const char* cHideIfMinus[] = {
    "NormInputRes", "MaterialClassRes", "ExpansionClassRes", "ShowFactor", "VDI2040", "Drainhole",
    "Dk", "NoPipe", "FactorBendOrT", "FactorTwoBendsSame", "FactorTwoBendsOther", "FactorReducer",
    "FactorExpander", "FactorValveOpen", "FactorGateOpen", "FactorAbruptReduction",
    "FactorTermPocket1", "FactorTermPocket2", "FactorMinDownstream", "FactorBend90G30",
    "FactorBend90G10Plain", "FactorBend90K10Plain", "FactorBend90G10Ortho", "FactorBend90K10Ortho",
    "FactorSingleT", "FactorBend45G22", "FactorAnyOther", "FactorValvePartClosed",
    "FactorTAsElbowOrT", "FactorTwDownstream", "FactorBend90K10PlainU", "FactorSingleTPass",
    "FactorSingleTMix", "FactorSingleTSep", "FactorShutter", "FactorPlug", "FactorShutoff",
    "FactorAbruptExpansion", "BendOrT", "TwoBendsSame", "TwoBendsOther", "Reducer", "Expander",
    "ValveOpen", "GateOpen", "AbruptReduction", "TermPocket1", "TermPocket2", "MinDownstream",
    "Bend90G30", "Bend90G10Plain", "Bend90K10Plain", "Bend90G10Ortho", "Bend90K10Ortho", "SingleT",
    "Bend45G22", "AnyOther", "ValvePartClosed", "TAsElbowOrT", "TwDownstream", "Bend90K10PlainU",
    "SingleTPass", "SingleTMix", "SingleTSep", "Shutter", "Plug", "Shutoff", "AbruptExpansion",
    "SeriesInfo", "Liquid", "Vapour", "Gas", "DiMin", "pMax", "pMin", "DiMax", "DiOS", "BsAn",
    "ValveFromDatabase", "ValveCanBeModified", "CheckBearing", "ProbeSizeAn",
    "EpsilonCalculationAn", "MinReynoldsNoAn", "A0dpMax", "A1dpMax", "A2dpMax", "A3dpMax",
    "DpMaxMatDependent", "DeltapMaxAn", "E_T", "E_P", "E_Eta", "E_Kappa", "AlphaSen",
    "AlphaResSen", "E_Hum", "E_xConc", "E_kp", "BetaMin", "BetaMax", "ReDMax", "dMin", "PhiMin",
    "PhiMax", "TauMin", "RentMin", "RentMax", "kMin", "kMax", "kResMax", "t1Min", "t1Max", "dpMin",
    "kMinu", "kMaxu", "AlphaFM", "R", "Pdp", "Pdw", "Bcrt", "KRel", "BR", "BK", "Fs", "Epsilon",
    "Tau", "AddFactorBendOrT", "AddFactorTwoBendsSame", "AddFactorTwoBendsOther",
    "AddFactorReducer", "AddFactorExpander", "AddFactorValveOpen", "AddFactorGateOpen",
    "AddFactorAbruptReduction", "AddFactorTermPocket1", "AddFactorTermPocket2",
    "AddFactorMinDownstream", "AddFactorBend90G30", "AddFactorBend90G10Plain",
    "AddFactorBend90K10Plain", "AddFactorBend90G10Ortho", "AddFactorBend90K10Ortho",
    "AddFactorSingleT", "AddFactorBend45G22", "AddFactorAnyOther", "AddFactorValvePartClosed",
    "AddFactorTAsElbowOrT", "AddFactorTwDownstream", "AddFactorBend90K10PlainU",
    "AddFactorSingleTPass", "AddFactorSingleTMix", "AddFactorSingleTSep", "AddFactorShutter",
    "AddFactorPlug", "AddFactorShutoff", "AddFactorAbruptExpansion", "AddBendOrT",
    "AddTwoBendsSame", "AddTwoBendsOther", "AddReducer", "AddExpander", "AddValveOpen",
    "AddGateOpen", "AddAbruptReduction", "AddTermPocket1", "AddTermPocket2", "AddMinDownstream",
    "AddBend90G30", "AddBend90G10Plain", "AddBend90K10Plain", "AddBend90G10Ortho",
    "AddBend90K10Ortho", "AddSingleT", "AddBend45G22", "AddAnyOther", "AddValvePartClosed",
    "AddTAsElbowOrT", "AddTwDownstream", "AddBend90K10PlainU", "AddSingleTPass", "AddSingleTMix",
    "AddSingleTSep", "AddShutter", "AddPlug", "AddShutoff", "AddAbruptExpansion", "EPlate",
    "sMinAct", "sMinNorm", "eMaxNorm", "sMaxNorm", "EmAn", "StMaxAn", "Rp02An", "Rp10An",
    "GBT2624Edition", "GOST8586Edition",
};
// Not offered as graph variables.
constexpr const char* cHideInGraphics[] = {
    "ViscosityType", "PipeClass", "FMWhatToCalc", "FMReduceAorB", "EnterDi", "QmOrQv",
    "QmOrQvMoist", "Drainhole", "NoPipe", "Material", "ExpansionClass", "MaterialClass",
    "Condition", "EN13480Name", "EN13480No", "NormInputRes", "MaterialRes", "ExpansionClassRes",
    "MaterialClassRes", "EN13480NameRes", "EN13480NoRes", "Alin", "Blin", "Phase", "GasMedium",
    "RhoNRiM", "KRes", "SeriesInfo", "Liquid", "ValveFromDatabase", "ValveCanBeModified", "Vapour",
    "Gas", "VManufacturer", "DiMin", "pMax", "pMin", "DiMax", "DiOS", "AddFactor",
    "SectionalAreaP", "TableInc", "EpsilonCalculationAn", "MinReynoldsNoAn", "A0dpMax", "A1dpMax",
    "A2dpMax", "A3dpMax", "DpMaxMatDependent", "BetaMin", "BetaMax", "ReDMax", "dMin", "PhiMin",
    "PhiMax", "TauMin", "RentMin", "RentMax", "kMin", "kMax", "kResMax", "t1Min", "t1Max", "dpMin",
    "udpRelOrAbs",
};
// clang-format on

constexpr const char* cAlphaIn[] = {"AlphaFM"};
// AlphaFM and C can each be derived from the other. FCalcConnectorAlpha takes AlphaFM in and
// brings C out.
constexpr const char* cAlphaOut[] = {"C"};
// The reverse case, for a given C: AlphaFM is the result.
constexpr const char* cCIn[] = {"C"};
constexpr const char* cCOut[] = {"AlphaFM"};
// Neither is given, so both are results. This list must not be active together with one of the two
// above, or the value the user entered would also be written as a result.
constexpr const char* cNoneOut[] = {"AlphaFM", "C"};
// D, Dp and Qm form one set: two go in and the third comes out, with one connector for each sought
// value. The item sought must stay out of the In list of its own connector.
constexpr const char* cCalcQmIn[] = {"D", "Dp"};
constexpr const char* cCalcQmOut[] = {"Qm"};
constexpr const char* cCalcDpIn[] = {"D", "Qm"};
constexpr const char* cCalcDpOut[] = {"Dp"};
constexpr const char* cCalcDIn[] = {"Dp", "Qm"};
constexpr const char* cCalcDOut[] = {"D"};
// Active along with the Qm lists when the flow is sought. It brings the two flow choices from the
// flow-only module, where Init has set both to entry 0.
constexpr const char* cFlowOnlyOut[] = {"QmOrQv", "QmOrQvMoist"};
// The square-pipe module is the source of its connectors and the main module the target. This Out
// list therefore carries the main module's items into the square-pipe module, and the In list
// below brings DiP back.
constexpr const char* cSquarePipeInOut[] = {"SectionalAreaP", "SimDiameter", "AP", "BP"};
constexpr const char* cSquarePipeOutIn[] = {"DiP"};
constexpr const char* cSquarePipeOutPump[] = {"EnterDi"};
// The two rectangular connectors work in opposite directions: this one takes APv and BPv and
// returns Dv into D, the other takes D as Dv and returns APv and BPv. With both on, each would
// take in what the other writes.
constexpr const char* cRectCalcDIn[] = {"SimDiameter", "FMWhatToCalc", "FMReduceAorB", "APv",
                                        "BPv"};
constexpr const char* cRectCalcDOut[] = {"Dv|D"};
constexpr const char* cRectCalcABIn[] = {"SimDiameter", "FMWhatToCalc", "FMReduceAorB",
                                         "D|Dv",        "AP",           "BP"};
constexpr const char* cRectCalcABOut[] = {"APv", "BPv"};

// One row for each connector of the document: name, In, Out and, for FCalcConnectorSquarePipeOut
// alone, the data pump entries. The name must match the object name given in the constructor
// letter for letter. The order of the rows has no effect, since they are searched by name.
const TFlowElementConnectorLists cConnectorLists[] = {
    {"FCalcConnectorMain", cMainIn, cMainOut},
    {"FCalcConnectorDatabase", cDatabaseIn, cDatabaseOut},
    {"FCalcConnectorAlpha", cAlphaIn, cAlphaOut},
    {"FCalcConnectorC", cCIn, cCOut},
    {"FCalcConnectorNone", {}, cNoneOut},
    {"FCalcConnectorCalcQm", cCalcQmIn, cCalcQmOut},
    {"FCalcConnectorCalcDp", cCalcDpIn, cCalcDpOut},
    {"FCalcConnectorCalcD", cCalcDIn, cCalcDOut},
    {"FCalcConnectorFlowOnly", {}, cFlowOnlyOut},
    {"FCalcConnectorSquarePipeIn", {}, cSquarePipeInOut},
    {"FCalcConnectorSquarePipeOut", cSquarePipeOutIn, {}, cSquarePipeOutPump},
    {"FCalcConnectorRectangularFMCalcD", cRectCalcDIn, cRectCalcDOut},
    {"FCalcConnectorRectangularFMCalcAB", cRectCalcABIn, cRectCalcABOut},
};

// Returns a reference into the static table, so it stays valid for the whole run of the program.
const TFlowElementConnectorLists& ListsOf(const TCalcConnector* Link) {
    for (const TFlowElementConnectorLists& l : cConnectorLists)
        if (Link->objectName() == QLatin1String(l.Name)) return l;
    // A connector without a row is a programming error. Since Wire runs from Init and Init from
    // the constructor, it shows as soon as a document is created, instead of as a connector that
    // silently carries nothing.
    throw EFQInternal(
        QStringLiteral("TSCMFlowMeters::Init: no lists for %1").arg(Link->objectName()));
}

// Fills a connector between two sources with the lists of its name: off
// first, then source and target, the lists, and on when Enabled is set.
void Wire(TCalcConnector* Link, TCalcSource* Source, TCalcSource* Target, bool Enabled) {
    // Looked up before the connector is touched, so an unknown name throws while the connector is
    // still unchanged.
    const TFlowElementConnectorLists& lists = ListsOf(Link);
    Link->SetEnabled(false);
    Link->SetCalcSource(Source);
    Link->SetCalcTarget(Target);
    AddAll(Link->InConnections(), lists.In);
    AddAll(Link->OutConnections(), lists.Out);
    AddAll(Link->InDataPump(), lists.InDataPump);
    // Connectors wired with Enabled false are complete but stay off until something switches them
    // on, for example FMWhatToCalc through the connectors attached in Storno, or
    // SetAlphaKnownChecked.
    if (Enabled) Link->SetEnabled(true);
}

// Leader first, then the parameters whose unit follows it.
struct TUnitGroup {
    const char* Leader;
    // An initializer_list does not own its elements. The name arrays last here because the table
    // is a static object initialised in place; a group built in a function and returned from it
    // would point to an array that is gone.
    std::initializer_list<const char*> Coupled;
};
// The groups are applied in Init, after Storno. Changing the unit of T1, for example, takes Tv1,
// t1Max and t1Min along, so temperatures that are compared with each other are shown alike.
const TUnitGroup cUnitGroups[] = {
    {"P1", {"Pv1", "pmax", "pmin", "PvW1"}},
    {"T1", {"Tv1", "t1Max", "t1Min"}},
    {"Dp", {"Dw", "DwMax", "DwMin", "DeltapMaxAn", "dpMin", "E_dp_abs"}},
    {"Dit", {"DiP", "Dimin", "Dimax", "TapDistance"}},
    {"Dt", {"D", "dMin"}},
    {"K", {"KRes", "kMin", "kMax", "kResMax", "kMinu", "kMaxu"}},
    {"LEntMin", {"LCon", "LThr", "LDivMax", "LDivMin"}},
    {"EPlate", {"sMinAct", "sMinNorm", "eMaxNorm", "sMaxNorm"}},
    {"Rp02An", {"Rp10An", "StMaxAn"}},
    {"BendOrT", {"TwoBendsSame",    "TwoBendsOther",  "Reducer",
                 "Expander",        "ValveOpen",      "GateOpen",
                 "AbruptReduction", "TermPocket1",    "TermPocket2",
                 "MinDownstream",   "Bend90G30",      "Bend90G10Plain",
                 "Bend90K10Plain",  "Bend90G10Ortho", "Bend90K10Ortho",
                 "SingleT",         "Bend45G22",      "AnyOther",
                 "ValvePartClosed", "TAsElbowOrT",    "TwDownstream",
                 "Bend90K10PlainU", "SingleTPass",    "SingleTMix",
                 "SingleTSep",      "Shutter",        "Plug",
                 "Shutoff",         "AbruptExpansion"}},
};

// The last entries of the two lists a file of a newer version may exceed.
constexpr int32_t cLastASME = 7;
// WarnNewerIndexes tests for greater than these constants: device entry 20 is accepted, 21 counts
// as unknown. They have to grow with the lists, or a newly added entry would be reported as coming
// from a newer version.
constexpr int32_t cLastFMDevice = 20;

// The library registers the pitot zeta parameter, so that streams naming it
// can be read, then the document class, while it is loaded. Registering a
// class twice does nothing.
struct TFlowMetersUnit {
    TFlowMetersUnit() {
        ClassRegistry::RegisterClass(tPitotZetaModifyParameter::ClassInfo());
        ClassRegistry::RegisterClass(TSCMFlowMeters::ClassInfo());
    }
    // The class info still exists at this point. It is a local static completed during the
    // constructor above, at the latest, and static objects are destroyed in the reverse order of
    // their completion.
    ~TFlowMetersUnit() { ClassRegistry::UnRegisterClass(TSCMFlowMeters::ClassInfo()); }
} const gUnit;

} // namespace

namespace SCMFlowMeters {

std::span<const TFlowElementConnectorLists> ConnectorLists() {
    // A read-only view of the static table, not a copy.
    return cConnectorLists;
}

} // namespace SCMFlowMeters

using MathUtil::IsAvail;

// ---- construction -------------------------------------------------------------------------

TSCMFlowMeters::TSCMFlowMeters(QObject* AOwner) : TCustomSCMSubstancesPipeFlow(AOwner) {
    // These two belong to the document through its own members, whereas the modules, sources and
    // connectors below are created with the document as their owner.
    FValueTableList = std::make_unique<TValList>();
    FDMFlowMeters = std::make_unique<TDataModuleFlowMeters>();

    FMCMFlowMeters = Named(new TMCMFlowMeters(this), "FMCMFlowMeters");
    SetMainCalcModule(FMCMFlowMeters);
    FCMFlowMeters = Named(new TCMFlowMeters(this), "FCMFlowMeters");
    FCMFMDatabase = Named(new TCMFMDataBase(this), "FCMFMDatabase");
    FCMFlowOnly = Named(new TCMAllFlow(this), "FCMFlowOnly");
    FCMSquarePipe = Named(new TCMSquarePipe(this), "FCMSquarePipe");
    FCMRectangularFM = Named(new TCMRectangularFM(this), "FCMRectangularFM");
    FCCMALphaLinRes = Named(new TCCMALphaLinRes(this), "FCCMALphaLinRes");

    // Connectors join sources, not modules, so each calculation module wired in Init gets a source
    // of its own. The main module uses the one of the base class, and FCCMALphaLinRes brings its
    // own connector.
    FCalcSourceCMFlowMeters = Named(new TCalcSource(this), "FCalcSourceCMFlowMeters");
    FCalcSourceCMFMDatabase = Named(new TCalcSource(this), "FCalcSourceCMFMDatabase");
    FCalcSourceFlowOnly = Named(new TCalcSource(this), "FCalcSourceFlowOnly");
    FCalcSourceSquarePipe = Named(new TCalcSource(this), "FCalcSourceSquarePipe");
    FCalcSourceRectangularFM = Named(new TCalcSource(this), "FCalcSourceRectangularFM");

    // All thirteen connectors are created and named here and wired in Init. A new one needs three
    // things: its creation with a name, a row of that name in cConnectorLists and a Wire call.
    FCalcConnectorMain = Named(new TCalcConnector(this), "FCalcConnectorMain");
    FCalcConnectorDatabase = Named(new TCalcConnector(this), "FCalcConnectorDatabase");
    FCalcConnectorAlpha = Named(new TCalcConnector(this), "FCalcConnectorAlpha");
    FCalcConnectorC = Named(new TCalcConnector(this), "FCalcConnectorC");
    FCalcConnectorNone = Named(new TCalcConnector(this), "FCalcConnectorNone");
    FCalcConnectorCalcQm = Named(new TCalcConnector(this), "FCalcConnectorCalcQm");
    FCalcConnectorCalcDp = Named(new TCalcConnector(this), "FCalcConnectorCalcDp");
    FCalcConnectorCalcD = Named(new TCalcConnector(this), "FCalcConnectorCalcD");
    FCalcConnectorFlowOnly = Named(new TCalcConnector(this), "FCalcConnectorFlowOnly");
    FCalcConnectorSquarePipeIn = Named(new TCalcConnector(this), "FCalcConnectorSquarePipeIn");
    FCalcConnectorSquarePipeOut = Named(new TCalcConnector(this), "FCalcConnectorSquarePipeOut");
    FCalcConnectorRectangularFMCalcD =
        Named(new TCalcConnector(this), "FCalcConnectorRectangularFMCalcD");
    FCalcConnectorRectangularFMCalcAB =
        Named(new TCalcConnector(this), "FCalcConnectorRectangularFMCalcAB");

    // Once the items exist: the table's headings are their captions.
    SetUpValueTable();
    // Init uses the modules, sources and connectors without null checks, so it has to follow their
    // creation. Called from a constructor, it is the version of this class that runs, even when a
    // derived class overrides it.
    Init();
    AfterCreate();
}

// The data module goes first, then the value table (members in reverse).
TSCMFlowMeters::~TSCMFlowMeters() = default;

// ---- identity -----------------------------------------------------------------------------

const TClassInfo* TSCMFlowMeters::ClassInfo() {
    // Created on the first call, not at a fixed point of the start-up, so gUnit can register the
    // class while the library loads, whatever the order of the static objects. The function in it
    // is the factory that creates a complete document for the given owner.
    static const TClassInfo info{
        QStringLiteral("TSCMFlowMeters"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMFlowMeters(Owner); }};
    return &info;
}

QString TSCMFlowMeters::FileExtension() const {
    return QStringLiteral("FFM");
}

QString TSCMFlowMeters::GetModuleId() const {
    return QStringLiteral("FlowElement");
}

QString TSCMFlowMeters::HelpFileName() const {
    return QStringLiteral("FlowElement.CHM");
}

QString TSCMFlowMeters::Fq4FileName() const {
    return QStringLiteral("MESSBLEN");
}

// Of these identity texts this one alone is translated. The German text is what the translation is
// looked up with, so a change to its wording has to be carried into the translations.
QString TSCMFlowMeters::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Durchflussmessung mit Blenden, Duesen und Venturirohren nach EN ISO 5167"));
}

// ---- wiring -------------------------------------------------------------------------------

void TSCMFlowMeters::Init() {
    TCustomSCMSubstancesPipeFlow::Init();
    TMCMFlowMeters* m = FMCMFlowMeters;
    // The base class's source for the main module. It is the source of all connectors wired here
    // except the two of the square pipe, where it is the target.
    TCalcSource* main = CalcSourceCustomMCM1();

    // Each source gets its module before a connector using it is wired, because Wire may switch
    // the connector on at once. The three sources further down keep to the same order.
    FCalcSourceCMFlowMeters->SetLinkedCalcModule(FCMFlowMeters);
    FCalcSourceCMFMDatabase->SetLinkedCalcModule(FCMFMDatabase);
    Wire(FCalcConnectorDatabase, main, FCalcSourceCMFMDatabase, true);
    Wire(FCalcConnectorMain, main, FCalcSourceCMFlowMeters, true);
    Wire(FCalcConnectorAlpha, main, FCalcSourceCMFlowMeters, false);
    Wire(FCalcConnectorC, main, FCalcSourceCMFlowMeters, false);
    // On from the start, since a new document has neither AlphaFM nor C given.
    // SetAlphaKnownChecked and SetCKnownChecked change over from here.
    Wire(FCalcConnectorNone, main, FCalcSourceCMFlowMeters, true);
    Wire(FCalcConnectorCalcQm, main, FCalcSourceCMFlowMeters, false);
    Wire(FCalcConnectorCalcDp, main, FCalcSourceCMFlowMeters, true);
    Wire(FCalcConnectorCalcD, main, FCalcSourceCMFlowMeters, false);

    // While the flow is sought, the flow choices stay at their first entry.
    FCMFlowOnly->QmOrQv()->SetSwitchStatus(0);
    FCMFlowOnly->QmOrQvMoist()->SetSwitchStatus(0);
    FCalcSourceFlowOnly->SetLinkedCalcModule(FCMFlowOnly);
    FCalcSourceSquarePipe->SetLinkedCalcModule(FCMSquarePipe);
    FCalcSourceRectangularFM->SetLinkedCalcModule(FCMRectangularFM);
    Wire(FCalcConnectorFlowOnly, main, FCalcSourceFlowOnly, false);
    // On for round pipes too, as it only supplies the square-pipe module with its inputs. The way
    // back stays off until SectionalAreaP stands at fmsaRectangle; otherwise the DiP of a round
    // pipe would be overwritten by the result for a square one.
    Wire(FCalcConnectorSquarePipeIn, FCalcSourceSquarePipe, main, true);
    Wire(FCalcConnectorSquarePipeOut, FCalcSourceSquarePipe, main, false);
    Wire(FCalcConnectorRectangularFMCalcD, main, FCalcSourceRectangularFM, false);
    Wire(FCalcConnectorRectangularFMCalcAB, main, FCalcSourceRectangularFM, false);

    // The strengths and the modulus of the element material; the material
    // look-ups take no design temperature from the document.
    FCCMALphaLinRes->SetCalcSource(main);
    static constexpr const char* cElementMaterialOut[] = {"Rp02|Rp02An", "Rp10|Rp10An", "Em|EmAn",
                                                          "StMax|StMaxAn"};
    // These are Out entries, so the left name is the one in the material module: Rp02 found there
    // arrives in the main module's Rp02An. They are added to the connections the component already
    // has.
    AddAll(FCCMALphaLinRes->CalcConnectorAlphaLinRes1()->OutConnections(), cElementMaterialOut);
    const QString designTemperature = QStringLiteral("t1max|TDesign");
    // In this document t1Max is one of the looked-up limits the step module returns (see
    // cMainOut), not an entry of the user. Left in place, this pair would feed that result into
    // the material look-up as its design temperature.
    FCCMALphaLinRes->CalcConnectorAlphaLinRes1()->InConnections()->DeleteConnection(
        designTemperature);
    CCMALphaLin1()->CalcConnectorAlphaLin1()->InConnections()->DeleteConnection(designTemperature);

    m->Table()->AddParameter(m->TableInc());
    m->UseCarrierRing()->AddParameter(m->Bcr());

    // Turns names into items and passes over those not found without a message, so a misspelled
    // entry in a list shows only in an item that keeps its normal visibility. The vector lives
    // until the end of the call it is passed to.
    const auto items = [this](std::span<const char* const> Names) {
        std::vector<TCalcItem*> result;
        for (const char* n : Names)
            if (TCalcItem* i = CalcItemByName(QLatin1String(n))) result.push_back(i);
        return result;
    };
    HideIfMinus(items(cHideIfMinus));
    static constexpr const char* cLow[] = {"Condition", "Alpha", "CStar"};
    ShowIfMinus(items(cLow));
    static constexpr const char* cStar[] = {"pStar", "rhoStar", "tStar"};
    HideIfMinus(items(cStar));
    HideInGraphics(items(cHideInGraphics));

    // Has to follow the wiring, because it attaches connectors to the switches. The item settings
    // below come after it, so they are laid over the default values and not the other way round.
    Storno();

    TCalcItem* const carrierRing[] = {m->UseCarrierRing(), m->Bcr(), m->Bcrt()};
    HideIfMinus(carrierRing);
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{m->FluidName(), m->EnterDi(), m->DiP()})
        i->SetImportant(true);
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{
             m->NormInputRes(), m->MaterialRes(), m->ExpansionClassRes(), m->MaterialClassRes()})
        i->SetReadOnly(true);
    m->MaterialRes()->SetDetailLevel(dlInvisible);
    m->E_Zu()->SetDetailLevel(dlInvisible);
    m->KRes()->SetInputState(isUser);

    for (const TUnitGroup& g : cUnitGroups) {
        TCalcParameter* leader = CalcParameterByName(QLatin1String(g.Leader));
        // A missing leader drops its whole group, a missing follower just itself, both without a
        // message. A wrong name therefore shows only as a unit that does not follow.
        if (!leader) continue;
        for (const char* n : g.Coupled)
            if (TCalcParameter* p = CalcParameterByName(QLatin1String(n)))
                leader->SynchronizeUnits(p);
    }

    // The numbers are the entries of udpRelOrAbs: 0 goes with E_Dp, 1 with E_Dp_abs. Storno
    // chooses 1 for new documents, MigrateLaterBuilds 0 for those written before 10.0.0.0.
    m->udpRelOrAbs()->AddRadioItem(m->E_Dp(), 0);
    m->udpRelOrAbs()->AddRadioItem(m->E_Dp_abs(), 1);

    // A new document seeks the bore (FMWhatToCalc stands at entry 0), so it
    // starts with the connectors of that entry, not with those the wiring
    // left for the differential pressure.
    for (TCalcConnector* c : {FCalcConnectorCalcDp, FCalcConnectorCalcQm, FCalcConnectorFlowOnly})
        c->SetEnabled(false);
    // Comes after the others are off. FCalcConnectorCalcDp and FCalcConnectorCalcQm take D as an
    // input, while this one writes it, so at no moment may it be on beside them.
    FCalcConnectorCalcD->SetEnabled(true);
}

// ---- reset --------------------------------------------------------------------------------

void TSCMFlowMeters::Storno() {
    // The base class resets first, so the values set below have the last word on items that both
    // of them touch.
    TCustomSCMSubstancesPipeFlow::Storno();
    TMCMFlowMeters* m = FMCMFlowMeters;
    if (!m) return;
    // The table is kept while it is being filled, so that a reset during the filling does not drop
    // the values collected so far.
    if (FValueTableList && !FFillingValueTable) FValueTableList->ClearValues();

    // The choices up to Device describe one consistent case, an ISO orifice with flange taps.
    // Norm, DeviceType, FMDevice and Device are separate switches for related things, so a
    // different default has to be changed in all of them together.
    m->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
    m->SimDiameter()->SetSwitchStatus(fmsdEquivalent);
    m->Norm()->SetSwitchStatus(ISO5167_2003);
    m->ASME()->SetSwitchStatus(fAsmeMfc3M_2004);
    m->DeviceType()->SetSwitchStatus(dtISO);
    m->FMDevice()->SetSwitchStatus(fmdOrificeFlange);
    m->FMOtherSeries()->SetSwitchStatus(fmosUnspecified);
    m->AnsiPipeSize()->SetSwitchStatus(aps2);
    m->PipeSchedule()->SetSwitchStatus(psc40);
    m->VTubeType()->SetSwitchStatus(vttRoughCast);
    m->ASME195NozzleType()->SetDetailLevel(dlInvisible);
    m->VNozzleCriticalType()->SetSwitchStatus(vitToroid);
    m->CheckBearing()->SetSwitchStatus(cbCheck);
    m->Device()->SetSwitchStatus(deOrifice);
    // The preferred standard of the program options decides the Base entry and nothing else here.
    // The editions below are preset either way, so that they hold a valid choice when Base is
    // switched later.
    const bool asme = UMainOptions::MainOptions()->PreferredStandard() == psASME;
    m->Base()->SetSwitchStatus(asme ? baMFC3M : ba5167);
    m->ISO5167Edition()->SetSwitchStatus(te5167_2003);
    // The 2018 editions of ISO/TR 15377, the 2013 one of API 14.3, the 2016
    // one of ASME MFC-7.
    m->TR15377Edition()->SetSwitchStatus(1);
    m->SubStandardTR15377()->SetSwitchStatus(1);
    m->API143Edition()->SetSwitchStatus(1);
    m->ASMEMFC7Edition()->SetSwitchStatus(1);
    // The absolute uncertainty of the differential pressure.
    m->udpRelOrAbs()->SetSwitchStatus(1);
    m->TapOrientation()->SetSwitchStatus(toOpposite);
    m->IOManufacturer()->SetSwitchStatus(iomOthers);

    m->FQ10()->SetChecked(true);
    m->MeetsStandard()->SetInputState(isCalculated);
    m->MeetsStandard()->SetIsUsed(true);
    m->FQ10()->SetDetailLevel(dlHigh);

    // The limits come from the device and the standard, never from the user.
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{
             m->DiMin(),       m->DiMax(),   m->pMin(),     m->pMax(),     m->MinReynoldsNoAn(),
             m->BetaMin(),     m->BetaMax(), m->ReDMax(),   m->dMin(),     m->PhiMin(),
             m->PhiMax(),      m->TauMin(),  m->RentMin(),  m->RentMax(),  m->kMin(),
             m->kMax(),        m->kResMax(), m->t1Min(),    m->t1Max(),    m->dpMin(),
             m->DeltapMaxAn(), m->sMinAct(), m->sMinNorm(), m->eMaxNorm(), m->sMaxNorm()})
        i->SetCanBeModified(false);
    m->kMin()->SetLowerBound(0);
    m->EpsilonCalculationAn()->SetSwitchStatus(ecBs);
    m->VDI2040()->SetChecked(false);
    m->InterpolateSL()->SetChecked(UMainOptions::MainOptions()->FMInterpolateSL());

    m->ChangePhase()->SetChecked(true);
    m->MessageIfChangePhase()->SetChecked(false);
    m->Drainhole()->SetChecked(false);
    m->NoPipe()->SetChecked(false);
    m->CritFlow()->SetChecked(false);

    m->GasMedium()->SetSwitchStatus(0);
    m->HumidityType()->SetSwitchStatus(0);
    m->PulpeType()->SetSwitchStatus(0);
    // The third entry of the material standards, by position.
    m->NormInput()->SetSwitchStatus(2);
    m->NormInputRes()->SetSwitchStatus(2);
    m->ValveFromFQ4Database()->SetChecked(false);
    m->UseCarrierRing()->SetChecked(false);
    m->RhoNRiM()->SetSwitchStatus(2);
    m->ViscosityType()->SetSwitchStatus(0);
    m->EnterDi()->SetSwitchStatus(0);
    m->QmOrQv()->SetSwitchStatus(0);
    m->QmOrQvMoist()->SetSwitchStatus(0);
    m->Condition()->SetSwitchStatus(0);
    m->TableInc()->SetValue(10);
    m->CritFlow()->SetUtilized(false);

    // Ties the connector to the entry for the rectangle: DiP comes from the square-pipe module
    // only while that entry is chosen.
    m->SectionalAreaP()->AddConnector(FCalcConnectorSquarePipeOut, fmsaRectangle);
    TCalcListSwitch* what = m->FMWhatToCalc();
    // Each sought value gets the connector that returns it. The flow has two, since besides Qm
    // itself the flow choices must come from the flow-only module.
    what->AddConnector(FCalcConnectorCalcD, wtcD);
    what->AddConnector(FCalcConnectorCalcDp, wtcDp);
    what->AddConnector(FCalcConnectorCalcQm, wtcQm);
    what->AddConnector(FCalcConnectorFlowOnly, wtcQm);
    // Set last, once the connectors of all three entries are attached.
    what->SetSwitchStatus(wtcD);
}

// ---- loading ------------------------------------------------------------------------------

void TSCMFlowMeters::Loaded() {
    TMCMFlowMeters* m = FMCMFlowMeters;
    // Without a main module, or while the file is still being loaded, only the base class's part
    // runs: no conversion, no warning and no change to the database ticks.
    if (!m || GetIsFileLoading()) {
        TCustomSCMSubstancesPipeFlow::Loaded();
        return;
    }
    // The step module ignores the switch changes of the conversions.
    FCMFlowMeters->SetSCMLoading(true);
    // A state of this program read back (undo, the value table's restore)
    // was migrated when its file was read: a second pass would undo what the
    // user changed since.
    const bool migrate = !GetUndoing();
    // The second block runs even if the first one throws. Otherwise the step module would stay in
    // its loading state and go on ignoring switch changes.
    CompCalcLink::TryFinally(
        [&] {
            if (migrate) {
                // The order matters: this step maps the old device list onto the present one, and
                // only then can the check for unknown indexes judge the device entry.
                MigrateOlderBuilds();
                WarnNewerIndexes();
            }
            if (m->ValveFromDatabase()->GetChecked()) {
                // A device gone from the database: the series text stays.
                const tPitotDescription* zeta = m->ZetaAn()->GetZetaDescription();
                // A negative series ID marks a device that is not in the database. Without a
                // description nothing is decided and the tick stays.
                if (zeta && zeta->GetSeriesID() < 0) {
                    // Read before the tick is removed and written back afterwards, because
                    // removing it may change the text.
                    const QString series = m->VSeries()->GetText();
                    m->ValveFromDatabase()->SetChecked(false);
                    m->VSeries()->SetText(series);
                }
            }
            // The tick is asked for again, because the block above may just have removed it. A
            // device still marked as coming from the database, but with a series text entered by
            // the user, is taken as one from the FQ4 database.
            if (m->ValveFromDatabase()->GetChecked() && m->VSeries()->GetInputState() == isUser)
                m->ValveFromFQ4Database()->SetChecked(true);
            if (migrate) MigrateLaterBuilds();
        },
        [&] {
            FCMFlowMeters->SetSCMLoading(false);
            // Whatever the file held, FQ10 is ticked afterwards, as Storno sets it for a new
            // document.
            m->FQ10()->SetChecked(true);
        });
    // Runs after the conversions and with the loading state ended, so the base class finds the
    // final values and a step module that reacts to switches again.
    TCustomSCMSubstancesPipeFlow::Loaded();
}

void TSCMFlowMeters::MigrateOlderBuilds() {
    TMCMFlowMeters* m = FMCMFlowMeters;
    // The build that wrote the document. The steps follow each other by version and add up: a
    // document from 6.x passes through both blocks, one from 7.5 only through the second, one from
    // 8.0 through neither.
    const QString& build = GetFLUVONBuild();
    if (WrittenBefore(build, "7.0.0.0")) {
        TMatDataMultiSwitch* number = m->EN13480NoRes();
        // Finds the number of the element material by its name. Without the material database the
        // number stays as read, and the test below decides on that.
        if (TDataModuleMatDB* matDB = DMMatDB::DataModuleMatDB())
            number->SetText(matDB->GetEqualNo(m->MaterialRes()->GetText()));
        // A number that does not count as taken from the database belongs to none of the listed
        // standards, so the standard is set to mnOthers.
        if (number->GetInputState() != isDataBase) m->NormInputRes()->SetSwitchStatus(mnOthers);
    }
    if (WrittenBefore(build, "8.0.0.0")) {
        // The device list of the older versions onto the present one, each
        // test on the values the previous one left.
        TCalcListSwitch* device = m->FMDevice();
        if (device->GetSwitchStatus() == fmdNozzleQuadrant)
            m->Norm()->SetSwitchStatus(fmnVDIVDE2041);
        // The kind of Venturi tube has moved from the device list to a switch of its own:
        // fmdVTubeMachined becomes fmdVTubeRoughCast with VTubeType at vttMachined. The next test
        // then no longer applies, as the device has already changed.
        if (device->GetSwitchStatus() == fmdVTubeMachined) {
            device->SetSwitchStatus(fmdVTubeRoughCast);
            m->VTubeType()->SetSwitchStatus(vttMachined);
        }
        if (device->GetSwitchStatus() == fmdVTubeSteelSteelClone) {
            device->SetSwitchStatus(fmdVTubeRoughCast);
            m->VTubeType()->SetSwitchStatus(vttSteel);
        }
        // For ASME the device read from the file is replaced whatever it was, including what the
        // tests above have just set.
        if (m->DeviceType()->GetSwitchStatus() == dtASME) device->SetSwitchStatus(fmdPTC6);
        // Stands last because it changes DeviceType itself: an ISO document with the device
        // fmdOther becomes one of type dtOther with an unspecified series.
        if (m->DeviceType()->GetSwitchStatus() == dtISO && device->GetSwitchStatus() == fmdOther) {
            m->DeviceType()->SetSwitchStatus(dtOther);
            m->FMOtherSeries()->SetSwitchStatus(fmosUnspecified);
        }
    }
}

void TSCMFlowMeters::WarnNewerVersion(const QString& Line) const {
    // A document without an identifier shows empty brackets in the message.
    const QString id = Identifier() ? Identifier()->GetDisplayText() : QString();
    // The placeholder is filled in after the translation, so each translation has to keep its %s.
    // For an identifier "B12" the German text begins "Die Berechnung [B12] stammt".
    const QString text =
        Rtl::Translate(
            QStringLiteral("Die Berechnung [%s] stammt von einer neueren Fluvon-Version."))
            .replace(QLatin1String("%s"), id) +
        u'\r' + Line + u'\r' +
        Rtl::Translate(QStringLiteral(
            "Die Berechnungsergebnisse koennen daher von der Originalberechnung abweichen."));
    YRKComCtrls::YRKMessageDlg(text, mtWarning, {mbOK}, 0);
}

void TSCMFlowMeters::WarnNewerIndexes() {
    TMCMFlowMeters* m = FMCMFlowMeters;
    // An unknown ASME entry matters only when the device type is ASME, so other documents load
    // without this message. The entry itself is kept.
    if (m->ASME()->GetSwitchStatus() > cLastASME && !GetSuppressMessages() &&
        m->DeviceType()->GetSwitchStatus() == dtASME)
        WarnNewerVersion(
            Rtl::Translate(
                QStringLiteral(
                    "Die Berechnungsnorm %s ist nicht in Ihrer Fluvon-Version enthalten."))
                .replace(QLatin1String("%s"), m->ASME()->GetText()));
    // Checked for every device type, unlike the ASME entry above.
    if (m->FMDevice()->GetSwitchStatus() > cLastFMDevice && !GetSuppressMessages()) {
        WarnNewerVersion(
            Rtl::Translate(QStringLiteral("Die Drosselgeraeteart %s ist nicht in Ihrer "
                                          "Fluvon-Version enthalten."))
                .replace(QLatin1String("%s"), m->FMDevice()->GetText()));
        // Leaves no device selected, because the stored index has no entry in this list. The
        // message has to come first, as it still takes the device's text from the switch.
        m->FMDevice()->SetSwitchStatus(-1);
    }
}

void TSCMFlowMeters::MigrateLaterBuilds() {
    TMCMFlowMeters* m = FMCMFlowMeters;
    const QString& build = GetFLUVONBuild();
    if (WrittenBefore(build, "10.0.0.0")) {
        FCMFlowMeters->SetFQ10CLS();
        // Selects E_Dp. Without this step a document that does not hold this switch would keep
        // Storno's entry 1 and be calculated with the absolute uncertainty.
        m->udpRelOrAbs()->SetSwitchStatus(0);
        // A value other than the former default counts as the user's.
        if (!MathUtil::Equal(m->E_Cst()->GetValue(), 0.1L, BasicDecl::cDigits()))
            m->E_Cst()->SetModified(true);
    }
    // These four are inputs of the step module today (see cMainIn). Documents from before may
    // still hold them marked as calculated.
    if (WrittenBefore(build, "10.1.0.0"))
        for (TCalcParameter* p :
             std::initializer_list<TCalcParameter*>{m->E_T(), m->E_P(), m->E_Rho(), m->E_Dp()})
            p->IsNotLongerCalculated();
    // Read after MigrateOlderBuilds and WarnNewerIndexes have run, so the comparison below works
    // on the present device numbering.
    const int32_t device = m->FMDevice()->GetSwitchStatus();
    // The test relies on the order of the device list: the entries before fmdOrificeSegmental and,
    // by name, fmdOrifice2D8D. A device inserted ahead of fmdOrificeSegmental would be included as
    // well. Such documents get entry 0 in place of the 1 that Storno sets.
    if (WrittenBefore(build, "10.4.0.0") && m->Drainhole()->GetChecked() &&
        (device < fmdOrificeSegmental || device == fmdOrifice2D8D))
        m->SubStandardTR15377()->SetSwitchStatus(0);
    if (WrittenBefore(build, "10.6.5.0")) {
        // Marked as changed, both values count as the user's own, like E_Cst above.
        m->E_Di()->SetModified(true);
        m->E_D()->SetModified(true);
    }
    if (WrittenBefore(build, "11.0.0.0")) m->InterpolateSL()->SetChecked(false);
    // Comes after the 10.4 step, which needs the drain hole tick as the file held it.
    if (WrittenBefore(build, "11.3.0.0") && m->Drainhole()->GetChecked()) {
        // The standards allow a drain hole only in a concentric square-edged
        // orifice with corner, flange, D and D/2 or 2.5D and 8D taps, and in
        // an ISA 1932 nozzle.
        const int32_t kind = m->Device()->GetSwitchStatus();
        // Relies on the order of the taps list, in which the permitted kinds stand before tapVC.
        // An orCentric orifice with Taps at tapVC or later fails the test and loses its drain
        // hole; so would one with a new permitted kind added at the end.
        const bool orifice = kind == deOrifice && m->Orifice()->GetSwitchStatus() == orCentric &&
                             m->Taps()->GetSwitchStatus() < tapVC;
        const bool nozzle = kind == deNozzle && m->Nozzle()->GetSwitchStatus() == nozISA1932;
        if (!orifice && !nozzle) m->Drainhole()->SetChecked(false);
    }
}

// ---- copies and coefficient connectors ----------------------------------------------------

void TSCMFlowMeters::Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
                           TCalcMessageContainer* ACalcMessageContainer) {
    // The base class does the copying and hands the result over in AClone. The cast gives null for
    // a missing copy or one of another class, and then nothing more is done.
    TCustomSCMSubstancesPipeFlow::Clone(AOwner, AClone, ACalcMessageContainer);
    if (auto* copy = qobject_cast<TSCMFlowMeters*>(AClone))
        copy->MCMFlowMeters()->ShowSensitivity()->SetChecked(false);
}

// Switches between a given AlphaFM and a calculated one. Of the connectors None, Alpha and C just
// one is meant to be on at the end. FCalcConnectorC is not touched here; it is switched in
// SetCKnownChecked.
void TSCMFlowMeters::SetAlphaKnownChecked(bool Value) {
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            if (Value) {
                // Off before FCalcConnectorAlpha goes on, because this connector writes AlphaFM as
                // a result while the other one reads it as the user's input.
                FCalcConnectorNone->SetEnabled(false);
                FMCMFlowMeters->CKnown()->SetChecked(false);
                FCalcConnectorAlpha->SetEnabled(true);
            } else {
                FCalcConnectorAlpha->SetEnabled(false);
                // Both coefficients become results again only if C is not given either. With
                // CKnown still ticked, FCalcConnectorNone would overwrite the C the user entered.
                if (!FMCMFlowMeters->CKnown()->GetChecked()) FCalcConnectorNone->SetEnabled(true);
            }
        },
        [&] { EndUpdate(true, false); });
}

// The mirror image of SetAlphaKnownChecked with C as the given value. Ticking one box clears the
// other, so AlphaFM and C are not both treated as given; a change to one method needs the same
// change in the other.
void TSCMFlowMeters::SetCKnownChecked(bool Value) {
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            if (Value) {
                FCalcConnectorNone->SetEnabled(false);
                FMCMFlowMeters->AlphaKnown()->SetChecked(false);
                FCalcConnectorC->SetEnabled(true);
            } else {
                FCalcConnectorC->SetEnabled(false);
                if (!FMCMFlowMeters->AlphaKnown()->GetChecked())
                    FCalcConnectorNone->SetEnabled(true);
            }
        },
        [&] { EndUpdate(true, false); });
}

void TSCMFlowMeters::SetValueTableNote(const QString& Note) {
    if (FValueTableList) FValueTableList->Description = Note;
}

// The first flow in use wins, asked in the order Qv, Qn, moist flow. In the last case the answer
// is the parameter kept in FSelectedQ, not the switch that was tested. Callers must expect null,
// which is returned when none of them is in use.
TCalcParameter* TSCMFlowMeters::GetSelectedQ() const {
    if (Qv() && Qv()->GetUtilized()) return Qv();
    if (Qn() && Qn()->GetUtilized()) return Qn();
    if (QmOrQvMoist() && QmOrQvMoist()->GetUtilized()) return FSelectedQ;
    return nullptr;
}

// ---- published items ----------------------------------------------------------------------

#define MF_ACCESS(Name, Class)                                                                     \
    Class* TSCMFlowMeters::Get##Name() const {                                                     \
        return FMCMFlowMeters ? FMCMFlowMeters->Name() : nullptr;                                  \
    }                                                                                              \
    void TSCMFlowMeters::Set##Name(Class* Value) {                                                 \
        if (FMCMFlowMeters) FMCMFlowMeters->Set##Name(Value);                                      \
    }
// Each row of the item table becomes a getter and a setter that pass on to the main module, which
// holds the items. Without a main module the getter returns null and the setter does nothing.
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_ACCESS(Name, MF_CLASS_##Kind)
// One stem stands for four results. BendOrT, for example, gives FactorBendOrT, BendOrT,
// AddFactorBendOrT and AddBendOrT, the names that cMainOut and the visibility lists use, so a new
// stem has to be entered there four times.
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_ACCESS(Factor##Stem, TOutputParameter)                                                      \
    MF_ACCESS(Stem, TOutputParameter)                                                              \
    MF_ACCESS(AddFactor##Stem, TOutputParameter)                                                   \
    MF_ACCESS(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
#undef MF_ACCESS
