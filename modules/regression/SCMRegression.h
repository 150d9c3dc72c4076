// The regression document: the calculation of kind "Regression" (files
// ".FRE"), and the curve service that valve, flow-meter and database modules
// create to fit measured points, evaluate the fitted curve and classify it.
// It owns the main and the step module, the connectors between them and the
// points. Also the list control that shows the points of a document.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/DescriptionListView.h"
#include "modules/regression/CMRegression.h"

#include <QString>

#include <cstdint>
#include <memory>

class TPointSeries;
class tCustomFunctionDescription;

class TSCMRegression : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* InputOf READ InputOf WRITE SetInputOf)
    Q_PROPERTY(TCalcListSwitch* RegressionType READ RegressionType WRITE SetRegressionType)
    Q_PROPERTY(TCalcSwitch* yAxisLog READ yAxisLog WRITE SetyAxisLog)
    Q_PROPERTY(TCalcSwitch* Automatic READ Automatic WRITE SetAutomatic)
    Q_PROPERTY(tVarQuantityParameter* x READ x WRITE Setx)
    Q_PROPERTY(tVarQuantityParameter* y READ y WRITE Sety)
    Q_PROPERTY(tVarQuantityParameter* minX READ minX WRITE SetminX)
    Q_PROPERTY(tVarQuantityParameter* maxX READ maxX WRITE SetmaxX)
    Q_PROPERTY(TInOutParameter* Level READ Level WRITE SetLevel)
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
    Q_PROPERTY(QString XParamCaption READ XParamCaption WRITE SetXParamCaption)
    Q_PROPERTY(QString YParamCaption READ YParamCaption WRITE SetYParamCaption)
    Q_PROPERTY(QString XParamShortcaption READ XParamShortcaption WRITE SetXParamShortcaption)
    Q_PROPERTY(QString YParamShortcaption READ YParamShortcaption WRITE SetYParamShortcaption)
    Q_PROPERTY(TQuantity XParamQuantity READ XParamQuantity WRITE SetXParamQuantity)
    Q_PROPERTY(TQuantity YParamQuantity READ YParamQuantity WRITE SetYParamQuantity)
    Q_PROPERTY(long double UpperBound READ UpperBound WRITE SetUpperBound)
    Q_PROPERTY(long double LowerBound READ LowerBound WRITE SetLowerBound)
    Q_PROPERTY(long double Step READ Step WRITE SetStep)

