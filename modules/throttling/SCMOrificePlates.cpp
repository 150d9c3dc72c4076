#include "modules/throttling/SCMOrificePlates.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMAlphaLinRes.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modulebase/CMFlow.h"
#include "modulebase/CMIEC.h"
#include "modules/throttling/CMMixedDensity.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/CMWaterInjection.h"
#include "modules/throttling/uResistor.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

using BasicProc::WrittenAfter;
using BasicProc::WrittenBefore;

namespace {

template <class T> T* Nicknamed(T* Component, const char* Stem) {
    BasicProc::NickName(QString::fromLatin1(Stem), Component);
    return Component;
}

template <class T> T* Named(T* Component, const char* Name) {
    Component->setObjectName(QString::fromLatin1(Name));
    return Component;
}

// "A|B" from an entry written "A" (both sides alike) or "A|B".
QString Entry(const char* Text) {
    const QString s = QString::fromLatin1(Text);
    return s.contains(u'|') ? s : s + u'|' + s;
}

void AddAll(TConnections* List, std::span<const char* const> Entries) {
    for (const char* e : Entries)
        List->AddConnection(Entry(e));
}

// ---- connection lists ---------------------------------------------------------------------

constexpr const char* cMain1In[] = {"UseResistors",
                                    "AlphaKnown",
                                    "CKnown",
                                    "Approach",
                                    "Taps",
                                    "AlphaO",
                                    "C",
                                    "dpMax",
                                    "eCyl",
                                    "EPlate",
                                    "BoreType",
                                    "SafetyRelevant",
                                    "TheoreticalDpc",
                                    "DwOrDp",
                                    "OPType",
                                    "OPPackage",
                                    "DiP",
                                    "tP",
                                    "Alpha",
                                    "AlphaRes",
                                    "Rp02",
                                    "Rp10",
                                    "EM",
                                    "StMax",
                                    "rhoM",
                                    "cM",
                                    "Eta1",
                                    "Kappa1",
                                    "Z1",
                                    "cf|cf1",
                                    "cStar",
                                    "Phase",
                                    "Pv1",
                                    "pc",
                                    "Pl1",
                                    "Rho1",
                                    "Rho2",
                                    "P1",
                                    "RhoN",
                                    "T1",
                                    "WhatToCalculate",
                                    "Regime",
                                    "FlowState",
                                    "DNRes",
                                    "La",
                                    "P",
                                    "Drainhole",
                                    "dk"};
constexpr const char* cMain1Out[] = {
    "Dpc", "qmc",      "Fl2",  "aRes",    "Kv",  "AetaL",   "Aeta",
    "Stp", "rw",       "Re",   "ReD",     "Pvc", "Tvc",     "XT",
    "XTV", "FdV",      "Z",    "Dt",      "D0",  "Dit",     "betaT",
    "FR",  "FlowType", "sMin", "sMinAct", "uo",  "Epsilon", "EN13480No|EN13480NoRes"};

constexpr const char* cCalcQmIn[] = {"D", "Dp", "Dw", "nBores"};
constexpr const char* cCalcQmOut[] = {"Qm"};
constexpr const char* cCalcNIn[] = {"D", "Dp", "Dw", "Qm"};
constexpr const char* cCalcNOut[] = {"nBores"};
constexpr const char* cCalcDpIn[] = {"D", "Qm", "nBores"};
constexpr const char* cCalcDpOut[] = {"Dp", "Dw"};
constexpr const char* cCalcDIn[] = {"Dp", "Dw", "Qm", "nBores"};
constexpr const char* cCalcDOut[] = {"D"};
constexpr const char* cFlowOnlyIn[] = {"QmOrQv", "QmOrQvMoist"};

constexpr const char* cResistorIn[] = {"Phase",
                                       "SubstanceType",
                                       "ValveTypeRes|ValveType",
                                       "InwardFlowRes|InwardFlow",
                                       "PipeClass",
                                       "UseResistors",
                                       "AddNoise",
                                       "ResistorType",
                                       "BoreType",
                                       "SafetyRelevant",
                                       "TheoreticalDpc",
                                       "NonGUI",
                                       "FixedResistor",
                                       "SteamConverter",
                                       "Abrasive",
                                       "NKnown",
                                       "DiP|DN2",
                                       "tP",
                                       "cM",
                                       "rhoM",
                                       "t1",
                                       "t2",
                                       "h1",
                                       "eta1",
                                       "cF",
                                       "kv",
                                       "qm",
                                       "up|u1",
                                       "dpl",
                                       "qm|q1",
                                       "pv1",
                                       "phiRel",
                                       "xConc",
                                       "rho1",
                                       "rho1|rho1Valve",
                                       "kappa1",
                                       "Z1",
                                       "kappa2",
                                       "pc",
                                       "zc",
                                       "rhoc",
                                       "tc",
                                       "MaSug",
                                       "NRes",
                                       "d|dRes",
                                       "Fl2|fl2",
                                       "Xtv|Xt",
                                       "Fdv|Fd",
                                       "z|zy",
                                       "ARes",
                                       "Rp02",
                                       "Rp10",
                                       "StMax",
                                       "EM",
                                       "EN13480NameRes|EN13480Name2",
                                       "EN13480NoRes|EN13480No2",
                                       "ApproximateResistor|Approximation",
                                       "ResistorCalcKind",
                                       "p1",
                                       "p2",
                                       "dLaIso",
                                       "sMinAct|eMinRes",
                                       "ePlate|eRes",
                                       "eCyl"};
constexpr const char* cResistorOut[] = {"LaRes|La",
                                        "LpiRes|Lpi",
                                        "nbores|NBores",
                                        "DNRes",
                                        "Regime",
                                        "Flowstate|FlowState",
                                        "dLaCoRes",
                                        "xRes",
                                        "kvRes",
                                        "DNcalc",
                                        "DNResMa",
                                        "DNResMa1",
                                        "DNResSel",
                                        "lpi0500Res|lpi0500",
                                        "lpi1000Res|lpi1000",
                                        "lpi2000Res|lpi2000",
                                        "lpi4000Res|lpi4000",
                                        "lpi8000Res|lpi8000",
                                        "Rr0500Res|Rr0500",
                                        "Rr1000Res|Rr1000",
                                        "Rr2000Res|Rr2000",
                                        "Rr4000Res|Rr4000",
                                        "Rr8000Res|Rr8000",
                                        "LpAa0500Res|LpAa0500",
                                        "LpAa1000Res|LpAa1000",
                                        "LpAa2000Res|LpAa2000",
                                        "LpAa4000Res|LpAa4000",
                                        "LpAa8000Res|LpAa8000"};

constexpr const char* cISA89VarOut[] = {
    "La1",      "la2|La2",       "LpAa|La",       "MechDamage", "Regime",   "LaTot",    "DLaMa",
    "DLaLN",    "dLaRed",        "dLaPulp",       "dLaRes",     "DNSug10",  "DNSug07",  "DNSug03",
    "DNSug100", "u2max|MaxUMD2", "u1max|MaxUMD1", "etaL",       "fr|frIsa", "fp|fpIsa", "MaVC",
    "Lpi",      "Lwi",           "tvc",           "pvc",        "Wm",       "Rr",       "LpAe0m",
    "Regime",   "Lwi0500",       "Lwi1000",       "Lwi2000",    "Lwi4000",  "Lwi8000",  "Rr0500",
    "Rr1000",   "Rr2000",        "Rr4000",        "Rr8000",     "LwAa0500", "LwAa1000", "LwAa2000",
    "LwAa4000", "LwAa8000",      "LpAa0500",      "LpAa1000",   "LpAa2000", "LpAa4000", "LpAa8000"};

// The inputs both noise standards take, ahead of those of each.
#define OP_NOISE_FIX_IN                                                                            \
    "Phase", "CalculatedPhase", "NoiseNormGas", "NoiseNormLiquid", "PipeClass", "ValveType",       \
        "SubstanceType", "GasMedium", "LowNoiseDesign", "LowNoise", "UseMaCorrection",             \
        "UseLNCorrection", "UseResistors", "AddNoise", "ResistorType", "x", "qm", "qmwi", "kv",    \
        "kvs", "p1", "p2", "t1", "t2", "xPulp", "cF2", "DiP2|DiP", "DiP|DiP1", "rho2|rho2v",       \
        "rho1", "pv1", "pv2", "pl1", "kappa1", "rhoN", "dLaCo", "dLaIso", "LaRes", "z|zy", "fl2",  \
        "DiP2|ValveDN", "DiP|ValveDN1", "FlowState", "uMaxCav", "uMaxFlashing", "uMaxNoCav",       \
        "uMaxPartCav"
constexpr const char* cISA89FixIn[] = {
    OP_NOISE_FIX_IN, "cM|cPipe", "rhoM|rhoP", "tP",  "s1",      "SubstanceType", "fl2",
    "fdV|fd",        "xTV|xT",   "rw",        "Stp", "Aeta",    "dpc|dpXc",      "ValveClass",
    "KvnOrAn",       "An",       "FL2n|Fl2n", "Cn",  "nSt|nST", "Lch",           "dH"};
constexpr const char* cIEC2003FixIn[] = {OP_NOISE_FIX_IN,
                                         "NoiseNormLiquid",
                                         "cM|cPipe",
                                         "tP",
                                         "rhoM|rhoP",
                                         "cf|cf1",
                                         "pc",
                                         "fl2",
                                         "fdV|fd",
                                         "Re",
                                         "d0",
                                         "rw",
                                         "AEtaL|AEta",
                                         "Stp",
                                         "xC|xCr",
                                         "Kvs",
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
#undef OP_NOISE_FIX_IN
constexpr const char* cNoiseFixOut[] = {"u|up", "u2", "uDiP1", "uDiP2", "MaDN", "PVer|P"};
constexpr const char* cIEC2003VarOut[] = {"La1",
                                          "la2|La2",
                                          "LpAa|La",
                                          "MechDamage",
                                          "LaTot",
                                          "DLaMa",
                                          "DLaLN",
                                          "dLaRed",
                                          "dLaPulp",
                                          "dLaRes",
                                          "DNSug10",
                                          "DNSug07",
                                          "DNSug03",
                                          "DNSug100",
                                          "u2max|MaxUMD2",
                                          "u1max|MaxUMD1",
                                          "etaL",
                                          "fr|frIsa",
                                          "fp|fpIsa",
                                          "Lpi",
                                          "Wm",
                                          "Rr",
                                          "Lwaa",
                                          "Lpi0500|Lwi0500",
                                          "Lpi1000|Lwi1000",
                                          "Lpi2000|Lwi2000",
                                          "Lpi4000|Lwi4000",
                                          "Lpi8000|Lwi8000",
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
                                          "MaVC|MaVc",
                                          "Lwi",
                                          "dLaCF"};

constexpr const char* cWaterInjectionIn[] = {
    "Phase", "FlowState", "SubstanceType", "p1",   "up|u1", "u2",   "h1",      "p2|p2v",
    "t1",    "qm",        "Dip2|D2",       "phi0", "rho2",  "dhv2", "Cp2|cp2", "kappa1",
    "z1",    "z2",        "cf|cf1"};
constexpr const char* cWaterInjectionOut[] = {"t2", "t2v", "xFG"};
constexpr const char* cMixedDensityIn[] = {
    "Phase",         "FlowState",   "SubstanceType", "rho1|rhoF",     "pv1", "pv2", "p2",
    "rho2Star|rhoG", "cf2Star|cfG", "cf|cfF",        "kappa2|kappaG", "xFG", "z2"};
constexpr const char* cMixedDensityOut[] = {"rho|rho2", "cf|cf2"};

const TOrificeConnectorLists cConnectorLists[] = {
    {"FCalcConnectorMain1", cMain1In, cMain1Out},
    {"FCalcConnectorCalcQm", cCalcQmIn, cCalcQmOut},
    {"FCalcConnectorCalcN", cCalcNIn, cCalcNOut},
    {"FCalcConnectorCalcDp", cCalcDpIn, cCalcDpOut},
    {"FCalcConnectorCalcD", cCalcDIn, cCalcDOut},
    {"FCalcConnectorResistor", cResistorIn, cResistorOut},
    {"fCalcConnectorWaterInjection", cWaterInjectionIn, cWaterInjectionOut},
    {"fCalcConnectorISA89Var", {}, cISA89VarOut},
    {"fCalcConnectorIEC2003Var", {}, cIEC2003VarOut},
    {"fCalcConnectorISA89Fix", cISA89FixIn, cNoiseFixOut},
    {"fCalcConnectorIEC2003Fix", cIEC2003FixIn, cNoiseFixOut},
    {"FCalcConnectorFlowOnly1", cFlowOnlyIn, {}},
    {"fCalcConnectorMixedDensity", cMixedDensityIn, cMixedDensityOut},
};

const TOrificeConnectorLists& ListsOf(const char* Name) {
    for (const TOrificeConnectorLists& l : cConnectorLists)
        if (qstrcmp(l.Name, Name) == 0) return l;
    throw EFQInternal(
        QStringLiteral("TSCMOrificePlates::Init: no lists for %1").arg(QLatin1String(Name)));
}

// Fills a connector between two sources with the lists of that name (a copy
// of the document names its components apart); enabled when Enabled is set,
// after its lists.
void Wire(TCalcConnector* Link, const char* Name, TCalcSource* Source, TCalcSource* Target,
          bool Enabled) {
    const TOrificeConnectorLists& lists = ListsOf(Name);
    Link->SetEnabled(false);
    Link->SetCalcSource(Source);
    Link->SetCalcTarget(Target);
    AddAll(Link->InConnections(), lists.In);
    AddAll(Link->OutConnections(), lists.Out);
    if (Enabled) Link->SetEnabled(true);
}

// ---- display set-up -----------------------------------------------------------------------

constexpr const char* cHideIfMinus[] = {"AlphaKnown",  "CKnown",
                                        "AlphaRes",    "XT",
                                        "XTV",         "P",
                                        "Kv",          "Re",
                                        "ReD",         "Tvc",
                                        "Pvc",         "FR",
                                        "Dt",          "D0",
                                        "Dit",         "Dpc",
                                        "Z1",          "Rp02",
                                        "Rp10",        "rhoM",
                                        "cM",          "sMin",
                                        "DNRes",       "dpMax",
                                        "up",          "uo",
                                        "EM",          "StMax",
                                        "pv2",         "Z2",
                                        "dhv2",        "cf2",
                                        "rho2",        "u2",
                                        "Epsilon",     "qmc",
                                        "Lpi",         "dLaIso",
                                        "kvRes",       "Approach",
                                        "EN13480No",   "EN13480Name",
                                        "FlowType",    "NormInputRes",
                                        "MaterialRes", "ExpansionClassRes",
                                        "FdV",         "Z",
                                        "Fl2",         "Kv"};
constexpr const char* cHideInGraphics[] = {"ViscosityType",
                                           "PipeClass",
                                           "WhatToCalculate",
                                           "EnterDi",
                                           "QmOrQv",
                                           "QmOrQvMoist",
                                           "Material",
                                           "ExpansionClass",
                                           "MaterialClass",
                                           "Condition",
                                           "EN13480NoRes",
                                           "EN13480NameRes",
                                           "EN13480No",
                                           "EN13480Name",
                                           "NormInputRes",
                                           "ExpansionClassRes",
                                           "MaterialClassRes",
                                           "Alin",
                                           "Blin",
                                           "Phase",
                                           "GasMedium",
                                           "LiqMedium",
                                           "RhoNRiM"};

// Leader first, then the parameters whose unit follows it.
struct TUnitGroup {
    const char* Leader;
    std::initializer_list<const char*> Coupled;
};
const TUnitGroup cUnitGroups[] = {{"P1", {"pv1", "Pvc", "p2", "pv2"}},
                                  {"Rho1", {"rho2", "rho2Star"}},
                                  {"Cf", {"cf2", "cf2Star"}},
                                  {"T1", {"Tv1", "Tvc", "t2"}},
                                  {"Dp", {"dw", "dpMax", "Dpc"}},
                                  {"Qm", {"qmc"}},
                                  {"Dit", {"DiP", "DNRes"}},
                                  {"Dt", {"D", "dk"}},
                                  {"D0", {"D"}},
                                  {"sMin", {"sMinAct", "eCyl", "EPlate"}},
                                  {"up", {"uo"}},
                                  {"u2", {"uo"}},
                                  {"DNRes", {"DNcalc", "DNResMa", "DNResMa1", "DNResSel", "DiP2"}}};

bool Differs(Extended A, Extended B) {
    return !MathUtil::Equal(A, B, 4);
}

// The library registers the document class while it is loaded.
struct TOrificePlatesUnit {
    TOrificePlatesUnit() { ClassRegistry::RegisterClass(TSCMOrificePlates::ClassInfo()); }
    ~TOrificePlatesUnit() { ClassRegistry::UnRegisterClass(TSCMOrificePlates::ClassInfo()); }
} const gUnit;

} // namespace

namespace SCMOrificePlates {

std::span<const TOrificeConnectorLists> ConnectorLists() {
    return cConnectorLists;
}

} // namespace SCMOrificePlates

// ---- construction -------------------------------------------------------------------------

TSCMOrificePlates::TSCMOrificePlates(QObject* AOwner) : TCustomSCMSubstancesPipeFlow(AOwner) {
    FMCMOrificePlates1 = Named(new TMCMOrificePlates(this), "FMCMOrificePlates1");
    SetMainCalcModule(FMCMOrificePlates1);
    FCCMSubstancesOut = Nicknamed(new TCCMSubstancesOut(this), "FCCMSubstancesOut");
    FCCMSubstancesOut->CMSubstancesX()->SetPhaseCheck(false);
    FCMOrificePlates1 = Named(new TCMOrificePlates(this), "FCMOrificePlates1");

    FCMResistor = new TCMResistor(this);
    // A resistor chain behind a stand-alone orifice, on the main module's lists.
    FCMResistor->SetCMThrottle(FCMOrificePlates1);
    FCMResistor->SetResistorKvList(&FMCMOrificePlates1->ResistorKvList());
    FCMResistor->SetResistorDList(&FMCMOrificePlates1->ResistorDList());
    FCMResistor->SetResistorNList(&FMCMOrificePlates1->ResistorNList());
    FCMResistor->SetResistorDNList(&FMCMOrificePlates1->ResistorDNList());
    FCMResistor->SetResistorP1List(&FMCMOrificePlates1->ResistorP1List());
    Nicknamed(FCMResistor, "FCMResistor");

    FCMWaterInjection = Nicknamed(new TCMWaterInjection(this), "fCMWaterInjection");
    FCMISA89 = Nicknamed(new TCMIsa89(this), "fCMISA89");
    FCMIEC2003 = Nicknamed(new tCMIEC2003(this), "fCMIEC2003");

    FCalcSourceCMOrificePlates1 = Named(new TCalcSource(this), "FCalcSourceCMOrificePlates1");
    FCalcSourceCMResistor = Nicknamed(new TCalcSource(this), "FCalcSourceCMResistor");
    FCalcSourceWaterInjection = Nicknamed(new TCalcSource(this), "fCalcSourceWaterInjection");
    FCalcSourceISA89 = Nicknamed(new TCalcSource(this), "fCalcSourceISA89");
    FCalcSourceIEC2003 = Nicknamed(new TCalcSource(this), "fCalcSourceIEC2003");

    FCalcConnectorMain1 = Named(new TCalcConnector(this), "FCalcConnectorMain1");
    FCalcConnectorCalcQm = Named(new TCalcConnector(this), "FCalcConnectorCalcQm");
    FCalcConnectorCalcN = Named(new TCalcConnector(this), "FCalcConnectorCalcN");
    FCalcConnectorCalcDp = Named(new TCalcConnector(this), "FCalcConnectorCalcDp");
    FCalcConnectorCalcD = Named(new TCalcConnector(this), "FCalcConnectorCalcD");
    FCalcConnectorResistor = Nicknamed(new TCalcConnector(this), "FCalcConnectorResistor");
    FCalcConnectorWaterInjection =
        Nicknamed(new TCalcConnector(this), "fCalcConnectorWaterInjection");
    FCalcConnectorISA89Var = Nicknamed(new TCalcConnector(this), "fCalcConnectorISA89Var");
    FCalcConnectorIEC2003Var = Nicknamed(new TCalcConnector(this), "fCalcConnectorIEC2003Var");
    FCalcConnectorISA89Fix = Nicknamed(new TCalcConnector(this), "fCalcConnectorISA89Fix");
    FCalcConnectorIEC2003Fix = Nicknamed(new TCalcConnector(this), "fCalcConnectorIEC2003Fix");

    FCMFlowOnly1 = Named(new TCMAllFlow(this), "FCMFlowOnly1");
    FCalcSourceFlowOnly1 = Named(new TCalcSource(this), "FCalcSourceFlowOnly1");
    FCalcConnectorFlowOnly1 = Named(new TCalcConnector(this), "FCalcConnectorFlowOnly1");
    FCCMALphaLinRes1 = Named(new TCCMALphaLinRes(this), "FCCMALphaLinRes1");
    fCMMixedDensity = Nicknamed(new TCMMixedDensity(this), "fCMMixedDensity");
    fCalcSourceMixedDensity = Nicknamed(new TCalcSource(this), "fCalcSourceMixedDensity");
    FCalcConnectorMixedDensity = Nicknamed(new TCalcConnector(this), "fCalcConnectorMixedDensity");

    Init();
    AfterCreate();
}

TSCMOrificePlates::~TSCMOrificePlates() = default;

// ---- identity -----------------------------------------------------------------------------

const TClassInfo* TSCMOrificePlates::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMOrificePlates"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMOrificePlates(Owner); }};
    return &info;
}

