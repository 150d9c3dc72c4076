#include "modulebase/CustomSCMSubstancesMaterialPipe.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CompoundLinks.h"
#include "modulebase/UDBMaterialInterface.h"

#include <initializer_list>

using CompoundLinks::RemoveConnections;

namespace {

void SetDetailLevels(std::initializer_list<TCalcItem*> Items, TEDetailLevel Level) {
    for (TCalcItem* item : Items)
        if (item) item->SetDetailLevel(Level);
}

} // namespace

// ---- one operating point ----------------------------------------------------------------

TCustomSCMSubstancesMaterialPipe::TCustomSCMSubstancesMaterialPipe(QObject* AOwner)
    : TCustomSCMSubstances(AOwner) {
    fFCCMNormPipeThickness1 = new TCCMNormPipeThickness(this);
    BasicProc::NickName(QStringLiteral("FCCMNormPipeThickness1"), fFCCMNormPipeThickness1);
    fFCCMMaterialData1 = new TCCMMaterialData(this);
    BasicProc::NickName(QStringLiteral("FCCMMaterialData1"), fFCCMMaterialData1);
}

TCustomSCMSubstancesMaterialPipe::~TCustomSCMSubstancesMaterialPipe() = default;

TCustomMCMSubstancesMaterialPipe*
TCustomSCMSubstancesMaterialPipe::GetMainCalcModuleSubstancesMaterialPipe() const {
    return qobject_cast<TCustomMCMSubstancesMaterialPipe*>(GetMainCalcModule());
}

bool TCustomSCMSubstancesMaterialPipe::CCMNormPipeThicknessActive() const {
    return fFCCMNormPipeThickness1->GetActive();
}

void TCustomSCMSubstancesMaterialPipe::SetCCMNormPipeThicknessActive(bool Value) {
    fFCCMNormPipeThickness1->SetActive(Value);
}

void TCustomSCMSubstancesMaterialPipe::Init() {
    TCustomSCMSubstances::Init();
    fFCCMNormPipeThickness1->SetCalcSource(CalcSourceCustomMCM1());
    fFCCMMaterialData1->SetCalcSource(CalcSourceCustomMCM1());
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
    TCalcListSwitch* enterDi = m->EnterDi();
    enterDi->AddParameter(m->DaP(), edDoAndT);
    enterDi->AddParameter(m->tp(), edDoAndT);
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->DaP()), static_cast<TCalcItem*>(m->DN()),
                            static_cast<TCalcItem*>(m->PipeClass()),
                            static_cast<TCalcItem*>(m->PN()), static_cast<TCalcItem*>(m->tp())})
        enterDi->AddParameter(item, edDnAndPn);
    enterDi->AddRadioItem(m->DiP(), edDi);
    enterDi->AddRadioItem(m->DaP(), edDoAndT);
    enterDi->AddRadioItem(m->tp(), edDoAndT);
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->PipeClass()), static_cast<TCalcItem*>(m->DN()),
          static_cast<TCalcItem*>(m->PN()), static_cast<TCalcItem*>(m->PNClass())})
        enterDi->AddRadioItem(item, edDnAndPn);
    enterDi->SetSwitchStatus(edDnAndPn);
    m->PipeClass()->SetSwitchStatus(-1);
    // The empty third route: no calculation route chosen yet.
    m->NormInput()->SetSwitchStatus(2);
    SetDetailLevels({m->DiP(), m->Alpha(), m->ExpansionClass(), m->DaP(), m->tp(), m->tMatMin(),
                     m->tMatMax(), m->pMaxPN(), m->PNValue(), m->PNClass()},
                    dlHigh);
    m->Material()->SetDetailLevel(dlInvisible);
    m->Material()->SetReadOnly(true);
    m->MaterialClass()->SetReadOnly(true);
    m->ExpansionClass()->SetReadOnly(true);
    for (TCalcItem* item : {m->tMatMax(), m->pMaxPN(), m->tMatMin()})
        item->SetUseInGraphics(false);
    m->DaP()->SynchronizeUnits(m->DiP());
    m->tp()->SynchronizeUnits(m->DiP());
}

