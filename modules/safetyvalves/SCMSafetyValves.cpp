/*
 * Assembles the safety-valve document: it creates the main module and the modules for sizing,
 * valve database, inlet pipe, discharge sections, fire case, sound and mixed-phase density, and
 * joins them by connectors that map item names. The main module's items are the shared state; a
 * module reads its inputs from them and writes its results back, where the next module finds them.
 * Construction has a fixed order: components first, then Init with the wiring, the item settings
 * and the start values, then the registration of the items. The rest serves the calculation cycle,
 * the isentropic states and the conversion of older files.
 */
#include "modules/safetyvalves/SCMSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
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
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modulebase/uCustomMixedPhaseCorr.h"
#include "modules/safetyvalves/CMFireCase.h"
#include "modules/safetyvalves/CMMixedPhaseSIV.h"
#include "modules/safetyvalves/CMSIVDatabase.h"
#include "modules/safetyvalves/CMSVPipe.h"
#include "modules/safetyvalves/CMSafetyValves.h"
#include "modules/safetyvalves/CMSoundSIV.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SiRdStepAids.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <cmath>
#include <initializer_list>

using MathUtil::IsAvail;
using MathUtil::NA;

using BasicProc::WrittenBefore;

namespace {

// Registration lasts as long as gUnit: it happens during static initialisation and is undone when
// gUnit is destroyed. ClassInfo builds its record on first use, so this constructor does not
// depend on the order in which other statics are set up.
struct TSafetyValvesLibraryUnit {
    TSafetyValvesLibraryUnit() { ClassRegistry::RegisterClass(TSCMSafetyValves::ClassInfo()); }
    ~TSafetyValvesLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMSafetyValves::ClassInfo()); }
} const gUnit;

// Hands the component back with its own type, so that creating, naming and storing it fit into one
// expression.
template <class T> T* Nick(T* Component, const QString& Name) {
    BasicProc::NickName(Name, Component);
    return Component;
}
template <class T> T* Nick(T* Component, const char* Name) {
    return Nick(Component, QString::fromLatin1(Name));
}

// An entry "X|Y", or a single name for the same name on both sides.
QString Entry(const char* Text) {
    // "Kc" becomes "Kc|Kc", while "Dip|Di" passes unchanged. The giving side stands left and the
    // receiving side right: among the in connections the left name is the main module's, among the
    // out connections it is the calculation module's.
    const QString entry = QString::fromLatin1(Text);
    return entry.contains(u'|') ? entry : entry + u'|' + entry;
}

void Add(TConnections* Connections, std::initializer_list<const char*> Entries) {
    for (const char* e : Entries)
        Connections->AddConnection(Entry(e));
}

// The text is completed as in Add, so "M" and "M|M" name the same entry. A pair with two different
// names has to be given in full, as in "Rho1|Rho".
void Delete(TConnections* Connections, std::initializer_list<const char*> Entries) {
    for (const char* e : Entries)
        Connections->DeleteConnection(Entry(e));
}

// A connector does not know the modules themselves, it joins two sources. Which module stands
// behind a source is set separately with SetLinkedCalcModule, so a module takes part only once
// both steps are done.
void Link(TCalcConnector* Connector, TCalcSource* Source, TCalcSource* Target) {
    Connector->SetCalcSource(Source);
    Connector->SetCalcTarget(Target);
}

} // namespace

// ---- construction -------------------------------------------------------------------------

TSCMSafetyValves::TSCMSafetyValves(QObject* AOwner) : TSCMSiRd(AOwner) {
    // From here to the call of Init the components are only created and named. Init dereferences
    // nearly all of them, so a new component has to be created above that call. Each one gets this
    // document as its owner; the defaulted destructor deletes none of them itself.
    FCCMSubstancesOut = Nick(new TCCMSubstancesOut(this), "FCCMSubstancesOut");
    FCCMSubstancesOut->CMSubstancesX()->SetSuppressMessages(true);
    FCCMSubstances2nd = Nick(new TCCMSubstances2nd(this), "FCCMSubstances2nd");
    FCCMSubstancesOp = Nick(new TCCMSubstancesOut(this), "FCCMSubstancesOp");

    FMCMSafetyValves1 = Nick(new TMCMSafetyValves(this), "FMCMSafetyValves1");
    SetMainCalcModule(FMCMSafetyValves1);

    FCMSafetyValves1 = Nick(new TCMSafetyValves(this), "FCMSafetyValves1");
    FCMSIVDatabase1 = Nick(new TCMSIVDatabase(this), "FCMSIVdatabase1");
    FCMSVFeeding1 = Nick(new TCMFeedingPipe(this), "FCMSVFeeding1");
    FCMFireCase1 = Nick(new TCMFireCase(this), "FCMFireCase1");
    FCMSoundSIV1 = Nick(new TCMSoundSIV(this), "FCMSoundSIV1");

    // Sections count from 1 and the arrays from 0. The pipe-dimension compounds exist from section
    // 2 on, hence the index i - 2: element 0 belongs to section 2, element 2 to section 4.
    // WirePipeDimensions is called with the same offset.
    for (tPipeIndex i = 1; i <= cPipeCount; ++i) {
        FCMSVDischarge[i - 1] =
            Nick(new TCMDischargePipe(this), QStringLiteral("FCMSVDischarge%1").arg(i));
        FCalcSourceCMSVDischarge[i - 1] =
            Nick(new TCalcSource(this), QStringLiteral("FCalcSourceCMSVDischarge%1").arg(i));
        FCalcConnectorDischarge[i - 1] =
            Nick(new TCalcConnector(this), QStringLiteral("FCalcConnectorDischarge%1").arg(i));
        if (i >= 2)
            FCCMNormPipeThicknessExhaust[i - 2] = Nick(
                new TCCMNormPipeThickness(this), QStringLiteral("FCCMNormPipeThickness%1").arg(i));
    }

    FCalcSourceCMSafetyValves1 = Nick(new TCalcSource(this), "FCalcSourceCMSafetyValves1");
    FCalcSourceCMSIVdatabase1 = Nick(new TCalcSource(this), "FCalcSourceCMSIVdatabase1");
    FCalcSourceCMSVFeeding1 = Nick(new TCalcSource(this), "FCalcSourceCMSVFeeding1");
    FCalcConnectorMain1 = Nick(new TCalcConnector(this), "FCalcConnectorMain1");
    FCalcConnectorCMSIVdatabase1 = Nick(new TCalcConnector(this), "FCalcConnectorCMSIVdatabase1");
    FCalcConnectorFeeding1 = Nick(new TCalcConnector(this), "FCalcConnectorFeeding1");
    FCalcConnectorCMFireCase1 = Nick(new TCalcConnector(this), "FCalcConnectorCMFireCase1");
    FCalcConnectorCMSoundSIV1 = Nick(new TCalcConnector(this), "FCalcConnectorCMSoundSIV1");
    FCCMNormPipeThicknessFeeding =
        Nick(new TCCMNormPipeThickness(this), "FCCMNormPipeThicknessFeeding");
    FCCMAlphaLinF = Nick(new TCCMALphaLin(this), "FCCMAlphaLinF");

    fCalcConnectorCMMixedPhaseCorr =
        Nick(new TCalcConnector(this), "fCalcConnectorCMMixedPhaseCorr");
    fCalcSourceCMMixedPhaseCorr = Nick(new TCalcSource(this), "fCalcSourceCMMixedPhaseCorr");
    FCMMixedPhaseCorr = Nick(new TCMMixedPhaseSIV(this), "fCMMixedPhaseCorr");
    // At the inlet a missing vapour density falls back to the liquid's.
    FCMMixedPhaseCorr->SetUseRho1L(true);
    fCalcConnectorCMMixedPhaseCorr9 =
        Nick(new TCalcConnector(this), "fCalcConnectorCMMixedPhaseCorr9");
    fCalcSourceCMMixedPhaseCorr9 = Nick(new TCalcSource(this), "fCalcSourceCMMixedPhaseCorr9");
    FCMMixedPhaseCorr9 = Nick(new TCMMixedPhaseSIV(this), "fCMMixedPhaseCorr9");
    // The correction for the narrowest cross-section works without that fallback; it differs from
    // the inlet instance in this setting and in its wiring.
    FCMMixedPhaseCorr9->SetUseRho1L(false);
    FCalcSourceCMFireCase1 = Nick(new TCalcSource(this), "FCalcSourceCMFireCase1");
    FCalcSourceCMSoundSIV1 = Nick(new TCalcSource(this), "FCalcSourceCMSoundSIV1");

    // Runs this class's own version even if the function is virtual, because the object under
    // construction already has this type at this point. Init calls the base version itself.
    Init();

    TMCMSafetyValves* m = FMCMSafetyValves1;
    // These three are kept out of view but stay in use: the database writes ptAccToAPI526, the
    // sizing writes Phi and psi, and the inlet pipe reads psi.
    m->ptAccToAPI526()->SetDetailLevel(dlInvisible);
    m->Phi()->SetDetailLevel(dlInvisible);
    m->psi()->SetDetailLevel(dlInvisible);
    m->kappa2()->SetIsUsed(true);
    m->cfOut()->SetIsUsed(true);

    // The main module's items are the document's, so that a calculation file
    // and the windows reach them by name.
    for (const TCalcItemEntry& e : m->GetCalcItems())
        if (!HasCalcItem(e.Item->Name())) AddCalcItem(e.Item);

    AfterCreate();
}