QString TSCMOrificePlates::FileExtension() const {
    return QStringLiteral("FOP");
}

QString TSCMOrificePlates::GetModuleId() const {
    return QStringLiteral("RestrictionOrificePlate");
}

QString TSCMOrificePlates::HelpFileName() const {
    return QStringLiteral("RestrictionOrificePlate.CHM");
}

QString TSCMOrificePlates::Fq4FileName() const {
    return QStringLiteral("LOCHSCHB");
}

QString TSCMOrificePlates::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Auslegung, Anpassung und Optimierung"));
}

// ---- wiring -------------------------------------------------------------------------------

void TSCMOrificePlates::Init() {
    TCustomSCMSubstancesPipeFlow::Init();
    TMCMOrificePlates* m = FMCMOrificePlates1;
    TCalcSource* main = CalcSourceCustomMCM1();

    FCalcSourceCMOrificePlates1->SetLinkedCalcModule(FCMOrificePlates1);
    FCalcSourceCMResistor->SetLinkedCalcModule(FCMResistor);
    FCalcSourceWaterInjection->SetLinkedCalcModule(FCMWaterInjection);
    FCalcSourceISA89->SetLinkedCalcModule(FCMISA89);
    FCalcSourceIEC2003->SetLinkedCalcModule(FCMIEC2003);
    fCalcSourceMixedDensity->SetLinkedCalcModule(fCMMixedDensity);

    // The outlet medium is taken at the vapour temperature after the
    // throttling; its gas density and speed of sound are the gas values at
    // the outlet, the mixed density gives rho2 and cf2.
    FCCMSubstancesOut->SetCalcSource(main);
    TCalcConnector* outlet = FCCMSubstancesOut->CalcConnectorSubstancesX();
    outlet->InConnections()->DeleteConnection(QStringLiteral("T2|T1"));
    outlet->InConnections()->AddConnection(QStringLiteral("t2v|t1"));
    outlet->OutConnections()->DeleteConnection(QStringLiteral("Rho1|Rho2"));
    outlet->OutConnections()->DeleteConnection(QStringLiteral("cf|cf2"));
    outlet->OutConnections()->AddConnection(QStringLiteral("Rho1|Rho2Star"));
    outlet->OutConnections()->AddConnection(QStringLiteral("cf|cf2Star"));

    Wire(FCalcConnectorMain1, "FCalcConnectorMain1", main, FCalcSourceCMOrificePlates1, true);
    Wire(FCalcConnectorCalcQm, "FCalcConnectorCalcQm", main, FCalcSourceCMOrificePlates1, false);
    Wire(FCalcConnectorCalcN, "FCalcConnectorCalcN", main, FCalcSourceCMOrificePlates1, false);
    Wire(FCalcConnectorCalcDp, "FCalcConnectorCalcDp", main, FCalcSourceCMOrificePlates1, true);
    Wire(FCalcConnectorCalcD, "FCalcConnectorCalcD", main, FCalcSourceCMOrificePlates1, false);

    // While the flow is sought, the flow choices stay at their first entry.
    FCMFlowOnly1->QmOrQv()->SetSwitchStatus(0);
    FCMFlowOnly1->QmOrQvMoist()->SetSwitchStatus(0);
    FCalcSourceFlowOnly1->SetLinkedCalcModule(FCMFlowOnly1);
    Wire(FCalcConnectorFlowOnly1, "FCalcConnectorFlowOnly1", FCalcSourceFlowOnly1, main, false);

    CCMALphaLin1()->SetCalcSource(main);
    AddAll(CCMALphaLin1()->CalcConnectorAlphaLin1()->OutConnections(), {{"rhoM", "cM"}});
    FCCMALphaLinRes1->SetCalcSource(main);
    static constexpr const char* cPlateMaterialOut[] = {"Rp02", "Rp10", "EM", "StMax"};
    AddAll(FCCMALphaLinRes1->CalcConnectorAlphaLinRes1()->OutConnections(), cPlateMaterialOut);

    // The outlet temperature and the own-fluid choice are data of the outlet medium.
    for (const char* e : {"t2|t1", "UseExtFluid"}) {
        outlet->InConnections()->DeleteConnection(Entry(e));
        outlet->InDataPump()->AddConnection(Entry(e));
    }

    Wire(FCalcConnectorResistor, "FCalcConnectorResistor", main, FCalcSourceCMResistor, false);
    Wire(FCalcConnectorISA89Var, "fCalcConnectorISA89Var", main, FCalcSourceISA89, true);
    Wire(FCalcConnectorISA89Fix, "fCalcConnectorISA89Fix", main, FCalcSourceISA89, true);
    Wire(FCalcConnectorIEC2003Var, "fCalcConnectorIEC2003Var", main, FCalcSourceIEC2003, false);
    Wire(FCalcConnectorIEC2003Fix, "fCalcConnectorIEC2003Fix", main, FCalcSourceIEC2003, false);
    Wire(FCalcConnectorWaterInjection, "fCalcConnectorWaterInjection", main,
         FCalcSourceWaterInjection, true);
    Wire(FCalcConnectorMixedDensity, "fCalcConnectorMixedDensity", main, fCalcSourceMixedDensity,
         true);

    const auto items = [this](std::span<const char* const> Names) {
        std::vector<TCalcItem*> result;
        for (const char* n : Names)
            if (TCalcItem* i = CalcItemByName(QLatin1String(n))) result.push_back(i);
        return result;
    };
    TCalcItem* const dpc[] = {m->Dpc()};
    ShowIfMinus(dpc);
    HideIfMinus(items(cHideIfMinus));
    HideInGraphics(items(cHideInGraphics));

    m->AlphaKnown()->SetChecked(true);
    m->CKnown()->SetChecked(true);
    Storno();

    for (TCalcItem* i : std::initializer_list<TCalcItem*>{m->FluidName(), m->BoreType(),
                                                          m->OPType(), m->OPPackage(), m->La()})
        i->SetImportant(true);
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{
             m->NormInputRes(), m->MaterialRes(), m->ExpansionClassRes(), m->MaterialClassRes()})
        i->SetReadOnly(true);
    m->MaterialRes()->SetDetailLevel(dlInvisible);
    m->Taps()->SetDetailLevel(dlInvisible);

    for (const TUnitGroup& g : cUnitGroups) {
        TCalcParameter* leader = CalcParameterByName(QLatin1String(g.Leader));
        if (!leader) continue;
        for (const char* n : g.Coupled)
            if (TCalcParameter* p = CalcParameterByName(QLatin1String(n)))
                leader->SynchronizeUnits(p);
    }

    m->DwOrDp()->AddRadioItem(m->Dp(), 0);
    m->DwOrDp()->AddRadioItem(m->dw(), 1);
    m->UseResistors()->AddConnector(FCalcConnectorResistor);
}

