/*
 * Calculates a flow element in a pipe and, from repeated runs of a copy, how strongly the mass
 * flow reacts to its inputs. Item changes arrive in CalcEvent, which switches dependent items
 * before passing the event on; Calculate decides which inputs are in use, runs the inherited
 * calculation and checks its results. After the last calculation CalcSensitivity perturbs one
 * input after another in the copy, collects the results in fResults and assigns them together, and
 * CombineUncertainty forms the uncertainty of the flow from them. fSensitivityRunning and
 * InsideCopy keep this last stage from starting itself again.
 */
#include "modules/flowmeters/MCMFlowMeters.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/FlowMeterItemAids.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <QScopedValueRollback>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

using CalcItemAids::AssignList;
using CalcItemAids::Make;
using CompCalcLink::cNormal;
using MathUtil::IsAvail;
using MathUtil::NA;

using namespace BasicDecl;
using namespace uFlowMeters;

using namespace FlowMeterItemAids;

namespace {

// The marker of an item without a value list.
struct TNoValues {};
constexpr TNoValues NoValues{};

void AssignValues(TCalcItem*, TNoValues) {}
// The constraint keeps this overload away from NoValues. Without it, a switch without a list would
// match here more closely than the overload above, because its pointer converts to the nearer base
// class, and AssignList would be handed the marker.
template <class L>
    requires(!std::is_same_v<L, TNoValues>)
void AssignValues(TCustomCalcMultiSwitch* Switch, const L& List) {
    AssignList(Switch, List);
}

void Label(TCalcItem* Item, const char16_t* Short, const char16_t* Caption) {
    Item->SetShortCaption(QString::fromUtf16(Short));
    Item->SetCaption(QString::fromUtf16(Caption));
}

// A sensitivity as shown: to 6 decimal places, then to 3 significant digits.
Extended Rounded(Extended s) {
    // The first rounding drops noise below half a millionth: 0.0000004 becomes 0, which three
    // significant digits alone would keep. A normal value loses nothing that shows: 0.51234567
    // becomes 0.512346 and then 0.512.
    return MathUtil::RoundSignificant(MathUtil::RoundDigits(s, 6), 3);
}

// The relative step of every perturbed input, and the absolute temperature's zero.
constexpr Extended cStep = 0.001L;
constexpr Extended cKelvin = 273.15L;

} // namespace

// ---- creation ---------------------------------------------------------------------------

