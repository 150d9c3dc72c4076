/*
 * Carries a flow-element document's items into the calculation engine and the engine's results
 * back to the items. Each pass of Calculate sets visibility, writes selections and basic inputs,
 * then writes the quantities that are given for the chosen task, and finally reads the results.
 * The engine lives as long as the module, so a setter that is skipped leaves the value of an
 * earlier pass in place. Whether an item is utilized, calculated or entered by the user decides
 * which way its value travels. CalcEvent keeps those states consistent when a selection changes.
 */
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

using CalcItemAids::AssignList;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

using namespace BasicDecl;
using namespace uFlowMeters;

namespace {

// Marks a bound that stays the quantity's own.
constexpr Extended Keep = -1e300L;

// A call with 0 and Keep sets the lower bound alone. The exact comparison works because the
// constant is passed through without arithmetic.
void SetBounds(TCalcParameter* Item, Extended Lower, Extended Upper) {
    if (Lower != Keep) Item->SetLowerBound(Lower);
    if (Upper != Keep) Item->SetUpperBound(Upper);
}

Extended Calc(const TCalcParameter* Item) { return Item->GetCalcValue(); }
Extended Stored(const TCalcParameter* Item) { return Item->GetValue(); }
bool IsUser(const TCalcItem* Item) { return Item->GetInputState() == isUser; }
bool IsCalculated(const TCalcItem* Item) { return Item->GetInputState() == isCalculated; }
int32_t Pos(const TCalcListSwitch* Item) { return Item->GetSwitchStatus(); }
// Passes the enumeration's zero value to Chosen, along with the type. The phase is read with
// Chosen directly because it passes phUndef instead.
template <class E> E Pick(const TCalcListSwitch* Item) { return Chosen(Item, E{}); }

// A calculated value; with Used the item is marked used first.
void Put(TCalcParameter* Item, Extended Value, bool Used = false) {
    if (Used) Item->SetIsUsed(true);
    Item->AssignValue(Value, 0, false);
}

// The bore of each Foxboro IFOU position in mm (the listed inches × 25.4).
constexpr std::array<Extended, 6> cFoxIFOUBore{0.508L, 0.8636L, 1.5113L, 2.5273L, 4.0386L, 6.35L};

} // namespace

