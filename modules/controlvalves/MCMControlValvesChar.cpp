// The characteristic side of the control-valve main module: the recommended
// inherent characteristic of the control task, the test that the operating
// points describe one static system curve, the smallest controllable Kv of
// the chosen valve, the smallest open flow of the points, the judgement of a
// found maximum flow and the exchange of the stored outlet pressures when
// the resistor switch changes. Items are found by their published names; a
// name the module does not hold is skipped.
#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMControlValvesItemAccess.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/throttling/uControlValves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

using CompCalcLink::cEssential;
using CompCalcLink::cNormal;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using MCMControlValvesItemAccess::IsChecked;
using MCMControlValvesItemAccess::MultiStatusOf;

Extended ValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetValue() : NA();
}

Extended CalcValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetCalcValue() : NA();
}

// A Boolean query of the document; false without an owner that takes part.
bool AskDocument(QObject* Document, bool (IControlValveOwner::*Operation)() const) {
    IControlValveOwner* owner = IControlValveOwner::Of(Document);
    return owner && (owner->*Operation)();
}

void TellDocument(QObject* Document, void (IControlValveOwner::*Operation)(bool), bool Value) {
    if (IControlValveOwner* owner = IControlValveOwner::Of(Document)) (owner->*Operation)(Value);
}

// The number of valid operating points; undefined without it.
Extended ValidOps(const TCustomMCM3ControlValves& M) {
    return ValueOf(M.CalcItemByName(QStringLiteral("NoOfValidOps")));
}

// Overruled by the user while holding a calculated value: such a value
// cannot follow the system curve from one point to the next.
bool UserHeld(const TCalcItem* Item) {
    return Item && Item->GetUtilized() && Item->GetInputState() == isUser &&
           IsAvail(CalcValueOf(Item));
}

} // namespace

// ---- recommended characteristic -------------------------------------------------------

teRecommendedCharacteristic TCustomMCM3ControlValves::RecommendedFromAuthority() const {
    const Extended v = ValueOf(vDyn());
    const int32_t control = MultiStatusOf(Control());
    if (control == coFlow && MultiStatusOf(SetPoint()) == spVariable &&
        MultiStatusOf(Measurement()) == mmPropDp)
        return (!IsAvail(v) || v > 0.08L) ? rcLinear : rcEqualPercentage;
    if (!IsAvail(v)) return rcUnknown;
    if (v <= 0.1L) return rcEQP_IEC;
    if (v <= 0.15L) return rcEQP_h08;
    if (v <= 0.3L) return rcModEQP;
    if (v <= 0.5L) return rcModLinear;
    return rcLinear;
}

void TCustomMCM3ControlValves::FindRecChar() {
    TCalcItem* slopes[5] = {dqdh(), dq2dh(), dp1dh(), dp2dh(), ddpdh()};
    if (!RecommendChar()->GetChecked()) {
        RecommendedCharacteristic()->SetText(QString());
        MakeNotUtilized(slopes);
        return;
    }
    QObject* document = Document();
    teRecommendedCharacteristic result = rcEqualPercentage;
    if (AskDocument(document, &IControlValveOwner::GetControlDP)) {
        for (TCalcItem* slope : slopes) slope->SetUtilized(slope == dq2dh());
        result = RecommendedFromAuthority();
    } else {
        TCalcItem* shown = dqdh();
        if (AskDocument(document, &IControlValveOwner::GetShowDP1DH))
            shown = dp1dh();
        else if (AskDocument(document, &IControlValveOwner::GetShowDP2DH))
            shown = dp2dh();
        else if (AskDocument(document, &IControlValveOwner::GetShowDdPDH))
            shown = ddpdh();
        for (TCalcItem* slope : slopes) slope->SetUtilized(slope == shown);
        const int32_t control = MultiStatusOf(Control());
        if (control == coPressure ||
            (control == coFlow && MultiStatusOf(ControlRange()) != coFullRange))
            result = rcCiBased;
        else if ((control == coFlow && MultiStatusOf(SetPoint()) == spVariable) ||
                 (control == coTemperature && MultiStatusOf(ApplicationOf()) == apSuperHeater &&
                  MultiStatusOf(HeaterDisturbance()) == hdProduct) ||
                 (control == coLevel && MultiStatusOf(LevelDisturbance()) == ldDischarge))
            result = RecommendedFromAuthority();
    }
    RecommendedCharacteristic()->SetSwitchStatus(result);
}

// ---- feasibility of the characteristic ------------------------------------------------

bool TCustomMCM3ControlValves::OverruleTest(std::initializer_list<const char*> Names) {
    bool passed = true;
    for (const char* name : Names) {
        TCalcItem* item = Named(QLatin1String(name));
        if (!UserHeld(item)) continue;
        passed = false;
        TCalcItem* first[2] = {Optimization(), item};
        CreateMessage(936, first, cNormal);
        TCalcItem* second[2] = {item, item};
        CreateMessage(936, second, cNormal);
    }
    return passed;
}

bool TCustomMCM3ControlValves::PropertyTest(std::initializer_list<const char*> Names) {
    if (Optimization()->GetChecked()) return true;
    bool passed = true;
    for (const char* name : Names) {
        TCalcItem* item = Named(QLatin1String(name));
        if (!UserHeld(item)) continue;
        passed = false;
        TCalcItem* first[2] = {Optimization(), item};
        CreateMessage(944, first, cNormal);
        TCalcItem* second[2] = {item, item};
        CreateMessage(944, second, cNormal);
    }
    return passed;
}

