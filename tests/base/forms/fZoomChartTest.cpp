/*
 * Drives a zoom window without user input: sizes are changed by direct calls with a given work
 * area, the rest by triggering its actions. After each step the tests compare geometry, border
 * style and which actions are enabled. Border style and the print and export switches outlive a
 * single window, so the tests set or restore them explicitly.
 */
#include "base/forms/fZoomChart.h"

#include "base/declarations/BasicDeclSwitches.h"
#include "base/settings/uRegisterOptions.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

const QRect cWorkArea(0, 0, 1920, 1080);

// A window that is not full screen, of the given client size.
void Sized(TFormZoomChart& Zoom, int Width, int Height, QPoint Pos = {100, 100}) {
    // The style comes first because a new window may open full screen from a stored style.
    Zoom.SetBorderStyle(zbsSizeToolWin);
    Zoom.resize(Width, Height);
    Zoom.move(Pos);
}

} // namespace

TEST(TFormZoomChart, ShrinkStepsByFourFifthsDownToTheMinimumSize) {
    TFormZoomChart zoom;
    ASSERT_EQ(zoom.minimumSize(), QSize(626, 453));
    Sized(zoom, 1000, 800);
    // 640 x 512 times 4/5 would be 512 x 409.6, so both sides stop at the minimum 626 x 453; a
    // further call changes nothing.
    const QSize steps[] = {{800, 640}, {640, 512}, {626, 453}, {626, 453}};
    for (const QSize& expected : steps) {
        zoom.Shrink(cWorkArea);
        EXPECT_EQ(zoom.size(), expected);
        EXPECT_TRUE(zoom.ActionMaximize()->isEnabled());
        EXPECT_TRUE(zoom.ActionEnlarge()->isEnabled());
        EXPECT_EQ(zoom.BorderStyle(), zbsSizeToolWin);
    }
    EXPECT_FALSE(zoom.ActionShrink()->isEnabled()) << "at the minimum size";
}

TEST(TFormZoomChart, EnlargeStaysInTheWorkAreaAndEndsMaximised) {
    TFormZoomChart zoom;
    Sized(zoom, 1000, 800, {1200, 500});
    zoom.Enlarge(cWorkArea);
    // 1000 x 800 grows by 5/4 to 1250 x 1000; the right edge then forces x to 1920 - 1250 = 670
    // and the bottom y to 1080 - 1000 = 80.
    EXPECT_EQ(zoom.geometry(), QRect(670, 80, 1250, 1000)) << "moved back into the work area";
    EXPECT_TRUE(zoom.ActionShrink()->isEnabled());

    zoom.Enlarge(cWorkArea);
    // 1250 times 5/4 is 1562.5, rounded to 1563; the height is capped at 1080.
    EXPECT_EQ(zoom.geometry(), QRect(357, 0, 1563, 1080)) << "as high as the work area";
    EXPECT_TRUE(zoom.ActionMaximize()->isEnabled());

    zoom.Enlarge(cWorkArea);
    EXPECT_EQ(zoom.geometry(), cWorkArea);
    EXPECT_FALSE(zoom.ActionMaximize()->isEnabled());
    EXPECT_FALSE(zoom.ActionEnlarge()->isEnabled());
    EXPECT_TRUE(zoom.ActionShrink()->isEnabled());
    EXPECT_EQ(zoom.BorderStyle(), zbsNone);
}

TEST(TFormZoomChart, StoredBorderStyleDecidesWhetherItOpensFullScreen) {
    {
        TFormZoomChart zoom;
        zoom.SetBorderStyle(zbsSizeToolWin);
        // Leaving through the exit action stores the style, which the next window reads when it is
        // constructed.
        zoom.ActionExit()->trigger();
    }
    {
        TFormZoomChart zoom;
        EXPECT_EQ(zoom.BorderStyle(), zbsSizeToolWin);
        EXPECT_TRUE(zoom.ActionMaximize()->isEnabled());
        zoom.Maximize(zoom.WorkArea());
        zoom.ActionExit()->trigger();
    }
    TFormZoomChart zoom;
    EXPECT_EQ(zoom.BorderStyle(), zbsNone);
    zoom.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(zoom.geometry(), zoom.WorkArea());
    EXPECT_FALSE(zoom.ActionMaximize()->isEnabled());
    EXPECT_TRUE(zoom.windowFlags().testFlag(Qt::FramelessWindowHint));
    zoom.ActionExit()->trigger();
    EXPECT_EQ(zoom.result(), QDialog::Accepted);
}

TEST(TFormZoomChart, PrintAndExportFollowTheProgramSwitches) {
    TFormZoomChart zoom;
    EXPECT_TRUE(zoom.ActionPrint()->isEnabled());
    EXPECT_TRUE(zoom.ActionExportAsImage()->isEnabled());
    BasicDecl::cPrintEnabled = false;
    // The actions follow a changed switch once UpdateActions has run.
    zoom.UpdateActions();
    EXPECT_FALSE(zoom.ActionPrint()->isEnabled());
    EXPECT_TRUE(zoom.ActionExportAsImage()->isEnabled());
    BasicDecl::cExportEnabled = false;
    BasicDecl::cPrintEnabled = true;
    zoom.UpdateActions();
    EXPECT_TRUE(zoom.ActionPrint()->isEnabled());
    EXPECT_FALSE(zoom.ActionExportAsImage()->isEnabled());
    BasicDecl::cExportEnabled = true;
    zoom.UpdateActions();
    EXPECT_TRUE(zoom.ActionExportAsImage()->isEnabled());
}
