#include "core/document/UFQParser.h"

#include "base/declarations/MathUtil.h"
#include "core/document/UFQFormula.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "tests/core/framework/CalcActiveDocument.h"
#include "tests/core/framework/CalcTestDocument.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

// An active pump document reporting to a container, with a length in m and
// a diameter in mm beside its flow and power.
struct ParserPump : TActiveDocument<TPumpDocument> {
    ParserPump() {
        length = AddParameter(new TInputParameter(document.Main(), qLengthM), "Length");
        diameter = AddParameter(new TInputParameter(document.Main(), qLengthMM), "Diameter");
        parser.SetCalcModule(&document);
    }
    TCalcParameter* AddParameter(TCalcParameter* p, const char* name) {
        p->SetName(QString::fromLatin1(name));
        p->SetShortCaption(QString::fromLatin1(name).left(1));
        p->SetIsUsed(true);
        document.Main()->AddCalcItem(p);
        document.AddCalcItem(p);
        return p;
    }
    TValRec Eval(const char* text) { return parser.ParseStr(QString::fromUtf8(text)); }

    TCalcParameter* length = nullptr;
    TCalcParameter* diameter = nullptr;
    TFQExpressionParser parser;
};

TEST(FQExpressionParser, UnknownParameterGivesItsMessageAndOneParserMessage) {
    ParserPump pump;
    const TValRec r = pump.Eval("param('X')");
    EXPECT_EQ(r.GetErrorStr(), QStringLiteral("Unbekannter Parameter \"X\"."));
    ASSERT_EQ(pump.parser.ParseMsgs().Count(), 1);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Kind(), pmkParamNotFound);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->MsgClass(), pmcHint);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Scope(), QStringLiteral("X"));
    EXPECT_TRUE(pump.parser.UsedParams()->Count() == 0);

    // "Available" asks without complaint.
    EXPECT_FALSE(pump.Eval("param('X', 'Available')").FValBool);
    EXPECT_EQ(pump.parser.ParseMsgs().Count(), 0);

    pump.parser.SetWantExceptions(true);
    try {
        pump.Eval("1 + param('X')");
        ADD_FAILURE() << "no exception";
    } catch (const EFQParserError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unbekannter Parameter \"X\"."));
    }
}