bool TCustomMCM3ControlValves::FurtherPointPossible(int Point) {
    const QString sfx = QStringLiteral("Ap%1").arg(Point);
    auto name = [&](const char* Base) { return QByteArray(Base) + sfx.toLatin1(); };
    const QByteArray f[5] = {name("fl2"), name("Kc"), name("zy"), name("xt"), name("fd")};
    const bool factors = OverruleTest({f[0].constData(), f[1].constData(), f[2].constData(),
                                       f[3].constData(), f[4].constData()});
    const QByteArray p[10] = {name("Rho1"), name("rho2"),   name("rho2Star"), name("Z2"),
                              name("CpL2"), name("Eta1"),   name("Ny1"),      name("Kappa1"),
                              name("Z1"),   name("Cf")};
    bool properties = PropertyTest({p[0].constData(), p[1].constData(), p[2].constData(),
                                    p[3].constData(), p[4].constData(), p[5].constData(),
                                    p[6].constData(), p[7].constData(), p[8].constData(),
                                    p[9].constData()});
    if (properties) {
        TCalcItem* c1 = xConc();
        TCalcItem* ck = Named(QLatin1String(name("xConc")));
        if (c1 && ck && c1->GetUtilized() && ck->GetUtilized() &&
            !MathUtil::Equal(ValueOf(c1), ValueOf(ck), 3))
            properties = false;
    }
    fCharIsPossible = fCharIsPossible && factors && properties;

    // Flows must fall and pressure drops rise from one point to the next.
    const char* prev = Point == 2 ? "" : "Ap2";
    auto item = [&](const char* Base, const char* Suffix) {
        return Named(QLatin1String(Base) + QLatin1String(Suffix));
    };
    const QByteArray cur = sfx.toLatin1();
    TCalcItem* qa = item("Qm", prev);
    TCalcItem* qb = item("Qm", cur.constData());
    if (IsAvail(CalcValueOf(qa)) && IsAvail(CalcValueOf(qb)) && !(ValueOf(qa) > ValueOf(qb))) {
        fCharIsPossible = false;
        for (TCalcItem* lead : {static_cast<TCalcItem*>(Optimization()), qb, qa}) {
            TCalcItem* items[3] = {lead, qa, qb};
            CreateMessage(938, items, cNormal);
        }
    }
    TCalcItem* p1a = item("P1", prev);
    TCalcItem* p2a = item("p2", prev);
    TCalcItem* p1b = item("P1", cur.constData());
    TCalcItem* p2b = item("p2", cur.constData());
    if (IsAvail(CalcValueOf(p1a)) && IsAvail(CalcValueOf(p2a)) && IsAvail(CalcValueOf(p1b)) &&
        IsAvail(CalcValueOf(p2b)) &&
        ValueOf(p1a) - ValueOf(p2a) > ValueOf(p1b) - ValueOf(p2b)) {
        fCharIsPossible = false;
        TCalcItem* dpa = item("dp", prev);
        TCalcItem* dpb = item("dp", cur.constData());
        for (TCalcItem* lead : {static_cast<TCalcItem*>(Optimization()), p2b, p1b, p2a, p1a}) {
            TCalcItem* items[3] = {lead, dpa, dpb};
            CreateMessage(939, items, cNormal);
        }
    }
    return fCharIsPossible;
}

void TCustomMCM3ControlValves::CheckIfCharIsPossible() {
    fCharIsPossible = true;
    if (fIsPhaseMCM) return;
    TCalcParameter* maxKv = GetKvMaxParam();
    TCalcItem* kvItem = kv();
    const Extended kvMax = CalcValueOf(maxKv);
    const Extended kv1 = CalcValueOf(kvItem);
    if (maxKv && IsAvail(kvMax) && IsAvail(kv1) && kvMax > 100 * kv1) {
        fCharIsPossible = false;
        for (TCalcItem* lead : {static_cast<TCalcItem*>(Optimization()), kvItem,
                                static_cast<TCalcItem*>(maxKv)}) {
            TCalcItem* items[3] = {lead, kvItem, maxKv};
            CreateMessage(937, items, cNormal);
        }
    }
    const int32_t phase = MultiStatusOf(Phase());
    const Extended n = ValidOps(*this);
    if (phase < 0 || phase == phUndef || !IsAvail(n) || !(n > 0))
        fCharIsPossible = false;
    else if (!OverruleTest({"fl2", "Kc", "zy", "xt", "fd"}))
        fCharIsPossible = false;

    // Asked with literals only: kept per name by NamedAt.
    auto tooMany = [&](const char* Switch) {
        if (!IsChecked(NamedAt(Switch))) return;
        fCharIsPossible = false;
        TCalcItem* items[1] = {Optimization()};
        CreateMessage(980, items, cNormal);
    };
    if (IsAvail(n) && n > 1)
        FurtherPointPossible(2);
    else
        tooMany("Use2ndOp");
    if (IsAvail(n) && n > 2)
        FurtherPointPossible(3);
    else
        tooMany("Use3rdOp");
}

// ---- smallest controllable Kv ---------------------------------------------------------

