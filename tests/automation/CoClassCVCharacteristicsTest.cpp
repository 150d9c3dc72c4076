/*
 * Drives the valve characteristics object as a D-Bus client and checks its answers against the
 * curves window of the same dialog and against picture files on disk. Chars() hands back the whole
 * reply, for telling success from error, and CharsGet() the value in it; both are used after
 * WithCharacteristics() has set up the dialog. Window() reaches that dialog from inside, so a test
 * can compare the client's view with the real ruler or change the document between two calls. Two
 * tests take the curves window away or never have one, and the picture layout is tested as plain
 * functions without a client.
 */
#include "automation/CoClassCVCharacteristics.h"

#include "tests/automation/CalculationDialogTestFixture.h"

#include "core/framework/CompCalcLinkParameters.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassCVCharacteristicsTest {

using namespace AutomationBus;

namespace {

// The bytes decide, not the extension, so a BMP stored under a .png name would be noticed. A
// missing or unreadable file gives an empty string, which matches none of the expected formats.
QString Format(const QString& File) {
    QImageReader reader(File);
    reader.setDecideFormatFromContent(true);
    return QString::fromLatin1(reader.format());
}

// A file that cannot be opened gives the same empty array as an empty file; the callers compare
// with "alt", so both count as a lost file.
QByteArray Contents(const QString& File) {
    QFile file(File);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Characteristics = DialogOverBus;

TEST_F(Characteristics, IndexesOutsideTheListGiveEmptyReferences) {
    WithCharacteristics();
    const int count = CharsGet("ParamCount").toInt();
    // Positions run from 1 to count, so these are the nearest misses at both ends and a negative
    // one. A D-Bus object path cannot be empty, so "/" stands for no object.
    for (int index : {0, count + 1, -1})
        EXPECT_EQ(CharsGet("Params", {index}).value<QDBusObjectPath>().path(), QStringLiteral("/"))
            << index;
    EXPECT_NE(CharsGet("Params", {1}).value<QDBusObjectPath>().path(), QStringLiteral("/"));
    EXPECT_EQ(
        CharsGet("ParamByName", {QStringLiteral("GibtEsNicht")}).value<QDBusObjectPath>().path(),
        QStringLiteral("/"));
    // Names are found without regard to case, from 1.
    const int kv = CharsGet("IndexOfParam", {QStringLiteral("KV")}).toInt();
    EXPECT_GT(kv, 0);
    EXPECT_EQ(CharsGet("ParamByName", {QStringLiteral("kv")}).value<QDBusObjectPath>().path(),
              CharsGet("Params", {kv}).value<QDBusObjectPath>().path());
    EXPECT_EQ(CharsGet("IndexOfParam", {QStringLiteral("GibtEsNicht")}).toInt(), -1);
    EXPECT_TRUE(Boxes.isEmpty());
    // Up to here the unknown names raised no box. With the muting off, the same lookup still
    // answers -1 but also shows exactly one box.
    fMuteExceptions = false;
    EXPECT_EQ(CharsGet("IndexOfParam", {QStringLiteral("GibtEsNicht")}).toInt(), -1);
    EXPECT_EQ(Boxes.size(), 1);
    // Parent names the dialog.
    EXPECT_EQ(Chars("Parent").arguments().value(0).value<QDBusObjectPath>().path(), fPath);
}

TEST_F(Characteristics, SetStrokeStopsAtTheLargestStrokeOfTheWindow) {
    WithCharacteristics();
    TFormPressureCurves* curves = Window()->FormPressureCurves();
    // A stroke beyond the range is no error for the client: the call succeeds and the ruler stops
    // at GetMaxH().
    ASSERT_EQ(Chars("SetStroke", {150.0}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(double(curves->Ruler().h()), double(curves->GetMaxH()));
    ASSERT_EQ(Chars("SetStroke", {30.0}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(double(curves->Ruler().h()), 30);
    // The parameter objects show the values at the ruler.
    const QString hPath =
        CharsGet("ParamByName", {QStringLiteral("h")}).value<QDBusObjectPath>().path();
    // The value is read through the parameter's own object path, so this shows that moving the
    // ruler reaches the separate parameter objects too.
    const double h = Call(*fClient, hPath, QStringLiteral("org.fluvon.COMFluvon11.IParameter"),
                          QStringLiteral("Value"))
                         .arguments()
                         .value(0)
                         .toDouble();
    EXPECT_NEAR(h, 30, 0.5);
}

TEST_F(Characteristics, ValuesAtAStrokeAndAtARelativeFlow) {
    WithCharacteristics();
    EXPECT_NEAR(CharsGet("ParamOfStroke", {60.0, QStringLiteral("h")}).toDouble(), 60, 0.5);
    EXPECT_EQ(CharsGet("ParamOfStroke", {60.0, QStringLiteral("GibtEsNicht")}).toString(),
              QString());
    EXPECT_NEAR(CharsGet("ParamOfQ", {50.0, QStringLiteral("QQ100")}).toDouble(), 50, 0.01);
    // ParamOfQ takes the flow in percent of the flow at stroke 100, so 50 must give half of qm100,
    // here to within a thousandth of qm100.
    const double qm100 = CharsGet("ParamOfStroke", {100.0, QStringLiteral("Qm")}).toDouble();
    EXPECT_NEAR(CharsGet("ParamOfQ", {50.0, QStringLiteral("Qm")}).toDouble(), qm100 / 2,
                qm100 * 1e-3);
    // A flow the valve cannot deliver: empty text.
    EXPECT_EQ(CharsGet("ParamOfQ", {150.0, QStringLiteral("Qm")}).toString(), QString());
    // The flow at the smallest stroke is the least the valve delivers.
    const double qq0 = CharsGet("ParamOfStroke", {0.0, QStringLiteral("QQ100")}).toDouble();
    // With qq0 above 0, its half lies below the least flow, so the lower end answers with empty
    // text just as 150 % does at the upper end.
    EXPECT_EQ(CharsGet("ParamOfQ", {qq0 / 2, QStringLiteral("Qm")}).toString(), QString());
}

TEST_F(Characteristics, StrokeOfQmSearchesFromTheDocumentsStroke) {
    WithCharacteristics();
    const double qmAt40 = CharsGet("ParamOfStroke", {40.0, QStringLiteral("Qm")}).toDouble();
    const double qm100 = CharsGet("ParamOfStroke", {100.0, QStringLiteral("Qm")}).toDouble();
    // There and back: the flow read at stroke 40 must lead to 40 again. The next two flows, ten
    // times the largest and a tiny one, end at the limits of the search, 100 and 5.
    EXPECT_NEAR(CharsGet("StrokeOfQm", {qmAt40}).toDouble(), 40, 1e-9);
    EXPECT_EQ(CharsGet("StrokeOfQm", {qm100 * 10}).toDouble(), 100);
    EXPECT_EQ(CharsGet("StrokeOfQm", {1.0}).toDouble(), 5);
    // A document stroke of 5 or less ends at 5 without a search (held
    // inside a bracket, where the document does not calculate it anew).
    auto* h = qobject_cast<TCalcParameter*>(Window()->Item("h"));
    Window()->Document->BeginSetValues();
    h->SetValue(4);
    // The flow that gave 40 above now gives 5, because the document's stroke is 4: the answer
    // depends on that stroke as well as on the flow. The question has to come before the bracket
    // is closed.
    EXPECT_EQ(CharsGet("StrokeOfQm", {qmAt40}).toDouble(), 5);
    Window()->Document->EndSetValues();
}

TEST_F(Characteristics, PicturesTakeTheirTypeFromTheExtension) {
    WithCharacteristics();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto save = [&](const QString& Name, int Graph, int W, int H) {
        return Chars("SaveGraphic", {dir.filePath(Name), Graph, W, H});
    };
    // An extension that is not supported is replaced, not refused: the call succeeds, no x.gif
    // appears, and a BMP lies under x.bmp.
    ASSERT_EQ(save(QStringLiteral("x.gif"), 0, 800, 600).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.gif"))));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("x.bmp"))));
    EXPECT_EQ(Format(dir.filePath(QStringLiteral("x.bmp"))), QStringLiteral("bmp"));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("x.bmp"))).size(), QSize(800, 600));
    // Case does not matter for choosing the type, and the name is kept as given.
    ASSERT_EQ(save(QStringLiteral("x.JPG"), 1, 400, 300).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Format(dir.filePath(QStringLiteral("x.JPG"))), QStringLiteral("jpeg"));
    // A name that is nothing but an extension still chooses the type and stays as it is, while
    // "ohne" below, having none, becomes ohne.bmp.
    ASSERT_EQ(save(QStringLiteral(".png"), 2, 400, 300).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Format(dir.filePath(QStringLiteral(".png"))), QStringLiteral("png"));
    ASSERT_EQ(save(QStringLiteral("ohne"), 3, 40, 30).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ohne.bmp"))));
}

TEST_F(Characteristics, APictureOfARelativeNameGoesBelowTheHomeFolder) {
    WithCharacteristics();
    const THomeFolder home;
    ASSERT_TRUE(QDir().mkpath(home.FilePath(QStringLiteral("Bilder"))));
    ASSERT_EQ(Chars("SaveGraphic", {QStringLiteral("Bilder/Kennlinie.png"), 0, 80, 60}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Format(home.FilePath(QStringLiteral("Bilder/Kennlinie.png"))), QStringLiteral("png"));
    // A name of 1048576 characters must be refused with a short message; the limit of 400 fails if
    // the name is repeated in full.
    const QDBusMessage huge = Chars("SaveGraphic", {QString(1 << 20, u'A'), 0, 80, 60});
    ASSERT_EQ(huge.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(huge.errorMessage().contains(QStringLiteral("zu lang")));
    EXPECT_LT(huge.errorMessage().size(), 400);
}

TEST(CharacteristicsPictures, TheFourChartsShareThePictureWithAGap) {
    // -1 asks for all four charts. Across, 390 + 20 + 390 gives 800; down, 293 + 14 + 293 gives
    // 600. The 7 further down is outside 0 to 3 and gives the same layout.
    const auto all = TFormPressureCurves::GraphicsLayout(-1, 800, 600);
    EXPECT_EQ(all[TFormPressureCurves::grStaticPressure], QRect(0, 0, 390, 293));
    EXPECT_EQ(all[TFormPressureCurves::grDynamicPressure], QRect(410, 0, 390, 293));
    EXPECT_EQ(all[TFormPressureCurves::grCharacteristic], QRect(410, 307, 390, 293));
    EXPECT_EQ(all[TFormPressureCurves::grModifiers], QRect(0, 307, 390, 293));
    EXPECT_EQ(TFormPressureCurves::GraphicsLayout(7, 800, 600), all);
    // The client's 1 to 4 are the window's 0 to 3: one chart over the whole picture.
    for (int graph = 0; graph < 4; ++graph) {
        const auto one = TFormPressureCurves::GraphicsLayout(graph, 800, 600);
        // The charts not asked for keep their place in the result with a null rectangle, so the
        // index always means the same chart.
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(one[std::size_t(g)], g == graph ? QRect(0, 0, 800, 600) : QRect()) << graph;
    }
    // The dot in the folder name a.b is not taken for an extension, so .bmp is appended to x.
    EXPECT_EQ(TFormPressureCurves::GraphicsFileName(QStringLiteral("/a.b/x")),
              QStringLiteral("/a.b/x.bmp"));
    EXPECT_EQ(TFormPressureCurves::GraphicsFileName(QStringLiteral("x.PNG")),
              QStringLiteral("x.PNG"));
}

TEST_F(Characteristics, AFailedPictureExportKeepsTheOldFile) {
    WithCharacteristics();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Kennlinien.png"));
    {
        // The inner block ends the life of this QFile, which flushes and closes it, so "alt" is on
        // disk before the first export.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    const QDBusMessage empty = Chars("SaveGraphic", {file, 0, 0, 600});
    EXPECT_EQ(empty.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(Contents(file), QByteArray("alt"));
    // A folder that cannot be written fails with the file error (not
    // reachable for root, who may write anywhere).
    if (::geteuid() != 0) {
        // Without write permission a folder takes no new or renamed entries, though an existing
        // file in it could still be overwritten in place. The expected error therefore holds only
        // while the export goes through a new entry in the folder.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QDBusMessage denied = Chars("SaveGraphic", {file, 0, 800, 600});
        // Given back before anything is checked, so that the last export can succeed and the
        // temporary folder can be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(denied.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(Contents(file), QByteArray("alt"));
    }
    ASSERT_EQ(Chars("SaveGraphic", {file, 0, 800, 600}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Format(file), QStringLiteral("png"));
}

TEST_F(Characteristics, PicturesBeyondTheSizeLimitsAreRefusedAtOnce) {
    WithCharacteristics();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("gross.png"));
    // 16385 is one past the longest side. 8192 x 4097 has two allowed sides and is refused for its
    // area, 33562624 pixels, one row more than 8192 x 4096. The last pair would overflow a product
    // taken in 32 bits.
    struct TCase {
        int W;
        int H;
    } cases[] = {{1000000, 1000000}, {1000000, 200}, {200, 1000000}, {16385, 1},
                 {1, 16385},         {8192, 4097},   {2147483647, 2147483647}};
    for (const TCase& c : cases) {
        // No name either: the size is refused before a dialog is asked.
        for (const QString& name : {file, QString()}) {
            const QDBusMessage reply = Chars("SaveGraphic", {name, 0, c.W, c.H});
            ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.W << " x " << c.H;
            EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("16384")))
                << reply.errorMessage().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(file)) << c.W << " x " << c.H;
    }
    // Looks at the whole folder, so a leftover under another name, such as a temporary file, would
    // show as well.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(Boxes.isEmpty());
    // The largest allowed side is written, and the server goes on answering.
    ASSERT_EQ(Chars("SaveGraphic", {file, 1, 16384, 8}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(QImage(file).size(), QSize(16384, 8));
}

TEST_F(Characteristics, WithoutACurvesWindowEveryMemberAnswersEmpty) {
    Window()->EnterLiquidCase();
    // Only the curves window goes; the dialog and its bus object stay, so every call below has to
    // manage without it.
    delete Window()->FormPressureCurves();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(Chars("Refresh").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(CharsGet("ParamCount").toInt(), 0);
    EXPECT_EQ(CharsGet("Params", {1}).value<QDBusObjectPath>().path(), QStringLiteral("/"));
    EXPECT_EQ(CharsGet("ParamByName", {QStringLiteral("kv")}).value<QDBusObjectPath>().path(),
              QStringLiteral("/"));
    EXPECT_EQ(CharsGet("IndexOfParam", {QStringLiteral("kv")}).toInt(), -1);
    EXPECT_EQ(CharsGet("ParamList").toString(), QString());
    EXPECT_EQ(CharsGet("ParamOfStroke", {50.0, QStringLiteral("kv")}).toString(), QString());
    EXPECT_EQ(CharsGet("ParamOfQ", {50.0, QStringLiteral("kv")}).toString(), QString());
    // With nothing to search, the answer is the lower limit of 5, not 0 or an error.
    EXPECT_EQ(CharsGet("StrokeOfQm", {1000.0}).toDouble(), 5);
    EXPECT_EQ(Chars("SetStroke", {50.0}).type(), QDBusMessage::ReplyMessage);
    const QString file = dir.filePath(QStringLiteral("x.png"));
    // Success is reported although no file is written, so the reply alone does not tell a client
    // that a picture exists.
    EXPECT_EQ(Chars("SaveGraphic", {file, 0, 80, 60}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(Characteristics, AnObjectMadeByTheClassFactoryFindsNothing) {
    const QDBusMessage made = Create(QStringLiteral("COMFluvon11.CVCharacteristics"));
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    // The new object has a path of its own and belongs to no dialog, so the calls below name path
    // and interface themselves instead of going through Chars(). It answers like a dialog without
    // a curves window: no parameters, stroke 5, and a Refresh that succeeds.
    const QString path = made.arguments().value(0).value<QDBusObjectPath>().path();
    const QString iface = QStringLiteral("org.fluvon.COMFluvon11.ICVCharacteristics");
    EXPECT_EQ(
        Call(*fClient, path, iface, QStringLiteral("ParamCount")).arguments().value(0).toInt(), 0);
    EXPECT_EQ(Call(*fClient, path, iface, QStringLiteral("StrokeOfQm"), {300.0})
                  .arguments()
                  .value(0)
                  .toDouble(),
              5);
    EXPECT_EQ(Call(*fClient, path, iface, QStringLiteral("Refresh")).type(),
              QDBusMessage::ReplyMessage);
}

} // namespace

} // namespace CoClassCVCharacteristicsTest
