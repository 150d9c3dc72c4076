/*
 * Saves, prints, scales and zooms a TYRKChart and judges the result by the files written, the
 * pixels painted and the state left behind. The fixture supplies a 640 x 400 chart with one
 * straight curve and a temporary folder; HalfTransparentArea adds a series whose look has to
 * change for the output and come back afterwards. A typical test sets properties, runs one output
 * call, examines its result and then compares the properties with their earlier values. The
 * full-screen test builds its own forms and queues its checks on a timer, because FullScreenZoom
 * does not return until the view has ended.
 */
#include "base/controls/YRKExtCtrlsChart.h"

#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/forms/fZoomChart.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMainWindow>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKExtCtrlsChartExportTest {

using namespace GraphicProc;

namespace {

QLineSeries* Curve(const QString& Title, const QList<QPointF>& Points) {
    auto* series = new QLineSeries;
    series->setName(Title);
    series->append(Points);
    return series;
}

// A blue area of transparency 50 % over the whole plot, on a black plot
// background, so that a transparent and an opaque lighter blue differ.
QAreaSeries* HalfTransparentArea(TYRKChart& Chart) {
    // Without a lower line the area reaches down to the axis, so an upper line at 10 fills the
    // plot once both axes run from 0 to 10.
    auto* upper = new QLineSeries;
    upper->append({{0, 10}, {10, 10}});
    auto* area = new QAreaSeries(upper);
    area->setName(QStringLiteral("Bereich"));
    area->setColor(Qt::blue);
    area->setBorderColor(Qt::blue);
    YRKExtCtrls::SetAreaTransparency(area, 50);
    Chart.AddSeries(area);
    // The ranges are fixed after the series is added, so the plot ends exactly where the area ends
    // and no black strip stays uncovered.
    Chart.BottomAxis()->SetMinMax(0, 10);
    Chart.LeftAxis()->SetMinMax(0, 10);
    Chart.chart()->setPlotAreaBackgroundBrush(Qt::black);
    return area;
}

// QImage::pixel puts alpha in the top byte. The mask drops it on both sides, so 0xFF0000FF and
// 0x000000FF count as the same blue.
int CountPixels(const QImage& Image, QRgb Color) {
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF)) ++n;
    return n;
}

// The expected colour goes through ColLighten and the TColor conversions, so it carries the same
// rounding as that function instead of a number written down here.
QRgb Lightened(QColor Color, double Factor) {
    return ToQColor(ColLighten(FromQColor(Color), Factor)).rgb();
}

class ChartExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
        // that could not be created.
        ASSERT_TRUE(fDir.isValid());
        fChart.setObjectName(QStringLiteral("Chart1"));
        // This size returns in the expectations: the screen resolution export has it, and the
        // printed picture keeps its ratio of 400 to 640.
        fChart.resize(640, 400);
        fChart.AddSeries(Curve(QStringLiteral("linear"), {{0, 0}, {10, 10}}));
    }
    // Builds the path without creating anything, so a name such as fehlt/x.bmp points into a
    // folder that does not exist.
    QString Path(const QString& Name) const { return fDir.filePath(Name); }

    // The folder and its files go when the fixture is destroyed. Every test gets a fixture of its
    // own, so equal file names in two tests do not meet.
    QTemporaryDir fDir;
    TYRKChart fChart;
};

} // namespace

