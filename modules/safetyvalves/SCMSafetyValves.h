// The safety-valve document: one safety-valve calculation. It owns the main
// module with every item, the sizing, database, inlet-line, four outlet-line,
// fire-case, noise and two two-phase step modules and the medium and pipe
// compounds, and connects them only through named connections. Windows,
// dialogs and automation clients reach the main module's items through the
// document's published properties.
#pragma once

#include "base/rtl/Extended.h"
#include "modules/safetyvalves/SCMSiRd.h"
#include "modules/safetyvalves/SiRdMainItems.h"

#include <array>

class TCCMALphaLin;
class TCCMNormPipeThickness;
class TCCMSubstances2nd;
class TCCMSubstancesOut;
class TCMDischargePipe;
class TCMFeedingPipe;
class TCMFireCase;
class TCMMixedPhaseSIV;
class TCMSIVDatabase;
class TCMSafetyValves;
class TCMSoundSIV;
class TCalcConnector;
class TCalcSource;
class TMCMSafetyValves;
struct TClassInfo;

Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/substances/UDBPropertyInterface.h")
Q_MOC_INCLUDE("modulebase/UDBZetaInterface.h")
Q_MOC_INCLUDE("modules/safetyvalves/UDBSafetyValvesInterface.h")

class TSCMSafetyValves : public TSCMSiRd {
    Q_OBJECT
    Q_PROPERTY(bool UseStoredValveData READ UseStoredValveData WRITE SetUseStoredValveData)
    // The main module fills it while an older file is read (see DoIfVersionDiffers).
    Q_PROPERTY(double p1Store READ p1StoreAsDouble WRITE Setp1StoreAsDouble)
    // The items of the main module, as windows, dialogs and automation reach them.
#define SVD_ITEM(Name, Kind, Item) Q_PROPERTY(SIRD_CLASS_##Kind* Name READ Name WRITE Set##Name)
#define SVD_DESCRIPTION Q_PROPERTY(tCalcString* Description READ Description WRITE SetDescription)
#include "modules/safetyvalves/SCMSafetyValvesItems.h"
#undef SVD_DESCRIPTION
#undef SVD_ITEM

public:
    using tPipeIndex = int32_t; // 1..4
    static constexpr tPipeIndex cPipeCount = 4;

    Q_INVOKABLE explicit TSCMSafetyValves(QObject* AOwner = nullptr);
    ~TSCMSafetyValves() override;

    static const TClassInfo* ClassInfo();

    // Converts the items of files written by older builds, then passes on.
    void Loaded() override;
    // Files of format version 7 or older knew no accumulation and lift
    // limit; their set pressure is the stored P1.
    void DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                            const QString& FileName) override;
    void DoBeforeFirstCalculate() override;
    void DoAfterLastCalculate(bool Initializing) override;
    // The wiring, then how the items behave: radio items, switch
    // parameters, detail levels, graph exclusions, unit links, bounds.
    void Init() override;
    // A new calculation: the base's reset, then the switches and defaults
    // of a safety valve. Repeating it adds no entry to any name list.
    void Storno() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;

    // FluidState 2 (liquid with a gas of a second substance): the
    // homogeneous mixture of both isentropic states at xMv1; else the
    // medium's own isentropic state.
    void CalculateRhoIsentrop2(Extended& rhoS, Extended& t, Extended p, Extended s1,
                               Extended s2) override;
    // The second substance's isentropic state.
    void CalculateRhoIsentropV(Extended& rhoS, Extended& t, Extended p, Extended s) override;
    bool CheckEntropy(Extended t, Extended p, Extended pv, Extended s1, Extended s2) override;

    // The two-phase discharge coefficient of a valve with these liquid and
    // gas coefficients at the document's state.
    Extended CalculateKdrMix(Extended KdrLiq, Extended KdrGas) const;
    // The alternation of valve and outlet pipe did not settle.
    bool IterationFailed() const;
    // The first rating index suiting the inlet pipe's nominal size; -1 without one.
    Q_INVOKABLE int GetFirstPN1Index() const;

    Extended p1Store() const { return fp1Store; }
    void Setp1Store(Extended Value) { fp1Store = Value; }
    bool UseStoredValveData() const { return fUseStoredValveData; }
    void SetUseStoredValveData(bool Value) { fUseStoredValveData = Value; }

    TMCMSafetyValves* MCMSafetyValves() const { return FMCMSafetyValves1; }
    TCMSafetyValves* CMSafetyValves() const { return FCMSafetyValves1; }
    TCMSIVDatabase* CMSIVDatabase() const { return FCMSIVDatabase1; }
    TCMFeedingPipe* CMSVFeeding() const { return FCMSVFeeding1; }
    TCMDischargePipe* CMSVDischarge(tPipeIndex Index) const { return FCMSVDischarge[Index - 1]; }
    TCMFireCase* CMFireCase() const { return FCMFireCase1; }
    TCMSoundSIV* CMSoundSIV() const { return FCMSoundSIV1; }
    TCMMixedPhaseSIV* CMMixedPhaseCorr() const { return FCMMixedPhaseCorr; }
    TCMMixedPhaseSIV* CMMixedPhaseCorr9() const { return FCMMixedPhaseCorr9; }
    TCCMSubstancesOut* CCMSubstancesOut() const { return FCCMSubstancesOut; }
    TCCMSubstances2nd* CCMSubstances2nd() const { return FCCMSubstances2nd; }
    TCCMSubstancesOut* CCMSubstancesOp() const { return FCCMSubstancesOp; }
    TCCMNormPipeThickness* CCMNormPipeThicknessFeeding() const {
        return FCCMNormPipeThicknessFeeding;
    }
    // Outlet sections 2 to 4 (section 1 uses the base's compound).
    TCCMNormPipeThickness* CCMNormPipeThicknessExhaust(tPipeIndex Index) const {
        return FCCMNormPipeThicknessExhaust[Index - 2];
    }
    TCCMALphaLin* CCMAlphaLinF() const { return FCCMAlphaLinF; }

    // The published items: each reads the main module's item itself and
    // replaces the main module's reference to it.
