/*
 * Builds the document for sizing a rupture disc: it creates the calculation modules, joins them by
 * pairs of parameter names and sets the display and the defaults. The main module
 * FMCMRuptureDiscs1 holds the shared values. The disc database writes a record into it, the sizing
 * module reads that record together with the fluid data, and results return the same way. Two
 * mixed-phase corrections sit around the sizing: one supplies the inlet density it reads, the
 * other combines the densities it returns. The constructor must create the modules before Init
 * wires them, and Init ends by applying display settings and then defaults. On loading, files of
 * older builds and formats are adapted to the present switches.
 */
#include "modules/rupturediscs/SCMRuptureDiscs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/database/CDS.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modules/rupturediscs/CMRDDatabase.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/CMMixedPhaseSIV.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <cmath>
#include <initializer_list>

using CompoundLinks::AddConnections;
using CompoundLinks::RemoveConnections;

namespace {

// Registers the document class while static objects are set up and takes it out again when they
// are destroyed, so no caller has to do it. ClassInfo builds its record on first use, which makes
// it available here whatever the order of static initialisation. That record is finished before
// this constructor returns and is therefore destroyed after gUnit, so the destructor can still
// pass it on.
struct TRuptureDiscsLibraryUnit {
    TRuptureDiscsLibraryUnit() { ClassRegistry::RegisterClass(TSCMRuptureDiscs::ClassInfo()); }
    ~TRuptureDiscsLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMRuptureDiscs::ClassInfo()); }
} const gUnit;

// Gives a new component its nickname and hands it back with its own type, so that creation, naming
// and assignment fit into one expression. The name is read as Latin-1, so it must hold no other
// characters.
template <class T> T* Named(T* Component, const char* Name) {
    BasicProc::NickName(QString::fromLatin1(Name), Component);
    return Component;
}

// Sets the two ends of a connector. The name pairs added later are read from these ends: in a pair
// "a|b" the left name belongs to the side that gives the value and the right name to the side that
// receives it. In connections run from Source to Target, out connections from Target back to
// Source.
void Link(TCalcConnector* Connector, TCalcSource* Source, TCalcSource* Target) {
    Connector->SetCalcSource(Source);
    Connector->SetCalcTarget(Target);
}

// Files of builds before this one may carry a flashing mass flux that was
// entered without its input method saying so.
constexpr const char* cEnterAPI520Build = "11.2.0.1047";
// Format versions up to this one knew no accumulation.
constexpr int32_t cLastVersionWithoutAccumulation = 7;

} // namespace

// ---- construction -------------------------------------------------------------------------

TSCMRuptureDiscs::TSCMRuptureDiscs(QObject* AOwner) : TSCMSiRd(AOwner) {
    // The components get this document as their owner. They all have to exist before Init runs,
    // because the wiring methods use these pointers without testing them.
    FCCMSubstancesOut = Named(new TCCMSubstancesOut(this), "FCCMSubstancesOut");
    FCCMSubstances2nd = Named(new TCCMSubstances2nd(this), "FCCMSubstances2nd");
    FCalcConnectorCMRDDB = Named(new TCalcConnector(this), "FCalcConnectorCMRDDB");
    FCalcSourceCMRDDB = Named(new TCalcSource(this), "FCalcSourceCMRDDB");
    FCMRDDB = Named(new TCMRDDatabase(this), "FCMRDDB");
    // Two modules with nearly the same name have different roles. This one is the main calculation
    // module, whose parameters the wiring, the defaults and the display settings address.
    // FCMRuptureDiscs1 below does the sizing and is reached only through its calc source and
    // connector.
    FMCMRuptureDiscs1 = Named(new TMCMRuptureDiscs(this), "FMCMRuptureDiscs1");
    SetMainCalcModule(FMCMRuptureDiscs1);
    FCMRuptureDiscs1 = Named(new TCMRuptureDiscs(this), "FCMRuptureDiscs1");
    FCalcSourceCMRuptureDiscs1 = Named(new TCalcSource(this), "FCalcSourceCMRuptureDiscs1");
    FCalcConnectorMain1 = Named(new TCalcConnector(this), "FCalcConnectorMain1");
    FCCMAlphaLinRD = Named(new TCCMALphaLin(this), "FCCMAlphaLinRD");
    fCalcConnectorCMMixedPhaseCorr =
        Named(new TCalcConnector(this), "fCalcConnectorCMMixedPhaseCorr");
    fCalcSourceCMMixedPhaseCorr = Named(new TCalcSource(this), "fCalcSourceCMMixedPhaseCorr");
    // The nickname starts with a small f although the member starts with a capital one, and the
    // same holds for the second correction. Code that looks a component up by name needs the
    // spelling of the string.
    FCMMixedPhaseCorr = Named(new TCMMixedPhaseSIV(this), "fCMMixedPhaseCorr");
    // At the inlet a missing vapour density falls back to the liquid's.
    FCMMixedPhaseCorr->SetUseRho1L(true);
    fCalcConnectorCMMixedPhaseCorr9 =
        Named(new TCalcConnector(this), "fCalcConnectorCMMixedPhaseCorr9");
    fCalcSourceCMMixedPhaseCorr9 = Named(new TCalcSource(this), "fCalcSourceCMMixedPhaseCorr9");
    FCMMixedPhaseCorr9 = Named(new TCMMixedPhaseSIV(this), "fCMMixedPhaseCorr9");
    // Unlike at the inlet, a missing vapour density is not replaced by the liquid's here. This
    // instance works on rho9v and rho9l, which come out of the sizing.
    FCMMixedPhaseCorr9->SetUseRho1L(false);

    // Called from the constructor, this runs the Init of this class, not one of a class derived
    // from it. It needs the main module to be set and each component above to be created. The use
    // of kappa2 is switched on afterwards, so nothing done in Init can undo it.
    Init();
    FMCMRuptureDiscs1->kappa2()->SetIsUsed(true);
    AfterCreate();
}

