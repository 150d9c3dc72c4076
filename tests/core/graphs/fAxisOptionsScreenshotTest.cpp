// Pictures of the graph dialogs for a look at their layout: the options
// dialog bound to a graph window, a three-colour gradient control and the
// check tree of printables (written, not compared, not committed).
#include "core/graphs/FrSelectGraphics.h"
#include "core/graphs/YRKGradient.h"
#include "core/graphs/fAxisOptions.h"

#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/forms/UPrintables.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fAxisOptionsScreenshotTest {

namespace {

bool Save(QWidget& Widget, const char* Name) {
    Widget.show();
    if (!TestWait::Exposed(&Widget)) return false;
    QApplication::processEvents();
    return Widget.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QLatin1String(Name)));
}

} // namespace

TEST_F(GraphWindow, PicturesOfTheGraphDialogs) {
    Open();
    Choose("P", "T");
    Window->NewSettings();
    TFormAxisOptions dialog;
    dialog.InitCalcSources(Window.get(), Window->CalcSourceClone(), Window->CalcSourceInputY());
    dialog.SetUseZAxis(true);
    dialog.SetAutomatic(false);
    dialog.RefreshPrintTitle();
    dialog.SetNote(QStringLiteral("Druckverlauf bei steigender Temperatur"));
    EXPECT_TRUE(Save(dialog, "AxisOptions.png"));
    EXPECT_GE(dialog.width(), dialog.ComboBoxX()->minimumWidth());

    TYRKGradient gradient;
    gradient.Colors().Items(0)->SetAColor(GraphicProc::RGBToColor(0, 160, 0));
    gradient.Colors().Items(1)->SetAColor(GraphicProc::RGBToColor(255, 220, 0));
    gradient.Colors().Add(GraphicProc::clRed);
    EXPECT_TRUE(Save(gradient, "Gradient.png"));

    TPrintableList list;
    list.SetAsString(QStringLiteral(
        "Ident=A#|#Caption=Kennlinie <Delta>p#|#PrintCaption=#|#Description=#|#PtClassName=T#|#"
        "Kind=0#|#WantPrintDefault=0#|#Checked=1#|#ColorInList=0\n"
        "Ident=B#|#Caption=Wertetabelle#|#PrintCaption=#|#Description=#|#PtClassName=T#|#"
        "Kind=1#|#WantPrintDefault=0#|#Checked=0#|#ColorInList=0"));
    TFrameSelectGraphics frame;
    frame.SetAssignedOnly(false);
    frame.SetPrintables(list);
    frame.resize(320, 200);
    EXPECT_TRUE(Save(frame, "FrameSelectGraphics.png"));
}

} // namespace fAxisOptionsScreenshotTest
