/*
 * Exercises a file name label that shortens its path to the width it has, and a rotated, shadowed
 * caption label. The fixture gives the first one a fixed path and widths summed from measured
 * parts, then reads back the text, so the expectations follow whatever font is installed. The
 * caption label is rendered into an image, where the bounding boxes of exact colours tell where
 * the caption and its copies landed. That needs text without antialiasing, since blended edge
 * pixels match no colour exactly.
 */
#include "base/controls/YRKStdCtrlsLabels.h"

#include "base/text/StrFuncFiles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKStdCtrlsLabelsTest {

using namespace GraphicProc;

namespace {

const QString cPath = QStringLiteral("C:\\Data\\Projects\\2024\\Plant\\x.dat");

class FileLabelTest : public testing::Test {
protected:
    FileLabelTest() {
        // The separator is set by hand because its default is the platform's path delimiter, which
        // need not split this path.
        fLabel.SetSeparator(QStringLiteral("\\"));
        fLabel.SetFileName(cPath);
        // A shown label gets its resize events at once.
        fLabel.show();
    }
    int W(const QString& S) const { return QFontMetrics(fLabel.font()).horizontalAdvance(S); }
    // A resize to the present size sends no event, so a result at an unchanged width rests on the
    // last setter having recomputed the text itself.
    QString ShownAt(int Width) {
        fLabel.resize(Width, 20);
        return fLabel.text();
    }

