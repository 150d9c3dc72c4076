// Editors bound to a record: a change by code shows in the editor, typing
// writes the field in edit state, numbers are written when their editor is
// left, a text that is no number or a read-only mapper changes nothing.
#include "base/controls/DBFieldMapper.h"

#include "base/rtl/DBClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks a mapper that ties three editors to the current record of an in-memory table. Table()
// posts two records, merges the change log so that later change counts start at zero, and returns
// to the first record. TBound then maps the editors and attaches the table last. The tests move
// the cursor, write fields by code or type into the editors, and compare editor text, field value,
// data set state and change count.
std::unique_ptr<TClientDataSet> Table() {
    auto cds = std::make_unique<TClientDataSet>();
    cds->FieldDefs().Add(QStringLiteral("Name"), ftWideString, 8);
    cds->FieldDefs().Add(QStringLiteral("Wert"), ftFloat);
    cds->FieldDefs().Add(QStringLiteral("Text"), ftWideMemo);
    cds->CreateDataSet();
    for (const auto& [name, value] : {std::pair{"eins", 1.5}, std::pair{"zwei", 2.0}}) {
        cds->Append();
        cds->Fields(0)->SetAsString(QString::fromLatin1(name));
        cds->Fields(1)->SetAsFloat(value);
        cds->Post();
    }
    cds->MergeChangeLog();
    cds->First();
    return cds;
}

struct TBound {
    // Members are destroyed in reverse order, so the mapper goes first, while the editors and the
    // data set it points to still exist.
    std::unique_ptr<TClientDataSet> Cds = Table();
    QLineEdit Name;
    QLineEdit Value;
    QPlainTextEdit Memo;
    TDBFieldMapper Mapper;
    int Changes = 0;
    TBound() {
        Mapper.AddText(&Name, QStringLiteral("Name"));
        // The 3 limits the digits shown without padding: one third appears as 0.333, 1.5 stays
        // 1.5.
        Mapper.AddNumber(&Value, QStringLiteral("Wert"), 3);
        Mapper.AddMemo(&Memo, QStringLiteral("Text"));
        // Set before the data set is attached, so calls made while binding count too; a test
        // compares with a count it takes afterwards.
        Mapper.OnDataChange = [this] { ++Changes; };
        Mapper.SetDataSet(Cds.get());
    }
};

TEST(DBFieldMapper, TheEditorsFollowTheRecordAndChangesByCode) {
    TBound b;
    EXPECT_EQ(b.Name.text(), QStringLiteral("eins"));
    // The editor writes the locale's decimal separator; replacing the comma lets the test pass
    // under either.
    EXPECT_EQ(b.Value.text().replace(u',', u'.'), QStringLiteral("1.5"));
    EXPECT_EQ(b.Name.maxLength(), 8);
    const int changes = b.Changes;
    b.Cds->Next();
    EXPECT_EQ(b.Name.text(), QStringLiteral("zwei"));
    b.Cds->Edit();
    b.Cds->Fields(1)->SetAsFloat(1.0 / 3.0);
    EXPECT_EQ(b.Value.text().replace(u',', u'.'), QStringLiteral("0.333"));
    b.Cds->Fields(1)->Clear();
    EXPECT_EQ(b.Value.text(), QString());
    // Cancel drops both unposted changes, the third and the clearing, so the stored 2.0 is back.
    b.Cds->Cancel();
    EXPECT_EQ(b.Value.text().replace(u',', u'.'), QStringLiteral("2"));
    EXPECT_GT(b.Changes, changes);
    // Without a data set the editors are empty.
    b.Mapper.SetDataSet(nullptr);
    EXPECT_EQ(b.Name.text(), QString());
}

TEST(DBFieldMapper, TypingWritesTheFieldInEditState) {
    TBound b;
    b.Name.selectAll();
    QTest::keyClicks(&b.Name, QStringLiteral("drei"));
    EXPECT_EQ(b.Cds->State(), dsEdit);
    EXPECT_EQ(b.Cds->Fields(0)->AsString(), QStringLiteral("drei"));
    QTest::keyClicks(&b.Memo, QStringLiteral("Zeile"));
    EXPECT_EQ(b.Cds->Fields(2)->AsString(), QStringLiteral("Zeile"));
    // A number is written once its editor is left, with either separator.
    b.Value.selectAll();
    QTest::keyClicks(&b.Value, QStringLiteral("4,25"));
    // The text already reads 4,25, yet the field keeps 1.5 until Return.
    EXPECT_DOUBLE_EQ(b.Cds->Fields(1)->AsFloat(), 1.5);
    QTest::keyClick(&b.Value, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(b.Cds->Fields(1)->AsFloat(), 4.25);
    b.Value.selectAll();
    QTest::keyClicks(&b.Value, QStringLiteral("7.5"));
    // Writes the pending text without a key or a change of focus, as needed before a post by code.
    b.Mapper.PostEditors();
    EXPECT_DOUBLE_EQ(b.Cds->Fields(1)->AsFloat(), 7.5);
    // Emptied, the field has no value.
    b.Value.selectAll();
    QTest::keyClick(&b.Value, Qt::Key_Backspace);
    QTest::keyClick(&b.Value, Qt::Key_Return);
    EXPECT_TRUE(b.Cds->Fields(1)->IsNull());
    b.Cds->Post();
    // Name, memo and number were changed in one record and posted once, which counts as one
    // change.
    EXPECT_EQ(b.Cds->ChangeCount(), 1);
}

TEST(DBFieldMapper, NoNumberAndReadOnlyChangeNothing) {
    TBound b;
    b.Value.selectAll();
    QTest::keyClicks(&b.Value, QStringLiteral("abc"));
    QTest::keyClick(&b.Value, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(b.Cds->Fields(1)->AsFloat(), 1.5);
    // The refused text does not stay in the editor; the stored value replaces it.
    EXPECT_EQ(b.Value.text().replace(u',', u'.'), QStringLiteral("1.5"));
    b.Mapper.SetReadOnly(true);
    QTest::keyClicks(&b.Name, QStringLiteral("x"));
    EXPECT_EQ(b.Name.text(), QStringLiteral("eins"));
    EXPECT_FALSE(b.Mapper.WriteField(QStringLiteral("Name"), QStringLiteral("y")));
    // Neither the refused number nor the refused writes left the record in edit state.
    EXPECT_EQ(b.Cds->State(), dsBrowse);
    EXPECT_EQ(b.Cds->ChangeCount(), 0);
    b.Mapper.SetReadOnly(false);
    EXPECT_FALSE(b.Mapper.WriteField(QStringLiteral("Unbekannt"), 1));
    EXPECT_TRUE(b.Mapper.WriteField(QStringLiteral("Name"), QStringLiteral("y")));
    EXPECT_EQ(b.Name.text(), QStringLiteral("y"));
}

} // namespace
