// The calculation modules of the curve regression: the step module that feeds
// the regression component with the document's points or entered
// coefficients, writes the fit back into its items, decides which items are
// in use and posts the regression's messages; and the main module whose
// captioned items users and other modules see.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modules/regression/uRegression.h"

#include <array>
#include <cstdint>
#include <memory>

class TPointSeries;

// The step module. Its items are working copies of the main module's,
// joined to them by the document's connectors.
class TCMRegression : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* InputOf READ InputOf WRITE SetInputOf)
    Q_PROPERTY(TCalcListSwitch* RegressionType READ RegressionType WRITE SetRegressionType)
    Q_PROPERTY(TCalcSwitch* Automatic READ Automatic WRITE SetAutomatic)
    Q_PROPERTY(TCalcSwitch* yAxisLog READ yAxisLog WRITE SetyAxisLog)
    Q_PROPERTY(TInOutParameter* Level READ Level WRITE SetLevel)
    Q_PROPERTY(tVarQuantityParameter* minX READ minX WRITE SetminX)
    Q_PROPERTY(tVarQuantityParameter* maxX READ maxX WRITE SetmaxX)
    Q_PROPERTY(tVarQuantityParameter* x READ x WRITE Setx)
    Q_PROPERTY(tVarQuantityParameter* y READ y WRITE Sety)
    Q_PROPERTY(TInOutParameter* k0 READ k0 WRITE Setk0)
    Q_PROPERTY(TInOutParameter* k1 READ k1 WRITE Setk1)
    Q_PROPERTY(TInOutParameter* k2 READ k2 WRITE Setk2)
    Q_PROPERTY(TInOutParameter* k3 READ k3 WRITE Setk3)
    Q_PROPERTY(TInOutParameter* k4 READ k4 WRITE Setk4)
    Q_PROPERTY(TInOutParameter* k5 READ k5 WRITE Setk5)
    Q_PROPERTY(TInOutParameter* k6 READ k6 WRITE Setk6)
    Q_PROPERTY(TInOutParameter* k7 READ k7 WRITE Setk7)
    Q_PROPERTY(TInOutParameter* k8 READ k8 WRITE Setk8)
    Q_PROPERTY(TInOutParameter* k9 READ k9 WRITE Setk9)
    Q_PROPERTY(TOutputParameter* MaxDeviation READ MaxDeviation WRITE SetMaxDeviation)
    Q_PROPERTY(TOutputParameter* AvDeviation READ AvDeviation WRITE SetAvDeviation)
    Q_PROPERTY(TOutputParameter* Roughness READ Roughness WRITE SetRoughness)
    Q_PROPERTY(TCalcSwitch* PreventYAxisLog READ PreventYAxisLog WRITE SetPreventYAxisLog)

