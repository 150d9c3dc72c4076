/*
 * Checks the drawing helpers from the bottom up: colour arithmetic, the scheme derived from it,
 * the style manager that informs controls, texts with Greek tags, and painting. Drawings are made
 * on small white images and compared by pixel, by the bounds of their ink or with a second image
 * drawn in plain Qt. The scheme colours and the application style are shared by the whole process,
 * so the tests that change them put them back.
 */
#include "base/forms/GraphicProc.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/UCommandLineParam.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"

#include "tests/base/settings/SettingsTestFolders.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace GraphicProcTest {

using namespace GraphicProc;

namespace {

struct TRGB {
    int R, G, B;
};

// Compares channel by channel, so a failure names the channel and not just two large numbers.
void ExpectColor(TColor Actual, TRGB Expected) {
    EXPECT_EQ(GetRValue(Actual), Expected.R);
    EXPECT_EQ(GetGValue(Actual), Expected.G);
    EXPECT_EQ(GetBValue(Actual), Expected.B);
}

// A format without alpha and an explicit fill, so images can be compared pixel for pixel; a new
// QImage has undefined content.
QImage WhiteImage(int W, int H) {
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Columns and rows of an image that hold a pixel other than white.
QRect InkBounds(const QImage& Image) {
    // Starts empty and grows by each inked pixel, so an all-white image gives an empty rectangle.
    // As with any QRect, right() and bottom() are the last inked column and row, not one past
    // them.
    QRect bounds;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A font the set-up installs, asked for by family: the drawings compared do
// not depend on the fonts that happen to be installed.
QFont TestFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Pixels instead of points keep the size independent of the screen's density.
    f.setPixelSize(14);
    return f;
}

} // namespace

// ---- colour arithmetic ----

TEST(GraphicProcColors, LightenDarkenAndMixRoundPerChannel) {
    // Lightening goes towards 255: 49 + 206 * 0.2 = 90.2 gives 90, and 111 + 144 * 0.2 = 139.8
    // gives 140. Darkening scales down: 111 * 0.8 = 88.8 gives 89. The last channels show that
    // results are rounded, not truncated.
    const TColor header = RGBToColor(49, 79, 111);
    ExpectColor(ColLighten(header, 0.2), {90, 114, 140});
    ExpectColor(ColDarken(header, 0.2), {39, 63, 89});
    // The darker value of each channel plus the difference times the factor,
    // whichever colour it comes from.
    ExpectColor(ColMix(clBlack, clWhite, 0.25), {64, 64, 64});
    ExpectColor(ColMix(clWhite, clBlack, 0.25), {64, 64, 64});
    // Factor 0 takes the smaller value of each channel and factor 1 the larger, so the result can
    // be a colour that is neither of the two given.
    ExpectColor(ColMix(RGBToColor(255, 0, 100), RGBToColor(0, 255, 200), 0), {0, 0, 100});
    ExpectColor(ColMix(RGBToColor(255, 0, 100), RGBToColor(0, 255, 200), 1), {255, 255, 200});
    // Factors outside 0..1 are clamped.
    EXPECT_EQ(ColLighten(header, 3), clWhite);
    EXPECT_EQ(ColLighten(header, -1), header);
    EXPECT_EQ(ColDarken(header, 2), clBlack);
    // Grey 0.3 R + 0.59 G + 0.11 B, truncated: 200, 100, 50 -> 124.
    ExpectColor(ColGray(RGBToColor(200, 100, 50), 0), {124, 100, 50});
    // The grey is mixed in with the rule of ColMix: factor 0 gives the lower of channel and grey,
    // so 200 drops to 124, and factor 1 the higher, so 100 and 50 rise to 124.
    ExpectColor(ColGray(RGBToColor(200, 100, 50), 1), {200, 124, 124});
}

TEST(GraphicProcColors, LuminosityOrdersColours) {
    EXPECT_DOUBLE_EQ(ColLuminosity(clWhite), 1.0);
    EXPECT_DOUBLE_EQ(ColLuminosity(clBlack), 0.0);
    const TColor green = RGBToColor(0, 255, 0);
    const TColor blue = RGBToColor(0, 0, 255);
    // Negative when the first colour is the darker one. Green weighs 0.59 and blue 0.11, which
    // also gives the contrast of 0.48 below.
    EXPECT_EQ(ColCompare(blue, green), -1);
    EXPECT_EQ(ColCompare(green, blue), 1);
    EXPECT_EQ(ColCompare(green, green), 0);
    EXPECT_EQ(ColGetLighter(blue, green), green);
    EXPECT_EQ(ColGetDarker(blue, green), blue);
    EXPECT_NEAR(ColContrast(green, blue), 0.48, 1e-12);
}

// The first argument is the background, the second the colour to be adjusted. Contrast is the
// difference in luminosity, so for greys 0.35 means 89.25 of 255: 177 is just 78 away from white,
// 164 is 91 away.
TEST(GraphicProcColors, MinContrastStepsUntilReached) {
    // White on white darkens by 0.05 * 255 per step: 242, 229, 216, 203,
    // 190, 177, 164; 164 is the first grey at least 0.35 from white.
    ExpectColor(ColGetMinContrast(clWhite, clWhite, 0.35), {164, 164, 164});
    // A lighter colour lightens: 14, 27, 40, 53, 66, 79, 92 on black.
    ExpectColor(ColGetMinContrast(clBlack, RGBToColor(1, 1, 1), 0.35), {92, 92, 92});
    // Darkening cannot help black on black or on dark grey: it lightens instead.
    ExpectColor(ColGetMinContrast(clBlack, clBlack, 0.35), {91, 91, 91});
    // Lightening starts from the colour and not from the background: 13, 26, 39 and so on up to
    // 117, which is 77 from 40, and then 130, which is 90 away and enough.
    ExpectColor(ColGetMinContrast(RGBToColor(40, 40, 40), clBlack, 0.35), {130, 130, 130});
    // Enough contrast already: the colour itself.
    EXPECT_EQ(ColGetMinContrast(clBlack, clWhite, 0.35), clWhite);
    // Unreachable both ways: the end with more contrast.
    EXPECT_EQ(ColGetMinContrast(RGBToColor(200, 200, 200), RGBToColor(230, 230, 230), 0.9),
              clBlack);
    EXPECT_EQ(ColGetMinContrast(RGBToColor(60, 60, 60), RGBToColor(70, 70, 70), 0.9), clWhite);
}

TEST(GraphicProcColors, SystemColoursAreConvertedBeforeComputing) {
    // The expectation is read from the palette, as the button face depends on style and platform.
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(ToQColor(clBtnFace), face);
    EXPECT_EQ(ColorToRGB(clBtnFace), FromQColor(face));
    // A factor of 0 changes no channel, yet the result is the plain RGB value and no longer the
    // system colour constant.
    EXPECT_EQ(ColLighten(clBtnFace, 0), FromQColor(face));
    EXPECT_EQ(ColorToRGB(RGBToColor(1, 2, 3)), RGBToColor(1, 2, 3));
}

// ---- scheme ----

TEST(GraphicProcScheme, StateColoursDeriveFromTheBase) {
    const TColor base = RGBToColor(49, 79, 111);
    // Nothing but base and font are given; the state colours are computed from the base until one
    // is set.
    TFQControlColor c(base, clWhite);
    EXPECT_EQ(c.Base(), base);
    EXPECT_EQ(c.Active(), ColDarken(base, 0.2));
    EXPECT_EQ(c.Highlight(), ColLighten(base, 0.2));
    EXPECT_EQ(c.Disabled(), base);
    EXPECT_EQ(c.BaseFont(), clWhite);
    // A colour set explicitly is returned as it is and no longer derived from the base.
    c.SetActive(RGBToColor(1, 2, 3));
    EXPECT_EQ(c.Active(), RGBToColor(1, 2, 3));

    // Not set: the button face; a font too close to its background is moved away.
    TFQControlColor light(-1, clWhite);
    EXPECT_EQ(light.Base(), clBtnFace);
    // White on white has no contrast, so the font comes back as 164, the value reached in the
    // contrast test.
    light.SetBase(clWhite);
    ExpectColor(light.BaseFont(), {164, 164, 164});
    // The active background is white darkened to 204. Black is far enough from it and is returned
    // unchanged.
    light.SetActiveFont(clBlack);
    EXPECT_EQ(light.ActiveFont(), clBlack);
    // A state without its own font colour takes the base font colour.
    EXPECT_EQ(light.HighlightFont(), ColGetMinContrast(light.Highlight(), clWhite, 0.35));
}

TEST(GraphicProcScheme, RolesAnswerFromHeaderAndMenu) {
    EXPECT_EQ(GetFQColor(cciActiveCaption1, 0), FQHeaderColor().Active());
    EXPECT_EQ(GetFQColor(cciInactiveCaptionFont, 0), FQHeaderColor().BaseFont());
    EXPECT_EQ(GetFQColor(cciHighlightMenuCaption1, 0), FQMenuColor().Highlight());
    EXPECT_EQ(GetFQColor(ccIHighlightMenuCaptionFont, 0), FQMenuColor().HighlightFont());
    EXPECT_EQ(GetFQColor(cciToolButton1, 0), RGBToColor(247, 249, 247));
    // clRed is the answer for an index or a role without a colour, so a wrong request is visible
    // on the screen instead of failing.
    EXPECT_EQ(GetFQColor(cciToolButton1, -1), clRed);
    EXPECT_EQ(GetFQColor(cciToolButton2, 3), RGBToColor(243, 242, 235));
    EXPECT_EQ(GetFQColor(cciToolButton2, -5), clRed);
    EXPECT_EQ(GetFQColor(cciBgWithToolBar, 0), clRed);
    EXPECT_EQ(GetFQColor(99, 0), clRed);
    // Half as bright as the background colour, read at the time of the call: a test further down
    // changes that colour and the frame follows.
    EXPECT_EQ(GetFQColor(cciFrame, 0), ColDarken(cCustomBKColor, 0.5));

    TFqStyle* style = FqStyle();
    // Remembered because both looks are set explicitly below, which makes the expectations
    // independent of the running application style.
    const bool old = style->WantFluvon6Style();
    style->SetWantFluvon6Style(false);
    EXPECT_EQ(GetFQColor(cciColoredBg, 0), clWhite);
    EXPECT_EQ(GetFQColor(cciGrayedBg, 0), ColLighten(clBtnFace, 0.8));
    style->SetWantFluvon6Style(true);
    EXPECT_EQ(GetFQColor(cciColoredBg, 0), clBtnFace);
    EXPECT_EQ(GetFQColor(cciGrayedBg, 0), clBtnFace);
    style->SetWantFluvon6Style(old);
}

namespace {

// The scheme as it was, put back after a test that changes it.
class SchemeGuard {
public:
    // Copies the two scheme objects as well as the six single colours, as CustomizeSaaSColors
    // changes both kinds.
    SchemeGuard()
        : fHeader(FQHeaderColor()),
          fMenu(FQMenuColor()), fColors{cCustomHeaderColor1, cCustomHeaderFontColor1,
                                        cCustomMenuColor1,   cCustomMenuFontColor1,
                                        cCustomBKColor,      cCustomLightenBKColor} {}
    ~SchemeGuard() {
        FQHeaderColor() = fHeader;
        FQMenuColor() = fMenu;
        // The indices follow the order of the initialiser in the constructor. Whoever adds a
        // colour must extend both places and the size of the array.
        cCustomHeaderColor1 = fColors[0];
        cCustomHeaderFontColor1 = fColors[1];
        cCustomMenuColor1 = fColors[2];
        cCustomMenuFontColor1 = fColors[3];
        cCustomBKColor = fColors[4];
        cCustomLightenBKColor = fColors[5];
    }
    // A copy would write the old scheme back a second time, at the end of its own life.
    SchemeGuard(const SchemeGuard&) = delete;
    SchemeGuard& operator=(const SchemeGuard&) = delete;

private:
    TFQControlColor fHeader;
    TFQControlColor fMenu;
    TColor fColors[6];
};

} // namespace

TEST(GraphicProcScheme, HostedServiceColoursReplaceTheConfiguredOnes) {
    // Declared first and so destroyed last, after everything else that works with the scheme in
    // this test.
    SchemeGuard guard;
    TSettingsTestFolders folders;
    // Answers message dialogs with mrOk, so none waits for a user. The hook is global and is taken
    // out at the end of the test.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    TFQVirtualUI desktop(false);
    TFluvonUser user(&desktop);
    user.InitData(TCommandLineParameter(QStringLiteral("plain")));
    TFluvonSaaSConfiguration configuration(user);

    const QString file = folders.Root() + QStringLiteral("/FluvonSaasConfig.json");
    // Writes the file anew, then clears the configuration before loading, so the second load does
    // not build on the first.
    auto load = [&](const QByteArray& Json) {
        QFile f(file);
        // A failed ASSERT leaves only this lambda, not the test; the lambda must return void for
        // it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Json);
        f.close();
        configuration.Clear();
        configuration.LoadConfiguration(file);
    };
    // Header base and active colour, menu font colours, background; the
    // header's highlight and the menu's base are not configured.
    const QByteArray colours = R"({
      "UseCustomizationLocalUser": %1,
      "AvailableRoles": ["Basis"], "DefaultRole": "Basis",
      "Basis": {"CustomColors": {"BkColor": 255, "HeaderColor1": 65280,
                                 "HeaderColorActive": 16711680, "MenuFontColor1": 0,
                                 "MenuFontColorHighlight": 8421504}}
    })";

    // Customisation switched off: nothing changes.
    load(QByteArray(colours).replace("%1", "false"));
    const TColor oldBk = cCustomBKColor;
    // The menu's base is missing from the JSON, so the value from before the call is what must be
    // left afterwards.
    const TColor oldMenu = FQMenuColor().Base();
    CustomizeSaaSColors(configuration);
    EXPECT_EQ(cCustomBKColor, oldBk);

    load(QByteArray(colours).replace("%1", "true"));
    ASSERT_TRUE(configuration.UseCustomization());
    CustomizeSaaSColors(configuration);
    EXPECT_EQ(cCustomBKColor, 255);
    EXPECT_EQ(cCustomHeaderColor1, 65280);
    EXPECT_EQ(FQHeaderColor().Base(), 65280);
    EXPECT_EQ(FQHeaderColor().Active(), 16711680);
    // Not configured, so it is derived again, and from the new base of 65280 rather than the
    // former one.
    EXPECT_EQ(FQHeaderColor().Highlight(), ColLighten(65280, 0.2));
    EXPECT_EQ(FQMenuColor().Base(), oldMenu);
    EXPECT_EQ(cCustomMenuFontColor1, clBlack);
    // Even a configured font colour passes through the contrast rule, measured against the
    // background of its own state.
    EXPECT_EQ(FQMenuColor().HighlightFont(),
              ColGetMinContrast(FQMenuColor().Highlight(), 8421504, 0.35));
    EXPECT_EQ(GetFQColor(cciFrame, 0), ColDarken(255, 0.5));
    YRKComCtrls::SetMessageDlgHook({});
}

