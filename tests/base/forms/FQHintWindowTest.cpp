/*
 * Checks the hint window that takes the place of Qt's tool tips: a help event sent to a widget
 * leads to a translated text with Greek letters in a window fitted to it, and a mouse press hides
 * it. HintWindow() gives the one window shared by the tests, so a test that shows it must also see
 * it hidden again. Sizes and pictures are compared using separate windows and a painter on a
 * one-pixel pixmap.
 */
#include "base/forms/FQHintWindow.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQHintWindowTest {

namespace {

// Translates one German hint; every other text stays.
class TTranslatorScope {
public:
    // The translator is global, so the destructor takes it out again and later tests see their
    // texts unchanged.
    TTranslatorScope() {
        Rtl::SetTranslator([](const QString& S) {
            return S == QStringLiteral("<alpha> Wert") ? QStringLiteral("<alpha> value") : S;
        });
    }
    ~TTranslatorScope() { Rtl::SetTranslator(nullptr); }
};

// Only the painter's font matters for the measurement, so one pixel is enough to paint on.
int GreekWidth(const QString& Text, const QFont& Font) {
    QPixmap probe(1, 1);
    QPainter canvas(&probe);
    canvas.setFont(Font);
    return GraphicProc::GetGreekTextExtent(Text, canvas).width();
}

// A window of its own, grabbed without being shown, so the visible hint is not disturbed. Equal
// sizes make the images comparable.
QImage Rendered(const QString& Caption, const QSize& Size) {
    TFQHintWindow window;
    window.SetCaption(Caption);
    window.resize(Size);
    return window.grab().toImage();
}

} // namespace

TEST(TFQHintWindow, ToolTipIsTranslatedShowsTheGreekLetterAndFitsItsWidth) {
    TTranslatorScope translator;
    QPushButton button(QStringLiteral("Taste"));
    button.setToolTip(QStringLiteral("<alpha> Wert"));
    button.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    // Sent directly, which spares the test the delay before a tool tip appears.
    QApplication::sendEvent(&button, &help);
    TFQHintWindow* hint = FQHintWindow::HintWindow();
    ASSERT_TRUE(hint->isVisible()) << "our window, not Qt's tool tip";
    EXPECT_EQ(hint->Caption(), QStringLiteral("<alpha> value"));
    // The text as drawn plus 6 pixels. The escaped spelling in the next check is wider, so a
    // window measured with the literal tag would fail.
    EXPECT_EQ(hint->width(), GreekWidth(QStringLiteral("<alpha> value"), hint->font()) + 6);
    EXPECT_LT(hint->width(), GreekWidth(QStringLiteral("&lt;alpha&gt; value"), hint->font()));

    // The tag draws exactly as the letter itself.
    const QImage tagged = Rendered(QStringLiteral("<alpha> value"), hint->size());
    EXPECT_EQ(tagged, Rendered(QString(QChar(0x03B1)) + QStringLiteral(" value"), hint->size()));
    // Without this, two empty pictures would also pass as equal.
    EXPECT_NE(tagged, Rendered(QStringLiteral("a value"), hint->size()));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    EXPECT_FALSE(hint->isVisible());
}

TEST(TFQHintWindow, HintEndingInALineBreakIsOneTextLineLower) {
    TFQHintWindow window;
    QPixmap probe(1, 1);
    QPainter canvas(&probe);
    canvas.setFont(window.font());
    // Umlaut dots and descenders in the sample give the height of a full text line.
    const int line = canvas.fontMetrics().boundingRect(QStringLiteral("AÄgWyr")).height();
    for (const QString& hint : {QStringLiteral("Druck\n"), QStringLiteral("Druck\nTemperatur\n")}) {
        const QRect plain = window.PlainHintRect(300, hint);
        const QRect rect = window.CalcHintRect(300, hint);
        // The plain rectangle counts an empty line after the final break. One line is taken off in
        // both cases, although the second hint has two breaks.
        EXPECT_EQ(rect.height(), plain.height() - line) << hint.toStdString();
    }
    const QString single = QStringLiteral("Druck");
    EXPECT_EQ(window.CalcHintRect(300, single).height(),
              window.PlainHintRect(300, single).height());
}

TEST(TFQHintWindow, WidgetsWithoutHintKeepQtsHandling) {
    QPushButton button(QStringLiteral("Taste"));
    button.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    EXPECT_FALSE(FQHintWindow::HintWindow()->isVisible());
}

} // namespace FQHintWindowTest
