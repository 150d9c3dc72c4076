// The control-valve document: one valve calculated at the operating points
// 1, 2, 3 and X. It owns the main module, which carries every parameter, and
// per point the sizing step, the outlet medium, the downstream resistor, the
// noise modules and the smaller aids, joined to the main module by links.
// Each step of the initialisation is a virtual operation of its own, so that
// derived documents replace single steps and keep the order.
#pragma once

#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "modules/controlvalves/IControlValveOwner.h"

#include <array>

class TCalcConnector;
struct TClassInfo;
class TCalcSource;
class TCCMALphaLin;
class TCCMALphaLinRes;
class TCCMAlphaLin2;
class TCCMNormPipeThickness;
class TCMAllFlow;
class TCMCharacteristics;
class TCMControlValves;
class TCMIsa89;
class TCMMixedDensity;
class TCMp2Resistor;
class TCMResistor;
class TCMSubstances;
class TCMSuggestDN;
class TCMValveDatabase;
class TCMVDMA79;
class TCMVDMA89;
class TCMWaterInjection;
class TCustomMCM3ControlValves;
class tCMIEC2003;
struct tAResistor;
struct tValveRequirements;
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
class tRiOutputParameter;
class tSoundOutputParameter;

Q_MOC_INCLUDE("modules/controlvalves/MCMControlValves.h")

// Points are numbered 1 to 4 (4 is point X); slot 0 is never used.
template <class T> using TPerPoint = std::array<T*, 5>;