// ---- style manager ----

TEST(GraphicProcStyle, RegisteredControlsAreToldInOrderUntilFreed) {
    TFqStyle* style = FqStyle();
    // The program has one style manager; constructing a second one throws and must leave the first
    // usable, as the rest of the test shows.
    EXPECT_THROW(TFqStyle second, ESingletonException);

    QStringList calls;
    // On the heap, so it can be freed in the middle of the test while the second control lives on.
    auto first = std::make_unique<QWidget>();
    first->setObjectName(QStringLiteral("first"));
    QWidget second;
    style->AddControl(first.get(), [&](TFqStyle* Sender) {
        EXPECT_EQ(Sender, style);
        calls << QStringLiteral("first");
    });
    style->AddControl(&second, [&](TFqStyle*) { calls << QStringLiteral("second"); });
    // Asks for neighbouring positions rather than 0 and 1, because other controls may already be
    // registered.
    EXPECT_EQ(style->IndexOfControl(&second), style->IndexOfControl(first.get()) + 1);

    // Setting a style calls each handler of this test once, in the order of registration.
    style->SetFluvonStyle(fqs9);
    EXPECT_EQ(calls, QStringList({QStringLiteral("first"), QStringLiteral("second")}));

    calls.clear();
    // Freeing the widget is enough to end its registration; no DelControl is needed, and the next
    // change reaches just the second handler.
    first.reset();
    style->SetFluvonStyle(fqsHtml);
    EXPECT_EQ(calls, QStringList({QStringLiteral("second")}));
    EXPECT_EQ(style->FluvonStyle(), fqsHtml);

    // The explicit way out, for a control that lives on. Its index becomes -1.
    style->DelControl(&second);
    EXPECT_EQ(style->IndexOfControl(&second), -1);
    calls.clear();
    style->SetWantFluvon6Style(style->WantFluvon6Style());
    EXPECT_TRUE(calls.isEmpty());
}

