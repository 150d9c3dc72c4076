/*
 * Carries the values of a valve's inlet and outlet pipe from their items into a pipe engine, and
 * the engine's results back into the items. The base class owns the engine, creates the items and
 * runs AssignValues and then CommonChecks inside one guarded pass; each derived step brings its
 * own engine and its own AssignValues. Within a pass the inputs go in before the results are read,
 * and the checks come last because they look at both. The outlet step also keeps a count across
 * passes, which decides whether results are still written and which messages appear.
 */
#include "modules/safetyvalves/CMSVPipe.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "modules/safetyvalves/SiRdStepAids.h"
#include "modules/safetyvalves/uSVPipe.h"
#include "modules/safetyvalves/uSafetyValves.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <span>

using MathUtil::IsAvail;
using MathUtil::NA;

using CalcItemAids::AssignList;
using CalcItemAids::AssignTexts;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

using SiRdStepAids::Calc;
using SiRdStepAids::IsUser;
using SiRdStepAids::List;
using SiRdStepAids::Span;
using SiRdStepAids::Stored;

namespace {

void Put(TCalcParameter* Item, Extended Value) {
    Item->AssignValue(Value, 0, false);
}

// The lowest loss the outlet pipe shows, bar.
constexpr Extended cLowestLoss = -10;
// The isentropic exponent the outlet pipe is computed with at most.
constexpr Extended cHighestKappa = 3;
// Assignments of an outlet pipe before the alternation may be taken as
// failed, and after which it always is.
constexpr int32_t cSettling = 10;
constexpr int32_t cMaxAssignments = 1000;
// Added to the count when the medium flips between changing and keeping its phase.
constexpr int32_t cPhaseFlip = 10;

// Critical pressure of an ideal gas expanding from p1 with exponent kappa.
Extended CriticalPressure(Extended p1, Extended kappa) {
    // The formula divides by kappa - 1, so an exponent of 1 or less gives NA, as an unknown input
    // does. With p1 = 10 and kappa = 1.4 the factor is (2/2.4)^3.5 = 0.528, which gives 5.28.
    if (!IsAvail(p1) || !IsAvail(kappa) || kappa <= 1) return NA();
    return p1 * std::pow(2 / (kappa + 1), kappa / (kappa - 1));
}

} // namespace

// ---- TCustomCMSVPipe ------------------------------------------------------------------

TCustomCMSVPipe::TCustomCMSVPipe(QObject* AOwner) : TCalcModule(AOwner) {}

void TCustomCMSVPipe::Init(tCustomSVPipe* Pipe) {
    fSVPipe = Pipe;
// The item list is expanded here to create the objects; the header expands the same list for the
// properties, accessors and fields, so one new row serves them all. The items must exist before
// the lines below configure them.
#define PIPE_ITEM(Name, Class, Quantity) f##Name = Make<Class>(this, Quantity);
#include "modules/safetyvalves/CMSVPipeItems.h"
#undef PIPE_ITEM
    AssignList(fPhase, BasicDecl::CPhase);
    AssignList(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    AssignList(fCalculatedPhaseOut, BasicDecl::cCalculatedPhase);
    AssignTexts(fqmType, uSVPipe::cQmType);
    AssignTexts(fFlashType, uSafetyValves::cSIVFlashType);
    fFlashType->SetInputState(isDataBase);
    fFlashType->SetCanBeModified(false);
    fdp->SetLowerBound(cLowestLoss);
    BuildParameterList();
    for (TCalcItem* item : List{fp1i, fp2i, fpEi, fdp, fdeltap, fkappaM, fkappa1})
        item->SetIsUsed(true);
    HideIfMinus(Span({fu, flambda, fRe}));
}

TCustomCMSVPipe::~TCustomCMSVPipe() {
    // Deactivating first makes Calculate return at its guard, so an item change during teardown
    // cannot reach the engine through it.
    SetActive(false);
    delete fSVPipe;
    fSVPipe = nullptr;
}

void TCustomCMSVPipe::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, Span(Items), CompCalcLink::cNormal);
}

// Goes through the posted messages and compares module, number and item, so the same number posted
// by another module or about another item does not count. Without a container nothing has been
// posted yet.
bool TCustomCMSVPipe::Posted(int32_t No, const TCalcItem* Item) const {
    const TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return false;
    for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
        const TCalcMessage* m = container->GetMessageItem(i);
        if (m->GetCalcModule() == this && m->GetNo() == No && m->GetCalcItem() == Item) return true;
    }
    return false;
}

Extended TCustomCMSVPipe::DownstreamTemperature() const {
    const Extended t2 = Calc(ft2);
    return IsAvail(t2) ? t2 : Calc(ft1i);
}