TSCMSafetyValves::~TSCMSafetyValves() = default;

// The record is a static local, so each call returns the same address and it stays valid after the
// call. Registering and unregistering therefore name the same object. The lambda is the factory
// through which a document can be created without knowing its class.
const TClassInfo* TSCMSafetyValves::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMSafetyValves"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMSafetyValves(Owner); }};
    return &info;
}

// ---- identity -----------------------------------------------------------------------------

QString TSCMSafetyValves::FileExtension() const {
    return QStringLiteral("FSR");
}

QString TSCMSafetyValves::GetModuleId() const {
    return QStringLiteral("SafetyValve");
}

QString TSCMSafetyValves::HelpFileName() const {
    return QStringLiteral("SafetyValve.chm");
}

QString TSCMSafetyValves::Fq4FileName() const {
    return QStringLiteral("SICHVENT");
}

QString TSCMSafetyValves::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Berechnung nach AD Merkblatt A2, Druckverluste und Reaktionskraefte"));
}

// ---- wiring -------------------------------------------------------------------------------

void TSCMSafetyValves::Init() {
    // The base class wires its share first, and the steps below build on it. The source fetched
    // next is the main module's side of the connectors in this method: in connections read from it
    // and out connections write to it. Every connector here is enabled only after its two sides
    // and its entries are set.
    TSCMSiRd::Init();
    TCalcSource* main = CalcSourceCustomMCM1();

    FCalcSourceCMSafetyValves1->SetLinkedCalcModule(FCMSafetyValves1);
    FCalcSourceCMSIVdatabase1->SetLinkedCalcModule(FCMSIVDatabase1);
    FCalcSourceCMSVFeeding1->SetLinkedCalcModule(FCMSVFeeding1);
    FCalcSourceCMFireCase1->SetLinkedCalcModule(FCMFireCase1);
    FCalcSourceCMSoundSIV1->SetLinkedCalcModule(FCMSoundSIV1);
    for (tPipeIndex i = 1; i <= cPipeCount; ++i)
        FCalcSourceCMSVDischarge[i - 1]->SetLinkedCalcModule(FCMSVDischarge[i - 1]);

    // How the second substance's gas data are entered.
    TMCMSafetyValves* m = FMCMSafetyValves1;
    m->RhoNRiM2()->AddRadioItem(m->Ri2(), rrmRi);
    m->RhoNRiM2()->AddRadioItem(m->M2(), rrmM);
    m->RhoNRiM2()->AddRadioItem(m->RhoN2(), rrmRhoN);
    m->RhoNRiM2()->AddRadioItem(m->Sg2(), rrmSg);

    // The sizing is the hub of the document. What it returns, among it P1, QmT and Qmmax, is read
    // from the main module again by the inlet pipe and the discharge sections, and P1 also by the
    // fire case and the sound module. Renaming an item therefore means following it through
    // several connection lists.
    TCalcConnector* sizing = FCalcConnectorMain1;
    Link(sizing, main, FCalcSourceCMSafetyValves1);
    Add(sizing->InConnections(), {"FluidState",
                                  "A0ord0",
                                  "ValveFromDatabase",
                                  "A0Valve",
                                  "UsehMax",
                                  "UsePipe1",
                                  "UsePipe",
                                  "Flashing",
                                  "hMaxValve",
                                  "AlphaWGas",
                                  "AlphaWMix",
                                  "AlphaWLiquid",
                                  "kASMEGas",
                                  "kASMELiquid",
                                  "d0Valve",
                                  "DNValve1|DN1",
                                  "DNValve2|DN2",
                                  "Kappa1",
                                  "cf",
                                  "kappa12",
                                  "rho12",
                                  "rho1Mix",
                                  "cp1",
                                  "Norm",
                                  "Dip|Di",
                                  "u|uP",
                                  "p0a",
                                  "Rho1",
                                  "Rho2",
                                  "paf",
                                  "pae",
                                  "maxdp2",
                                  "pu",
                                  "rhoV",
                                  "rhoVp",
                                  "rhoL",
                                  "M",
                                  "Z1",
                                  "s1",
                                  "s2",
                                  "pv1",
                                  "Pl1",
                                  "Pc",
                                  "Tc",
                                  "T1",
                                  "T2",
                                  "Phase",
                                  "CalculatedPhase",
                                  "SubstanceType",
                                  "SubstanceType2",
                                  "Qm|QmE",
                                  "Eta1",
                                  "dH|dHvT",
                                  "xMv1",
                                  "x",
                                  "Showx",
                                  "UseAccumulation",
                                  "LineSize",
                                  "UseRD",
                                  "Accumulation",
                                  "Kc",
                                  "psp",
                                  "cdtp",
                                  "MAWP",
                                  "UseMAWP",
                                  "BellowsUsed",
                                  "Bellows",
                                  "PRVType",
                                  "pOperate",
                                  "UseSteamEq",
                                  "ShowUseSteamEq",
                                  "EnterAPI520",
                                  "dHvp",
                                  "OnlyFittingValves"});
    // paeMax arrives in the main module under another name, deltap. The discharge sections read it
    // there, and IterationFailed uses it for the highest pressure allowed at the pipe inlet.
    Add(sizing->OutConnections(),
        {"P1",        "A0Calc",   "hSugg",  "AlphaWxGas", "AlphaWxLiquid", "AlphaWCalc",
         "Fr",        "psi",      "QmT",    "Res",        "Qmmax",         "paeMax|deltap",
         "t0",        "KviAct",   "KviReq", "KviReq2",    "ReAct",         "ReReq",
         "ReReq2",    "Kw",       "Kb",     "etaB",       "etaCr",         "Ksh",
         "Kn",        "gAPI",     "gISO",   "cISO",       "NISO",          "rho9",
         "rho9l",     "rho9v",    "omegaS", "pVC",        "tVC",           "rhoVC",
         "FlashType", "FlowType", "xacp",   "Phi"});
    sizing->SetEnabled(true);

    TCalcConnector* database = FCalcConnectorCMSIVdatabase1;
    Link(database, main, FCalcSourceCMSIVdatabase1);
    Add(database->InConnections(),
        {"AllValves", "MustCorrosive", "OnlyFittingValves", "ValveFromFq4Database",
         "ValveFromDatabase", "VManufacturer", "VSeries", "VMaterial", "Phase", "Norm",
         "OpeningChar", "API526Type", "Connection", "PRVType", "ExtPType", "Bellows", "t1",
         "tDesign", "ManualDN"});
    // The valve's nominal sizes land in DNValve1 and DNValve2. From there DNValve2 goes on to the
    // sizing, to the sound module and, as the upstream diameter D1, to the first discharge
    // section. Likewise the maxdp2 written here replaces the start value set by Storno.
    Add(database->OutConnections(), {"A0Valve",
                                     "d0Valve",
                                     "A0ord0",
                                     "alphaWGas|AlphaWGas",
                                     "alphaWLiquid|AlphaWLiquid",
                                     "kASMEGas",
                                     "kASMELiquid",
                                     "maxdp2",
                                     "Corrosive",
                                     "HotWater",
                                     "HeatTransfer",
                                     "CleanService",
                                     "ptAccToAPI526",
                                     "NoMatCurve",
                                     "NoClassCurve",
                                     "NoCreepValues",
                                     "TempTooHigh",
                                     "ptAccTo",
                                     "DN1|DNValve1",
                                     "DN2|DNValve2",
                                     "DNV1",
                                     "DNV2",
                                     "PNV",
                                     "PNV2",
                                     "ListPN",
                                     "ListPN2",
                                     "PipeClass",
                                     "Gas",
                                     "Liquid",
                                     "OverheatedSteam",
                                     "pmax",
                                     "h_d0Liq|hlmax",
                                     "h_d0Gas|hgmax",
                                     "Pa0p0",
                                     "pmin",
                                     "SaturatedSteam",
                                     "Water",
                                     "SeriesInfo",
                                     "SeriesInfoE",
                                     "tmax",
                                     "tmin",
                                     "TypeNo"});
    database->SetEnabled(true);

    WireCompounds();
    WireDischarge();

    TCalcConnector* feeding = FCalcConnectorFeeding1;
    Link(feeding, main, FCalcSourceCMSVFeeding1);
    // The inlet pipe's module names its inputs in its own way, so many entries are pairs. T1 is
    // handed over twice, to T1 and to T2, so that both temperatures of this pipe are the same, and
    // Rho1 goes to rho2. The pipe factor K1 comes from the material compound wired further down.
    Add(feeding->InConnections(), {"UsePipe1|UsePipe",
                                   "qmType",
                                   "A0Valve|A0",
                                   "AlphaWMix",
                                   "AlphaWGas",
                                   "AlphaWLiquid|AlphaWLiq",
                                   "kASMEGas",
                                   "kASMELiquid|kASMELiq",
                                   "DiP1|D2",
                                   "d0Valve",
                                   "Eta1|etaM",
                                   "K1|k",
                                   "Kappa1|kappaM",
                                   "m",
                                   "z1|z",
                                   "P1",
                                   "P0a|P2",
                                   "PSP|PA",
                                   "pu",
                                   "Phase",
                                   "CalculatedPhase",
                                   "psi",
                                   "maxdp2",
                                   "QmT|qmT",
                                   "Qmmax",
                                   "Qm",
                                   "Rho1|rho2",
                                   "T1",
                                   "t0",
                                   "T1|T2",
                                   "ZetaI1|ZetaI",
                                   "l1inp|l"});
    // The ending 1 keeps the results of the inlet pipe apart from those of the outlet pipe: Re
    // goes to Re1 and deltap to deltap1, while the first discharge section writes Re and the
    // sizing writes deltap. Without it the two pipes would overwrite each other.
    Add(feeding->OutConnections(), {"deltap|deltap1", "lmax|l1", "lambda|lambdaPipe1", "Re|Re1",
                                    "u|u1", "zetaZ|zetaZ1", "dp|dp1"});
    feeding->SetEnabled(true);

    TCalcConnector* fire = FCalcConnectorCMFireCase1;
    Link(fire, main, FCalcSourceCMFireCase1);
    // The fire case reads P1 and AlphaWMix, which depend on the sizing, and returns a mass flow
    // into Qm and a temperature into t1, which the sizing reads. The modules thus form a loop that
    // closes through the main module.
    Add(fire->InConnections(), {"FireSizingMethod",
                                "Tankshape",
                                "CylEnds",
                                "Orientation",
                                "GoodDrainage",
                                "Insulation",
                                "ShowFireCase",
                                "EnterFGas",
                                "ficaLs",
                                "ficaD",
                                "ficaH",
                                "ficaF",
                                "TWall",
                                "KIns",
                                "DIns",
                                "dHvp",
                                "kappa1|kappa",
                                "Rho1|Rho",
                                "AlphaWMix|Alpha",
                                "pOperate",
                                "p1|p",
                                "tOperate",
                                "tv1|tv"});
    Add(fire->OutConnections(),
        {"ficaQm|Qm", "WettedArea", "EnvFactor", "ficaSizingFactor", "ficaQ", "t|t1"});
    fire->SetEnabled(true);

    TCalcConnector* sound = FCalcConnectorCMSoundSIV1;
    Link(sound, main, FCalcSourceCMSoundSIV1);
    Add(sound->InConnections(), {"CalculatedPhase", "Norm", "QmMax", "t1", "Rho1", "Rho2",
                                 "DNValve2|DN2", "p1", "pu", "cfOut", "UsePipe", "p0a", "M"});
    Add(sound->OutConnections(), {"LA", "Lw"});
    sound->SetEnabled(true);

    // The ending "1" selects the inlet pipe's items, and its entry mode comes from a switch of its
    // own, EnterDi1. The discharge sections below share the switch EnterDi.
    WirePipeDimensions(FCCMNormPipeThicknessFeeding, "1", "EnterDi1|EnterDi", "p1");
    for (tPipeIndex i = 2; i <= cPipeCount; ++i) {
        // For i = 2 the suffix is "P2" and the pressure entry "p1iP2|p1", so each section is
        // dimensioned with the inlet pressure its own discharge module has returned. The two byte
        // arrays must be named variables, because the call receives pointers into them.
        const QByteArray suffix = "P" + QByteArray::number(i);
        const QByteArray p1 = "p1i" + suffix + "|p1";
        WirePipeDimensions(FCCMNormPipeThicknessExhaust[i - 2], suffix.constData(), "EnterDi",
                           p1.constData());
    }
    FCCMSubstancesOut->SetCalcSource(main);
    FCCMSubstances2nd->SetCalcSource(main);
    FCCMSubstancesOp->SetCalcSource(main);

    // The compound's preset entries are dropped and replaced by those of the inlet pipe:
    // MaterialClass1 and Condition1 go in and K1 comes out. K1 is the value the feeding connector
    // passes on as k. If the preset entries stayed, the compound would also keep working on the
    // items they name.
    TCalcConnector* material = FCCMAlphaLinF->CalcConnectorAlphaLin1();
    material->InConnections()->ClearAllConnections();
    material->OutConnections()->ClearAllConnections();
    Add(material->InConnections(), {"Condition1|Condition", "MaterialClass1|MaterialClass"});
    Add(material->OutConnections(), {"K|K1"});
    material->SetEnabled(true);
    FCCMAlphaLinF->Alin()->SetUtilized(false);
    FCCMAlphaLinF->Blin()->SetUtilized(false);
    FCCMAlphaLinF->SetCalcSource(main);

    WireMixedPhaseCorrections();
    // Comes after the wiring because it hands the fire-case connector to a switch and because its
    // call of Storno writes the start values into the connected items.
    InitItemSettings();
}