TEST(GraphicProcStyle, ClassicApplicationStyleWantsTheClassicLook) {
    TFqStyle* style = FqStyle();
    // Kept by name, because QApplication deletes the old style object when a new one is set.
    const QString oldStyle = QApplication::style()->name();
    // The test needs a start in another style than the classic one, otherwise there would be no
    // change to observe.
    ASSERT_NE(oldStyle.toLower(), QStringLiteral("windows"));
    EXPECT_TRUE(IsXPThemeActive());
    EXPECT_FALSE(style->WantFluvon6Style());

    QWidget control;
    int told = 0;
    style->AddControl(&control, [&](TFqStyle*) { ++told; });
    // The style change reaches the manager through the application's events.
    QApplication::setStyle(QStringLiteral("Windows"));
    EXPECT_FALSE(IsXPThemeActive());
    EXPECT_TRUE(style->WantFluvon6Style());
    // One change of style, one call. Changing back below makes it two.
    EXPECT_EQ(told, 1);
    QApplication::setStyle(oldStyle);
    EXPECT_TRUE(IsXPThemeActive());
    EXPECT_FALSE(style->WantFluvon6Style());
    EXPECT_EQ(told, 2);
}

// ---- texts with Greek tags ----

TEST(GraphicProcGreek, NextPartSeparatesTagsFromText) {
    // Text goes in, Part is the leading piece that is all tags or all plain text, and Rest is what
    // stays in the text. Neighbouring tags form one part. The case of the first letter chooses
    // between Delta and delta, whereas DEG is taken like deg, and an unknown tag such as <mu>
    // remains plain text.
    struct {
        const char16_t* Text;
        bool Greek;
        const char16_t* Part;
        const char16_t* Rest;
    } cases[] = {
        {u"<Delta>p", true, u"\u0394", u"p"},
        {u"<delta>p", true, u"\u03B4", u"p"},
        {u"<alpha><beta>x<gamma>", true, u"\u03B1\u03B2", u"x<gamma>"},
        {u"dp<deg>", false, u"dp", u"<deg>"},
        {u"<DEG>C", true, u"\u00B0", u"C"},
        {u"<d>p", true, u"\u2202", u"p"},
        {u"<Omega>", true, u"\u03A9", u""},
        {u"<sigma><Sigma>", true, u"\u03C3\u03A3", u""},
        {u"<mu> < 3", false, u"<mu> < 3", u""},
        {u"plain", false, u"plain", u""},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf16(c.Text);
        // Preset to the opposite of the expected value, so the check fails if the function leaves
        // the flag untouched.
        bool greek = !c.Greek;
        QString part;
        GetNextSubStr(text, greek, part);
        EXPECT_EQ(greek, c.Greek) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(part, QString::fromUtf16(c.Part));
        EXPECT_EQ(text, QString::fromUtf16(c.Rest));
    }
}