TEST(FQExpressionParser, ParamReadsValuesUnitsAndStatesOfTheDocument) {
    ParserPump pump;
    pump.length->SetText(QStringLiteral("2.5"));
    pump.diameter->SetText(QStringLiteral("40"));
    pump.document.Flow()->SetText(QStringLiteral("21"));
    ASSERT_EQ(pump.document.Power()->GetText(), QStringLiteral("42"));

    struct Case {
        const char* Text;
        TEValKind Kind;
        Extended Number; // NA: not checked
        const char* Str; // nullptr: not checked
    };
    const Extended na = MathUtil::NA();
    const Case cases[] = {
        {"param('Length', 'value')", eprkNumber, 2.5L, nullptr},
        {"param('LENGTH', 'Value') * 2", eprkNumber, 5, nullptr},
        {"param('Diameter', 'sivalue')", eprkNumber, 0.04L, nullptr},
        {"param('Diameter', 'value')", eprkNumber, 40, nullptr},
        {"param('Power', 'displayvalue')", eprkNumber, 42, nullptr},
        {"param('Power', 'Name')", eprkString, na, "Power"},
        {"param('Power', 'ShortLabel')", eprkString, na, "P"},
        {"param('Length', 'Unit')", eprkString, na, "m"},
        {"param('Diameter', 'Unit')", eprkString, na, "mm"},
        {"param('Diameter', 'SIUnit')", eprkString, na, "m"},
        {"param('Power', 'Text')", eprkString, na, "42"},
        {"param('Length', 'value', '0.00')", eprkNumber, na, "2.50"},
        {"param('Flow', 'InputState')", eprkNumber, isUser, nullptr},
        {"param('Power', 'InputState')", eprkNumber, isCalculated, nullptr},
        {"param('Power', 'ValueState')", eprkNumber, vsNormal, nullptr},
        {"param('Flow', 'State')", eprkString, na, "Eingabewert, Zahlenwert"},
        {"param('Power', 'State')", eprkString, na,
         "nicht ueberschreibbar, berechnerter Wert, Zahlenwert"},
        {"param('Power', 'MsgType')", eprkNumber, 0, nullptr},
        {"paramu('Length', 'mm')", eprkNumber, 2500, nullptr},
        {"paramu('Length', 'km', '0.0000')", eprkNumber, na, "0.0025"},
        {"paramu('Diameter', 'm')", eprkNumber, 0.04L, nullptr},
        {"param('Power', 'Available')", eprkBoolean, 1, nullptr},
        {"hasvalue('Power')", eprkBoolean, 1, nullptr},
        {"hasvalue('x', 'NoSuchItem')", eprkBoolean, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TValRec r = pump.Eval(c.Text);
        EXPECT_EQ(r.FMessageKind, vmkNone) << r.FMessage.toStdString();
        EXPECT_EQ(r.FKind, c.Kind);
        if (MathUtil::IsAvail(c.Number)) {
            EXPECT_TRUE(MathUtil::Equal(r.FValFloat, c.Number, 12));
        }
        if (c.Str) {
            EXPECT_EQ(r.FValStr, QString::fromUtf8(c.Str));
        }
    }

    // The default property: number, formatted display text and shown flag at once.
    const TValRec mix = pump.Eval("param('Length')");
    EXPECT_EQ(mix.FKind, eprkMix);
    EXPECT_TRUE(MathUtil::Equal(mix.FValFloat, 2.5L, 12));
    EXPECT_FALSE(mix.FValStr.isEmpty());
    EXPECT_TRUE(mix.FValBool);
    pump.parser.SetUseSIValues(true);
    EXPECT_TRUE(MathUtil::Equal(pump.Eval("param('Diameter')").FValFloat, 0.04L, 12));
    EXPECT_TRUE(MathUtil::Equal(pump.Eval("param('Diameter', 'value')").FValFloat, 0.04L, 12));
}

TEST(FQExpressionParser, ParamRecordsEachParameterOnceAndParamuNone) {
    ParserPump pump;
    pump.length->SetText(QStringLiteral("1"));
    pump.Eval("param('Length') + param('length') + param('Identifier', 'Text')");
    ASSERT_EQ(pump.parser.UsedParams()->Count(), 1);
    EXPECT_EQ(pump.parser.UsedParams()->Strings(0), QStringLiteral("Length"));
    pump.Eval("paramu('Length', 'mm')");
    EXPECT_EQ(pump.parser.UsedParams()->Count(), 0);
}

TEST(FQExpressionParser, CurrentParamMeansTheCurrentItemWhenOneIsSet) {
    ParserPump pump;
    EXPECT_EQ(pump.Eval("param('CurrentParam', 'Name')").GetErrorStr(),
              QStringLiteral("Unbekannter Parameter \"CurrentParam\"."));
    pump.parser.SetCalcItem(pump.length);
    EXPECT_EQ(pump.Eval("param('currentparam', 'Name')").FValStr, QStringLiteral("Length"));
}

TEST(FQExpressionParser, ParamuWithAnUnknownUnitGivesTheUndefinedValueAndAUnitHint) {
    ParserPump pump;
    pump.length->SetText(QStringLiteral("2"));
    for (const char* text : {"paramu('Length')", "paramu('Length', 'furlong')",
                             "paramu('Length', 'default', '0.0')", "paramu('X', 'mm')"}) {
        SCOPED_TRACE(text);
        const TValRec r = pump.Eval(text);
        EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
        EXPECT_TRUE(r.FValStr.isEmpty());
        ASSERT_EQ(pump.parser.ParseMsgs().Count(), 1);
        if (r.FMessageKind == vmkHint)
            EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Kind(), pmkUnitNotFound);
        else
            EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Kind(), pmkParamNotFound);
    }
    // An empty unit name means the display unit.
    EXPECT_EQ(pump.Eval("paramu('Length', '')").FValFloat, 2);
}

TEST(FQExpressionParser, PropertiesThatDoNotFitGiveHintsUnknownOnesErrors) {
    ParserPump pump;
    const TValRec unit = pump.Eval("param('Identifier', 'Unit')");
    EXPECT_EQ(unit.GetHintStr(), QStringLiteral("Unbekannte Eigenschaft \"Identifier.Unit\"."));
    EXPECT_TRUE(unit.FValStr.isEmpty());
    EXPECT_FALSE(unit.FValBool);
    EXPECT_EQ(pump.parser.ParseMsgs().Count(), 0);

    const TValRec other = pump.Eval("param('Length', 'Colour')");
    EXPECT_EQ(other.GetErrorStr(), QStringLiteral("Unbekannte Eigenschaft \"Length.Colour\"."));
    ASSERT_EQ(pump.parser.ParseMsgs().Count(), 1);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Kind(), pmkParamPropNotFound);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Scope(), other.FMessage);

    // Not present: a format gives the empty text.
    EXPECT_TRUE(pump.Eval("param('Length', 'value', '0.00')").FValStr.isEmpty());
}

