#include "modules/thermowells/UThermowells.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/document/CalcSetStore.h"
#include "modules/thermowells/uThermowellFormula.h"
#include "modules/thermowells/uThermowellFrequency.h"

#include <algorithm>

namespace UThermowells {

const TTable<tTWType, 5> cTWType{{u"Sich verjuengendes Schutzrohr", u"Gerades Schutzrohr",
                                  u"Abgestuftes Schutzrohr", u"Freie Eingabe (2 Abschnitte)",
                                  u"Freie Eingabe (3 Abschnitte)"}};
const TTable<tTWMetalStateatLoMS, 5> cTWMetalStateatLoMS{
    {u"Eingeschweisst", u"Geschraubt", u"Geflanscht", u"van Stone; keine Schweissstellen",
     u"Schweissstutzen"}};
const TTable<tTWSource, 2> cTWSource{{u"Variabel", u"Standardisiert"}};
const TTable<TeTWNorm, 3> cTWNorm{
    {u"ASME PTC 19.3 TW-2016", u"ASME PTC 19.3 1974", u"DIN 43772:2000-03"}};
const TTable<tdSize1974, 5> cdSize{{u"1/4\"", u"3/8\"", u"9/16\"", u"11/16\"", u"7/8\""}};

} // namespace UThermowells

// ---- TThermowells ---------------------------------------------------------------------

using namespace uThermowellFormula;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

// A threaded root carries the notch of its thread: the standard fixes the
// stress concentration factor there instead of taking it from a fillet.
constexpr Extended cKtThreaded = 2.3L;
constexpr Extended cPi = 3.14159265358979323846264338327950288L;

using T = TThermowells;

} // namespace

static_assert(T::ciRe == 15 && T::ciRhoM == 18 && T::ciER20 == 24 && T::cibs == 27 &&
              T::ciSFF == 35 && T::cibsRD == 49 && T::cip1 == 63 && T::ciNorm == 72 &&
              T::ciL3 == 77 && T::ciRpSrtt == 85 && T::ciLiOK == 88 && T::ciBorA == 94 &&
              T::ciu80DIN == 99);

