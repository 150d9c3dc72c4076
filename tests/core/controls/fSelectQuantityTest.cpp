#include "core/controls/fSelectQuantity.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSelectQuantityTest {

namespace {

QStringList Names(const QListWidget* List) {
    QStringList names;
    for (int i = 0; i < List->count(); ++i)
        names << List->item(i)->text();
    return names;
}

TEST(FormSelectQuantity, ListsTheShownQuantitiesSortedByName) {
    tVarQuantityParameter parameter;
    parameter.SetCaption(QStringLiteral("Beliebige Groesse"));
    TFormSelectQuantity dialog;
    dialog.SetVarQuantityParameter(&parameter);
    const QStringList names = Names(dialog.YRKListBoxQuantity());
    QStringList shown;
    QStringList hidden;
    for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        (TQuantityArray::GetHide(quantity) ? hidden : shown)
            << TQuantityArray::GetQuantityName(quantity);
    }
    ASSERT_FALSE(hidden.isEmpty());
    EXPECT_EQ(names.size(), shown.size());
    for (const QString& name : hidden) {
        if (shown.contains(name)) continue;
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
    }
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_LE(QString::localeAwareCompare(names[i - 1], names[i]), 0) << i;
    EXPECT_EQ(dialog.YRKListBoxQuantity()->currentRow(), 0);
    EXPECT_EQ(dialog.windowTitle(), parameter.GetHint(ahAuto));
    // At most twenty rows high.
    EXPECT_LE(dialog.YRKListBoxQuantity()->height(),
              21 * dialog.YRKListBoxQuantity()->sizeHintForRow(0) + 20);
}

// The row of the quantity; -1 when it is not listed.
int RowOf(const QListWidget* List, TQuantity Quantity) {
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->data(Qt::UserRole).toInt() == Quantity) return i;
    return -1;
}

TEST(FormSelectQuantity, OkSetsTheChosenQuantityOrNoUnitWithoutAChoice) {
    tVarQuantityParameter parameter;
    parameter.SetCalcQuantity(qTemperature);
    TFormSelectQuantity dialog;
    dialog.SetVarQuantityParameter(&parameter);
    dialog.YRKListBoxQuantity()->clearSelection();
    dialog.show();
    dialog.ButtonOk()->click();
    EXPECT_EQ(parameter.GetCalcQuantity(), qNoUnit);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());

    const int pressure = RowOf(dialog.YRKListBoxQuantity(), qPressureBar);
    ASSERT_GE(pressure, 0);
    dialog.YRKListBoxQuantity()->setCurrentRow(pressure);
    dialog.show();
    dialog.ButtonOk()->click();
    EXPECT_EQ(parameter.GetCalcQuantity(), qPressureBar);
}

TEST(FormSelectQuantity, ApplySetsWithoutClosingAndALaterCancelKeepsIt) {
    tVarQuantityParameter parameter;
    TFormSelectQuantity dialog;
    dialog.SetVarQuantityParameter(&parameter);
    dialog.show();
    dialog.YRKListBoxQuantity()->setCurrentRow(RowOf(dialog.YRKListBoxQuantity(), qTemperature));
    dialog.ButtonActualize()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(parameter.GetCalcQuantity(), qTemperature);

    dialog.YRKListBoxQuantity()->setCurrentRow(RowOf(dialog.YRKListBoxQuantity(), qPressureBar));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.YRKListBoxQuantity(), &escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(parameter.GetCalcQuantity(), qTemperature);

    // The same with the cancel button.
    dialog.show();
    dialog.YRKListBoxQuantity()->setCurrentRow(RowOf(dialog.YRKListBoxQuantity(), qPressureBar));
    dialog.ButtonActualize()->click();
    dialog.YRKListBoxQuantity()->setCurrentRow(RowOf(dialog.YRKListBoxQuantity(), qTemperature));
    dialog.ButtonCancel()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(parameter.GetCalcQuantity(), qPressureBar);
}

TEST(FormSelectQuantity, IsTheParametersChooser) {
    const CompCalcLink::TSelectQuantityHook installed = CompCalcLink::SetSelectQuantityHook({});
    EXPECT_TRUE(static_cast<bool>(installed));
    tVarQuantityParameter parameter;
    tVarQuantityParameter* asked = nullptr;
    CompCalcLink::SetSelectQuantityHook([&](tVarQuantityParameter* P) { asked = P; });
    parameter.SelectQuantity();
    EXPECT_EQ(asked, &parameter);
    CompCalcLink::SetSelectQuantityHook(installed);
    // Offscreen the dialog is not shown, and nothing blocks.
    EXPECT_NO_THROW(parameter.SelectQuantity());
}

TEST(FormSelectQuantity, Screenshot) {
    tVarQuantityParameter parameter;
    parameter.SetCaption(QStringLiteral("Beliebige Groesse"));
    TFormSelectQuantity dialog;
    dialog.SetVarQuantityParameter(&parameter);
    dialog.show();
    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(dialog.grab().toImage().save(
        temp.absoluteFilePath(QStringLiteral("FormSelectQuantity.png"))));
}

} // namespace

} // namespace fSelectQuantityTest
