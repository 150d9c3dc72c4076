// The steps after the sweep on a table of known values: controllability
// indexes, the control range and the tuning stroke, the filling of gaps and
// the messages of the curves.
#include "windows/controlvalves/UPQCharacteristics.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;

class PQCharacteristicsOnATable : public TCVLiquidCaseTest {
protected:
    void SetUp() override {
        TCVLiquidCaseTest::SetUp();
        ASSERT_TRUE(Chars.Init(Document));
        Copy = Chars.SCMCopy();
        SetCopy("CiBase", cibH);
        SetCopyValue("OptGain", NA());
        SetCopyValue("LoopGainRatio", NA());
        qobject_cast<TCalcSwitch*>(Chars.SCMClone()->CalcItemByName(QStringLiteral("UseReliability")))
            ->SetChecked(false);
    }
    void SetCopy(const char* Name, int32_t Status) {
        qobject_cast<TCustomCalcMultiSwitch*>(Copy->CalcItemByName(QLatin1String(Name)))
            ->SetSwitchStatus(Status);
    }
    void SetCopyValue(const char* Name, Extended Value) {
        qobject_cast<TCalcParameter*>(Copy->CalcItemByName(QLatin1String(Name)))->SetValue(Value);
    }
    // Every position valid at stroke i with flow 400·i and the given gain;
    // the gains of 0, 1 and, unless asked, 100 are undefined as after a sweep.
    void FillTable(const std::function<Extended(int32_t)>& Gain, bool GainAt100 = false) {
        Chars.SetMaxh(100);
        Chars.SetMaxQ(40000);
        for (int32_t i = 0; i <= 100; ++i) {
            tAStrokePos& pos = Chars.Position(i);
            pos = tAStrokePos{};
            pos.Valid = true;
            pos.h = i;
            pos.qm = 400 * i;
            const Extended g = i <= 1 || (i == 100 && !GainAt100) ? NA() : Gain(i);
            pos.dqdh = pos.dq2dh = pos.dp1dh = pos.dp2dh = pos.ddpdh = g;
        }
        Extended max = -NA();
        for (int32_t i = 0; i <= 100; ++i)
            if (IsAvail(Chars.Positions()[std::size_t(i)].dqdh))
                max = std::max(max, Chars.Positions()[std::size_t(i)].dqdh);
        tPQCharacteristicsProbe(Chars).SetGainMaxima(max);
    }
    Extended Ci(teControlRange Range, tControlQuantity Quantity) {
        Extended ci = 0, b1 = 0, b2 = 0;
        tRiInfos info = EmptyRiInfos();
        Chars.CalculateControlability2(ci, info, Range, Quantity, b1, b2);
        return ci;
    }

    tPQCharacteristics Chars;
    TCustomSCM3ControlValves* Copy = nullptr;
};

// The high range of the flow is 50 to 100 %: 51 samples, the gains 0.5,
// 1, 2 in turn; an undefined gain beyond 9 % counts as 5.
TEST_F(PQCharacteristicsOnATable, IndexIsTheMeanDeviationFromTheOptimalGain) {
    const struct {
        const char* Case;
        Extended OptGain;
        std::function<Extended(int32_t)> Gain;
        Extended Ci;
    } cases[] = {
        {"0.5, 1, 2 against 1", 1, [](int32_t i) { return std::array{0.5L, 1.0L, 2.0L}[(i - 50) % 3]; }, 2.0L / 3},
        {"no optimal gain counts as 1", NA(), [](int32_t i) { return std::array{0.5L, 1.0L, 2.0L}[(i - 50) % 3]; }, 2.0L / 3},
        {"0.5, 1, 2 against 2", 2, [](int32_t i) { return std::array{0.5L, 1.0L, 2.0L}[(i - 50) % 3]; }, 4.0L / 3},
        {"every gain optimal", 1.5L, [](int32_t) { return 1.5L; }, 0},
        {"no positive gain", 1, [](int32_t) { return 0.0L; }, NA()},
        {"an undefined gain", 1, [](int32_t i) { return i == 100 ? NA() : 1.0L; }, 4.0L / 51},
    };
    for (const auto& c : cases) {
        SetCopyValue("OptGain", c.OptGain);
        FillTable(c.Gain, true);
        const Extended ci = Ci(coHighRange, cqQmPropDp2);
        if (IsAvail(c.Ci))
            EXPECT_NEAR(double(ci), double(c.Ci), 1e-9) << c.Case;
        else
            EXPECT_FALSE(IsAvail(ci)) << c.Case;
    }
}

