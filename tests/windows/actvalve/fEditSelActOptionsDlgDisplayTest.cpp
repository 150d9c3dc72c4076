// The options of the actuator selection as a person sees them, on a real X
// display at their designed client size: every caption, hint and button
// whole, the threshold edits wide enough for their values beside the unit,
// typing reaching the edits and both manufacturer lists. Pictures go to the
// build's test-artefacts folder.
#include "windows/actvalve/fEditSelActOptionsDlg.h"

#include "base/controls/NumEdit.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMAVActuator.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using WindowOnScreenChecks::ClippedBy;

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(Name);
}

// Texts that do not fit the control that shows them, and shown controls
// that stick out of their parent.
QStringList CutTexts(const QWidget& Window) {
    QStringList cut;
    const auto name = [](const QWidget* W, const QString& Text) {
        return QStringLiteral("%1 \"%2\"").arg(W->objectName(), Text);
    };
    for (const QAbstractButton* button : Window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // Push buttons may be narrower than their style's least width.
        const int needed = qobject_cast<const QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        if (needed > button->width()) cut << name(button, button->text());
    }
    for (const QLabel* label : Window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect room = label->contentsRect();
        const bool fits =
            label->wordWrap()
                ? label->heightForWidth(label->width()) <= label->height()
                : label->fontMetrics().horizontalAdvance(label->text()) <= room.width();
        if (!fits) cut << name(label, label->text());
    }
    for (const QGroupBox* group : Window.findChildren<QGroupBox*>()) {
        if (!group->isVisible()) continue;
        if (group->fontMetrics().horizontalAdvance(group->title()) + 16 > group->width())
            cut << name(group, group->title());
    }
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        if (!child->isVisible() || !child->parentWidget() || child->isWindow()) continue;
        if (!child->parentWidget()->rect().contains(child->geometry()))
            cut << name(child, QStringLiteral("outside its parent"));
    }
    return cut;
}

void FillMakers() {
    TClientDataSet* table = DMAVActuator::DataModuleAVActuator()->FAVActManufacturer;
    table->SetLogChanges(false);
    table->SetFiltered(false);
    table->EmptyDataSet();
    int id = 0;
    for (const char* maker : {"Armaturenwerk Nord", "Bergmann Antriebe", "Castell Automation",
                              "Delta Stellgeraete", "Engel & Soehne"}) {
        table->Append();
        table->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(++id);
        table->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetAsString(QString::fromLatin1(maker));
        table->Post();
    }
}

TEST(ActSelOptionsOnDisplay, EveryPageShowsItsTextsWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    TSettingsTestFolders folders;
    FillMakers();
    TFormEditActSelOptionsDlg dialog;
    dialog.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    dialog.SetDriveMedium(drPneumatic);
    TStringList favorites(true);
    favorites.Add(QStringLiteral("Castell Automation"));
    dialog.SetFavorites(favorites);
    dialog.SetHelpFileName(QStringLiteral("FLUVON.CHM"));
    dialog.SetStartPage(dialog.cxTabSheetThresholds);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(TestWait::Exposed(&dialog));
    ASSERT_TRUE(TestWait::Active(&dialog));
    EXPECT_EQ(dialog.size(), QSize(dialog.Scale(534), dialog.Scale(511)));

    // Thresholds: each edit holds its longest value beside its unit.
    ASSERT_EQ(dialog.PageControlMain()->currentWidget(), dialog.cxTabSheetThresholds);
    EXPECT_EQ(CutTexts(dialog), QStringList());
    for (TFQNumEdit* edit : dialog.cxTabSheetThresholds->findChildren<TFQNumEdit*>()) {
        const std::string name = edit->objectName().toStdString();
        EXPECT_EQ(ClippedBy(edit, dialog.cxTabSheetThresholds), QString()) << name;
        EXPECT_GE(edit->contentsRect().width(),
                  edit->fontMetrics().horizontalAdvance(QStringLiteral("-1000")) + 6)
            << name;
        // The unit stands to the right of the edit, whole and apart from it.
        QLabel* unit = nullptr;
        for (QLabel* label :
             edit->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->text() == QStringLiteral("%") &&
                qAbs(label->geometry().center().y() - edit->geometry().center().y()) < 4)
                unit = label;
        ASSERT_NE(unit, nullptr) << name;
        EXPECT_GE(unit->x(), edit->geometry().right()) << name;
        EXPECT_EQ(ClippedBy(unit, dialog.cxTabSheetThresholds), QString()) << name;
    }
    EXPECT_TRUE(
        dialog.grab().save(Artefact(QStringLiteral("FormEditActSelOptionsDlg-thresholds.png"))));
    dialog.cxCalcEditMLower->setFocus(Qt::TabFocusReason);
    dialog.cxCalcEditMLower->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("103"));
    EXPECT_EQ(dialog.cxCalcEditMLower->text(), QStringLiteral("103"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cxCalcEditMWarn);
    EXPECT_EQ(double(dialog.cxCalcEditMLower->Value()), 103);

    // Favourites: the keyboard walks the available makers and moves one over.
    dialog.TreeViewMain()->setCurrentItem(dialog.TreeViewMain()->topLevelItem(0));
    ASSERT_EQ(dialog.PageControlMain()->currentWidget(), dialog.cxTabSheetFavorites);
    EXPECT_EQ(CutTexts(dialog), QStringList());
    for (const QListWidget* list : {dialog.SrcList, dialog.DstList})
        for (int row = 0; row < list->count(); ++row)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 6,
                      list->viewport()->width())
                << list->item(row)->text().toStdString();
    dialog.SrcList->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.SrcList, Qt::Key_Home);
    QTest::keyClick(dialog.SrcList, Qt::Key_Down);
    EXPECT_EQ(dialog.SrcList->currentItem()->text(), QStringLiteral("Bergmann Antriebe"));
    QTest::keyClick(dialog.SrcList, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.IncludeBtn);
    QTest::keyClick(dialog.IncludeBtn, Qt::Key_Space);
    ASSERT_EQ(dialog.DstList->count(), 2);
    EXPECT_EQ(dialog.DstList->item(0)->text(), QStringLiteral("Bergmann Antriebe"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.SrcList) << "back to the available makers";
    for (int i = 0; i < 6 && QApplication::focusWidget() != dialog.DstList; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.DstList);
    QTest::keyClick(dialog.DstList, Qt::Key_End);
    EXPECT_EQ(dialog.DstList->currentItem()->text(), QStringLiteral("Castell Automation"));
    EXPECT_TRUE(
        dialog.grab().save(Artefact(QStringLiteral("FormEditActSelOptionsDlg-favorites.png"))));

    // Supply pressures.
    dialog.TreeViewMain()->setCurrentItem(dialog.TreeViewMain()->topLevelItem(2));
    ASSERT_EQ(dialog.PageControlMain()->currentWidget(), dialog.cxTabSheetAirTorque);
    EXPECT_EQ(CutTexts(dialog), QStringList());
    dialog.cxCheckBoxConsiderApp->setFocus(Qt::TabFocusReason);
    const bool before = dialog.cxCheckBoxConsiderApp->isChecked();
    QTest::keyClick(dialog.cxCheckBoxConsiderApp, Qt::Key_Space);
    EXPECT_NE(dialog.cxCheckBoxConsiderApp->isChecked(), before);
    EXPECT_TRUE(
        dialog.grab().save(Artefact(QStringLiteral("FormEditActSelOptionsDlg-supply.png"))));
    dialog.ButtonCancel()->click();
}

} // namespace