Extended TCustomMCM3ControlValves::GetMinKv() const {
    const Extended kvsValue = CalcValueOf(kvs());
    if (!IsAvail(kvsValue)) return NA();
    try {
        const tValveDescription* d = ValveType()->GetValveDescription();
        if (d && d->GetValveFound()) {
            const Extended phi0 = d->Getphi0();
            if (IsAvail(phi0) && phi0 > 0 && phi0 < 50) return kvsValue * phi0 / 100;
            if (d->GetCurveValid(vmCharacteristic)) {
                bool outOfRange = false;
                Extended r = d->GetCurveValue(vmCharacteristic,
                                              d->GetValveFunction(vmCharacteristic).fTmin,
                                              outOfRange);
                if (!IsAvail(r)) return NA();
                if (r < 0.0001L) r = 0.0001L;
                return kvsValue * r;
            }
        }
        TCalcItem* phi0Item = Phi0();
        const Extended phi0 = CalcValueOf(phi0Item);
        if (IsAvail(phi0) && phi0Item->GetUtilized()) return kvsValue * ValueOf(phi0Item) / 100;
        return kvsValue * 0.004L;
    } catch (...) {
        return kvsValue * 0.004L;
    }
}

// ---- smallest open flow, maximum flow judgement ---------------------------------------

Extended TCustomMCM3ControlValves::GetMinQAp() const {
    const Extended nValue = ValidOps(*this);
    const int n = IsAvail(nValue) ? static_cast<int>(std::trunc(nValue)) : 0;
    if (n <= 0) return NA();
    const Extended h1 = ValueOf(h());
    Extended result = (!IsAvail(h1) || !(h1 > 0)) ? ValueOf(QMax()) : ValueOf(Qm());
    auto further = [&](const char* H, const char* Q) {
        const Extended hk = ValueOf(Named(QLatin1String(H)));
        const Extended qk = ValueOf(Named(QLatin1String(Q)));
        if (IsAvail(hk) && hk > 0 && IsAvail(qk) && (!IsAvail(result) || qk < result))
            result = qk;
    };
    if (n > 1) further("hAp2", "QmAp2");
    if (n > 2) further("hAp3", "QmAp3");
    return result;
}

bool TCustomMCM3ControlValves::OwnedByControlValveDocument() const {
    const QObject* document = Document();
    const QObject* owner = document ? document->parent() : nullptr;
    return owner && owner->inherits("TCustomSCM3ControlValves");
}

void TCustomMCM3ControlValves::CheckQMax() {
    if (OwnedByControlValveDocument()) return;
    QObject* document = Document();
    const Extended n = ValidOps(*this);
    if (IsAvail(n) && n > 0 && Optimization()->GetChecked() &&
        AskDocument(document, &IControlValveOwner::GetCharIsPossible)) {
        const Extended va = ValueOf(VdynX());
        const Extended qMax = CalcValueOf(QMax());
        const Extended q1 = CalcValueOf(Qm());
        const Extended kvsValue = ValueOf(kvs());
        const Extended sugg = ValueOf(KvsSuggOpt());
        if (IsAvail(va) && va < 0.23L) {
            TCalcItem* items[2] = {vDyn(), vDyn()};
            CreateMessage(945, items, cNormal);
        } else if (IsAvail(qMax) && IsAvail(q1) && IsAvail(kvsValue) && IsAvail(sugg) &&
                   q1 > 0.9L * qMax && kvsValue < sugg) {
            TCalcItem* maxKv = GetKvMaxParam();
            TCalcItem* items[2] = {maxKv, maxKv};
            if (maxKv) CreateMessage(949, items, cEssential);
        }
    }
    TellDocument(document, &IControlValveOwner::SetQmaxOutDated, false);
}

// ---- outlet pressures around a change of the resistor switch --------------------------

void TCustomMCM3ControlValves::GetPressureStore() {
    if (!fPressureStoreFilled) return;
    fPressureStoreFilled = false;
    BeginUpdate();
    const bool optimization = Optimization()->GetChecked();
    CompCalcLink::TryFinally(
        [&] {
            Optimization()->SetChecked(false);
            const std::array<std::pair<TCalcParameter*, TCalcParameter*>, 4> points{
                {{p2(), p2res()}, {p2Ap2(), p2resAp2()}, {p2Ap3(), p2resAp3()},
                 {p2ApX(), p2resApX()}}};
            for (std::size_t i = 0; i < points.size(); ++i) {
                points[i].second->SetValue(fPressureStore[i].p2);
                points[i].first->SetValue(fPressureStore[i].p2Res);
            }
        },
        [&] {
            Optimization()->SetChecked(optimization);
            EndUpdate(true);
        });
}

// ---- point X as a scratch point -------------------------------------------------------

namespace {

// A value the document computes for point X; undefined without it.
Extended DocumentValue(QObject* Document, Extended (IControlValveOwner::*Operation)() const) {
    IControlValveOwner* owner = IControlValveOwner::Of(Document);
    return owner ? (owner->*Operation)() : NA();
}

void SetDocumentValue(QObject* Document, void (IControlValveOwner::*Operation)(Extended),
                      Extended Value) {
    if (IControlValveOwner* owner = IControlValveOwner::Of(Document)) (owner->*Operation)(Value);
}

// A value near a saturation value at 2.5 significant digits.
bool Close(Extended A, Extended B) { return MathUtil::Equal(A, B, 2.5L); }

// The smaller of a system-curve value and the item's upper bound; the
// value itself when the bound is not set.
Extended Bounded(Extended Value, const TCalcParameter* Item) {
    const Extended upper = Item->GetUpperBound();
    if (!IsAvail(Value) || !IsAvail(upper)) return Value;
    return std::min(Value, upper);
}

// Passes of the raise loop of the maximum-flow search before it gives up:
// shrinking the upper bound from 1000 · Q1 to Q1 by 0.95 a pass takes about
// 135 passes, so a search that goes on past this never finds a Kv.
constexpr int cMaxRaisePasses = 500;
// Steps of the other loops and bisections before a search counts as failed.
constexpr int cMaxSearchSteps = 10000;

struct ESearchFailed {};

} // namespace

