#include "core/document/Fluvon.Parser.Utils.h"

#include <gtest/gtest.h>

namespace {

TEST(ParsePos, CellNamesUseSpreadsheetLetters) {
    const struct {
        int column;
        int row;
        const char* name;
    } cases[] = {{1, 1, "A1"},   {26, 3, "Z3"},   {27, 1, "AA1"},   {28, 4, "AB4"}, {52, 2, "AZ2"},
                 {53, 7, "BA7"}, {702, 1, "ZZ1"}, {703, 1, "AAA1"}, {0, 5, "5"},    {-3, 5, "5"}};
    TExcelParsePos pos;
    for (const auto& c : cases) {
        pos.SetColumn(c.column);
        pos.SetRow(c.row);
        EXPECT_EQ(pos.CellName(), QString::fromLatin1(c.name)) << c.column;
    }
}

TEST(ParsePos, ClearedTextPositionPointsAtCharacterZero) {
    TTxtParsePos pos;
    pos.SetFileName(QStringLiteral("a.html"));
    EXPECT_EQ(pos.Line(), -1);
    EXPECT_EQ(pos.Col(), -1);
    EXPECT_EQ(pos.LinkText(), QStringLiteral("Zeichen 0"));
    EXPECT_EQ(pos.Link(), QStringLiteral("txt|a.html"));

    pos.SetCharPos(17);
    EXPECT_EQ(pos.Link(), QStringLiteral("txt|a.html|17"));
    EXPECT_EQ(pos.LinkText(), QStringLiteral("Zeichen 17"));
    pos.SetLine(3);
    pos.SetCol(8);
    EXPECT_EQ(pos.Link(), QStringLiteral("txt|a.html|8|3"));
    EXPECT_EQ(pos.LinkText(), QStringLiteral("Zeile 3, Spalte 8"));

    pos.Clear();
    EXPECT_EQ(pos.CharPos(), 0);
    EXPECT_EQ(pos.FileName(), QStringLiteral("a.html"));
}

TEST(ParsePos, ExcelLinksNameSheetCellAndPosition) {
    TExcelParsePos pos;
    EXPECT_EQ(pos.Link(), QStringLiteral("excel|0|0"));
    EXPECT_EQ(pos.TabSheetCaption(), QStringLiteral("Arbeitsblatt 0"));
    pos.SetFileName(QStringLiteral("x.xlsx"));
    pos.SetTabIndex(2);
    pos.SetColumn(3);
    pos.SetRow(9);
    pos.SetCellPos(4);
    EXPECT_EQ(pos.Link(), QStringLiteral("excel|x.xlsx|2|3|9|4"));
    EXPECT_EQ(pos.LinkText(), QStringLiteral("C9 in Arbeitsblatt 2"));
    pos.SetTabSheetName(QStringLiteral("Daten"));
    EXPECT_EQ(pos.LinkText(), QStringLiteral("C9 in Daten"));
    pos.SetRow(-1);
    EXPECT_EQ(pos.Link(), QStringLiteral("excel|x.xlsx|2|4"));
    EXPECT_EQ(TParsePos().Link(), QStringLiteral("file|"));
    EXPECT_TRUE(TParsePos().LinkText().isEmpty());
}

TEST(ParsePos, EmptyMeansLikeANewPositionOfTheSameClass) {
    TTxtParsePos text;
    EXPECT_TRUE(text.IsEmpty());
    text.SetCharPos(1);
    EXPECT_FALSE(text.IsEmpty());
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    text.SetFileName(QStringLiteral("f"));
    EXPECT_FALSE(text.IsEmpty());

    TExcelParsePos excel;
    EXPECT_TRUE(excel.IsEmpty());
    excel.SetTabSheetName(QStringLiteral("S"));
    EXPECT_FALSE(excel.IsEmpty());
}

TEST(ParsePos, CopiesKeepTheirClassAndAssignTakesOnlyMatchingFields) {
    TExcelParsePos excel;
    excel.SetFileName(QStringLiteral("book"));
    excel.SetColumn(5);
    const std::unique_ptr<TParsePos> copy = excel.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ClassType(), &TExcelParsePos::staticMetaObject);
    EXPECT_EQ(copy->Link(), excel.Link());

