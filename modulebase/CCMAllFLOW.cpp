/*
 * Embeds one flow module in a document and runs the data exchange between the two. The constructor
 * puts a calculation source in front of the embedded module and points five links at it: one for
 * the common items and four for the alternative flow inputs. The document's switch settings travel
 * in over the common link, and the embedded switches then enable the input link that fits. That
 * link carries the given flows in and the remaining flows back. The item accessors hold no state
 * of their own and pass straight through to the embedded module.
 */
#include "modulebase/CCMAllFLOW.h"

#include "base/procs/BasicProc.h"
#include "modulebase/CMFlow.h"
#include "modulebase/CompoundLinks.h"

#include <initializer_list>

namespace {

// A switch index that QmOrQv and QmOrQvMoist never take: links registered
// for it are disabled at every change of the switch.
constexpr int32_t cNeverSelected = 9;

} // namespace

TCCMAllFlow::TCCMAllFlow(QObject* AOwner)
    : TCompoundCalcModule(AOwner), fCMFlowX(new TCMAllFlow(this)),
      fCalcSourceFlowX(new TCalcSource(this)), fCalcConnectorFlowX(new TCalcConnector(this)),
      fCalcConnectorInpQmX(new TCalcConnector(this)),
      fCalcConnectorInpQvQnX(new TCalcConnector(this)),
      fCalcConnectorInpQnTrX(new TCalcConnector(this)),
      fCalcConnectorInpQnFX(new TCalcConnector(this)) {
    BasicProc::NickName(QStringLiteral("fCMFlowX"), fCMFlowX);
    BasicProc::NickName(QStringLiteral("fCalcSourceFlowX"), fCalcSourceFlowX);
    BasicProc::NickName(QStringLiteral("fCalcConnectorFlowX"), fCalcConnectorFlowX);
    BasicProc::NickName(QStringLiteral("fCalcConnectorInpQmX"), fCalcConnectorInpQmX);
    BasicProc::NickName(QStringLiteral("fCalcConnectorInpQvQnX"), fCalcConnectorInpQvQnX);
    BasicProc::NickName(QStringLiteral("fCalcConnectorInpQnTrX"), fCalcConnectorInpQnTrX);
    BasicProc::NickName(QStringLiteral("fCalcConnectorInpQnFX"), fCalcConnectorInpQnFX);

    // All four input links are registered with both switches, so a change of either one settles
    // the state of all four and two input forms cannot stay enabled side by side. Setting QmOrQv
    // to qoqQv, for example, enables the Qv/Qn link and disables the Qm, QnTr and QnF links. A new
    // input link therefore needs an entry in both lists.
    TCalcListSwitch* qmOrQv = fCMFlowX->QmOrQv();
    qmOrQv->AddConnector(fCalcConnectorInpQmX, qoqQm);
    qmOrQv->AddConnector(fCalcConnectorInpQvQnX, qoqQv);
    qmOrQv->AddConnector(fCalcConnectorInpQnTrX, cNeverSelected);
    qmOrQv->AddConnector(fCalcConnectorInpQnFX, cNeverSelected);
    // The switch changed last decides: moving this one to qqmQnTr enables the QnTr link and also
    // turns off the Qv/Qn link that QmOrQv may have enabled before. The mass flow link has a real
    // index in both switches, because mass flow can be chosen from either.
    TCalcListSwitch* qmOrQvMoist = fCMFlowX->QmOrQvMoist();
    qmOrQvMoist->AddConnector(fCalcConnectorInpQmX, qqmQm);
    qmOrQvMoist->AddConnector(fCalcConnectorInpQnTrX, qqmQnTr);
    qmOrQvMoist->AddConnector(fCalcConnectorInpQnFX, qqmQnF);
    qmOrQvMoist->AddConnector(fCalcConnectorInpQvQnX, cNeverSelected);

    // The links below address this source, not the embedded module itself, so the source has to be
    // tied to the module for their data to reach it.
    fCalcSourceFlowX->SetLinkedCalcModule(fCMFlowX);
    CompoundLinks::ForwardSourceEvents(fCalcSourceFlowX, this);

    for (TCalcConnector* link : {fCalcConnectorFlowX, fCalcConnectorInpQmX, fCalcConnectorInpQvQnX,
                                 fCalcConnectorInpQnTrX, fCalcConnectorInpQnFX})
        link->SetCalcTarget(fCalcSourceFlowX);
    // The starting state is mass flow input. The common link is registered with neither switch and
    // so stays enabled whatever they select; it has to, since it is the one that brings QmOrQv and
    // QmOrQvMoist in from the document.
    fCalcConnectorFlowX->SetEnabled(true);
    fCalcConnectorInpQmX->SetEnabled(true);
    fCalcConnectorInpQvQnX->SetEnabled(false);
    fCalcConnectorInpQnTrX->SetEnabled(false);
    fCalcConnectorInpQnFX->SetEnabled(false);

    // Into the embedded module the document's item is the source, back into
    // the document the embedded module's.
    CompoundLinks::AddConnections(fCalcConnectorFlowX->InConnections(),
                                  {"GasMedium|GasMedium", "LiqMedium|LiqMedium", "Phase|Phase",
                                   "StandardConditions|StandardConditions", "QmOrQv|QmOrQv",
                                   "QmOrQvMoist|QmOrQvMoist", "Rho1|Rho", "RhoN|RhoN",
                                   "RhoNL|RhoNL", "p1|p1", "PN0|PN0", "t1|t1", "TN0|TN0", "z1|z1",
                                   "zn|zn", "PhiRel|PhiRel", "pvw1|pvw1"});
    // On each of the four input links the In and Out lists together name Qm, Qn, QnTr, QnF and Qv
    // exactly once: here one goes in and four come back. A flow listed on both sides would be
    // input and result of the same link.
    CompoundLinks::AddConnections(fCalcConnectorInpQmX->InConnections(), {"Qm|Qm"});
    CompoundLinks::AddConnections(fCalcConnectorInpQmX->OutConnections(),
                                  {"Qn|Qn", "QnTr|QnTr", "QnF|QnF", "Qv|Qv"});
    CompoundLinks::AddConnections(fCalcConnectorInpQvQnX->InConnections(), {"Qn|Qn", "Qv|Qv"});
    CompoundLinks::AddConnections(fCalcConnectorInpQvQnX->OutConnections(),
                                  {"Qm|Qm", "QnTr|QnTr", "QnF|QnF"});
    // Qv goes in next to the normal volume flow on this link, as on the Qn and QnF links, so it is
    // missing from their Out lists.
    CompoundLinks::AddConnections(fCalcConnectorInpQnTrX->InConnections(), {"QnTr|QnTr", "Qv|Qv"});
    CompoundLinks::AddConnections(fCalcConnectorInpQnTrX->OutConnections(),
                                  {"Qm|Qm", "Qn|Qn", "QnF|QnF"});
    CompoundLinks::AddConnections(fCalcConnectorInpQnFX->InConnections(), {"QnF|QnF", "Qv|Qv"});
    CompoundLinks::AddConnections(fCalcConnectorInpQnFX->OutConnections(),
                                  {"Qm|Qm", "Qn|Qn", "QnTr|QnTr"});
}

