// The vessel-depressurisation document: a gas-filled vessel 1 discharges
// through pipe 1, a control valve and pipe 2 into vessel 2 or the
// atmosphere. It is a control-valve document that owns the depressurisation
// step module and two pressure-loss documents as the flow models of its
// pipes, wires them to its main module, publishes their items and keeps the
// result curves of a simulation over time.
#pragma once

#include "core/framework/PointSeries.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/depressure/MCMDepressure.h"

#include <QStringList>
#include <QPointer>

#include <functional>

class TCMDepressure;
class TFormCustomProgress;
class TSCMPressureLossND;

Q_MOC_INCLUDE("modules/depressure/CMDepressure.h")
Q_MOC_INCLUDE("modules/pressureloss/SCMPressureLoss.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("modulebase/UDBControlValveInterface.h")
Q_MOC_INCLUDE("modules/controlvalves/uRiDescription.h")

class TCustomSCMDepressure : public TCustomSCM3ControlValves {
    Q_OBJECT
#define DPD_CV(Name, Class, Accessor) Q_PROPERTY(Class* Name READ Get##Accessor WRITE Set##Accessor)
#define DPD_PIPE(Name, Class) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#define DPD_OWN(Name, Class, MainName) Q_PROPERTY(Class* Name READ Get##Name WRITE Set##Name)
#include "modules/depressure/SCMDepressureParams.h"
#undef DPD_CV
#undef DPD_PIPE
#undef DPD_OWN
    Q_PROPERTY(bool ValuesAreUpTodate READ GetValuesAreUpToDate WRITE SetValuesAreUpToDate)

public:
    // The control-valve parts with the depressurisation main module, then the
    // step module, the two pipe documents, their sources and connectors; no
    // Init yet.
    explicit TCustomSCMDepressure(QObject* AOwner = nullptr);
    ~TCustomSCMDepressure() override;

    void CreateMainCalcModule() override;
    // The control-valve initialisation, then the radio items, bounds, the
    // three connectors, the graph and view settings and a new calculation.
    void Init() override;
    // The pipes' material and dimensions judged at the vessels instead of
    // at the valve.
    void InitMaterialAndPipe() override;
    // A gas calculation estimated from a starting flow of 1 kg/h, both pipes
    // entered by their inner diameter with 5 sections.
    void Storno() override;
    // Older files: the Kv limit at a Kv below Kvs (before 8.0.3.0), the
    // pipes' sections (before 7.0.0.0); the size lists count as the user's
    // and the up-to-date flag is what it was.
    void Loaded() override;
    // The extra operating point X is never used here.
    void SetActive(bool Value) override;

    // The brackets around an estimate or a simulation: output changes make
    // no step module calculate and the pipes and the valve's point-1 steps
    // stay in edit.
    void StartEditRelevant();
    void EndEditRelevant();

    bool GetValuesAreUpToDate() const;
    void SetValuesAreUpToDate(bool Value);

    TCustomMCMDepressure* MCMDepressure1() const;
    TCMDepressure* CMDepressure1() const {
        return fCMDepressure1;
    }
    TSCMPressureLossND* SCMPressureLoss1() const {
        return fSCMPressureLoss1;
    }
    TSCMPressureLossND* SCMPressureLoss2() const {
        return fSCMPressureLoss2;
    }
    TCalcConnector* CalcConnectorDepressure1() const {
        return fCalcConnectorDepressure1;
    }
    TCalcConnector* CalcConnectorPipe1() const {
        return fCalcConnectorPipe1;
    }
    TCalcConnector* CalcConnectorPipe2() const {
        return fCalcConnectorPipe2;
    }

    // The published items: each reads and replaces the main module's item.
#define DPD_CV(Name, Class, Accessor)
#define DPD_PIPE(Name, Class)
#define DPD_OWN(Name, Class, MainName)                                                             \
    Class* Get##Name() const;                                                                      \
    void Set##Name(Class* Value);
#include "modules/depressure/SCMDepressureParams.h"
#undef DPD_CV
#undef DPD_PIPE
#undef DPD_OWN

protected:
    TCMDepressure* fCMDepressure1 = nullptr;
    TSCMPressureLossND* fSCMPressureLoss1 = nullptr;
    TSCMPressureLossND* fSCMPressureLoss2 = nullptr;
    TCalcSource* fCalcSourceDepressure1 = nullptr;
    TCalcSource* fCalcSourcePipe1 = nullptr;
    TCalcSource* fCalcSourcePipe2 = nullptr;
    TCalcConnector* fCalcConnectorDepressure1 = nullptr;
    TCalcConnector* fCalcConnectorPipe1 = nullptr;
    TCalcConnector* fCalcConnectorPipe2 = nullptr;

private:
    void InitConnectors();
    // The modules the edit brackets hold.
    std::vector<TAncestorCalcModule*> EditRelevantModules() const;
};

// The registered depressurisation document with its result curves.
class TSCMDepressure : public TCustomSCMDepressure {
    Q_OBJECT

public:
    // The parts, the 24 curves, Init, then AfterCreate.
    Q_INVOKABLE explicit TSCMDepressure(QObject* AOwner = nullptr);
    ~TSCMDepressure() override;

    static const TClassInfo* ClassInfo();

    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;
    // The inherited translation, then the document calculated anew.
    void DoAfterTranslate() override;

    // ---- Flow search and estimate ----
    // V + L·π/4·(Di/1000)²: vessel volume (m³) plus that of its pipe of
    // length L (m) and inner diameter Di (mm); undefined with any argument.
    static Extended TotalVolume(Extended V, Extended L, Extended Di);
    // The document's steady calculation with the entered flow has run
    // through for a gas or vapour, with the volumes of both vessels that are
    // no constant reservoir, vessel 1 above vessel 2 and not both reservoirs
    // chosen.
    bool CalculationIsPossible() const;
    // Also calculation type 0 with dpe and tclose.
    virtual bool EstimationIsPossible() const;
    // Also calculation type 1 with tclose, Resolution, ki and dpe.
    virtual bool SimulationIsPossible() const;
    // What the estimate still waits for, one caption per missing input
    // ("Stellzeit tS"); empty when it can run.
    QStringList EstimationMissing() const;
    // The same as the names of the items a person fills in, each once: a
    // pipe dimension that follows the valve's size (or the pipe's nominal
    // size) is asked for as that size.
    QStringList EstimationMissingItems() const;
    // The steady mass flow (kg/h) through pipe 1, the valve at Kv and pipe 2
    // for vessel pressures pv1, pv2 (bar) and temperatures tv1, tv2 (°C),
    // searched on the live document from the trial flow qm below qmHi
    // (undefined: a decade search from 1E9 kg/h, at most 30 decades) with
    // at most 101 evaluations at 5 comparison digits. Returns at once,
    // changing nothing, without a flow, Kv or pv1 or when the program's
    // progress window was cancelled; a chain that carries no flow leaves
    // qm, Ma, LpAa and dpcOut undefined.
    void Go(Extended& qm, Extended& Ma, Extended& LpAa, Extended& dpcOut, bool& Choked,
            Extended qmHi, Extended kv, Extended pv1, Extended pv2, Extended tv1, Extended tv2,
            Extended Step);
    // The estimated remaining time te (s), the end pressure pe (bar) and the
    // gas mass still to move (kg) for vessel pressures and densities, the
    // flow qm (kg/h), the time tNow and the actuating time tClose (s); all
    // three undefined when a value is missing or the arithmetic fails.
    void TimeToGo(Extended& te, Extended& pe, Extended& mass, Extended pv1, Extended rho1,
                  Extended pv2, Extended rho2, Extended qm, Extended p1Start, Extended p2Start,
                  Extended tNow, Extended tClose);
    // The closed-form estimate around the steady flow at the start: qmMax,
    // MaMax, LpAaMax, the total volumes, te and pe; results up to date.
    virtual void Estimation();
    // Evaluations of the chain by the last Go (for the timings).
    int32_t GoPasses() const { return fGoPasses; }

    // ---- Time simulation ----
    // The temperature (°C) after a polytropic change from pOld to pNew (bar)
    // of a gas at T (°C) with the exponent κ limited to 1 … 2 raised to the
    // heat-insulation exponent ki (0 isothermal, 1 insulated); undefined for
    // an undefined ki, pressure or T, κ < 0 or a pressure not above 0.
    static Extended PolytropicTemperature(Extended Kappa, Extended ki, Extended pNew, Extended pOld,
                                          Extended T);
    // The estimate, then both vessels stepped through time with the valve
    // opening along its characteristic during tclose, reporting to and
    // cancelled from Progress (may be null). Every item it changes gets its
    // value back; a finished run records the curves and the results.
    void FineCalculation(TFormCustomProgress* Progress);
    // ---- Result curves ----
    // A finished simulation filled the curves.
    bool GetSeriesValid() const { return fSeriesValid; }
    // Not valid any more, and all 24 curves empty.
    void ClearSeries();
    // Raises OnActualizeChart with the document as sender.
    void DoActualizeChart();
    std::function<void(QObject*)> OnActualizeChart;

    // The curves in the units chosen for te (time), p1V1 (pressure) and
    // qmMax (flow): the recorded curve itself while those are the base units
    // (s, bar), else its display copy. The temperature curves always come as
    // copies on the pressure axis.
    TPointSeries* GetSeriesp1Display();
    TPointSeries* GetSeriesp2Display();
    TPointSeries* GetSeriesp1vDisplay();
    TPointSeries* GetSeriesp2vDisplay();
    TPointSeries* GetSeriesDpcDisplay();
    TPointSeries* GetSeriesQmDisplay();
    TPointSeries* GetSerieskvDisplay();
    TPointSeries* GetSeriesMaDisplay();
    TPointSeries* GetSeriesQmRightDisplay();
    TPointSeries* GetSeriest1Display();
    TPointSeries* GetSeriest2Display();
    TPointSeries* GetSeriesLpAaDisplay();
    // The recorded curves in base units (x the time in s; the temperatures
    // in K; mass flow, Kv and Mach number scaled to the pressure axis).
    const TPointSeries& GetSeriesp1() const { return fSeriesp1; }
    const TPointSeries& GetSeriesp2() const { return fSeriesp2; }
    const TPointSeries& GetSeriest1() const { return fSeriest1; }
    const TPointSeries& GetSeriest2() const { return fSeriest2; }
    const TPointSeries& GetSeriesp1v() const { return fSeriesp1v; }
    const TPointSeries& GetSeriesp2v() const { return fSeriesp2v; }
    const TPointSeries& GetSeriesqm() const { return fSeriesqm; }
    const TPointSeries& GetSerieskv() const { return fSerieskv; }
    const TPointSeries& GetSeriesDpc() const { return fSeriesDpc; }
    const TPointSeries& GetSeriesLpAa() const { return fSeriesLpAa; }
    const TPointSeries& GetSeriesMa() const { return fSeriesMa; }
    // Rebuild the display copies for a unit number (0: the base unit).
    void SetSeriesPCalcUnitNo(int32_t UnitNo);
    void SetSeriesQCalcUnitNo(int32_t UnitNo);
    void SetSeriesTCalcUnitNo(int32_t UnitNo);
    void SetSeriesOtherCalcUnitNo();

protected:
    // The flow results cleared.
    void ClearResults();

    // Recorded curves: x the time in s.
    TPointSeries fSeriesp1, fSeriesp2, fSeriest1, fSeriest2, fSeriesp1v, fSeriesp2v, fSeriesqm,
        fSeriesqmRight, fSerieskv, fSeriesDpc, fSeriesLpAa, fSeriesMa;
    // Their copies in the chosen units.
    TPointSeries fSeriesp1Display, fSeriesp2Display, fSeriest1Display, fSeriest2Display,
        fSeriesp1vDisplay, fSeriesp2vDisplay, fSeriesqmDisplay, fSeriesqmRightDisplay,
        fSerieskvDisplay, fSeriesDpcDisplay, fSeriesLpAaDisplay, fSeriesMaDisplay;
    int32_t fSeriesPCalcUnitNo = 0;
    int32_t fSeriesQCalcUnitNo = 0;
    int32_t fSeriesTCalcUnitNo = 0;
    bool fSeriesValid = false;

    // After a finished simulation: the pressure-axis and temperature copies
    // made for the new curves, and the curves valid.
    void SeriesFinished();

private:
    // The state of the chain while Go searches (Kv and vessel pressures of
    // the running search; the previous flow and end pressure of EvaluateFlow).
    struct TFlowSearch {
        Extended Kv = 0, Pv1 = 0, Pv2 = 0, QPrev = 0, PPrev = 0;
    };
    // The estimates one evaluation of the chain gives.
    struct TFlowEstimates {
        Extended E1 = 0, E2 = 0, E3 = 0;
        bool Choke = false;
    };
    Extended PressureMismatch() const;
    bool KvExceeded() const;
    bool FlowConverged() const;
    bool FlowTooSmall() const;
    bool FlowTooLarge() const;
    TFlowEstimates EvaluateFlow(Extended q);
    void SolveOutletPressure();
    // The estimated time as the window's description.
    void DescribeProgress(TFormCustomProgress* Progress) const;
    // "Die Kennlinienberechnung ist nicht moeglich!" with the phase change.
    static void ShowPhaseChange();
    // The simulation's set-up after the estimate, its steps and its end,
    // inside the brackets FineCalculation holds.
    void Simulate(bool& LinearFallback, bool& Answered, bool& PhaseChange, bool& OpeningFinished);

    TFlowSearch fSearch;
    int32_t fGoPasses = 0;
    // The window of the running simulation.
    QPointer<TFormCustomProgress> fProgress;

    // A pressure-axis curve: itself while time and pressure are in base
    // units, else its display copy brought up to date.
    TPointSeries* PressureAxis(TPointSeries& Recorded, TPointSeries& Display);
    // Copy converts x with the unit of te and y with that of YUnit's item.
    void Convert(const TPointSeries& Recorded, TPointSeries& Display, const TCalcParameter* YUnit);
};