// Nothing is deleted by hand, since the components were created with this document as their owner.
TSCMRuptureDiscs::~TSCMRuptureDiscs() = default;

// Describes the class by its name and by a function that creates a new document for a given owner.
// The record is a local static, so each call returns the same address, and the pointer used for
// unregistering is the one that was registered.
const TClassInfo* TSCMRuptureDiscs::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMRuptureDiscs"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMRuptureDiscs(Owner); }};
    return &info;
}

// ---- identity -----------------------------------------------------------------------------

QString TSCMRuptureDiscs::FileExtension() const {
    // The extension is given without a leading dot.
    return QStringLiteral("FRU");
}

QString TSCMRuptureDiscs::GetModuleId() const {
    return QStringLiteral("RuptureDiscs");
}

QString TSCMRuptureDiscs::HelpFileName() const {
    // The help file uses the singular while the module id uses the plural, so neither name can be
    // derived from the other.
    return QStringLiteral("RuptureDisc.chm");
}

QString TSCMRuptureDiscs::ModuleDescription() const {
    // The German text is what goes into the translation, so a change of its wording also changes
    // what Translate is asked for.
    return Rtl::Translate(QStringLiteral("Berechnung nach EN ISO 4126"));
}

// ---- wiring -------------------------------------------------------------------------------

void TSCMRuptureDiscs::Init() {
    // The inherited Init comes first. The wiring below removes and replaces pairs on the flow and
    // substance compounds, and the inherited defaults and settings must not come after the ones
    // made here.
    TSCMSiRd::Init();
    TMCMRuptureDiscs* m = FMCMRuptureDiscs1;
    // Both calc sources get their module before a connector is linked to them.
    // WireMixedPhaseCorrections keeps the same order for its two sources.
    FCalcSourceCMRuptureDiscs1->SetLinkedCalcModule(FCMRuptureDiscs1);
    FCalcSourceCMRDDB->SetLinkedCalcModule(FCMRDDB);

    // The number is the switch status that selects the item, not its place in the list. Status 0
    // selects RhoN2 although it is added third, and status 2 selects M2. Reordering these calls
    // leaves the assignment alone, but changing a number alters the meaning of a stored status.
    m->RhoNRiM2()->AddRadioItem(m->Ri2(), 1);
    m->RhoNRiM2()->AddRadioItem(m->M2(), 2);
    m->RhoNRiM2()->AddRadioItem(m->RhoN2(), 0);
    m->RhoNRiM2()->AddRadioItem(m->Sg2(), 3);

    WireDatabase();
    WireSizing();
    WireCompounds();
    WireMixedPhaseCorrections();

    // Status 0 stands for the area A0Valve and status 1 for the diameter d0Valve. Storno sets the
    // switch to 0, so a new document starts with the area.
    m->A0ord0()->AddRadioItem(m->A0Valve(), 0);
    m->A0ord0()->AddRadioItem(m->d0Valve(), 1);
    m->UseAccumulation()->AddParameter(m->Accumulation());

    // This has to run before the last loop of Init. It gives p0a, UseAccumulation and Accumulation
    // the level dlHigh, and the loop then replaces that with dlInvisible. In the opposite order
    // the three would become visible again.
    ApplyDisplaySettings();
    // Storno is virtual in use but is reached from the constructor here, so it sets exactly the
    // defaults written in this class after those of the base class. It also relies on the radio
    // items added above.
    Storno();

    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->FluidName(), m->P1(), m->Qm(),
                                                             m->AlphaRD(), m->QmT(), m->A0Calc()})
        item->SetImportant(true);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Re(), m->lambdaPipe(), m->u()})
        item->SetUtilized(false);
    // Both are results that the sizing module returns through its out connections.
    m->t0()->SetIsUsed(true);
    m->Qmmax()->SetIsUsed(true);
    // Shown by no window of this document, whatever the levels above say.
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->p0a(), m->UseAccumulation(), m->Accumulation()})
        item->SetDetailLevel(dlInvisible);
}

