// The pressure-surge engine: a liquid line fed by a pump with a quadratic
// curve and closed by a control valve at its end. It closes the valve
// equation (Kvs, P1 or P2), gives the flow velocity, the Joukowsky rise,
// the reflection time and the inner diameter at temperature, and simulates
// the closing along the characteristics, recording the pressure before the
// valve and the flows through it over time.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"
#include "core/framework/PointSeries.h"

#include <QObject>

#include <cstdint>

class tValveDescription;

// The limits a simulation can run into; pmeNo is never set.
enum TEPMaxError : uint8_t { pmeNo, pmeLHigh, pmeLLow };
// A set of TEPMaxError, one bit per element.
using TPMaxErrors = uint8_t;

// Units: bar (absolute pressures, the rise), kg/h, m³/h, °C, kg/m³, m/s,
// N/mm², mm for diameters and the wall, m for the length, 1/K, s. A result
// is computed when first read after a change of one of its operands; what
// cannot be computed is the undefined value, nothing raises to the caller.
// Every value starts at 0.
class TPressureSurge : public QObject {
public:
    // The index of each value in the value set; order is binding.
    // clang-format off
    enum : int32_t {
        ciCalcKvP1P2, ciEnterCf, ciCharacteristicType, ciPp, ciPb, ciQm, ciT1, ciPv1, ciRho1,
        ciCf, ciER, ciEF, ciDiP, ciTP, ciL, ciAlphaLin, ciTs1, ciResolution, ciKvs, ciP1, ciP2,
        ciU, ciP1Max, ciDpJ, ciTR, ciDit, ciCount
    };
    // clang-format on

    // The most reaches of a simulation (exclusive) and the most time steps
    // it records.
    static constexpr int32_t cMaxPoints = 19999;

    explicit TPressureSurge(QObject* AOwner = nullptr);
    ~TPressureSurge() override;

    // Called with the value's name ("Pp", "Ts1" ...) before a changed input
    // is stored.
    TInputChangeEvent OnInputChange;
    // Never raised.
    TNotifyEvent OnResultsChange;

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Switches; a change of the first two installs the rules of the new mode.
    TEPSCalcKvP1P2 CalcKvP1P2() const { return FCalcKvP1P2; }
    void SetCalcKvP1P2(TEPSCalcKvP1P2 Value);
    TEEnterCf EnterCf() const { return FEnterCf; }
    void SetEnterCf(TEEnterCf Value);
    teCharacteristicType CharacteristicType() const { return FCharacteristicType; }
    void SetCharacteristicType(teCharacteristicType Value);

    // --- Inputs.
    Extended Pp() const { return FPp; }
    void SetPp(Extended Value);
    Extended Pb() const { return FPb; }
    void SetPb(Extended Value);
    Extended Qm() const { return FQm; }
    void SetQm(Extended Value);
    Extended T1() const { return FT1; }
    void SetT1(Extended Value);
    Extended Pv1() const { return FPv1; }
    void SetPv1(Extended Value);
    Extended Rho1() const { return FRho1; }
    void SetRho1(Extended Value);
    Extended ER() const { return FER; }
    void SetER(Extended Value);
    Extended EF() const { return FEF; }
    void SetEF(Extended Value);
    Extended DiP() const { return FDiP; }
    void SetDiP(Extended Value);
    Extended TP() const { return FTP; }
    void SetTP(Extended Value);
    Extended L() const { return FL; }
    void SetL(Extended Value);
    Extended AlphaLin() const { return FAlphaLin; }
    void SetAlphaLin(Extended Value);
    Extended Ts1() const { return FTs1; }
    void SetTs1(Extended Value);
    // Number of time intervals: 0 about 1000 over the run, −1 no simulation.
    int32_t Resolution() const { return FResolution; }
    void SetResolution(int32_t Value);

    // --- Inputs in one mode, results in another.
    void SetCf(Extended Value);
    void SetKvs(Extended Value);
    void SetP1(Extended Value);
    void SetP2(Extended Value);
    Extended GetCf();
    Extended GetKvs();
    Extended GetP1();
    Extended GetP2();

    // --- Results.
    Extended GetU();
    // Runs the simulation when an operand changed; undefined when it could
    // not run or computed no point.
    Extended GetP1Max();
    Extended GetDpJ();
    Extended GetTR();
    Extended GetDit();

    // The limits the last simulation ran into; emptied also when it could
    // not run.
    TPMaxErrors PMaxError() const { return FPMaxError; }
    bool HasPMaxError(TEPMaxError E) const { return (FPMaxError >> E & 1u) != 0; }

    // The last simulation was cancelled in the progress window: no maximum,
    // no valid series.
    bool Canceled() const { return fCanceled; }

    // P1Max is defined and the last run reached its stop time.
    bool GetSeriesValid();
    // Set by ClearSeries, cleared by Reset: the series were rebuilt since.
    bool SeriesRefresh() const { return fSeriesRefresh; }
    // Time in s against bar, m³/h and kg/h.
    const TPointSeries& SeriesP() const { return fSeriesP; }
    const TPointSeries& SeriesQv() const { return fSeriesQv; }
    const TPointSeries& SeriesQm() const { return fSeriesQm; }

    // Not owned; raises EDBInterface "Internal Error: No ValveDescription
    // Module" while none is set.
    const tValveDescription* GetValveDescription() const;
    void SetValveDescription(const tValveDescription* Value) { fInternalValveDescription = Value; }

    void ClearSeries();
    void Reset() { fSeriesRefresh = false; }
    // Forces the next P1Max to run the simulation again.
    void ResInputChange() { FCalcSet.HasChanged(ciResolution); }

    // The surge simulation with its operands; PMax and Error are its
    // results. Raises on a failed operation (the series then keep the points
    // so far and are not valid). On the program's main thread a run that
    // lasts shows the progress window, whose cancel ends it without a result.
    void CalculatePMax(Extended& PMax, Extended Pp, Extended Pb, Extended P1, Extended P2,
                       Extended Dit, Extended Cf, Extended Qm, Extended TR, Extended Ts1,
                       Extended L, Extended Rho1, Extended Kvs, int32_t Resolution,
                       teCharacteristicType CharacteristicType, TPMaxErrors& Error);

private:
    void CalcKvP1P2Change();
    void EnterCfChange();
    void SetInput(Extended& Field, Extended Value, int32_t Index, const char16_t* Name);
    template <typename T>
    void SetSwitch(T& Field, T Value, int32_t Index, const char16_t* Name);

    TCalcSet FCalcSet;
    TPMaxErrors FPMaxError = 0;
    bool fCanceled = false;
    TEPSCalcKvP1P2 FCalcKvP1P2 = pscP2;
    TEEnterCf FEnterCf = ecCf;
    teCharacteristicType FCharacteristicType = ctEqualPercentage;
    Extended FPp = 0, FPb = 0, FQm = 0, FT1 = 0, FPv1 = 0, FRho1 = 0, FER = 0, FEF = 0, FDiP = 0,
             FTP = 0, FL = 0, FAlphaLin = 0, FTs1 = 0;
    int32_t FResolution = 0;
    Extended FKvs = 0, FP1 = 0, FP2 = 0, FCf = 0, FU = 0, FP1Max = 0, FDpJ = 0, FTR = 0, FDit = 0;
    bool fSeriesValid = false;
    TPointSeries fSeriesQv;
    TPointSeries fSeriesQm;
    TPointSeries fSeriesP;
    bool fSeriesRefresh = false;
    const tValveDescription* fInternalValveDescription = nullptr;
};
