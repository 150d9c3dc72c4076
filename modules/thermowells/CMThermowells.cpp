#include "modules/thermowells/CMThermowells.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "modules/thermowells/UThermowells.h"

#include <QScopedValueRollback>

#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

using CalcItemAids::AssignList;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

namespace {

Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

void Use(std::span<TCalcItem* const> Items, bool Value) {
    for (TCalcItem* item : Items)
        item->SetIsUsed(Value);
}
void Use(std::initializer_list<TCalcItem*> Items, bool Value) {
    Use(std::span(Items.begin(), Items.size()), Value);
}

// The comparison limits of the standards carry a margin below the round
// value they stand for; messages show the round value.
constexpr Extended cRatioLimit = 80.0001L;
constexpr Extended cInch = 25.4L;

// The unit of a length limit in a message: that of the root diameter's display.
QString Unit(bool Inch) {
    return Inch ? QStringLiteral("inch") : QStringLiteral("mm");
}

} // namespace

TCMThermowells::TCMThermowells(QObject* AOwner)
    : TCalcModule(AOwner), fThermowells(new TThermowells(this)) {
#define TW_ITEM(Name, Kind, Quantity) f##Name = Make<TW_CLASS_##Kind>(this, Quantity);
#include "modules/thermowells/CMThermowellsItems.h"
#undef TW_ITEM
    AssignList(fPhase, BasicDecl::CPhase);
    AssignList(fTWSource, UThermowells::cTWSource);
    AssignList(fNorm, UThermowells::cTWNorm);
    AssignList(fSZWhatToCalc, BasicDecl::CEnteru);
    AssignList(fTWType, UThermowells::cTWType);
    AssignList(fTWMatClass, BasicDecl::cTWMatClass);
    AssignList(fTWMetalStateatLoMS, UThermowells::cTWMetalStateatLoMS);
    AssignList(fdSize, UThermowells::cdSize);
    fSFF->SetCaption(QStringLiteral("Geschuetzte Laenge"));
    fDiP->SetCanBeOverruled(false);
    // Until the user gives them, the value object's defaults stand.
    for (TCalcItem* item : {fbs, fbsRD, fRhoS, fZeta, fFcE})
        item->SetInputState(isCalculated);
    BuildParameterList();

    fFcE->SetUpperBound(1);
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
             fSomax, fSomaxRD, fSodMax, fSodMaxRD, fLs, fL0, fL1, fL2, fSf})
        p->SetLowerBound(0);
    ft->SetUpperBound(100);
    for (TCalcParameter* p : {fbs, fbsRD}) {
        p->SetLowerBound(0);
        p->SetUpperBound(100);
    }
    fr->SetUpperBound(1000);
    fZeta->SetUpperBound(0.05L);
    fHas->SetLowerBound(0.1L);
    fHas->SetUpperBound(1);
    for (TCalcItem* item : {fUMin, fUMax})
        item->SetCanBeModified(false);
    UpdateItemUse();
}

TCMThermowells::~TCMThermowells() {
    SetActive(false);
    delete fThermowells;
    fThermowells = nullptr;
}

bool TCMThermowells::GetLiOK() const {
    switch (fTWType->GetSwitchStatus()) {
    case twtFree2Sec:
        return AreAvail({fL1->GetValue(), fL2->GetValue(), fDa2->GetValue(), fDe2->GetValue(),
                         fDa1->GetValue(), fDe1->GetValue()});
    case twtFree3sec:
        return AreAvail({fL1->GetValue(), fL2->GetValue(), fL3->GetValue(), fDa3->GetValue(),
                         fDe3->GetValue(), fDa2->GetValue(), fDe2->GetValue(), fDa1->GetValue(),
                         fDe1->GetValue()});
    default:
        return true;
    }
}

void TCMThermowells::Post(int32_t No, TCalcItem* On, std::initializer_list<TCalcItem*> Named,
                          std::initializer_list<Rtl::TFormatArg> Args) {
    std::vector<TCalcItem*> items{On};
    items.insert(items.end(), Named.begin(), Named.end());
    CreateMessage(No, items, Args, CompCalcLink::cNormal);
}

void TCMThermowells::PostBoth(int32_t No, TCalcItem* X, TCalcItem* Y,
                              std::initializer_list<Rtl::TFormatArg> Args) {
    Post(No, X, {X, Y}, Args);
    Post(No, Y, {X, Y}, Args);
}

