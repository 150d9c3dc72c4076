// The material compound module: embeds one material data module in a
// document and joins it by item name to the document's material items.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"

// A forward declaration is enough because the header handles the module by pointer only; code that
// calls into the module must include its own header.
class TCMMaterialData;

// The full material data of a pipe or body material. The document supplies
// its temperature as T1, its maximum temperature as T1max, its pressure as
// p1, its wall thickness as Tp and its operating hours as Hz.
class TCCMMaterialData : public TCompoundCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)
    Q_PROPERTY(TDataMultiSwitch* Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TCalcListSwitch* SteelType READ SteelType WRITE SetSteelType)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* TDesign READ TDesign WRITE SetTDesign)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* e READ e WRITE Sete)
    Q_PROPERTY(TInputParameter* hz READ hz WRITE Sethz)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TOverruleParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TOverruleParameter* Alin READ Alin WRITE SetAlin)
    Q_PROPERTY(TOverruleParameter* Blin READ Blin WRITE SetBlin)
    Q_PROPERTY(TOverruleParameter* CM READ CM WRITE SetCM)
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)
    Q_PROPERTY(TOverruleParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TOverruleParameter* RhoM READ RhoM WRITE SetRhoM)
    Q_PROPERTY(TOverruleParameter* RM READ RM WRITE SetRM)
    Q_PROPERTY(TOverruleParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TOverruleParameter* StMax READ StMax WRITE SetStMax)
    Q_PROPERTY(TOverruleParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TOverruleParameter* SrTt READ SrTt WRITE SetSrTt)
    Q_PROPERTY(TOverruleParameter* Rp02_20 READ Rp02_20 WRITE SetRp02_20)
    Q_PROPERTY(TOverruleParameter* Rp10_20 READ Rp10_20 WRITE SetRp10_20)
    Q_PROPERTY(TOverruleParameter* Rm_20 READ Rm_20 WRITE SetRm_20)
    Q_PROPERTY(TOverruleParameter* SrTt_20 READ SrTt_20 WRITE SetSrTt_20)
    Q_PROPERTY(TOverruleParameter* LambdaM READ LambdaM WRITE SetLambdaM)
    Q_PROPERTY(TOverruleParameter* CPM READ CPM WRITE SetCPM)
    Q_PROPERTY(TOverruleParameter* A READ A WRITE SetA)
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)