TEST_F(PQCharacteristicsOnATable, ReliabilityOfARangeIsTheRootMeanSquare) {
    FillTable([](int32_t) { return 1.0L; });
    Extended sum = 0;
    for (int32_t i = 0; i <= 100; ++i) {
        tAStrokePos& pos = Chars.Position(i);
        pos.RiInfo.RiValue = i % 2 ? 0.2L : 0.6L;
        pos.RiInfo.RiItems[riSPL] = {true, 0.1L, 0.5L};
        pos.RiInfo.ValveClass = i == 70 ? vcHeavyDuty : vcStandard;
        if (i >= 50) sum += pos.RiInfo.RiValue * pos.RiInfo.RiValue;
    }
    Extended ci = 0, b1 = 0, b2 = 0;
    tRiInfos info = EmptyRiInfos();
    Chars.CalculateControlability2(ci, info, coHighRange, cqQmPropDp2, b1, b2);
    EXPECT_NEAR(double(info.RiValue), double(std::sqrt(sum / 51)), 1e-12);
    EXPECT_EQ(info.ValveClass, vcHeavyDuty);
    // The only part carries the whole index.
    EXPECT_TRUE(info.RiItems[riSPL].Active);
    EXPECT_NEAR(double(info.RiItems[riSPL].Amount), 1, 1e-12);
    EXPECT_NEAR(double(info.RiItems[riSPL].Value), double(info.RiValue), 1e-12);
}

TEST_F(PQCharacteristicsOnATable, PressureQuantitiesHaveTheirHighRangeInTheFirstHalf) {
    FillTable([](int32_t) { return 1.0L; });
    const struct {
        tControlQuantity Quantity;
        teControlRange Range;
        Extended Lower, Upper;
    } cases[] = {{cqP1, coHighRange, 0, 50},        {cqDP, coHighRange, 0, 50},
                 {cqP1, coLowRange, 50, 100},       {cqDP, coLowRange, 50, 100},
                 {cqQmPropDp2, coHighRange, 50, 100}, {cqQmPropDp, coLowRange, 0, 50},
                 {cqP2, coHighRange, 50, 100},      {cqNA, coFullRange, 0, 100}};
    for (const auto& c : cases) {
        Extended ci = 0, b1 = 0, b2 = 0;
        tRiInfos info = EmptyRiInfos();
        Chars.CalculateControlability2(ci, info, c.Range, c.Quantity, b1, b2);
        EXPECT_EQ(b1, c.Lower) << int(c.Quantity) << "/" << int(c.Range);
        EXPECT_EQ(b2, c.Upper) << int(c.Quantity) << "/" << int(c.Range);
    }
}

TEST_F(PQCharacteristicsOnATable, GainLimitsFollowTheLoopGainRatio) {
    FillTable([](int32_t) { return 1.0L; });
    const struct {
        Extended Ratio, Limit, Limit2;
    } cases[] = {{NA(), 2, 4}, {9, 3, 6}, {4, 2, 4}};
    for (const auto& c : cases) {
        SetCopyValue("LoopGainRatio", c.Ratio);
        Extended lh, rh, lq, rq, leh, reh, leq, req;
        Chars.GetControlRangeH(lh, rh, lq, rq, leh, reh, leq, req, 50);
        EXPECT_NEAR(double(UPQCharacteristics::GainLimit()), double(c.Limit), 1e-12);
        EXPECT_NEAR(double(UPQCharacteristics::GainLimit2()), double(c.Limit2), 1e-12);
    }
}

TEST_F(PQCharacteristicsOnATable, OperatingPointInsideTheConstantGainIsControlled) {
    FillTable([](int32_t) { return 1.0L; });
    tPQCharacteristicsProbe probe(Chars);
    probe.SetPoint1(90);
    EXPECT_TRUE(Chars.CheckOpsControl());
    EXPECT_TRUE(IsAvail(Chars.OptControlH()));
    EXPECT_FALSE(Chars.OpsNotTuningPoint());
    // Point 1 outside the extended range at every stroke: no plateau.
    probe.SetPoint1(500);
    EXPECT_FALSE(Chars.CheckOpsControl());
    EXPECT_EQ(Chars.MinControlH(), 0);
    EXPECT_EQ(Chars.MaxControlH(), 0);
}

