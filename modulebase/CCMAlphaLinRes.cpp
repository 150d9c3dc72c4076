/*
 * Embeds a material data module for a second set of material items, whose document names end in
 * Res. One enabled link translates between those names and the plain names of the embedded module:
 * the selection and two temperatures go in, and Alpha, K and the temperature limits come back. The
 * accessors do the same renaming for callers, and the default expansion class is handed through to
 * the embedded module.
 */
#include "modulebase/CCMAlphaLinRes.h"

#include "base/procs/BasicProc.h"
#include "modulebase/CMMaterialData.h"
#include "modulebase/CompoundLinks.h"

#include <initializer_list>

TCCMALphaLinRes::TCCMALphaLinRes(QObject* AOwner)
    : TCompoundCalcModule(AOwner), fCMAlphaLin1(new TCMMaterialData(this)),
      fCalcSourceAlphaLin1(new TCalcSource(this)),
      fCalcConnectorAlphaLin1(new TCalcConnector(this)) {
    BasicProc::NickName(QStringLiteral("fCMAlphaLin1"), fCMAlphaLin1);
    BasicProc::NickName(QStringLiteral("fCalcSourceAlphaLin1"), fCalcSourceAlphaLin1);
    BasicProc::NickName(QStringLiteral("fCalcConnectorAlphaLin1"), fCalcConnectorAlphaLin1);

    // Link, source and module form a chain: the link targets the source, and the source is tied to
    // the module.
    fCalcSourceAlphaLin1->SetLinkedCalcModule(fCMAlphaLin1);
    CompoundLinks::ForwardSourceEvents(fCalcSourceAlphaLin1, this);
    fCalcConnectorAlphaLin1->SetCalcTarget(fCalcSourceAlphaLin1);
    fCalcConnectorAlphaLin1->SetEnabled(true);

    // Into the embedded module the document's item is the source, back into
    // the document the embedded module's.
    CompoundLinks::AddConnections(fCalcConnectorAlphaLin1->InConnections(),
                                  {"ExpansionClassRes|ExpansionClass", "NormInputRes|NormInput",
                                   "EN13480NoRes|EN13480No", "EN13480NameRes|EN13480Name",
                                   "MaterialRes|Material", "MaterialClassRes|MaterialClass",
                                   "T1|T1", "T1max|TDesign"});
    // The order of the names turns round here: Alpha is the embedded item and AlphaRes the
    // document's. In the In list above, MaterialRes is the document's item and Material the
    // embedded one. T1 and T1max carry no suffix in the document.
    CompoundLinks::AddConnections(
        fCalcConnectorAlphaLin1->OutConnections(),
        {"Alpha|AlphaRes", "K|KRes", "tMatMax|tMatMaxRes", "tMatMin|tMatMinRes"});

    // Replaces the default that the embedded module came with, so each new object of this class
    // starts from this one. SetDefaultExpansionClass can change it afterwards.
    fCMAlphaLin1->SetDefaultExpansionClass(QStringLiteral("Stahl V"));
}

TCCMALphaLinRes::~TCCMALphaLinRes() {
    // The link and the source first, while both modules still stand.
    delete fCalcConnectorAlphaLin1;
    // Deleted after the link that targets it. The embedded module is left to its owner, this
    // object.
    delete fCalcSourceAlphaLin1;
}

TCalcSource* TCCMALphaLinRes::GetCalcSource() const {
    return fCalcConnectorAlphaLin1->GetCalcSource();
}

void TCCMALphaLinRes::SetCalcSource(TCalcSource* Value) {
    fCalcConnectorAlphaLin1->SetCalcSource(Value);
}

TCalcMessageContainer* TCCMALphaLinRes::GetCalcMessageContainer() const {
    return fCMAlphaLin1->GetCalcMessages();
}

void TCCMALphaLinRes::SetCalcMessageContainer(TCalcMessageContainer* Value) {
    fCMAlphaLin1->SetCalcMessages(Value);
}

// The value is kept in the embedded module alone, so a change made there directly shows here as
// well.
QString TCCMALphaLinRes::DefaultExpansionClass() const {
    return fCMAlphaLin1->DefaultExpansionClass();
}

void TCCMALphaLinRes::SetDefaultExpansionClass(const QString& Value) {
    fCMAlphaLin1->SetDefaultExpansionClass(Value);
}

// Name is the name on this class and Embedded the one on the material module. The line for
// MaterialRes and Material, for example, makes MaterialRes() return Material() and
// SetMaterialRes() call SetMaterial().
#define FORWARD_ITEM(Type, Name, Embedded)                                                         \
    Type* TCCMALphaLinRes::Name() const {                                                          \
        return fCMAlphaLin1->Embedded();                                                           \
    }                                                                                              \
    void TCCMALphaLinRes::Set##Name(Type* Value) {                                                 \
        fCMAlphaLin1->Set##Embedded(Value);                                                        \
    }

// ExpansionClass keeps its plain name here although the document's item is ExpansionClassRes. A
// new item needs a line in this list, and a connection in the constructor if it is to be exchanged
// with the document.
FORWARD_ITEM(TCalcListSwitch, NormInputRes, NormInput)
FORWARD_ITEM(TDataMultiSwitch, EN13480NameRes, EN13480Name)
FORWARD_ITEM(TMatDataMultiSwitch, EN13480NoRes, EN13480No)
FORWARD_ITEM(TDataMultiSwitch, MaterialRes, Material)
FORWARD_ITEM(TDataMultiSwitch, MaterialClassRes, MaterialClass)
FORWARD_ITEM(TOverruleParameter, AlphaRes, Alpha)
FORWARD_ITEM(TModifyParameter, KRes, K)
FORWARD_ITEM(TModifyParameter, tMatMaxRes, tMatMax)
FORWARD_ITEM(TModifyParameter, tMatMinRes, tMatMin)
FORWARD_ITEM(TDataMultiSwitch, ExpansionClass, ExpansionClass)
FORWARD_ITEM(TInputParameter, T1, T1)
FORWARD_ITEM(TInputParameter, TDesign, TDesign)

#undef FORWARD_ITEM