TCustomCMFlowMeters::TCustomCMFlowMeters(QObject* AOwner)
    : TCalcModule(AOwner), FFlowMeters(new TFlowMeters(this)) {
    // The lists first, in the order of the table; the material list last
    // among them, then the switches and the parameters.
#define FM_LIST(Name, Captions) f##Name = Make<TCalcListSwitch>(this, 0);
// Each pass over the table gives all four macros a meaning; entries that the pass does not handle
// expand to nothing.
#define FM_ITEM(Name, Kind, Quantity)
#define FM_BOUNDED(Name, Kind, Quantity, Lower, Upper)
#define FM_STEM(Stem)
#include "modules/flowmeters/CMFlowMetersItems.h"
#define FM_LIST(Name, Captions)
#define FM_ITEM(Name, Kind, Quantity) f##Name = Make<FM_CLASS_##Kind>(this, Quantity);
// The bounds are set right after creation, before any value is assigned in the last pass.
#define FM_BOUNDED(Name, Kind, Quantity, Lower, Upper)                                             \
    f##Name = Make<FM_CLASS_##Kind>(this, Quantity);                                               \
    SetBounds(f##Name, Lower, Upper);
// One stem yields four outputs by joining names: for a stem X they are fFactorX, fAddFactorX, fX
// and fAddX, the first two without unit and the last two in mm. GetUFlowmeterValues relies on the
// same names.
#define FM_STEM(Stem)                                                                              \
    f##Factor##Stem = Make<TOutputParameter>(this, qNoUnit);                                       \
    f##AddFactor##Stem = Make<TOutputParameter>(this, qNoUnit);                                    \
    f##Stem = Make<TOutputParameter>(this, qLengthMM);                                             \
    f##Add##Stem = Make<TOutputParameter>(this, qLengthMM);
#include "modules/flowmeters/CMFlowMetersItems.h"

    // The values only once every item exists: a choice set on the way
    // reaches CalcEvent, which touches other items.
#define FM_LIST(Name, Captions) AssignList(f##Name, Captions);
#define FM_ITEM(Name, Kind, Quantity)
#define FM_BOUNDED(Name, Kind, Quantity, Lower, Upper)
#define FM_STEM(Stem)
#include "modules/flowmeters/CMFlowMetersItems.h"

    // The status is a result, written from the engine in GetUFlowmeterValues, so the user may not
    // edit it.
    fUseBearing->SetInputState(isDataBase);
    fUseBearing->SetCanBeModified(false);
    fRk->SetInputState(isDataBase);
    for (TCalcItem* item : {static_cast<TCalcItem*>(fC), static_cast<TCalcItem*>(fCKnown),
                            static_cast<TCalcItem*>(fVTubeType),
                            static_cast<TCalcItem*>(fFMWhatToCalc)})
        item->SetImportant(true);
}

TCustomCMFlowMeters::~TCustomCMFlowMeters() {
    // Deactivated first, because Calculate works on the engine and returns early once the module
    // is inactive.
    SetActive(false);
    delete FFlowMeters;
    FFlowMeters = nullptr;
}

// True for a nozzle and for a Venturi of the nozzle type, provided the edition choice is in use.
// CalcEvent uses it to move such devices to their newer edition.
bool TCustomCMFlowMeters::IsDevice5167_3() const {
    if (!fISO5167Edition->GetUtilized()) return false;
    const int32_t device = Pos(fDevice);
    return device == deNozzle || (device == deVenturi && Pos(fVenturi) == veNozzle);
}

bool TCustomCMFlowMeters::NoPipeChecked() const {
    // A check mark can outlast the item's use, so both states have to hold.
    return fNoPipe->GetChecked() && fNoPipe->GetUtilized();
}

// The uncertainty of C counts as given if the user entered it, or if C or alpha itself is given,
// since then there is no calculated C for it to describe.
bool TCustomCMFlowMeters::E_C_Overwrite() const {
    return IsUser(fE_C) || (fCKnown->GetUtilized() && fCKnown->GetChecked()) ||
           (fAlphaKnown->GetUtilized() && fAlphaKnown->GetChecked());
}

// The order matters: SetOtherUFlowmeterValues asks the engine for its device type, which depends
// on the selections written before, and the results are read after the last input is in.
// DoAfterCalculate runs even if a step throws.
void TCustomCMFlowMeters::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    // The base step is left out: it would only remove the messages of this
    // pass again.
    CompCalcLink::TryFinally(
        [&] {
            SetFQ10CLSUtil();
            if (fFQ10->GetChecked())
                SetFQ9CLS();
            else
                SetFQ10CLS();
            SetBaseVisibleIndexes();
            SetUFlowmeterValues();
            SetOtherVisibleIndexes();
            SetUtil();
            SetOtherUFlowmeterValues();
            GetUFlowmeterValues();
            CheckCalcalation();
        },
        [&] { DoAfterCalculate(); });
}

