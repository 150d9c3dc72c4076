/*
 * Embeds one material module in a compound so that a document can work with it through item names
 * alone. Data runs from the document's source through the connector into the embedded module, and
 * the results return through the same connector under the names of its out list. The constructor
 * builds this chain but leaves the document side open until SetCalcSource names it. The item
 * accessors and the message container calls keep no state of their own: they pass straight through
 * to the embedded module.
 */
#include "modulebase/CCMMaterialData.h"

#include "base/procs/BasicProc.h"
#include "modulebase/CMMaterialData.h"
#include "modulebase/CompoundLinks.h"

#include <initializer_list>

// The three parts take this object as their parent, which is possible in the initialiser list
// because the base class is already constructed by then. They are created in the order in which
// the header declares the members, the module first.
TCCMMaterialData::TCCMMaterialData(QObject* AOwner)
    : TCompoundCalcModule(AOwner), fCMMaterialData1(new TCMMaterialData(this)),
      fCalcSourceMaterialData1(new TCalcSource(this)),
      fCalcConnectorMaterialData1(new TCalcConnector(this)) {
    // Each compound of this class gives its children the same three names, so a search by object
    // name is unique only when it starts at one compound.
    fCMMaterialData1->setObjectName(QStringLiteral("fCMMaterialData1"));
    fCalcSourceMaterialData1->setObjectName(QStringLiteral("fCalcSourceMaterialData1"));
    fCalcConnectorMaterialData1->setObjectName(QStringLiteral("fCalcConnectorMaterialData1"));

    // The source represents the embedded module towards the connector: the connector knows only
    // the source, and the source knows the module.
    fCalcSourceMaterialData1->SetLinkedCalcModule(fCMMaterialData1);
    CompoundLinks::ForwardSourceEvents(fCalcSourceMaterialData1, this);
    fCalcConnectorMaterialData1->SetCalcTarget(fCalcSourceMaterialData1);
    // This single link is on from the start and no switch is given control of it, unlike the two
    // size links of TCCMNormPipeThickness.
    fCalcConnectorMaterialData1->SetEnabled(true);

    // Into the embedded module the document's item is the source, back into
    // the document the embedded module's.
    CompoundLinks::AddConnections(
        fCalcConnectorMaterialData1->InConnections(),
        {"NormInput|NormInput", "EN13480No|EN13480No", "EN13480Name|EN13480Name",
         "Material|Material", "ExpansionClass|ExpansionClass", "MaterialClass|MaterialClass",
         "Condition|Condition", "Steeltype|Steeltype", "T1|T1", "T1max|TDesign", "p1|p1", "Tp|E",
         "Hz|Hz", "PipeClass|PipeClass", "PNValue|PNValue", "PNClass|PNClass"});
    // The names on both sides agree in all 22 entries here, while the in list above has two pairs
    // that differ: T1max|TDesign and Tp|E. Entries are plain strings, so the compiler does not
    // notice when an item is renamed on one side only.
    CompoundLinks::AddConnections(fCalcConnectorMaterialData1->OutConnections(),
                                  {"Alpha|Alpha",
                                   "Alin|Alin",
                                   "Blin|Blin",
                                   "CM|CM",
                                   "K|K",
                                   "EM|EM",
                                   "RhoM|RhoM",
                                   "RM|RM",
                                   "Rp02|Rp02",
                                   "StMax|StMax",
                                   "pMaxPN|pMaxPN",
                                   "Rp10|Rp10",
                                   "SrTt|SrTt",
                                   "Rp02_20|Rp02_20",
                                   "Rp10_20|Rp10_20",
                                   "Rm_20|Rm_20",
                                   "SrTt_20|SrTt_20",
                                   "LambdaM|LambdaM",
                                   "CPM|CPM",
                                   "A|A",
                                   "tMatMin|tMatMin",
                                   "tMatMax|tMatMax"});

    // Neither route until the document chooses one.
    fCMMaterialData1->NormInput()->SetSwitchStatus(mnUndef);
}

TCCMMaterialData::~TCCMMaterialData() {
    // The link and the source first, while both modules still stand.
    delete fCalcConnectorMaterialData1;
    // Deleting a child by hand also takes it off its parent's list, so it is not deleted twice.
    // The embedded module is left to the QObject destructor, which runs after this one.
    delete fCalcSourceMaterialData1;
}

TCalcSource* TCCMMaterialData::GetCalcSource() const {
    return fCalcConnectorMaterialData1->GetCalcSource();
}

