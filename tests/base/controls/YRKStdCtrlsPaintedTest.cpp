/*
 * Checks painted check boxes, radio buttons and a push button without running an event loop. Mouse
 * and key events go straight to the control through sendEvent, so state, click counters and
 * siblings can be read on the next line. Looks are checked by rendering the control into an image
 * and then either boxing the pixels of one exact colour or comparing the glyph with a reference
 * drawn on the same background. The style manager is shared by the controls, so the test that
 * changes it puts the old setting back.
 */
#include "base/controls/YRKStdCtrlsPainted.h"

#include "base/forms/GraphicProc.h"
#include "base/forms/YRKProcs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKStdCtrlsPaintedTest {

using namespace GraphicProc;

namespace {

// The bounding box of the pixels of one exact colour inside Area.
QRect ColorBox(const QImage& Image, const QRect& Area, const QColor& Color) {
    QRect box;
    // An area outside the image gives an empty rectangle, so the loops don't run and the box stays
    // empty. Without the clipping, an area widened past the edge would read pixels that do not
    // exist.
    const QRect r = Area.intersected(Image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Image.pixelColor(x, y).rgb() == Color.rgb()) box |= QRect(x, y, 1, 1);
    return box;
}

QImage Render(QWidget& Widget) {
    QImage image(Widget.size(), QImage::Format_ARGB32);
    // Magenta marks whatever the widget leaves unpainted, so it can't pass for one of the colours
    // the tests look for.
    image.fill(Qt::magenta);
    Widget.render(&image);
    return image;
}

// Exact text colours, so that copies can be told apart pixel by pixel, in a
// font the set-up installs, asked for by family.
QFont SharpFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage GlyphOf(const QImage& Image, const TRect& Rect) {
    return Image.copy(Rect.ToQRect());
}

// Restores the style manager's look after a test changed it.
class TStyleRestore {
public:
    TStyleRestore() : fOld(FqStyle()->WantFluvon6Style()) {}
    // Runs also when an ASSERT leaves the test early, so later tests meet the setting they expect.
    ~TStyleRestore() { FqStyle()->SetWantFluvon6Style(fOld); }

private:
    bool fOld;
};

// Button is the one that caused the event, Buttons those held after it: a left release passes
// LeftButton with NoButton, a drag passes NoButton with LeftButton. The local position also serves
// as the global one.
QMouseEvent MouseEvent(QEvent::Type Type, QPoint At, Qt::MouseButton Button,
                       Qt::MouseButtons Buttons) {
    return QMouseEvent(Type, QPointF(At), QPointF(At), Button, Buttons, Qt::NoModifier);
}

void Send(QWidget& Target, QEvent::Type Type, QPoint At, Qt::MouseButton Button,
          Qt::MouseButtons Buttons) {
    QMouseEvent event = MouseEvent(Type, At, Button, Buttons);
    QApplication::sendEvent(&Target, &event);
}

} // namespace