TMCMFlowMeters::TMCMFlowMeters(QObject* AOwner) : TCustomMCMSubstancesPipeFlow(AOwner) {
// The item list is included twice with different macro bodies. This first pass creates each item
// and labels it; the second fills the value lists. A macro can take a new body only after an
// #undef, and none stands between the passes here, so the included list has to undefine both
// macros at its end.
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption)                                      \
    f##Name = Make<MF_CLASS_##Kind>(this, Quantity);                                               \
    Label(f##Name, Short, Caption);
// A stem yields four outputs: a factor and a length in mm, then the same two again as additional
// values. The adjacent literals join at compile time, so a short caption x gives "x,a" for the
// additional pair; Short must therefore be a u"" literal, not a variable.
#define MF_STEM(Stem, Short, Caption)                                                              \
    fFactor##Stem = Make<TOutputParameter>(this, qNoUnit);                                         \
    Label(fFactor##Stem, Short, Caption);                                                          \
    f##Stem = Make<TOutputParameter>(this, qLengthMM);                                             \
    Label(f##Stem, Short, Caption);                                                                \
    fAddFactor##Stem = Make<TOutputParameter>(this, qNoUnit);                                      \
    Label(fAddFactor##Stem, Short u",a", Caption);                                                 \
    fAdd##Stem = Make<TOutputParameter>(this, qLengthMM);                                          \
    Label(fAdd##Stem, Short u",a", Caption);
#include "modules/flowmeters/MCMFlowMetersItems.h"

    // The values only once every item exists: a choice set on the way
    // reaches CalcEvent, which touches other items.
#define MF_ITEM(Name, Kind, Quantity, List, Short, Caption) AssignValues(f##Name, List);
// Empty because the four outputs of a stem have no value list, yet it must be defined for the
// second pass to compile.
#define MF_STEM(Stem, Short, Caption)
#include "modules/flowmeters/MCMFlowMetersItems.h"

    // Captions that repeat those of other items.
    const auto captionOf = [](TCalcItem* Item, const TCalcItem* Source) {
        // Taken over once, at construction: the source needs its caption before this runs, which
        // holds for the own items after the two passes above.
        Item->SetCaption(Source->GetCaption());
    };
    captionOf(fNormInputRes, NormInput());
    captionOf(fEN13480NoRes, EN13480No());
    captionOf(fEN13480NameRes, EN13480Name());
    captionOf(fMaterialRes, Material());
    captionOf(fExpansionClassRes, ExpansionClass());
    captionOf(fMaterialClassRes, MaterialClass());
    captionOf(fUseCarrierRing, fBcr);
    // Short captions made of a prefix and the short caption of the item they belong to.
    const std::pair<TCalcItem*, const TCalcItem*> shortOf[] = {
        {fE_B, fBr},          {fE_K, fBk},         {fE_Eta, Eta1()},      {fE_kp, K()},
        {fE_Kappa, Kappa1()}, {fT1Sen, T1()},      {fP1Sen, P1()},        {fRho1Sen, Rho1()},
        {fDpSen, fDp},        {fKappa1Sen, Kappa1()}, {fEta1Sen, Eta1()}, {fkpSen, K()},
        {fDiPSen, DiP()},     {fAlphaSen, Alpha()}, {fAlphaResSen, fAlphaRes}, {fDSen, fD}};
    // Appends to the prefix that the item list has already set, so this must run after the
    // labelling and just once; a second run would append the short caption again.
    for (const auto& [item, source] : shortOf)
        item->SetShortCaption(item->GetShortCaption() + source->GetShortCaption());

    fPhiDiff->SetLowerBound(1);
    fPhiDiff->SetUpperBound(45);
    fTheta->SetLowerBound(90);
    fTheta->SetUpperBound(180);
    fAlphaFM->SetLowerBound(0);
    fAlphaFM->SetUpperBound(2);
    fE_Dp_abs->SetLowerBound(0);

    fC->SetImportant(true);
    fValveFromFQ4Database->SetEnabled(false);
    for (TCalcItem* item : {fE_D, fE_Di, fE_Cst, fE_Cir})
        item->SetInputState(isDataBase);
    fLa->SetDetailLevel(dlInvisible);

    BuildParameterList();
}

TMCMFlowMeters::~TMCMFlowMeters() = default;

// ---- helpers ----------------------------------------------------------------------------

IFlowElementDocument* TMCMFlowMeters::FlowDocument() const {
    // Null when there is no document or when it is not a flow-element document; the callers test
    // for it and then leave out what concerns the document.
    return dynamic_cast<IFlowElementDocument*>(fClone.Document());
}

// Tells whether this module belongs to the copy made for the sensitivities. CalcSensitivity stops
// on it, since a copy that made a copy of its own would recurse.
bool TMCMFlowMeters::InsideCopy() const {
    return fClone.InsideCopy("TMCMFlowMeters");
}

// True when the pipe's inner diameter follows from a nominal size and schedule rather than from an
// entry. The maker and series switches keep their positions when another device is chosen, so the
// device is tested first. CalcEvent uses the answer to take EnterDi out of use.
bool TMCMFlowMeters::DiameterFromPipeSize() const {
    const int32_t device = Pos(fDevice);
    if (device != deIntegrated && device != deManufacturer) return false;
    switch (Pos(fIOManufacturer)) {
    case iomFoxboro:
    case iomTaylor: return true;
    case iomRosemount: {
        const int32_t series = Pos(fRosemountSeries);
        return series == ro405C || series == ro405P || series == ro1195;
    }
    default: return false;
    }
}

// ---- calculation ------------------------------------------------------------------------

void TMCMFlowMeters::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    // The closing step is paired with the body so that DoAfterCalculate follows DoBeforeCalculate
    // even when a calculation throws. The early return above comes before both, so an inactive
    // module runs neither.
    CompCalcLink::TryFinally(
        [&] {
            // Comes first because CalculateChecks further down reads the utilized flags of fP1Sen,
            // fT1Sen and the uncertainties that this call sets.
            SetSensitivityUtilized();
            const int32_t device = Pos(fDevice);
            fBetaT->SetUtilized(device != dePitot);

            // The strength of the element: an orifice needs its modulus, its
            // thickness and one strength, a pitot tube one of its two proof
            // strengths, any other device none.
            if (device == deOrifice) {
                Utilize({fEmAn, fEPlate, fsMinAct}, true);
                // With no strength available all three stay in use, so that any of them can be
                // entered. Once Rp02 has a value it stays in use and the other two drop out unless
                // they are overruled. An overruled strength keeps its place even while it is
                // empty.
                fRp02An->SetUtilized(Has(fRp02An) || fRp02An->GetOverruled() ||
                                     (!Has(fRp10An) && !Has(fStMaxAn)));
                fRp10An->SetUtilized(fRp10An->GetOverruled() || (!Has(fRp02An) && !Has(fStMaxAn)));
                fStMaxAn->SetUtilized(fStMaxAn->GetOverruled() ||
                                      (!Has(fRp02An) && !Has(fRp10An)));
            } else if (device == dePitot) {
                fRp02An->SetUtilized(Has(fRp02An) || fRp02An->GetOverruled() || !Has(fRp10An));
                // Reads the flag set just above, so the order counts. With only Rp10 available,
                // Rp02 is out of use and Rp10 in use; with both available Rp02 wins; with neither,
                // Rp02 is in use and Rp10 joins it only if Rp02 is overruled but empty.
                fRp10An->SetUtilized(!fRp02An->GetUtilized() ||
                                     (!Has(fRp02An) && fRp02An->GetOverruled()));
                Utilize({fEmAn, fStMaxAn, fEPlate, fsMinAct}, false);
            } else {
                Utilize({fEmAn, fStMaxAn, fRp02An, fRp10An, fEPlate, fsMinAct}, false);
            }

            // A sought flow is always the mass flow.
            const bool qmSought = Pos(fFMWhatToCalc) == wtcQm;
            // Written on each calculation with the current state, so the choice between mass and
            // volume flow becomes editable again as soon as something other than the flow is
            // sought.
            QmOrQv()->SetReadOnly(qmSought);
            QmOrQvMoist()->SetReadOnly(qmSought);

            // A default of 0.0003 times the bore, 0.03 for a bore of 100, set before the inherited
            // calculation so that it can be used there. An entered value has another input state
            // and is left alone. Without a normal bore the default is undefined instead of being
            // taken from an old number.
            if (fRk->GetInputState() == isCalculated)
                fRk->AssignValue(fD->GetValueState() == CompCalcLink::vsNormal
                                     ? Calc(fD) / 10000 * 3
                                     : NA(),
                                 0, false);

            TCustomMCMSubstancesPipeFlow::Calculate();
            fC->SetImportant(true);
            CalculateChecks();
        },
        [&] { DoAfterCalculate(); });
}

// Runs after the inherited calculation because it judges results such as β, the velocities and the
// sought quantity. It decides which items count for the chosen device, has the required ones
// checked and raises messages; it changes no calculated value.
void TMCMFlowMeters::CalculateChecks() {
    const int32_t device = Pos(fDevice);
    const int32_t toCalc = Pos(fFMWhatToCalc);
    TCalcItem* const flows[] = {Qm(), Qn(), Qv(), QnF(), QnTr()};

    if (device == dePitot) {
        const bool fromDatabase = fValveFromDatabase->GetChecked();
        Utilize({fLiquid, fVapour, fGas}, fromDatabase);
        Utilize({fSeriesInfo, fValveFromDatabase, fVManufacturer, fVSeries}, true);
        CheckParameters(Span({fVManufacturer, fVSeries}), false);
        // The two items can have different pointer types, and the conditional needs one common
        // type, hence the casts to the base. Which of the two is required depends on whether the
        // flow coefficient or the loss coefficient is known.
        CheckParameters(Span({fAlphaKnown->GetChecked() ? static_cast<TCalcItem*>(fAlphaFM)
                                                        : static_cast<TCalcItem*>(fZetaAn)}),
                        false);
        // Entry 0 needs fBsAn and entry 1 needs fProbeSizeAn; at any other entry neither is
        // demanded.
        if (Pos(fEpsilonCalculationAn) == 0)
            CheckParameters(Span({fBsAn}), false);
        else if (Pos(fEpsilonCalculationAn) == 1)
            CheckParameters(Span({fProbeSizeAn}), false);
        if (fromDatabase) {
            // The series must be made for the medium's phase.
            bool suits = true;
            // A supercritical medium is treated as a gas. A phase outside these cases, such as one
            // not yet determined, leaves suits true and raises no message.
            switch (Pos(CalculatedPhase())) {
            case cpLiquid: suits = fLiquid->GetChecked(); break;
            case cpGas:
            case cpSuperCritical: suits = fGas->GetChecked(); break;
            case cpVapour: suits = fVapour->GetChecked(); break;
            default: break;
            }
            if (!suits) {
                // The phase can be shown by two items; each one in use gets its own message, so
                // the hint appears beside the one the user sees.
                if (DisplayPhase()->GetUtilized())
                    CreateMessage(1144, Span({fVSeries, fVSeries, DisplayPhase()}), cNormal);
                if (Phase()->GetUtilized())
                    CreateMessage(1144, Span({fVSeries, fVSeries, Phase()}), cNormal);
            }
        }
    } else {
        Utilize({fSeriesInfo, fLiquid, fValveFromDatabase, fValveCanBeModified, fVapour, fGas,
                 fVManufacturer, fVSeries, fDiOS},
                false);
        // A bore as large as the pipe: β alone counts only for a device other
        // than a cone, whose β relates the cone to the pipe.
        const Extended beta = fBetaT->GetValue();
        // The limit lies just below 1, so a β that an iteration drives towards the pipe's diameter
        // is caught as well: 0.99995 counts, 0.9998 does not.
        const bool betaHigh = fBetaT->GetValueState() == CompCalcLink::vsNormal && IsAvail(beta) &&
                              beta > 0.9999L && device != deCone;
        // Compared both at reference and at working temperature. A missing value gives no verdict,
        // as each comparison first asks whether both of its sides are available.
        const Extended d = Calc(fD), di = Calc(DiP());
        const Extended dt = Calc(fDt), dit = Calc(fDit);
        const bool boreAbovePipe = IsAvail(d) && IsAvail(di) && d > di;
        const bool suspect =
            betaHigh || boreAbovePipe || (IsAvail(dt) && IsAvail(dit) && dt > dit);
        // With the bore sought, the bore is a result and the cause lies in what was entered, so
        // the messages go to the flow and the differential pressure typed by the user. With the
        // bore given, the bore and the pipe diameter themselves are named, and a high β alone
        // raises nothing.
        if (suspect && toCalc == wtcD) {
            for (TCalcItem* flow : flows)
                if (IsUser(flow)) CreateMessage(1129, Span({flow, fD, DiP()}), cNormal);
            if (IsUser(fDp)) CreateMessage(1130, Span({fDp, fD, DiP()}), cNormal);
        } else if (suspect && boreAbovePipe) {
            CreateMessage(943, Span({fD, fD, DiP()}), cNormal);
            CreateMessage(943, Span({DiP(), fD, DiP()}), cNormal);
        }
    }

    // The differential pressure cannot reach the absolute pressure.
    const Extended p1 = Calc(P1()), dp = Calc(fDp);
    // The division brings dp to the scale of P1: with P1 = 2, a dp of 2000 counts as equal and
    // raises the messages, while 1500 gives 1.5 and passes. The tolerant comparison also catches a
    // dp that differs from P1 by rounding alone.
    if (IsAvail(p1) && IsAvail(dp) && (p1 < dp / 1000 || MathUtil::Equal(p1, dp / 1000, 5))) {
        CreateMessage(1102, Span({P1(), P1(), fDp}), cNormal);
        CreateMessage(1102, Span({fDp, P1(), fDp}), cNormal);
        // A dp that is itself the result cannot be corrected directly, so the flow the user
        // entered is named as well.
        if (toCalc == wtcDp)
            for (TCalcItem* flow : flows)
                if (IsUser(flow)) CreateMessage(1132, Span({flow, P1(), fDp, Qm()}), cNormal);
    }

    CheckViscosity();

    if (fDk->GetEnabled()) {
        const Extended dk = Calc(fDk), dt = Calc(fDt);
        // The drain hole is measured against the bore at working temperature: 5 in a bore of 20
        // gives 0.25 and is reported, 4 gives 0.2 and is not. Testing dt > 0 first keeps the
        // division defined.
        if (IsAvail(dk) && IsAvail(dt) && dt > 0 && dk / dt > 0.2L) {
            CreateMessage(1173, Span({fDk, fDk}), cNormal);
            // The sought quantity gets the message too, because its value is the one the large
            // hole affects. Anything other than dp or qm means the bore.
            TCalcItem* sought = toCalc == wtcDp ? static_cast<TCalcItem*>(fDp)
                                : toCalc == wtcQm ? static_cast<TCalcItem*>(Qm())
                                                  : static_cast<TCalcItem*>(fD);
            CreateMessage(1173, Span({sought, fDk}), cNormal);
        }
        if (IsAvail(dk) && dk > 0) CreateMessage(1166, Span({fDk}), cNormal);
    }

    // The opening of a rectangular Venturi tube lies inside the duct.
    if (device == deVenturi && Pos(fVenturi) == veRect) {
        // Each side is compared with its own duct side, so an opening of smaller area but greater
        // width is still reported. Equal sides pass.
        const auto inside = [this](TCalcParameter* Opening, TCalcParameter* Duct) {
            const Extended v = Calc(Opening), w = Calc(Duct);
            if (IsAvail(v) && IsAvail(w) && v > w)
                CreateMessage(943, Span({Opening, Opening, Duct}), cNormal);
        };
        inside(fAPv, fAP);
        inside(fBPv, fBP);
    }

    // Velocities below the speed of sound, for a vapour or a gas.
    const int32_t phase = Pos(Phase());
    // Set before it is read two lines on; for a liquid the speed of sound goes out of use and the
    // velocity check is skipped.
    Cf()->SetUtilized(phase == phVapour || phase == phGas || phase == phGasOp);
    if (Cf()->GetUtilized()) {
        const Extended cf = Calc(Cf());
        for (TCalcParameter* u : {static_cast<TCalcParameter*>(fUP), static_cast<TCalcParameter*>(fUF)}) {
            const Extended v = Calc(u);
            if (IsAvail(v) && IsAvail(cf) && v > cf)
                CreateMessage(943, Span({u, u, Cf()}), cNormal);
        }
    }

    // Names typed over those of the database.
    if (fValveFromDatabase->GetChecked()) {
        // At most one of the two messages appears: a typed maker hides the one for the series, and
        // an emptied name counts as not typed.
        if (!fVManufacturer->GetText().isEmpty() && IsUser(fVManufacturer))
            CreateMessage(143, Span({fVManufacturer}), cNormal);
        else if (!fVSeries->GetText().isEmpty() && IsUser(fVSeries))
            CreateMessage(142, Span({fVSeries}), cNormal);
    }

    // A critical nozzle is checked for C* and its uncertainty in place of the uncertainties of the
    // pipe diameter and its roundness. The inlet pressure's uncertainty is then demanded even when
    // its sensitivity is not shown.
    const bool criticalNozzle = device == deVenturi && Pos(fVenturi) == veCrit;
    if (criticalNozzle)
        CheckParameters(Span({CStar(), fE_Cst}), false);
    else
        CheckParameters(Span({fE_Di, fE_Cir}), false);
    const bool pressureCounts = criticalNozzle || fP1Sen->GetUtilized();
    if (pressureCounts) CheckParameters(Span({fE_P}), false);
    fE_P->SetDetailLevel(Level(pressureCounts));
    if (fT1Sen->GetUtilized()) CheckParameters(Span({fE_T}), false);
    fE_T->SetDetailLevel(Level(fT1Sen->GetUtilized()));
    // These four are optional: one that is empty is passed over without a message, in line with
    // CombineUncertainty, which leaves out their contribution.
    for (TCalcParameter* e : {static_cast<TCalcParameter*>(fE_Eta),
                              static_cast<TCalcParameter*>(fE_Kappa),
                              static_cast<TCalcParameter*>(fE_xConc),
                              static_cast<TCalcParameter*>(fE_kp)})
        if (e->GetUtilized() && IsAvail(e->GetValue())) CheckParameters(Span({e}), false);

    RemoveMessagesOf(Span({Cf()}), false, -1);
}

// Puts a sensitivity in use only while the display is switched on and its input is in use with a
// value. The flags steer more than the view: ComputeSensitivities skips the step of an output that
// is not in use, and CombineUncertainty skips its contribution.
void TMCMFlowMeters::SetSensitivityUtilized() {
    const bool shown = fShowSensitivity->GetChecked();
    const auto valued = [](TCalcParameter* Input) {
        return Input->GetUtilized() && IsAvail(Input->GetCalcValue());
    };
    const std::pair<TCalcItem*, TCalcParameter*> plain[] = {
        {fT1Sen, T1()},         {fP1Sen, P1()},       {fRho1Sen, Rho1()},
        {fEta1Sen, Eta1()},     {fKappa1Sen, Kappa1()}, {fxConcSen, xConc()},
        {fkpSen, K()},          {fAlphaSen, Alpha()}, {fAlphaResSen, fAlphaRes},
        {fDpSen, fDp}};
    for (const auto& [sensitivity, input] : plain)
        sensitivity->SetUtilized(shown && valued(input));
    // The relative humidity decides here whichever kind of humidity is entered; the step itself
    // later changes the kind that was chosen.
    fHumSen->SetUtilized(shown && HumidityType()->GetUtilized() && Has(PhiRel()));
    // The pipe diameter can come from a nominal size, from the entered diameter or from the two
    // sides of a duct. The sides count only while EnterDi is out of use, and both must have
    // values.
    const bool diameter =
        fAnsiPipeSize->GetUtilized() ||
        (EnterDi()->GetUtilized() && DiP()->GetUtilized() && Has(DiP())) ||
        (!EnterDi()->GetUtilized() && fAP->GetUtilized() && Has(fAP) && Has(fBP));
    fDiPSen->SetUtilized(shown && diameter);
    // The bore has the same three sources: a maker's bore size, the bore itself, or the two sides
    // of a rectangular opening when fD is out of use.
    const bool bore = fdFoxIFOU->GetUtilized() || (fD->GetUtilized() && Has(fD)) ||
                      (!fD->GetUtilized() && fAPv->GetUtilized() && Has(fAPv) && Has(fBPv));
    fDSen->SetUtilized(shown && bore);
    const std::pair<TCalcItem*, TCalcItem*> pairs[] = {{fE_Eta, fEta1Sen},
                                                       {fE_Kappa, fKappa1Sen},
                                                       {fE_Hum, fHumSen},
                                                       {fE_xConc, fxConcSen},
                                                       {fE_kp, fkpSen}};
    // Must follow the assignments above, since it copies their flags: an uncertainty is asked for
    // just when its sensitivity is in use.
    for (const auto& [uncertainty, sensitivity] : pairs)
        uncertainty->SetUtilized(sensitivity->GetUtilized());
}

// ---- item events ------------------------------------------------------------------------

void TMCMFlowMeters::ApplyRectangularVenturiRule() {
    IFlowElementDocument* document = FlowDocument();
    if (!document) return;
    TCalcConnector* sides = document->CalcConnectorRectangularFMCalcAB();
    TCalcConnector* bore = document->CalcConnectorRectangularFMCalcD();
    // For any other device or Venturi form the connector chosen below is switched off as well, so
    // neither link remains active.
    const bool rectangular = Pos(fDevice) == deVenturi && Pos(fVenturi) == veRect;
    // A sought bore gives the opening's sides; entered sides give the bore.
    const bool boreSought = Pos(fFMWhatToCalc) == wtcD;
    // The one switched off first: both on at once would link the sides in a circle.
    TCalcConnector* on = boreSought ? sides : bore;
    TCalcConnector* off = boreSought ? bore : sides;
    if (off) off->SetEnabled(false);
    if (on) on->SetEnabled(rectangular);
}

void TMCMFlowMeters::ApplyMoistGasRule() {
    const int32_t phase = Pos(CalculatedPhase());
    // For other phases, or while the gas medium is out of use, both choices keep their flags; this
    // rule only swaps the dry and the moist list of flow kinds.
    if ((phase != cpGas && phase != cpSuperCritical) || !GasMedium()->GetUtilized()) return;
    const bool moistNormal = Pos(GasMedium()) == 1;
    QmOrQv()->SetUtilized(!moistNormal);
    QmOrQvMoist()->SetUtilized(moistNormal);
}

// Wedges and segmental orifices have an opening height, a cone its own diameter and the other
// devices a bore. The same items serve all of them, so their captions are rewritten on each change
// of device, Venturi form or orifice form.
void TMCMFlowMeters::SetShortCaptions() {
    const int32_t device = Pos(fDevice);
    if (device == deWedge || (device == deOrifice && Pos(fOrifice) == orSegmental)) {
        Label(fDt, u"h,t1", u"Hoehe der Oeffnung (t1)");
        Label(fD, u"h.", u"Hoehe der Oeffnung (20°C)");
        Label(fdMin, u"h,min", u"Minimale Hoehe der Oeffnung");
    } else if (device == deCone) {
        Label(fDt, u"dc,t1", u"Konusdurchmesser (t1)");
        Label(fD, u"dc", u"Konusdurchmesser (20°C)");
    } else {
        Label(fDt, u"d,t1", u"Drosseloeffnung (t1)");
        Label(fD, u"d", u"Drosseloeffnung (20°C)");
        Label(fdMin, u"d,min", u"Minimale Drosseloeffnung");
    }
    TStringList* values = fFMWhatToCalc->GetTranslatedValueList();
    const QString bore = fD->GetShortCaption();
    // The first entry of the list of sought quantities names the bore and has to follow its short
    // caption: from an orifice to a cone it changes from "d" to "dc". The shown text is renewed
    // separately when that entry is selected. An unchanged caption writes nothing.
    if (values && values->Count() > 0 && values->Strings(0) != bore) {
        values->Put(0, bore);
        if (Pos(fFMWhatToCalc) == wtcD) fFMWhatToCalc->SetText(bore);
    }
}

// Adapts dependent items to a changed value. The blocks build on one another: a device choice
// first finds a pipe size, the size then gives the inner diameter, and the sectional area set on
// the way is read after that. Setting a switch in here can raise further events that enter this
// method again with that switch as Info.
void TMCMFlowMeters::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info) {
        IFlowElementDocument* document = FlowDocument();
        const bool deviceChoice = Info == fDevice || Info == fIOManufacturer ||
                                  Info == fRosemountSeries || Info == fFoxboroSeries;
        if (Info == fFMWhatToCalc) {
            ApplyRectangularVenturiRule();
            ApplyMoistGasRule();
        }
        // Entry 1 brings up the note for the value table, any other entry clears it with an empty
        // text; a document without a table is left alone.
        if (Info == fCalcCAndEWith && document && document->HasValueTable())
            document->SetValueTableNote(
                Pos(fCalcCAndEWith) == 1
                    ? Rtl::Translate(QStringLiteral(
                          "Beachten Sie bitte, dass sich die Werte der Tabelle immer auf den "
                          "Berechnungsbezug qm und nicht 2/3 qm beziehen."))
                    : QString());
        if (Info == QmOrQvMoist() && document) {
            // Entries 0 and 1 select the dry normal volume flow and entry 2 the moist one; any
            // other entry leaves the document's selection as it is.
            const int32_t moist = Pos(QmOrQvMoist());
            if (moist == 0 || moist == 1)
                document->SetSelectedQ(QnTr());
            else if (moist == 2)
                document->SetSelectedQ(QnF());
        }
        if (Info == fDevice || Info == fVenturi || Info == fOrifice) {
            ApplyRectangularVenturiRule();
            const bool critical = Pos(fDevice) == deVenturi && Pos(fVenturi) == veCrit;
            Utilize({pStar(), rhoStar(), tStar()}, critical);
            SetShortCaptions();
        }
        if (document && Info == fAlphaKnown) document->SetAlphaKnownChecked(fAlphaKnown->GetChecked());
        if (document && Info == fCKnown) document->SetCKnownChecked(fCKnown->GetChecked());
        const int32_t device = Pos(fDevice);
        const bool integrated = device == deIntegrated || device == deManufacturer;
        const int32_t maker = Pos(fIOManufacturer);
        const int32_t rosemount = Pos(fRosemountSeries);
        const bool rosemountBySize =
            maker == iomRosemount && (rosemount == ro405C || rosemount == ro405P || rosemount == ro1195);
        if (deviceChoice && integrated && (maker == iomFoxboro || maker == iomTaylor || rosemountBySize)) {
            // Size and schedule go in with the present choice, or with defaults if there is none,
            // and come back as the pair found for the current inner diameter. Changing the device
            // thus keeps the pipe near the one already entered.
            TEAnsiPipeSize size = CalcItemAids::Chosen(fAnsiPipeSize, aps2);
            TEPipeSchedule schedule = CalcItemAids::Chosen(fPipeSchedule, psc40);
            TFlowMeters::GetPipeSizeAndScheduleWithDi(
                size, schedule, TEIOManufacturer(maker), Calc(DiP()),
                CalcItemAids::Chosen(fRosemountSeries, ro405C),
                CalcItemAids::Chosen(fFoxboroSeries, foxIFOA));
            fAnsiPipeSize->SetSwitchStatus(size);
            fPipeSchedule->SetSwitchStatus(schedule);
        }
        // Here the diameter follows the size, the reverse of the block above. After a device
        // choice both run in this order, so an entered diameter is replaced by the one of the size
        // found for it. Of the Foxboro series only foxIFOA takes its diameter from this block.
        if ((deviceChoice || Info == fAnsiPipeSize || Info == fPipeSchedule) && integrated &&
            (maker == iomTaylor || rosemountBySize ||
             (maker == iomFoxboro && Pos(fFoxboroSeries) == foxIFOA))) {
            // The calculated diameter is written to DiP, so the section is first made circular and
            // the diameter entry set to the inner diameter.
            fSectionalAreaP->SetSwitchStatus(fmsaCircle);
            EnterDi()->SetSwitchStatus(edDi);
            DiP()->SetValue(TFlowMeters::CalculateDiWithPipeSizeAndSchedule(
                CalcItemAids::Chosen(fAnsiPipeSize, aps2), CalcItemAids::Chosen(fPipeSchedule, psc40),
                TEIOManufacturer(maker), CalcItemAids::Chosen(fFoxboroSeries, foxIFOA)));
        }
        // Read only now, because the block above may just have changed the section to a circle.
        const bool circular = Pos(fSectionalAreaP) == fmsaCircle;
        if (deviceChoice) EnterDi()->SetUtilized(circular && !DiameterFromPipeSize());
        if (Info == fSectionalAreaP) {
            EnterDi()->SetUtilized(circular && !DiameterFromPipeSize());
            Utilize({fAP, fBP}, !circular);
        }
        if (Info == fDevice) {
            // Relies on the order of the device values: those before deIntegrated use the pipe
            // roughness, its condition and the choice of section; from deIntegrated on all three
            // are out of use.
            K()->SetUtilized(device < deIntegrated);
            Condition()->SetUtilized(K()->GetUtilized());
            fSectionalAreaP->SetUtilized(K()->GetUtilized());
        }
        if (Info == fNoPipe) fNoPipe->SetDetailLevel(Level(fNoPipe->GetChecked()));
        if (Info == fDrainhole) {
            fDrainhole->SetDetailLevel(Level(fDrainhole->GetChecked()));
            fDk->SetDetailLevel(Level(fDrainhole->GetChecked()));
        }
    }
    // Comes last, so the inherited handling meets the items in their adapted state. It also
    // receives the events that the block above ignores.
    TCustomMCMSubstancesPipeFlow::CalcEvent(Event, Info);
}

// ---- sensitivity ------------------------------------------------------------------------

void TMCMFlowMeters::DoAfterLastCalculate(bool Initializing) {
    // The inherited part comes first; the sensitivities need the finished results of the document.
    TCustomMCMSubstancesPipeFlow::DoAfterLastCalculate(Initializing);
    CalcSensitivity();
}

// Makes the sensitivities undefined rather than leaving values of an earlier calculation. The
// uncertainty of the flow rests on them, so the run without a result clears it too.
void TMCMFlowMeters::ClearSensitivities(bool WithUncertainty) {
    for (TCalcParameter* s : {fT1Sen, fP1Sen, fRho1Sen, fDpSen, fKappa1Sen, fEta1Sen, fkpSen,
                              fDiPSen, fAlphaSen, fAlphaResSen, fDSen, fHumSen, fxConcSen})
        s->AssignValue(NA(), 0, false);
    if (WithUncertainty) fE_Q->AssignValue(NA(), 0, false);
}

namespace {

// One perturbation of an input of the copy: the value is set as the user
// would set it (overruled, modified or plain) and put back afterwards with
// its flag.
class TPerturbed {
public:
    // Value and flags are remembered at construction, so the object must be built before the first
    // Set. Each cast gives null for an item of another kind, and Set chooses its way by that.
    explicit TPerturbed(TCalcParameter* Item)
        : fItem(Item), fOverrule(qobject_cast<TOverruleParameter*>(Item)),
          fModify(qobject_cast<TModifyParameter*>(Item)), fOriginal(Item->GetValue()),
          fOverruled(Item->GetOverruled()), fModified(Item->GetModified()) {}

    void Set(Extended Value) const {
        if (fOverrule)
            fOverrule->OverruleValue(Value, false);
        else if (fModify)
            fModify->ModifyValue(Value);
        else
            fItem->SetValue(Value);
    }
    // The flags come after the value, because writing the original back through Set may itself
    // mark the item as overruled or modified.
    void Restore() const {
        Set(fOriginal);
        if (fOverrule) fOverrule->SetOverruled(fOverruled);
        if (fModify) fModify->SetModified(fModified);
    }

private:
    TCalcParameter* fItem;
    TOverruleParameter* fOverrule;
    TModifyParameter* fModify;
    Extended fOriginal;
    bool fOverruled;
    bool fModified;
};

// A list switch of the copy moved to one entry for a step, and put back.
class TSwitchMoved {
public:
    // A null switch is allowed and turns Set and Restore into no-ops; that is how a step without a
    // held switch is written. The -1 is then not used.
    TSwitchMoved(TCalcListSwitch* Switch, int32_t Entry)
        : fSwitch(Switch), fEntry(Entry), fOriginal(Switch ? Switch->GetSwitchStatus() : -1) {}
    void Set() const {
        // Setting a switch to the entry it already has is skipped, so no needless change event is
        // raised.
        if (fSwitch && fSwitch->GetSwitchStatus() != fEntry) fSwitch->SetSwitchStatus(fEntry);
    }
    void Restore() const {
        if (fSwitch && fSwitch->GetSwitchStatus() != fOriginal) fSwitch->SetSwitchStatus(fOriginal);
    }

private:
    TCalcListSwitch* fSwitch;
    int32_t fEntry;
    int32_t fOriginal;
};

// The relative change of qm per relative change of the input, or undefined.
Extended Sensitivity(Extended X0, Extended x0, Extended x1, Extended qm0, Extended qm1) {
    // An unchanged input or a zero flow would divide by zero, so both give an undefined result.
    if (!IsAvail(qm1) || !IsAvail(qm0) || qm0 == 0 || x1 == x0) return NA();
    // X0 is the reference of the relative change and x0 the start of the step; they differ for a
    // temperature. At 20 °C X0 is 293.15 and x1 is 20.29315, a step of 0.29315. If qm falls by
    // 0.05 %, the result is 293.15 · (−0.0005) / 0.29315 = −0.5.
    return Rounded(X0 * ((qm1 - qm0) / qm0) / (x1 - x0));
}

// −2β⁴/(1 − β⁴) of the pipe, 2/(1 − β⁴) of the bore, for 0 < β < 1.
Extended BetaSensitivity(Extended Beta, bool Bore) {
    // At β = 1 the denominator would be zero, and beyond it the sign would turn.
    if (!IsAvail(Beta) || Beta <= 0 || Beta >= 1) return NA();
    const Extended b4 = Beta * Beta * Beta * Beta;
    // For β = 0.6, β⁴ is 0.1296: the bore gives 2 / 0.8704 = 2.30 and the pipe −0.2592 / 0.8704 =
    // −0.298.
    return Rounded(Bore ? 2 / (1 - b4) : -2 * b4 / (1 - b4));
}

} // namespace

// Finds the sensitivities in two stages: the copy is calculated first and freed, and the results
// are written to this document afterwards. A failure of the first stage clears the outputs instead
// of leaving part of the new values beside old ones.
void TMCMFlowMeters::CalcSensitivity() {
    // The results it assigns recalculate the document once more; that cycle
    // finds them current and must not start another run.
    if (fSensitivityRunning || InsideCopy() || !fShowSensitivity->GetChecked()) return;
    // The flag returns to its former value on leaving the method, also by an exception, so a
    // failed run does not block the next one.
    const QScopedValueRollback<bool> running(fSensitivityRunning, true);
    TCalcParameter* sought = fD;
    if (Pos(fFMWhatToCalc) == wtcDp)
        sought = fDp;
    else if (Pos(fFMWhatToCalc) == wtcQm)
        sought = Qm();
    // Without the result there is nothing to be sensitive to, nor an
    // uncertainty of the flow to show.
    bool found = false;
    fResults.clear();
    if (Has(sought)) {
        try {
            // The copy is released whether the steps succeed or throw, before any result is
            // assigned. The catch outside then discards what was collected, as found stays false.
            CompCalcLink::TryFinally([&] { found = ComputeSensitivities(); },
                                     [&] { fClone.Set(nullptr); });
        } catch (...) {
            // A copy that cannot be calculated gives no sensitivities.
            found = false;
        }
    }
    // All results at once: the document calculates once for them.
    const auto assign = [&] {
        if (!found) {
            ClearSensitivities(true);
            return;
        }
        // The uncertainty is combined after this loop because it reads the sensitivities back from
        // the items.
        for (const auto& [item, value] : fResults)
            item->AssignValue(value, 0, true);
        CombineUncertainty();
    };
    TSuperCalcModule* document = fClone.Document();
    if (document) {
        // The bracket is closed even if an assignment throws; left open, it would keep the
        // document from calculating later changes.
        document->BeginSetValues();
        CompCalcLink::TryFinally(assign, [&] { document->EndSetValues(); });
    } else {
        assign();
    }
    fResults.clear();
}

// Runs the copy once unchanged for the reference flow and then once or more per input, gathering
// pairs of item and value in fResults without touching the outputs. False means that no copy of
// this module could be had; an undefined single sensitivity does not count as failure.
bool TMCMFlowMeters::ComputeSensitivities() {
    TSuperCalcModule* clone = fClone.Refresh();
    auto* copy = clone ? qobject_cast<TMCMFlowMeters*>(clone->GetMainCalcModule()) : nullptr;
    if (!copy) return false;
    // The copy's changes are made inside one bracket each, so that it
    // calculates once per change. Each step is put back together with the
    // next one, and the last not at all: the copy is freed afterwards.
    std::function<void()> putBack;
    const auto change = [&](const std::function<void()>& Set) {
        clone->BeginSetValues();
        CompCalcLink::TryFinally(
            [&] {
                // The former step is undone before the new one is set, so a single input is off
                // its original value when the copy calculates. The exchange empties putBack before
                // calling it, which keeps a restore from running twice.
                if (putBack) std::exchange(putBack, nullptr)();
                Set();
            },
            [&] { clone->EndSetValues(); });
    };
    // The copy is shown nowhere: every result counts. It finds qm from the
    // document's d and Δp.
    clone->SetNoOptimization(true);
    // With its own sensitivities and table off, the copy does no more than the flow needs. Solving
    // for qm whatever the document seeks makes all steps comparable with the same qm0.
    change([&] {
        copy->ShowSensitivity()->SetChecked(false);
        copy->Table()->SetChecked(false);
        copy->FMWhatToCalc()->SetSwitchStatus(wtcQm);
    });
    const Extended qm0 = Calc(copy->Qm());
    // Calculate set these flags before its results were known; they are renewed here because the
    // steps below test them and inputs may have gained values since.
    SetSensitivityUtilized();

    // The phase at the unchanged state, taken from the document, against which each step of the
    // copy is compared.
    const int32_t phase0 = Pos(CalculatedPhase());
    const bool liquidSide = phase0 == cpUndef || phase0 == cpLiquid;
    // The general step on one input: own is the document's item, input the
    // copy's; a switch of the copy may be held at an entry meanwhile.
    const auto step = [&](TOutputParameter* Result, TCalcParameter* Own, TCalcParameter* Input,
                          bool Temperature, const TSwitchMoved& Held) {
        const Extended x0 = Calc(Own);
        if (!IsAvail(x0) || !Result->GetUtilized()) {
            // An undefined value is recorded rather than skipped, so that the assignment
            // overwrites what an earlier run left in the item.
            fResults.emplace_back(Result, NA());
            return;
        }
        const TPerturbed perturbed(Input);
        // The temperature step is a thousandth of the absolute temperature, so it does not vanish
        // at 0 °C, where x1 becomes 0.27315. Any other input rises by a thousandth of itself, 10
        // to 10.01.
        Extended x1 = Temperature ? (1 + cStep) * x0 + cStep * cKelvin : (1 + cStep) * x0;
        change([&] {
            Held.Set();
            perturbed.Set(x1);
        });
        // Captured by value: the restore runs during the next step, when the local objects of this
        // one no longer exist.
        putBack = [perturbed, Held] {
            perturbed.Restore();
            Held.Restore();
        };
        // A step across a phase boundary is taken the other way: downward in
        // temperature for a liquid, in pressure for a vapour or a gas.
        if (UBasicCalculation::PhaseChange(teCalculatedPhase(phase0),
                                           teCalculatedPhase(Pos(copy->CalculatedPhase()))) &&
            ((liquidSide && Own == T1()) || (!liquidSide && Own == P1()))) {
            // Mirrors the step about x0: 20.29315 becomes 19.70685. The difference x1 − x0 turns
            // negative, and since Sensitivity divides by it the sign of the result stays right.
            // The restore already registered fits both directions, as it goes back to the original
            // value.
            x1 = x0 - (x1 - x0);
            perturbed.Set(x1);
        }
        const Extended qm1 = Calc(copy->Qm());
        fResults.emplace_back(Result, Sensitivity(Temperature ? x0 + cKelvin : x0, x0, x1, qm0, qm1));
    };
    const TSwitchMoved none(nullptr, 0);
    // Both sides of a rectangle raised at once.
    const auto pairStep = [&](TOutputParameter* Result, TCalcParameter* OwnA, TCalcParameter* OwnB,
                              TCalcParameter* InputA, TCalcParameter* InputB) {
        // With both sides raised by a thousandth, the equivalent diameter √(4ab/π) rises by a
        // thousandth too, so the result reads like the sensitivity to a diameter and one side is
        // enough as the reference.
        const Extended a0 = Calc(OwnA), b0 = Calc(OwnB);
        if (!IsAvail(a0) || !IsAvail(b0) || !Result->GetUtilized()) {
            fResults.emplace_back(Result, NA());
            return;
        }
        const TPerturbed a(InputA), b(InputB);
        const Extended a1 = (1 + cStep) * a0, b1 = (1 + cStep) * b0;
        change([&] {
            a.Set(a1);
            b.Set(b1);
        });
        putBack = [a, b] {
            a.Restore();
            b.Restore();
        };
        const Extended qm1 = Calc(copy->Qm());
        // A side b of zero does not change when multiplied, so the pair then has no valid step.
        fResults.emplace_back(Result, b1 != b0 ? Sensitivity(a0, a0, a1, qm0, qm1) : NA());
    };

    step(fT1Sen, T1(), copy->T1(), true, none);
    step(fP1Sen, P1(), copy->P1(), false, none);
    step(fRho1Sen, Rho1(), copy->Rho1(), false, none);
    // The copy's viscosity type is held at entry 0 for this step and is put back with the
    // viscosity at the next one.
    step(fEta1Sen, Eta1(), copy->Eta1(), false, TSwitchMoved(copy->ViscosityType(), 0));
    step(fKappa1Sen, Kappa1(), copy->Kappa1(), false, none);

    // A nominal size belongs to a fixed series and cannot be raised by a thousandth, so the
    // sensitivity comes from β by formula and the copy is not calculated.
    if (fAnsiPipeSize->GetUtilized()) {
        fResults.emplace_back(fDiPSen, fDiPSen->GetUtilized()
                                           ? BetaSensitivity(fBetaT->GetValue(), false)
                                           : NA());
    } else if (EnterDi()->GetUtilized()) {
        // Holding EnterDi at edDi makes the copy take the changed inner diameter as its entry,
        // whichever kind of diameter the document uses.
        step(fDiPSen, DiP(), copy->DiP(), false, TSwitchMoved(copy->EnterDi(), edDi));
    } else {
        pairStep(fDiPSen, fAP, fBP, copy->AP(), copy->BP());
    }
    step(fAlphaSen, Alpha(), copy->Alpha(), false, none);
    step(fAlphaResSen, fAlphaRes, copy->AlphaRes(), false, none);
    step(fDpSen, fDp, copy->Dp(), false, none);
    // The same division as for the pipe: a bore by size uses the formula, an entered bore one
    // step, a rectangular opening a step of both sides.
    if (fdFoxIFOU->GetUtilized()) {
        fResults.emplace_back(fDSen,
                              fDSen->GetUtilized() ? BetaSensitivity(fBetaT->GetValue(), true) : NA());
    } else if (fD->GetUtilized()) {
        step(fDSen, fD, copy->D(), false, none);
    } else {
        pairStep(fDSen, fAPv, fBPv, copy->APv(), copy->BPv());
    }
    // Returns the item that holds the humidity in the chosen form. It is applied to the document
    // and to the copy alike, so the value read and the value changed are of the same kind; an
    // unlisted type falls back to the relative humidity.
    const auto humidity = [](const TMCMFlowMeters* Module) -> TCalcParameter* {
        switch (Pos(Module->HumidityType())) {
        case htSpecific: return Module->XSpec();
        case htAbsoluteHnMoist: return Module->FnF();
        case htAbsoluteHnDry: return Module->FnTr();
        case htAbsoluteHMoist: return Module->FF();
        default: return Module->PhiRel();
        }
    };
    step(fHumSen, humidity(this), humidity(copy), false, none);
    step(fxConcSen, xConc(), copy->xConc(), false, none);
    step(fkpSen, K(), copy->K(), false, none);
    return true;
}

// Forms the root of the sum of squares from the coefficient's uncertainties and the products of
// sensitivity and input uncertainty. With eCb = 0.5, a single product of 2 · 0.6 = 1.2 and the
// other terms zero, the sum is 0.25 + 1.44 = 1.69 and the root 1.3; a roundness term of 0.1 makes
// it 1.4.
void TMCMFlowMeters::CombineUncertainty() {
    const auto value = [](const TCalcParameter* Item) { return Item->GetValue(); };
    // An item out of use counts as zero, while one in use but empty stays undefined and makes the
    // whole result undefined.
    const auto used = [&](const TCalcParameter* Item) {
        return Item->GetUtilized() ? value(Item) : Extended(0);
    };
    // A missing systematic part counts as zero, unlike eCb, eCst and eEps, which must be available
    // for the sum to begin.
    const Extended eSys = IsAvail(value(fE_Sys)) ? value(fE_Sys) : 0;
    const Extended eCiP = used(fE_Cir);
    const Extended eCst = used(fE_Cst);
    const Extended eEps = used(fE_E);
    const Extended eCb = value(fE_Cb);
    Extended sum = NA();
    if (IsAvail(eCb) && IsAvail(eCst) && IsAvail(eEps))
        sum = eCb * eCb + eSys * eSys + eEps * eEps + eCst * eCst;
    struct TPair {
        const TCalcParameter* Sensitivity;
        const TCalcParameter* Uncertainty;
        bool Required;
    };
    // A missing uncertainty of the first six makes the whole undefined; of
    // the others, the contribution is left out.
    const TPair pairs[] = {{fT1Sen, fE_T, true},         {fP1Sen, fE_P, true},
                           {fRho1Sen, fE_Rho, true},     {fDiPSen, fE_Di, true},
                           {fDpSen, fE_Dp, true},        {fDSen, fE_D, true},
                           {fHumSen, fE_Hum, false},     {fKappa1Sen, fE_Kappa, false},
                           {fEta1Sen, fE_Eta, false},    {fxConcSen, fE_xConc, false},
                           {fkpSen, fE_kp, false}};
    for (const TPair& p : pairs) {
        if (!IsAvail(sum)) break;
        // An input without a sensitivity in use adds nothing and is not missed, even if it is
        // marked as required.
        if (!p.Sensitivity->GetUtilized()) continue;
        const Extended s = value(p.Sensitivity), e = value(p.Uncertainty);
        // For a required pair an undefined sensitivity weighs as much as an undefined uncertainty:
        // either one ends the sum, and the next pass leaves the loop.
        if (IsAvail(s) && IsAvail(e))
            sum += (s * e) * (s * e);
        else if (p.Required)
            sum = NA();
    }
    // The out-of-roundness of the pipe adds outside the root.
    const Extended eQm = IsAvail(sum) && IsAvail(eCiP) ? std::sqrt(sum) + eCiP : NA();
    fE_Q->AssignValue(eQm, 0, true);
}