public:
    // Messages of the regression: fewer than 2 points to fit, and a function
    // type that needs positive values of a parameter the points do not have.
    static constexpr int32_t cMsgTooFewPoints = 2201;
    static constexpr int32_t cMsgNotPositive = 2202;

    Q_INVOKABLE explicit TCMRegression(QObject* AOwner = nullptr);
    ~TCMRegression() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    // Coefficients the curve is evaluated with, by the RegressionType switch:
    // a polynomial its Level (−1 when undefined), the spline 9, the
    // two-coefficient types 1, anything else −1.
    int32_t InternalLevel() const;
    // The curve at x; undefined for an undefined x, without coefficients or
    // without a curve type.
    Extended yValue(Extended x);
    // The integral of the curve from MinX to MaxX; undefined when it has none.
    Extended Area(Extended MinX, Extended MaxX);
    // The document's points (not owned; null for none).
    TPointSeries* MeasuredValues() const { return fMeasuredValues; }
    void SetMeasuredValues(TPointSeries* Value) { fMeasuredValues = Value; }
    // The points changed: true fits them anew at once.
    void SetMeasuredValuesChanged(bool Value);
    // With entered coefficients and no points the x range is the user's
    // input; otherwise it is derived from the points, and may be overruled.
    void CheckMinXMaxXInputState();
    tRegression* Regression() const { return fRegression.get(); }

    TCalcListSwitch* InputOf() const { return fInputOf; }
    void SetInputOf(TCalcListSwitch* Value) { fInputOf = Value; }
    TCalcListSwitch* RegressionType() const { return fRegressionType; }
    void SetRegressionType(TCalcListSwitch* Value) { fRegressionType = Value; }
    TCalcSwitch* Automatic() const { return fAutomatic; }
    void SetAutomatic(TCalcSwitch* Value) { fAutomatic = Value; }
    TCalcSwitch* yAxisLog() const { return fyAxisLog; }
    void SetyAxisLog(TCalcSwitch* Value) { fyAxisLog = Value; }
    TInOutParameter* Level() const { return fLevel; }
    void SetLevel(TInOutParameter* Value) { fLevel = Value; }
    tVarQuantityParameter* minX() const { return fminX; }
    void SetminX(tVarQuantityParameter* Value) { fminX = Value; }
    tVarQuantityParameter* maxX() const { return fmaxX; }
    void SetmaxX(tVarQuantityParameter* Value) { fmaxX = Value; }
    tVarQuantityParameter* x() const { return fx; }
    void Setx(tVarQuantityParameter* Value) { fx = Value; }
    tVarQuantityParameter* y() const { return fy; }
    void Sety(tVarQuantityParameter* Value) { fy = Value; }
    // Coefficient i (0..9).
    TInOutParameter* k(int32_t i) const { return fk[std::size_t(i)]; }
    TInOutParameter* k0() const { return fk[0]; }
    TInOutParameter* k1() const { return fk[1]; }
    TInOutParameter* k2() const { return fk[2]; }
    TInOutParameter* k3() const { return fk[3]; }
    TInOutParameter* k4() const { return fk[4]; }
    TInOutParameter* k5() const { return fk[5]; }
    TInOutParameter* k6() const { return fk[6]; }
    TInOutParameter* k7() const { return fk[7]; }
    TInOutParameter* k8() const { return fk[8]; }
    TInOutParameter* k9() const { return fk[9]; }
    void Setk0(TInOutParameter* Value) { fk[0] = Value; }
    void Setk1(TInOutParameter* Value) { fk[1] = Value; }
    void Setk2(TInOutParameter* Value) { fk[2] = Value; }
    void Setk3(TInOutParameter* Value) { fk[3] = Value; }
    void Setk4(TInOutParameter* Value) { fk[4] = Value; }
    void Setk5(TInOutParameter* Value) { fk[5] = Value; }
    void Setk6(TInOutParameter* Value) { fk[6] = Value; }
    void Setk7(TInOutParameter* Value) { fk[7] = Value; }
    void Setk8(TInOutParameter* Value) { fk[8] = Value; }
    void Setk9(TInOutParameter* Value) { fk[9] = Value; }
    TOutputParameter* MaxDeviation() const { return fMaxDeviation; }
    void SetMaxDeviation(TOutputParameter* Value) { fMaxDeviation = Value; }
    TOutputParameter* AvDeviation() const { return fAvDeviation; }
    void SetAvDeviation(TOutputParameter* Value) { fAvDeviation = Value; }
    TOutputParameter* Roughness() const { return fRoughness; }
    void SetRoughness(TOutputParameter* Value) { fRoughness = Value; }
    TCalcSwitch* PreventYAxisLog() const { return fPreventYAxisLog; }
    void SetPreventYAxisLog(TCalcSwitch* Value) { fPreventYAxisLog = Value; }