TThermowells::TThermowells(QObject* AOwner) : QObject(AOwner) {
    fValues[ciRho] = NA();
    fValues[ciDi] = NA();
    fValues[ciQm] = NA();
    TCalcSet& s = FCalcSet;
    for (int32_t target : {ciuIR, ciu40, ciu80, ciu80DIN})
        s.AddRule(target, {ciBorA, cifrnc, ciEta, ciRho});
    for (int32_t target : {ciRe, ciNs})
        s.AddRule(target, {ciBorA, ciEta, ciRho, ciU});
    s.AddRule(cifrs, {ciNorm, ciNs, ciU, ciBorA});
    s.AddRule(cifra, {ciER, ciRhoM, ciBorA, cid, ciL, ciTWType});
    s.AddRule(ciHf, {ciA, ciBorA, cid, ciL, ciLs, ciTWType});
    s.AddRule(ciHaf, {ciRho, ciRhoM});
    s.AddRule(ciHas, {ciRhoS, ciRhoM, ciA, ciB, cid, ciTWType, ciHasOR, ciHasORValue});
    s.AddRule(cifrn, {ciHf, ciHaf, ciHas, cifra});
    s.AddRule(ciHc, {cibs, ciA, ciL, ciTWMetalStateatLoMS});
    s.AddRule(cifrnc, {ciNorm,   cifrn, ciHc,  ciKf,  ciL,    ciER,    ciRhoM, ciL3,
                       ciL2,     ciDa1, ciDa2, ciDa3, ciDe1,  ciDe2,   ciDe3,  cit,
                       ciTWType, ciA,   ciB,   ciLs,  ciLiOK, cid4dPU, cid});
    s.AddRule(ciNSc, {ciZeta, ciRhoM, ciRho, cid, ciBorA});
    s.AddRule(cir, {cifrnc, cifrs});
    s.AddRule(ciGrd, {ciTWType, ciSFF, ciB, cid, ciL, ciLs, ciL0});
    s.AddRule(ciGsp, {ciTWType, ciSFF, ciBorA, cid, ciL, ciLs, ciL0, ciA});
    s.AddRule(ciSd, {ciGsp, ciZeta, ciuIR});
    s.AddRule(ciSdRd, {ciGrd, ciZeta, ciuIR});
    s.AddRule(ciFcT, {ciER, ciER20});
    s.AddRule(ciSfu, {ciTWMetalStateatLoMS, ciTWMatClass});
    s.AddRule(ciSf, {ciSfu, ciFcT, ciFcE});
    s.AddRule(ciKt, {ciTWMetalStateatLoMS, ciA, cibs});
    s.AddRule(ciKtRD, {ciB, cibsRD});
    s.AddRule(ciSomax, {ciKt, ciSd});
    s.AddRule(ciSomaxRD, {ciKtRD, ciSdRd});
    for (int32_t target : {ciSr, ciSrRD})
        s.AddRule(target, {cip1});
    for (int32_t target : {ciSt, ciSa})
        s.AddRule(target, {ciSr, ciA, cid});
    for (int32_t target : {ciStRD, ciSaRD})
        s.AddRule(target, {ciSr, ciB, cid});
    s.AddRule(ciSD2, {ciGsp, ciRho, ciU});
    s.AddRule(ciSD2RD, {ciGrd, ciRho, ciU});
    s.AddRule(ciSMax, {ciSD2, ciSa});
    s.AddRule(ciSMaxRD, {ciSD2RD, ciSaRD});
    s.AddRule(ciSvM, {ciSMax, ciSr, ciSt});
    s.AddRule(ciSvMRD, {ciSMaxRD, ciSrRD, ciStRD});
    for (int32_t target : {ciSdd, ciSL})
        s.AddRule(target, {cir, ciZeta, ciGsp, ciRho, ciU});
    for (int32_t target : {ciSddRD, ciSLRD})
        s.AddRule(target, {cir, ciZeta, ciGrd, ciRho, ciU});
    s.AddRule(ciSodMax, {ciKt, ciSdd, ciSL});
    s.AddRule(ciSodMaxRD, {ciKtRD, ciSddRD, ciSLRD});
    s.AddRule(ciPrc, {ciS, ciBorA, cid});
    s.AddRule(ciPrt, {ciS, cit, cid});
    s.AddRule(cipRat, {ciNorm, ciPrc, ciPrt, cidSize, ciS, ciRpSrtt, cid, cid4dPd, ciBorA, cit});
    s.AddRule(ciKf, {ciL, cidSize});
    s.AddRule(ciLMax, {ciU, ciS, cip1, ciRho, cir, cidSize});
    s.AddRule(ciSigmaV,
              {ciU,   cip1,  ciRho,  ciER,    cid,     ciL,       ciL3,      ciL2,     ciDa1,
               ciDa2, ciDa3, ciDe1,  ciDe2,   ciDe3,   cit,       ciTWType,  ciNorm,   ciA,
               ciB,   ciLs,  ciLiOK, cid4dPU, cid4dPd, cid4dMDa1, cid4dMDe2, cid4dPDe3});
    s.AddRule(ciSi, {ciRpSrtt, ciSigmaV});
    s.AddRule(ciBorA, {ciTWType, ciA, ciB, ciDe2, ciDe3, cid4dMDa1, cid4dMDe2, cid4dPDe3, ciLiOK});
    UpdateRuleOfU();
}

TThermowells::~TThermowells() = default;

void TThermowells::UpdateRuleOfU() {
    if (fSZWhatToCalc == euQmDi)
        FCalcSet.AddRule(ciU, {ciQm, ciDi, ciRho, ciSZWhatToCalc});
    else
        FCalcSet.DeleteRule(ciU);
}

// ---- inputs ---------------------------------------------------------------------------

void TThermowells::Announce(const char* Name) {
    if (OnInputChange) OnInputChange(QLatin1String(Name));
}

void TThermowells::SetNumber(int32_t Index, Extended Value, const char* Name, bool StoreFirst) {
    Extended& field = fValues[std::size_t(Index)];
    if (MathUtil::Equal(field, Value, BasicDecl::cDigits())) return;
    if (StoreFirst) field = Value;
    Announce(Name);
    field = Value;
    FCalcSet.HasChanged(Index);
}

