#include "base/controls/YRKExtCtrlsEditList.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/FMinMax.h"
#include "base/rtl/Classes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QString cRandomChars =
    QStringLiteral(" abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNPOQRSTUVWXYZ .1234567890");

void Press(QWidget* Target, int Code, const QString& Text = QString()) {
    QKeyEvent press(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &press);
    QKeyEvent release(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &release);
}

void TypeChar(QWidget* Target, QChar C) {
    const int code = C.isLetter() ? Qt::Key_A + (C.toUpper().unicode() - u'A') : C.unicode();
    Press(Target, code, QString(C));
}

// An edit list on a form with a control after it.
class EditListTest : public testing::Test {
protected:
    EditListTest() {
        auto* layout = new QVBoxLayout(&fForm);
        fList = new TYRKEditList(&fForm);
        fList->resize(200, 150);
        layout->addWidget(fList);
        fNext = new TYRKEdit(&fForm);
        layout->addWidget(fNext);
        fList->SetItems({QStringLiteral("ABC"), QStringLiteral("ABD"), QStringLiteral("XYZ")});
    }
    void ShowAndFocus() {
        fForm.show();
        QApplication::setActiveWindow(&fForm);
        fList->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), fList->Edit());
    }
    QLineEdit* Edit() const { return fList->Edit(); }

    TFormMinMax fForm;
    TYRKEditList* fList;
    TYRKEdit* fNext;
};

// An edit list whose edit has no FormKeyPreview.
class TPlainEditList : public TYRKEditList {
public:
    TPlainEditList() { RecreateEdit(); }

protected:
    TYRKCustomEdit* CreateEdit() override { return new TYRKEdit(this); }
};

} // namespace

TEST_F(EditListTest, WithoutFreeInputAKeyMatchingNoEntryIsUndone) {
    fList->SetFreeInput(false);
    fList->SetSearchOptions(soExact);
    TypeChar(Edit(), u'a');
    EXPECT_EQ(Edit()->text(), QStringLiteral("A"));
    EXPECT_EQ(Edit()->cursorPosition(), 1);
    TypeChar(Edit(), u'q');
    EXPECT_EQ(Edit()->text(), QStringLiteral("A"));
    EXPECT_EQ(Edit()->cursorPosition(), 1);

    // Typed before the text: undone to the caret before the key.
    Edit()->setCursorPosition(0);
    TypeChar(Edit(), u'z');
    EXPECT_EQ(Edit()->text(), QStringLiteral("A"));
    EXPECT_EQ(Edit()->cursorPosition(), 0);

    // Deleting everything clears the selection.
    EXPECT_EQ(fList->ItemIndex(), 0);
    Edit()->setCursorPosition(1);
    Press(Edit(), Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(Edit()->text(), QString());
    EXPECT_EQ(fList->ItemIndex(), -1);
}

TEST_F(EditListTest, WithoutFreeInputTypedLettersTakeTheEntrysSpelling) {
    fList->SetFreeInput(false);
    TypeChar(Edit(), u'a');
    TypeChar(Edit(), u'b');
    EXPECT_EQ(Edit()->text(), QStringLiteral("AB"));
    EXPECT_EQ(Edit()->cursorPosition(), 2);
    EXPECT_EQ(fList->ItemIndex(), 0);
    EXPECT_EQ(fList->LastInput(), QStringLiteral("AB"));
    TypeChar(Edit(), u'd');
    EXPECT_EQ(Edit()->text(), QStringLiteral("ABD"));
    EXPECT_EQ(fList->ItemIndex(), 1);
}

TEST_F(EditListTest, FreeInputKeepsTheTextAndMarksTheMatch) {
    TypeChar(Edit(), u'x');
    EXPECT_EQ(Edit()->text(), QStringLiteral("x"));
    EXPECT_EQ(fList->ItemIndex(), 2);
    TypeChar(Edit(), u'z');
    EXPECT_EQ(Edit()->text(), QStringLiteral("xz"));
    // soNext: past every entry nothing is marked.
    EXPECT_EQ(fList->ItemIndex(), -1);
}

TEST_F(EditListTest, EquivalenceClassesSharingACharacterAreRefused) {
    fList->SetEquiClasses({QStringLiteral("-_"), QStringLiteral("a\u00E4")});
    EXPECT_EQ(fList->EquiClasses().ToQStringList(),
              (QStringList{QStringLiteral("-_"), QStringLiteral("a\u00E4")}));
    fList->SetEquiClasses({QStringLiteral("o\u00F6"), QStringLiteral("u\u00FCo")});
    EXPECT_EQ(fList->EquiClasses().ToQStringList(),
              (QStringList{QStringLiteral("-_"), QStringLiteral("a\u00E4")}));
    // A character twice in one class counts as well.
    fList->SetEquiClasses({QStringLiteral("ee")});
    EXPECT_EQ(fList->EquiClasses().Count(), 2);
}

TEST_F(EditListTest, DownWithoutSelectionSelectsTheTopEntryAndUpKeepsIt) {
    // Shown, so that a page holds all three entries.
    ShowAndFocus();
    fList->SetText(QStringLiteral("zzz"));
    EXPECT_EQ(fList->ItemIndex(), -1);
    Press(Edit(), Qt::Key_Down);
    EXPECT_EQ(fList->ItemIndex(), 0);
    Press(Edit(), Qt::Key_Up);
    EXPECT_EQ(fList->ItemIndex(), 0);
    // Walking does not take the entry unless SelectOnWalk.
    EXPECT_EQ(Edit()->text(), QStringLiteral("zzz"));
    Press(Edit(), Qt::Key_Down);
    Press(Edit(), Qt::Key_Down);
    Press(Edit(), Qt::Key_Down);
    EXPECT_EQ(fList->ItemIndex(), 2);

    fList->SetSelectOnWalk(true);
    Press(Edit(), Qt::Key_Up);
    EXPECT_EQ(fList->ItemIndex(), 1);
    EXPECT_EQ(Edit()->text(), QStringLiteral("ABD"));
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("ABD"));

    // Up without selection and a text past every entry: the last entry.
    fList->SetSelectOnWalk(false);
    fList->SetText(QStringLiteral("zzz"));
    Press(Edit(), Qt::Key_Up);
    EXPECT_EQ(fList->ItemIndex(), 2);
    fList->SetItemIndex(-1);
    Press(Edit(), Qt::Key_PageDown);
    EXPECT_EQ(fList->ItemIndex(), 0);
    Press(Edit(), Qt::Key_PageDown);
    EXPECT_EQ(fList->ItemIndex(), 2);
}

