/*
 * Assembles the condenser document: it creates the two step modules and the main module, gives
 * each a source, and joins the sources by connectors so that parameters reach the steps and
 * results return. The constructor creates the parts, Init fills the connection lists and display
 * settings, and Storno sets the fixed phases, forbidden substances and common units. The main
 * module is the hub: the two steps exchange values through it, not with each other directly.
 */
#include "modules/condenser/SCMCondenser2.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/CCMSubstances.h"
#include "modules/condenser/CMCondenser2.h"
#include "modules/condenser/CMCoolant.h"

#include <initializer_list>
#include <vector>

using CompoundLinks::AddConnections;

namespace {

// Registers the document class while static objects are built and removes it when they are
// destroyed. The class info is a static inside ClassInfo, so it is created on the first call,
// whatever the order of source files. It is complete before gUnit is, and is therefore destroyed
// after it, which keeps it valid for the unregistering.
struct TCondenserLibraryUnit {
    TCondenserLibraryUnit() { ClassRegistry::RegisterClass(TSCMCondenser2::ClassInfo()); }
    ~TCondenserLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMCondenser2::ClassInfo()); }
} const gUnit;

// Returns the component with its own type, so that creating, naming and storing fit in one
// expression.
template <class T> T* Named(T* Component, const char* Name) {
    BasicProc::NickName(QString::fromLatin1(Name), Component);
    return Component;
}

// The connector off while its lists are filled.
void Wire(TCalcConnector* Connector, TCalcSource* Source, TCalcSource* Target,
          std::initializer_list<const char*> In, std::initializer_list<const char*> Out) {
    // Wire does not switch the connector on again. Each caller does so after its last change to
    // the lists, which for the condensate includes the data pump entries.
    Connector->SetEnabled(false);
    Connector->SetCalcSource(Source);
    Connector->SetCalcTarget(Target);
    AddConnections(Connector->InConnections(), In);
    AddConnections(Connector->OutConnections(), Out);
}

// One medium's phase fixed and read-only.
void FixPhase(TCalcSwitch* ChangePhase, TCalcSwitch* Message, TCalcListSwitch* Phase,
              TEPhase Value) {
    ChangePhase->SetChecked(false);
    Message->SetChecked(false);
    Phase->SetSwitchStatus(Value);
    // The two switches are locked together with the phase; with the phase alone locked, a change
    // of phase could still be switched on.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{ChangePhase, Message, Phase})
        item->SetReadOnly(true);
}

void Synchronize(TCalcParameter* Leader, std::initializer_list<TCalcParameter*> Items) {
    for (TCalcParameter* item : Items)
        Leader->SynchronizeUnits(item);
}

} // namespace

TSCMCondenser2::TSCMCondenser2(QObject* AOwner)
    : CustomSCM3Substances::TCustomSCM3Substances(AOwner) {
    // Calculated in this order: the condensing side before the coolant side.
    FCMCondenser = Named(new TCMCondenser2(this), "CMCondenser");
    FCMCoolant = Named(new tCMCoolant(this), "CMCoolant");
    FMCMCondenser = Named(new TMCMCondenser2(this), "MCMCondenser");
    FCalcSourceCMCondenser = Named(new TCalcSource(this), "CalcSourceCMCondenser");
    // A source is the connectors' access to a module, so it needs its module first and is itself
    // needed by Init.
    FCalcSourceCMCondenser->SetLinkedCalcModule(FCMCondenser);
    FCalcSourceCMCoolant = Named(new TCalcSource(this), "CalcSourceCMCoolant");
    FCalcSourceCMCoolant->SetLinkedCalcModule(FCMCoolant);
    FCalcSourceMCMCondenser = Named(new TCalcSource(this), "CalcSourceMCMCondenser");
    FCalcSourceMCMCondenser->SetLinkedCalcModule(FMCMCondenser);
    SetMainCalcModule(FMCMCondenser);
    FCalcConnectorCondenser = Named(new TCalcConnector(this), "CalcConnectorCondenser");
    FCalcConnectorCoolant = Named(new TCalcConnector(this), "CalcConnectorCoolant");
    FCalcConnectorCondensate = Named(new TCalcConnector(this), "CalcConnectorCondensate");
    // Uses the modules, sources and connectors made above, so it cannot move further up. Called
    // from the constructor, it runs this class's version even if a derived class overrides it.
    Init();
    // Closes the creation bracket and hands the message container to the modules.
    AfterCreate();
}

