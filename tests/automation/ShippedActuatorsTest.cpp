// The typical actuators a fresh installation ships, through the electric
// actuator selection of the actuated-valve window: a quarter-turn valve with
// an ISO 5211 F07 flange whose torques the engineer types, on-off duty; the
// selection suggests the part-turn actuators whose flange torque covers the
// valve's, and the document takes the chosen one's flange and torque and
// rates it against the valve. The start runs in a process of its own, whose
// databases nothing else of this program has touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/dmMessages.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"
#include "windows/actvalve/fSelEActValve.h"

#include <QAction>
#include <QMap>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace ShippedActuatorsTest {
namespace {

void Print(const QStringList& Fields) {
    std::fputs(qPrintable(Fields.join(u'\t') + u'\n'), stdout);
}

QString Number(Extended Value) {
    return QString::number(double(Value), 'g', 12);
}

void Typed(TCalcParameter* P, Extended Value) {
    P->SetInputState(isUser);
    P->SetValue(Value);
}

// The entries of a list switch, joined by "|".
QString Entries(TCustomCalcMultiSwitch* Switch) {
    QStringList entries;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        entries << Switch->GetValueList()->Strings(i);
    return entries.join(u'|');
}

// A butterfly valve of the engineer's: 120 N·m to break open and to seat,
// 60 N·m running, F07 flange; an electric part-turn actuator for on-off
// duty is asked for.
int ShippedElectricActuators(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print({QStringLiteral("box"), QString(c.Text).replace(u'\n', u' ')});
        return mrOk;
    });
    for (const QString& report : UServerStart::LoadDatabases())
        Print({QStringLiteral("report"), report});
    TCalcMessageContainer messages;
    auto document = std::make_unique<TSCMActValve>();
    TSCMActValve* doc = document.get();
    doc->SetNoOptimization(true);
    doc->SetCalcMessages(&messages);
    doc->SetActive(true);
    Print({QStringLiteral("flanges"), Entries(doc->VFlange())});
    {
        TModuleUpdateScope update(doc, true);
        doc->DesDriveMedium()->SetSwitchStatus(drElectric);
        doc->DesDutyClass()->SetSwitchStatus(dcOnOff);
        doc->DesEActuatorType()->SetSwitchStatus(eatPartTurn);
        doc->VFlange()->SetText(QStringLiteral("F07"));
        for (TCalcParameter* p : {doc->BTOnet(), doc->ETOnet(), doc->BTCnet(), doc->ETCnet()})
            Typed(p, 120);
        for (TCalcParameter* p : {doc->RTOnet(), doc->RTCnet()})
            Typed(p, 60);
    }
    Print({QStringLiteral("valve"), Number(doc->MaxFlangeTorque()->GetValue()),
           Number(doc->SSF()->GetValue()), Number(doc->BTO()->GetValue()),
           Number(doc->STSReq()->GetValue()), Number(doc->STRReq()->GetValue())});
    TCalcSource source;
    source.SetLinkedCalcModule(doc);
    {
        TFormSelEActValve form;
        if (!form.InitCalcComponents(&source, true)) return 3;
        form.ActionSuggestedActuator->trigger();
        // The part-turn series, as the engineer picks it.
        QStringList series;
        {
            TClientDataSet rows;
            rows.CloneCursor(form.FAVActSeries, false);
            for (rows.First(); !rows.Eof(); rows.Next())
                series << rows.FieldByName(QStringLiteral("SeriesName"))->AsString();
        }
        Print({QStringLiteral("series"), series.join(u'|')});
        if (!form.FAVActSeries->Locate(QStringLiteral("SeriesName"),
                                       QStringLiteral("Schwenkantrieb ISO 5211, Drehstrom 400 V")))
            return 5;
        QStringList makers, models;
        TClientDataSet makerRows;
        makerRows.CloneCursor(form.AMan, false);
        for (makerRows.First(); !makerRows.Eof(); makerRows.Next())
            makers << makerRows.FieldByName(QStringLiteral("AMName"))->AsString();
        TClientDataSet* list = form.FAVActuator;
        for (list->First(); !list->Eof(); list->Next())
            models << list->FieldByName(QStringLiteral("Model"))->AsString();
        Print({QStringLiteral("makers"), makers.join(u'|')});
        Print({QStringLiteral("suggested"), models.join(u'|')});
        if (!list->Locate(QStringLiteral("Model"), QStringLiteral("ISO 5211 F05"))) return 4;
        form.ActionApply->trigger();
    }
    Print({QStringLiteral("actuator"), doc->EAManufacturer()->GetText(), doc->EASeries()->GetText(),
           doc->EAModel()->GetText(), doc->EAFlange()->GetText()});
    Print({QStringLiteral("torques"), Number(doc->ETorqueMax()->GetValue()),
           Number(doc->ETorqueRun()->GetValue()), Number(doc->ETorqueStall()->GetValue())});
    Print({QStringLiteral("supply"), doc->EAModelName()->GetText(), Number(doc->EAMinVolt()->GetValue()),
           Number(doc->EAMaxVolt()->GetValue()), doc->EACurrentType()->GetText()});
    QStringList numbers;
    for (int32_t i = 0; i < messages.GetMessageCount(); ++i)
    {
        const TCalcMessage* msg = messages.GetMessageItem(i);
        QString text = QString::number(msg->GetNo());
        for (const TCalcItem* item : msg->GetCalcItems())
            text += u':' + item->Name();
        numbers << text;
    }
    Print({QStringLiteral("messages"), numbers.join(u'|')});
    std::fflush(stdout);
    doc->SetActive(false);
    doc->SetCalcMessages(nullptr);
    return 0;
}

