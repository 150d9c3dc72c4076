// Change detection of the resistor module: each store remembers the item
// values that the recalculation or the design last ran with and raises its
// Changed flag only when one of them moves beyond its own precision, so the
// expensive runs happen only when their inputs (or, for the design, its own
// results) actually changed.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

// Guards the recalculation of a given chain.
class tRecalculateStore {
public:
    // Starts changed, so that the first calculation runs.
    tRecalculateStore();
    virtual ~tRecalculateStore();
    tRecalculateStore(const tRecalculateStore&) = delete;
    tRecalculateStore& operator=(const tRecalculateStore&) = delete;

    bool Changed() const { return fChanged; }
    void SetChanged(bool Value) { fChanged = Value; }

    bool UseResistors() const { return fUseResistors; }
    void SetUseResistors(bool Value);
    bool Recalculation() const { return fRecalculation; }
    void SetRecalculation(bool Value);
    bool Approximation() const { return fApproximation; }
    void SetApproximation(bool Value);
    bool SafetyRelevant() const { return fSafetyRelevant; }
    void SetSafetyRelevant(bool Value);
    bool TheoreticalDpc() const { return fTheoreticalDpc; }
    void SetTheoreticalDpc(bool Value);
    TEResistorCalcKind ResistorCalcKind() const { return fResistorCalcKind; }
    void SetResistorCalcKind(TEResistorCalcKind Value);
    TEPhase Phase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    teResistorType ResistorType() const { return fResistorType; }
    void SetResistorType(teResistorType Value);
    tOPBoreType BoreType() const { return fBoreType; }
    void SetBoreType(tOPBoreType Value);
    teCVValveTypes ValveType() const { return fValveType; }
    void SetValveType(teCVValveTypes Value);
    bool StandAloneOrifice() const { return fStandAloneOrifice; }
    void SetStandAloneOrifice(bool Value);
    Extended kvRes() const { return fkvRes; }
    void SetkvRes(Extended Value);
    Extended NRes() const { return fNRes; }
    void SetNRes(Extended Value);
    Extended MaSug() const { return fMaSug; }
    void SetMaSug(Extended Value);
    Extended eRes() const { return feRes; }
    void SeteRes(Extended Value);
    Extended eCyl() const { return feCyl; }
    void SeteCyl(Extended Value);
    Extended EM() const { return fEM; }
    void SetEM(Extended Value);
    Extended StMax() const { return fStMax; }
    void SetStMax(Extended Value);
    Extended Rp10() const { return fRp10; }
    void SetRp10(Extended Value);
    Extended Rp02() const { return fRp02; }
    void SetRp02(Extended Value);
    Extended p2() const { return fp2; }
    void Setp2(Extended Value);
    Extended qm() const { return fqm; }
    void Setqm(Extended Value);
    Extended xConc() const { return fxConc; }
    void SetxConc(Extended Value);
    Extended phiRel() const { return fphiRel; }
    void SetphiRel(Extended Value);
    Extended rho1Valve() const { return frho1Valve; }
    void Setrho1Valve(Extended Value);
    Extended dRes() const { return fdRes; }
    void SetdRes(Extended Value);
    Extended t1() const { return ft1; }
    void Sett1(Extended Value);
    Extended t2() const { return ft2; }
    void Sett2(Extended Value);
    Extended h1() const { return fh1; }
    void Seth1(Extended Value);
    Extended kappa1() const { return fkappa1; }
    void Setkappa1(Extended Value);
    Extended kappa2() const { return fkappa2; }
    void Setkappa2(Extended Value);
    Extended fl2() const { return ffl2; }
    void Setfl2(Extended Value);
    Extended xt() const { return fxt; }
    void Setxt(Extended Value);
    Extended xFz() const { return fxFz; }
    void SetxFz(Extended Value);
    Extended eta1() const { return feta1; }
    void Seteta1(Extended Value);
    Extended rho1() const { return frho1; }
    void Setrho1(Extended Value);
    Extended pv1() const { return fpv1; }
    void Setpv1(Extended Value);
    Extended Z1() const { return fZ1; }
    void SetZ1(Extended Value);

protected:
    bool fChanged = true;
    bool fUseResistors = true;
    bool fRecalculation = true;
    bool fApproximation = false;
    bool fSafetyRelevant = false;
    bool fTheoreticalDpc = false;
    TEResistorCalcKind fResistorCalcKind = rkDesignAuto;
    TEPhase fPhase = phLiquid;
    teResistorType fResistorType = rtSilencerDirect;
    tOPBoreType fBoreType = btSharpe;
    teCVValveTypes fValveType = vtGlobe;
    bool fStandAloneOrifice = false;
    Extended fkvRes = 0;
    Extended fNRes = 0;
    Extended fMaSug = 0;
    Extended feRes = 0;
    Extended feCyl = 0;
    Extended fEM = 0;
    Extended fStMax = 0;
    Extended fRp10 = 0;
    Extended fRp02 = 0;
    Extended fp2 = 0;
    Extended fqm = 0;
    Extended fxConc = 0;
    Extended fphiRel = 0;
    Extended frho1Valve = 0;
    Extended fdRes = 0;
    Extended ft1 = 0;
    Extended ft2 = 0;
    Extended fh1 = 0;
    Extended fkappa1 = 0;
    Extended fkappa2 = 0;
    Extended ffl2 = 0;
    Extended fxt = 0;
    Extended fxFz = 0;
    Extended feta1 = 0;
    Extended frho1 = 0;
    Extended fpv1 = 0;
    Extended fZ1 = 0;
};

