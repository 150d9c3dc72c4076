/*
 * Builds the pressure-loss document around one main module that holds its items, and wires the
 * calculation modules to that module. The line, NPSH and gas connectors all take their inputs from
 * the main module's source. The losses found by the line calculation are written back to the main
 * module, and the NPSH calculation picks them up there, so the two have no direct link. The
 * constructor creates and names the objects, Init wires them and Storno sets the defaults. This
 * order is needed because each step dereferences what the one before it created.
 */
#include "modules/pressureloss/SCMPressureLoss.h"

#include "base/declarations/BasicDecl.h"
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
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/pressureloss/CMNPSH.h"
#include "modules/pressureloss/CMPressureLoss.h"

#include <initializer_list>
#include <vector>

using CompoundLinks::AddConnections;
using CompoundLinks::RemoveConnections;

namespace {

// Registration follows the lifetime of the static gUnit below: the class is known from static
// initialization until program exit. The constructor's call to ClassInfo finishes building the
// info object before gUnit itself is complete, so that object is destroyed after gUnit and the
// destructor can still use it.
struct TPressureLossLibraryUnit {
    TPressureLossLibraryUnit() { ClassRegistry::RegisterClass(TSCMPressureLoss::ClassInfo()); }
    ~TPressureLossLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMPressureLoss::ClassInfo()); }
} const gUnit;

// Returns its argument with the caller's own type, so that creating, naming and storing a
// component fit into one expression.
template <class T> T* Named(T* Component, const char* Stem) {
    BasicProc::NickName(QString::fromLatin1(Stem), Component);
    return Component;
}

} // namespace

// The main module comes first among the parts made here, because the item accessors of this class
// go through FMCMPressureLoss1 and would dereference null before it is set.
TSCMPressureLossND::TSCMPressureLossND(QObject* AOwner) : TCustomSCMSubstancesPipeFlow(AOwner) {
    // The line's medium need not have a vapour pressure.
    CCMSubstances1()->CMSubstancesX()->Setpv1Check(false);
    FMCMPressureLoss1 = Named(new TMCMPressureLoss(this), "FMCMPressureLoss1");
    SetMainCalcModule(FMCMPressureLoss1);
    FCCMSubstances2nd = Named(new TCCMSubstances2nd(this), "FCCMSubstances2nd");
    fCMPressureLoss1 = Named(new TCMPressureLoss(this), "fCMPressureLoss1");
    fCMNPSH1 = Named(new TCMNPSH(this), "fCMNPSH1");
    fCalcSourcePressureLoss1 = Named(new TCalcSource(this), "fCalcSourcePressureLoss1");
    FCalcSourceNPSH1 = Named(new TCalcSource(this), "fCalcSourceNPSH1");
    fCalcConnectorPressureLoss1 = Named(new TCalcConnector(this), "fCalcConnectorPressureLoss1");
    FCalcConnectorNPSH1 = Named(new TCalcConnector(this), "FCalcConnectorNPSH1");
    // Runs only after all modules, sources and connectors exist, since Init dereferences each of
    // them. The virtual call made from this constructor ends in TSCMPressureLossND::Init even when
    // a derived document is being built; an override of Init or Storno further down would not run
    // at this point.
    Init();
    // Closes the creation bracket and hands the message container to the modules.
    AfterCreate();
}

// Nothing is deleted by hand: every module, source and connector was constructed with this
// document as its owner.
TSCMPressureLossND::~TSCMPressureLossND() = default;

QString TSCMPressureLossND::FileExtension() const {
    return QStringLiteral("FPR");
}

QString TSCMPressureLossND::GetModuleId() const {
    return QStringLiteral("PressureLoss");
}

QString TSCMPressureLossND::HelpFileName() const {
    return QStringLiteral("PressureLoss.chm");
}

QString TSCMPressureLossND::Fq4FileName() const {
    return QStringLiteral("DRUCKVER");
}

// Translated on each call and not kept, so the text is not tied to the language of the first call.
QString TSCMPressureLossND::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Unter Beruecksichtigung der Rohrlaenge, einzelner "
                                         "Widerstaende und des Hoehenunterschieds"));
}

// The flag is kept here for PhaseCheck and handed to both places that use it, the medium and the
// line calculation. Changing it in only one of them would leave the two disagreeing.
void TSCMPressureLossND::SetPhaseCheck(bool Value) {
    FPhaseCheck = Value;
    CCMSubstances1()->CMSubstancesX()->SetPhaseCheck(Value);
    fCMPressureLoss1->SetPhaseCheck(Value);
}

