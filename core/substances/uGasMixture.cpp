/*
 * Calculates the properties of gas and liquid mixtures from those of their components. Component
 * objects wrap a single-substance calculator and are fed fraction, pressure and temperature; a
 * list owns them, derives the molar mass and mass fractions and runs the mixing rules; an outer
 * mixture object answers from a REFPROP mixture engine or from that list and caches results behind
 * validity bits. A new composition goes through DoAfterChange and a new state through Update, and
 * while the list is active both lead to the virtual Calculate. For gases it moves the components
 * between partial, full and vapour pressure, so the order of its steps matters. Missing data
 * travel as NA: inside a rule they become exceptions, and Rule turns these back into NA.
 */
#include "core/substances/uGasMixture.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/document/CalcSet.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDataSubstances.h"
#include "core/substances/uRefProp.h"
#include "core/substances/uSubstanceCalc.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Temperatures of state and critical temperatures are held relative to this offset. A rule that
// weights them adds cT0 first and subtracts it from the result; only TN0 is handed in as an
// absolute value.
constexpr Extended cT0 = uWSConst::cPhysics.tn;
// Per kmol in the scaling used below: cR·T/V divided by 100000 gives the pressure unit of the
// critical pressures, and cR / 1000 gives the unit of the entropies.
constexpr Extended cR = uWSConst::cPhysics.r;
// Below this mole fraction a component may be left out of a rule that lacks its value.
constexpr Extended cMaySkipX = 0.05L;

const QString cComponentNotAssigned = QStringLiteral("Component not assigned");

// A finite result, or the failure of the rule.
Extended Fin(Extended Value) {
    // Tests for NA as well as for infinity and NaN, so the check does not depend on how NA is
    // encoded.
    if (!std::isfinite(Value) || IsNA(Value)) throw EMixComponentError(cComponentNotAssigned);
    return Value;
}

// Division for use inside Rule: a zero divisor, or a quotient that is not finite, ends the whole
// rule instead of carrying a bad number on into a sum.
Extended Div(Extended a, Extended b) {
    if (b == 0) throw EMixComponentError(cComponentNotAssigned);
    return Fin(a / b);
}

// Zero is allowed and gives zero; a negative argument ends the rule. The liquid GetOmega relies on
// this to notice a negative Omega and switch to its linear form.
Extended Root(Extended a) {
    if (a < 0) throw EMixComponentError(cComponentNotAssigned);
    return std::sqrt(a);
}

// Zero is refused along with negative numbers, since its logarithm would be minus infinity.
Extended Ln(Extended a) {
    if (a <= 0) throw EMixComponentError(cComponentNotAssigned);
    return std::log(a);
}

// Saturated counts as gas here, for judging a whole mixture. That is wider than
// tGasMixtureComponent::PhaseOk, which does not accept cpSaturated for a single component.
bool IsGasLike(teCalculatedPhase Phase) {
    return Phase == cpVapour || Phase == cpGas || Phase == cpSaturated || Phase == cpSuperCritical;
}

// Ranks substance types by what they allow the mixture to be: sgN for types that can join a
// REFPROP mixture, sgE for a middle group, sgO for the rest. LowerSubstanceType combines two of
// them.
enum teSubstanceGroup : uint8_t { sgN, sgE, sgO };

teSubstanceGroup GroupOf(teSubstanceType Type) {
    switch (Type) {
    case stWater:
    case stPulpe:
    case stNISTpure:
    case stNISTmix:
        return sgN;
    case stRUBochum:
    case stAGA:
    case stGERG:
    case stAir:
        return sgE;
    // A type not named above lands in the lowest group, so a new teSubstanceType keeps a mixture
    // out of the REFPROP engine until it is listed here.
    default:
        return sgO;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// tMixtureComponent

tMixtureComponent::tMixtureComponent(const QString& FluidName, Extended x)
    : QObject(nullptr), fp(NA()), fPN0(NA()), fTN0(NA()), ft(NA()), fx(x), fw(NA()),
      fCMS(new TCMSubstances(this)) {
    // Virtual dispatch does not reach derived classes from a base constructor, so this runs the
    // base version; the gas and liquid constructors call their own InitializeCMS afterwards. The
    // calculator is set up before it is given the fluid name.
    InitializeCMS();
    fUsePartialPressure = false;
    SetFluidname(FluidName);
}

tMixtureComponent::~tMixtureComponent() = default;

// Prepares the calculator for unattended use. The items in the loop are the quantities that Value
// and the mixing rules read, plus the standard state; a quantity newly read in Value should be
// switched on here as well.
void tMixtureComponent::InitializeCMS() {
    fCMS->SetActive(true);
    fCMS->ChangePhase()->SetChecked(false);
    fCMS->CanHandlePulp()->SetChecked(false);
    fCMS->CalculatedPhase()->SetIsUsed(true);
    fCMS->StandardConditions()->SetSwitchStatus(scUser);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fCMS->M(),     fCMS->rho1(), fCMS->eta1(),   fCMS->Lambda1(), fCMS->Sigma1(),
             fCMS->tv1(),   fCMS->pv1(),  fCMS->H1(),     fCMS->S1(),      fCMS->cp1(),
             fCMS->cv1(),   fCMS->cf(),   fCMS->kappa1(), fCMS->Tc(),      fCMS->Pc(),
             fCMS->Omega(), fCMS->Zc(),   fCMS->Zn(),     fCMS->RhoN(),    fCMS->RhoC(),
             fCMS->TN0(),   fCMS->PN0()})
        item->SetIsUsed(true);
}

// Takes over name, fraction and property description. Pressure, temperature and standard state are
// not copied: they stay as the receiving list has set them. The description is assigned after the
// name, so the source's data have the last word over what the name lookup produced.
void tMixtureComponent::Assign(const tMixtureComponent* Source) {
    if (!Source) throw EFQInternal(QStringLiteral("Invalid source!"));
    if (Source == this) return;
    SetFluidname(Source->fFluidName);
    fx = Source->fx;
    PropertyDescription()->Assign(Source->PropertyDescription());
}

// The plain component accepts no phase, so its PhaseValue yields NA for any quantity; the gas and
// liquid classes override this.
bool tMixtureComponent::PhaseOk() const {
    return false;
}

// Partial pressure is p times mole fraction, so p = 2 and x = 0.25 give 0.5. If p or x is NA the
// total value is passed on unchanged, which also hands an NA pressure through to the calculator.
void tMixtureComponent::SetCMSPressure(bool Partial) {
    fCMS->p1()->SetValue(Partial && IsAvail(fp) && IsAvail(fx) ? fp * fx : fp);
}

void tMixtureComponent::ReadCalculatedPhase() {
    // The switch status is a plain integer, so it is checked against the number of enum values
    // before the cast; a status outside the range becomes cpUndef.
    const int32_t phase = int32_t(fCMS->CalculatedPhase()->GetSwitchStatus());
    fCalculatedPhase = phase >= 0 && phase < int32_t(BasicDecl::cEnumCount<teCalculatedPhase>)
                           ? teCalculatedPhase(phase)
                           : cpUndef;
}

// The phase is read after the pressure is set because it follows from it. Overrides must keep that
// order, since the mixture's CalculatePhase works from the stored phase.
void tMixtureComponent::RefreshP() {
    SetCMSPressure(fUsePartialPressure);
    ReadCalculatedPhase();
}

// The standard density of a component is taken at its share of the standard pressure, PN0 · x.
// This lets CalculateRhoN simply add the component densities.
void tMixtureComponent::RefreshPN0() {
    fCMS->PN0()->SetValue(IsAvail(fPN0) && IsAvail(fx) ? fPN0 * fx : NA());
}

// The calculator may show a name that differs from the text it was given; a non-empty shown name
// then replaces the given one. The key in the mixture's list is not touched by this, so IndexOf
// still finds the component under the name it was added with.
void tMixtureComponent::SetFluidname(const QString& Value) {
    if (Value == fFluidName) return;
    fFluidName = Value;
    fCMS->FluidName()->SetText(Value);
    const QString shown = fCMS->FluidName()->GetText();
    if (!shown.isEmpty() && shown != fFluidName) fFluidName = shown;
}

tPropertyDescription* tMixtureComponent::PropertyDescription() const {
    return fCMS->FluidName()->GetPropertyDescription();
}

void tMixtureComponent::Setp(Extended Value) {
    // The second half treats two NA values as equal, so setting NA again costs no recalculation
    // whether or not NA compares equal to itself. The other setters of components and list use the
    // same test.
    if (Value == fp || (IsNA(Value) && IsNA(fp))) return;
    fp = Value;
    RefreshP();
}

void tMixtureComponent::Sett(Extended Value) {
    if (Value == ft || (IsNA(Value) && IsNA(ft))) return;
    ft = Value;
    fCMS->T1()->SetValue(Value);
    // A new temperature can move the component into another phase or change its vapour pressure,
    // so the pressure choice and the stored phase are renewed too.
    RefreshP();
}

void tMixtureComponent::SetPN0(Extended Value) {
    if (Value == fPN0 || (IsNA(Value) && IsNA(fPN0))) return;
    fPN0 = Value;
    RefreshPN0();
}