void TCustomSCMSubstancesMaterialPipe::Storno() {
    TCustomSCMSubstances::Storno();
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
    m->CheckP1()->SetChecked(true);
    m->NoPNFilter()->SetChecked(false);
    m->PipeClass()->SetDefaultStandardId(UMainOptions::MainOptions()->PreferredPipeClass(),
                                         {m->DaP(), m->DiP(), m->tp()});
    m->NormInput()->SetSwitchStatus(2);
    m->Condition()->SetSwitchStatus(0);
}

#define PIPE_ITEM(Type, Name, Item)                                                                \
    Type* TCustomSCMSubstancesMaterialPipe::Name() const {                                         \
        TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();           \
        return m ? m->Item() : nullptr;                                                            \
    }                                                                                              \
    void TCustomSCMSubstancesMaterialPipe::Set##Name(Type* Value) {                                \
        if (TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe())       \
            m->Set##Item(Value);                                                                   \
    }

PIPE_ITEM(TCalcListSwitch, NormInput, NormInput)
PIPE_ITEM(TDataMultiSwitch, EN13480Name, EN13480Name)
PIPE_ITEM(TMatDataMultiSwitch, EN13480No, EN13480No)
PIPE_ITEM(TDataMultiSwitch, Material, Material)
PIPE_ITEM(TDataMultiSwitch, ExpansionClass, ExpansionClass)
PIPE_ITEM(TDataMultiSwitch, MaterialClass, MaterialClass)
PIPE_ITEM(TDataListSwitch, Condition, Condition)
PIPE_ITEM(TInputParameter, hz, hz)
PIPE_ITEM(TModifyParameter, Alpha, Alpha)
PIPE_ITEM(TModifyParameter, Alin, Alin)
PIPE_ITEM(TModifyParameter, Blin, Blin)
PIPE_ITEM(TModifyParameter, CM, CM)
PIPE_ITEM(TModifyParameter, K, K)
PIPE_ITEM(TModifyParameter, EM, EM)
PIPE_ITEM(TModifyParameter, RhoM, RhoM)
PIPE_ITEM(TModifyParameter, RM, RM)
PIPE_ITEM(TModifyParameter, Rp02, Rp02)
PIPE_ITEM(TModifyParameter, Rp10, Rp10)
PIPE_ITEM(TModifyParameter, SrTt, SrTt)
PIPE_ITEM(TModifyParameter, Rp02_20, Rp02_20)
PIPE_ITEM(TModifyParameter, Rp10_20, Rp10_20)
PIPE_ITEM(TModifyParameter, Rm_20, Rm_20)
PIPE_ITEM(TModifyParameter, SrTt_20, SrTt_20)
PIPE_ITEM(TModifyParameter, LambdaM, LambdaM)
PIPE_ITEM(TModifyParameter, CPM, CPM)
PIPE_ITEM(TModifyParameter, A, A)
PIPE_ITEM(TModifyParameter, SChar, SChar)
PIPE_ITEM(TModifyParameter, tMatMin, tMatMin)
PIPE_ITEM(TModifyParameter, tMatMax, tMatMax)
PIPE_ITEM(TModifyParameter, pMaxPN, pMaxPN)
PIPE_ITEM(TCalcListSwitch, EnterDi, EnterDi)
PIPE_ITEM(TPipeClassSwitch, PipeClass, PipeClass)
PIPE_ITEM(TModifyParameter, PNValue, PNValue)
PIPE_ITEM(TCalcListSwitch, PNClass, PNClass)
PIPE_ITEM(TDataListSwitch, DN, DN)
PIPE_ITEM(TDataListSwitch, PN, PN)
PIPE_ITEM(TCalcSwitch, CheckP1, CheckP1)
PIPE_ITEM(TCalcSwitch, NoPNFilter, NoPNFilter)
PIPE_ITEM(TModifyParameter, DaP, DaP)
PIPE_ITEM(TInputParameter, DiP, DiP)
PIPE_ITEM(TModifyParameter, tP, tp)
PIPE_ITEM(TModifyParameter, DNV, DNV)
#undef PIPE_ITEM