void TSCMSafetyValves::WireCompounds() {
    // Flow conversions use the two-phase density.
    TCalcConnector* flow = CCMFlow1()->CalcConnectorFlowX();
    // The old entry has to go first, since both would feed the same target, Rho. Rho1Mix itself is
    // the result of the inlet correction wired in WireMixedPhaseCorrections.
    Delete(flow->InConnections(), {"Rho1|Rho"});
    Add(flow->InConnections(), {"Rho1Mix|Rho"});

    // The outlet state is calculated at p0a in place of p2, so the preset pressure entry is
    // removed before the new one is added. The heat capacity found there is written to two items
    // of the main module, Cf2 and CfOut; CfOut is the one the sound module reads.
    TCalcConnector* outlet = FCCMSubstancesOut->CalcConnectorSubstancesX();
    Delete(outlet->InConnections(), {"ChangePhase|ChangePhase", "p2|p1"});
    Add(outlet->OutConnections(), {"Cf|Cf2"});
    Add(outlet->InConnections(), {"p0a|p1"});
    Add(outlet->OutConnections(), {"Cf|CfOut"});
    TCalcConnector* outletM = FCCMSubstancesOut->CalcConnectorEnterMX();
    // M moves from the in connections to the data pump. It is deleted from the one before it is
    // added to the other, so that it is not carried over by both.
    Delete(outletM->InConnections(), {"M|M"});
    Add(outletM->InDataPump(), {"M", "SaturatedPhase"});

    // The same compound class as for the outlet, turned to the operating state: pOperate and
    // tOperate take the place of p2 and t2. All out connections are cleared because the preset
    // ones would write this state over the outlet's items; results leave under names ending in OP.
    TCalcConnector* operating = FCCMSubstancesOp->CalcConnectorSubstancesX();
    Delete(operating->InConnections(), {"p2|p1", "t2|t1", "ChangePhase|ChangePhase"});
    Add(operating->InConnections(), {"pOperate|p1", "tOperate|t1"});
    operating->OutConnections()->ClearAllConnections();
    // The main module has no pvOP and tvOP: the connector skips them.
    Add(operating->OutConnections(), {"CalculatedPhase|CalculatedPhaseOP",
                                      "DisplayPhase|DisplayPhaseOP", "pv1|pvOP", "tv1|tvOP"});
    TCalcConnector* operatingM = FCCMSubstancesOp->CalcConnectorEnterMX();
    Delete(operatingM->InConnections(), {"M|M"});
    Add(operatingM->InDataPump(), {"M"});

    // Both substances refer to one standard state. The second substance's own items PN02, TN02 and
    // StandardConditions2 are disconnected, and the first substance's PN0, TN0 and
    // StandardConditions feed it. Inlet pressure and temperature are shared in the same way, with
    // P1 and T1 going through the data pump.
    TCalcConnector* second = FCCMSubstances2nd->CalcConnectorSubstancesX();
    Delete(second->InConnections(),
           {"P12|P1", "PN02|PN0", "StandardConditions2|StandardConditions", "T12|T1", "TN02|TN0"});
    Add(second->InConnections(), {"PN0", "StandardConditions", "TN0"});
    Add(second->InDataPump(), {"T1", "P1", "UseExtFluid"});
}