TEST(YRKButtonControl, LayoutPlacesGlyphAndCaptionByAlignmentAndSide) {
    struct TCase {
        TVertAlignment Vert;
        TAlignment Side;
        int32_t TextHeight;
        int32_t CaptionTop;
        int32_t GlyphTop;
    };
    // Height 17, glyph 13, YOffset 2, gap 3, width 100.
    const TCase cases[] = {
        {taVCenter, taLeftJustify, 13, 2, 2},
        {taVCenter, taRightJustify, 13, 2, 2},
        {taVCenter, taLeftJustify, 16, 0, 2},
        // M = max(text height, glyph): 2 + (13 - 13 + 1) / 2, 2 + (13 - 13) / 2.
        {taTopJustify, taLeftJustify, 13, 2, 2},
        {taTopJustify, taRightJustify, 16, 2, 3},
        // 17 - M - 2 + (M - H + 1) / 2 and 17 - 13 - 2 + (M - 13) / 2.
        {taBottomJustify, taLeftJustify, 13, 2, 2},
        {taBottomJustify, taRightJustify, 16, -1, 3},
    };
    // The last case traced: M = max(16, 13) = 16, so the caption starts at 17 - 16 - 2 + (16 - 16
    // + 1) / 2 = -1, above the control's top edge, and the glyph at 17 - 13 - 2 + (16 - 13) / 2 =
    // 3. Integer division drops the halves.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "vert " << int(c.Vert) << " side " << int(c.Side)
                                        << " text " << c.TextHeight);
        const TButtonControlLayout layout =
            YRKStdCtrls::ButtonControlLayout(100, 17, c.TextHeight, 13, 2, 3, c.Side, c.Vert);
        EXPECT_EQ(layout.CaptionRect.Top, c.CaptionTop);
        EXPECT_EQ(layout.CaptionRect.Bottom, 17);
        EXPECT_EQ(layout.GlyphRect.Top, c.GlyphTop);
        EXPECT_EQ(layout.GlyphRect.Height(), 13);
        if (c.Side == taRightJustify) {
            EXPECT_EQ(layout.GlyphRect.Left, 100 - 13);
            EXPECT_EQ(layout.CaptionRect.Left, 0);
            EXPECT_EQ(layout.CaptionRect.Right, 100 - 13 - 3);
        } else {
            EXPECT_EQ(layout.GlyphRect.Left, 0);
            EXPECT_EQ(layout.CaptionRect.Left, 13 + 3);
            EXPECT_EQ(layout.CaptionRect.Right, 100);
        }
    }
}

TEST(YRKButtonControl, ControlUsesRadioOffsetAsGapAndRepaintsTheGlyphSide) {
    TYRKCheckBox box;
    box.resize(120, 17);
    EXPECT_EQ(box.height(), 17);
    EXPECT_EQ(box.YOffset(), 2);
    EXPECT_EQ(box.Offset(), YRKProcs::ScalePix(13));
    const int32_t glyph = box.Offset();
    const int32_t gap = YRKProcs::RadioOffset(true);
    EXPECT_EQ(box.Layout().GlyphRect.Top, 2);
    EXPECT_EQ(box.Layout().CaptionRect.Left, glyph + gap);
    EXPECT_EQ(box.GlyphStrip(), (TRect{0, 0, glyph, 17}));

    box.SetAlignment(taRightJustify);
    EXPECT_EQ(box.Layout().GlyphRect.Left, 120 - glyph);
    EXPECT_EQ(box.Layout().CaptionRect.Right, 120 - glyph - gap);
    // A state change repaints the glyph where it is, at the right edge.
    EXPECT_EQ(box.GlyphStrip(), (TRect{120 - glyph, 0, 120, 17}));
}

TEST(YRKButtonControl, DisabledCaptionIsEmbossedOnlyWithPaintGrayDisabled) {
    TYRKCheckBox box;
    box.setFont(SharpFont());
    box.resize(140, 24);
    box.SetCaption(QStringLiteral("HHH"));
    // On black both the white and the silver copy stand out from the background, and blue in both
    // palette groups shows when the caption is drawn in its plain colour.
    box.SetColor(clBlack);
    QPalette p = box.palette();
    p.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::blue);
    box.setPalette(p);
    box.setEnabled(false);
    const TRect caption = box.Layout().CaptionRect;
    // Two extra pixels to the right and below take in the white copy, which reaches one pixel past
    // the silver one.
    const QRect area = caption.ToQRect().adjusted(0, 0, 2, 2);

    ASSERT_TRUE(box.PaintGrayDisabled());
    QImage shot = Render(box);
    const QRect white = ColorBox(shot, area, Qt::white);
    const QRect silver = ColorBox(shot, area, QColor(192, 192, 192));
    ASSERT_FALSE(white.isEmpty());
    ASSERT_FALSE(silver.isEmpty());
    // The white copy shows below and right of the silver one by one pixel.
    EXPECT_EQ(white.right(), silver.right() + 1);
    EXPECT_EQ(white.bottom(), silver.bottom() + 1);
    EXPECT_TRUE(ColorBox(shot, area, Qt::blue).isEmpty());

    box.SetPaintGrayDisabled(false);
    shot = Render(box);
    EXPECT_TRUE(ColorBox(shot, area, Qt::white).isEmpty());
    EXPECT_TRUE(ColorBox(shot, area, QColor(192, 192, 192)).isEmpty());
    const QRect once = ColorBox(shot, area, Qt::blue);
    EXPECT_EQ(once, silver);
}

