#include "modules/throttling/uResistorStores.h"

#include "base/declarations/MathUtil.h"

using BasicDecl::cDigits;
using MathUtil::Equal;
using MathUtil::EqualTemp;
using MathUtil::NA;

// ---- tRecalculateStore ----------------------------------------------------------------

tRecalculateStore::tRecalculateStore() {
    fNRes = NA();
    fMaSug = NA();
    feRes = NA();
    feCyl = NA();
    fEM = NA();
    fStMax = NA();
    fRp10 = NA();
    fRp02 = NA();
    fp2 = NA();
    fqm = NA();
    fdRes = NA();
    ft1 = NA();
    ft2 = NA();
    fh1 = NA();
    fkappa1 = NA();
    feta1 = NA();
    frho1 = NA();
    fpv1 = NA();
}

tRecalculateStore::~tRecalculateStore() = default;

void tRecalculateStore::SetUseResistors(bool Value) {
    if (Value != fUseResistors) {
        fUseResistors = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetRecalculation(bool Value) {
    if (Value != fRecalculation) {
        fRecalculation = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetApproximation(bool Value) {
    if (Value != fApproximation) {
        fApproximation = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetSafetyRelevant(bool Value) {
    if (Value != fSafetyRelevant) {
        fSafetyRelevant = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetTheoreticalDpc(bool Value) {
    if (Value != fTheoreticalDpc) {
        fTheoreticalDpc = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetResistorCalcKind(TEResistorCalcKind Value) {
    if (Value != fResistorCalcKind) {
        fResistorCalcKind = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetPhase(TEPhase Value) {
    if (Value != fPhase) {
        fPhase = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetResistorType(teResistorType Value) {
    if (Value != fResistorType) {
        fResistorType = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetBoreType(tOPBoreType Value) {
    if (Value != fBoreType) {
        fBoreType = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetValveType(teCVValveTypes Value) {
    if (Value != fValveType) {
        fValveType = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetStandAloneOrifice(bool Value) {
    if (Value != fStandAloneOrifice) {
        fStandAloneOrifice = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetkvRes(Extended Value) {
    if (!Equal(Value, fkvRes, cDigits())) {
        fkvRes = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetNRes(Extended Value) {
    if (!Equal(Value, fNRes, 4)) {
        fNRes = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetMaSug(Extended Value) {
    if (!Equal(Value, fMaSug, 4)) {
        fMaSug = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SeteRes(Extended Value) {
    if (!Equal(Value, feRes, 4)) {
        feRes = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SeteCyl(Extended Value) {
    if (!Equal(Value, feCyl, 4)) {
        feCyl = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetEM(Extended Value) {
    if (!Equal(Value, fEM, 4)) {
        fEM = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetStMax(Extended Value) {
    if (!Equal(Value, fStMax, 4)) {
        fStMax = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetRp10(Extended Value) {
    if (!Equal(Value, fRp10, 4)) {
        fRp10 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetRp02(Extended Value) {
    if (!Equal(Value, fRp02, 4)) {
        fRp02 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setp2(Extended Value) {
    if (!Equal(Value, fp2, 4)) {
        fp2 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setqm(Extended Value) {
    if (!Equal(Value, fqm, 4)) {
        fqm = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetxConc(Extended Value) {
    if (!Equal(Value, fxConc, 4)) {
        fxConc = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetphiRel(Extended Value) {
    if (!Equal(Value, fphiRel, 4)) {
        fphiRel = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setrho1Valve(Extended Value) {
    if (!Equal(Value, frho1Valve, 4)) {
        frho1Valve = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetdRes(Extended Value) {
    if (Equal(Value, fdRes, 4)) return;
    fdRes = Value;
    // A single hole's bore is the design's own result: its change alone
    // asks for no new run.
    if (fResistorType != rtSingleHole) fChanged = true;
}

void tRecalculateStore::Sett1(Extended Value) {
    if (!EqualTemp(Value, ft1, cDigits()) || (fStandAloneOrifice && !EqualTemp(Value, ft1, 3))) {
        ft1 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Sett2(Extended Value) {
    if (!EqualTemp(Value, ft2, 3)) {
        ft2 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Seth1(Extended Value) {
    if (!Equal(Value, fh1, 3)) {
        fh1 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setkappa1(Extended Value) {
    if (!Equal(Value, fkappa1, 3)) {
        fkappa1 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setkappa2(Extended Value) {
    if (!Equal(Value, fkappa2, 3)) {
        fkappa2 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setfl2(Extended Value) {
    if (!Equal(Value, ffl2, 3)) {
        ffl2 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setxt(Extended Value) {
    if (!Equal(Value, fxt, 3)) {
        fxt = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetxFz(Extended Value) {
    if (!Equal(Value, fxFz, 3)) {
        fxFz = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Seteta1(Extended Value) {
    if (!Equal(Value, feta1, 3)) {
        feta1 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setrho1(Extended Value) {
    if (!Equal(Value, frho1, 3)) {
        frho1 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::Setpv1(Extended Value) {
    if (!Equal(Value, fpv1, 3)) {
        fpv1 = Value;
        fChanged = true;
    }
}

void tRecalculateStore::SetZ1(Extended Value) {
    if (!Equal(Value, fZ1, 3)) {
        fZ1 = Value;
        fChanged = true;
    }
}

// ---- tDesignResistorStore -------------------------------------------------------------

tDesignResistorStore::tDesignResistorStore() {
    frho1Valve = NA();
    fkappa1 = NA();
    fkappa2 = NA();
    ffl2 = NA();
    fxt = NA();
    fZ1 = NA();
    fDN2 = NA();
    fDNV = NA();
    fdpl = NA();
    fq1 = NA();
    fpc = NA();
    fdLaCoRes = NA();
    fdLaIso = NA();
    fNBores = NA();
    fARes = NA();
    fDNRes = NA();
    fDNcalc = NA();
    ftP = NA();
    ffd = NA();
    fDNResMa = NA();
    fDNResMa1 = NA();
    fDNResSel = NA();
    frho2Res = NA();
    frhoM = NA();
    fcM = NA();
    fcF = NA();
}

tDesignResistorStore::~tDesignResistorStore() = default;

void tDesignResistorStore::SetInwardFlow(teCvInwardFlow Value) {
    if (Value != fInwardFlow) {
        fInwardFlow = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::Setp1(Extended Value) {
    if (!Equal(Value, fp1, cDigits()) || (fStandAloneOrifice && !Equal(Value, fp1, 3))) {
        fp1 = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDpHash(Extended Value) {
    if (!Equal(Value, fDpHash, cDigits())) {
        fDpHash = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDN2(Extended Value) {
    if (!Equal(Value, fDN2, 4)) {
        fDN2 = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDNV(Extended Value) {
    if (!Equal(Value, fDNV, 4)) {
        fDNV = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::Setdpl(Extended Value) {
    if (!Equal(Value, fdpl, 4)) {
        fdpl = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::Setq1(Extended Value) {
    if (!Equal(Value, fq1, 4)) {
        fq1 = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::Setpc(Extended Value) {
    if (!Equal(Value, fpc, 4)) {
        fpc = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetdLaCoRes(Extended Value) {
    if (!Equal(Value, fdLaCoRes, 4)) {
        fdLaCoRes = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetdLaIso(Extended Value) {
    if (!Equal(Value, fdLaIso, 4)) {
        fdLaIso = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetNBores(Extended Value) {
    if (!Equal(Value, fNBores, 4)) {
        fNBores = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetARes(Extended Value) {
    if (!Equal(Value, fARes, 4)) {
        fARes = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDNRes(Extended Value) {
    if (!Equal(Value, fDNRes, 4)) {
        fDNRes = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDNcalc(Extended Value) {
    if (!Equal(Value, fDNcalc, 4)) {
        fDNcalc = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SettP(Extended Value) {
    if (!Equal(Value, ftP, 4)) {
        ftP = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::Setfd(Extended Value) {
    if (!Equal(Value, ffd, 3)) {
        ffd = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDNResMa(Extended Value) {
    if (!Equal(Value, fDNResMa, 3)) {
        fDNResMa = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDNResMa1(Extended Value) {
    if (!Equal(Value, fDNResMa1, 3)) {
        fDNResMa1 = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetDNResSel(Extended Value) {
    if (!Equal(Value, fDNResSel, 3)) {
        fDNResSel = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::Setrho2Res(Extended Value) {
    if (!Equal(Value, frho2Res, 3)) {
        frho2Res = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetrhoM(Extended Value) {
    if (!Equal(Value, frhoM, 3)) {
        frhoM = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetcM(Extended Value) {
    if (!Equal(Value, fcM, 2)) {
        fcM = Value;
        fChanged = true;
    }
}

void tDesignResistorStore::SetcF(Extended Value) {
    if (!Equal(Value, fcF, 2)) {
        fcF = Value;
        fChanged = true;
    }
}