void tMixtureComponent::SetTN0(Extended Value) {
    if (Value == fTN0 || (IsNA(Value) && IsNA(fTN0))) return;
    fTN0 = Value;
    // TN0 arrives as an absolute temperature while the calculator's item is relative to cT0, so a
    // value equal to cT0 is stored there as 0.
    fCMS->TN0()->SetValue(IsAvail(Value) ? Value - cT0 : NA());
}

void tMixtureComponent::SetUsePartialPressure(bool Value) {
    if (Value == fUsePartialPressure) return;
    fUsePartialPressure = Value;
    RefreshP();
}

void tMixtureComponent::SetUsePvAsMaxP(bool Value) {
    if (Value == fUsePvAsMaxP) return;
    fUsePvAsMaxP = Value;
    RefreshP();
}

// One entry point for reading the calculator. Although const, it can change the calculator's
// state: see the density case.
Extended tMixtureComponent::Value(teMixValue Kind) const {
    switch (Kind) {
    case mvM:
        return fCMS->M()->GetValue();
    case mvPc:
        return fCMS->Pc()->GetValue();
    case mvOmega:
        return fCMS->Omega()->GetValue();
    case mvTc:
        return fCMS->Tc()->GetValue();
    case mvZc:
        return fCMS->Zc()->GetValue();
    case mvzN:
        return fCMS->Zn()->GetValue();
    case mvRhoN:
        return fCMS->RhoN()->GetValue();
    case mvRhoC:
        return fCMS->RhoC()->GetValue();
    case mvTv:
        return fCMS->tv1()->GetValue();
    case mvPv:
        return fCMS->pv1()->GetValue();
    case mvRho: {
        const Extended rho = fCMS->rho1()->GetValue();
        if (IsAvail(rho) || !fCMS->UseExtFluid()->GetChecked()) return rho;
        // The database correlations stand in for an outside engine that failed.
        fCMS->UseExtFluid()->SetChecked(false);
        // The external engine stays switched off after this second attempt, so later reads of
        // other quantities also come from the database correlations.
        return fCMS->rho1()->GetValue();
    }
    case mvEta:
        return fCMS->eta1()->GetValue();
    case mvLambda:
        return fCMS->Lambda1()->GetValue();
    case mvcp:
        return fCMS->cp1()->GetValue();
    case mvcv:
        return fCMS->cv1()->GetValue();
    case mvcf:
        return fCMS->cf()->GetValue();
    case mvh:
        return fCMS->H1()->GetValue();
    case mvs:
        return fCMS->S1()->GetValue();
    case mvKappa:
        return fCMS->kappa1()->GetValue();
    }
    return NA();
}

// Guards against using a value that belongs to the wrong phase: it is reported as NA, which the
// mixing rules then treat like missing data.
Extended tMixtureComponent::PhaseValue(teMixValue Kind) const {
    return PhaseOk() ? Value(Kind) : NA();
}

teSubstanceType tMixtureComponent::GetSubstanceType() const {
    return PropertyDescription()->CalcSubstanceType();
}

bool tMixtureComponent::GetFluidFound() const {
    return PropertyDescription()->FluidFound();
}

void tMixtureComponent::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    if (!AFile) return;
    // The name is stored next to the full property description so that LoadFromTag can look the
    // fluid up first and needs the description only if that fails.
    AFile->AddStrAttr(ATag, QStringLiteral("FluidNameText"), fFluidName);
    AFile->AddExtendedAttr(ATag, QStringLiteral("Concentration"), fx);
    PropertyDescription()->SaveToTag(
        AFile, AFile->AddTag(ATag, QStringLiteral("PropertyDescription"), nullptr, true, true));
}

void tMixtureComponent::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    // Attributes that are absent leave the present fraction and name unchanged, because the
    // current values are passed as defaults.
    fx = AFile->AttributeAsFloat(ATag, QStringLiteral("Concentration"), fx);
    SetFluidname(AFile->AttributeAsString(ATag, QStringLiteral("FluidNameText"), fFluidName));
    // The stored name may be in another language or spelling, so it is run through the substance
    // database, together with the description's CANo, before the lookup result is judged.
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        SetFluidname(db->TranslatedSubstanceName(fFluidName, PropertyDescription()->CANo()));
    // Only a fluid that the lookup did not find takes its data from the file; for a known fluid
    // the present data win over the stored description.
    if (!GetFluidFound())
        PropertyDescription()->LoadFromTag(
            AFile,
            AFile->FindFirstTag(ATag, QStringLiteral("PropertyDescription"), nullptr, false, true),
            false);
}

// ---- gas and liquid components

tGasMixtureComponent::tGasMixtureComponent(const QString& FluidName, Extended x)
    : tMixtureComponent(FluidName, x) {
    // Called with its class name because the base constructor could only run the base version. The
    // base settings are therefore applied twice, which ends in the same state.
    tGasMixtureComponent::InitializeCMS();
}

void tGasMixtureComponent::InitializeCMS() {
    tMixtureComponent::InitializeCMS();
    fCMS->Phase()->SetSwitchStatus(phGas);
    fCMS->GasMedium()->SetSwitchStatus(gmGas);
}

// Narrower than IsGasLike: a saturated component does not count.
bool tGasMixtureComponent::PhaseOk() const {
    const teCalculatedPhase phase = GetCalculatedPhase();
    return phase == cpVapour || phase == cpGas || phase == cpSuperCritical;
}

// Has three modes. With partial pressure the calculator sees p · x. With neither flag it sees p.
// With fUsePvAsMaxP alone it sees p unless that state is not gas, in which case the vapour
// pressure takes its place. Partial pressure has priority when both flags are set.
void tGasMixtureComponent::RefreshP() {
    // The pressure must be set before pv and phase are examined below: the question is whether the
    // component is gas at the full pressure.
    SetCMSPressure(fUsePartialPressure);
    if (fUsePvAsMaxP && !fUsePartialPressure) {
        const Extended pv = GetPv();
        const int32_t phase = int32_t(fCMS->CalculatedPhase()->GetSwitchStatus());
        // A component that is gas or supercritical at p keeps p; for the other phases the pressure
        // is replaced, provided a vapour pressure is known. With p = 5 and pv = 0.02 for a liquid
        // component, its gas properties are taken at 0.02.
        if (IsAvail(pv) && phase != cpGas && phase != cpSuperCritical) {
            // Evaluated as gas at its own vapour pressure.
            fCMS->p1()->SetValue(pv);
            fCMS->Phase()->SetSwitchStatus(phGas);
        }
    }
    // Read last, so that the stored phase belongs to the pressure finally chosen and not to the
    // trial at p.
    ReadCalculatedPhase();
}

tLiqMixtureComponent::tLiqMixtureComponent(const QString& FluidName, Extended x)
    : tMixtureComponent(FluidName, x) {
    tLiqMixtureComponent::InitializeCMS();
}

void tLiqMixtureComponent::InitializeCMS() {
    tMixtureComponent::InitializeCMS();
    fCMS->Phase()->SetSwitchStatus(phLiquid);
}

bool tLiqMixtureComponent::PhaseOk() const {
    const teCalculatedPhase phase = GetCalculatedPhase();
    return phase == cpLiquid || phase == cpSuperCritical;
}

// A liquid component sees the full pressure whatever fUsePartialPressure says, since partial
// pressures describe gases.
void tLiqMixtureComponent::RefreshP() {
    SetCMSPressure(false);
    ReadCalculatedPhase();
}

// ---------------------------------------------------------------------------
// tCustomMixCalc: the list

tCustomMixCalc::tCustomMixCalc(QObject* AOwner)
    : QObject(AOwner), fp(NA()), ft(NA()), fPN0(NA()), fTN0(NA()), fxFG(NA()), fm(NA()),
      fCSum(NA()) {
    ClearConstants();
    ClearResults();
}

// The list owns its components through raw pointers; removal elsewhere must delete the object as
// well as erase the entry, as DeleteMixtureComponent and Clear do.
tCustomMixCalc::~tCustomMixCalc() {
    for (auto& entry : fMixComponents)
        delete entry.second;
}

// These values depend on the composition alone. NA doubles as the mark for "not yet calculated",
// which is what the lazy getters such as Gettc and GetOmega test.
void tCustomMixCalc::ClearConstants() {
    ftc = fpc = fOmega = fRhoC = fZc = fzN = fm = fCSum = NA();
}

// Resets what depends on pressure and temperature. The standard density frhoN is not among them:
// it follows PN0 and TN0 and is renewed by CalculateRhoN.
void tCustomMixCalc::ClearResults() {
    fCalculatedPhase = cpUndef;
    frho = fEta = fLambda = fSigma = fcp = fcv = fcf = fPv = fpl = fTv = fh = fs = fkappa = NA();
}

// Holds what is missing from a full composition: fractions 0.2 and 0.6 leave 0.2. It is negative
// when they add up to more than 1, and exactly 1 for an empty list.
void tCustomMixCalc::CalculateCSum() {
    Extended sum = 0;
    for (const auto& entry : fMixComponents)
        sum += entry.second->x();
    fCSum = 1 - sum;
}

