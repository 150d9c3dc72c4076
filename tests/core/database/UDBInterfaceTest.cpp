#include "core/database/UDBInterface.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBInterfaceTest {

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace UDBInterface;

// A valid curve of the type over [Tmin, Tmax] with the given coefficients.
std::unique_ptr<tCustomFunctionDescription> Curve(teFunctionType Type, Extended Tmin, Extended Tmax,
                                                  std::initializer_list<Extended> k) {
    auto c = std::make_unique<tCustomFunctionDescription>(7);
    c->SetFunctionType(Type);
    c->SetTmin(Tmin);
    c->SetTmax(Tmax);
    int i = 0;
    for (Extended v : k)
        c->Setk(i++, v);
    c->SetValid(true);
    return c;
}

Extended ValueAt(const tCustomFunctionDescription& c, Extended t) {
    bool outOfRange = false;
    return c.CurveValue(outOfRange, t);
}

// Restores the global precision a test changes.
class DigitsGuard {
public:
    DigitsGuard() : fDigits(BasicDecl::cDigits()) {}
    ~DigitsGuard() { BasicDecl::SetCDigits(fDigits); }

private:
    uint8_t fDigits;
};

TEST(CustomFunctionDescription, StartsInvalidWithZeroCoefficientsAndRange) {
    tCustomFunctionDescription c(12);
    EXPECT_FALSE(c.Valid());
    EXPECT_EQ(c.PropertyId(), 12);
    EXPECT_EQ(c.FunctionType(), fnNone);
    EXPECT_EQ(c.Tmin(), 0);
    EXPECT_EQ(c.Tmax(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(c.k(i), 0);
    bool outOfRange = true;
    EXPECT_FALSE(IsAvail(c.CurveValue(outOfRange, 1)));
    EXPECT_TRUE(outOfRange) << "an invalid curve leaves the flag alone";
    EXPECT_FALSE(IsAvail(c.InvCurveValue(outOfRange, 1)));
    EXPECT_FALSE(c.IsConstCurve());
    EXPECT_FALSE(IsAvail(c.ConstValue()));
}

TEST(CustomFunctionDescription, APolynomialOfOnlyK0IsConstant) {
    const auto c = Curve(fnPolynomial1, 0, 100, {5});
    EXPECT_TRUE(c->IsConstCurve());
    EXPECT_EQ(c->ConstValue(), 5);
    EXPECT_EQ(c->Tmean(), 50);
    EXPECT_EQ(c->Ymean(), 5);

    const auto rising = Curve(fnPolynomial2, 0, 100, {5, 0.1L});
    EXPECT_FALSE(rising->IsConstCurve());
    EXPECT_FALSE(IsAvail(rising->ConstValue()));
    EXPECT_DOUBLE_EQ(double(rising->Ymean()), 10);

    // Values that are undefined at both ends are no constant.
    const auto none = Curve(fnNone, 0, 100, {5});
    EXPECT_FALSE(none->IsConstCurve());
    const auto open = Curve(fnPolynomial1, NA(), 100, {5});
    EXPECT_FALSE(IsAvail(open->Tmean()));
    EXPECT_FALSE(IsAvail(open->Ymean()));
}

TEST(CustomFunctionDescription, AVariableBeyondTheRangeIsClampedAndFlaggedPastTheTolerance) {
    struct Case {
        Extended Tmin, Tmax, t;
        Extended Clamped;
        bool OutOfRange;
    };
    const Extended na = NA();
    const Case cases[] = {
        {0, 100, 50, 50, false},      {0, 100, 100.9L, 100, false}, {0, 100, 101.5L, 100, true},
        {0, 100, -0.9L, 0, false},    {0, 100, -1.5L, 0, true},     {na, 100, 100.9L, 100, false},
        {na, 100, 101.1L, 100, true}, {50, na, 49.6L, 50, false},   {50, na, 49.4L, 50, true},
        {50, na, 1000, 1000, false},
    };
    for (const Case& k : cases) {
        // y = t shows the clamped variable.
        const auto c = Curve(fnPolynomial1, k.Tmin, k.Tmax, {0, 1});
        bool outOfRange = !k.OutOfRange;
        EXPECT_EQ(c->CurveValue(outOfRange, k.t), k.Clamped) << double(k.t);
        EXPECT_EQ(outOfRange, k.OutOfRange) << double(k.t);
    }
    const auto c = Curve(fnPolynomial1, 0, 100, {0, 1});
    bool outOfRange = true;
    EXPECT_FALSE(IsAvail(c->CurveValue(outOfRange, NA())));
    EXPECT_TRUE(outOfRange);
}

TEST(CustomFunctionDescription, EvaluatesEveryFunctionTypeAndItsClosedInverse) {
    struct Case {
        teFunctionType Type;
        Extended k0, k1, t, y;
    };
    const Case cases[] = {
        {fnPolynomial1, 1, 2, 3, 7},
        {fnExponential, 2, 0.5L, 2, 2 * std::exp(Extended(1))},
        {fnLogarithmic, 1, 2, std::exp(Extended(1)), 3},
        {fnPower, 3, 2, 4, 48},
    };
    for (const Case& k : cases) {
        for (bool yLog : {false, true}) {
            const auto c = Curve(k.Type, 0, 10, {k.k0, k.k1});
            c->SetYlog(yLog);
            const Extended y = yLog ? std::pow(Extended(10), k.y) : k.y;
            EXPECT_NEAR(double(ValueAt(*c, k.t)), double(y), 1E-12 * double(y)) << k.Type;
            bool outOfRange = false;
            EXPECT_NEAR(double(c->InvCurveValue(outOfRange, y)), double(k.t), 1E-9) << k.Type;
            EXPECT_FALSE(outOfRange);
        }
    }
}

TEST(CustomFunctionDescription, ArithmeticFailuresGiveTheUndefinedValue) {
    // ln 0, a root of a negative number, an overflow, no function, and an
    // undefined coefficient.
    EXPECT_FALSE(IsAvail(ValueAt(*Curve(fnLogarithmic, 0, 10, {1, 2}), 0)));
    EXPECT_FALSE(IsAvail(ValueAt(*Curve(fnPower, -10, 10, {1, 0.5L}), -4)));
    EXPECT_FALSE(IsAvail(ValueAt(*Curve(fnExponential, 0, 1E6L, {1, 100}), 1E6L)));
    EXPECT_FALSE(IsAvail(ValueAt(*Curve(fnNone, 0, 10, {1, 2}), 5)));
    EXPECT_FALSE(IsAvail(ValueAt(*Curve(fnPolynomial1, 0, 10, {1, NA()}), 5)));
    EXPECT_FALSE(IsAvail(ValueAt(*Curve(fnExponential, 0, 10, {NA(), 1}), 5)));
    const auto huge = Curve(fnPolynomial1, 0, 10, {5000});
    huge->SetYlog(true);
    EXPECT_FALSE(IsAvail(ValueAt(*huge, 5)));

    bool outOfRange = false;
    // ln of a negative quotient, a zero exponent, and the logarithm of 0 with Ylog.
    EXPECT_FALSE(IsAvail(Curve(fnExponential, 0, 10, {2, 1})->InvCurveValue(outOfRange, -1)));
    EXPECT_FALSE(IsAvail(Curve(fnPower, 0, 10, {2, 0})->InvCurveValue(outOfRange, 4)));
    const auto logCurve = Curve(fnPolynomial1, 0, 10, {0, 1});
    logCurve->SetYlog(true);
    EXPECT_FALSE(IsAvail(logCurve->InvCurveValue(outOfRange, 0)));
    EXPECT_FALSE(IsAvail(logCurve->InvCurveValue(outOfRange, NA())));
    EXPECT_FALSE(IsAvail(Curve(fnNone, 0, 10, {0, 1})->InvCurveValue(outOfRange, 1)));
    EXPECT_FALSE(outOfRange);
}

TEST(CustomFunctionDescription, YlogGivesTenToThePowerAndTheInverseFindsTheVariable) {
    // y = 0.5 t reaches 2 at t = 4.
    const auto c = Curve(fnPolynomial1, 0, 10, {0, 0.5L});
    c->SetYlog(true);
    EXPECT_NEAR(double(ValueAt(*c, 4)), 100, 1E-12);
    bool outOfRange = false;
    const Extended t = c->InvCurveValue(outOfRange, 100);
    EXPECT_NEAR(double(t), 4, 1E-9);
    EXPECT_FALSE(outOfRange);
}

TEST(CustomFunctionDescription, ThePolynomialInverseGivesTheEndBeyondTheCurve) {
    const auto c = Curve(fnPolynomial1, 0, 10, {1, 2});
    bool outOfRange = false;
    EXPECT_EQ(c->InvCurveValue(outOfRange, 25), 10);
    EXPECT_TRUE(outOfRange);
    // Values met exactly at Tmax or on a step of the scan lie on the curve.
    outOfRange = false;
    EXPECT_EQ(c->InvCurveValue(outOfRange, 21), 10);
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(c->InvCurveValue(outOfRange, 7), 3);
    EXPECT_FALSE(outOfRange);
    outOfRange = false;
    EXPECT_EQ(c->InvCurveValue(outOfRange, 0), 0);
    EXPECT_TRUE(outOfRange);
    // An undefined end leaves nothing to search.
    outOfRange = false;
    EXPECT_FALSE(IsAvail(Curve(fnPolynomial1, NA(), 10, {1, 2})->InvCurveValue(outOfRange, 5)));
    EXPECT_FALSE(outOfRange);
}

TEST(CustomFunctionDescription, ThePolynomialInverseFindsTheRootOfARisingCubic) {
    // 1 + 2t + 0.5t² + 0.3t³ on [-2, 10].
    const auto c = Curve(fnPolynomial1, -2, 10, {1, 2, 0.5L, 0.3L});
    for (Extended root : {-1.5L, 0.25L, 3.7L, 9.99L}) {
        const Extended y = ValueAt(*c, root);
        bool outOfRange = false;
        const Extended t = c->InvCurveValue(outOfRange, y);
        ASSERT_TRUE(IsAvail(t)) << double(root);
        EXPECT_TRUE(MathUtil::Equal(ValueAt(*c, t), y, BasicDecl::cDigits())) << double(root);
        EXPECT_NEAR(double(t), double(root), 1E-9);
        EXPECT_FALSE(outOfRange);
    }
}

TEST(CustomFunctionDescription, ThePolynomialInverseFollowsAFallingCurve) {
    // A liquid density falling from 1000 to 900 kg/m³ over 0 to 100 °C: the
    // upward search answered Tmin with OutOfRange for every value inside.
    const auto c = Curve(fnPolynomial1, 0, 100, {1000, -0.8L, -0.002L});
    struct Case {
        Extended y, t;
        bool OutOfRange;
    };
    const Case cases[] = {
        {ValueAt(*c, 40), 40, false}, {ValueAt(*c, 0.5L), 0.5L, false},
        {ValueAt(*c, 99), 99, false}, {1001, 0, true},
        {850, 100, true},
    };
    for (const Case& k : cases) {
        bool outOfRange = false;
        const Extended t = c->InvCurveValue(outOfRange, k.y);
        ASSERT_TRUE(IsAvail(t)) << double(k.y);
        // The search stops at the digits of the comparison of densities near 1000.
        EXPECT_NEAR(double(t), double(k.t), 1E-7) << double(k.y);
        EXPECT_EQ(outOfRange, k.OutOfRange) << double(k.y);
    }
}

TEST(CustomFunctionDescription, ThePolynomialInverseStaysInTheRangeOfADippingCurve) {
    // (t - 2)² on [0, 10] falls first: stepping back from Tmin left the range,
    // and the search ended on a root below it.
    const auto c = Curve(fnPolynomial1, 0, 10, {4, -4, 1});
    for (Extended y : {4.5L, 5.0L, 30.0L}) {
        bool outOfRange = false;
        const Extended t = c->InvCurveValue(outOfRange, y);
        ASSERT_TRUE(IsAvail(t)) << double(y);
        EXPECT_GE(t, 0) << double(y);
        EXPECT_LE(t, 10) << double(y);
    }
}

TEST(CustomFunctionDescription, ASearchThatDoesNotSettleGivesTheUndefinedValue) {
    DigitsGuard guard;
    // y = t⁹: with the usual precision the search settles; with one beyond
    // the arithmetic only an exact hit would stop it, and the steep curve
    // jumps over this value between neighbouring numbers.
    const auto c = Curve(fnPolynomial1, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    const Extended y = 0.137L;
    bool outOfRange = false;
    const Extended t = c->InvCurveValue(outOfRange, y);
    ASSERT_TRUE(IsAvail(t));
    EXPECT_NEAR(double(t), std::pow(0.137, 1.0 / 9), 1E-10);
    BasicDecl::SetCDigits(200);
    EXPECT_FALSE(IsAvail(c->InvCurveValue(outOfRange, y)));
    EXPECT_FALSE(outOfRange);
}

TEST(CustomFunctionDescription, CurveValue75RoundsAndLimits) {
    const auto c = Curve(fnPolynomial1, 0, 10, {0, 0.123456L});
    EXPECT_NEAR(double(c->CurveValue75(2, false)), 0.247, 1E-15);
    EXPECT_NEAR(double(c->CurveValue75(9, false)), 1.11, 1E-15);
    EXPECT_EQ(c->CurveValue75(9, true), 1);
    const auto negative = Curve(fnPolynomial1, 0, 10, {-0.5L});
    EXPECT_EQ(negative->CurveValue75(1, true), 0);
    EXPECT_FALSE(IsAvail(Curve(fnNone, 0, 10, {})->CurveValue75(1, true)));
}

TEST(CustomFunctionDescription, AssignCopiesTheStoredState) {
    const auto source = Curve(fnPower, -1, 99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    source->SetYlog(true);
    tCustomFunctionDescription target(3);
    target.Assign(source.get());
    EXPECT_TRUE(target.Valid());
    EXPECT_EQ(target.PropertyId(), 7);
    EXPECT_EQ(target.FunctionType(), fnPower);
    EXPECT_TRUE(target.Ylog());
    EXPECT_EQ(target.Tmin(), -1);
    EXPECT_EQ(target.Tmax(), 99);
    EXPECT_EQ(target.Coefficients(), source->Coefficients());
    target.Assign(nullptr);
    EXPECT_TRUE(target.Valid());
    EXPECT_EQ(target.k9(), 10);
}

TEST(CustomFunctionDescription, PublishesItsStoredStateAsProperties) {
    tCustomFunctionDescription c;
    for (const char* name :
         {"Valid", "PropertyId", "k0", "k9", "Ylog", "Tmax", "Tmin", "FunctionType"})
        EXPECT_GE(c.metaObject()->indexOfProperty(name), 0) << name;
    ASSERT_TRUE(c.setProperty("Tmax", QVariant::fromValue<long double>(42)));
    EXPECT_EQ(c.Tmax(), 42);
}

TEST(CustomFunctionDescription, LoadOfTheBaseIsAbstract) {
    tCustomFunctionDescription c;
    try {
        c.Load(1);
        FAIL() << "Load did not raise";
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Abstract Error: tCustomFunctionDescription.Load"));
    }
}

TEST(Interpolation, InterpolatesTheLogarithmOverTheReciprocalTemperature) {
    const Extended y = LinearInterpolation(60, 20, 100, 1, 10, itTRecvsLog, 273.15L);
    EXPECT_NEAR(double(y), 3.63106, 5E-6);
    const Extended r20 = 1 / 293.15L, r60 = 1 / 333.15L, r100 = 1 / 373.15L;
    EXPECT_NEAR(double(std::log(y)), double((r60 - r20) / (r100 - r20) * std::log(10.0L)), 1E-15);
}

TEST(Interpolation, LinearAndLogarithmicScales) {
    EXPECT_NEAR(double(LinearInterpolation(5, 0, 10, 2, 4, itLinear, 0)), 3, 1E-15);
    EXPECT_NEAR(double(LinearInterpolation(20, 0, 10, 2, 4, itLinear, 0)), 6, 1E-15);
    EXPECT_NEAR(double(LinearInterpolation(5, 0, 10, 1, 100, itLog, 0)), 10, 1E-13);
}

TEST(Interpolation, UnusableInputIsUndefined) {
    const Extended na = NA();
    struct Case {
        Extended X, X1, X2, Y1, Y2;
        teInterpolationType Type;
        Extended T0;
    };
    const Case cases[] = {
        {na, 0, 10, 1, 2, itLinear, 0},
        {5, na, 10, 1, 2, itLinear, 0},
        {5, 0, 10, 1, na, itLinear, 0},
        {5, 3, 3, 1, 2, itLinear, 0},
        {5, 0, 10, 0, 2, itLog, 0},
        {5, 0, 10, 1, -2, itLog, 0},
        {5, 0, 10, -1, 2, itTRecvsLog, 273.15L},
        {-300, 0, 10, 1, 2, itTRecvsLog, 273.15L},
        {5, 0, 10, 1, 2, itTRecvsLog, na},
    };
    for (const Case& k : cases)
        EXPECT_FALSE(IsAvail(LinearInterpolation(k.X, k.X1, k.X2, k.Y1, k.Y2, k.Type, k.T0)))
            << double(k.X) << " " << double(k.Y1) << " " << k.Type;
    EXPECT_FALSE(IsAvail(InvLinearInterpolation(5, 0, 10, 2, 2, itLinear, 0)));
    EXPECT_FALSE(IsAvail(InvLinearInterpolation(-1, 0, 10, 1, 2, itLog, 0)));
    EXPECT_FALSE(IsAvail(InvLinearInterpolation(1, 0, 10, 0, 2, itTRecvsLog, 273.15L)));
    EXPECT_FALSE(IsAvail(InvLinearInterpolation(na, 0, 10, 1, 2, itLinear, 0)));
}

TEST(Interpolation, TheOffsetFallsBackTo27315BelowMinusT0) {
    // With T0 = 0 a point at -10 is not above -T0: °C is assumed.
    EXPECT_EQ(LinearInterpolation(5, -10, 10, 1, 2, itTRecvsLog, 0),
              LinearInterpolation(5, -10, 10, 1, 2, itTRecvsLog, 273.15L));
    EXPECT_EQ(InvLinearInterpolation(1.5L, -10, 10, 1, 2, itTRecvsLog, 0),
              InvLinearInterpolation(1.5L, -10, 10, 1, 2, itTRecvsLog, 273.15L));
    EXPECT_NE(LinearInterpolation(5, 10, 20, 1, 2, itTRecvsLog, 0),
              LinearInterpolation(5, 10, 20, 1, 2, itTRecvsLog, 273.15L));
}

TEST(Interpolation, TheInverseUndoesEveryKind) {
    for (teInterpolationType type : {itLinear, itLog, itTRecvsLog})
        for (Extended x : {-5.0L, 20.0L, 60.0L, 150.0L}) {
            const Extended y = LinearInterpolation(x, 20, 100, 1, 10, type, 273.15L);
            ASSERT_TRUE(IsAvail(y)) << type;
            EXPECT_NEAR(double(InvLinearInterpolation(y, 20, 100, 1, 10, type, 273.15L)), double(x),
                        1E-9)
                << type;
        }
}

class FieldReading : public ::testing::Test {
protected:
    void SetUp() override {
        fTable.FieldDefs().Add(QStringLiteral("Value"), ftFloat);
        fTable.FieldDefs().Add(QStringLiteral("Text"), ftString, 10);
        fTable.CreateDataSet();
    }
    void Row(const QVariant& Value, const QVariant& Text) {
        fTable.Append();
        fTable.Fields(0)->SetValue(Value);
        fTable.Fields(1)->SetValue(Text);
        fTable.Post();
    }
    TClientDataSet fTable;
};

TEST_F(FieldReading, EmptyFieldsAreUndefinedOrLeaveTheValue) {
    Row(QVariant(), QVariant());
    Extended value = 7;
    GetFromDataBase(value, fTable.Fields(0));
    EXPECT_FALSE(IsAvail(value));
    value = 7;
    GetFromDataBaseIfNotEmpty(value, fTable.Fields(0));
    EXPECT_EQ(value, 7);
    GetFromDataBaseIfNotEmpty(value, fTable.Fields(1));
    EXPECT_EQ(value, 7);
}

TEST_F(FieldReading, ReadsNumbersAndMakesUnreadableFieldsUndefined) {
    Row(2.5, QStringLiteral("abc"));
    Extended value = 7;
    GetFromDataBase(value, fTable.Fields(0));
    EXPECT_EQ(value, 2.5L);
    value = 7;
    GetFromDataBaseIfNotEmpty(value, fTable.Fields(0));
    EXPECT_EQ(value, 2.5L);
    for (auto read : {&GetFromDataBase, &GetFromDataBaseIfNotEmpty}) {
        value = 7;
        read(value, fTable.Fields(1));
        EXPECT_FALSE(IsAvail(value));
        value = 7;
        read(value, nullptr);
        EXPECT_FALSE(IsAvail(value));
    }
}

} // namespace

} // namespace UDBInterfaceTest
