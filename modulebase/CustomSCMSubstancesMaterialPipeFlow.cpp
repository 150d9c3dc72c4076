#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CMFlow.h"
#include "modulebase/CompoundLinks.h"

#include <initializer_list>

namespace {

// Clears the list, then fills it with the entries, each with the point's
// suffix in place of "@".
void ReplaceConnections(TConnections* Connections, std::initializer_list<const char*> Entries,
                        const QString& Suffix) {
    Connections->ClearAllConnections();
    for (const char* entry : Entries)
        Connections->AddConnection(QString::fromLatin1(entry).replace(u'@', Suffix));
}

// The radio items and the starting choices of the two flow-input switches,
// and the items a graph does not offer.
template <class TMain> void InitFlowItems(TMain* m) {
    m->QmOrQv()->AddRadioItem(m->Qm(), qoqQm);
    m->QmOrQv()->AddRadioItem(m->Qn(), qoqQv);
    m->QmOrQv()->AddRadioItem(m->Qv(), qoqQv);
    m->QmOrQv()->SetSwitchStatus(qoqQm);
    m->QmOrQvMoist()->AddRadioItem(m->Qm(), qqmQm);
    m->QmOrQvMoist()->AddRadioItem(m->QnTr(), qqmQnTr);
    m->QmOrQvMoist()->AddRadioItem(m->QnF(), qqmQnF);
    m->QmOrQvMoist()->SetSwitchStatus(qqmQm);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->ViscosityType(), m->PipeClass(), m->EnterDi(), m->QmOrQv(), m->QmOrQvMoist(),
             m->Material(), m->ExpansionClass(), m->MaterialClass(), m->Alin(), m->Blin(),
             m->Phase(), m->GasMedium(), m->RhoNRiM()})
        item->SetUseInGraphics(false);
}

} // namespace

// ---- one operating point ----------------------------------------------------------------

TCustomSCMSubstancesMaterialPipeFlow::TCustomSCMSubstancesMaterialPipeFlow(QObject* AOwner)
    : TCustomSCMSubstancesMaterialPipe(AOwner) {
    fFCCMFlow1 = new TCCMAllFlow(this);
    BasicProc::NickName(QStringLiteral("FCCMFlow1"), fFCCMFlow1);
}

TCustomSCMSubstancesMaterialPipeFlow::~TCustomSCMSubstancesMaterialPipeFlow() = default;

TCustomMCMSubstancesMaterialPipeFlow*
TCustomSCMSubstancesMaterialPipeFlow::GetMCMSubstancesMaterialPipeFow() const {
    return qobject_cast<TCustomMCMSubstancesMaterialPipeFlow*>(GetMainCalcModule());
}

void TCustomSCMSubstancesMaterialPipeFlow::Init() {
    TCustomSCMSubstancesMaterialPipe::Init();
    fFCCMFlow1->SetCalcSource(CalcSourceCustomMCM1());
    if (TCustomMCMSubstancesMaterialPipeFlow* m = GetMCMSubstancesMaterialPipeFow())
        InitFlowItems(m);
}

#define FLOW_ITEM(Type, Name)                                                                      \
    Type* TCustomSCMSubstancesMaterialPipeFlow::Name() const {                                     \
        TCustomMCMSubstancesMaterialPipeFlow* m = GetMCMSubstancesMaterialPipeFow();               \
        return m ? m->Name() : nullptr;                                                            \
    }                                                                                              \
    void TCustomSCMSubstancesMaterialPipeFlow::Set##Name(Type* Value) {                            \
        if (TCustomMCMSubstancesMaterialPipeFlow* m = GetMCMSubstancesMaterialPipeFow())           \
            m->Set##Name(Value);                                                                   \
    }

FLOW_ITEM(TCalcListSwitch, QmOrQv)
FLOW_ITEM(TCalcListSwitch, QmOrQvMoist)
FLOW_ITEM(TInOutParameter, Qm)
FLOW_ITEM(TInOutParameter, Qv)
FLOW_ITEM(TInOutParameter, Qn)
FLOW_ITEM(TInOutParameter, QnTr)
FLOW_ITEM(TInOutParameter, QnF)
#undef FLOW_ITEM

// ---- three operating points -------------------------------------------------------------

