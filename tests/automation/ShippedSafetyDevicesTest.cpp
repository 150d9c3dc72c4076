// The typical safety valves and rupture discs a fresh installation ships,
// through their selection windows: for the vapour of API 520 Part I,
// Example 1, the safety-valve window suggests the API 526 orifices of the
// needed area and the document takes the valve's area and coefficient; the
// rupture-disc window lists discs of the recommended size and the document
// sizes with the chosen one. The start runs in a process of its own, whose
// databases nothing else of this program has touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/rupturediscs/MCMRuptureDiscs.h"
#include "modules/rupturediscs/SCMRuptureDiscs.h"
#include "modules/rupturediscs/URDSelection.h"
#include "modules/rupturediscs/fRuptureDiscDataBase.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/USIVSelection.h"
#include "modules/safetyvalves/fSafetyValveDataBase.h"
#include "tests/modules/rupturediscs/RDSelectionCase.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionCase.h"

#include <QAction>
#include <QMap>

#include <gtest/gtest.h>

#include <cstdio>

namespace ShippedSafetyDevicesTest {
namespace {

void Print(const QStringList& Fields) {
    std::fputs(qPrintable(Fields.join(u'\t') + u'\n'), stdout);
}

QString Number(Extended Value) {
    return QString::number(double(Value), 'g', 12);
}

// A column of a list as the window shows it, through a cursor of its own
// with the list's record filter.
QStringList Column(TYRKClientDataSet* List, const char* Field) {
    QStringList values;
    TYRKClientDataSet rows;
    rows.OnFilterRecord = List->OnFilterRecord;
    rows.CloneCursor(List, false);
    for (rows.First(); !rows.Eof(); rows.Next())
        values << rows.FieldByName(QLatin1String(Field))->AsString();
    return values;
}

void HookBoxes() {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print({QStringLiteral("box"), QString(c.Text).replace(u'\n', u' ')});
        return mrOk;
    });
    for (const QString& report : UServerStart::LoadDatabases())
        Print({QStringLiteral("report"), report});
}

// The vapour of API 520 Part I, Example 1 (24 270 kg/h of M 51 at 6.70 bar
// relieving pressure and 348 K), as a new user types it: no valve data.
int ShippedSafetyValves(const QStringList&) {
    HookBoxes();
    SafetyValveSelectionTest::TSelectionCase c;
    TSCMSafetyValves* doc = c.Doc();
    TMCMSafetyValves* m = c.M();
    doc->BeginSetValues();
    m->ManualDN()->SetChecked(false);
    for (TCalcParameter* p :
         std::initializer_list<TCalcParameter*>{m->A0Valve(), m->DNValve1(), m->DNValve2()})
        p->Storno();
    doc->EndSetValues();
    Print({QStringLiteral("required"), Number(doc->A0Calc()->GetValue())});
    TCalcSource source;
    source.SetLinkedCalcModule(doc);
    {
        TFormSafetyValveDataBase form;
        if (!form.InitCalcComponents(&source, true)) return 3;
        TSIVSelection& s = form.Selection();
        Print({QStringLiteral("manufacturers"), Column(s.CDSManufacturer(), "ManufacturerName").join(u'|')});
        Print({QStringLiteral("series"), Column(s.CDSSeries(), "SeriesName").join(u'|')});
        Print({QStringLiteral("suggested"), Column(s.CDSBase(), "API526Orifice").join(u'|')});
        s.CDSBase()->First();
        form.findChild<QAction*>(QStringLiteral("ActionApply"))->trigger();
    }
    Print({QStringLiteral("valve"), doc->VManufacturer()->GetText(),
           doc->OnlyFittingValves()->GetText()});
    Print({QStringLiteral("taken"), Number(m->A0Valve()->GetValue()),
           Number(m->kASMEGas()->GetValue()), Number(m->DNValve1()->GetValue()),
           Number(m->DNValve2()->GetValue())});
    Print({QStringLiteral("result"), Number(m->QmT()->GetValue()), Number(m->Res()->GetValue())});
    QStringList classes;
    for (int i = 0; i < doc->ListPN()->GetValueCount(); ++i)
        classes << doc->ListPN()->GetValueList()->Strings(i);
    Print({QStringLiteral("classes"), classes.join(u'|'), doc->ListPN()->GetText(),
           Number(m->pmax()->GetValue()), Number(m->pmin()->GetValue())});
    std::fflush(stdout);
    return 0;
}

