// The typical control valves a fresh installation ships, through the
// windows that offer them: the valve selection of the control-valve window
// ("Ventil waehlen") suggests shipped valves for water and writes the chosen
// one into the document, which sizes with its factors; the tank window's
// valve lists offer the same valve with the same FL² and xT. The start runs
// in a process of its own, whose databases nothing else of this program has
// touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "automation/fDepressure.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modulebase/CDSValves.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/controlvalves/fControlValve4.h"
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"
#include "tests/modules/controlvalves/ValveSelectionSupport.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <cstdio>

namespace ShippedControlValvesTest {
namespace {

void Print(const QStringList& Fields) {
    std::fputs(qPrintable(Fields.join(u'\t') + u'\n'), stdout);
}

QString Number(Extended Value) {
    return QString::number(double(Value), 'g', 12);
}

QString Value(TCustomSCM3ControlValves& D, const char* Name) {
    auto* p = qobject_cast<TCalcParameter*>(DocumentItem(D, Name));
    return p ? Number(p->GetValue()) : QStringLiteral("none");
}

// The entries of a list switch, joined by "|".
QString Entries(TCustomCalcMultiSwitch* Switch) {
    QStringList entries;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        entries << Switch->GetValueList()->Strings(i);
    return entries.join(u'|');
}

class TTankWindow : public TFormMainDepressure {
public:
    using TFormMainDepressure::CalcSourceAfterCalculate;
};

constexpr const char* DeviceMaker = "Typisch";

// The globe valve with a parabolic plug of DN 50 and Kvs 40, equal percentage.
const QString cSeries = QStringLiteral("Durchgangsventil Parabolkegel");
const QString cValve = QStringLiteral("Kvs: 40, DN 50, Gleichprozentig");

int ShippedControlValves(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print({QStringLiteral("box"), QString(c.Text).replace(u'\n', u' ')});
        return mrOk;
    });
    for (const QString& report : UServerStart::LoadDatabases())
        Print({QStringLiteral("report"), report});

    // Water at 20 °C from 14 to 10 bar, 36 t/h: Kv 18.
    TWaterDocument water;
    TCustomSCM3ControlValves& d = *water.Document;
    {
        TFormControlValveDataBaseAdv form;
        form.SetSCM(&d);
        form.InitDialog();
        Print({QStringLiteral("manufacturers"), Column(form.CDSManufacturer(), "ManufacturerName").join(u'|')});
        form.SuggestValve();
        Print({QStringLiteral("suggested"), QString::number(form.CDSBase()->RecordCount()),
               Column(form.CDSBase(), "kv100m").join(u'|')});
        // "Kein Filter": every series of the manufacturer, every valve of the series.
        form.ResetFilter();
        Print({QStringLiteral("series"), Column(form.CDSSeries(), "SeriesName").join(u'|')});
        form.show();
        QTableView* series = form.GridSeries();
        for (int row = 0; row < series->model()->rowCount(); ++row)
            if (series->model()->index(row, 0).data().toString() == cSeries)
                series->setCurrentIndex(series->model()->index(row, 0));
        QApplication::processEvents();
        Print({QStringLiteral("valves"), QString::number(form.CDSBase()->RecordCount())});
        Print({QStringLiteral("located"),
               form.LocateBase(cValve, 50, true) ? QStringLiteral("1") : QStringLiteral("0")});
        form.ApplyValues();
        form.hide();
        form.SetSCM(nullptr);
    }
    auto* manufacturer = qobject_cast<TCustomCalcMultiSwitch*>(DocumentItem(d, "VManufacturer"));
    auto* valve = qobject_cast<TCustomCalcMultiSwitch*>(DocumentItem(d, "OnlyFittingValves"));
    Print({QStringLiteral("cv valve"), manufacturer->GetText(), valve->GetText()});
    Print({QStringLiteral("cv factors"), Value(d, "kvs"), Value(d, "fl2_75"), Value(d, "xt_75"),
           Value(d, "fd_75"), Value(d, "DNV")});
    Print({QStringLiteral("cv result"), Value(d, "kv"), Value(d, "h"), Value(d, "fl2")});
    // What the style's typical data give at 75 %.
    const Extended kvs = 40;
    Print({QStringLiteral("typical"), Number(TStandardValveData::x75IEC(1, 11, 1, kvs, vdFLQ)),
           Number(TStandardValveData::x75IEC(1, 11, 1, kvs, vdXT)),
           Number(TStandardValveData::x75IEC(1, 11, 1, kvs, vdFD))});