private:
    void CalculateOnce();
    tInputOf InputOfStatus() const;
    tRegressionType TypeStatus() const;
    int32_t PointCount() const;
    // Message 2202 twice when the smallest value of the points is not positive.
    void CheckPositive(bool OfX);

    TCalcListSwitch* fInputOf = nullptr;
    TCalcListSwitch* fRegressionType = nullptr;
    TCalcSwitch* fyAxisLog = nullptr;
    TCalcSwitch* fAutomatic = nullptr;
    tVarQuantityParameter* fx = nullptr;
    tVarQuantityParameter* fy = nullptr;
    tVarQuantityParameter* fminX = nullptr;
    tVarQuantityParameter* fmaxX = nullptr;
    TInOutParameter* fLevel = nullptr;
    std::array<TInOutParameter*, 10> fk{};
    TOutputParameter* fMaxDeviation = nullptr;
    TOutputParameter* fAvDeviation = nullptr;
    TOutputParameter* fRoughness = nullptr;
    TPointSeries* fMeasuredValues = nullptr;
    std::unique_ptr<tRegression> fRegression;
    bool fMeasuredValuesChanged = false;
    TCalcSwitch* fPreventYAxisLog = nullptr;
    // Values the calculation sets on its own switches call it again.
    bool fCalculating = false;
};

// The main module: the captioned items of the document.
class TMCMRegression : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* InputOf READ InputOf WRITE SetInputOf)
    Q_PROPERTY(TCalcListSwitch* RegressionType READ RegressionType WRITE SetRegressionType)
    Q_PROPERTY(TCalcSwitch* Automatic READ Automatic WRITE SetAutomatic)
    Q_PROPERTY(TCalcSwitch* yAxisLog READ yAxisLog WRITE SetyAxisLog)
    Q_PROPERTY(TInOutParameter* Level READ Level WRITE SetLevel)
    Q_PROPERTY(tVarQuantityParameter* minX READ minX WRITE SetminX)
    Q_PROPERTY(tVarQuantityParameter* maxX READ maxX WRITE SetmaxX)
    Q_PROPERTY(tVarQuantityParameter* x READ x WRITE Setx)
    Q_PROPERTY(tVarQuantityParameter* y READ y WRITE Sety)
    Q_PROPERTY(TInOutParameter* k0 READ k0 WRITE Setk0)
    Q_PROPERTY(TInOutParameter* k1 READ k1 WRITE Setk1)
    Q_PROPERTY(TInOutParameter* k2 READ k2 WRITE Setk2)
    Q_PROPERTY(TInOutParameter* k3 READ k3 WRITE Setk3)
    Q_PROPERTY(TInOutParameter* k4 READ k4 WRITE Setk4)
    Q_PROPERTY(TInOutParameter* k5 READ k5 WRITE Setk5)
    Q_PROPERTY(TInOutParameter* k6 READ k6 WRITE Setk6)
    Q_PROPERTY(TInOutParameter* k7 READ k7 WRITE Setk7)
    Q_PROPERTY(TInOutParameter* k8 READ k8 WRITE Setk8)
    Q_PROPERTY(TInOutParameter* k9 READ k9 WRITE Setk9)
    Q_PROPERTY(TOutputParameter* MaxDeviation READ MaxDeviation WRITE SetMaxDeviation)
    Q_PROPERTY(TOutputParameter* AvDeviation READ AvDeviation WRITE SetAvDeviation)
    Q_PROPERTY(TOutputParameter* Roughness READ Roughness WRITE SetRoughness)
    Q_PROPERTY(TCalcSwitch* PreventYAxisLog READ PreventYAxisLog WRITE SetPreventYAxisLog)
    Q_PROPERTY(long double UpperBound READ UpperBound WRITE SetUpperBound)
    Q_PROPERTY(long double LowerBound READ LowerBound WRITE SetLowerBound)
    Q_PROPERTY(long double Step READ Step WRITE SetStep)

