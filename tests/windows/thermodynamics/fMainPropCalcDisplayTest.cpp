// The thermodynamics window, the diagram-type dialog and a property diagram
// as a person sees them on a real X display: every field of the page whole
// with its captions and unit, a temperature typed in reaching the document,
// the dialog's lists, counts and range fields uncut and a diagram with its
// axes and legend. Pictures go to the build's test-artefacts folder.
#include "tests/windows/thermodynamics/ThermoWindowFixture.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "core/controls/ExtCalcControlsField.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

TEST_F(ThermoWindow, ThePageOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Fluid(20, 10);
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(*Window, QStringLiteral("thermodynamics")),
              20);
    TCalcNumContainer* t =
        ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("T"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(t, QStringLiteral("35")));
    EXPECT_TRUE(WaitFor([this] { return Doc->T()->GetDisplayValue() == 35; }))
        << double(Doc->T()->GetDisplayValue());
}

TEST_F(ThermoWindow, TheDialogAndADiagramOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Fluid(20, 10);
    TFormShowGraphicsRUB graph;
    TfSelectDiagramTypeRUB dialog;
    dialog.Init(Window->CalcSource, &graph);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); }));
    // The lists may have widened their boxes: the layout follows first.
    WaitFor([&] {
        return ClippedBy(dialog.ComboBoxMainDiagram, &dialog).isEmpty() &&
               ClippedBy(dialog.ComboBoxSubDiagram, &dialog).isEmpty();
    });
    for (QComboBox* box : {dialog.ComboBoxMainDiagram, dialog.ComboBoxSubDiagram}) {
        EXPECT_EQ(ClippedBy(box, &dialog), QString()) << box->objectName().toStdString();
        const int text = box->fontMetrics().horizontalAdvance(box->currentText());
        EXPECT_GE(box->width(), text + 20) << box->currentText().toStdString();
    }
    for (QGroupBox* group : {dialog.GroupBoxXRange, dialog.GroupBoxYRange, dialog.GroupBoxZRange})
        EXPECT_GT(WindowOnScreenChecks::CheckFieldsInView(&dialog, group,
                                                          group->objectName().toStdString()),
                  0);
    for (QLineEdit* edit : {dialog.NumEditPoints, dialog.NumEditCurves}) {
        EXPECT_EQ(ClippedBy(edit, &dialog), QString());
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
    }
    dialog.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("thermodynamics-dialog.png")));

    // The fake's tables lie far outside the default y range: scaled to them.
    dialog.SetAutomatic(true);
    dialog.ButtonOkClick();
    ASSERT_TRUE(graph.ThreadSuccessful());
    graph.resize(900, 650);
    graph.show();
    graph.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return graph.isActiveWindow(); }));
    QApplication::processEvents();
    ASSERT_TRUE(graph.Chart()->isVisible());
    EXPECT_EQ(ClippedBy(graph.Chart(), &graph), QString());
    graph.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("thermodynamics-diagram.png")));
}