// M is the mole-fraction average and needs every component; a single missing M or fraction leaves
// it NA. Mass fractions follow as w = x · M / fm. With x = 0.8 at M = 28 and x = 0.2 at M = 32, fm
// is 28.8 and the first w is 22.4 / 28.8 ≈ 0.778.
void tCustomMixCalc::CalculateM() {
    fm = NA();
    if (!fMixComponents.empty()) {
        Extended m = 0;
        bool complete = true;
        for (const auto& entry : fMixComponents) {
            const Extended mi = entry.second->GetM(), xi = entry.second->x();
            if (IsNA(mi) || IsNA(xi)) {
                complete = false;
                break;
            }
            m += xi * mi;
        }
        if (complete) fm = m;
    }
    for (const auto& entry : fMixComponents) {
        tMixtureComponent* c = entry.second;
        // Because fm is the sum of the same products, the mass fractions add up to 1 even when the
        // mole fractions do not. An fm of NA or zero sets them to NA, so stale values cannot reach
        // the mass averages.
        c->Setw(IsAvail(fm) && fm != 0 && IsAvail(c->GetM()) ? c->GetM() * c->x() / fm : NA());
    }
}

// Everything that follows from a changed composition, in order of dependence: old values go first,
// then fm and the mass fractions are built, because Calculate needs both. An inactive list stops
// after M; the properties are caught up when SetActive(true) calls this again. OnChange fires in
// either case.
void tCustomMixCalc::DoAfterChange() {
    ClearConstants();
    ClearResults();
    CalculateCSum();
    CalculateM();
    if (FActive) {
        CalculateRhoN();
        Calculate();
    }
    if (OnChange) OnChange(this);
}

// Factory hook: gas and liquid lists override it to supply a component with their own phase rules.
// It must return a new object, which the list then owns.
tMixtureComponent* tCustomMixCalc::CreateNewComponent(const QString& FluidName, Extended x) {
    return new tMixtureComponent(FluidName, x);
}

// Adds a component or changes the fraction of an existing one, and returns it. An unknown name
// with a portion of zero or less is refused with nullptr unless AcceptEmpty is set; for a known
// name the portion is taken as it is, so zero does not remove the entry.
tMixtureComponent* tCustomMixCalc::SetMixtureComponent(const QString& FluidName, Extended Portion,
                                                       bool AcceptEmpty) {
    tMixtureComponent* component = nullptr;
    bool changed = false;
    const int32_t index = IndexOf(FluidName);
    if (index < 0) {
        if (!(Portion <= 0) || AcceptEmpty) {
            component = CreateNewComponent(FluidName, Portion);
            fMixComponents.emplace_back(FluidName, component);
            // A new component must catch up with the list's state, as the list's setters return
            // early on an unchanged value and would not send it again. The flags come before the
            // pressure so that the first refresh already uses the right mode.
            component->SetUsePartialPressure(fUsePartialPressure);
            component->SetUsePvAsMaxP(fUsePvAsMaxP);
            component->Setp(fp);
            component->Sett(ft);
            component->SetPN0(fPN0);
            component->SetTN0(fTN0);
            changed = true;
        }
    } else {
        component = Component(std::size_t(index));
        // A difference within the comparison digits is stored but starts no recalculation.
        changed = !MathUtil::Equal(component->x(), Portion, BasicDecl::cDigits());
        component->Setx(Portion);
    }
    if (changed) DoAfterChange();
    return component;
}

void tCustomMixCalc::DeleteMixtureComponent(const QString& FluidName) {
    // An unknown name gives index -1, which the overload ignores without triggering a
    // recalculation.
    DeleteMixtureComponent(IndexOf(FluidName));
}

void tCustomMixCalc::DeleteMixtureComponent(int32_t Index) {
    if (Index < 0 || Index >= GetCount()) return;
    delete fMixComponents[std::size_t(Index)].second;
    fMixComponents.erase(fMixComponents.begin() + Index);
    DoAfterChange();
}

void tCustomMixCalc::Clear() {
    for (auto& entry : fMixComponents)
        delete entry.second;
    fMixComponents.clear();
    DoAfterChange();
}