TCMThermowells::TLimit TCMThermowells::CheckLimit(TCalcItem* X, Extended Value, TCalcItem* Y,
                                                  Extended Limit) {
    if (!AreAvail({Value, Limit})) return lMissing;
    const bool exceeded = Value > Limit;
    PostBoth(exceeded ? 2707 : 2708, X, Y);
    return exceeded ? lExceeded : lKept;
}

// ---- calculation ----------------------------------------------------------------------

void TCMThermowells::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
    if (Event != ceValueFieldChange || IsDestroying()) return;
    if (Info == fTWType || Info == fNorm || Info == fTWMetalStateatLoMS) UpdateItemUse();
}

void TCMThermowells::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

void TCMThermowells::CalculateModule() {
    const TeTWNorm norm = Chosen(fNorm, twASME193_2016);
    fbs->SetIsUsed(norm == twASME193_2016 &&
                   Chosen(fTWMetalStateatLoMS, twmsAsWelded) != twmsThreaded);
    // The first section before the copy: whether the sections are complete
    // depends on it, and a change of it made during the calculation would
    // not calculate again.
    const int32_t form = fTWType->GetSwitchStatus();
    const Extended L = Calc(fL), L2 = Calc(fL2), L3 = Calc(fL3);
    if (form == twtFree2Sec && AreAvail({L, L2}))
        fL1->AssignValue(L - L2, 0, false);
    else if (form == twtFree3sec && AreAvail({L, L2, L3}))
        fL1->AssignValue(L - L2 - L3, 0, false);
    else
        fL1->AssignValue(NA(), 0, false);
    CopyInputs();
    AssignResults();

    fFcE->SetDetailLevel(MathUtil::Equal(fFcE->GetValue(), 1, BasicDecl::cDigits()) ? dlHigh
                                                                                    : dlLow);

    switch (norm) {
    case twASME193_2016:
        CheckASME2016();
        break;
    case twASME193_1974:
        fMeetASME2016->SetChecked(false);
        CheckASME1974();
        break;
    case twDIN43772_2000:
        fMeetASME2016->SetChecked(false);
        CheckDIN2000();
        break;
    }
    CheckInputs();
}

void TCMThermowells::CopyInputs() {
    TThermowells& e = *fThermowells;
    const TeTWNorm norm = Chosen(fNorm, twASME193_2016);
    e.SetNorm(norm);
    e.SetLiOK(GetLiOK());
    e.SetTWType(Chosen(fTWType, twtTapered));
    e.SetTWMatClass(Chosen(fTWMatClass, twmNa));
    e.SetTWMetalStateatLoMS(Chosen(fTWMetalStateatLoMS, twmsAsWelded));
    e.SetdSize(Chosen(fdSize, ds025));

    e.SetRho(Calc(fRho1));
    e.SetEta(Calc(fEta1));
    e.SetER(Calc(fER));
    e.SetER20(Calc(fER20));
    e.Setp1(Calc(fp1));
    e.SetRhoM(Calc(fRhoM));
    e.SetTP(Calc(fTP));
    const bool given = fSZWhatToCalc->GetSwitchStatus() == cVelocityGiven;
    e.SetSZWhatToCalc(given ? euU : euQmDi);
    e.SetA(Calc(fA));
    e.SetB(Calc(fB));
    e.Setd(Calc(fd));
    e.SetL(Calc(fL));
    e.SetL3(Calc(fL3));
    e.SetL2(Calc(fL2));
    e.SetDa1(Calc(fDa1));
    e.SetDa2(Calc(fDa2));
    e.SetDa3(Calc(fDa3));
    e.SetDe1(Calc(fDe1));
    e.SetDe2(Calc(fDe2));
    e.SetDe3(Calc(fDe3));
    e.SetLs(Calc(fLs));
    e.Sett(Calc(ft));
    e.SetS(Calc(fS));
    e.SetRpSrtt(Calc(fRpSrtt));

    const auto typed = [](const TCalcItem* Item) { return Item->GetInputState() == isUser; };
    e.Setbs(Calc(fbs), typed(fbs));
    e.SetbsRD(Calc(fbsRD), typed(fbsRD));
    e.SetRhoS(Calc(fRhoS), typed(fRhoS));
    e.SetZeta(Calc(fZeta), typed(fZeta));
    e.SetFcE(Calc(fFcE), typed(fFcE));

    const bool standardised =
        norm == twDIN43772_2000 && fTWSource->GetSwitchStatus() == cStandardised;
    e.Setd4dPU(standardised ? Calc(fd4dPU) : NA());
    e.Setd4dPd(standardised ? Calc(fd4dPd) : NA());
    e.Setd4dMDa1(standardised ? Calc(fd4dMDa1) : NA());
    e.Setd4dMDe2(standardised ? Calc(fd4dMDe2) : NA());
    e.Setd4dPDe3(standardised ? Calc(fd4dPDe3) : NA());

    e.SetSFF(fSFF->GetChecked());
    if (e.SFF()) e.SetL0(Calc(fL0));
    e.SetHasOR(fHas->GetOverruled());
    if (e.HasOR()) e.SetHasORValue(Calc(fHas));

    if (given) {
        e.SetU(Calc(fU));
        fU->IsNotLongerCalculated();
    } else {
        e.SetQm(Calc(fQm));
        e.SetDi(Calc(fDiP));
        fQm->IsNotLongerCalculated();
        fDiP->IsNotLongerCalculated();
    }
}

