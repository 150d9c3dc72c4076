// A window-less control-valve calculation through a fixed-seed sequence of
// bulk sets (liquids and gases, one to three points, every calculation
// target, the noise analysis on and off, sets that change nothing and steps
// back through the undo history) against what it gave before: after each
// step the number of states, the undo state the document recorded, every
// tenth step the calculation file the document writes, and kv and the flow.
// The states and files are kept as digests (ReferenceResults::TolerantDigest):
// what is not a number byte for byte, the numbers, like kv and the flow, to
// the tolerance of the stored results.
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
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Streams.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/throttling/uControlValves.h"
#include "tests/automation/ControlValveBulkSets.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CalculationReferenceTest {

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

std::string Bits(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

double Value(TCalculation& Calculation, const char* Name) {
    TParameter* p = Calculation.CalculationData()->ParamByName(QLatin1String(Name));
    return p ? p->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble() : -1;
}

// What one step gave: its line (step, set or undo, undo states, kv and qm),
// the last undo state and, every tenth step, the calculation file.
struct TStep {
    std::string Line;
    QByteArray State, File;
};

// Runs the steps, handing each to Visit as it ends.
void RunSteps(const std::function<void(const TStep&)>& Visit) {
    ControlValvesLibrary::Initialize();
    // A fixed clock: the calculation file carries the time it was written,
    // as a text in the process's start format, whatever format an earlier
    // test of the run left (a server start sets that of the language shown).
    CompCalcLink::SetNowFunction([] { return TDateTime(45000.5); });
    const TStartFormatSettingsScope startFormat;
    auto calculation =
        std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves), nullptr, nullptr);
    TSuperCalcModule* document = calculation->Document();
    // Nothing of the clock, the user or chance in the states.
    AutomationTest::FixIdentity(*document, QStringLiteral("{0c1a3c3e-5f3b-4d59-9a55-0d1b2c3d4e5f}"),
                                30);
    TRandom random(cSeed);
    QString previous = AutomationTest::ControlValveLiquidCase();
    calculation->CalculationData()->SetMultipleParams(previous);
    TCase current;
    for (int step = 0; step < cSteps; ++step) {
        TStep s;
        s.Line = std::to_string(step);
        if (step % 13 == 12) {
            s.Line += document->UnDo() ? " undo" : " no-undo";
        } else {
            previous = StepLines(random, previous, current);
            try {
                calculation->CalculationData()->SetMultipleParams(previous);
                s.Line += " set";
            } catch (const std::exception& e) {
                s.Line += " refused";
            }
        }
        s.Line += ' ' + std::to_string(document->HistoryCount());
        s.Line += ' ' + Bits(Value(*calculation, "kv"));
        s.Line += ' ' + Bits(Value(*calculation, "qm"));
        s.State = LastState(*document);
        if (step % 10 == 9) s.File = AutomationTest::CalculationFile(*document);
        Visit(s);
    }
    calculation.reset();
    CompCalcLink::SetNowFunction({});
}

// A stored line: the step's line, the digest of its state and, every tenth
// step, of its calculation file.
std::string StoredLine(const TStep& s) {
    std::string line = s.Line + ' ' + ReferenceResults::TolerantDigest(s.State, false);
    if (!s.File.isEmpty()) line += ' ' + ReferenceResults::TolerantDigest(s.File, true);
    return line;
}

TEST(CalculationReference, EveryStepRecordsAndStoresWhatItDidBefore) {
    std::vector<std::string> stored;
    ASSERT_TRUE(ReferenceResults::Read(cReferenceFile, stored)) << cReferenceFile;
    size_t step = 0;
    long double largest = 0;
    RunSteps([&](const TStep& s) {
        ASSERT_LT(step, stored.size());
        std::vector<std::string> words = ReferenceResults::Words(stored[step]);
        const std::vector<std::string> now = ReferenceResults::Words(s.Line);
        const size_t digests = s.File.isEmpty() ? 1 : 2;
        ASSERT_EQ(words.size(), now.size() + digests) << "step " << step;
        const std::vector<std::string> file =
            digests == 2 ? std::vector<std::string>{words.back()} : std::vector<std::string>{};
        const std::string state = words[now.size()];
        words.resize(now.size());
        const ReferenceResults::TAgreement a = ReferenceResults::Compare(now, words);
        largest = std::max(largest, a.LargestMove);
        EXPECT_TRUE(a.Agree) << "step " << step << ": " << a.Now << " instead of " << a.Stored;
        std::string why;
        EXPECT_TRUE(ReferenceResults::AgreesWithDigest(s.State, false, state, why))
            << "step " << step << ", the undo state: " << why;
        if (!file.empty()) {
            EXPECT_TRUE(ReferenceResults::AgreesWithDigest(s.File, true, file[0], why))
                << "step " << step << ", the calculation file: " << why;
        }
        ++step;
    });
    EXPECT_EQ(step, stored.size());
    std::printf("largest relative move of kv and qm against the stored results: %s\n",
                ReferenceResults::MoveText(largest).c_str());
    RecordProperty("LargestRelativeMove", ReferenceResults::MoveText(largest));
}

// Not a test: writes the stored results from the program as it is now.
TEST(CalculationReference, DISABLED_WriteFile) {
    const std::string comment =
        "# A control-valve calculation through bulk sets, written by\n"
        "# tests/automation/CalculationReferenceTest.cpp, one step a line: step,\n"
        "# set or undo, undo states, kv and qm (%a), the digest of the last state\n"
        "# and every tenth step that of the calculation file's contents (see\n"
        "# ReferenceResults::TolerantDigest).\n";
    std::vector<std::string> lines;
    RunSteps([&lines](const TStep& s) { lines.push_back(StoredLine(s)); });
    ASSERT_TRUE(ReferenceResults::Write(cReferenceFile, comment, lines)) << cReferenceFile;
}

} // namespace

} // namespace CalculationReferenceTest