TEST(GraphicProcGreek, CaretStepsOverWholeTags) {
    const QString s = QStringLiteral("a<alpha>b<mu>c");
    // Index 7 is the closing ">" of the tag that begins at 1, and the caret moves there.
    EXPECT_EQ(GreekBefore(s, 7), 1);   // before the ">" of <alpha>
    EXPECT_EQ(GreekBefore(s, 12), 12); // <mu> is no tag (the table says my)
    // Inside the tag but not at its ">", so the position stays as it is; the same goes for a
    // position behind the end of the text.
    EXPECT_EQ(GreekBefore(s, 5), 5);
    EXPECT_EQ(GreekBefore(s, 99), 99);
    // A ">" that closes no tag is an ordinary character.
    EXPECT_EQ(GreekBefore(QStringLiteral("x>"), 1), 1);
}

TEST(GraphicProcGreek, TextWithoutTagsDrawsAsPlainTextOutput) {
    const QString text = QStringLiteral("Druck p1");
    QImage drawn = WhiteImage(200, 40);
    // Copied while still white; QImage shares its data until one of the two is painted on.
    QImage plain = drawn;
    {
        QPainter p(&drawn);
        p.setFont(TestFont());
        // Ellipsis is on, but the text fits, so the result is true and nothing is shortened.
        EXPECT_TRUE(DrawGreekText(text, p, {5, 3, 195, 38}, false, taLeftJustify, true));
    }
    {
        QPainter p(&plain);
        p.setFont(TestFont());
        // drawText with a point places the baseline, so the ascent is added to the top edge of 3
        // used above.
        p.drawText(QPoint(5, 3 + QFontMetrics(TestFont(), &plain).ascent()), text);
    }
    // Makes sure something was drawn at all; two white images would be equal as well.
    EXPECT_FALSE(InkBounds(drawn).isEmpty());
    EXPECT_EQ(drawn, plain);
}

