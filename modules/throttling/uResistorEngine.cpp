#include "modules/throttling/uResistorEngine.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The designs come to rest within a few passes; a stage that still moves
// after this many is reported as not converged.
constexpr int cMaxPasses = 100;

bool Same(Extended a, Extended b) {
    if (!IsAvail(a) || !IsAvail(b)) return !IsAvail(a) && !IsAvail(b);
    return MathUtil::Equal(a, b, BasicDecl::cDigits());
}

} // namespace

tResistor::tResistor()
    : t1(NA()), p1(NA()), p2(NA()), pv1(NA()), qm(NA()), rho1(NA()), rho2(NA()), eta1(NA()),
      kappa1(NA()), z1(NA()), CStar(NA()), kv(NA()), DNV(NA()), DN2(NA()), tp(NA()), eRes(NA()),
      eCyl(NA()), NRes(NA()), Rp02(NA()), Rp10(NA()), StMax(NA()), EM(NA()), dRes(NA()),
      NBores(NA()), fOrificePlate(std::make_unique<tOrificePlate>()), fdRes(NA()),
      fNBores(NA()), fp2(NA()), fkv(NA()), ffl2(NA()), fxt(NA()), fzy(NA()), ffd(NA()),
      feMinRes(NA()), ffSizing(NA()) {
    fOrificePlate->SetEstimatePc(true);
}

tResistor::~tResistor() = default;

Extended tResistor::FdOfType(teResistorType Type, Extended NBores) {
    switch (Type) {
    case rtUnknown:
        return NA();
    case rtSilencerDirect:
    case rtSilencerIndirect:
    case rtPerforatedPlug:
        return IsAvail(NBores) && NBores > 0 ? 1 / std::sqrt(NBores) : 1;
    default:
        return 1;
    }
}

Extended tResistor::xFzAt6bar() const {
    if (IsAvail(fzy) && IsAvail(p1) && p1 > 0) return fzy * std::pow(p1 / 6, 0.125L);
    return fzy;
}

void tResistor::EstimateP1(Extended& P1, Extended qm, Extended kv, Extended t1, Extended p2,
                           Extended fSizing) {
    if (!IsAvail(kv)) {
        P1 = p2;
        return;
    }
    P1 = NA();
    if (!AreAvail({qm, t1, p2, fSizing}) || !(fSizing > 0) || !(kv > 0)) return;
    const Extended q = qm / kv;
    const Extended r = q * q * (t1 + uWSConst::cPhysics.tn) / fSizing + p2 * p2 / 4;
    if (!(r >= 0)) return;
    const Extended root = p2 / 2 + std::sqrt(r);
    if (std::isfinite(root)) P1 = root;
}

void tResistor::RunOrifice(teRun Run) {
    tOrificePlate& o = *fOrificePlate;
    const bool single = Run == runD || (Run == runP2 && ResistorType == rtSingleHole);
    o.SetApproach(apIEC);
    o.SetOPType(single ? otSingleHole : otSilencer);
    o.SetBoreType(BoreType);
    o.SetSafetyRelevant(SafetyRelevant);
    o.SetTheoreticaldpc(Theoreticaldpc);
    o.SetCanCalc(Run == runD ? dcD : Run == runN ? dcN : dcDp);
    o.SetAlphaKnown(false);
    o.SetCKnown(false);
    if (Run != runN) o.SetnBores(single ? 1 : fNBores);
    if (Run != runD) o.SetD(fdRes);
    o.SetPhase(Phase);
    o.SetEPlate(eRes);
    o.SeteCyl(eCyl);
    o.SetT(t1);
    o.SetP(p1);
    if (Run != runP2) o.SetDp(AreAvail({p1, p2}) ? p1 - p2 : NA());
    o.SetPv(pv1);
    o.SetQm(qm);
    o.SetEta(eta1);
    o.SetRho(rho1);
    o.SetRho2(rho2);
    o.Setcf(UBasicCalculation::SoundVelocityOfGas(kappa1, p1, rho1));
    o.SetKappa(kappa1);
    o.Setz1(z1);
    o.SetCStar(IsAvail(CStar) ? CStar : uDataSubstances::CalculateCStar(kappa1, z1));
    o.SetDi(DNV);
    o.SettP(tp);
    o.SetFl2(NA(), false);
    o.SetXTV(NA(), false);
    o.SetxFz(NA(), false);
    o.Setpvl(NA());
    o.SetAlphaLin(NA());
    o.SetdpMax(NA());
    o.SetAlphaLinRes(NA());
    o.SetRp02Res(Rp02);
    o.SetRp10Res(Rp10);
    o.SetStMaxRes(StMax);
    o.SetEMRes(EM);

    switch (Run) {
    case runD:
        fdRes = o.GetD();
        break;
    case runN:
        fNBores = o.GetnBores();
        break;
    case runP2: {
        const Extended dp = o.GetDp();
        fp2 = AreAvail({p1, dp}) ? p1 - dp : NA();
        fkv = o.GetKv();
        break;
    }
    }
    feMinRes = o.GetsMinAct();
    ffd = o.GetFdV();
    ffl2 = o.GetFl2();
    fzy = o.GetxFz();
    fxt = o.GetXTV();
    fFlowState = o.GetFlowState();
}