// ---- reset --------------------------------------------------------------------------------

void TSCMOrificePlates::Storno() {
    TCustomSCMSubstancesPipeFlow::Storno();
    TMCMOrificePlates* m = FMCMOrificePlates1;
    if (!m) return;
    m->BoreType()->SetSwitchStatus(1);
    m->TheoreticalDpc()->SetChecked(false);
    m->DwOrDp()->SetSwitchStatus(0);
    m->FixedResistor()->SetChecked(false);
    m->ResistorCalcKind()->SetSwitchStatus(0);
    m->ResistorType()->SetSwitchStatus(2);
    m->OPType()->SetSwitchStatus(0);
    m->OPPackage()->SetSwitchStatus(0);
    m->MaSug()->SetValue(0.3L);
    m->Approach()->SetSwitchStatus(1);
    m->ShowApproachRows();
    m->SafetyRelevant()->SetChecked(false);

    m->ChangePhase()->SetChecked(true);
    m->MessageIfChangePhase()->SetChecked(false);
    m->GasMedium()->SetSwitchStatus(0);
    m->HumidityType()->SetSwitchStatus(0);
    m->PulpeType()->SetSwitchStatus(0);
    m->NormInput()->SetSwitchStatus(2);
    m->NormInputRes()->SetSwitchStatus(2);
    FCCMALphaLinRes1->SetDefaultExpansionClass(QStringLiteral("Stahl I"));
    m->RhoNRiM()->SetSwitchStatus(2);
    m->ViscosityType()->SetSwitchStatus(0);
    m->EnterDi()->SetSwitchStatus(0);
    m->QmOrQv()->SetSwitchStatus(0);
    m->QmOrQvMoist()->SetSwitchStatus(0);
    m->Drainhole()->SetChecked(false);
    m->AlphaKnown()->SetChecked(false);
    m->CKnown()->SetChecked(false);
    m->ViscosityCorrection()->SetChecked(true);

    TCalcListSwitch* what = m->WhatToCalculate();
    what->AddConnector(FCalcConnectorCalcD, 0);
    what->AddConnector(FCalcConnectorCalcDp, 1);
    what->AddConnector(FCalcConnectorCalcQm, 2);
    what->AddConnector(FCalcConnectorFlowOnly1, 2);
    what->AddConnector(FCalcConnectorCalcN, 3);
    what->SetSwitchStatus(1);

    m->NoiseNormLiquid()->SetSwitchStatus(3);
    m->NoiseNormGas()->SetSwitchStatus(4);
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{m->Pvc(), m->Tvc(), m->Z2()})
        i->SetUtilized(false);
}

