/*
 * Checks how a calculation parameter turns text into a value and back, and how units, bounds,
 * links and events act on that value. Number texts depend on the global format settings, so the
 * fixture saves them before a test and restores them afterwards. Tests that look at events use a
 * TTestModule, which logs events, messages and calculations; others pass nullptr, since a
 * parameter also works without a module. Links join parameters of two modules, where the target
 * reads from and writes to its source. The last test sends a component through a stream and
 * compares the copy with the original.
 */
#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Streams.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

namespace {

using MathUtil::IsNA;
using MathUtil::NA;

// Each test runs with the separators a test chooses and gets the old ones back.
class CalcParameter : public ::testing::Test {
protected:
    // FormatSettings() hands out the global settings by reference; fSaved is a full copy, so
    // changes made by the test do not reach it.
    void SetUp() override { fSaved = Rtl::FormatSettings(); }
    // Runs after a failed assertion too, so one failing test does not leave its separators to the
    // next.
    void TearDown() override { Rtl::FormatSettings() = fSaved; }
    // Writes straight into the global settings. Call it from a test body, after SetUp has taken
    // its copy.
    static void UseSeparators(QChar decimal, QChar thousands) {
        Rtl::FormatSettings().DecimalSeparator = decimal;
        Rtl::FormatSettings().ThousandSeparator = thousands;
    }
    TFormatSettings fSaved;
};

TEST_F(CalcParameter, PointAndCommaAreBothTheDecimalPointInEveryLocale) {
    struct Locale {
        QChar Decimal, Thousands;
    };
    struct Case {
        const char* Text;
        tValueState State;
        Extended Value;
    };
    // The exponent works with a decimal comma as well: "-2,25E3" is -2.25 times 1000, so -2250.
    // Text that is no number gives vsFaulty and empty text vsUndefined, and both leave the value
    // undefined.
    const Case cases[] = {
        {"1,5", vsNormal, 1.5L},     {"1.5", vsNormal, 1.5L},  {"-2,25E3", vsNormal, -2250.0L},
        {"0,125", vsNormal, 0.125L}, {"abc", vsFaulty, NA()}, {"", vsUndefined, NA()},
        {"1.2.3", vsFaulty, NA()},
    };
    for (const Locale locale : {Locale{u'.', u','}, Locale{u',', u'.'}, Locale{u',', u' '}}) {
        UseSeparators(locale.Decimal, locale.Thousands);
        for (const Case& c : cases) {
            TTestModule module;
            TInputParameter p(&module, qNoUnit);
            // Starts from a valid 7, so a faulty or empty text has to clear an existing value and
            // cannot pass on the undefined value of a new parameter.
            p.SetText(QStringLiteral("7"));
            p.SetText(QString::fromLatin1(c.Text));
            EXPECT_EQ(p.GetValueState(), c.State)
                << c.Text << " with " << locale.Decimal.toLatin1();
            if (c.State == vsNormal)
                EXPECT_EQ(p.GetValue(), c.Value) << c.Text;
            else
                EXPECT_TRUE(IsNA(p.GetValue())) << c.Text;
            // What the user typed stays as typed.
            EXPECT_EQ(p.GetText(), QString::fromLatin1(c.Text));
        }
    }
}

TEST_F(CalcParameter, ANumberGroupedInThousandsReadsAsGrouped) {
    // "1,000" read as 1 under a comma thousands separator, and a shown
    // "1,234.5" was no number at all.
    struct Case {
        QChar Decimal, Thousands;
        const char* Text;
        tValueState State;
        Extended Value;
    };
    // A thousands separator counts as one where full groups of three digits follow it. Otherwise a
    // lone separator is taken as the decimal point: "1,00" gives 1. "1,000,5" fails both ways,
    // since its last group has one digit and a number cannot have two decimal points.
    const Case cases[] = {
        {u'.', u',', "1,000", vsNormal, 1000},
        {u'.', u',', "-12,345,678.25", vsNormal, -12345678.25L},
        {u'.', u',', "1,234.5", vsNormal, 1234.5L},
        {u'.', u',', "1,234E3", vsNormal, 1234000},
        {u'.', u',', "0,500", vsNormal, 0.5L},   // no group starts with 0: a decimal comma
        {u'.', u',', "1,00", vsNormal, 1},       // two digits are no group
        {u'.', u',', "1.234,5", vsFaulty, NA()}, // the other locale's grouping is neither
        {u'.', u',', "1,000,5", vsFaulty, NA()},
        {u',', u'.', "1.000", vsNormal, 1000},
        {u',', u'.', "1.234,5", vsNormal, 1234.5L},
        {u',', u'.', "1,000", vsNormal, 1},
        {u',', u'.', "1,234.5", vsFaulty, NA()},
        {u',', u' ', "1 234 567,5", vsNormal, 1234567.5L},
        {u',', u' ', "1 23 4", vsFaulty, NA()},
        {u',', u' ', "1,234.5", vsFaulty, NA()},
        {u',', u' ', "1.234,5", vsFaulty, NA()},
    };
    for (const Case& c : cases) {
        UseSeparators(c.Decimal, c.Thousands);
        TTestModule module;
        TInputParameter p(&module, qNoUnit);
        p.SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(p.GetValueState(), c.State) << c.Text << " with " << c.Decimal.toLatin1();
        if (c.State == vsNormal)
            EXPECT_EQ(p.GetValue(), c.Value) << c.Text << " with " << c.Decimal.toLatin1();
        else
            EXPECT_TRUE(IsNA(p.GetValue())) << c.Text;
        // The typed text is kept for the grouped and the faulty cases too; reading a number does
        // not reformat it.
        EXPECT_EQ(p.GetText(), QString::fromLatin1(c.Text));
    }
}

TEST_F(CalcParameter, ValueKeepsFifteenSignificantDigits) {
    for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
        UseSeparators(decimal, decimal == u'.' ? u',' : u'.');
        TInputParameter p(nullptr, qNoUnit);
        p.SetValue(1.0L / 3.0L);
        // One third has more digits as an Extended than the text shows. The stored value is cut
        // down to match the text, so it equals the fifteen digits read back and not the 1/3 passed
        // in.
        EXPECT_EQ(p.GetText(), QStringLiteral("0") + decimal + QStringLiteral("333333333333333"));
        EXPECT_EQ(p.GetValue(), Rtl::StrToFloat(QStringLiteral("0.333333333333333"),
                                                TFormatSettings::Invariant()));
        EXPECT_EQ(p.GetValueState(), vsNormal);
    }
}