TCustomSCM3SubstancesMaterialPipe3Flow::TCustomSCM3SubstancesMaterialPipe3Flow(QObject* AOwner)
    : TCustomSCM3SubstancesMaterialPipe(AOwner) {
    fFCCMFlow1 = new TCCMAllFlow(this);
    BasicProc::NickName(QStringLiteral("FCCMFlow1"), fFCCMFlow1);
    fFCCMFlow2 = new TCCMAllFlow(this);
    BasicProc::NickName(QStringLiteral("FCCMFlow2"), fFCCMFlow2);
    fFCCMFlow3 = new TCCMAllFlow(this);
    BasicProc::NickName(QStringLiteral("FCCMFlow3"), fFCCMFlow3);
    fFCCMFlowX = new TCCMAllFlow(this);
    BasicProc::NickName(QStringLiteral("FCCMFlowX"), fFCCMFlowX);
    fNoOfOps = 3;
    fOpXEnabled = true;
}

TCustomSCM3SubstancesMaterialPipe3Flow::~TCustomSCM3SubstancesMaterialPipe3Flow() = default;

TCustomMCM3SubstancesMaterialPipe3Flow*
TCustomSCM3SubstancesMaterialPipe3Flow::GetMCM3SubstancesMaterialPipe3Flow() const {
    return qobject_cast<TCustomMCM3SubstancesMaterialPipe3Flow*>(GetMainCalcModule());
}

void TCustomSCM3SubstancesMaterialPipe3Flow::Init() {
    TCustomSCM3SubstancesMaterialPipe::Init();
    TCalcSource* source = CalcSourceCustomMCM1();
    fFCCMFlow1->SetCalcSource(source);
    const struct {
        TCCMAllFlow* Flow;
        const char* Suffix;
    } points[] = {{fFCCMFlow2, "Ap2"}, {fFCCMFlow3, "Ap3"}, {fFCCMFlowX, "ApX"}};
    for (const auto& point : points) {
        const QString suffix = QLatin1String(point.Suffix);
        TCCMAllFlow* flow = point.Flow;
        TConnections* common = flow->CalcConnectorFlowX()->InConnections();
        for (const char* entry :
             {"p1|p1", "t1|t1", "z1|z1", "Rho1|Rho", "PhiRel|PhiRel", "xConc|xConc", "pvw1|pvw1"})
            common->DeleteConnection(QString::fromLatin1(entry));
        for (const char* entry : {"p1@|p1", "t1@|t1", "z1@|z1", "Rho1@|Rho", "PhiRel@|PhiRel",
                                  "xConc@|xConc", "pvw1@|pvw1"})
            common->AddConnection(QString::fromLatin1(entry).replace(u'@', suffix));
        ReplaceConnections(flow->CalcConnectorInpQmX()->InConnections(), {"Qm@|Qm"}, suffix);
        ReplaceConnections(flow->CalcConnectorInpQmX()->OutConnections(),
                           {"Qn|Qn@", "QnTr|QnTr@", "QnF|QnF@", "Qv|Qv@"}, suffix);
        ReplaceConnections(flow->CalcConnectorInpQvQnX()->InConnections(), {"Qn@|Qn", "Qv@|Qv"},
                           suffix);
        ReplaceConnections(flow->CalcConnectorInpQvQnX()->OutConnections(),
                           {"Qm|Qm@", "QnTr|QnTr@", "QnF|QnF@"}, suffix);
        ReplaceConnections(flow->CalcConnectorInpQnTrX()->InConnections(), {"QnTr@|QnTr"}, suffix);
        ReplaceConnections(flow->CalcConnectorInpQnTrX()->OutConnections(),
                           {"Qm|Qm@", "Qn|Qn@", "QnF|QnF@", "Qv|Qv@"}, suffix);
        ReplaceConnections(flow->CalcConnectorInpQnFX()->InConnections(), {"QnF@|QnF"}, suffix);
        ReplaceConnections(flow->CalcConnectorInpQnFX()->OutConnections(),
                           {"Qm|Qm@", "Qn|Qn@", "QnTr|QnTr@", "Qv|Qv@"}, suffix);
        flow->SetCalcSource(source);
    }
    // The internal point is always given by its mass flow.
    fFCCMFlowX->CMFlowX()->QmOrQvMoist()->SetSwitchStatus(qqmQm);
    fFCCMFlowX->CMFlowX()->QmOrQv()->SetSwitchStatus(qoqQm);

    TCustomMCM3SubstancesMaterialPipe3Flow* m = GetMCM3SubstancesMaterialPipe3Flow();
    if (!m) return;
    const struct {
        TCalcSwitch* Switch;
        const char* Suffix;
    } switches[] = {{m->Use3rdOp(), "Ap3"}, {m->Use2ndOp(), "Ap2"}, {m->UseXthOp(), "ApX"}};
    for (const auto& entry : switches)
        for (const char* name : {"Qm", "Qv", "Qn", "QnTr", "QnF"})
            if (TCalcItem* item =
                    m->CalcItemByName(QLatin1String(name) + QLatin1String(entry.Suffix)))
                entry.Switch->AddParameter(item);
    InitFlowItems(m);
}