TSCMSubstancesMaterialPipe::TSCMSubstancesMaterialPipe(QObject* AOwner)
    : TCustomSCMSubstancesMaterialPipe(AOwner) {
    auto* main = new TMCMSubstancesMaterialPipe(this);
    main->setObjectName(QStringLiteral("fMCMSubstancesMaterialPipe1"));
    SetMainCalcModule(main);
    Init();
    AfterCreate();
}

// ---- three operating points -------------------------------------------------------------

TCustomSCM3SubstancesMaterialPipe::TCustomSCM3SubstancesMaterialPipe(QObject* AOwner)
    : TCustomSCMSubstancesMaterialPipe(AOwner) {
    fCCMSubstances2 = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances2"), fCCMSubstances2);
    fCCMSubstances3 = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstances3"), fCCMSubstances3);
    fCCMSubstancesX = new TCCMSubstances(this);
    BasicProc::NickName(QStringLiteral("FCCMSubstancesX"), fCCMSubstancesX);
}

TCustomSCM3SubstancesMaterialPipe::~TCustomSCM3SubstancesMaterialPipe() = default;

TCustomMCM3SubstancesMaterialPipe*
TCustomSCM3SubstancesMaterialPipe::GetMainCalcModuleSubstancesMaterialPipe3() const {
    return qobject_cast<TCustomMCM3SubstancesMaterialPipe*>(GetMainCalcModule());
}

