// The engine of pure substances whose equations of state live in an outside
// property library of the RUB family (one library per substance or group,
// the substance chosen by its fluid number; air in "Luft.rub").
//
// Units: °C, bar, kg/m³, kJ/kg and vapour fractions in percent; every other
// value in the unit the library returns.
#pragma once

#include "core/substances/uCustomRUBDLLInterface.h"

#include <QFunctionPointer>

class QReadWriteLock;
class tRUBCurves;
class tStoreT2Store;
enum tRUBDiagram1 : uint8_t;
enum tRUBDiagram2 : uint8_t;

// Entry points of two state values and the fluid number.
#define RUB_ENTRIES_2(X)                                                                           \
    X(POTD)                                                                                        \
    X(DPDTOTD)                                                                                     \
    X(DPDDOTD) X(DDDTOTD) X(FUGOTD) X(CVOTD) X(CPOTD) X(WOTD) X(XOTD) X(FOTD) X(GOTD) X(UOTD)      \
        X(HOTD) X(SOTD) X(RJTOTD) X(PRNOTD) X(CAPOTD) X(THCOTD) X(TCONOTD) X(VISOTD) X(VKIOTD)     \
            X(DOTP) X(DOTS) X(DOTSZ) X(DOTH) X(DOTHZ) X(DOPS) X(DOPH) X(DOHS) X(DOTX) X(DOPX)      \
                X(TODP) X(TODPZ) X(TODS) X(TODH) X(TOPS) X(TOPH) X(TOHS) X(SOTP) X(XOTH)
// Entry points of one state value and the fluid number.
#define RUB_ENTRIES_1(X)                                                                           \
    X(PSATOT)                                                                                      \
    X(TSATOP)                                                                                      \
    X(TSATOD) X(TSATOS) X(TSATLOH) X(TSATVOH) X(TSATVOHZ) X(DLOT) X(DVOT) X(DLOP) X(DVOP) X(DLOH)  \
        X(DLOHZ) X(DVOH) X(DVOHZ) X(WLOT) X(HLOT) X(HVOT) X(DJTIOT) X(BOT) X(COT)
// Entry points of the fluid number only.
#define RUB_ENTRIES_0(X) X(TCRIT) X(TTRIPEL) X(PCRIT) X(DCRIT) X(HHMAXOUT) X(PROBAR)
// Entry points bound but not called by this engine.
#define RUB_ENTRIES_BOUND(X)                                                                       \
    X(ZOTD) X(SLOT) X(SVOT) X(PSATLOH) X(PSATVOH) X(PSATVOHZ) X(PSATOS) X(PSATOD)
// Diagram entries, bound without their prefix "DIAGRAM".
#define RUB_ENTRIES_DIAGRAM(X)                                                                     \
    X(CPDP)                                                                                        \
    X(CPDT)                                                                                        \
    X(CPPT) X(CPTP) X(CVDP) X(CVDT) X(CVPT) X(CVTP) X(HPT) X(HSP) X(HTP) X(HDP) X(HDT) X(HST)      \
        X(PTD) X(PDH) X(PDS) X(PDT) X(PHS) X(PHT) X(TCONPT) X(TCONTP) X(TDP) X(TSH) X(TSP)         \
            X(VISPT) X(VISTP) X(ZPT) X(ZTP) X(VKIPT) X(VKITP) X(WDP) X(WDT) X(WPT) X(WTP)

namespace uRUB2 {
// Bounded forms: undefined without calling unless h > HMin and (for p, h)
// p < PMax; an undefined bound is not tested.
Extended CallHSFunction(tHSFunc Fn, Extended h, Extended s, int32_t Number, Extended HMin);
Extended CallPHFunction(tPHFunc Fn, Extended p, Extended h, int32_t Number, Extended HMin,
                        Extended PMax);
Extended CallRhoHFunction(tRhoHFunc Fn, Extended rho, Extended h, int32_t Number, Extended HMin);
Extended CallTHFunction(tTHFunc Fn, Extended T, Extended h, int32_t Number, Extended HMin);

// The outlet temperatures of every engine of this kind.
tStoreT2Store& StoreT2();
// Held while the diagram tables of these engines are computed.
QReadWriteLock& DiagramLock();
// Number of entry points an engine binds.
inline constexpr int32_t cEntryCount = 114;
} // namespace uRUB2

class tRUBDLLInterface : public tCustomRUBDLLInterface {
    Q_OBJECT

public:
    Q_INVOKABLE tRUBDLLInterface(QObject* AOwner, teSubstanceType aSubstanceType);
    ~tRUBDLLInterface() override;

