#include "core/document/UParser.h"

#include "base/rtl/FormatSettings.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <numbers>

// A control class of the system's own naming, for the "Type" attribute.
class TTestControl : public QWidget {
    Q_OBJECT
};

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;

// Point as decimal separator for every test of this file.
class ExpressionParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = Rtl::FormatSettings();
        Rtl::FormatSettings().DecimalSeparator = u'.';
        Rtl::FormatSettings().ThousandSeparator = u',';
    }
    void TearDown() override { Rtl::FormatSettings() = fSaved; }

    TValRec Eval(const char* text) { return fParser.ParseStr(QString::fromUtf8(text)); }

    TFormatSettings fSaved;
    TExpressionParser fParser;
};

bool SameNumber(Extended a, Extended b) {
    return MathUtil::Equal(a, b, 12) || (std::fabs(a) < 1e-15L && std::fabs(b) < 1e-15L);
}

TEST_F(ExpressionParserTest, ResultsOfTheDocumentedExamples) {
    const struct {
        const char* text;
        Extended value;
    } cases[] = {{"12", 12},    {"1.5E3", 1500}, {"1+2*3", 7},  {"(1+2)*3", 9},
                 {"2^3^2", 64}, {"-2^2", 4},     {"10-4-3", 3}, {"mod(-7, 2)", -1}};
    for (const auto& c : cases) {
        const TValRec r = Eval(c.text);
        EXPECT_EQ(r.FKind, eprkNumber) << c.text;
        EXPECT_EQ(r.FValFloat, c.value) << c.text;
        EXPECT_EQ(r.FMessageKind, vmkNone) << c.text;
    }
}

