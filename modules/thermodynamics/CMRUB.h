// The thermodynamics step module: a substance (for natural gases also a
// composition), two chosen input quantities and their values go to the
// substance's property engine; the state, derivatives, energies, transport
// and saturation values, the phase and the substance constants come back.
// It also forwards the engine's property functions and diagram tables.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/uCustomRUBDLLInterface.h"
#include "core/substances/uGERG2004.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

class TFluidDataMultiSwitch;
class tExtSubstances;
class tRUBCurves;
class tRUBDLLInterface;
enum tRUBDiagram1 : uint8_t;
enum tRUBDiagram2 : uint8_t;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/substances/UDBPropertyInterface.h")

namespace CMRUB {
// The shown text of input kind Kind: its text resource translated. The
// resources of most kinds end in an underscore that only tells them from
// the same words elsewhere in the dictionary; without a translation the
// text is shown without it.
QString InputText(int32_t Kind);
// The shown texts of all input kinds as the values of Input1.
void AssignInputs(TCalcListSwitch* Input1);
// The input kinds allowed as second input with the kind First, as texts.
void SecondInputs(int32_t First, TStringList& Values);
// Input2 offers the kinds allowed with the kind of Input1; its chosen kind
// stays when it is still offered, else it goes through "nothing chosen" to
// the first one offered, so that the change is signalled.
void FillSecondInput(const TCalcListSwitch* Input1, TCalcListSwitch* Input2);
} // namespace CMRUB

#define RUB_CLASS_Fl TFluidDataMultiSwitch
#define RUB_CLASS_DL TDataListSwitch
#define RUB_CLASS_LS TCalcListSwitch
#define RUB_CLASS_Sw TCalcSwitch
#define RUB_CLASS_Str tCalcString
#define RUB_CLASS_IO TInOutParameter
#define RUB_CLASS_Out TOutputParameter
#define RUB_CLASS_Mod TModifyParameter

class TCMRUB : public TCalcModule {
    Q_OBJECT
#define RUB_ITEM(Name, Kind, Quantity) Q_PROPERTY(RUB_CLASS_##Kind* Name READ Name WRITE Set##Name)
#define RUB_STEP_ITEM RUB_ITEM
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM

public:
    Q_INVOKABLE explicit TCMRUB(QObject* AOwner = nullptr);
    ~TCMRUB() override;

    void Loaded() override;
    void DoAfterNewConnection() override;
    void DoAfterTranslate() override;
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    int32_t MessageCalcKind() const override {
        return ckRUB;
    }

    // Resets each of T, H, S, P, Rho, V, X that the engine takes as input.
    virtual void ClearInputs();
    // Input2 offers the kinds allowed with the kind of Input1; its chosen
    // kind stays when it is still offered.
    virtual void Input1Changed();
    virtual void RUBDLLfree();
    // The substance names (less pulp and the generic mixtures) and the
    // natural-gas compositions, sorted.
    virtual void InitSwitches();
    // The engine when it is bound to an outside property library, else null.
    virtual tCustomRUBDLLInterface* GetRUBDLL() const;
    // Diagrams can be drawn for the substance.
    virtual bool IsoLinesOk() const;

    tExtSubstances* ExtSub() const {
        return fRUBDLL.get();
    }
    tCustomRUBDLLInterface* RUBSub() const {
        return GetRUBDLL();
    }
    const QString& RUBFluidName() const {
        return fRUBFluidName;
    }
    void SetRUBFluidName(const QString& Value);

    bool GraphicsMode() const {
        return fGraphicsMode;
    }
    void SetGraphicsMode(bool Value) {
        fGraphicsMode = Value;
    }
    bool CVGraphics() const {
        return fCVGraphics;
    }
    void SetCVGraphics(bool Value) {
        fCVGraphics = Value;
    }
    bool CPGraphics() const {
        return fCPGraphics;
    }
    void SetCPGraphics(bool Value) {
        fCPGraphics = Value;
    }
    bool lambdaGraphics() const {
        return flambdaGraphics;
    }
    void SetlambdaGraphics(bool Value) {
        flambdaGraphics = Value;
    }
    bool EtaGraphics() const {
        return fEtaGraphics;
    }
    void SetEtaGraphics(bool Value) {
        fEtaGraphics = Value;
    }
    bool NyGraphics() const {
        return fNyGraphics;
    }
    void SetNyGraphics(bool Value) {
        fNyGraphics = Value;
    }
    bool WGraphics() const {
        return fWGraphics;
    }
    void SetWGraphics(bool Value) {
        fWGraphics = Value;
    }

