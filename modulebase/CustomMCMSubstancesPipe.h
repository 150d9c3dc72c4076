// Main-module bases of the documents that carry a medium and a pipe but no
// full material group: of the material only the selection switches, the
// roughness, the linear expansion and the service limits, which the
// thermal-expansion compound module fills in. One-point and three-point.
#pragma once

#include "core/substances/CustomMCMSubstances.h"

class TMatDataMultiSwitch;

Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")
// The material and pipe items of both bases with their accessors; the
// framework creates them with the document, the bases declare them as
// their properties through FLUVON_SUBSTANCES_PIPE_PROPERTIES.
class TSubstancesPipeItems {
public:
    TCalcListSwitch* NormInput() const { return fNormInput; }
    void SetNormInput(TCalcListSwitch* Value) { fNormInput = Value; }
    TMatDataMultiSwitch* EN13480No() const { return fEN13480No; }
    void SetEN13480No(TMatDataMultiSwitch* Value) { fEN13480No = Value; }
    TDataMultiSwitch* EN13480Name() const { return fEN13480Name; }
    void SetEN13480Name(TDataMultiSwitch* Value) { fEN13480Name = Value; }
    TDataMultiSwitch* Material() const { return fMaterial; }
    void SetMaterial(TDataMultiSwitch* Value) { fMaterial = Value; }
    TDataMultiSwitch* ExpansionClass() const { return fExpansionClass; }
    void SetExpansionClass(TDataMultiSwitch* Value) { fExpansionClass = Value; }
    TDataMultiSwitch* MaterialClass() const { return fMaterialClass; }
    void SetMaterialClass(TDataMultiSwitch* Value) { fMaterialClass = Value; }
    TDataMultiSwitch* Condition() const { return fCondition; }
    void SetCondition(TDataMultiSwitch* Value) { fCondition = Value; }
    TModifyParameter* PNValue() const { return fPNValue; }
    void SetPNValue(TModifyParameter* Value) { fPNValue = Value; }
    TCalcListSwitch* PNClass() const { return fPNClass; }
    void SetPNClass(TCalcListSwitch* Value) { fPNClass = Value; }
    TModifyParameter* K() const { return fK; }
    void SetK(TModifyParameter* Value) { fK = Value; }
    TModifyParameter* Alin() const { return fAlin; }
    void SetAlin(TModifyParameter* Value) { fAlin = Value; }
    TModifyParameter* Blin() const { return fBlin; }
    void SetBlin(TModifyParameter* Value) { fBlin = Value; }
    TModifyParameter* Alpha() const { return fAlpha; }
    void SetAlpha(TModifyParameter* Value) { fAlpha = Value; }
    TModifyParameter* tMatMax() const { return ftMatMax; }
    void SettMatMax(TModifyParameter* Value) { ftMatMax = Value; }
    TModifyParameter* tMatMin() const { return ftMatMin; }
    void SettMatMin(TModifyParameter* Value) { ftMatMin = Value; }
    TModifyParameter* pMaxPN() const { return fpMaxPN; }
    void SetpMaxPN(TModifyParameter* Value) { fpMaxPN = Value; }
    TCalcListSwitch* EnterDi() const { return fEnterDi; }
    void SetEnterDi(TCalcListSwitch* Value) { fEnterDi = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TDataListSwitch* DN() const { return fDN; }
    void SetDN(TDataListSwitch* Value) { fDN = Value; }
    TCalcSwitch* CheckP1() const { return fCheckP1; }
    void SetCheckP1(TCalcSwitch* Value) { fCheckP1 = Value; }
    TCalcSwitch* NoPNFilter() const { return fNoPNFilter; }
    void SetNoPNFilter(TCalcSwitch* Value) { fNoPNFilter = Value; }
    TDataListSwitch* PN() const { return fPN; }
    void SetPN(TDataListSwitch* Value) { fPN = Value; }
    TInOutParameter* DaP() const { return fDaP; }
    void SetDaP(TInOutParameter* Value) { fDaP = Value; }
    TInOutParameter* tp() const { return ftp; }
    void Settp(TInOutParameter* Value) { ftp = Value; }
    TModifyParameter* DNV() const { return fDNV; }
    void SetDNV(TModifyParameter* Value) { fDNV = Value; }
    TInputParameter* DiP() const { return fDiP; }
    void SetDiP(TInputParameter* Value) { fDiP = Value; }

protected:
    TCalcListSwitch* fNormInput = nullptr;
    TMatDataMultiSwitch* fEN13480No = nullptr;
    TDataMultiSwitch* fEN13480Name = nullptr;
    TDataMultiSwitch* fMaterial = nullptr;
    TDataMultiSwitch* fExpansionClass = nullptr;
    TDataMultiSwitch* fMaterialClass = nullptr;
    TDataMultiSwitch* fCondition = nullptr;
    TModifyParameter* fPNValue = nullptr;
    TCalcListSwitch* fPNClass = nullptr;
    TModifyParameter* fK = nullptr;
    TModifyParameter* fAlin = nullptr;
    TModifyParameter* fBlin = nullptr;
    TModifyParameter* fAlpha = nullptr;
    TModifyParameter* ftMatMax = nullptr;
    TModifyParameter* ftMatMin = nullptr;
    TModifyParameter* fpMaxPN = nullptr;
    TCalcListSwitch* fEnterDi = nullptr;
    TPipeClassSwitch* fPipeClass = nullptr;
    TDataListSwitch* fDN = nullptr;
    TCalcSwitch* fCheckP1 = nullptr;
    TCalcSwitch* fNoPNFilter = nullptr;
    TDataListSwitch* fPN = nullptr;
    TInOutParameter* fDaP = nullptr;
    TInOutParameter* ftp = nullptr;
    TModifyParameter* fDNV = nullptr;
    TInputParameter* fDiP = nullptr;
};

// The properties of the items, in the order of the stored documents; moc
// reads the one list for both bases.
#define FLUVON_SUBSTANCES_PIPE_PROPERTIES                                                          \
    Q_PROPERTY(TCalcListSwitch* NormInput READ NormInput WRITE SetNormInput)                       \
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)                   \
    Q_PROPERTY(TDataMultiSwitch* EN13480Name READ EN13480Name WRITE SetEN13480Name)                \
    Q_PROPERTY(TDataMultiSwitch* Material READ Material WRITE SetMaterial)                         \
    Q_PROPERTY(TDataMultiSwitch* ExpansionClass READ ExpansionClass WRITE SetExpansionClass)       \
    Q_PROPERTY(TDataMultiSwitch* MaterialClass READ MaterialClass WRITE SetMaterialClass)          \
    Q_PROPERTY(TDataMultiSwitch* Condition READ Condition WRITE SetCondition)                      \
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)                            \
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)                             \
    Q_PROPERTY(TModifyParameter* K READ K WRITE SetK)                                              \
    Q_PROPERTY(TModifyParameter* Alin READ Alin WRITE SetAlin)                                     \
    Q_PROPERTY(TModifyParameter* Blin READ Blin WRITE SetBlin)                                     \
    Q_PROPERTY(TModifyParameter* Alpha READ Alpha WRITE SetAlpha)                                  \
    Q_PROPERTY(TModifyParameter* tMatMax READ tMatMax WRITE SettMatMax)                            \
    Q_PROPERTY(TModifyParameter* tMatMin READ tMatMin WRITE SettMatMin)                            \
    Q_PROPERTY(TModifyParameter* pMaxPN READ pMaxPN WRITE SetpMaxPN)                               \
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)                             \
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)                      \
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)                                            \
    Q_PROPERTY(TCalcSwitch* CheckP1 READ CheckP1 WRITE SetCheckP1)                                 \
    Q_PROPERTY(TCalcSwitch* NoPNFilter READ NoPNFilter WRITE SetNoPNFilter)                        \
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)                                            \
    Q_PROPERTY(TInOutParameter* DaP READ DaP WRITE SetDaP)                                         \
    Q_PROPERTY(TInOutParameter* tp READ tp WRITE Settp)                                            \
    Q_PROPERTY(TModifyParameter* DNV READ DNV WRITE SetDNV)                                        \
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)

