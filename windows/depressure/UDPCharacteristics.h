// The characteristics of a depressurisation calculation: a copy of the
// document on which the simulation over time runs, its curves, the time
// ruler that reads twelve values from them, and the module whose output
// items carry those values for the ruler-position window.
#pragma once

#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"
#include "core/graphs/UCharacteristics.h"

#include <QString>

#include <cstdint>
#include <memory>

class TCalcParameter;
class TOutputParameter;
class TPointSeries;
class TSCMDepressure;
class TSuperCalcModule;

namespace fDepressChart2 {

// The values at the ruler, in the order they are made.
class tCMRuler : public TCalcModule {
    Q_OBJECT
#define DP_RULER_ITEMS(X)                                                                          \
    X(te) X(p1) X(p2) X(t1) X(t2) X(qm) X(kv) X(LpAa) X(Ma) X(p1v) X(p2v) X(p2c)
#define DP_RULER_PROPERTY(Name)                                                                    \
    Q_PROPERTY(TOutputParameter* Name READ Name WRITE Set##Name)
    DP_RULER_PROPERTY(te)
    DP_RULER_PROPERTY(p1)
    DP_RULER_PROPERTY(p2)
    DP_RULER_PROPERTY(t1)
    DP_RULER_PROPERTY(t2)
    DP_RULER_PROPERTY(qm)
    DP_RULER_PROPERTY(kv)
    DP_RULER_PROPERTY(LpAa)
    DP_RULER_PROPERTY(Ma)
    DP_RULER_PROPERTY(p1v)
    DP_RULER_PROPERTY(p2v)
    DP_RULER_PROPERTY(p2c)
#undef DP_RULER_PROPERTY

public:
    Q_INVOKABLE explicit tCMRuler(QObject* AOwner = nullptr);
    ~tCMRuler() override;

#define DP_RULER_ACCESS(Name)                                                                      \
    TOutputParameter* Name() const { return f##Name; }                                             \
    void Set##Name(TOutputParameter* Value) { f##Name = Value; }
    DP_RULER_ITEMS(DP_RULER_ACCESS)
#undef DP_RULER_ACCESS

private:
#define DP_RULER_FIELD(Name) TOutputParameter* f##Name = nullptr;
    DP_RULER_ITEMS(DP_RULER_FIELD)
#undef DP_RULER_FIELD
};

} // namespace fDepressChart2

class tDPCharacteristics : public tCharacteristics {
public:
    tDPCharacteristics();
    ~tDPCharacteristics() override;

    // Copies the document (auto-save and history off) and gives the ruler
    // module the copy's units, every pressure that of the vessel pressure;
    // false without a depressurisation document or when the copy fails.
    bool Init(TSuperCalcModule* Document) override;
    // Runs the simulation on the copy with the program's progress window;
    // valid when it gave the curves.
    bool CalculateCurves(const QString& ATitle, bool Silent) override;
    bool Success() const { return fValid; }
    // The copy the curves belong to; none before Init.
    TSCMDepressure* SCMOriginal() const { return fSCMOriginal.get(); }
    fDepressChart2::tCMRuler* CMRuler() const { return fCMRuler.get(); }
    // The last time of the vessel-pressure curve; 0 without one.
    Extended GetTMax() const;

private:
    std::unique_ptr<fDepressChart2::tCMRuler> fCMRuler;
    std::unique_ptr<TSCMDepressure> fSCMOriginal;
};

namespace DepressureAxes {

// The item Name of the document's main module; null without one.
TCalcParameter* DocParameter(const TSCMDepressure* Document, const char* Name);

// The factor that takes a curve the document keeps on the pressure axis
// (mass flow, Kv, Mach number) back to its own values: the value of the
// document's item ScaleOf (1 for none) over the largest vessel pressure;
// undefined when either is missing or that pressure is 0.
Extended FromPressureAxis(const TSCMDepressure* Document, const char* ScaleOf);

} // namespace DepressureAxes

// Reads the copy's base-unit curves at a time; each curve finds its own
// point, so that curves of fewer points are read where they are.
class tDepressureRuler {
public:
    explicit tDepressureRuler(tDPCharacteristics* Characteristics = nullptr);
    virtual ~tDepressureRuler();

    // Percent of the time range, clamped to 0..100.
    void SetPosition(Extended X);
    Extended Position() const { return fPosition; }
    // A time outside 0..TMax, or the current one, is ignored.
    void SetT(Extended T);
    Extended te() const { return fte; }
    int32_t Index() const { return fIndex; }
    // The last point of Series at or before the ruler time (0 before the
    // first), with the fraction towards the next; -1 before time 0, without
    // valid curves or without points.
    int32_t GetIndex(const TPointSeries& Series, Extended& Fraction) const;
    // The value of Series at the ruler; undefined outside the data and when
    // the curve cannot be read.
    Extended GetAnyYValue(const TPointSeries& Series) const;

    // The values at the ruler in base units; t1 and t2 in °C, mass flow,
    // Kv and Mach number unscaled from the pressure axis.
    virtual Extended p1() const;
    virtual Extended p2() const;
    virtual Extended t1() const;
    virtual Extended t2() const;
    virtual Extended p1V() const;
    virtual Extended p2V() const;
    virtual Extended p2c() const;
    virtual Extended QM() const;
    virtual Extended kv() const;
    virtual Extended Ma() const;
    virtual Extended LpAa() const;
    // Writes the twelve values into the ruler module.
    void DoActualizeValues();

    tDPCharacteristics* Characteristics() const { return fCharacteristics; }
    void SetCharacteristics(tDPCharacteristics* Value) { fCharacteristics = Value; }

private:
    TSCMDepressure* Copy() const;
    // The curve's value at the ruler taken back from the pressure axis by
    // the document's item ScaleOf (DepressureAxes::FromPressureAxis).
    Extended Scaled(const TPointSeries& Series, const char* ScaleOf) const;

    Extended fPosition = -1;
    Extended fte = -1;
    Extended fx = 0;
    int32_t fIndex = -1;
    tDPCharacteristics* fCharacteristics = nullptr;
};
