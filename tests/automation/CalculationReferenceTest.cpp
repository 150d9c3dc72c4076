// A window-less control-valve calculation through a fixed-seed sequence of
// bulk sets (liquids and gases, one to three points, every calculation
// target, the noise analysis on and off, sets that change nothing and steps
// back through the undo history) against what it gave before, byte for byte:
// after each step the undo state the document recorded, the number of
// states, every tenth step the calculation file the document writes, and
// kv and the flow to the bit.
//
// The stored results are written anew, after a deliberate change of a
// result, by (one line)
//   build/bin/COMFluvonTests --gtest_also_run_disabled_tests
//   --gtest_filter=CalculationReference.DISABLED_WriteFile
#include "FluvonTestPaths.h"
#include "ReferenceResults.h"
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationData.h"
#include "automation/CoClassParameter.h"
#include "base/rtl/Streams.h"
#include "base/rtl/ZLib.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/throttling/uControlValves.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using CoClassCalculation::TCalculation;

namespace {

const char* const cReferenceFile = FLUVON_TEST_DATA "/control-valve-calculation-reference.txt";
constexpr int cSteps = 90;
constexpr uint64_t cSeed = 20240612;

using TRandom = ReferenceResults::TRandom<double>;

// A number as the client writes it, with six significant digits.
QString Number(double x) {
    return QString::number(x, 'g', 6);
}

// Switch lines count from 2 for the first status (see ControlValveLiquidCase).
QString Status(int status) {
    return QString::number(status + 2);
}

// What the current case is: the medium and the calculation target.
struct TCase {
    bool Gas = false;
    teCVCanCalcRest Target = ccKv;
};

// The values of one operating point, under the names of the given suffix;
// the target is calculated, not given.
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
    // A gas's density follows from its state; the liquid's is the first point's.
    if (gas && suffix.isEmpty()) {
        add("Kappa1", r.Uniform(1.2, 1.6));
    } else if (!gas) {
        if (suffix.isEmpty()) add("Rho1", r.Uniform(800, 1050));
        add("Pv1", choked ? p1 * r.Uniform(0.1, 0.5) : r.Uniform(0.01, 0.1));
    }
    return lines;
}