// Guards the design; also holds the design's own results, so that a design
// whose results move runs again until they settle.
class tDesignResistorStore : public tRecalculateStore {
public:
    tDesignResistorStore();
    ~tDesignResistorStore() override;

    teCvInwardFlow InwardFlow() const { return fInwardFlow; }
    void SetInwardFlow(teCvInwardFlow Value);
    Extended p1() const { return fp1; }
    void Setp1(Extended Value);
    Extended DpHash() const { return fDpHash; }
    void SetDpHash(Extended Value);
    Extended DN2() const { return fDN2; }
    void SetDN2(Extended Value);
    Extended DNV() const { return fDNV; }
    void SetDNV(Extended Value);
    Extended dpl() const { return fdpl; }
    void Setdpl(Extended Value);
    Extended q1() const { return fq1; }
    void Setq1(Extended Value);
    Extended pc() const { return fpc; }
    void Setpc(Extended Value);
    Extended dLaCoRes() const { return fdLaCoRes; }
    void SetdLaCoRes(Extended Value);
    Extended dLaIso() const { return fdLaIso; }
    void SetdLaIso(Extended Value);
    Extended NBores() const { return fNBores; }
    void SetNBores(Extended Value);
    Extended ARes() const { return fARes; }
    void SetARes(Extended Value);
    Extended DNRes() const { return fDNRes; }
    void SetDNRes(Extended Value);
    Extended DNcalc() const { return fDNcalc; }
    void SetDNcalc(Extended Value);
    Extended tP() const { return ftP; }
    void SettP(Extended Value);
    Extended fd() const { return ffd; }
    void Setfd(Extended Value);
    Extended DNResMa() const { return fDNResMa; }
    void SetDNResMa(Extended Value);
    Extended DNResMa1() const { return fDNResMa1; }
    void SetDNResMa1(Extended Value);
    Extended DNResSel() const { return fDNResSel; }
    void SetDNResSel(Extended Value);
    Extended rho2Res() const { return frho2Res; }
    void Setrho2Res(Extended Value);
    Extended rhoM() const { return frhoM; }
    void SetrhoM(Extended Value);
    Extended cM() const { return fcM; }
    void SetcM(Extended Value);
    Extended cF() const { return fcF; }
    void SetcF(Extended Value);

private:
    teCvInwardFlow fInwardFlow = ifOpening;
    Extended fp1 = 0;
    Extended fDpHash = 0;
    Extended fDN2 = 0;
    Extended fDNV = 0;
    Extended fdpl = 0;
    Extended fq1 = 0;
    Extended fpc = 0;
    Extended fdLaCoRes = 0;
    Extended fdLaIso = 0;
    Extended fNBores = 0;
    Extended fARes = 0;
    Extended fDNRes = 0;
    Extended fDNcalc = 0;
    Extended ftP = 0;
    Extended ffd = 0;
    Extended fDNResMa = 0;
    Extended fDNResMa1 = 0;
    Extended fDNResSel = 0;
    Extended frho2Res = 0;
    Extended frhoM = 0;
    Extended fcM = 0;
    Extended fcF = 0;
};