// A value equal to its limit passes, and an unknown one is not compared. PositiveLimit decides
// what a limit of zero or below means: with value 5 and limit 0 the message appears when it is
// false and is left out when it is true.
void TCustomCMSVPipe::CheckAbove(TCalcParameter* Item, TCalcParameter* Limit, bool PositiveLimit) {
    const Extended value = Stored(Item), limit = Stored(Limit);
    if (!IsAvail(value) || !IsAvail(limit) || value <= limit) return;
    if (PositiveLimit && limit <= 0) return;
    // One message for one cause, whichever check found it first.
    if (!Posted(904, Item)) Post(904, {Item, Item, Limit});
}

void TCustomCMSVPipe::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    // The rollback clears the flag on every way out, an exception included. A flag left set would
    // make each later call return at the guard above.
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    // The base step would only remove the messages of this pass again.
    CompCalcLink::TryFinally(
        [&] {
            AssignValues();
            CommonChecks();
        },
        [&] { DoAfterCalculate(); });
}

// Needs AssignValues to have run, because it asks the engine for the flow, the phase and whether
// the pipe is used. An unknown maximum flow or an unused pipe ends it before any message.
void TCustomCMSVPipe::CommonChecks() {
    if (!IsAvail(fSVPipe->GetQmmax()) || !fSVPipe->GetUsePipe()) return;
    CheckAbove(fZetaI, fzetaZ, true);
    CheckAbove(fl, flmax, true);
    CheckParameters(Span({fdeltap, fu, flambda, fk, fl, fdp}), false);
    if (IsAvail(Stored(fZetaI))) CheckParameters(Span({fZetaI}), false);
    if (fSVPipe->GetqmType() == qtQmdes && IsAvail(Stored(fdp))) Post(1851, {fdp});
    // The inputs are examined only once an error stands, so a missing input is reported beside a
    // failed result and not by itself. For a liquid kappaM is left out.
    if (GetErrorCount() > 0) {
        CheckParameters(Span({fD2, frho2, fPA, fp1i, fpu, fA0, ft1}), false);
        if (fSVPipe->GetCalculatedPhase() != cpLiquid) CheckParameters(Span({fkappaM}), false);
    }
}

// ---- TCMFeedingPipe -------------------------------------------------------------------

TCMFeedingPipe::TCMFeedingPipe(QObject* AOwner) : TCustomCMSVPipe(AOwner) {
    // The base takes over this engine and deletes it in its destructor.
    Init(new tFeedingPipe(this));
}

// Every input is set before the first result is read. p1i and dp are input and result at once: a
// later pass hands back what this one wrote, and the IsUser flag beside them tells the engine
// whether the value was entered.
void TCMFeedingPipe::AssignValues() {
    tCustomSVPipe& e = *SVPipe();
    e.SetCalculatedPhase(Chosen(fCalculatedPhase, cpUndef));
    e.SetUsePipe(fUsePipe->GetChecked());
    e.Sett1(Calc(ft1));
    e.Sett0(Calc(ft0));
    e.Sett2(DownstreamTemperature());
    e.SetPA(Calc(fPA));
    e.Setp1(Calc(fp1));
    e.Setp2(Calc(fp2));
    e.Setp1i(Calc(fp1i), IsUser(fp1i));
    e.Setpu(Calc(fpu));
    e.Setrho2(Calc(frho2));
    e.Setrho1(Calc(frho1));
    e.SetetaM(Calc(fetaM));
    e.SetkappaM(Calc(fkappaM));
    e.Setm(fm->GetUtilized() ? Calc(fm) : NA());
    e.SetqmType(Chosen(fqmType, 2, qtQmmax));
    e.SetQmmax(Calc(fQmmax));
    e.Setqm(Calc(fQm));
    e.Setk(Calc(fk));
    e.SetD2(Calc(fD2));
    e.SetD1(Calc(fD1));
    e.Setd0(Calc(fd0Valve));
    e.SetZetaI(Calc(fZetaI));
    e.SetAlphaW(Calc(falphaWMix));
    e.SetAlphaWL(Calc(falphaWLiq));
    e.SetAlphaWG(Calc(falphaWGas));
    e.SetkASMEL(Calc(fkASMELiq));
    e.SetkASMEG(Calc(fkASMEGas));
    e.SetA0(Calc(fA0));
    e.Setpsi(Calc(fpsi));
    e.Setl(Calc(fl));
    e.Setdp(Calc(fdp), IsUser(fdp));

    Put(fp1i, e.Getp1i());
    Put(fp2i, e.Getp2i());
    Put(ft1i, e.Gett1i());
    Put(ft2i, e.Gett2i());
    Put(fdp, e.Getdp());
    Put(fdeltap, e.Getdpmax());
    Put(flmax, e.Getlmax());
    Put(fu, e.Getu());
    Put(fRe, e.GetRe());
    Put(flambda, e.Getlambda());
    Put(frhoM, e.GetrhoM());
    Put(fzetaZ, e.GetzetaZ());
    Put(fzetaL, e.GetzetaL());

    // These two also run when CommonChecks returns early, and they accept a limit of zero or
    // below. When CommonChecks makes the same comparison again, Posted keeps it to one message.
    CheckAbove(fZetaI, fzetaZ, false);
    CheckAbove(fl, flmax, false);
}