void TSCMSafetyValves::WireDischarge() {
    TCalcSource* main = CalcSourceCustomMCM1();
    for (tPipeIndex i = 1; i <= cPipeCount; ++i) {
        TCalcConnector* c = FCalcConnectorDischarge[i - 1];
        Link(c, main, FCalcSourceCMSVDischarge[i - 1]);
        TConnections* in = c->InConnections();
        // Section i's own items carry the suffix Pi, except those of section 1.
        const QString own = i == 1 ? QString() : QStringLiteral("P%1").arg(i);
        // The suffix of the section upstream. Section 2 follows section 1, whose items have no
        // suffix, so the text is empty there too; section 3 gets "P2" and section 4 "P3". For
        // section 1 the text is not used.
        const QString before = i == 1   ? QString()
                               : i == 2 ? QString()
                                        : QStringLiteral("P%1").arg(i - 1);
        // Does for composed strings what Entry does for literals: a name without a bar is doubled.
        auto add = [in](const QString& Text) {
            in->AddConnection(Text.contains(u'|') ? Text : Text + u'|' + Text);
        };
        // Section 3 reads "UsePipeP3|UsePipe". The right-hand names are the same for all sections,
        // since they belong to one module class; only the main module's side changes with the
        // section.
        add(i == 1 ? QStringLiteral("UsePipe") : QStringLiteral("UsePipe%1|UsePipe").arg(own));
        if (i == 1) add(QStringLiteral("LineSize"));
        Add(in, {"qmType", "A0Valve|A0", "AlphaWMix", "AlphaWGas", "AlphaWLiquid|AlphaWLiq",
                 "kASMEGas", "kASMELiquid|kASMELiq"});
        add(QStringLiteral("DiP%1|D2").arg(own));
        // The upstream diameter chains the sections together: section 1 starts from the valve
        // outlet DNValve2, section 2 from DiP and section 3 from DiPP2, each being the D2 of the
        // section before. A change to one suffix rule has to be made in the line above as well.
        add(i == 1 ? QStringLiteral("DNValve2|D1") : QStringLiteral("DiP%1|D1").arg(before));
        add(QStringLiteral("d0Valve"));
        if (i == 1)
            Add(in, {"Rho2|rho2", "Eta2|etaM", "Eta1|eta1"});
        else
            Add(in, {"Eta2|etaM", "Eta1|eta1", "Rho2|rho2"});
        add(i == 1 ? QStringLiteral("K|k") : QStringLiteral("K%1|k").arg(own));
        Add(in, {"Kappa1|kappa1", "M", "Z2|Z", "P1", "pae", "P0a|P2", "Pv2|Pv", "tv2|tv", "tt",
                 "tc", "rho1", "PSP|PA"});
        add(QStringLiteral("pui%1|pu").arg(own));
        Add(in, {"Phase", "CalculatedPhase", "CalculatedPhaseOut", "maxdp2", "QmT|qmT", "Qmmax",
                 "Qm", "T1", "t0"});
        // Section 1 does not read T2 because it supplies it: its out data pump below writes T1i
        // there. The later sections take that value as input.
        if (i >= 2) add(QStringLiteral("T2"));
        add(i == 1 ? QStringLiteral("ZetaI") : QStringLiteral("ZetaI%1|ZetaI").arg(own));
        add(QStringLiteral("linp%1|l").arg(own));
        Add(in, {"deltap", "FlashType"});

        TConnections* out = c->OutConnections();
        if (i == 1) {
            // Some results of section 1 go to two items: lambda to lambdaPipe and lambdai, and u
            // to u and umi. The first of each pair is the general outlet-pipe item, the second
            // belongs to the per-section series that the later sections continue with their
            // suffix.
            Add(out, {"lmax|l", "lambda|lambdaPipe", "lambda|lambdai", "rhoM|rhoMi", "Re", "u",
                      "u|umi", "zetaZ", "zetaL", "dp", "p1i", "p2i", "pEi", "n", "T1i", "T2i",
                      "Ma1i", "MaEi", "Ma2i"});
            Add(c->OutDataPump(), {"T1i|T2"});
        } else {
            // The suffix is appended to the whole entry and so falls on the receiving side:
            // "p1i|p1i" becomes "p1i|p1iP2" for section 2. Entries in this list must therefore be
            // written out as pairs, even where both names are equal. Results without a per-section
            // item, such as lmax and Re, are not returned here.
            for (const char* e : {"lambda|lambdai", "rhoM|rhoMi", "u|umi", "zetaL|zetaL", "dp|dp",
                                  "p1i|p1i", "p2i|p2i", "pEi|pEi", "n|n", "T2i|T2i", "T1i|T1i",
                                  "Ma1i|Ma1i", "Ma2i|Ma2i", "MaEi|MaEi"})
                out->AddConnection(QString::fromLatin1(e) + own);
        }
        c->SetEnabled(true);
    }
}