TEST_F(ExpressionParserTest, EveryOperatorAndFunction) {
    enum Expect { Num, Bool, Text };
    const struct {
        const char* text;
        Expect kind;
        Extended number;
        const char* str;
    } cases[] = {
        {"1 or 0", Bool, 1, ""},
        {"0 or 0", Bool, 0, ""},
        {"1 and 0", Bool, 0, ""},
        {"1 and 2", Bool, 1, ""},
        {"not 0", Bool, 1, ""},
        {"not 1 = 1", Bool, 0, ""},
        {"'ab' & \"cd\"", Text, 0, "abcd"},
        {"1 & 2", Text, 12, "12"},
        {"7/2", Num, 3.5L, ""},
        {"2*-3", Num, -6, ""},
        {"2^-1", Num, 0.5L, ""},
        {"(-2)^3", Num, -8, ""},
        {"1 = 1", Bool, 1, ""},
        {"1 <> 2", Bool, 1, ""},
        {"1 < 2", Bool, 1, ""},
        {"2 > 1", Bool, 1, ""},
        {"2 <= 2", Bool, 1, ""},
        {"3 >= 4", Bool, 0, ""},
        {"'abc' = 'abc'", Bool, 1, ""},
        {"'abc' = 'ABC'", Bool, 0, ""},
        // Numbers compare at 10 significant digits, against zero absolutely.
        {"1 = 1.00000000001", Bool, 1, ""},
        {"1 < 1.00000000001", Bool, 0, ""},
        {"1 <= 0.99999999999", Bool, 1, ""},
        {"1 = 1.0000001", Bool, 0, ""},
        {"0 = 1e-11", Bool, 1, ""},
        // A text and a number: EQ reads the number, NE compares the texts.
        {"'5.0' = 5", Bool, 1, ""},
        {"'5.0' <> 5", Bool, 1, ""},
        {"(1 = 1) = 'yes'", Bool, 1, ""},
        {"root(27, 3)", Num, 3, ""},
        {"sin(pi/2)", Num, 1, ""},
        {"cos(0)", Num, 1, ""},
        {"tan(pi/4)", Num, 1, ""},
        {"arcsin(1)", Num, cPi / 2, ""},
        {"arccos(1)", Num, 0, ""},
        {"arctan(1)", Num, cPi / 4, ""},
        {"sinh(1)", Num, 1.1752011936438014569L, ""},
        {"cosh(0)", Num, 1, ""},
        {"tanh(0)", Num, 0, ""},
        {"arsinh(1.1752011936438014569)", Num, 1, ""},
        {"arcosh(1)", Num, 0, ""},
        {"artanh(0)", Num, 0, ""},
        {"log(1000)", Num, 3, ""},
        {"ten(2)", Num, 100, ""},
        {"ln(exp(2))", Num, 2, ""},
        {"exp(0)", Num, 1, ""},
        {"rcp(4)", Num, 0.25L, ""},
        {"sqr(3)", Num, 9, ""},
        {"cube(2)", Num, 8, ""},
        {"sqrt(16)", Num, 4, ""},
        {"cuberoot(27)", Num, 3, ""},
        {"abs(-2.5)", Num, 2.5L, ""},
        {"sgn(-3)", Num, -1, ""},
        {"sgn(0)", Num, 0, ""},
        {"int(-2.7)", Num, -2, ""},
        {"round(2.5)", Num, 2, ""},
        {"ROUND(3.5)", Num, 4, ""},
        {"round(1234.567, 2)", Num, 1200, ""},
        {"pi", Num, cPi, ""},
        {"pi()", Num, cPi, ""},
        {"if(1 > 2, 'yes', 'no')", Text, 0, "no"},
        {"if(1 < 2, 'yes')", Text, 0, "yes"},
        {"if(1 > 2, 'yes')", Text, 0, ""},
        {"div(-7, 2)", Num, -3, ""},
        {"mod(7.6, 3)", Num, 2, ""},
        {"odd(3)", Bool, 1, ""},
        {"odd(-3)", Bool, 0, ""},
        {"even(-3)", Bool, 0, ""},
        {"even(4)", Bool, 1, ""},
        {"min(3, 1, 2)", Num, 1, ""},
        {"max(3; 1; 2)", Num, 3, ""},
        {"min(4)", Num, 4, ""},
        {"format(1234.5678, '0.00')", Text, 1234.57L, "1234.57"},
        {"Format(2, 'fq3') & 'x'", Text, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TValRec r = Eval(c.text);
        EXPECT_EQ(r.FMessageKind, vmkNone) << r.FMessage.toStdString();
        switch (c.kind) {
        case Num:
            EXPECT_EQ(r.FKind, eprkNumber);
            EXPECT_TRUE(SameNumber(r.FValFloat, c.number)) << static_cast<double>(r.FValFloat);
            break;
        case Bool:
            EXPECT_EQ(r.FKind, eprkBoolean);
            EXPECT_EQ(r.FValBool, c.number != 0);
            break;
        case Text:
            EXPECT_EQ(r.FKind, eprkString);
            if (c.str)
                EXPECT_EQ(r.FValStr, QString::fromUtf8(c.str));
            else
                EXPECT_TRUE(r.FValStr.endsWith(u'x'));
            break;
        }
    }
}

TEST_F(ExpressionParserTest, CommaIsDecimalUnlessItSeparatesArguments) {
    TEPStackBuilder builder;
    EXPECT_EQ(builder.ErrorPos(), -1);
    const TValRecList list = builder.ParseStr(QStringLiteral("max(1,5)"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].FValFloat, 1.5L);
    EXPECT_EQ(list[1].GetValFunc(), QStringLiteral("max"));
    EXPECT_EQ(list[1].FParamCount, 1);
    EXPECT_EQ(builder.ErrorPos(), 0);
    EXPECT_EQ(builder.Expression(), QStringLiteral("max(1.5)"));

    EXPECT_EQ(Eval("max(1,5)").FValFloat, 1.5L);
    EXPECT_EQ(Eval("max(1, 5)").FValFloat, 5);
    EXPECT_EQ(Eval("max(1;5)").FValFloat, 5);
    EXPECT_EQ(Eval("max(1.5,2)").FValFloat, 2);
    EXPECT_EQ(Eval("max(1 2)").FValFloat, 2);
    EXPECT_EQ(Eval("2*1,5").FValFloat, 3);
    // A whole text with a decimal comma is read like the same number inside an expression.
    EXPECT_EQ(Eval("1,5").FValFloat, 1.5L);
}

TEST_F(ExpressionParserTest, NumbersWithASignedExponent) {
    EXPECT_TRUE(SameNumber(Eval("2*1e-5").FValFloat, 2e-5L));
    EXPECT_TRUE(SameNumber(Eval("3E+2 + 1").FValFloat, 301));
    // "1e" alone is no number: a text whose number is not available.
    const TValRec r = Eval("2*1e");
    EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
    EXPECT_EQ(r.FMessageKind, vmkNone);
}

TEST_F(ExpressionParserTest, TextsAndBareWords) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"\"it's\"", "it's"}, {"'say \"hi\"'", "say \"hi\""},
        {"'it''s'", "its"},   {"\"Abc\"", "Abc"},
        {"'open", "open"},    {"abc", "abc"},
        {"ABC", "abc"},       {"Kv.Value", "kv.value"},
        {"1.2.3", "1.2.3"},   {"foo(1)", ""},
        {"sin(1, 2)", ""},    {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        const TValRec r = Eval(c.text);
        EXPECT_EQ(r.FKind, eprkString) << c.text;
        EXPECT_EQ(r.FValStr, QString::fromUtf8(c.value)) << c.text;
        EXPECT_EQ(r.FMessageKind, vmkNone) << c.text;
    }
    EXPECT_FALSE(Eval("false").FValBool);
    EXPECT_TRUE(Eval("true").FValBool);
}

