/*
 * Wires up the depressurisation document: a main module, a stepwise depressurisation calculation
 * and two pipe calculations exchange values through connectors that pair item names. The pressure
 * runs from vessel 1 through pipe 1 to the valve and on through pipe 2 to vessel 2, and the step
 * calculation reads the main module's items and writes the end values back. Construction creates
 * the parts, and Init then sets bounds, connections and defaults, in that order. The result curves
 * exist twice, as recorded and as converted to the chosen units. The unit numbers of the last
 * conversion are remembered, so a getter converts anew mainly when a unit has changed.
 */
#include "modules/depressure/SCMDepressure.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMIEC.h"
#include "modulebase/CMVDMA.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/depressure/CMDepressure.h"
#include "modules/pressureloss/MCMPressureLoss.h"
#include "modules/pressureloss/SCMPressureLoss.h"
#include "modules/throttling/uControlValves.h"

#include <memory>

#include <algorithm>
#include <initializer_list>
#include <vector>

using CompoundLinks::AddConnections;
using CompoundLinks::RemoveConnections;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A static object whose constructor registers the module class while the program or library loads
// and whose destructor takes it out again. The static inside ClassInfo is finished before this
// constructor ends, so it is destroyed later and is still valid when the class is unregistered.
struct TDepressureLibraryUnit {
    TDepressureLibraryUnit() { ClassRegistry::RegisterClass(TSCMDepressure::ClassInfo()); }
    ~TDepressureLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMDepressure::ClassInfo()); }
} const gUnit;

// Returns the component it has named, so that creating, naming and storing fit into one expression
// with the concrete type kept.
template <class T> T* Named(T* Component, const char* Stem) {
    BasicProc::NickName(QString::fromLatin1(Stem), Component);
    return Component;
}

} // namespace

// ---- TCustomSCMDepressure ---------------------------------------------------------------

TCustomSCMDepressure::TCustomSCMDepressure(QObject* AOwner)
    : TCustomSCM3ControlValves(AOwner, TPartsOfDerived{}) {
    // While the base constructor runs, a virtual call does not reach this class. The parts are
    // therefore created from this body, where overrides such as CreateMainCalcModule take effect.
    CreateParts();
    // Calc sources given to this document stay away from the pipe documents.
    fRecursiveSCM = false;
    SetSuppressKvLifting(false);
    // The step calculation and the two pipes are separate modules with this document as their
    // owner. Until these lines have run the pipe pointers are not usable, which is why Storno and
    // SetActive test them.
    fCMDepressure1 = Named(new TCMDepressure(this), "FCMDepressure1");
    fSCMPressureLoss1 = Named(new TSCMPressureLossND(this), "fSCMPressureLoss1");
    fSCMPressureLoss2 = Named(new TSCMPressureLossND(this), "fSCMPressureLoss2");
    // A module takes part in the exchange through a source object: the source is linked to its
    // module here, and InitConnectors later makes it the target of a connector. The connectors
    // made below stay without pairs until then.
    fCalcSourceDepressure1 = Named(new TCalcSource(this), "fCalcSourceDepressure1");
    fCalcSourcePipe1 = Named(new TCalcSource(this), "fCalcSourcePipe1");
    fCalcSourcePipe2 = Named(new TCalcSource(this), "fCalcSourcePipe2");
    fCalcSourceDepressure1->SetLinkedCalcModule(fCMDepressure1);
    fCalcSourcePipe1->SetLinkedCalcModule(fSCMPressureLoss1);
    fCalcSourcePipe2->SetLinkedCalcModule(fSCMPressureLoss2);
    fCalcConnectorDepressure1 = Named(new TCalcConnector(this), "fCalcConnectorDepressure1");
    fCalcConnectorPipe1 = Named(new TCalcConnector(this), "fCalcConnectorPipe1");
    fCalcConnectorPipe2 = Named(new TCalcConnector(this), "fCalcConnectorPipe2");
}

// Nothing is deleted by hand, because the modules, sources and connectors were created with this
// document as owner.
TCustomSCMDepressure::~TCustomSCMDepressure() = default;

// Puts the depressurisation module into the field the control-valve document uses for its main
// module, so the inherited code works on the extended item set.
void TCustomSCMDepressure::CreateMainCalcModule() {
    fMCMControlValves1 = new TMCMDepressure(this);
}

// The unchecked cast holds because CreateMainCalcModule stores a TMCMDepressure in this field.
// Whoever changes the class created there must keep it derived from TCustomMCMDepressure. A null
// field stays null through the cast, and the accessors below test for that.
TCustomMCMDepressure* TCustomSCMDepressure::MCMDepressure1() const {
    return static_cast<TCustomMCMDepressure*>(fMCMControlValves1);
}

// The parameter list is expanded with two of its three macros empty, so accessor bodies arise here
// just for the DPD_OWN entries. They forward to the main module under MainName, which may differ
// from Name; without a main module the getter gives null and the setter does nothing.
#define DPD_CV(Name, Class, Accessor)
#define DPD_PIPE(Name, Class)
#define DPD_OWN(Name, Class, MainName)                                                             \
    Class* TCustomSCMDepressure::Get##Name() const {                                               \
        return MCMDepressure1() ? MCMDepressure1()->MainName() : nullptr;                          \
    }                                                                                              \
    void TCustomSCMDepressure::Set##Name(Class* Value) {                                           \
        if (MCMDepressure1()) MCMDepressure1()->Set##MainName(Value);                              \
    }