// Points a pipe-dimension compound at the items of one pipe. Suffix is the ending of that pipe's
// items in the main module, so "1" leads to DN1 and PN1, and "P2" to DNP2 and PNP2. EnterDi and P1
// are entries of their own, because their names do not follow that rule for every pipe.
void TSCMSafetyValves::WirePipeDimensions(TCCMNormPipeThickness* Compound, const char* Suffix,
                                          const char* EnterDi, const char* P1) {
    const QString s = QString::fromLatin1(Suffix);
    TCalcConnector* mainConnector = Compound->CalcConnectorNormPipeThickness1();
    mainConnector->InConnections()->ClearAllConnections();
    Add(mainConnector->InConnections(), {EnterDi, P1});
    mainConnector->InConnections()->AddConnection(QStringLiteral("DN%1|DN").arg(s));
    mainConnector->InConnections()->AddConnection(QStringLiteral("PN%1|PN").arg(s));
    Add(mainConnector->InDataPump(), {"PipeClass"});
    mainConnector->SetEnabled(true);

    TCalcConnector* pndn = Compound->CalcConnectorPNDN();
    // The preset results are replaced by this pipe's items. With the suffix "P2" the first entry
    // reads "DaP|DaPP2": the compound's outside diameter goes to that of section 2.
    pndn->OutConnections()->ClearAllConnections();
    for (const char* item : {"DaP", "DiP", "tP"})
        pndn->OutConnections()->AddConnection(
            QStringLiteral("%1|%1%2").arg(QString::fromLatin1(item), s));
    pndn->SetEnabled(true);

    // Outside diameter and wall come from the size and rating only.
    TCalcConnector* datp = Compound->CalcConnectorDaTp();
    datp->SetEnabled(false);
    // Although the connector is switched off, its entries are set to this pipe: "DaPP2|DaP" and
    // "tPP2|tP" going in and "DiP|DiPP2" coming out for section 2. Were it ever enabled, it would
    // not touch another pipe's items.
    datp->InConnections()->ClearAllConnections();
    for (const char* item : {"DaP", "tP"})
        datp->InConnections()->AddConnection(
            QStringLiteral("%1%2|%1").arg(QString::fromLatin1(item), s));
    datp->OutConnections()->ClearAllConnections();
    datp->OutConnections()->AddConnection(QStringLiteral("DiP|DiP%1").arg(s));

    Compound->SetCalcSource(CalcSourceCustomMCM1());
}

void TSCMSafetyValves::WireMixedPhaseCorrections() {
    TCalcSource* main = CalcSourceCustomMCM1();
    fCalcSourceCMMixedPhaseCorr->SetLinkedCalcModule(FCMMixedPhaseCorr);
    // Combines the gas density rho12 and the liquid density rho1 into rho1Mix, using among its
    // inputs the share xMv1. The result goes to the sizing and to the flow conversion.
    TCalcConnector* inlet = fCalcConnectorCMMixedPhaseCorr;
    Link(inlet, main, fCalcSourceCMMixedPhaseCorr);
    Add(inlet->InConnections(), {"Phase", "SubstanceType", "Substancetype2|SubstancetypeV", "qm",
                                 "xMv1", "rho12|rho1v", "rho1|rho1l", "dhvT"});
    Add(inlet->OutConnections(), {"rho1|rho1Mix", "dh"});
    inlet->SetEnabled(true);

    fCalcSourceCMMixedPhaseCorr9->SetLinkedCalcModule(FCMMixedPhaseCorr9);
    // Does the same for the narrowest cross-section. Its densities rho9v and rho9l are results of
    // the sizing, and the mixture goes to rho9mix. Here the in connections hold just these two
    // densities, while the phase, the substance types, the flow and the share go through the data
    // pump.
    TCalcConnector* narrowest = fCalcConnectorCMMixedPhaseCorr9;
    Link(narrowest, main, fCalcSourceCMMixedPhaseCorr9);
    Add(narrowest->InDataPump(),
        {"Phase", "SubstanceType", "Substancetype2|SubstancetypeV", "qm", "xMv1"});
    Add(narrowest->InConnections(), {"rho9v|rho1v", "rho9l|rho1l"});
    Add(narrowest->OutConnections(), {"rho1|rho9mix"});
    narrowest->SetEnabled(true);
}

// ---- item settings ------------------------------------------------------------------------