TEST_F(EditListTest, ReturnTakesTheSelectedEntry) {
    fList->SetText(QStringLiteral("ab"));
    EXPECT_EQ(fList->ItemIndex(), 0);
    Press(Edit(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("ABC"));
}

TEST_F(EditListTest, ReturnWithTabOnReturnMovesTheFocusWithoutTakingTheEntry) {
    ShowAndFocus();
    fList->SetTabOnReturn(true);
    fList->SetSelectOnReturn(false);
    fList->SetText(QStringLiteral("ab"));
    ASSERT_EQ(fList->ItemIndex(), 0);
    Press(Edit(), Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fNext);
    EXPECT_EQ(Edit()->text(), QStringLiteral("ab"));
}

TEST_F(EditListTest, FormKeyPreviewIsOffWhileTheEditHasTheFocus) {
    int previewed = 0;
    fForm.OnKeyDown = [&](QObject*, int32_t&, Qt::KeyboardModifiers) { ++previewed; };
    fForm.SetKeyPreview(true);
    ShowAndFocus();
    EXPECT_FALSE(fForm.KeyPreview());
    TypeChar(Edit(), u'x');
    EXPECT_EQ(previewed, 0);
    EXPECT_EQ(Edit()->text(), QStringLiteral("x"));

    fNext->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(fForm.KeyPreview());
    TypeChar(fNext, u'y');
    EXPECT_EQ(previewed, 1);

    // With FormKeyPreview the form keeps seeing the keys.
    fList->SetFormKeyPreview(true);
    EXPECT_TRUE(fList->FormKeyPreview());
    fList->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(fForm.KeyPreview());
    TypeChar(Edit(), u'z');
    EXPECT_EQ(previewed, 2);
    fForm.SetKeyPreview(false);
}

TEST(TFormMinMax, KeyPreviewLetsTheFormSeeAndConsumeKeysFirst) {
    TFormMinMax form;
    auto* edit = new TYRKEdit(&form);
    new QVBoxLayout(&form);
    form.layout()->addWidget(edit);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), edit);

    QList<int32_t> seen;
    form.OnKeyDown = [&](QObject* Sender, int32_t& Key, Qt::KeyboardModifiers) {
        EXPECT_EQ(Sender, &form);
        seen << Key;
        if (Key == Qt::Key_B) Key = 0;
    };
    TypeChar(edit, u'a');
    EXPECT_TRUE(seen.isEmpty());
    form.SetKeyPreview(true);
    TypeChar(edit, u'a');
    TypeChar(edit, u'b');
    EXPECT_EQ(seen, (QList<int32_t>{Qt::Key_A, Qt::Key_B}));
    // The consumed key never reached the edit.
    EXPECT_EQ(edit->text(), QStringLiteral("aa"));
    form.SetKeyPreview(false);
    TypeChar(edit, u'b');
    EXPECT_EQ(seen.size(), 2);
}