TEST_F(CalcParameter, IntegerParameterTruncatesTowardZero) {
    const struct {
        Extended Given;
        Extended Held;
    } cases[] = {{2.7L, 2}, {-2.7L, -2}, {5, 5}, {-0.5L, 0}, {1E30L, NA()}};
    // The fraction is dropped, not rounded: 2.7 gives 2 and -2.7 gives -2, where rounding down
    // would give -3. 1E30 is too large for an integer and becomes undefined instead of
    // overflowing.
    for (const auto& c : cases) {
        TInputParameter p(nullptr, qInteger);
        p.SetValue(c.Given);
        EXPECT_EQ(p.GetValue(), c.Held) << static_cast<double>(c.Given);
    }
    TInputParameter p(nullptr, qInteger);
    p.SetValue(-2.7L);
    EXPECT_EQ(p.GetText(), QStringLiteral("-2"));
}

TEST_F(CalcParameter, OnlyARealChangeOfTheValueIsAnnounced) {
    TTestModule module;
    TInputParameter p(&module, qNoUnit);
    p.SetValue(100);
    module.Forget();
    // The new number differs from 100 in its twelfth significant digit, so it counts as equal: no
    // event is raised and the stored value stays exactly 100.
    p.SetValue(100.000000001L); // equal at cDigits - 1 = 10 digits
    EXPECT_TRUE(module.Events.empty());
    EXPECT_EQ(p.GetValue(), 100);

    p.SetValue(1E-20L);
    module.Forget();
    // The step from 1E-20 to 0 is tiny but a real change, because the comparison goes by
    // significant digits. A fixed absolute tolerance would swallow it and keep 1E-20.
    p.SetValue(0);
    EXPECT_EQ(module.Count(ceValueFieldChange, &p), 1);
    EXPECT_EQ(p.GetValue(), 0);

    // A NaN is taken in as undefined: the stored value is the exact NA mark, and the text becomes
    // empty.
    p.SetValue(std::numeric_limits<Extended>::quiet_NaN());
    EXPECT_EQ(p.GetValueState(), vsUndefined);
    EXPECT_TRUE(MathUtil::IsNAExact(p.GetValue()));
    EXPECT_EQ(p.GetText(), QString());
}