void TSCMSafetyValves::InitItemSettings() {
    using SiRdStepAids::Span;
    TMCMSafetyValves* m = FMCMSafetyValves1;

    // The choice between area and diameter as the entry for the valve. The database returns A0ord0
    // together with A0Valve and d0Valve, so a valve taken from there also sets which of the two
    // counts as entered.
    m->A0ord0()->AddRadioItem(m->A0Valve(), svA0);
    m->A0ord0()->AddRadioItem(m->d0Valve(), svd0);

    m->UseAccumulation()->AddParameter(m->Accumulation());
    m->UsehMax()->AddParameter(m->hMaxValve());
    m->UseMAWP()->AddParameter(m->MAWP());
    m->UsePipe1()->AddParameter(m->dp1());
    m->UsePipe1()->AddParameter(m->l1inp());
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->pae()), static_cast<TCalcItem*>(m->l()),
                            static_cast<TCalcItem*>(m->zetaZ())})
        m->UsePipe()->AddParameter(item);
    // The connector is handed to the switch because the fire case writes into Qm and t1, which are
    // otherwise entries. Storno starts with the switch off.
    m->ShowFireCase()->AddConnector(FCalcConnectorCMFireCase1);

    // The outlet pipe is dimensioned per section; the pipe class is a
    // choice of its own here, not an input of the size entry.
    TCalcListSwitch* enterDi = m->EnterDi();
    enterDi->DeleteParameter(m->PipeClass(), edDnAndPn);
    enterDi->DeleteRadioItem(m->PipeClass(), edDnAndPn);
    // Gathers the five size items of one pipe, so that the same registration serves the discharge
    // sections and the inlet pipe. The members have the common base type because the items are of
    // different classes.
    struct TSection {
        TCalcItem *Da, *tp, *Di, *DN, *PN;
    };
    const TSection sections[] = {{m->DaPP2(), m->tpP2(), m->DiPP2(), m->DNP2(), m->PNP2()},
                                 {m->DaPP3(), m->tpP3(), m->DiPP3(), m->DNP3(), m->PNP3()},
                                 {m->DaPP4(), m->tpP4(), m->DiPP4(), m->DNP4(), m->PNP4()}};
    // Registers a pipe's items under the three ways of entering its size: the inside diameter, the
    // outside diameter with the wall, or DN with PN. Under edDnAndPn the items Da and tp are
    // attached as parameters but not as radio items, because there they are results that the PNDN
    // connector delivers from size and rating.
    const auto enterSizes = [](TCustomCalcMultiSwitch* Entry, const TSection& s) {
        Entry->AddParameter(s.Da, edDoAndT);
        Entry->AddParameter(s.tp, edDoAndT);
        for (TCalcItem* item : {s.Da, s.DN, s.PN, s.tp})
            Entry->AddParameter(item, edDnAndPn);
        Entry->AddRadioItem(s.Di, edDi);
        Entry->AddRadioItem(s.Da, edDoAndT);
        Entry->AddRadioItem(s.tp, edDoAndT);
        Entry->AddRadioItem(s.DN, edDnAndPn);
        Entry->AddRadioItem(s.PN, edDnAndPn);
    };
    // One switch governs sections 2 to 4, just as their dimension compounds all read EnterDi. The
    // inlet pipe is registered under EnterDi1 with the same rules.
    for (const TSection& s : sections)
        enterSizes(enterDi, s);
    enterSizes(m->EnterDi1(), {m->DaP1(), m->tp1(), m->DiP1(), m->DN1(), m->PN1()});
    m->EnterDi1()->SetSwitchStatus(edDnAndPn);

    // clang-format off
    m->HideIfMinus(Span({
        m->zetal(), m->zetalP2(), m->zetalP3(), m->zetalP4(), m->p1i(), m->p1iP2(), m->p1iP3(),
        m->p1iP4(), m->pEi(), m->pEiP2(), m->pEiP3(), m->pEiP4(), m->p2i(), m->p2iP2(),
        m->p2iP3(), m->p2iP4(), m->rhoMi(), m->rhoMiP2(), m->rhoMiP3(), m->rhoMiP4(), m->t1i(),
        m->t1iP2(), m->t1iP3(), m->t1iP4(), m->t2i(), m->t2iP2(), m->t2iP3(), m->t2iP4(),
        m->Ma1i(), m->Ma1iP2(), m->Ma1iP3(), m->Ma1iP4(), m->MaEi(), m->MaEiP2(), m->MaEiP3(),
        m->MaEiP4(), m->maxdp2(), m->cdtp(), m->psi(), m->xacp(), m->MaterialClass(),
        m->MaterialClass1(), m->Condition(), m->Condition1(), m->Connection(), m->OpeningChar(),
        m->API526Type(), m->PRVType(), m->Bellows(), m->ExtPType(), m->pu(), m->paf(),
        m->lambdaPipe(), m->lambdaPipe1(), m->Re(), m->Re1(), m->u(), m->u1(), m->ReAct(),
        m->KviAct(), m->Fr(), m->Lw(), m->LA(), m->UseAccumulation(), m->Accumulation(),
        m->LineSize(), m->hMaxValve(), m->UsehMax(), m->hlmax(), m->hgmax(), m->Pa0p0(),
        m->hSugg(), m->Ksh(), m->Kn(), m->etaCr(), m->etaB(), m->tmin(), m->tmax(), m->pmin(),
        m->SeriesInfo(), m->SeriesInfoE(), m->Water(), m->Gas(), m->Liquid(),
        m->SaturatedSteam(), m->OverheatedSteam(), m->tMinDesign(), m->HotWater(),
        m->HeatTransfer(), m->CleanService(), m->Corrosive(), m->pOperate(), m->tOperate(),
        m->cISO(), m->NISO(), m->rho9(), m->FlowType(), m->EnterAPI520(), m->pVC(), m->tVC(),
        m->rhoVC(), m->Kc()}));
    m->ShowIfMinus(Span({m->Eta1(), m->Ny1(), m->ViscosityType(), m->xMv1()}));
    m->HideInGraphics(Span({
        m->ViscosityType(), m->PipeClass(), m->EnterDi1(), m->EnterDi(), m->QmOrQv(),
        m->QmOrQvMoist(), m->VManufacturer(), m->VSeries(), m->AllValves(), m->Material(),
        m->ExpansionClass(), m->MaterialClass(), m->Condition(), m->MaterialClass1(),
        m->Condition1(), m->Alin(), m->Blin(), m->Phase(), m->GasMedium(), m->RhoNRiM(),
        m->EnterFGas(), m->Connection(), m->API526Type(), m->OpeningChar(), m->PRVType(),
        m->Bellows(), m->ExtPType(), m->eta2(), m->t2(), m->rho2(), m->cf2(), m->h2(), m->pv2(),
        m->x2(), m->Z2(), m->tv2(), m->pVC(), m->tVC(), m->rhoVC(), m->kappa2(), m->cfOut()}));
    // clang-format on
    m->Hide(Span({m->rho9mix(), m->rho9l(), m->rho9v()}));

    // Couples the units of each follower to those of the leader. The groups are separate on
    // purpose of use: pressures follow psp and pressure losses follow dp1, so losses can be shown
    // in a finer unit than the set pressure. A new item that belongs with a group has to be added
    // to its list, or it keeps a unit of its own.
    const auto synchronize = [](TCalcParameter* Leader,
                                std::initializer_list<TCalcParameter*> Followers) {
        for (TCalcParameter* follower : Followers)
            Leader->SynchronizeUnits(follower);
    };
    synchronize(m->DNValve1(), {m->DNValve2(), m->DiP(), m->DaP(), m->tp(), m->tp1(), m->DiP1(),
                                m->DaP1(), m->tpP2(), m->DiPP2(), m->DaPP2(), m->tpP3(), m->DiPP3(),
                                m->DaPP3(), m->tpP4(), m->DiPP4(), m->DaPP4()});
    synchronize(m->l1(), {m->l1inp()});
    synchronize(m->l(), {m->linp(), m->linpP2(), m->linpP3(), m->linpP4()});
    synchronize(m->dp1(), {m->deltap1(), m->pae(), m->deltap()});
    synchronize(m->hMaxValve(), {m->hSugg(), m->hlmax(), m->hgmax()});
    synchronize(m->Qm(), {m->QmT(), m->Qmmax()});
    synchronize(m->Qv(), {m->QvT()});
    synchronize(m->Qn(), {m->QnT()});
    synchronize(m->A0Valve(), {m->A0Calc()});
    synchronize(m->psp(), {m->P1(), m->p0a(), m->pOperate(), m->pu(), m->pVC(), m->pmin(),
                           m->pmax(), m->cdtp(), m->MAWP()});
    synchronize(m->Pv1(), {m->Pl1()});
    synchronize(m->ficaLs(), {m->ficaD(), m->ficaH(), m->ficaF(), m->ficaLt()});
    synchronize(m->T1(), {m->Tv1(), m->t0(), m->tVC(), m->tmin(), m->tmax(), m->tOperate()});
    synchronize(m->Rho1(), {m->rhoVC(), m->rho9(), m->rho1Mix(), m->RhoV()});

    // Has to follow the registrations above, because Storno selects entry modes by status and the
    // radio items for them must exist by then.
    Storno();

    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->FluidName(), m->P1(), m->Qm(), m->AlphaWLiquid(), m->AlphaWGas(), m->kASMELiquid(),
             m->kASMEGas(), m->AlphaWMix(), m->AlphaWxLiquid(), m->AlphaWxGas(), m->A0Valve(),
             m->QmT(), m->Res(), m->A0Calc(), m->AlphaWCalc()})
        item->SetImportant(true);

    // Bounds in the items' base units (°C, bar, %); the insulated vessel's
    // temperature is held to 1660 °F.
    m->WettedArea()->SetLowerBound(0);
    m->EnvFactor()->SetUpperBound(1);
    m->hSugg()->SetLowerBound(1);
    m->Accumulation()->SetUpperBound(25);
    m->Kc()->SetLowerBound(0);
    m->Kc()->SetUpperBound(1);
    m->maxdp2()->SetLowerBound(1);
    m->maxdp2()->SetUpperBound(75);
    m->hMaxValve()->SetLowerBound(1);
    m->x()->SetLowerBound(90);
    m->ficaSizingFactor()->SetLowerBound(0.01L);
    m->OmegaS()->SetLowerBound(0);
    // 1660 °F is (1660 - 32) * 5 / 9 = 8140 / 9, about 904.4 °C. The cast comes before the
    // division; two integers would give 904.
    m->TIns()->SetUpperBound(Extended(8140) / 9);
    m->ficaH()->SetLowerBound(0);
    m->ficaF()->SetLowerBound(0);

    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->Re(), m->lambdaPipe(), m->u(), m->zetaZ()})
        item->SetUtilized(false);
    // Hidden for new documents. Loaded shows the switch again for a file that has it at status 1.
    m->qmType()->SetDetailLevel(dlInvisible);
}