// The same vapour through a rupture disc: the window recommends sizes for
// the needed area, the document takes the disc and sizes with it.
int ShippedRuptureDiscs(const QStringList&) {
    HookBoxes();
    auto document = std::make_unique<TSCMRuptureDiscs>();
    TSCMRuptureDiscs* doc = document.get();
    doc->SetNoOptimization(true);
    doc->SetActive(true);
    RDSelectionTest::ApiExample1(doc);
    TMCMRuptureDiscs* m = doc->MCMRuptureDiscs();
    {
        TModuleUpdateScope update(doc, true);
        m->A0Valve()->Storno();
        // After ISO 4126 (the standards' second entry), operating at 5 bar.
        m->Norm()->SetSwitchStatus(1);
        m->pOperate()->SetValue(5);
    }
    Print({QStringLiteral("required"), Number(doc->A0Calc()->GetValue()), Number(m->SpecBP()->GetValue())});
    TCalcSource source;
    source.SetLinkedCalcModule(doc);
    {
        TFormRuptureDiscDatabase form;
        if (!form.InitCalcComponents(&source, true)) return 3;
        TRDSelection& s = form.Selection();
        Print({QStringLiteral("manufacturers"), Column(s.CDSManufacturer(), "ManufacturerName").join(u'|')});
        Print({QStringLiteral("series"), Column(s.CDSSeries(), "SeriesName").join(u'|')});
        Print({QStringLiteral("discs"), Column(s.CDSBase(), "DNValue").join(u'|')});
        Print({QStringLiteral("materials"), QString::number(s.CDSMatCross()->RecordCount())});
        s.CDSBase()->First();
        form.findChild<QAction*>(QStringLiteral("ActionApply"))->trigger();
    }
    Print({QStringLiteral("disc"), doc->VManufacturer()->GetText(), doc->VSeries()->GetText(),
           doc->OnlyFittingValves()->GetText(), doc->VMaterial()->GetText()});
    Print({QStringLiteral("taken"), Number(m->A0Valve()->GetValue()), Number(m->KrG()->GetValue()),
           Number(m->MaxOperatingRatio()->GetValue()), Number(m->SpecBP()->GetValue())});
    Print({QStringLiteral("result"), Number(m->QmT()->GetValue())});
    Print({QStringLiteral("tolerance"), Number(m->ISONegTolerance()->GetValue()),
           Number(m->ISOPosTolerance()->GetValue())});
    std::fflush(stdout);
    doc->SetActive(false);
    return 0;
}

const TestChild::TRegistration gShippedSafetyValves("shipped-safety-valves", &ShippedSafetyValves);
const TestChild::TRegistration gShippedRuptureDiscs("shipped-rupture-discs", &ShippedRuptureDiscs);

// The lines of a fresh run by their first field; no message box.
QMap<QString, QStringList> Lines(const char* Routine) {
    const TestChild::TFreshRun run = TestChild::RunFresh(QLatin1String(Routine));
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QStringList boxes;
    QMap<QString, QStringList> lines;
    run.SplitLines(boxes, lines);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    return lines;
}

double Value(const QMap<QString, QStringList>& Lines, const char* Line, int Field) {
    bool ok = false;
    const double v = Lines.value(QLatin1String(Line)).value(Field).toDouble(&ok);
    EXPECT_TRUE(ok) << Line << " " << Field;
    return v;
}

