// The undo states that a window-less control-valve calculation records after
// each bulk set of values: byte for byte the document's state as the writer
// writes it when it reads every property through a QVariant, and usable for
// the undo.
#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationData.h"
#include "automation/CoClassParameter.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Streams.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "tests/automation/ControlValveLiquidCase.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using CoClassCalculation::TCalculation;

namespace {

// The states of the document's history, oldest first.
std::vector<QByteArray> HistoryStates(TSuperCalcModule& Document) {
    TMemoryStream stream;
    Document.WriteHistory(stream);
    stream.SetPosition(0);
    std::vector<QByteArray> states(
        static_cast<size_t>(qFromLittleEndian(stream.ReadValue<int32_t>())));
    for (QByteArray& state : states)
        state = stream.ReadBytes(qFromLittleEndian(stream.ReadValue<int32_t>()));
    return states;
}

// The document as an undo state holds it (every property, no history of its
// own), every value read through a QVariant.
QByteArray ReferenceState(TSuperCalcModule& Document) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.SetWriteDefaults(true);
    writer.SetDirectReads(false);
    writer.WriteSignature();
    writer.WriteComponent(&Document);
    return stream.Bytes();
}

double Kv(TCalculation& Calculation) {
    TParameter* kv = Calculation.CalculationData()->ParamByName(QStringLiteral("kv"));
    return kv->Invoke(QStringLiteral("Value"), QString(), {}).value(0).toDouble();
}

TEST(CalculationHistoryState, EachSetOfValuesRecordsTheDocumentsStateAsTheVariantReadsWriteIt) {
    ControlValvesLibrary::Initialize();
    auto calculation = std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves),
                                                      nullptr, nullptr);
    TSuperCalcModule* document = calculation->Document();
    ASSERT_NE(document, nullptr);
    document->SetUseHistory(true);
    document->SetMaxHistoryCount(20);
    calculation->CalculationData()->SetMultipleParams(AutomationTest::ControlValveLiquidCase());
    calculation->CalculationData()->SetMultipleParams(AutomationTest::ControlValveTenValues(36000));
    const double first = Kv(*calculation);
    calculation->CalculationData()->SetMultipleParams(AutomationTest::ControlValveTenValues(30000));
    const double second = Kv(*calculation);
    EXPECT_NEAR(first, 36000 / std::sqrt(1000 * 998.2 * 4), 0.1);
    EXPECT_NEAR(second, 30000 / std::sqrt(1000 * 998.2 * 4), 0.1);

    const std::vector<QByteArray> states = HistoryStates(*document);
    ASSERT_GE(states.size(), 2u);
    // The history itself is no part of a state; without it the reference
    // writer sees the document as the undo step saw it.
    document->ClearHistory();
    EXPECT_EQ(states.back().toHex(' '), ReferenceState(*document).toHex(' '));
    EXPECT_NE(states[states.size() - 2], states.back());

    // The state before the last change brings the first flow's result back.
    TMemoryStream stream;
    stream.WriteValue(qToLittleEndian<int32_t>(2));
    for (const QByteArray* state : {&states[states.size() - 2], &states.back()}) {
        stream.WriteValue(qToLittleEndian<int32_t>(static_cast<int32_t>(state->size())));
        stream.WriteBuffer(state->constData(), state->size());
    }
    stream.SetPosition(0);
    document->ReadHistory(stream);
    ASSERT_EQ(document->HistoryCount(), 2);
    ASSERT_TRUE(document->UnDo());
    EXPECT_NEAR(Kv(*calculation), first, 1e-9);
}

// A set that changes no value still makes a full cycle of its own: both
// events and one undo state, the same as the last, which an undo steps over.
TEST(CalculationHistoryState, ASetThatChangesNoValueRecordsItsCycleAsAnyOther) {
    ControlValvesLibrary::Initialize();
    auto calculation = std::make_unique<TCalculation>(CalcTypes::CalcSCM(ckControlValves),
                                                      nullptr, nullptr);
    TSuperCalcModule* document = calculation->Document();
    ASSERT_NE(document, nullptr);
    document->SetUseHistory(true);
    document->SetMaxHistoryCount(200);
    int before = 0, after = 0;
    calculation->OnBeforeCalculate = [&](TCalculation*) { ++before; };
    calculation->OnAfterCalculate = [&](TCalculation*) { ++after; };
    TCalculationData* data = calculation->CalculationData();
    data->SetMultipleParams(AutomationTest::ControlValveLiquidCase());
    const QString base = AutomationTest::ControlValveTenValues(36000);
    struct Case {
        const char* What;
        QString Lines;
        bool SameState;
        int Cycles;
    };
    const Case cases[] = {
        {"the same ten values", base, true, 1},
        {"a line twice, an unknown name and no pair", base + "qm\t36000\nNichts\t5\nkv 3\n", true,
         1},
        {"a flow equal to the compared digits", QStringLiteral("qm\t36000.00000001"), true, 1},
        {"another flow", AutomationTest::ControlValveTenValues(30000), false, 1},
        // A switch line closes the bracket before it: one cycle more.
        {"the switch as it stands", base + "WhatToCalculate\t2\n", true, 2},
    };
    for (const Case& c : cases) {
        data->SetMultipleParams(base);
        const int count = document->HistoryCount();
        const QByteArray last = HistoryStates(*document).back();
        const double kv = Kv(*calculation);
        before = after = 0;
        data->SetMultipleParams(c.Lines);
        EXPECT_EQ(before, c.Cycles) << c.What;
        EXPECT_EQ(after, c.Cycles) << c.What;
        EXPECT_EQ(document->HistoryCount(), count + c.Cycles) << c.What;
        EXPECT_EQ(HistoryStates(*document).back() == last, c.SameState) << c.What;
        if (c.SameState) {
            EXPECT_EQ(Kv(*calculation), kv) << c.What;
        }
    }

    // The undo of the set that changed nothing restores nothing; the next
    // one the flow before.
    data->SetMultipleParams(base);
    const double first = Kv(*calculation);
    data->SetMultipleParams(AutomationTest::ControlValveTenValues(30000));
    const double second = Kv(*calculation);
    data->SetMultipleParams(AutomationTest::ControlValveTenValues(30000));
    ASSERT_TRUE(document->UnDo());
    EXPECT_EQ(Kv(*calculation), second);
    ASSERT_TRUE(document->UnDo());
    EXPECT_EQ(Kv(*calculation), first);
}

} // namespace
