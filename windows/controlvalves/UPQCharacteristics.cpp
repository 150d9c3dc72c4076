#include "windows/controlvalves/UPQCharacteristics.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/uControlValves.h"

#include <cmath>
#include <exception>

using MathUtil::IsAvail;

namespace {

TCalcParameter* Param(TCustomSCM3ControlValves* Document, const char* Name) {
    return qobject_cast<TCalcParameter*>(Document->CalcItemByName(QLatin1String(Name)));
}

Extended CalcValueOf(TCustomSCM3ControlValves* Document, const char* Name) {
    TCalcParameter* param = Param(Document, Name);
    return param ? param->GetCalcValue() : MathUtil::NA();
}

void SetUserValue(TCustomSCM3ControlValves* Document, const char* Name, Extended Value) {
    if (TCalcParameter* param = Param(Document, Name))
        param->SetValuesParallel(Value, isUser, param->GetCalcUnitNo(), false);
}

void SetSwitch(TCustomSCM3ControlValves* Document, const char* Name, bool Value) {
    if (auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name))))
        item->SetChecked(Value);
}

void SetListSwitch(TCustomSCM3ControlValves* Document, const char* Name, int32_t Value) {
    if (auto* item = qobject_cast<TCalcListSwitch*>(Document->CalcItemByName(QLatin1String(Name))))
        item->SetSwitchStatus(Value);
}

// The copies calculate operating point 1 alone, without the optimisation
// that would move the valve's data. Point 3 goes before point 2: switching
// point 2 off while point 3 is on would ask the user whether to keep point
// 3's data, a question about a copy nobody sees.
void PrepareCopy(TCustomSCM3ControlValves* Copy) {
    Copy->SetUseHistory(false);
    Copy->SetNoOptimization(true);
    Copy->BeginSetValues();
    for (const char* name : {"UseXthOp", "Use3rdOp", "Use2ndOp", "Optimization", "UseReliability"})
        SetSwitch(Copy, name, false);
    Copy->EndSetValues();
}

TCustomSCM3ControlValves* CopyOf(TCustomSCM3ControlValves* Document,
                                 TCalcMessageContainer* Messages) {
    TAncestorCalcModule* clone = nullptr;
    Document->Clone(nullptr, clone, Messages);
    auto* copy = qobject_cast<TCustomSCM3ControlValves*>(clone);
    if (!copy) {
        delete clone;
        return nullptr;
    }
    copy->SetActive(true);
    PrepareCopy(copy);
    return copy;
}

} // namespace

// ---- the characteristic -------------------------------------------------------------

tPQCharacteristics::tPQCharacteristics()
    : fMessages(std::make_unique<TCalcMessageContainer>()), fMaxh(MathUtil::NA()),
      fMinhi(MathUtil::NA()), fp1(MathUtil::NA()), fp2(MathUtil::NA()), ft1(MathUtil::NA()) {
    fHOverQ.fill(MathUtil::NA());
    Valid = false;
}

tPQCharacteristics::~tPQCharacteristics() {
    fSCMClone.reset();
    fSCMCopy.reset();
}

bool tPQCharacteristics::Init(TCustomSCM3ControlValves* Document) {
    fSCMClone.reset();
    fSCMCopy.reset();
    Valid = false;
    if (!Document) return false;
    GUID = Document->GetGUID();
    fSCMCopy.reset(CopyOf(Document, fMessages.get()));
    fSCMClone.reset(CopyOf(Document, fMessages.get()));
    return fSCMCopy && fSCMClone;
}

bool tPQCharacteristics::CalculateCurves(const QString& ATitle, bool /*Silent*/) {
    Title = ATitle;
    Valid = false;
    fMaxh = fMinhi = MathUtil::NA();
    fHOverQ.fill(MathUtil::NA());
    for (tAStrokePos& pos : fPositions)
        pos = tAStrokePos{};
    TCustomSCM3ControlValves* copy = fSCMCopy.get();
    if (!copy || !copy->MCMControlValves1()) return false;
    fp1 = CalcValueOf(copy, "P1");
    fp2 = CalcValueOf(copy, "p2");
    ft1 = CalcValueOf(copy, "t1");
    TCustomMCM3ControlValves* m = copy->MCMControlValves1();
    const auto characteristic =
        static_cast<teCharacteristicType>(m->CharacteristicType()->GetSwitchStatus());
    const Extended kvs = m->kvs()->GetCalcValue();
    const Extended phi0 = m->Phi0()->GetValue();
    const tValveDescription* valve = m->ValveType()->GetValveDescription();
    const bool origin = m->Origin()->Checked();
    if (!IsAvail(kvs) || !IsAvail(fp1) || !IsAvail(fp2)) return false;

    // The copy now sizes the flow of a given Kv at the fixed pressures.
    copy->BeginSetValues();
    SetListSwitch(copy, "WhatToCalculate", 1);
    SetListSwitch(copy, "P2OrDp", 0);
    copy->EndSetValues();
    for (int32_t i = 0; i < cPositions; ++i) {
        tAStrokePos& pos = fPositions[std::size_t(i)];
        pos.h = i;
        Extended kv = 0;
        try {
            kv = tControlValve::CalculateKvByStroke(characteristic, Extended(i) / 100, kvs, phi0,
                                                    valve, origin);
        } catch (const std::exception&) {
            kv = MathUtil::NA();
        }
        pos.kv = kv;
        if (!IsAvail(kv) || kv <= 0) continue;
        try {
            SetUserValue(copy, "kv", kv);
            pos.qm = CalcValueOf(copy, "qm");
        } catch (const std::exception&) {
            pos.qm = MathUtil::NA();
        }
        pos.Valid = IsAvail(pos.qm) && pos.qm > 0;
        if (!pos.Valid) continue;
        if (!IsAvail(fMinhi)) fMinhi = pos.h;
        fMaxh = pos.h;
    }
    if (!IsAvail(fMaxh)) return false;
    const Extended q100 = fPositions[std::size_t(fMaxh)].qm;
    for (tAStrokePos& pos : fPositions)
        pos.qq100 = pos.Valid ? pos.qm / q100 * 100 : MathUtil::NA();
    // The inverse table: the stroke of each percent of the largest flow,
    // along the rising part of the characteristic.
    for (int32_t a = 0; a < cPositions; ++a) {
        const Extended wanted = a;
        for (int32_t i = int32_t(fMinhi); i < int32_t(fMaxh); ++i) {
            const tAStrokePos& lo = fPositions[std::size_t(i)];
            const tAStrokePos& hi = fPositions[std::size_t(i + 1)];
            if (!lo.Valid || !hi.Valid) continue;
            if (wanted >= lo.qq100 && wanted <= hi.qq100 && hi.qq100 > lo.qq100) {
                fHOverQ[std::size_t(a)] = lo.h + (wanted - lo.qq100) / (hi.qq100 - lo.qq100);
                break;
            }
        }
    }
    if (!IsAvail(fHOverQ[100])) fHOverQ[100] = fMaxh;
    Valid = true;
    return true;
}