TEST_F(CalcParameter, ValueEventIsRaisedInsideTheBracketAndCalculates) {
    TTestModule module;
    TInputParameter p(&module, qNoUnit);
    // Stays at -1 if no calculation runs, which the check for at least 1 would then report.
    int depthAtCalculation = -1;
    // Reads the counter while the calculation is running; after SetText has returned, the bracket
    // is closed and the counter is back at 0.
    module.OnCalculate = [&] { depthAtCalculation = module.OwnUpdateCounter(); };
    p.SetText(QStringLiteral("3"));
    EXPECT_EQ(module.Calculations, 1);
    EXPECT_GE(depthAtCalculation, 1);
    EXPECT_EQ(module.OwnUpdateCounter(), 0);
    ASSERT_FALSE(module.Events.empty());
    // The event announcing the coming change must be first in the log, ahead of the value event.
    EXPECT_EQ(module.Events.front().Event, ceBeforeFieldChange);
}

TEST_F(CalcParameter, ChangeUnitKeepsEitherTheValueOrTheNumberShown) {
    UseSeparators(u'.', u',');
    TInputParameter keepValue(nullptr, qLengthM);
    keepValue.SetValue(2);
    // With false the value in the base unit stays and the number shown is converted: 2 m becomes
    // 2000 mm.
    keepValue.ChangeUnit(1, false); // mm
    EXPECT_EQ(keepValue.GetValue(), 2);
    EXPECT_NEAR(static_cast<double>(keepValue.GetDisplayValue()), 2000, 1E-9);
    EXPECT_EQ(keepValue.GetCalcUnitName(), QStringLiteral("mm"));

    TInputParameter keepNumber(nullptr, qLengthM);
    keepNumber.SetValue(2);
    // With true the number shown stays and the value is converted instead: 2 now means 2 mm, so
    // 0.002 m is stored.
    keepNumber.ChangeUnit(1, true);
    EXPECT_EQ(keepNumber.GetDisplayValue(), 2);
    EXPECT_NEAR(static_cast<double>(keepNumber.GetValue()), 0.002, 1E-15);

    // Unit numbers outside the table change nothing.
    for (const int32_t unit : {-1, 8, 41}) {
        keepValue.SetCalcUnitNo(unit);
        EXPECT_EQ(keepValue.GetCalcUnitNo(), 1) << unit;
    }
    // A display value is read in the chosen unit, still mm here, so 500 is stored as 0.5 m.
    keepValue.SetDisplayValue(500);
    EXPECT_EQ(keepValue.GetValue(), 0.5L);
}

TEST_F(CalcParameter, CalculationValueIsUndefinedOutsideTheBounds) {
    // The upper bound comes first, then the lower one. GetValue still returns 12 outside them,
    // while GetCalcValue withholds it from calculations.
    TInputParameter p(nullptr, qNoUnit, 10, 0);
    p.SetValue(12);
    EXPECT_EQ(p.GetValue(), 12);
    EXPECT_FALSE(p.GetInBounds());
    EXPECT_TRUE(IsNA(p.GetCalcValue()));
    // The bound itself belongs to the permitted range, so 10 can be used for calculating.
    p.SetValue(10);
    EXPECT_EQ(p.GetCalcValue(), 10);
    p.SetText(QStringLiteral("x"));
    EXPECT_TRUE(IsNA(p.GetCalcValue()));
    EXPECT_TRUE(CompCalcLink::UnDef(&p));
}

