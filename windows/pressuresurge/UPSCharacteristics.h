// The pressure-surge curves of one calculation: a private copy of the
// document whose simulation gives the pressure before the valve and the
// flows over time, the ruler that reads them at a time, and the module whose
// output items carry the ruler's values for the ruler-position window.
#pragma once

#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"
#include "core/graphs/UCharacteristics.h"

#include <QString>

#include <cstdint>
#include <memory>

class TOutputParameter;
class TPointSeries;
class TSCMPressureSurge;
class TSuperCalcModule;

namespace fPSChart2 {

// The four values at the ruler: time, pressure, volume and mass flow.
class tCMRuler : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TOutputParameter* ts1 READ ts1 WRITE Setts1)
    Q_PROPERTY(TOutputParameter* p1max READ p1max WRITE Setp1max)
    Q_PROPERTY(TOutputParameter* qv READ qv WRITE Setqv)
    Q_PROPERTY(TOutputParameter* Qm READ Qm WRITE SetQm)

public:
    Q_INVOKABLE explicit tCMRuler(QObject* AOwner = nullptr);
    ~tCMRuler() override;

    TOutputParameter* ts1() const { return fts1; }
    TOutputParameter* p1max() const { return fp1max; }
    TOutputParameter* qv() const { return fqv; }
    TOutputParameter* Qm() const { return fQm; }
    void Setts1(TOutputParameter* Value) { fts1 = Value; }
    void Setp1max(TOutputParameter* Value) { fp1max = Value; }
    void Setqv(TOutputParameter* Value) { fqv = Value; }
    void SetQm(TOutputParameter* Value) { fQm = Value; }

private:
    TOutputParameter* fts1 = nullptr;
    TOutputParameter* fp1max = nullptr;
    TOutputParameter* fqv = nullptr;
    TOutputParameter* fQm = nullptr;
};

} // namespace fPSChart2

class tPSCharacteristics : public tCharacteristics {
public:
    tPSCharacteristics();
    ~tPSCharacteristics() override;

    // Copies the document (auto-save and history off) and gives the ruler
    // module the units and captions of the copy's time, pressure and flows;
    // false when the copy could not be made.
    bool Init(TSuperCalcModule* Document) override;
    // Valid when the copy's simulation gave its series.
    bool CalculateCurves(const QString& ATitle, bool Silent) override;

    TSCMPressureSurge* SCMOriginal() const { return fSCMOriginal.get(); }
    fPSChart2::tCMRuler* CMRuler() const { return fCMRuler.get(); }
    // The end of the time range: the last time of the pressure series; 0
    // without one.
    Extended GetTMax() const;
    Extended TMax() const { return GetTMax(); }

private:
    std::unique_ptr<fPSChart2::tCMRuler> fCMRuler;
    std::unique_ptr<TSCMPressureSurge> fSCMOriginal;
};

// Reads the copy's base-unit series at a time; index and fraction come from
// the pressure series, whose time grid the flows share.
class tPSRuler {
public:
    explicit tPSRuler(tPSCharacteristics* Characteristics = nullptr);
    virtual ~tPSRuler();

    // Percent of the time range, clamped to 0..100.
    void SetPosition(Extended X);
    Extended Position() const { return fPosition; }
    // A time outside 0..TMax, or the current one, is ignored; copy series
    // that are not valid keep index and fraction.
    void SetTs(Extended T);
    Extended ts1() const { return fts1; }
    // Interpolated at the ruler; undefined outside the data (index -1).
    Extended GetP1max() const;
    Extended GetQv() const;
    Extended GetQm() const;
    Extended p1max() const { return GetP1max(); }
    Extended qv() const { return GetQv(); }
    Extended Qm() const { return GetQm(); }
    int32_t GetIndex() const { return fIndex; }
    int32_t Index() const { return fIndex; }
    Extended Fraction() const { return fx; }
    // Writes the four values into the ruler module; a failed read sets the
    // index to -1, so that no value is shown until the ruler moves.
    void DoActualizeValues();

    tPSCharacteristics* Characteristics() const { return fCharacteristics; }
    void SetCharacteristics(tPSCharacteristics* Value) { fCharacteristics = Value; }

private:
    Extended Interpolated(const TPointSeries& Series) const;

    Extended fPosition = -1;
    Extended fts1 = -1;
    Extended fx = 0;
    int32_t fIndex = -1;
    tPSCharacteristics* fCharacteristics = nullptr;
};