public:
    Q_INVOKABLE explicit TSCMRegression(QObject* AOwner = nullptr);
    ~TSCMRegression() override;

    QString FileExtension() const override { return QStringLiteral("FRE"); }
    QString GetModuleId() const override { return QStringLiteral("Regression"); }
    QString HelpFileName() const override { return QStringLiteral("Regression.chm"); }
    QString Fq4FileName() const override { return QStringLiteral("REGRESSI"); }
    QString ModuleDescription() const override;

    void Init() override;
    void Storno() override;
    void Loaded() override;
    void ReAnimate() override;
    void DefineProperties(TFiler& Filer) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

    // ---- Points. Each change fits the curve anew.
    TPointSeries* MeasuredValues() const { return fMeasuredValues.get(); }
    void ClearMeasuredValues();
    // Appends the point labelled with its number from 1.
    void AddMeasuredValue(Extended X, Extended Y);
    // Takes the points of Value (not the document's own); with DoCheckInput
    // entered coefficients may be given up for a fit to them.
    void AssignMeasuredValues(const TPointSeries* Value, bool DoCheckInput);
    // With entered coefficients asks whether the curve shall be fitted to
    // the changed points; Yes switches to the points.
    void CheckInput();
    // After points were deleted from the series directly.
    void ValuesDeleted();

    // ---- The curve.
    Extended yValue(Extended X) { return FCMRegression1->yValue(X); }
    Extended Area(Extended MinX, Extended MaxX) { return FCMRegression1->Area(MinX, MaxX); }
    // NoOfValues points of the curve evenly over minX .. maxX, where the
    // curve is defined; fewer than 2 give none.
    void FillSeries(TPointSeries* ASeries, int32_t NoOfValues);
    // Takes a stored curve as entered coefficients: its curve type, the ten
    // coefficients at level 9, its range and its logarithmic y; without a
    // description only the curve type becomes undefined.
    void TakeFunction(const tCustomFunctionDescription* Description);
    // "Spline", "Grad=3", ... with ",lg" for logarithmic y values.
    QString RegressionTitle() const;
    // The kind of characteristic the rising curve over minX .. maxX is
    // closest to; ctMeasuredValues when it does not rise.
    teCharacteristicType CharType() { return GetCharType(); }
    teCharacteristicType GetCharType();
    // No coefficient is available.
    bool EmptyCoeff() const;

    TMCMRegression* MCMRegression() const { return FMCMRegression1; }
    TCMRegression* CMRegression() const { return FCMRegression1; }
    TCalcSource* CalcSourceCMRegression() const { return FCalcSourceCMRegression1; }
    TCalcConnector* CalcConnectorMain() const { return FCalcConnectorMain; }
    TCalcConnector* CalcConnectorMeasuredValues() const { return FCalcConnectorMeasuredValues; }
    TCalcConnector* CalcConnectorCoefficients() const { return FCalcConnectorCoefficients; }

    // ---- The main module's items.
    TCalcListSwitch* InputOf() const { return M()->InputOf(); }
    void SetInputOf(TCalcListSwitch* Value) { M()->SetInputOf(Value); }
    TCalcListSwitch* RegressionType() const { return M()->RegressionType(); }
    void SetRegressionType(TCalcListSwitch* Value) { M()->SetRegressionType(Value); }
    TCalcSwitch* yAxisLog() const { return M()->yAxisLog(); }
    void SetyAxisLog(TCalcSwitch* Value) { M()->SetyAxisLog(Value); }
    TCalcSwitch* Automatic() const { return M()->Automatic(); }
    void SetAutomatic(TCalcSwitch* Value) { M()->SetAutomatic(Value); }
    tVarQuantityParameter* x() const { return M()->x(); }
    void Setx(tVarQuantityParameter* Value) { M()->Setx(Value); }
    tVarQuantityParameter* y() const { return M()->y(); }
    void Sety(tVarQuantityParameter* Value) { M()->Sety(Value); }
    tVarQuantityParameter* minX() const { return M()->minX(); }
    void SetminX(tVarQuantityParameter* Value) { M()->SetminX(Value); }
    tVarQuantityParameter* maxX() const { return M()->maxX(); }
    void SetmaxX(tVarQuantityParameter* Value) { M()->SetmaxX(Value); }
    TInOutParameter* Level() const { return M()->Level(); }
    void SetLevel(TInOutParameter* Value) { M()->SetLevel(Value); }
    TInOutParameter* k(int32_t i) const { return M()->k(i); }
    TInOutParameter* k0() const { return M()->k0(); }
    TInOutParameter* k1() const { return M()->k1(); }
    TInOutParameter* k2() const { return M()->k2(); }
    TInOutParameter* k3() const { return M()->k3(); }
    TInOutParameter* k4() const { return M()->k4(); }
    TInOutParameter* k5() const { return M()->k5(); }
    TInOutParameter* k6() const { return M()->k6(); }
    TInOutParameter* k7() const { return M()->k7(); }
    TInOutParameter* k8() const { return M()->k8(); }
    TInOutParameter* k9() const { return M()->k9(); }
    void Setk0(TInOutParameter* Value) { M()->Setk0(Value); }
    void Setk1(TInOutParameter* Value) { M()->Setk1(Value); }
    void Setk2(TInOutParameter* Value) { M()->Setk2(Value); }
    void Setk3(TInOutParameter* Value) { M()->Setk3(Value); }
    void Setk4(TInOutParameter* Value) { M()->Setk4(Value); }
    void Setk5(TInOutParameter* Value) { M()->Setk5(Value); }
    void Setk6(TInOutParameter* Value) { M()->Setk6(Value); }
    void Setk7(TInOutParameter* Value) { M()->Setk7(Value); }
    void Setk8(TInOutParameter* Value) { M()->Setk8(Value); }
    void Setk9(TInOutParameter* Value) { M()->Setk9(Value); }
    TOutputParameter* MaxDeviation() const { return M()->MaxDeviation(); }
    void SetMaxDeviation(TOutputParameter* Value) { M()->SetMaxDeviation(Value); }
    TOutputParameter* AvDeviation() const { return M()->AvDeviation(); }
    void SetAvDeviation(TOutputParameter* Value) { M()->SetAvDeviation(Value); }
    TOutputParameter* Roughness() const { return M()->Roughness(); }
    void SetRoughness(TOutputParameter* Value) { M()->SetRoughness(Value); }
    TCalcSwitch* PreventYAxisLog() const { return M()->PreventYAxisLog(); }
    void SetPreventYAxisLog(TCalcSwitch* Value) { M()->SetPreventYAxisLog(Value); }

    // Captions and quantities of the x and y items.
    QString XParamCaption() const { return x()->GetCaption(); }
    void SetXParamCaption(const QString& Value) { x()->SetCaption(Value); }
    QString YParamCaption() const { return y()->GetCaption(); }
    void SetYParamCaption(const QString& Value) { y()->SetCaption(Value); }
    QString XParamShortcaption() const { return x()->GetShortCaption(); }
    void SetXParamShortcaption(const QString& Value) { x()->SetShortCaption(Value); }
    QString YParamShortcaption() const { return y()->GetShortCaption(); }
    void SetYParamShortcaption(const QString& Value) { y()->SetShortCaption(Value); }
    TQuantity XParamQuantity() const { return x()->GetCalcQuantity(); }
    void SetXParamQuantity(TQuantity Value) { x()->SetCalcQuantity(Value); }
    TQuantity YParamQuantity() const { return y()->GetCalcQuantity(); }
    void SetYParamQuantity(TQuantity Value) { y()->SetCalcQuantity(Value); }
    Extended UpperBound() const { return M()->UpperBound(); }
    void SetUpperBound(Extended Value) { M()->SetUpperBound(Value); }
    Extended LowerBound() const { return M()->LowerBound(); }
    void SetLowerBound(Extended Value) { M()->SetLowerBound(Value); }
    Extended Step() const { return M()->Step(); }
    void SetStep(Extended Value) { M()->SetStep(Value); }

private:
    TMCMRegression* M() const { return FMCMRegression1; }
    void ReadMeasuredValues(TReader& Reader);
    void WriteMeasuredValues(TWriter& Writer) const;

    TMCMRegression* FMCMRegression1;
    TCMRegression* FCMRegression1;
    TCalcSource* FCalcSourceCMRegression1;
    TCalcConnector* FCalcConnectorMain;
    TCalcConnector* FCalcConnectorMeasuredValues;
    TCalcConnector* FCalcConnectorCoefficients;
    std::unique_ptr<TPointSeries> fMeasuredValues;
};

// The points of the regression document bound to the view's calculation
// source: number, x and y in the units chosen for the document's x and y.
class TDescriptionListViewMeasuredValues : public tDescriptionListView {
    Q_OBJECT

public:
    explicit TDescriptionListViewMeasuredValues(QObject* AOwner = nullptr);

    // The number of points; −1 with an error box when the view's source is
    // not bound to a regression document.
    int32_t GetRowCount() override;
    QString GetEntry(int32_t Column, int32_t Row) override;
    // The x or y value of a point, in its base unit; undefined elsewhere.
    Extended GetValueEntry(int32_t Column, int32_t Row) override;

private:
    TSCMRegression* Document() const;
};