// Compares the stored keys without regard to case, so two entries cannot differ by case alone when
// added through SetMixtureComponent.
int32_t tCustomMixCalc::IndexOf(const QString& FluidName) const {
    for (std::size_t i = 0; i < fMixComponents.size(); ++i)
        if (fMixComponents[i].first.compare(FluidName, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

tMixtureComponent* tCustomMixCalc::GetMixtureComponent(int32_t Index) const {
    return Index >= 0 && Index < GetCount() ? Component(std::size_t(Index)) : nullptr;
}

Extended tCustomMixCalc::GetCSum() {
    if (IsNA(fCSum)) CalculateCSum();
    return fCSum;
}

// Scales the fractions to a sum of 1: 0.2 and 0.6 become 0.25 and 0.75. A zero or unusable sum
// leaves them as they are. Just fCSum is renewed here; molar mass, mass fractions and results are
// rebuilt by the next DoAfterChange.
void tCustomMixCalc::Normalize() {
    const Extended sum = 1 - GetCSum();
    if (sum != 0 && IsAvail(sum) && std::isfinite(sum))
        for (auto& entry : fMixComponents)
            entry.second->Setx(entry.second->x() / sum);
    CalculateCSum();
}

// Largest fraction first, equal fractions by name, which makes the order reproducible. Indices
// obtained before the call may point to another component afterwards.
void tCustomMixCalc::SortComponents() {
    std::stable_sort(fMixComponents.begin(), fMixComponents.end(),
                     [](const auto& a, const auto& b) {
                         const Extended xa = a.second->x(), xb = b.second->x();
                         if (xa != xb) return xa > xb;
                         return a.first.compare(b.first, Qt::CaseSensitive) < 0;
                     });
}

// Percentages are rounded to three significant digits, so a fraction of 0.78084 appears as 78.1 %.
// Names are translated for display, which makes the text unsuitable as a key.
QString tCustomMixCalc::GetAsString() const {
    QStringList entries;
    for (const auto& entry : fMixComponents)
        entries << Rtl::Translate(entry.second->FluidName()) + QStringLiteral(": ") +
                       Rtl::FloatToStrF(MathUtil::RoundSignificant(entry.second->x() * 100, 3),
                                        ffGeneral, 5, 0) +
                       QStringLiteral(" %");
    return entries.join(QStringLiteral(", "));
}

void tCustomMixCalc::SetActive(bool Value) {
    if (Value == FActive) return;
    FActive = Value;
    // Switching on recalculates everything; switching off keeps the present results. Bulk changes
    // use the pair to replace one calculation per component by a single one at the end.
    if (Value) DoAfterChange();
}

void tCustomMixCalc::Setp(Extended Value) {
    if (Value == fp || (IsNA(Value) && IsNA(fp))) return;
    fp = Value;
    Update();
}

void tCustomMixCalc::Sett(Extended Value) {
    if (Value == ft || (IsNA(Value) && IsNA(ft))) return;
    ft = Value;
    Update();
}

// The standard state goes through UpdateRhoN, not Update, because it affects the standard density
// and needs the components' PN0 and TN0 renewed.
void tCustomMixCalc::SetPN0(Extended Value) {
    if (Value == fPN0 || (IsNA(Value) && IsNA(fPN0))) return;
    fPN0 = Value;
    UpdateRhoN();
}

void tCustomMixCalc::SetTN0(Extended Value) {
    if (Value == fTN0 || (IsNA(Value) && IsNA(fTN0))) return;
    fTN0 = Value;
    UpdateRhoN();
}

void tCustomMixCalc::SetxFG(Extended Value) {
    if (Value == fxFG || (IsNA(Value) && IsNA(fxFG))) return;
    fxFG = Value;
    Update();
}

// Changes the pressure mode of the components without recalculating. Calculate itself calls this
// while it runs, so an Update from here would recurse.
void tCustomMixCalc::SetUsePartialPressure(bool Value) {
    if (Value == fUsePartialPressure) return;
    fUsePartialPressure = Value;
    for (auto& entry : fMixComponents)
        entry.second->SetUsePartialPressure(Value);
}

void tCustomMixCalc::SetUsePvAsMaxP(bool Value) {
    if (Value == fUsePvAsMaxP) return;
    fUsePvAsMaxP = Value;
    for (auto& entry : fMixComponents)
        entry.second->SetUsePvAsMaxP(Value);
}

// For a pure REFPROP mixture the engine in tCustomMixture delivers the results, so the components
// are not fed and no rules are run.
void tCustomMixCalc::Update() {
    if (fSubstanceType == stNISTmix) return;
    for (auto& entry : fMixComponents) {
        entry.second->Setp(fp);
        entry.second->Sett(ft);
    }
    if (FActive) Calculate();
}

void tCustomMixCalc::UpdateRhoN() {
    if (fSubstanceType == stNISTmix) return;
    for (auto& entry : fMixComponents) {
        entry.second->SetPN0(fPN0);
        entry.second->SetTN0(fTN0);
    }
    if (!FActive) return;
    // Calculate does not touch the standard density, so that has to be renewed separately.
    CalculateRhoN();
    Calculate();
}

// The result is the weaker of the two types. One component of the sgO group makes the mixture
// stOthers, two of sgN keep stNISTmix, and a mix of sgN and sgE or two of sgE gives stRUBochum. As
// those results fall back into their own groups, the method can be applied repeatedly over a list,
// starting from stNISTmix.
teSubstanceType tCustomMixCalc::LowerSubstanceType(teSubstanceType Current,
                                                   teSubstanceType Component) {
    const teSubstanceGroup a = GroupOf(Current), b = GroupOf(Component);
    if (a == sgO || b == sgO) return stOthers;
    if (a == sgN && b == sgN) return stNISTmix;
    return stRUBochum;
}

// Takes the composition of another list, with three outcomes: an empty source empties this list
// and leaves it inactive; the same names in the same order update only the fractions; otherwise
// the components are rebuilt. Pressure, temperature and standard state remain those of this list.
void tCustomMixCalc::Assign(const tCustomMixCalc* Source) {
    if (!Source || Source == this) return;
    if (Source->fMixComponents.empty()) {
        Clear();
        fSubstanceType = stOthers;
        SetActive(false);
        return;
    }
    fFractionType = Source->fFractionType;
    // The highest type is the neutral start: it survives only if no component lowers it.
    fSubstanceType = stNISTmix;
    bool same = Source->Size() == Size();
    for (std::size_t i = 0; same && i < Size(); ++i)
        same = Source->fMixComponents[i].first == fMixComponents[i].first;
    if (same) {
        // The fractions are set directly on the components, past DoAfterChange. Switching off and
        // on again makes sure it still runs once, even if the list was active before.
        SetActive(false);
        for (std::size_t i = 0; i < Size(); ++i) {
            Component(i)->Setx(Source->Component(i)->x());
            fSubstanceType =
                LowerSubstanceType(fSubstanceType, Source->Component(i)->GetSubstanceType());
        }
        SetActive(true);
        return;
    }
    Clear();
    SetActive(false);
    for (const auto& [name, source] : Source->fMixComponents) {
        // Components without a positive fraction are dropped in a rebuild, unlike in the branch
        // above, which keeps them.
        if (!(source->x() > 0)) continue;
        const int32_t before = GetCount();
        tMixtureComponent* component = SetMixtureComponent(name, source->x(), false);
        // The count grows only when a new entry was made. If the name matched an existing one,
        // that entry merely received the new fraction and keeps its own data.
        if (component && GetCount() > before) {
            component->Assign(source);
            fSubstanceType = LowerSubstanceType(fSubstanceType, component->GetSubstanceType());
        }
    }
    SetActive(true);
}

// ---- the file format

void tCustomMixCalc::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
    if (!AFile || fMixComponents.empty()) return;
    // Sorting happens on the list itself, so saving can change the order of the components in
    // memory.
    SortComponents();
    TQorBinaryTag* items = AFile->AddTag(ATag, QStringLiteral("Items"), nullptr, true, true);
    for (const auto& entry : fMixComponents) {
        tMixtureComponent* component = entry.second;
        // Entries with an unknown, zero or negative fraction are not written and will be absent
        // after loading.
        if (IsAvail(component->x()) && component->x() > 0)
            component->SaveToTag(
                AFile, AFile->AddTag(items, component->FluidName(), nullptr, false, false));
    }
    AFile->AddLongIntAttr(ATag, QStringLiteral("CType"), int32_t(fFractionType));
}

// Replaces the whole list by the stored one. It is kept inactive meanwhile, so mixing rules run
// once, at the final SetActive(true), and not for each item read.
void tCustomMixCalc::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    Clear();
    SetActive(false);
    if (TQorBinaryTag* items =
            AFile->FindFirstTag(ATag, QStringLiteral("Items"), nullptr, false, true)) {
        TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
        for (int32_t i = 0; i < items->TagCount(); ++i) {
            TQorBinaryTag* item = items->Tags(i);
            QString name =
                AFile->AttributeAsString(item, QStringLiteral("FluidNameText"), QString());
            // The key must be the translated name, since component->LoadFromTag applies a
            // translation too and later searches go by the key.
            if (db) name = db->TranslatedSubstanceName(name, QString());
            // A missing concentration reads as 0, and SetMixtureComponent then refuses to create
            // the component. If two items share a name, the later one overwrites the fraction of
            // the earlier.
            const Extended x = AFile->AttributeAsFloat(item, QStringLiteral("Concentration"), 0);
            if (tMixtureComponent* component = SetMixtureComponent(name, x, false))
                component->LoadFromTag(AFile, item);
        }
    }
    // A value the file cannot give (missing, of another kind, out of range) is molar.
    const int64_t type = AFile->AttributeAsInteger(ATag, QStringLiteral("CType"), ftMolar);
    fFractionType = type == ftMass ? ftMass : ftMolar;
    SortComponents();
    SetActive(true);
}

// ---------------------------------------------------------------------------
// tCustomMixCalc: common mixing rules

Extended tCustomMixCalc::Need(Extended Value) {
    // Turns NA into an exception, so a sum can be written without a test per term. Use it inside
    // Rule or where a caller catches; outside, the exception would escape.
    if (IsNA(Value)) throw EMixComponentError(cComponentNotAssigned);
    return Value;
}

bool tCustomMixCalc::MaySkip(const tMixtureComponent* Component,
                             std::initializer_list<Extended> Values) {
    if (std::all_of(Values.begin(), Values.end(), [](Extended v) { return IsAvail(v); }))
        return true;
    if (Component->x() <= cMaySkipX) return false;
    throw EMixComponentError(cComponentNotAssigned);
}

// Border between exceptions and NA: whatever standard exception a mixing rule raises, and a result
// that is not finite, comes out as NA. Rules may be nested; an inner NA passed through Need then
// fails the outer rule as well.
Extended tCustomMixCalc::Rule(const std::function<Extended()>& Body) {
    try {
        const Extended value = Body();
        return std::isfinite(value) ? value : NA();
    } catch (const std::exception&) {
        return NA();
    }
}

// Wilke's interaction factor, built from the ratios of viscosity and molar mass. For two
// components with equal viscosity and equal mass it is (1 + 1)² / √(8 · 2) = 1, matching the
// shortcut for i == j. It throws on missing data, so callers must run inside Rule.
Extended tCustomMixCalc::phi(std::size_t i, std::size_t j) const {
    if (i == j) return 1;
    const tMixtureComponent *a = Component(i), *b = Component(j);
    const Extended etai = Need(a->GetEta()), etaj = Need(b->GetEta());
    const Extended mi = Need(a->GetM()), mj = Need(b->GetM());
    const Extended k = 1 + Root(Div(etai, etaj)) * std::pow(Div(mj, mi), 0.25L);
    return Div(k * k, Root(8 * (1 + Div(mi, mj))));
}

// Average weighted by mass fraction, with the quantity chosen by a member pointer. CalculateM must
// have set the mass fractions before.
Extended tCustomMixCalc::MassAverage(Extended (tMixtureComponent::*Get)() const) const {
    return Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended sum = 0, w = 0;
        for (const auto& entry : fMixComponents) {
            const tMixtureComponent* c = entry.second;
            const Extended wi = c->w(), vi = (c->*Get)();
            if (!MaySkip(c, {wi, vi})) continue;
            sum += wi * vi;
            w += wi;
        }
        // Restores the scale after small components were skipped: with w = 0.97 at a value of 2
        // and the rest missing, 1.94 / 0.97 gives 2 again. If nothing could be used, w is 0 and
        // Div fails the rule.
        return w < 1 ? Div(sum, w) : sum;
    });
}

// Adds the component densities, which were taken at PN0 · x, so no further weighting by x is due.
// There is no tolerance for small components here: one missing density makes the result NA.
void tCustomMixCalc::CalculateRhoN() {
    frhoN = Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended sum = 0;
        for (const auto& entry : fMixComponents)
            sum += Need(entry.second->GetRhoN());
        return sum;
    });
}

// The linear rule Σ x · Omega. As with the other lazy getters, a failed rule leaves NA in the
// field and is therefore tried again on the next call, while a valid result is kept until
// ClearConstants.
Extended tCustomMixCalc::GetOmega() {
    if (IsNA(fOmega))
        fOmega = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->x()) * Need(entry.second->GetOmega());
            return sum;
        });
    return fOmega;
}

Extended tCustomMixCalc::GetZc() {
    if (IsNA(fZc))
        fZc = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->x()) * Need(entry.second->Getzc());
            return sum;
        });
    return fZc;
}

Extended tCustomMixCalc::GetzN() {
    if (IsNA(fzN))
        fzN = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->x()) * Need(entry.second->GetzN());
            return sum;
        });
    return fzN;
}

// The reciprocals are averaged, not the densities: two components at x = 0.5 with 300 and 600 give
// 1 / (0.5/300 + 0.5/600) = 400, not 450.
Extended tCustomMixCalc::GetRhoC() {
    if (IsNA(fRhoC))
        fRhoC = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Div(Need(entry.second->x()), Need(entry.second->GetRhoC()));
            return Div(1, sum);
        });
    return fRhoC;
}

// Applies p = Zc · R · Tc / V to the mixture, with V summed from x · M / RhoC. Gettc is virtual,
// so the gas and liquid lists get different results from the same code, and the plain list gets
// NA.
Extended tCustomMixCalc::Getpc() {
    if (IsNA(fpc))
        fpc = Rule([&] {
            if (fMixComponents.empty()) return NA();
            const Extended tc = Need(Gettc());
            Extended zc = 0, v = 0;
            for (const auto& entry : fMixComponents) {
                const tMixtureComponent* c = entry.second;
                const Extended x = Need(c->x()), zci = c->Getzc();
                // A missing Zc counts as 1, whereas a missing M, RhoC or critical temperature ends
                // the rule.
                zc += x * (IsAvail(zci) ? zci : 1);
                v += Div(x * Need(c->GetM()), Need(c->GetRhoC()));
            }
            return Div((tc + cT0) * cR * zc, v) / 100000;
        });
    return fpc;
}