// Puts the document back to its start values. The base class goes first, so the settings below win
// wherever both touch the same item. It runs during construction as well as for a later reset, so
// it must not count on values entered before.
void TSCMSafetyValves::Storno() {
    TSCMSiRd::Storno();
    TMCMSafetyValves* m = FMCMSafetyValves1;
    // Covers a reset that arrives before the main module has been created.
    if (!m) return;
    m->CheckP1()->SetChecked(true);
    // Phase changes are followed from the start, but without a message about them.
    ChangePhase()->SetChecked(true);
    MessageIfChangePhase()->SetChecked(false);
    m->UseAccumulation()->SetChecked(true);
    m->UseRD()->SetChecked(false);
    m->ManualDN()->SetChecked(false);
    m->ShowFireCase()->SetChecked(false);
    m->maxdp2()->SetValue(uSafetyValves::cPortion[1]);
    m->GasMedium()->SetSwitchStatus(0);
    m->HumidityType()->SetSwitchStatus(0);
    m->PulpeType()->SetSwitchStatus(0);
    // The third entry of the material standards, by position.
    m->NormInput()->SetSwitchStatus(2);
    // The material class is stored as text in the user's language. The German name is the key that
    // is translated first, so that the text matches the names of the material data. Both pipes,
    // inlet and outlet, start with the same class.
    const QString steel =
        CDS::DataModuleMaterial()->TranslateMaterialClassName(QStringLiteral("Stahl"));
    m->MaterialClass()->SetReadOnly(false);
    m->MaterialClass()->SetText(steel);
    m->Condition()->SetSwitchStatus(0);
    m->MaterialClass1()->SetText(steel);
    m->Condition1()->SetSwitchStatus(0);
    m->EnterDi()->SetSwitchStatus(edDnAndPn);
    m->EnterDi1()->SetSwitchStatus(edDnAndPn);
    m->RhoNRiM()->SetSwitchStatus(rrmM);
    m->A0ord0()->SetSwitchStatus(svA0);
    m->QmOrQv()->SetSwitchStatus(0);
    m->pu()->SetValue(uWSConst::cPhysics.pn);
    m->ViscosityType()->SetSwitchStatus(0);
    // A preference for ASME selects API 520; any other preference leads to ISO 4126.
    m->Norm()->SetSwitchStatus(
        UMainOptions::MainOptions()->PreferredStandard() == psASME ? svAPI520 : svISO4126);
    m->EnterAPI520()->SetSwitchStatus(eaDHV);
    // The second substance keeps its phase, although the phase change of the first was switched on
    // above.
    FCCMSubstances2nd->ChangePhase()->SetChecked(false);
    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    m->Phase2()->SetSwitchStatus(phGas);
    // The second fluid starts as a gas, so pulps, liquid mixtures and solutions are barred from
    // being chosen for it.
    m->Fluidname2()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution});
    // The wall temperature is attached to the answer coNo alone, the sizing factor to both
    // answers, so the factor stays in place when the switch is turned.
    m->EnterFGas()->AddParameter(m->TWall(), coNo);
    m->EnterFGas()->AddParameter(m->ficaSizingFactor(), coNo);
    m->EnterFGas()->AddParameter(m->ficaSizingFactor(), coYes);
    m->EnterFGas()->SetSwitchStatus(coNo);
    m->FilterValveDatabase()->SetChecked(false);
    m->DNV1()->SetText(QString());
    m->DNV2()->SetText(QString());
    m->BellowsUsed()->SetChecked(false);
    m->AllowedOverpressure()->SetDetailLevel(dlInvisible);
    m->Bellows()->SetSwitchStatus(beOptional);
    m->UseSteamEq()->SetChecked(true);
    // Comes after the phases and the fluid state have been set, so that these settings do not
    // count as a phase change made by the user.
    m->ResetPhaseChanged();
    m->MaterialClass()->SetUtilized(false);
    m->Condition()->SetUtilized(false);
}

// ---- calculation cycle --------------------------------------------------------------------

void TSCMSafetyValves::DoBeforeFirstCalculate() {
    TSCMSiRd::DoBeforeFirstCalculate();
    // The sections keep their state between the passes of one iteration, so it is cleared once
    // before the first pass. Otherwise IterationFailed could judge a new run by what the last one
    // left behind.
    for (TCMDischargePipe* section : FCMSVDischarge)
        if (section) section->Reset();
}

void TSCMSafetyValves::DoAfterLastCalculate(bool Initializing) {
    // While the document is being initialised a phase change is just forgotten; after a normal run
    // the main module acts on it. Both happen before the base class finishes the run.
    if (Initializing)
        FMCMSafetyValves1->ResetPhaseChanged();
    else
        FMCMSafetyValves1->DoAfterPhaseChanged();
    TSCMSiRd::DoAfterLastCalculate(Initializing);
}

// Gives -1 as long as the inlet pipe's dimension compound does not exist.
int TSCMSafetyValves::GetFirstPN1Index() const {
    return FCCMNormPipeThicknessFeeding ? FCCMNormPipeThicknessFeeding->FirstPNIndex() : -1;
}

bool TSCMSafetyValves::IterationFailed() const {
    const TMCMSafetyValves* m = FMCMSafetyValves1;
    const TCMDischargePipe* first = FCMSVDischarge[0];
    // The highest pressure allowed at the start of the outlet pipe, worked out from the calculated
    // phase, the set and ambient pressures and the permitted losses. It is the limit for p1i of
    // the first section in the test below.
    const Extended p1PipeMax = TCMDischargePipe::GetP1PipeMax(
        teCalculatedPhase(first->CalculatedPhase()->GetSwitchStatus()), m->P1()->GetValue(),
        m->pu()->GetValue(), m->deltap()->GetValue(), m->maxdp2()->GetValue(),
        m->Kappa1()->GetValue());
    // An undefined inlet pressure counts as the largest number.
    const Extended p1i = first->p1i()->GetValue();
    // With an undefined p1i the limit can never be the larger one, so the test below counts it as
    // a failure once the other conditions hold. The literal needs a long double with more range
    // than double, which ends near 1.8E308.
    const Extended p1iCompared = IsAvail(p1i) ? p1i : Extended(1E4000L);
    // Written as "not greater" instead of "less or equal", so that an undefined limit (NaN) also
    // counts as failed. With a limit of 3 and p1i at 2 this test passes; with p1i at 3 or more it
    // reports failure, provided that the pipe is used and Getn is above 10.
    if (m->UsePipe()->GetChecked() && first->Getn() > 10 && !(p1PipeMax > p1iCompared)) return true;
    // The order must match the section numbers, since the loop pairs switch i - 1 with section i -
    // 1. A section that is switched off is not asked, whatever state its last run left.
    const TCalcSwitch* switches[cPipeCount] = {m->UsePipe(), m->UsePipeP2(), m->UsePipeP3(),
                                               m->UsePipeP4()};
    for (tPipeIndex i = 1; i <= cPipeCount; ++i)
        if (switches[i - 1]->GetChecked() && FCMSVDischarge[i - 1]->IterationFailed()) return true;
    return false;
}

// ---- isentropic states --------------------------------------------------------------------

void TSCMSafetyValves::CalculateRhoIsentrop2(Extended& rhoS, Extended& t, Extended p, Extended s1,
                                             Extended s2) {
    const TMCMSafetyValves* m = FMCMSafetyValves1;
    // With two fluids the vapour share is a given quantity and is passed on. In the other fluid
    // states NA takes its place. The results come back through rhoS and t.
    const bool twoFluids = m->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid;
    MixtureRhoIsentrop(rhoS, t, p, s1, s2, twoFluids, twoFluids ? m->xMv1()->GetValue() : NA());
}

// The counterpart for the second substance alone: it works on that substance's compound and needs
// just one entropy. Density and temperature come back through the references.
void TSCMSafetyValves::CalculateRhoIsentropV(Extended& rhoS, Extended& t, Extended p, Extended s) {
    SecondRhoIsentrop(FCCMSubstances2nd, rhoS, t, p, s);
}

// Decides between one and two fluids by the same test as CalculateRhoIsentrop2, so that a state is
// checked under the same assumption under which it was calculated.
bool TSCMSafetyValves::CheckEntropy(Extended t, Extended p, Extended pv, Extended s1, Extended s2) {
    return EntropiesMatch(t, p, pv, s1, s2,
                          FMCMSafetyValves1->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid,
                          FCCMSubstances2nd);
}

// Forms the mixture's discharge coefficient from given coefficients for liquid and gas, with the
// standard, phase and densities now in the main module. The last two arguments of the inner call
// go in as gas, then liquid, the reverse of this method's own order. The result is NA if the
// calculation leaves it unset.
Extended TSCMSafetyValves::CalculateKdrMix(Extended KdrLiq, Extended KdrGas) const {
    const TMCMSafetyValves* m = FMCMSafetyValves1;
    // Where a liquid carries a separate gas, the liquid's density is Rho1 and the gas's Rho12;
    // otherwise the pair is RhoL and RhoV. GetCalcValue is used for the densities of the phases,
    // while the mixture's density comes from GetValue.
    const bool liquidWithGas = m->Phase()->GetSwitchStatus() == phMixPhaseG;
    Extended result = NA();
    tSafetyValves::CalculatealphaWMix(
        result, false, TeSIVNorm(m->Norm()->GetSwitchStatus()),
        teCalculatedPhase(m->CalculatedPhase()->GetSwitchStatus()),
        TEPhase(m->Phase()->GetSwitchStatus()), m->OmegaS()->GetValue(), m->etaCr()->GetValue(),
        m->etaB()->GetValue(), m->rho1Mix()->GetValue(),
        liquidWithGas ? m->Rho1()->GetCalcValue() : m->RhoL()->GetCalcValue(),
        liquidWithGas ? m->Rho12()->GetCalcValue() : m->RhoV()->GetCalcValue(),
        m->xMv1()->GetValue(), KdrGas, KdrLiq);
    return result;
}

