// A bulk set repeated by a client on a control-valve calculation: once the
// same lines were seen to leave the document as it was, a repeat records the
// undo step without calculating, and gives what the first set gave (the same
// undo states, values, parameter dump and messages). What changed in between,
// also where the document was not told of it, makes the next repeat
// calculate again.
#include "automation/CoClassCalcUnit.h"
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationData.h"
#include "automation/CoClassParameter.h"
#include "base/rtl/Streams.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "tests/automation/ControlValveBulkSets.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassCalculationDataRepeatTest {

using CoClassCalculation::TCalculation;

namespace {

// A fixed clock: a state carries the time some of its items were made.
class CalculationDataRepeat : public ::testing::Test {
protected:
    void SetUp() override {
        CompCalcLink::SetNowFunction([] { return TDateTime(45000.5); });
    }
    void TearDown() override { CompCalcLink::SetNowFunction({}); }
};

// A calculation whose states hold nothing of the clock or the user.
std::unique_ptr<TCalculation> NewCalculation() {
    ControlValvesLibrary::Initialize();
    auto calculation =
        std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves), nullptr, nullptr);
    TSuperCalcModule* document = calculation->Document();
    AutomationTest::FixIdentity(*document, QStringLiteral("{5b7f0e2a-1c3d-4e5f-8a9b-0c1d2e3f4a5b}"),
                                6);
    calculation->CalculationData()->SetMultipleParams(AutomationTest::ControlValveLiquidCase());
    return calculation;
}

// Everything a client and the undo can tell of the document.
struct TSeen {
    std::vector<QByteArray> States;
    QString Messages;
    QString Dump;
    double Kv = 0;
    bool operator==(const TSeen&) const = default;
};

TSeen Seen(TCalculation& Calculation) {
    TSeen seen;
    TSuperCalcModule& document = *Calculation.Document();
    TMemoryStream stream;
    document.WriteHistory(stream);
    stream.SetPosition(0);
    const int32_t count = qFromLittleEndian(stream.ReadValue<int32_t>());
    for (int32_t i = 0; i < count; ++i)
        seen.States.push_back(stream.ReadBytes(qFromLittleEndian(stream.ReadValue<int32_t>())));
    if (TCalcMessageContainer* container = document.GetCalcMessages())
        for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
            const TCalcMessage* m = container->GetMessageItem(i);
            seen.Messages += QString::number(m->GetNo()) + u' ' +
                             (m->GetCalcItem() ? m->GetCalcItem()->Name() : QString()) + u' ' +
                             m->GetMessageText() + u'\n';
        }
    seen.Dump = Calculation.CalculationData()->DetailedParamList();
    TParameter* kv = Calculation.CalculationData()->ParamByName(QStringLiteral("kv"));
    seen.Kv = kv->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble();
    return seen;
}

// The bulk sets of a client: a case sized anew, repeated, another flow, repeated.
std::vector<QString> ClientSets() {
    std::vector<QString> sets;
    for (int flow : {36000, 30000, 36000})
        for (int again = 0; again < 4; ++again)
            sets.push_back(AutomationTest::ControlValveTenValues(flow));
    return sets;
}

TEST_F(CalculationDataRepeat, ARepeatGivesWhatTheFirstSetGave) {
    std::vector<TSeen> full;
    {
        // The same lines, each time as another text (a trailing line break
        // more or less): every set takes the full calculation.
        auto calculation = NewCalculation();
        bool longer = false;
        for (const QString& set : ClientSets()) {
            longer = !longer;
            calculation->CalculationData()->SetMultipleParams(longer ? set + u'\n' : set);
            full.push_back(Seen(*calculation));
        }
    }
    auto calculation = NewCalculation();
    TSuperCalcModule* document = calculation->Document();
    const std::vector<QString> sets = ClientSets();
    int notCalculated = 0;
    for (size_t i = 0; i < sets.size(); ++i) {
        const uint64_t brackets = document->BracketsOpened();
        calculation->CalculationData()->SetMultipleParams(sets[i]);
        if (document->BracketsOpened() == brackets) ++notCalculated;
        const TSeen seen = Seen(*calculation);
        EXPECT_EQ(seen.States.size(), full[i].States.size()) << "set " << i;
        EXPECT_TRUE(seen.States == full[i].States) << "set " << i;
        EXPECT_EQ(seen.Messages, full[i].Messages) << "set " << i;
        EXPECT_EQ(seen.Dump, full[i].Dump) << "set " << i;
        EXPECT_EQ(seen.Kv, full[i].Kv) << "set " << i;
    }
    // Of each four equal sets the first calculates, the second shows that
    // nothing changes, the third at the latest is only recorded.
    EXPECT_GE(notCalculated, 3);
    // The undo goes back through the recorded repeats to the other flow.
    const double kv36000 = Seen(*calculation).Kv;
    for (int i = 0; i < 4 && document->UnDo(); ++i) {
    }
    EXPECT_NE(Seen(*calculation).Kv, kv36000);
}

