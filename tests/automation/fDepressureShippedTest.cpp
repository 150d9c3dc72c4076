// The depressurisation window on the databases a fresh installation ships:
// air from a vessel into the atmosphere through a valve of a typical style,
// entered on the window's pages as a new user would, gives an estimate.
// The start runs in a process of its own, whose databases and settings
// nothing else of this program has touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "automation/fDepressure.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"

#include <QAction>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

// Named, so that its helpers keep apart from those of the sources it is
// compiled with.
namespace DepressureShippedTest {
namespace {

void Print(const QString& Line) {
    std::fputs(qPrintable(Line + u'\n'), stdout);
}

class TShippedDepressureWindow : public TFormMainDepressure {
public:
    using TFormMainDepressure::CalcSourceAfterCalculate;
    // The page shows an enabled field of Name.
    bool OffersEntry(const QString& Name) const {
        for (const QWidget* w : findChildren<QWidget*>())
            if (ItemControls::ItemNameOfControl(w).compare(Name, Qt::CaseInsensitive) == 0 &&
                w->isEnabled())
                return true;
        return false;
    }
};

TCustomCalcMultiSwitch* Multi(TCustomMCMDepressure* M, const char* Name) {
    return qobject_cast<TCustomCalcMultiSwitch*>(M->CalcItemByName(QLatin1String(Name)));
}

// Estimates and tells what the page offered ("entry", name: 1 for an
// enabled field), the typical factors of the style ("factors": FL², xT,
// Fd at 75 %), what the estimate waited for ("missing") and what it gave
// ("result": te, pe, qmMax), each line after the case's name.
void Estimate(TShippedDepressureWindow& Window, const QString& Case) {
    TSCMDepressure* d = Window.SCMDepressure1;
    TCustomMCMDepressure* m = d->MCMDepressure1();
    Window.CalcSourceAfterCalculate();
    for (const char* name : {"DiP1", "DiP", "Seat", "kvs", "DNV", "fl2_75", "xt_75", "fd_75"})
        Print(QStringLiteral("%1\tentry\t%2\t%3")
                  .arg(Case, QLatin1String(name))
                  .arg(Window.OffersEntry(QLatin1String(name)) ? 1 : 0));
    Print(QStringLiteral("%1\tfactors\t%2\t%3\t%4")
              .arg(Case)
              .arg(double(m->fl2_75()->GetValue()))
              .arg(double(m->xt_75()->GetValue()))
              .arg(double(m->fd_75()->GetValue())));
    Print(QStringLiteral("%1\tmissing\t%2").arg(Case, d->EstimationMissing().join(u'|')));
    if (Window.ActionEstimation->isEnabled()) Window.ActionEstimation->trigger();
    Print(QStringLiteral("%1\tresult\t%2\t%3\t%4")
              .arg(Case)
              .arg(double(m->te()->GetValue()), 0, 'g', 10)
              .arg(double(m->pe()->GetValue()), 0, 'g', 10)
              .arg(double(m->qmMax()->GetValue()), 0, 'g', 10));
}

// Air at 20 °C from 10 m³ at 10 bar into the atmosphere through 10 m of new
// steel pipe on both sides of a globe valve of Kvs 40 and DN 100 that no
// database gives, opened in 10 s: first with the pipes of the valve's size
// from the pipe class, then with both pipes entered by an inner diameter of
// 100 mm.
int ShippedTankEstimate(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print(QStringLiteral("box\t") + QString(c.Text).replace(u'\n', u' '));
        return c.DlgType == mtConfirmation ? TModalResult(mrYes) : TModalResult(mrOk);
    });
    for (const QString& report : UServerStart::LoadDatabases())
        Print(QStringLiteral("report\t") + report);
    TShippedDepressureWindow window;
    TSCMDepressure* d = window.SCMDepressure1;
    TCustomMCMDepressure* m = d->MCMDepressure1();
    {
        TModuleUpdateScope update(d, true);
        m->FluidName()->SetText(QStringLiteral("Luft"));
        m->T1()->SetValue(20);
        m->Vol1()->SetValue(10);
        m->p1V1()->SetValue(10);
        m->atmosphere()->SetChecked(true);
        m->p2V2()->SetValue(1.01325L);
        m->t2V2()->SetValue(20);
        m->ValveType()->SetSwitchStatus(vtGlobe);
        m->kvs()->SetValue(40);
        m->DNV()->SetValue(100);
        for (const char* name : {"MaterialClass", "MaterialClass1"})
            Multi(m, name)->SetText(QStringLiteral("Stahl"));
        for (const char* name : {"Condition", "Condition1"})
            Multi(m, name)->SetText(QStringLiteral("neu, ungebraucht"));
        m->Len1()->SetValue(10);
        m->Len2()->SetValue(10);
        m->Zeta1()->SetValue(0);
        m->Zeta2()->SetValue(0);
        m->TClose()->SetValue(10);
    }
    Estimate(window, QStringLiteral("class"));
    {
        TModuleUpdateScope update(d, true);
        m->LineSize()->SetChecked(false);
        for (const char* name : {"EnterDi", "EnterDi1"})
            Multi(m, name)->SetSwitchStatus(edDi);
        m->DiP1()->SetValue(100);
        m->DiP()->SetValue(100);
    }
    Estimate(window, QStringLiteral("di"));
    std::fflush(stdout);
    return 0;
}