// ---- TCMDischargePipe -----------------------------------------------------------------

TCMDischargePipe::TCMDischargePipe(QObject* AOwner) : TCustomCMSVPipe(AOwner) {
    Init(new tDischargePipe(this));
}

// Example: with deltap = 0.5, maxdp2 = 10 and p2 = 2 the second candidate is (0.5 / 10 * 75 + 2) *
// 1.1 = 6.325. For p1 = 10 and kappa1 = 1.4 the critical pressure is only 5.28, so 6.325 is
// returned.
Extended TCMDischargePipe::GetP1PipeMax(teCalculatedPhase Phase, Extended p1, Extended p2,
                                        Extended deltap, Extended maxdp2, Extended kappa1) {
    if (Phase == cpLiquid) return p1;
    const Extended pStar = CriticalPressure(p1, kappa1);
    // A maxdp2 of zero would be a divisor below. The value returned here can itself be NA, which
    // GetIterationFailed takes as a failure once it compares pressures.
    if (!IsAvail(p2) || !IsAvail(deltap) || !IsAvail(maxdp2) || maxdp2 == 0) return pStar;
    const Extended built = (deltap / maxdp2 * 75 + p2) * 1.1L;
    return IsAvail(pStar) ? std::max(pStar, built) : built;
}

bool TCMDischargePipe::GetIterationFailed() const {
    if (fn > cMaxAssignments) return true;
    if (fn <= cSettling) return false;
    const tCustomSVPipe& e = *SVPipe();
    const Extended limit = GetP1PipeMax(e.GetCalculatedPhase(), Stored(fp1), Stored(fp2i),
                                        Stored(fdeltap), Stored(fmaxdp2), Stored(fkappa1));
    // The engine's p1i is computed on reading; read it through a copy.
    const Extended p1i = const_cast<tCustomSVPipe&>(e).Getp1i();
    // An unknown limit or pressure cannot show that the alternation settled.
    if (!IsAvail(limit) || !IsAvail(p1i)) return true;
    // Equality counts as failed: the limit must lie above the engine's upstream pressure.
    return limit <= p1i;
}

TCalcItem* TCMDischargePipe::LossItem() const {
    const std::vector<TCalcItem*>& targets = fdp->TargetCalcItems();
    return targets.empty() ? static_cast<TCalcItem*>(fdp) : targets.front();
}

