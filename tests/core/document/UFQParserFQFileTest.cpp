#include "core/document/UFQParserFQFile.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "tests/core/framework/CalcActiveDocument.h"
#include "tests/core/framework/CalcFileTestDocument.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// A valve with a temperature in K beside its pressures and switches, saved
// into a calculation file in memory that the parser reads.
struct SavedValve : TActiveDocument<TValveDocument> {
    explicit SavedValve(const char* Identifier = "PV-101") {
        temperature = new TInputParameter(document.Main(), qTemperature);
        temperature->SetName(QStringLiteral("T"));
        temperature->SetCaption(QStringLiteral("Temperatur"));
        temperature->SetShortCaption(QStringLiteral("t"));
        temperature->SetIsUsed(true);
        document.Main()->AddCalcItem(temperature);
        document.AddCalcItem(temperature);

        document.Identifier()->SetText(QString::fromLatin1(Identifier));
        temperature->SetCalcUnitNo(1); // K
        temperature->SetDisplayValue(300);
        temperature->AssignComments(QStringLiteral("gemessen"));
        document.Inlet()->SetText(QStringLiteral("8"));
        document.Throttled()->SetChecked(true);
        document.Direction()->SetSwitchStatus(2);
        Save();
    }
    void Save() {
        file.SCMToFile(
            document.GetGUID(), [this](TFQFile* F, TQorBinaryTag* T) { document.SaveToTag(F, T); },
            QString());
        file.SetFileName(QStringLiteral("/data/valves/PV-101.FCV"));
    }
    TQorBinaryTag* Item(const char* Name) { return file.ParameterTag(QString::fromLatin1(Name)); }
    // A tag of an item that the document does not have.
    TQorBinaryTag* AddItem(TQorBinaryTag* Parent, const char* Name) {
        TQorBinaryTag* tag = Parent->AddTag(QString::fromLatin1(Name), nullptr, true, true);
        file.AddStrAttr(tag, QStringLiteral("Name"), QString::fromLatin1(Name));
        return tag;
    }
    TQorBinaryTag* AddItem(const char* Name) { return AddItem(file.ItemsTag(), Name); }
    TValRec Eval(const char* Text) { return parser.ParseStr(QString::fromUtf8(Text)); }

    TInputParameter* temperature = nullptr;
    TFQFile file;
    TFQExpressionParserFQFile parser;
};

struct ParsedValve : SavedValve {
    ParsedValve() { parser.SetSourceFile(&file); }
};

QByteArray BytesOf(TFQFile& File) {
    TMemoryStream stream;
    File.StreamData()->SaveToStream(stream);
    return stream.Bytes();
}

} // namespace

TEST(FQFileParser, LeadingSourceOrDestCalcChoosesTheFile) {
    ParsedValve source;
    source.AddItem(source.AddItem("A"), "B");
    EXPECT_EQ(source.Eval("sourcecalc.param('A.B', 'Name')").FValStr, QStringLiteral("B"));
    EXPECT_EQ(source.Eval("SourceCalc.Param('a.b', 'Name')").FValStr, QStringLiteral("B"));
    // Without a destination file the source is read.
    EXPECT_EQ(source.Eval("destcalc.param('T', 'Name')").FValStr, QStringLiteral("T"));

    SavedValve destination("PV-202");
    destination.AddItem("OnlyHere");
    source.parser.SetDestFile(&destination.file);
    EXPECT_EQ(source.Eval("destcalc.param('Identifier', 'DisplayText')").FValStr,
              QStringLiteral("PV-202"));
    EXPECT_EQ(source.Eval("param('Identifier', 'DisplayText')").FValStr, QStringLiteral("PV-101"));
    EXPECT_TRUE(source.Eval("destcalc.param('OnlyHere', 'Available')").FValBool);
    EXPECT_FALSE(source.Eval("sourcecalc.param('OnlyHere', 'Available')").FValBool);

    EXPECT_EQ(source.Eval("fullfilename()").FValStr, QStringLiteral("/data/valves/PV-101.FCV"));
    EXPECT_EQ(source.Eval("filename()").FValStr, QStringLiteral("PV-101.FCV"));
    EXPECT_EQ(source.Eval("sourcecalc.filepath(1)").FValStr, QStringLiteral("/data/valves/"));
    destination.file.SetFileName(QStringLiteral("/data/other/PV-202.FCV"));
    EXPECT_EQ(source.Eval("destcalc.filename()").FValStr, QStringLiteral("PV-202.FCV"));

    // A file chosen without a function name is no function: an empty text,
    // like any function the parser does not know.
    for (const char* text : {"sourcecalc.('T')", "destcalc.()", "sourcecalc('T')", "foo('T')"}) {
        SCOPED_TRACE(text);
        const TValRec r = source.Eval(text);
        EXPECT_EQ(r.FMessageKind, vmkNone);
        EXPECT_TRUE(r.FValStr.isEmpty());
    }
}

