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
#include "tests/automation/ControlValveBulkSets.h"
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

using AutomationTest::LastState;
using TCase = AutomationTest::TBulkCase;
using TRandom = AutomationTest::TBulkRandom;

// One bulk set: a new case, a few changed values, or the previous text again.
QString StepLines(TRandom& r, const QString& previous, TCase& c) {
    const int kind = r.Pick(10);
    if (kind < 2 && !previous.isEmpty()) return previous;
    return kind < 5 ? AutomationTest::BulkNewCaseLines(r, c, false)
                    : AutomationTest::BulkValueLines(r, c);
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
    AutomationTest::FixIdentity(*document, QStringLiteral("{0c1a3c3e-5f3b-4d59-9a55-0d1b2c3d4e5f}"),
                                30);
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
