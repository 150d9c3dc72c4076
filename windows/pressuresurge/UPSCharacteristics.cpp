/*
 * Holds the data side of the pressure-surge curves: a private copy of the document, and a ruler
 * that turns a position into values. Init clones the document and matches the ruler module's units
 * to it, after which CalculateCurves checks that the copy's series are valid. tPSRuler then maps a
 * percentage to a time, the time to an index and fraction in the pressure series, and uses these
 * two for all three curves. DoActualizeValues writes the results into the tCMRuler module, from
 * where the windows read them.
 */
#include "windows/pressuresurge/UPSCharacteristics.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/PointSeries.h"
#include "modules/pressuresurge/SCMPressureSurge.h"

#include <cmath>
#include <exception>

using MathUtil::IsNA;

namespace fPSChart2 {

tCMRuler::tCMRuler(QObject* AOwner) : TCalcModule(AOwner) {
    fts1 = new TOutputParameter(this, qTime);
    fp1max = new TOutputParameter(this, qPressureBar);
    fqv = new TOutputParameter(this, qVolumeFlowrate);
    fQm = new TOutputParameter(this, qMassFlowrate);
    const struct {
        TOutputParameter* Item;
        const char* Caption;
        const char* Short;
    } texts[] = {{fts1, "Effektive Schliesszeit der Armatur", "tS"},
                 {fp1max, "Absoluter Druck vor der Armatur", "p1"},
                 {fqv, "Volumendurchfluss (Betriebsbedingungen)", "qv"},
                 {fQm, "Massendurchfluss", "qm"}};
    for (const auto& t : texts) {
        t.Item->SetCaption(Rtl::Translate(QString::fromUtf8(t.Caption)));
        t.Item->SetShortCaption(QString::fromUtf8(t.Short));
    }
    // Called once the four items exist and have their texts. Init later replaces these texts with
    // those of the document, except for the pressure.
    BuildParameterList();
}

tCMRuler::~tCMRuler() = default;

} // namespace fPSChart2

tPSCharacteristics::tPSCharacteristics() : fCMRuler(std::make_unique<fPSChart2::tCMRuler>()) {}

tPSCharacteristics::~tPSCharacteristics() {
    // The copy reports to the base's container while it goes.
    fSCMOriginal.reset();
    // The order is fixed by hand: the copy goes first, then the ruler module, and both before the
    // base destructor runs.
    fCMRuler.reset();
}