// Writes the selections and the inputs that do not depend on what is solved for. Selections come
// first, because some lines further down ask the engine about them.
void TCustomCMFlowMeters::SetUFlowmeterValues() {
    TFlowMeters& e = *FFlowMeters;
    e.SetPhase(Chosen(fPhase, phUndef));
    e.SetDevice(Pick<TEDevice>(fDevice));
    e.SetOrifice(Pick<TEOrifice>(fOrifice));
    e.SetNozzle(Pick<TENozzle>(fNozzle));
    e.SetVenturi(Pick<TEVenturi>(fVenturi));
    e.SetBase(Pick<TEBase>(fBase));
    e.SetBaseUtil(fBase->GetUtilized());
    e.SetIOManufacturer(Pick<TEIOManufacturer>(fIOManufacturer));
    e.SetRosemountSeries(Pick<TERosemountSeries>(fRosemountSeries));
    e.SetFoxboroSeries(Pick<TEFoxboroSeries>(fFoxboroSeries));
    e.SetAnsiPipeSize(Pick<TEAnsiPipeSize>(fAnsiPipeSize));
    e.SetdFoxIFOU(Pick<TEdFoxIFOU>(fdFoxIFOU));
    e.SetPipeSchedule(Pick<TEPipeSchedule>(fPipeSchedule));
    e.SetVTubeType(Pick<TEFMVTubeType>(fVTubeType));
    e.SetISO5167Edition(Pick<TEISO5167Edition>(fISO5167Edition));
    e.SetTR15377Edition(Pick<TETR15377Edition>(fTR15377Edition));
    e.SetAPI143Edition(Pick<TEAPI143Edition>(fAPI143Edition));
    e.SetASMEMFC7Edition(Pick<TEASMEMFC7Edition>(fASMEMFC7Edition));
    e.SetVNozzleCriticalType(Pick<TEVNozzleCriticalType>(fVNozzleCriticalType));
    e.SetCalcCAndEWith(Pick<TEFMCalcCAndEWith>(fCalcCAndEWith));
    e.SetCKnown(fCKnown->GetChecked());
    e.SetAlphaKnown(fAlphaKnown->GetChecked());
    e.SetFMWhatToCalc(Pick<TEFMWhatToCalc>(fFMWhatToCalc));
    e.SetSubStandardTR15377(Pick<TESubStandardTR15377>(fSubStandardTR15377));

    e.SetEN13480Description(fEN13480No->GetEN13480Description());

    e.SetInterpolateSL(fInterpolateSL->GetChecked());
    e.SetVDI2040(fVDI2040->GetChecked());
    // A hidden drain hole counts as none, even if its check mark is still set; its diameter is
    // then passed as undefined further down.
    e.SetDrainhole(fDrainhole->GetUtilized() && fDrainhole->GetChecked());
    e.SetTaps(Pick<TETaps>(fTaps));
    e.SetTapOrientation(Pick<TETapOrientation>(fTapOrientation));

    // The engine can answer these questions once the device and the edition are set. NoPipeChecked
    // then reads the state written here, so the two statements cannot change places.
    fNoPipe->SetUtilized(e.GetModifiedDeviceType() == mdtISO5167 && e.IsNoPipeDevice() &&
                         e.IsCurrISO5167());
    e.SetNoPipe(NoPipeChecked());

    e.SetSectionalAreaP(Pick<TEFMSectionalArea>(fSectionalAreaP));
    e.SetCheckBearing(Pick<TECheckBearing>(fCheckBearing));
    e.SetEpsilonCalculationAn(Pick<TEEpsilonCalculationAn>(fEpsilonCalculationAn));

    e.SetDiOS(Calc(fDiOS));
    e.SetT1(Calc(fT1));
    e.SetP1(Calc(fP1));
    e.SetRho1(Calc(fRho1));
    e.SetEta1(Calc(fEta1));
    e.SetKappa1(Calc(fKappa1));
    e.SetCfStar(Calc(fCfStar));
    e.SetCf(Calc(fCf));
    e.SetCStar1(Calc(fCStar1));
    e.SetZ1(Calc(fZ1));
    e.SetAlphaLinP(Calc(fAlphaLinP));
    e.SetAlphaLinF(Calc(fAlphaLinF));
    e.SetK(Calc(fK));
    e.SetPhiDiff(Stored(fPhiDiff));
    e.SetAP(Calc(fAP));
    e.SetBP(Calc(fBP));
    e.SetAPv(Calc(fAPv));
    e.SetBPv(Calc(fBPv));
    e.SetDi(Calc(fDi));
    e.SetTheta(Stored(fTheta));
    e.SetEPlate(Stored(fEPlate));

    e.SetUnRho(Calc(fE_Rho));
    e.SetUnP(Calc(fE_P));
    // The form is set first, and then just the uncertainty in that form is written.
    // GetUFlowmeterValues reads the other form back.
    e.SetudpRelOrAbs(Pick<TEudpRelOrAbs>(fudpRelOrAbs));
    if (e.GetudpRelOrAbs() == udpRel)
        e.SetUnDp(Calc(fE_Dp));
    else
        e.SetUnDp_abs(Calc(fE_Dp_abs));

    // An inner diameter entered directly leaves no outer diameter.
    e.SetDa(Pos(fEnterDi) == edDi ? NA() : Calc(fDa));
    e.SetRk(Calc(fRk));
    e.SetDk(e.GetDrainhole() ? Calc(fDk) : NA());

    // The second argument tells the engine that the user supplied the uncertainty.
    e.SetUnD(Calc(fE_D), IsUser(fE_D));
    e.SetUnDi(Calc(fE_Di), IsUser(fE_Di));
    e.SetUnCst(Calc(fE_Cst), IsUser(fE_Cst));
    e.SetUnC(Calc(fE_C), E_C_Overwrite());
    // No system uncertainty counts as none.
    e.SetUnSys(IsAvail(Stored(fE_Sys)) ? Stored(fE_Sys) : 0);

    e.SetZetaAn(Calc(fZetaAn));
    e.SetUnCAn(Calc(fUnCAn));
    e.SetBsAn(Calc(fBsAn));
    e.SetProbeSizeAn(Calc(fProbeSizeAn));
    e.SetA0dpMax(Calc(fA0dpMax));
    e.SetA1dpMax(Calc(fA1dpMax));
    e.SetA2dpMax(Calc(fA2dpMax));
    e.SetA3dpMax(Calc(fA3dpMax));
    e.SetDpMaxMatDependent(fDpMaxMatDependent->GetChecked());
    e.SetRp02An(Calc(fRp02An));
    e.SetRp10An(Calc(fRp10An));
    e.SetStMaxAn(Calc(fStMaxAn));
    e.SetEmAn(Calc(fEmAn));

    e.SetUseCarrierRing(fUseCarrierRing->GetUtilized() && fUseCarrierRing->GetChecked());
    // Without the ring the engine keeps its earlier diameter.
    if (fUseCarrierRing->GetChecked()) e.SetBcr(Calc(fBcr));
}

