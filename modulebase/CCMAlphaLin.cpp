/*
 * Embeds one material data module in a document and exchanges items with it over a single link
 * that is enabled from the start. The document's material selection, pressure class, temperatures
 * and pressure go in; expansion coefficients, temperature limits, permitted pressure and K come
 * back. The link targets a calculation source tied to the embedded module, and the events of that
 * source are passed on through the compound. The accessors work directly on the embedded module's
 * items.
 */
#include "modulebase/CCMAlphaLin.h"

#include "base/procs/BasicProc.h"
#include "modulebase/CMMaterialData.h"
#include "modulebase/CompoundLinks.h"

#include <initializer_list>

TCCMALphaLin::TCCMALphaLin(QObject* AOwner)
    : TCompoundCalcModule(AOwner), fCMAlphaLin1(new TCMMaterialData(this)),
      fCalcSourceAlphaLin1(new TCalcSource(this)),
      fCalcConnectorAlphaLin1(new TCalcConnector(this)) {
    BasicProc::NickName(QStringLiteral("fCMAlphaLin1"), fCMAlphaLin1);
    BasicProc::NickName(QStringLiteral("fCalcSourceAlphaLin1"), fCalcSourceAlphaLin1);
    BasicProc::NickName(QStringLiteral("fCalcConnectorAlphaLin1"), fCalcConnectorAlphaLin1);

    // The source must stand for the embedded module before data can pass, since the link has the
    // source as its target and does not know the module.
    fCalcSourceAlphaLin1->SetLinkedCalcModule(fCMAlphaLin1);
    CompoundLinks::ForwardSourceEvents(fCalcSourceAlphaLin1, this);
    fCalcConnectorAlphaLin1->SetCalcTarget(fCalcSourceAlphaLin1);
    fCalcConnectorAlphaLin1->SetEnabled(true);

    // Into the embedded module the document's item is the source, back into
    // the document the embedded module's.
    CompoundLinks::AddConnections(
        fCalcConnectorAlphaLin1->InConnections(),
        {"Condition|Condition", "NormInput|NormInput", "EN13480No|EN13480No",
         "EN13480Name|EN13480Name", "ExpansionClass|ExpansionClass", "Material|Material",
         "MaterialClass|MaterialClass", "PipeClass|PipeClass", "PNValue|PNValue", "PNClass|PNClass",
         "T1|T1", "T1max|TDesign", "p1|p1"});
    // No item appears in both lists, so a result written back to the document does not return as
    // an input over this link.
    CompoundLinks::AddConnections(fCalcConnectorAlphaLin1->OutConnections(),
                                  {"Blin|Blin", "Alin|Alin", "tMatMax|tMatMax", "tMatMin|tMatMin",
                                   "pMaxPN|pMaxPN", "Alpha|Alpha", "K|K"});
}

TCCMALphaLin::~TCCMALphaLin() {
    // The link and the source first, while both modules still stand; the embedded module before the
    // base class goes.
    delete fCalcConnectorAlphaLin1;
    // The source follows the link that targets it and precedes the module it is linked to, the
    // reverse of the order of creation.
    delete fCalcSourceAlphaLin1;
    delete fCMAlphaLin1;
    // From here on CMAlphaLin1() returns null, and the item and message accessors, which
    // dereference the pointer, can no longer be used.
    fCMAlphaLin1 = nullptr;
}

// The source lives in the link, not in a field of this class, so getter and setter cannot
// disagree.
TCalcSource* TCCMALphaLin::GetCalcSource() const {
    return fCalcConnectorAlphaLin1->GetCalcSource();
}

void TCCMALphaLin::SetCalcSource(TCalcSource* Value) {
    fCalcConnectorAlphaLin1->SetCalcSource(Value);
}

TCalcMessageContainer* TCCMALphaLin::GetCalcMessageContainer() const {
    return fCMAlphaLin1->GetCalcMessages();
}

void TCCMALphaLin::SetCalcMessageContainer(TCalcMessageContainer* Value) {
    fCMAlphaLin1->SetCalcMessages(Value);
}

// Token pasting keeps the case of the name, so tMatMax yields SettMatMax, and the header has to
// declare the setters in that spelling.
#define FORWARD_ITEM(Type, Name, Embedded)                                                         \
    Type* TCCMALphaLin::Name() const {                                                             \
        return fCMAlphaLin1->Embedded();                                                           \
    }                                                                                              \
    void TCCMALphaLin::Set##Name(Type* Value) {                                                    \
        fCMAlphaLin1->Set##Embedded(Value);                                                        \
    }

// Both names are equal in every line here. TDesign is the item that the document feeds from T1max,
// and p1 is connected above but has no accessor in this list, so it is reached through
// CMAlphaLin1().
FORWARD_ITEM(TCalcListSwitch, NormInput, NormInput)
FORWARD_ITEM(TDataMultiSwitch, EN13480Name, EN13480Name)
FORWARD_ITEM(TMatDataMultiSwitch, EN13480No, EN13480No)
FORWARD_ITEM(TDataMultiSwitch, Material, Material)
FORWARD_ITEM(TDataMultiSwitch, ExpansionClass, ExpansionClass)
FORWARD_ITEM(TDataMultiSwitch, MaterialClass, MaterialClass)
FORWARD_ITEM(TDataMultiSwitch, Condition, Condition)
FORWARD_ITEM(TPipeClassSwitch, PipeClass, PipeClass)
FORWARD_ITEM(TModifyParameter, PNValue, PNValue)
FORWARD_ITEM(TCalcListSwitch, PNClass, PNClass)
FORWARD_ITEM(TOverruleParameter, Alpha, Alpha)
FORWARD_ITEM(TOverruleParameter, Alin, Alin)
FORWARD_ITEM(TOverruleParameter, Blin, Blin)
FORWARD_ITEM(TModifyParameter, tMatMax, tMatMax)
FORWARD_ITEM(TModifyParameter, tMatMin, tMatMin)
FORWARD_ITEM(TModifyParameter, K, K)
FORWARD_ITEM(TInputParameter, T1, T1)
FORWARD_ITEM(TInputParameter, TDesign, TDesign)
FORWARD_ITEM(TModifyParameter, pMaxPN, pMaxPN)

#undef FORWARD_ITEM
