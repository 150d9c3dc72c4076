/*
 * Builds the document from its main module, the motor engine module and two outlet media, and
 * wires them by name pairs. Values entered in the main module pass through FCalcConnectorMain to
 * the engine, whose power and motor proposals come back the same way. The two outlet media take
 * their state from the same main source and return their results to it. The constructor creates
 * the children first, then Init connects them and Storno sets the defaults.
 */
#include "modules/pumpmotor/SCMPumpMotor.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modules/pumpmotor/UPumpMotor.h"

#include <initializer_list>

using CompoundLinks::AddConnections;

namespace {

struct TPumpMotorLibraryUnit {
    // The constructor and destructor of the one static object tie the registration to the lifetime
    // of the program, so the class can be created by name without a call from elsewhere.
    TPumpMotorLibraryUnit() { ClassRegistry::RegisterClass(TSCMPumpMotor::ClassInfo()); }
    ~TPumpMotorLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMPumpMotor::ClassInfo()); }
} const gUnit;

template <class T> T* Named(T* Component, const char* Name) {
    BasicProc::NickName(QString::fromLatin1(Name), Component);
    return Component;
}

// The molar mass of the inlet is data of an outlet state, not its input.
void MolarMassAsData(TCCMSubstancesOut* Outlet) {
    // The pair moves from the input list to the data pump. The check keeps it from being entered
    // there twice.
    TCalcConnector* enterM = Outlet->CalcConnectorEnterMX();
    enterM->InConnections()->DeleteConnection(QStringLiteral("M|M"));
    if (!enterM->InDataPump()->ConnectionList().contains(QStringLiteral("M|M")))
        enterM->InDataPump()->AddConnection(QStringLiteral("M|M"));
}

} // namespace

TSCMPumpMotor::TSCMPumpMotor(QObject* AOwner) : TCustomSCMSubstancesFlow(AOwner) {
    // A pump may well run near the boiling pressure of its liquid.
    CCMSubstances1()->CMSubstancesX()->Setpv1Check(false);
    FMCMPumpMotor = Named(new TMCMPumpMotor(this), "FMCMPumpMotor");
    SetMainCalcModule(FMCMPumpMotor);
    FCMPumpMotor = Named(new TCMPumpMotor(this), "FCMPumpMotor");
    FCalcSourceCMPumpMotor = Named(new TCalcSource(this), "FCalcSourceCMPumpMotor");
    FCalcConnectorMain = Named(new TCalcConnector(this), "FCalcConnectorMain");
    FCCMSubstancesOut = Named(new TCCMSubstancesOut(this), "FCCMSubstancesOut");
    FCCMSubstancesIso = Named(new TCCMSubstancesOut(this), "FCCMSubstancesIso");
    // Init dereferences the main module, the connector and both outlet media, so it has to follow
    // their creation.
    Init();
    AfterCreate();
}

TSCMPumpMotor::~TSCMPumpMotor() = default;

const TClassInfo* TSCMPumpMotor::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMPumpMotor"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMPumpMotor(Owner); }};
    return &info;
}

QString TSCMPumpMotor::FileExtension() const {
    return QStringLiteral("PMO");
}

QString TSCMPumpMotor::GetModuleId() const {
    return QStringLiteral("PumpMotorOutput");
}

QString TSCMPumpMotor::HelpFileName() const {
    return QStringLiteral("PumpMotorOutput.chm");
}

QString TSCMPumpMotor::Fq4FileName() const {
    return QStringLiteral("PUMPMOTL");
}

QString TSCMPumpMotor::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Fuer Pumpen oder Geblaese wird der Leistungsbedarf berechnet"));
}