    TYRKFileLabel fLabel;
    // Widths of the parts the label always keeps.
    int Head() const { return W(QStringLiteral("C:\\")); }
    int Dots() const { return W(QStringLiteral("...\\")); }
    int Last() const { return W(QStringLiteral("x.dat")); }
};

QRect ColorBox(const QImage& Image, const QColor& Color) {
    // The null box takes on the first matching pixel and then grows; with no match it stays empty,
    // which the tests read as "colour absent".
    QRect box;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixelColor(x, y).rgb() == Color.rgb()) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST_F(FileLabelTest, ShortensFromTheLeftKeepingTheFoldersNextToTheFile) {
    EXPECT_EQ(ShownAt(W(cPath) + 5), cPath);
    // The one spare pixel matters: parts whose sum equals the label width count as too wide. The
    // assertion after it makes sure that a second folder can't fit in this font; otherwise the
    // expected text would not hold.
    const int width = Head() + Dots() + Last() + W(QStringLiteral("Plant\\")) + 1;
    ASSERT_LT(width, Head() + Dots() + Last() + W(QStringLiteral("2024\\Plant\\")));
    fLabel.SetDirection(YRKStdCtrls::drFromLeft);
    EXPECT_EQ(ShownAt(width), QStringLiteral("C:\\...\\Plant\\x.dat"));
}

TEST_F(FileLabelTest, ShortensFromTheRightKeepingTheFoldersNextToTheDrive) {
    const int width = Head() + Dots() + Last() + W(QStringLiteral("Data\\")) + 1;
    ASSERT_LT(width, Head() + Dots() + Last() + W(QStringLiteral("Data\\Projects\\")));
    fLabel.SetDirection(YRKStdCtrls::drFromRight);
    EXPECT_EQ(ShownAt(width), QStringLiteral("C:\\Data\\...\\x.dat"));
}

TEST_F(FileLabelTest, KeepsTheFileNameWhenNothingElseFits) {
    // File name and dots do not fit: the file name alone.
    EXPECT_EQ(ShownAt(Last() + Dots()), QStringLiteral("x.dat"));
    // Dots and file name fit, the drive does not.
    EXPECT_EQ(ShownAt(Last() + Dots() + 1), QStringLiteral("...\\x.dat"));
    // Exact sums fail and one pixel more succeeds. With Last 30, Dots 15 and Head 20, width 45
    // gives the bare file name, 46 to 65 add the dots and 66 brings back the drive.
    EXPECT_EQ(ShownAt(Head() + Dots() + Last()), QStringLiteral("...\\x.dat"));
    // Drive, dots and file name, but no folder.
    EXPECT_EQ(ShownAt(Head() + Dots() + Last() + 1), QStringLiteral("C:\\...\\x.dat"));
}

TEST_F(FileLabelTest, NetworkPathShowsNoDrivePart) {
    fLabel.SetFileName(QStringLiteral("\\\\server\\share\\dir\\x.dat"));
    EXPECT_FALSE(fLabel.FirstPartIsDrive());
    // The two leading backslashes yield two empty parts, followed by server, share, dir and x.dat:
    // six in all.
    EXPECT_EQ(fLabel.Parts().size(), 6);
    EXPECT_TRUE(fLabel.Parts().first().isEmpty());
    const int width = Dots() + Last() + W(QStringLiteral("dir\\")) + 1;
    fLabel.SetDirection(YRKStdCtrls::drFromLeft);
    EXPECT_EQ(ShownAt(width), QStringLiteral("...\\dir\\x.dat"));
    fLabel.SetDirection(YRKStdCtrls::drFromRight);
    EXPECT_EQ(ShownAt(Dots() + Last() + W(QStringLiteral("\\\\server\\")) + 1),
              QStringLiteral("\\\\server\\...\\x.dat"));
}

TEST_F(FileLabelTest, SplitsAtEverySeparatorAndRecomputesOnChanges) {
    fLabel.SetFileName(QStringLiteral("C:\\Data\\"));
    EXPECT_EQ(fLabel.Parts(),
              (QStringList{QStringLiteral("C:"), QStringLiteral("Data"), QString()}));
    EXPECT_TRUE(fLabel.FirstPartIsDrive());
    fLabel.SetFileName(QString());
    EXPECT_EQ(fLabel.Parts(), QStringList{QString()});
    EXPECT_EQ(fLabel.text(), QString());

    fLabel.SetFileName(cPath);
    // Called for the resize alone; the text then has to change through SetSeparator with no
    // further resize.
    ShownAt(Last() + Dots());
    EXPECT_EQ(fLabel.text(), QStringLiteral("x.dat"));
    // Another separator leaves one part: too wide, so it is shown as the file name.
    fLabel.SetSeparator(QStringLiteral("/"));
    EXPECT_EQ(fLabel.Parts().size(), 1);
    EXPECT_EQ(fLabel.text(), cPath);
}

TEST(YRKFileLabel, SeparatorIsThePathDelimiterUnlessSet) {
    TYRKFileLabel label;
    EXPECT_EQ(label.Separator(), QString(StrFunc::cPathDelim));
    label.SetFileName(QStringLiteral("/home/user/x.dat"));
    EXPECT_EQ(label.Parts().size(), 4);
    EXPECT_FALSE(label.FirstPartIsDrive());
}

TEST(YRKRCustomLabel, RotationIsBroughtIntoPlusMinus180) {
    // Whole turns are added or taken off until the angle fits: 540 - 360 = 180, 270 - 360 = -90,
    // 181 - 360 = -179. Both ends are kept, so 180 and -180 stay distinct although they look the
    // same.
    const struct {
        int32_t Set;
        int32_t Stored;
    } cases[] = {{540, 180}, {-540, -180}, {400, 40},  {180, 180}, {-180, -180}, {270, -90},
                 {-270, 90}, {360, 0},     {-30, -30}, {0, 0},     {181, -179}};
    for (const auto& c : cases) {
        TYRKRCustomLabel label;
        label.SetRotation(c.Set);
        EXPECT_EQ(label.Rotation(), c.Stored) << c.Set;
    }
}

TEST(YRKRCustomLabel, TakesTheSizeOfTheRotatedCaption) {
    TYRKRCustomLabel label;
    label.setText(QStringLiteral("Durchfluss"));
    label.SetShadowOffset(2);
    const QFontMetrics metrics(label.font());
    const int w = metrics.horizontalAdvance(label.text());
    const int h = metrics.height();

    label.SetRotation(90);
    // grab() renders the label at once, so the size is read after a paint. A quarter turn swaps
    // the sides and the shadow adds its offset to both: a 70 by 15 text becomes 17 by 72.
    label.grab();
    EXPECT_EQ(label.width(), h + 2);
    EXPECT_EQ(label.height(), w + 2);
    EXPECT_EQ(label.sizeHint(), QSize(h + 2, w + 2));

    label.SetRotation(0);
    label.grab();
    EXPECT_EQ(label.size(), QSize(w + 2, h + 2));
}

TEST(YRKRCustomLabel, DisabledLookDrawsShadowColourOverAHighlightCopy) {
    TYRKRCustomLabel label;
    QFont font = label.font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.setText(QStringLiteral("HH"));
    label.SetColor(clWhite);
    QPalette p = label.palette();
    // Without a group argument the colour goes to the enabled and the disabled palette alike, so
    // black missing later means that the disabled look passes over it.
    p.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(p);
    label.SetShadowColor(clRed);
    label.SetHighlightColor(RGBToColor(0, 0, 255));
    label.SetShadowOffset(2);
    label.SetShadowStyle(sstNormalWithDisable);

    QImage shot = label.grab().toImage();
    EXPECT_TRUE(ColorBox(shot, Qt::red).isEmpty());
    EXPECT_TRUE(ColorBox(shot, Qt::blue).isEmpty());
    const QRect enabled = ColorBox(shot, Qt::black);
    ASSERT_FALSE(enabled.isEmpty());

    label.setEnabled(false);
    shot = label.grab().toImage();
    const QRect caption = ColorBox(shot, Qt::red);
    const QRect copy = ColorBox(shot, Qt::blue);
    EXPECT_TRUE(ColorBox(shot, Qt::black).isEmpty());
    EXPECT_EQ(caption, enabled);
    ASSERT_FALSE(copy.isEmpty());
    // Right and bottom edges are compared because the caption is painted over the copy and can
    // hide part of its left and top.
    EXPECT_EQ(copy.right(), caption.right() + 2);
    EXPECT_EQ(copy.bottom(), caption.bottom() + 2);
}

TEST(YRKRCustomLabel, RaisedLookDrawsHighlightUpLeftAndShadowDownRight) {
    TYRKRCustomLabel label;
    QFont font = label.font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    // The leading blank keeps the up-left copy inside the label.
    label.setText(QStringLiteral(" I"));
    label.SetColor(clWhite);
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(p);
    label.SetShadowColor(clRed);
    label.SetHighlightColor(RGBToColor(0, 0, 255));
    label.SetShadowOffset(2);
    ASSERT_EQ(label.ShadowStyle(), sstRaised);
    QImage shot = label.grab().toImage();
    const QRect caption = ColorBox(shot, Qt::black);
    ASSERT_FALSE(caption.isEmpty());
    // A caption box starting at (8, 5) puts the blue corner at (6, 3), where the caption can't
    // cover it.
    EXPECT_EQ(ColorBox(shot, Qt::blue).topLeft(), caption.topLeft() - QPoint(2, 2));
    EXPECT_EQ(ColorBox(shot, Qt::red).bottomRight(), caption.bottomRight() + QPoint(2, 2));

    label.SetShadowStyle(sstLowered);
    shot = label.grab().toImage();
    EXPECT_EQ(ColorBox(shot, Qt::red).topLeft(),
              ColorBox(shot, Qt::black).topLeft() - QPoint(2, 2));
    EXPECT_EQ(ColorBox(shot, Qt::blue).bottomRight(),
              ColorBox(shot, Qt::black).bottomRight() + QPoint(2, 2));
}

} // namespace YRKStdCtrlsLabelsTest