TEST(FQFileParser, WithoutASourceFileOnlyDestCalcIsHandled) {
    SavedValve valve;
    for (const char* text : {"param('T')", "fullfilename()", "destcalc.param('T', 'Name')"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(valve.Eval(text).FValStr.isEmpty());
    }
    EXPECT_EQ(valve.parser.ParseMsgs().Count(), 0);
    EXPECT_EQ(valve.Eval("1 + 2").FValFloat, 3);

    SavedValve destination;
    valve.parser.SetDestFile(&destination.file);
    EXPECT_EQ(valve.Eval("destcalc.param('T', 'Name')").FValStr, QStringLiteral("T"));
    EXPECT_TRUE(valve.Eval("param('T', 'Name')").FValStr.isEmpty());
}

TEST(FQFileParser, SourceParamAndDestParamAreTheGivenTagsAnyOtherCaseAPath) {
    ParsedValve valve;
    valve.parser.SetSourceParam(valve.Item("Inlet"));
    valve.parser.SetDestParam(valve.Item("Outlet"));
    EXPECT_EQ(valve.Eval("param('sourceparam', 'Name')").FValStr, QStringLiteral("Inlet"));
    EXPECT_EQ(valve.Eval("param('destparam', 'Name')").FValStr, QStringLiteral("Outlet"));

    // Other spellings name an item path.
    EXPECT_FALSE(valve.Eval("param('SourceParam', 'Available')").FValBool);
    valve.AddItem("SourceParam");
    EXPECT_EQ(valve.Eval("param('SourceParam', 'Name')").FValStr, QStringLiteral("SourceParam"));
    EXPECT_EQ(valve.Eval("param('sourceparam', 'Name')").FValStr, QStringLiteral("Inlet"));

    // No tag given: a missing tag.
    valve.parser.SetDestParam(nullptr);
    EXPECT_FALSE(valve.Eval("param('destparam', 'Available')").FValBool);
}

TEST(FQFileParser, ParamReadsValuesUnitsAndTextsOfAnItemTag) {
    ParsedValve valve;
    valve.file.AddStrAttr(valve.Item("T"), QStringLiteral("Foo"), QStringLiteral("bar"));
    struct Case {
        const char* Text;
        TEValKind Kind;
        Extended Number; // NA: not checked
        const char* Str; // nullptr: not checked
    };
    const Extended na = MathUtil::NA();
    const Case cases[] = {
        {"param('T')", eprkMix, 300, "300.0"},
        {"param('T', 'value')", eprkNumber, 300, nullptr},
        {"param('T', 'VALUE', '0.0')", eprkNumber, na, "300.0"},
        {"paramu('T', 'K')", eprkNumber, 300, nullptr},
        {"paramu('T', '°C')", eprkNumber, 300 - 273.15L, nullptr},
        {"param('T', 'sivalue')", eprkNumber, 300, nullptr},
        {"param('T', 'displayvalue')", eprkNumber, 300, nullptr},
        {"param('T', 'unit')", eprkString, na, "K"},
        {"param('T', 'siunit')", eprkString, na, "K"},
        {"param('T', 'quantity')", eprkNumber, qTemperature, nullptr},
        {"param('T', 'Full')", eprkString, na, "Temperatur - t: 300.0 K"},
        {"param('T', 'Name')", eprkString, na, "T"},
        {"param('T', 'LongLabel')", eprkString, na, "Temperatur"},
        {"param('T', 'ShortLabel')", eprkString, na, "t"},
        {"param('T', 'Label')", eprkString, na, "Temperatur - t"},
        {"param('T', 'DisplayText')", eprkString, na, "300.0"},
        {"param('T', 'Comment')", eprkString, na, "gemessen\r\n"},
        {"param('T', 'comment')", eprkString, na, "gemessen\r\n"},
        {"param('Inlet', 'Foo')", eprkString, na, ""},
        {"param('T', 'Foo')", eprkString, na, "bar"},
        {"param('Stroke', 'Text')", eprkString, na, ""},
        {"param('Inlet', 'Text')", eprkString, na, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TValRec r = valve.Eval(c.Text);
        EXPECT_EQ(r.FMessageKind, vmkNone) << r.FMessage.toStdString();
        EXPECT_EQ(r.FKind, c.Kind);
        if (!MathUtil::IsNA(c.Number)) {
            EXPECT_TRUE(MathUtil::Equal(r.FValFloat, c.Number, 12));
        }
        if (c.Str) {
            EXPECT_EQ(r.FValStr, QString::fromUtf8(c.Str));
        }
    }
    EXPECT_TRUE(valve.Eval("param('T', 'hascomment')").FValBool);
    EXPECT_FALSE(valve.Eval("param('T', 'hasnote')").FValBool);
    EXPECT_TRUE(valve.Eval("param('T', 'isinput')").FValBool);
    EXPECT_FALSE(valve.Eval("param('Outlet', 'isinput')").FValBool);
    EXPECT_TRUE(valve.Eval("param('Outlet', 'iscalculated')").FValBool);
    EXPECT_FALSE(valve.Eval("param('T', 'overwritten')").FValBool);
    EXPECT_TRUE(valve.Eval("param('T', 'Available')").FValBool);
    // The shown flag: a used item is shown, the stroke is not in use.
    EXPECT_TRUE(valve.Eval("param('T')").FValBool);
    EXPECT_TRUE(MathUtil::IsNA(valve.Eval("param('Stroke')").FValFloat));
    EXPECT_EQ(valve.parser.ParseMsgs().Count(), 0);
}

TEST(FQFileParser, AnOutdatedOrHiddenParameterHasNoValue) {
    ParsedValve valve;
    valve.file.AddBooleanAttr(valve.Item("T"), QStringLiteral("OutDated"), true);
    for (const char* text : {"param('T')", "param('T', 'value')", "paramu('T', 'K')",
                             "param('T', 'sivalue')", "param('T', 'displayvalue')"}) {
        SCOPED_TRACE(text);
        const TValRec r = valve.Eval(text);
        EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
        EXPECT_EQ(r.FMessageKind, vmkNone);
    }
    EXPECT_TRUE(valve.Eval("param('T', 'DisplayText')").FValStr.isEmpty());
    EXPECT_TRUE(valve.Eval("param('T')").FValStr.isEmpty());
    EXPECT_EQ(valve.Eval("param('T', 'Full')").FValStr, QStringLiteral("Temperatur - t: - K"));
    // A stored text of its own stays readable.
    EXPECT_FALSE(valve.Eval("param('T', 'Text')").FValStr.isEmpty());

    valve.file.AddBooleanAttr(valve.Item("T"), QStringLiteral("OutDated"), false);
    EXPECT_EQ(valve.Eval("param('T', 'value')").FValFloat, 300);
    valve.file.AddLongIntAttr(valve.Item("T"), QStringLiteral("DetailLevel"), dlInvisible);
    EXPECT_TRUE(MathUtil::IsNA(valve.Eval("param('T', 'value')").FValFloat));
    EXPECT_FALSE(valve.Eval("param('T')").FValBool);
}

TEST(FQFileParser, AMissingTagGivesAnEmptyRecordAndAWarning) {
    ParsedValve valve;
    const TValRec r = valve.Eval("param('Nope', 'value', '0.0')");
    EXPECT_EQ(r.FKind, eprkString);
    EXPECT_TRUE(r.FValStr.isEmpty());
    EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
    EXPECT_FALSE(r.FValBool);
    EXPECT_EQ(r.FMessageKind, vmkNone);
    ASSERT_EQ(valve.parser.ParseMsgs().Count(), 1);
    const TParseMsg* message = valve.parser.ParseMsgs().Items(0);
    EXPECT_EQ(message->Kind(), pmkParamNotFound);
    EXPECT_EQ(message->MsgClass(), pmcWarning);
    EXPECT_EQ(message->Scope(), QStringLiteral("Nope"));

    // Asking whether it exists is no finding; a path stops at the first missing part.
    EXPECT_FALSE(valve.Eval("param('Nope', 'Available')").FValBool);
    EXPECT_FALSE(valve.Eval("param('T.Nope', 'Available')").FValBool);
    EXPECT_EQ(valve.parser.ParseMsgs().Count(), 0);
}

TEST(FQFileParser, PropertiesThatDoNotFitTheItemGiveHints) {
    ParsedValve valve;
    const TValRec index = valve.Eval("param('T', 'SwitchIndex')");
    EXPECT_EQ(index.GetHintStr(), QStringLiteral("Unbekannte Eigenschaft \"T.SwitchIndex\"."));
    EXPECT_FALSE(index.FValBool);

    for (const char* text : {"param('Throttled', 'unit')", "param('Throttled', 'valueu')",
                             "param('Direction', 'displayvalue')", "param('T', 'SwitchStatus')"}) {
        SCOPED_TRACE(text);
        const TValRec r = valve.Eval(text);
        EXPECT_EQ(r.FMessageKind, vmkHint);
        EXPECT_TRUE(r.FValStr.isEmpty());
        EXPECT_FALSE(r.FValBool);
    }
    EXPECT_EQ(valve.parser.ParseMsgs().Count(), 0);
    // A property given with a format keeps its hint and its empty text.
    EXPECT_TRUE(valve.Eval("param('Throttled', 'unit', '0.0')").FValStr.isEmpty());
}

TEST(FQFileParser, SwitchesGiveTheirStatusOrIndex) {
    ParsedValve valve;
    EXPECT_EQ(valve.Eval("param('Throttled', 'SwitchStatus')").FValFloat, cbChecked);
    EXPECT_EQ(valve.Eval("param('Throttled')").FValFloat, cbChecked);
    EXPECT_EQ(valve.Eval("param('Direction', 'SwitchIndex')").FValFloat, 2);
    EXPECT_EQ(valve.Eval("param('Direction')").FValFloat, 2);
    EXPECT_EQ(valve.Eval("param('Direction')").FValStr, QStringLiteral("Beidseitig"));
    // "checked" reads an on/off switch's status and a list's index.
    EXPECT_TRUE(valve.Eval("param('Throttled', 'checked')").FValBool);
    EXPECT_TRUE(valve.Eval("param('Direction', 'checked')").FValBool);
    valve.document.Throttled()->SetChecked(false);
    valve.document.Direction()->SetSwitchStatus(0);
    valve.Save();
    EXPECT_FALSE(valve.Eval("param('Throttled', 'checked')").FValBool);
    EXPECT_FALSE(valve.Eval("param('Direction', 'checked')").FValBool);

    // A key stored as text under "Value" (a lookup switch) makes no parameter.
    TQorBinaryTag* medium = valve.AddItem("Medium");
    valve.file.AddStrAttr(medium, QStringLiteral("Value"), QStringLiteral("H2O"));
    valve.file.AddStrAttr(medium, QStringLiteral("Text"), QStringLiteral("Wasser"));
    valve.file.AddStrAttr(medium, QStringLiteral("DisplayText"), QStringLiteral("Wasser"));
    valve.file.AddLongIntAttr(medium, QStringLiteral("SwitchIndex"), 3);
    EXPECT_EQ(valve.Eval("param('Medium')").FValStr, QStringLiteral("Wasser"));
    EXPECT_EQ(valve.Eval("param('Medium')").FValFloat, 3);
    EXPECT_EQ(valve.Eval("param('Medium', 'Value')").FValStr, QStringLiteral("H2O"));
}

TEST(FQFileParser, ParamuNeedsTwoArgumentsAndAUnitOfTheQuantity) {
    ParsedValve valve;
    const TValRec r = valve.Eval("paramu('T', 'furlong')");
    EXPECT_TRUE(MathUtil::IsNA(r.FValFloat));
    EXPECT_EQ(r.GetHintStr(), QStringLiteral("Unbekannte Einheit \"T.furlong\"."));
    ASSERT_EQ(valve.parser.ParseMsgs().Count(), 1);
    EXPECT_EQ(valve.parser.ParseMsgs().Items(0)->Kind(), pmkUnitNotFound);
    EXPECT_EQ(valve.parser.ParseMsgs().Items(0)->Scope(), QStringLiteral("furlong"));

    // An empty unit name means the display unit.
    EXPECT_EQ(valve.Eval("paramu('T', '')").FValFloat, 300);
    // Other argument counts are no call of it.
    for (const char* text : {"paramu('T')", "paramu('T', 'K', '0.0')", "param()"}) {
        SCOPED_TRACE(text);
        const TValRec other = valve.Eval(text);
        EXPECT_EQ(other.FMessageKind, vmkNone);
        EXPECT_TRUE(other.FValStr.isEmpty());
    }
}

TEST(FQFileParser, MessagesListTheDistinctStoredTexts) {
    ParsedValve valve;
    TCalcMessageContainer& box = valve.container;
    auto post = [&](TCalcMessageClass cls, int32_t no, TCalcItem* item, const char* text) {
        TCalcItem* const items[] = {item};
        box.CreateMessage(cls, no, CompCalcLink::cNormal, {}, items, valve.document.Main(),
                          QString::fromLatin1(text), -1, -1);
    };
    post(tCalcWarning::ClassType(), 1, valve.document.Inlet(), "Zu wenig");
    post(tCalcWarning::ClassType(), 2, valve.temperature, "Zu wenig");
    post(tCalcHint::ClassType(), 3, valve.temperature, "Hinweis");
    post(tCalcHint::ClassType(), 4, valve.temperature, "");
    valve.Save();

    EXPECT_EQ(valve.Eval("messages(-1)").FValStr, QStringLiteral("Zu wenig\r\nHinweis\r\n"));
    EXPECT_EQ(valve.Eval("messages()").FValStr, QStringLiteral("Zu wenig\r\nHinweis\r\n"));
    EXPECT_EQ(valve.Eval("messages(5)").FValStr, QStringLiteral("Hinweis\r\n"));
    EXPECT_EQ(valve.Eval("sourcecalc.messages(4.4)").FValStr, QStringLiteral("Zu wenig\r\n"));
    EXPECT_TRUE(valve.Eval("messages(0)").FValStr.isEmpty());
    EXPECT_EQ(TFQExpressionParserFQFile::CalcMessagesCount(&valve.file, -1), 2);
    EXPECT_EQ(TFQExpressionParserFQFile::CalcMessagesCount(&valve.file, cmHint), 1);
    EXPECT_TRUE(TFQExpressionParserFQFile::HasCalcMessage(&valve.file, cmWarning));
    EXPECT_FALSE(TFQExpressionParserFQFile::HasCalcMessage(&valve.file, cmCorrect));
    EXPECT_EQ(TFQExpressionParserFQFile::CalcMessagesCount(nullptr, -1), 0);
    EXPECT_EQ(TFQExpressionParserFQFile::MessageTypeOfStr(QStringLiteral("warning")), cmWarning);

    // A kind that is no number is an error record, never an exception.
    EXPECT_EQ(valve.Eval("messages('abc')").FMessageKind, vmkError);
    valve.parser.SetWantExceptions(true);
    EXPECT_EQ(valve.Eval("messages('abc')").FMessageKind, vmkError);
    valve.parser.SetWantExceptions(false);

    // The functions of open documents that files do not have.
    for (const char* text : {"messagecount()", "hasmessages()", "control('Name')"}) {
        SCOPED_TRACE(text);
        const TValRec r = valve.Eval(text);
        EXPECT_EQ(r.FKind, eprkString);
        EXPECT_TRUE(r.FValStr.isEmpty());
    }
}

TEST(FQFileParser, StoredMessagesAreReadByIndexBelowTheCount) {
    ParsedValve valve;
    TQorBinaryTag* messages = valve.file.MessagesTag();
    auto add = [&](const char* Name, int32_t Type, const char* Text) {
        TQorBinaryTag* tag = messages->AddTag(QString::fromLatin1(Name), nullptr, false, false);
        valve.file.AddLongIntAttr(tag, QStringLiteral("MessageType"), Type);
        valve.file.AddStrAttr(tag, QStringLiteral("MessageText"), QString::fromLatin1(Text));
    };
    add("Message_1", cmHint, "zweite");
    add("Message_0", cmWarning, "erste");
    add("Message_1", cmHint, "doppelt");
    add("Message_01", cmHint, "falscher Name");
    add("Message_3", cmHint, "jenseits der Zahl");
    valve.file.AddLongIntAttr(messages, QStringLiteral("MessageCount"), 3);
    EXPECT_EQ(valve.Eval("messages(-1)").FValStr, QStringLiteral("erste\r\nzweite\r\n"));

    // A damaged count costs no more than the children there are.
    valve.file.AddLongIntAttr(messages, QStringLiteral("MessageCount"), INT32_MAX);
    EXPECT_EQ(valve.Eval("messages(5)").FValStr, QStringLiteral("zweite\r\njenseits der Zahl\r\n"));
}

TEST(FQFileParser, AFileWithoutMessagesGivesNoTextAndReadingAddsNothing) {
    TFQFile file;
    file.AddStrAttr(file.ItemsTag()->AddTag(QStringLiteral("T"), nullptr, true, true),
                    QStringLiteral("Text"), QStringLiteral("  "));
    TFQExpressionParserFQFile parser;
    parser.SetSourceFile(&file);
    const QByteArray before = BytesOf(file);
    EXPECT_TRUE(parser.ParseStr(QStringLiteral("messages(-1)")).FValStr.isEmpty());
    EXPECT_EQ(TFQExpressionParserFQFile::CalcMessagesCount(&file, -1), 0);
    EXPECT_FALSE(parser.ParseStr(QStringLiteral("hasvalue('T')")).FValBool);
    EXPECT_TRUE(parser.ParseStr(QStringLiteral("addparam('N')")).FValStr.isEmpty());
    parser.ParseStr(QStringLiteral("param('X.Y', 'value')"));
    parser.GetAddParamAttr(&file, QStringLiteral("N"), QStringLiteral("Data"), QString());
    EXPECT_EQ(BytesOf(file), before);
}

TEST(FQFileParser, HasValueAndAddParamReadTheirTagsByTheLastArgument) {
    ParsedValve valve;
    EXPECT_TRUE(valve.Eval("hasvalue('T')").FValBool);
    EXPECT_TRUE(valve.Eval("hasvalue('ignored', 'inlet')").FValBool);
    EXPECT_FALSE(valve.Eval("hasvalue('Stroke')").FValBool);
    EXPECT_FALSE(valve.Eval("hasvalue('Nope')").FValBool);
    EXPECT_TRUE(valve.Eval("hasvalue()").FValStr.isEmpty());

    TQorBinaryTag* list = valve.file.AddParameterListTag();
    TQorBinaryTag* field = list->AddTag(QStringLiteral("Order"), nullptr, true, true);
    valve.file.AddStrAttr(field, QStringLiteral("Data"), QStringLiteral("4711 – Süd"));
    EXPECT_EQ(valve.Eval("addparam('order')").FValStr, QStringLiteral("4711 – Süd"));
    EXPECT_EQ(valve.Eval("addparam('x', 'Order')").FValStr, QStringLiteral("4711 – Süd"));
    EXPECT_TRUE(valve.Eval("addparam('Nope')").FValStr.isEmpty());
    EXPECT_EQ(valve.parser.ParseMsgs().Count(), 0);
}

TEST(FQFileParser, GetAddParamAttrReadsAnAttributeByItsStoredType) {
    ParsedValve valve;
    TFQFile& f = valve.file;
    TQorBinaryTag* field =
        f.AddParameterListTag()->AddTag(QStringLiteral("Check"), nullptr, true, true);
    f.AddStrAttr(field, QStringLiteral("Name"), QStringLiteral("Check"));
    f.AddStrAttr(field, QStringLiteral("Caption"), QStringLiteral("Pruefung"));
    f.AddStrAttr(field, QStringLiteral("ShortCaption"), QStringLiteral("P"));
    f.AddStrAttr(field, QStringLiteral("Data"), QStringLiteral("1.23456"));
    f.AddBooleanAttr(field, QStringLiteral("Done"), true);
    f.AddByteAttr(field, QStringLiteral("Byte"), 200);
    f.AddSmallIntAttr(field, QStringLiteral("Small"), -7);
    f.AddInt64Attr(field, QStringLiteral("Big"), 1LL << 40);
    f.AddAnsiCharAttr(field, QStringLiteral("Char"), 'x');
    f.AddWideStrAttr(field, QStringLiteral("Wide"), QStringLiteral("Ä"));
    f.AddExtendedAttr(field, QStringLiteral("Real"), 2.5L);
    f.AddSingleAttr(field, QStringLiteral("Single"), 0.5F);
    f.AddDateTimeAttr(field, QStringLiteral("When"), 45000.5);

    TFQExpressionParserFQFile& p = valve.parser;
    auto attr = [&](const char* Prop, const char* Format = "") {
        return p.GetAddParamAttr(&f, QStringLiteral("CHECK"), QString::fromLatin1(Prop),
                                 QString::fromLatin1(Format));
    };
    EXPECT_TRUE(attr("Available").FValBool);
    EXPECT_EQ(attr("Name").FValStr, QStringLiteral("Check"));
    EXPECT_EQ(attr("LongLabel").FValStr, QStringLiteral("Pruefung"));
    EXPECT_EQ(attr("ShortLabel").FValStr, QStringLiteral("P"));
    for (const char* prop : {"", "default", "Text", "DisplayText"})
        EXPECT_EQ(attr(prop).FValStr, QStringLiteral("1.23456")) << prop;
    // A format shapes numbers; texts stay as stored.
    EXPECT_EQ(attr("Text", "fq3").FValStr, QStringLiteral("1.23456"));
    EXPECT_EQ(attr("Real", "0.00").FValStr, QStringLiteral("2.50"));

    const TValRec done = attr("Done");
    EXPECT_EQ(done.FKind, eprkBoolean);
    EXPECT_TRUE(done.FValBool);
    EXPECT_EQ(attr("Byte").FValFloat, 200);
    EXPECT_EQ(attr("Small").FValFloat, -7);
    EXPECT_EQ(attr("Big").FValFloat, static_cast<Extended>(1LL << 40));
    EXPECT_EQ(attr("Char").FValStr, QStringLiteral("x"));
    EXPECT_EQ(attr("Wide").FValStr, QStringLiteral("Ä"));
    EXPECT_EQ(attr("Real").FKind, eprkNumber);
    EXPECT_EQ(attr("Real").FValFloat, 2.5L);
    EXPECT_EQ(attr("Single").FValFloat, 0.5L);
    const TValRec when = attr("When");
    EXPECT_EQ(when.FKind, eprkDateTime);
    EXPECT_EQ(when.FValDateTime, 45000.5);
    EXPECT_EQ(p.ParseMsgs().Count(), 0);

    const TValRec missing = attr("Colour");
    EXPECT_EQ(missing.GetErrorStr(), QStringLiteral("Unbekannte Eigenschaft \"CHECK.Colour\"."));
    ASSERT_EQ(p.ParseMsgs().Count(), 1);
    EXPECT_EQ(p.ParseMsgs().Items(0)->Kind(), pmkAddParamPropNotFound);
    EXPECT_EQ(p.ParseMsgs().Items(0)->MsgClass(), pmcHint);
    EXPECT_EQ(p.ParseMsgs().Items(0)->Scope(), missing.FMessage);

    const TValRec noField =
        p.GetAddParamAttr(&f, QStringLiteral("Nope"), QStringLiteral("Name"), QString());
    EXPECT_EQ(noField.GetErrorStr(), QStringLiteral("Unbekannte Eigenschaft \"Nope.Name\"."));
    ASSERT_EQ(p.ParseMsgs().Count(), 2);
    EXPECT_EQ(p.ParseMsgs().Items(1)->Kind(), pmkAddParamNotFound);
    EXPECT_EQ(p.ParseMsgs().Items(1)->Scope(), QStringLiteral("Nope"));
    EXPECT_FALSE(
        p.GetAddParamAttr(&f, QStringLiteral("Nope"), QStringLiteral("Available"), {}).FValBool);
    EXPECT_FALSE(p.GetAddParamAttr(nullptr, QStringLiteral("Check"), {}, {}).FValBool);
}
