#include "modules/pressuresurge/SCMPressureSurge.h"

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
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/pressuresurge/CMPressureSurge.h"

#include <initializer_list>
#include <vector>

using CompoundLinks::AddConnections;

namespace {

struct TPressureSurgeLibraryUnit {
    TPressureSurgeLibraryUnit() { ClassRegistry::RegisterClass(TSCMPressureSurge::ClassInfo()); }
    ~TPressureSurgeLibraryUnit() { ClassRegistry::UnRegisterClass(TSCMPressureSurge::ClassInfo()); }
} const gUnit;

template <class T> T* Named(T* Component, const char* Name) {
    Component->setObjectName(QString::fromLatin1(Name));
    return Component;
}

bool HasValues(const TCustomCalcMultiSwitch* Switch) {
    return Switch && Switch->GetValueList() && Switch->GetValueList()->Count() > 0;
}

// Builds before this one kept the pressure-wave speed in the medium's Cf.
const QString cWaveSpeedMoved = QStringLiteral("8.0.0.0");

} // namespace

TSCMPressureSurge::TSCMPressureSurge(QObject* AOwner) : TCustomSCMSubstancesPipeFlow(AOwner) {
    CCMSubstances1()->CMSubstancesX()->Setpv1Check(false);
    FCMPressureSurge = Named(new TCMPressureSurge(this), "FCMPressureSurge");
    FMCMPressureSurge = Named(new TMCMPressureSurge(this), "FMCMPressureSurge");
    FCalcSourceCMPressureSurge = Named(new TCalcSource(this), "FCalcSourceCMPressureSurge");
    FCalcSourceMCMPressureSurge = Named(new TCalcSource(this), "FCalcSourceMCMPressureSurge");
    FCalcConnectorMain = Named(new TCalcConnector(this), "FCalcConnectorMain");
    FCalcConnectorP2 = Named(new TCalcConnector(this), "FCalcConnectorP2");
    FCalcConnectorP1 = Named(new TCalcConnector(this), "FCalcConnectorP1");
    FCalcConnectorKvs = Named(new TCalcConnector(this), "FCalcConnectorKvs");
    FCMValveDataBase = Named(new TCMValveDatabase(this), "fCMValveDatabase");
    FCalcSourceValveDataBase = Named(new TCalcSource(this), "FCalcSourceValveDatabase");
    FCalcConnectorValveDataBase = Named(new TCalcConnector(this), "FCalcConnectorValveDatabase");
    FCalcConnectorKvsDB = Named(new TCalcConnector(this), "FCalcConnectorKvsDB");
    SetMainCalcModule(FMCMPressureSurge);
    Init();
    // Closes the creation bracket and hands the message container to the modules.
    AfterCreate();
}

TSCMPressureSurge::~TSCMPressureSurge() = default;

const TClassInfo* TSCMPressureSurge::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMPressureSurge"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMPressureSurge(Owner); }};
    return &info;
}

QString TSCMPressureSurge::FileExtension() const {
    return QStringLiteral("FPS");
}

QString TSCMPressureSurge::GetModuleId() const {
    return QStringLiteral("PressureSurge");
}

QString TSCMPressureSurge::HelpFileName() const {
    return QStringLiteral("PressureSurge.chm");
}

QString TSCMPressureSurge::Fq4FileName() const {
    return QStringLiteral("DRUSTOSS");
}

QString TSCMPressureSurge::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Druckstossverlauf mit variablen Schliesszeiten und Ventilkennlinien"));
}