TEST_F(CalcParameter, DisplayTextShowsFourDigitsAndMoreForLargeNumbers) {
    UseSeparators(u'.', u',');
    // 12345 has 6 digits shown, 3.14159 only 4.
    const struct {
        // Trailing zeros are dropped for 1.5, while 999.87 is rounded to four digits, 999.9. With
        // 12345 the integer part already has five digits, and one decimal is still shown.
        Extended Value;
        const char* Text;
    } cases[] = {{1.5L, "1.5"}, {3.14159L, "3.142"}, {12345, "12,345.0"}, {999.87L, "999.9"}};
    for (const auto& c : cases) {
        TOutputParameter p(nullptr, qNoUnit);
        p.SetValue(c.Value);
        EXPECT_EQ(p.GetDisplayText(), QString::fromLatin1(c.Text)) << c.Text;
    }
    TOutputParameter outdated(nullptr, qNoUnit);
    outdated.SetValue(7);
    // An outdated result keeps its state as a result but is hidden: the display text is empty and
    // the calculation value undefined, although 7 was set.
    outdated.SetOutDated(true);
    EXPECT_EQ(outdated.GetDisplayText(), QString());
    EXPECT_TRUE(IsNA(outdated.GetCalcValue()));
    TInputParameter faulty(nullptr, qNoUnit);
    faulty.SetText(QStringLiteral("x"));
    EXPECT_EQ(faulty.GetDisplayText(), QStringLiteral("keine Zahl"));
}

TEST_F(CalcParameter, SourceOfAnotherQuantityIsRefusedWithoutADialog) {
    TTestModule moduleA, moduleB;
    moduleA.setObjectName(QStringLiteral("Ventil"));
    moduleB.setObjectName(QStringLiteral("Medium"));
    TInputParameter pressure(&moduleA, qPressureBar);
    TOutputParameter temperature(&moduleB, qTemperature);
    pressure.SetName(QStringLiteral("P1"));
    temperature.SetName(QStringLiteral("T1"));
    try {
        pressure.SetSourceCalcItem(&temperature);
        FAIL() << "link across quantities accepted";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("P1 [Ventil] und T1 [Medium] haben unterschiedliche Groessen"));
    }
    // The refusal must come before either end is linked; a half-made link would leave a target
    // without a source that knows of it.
    EXPECT_FALSE(pressure.GetIsTarget());
    EXPECT_FALSE(temperature.GetIsSource());

    // A string item is no parameter at all, so it is refused as a source in the same way, again
    // without leaving a link behind.
    tCalcString text(&moduleB);
    EXPECT_THROW(pressure.SetSourceCalcItem(&text), ECompCalcLink);
    EXPECT_FALSE(pressure.GetIsTarget());
}

TEST_F(CalcParameter, TargetShowsTheSourceValueInItsOwnUnit) {
    TTestModule moduleA, moduleB;
    TOutputParameter source(&moduleA, qLengthM);
    TInputParameter target(&moduleB, qLengthM);
    source.SetValue(2);
    // The 5 differs from the source's 2, which shows that the linked target reports the source's
    // value and not its own.
    target.SetValue(5);
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetValue(), 2);
    EXPECT_EQ(target.GetInputState(), isCalculated);
    target.SetCalcUnitNo(1);
    EXPECT_NEAR(static_cast<double>(target.GetDisplayValue()), 2000, 1E-9);
    // On unlinking, the target keeps the last value it showed, 2, and does not fall back to its
    // former 5. With no source left, the value counts as the user's.
    target.SetSourceCalcItem(nullptr);
    EXPECT_EQ(target.GetValue(), 2);
    EXPECT_EQ(target.GetInputState(), isUser);
}

TEST_F(CalcParameter, AssignValueWithPrecisionLeavesAnEqualResultAlone) {
    TTestModule module;
    TOutputParameter p(&module, qNoUnit);
    p.SetIsUsed(true);
    p.AssignValue(1.23456L, 0, false);
    module.Forget();
    // 1.234567 departs from 1.23456 in the seventh digit, finer than the precision of 4, so the
    // old value stays and no event is raised. 1.3 differs in the second digit and is stored.
    p.AssignValue(1.234567L, 4, false);
    EXPECT_EQ(p.GetValue(), 1.23456L);
    EXPECT_TRUE(module.Events.empty());
    p.AssignValue(1.3L, 4, false);
    EXPECT_EQ(p.GetValue(), 1.3L);

    // A result for an unused parameter is not stored.
    TOutputParameter unused(&module, qNoUnit);
    unused.AssignValue(4, 0, false);
    EXPECT_TRUE(IsNA(unused.GetValue()));
    // The last argument true stores the result even though the parameter is not marked as used.
    unused.AssignValue(4, 0, true);
    EXPECT_EQ(unused.GetValue(), 4);
}