void TCustomSCM3SubstancesMaterialPipe3Flow::ApplyPointStates() {
    TCustomSCM3SubstancesMaterialPipe::ApplyPointStates();
    TCalcMessageContainer* container = GetCalcMessages();
    fFCCMFlow2->SetCalcMessageContainer(fNoOfOps >= 2 ? container : nullptr);
    fFCCMFlow3->SetCalcMessageContainer(fNoOfOps >= 3 ? container : nullptr);
    fFCCMFlowX->SetCalcMessageContainer(fOpXEnabled ? container : nullptr);
}

void TCustomSCM3SubstancesMaterialPipe3Flow::SetNoOfOps(teNoOs Value) {
    if (Value == fNoOfOps) return;
    TModuleUpdateScope bracket(this, true);
    TCustomSCM3SubstancesMaterialPipe::SetNoOfOps(Value);
    fNoOfOps = Value;
    TCalcMessageContainer* container = GetCalcMessages();
    fFCCMFlow2->SetCalcMessageContainer(Value >= 2 ? container : nullptr);
    fFCCMFlow3->SetCalcMessageContainer(Value >= 3 ? container : nullptr);
}

void TCustomSCM3SubstancesMaterialPipe3Flow::SetOpXEnabled(bool Value) {
    const bool x = Value && GetActive();
    if (x == fOpXEnabled || !fFCCMFlowX) return;
    TModuleUpdateScope bracket(this, true);
    TCustomSCM3SubstancesMaterialPipe::SetOpXEnabled(x);
    fOpXEnabled = x;
    fFCCMFlowX->SetCalcMessageContainer(x ? GetCalcMessages() : nullptr);
}

#define FLOW3_ITEM(Type, Name)                                                                     \
    Type* TCustomSCM3SubstancesMaterialPipe3Flow::Name() const {                                   \
        TCustomMCM3SubstancesMaterialPipe3Flow* m = GetMCM3SubstancesMaterialPipe3Flow();          \
        return m ? m->Name() : nullptr;                                                            \
    }                                                                                              \
    void TCustomSCM3SubstancesMaterialPipe3Flow::Set##Name(Type* Value) {                          \
        if (TCustomMCM3SubstancesMaterialPipe3Flow* m = GetMCM3SubstancesMaterialPipe3Flow())      \
            m->Set##Name(Value);                                                                   \
    }

FLOW3_ITEM(TCalcListSwitch, QmOrQv)
FLOW3_ITEM(TCalcListSwitch, QmOrQvMoist)
FLOW3_ITEM(TInOutParameter, Qm)
FLOW3_ITEM(TInOutParameter, Qv)
FLOW3_ITEM(TInOutParameter, Qn)
FLOW3_ITEM(TInOutParameter, QnTr)
FLOW3_ITEM(TInOutParameter, QnF)
FLOW3_ITEM(TInOutParameter, QmAp2)
FLOW3_ITEM(TInOutParameter, QvAp2)
FLOW3_ITEM(TInOutParameter, QnAp2)
FLOW3_ITEM(TInOutParameter, QnTrAp2)
FLOW3_ITEM(TInOutParameter, QnFAp2)
FLOW3_ITEM(TInOutParameter, QmAp3)
FLOW3_ITEM(TInOutParameter, QvAp3)
FLOW3_ITEM(TInOutParameter, QnAp3)
FLOW3_ITEM(TInOutParameter, QnTrAp3)
FLOW3_ITEM(TInOutParameter, QnFAp3)
FLOW3_ITEM(TInOutParameter, QmApX)
FLOW3_ITEM(TInOutParameter, QvApX)
FLOW3_ITEM(TInOutParameter, QnApX)
FLOW3_ITEM(TInOutParameter, QnTrApX)
FLOW3_ITEM(TInOutParameter, QnFApX)
#undef FLOW3_ITEM

TSCM3SubstancesMaterialPipe3Flow::TSCM3SubstancesMaterialPipe3Flow(QObject* AOwner)
    : TCustomSCM3SubstancesMaterialPipe3Flow(AOwner) {
    auto* main = new TMCM3SubstancesMaterialPipe3Flow(this);
    main->setObjectName(QStringLiteral("fMCMSubstances1"));
    SetMainCalcModule(main);
    Init();
    AfterCreate();
}