void TCustomSCM3SubstancesMaterialPipe::Init() {
    TCustomSCMSubstancesMaterialPipe::Init();
    TCalcSource* source = CalcSourceCustomMCM1();
    for (TCCMSubstances* point : {fCCMSubstances2, fCCMSubstances3, fCCMSubstancesX}) {
        // Each entry of the gas's identity passes only its own quantity.
        TCalcConnector* enterM = point->CalcConnectorEnterMX();
        RemoveConnections(enterM->OutConnections(), {"RhoN|RhoN", "Ri|Ri", "Sg|Sg"});
        RemoveConnections(enterM->InConnections(), {"M|M"});
        CompoundLinks::AddConnections(enterM->InDataPump(), {"M|M"});
        RemoveConnections(point->CalcConnectorEnterRhoNX()->OutConnections(),
                          {"M|M", "Ri|Ri", "Sg|Sg"});
        RemoveConnections(point->CalcConnectorEnterRiX()->OutConnections(),
                          {"RhoN|RhoN", "M|M", "Sg|Sg"});
        RemoveConnections(point->CalcConnectorEnterSgX()->OutConnections(),
                          {"RhoN|RhoN", "M|M", "Ri|Ri"});
    }

    const struct {
        TCCMSubstances* Medium;
        const char* Suffix;
    } points[] = {{fCCMSubstances2, "Ap2"}, {fCCMSubstances3, "Ap3"}, {fCCMSubstancesX, "ApX"}};
    for (const auto& point : points) {
        const QString suffix = QLatin1String(point.Suffix);
        const bool second = point.Medium == fCCMSubstances2;
        TCalcConnector* link = point.Medium->CalcConnectorSubstancesX();
        RemoveConnections(link->InConnections(),
                          {"P1|P1", "T1|T1", "ChangePhase|ChangePhase", "Phase|Phase",
                           "RhoNRiM|RhoNRiM", "StandardConditions|StandardConditions", "PN0|PN0",
                           "TN0|TN0"});
        if (second)
            RemoveConnections(link->InConnections(),
                              {"GasMedium|GasMedium", "PhiRel|PhiRel", "xConc|xConc"});
        // A further point never changes its phase by itself.
        point.Medium->CMSubstancesX()->ChangePhase()->SetChecked(false);
        // The inlet's choices are copied into the point's step module.
        if (second) CompoundLinks::AddConnections(link->InDataPump(), {"GasMedium|GasMedium"});
        CompoundLinks::AddConnections(link->InDataPump(), {"Phase|Phase", "RhoNRiM|RhoNRiM",
                                                           "StandardConditions|StandardConditions",
                                                           "TN0|TN0", "PN0|PN0"});
        for (const char* name : {"P1", "T1", "PhiRel", "xConc"})
            link->InConnections()->AddConnection(QLatin1String(name) + suffix + u'|' +
                                                 QLatin1String(name));
        link->OutConnections()->ClearAllConnections();
        const struct {
            const char* Source;
            const char* Target;
        } outputs[] = {{"CalculatedPhase", "CalculatedPhase"},
                       {"Eta1", "Eta1"},
                       {"Ny1", "Ny1"},
                       {"Pv1", "Pv1"},
                       {"pl1", "pl1"},
                       {"PvW", "PvW1"},
                       {"xMv", "xMv1"},
                       {"xVv", "xVv1"},
                       {"Rho1", "Rho1"},
                       {"h1", "h1"},
                       {"s1", "s1"},
                       {"Tv1", "Tv1"},
                       {"V1", "V1"},
                       {"Z1", "Z1"},
                       {"Cf", "Cf"},
                       {"Kappa1", "Kappa1"}};
        for (const auto& output : outputs)
            link->OutConnections()->AddConnection(QLatin1String(output.Source) + u'|' +
                                                  QLatin1String(output.Target) + suffix);
        point.Medium->SetCalcSource(source);
    }

    TCustomMCM3SubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe3();
    if (!m) return;
    m->ChangePhase()->SetChecked(true);
    m->MessageIfChangePhase()->SetChecked(false);
    m->GasMedium()->SetSwitchStatus(0);
    m->HumidityType()->SetSwitchStatus(0);
    m->PulpeType()->SetSwitchStatus(0);
    m->DissolvedGas()->SetChecked(false);

    const struct {
        TCalcSwitch* Switch;
        const char* Suffix;
    } switches[] = {{m->Use3rdOp(), "Ap3"}, {m->Use2ndOp(), "Ap2"}, {m->UseXthOp(), "ApX"}};
    for (const auto& entry : switches)
        for (const char* name : {"CalculatedPhase",
                                 "T1",
                                 "P1",
                                 "Kappa1",
                                 "Rho1",
                                 "h1",
                                 "s1",
                                 "V1",
                                 "Z1",
                                 "Pv1",
                                 "pl1",
                                 "Tv1",
                                 "Eta1",
                                 "Ny1",
                                 "Cf",
                                 "PvW1",
                                 "xMv1",
                                 "xVv1",
                                 "PhiRel",
                                 "xConc"})
            if (TCalcItem* item =
                    m->CalcItemByName(QLatin1String(name) + QLatin1String(entry.Suffix)))
                entry.Switch->AddParameter(item);

    m->ViscosityType()->AddRadioItem(m->Eta1(), vtDynamic);
    m->ViscosityType()->AddRadioItem(m->Ny1(), vtKinematic);
    m->ViscosityType()->SetSwitchStatus(vtDynamic);
    SetDetailLevels({m->RhoNRiM(),
                     m->StandardConditions(),
                     m->TN0(),
                     m->PN0(),
                     m->Description(),
                     m->Manufacturer(),
                     m->Formula(),
                     m->ChangePhase(),
                     m->MessageIfChangePhase(),
                     m->Tt(),
                     m->Ts(),
                     m->Tc(),
                     m->Pc(),
                     m->Zc(),
                     m->Omega(),
                     m->My(),
                     m->RhoC(),
                     m->Zn(),
                     m->Ri(),
                     m->Sg(),
                     m->M(),
                     m->RhoN(),
                     m->V1(),
                     m->Z1(),
                     m->Tv1(),
                     m->Cf(),
                     m->CfAp2(),
                     m->CfAp3(),
                     m->PvW1(),
                     m->xMv1(),
                     m->xVv1()},
                    dlHigh);
}