TEST_F(PQCharacteristicsOnATable, GapsBetweenTwoPositionsAreInterpolated) {
    Chars.SetMaxh(100);
    for (int32_t i = 0; i <= 100; ++i)
        Chars.Position(i) = tAStrokePos{};
    const auto set = [this](int32_t i, Extended Ri, uint8_t FlowType, bool Cavitation) {
        tAStrokePos& pos = Chars.Position(i);
        pos.Valid = true;
        pos.h = i;
        pos.qm = 100 * i;
        pos.p1 = 10;
        pos.FlowState = fsNormal;
        pos.FlowType = FlowType;
        pos.RiInfo.RiValue = Ri;
        pos.RiInfo.RiItems[riSPL] = {true, Ri, 1};
        pos.RiInfo.RiItems[riCAV] = {Cavitation, Ri, 1};
        pos.RiInfo.ValveClass = Cavitation ? vcHeavyDuty : vcStandard;
    };
    set(10, 1, ftTurbulent, true);
    set(14, 3, ftTransient, false);
    Chars.FillOpenPoints();
    const tAStrokePos& mid = Chars.Positions()[12];
    ASSERT_TRUE(mid.Valid);
    EXPECT_EQ(mid.h, 12);
    EXPECT_NEAR(double(mid.qm), 1200, 1e-9);
    EXPECT_NEAR(double(mid.p1), 10, 1e-12);
    EXPECT_FALSE(IsAvail(mid.p2));
    EXPECT_EQ(mid.FlowState, fsNormal);
    EXPECT_EQ(mid.FlowType, 0);
    EXPECT_NEAR(double(mid.RiInfo.RiValue), 2, 1e-12);
    EXPECT_TRUE(mid.RiInfo.RiItems[riSPL].Active);
    EXPECT_NEAR(double(mid.RiInfo.RiItems[riSPL].Value), 2, 1e-12);
    EXPECT_FALSE(mid.RiInfo.RiItems[riCAV].Active);
    EXPECT_EQ(mid.RiInfo.ValveClass, vcHeavyDuty);
    // A gap with a neighbour on one side only stays open.
    for (int32_t i : {0, 9, 15, 100})
        EXPECT_FALSE(Chars.Positions()[std::size_t(i)].Valid) << i;
}

// The messages of a valid sweep, by the warnings it found.
TEST_F(PQCharacteristicsOnATable, MessagesFollowTheWarningsOfTheSweep) {
    tPQCharacteristicsProbe probe(Chars);
    const auto riRanges = [this](Extended Low, Extended High) {
        tCisRow& row = Chars.Cis().Row(Chars.GetCharType(), Chars.GetControlQuantity());
        for (tRiInfos& info : row.RiValues)
            info.ValveClass = vcSpecial;
        row.RiValues[coLowRange].RiValue = Low;
        row.RiValues[coHighRange].RiValue = High;
    };
    const struct {
        const char* Case;
        std::function<void()> Setup;
        std::vector<int32_t> Numbers;
    } cases[] = {
        {"nothing found", [] {}, {990}},
        {"phase change", [&] { probe.PhaseChange() = true; }, {950, 990}},
        {"Kv too big for the pipe", [&] { probe.KvToBigForDNs() = true; }, {951, 990}},
        {"small flow reserve", [&] { probe.VDynXTooHigh() = true; probe.Q1TooHigh() = true; }, {945, 990}},
        {"point 1 near the largest flow", [&] { probe.Q1TooHigh() = true; }, {949, 990}},
        {"Ri 1.2", [&] { probe.SetMaxRi(1.2L); }, {993, 9994}},
        {"Ri 0.7", [&] { probe.SetMaxRi(0.7L); }, {992, 9994}},
        {"Ri 0.2", [&] { probe.SetMaxRi(0.2L); }, {991, 9994}},
        {"Ri 0.05", [&] { probe.SetMaxRi(0.05L); }, {990}},
        {"loud resistor", [&] { probe.SetMaxLaRes(106); }, {9965}},
        {"loud resistor in a liquid", [&] { probe.SetMaxLaRes(91); }, {9965}},
        {"quiet resistor", [&] { probe.SetMaxLaRes(80); }, {}},
        {"low range twice the high range", [&] { probe.SetMaxRi(0.7L); riRanges(1.0L, 0.3L); }, {992, 995}},
        {"low range below twice the high range", [&] { probe.SetMaxRi(0.7L); riRanges(0.5L, 0.3L); }, {992, 9994}},
        {"no index with the reliability wanted",
         [&] {
             qobject_cast<TCalcSwitch*>(Chars.SCMClone()->CalcItemByName(QStringLiteral("UseReliability")))
                 ->SetChecked(true);
         },
         {138, 990}},
    };
    for (const auto& c : cases) {
        probe.ClearFlags();
        Chars.Cis().Init();
        c.Setup();
        probe.CreateCurveMessages();
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < Chars.CMC()->GetMessageCount(); ++i)
            numbers.push_back(Chars.CMC()->GetMessageItem(i)->GetNo());
        std::sort(numbers.begin(), numbers.end());
        std::vector<int32_t> expected = c.Numbers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(numbers, expected) << c.Case;
    }
    EXPECT_TRUE(Boxes.isEmpty());
}

} // namespace
