// A picture of the graph window with three curves over z, the legend and the
// ruler, written for a look at the layout (not compared, not committed).
#include "core/graphs/FShowGraphics.h"

#include "tests/core/graphs/GraphWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

TEST_F(GraphWindow, PictureOfThreeCurvesWithLegendAndRuler) {
    Open();
    Window->show();
    Choose("P", "N");
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    QApplication::processEvents();
    ASSERT_TRUE(Window->Chart()->PositionRuler(12));
    QApplication::processEvents();
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage image = Window->grab().toImage();
    EXPECT_EQ(image.size(), Window->size());
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("GraphWindow.png"))));
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_TRUE(Window->Chart()->LegendVisible());
}

TEST_F(GraphWindow, PictureOfACurveWithItsFrozenCurve) {
    Open();
    Window->show();
    Choose("P");
    Window->ActionFreezeGraphicsExecute();
    Window->SetXmin(Window->XMin() + (Window->XMax() - Window->XMin()) / 3);
    ASSERT_TRUE(WaitForGraph(*Window));
    QApplication::processEvents();
    ASSERT_TRUE(Window->SeriesStore()->isVisible());
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Window->grab().toImage().save(
        QDir(folder).filePath(QStringLiteral("GraphWindowFrozen.png"))));
}