void TCMThermowells::AssignResults() {
    TThermowells& e = *fThermowells;
    if (fSZWhatToCalc->GetSwitchStatus() != cVelocityGiven) fU->AssignValue(e.U(), 0, false);
    const struct {
        TCalcParameter* Item;
        Extended (TThermowells::*Get)();
    } results[] = {
        {fRe, &TThermowells::Re},
        {fNs, &TThermowells::Ns},
        {ffrs, &TThermowells::frs},
        {ffra, &TThermowells::fra},
        {fHf, &TThermowells::Hf},
        {fHaf, &TThermowells::Haf},
        {fHas, &TThermowells::Has},
        {ffrn, &TThermowells::frn},
        {fHc, &TThermowells::Hc},
        {ffrnc, &TThermowells::frnc},
        {fNSc, &TThermowells::NSc},
        {fr, &TThermowells::r},
        {fuIR, &TThermowells::uIR},
        {fu40, &TThermowells::u40},
        {fu80, &TThermowells::u80},
        {fu80DIN, &TThermowells::u80DIN},
        {fGrd, &TThermowells::Grd},
        {fGsp, &TThermowells::Gsp},
        {fSd, &TThermowells::Sd},
        {fFcT, &TThermowells::FcT},
        {fSfu, &TThermowells::Sfu},
        {fSf, &TThermowells::Sf},
        {fKt, &TThermowells::Kt},
        {fSomax, &TThermowells::Somax},
        {fKtRD, &TThermowells::KtRD},
        {fSdRd, &TThermowells::SdRd},
        {fSomaxRD, &TThermowells::SomaxRD},
        {fSr, &TThermowells::Sr},
        {fSt, &TThermowells::St},
        {fSa, &TThermowells::Sa},
        {fSD2, &TThermowells::SD2},
        {fSMax, &TThermowells::SMax},
        {fSvM, &TThermowells::SvM},
        {fSrRD, &TThermowells::SrRD},
        {fStRD, &TThermowells::StRD},
        {fSaRD, &TThermowells::SaRD},
        {fSD2RD, &TThermowells::SD2RD},
        {fSMaxRD, &TThermowells::SMaxRD},
        {fSvMRD, &TThermowells::SvMRD},
        {fSdd, &TThermowells::Sdd},
        {fSL, &TThermowells::SL},
        {fSodMax, &TThermowells::SodMax},
        {fSddRD, &TThermowells::SddRD},
        {fSLRD, &TThermowells::SLRD},
        {fSodMaxRD, &TThermowells::SodMaxRD},
        {fPrc, &TThermowells::Prc},
        {fpRat, &TThermowells::pRat},
        {fPrt, &TThermowells::Prt},
        {fKf, &TThermowells::Kf},
        {fLMax, &TThermowells::LMax},
        {fSigmaV, &TThermowells::SigmaV},
        {fSi, &TThermowells::Si},
    };
    for (const auto& r : results)
        r.Item->AssignValue((e.*r.Get)(), 0, false);
    // The values the calculation used, the user's or the defaults.
    fbs->AssignCalculatedValue(e.bs(), false);
    fbsRD->AssignCalculatedValue(e.bsRD(), false);
    fRhoS->AssignCalculatedValue(e.RhoS(), false);
    fZeta->AssignCalculatedValue(e.Zeta(), false);
    fFcE->AssignCalculatedValue(e.FcE(), false);
}

