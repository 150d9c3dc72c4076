// The main calculation module of a control-valve document: it owns every
// item of the control-valve calculation for the operating points 1, 2, 3 and
// X, built from one table of rows (MCMControlValvesItems.h), and keeps the
// state the calculation routines share. The final class builds the item list
// and repairs settings of files written by older program builds.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"
#include "modulebase/CustomMCMSubstancesMaterialPipeFlow.h"
#include "modulebase/MainModuleClone.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class TCalcItem;
class TCalcParameter;
class TCustomCalcMultiSwitch;
class TCalcListSwitch;
class TCalcRelevantString;
class TCalcSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TDNVDataListSwitch;
class TInOutParameter;
class TInputParameter;
class TMatDataMultiSwitch;
class TModifyParameter;
class TOutputParameter;
class TOverruleParameter;
class TResistorOutputParameter;
class TSuperCalcModule;
class tRiOutputParameter;
class tSoundOutputParameter;
enum teVMs : uint8_t;

namespace MCMControlValves {

// The outlet vapour fraction at a point approximated from a reference point:
// xFGRef · (p2Ref/p2)⁴ · (t2 + 273.15)/(t2Ref + 273.15), pressures in bar and
// temperatures in °C. Undefined for an undefined argument, p2Ref ≤ 0 or any
// floating-point fault; never raises.
Extended ApproxXfg(Extended p2, Extended t2, Extended xFGRef, Extended p2Ref, Extended t2Ref);

// The translated suffix of the short captions of point 2 (",Bp2"), 3 and,
// for any other number, X.
QString PointSuffix(int Point);

} // namespace MCMControlValves

// Outlet pressures of one operating point: after the valve and after the resistors.
struct tPressureStoreItem {
    Extended p2 = 0;
    Extended p2Res = 0;
};
// Points 1, 2, 3 and X.
using tPressureStore = std::array<tPressureStoreItem, 4>;

// What the checks found the valve must offer.
struct tValveRequirements {
    teCvValveClass SuggValveClass = vcUndefined;
    teCvHardClass SuggHardClass = haNA;
    bool AntiCav = false;
    bool LowNoise = false;
    // Undefined while the document sets no requirement: no filter.
    Extended pMax = MathUtil::NA();
    Extended tMax = MathUtil::NA();
    Extended dpMax = MathUtil::NA();
};

#define FQCV_CLASS_Input TInputParameter
#define FQCV_CLASS_InOut TInOutParameter
#define FQCV_CLASS_Overrule TOverruleParameter
#define FQCV_CLASS_Modify TModifyParameter
#define FQCV_CLASS_Output TOutputParameter
#define FQCV_CLASS_Sound tSoundOutputParameter
#define FQCV_CLASS_Ri tRiOutputParameter
#define FQCV_CLASS_Resistor TResistorOutputParameter
#define FQCV_CLASS_String TCalcRelevantString
#define FQCV_CLASS_Switch TCalcSwitch
#define FQCV_CLASS_List TCalcListSwitch
#define FQCV_CLASS_DataList TDataListSwitch
#define FQCV_CLASS_ValveTypeList TDNVDataListSwitch
#define FQCV_CLASS_DataMulti TDataMultiSwitch
#define FQCV_CLASS_MatMulti TMatDataMultiSwitch

Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("modulebase/UDBControlValveInterface.h")
Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")
Q_MOC_INCLUDE("modules/controlvalves/uRiDescription.h")
Q_MOC_INCLUDE("modules/throttling/uResistor.h")