TEST(GraphicProcGreek, TagsDrawAsTheirLettersInTheSameFont) {
    QImage tagged = WhiteImage(200, 40);
    QImage letters = tagged;
    {
        QPainter p(&tagged);
        p.setFont(TestFont());
        // Mixes tags and plain parts in one line, so a wrong advance between the parts would shift
        // the letters behind them.
        DrawGreekText(QStringLiteral("<Delta>p = 3 <deg>C"), p, {0, 0, 200, 40}, false,
                      taLeftJustify, false);
    }
    {
        QPainter p(&letters);
        p.setFont(TestFont());
        DrawGreekText(QStringLiteral("\u0394p = 3 \u00B0C"), p, {0, 0, 200, 40}, false,
                      taLeftJustify, false);
    }
    EXPECT_EQ(tagged, letters);
}

TEST(GraphicProcGreek, ExtentCountsTheShownLettersPerLine) {
    QImage image = WhiteImage(10, 10);
    QPainter p(&image);
    p.setFont(TestFont());
    const QFontMetrics fm(TestFont(), &image);
    const QSize one = GetGreekTextExtent(QStringLiteral("<alpha>bc"), p);
    // The tag counts as the one letter it shows. Width and height come from the font metrics of
    // the same paint device.
    EXPECT_EQ(one, QSize(fm.horizontalAdvance(QStringLiteral("\u03B1bc")), fm.height()));
    // A trailing line break adds no line.
    const QSize two = GetGreekTextExtent(QStringLiteral("short\nmuch longer line\n"), p);
    EXPECT_EQ(two,
              QSize(fm.horizontalAdvance(QStringLiteral("much longer line")), 2 * fm.height()));
    // A carriage return with line feed is one break, so this makes two lines and not three.
    EXPECT_EQ(GetFormatTextExtent(QStringLiteral("short\r\nx"), p).height(), 2 * fm.height());

    QFont bold = TestFont();
    bold.setBold(true);
    bold.setPixelSize(20);
    const QSize ext =
        GetExtGreekTextExtent(QStringLiteral("a Wert b"), p, QStringLiteral("wert"), bold);
    EXPECT_EQ(ext.width(),
              fm.horizontalAdvance(QStringLiteral("a ")) +
                  QFontMetrics(bold, &image).horizontalAdvance(QStringLiteral("Wert")) +
                  fm.horizontalAdvance(QStringLiteral(" b")));
    EXPECT_EQ(ext.height(), QFontMetrics(bold, &image).height());
}