void TThermowells::SetOverrulable(int32_t Index, Extended Value, bool Overruled, const char* Name) {
    FCalcSet.SetIsOverruled(Index, Overruled);
    Extended& field = fValues[std::size_t(Index)];
    if (!Overruled || MathUtil::Equal(field, Value, BasicDecl::cDigits())) return;
    Announce(Name);
    field = Value;
    FCalcSet.HasChanged(Index);
}

Extended TThermowells::Overrulable(int32_t Index, Extended Default) {
    Extended& field = fValues[std::size_t(Index)];
    if (!FCalcSet.GetIsOverruled(Index)) field = Default;
    return field;
}

template <class E> void TThermowells::SetEnum(E& Field, E Value, int32_t Index, const char* Name) {
    if (Field == Value) return;
    Field = Value;
    Announce(Name);
    FCalcSet.HasChanged(Index);
}

void TThermowells::SetRho(Extended Value) {
    SetNumber(ciRho, Value, "Rho");
}
void TThermowells::SetL(Extended Value) {
    SetNumber(ciL, Value, "L");
}
void TThermowells::SetDi(Extended Value) {
    SetNumber(ciDi, Value, "Di", true);
}
void TThermowells::SetA(Extended Value) {
    SetNumber(ciA, Value, "A");
}
void TThermowells::SetER(Extended Value) {
    SetNumber(ciER, Value, "ER");
}
void TThermowells::SetTP(Extended Value) {
    SetNumber(ciTP, Value, "TP", true);
}
void TThermowells::Setd(Extended Value) {
    SetNumber(cid, Value, "d");
}
void TThermowells::SetQm(Extended Value) {
    SetNumber(ciQm, Value, "Qm", true);
}
void TThermowells::SetB(Extended Value) {
    SetNumber(ciB, Value, "B");
}
void TThermowells::SetU(Extended Value) {
    SetNumber(ciU, Value, "U", true);
}
void TThermowells::Sett(Extended Value) {
    SetNumber(cit, Value, "t");
}
void TThermowells::SetLs(Extended Value) {
    SetNumber(ciLs, Value, "Ls");
}
void TThermowells::SetEta(Extended Value) {
    SetNumber(ciEta, Value, "Eta");
}
void TThermowells::SetRhoM(Extended Value) {
    SetNumber(ciRhoM, Value, "RhoM");
}
void TThermowells::SetER20(Extended Value) {
    SetNumber(ciER20, Value, "ER20");
}
void TThermowells::SetL0(Extended Value) {
    SetNumber(ciL0, Value, "L0");
}
void TThermowells::SetS(Extended Value) {
    SetNumber(ciS, Value, "S");
}
void TThermowells::Setp1(Extended Value) {
    SetNumber(cip1, Value, "p1");
}
void TThermowells::SetL3(Extended Value) {
    SetNumber(ciL3, Value, "L3");
}
void TThermowells::SetL2(Extended Value) {
    SetNumber(ciL2, Value, "L2");
}
void TThermowells::SetDa1(Extended Value) {
    SetNumber(ciDa1, Value, "Da1");
}
void TThermowells::SetDa2(Extended Value) {
    SetNumber(ciDa2, Value, "Da2");
}
void TThermowells::SetDa3(Extended Value) {
    SetNumber(ciDa3, Value, "Da3");
}
void TThermowells::SetDe1(Extended Value) {
    SetNumber(ciDe1, Value, "De1");
}
void TThermowells::SetDe2(Extended Value) {
    SetNumber(ciDe2, Value, "De2");
}
void TThermowells::SetDe3(Extended Value) {
    SetNumber(ciDe3, Value, "De3");
}
void TThermowells::SetRpSrtt(Extended Value) {
    SetNumber(ciRpSrtt, Value, "RpSrtt");
}
void TThermowells::SetHasORValue(Extended Value) {
    SetNumber(ciHasORValue, Value, "HasORValue");
}

void TThermowells::SetTWType(tTWType Value) {
    SetEnum(fTWType, Value, ciTWType, "TWType");
}
void TThermowells::SetTWMatClass(tTWMatClass Value) {
    SetEnum(fTWMatClass, Value, ciTWMatClass, "TWMatClass");
}
void TThermowells::SetTWMetalStateatLoMS(tTWMetalStateatLoMS Value) {
    SetEnum(fTWMetalStateatLoMS, Value, ciTWMetalStateatLoMS, "TWMetalStateatLoMS");
}
void TThermowells::SetdSize(tdSize1974 Value) {
    SetEnum(fdSize, Value, cidSize, "dSize");
}

