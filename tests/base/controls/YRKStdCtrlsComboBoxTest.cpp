/*
 * Drives TYRKcxComboBox with keys, focus changes and direct calls and checks three things that
 * work together: the filtered list, the text taken over, and the hot list of entries used last.
 * Typing sets the filter on key release; Return, leaving or ApplyText takes the text over and puts
 * it at the top of the hot list. The hot list is read from the settings when the combo box is
 * loaded and written back when it is destroyed or its section changes. Tests with the fixture
 * switch that storing off; those on storage prepare their own sections.
 */
#include "base/controls/YRKStdCtrlsComboBox.h"

#include "base/rtl/Classes.h"
#include "base/settings/uRegisterOptions.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKStdCtrlsComboBoxTest {

using namespace GraphicProc;

namespace {

// The names overlap so that filters give different counts: "h" finds three, "ha" two and "Wa" two.
const QStringList cFluids = {QStringLiteral("Wasser"), QStringLiteral("Wasserstoff"),
                             QStringLiteral("Methan"), QStringLiteral("Ethan"),
                             QStringLiteral("Luft"),   QStringLiteral("Ethylen")};

void Key(QWidget* Target, int Code, const QString& Text = QString()) {
    QKeyEvent press(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &press);
    // The release matters: it is the event on which the combo box brings its filter up to date.
    QKeyEvent release(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &release);
}

void Type(QWidget* Target, const QString& Text) {
    // Works for letters A to Z only, as the distance from 'A' is added to Qt::Key_A: 'h' is 7
    // letters on and gives Qt::Key_H.
    for (QChar c : Text)
        Key(Target, Qt::Key_A + (c.toUpper().unicode() - u'A'), QString(c));
}

// Reads the list as shown, so visible hot entries come first and may repeat an item further down.
QStringList ListItems(const QComboBox& Combo) {
    QStringList items;
    for (int i = 0; i < Combo.count(); ++i)
        items << Combo.itemText(i);
    return items;
}

QStringList Lines(const TStringList& List) {
    return List.ToQStringList();
}

// A combo box on a named form, entered like a user would.
class ComboBoxTest : public testing::Test {
protected:
    ComboBoxTest() {
        fForm.setObjectName(QStringLiteral("FormTest"));
        auto* layout = new QVBoxLayout(&fForm);
        fCombo = new TYRKcxComboBox(&fForm);
        fCombo->setObjectName(QStringLiteral("ComboTest"));
        // Without this, hot lists would be stored under the same form and combo box names and leak
        // from one test into the next.
        fCombo->SetHotListAutoSave(false);
        layout->addWidget(fCombo);
        fOther = new QLineEdit(&fForm);
        layout->addWidget(fOther);
        fCombo->SetItems(cFluids);
        fForm.show();
        // Focus is only given within the active window; without this the check in Enter would
        // fail.
        QApplication::setActiveWindow(&fForm);
        // Activating the form focused the combo box; the tests enter it themselves.
        fOther->setFocus(Qt::OtherFocusReason);
    }
    void Enter() {
        fCombo->setFocus(Qt::TabFocusReason);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(QApplication::focusWidget(), fCombo);
    }
    // Losing the focus makes the combo box take over its text and clear the filter.
    void Leave() { fOther->setFocus(Qt::TabFocusReason); }

    // Owns the layout, the combo box and the line edit, so the two pointers below are not deleted.
    QWidget fForm;
    TYRKcxComboBox* fCombo;
    QLineEdit* fOther;
};

} // namespace

TEST_F(ComboBoxTest, TypedLettersFilterTheListBackspaceUpdatesArrowsDoNot) {
    fCombo->SearchOptions()->SetWantFilter(true);
    Enter();
    Type(fCombo, QStringLiteral("h"));
    // The filter matches anywhere in an entry, not just at its start, and keeps the order of the
    // items.
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("h"));
    EXPECT_EQ(ListItems(*fCombo), (QStringList{QStringLiteral("Methan"), QStringLiteral("Ethan"),
                                               QStringLiteral("Ethylen")}));
    Type(fCombo, QStringLiteral("a"));
    EXPECT_EQ(fCombo->Text(), QStringLiteral("ha"));
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("ha"));
    // "Ethylen" drops out, since its h is followed by y.
    EXPECT_EQ(ListItems(*fCombo), (QStringList{QStringLiteral("Methan"), QStringLiteral("Ethan")}));

    Key(fCombo, Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(fCombo->Text(), QStringLiteral("h"));
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("h"));
    EXPECT_EQ(fCombo->count(), 3);

    // The arrow keys move through the filtered list. Were their release to update the filter, the
    // chosen entry would replace "h" and the list would shrink under the user.
    Key(fCombo, Qt::Key_Down);
    Key(fCombo, Qt::Key_Down);
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("h"));
    EXPECT_EQ(fCombo->count(), 3);

    // Leaving takes the text and clears the filter.
    Leave();
    // The filter lasts only while the user is in the combo box; all six items are back afterwards.
    EXPECT_EQ(fCombo->Filter(), QString());
    EXPECT_EQ(fCombo->count(), cFluids.size());
}