const TestChild::TRegistration gShippedTankEstimate("shipped-tank-estimate", &ShippedTankEstimate);

TEST(FormMainDepressureShipped, EstimatesAirIntoTheAtmosphereThroughATypicalGlobeValve) {
    const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("shipped-tank-estimate"));
    const QString errors = run.Errors;
    ASSERT_EQ(run.ExitCode, 0) << errors.toStdString();
    // By "case kind [name]".
    QMap<QString, QStringList> lines;
    QStringList boxes;
    for (const QString& line : run.Output.split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.first() == QLatin1String("report") || f.first() == QLatin1String("box"))
            boxes << f.value(1);
        else if (f.value(1) == QLatin1String("entry"))
            lines[f.value(0) + QStringLiteral(" entry ") + f.value(2)] = f.mid(3);
        else
            lines[f.value(0) + u' ' + f.value(1)] = f.mid(2);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    for (const QString& c : {QStringLiteral("class"), QStringLiteral("di")}) {
        SCOPED_TRACE(c.toStdString());
        // While no database valve is chosen the page takes what no table gives.
        for (const char* name : {"Seat", "kvs", "DNV", "fl2_75", "xt_75", "fd_75"})
            EXPECT_EQ(lines.value(c + QStringLiteral(" entry ") + QLatin1String(name)).value(0),
                      QStringLiteral("1"))
                << name;
        // The typical factors of the globe style reach the document, FL² among them.
        const QStringList factors = lines.value(c + QStringLiteral(" factors"));
        ASSERT_EQ(factors.size(), 3);
        for (const QString& f : factors) {
            bool ok = false;
            const double value = f.toDouble(&ok);
            EXPECT_TRUE(ok && value > 0 && value <= 1) << f.toStdString();
        }
        EXPECT_EQ(lines.value(c + QStringLiteral(" missing")).value(0), QString());
        const QStringList result = lines.value(c + QStringLiteral(" result"));
        ASSERT_EQ(result.size(), 3) << errors.toStdString();
        bool ok = false;
        const double te = result[0].toDouble(&ok);
        EXPECT_TRUE(ok && te > 10 && te < 1E4) << result.join(u' ').toStdString();
        // Into the atmosphere the vessel ends at the atmosphere's pressure.
        EXPECT_NEAR(result[1].toDouble(), 1.01325, 1E-6) << result.join(u' ').toStdString();
        EXPECT_GT(result[2].toDouble(), 0) << result.join(u' ').toStdString();
    }
    // Entered by their inner diameter, both pipes take it on the page.
    for (const char* name : {"DiP1", "DiP"})
        EXPECT_EQ(lines.value(QStringLiteral("di entry ") + QLatin1String(name)).value(0),
                  QStringLiteral("1"))
            << name;
}

} // namespace
} // namespace DepressureShippedTest