void TCMThermowells::CheckInputs() {
    CheckParameters(std::vector<TCalcItem*>{fp1, fA, fd, fL, ft, fbs, fRhoS, fr, fZeta, fER, fER20,
                                            fRhoM, fFcE, fbsRD, fRpSrtt, fS},
                    false);
    if (fTWMatClass->GetIsUsed() && fTWMatClass->GetSwitchStatus() == 0) Post(101, fTWMatClass, {});
    const int32_t form = fTWType->GetSwitchStatus();
    if (form == twtTapered || form == twtStepShank)
        CheckParameters(std::vector<TCalcItem*>{fB}, false);
    if (form == twtStepShank) CheckParameters(std::vector<TCalcItem*>{fLs}, false);
    if (fNorm->GetSwitchStatus() == twASME193_2016 && fSFF->GetChecked())
        CheckParameters(std::vector<TCalcItem*>{fL0}, false);
    const Extended t = Calc(ft);
    if (form == twtFree2Sec) {
        CheckParameters(std::vector<TCalcItem*>{fDa1, fDe1, fDa2, fDe2, fL1, fL2}, false);
        const Extended L2 = Calc(fL2);
        if (AreAvail({t, L2}) && t > L2) Post(904, ft, {ft, fL2});
    } else if (form == twtFree3sec) {
        CheckParameters(std::vector<TCalcItem*>{fDa1, fDe1, fDa2, fDe2, fDa3, fDe3, fL1, fL2, fL3},
                        false);
        const Extended L3 = Calc(fL3);
        if (AreAvail({t, L3}) && t > L3) Post(904, ft, {ft, fL3});
    }
    CheckParameters(std::vector<TCalcItem*>{fRho1}, false);
}

// ---- items in use ---------------------------------------------------------------------

void TCMThermowells::UpdateItemUse() {
    const TeTWNorm norm = Chosen(fNorm, twASME193_2016);
    // The forms the standard knows; a form it does not know falls back to
    // the tapered one (which changes the form and comes back here).
    if (norm == twDIN43772_2000)
        fTWType->SetVisibleIndexes({});
    else if (norm == twASME193_1974)
        fTWType->SetVisibleIndexes({twtTapered, twtStraight});
    else
        fTWType->SetVisibleIndexes({twtTapered, twtStraight, twtStepShank});
    if (norm != twDIN43772_2000) fTWType->CheckVisibleIndexes(twtTapered);
    const int32_t form = fTWType->GetSwitchStatus();

    fB->SetIsUsed(form == twtTapered || form == twtStepShank);
    fA->SetIsUsed(form >= twtTapered && form <= twtStepShank);
    fLs->SetIsUsed(form == twtStepShank);
    Use({fL1, fDa1, fDe1, fL2, fDa2, fDe2}, form == twtFree2Sec || form == twtFree3sec);
    Use({fL3, fDa3, fDe3}, form == twtFree3sec);

    // What only TW-2016 computes: the frequency chain with its corrections,
    // the fatigue limit, the stresses and their verdict.
    // clang-format off
    const std::vector<TCalcItem*> tw2016{
        fTWMatClass, fTWMetalStateatLoMS, fER20, fRhoS, fL0, fSFF, fZeta, ffra, fHf, fHaf, fHas,
        ffrn, fHc, fSfu, fFcE, fFcT, fSf, fPrt, fPrc, fRe, fNs, fNSc, fuIR, fu40, fu80, fGsp, fSd,
        fKt, fSomax, fSr, fSt, fSa, fSD2, fSMax, fSvM, fSdd, fSL, fSodMax, fMeetASME2016};
    // clang-format on
    // And at the step of a stepped well.
    const std::vector<TCalcItem*> step{fGrd,  fKtRD,  fSdRd,   fSomaxRD, fbsRD,  fSrRD, fStRD,
                                       fSaRD, fSD2RD, fSMaxRD, fSvMRD,   fSddRD, fSLRD, fSodMaxRD};
    // The material gives all three strengths and marks them used at every
    // calculation: the one the standard takes is also the one shown (and a
    // missing one reported), the allowable stress S or, for DIN 43772, Rp0.2
    // and its design strength.
    const bool din = norm == twDIN43772_2000;
    fS->SetUtilized(!din);
    fRp02->SetUtilized(din);
    fRpSrtt->SetUtilized(din);

    if (norm == twDIN43772_2000) {
        Use({ft, fSigmaV, fSi, fRp02, fRpSrtt, fu80DIN}, true);
        Use({fdSize, fLMax, fKf, fS, fbs}, false);
        Use(tw2016, false);
        Use(step, false);
        return;
    }
    if (norm == twASME193_1974) {
        Use({fdSize, fLMax, fKf, fS}, true);
        Use({ft, fbs, fu80DIN, fSigmaV, fSi, fRp02, fRpSrtt}, false);
        Use(tw2016, false);
        Use(step, false);
        fB->SetUseInGraphics(true);
        return;
    }
    Use({fdSize, fLMax, fKf, fSigmaV, fSi, fRp02, fRpSrtt, fu80DIN}, false);
    const tTWMetalStateatLoMS mounting = Chosen(fTWMetalStateatLoMS, twmsAsWelded);
    if (mounting == twmsWelded) {
        // A flanged well is shielded by its flange: the length is always there.
        fSFF->SetDetailLevel(dlInvisible);
        fSFF->SetChecked(true);
    } else {
        fSFF->SetDetailLevel(dlLow);
    }
    Use(tw2016, true);
    Use({ft, fS, fpRat}, true);
    fbs->SetIsUsed(mounting != twmsThreaded);
    Use(step, form > twtStraight);
    fB->SetUseInGraphics(form <= twtStraight);
}