Extended tCustomMixCalc::GetTv() {
    // Needs at least two components and a known pressure; otherwise the field stays NA. The
    // average is weighted by mass fraction on the absolute scale.
    if (IsNA(fTv) && Size() > 1 && IsAvail(fp))
        fTv = Rule([&] {
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->w()) * (Need(entry.second->GetTv()) + cT0);
            return sum - cT0;
        });
    return fTv;
}

// Divides the contribution of a component by Σ x · phi, which measures how strongly the others
// affect it. If the phi are all 1 and the fractions add up to 1, this is the plain mole-fraction
// average. The double loop needs viscosity and molar mass of the components whatever quantity is
// averaged, and small components are not skipped.
Extended tCustomMixCalc::WilkeAverage(Extended (tMixtureComponent::*Get)() const) const {
    return Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended sum = 0;
        for (std::size_t i = 0; i < Size(); ++i) {
            Extended denominator = 0;
            for (std::size_t j = 0; j < Size(); ++j)
                denominator += Need(Component(j)->x()) * phi(i, j);
            sum += Div(Need(Component(i)->x()) * Need((Component(i)->*Get)()), denominator);
        }
        return sum;
    });
}

void tCustomMixCalc::CalculateEta() {
    fEta = WilkeAverage(&tMixtureComponent::GetEta);
}

// The plain list has no rule for the critical temperature, the vapour pressure or the phase; its
// answers are NA and cpUndef, and the derived lists supply the real rules.
Extended tCustomMixCalc::Gettc() {
    return NA();
}
Extended tCustomMixCalc::GetPv() {
    return NA();
}
Extended tCustomMixCalc::GetPl() {
    return NA();
}
void tCustomMixCalc::Calculate() {
    ClearResults();
}
void tCustomMixCalc::CalculatePhase() {
    fCalculatedPhase = cpUndef;
}

// ---------------------------------------------------------------------------
// tGasMixCalc

tMixtureComponent* tGasMixCalc::CreateNewComponent(const QString& FluidName, Extended x) {
    return new tGasMixtureComponent(FluidName, x);
}

// Mole-fraction average of the absolute critical temperatures. The offset is added before
// weighting, so fractions that do not add up to 1 scale the absolute value and not the relative
// one.
Extended tGasMixCalc::Gettc() {
    if (IsNA(ftc))
        ftc = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->x()) * (Need(entry.second->GetTc()) + cT0);
            return sum - cT0;
        });
    return ftc;
}

// Pressure at which the first component would start to condense: its partial pressure p · x
// reaches pv when p = pv / x, and the smallest such limit counts. With pv = 0.023 at x = 0.01 and
// pv = 1.0 at x = 0.5 the limits are 2.3 and 2.0, so the result is 2.0. Components at or above
// their critical temperature set no limit; if none is below it, the result is NA.
Extended tGasMixCalc::GetPv() {
    if (IsNA(fPv) && Size() > 1)
        fPv = Rule([&] {
            Extended pv = NA();
            for (const auto& entry : fMixComponents) {
                const tMixtureComponent* c = entry.second;
                const Extended pvi = Need(c->GetPv()), tci = Need(c->GetTc()), x = Need(c->x());
                if (Need(ft) < tci) {
                    const Extended limit = Div(pvi, x);
                    if (IsNA(pv) || limit < pv) pv = limit;
                }
            }
            return pv;
        });
    return fPv;
}

// Dalton's law: the densities of the components at their partial pressures add up. Correct only
// while the components are switched to partial pressure, so Calculate calls it before switching
// back.
void tGasMixCalc::CalculateRhoPP() {
    frho = Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended sum = 0;
        for (const auto& entry : fMixComponents)
            sum += Need(entry.second->GetRho());
        return sum;
    });
}

// Kappa cannot be averaged directly. Since cp/R = κ/(κ−1) and cv/R = 1/(κ−1), the code averages
// both and divides. For 1.4 and 1.2 at x = 0.5 each this gives 4.75 / 3.75 ≈ 1.267, not 1.3.
void tGasMixCalc::CalculateKappa() {
    fkappa = Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended numerator = 0, denominator = 0;
        for (const auto& entry : fMixComponents) {
            const tMixtureComponent* c = entry.second;
            Extended kappa = c->GetKappa();
            if (!MaySkip(c, {kappa, c->x()})) continue;
            // Must come before the division below, where a kappa of 1 would make d zero.
            UBasicCalculation::CheckKappaOne(kappa);
            const Extended d = std::fabs(kappa - 1);
            numerator += Div(c->x() * kappa, d);
            denominator += Div(c->x(), d);
        }
        return Div(numerator, denominator);
    });
}

void tGasMixCalc::CalculateCp() {
    fcp = MassAverage(&tMixtureComponent::Getcp);
}
void tGasMixCalc::CalculateCv() {
    fcv = MassAverage(&tMixtureComponent::Getcv);
}
void tGasMixCalc::CalculateH() {
    fh = MassAverage(&tMixtureComponent::Geth);
}

// Conductivity is mixed with the same viscosity-based factors as the viscosity, so a component
// without a viscosity also costs the mixture its conductivity.
void tGasMixCalc::CalculateLambda() {
    fLambda = WilkeAverage(&tMixtureComponent::GetLambda);
}

// Mass-weighted entropies plus the ideal entropy of mixing. As x = w · fm / M, the logarithm is
// ln(1/x). Two components at x = 0.5 each therefore add cR / 1000 · ln 2 / fm. Skipped small
// components are simply absent here; the sum is not rescaled as in MassAverage.
void tGasMixCalc::CalculateS() {
    fs = Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended sum = 0, mixing = 0;
        for (const auto& entry : fMixComponents) {
            const tMixtureComponent* c = entry.second;
            const Extended wi = c->w(), mi = c->GetM(), si = c->Gets();
            if (!MaySkip(c, {fm, wi, mi, si})) continue;
            sum += wi * si;
            mixing += Div(wi, mi) * Ln(Div(mi, fm * wi));
        }
        return sum + cR / 1000 * mixing;
    });
}

// Combines the component phases and then lets the mixture's own critical point and vapour pressure
// correct the outcome. The components should be at partial pressure when this is called, as
// Calculate arranges.
void tGasMixCalc::CalculatePhase() {
    teCalculatedPhase phase = cpUndef;
    try {
        if (fMixComponents.empty()) {
            phase = cpGas;
        } else {
            for (const auto& entry : fMixComponents) {
                const teCalculatedPhase c = entry.second->GetCalculatedPhase();
                // A liquid after a gas, or a gas after a liquid, settles the matter as two-phase
                // and ends the loop.
                if (c == cpLiquid) {
                    if (IsGasLike(phase) || phase == cpZweiPhasig) {
                        phase = cpZweiPhasig;
                        break;
                    }
                    phase = cpLiquid;
                } else if (IsGasLike(c)) {
                    if (phase == cpLiquid || phase == cpZweiPhasig) {
                        phase = cpZweiPhasig;
                        break;
                    }
                    phase = cpGas;
                } else if (c == cpSolid || c == cpZweiPhasig) {
                    // A solid or two-phase component makes the mixture two-phase if gas was found
                    // before it; otherwise the phase is undefined and left to the tests below.
                    phase = IsGasLike(phase) || phase == cpZweiPhasig ? cpZweiPhasig : cpUndef;
                    break;
                } else {
                    phase = cpUndef;
                    break;
                }
            }
        }
        // An undefined phase gets a second chance: above both critical values it is supercritical,
        // and below the critical temperature but above the vapour pressure it is liquid. Liquid
        // and two-phase results of the loop are not revised.
        if (phase == cpUndef || phase == cpGas) {
            const Extended tc = Gettc(), pc = Getpc();
            if (MathUtil::AreAvail({ft, tc, fp, pc}) && ft > tc && fp > pc) phase = cpSuperCritical;
        }
        if (phase == cpUndef || phase == cpGas) {
            const Extended tc = Gettc(), pv = GetPv();
            if (MathUtil::AreAvail({ft, tc, fp, pv}) && fp > pv && ft < tc) phase = cpLiquid;
        }
    } catch (const std::exception&) {
        phase = cpUndef;
    }
    fCalculatedPhase = phase;
}

// The sequence is fixed by the pressure the components see. Phase and density need partial
// pressure; kappa, cp, viscosity and conductivity use the full pressure limited to the vapour
// pressure; cv, enthalpy and entropy use the full pressure. Moving a step across one of the
// switches changes its result without any error.
void tGasMixCalc::Calculate() {
    // Clears the old results first, so that the early returns below leave NA and not values of the
    // previous state.
    tCustomMixCalc::Calculate();
    if (IsNA(fp) || IsNA(ft) || fSubstanceType == stNISTmix) return;
    SetUsePartialPressure(true);
    CalculatePhase();
    // If the mixture is no longer gas, just the phase is reported and the other results stay NA.
    // The components are put back to full pressure before leaving.
    if (UBasicCalculation::PhaseChange(cpGas, fCalculatedPhase)) {
        SetUsePartialPressure(false);
        return;
    }
    CalculateRhoPP();
    // A component that would not be gas at p counts as gas at its vapour pressure.
    SetUsePartialPressure(false);
    SetUsePvAsMaxP(true);
    CalculateKappa();
    CalculateCp();
    CalculateEta();
    CalculateLambda();
    // The limit to the vapour pressure is lifted again, which also keeps the components in normal
    // mode for readers that come after Calculate.
    SetUsePvAsMaxP(false);
    CalculateCv();
    CalculateH();
    CalculateS();
}

