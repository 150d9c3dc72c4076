/*
 * Runs the condensing step: item values go into the engine fCondenser2, the engine iterates its
 * film temperature difference, and the results return to the items before the checks post messages
 * about them. Calculate drives the sequence of copying, assigning, inherited calculation,
 * parameter check and plausibility check, and the checks read the items as the earlier stages left
 * them. The flag fCalculating keeps the writing of results from starting a second run inside the
 * first.
 */
#include "modules/condenser/CMCondenser2.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/condenser/UCondenser2.h"

#include <QScopedValueRollback>

#include <vector>

using CalcItemAids::Make;
using CompCalcLink::EqualValue;
using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

// Nozzle velocities in m/s above which a nozzle is too narrow.
constexpr Extended cMaxVapourVelocity = 30;
constexpr Extended cMaxCondensateVelocity = 2;
// Superheat in K above which condensing at the boiling temperature is reported.
constexpr Extended cMaxSuperheat = 5;
// Newton steps of the film temperature difference in one calculation; it
// converges in a few, an impossible balance never.
constexpr int cMaxFilmSteps = 100;

Extended Calc(const TCalcParameter* Item) {
    return Item->GetCalcValue();
}

} // namespace

TCMCondenser2::TCMCondenser2(QObject* AOwner)
    : TCalcModule(AOwner), fCondenser2(new TCondenser2(this)) {
// The item list is expanded with a different CD_ITEM in each place. Here an entry creates its item
// and stores it in the field with the f in front; the header makes the property, accessors and
// field from the same entry, so a new entry reaches all of them together.
#define CD_ITEM(Name, Kind, Quantity) f##Name = Make<CD_CLASS_##Kind>(this, Quantity);
#include "modules/condenser/CMCondenser2Items.h"
#undef CD_ITEM
    CalcItemAids::AssignList(fSubstanceType, BasicDecl::cSubstanceType);
    flambdaP->SetUpperBound(1000);
    BuildParameterList();
}

// Switched off before the engine goes, so that a late call of Calculate returns at its active test
// instead of reaching a deleted engine.
TCMCondenser2::~TCMCondenser2() {
    SetActive(false);
    delete fCondenser2;
    fCondenser2 = nullptr;
}

// The paired checks post one number once for each affected item: that item stands first, then the
// same pair in a fixed order.
void TCMCondenser2::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, std::vector<TCalcItem*>(Items), 0);
}

void TCMCondenser2::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    // The flag falls back when the scope is left, by an exception as well, so a failed run does
    // not block the next one.
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            CopyInputs();
            AssignResults();
            TCalcModule::Calculate();
            CheckParameters(std::vector<TCalcItem*>{fRfK,    fTk,  fdTk, falphaK, fRfD,     fdhvD,
                                                    frhoD,   fTd,  fqmD, frhoC,   flambdaC, fetaC,
                                                    fDaP,    fDiP, ftP,  fL,      flambdaP, fNK,
                                                    fGk,     fNu,  fDD,  fDF,     fQReal,   fAa,
                                                    fAlphaD, fKaD, fDtD, fUStD,   fDtmD,    fUStc,
                                                    ftmC},
                            false);
            // Comes after the inherited calculation, which would remove messages posted before it.
            CheckPlausibility();
        },
        [&] { DoAfterCalculate(); });
}

// Hands over undefined values too, as nothing is tested here. The vapour temperature is the one
// value that is changed on the way: with fTd at 120 and ftvD at 100 the engine gets 100, while the
// item keeps 120 for the superheat check.
void TCMCondenser2::CopyInputs() {
    TCondenser2& e = *fCondenser2;
    e.Setnu(Calc(fNu));
    e.SetrhoC(Calc(frhoC));
    e.SetlambdaC(Calc(flambdaC));
    e.SetetaC(Calc(fetaC));
    e.SetdhvD(Calc(fdhvD));
    e.SetrhoD(Calc(frhoD));
    e.SettvD(Calc(ftvD));
    e.SetqmD(Calc(fqmD));
    e.SetttC(Calc(fttC));
    e.SetDaP(Calc(fDaP));
    e.SetDiP(Calc(fDiP));
    e.SetTk(Calc(fTk));
    e.Setdtk(Calc(fdTk));
    e.Settvk(Calc(ftvk));
    // Never above the boiling temperature; an undefined one counts as larger.
    e.Settd(MathUtil::MinExtValue({Calc(fTd), Calc(ftvD)}));
    e.SettP(Calc(ftP));
    e.SetalphaK(Calc(falphaK));
    e.SetlambdaP(Calc(flambdaP));
    e.SetRfK(Calc(fRfK));
    e.SetRfD(Calc(fRfD));
    e.Setl(Calc(fL));
    e.Setnk(Calc(fNK));
    e.Setgk(Calc(fGk));
    e.SetdStD(Calc(fDD));
    e.SetdStC(Calc(fDF));
    e.Sett2K(Calc(ft2k));
}