TEST_F(ExpressionParserTest, MalformedTextsGiveTheBuildersErrorPositionAndText) {
    const struct {
        const char* text;
        int position;
        const char* error;
    } cases[] = {
        {"1 = 1 = 2", 7, "Unerwartetes Symbol \"=\"."},
        {"(1 2)", 4, "\")\" erwartet."},
        {"max(1, 2 = 3 = 4)", 14, "Unerwartetes Symbol \"=\"."},
        {"1 +", 4, "Unerwartetes Ende des Ausdrucks."},
        {"1 + )", 5, "Unerwartetes Symbol \")\"."},
        {"1 2", 3, "Unerwartetes Symbol \"2\"."},
        {"(1))", 4, "Unerwartetes Symbol \")\"."},
        {"*3", 1, "Unerwartetes Symbol \"*\"."},
        {"1 == 1", 3, "Unerwartetes Symbol \"==\"."},
        {"--2", 2, "Unerwartetes Symbol \"-\"."},
        {"f(a b))", 7, "Unerwartetes Symbol \")\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TValRec r = Eval(c.text);
        EXPECT_EQ(r.GetErrorStr(), QStringLiteral("Syntaxfehler bei Zeichen %1: %2")
                                       .arg(c.position)
                                       .arg(QString::fromUtf8(c.error)));
        EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
        EXPECT_TRUE(r.FValStr.isEmpty());

        TEPStackBuilder builder;
        builder.ParseStr(QString::fromUtf8(c.text));
        EXPECT_EQ(builder.ErrorPos(), c.position);
        EXPECT_EQ(builder.ParseError(), QString::fromUtf8(c.error));
    }
}

TEST_F(ExpressionParserTest, BracketsAndCallsNestedFarTooDeeplyGiveAnErrorRecord) {
    const auto nested = [](const char* open, int levels) {
        return QString::fromLatin1(open).repeated(levels) + QStringLiteral("1") +
               QStringLiteral(")").repeated(levels);
    };
    EXPECT_EQ(fParser.ParseStr(nested("(", 200)).FValFloat, 1);
    EXPECT_EQ(fParser.ParseStr(nested("abs(", 200)).FValFloat, 1);
    // The grammar recurses per level: a formula text of 100,000 levels is
    // refused with a message instead of overflowing the stack.
    for (const char* open : {"(", "abs(", "max(0, "}) {
        SCOPED_TRACE(open);
        const TValRec r = fParser.ParseStr(nested(open, 100000));
        EXPECT_TRUE(r.GetErrorStr().endsWith(QStringLiteral("Ausdruck zu tief verschachtelt.")))
            << qPrintable(r.GetErrorStr());
        EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
    }
}

TEST_F(ExpressionParserTest, AMissingClosingBracketAtTheEndIsAccepted) {
    EXPECT_EQ(Eval("(1+2").FValFloat, 3);
    EXPECT_EQ(Eval("max(1, 5").FValFloat, 5);
    EXPECT_EQ(Eval("sqrt(sqr(3").FValFloat, 3);
}

TEST_F(ExpressionParserTest, ArithmeticFailuresBecomeErrorRecords) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1/0", "Division by Zero"},
        {"rcp(0)", "Division by Zero"},
        {"root(8, 0)", "Division by Zero"},
        {"sqrt(-1)", "Negative square root"},
        {"ln(0)", "Negative logarithm"},
        {"log(-1)", "Negative logarithm"},
        {"arcsin(2)", "Invalid floating point operation"},
        {"arccos(-1.5)", "Invalid floating point operation"},
        {"arcosh(0.5)", "Invalid floating point operation"},
        {"artanh(1)", "Floating point division by zero"},
        {"cuberoot(-8)", "Invalid floating point operation"},
        {"(-8)^0.5", "Invalid floating point operation"},
        {"0^-1", "Floating point division by zero"},
        {"ten(5000)", "Floating point overflow"},
        {"exp(20000)", "Floating point overflow"},
        {"sqr(1e3000)", "Floating point overflow"},
        {"mod(5, 0)", "Division by zero"},
        {"div(5, 0.4)", "Division by zero"},
        {"mod(1e30, 2)", "Invalid floating point operation"},
        {"round(2.5, -1)", "Invalid floating point operation"},
        {"round(2.5, 30)", "Invalid floating point operation"},
        // The error travels on through the operators and functions that use the value.
        {"1/0 + 1", "Division by Zero"},
        {"sqrt(-1) & 'x'", "Negative square root"},
        {"abs(ln(0))", "Negative logarithm"},
        {"1/0 = 1 or 0", "Division by Zero"},
        {"max(1, 1/0, 2)", "Division by Zero"},
        {"if(1/0 > 1, 2, 3)", "Division by Zero"},
        {"format(1/0, '0.00')", "Division by Zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TValRec r;
        EXPECT_NO_THROW(r = Eval(c.text));
        EXPECT_EQ(r.GetErrorStr(), QString::fromUtf8(c.error));
    }
    EXPECT_TRUE(MathUtil::IsNA(Eval("1/0 + 1").FValFloat));
    // An operand that decides "and" or "or" alone keeps the other one's error out.
    for (const char* text :
         {"0 and 1/0 > 0", "1/0 > 0 and 0", "1 or 1/0 > 0", "sqrt(-1) = 1 or 1"}) {
        const TValRec r = Eval(text);
        EXPECT_EQ(r.FMessageKind, vmkNone) << text;
        EXPECT_EQ(r.FKind, eprkBoolean) << text;
    }
    EXPECT_EQ(Eval("1 and 1/0 = 1").GetErrorStr(), QStringLiteral("Division by Zero"));
    EXPECT_EQ(Eval("0 or 1/0 = 1").GetErrorStr(), QStringLiteral("Division by Zero"));
    // A failure in the branch not taken does not count.
    const TValRec chosen = Eval("if(0, 1/0, 2)");
    EXPECT_EQ(chosen.FValFloat, 2);
    EXPECT_EQ(chosen.FMessageKind, vmkNone);
    EXPECT_EQ(Eval("round(2.5, 29)").FMessageKind, vmkNone);
}