void TSCMPressureSurge::Init() {
    TCustomSCMSubstancesPipeFlow::Init();
    TMCMPressureSurge* m = FMCMPressureSurge;

    FCalcSourceMCMPressureSurge->SetLinkedCalcModule(m);
    FCalcSourceCMPressureSurge->SetLinkedCalcModule(FCMPressureSurge);
    FCalcSourceValveDataBase->SetLinkedCalcModule(FCMValveDataBase);

    auto wire = [&](TCalcConnector* Connector, TCalcSource* Source, TCalcSource* Target,
                    std::initializer_list<const char*> In, std::initializer_list<const char*> Out) {
        Connector->SetEnabled(false);
        Connector->SetCalcSource(Source);
        Connector->SetCalcTarget(Target);
        AddConnections(Connector->InConnections(), In);
        AddConnections(Connector->OutConnections(), Out);
    };
    TCalcSource* main = FCalcSourceMCMPressureSurge;
    TCalcSource* step = FCalcSourceCMPressureSurge;
    wire(FCalcConnectorMain, main, step,
         {"CalcKvP1P2|CalcKvP1P2",
          "EnterCf|EnterCf",
          "CharacteristicType|CharacteristicType",
          "UseResolution|UseResolution",
          "Pv1|Pv1",
          "Rho1|Rho1",
          "Pp|Pp",
          "Pb|Pb",
          "Qv|Qv",
          "Qm|Qm",
          "T1|T1",
          "ER|ER",
          "EF|EF",
          "L|L",
          "DiP|DiP",
          "TP|TP",
          "Alpha|AlphaLin",
          "Ts1|Ts1",
          "Resolution|Resolution",
          "ValveType|ValveType",
          "Cf|Cf"},
         {"CfR|CfR", "U|U", "P1Max|P1Max", "DpJ|DpJ", "TR|TR", "Dit|Dit"});
    wire(FCalcConnectorP2, main, step, {"P1|P1", "Kvs|Kvs"}, {"P2|P2"});
    wire(FCalcConnectorP1, main, step, {"P2|P2", "Kvs|Kvs"}, {"P1|P1"});
    wire(FCalcConnectorKvs, main, step, {"P1|P1", "P2|P2"}, {"Kvs|Kvs"});
    // The valve-database module is reached through the document's own source
    // of the main module.
    wire(FCalcConnectorKvsDB, CalcSourceCustomMCM1(), FCalcSourceValveDataBase, {}, {"kvs|kvs"});
    wire(FCalcConnectorValveDataBase, CalcSourceCustomMCM1(), FCalcSourceValveDataBase,
         {"ValveType|ValveType", "ValveFromDatabase|ValveFromDatabase",
          "FilterValveDatabase|FilterValveDatabase", "ValveFromFQ4Database|ValveFromFQ4Database",
          "VManufacturer|VManufacturer", "VSeries|VSeries", "OnlyFittingValves|OnlyFittingValves",
          "AllValves|AllValves", "CharacteristicType|CharacteristicType", "Phase|Phase",
          "PipeClass|PipeClass"},
         {});
    FCalcConnectorMain->SetEnabled(true);
    FCalcConnectorP2->SetEnabled(true);
    FCalcConnectorKvsDB->SetEnabled(true);
    FCalcConnectorValveDataBase->SetEnabled(true);

    // The wave speed is entered, or comes from the moduli of liquid and pipe.
    m->EnterCf()->AddParameter(m->cfR(), ecCf);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->cfR(), m->Ef(), m->ER()})
        m->EnterCf()->AddParameter(item, ecEFER);
    m->EnterCf()->AddRadioItem(m->cfR(), ecCf);
    m->EnterCf()->AddRadioItem(m->Ef(), ecEFER);
    m->EnterCf()->AddRadioItem(m->ER(), ecEFER);
    m->CalcKvP1P2()->AddConnector(FCalcConnectorP2, pscP2);
    m->CalcKvP1P2()->AddConnector(FCalcConnectorP1, pscP1);
    m->CalcKvP1P2()->AddConnector(FCalcConnectorKvs, pscKv);
    m->UseResolution()->AddParameter(m->Resolution());

    // The chosen pipe material's modulus of elasticity is the pipe's.
    AddConnections(CCMALphaLin1()->CalcConnectorAlphaLin1()->OutConnections(), {"EM|ER"});
    m->ChangePhase()->SetChecked(false);

    TCCMSubstances* medium = CCMSubstances1();
    m->ShowIfMinus(std::vector<TCalcItem*>{medium->Ef(), medium->Cf(), m->Ef()});
    m->HideIfMinus(std::vector<TCalcItem*>{m->Eta1(), m->Ny1(), m->ViscosityType(),
                                           m->VManufacturer(), m->VSeries(), m->OnlyFittingValves(),
                                           m->AllValves(), m->ValveFromDatabase(), m->ValveType()});
    m->HideInGraphics(std::vector<TCalcItem*>{
        m->ViscosityType(), m->PipeClass(), m->EnterDi(), m->EnterCf(), m->CalcKvP1P2(),
        m->VManufacturer(), m->VSeries(), m->AllValves(), m->ValveType(), m->Material(),
        m->ExpansionClass(), m->MaterialClass(), m->Condition(), m->Alin(), m->Blin(), m->Phase(),
        m->GasMedium(), m->RhoNRiM()});
    m->Eta1()->SetIsUsed(false);

    Storno();

    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->FluidName(), m->P1Max(), m->DiP(), m->Ts1(), m->P1(),
                                           m->CharacteristicType(), m->Qn(), m->Qv(), m->Qm()})
        item->SetImportant(true);
    m->DiP()->SynchronizeUnits(m->Dit());
    m->P1()->SynchronizeUnits(m->P1Max());
    m->P1()->SynchronizeUnits(m->P2());
}