#include "modules/depressure/SCMDepressureParams.h"
#undef DPD_CV
#undef DPD_PIPE
#undef DPD_OWN

// Without a main module the results count as outdated.
bool TCustomSCMDepressure::GetValuesAreUpToDate() const {
    return MCMDepressure1() && MCMDepressure1()->GetValuesAreUpTodate();
}

void TCustomSCMDepressure::SetValuesAreUpToDate(bool Value) {
    if (MCMDepressure1()) MCMDepressure1()->SetValuesAreUpTodate(Value);
}

// Runs from the constructor of the concrete class, once the parts exist, since the main module is
// used here without a null test. The order matters: bounds and connections come first, then Storno
// with the defaults, then the display settings that are to hold on top of them.
void TCustomSCMDepressure::Init() {
    TCustomSCM3ControlValves::Init();
    TCustomMCMDepressure* m = MCMDepressure1();
    // The scope object keeps the update bracket open until Init returns, so the many changes below
    // fall within one bracket.
    TModuleUpdateScope update(this, false);
    m->UsekvLimit()->AddParameter(m->kv());
    // The dynamic and the kinematic viscosity of a vessel are alternatives under one switch:
    // vtDynamic selects the Eta item and vtKinematic the ny item. Both vessels have a switch of
    // their own.
    m->ViscosityType1()->AddRadioItem(m->Eta1V1(), vtDynamic);
    m->ViscosityType1()->AddRadioItem(m->ny1V1(), vtKinematic);
    m->ViscosityType2()->AddRadioItem(m->Eta1V2(), vtDynamic);
    m->ViscosityType2()->AddRadioItem(m->ny1V2(), vtKinematic);
    m->PressureGovernor()->SetChecked(false);
    m->HideIfMinus(std::vector<TCalcItem*>{
        m->Condition(), m->Condition1(), m->MaterialClass(), m->MaterialClass1(), m->t1e(),
        m->t2e(), m->Vol1Plus(), m->Vol2Plus(), m->MaMax(), m->dLaCo(), m->dLaIso(), m->DLaLN()});
    // p2V2Calc receives the outlet pressure of pipe 2. StartEditRelevant repeats this mark and the
    // three unused ones below, so a change here has to be made there too.
    m->p2V2Calc()->SetIsUsed(true);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Cp1(), m->Lambda1(), m->rho2()})
        item->SetIsUsed(false);
    // The defaults set in Storno have to respect these bounds: dpe starts at 0.1 against a lower
    // bound of 0.001, and Resolution at 50 against 20.
    m->dp()->SetLowerBound(0);
    m->dpe()->SetLowerBound(0.001L);
    m->Resolution()->SetLowerBound(20);
    InitConnectors();

    // The items are looked up by name, and a name that finds no item is passed over without a
    // message. Renaming an item therefore drops it from this list unnoticed unless the string is
    // changed as well.
    std::vector<TCalcItem*> noGraphs;
    for (const char* name : {"ResistorType",
                             "PrintTable",
                             "ViscosityType",
                             "PipeClass",
                             "WhatToCalculate",
                             "EnterDi1",
                             "EnterDi",
                             "QmOrQv",
                             "QmOrQvMoist",
                             "Compressible",
                             "RecommendChar",
                             "Control",
                             "SetPoint",
                             "Measurement",
                             "LevelDisturbance",
                             "PressureControl",
                             "Application",
                             "HeaterDisturbance",
                             "LineSize",
                             "Optimization",
                             "dLLiq0500",
                             "dLLiq1000",
                             "dLLiq2000",
                             "dLLiq4000",
                             "dLGas0500",
                             "dLGas1000",
                             "dLGas2000",
                             "dLGas4000",
                             "Phi0",
                             "VManufacturer",
                             "VSeries",
                             "AllValves",
                             "LoopGainRatio",
                             "Material",
                             "ExpansionClass",
                             "MaterialClass",
                             "CalcType",
                             "Alin",
                             "Blin",
                             "Phase",
                             "GasMedium",
                             "RhoNRiM",
                             "MaterialClass1",
                             "Condition1",
                             "dH1",
                             "Zeta1",
                             "Len1",
                             "p1V1",
                             "p1V1max",
                             "p1Gov",
                             "ViscosityType1",
                             "Eta1V1",
                             "Kappa1V1",
                             "ny1V1",
                             "rho1V1",
                             "Tv1V1",
                             "Z1V1",
                             "Resolution1",
                             "UseResolution1",
                             "FastCalc",
                             "K1",
                             "Condition",
                             "dH2",
                             "Zeta2",
                             "Len2",
                             "p2V2",
                             "ViscosityType2",
                             "Eta1V2",
                             "Kappa1V2",
                             "ny1V2",
                             "rho1V2",
                             "Resolution2",
                             "UseResolution2"})
        if (TCalcItem* item = MainItem(QLatin1String(name))) noGraphs.push_back(item);
    m->HideInGraphics(noGraphs);
    // Called after the connectors are in place and the lower bounds are set, so the defaults meet
    // a finished document.
    Storno();
    m->ShowIfMinus(std::vector<TCalcItem*>{m->EnterDi(), m->EnterDi1()});
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->CalcType(), m->te(), m->pe(), m->Vol1(), m->Vol2(), m->dpe(), m->LpAaMax()})
        item->SetImportant(true);
}