void TThermowells::SetSZWhatToCalc(TEEnteru Value) {
    if (fSZWhatToCalc == Value) return;
    fSZWhatToCalc = Value;
    Announce("SZWhatToCalc");
    UpdateRuleOfU();
    FCalcSet.HasChanged(ciSZWhatToCalc);
}

void TThermowells::SetNorm(TeTWNorm Value) {
    CalcSetStore::StorePlain(FCalcSet, fNorm, Value, ciNorm);
}
void TThermowells::SetSFF(bool Value) {
    CalcSetStore::StorePlain(FCalcSet, fSFF, Value, ciSFF);
}
void TThermowells::SetHasOR(bool Value) {
    CalcSetStore::StorePlain(FCalcSet, fHasOR, Value, ciHasOR);
}
void TThermowells::SetLiOK(bool Value) {
    CalcSetStore::StorePlain(FCalcSet, fLiOK, Value, ciLiOK);
}
// The tolerances are compared exactly: a missing one (not a number, which
// never equals itself) always counts as a change.
void TThermowells::Setd4dPU(Extended Value) {
    CalcSetStore::StorePlain(FCalcSet, fValues[cid4dPU], Value, cid4dPU);
}
void TThermowells::Setd4dPd(Extended Value) {
    CalcSetStore::StorePlain(FCalcSet, fValues[cid4dPd], Value, cid4dPd);
}
void TThermowells::Setd4dMDa1(Extended Value) {
    CalcSetStore::StorePlain(FCalcSet, fValues[cid4dMDa1], Value, cid4dMDa1);
}
void TThermowells::Setd4dMDe2(Extended Value) {
    CalcSetStore::StorePlain(FCalcSet, fValues[cid4dMDe2], Value, cid4dMDe2);
}
void TThermowells::Setd4dPDe3(Extended Value) {
    CalcSetStore::StorePlain(FCalcSet, fValues[cid4dPDe3], Value, cid4dPDe3);
}

Extended TThermowells::bs() {
    return Overrulable(cibs, 0);
}
void TThermowells::Setbs(Extended NewValue, bool Overruled) {
    SetOverrulable(cibs, NewValue, Overruled, "fbs");
}
Extended TThermowells::bsRD() {
    return Overrulable(cibsRD, 0);
}
void TThermowells::SetbsRD(Extended NewValue, bool Overruled) {
    SetOverrulable(cibsRD, NewValue, Overruled, "fbsRD");
}
Extended TThermowells::RhoS() {
    return Overrulable(ciRhoS, 2700);
}
void TThermowells::SetRhoS(Extended NewValue, bool Overruled) {
    SetOverrulable(ciRhoS, NewValue, Overruled, "fRhoS");
}
Extended TThermowells::Zeta() {
    return Overrulable(ciZeta, 0.0005L);
}
void TThermowells::SetZeta(Extended NewValue, bool Overruled) {
    SetOverrulable(ciZeta, NewValue, Overruled, "fZeta");
}
Extended TThermowells::FcE() {
    return Overrulable(ciFcE, 1);
}
void TThermowells::SetFcE(Extended NewValue, bool Overruled) {
    SetOverrulable(ciFcE, NewValue, Overruled, "fFcE");
}

// ---- results --------------------------------------------------------------------------

template <class F> Extended TThermowells::Result(int32_t Index, F&& Compute) {
    Extended& field = fValues[std::size_t(Index)];
    if (!FCalcSet.GetValid(Index)) {
        try {
            field = Compute();
        } catch (...) {
            field = NA();
        }
        FCalcSet.MakeValid(Index);
    }
    return field;
}

Extended TThermowells::U() {
    if (fSZWhatToCalc == euU) return fValues[ciU];
    return Result(ciU, [&]() -> Extended {
        const Extended qm = Qm(), di = Di(), rho = Rho();
        if (!AreAvail({qm, di, rho}) || rho == 0 || di == 0) return NA();
        return qm / rho / (di * di * cPi / 400 * 0.36L);
    });
}