    // The engine's input flags; false without an engine.
    bool InputT() const;
    bool InputH() const;
    bool InputS() const;
    bool InputP() const;
    bool InputD() const;
    bool InputV() const;
    bool InputX() const;

    // The library engine's answers; true without one.
    bool GetCanCalcEta() const;
    bool GetCanCalcLambda() const;
    // An engine of a REFPROP type (9 to 12).
    bool GetCanCalcSigma() const;
    void ClearErrorCodes();
    // Empty without a library engine.
    tErrorCodes GetErrorCodes() const;
    tErrorCodes ErrorCodes() const {
        return GetErrorCodes();
    }
    // The engine's fluid number; -1 without a library engine.
    int32_t RUBID() const;

    // Property functions of the substance-library engine (°C, bar, kg/m³,
    // kJ/kg); the undefined value when the substance has no such engine.
    Extended GetSLOP(Extended p);
    Extended GetSVOP(Extended p);
    Extended GetDLOP(Extended p);
    Extended GetDVOP(Extended p);
    Extended GetSLOT(Extended t);
    Extended GetSVOT(Extended t);
    Extended GetHLOT(Extended t);
    Extended GetHVOT(Extended t);
    Extended GetDLOT(Extended t);
    Extended GetDVOT(Extended t);
    Extended GetWLOT(Extended t);
    Extended GetPSATOT(Extended t);
    Extended GetDJTIOT(Extended t);
    Extended GetTSOD(Extended d);
    Extended GetHLOS(Extended s);
    Extended GetHVOS(Extended s);
    Extended GetDLOH(Extended h);
    Extended GetDLOHZ(Extended h);
    Extended GetDVOH(Extended h);
    Extended GetDVOHZ(Extended h);
    Extended GetSLOH(Extended h);
    Extended GetSVOH(Extended h);
    Extended GetHOTD(Extended t, Extended d);
    Extended GetCpOTD(Extended t, Extended d);
    Extended GetCvOTD(Extended t, Extended d);
    Extended GetLambdaOTD(Extended t, Extended d);
    Extended GetEtaOTD(Extended t, Extended d);
    Extended GetNyOTD(Extended t, Extended d);
    Extended GetPOTD(Extended t, Extended d);
    Extended GetWOTD(Extended t, Extended d);

    // The library's table of the diagram, owned by the caller; null when the
    // library has none for the pair. EInvalidCast when the substance has no
    // substance-library engine.
    std::unique_ptr<tRUBCurves> CreateRUBCurves(tRUBDiagram1 Sub1, tRUBDiagram2 Sub2);
    // The phase envelope of the current composition; EInvalidCast when the
    // substance has no GERG-2004 engine.
    int32_t CalculateGERGCurves(tGERGPoints& ta, tGERGPoints& pa, Extended& ftmax, Extended& ftmin,
                                Extended& fpmax, Extended& fpmin);

#define RUB_ITEM(Name, Kind, Quantity)                                                             \
    RUB_CLASS_##Kind* Name() const {                                                               \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(RUB_CLASS_##Kind* Value) {                                                      \
        f##Name = Value;                                                                           \
    }
#define RUB_STEP_ITEM RUB_ITEM
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM

private:
    void SubstanceTypeChanged();
    void ConcentrationChanged();
    void CheckUtilized();
    void CalculateModule();
    void CalculateWithEngine(tExtSubstances& e);
    // The outputs of the previous substance are not this one's.
    void ClearOutputs();
    void SetBounds();
    void CheckFluidnameState();
    void AssignConcentrationList();
    tRUBDLLInterface* LibraryEngine() const;
    void Use(std::initializer_list<TCalcItem*> Items, bool Value);

    std::unique_ptr<tExtSubstances> fRUBDLL;
    QString fRUBFluidName;
    bool fGraphicsMode = false;
    bool fCVGraphics = false, fCPGraphics = false, flambdaGraphics = false, fEtaGraphics = false,
         fNyGraphics = false, fWGraphics = false;
    bool fCalculating = false;

#define RUB_ITEM(Name, Kind, Quantity) RUB_CLASS_##Kind* f##Name = nullptr;
#define RUB_STEP_ITEM RUB_ITEM
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM
};