void TSCMPressureSurge::Storno() {
    TCustomSCMSubstancesPipeFlow::Storno();
    TMCMPressureSurge* m = FMCMPressureSurge;
    if (!HasValues(m->VManufacturer())) FCMValveDataBase->InitSwitches();
    if (!HasValues(m->ValveType())) FCMValveDataBase->InitSwitches();
    m->ValveFromDatabase()->SetChecked(false);
    m->FilterValveDatabase()->SetChecked(true);
    m->ValveFromFQ4Database()->SetChecked(false);
    m->CalcKvP1P2()->SetSwitchStatus(pscP2);
    m->EnterCf()->SetSwitchStatus(ecEFER);
    m->CharacteristicType()->SetSwitchStatus(ctEqualPercentage);
    m->EnterDi()->SetSwitchStatus(0);
    m->QmOrQv()->SetSwitchStatus(1);
    // The wave runs in a liquid: neither gas mixtures nor air.
    m->FluidName()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stGasMixStd, stGasMixNist, stAir});
}

void TSCMPressureSurge::Loaded() {
    TMCMPressureSurge* m = FMCMPressureSurge;
    TOverruleParameter* cf = m->Cf();
    if (BasicProc::CompareVersions(cWaveSpeedMoved, GetFLUVONBuild()) == tviNew &&
        m->EnterCf()->GetSwitchStatus() != ecEFER && cf->GetInputState() == isUser) {
        m->cfR()->OverruleValue(cf->GetValue(), false);
        cf->SetOverruled(false);
    }
    TCustomSCMSubstancesPipeFlow::Loaded();
}

bool TSCMPressureSurge::GetSeriesValid() const {
    return FCMPressureSurge->GetSeriesValid();
}

const TPointSeries& TSCMPressureSurge::GetSeriesQv() const {
    return FCMPressureSurge->GetSeriesQv();
}

const TPointSeries& TSCMPressureSurge::GetSeriesQm() const {
    return FCMPressureSurge->GetSeriesQm();
}

const TPointSeries& TSCMPressureSurge::GetSeriesP() const {
    return FCMPressureSurge->GetSeriesP();
}

const TPointSeries& TSCMPressureSurge::GetSeriesQvDisplay() {
    return FCMPressureSurge->GetSeriesQvDisplay();
}

const TPointSeries& TSCMPressureSurge::GetSeriesQmDisplay() {
    return FCMPressureSurge->GetSeriesQmDisplay();
}

const TPointSeries& TSCMPressureSurge::GetSeriesPDisplay() {
    return FCMPressureSurge->GetSeriesPDisplay();
}