TEST_F(ExpressionParserTest, TheUndefinedValueTravelsWithoutError) {
    TStringList names;
    names.Add(QStringLiteral("x"));
    const TValRecList values{TValRec::CreateNum(MathUtil::NA())};
    fParser.SetVariableNames(&names);
    fParser.SetVariables(&values);
    for (const char* text :
         {"x + 1", "-x", "x ^ 0", "sin(x)", "min(x)", "if(x)", "mod(x, 2)", "div(7, x)",
          "root(x, 2)", "round(x, 3)", "'abc' * 2", "1 + 'a'", "sqrt(x) / 0", "1E4000",
          "1e4000 * 2", "-1e4000"}) {
        SCOPED_TRACE(text);
        const TValRec r = Eval(text);
        EXPECT_EQ(r.FKind, eprkNumber);
        EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
        EXPECT_EQ(r.FMessageKind, vmkNone);
    }
    EXPECT_EQ(Eval("min(3, x, 1)").FValFloat, 1);
    EXPECT_EQ(Eval("max(x, 2, 5, 5)").FValFloat, 5);
    EXPECT_TRUE(Eval("x = x").FValBool);
    EXPECT_TRUE(Eval("x = 1e4000").FValBool);
    EXPECT_TRUE(Eval("x = '1E4000'").FValBool);
    EXPECT_FALSE(Eval("x = 1").FValBool);
    EXPECT_TRUE(Eval("format(x, '0.00')").FValStr.isEmpty());
}

