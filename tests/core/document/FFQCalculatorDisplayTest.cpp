// The program's calculator and its group dialog as a person uses them, on a
// real X display: the parameters of a page appear under their names, no
// caption is cut, Tab walks the dialog in order, keys and clicks reach its
// lists. Pictures of both windows are left in the build's test-artefacts folder.
#include "core/document/FFQCalculator.h"

#include "base/rtl/FormatSettings.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/core/document/CalculatorTestWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FFQCalculatorDisplayTest {

namespace {

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(Name);
}

TEST(CalculatorGroupsOnDisplay, ChosenPagesShowTheirParametersAndTheDialogIsUsable) {
    FLUVON_RUN_ON_X_DISPLAY();
    TSettingsTestFolders folders;
    Rtl::FormatSettings() = TFormatSettings::Invariant();
    TPagesWindow window;
    window.Binding.Main()->Pressure()->SetValuesParallel(12.5L, isUser, 0, false);
    window.Binding.Main()->Date()->SetShortCaption(QStringLiteral("Datum der Messung"));
    QPointer<TFormFQCalculator> calculator = new TFormFQCalculator;
    calculator->NewMem(QStringLiteral("Leistung"), 0, 4.75L);
    calculator->SetMainForm(&window);
    calculator->ShowMemoryPanel(true);
    calculator->show();
    calculator->activateWindow();
    ASSERT_TRUE(TestWait::Active(calculator));

    // "Auswahl" runs the dialog; a double click and OK choose the first page.
    TFormGroupSelect* dialog = calculator->FormGroupSelect();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_TRUE(TestWait::Exposed(dialog));
        EXPECT_EQ(CutCaptions(*dialog), QStringList());
        // Tab walks the lists, the arrows, the box and OK in their order. The
        // dialog's own focus widget: without a window manager the dialog may
        // not become the active window.
        dialog->activateWindow();
        dialog->ListBoxSections()->setFocus();
        QStringList walk{dialog->focusWidget()->objectName()};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            walk << dialog->focusWidget()->objectName();
        }
        EXPECT_EQ(walk, (QStringList{"ListBoxSections", "SpeedButtonAdd", "SpeedButtonDel",
                                     "ListBoxSelection", "CheckBoxStandard", "ButtonOK"}))
            << walk.join(u' ').toStdString();
        QListWidget* sections = dialog->ListBoxSections();
        const QRect first = sections->visualItemRect(sections->item(0));
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(sections->viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_EQ(dialog->ListBoxSelection()->count(), 2);
        EXPECT_TRUE(dialog->grab().save(Artefact(QStringLiteral("calculator-groups.png"))));
        // Delete in the chosen list removes the selected entry, the box follows.
        dialog->ListBoxSelection()->setFocus();
        dialog->ListBoxSelection()->setCurrentRow(0);
        QTest::keyClick(dialog->ListBoxSelection(), Qt::Key_Delete);
        EXPECT_FALSE(dialog->CheckBoxStandard()->isChecked());
        // The box spans its cell: a person clicks its square.
        QCheckBox* standard = dialog->CheckBoxStandard();
        QStyleOptionButton option;
        option.initFrom(standard);
        const QRect square =
            standard->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, standard);
        QTest::mouseClick(standard, Qt::LeftButton, {}, square.center());
        EXPECT_TRUE(dialog->CheckBoxStandard()->isChecked());
        QTest::mouseClick(dialog->ButtonOK(), Qt::LeftButton);
    });
    QTest::mouseClick(calculator->ButtonGroups(), Qt::LeftButton);
    EXPECT_TRUE(checked);
    // Without a window manager nobody hands the focus back after the dialog.
    calculator->activateWindow();
    ASSERT_TRUE(TestWait::Active(calculator));
    ASSERT_NE(QApplication::focusWidget(), nullptr);

    QTreeWidget* memory = calculator->ListViewMem();
    ASSERT_EQ(memory->topLevelItemCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << memory->topLevelItem(i)->text(0);
    EXPECT_EQ(names, (QStringList{"Leistung", "p1", "DatumderMessung"}));
    // Names and values have room in their columns, beside the margins the
    // list keeps on either side of a cell's text.
    const int margins =
        2 * (memory->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, memory) + 1);
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(memory->fontMetrics().horizontalAdvance(memory->topLevelItem(i)->text(c)) +
                          margins,
                      memory->columnWidth(c))
                << memory->topLevelItem(i)->text(c).toStdString();
    EXPECT_EQ(CutCaptions(*calculator), QStringList());
    // Typing still reaches the key pad, and a value recalls into the display.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3*4="));
    EXPECT_EQ(calculator->LabelDisplay()->text(), QStringLiteral("12"));
    const QRect pressure = memory->visualItemRect(memory->topLevelItem(1));
    // A double click is a click and then the second press.
    QTest::mouseClick(memory->viewport(), Qt::LeftButton, {}, pressure.center());
    QTest::mouseDClick(memory->viewport(), Qt::LeftButton, {}, pressure.center());
    EXPECT_EQ(calculator->LabelDisplay()->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(calculator->grab().save(Artefact(QStringLiteral("calculator-memory-groups.png"))));
    delete calculator.data();
}

} // namespace

} // namespace FFQCalculatorDisplayTest