    void AssignDLLFunctions(tDLLEntry* Entry) override;
    void SetDLLName(const QString& Value) override;
    void SetFunctionNo(int32_t Value) override;
    void SetShowProgress(bool Value) override;
    // Also the library name, slot and fluid number, the inputs and the
    // bounds; the copy binds its own entry points.
    void Assign(const QObject* Source) override;
    // ECODERUB; -1 when it is missing or fails.
    int32_t GetErrorCode() override;

    Extended GetP() override;
    Extended GetT() override;
    Extended GetM() override;
    Extended GetPc() override;
    Extended GetTc() override;
    Extended GetTT() override;
    Extended Getcf() override;
    // The critical flow state of the current state, all five computed at once.
    Extended GetCStar() override;
    Extended GetPStar() override;
    Extended GetTStar() override;
    Extended GetCfStar() override;
    Extended GetRhoStar() override;
    Extended Getcp() override;
    Extended Getcv() override;
    Extended GetJTC() override;
    Extended Getdhv() override;
    Extended GetdHvT() override;
    Extended GetdHvp() override;
    Extended GetxFG() override;
    Extended GetEta() override;
    Extended GetH() override;
    Extended GetKappa() override;
    Extended GetLambda() override;
    Extended GetPv() override;
    Extended GetRho() override;
    Extended GetRhoL() override;
    Extended GetRhoV() override;
    Extended GetrhoVp() override;
    Extended GetRhoN() override;
    Extended GetS() override;
    Extended GetTv() override;
    Extended GetV() override;
    Extended GetRhoC() override;
    teCalculatedPhase GetPhase() override;

    Extended GetF() override;
    Extended Getfug() override;
    Extended GetG() override;
    Extended GetPr() override;
    Extended GetNy() override;
    Extended GetTsRho() override;
    Extended GetU() override;
    Extended Getdddt() override;
    Extended Getdpdd() override;
    Extended Getdpdt() override;
    Extended GetDelta() override;
    Extended GetBVir() override;
    Extended GetCVir() override;
    Extended Gethmax() override;
    // The liquid's surface tension against its vapour at the state's
    // temperature (liquid or two-phase states), from the library's entry
    // SIGMAOT where it has one; undefined for vapour and gas.
    Extended GetSigma() override;
    bool GetCanCalcEta() override;
    bool GetCanCalcLambda() override;

    // Point functions at a state the caller names (°C, bar, kg/m³; per kmol
    // in molar mode). They use the entry points as bound so far: before a
    // getter has bound the library they give the undefined value.
    Extended GetHOTD(Extended t, Extended d) override;
    Extended GetCpOTD(Extended t, Extended d) override;
    Extended GetCvOTD(Extended t, Extended d) override;
    Extended GetEtaOTD(Extended t, Extended d) override;
    Extended GetLambdaOTD(Extended t, Extended d) override;
    Extended GetNyOTD(Extended t, Extended d) override;
    Extended GetPOTD(Extended t, Extended d) override;
    Extended GetWOTD(Extended t, Extended d) override;
    Extended GetSVOP(Extended p) override;
    Extended GetSLOP(Extended p) override;
    Extended GetSVOT(Extended t) override;
    Extended GetSLOT(Extended t) override;
    Extended GetTSOD(Extended d) override;
    Extended GetHVOT(Extended t) override;
    Extended GetHLOT(Extended t) override;
    Extended GetDJTIOT(Extended t) override;
    Extended GetPSATOT(Extended t) override;
    Extended GetDVOT(Extended t) override;
    Extended GetDLOT(Extended t) override;
    Extended GetWLOT(Extended t) override;
    Extended GetDLOP(Extended p) override;
    Extended GetDVOP(Extended p) override;
    Extended GetDVOH(Extended h) override;
    Extended GetDVOHZ(Extended h) override;
    Extended GetDLOH(Extended h) override;
    Extended GetDLOHZ(Extended h) override;
    Extended GetSVOH(Extended h) override;
    Extended GetSLOH(Extended h) override;
    Extended GetHLOS(Extended s) override;
    Extended GetHVOS(Extended s) override;

    // A new diagram table of the property over the axis pair, owned by the
    // caller; null when the library has no entry for the pair or is not
    // bound yet.
    std::unique_ptr<tRUBCurves> CreateRUBCurves(tRUBDiagram1 fSubDiagram1,
                                                tRUBDiagram2 fSubDiagram2);

