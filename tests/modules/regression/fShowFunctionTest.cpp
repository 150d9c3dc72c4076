#include "modules/regression/fShowFunction.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Dialogs.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLink.h"
#include "modules/regression/SCMRegression.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QToolBar>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The parameters of a calling module: temperature over density.
struct TCallerParameters {
    TCallerParameters() : x(nullptr, qTemperature), y(nullptr, qDensity) {
        x.SetCaption(QStringLiteral("Temperatur"));
        x.SetShortCaption(QStringLiteral("t"));
        y.SetCaption(QStringLiteral("Dichte"));
        y.SetShortCaption(QStringLiteral("rho"));
    }
    TCalcParameter x;
    TCalcParameter y;
};

std::unique_ptr<tCustomFunctionDescription>
Description(teFunctionType Type, std::initializer_list<Extended> k, Extended Tmin, Extended Tmax) {
    auto d = std::make_unique<tCustomFunctionDescription>();
    d->SetValid(true);
    d->SetFunctionType(Type);
    int i = 0;
    for (Extended c : k)
        d->Setk(i++, c);
    d->SetTmin(Tmin);
    d->SetTmax(Tmax);
    return d;
}

QString AxisTitleOf(const tVarQuantityParameter* Item) {
    return Item->GetHint(ahAuto) + QStringLiteral(" [") + Item->GetCalcUnitName() +
           QStringLiteral("]");
}

} // namespace

TEST(FormShowFunction, PolynomialIsDrawnBetweenItsBounds) {
    TCallerParameters p;
    const auto d = Description(fnPolynomial1, {1000, -0.5L}, 10, 60);
    TFormShowFunction form;
    form.Init(QStringLiteral("Dichte von Wasser"), d.get(), &p.x, &p.y);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dichte von Wasser"));
    const QLineSeries* curve = form.SeriesFunction();
    ASSERT_EQ(curve->count(), 101);
    EXPECT_DOUBLE_EQ(curve->at(0).x(), 10);
    EXPECT_DOUBLE_EQ(curve->at(100).x(), 60);
    EXPECT_DOUBLE_EQ(curve->at(50).x(), 35);
    EXPECT_NEAR(curve->at(0).y(), 995, 1E-9);
    EXPECT_NEAR(curve->at(100).y(), 970, 1E-9);
    EXPECT_EQ(form.SeriesMeasuredValues()->count(), 0);

    // Entered coefficients: the fit indicators stay hidden.
    EXPECT_TRUE(form.ToolBarQuick()->isHidden());
    EXPECT_EQ(form.TopMarginPercent(), 1);
    EXPECT_TRUE(form.ToolButton(QStringLiteral(" 9 "))->isChecked());

    const TSCMRegression& doc = *form.SCMRegression1();
    EXPECT_EQ(doc.XParamQuantity(), qTemperature);
    EXPECT_EQ(doc.YParamQuantity(), qDensity);
    EXPECT_EQ(doc.XParamCaption(), QStringLiteral("Temperatur"));
    EXPECT_EQ(doc.x()->GetCalcUnitName(), p.x.GetCalcUnitName());
    EXPECT_EQ(form.Chart()->BottomAxis()->titleText(), AxisTitleOf(doc.x()));
    EXPECT_EQ(form.Chart()->LeftAxis()->titleText(), AxisTitleOf(doc.y()));
    EXPECT_TRUE(form.Chart()->BottomAxis()->titleText().startsWith(doc.x()->GetHint(ahAuto)));
    EXPECT_TRUE(form.Chart()->LeftAxis()->titleText().endsWith(
        QStringLiteral(" [") + p.y.GetCalcUnitName() + QStringLiteral("]")));
}

TEST(FormShowFunction, FunctionTypeNoneDrawsNoCurve) {
    TCallerParameters p;
    const auto d = Description(fnNone, {1, 2}, 0, 10);
    TFormShowFunction form;
    form.Init(QStringLiteral("Keine Funktion"), d.get(), &p.x, &p.y);
    EXPECT_EQ(form.SCMRegression1()->RegressionType()->GetSwitchStatus(), rtUndef);
    EXPECT_EQ(form.SeriesFunction()->count(), 0);

    // Without a description nothing is drawn either.
    form.Init(QStringLiteral("Ohne"), nullptr, nullptr, nullptr);
    EXPECT_EQ(form.SeriesFunction()->count(), 0);
}

TEST(FormShowFunction, ButtonsShowTheCurrentFit) {
    TCallerParameters p;
    TFormShowFunction form;
    const auto spline = Description(fnPolynomial2, {0, 1}, 0, 1);
    form.Init(QStringLiteral("Spline"), spline.get(), &p.x, &p.y);
    EXPECT_TRUE(form.ToolButton(QStringLiteral("Spline"))->isChecked());
    const auto power = Description(fnPower, {2, 0.5L}, 1, 4);
    power->SetYlog(true);
    form.Init(QStringLiteral("Potenz"), power.get(), &p.x, &p.y);
    EXPECT_TRUE(form.ToolButton(QStringLiteral("Pot"))->isChecked());
    EXPECT_FALSE(form.ToolButton(QStringLiteral("Spline"))->isChecked());
    EXPECT_TRUE(form.ToolButton(QStringLiteral("y-log"))->isChecked());
    // y = 10^(2·√x).
    EXPECT_NEAR(form.SeriesFunction()->at(100).y(), 1E4, 1E-6);

    // Fitting to points shows the tool bar, disabled while the fit is automatic.
    TSCMRegression& doc = *form.SCMRegression1();
    doc.InputOf()->SetSwitchStatus(ioMeasuredValues);
    EXPECT_FALSE(form.ToolBarQuick()->isHidden());
    EXPECT_GT(form.TopMarginPercent(), 1);
    doc.Automatic()->SetChecked(true);
    EXPECT_FALSE(form.ToolButton(QStringLiteral("Ex"))->isEnabled());
    doc.AddMeasuredValue(0, 1);
    doc.AddMeasuredValue(1, 3);
    EXPECT_EQ(form.SeriesMeasuredValues()->count(), 2);
    EXPECT_TRUE(form.ToolButton(QStringLiteral(" 1 "))->isChecked());
    doc.Automatic()->SetChecked(false);
    EXPECT_TRUE(form.ToolButton(QStringLiteral("Ex"))->isEnabled());
}

TEST(FormShowFunction, OkClosesWithCancelAndTheWindowIsDrawn) {
    TCallerParameters p;
    const auto d = Description(fnExponential, {1, 0.05L}, 0, 50);
    TFormShowFunction form;
    form.Init(QStringLiteral("Exponential"), d.get(), &p.x, &p.y);
    EXPECT_EQ(form.size(), QSize(624, 442));
    EXPECT_EQ(form.minimumSize(), QSize(400, 300));
    EXPECT_TRUE(form.ButtonOK()->isDefault());
    form.show();
    QApplication::processEvents();
    const QString shot = ArtefactFile(QStringLiteral("fShowFunction.png"));
    ASSERT_TRUE(form.grab().save(shot));
    EXPECT_GT(QFileInfo(shot).size(), 0);
    form.ButtonOK()->click();
    EXPECT_EQ(form.result(), int(mrCancel));
    EXPECT_FALSE(form.isVisible());
}
