/*
 * Embeds one standard-pipe module and joins it to a document over three links that share one
 * target, the embedded module's source. The main link stays on and brings the choices in, among
 * them EnterDi, and that switch decides which of the two size links works. With DN and PN chosen,
 * the sizes flow from the module to the document; with outer diameter and wall chosen, those two
 * flow the other way and only the inner diameter returns. Item accessors, index searches and
 * messages pass straight to the embedded module.
 */
#include "modulebase/CCMNormPipeThickness.h"

#include "base/procs/BasicProc.h"
#include "modulebase/CMNormPipeThickness.h"
#include "modulebase/CompoundLinks.h"

#include <initializer_list>

TCCMNormPipeThickness::TCCMNormPipeThickness(QObject* AOwner)
    : TCompoundCalcModule(AOwner), fCMNormPipeThickness1(new TCMNormPipeThickness(this)),
      fCalcSourceNormPipeThickness1(new TCalcSource(this)),
      fCalcConnectorNormPipeThickness1(new TCalcConnector(this)),
      fCalcConnectorPNDN(new TCalcConnector(this)), fCalcConnectorDaTp(new TCalcConnector(this)) {
    BasicProc::NickName(QStringLiteral("fCMNormPipeThickness1"), fCMNormPipeThickness1);
    BasicProc::NickName(QStringLiteral("fCalcSourceNormPipeThickness1"),
                        fCalcSourceNormPipeThickness1);
    BasicProc::NickName(QStringLiteral("fCalcConnectorNormPipeThickness1"),
                        fCalcConnectorNormPipeThickness1);
    BasicProc::NickName(QStringLiteral("fCalcConnectorPNDN"), fCalcConnectorPNDN);
    BasicProc::NickName(QStringLiteral("fCalcConnectorDaTp"), fCalcConnectorDaTp);

    TCMNormPipeThickness* pipe = fCMNormPipeThickness1;
    // The switch gets both the links and the items that belong to each of its states, so a new
    // state or size item has to be registered here as well as in the connection lists.
    TCalcListSwitch* enterDi = pipe->EnterDi();
    enterDi->AddConnector(fCalcConnectorDaTp, edDoAndT);
    enterDi->AddConnector(fCalcConnectorPNDN, edDnAndPn);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{pipe->DaP(), pipe->tP()})
        enterDi->AddParameter(item, edDoAndT);
    // DaP and tP belong to both states, DN, PipeClass and PN to this one alone. The list type is
    // spelled out because the getters return different pointer types, from which the compiler
    // could not deduce a common one.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             pipe->DaP(), pipe->DN(), pipe->PipeClass(), pipe->PN(), pipe->tP()})
        enterDi->AddParameter(item, edDnAndPn);

    // The source is linked and its events are forwarded only after the switch is set up, so the
    // set-up itself is not reported through the compound.
    fCalcSourceNormPipeThickness1->SetLinkedCalcModule(pipe);
    CompoundLinks::ForwardSourceEvents(fCalcSourceNormPipeThickness1, this);

    for (TCalcConnector* link :
         {fCalcConnectorNormPipeThickness1, fCalcConnectorPNDN, fCalcConnectorDaTp})
        link->SetCalcTarget(fCalcSourceNormPipeThickness1);
    // The main link has to stay on in either state, because it carries EnterDi itself; without it
    // the document's next choice would not arrive.
    fCalcConnectorNormPipeThickness1->SetEnabled(true);
    fCalcConnectorPNDN->SetEnabled(true);
    // The starting state matches DN and PN. The two size links must not be on together, since DaP
    // and tP leave the module over one and enter it over the other.
    fCalcConnectorDaTp->SetEnabled(false);

    // Into the embedded module the document's item is the source, back into
    // the document the embedded module's.
    const auto add = [](TConnections* Connections, std::initializer_list<const char*> Entries) {
        for (const char* entry : Entries)
            Connections->AddConnection(QString::fromLatin1(entry));
    };
    add(fCalcConnectorNormPipeThickness1->InConnections(),
        {"CheckP1|CheckP1", "NoPNFilter|NoPNFilter", "p1|p1", "DNV|DNV", "EnterDi|EnterDi", "DN|DN",
         "PipeClass|PipeClass", "PNClass|PNClass", "PN|PN"});
    // PNValue returns over the main link, so the document receives it in both states.
    add(fCalcConnectorNormPipeThickness1->OutConnections(), {"PNValue|PNValue"});
    add(fCalcConnectorPNDN->OutConnections(), {"DaP|DaP", "DiP|DiP", "tP|tP"});
    // Takes in the two sizes the document enters, and the out list below returns DiP alone, so the
    // entered values are not overwritten by the module.
    add(fCalcConnectorDaTp->InConnections(), {"DaP|DaP", "tP|tP"});
    add(fCalcConnectorDaTp->OutConnections(), {"DiP|DiP"});
}