TSuperCalcModule* TCustomMCM3ControlValves::DocumentModule() const {
    if (TSuperCalcModule* document = SuperCalcModule()) return document;
    return GetOwnerSuperCalcModule();
}

void TCustomMCM3ControlValves::SetApxValue(TCalcParameter* Item, Extended Value, bool Force,
                                           bool OnlyIfEmpty) {
    if (!Item) return;
    if (Force || (OnlyIfEmpty && MathUtil::IsNA(Item->GetCalcValue()) && IsAvail(Value)))
        Item->OverruleValue(Value, false);
    else if (!OnlyIfEmpty)
        Item->SetOverruled(false);
}

void TCustomMCM3ControlValves::SetTandPforStrokePos() {
    QObject* document = Document();
    TSuperCalcModule* doc = DocumentModule();
    auto* t1 = qobject_cast<TCalcParameter*>(T1ApX());
    auto* t2 = qobject_cast<TCalcParameter*>(t2ApX());
    if (!t1 || !t2) return;
    const int32_t phase = MultiStatusOf(Phase());
    const Extended t1x = DocumentValue(document, &IControlValveOwner::Gett1x);
    const Extended t2x = DocumentValue(document, &IControlValveOwner::Gett2x);
    // The triple point bounds the temperature from below.
    auto temperature = [&](Extended Value, const TCalcParameter* Item) {
        const Extended tt = CalcValueOf(Tt());
        if (IsAvail(tt) && IsAvail(Value) && MathUtil::CorrectedT(tt) > Value)
            return MathUtil::CorrectedT(tt);
        return Bounded(Value, Item);
    };
    if (doc) doc->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            if (phase != phMixPhaseV) t1->SetUserValue(temperature(t1x, t1));
            if (fFixedT2 || fIsPhaseMCM) {
                t2->OverruleValue(t1->GetCalcValue(), false);
            } else if (t2CanBeCalculated()) {
                t2->SetOverruled(false);
                t2->SetUserValue(temperature(t2x, t2));
            } else {
                t2->OverruleValue(temperature(t2x, t2), false);
            }
            P1ApX()->SetUserValue(DocumentValue(document, &IControlValveOwner::GetP1x));
            p2resApX()->SetUserValue(DocumentValue(document, &IControlValveOwner::GetPrx));
            // Without resistors the valve outlet pressure of point X is an
            // input of the point, but the item starts as a calculated one: a
            // user-only write would leave it without a value.
            if (!UseResistors()->GetChecked())
                p2ApX()->SetValue(DocumentValue(document, &IControlValveOwner::GetP2x));
        },
        [&] {
            if (doc) doc->EndSetValues();
        });

    // Saturation: a temperature a hair beyond the boiling point is taken to
    // lie on it.
    auto* tv = qobject_cast<TCalcParameter*>(Tv1ApX());
    const Extended tv1 = CalcValueOf(tv);
    if (phase == phMixPhaseV) {
        if (IsAvail(tv1)) {
            t1->SetOverruled(false);
            t1->SetUserValue(tv1);
        } else {
            t1->OverruleValue(Bounded(t1x, t1), false);
        }
        return;
    }
    if (!IsAvail(tv1) || MultiStatusOf(CalculatedPhase()) == cpZweiPhasig) return;
    // The saturated phase belongs to the substance module of point X.
    TCalcItem* saturatedItem = SaturatedPhase();
    if (IControlValveOwner* owner = IControlValveOwner::Of(document); !saturatedItem && owner) {
        if (auto* module = qobject_cast<TCalcModule*>(owner->GetCMSubstances(4)))
            saturatedItem = module->CalcItemByName(QStringLiteral("SaturatedPhase"));
    }
    auto* saturated = qobject_cast<TCustomCalcMultiSwitch*>(saturatedItem);
    const Extended p1 = ValueOf(P1ApX());
    const Extended pv1 = ValueOf(Pv1ApX());
    const Extended t1v = ValueOf(t1);
    const Extended t2v = ValueOf(t2);
    if (phase == phLiquid || phase == phMixPhaseG) {
        if ((IsAvail(t1v) && t1v > tv1 && Close(t1v, tv1)) ||
            (IsAvail(p1) && IsAvail(pv1) && p1 < pv1 && Close(p1, pv1))) {
            if (saturated) saturated->SetSwitchStatus(spLiquid);
            if (tv1 < t1v) t1->SetUserValue(tv1);
        }
        if (IsAvail(t2v) && t2v > tv1 && Close(t2v, tv1)) {
            if (saturated) saturated->SetSwitchStatus(spLiquid);
            t2->SetUserValue(tv1);
        }
    } else {
        const Extended tc = CalcValueOf(Tc());
        if ((IsAvail(t1v) && t1v < tv1 && Close(t1v, tv1)) ||
            (IsAvail(p1) && IsAvail(pv1) && IsAvail(tc) && p1 > pv1 && t1v < tc && Close(p1, pv1))) {
            if (saturated) saturated->SetSwitchStatus(spVapour);
            if (tv1 > t1v) t1->SetUserValue(tv1);
        }
        if (IsAvail(t2v) && t2v < tv1 && Close(t2v, tv1)) {
            if (saturated) saturated->SetSwitchStatus(spVapour);
            t2->SetUserValue(tv1);
        }
    }
}