bool tPSCharacteristics::Init(TSuperCalcModule* ADocument) {
    try {
        tCharacteristics::Init(ADocument);
        // An earlier copy is dropped before the type test, so a wrong document leaves none behind
        // and CalculateCurves reports invalid.
        fSCMOriginal.reset();
        auto* document = qobject_cast<TSCMPressureSurge*>(ADocument);
        if (!document) return false;
        TAncestorCalcModule* clone = nullptr;
        document->Clone(nullptr, clone, CMC());
        auto* copy = qobject_cast<TSCMPressureSurge*>(clone);
        if (!copy) {
            // The clone is not yet owned by anyone here, so one of an unexpected class must be
            // deleted by hand; for a null clone this does nothing.
            delete clone;
            return false;
        }
        fSCMOriginal.reset(copy);
        copy->SetSuppressAutosave(true);
        copy->SetUseHistory(false);
        copy->SetActive(true);
        TMCMPressureSurge* m = copy->MCMPressureSurge();
        const std::pair<TOutputParameter*, TCalcParameter*> pairs[] = {
            {fCMRuler->ts1(), m->Ts1()},
            {fCMRuler->p1max(), m->P1Max()},
            {fCMRuler->qv(), m->Qv()},
            {fCMRuler->Qm(), m->Qm()}};
        // Units go from the copy to the ruler here; TFormPressureSurgeCurves::UnitsChange carries
        // them the other way.
        for (const auto& [ruler, source] : pairs) ruler->SetCalcUnitNo(source->GetCalcUnitNo());
        // The pressure at the ruler is p1 at that moment, not the largest one
        // P1Max is named after: it keeps its own texts.
        for (const auto& [ruler, source] : pairs) {
            if (ruler == fCMRuler->p1max()) continue;
            ruler->SetCaption(source->GetCaption());
            ruler->SetShortCaption(source->GetShortCaption());
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool tPSCharacteristics::CalculateCurves(const QString& ATitle, bool Silent) {
    tCharacteristics::CalculateCurves(ATitle, Silent);
    // Validity depends on the copy alone; the result of the base call is not used.
    fValid = fSCMOriginal && fSCMOriginal->GetSeriesValid();
    return fValid;
}

Extended tPSCharacteristics::GetTMax() const {
    if (!fSCMOriginal) return 0;
    const TPointSeries& p = fSCMOriginal->GetSeriesP();
    return p.IsEmpty() ? Extended(0) : p.MaxXValue();
}

// ---- the ruler ----------------------------------------------------------------------------

tPSRuler::tPSRuler(tPSCharacteristics* Characteristics) : fCharacteristics(Characteristics) {}

tPSRuler::~tPSRuler() {
    fCharacteristics = nullptr;
}

void tPSRuler::SetPosition(Extended X) {
    // An undefined X is dropped first, because the clamping below cannot bring it into range.
    // Otherwise 130 becomes 100, and with an end time of 4 a position of 25 gives the time 1. The
    // start value -1 lets a first position of 0 pass the equality test.
    if (IsNA(X)) return;
    if (X > 100) X = 100;
    if (X < 0) X = 0;
    if (X == fPosition) return;
    fPosition = X;
    if (fCharacteristics) SetTs(fCharacteristics->GetTMax() * X / 100);
}

void tPSRuler::SetTs(Extended T) {
    if (!fCharacteristics || IsNA(T)) return;
    const Extended tMax = fCharacteristics->GetTMax();
    if (T < 0 || T > tMax || T == fts1) return;
    fts1 = T;
    TSCMPressureSurge* copy = fCharacteristics->SCMOriginal();
    if (!copy || !copy->GetSeriesValid()) return;
    const TPointSeries& s = copy->GetSeriesP();
    const int32_t count = s.Count();
    if (count == 0 || tMax <= 0) {
        fIndex = count > 0 ? 0 : -1;
        fx = 0;
        return;
    }
    // A first guess that takes the times as evenly spaced. With 11 points from 0 to 5, T = 1.4
    // gives 2.8, rounded to 3. As point 3 lies at 1.5, after T, the interval is 2 to 3 and the
    // fraction (1.4 - 1.0) / 0.5 = 0.8.
    const int32_t i = int32_t(std::lround(double(T / tMax * (count - 1))));
    fIndex = i;
    fx = 0;
    int32_t left, right, tested;
    if (i >= 0 && i < count && T >= s.XValue(i)) {
        left = i;
        right = i + 1;
        tested = right;
    } else {
        left = i - 1;
        right = i;
        tested = left;
    }
    // At the end of the range i is the last point and right lies beyond it. The index then stays
    // at i with fraction 0, which reads the last value exactly.
    if (tested < 0 || tested >= count || right >= count || left < 0) return;
    const Extended x0 = s.XValue(left), x1 = s.XValue(right);
    // Two points at the same time would mean a division by zero; point i is used as it is.
    if (x0 == x1) return;
    fIndex = left;
    fx = (T - x0) / (x1 - x0);
}

Extended tPSRuler::Interpolated(const TPointSeries& Series) const {
    // Outside the data there is no value (not 0, which would read as one).
    if (fIndex < 0 || fIndex >= Series.Count()) return MathUtil::NA();
    const Extended y = Series.YValue(fIndex);
    // With values 10 and 12 and a fraction of 0.8 this gives 11.6. A fraction above 0 is set only
    // where the pressure series has a right neighbour, and the flow series must have the same
    // number of points for fIndex + 1 to exist there too.
    if (fx > 0) return y + (Series.YValue(fIndex + 1) - y) * fx;
    return y;
}

Extended tPSRuler::GetP1max() const {
    TSCMPressureSurge* copy = fCharacteristics ? fCharacteristics->SCMOriginal() : nullptr;
    return copy ? Interpolated(copy->GetSeriesP()) : MathUtil::NA();
}

Extended tPSRuler::GetQv() const {
    TSCMPressureSurge* copy = fCharacteristics ? fCharacteristics->SCMOriginal() : nullptr;
    return copy ? Interpolated(copy->GetSeriesQv()) : MathUtil::NA();
}

Extended tPSRuler::GetQm() const {
    TSCMPressureSurge* copy = fCharacteristics ? fCharacteristics->SCMOriginal() : nullptr;
    return copy ? Interpolated(copy->GetSeriesQm()) : MathUtil::NA();
}

void tPSRuler::DoActualizeValues() {
    if (!fCharacteristics) return;
    fPSChart2::tCMRuler* module = fCharacteristics->CMRuler();
    module->BeginUpdate();
    try {
        // A negative time means that the ruler has not been placed yet.
        module->ts1()->SetValue(fts1 < 0 ? MathUtil::NA() : fts1);
        module->p1max()->SetValue(GetP1max());
        module->qv()->SetValue(GetQv());
        module->Qm()->SetValue(GetQm());
    } catch (const std::exception&) {
        // A series that cannot be read leaves the ruler outside the data:
        // no value is shown until it moves.
        fIndex = -1;
        for (TOutputParameter* p : {module->p1max(), module->qv(), module->Qm()})
            p->SetValue(MathUtil::NA());
    }
    // Reached after the catch as well, so BeginUpdate is matched even when a series could not be
    // read.
    module->EndUpdate(true, false);
}