void TCustomCMFlowMeters::SetOtherUFlowmeterValues() {
    TFlowMeters& e = *FFlowMeters;
    // C and alpha count as known just while their items are in use; otherwise a hidden value would
    // replace the calculated one.
    if (!fC->GetUtilized()) fCKnown->SetChecked(false);
    if (!fAlphaFM->GetUtilized()) fAlphaKnown->SetChecked(false);
    e.SetAddFactor(fAddFactor->GetUtilized() ? Pick<TEFMAddFactor>(fAddFactor) : af0);
    // If the item is not in use, its uncertainty is passed as zero and marked as user-supplied, so
    // the engine has a definite value.
    if (fE_Cir->GetUtilized())
        e.SetUnCir(Calc(fE_Cir), IsUser(fE_Cir));
    else
        e.SetUnCir(0, true);
    // The item stops being a calculated one before it is read, so that the engine gets C as an
    // input. Alpha is treated likewise.
    if (fCKnown->GetChecked()) {
        fC->IsNotLongerCalculated();
        e.SetC(Calc(fC));
    }
    if (fAlphaKnown->GetChecked()) {
        fAlphaFM->IsNotLongerCalculated();
        e.SetAlpha(Calc(fAlphaFM));
    }
    // Marks the quantity that is solved for and removes the mark from the other two.
    const int32_t toCalc = Pos(fFMWhatToCalc);
    fD->SetImportant(toCalc == wtcD);
    fDp->SetImportant(toCalc == wtcDp);
    fQm->SetImportant(toCalc == wtcQm);

    // Turns an item into an input and hands its value to the given engine setter. The state
    // changes before the value is read, so the order inside matters.
    const auto input = [](TCalcParameter* Item, void (TFlowMeters::*Set)(Extended),
                          TFlowMeters& Engine) {
        Item->IsNotLongerCalculated();
        (Engine.*Set)(Calc(Item));
    };
    // The flow is solved for from a mass flow only.
    const bool massFlow = Pos(fQmOrQv) == qoqQm && Pos(fQmOrQvMoist) == qqmQm;
    if (e.GetModifiedDeviceType() == mdtFoxIFOU) {
        // The bore of an IFOU is a choice, never solved for.
        const int32_t bore = Pos(fdFoxIFOU);
        // The position is checked against the table before it is used: position 1 gives 0.8636 mm,
        // and no choice (-1) gives an undefined bore.
        fD->AssignValue(bore >= 0 && std::size_t(bore) < cFoxIFOUBore.size() ? cFoxIFOUBore[bore]
                                                                              : NA(),
                        0, false);
        input(fD, &TFlowMeters::SetD, e);
        // As the bore is fixed, solving for the bore and solving for the differential pressure
        // both need just the flow as an input.
        if (toCalc == wtcD || toCalc == wtcDp)
            input(fQm, &TFlowMeters::SetQm, e);
        else if (toCalc == wtcQm && massFlow)
            input(fDp, &TFlowMeters::SetDp, e);
        return;
    }
    // Of bore, differential pressure and mass flow, two are passed in and the third stays free.
    // Solving for the pressure passes fD and fQm, and GetUFlowmeterValues later fills fDp.
    switch (toCalc) {
    case wtcD:
        input(fDp, &TFlowMeters::SetDp, e);
        input(fQm, &TFlowMeters::SetQm, e);
        break;
    case wtcDp:
        input(fD, &TFlowMeters::SetD, e);
        input(fQm, &TFlowMeters::SetQm, e);
        break;
    case wtcQm:
        // The same condition guards the reading of the mass flow in GetUFlowmeterValues; both
        // places have to agree, or a result would be read for which no inputs were passed.
        if (massFlow) {
            input(fD, &TFlowMeters::SetD, e);
            input(fDp, &TFlowMeters::SetDp, e);
        }
        break;
    default: break;
    }
}