void tResistor::Calculate() {
    fdRes = dRes;
    fNBores = NBores;
    fp2 = p2;
    fkv = kv;
    ffl2 = fxt = fzy = feMinRes = ffSizing = NA();
    ffd = FdOfType(ResistorType, NBores);
    fFlowState = fsUndefined;
    fConverged = true;

    switch (ResistorType) {
    case rtSingleHole:
        if (Mode == rmRecalculate) {
            RunOrifice(runP2);
            break;
        }
        if (!IsAvail(fdRes) && IsAvail(DNV) && DNV > 0) fdRes = DNV / 2;
        fConverged = false;
        for (int pass = 0; pass < cMaxPasses && !fConverged; ++pass) {
            const Extended old = fdRes;
            RunOrifice(runD);
            fConverged = Same(old, fdRes);
        }
        // A stage whose design found no bore keeps no coefficients either.
        if (!IsAvail(fdRes)) ffl2 = fxt = fzy = feMinRes = NA();
        break;
    case rtSilencerDirect:
    case rtSilencerIndirect:
    case rtPerforatedPlug:
        if (Mode == rmRecalculate) {
            RunOrifice(runP2);
        } else {
            fConverged = false;
            for (int pass = 0; pass < cMaxPasses && !fConverged; ++pass) {
                const Extended old = fNBores;
                RunOrifice(runN);
                fConverged = Same(old, fNBores);
            }
        }
        ffd = FdOfType(ResistorType, fNBores);
        // A perforated plug has no minimum plate thickness of its own.
        if (ResistorType == rtPerforatedPlug) feMinRes = NA();
        break;
    case rtInjectionNozzle: {
        // A nozzle stands for a 3 mm sharp bore in the pipe behind it.
        const Extended di = IsAvail(DN2) ? DN2 : 100;
        tOrificePlate::Fl2OfOrifice(ffl2, 3, di, 1, NA(), apIEC, btSharpe, false);
        tOrificePlate::xTOfOrifice(fxt, 3, DN2, 1, NA(), kappa1, p1, apIEC, btSharpe, false);
        tOrificePlate::xFzOfOrifice(fzy, 3, DN2, 1, p1, ffl2, apIEC);
        ffd = 1;
        fNBores = 1;
        break;
    }
    case rtValve:
    case rtUnknown:
        break;
    }
    tControlValve::CalculateFSizing(ffSizing, qm, fkv, t1, p1, fp2);
}

void tResistor::FillRecord(tAResistor& Record) const {
    const Extended na = NA();
    if (Phase == phLiquid) {
        Record.SetValuesLiquid({.t1 = t1,
                                .p1 = p1,
                                .p2 = fp2,
                                .pv1 = pv1,
                                .pv2 = Record.fpv2,
                                .kv = fkv,
                                .rho1 = rho1,
                                .eta1 = eta1,
                                .la = na,
                                .lpi = na,
                                .xFz = fzy,
                                .FL2 = ffl2,
                                .Fd = ffd,
                                .nB = fNBores,
                                .dRes = fdRes,
                                .nA = Record.fnARes,
                                .nDN = Record.fnDN,
                                .nDNRes = Record.fnDNres,
                                .nDNcalc = Record.fnDNcalc,
                                .eMinRes = feMinRes,
                                .Flowstate = fFlowState});
        return;
    }
    Record.SetValuesGas({.t1 = t1,
                         .p1 = p1,
                         .p2 = fp2,
                         .kv = fkv,
                         .rho1 = rho1,
                         .eta1 = eta1,
                         .kappa1 = kappa1,
                         .Z1 = z1,
                         .rho2 = rho2,
                         .xT = fxt,
                         .FL2 = ffl2,
                         .Fd = ffd,
                         .ma = na,
                         .dnx = na,
                         .dn03 = na,
                         .dn07 = na,
                         .dn10 = na,
                         .la = na,
                         .lpi = na,
                         .nB = fNBores,
                         .dRes = fdRes,
                         .nA = Record.fnARes,
                         .nDN = Record.fnDN,
                         .nDNRes = Record.fnDNres,
                         .nDNcalc = Record.fnDNcalc,
                         .eMinRes = feMinRes,
                         .Regime = reUndef,
                         .Flowstate = fFlowState});
}
