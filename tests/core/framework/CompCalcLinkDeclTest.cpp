#include "base/declarations/MathUtil.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

namespace {

using namespace CompCalcLink;
using MathUtil::NA;

TEST(CompCalcLinkRoutines, EqualValueTreatsUndefinedAndTemperatures) {
    TInputParameter empty(nullptr, qNoUnit);
    TInputParameter value(nullptr, qNoUnit);
    value.SetValue(5);
    EXPECT_TRUE(EqualValue(&empty, NA(), 10));
    EXPECT_FALSE(EqualValue(&value, NA(), 10));
    EXPECT_FALSE(EqualValue(&empty, 5, 10));

    // 0.001 and 0.0011 °C are the same temperature to 3 digits on the kelvin scale.
    TInputParameter temperature(nullptr, qTemperature), plain(nullptr, qNoUnit);
    temperature.SetValue(0.001L);
    plain.SetValue(0.001L);
    EXPECT_TRUE(EqualValue(&temperature, 0.0011L, 3));
    EXPECT_FALSE(EqualValue(&plain, 0.0011L, 3));
}

TEST(CompCalcLinkRoutines, OutputTextAddsDigitsForLargeNumbers) {
    const TFormatSettings saved = Rtl::FormatSettings();
    Rtl::FormatSettings().DecimalSeparator = u'.';
    TOutputParameter p(nullptr, qNoUnit);
    p.SetValue(12345.678L);
    Rtl::FormatSettings().ThousandSeparator = u',';
    // 6 digits for 12345.678, 3 for 999.87.
    EXPECT_EQ(OutputText(&p, 3, true), QStringLiteral("12,345.7"));
    EXPECT_EQ(OutputText(&p, 3, false), QStringLiteral("12,300.0"));
    p.SetValue(999.87L);
    EXPECT_EQ(OutputText(&p, 3, true), QStringLiteral("1,000.0"));
    p.SetValue(NA());
    EXPECT_EQ(OutputText(&p, 3, true), QString());
    tCalcString text;
    text.SetText(QStringLiteral("DN 50"));
    EXPECT_EQ(OutputText(&text, 3, true), QStringLiteral("DN 50"));
    EXPECT_EQ(ModifiedDisplayText(2, 1, qLengthM), QStringLiteral("2,000.0"));
    EXPECT_NEAR(static_cast<double>(ModifiedDisplayValue(2, 1, qLengthM)), 2000, 1E-9);
    Rtl::FormatSettings() = saved;
}

TEST(CompCalcLinkRoutines, SwitchStatusTexts) {
    const struct {
        const char* Text;
        TCheckBoxState State;
    } cases[] = {{"JA", cbChecked},     {"ja", cbChecked}, {"Nein", cbUnchecked},
                 {"nein", cbUnchecked}, {"", cbGrayed},    {"j", cbGrayed}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckBoxStateOfText(QString::fromLatin1(c.Text)), c.State) << c.Text;
    EXPECT_EQ(CheckBoxStateText(cbChecked), QStringLiteral("ja"));
    EXPECT_EQ(CheckBoxStateText(cbUnchecked), QStringLiteral("nein"));
    EXPECT_EQ(CheckBoxStateText(cbGrayed), QString());
}

TEST(CompCalcLinkRoutines, FlipAndOneUnDef) {
    TInputParameter a(nullptr, qNoUnit), b(nullptr, qNoUnit);
    a.SetValue(1);
    b.SetValue(2);
    EXPECT_FALSE(OneUnDef({&a, &b}));
    Flip(&a, &b);
    EXPECT_EQ(a.GetValue(), 2);
    EXPECT_EQ(b.GetValue(), 1);
    b.SetValue(NA());
    EXPECT_TRUE(OneUnDef({&a, &b}));
}

} // namespace