    TTxtParsePos text;
    text.SetLine(4);
    text.Assign(excel);
    EXPECT_EQ(text.FileName(), QStringLiteral("book"));
    EXPECT_EQ(text.Line(), 4);

    EXPECT_FALSE(TParsePos::CreateOfClass(&QObject::staticMetaObject));
    EXPECT_FALSE(TParsePos::CreateOfClass(nullptr));
}

TEST(ParseMsg, TextNamesKindPlaceAndScope) {
    TTxtParsePos pos;
    pos.SetLine(2);
    pos.SetCol(5);
    const TParseMsg placed(&pos, pmcHint, pmkParamNotFound, QStringLiteral("Kv"));
    EXPECT_EQ(placed.AsString(),
              QStringLiteral("Parameter not found at position Zeile 2, Spalte 5: Kv"));
    EXPECT_EQ(placed.AsHtml(), QStringLiteral("<img src=\"idx:9\"> Parameter not found at position "
                                              "<a href=\"txt||5|2\">Zeile 2, Spalte 5</a>: Kv"));
    // The message holds its own copy.
    pos.SetLine(7);
    EXPECT_EQ(static_cast<const TTxtParsePos*>(placed.Pos())->Line(), 2);

    // An empty position and an empty scope are left out.
    const TTxtParsePos empty;
    const TParseMsg bare(&empty, pmcError, pmkEndMissing, QString());
    EXPECT_EQ(bare.AsString(), QStringLiteral("\"End\" missing"));
    EXPECT_EQ(bare.AsHtml(), QStringLiteral("<img src=\"idx:6\"> \"End\" missing"));
    EXPECT_EQ(TParseMsg(nullptr, pmcWarning, pmkUnitNotFound, QStringLiteral("m")).AsString(),
              QStringLiteral("Unit not found: m"));
}

TEST(ParseMsg, SettingThePositionReusesOrReplacesTheCopy) {
    TTxtParsePos text;
    text.SetCharPos(3);
    TParseMsg msg(&text, pmcHint, pmkCannotConvert, QString());
    const TParsePos* held = msg.Pos();
    text.SetCharPos(9);
    msg.SetPos(&text);
    EXPECT_EQ(msg.Pos(), held);
    EXPECT_EQ(static_cast<const TTxtParsePos*>(msg.Pos())->CharPos(), 9);

    TExcelParsePos excel;
    msg.SetPos(&excel);
    EXPECT_EQ(msg.Pos()->ClassType(), &TExcelParsePos::staticMetaObject);
    msg.SetPos(nullptr);
    EXPECT_EQ(msg.Pos(), nullptr);
}

TEST(ExportMsgList, RendersInOrderAndFiltersHtmlByClass) {
    TExportMsgList list;
    EXPECT_TRUE(list.AsString().isEmpty());
    list.Add(new TParseMsg(nullptr, pmcHint, pmkParamNotFound, QStringLiteral("A")));
    list.Add(std::make_unique<TParseMsg>(nullptr, pmcError, pmkBlockNesting, QString()));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.AsString(), QStringLiteral("Parameter not found: A\r\nBlock nesting error\r\n"));
    EXPECT_EQ(list.AsHtml({pmcError}),
              QStringLiteral("<img src=\"idx:6\"> Block nesting error\r\n"));
    EXPECT_EQ(list.AsHtml({pmcWarning}), QStringLiteral("Es sind keine Probleme aufgetreten"));
    list.Delete(0);
    EXPECT_EQ(list.Items(0)->Kind(), pmkBlockNesting);
    EXPECT_ANY_THROW(list.Items(1));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