void TCMCondenser2::AssignResults() {
    TCondenser2& e = *fCondenser2;
    // Every result read below would advance the iteration once more and
    // leave the outputs of one calculation from different steps: settle it
    // first, so that they all belong to one film temperature difference.
    for (int i = 0; i < cMaxFilmSteps && !e.CalcSet().GetValid(TCondenser2::cidtD); ++i)
        e.dtD();
    // No result is tested for being defined, so an undefined one is passed to its item as well and
    // replaces the value of the previous run.
    auto assign = [](TCalcParameter* Item, Extended Value) { Item->AssignValue(Value, 0, false); };
    assign(ftmC, e.tmC());
    assign(fAa, e.Aa());
    assign(fDtD, e.dtD());
    assign(fDtmD, e.dtmD());
    assign(fAlphaD, e.alphaD());
    assign(fQReal, e.QReal());
    assign(fKaD, e.kaD());
    assign(fUStD, e.wStD());
    assign(fUStc, e.wStC());
}

// Reads items only, so it needs the results to be assigned already. The coolant outlet is compared
// with the vapour temperature first and with the boiling temperature only if that is not reached.
// With td 110, tv 100 and t2 102 the pair is posted against ftvD; with td and tv both 100 it is
// posted once, against fTd.
void TCMCondenser2::CheckPlausibility() {
    const Extended t2 = Calc(ft2k), td = Calc(fTd), tv = Calc(ftvD);
    // Within five digits counts as reached.
    auto reaches = [&](Extended Other) {
        // An undefined value on either side counts as not reached. EqualValue matters only while
        // t2 lies slightly below the other temperature.
        return AreAvail({t2, Other}) && (t2 >= Other || EqualValue(ft2k, Other, 5));
    };
    if (reaches(td)) {
        Post(2301, {ft2k, ft2k, fTd});
        Post(2301, {fTd, ft2k, fTd});
    } else if (reaches(tv)) {
        Post(2301, {ft2k, ft2k, ftvD});
        Post(2301, {ftvD, ft2k, ftvD});
    }
    if (!IsAvail(fdhvD->GetValue()) && AreAvail({td, tv}) && !EqualValue(fTd, tv, 1)) {
        Post(2303, {fTd, fdhvD});
        Post(2303, {fdhvD, fdhvD});
    }
    // At half the outer diameter the wall leaves no bore: 25 with a wall of 12.5 gives 25 - 2 *
    // 12.5 = 0. Both items must be in the normal state, so one marked otherwise brings no message
    // here.
    if (ftP->GetValueState() == vsNormal && fDaP->GetValueState() == vsNormal &&
        AreAvail({ftP->GetValue(), fDaP->GetValue()}) && ftP->GetValue() >= fDaP->GetValue() / 2) {
        Post(108, {ftP, ftP, fDaP});
        Post(108, {fDaP, ftP, fDaP});
    }
    // The limit itself is still silent: with tv at 100, a td of 105 passes and 106 is reported.
    if (AreAvail({td, tv}) && td > tv + cMaxSuperheat) {
        Post(2304, {fTd});
        const tInputState state = fdhvD->GetInputState();
        // The additional message concerns only a defined value that came from the data base or a
        // calculation; with another input state nothing more is posted.
        if ((state == isDataBase || state == isCalculated) && IsAvail(fdhvD->GetValue())) {
            const bool library = BasicProc::IsExtSubstance(
                CalcItemAids::Chosen<teSubstanceType>(fSubstanceType, stOthers));
            Post(library ? 2320 : 2319, {fdhvD});
        }
    }
    const Extended vapour = Calc(fUStD);
    // Two messages, one on the velocity and one on the nozzle diameter that causes it, each naming
    // the other item. Exactly 30 is silent.
    if (IsAvail(vapour) && vapour > cMaxVapourVelocity) {
        Post(2305, {fUStD, fDD});
        Post(2306, {fDD, fUStD});
    }
    const Extended condensate = Calc(fUStc);
    if (IsAvail(condensate) && condensate > cMaxCondensateVelocity) {
        Post(2305, {fUStc, fDF});
        Post(2306, {fDF, fUStc});
    }
}