// A pair reads source item, bar, target item. In the input lists the main module is the source, so
// Len1|L hands the main module's Len1 to the pipe's L; in the output lists the direction turns, so
// P2|P1 writes the pipe's P2 to the main module's P1.
void TCustomSCMDepressure::InitConnectors() {
    TCalcSource* main = CalcSourceCustomMCM1();
    // The main module is the source end of all three connectors and just the target differs.
    // Enabling is left to the end of each block, when the pair lists are complete.
    const auto prepare = [main](TCalcConnector* Link, TCalcSource* Target) {
        Link->SetCalcSource(main);
        Link->SetCalcTarget(Target);
    };

    // The step calculation gets the data of both pipes, the two vessels and the calculation type.
    // The values k1, Len1 and the like belong to pipe 1, while pipe 2 uses k and dip without a
    // number, as the main module's own pipe items do.
    TCalcConnector* step = fCalcConnectorDepressure1;
    prepare(step, fCalcSourceDepressure1);
    AddConnections(step->InConnections(), {"Phase|Phase",
                                           "Len1|Len1",
                                           "dh1|dh1",
                                           "zeta1|zeta1",
                                           "k1|k1",
                                           "dip1|dip1",
                                           "Len2|Len2",
                                           "dh2|dh2",
                                           "zeta2|zeta2",
                                           "k|k",
                                           "dip|dip",
                                           "CalcType|CalcType",
                                           "p2v2Calc|p2v2Calc",
                                           "p1v1|p1v1",
                                           "p2v2|p2v2",
                                           "Vol1|Vol1",
                                           "Vol2|Vol2",
                                           "Pump|Pump",
                                           "Atmosphere|Atmosphere",
                                           "ki|ki",
                                           "dpe|dpe",
                                           "Resolution|Resolution",
                                           "tClose|tClose"});
    // The end values and extremes of the run go back under the same names. The curves are not part
    // of this exchange.
    AddConnections(step->OutConnections(),
                   {"Vol1Plus|Vol1Plus", "Vol2Plus|Vol2Plus", "te|te", "pe|pe", "LpAaMax|LpAaMax",
                    "MaMax|MaMax", "qmMax|qmMax", "t1e|t1e", "t2e|t2e"});
    step->SetEnabled(true);

    // The pipes' FastCalc is their own pass mode (a fast pass, then a fine
    // one, on every change): fed from here, the pipes would overwrite the
    // user's switch after every calculation, so it is not connected.
    TCalcConnector* pipe1 = fCalcConnectorPipe1;
    // Pipe 1 starts at P1V1max, the operating pressure, not at p1V1 itself. T1 is given to both
    // ends, so the pipe is calculated with equal inlet and outlet temperatures.
    prepare(pipe1, fCalcSourcePipe1);
    AddConnections(pipe1->InConnections(), {"FluidName|FluidName",
                                            "Concentration|Concentration",
                                            "GasMixture|GasMixture",
                                            "xConc|xConc",
                                            "Qm|Qm",
                                            "Phase|Phase",
                                            "ChangePhase|ChangePhase",
                                            "FF|FF",
                                            "FnF|FnF",
                                            "FnTr|FnTr",
                                            "GasMedium|GasMedium",
                                            "My|My",
                                            "Omega|Omega",
                                            "Pc|Pc",
                                            "PulpeType|PulpeType",
                                            "RhoC|RhoC",
                                            "Tc|Tc",
                                            "Ts|Ts",
                                            "XSpec|XSpec",
                                            "Zc|Zc",
                                            "UseResolution1|UseResolution",
                                            "Resolution1|Resolution",
                                            "Len1|L",
                                            "dH1|H",
                                            "Zeta1|Zeta",
                                            "P1V1max|P1",
                                            "T1|T1",
                                            "T1|T2",
                                            "MaterialClass1|MaterialClass",
                                            "Condition1|Condition"});
    // Geometry and standard-state data travel in the data pump list, apart from the input
    // connections. The numbered diameters and wall of pipe 1 are mapped to the pipe's own
    // unnumbered names here.
    AddConnections(pipe1->InDataPump(), {"RhoNRiM|RhoNRiM", "StandardConditions|StandardConditions",
                                         "TN0|TN0", "PN0|PN0", "M|M", "RhoN|RhoN", "zN|zN", "Ri|Ri",
                                         "Sg|Sg", "UseExtFluid|UseExtFluid", "Tt|Tt",
                                         "PhiRel|PhiRel", "dip1|dip", "dap1|dap", "tp1|tp"});
    // P2|P1 makes the outlet pressure of pipe 1 the pressure before the valve. The pipe's k comes
    // back as k1, following from the material class and condition handed in above, and the step
    // calculation then reads that k1.
    AddConnections(pipe1->OutConnections(),
                   {"k|k1", "ViscosityType|ViscosityType1", "Eta1|Eta1V1", "Kappa1|Kappa1V1",
                    "Ny1|Ny1V1", "Rho1|Rho1V1", "Tv1|Tv1V1", "Z1|Z1V1", "P2|P1", "Umax|Umax1",
                    "Lambda|LambdaM1", "Re|Re1", "RhoM|RhoM1", "EtaM|EtaM1", "DiM|DiM1", "DpL|DpL1",
                    "DpH|DpH1", "DpZeta|DpZeta1", "Dp|Dp1", "P|Ploss1", "CfMin|CfMin1",
                    // The mean kinematic viscosity of the pipe as well.
                    "NyM|NyM1"});
    pipe1->SetEnabled(true);

    TCalcConnector* pipe2 = fCalcConnectorPipe2;
    // Pipe 2 continues the chain: it takes the valve's P2 as its inlet pressure and T2V2 as the
    // temperature at both ends. Unlike in pipe 1, k is an input here, since the main module
    // already holds the value for this pipe.
    prepare(pipe2, fCalcSourcePipe2);
    AddConnections(pipe2->InConnections(), {"FluidName|FluidName",
                                            "Concentration|Concentration",
                                            "GasMixture|GasMixture",
                                            "xConc|xConc",
                                            "Qm|Qm",
                                            "Phase|Phase",
                                            "ChangePhase|ChangePhase",
                                            "FF|FF",
                                            "FnF|FnF",
                                            "FnTr|FnTr",
                                            "GasMedium|GasMedium",
                                            "My|My",
                                            "Omega|Omega",
                                            "P2|P1",
                                            "Pc|Pc",
                                            "PulpeType|PulpeType",
                                            "RhoC|RhoC",
                                            "Tc|Tc",
                                            "Ts|Ts",
                                            "XSpec|XSpec",
                                            "Zc|Zc",
                                            "UseResolution2|UseResolution",
                                            "Resolution2|Resolution",
                                            "Len2|L",
                                            "dH2|H",
                                            "Zeta2|Zeta",
                                            "T2V2|T1",
                                            "T2V2|T2",
                                            "k|k"});
    AddConnections(pipe2->InDataPump(), {"dip|dip", "dap|dap", "tp|tp", "RhoNRiM|RhoNRiM",
                                         "StandardConditions|StandardConditions", "TN0|TN0",
                                         "PN0|PN0", "RhoN|RhoN", "Zn|Zn", "M|M", "Ri|Ri", "Sg|Sg",
                                         "UseExtFluid|UseExtFluid", "Tt|Tt", "PhiRel|PhiRel"});
    // The outlet pressure goes to P2V2Calc and not to p2V2, so the calculated pressure at vessel 2
    // stands beside the entered one and does not overwrite it.
    AddConnections(pipe2->OutConnections(),
                   {"ViscosityType|ViscosityType2", "Eta1|Eta1V2", "Kappa1|Kappa1V2", "Ny1|Ny1V2",
                    "Rho1|Rho1V2", "Umax|Umax2", "Lambda|LambdaM2", "Re|Re2", "RhoM|RhoM2",
                    "EtaM|EtaM2", "DiM|DiM2", "DpL|DpL2", "DpH|DpH2", "DpZeta|DpZeta2", "Dp|Dp2",
                    "P|Ploss2", "CfMin|CfMin2", "P2|P2V2Calc", "NyM|NyM2"});
    pipe2->SetEnabled(true);
}