void TCustomCMFlowMeters::GetUFlowmeterValues() {
    TFlowMeters& e = *FFlowMeters;
    Put(fBcrt, e.GetBcrt());
    Put(fDit, e.GetDit());
    Put(fE_Zu, e.GetUnAdd());
    Put(fE_Cir, e.GetUnCir(), true);
    Put(fE_D, e.GetUnD(), true);

    // A given C or alpha is an input of this pass and must not be overwritten by the engine's
    // value.
    if (!fCKnown->GetChecked()) Put(fC, e.GetC());
    if (!fAlphaKnown->GetChecked()) Put(fAlphaFM, e.GetAlpha());

    const bool massFlow = Pos(fQmOrQv) == qoqQm && Pos(fQmOrQvMoist) == qqmQm;
    switch (Pos(fFMWhatToCalc)) {
    case wtcD:
        // The bore of this device was already set from the chosen position.
        if (e.GetModifiedDeviceType() != mdtFoxIFOU) Put(fD, e.GetD());
        break;
    case wtcDp: Put(fDp, e.GetDp()); break;
    case wtcQm:
        if (massFlow) Put(fQm, e.GetQm());
        break;
    default: break;
    }

    Put(fDt, e.GetDt());
    Put(fReD, e.GetReD());
    Put(fTau, e.GetTau());
    Put(fUP, e.GetUP());
    Put(fBk, e.GetBk());
    Put(fBetaT, e.GetBetaT());
    Put(fRent, e.GetRent());
    Put(fBr, e.GetBr());
    Put(fFs, e.GetFs());
    Put(fEpsilon, e.GetEpsilon());

    Put(fE_Di, e.GetUnDi(), true);
    fE_Dp->SetIsUsed(true);
    // The uncertainty of Δp that the user did not enter.
    if (e.GetudpRelOrAbs() == udpRel)
        Put(fE_Dp_abs, e.GetUnDp_abs());
    else
        Put(fE_Dp, e.GetUnDp());
    for (TCalcItem* item : {fE_T, fE_P, fE_Rho})
        item->SetIsUsed(true);

    fE_Cst->SetIsUsed(true);
    const int32_t substance = Pos(fSubstanceType);
    // The status is checked against the enumeration's size before the cast. For a standard
    // substance the item stops being calculated and the engine's uncertainty is not written over
    // it.
    if (substance >= 0 && std::size_t(substance) < cEnumCount<teSubstanceType> &&
        BasicProc::IsStandardSubstance(teSubstanceType(substance)))
        fE_Cst->IsNotLongerCalculated();
    else
        Put(fE_Cst, e.GetUnCst());

    Put(fE_B, e.GetUnB());
    fE_C->SetIsUsed(true);
    // An uncertainty entered by the user keeps its value; CalcEvent sets the state that is tested
    // here.
    if (IsCalculated(fE_C)) Put(fE_C, e.GetUnC());
    Put(fE_K, e.GetUnK());
    Put(fE_Cb, e.GetUnCb(), true);
    Put(fE_E, e.GetUnE());

    Put(fDw, e.GetDw());
    Put(fDwMax, e.GetDwMax());
    Put(fDwMin, e.GetDwMin());
    Put(fKRel, e.GetKRel());
    Put(fPdw, e.GetPdw());
    Put(fPdp, e.GetPdp());
    Put(fR, e.GetR());
    Put(fUF, e.GetUF());
    Put(fTapDistance, e.GetTapDistance());

    const Extended sMin = e.GetsMinAct();
    Put(fsMinAct, sMin);
    // Without a modulus, or without any strength, the thickness rests on one
    // criterion only.
    if (IsAvail(sMin))
        fsMinAct->SetIsApproximated(IsNA(e.GetEmAn()) || (IsNA(e.GetRp02An()) &&
                                                          IsNA(e.GetRp10An()) &&
                                                          IsNA(e.GetStMaxAn())));

    fE_Q->SetIsUsed(true);
    // While the sensitivity is shown, this step leaves the item's value alone.
    if (!fShowSensitivity->GetChecked()) Put(fE_Q, e.GetUnQ());

    fUseBearing->SetSwitchStatus(int32_t(e.GetUseBearing()));

    // Gathers the four outputs of one fitting, so that the loops below can treat all fittings
    // alike.
    struct TStem {
        TFMFitting Fitting;
        TOutputParameter* Factor;
        TOutputParameter* Length;
        TOutputParameter* AddFactor;
        TOutputParameter* AddLength;
    };
    // Each stem of the item table becomes one row. The macro's values must follow the order of the
    // struct's fields: the two factors and the two lengths have the same pointer type, so a swap
    // would compile unnoticed.
    const TStem stems[] = {
#define FM_LIST(Name, Captions)
#define FM_ITEM(Name, Kind, Quantity)
#define FM_BOUNDED(Name, Kind, Quantity, Lower, Upper)
#define FM_STEM(Stem) {sl##Stem, f##Factor##Stem, f##Stem, f##AddFactor##Stem, f##Add##Stem},
#include "modules/flowmeters/CMFlowMetersItems.h"
    };
    for (const TStem& s : stems)
        Put(s.Factor, e.GetSLFactor(s.Fitting));
    for (const TStem& s : stems)
        Put(s.Length, e.GetSLLength(s.Fitting));
    for (const TStem& s : stems)
        Put(s.AddFactor, e.GetSLAddFactor(s.Fitting));
    for (const TStem& s : stems)
        Put(s.AddLength, e.GetSLAddLength(s.Fitting));
    Put(fLEntMin, e.GetLEntMin());
    Put(fLCon, e.GetLCon());
    Put(fLThr, e.GetLThr());
    Put(fLDivMax, e.GetLDivMax());
    Put(fLDivMin, e.GetLDivMin());

    CheckWheatherIsStandard();

    // A Venturi tube outside ASME PTC 19.5 and a rectangular one have their
    // own hints on C.
    const bool exempt = fMeetsStandard->GetChecked() ||
                        (e.IsVTube() && e.GetNormIndex() != niASME195) ||
                        (e.GetDevice() == deVenturi && e.GetVenturi() == veRect);
    if (exempt) return;
    // The hints concern calculated values; a C or an uncertainty that the user entered, or one
    // that is undefined, gives no message.
    if (IsCalculated(fC) && IsAvail(Stored(fC))) {
        TCalcItem* const items[] = {fC};
        CreateMessage(102, items, CompCalcLink::cNormal);
    }
    if (IsCalculated(fE_C) && IsAvail(Stored(fE_C))) {
        TCalcItem* const items[] = {fE_C};
        CreateMessage(1186, items, CompCalcLink::cNormal);
    }
}