TEST(GraphicProcGreek, EllipsisShortensATooWideLine) {
    QImage image = WhiteImage(300, 40);
    QPainter p(&image);
    p.setFont(TestFont());
    const QString text = QStringLiteral("A caption far too wide for its rectangle");
    const TRect rect{0, 0, 80, 40};
    // False reports that the text had to be shortened.
    EXPECT_FALSE(DrawGreekText(text, p, rect, false, taLeftJustify, true));
    // right() is the last inked column, so for a rectangle ending at 80 it may be 79 at most.
    EXPECT_LE(InkBounds(image).right(), rect.Right - 1);
    // Without ellipsis nothing is shortened (the text is clipped).
    EXPECT_TRUE(DrawGreekText(text, p, rect, false, taLeftJustify, false));
}

TEST(GraphicProcGreek, AlignmentAndWordWrapPlaceTheText) {
    const QFontMetrics fm(TestFont());
    const QString word = QStringLiteral("Wert");
    QImage right = WhiteImage(200, 60);
    {
        QPainter p(&right);
        p.setFont(TestFont());
        DrawGreekText(word, p, {0, 0, 200, 60}, false, taRightJustify, false);
    }
    const QRect ink = InkBounds(right);
    // The word is short enough to fit into the last 50 pixels; with left alignment the ink would
    // start near 0.
    EXPECT_GT(ink.left(), 150);
    EXPECT_LE(ink.right(), 199);

    const QString words = QStringLiteral("eins zwei drei vier");
    // Wide enough for two of the four words, so wrapping must start at least one further line.
    const int narrow = fm.horizontalAdvance(QStringLiteral("eins zwei "));
    QImage wrapped = WhiteImage(200, 100);
    QImage single = wrapped;
    {
        QPainter p(&wrapped);
        p.setFont(TestFont());
        DrawGreekText(words, p, {0, 0, narrow, 100}, true, taLeftJustify, false);
    }
    {
        QPainter p(&single);
        p.setFont(TestFont());
        DrawGreekText(words, p, {0, 0, narrow, 100}, false, taLeftJustify, false);
    }
    // Wrapped text leaves ink below the height of one line. The same text without wrapping stays
    // within it, although it is too wide.
    EXPECT_GT(InkBounds(wrapped).bottom(), fm.height());
    EXPECT_LT(InkBounds(single).bottom(), fm.height());
}

