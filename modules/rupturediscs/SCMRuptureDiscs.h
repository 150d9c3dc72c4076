// The rupture-disc document: one rupture-disc calculation. It owns the main
// module with every item, the database lookup, the sizing step, the two
// two-phase density corrections and the compounds of the outlet state, the
// second substance and the outlet pipe's roughness, and joins them only
// through named connections. Windows and automation clients reach the
// main module's items through the document's published properties.
#pragma once

#include "base/rtl/Extended.h"
#include "modules/rupturediscs/MCMRuptureDiscs.h"
#include "modules/safetyvalves/SCMSiRd.h"

class TCCMALphaLin;
class TCCMSubstances2nd;
class TCCMSubstancesOut;
class TCMMixedPhaseSIV;
class TCMRDDatabase;
class TCMRuptureDiscs;
class TCalcConnector;
class TCalcSource;
struct TClassInfo;

class TSCMRuptureDiscs : public TSCMSiRd {
    Q_OBJECT
    // Read and written by the lookup module when a stored disc is missing
    // from the database.
    Q_PROPERTY(bool UseStoredValveData READ UseStoredValveData WRITE SetUseStoredValveData)
    // The main module fills it while an older file is read (see DoIfVersionDiffers).
    Q_PROPERTY(double p1Store READ p1StoreAsDouble WRITE Setp1StoreAsDouble)
#define RDD_ITEM(Name, Kind, Item) Q_PROPERTY(SIRD_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/rupturediscs/SCMRuptureDiscsItems.h"
#undef RDD_ITEM

public:
    Q_INVOKABLE explicit TSCMRuptureDiscs(QObject* AOwner = nullptr);
    ~TSCMRuptureDiscs() override;

    static const TClassInfo* ClassInfo();

    // A database disc whose disc list was typed by the user is a disc of an
    // old database; files of builds before 11.2.0.1047 may have entered the
    // flashing mass flux without saying so.
    void Loaded() override;
    // Files of format version 7 or older knew no accumulation; their
    // maximum allowed working pressure is the stored inlet pressure.
    void DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                            const QString& FileName) override;
    // The watchdog of long iterations runs from the first to the last
    // calculation of a burst.
    void DoBeforeFirstCalculate() override;
    void DoAfterLastCalculate(bool Initializing) override;
    void Init() override;
    // The defaults of a new calculation.
    void Storno() override;
    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString ModuleDescription() const override;

    void CalculateRhoIsentrop2(Extended& rhoS, Extended& t, Extended p, Extended s1,
                               Extended s2) override;
    void CalculateRhoIsentropV(Extended& rhoS, Extended& t, Extended p, Extended s) override;
    bool CheckEntropy(Extended t, Extended p, Extended pv, Extended s1, Extended s2) override;

    Extended p1Store() const {
        return fp1Store;
    }
    void Setp1Store(Extended Value) {
        fp1Store = Value;
    }
    bool UseStoredValveData() const {
        return fUseStoredValveData;
    }
    void SetUseStoredValveData(bool Value) {
        fUseStoredValveData = Value;
    }

    TMCMRuptureDiscs* MCMRuptureDiscs() const {
        return FMCMRuptureDiscs1;
    }
    TCMRuptureDiscs* CMRuptureDiscs() const {
        return FCMRuptureDiscs1;
    }
    TCMRDDatabase* CMRDDatabase() const {
        return FCMRDDB;
    }
    TCMMixedPhaseSIV* CMMixedPhaseCorr() const {
        return FCMMixedPhaseCorr;
    }
    TCMMixedPhaseSIV* CMMixedPhaseCorr9() const {
        return FCMMixedPhaseCorr9;
    }
    TCCMSubstancesOut* CCMSubstancesOut() const {
        return FCCMSubstancesOut;
    }
    void SetCCMSubstancesOut(TCCMSubstancesOut* Value) {
        FCCMSubstancesOut = Value;
    }
    TCCMSubstances2nd* CCMSubstances2nd() const {
        return FCCMSubstances2nd;
    }
    void SetCCMSubstances2nd(TCCMSubstances2nd* Value) {
        FCCMSubstances2nd = Value;
    }
    TCCMALphaLin* CCMAlphaLinRD() const {
        return FCCMAlphaLinRD;
    }

    TCalcConnector* CalcConnectorMain1() const {
        return FCalcConnectorMain1;
    }
    TCalcConnector* CalcConnectorCMRDDB() const {
        return FCalcConnectorCMRDDB;
    }
    TCalcConnector* CalcConnectorCMMixedPhaseCorr() const {
        return fCalcConnectorCMMixedPhaseCorr;
    }
    TCalcConnector* CalcConnectorCMMixedPhaseCorr9() const {
        return fCalcConnectorCMMixedPhaseCorr9;
    }

    // The published items: each reads the main module's item and replaces it.
#define RDD_ITEM(Name, Kind, Item)                                                                 \
    SIRD_CLASS_##Kind* Name() const {                                                              \
        return FMCMRuptureDiscs1->Item();                                                          \
    }                                                                                              \
    void Set##Name(SIRD_CLASS_##Kind* Value) {                                                     \
        FMCMRuptureDiscs1->Set##Item(Value);                                                       \
    }
#include "modules/rupturediscs/SCMRuptureDiscsItems.h"
#undef RDD_ITEM

private:
    double p1StoreAsDouble() const {
        return double(fp1Store);
    }
    void Setp1StoreAsDouble(double Value) {
        fp1Store = Value;
    }
    void WireDatabase();
    void WireSizing();
    void WireCompounds();
    void WireMixedPhaseCorrections();
    void ApplyDisplaySettings();

    TCMMixedPhaseSIV* FCMMixedPhaseCorr = nullptr;
    TCalcSource* fCalcSourceCMMixedPhaseCorr = nullptr;
    TCalcConnector* fCalcConnectorCMMixedPhaseCorr = nullptr;
    TCMMixedPhaseSIV* FCMMixedPhaseCorr9 = nullptr;
    TCalcSource* fCalcSourceCMMixedPhaseCorr9 = nullptr;
    TCalcConnector* fCalcConnectorCMMixedPhaseCorr9 = nullptr;
    TCCMSubstancesOut* FCCMSubstancesOut = nullptr;
    TCCMSubstances2nd* FCCMSubstances2nd = nullptr;
    bool fUseStoredValveData = false;
    TMCMRuptureDiscs* FMCMRuptureDiscs1 = nullptr;
    TCMRuptureDiscs* FCMRuptureDiscs1 = nullptr;
    TCMRDDatabase* FCMRDDB = nullptr;
    TCalcSource* FCalcSourceCMRuptureDiscs1 = nullptr;
    TCalcSource* FCalcSourceCMRDDB = nullptr;
    TCalcConnector* FCalcConnectorMain1 = nullptr;
    TCalcConnector* FCalcConnectorCMRDDB = nullptr;
    TCCMALphaLin* FCCMAlphaLinRD = nullptr;
    Extended fp1Store = 0;
};
