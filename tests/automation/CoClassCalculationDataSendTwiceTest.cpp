// A bulk set sent a second time sets nothing new: the control-valve
// document must stand as after the first send, with every value, state and
// flag of the parameter dump, the same messages and the same undo state,
// over a fixed-seed sequence of new cases (liquids and gases, one to three
// points, every calculation target, the noise analysis on and off) and of
// a few changed values.
//
// The messages are compared in their order, with every detail.
#include "ReferenceResults.h"
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationData.h"
#include "base/rtl/Streams.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/throttling/uControlValves.h"
#include "tests/automation/ControlValveBulkSets.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassCalculationDataSendTwiceTest {

using CoClassCalculation::TCalculation;

namespace {

using AutomationTest::LastState;
using TCase = AutomationTest::TBulkCase;
using TRandom = AutomationTest::TBulkRandom;

// A new case (switches and values of one to three points) or a few values.
// The third point's switch goes first: see BulkNewCaseLines.
QString StepLines(TRandom& r, TCase& c) {
    return r.Pick(10) < 4 ? AutomationTest::BulkNewCaseLines(r, c, true)
                          : AutomationTest::BulkValueLines(r, c);
}

// Everything the document shows after a send: the parameter dump, the
// messages in their order and the undo state it recorded.
struct TSeen {
    QString Dump;
    QStringList Messages;
    QByteArray State;
};

TSeen Seen(TCalculation& Calculation) {
    TSeen seen;
    TSuperCalcModule& document = *Calculation.Document();
    seen.Dump = Calculation.CalculationData()->DetailedParamList();
    if (TCalcMessageContainer* container = document.GetCalcMessages())
        for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
            const TCalcMessage* m = container->GetMessageItem(i);
            QString line = QString::number(m->GetNo()) + u' ' +
                           QString::number(int(m->GetMessageType())) + u' ' +
                           (m->GetCalcModule() ? m->GetCalcModule()->objectName() : QString()) +
                           u' ' + (m->GetCalcItem() ? m->GetCalcItem()->Name() : QString()) + u' ';
            for (const TCalcItem* item : m->GetCalcItems())
                line += item->Name() + u',';
            line += u' ' + QString::number(int(m->GetImportance())) + u' ' +
                    QString::number(m->GetModuleNo()) + u' ' + m->GetMessageText();
            seen.Messages.append(line);
        }
    seen.State = LastState(document);
    return seen;
}

// The first difference of two dumps, line by line, for the failure text.
std::string FirstDifference(const QStringList& A, const QStringList& B) {
    for (qsizetype i = 0; i < std::max(A.size(), B.size()); ++i) {
        const QString a = i < A.size() ? A[i] : QStringLiteral("(none)");
        const QString b = i < B.size() ? B[i] : QStringLiteral("(none)");
        if (a != b)
            return "line " + std::to_string(i) + "\n  first:  " + a.toStdString() +
                   "\n  second: " + b.toStdString();
    }
    return "none";
}

class CalculationDataSendTwice : public ::testing::Test {
protected:
    void SetUp() override {
        CompCalcLink::SetNowFunction([] { return TDateTime(45000.5); });
    }
    void TearDown() override { CompCalcLink::SetNowFunction({}); }
};

TEST_F(CalculationDataSendTwice, TheSecondSendOfABulkSetLeavesTheDocumentAsTheFirst) {
    ControlValvesLibrary::Initialize();
    auto calculation =
        std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves), nullptr, nullptr);
    TSuperCalcModule* document = calculation->Document();
    AutomationTest::FixIdentity(*document, QStringLiteral("{0c1a3c3e-5f3b-4d59-9a55-0d1b2c3d4e5f}"),
                                30);
    calculation->CalculationData()->SetMultipleParams(AutomationTest::ControlValveLiquidCase());
    TRandom random(20251220);
    TCase current;
    int differing = 0;
    for (int step = 0; step < 150; ++step) {
        const QString lines = StepLines(random, current);
        calculation->CalculationData()->SetMultipleParams(lines);
        const TSeen first = Seen(*calculation);
        calculation->CalculationData()->SetMultipleParams(lines);
        const TSeen second = Seen(*calculation);
        const bool same = first.Dump == second.Dump && first.Messages == second.Messages &&
                          first.State == second.State;
        if (same) continue;
        ++differing;
        ADD_FAILURE() << "step " << step << ":\n"
                      << lines.toStdString() << "dump: "
                      << FirstDifference(first.Dump.split(QStringLiteral("\r\n")),
                                         second.Dump.split(QStringLiteral("\r\n")))
                      << "\nmessages: " << FirstDifference(first.Messages, second.Messages)
                      << "\nstate the same: " << (first.State == second.State);
    }
    EXPECT_EQ(differing, 0);
}

} // namespace

} // namespace CoClassCalculationDataSendTwiceTest