void TCustomMCM3ControlValves::CalculateStrokePos(Extended qi, Extended& kvi, Extended& hi) {
    kvi = NA();
    hi = NA();
    TSuperCalcModule* doc = DocumentModule();
    QObject* document = Document();
    if (doc) doc->BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            if (!Optimization()->GetChecked() ||
                !AskDocument(document, &IControlValveOwner::GetCharIsPossible))
                return;
            SetDocumentValue(document, &IControlValveOwner::SetQmx, qi);
            fpApX()->SetIsUsed(true);
            const Extended fp = ValueOf(fpApX());
            if (IsAvail(fp) && fp < 0.9L) QmApX()->SetValue(qi / 2.1L);
            QmApX()->SetValue(qi);
            SetTandPforStrokePos();
            auto transfer = [&](bool CheckAvail) {
                SetxFGforStrokePos(CheckAvail);
                const int32_t phase = MultiStatusOf(Phase());
                if (phase > phGasOp)
                    SetTwoPhaseDataForStrokePos(CheckAvail);
                else if (phase >= phVapour)
                    SetGasDataForStrokePos(CheckAvail);
                else if (phase == phLiquid)
                    SetLiquidDataForStrokePos(CheckAvail);
                SetDataForStrokePos(CheckAvail);
            };
            for (bool checkAvail : {false, true}) {
                if (doc) doc->BeginSetValues();
                CompCalcLink::TryFinally([&] { transfer(checkAvail); },
                                         [&] {
                                             if (doc) doc->EndSetValues();
                                         });
            }
            if (UseResistors()->GetChecked()) {
                const Extended p1 = ValueOf(P1ApX());
                const Extended pr = ValueOf(p2resApX());
                if (!(p1 >= pr)) return;
            }
            kvi = kvApX()->GetCalcValue();
            hi = hApX()->GetCalcValue();
        },
        [&] {
            if (doc) doc->EndUpdate(false);
        });
}

// ---- maximum and minimum flow ---------------------------------------------------------

bool TCustomMCM3ControlValves::GetQmTooHighApx() const {
    TCalcModule* step = nullptr;
    if (IControlValveOwner* owner = IControlValveOwner::Of(Document()))
        step = qobject_cast<TCalcModule*>(owner->GetCMControlValves(4));
    if (const auto* sizing = qobject_cast<const TCMControlValves*>(step))
        return sizing->QmTooHigh();
    return step && step->property("QmTooHigh").toBool();
}

bool TCustomMCM3ControlValves::PressureLimitReached() const {
    if (!UseResistors()->GetChecked()) return false;
    const Extended p1 = ValueOf(P1ApX());
    const Extended p2 = p2ApX()->GetCalcValue();
    const Extended pr = ValueOf(p2resApX());
    if (!IsAvail(p1)) return false;
    return (IsAvail(p2) && p1 <= p2) || (IsAvail(pr) && p1 <= pr) || (IsAvail(pr) && !IsAvail(p2));
}

void TCustomMCM3ControlValves::CalculateMaxValues(bool ReducedStroke, bool DoUpdate,
                                                  Extended& qmLim, Extended& hLim) {
    if (OwnedByControlValveDocument() || !GetActive()) return;
    fQmTooHighChar = false;
    QObject* document = Document();
    const Extended n = ValidOps(*this);
    if (!IsAvail(n) || !(n > 0) || !Optimization()->GetChecked() ||
        !AskDocument(document, &IControlValveOwner::GetCharIsPossible))
        return;
    BeginUpdate();
    TellDocument(document, &IControlValveOwner::SetApxParametersUsed, true);
    fFixedT2 = true;
    CompCalcLink::TryFinally(
        [&] {
            try {
                SearchMaxFlow(ReducedStroke, qmLim, hLim);
            } catch (...) {
                qmLim = NA();
                hLim = 100;
            }
        },
        [&] {
            TellDocument(document, &IControlValveOwner::SetApxParametersUsed, false);
            CheckQMax();
            fFixedT2 = false;
            EndUpdate(DoUpdate);
        });
}