void TCustomSCM3SubstancesMaterialPipe::Storno() {
    TCustomSCMSubstancesMaterialPipe::Storno();
}

void TCustomSCM3SubstancesMaterialPipe::SetActive(bool Value) {
    if (!Value) {
        TCustomSCMSubstancesMaterialPipe::SetActive(false);
        return;
    }
    // One calculation, with the points not in use already switched off.
    TModuleUpdateScope bracket(this, true);
    TCustomSCMSubstancesMaterialPipe::SetActive(true);
    ApplyPointStates();
}

void TCustomSCM3SubstancesMaterialPipe::SetCalcMessages(TCalcMessageContainer* Value) {
    TCustomSCMSubstancesMaterialPipe::SetCalcMessages(Value);
    ApplyPointStates();
}

void TCustomSCM3SubstancesMaterialPipe::ApplyPointStates() {
    // A switched-off document keeps every part switched off.
    if (!GetActive()) return;
    fCCMSubstances2->SetActive(fNoOfOps > 1);
    fCCMSubstances3->SetActive(fNoOfOps > 2);
    fCCMSubstancesX->SetActive(fOpXEnabled);
}

void TCustomSCM3SubstancesMaterialPipe::SetNoOfOps(teNoOs Value) {
    if (Value == fNoOfOps) return;
    TModuleUpdateScope bracket(this, true);
    fNoOfOps = Value;
    fCCMSubstances2->SetActive(Value > 1);
    fCCMSubstances3->SetActive(Value > 2);
}

void TCustomSCM3SubstancesMaterialPipe::SetOpXEnabled(bool Value) {
    const bool x = Value && GetActive();
    if (x == fOpXEnabled || !fCCMSubstancesX) return;
    TModuleUpdateScope bracket(this, true);
    fOpXEnabled = x;
    fCCMSubstancesX->SetActive(x);
}

void TCustomSCM3SubstancesMaterialPipe::RemoveMessagesOfOp(int32_t j) {
    TCCMSubstances* point = nullptr;
    switch (j) {
    case 1:
        point = fCCMSubstances1;
        break;
    case 2:
        point = fCCMSubstances2;
        break;
    case 3:
        point = fCCMSubstances3;
        break;
    case 4:
        point = fCCMSubstancesX;
        break;
    default:
        return;
    }
    if (point) point->CMSubstancesX()->RemoveMessages();
}

#define POINT_ITEM(Type, Name)                                                                     \
    Type* TCustomSCM3SubstancesMaterialPipe::Name() const {                                        \
        TCustomMCM3SubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe3();         \
        return m ? m->Name() : nullptr;                                                            \
    }                                                                                              \
    void TCustomSCM3SubstancesMaterialPipe::Set##Name(Type* Value) {                               \
        if (TCustomMCM3SubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe3())     \
            m->Set##Name(Value);                                                                   \
    }

