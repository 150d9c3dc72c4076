#include "base/controls/YRKStdCtrls.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/GraphicProc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKStdCtrlsTest {

namespace {

// Items of a fixed width, so the extent can be checked with round figures.
class TFixedWidthListBox : public TYRKListBox {
public:
    int32_t GetMaxLineLength() const override { return count() > 0 ? 120 : 0; }
};

int CountPixels(const QImage& Image, const QRect& Rect, const QColor& Color) {
    int n = 0;
    const QRect r = Rect.intersected(Image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Image.pixelColor(x, y).rgb() == Color.rgb()) ++n;
    return n;
}

// An item's rectangle in a picture of the whole list.
QRect ItemRect(const QListWidget& List, int Row) {
    return List.visualItemRect(List.item(Row)).translated(List.viewport()->geometry().topLeft());
}

bool Uniform(const QImage& Image, const QRect& Rect) {
    const QRect r = Rect.intersected(Image.rect());
    const QRgb first = Image.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Image.pixel(x, y) != first) return false;
    return true;
}

// Text pixels of exactly the pen colour.
QFont SharpFont(const QFont& Font) {
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(14);
    return font;
}

class TFreeRecorder : public QObject {
public:
    void Freed(QObject* Sender) { Senders << Sender; }
    QList<QObject*> Senders;
};

} // namespace

TEST(YRKListBox, HorizontalExtentFollowsTheWidestItem) {
    TFixedWidthListBox list;
    list.resize(80, 100);
    EXPECT_EQ(list.HorizontalExtent(), 0);
    list.SetHorzScrollBar(true);
    EXPECT_EQ(list.HorizontalExtent(), 6);
    list.addItem(QStringLiteral("Breiter Eintrag"));
    EXPECT_EQ(list.HorizontalExtent(), 126);
    // The scroll bar covers what the viewport does not show.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 126 - list.viewport()->width());
    list.clear();
    EXPECT_EQ(list.HorizontalExtent(), 6);
    list.addItem(QStringLiteral("x"));
    list.SetHorzScrollBar(false);
    EXPECT_EQ(list.HorizontalExtent(), 0);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

TEST(YRKListBox, ExtentMeasuresTheItemsInTheControlsFont) {
    TYRKListBox list;
    list.SetHorzScrollBar(true);
    const QFontMetrics metrics(list.font());
    const QString wide = QStringLiteral("Ein recht langer Eintrag der Liste");
    list.addItem(QStringLiteral("kurz"));
    list.insertItem(0, wide);
    EXPECT_EQ(list.HorizontalExtent(), metrics.horizontalAdvance(wide) + 6);
    delete list.takeItem(0);
    EXPECT_EQ(list.HorizontalExtent(), metrics.horizontalAdvance(QStringLiteral("kurz")) + 6);
    list.item(0)->setText(wide);
    EXPECT_EQ(list.HorizontalExtent(), metrics.horizontalAdvance(wide) + 6);
}

TEST(YRKListBox, TabStopsApplyOnlyToATabListBox) {
    TYRKListBox list;
    list.resize(300, 60);
    list.addItem(QStringLiteral("A\tB"));
    EXPECT_TRUE(list.IsTabListBox());
    const QImage standard = list.grab().toImage();
    list.SetTabStops({80});
    EXPECT_EQ(list.TabStops(), QList<int32_t>({80}));
    const QImage wide = list.grab().toImage();
    EXPECT_NE(wide, standard) << "the text after the tab moves";

    list.SetIsTabListBox(false);
    const QImage before = list.grab().toImage();
    list.SetTabStops({10, 20});
    EXPECT_EQ(list.TabStops(), QList<int32_t>({80}));
    EXPECT_EQ(list.grab().toImage(), before);
}

TEST(YRKListBox, DialogUnitsAreQuartersOfTheAverageCharacterWidth) {
    const QFont font = QApplication::font();
    const int average = QFontMetrics(font).averageCharWidth();
    EXPECT_EQ(YRKStdCtrls::DialogUnitsToPixels(font, 4), average);
    EXPECT_EQ(YRKStdCtrls::DialogUnitsToPixels(font, 32), 8 * average);
}

TEST(YRKListBox, SelectionChangeFiresOnChange) {
    TYRKListBox list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    QObject* sender = nullptr;
    int calls = 0;
    list.OnChange = [&](QObject* Sender) {
        sender = Sender;
        ++calls;
    };
    list.setCurrentRow(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &list);
}

TEST(YRKFormatTextListBox, GrayedItemIsDrawnInGrayTextUnlessSelected) {
    TYRKFormatTextListBox list;
    list.setFont(SharpFont(list.font()));
    list.resize(200, 120);
    list.addItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei"),
                   QStringLiteral("Vier")});
    list.OnIsGrayed = [](QObject*, int32_t Index) { return Index == 2; };

    const QColor gray = GraphicProc::ToQColor(GraphicProc::clGrayText);
    const QColor text = list.palette().color(QPalette::Active, QPalette::Text);
    const QColor selectedText = list.palette().color(QPalette::Active, QPalette::HighlightedText);
    ASSERT_NE(gray.rgb(), text.rgb());

    QImage shot = list.grab().toImage();
    const QRect row1 = ItemRect(list, 1);
    const QRect row2 = ItemRect(list, 2);
    EXPECT_GT(CountPixels(shot, row2, gray), 0);
    EXPECT_EQ(CountPixels(shot, row2, text), 0);
    EXPECT_GT(CountPixels(shot, row1, text), 0);
    EXPECT_EQ(CountPixels(shot, row1, gray), 0);

    list.setCurrentRow(2);
    shot = list.grab().toImage();
    EXPECT_EQ(CountPixels(shot, row2, gray), 0);
    EXPECT_GT(CountPixels(shot, row2, selectedText), 0);
}