TEST(FQExpressionParser, MessageFunctionsReadTheDocumentsContainer) {
    ParserPump pump;
    TCalcMessageContainer& box = pump.container;
    auto post = [&](TCalcMessageClass cls, int32_t no, TCalcItem* item, const char* text) {
        TCalcItem* const items[] = {item};
        box.CreateMessage(cls, no, CompCalcLink::cNormal, {}, items, pump.document.Main(),
                          QString::fromLatin1(text), -1, -1);
    };
    post(tCalcWarning::ClassType(), 1, pump.document.Flow(), "Zu wenig");
    post(tCalcWarning::ClassType(), 2, pump.length, "Zu wenig");
    post(tCalcHint::ClassType(), 3, pump.diameter, "Hinweis");
    ASSERT_EQ(box.GetMessageCount(), 3);

    EXPECT_EQ(pump.Eval("messagecount()").FValFloat, 3);
    EXPECT_EQ(pump.Eval("messagecount(-1)").FValFloat, 3);
    EXPECT_EQ(pump.Eval("messagecount('warning')").FValFloat, 2);
    EXPECT_EQ(pump.Eval("messagecount(4)").FValFloat, 2);
    EXPECT_EQ(pump.Eval("messagecount('HINT')").FValFloat, 1);
    // Each distinct text once, in the container's order.
    QString expected;
    for (int32_t i = 0; i < box.GetMessageCount(); ++i) {
        const QString line = box.GetMessageItem(i)->GetMessageText() + QStringLiteral("\r\n");
        if (!expected.contains(line)) expected += line;
    }
    EXPECT_EQ(pump.Eval("messages(-1)").FValStr, expected);
    EXPECT_EQ(pump.Eval("messages()").FValStr, expected);
    EXPECT_EQ(pump.Eval("messages(5)").FValStr, QStringLiteral("Hinweis\r\n"));
    EXPECT_EQ(pump.Eval("param('Diameter', 'Message')").FValStr, QStringLiteral("Hinweis"));
    EXPECT_EQ(pump.Eval("param('Length', 'MsgType')").FValFloat, 4);
    EXPECT_EQ(pump.Eval("messagecount('correct')").FValFloat, 0);
    EXPECT_FALSE(pump.Eval("hasmessages('correct')").FValBool);
    EXPECT_TRUE(pump.Eval("hasmessages()").FValBool);
    EXPECT_TRUE(pump.Eval("messages(99)").FValStr.isEmpty());
    // A kind that is no number is an error record, never an exception.
    EXPECT_EQ(pump.Eval("messages('abc')").FMessageKind, vmkError);

    EXPECT_EQ(TFQExpressionParser::MessageTypeOfStr(QStringLiteral("CalcError")),
              cmCalculationError);
    EXPECT_EQ(TFQExpressionParser::MessageTypeOfStr(QStringLiteral("missing")), cmMissingParameter);
    EXPECT_EQ(TFQExpressionParser::MessageTypeOfStr(QStringLiteral("other")), cmNoError);
    EXPECT_EQ(TFQExpressionParser::CalcMessagesCount(nullptr, -1), 0);
    EXPECT_TRUE(TFQExpressionParser::CalcMessages(nullptr, -1).isEmpty());
}

TEST(FQExpressionParser, FileAndControlFunctionsAndUnhandledForms) {
    ParserPump pump;
    pump.parser.SetFileName(QStringLiteral("/home/u/calc/pump.FPU"));
    EXPECT_EQ(pump.Eval("fullfilename()").FValStr, QStringLiteral("/home/u/calc/pump.FPU"));
    EXPECT_EQ(pump.Eval("filename()").FValStr, QStringLiteral("pump.FPU"));
    EXPECT_EQ(pump.Eval("filepath(1)").FValStr, QStringLiteral("/home/u/calc/"));

    EXPECT_FALSE(pump.Eval("control('Available')").FValBool);
    EXPECT_EQ(pump.Eval("control('Name')").GetErrorStr(),
              QStringLiteral("Kein Steuerelement spezifiziert."));
    QObject control;
    control.setObjectName(QStringLiteral("edLength"));
    pump.parser.SetControl(&control);
    EXPECT_EQ(pump.Eval("control('name')").FValStr, QStringLiteral("edLength"));

    for (const char* text :
         {"param()", "control()", "param('a', 'b', 'c', 'd')", "control('a', 'b')", "hasvalue()"}) {
        SCOPED_TRACE(text);
        const TValRec r = pump.Eval(text);
        EXPECT_EQ(r.FKind, eprkString);
        EXPECT_TRUE(r.FValStr.isEmpty());
        EXPECT_EQ(r.FMessageKind, vmkNone);
    }

    // Without a document nothing of the document is handled.
    TFQExpressionParser bare;
    bare.SetFileName(QStringLiteral("/a/b"));
    EXPECT_TRUE(bare.ParseStr(QStringLiteral("fullfilename()")).FValStr.isEmpty());
    EXPECT_EQ(bare.ParseStr(QStringLiteral("param('Flow')")).FMessageKind, vmkNone);
}