POINT_ITEM(TCalcListSwitch, CalculatedPhaseAp2)
POINT_ITEM(TInputParameter, T1Ap2)
POINT_ITEM(TInputParameter, P1Ap2)
POINT_ITEM(TOverruleParameter, Eta1Ap2)
POINT_ITEM(TOverruleParameter, Pv1Ap2)
POINT_ITEM(TOverruleParameter, pl1Ap2)
POINT_ITEM(TOverruleParameter, Rho1Ap2)
POINT_ITEM(TOverruleParameter, h1Ap2)
POINT_ITEM(TOverruleParameter, s1Ap2)
POINT_ITEM(TOverruleParameter, Kappa1Ap2)
POINT_ITEM(TOverruleParameter, Z1Ap2)
POINT_ITEM(TOverruleParameter, Tv1Ap2)
POINT_ITEM(TOverruleParameter, Ny1Ap2)
POINT_ITEM(TModifyParameter, CfAp2)
POINT_ITEM(TInOutParameter, PhiRelAp2)
POINT_ITEM(TOutputParameter, PvW1Ap2)
POINT_ITEM(TOverruleParameter, xMv1Ap2)
POINT_ITEM(TOverruleParameter, xVv1Ap2)
POINT_ITEM(TInputParameter, xConcAp2)
POINT_ITEM(TCalcListSwitch, CalculatedPhaseAp3)
POINT_ITEM(TInputParameter, T1Ap3)
POINT_ITEM(TInputParameter, P1Ap3)
POINT_ITEM(TOverruleParameter, Eta1Ap3)
POINT_ITEM(TOverruleParameter, Pv1Ap3)
POINT_ITEM(TOverruleParameter, pl1Ap3)
POINT_ITEM(TOverruleParameter, Rho1Ap3)
POINT_ITEM(TOverruleParameter, h1Ap3)
POINT_ITEM(TOverruleParameter, s1Ap3)
POINT_ITEM(TOverruleParameter, Kappa1Ap3)
POINT_ITEM(TOverruleParameter, Z1Ap3)
POINT_ITEM(TOverruleParameter, Tv1Ap3)
POINT_ITEM(TOverruleParameter, Ny1Ap3)
POINT_ITEM(TModifyParameter, CfAp3)
POINT_ITEM(TInOutParameter, PhiRelAp3)
POINT_ITEM(TOutputParameter, PvW1Ap3)
POINT_ITEM(TOverruleParameter, xMv1Ap3)
POINT_ITEM(TOverruleParameter, xVv1Ap3)
POINT_ITEM(TInputParameter, xConcAp3)
POINT_ITEM(TCalcListSwitch, CalculatedPhaseApX)
POINT_ITEM(TInputParameter, T1ApX)
POINT_ITEM(TInputParameter, P1ApX)
POINT_ITEM(TOverruleParameter, Eta1ApX)
POINT_ITEM(TOverruleParameter, Pv1ApX)
POINT_ITEM(TOverruleParameter, pl1ApX)
POINT_ITEM(TOverruleParameter, Rho1ApX)
POINT_ITEM(TOverruleParameter, h1ApX)
POINT_ITEM(TOverruleParameter, s1ApX)
POINT_ITEM(TOverruleParameter, Kappa1ApX)
POINT_ITEM(TOverruleParameter, Z1ApX)
POINT_ITEM(TOverruleParameter, Tv1ApX)
POINT_ITEM(TOverruleParameter, Ny1ApX)
POINT_ITEM(TModifyParameter, CfApX)
POINT_ITEM(TInOutParameter, PhiRelApX)
POINT_ITEM(TOutputParameter, PvW1ApX)
POINT_ITEM(TOverruleParameter, xMv1ApX)
POINT_ITEM(TOverruleParameter, xVv1ApX)
POINT_ITEM(TInputParameter, xConcApX)
POINT_ITEM(TOutputParameter, NoOfEnteredOps)
POINT_ITEM(TOutputParameter, NoOfValidOps)
POINT_ITEM(TCalcSwitch, Use3rdOp)
POINT_ITEM(TCalcSwitch, Use2ndOp)
POINT_ITEM(TCalcSwitch, UseXthOp)
#undef POINT_ITEM

TSCM3SubstancesMaterialPipe::TSCM3SubstancesMaterialPipe(QObject* AOwner)
    : TCustomSCM3SubstancesMaterialPipe(AOwner) {
    auto* main = new TMCM3SubstancesMaterialPipe(this);
    main->setObjectName(QStringLiteral("fMCMSubstancesMaterialPipe1"));
    SetMainCalcModule(main);
    Init();
    AfterCreate();
}
