// The calculator as a person uses it, on a real X display: typed keys reach
// the key pad and the converter grid, no caption is cut, the display has
// room for its longest number, and Tab walks the controls that take the
// focus. A picture of the window is left in the build's test-artefacts folder.
#include "core/document/FCalculator.h"

#include "base/rtl/FormatSettings.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/core/document/CalculatorTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(CalculatorOnDisplay, TypedKeysArriveAndEveryCaptionAndNumberFits) {
    FLUVON_RUN_ON_X_DISPLAY();
    TSettingsTestFolders folders;
    Rtl::FormatSettings() = TFormatSettings::Invariant();
    Rtl::FormatSettings().ThousandSeparator = u',';
    QPointer<TFormCalculator> calculator = new TFormCalculator;
    calculator->SetWantApplyButton(true);
    calculator->NewMem(QStringLiteral("Druck"), 0, 12.5);
    calculator->NewMem(QStringLiteral("Temperatur"), 0, -40);
    calculator->AddFormula(QStringLiteral("Leistung"), QStringLiteral("Druck * 2 + sin 90"));
    calculator->ShowMemoryPanel(true);
    calculator->show();
    calculator->activateWindow();
    ASSERT_TRUE(TestWait::Active(calculator));

    // Typing reaches the key pad whatever control has the focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("12+3*4="));
    EXPECT_EQ(calculator->LabelDisplay()->text(), QStringLiteral("24"));

    // The longest mantissa and exponent fit.
    const QFontMetrics display(calculator->LabelDisplay()->font());
    EXPECT_LE(display.horizontalAdvance(QStringLiteral("-888,888,888,888")),
              calculator->LabelDisplay()->contentsRect().width());
    EXPECT_LE(calculator->LabelExponent()->fontMetrics().horizontalAdvance(QStringLiteral("-99")),
              calculator->LabelExponent()->width());
    calculator->SetValue(-123456789012.0L);
    EXPECT_EQ(calculator->LabelDisplay()->text(), QStringLiteral("-123,456,789,012"));
    EXPECT_EQ(CutCaptions(*calculator), QStringList());

    // Tab walks the lists, the formula edit and the buttons, never the key pad.
    QStringList walk;
    calculator->PageControl()->tabBar()->setFocus();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk << QApplication::focusWidget()->objectName();
    }
    const QStringList expected{
        QStringLiteral("ListViewMem"),      QStringLiteral("ListViewFormula"),
        QStringLiteral("EditFormula"),      QStringLiteral("ButtonFormulaNew"),
        QStringLiteral("ButtonFormulaDel"), QStringLiteral("ButtonFormulaCalc"),
        QStringLiteral("ButtonPanel"),      QStringLiteral("ButtonApply"),
        QStringLiteral("ButtonClose")};
    EXPECT_EQ(walk.mid(0, expected.size()), expected) << walk.join(u' ').toStdString();

    // Typing into the formula edit stays there.
    calculator->ListViewFormula()->setCurrentItem(calculator->ListViewFormula()->topLevelItem(0));
    QTest::mouseClick(calculator->EditFormula(), Qt::LeftButton);
    calculator->EditFormula()->end(false);
    QTest::keyClicks(calculator->EditFormula(), QStringLiteral("+1"));
    EXPECT_EQ(calculator->FormulaText(0), QStringLiteral("Druck * 2 + sin 90+1"));
    EXPECT_EQ(calculator->LabelDisplay()->text(), QStringLiteral("-123,456,789,012"));

    calculator->SetValue(-1.25E-88L);
    EXPECT_EQ(calculator->LabelExponent()->text(), QStringLiteral("-88"));
    EXPECT_EQ(CutCaptions(*calculator), QStringList());
    const QString file =
        QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(QStringLiteral("calculator.png"));
    EXPECT_TRUE(calculator->grab().save(file)) << file.toStdString();

    // The converter: a value typed into a row converts the others.
    calculator->PageControl()->setCurrentIndex(1);
    calculator->SetQuantity(qTemperature);
    QTableWidget* grid = calculator->sgUnits();
    const int kelvin = grid->findItems(QStringLiteral("K"), Qt::MatchExactly).value(0)->row();
    const int celsius = grid->findItems(QStringLiteral("°C"), Qt::MatchExactly).value(0)->row();
    grid->setFocus();
    grid->setCurrentCell(kelvin, 0);
    for (const QChar c : QStringLiteral("300"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The cell editor hands its text over in a queued call.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->item(celsius, 0)->text(), QStringLiteral("26.85"));
    EXPECT_TRUE(calculator->isVisible()) << "Enter in the grid is the grid's";
    for (int row = 0; row < grid->rowCount(); ++row)
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->item(row, 1)->text()),
                  grid->columnWidth(1));
    EXPECT_GE(calculator->ComboBoxQuantity()->width(),
              calculator->ComboBoxQuantity()->minimumSizeHint().width());
    EXPECT_EQ(CutCaptions(*calculator), QStringList());
    const QString converter = QDir(XvfbDisplay::ArtefactFolder())
                                  .absoluteFilePath(QStringLiteral("calculator-units.png"));
    EXPECT_TRUE(calculator->grab().save(converter)) << converter.toStdString();
    delete calculator;
}

} // namespace
