// A bulk set of values calculates only what its values reach, as typed
// values do, through a calculation data object that keeps its last set
// (which records a repeat that was seen to change nothing without
// calculating). Its twin takes the same steps through a new object each
// time, inside an update bracket of the test's own: there the set switches
// the document off and on and calculates it whole, as every set did before.
// After each step what a client reads of the modules that calculate (the
// values, states and flags of their parameters), the messages and the
// number of undo states must agree, every number to 1e-12 of its value; so
// must the calculation file each writes, which the reached document writes
// after a whole calculation of its own. Values of modules switched off (the
// points not in use, the outlet media the main module leaves off) may lag
// behind until then.
#include "ReferenceResults.h"
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationData.h"
#include "automation/CoClassParameter.h"
#include "base/rtl/OutsideChanges.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/throttling/uControlValves.h"
#include "tests/automation/ControlValveBulkSets.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BulkSetTwinTest {

using CoClassCalculation::TCalculation;

namespace {

const QString cGuid = QStringLiteral("{5d0e3c2a-8f41-4b7e-a1c9-3e6f2b4d7a10}");

// What a client sees of the messages: their order, kind, importance,
// number, item and text.
std::string MessagesOf(TSuperCalcModule& Document) {
    std::string text;
    TCalcMessageContainer* container = Document.GetCalcMessages();
    if (!container) return text;
    for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
        const TCalcMessage* m = container->GetMessageItem(i);
        if (!m) continue;
        text += std::to_string(int(m->GetMessageType())) + ';' +
                std::to_string(int(m->GetImportance())) + ';' + std::to_string(m->GetNo()) + ';' +
                (m->GetCalcItem() ? m->GetCalcItem()->Name().toStdString() : std::string()) + ';' +
                m->GetMessageText().toStdString() + '\n';
    }
    return text;
}

// Two byte streams agree: the same bytes besides the numbers, each number
// within the tolerance; the largest relative move is added to Largest.
bool StatesAgree(const QByteArray& Kept, const QByteArray& Whole, long double& Largest,
                 std::string& Why) {
    const ReferenceResults::TNumbers a = ReferenceResults::SplitNumbers(Kept, true);
    const ReferenceResults::TNumbers b = ReferenceResults::SplitNumbers(Whole, true);
    if (a.Skeleton != b.Skeleton || a.Values.size() != b.Values.size()) {
        qsizetype at = 0;
        while (at < a.Skeleton.size() && at < b.Skeleton.size() &&
               a.Skeleton[at] == b.Skeleton[at])
            ++at;
        const auto around = [at](const QByteArray& S) {
            std::string text;
            for (qsizetype i = std::max<qsizetype>(0, at - 60); i < std::min(S.size(), at + 40);
                 ++i)
                text += (S[i] >= 32 && S[i] < 127) ? char(S[i]) : '.';
            return text;
        };
        Why = "the bytes besides the numbers differ at " + std::to_string(at) + ": " +
              around(a.Skeleton) + " | " + around(b.Skeleton);
        return false;
    }
    bool agree = true;
    for (std::size_t i = 0; i < a.Values.size(); ++i) {
        const long double move = ReferenceResults::RelativeMove(a.Values[i], b.Values[i]);
        Largest = std::max(Largest, move);
        if (move > ReferenceResults::cTolerance) {
            if (agree)
                Why = "number " + std::to_string(i) + " moved by " +
                      ReferenceResults::MoveText(move);
            agree = false;
        }
    }
    return agree;
}

// Whether the point of an item of the main module (by the suffix of its
// name) is in use; the first point always is.
bool PointInUse(TSuperCalcModule& Document, const QString& Name) {
    for (const auto& [suffix, use] : {std::pair{"Ap2", "Use2ndOp"}, std::pair{"Ap3", "Use3rdOp"},
                                      std::pair{"ApX", "UseXthOp"}})
        if (Name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
            const auto* on = qobject_cast<const TCalcSwitch*>(
                Document.CalcItemByName(QLatin1String(use)));
            return on && on->GetChecked();
        }
    return true;
}

// The columns of the parameter dump that hold whether a value is
// calculated and overruled, and may be overruled: of the outlet vapour
// pressures the outlet media give them, which the main module leaves off.
constexpr qsizetype cCalculatedOverwritten = 28, cCanBeOverwritten = 31;
bool GivenByTheOutletMedia(const QString& Name) {
    return Name.startsWith(QLatin1String("pv2"), Qt::CaseInsensitive);
}