// What changed between two equal sets, also where the document was not
// told of it (an input set while it fires no events, as a database or an
// option the calculation reads would change), is taken up by the repeat:
// the document then shows what one calculated with the change from the
// start shows.
TEST_F(CalculationDataRepeat, ARepeatTakesUpWhatChangedBetweenTheSets) {
    struct TChange {
        const char* What;
        std::function<void(TCalculation&)> Make;
    };
    // The quiet input is one no lookup of the document sets (FL² at 75 % is
    // the valve style's typical one until a person gives it).
    const auto quietly = [](TCalculation& c, const char* Name, Extended Value) {
        TSuperCalcModule* document = c.Document();
        TCalcItem* item = document->CalcItemByName(QLatin1String(Name));
        ASSERT_NE(item, nullptr) << Name;
        auto* parameter = qobject_cast<TCalcParameter*>(item);
        ASSERT_NE(parameter, nullptr) << Name;
        document->SetFireEvents(false);
        // As the user's entry: a value looked up from the valve style would
        // otherwise be looked up again.
        if (auto* modify = qobject_cast<TModifyParameter*>(parameter))
            modify->ModifyValue(Value);
        else
            parameter->SetValue(Value);
        document->SetFireEvents(true);
    };
    const std::vector<TChange> changes{
        {"an input the document was not told of",
         [&](TCalculation& c) { quietly(c, "aMin", 20); }},
        {"another value and back through a parameter object",
         [](TCalculation& c) {
             TParameter* p1 = c.CalculationData()->ParamByName(QStringLiteral("P1"));
             p1->SetValue(11);
             p1->SetValue(10);
         }},
        {"an undo step", [](TCalculation& c) { c.Document()->UnDo(); }},
        {"another unit",
         [](TCalculation& c) {
             c.CalculationData()->SetMultipleUnits(QStringLiteral("P1\tMPa(a)"));
         }},
    };
    const QString set = AutomationTest::ControlValveTenValues(36000);
    for (const TChange& change : changes) {
        auto calculation = NewCalculation();
        for (int i = 0; i < 3; ++i)
            calculation->CalculationData()->SetMultipleParams(set);
        change.Make(*calculation);
        const uint64_t brackets = calculation->Document()->BracketsOpened();
        calculation->CalculationData()->SetMultipleParams(set);
        EXPECT_NE(calculation->Document()->BracketsOpened(), brackets) << change.What;
    }

    // The quiet input: as a document that had it from the start.
    auto changed = NewCalculation();
    for (int i = 0; i < 3; ++i)
        changed->CalculationData()->SetMultipleParams(set);
    quietly(*changed, "aMin", 20);
    changed->CalculationData()->SetMultipleParams(set);
    auto fresh = NewCalculation();
    fresh->CalculationData()->SetMultipleParams(QStringLiteral("aMin\t20\n"));
    fresh->CalculationData()->SetMultipleParams(set);
    EXPECT_EQ(Seen(*changed).Dump, Seen(*fresh).Dump);
    EXPECT_EQ(Seen(*changed).Messages, Seen(*fresh).Messages);
}

} // namespace

} // namespace CoClassCalculationDataRepeatTest