// The one-point base: with the inside diameter entered and the choice shown
// in the reduced view, the reduced view shows the inside diameter instead
// of class, DN, PN, outside diameter and wall.
class TCustomMCMSubstancesPipe : public TCustomMCMSubstances, public TSubstancesPipeItems {
    Q_OBJECT
    FLUVON_SUBSTANCES_PIPE_PROPERTIES

public:
    // The medium items, then the pipe items in their order.
    explicit TCustomMCMSubstancesPipe(QObject* AOwner = nullptr);
    ~TCustomMCMSubstancesPipe() override;

    // The framework's translation, then the captions of DN and PN for the pipe class.
    void DoAfterTranslate() override;
    void Calculate() override;
    // A new pipe class relabels DN and PN and, unless the document is being
    // loaded, gives the diameters and the wall the class's unit (inch for
    // ANSI, else the first unit), whatever way the pipe is entered.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
};
// The three-point base: the way the pipe is entered decides which pipe
// items the reduced view shows; the outside diameter, the inside diameter
// and the wall follow the pipe class's unit.
class TCustomMCM3SubstancesPipe : public CustomMCMSubstances::TCustomMCM3Substances,
                                  public TSubstancesPipeItems {
    Q_OBJECT
    FLUVON_SUBSTANCES_PIPE_PROPERTIES

public:
    // The medium items, then the pipe items in their order.
    explicit TCustomMCM3SubstancesPipe(QObject* AOwner = nullptr);
    ~TCustomMCM3SubstancesPipe() override;

    // The framework's translation, then the captions of DN and PN for the pipe class.
    void DoAfterTranslate() override;
    void Calculate() override;
    // A new pipe class relabels DN and PN and, unless the document is being
    // loaded, gives the diameters and the wall the class's unit (inch for
    // ANSI, else the first unit), whatever way the pipe is entered.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
};