// Joins the main module with the disc database. The choice of manufacturer, series and material,
// the norm and the operating data go in, and the properties of the record come back. Much of what
// comes back, such as KrG, KdL, SpecBP and the tolerances, is then read from the main module by
// the sizing, so a renamed parameter has to be changed in both methods.
void TSCMRuptureDiscs::WireDatabase() {
    TCalcConnector* database = FCalcConnectorCMRDDB;
    Link(database, CalcSourceCustomMCM1(), FCalcSourceCMRDDB);
    // These pairs carry the selection and the conditions a record has to meet. DiP goes in here
    // and also into the sizing, so both work with the same pipe diameter value of the main module.
    AddConnections(database->InConnections(),
                   {"ValveFromDatabase|ValveFromDatabase",
                    "ValveFromFQ4Database|ValveFromFQ4Database", "VManufacturer|VManufacturer",
                    "VSeries|VSeries", "AllValves|AllValves", "OnlyFittingValves|OnlyFittingValves",
                    "VMaterial|VMaterial", "MDRanges|MDRanges", "Tolerances|Tolerances",
                    "Norm|Norm", "NozzleType|NozzleType", "pOperate|pOperate", "pu|pu",
                    "APIMarkedBP|APIMarkedBP", "DiP|DiP"});
    // The record's minimum net flow area is the disc's area; A0ord0 stays
    // the switch between area and diameter.
    AddConnections(database->OutConnections(), {"SpecBP|SpecBP",
                                                "Liquid|Liquid",
                                                "Gas|Gas",
                                                "VacuumResistant|VacuumResistant",
                                                "Pulsating|Pulsating",
                                                "NonFragmenting|NonFragmenting",
                                                "Sanitary|Sanitary",
                                                "pMin|pMin",
                                                "pMax|pMax",
                                                "tMax|tMax",
                                                "MNFA|A0Valve",
                                                "A0ord0|A0ord0",
                                                "KrG|KrG",
                                                "KrL|KrL",
                                                "KdG|KdG",
                                                "KdL|KdL",
                                                "RDMatTDep|RDMatTDep",
                                                "MaxOperatingRatio|MaxOperatingRatio",
                                                "APIRDType|APIRDType",
                                                "ISORDType|ISORDType",
                                                "APIPosMDR|APIPosMDR",
                                                "APINegMDR|APINegMDR",
                                                "BurstTolerance|BurstTolerance",
                                                "ISOPosTolerance|ISOPosTolerance",
                                                "ISONegTolerance|ISONegTolerance",
                                                "EnterDi|EnterDi"});
    database->SetEnabled(true);
}

