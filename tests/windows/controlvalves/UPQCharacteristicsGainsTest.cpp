// The sweep of a single water point at constant pressures, checked against
// the inherent characteristics of IEC 60534-2-4: linear Φ = 0.02 + 0.98·h,
// equal percentage Φ = 0.02^(1 − h), whose gain at constant Δp is
// dΦ/dh = 0.98 and ln 50 · Φ.
#include "windows/controlvalves/UPQCharacteristics.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"

#include "base/forms/YRKComCtrls.h"
#include "modulebase/uReliability.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using MathUtil::IsAvail;

TEST(PQCharacteristicsIndexOfH, RoundsHalvesToEvenAndStopsAtTheUsableStroke) {
    tPQCharacteristics chars;
    chars.SetMaxh(100);
    const struct {
        Extended h;
        int32_t Index;
    } cases[] = {{0, 0}, {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {49.6L, 50}, {99.4L, 99},
                 {100, 100}, {130, 100}, {MathUtil::NA(), 100}};
    for (const auto& c : cases)
        EXPECT_EQ(chars.IndexOfH(c.h), c.Index) << double(c.h);
    // A Kv limit spreads the positions over a shorter stroke.
    chars.SetMaxh(80);
    EXPECT_EQ(chars.IndexOfH(40), 50);
    EXPECT_EQ(chars.IndexOfH(80), 100);
}

class PQCharacteristicsOfOnePoint : public TCVLiquidCaseTest {
protected:
    void SetUp() override {
        TCVLiquidCaseTest::SetUp();
        // The valve's rangeability: its smallest Kv is Φ(0) of the
        // inherent characteristic.
        qobject_cast<TCalcParameter*>(Window->Item("Phi0"))->SetValue(2);
    }
    void SetCharacteristic(teCharacteristicType Type) {
        qobject_cast<TCustomCalcMultiSwitch*>(Window->Item("CharacteristicType"))
            ->SetSwitchStatus(Type);
    }
    bool Sweep(tPQCharacteristics& Chars) {
        Document->CalculateQmin();
        Document->CalculateQMax(false);
        return Chars.Init(Document) && Chars.CalculateCurves(QStringLiteral("Test"), true);
    }
    // Every position from the smallest flow's stroke on holds the inherent
    // characteristic: the flow over the largest flow is Φ of the stroke.
    void ExpectInherent(const tPQCharacteristics& Chars, const std::function<Extended(Extended)>& Phi) {
        const int32_t first = Chars.IndexOfH(Chars.Minhi());
        ASSERT_LT(first, 30);
        for (int32_t i = first; i <= 100; ++i) {
            const tAStrokePos& pos = Chars.Positions()[std::size_t(i)];
            ASSERT_TRUE(pos.Valid) << i;
            const Extended phi = Phi(pos.h / 100);
            EXPECT_NEAR(double(pos.qm / Chars.MaxQ()), double(phi), 0.005 * double(phi)) << i;
        }
    }
};

TEST_F(PQCharacteristicsOfOnePoint, LinearCharacteristicHasTheConstantGainOfItsSlope) {
    SetCharacteristic(ctLinear);
    tPQCharacteristics chars;
    ASSERT_TRUE(Sweep(chars));
    EXPECT_EQ(chars.Maxh(), 100);
    ExpectInherent(chars, [](Extended h) { return 0.02L + 0.98L * h; });
    for (int32_t i : {0, 1, 100})
        EXPECT_FALSE(IsAvail(chars.Positions()[std::size_t(i)].dqdh)) << i;
    int gains = 0;
    for (int32_t i = chars.IndexOfH(chars.Minhi()) + 2; i < 100; ++i) {
        const tAStrokePos& pos = chars.Positions()[std::size_t(i)];
        if (!IsAvail(pos.dqdh)) continue;
        ++gains;
        EXPECT_NEAR(double(pos.dqdh), 0.98, 0.0098) << i;
    }
    EXPECT_GT(gains, 50);
    EXPECT_FALSE(chars.HighGain());
}

TEST_F(PQCharacteristicsOfOnePoint, EqualPercentageGainGrowsWithTheFlowAndWarnsWhenHigh) {
    SetCharacteristic(ctEqualPercentage);
    tPQCharacteristics chars;
    ASSERT_TRUE(Sweep(chars));
    ExpectInherent(chars, [](Extended h) { return std::pow(0.02L, 1 - h); });
    const tAStrokePos& at80 = chars.Positions()[80];
    ASSERT_TRUE(IsAvail(at80.dqdh));
    // ln 50 · 0.02^0.2 = 1.789
    EXPECT_NEAR(double(at80.dqdh), 1.789, 0.05 * 1.789);
    for (int32_t i : {0, 1, 100})
        EXPECT_FALSE(IsAvail(chars.Positions()[std::size_t(i)].dqdh)) << i;
    EXPECT_GT(chars.MaxDQDH(), 3.5);
    EXPECT_TRUE(chars.HighGain());
    // The inverse curve leads back to the strokes of the flows.
    for (int32_t j : {20, 50, 90}) {
        const Extended h = chars.HOverQ()[std::size_t(j)];
        EXPECT_NEAR(double(std::pow(0.02L, 1 - h / 100)), j / 100.0, 0.01) << j;
    }
    // The results go into the user's document.
    auto* riChar = qobject_cast<TCalcParameter*>(Window->Item("RiChar"));
    ASSERT_NE(riChar, nullptr);
    const QString comment = riChar->GetStringListComments()->Text();
    EXPECT_TRUE(comment.contains(QStringLiteral("Empfohlene Ventilklasse: ") +
                                 chars.ReliabilitySuggestion()))
        << comment.toStdString();
    const Extended ci = chars.ControlabilityIndexR();
    ASSERT_TRUE(IsAvail(ci));
    EXPECT_NEAR(double(Window->Value("Ci")), double(ci), 1e-9);
    EXPECT_NEAR(double(Window->Value("hTP")), double(chars.OptControlH()), 1e-9);
    EXPECT_FALSE(Document->MCMControlValves1()->GetCharacteristicsOutDated());
}

TEST_F(PQCharacteristicsOfOnePoint, ACancelledSweepSaysSoAlsoWhenSilent) {
    tPQCharacteristics chars;
    Document->CalculateQmin();
    Document->CalculateQMax(false);
    ASSERT_TRUE(chars.Init(Document));
    TCancellingProgress progress(1);
    Boxes.clear();
    EXPECT_FALSE(chars.CalculateCurves(QStringLiteral("Test"), true));
    EXPECT_FALSE(chars.Valid());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Die Kennlinienberechnung wurde abgebrochen!"));
}

TEST_F(PQCharacteristicsOfOnePoint, ACancelDuringInitGivesNoCopies) {
    tPQCharacteristics chars;
    TCancellingProgress progress(1);
    EXPECT_FALSE(chars.Init(Document));
}

TEST_F(PQCharacteristicsOfOnePoint, OfTwoPointsInOnePositionTheFirstStays) {
    tPQCharacteristics chars;
    Document->CalculateQmin();
    Document->CalculateQMax(false);
    ASSERT_TRUE(chars.Init(Document));
    const int32_t i = chars.IndexOfH(chars.HAp1());
    ASSERT_TRUE(chars.Positions()[std::size_t(i)].Valid);
    EXPECT_NEAR(double(chars.Positions()[std::size_t(i)].qm), 36000, 0.01);
    // Point X a hair above point 1 lands on the same position.
    TCustomSCM3ControlValves* copy = chars.SCMCopy();
    copy->SetApxParametersUsed(true);
    Extended kv = 0, h = 0;
    copy->CalculateStrokePos(36000 * 1.0005L, kv, h);
    ASSERT_EQ(chars.IndexOfH(h), i);
    EXPECT_TRUE(chars.InlistApxValues());
    EXPECT_NEAR(double(chars.Positions()[std::size_t(i)].qm), 36000, 0.01);
    EXPECT_TRUE(chars.ValidStrokePos()[std::size_t(i)]);
    copy->SetApxParametersUsed(false);
}

// Every point of the document has the 47 items a position is filled from.
TEST_F(PQCharacteristicsOfOnePoint, EveryPointHasItsItems) {
    for (int32_t op = 1; op <= 4; ++op)
        EXPECT_NO_THROW(tPQCharacteristics::PointItems(Document, op)) << op;
}

} // namespace