TEST(YRKFormatTextListBox, ItemsShowGreekTagsAndMeasureTheirText) {
    TYRKFormatTextListBox list;
    list.resize(200, 80);
    list.addItems({QStringLiteral("<alpha>"), QStringLiteral("\u03B1")});
    const QImage shot = list.grab().toImage();
    const QRect first = ItemRect(list, 0);
    const QRect second = ItemRect(list, 1);
    EXPECT_EQ(first.height(), second.height());
    EXPECT_EQ(shot.copy(first), shot.copy(second)) << "the tag shows as its letter";

    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);
    painter.setFont(list.font());
    int32_t height = 0;
    list.MeasureItem(0, height);
    EXPECT_EQ(height,
              GraphicProc::GetFormatTextExtent(QStringLiteral("<alpha>"), painter).height());
    list.SetHorzScrollBar(true);
    EXPECT_EQ(list.HorizontalExtent(),
              GraphicProc::GetFormatTextExtent(QStringLiteral("\u03B1"), painter).width() + 6);
}

TEST(YRKFormatTextListBox, BeforeDrawMaySetTheColours) {
    TYRKFormatTextListBox list;
    list.setFont(SharpFont(list.font()));
    list.resize(200, 80);
    list.addItems({QStringLiteral("Rot"), QStringLiteral("Normal")});
    QList<int32_t> drawn;
    list.OnBeforeDraw = [&](QWidget*, int32_t Index, QPainter& Canvas, TOwnerDrawState) {
        drawn << Index;
        if (Index == 0) Canvas.setPen(Qt::red);
    };
    const QImage shot = list.grab().toImage();
    EXPECT_TRUE(drawn.contains(0));
    EXPECT_TRUE(drawn.contains(1));
    EXPECT_GT(CountPixels(shot, ItemRect(list, 0), Qt::red), 0);
    EXPECT_EQ(CountPixels(shot, ItemRect(list, 1), Qt::red), 0);
}