TEST(FQExpressionParser, AddParamWithoutAdditionalDataFindsNoField) {
    ParserPump pump;
    EXPECT_FALSE(pump.Eval("addparam('N', 'Available')").FValBool);
    EXPECT_EQ(pump.Eval("addparam('N')").GetErrorStr(),
              QStringLiteral("Unbekannter Parameter \"N\"."));
    ASSERT_EQ(pump.parser.ParseMsgs().Count(), 1);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Kind(), pmkAddParamNotFound);
}

TEST(FQExpressionParser, AddParamReadsTheDocumentsFields) {
    ParserPump pump;
    TFQAdditionalDatas* list = pump.document.AdditionalDatas();
    auto* customer = qobject_cast<TFQAddDataStr*>(list->Add(TFQAddDataStr::ClassInfo()));
    customer->SetName(QStringLiteral("Kunde"));
    customer->SetCaption(QStringLiteral("Kundenname"));
    customer->SetShortCaption(QStringLiteral("KN"));
    customer->SetData(QStringLiteral("ACME"));
    auto* count = qobject_cast<TFQAddDataInt*>(list->Add(TFQAddDataInt::ClassInfo()));
    count->SetName(QStringLiteral("Stueck"));
    count->SetData(3);
    auto* mark = qobject_cast<TFQAddDataBool*>(list->Add(TFQAddDataBool::ClassInfo()));
    mark->SetName(QStringLiteral("Ok"));
    mark->SetData(true);
    auto* pressure =
        qobject_cast<TFQAddDataParameter*>(list->Add(TFQAddDataParameter::ClassInfo()));
    pressure->SetName(QStringLiteral("Druck"));
    pressure->CalcItem()->SetCalcQuantity(qNoUnit);
    pressure->CalcItem()->SetIsUsed(true);
    pressure->SetDataStr(QStringLiteral("2"));

    const struct {
        const char* Text;
        TEValKind Kind;
        const char* Str;
        Extended Number;
    } cases[] = {
        {"addparam('kunde')", eprkMix, "ACME", MathUtil::NA()},
        {"addparam('Kunde', 'LongLabel')", eprkString, "Kundenname", MathUtil::NA()},
        {"addparam('Kunde', 'shortlabel')", eprkString, "KN", MathUtil::NA()},
        {"addparam('Kunde', 'Name')", eprkString, "Kunde", MathUtil::NA()},
        {"addparam('Stueck', 'Value') * 2", eprkNumber, nullptr, 6},
        {"addparam('Druck', 'value')", eprkNumber, nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TValRec r = pump.Eval(c.Text);
        EXPECT_EQ(r.FMessageKind, vmkNone) << r.FMessage.toStdString();
        EXPECT_EQ(r.FKind, c.Kind);
        if (c.Str) {
            EXPECT_EQ(r.FValStr, QString::fromUtf8(c.Str));
        }
        if (MathUtil::IsAvail(c.Number)) {
            EXPECT_EQ(r.FValFloat, c.Number);
        }
    }
    EXPECT_TRUE(pump.Eval("addparam('Ok', 'Checked')").FValBool);
    EXPECT_TRUE(pump.Eval("addparam('Kunde', 'Available')").FValBool);

    // A property the kind does not have is a hint, not a failure.
    const TValRec wrong = pump.Eval("addparam('Kunde', 'Checked')");
    EXPECT_EQ(wrong.GetErrorStr(), QStringLiteral("Unbekannte Eigenschaft \"Kunde.Checked\"."));
    ASSERT_EQ(pump.parser.ParseMsgs().Count(), 1);
    EXPECT_EQ(pump.parser.ParseMsgs().Items(0)->Kind(), pmkAddParamPropNotFound);
}

TEST(FQExpressionParser, FormulaFieldReadsALaterFieldAndSettlesInOneCycle) {
    ParserPump pump;
    TFQAdditionalDatas* list = pump.document.AdditionalDatas();
    auto* total = qobject_cast<TFQAddDataInt*>(list->Add(TFQAddDataInt::ClassInfo()));
    auto* doubled = qobject_cast<TFQAddDataInt*>(list->Add(TFQAddDataInt::ClassInfo()));
    auto* base = qobject_cast<TFQAddDataInt*>(list->Add(TFQAddDataInt::ClassInfo()));
    total->SetName(QStringLiteral("Summe"));
    doubled->SetName(QStringLiteral("Doppelt"));
    base->SetName(QStringLiteral("Basis"));
    TFQFormula formula;
    formula.SetFormula(QStringLiteral("addparam('Doppelt', 'Value') + 1"));
    total->SetFormula(&formula);
    formula.SetFormula(QStringLiteral("addparam('Basis', 'Value') * 2"));
    doubled->SetFormula(&formula);
    base->SetData(5);
    // Each field reads one later in the list; all have settled.
    EXPECT_EQ(doubled->Data(), 10);
    EXPECT_EQ(total->Data(), 11);
}

} // namespace