Extended TThermowells::BorA() {
    return Result(ciBorA, [&]() -> Extended {
        Extended v = NA();
        switch (fTWType) {
        case twtStraight:
            v = A();
            break;
        case twtTapered:
        case twtStepShank:
            v = B();
            break;
        case twtFree2Sec:
            v = fLiOK ? De2() : NA();
            break;
        case twtFree3sec:
            v = fLiOK ? De3() : NA();
            break;
        }
        if (!IsAvail(v)) return v;
        // A standardised form is thinner at the tip by its minus deviation.
        if (IsAvail(d4dMDe2())) return v - d4dMDe2();
        if (IsAvail(d4dMDa1()) && !IsAvail(d4dPDe3())) return v - d4dMDa1();
        return v;
    });
}

Extended TThermowells::Re() {
    if (!FCalcSet.GetValid(ciRe) || !FCalcSet.GetValid(ciNs)) {
        Extended re = NA(), ns = NA();
        try {
            CalculateRe_Ns(re, ns, BorA(), Eta(), Rho(), U());
        } catch (...) {
            re = NA();
            ns = NA();
        }
        fValues[ciRe] = re;
        fValues[ciNs] = ns;
        FCalcSet.MakeValid(ciRe);
        FCalcSet.MakeValid(ciNs);
    }
    return fValues[ciRe];
}

Extended TThermowells::Ns() {
    Re();
    return fValues[ciNs];
}

Extended TThermowells::frs() {
    return Result(cifrs, [&] {
        Extended ns = 0.22L;
        if (fNorm == twASME193_2016)
            ns = Ns();
        else if (fNorm == twDIN43772_2000)
            ns = 0.21L;
        return CalculateFs(ns, U(), BorA());
    });
}

Extended TThermowells::fra() {
    return Result(cifra, [&] { return CalculateFa(ER(), RhoM(), A(), BorA(), d(), L(), fTWType); });
}

Extended TThermowells::Hf() {
    return Result(ciHf, [&] { return CalculateHf(A(), BorA(), d(), L(), Ls(), fTWType); });
}

Extended TThermowells::Haf() {
    return Result(ciHaf, [&] { return CalculateHaf(Rho(), RhoM()); });
}

Extended TThermowells::Has() {
    return Result(ciHas, [&] {
        return fHasOR ? HasORValue() : CalculateHas(RhoS(), RhoM(), A(), B(), d(), fTWType);
    });
}

Extended TThermowells::frn() {
    return Result(cifrn, [&] { return CalculateFn(Hf(), Haf(), Has(), fra()); });
}

Extended TThermowells::Hc() {
    return Result(ciHc, [&] { return CalculateHc(bs(), A(), L(), fTWMetalStateatLoMS); });
}

bool TThermowells::Sections(TSections& s) const {
    const Extended u = NA();
    switch (fTWType) {
    case twtTapered:
        s = {u, u, A(), u, u, B(), u, u};
        return true;
    case twtStraight:
        s = {u, u, A(), u, u, A(), u, u};
        return true;
    case twtStepShank:
        s = {u, Ls(), A(), B(), u, A(), B(), u};
        return IsAvail(Ls());
    case twtFree2Sec:
        s = {u, L2(), Da1(), Da2(), u, De1(), De2(), u};
        return fLiOK;
    case twtFree3sec:
        s = {L3(), L2(), Da1(), Da2(), Da3(), De1(), De2(), De3()};
        return fLiOK;
    }
    return false;
}

Extended TThermowells::frnc() {
    return Result(cifrnc, [&]() -> Extended {
        switch (fNorm) {
        case twASME193_2016:
            return CalculateFnc(frn(), Hc());
        case twASME193_1974:
            return CalculateFn1974(Kf(), L(), ER(), RhoM());
        case twDIN43772_2000: {
            TSections s;
            if (!Sections(s)) return NA();
            return uThermowellFrequency::CalculateFEigen(ER(), RhoM(), d(), L(), t(), s[0], s[1],
                                                         s[2], s[3], s[4], s[5], s[6], s[7],
                                                         d4dPU());
        }
        }
        return NA();
    });
}

Extended TThermowells::r() {
    return Result(cir, [&] { return 100 * Quot(frs(), frnc()); });
}

Extended TThermowells::NSc() {
    return Result(ciNSc, [&] { return CalculateNSc(Zeta(), RhoM(), Rho(), d(), BorA()); });
}