const TestChild::TRegistration gShippedElectricActuators("shipped-electric-actuators",
                                                         &ShippedElectricActuators);

TEST(ShippedActuators, TheElectricSelectionSuggestsTheFlangeSizesThatCarryTheValve) {
    const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("shipped-electric-actuators"));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString() << run.Output.toStdString();
    QStringList boxes;
    QMap<QString, QStringList> lines;
    run.SplitLines(boxes, lines);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    const auto line = [&lines](const char* Name) { return lines.value(QLatin1String(Name)); };
    // The valve's flange list is ISO 5211's, by torque; F07 carries 250 N·m.
    EXPECT_EQ(line("flanges").value(0),
              QStringLiteral("F03|F04|F05|F07|F10|F12|F14|F16|F25|F30|F35|F40|F48|F60"));
    EXPECT_EQ(line("valve").value(0), QStringLiteral("250"));
    EXPECT_EQ(line("valve").value(3), QStringLiteral("120"));
    EXPECT_EQ(line("makers").value(0), QStringLiteral("Typisch"));
    EXPECT_EQ(line("series").value(0), QStringLiteral("Drehantrieb ISO 5210, Drehstrom 400 V|"
                                                      "Schwenkantrieb ISO 5211, Drehstrom 400 V"));
    // 120 N·m needed: F03 (32) and F04 (63) are too weak; from F10 on, the
    // stall torque the program takes as twice the maximum passes the stem
    // limit it estimates as four times the breakaway torque (480 N·m).
    EXPECT_EQ(line("suggested").value(0), QStringLiteral("ISO 5211 F05|ISO 5211 F07"));
    EXPECT_EQ(line("actuator"),
              (QStringList{QStringLiteral("Typisch"), QStringLiteral("Schwenkantrieb ISO 5211, Drehstrom 400 V"),
                           QStringLiteral("ISO 5211 F05"), QStringLiteral("F05")}));
    // The flange's 125 N·m as largest torque; running and stall torques
    // estimated from it.
    EXPECT_EQ(line("torques"), (QStringList{"125", "37.5", "250"}));
    // The supply range of the 400 V three-phase network.
    EXPECT_EQ(line("supply"), (QStringList{QStringLiteral("ISO 5211 F05, AC3, 360-440V"), "360", "440",
                                           QStringLiteral("Wechselstrom 3-phasig")}));
    // Rated against the valve: enough torque and no limit passed; the
    // estimated torques are marked as such.
    const QStringList messages = line("messages").value(0).split(u'|');
    for (const QString& m : messages)
        EXPECT_FALSE(m.startsWith(QStringLiteral("3002")) || m.startsWith(QStringLiteral("934")) ||
                     m.startsWith(QStringLiteral("935")))
            << m.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("3003:ETorqueStall:ETorqueMax")))
        << messages.join(u' ').toStdString();
}

} // namespace
} // namespace ShippedActuatorsTest
