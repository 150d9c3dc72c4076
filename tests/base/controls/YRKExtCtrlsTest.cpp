/*
 * Sends synthetic key and mouse events to the widgets of YRKExtCtrls and checks the text, item
 * state, geometry and pixels that result. Key, Type and Click deliver press and release through
 * QApplication::sendEvent, which returns after the handlers have run, so the expectations can
 * follow directly without an event loop. Drawing tests grab a widget into a QImage and sample
 * points computed from the widget's own layout. The widgets are local to their test; the status
 * list test also needs the data module with the shared tool bar images.
 */
#include "base/controls/YRKExtCtrls.h"

#include "base/declarations/SubProcs.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKProcs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKExtCtrlsTest {

namespace {

// Records what the key filter let through.
class TRecordingEdit : public TYRKFilteredEdit {
public:
    // One entry per KeyPress call. A discarded key is stored as a null QChar, so a dropped
    // character can be told from a key that never reached the filter.
    QList<QChar> Passed;

protected:
    void KeyPress(QChar& Key) override {
        // The base takes the character by reference and may change it. Recording before this call
        // would store the raw key instead of the filter's result.
        TYRKFilteredEdit::KeyPress(Key);
        Passed << Key;
    }
};

void Key(QWidget& W, int KeyCode, const QString& Text,
         Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    // A stack event suits sendEvent, which delivers at once and takes no ownership; postEvent
    // would need a heap event.
    QKeyEvent press(QEvent::KeyPress, KeyCode, Modifiers, Text);
    QApplication::sendEvent(&W, &press);
    QKeyEvent release(QEvent::KeyRelease, KeyCode, Modifiers, Text);
    QApplication::sendEvent(&W, &release);
}

void Type(QWidget& W, const QString& Chars) {
    // The upper-case code doubles as the Qt key code for ASCII: 'a' gives 0x41, which is
    // Qt::Key_A, and '?' gives 0x3F, which is Qt::Key_Question. The text keeps the original case.
    for (QChar c : Chars)
        Key(W, c.toUpper().unicode(), QString(c));
}

void Click(QWidget& W, QPoint At) {
    QMouseEvent press(QEvent::MouseButtonPress, At, W.mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W, &press);
    // On release the left button caused the event but is no longer held, hence LeftButton followed
    // by NoButton, as Qt reports for a real click.
    QMouseEvent release(QEvent::MouseButtonRelease, At, W.mapToGlobal(At), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&W, &release);
}

// An item's rectangle in a picture of the whole list.
QRect ItemRect(const QListWidget& List, int Row) {
    // visualItemRect counts from the viewport, while grab() includes the frame around it, so the
    // rectangle is shifted by the viewport's origin.
    return List.visualItemRect(List.item(Row)).translated(List.viewport()->geometry().topLeft());
}

QImage ArgbOf(const QIcon& Icon, QSize Size) {
    // QImage's comparison also looks at the pixel format, so both sides are brought to the same
    // one first.
    return Icon.pixmap(Size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(YRKCheckListBox, EmptyListIsAllCheckedAndAllUnchecked) {
    TYRKCheckListBox list;
    // With no items both questions hold at once. They are no opposites, and neither may be derived
    // by negating the other.
    EXPECT_TRUE(list.AllChecked());
    EXPECT_TRUE(list.AllUnchecked());
    EXPECT_FALSE(list.PartlyChecked());
    EXPECT_EQ(list.CheckedCount(), 0);
}

TEST(YRKCheckListBox, BulkOperationsAndCounts) {
    TYRKCheckListBox list;
    list.AddItem(QStringLiteral("a"), true);
    // Adds through addItem, which names no check state; the item must still come out checkable and
    // unchecked.
    list.addItem(QStringLiteral("b"));
    EXPECT_TRUE(list.item(1)->flags() & Qt::ItemIsUserCheckable) << "every item gets a check box";
    EXPECT_FALSE(list.Checked(1));
    // One of two items is checked, so only the partial state holds.
    EXPECT_TRUE(list.PartlyChecked());
    EXPECT_FALSE(list.AllChecked());
    EXPECT_FALSE(list.AllUnchecked());
    EXPECT_EQ(list.CheckedCount(), 1);
    list.CheckAll();
    EXPECT_TRUE(list.AllChecked());
    EXPECT_EQ(list.CheckedCount(), 2);
    list.UnCheckAll();
    EXPECT_TRUE(list.AllUnchecked());
    // An index past the two items answers false instead of raising.
    EXPECT_FALSE(list.Checked(5));
}

TEST(YRKCheckListBox, BeforeDrawMaySetTheItemColours) {
    TYRKCheckListBox list;
    list.resize(160, 60);
    list.AddItem(QStringLiteral("gelb"));
    list.AddItem(QStringLiteral("normal"));
    QList<int32_t> drawn;
    list.OnBeforeDraw = [&](QWidget* Control, int32_t Index, QPainter& Canvas, TOwnerDrawState) {
        EXPECT_EQ(Control, &list);
        drawn << Index;
        // The brush is changed for row 0 alone. Row 1 must not inherit it, which the last
        // expectation checks.
        if (Index == 0) Canvas.setBrush(Qt::yellow);
    };
    // grab() paints synchronously, so the callback has filled the list of rows when it returns.
    const QImage shot = list.grab().toImage();
    EXPECT_TRUE(drawn.contains(0) && drawn.contains(1));
    const QRect first = ItemRect(list, 0);
    const QRect second = ItemRect(list, 1);
    // The point lies two pixels inside the right edge at mid height, away from the check box and
    // the short caption.
    EXPECT_EQ(shot.pixelColor(first.right() - 2, first.center().y()), QColor(Qt::yellow));
    EXPECT_NE(shot.pixelColor(second.right() - 2, second.center().y()), QColor(Qt::yellow));
}

TEST(YRKCheckListBox, SelectionChangeFiresOnChange) {
    TYRKcxCheckListBox list;
    EXPECT_EQ(list.EditValueFormat(), cvfStatesString);
    list.AddItem(QStringLiteral("a"));
    int calls = 0;
    list.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &list);
        ++calls;
    };
    // The item was added before the handler was set, so the move from no row to row 0 is all that
    // is counted, and it must count once.
    list.setCurrentRow(0);
    EXPECT_EQ(calls, 1);
}

TEST(YRKFilteredEdit, DefaultsDiscardFileNameCharactersUnlessControlIsHeld) {
    TRecordingEdit edit;
    EXPECT_EQ(edit.NotAllowed(), QStringLiteral("<>:\"/\\|?*"));
    EXPECT_TRUE(edit.Allowed().isEmpty());
    Type(edit, QStringLiteral("a?b*c"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    Type(edit, QStringLiteral("<>:\"/\\|"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));

    edit.Passed.clear();
    // The recorded characters are compared here, not the text, because whether the line edit
    // inserts a character typed with Ctrl is a separate question.
    Key(edit, Qt::Key_Question, QStringLiteral("?"), Qt::ControlModifier);
    Key(edit, Qt::Key_Asterisk, QStringLiteral("*"), Qt::ControlModifier);
    EXPECT_EQ(edit.Passed, QList<QChar>({u'?', u'*'}));
    // Shift alone and the keypad choose characters; they still pass the filter.
    edit.Passed.clear();
    Key(edit, Qt::Key_Question, QStringLiteral("?"), Qt::ShiftModifier);
    Key(edit, Qt::Key_Asterisk, QStringLiteral("*"), Qt::KeypadModifier);
    // Two null characters show that KeyPress was called for both keys and that the filter
    // discarded both.
    EXPECT_EQ(edit.Passed, QList<QChar>({QChar(), QChar()}));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST(YRKFilteredEdit, BackspaceAndReturnAlwaysPass) {
    TRecordingEdit edit;
    edit.SetAllowed(QStringLiteral("ab"));
    // With a set of allowed characters, anything outside it is dropped: "abxa" loses the x and
    // becomes "aba".
    Type(edit, QStringLiteral("abxa"));
    EXPECT_EQ(edit.text(), QStringLiteral("aba"));
    edit.Passed.clear();
    Key(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    Key(edit, Qt::Key_Return, QStringLiteral("\r"));
    // Codes 8 and 13 are not in the allowed set "ab" and still arrive unchanged. The backspace
    // then shortens "aba" to "ab", and Return adds nothing.
    EXPECT_EQ(edit.Passed, QList<QChar>({QChar(8), QChar(13)}));
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
}

TEST(YRKFilteredEdit, MaxLengthDiscardsFurtherKeysUnlessTextIsSelected) {
    TYRKFilteredEdit edit;
    edit.SetMaxLength(5);
    // The minimum does not hinder typing: the text passes through lengths 1 and 2 on its way to 5.
    edit.SetMinLength(3);
    EXPECT_EQ(edit.MinLength(), 3);
    Type(edit, QStringLiteral("abcdef"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcde"));
    // Selects "bc". The text is at its full length, but the x replaces the selection, so it is let
    // through and leaves "axde" with 4 characters.
    edit.setSelection(1, 2);
    Type(edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("axde"));
    // The y goes in behind the x and fills the text to 5 characters; the z is then discarded.
    Type(edit, QStringLiteral("yz"));
    EXPECT_EQ(edit.text(), QStringLiteral("axyde"));
    // A maximum of 0 means no limit, so the sixth character is accepted.
    edit.SetMaxLength(0);
    Type(edit, QStringLiteral("q"));
    EXPECT_EQ(edit.text().size(), 6);
}

TEST(YRKActionStatusList, StatusesShowTheirToolBarImages) {
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    // The pointer is dereferenced below, so the test stops here if there is no module.
    ASSERT_NE(gui, nullptr);
    TYRKActionStatusList list;
    EXPECT_TRUE(list.ReadOnly());
    EXPECT_EQ(list.EditValueFormat(), cvfInteger);
    EXPECT_EQ(list.focusPolicy(), Qt::NoFocus);
    for (const char* text : {"Lesen", "Rechnen", "Speichern", "Senden"})
        list.AddAction(QString::fromLatin1(text));
    ASSERT_EQ(list.count(), 4);

    list.SetActAction(2, asOk);
    // Compares addresses: the status list refers to the module's image list and holds no copy of
    // its own.
    EXPECT_EQ(list.Images(), &gui->ImageListTB24());
    EXPECT_EQ(list.ImageIndex(2), 343);
    EXPECT_EQ(list.GetActAction(2), asOk);
    const QImage image = gui->ImageListTB24().Image(343);
    EXPECT_EQ(ArgbOf(list.item(2)->icon(), image.size()),
              ArgbOf(QIcon(QPixmap::fromImage(image)), image.size()));

    const struct {
        tActActionStatus Status;
        int32_t Image;
    } cases[] = {{asStarted, -1}, {asError, 313}, {asProcess, 134}, {asPending, 20}, {asOk, 343}};
    // Row 1 runs through the states one after another, so each state must replace the image of the
    // one before. An index of -1 means no image.
    for (const auto& c : cases) {
        list.SetActAction(1, c.Status);
        EXPECT_EQ(list.ImageIndex(1), c.Image);
        EXPECT_EQ(list.GetActAction(1), c.Status);
    }
    // Row 0 was never set, so it shows the state AddAction gives, and the changes to rows 1 and 2
    // have not spilled over.
    EXPECT_TRUE(list.item(0)->icon().isNull());
    EXPECT_EQ(list.GetActAction(0), asStarted);
    // An index outside the list answers asUndef instead of raising.
    EXPECT_EQ(list.GetActAction(9), asUndef);

    // Setting asUndef removes the entry. The list shrinks from 4 to 3, and "Senden" moves from
    // index 3 to 2, so indexes kept by a caller are out of date afterwards.
    list.SetActAction(2, asUndef);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("Senden"));
    // A status for an index that does not exist is ignored; unlike a caption update, it adds no
    // entry.
    list.SetActAction(7, asOk);
    EXPECT_EQ(list.count(), 3);
}

TEST(YRKActionStatusList, CaptionUpdatesReplaceOrAdd) {
    TYRKActionStatusList list;
    list.AddAction(QStringLiteral("Lesen"));
    // An empty caption leaves the old one in place.
    list.UpdateActionCaption(0, QString());
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Lesen"));
    list.UpdateActionCaption(0, QStringLiteral("Gelesen"));
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Gelesen"));
    // Index 4 is past the single entry, so the caption is appended as index 1; the gap is not
    // filled up.
    list.UpdateActionCaption(4, QStringLiteral("Neu"));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Neu"));
}

TEST(YRKExtGroupBox, ClickInTheHeadCollapsesAndExpands) {
    QWidget form;
    // The form is the Qt parent and deletes the box.
    auto* box = new TYRKExtGroupBox(&form);
    box->SetCaption(QStringLiteral("Daten"));
    box->resize(200, 50);
    // Sets the expanded height and overrides the 50 from resize.
    box->SetHeight(160);
    EXPECT_EQ(box->height(), 160);
    EXPECT_EQ(box->Height(), 160);
    // The head is the font height plus 6. A font 16 pixels high gives a head of 22 and contents
    // starting at 24.
    const int head = QFontMetrics(box->HeadFont()).height() + 6;
    EXPECT_EQ(box->HeadHeight(), head);
    EXPECT_TRUE(box->HeadFont().bold());
    EXPECT_EQ(box->HeadFont().pointSize(), 10);
    EXPECT_EQ(box->contentsRect().top(), head + 2) << "children start below the head";

    // This point lies below the head and must not toggle the box; y = 3 in the next click lies
    // within it.
    Click(*box, QPoint(20, head + 4));
    EXPECT_FALSE(box->IsCollapsed());
    Click(*box, QPoint(20, 3));
    EXPECT_TRUE(box->IsCollapsed());
    EXPECT_EQ(box->height(), head);
    // height() is the current size, while Height() keeps the expanded one. The next click restores
    // the box from that value.
    EXPECT_EQ(box->Height(), 160);
    Click(*box, QPoint(20, 3));
    EXPECT_FALSE(box->IsCollapsed());
    EXPECT_EQ(box->height(), 160);
}

TEST(YRKExtGroupBox, HeadIsAGradientUnderABlackLineWithTheStateSign) {
    TYRKExtGroupBox box;
    box.resize(200, 80);
    box.SetHeadColor(GraphicProc::RGBToColor(0, 0, 255));
    QPalette palette = box.palette();
    // The gradient ends in the window colour, so white makes the expected values easy to compute.
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    box.setPalette(palette);
    const QImage empty = box.grab().toImage();
    // Row 0 belongs to the black line, which is why the gradient is sampled in row 2.
    EXPECT_EQ(empty.pixelColor(50, 0), QColor(Qt::black));
    EXPECT_EQ(empty.pixelColor(0, 2), QColor(0, 0, 255)) << "head colour at the left";
    // Red and green grow with x / 200: 255 * 199 / 200 is about 254 here, and 255 * 100 / 200
    // rounds to 128 in the middle. Blue stays at 255.
    EXPECT_EQ(empty.pixelColor(199, 2), QColor(254, 254, 255)) << "nearly the control colour";
    EXPECT_EQ(empty.pixelColor(100, 2), QColor(128, 128, 255));

    box.SetCaption(QStringLiteral("Daten"));
    const QImage expanded = box.grab().toImage();
    EXPECT_NE(expanded, empty);
    box.SetIsCollapsed(true);
    // Only the head strip is compared, because collapsing changes the rest of the box anyway.
    EXPECT_NE(box.grab().toImage().copy(0, 0, 200, box.HeadHeight()),
              expanded.copy(0, 0, 200, box.HeadHeight()))
        << "\"+ \" instead of \"- \"";
}

TEST(YRKdxStatusBar, HintIsTheTextOfThePanelUnderTheMouse) {
    TYRKdxStatusBar bar;
    EXPECT_TRUE(bar.AutoPanelHint());
    EXPECT_FALSE(bar.WantGreek());
    QFont menu;
    SubProcs::ApplyScreenFont(menu, sfMenu);
    EXPECT_EQ(bar.font().family(), menu.family());
    bar.resize(400, 24);
    // The gap between panels depends on the screen scaling, so the limits below are computed from
    // it and not written as fixed numbers.
    const int gap = YRKProcs::Scale(4);
    for (const auto& [width, text] : {std::pair{50, "eins"}, {80, "zwei"}, {60, "drei"}}) {
        TYRKStatusPanel* panel = bar.AddPanel();
        panel->SetWidth(width);
        panel->SetText(QString::fromLatin1(text));
    }
    QList<QPoint> moves;
    bar.OnMouseMove = [&](QObject* Sender, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        EXPECT_EQ(Sender, &bar);
        moves << QPoint(X, Y);
    };
    const struct {
        int X;
        const char* Hint;
    } cases[] = {{0, "eins"},
                 {50 + gap - 1, "eins"},
                 {50 + gap, "zwei"},
                 {130 + 2 * gap - 1, "zwei"},
                 {130 + 2 * gap, "drei"},
                 {1000, "drei"}};
    // A gap belongs to the panel before it. With a gap of 4 the second panel starts at 54 and the
    // third at 138, so 53 still gives "eins" and 137 still "zwei". A position far to the right
    // counts as the last panel.
    for (const auto& c : cases) {
        bar.DoMouseMove(&bar, Qt::NoModifier, c.X, 5);
        EXPECT_EQ(bar.toolTip(), QString::fromLatin1(c.Hint)) << c.X;
    }
    EXPECT_EQ(moves.size(), 6);
    bar.SetAutoPanelHint(false);
    bar.DoMouseMove(&bar, Qt::NoModifier, 0, 5);
    // With the hint switched off the tool tip keeps its last text, although X = 0 is over "eins".
    // The move itself is still passed on, which makes 7.
    EXPECT_EQ(bar.toolTip(), QStringLiteral("drei"));
    EXPECT_EQ(moves.size(), 7);
}

TEST(YRKScrollBox, RepaintsOnlyNewPartsUnlessPaintOnResize) {
    TYRKScrollBox box;
    EXPECT_FALSE(box.PaintOnResize());
    // With this Qt attribute a resize repaints only newly exposed parts. It is checked on the
    // viewport, where a scroll area draws its contents.
    EXPECT_TRUE(box.viewport()->testAttribute(Qt::WA_StaticContents));
    box.SetPaintOnResize(true);
    EXPECT_FALSE(box.viewport()->testAttribute(Qt::WA_StaticContents));
}

TEST(YRKExtCtrls, WmfToBmpSizesTheBitmapLikeThePicture) {
    QPicture picture;
    {
        // The painter must be gone before the picture is used; its destructor ends the recording.
        QPainter painter(&picture);
        painter.fillRect(QRect(10, 20, 30, 40), Qt::red);
    }
    QImage bitmap;
    YRKExtCtrls::WmfToBmp(picture, bitmap);
    // The size comes from the bounds of the drawing, 30 by 40, and its offset of (10, 20) is taken
    // out, so both corners of the bitmap are red.
    EXPECT_EQ(bitmap.size(), QSize(30, 40));
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(bitmap.pixelColor(29, 39), QColor(Qt::red));

    QImage none;
    // A picture without content has no size and leaves a null image.
    YRKExtCtrls::WmfToBmp(QPicture(), none);
    EXPECT_TRUE(none.isNull());
}

TEST(YRKExtCtrls, WrappersKeepTheirClassNames) {
    TYRKcxCheckbox check;
    TYRKStaticText text;
    TYRKBevel bevel;
    EXPECT_FALSE(check.autoFillBackground());
    EXPECT_NE(qobject_cast<TYRKCustomStaticText*>(&text), nullptr);
    // className() gives the name of the nearest class with its own meta object, so this fails if
    // TYRKBevel loses its Q_OBJECT macro.
    EXPECT_STREQ(bevel.metaObject()->className(), "TYRKBevel");
}

} // namespace YRKExtCtrlsTest