// ---------------------------------------------------------------------------
// tLiqMixCalc

tMixtureComponent* tLiqMixCalc::CreateNewComponent(const QString& FluidName, Extended x) {
    return new tLiqMixtureComponent(FluidName, x);
}

// Critical molar volume of the mixture, Σ x · M / RhoC, used as the divisor in calcPhi. Throws on
// missing data.
Extended tLiqMixCalc::calcSumXjVj() const {
    Extended sum = 0;
    for (const auto& entry : fMixComponents) {
        const tMixtureComponent* c = entry.second;
        sum += Need(c->x()) * Div(Need(c->GetM()), Need(c->GetRhoC()));
    }
    return sum;
}

// Volume fraction of component i based on critical volumes. With x = 0.5 each and volumes 0.1 and
// 0.3 the fractions are 0.25 and 0.75. They add up to 1 even if the mole fractions do not.
Extended tLiqMixCalc::calcPhi(std::size_t i) const {
    const tMixtureComponent* c = Component(i);
    return Div(Need(c->x()) * Div(Need(c->GetM()), Need(c->GetRhoC())), calcSumXjVj());
}

// Geometric mean of the absolute critical temperatures, returned relative to cT0: 400 and 625
// absolute combine to 500. For i equal to j it returns the component's own value.
Extended tLiqMixCalc::calcTcij(std::size_t i, std::size_t j) const {
    const Extended tci = Component(i)->GetTc(), tcj = Component(j)->GetTc();
    if (IsNA(tci) || IsNA(tcj)) return NA();
    return Rule([&] { return Root((tci + cT0) * (tcj + cT0)) - cT0; });
}

// Sums calcTcij over all pairs, weighted by the volume fractions of both partners, so large
// molecules count for more than in the gas rule. calcPhi repeats its own sum at each call, so the
// effort grows with the cube of the number of components; the result is kept in ftc.
Extended tLiqMixCalc::Gettc() {
    if (IsNA(ftc))
        ftc = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (std::size_t i = 0; i < Size(); ++i)
                for (std::size_t j = 0; j < Size(); ++j)
                    sum += calcPhi(i) * calcPhi(j) * (Need(calcTcij(i, j)) + cT0);
            return sum - cT0;
        });
    return ftc;
}

// Characteristic volume of the mixture from three averages, of V, V^(2/3) and V^(1/3). For a
// single component with x = 1 the formula returns (V + 3 · V) / 4 = V.
Extended tLiqMixCalc::calcVcm() const {
    return Rule([&] {
        if (fMixComponents.empty()) return NA();
        Extended s1 = 0, s23 = 0, s13 = 0;
        for (const auto& entry : fMixComponents) {
            const tMixtureComponent* c = entry.second;
            const Extended x = Need(c->x()), v = Div(Need(c->GetM()), Need(c->GetRhoC()));
            // A negative volume has no real 2/3 power, so the rule is ended before it turns into
            // NaN.
            if (v < 0) throw EMixComponentError(cComponentNotAssigned);
            s1 += x * v;
            s23 += x * std::pow(v, 2.0L / 3);
            s13 += x * std::cbrt(v);
        }
        return (s1 + 3 * s23 * s13) / 4;
    });
}

// Averages the square roots and squares the sum: 0.04 and 0.25 at x = 0.5 each give (0.1 + 0.25)²
// = 0.1225, where the linear rule would give 0.145.
Extended tLiqMixCalc::GetOmega() {
    if (IsNA(fOmega)) {
        fOmega = Rule([&] {
            if (fMixComponents.empty()) return NA();
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->x()) * Root(Need(entry.second->GetOmega()));
            return sum * sum;
        });
        // A negative acentric factor has no root: the linear rule.
        if (IsNA(fOmega)) return tCustomMixCalc::GetOmega();
    }
    return fOmega;
}

// Critical pressure for the liquid density correlation, distinct from Getpc: Zc is estimated as
// 0.291 − 0.08 · Omega, so 0.267 for Omega = 0.3, and the volume is calcVcm. The factors 1/100 and
// 1/1000 together are the same 1/100000 as in Getpc.
Extended tLiqMixCalc::calcPcm() {
    const Extended omega = GetOmega(), tc = Gettc(), vcm = calcVcm();
    if (!MathUtil::AreAvail({omega, tc, vcm})) return NA();
    return Rule(
        [&] { return Div((0.291L - 0.08L * omega) * (cR / 100) * (tc + cT0), vcm * 1000); });
}

Extended tLiqMixCalc::calcTrm() {
    return uDataSubstances::ReducedTemperature(ft, Gettc());
}

// Vapour pressure from the mixture's pseudo-critical data, used as input to the liquid density.
// GetPv, in contrast, averages the components' own vapour pressures.
Extended tLiqMixCalc::calcPvm() {
    const Extended omega = GetOmega(), tr = calcTrm(), pcm = calcPcm();
    if (!MathUtil::AreAvail({omega, tr, pcm})) return NA();
    return Rule([&] {
        const Extended lnTr = Ln(tr), tr6 = std::pow(tr, 6);
        // Thomson–Brobst–Hankinson in natural logarithms: f0 the simple fluid,
        // f1 the deviation, so that log10 Pr = −1 − ω at Tr = 0.7 as ω demands.
        const Extended f0 = 6.13144L - Div(6.30662L, tr) - 1.55663L * lnTr + 0.17518L * tr6;
        const Extended f1 = 14.59501L - Div(15.01201L, tr) - 12.65297L * lnTr + 0.41700L * tr6;
        // At Tr = 1 both polynomials vanish (6.13144 − 6.30662 + 0.17518 = 0, and likewise for
        // f1), so the curve ends at pcm for any Omega. At Tr = 0.7, f0 is about −2.302 and the
        // pressure for Omega = 0 is a tenth of pcm.
        return Fin(pcm * std::exp(f0 + omega * f1));
    });
}

// Mass-weighted mean of the component vapour pressures, for two or more components and a known
// temperature; otherwise NA. CalculatePhase uses it to decide whether a two-phase verdict stands.
Extended tLiqMixCalc::GetPv() {
    if (IsNA(fPv) && Size() > 1 && IsAvail(ft))
        fPv = Rule([&] {
            Extended sum = 0;
            for (const auto& entry : fMixComponents)
                sum += Need(entry.second->w()) * Need(entry.second->GetPv());
            return sum;
        });
    return fPv;
}

void tLiqMixCalc::CalculateCf() {
    fcf = MassAverage(&tMixtureComponent::Getcf);
}

// Picks the density method by the phase, so CalculatePhase has to run first. Undefined and solid
// states have no density.
void tLiqMixCalc::CalculateRho() {
    frho = NA();
    try {
        switch (fCalculatedPhase) {
        case cpLiquid:
        case cpSaturated: {
            const Extended vcm = calcVcm(), omega = GetOmega(), tc = Gettc(), pcm = calcPcm(),
                           pvm = calcPvm();
            bool approximated = false;
            Extended rho = NA();
            // fm / vcm serves as the critical density of the mixture, hence the test for zero
            // before the call.
            if (MathUtil::AreAvail({vcm, fm}) && vcm != 0)
                uDataSubstances::DensityLiquid(rho, ft, fp, pvm, tc, pcm, omega, fm / vcm, NA(),
                                               NA(), approximated);
            // Fallback when the correlation gives nothing: volumes are added without a mixing
            // effect. Equal masses with densities 1000 and 800 give 1 / (0.0005 + 0.000625) ≈ 889.
            if (IsNA(rho) && Size() > 1)
                rho = Rule([&] {
                    Extended sum = 0;
                    for (const auto& entry : fMixComponents)
                        sum += Div(Need(entry.second->w()), Need(entry.second->GetRho()));
                    return Div(1, sum);
                });
            frho = rho;
            break;
        }
        case cpVapour:
        case cpGas:
        case cpSuperCritical:
        case cpZweiPhasig: {
            Extended rho = NA();
            // Outside the liquid range the vapour correlation is used with Getpc, not with
            // calcPcm, which belongs to the liquid correlation.
            uDataSubstances::DensityVapour(rho, ft, fp, Gettc(), Getpc(), fm);
            frho = rho;
            break;
        }
        case cpUndef:
        case cpSolid:
            break;
        }
    } catch (const std::exception&) {
        frho = NA();
    }
}