// The verdict of a check: a failing test posts its message and clears it.
class TCMThermowells::TVerdict {
public:
    TVerdict(TCMThermowells& Module, bool Conform, bool Inch)
        : Conform(Conform), fModule(Module), fInch(Inch) {}

    void Fail(int32_t No, TCalcItem* On, std::initializer_list<Rtl::TFormatArg> Args) {
        fModule.Post(No, On, {}, Args);
        Conform = false;
    }
    // A ratio below or above its limit, on both items.
    void Ratio(int32_t No, TCalcItem* X, TCalcItem* Y, const char* Text, Extended Limit) {
        fModule.PostBoth(No, X, Y, {QString::fromLatin1(Text), Limit});
        Conform = false;
    }
    // A length limit in the unit the root diameter is shown in.
    void Length(int32_t No, TCalcItem* On, const char* Name, Extended mm, Extended in) {
        Fail(No, On, {QString::fromLatin1(Name), fInch ? in : mm, Unit(fInch)});
    }

    bool Conform;

private:
    TCMThermowells& fModule;
    bool fInch;
};

void TCMThermowells::CheckASME1974() {
    const TThermowells& e = *fThermowells;
    const tdSize1974 size = e.dSize();
    const int32_t form = fTWType->GetSwitchStatus();
    const bool tapered = form == twtTapered;
    const Extended A = Calc(fA), B = Calc(fB), d = Calc(fd), L = Calc(fL), r = Calc(fr),
                   LMax = Calc(fLMax), p1 = Calc(fp1), pRat = Calc(fpRat), DiP = Calc(fDiP);
    const bool inch = fA->GetCalcUnitNo() != 0;
    TVerdict verdict(*this, true, inch);

    // The sensor's bore and the walls around it.
    const auto sensor = [&](int32_t No, TCalcItem* On) {
        Post(No, On, {On});
        verdict.Conform = false;
    };
    if (tapered && AreAvail({A, B})) {
        if (B / A < 0.58L) verdict.Ratio(2701, fA, fB, "B/A", 0.58L);
        if (B / A > 1) verdict.Ratio(2702, fA, fB, "B/A", 1);
    }
    if (IsAvail(d)) {
        if (d / cInch < UThermowells::cdMinValues[size])
            sensor(1107, fd);
        else if (d / cInch > UThermowells::cdMaxValues[size])
            sensor(1106, fd);
    }
    if (IsAvail(A) && A - UThermowells::cmmValues[size] < 14.287L) sensor(1107, fA);
    if (tapered && IsAvail(B) && B - UThermowells::cmmValues[size] < 9.52L) sensor(1107, fB);
    if (tapered && AreAvail({L, B}) && L / B < 2) verdict.Ratio(2701, fL, fB, "L/B", 2);
    if (form == twtStraight && AreAvail({L, A}) && L / A < 2) verdict.Ratio(2701, fL, fA, "L/A", 2);
    if (IsAvail(L)) {
        if (L < 63.5L)
            verdict.Fail(2703, fL, {QStringLiteral("L"), inch ? 2.5L : 63.5L, Unit(inch)});
        else if (L > 609.6L)
            verdict.Fail(2704, fL, {QStringLiteral("L"), inch ? 24.0L : 609.6L, Unit(inch)});
    }
    if (IsAvail(r) && r > cRatioLimit)
        verdict.Fail(2704, fr, {QStringLiteral("r"), Extended(80), QStringLiteral("%")});
    for (const auto& [X, x, Y, y] :
         {std::tuple{static_cast<TCalcItem*>(fL), L, static_cast<TCalcItem*>(fLMax), LMax},
          std::tuple{static_cast<TCalcItem*>(fp1), p1, static_cast<TCalcItem*>(fpRat), pRat}})
        if (CheckLimit(X, x, Y, y) != lKept) verdict.Conform = false;
    if (fSZWhatToCalc->GetSwitchStatus() == cFromFlow && AreAvail({DiP, L}) && L > DiP) {
        PostBoth(943, fL, fDiP);
        verdict.Conform = false;
    }
    if (verdict.Conform && AreAvail({A, d, r, L, LMax}) && (form == twtStraight || IsAvail(B)))
        Post(1147, fNorm, {});
    // The method is superseded, whatever the verdict.
    Post(134, fNorm, {});
}