// Joins the main module with the sizing module. Most names are equal on both sides, but a few
// differ: Qm arrives as QmE, u as uP and dH as dHvT. The values taken from the database record
// pass through the main module and reach the sizing by the in connections, with no direct link
// between the two modules.
void TSCMRuptureDiscs::WireSizing() {
    TCalcConnector* sizing = FCalcConnectorMain1;
    Link(sizing, CalcSourceCustomMCM1(), FCalcSourceCMRuptureDiscs1);
    // The density rho1Mix in this list is produced by the inlet correction and kRDPipe by the
    // material compound, so both depend on the wiring done in the two methods that follow. The
    // valve area A0Valve may come from the database, where it is called MNFA.
    AddConnections(sizing->InConnections(), {"UseFlowResistanceMethod|UseFlowResistanceMethod",
                                             "tDependence|tDependence",
                                             "ZetaRD|ZetaRD",
                                             "LRDPipe|LRDPipe",
                                             "DiP|DiP",
                                             "kRDPipe|kRDPipe",
                                             "ZetaiRDPipe|ZetaiRDPipe",
                                             "APIRDType|APIRDType",
                                             "ISORDType|ISORDType",
                                             "tBurst|tBurst",
                                             "tBurst2|tBurst2",
                                             "APIPosMDR|APIPosMDR",
                                             "APINegMDR|APINegMDR",
                                             "BurstTolerance|BurstTolerance",
                                             "APIMarkedBP|APIMarkedBP",
                                             "FluidState|FluidState",
                                             "A0ord0|A0ord0",
                                             "A0Valve|A0Valve",
                                             "Flashing|Flashing",
                                             "AlphaRD|AlphaRD",
                                             "d0Valve|d0Valve",
                                             "Kappa1|Kappa1",
                                             "Z1|Z1",
                                             "cf|cf",
                                             "kappa12|kappa12",
                                             "rho12|rho12",
                                             "rho1Mix|rho1Mix",
                                             "cp1|cp1",
                                             "Norm|Norm",
                                             "NozzleType|NozzleType",
                                             "RDMatTDep|RDMatTDep",
                                             "u|uP",
                                             "m|m",
                                             "KrG|KrG",
                                             "KrL|KrL",
                                             "KdG|KdG",
                                             "KdL|KdL",
                                             "ValveFromDatabase|ValveFromDatabase",
                                             "p0a|p0a",
                                             "P1|P1",
                                             "Rho1|Rho1",
                                             "Rho2|Rho2",
                                             "paf|paf",
                                             "pu|pu",
                                             "rhoV|rhoV",
                                             "rhoVp|rhoVp",
                                             "rhoL|rhoL",
                                             "s1|s1",
                                             "s2|s2",
                                             "pv1|pv1",
                                             "Pl1|Pl1",
                                             "Pc|Pc",
                                             "Tc|Tc",
                                             "T1|T1",
                                             "T2|T2",
                                             "Phase|Phase",
                                             "CalculatedPhase|CalculatedPhase",
                                             "SubstanceType|SubstanceType",
                                             "SubstanceType2|SubstanceType2",
                                             "Qm|QmE",
                                             "Eta1|Eta1",
                                             "dH|dHvT",
                                             "xMv1|xMv1",
                                             "x|x",
                                             "Showx|Showx",
                                             "UseAccumulation|UseAccumulation",
                                             "Accumulation|Accumulation",
                                             "psp|psp",
                                             "pOperate|pOperate",
                                             "UseSteamEq|UseSteamEq",
                                             "ShowUseSteamEq|ShowUseSteamEq",
                                             "EnterAPI520|EnterAPI520",
                                             "MaxOperatingRatio|MaxOperatingRatio",
                                             "ISOPosTolerance|ISOPosTolerance",
                                             "ISONegTolerance|ISONegTolerance",
                                             "SpecBP|SpecBP"});
    // Results return under names of their own. QmT and Qmmax stand beside the entered Qm and do
    // not replace it. The densities rho9v and rho9l are not only shown but also feed the second
    // mixed-phase correction.
    AddConnections(sizing->OutConnections(), {"A0Calc|A0Calc",
                                              "d0Calc|d0Calc",
                                              "AlphaWCalc|AlphaWCalc",
                                              "Fr|Fr",
                                              "psi|psi",
                                              "QmT|QmT",
                                              "Qmmax|Qmmax",
                                              "t0|t0",
                                              "Lw|Lw",
                                              "LA|LA",
                                              "KviAct|KviAct",
                                              "KviReq|KviReq",
                                              "KviReq2|KviReq2",
                                              "ReAct|ReAct",
                                              "ReReq|ReReq",
                                              "ReReq2|ReReq2",
                                              "Ksh|Ksh",
                                              "Kn|Kn",
                                              "xacp|xacp",
                                              "gAPI|gAPI",
                                              "gISO|gISO",
                                              "cISO|cISO",
                                              "NISO|NISO",
                                              "rho9|rho9",
                                              "rho9l|rho9l",
                                              "rho9v|rho9v",
                                              "omegaS|omegaS",
                                              "pVC|pVC",
                                              "tVC|tVC",
                                              "rhoVC|rhoVC",
                                              "FlashType|FlashType",
                                              "FlowType|FlowType",
                                              "ZetaLRDPipe|ZetaLRDPipe",
                                              "ReRDPipe|ReRDPipe",
                                              "LambdaRDPipe|LambdaRDPipe",
                                              "DReq|DReq",
                                              "AReq|AReq",
                                              "NetExpansionFactor|NetExpansionFactor",
                                              "DpRD|DpRD",
                                              "MinRatedBP|MinRatedBP",
                                              "MaxRatedBP|MaxRatedBP",
                                              "APIMinBP|APIMinBP",
                                              "APIMaxBP|APIMaxBP",
                                              "MinRatedBP2|MinRatedBP2",
                                              "MaxRatedBP2|MaxRatedBP2",
                                              "OperatingRatio|OperatingRatio",
                                              "OperatingRatio2|OperatingRatio2",
                                              "SpecBP2|SpecBP2",
                                              "DesignPressure|DesignPressure",
                                              "RDBasicType|RDBasicType"});
    sizing->SetEnabled(true);
}