// Replaces the document side only; the target and the connection lists set up in the constructor
// stay as they are.
void TCCMMaterialData::SetCalcSource(TCalcSource* Value) {
    fCalcConnectorMaterialData1->SetCalcSource(Value);
}

TCalcMessageContainer* TCCMMaterialData::GetCalcMessageContainer() const {
    return fCMMaterialData1->GetCalcMessages();
}

// The compound stores no container itself, so the getter above reads back from the embedded module
// whatever it holds after this call.
void TCCMMaterialData::SetCalcMessageContainer(TCalcMessageContainer* Value) {
    fCMMaterialData1->SetCalcMessages(Value);
}

// Name is the compound's spelling and Embedded the module's, because the two can differ: the entry
// (p1, P1) yields p1() returning the module's P1(), and Setp1() calling its SetP1(). The pasted
// setter name keeps the case of Name, so tMatMax gives SettMatMax.
#define FORWARD_ITEM(Type, Name, Embedded)                                                         \
    Type* TCCMMaterialData::Name() const {                                                         \
        return fCMMaterialData1->Embedded();                                                       \
    }                                                                                              \
    void TCCMMaterialData::Set##Name(Type* Value) {                                                \
        fCMMaterialData1->Set##Embedded(Value);                                                    \
    }

// Each line defines one getter and setter pair that the header must declare with the same type.
// The first 16 items are those fed by the in list, the other 22 those returned by the out list.
FORWARD_ITEM(TCalcListSwitch, NormInput, NormInput)
FORWARD_ITEM(TDataMultiSwitch, EN13480Name, EN13480Name)
FORWARD_ITEM(TMatDataMultiSwitch, EN13480No, EN13480No)
FORWARD_ITEM(TDataMultiSwitch, Material, Material)
FORWARD_ITEM(TDataMultiSwitch, ExpansionClass, ExpansionClass)
FORWARD_ITEM(TDataMultiSwitch, MaterialClass, MaterialClass)
FORWARD_ITEM(TDataMultiSwitch, Condition, Condition)
FORWARD_ITEM(TCalcListSwitch, SteelType, SteelType)
FORWARD_ITEM(TInputParameter, T1, T1)
FORWARD_ITEM(TInputParameter, TDesign, TDesign)
FORWARD_ITEM(TInputParameter, p1, P1)
FORWARD_ITEM(TInputParameter, e, e)
FORWARD_ITEM(TInputParameter, hz, hz)
FORWARD_ITEM(TPipeClassSwitch, PipeClass, PipeClass)
FORWARD_ITEM(TModifyParameter, PNValue, PNValue)
FORWARD_ITEM(TCalcListSwitch, PNClass, PNClass)
FORWARD_ITEM(TOverruleParameter, Alpha, Alpha)
FORWARD_ITEM(TOverruleParameter, Alin, Alin)
FORWARD_ITEM(TOverruleParameter, Blin, Blin)
FORWARD_ITEM(TOverruleParameter, CM, CM)
FORWARD_ITEM(TModifyParameter, K, K)
FORWARD_ITEM(TOverruleParameter, EM, EM)
FORWARD_ITEM(TOverruleParameter, RhoM, RhoM)
FORWARD_ITEM(TOverruleParameter, RM, RM)
FORWARD_ITEM(TOverruleParameter, Rp02, Rp02)
FORWARD_ITEM(TOverruleParameter, StMax, StMax)
FORWARD_ITEM(TOverruleParameter, Rp10, Rp10)
FORWARD_ITEM(TOverruleParameter, SrTt, SrTt)
FORWARD_ITEM(TOverruleParameter, Rp02_20, Rp02_20)
FORWARD_ITEM(TOverruleParameter, Rp10_20, Rp10_20)
FORWARD_ITEM(TOverruleParameter, Rm_20, Rm_20)
FORWARD_ITEM(TOverruleParameter, SrTt_20, SrTt_20)
FORWARD_ITEM(TOverruleParameter, LambdaM, LambdaM)
FORWARD_ITEM(TOverruleParameter, CPM, CPM)
FORWARD_ITEM(TOverruleParameter, A, A)
FORWARD_ITEM(TModifyParameter, tMatMax, tMatMax)
FORWARD_ITEM(TModifyParameter, tMatMin, tMatMin)
FORWARD_ITEM(TModifyParameter, pMaxPN, pMaxPN)

#undef FORWARD_ITEM