class TCustomSCM3ControlValves : public TCustomSCM3SubstancesMaterialPipe3Flow,
                                 public IControlValveOwner {
    Q_OBJECT

public:
    static constexpr int cPointX = 4;

    // The inherited parts, the main module, the components of points 1, 2, 3
    // and X and those the document has once, all named from their stems.
    explicit TCustomSCM3ControlValves(QObject* AOwner = nullptr);
    ~TCustomSCM3ControlValves() override;

    // ---- Calculation files: reading, repairs of older builds, saving ----
    QString HelpFileName() const override;
    // The framework's preparation; a file that stores no LineSize then
    // leaves it unchecked.
    void DoBeforeRead() override;
    // The framework's warnings; files of version 3 to 5 apply a checked
    // LineSize once more.
    void DoIfVersionDiffers(int32_t VersionNo, int32_t ProgramVersionNo,
                            const QString& FileName) override;
    // After the read: the resistor lists from point 1's stages, point 3
    // moved to an unused point 2, the repairs of files of older builds
    // (none for a build that cannot be read), the resistor steps, the
    // inherited work and the state the main module derives. While the file
    // is still being read only the inherited work runs.
    void Loaded() override;
    // Clears the resistor steps of all points and, with resistors in use,
    // calculates those of point 1 and of the further points in use.
    Q_INVOKABLE void RefreshResistors() override;
    // The Kv of the valve at 0 %, 5 %, … 100 % travel; 0 where the
    // characteristic is negative or cannot be computed.
    void CalculateCharTable();
    const std::array<Extended, 21>& CharTable() const { return FCharTable; }
    // The framework's tags, then the characteristic table below "Items"
    // (written for other programs; this one never reads it back).
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

    // The inherited wiring, then DoInit.
    void Init() override;
    // The defaults of a new calculation.
    void Storno() override;

    // The sixteen steps of the initialisation in their order.
    virtual void DoInit();

    virtual void CreateMainCalcModule();
    virtual void CreateEachCM(int Op);
    virtual void CreateEachOP(int Op);

    virtual void InitEachOP(int Op);
    virtual void InitSubstanceForEachOP();
    // Adds the entries the four noise standards share to the link.
    virtual void InitSoundConnector(TCalcConnector* Link);
    virtual void InitSoundForEachOP();
    virtual void InitWaterInjectionForEachOP();
    virtual void InitMixedDensityForEachOP();
    virtual void InitOutDensitiesForEachOp();
    virtual void InitMainForEachOp();
    virtual void InitResistorsForEachOp();
    virtual void InitSubstances2ForEachOp();
    virtual void InitCalcQmForEachOp();
    virtual void InitCalcKvForEachOp();
    virtual void InitCalcP2ForEachOp();
    virtual void InitCalcP1ForEachOp();
    virtual void InitCalcNoForEachOp();
    virtual void InitP2ResistorForEachOp();
    virtual void InitCharForEachOp();
    virtual void InitSuggestedDNForEachOp();
    virtual void InitValveDatabase();
    virtual void InitFlow();
    virtual void InitAlphaLinResForEachOp();
    virtual void InitAlphaLinForEachOp();
    virtual void InitMaterialAndPipe();
    virtual void ConnectUse2ndOp();
    virtual void ConnectUse3rdOp();
    virtual void ConnectUseXthOp();
    // The links and items each switch enables and disables, the input
    // fields beside the options of the choice switches and their first options.
    virtual void ConnectSwitches();
    // Detail level dlHigh, no offer in the graph windows and the items no
    // calculation variant of the document uses.
    virtual void HideMinusAndGraphics();
    // Items counted as used whether or not a calculation reads them.
    virtual void InitIsUsed();
    // Ties the display units of related parameters both ways; a pressure
    // difference takes the difference unit of its group's pressure unit.
    virtual void SynchronizeUnits();
    // After the reset: the valve sizes are not for the user to modify, and
    // the items a user must look at are marked important.
    virtual void InitImportant();

    // The step modules of point Op post to Container (none: no messages).
    virtual void SetCMContainer(int Op, TCalcMessageContainer* Container);
    void SetNoOfOps(teNoOs Value) override;
    void SetOpXEnabled(bool Value) override;

    // Whether the hosted-service configuration withholds the feature.
    virtual bool IsRestricted(TECustomRestrictions Restriction) const;

    TCustomMCM3ControlValves* MCMControlValves1() const { return fMCMControlValves1; }
    TCMControlValves* CMControlValves(int Op) const { return FCMControlValves[Op]; }
    // The sizing step of point Op (4: point X) for the main module; null
    // outside 1 to 4.
    Q_INVOKABLE QObject* GetCMControlValves(int Op) const override;
    TCMResistor* CMResistor(int Op) const { return FCMResistor[Op]; }
    TCMSubstances* CMSubstances2(int Op) const { return FCMSubstances2[Op]; }
    TCCMALphaLin* CCMALphaLin(int Op) const { return FCCMALphaLin[Op]; }
    TCCMAlphaLin2* CCMALphaLin2() const { return FCCMALphaLin2; }
    TCMValveDatabase* CMValveDataBase() const { return FCMValveDataBase; }
    TCMAllFlow* CMFlowOnly1() const { return FCMFlowOnly1; }
    TCalcConnector* CalcConnectorMain(int Op) const { return FCalcConnectorMain[Op]; }
    TCalcConnector* CalcConnectorCalcKv(int Op) const { return FCalcConnectorCalcKv[Op]; }
    TCalcConnector* CalcConnectorCalcQm(int Op) const { return FCalcConnectorCalcQm[Op]; }
    TCalcConnector* CalcConnectorCalcP1(int Op) const { return FCalcConnectorCalcP1[Op]; }
    TCalcConnector* CalcConnectorCalcP2(int Op) const { return FCalcConnectorCalcP2[Op]; }
    TCalcConnector* CalcConnectorCalcNo(int Op) const { return FCalcConnectorCalcNo[Op]; }
    TCalcConnector* CalcConnectorFlowOnly1() const { return FCalcConnectorFlowOnly1; }

    // The first pressure-rating index of the outlet and the inlet pipe, asked
    // by the main module's rules.
    Q_INVOKABLE int GetFirstPNIndex() const override;
    Q_INVOKABLE int GetFirstPN1Index() const override;
    // The entry of the pipe-size table of the outlet pipe that matches a
    // valve size: by its text and value, by the value alone, or by the value
    // and a wall thickness; -1 without a match or without the table.
    Q_INVOKABLE int FirstDNIndex2(const QString& DNText, Extended DNV) const override;
    Q_INVOKABLE int FirstDNIndex3(Extended DNV) const override;
    Q_INVOKABLE int FirstDNIndex1(Extended DNV, Extended WallThickness) const override;
    // The links of point Op (1 to 4) to its noise steps; null outside.
    Q_INVOKABLE QObject* GetCalcConnectorVDMA79(int Op) const override;
    Q_INVOKABLE QObject* GetCalcConnectorVDMA89(int Op) const override;
    Q_INVOKABLE QObject* GetCalcConnectorISA89(int Op) const override;
    Q_INVOKABLE QObject* GetCalcConnectorIEC2003(int Op) const override;
    QObject* GetCalcConnectorRho2v() const override;
    QObject* GetCalcConnectorRho2r() const override;
    QObject* GetCalcConnectorP2Res(int Point) const override;

    bool fUseStoredValveData = false;
    // What the main module last asked of the outlet media.
    bool fCalcSubstances2Wanted = true;

    // The published parameters: each reads and replaces the main module's
    // item of its name (null while there is no main module).
#define CVD_OWN(Name, Class, Stored, MainName) \
    Class* Get##Name() const;                  \
    void Set##Name(Class* Value);
#define CVD_BASE(Name, Class, Accessor)
    // moc reads the table once, for the properties of the class below.
#ifndef Q_MOC_RUN
#include "modules/controlvalves/SCMControlValvesParams.h"
#endif
#undef CVD_OWN
#undef CVD_BASE
    // Operating points as a whole. The copies put point 2 (3) in use and fill
    // its empty inputs from point 1; the clears reset its items and take it
    // out of use; MoveOps exchanges the entries and notes of two points;
    // SortOps orders the points by decreasing mass flow in one history step.
    enum tOpMoves { om1and2, om1and3, om2and3 };
    Q_INVOKABLE void SetApxParametersUsed(bool Value) override;
    virtual void StornoOp2();
    virtual void StornoOp3();
    virtual void CopyOp2();
    virtual void CopyOp3();
    void MoveOps(tOpMoves Move);
    Q_INVOKABLE void SortOps() override;
    // Resets and recalculates the sizing steps of points 1, 2 and 3.
    void Reset();

    // The kind of control loop the control-engineering analysis treats; all
    // false while RecommendChar is off.
    Q_INVOKABLE bool ShowDP1DH() const;
    Q_INVOKABLE bool ShowDP2DH() const;
    Q_INVOKABLE bool ShowDdPDH() const;
    Q_INVOKABLE bool ControlDP() const;
    Q_INVOKABLE bool GetControlFlow() const override;

    // The resistor stages of point Index (1 to 4); null for any other index.
    const std::vector<tAResistor>* GetResistorList(int Index) const;
    // Resistors are in use and the resistor step of point Index (1 to 4)
    // flashes; false for any other index.
    Q_INVOKABLE bool GetResistorIsFlashing(int Index) const override;

    // Switching on applies the number of points and point X again; the
    // main module then sets up its point parameters.
    void SetActive(bool Value) override;
    // Every owned module, then the outlet media's messages taken off, as the
    // main module's calculation takes them off.
    void Calculate() override;
    bool StaysOffWhenSwitchedOn(const TAncestorCalcModule* Module) const override;
    // Removes the messages of point j's step modules as well.
    Q_INVOKABLE void RemoveMessagesOfOp(int j) override;
    // The messages of the resistor and noise steps, of the outlet media, of
    // the pipes (none) of all four points.
    void RemoveMessagesOfAdditionalCalculations() override;
    void RemoveMessagesDownStream() override;
    void RemoveMessagesPipes() override {}

    // The main module's inlet-pressure calculation, without an undo step.
    void DoP1Calculation();

    // Per-stage Kv values and stage inlet pressures of the resistor; Add
    // stores a copy of Value first. A change is reported as one of NRes.
    // A list shorter than the stages of point 1 changes nothing.
    virtual void SetResistorKvValues(const std::vector<Extended>& Value, bool Add);
    virtual void SetResistorP1Values(const std::vector<Extended>& Value, bool Add);
    // The stages' nominal diameters, kept the same at every point that has
    // the stage.
    void SetResistorDNValues(const std::vector<Extended>& Value, bool Add);

    // A clone has the sizing steps of points 1 to 3 reset; after cloning the
    // size lists count as modified.
    void Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
               TCalcMessageContainer* Container) override;
    void AfterClone() override;

    // The main module's two-phase mode; the four media check T1 against
    // saturation only outside it.
    bool GetIsPhaseMCM() const;
    void SetIsPhaseMCM(bool Value);
    bool IsMinorPhase(int PointNo) const;

    // Values of the main module handed through.
    void SetSuppressKvLifting(bool Value);
    std::vector<Extended>* ResistorKvList() const;
    std::vector<Extended>* ResistorP1List() const;
    std::vector<Extended>* ResistorDNList() const;
    TCalcParameter* KvMaxParam() const;
    teCvHardClass RealHardClass() const;
    tValveRequirements ValveRequirements() const;
    Extended SeatValue() const;
    bool GetQmaxOutDated() const;
    Q_INVOKABLE void SetQmaxOutDated(bool Value) override;
    bool GetCheckingMessages() const;
    void SetCheckingMessages(bool Value);

    bool GetUseStoredValveData() const { return fUseStoredValveData; }
    void SetUseStoredValveData(bool Value) { fUseStoredValveData = Value; }

    // ---- Maximum values, characteristic bridge and services ----
    // The three computations below run with the undo history off and NonGUI
    // and FixedResistor checked; both switches and the history flag get
    // their states back also when the main module raises, and the exception
    // passes on.
    // The largest flow at point X into QMax; vDyn := (P1ApX − p2ApX) / dp0x
    // and VdynX := (P1 − p2) / dp0x, undefined when a value is missing or
    // dp0x is 0.
    Q_INVOKABLE void CalculateQMax(bool DoUpdate) override;
    // The limits at point X for the charts: flow and travel from the main
    // module, the pressures of point X and the smaller of their difference
    // and dpcApX.
    void CalculateMaxValues(bool ReducedStroke, Extended& qmLim, Extended& dpLim, Extended& p2Lim,
                            Extended& p1Lim, Extended& hLim);
    Q_INVOKABLE virtual void CalculateQmin();
    // The stored pressures and flows of points 1 to 3 into the
    // characteristics module, which then calculates.
    Q_INVOKABLE void CheckCMCharValues() override;
    Q_INVOKABLE bool GetCharIsPossible() const override { return true; }
    // The optimised characteristic can be computed: false with Optimization
    // off, else the main module's check and the characteristics module agree.
    Q_INVOKABLE virtual bool GetExtendedCharIsPossible();
    // The main module's controlled quantity.
    virtual tControlQuantity GetControlQuantity() const;
    // The slope item of the controlled quantity; null for cqNA.
    TOutputParameter* GetControledGain() const;
    // The display name of the valve, built by the valve database from the
    // Kvs, the seat, the size texts and the characteristic.
    void GetValveName(QString& Name) const;
    // The size texts of DNV, DNV1 and DNVBody: with ManualDN by the pipe
    // class (millimetres, or inches with the inch mark), those of DNV1 and
    // DNVBody empty when they equal DNV; without ManualDN the text of ListDN
    // and two empty ones.
    void GetValveSizeTexts(QString& DNText, QString& DN1Text, QString& BodyText) const;
    // The one-time questions: the approximate resistor calculation and AGA8
    // instead of GERG for a gaseous natural gas. Their answers and the state
    // of "Diesen Dialog nicht mehr anzeigen" stay for the run of the program;
    // a document that suppresses messages asks nothing.
    void CheckAdvancedResistorCalculation();
    void CheckAGA8insteadOfGERG();
    // EM2, Rp022, Rp102 and StMax2 overruled.
    void FixResistorMaterial();
    // Operations of the main module.
    void CalculateStrokePos(Extended qi, Extended& kv, Extended& h);
    void CheckQmax();
    void CalculateKvsOpt();
    Extended GetMinKv() const;
    bool GetxFGCanBeCalculated() const;
    bool GetxFG2LCanBeCalculated() const;
    // Whether the outlet media are calculated; writing a different value
    // switches those of points 1, 2, 3 and X. The value last written stands
    // when the document is switched on again.
    Q_INVOKABLE bool GetCalcSubstances2() const;
    Q_INVOKABLE void SetCalcSubstances2(bool Value) override;
    // The inlet medium of point i (1 to 4, 4 is X): the substance module its
    // compound embeds; null outside.
    Q_INVOKABLE QObject* GetCMSubstances(int i) const override;
    // The outlet medium of point i (1 to 4); null outside.
    Q_INVOKABLE QObject* GetCMSubstances2(int i) const override;
    TCMValveDatabase* GetCMValveDataBase() const { return FCMValveDataBase; }
    // The characteristics module's values at the flow of interest Qmx,
    // under the names the main module asks for.
    Q_INVOKABLE Extended Getdp0x() const;
    Q_INVOKABLE Extended GetP1x() const override;
    Q_INVOKABLE Extended GetP2x() const override;
    Q_INVOKABLE Extended GetPrx() const override;
    Q_INVOKABLE Extended GetPv1x() const override;
    Q_INVOKABLE Extended Getpv2x() const override;
    Q_INVOKABLE Extended GetphiRelx() const override;
    Q_INVOKABLE Extended GetxFGx() const override;
    Q_INVOKABLE Extended Getfmssx() const;
    Q_INVOKABLE Extended GetxFG1x() const;
    Q_INVOKABLE Extended GetxFG2Lx() const;
    Q_INVOKABLE Extended Gett1x() const override;
    Q_INVOKABLE Extended Gett2x() const override;
    Q_INVOKABLE Extended GetQmx() const;
    Q_INVOKABLE void SetQmx(Extended Value) override;
    TCMCharacteristics* CMChar() const { return fCMChar; }
    // The control-loop queries under the names the main module asks for.
    Q_INVOKABLE bool GetControlDP() const override {
        return ControlDP();
    }
    Q_INVOKABLE bool GetShowDP1DH() const override {
        return ShowDP1DH();
    }
    Q_INVOKABLE bool GetShowDP2DH() const override {
        return ShowDP2DH();
    }
    Q_INVOKABLE bool GetShowDdPDH() const override {
        return ShowDdPDH();
    }

