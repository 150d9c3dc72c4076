// The messages of a control-valve document of water, with the databases and
// the property library a fresh installation ships: the same inputs leave the
// same messages after every calculation of them, the first, one after other
// entries, a full recalculation and a set of all of them at once (the
// document switched off and on, as a client's bulk set does). Water at 20 °C
// from the property library is no estimate, and the note that the library
// computes the properties stands once, from the inlet medium. The start runs
// in a process of its own, whose databases nothing else of this program
// touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/dmLanguage.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ControlValveWaterMessagesTest {

namespace {

// "number@item" of every message, in the container's order, with the
// module's name where it is not the inlet medium's or the main module's.
QString Messages(const TCalcMessageContainer& Container) {
    QStringList list;
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = Container.GetMessageItem(i);
        list << QStringLiteral("%1@%2/%3")
                    .arg(m->GetNo())
                    .arg(m->GetCalcItem() ? m->GetCalcItem()->Name() : QString())
                    .arg(m->GetCalcModule() ? m->GetCalcModule()->objectName() : QString());
    }
    return list.join(u' ');
}

// One line a state: its name, then its messages; "eta" with whether Eta1
// is an estimate at each state.
int WaterMessages(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        std::fputs(
            qPrintable(QStringLiteral("box\t") + QString(c.Text).replace(u'\n', u' ') + u'\n'),
            stdout);
        return mrOk;
    });
    TDataModuleLanguages languages;
    for (const QString& report : UServerStart::LoadDatabases())
        std::fputs(qPrintable(QStringLiteral("report\t") + report + u'\n'), stdout);
    TCalcMessageContainer container;
    auto document = std::make_unique<TSCM3ControlValves>();
    // Every item counts as read, as with the document's window open.
    document->SetNoOptimization(true);
    document->SetCalcMessages(&container);
    container.SetActive(true);
    document->SetActive(true);
    TCustomMCM3ControlValves* m = document->MCMControlValves1();
    const auto type = [m](const char* Name, const char* Text) {
        m->CalcItemByName(QLatin1String(Name))->SetText(QLatin1String(Text));
    };
    auto* eta = qobject_cast<TCalcParameter*>(m->CalcItemByName(QStringLiteral("Eta1")));
    if (!eta) return 2;
    QStringList approximated;
    const auto state = [&](const char* Name) {
        std::fputs(
            qPrintable(QStringLiteral("%1\t%2\n").arg(QLatin1String(Name), Messages(container))),
            stdout);
        approximated << (eta->GetIsApproximated() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    // As a person types the case in: the medium, then each value.
    const auto typeCase = [&] {
        type("Fluidname", "Wasser");
        type("t1", "20");
        type("P1", "10");
        type("p2", "6");
        type("qm", "36000");
    };
    typeCase();
    state("first");
    type("t1", "21");
    type("t1", "20");
    state("again");
    document->Calculate();
    state("full");
    type("qm", "36000.5");
    type("qm", "36000");
    state("after");
    document->BeginSetValues();
    typeCase();
    document->EndSetValues();
    state("bulk");
    std::fputs(qPrintable(QStringLiteral("eta\t%1\n").arg(approximated.join(u'\t'))), stdout);
    document->SetActive(false);
    document->SetCalcMessages(nullptr);
    std::fflush(stdout);
    return 0;
}

const TestChild::TRegistration gWaterMessages("control-valve-water-messages", &WaterMessages);

class ControlValveWaterMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const TestChild::TFreshRun run =
            TestChild::RunFresh(QStringLiteral("control-valve-water-messages"));
        Errors = run.Errors;
        ExitCode = run.ExitCode;
        run.SplitLines(Boxes, Lines);
    }
    static QString State(const char* Name) { return Lines.value(QLatin1String(Name)).value(0); }
    static inline QString Errors;
    static inline int ExitCode = -1;
    static inline QStringList Boxes;
    static inline QMap<QString, QStringList> Lines;
};

TEST_F(ControlValveWaterMessages, TheChildRanWithoutAMessage) {
    EXPECT_EQ(ExitCode, 0) << Errors.toStdString();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

TEST_F(ControlValveWaterMessages, TheSameInputsLeaveTheSameMessagesAfterEveryCalculation) {
    const QString first = State("first");
    ASSERT_FALSE(first.isEmpty()) << Errors.toStdString();
    for (const char* name : {"again", "full", "after", "bulk"})
        EXPECT_EQ(State(name).toStdString(), first.toStdString()) << name;
}

TEST_F(ControlValveWaterMessages, WaterFromThePropertyLibraryIsNoEstimate) {
    // "§0 ist ein Naeherungswert."
    for (const char* name : {"first", "again", "full", "after", "bulk"})
        EXPECT_FALSE(State(name).contains(QLatin1String("102@Eta1"))) << name;
    EXPECT_EQ(Lines.value(QStringLiteral("eta")).join(u' ').toStdString(), "0 0 0 0 0");
}

TEST_F(ControlValveWaterMessages, TheLibraryNoteStandsOnceFromTheInletMedium) {
    // "Die Stoffwerte werden mit der externen Stoffdatenbibliothek berechnet."
    for (const char* name : {"first", "full", "bulk"}) {
        const QString state = State(name);
        EXPECT_EQ(state.count(QLatin1String("140@")), 1) << name << ": " << state.toStdString();
        EXPECT_FALSE(state.contains(QLatin1String("140@Fluidname/FCMSubstances2")))
            << name << ": " << state.toStdString();
    }
}

} // namespace

} // namespace ControlValveWaterMessagesTest
