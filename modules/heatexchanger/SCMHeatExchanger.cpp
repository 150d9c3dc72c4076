#include "modules/heatexchanger/SCMHeatExchanger.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompoundLinks.h"
#include "core/substances/CCMSubstances.h"
#include "modulebase/CMMeanValue.h"
#include "modules/heatexchanger/CMHeatExchanger.h"

#include <initializer_list>
#include <vector>

using CompoundLinks::AddConnections;

namespace {

struct THeatExchangerLibraryUnit {
    THeatExchangerLibraryUnit() { ClassRegistry::RegisterClass(TSCMHeatExchanger::ClassInfo()); }
    ~THeatExchangerLibraryUnit() {
        ClassRegistry::UnRegisterClass(TSCMHeatExchanger::ClassInfo());
    }
} const gUnit;

template <class T> T* Named(T* Component, const char* Name) {
    Component->setObjectName(QString::fromLatin1(Name));
    return Component;
}

// Removes an entry, whatever the case of its names.
void Remove(TConnections* Connections, const QString& Entry) {
    const QStringList list = Connections->ConnectionList();
    for (const QString& entry : list)
        if (entry.compare(Entry, Qt::CaseInsensitive) == 0) Connections->DeleteConnection(entry);
}

void Bounds(std::initializer_list<TCalcParameter*> Items, Extended Lower, Extended Upper,
            bool WithLower = true) {
    for (TCalcParameter* item : Items) {
        if (WithLower) item->SetLowerBound(Lower);
        item->SetUpperBound(Upper);
    }
}

} // namespace

TSCMHeatExchanger::TSCMHeatExchanger(QObject* AOwner) : TCustomSCM2Substances(AOwner) {
    FMCMHeatExchanger = Named(new TMCMHeatExchanger(this), "FMCMHeatExchanger");
    SetMainCalcModule(FMCMHeatExchanger);
    FCMHeatExchanger = Named(new TCMHeatExchanger(this), "FCMHeatExchanger");
    const TQuantity temperature = FCMHeatExchanger->T11()->GetCalcQuantity();
    fCMMeanValue1 = Named(new tCMMeanValue(this), "FCMMeanValue1");
    fCMMeanValue2 = Named(new tCMMeanValue(this), "FCMMeanValue2");
    for (tCMMeanValue* mean : {fCMMeanValue1, fCMMeanValue2})
        for (tVarQuantityParameter* item : {mean->a(), mean->b(), mean->M()})
            item->SetCalcQuantity(temperature);
    FCalcSourceCMHeatExchanger = Named(new TCalcSource(this), "FCalcSourceCMHeatExchanger");
    FCalcSourceCMMeanValue1 = Named(new TCalcSource(this), "FCalcSourceCMMeanValue1");
    FCalcSourceCMMeanValue2 = Named(new TCalcSource(this), "FCalcSourceCMMeanValue2");
    FCalcConnectorHeatExchanger = Named(new TCalcConnector(this), "FCalcConnectorHeatExchanger");
    FCalcConnectorMeanValue1 = Named(new TCalcConnector(this), "FCalcConnectorMeanValue1");
    FCalcConnectorMeanValue2 = Named(new TCalcConnector(this), "FCalcConnectorMeanValue2");
    FCalcConnectorDesign = Named(new TCalcConnector(this), "FCalcConnectorDesign");
    FCalcConnectorRecalculation = Named(new TCalcConnector(this), "FCalcConnectorRecalculation");
    FCalcConnectorQmP = Named(new TCalcConnector(this), "FCalcConnectorQmP");
    FCalcConnectorQvP = Named(new TCalcConnector(this), "FCalcConnectorQvP");
    FCalcConnectorQmJ = Named(new TCalcConnector(this), "FCalcConnectorQmJ");
    FCalcConnectorQvJ = Named(new TCalcConnector(this), "FCalcConnectorQvJ");
    FCalcConnectorU = Named(new TCalcConnector(this), "FCalcConnectorU");
    FCalcConnectornR = Named(new TCalcConnector(this), "FCalcConnectornR");
    FCalcConnectorRe = Named(new TCalcConnector(this), "FCalcConnectorRe");
    Init();
    // Closes the creation bracket and hands the message container to the modules.
    AfterCreate();
}

TSCMHeatExchanger::~TSCMHeatExchanger() = default;