protected:
    // A document whose derived class finishes the construction: the
    // constructor creates none of the parts; the derived constructor calls
    // CreateParts, which then reaches its overrides of CreateMainCalcModule,
    // CreateEachCM and CreateEachOP, and for a complete document Init and
    // AfterCreate once its own overrides are in place.
    struct TPartsOfDerived {};
    TCustomSCM3ControlValves(QObject* AOwner, TPartsOfDerived);
    void CreateParts();

    // The item of this document named Name; throws when it is missing.
    TCalcItem* OpItem(const QString& Name) const;
    void CopyOp(const QString& Suffix, TCalcSwitch* Use);
    void StornoOp(const QString& Suffix, TCalcSwitch* Use);
    bool ControlQuery(int Control, int Kind, int Value, bool Equal) const;
    // Tells the main module that the resistor stages' values changed.
    virtual void ReportResistorChange();

    // The inherited point states, then the step modules of the points.
    void ApplyPointStates() override;
    // The main module's item of that name; null without one.
    TCalcItem* MainItem(const QString& Name) const;

    // The results of point Op registered with the main module's use switch.
    void ConnectUseOp(const char* SwitchName, int Op);
    // The parts of ConnectSwitches before and after the calculation mode.
    void ConnectPhaseAndAidSwitches();
    void ConnectChoiceSwitches();

    TCustomMCM3ControlValves* fMCMControlValves1 = nullptr;
    TPerPoint<TCMControlValves> FCMControlValves{};
    TPerPoint<TCMResistor> FCMResistor{};
    TPerPoint<tCMIEC2003> FCMIEC2003{};
    TPerPoint<TCMIsa89> FCMISA89{};
    TPerPoint<TCMVDMA89> FCMVDMA89{};
    TPerPoint<TCMVDMA79> FCMVDMA79{};
    TPerPoint<TCMSubstances> FCMSubstances2{};
    TPerPoint<TCMWaterInjection> fCMWaterInjection{};
    TPerPoint<TCMMixedDensity> fCMMixedDensity{};
    TPerPoint<TCMSuggestDN> fCMSuggestDN{};
    TPerPoint<TCCMALphaLinRes> FCCMALphaLinRes{};
    TPerPoint<TCCMALphaLin> FCCMALphaLin{};
    TCCMAlphaLin2* FCCMALphaLin2 = nullptr;
    TCMp2Resistor* FCMP2ResistorAp2 = nullptr;
    TCMp2Resistor* FCMP2ResistorAp3 = nullptr;
    TCMp2Resistor* FCMP2ResistorApX = nullptr;
    TPerPoint<TCalcSource> FCalcSourceCMControlValves{}, FCalcSourceCMResistor{},
        FCalcSourceCMSubstances2{}, fCalcSourceCMVDMA79{}, fCalcSourceCMVDMA89{},
        fCalcSourceCMISA89{}, fCalcSourceCMIEC2003{}, fCalcSourceWaterInjection{},
        fCalcSourceMixedDensity{}, FCalcSourceSuggestDN{};
    TPerPoint<TCalcConnector> fCalcConnectorWaterInjection{}, fCalcConnectorWaterInjectionFix{},
        fCalcConnectorMixedDensity{};
    TCalcConnector* fCCRho2v = nullptr;
    TCalcConnector* fCCRho2r = nullptr;
    TCalcConnector* fCCxMv = nullptr;
    TCalcSource* fCalcSourceCMp2ResistorAp2 = nullptr;
    TCalcSource* fCalcSourceCMp2ResistorAp3 = nullptr;
    TCalcSource* fCalcSourceCMp2ResistorApX = nullptr;
    TPerPoint<TCalcConnector> FCalcConnectorResistor{}, FCalcConnectorSubstances2{},
        FCalcConnectorCalcQm{}, FCalcConnectorCalcKv{}, FCalcConnectorCalcP2{},
        FCalcConnectorCalcP1{}, FCalcConnectorCalcNo{}, FCalcConnectorSuggestDN{};
    TCalcConnector* fCalcConnectorP2ResAp2 = nullptr;
    TCalcConnector* fCalcConnectorP2ResAp3 = nullptr;
    TCalcConnector* fCalcConnectorP2ResApX = nullptr;
    TCMAllFlow* FCMFlowOnly1 = nullptr;
    TCalcSource* FCalcSourceFlowOnly1 = nullptr;
    TCalcConnector* FCalcConnectorFlowOnly1 = nullptr;
    TCCMNormPipeThickness* FCCMNormPipeThicknessIn = nullptr;
    TCMValveDatabase* FCMValveDataBase = nullptr;
    TCalcSource* FCalcSourceValveDataBase = nullptr;
    TCalcConnector* FCalcConnectorValveDataBase = nullptr;
    TCalcConnector* FCalcConnectorValveDataBaseLN = nullptr;
    TCMCharacteristics* fCMChar = nullptr;
    TCalcSource* fCalcSourceChar = nullptr;
    TCalcConnector* fCalcConnectorCharIn = nullptr;
    TCalcConnector* fCalcConnectorCharOut = nullptr;
    std::array<Extended, 21> FCharTable{};
    TPerPoint<TCalcConnector> FCalcConnectorVDMA79{}, FCalcConnectorVDMA89{}, FCalcConnectorISA89{},
        FCalcConnectorIEC2003{}, FCalcConnectorMain{};
};

