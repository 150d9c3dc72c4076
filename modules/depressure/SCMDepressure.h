// The vessel-depressurisation document: a gas-filled vessel emptied through
// a control valve into a second vessel or the atmosphere. It keeps the whole
// control-valve document for the valve and the medium and adds the curves of
// a simulation over time.
#pragma once

#include "modulebase/PointSeries.h"
#include "modules/controlvalves/SCMControlValves.h"

class TSCMDepressure : public TSCM3ControlValves {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMDepressure(QObject* AOwner = nullptr);

    static const TClassInfo* ClassInfo();

    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString ModuleDescription() const override;

    // An estimate needs the pressures in both vessels, the first above the
    // second; a simulation the valve's flow coefficient as well.
    virtual bool EstimationIsPossible() const;
    virtual bool SimulationIsPossible() const;
    // Runs the estimate of the depressurisation time; the document then
    // calculates again. The number of runs so far is kept.
    virtual void Estimation();
    int32_t EstimationCount() const { return fEstimationCount; }
    // Fills the curve series from the document's current state; false when
    // no simulation is possible. The series start at time 0.
    virtual bool Simulation();

    // The curves over time (s): pressures of vessel 1 and 2 and at the
    // valve's inlet and outlet (bar(a)), the critical pressure drop (bar),
    // the Mach number, the mass flow (kg/h) and the sound level (dB(A)).
    TPointSeries& SeriesP1() { return fSeriesP1; }
    TPointSeries& SeriesP2() { return fSeriesP2; }
    TPointSeries& SeriesP1v() { return fSeriesP1v; }
    TPointSeries& SeriesP2v() { return fSeriesP2v; }
    TPointSeries& SeriesDpc() { return fSeriesDpc; }
    TPointSeries& SeriesMa() { return fSeriesMa; }
    TPointSeries& SeriesQm() { return fSeriesQm; }
    TPointSeries& SeriesLpAa() { return fSeriesLpAa; }

protected:
    // The value a calculation may use of a parameter of the main module;
    // the undefined value for an unknown name.
    Extended CalcValueOf(const QString& Name) const;

private:
    void ClearSeries();

    int32_t fEstimationCount = 0;
    TPointSeries fSeriesP1;
    TPointSeries fSeriesP2;
    TPointSeries fSeriesP1v;
    TPointSeries fSeriesP2v;
    TPointSeries fSeriesDpc;
    TPointSeries fSeriesMa;
    TPointSeries fSeriesQm;
    TPointSeries fSeriesLpAa;
};