Extended TThermowells::uIR() {
    const bool valid =
        FCalcSet.GetValid(ciuIR) && FCalcSet.GetValid(ciu40) && FCalcSet.GetValid(ciu80);
    if (!valid) {
        Extended uir = NA(), u40v = NA(), u80v = NA();
        try {
            CalculateVIR(uir, u40v, u80v, BorA(), frnc(), Eta(), Rho());
        } catch (...) {
            uir = u40v = u80v = NA();
        }
        fValues[ciuIR] = uir;
        fValues[ciu40] = u40v;
        fValues[ciu80] = u80v;
        for (int32_t i : {ciuIR, ciu40, ciu80})
            FCalcSet.MakeValid(i);
    }
    return fValues[ciuIR];
}

Extended TThermowells::u40() {
    uIR();
    return fValues[ciu40];
}

Extended TThermowells::u80() {
    uIR();
    return fValues[ciu80];
}

Extended TThermowells::u80DIN() {
    return Result(ciu80DIN, [&] { return Calculateu80DIN(BorA(), frnc()); });
}

Extended TThermowells::Grd() {
    return Result(ciGrd, [&]() -> Extended {
        if (fTWType == twtTapered || fTWType == twtStraight) return NA();
        return fSFF ? CalculateGrdSFF(B(), d(), L(), Ls(), L0()) : CalculateGrd(Ls(), B(), d());
    });
}

Extended TThermowells::Gsp() {
    return Result(ciGsp, [&] {
        if (fTWType > twtStraight)
            return fSFF ? CalculateGspStepSFF(A(), B(), d(), L(), Ls(), L0())
                        : CalculateGspStep(A(), B(), d(), L(), Ls());
        return fSFF ? CalculateGspTaperedSFF(A(), BorA(), d(), L(), L0())
                    : CalculateGspTapered(A(), BorA(), d(), L());
    });
}

Extended TThermowells::Sd() {
    return Result(ciSd, [&] { return CalculateSd(Gsp(), 0.1L, Quot(0.5L, Zeta()), Rho(), uIR()); });
}

Extended TThermowells::SdRd() {
    return Result(ciSdRd,
                  [&] { return CalculateSd(Grd(), 0.1L, Quot(0.5L, Zeta()), Rho(), uIR()); });
}

Extended TThermowells::FcT() {
    return Result(ciFcT, [&] { return CalculateFT(ER(), ER20()); });
}

Extended TThermowells::Sfu() {
    return Result(ciSfu, [&] { return CalculateSfu(fTWMetalStateatLoMS, fTWMatClass); });
}

Extended TThermowells::Sf() {
    return Result(ciSf, [&] { return CalculateSfel(Sfu(), FcT(), FcE()); });
}

Extended TThermowells::Kt() {
    return Result(ciKt, [&] {
        return fTWMetalStateatLoMS == twmsThreaded ? cKtThreaded : CalculateKt(A(), bs());
    });
}

Extended TThermowells::KtRD() {
    return Result(ciKtRD, [&] { return CalculateKt(B(), bsRD()); });
}

Extended TThermowells::Somax() {
    return Result(ciSomax, [&] { return CalculateSoMax(Kt(), Sd(), 0); });
}

Extended TThermowells::SomaxRD() {
    return Result(ciSomaxRD, [&] { return CalculateSoMax(KtRD(), SdRd(), 0); });
}

Extended TThermowells::Sr() {
    if (!FCalcSet.GetValid(ciSr) || !FCalcSet.GetValid(ciSrRD)) {
        // The radial stress is the gauge pressure in N/mm².
        const Extended sr = IsAvail(p1()) ? (p1() - uWSConst::cPhysics.pn) / 10 : NA();
        fValues[ciSr] = sr;
        fValues[ciSrRD] = sr;
        FCalcSet.MakeValid(ciSr);
        FCalcSet.MakeValid(ciSrRD);
    }
    return fValues[ciSr];
}

Extended TThermowells::SrRD() {
    Sr();
    return fValues[ciSrRD];
}

Extended TThermowells::St() {
    return Result(ciSt, [&] { return CalculateSt(Sr(), A(), d()); });
}

Extended TThermowells::StRD() {
    return Result(ciStRD, [&] { return CalculateSt(Sr(), B(), d()); });
}