// A result equal to the stored value leaves a calculated item of its own
// alone; an entered value still becomes a calculated one, and a target still
// hands the result to its source, whatever the target itself held before.
TEST_F(CalcParameter, AnEqualResultChangesOnlyTheStateOrTheSource) {
    enum TKind { kCalculated, kEntered, kTarget };
    for (const TKind kind : {kCalculated, kEntered, kTarget}) {
        TTestModule module, sourceModule;
        TOutputParameter p(&module, qNoUnit);
        TOutputParameter source(&sourceModule, qNoUnit);
        p.SetIsUsed(true);
        p.SetValue(7);
        p.SetInputState(kind == kEntered ? isUser : isCalculated);
        if (kind == kTarget) {
            source.SetIsUsed(true);
            // The source holds 3 while the target itself held 7 before the link. Comparing the
            // result 7 with the target's own old value would find them equal and wrongly leave the
            // source at 3.
            source.SetValue(3);
            source.SetInputState(isCalculated);
            p.SetSourceCalcItem(&source);
        }
        // Both logs are emptied after the setup, since setting the values and making the link may
        // raise events of their own.
        module.Forget();
        sourceModule.Forget();
        p.AssignValue(7, 0, false);
        EXPECT_EQ(p.GetValue(), 7) << int(kind);
        EXPECT_EQ(p.GetInputState(), isCalculated) << int(kind);
        EXPECT_EQ(module.Count(ceValueFieldChange), 0) << int(kind);
        EXPECT_EQ(module.Calculations, 0) << int(kind);
        // For a target the value event comes from the source in its own module; the target's
        // module counts no value event in any of the three cases.
        EXPECT_EQ(sourceModule.Count(ceValueFieldChange, &source), kind == kTarget ? 1 : 0);
        // The entered value's module hears of its new state.
        if (kind != kTarget) EXPECT_EQ(module.Events.empty(), kind == kCalculated) << int(kind);
    }
}

TEST_F(CalcParameter, TypicalValueDecidesTheDetailLevelAndTheMessage) {
    TTestModule module;
    TInputParameter p(&module, qNoUnit);
    p.SetValue(100.05L); // 0.05 % off
    // The deviation allowed lies between the two values tried: 0.05 % still gives dlHigh without a
    // message, 0.2 % gives dlLow and one message.
    p.CheckTypicalValues(100, true, false);
    EXPECT_EQ(p.GetDetailLevel(), dlHigh);
    EXPECT_TRUE(module.Messages.empty());

    p.SetValue(100.2L); // 0.2 % off
    p.CheckTypicalValues(100, true, false);
    EXPECT_EQ(p.GetDetailLevel(), dlLow);
    // Stops the test here if the message is absent, because the next lines access the first entry.
    ASSERT_EQ(module.Messages.size(), 1u);
    EXPECT_EQ(module.Messages[0].No, 104);
    EXPECT_EQ(module.Messages[0].Importance, -1);

    TInputParameter empty(&module, qNoUnit);
    // With the last argument true, an empty parameter takes over the typical value, so 42 is
    // stored.
    empty.CheckTypicalValues(42, false, true);
    EXPECT_EQ(empty.GetValue(), 42);
}