    // Enthalpy at t (°C) and rho of the fluid Id.
    static void CalculateH(Extended& fH, Extended t, Extended rho, int32_t Id, tTRhoFunc RUBHODT);
    // Thermal conductivity at t (°C) and rho.
    virtual void CalculateLambda(Extended& fLambda, Extended t, Extended rho, int32_t Id,
                                 tTRhoFunc RUBTCONOTD);
    // Density from the inputs of the flags (earliest rule that applies).
    Extended CalculateRho(Extended t, Extended p, Extended h, Extended s, Extended v, Extended x,
                          Extended tv, teCalculatedPhase Phase, bool Liquid, bool DoCalcRhoZ);
    // Temperature (°C) from the inputs of the flags.
    Extended CalculateT(Extended rho, Extended p, Extended h, Extended s, bool DoCalcTZ);
    Extended Calculatedhv(Extended h, Extended tv, teCalculatedPhase Phase, bool Liquid);
    Extended CalculatedHvT(Extended pv, Extended t, Extended tc);
    Extended CalculatedHvp(Extended tv, Extended tc);

    void ClearRUBProcs();

    // --- Critical flow, throttling and isentropic states (°C, bar, kJ/kg)
    // The critical (sonic) flow state of an isentropic expansion from (T, P)
    // of the fluid Number, searched down to the saturation temperature of
    // the entropy S. Every output undefined for a state at or below Tv, a
    // missing input or a search that does not settle.
    void CalculateCStar(Extended& CStar, Extended& TStar, Extended& PStar, Extended& CfStar,
                        Extended& RhoStar, Extended T, Extended P, Extended Rho, Extended H,
                        Extended S, Extended Kappa, Extended M, Extended Tv, int32_t Number);
    // Pressure between 0.001 and PMax at which the entropy at T is S;
    // undefined unless it is met in 2 digits.
    Extended CalculatePofTS(Extended T, Extended S, Extended PMax, int32_t Number);
    // Outlet temperature of a throttling to p: isenthalpic, corrected for the
    // kinetic energy of inlet and outlet, the sonic temperature when the
    // outlet is choked; xFG (percent) for a flashing flow. Results come from
    // the process-wide store when UseStore is set and it holds the request.
    void CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h, Extended qm,
                     Extended u1, Extended D2, TECVFlowState FlowState, bool t2Overruled,
                     bool UseStore) override;
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) override;
    void CalculateEntropy(Extended& s, Extended t, Extended p) override;
    // Vapour fraction (percent) at t and h; without a library value 100 above
    // tc or the saturation temperature of p, 0 below it.
    Extended Calculatex2(Extended t, Extended h, Extended tc, Extended p);

    Extended HMin() const { return fHMin; }
    Extended PMaxPH() const { return fpmax; }

protected:
#define RUB_FIELD2(n) tTRhoFunc fRUB##n = nullptr;
#define RUB_FIELD1(n) tTFunc fRUB##n = nullptr;
#define RUB_FIELD0(n) tNFunc fRUB##n = nullptr;
#define RUB_FIELDB(n) QFunctionPointer fRUB##n = nullptr;
    RUB_ENTRIES_2(RUB_FIELD2)
    RUB_ENTRIES_1(RUB_FIELD1)
    RUB_ENTRIES_0(RUB_FIELD0)
    RUB_ENTRIES_BOUND(RUB_FIELDB)
    RUB_ENTRIES_DIAGRAM(RUB_FIELDB)
#undef RUB_FIELD2
#undef RUB_FIELD1
#undef RUB_FIELD0
#undef RUB_FIELDB
    tNFunc fRUBMOL = nullptr;
    tiFunc fRUBIVISCALC = nullptr;
    tiFunc fRUBITCONCALC = nullptr;
    tiFunc fRUBECODE = nullptr;
    // Optional: a library without a surface tension lacks it.
    tTFunc fRUBSIGMAOT = nullptr;

    Extended fHMin;
    Extended fpmax;

private:
    // A (T, rho) property once per state: Bit marks it computed. Fn by
    // reference: the library is bound only inside.
    Extended TRhoValue(Extended& Field, int32_t Bit, const tTRhoFunc& Fn, Extended Factor);
    void CheckCStar();
    // The state at the outlet D2 when qm leaves it at sound speed, from t2
    // at p: T* and p*, both undefined when 10 passes do not settle.
    void SonicOutletState(Extended& TStar, Extended& PStar, Extended t2, Extended p, Extended h,
                          Extended qm, Extended u1, Extended D2);
    bool IsAir() const;
};
