// The characteristic side of the control-valve main module: the recommended
// inherent characteristic of the control task, the test that the operating
// points describe one static system curve, the smallest controllable Kv of
// the chosen valve, the smallest open flow of the points, the judgement of a
// found maximum flow and the exchange of the stored outlet pressures when
// the resistor switch changes. Items are found by their published names; a
// name the module does not hold is skipped.
#include "modules/controlvalves/MCMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QMetaObject>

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

bool IsChecked(const TCalcItem* Item) {
    const auto* s = qobject_cast<const TCalcSwitch*>(Item);
    return s && s->GetChecked();
}

int32_t StatusOf(const TCalcItem* Item) {
    const auto* s = qobject_cast<const TCustomCalcMultiSwitch*>(Item);
    return s ? s->GetSwitchStatus() : -1;
}

Extended ValueOf(const TCalcItem* Item) {
    const auto* p = qobject_cast<const TCalcParameter*>(Item);
    return p ? p->GetValue() : NA();
}

Extended CalcValueOf(const TCalcItem* Item) {
    const auto* p = qobject_cast<const TCalcParameter*>(Item);
    return p ? p->GetCalcValue() : NA();
}

// A Boolean query of the document; false without it.
bool AskDocument(QObject* Document, const char* Operation) {
    if (!Document) return false;
    const QByteArray signature = QByteArray(Operation) + "()";
    if (Document->metaObject()->indexOfMethod(signature.constData()) < 0) return false;
    bool result = false;
    if (!QMetaObject::invokeMethod(Document, Operation, Qt::DirectConnection,
                                   Q_RETURN_ARG(bool, result)))
        return false;
    return result;
}

void TellDocument(QObject* Document, const char* Operation, bool Value) {
    if (!Document) return;
    const QByteArray signature = QByteArray(Operation) + "(bool)";
    if (Document->metaObject()->indexOfMethod(signature.constData()) < 0) return;
    QMetaObject::invokeMethod(Document, Operation, Qt::DirectConnection, Q_ARG(bool, Value));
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
    const int32_t control = StatusOf(Control());
    if (control == coFlow && StatusOf(SetPoint()) == spVariable &&
        StatusOf(Measurement()) == mmPropDp)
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
    if (AskDocument(document, "GetControlDP")) {
        for (TCalcItem* slope : slopes) slope->SetUtilized(slope == dq2dh());
        result = RecommendedFromAuthority();
    } else {
        TCalcItem* shown = dqdh();
        if (AskDocument(document, "GetShowDP1DH"))
            shown = dp1dh();
        else if (AskDocument(document, "GetShowDP2DH"))
            shown = dp2dh();
        else if (AskDocument(document, "GetShowDdPDH"))
            shown = ddpdh();
        for (TCalcItem* slope : slopes) slope->SetUtilized(slope == shown);
        const int32_t control = StatusOf(Control());
        if (control == coPressure ||
            (control == coFlow && StatusOf(ControlRange()) != coFullRange))
            result = rcCiBased;
        else if ((control == coFlow && StatusOf(SetPoint()) == spVariable) ||
                 (control == coTemperature && StatusOf(ApplicationOf()) == apSuperHeater &&
                  StatusOf(HeaterDisturbance()) == hdProduct) ||
                 (control == coLevel && StatusOf(LevelDisturbance()) == ldDischarge))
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
        TCalcItem* c1 = Named(QStringLiteral("xConc"));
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
    const int32_t phase = StatusOf(Named(QStringLiteral("Phase")));
    const Extended n = ValidOps(*this);
    if (phase < 0 || phase == phUndef || !IsAvail(n) || !(n > 0))
        fCharIsPossible = false;
    else if (!OverruleTest({"fl2", "Kc", "zy", "xt", "fd"}))
        fCharIsPossible = false;

    auto tooMany = [&](const char* Switch) {
        if (!IsChecked(Named(QLatin1String(Switch)))) return;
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
        AskDocument(document, "GetCharIsPossible")) {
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
    TellDocument(document, "SetQmaxOutDated", false);
}

// ---- outlet pressures around a change of the resistor switch --------------------------

void TCustomMCM3ControlValves::GetPressureStore() {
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