TSCMCondenser2::~TSCMCondenser2() = default;

const TClassInfo* TSCMCondenser2::ClassInfo() {
    // Built once and kept, so registering and unregistering pass the same pointer.
    static const TClassInfo info{
        QStringLiteral("TSCMCondenser2"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMCondenser2(Owner); }};
    return &info;
}

QString TSCMCondenser2::FileExtension() const {
    return QStringLiteral("FCO");
}

QString TSCMCondenser2::GetModuleId() const {
    return QStringLiteral("Condenser");
}

QString TSCMCondenser2::HelpFileName() const {
    return QStringLiteral("Condenser.chm");
}

QString TSCMCondenser2::Fq4FileName() const {
    return QStringLiteral("KONDENSA");
}

QString TSCMCondenser2::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Berechnung von fluessigkeitsgekuehlten Kondensatoren"));
}

void TSCMCondenser2::Init() {
    // The inherited part goes first, because the lines below take out and replace connections in
    // the lists of the media.
    CustomSCM3Substances::TCustomSCM3Substances::Init();
    TMCMCondenser2* m = FMCMCondenser;

    // The vapour's molar mass is an input of its medium, not pumped data.
    TCalcConnector* molar = CCMSubstances2()->CalcConnectorEnterMX();
    // The pair moves from the data pump to the ordinary connections. Without the deletion the
    // molar mass would be delivered by both ways.
    molar->InDataPump()->DeleteConnection(QStringLiteral("M2|M"));
    molar->InConnections()->AddConnection(QStringLiteral("M2|M"));
    // The condensate takes the vapour's choice of a property library and
    // its concentration.
    TConnections* condensate = CCMSubstances3()->CalcConnectorSubstancesX()->InConnections();
    // The two pairs that start at medium 3's own items are exchanged for pairs that start at
    // medium 2. Both deletions are needed, or each target would have two givers.
    condensate->DeleteConnection(QStringLiteral("UseExtFluid3|UseExtFluid"));
    condensate->DeleteConnection(QStringLiteral("xConc3|xConc"));
    AddConnections(condensate, {"UseExtFluid2|UseExtFluid", "xConc2|xConc"});

    // In each text the giver stands left of the bar and the receiver right. The first list runs
    // from the main module to the step, the second one back: "T12|tD" hands the vapour temperature
    // to the step, and "tmC|t13" returns the mean condensate temperature to medium 3. A renamed
    // item must be renamed in these texts too, since the compiler does not check them.
    Wire(FCalcConnectorCondenser, FCalcSourceMCMCondenser, FCalcSourceCMCondenser,
         {"rfK|rfK",
          "t1k|TK",
          "T12|tD",
          "t2k|T2K",
          "tv1|tvk",
          "SubstanceType2|SubstanceType",
          "qmD|qmD",
          "RfD|rfD",
          "dhv2|dhvD",
          "rho12|rhoD",
          "Tv12|tvD",
          "rho13|rhoC",
          "lambda3|lambdaC",
          "eta13|etaC",
          "Tt3|ttC",
          "Da|DaP",
          "Di|DiP",
          "s|tp",
          "L|l",
          "lambda|lambdaP",
          "NK|nk",
          "Gk|gk",
          "Nu|nu",
          "DD|DD",
          "DF|DF",
          "dTk|dtK",
          "alphaK|alphaK",
          "qvK|qvK"},
         {"QReal|Qreal", "Aa|Aa", "AlphaD|AlphaD", "KaD|Kad", "DtD|dtd", "UStD|uStd", "DtmD|DtmD",
          "UStc|UstC", "tmC|t13"});
    FCalcConnectorCondenser->SetEnabled(true);

    // The condensate is the vapour's substance at the vapour's pressure.
    Wire(FCalcConnectorCondensate, CCMSubstances2()->CalcSourceSubstancesX(),
         FCalcSourceMCMCondenser,
         {"FluidName|FluidName3",
          "Concentration|Concentration3",
          "GasMixture|GasMixture3",
          "HumidityType|HumidityType3",
          "My|My3",
          "Omega|Omega3",
          "Pc|Pc3",
          "PulpeType|PulpeType3",
          "RhoC|RhoC3",
          "StandardConditions|StandardConditions3",
          "TN0|TN03",
          "PN0|PN03",
          "Tc|Tc3",
          "Ts|Ts3",
          "Tt|Tt3",
          "ViscosityType|ViscosityType3",
          "XSpec|XSpec3",
          "xPulp|xPulp3",
          "Zc|Zc3",
          "P1|P13"},
         {});
    // These three go through the data pump instead of the ordinary list. The empty list above
    // means that nothing flows back from the condensate to the vapour.
    AddConnections(FCalcConnectorCondensate->InDataPump(), {"RhoNRiM|RhoNRiM3", "M|M3", "Zn|Zn3"});
    FCalcConnectorCondensate->SetEnabled(true);

    // The step closes a loop through the main module: "tmK|t1" returns the mean coolant
    // temperature to medium 1, whose density, viscosity, conductivity and heat capacity are inputs
    // of this same step.
    Wire(FCalcConnectorCoolant, FCalcSourceMCMCondenser, FCalcSourceCMCoolant,
         {"t1K|t1K", "tv1|tvK", "tt|ttK", "p1|p1K", "rho1|rhoK", "eta1|etaK", "lambda1|lambdaK",
          "cp1|cpK", "qvK|qvK", "Da|Da", "s|s", "l|l", "dK|dStK", "Gk|nG", "nK|nK", "qmD|qmV",
          "dhv2|dhv"},
         {"Q|Q", "Di|Di", "tmK|t1", "t2K|t2K", "dtk|dtk", "dpk|dpk", "wk|uk", "wStk|uStk",
          "alphak|alphak", "nuk|nuk", "rek|rek"});
    FCalcConnectorCoolant->SetEnabled(true);

    m->MakeNotUtilized(std::vector<TCalcItem*>{m->Lambda2(), m->Cp2(), m->Kappa12()});
    m->HideIfMinus(std::vector<TCalcItem*>{m->t2K()});
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->QReal(), m->Q(), m->Aa(), m->DtmD()})
        item->SetIsUsed(true);
    m->HideInGraphics(std::vector<TCalcItem*>{m->ViscosityType(), m->ViscosityType2(), m->Phase(),
                                              m->GasMedium(), m->Phase2(), m->GasMedium2(),
                                              m->RhoNRiM2(), m->RhoNRiM()});
    // The phase, substance and unit settings live in Storno, so Init and a later Storno end with
    // the same ones.
    Storno();
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->FluidName(), m->FluidName2(), m->t1K(), m->QvK(),
                                           m->T12(), m->QmD(), m->Q(), m->QReal()})
        item->SetImportant(true);
}

