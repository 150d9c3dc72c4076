#include "modules/thermowells/SCMThermowells.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMFlow.h"
#include "modules/thermowells/CMDIN43772DB.h"
#include "modules/thermowells/CMThermowells.h"
#include "modules/thermowells/UThermowells.h"

#include <initializer_list>

namespace {

struct TThermowellsLibraryUnit {
    TThermowellsLibraryUnit() { ClassRegistry::RegisterClass(TSCMThermowells::ClassInfo()); }
    ~TThermowellsLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMThermowells::ClassInfo()); }
} const gUnit;

template <class T> T* Named(T* Component, const char* Stem) {
    Component->setObjectName(QString::fromLatin1(Stem));
    return Component;
}

// The mounting indexes 3 and 4 were stored the other way round by these builds.
const QString cMountingSwapFrom = QStringLiteral("10.0.0.0");
const QString cMountingSwapUntil = QStringLiteral("10.0.12");

} // namespace

using CompoundLinks::AddConnections;
using CompoundLinks::AddSame;

TSCMThermowells::TSCMThermowells(QObject* AOwner) : TCustomSCMSubstancesPipeFlow(AOwner) {
    CCMSubstances1()->CMSubstancesX()->Setpv1Check(false);
    FCMThermowells = Named(new TCMThermowells(this), "FCMThermowells");
    FMCMThermowells = Named(new TMCMThermowells(this), "FMCMThermowells");
    FCMDIN43772DB = Named(new TCMDIN43772DB(this), "FCMDIN43772DB");
    FCalcSourceMCMThermowells = Named(new TCalcSource(this), "FCalcSourceMCMThermowells");
    FCalcSourceCMThermowells = Named(new TCalcSource(this), "FCalcSourceCMThermowells");
    FCalcConnectorThermowells = Named(new TCalcConnector(this), "FCalcConnectorThermowells");
    FCalcConnectorQmDi = Named(new TCalcConnector(this), "FCalcConnectorQmDi");
    FCalcConnectorU = Named(new TCalcConnector(this), "FCalcConnectorU");
    FCalcConnectorCMDIN43772DBin = Named(new TCalcConnector(this), "FCalcConnectorCMDIN43772DBin");
    FCalcConnectorCMDIN43772DBout =
        Named(new TCalcConnector(this), "FCalcConnectorCMDIN43772DBout");
    FCMFlowOnly = Named(new TCMAllFlow(this), "FCMFlowOnly1");
    FCalcSourceFlowOnly = Named(new TCalcSource(this), "FCalcSourceFlowOnly1");
    FCalcConnectorFlowOnly = Named(new TCalcConnector(this), "FCalcConnectorFlowOnly");
    FCalcSourceCMDIN43772DB = Named(new TCalcSource(this), "FCalcSourceCMDIN43772DB");
    SetMainCalcModule(FMCMThermowells);
    Init();
    AfterCreate();
}

TSCMThermowells::~TSCMThermowells() = default;

const TClassInfo* TSCMThermowells::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMThermowells"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMThermowells(Owner); }};
    return &info;
}

QString TSCMThermowells::FileExtension() const {
    return QStringLiteral("FTW");
}

QString TSCMThermowells::GetModuleId() const {
    return QStringLiteral("Thermowells");
}

QString TSCMThermowells::HelpFileName() const {
    return QStringLiteral("Thermowells.chm");
}

QString TSCMThermowells::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Berechnung von Thermowells nach ASME PTC 19.3"));
}

void TSCMThermowells::SetCalculateU(bool Value) {
    if (Value == fCalculateU) return;
    fCalculateU = Value;
    SetCCMFlowActive(Value);
    SetCCMNormPipeThicknessActive(Value);
}