class TCustomMCM3ControlValves : public TCustomMCM3SubstancesMaterialPipe3Flow {
    Q_OBJECT
    // One published property an item, in the order of the table.
#define CV_ITEM(No, Name, Kind, ...) \
    Q_PROPERTY(FQCV_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/controlvalves/MCMControlValvesItems.h"
#undef CV_ITEM

public:
    static constexpr int cItemCount = 671;

    // Creates the module and all its items; does not build the item list.
    explicit TCustomMCM3ControlValves(QObject* AOwner = nullptr);
    // Frees the resistor lists and the clone; the items go with the module.
    ~TCustomMCM3ControlValves() override;

    // The item of a number in the table (1 … cItemCount); null outside.
    TCalcItem* ItemByNo(int No) const;
    // Its published name; empty outside.
    static QString ItemName(int No);

    // The getter and setter of each item's property.
#define CV_ITEM(No, Name, Kind, ...) \
    FQCV_CLASS_##Kind* Name() const;  \
    void Set##Name(FQCV_CLASS_##Kind* Value);
#include "modules/controlvalves/MCMControlValvesItems.h"
#undef CV_ITEM

    // Unpublished state of the calculation routines.
    bool GetCheckingMessages() const { return fCheckingMessages; }
    void SetCheckingMessages(bool Value) { fCheckingMessages = Value; }
    std::vector<Extended>& ResistorKvList() { return fResistorKvList; }
    std::vector<Extended>& ResistorP1List() { return fResistorP1List; }
    std::vector<Extended>& ResistorDNList() { return fResistorDNList; }
    tPressureStore& PressureStore() { return fPressureStore; }
    // The document clone the calculation routines use; owned, may be null.
    TSuperCalcModule* GetClone() const { return fClone.Get(); }
    void SetClone(TSuperCalcModule* Value) { fClone.Set(Value); }
    bool GetIsPhaseMCM() const { return fIsPhaseMCM; }
    void SetIsPhaseMCM(bool Value) { fIsPhaseMCM = Value; }
    tValveRequirements& ValveRequirements() { return fValveRequirements; }

    TModifyParameter* DNV1Item() const { return fDNV1Item; }
    TDataListSwitch* ListDN1Item() const { return fListDN1Item; }
    TCalcParameter* P1maxParam() const { return fP1maxParam; }
    TCalcParameter* P2maxParam() const { return fP2maxParam; }
    TCalcParameter* T1maxParam() const { return fT1maxParam; }
    TCalcParameter* T2maxParam() const { return fT2maxParam; }
    TCalcParameter* TminParam() const { return fTminParam; }
    TCalcParameter* p2Test(int Point) const { return fp2Test[Point]; }

    // ---- Rules on the items (MCMControlValvesRules.cpp) ----
    // Items are found by their published names; a name the module does not
    // hold is skipped. The document is asked by the names of its operations
    // (invokable methods): GetFirstPNIndex and GetFirstPN1Index (int), the
    // substance compound modules of points 2 and 3 as its child modules
    // CCMSubstances2 and CCMSubstances3; a two-phase document that owns the
    // document gives the liquid and vapour Kv values of its points.

    // Overrule rules and calculability tests.
    // Without Allowed the item's overruling is withdrawn first.
    static void PerformParameter(TCalcItem* Item, bool Allowed);
    // Which point-2 and point-3 values the user may overrule; nothing while
    // the document is loading.
    virtual void SetCanBeOverruled();
    bool xFGCanBeCalculated() const;
    bool t2CanBeCalculated() const;
    bool xFG2LCanBeCalculated() const;
    // PointNo 2, 3 or 4 (X); anything else means point 1.
    bool IsMinorPhase(int PointNo) const;
    // kvLimit when it is used and below kvs, else kvs.
    TCalcParameter* GetKvMaxParam() const;

    // Item states of points 2 and 3, limit checks and queries.
    virtual void PerformOpParameters();
    virtual void SynchronizeDetaillevel(TCalcItem* A, TCalcItem* B, TCalcItem* C);
    // Messages 903 and 904 against the limits of the material; T2 may be null.
    virtual void CheckMaterialMinMaxValues(TCalcParameter* P, TCalcParameter* T,
                                           TCalcParameter* T2, TCalcParameter* PMax,
                                           TCalcParameter* TMin, TCalcParameter* TMax,
                                           std::span<TCalcItem* const> Further);
    // Messages 903 and 997 against the limits of the selected valve.
    virtual void CheckValveMinMaxValues(TCalcParameter* P1Design, TCalcParameter* P2Design,
                                        TCalcParameter* T1MaxDesign,
                                        TCalcParameter* TMinDesign, TCalcParameter* Dp,
                                        TCalcParameter* X);
    bool DN1EqualDNV() const;
    bool DN2EqualDNV() const;
    Extended GetSeatValue() const;
    TCalcListSwitch* GetVisibleValveClass() const;
    teCvHardClass GetRealValveClass() const;
    tValveRequirements GetValveRequirements() const { return fValveRequirements; }
    virtual void CheckQmOrQvReadonly();

    // Phase, flashing and take-over rules.
    virtual void CheckPhaseAndFlashing();
    void CheckXFGs();
    void CheckApXOverruled(TCalcParameter* Source, TCalcParameter* Target2,
                           TCalcParameter* Target3, Extended Value2, Extended Value3,
                           TCalcParameter* T1Ap2, TCalcParameter* T1Ap3, TCalcParameter* P1Ap2,
                           TCalcParameter* P1Ap3, bool FillUndefined, bool Force);
    static void CheckRho2Overruled(TCalcParameter* Source, TCalcParameter* Target,
                                   Extended Value);
    virtual void Checkp2ordp();

    // Pipe checks before and after the calculation.
    virtual void CheckPipesBeforeCalculation(TCalcItem*& DNItem, TCalcItem*& DN1Item);
    virtual void CheckPipesAfterCalculation(TCalcItem* DNItem, TCalcItem* DN1Item,
                                            TCalcItem* PNItem);
    void HideOrShowPipe1();
    void HideOrShowPipe2();

    // The valve's inlet size items, by LineValveSize: those of the outlet or
    // its own.
    void SetValveSizeReferences();
    // The item that holds the valve's pressure rating: the list while it
    // shows a rating (PNV then out of view), else PNV, shown when it has a
    // value.
    TCalcItem* ValvePressureRatingItem();

    // Design envelope, pressure store and option states.
    virtual void SetPNSwitches();
    void SetPressureStore();
    // Forgets the stored outlet pressures, so that nothing is written back.
    void ClearPressureStore() { fPressureStoreFilled = false; }
    bool GetQmaxOutDated() const { return FQmaxOutDated; }
    void SetQmaxOutDated(bool Value);
    virtual void CheckOptimization();
    void ApplyResistorConstruction();
    // ---- Calculation and reaction to item changes (MCMControlValvesCalc.cpp) ----
    // The main calculation: prepares the items and the document's
    // connections, runs the inherited calculation of the step modules and
    // evaluates the results. Does nothing while inactive or while the
    // substance modules are reset after a fluid-name change. Besides the
    // operations named above, the owner (IControlValveOwner) is asked for GetResistorIsFlashing
    // (int; bool), SetCalcSubstances2 (bool), GetControlFlow, GetControlDP,
    // GetShowDP1DH, GetShowDP2DH, GetShowDdPDH (bool),
    // RemoveMessagesDownStream, RemoveMessagesPipes,
    // RemoveMessagesOfAdditionalCalculations; its connectors are found as
    // its children CalcConnectorP2ResAp2, ...Ap3, ...ApX, CCRho2v, CCRho2r.
    void Calculate() override;
    // Adjusts the items that depend on the changed one, then the inherited
    // handling. A three-point document removes the messages of a point; the
    // document is asked for SortOps, CalculateQMax (bool), GetCMSubstances
    // (int) and GetCMSubstances2 (int) (QObject*, points 1 to 4).
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // ---- Messages after the calculation (MCMControlValvesMessages.cpp) ----
    // Posts the plausibility messages of the valve and its installation,
    // the noise, velocity and reliability messages of the medium, and fills
    // the valve requirements; switches items utilised or shown. It changes
    // no calculated value. The phase module of a two-phase valve skips the
    // outdated marks, the stroke, limit and extreme-value checks and the
    // per-point part of the medium checks.
    virtual void CheckMessages(TCalcItem* DNItem, TCalcItem* DN1Item, bool Initializing);
    void SetCharacteristicsOutDated(bool Value);
    bool GetCharacteristicsOutDated() const { return FCharacteristicsOutDated; }

    tControlQuantity GetControlQuantity() const { return fControlQuantity; }
    bool GetFluidNameChange() const { return fFluidNameChange; }
    bool GetError960() const { return fError960; }

    // Operations the calculation and the item handling start; filled by the
    // characteristic, Kvs, pipe-suggestion, noise and store routines.
    // Whether the operating points can describe one static system curve:
    // sets the flag the document forwards and posts the reasons against it.
    virtual void CheckIfCharIsPossible();
    bool GetCharIsPossible() const { return fCharIsPossible; }
    // The suggested Kvs with its stroke at point 1 while the optimisation
    // is on; otherwise the Kvs range is shown instead.
    virtual void CalculateKvsOpt();
    // A candidate Kvs plus 10 %, rounded to two significant digits in Kv
    // or, InCv, in Cv units; the result is in Kv units.
    static Extended RoundSuggestedKvs(Extended K, bool InCv);
    // Asks for a missing outlet pipe wall thickness and tells when the chosen
    // noise standard is not covered by the sound data of the database valve.
    virtual void CheckNoise();
    virtual void StoreResistorKvValues();
    virtual void StoreResistorP1Values();
    // Writes the stored outlet pressures back swapped: the stored p2 into
    // p2res and the stored p2res into p2 of every point. Only a store filled
    // since the last write-back is written, once: an empty one would overwrite
    // the entered pressures.
    virtual void GetPressureStore();

    // The inherent characteristic the control task asks for, with the
    // slope output that goes with it; clears both with the recommendation off.
    virtual void FindRecChar();
    // The smallest controllable Kv of the chosen valve; undefined without kvs.
    Extended GetMinKv() const;
    // The smallest flow among the valid points that are open.
    Extended GetMinQAp() const;
    // Messages on a found maximum flow; clears the document's outdated mark.
    void CheckQMax();

    // Point X as a scratch point: the system-curve values of the document
    // and a trial flow go in, the document recalculates, and the Kv and the
    // stroke needed at that flow come out (both undefined when the
    // optimisation is off, the characteristic is impossible, or the inlet
    // pressure behind resistors lies below their outlet pressure).
    virtual void CalculateStrokePos(Extended qi, Extended& kvi, Extended& hi);
    // Writes one point-X item: overruled with the value when forced, or
    // when only empty items are to be filled and this one is; otherwise
    // back to calculated unless only empty items are to be filled.
    void SetApxValue(TCalcParameter* Item, Extended Value, bool Force, bool OnlyIfEmpty);
    virtual void SetTandPforStrokePos();
    virtual void SetxFGforStrokePos(bool CheckAvail);
    virtual void SetGasDataForStrokePos(bool CheckAvail);
    virtual void SetLiquidDataForStrokePos(bool CheckAvail);
    virtual void SetTwoPhaseDataForStrokePos(bool CheckAvail);
    virtual void SetDataForStrokePos(bool CheckAvail);
    // The largest flow the valve passes along the system curve and the
    // stroke there; untouched when the search does not apply, qmLim
    // undefined and hLim 100 when it fails.
    void CalculateMaxValues(bool ReducedStroke, bool DoUpdate, Extended& qmLim, Extended& hLim);
    // QMin: the smallest flow the valve still controls.
    void CalculateQMin();
    // The point-X sizing step of the document reports a flow too high.
    bool GetQmTooHighApx() const;
    bool GetQmTooHighChar() const { return fQmTooHighChar; }

    // ---- Pipes sized like the valve, noise-standard wiring, database valve
    // records, Kv-ratio captions and the reset (MCMControlValvesPipe.cpp) ----
    // The document is asked for the pipe-size entry matching a valve size,
    // FirstDNIndex2 (QString text, Extended DN), FirstDNIndex3 (Extended DN,
    // may raise) and FirstDNIndex1 (Extended DN, Extended wall thickness),
    // each -1 without a match, for the default rating indexes GetFirstPNIndex
    // (outlet) and GetFirstPN1Index (inlet), and for its noise links per
    // point 1 to 4: GetCalcConnectorVDMA79, GetCalcConnectorVDMA89,
    // GetCalcConnectorISA89 and GetCalcConnectorIEC2003 (int; QObject* with
    // the property Enabled). Without a document nothing fits and no link moves.

    // With pipes sized like the valve, the pipe takes the valve's size and
    // rating; a valve size without a pipe of that size gives an outer
    // diameter and wall thickness of its own. The size list and the entry
    // mode are read-only exactly while the line-size switch is checked.
    void SuggestPipe(TCustomCalcMultiSwitch* DNList, TCustomCalcMultiSwitch* PNList,
                     TCustomCalcMultiSwitch* ValveDNList, TCustomCalcMultiSwitch* ValvePNList,
                     TCalcParameter* ValveDN, TCalcParameter* ValvePN,
                     TCalcParameter* OuterDiameter, TCalcParameter* WallThickness,
                     TCustomCalcMultiSwitch* EntryMode, TCalcSwitch* LineSizeSwitch);
    // The inlet and the outlet pipe.
    virtual void SuggestPipe1();
    virtual void SuggestPipe2();
    // Exactly one noise link per point on: the one of the chosen standard.
    virtual void CheckLiquidNoiseConnectors();
    virtual void CheckGasNoiseConnectors();
    // The links and the noise result items of the chosen standard: a liquid
    // document by NoiseNormLiquid, any other by NoiseNormGas (a two-phase one
    // only shows its summary items and keeps its links).
    void ApplyLiquidNoiseStandard();
    void ApplyGasNoiseStandard();
    // Messages 961 and 962 when a database valve lacks the curve of the
    // coefficient kind (vmXt, vmFl2, vmZy for a multi-stage class, vmFd);
    // other kinds are ignored.
    virtual void CheckValveDescription(teVMs Kind);
    // The short captions of Phi0 and KvKvs follow the unit of kvs (Kv or Cv).
    virtual void ChangePhi0ShortCaption();
    // The inherited reset, then the construction-time states of the outdated
    // marks, the low-noise options and the input states of the outlet and
    // flow-state items.
    void Storno() override;

    // X · Y / Z when all are available and Z > 0, else undefined.
    static Extended ScaledValue(Extended X, Extended Y, Extended Z);
    // The calculated value is there and no error, bound or missing-input
    // message stands on the parameter.
    static bool IsUsableValue(const TCalcParameter* P);

    // An item by its published name; null when the module has none.
    TCalcItem* Named(const QString& Name) const;
    // The same for a Latin-1 name (the rules' literals), found without a
    // string made for it on every calculation.
    TCalcItem* Named(QLatin1String Name) const;
    // The item of a name of the program's own (a literal, which lives as
    // long as the program) with the suffix of the point ("Ap2", "Ap3", "ApX"
    // for point 4; none for point 1). Kept per name until the item list
    // changes: the rules and the message checks ask for the same few hundred
    // names on every calculation.
    TCalcItem* NamedAt(const char* Name, int Point = 1) const;

protected:
    bool fCheckingMessages = false;
    // The last calculation found the document's additional data incomplete:
    // the messages of the resistor and noise steps go once the cycle ends.
    bool fAdditionalIncomplete = false;
    std::vector<Extended> fResistorKvList;
    std::vector<Extended> fResistorP1List;
    std::vector<Extended> fResistorDNList;
    tPressureStore fPressureStore{};
    bool fPressureStoreFilled = false;
    TMainModuleClone fClone{this};
    bool fCharIsPossible = false;
    bool fError960 = false;
    bool fIsPhaseMCM = false;
    bool fFixedT2 = false;
    tControlQuantity fControlQuantity = cqNA;
    bool FCharacteristicsOutDated = false;
    bool FQmaxOutDated = false;
    bool fQmTooHighChar = false;
    bool fFluidNameChange = false;
    tValveRequirements fValveRequirements;
    TModifyParameter* fDNV1Item = nullptr;
    TDataListSwitch* fListDN1Item = nullptr;
    TCalcParameter* fP1maxParam = nullptr;
    TCalcParameter* fP2maxParam = nullptr;
    TCalcParameter* fT1maxParam = nullptr;
    TCalcParameter* fT2maxParam = nullptr;
    TCalcParameter* fTminParam = nullptr;
    // Points 1, 2, 3 and X: p2 or, behind a resistor, p2res.
    std::array<TCalcParameter*, 4> fp2Test{};

private:
    // The recommendation from the valve authority vDyn.
    teRecommendedCharacteristic RecommendedFromAuthority() const;
    // The feasibility tests of CheckIfCharIsPossible: user-overruled valve
    // factors (936), user-entered properties at a further point with the
    // optimisation off (944), and point 2 or 3 against its predecessor.
    // SynchronizeDetaillevel with the use of points 2 and 3 given.
    void SynchronizeDetaillevel(TCalcItem* A, TCalcItem* B, TCalcItem* C, bool Use2, bool Use3);
    bool OverruleTest(std::initializer_list<const char*> Names);
    bool PropertyTest(std::initializer_list<const char*> Names);
    bool FurtherPointPossible(int Point);
    // The document belongs to a control-valve document (a phase of a
    // two-phase valve), which runs the searches itself.
    bool OwnedByControlValveDocument() const;
    TSuperCalcModule* DocumentModule() const;
    // The resistors leave no pressure drop for the valve at point X.
    bool PressureLimitReached() const;
    void SearchMaxFlow(bool ReducedStroke, Extended& qmLim, Extended& hLim);
    Extended SearchMinFlow();
    // Helpers of the point-X data transfer.
    TCalcParameter* ParamNamed(const char* Name) const;
    bool ForcedByUser(const char* Name) const;
    bool ForcedByPv(const char* Name) const;
    void CopyToApx(const char* Target, const char* Source, bool Force, bool CheckAvail);
    void CopyCommonDataToApx(bool CheckAvail);
    // The envelope references as the constructor presets them.
    void PresetEnvelopeReferences();
    // The default rating entry of the document's outlet pipe or, Inlet, of
    // its inlet pipe; -1 without one.
    int DocumentPNIndex(bool Inlet) const;
    void CreateItems(int Step);
    void SetCaptions();
    void AdjustInheritedItems();
    TCalcItem* SourceItem(const char16_t* Name) const;
    // The document module: the one set, else the owning one; null without.
    QObject* Document() const;
    // Calculate, steps after the guard.
    void CalculateSteps();
    // The messages of those of the items that are empty, but a sizing step's.
    void RemoveMessagesOfEmptyProperties(std::span<TCalcItem* const> Items);
    // A gas's vena-contracta temperatures and pressures shown by the
    // messages they carry.
    void ShowVenaContractaStateByMessages();
    void CalculateOutletDensities(bool Gas);
    void CalculateCounts();
    void CalculateFinalChecks(TCalcItem* DNItem, TCalcItem* DN1Item, TCalcItem* PNItem);
    void ValueChanged(TCalcItem* Info);
    // The outlet temperature of point 2 or 3 and its water-injection copy
    // follow each other when one of them is the changed item.
    void TakeOverOutletTemperature(TCalcItem* Info, bool Steam, bool ByT2);
    // The low-noise design options, the Mach-number caption, the valve
    // style with the resistor's pressure class, the outlet phase of a point
    // (1 to 4) and the fluid-name reset.
    void LowNoiseDesignOptions();
    void MachCaption();
    void ValveDimCaptions();
    void ValveStyle();
    void OutletPhase(int Point, TCalcItem* FlowStateItem, TCalcItem* EnthalpyItem);
    void ResetFluidName();
    void SuggestPipeOnce(TCustomCalcMultiSwitch* DNList, TCustomCalcMultiSwitch* PNList,
                         TCustomCalcMultiSwitch* ValveDNList, TCustomCalcMultiSwitch* ValvePNList,
                         TCalcParameter* ValveDN, TCalcParameter* ValvePN,
                         TCalcParameter* OuterDiameter, TCalcParameter* WallThickness,
                         TCustomCalcMultiSwitch* EntryMode, TCalcSwitch* LineSizeSwitch);
    bool fInCalculate = false;
    // The entry modes of the pipes whose suggestion is running: a suggestion
    // is not started again by the calculation its own writes set off.
    std::vector<const TCalcItem*> fPipesInSuggestion;
    // The items of the calculation steps' fixed name lists, one slot per
    // list, kept for the item list's stamp (MCMControlValvesCalc.cpp).
    struct TKeptNames {
        uint64_t Stamp = 0;
        std::vector<TCalcItem*> Items;
    };
    std::array<TKeptNames, 9> fKeptNames{};
    // The item of Names[Index] (null without one) from the list's slot,
    // which is found again first when the item list has changed.
    TCalcItem* KeptNamed(std::size_t Slot, std::span<const char* const> Names,
                         std::size_t Index) {
        TKeptNames& kept = fKeptNames[Slot];
        if (kept.Stamp != CalcItemListStamp()) FindKeptNames(kept, Names);
        return kept.Items[Index];
    }
    void FindKeptNames(TKeptNames& Kept, std::span<const char* const> Names);
    // The document's items the clean-up at the end of the steps finds by
    // name, kept with the document and its item list's stamp.
    struct TKeptDocumentItems {
        const QObject* Document = nullptr;
        uint64_t Stamp = 0;
        std::array<TCalcItem*, 19> Items{};
    };
    TKeptDocumentItems fKeptDocumentItems;

    std::array<TCalcItem*, cItemCount> fItems{};

    // ---- Document hooks, resistor stores and the inverse calculations on a
    //      clone of the document (MCMControlValvesInverse.cpp) ----
    // The document is asked by the names of its operations: CalculateQMax
    // (bool), CalculateKvsOpt and RefreshResistors; its old-file-format flag
    // and the build of the program that wrote its file come from the
    // framework's document.
public:
    // The inherited hook, then the message check once per finished cycle:
    // a nested call while the check runs only runs the inherited hook.
    void DoAfterLastCalculate(bool Initializing) override;
    // Maximum flow of old files, the optimal Kvs of files before build
    // 8.0.0.292 and a fixed resistor without resistors repaired, then the
    // inherited after-open work.
    void DoAfterOpen(const QString& FileName, bool Silent) override;
    // Maximum flow and optimal Kvs brought up to date for the file; the
    // characteristics-outdated flag stays as it was.
    void DoBeforeSave(QString& FileName, bool& CanDo) override;
    void DoAfterSave(const QString& FileName) override;
    // The inherited captions, then those of the pipes after and before the valve.
    void DoAfterTranslate() override;

    // With p1 to be calculated: the inlet pressure of every valid point at
    // which the entered Kv passes the entered flow to the entered outlet
    // pressure, found on the clone. A clone of a document computes nothing.
    Q_INVOKABLE virtual void DoP1Calculation();
    // The number of resistor stages one halving of the pressure each asks
    // for; 0 when no estimate applies.
    Q_INVOKABLE int GuessNRes() const;
    // Adds resistor stages on the clone, from the estimate up to at most 10,
    // until the resistor chain is quiet enough, and takes that number over.
    Q_INVOKABLE void DoNResCalculation();

private:
    // The items NamedAt found, by name and point, for the item list's stamp.
    struct TNamedSlot {
        const char* Name = nullptr;
        int Point = 0;
        TCalcItem* Item = nullptr;
    };
    mutable std::vector<TNamedSlot> fNamedSlots;
    // The slot count less one: the slots are a power of two.
    mutable std::size_t fNamedMask = 0;
    // NamedAt without the item kept: the table made for the item list or
    // grown, the item found by its name and kept.
    TCalcItem* NamedAtMissed(const char* Name, int Point) const;
    // The items PerformOpParameters switches on and off at points 2 and 3,
    // in the order of its lists, for the item list's stamp.
    std::vector<TCalcItem*> fOpItems;
    uint64_t fOpItemsStamp = 0;
    // The items whose detail levels PerformOpParameters brings in line, one
    // entry per name of its list (the item of the first point, none for the
    // other points when that one is missing), for the item list's stamp.
    struct TOpLevelItems {
        TCalcItem* A = nullptr;
        TCalcItem* B = nullptr;
        TCalcItem* C = nullptr;
    };
    std::vector<TOpLevelItems> fOpLevelItems;
    uint64_t fOpLevelItemsStamp = 0;
    // Per item, its name when ValueChanged found that no comparison of it
    // matched; another name of the item is compared again.
    std::unordered_map<const TCalcItem*, QString> fNamesWithoutReaction;
    mutable std::size_t fNamedCount = 0;
    mutable uint64_t fNamedStamp = 0;
    // The document belongs to a control-valve main module: it is its clone.
    bool OwnedByControlValveModule() const;
    // The clone's parameter or switch of that name; null without one.
    TCalcItem* CloneItem(const char* Name) const { return fClone.Item(Name); }
    // Inlet pressure P of one point for its p2 and kv; CP and CK are the
    // clone's inlet pressure and Kv of that point, Pv its vapour pressure.
    void InletPressureOfPoint(TCalcParameter* P, TCalcParameter* P2, TCalcParameter* Kv,
                              TCalcParameter* CP, TCalcParameter* CK, Extended Pv);
    // The resistor chain of the clone is quiet enough.
    bool CloneNoiseAcceptable() const;
};

// The module of the plain control-valve document.
class TMCM3ControlValves : public TCustomMCM3ControlValves {
    Q_OBJECT

public:
    // The items, then the item list.
    explicit TMCM3ControlValves(QObject* AOwner = nullptr);
    ~TMCM3ControlValves() override;

    // Repairs two settings of files written by older program builds, then
    // the inherited after-open work.
    void DoAfterOpen(const QString& FileName, bool Silent) override;

private:
    // The build string of the program that wrote the document's file.
    QString FileBuild() const;
};