// Adapts compounds that already carry their own standard pairs. A pair is removed before another
// one is added for the same receiving name, because otherwise two givers would compete for one
// parameter. The names to be removed must match the existing pairs, so a change of the standard
// pairs has to be followed here.
void TSCMRuptureDiscs::WireCompounds() {
    TCalcSource* main = CalcSourceCustomMCM1();

    // Flow conversions use the two-phase density.
    TConnections* flow = CCMFlow1()->CalcConnectorFlowX()->InConnections();
    // The receiver Rho stays the same and only its giver changes, from Rho1 to Rho1Mix. Flow
    // conversions therefore depend on the result of the inlet correction.
    RemoveConnections(flow, {"Rho1|Rho"});
    AddConnections(flow, {"Rho1Mix|Rho"});

    // The outlet state is the medium at the back pressure at the disc.
    TCalcConnector* outlet = FCCMSubstancesOut->CalcConnectorSubstancesX();
    // With the first pair gone, the outlet no longer takes over ChangePhase from the main module.
    // The second pair gives way to p0a, so the outlet state follows p0a instead of p2.
    RemoveConnections(outlet->InConnections(), {"ChangePhase|ChangePhase", "p2|p1"});
    AddConnections(outlet->InConnections(), {"p0a|p1"});
    TCalcConnector* outletM = FCCMSubstancesOut->CalcConnectorEnterMX();
    // M is not dropped but moved from the connections to the data pump, where SaturatedPhase joins
    // it.
    RemoveConnections(outletM->InConnections(), {"M|M"});
    AddConnections(outletM->InDataPump(), {"M|M", "SaturatedPhase|SaturatedPhase"});

    // The gas of a mixture shares the liquid's state and standard conditions.
    TCalcConnector* second = FCCMSubstances2nd->CalcConnectorSubstancesX();
    // The five removed pairs supplied the second substance with values of its own, such as P12 and
    // T12. Afterwards P1, T1 and the standard conditions have the same giver as those of the first
    // substance, so that both parts of a mixture are evaluated at one state.
    RemoveConnections(
        second->InConnections(),
        {"P12|P1", "PN02|PN0", "StandardConditions2|StandardConditions", "T12|T1", "TN02|TN0"});
    AddConnections(second->InConnections(),
                   {"PN0|PN0", "StandardConditions|StandardConditions", "TN0|TN0"});
    AddConnections(second->InDataPump(), {"T1|T1", "P1|P1", "UseExtFluid|UseExtFluid"});

    FCCMSubstancesOut->SetCalcSource(main);
    FCCMSubstances2nd->SetCalcSource(main);

    // Material class and condition of the outlet pipe give its roughness.
    TCalcConnector* material = FCCMAlphaLinRD->CalcConnectorAlphaLin1();
    // The compound is emptied completely, since only three values matter here: the condition and
    // the material class go in, and K comes back as KRDPipe. Alin and Blin are switched off below
    // for the same reason.
    material->InConnections()->ClearAllConnections();
    material->OutConnections()->ClearAllConnections();
    AddConnections(material->InConnections(),
                   {"ConditionRDPipe|Condition", "MaterialClassRDPipe|MaterialClass"});
    AddConnections(material->OutConnections(), {"K|KRDPipe"});
    material->SetEnabled(true);
    FCCMAlphaLinRD->Alin()->SetUtilized(false);
    FCCMAlphaLinRD->Blin()->SetUtilized(false);
    FCCMAlphaLinRD->SetCalcSource(main);
}