public:
    Q_INVOKABLE explicit TMCMRegression(QObject* AOwner = nullptr);
    ~TMCMRegression() override;

    void Calculate() override;

    TCalcListSwitch* InputOf() const { return fInputOf; }
    void SetInputOf(TCalcListSwitch* Value) { fInputOf = Value; }
    TCalcListSwitch* RegressionType() const { return fRegressionType; }
    void SetRegressionType(TCalcListSwitch* Value) { fRegressionType = Value; }
    TCalcSwitch* Automatic() const { return fAutomatic; }
    void SetAutomatic(TCalcSwitch* Value) { fAutomatic = Value; }
    TCalcSwitch* yAxisLog() const { return fyAxisLog; }
    void SetyAxisLog(TCalcSwitch* Value) { fyAxisLog = Value; }
    TInOutParameter* Level() const { return fLevel; }
    void SetLevel(TInOutParameter* Value) { fLevel = Value; }
    tVarQuantityParameter* minX() const { return fminX; }
    void SetminX(tVarQuantityParameter* Value) { fminX = Value; }
    tVarQuantityParameter* maxX() const { return fmaxX; }
    void SetmaxX(tVarQuantityParameter* Value) { fmaxX = Value; }
    tVarQuantityParameter* x() const { return fx; }
    void Setx(tVarQuantityParameter* Value) { fx = Value; }
    tVarQuantityParameter* y() const { return fy; }
    void Sety(tVarQuantityParameter* Value) { fy = Value; }
    TInOutParameter* k(int32_t i) const { return fk[std::size_t(i)]; }
    TInOutParameter* k0() const { return fk[0]; }
    TInOutParameter* k1() const { return fk[1]; }
    TInOutParameter* k2() const { return fk[2]; }
    TInOutParameter* k3() const { return fk[3]; }
    TInOutParameter* k4() const { return fk[4]; }
    TInOutParameter* k5() const { return fk[5]; }
    TInOutParameter* k6() const { return fk[6]; }
    TInOutParameter* k7() const { return fk[7]; }
    TInOutParameter* k8() const { return fk[8]; }
    TInOutParameter* k9() const { return fk[9]; }
    void Setk0(TInOutParameter* Value) { fk[0] = Value; }
    void Setk1(TInOutParameter* Value) { fk[1] = Value; }
    void Setk2(TInOutParameter* Value) { fk[2] = Value; }
    void Setk3(TInOutParameter* Value) { fk[3] = Value; }
    void Setk4(TInOutParameter* Value) { fk[4] = Value; }
    void Setk5(TInOutParameter* Value) { fk[5] = Value; }
    void Setk6(TInOutParameter* Value) { fk[6] = Value; }
    void Setk7(TInOutParameter* Value) { fk[7] = Value; }
    void Setk8(TInOutParameter* Value) { fk[8] = Value; }
    void Setk9(TInOutParameter* Value) { fk[9] = Value; }
    TOutputParameter* MaxDeviation() const { return fMaxDeviation; }
    void SetMaxDeviation(TOutputParameter* Value) { fMaxDeviation = Value; }
    TOutputParameter* AvDeviation() const { return fAvDeviation; }
    void SetAvDeviation(TOutputParameter* Value) { fAvDeviation = Value; }
    TOutputParameter* Roughness() const { return fRoughness; }
    void SetRoughness(TOutputParameter* Value) { fRoughness = Value; }
    TCalcSwitch* PreventYAxisLog() const { return fPreventYAxisLog; }
    void SetPreventYAxisLog(TCalcSwitch* Value) { fPreventYAxisLog = Value; }
    // Figures other modules keep with the curve; nothing here reads them.
    Extended Step() const { return fStep; }
    void SetStep(Extended Value) { fStep = Value; }
    Extended UpperBound() const { return fUpperBound; }
    void SetUpperBound(Extended Value) { fUpperBound = Value; }
    Extended LowerBound() const { return fLowerBound; }
    void SetLowerBound(Extended Value) { fLowerBound = Value; }

private:
    TCalcListSwitch* fInputOf = nullptr;
    TCalcListSwitch* fRegressionType = nullptr;
    TCalcSwitch* fyAxisLog = nullptr;
    TCalcSwitch* fAutomatic = nullptr;
    tVarQuantityParameter* fx = nullptr;
    tVarQuantityParameter* fy = nullptr;
    tVarQuantityParameter* fminX = nullptr;
    tVarQuantityParameter* fmaxX = nullptr;
    TInOutParameter* fLevel = nullptr;
    std::array<TInOutParameter*, 10> fk{};
    TOutputParameter* fMaxDeviation = nullptr;
    TOutputParameter* fAvDeviation = nullptr;
    TOutputParameter* fRoughness = nullptr;
    TCalcSwitch* fPreventYAxisLog = nullptr;
    Extended fStep = 0;
    Extended fUpperBound = 0;
    Extended fLowerBound = 0;
};