// Like the gas version, but with other priorities: the supercritical test comes first and returns
// at once, supercritical components count as liquid, and one solid component makes the mixture
// solid. The components are at full pressure here.
void tLiqMixCalc::CalculatePhase() {
    teCalculatedPhase phase = cpUndef;
    try {
        const Extended tc = Gettc(), pc = Getpc();
        if (MathUtil::AreAvail({tc, ft, fp, pc}) && ft > tc && fp > pc) {
            fCalculatedPhase = cpSuperCritical;
            return;
        }
        // With no component to contradict it, the state defaults to the natural phase of the list:
        // liquid here, gas in tGasMixCalc.
        if (fMixComponents.empty()) {
            phase = cpLiquid;
        } else {
            for (const auto& entry : fMixComponents) {
                const teCalculatedPhase c = entry.second->GetCalculatedPhase();
                if (c == cpLiquid || c == cpSuperCritical) {
                    if (phase == cpVapour || phase == cpGas || phase == cpSaturated ||
                        phase == cpZweiPhasig) {
                        phase = cpZweiPhasig;
                        break;
                    }
                    phase = cpLiquid;
                } else if (c == cpVapour || c == cpGas || c == cpSaturated || c == cpZweiPhasig) {
                    if (phase == cpLiquid || phase == cpZweiPhasig) {
                        phase = cpZweiPhasig;
                        break;
                    }
                    phase = cpGas;
                } else if (c == cpSolid) {
                    phase = cpSolid;
                    break;
                } else {
                    phase = cpUndef;
                    break;
                }
            }
        }
        // Components may disagree although the mixture as a whole is under enough pressure: above
        // its averaged vapour pressure and below its critical temperature it is declared liquid
        // after all.
        if (phase == cpZweiPhasig) {
            const Extended pv = GetPv();
            if (MathUtil::AreAvail({tc, ft, fp, pv}) && ft < tc && fp > pv) phase = cpLiquid;
        }
    } catch (const std::exception&) {
        phase = cpUndef;
    }
    fCalculatedPhase = phase;
}

// Density is calculated before the phase check, so it is available for gas and two-phase states
// too. Viscosity and cf follow only if the state is still liquid.
void tLiqMixCalc::Calculate() {
    tCustomMixCalc::Calculate();
    if (IsNA(fp) || IsNA(ft) || fSubstanceType == stNISTmix) return;
    SetUsePartialPressure(false);
    CalculatePhase();
    CalculateRho();
    if (UBasicCalculation::PhaseChange(cpLiquid, fCalculatedPhase)) return;
    CalculateEta();
    CalculateCf();
}

// ---------------------------------------------------------------------------
// tCustomMixture

namespace {

// Validity bits of the mixture engine: the inputs, then the cached results.
// clang-format off
enum : int32_t {
    // The order carries meaning: MixtureCalcSet attaches the results from mxPhase to mxRhoV to
    // temperature and pressure in one loop. A new result belongs inside that range, or needs a
    // rule of its own like mxRho and mxRhoN. mxxFGIn is the vapour fraction given as input, mxxFG
    // the calculated one.
    mxT, mxP, mxTN0, mxPN0, mxxFGIn,
    mxPhase, mxEta, mxLambda, mxSigma, mxcp, mxcv, mxcf, mxh, mxs, mxKappa, mxxFG,
    mxdHvp, mxdHvT, mxCStar, mxtStar, mxpStar, mxcfStar, mxrhoStar, mxHg, mxHn,
    mxPv, mxTv, mxPl, mxTl, mxRhoL, mxRhoV, mxRho, mxRhoN
};
// clang-format on

std::unique_ptr<TCalcSet> MixtureCalcSet() {
    auto set = std::make_unique<TCalcSet>();
    for (int32_t i = mxPhase; i <= mxRhoV; ++i)
        set->AddRule(i, {mxT, mxP});
    // Density alone also depends on the vapour fraction that was set, and the standard density on
    // the standard state instead of T and p.
    set->AddRule(mxRho, {mxT, mxP, mxxFGIn});
    set->AddRule(mxRhoN, {mxTN0, mxPN0});
    return set;
}

} // namespace

tCustomMixture::tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType)
    : tCustomMixture(AOwner, aSubstanceType, new tCustomMixCalc) {}

tCustomMixture::tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType,
                               tCustomMixCalc* List)
    : tExtSubstances(AOwner, aSubstanceType), fCalcSet(MixtureCalcSet()), fMixture(List) {
    // Qt parent ownership: the list is deleted together with the mixture. The caller hands over a
    // newly created list and must not delete it.
    fMixture->setParent(this);
    fActive = true;
}

tCustomMixture::~tCustomMixture() {
    // The engine is created without a parent in InitRefProp, so it has to be deleted by hand.
    delete fRefPropMix;
}

teSubstanceType tCustomMixture::GetInternalSubstanceType() const {
    return fMixture->GetSubstanceType();
}

template <class F> Extended tCustomMixture::Cached(Extended& Field, int32_t Index, F Compute) {
    if (!fCalcSet->GetValid(Index)) {
        // Marked valid before the calculation, so a failure is remembered as NA and not repeated
        // at each read until an input changes. A getter that comes back to the same index during
        // Compute gets the old field value and does not recurse.
        fCalcSet->SetValid(Index, true);
        try {
            Field = Compute();
        } catch (...) {
            Field = NA();
        }
    }
    return Field;
}

void tCustomMixture::InputChanged(int32_t Index) {
    fCalcSet->HasChanged(Index);
}

// Blocks nested notifications: a handler that sets a state on this mixture does not trigger itself
// again. The restoring object puts the flag back even if the handler throws.
void tCustomMixture::DoOnResultsChange(QObject* Sender) {
    if (!OnResultsChange || !fActive) return;
    fActive = false;
    struct TRestore {
        bool& Active;
        ~TRestore() { Active = true; }
    } restore{fActive};
    OnResultsChange(Sender);
}

// Follows the chain from the component to its external engine and asks for the fluid's file. A
// missing link, or an engine of another class than tRefProp, yields an empty string.
QString tCustomMixture::ComponentFluidFile(const tMixtureComponent* Component) const {
    TCMSubstances* cms = Component ? Component->CMS() : nullptr;
    TSubstanceCalc* calc = cms ? cms->SubstanceModule() : nullptr;
    auto* engine = calc ? qobject_cast<tRefProp*>(calc->GetExtSubstance()) : nullptr;
    return engine ? engine->DLLName() : QString();
}

// Creates or removes the REFPROP engine according to whether the components allow it. An existing
// engine is reused and given the new composition before the state values. It must run after
// fMixture has been assigned, since names and fractions are read from there.
void tCustomMixture::InitRefProp(bool AllRefProp) {
    if (!AllRefProp) {
        delete fRefPropMix;
        fRefPropMix = nullptr;
        return;
    }
    if (!fRefPropMix) fRefPropMix = new tRefPropMix(nullptr, stNISTmix);
    tRefPropMixtureList list;
    for (int32_t i = 0; i < fMixture->GetCount(); ++i) {
        const tMixtureComponent* c = fMixture->GetMixtureComponent(i);
        TCMSubstances* cms = c->CMS();
        const QString casNo = cms && cms->CASNo() ? cms->CASNo()->GetText() : QString();
        list.emplace_back(ComponentFluidFile(c), c->FluidName(), casNo, c->x());
    }
    fRefPropMix->SetRefPropMixtureList(list);
    fRefPropMix->SetP(fP);
    fRefPropMix->SetT(fT);
    fRefPropMix->SetPN0(fPN0);
    fRefPropMix->SetTN0(fTN0);
    fRefPropMix->SetApproximate(fApproximate);
    fGeneralError = fRefPropMix->GeneralError();
}

// Composition is not an input known to the validity bits. Marking pressure, temperature and the
// standard state as changed therefore drops the results that depend on them, even though their
// values are the same. Assign comes first because it determines the substance type on which the
// choice of engine rests.
void tCustomMixture::SetMixture(const tCustomMixCalc* Value) {
    fMixture->Assign(Value);
    InitRefProp(fMixture->GetSubstanceType() == stNISTmix);
    for (int32_t i : {mxP, mxT, mxPN0, mxTN0})
        InputChanged(i);
    fMixture->Setp(fP);
    fMixture->Sett(fT);
    fMixture->SetPN0(fPN0);
    fMixture->SetTN0(fTN0);
    DoOnResultsChange(this);
}

// Common path of the state setters. A change within the comparison digits is ignored. Otherwise
// field, list and engine are updated first, then the dependent results are invalidated, and
// listeners are told last, so that a handler reading results gets those of the new state.
void tCustomMixture::SetState(Extended Value, Extended& Field, bool Temperature, int32_t Index,
                              void (tCustomMixCalc::*ToMixture)(Extended),
                              void (tRefPropMix::*ToRefProp)(Extended)) {
    if (Temperature ? MathUtil::EqualTemp(Value, Field, BasicDecl::cDigits())
                    : MathUtil::Equal(Value, Field, BasicDecl::cDigits()))
        return;
    Field = Value;
    (fMixture->*ToMixture)(Value);
    if (fRefPropMix && ToRefProp) (fRefPropMix->*ToRefProp)(Value);
    InputChanged(Index);
    DoOnResultsChange(this);
}

void tCustomMixture::SetT(Extended Value) {
    SetState(Value, fT, true, mxT, &tCustomMixCalc::Sett, &tRefPropMix::SetT);
}

void tCustomMixture::SetP(Extended Value) {
    SetState(Value, fP, false, mxP, &tCustomMixCalc::Setp, &tRefPropMix::SetP);
}

void tCustomMixture::SetPN0(Extended Value) {
    SetState(Value, fPN0, false, mxPN0, &tCustomMixCalc::SetPN0, &tRefPropMix::SetPN0);
}