void TCustomMCM3ControlValves::SearchMaxFlow(bool ReducedStroke, Extended& qmLim,
                                             Extended& hLim) {
    const Extended kvsValue = kvs()->GetCalcValue();
    if (!IsAvail(kvsValue)) {
        qmLim = NA();
        hLim = 100;
        return;
    }
    Extended K = kvsValue;
    const Extended limit = kvLimit()->GetCalcValue();
    if (ReducedStroke && UsekvLimit()->GetChecked() && IsAvail(limit) && limit < kvsValue)
        K = limit;
    const Extended kv1 = ValueOf(kv());
    if (MathUtil::Equal(kv1, K, 8)) K = kv1 * 1.00001L;

    const Extended q1 = ValueOf(Qm());
    const Extended axValue = ValueOf(ax());
    const Extended a1Value = ValueOf(a1());
    Extended U = !IsAvail(axValue)             ? q1 * 1000
                 : UseResistors()->GetChecked() ? q1 * axValue * 1.99999999L
                                                : q1 * axValue * 0.99999999L;
    Extended L = IsAvail(a1Value) && a1Value > 0.001L ? q1 * a1Value / 0.99999999L : q1 / 1000;

    struct {
        Extended q = 0, kv = 0, h = 0;
    } best;
    const Extended digits = BasicDecl::cDigits();
    Extended kvq = NA(), hq = NA();
    auto tryQ = [&](Extended q) {
        CalculateStrokePos(q, kvq, hq);
        if (IsAvail(kvq) && IsAvail(hq) && q > best.q && kvq > best.kv &&
            (kvq <= K || MathUtil::Equal(kvq, K, digits)) && hq > best.h &&
            (hq <= 100 || MathUtil::Equal(hq, 100, digits)))
            best = {q, kvq, hq};
    };

    Extended q = q1;
    tryQ(q);
    if (IsAvail(kvq)) q = q * MathUtil::Quot(K, kvq) * 0.25L;
    if (q > U) q = U;
    tryQ(q);
    Extended kvc = best.kv;
    bool reached = false;
    if (K > kvc) {
        int passes = 0;
        while (kvc < K && q < U) {
            if (++passes > cMaxRaisePasses) throw ESearchFailed{};
            q = std::min(2 * q, U);
            tryQ(q);
            kvc = kvq;
            if (IsAvail(kvq) || PressureLimitReached()) continue;
            const Extended h1 = ValueOf(h());
            if (!IsAvail(h1) || h1 > 100) {
                U = 0.95L * U;
            } else if (U == q1) {
                reached = true;
                break;
            } else {
                U = q1;
            }
            q = U / 2;
            kvc = K / 2;
        }
    } else {
        int steps = 0;
        while (kvc >= K && q > L) {
            if (++steps > cMaxSearchSteps) throw ESearchFailed{};
            q = std::max(q / 2, L);
            tryQ(q);
            kvc = kvq;
            if (IsAvail(kvq)) continue;
            L = L / 0.95L;
            if (L > U) {
                reached = true;
                break;
            }
            q = 2 * L;
            kvc = 2 * K;
        }
        q = 2 * q;
    }
    if (reached) {
        qmLim = ValueOf(Qm());
        hLim = ValueOf(h());
        return;
    }
    // Bisection between a feasible and an infeasible flow; each evaluated
    // point leaves its stroke in Stroke.
    auto bisect = [&](Extended lo, Extended hi, Extended& Stroke) {
        for (int step = 0; step < cMaxSearchSteps; ++step) {
            if (MathUtil::Equal(lo, hi, 4)) return lo;
            const Extended m = (lo + hi) / 2;
            Extended kvm = NA(), hm = NA();
            CalculateStrokePos(m, kvm, hm);
            Stroke = hm;
            if (MathUtil::Equal(kvm, K, 3) && IsAvail(hm)) return m;
            if (IsAvail(hm) && IsAvail(kvm) && kvm <= K)
                lo = m;
            else
                hi = m;
        }
        throw ESearchFailed{};
    };
    Extended stroke = NA();
    if (best.q > 0) {
        CalculateStrokePos(best.q, kvq, hq);
        stroke = best.h;
        qmLim = bisect(best.q, q, stroke);
        const Extended fp = ValueOf(fpApX());
        fQmTooHighChar = GetQmTooHighApx() || (stroke < 99 && fp < 0.95L);
    } else {
        qmLim = bisect(q / 2, q, stroke);
    }
    hLim = stroke;
}

void TCustomMCM3ControlValves::CalculateQMin() {
    QObject* document = Document();
    BeginUpdate();
    TellDocument(document, &IControlValveOwner::SetApxParametersUsed, true);
    fFixedT2 = true;
    CompCalcLink::TryFinally(
        [&] {
            const Extended n = ValidOps(*this);
            if (!(IsAvail(n) && n > 0) || !Optimization()->GetChecked() ||
                !AskDocument(document, &IControlValveOwner::GetCharIsPossible))
                return;
            try {
                QMin()->SetValue(0.999L * SearchMinFlow());
            } catch (...) {
                QMin()->SetValue(NA());
            }
        },
        [&] {
            TellDocument(document, &IControlValveOwner::SetApxParametersUsed, false);
            fFixedT2 = false;
            EndUpdate(false);
        });
}

Extended TCustomMCM3ControlValves::SearchMinFlow() {
    const Extended kMin = GetMinKv();
    const Extended qMax = ValueOf(QMax());
    const Extended R = IsAvail(qMax) ? qMax : ValueOf(Qm());
    const Extended a1Calc = a1()->GetCalcValue();
    Extended F = IsAvail(ValueOf(a1())) ? std::max(Qm()->GetCalcValue() * a1Calc, Extended(1E-20L))
                                        : Extended(1E-20L);
    const Extended S = R / 200;
    Extended q = GetMinQAp();
    Extended kvq = NA(), hq = NA();
    CalculateStrokePos(q, kvq, hq);
    bool floor = false;
    int steps = 0;
    if (kvq <= kMin) {
        while (kvq < kMin && IsAvail(hq)) {
            if (++steps > cMaxSearchSteps) throw ESearchFailed{};
            q += S;
            CalculateStrokePos(q, kvq, hq);
        }
        q = q / 2;
    } else {
        while (kvq > kMin && !MathUtil::Equal(kvq, kMin, 3) && hq > 0 && q > F) {
            if (++steps > cMaxSearchSteps) throw ESearchFailed{};
            q = q / 2;
            CalculateStrokePos(q, kvq, hq);
            if (IsAvail(kvq)) continue;
            if (R < F) {
                floor = true;
                break;
            }
            F += R / 333;
            q = 2 * F;
            kvq = 2 * kMin;
        }
    }
    if (floor) return GetMinQAp();
    Extended lo = q, hi = 2 * q;
    for (int step = 0; step < cMaxSearchSteps; ++step) {
        if (MathUtil::Equal(lo, hi, 4)) return lo;
        const Extended m = (lo + hi) / 2;
        Extended kvm = NA(), hm = NA();
        CalculateStrokePos(m, kvm, hm);
        if (MathUtil::Equal(kvm, GetMinKv(), 2.5L)) return m;
        if (!IsAvail(kvm) || kvm < GetMinKv())
            lo = m;
        else
            hi = m;
    }
    throw ESearchFailed{};
}