void TSCMPumpMotor::Init() {
    TCustomSCMSubstancesFlow::Init();
    TMCMPumpMotor* m = FMCMPumpMotor;
    TCalcSource* main = CalcSourceCustomMCM1();

    FCalcSourceCMPumpMotor->SetLinkedCalcModule(FCMPumpMotor);
    TCalcConnector* link = FCalcConnectorMain;
    // The connector stays off while its ends and lists are replaced and is switched on once both
    // lists are complete.
    link->SetEnabled(false);
    link->SetCalcSource(main);
    link->SetCalcTarget(FCalcSourceCMPumpMotor);
    link->InConnections()->ClearAllConnections();
    link->OutConnections()->ClearAllConnections();
    // In each pair the giving item stands left and the receiving item right.
    AddConnections(link->InConnections(),
                   {"Phase|Phase", "CalculatedPhase|CalculatedPhase", "Eta|Eta", "p1|p1", "p2|p2",
                    "h1|h1", "h2|h2", "Qm|Qm", "Rho1|Rho1", "rho2|rho2", "Kappa1|Kappa1"});
    AddConnections(link->OutConnections(), {"dH|dH", "P|P", "PTip1|PTip1", "PTip2|PTip2",
                                            "PTip1Motor|PTip1Motor", "PTip2Motor|PTip2Motor"});
    link->SetEnabled(true);

    // The real outlet state at p2 and t2.
    MolarMassAsData(FCCMSubstancesOut);
    FCCMSubstancesOut->SetCalcSource(main);

    // The isentropic outlet state at p2 and t2s gives only its enthalpy.
    MolarMassAsData(FCCMSubstancesIso);
    TCalcConnector* iso = FCCMSubstancesIso->CalcConnectorSubstancesX();
    // The standard pair feeds the outlet temperature t2; here t2s takes its place, so this medium
    // is evaluated at the isentropic temperature.
    iso->InConnections()->DeleteConnection(QStringLiteral("T2|T1"));
    iso->InConnections()->AddConnection(QStringLiteral("T2S|T1"));
    // After clearing, "H1|H2S" is the only pair returned: the H1 of this medium arrives as h2s of
    // the main module. The values of the real outlet state are thus not overwritten by the
    // isentropic one.
    iso->OutConnections()->ClearAllConnections();
    iso->OutConnections()->AddConnection(QStringLiteral("H1|H2S"));
    FCCMSubstancesIso->SetCalcSource(main);

    TCalcItem* hidden[] = {m->QmOrQv(), m->QmOrQvMoist(), m->Pv1(),   m->Tv1(),
                           m->GasMedium(), m->Phase(),     m->RhoNRiM()};
    m->HideInGraphics(std::span<TCalcItem* const>(hidden));
    m->P()->SynchronizeUnits(m->PTip1());
    m->P()->SynchronizeUnits(m->PTip2());

    // The ids are the teInputDp values by which the switch status is set and read.
    m->dpInput()->AddRadioItem(m->p2(), idP2);
    m->dpInput()->AddRadioItem(m->Dp(), idDp);
    m->dpInput()->AddRadioItem(m->sl(), idSl);
    // Comes last because Storno selects idDp, which must already be a radio item.
    Storno();
}

void TSCMPumpMotor::Storno() {
    TCustomSCMSubstancesFlow::Storno();
    TMCMPumpMotor* m = FMCMPumpMotor;
    // Without a main module only the defaults of the base class are set.
    if (!m) return;
    m->MessageIfChangePhase()->SetChecked(false);
    m->GasMedium()->SetSwitchStatus(gmGas);
    m->HumidityType()->SetSwitchStatus(htRelative);
    m->PulpeType()->SetSwitchStatus(ptKraft);
    m->RhoNRiM()->SetSwitchStatus(rrmM);
    m->ViscosityType()->SetSwitchStatus(vtDynamic);
    m->dpInput()->SetSwitchStatus(idDp);
}

void TSCMPumpMotor::DataBaseHasChanged() {
    // The engine has to drop its old proposals before the document recalculates. Switching the
    // document off and on then forces the calculation, and EndUpdate closes the update bracket
    // even when that raises.
    FCMPumpMotor->DataBaseHasChanged();
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            SetActive(false);
            SetActive(true);
        },
        [&] { EndUpdate(true, false); });
}