TEST_F(ExpressionParserTest, VariablesAndWholeRecordResults) {
    TStringList names;
    names.Add(QStringLiteral("Length"));
    names.Add(QStringLiteral("label"));
    TValRec mixed;
    mixed.FKind = eprkMix;
    mixed.FValStr = QStringLiteral("shown");
    mixed.FValFloat = 4;
    mixed.FValBool = true;
    mixed.SetHintStr(QStringLiteral("note"));
    const TValRecList values{TValRec::CreateNum(2), mixed};
    fParser.SetVariableNames(&names);
    fParser.SetVariables(&values);

    EXPECT_EQ(Eval("length * 3").FValFloat, 6);
    const TValRec whole = Eval("LABEL");
    EXPECT_EQ(whole.FKind, eprkMix);
    EXPECT_EQ(whole.FValStr, QStringLiteral("shown"));
    EXPECT_EQ(whole.GetHintStr(), QStringLiteral("note"));
    EXPECT_EQ(Eval("max(1, label)").FKind, eprkMix);
    EXPECT_EQ(Eval("if(1, label, 0)").FValStr, QStringLiteral("shown"));
    EXPECT_EQ(Eval("label & '!'").FValStr, QStringLiteral("shown!"));
    // A name the host does not know stays a text.
    EXPECT_EQ(Eval("width").FValStr, QStringLiteral("width"));
}

TEST_F(ExpressionParserTest, AFunctionPrefixMayStandBeforeNames) {
    fParser.SetFuncPraefix(QStringLiteral("$"));
    EXPECT_EQ(Eval("$sqrt(9) + $1").FValFloat, 4);
    EXPECT_EQ(Eval("sqrt(9)").FValFloat, 3);
    EXPECT_EQ(Eval("$abc").FValStr, QStringLiteral("abc"));
    EXPECT_FALSE(Eval("$ + 1").GetErrorStr().isEmpty());
}

TEST_F(ExpressionParserTest, ListsNotMadeByTheBuilderRaise) {
    TValRecList missing{TValRec::CreateOp(QStringLiteral("+"), 2)};
    EXPECT_THROW(fParser.ProcessStack(missing), EFQParserError);
    TValRecList wrongCount{TValRec::CreateNum(1), TValRec::CreateOp(QStringLiteral("*"), 1)};
    try {
        fParser.ProcessStack(wrongCount);
        FAIL();
    } catch (const EFQParserError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not parse *"));
    }
    // Through ParseStr the same failure is an error record.
    EXPECT_EQ(Eval("1 + and").GetErrorStr(), QStringLiteral("Could not parse and"));
}

TEST_F(ExpressionParserTest, StackSubstReplacesTheCallAndItsOperands) {
    TValRecList list{TValRec::CreateNum(7), TValRec::CreateNum(1), TValRec::CreateNum(2),
                     TValRec::CreateFunc(QStringLiteral("f"), 2)};
    int32_t index = 3;
    TExpressionParser::StackSubst(list, index, TValRec::CreateNum(9));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list[0].FValFloat, 7);
    EXPECT_EQ(list[1].FValFloat, 9);
}

