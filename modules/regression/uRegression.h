// The regression component: one fitted curve over a list of measured points,
// with its type, level, coefficients, x range and quality figures. Results are
// worked out when read after a change; in automatic mode the best of the
// polynomials and the spline, each with plain and logarithmic y values, is
// chosen.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"
#include "modules/regression/regressi.h"

#include <QObject>

#include <cstdint>

class TPointSeries;
enum tInputOf : uint8_t;

// One fit competing in the automatic choice.
struct tRegressionCandidate {
    bool Valid = false;
    Extended Level = 0; // coefficients asked for
    tRegressionType RegressionType{};
    bool yAxisLog = false;
    tCoefficients fk{};
    Extended MaxDeviation = 0;
    Extended AvDeviation = 0;
    Extended Roughness = 0;
};

class tRegression : public QObject {
public:
    // Numbers of the component's values in its calculation value set.
    enum : int32_t {
        riCoefficients = 2,
        riMinX = 3,
        riMaxX = 4,
        riLevel = 5,
        riRegressionType = 6,
        riInputOf = 7,
        riyAxisLog = 8,
        riAutomatic = 9,
        riDeviations = 10,
        riRoughness = 11,
        riMeasuredValues = 12,
        riPreventYAxisLog = 13
    };
    // Candidates of the automatic choice: the spline, the polynomials with 1
    // to 10 coefficients, then the same with logarithmic y values.
    static constexpr int32_t cCandidates = 22;

    explicit tRegression(QObject* AOwner = nullptr);
    ~tRegression() override;

    // Takes the points of Series (not owned; null for none). A true Changed
    // is cleared and makes the next read fit anew. False for no points or
    // more than 256, which are not fitted.
    bool InitMeasuredValues(const TPointSeries* Series, bool& Changed);

    // --- Coefficients k0..k9; with measured values fitted when read.
    Extended Getk(int32_t Index);
    void Setk(int32_t Index, Extended Value);
    Extended Getk0() { return Getk(0); }
    Extended Getk1() { return Getk(1); }
    Extended Getk2() { return Getk(2); }
    Extended Getk3() { return Getk(3); }
    Extended Getk4() { return Getk(4); }
    Extended Getk5() { return Getk(5); }
    Extended Getk6() { return Getk(6); }
    Extended Getk7() { return Getk(7); }
    Extended Getk8() { return Getk(8); }
    Extended Getk9() { return Getk(9); }
    void Setk0(Extended Value) { Setk(0, Value); }
    void Setk1(Extended Value) { Setk(1, Value); }
    void Setk2(Extended Value) { Setk(2, Value); }
    void Setk3(Extended Value) { Setk(3, Value); }
    void Setk4(Extended Value) { Setk(4, Value); }
    void Setk5(Extended Value) { Setk(5, Value); }
    void Setk6(Extended Value) { Setk(6, Value); }
    void Setk7(Extended Value) { Setk(7, Value); }
    void Setk8(Extended Value) { Setk(8, Value); }
    void Setk9(Extended Value) { Setk(9, Value); }
    // The stored coefficients, as they stand.
    const tCoefficients& Coefficients() const { return fk; }

    // --- The curve. Level is the degree of the polynomial; in automatic mode
    // level, type and yAxisLog are the chosen fit's.
    Extended GetLevel();
    void SetLevel(Extended Value);
    tRegressionType GetRegressionType();
    void SetRegressionType(tRegressionType Value);
    bool GetyAxisLog();
    void SetyAxisLog(bool Value);
    tInputOf GetInputOf() const { return fInputOf; }
    void SetInputOf(tInputOf Value);
    bool GetAutomatic() const { return fAutomatic; }
    void SetAutomatic(bool Value);
    // No logarithmic y values in the automatic choice.
    bool GetPreventYAxisLog() const { return fPreventYAxisLog; }
    void SetPreventYAxisLog(bool Value);

    // --- The x range: the points' smallest and largest x (undefined without
    // points) unless overruled with a value of its own.
    Extended GetMinX();
    Extended GetMaxX();
    void SetMinX(Extended Value, bool Overruled);
    void SetMaxX(Extended Value, bool Overruled);

    // --- Quality of the fit in percent; undefined when it cannot be rated.
    Extended GetMaxDeviation();
    Extended GetAvDeviation();
    Extended GetRoughness();

    // Fits the points by the current settings; false (coefficients
    // undefined) when no fit can be made.
    bool CalculateCoefficients();
    // Rates the current coefficients against the points.
    bool CalculateDeviation();
    // k0..k9 become undefined.
    void ClearCoefficients();

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Fired after a setter changed a value; a change made by the handler
    // itself fires nothing.
    TNotifyEvent OnResultsChange;
    void DoOnResultsChange(QObject* Sender);

    const TCalcSet& CalcSet() const { return FCalcSet; }

private:
    void SetChanged(int32_t Item);
    bool HasPoints() const { return fMeasuredValues && fM >= 1 && fM <= regressi::cMaxValues; }
    void ComputeCandidate(tRegressionCandidate* Candidates, int32_t Index, tRegressionType Type,
                          int32_t Level) const;
    bool ChooseAutomatically();
    bool FitAsSet();
    bool ChoiceOutOfDate(int32_t Item) const;
    void MarkChoiceValid();
    void UpdateFigures();

    bool fActive = true;
    TCalcSet FCalcSet;
    const TPointSeries* fMeasuredValues = nullptr;
    tMeasuredValues fxArray{};
    tMeasuredValues fyArray{};
    tMeasuredValues fyLogArray{};
    int32_t fM = 0;
    bool fyLogArrayOk = false;
    tCoefficients fk{};
    Extended fMinX = 0;
    Extended fMaxX = 0;
    Extended fLevel = 0;
    tRegressionType fRegressionType{};
    tInputOf fInputOf{};
    bool fyAxisLog = false;
    bool fAutomatic = false;
    bool fPreventYAxisLog = false;
    Extended fMaxDeviation = 0;
    Extended fAvDeviation = 0;
    Extended fRoughness = 0;
};

namespace uRegression {
// The better of two candidates of the automatic choice (A the best so far).
const tRegressionCandidate& Better(const tRegressionCandidate& A, const tRegressionCandidate& B);
} // namespace uRegression
