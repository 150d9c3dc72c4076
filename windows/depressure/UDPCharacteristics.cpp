/*
 * Runs a depressurisation simulation on a private clone of a document and reads the resulting
 * curves at one chosen time. Init makes the clone and CalculateCurves computes its curves; from
 * then on the ruler turns a percentage into a time, finds the matching point in each curve
 * separately and interpolates there. DoActualizeValues pushes the results into the output items of
 * the ruler module, which took their units from the clone in Init. A missing value travels along
 * this path as NA, so it has to be tested with IsAvail or IsNA and not compared with 0.
 */
#include "windows/depressure/UDPCharacteristics.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/PointSeries.h"
#include "modules/depressure/SCMDepressure.h"

#include <algorithm>
#include <cmath>
#include <exception>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace DepressureAxes {

TCalcParameter* DocParameter(const TSCMDepressure* Document, const char* Name) {
    TMainCalcModule* main = Document ? Document->GetMainCalcModule() : nullptr;
    return main ? main->CalcParameterByName(QLatin1String(Name)) : nullptr;
}

// With an item value of 500 and a largest vessel pressure of 250 the factor is 2, so a stored 125
// reads back as 250. The check for a top of 0 comes before the division.
Extended FromPressureAxis(const TSCMDepressure* Document, const char* ScaleOf) {
    if (!Document || Document->GetSeriesp1().IsEmpty()) return NA();
    Extended scale = 1;
    if (ScaleOf) {
        const TCalcParameter* item = DocParameter(Document, ScaleOf);
        scale = item ? item->GetCalcValue() : NA();
    }
    const Extended top = Document->GetSeriesp1().MaxYValue();
    if (IsNA(scale) || IsNA(top) || top == 0) return NA();
    return scale / top;
}

} // namespace DepressureAxes

using DepressureAxes::DocParameter;

namespace fDepressChart2 {

// Each row of the table holds a reference to a member pointer, so the loop creates an item and
// stores it in its field in one step. The parameter list is built last, when the items exist with
// their captions.
tCMRuler::tCMRuler(QObject* AOwner) : TCalcModule(AOwner) {
    const struct {
        TOutputParameter*& Item;
        TQuantity Quantity;
        const char* Caption;
        const char* Short;
    } items[] = {
        {fte, qTime, "Entspannungszeit", "tE"},
        {fp1, qPressureBar, "Absoluter Behaelterdruck", "p1"},
        {fp2, qPressureBar, "Absoluter Behaelterdruck", "p2"},
        {ft1, qTemperature, "Betriebstemperatur", "t1"},
        {ft2, qTemperature, "Betriebstemperatur", "t2"},
        {fqm, qMassFlowrate, "Massendurchfluss", "qm"},
        {fkv, qKvCv, "Durchflusskoeffizient", "Kv"},
        {fLpAa, qWeightSoundPress, "Schalldruckpegel (A-bewertet)", "LpAe"},
        {fMa, qNoUnitPositive, "Machzahl (Ventilaustritt)", "Ma"},
        {fp1v, qPressureBar, "Absoluter Druck vor dem Ventil", "p1V"},
        {fp2v, qPressureBar, "Absoluter Druck nach dem Ventil", "p2V"},
        {fp2c, qPressureBar, "Kritische durchflussbezogene Druckdifferenz", "p1V-Δpc"},
    };
    for (const auto& i : items) {
        i.Item = new TOutputParameter(this, i.Quantity);
        i.Item->SetCaption(Rtl::Translate(QString::fromUtf8(i.Caption)));
        i.Item->SetShortCaption(QString::fromUtf8(i.Short));
    }
    // The temperatures only at the high detail level.
    ft1->SetDetailLevel(dlHigh);
    ft2->SetDetailLevel(dlHigh);
    BuildParameterList();
}

tCMRuler::~tCMRuler() = default;

} // namespace fDepressChart2

tDPCharacteristics::tDPCharacteristics()
    : fCMRuler(std::make_unique<fDepressChart2::tCMRuler>()) {}

tDPCharacteristics::~tDPCharacteristics() {
    // The copy reports to the base's container while it goes.
    fSCMOriginal.reset();
    fCMRuler.reset();
}