// Changes links that the control-valve document has set up. A pair has to be removed in exactly
// the spelling used there before another source is added for the same target item; otherwise two
// sources would feed one item.
void TCustomSCMDepressure::InitMaterialAndPipe() {
    if (TCCMMaterialData* material = FCCMMaterialData1()) {
        TCalcConnector* link = material->CalcConnectorMaterialData1();
        AddConnections(link->OutConnections(), {"pMaxPN|pMaxPN"});
        // The material check refers to vessel 2: p2V2 takes the place of p1, and t2V2 serves both
        // as operating and as design temperature, where t1 and t1Max stood before.
        RemoveConnections(link->InConnections(), {"p1|p1", "t1|t1", "t1Max|tDesign"});
        AddConnections(link->InConnections(), {"p2V2|p1", "t2V2|tDesign", "t2V2|t1"});
    }
    if (TCCMNormPipeThickness* outlet = FCCMNormPipeThickness1()) {
        TCalcConnector* link = outlet->CalcConnectorNormPipeThickness1();
        // PipeClass is moved from the input connections to the data pump, and the outlet pipe's
        // thickness is judged at the vessel 2 pressure.
        RemoveConnections(link->InConnections(), {"PipeClass|PipeClass", "p1|p1"});
        AddConnections(link->InConnections(), {"p2V2|p1"});
        AddConnections(link->InDataPump(), {"PipeClass|PipeClass"});
    }
    // The inlet pipe has its own thickness module. Its lists are cleared completely and rebuilt,
    // so that it works on the items with a 1 at the end and on the vessel 1 pressure and leaves
    // the outlet pipe's items alone.
    TCCMNormPipeThickness* inlet = FCCMNormPipeThicknessIn;
    TCalcConnector* pipe = inlet->CalcConnectorNormPipeThickness1();
    pipe->InConnections()->ClearAllConnections();
    pipe->OutConnections()->ClearAllConnections();
    AddConnections(pipe->InDataPump(), {"PipeClass|PipeClass"});
    AddConnections(pipe->InConnections(), {"EnterDi1|EnterDi", "CheckP1|CheckP1",
                                           "NoPNFilter|NoPNFilter", "p1V1|p1", "DN1|DN", "PN1|PN"});
    pipe->SetEnabled(true);
    TCalcConnector* pndn = inlet->CalcConnectorPNDN();
    pndn->OutConnections()->ClearAllConnections();
    AddConnections(pndn->OutConnections(), {"DaP|DaP1", "DiP|DiP1", "tP|tP1"});
    pndn->SetEnabled(true);
    // This link and the one above both write DiP1. It is wired here but left disabled, so at the
    // start the inner diameter comes from the DN and PN look-up and the two do not compete.
    TCalcConnector* datp = inlet->CalcConnectorDaTp();
    datp->SetEnabled(false);
    datp->InConnections()->ClearAllConnections();
    AddConnections(datp->InConnections(), {"DaP1|DaP", "tP1|tP"});
    datp->OutConnections()->ClearAllConnections();
    AddConnections(datp->OutConnections(), {"DiP|DiP1"});
    // The source is attached last, when the pairs of all three links are in place.
    inlet->SetCalcSource(CalcSourceCustomMCM1());
}