TEST_F(ChartExportTest, DefaultResolutionWritesBitmapsUnderTheBitmapExtension) {
    // Name is the file asked for, Written the file expected on disk, and Format what QImageReader
    // finds in it.
    struct TCase {
        const char* Name;
        const char* Written;
        QByteArray Format;
    };
    // A .gif request ends as .bmp and .wmf as .svg, while .PNG keeps its capitals. The first two
    // cases both end at x.bmp, so the second one writes over the file of the first.
    const TCase cases[] = {
        {"x.gif", "x.bmp", "bmp"},           {"x.bmp", "x.bmp", "bmp"},
        {"bild.PNG", "bild.PNG", "png"},     {"bild.jpg", "bild.jpg", "jpeg"},
        {"vektor.wmf", "vektor.svg", "svg"},
    };
    for (const TCase& c : cases) {
        const QString written = fChart.SaveAsBmp(Path(QString::fromLatin1(c.Name)), false, true);
        EXPECT_EQ(written, Path(QString::fromLatin1(c.Written))) << c.Name;
        QImageReader reader(written);
        // The reader returns an empty format for content it cannot read, so this checks more than
        // the extension.
        EXPECT_EQ(reader.format(), c.Format) << c.Name;
        if (c.Format != "svg") {
            // The default resolution gives 800 x 600, whatever the 640 x 400 of the widget.
            EXPECT_EQ(reader.size(), QSize(800, 600)) << c.Name;
        }
    }
    // The changed name replaces the requested one; no second file may be left under the old
    // extension.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("x.gif"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("vektor.wmf"))));
}

TEST_F(ChartExportTest, ScreenResolutionWritesTheChartAsShown) {
    // With the last argument false even a .png request becomes .bmp, whereas the default
    // resolution keeps .png.
    const QString written = fChart.SaveAsBmp(Path(QStringLiteral("schirm.png")), false, false);
    EXPECT_EQ(written, Path(QStringLiteral("schirm.bmp")));
    QImageReader reader(written);
    EXPECT_EQ(reader.format(), "bmp");
    EXPECT_EQ(reader.size(), fChart.size());
    EXPECT_EQ(fChart.SaveAsBmp(Path(QStringLiteral("schirm.wmf")), false, false),
              Path(QStringLiteral("schirm.svg")));
}

TEST_F(ChartExportTest, TransparentAreaIsSavedOpaqueInTheLighterColourAndRestored) {
    QAreaSeries* area = HalfTransparentArea(fChart);
    // The factor 0.5 corresponds to the transparency of 50 set on the area.
    const QRgb lighter = Lightened(Qt::blue, 0.5);
    const QString written = fChart.SaveAsBmp(Path(QStringLiteral("area.png")), false, true);
    const QImage image(written);
    ASSERT_FALSE(image.isNull());
    // The picture has 800 x 600 = 480000 pixels. A little over a tenth of them is enough here,
    // which leaves ample room for title, axes and legend.
    EXPECT_GT(CountPixels(image, lighter), 50000) << "the area, opaque";
    // Blue at half strength over black is 255 / 2 = 127.5, which may be rounded either way, so
    // both neighbours are counted.
    EXPECT_EQ(CountPixels(image, qRgb(0, 0, 127)) + CountPixels(image, qRgb(0, 0, 128)), 0)
        << "no blue shining through over black";
    EXPECT_EQ(YRKExtCtrls::AreaTransparency(area), 50);
    // The alpha bits are masked out, since the transparency was compared separately just before.
    EXPECT_EQ(area->brush().color().rgb() & 0xFFFFFF, QColor(Qt::blue).rgb() & 0xFFFFFF);

    // The vector picture holds the same opaque colour.
    QFile svg(fChart.SaveAsBmp(Path(QStringLiteral("area.wmf")), false, true));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // QColor::name gives lower case #rrggbb, and the search succeeds if the file spells the colour
    // in that form.
    EXPECT_TRUE(svg.readAll().contains(QColor(lighter).name().toLatin1()));
    EXPECT_EQ(YRKExtCtrls::AreaTransparency(area), 50);
}