void TSCMCondenser2::Storno() {
    // The inherited Storno runs first, so that the settings below have the last word.
    CustomSCM3Substances::TCustomSCM3Substances::Storno();
    TMCMCondenser2* m = FMCMCondenser;
    FixPhase(m->ChangePhase(), m->MessageIfChangePhase(), m->Phase(), phLiquid);
    // The coolant is a liquid: neither the mixtures nor air.
    m->FluidName()->SetForbiddenSubstanceTypes(teForbiddenSubstanceTypes{
        stPulpe, stGasMixStd, stLiqMixStd, stGasMixNist, stLiqMixNist, stAir});
    FixPhase(m->ChangePhase2(), m->MessageIfChangePhase2(), m->Phase2(), phVapour);
    // The list differs from the coolant's: gas mixtures and air stay allowed for the vapour, while
    // solutions are forbidden here and not there.
    m->FluidName2()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution});
    // Medium 3 needs no list of forbidden substances here, because its substance comes from the
    // vapour through the condensate connector.
    FixPhase(m->ChangePhase3(), m->MessageIfChangePhase3(), m->Phase3(), phLiquid);

    // One leader for each group of like quantities: pressures follow P1, temperatures follow T1.
    Synchronize(m->P1(),
                {m->P12(), m->P13(), m->Pv1(), m->Pv12(), m->Pv13(), m->Pc(), m->Pc2(), m->Pc3()});
    Synchronize(m->T1(), {m->T12(), m->T13(), m->t1K(), m->t2K(), m->Tc(), m->Tc2(), m->Tc3(),
                          m->Tv1(), m->Tv12(), m->Tv13()});
    // Temperature differences form a group apart from T1, because they convert without the offset
    // of a temperature: a difference of 10 K is also 10 °C, but a temperature of 10 K is -263.15
    // °C.
    Synchronize(m->DtD(), {m->DtK(), m->DtmD()});
}