// Sets the control-valve defaults first and then replaces those that do not suit a vessel emptying
// through a valve. Later lines rely on this order, for instance when the material texts are
// copied.
void TCustomSCMDepressure::Storno() {
    TCustomSCM3ControlValves::Storno();
    TCustomMCMDepressure* m = MCMDepressure1();
    // Without a main module or before the pipes exist, just the inherited defaults apply. The test
    // of pipe 1 stands for both pipes, since the constructor creates pipe 2 directly after it.
    if (!m || !fSCMPressureLoss1) return;
    TModuleUpdateScope bracket(this, true);
    m->Phase()->SetSwitchStatus(phGas);
    m->NonGUI()->SetChecked(true);
    m->GasMedium()->SetSwitchStatus(0);
    m->FilterValveDatabase()->SetChecked(false);
    // With ccP2 the pressure after the valve is the unknown, which fits the chain of connections:
    // P2 is then handed on to pipe 2.
    m->WhatToCalculate()->SetSwitchStatus(ccP2);
    // These switches, the two resolutions of 5 and the unchecked ChangePhase appear again in
    // Loaded for documents of older builds. Keep the two places in step.
    for (TCalcSwitch* on : {m->FastCalc(), m->UseResolution1(), m->UseResolution2()})
        on->SetChecked(true);
    m->Resolution1()->SetValue(5);
    m->Resolution2()->SetValue(5);
    m->ChangePhase()->SetChecked(false);
    m->FluidName()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution});
    m->Qm()->SetValue(1);
    m->dpe()->SetValue(0.1L);
    m->ki()->SetValue(0.25L);
    m->dH1()->SetValue(0);
    m->dH2()->SetValue(0);
    m->Resolution()->SetValue(50);
    for (TSCMPressureLossND* pipe : {fSCMPressureLoss1, fSCMPressureLoss2})
        pipe->MCMPressureLoss()->NormInput()->SetSwitchStatus(2);
    m->HumidityType()->SetDetailLevel(dlInvisible);
    m->HumidityType()->SetSwitchStatus(0);
    m->MaterialClass1()->SetReadOnly(false);
    m->MaterialClass()->SetReadOnly(false);
    // Pipe 1 starts with the material class and condition of the outlet pipe. This is a single
    // copy; a later change of one pipe does not reach the other from here.
    m->MaterialClass1()->SetText(m->MaterialClass()->GetText());
    m->Condition1()->SetText(m->Condition()->GetText());
    // EnterDi of the pipe documents is not among the connected pairs, so their switches are set
    // directly to the same status as those of the main module.
    for (TCalcListSwitch* entry :
         {m->EnterDi(), m->EnterDi1(), fSCMPressureLoss2->MCMPressureLoss()->EnterDi(),
          fSCMPressureLoss1->MCMPressureLoss()->EnterDi()})
        entry->SetSwitchStatus(edDi);
    fSCMPressureLoss2->SetPhaseCheck(false);
    m->HideIfMinus(
        std::vector<TCalcItem*>{m->ViscosityType1(), m->Eta1V1(), m->ny1V1(), m->ViscosityType2()});
}

// The up-to-date mark is read before anything else and put back at the very end, because the base
// class and the adjustments below change items, and such changes can mark the stored results as
// outdated.
void TCustomSCMDepressure::Loaded() {
    const bool upToDate = GetValuesAreUpToDate();
    TCustomMCMDepressure* m = MCMDepressure1();
    // Marks the nominal-diameter lists as modified before the inherited loading work runs.
    for (TCalcItem* list :
         std::initializer_list<TCalcItem*>{m->SuggestedDN(), m->ListDN1(), m->ListDN()})
        list->SetModified(true);
    TCustomSCM3ControlValves::Loaded();
    const QString build = GetFLUVONBuild();
    // Carries an older document over to the Kv limit. A kvs of 16 with a kv of 10 switches the
    // limit on and sets it to 10; equal values, or a missing one, leave it off.
    if (BasicProc::CompareVersions(QStringLiteral("8.0.3.0"), build) == tviNew) {
        // Both values are read before the limit is touched, because a change of the limit sets kv.
        // Read afterwards, kv might no longer be the value from the document.
        const Extended kv = m->kv()->GetValue(), kvs = m->kvs()->GetValue();
        if (AreAvail({kv, kvs}) && kvs > kv) {
            m->UsekvLimit()->SetChecked(true);
            m->kvLimit()->SetValue(kv);
        }
    }
    // Independent of the block above, so a build older than both versions passes through both. The
    // values overwrite what the document brought along.
    if (BasicProc::CompareVersions(QStringLiteral("7.0.0.0"), build) == tviNew) {
        for (TCalcSwitch* on : {m->FastCalc(), m->UseResolution1(), m->UseResolution2()})
            on->SetChecked(true);
        m->Resolution1()->SetValue(5);
        m->Resolution2()->SetValue(5);
        m->ChangePhase()->SetChecked(false);
    }
    SetValuesAreUpToDate(upToDate);
}