TEST(YRKFormatTextComboBox, EditPartIsMeasuredWithXgPlusTwo) {
    TYRKFormatTextComboBox combo;
    combo.addItems({QStringLiteral("<Delta>p"), QStringLiteral("zwei")});
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);
    painter.setFont(combo.font());
    int32_t height = 0;
    combo.MeasureItem(-1, height);
    EXPECT_EQ(height, GraphicProc::GetFormatTextExtent(QStringLiteral("Xg"), painter).height() + 2);
    combo.MeasureItem(0, height);
    EXPECT_EQ(height,
              GraphicProc::GetFormatTextExtent(QStringLiteral("<Delta>p"), painter).height());
    EXPECT_GE(combo.sizeHint().height(),
              GraphicProc::GetFormatTextExtent(QStringLiteral("Xg"), painter).height() + 2);
    EXPECT_FALSE(combo.grab().toImage().isNull());
}

TEST(YRKPopupMenu, DestructionCallsEveryOnFreeHandlerOnceWithTheMenu) {
    TFreeRecorder first;
    TFreeRecorder second;
    auto* menu = new TYRKPopupMenu;
    menu->OnFree()->Add(&first, &TFreeRecorder::Freed);
    menu->OnFree()->Add(&second, &TFreeRecorder::Freed);
    menu->OnFree()->Add(&second, &TFreeRecorder::Freed);
    QObject* const expected = menu;
    delete menu;
    EXPECT_EQ(first.Senders, QList<QObject*>({expected}));
    EXPECT_EQ(second.Senders, QList<QObject*>({expected}));
}

TEST(YRKRadioGroup, WithoutFrameNeitherFrameNorCaptionIsDrawn) {
    TYRKRadioGroup group;
    group.setTitle(QStringLiteral("Auswahl der Norm"));
    group.SetItems({QStringLiteral("DIN"), QStringLiteral("ANSI")});
    group.resize(220, 110);
    const QRect caption(0, 0, group.width(), group.contentsRect().top());
    const QRect leftEdge(0, 0, 2, group.height());

    const QImage framed = group.grab().toImage();
    EXPECT_FALSE(Uniform(framed, caption));
    group.SetWantFrame(false);
    EXPECT_FALSE(group.WantFrame());
    const QImage bare = group.grab().toImage();
    EXPECT_TRUE(Uniform(bare, caption));
    EXPECT_TRUE(Uniform(bare, leftEdge));
    // The buttons are still there.
    const QRect buttons = group.Buttons(0)->geometry();
    EXPECT_FALSE(Uniform(bare, buttons));
}

TEST(YRKRadioGroup, ItemsAreButtonsOfWhichOneIsChosen) {
    TYRKRadioGroup group;
    group.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(group.ItemIndex(), -1);
    int clicks = 0;
    group.OnClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &group);
        ++clicks;
    };
    group.Buttons(2)->click();
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Buttons(3), nullptr);
    group.SetColumns(0);
    EXPECT_EQ(group.Columns(), 1);
    group.SetItems({QStringLiteral("x")});
    EXPECT_EQ(group.Items(), QStringList({QStringLiteral("x")}));
    EXPECT_EQ(group.Buttons(1), nullptr);
}

TEST(YRKRichLabel, IsAReadOnlyBorderlessLabel) {
    TYRKRichLabel label;
    EXPECT_FALSE(label.isEnabled());
    EXPECT_TRUE(label.isReadOnly());
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(label.size(), QSize(100, 13));
}

TEST(YRKStdCtrls, ControlsAreRecognisedByTheirClass) {
    TYRKLabel label;
    TYRKNoTranslationComboBox combo;
    TYRKEdit edit;
    EXPECT_STREQ(label.metaObject()->className(), "TYRKLabel");
    EXPECT_NE(qobject_cast<TYRKCustomLabel*>(&label), nullptr);
    EXPECT_NE(qobject_cast<TYRKComboBox*>(&combo), nullptr);
    EXPECT_TRUE(combo.inherits("TYRKCustomComboBox"));
    EXPECT_NE(qobject_cast<TYRKCustomEdit*>(&edit), nullptr);
}

} // namespace YRKStdCtrlsTest