// ---- loading ------------------------------------------------------------------------------

void TSCMOrificePlates::Loaded() {
    TMCMOrificePlates* m = FMCMOrificePlates1;
    if (!m || GetIsFileLoading()) {
        TCustomSCMSubstancesPipeFlow::Loaded();
        return;
    }
    // The stage lists are not stored: they follow the stage records.
    std::vector<Extended>& kvs = m->ResistorKvList();
    std::vector<Extended>& ds = m->ResistorDList();
    std::vector<Extended>& ns = m->ResistorNList();
    std::vector<Extended>& dns = m->ResistorDNList();
    std::vector<Extended>& p1s = m->ResistorP1List();
    for (std::vector<Extended>* l : {&kvs, &ds, &ns, &dns, &p1s})
        l->clear();
    const tResistorList& stages = m->La()->GetResistorList();
    for (const tAResistor& stage : stages) {
        kvs.push_back(stage.fkv);
        ds.push_back(stage.fdRes);
        ns.push_back(stage.fnBores);
        dns.push_back(stage.fnDN);
        p1s.push_back(stage.fp1);
    }
    if (!stages.empty())
        p1s.push_back(stages.back().fp2);
    else
        m->ResistorCalcKind()->SetSwitchStatus(0);

    UpgradeOlderBuilds();
    if (std::abs(GetVersionNo()) <= 900) m->Approach()->SetSwitchStatus(0);
    TCustomSCMSubstancesPipeFlow::Loaded();
    SetVersionNo(1100);
}