void TCMThermowells::CheckDIN2000() {
    const Extended r = Calc(fr), Si = Calc(fSi), p1 = Calc(fp1), pRat = Calc(fpRat), L = Calc(fL),
                   d = Calc(fd);
    bool conform = AreAvail({r, Si, p1, pRat});
    bool frequency = false;
    bool other = false;
    const auto problem = [&] {
        conform = false;
        other = true;
    };

    if (CheckLimit(fp1, p1, fpRat, pRat) == lExceeded) problem();
    if (IsAvail(r)) {
        const std::initializer_list<Rtl::TFormatArg> args = {QStringLiteral("r"), Extended(80),
                                                             QStringLiteral("%")};
        if (r > cRatioLimit) {
            Post(2704, fr, {}, args);
            conform = false;
            frequency = true;
        } else if (r < cRatioLimit) {
            Post(2715, fr, {}, args);
        }
    }
    if (IsAvail(Si)) {
        if (Si < 1.9L) {
            Post(2703, fSi, {}, {QStringLiteral("S"), 1.9L, QString()});
            conform = false;
            frequency = true;
        } else if (Si > 1.9L) {
            Post(2714, fSi, {}, {QStringLiteral("S"), 1.9L, QString()});
        }
    }

    const bool standardised = fTWSource->GetSwitchStatus() == cStandardised;
    if (standardised) {
        const Extended UMax = Calc(fUMax), UMin = Calc(fUMin);
        if (AreAvail({L, UMax}) && L > UMax) {
            Post(904, fL, {fL, fUMax});
            problem();
        }
        if (AreAvail({L, UMin}) && L < UMin) {
            Post(903, fL, {fL, fUMin});
            problem();
        }
    } else {
        // Downstream diameter Y against upstream X: a well never widens
        // towards the tip.
        const auto pair = [&](TCalcParameter* X, TCalcParameter* Y) {
            const Extended x = Calc(X), y = Calc(Y);
            if (!AreAvail({x, y})) return;
            if (y > 1.5L * x) {
                Post(905, Y, {Y, X});
                Post(906, X, {X, Y});
                problem();
            } else if (y > x) {
                Post(934, Y, {Y, X});
                Post(934, X, {Y, X});
                problem();
            }
        };
        const auto bore = [&](TCalcParameter* X) {
            const Extended x = Calc(X);
            if (AreAvail({x, d}) && d >= x) {
                Post(943, fd, {fd, X});
                problem();
            }
        };
        switch (fTWType->GetSwitchStatus()) {
        case twtTapered:
        case twtStepShank:
            pair(fA, fB);
            bore(fA);
            bore(fB);
            break;
        case twtStraight:
            bore(fA);
            break;
        case twtFree2Sec:
        case twtFree3sec:
            pair(fDa1, fDe1);
            pair(fDe1, fDa2);
            pair(fDa2, fDe2);
            pair(fDe2, fDa3);
            pair(fDa3, fDe3);
            for (TCalcParameter* X : {fDa1, fDe1, fDa2, fDe2, fDa3, fDe3})
                bore(X);
            break;
        default:
            break;
        }
    }
    if (frequency && !other)
        Post(2719,
             fSZWhatToCalc->GetSwitchStatus() == cVelocityGiven ? static_cast<TCalcItem*>(fU) : fQm,
             {});
    if (conform && standardised) Post(1147, fNorm, {});
}