TEST_F(ComboBoxTest, FilterIsTheTypedPartOfAnAutoCompletedText) {
    fCombo->SearchOptions()->SetWantFilter(true);
    Enter();
    // Completion shows the rest of the entry selected after the typed letters.
    fCombo->lineEdit()->setText(QStringLiteral("Wasser"));
    // Selects the 4 characters from position 2, so "Wa" counts as typed and "sser" as completed.
    fCombo->lineEdit()->setSelection(2, 4);
    // Only the release is sent, since a press would type an "a" over the selection.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(fCombo, &release);
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("Wa"));
    EXPECT_EQ(ListItems(*fCombo),
              (QStringList{QStringLiteral("Wasser"), QStringLiteral("Wasserstoff")}));
    // Rebuilding the list left the user's text and selection alone.
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Wasser"));
    EXPECT_EQ(fCombo->lineEdit()->selectedText(), QStringLiteral("sser"));

    // A selection from the start is no typed part: the whole text filters.
    fCombo->lineEdit()->setSelection(0, 6);
    QApplication::sendEvent(fCombo, &release);
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("Wasser"));
}

TEST_F(ComboBoxTest, NonEntryRevertsOnReturnToSelectedEntryElseToTextAtEntering) {
    fCombo->SetText(QStringLiteral("Luft"));
    Enter();
    EXPECT_EQ(fCombo->OldText(), QStringLiteral("Luft"));
    // SetText selects no entry, even though "Luft" is in the list. That is why the revert below
    // goes to the text at entering.
    EXPECT_EQ(fCombo->currentIndex(), -1);
    Type(fCombo, QStringLiteral("xy"));
    // Entering by Tab selected "Luft", so the first letter replaced it; otherwise the text would
    // be "Luftxy".
    EXPECT_EQ(fCombo->Text(), QStringLiteral("xy"));
    Key(fCombo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Luft"));

    fCombo->setCurrentIndex(2);
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Methan"));
    Type(fCombo, QStringLiteral("q"));
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Methanq"));
    Key(fCombo, Qt::Key_Return, QStringLiteral("\r"));
    // Now an entry is selected, and it wins over the text at entering: back to "Methan", not to
    // "Luft".
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Methan"));

    // Without the rule the text stays, and only entries become hot entries.
    fCombo->SearchOptions()->SetWantListItemsOnly(false);
    fCombo->lineEdit()->setText(QStringLiteral("Stickstoff"));
    Key(fCombo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Stickstoff"));
    // Both earlier Returns took over the text they had gone back to, first "Luft" and then
    // "Methan", and the newest stands first. "Stickstoff" is no list entry and is left out.
    EXPECT_EQ(Lines(fCombo->HotListOptions()->Items()),
              (QStringList{QStringLiteral("Methan"), QStringLiteral("Luft")}));
    // The hot list has a rule of its own, apart from that of the search options. With both off,
    // the same Return stores the free text.
    fCombo->HotListOptions()->SetWantListItemsOnly(false);
    Key(fCombo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(fCombo->HotListOptions()->Items()[0], QStringLiteral("Stickstoff"));
}

TEST_F(ComboBoxTest, AppliedEntryGoesToTheTopOfTheHotListOnceWithinMaxEntryCount) {
    TComboHotListOptions& hot = *fCombo->HotListOptions();
    EXPECT_EQ(hot.MaxEntryCount(), 4);
    Enter();
    fCombo->SetText(QStringLiteral("Methan"));
    Leave();
    EXPECT_EQ(Lines(hot.Items()), QStringList{QStringLiteral("Methan")});
    Enter();
    Leave();
    // Taking over the same entry again adds no second line.
    EXPECT_EQ(Lines(hot.Items()), QStringList{QStringLiteral("Methan")});

    for (const QString& fluid :
         {QStringLiteral("Luft"), QStringLiteral("Ethan"), QStringLiteral("Wasser"),
          QStringLiteral("Methan"), QStringLiteral("Ethylen")}) {
        fCombo->SetText(fluid);
        // Takes the text over as leaving does, but without a change of focus.
        fCombo->ApplyText();
        EXPECT_LE(hot.Items().Count(), 4);
    }
    // From "Methan" the list grows to Wasser, Ethan, Luft, Methan. Applying "Methan" again moves
    // it to the top, and "Ethylen" then pushes out "Luft", the oldest of five.
    EXPECT_EQ(Lines(hot.Items()), (QStringList{QStringLiteral("Ethylen"), QStringLiteral("Methan"),
                                               QStringLiteral("Wasser"), QStringLiteral("Ethan")}));
    EXPECT_EQ(hot.EntryCount(), 4);
}

TEST_F(ComboBoxTest, HotEntriesStandAtTheTopInTheirColourWithALineBelow) {
    TComboHotListOptions& hot = *fCombo->HotListOptions();
    hot.Items().SetText(QStringLiteral("Methan\r\nLuft"));
    hot.SetColor(clRed);
    // Setting a colour of its own ends the use of the parent's colour.
    EXPECT_FALSE(hot.ParentColor());
    hot.SetWantHotList(true);
    EXPECT_EQ(
        ListItems(*fCombo).mid(0, 3),
        (QStringList{QStringLiteral("Methan"), QStringLiteral("Luft"), QStringLiteral("Wasser")}));
    EXPECT_EQ(hot.VisibleItemCount(), 2);

    // The older hot entry is filtered out.
    fCombo->SearchOptions()->SetWantFilter(true);
    fCombo->SetFilter(QStringLiteral("ha"));
    // "Methan" appears twice: once as a hot entry and once at its normal place in the list. Hot
    // entries are added on top and not taken out of the items.
    EXPECT_EQ(ListItems(*fCombo), (QStringList{QStringLiteral("Methan"), QStringLiteral("Methan"),
                                               QStringLiteral("Ethan")}));
    // Counts the hot entries that pass the filter, not the stored ones. The dividing line depends
    // on it: item 0 is now the last visible hot entry.
    EXPECT_EQ(hot.VisibleItemCount(), 1);

    QImage image(120, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::black);
        // Draws one item straight into the image, so no popup is needed. The item fills the image,
        // and the empty state means not selected.
        fCombo->DoOnDrawItem(painter, 0, {0, 0, 120, 20}, {});
    }
    // x = 115 is to the right of the text. Red instead of the white brush shows that the hot
    // colour was used for the background.
    EXPECT_EQ(image.pixelColor(115, 5), QColor(Qt::red));
    // The line runs along the last row of the item.
    EXPECT_EQ(image.pixelColor(115, 19), QColor(Qt::black));
    // A selected hot entry is drawn like any selected item.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Blue stands for the selection colour the caller has set; with odSelected the hot colour
        // must not replace it.
        painter.setBrush(Qt::blue);
        fCombo->DoOnDrawItem(painter, 0, {0, 0, 120, 20}, odSelected);
    }
    EXPECT_EQ(image.pixelColor(115, 5), QColor(Qt::blue));
}

TEST_F(ComboBoxTest, EmptyValueShowsNullstringAndTypingRemovesIt) {
    fCombo->Properties()->SetNullstring(QStringLiteral("(keine)"));
    // The value is still empty, so the string shows as soon as it is set, and Text() returns it
    // like any text.
    EXPECT_EQ(fCombo->Text(), QStringLiteral("(keine)"));
    fCombo->SetText(QStringLiteral("Luft"));
    EXPECT_EQ(fCombo->Text(), QStringLiteral("Luft"));
    fCombo->SetText(QString());
    EXPECT_EQ(fCombo->Text(), QStringLiteral("(keine)"));

    fCombo->SearchOptions()->SetWantFilter(true);
    Enter();
    // Puts the cursor behind the 7 characters and clears any selection, so the string has to be
    // removed by the combo box and is not just typed over.
    fCombo->lineEdit()->setCursorPosition(7);
    Type(fCombo, QStringLiteral("l"));
    // The completion may add the rest of "Luft"; the filter is the typed part.
    EXPECT_FALSE(fCombo->Text().contains(QStringLiteral("(keine)")));
    EXPECT_TRUE(fCombo->Text().startsWith(u'l')) << fCombo->Text().toStdString();
    EXPECT_EQ(fCombo->Filter(), QStringLiteral("l"));

    // The shown Nullstring is no filter.
    fCombo->SetText(QString());
    // Delete is no filter-neutral key, so its release does bring the filter up to date, and the
    // shown string must still not end up in it.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(fCombo, &release);
    EXPECT_EQ(fCombo->Filter(), QString());
}

TEST(YRKcxComboBox, HotListSectionFollowsFormComboBoxAndRegIdent) {
    QWidget form;
    form.setObjectName(QStringLiteral("FormMain"));
    auto* combo = new TYRKcxComboBox(&form);
    combo->setObjectName(QStringLiteral("ComboFluid"));
    TComboHotListOptions& hot = *combo->HotListOptions();
    // Without an identifier the section is made from the names of the form and the combo box, so
    // renaming either loses the stored list.
    EXPECT_EQ(hot.GetRegPath(), QStringLiteral("Windows\\FormMain\\ComboFluid\\HotList"));
    // An identifier replaces both names, so combo boxes on different forms can share one section.
    hot.SetRegIdent(QStringLiteral("Fluids"));
    EXPECT_EQ(hot.GetRegPath(), QStringLiteral("HotLists\\Fluids"));

    TYRKcxComboBox alone;
    // With no form, name or identifier there is no section, and the path is empty.
    EXPECT_EQ(alone.HotListOptions()->GetRegPath(), QString());
}

TEST(YRKcxComboBox, HotListIsStoredWithCrLfAndComesBackWithTheNextComboBox) {
    const QString section = QStringLiteral("Windows\\FormStore\\ComboFluid\\HotList");
    // Clears what an earlier run may have stored; otherwise the check for an empty hot list below
    // could fail.
    uRegisterOptions::RegWriteStr(section, QStringLiteral("HotList"), QString());
    {
        QWidget form;
        form.setObjectName(QStringLiteral("FormStore"));
        auto* combo = new TYRKcxComboBox(&form);
        combo->setObjectName(QStringLiteral("ComboFluid"));
        combo->SetItems(cFluids);
        // The form is never shown here, so loading is called by hand. It has to come before the
        // entries are applied.
        combo->Loaded();
        EXPECT_EQ(combo->HotListOptions()->Items().Count(), 0);
        combo->SetText(QStringLiteral("Luft"));
        combo->ApplyText();
        combo->SetText(QStringLiteral("Methan"));
        combo->ApplyText();
    }
    // Written when the combo box was destroyed at the end of the block, newest entry first and
    // without a line break at the end.
    EXPECT_EQ(uRegisterOptions::RegReadStr(section, QStringLiteral("HotList"), QString()),
              QStringLiteral("Methan\r\nLuft"));

    QWidget form;
    form.setObjectName(QStringLiteral("FormStore"));
    auto* combo = new TYRKcxComboBox(&form);
    combo->setObjectName(QStringLiteral("ComboFluid"));
    combo->SetItems(cFluids);
    // Showing the form loads the combo box; no call to Loaded is needed. The names match those of
    // the first form and so lead to the same section.
    form.show();
    EXPECT_TRUE(combo->IsLoaded());
    EXPECT_EQ(Lines(combo->HotListOptions()->Items()),
              (QStringList{QStringLiteral("Methan"), QStringLiteral("Luft")}));
}

TEST(YRKcxComboBox, ComboBoxNeverLoadedKeepsTheStoredHotList) {
    const QString section = QStringLiteral("HotLists\\KeptFluids");
    uRegisterOptions::RegWriteStr(section, QStringLiteral("HotList"), QStringLiteral("Luft"));
    {
        // Destroyed at the end of the block without having been loaded. Its empty hot list was
        // never read from the section, so writing it back would wipe the stored "Luft".
        auto combo = std::make_unique<TYRKcxComboBox>();
        combo->HotListOptions()->SetRegIdent(QStringLiteral("KeptFluids"));
    }
    EXPECT_EQ(uRegisterOptions::RegReadStr(section, QStringLiteral("HotList"), QString()),
              QStringLiteral("Luft"));
}

TEST(YRKcxComboBox, RegIdentChangeSavesUnderTheOldSectionAndLoadsTheNew) {
    uRegisterOptions::RegWriteStr(QStringLiteral("HotLists\\Gases"), QStringLiteral("HotList"),
                                  QStringLiteral("Luft\r\nMethan"));
    uRegisterOptions::RegWriteStr(QStringLiteral("HotLists\\Liquids"), QStringLiteral("HotList"),
                                  QString());
    TYRKcxComboBox combo;
    combo.SetHotListAutoSave(true);
    // Set before Loaded, so that the hot list is read from the empty "Liquids" section.
    combo.HotListOptions()->SetRegIdent(QStringLiteral("Liquids"));
    combo.Loaded();
    combo.SetItems(cFluids);
    combo.SetText(QStringLiteral("Wasser"));
    combo.ApplyText();
    // The order counts: "Wasser" is first saved under "Liquids", and only then is the list
    // replaced by that of "Gases". Loading first would store the wrong entries under the old
    // section.
    combo.HotListOptions()->SetRegIdent(QStringLiteral("Gases"));
    EXPECT_EQ(Lines(combo.HotListOptions()->Items()),
              (QStringList{QStringLiteral("Luft"), QStringLiteral("Methan")}));
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("HotLists\\Liquids"),
                                           QStringLiteral("HotList"), QString()),
              QStringLiteral("Wasser"));
}