// ---- files --------------------------------------------------------------------------------

void TSCMSafetyValves::Loaded() {
    // During file loading the items are not yet complete, so the conversion and the settings below
    // are left out and just the base class is told.
    if (GetIsFileLoading() || !FMCMSafetyValves1) {
        TSCMSiRd::Loaded();
        return;
    }
    // The conversion comes before the base class, which thus finds the items already in their
    // present form.
    ConvertOlderBuilds();
    TSCMSiRd::Loaded();
    TMCMSafetyValves* m = FMCMSafetyValves1;
    m->qmType()->SetDetailLevel(m->qmType()->GetSwitchStatus() == 1 ? dlLow : dlInvisible);
    // Applies to a valve taken from the database when AllValves was set by the user.
    if (m->ValveFromDatabase()->GetChecked() && m->AllValves()->GetInputState() == isUser)
        m->ValveFromFq4Database()->SetChecked(true);
}

void TSCMSafetyValves::ConvertOlderBuilds() {
    TMCMSafetyValves* m = FMCMSafetyValves1;
    const QString& build = GetFLUVONBuild();
    const auto phase = TEPhase(m->Phase()->GetSwitchStatus());
    const auto calculated = teCalculatedPhase(m->CalculatedPhase()->GetSwitchStatus());
    const auto fluidState = TEFluidState(m->FluidState()->GetSwitchStatus());

    if (WrittenBefore(build, "11.2.0.1047")) {
        // The read-only mark is lifted first so that the switch can take the new status. An
        // overruled gAPI shows that the user had entered that value, and the entry mode is set to
        // go with it.
        m->EnterAPI520()->SetReadOnly(false);
        if (m->gAPI()->GetOverruled()) m->EnterAPI520()->SetSwitchStatus(2);
    }
    if (WrittenBefore(build, "10.0.0.0") && (phase == phMixPhaseV || phase == phMixPhaseG)) {
        // Storno switches the phase change on. For a mixture from such a file it is turned off,
        // locked and hidden, so that the document stays with the phase it was saved with.
        ChangePhase()->SetChecked(false);
        ChangePhase()->SetReadOnly(true);
        ChangePhase()->SetDetailLevel(dlInvisible);
    }
    if (WrittenBefore(build, "9.0.0.0") &&
        (m->DNValve1()->GetModified() || m->DNValve2()->GetModified())) {
        // The sizes are saved before the switch and the flags change, because either step may
        // disturb them, and written back afterwards. From then on they count as the user's manual
        // entry and not as a change to database values.
        const Extended dn1 = m->DNValve1()->GetValue();
        const Extended dn2 = m->DNValve2()->GetValue();
        m->ManualDN()->SetChecked(true);
        for (TCalcParameter* dn : {static_cast<TCalcParameter*>(m->DNValve1()),
                                   static_cast<TCalcParameter*>(m->DNValve2())}) {
            dn->SetModified(false);
            dn->SetInputState(isUser);
        }
        m->DNValve1()->SetValue(dn1);
        m->DNValve2()->SetValue(dn2);
    }
    if (WrittenBefore(build, "9.0.4.698") && m->ShowFireCase()->GetChecked()) {
        // The density loses its overruled mark unless the phase is vapour or gas and the
        // calculated phase is known and not liquid.
        if ((phase != phVapour && phase != phGas && phase != phGasOp) || calculated == cpUndef ||
            calculated == cpLiquid)
            m->Rho1()->SetOverruled(false);
        // Overruling an item with its own value keeps the number from the file where a new
        // calculation would replace it. Here the fire case would otherwise write t1 anew.
        m->T1()->OverruleValue(m->T1()->GetValue(), false);
        if (!MathUtil::Equal(m->Accumulation()->GetValue(), 21, 15))
            m->Accumulation()->SetModified(true);
        // The factor is kept as overruled only under four conditions: both switches stand at their
        // first entry, a value exists, and T1 differs from TIns by more than the comparison
        // allows.
        if (m->FireSizingMethod()->GetSwitchStatus() == 0 &&
            m->Insulation()->GetSwitchStatus() == 0 && IsAvail(m->EnvFactor()->GetValue()) &&
            !MathUtil::EqualTemp(m->T1()->GetValue(), m->TIns()->GetValue(), 2))
            m->EnvFactor()->SetOverruled(true);
    }
    if (WrittenBefore(build, "8.0.2.0")) {
        // A coefficient present for a two-phase state is kept as overruled. This covers both
        // two-phase fluid states and a single-phase entry whose calculation turned out two-phase.
        if (IsAvail(m->AlphaWMix()->GetValue()) &&
            (fluidState == fsTwoPhaseOneFluid || fluidState == fsTwoPhaseTwoFluid ||
             (fluidState == fsSinglePhase && calculated == cpZweiPhasig)))
            m->AlphaWMix()->SetOverruled(true);
        // Without a database valve the coefficients were the user's own entries, so the one that
        // fits the calculated phase is marked as modified: the liquid one for cpLiquid, the gas
        // one for vapour, gas, saturated and supercritical states. With a database valve they are
        // left alone.
        if (!m->ValveFromDatabase()->GetChecked()) {
            if (IsAvail(m->AlphaWLiquid()->GetValue()) && calculated == cpLiquid)
                m->AlphaWLiquid()->SetModified(true);
            if (IsAvail(m->AlphaWGas()->GetValue()) &&
                (calculated == cpVapour || calculated == cpGas || calculated == cpSaturated ||
                 calculated == cpSuperCritical))
                m->AlphaWGas()->SetModified(true);
        }
    }
    if (WrittenBefore(build, "8.0.0.287")) {
        // Both pipes are switched on for such files, whatever the switches held after loading. p0a
        // is then fixed at its loaded value, provided that it and the ambient pressure are
        // defined.
        m->UsePipe1()->SetChecked(true);
        m->UsePipe()->SetChecked(true);
        if (IsAvail(m->p0a()->GetValue()) && IsAvail(m->pu()->GetValue()))
            m->p0a()->OverruleValue(m->p0a()->GetValue(), false);
    }
}

// Adapts files up to format version 7; the sign of the version is ignored, so -5 counts as 5. For
// these the accumulation, which Storno switches on, and the lift limit are both switched off, and
// the set pressure is taken from fp1Store. Newer files get the base class's treatment alone.
void TSCMSafetyValves::DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                                          const QString& FileName) {
    TSCMSiRd::DoIfVersionDiffers(FileVersion, ProgramVersion, FileName);
    if (std::abs(FileVersion) > 7) return;
    TMCMSafetyValves* m = FMCMSafetyValves1;
    m->UseAccumulation()->SetChecked(false);
    m->UsehMax()->SetChecked(false);
    m->psp()->SetValue(fp1Store);
}

// Each row of the list yields a getter and a setter that pass straight through to an item of the
// main module, so the document keeps no copy that could fall out of step. Name is the document's
// name for the item and Item the main module's; the two may differ. Kind selects the class through
// the SIRD_CLASS_ definitions.
#define SVD_ITEM(Name, Kind, Item)                                                                 \
    SIRD_CLASS_##Kind* TSCMSafetyValves::Name() const {                                            \
        return FMCMSafetyValves1->Item();                                                          \
    }                                                                                              \
    void TSCMSafetyValves::Set##Name(SIRD_CLASS_##Kind* Value) {                                   \
        FMCMSafetyValves1->Set##Item(Value);                                                       \
    }
#define SVD_DESCRIPTION
#include "modules/safetyvalves/SCMSafetyValvesItems.h"
#undef SVD_DESCRIPTION
#undef SVD_ITEM