void TCMThermowells::CheckASME2016() {
    const Extended r = Calc(fr);
    const bool inch = fA->GetCalcUnitNo() != 0;
    TVerdict verdict(*this, IsAvail(r), inch);
    const int32_t form = fTWType->GetSwitchStatus();
    const Extended A = Calc(fA), B = Calc(fB), d = Calc(fd), L = Calc(fL), Ls = Calc(fLs),
                   t = Calc(ft), bsRD = Calc(fbsRD);

    // The governing stresses: at the root, or at the step where it is higher there.
    TCalcParameter* G = fSomax;
    TCalcParameter* P = fSodMax;
    TCalcParameter* V = fSvM;
    bool dynamicPair = true, staticPair = true, vonMisesPair = true;
    if (form <= twtStraight) {
        const bool tapered = form == twtTapered;
        TCalcParameter* D = tapered ? static_cast<TCalcParameter*>(fB) : fA;
        const Extended Dv = tapered ? B : A;
        const char* dName = tapered ? "B" : "A";
        if (tapered && AreAvail({A, B})) {
            if (B / A < 0.5799999999L) verdict.Ratio(2701, fA, fB, "B/A", 0.58L);
            if (B / A > 1.0000000001L) verdict.Ratio(2702, fA, fB, "B/A", 1);
        }
        if (AreAvail({d, Dv})) {
            if (d / Dv < 0.1599999999L) verdict.Ratio(2701, fd, D, tapered ? "d/B" : "d/A", 0.16L);
            if (d / Dv > 0.7100000001L) verdict.Ratio(2702, fd, D, tapered ? "d/B" : "d/A", 0.71L);
        }
        if (AreAvail({L, Dv}) && L / Dv < 1.9999999999L)
            verdict.Ratio(2701, fL, D, tapered ? "L/B" : "L/A", 2);
        if (IsAvail(L)) {
            if (L < 63.4999999999L) verdict.Length(2703, fL, "L", 63.5L, 2.5L);
            if (L > 609.6000000001L) verdict.Length(2718, fL, "L", 609.6L, 24);
        }
        if (IsAvail(d)) {
            if (d < 3.1749999999L) verdict.Length(2703, fd, "d", 3.175L, 0.125L);
            if (d > 20.9550000001L) verdict.Length(2704, fd, "d", 20.955L, 0.825L);
        }
        if (IsAvail(Dv)) {
            if (Dv < 9.1439999999L) verdict.Length(2703, D, dName, 9.2L, 0.36L);
            if (Dv > 46.5000000001L) verdict.Length(2704, D, dName, 46.5L, 1.83L);
        }
    } else {
        const auto governing = [](TCalcParameter* Root, TCalcParameter* Step, bool& Pair) {
            const Extended root = Calc(Root), step = Calc(Step);
            Pair = AreAvail({root, step});
            if (!IsAvail(step)) return Root;
            if (!IsAvail(root)) return Step;
            return step > root ? Step : Root;
        };
        G = governing(fSomax, fSomaxRD, dynamicPair);
        P = governing(fSodMax, fSodMaxRD, staticPair);
        V = governing(fSvM, fSvMRD, vonMisesPair);
        if (IsAvail(B)) {
            const bool small = MathUtil::Equal(B, 12.7L, 3);
            const bool large = MathUtil::Equal(B, 22.225L, 3);
            if (!small && !large) verdict.Fail(2705, fB, {});
            if (small && IsAvail(A)) {
                if (B / A < 0.4999999999L) verdict.Ratio(2701, fA, fB, "B/A", 0.5L);
                if (B / A > 0.8000000001L) verdict.Ratio(2702, fA, fB, "B/A", 0.8L);
            }
            if (large && IsAvail(A)) {
                if (B / A < 0.5829999999L) verdict.Ratio(2701, fA, fB, "B/A", 0.583L);
                if (B / A > 0.8750000001L) verdict.Ratio(2702, fA, fB, "B/A", 0.875L);
            }
        }
        if (AreAvail({Ls, L}) && Ls / L > 0.6000000001L) verdict.Ratio(2702, fL, fLs, "Ls/L", 0.6L);
        if (AreAvail({bsRD, A, B}) && bsRD > (A - B) / 1.9999999999L) {
            Post(2717, fbsRD, {fbsRD, fA, fB});
            verdict.Conform = false;
        }
        if (IsAvail(L)) {
            if (L < 126.9999999999L) verdict.Length(2703, fL, "L", 127, 5);
            if (L > 609.6000000001L) verdict.Length(2704, fL, "L", 609.6L, 24);
        }
        if (IsAvail(d)) {
            if (d < 6.0959999999L) verdict.Length(2703, fd, "d", 6.1L, 0.24L);
            if (d > 6.7310000001L) verdict.Length(2704, fd, "d", 6.7L, 0.265L);
        }
    }

    bool geometry = !verdict.Conform;
    bool frequency = false;
    const auto geometryFault = [&] {
        verdict.Conform = false;
        geometry = true;
    };
    if (IsAvail(r) && r > cRatioLimit) {
        Post(2704, fr, {}, {QStringLiteral("r"), Extended(80), QStringLiteral("%")});
        verdict.Conform = false;
        frequency = true;
    }
    const bool sff = fSFF->GetChecked();
    const Extended L0 = Calc(fL0);
    if (sff && AreAvail({L, L0}) && L0 >= L) {
        Post(943, fL, {fL0, fL});
        Post(943, fL0, {fL0, fL});
        geometryFault();
    }
    if (form == twtTapered || form == twtStepShank) {
        if (AreAvail({d, B}) && (B - d) / 2 < 2.9999999999L) {
            const std::initializer_list<Rtl::TFormatArg> args = {QStringLiteral("(B-d)/2"),
                                                                 inch ? 0.12L : 3.0L, Unit(inch)};
            PostBoth(2703, fd, fB, args);
            geometryFault();
        }
    } else if (form == twtStraight && AreAvail({d, A}) && (A - d) / 2 < 2.9999999999L) {
        const std::initializer_list<Rtl::TFormatArg> args = {QStringLiteral("(A-d)/2"),
                                                             inch ? 0.12L : 3.0L, Unit(inch)};
        PostBoth(2703, fd, fA, args);
        geometryFault();
    }
    if (IsAvail(t) && t < 2.9999999999L) {
        Post(2703, ft, {}, {QStringLiteral("t"), inch ? 0.12L : 3.0L, Unit(inch)});
        geometryFault();
    }
    switch (CheckLimit(fp1, Calc(fp1), fpRat, Calc(fpRat))) {
    case lExceeded:
        geometryFault();
        break;
    case lMissing:
        verdict.Conform = false;
        break;
    case lKept:
        break;
    }

    // At low density and Reynolds number the in-line response cannot lock in.
    const Extended NSc = Calc(fNSc), Re = Calc(fRe);
    bool excluded = false;
    if (AreAvail({NSc, Re}) && NSc > 2.5L && Re < 100000) {
        PostBoth(2711, fNSc, fRe);
        excluded = true;
    }

    const Extended Sf = Calc(fSf);
    const Extended g = Calc(G);
    if (AreAvail({g, Sf, r})) {
        if (g > Sf && r > 40.0001L && !excluded) {
            for (TCalcItem* on : {static_cast<TCalcItem*>(G), static_cast<TCalcItem*>(fSf),
                                  static_cast<TCalcItem*>(fr)})
                Post(2706, on, {G, fSf, fr});
            verdict.Conform = false;
            frequency = true;
        } else if (g <= Sf && r > 40.0001L && r < 59.9999L && !excluded) {
            Post(2716, fr, {});
            verdict.Conform = false;
        } else if (dynamicPair) {
            if (g < Sf)
                for (TCalcItem* on : {static_cast<TCalcItem*>(G), static_cast<TCalcItem*>(fSf),
                                      static_cast<TCalcItem*>(fr)})
                    Post(2708, on, {G, fSf, fr});
        } else if (!excluded) {
            verdict.Conform = false;
        }
    } else if (!excluded) {
        verdict.Conform = false;
    }

    const Extended p = Calc(P);
    if (AreAvail({p, Sf}) && p > Sf) {
        PostBoth(2707, P, fSf);
        verdict.Conform = false;
        frequency = true;
    } else if (AreAvail({p, Sf}) && staticPair) {
        PostBoth(2708, P, fSf);
    } else {
        verdict.Conform = false;
    }

    const Extended v = Calc(V), S = Calc(fS);
    if (AreAvail({v, S}) && v > 1.5L * S) {
        // A well whose steady stress is too high does not meet the standard.
        PostBoth(2709, V, fS);
        verdict.Conform = false;
    } else if (AreAvail({v, S}) && vonMisesPair) {
        PostBoth(2710, V, fS);
    } else {
        verdict.Conform = false;
    }

    const bool fromFlow = fSZWhatToCalc->GetSwitchStatus() == cFromFlow;
    const Extended DiP = Calc(fDiP);
    if (fromFlow && AreAvail({DiP, L}) && L > DiP && !sff) {
        PostBoth(2712, fL, fDiP);
        geometryFault();
    }
    if (sff && fromFlow && AreAvail({DiP, L, L0}) && DiP < L - L0) {
        for (TCalcItem* on : {static_cast<TCalcItem*>(fL), static_cast<TCalcItem*>(fDiP),
                              static_cast<TCalcItem*>(fL0)})
            Post(2713, on, {fL, fL0, fDiP});
        geometryFault();
    }
    if (frequency && !geometry) Post(2719, fromFlow ? static_cast<TCalcItem*>(fQm) : fU, {});
    if (verdict.Conform) Post(1147, fNorm, {});
    fMeetASME2016->SetChecked(verdict.Conform);
}