void TSCMThermowells::Init() {
    TCustomSCMSubstancesPipeFlow::Init();
    TMCMThermowells* m = FMCMThermowells;

    // The chosen material fills the moduli, density, strengths and material class.
    TCalcConnector* material = CCMALphaLin1()->CalcConnectorAlphaLin1();
    // An entry is matched whatever the case of its names.
    material->OutConnections()->DeleteConnection(QStringLiteral("PMaxPN|PMaxPN"));
    material->InConnections()->DeleteConnection(QStringLiteral("PNClass|PNClass"));
    AddConnections(material->OutConnections(),
                   {"EM|ER", "Em_20|ER20", "RhoM|RhoM", "StMax|S", "Rp02|Rp02", "RpSrtt|RpSrtt",
                    "TWMatClass|TWMatClass"});
    CCMNormPipeThickness1()->CalcConnectorNormPipeThickness1()->InConnections()->DeleteConnection(
        QStringLiteral("PNClass|PNClass"));

    FCalcSourceMCMThermowells->SetLinkedCalcModule(m);
    FCalcSourceCMThermowells->SetLinkedCalcModule(FCMThermowells);
    FCalcSourceCMDIN43772DB->SetLinkedCalcModule(FCMDIN43772DB);

    m->SZWhatToCalc()->AddConnector(FCalcConnectorQmDi, euQmDi);
    m->SZWhatToCalc()->AddConnector(FCalcConnectorU, euU);
    m->SZWhatToCalc()->AddConnector(FCalcConnectorFlowOnly, euU);

    FCalcConnectorThermowells->SetEnabled(false);
    FCalcConnectorThermowells->SetCalcSource(FCalcSourceMCMThermowells);
    FCalcConnectorThermowells->SetCalcTarget(FCalcSourceCMThermowells);
    AddSame(FCalcConnectorThermowells->InConnections(),
            {"Phase", "SZWhatToCalc", "TWType", "TWMatClass", "TWMetalStateatLoMS", "dSize", "Norm",
             "SFF", "A", "B", "d", "L", "Ls", "L0", "L2", "L3", "Da1", "Da2", "Da3", "De1", "De2",
             "De3", "TWSource", "UMax", "UMin", "d4dPU", "d4dPd", "d4dMDa1", "d4dMDe2", "d4dPDe3",
             "S", "Rp02", "RpSrtt", "t", "bs", "bsRD", "RhoS", "Zeta", "FcE", "Eta1", "DiP", "Qm",
             "Rho1", "ER", "ER20", "p1", "RhoM", "TP"});
    AddSame(FCalcConnectorThermowells->OutConnections(),
            {"L1",     "Re",   "Ns",      "frs",   "fra",     "Hf",    "Haf",  "Has",
             "frn",    "Hc",   "frnc",    "NSc",   "r",       "uIR",   "u40",  "u80",
             "u80DIN", "Grd",  "Gsp",     "Sd",    "FcT",     "Sfu",   "Sf",   "Kt",
             "Somax",  "KtRD", "SdRd",    "SomaxRD", "Sr",    "St",    "Sa",   "SD2",
             "SMax",   "SvM",  "SrRD",    "StRD",  "SaRD",    "SD2RD", "SMaxRD", "SvMRD",
             "Sdd",    "SL",   "SodMax",  "SddRD", "SLRD",    "SodMaxRD", "Prc", "pRat",
             "Prt",    "Kf",   "LMax",    "SigmaV", "Si",     "MeetASME2016"});

    // The velocity from mass flow and bore comes back; a given one goes to the step module.
    FCalcConnectorQmDi->SetCalcSource(FCalcSourceMCMThermowells);
    FCalcConnectorQmDi->SetCalcTarget(FCalcSourceCMThermowells);
    AddSame(FCalcConnectorQmDi->OutConnections(), {"U"});
    FCalcConnectorQmDi->SetEnabled(true);
    FCalcConnectorU->SetEnabled(false);
    FCalcConnectorU->SetCalcSource(FCalcSourceMCMThermowells);
    FCalcConnectorU->SetCalcTarget(FCalcSourceCMThermowells);
    AddSame(FCalcConnectorU->InConnections(), {"U"});

    FCMFlowOnly->QmOrQv()->SetSwitchStatus(0);
    FCalcSourceFlowOnly->SetLinkedCalcModule(FCMFlowOnly);
    FCalcConnectorFlowOnly->SetEnabled(false);
    FCalcConnectorFlowOnly->SetCalcSource(FCalcSourceFlowOnly);
    FCalcConnectorFlowOnly->SetCalcTarget(CalcSourceCustomMCM1());
    AddSame(FCalcConnectorFlowOnly->InConnections(), {"QmOrQv"});

    // The lookup's choices and allowances come back only for a standardised form.
    FCalcConnectorCMDIN43772DBout->SetEnabled(false);
    FCalcConnectorCMDIN43772DBout->SetCalcSource(FCalcSourceMCMThermowells);
    FCalcConnectorCMDIN43772DBout->SetCalcTarget(FCalcSourceCMDIN43772DB);
    AddSame(FCalcConnectorCMDIN43772DBout->OutConnections(),
            {"d4Form", "d4d", "d4E", "d4F1", "d4N", "d4LGes", "d4UCone", "d4Connection", "d4dPU",
             "d4dPd", "d4dMDa1", "d4dMDe2", "d4dPDe3"});
    FCalcConnectorCMDIN43772DBin->SetCalcSource(FCalcSourceMCMThermowells);
    FCalcConnectorCMDIN43772DBin->SetCalcTarget(FCalcSourceCMDIN43772DB);
    AddSame(FCalcConnectorCMDIN43772DBin->InConnections(),
            {"TWSource", "d", "A", "L", "t", "Da1", "Da2", "Da3", "De1", "De2", "De3", "L3", "L2",
             "TWType", "UMin", "UMax"});
    FCalcConnectorCMDIN43772DBin->SetEnabled(true);

    m->SFF()->AddParameter(m->L0());

    const TCalcItem* detailed[] = {
        m->ER20(), m->Re(),  m->Ns(),   m->NSc(),   m->fra(),  m->Hf(),   m->frn(), m->Hc(),
        m->Haf(),  m->Grd(), m->Gsp(),  m->Sfu(),   m->FcE(),  m->FcT(),  m->Kt(),  m->KtRD(),
        m->Sd(),   m->Sr(),  m->St(),   m->Sa(),    m->SD2(),  m->SMax(), m->SdRd(), m->SrRD(),
        m->StRD(), m->SaRD(), m->SD2RD(), m->SMaxRD(), m->Sdd(), m->SddRD(), m->SL(), m->SLRD(),
        m->Kf(),   m->Prt(), m->Prc(),  m->Zeta(),  m->RhoS(), m->u40(),  m->u80(), m->u80DIN()};
    std::vector<TCalcItem*> hide;
    for (const TCalcItem* item : detailed) hide.push_back(const_cast<TCalcItem*>(item));
    m->HideIfMinus(hide);

    std::vector<TCalcItem*> graphics{m->ViscosityType(), m->PipeClass(),  m->EnterDi(),
                                     m->SZWhatToCalc(),  m->Material(),   m->ExpansionClass(),
                                     m->MaterialClass(), m->Condition(),  m->QmOrQv(),
                                     m->QmOrQvMoist(),   m->Alin(),       m->Blin(),
                                     m->Phase(),         m->GasMedium(),  m->RhoNRiM(),
                                     m->Cf(),            m->TWSource(),   m->d4Form(),
                                     m->d4d(),           m->d4E(),        m->d4F1(),
                                     m->d4N(),           m->d4LGes(),     m->d4UCone()};
    m->HideInGraphics(graphics);

    for (TCalcParameter* p : {static_cast<TCalcParameter*>(m->B()), static_cast<TCalcParameter*>(m->d()),
                              static_cast<TCalcParameter*>(m->L()), static_cast<TCalcParameter*>(m->t()),
                              static_cast<TCalcParameter*>(m->Ls()), static_cast<TCalcParameter*>(m->L0()),
                              static_cast<TCalcParameter*>(m->L1()), static_cast<TCalcParameter*>(m->L2()),
                              static_cast<TCalcParameter*>(m->L3()), static_cast<TCalcParameter*>(m->Da1()),
                              static_cast<TCalcParameter*>(m->Da2()), static_cast<TCalcParameter*>(m->Da3()),
                              static_cast<TCalcParameter*>(m->De1()), static_cast<TCalcParameter*>(m->De2()),
                              static_cast<TCalcParameter*>(m->De3()), static_cast<TCalcParameter*>(m->UMin()),
                              static_cast<TCalcParameter*>(m->UMax()), static_cast<TCalcParameter*>(m->bs()),
                              static_cast<TCalcParameter*>(m->bsRD()), static_cast<TCalcParameter*>(m->LMax())})
        m->A()->SynchronizeUnits(p);
    for (TCalcParameter* p : {m->fra(), m->frn(), m->frnc()}) m->frs()->SynchronizeUnits(p);
    for (TCalcParameter* p :
         {static_cast<TCalcParameter*>(m->ER20()), static_cast<TCalcParameter*>(m->Sd()),
          static_cast<TCalcParameter*>(m->Sfu()), static_cast<TCalcParameter*>(m->Sf()),
          static_cast<TCalcParameter*>(m->Somax()), static_cast<TCalcParameter*>(m->SdRd()),
          static_cast<TCalcParameter*>(m->SomaxRD()), static_cast<TCalcParameter*>(m->S()),
          static_cast<TCalcParameter*>(m->Rp02()), static_cast<TCalcParameter*>(m->RpSrtt()),
          static_cast<TCalcParameter*>(m->SigmaV()), static_cast<TCalcParameter*>(m->Sr()),
          static_cast<TCalcParameter*>(m->St()), static_cast<TCalcParameter*>(m->Sa()),
          static_cast<TCalcParameter*>(m->SD2()), static_cast<TCalcParameter*>(m->SMax()),
          static_cast<TCalcParameter*>(m->SvM()), static_cast<TCalcParameter*>(m->SrRD()),
          static_cast<TCalcParameter*>(m->StRD()), static_cast<TCalcParameter*>(m->SaRD()),
          static_cast<TCalcParameter*>(m->SD2RD()), static_cast<TCalcParameter*>(m->SMaxRD()),
          static_cast<TCalcParameter*>(m->SvMRD()), static_cast<TCalcParameter*>(m->Sdd()),
          static_cast<TCalcParameter*>(m->SL()), static_cast<TCalcParameter*>(m->SodMax()),
          static_cast<TCalcParameter*>(m->SddRD()), static_cast<TCalcParameter*>(m->SLRD()),
          static_cast<TCalcParameter*>(m->SodMaxRD())})
        m->ER()->SynchronizeUnits(p);
    for (TCalcParameter* p : {m->Prc(), m->pRat(), m->Prt()}) m->P1()->SynchronizeUnits(p);
    for (TCalcParameter* p : {m->uIR(), m->u40(), m->u80(), m->u80DIN()})
        m->U()->SynchronizeUnits(p);

    FCalcConnectorThermowells->SetEnabled(true);
    Storno();
    FCMThermowells->UpdateItemUse();
    m->FluidName()->SetImportant(true);
    m->U()->SetImportant(true);
    m->r()->SetImportant(true);
}