// The base class wires the common modules first; the steps below then replace some of its
// connections, so they must come after it. Further down, each connector gets its ends and its
// lists before it is enabled.
void TSCMPressureLossND::Init() {
    TCustomSCMSubstancesPipeFlow::Init();
    TMCMPressureLoss* m = FMCMPressureLoss1;
    // The scope object lives until the end of Init and therefore also covers the call of Storno
    // and the marking of the important items.
    TModuleUpdateScope update(this, false);

    // The second argument is the switch state that selects the item: SetSwitchStatus(rrmM) in
    // Storno therefore picks M2 as the value that describes the gas.
    m->RhoNRiM2()->AddRadioItem(m->Ri2(), rrmRi);
    m->RhoNRiM2()->AddRadioItem(m->M2(), rrmM);
    m->RhoNRiM2()->AddRadioItem(m->RhoN2(), rrmRhoN);
    m->ViscosityType2()->AddRadioItem(m->Eta12(), vtDynamic);
    m->ViscosityType2()->AddRadioItem(m->Ny12(), vtKinematic);

    // The expansion coefficient at the mean temperature of the line.
    TConnections* alphaIn = CCMALphaLin1()->CalcConnectorAlphaLin1()->InConnections();
    // The old pair has to go first, or T1 of the expansion module would be fed from two items, T1
    // and TM.
    RemoveConnections(alphaIn, {"T1|T1"});
    AddConnections(alphaIn, {"TM|T1"});

    // The main module's source is shared by the three connectors set up below, which is how a
    // result written by one calculation becomes an input of another.
    TCalcSource* main = CalcSourceCustomMCM1();
    fCalcSourcePressureLoss1->SetLinkedCalcModule(fCMPressureLoss1);
    TCalcConnector* line = fCalcConnectorPressureLoss1;
    line->SetCalcSource(main);
    line->SetCalcTarget(fCalcSourcePressureLoss1);
    // In each pair the left name is the item of the main module and the right name the value of
    // the line calculation, so Sigma1|Sigma passes Sigma1 on as Sigma. The names are plain strings
    // that the compiler cannot check, so renaming an item on either side means changing its pair
    // here too. The names ending in 2, such as Fluidname2 and M2, carry the second fluid, the gas.
    AddConnections(line->InConnections(), {"FluidState|FluidState",
                                           "dp2PhaseMethod|dp2PhaseMethod",
                                           "Alpha|AlphaLin",
                                           "DiP|DiP",
                                           "L|L",
                                           "Sigma1|Sigma",
                                           "H|H",
                                           "K|K",
                                           "P1|P1",
                                           "T1|T1",
                                           "T2|T2",
                                           "Qm|Qm",
                                           "Resolution|Resolution",
                                           "UseResolution|UseResolution",
                                           "FastCalc|FastCalc",
                                           "SaturatedPhase|SaturatedPhase",
                                           "Phase|Phase",
                                           "GasMedium|GasMedium",
                                           "PulpeType|PulpeType",
                                           "HumidityType|HumidityType",
                                           "RhoNRiM|RhoNRiM",
                                           "ViscosityType|ViscosityType",
                                           "Fluidname|Fluidname",
                                           "Concentration|Concentration",
                                           "GasMixture|GasMixture",
                                           "xConc|xConc",
                                           "ChangePhase|ChangePhase",
                                           "CanHandlePulp|CanHandlePulp",
                                           "UseExtFluid|UseExtFluid",
                                           "MessageIfChangePhase|MessageIfChangePhase",
                                           "XSpec|XSpec",
                                           "FnTr|FnTr",
                                           "FnF|FnF",
                                           "FF|FF",
                                           "PhiRel|PhiRel",
                                           "Cf|Cf",
                                           "M|M",
                                           "RhoN|RhoN",
                                           "Ri|Ri",
                                           "Sg|Sg",
                                           "Ts|Ts",
                                           "Tc|Tc",
                                           "Pc|Pc",
                                           "Zc|Zc",
                                           "Omega|Omega",
                                           "My|My",
                                           "RhoC|RhoC",
                                           "Zn|Zn",
                                           "Rho1|Rho1",
                                           "Z1|Z1",
                                           "Pv1|Pv1",
                                           "Eta1|Eta1",
                                           "Ny1|Ny1",
                                           "Kappa1|Kappa1",
                                           "Zeta|Zeta",
                                           "tMatMin|tMatMin",
                                           "tMatMax|tMatMax",
                                           "Eta12|Eta12",
                                           "rho12|rho12",
                                           "rho1Mix|rho1Mix",
                                           "rhoAir|rhoAir",
                                           "xmv1|xmv1",
                                           "Fluidname2|Fluidname2",
                                           "Concentration2|Concentration2",
                                           "GasMixture2|GasMixture2",
                                           "GasMedium2|GasMedium2",
                                           "HumidityType2|HumidityType2",
                                           "RhoNRiM2|RhoNRiM2",
                                           "PhiRel2|PhiRel2",
                                           "XSpec2|XSpec2",
                                           "FnTr2|FnTr2",
                                           "FnF2|FnF2",
                                           "FF2|FF2",
                                           "Tt2|Tt2",
                                           "Ts2|Ts2",
                                           "Tc2|Tc2",
                                           "Zc2|Zc2",
                                           "Omega2|Omega2",
                                           "My2|My2",
                                           "RhoC2|RhoC2",
                                           "Zn2|Zn2",
                                           "M2|M2",
                                           "RhoN2|RhoN2",
                                           "Ri2|Ri2",
                                           "Sg2|Sg2",
                                           "Cf2|Cf2",
                                           "Pv12|Pv12",
                                           "Tv12|Tv12",
                                           "Z12|Z12",
                                           "Ny12|Ny12",
                                           "Kappa12|Kappa12",
                                           "Tv1|tv1"});
    AddConnections(line->InDataPump(), {"Tt|Tt"});
    // These pairs carry results back, but the main module's name still stands on the left: the
    // calculation's Umax arrives in UMax and its DPzeta in DPZeta.
    AddConnections(line->OutConnections(),
                   {"CfMin|CfMin", "UsedResolution|UsedResolution", "UMax|Umax", "Lambda|Lambda",
                    "Re|Re", "RhoM|RhoM", "EtaM|EtaM", "NyM|NyM", "DiM|DiM", "DPl|DPl", "DPh|DPh",
                    "DPZeta|DPzeta", "DP|DP", "P2|P2", "P|P", "tm|tm"});
    line->SetEnabled(true);

    FCalcSourceNPSH1->SetLinkedCalcModule(fCMNPSH1);
    TCalcConnector* npsh = FCalcConnectorNPSH1;
    npsh->SetCalcSource(main);
    npsh->SetCalcTarget(FCalcSourceNPSH1);
    // AddSame takes single names because both sides use the same one. DPl and DPZeta are results
    // of the line connector above, so the NPSH values can be current only after the line has been
    // calculated.
    CompoundLinks::AddSame(npsh->InConnections(), {"Rho1", "RhoAir", "Pv1", "DPl", "DPZeta", "H",
                                                   "ShowNPSH", "OperatingMode", "ps", "pL", "ve"});
    CompoundLinks::AddSame(npsh->OutConnections(), {"Hvs", "NPSH", "Hms"});
    // Holds only until Storno runs at the end of Init, which sets the connector to the state of
    // ShowNPSH.
    npsh->SetEnabled(true);

    // The flow conversions use the density of the two-fluid mixture.
    TConnections* flowIn = CCMFlow1()->CalcConnectorFlowX()->InConnections();
    // As with the expansion coefficient, the former source of Rho is removed before the new one is
    // added, so that the target keeps a single source.
    RemoveConnections(flowIn, {"Rho1|Rho"});
    AddConnections(flowIn, {"Rho1Mix|Rho"});

    // The gas at the liquid's temperature and pressure and standard state.
    TCalcConnector* gas = FCCMSubstances2nd->CalcConnectorSubstancesX();
    // Drops the pairs that would give the gas its own temperature, pressure and standard state
    // from P12, T12, PN02 and TN02. The gas then reads the same T1, P1, PN0 and TN0 as the liquid,
    // and a change of the line's inlet state reaches both fluids.
    RemoveConnections(
        gas->InConnections(),
        {"P12|P1", "PN02|PN0", "StandardConditions2|StandardConditions", "T12|T1", "TN02|TN0"});
    AddConnections(gas->InConnections(),
                   {"PN0|PN0", "StandardConditions|StandardConditions", "TN0|TN0"});
    AddConnections(gas->InDataPump(), {"T1|T1", "P1|P1", "UseExtFluid|UseExtFluid"});
    FCCMSubstances2nd->SetCalcSource(main);

    m->UseResolution()->AddParameter(m->Resolution());
    m->UseResolution()->SetChecked(false);
    // ShowNPSH acts in two ways: it is tied to the connector here, and it also travels through the
    // connector as an input, where the off state makes Hvs, NPSH and Hms undefined.
    m->ShowNPSH()->AddConnector(npsh);

    m->HideIfMinus(std::vector<TCalcItem*>{m->Alin(),       m->Blin(),
                                           m->P(),          m->Re(),
                                           m->rhoAir(),     m->Condition(),
                                           m->Resolution(), m->UseResolution(),
                                           m->FastCalc(),   m->UsedResolution(),
                                           m->DPl(),        m->DPh(),
                                           m->DPZeta(),     m->UMax(),
                                           m->CfMin(),      m->RhoM(),
                                           m->EtaM(),       m->NyM(),
                                           m->DiM(),        m->tM(),
                                           m->Lambda()});
    m->HideInGraphics(std::vector<TCalcItem*>{
        m->ViscosityType(), m->PipeClass(), m->EnterDi(), m->QmOrQv(), m->QmOrQvMoist(),
        m->FastCalc(), m->Material(), m->ExpansionClass(), m->MaterialClass(), m->Condition(),
        m->Alin(), m->Blin(), m->Phase(), m->GasMedium(), m->GasMedium2(), m->RhoNRiM(),
        m->RhoNRiM2()});
    // The defaults come last because Storno uses the radio items, the gas module and the NPSH
    // connector prepared above.
    Storno();
    // The list names the common base type so that items of different classes fit into one loop.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->FluidName(), m->DiP(), m->Zeta(),
                                                             m->Qm(), m->DP(), m->UMax(), m->L()})
        item->SetImportant(true);
}