void TCustomCMFlowMeters::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // While this flag is set, even the base class does not see the event.
    if (FSCMLoading) return;
    if (Event == ceValueFieldChange && Info) {
        if (Info == fDevice) {
            // Translation may touch the selection without the user choosing another device, so the
            // dependent switches are then left alone.
            if (!GetTranslating()) {
                fAlphaKnown->SetChecked(false);
                if (Pos(fDevice) != deUnspecified) {
                    fCKnown->SetChecked(false);
                    // Set here directly as well, so the state is right whether or not the C switch
                    // was checked before.
                    fE_C->SetInputState(isCalculated);
                } else {
                    // An unspecified device needs its C.
                    fCKnown->SetChecked(true);
                }
                // A pitot tube has no bore to solve for.
                if (Pos(fDevice) == dePitot && Pos(fFMWhatToCalc) == wtcD)
                    fFMWhatToCalc->SetSwitchStatus(wtcDp);
            }
        } else if (Info == fCKnown) {
            fE_C->SetOverruled(false);
            if (fCKnown->GetChecked()) {
                // The uncertainty calculated so far belongs to the calculated C, so it is emptied
                // and the user has to supply one for the given C.
                fE_C->SetValue(NA());
                fE_C->SetInputState(isUser);
            } else {
                fE_C->SetInputState(isCalculated);
            }
        }
        // Just the 2003 edition is replaced; any other edition stays as chosen. The test runs
        // after a change of device or of Venturi type, since either can turn the device into one
        // of the nozzle kinds.
        if ((Info == fDevice || Info == fVenturi) && Pos(fISO5167Edition) == te5167_2003 &&
            IsDevice5167_3())
            fISO5167Edition->SetSwitchStatus(te5167_3_2020);
        if (Info == fAlphaKnown) {
            fE_C->SetOverruled(false);
            // Unlike a given C, a given alpha keeps the present uncertainty as the starting value
            // for the user.
            fE_C->SetInputState(fAlphaKnown->GetChecked() ? isUser : isCalculated);
        }
        if (Info == fudpRelOrAbs) {
            // The form the user now enters stops being calculated; the other one is filled from
            // the engine in the next pass.
            if (Pos(fudpRelOrAbs) == udpRel)
                fE_Dp->IsNotLongerCalculated();
            else if (Pos(fudpRelOrAbs) == udpAbs)
                fE_Dp_abs->IsNotLongerCalculated();
        }
        if (Info == fFQ10) {
            // With the newer classification the older selections are hidden.
            const TEDetailLevel level = fFQ10->GetChecked() ? dlInvisible : dlLow;
            for (TCalcItem* item : {fFMDevice, fFMOtherSeries, fDeviceType, fNorm, fASME})
                item->SetDetailLevel(level);
        }
    }
    // The base class gets the event last, when the dependent switches and states already fit the
    // new selection.
    TCalcModule::CalcEvent(Event, Info);
}

TCMFlowMeters::TCMFlowMeters(QObject* AOwner) : TCustomCMFlowMeters(AOwner) {
    // Called here because the base constructor has created all its items by now; the base class
    // does not build the list itself.
    BuildParameterList();
}