TEST(YRKcxComboBox, FilterNeutralKeysAreNavigationModifierAndFunctionKeys) {
    // The release of these keys leaves the filter alone. Space is among them, although it types a
    // character.
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Return), int(Qt::Key_Shift), int(Qt::Key_Control),
                    int(Qt::Key_Alt), int(Qt::Key_Escape), int(Qt::Key_Space),
                    int(Qt::Key_PageDown), int(Qt::Key_Home), int(Qt::Key_Left), int(Qt::Key_Down),
                    int(Qt::Key_Insert), int(Qt::Key_F1), int(Qt::Key_F24), int(Qt::Key_NumLock),
                    int(Qt::Key_ScrollLock), int(Qt::Key_Menu), int(Qt::Key_Print)})
        EXPECT_TRUE(YRKStdCtrls::IsFilterNeutralKey(key)) << key;
    // Keys that change the text are not neutral. Backspace and Delete belong here because the
    // filter must follow a shortened text as well.
    for (int key : {int(Qt::Key_Backspace), int(Qt::Key_Delete), int(Qt::Key_A), int(Qt::Key_0),
                    int(Qt::Key_Minus), int(Qt::Key_Adiaeresis)})
        EXPECT_FALSE(YRKStdCtrls::IsFilterNeutralKey(key)) << key;
}