// Wires two instances of the same correction. The first combines the inlet densities before the
// sizing, the second the densities rho9v and rho9l after it. The module names its vapour and
// liquid inputs rho1v and rho1l in both cases, so the pairs decide which state is meant.
void TSCMRuptureDiscs::WireMixedPhaseCorrections() {
    TCalcSource* main = CalcSourceCustomMCM1();
    fCalcSourceCMMixedPhaseCorr->SetLinkedCalcModule(FCMMixedPhaseCorr);
    TCalcConnector* inlet = fCalcConnectorCMMixedPhaseCorr;
    Link(inlet, main, fCalcSourceCMMixedPhaseCorr);
    // The second substance supplies the vapour side: rho12 goes to rho1v and h2 to hv, while rho1
    // and h1 go to the liquid inputs.
    AddConnections(inlet->InConnections(),
                   {"Phase|Phase", "SubstanceType|SubstanceType", "Substancetype2|SubstancetypeV",
                    "qm|qm", "xMv1|xMv1", "rho12|rho1v", "rho1|rho1l", "h2|hv", "h1|hl",
                    "dhvT|dhvT"});
    // The module calls its mixed density rho1 as well. Storing it as rho1Mix keeps the rho1 of the
    // main module, which is the liquid input above, from being overwritten by the result.
    AddConnections(inlet->OutConnections(), {"rho1|rho1Mix", "dh|dh"});
    inlet->SetEnabled(true);

    fCalcSourceCMMixedPhaseCorr9->SetLinkedCalcModule(FCMMixedPhaseCorr9);
    TCalcConnector* at90 = fCalcConnectorCMMixedPhaseCorr9;
    Link(at90, main, fCalcSourceCMMixedPhaseCorr9);
    AddConnections(at90->InDataPump(), {"Phase|Phase", "SubstanceType|SubstanceType",
                                        "Substancetype2|SubstancetypeV", "qm|qm", "xMv1|xMv1"});
    // Both densities are results of the sizing, and the mixture goes back as rho9mix. That name is
    // not among the inputs of the sizing, so no loop arises between the two modules.
    AddConnections(at90->InConnections(), {"rho9v|rho1v", "rho9l|rho1l"});
    AddConnections(at90->OutConnections(), {"rho1|rho9mix"});
    at90->SetEnabled(true);
}

// Sets detail levels, entries hidden in graphics and shared units. Later assignments win: Init
// calls this first and then overrides the level of three items. A detail level and the hiding in
// graphics are separate settings, and pVC for instance gets both.
void TSCMRuptureDiscs::ApplyDisplaySettings() {
    TMCMRuptureDiscs* m = FMCMRuptureDiscs1;
    using TItems = std::initializer_list<TCalcItem*>;
    for (TCalcItem* item : TItems{m->psi(),
                                  m->MaterialClassRDPipe(),
                                  m->ConditionRDPipe(),
                                  m->paf(),
                                  m->lambdaPipe(),
                                  m->Re(),
                                  m->u(),
                                  m->ReAct(),
                                  m->KviAct(),
                                  m->Fr(),
                                  m->Lw(),
                                  m->LA(),
                                  m->UseAccumulation(),
                                  m->Accumulation(),
                                  m->Ksh(),
                                  m->Kn(),
                                  m->xacp(),
                                  m->tmin(),
                                  m->tmax(),
                                  m->pmin(),
                                  m->pmax(),
                                  m->APIMaxBP(),
                                  m->APIMinBP(),
                                  m->AlphaWCalc(),
                                  m->cISO(),
                                  m->NISO(),
                                  m->rho9(),
                                  m->FlowType(),
                                  m->EnterAPI520(),
                                  m->pVC(),
                                  m->tVC(),
                                  m->rhoVC(),
                                  m->Liquid(),
                                  m->Gas(),
                                  m->VacuumResistant(),
                                  m->Pulsating(),
                                  m->NonFragmenting(),
                                  m->Sanitary(),
                                  m->MDRanges(),
                                  m->Tolerances(),
                                  m->ReRDPipe(),
                                  m->LambdaRDPipe(),
                                  m->ZetaLRDPipe(),
                                  m->DpRD(),
                                  m->NetExpansionFactor(),
                                  m->p0a()})
        item->SetDetailLevel(dlHigh);
    for (TCalcItem* item : TItems{m->Eta1(), m->Ny1(), m->ViscosityType(), m->xMv1(), m->DiP()})
        item->SetDetailLevel(dlLow);
    // These four receive values through the wiring like other results. Only their display is
    // suppressed, so they must stay connected: rho9v and rho9l are needed to form rho9mix.
    for (TCalcItem* item : TItems{m->RDBasicType(), m->rho9mix(), m->rho9v(), m->rho9l()})
        item->SetDetailLevel(dlInvisible);

    m->HideInGraphics(std::vector<TCalcItem*>{m->ViscosityType(),
                                              m->PipeClass(),
                                              m->QmOrQv(),
                                              m->QmOrQvMoist(),
                                              m->Material(),
                                              m->ExpansionClass(),
                                              m->MaterialClassRDPipe(),
                                              m->ConditionRDPipe(),
                                              m->Alin(),
                                              m->Blin(),
                                              m->Phase(),
                                              m->GasMedium(),
                                              m->RhoNRiM(),
                                              m->eta2(),
                                              m->t2(),
                                              m->rho2(),
                                              m->cf2(),
                                              m->h2(),
                                              m->pv2(),
                                              m->x2(),
                                              m->Z2(),
                                              m->tv2(),
                                              m->pVC(),
                                              m->tVC(),
                                              m->rhoVC(),
                                              m->VManufacturer(),
                                              m->VSeries(),
                                              m->AllValves(),
                                              m->OnlyFittingValves(),
                                              m->VMaterial(),
                                              m->MDRanges(),
                                              m->Tolerances(),
                                              m->ValveFromDatabase()});

    // Each master shows its unit to the others.
    auto share = [](TCalcParameter* Master, std::initializer_list<TCalcParameter*> Others) {
        for (TCalcParameter* other : Others)
            Master->SynchronizeUnits(other);
    };
    share(m->Qm(), {m->QmT(), m->Qmmax()});
    share(m->A0Valve(), {m->A0Calc(), m->AReq()});
    // The pressure psp leads this group, so the inlet pressure, the burst pressures and the
    // operating limits are tied to its unit and not to that of P1.
    share(m->psp(), {m->P1(),
                     m->p0a(),
                     m->pVC(),
                     m->Pv1(),
                     m->Pl1(),
                     m->Pc(),
                     m->pOperate(),
                     m->pu(),
                     m->pmin(),
                     m->pmax(),
                     m->APIMarkedBP(),
                     m->MinRatedBP(),
                     m->MaxRatedBP(),
                     m->APIMinBP(),
                     m->APIMaxBP(),
                     m->SpecBP2(),
                     m->MinRatedBP2(),
                     m->MaxRatedBP2(),
                     m->DesignPressure(),
                     m->SpecBP()});
    share(m->T1(), {m->Tv1(), m->t2(), m->Tc(), m->t0(), m->tVC(), m->tBurst(), m->tBurst2(),
                    m->tmax(), m->tmin()});
    share(m->APIPosMDR(),
          {m->APINegMDR(), m->ISOPosTolerance(), m->ISONegTolerance(), m->BurstTolerance()});
    share(m->MaxOperatingRatio(), {m->OperatingRatio(), m->OperatingRatio2()});
    share(m->DiP(), {m->DReq(), m->d0Calc()});
    share(m->Rho1(), {m->rhoVC(), m->rho9(), m->rho1Mix(), m->RhoV()});
}