TEST_F(ChartExportTest, CaptionIsTheTitleWhileSavingAndWriteErrorsPassOn) {
    // Title and caption differ, so a caption left behind in the title would show in the comparison
    // after the failed save.
    fChart.chart()->setTitle(QStringLiteral("Kennlinie"));
    fChart.SetCaption(QStringLiteral("Ventil 1"));
    QFile old(Path(QStringLiteral("alt.bmp")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These three bytes are no image. Reading 800 x 600 from the file later proves that the old
    // content was replaced.
    old.write("old");
    old.close();
    EXPECT_EQ(fChart.SaveAsBmp(Path(QStringLiteral("alt.bmp")), false, true),
              Path(QStringLiteral("alt.bmp")));
    EXPECT_EQ(QImageReader(Path(QStringLiteral("alt.bmp"))).size(), QSize(800, 600));

    // The folder is missing, so the file cannot be created. The exception has to reach the caller,
    // and the title and the cursor must be restored on that path too.
    EXPECT_THROW(fChart.SaveAsBmp(Path(QStringLiteral("fehlt/x.bmp")), false, true), EFCreateError);
    EXPECT_EQ(fChart.chart()->title(), QStringLiteral("Kennlinie"));
    // Null means that the stack of override cursors is empty, so nothing set during the saves is
    // still in force.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Characters no file name may hold are replaced; the folder stays.
    EXPECT_EQ(fChart.SaveAsBmp(Path(QStringLiteral("a:b.bmp")), false, true),
              Path(QStringLiteral("a_b.bmp")));
    // An empty name gives an empty result and raises nothing.
    EXPECT_EQ(fChart.SaveAsBmp(QString(), false, true), QString());
}

TEST(ChartExport, DialogFilterIsBuiltFromTheTranslatedNames) {
    Rtl::SetTranslator([](const QString& S) {
        if (S == QStringLiteral("Windows Bitmap")) return QStringLiteral("Bitmap");
        if (S == QStringLiteral("JPEG")) return QStringLiteral("JPEG-Bild");
        if (S == QStringLiteral("Portable Network Graphics")) return QStringLiteral("PNG-Bild");
        // Names not listed come back unchanged, which is why Scalable Vector Graphics stays
        // English in both expected filters.
        return S;
    });
    EXPECT_EQ(YRKExtCtrls::ChartExportFilter(true),
              QStringLiteral("Bitmap (*.bmp);;Scalable Vector Graphics (*.svg);;"
                             "JPEG-Bild (*.jpg);;PNG-Bild (*.png)"));
    EXPECT_EQ(YRKExtCtrls::ChartExportFilter(false),
              QStringLiteral("Bitmap (*.bmp);;Scalable Vector Graphics (*.svg)"));
    // The translator would otherwise stay set for later tests. The checks above are EXPECT, not
    // ASSERT, so this line is reached even when one of them fails.
    Rtl::SetTranslator(nullptr);
}

TEST_F(ChartExportTest, PrintScaledRendersFivePixelsPerPrintedMillimetre) {
    TFQPrintableMeta meta;
    // The rectangle takes 2400 of 4800 page units, half of 210 mm, which is 105 mm. At five pixels
    // per millimetre that makes 525 pixels at 96 dpi.
    meta.Rect = TRect{0, 0, 2400, 1500};
    meta.PageWidth = 4800;
    meta.RealPageWidthMm = 210;
    const int dpi = qRound(fChart.screen()->logicalDotsPerInch());
    const QSize size = fChart.PrintMetafileSize(meta);
    EXPECT_EQ(size.width(), qRound(525.0 * dpi / 96));
    // Integer division cuts the height off: 525 * 400 / 640 is 328.125 and becomes 328.
    EXPECT_EQ(size.height(), size.width() * 400 / 640);
    if (dpi == 96) {
        EXPECT_EQ(size, QSize(525, 328));
    }

    QImage page(2400, 1500, QImage::Format_RGB32);
    // Red marks what printing leaves untouched, so the checks below can tell unpainted pixels from
    // painted ones.
    page.fill(Qt::red);
    QPainter painter(&page);
    meta.Canvas = &painter;
    // Bevel and colour are set before printing, so that the white background and the restored
    // values can be told from the chart's own look.
    fChart.SetBevelOuter(bvRaised);
    fChart.SetColor(0x00FF00);
    fChart.PrintScaled(meta, true);
    painter.end();
    EXPECT_EQ(page.pixel(1200, 40), qRgb(255, 255, 255)) << "printed on white";
    // The background reaches the edges of the rectangle.
    for (const QPoint& edge : {QPoint(1200, 1), QPoint(1, 750), QPoint(2398, 750)})
        EXPECT_EQ(page.pixel(edge), qRgb(255, 255, 255)) << edge.x() << ',' << edge.y();
    // The page has 3600000 pixels, so fewer than 180000 of them, one in twenty, may still be red.
    EXPECT_LT(CountPixels(page, qRgb(255, 0, 0)), page.width() * page.height() / 20)
        << "the rectangle is filled";
    EXPECT_EQ(fChart.Color(), TColor(0x00FF00));
    EXPECT_EQ(fChart.BevelOuter(), bvRaised);

    // A rectangle of width 0 has to raise an exception instead of yielding an empty size.
    meta.Rect = TRect{0, 0, 0, 10};
    EXPECT_THROW(fChart.PrintMetafileSize(meta), EYRKExtCtrls);
}

TEST_F(ChartExportTest, PrintErrorRestoresColourBevelsGradientAndAreas) {
    QAreaSeries* area = HalfTransparentArea(fChart);
    fChart.SetColor(0x123456);
    // Inner and outer bevel get different values, so restoring them the wrong way round would fail
    // as well.
    fChart.SetBevelInner(bvLowered);
    fChart.SetBevelOuter(bvRaised);
    fChart.SetTitleGradientVisible(true);
    TFQPrintableMeta meta;
    // Rectangle and page widths are valid, so the size can be worked out and the failure comes
    // from the missing canvas.
    meta.Rect = TRect{0, 0, 2400, 1500};
    meta.PageWidth = 4800;
    meta.RealPageWidthMm = 210;
    meta.Canvas = nullptr; // fails when the picture is drawn
    EXPECT_THROW(fChart.PrintScaled(meta, false), EYRKExtCtrls);
    EXPECT_EQ(fChart.Color(), TColor(0x123456));
    EXPECT_EQ(fChart.BevelInner(), bvLowered);
    EXPECT_EQ(fChart.BevelOuter(), bvRaised);
    EXPECT_TRUE(fChart.TitleGradientVisible());
    EXPECT_EQ(YRKExtCtrls::AreaTransparency(area), 50);
}

TEST_F(ChartExportTest, ScaleToBitmapDrawsThePictureAtThePoint) {
    QImage bitmap(300, 200, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QAreaSeries* area = HalfTransparentArea(fChart);
    fChart.ScaleToBitmap(TRect{0, 0, 100, 80}, bitmap, 50, 60);
    // The picture of 100 x 80 placed at (50, 60) covers x 50 to 149 and y 60 to 139. The first two
    // points lie outside and stay red; (100, 100) lies inside and must be painted.
    EXPECT_EQ(bitmap.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.pixel(200, 170), qRgb(255, 0, 0));
    EXPECT_NE(bitmap.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(YRKExtCtrls::AreaTransparency(area), 50);

    QPicture picture;
    const QSizeF before = fChart.chart()->size();
    fChart.RenderMetafile(picture, QSize(800, 600));
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 800, 600));
    // Rendering at 800 x 600 must not leave the chart item at that size.
    EXPECT_EQ(fChart.chart()->size(), before);
}

namespace {

// A form with the chart above a status bar, in a layout or as a main window.
struct TChartForm {
    // Form owns the widgets. Chart and Bar are plain pointers to its descendants and stay valid as
    // long as Form lives.
    std::unique_ptr<QWidget> Form;
    TYRKChart* Chart = nullptr;
    QStatusBar* Bar = nullptr;

    explicit TChartForm(bool MainWindow) {
        Chart = new TYRKChart;
        Chart->AddSeries(Curve(QStringLiteral("linear"), {{0, 0}, {10, 10}}));
        Bar = new QStatusBar;
        Bar->showMessage(QStringLiteral("Bereit"));
        if (MainWindow) {
            auto* main = new QMainWindow;
            main->setCentralWidget(Chart);
            main->setStatusBar(Bar);
            Form.reset(main);
        } else {
            Form = std::make_unique<QWidget>();
            auto* layout = new QVBoxLayout(Form.get());
            // The empty widget takes index 0, so the chart stands at 1 and the bar at 2, and a
            // chart put back at the front would be noticed.
            layout->addWidget(new QWidget);
            layout->addWidget(Chart, 1);
            layout->addWidget(Bar);
        }
        Form->setWindowTitle(QStringLiteral("Stellventil"));
        Form->resize(700, 500);
        Form->show();
    }
};

} // namespace

TEST(ChartFullScreen, ChartAndStatusBarMoveIntoTheZoomWindowAndBack) {
    for (const bool mainWindow : {false, true}) {
        TChartForm f(mainWindow);
        // A main window holds the chart as its central widget, so the layout index is not used
        // there and -1 merely fills the variable.
        const int chartIndex = mainWindow ? -1 : f.Form->layout()->indexOf(f.Chart);
        QStringList events;
        f.Chart->OnAfterFullScreenZoom = [&](QObject*) { events << QStringLiteral("after"); };
        // Stays false if the view never opens or is no TFormZoomChart, so checks that did not run
        // cannot pass for success.
        bool checked = false;
        // Runs once the view is shown.
        std::function<void()> check = [&] {
            auto* zoom = qobject_cast<TFormZoomChart*>(f.Chart->window());
            EXPECT_NE(zoom, nullptr);
            if (!zoom) return;
            EXPECT_EQ(f.Chart->parentWidget(), zoom->Panel1());
            EXPECT_EQ(f.Bar->window(), zoom);
            EXPECT_TRUE(f.Bar->isVisible());
            // Both points are mapped into the zoom window, which makes the top of the bar and the
            // bottom of the chart comparable.
            EXPECT_GE(f.Bar->mapTo(zoom, QPoint(0, 0)).y(),
                      f.Chart->mapTo(zoom, QPoint(0, f.Chart->height())).y())
                << "the status bar is below the chart";
            EXPECT_FALSE(f.Form->isVisible());
            EXPECT_EQ(zoom->windowTitle(), QStringLiteral("Vollbildansicht - Stellventil"));
            if (!mainWindow) {
                // A test artefact of the build, not of the source tree.
                QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
                temp.mkpath(QStringLiteral("."));
                zoom->grab().save(temp.absoluteFilePath(QStringLiteral("ZoomChart.png")));
            }
            checked = true;
            // Called again on the chart shown there, it ends the view.
            f.Chart->FullScreenZoom();
        };
        f.Chart->OnBeforeFullScreenZoom = [&](QObject*) {
            events << QStringLiteral("before");
            // The event comes before the view exists, so the checks are queued here and run in the
            // event loop of the view.
            QTimer::singleShot(0, check);
        };
        // Ends a view that did not close by itself, so that a fault fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        // The timer belongs to this pass of the loop and is destroyed with it, so it cannot close
        // the view of the next pass.
        guard.start(20000);
        f.Chart->FullScreenZoom();
        EXPECT_TRUE(checked);
        // One event of each kind: the nested call that ends the view must not report a second
        // start.
        EXPECT_EQ(events, (QStringList{"before", "after"}));
        EXPECT_EQ(f.Chart->window(), f.Form.get());
        EXPECT_EQ(f.Bar->window(), f.Form.get());
        EXPECT_TRUE(f.Form->isVisible());
        if (mainWindow) {
            // The cast holds because this pass built the form as a QMainWindow.
            auto* main = static_cast<QMainWindow*>(f.Form.get());
            EXPECT_EQ(main->centralWidget(), f.Chart);
            EXPECT_EQ(main->statusBar(), f.Bar);
        } else {
            EXPECT_EQ(f.Form->layout()->indexOf(f.Chart), chartIndex);
            EXPECT_EQ(f.Form->layout()->indexOf(f.Bar), 2);
        }
        EXPECT_TRUE(f.Chart->isVisible());
    }
}

} // namespace YRKExtCtrlsChartExportTest