// ---- the ruler ------------------------------------------------------------------------

tPQRuler::tPQRuler(tPQCharacteristics* ACharacteristics) : fCharacteristics(ACharacteristics) {}

tPQRuler::~tPQRuler() {
    fCharacteristics = nullptr;
}

void tPQRuler::SetCharacteristics(tPQCharacteristics* Value) {
    fCharacteristics = Value;
}

Extended tPQRuler::MaxH() const {
    return fCharacteristics ? fCharacteristics->Maxh() : MathUtil::NA();
}

void tPQRuler::SetH(Extended Value) {
    const Extended maxH = MaxH();
    if (!fCharacteristics || !IsAvail(maxH) || Value < 0 || Value > maxH || Value == fh) return;
    fh = Value;
    int32_t a = int32_t(std::nearbyint(fh * 100 / 100));
    const auto& positions = fCharacteristics->Positions();
    const auto valid = [&positions](int32_t i) {
        return i >= 0 && i < tPQCharacteristics::cPositions && positions[std::size_t(i)].Valid;
    };
    if (!valid(a)) {
        fIndex = -1;
        return;
    }
    fIndex = a;
    int32_t b = a + 1;
    if (positions[std::size_t(a)].h > fh) {
        b = a - 1;
        a = b;
    }
    if (b >= 0 && b <= 100 && valid(b) && valid(a) && a + 1 < tPQCharacteristics::cPositions) {
        fIndex = a;
        const Extended span = positions[std::size_t(a + 1)].h - positions[std::size_t(a)].h;
        fx = span != 0 ? (fh - positions[std::size_t(a)].h) / span : 0;
    } else {
        fx = 0;
    }
}

void tPQRuler::SetHViaQ(Extended Fraction) {
    if (!fCharacteristics) return;
    const int32_t a = int32_t(std::trunc(Fraction * 100));
    if (a >= 100 || a < 0) return;
    const auto& table = fCharacteristics->HOverQ();
    const Extended lo = table[std::size_t(a)];
    const Extended hi = table[std::size_t(a + 1)];
    if (!IsAvail(lo) || !IsAvail(hi)) return;
    SetH(lo + (Fraction - Extended(a) / 100) * 100 * (hi - lo));
}

Extended tPQRuler::Interpolated(Extended tAStrokePos::*Field, Extended Missing) const {
    if (!fCharacteristics || fIndex < 0) return Missing;
    const auto& positions = fCharacteristics->Positions();
    const Extended v = positions[std::size_t(fIndex)].*Field;
    if (fx > 0 && fIndex + 1 < tPQCharacteristics::cPositions)
        return v + fx * (positions[std::size_t(fIndex + 1)].*Field - v);
    return v;
}

Extended tPQRuler::qm() const {
    return Interpolated(&tAStrokePos::qm, 0);
}

Extended tPQRuler::GetQQ100() const {
    return Interpolated(&tAStrokePos::qq100, MathUtil::NA());
}

void tPQRuler::DoActualizeValues() {
    TCustomSCM3ControlValves* clone = fCharacteristics ? fCharacteristics->SCMClone() : nullptr;
    if (!clone) return;
    clone->BeginSetValues();
    try {
        if (fIndex < 0) {
            for (const char* name : {"qm", "qq100"})
                if (TCalcParameter* param = Param(clone, name)) param->SetValue(MathUtil::NA());
        } else {
            SetListSwitch(clone, "P2OrDp", 0);
            SetUserValue(clone, "qm", qm());
            SetUserValue(clone, "t1", fCharacteristics->t1());
            SetUserValue(clone, "P1", fCharacteristics->p1());
            SetUserValue(clone, "p2", fCharacteristics->p2());
        }
    } catch (...) {
        clone->EndSetValues();
        throw;
    }
    clone->EndSetValues();
    // A plain value the clone does not calculate itself.
    if (TCalcParameter* param = Param(clone, "qq100")) param->SetValue(GetQQ100());
}
