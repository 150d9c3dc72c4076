// The field settings dialog and the scheme designer as a person sees them, on
// a real X display: every kind's radio button and inputs stand whole, the
// numeric value field has room for value and unit, the designer's headers and
// buttons are not cut, and typing reaches the fields. Pictures are left in the
// build's test-artefacts folder.
#include "core/framework/FDesignAddDataTemplate.h"
#include "core/framework/FNewAddData.h"

#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/FQAddDataTypes.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/document/CalculatorTestWindows.h"
#include "tests/core/document/FormulaWindowsFixture.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FNewAddDataDisplayTest {

namespace {

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(Name);
}

// Visible children that reach beyond the visible part of their parent.
QStringList OutsideParents(const QWidget& Window) {
    QStringList outside;
    for (const QWidget* w : Window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->parentWidget() || w->isWindow()) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            outside << w->objectName() + QStringLiteral(" in ") + w->parentWidget()->objectName() +
                           QStringLiteral(" %1,%2 %3x%4 of %5x%6")
                               .arg(w->x())
                               .arg(w->y())
                               .arg(w->width())
                               .arg(w->height())
                               .arg(w->parentWidget()->width())
                               .arg(w->parentWidget()->height());
    }
    return outside;
}

class AddDataOnDisplay : public FormulaWindows {};

TEST_F(AddDataOnDisplay, EveryKindShowsItsInputsWholeAndTypingReachesThem) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormAddData dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(TestWait::Active(&dialog));
    for (TFQAdditionalDataClass kind : FQAdditionalData::AddDataTypes()) {
        const QString name = TFQAdditionalData::GetTypeName(kind);
        SCOPED_TRACE(name.toStdString());
        dialog.SetFieldType(kind);
        // The window grows through the X server.
        QTRY_VERIFY(dialog.height() >= dialog.sizeHint().height());
        QApplication::processEvents();
        QRadioButton* radio = dialog.RadioButtonOfKind(kind);
        ASSERT_NE(radio, nullptr);
        EXPECT_TRUE(radio->isVisible());
        EXPECT_TRUE(radio->isChecked());
        EXPECT_EQ(CutCaptions(dialog), QStringList());
        EXPECT_EQ(OutsideParents(dialog), QStringList());
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (w->isVisible() && !w->isWindow())
                EXPECT_TRUE(dialog.rect().contains(
                    QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size())))
                    << w->objectName().toStdString();
        if (kind == TFQAddDataParameter::ClassInfo()) {
            auto* field = qobject_cast<TCalcNumContainer*>(dialog.ValueControl());
            ASSERT_NE(field, nullptr);
            EXPECT_GE(field->width(), dialog.EditWidth());
            EXPECT_TRUE(dialog.grab().save(Artefact(QStringLiteral("field-settings-parameter.png"))));
        }
    }
    dialog.SetFieldType(TFQAddDataStr::ClassInfo());
    dialog.EditName()->setFocus();
    QTest::keyClicks(dialog.EditName(), QStringLiteral("Kunde"));
    EXPECT_EQ(dialog.FieldName(), QStringLiteral("Kunde"));
    auto* shortCaption = dialog.PanelSpecial()->findChild<QLineEdit*>(QStringLiteral("EditShortCaption"));
    shortCaption->setFocus();
    QTest::keyClicks(shortCaption, QStringLiteral("Ku"));
    EXPECT_EQ(shortCaption->text(), QStringLiteral("Ku"));
    dialog.SetWantSaveValue(true);
    dialog.ValueControl()->setFocus();
    QTest::keyClicks(dialog.ValueControl(), QStringLiteral("Muster AG"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.ValueControl())->text(), QStringLiteral("Muster AG"));
    EXPECT_TRUE(dialog.grab().save(Artefact(QStringLiteral("field-settings.png"))));
}

TEST_F(AddDataOnDisplay, TheDesignersHeadersAndButtonsAreNotCut) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFQAdditionalDatas fields(nullptr);
    fields.AddNewItem(TFQAddDataStr::ClassInfo(), QStringLiteral("Kunde"),
                      QStringLiteral("Name des Kunden"), QStringLiteral("Ku"), nullptr, 0);
    TFormDesignAddDataTemplate designer;
    designer.SetFQAdditionalDatas(&fields);
    designer.show();
    ASSERT_TRUE(TestWait::Exposed(&designer));
    EXPECT_EQ(CutCaptions(designer), QStringList());
    QTreeWidget* tree = designer.ListViewFields();
    const QHeaderView* header = tree->header();
    for (int c = 0; c < tree->columnCount(); ++c) {
        const QString text = tree->headerItem()->text(c);
        EXPECT_LE(header->fontMetrics().horizontalAdvance(text) +
                      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin),
                  header->sectionSize(c))
            << text.toStdString();
        EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c),
                  header->viewport()->width())
            << text.toStdString();
    }
    for (const QToolBar* bar : designer.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->isVisible() && !action->isSeparator()) {
                const QWidget* button = bar->widgetForAction(action);
                EXPECT_TRUE(button && button->isVisible() &&
                            bar->rect().contains(button->geometry()))
                    << action->text().toStdString();
            }
    EXPECT_TRUE(designer.grab().save(Artefact(QStringLiteral("scheme-designer.png"))));
}

} // namespace

} // namespace FNewAddDataDisplayTest