TCCMAllFlow::~TCCMAllFlow() {
    // The links and the source first, while both modules still stand.
    for (TCalcConnector* link : {fCalcConnectorInpQnFX, fCalcConnectorInpQnTrX,
                                 fCalcConnectorInpQvQnX, fCalcConnectorInpQmX, fCalcConnectorFlowX})
        delete link;
    // The source goes after the links because all five have it as their target. The embedded
    // module is not deleted here; it was created with this object as its owner.
    delete fCalcSourceFlowX;
}

// The common link speaks for all five, which holds as long as sources are set through
// SetCalcSource and not on a single link.
TCalcSource* TCCMAllFlow::GetCalcSource() const {
    return fCalcConnectorFlowX->GetCalcSource();
}

// Disabled links get the source too, so that a later change of a switch finds them ready to
// transfer.
void TCCMAllFlow::SetCalcSource(TCalcSource* Value) {
    for (TCalcConnector* link : {fCalcConnectorFlowX, fCalcConnectorInpQmX, fCalcConnectorInpQvQnX,
                                 fCalcConnectorInpQnTrX, fCalcConnectorInpQnFX})
        link->SetCalcSource(Value);
}

TCalcMessageContainer* TCCMAllFlow::GetCalcMessageContainer() const {
    return fCMFlowX->GetCalcMessages();
}

void TCCMAllFlow::SetCalcMessageContainer(TCalcMessageContainer* Value) {
    fCMFlowX->SetCalcMessages(Value);
}

// The setter is a macro argument of its own, so its name is written out in each line of the list.
// Both generated methods use the same names on the embedded module.
#define FORWARD_ITEM(Type, Name, Setter)                                                           \
    Type* TCCMAllFlow::Name() const {                                                              \
        return fCMFlowX->Name();                                                                   \
    }                                                                                              \
    void TCCMAllFlow::Setter(Type* Value) {                                                        \
        fCMFlowX->Setter(Value);                                                                   \
    }

// The list covers the 17 targets of the common link and the five flows. Names are those of the
// embedded module: Rho() returns the item that the document feeds from its Rho1.
FORWARD_ITEM(TCalcListSwitch, Phase, SetPhase)
FORWARD_ITEM(TCalcListSwitch, GasMedium, SetGasMedium)
FORWARD_ITEM(TCalcListSwitch, LiqMedium, SetLiqMedium)
FORWARD_ITEM(TCalcListSwitch, QmOrQv, SetQmOrQv)
FORWARD_ITEM(TCalcListSwitch, QmOrQvMoist, SetQmOrQvMoist)
FORWARD_ITEM(TCalcListSwitch, StandardConditions, SetStandardConditions)
FORWARD_ITEM(TInOutParameter, Qm, SetQm)
FORWARD_ITEM(TInOutParameter, Qn, SetQn)
FORWARD_ITEM(TInOutParameter, QnTr, SetQnTr)
FORWARD_ITEM(TInOutParameter, QnF, SetQnF)
FORWARD_ITEM(TInOutParameter, Qv, SetQv)
FORWARD_ITEM(TInputParameter, Rho, SetRho)
FORWARD_ITEM(TInputParameter, RhoN, SetRhoN)
FORWARD_ITEM(TInputParameter, RhoNL, SetRhoNL)
FORWARD_ITEM(TInputParameter, p1, Setp1)
FORWARD_ITEM(TInputParameter, t1, Sett1)
FORWARD_ITEM(TInputParameter, TN0, SetTN0)
FORWARD_ITEM(TInputParameter, PN0, SetPN0)
FORWARD_ITEM(TInputParameter, z1, Setz1)
FORWARD_ITEM(TInputParameter, zn, Setzn)
FORWARD_ITEM(TInputParameter, PhiRel, SetPhiRel)
FORWARD_ITEM(TInputParameter, pvw1, Setpvw1)

#undef FORWARD_ITEM