void TSCMThermowells::Storno() {
    TCustomSCMSubstancesPipeFlow::Storno();
    TMCMThermowells* m = FMCMThermowells;
    m->Norm()->SetSwitchStatus(twASME193_2016);
    m->SZWhatToCalc()->SetSwitchStatus(euQmDi);
    m->TWType()->SetSwitchStatus(twtTapered);
    m->EnterDi()->SetSwitchStatus(0);
    m->TWMatClass()->SetSwitchStatus(0);
    m->TWMetalStateatLoMS()->SetSwitchStatus(twmsAsWelded);
    m->dSize()->SetSwitchStatus(0);
    m->SFF()->SetChecked(true);
    m->MeetASME2016()->SetChecked(false);
    m->MeetASME2016()->SetIsUsed(true);
}

void TSCMThermowells::Loaded() {
    TMCMThermowells* m = FMCMThermowells;
    const QString& build = GetFLUVONBuild();
    if (BasicProc::CompareVersions(cMountingSwapFrom, build) == tviOld &&
        BasicProc::CompareVersions(cMountingSwapUntil, build) == tviNew) {
        TCalcListSwitch* mounting = m->TWMetalStateatLoMS();
        const int32_t i = mounting->GetSwitchStatus();
        if (i == twmsVanStone) mounting->SetSwitchStatus(twmsSocket);
        else if (i == twmsSocket) mounting->SetSwitchStatus(twmsVanStone);
    }
    if (m->TWMetalStateatLoMS()->GetSwitchStatus() == twmsWelded && !m->SFF()->GetChecked()) {
        m->L0()->SetValue(0);
        m->SFF()->SetChecked(true);
    }
    TCustomSCMSubstancesPipeFlow::Loaded();
}