void TSCMOrificePlates::UpgradeOlderBuilds() {
    TMCMOrificePlates* m = FMCMOrificePlates1;
    const QString& build = GetFLUVONBuild();
    if (WrittenBefore(build, "11.2.0.0")) m->D()->SetLowerBound(0.1L);
    if (WrittenBefore(build, "11.0.0.0") && m->EPlate()->GetCalcUnitNo() == 2)
        m->D()->SetCalcUnitNo(1);
    if (WrittenBefore(build, "7.0.0.0")) {
        TMatDataMultiSwitch* number = m->EN13480NoRes();
        if (TDataModuleMatDB* matDB = DMMatDB::DataModuleMatDB())
            number->SetText(matDB->GetEqualNo(m->MaterialRes()->GetText()));
        if (number->GetInputState() != isDataBase) m->NormInputRes()->SetSwitchStatus(1);
    }
    if (WrittenAfter(build, "7.0.0.0") && WrittenBefore(build, "9.0.4.698"))
        m->XT()->SetOverruled(true);
}

// ---- stages -------------------------------------------------------------------------------

const std::vector<tAResistor>* TSCMOrificePlates::GetResistorList(int /*Index*/) const {
    return FMCMOrificePlates1 ? &FMCMOrificePlates1->La()->GetResistorList() : nullptr;
}