// ---- medium data of point X -----------------------------------------------------------

TCalcParameter* TCustomMCM3ControlValves::ParamNamed(const char* Name) const {
    return CompCalcLink::ParameterCast(Named(QLatin1String(Name)));
}

bool TCustomMCM3ControlValves::ForcedByUser(const char* Name) const {
    const TCalcItem* item = Named(QLatin1String(Name));
    return item && item->GetInputState() == isUser;
}

bool TCustomMCM3ControlValves::ForcedByPv(const char* Name) const {
    // Name is the point-1 item; its copies at points 2 and 3 force too when
    // those points take part.
    const Extended n = ValidOps(*this);
    const QByteArray base(Name);
    return ForcedByUser(Name) ||
           (ForcedByUser((base + "Ap2").constData()) && IsAvail(n) && n > 1) ||
           (ForcedByUser((base + "Ap3").constData()) && IsAvail(n) && n > 2);
}

void TCustomMCM3ControlValves::CopyToApx(const char* Target, const char* Source, bool Force,
                                         bool CheckAvail) {
    SetApxValue(ParamNamed(Target), ValueOf(Named(QLatin1String(Source))), Force, CheckAvail);
}

void TCustomMCM3ControlValves::SetxFGforStrokePos(bool CheckAvail) {
    TCalcParameter* xfg = xFGApX();
    if (!xfg) return;
    const bool calculable = xFGCanBeCalculated();
    if (calculable)
        xfg->SetOverruled(false);
    else
        xfg->IsNotLongerCalculated();
    const int32_t phase = MultiStatusOf(Phase());
    const bool twoPhase = phase == phMixPhaseV || phase == phMixPhaseG ||
                          (phase == phLiquid && MultiStatusOf(FlowStateApX()) == fsFlashing);
    if (!twoPhase) {
        if (IsAvail(xfg->GetValue())) xfg->OverruleValue(NA(), false);
        return;
    }
    if (calculable && (!CheckAvail || IsAvail(xfg->GetCalcValue()))) return;
    Extended value = DocumentValue(Document(), &IControlValveOwner::GetxFGx);
    if (!IsAvail(value)) {
        value = NA();
        for (const char* suffix : {"Ap2", "", "Ap3"}) {
            const QByteArray sfx(suffix);
            const TCalcItem* item = Named(QLatin1String("xFG" + sfx));
            if (!item || !IsAvail(ValueOf(item)) ||
                !(item->GetUtilized() || item->GetSetByProgram()))
                continue;
            if (item->GetSetByProgram())
                value = ValueOf(item);
            else
                value =
                    MCMControlValves::ApproxXfg(ValueOf(p2ApX()), ValueOf(t2ApX()), ValueOf(item),
                                                ValueOf(Named(QLatin1String("p2" + sfx))),
                                                ValueOf(Named(QLatin1String("t2" + sfx))));
            break;
        }
    }
    xfg->OverruleValue(value, false);
}

void TCustomMCM3ControlValves::SetTwoPhaseDataForStrokePos(bool CheckAvail) {
    QObject* document = Document();
    const bool force = ForcedByPv("Pv1");
    SetApxValue(Pv1ApX(), DocumentValue(document, &IControlValveOwner::GetPv1x), force, CheckAvail);
    SetApxValue(pv2ApX(), DocumentValue(document, &IControlValveOwner::Getpv2x), force, CheckAvail);
}

void TCustomMCM3ControlValves::CopyCommonDataToApx(bool CheckAvail) {
    for (const char* name : {"Cf", "cf2", "cf2Star", "kappa2Star"})
        CopyToApx((QByteArray(name) + "ApX").constData(), name, ForcedByUser(name), CheckAvail);
}

void TCustomMCM3ControlValves::SetLiquidDataForStrokePos(bool CheckAvail) {
    SetTwoPhaseDataForStrokePos(CheckAvail);
    CopyToApx("Rho1ApX", "Rho1", ForcedByUser("Rho1"), CheckAvail);
    const Extended rho1 = ValueOf(Rho1());
    if (MultiStatusOf(FlowStateApX()) == fsFlashing) {
        TCalcItem* rho2 = this->rho2();
        if (TCalcItem* rho2X = rho2ApX(); rho2X && rho2 && rho2->GetInputState() == isCalculated)
            rho2X->SetInputState(isCalculated);
        const Extended approx = UBasicCalculation::ApproxDensityOfGas(
            ValueOf(p2ApX()), ValueOf(t2ApX()), ValueOf(rho2Star()), ValueOf(p2()), ValueOf(t2()),
            ValueOf(Z2ApX()), ValueOf(Z2()));
        SetApxValue(rho2StarApX(), approx, ForcedByUser("rho2Star"), CheckAvail);
    } else {
        SetApxValue(rho2ApX(), rho1, ForcedByUser("rho2"), CheckAvail);
        SetApxValue(rho2StarApX(), rho1,
                    ForcedByUser("rho2Star") || MultiStatusOf(FlowState()) == fsFlashing,
                    CheckAvail);
    }
    for (const char* name : {"xConc", "Z1", "Z2"})
        CopyToApx((QByteArray(name) + "ApX").constData(), name, ForcedByUser(name), CheckAvail);
    CopyCommonDataToApx(CheckAvail);
}