#define SVD_ITEM(Name, Kind, Item)                                                                 \
    SIRD_CLASS_##Kind* Name() const;                                                               \
    void Set##Name(SIRD_CLASS_##Kind* Value);
#define SVD_DESCRIPTION
#include "modules/safetyvalves/SCMSafetyValvesItems.h"
#undef SVD_DESCRIPTION
#undef SVD_ITEM

    TCalcConnector* CalcConnectorMain1() const { return FCalcConnectorMain1; }
    TCalcConnector* CalcConnectorCMSIVdatabase1() const { return FCalcConnectorCMSIVdatabase1; }
    TCalcConnector* CalcConnectorFeeding1() const { return FCalcConnectorFeeding1; }
    TCalcConnector* CalcConnectorDischarge(tPipeIndex Index) const {
        return FCalcConnectorDischarge[Index - 1];
    }
    TCalcConnector* CalcConnectorCMFireCase1() const { return FCalcConnectorCMFireCase1; }
    TCalcConnector* CalcConnectorCMSoundSIV1() const { return FCalcConnectorCMSoundSIV1; }
    TCalcConnector* CalcConnectorCMMixedPhaseCorr() const { return fCalcConnectorCMMixedPhaseCorr; }
    TCalcConnector* CalcConnectorCMMixedPhaseCorr9() const {
        return fCalcConnectorCMMixedPhaseCorr9;
    }

private:
    double p1StoreAsDouble() const { return double(fp1Store); }
    void Setp1StoreAsDouble(double Value) { fp1Store = Value; }
    void ConvertOlderBuilds();
    void InitItemSettings();
    void WireMixedPhaseCorrections();
    void WireCompounds();
    void WireDischarge();
    void WirePipeDimensions(TCCMNormPipeThickness* Compound, const char* Suffix,
                            const char* EnterDi, const char* P1);

    TCMMixedPhaseSIV* FCMMixedPhaseCorr = nullptr;
    TCalcSource* fCalcSourceCMMixedPhaseCorr = nullptr;
    TCalcConnector* fCalcConnectorCMMixedPhaseCorr = nullptr;
    TCMMixedPhaseSIV* FCMMixedPhaseCorr9 = nullptr;
    TCalcSource* fCalcSourceCMMixedPhaseCorr9 = nullptr;
    TCalcConnector* fCalcConnectorCMMixedPhaseCorr9 = nullptr;
    TCCMSubstancesOut* FCCMSubstancesOut = nullptr;
    TCCMSubstances2nd* FCCMSubstances2nd = nullptr;
    TCCMSubstancesOut* FCCMSubstancesOp = nullptr;
    bool fUseStoredValveData = false;
    TMCMSafetyValves* FMCMSafetyValves1 = nullptr;
    TCMSafetyValves* FCMSafetyValves1 = nullptr;
    TCMSIVDatabase* FCMSIVDatabase1 = nullptr;
    TCMFeedingPipe* FCMSVFeeding1 = nullptr;
    std::array<TCMDischargePipe*, cPipeCount> FCMSVDischarge{};
    TCalcSource* FCalcSourceCMSafetyValves1 = nullptr;
    TCalcSource* FCalcSourceCMSIVdatabase1 = nullptr;
    TCalcSource* FCalcSourceCMSVFeeding1 = nullptr;
    std::array<TCalcSource*, cPipeCount> FCalcSourceCMSVDischarge{};
    TCalcConnector* FCalcConnectorMain1 = nullptr;
    TCalcConnector* FCalcConnectorCMSIVdatabase1 = nullptr;
    TCalcConnector* FCalcConnectorFeeding1 = nullptr;
    std::array<TCalcConnector*, cPipeCount> FCalcConnectorDischarge{};
    TCMFireCase* FCMFireCase1 = nullptr;
    TCalcSource* FCalcSourceCMFireCase1 = nullptr;
    TCalcConnector* FCalcConnectorCMFireCase1 = nullptr;
    TCMSoundSIV* FCMSoundSIV1 = nullptr;
    TCalcSource* FCalcSourceCMSoundSIV1 = nullptr;
    TCalcConnector* FCalcConnectorCMSoundSIV1 = nullptr;
    TCCMNormPipeThickness* FCCMNormPipeThicknessFeeding = nullptr;
    std::array<TCCMNormPipeThickness*, 3> FCCMNormPipeThicknessExhaust{};
    TCCMALphaLin* FCCMAlphaLinF = nullptr;
    Extended fp1Store = 0;
};