    // The tank window offers the same maker, series and valve: air from a
    // vessel of 10 m³ at 10 bar into the atmosphere through 10 m of new steel
    // pipe on both sides, the valve opened in 10 s.
    TTankWindow window;
    TSCMDepressure* tank = window.SCMDepressure1;
    TCustomMCMDepressure* m = tank->MCMDepressure1();
    Print({QStringLiteral("tank makers"), Entries(m->VManufacturer())});
    {
        TModuleUpdateScope update(tank, true);
        m->FluidName()->SetText(QStringLiteral("Luft"));
        m->T1()->SetValue(20);
        m->Vol1()->SetValue(10);
        m->p1V1()->SetValue(10);
        m->atmosphere()->SetChecked(true);
        m->p2V2()->SetValue(1.01325L);
        m->t2V2()->SetValue(20);
        for (const char* name : {"MaterialClass", "MaterialClass1"})
            qobject_cast<TCustomCalcMultiSwitch*>(m->CalcItemByName(QLatin1String(name)))
                ->SetText(QStringLiteral("Stahl"));
        for (const char* name : {"Condition", "Condition1"})
            qobject_cast<TCustomCalcMultiSwitch*>(m->CalcItemByName(QLatin1String(name)))
                ->SetText(QStringLiteral("neu, ungebraucht"));
        m->Len1()->SetValue(10);
        m->Len2()->SetValue(10);
        m->Zeta1()->SetValue(0);
        m->Zeta2()->SetValue(0);
        m->TClose()->SetValue(10);
    }
    m->ValveFromDatabase()->SetChecked(true);
    m->VManufacturer()->SetText(QString::fromLatin1(DeviceMaker));
    Print({QStringLiteral("tank series"), Entries(m->VSeries())});
    m->VSeries()->SetText(cSeries);
    // The tank's pipe class names the valve by its inch size.
    Print({QStringLiteral("tank valves"), QString::number(m->OnlyFittingValves()->GetValueCount())});
    m->OnlyFittingValves()->SetText(QStringLiteral("Kvs: 40, 2\", Gleichprozentig"));
    window.CalcSourceAfterCalculate();
    Print({QStringLiteral("tank factors"), Number(m->kvs()->GetValue()),
           Number(m->fl2_75()->GetValue()), Number(m->xt_75()->GetValue()),
           Number(m->fd_75()->GetValue())});
    Print({QStringLiteral("tank missing"), tank->EstimationMissing().join(u'|')});
    if (window.ActionEstimation->isEnabled()) window.ActionEstimation->trigger();
    Print({QStringLiteral("tank result"), Number(m->te()->GetValue()), Number(m->pe()->GetValue()),
           Number(m->qmMax()->GetValue())});
    std::fflush(stdout);
    return 0;
}

const TestChild::TRegistration gShippedControlValves("shipped-control-valves",
                                                     &ShippedControlValves);

TEST(ShippedControlValves, TheSelectionWindowSuggestsATypicalValveAndBothWindowsTakeItsFactors) {
    const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("shipped-control-valves"));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QStringList boxes;
    QMap<QString, QStringList> lines;
    run.SplitLines(boxes, lines);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    const auto number = [&](const char* Line, int Field) {
        bool ok = false;
        const double v = lines.value(QLatin1String(Line)).value(Field).toDouble(&ok);
        EXPECT_TRUE(ok) << Line << " " << Field << ": " << run.Output.toStdString();
        return v;
    };
    EXPECT_EQ(lines.value(QStringLiteral("manufacturers")).value(0), QLatin1String(DeviceMaker));
    // The suggestion for Kv 18 lists shipped valves large enough for it.
    ASSERT_GE(number("suggested", 0), 1);
    for (const QString& kvs : lines.value(QStringLiteral("suggested")).value(1).split(u'|'))
        EXPECT_GE(kvs.toDouble(), 18) << kvs.toStdString();
    // Without a filter the maker offers a series of each style; the globe
    // series DN 15 to 300 with four trims each, in both characteristics.
    const QStringList series = lines.value(QStringLiteral("series")).value(0).split(u'|');
    EXPECT_EQ(series.size(), 11);
    EXPECT_TRUE(series.contains(cSeries));
    EXPECT_EQ(number("valves", 0), 14 * 4 * 2);
    EXPECT_EQ(lines.value(QStringLiteral("located")).value(0), QStringLiteral("1"));
    EXPECT_EQ(lines.value(QStringLiteral("cv valve")),
              (QStringList{QLatin1String(DeviceMaker), cValve}));
    // The document takes the valve's Kvs and the style's typical factors,
    // and sizes with them: Kv 18 at part travel.
    EXPECT_EQ(number("cv factors", 0), 40);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(number("cv factors", i + 1), number("typical", i)) << i;
    EXPECT_NEAR(number("cv result", 0), 18.02, 0.01);
    EXPECT_GT(number("cv result", 1), 10);
    EXPECT_LT(number("cv result", 1), 100);
    // The tank window lists the same maker and series and gives the valve
    // the same Kvs, FL², xT and Fd; its estimate runs with them.
    EXPECT_EQ(lines.value(QStringLiteral("tank makers")).value(0), QLatin1String(DeviceMaker));
    EXPECT_EQ(lines.value(QStringLiteral("tank series")).value(0).split(u'|'), series);
    EXPECT_EQ(number("tank valves", 0), 14 * 4 * 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(number("tank factors", i), number("cv factors", i)) << i;
    EXPECT_EQ(lines.value(QStringLiteral("tank missing")).value(0), QString());
    EXPECT_GT(number("tank result", 0), 10);
    EXPECT_NEAR(number("tank result", 1), 1.01325, 1E-6);
    EXPECT_GT(number("tank result", 2), 0);
}

} // namespace
} // namespace ShippedControlValvesTest