Extended TThermowells::Sa() {
    return Result(ciSa, [&] { return CalculateSa(Sr(), A(), d()); });
}

Extended TThermowells::SaRD() {
    return Result(ciSaRD, [&] { return CalculateSa(Sr(), B(), d()); });
}

Extended TThermowells::SD2() {
    return Result(ciSD2, [&] { return CalculateSd(Gsp(), 1.4L, 1, Rho(), U()); });
}

Extended TThermowells::SD2RD() {
    return Result(ciSD2RD, [&] { return CalculateSd(Grd(), 1.4L, 1, Rho(), U()); });
}

Extended TThermowells::SMax() {
    return Result(ciSMax, [&] { return CalculateSMax(SD2(), Sa()); });
}

Extended TThermowells::SMaxRD() {
    return Result(ciSMaxRD, [&] { return CalculateSMax(SD2RD(), SaRD()); });
}

Extended TThermowells::SvM() {
    return Result(ciSvM, [&] { return CalculateVonMisesStressLimit(SMax(), Sr(), St()); });
}

Extended TThermowells::SvMRD() {
    return Result(ciSvMRD, [&] { return CalculateVonMisesStressLimit(SMaxRD(), SrRD(), StRD()); });
}

Extended TThermowells::Sdd() {
    return Result(ciSdd, [&] {
        return CalculateSd(Gsp(), 0.1L, CalculateFM(0.02L, r(), Zeta()), Rho(), U());
    });
}

Extended TThermowells::SddRD() {
    return Result(ciSddRD, [&] {
        return CalculateSd(Grd(), 0.1L, CalculateFM(0.02L, r(), Zeta()), Rho(), U());
    });
}

Extended TThermowells::SL() {
    return Result(
        ciSL, [&] { return CalculateSd(Gsp(), 1, CalculateFM(0.01L, r(), Zeta()), Rho(), U()); });
}

Extended TThermowells::SLRD() {
    return Result(
        ciSLRD, [&] { return CalculateSd(Grd(), 1, CalculateFM(0.01L, r(), Zeta()), Rho(), U()); });
}

Extended TThermowells::SodMax() {
    return Result(ciSodMax, [&] { return CalculateSoMax(Kt(), Sdd(), SL()); });
}

Extended TThermowells::SodMaxRD() {
    return Result(ciSodMaxRD, [&] { return CalculateSoMax(KtRD(), SddRD(), SLRD()); });
}

Extended TThermowells::Prc() {
    return Result(ciPrc, [&] { return CalculatePc(S(), BorA(), d()); });
}

Extended TThermowells::Prt() {
    return Result(ciPrt, [&] { return CalculatePt(S(), t(), d()); });
}

Extended TThermowells::pRat() {
    return Result(cipRat, [&]() -> Extended {
        switch (fNorm) {
        case twASME193_1974:
            return CalculatepMax1974(S(), fdSize);
        case twDIN43772_2000:
            return CalculatepMaxDIN43772_2000(RpSrtt(), d(), d4dPd(), BorA(), t());
        case twASME193_2016:
            break;
        }
        const Extended pc = Prc(), pt = Prt();
        return AreAvail({pc, pt}) ? std::min(pc, pt) : NA();
    });
}

Extended TThermowells::Kf() {
    return Result(ciKf, [&] { return CalculateKf1974(L(), fdSize); });
}

Extended TThermowells::LMax() {
    return Result(ciLMax, [&] { return CalculateLMax1974(U(), S(), p1(), Rho(), r(), fdSize); });
}

Extended TThermowells::SigmaV() {
    return Result(ciSigmaV, [&]() -> Extended {
        TSections s;
        if (fNorm != twDIN43772_2000 || !Sections(s)) return NA();
        return CalculateSigmaV(U(), p1(), Rho(), ER(), d(), L(), s[0], s[1], s[2], s[3], s[4], s[5],
                               s[6], s[7], d4dPU(), d4dPd(), d4dMDa1(), d4dMDe2(), d4dPDe3());
    });
}

Extended TThermowells::Si() {
    return Result(ciSi, [&]() -> Extended {
        const Extended rp = RpSrtt(), sv = SigmaV();
        return AreAvail({rp, sv}) ? rp / sv : NA();
    });
}