// A host parser with functions of its own.
class TTestParser : public TExpressionParser {
public:
    bool FunctionCall(TValRecList& AStack, int32_t& AIndex) override {
        if (TExpressionParser::FunctionCall(AStack, AIndex)) return true;
        const TValRec& call = AStack[static_cast<std::size_t>(AIndex)];
        const int32_t n = call.FParamCount;
        const TValRec* first = n > 0 ? &AStack[static_cast<std::size_t>(AIndex - n)] : nullptr;
        if (call.FValStr == QLatin1StringView("twice") && n == 1) {
            StackSubst(AStack, AIndex, TValRec::CreateNum(2 * first->FValFloat));
            return true;
        }
        if (call.FValStr == QLatin1StringView("argcount")) {
            StackSubst(AStack, AIndex, TValRec::CreateNum(n));
            return true;
        }
        if (call.FValStr == QLatin1StringView("control") && n == 1) {
            const QString attr = first->FValStr;
            StackSubst(AStack, AIndex, GetControlAttr(Control(), attr));
            return true;
        }
        if (call.FValStr == QLatin1StringView("asint") && n == 1) {
            StackSubst(AStack, AIndex, TValRec::CreateNum(first->GetValInt()));
            return true;
        }
        if (call.FValStr == QLatin1StringView("strict")) {
            ParseMsgs().Add(new TParseMsg(CurrentPos(), pmcHint, pmkParamNotFound, QString()));
            throw EFQParserError(QStringLiteral("strict failed"));
        }
        return false;
    }
    TValRec GetControlAttr(QObject* AControl, const QString& Attr) override {
        if (fWrongForm && Attr.compare(QLatin1StringView("available"), Qt::CaseInsensitive) != 0)
            throw EConvertError(QStringLiteral("Invalid class typecast"));
        return TExpressionParser::GetControlAttr(AControl, Attr);
    }
    void BeforeParse() override { ++fBeforeParseCount; }

    bool fWrongForm = false;
    int fBeforeParseCount = 0;
};

TEST_F(ExpressionParserTest, DerivedParsersAddFunctionsBehindTheBuiltIns) {
    TTestParser parser;
    EXPECT_EQ(parser.ParseStr(QStringLiteral("twice(3) + 1")).FValFloat, 7);
    EXPECT_EQ(parser.ParseStr(QStringLiteral("argcount(1,5)")).FValFloat, 1);
    EXPECT_EQ(parser.ParseStr(QStringLiteral("argcount(1, 5)")).FValFloat, 2);
    EXPECT_EQ(parser.ParseStr(QStringLiteral("argcount()")).FValFloat, 0);
    // Built-ins come first: "max" is never handed on.
    EXPECT_EQ(parser.ParseStr(QStringLiteral("max(1,5)")).FValFloat, 1.5L);
    EXPECT_EQ(parser.ParseStr(QStringLiteral("nothing(1)")).FValStr, QString());
    EXPECT_EQ(parser.fBeforeParseCount, 6);
}

TEST_F(ExpressionParserTest, FailuresOfDerivedFunctionsBecomeErrorRecords) {
    TTestParser parser;
    // A text where a number is needed.
    EXPECT_EQ(parser.ParseStr(QStringLiteral("asint('abc') + 1")).GetErrorStr(),
              QStringLiteral("Invalid floating point operation"));
    // A control on a window of the wrong kind.
    QWidget widget;
    parser.SetControl(&widget);
    parser.fWrongForm = true;
    EXPECT_EQ(parser.ParseStr(QStringLiteral("control('Name')")).GetErrorStr(),
              QStringLiteral("Invalid class typecast"));
    EXPECT_TRUE(parser.ParseStr(QStringLiteral("control('Available')")).FValBool);

    const TValRec strict = parser.ParseStr(QStringLiteral("strict(1)"));
    EXPECT_EQ(strict.GetErrorStr(), QStringLiteral("strict failed"));
    EXPECT_EQ(parser.ParseMsgs().Count(), 1);
    parser.ParseStr(QStringLiteral("1"));
    EXPECT_EQ(parser.ParseMsgs().Count(), 0);
    // A host that asks for exceptions gets the derived function's error.
    parser.SetWantExceptions(true);
    EXPECT_THROW(parser.ParseStr(QStringLiteral("strict(1) + 1")), EFQParserError);
    // Arithmetic failures stay records even then.
    EXPECT_EQ(parser.ParseStr(QStringLiteral("1/0")).GetErrorStr(),
              QStringLiteral("Division by Zero"));
}