// The settings after the inherited call hold on activation and deactivation alike, and have to
// follow it so that they have the last word. The pipes are tested for null in case the call comes
// before they exist.
void TCustomSCMDepressure::SetActive(bool Value) {
    TCustomSCM3ControlValves::SetActive(Value);
    SetOpXEnabled(false);
    // The pipes take their diameters, outer diameters and walls from this
    // document, which looks them up and checks them; their own look-up of
    // standard dimensions has nothing to look up and would only ask for them.
    for (TSCMPressureLossND* pipe : {fSCMPressureLoss1, fSCMPressureLoss2})
        if (pipe) pipe->SetCCMNormPipeThicknessActive(false);
}

// The modules whose changes are bracketed during an edit: both pipes and the valve calculations at
// index 1. Entries may be null, so the two loops that use this list test them.
std::vector<TAncestorCalcModule*> TCustomSCMDepressure::EditRelevantModules() const {
    return {fSCMPressureLoss1, fSCMPressureLoss2, FCMControlValves[1],
            FCMVDMA79[1],      FCMVDMA89[1],      FCMIEC2003[1]};
}

// Opens a bracket that EndEditRelevant has to close. CheckOutputParameter is one shared flag
// without a counter: it stays off until the closing call, and in nested pairs the inner call would
// already switch it on.
void TCustomSCMDepressure::StartEditRelevant() {
    CompCalcLink::CheckOutputParameter = false;
    for (TAncestorCalcModule* module : EditRelevantModules())
        if (module) module->StartEdit();
    TCustomMCMDepressure* m = MCMDepressure1();
    // The used marks are set again after the edit has been opened, with the same unused items as
    // in Init.
    for (TCalcItem* used : std::initializer_list<TCalcItem*>{m->LpAa(), m->MaDN(), m->p2V2Calc()})
        used->SetIsUsed(true);
    for (TCalcItem* unused : std::initializer_list<TCalcItem*>{m->Cp1(), m->Lambda1(), m->rho2()})
        unused->SetIsUsed(false);
}

// Closes the edit of the same modules before output checking is switched on again, then sets the
// arrow cursor whatever cursor was shown before.
void TCustomSCMDepressure::EndEditRelevant() {
    for (TAncestorCalcModule* module : EditRelevantModules())
        if (module) module->EndEdit();
    CompCalcLink::CheckOutputParameter = true;
    CompCalcLink::SetScreenCursor(Qt::ArrowCursor);
}

// ---- TSCMDepressure ---------------------------------------------------------------------

TSCMDepressure::TSCMDepressure(QObject* AOwner) : TCustomSCMDepressure(AOwner) {
    // Init belongs to the concrete class, so the base constructor alone leaves a document without
    // connections and defaults. AfterCreate needs the finished state and follows it.
    Init();
    AfterCreate();
}

TSCMDepressure::~TSCMDepressure() = default;

// The description is a local static, made at the first call. Registration during static
// initialisation therefore finds it ready whatever the order of the source files, and the pointer
// returned stays the same.
const TClassInfo* TSCMDepressure::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMDepressure"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMDepressure(Owner); }};
    return &info;
}

QString TSCMDepressure::GetModuleId() const {
    return QStringLiteral("TankDepressurization");
}

QString TSCMDepressure::FileExtension() const {
    return QStringLiteral("FDP");
}

QString TSCMDepressure::HelpFileName() const {
    return QStringLiteral("Behaelterentspannung.CHM");
}

QString TSCMDepressure::Fq4FileName() const {
    return QStringLiteral("BEHALTER");
}

// Unlike the identifiers and file names above, which are returned as they stand, this text is
// passed through the translation.
QString TSCMDepressure::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Entspannung eines gasgefuellten Behaelters in einen "
                                         "zweiten Behaelter oder in die Atmosphaere"));
}

// Switching off and on again runs the activation work anew after a change of language. The
// document is active afterwards, whatever its state was before.
void TSCMDepressure::DoAfterTranslate() {
    TCustomSCMDepressure::DoAfterTranslate();
    SetActive(false);
    SetActive(true);
}

// ---- result curves ----

void TSCMDepressure::ClearSeries() {
    // The curves count as invalid from here until SeriesFinished. Recorded and converted curves
    // are emptied together, but the remembered unit numbers stay as they are.
    fSeriesValid = false;
    for (TPointSeries* series :
         {&fSeriesp1Display,  &fSeriesp2Display,  &fSeriest1Display,   &fSeriest2Display,
          &fSeriesp1vDisplay, &fSeriesp2vDisplay, &fSeriesqmDisplay,   &fSeriesqmRightDisplay,
          &fSerieskvDisplay,  &fSeriesDpcDisplay, &fSeriesLpAaDisplay, &fSeriesMaDisplay,
          &fSeriesp1,         &fSeriesp2,         &fSeriest1,          &fSeriest2,
          &fSeriesp1v,        &fSeriesp2v,        &fSeriesqm,          &fSeriesqmRight,
          &fSerieskv,         &fSeriesDpc,        &fSeriesLpAa,        &fSeriesMa})
        series->Clear();
}

