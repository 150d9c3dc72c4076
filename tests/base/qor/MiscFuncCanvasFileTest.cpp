#include "base/qor/MiscFunc.h"
#include "base/qor/misctype.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MiscFuncCanvasFileTest {

using namespace MiscFunc;

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels BlackPixels(const QImage& image) {
    Pixels found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == Qt::black) found.insert({x, y});
    return found;
}

QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Touch(const QString& fileName) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList Sorted(const TStringList& list) {
    QStringList lines = list.ToQStringList();
    lines.sort();
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------
// Canvas

TEST(DotLine, DrawsEverySecondPixelOfTheLongerAxis) {
    struct Case {
        int x1, y1, x2, y2;
        Pixels dots;
    };
    const Case cases[] = {
        {0, 0, 4, 0, {{0, 0}, {2, 0}, {4, 0}}},
        {0, 0, 5, 0, {{0, 0}, {2, 0}, {4, 0}}},
        {3, 0, 3, 4, {{3, 0}, {3, 2}, {3, 4}}},
        {5, 1, 1, 1, {{5, 1}, {3, 1}, {1, 1}}}, // backwards
        {0, 0, 4, 2, {{0, 0}, {2, 1}, {4, 2}}}, // slanted along X
        {1, 5, 2, 1, {{1, 5}, {2, 3}, {2, 1}}}, // slanted along Y, upwards
        {0, 0, 2, 2, {{0, 0}, {2, 2}}},         // equal lengths step along X
        {3, 3, 3, 3, {{3, 3}}},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(8, 8);
        QPainter painter(&image);
        InitCanvas(painter);
        DotLine(painter, c.x1, c.y1, c.x2, c.y2);
        painter.end();
        EXPECT_EQ(BlackPixels(image), c.dots)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST(InitCanvas, ResetsPenBrushAndFont) {
    QImage image = WhiteImage(4, 4);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 5, Qt::DashLine));
    painter.setBrush(QBrush(Qt::green, Qt::CrossPattern));
    QFont odd(QStringLiteral("Courier"), 20);
    odd.setBold(true);
    odd.setItalic(true);
    painter.setFont(odd);
    painter.setCompositionMode(QPainter::CompositionMode_Xor);

    InitCanvas(painter);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
    EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
    EXPECT_TRUE(painter.pen().isCosmetic());
    EXPECT_EQ(painter.brush().color(), QColor(Qt::white));
    EXPECT_EQ(painter.brush().style(), Qt::SolidPattern);
    EXPECT_EQ(painter.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(painter.font().pointSize(), 10);
    EXPECT_FALSE(painter.font().bold());
    EXPECT_FALSE(painter.font().italic());
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}

TEST(IsItADisplayHandle, TellsScreensFromPrintersAndRecordings) {
    QImage image(2, 2, QImage::Format_RGB32);
    QPixmap pixmap(2, 2);
    QWidget widget;
    QPicture picture;
    QPdfWriter pdf(QDir::tempPath() + QStringLiteral("/display-handle-test.pdf"));
    EXPECT_TRUE(IsItADisplayHandle(&image));
    EXPECT_TRUE(IsItADisplayHandle(&pixmap));
    EXPECT_TRUE(IsItADisplayHandle(&widget));
    EXPECT_FALSE(IsItADisplayHandle(&picture));
    EXPECT_FALSE(IsItADisplayHandle(&pdf));
    EXPECT_FALSE(IsItADisplayHandle(&Printer()));
    EXPECT_FALSE(IsItADisplayHandle(nullptr));
}

TEST(DrawTGraphic, StretchesBitmapsToTheRectangleOnScreenAndPrinter) {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixelColor(0, 0, Qt::red);
    source.setPixelColor(1, 0, Qt::blue);

    // On a screen image directly.
    QImage screen = WhiteImage(6, 4);
    {
        QPainter painter(&screen);
        DrawTGraphic(painter, source, TRect{1, 1, 5, 3});
    }
    EXPECT_EQ(screen.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(3, 1), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(4, 2), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(screen.pixelColor(5, 3), QColor(Qt::white));

    // Onto a device that is no display, played back afterwards.
    QPicture recorded;
    {
        QPainter painter(&recorded);
        DrawTGraphic(painter, source, TRect{0, 0, 4, 2});
    }
    QImage played = WhiteImage(4, 2);
    {
        QPainter painter(&played);
        painter.drawPicture(0, 0, recorded);
    }
    EXPECT_EQ(played.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(played.pixelColor(2, 0), QColor(Qt::blue));

    // An empty graphic draws nothing.
    QImage untouched = WhiteImage(3, 3);
    {
        QPainter painter(&untouched);
        DrawTGraphic(painter, QImage(), TRect{0, 0, 3, 3});
        DrawTGraphic(painter, QPicture(), TRect{0, 0, 3, 3});
    }
    EXPECT_TRUE(BlackPixels(untouched).empty());
    EXPECT_EQ(untouched, WhiteImage(3, 3));
}

TEST(DrawTGraphic, StretchesPicturesToTheRectangle) {
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(10, 10, 2, 2), Qt::black);
    }
    QImage target = WhiteImage(10, 10);
    {
        QPainter painter(&target);
        DrawTGraphic(painter, picture, TRect{2, 4, 8, 10});
    }
    EXPECT_EQ(target.pixelColor(2, 4), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(7, 9), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(1, 4), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(8, 9), QColor(Qt::white));
}

// ---------------------------------------------------------------------------
// Printer metrics

TEST(PrinterMetrics, MillimetresFollowFromPaperAndMargins) {
    QPrinter& printer = Printer();
    const QPageLayout saved = printer.pageLayout();
    printer.setFullPage(false);
    ASSERT_TRUE(
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 20, 15, 25), QPageLayout::Millimeter)));

    EXPECT_GT(GetPrinterHorzPixelPerInch(), 0);
    EXPECT_NEAR(double(GetPrinterHorzPixelPerMm()), GetPrinterHorzPixelPerInch() / 25.4, 1e-12);
    EXPECT_NEAR(double(GetPrinterVertPixelPerMm()), GetPrinterVertPixelPerInch() / 25.4, 1e-12);
    // PDF output keeps page sizes and margins in whole points (0.35 mm).
    const double tol = 0.4;
    EXPECT_NEAR(double(GetPrinterPaperWidthInMm()), 210, tol);
    EXPECT_NEAR(double(GetPrinterPaperHeightInMm()), 297, tol);
    EXPECT_NEAR(double(GetPrintableLeftBorderInMm()), 10, tol);
    EXPECT_NEAR(double(GetPrintableTopBorderInMm()), 20, tol);
    EXPECT_NEAR(double(GetPrintableWidthInMm()), 185, tol);
    EXPECT_NEAR(double(GetPrintableHeightInMm()), 252, tol);

    const TRect px = GetPrintableRectInPixel();
    EXPECT_EQ(px.Left, GetPrintableLeftBorderInPixel());
    EXPECT_EQ(px.Top, GetPrintableTopBorderInPixel());
    EXPECT_EQ(px.Width(), GetPrintableWidthInPixel());
    EXPECT_EQ(px.Height(), GetPrintableHeightInPixel());
    EXPECT_LT(px.Right, GetPrinterPaperWidthInPixel());
    EXPECT_LT(px.Bottom, GetPrinterPaperHeightInPixel());

    const TExtRect mm = GetPrintableRect();
    EXPECT_NEAR(double(mm.Left), 10, tol);
    EXPECT_NEAR(double(mm.Top), 20, tol);
    EXPECT_NEAR(double(mm.Right), 195, 2 * tol);
    EXPECT_NEAR(double(mm.Bottom), 272, 2 * tol);

    printer.setPageLayout(saved);
}