TCCMNormPipeThickness::~TCCMNormPipeThickness() {
    // The links and the source first, while both modules still stand.
    for (TCalcConnector* link :
         {fCalcConnectorDaTp, fCalcConnectorPNDN, fCalcConnectorNormPipeThickness1})
        delete link;
    // The embedded module is not deleted here; it goes with the remaining children in the QObject
    // destructor.
    delete fCalcSourceNormPipeThickness1;
}

// Reads the main link only, which speaks for all three as long as sources are set through
// SetCalcSource and not on a single connector.
TCalcSource* TCCMNormPipeThickness::GetCalcSource() const {
    return fCalcConnectorNormPipeThickness1->GetCalcSource();
}

// The size link that is switched off gets the source too, so it is ready when EnterDi changes and
// needs no further call.
void TCCMNormPipeThickness::SetCalcSource(TCalcSource* Value) {
    for (TCalcConnector* link :
         {fCalcConnectorNormPipeThickness1, fCalcConnectorPNDN, fCalcConnectorDaTp})
        link->SetCalcSource(Value);
}

TCalcMessageContainer* TCCMNormPipeThickness::GetCalcMessageContainer() const {
    return fCMNormPipeThickness1->GetCalcMessages();
}

void TCCMNormPipeThickness::SetCalcMessageContainer(TCalcMessageContainer* Value) {
    fCMNormPipeThickness1->SetCalcMessages(Value);
}

// This and the three searches below ask the embedded module directly, so they answer from what it
// holds now and not from document values that no link has brought in yet.
int32_t TCCMNormPipeThickness::FirstPNIndex() const {
    return fCMNormPipeThickness1->FirstPNIndex();
}

int32_t TCCMNormPipeThickness::FirstDNIndex1(Extended MyDNV, Extended MyT) {
    return fCMNormPipeThickness1->FirstDNIndex1(MyDNV, MyT);
}

int32_t TCCMNormPipeThickness::FirstDNIndex2(const QString& MyDNText, Extended MyDNV) {
    return fCMNormPipeThickness1->FirstDNIndex2(MyDNText, MyDNV);
}

int32_t TCCMNormPipeThickness::FirstDNIndex3(Extended MyDNV) {
    return fCMNormPipeThickness1->FirstDNIndex3(MyDNV);
}

// The getter name is the same on both sides here, so one Name is enough, and the setter is written
// out in full: (tP, SettP) yields tP() and SettP().
#define FORWARD_ITEM(Type, Name, Setter)                                                           \
    Type* TCCMNormPipeThickness::Name() const {                                                    \
        return fCMNormPipeThickness1->Name();                                                      \
    }                                                                                              \
    void TCCMNormPipeThickness::Setter(Type* Value) {                                              \
        fCMNormPipeThickness1->Setter(Value);                                                      \
    }

FORWARD_ITEM(TCalcListSwitch, EnterDi, SetEnterDi)
FORWARD_ITEM(TDataListSwitch, DN, SetDN)
FORWARD_ITEM(TPipeClassSwitch, PipeClass, SetPipeClass)
FORWARD_ITEM(TDataListSwitch, PN, SetPN)
FORWARD_ITEM(TCalcSwitch, CheckP1, SetCheckP1)
FORWARD_ITEM(TCalcSwitch, NoPNFilter, SetNoPNFilter)
FORWARD_ITEM(TModifyParameter, DaP, SetDaP)
FORWARD_ITEM(TInOutParameter, DiP, SetDiP)
FORWARD_ITEM(TModifyParameter, tP, SettP)
FORWARD_ITEM(TModifyParameter, PNValue, SetPNValue)
FORWARD_ITEM(TInputParameter, P1, SetP1)
FORWARD_ITEM(TInputParameter, DNV, SetDNV)

#undef FORWARD_ITEM