// The registered control-valve document.
class TSCM3ControlValves : public TCustomSCM3ControlValves {
    Q_OBJECT
    Q_PROPERTY(bool UseStoredValveData READ GetUseStoredValveData WRITE SetUseStoredValveData)
    // The items belong to the main module; the document's stream writes
    // their values all the same (see TSuperCalcModule).
#define CVD_OWN(Name, Class, Stored, MainName) \
    Q_PROPERTY(Class* Name READ Get##Name WRITE Set##Name STORED Stored)
#define CVD_BASE(Name, Class, Accessor) Q_PROPERTY(Class* Name READ Accessor WRITE Set##Accessor)
// moc reads a file once a run: the header of a document that publishes rows
// of the table itself keeps them from this class, whose code moc does not
// write in that run.
#if !defined(Q_MOC_RUN) || !defined(CVD_TABLE_IN_DERIVED)
#include "modules/controlvalves/SCMControlValvesParams.h"
#endif
#undef CVD_OWN
#undef CVD_BASE

public:
    // The parts, Init, then AfterCreate.
    Q_INVOKABLE explicit TSCM3ControlValves(QObject* AOwner = nullptr);

    // The class under its name, for creating documents by class name.
    static const TClassInfo* ClassInfo();

    // Identity towards the framework and the calculation files.
    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;
    // Yes, but for the optimisation over several points: its suggested Kvs
    // and travel come from calculations of the whole document at trial
    // flows inside the main module's own, which follow from a whole
    // calculation only.
    bool ReachedValuesCalculateAsAWhole() const override;

protected:
    TSCM3ControlValves(QObject* AOwner, TPartsOfDerived);
};