// Resets the base class first, so that the values set here have the last word. It serves Init as
// well as later resets, so it must not add connections or radio items, which would then pile up.
void TSCMPressureLossND::Storno() {
    TCustomSCMSubstancesPipeFlow::Storno();
    TMCMPressureLoss* m = FMCMPressureLoss1;
    m->RhoNRiM2()->SetSwitchStatus(rrmM);
    m->CheckP1()->SetChecked(true);
    m->EnterDi()->SetSwitchStatus(0);
    m->dp2PhaseMethod()->SetSwitchStatus(dmHomogen);
    // The height difference is signed: -20 is accepted just as 20 is.
    m->H()->SetLowerBound(-100000);
    m->H()->SetUpperBound(100000);
    // A bound this low is practically no limit. It lets a pressure gain, as in a line that runs
    // downhill, stand as a negative loss in the height part and in the total.
    m->DP()->SetLowerBound(-1E20L);
    m->DPh()->SetLowerBound(-1E20L);
    m->ps()->SetLowerBound(0);
    m->pL()->SetLowerBound(0);
    m->Resolution()->SetValue(50);
    m->UseResolution()->SetChecked(false);
    m->FastCalc()->SetChecked(false);
    // A switch already in its state raises no change: what the two switches
    // enable is set here.
    m->Resolution()->SetEnabled(m->UseResolution()->GetChecked());
    // ShowNPSH itself is not set in this method; the connector takes whatever state the switch has
    // at this point.
    FCalcConnectorNPSH1->SetEnabled(m->ShowNPSH()->GetChecked());
    FCCMSubstances2nd->CMSubstancesX()->ChangePhase()->SetChecked(false);
    // The start state is one of the two that are offered on the next line, so the selection does
    // not rest on a hidden entry.
    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    m->FluidState()->SetVisibleIndexes(TVisibleSwitchIndexes{fsSinglePhase, fsTwoPhaseTwoFluid});
    // A state already single-phase raises no change: the items are set here.
    m->ApplyFluidState();
    // The second fluid is set to the gas phase, and the pulp, liquid mixture and solution types
    // are barred from its selection to match. Gas mixtures are not in the barred list.
    m->Phase2()->SetSwitchStatus(phGas);
    m->Fluidname2()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution});
}

// Adds no behaviour to the base, only the class info under which the document is registered.
TSCMPressureLoss::TSCMPressureLoss(QObject* AOwner) : TSCMPressureLossND(AOwner) {}

// The static gives the same address on every call, so registering and unregistering refer to one
// object. The factory captures nothing and passes the owner on to the new document.
const TClassInfo* TSCMPressureLoss::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMPressureLoss"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMPressureLoss(Owner); }};
    return &info;
}