public:
    // Creates the embedded module (which fills its lists and raises when the
    // material tables cannot be read), its source and the link.
    Q_INVOKABLE explicit TCCMMaterialData(QObject* AOwner = nullptr);
    // Takes the link down before the source, and both before the embedded module, so that no link
    // outlives what it points to.
    ~TCCMMaterialData() override;

    // The document side of the link.
    TCalcSource* GetCalcSource() const;
    // Must be called before the document's items can reach the module, since the constructor sets
    // no document source.
    void SetCalcSource(TCalcSource* Value);
    // These two override the base class, so code that knows just a TCompoundCalcModule still
    // reaches the messages of the embedded module.
    TCalcMessageContainer* GetCalcMessageContainer() const override;
    void SetCalcMessageContainer(TCalcMessageContainer* Value) override;

    // Gives access to the module itself, for work the forwarded items do not cover. The compound
    // keeps ownership, so a caller must not delete it.
    TCMMaterialData* CMMaterialData1() const { return fCMMaterialData1; }
    // GetCalcSource reads from this same connector, so a source set directly on it is also the one
    // the compound reports.
    TCalcConnector* CalcConnectorMaterialData1() const { return fCalcConnectorMaterialData1; }

    // Raised with the compound as sender when the embedded source raises its own.
    TCalcNotifyEvent OnAfterCalculate, OnBeforeCalculate, OnUpdateData;
    // These are public data members and not Qt signals, so QObject::connect does not apply to
    // them. No handler can be in place while the constructor runs, so changes made there go
    // unheard by users of the compound.
    tCalcChangeEvent OnAfterDataChange, OnBeforeDataChange;

    // The getters return the pointer the embedded module gives out, so a change made through it
    // acts on the module's item and not on something the compound holds. A further item needs its
    // property, this pair of declarations, a forwarding line in the source file and, if the
    // document is to share it, a connection entry.
    TCalcListSwitch* NormInput() const;
    // Hands the pointer on unchanged to the embedded module's setter; the compound keeps no
    // reference to it. The same holds for the other item setters below.
    void SetNormInput(TCalcListSwitch* Value);
    TDataMultiSwitch* EN13480Name() const;
    void SetEN13480Name(TDataMultiSwitch* Value);
    TMatDataMultiSwitch* EN13480No() const;
    void SetEN13480No(TMatDataMultiSwitch* Value);
    TDataMultiSwitch* Material() const;
    void SetMaterial(TDataMultiSwitch* Value);
    TDataMultiSwitch* ExpansionClass() const;
    void SetExpansionClass(TDataMultiSwitch* Value);
    TDataMultiSwitch* MaterialClass() const;
    void SetMaterialClass(TDataMultiSwitch* Value);
    TDataMultiSwitch* Condition() const;
    void SetCondition(TDataMultiSwitch* Value);
    TCalcListSwitch* SteelType() const;
    void SetSteelType(TCalcListSwitch* Value);
    TInputParameter* T1() const;
    void SetT1(TInputParameter* Value);
    // Receives the document's T1max, so a document item that is itself called TDesign is not
    // picked up by the link.
    TInputParameter* TDesign() const;
    void SetTDesign(TInputParameter* Value);
    // The embedded module spells this accessor P1, and the forwarding line in the source file
    // joins the two spellings.
    TInputParameter* p1() const;
    // The setter name is Set followed by the item name with its case unchanged, here as in Sete,
    // Sethz and SettMatMax, because the forwarding macro pastes it together. A declaration in
    // another case would have no definition.
    void Setp1(TInputParameter* Value);
    TInputParameter* e() const;
    void Sete(TInputParameter* Value);
    TInputParameter* hz() const;
    void Sethz(TInputParameter* Value);
    TPipeClassSwitch* PipeClass() const;
    void SetPipeClass(TPipeClassSwitch* Value);
    // Although it is a modifiable parameter, the link carries it only inwards.
    // TCCMNormPipeThickness sends an item of the same name out to its document, so when both
    // compounds serve one document, the pipe's value can arrive here as input.
    TModifyParameter* PNValue() const;
    void SetPNValue(TModifyParameter* Value);
    TCalcListSwitch* PNClass() const;
    void SetPNClass(TCalcListSwitch* Value);
    // From here down to pMaxPN the items are results: the link carries them out to the document
    // and none of them in. A document value for one of them therefore does not reach the module
    // over this link.
    TOverruleParameter* Alpha() const;
    void SetAlpha(TOverruleParameter* Value);
    TOverruleParameter* Alin() const;
    void SetAlin(TOverruleParameter* Value);
    TOverruleParameter* Blin() const;
    void SetBlin(TOverruleParameter* Value);
    TOverruleParameter* CM() const;
    void SetCM(TOverruleParameter* Value);
    // K, tMatMax, tMatMin and pMaxPN are TModifyParameter, whereas the other results are
    // TOverruleParameter, so the document's matching items have to be looked up with the right
    // type.
    TModifyParameter* K() const;
    void SetK(TModifyParameter* Value);
    TOverruleParameter* EM() const;
    void SetEM(TOverruleParameter* Value);
    TOverruleParameter* RhoM() const;
    void SetRhoM(TOverruleParameter* Value);
    TOverruleParameter* RM() const;
    void SetRM(TOverruleParameter* Value);
    TOverruleParameter* Rp02() const;
    void SetRp02(TOverruleParameter* Value);
    TOverruleParameter* StMax() const;
    void SetStMax(TOverruleParameter* Value);
    TOverruleParameter* Rp10() const;
    void SetRp10(TOverruleParameter* Value);
    TOverruleParameter* SrTt() const;
    void SetSrTt(TOverruleParameter* Value);
    // The four items ending in _20 have connection entries of their own, so they reach the
    // document beside Rp02, Rp10, RM and SrTt and do not replace them.
    TOverruleParameter* Rp02_20() const;
    void SetRp02_20(TOverruleParameter* Value);
    TOverruleParameter* Rp10_20() const;
    void SetRp10_20(TOverruleParameter* Value);
    TOverruleParameter* Rm_20() const;
    void SetRm_20(TOverruleParameter* Value);
    TOverruleParameter* SrTt_20() const;
    void SetSrTt_20(TOverruleParameter* Value);
    TOverruleParameter* LambdaM() const;
    void SetLambdaM(TOverruleParameter* Value);
    TOverruleParameter* CPM() const;
    void SetCPM(TOverruleParameter* Value);
    TOverruleParameter* A() const;
    void SetA(TOverruleParameter* Value);
    TModifyParameter* tMatMax() const;
    void SettMatMax(TModifyParameter* Value);
    TModifyParameter* tMatMin() const;
    void SettMatMin(TModifyParameter* Value);
    // Last of the results, and reported on its own: PNValue and PNClass go in, pMaxPN comes back.
    TModifyParameter* pMaxPN() const;
    void SetpMaxPN(TModifyParameter* Value);

private:
    // Set once in the constructor and not changed afterwards, so the accessors use it without a
    // null check. It is owned through the QObject parent.
    TCMMaterialData* fCMMaterialData1;
    // Created as a child like the module, but deleted explicitly in the destructor to fix the
    // order.
    TCalcSource* fCalcSourceMaterialData1;
    // The only connector of this compound, holding both the in list and the out list.
    TCalcConnector* fCalcConnectorMaterialData1;
};
