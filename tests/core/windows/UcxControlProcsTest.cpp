/*
 * Checks a validator for floating point text, first on its own and then as part of a table column
 * converted for number input. The validator tests compare a table of texts with the expected
 * states. The column tests take the steps a view takes for an edit: create the editor, load the
 * cell, change the text and write it back to the model, where the result is read.
 */
#include "core/windows/UcxControlProcs.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ValidatorCase {
    const char* Text;
    QValidator::State Expected;
};

TEST(FloatTextValidator, AcceptsEitherSeparatorAndRefusesOtherCharacters) {
    const TFloatTextValidator validator;
    // Acceptable is a whole number text with point or comma, blanks around it allowed.
    // Intermediate can still become one by typing on: 1e lacks its exponent digits. Invalid
    // cannot: 1,000.5 has two separators, as there is no digit grouping.
    const ValidatorCase cases[] = {
        {"1.5", QValidator::Acceptable},      {"1,5", QValidator::Acceptable},
        {"-0,25E-3", QValidator::Acceptable}, {" 42 ", QValidator::Acceptable},
        {"+.5", QValidator::Acceptable},      {"", QValidator::Intermediate},
        {"-", QValidator::Intermediate},      {"1e", QValidator::Intermediate},
        {"1E+", QValidator::Intermediate},    {".", QValidator::Intermediate},
        {"1.5x", QValidator::Invalid},        {"1.5.2", QValidator::Invalid},
        {"1,000.5", QValidator::Invalid},     {"abc", QValidator::Invalid},
        {"1 5", QValidator::Invalid},         {"--1", QValidator::Invalid},
    };
    for (const ValidatorCase& c : cases) {
        QString text = QString::fromLatin1(c.Text);
        // validate takes text and position by non-const reference, hence the local variables.
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.Expected) << c.Text;
    }
    EXPECT_FALSE(validator.AcceptEmpty());
}

TEST(FloatTextValidator, AnEmptyTextIsAcceptableWhenAsked) {
    const TFloatTextValidator validator(nullptr, true);
    EXPECT_TRUE(validator.AcceptEmpty());
    // Blanks alone count as empty.
    for (const char* text : {"", "   "}) {
        QString input = QString::fromLatin1(text);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable) << text;
    }
    QString input = QStringLiteral("x");
    int pos = 0;
    EXPECT_EQ(validator.validate(input, pos), QValidator::Invalid);
}

class SpinEditColumn : public ::testing::Test {
protected:
    // Only the middle of three columns is converted, so that a neighbour on either side can be
    // checked for having no delegate.
    void SetUp() override {
        Model.setRowCount(2);
        Model.setColumnCount(3);
        Model.setData(Model.index(0, 1), QStringLiteral("2.5"));
        View.setModel(&Model);
        UcxControlProcs::ConvertToSpinEditColumn(View, 1);
        Delegate = View.itemDelegateForColumn(1);
    }

    // Edits the cell through the column's editor and returns the cell's text.
    QString Edit(const QString& Text) {
        const QModelIndex index = Model.index(0, 1);
        // The caller owns the editor; the unique_ptr deletes it on return, ahead of the viewport
        // that is its parent.
        std::unique_ptr<QWidget> editor(
            Delegate->createEditor(View.viewport(), QStyleOptionViewItem(), index));
        auto* edit = qobject_cast<QLineEdit*>(editor.get());
        EXPECT_NE(edit, nullptr);
        if (!edit) return {};
        Delegate->setEditorData(edit, index);
        EXPECT_EQ(edit->text(), Model.data(index).toString());
        // setText is not held back by a validator, so partial input such as 1e does reach
        // setModelData, which has to refuse it.
        edit->setText(Text);
        Delegate->setModelData(edit, &Model, index);
        return Model.data(index).toString();
    }

    QStandardItemModel Model;
    QTableView View;
    QAbstractItemDelegate* Delegate = nullptr;
};

TEST_F(SpinEditColumn, OnlyTheConvertedColumnGetsTheDelegate) {
    EXPECT_NE(qobject_cast<TSpinEditColumnDelegate*>(Delegate), nullptr);
    EXPECT_EQ(Delegate->parent(), &View);
    EXPECT_EQ(View.itemDelegateForColumn(0), nullptr);
    EXPECT_EQ(View.itemDelegateForColumn(2), nullptr);
}

TEST_F(SpinEditColumn, TheEditorKeepsTextAcceptsEmptyAndRefusesPartialInput) {
    // The edits build on one another in the same cell: the comma is kept, the blanks around 4 are
    // cut, 1e leaves that 4 standing and the empty text clears the cell.
    EXPECT_EQ(Edit(QStringLiteral("3,75")), QStringLiteral("3,75"));
    EXPECT_EQ(Edit(QStringLiteral(" 4 ")), QStringLiteral("4"));
    EXPECT_EQ(Edit(QStringLiteral("1e")), QStringLiteral("4")) << "partial input keeps the cell";
    EXPECT_EQ(Edit(QString()), QString());
}

TEST_F(SpinEditColumn, TheEditorRefusesCharactersThatMakeNoNumber) {
    const QModelIndex index = Model.index(0, 1);
    std::unique_ptr<QWidget> editor(
        Delegate->createEditor(View.viewport(), QStyleOptionViewItem(), index));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->validator(), nullptr);
    edit->setText(QStringLiteral("12"));
    edit->setCursorPosition(2);
    // insert, unlike setText, is checked by the validator as typing is: 12a would be Invalid and
    // is dropped, 12,5 passes.
    edit->insert(QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    edit->insert(QStringLiteral(",5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
}

} // namespace