TEST(GraphicProcGreek, HighlightedWordsGetTheirBackground) {
    const QColor yellow(255, 255, 0);
    QImage marked = WhiteImage(200, 30);
    QImage unmarked = marked;
    QFont bold = TestFont();
    bold.setBold(true);
    {
        QPainter p(&marked);
        p.setFont(TestFont());
        // The words to mark are separated by blanks, found in any case, and need not follow the
        // order of the text.
        ExtDrawGreekText(QStringLiteral("Druck und Temperatur"), p, {0, 0, 200, 30}, false,
                         taLeftJustify, false, QStringLiteral("TEMPERATUR druck"), bold,
                         FromQColor(yellow));
    }
    {
        QPainter p(&unmarked);
        p.setFont(TestFont());
        // clNone as background colour marks the words by their font alone.
        ExtDrawGreekText(QStringLiteral("Druck und Temperatur"), p, {0, 0, 200, 30}, false,
                         taLeftJustify, false, QStringLiteral("TEMPERATUR druck"), bold, clNone);
    }
    int yellowPixels = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            yellowPixels += QColor(marked.pixel(x, y)) == yellow;
    // A loose lower limit, as letters and their smoothed edges cover part of the background.
    EXPECT_GT(yellowPixels, 50);
    // The marked "Druck" starts at the top left corner, so this pixel lies in its background and
    // not in a letter.
    EXPECT_EQ(QColor(marked.pixel(1, 1)), yellow);
    EXPECT_NE(QColor(unmarked.pixel(1, 1)), yellow);
}

// ---- painting ----