void TSCMOrificePlates::RefreshResistors() {
    FCMResistor->ClearStores();
    if (FMCMOrificePlates1 && FMCMOrificePlates1->UseResistors()->GetChecked())
        FCMResistor->Calculate();
}

void TSCMOrificePlates::ReportResistorChange() {
    FMCMOrificePlates1->CalcEvent(ceValueFieldChange, FMCMOrificePlates1->NRes());
}

void TSCMOrificePlates::SetResistorValues(std::vector<Extended>& List,
                                          const std::vector<Extended>& Value, bool Add,
                                          Extended tAResistor::*Field) {
    bool changed = false;
    if (Add) {
        List = std::vector<Extended>(Value);
        changed = true;
    }
    if (FMCMOrificePlates1->ResistorCalcKind()->GetSwitchStatus() != 2) return;
    BeginUpdate();
    const auto bracket = qScopeGuard([this] { EndUpdate(true, false); });
    const tResistorList& stages = FMCMOrificePlates1->La()->GetResistorList();
    // A list shorter than the stages is not read past its end.
    for (std::size_t i = 0; i < stages.size() && i < Value.size(); ++i)
        if (Differs(stages[i].*Field, Value[i])) changed = true;
    if (changed) ReportResistorChange();
}

void TSCMOrificePlates::SetResistorKvValues(const std::vector<Extended>& Value, bool Add) {
    SetResistorValues(FMCMOrificePlates1->ResistorKvList(), Value, Add, &tAResistor::fkv);
}