TEST(YRKButtonControl, ThemedAndClassicGlyphsFollowTheStyle) {
    TStyleRestore restore;
    TYRKCheckBox box;
    box.resize(60, 17);
    box.SetChecked(true);
    box.SetColor(clWhite);
    const TRect rect = box.Layout().GlyphRect;

    // The references drawn the same way on the same background.
    QImage themed(box.size(), QImage::Format_ARGB32);
    themed.fill(Qt::white);
    {
        QPainter painter(&themed);
        DrawXPCheckBox(painter, dcsNormal, cbChecked, rect);
    }
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    QImage classic(box.size(), QImage::Format_ARGB32);
    classic.fill(Qt::white);
    {
        QPainter painter(&classic);
        QStyleOptionButton option;
        option.initFrom(&box);
        // Centres the fixed 13-pixel classic box in the glyph rectangle: a 20-pixel rectangle
        // gives an inset of (20 - 13) / 2 = 3.
        option.rect =
            QRect(rect.Left + (rect.Width() - 13) / 2, rect.Top + (rect.Height() - 13) / 2, 13, 13);
        // Assigned, not or-ed, which drops flags such as focus or mouse-over that initFrom may
        // have taken from the box and that could change the reference.
        option.state = QStyle::State_Enabled | QStyle::State_On;
        windows->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
    }
    // If both references looked alike, the comparisons below would pass whichever glyph was drawn.
    ASSERT_NE(GlyphOf(themed, rect), GlyphOf(classic, rect))
        << "the application style draws like the classic one";

    // psNative depends on this switch: while it is on, the classic glyph is drawn, and once it is
    // off, the choice follows IsXPThemeActive(). psXPStyle and psOldStyle are each tried under one
    // setting of it.
    FqStyle()->SetWantFluvon6Style(true);
    box.SetStyle(psXPStyle);
    EXPECT_FALSE(box.GetWantOldStyle());
    EXPECT_EQ(GlyphOf(Render(box), rect), GlyphOf(themed, rect));
    box.SetStyle(psNative);
    EXPECT_TRUE(box.GetWantOldStyle());
    EXPECT_EQ(GlyphOf(Render(box), rect), GlyphOf(classic, rect));

    FqStyle()->SetWantFluvon6Style(false);
    box.SetStyle(psOldStyle);
    EXPECT_TRUE(box.GetWantOldStyle());
    EXPECT_EQ(GlyphOf(Render(box), rect), GlyphOf(classic, rect));
    box.SetStyle(psNative);
    EXPECT_EQ(box.GetWantOldStyle(), !IsXPThemeActive());
}

TEST(YRKButtonControl, StateCodeIsSavedByEveryPaint) {
    TYRKCheckBox box;
    box.resize(60, 17);
    box.SetChecked(true);
    // The check state is multiplied by 100 to keep it apart from the draw state, so a change of
    // either one changes the code.
    EXPECT_EQ(box.StateCode(), int32_t(dcsNormal) + 100 * int32_t(cbChecked) + 10000);
    Render(box);
    EXPECT_EQ(box.LastPaintedCheckStates(), box.StateCode());
    box.setEnabled(false);
    EXPECT_EQ(box.CheckBoxState(), dcsDisabled);
    // Disabling changes the code at once, but the saved value is from the last paint; the
    // difference shows that the picture is out of date.
    EXPECT_NE(box.LastPaintedCheckStates(), box.StateCode());
}