// The remembered pressure unit is reset first. With an unchanged unit SetSeriesPCalcUnitNo would
// otherwise return at once and leave the curves emptied by ClearSeries without points.
void TSCMDepressure::SeriesFinished() {
    fSeriesPCalcUnitNo = -1;
    SetSeriesPCalcUnitNo(MCMDepressure1()->p1V1()->GetCalcUnitNo());
    fSeriesValid = true;
}

// The chart is told through a callback; with none set, nothing happens.
void TSCMDepressure::DoActualizeChart() {
    if (OnActualizeChart) OnActualizeChart(this);
}

// Rebuilds Display from Recorded, with the time in the unit of te and y in the unit of YUnit, or y
// unchanged if YUnit is null. Display is cleared first, so the two must be different objects.
void TSCMDepressure::Convert(const TPointSeries& Recorded, TPointSeries& Display,
                             const TCalcParameter* YUnit) {
    TCustomMCMDepressure* m = MCMDepressure1();
    // Temporary parameters do the conversion: they take the quantity and unit of the real ones,
    // receive the recorded value and return the display value. The items of the main module keep
    // their own values.
    TInputParameter time(nullptr, m->te()->GetCalcQuantity());
    time.SetCalcUnitNo(m->te()->GetCalcUnitNo());
    std::unique_ptr<TInputParameter> y;
    if (YUnit) {
        y = std::make_unique<TInputParameter>(nullptr, YUnit->GetCalcQuantity());
        y->SetCalcUnitNo(YUnit->GetCalcUnitNo());
    }
    Display.Clear();
    for (const TPointSeries::TPoint& point : Recorded.Points()) {
        time.SetValue(point.X);
        Extended value = point.Y;
        if (y) {
            y->SetValue(point.Y);
            value = y->GetDisplayValue();
        }
        Display.Add(time.GetDisplayValue(), value);
    }
}

// UnitNo just decides whether anything has to be done; the conversion itself reads the unit from
// p1V1. Callers therefore have to pass the current unit of p1V1.
void TSCMDepressure::SetSeriesPCalcUnitNo(int32_t UnitNo) {
    if (UnitNo == fSeriesPCalcUnitNo) return;
    fSeriesPCalcUnitNo = UnitNo;
    const TCalcParameter* pressure = MCMDepressure1()->p1V1();
    // These curves share the pressure axis, so qm, kv and Ma are converted like pressures too and
    // keep their position relative to the pressure curves when the unit changes.
    const std::pair<TPointSeries*, TPointSeries*> onPressureAxis[] = {
        {&fSeriesp1, &fSeriesp1Display},   {&fSeriesp2, &fSeriesp2Display},
        {&fSeriesp1v, &fSeriesp1vDisplay}, {&fSeriesp2v, &fSeriesp2vDisplay},
        {&fSeriesDpc, &fSeriesDpcDisplay}, {&fSeriesqm, &fSeriesqmDisplay},
        {&fSerieskv, &fSerieskvDisplay},   {&fSeriesMa, &fSeriesMaDisplay}};
    for (const auto& [recorded, display] : onPressureAxis)
        Convert(*recorded, *display, pressure);
    // The temperatures on the pressure axis: the hottest point at the
    // height of the highest vessel-1 pressure.
    const Extended tMax =
        std::max(fSeriest1.IsEmpty() ? NA() : fSeriest1.MaxYValue(),
                 fSeriest2.IsEmpty() ? NA() : fSeriest2.MaxYValue(),
                 [](Extended A, Extended B) { return MathUtil::IsNA(A) || (IsAvail(B) && A < B); });
    // Taken from the converted curve, so the loop above has to run first. An empty curve gives NA;
    // in the maximum before, NA ranks below an available value, so one empty temperature curve
    // does not hide the other.
    const Extended pMax = fSeriesp1Display.IsEmpty() ? NA() : fSeriesp1Display.MaxYValue();
    for (const auto& [recorded, display] :
         {std::pair{&fSeriest1, &fSeriest1Display}, std::pair{&fSeriest2, &fSeriest2Display}}) {
        // Without a y unit just the time is converted, so the temperatures arrive as recorded and
        // are then scaled. With a highest temperature of 400 and a highest pressure of 10, a point
        // at 300 is drawn at 300 / 400 * 10 = 7.5.
        Convert(*recorded, *display, nullptr);
        for (int32_t i = 0; i < display->Count(); ++i) {
            const Extended yv = display->YValue(i);
            // A missing value or a highest temperature of zero gives NA for the point in place of
            // a division that has no usable result.
            display->SetYValue(i,
                               AreAvail({yv, tMax, pMax}) && tMax != 0 ? yv / tMax * pMax : NA());
        }
    }
}

// Converts on each call, without comparing with the remembered unit. The y unit comes from qmMax,
// so callers pass the unit number of that item.
void TSCMDepressure::SetSeriesQCalcUnitNo(int32_t UnitNo) {
    fSeriesQCalcUnitNo = UnitNo;
    Convert(fSeriesqmRight, fSeriesqmRightDisplay, MCMDepressure1()->qmMax());
}