// One bulk set: a new case, a few changed values, or the previous text again.
QString StepLines(TRandom& r, const QString& previous, TCase& c) {
    const int kind = r.Pick(10);
    if (kind < 2 && !previous.isEmpty()) return previous;
    QString lines;
    if (kind < 5) {
        c.Gas = r.Chance(0.4);
        c.Target = teCVCanCalcRest(r.Pick(4));
        const bool gas = c.Gas;
        lines += QStringLiteral("WhatToCalculate\t") + Status(c.Target) + u'\n';
        lines += QStringLiteral("Phase\t") + Status(gas ? phGas : phLiquid) + u'\n';
        lines += QStringLiteral("CalculatedPhase\t") + Status(gas ? cpGas : cpLiquid) + u'\n';
        lines += QStringLiteral("ValveType\t") + Status(r.Pick(4)) + u'\n';
        lines += QStringLiteral("NoiseAnalysis\t") + QString::number(r.Chance(0.5) ? 3 : 2) + u'\n';
        const int points = 1 + r.Pick(3);
        lines += QStringLiteral("Use2ndOp\t") + QString::number(points >= 2 ? 3 : 2) + u'\n';
        lines += QStringLiteral("Use3rdOp\t") + QString::number(points >= 3 ? 3 : 2) + u'\n';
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
    // A few values of the first point.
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

std::string Hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
        .toHex()
        .left(32)
        .toStdString();
}

std::string Bits(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// The document's last undo state.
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

// The payload of the calculation file the document writes, as saving writes
// it but without the revision data of the clock and the user and with the
// time of writing blanked.
QByteArray CalculationFile(TSuperCalcModule& Document) {
    TFQFile file;
    file.SCMToFile(
        Document.GetGUID(), [&Document](TFQFile* F, TQorBinaryTag* T) { Document.SaveToTag(F, T); },
        QString());
    TMemoryStream stream;
    file.SaveToStream(stream, false);
    QByteArray payload = ZLib::RawInflate(stream.Bytes().mid(21));
    const QByteArray saveDate("\x08SaveDate", 9);
    const qsizetype at = payload.indexOf(saveDate);
    if (at >= 0) payload.replace(at + saveDate.size() + 1, 8, QByteArray(8, '\0'));
    return payload;
}

double Value(TCalculation& Calculation, const char* Name) {
    TParameter* p = Calculation.CalculationData()->ParamByName(QLatin1String(Name));
    return p ? p->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble() : -1;
}

std::vector<std::string> ReferenceRecords() {
    ControlValvesLibrary::Initialize();
    // A fixed clock: the calculation file carries the time it was written.
    CompCalcLink::SetNowFunction([] { return TDateTime(45000.5); });
    auto calculation =
        std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves), nullptr, nullptr);
    TSuperCalcModule* document = calculation->Document();
    // Nothing of the clock, the user or chance in the states.
    document->SetGUIDAsStr(QStringLiteral("{0c1a3c3e-5f3b-4d59-9a55-0d1b2c3d4e5f}"));
    document->WhenCreated()->SetValue(45000.25);
    document->WhenModified()->SetValue(45000.5);
    document->SetOriginalAuthor(QStringLiteral("Tester"));
    document->SetOriginalRevisor(QStringLiteral("Tester"));
    document->Author()->SetText(QStringLiteral("Tester"));
    document->Revisor()->SetText(QStringLiteral("Tester"));
    document->SetUseHistory(true);
    document->SetMaxHistoryCount(30);
    TRandom random(cSeed);
    std::vector<std::string> lines;
    QString previous = AutomationTest::ControlValveLiquidCase();
    calculation->CalculationData()->SetMultipleParams(previous);
    TCase current;
    for (int step = 0; step < cSteps; ++step) {
        std::string line = std::to_string(step);
        if (step % 13 == 12) {
            line += document->UnDo() ? " undo" : " no-undo";
        } else {
            previous = StepLines(random, previous, current);
            try {
                calculation->CalculationData()->SetMultipleParams(previous);
                line += " set";
            } catch (const std::exception& e) {
                line += " refused";
            }
        }
        line += ' ' + std::to_string(document->HistoryCount());
        line += ' ' + Hash(LastState(*document));
        line += ' ' + Bits(Value(*calculation, "kv"));
        line += ' ' + Bits(Value(*calculation, "qm"));
        if (step % 10 == 9) line += ' ' + Hash(CalculationFile(*document));
        lines.push_back(line);
    }
    calculation.reset();
    CompCalcLink::SetNowFunction({});
    return lines;
}

TEST(CalculationReference, EveryStepRecordsAndStoresWhatItDidBeforeByteForByte) {
    std::string why;
    if (!ReferenceResults::SameArithmetic(cReferenceFile, "CalculationReference.DISABLED_WriteFile",
                                          why))
        GTEST_SKIP() << why;
    std::vector<std::string> stored;
    ASSERT_TRUE(ReferenceResults::Read(cReferenceFile, stored)) << cReferenceFile;
    const std::vector<std::string> now = ReferenceRecords();
    ASSERT_EQ(now.size(), stored.size());
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i], stored[i]) << "step " << i;
}

// Not a test: writes the stored results from the program as it is now.
TEST(CalculationReference, DISABLED_WriteFile) {
    const std::string comment =
        "# A control-valve calculation through bulk sets, written by\n"
        "# tests/automation/CalculationReferenceTest.cpp, one step a line: step,\n"
        "# set or undo, undo states, hash of the last state, kv and qm (%a),\n"
        "# every tenth step the hash of the calculation file's contents.\n";
    ASSERT_TRUE(ReferenceResults::Write(cReferenceFile, comment, ReferenceRecords()))
        << cReferenceFile;
}

} // namespace