TEST(YRKcxComboBox, OptionsAssignCopiesWithOneChangeEvent) {
    TYRKcxComboBox source;
    TYRKcxComboBox target;
    TComboSearchOptions& from = *source.SearchOptions();
    from.SetWantFilter(true);
    from.SetWantListItemsOnly(false);
    int changes = 0;
    struct TCounter : QObject {
        int* Count = nullptr;
        void Changed(QObject*) { ++*Count; }
    } counter;
    counter.Count = &changes;
    // Attached to the target, so changes to the source are not counted.
    target.SearchOptions()->OnChange()->Add(&counter, &TCounter::Changed);
    target.SetSearchOptions(from);
    EXPECT_TRUE(target.SearchOptions()->WantFilter());
    EXPECT_FALSE(target.SearchOptions()->WantListItemsOnly());
    // Two options were set, but the copy is made as one change, so the handler runs once and not
    // once per option.
    EXPECT_EQ(changes, 1);

    TComboHotListOptions& hot = *source.HotListOptions();
    hot.SetMaxEntryCount(7);
    hot.SetWantHotList(true);
    hot.Items().SetText(QStringLiteral("Luft"));
    target.SetHotListOptions(hot);
    EXPECT_EQ(target.HotListOptions()->MaxEntryCount(), 7);
    EXPECT_TRUE(target.HotListOptions()->WantHotList());
    // The entries are copied along with the settings, not just the limits and switches.
    EXPECT_EQ(Lines(target.HotListOptions()->Items()), QStringList{QStringLiteral("Luft")});
}

} // namespace YRKStdCtrlsComboBoxTest