// The old copy goes before anything can fail, so a document of another type leaves no curves of an
// earlier one behind. Exceptions end here as false.
bool tDPCharacteristics::Init(TSuperCalcModule* ADocument) {
    try {
        fSCMOriginal.reset();
        tCharacteristics::Init(ADocument);
        auto* document = qobject_cast<TSCMDepressure*>(ADocument);
        if (!document) return false;
        TAncestorCalcModule* clone = nullptr;
        document->Clone(nullptr, clone, CMC());
        auto* copy = qobject_cast<TSCMDepressure*>(clone);
        // A clone of an unexpected type has no owner yet and must be deleted by hand; from the
        // reset below the unique_ptr owns it.
        if (!copy) {
            delete clone;
            return false;
        }
        fSCMOriginal.reset(copy);
        document->AfterClone();
        copy->SetSuppressAutosave(true);
        copy->SetUseHistory(false);
        // No field shows the copy's items: the simulation needs all of them
        // worked out, read by a field or not.
        copy->SetNoOptimization(true);
        copy->SetActive(true);
        fDepressChart2::tCMRuler* r = fCMRuler.get();
        // Each pair names the copy's item that supplies the unit. An item the copy does not have
        // leaves the unit of that ruler item as it was.
        const std::pair<TOutputParameter*, const char*> units[] = {
            {r->te(), "te"},     {r->p1(), "p1V1"},     {r->p2(), "p1V1"},   {r->t1(), "T1"},
            {r->t2(), "t2V2"},   {r->qm(), "qmMax"},    {r->kv(), "kv"},     {r->LpAa(), "LpAaMax"},
            {r->Ma(), "MaMax"},  {r->p1v(), "p1V1"},    {r->p2v(), "p1V1"},  {r->p2c(), "p1V1"}};
        for (const auto& [ruler, name] : units)
            if (TCalcParameter* source = DocParameter(copy, name))
                ruler->SetCalcUnitNo(source->GetCalcUnitNo());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool tDPCharacteristics::CalculateCurves(const QString& ATitle, bool Silent) {
    tCharacteristics::CalculateCurves(ATitle, Silent);
    if (fSCMOriginal) fSCMOriginal->FineCalculation(fCustomProgress::FormProgress.data());
    // Validity comes from the copy after the run, not from the call itself, so a run that yields
    // no valid curves is reported as false and as not up to date.
    fValid = fSCMOriginal && fSCMOriginal->GetSeriesValid();
    SetUpToDate(fValid);
    return fValid;
}

Extended tDPCharacteristics::GetTMax() const {
    if (!fSCMOriginal) return 0;
    const TPointSeries& p = fSCMOriginal->GetSeriesp1();
    return p.IsEmpty() ? Extended(0) : p.MaxXValue();
}

// ---- the ruler ----------------------------------------------------------------------------

tDepressureRuler::tDepressureRuler(tDPCharacteristics* Characteristics)
    : fCharacteristics(Characteristics) {}

tDepressureRuler::~tDepressureRuler() {
    fCharacteristics = nullptr;
}

TSCMDepressure* tDepressureRuler::Copy() const {
    return fCharacteristics ? fCharacteristics->SCMOriginal() : nullptr;
}

// The percentage becomes a time against the current end of the vessel-pressure curve: 25 with an
// end at 200 gives 50. An unchanged position returns early and does not compute the time again.
void tDepressureRuler::SetPosition(Extended X) {
    if (IsNA(X)) return;
    X = std::clamp<Extended>(X, 0, 100);
    if (X == fPosition) return;
    fPosition = X;
    if (fCharacteristics) SetT(fCharacteristics->GetTMax() * X / 100);
}

// The time is stored before the curves are checked, so te can hold a time while there is nothing
// to read. Without a copy the range is 0 to 0 and only a time of 0 gets through.
void tDepressureRuler::SetT(Extended T) {
    if (!fCharacteristics || IsNA(T)) return;
    const Extended tMax = fCharacteristics->GetTMax();
    if (T < 0 || T > tMax || T == fte) return;
    fte = T;
    TSCMDepressure* copy = Copy();
    if (!copy || !copy->GetSeriesValid()) return;
    // Only the starting point of each curve's own search.
    const TPointSeries& s = copy->GetSeriesp1();
    const int32_t count = s.Count();
    if (count == 0) return;
    // Assumes evenly spaced points for a first guess: time 50 of 200 with 101 points gives index
    // 25. GetIndex corrects it for uneven spacing, so a poor guess costs steps, not accuracy.
    const int32_t i =
        tMax > 0 ? int32_t(std::lround(double(T / tMax * (count - 1)))) : 0;
    fIndex = std::clamp(i, 0, count - 1);
    fx = 0;
}

// Walks from the shared guess, first forward to a point not before the time, then back to one not
// after it. With points at 0, 10 and 20 and a time of 13, a start at 0 goes on to 20 and back to
// 10, with a fraction of 0.3. The guess is limited to this curve's last index because curves may
// differ in length.
int32_t tDepressureRuler::GetIndex(const TPointSeries& Series, Extended& Fraction) const {
    Fraction = 0;
    TSCMDepressure* copy = Copy();
    if (fte < 0 || !copy || !copy->GetSeriesValid() || Series.IsEmpty()) return -1;
    const int32_t last = Series.Count() - 1;
    int32_t i = std::min(std::max(fIndex, 0), last);
    while (i < last && Series.XValue(i) < fte) ++i;
    while (i > 0 && Series.XValue(i) > fte) --i;
    // Two points at the same time would divide by zero, so the fraction stays 0 there, as it does
    // on the last point.
    if (i + 1 <= last && Series.XValue(i) != Series.XValue(i + 1))
        Fraction = (fte - Series.XValue(i)) / (Series.XValue(i + 1) - Series.XValue(i));
    return i;
}

Extended tDepressureRuler::GetAnyYValue(const TPointSeries& Series) const {
    try {
        Extended fraction = 0;
        const int32_t i = GetIndex(Series, fraction);
        // Outside the data there is no value (not 0, which would read as one).
        if (i < 0) return NA();
        const Extended y = Series.YValue(i);
        // Between values 8 and 6 a fraction of 0.3 gives 7.4. A time before the first point makes
        // the fraction negative; the test then returns the first value instead of extrapolating.
        if (fraction > 0) return y + (Series.YValue(i + 1) - y) * fraction;
        return y;
    } catch (const std::exception&) {
        return NA();
    }
}

// The curve value and the factor can each be missing on their own; either one makes the result NA.
Extended tDepressureRuler::Scaled(const TPointSeries& Series, const char* ScaleOf) const {
    const Extended value = GetAnyYValue(Series);
    const Extended factor = DepressureAxes::FromPressureAxis(Copy(), ScaleOf);
    return IsAvail(value) && IsAvail(factor) ? value * factor : NA();
}

Extended tDepressureRuler::p1() const {
    TSCMDepressure* c = Copy();
    return c ? GetAnyYValue(c->GetSeriesp1()) : NA();
}

Extended tDepressureRuler::p2() const {
    TSCMDepressure* c = Copy();
    return c ? GetAnyYValue(c->GetSeriesp2()) : NA();
}

Extended tDepressureRuler::t1() const {
    TSCMDepressure* c = Copy();
    const Extended t = c ? GetAnyYValue(c->GetSeriest1()) : NA();
    // The curve is recorded above the offset tn; subtracting it gives °C, and the check keeps NA
    // out of the arithmetic.
    return IsAvail(t) ? t - uWSConst::cPhysics.tn : NA();
}

Extended tDepressureRuler::t2() const {
    TSCMDepressure* c = Copy();
    const Extended t = c ? GetAnyYValue(c->GetSeriest2()) : NA();
    return IsAvail(t) ? t - uWSConst::cPhysics.tn : NA();
}

Extended tDepressureRuler::p1V() const {
    TSCMDepressure* c = Copy();
    return c ? GetAnyYValue(c->GetSeriesp1v()) : NA();
}

Extended tDepressureRuler::p2V() const {
    TSCMDepressure* c = Copy();
    return c ? GetAnyYValue(c->GetSeriesp2v()) : NA();
}

Extended tDepressureRuler::p2c() const {
    TSCMDepressure* c = Copy();
    return c ? GetAnyYValue(c->GetSeriesDpc()) : NA();
}

Extended tDepressureRuler::LpAa() const {
    TSCMDepressure* c = Copy();
    return c ? GetAnyYValue(c->GetSeriesLpAa()) : NA();
}

Extended tDepressureRuler::QM() const {
    TSCMDepressure* c = Copy();
    return c ? Scaled(c->GetSeriesqm(), "qmMax") : NA();
}

Extended tDepressureRuler::kv() const {
    TSCMDepressure* c = Copy();
    // The scale is the item Kvs, although the ruler item takes its unit from kv; FillAll in the
    // curves window uses the same pair, so chart and ruler agree.
    return c ? Scaled(c->GetSerieskv(), "Kvs") : NA();
}

Extended tDepressureRuler::Ma() const {
    TSCMDepressure* c = Copy();
    // No item scales this curve, so the factor is 1 over the largest vessel pressure.
    return c ? Scaled(c->GetSeriesMa(), nullptr) : NA();
}

// The twelve writes sit inside one update bracket. The helper turns an exception from a read into
// NA, so a failing curve cannot skip the closing EndUpdate.
void tDepressureRuler::DoActualizeValues() {
    if (!fCharacteristics) return;
    fDepressChart2::tCMRuler* r = fCharacteristics->CMRuler();
    r->BeginUpdate();
    // Each value on its own: one that cannot be read leaves the others.
    auto put = [](TOutputParameter* P, auto Read) {
        Extended value;
        try {
            value = Read();
        } catch (const std::exception&) {
            value = NA();
        }
        P->SetValue(value);
    };
    // The time starts at -1, meaning not set yet, and is shown as missing.
    put(r->te(), [this] { return fte < 0 ? NA() : fte; });
    put(r->p1(), [this] { return p1(); });
    put(r->p2(), [this] { return p2(); });
    put(r->p1v(), [this] { return p1V(); });
    put(r->p2v(), [this] { return p2V(); });
    put(r->p2c(), [this] { return p2c(); });
    put(r->Ma(), [this] { return Ma(); });
    put(r->LpAa(), [this] { return LpAa(); });
    put(r->qm(), [this] { return QM(); });
    put(r->kv(), [this] { return kv(); });
    put(r->t1(), [this] { return t1(); });
    put(r->t2(), [this] { return t2(); });
    r->EndUpdate(true, false);
}