void TCustomMCM3ControlValves::SetGasDataForStrokePos(bool CheckAvail) {
    SetTwoPhaseDataForStrokePos(CheckAvail);
    TCalcParameter* phiRel = PhiRelApX();
    SetApxValue(phiRel, DocumentValue(Document(), &IControlValveOwner::GetphiRelx),
                ForcedByPv("PhiRel"), CheckAvail);
    if (TCalcParameter* phiRel2 = PhiRel2ApX()) {
        const Extended phi = CalcValueOf(phiRel);
        const Extended p2x = p2ApX()->GetCalcValue();
        const Extended p1x = P1ApX()->GetCalcValue();
        const bool all = IsAvail(phi) && IsAvail(p2x) && IsAvail(p1x) && p1x != 0;
        phiRel2->OverruleValue(all ? phi * p2x / p1x : NA(), true);
    }
    for (const char* name : {"Z1", "Z2", "Kappa1"})
        CopyToApx((QByteArray(name) + "ApX").constData(), name, ForcedByUser(name), CheckAvail);
    auto v = [&](const char* Name) { return ValueOf(Named(QLatin1String(Name))); };
    struct Density {
        const char *Target, *Ref, *P, *T, *PRef, *TRef, *Z, *ZRef;
    };
    for (const Density& d : {Density{"Rho1ApX", "Rho1", "P1ApX", "T1ApX", "P1", "T1", "Z1ApX", "Z1"},
                             Density{"rho2ApX", "rho2", "p2ApX", "t2ApX", "p2", "t2", "Z2ApX", "Z2"},
                             Density{"rho2StarApX", "rho2Star", "p2ApX", "t2ApX", "p2", "t2",
                                     "Z2ApX", "Z2"}})
        SetApxValue(ParamNamed(d.Target),
                    UBasicCalculation::ApproxDensityOfGas(v(d.P), v(d.T), v(d.Ref), v(d.PRef),
                                                          v(d.TRef), v(d.Z), v(d.ZRef)),
                    ForcedByUser(d.Ref), CheckAvail);
    CopyCommonDataToApx(CheckAvail);
}

void TCustomMCM3ControlValves::SetDataForStrokePos(bool CheckAvail) {
    if (MultiStatusOf(ViscosityType()) == vtKinematic)
        CopyToApx("Ny1ApX", "Ny1", ForcedByUser("Ny1"), CheckAvail);
    else
        CopyToApx("Eta1ApX", "Eta1", ForcedByUser("Eta1"), CheckAvail);
}

// ---- suggested Kvs --------------------------------------------------------------------

namespace {
// Cv per Kv: the suggestion is rounded in the unit the user sees.
constexpr Extended cCvPerKv = 1.15609922074612L;
} // namespace

Extended TCustomMCM3ControlValves::RoundSuggestedKvs(Extended K, bool InCv) {
    if (!IsAvail(K)) return K;
    if (!InCv) return MathUtil::RoundSignificant(K * 1.1L, 2);
    return MathUtil::RoundSignificant(K * cCvPerKv * 1.1L, 2) / cCvPerKv;
}

void TCustomMCM3ControlValves::CalculateKvsOpt() {
    if (fIsPhaseMCM) return;
    TCalcParameter* sugg = KvsSuggOpt();
    TCalcParameter* stroke = hSuggOpt();
    const Extended n = ValidOps(*this);
    const Extended kv1 = ValueOf(kv());
    const Extended dnv = ValueOf(DNV());
    if (!(Optimization()->GetChecked() && IsAvail(n) && n > 1 && IsAvail(kv1) &&
          (!IsAvail(dnv) || kv1 < dnv * dnv * 0.25L))) {
        sugg->SetUtilized(false);
        stroke->SetUtilized(false);
        kvsSuggMin()->SetUtilized(true);
        kvsSuggMax()->SetUtilized(true);
        return;
    }
    CheckIfCharIsPossible();
    const Extended nCalc = CalcValueOf(NoOfValidOps());
    if (!fCharIsPossible && !(nCalc > 2)) {
        sugg->AssignValue(NA(), 0, true);
        stroke->AssignValue(NA(), 0, true);
        return;
    }
    sugg->SetUtilized(true);
    stroke->SetUtilized(true);
    kvsSuggMin()->SetUtilized(false);
    kvsSuggMax()->SetUtilized(false);
    if (!GetActive()) return;

    Extended K = NA(), S = NA();
    if (IsAvail(ValueOf(Qm())) && IsAvail(n) && n > 1) {
        if (IControlValveOwner* owner = IControlValveOwner::Of(Document()))
            owner->CheckCMCharValues();
        const Extended aMinValue = aMin()->GetCalcValue();
        if (IsAvail(aMinValue) && aMinValue < 100 &&
            !(UseResistors()->GetChecked() && Flashing()->GetChecked()))
            CalculateStrokePos(ValueOf(Qm()) / (1 - aMinValue / 100), K, S);
        if (IsAvail(K) && !(K < kv1)) {
            if (K > kv1 * 3 / 1.1L) K = kv1 * 3 / 1.1L;
        } else if (IsAvail(K) || !(aMinValue > 10)) {
            K = kv1 * 1.3L / 1.1L;
        }
        if (IsAvail(K)) {
            K = RoundSuggestedKvs(K, sugg->GetCalcUnitNo() != 0);
            S = NA();
            try {
                tControlValve::CalculateStroke(
                    S, ValueOf(Phi0()), K, ValueOf(kvs()),
                    static_cast<teCharacteristicType>(std::max(0, MultiStatusOf(CharacteristicType()))),
                    ValveType()->GetValveDescription(), Origin()->GetChecked());
            } catch (...) {
                S = NA();
            }
        }
    }
    sugg->AssignValue(K, 0, true);
    stroke->AssignValue(S, 0, true);
}