TEST_F(ExpressionParserTest, ControlAttributes) {
    EXPECT_FALSE(fParser.GetControlAttr(nullptr, QStringLiteral("Available")).FValBool);
    const TValRec none = fParser.GetControlAttr(nullptr, QStringLiteral("Name"));
    EXPECT_EQ(none.GetErrorStr(), QStringLiteral("Kein Steuerelement spezifiziert."));
    EXPECT_TRUE(none.FValStr.isEmpty());

    TTestControl control;
    control.setObjectName(QStringLiteral("EditKv"));
    EXPECT_TRUE(fParser.GetControlAttr(&control, QStringLiteral("available")).FValBool);
    EXPECT_EQ(fParser.GetControlAttr(&control, QStringLiteral("NAME")).FValStr,
              QStringLiteral("EditKv"));
    EXPECT_EQ(fParser.GetControlAttr(&control, QStringLiteral("Type")).FValStr,
              QStringLiteral("TestControl"));
    EXPECT_FALSE(fParser.GetControlAttr(&control, QStringLiteral("Visible")).FValBool);
    control.show();
    EXPECT_TRUE(fParser.GetControlAttr(&control, QStringLiteral("Visible")).FValBool);
    const TValRec other = fParser.GetControlAttr(&control, QStringLiteral("Colour"));
    EXPECT_TRUE(other.FValStr.isEmpty());
    EXPECT_EQ(other.FMessageKind, vmkNone);
}

TEST_F(ExpressionParserTest, OperatorsMayBeAddedOrReplaced) {
    fParser.AddFunc(QStringLiteral("&"), [](TValRecList& s, int32_t& p) {
        TExpressionParser::StackSubst(s, p, TValRec::CreateStr(QStringLiteral("joined")));
        return true;
    });
    EXPECT_EQ(Eval("'a' & 'b'").FValStr, QStringLiteral("joined"));
}

TEST(ExpressionParser, MessageNumbers) {
    const struct {
        tCalcMessageType type;
        int number;
    } cases[] = {{cmCalculationError, 6}, {cmOutOfBounds, 6}, {cmFatalWarning, 5},
                 {cmMissingParameter, 1}, {cmWarning, 4},     {cmHint, 3},
                 {cmNoLink, 3},           {cmCorrect, 2},     {cmNoError, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TExpressionParser::MsgToNumber(c.type), c.number) << int(c.type);
}

TEST(ExpressionParser, FunctionNamesInTheirOrder) {
    TExpressionParser parser;
    ASSERT_EQ(parser.FnStr().size(), 34);
    EXPECT_EQ(parser.FnStr().at(fkRoot), QStringLiteral("Root"));
    EXPECT_EQ(parser.FnStr().at(fkCubeRoot), QStringLiteral("CubeRoot"));
    EXPECT_EQ(parser.FnStr().at(fkMax), QStringLiteral("Max"));
    const TExpressionParserClass parserClass = &UParser::NewParser<TExpressionParser>;
    EXPECT_EQ(parserClass()->ParseStr(QStringLiteral("1+1")).FValFloat, 2);
}

TEST(ExprComparer, OrdersByDirection) {
    TExprComparer comparer;
    const TValRec one = TValRec::CreateNum(1);
    const TValRec two = TValRec::CreateNum(2);
    EXPECT_EQ(comparer.Compare(one, two), -1);
    EXPECT_EQ(comparer.Compare(two, one), 1);
    EXPECT_EQ(comparer.Compare(one, TValRec::CreateNum(1)), 0);
    comparer.SetDirection(sdDown);
    EXPECT_EQ(comparer.Compare(one, two), 1);
    EXPECT_EQ(comparer.Compare(two, one), -1);
    EXPECT_EQ(comparer.Compare(TValRec::CreateStr(QStringLiteral("a")),
                               TValRec::CreateStr(QStringLiteral("a"))),
              0);
}

} // namespace

#include "UParserTest.moc"