void TSCMOrificePlates::SetResistorDValues(const std::vector<Extended>& Value, bool Add) {
    SetResistorValues(FMCMOrificePlates1->ResistorDList(), Value, Add, &tAResistor::fdRes);
}

void TSCMOrificePlates::SetResistorNValues(const std::vector<Extended>& Value, bool Add) {
    SetResistorValues(FMCMOrificePlates1->ResistorNList(), Value, Add, &tAResistor::fnBores);
}

void TSCMOrificePlates::SetResistorDNValues(const std::vector<Extended>& Value, bool Add) {
    TMCMOrificePlates* m = FMCMOrificePlates1;
    std::vector<Extended>& list = m->ResistorDNList();
    bool changed = false;
    if (Add) {
        list = std::vector<Extended>(Value);
        changed = true;
    }
    BeginUpdate();
    const auto bracket = qScopeGuard([this] { EndUpdate(true, false); });
    tResistorList& stages = m->La()->ResistorList();
    for (std::size_t i = 0; i < stages.size() && i < list.size() && i < Value.size(); ++i)
        if (Differs(Value[i], stages[i].fnDN)) {
            stages[i].fnDN = Value[i];
            changed = true;
        }
    if (changed) ReportResistorChange();
}

void TSCMOrificePlates::SetResistorP1Values(const std::vector<Extended>& Value, bool Add) {
    TMCMOrificePlates* m = FMCMOrificePlates1;
    std::vector<Extended>& list = m->ResistorP1List();
    bool changed = false;
    if (Add) {
        list = std::vector<Extended>(Value);
        changed = true;
    }
    const int32_t kind = m->ResistorCalcKind()->GetSwitchStatus();
    if (kind != 1 && kind != 2) return;
    BeginUpdate();
    const auto bracket = qScopeGuard([this] { EndUpdate(true, false); });
    if (!list.empty()) {
        // The pressure drop over the edited chain is the plate's permanent
        // pressure loss; an unchanged one only marks p2 as calculated.
        const Extended delta = list.front() - list.back();
        TInOutParameter* dp = m->Dp();
        if (!Differs(delta, dp->GetValue()))
            m->p2()->SetInputState(isCalculated);
        else
            dp->SetValuesParallel(delta, isCalculated, dp->GetCalcUnitNo(), false);
    }
    const tResistorList& stages = m->La()->GetResistorList();
    for (std::size_t i = 0; i < stages.size() && i < list.size(); ++i)
        if (Differs(stages[i].fp1, list[i])) changed = true;
    if (changed) ReportResistorChange();
}