// ---------------------------------------------------------------------------
// Folders and files

TEST(GetFileDate, LastWriteTimeInLocalTimeToTwoSeconds) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Data.txt"));
    Touch(name);
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 500)),
                                     QFileDevice::FileModificationTime));
    }
    const TDateTime expected = Rtl::EncodeDate(2021, 3, 4) + Rtl::EncodeTime(5, 6, 6, 0);

    for (const QString& query :
         {name, dir.filePath(QStringLiteral("*.TXT")), dir.filePath(QStringLiteral("data.t?t"))}) {
        TDateTime date = 0;
        EXPECT_TRUE(GetFileDate(query, date, false)) << query.toStdString();
        EXPECT_NEAR(date, expected, 1e-9) << query.toStdString();
    }

    TDateTime created = 0;
    EXPECT_TRUE(GetFileDate(name, created, true));
    EXPECT_GT(created, 0);

    TDateTime unchanged = 42;
    EXPECT_FALSE(GetFileDate(dir.filePath(QStringLiteral("missing*.txt")), unchanged, false));
    EXPECT_FALSE(GetFileDate(dir.filePath(QStringLiteral("missing.txt")), unchanged, true));
    EXPECT_EQ(unchanged, 42);
}

TEST(GetSubFolders, AppendsFullPathsOfSubFoldersOnly) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("a"));
    QDir(dir.path()).mkdir(QStringLiteral(".hidden"));
    Touch(dir.filePath(QStringLiteral("file.txt")));

    TStringList list;
    list.Add(QStringLiteral("kept"));
    GetSubFolders(dir.path(), list);
    const QString base = dir.path() + u'/';
    EXPECT_EQ(Sorted(list), (QStringList{base + QStringLiteral(".hidden/"),
                                         base + QStringLiteral("a/"), QStringLiteral("kept")}));

    TStringList none;
    GetSubFolders(dir.filePath(QStringLiteral("missing")), none);
    GetSubFolders(dir.filePath(QStringLiteral("file.txt")), none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(GetFiles, AddsNamesOfEntriesMatchingTheMask) {
    QTemporaryDir dir;
    for (const char* name : {"x.txt", "Y.TXT", "noext", "a[1].txt", "a1.txt"})
        Touch(dir.filePath(QString::fromLatin1(name)));
    QDir(dir.path()).mkdir(QStringLiteral("sub.txt"));

    struct Case {
        const char* mask;
        QStringList names;
    };
    const Case cases[] = {
        {"*.txt", {"Y.TXT", "a1.txt", "a[1].txt", "sub.txt", "x.txt"}},
        {"*.*", {"Y.TXT", "a1.txt", "a[1].txt", "noext", "sub.txt", "x.txt"}},
        {"a[1].txt", {"a[1].txt"}},
        {"?.txt", {"Y.TXT", "x.txt"}},
        {"missing*", {}},
    };
    for (const Case& c : cases) {
        TStringList list;
        GetFiles(dir.filePath(QString::fromLatin1(c.mask)), list);
        EXPECT_EQ(Sorted(list), c.names) << c.mask;
    }
}

TEST(IsFileReadOnly, AnswersForTheNearestExistingEntry) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("locked.txt"));
    Touch(file);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString lockedDir = dir.filePath(QStringLiteral("locked"));
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(lockedDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(IsFileReadOnly(dir.path()));
    EXPECT_FALSE(IsFileReadOnly(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(IsFileReadOnly(dir.filePath(QStringLiteral("no/such/folder/file.txt"))));
    EXPECT_TRUE(IsFileReadOnly(file));
    EXPECT_TRUE(IsFileReadOnly(lockedDir + QStringLiteral("/missing.txt")));
    // An absolute path falls back to the root folder, never "not found".
    EXPECT_EQ(IsFileReadOnly(QStringLiteral("/no-such-top-folder-4711/file.txt")),
              IsFileReadOnly(QStringLiteral("/")));

    QFile::setPermissions(lockedDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(IsFileReadOnly, RaisesFileNotFoundWhenNothingAlongThePathExists) {
    for (const QString& path : {QString(), QStringLiteral("no-such-relative-folder-4711/file.txt"),
                                QStringLiteral("no-such-relative-file-4711")}) {
        try {
            IsFileReadOnly(path);
            ADD_FAILURE() << "no exception for " << path.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("File not found"));
        }
    }
}

// ---------------------------------------------------------------------------
// Class list

TEST(TQorClassList, ClassByNameIgnoresAsciiCase) {
    TQorClassList list;
    list.Add(&QObject::staticMetaObject);
    list.Add(&QTimer::staticMetaObject);
    list.Add(&QWidget::staticMetaObject);
    list.Add(&QStackedWidget::staticMetaObject);
    EXPECT_EQ(list.ClassByName(QStringLiteral("qtimer")), &QTimer::staticMetaObject);
    EXPECT_EQ(list.ClassByName(QStringLiteral("QWIDGET")), &QWidget::staticMetaObject);
    EXPECT_EQ(list.ClassByName(QString()), nullptr);
    EXPECT_EQ(list.ClassByName(QStringLiteral("QTime")), nullptr);
    // The Kelvin sign folds to "k" in Unicode, but is no ASCII letter.
    EXPECT_EQ(list.ClassByName(QStringLiteral("QStackedWidget")),
              &QStackedWidget::staticMetaObject);
    EXPECT_EQ(list.ClassByName(QStringLiteral("QStacKedWidget").replace(u'K', QChar(0x212A))),
              nullptr);

    EXPECT_EQ(list.Remove(&QTimer::staticMetaObject), 1);
    EXPECT_EQ(list.ClassByName(QStringLiteral("QTimer")), nullptr);
    EXPECT_THROW(list.Items(3), EListError);
}

// ---------------------------------------------------------------------------
// Component streams on files

TEST(TNewFileWriter, WritesAFileThatTFileReaderReadsBack) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("state.bin"));
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x')); // overwritten, not appended to
    }
    {
        TNewFileWriter writer(name);
        EXPECT_EQ(writer.Stream().FileName(), name);
        writer.WriteSignature();
        writer.WriteString(QStringLiteral("Größe"));
        writer.WriteInteger(70000);
    }
    EXPECT_LT(QFileInfo(name).size(), 100);
    {
        TFileReader reader(name);
        reader.ReadSignature();
        EXPECT_EQ(reader.ReadString(), QStringLiteral("Größe"));
        EXPECT_EQ(reader.ReadInteger(), 70000);
        EXPECT_EQ(reader.Stream().Position(), reader.Stream().Size());
    }
    EXPECT_THROW(TFileReader(dir.filePath(QStringLiteral("missing.bin"))), EFOpenError);
    EXPECT_THROW(TNewFileWriter(dir.filePath(QStringLiteral("no/such/folder.bin"))), EFCreateError);
}

} // namespace MiscFuncCanvasFileTest