TEST(YRKCheckBox, GrayedStaysUncheckedAndToggleNeverGrays) {
    TYRKCheckBox box;
    box.SetState(cbGrayed);
    EXPECT_EQ(box.State(), cbGrayed);
    EXPECT_FALSE(box.Checked());
    // The refresh must not rebuild the state from Checked, which is false for grayed and would
    // turn it into unchecked.
    box.RefreshCheckBoxStates();
    EXPECT_EQ(box.State(), cbGrayed);

    // Toggle goes by Checked, so grayed counts as off and becomes checked; after that it
    // alternates between two states.
    box.Toggle();
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.State(), cbChecked);
    box.Toggle();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.State(), cbUnchecked);
    box.Toggle();
    EXPECT_EQ(box.State(), cbChecked);

    box.SetState(cbUnchecked);
    EXPECT_FALSE(box.Checked());
}

TEST(YRKCheckBox, ClickOverTheControlTogglesAndClicks) {
    TYRKCheckBox box;
    box.resize(80, 17);
    int clicks = 0;
    box.OnClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &box);
        ++clicks;
    };
    Send(box, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(box.CheckBoxState(), dcsPressed);
    Send(box, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(box.CheckBoxState(), dcsPressed);

    // Released outside: neither toggled nor clicked.
    Send(box, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Send(box, QEvent::MouseButtonRelease, {200, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);

    // The box is still checked from the mouse click, so this one press and release of Space clears
    // it and brings the count to 2.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&box, &press);
    EXPECT_EQ(box.CheckBoxState(), dcsPressed);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&box, &release);
    EXPECT_FALSE(box.Checked());
    // The keyboard clicks like the mouse.
    EXPECT_EQ(clicks, 2);
    // Space with Shift is no click.
    QKeyEvent shifted(QEvent::KeyRelease, Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" "));
    QApplication::sendEvent(&box, &shifted);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

TEST(YRKRadioButton, CheckingOneUnchecksItsSiblingsOnlyAndKeepsTheTabStop) {
    QWidget parent;
    QWidget other;
    // The parents own the buttons and delete them at the end of the test. Siblings share a parent,
    // which is why the button placed in other keeps its state.
    auto* a = new TYRKRadioButton(&parent);
    auto* b = new TYRKRadioButton(&parent);
    auto* c = new TYRKRadioButton(&parent);
    auto* elsewhere = new TYRKRadioButton(&other);
    EXPECT_FALSE(a->TabStop());
    elsewhere->SetChecked(true);

    a->SetChecked(true);
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(a->TabStop());
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(c->Checked());
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(c->TabStop());
    EXPECT_TRUE(elsewhere->Checked());
    EXPECT_TRUE(elsewhere->TabStop());

    // Space and a click check, they never uncheck.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(b, &release);
    EXPECT_TRUE(b->Checked());
    c->resize(80, 17);
    Send(*c, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    Send(*c, QEvent::MouseButtonRelease, {3, 3}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(c->Checked());
    EXPECT_FALSE(b->Checked());
}

namespace {

// A group of its own: buttons of another kind are left alone.
class TOddRadioButton : public TYRKRadioButton {
public:
    using TYRKRadioButton::TYRKRadioButton;
    // The cast gives null for a plain radio button and for a null Control, so both fall outside
    // the group.
    bool IsSameGroup(const QWidget* Control) const override {
        return dynamic_cast<const TOddRadioButton*>(Control) != nullptr;
    }
};

} // namespace

TEST(YRKRadioButton, IsSameGroupDecidesWhichButtonsFormAGroup) {
    QWidget form;
    auto* plain = new TYRKRadioButton(&form);
    auto* odd1 = new TOddRadioButton(&form);
    auto* odd2 = new TOddRadioButton(&form);
    plain->SetChecked(true);
    // A test by base class would uncheck plain here, since the odd buttons derive from its class.
    // Checking odd2 then clears odd1, its partner.
    odd1->SetChecked(true);
    odd2->SetChecked(true);
    EXPECT_FALSE(odd1->Checked());
    EXPECT_TRUE(odd2->Checked());
    EXPECT_TRUE(plain->Checked());
}

TEST(YRKButtonControl, TakesTheParentsFontFamilyButKeepsItsSize) {
    QWidget parent;
    QFont parentFont = parent.font();
    parentFont.setFamily(QStringLiteral("DejaVu Serif"));
    parentFont.setPixelSize(20);
    auto* box = new TYRKCheckBox(&parent);
    QFont own = box->font();
    own.setFamily(QStringLiteral("DejaVu Sans Mono"));
    own.setPixelSize(11);
    box->setFont(own);
    // The box gets its own font first, so the parent's later change has something to override: the
    // family follows, the 11 pixels stay and the parent's 20 do not come through.
    parent.setFont(parentFont);
    EXPECT_EQ(box->font().family(), parentFont.family());
    EXPECT_EQ(box->font().pixelSize(), 11);

    box->SetUseParentFontNameAndCharset(false);
    own.setFamily(QStringLiteral("DejaVu Sans Mono"));
    box->setFont(own);
    parentFont.setFamily(QStringLiteral("DejaVu Sans"));
    parent.setFont(parentFont);
    EXPECT_EQ(box->font().family(), own.family());
}

TEST(YRKCheckBox, FlatClassicGlyphDrawsTheCheckMarkWhenChecked) {
    TYRKCheckBox box;
    QImage image(13, 13, QImage::Format_ARGB32);
    for (bool checked : {false, true}) {
        box.SetChecked(checked);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        box.DrawOldCheckBoxFlat(painter, {0, 0, 13, 13});
        // The pixels are read in the same scope, so the painter has to be ended by hand first.
        painter.end();
        // The mark's corner at (left + 4, top + 8 - 1) of the 11-pixel square at (1, 1).
        EXPECT_EQ(image.pixelColor(5, 8) == QColor(Qt::black), checked);
        EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
    }
}

TEST(TPaintButton, ClicksOnlyWhenReleasedWhileDrawnPressed) {
    TPaintButton button;
    button.resize(30, 20);
    int clicks = 0;
    button.OnClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &button);
        ++clicks;
    };

    Send(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button.ButtonDown());
    EXPECT_EQ(button.DrawState(), dbsDown);
    Send(button, QEvent::MouseMove, {40, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button.ButtonDown());
    EXPECT_EQ(button.DrawState(), dbsUp);
    Send(button, QEvent::MouseButtonRelease, {40, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 0);

    // Dragged back in before the release: a click.
    Send(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // x = 30 is the first column outside a 30-pixel button, while (29, 19) is its last pixel
    // inside, so the two moves test the border exactly.
    Send(button, QEvent::MouseMove, {30, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button.ButtonDown());
    Send(button, QEvent::MouseMove, {29, 19}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(button.ButtonDown());
    Send(button, QEvent::MouseButtonRelease, {29, 19}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.ButtonDown());

    // The right button does nothing.
    Send(button, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    Send(button, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

TEST(TPaintButton, FlatButtonIsDrawnFlatUntilTheMouseHoldsIt) {
    TPaintButton button;
    button.resize(30, 20);
    EXPECT_EQ(button.DrawState(), dbsUp);
    button.SetFlat(true);
    EXPECT_EQ(button.DrawState(), dbsFlat);
    Send(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(button.DrawState(), dbsDown);
    // Dragged out, a flat button shows as raised, not flat, because the mouse still holds it; the
    // release makes it flat again.
    Send(button, QEvent::MouseMove, {50, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(button.DrawState(), dbsUp);
    Send(button, QEvent::MouseButtonRelease, {50, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(button.DrawState(), dbsFlat);

    // The owner paints the face on top of the frame.
    bool painted = false;
    // The handler runs inside Render, while the locals it captures by reference are alive. Its
    // rectangle covers x 10 to 14 and y 5 to 9, so (12, 7) must come out red over the frame.
    button.OnPaint = [&](QWidget* Control, QPainter& Canvas) {
        EXPECT_EQ(Control, &button);
        Canvas.fillRect(10, 5, 5, 5, Qt::red);
        painted = true;
    };
    const QImage shot = Render(button);
    EXPECT_TRUE(painted);
    EXPECT_EQ(shot.pixelColor(12, 7), QColor(Qt::red));
}

} // namespace YRKStdCtrlsPaintedTest