TEST(ShippedSafetyDevices, TheSafetyValveWindowSuggestsTheOrificesOfTheNeededArea) {
    const QMap<QString, QStringList> lines = Lines("shipped-safety-valves");
    EXPECT_EQ(lines.value(QStringLiteral("manufacturers")).value(0), QStringLiteral("Typisch"));
    EXPECT_EQ(lines.value(QStringLiteral("series")).value(0), QStringLiteral("API 526 federbelastet"));
    // Kd 0.975 of API 520 with the effective areas of API 526: 3700 mm²
    // asked for, the suggestion lists the orifices above it and below three
    // times it: P (6.38 in²), Q (11.05 in²) and R (16 in²), not N or T.
    const double required = Value(lines, "required", 0);
    EXPECT_NEAR(required, 3700, 5);
    EXPECT_EQ(lines.value(QStringLiteral("suggested")).value(0), QStringLiteral("P|Q|R"));
    // The first of them, 4P6, with its area, coefficient and sizes.
    EXPECT_EQ(lines.value(QStringLiteral("valve")),
              (QStringList{QStringLiteral("Typisch"), QStringLiteral("A0: 4116.1208, 4\" x 6\", Typ: 4P6")}));
    EXPECT_NEAR(Value(lines, "taken", 0), 6.38 * 645.16, 1e-9);
    EXPECT_DOUBLE_EQ(Value(lines, "taken", 1), 0.975);
    EXPECT_DOUBLE_EQ(Value(lines, "taken", 2), 4 * 25.4);
    EXPECT_DOUBLE_EQ(Value(lines, "taken", 3), 6 * 25.4);
    // It carries the 24 270 kg/h with the reserve its larger area gives.
    EXPECT_GT(Value(lines, "result", 0), 24270);
    EXPECT_NEAR(Value(lines, "result", 1), 100 * (6.38 * 645.16 - required) / required, 0.5);
    // An API 526 valve: its inlet classes are those of the size up to the
    // record's class 300, and its set pressure is limited by the program's
    // API 526 tables (more than the 6.0 bar set here), from 15 psig.
    EXPECT_EQ(lines.value(QStringLiteral("classes")).value(0),
              QStringLiteral("class 150|class 300L|class 300"));
    EXPECT_GT(Value(lines, "classes", 2), 6.1);
    EXPECT_NEAR(Value(lines, "classes", 3), 15 * 0.0689475729, 1e-9);
}

TEST(ShippedSafetyDevices, TheRuptureDiscWindowListsDiscsOfTheRecommendedSize) {
    const QMap<QString, QStringList> lines = Lines("shipped-rupture-discs");
    EXPECT_EQ(lines.value(QStringLiteral("manufacturers")).value(0), QStringLiteral("Typisch"));
    EXPECT_EQ(lines.value(QStringLiteral("series")).value(0),
              QStringLiteral("Rueckwaertsgewoelbt|Vorwaertsgewoelbt"));
    // About 5300 mm² asked for: the sizes from 0.95 to twice the diameter
    // of 55 % of the square of the size, DN 100 to 150, each in its material.
    const double required = Value(lines, "required", 0);
    EXPECT_NEAR(required, 5305, 5);
    EXPECT_EQ(lines.value(QStringLiteral("discs")).value(0), QStringLiteral("100|125|150"));
    EXPECT_EQ(lines.value(QStringLiteral("materials")).value(0), QStringLiteral("1"));
    EXPECT_EQ(lines.value(QStringLiteral("disc")),
              (QStringList{QStringLiteral("Typisch"), QStringLiteral("Rueckwaertsgewoelbt"),
                           QStringLiteral("DN 100"), QStringLiteral("1.4404 (X2CrNiMo17-12-2)")}));
    // No certified area or flow resistance: those the program takes for
    // such a disc (55 % of DN², KR 2.4 of ISO 4126), and the series' operating
    // ratio of 90 % with the reverse-acting disc's tolerance of 5 % give the
    // specified burst pressure of an operating pressure of 5 bar.
    EXPECT_DOUBLE_EQ(Value(lines, "taken", 0), 0.55 * 100 * 100);
    EXPECT_DOUBLE_EQ(Value(lines, "taken", 1), 2.4);
    EXPECT_DOUBLE_EQ(Value(lines, "taken", 2), 90);
    EXPECT_EQ(lines.value(QStringLiteral("tolerance")), (QStringList{"5", "5"}));
    EXPECT_NEAR(Value(lines, "taken", 3), (5 - 1.01325) / 0.9 / 0.95, 1e-9);
    EXPECT_GT(Value(lines, "result", 0), 24270);
}

} // namespace
} // namespace ShippedSafetyDevicesTest
