// The page "Pumpenmotorleistung" and the motor table editor as a person
// sees them on a real X display: every field in view whole with its
// captions and unit, a mass flow typed in reaching the document, and the
// editor's column titles and buttons uncut. Pictures are left in the
// build's test-artefacts folder.
#include "tests/windows/pumpmotor/PumpMotorWindowFixture.h"

#include "base/controls/DBGridModel.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(Name);
}

} // namespace

TEST_F(PumpMotorWindow, ThePageAndTheEditorShowWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    WaterPump();
    Window->resize(1300, 1100);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Window->isActiveWindow(); }));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();
    QWidget* page = Window->PageControlDialog->currentWidget();
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();

    // Typing a mass flow reaches the document.
    TCalcNumContainer* qm = FieldOf(*page, QStringLiteral("Qm"));
    ASSERT_TRUE(qm && qm->CalcNumEdit());
    ExtCalcControls::MakeControlVisible(qm, true, true);
    TCalcNumEdit* edit = qm->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("18000"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([this] { return Doc->Qm()->GetDisplayValue() == 18000; }))
        << double(Doc->Qm()->GetDisplayValue());
    EXPECT_TRUE(WaitFor([this] {
        return std::abs(double(Doc->P()->GetValue()) - 3.125) < 1e-9;
    })) << double(Doc->P()->GetValue());

    int fields = 0;
    int part = 0;
    for (TAutoAlignGroupBox* group : Window->AutoAlignGroupBoxMain->findChildren<TAutoAlignGroupBox*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        ExtCalcControls::MakeControlVisible(group, true, true);
        QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(Artefact(QStringLiteral("pumpmotor-page-%1.png").arg(++part))));
        fields += WindowOnScreenChecks::CheckFieldsInView(Window.get(), page, "page");
    }
    EXPECT_GE(fields, 20);
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(Window.get()) || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->text().toStdString() << " cuts its text";
    }

    // The editor, shown as the program shows it.
    Window->Edit = [&](TFormPumpMotorDB& Editor) -> int {
        Editor.show();
        EXPECT_TRUE(WaitFor([&] { return Editor.isVisible(); }));
        QApplication::processEvents();
        EXPECT_TRUE(Editor.grab().save(Artefact(QStringLiteral("pumpmotor-editor.png"))));
        QHeaderView* header = Editor.DBGridMotors->horizontalHeader();
        const QString title = Editor.GridModel->ColumnCaption(0);
        EXPECT_EQ(title, u"Leistungsbedarf der Pumpe [kW]");
        EXPECT_GE(header->sectionSize(0), header->fontMetrics().horizontalAdvance(title) + 8)
            << "the rating column cuts its title";
        for (QPushButton* button : {Editor.ButtonOK, Editor.ButtonCancel}) {
            EXPECT_EQ(ClippedBy(button, &Editor), QString()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        for (QAction* action : Editor.DBNavigator1->actions()) {
            QWidget* tool = Editor.DBNavigator1->widgetForAction(action);
            if (!tool) {
                ADD_FAILURE() << "no button for " << action->toolTip().toStdString();
                continue;
            }
            EXPECT_TRUE(tool->isVisible()) << action->toolTip().toStdString();
            EXPECT_EQ(ClippedBy(tool, &Editor), QString()) << action->toolTip().toStdString();
        }
        return int(QDialog::Rejected);
    };
    Window->ActionEditTable->trigger();
    EXPECT_EQ(Window->Shown, 1);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}