// The values carry no unit to convert, so just the time axis matters; this runs when the time unit
// changes.
void TSCMDepressure::SetSeriesOtherCalcUnitNo() {
    Convert(fSeriesLpAa, fSeriesLpAaDisplay, nullptr);
}

// The time is the x axis of all the curves, so a new time unit calls for converting every one of
// them, not just one group.
void TSCMDepressure::SetSeriesTCalcUnitNo(int32_t UnitNo) {
    if (UnitNo == fSeriesTCalcUnitNo) return;
    fSeriesTCalcUnitNo = UnitNo;
    // Resetting the two numbers makes the pressure setter below do its work although the pressure
    // unit itself may be unchanged.
    fSeriesQCalcUnitNo = -1;
    fSeriesPCalcUnitNo = -1;
    TCustomMCMDepressure* m = MCMDepressure1();
    SetSeriesQCalcUnitNo(m->qmMax()->GetCalcUnitNo());
    SetSeriesPCalcUnitNo(m->p1V1()->GetCalcUnitNo());
    SetSeriesOtherCalcUnitNo();
}

// Common path of the getters for curves on the pressure axis. The pointer refers to a member of
// this module, and the points behind it change with the next conversion or ClearSeries.
TPointSeries* TSCMDepressure::PressureAxis(TPointSeries& Recorded, TPointSeries& Display) {
    TCustomMCMDepressure* m = MCMDepressure1();
    const int32_t time = m->te()->GetCalcUnitNo(), pressure = m->p1V1()->GetCalcUnitNo();
    // Unit number 0 is the unit of recording, so with both at 0 the recorded curve is returned
    // directly, without a converted copy.
    if (time == 0 && pressure == 0) return &Recorded;
    // The time goes first, because a new time unit also converts the pressure curves. The next
    // call then finds its unit already current and returns, or does the work itself if the
    // pressure unit alone has changed.
    SetSeriesTCalcUnitNo(time);
    SetSeriesPCalcUnitNo(pressure);
    return &Display;
}

TPointSeries* TSCMDepressure::GetSeriesp1Display() {
    return PressureAxis(fSeriesp1, fSeriesp1Display);
}

TPointSeries* TSCMDepressure::GetSeriesp2Display() {
    return PressureAxis(fSeriesp2, fSeriesp2Display);
}

TPointSeries* TSCMDepressure::GetSeriesp1vDisplay() {
    return PressureAxis(fSeriesp1v, fSeriesp1vDisplay);
}

TPointSeries* TSCMDepressure::GetSeriesp2vDisplay() {
    return PressureAxis(fSeriesp2v, fSeriesp2vDisplay);
}

TPointSeries* TSCMDepressure::GetSeriesDpcDisplay() {
    return PressureAxis(fSeriesDpc, fSeriesDpcDisplay);
}

// The qm curve for the pressure axis, which follows the pressure unit. The curve in real flow
// units is the one GetSeriesQmRightDisplay returns.
TPointSeries* TSCMDepressure::GetSeriesQmDisplay() {
    return PressureAxis(fSeriesqm, fSeriesqmDisplay);
}

TPointSeries* TSCMDepressure::GetSerieskvDisplay() {
    return PressureAxis(fSerieskv, fSerieskvDisplay);
}

TPointSeries* TSCMDepressure::GetSeriesMaDisplay() {
    return PressureAxis(fSeriesMa, fSeriesMaDisplay);
}

// This curve has an axis of its own, so its y values are converted in the unit of qmMax and do not
// depend on the pressure unit.
TPointSeries* TSCMDepressure::GetSeriesQmRightDisplay() {
    TCustomMCMDepressure* m = MCMDepressure1();
    const int32_t time = m->te()->GetCalcUnitNo();
    if (time == 0 && m->Qm()->GetCalcUnitNo() == 0) return &fSeriesqmRight;
    SetSeriesTCalcUnitNo(time);
    SetSeriesQCalcUnitNo(m->qmMax()->GetCalcUnitNo());
    return &fSeriesqmRightDisplay;
}

// There is no shortcut to the recorded curve even with both units at 0, because the temperatures
// have to be scaled to the height of the pressure axis before they can be drawn there.
TPointSeries* TSCMDepressure::GetSeriest1Display() {
    TCustomMCMDepressure* m = MCMDepressure1();
    SetSeriesTCalcUnitNo(m->te()->GetCalcUnitNo());
    SetSeriesPCalcUnitNo(m->p1V1()->GetCalcUnitNo());
    return &fSeriest1Display;
}

// Scaled with the same factor as the vessel 1 temperature, so the two curves can be compared with
// each other.
TPointSeries* TSCMDepressure::GetSeriest2Display() {
    TCustomMCMDepressure* m = MCMDepressure1();
    SetSeriesTCalcUnitNo(m->te()->GetCalcUnitNo());
    SetSeriesPCalcUnitNo(m->p1V1()->GetCalcUnitNo());
    return &fSeriest2Display;
}

// Depends on the time unit alone, so a time unit of 0 is enough to return the recorded curve.
TPointSeries* TSCMDepressure::GetSeriesLpAaDisplay() {
    const int32_t time = MCMDepressure1()->te()->GetCalcUnitNo();
    if (time == 0) return &fSeriesLpAa;
    SetSeriesTCalcUnitNo(time);
    return &fSeriesLpAaDisplay;
}