TEST(YRKEditList, FormKeyPreviewOfAnEditWithoutItRaises) {
    TPlainEditList list;
    try {
        (void)list.FormKeyPreview();
        FAIL() << "no exception";
    } catch (const EFQInternal& E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("#EC001"))) << E.Message().toStdString();
    }
    try {
        list.SetFormKeyPreview(true);
        FAIL() << "no exception";
    } catch (const EFQInternal& E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("#002"))) << E.Message().toStdString();
    }
    // The replaced edit searches like the built-in one.
    list.SetItems({QStringLiteral("ABC")});
    list.SetText(QStringLiteral("a"));
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(EditListTest, ReadOnlyEditListIsDisabledAndSelectsNothing) {
    fList->SetItemIndex(1);
    fList->SetReadOnly(true);
    EXPECT_FALSE(fList->isEnabled());
    EXPECT_TRUE(Edit()->isReadOnly());
    fList->SelectItem();
    EXPECT_EQ(Edit()->text(), QString());
    fList->SetReadOnly(false);
    EXPECT_TRUE(fList->isEnabled());
    fList->SelectItem();
    EXPECT_EQ(Edit()->text(), QStringLiteral("ABD"));
}

TEST(YRKEditList, ListLiesSpaceBelowTheEditAndFillsTheRest) {
    TYRKEditList list;
    list.show();
    list.SetSpace(4);
    list.resize(180, 160);
    const int editHeight = list.Edit()->height();
    EXPECT_EQ(list.Edit()->geometry(), QRect(0, 0, 180, editHeight));
    EXPECT_EQ(list.ListBox()->geometry(), QRect(0, editHeight + 4, 180, 160 - editHeight - 4));
}

TEST(YRKEditList, RandomFillGivesTenThousandEntriesOfTheSixtySixCharacters) {
    ASSERT_EQ(cRandomChars.size(), 66);
    TYRKEditList list;
    list.RandomFill();
    const QStringList items = list.Items();
    ASSERT_EQ(items.size(), 10000);
    QSet<QChar> used;
    for (const QString& item : items) {
        ASSERT_EQ(item.size(), 10);
        for (QChar c : item) {
            ASSERT_TRUE(cRandomChars.contains(c)) << int(c.unicode());
            used.insert(c);
        }
    }
    // 100000 draws reach every one of the 64 distinct characters.
    EXPECT_EQ(used.size(), 64);
}

TEST(YRKEditList, SortedListIsSearchedBinary) {
    TYRKEditList list;
    list.SetSorted(true);
    list.SetItems({QStringLiteral("delta"), QStringLiteral("Alpha"), QStringLiteral("charlie"),
                   QStringLiteral("Bravo")});
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo"),
                                         QStringLiteral("charlie"), QStringLiteral("delta")}));
    list.SetText(QStringLiteral("ch"));
    EXPECT_EQ(list.ItemIndex(), 2);
    list.SetText(QStringLiteral("b"));
    EXPECT_EQ(list.ItemIndex(), 1);
}