// ---- defaults -----------------------------------------------------------------------------

void TSCMRuptureDiscs::Storno() {
    TSCMSiRd::Storno();
    TMCMRuptureDiscs* m = FMCMRuptureDiscs1;
    using TSwitches = std::initializer_list<TCalcSwitch*>;
    // UseAccumulation is checked here and Accumulation becomes 10 below. DoIfVersionDiffers takes
    // the check mark away again for formats that knew no accumulation.
    for (TCalcSwitch* s : TSwitches{m->CheckP1(), m->ChangePhase(), m->UseAccumulation(),
                                    m->UseFlowResistanceMethod()})
        s->SetChecked(true);
    // ValveFromFQ4Database starts unchecked, and Loaded may check it after a file has been read.
    for (TCalcSwitch* s : TSwitches{m->ValveFromFQ4Database(), m->tDependence(), m->UseSteamEq()})
        s->SetChecked(false);
    m->tp()->SetInputState(isDataBase);
    m->DaP()->SetInputState(isDataBase);
    // For A0ord0 the status 0 means input by area, as set up in Init. EnterAPI520 also starts at
    // 0, and Loaded changes it for older files with an overruled mass flux.
    for (TCustomCalcMultiSwitch* s : std::initializer_list<TCustomCalcMultiSwitch*>{
             m->APIRDType(), m->ISORDType(), m->ConditionRDPipe(), m->A0ord0(), m->QmOrQv(),
             m->ViscosityType(), m->GasMedium(), m->HumidityType(), m->PulpeType(), m->NozzleType(),
             m->EnterAPI520(), m->FluidState()})
        s->SetSwitchStatus(0);
    for (TCustomCalcMultiSwitch* s :
         std::initializer_list<TCustomCalcMultiSwitch*>{m->NormInput(), m->RhoNRiM(), m->Phase2()})
        s->SetSwitchStatus(2);
    // RDBasicType is a result of the sizing, so it must not be edited by the user.
    m->RDBasicType()->SetReadOnly(true);
    // The suffix keeps the constant in long double. Without it 0.62 would first be rounded to
    // double, and the default would differ in its last digits.
    m->AlphaRD()->SetValue(0.62L);
    m->Accumulation()->SetValue(10);
    m->pu()->SetValue(uWSConst::cPhysics.pn);
    // The class is requested by its German name and stored as the text the material data returns
    // for it, so the selection matches the names in use there.
    m->MaterialClassRDPipe()->SetText(
        CDS::DataModuleMaterial()->TranslateMaterialClassName(QStringLiteral("Stahl")));
    // Only a preference for ASME leads to API 520. Any other preference gives ISO 4126, so a newly
    // added preference would also end up there until it is handled here.
    m->Norm()->SetSwitchStatus(
        UMainOptions::MainOptions()->PreferredStandard() == psASME ? svAPI520 : svISO4126);
    // The second substance is the gas of a mixture, so pulps, liquid mixtures and solutions are
    // excluded from its selection.
    m->Fluidname2()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution});
    m->DNV1()->SetText(QString());
    m->DNV2()->SetText(QString());
    // ChangePhase was checked for the main module above, but the second substance keeps its own
    // switch and has it turned off.
    FCCMSubstances2nd->CMSubstancesX()->ChangePhase()->SetChecked(false);
}