void TCMDischargePipe::AssignValues() {
    auto& e = static_cast<tDischargePipe&>(*SVPipe());
    // Counted before anything else, so the first pass after Reset sees 1, which the choice of p2
    // below relies on. Passes with the pipe switched off count too.
    ++fn;
    e.SetCalculatedPhase(Chosen(fCalculatedPhase, cpUndef));
    const bool phaseChanges = UBasicCalculation::PhaseChange(Chosen(fCalculatedPhase, cpUndef),
                                                             Chosen(fCalculatedPhaseOut, cpUndef));
    const teSIVFlashType flash = Chosen(fFlashType, 4, ftUnknown);
    const bool flashing = phaseChanges || flash == ftFlashHigh || flash == ftFlashLow;

    e.SetUsePipe(fUsePipe->GetChecked());
    if (!e.GetUsePipe()) {
        // Without a pipe there is no loss to show, and the pressure at its start is the one at its
        // end. The return also skips PostMessages.
        Put(fdp, NA());
        Put(fp1i, Stored(fp2i));
        return;
    }

    e.Sett1(Stored(ft1));
    e.Sett0(Stored(ft0));
    e.Sett2(IsAvail(Stored(ft2)) ? Stored(ft2) : Stored(ft1i));
    e.SetPA(Stored(fPA));
    e.Setp1(Stored(fp1));
    // The first assignment of a calculation knows no pressure downstream yet.
    e.Setp2(fn <= 1 ? NA() : Stored(fp2));
    e.Setpae(Stored(fpae));
    e.Setpv(Stored(fpv));
    e.Settt(Stored(ftt));
    e.Settc(Stored(ftc));
    e.Setp1i(Stored(fp1i), IsUser(fp1i));
    e.Setpu(Stored(fpu));
    e.Setrho1(Stored(frho1));
    e.Setrho2(Stored(frho2));
    const Extended kappa1 = Stored(fkappa1);
    // An exponent of 3.4 goes in as 3, while an unknown one stays NA instead of entering the
    // comparison.
    e.SetkappaM(IsAvail(kappa1) ? std::min(kappa1, cHighestKappa) : NA());
    const Extended etaM = Stored(fetaM);
    e.SetetaM(!phaseChanges && IsAvail(etaM) ? etaM : Stored(feta1));

    // A flip adds 10 to the 1 already counted, so a flip on the second pass lifts the count to 12
    // and the pressure comparison starts at once. A medium that flips on every pass from a count
    // of zero reaches 1001 on the 91st and has then failed outright.
    if (phaseChanges && e.GetCalculatedPhase() != cpLiquid) {
        if (!fPhaseChangeSeen) {
            fn += cPhaseFlip;
            fPhaseChangeSeen = true;
        }
        e.Setm(NA());
        e.Setz(NA());
    } else {
        if (fPhaseChangeSeen) {
            fn += cPhaseFlip;
            fPhaseChangeSeen = false;
        }
        e.Setm(Calc(fm));
        e.Setz(Calc(fz));
    }

    e.SetqmType(Chosen(fqmType, 2, qtQmmax));
    e.SetQmmax(Stored(fQmmax));
    e.Setqm(Stored(fQm));
    e.Setk(Stored(fk));
    const Extended d1 = Stored(fD1);
    // D2 stands in for D1 when D1 is unknown or the line-size switch is checked.
    e.SetD1(IsAvail(d1) && !fLineSize->GetChecked() ? d1 : Stored(fD2));
    e.SetD2(Stored(fD2));
    e.Setd0(Stored(fd0Valve));
    e.SetZetaI(Stored(fZetaI));
    e.SetAlphaW(Stored(falphaWMix));
    e.SetAlphaWL(Stored(falphaWLiq));
    e.SetAlphaWG(Stored(falphaWGas));
    e.SetkASMEL(Stored(fkASMELiq));
    e.SetkASMEG(Stored(fkASMEGas));
    e.SetA0(Stored(fA0));
    e.Setpsi(Stored(fpsi));
    e.SetdpProcent(Stored(fmaxdp2));
    e.Setl(Stored(fl));
    e.Setdp(Stored(fdp), IsUser(fdp));
    e.Setdpmax(Stored(fdeltap));
    e.SetFlashing(flashing);

    // Asked only after all setters, because the test reads p1i from the engine, which computes it
    // from those inputs. After a failure the items keep what an earlier pass wrote.
    if (!GetIterationFailed()) {
        Put(fp1i, e.Getp1i());
        Put(fp2i, e.Getp2i());
        Put(fpEi, e.GetpEi());
        Put(ft1i, e.Gett1i());
        Put(ft2i, e.Gett2i());
        Put(fMa1i, e.GetMa1());
        Put(fMaEi, e.GetMaE());
        Put(fMa2i, e.GetMa2());
        Put(fdp, e.Getdp());
        Put(flmax, e.Getlmax());
        Put(fu, e.Getu());
        Put(fRe, e.GetRe());
        Put(flambda, e.Getlambda());
        Put(fzetaZ, e.GetzetaZ());
        Put(fzetaL, e.GetzetaL());
        Put(frhoM, e.GetrhoM());
    }
    PostMessages(e.GetFlashing());
}

// The cases are tried in order and the first that applies ends the search: flashing, a failed
// alternation, a liquid whose pv reaches p2i, and last a loss that is simply unknown.
void TCMDischargePipe::PostMessages(bool Flashing) {
    if (Flashing) {
        Post(1830, {LossItem()});
        Post(1830, {fpae});
        if (!IsUser(fp2)) Post(1831, {fp2, fp2, fdp});
        return;
    }
    if (GetIterationFailed()) {
        Post(1833, {fpae, fpae, fdeltap});
        Post(1833, {LossItem(), fpae, fdeltap});
        return;
    }
    const Extended pv = Stored(fpv), p2i = Stored(fp2i);
    if (SVPipe()->GetCalculatedPhase() == cpLiquid && IsAvail(pv) && IsAvail(p2i) && pv >= p2i) {
        Post(1832, {fp2, fp2});
        Post(1832, {fdp, fdp});
        // Names each pressure at or below pv. With pv = 1.2, p2i = 1.0, pEi = 1.1 and p1i = 1.5,
        // p2i and pEi get the message and p1i does not.
        for (TCalcParameter* item : std::initializer_list<TCalcParameter*>{fp2i, fpEi, fp1i})
            if (const Extended v = Stored(item); IsAvail(v) && v <= pv)
                Post(133, {item, item, fpv});
        return;
    }
    if (!IsAvail(Stored(fdp))) CalculationFails(Span({fdp}), true);
}