// The lines of the parameter dump of the parameters whose module
// calculates and whose point is in use, by name, fields split; the flags
// the outlet media give dropped.
std::vector<std::pair<QString, QStringList>> DumpOfModulesInUse(TCalculationData& Data,
                                                                TSuperCalcModule& Document) {
    const QStringList lines = Data.DetailedParamList().split(QStringLiteral("\r\n"));
    std::vector<std::pair<QString, QStringList>> kept;
    for (int32_t i = 1; i <= Data.ParamCount() && i < lines.size(); ++i) {
        const TParameter* param = Data.Params(i);
        const TCalcItem* item = param ? param->CalcItem() : nullptr;
        const TCalcModule* module = item ? item->CalcModule() : nullptr;
        if (!module || !module->GetActive() || !PointInUse(Document, item->Name())) continue;
        QStringList fields = lines[i].split(u';');
        if (GivenByTheOutletMedia(item->Name()) && fields.size() > cCanBeOverwritten)
            fields[cCalculatedOverwritten] = fields[cCanBeOverwritten] = QString();
        kept.emplace_back(item->Name(), fields);
    }
    return kept;
}

// The dumps of the modules in use, field by field: numbers within the
// tolerance, everything else the same.
bool DumpsAgree(const std::vector<std::pair<QString, QStringList>>& Kept,
                const std::vector<std::pair<QString, QStringList>>& Whole, long double& Largest,
                std::string& Why) {
    if (Kept.size() != Whole.size()) {
        Why = "the modules in use have " + std::to_string(Kept.size()) + " and " +
              std::to_string(Whole.size()) + " parameters";
        return false;
    }
    for (std::size_t i = 0; i < Kept.size(); ++i) {
        const QStringList& fa = Kept[i].second;
        const QStringList& fb = Whole[i].second;
        bool same = Kept[i].first == Whole[i].first && fa.size() == fb.size();
        for (qsizetype f = 0; same && f < fa.size(); ++f) {
            if (fa[f] == fb[f]) continue;
            bool okA = false, okB = false;
            const long double x = fa[f].toDouble(&okA), y = fb[f].toDouble(&okB);
            const long double move = ReferenceResults::RelativeMove(x, y);
            same = okA && okB && move <= ReferenceResults::cTolerance;
            Largest = std::max(Largest, okA && okB ? move : 0);
        }
        if (!same) {
            Why = "the dump differs: " + fa.join(u';').toStdString() + " | " +
                  fb.join(u';').toStdString();
            return false;
        }
    }
    return true;
}

// Twin control-valve documents, each with its own calculation object.
struct TTwin {
    std::unique_ptr<TCalculation> Calculation;
    TSuperCalcModule* Document = nullptr;

    TTwin() {
        Calculation =
            std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves), nullptr, nullptr);
        Document = Calculation->Document();
        AutomationTest::FixIdentity(*Document, cGuid, 30);
    }
};

class BulkSetTwins : public ::testing::Test {
protected:
    void SetUp() override {
        ControlValvesLibrary::Initialize();
        CompCalcLink::SetNowFunction([] { return TDateTime(45000.5); });
        fFormat = std::make_unique<TStartFormatSettingsScope>();
        fKept = std::make_unique<TTwin>();
        fWhole = std::make_unique<TTwin>();
    }
    void TearDown() override {
        fKept.reset();
        fWhole.reset();
        fFormat.reset();
        CompCalcLink::SetNowFunction({});
    }

    // The lines on both twins: on the one through the calculation data
    // object that made the sets before, which calculates what values
    // reach; on the other through a new one that calculates the whole
    // document. Nothing here changes what the calculation reads from
    // outside the document.
    void Set(const QString& Lines) {
        const uint64_t outside = Rtl::OutsideChanges();
        std::string keptFailure, wholeFailure;
        try {
            fKept->Calculation->CalculationData()->SetMultipleParams(Lines);
        } catch (const std::exception& e) {
            keptFailure = e.what();
        }
        try {
            TCalculationData fresh(fWhole->Document, nullptr, nullptr, nullptr, nullptr);
            // Values alone calculate as a whole inside a cycle that is
            // open already; switches do on either twin.
            const bool values = !HasSwitch(fresh, Lines);
            if (values) fWhole->Document->BeginUpdate();
            CompCalcLink::TryFinally([&] { fresh.SetMultipleParams(Lines); },
                                     [&] {
                                         if (values) fWhole->Document->EndUpdate(true, false);
                                     });
        } catch (const std::exception& e) {
            wholeFailure = e.what();
        }
        EXPECT_EQ(keptFailure, wholeFailure);
        EXPECT_EQ(Rtl::OutsideChanges(), outside);
    }