TEST(GraphicProcPaint, GradientBandsRunFromStartToEnd) {
    QImage image = WhiteImage(40, 40);
    QPainter p(&image);
    // With two bands the first row has exactly the start colour and the last row exactly the end
    // colour.
    DrawGradient(p, {0, 0, 40, 40}, RGBToColor(0, 0, 0), RGBToColor(200, 100, 0), 2, true, 0);
    EXPECT_EQ(QColor(image.pixel(5, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(image.pixel(5, 39)), QColor(200, 100, 0));

    // Horizontal with a total width: the colour follows x on the canvas, so
    // two neighbouring rectangles make one gradient.
    DrawGradient(p, {0, 0, 20, 10}, RGBToColor(0, 0, 0), RGBToColor(200, 0, 0), 4, false, 40);
    DrawGradient(p, {20, 0, 40, 10}, RGBToColor(0, 0, 0), RGBToColor(200, 0, 0), 4, false, 40);
    EXPECT_EQ(QColor(image.pixel(0, 5)), QColor(0, 0, 0));
    // Four bands over the total width of 40 are 10 pixels each: x = 25 lies in band 2 and gets 200
    // * 2 / 4 = 100, x = 35 in band 3 and gets 150. The second rectangle carries on at x = 20
    // instead of starting again at black.
    EXPECT_EQ(QColor(image.pixel(25, 5)), QColor(100, 0, 0));
    EXPECT_EQ(QColor(image.pixel(35, 5)), QColor(150, 0, 0));

    // Equal colours leave no difference to divide into steps; the rectangle is simply filled.
    DrawGradient(p, {0, 20, 40, 40}, clRed, clRed, 16, true, 0);
    EXPECT_EQ(QColor(image.pixel(20, 30)), QColor(255, 0, 0));
}

TEST(GraphicProcPaint, RoundEdgeMixesColourAndBackground) {
    QImage image = WhiteImage(10, 10);
    QPainter p(&image);
    const TColor color = RGBToColor(0, 0, 200);
    DrawRoundEdge(p, clWhite, color, {2, 3});
    p.end();
    EXPECT_EQ(FromQColor(image.pixel(2, 3)), color);
    EXPECT_EQ(FromQColor(image.pixel(3, 3)), color);
    // The factor leads from the colour to the background: for red 0 + 255 * 0.865 gives 221, for
    // blue 200 + 55 * 0.865 gives 248. The expected pixels are counted from the corner at 2,3, and
    // five columns to its right the background is untouched.
    EXPECT_EQ(FromQColor(image.pixel(4, 3)), ColMix(color, clWhite, 0.865));
    EXPECT_EQ(FromQColor(image.pixel(2, 7)), ColMix(color, clWhite, 0.245));
    EXPECT_EQ(FromQColor(image.pixel(3, 4)), ColMix(color, clWhite, 0.776));
    EXPECT_EQ(FromQColor(image.pixel(7, 3)), clWhite);
}

TEST(GraphicProcPaint, ButtonFramesReturnTheirInside) {
    QImage image = WhiteImage(30, 30);
    QPainter p(&image);
    const TRect r{0, 0, 30, 20};
    // The returned rectangle is what remains for the content, here two pixels less on each side.
    EXPECT_EQ(DrawButtonFrame(p, r, dbsUp, false, true), (TRect{2, 2, 28, 18}));
    p.end();
    // Raised: light top-left, dark bottom-right; the inside filled with the face.
    EXPECT_EQ(FromQColor(image.pixel(5, 0)), ColorToRGB(cl3DLight));
    // Row 19 is the last one of the frame, as Bottom = 20 lies one past it.
    EXPECT_EQ(FromQColor(image.pixel(5, 19)), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(FromQColor(image.pixel(10, 10)), ColorToRGB(clBtnFace));
    p.begin(&image);
    EXPECT_EQ(DrawButtonFrame(p, r, dbsDown, true, false), (TRect{1, 1, 29, 19}));
    p.end();
    // Sunken swaps the sides: shadow at the top, highlight at the bottom.
    EXPECT_EQ(FromQColor(image.pixel(5, 0)), ColorToRGB(clBtnShadow));
    EXPECT_EQ(FromQColor(image.pixel(5, 19)), ColorToRGB(clBtnHighlight));
    p.begin(&image);
    EXPECT_EQ(DrawButtonFrame(p, r, dbsBlackFlat, false, false), (TRect{1, 1, 29, 19}));
    // Without a frame the whole rectangle is left for the content.
    EXPECT_EQ(DrawButtonFrame(p, r, dbsFlat, false, false), r);
}

TEST(GraphicProcPaint, ArrowsDiceAndSignsUseThePenColour) {
    QImage image = WhiteImage(40, 40);
    QPainter p(&image);
    p.setPen(Qt::black);
    // A width of 9 and a height of 5 fit an arrow whose rows grow by two pixels: 1, 3, 5, 7, 9.
    PaintArrow(p, {0, 0, 9, 5}, dirUp);
    p.end();
    // Apex of one pixel at the top, five rows down to the full width.
    EXPECT_EQ(InkBounds(image), QRect(0, 0, 9, 5));
    EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(255, 255, 255));

    QImage die = WhiteImage(24, 24);
    p.begin(&die);
    p.setPen(Qt::black);
    // One pip sits in the centre; the place of a corner pip must remain white.
    PaintDie(p, {0, 0, 24, 24}, 1);
    p.end();
    EXPECT_EQ(die.pixel(12, 12), qRgb(0, 0, 0));
    EXPECT_EQ(die.pixel(4, 4), qRgb(255, 255, 255));

    QImage signs = WhiteImage(20, 20);
    p.begin(&signs);
    p.setPen(Qt::blue);
    PaintMinus(p, {0, 0, 20, 20});
    p.end();
    // A bar of two pixels in the middle of 20 rows, that is rows 9 and 10, over the full width.
    EXPECT_EQ(InkBounds(signs), QRect(0, 9, 20, 2));
    p.begin(&signs);
    p.setPen(Qt::blue);
    PaintPlus(p, {0, 0, 20, 20});
    p.end();
    // Painted over the minus, the plus adds the upright bar, so the ink now fills the whole
    // square.
    EXPECT_EQ(InkBounds(signs), QRect(0, 0, 20, 20));
    EXPECT_EQ(signs.pixel(10, 0), qRgb(0, 0, 255));
}

TEST(GraphicProcPaint, ThemedPartsAndPicturesDraw) {
    QImage image = WhiteImage(40, 40);
    QPainter p(&image);
    DrawXPButton(p, dbsFlat, {0, 0, 40, 16});
    // The flat button runs from the colour of cciToolButton1 at the top to that of cciToolButton2
    // in the last row, the same values the scheme test expects for these roles.
    EXPECT_EQ(QColor(image.pixel(5, 0)), QColor(247, 249, 247));
    EXPECT_EQ(QColor(image.pixel(5, 15)), QColor(243, 242, 235));
    DrawXPButton(p, dbsUp, {0, 20, 40, 40});
    DrawXPCheckBox(p, dcsHover, cbChecked, {0, 0, 16, 16});
    DrawXPRadioButton(p, dcsDisabled, cbUnchecked, {20, 0, 36, 16});
    p.end();
    EXPECT_GT(ScrollBarWidth(), 0);
    // A width of 0 is accepted, so the test also holds where there is no task bar.
    EXPECT_TRUE(GetTaskBarRect().Width() >= 0);

    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Changes the image in place to exactly the size asked for; the 2 : 1 proportion of the
    // picture is not kept.
    ResizePng(picture, 10, 7);
    EXPECT_EQ(picture.size(), QSize(10, 7));
}

} // namespace GraphicProcTest