void tCustomMixture::SetTN0(Extended Value) {
    // The standard temperature compares as a number, as it always did.
    SetState(Value, fTN0, false, mxTN0, &tCustomMixCalc::SetTN0, &tRefPropMix::SetTN0);
}

void tCustomMixture::SetxFG(Extended Value) {
    // The REFPROP engine takes no vapour fraction.
    SetState(Value, fxFG, false, mxxFGIn, &tCustomMixCalc::SetxFG, nullptr);
}

void tCustomMixture::SetApproximate(bool Value) {
    tExtSubstances::SetApproximate(Value);
    if (fRefPropMix) fRefPropMix->SetApproximate(Value);
    fMixture->SetApproximate(Value);
}

// ---- results: REFPROP's while it applies, else the list's

#define MIX_CACHED(Getter, Field, Index, Rules)                                                    \
    Extended tCustomMixture::Getter() {                                                            \
        return Cached(Field, Index, [&]() -> Extended {                                            \
            return RefPropApplies() ? fRefPropMix->Getter() : (Rules);                             \
        });                                                                                        \
    }

// Each line defines one cached getter that calls the getter of the same name on the engine while
// it applies. The last argument is evaluated only in the other case; NA() stands where the list
// has no rule. The index must be the bit of that same field, or the value would be invalidated by
// the wrong inputs.
MIX_CACHED(GetRho, fRho, mxRho, fMixture->Rho())
MIX_CACHED(GetRhoN, fRhoN, mxRhoN, fMixture->RhoN())
MIX_CACHED(GetEta, feta, mxEta, fMixture->Eta())
MIX_CACHED(GetLambda, flambda, mxLambda, fMixture->Lambda())
MIX_CACHED(GetSigma, fsigma, mxSigma, fMixture->Sigma())
MIX_CACHED(Getcp, fcp, mxcp, fMixture->cp())
MIX_CACHED(Getcv, fcv, mxcv, fMixture->cv())
MIX_CACHED(GetKappa, fkappa, mxKappa, fMixture->Kappa())
MIX_CACHED(GetH, fh, mxh, fMixture->h())
MIX_CACHED(GetS, fs, mxs, fMixture->s())
MIX_CACHED(GetPv, fPv, mxPv, fMixture->GetPv())
MIX_CACHED(GetTv, fTv, mxTv, fMixture->GetTv())
MIX_CACHED(GetPl, fPl, mxPl, fMixture->GetPl())
MIX_CACHED(GetTl, fTl, mxTl, NA())
MIX_CACHED(GetRhoL, fRhoL, mxRhoL, NA())
MIX_CACHED(GetRhoV, fRhoV, mxRhoV, NA())
MIX_CACHED(GetdHvp, fdHvp, mxdHvp, NA())
MIX_CACHED(GetdHvT, fdHvT, mxdHvT, NA())
MIX_CACHED(GetxFG, fxFG, mxxFG, NA())
MIX_CACHED(GetCStar, fCStar, mxCStar, NA())
MIX_CACHED(GetHg, fhg, mxHg, NA())
MIX_CACHED(GetHn, fhn, mxHn, NA())
MIX_CACHED(GetRhoStar, frhoStar, mxrhoStar, NA())
MIX_CACHED(GetTStar, ftStar, mxtStar, NA())
MIX_CACHED(GetPStar, fpStar, mxpStar, NA())
MIX_CACHED(GetCfStar, fcfStar, mxcfStar, NA())

#undef MIX_CACHED

Extended tCustomMixture::Getcf() {
    // Written out because of the two-phase case: if the engine has no cf of its own there, it is
    // combined from the liquid and vapour values with their densities and the vapour fraction. One
    // missing part gives NA.
    return Cached(fcf, mxcf, [&]() -> Extended {
        if (!RefPropApplies()) return fMixture->cf();
        const Extended cf = fRefPropMix->Getcf();
        if (IsAvail(cf) || fRefPropMix->GetPhase() != cpZweiPhasig) return cf;
        const Extended xFG = fRefPropMix->GetxFG(), rhoL = fRefPropMix->GetRhoL(),
                       rhoV = fRefPropMix->GetRhoV(), cfL = fRefPropMix->cfL(),
                       cfV = fRefPropMix->cfV();
        if (IsNA(xFG) || IsNA(rhoL) || IsNA(rhoV) || IsNA(cfL) || IsNA(cfV)) return NA();
        return uDataSubstances::cfMixStoffel(xFG, fP, rhoL, rhoV, cfL, cfV);
    });
}

// Follows the scheme of Cached by hand, because that template handles Extended fields and this one
// is an enum.
teCalculatedPhase tCustomMixture::GetPhase() {
    if (!fCalcSet->GetValid(mxPhase)) {
        fCalcSet->SetValid(mxPhase, true);
        fPhase = RefPropApplies() ? fRefPropMix->GetCalculatedPhase() : fMixture->CalculatedPhase();
    }
    return fPhase;
}

// Molar mass and the critical data below are not cached here; the engine or the list is asked at
// each call.
Extended tCustomMixture::GetM() {
    return RefPropApplies() ? fRefPropMix->GetM() : fMixture->GetM();
}

Extended tCustomMixture::GetTc() {
    return RefPropApplies() ? fRefPropMix->GetTc() : fMixture->Gettc();
}

Extended tCustomMixture::GetPc() {
    return RefPropApplies() ? fRefPropMix->GetPc() : fMixture->Getpc();
}

Extended tCustomMixture::GetOmega() {
    // Unlike Tc and Pc, this value and Zc fall back on the mixing rule if the engine applies but
    // has no answer.
    const Extended value = RefPropApplies() ? fRefPropMix->GetOmega() : NA();
    return IsAvail(value) ? value : fMixture->GetOmega();
}

Extended tCustomMixture::GetZc() {
    const Extended value = RefPropApplies() ? fRefPropMix->GetZc() : NA();
    return IsAvail(value) ? value : fMixture->GetZc();
}

// The critical density of a mixture always follows the mixing rule.
Extended tCustomMixture::GetRhoC() {
    return fMixture->GetRhoC();
}

Extended tCustomMixture::GetRho25() {
    return RefPropApplies() ? fRefPropMix->GetRho25() : NA();
}

Extended tCustomMixture::GetKappaN() {
    return RefPropApplies() ? fRefPropMix->GetKappaN() : NA();
}

// While the engine does not apply, the limit last stored in the field is returned; the same holds
// for Tmax and Pmax.
Extended tCustomMixture::GetTmin() {
    if (RefPropApplies()) fTmin = fRefPropMix->GetTmin();
    return fTmin;
}

Extended tCustomMixture::GetTmax() {
    if (RefPropApplies()) fTmax = fRefPropMix->GetTmax();
    return fTmax;
}

Extended tCustomMixture::GetPmax() {
    if (RefPropApplies()) fPMax = fRefPropMix->GetPmax();
    return fPMax;
}

// Here and in the next two methods the existence of the engine decides, and the inherited
// calculation serves mixtures without one.
void tCustomMixture::CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h,
                                 Extended qm, Extended u1, Extended D2, TECVFlowState FlowState,
                                 bool t2Overruled, bool UseStore) {
    if (fRefPropMix)
        fRefPropMix->CalculateT2(t2, xFG, App, p, h, qm, u1, D2, FlowState, t2Overruled, UseStore);
    else
        tExtSubstances::CalculateT2(t2, xFG, App, p, h, qm, u1, D2, FlowState, t2Overruled,
                                    UseStore);
}

void tCustomMixture::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) {
    if (fRefPropMix)
        fRefPropMix->CalculateRhoIsentrop(rhoS, t, p, s);
    else
        tExtSubstances::CalculateRhoIsentrop(rhoS, t, p, s);
}

void tCustomMixture::CalculateEntropy(Extended& s, Extended t, Extended p) {
    if (fRefPropMix)
        fRefPropMix->CalculateEntropy(s, t, p);
    else
        tExtSubstances::CalculateEntropy(s, t, p);
}

// ---------------------------------------------------------------------------
// tGasMixture, tLiqMixture

tGasMixture::tGasMixture(QObject* AOwner, teSubstanceType aSubstanceType)
    : tCustomMixture(AOwner, aSubstanceType, new tGasMixCalc) {}

// Lets a derived mixture bring its own list class; the list passes into the ownership of the
// mixture.
tGasMixture::tGasMixture(QObject* AOwner, teSubstanceType aSubstanceType, tCustomMixCalc* List)
    : tCustomMixture(AOwner, aSubstanceType, List) {}

// Reports the REFPROP type when every component allowed it, otherwise the type given at
// construction. The answer can therefore change with SetMixture.
teSubstanceType tGasMixture::GetSubstanceType() {
    return GetInternalSubstanceType() == stNISTmix ? stGasMixNist : fSubstanceType;
}

tLiqMixture::tLiqMixture(QObject* AOwner, teSubstanceType aSubstanceType)
    : tCustomMixture(AOwner, aSubstanceType, new tLiqMixCalc) {}

tLiqMixture::tLiqMixture(QObject* AOwner, teSubstanceType aSubstanceType, tCustomMixCalc* List)
    : tCustomMixture(AOwner, aSubstanceType, List) {}

// Same scheme as for gases, with the liquid REFPROP type.
teSubstanceType tLiqMixture::GetSubstanceType() {
    return GetInternalSubstanceType() == stNISTmix ? stLiqMixNist : fSubstanceType;
}