const TClassInfo* TSCMHeatExchanger::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMHeatExchanger"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMHeatExchanger(Owner); }};
    return &info;
}

QString TSCMHeatExchanger::FileExtension() const {
    return QStringLiteral("FHE");
}

QString TSCMHeatExchanger::GetModuleId() const {
    return QStringLiteral("HeatExchanger");
}

QString TSCMHeatExchanger::HelpFileName() const {
    return QStringLiteral("HeatExchanger.chm");
}

QString TSCMHeatExchanger::Fq4FileName() const {
    return QStringLiteral("WARMTSCH");
}

QString TSCMHeatExchanger::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Auslegung und Nachrechnung von Fluessig-Fluessig-Rohrbuendelwaermetauschern"));
}

void TSCMHeatExchanger::Init() {
    TCustomSCM2Substances::Init();
    TMCMHeatExchanger* m = FMCMHeatExchanger;
    m->ChangePhase()->SetChecked(false);
    m->ChangePhase2()->SetChecked(false);

    FCalcSourceCMHeatExchanger->SetLinkedCalcModule(FCMHeatExchanger);
    FCalcSourceCMMeanValue1->SetLinkedCalcModule(fCMMeanValue1);
    FCalcSourceCMMeanValue2->SetLinkedCalcModule(fCMMeanValue2);

    // Both media are evaluated at their mean temperatures.
    TConnections* in1 = CCMSubstances1()->CalcConnectorSubstancesX()->InConnections();
    TConnections* in2 = CCMSubstances2()->CalcConnectorSubstancesX()->InConnections();
    Remove(in1, QStringLiteral("T1|T1"));
    Remove(in2, QStringLiteral("T12|T1"));
    AddConnections(in1, {"TM1|T1"});
    AddConnections(in2, {"TM2|T1"});

    TCalcSource* main = CalcSourceCustomMCM1();
    auto wire = [&](TCalcConnector* Connector, TCalcSource* Target,
                    std::initializer_list<const char*> In, std::initializer_list<const char*> Out) {
        Connector->SetEnabled(false);
        Connector->SetCalcSource(main);
        Connector->SetCalcTarget(Target);
        AddConnections(Connector->InConnections(), In);
        AddConnections(Connector->OutConnections(), Out);
    };
    wire(FCalcConnectorHeatExchanger, FCalcSourceCMHeatExchanger,
         {"HECalculationKind|HECalculationKind", "HEType|HEType", "HEFlowInputD|HEFlowInputD",
          "HEFlowInputR|HEFlowInputR", "HEUNRRe|HEUNRRe", "T1|T11", "P12|P12", "Rho12|RhoM2",
          "P1|P11", "Eta1|EtaM1", "Rho1|RhoM1", "Lambda1|LambdaM1", "Pr1|Pr1", "Cp1|CpM1",
          "T12|T12", "T21|T21", "Eta12|EtaM2", "Lambda2|LambdaM2", "Pr2|Pr2", "Cp2|CpM2",
          "T22|T22", "DaP|Da", "TP|TP", "nG|nG", "RFi|RFi", "RFa|RFa", "Deposits|Deposits",
          "LambdaP|LambdaP", "EtaP|EtaP", "PrP|PrP", "sB|sB", "sQ|sQ", "sL|sL",
          "HEDivision|HEDivision"},
         {"AaExist|AaExist", "AaReq|AaReq", "X|X", "Aa|Aa", "Q|Q", "Dtm|Dtm", "F|F", "U2|U2",
          "Re2|Re2"});
    wire(FCalcConnectorMeanValue1, FCalcSourceCMMeanValue1, {"T1|a", "T21|b"}, {"m|TM1"});
    wire(FCalcConnectorMeanValue2, FCalcSourceCMMeanValue2, {"T12|a", "T22|b"}, {"m|TM2"});
    wire(FCalcConnectorDesign, FCalcSourceCMHeatExchanger, {"k|k"}, {"L|L", "D|D"});
    wire(FCalcConnectorRecalculation, FCalcSourceCMHeatExchanger, {"nR|nR", "D|D", "L|L"},
         {"k|k", "U1|U1", "Re1|Re1"});
    wire(FCalcConnectorQmP, FCalcSourceCMHeatExchanger, {"Qm1|Qm1"},
         {"Qv1|Qv1", "Qm2|Qm2", "Qv2|Qv2"});
    wire(FCalcConnectorQvP, FCalcSourceCMHeatExchanger, {"Qv1|Qv1"},
         {"Qm1|Qm1", "Qm2|Qm2", "Qv2|Qv2"});
    wire(FCalcConnectorQmJ, FCalcSourceCMHeatExchanger, {"Qm2|Qm2"},
         {"Qm1|Qm1", "Qv1|Qv1", "Qv2|Qv2"});
    wire(FCalcConnectorQvJ, FCalcSourceCMHeatExchanger, {"Qv2|Qv2"},
         {"Qm1|Qm1", "Qv1|Qv1", "Qm2|Qm2"});
    wire(FCalcConnectorU, FCalcSourceCMHeatExchanger, {"U1|U1"}, {"Re1|Re1", "nR|nR"});
    wire(FCalcConnectornR, FCalcSourceCMHeatExchanger, {"nR|nR"}, {"U1|U1", "Re1|Re1"});
    wire(FCalcConnectorRe, FCalcSourceCMHeatExchanger, {"Re1|Re1"}, {"U1|U1", "nR|nR"});
    FCalcConnectorHeatExchanger->SetEnabled(true);
    FCalcConnectorMeanValue1->SetEnabled(true);
    FCalcConnectorMeanValue2->SetEnabled(true);

    m->HEFlowInputD()->AddConnector(FCalcConnectorQmP, hefiQmPipe);
    m->HEFlowInputD()->AddConnector(FCalcConnectorQvP, hefiQvPipe);
    m->HEFlowInputR()->AddConnector(FCalcConnectorQmP, hefiQmPipe);
    m->HEFlowInputR()->AddConnector(FCalcConnectorQvP, hefiQvPipe);
    m->HEFlowInputR()->AddConnector(FCalcConnectorQmJ, hefiQmJacket);
    m->HEFlowInputR()->AddConnector(FCalcConnectorQvJ, hefiQvJacket);

    Bounds({m->Lambda1(), m->Lambda2()}, 1E-20L, 10);
    Bounds({m->Cp1(), m->Cp2()}, 1E-20L, 40);
    Bounds({m->RFi(), m->RFa()}, 0, 10000);
    Bounds({m->X()}, -1E20L, 1E20L);
    Bounds({m->DaP()}, 0, 200, false);
    Bounds({m->TP()}, 0, 10, false);
    Bounds({m->L()}, 0, 100000, false);
    Bounds({m->D()}, 0, 10000, false);
    Bounds({m->NR()}, 0, 10000, false);
    Bounds({m->SQ(), m->SL()}, 0, 200, false);

    m->HideIfMinus(std::vector<TCalcItem*>{m->TM1(), m->TM2()});
    m->HideInGraphics(std::vector<TCalcItem*>{
        m->ViscosityType(), m->ViscosityType2(), m->HECalculationKind(), m->HEFlowInputD(),
        m->HEFlowInputR(), m->Phase(), m->GasMedium(), m->Phase2(), m->GasMedium2(),
        m->RhoNRiM2(), m->RhoNRiM()});
    Storno();
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->FluidName(), m->T1(), m->T12(), m->FluidName2(), m->T21(), m->T22(), m->K(),
             m->Q(), m->Aa(), m->AaReq(), m->AaExist()})
        item->SetImportant(true);
}

void TSCMHeatExchanger::Storno() {
    TCustomSCM2Substances::Storno();
    TMCMHeatExchanger* m = FMCMHeatExchanger;
    m->ViscosityType()->SetSwitchStatus(0);
    m->ViscosityType2()->SetSwitchStatus(0);
    // Liquids only: neither the mixtures nor air.
    const teForbiddenSubstanceTypes liquidsOnly{stPulpe,      stGasMixStd,  stLiqMixStd,
                                                stGasMixNist, stLiqMixNist, stAir};
    m->FluidName()->SetForbiddenSubstanceTypes(liquidsOnly);
    m->FluidName2()->SetForbiddenSubstanceTypes(liquidsOnly);
    for (TCalcListSwitch* item : {m->HECalculationKind(), m->HEType(), m->HEFlowInputD(),
                                  m->HEFlowInputR(), m->HEDivision(), m->HEUNRRe()})
        item->SetSwitchStatus(0);
    m->Deposits()->SetChecked(false);
    // A status already 0 raises no change: the connectors are set here.
    m->SwitchModeConnectors();
    m->SwitchFlowConnectors();
}
