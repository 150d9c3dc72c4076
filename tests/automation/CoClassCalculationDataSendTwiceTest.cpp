// A bulk set sent a second time sets nothing new: the control-valve
// document must stand as after the first send, with every value, state and
// flag of the parameter dump, the same messages and the same undo state,
// over a fixed-seed sequence of new cases (liquids and gases, one to three
// points, every calculation target, the noise analysis on and off) and of
// a few changed values.
//
// The order of the messages is not compared: the list keeps them by kind
// and importance and otherwise in the order they were posted, and a module
// that calculates once more in the cycle posts its messages anew. After a
// change more modules calculate again than on a repeat, so the order of
// messages of one kind follows the document's history.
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
#include "tests/automation/ControlValveLiquidCase.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using CoClassCalculation::TCalculation;

namespace {

using TRandom = ReferenceResults::TRandom<double>;

// A number as a client writes it, with six significant digits.
QString Number(double x) {
    return QString::number(x, 'g', 6);
}

// Switch lines count from 2 for the first status (see ControlValveLiquidCase).
QString Status(int status) {
    return QString::number(status + 2);
}

// The medium and the calculation target of the current case.
struct TCase {
    bool Gas = false;
    teCVCanCalcRest Target = ccKv;
};

// The values of one operating point under the names of its suffix; the
// target is calculated, not given.
QString PointLines(TRandom& r, const QString& suffix, const TCase& c, bool choked) {
    const bool gas = c.Gas;
    const double p1 = r.Uniform(3, 30);
    const double p2 = p1 * (choked ? r.Uniform(0.15, 0.4) : r.Uniform(0.6, 0.95));
    QString lines;
    const auto add = [&lines, &suffix](const char* name, double value) {
        lines += QLatin1String(name) + suffix + u'\t' + Number(value) + u'\n';
    };
    add("t1", gas ? r.Uniform(0, 200) : r.Uniform(10, 90));
    if (c.Target != ccP1) add("P1", p1);
    if (c.Target != ccP2) add("p2", p2);
    if (c.Target != ccQm)
        add(suffix.isEmpty() ? "qm" : "Qm", gas ? r.Uniform(500, 8000) : r.Uniform(5000, 60000));
    if (c.Target != ccKv) add("kv", r.Uniform(2, 40));
    if (gas && suffix.isEmpty()) {
        add("Kappa1", r.Uniform(1.2, 1.6));
    } else if (!gas) {
        if (suffix.isEmpty()) add("Rho1", r.Uniform(800, 1050));
        add("Pv1", choked ? p1 * r.Uniform(0.1, 0.5) : r.Uniform(0.01, 0.1));
    }
    return lines;
}

// A new case (switches and values of one to three points) or a few values.
QString StepLines(TRandom& r, TCase& c) {
    QString lines;
    if (r.Pick(10) < 4) {
        c.Gas = r.Chance(0.4);
        c.Target = teCVCanCalcRest(r.Pick(4));
        const bool gas = c.Gas;
        lines += QStringLiteral("WhatToCalculate\t") + Status(c.Target) + u'\n';
        lines += QStringLiteral("Phase\t") + Status(gas ? phGas : phLiquid) + u'\n';
        lines += QStringLiteral("CalculatedPhase\t") + Status(gas ? cpGas : cpLiquid) + u'\n';
        lines += QStringLiteral("ValveType\t") + Status(r.Pick(4)) + u'\n';
        lines += QStringLiteral("NoiseAnalysis\t") + QString::number(r.Chance(0.5) ? 3 : 2) + u'\n';
        const int points = 1 + r.Pick(3);
        // The third point first: switching off the second while the third
        // is in use asks whether the third one's data are to be kept, and
        // the server's answer, yes, moves them to the second point.
        lines += QStringLiteral("Use3rdOp\t") + QString::number(points >= 3 ? 3 : 2) + u'\n';
        lines += QStringLiteral("Use2ndOp\t") + QString::number(points >= 2 ? 3 : 2) + u'\n';
        const double dnv = 25 * (1 + r.Pick(6));
        lines += QStringLiteral("DNV\t") + Number(dnv) + u'\n';
        lines += QStringLiteral("DiP\t") + Number(dnv * r.Uniform(1, 2)) + u'\n';
        lines += QStringLiteral("DiP1\t") + Number(dnv * r.Uniform(1, 2.5)) + u'\n';
        lines += QStringLiteral("kvs\t") + Number(0.016 * dnv * dnv * r.Uniform(0.4, 1.2)) + u'\n';
        lines += QStringLiteral("fl2_75\t") + Number(r.Uniform(0.5, 0.9)) + u'\n';
        lines += QStringLiteral("fd_75\t") + Number(r.Uniform(0.3, 1)) + u'\n';
        const bool choked = r.Chance(0.3);
        lines += PointLines(r, QString(), c, choked);
        if (points >= 2) lines += PointLines(r, QStringLiteral("Ap2"), c, choked);
        if (points >= 3) lines += PointLines(r, QStringLiteral("Ap3"), c, choked);
        return lines;
    }
    const bool gas = c.Gas;
    const char* names[] = {"qm", "P1", "p2", "t1", "Rho1", "kvs"};
    const int count = 1 + r.Pick(3);
    for (int i = 0; i < count; ++i) {
        const int which = r.Pick(6);
        if ((which == 0 && c.Target == ccQm) || (which == 1 && c.Target == ccP1) ||
            (which == 2 && c.Target == ccP2) || (which == 4 && gas))
            continue;
        const double value = which == 0   ? (gas ? r.Uniform(500, 8000) : r.Uniform(5000, 60000))
                             : which == 1 ? r.Uniform(8, 30)
                             : which == 2 ? r.Uniform(2, 7)
                             : which == 3 ? r.Uniform(15, 80)
                             : which == 4 ? (gas ? r.Uniform(5, 40) : r.Uniform(800, 1050))
                                          : r.Uniform(5, 80);
        lines += QLatin1String(names[which]) + u'\t' + Number(value) + u'\n';
    }
    return lines;
}

// The undo state the document recorded last.
QByteArray LastState(TSuperCalcModule& Document) {
    TMemoryStream stream;
    Document.WriteHistory(stream);
    stream.SetPosition(0);
    const int32_t count = qFromLittleEndian(stream.ReadValue<int32_t>());
    QByteArray state;
    for (int32_t i = 0; i < count; ++i)
        state = stream.ReadBytes(qFromLittleEndian(stream.ReadValue<int32_t>()));
    return state;
}

// Everything the document shows after a send: the parameter dump, the
// messages in their order and the undo state it recorded.
struct TSeen {
    QString Dump;
    // Sorted.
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
                           u' ' + (m->GetCalcItem() ? m->GetCalcItem()->Name() : QString()) +
                           u' ';
            for (const TCalcItem* item : m->GetCalcItems())
                line += item->Name() + u',';
            line += u' ' + m->GetMessageText();
            seen.Messages.append(line);
        }
    seen.Messages.sort();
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
    document->SetGUIDAsStr(QStringLiteral("{0c1a3c3e-5f3b-4d59-9a55-0d1b2c3d4e5f}"));
    document->WhenCreated()->SetValue(45000.25);
    document->WhenModified()->SetValue(45000.5);
    document->SetOriginalAuthor(QStringLiteral("Tester"));
    document->SetOriginalRevisor(QStringLiteral("Tester"));
    document->Author()->SetText(QStringLiteral("Tester"));
    document->Revisor()->SetText(QStringLiteral("Tester"));
    document->SetUseHistory(true);
    document->SetMaxHistoryCount(30);
    calculation->CalculationData()->SetMultipleParams(AutomationTest::ControlValveLiquidCase());
    TRandom random(20251220);
    TCase current;
    int differing = 0;
    for (int step = 0; step < 70; ++step) {
        const QString lines = StepLines(random, current);
        calculation->CalculationData()->SetMultipleParams(lines);
        const TSeen first = Seen(*calculation);
        // Set apart from the first send's text, so that each send takes the
        // whole calculation.
        calculation->CalculationData()->SetMultipleParams(lines + u'\n');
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