int TSCMOrificePlates::GuessNRes() const {
    return FMCMOrificePlates1 ? FMCMOrificePlates1->GuessNRes() : 0;
}

void TSCMOrificePlates::DoNResCalculation() {
    if (FMCMOrificePlates1) FMCMOrificePlates1->DoNResCalculation();
}

// ---- published items ----------------------------------------------------------------------

#define OP_ITEM(Name, Kind, ...)                                                                   \
    FQOP_CLASS_##Kind* TSCMOrificePlates::Get##Name() const {                                      \
        return FMCMOrificePlates1 ? FMCMOrificePlates1->Name() : nullptr;                          \
    }                                                                                              \
    void TSCMOrificePlates::Set##Name(FQOP_CLASS_##Kind* Value) {                                  \
        if (FMCMOrificePlates1) FMCMOrificePlates1->Set##Name(Value);                              \
    }
#include "modules/throttling/MCMOrificePlatesItems.h"
#undef OP_ITEM

std::vector<Extended>& TSCMOrificePlates::GetResistorKvList() const {
    return FMCMOrificePlates1->ResistorKvList();
}

std::vector<Extended>& TSCMOrificePlates::GetResistorDList() const {
    return FMCMOrificePlates1->ResistorDList();
}

std::vector<Extended>& TSCMOrificePlates::GetResistorNList() const {
    return FMCMOrificePlates1->ResistorNList();
}

std::vector<Extended>& TSCMOrificePlates::GetResistorP1List() const {
    return FMCMOrificePlates1->ResistorP1List();
}

std::vector<Extended>& TSCMOrificePlates::GetResistorDNList() const {
    return FMCMOrificePlates1->ResistorDNList();
}