TEST_F(CalcParameter, SynchronizedUnitsFollowEachOther) {
    TTestModule module;
    TInputParameter a(&module, qLengthM), b(&module, qLengthM);
    // One call couples both sides: a change of unit on either parameter reaches the other.
    a.SynchronizeUnits(&b);
    a.SetCalcUnitNo(1);
    EXPECT_EQ(b.GetCalcUnitNo(), 1);
    b.SetCalcUnitNo(3);
    EXPECT_EQ(a.GetCalcUnitNo(), 3);

    TInputParameter pressure(&module, qPressureBar);
    TInputParameter drop(&module, qPressureDropBar);
    pressure.SynchronizeUnits(&drop);
    // The two quantities have different unit tables, so units are matched by meaning and not by
    // number: 19 is mbar(g) for the pressure and becomes plain mbar for the pressure drop.
    pressure.SetCalcUnitNo(19); // mbar(g)
    EXPECT_EQ(drop.GetCalcUnitName(), QStringLiteral("mbar"));
    // A pressure drop does not tell gauge from absolute. Coming from there, psi becomes psi(a),
    // even though the pressure was in a gauge unit before; ConvertToGaugePressure then switches it
    // to psi(g).
    drop.SetCalcUnitNo(13); // psi
    EXPECT_EQ(pressure.GetCalcUnitName(), QStringLiteral("psi(a)"));
    pressure.ConvertToGaugePressure();
    EXPECT_EQ(pressure.GetCalcUnitName(), QStringLiteral("psi(g)"));

    a.CutUnitSynchronization(&b);
    // After the cut, b keeps unit 3 while a goes to 0.
    a.SetCalcUnitNo(0);
    EXPECT_EQ(b.GetCalcUnitNo(), 3);
    EXPECT_FALSE(b.HasSynchronizedUnits());
}

TEST_F(CalcParameter, KvCvShortCaptionFollowsTheUnit) {
    TInputParameter kv(nullptr, qKvCv);
    kv.SetShortCaption(QStringLiteral("Kvs"));
    // Unit 1 replaces the caption shown, but the one that was set is kept and returns with unit 0.
    kv.SetCalcUnitNo(1);
    EXPECT_EQ(kv.GetShortCaption(), QStringLiteral("Cv100"));
    kv.SetCalcUnitNo(0);
    EXPECT_EQ(kv.GetShortCaption(), QStringLiteral("Kvs"));
}

TEST_F(CalcParameter, PublishedStateSurvivesTheComponentStream) {
    UseSeparators(u'.', u',');
    TStreamTestModule original;
    original.Length()->SetValue(2.5L);
    // Changing the unit leaves the value at 2.5, so value and unit have to be restored separately
    // in the copy.
    original.Length()->SetCalcUnitNo(1);
    tTerzBand spectrum = BasicDecl::cClearfi;
    spectrum[0] = 80;
    spectrum[32] = 20.5L;
    original.Sound()->SetLpi_fi(spectrum);
    // The quantity of this parameter is chosen at run time, so the stream has to carry it along
    // with the value.
    original.Chosen()->SetCalcQuantity(qPressureBar);
    original.Chosen()->SetValue(3);

    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &original);
    TStreamTestModule copy;
    // Writing leaves the position at the end of the stream; without the rewind the reader would
    // find nothing.
    stream.SetPosition(0);
    ComponentStream::ReadComponent(stream, &copy);
    EXPECT_EQ(copy.Length()->GetValue(), 2.5L);
    EXPECT_EQ(copy.Length()->GetCalcUnitNo(), 1);
    EXPECT_EQ(copy.Length()->GetValueState(), vsNormal);
    EXPECT_EQ(copy.Sound()->GetLpi_fi(), spectrum);
    EXPECT_EQ(copy.Chosen()->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(copy.Chosen()->GetValue(), 3);

    // The value state is written by name.
    original.Length()->SetText(QStringLiteral("zu lang"));
    TMemoryStream faulty;
    ComponentStream::WriteComponent(faulty, &original);
    EXPECT_TRUE(faulty.Bytes().contains("vsFaulty"));
    TStreamTestModule faultyCopy;
    faulty.SetPosition(0);
    ComponentStream::ReadComponent(faulty, &faultyCopy);
    // The faulty state itself has to be restored, as the copy's display text "keine Zahl" depends
    // on it.
    EXPECT_EQ(faultyCopy.Length()->GetValueState(), vsFaulty);
    EXPECT_EQ(faultyCopy.Length()->GetDisplayText(), QStringLiteral("keine Zahl"));
}

} // namespace