// ---- calculation cycle --------------------------------------------------------------------

void TSCMRuptureDiscs::DoBeforeFirstCalculate() {
    TSCMSiRd::DoBeforeFirstCalculate();
    CompCalcLink::WatchDog().Start(3, FMCMRuptureDiscs1);
}

void TSCMRuptureDiscs::DoAfterLastCalculate(bool Initializing) {
    // The inherited step comes before the stop, so it still runs under the watchdog.
    TSCMSiRd::DoAfterLastCalculate(Initializing);
    CompCalcLink::WatchDog().Stopp();
}

// ---- isentropic states --------------------------------------------------------------------

void TSCMRuptureDiscs::CalculateRhoIsentrop2(Extended& rhoS, Extended& t, Extended p, Extended s1,
                                             Extended s2) {
    const TMCMRuptureDiscs* m = FMCMRuptureDiscs1;
    MixtureRhoIsentrop(rhoS, t, p, s1, s2, m->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid,
                       m->xMv1()->GetValue());
}

// Does the same for the second substance alone, which is why it takes one entropy and hands over
// FCCMSubstances2nd instead of a mass fraction.
void TSCMRuptureDiscs::CalculateRhoIsentropV(Extended& rhoS, Extended& t, Extended p, Extended s) {
    SecondRhoIsentrop(FCCMSubstances2nd, rhoS, t, p, s);
}

// Uses the same test for two fluids as CalculateRhoIsentrop2. The two have to agree, or states
// would be calculated for one kind of mixture and checked for another.
bool TSCMRuptureDiscs::CheckEntropy(Extended t, Extended p, Extended pv, Extended s1, Extended s2) {
    return EntropiesMatch(t, p, pv, s1, s2,
                          FMCMRuptureDiscs1->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid,
                          FCCMSubstances2nd);
}

// ---- files --------------------------------------------------------------------------------

void TSCMRuptureDiscs::Loaded() {
    if (GetIsFileLoading() || !FMCMRuptureDiscs1) {
        TSCMSiRd::Loaded();
        return;
    }
    // Before the inherited step, whose first calculation would drop a
    // flux overruled under a method that does not take one.
    TMCMRuptureDiscs* m = FMCMRuptureDiscs1;
    // The lock is lifted for each file of such a build, but the method is changed only if gAPI was
    // overruled. A file without an overruled flux keeps the method it has.
    if (BasicProc::WrittenBefore(GetFLUVONBuild(), cEnterAPI520Build)) {
        m->EnterAPI520()->SetReadOnly(false);
        if (m->gAPI()->GetOverruled()) m->EnterAPI520()->SetSwitchStatus(eaIntegration);
    }
    TSCMSiRd::Loaded();
    // This covers files with a disc from the database whose AllValves was set by the user. The
    // switch is only ever turned on here: if the condition fails, its loaded value stays.
    if (m->ValveFromDatabase()->GetChecked() && m->AllValves()->GetInputState() == isUser)
        m->ValveFromFQ4Database()->SetChecked(true);
}

void TSCMRuptureDiscs::DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                                          const QString& FileName) {
    TSCMSiRd::DoIfVersionDiffers(FileVersion, ProgramVersion, FileName);
    // The sign of the version is ignored, so 7 and -7 are both adapted while 8 and -8 return here.
    if (std::abs(FileVersion) > cLastVersionWithoutAccumulation) return;
    TMCMRuptureDiscs* m = FMCMRuptureDiscs1;
    // Without this an old file would be calculated with the default accumulation of 10, which its
    // format did not know. The set pressure psp is then taken from fp1Store, which must already
    // hold its value at this point.
    m->UseAccumulation()->SetChecked(false);
    m->psp()->SetValue(fp1Store);
}
