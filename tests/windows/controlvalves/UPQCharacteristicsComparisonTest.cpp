// The indexes of the other basic characteristic types, computed on the
// working copy, which is left as it was.
#include "windows/controlvalves/UPQCharacteristics.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"

#include "base/forms/YRKComCtrls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MathUtil::IsAvail;

class PQCharacteristicsComparison : public TCVLiquidCaseTest {
protected:
    void Sweep(tPQCharacteristics& Chars, teCharacteristicType Type) {
        qobject_cast<TCustomCalcMultiSwitch*>(Window->Item("CharacteristicType"))
            ->SetSwitchStatus(Type);
        Document->CalculateQmin();
        Document->CalculateQMax(false);
        ASSERT_TRUE(Chars.Init(Document));
        ASSERT_TRUE(Chars.CalculateCurves(QStringLiteral("Test"), true));
    }
    static bool Computed(const tPQCharacteristics& Chars, teCharacteristicType Type) {
        return IsAvail(Chars.Cis().Row(Type, cqNA).CiValues[coFullRange]);
    }
    static int32_t TypeOfCopy(const tPQCharacteristics& Chars) {
        return qobject_cast<TCustomCalcMultiSwitch*>(
                   Chars.SCMCopy()->CalcItemByName(QStringLiteral("CharacteristicType")))
            ->GetSwitchStatus();
    }
};

TEST_F(PQCharacteristicsComparison, TheOtherBasicTypesAreComputed) {
    const struct {
        teCharacteristicType Current;
        bool Computed[3];
    } cases[] = {{ctLinear, {true, false, true}}, {ctModified_eq, {true, true, false}}};
    for (const auto& c : cases) {
        tPQCharacteristics chars;
        Sweep(chars, c.Current);
        // The sweep fills the current type alone.
        for (int32_t t = 0; t < 3; ++t)
            EXPECT_EQ(Computed(chars, teCharacteristicType(t)), t == c.Current) << t;
        // The current type's rows are the sweep's: the comparison leaves them.
        chars.Cis().Clear(c.Current);
        ASSERT_TRUE(chars.CalculateAllCis());
        for (int32_t t = 0; t < 3; ++t)
            EXPECT_EQ(Computed(chars, teCharacteristicType(t)), c.Computed[t])
                << int(c.Current) << ": " << t;
        EXPECT_TRUE(chars.Cis().UptoDate());
        EXPECT_EQ(TypeOfCopy(chars), c.Current);
        // Once up to date, nothing is computed again.
        TCancellingProgress progress(1);
        EXPECT_TRUE(chars.CalculateAllCis());
    }
}

TEST_F(PQCharacteristicsComparison, ACancelClearsTheTypeInWorkAndRestoresTheCopy) {
    tPQCharacteristics chars;
    Sweep(chars, ctLinear);
    {
        // The cancel comes while the first other type is computed.
        TCancellingProgress progress(4);
        EXPECT_FALSE(chars.CalculateAllCis());
    }
    EXPECT_FALSE(Computed(chars, ctEqualPercentage));
    EXPECT_FALSE(Computed(chars, ctModified_eq));
    EXPECT_TRUE(Computed(chars, ctLinear));
    EXPECT_FALSE(chars.Cis().UptoDate());
    EXPECT_EQ(TypeOfCopy(chars), ctLinear);
}

} // namespace