    static bool HasSwitch(TCalculationData& Data, const QString& Lines) {
        for (const QString& line : Lines.split(u'\n')) {
            const TParameter* param = Data.ParamByName(line.section(u'\t', 0, 0));
            const int32_t type = param ? param->ParamType() : -1;
            if (type == COMFluvon11_TLB::ptSwitch || type == COMFluvon11_TLB::ptListSwitch ||
                type == COMFluvon11_TLB::ptDataList)
                return true;
        }
        return false;
    }

    // Both twins agree in what a client reads of the modules in use.
    void ExpectTheSame(const std::string& Step) {
        SCOPED_TRACE(Step);
        std::string why;
        EXPECT_EQ(fKept->Document->HistoryCount(), fWhole->Document->HistoryCount());
        EXPECT_EQ(MessagesOf(*fKept->Document), MessagesOf(*fWhole->Document));
        TCalculationData whole(fWhole->Document, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(DumpsAgree(
            DumpOfModulesInUse(*fKept->Calculation->CalculationData(), *fKept->Document),
            DumpOfModulesInUse(whole, *fWhole->Document), fLargest, why))
            << why;
    }

    // And in the calculation files they write.
    void ExpectTheSameFile(const std::string& Step) {
        SCOPED_TRACE(Step);
        std::string why;
        EXPECT_TRUE(StatesAgree(AutomationTest::CalculationFile(*fKept->Document),
                                AutomationTest::CalculationFile(*fWhole->Document), fLargest, why))
            << "the calculation file: " << why;
        EXPECT_FALSE(fKept->Document->CalculatedReachedOnly());
    }

    std::unique_ptr<TStartFormatSettingsScope> fFormat;
    std::unique_ptr<TTwin> fKept, fWhole;
    long double fLargest = 0;
};

// A table of sets after the water case, each sent three times: one value, a value
// with its unit, a text that is no value, a switch, values that change which
// points and modules calculate, several values, switches among values; then
// a step undone.
TEST_F(BulkSetTwins, EachSetOfATableGivesWhatAWholeCalculationGives) {
    struct TCase {
        const char* What;
        QString Lines;
    };
    const TCase cases[] = {
        {"the flow", QStringLiteral("qm\t30000\n")},
        {"the flow back", QStringLiteral("qm\t36000\n")},
        {"the inlet pressure", QStringLiteral("P1\t12\n")},
        {"the outlet pressure, near choking", QStringLiteral("p2\t1.5\n")},
        {"the outlet pressure back", QStringLiteral("p2\t6\n")},
        {"the temperature", QStringLiteral("t1\t60\n")},
        {"the density", QStringLiteral("Rho1\t990\n")},
        {"the vapour pressure, flashing", QStringLiteral("Pv1\t5\n")},
        {"the vapour pressure back", QStringLiteral("Pv1\t0.0234\n")},
        {"the nominal size", QStringLiteral("DNV\t80\n")},
        {"the pipe's inner diameter", QStringLiteral("DiP\t100\n")},
        {"kvs", QStringLiteral("kvs\t25\n")},
        {"a value with its unit", QStringLiteral("qm\t9 kg/s\n")},
        {"a text that is no value", QStringLiteral("qm\tviel\n")},
        {"the flow again", QStringLiteral("qm\t36000\n")},
        {"the noise analysis on (a switch)", QStringLiteral("NoiseAnalysis\t3\n")},
        {"a value with the noise analysis on", QStringLiteral("qm\t20000\n")},
        {"the noise analysis off", QStringLiteral("NoiseAnalysis\t2\n")},
        {"a second point switched on", QStringLiteral("Use2ndOp\t3\n")},
        {"the second point's flow", QStringLiteral("qmAp2\t15000\nP1Ap2\t10\np2Ap2\t7\n")},
        {"the second point's flow alone", QStringLiteral("qmAp2\t12000\n")},
        {"the first point's flow with two points", QStringLiteral("qm\t25000\n")},
        {"the density with two points", QStringLiteral("Rho1\t970\n")},
        {"the second point off", QStringLiteral("Use2ndOp\t2\n")},
        {"the density with the second point off", QStringLiteral("Rho1\t998.2\n")},
        {"the target: the flow (a switch and a value)",
         QStringLiteral("WhatToCalculate\t") + AutomationTest::BulkStatus(ccQm) +
             QStringLiteral("\nkv\t12\n")},
        {"kv given", QStringLiteral("kv\t15\n")},
        {"the target back to kv", QStringLiteral("WhatToCalculate\t") +
                                      AutomationTest::BulkStatus(ccKv) +
                                      QStringLiteral("\nqm\t36000\n")},
        {"several values", QStringLiteral("qm\t40000\nP1\t11\np2\t5\nt1\t30\n")},
        {"a value and a switch and a value",
         QStringLiteral("qm\t30000\nNoiseAnalysis\t3\nP1\t10\n")},
        {"a gas (switches and values)",
         QStringLiteral("Phase\t") + AutomationTest::BulkStatus(phGas) +
             QStringLiteral("\nCalculatedPhase\t") + AutomationTest::BulkStatus(cpGas) +
             QStringLiteral("\nqm\t3000\nKappa1\t1.4\nP1\t8\np2\t5\n")},
        {"the gas's flow", QStringLiteral("qm\t3500\n")},
        {"the gas's outlet pressure, choked", QStringLiteral("p2\t2\n")},
    };
    Set(AutomationTest::ControlValveLiquidCase());
    ExpectTheSame("the water case");
    for (const TCase& c : cases) {
        Set(c.Lines);
        ExpectTheSame(c.What);
        // The same lines again: calculated and seen to change nothing, then
        // only recorded as an undo step; still the same.
        Set(c.Lines);
        ExpectTheSame(std::string(c.What) + ", again");
        Set(c.Lines);
        ExpectTheSame(std::string(c.What) + ", a third time");
        ExpectTheSameFile(c.What);
        ExpectTheSame(std::string(c.What) + ", after the file");
    }
    ASSERT_TRUE(fKept->Document->UnDo());
    ASSERT_TRUE(fWhole->Document->UnDo());
    ExpectTheSame("one step undone");
    ExpectTheSameFile("one step undone");
    Set(QStringLiteral("qm\t33000\n"));
    ExpectTheSame("a value after the undo");
    ExpectTheSameFile("a value after the undo");
    std::printf("largest relative move against the whole calculation: %s\n",
                ReferenceResults::MoveText(fLargest).c_str());
    RecordProperty("LargestRelativeMove", ReferenceResults::MoveText(fLargest));
}

// The fixed-seed sequence of the stored bulk-set reference (new cases of
// liquids and gases with every target, changed values, repeats, steps
// undone) on both; every tenth step the files.
TEST_F(BulkSetTwins, TheBulkSetSequenceGivesWhatAWholeCalculationGives) {
    AutomationTest::TBulkRandom random(20240612);
    QString previous = AutomationTest::ControlValveLiquidCase();
    Set(previous);
    AutomationTest::TBulkCase current;
    for (int step = 0; step < 90; ++step) {
        if (step % 13 == 12) {
            EXPECT_EQ(fKept->Document->UnDo(), fWhole->Document->UnDo());
        } else {
            const int kind = random.Pick(10);
            if (!(kind < 2 && !previous.isEmpty()))
                previous = kind < 5 ? AutomationTest::BulkNewCaseLines(random, current, false)
                                    : AutomationTest::BulkValueLines(random, current);
            Set(previous);
        }
        ExpectTheSame("step " + std::to_string(step));
        if (step % 10 == 9) ExpectTheSameFile("step " + std::to_string(step));
        if (HasFailure()) break;
    }
    std::printf("largest relative move against the whole calculation: %s\n",
                ReferenceResults::MoveText(fLargest).c_str());
    RecordProperty("LargestRelativeMove", ReferenceResults::MoveText(fLargest));
}

} // namespace

} // namespace BulkSetTwinTest
