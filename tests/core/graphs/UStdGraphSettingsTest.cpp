// The graph-settings connector gives every open calculation file its own
// list; the graph templates of a calculation class are files of their own.
#include "core/graphs/UStdGraphSettings.h"

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "tests/core/controls/CalcControlsTestDocument.h"
#include "tests/core/graphs/GraphTestDocument.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UStdGraphSettingsTest {

// Lists made by the file list in either way, by Add or by asking for a GUID, get their own
// settings list at once, and it disappears with the file. The connector is one shared object, so a
// second call must return the same pointer.
TEST(SGSFileConnector, KeepsOneSettingsListPerOpenFile) {
    TFQFileList* list = UFQFile::FQFileList();
    auto* connector = UStdGraphSettings::SGSFileConnector();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector, UStdGraphSettings::SGSFileConnector());
    EXPECT_EQ(connector->FQFileList(), list);

    TFQFile* a = list->Add();
    const QUuid guid = QUuid::createUuid();
    // No open file has this fresh GUID, so the true flag makes FileOfGUID create one. The GUID is
    // kept in a local because b cannot be asked for it once it is deleted.
    TFQFile* b = list->FileOfGUID(guid, true);
    ASSERT_TRUE(connector->FileHasObj(a));
    ASSERT_TRUE(connector->FileHasObj(b));
    EXPECT_EQ(connector->ObjOfFile(a)->FQFile(), a);
    EXPECT_EQ(connector->ObjOfFile(b)->FQFile(), b);
    EXPECT_NE(connector->ObjOfFile(a), connector->ObjOfFile(b));

    // Two ways of closing are covered: through the file list here, and by deleting the object
    // directly further down. From here on the pointer a serves as a lookup key and is not
    // dereferenced by the test.
    list->Delete(a, true);
    EXPECT_FALSE(connector->FileHasObj(a));
    // A file deleted directly must still take itself off the file list and out of the connector.
    // Otherwise both would keep a dangling pointer, and IndexOf would still find the GUID.
    delete b;
    EXPECT_FALSE(connector->FileHasObj(b));
    EXPECT_EQ(list->IndexOf(guid), -1);
}

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// alike. A caller that compares old and new content must first check that the old content is not
// empty.
QByteArray ReadAll(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper returns void. A
// failed open is reported and ends the helper, but the calling test goes on. The QFile destructor
// closes the file, so the bytes are on disk when the helper returns.
void WriteAll(const QString& FileName, const QByteArray& Bytes) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

// Settings count as a template as long as no FileGUID is set, and none is set here. A test that
// needs a graph of a calculation assigns FileGUID after adding. The result is a unique_ptr because
// the list takes ownership in Add and hands back a plain pointer.
std::unique_ptr<TStdGraphSettings> Template(const QString& Title,
                                            const QString& Y = QStringLiteral("Outlet")) {
    auto result = std::make_unique<TStdGraphSettings>();
    result->Title = Title;
    result->YParameter = Y;
    return result;
}

} // namespace

// Fixes the template format byte by byte and then reads the same file into fresh settings. Both
// halves are needed: a round trip alone would still pass if writer and reader changed in the same
// way and no longer understood existing files.
TEST(StdGraphTemplateFile, IsWrittenInItsFormatAndReadBack) {
    QTemporaryDir dir;
    TStdGraphSettings settings;
    settings.Title = QStringLiteral("Druck & Hub");
    settings.YParameter = QStringLiteral("Outlet");
    settings.XParameterName = QStringLiteral("Inlet");
    // The z axis must be in use here, or the reader would drop the z parameter name and the
    // comparison after reading would fail.
    settings.UseZAxis = true;
    settings.ZParameterName = QStringLiteral("Stroke");
    settings.ZVisible = true;
    settings.XLog = true;
    settings.YInv = true;
    settings.MaxNoOfPoints = 51;
    settings.MaxNoOfCurves = 5;
    // The line break is written as a vertical bar in the file and turned back into a line break on
    // reading, so the description stays on one line of the XML.
    settings.Description = QStringLiteral("Zeile 1\nZeile 2");
    settings.WantPrint = false;
    settings.SubDiagram2 = 7;
    const QString file = dir.filePath(QStringLiteral("t.fqsgx"));
    ASSERT_TRUE(settings.SaveToFile(file));
    // The text starts with the UTF-8 byte order mark and ends its lines with CR LF. Booleans are
    // written as -1 and 0, and the ampersand of the caption is escaped. The hex escape for the
    // last mark byte ends at the angle bracket, which is not a hex digit; a letter from a to f
    // there would be swallowed into it.
    const QByteArray expected = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                "<StdGrTemplate>\r\n"
                                "  <YParameterName>Outlet</YParameterName>\r\n"
                                "  <XParameterName>Inlet</XParameterName>\r\n"
                                "  <UseZAxis>-1</UseZAxis>\r\n"
                                "  <ZParameterName>Stroke</ZParameterName>\r\n"
                                "  <ZVisible>-1</ZVisible>\r\n"
                                "  <XVisible>0</XVisible>\r\n"
                                "  <XLog>-1</XLog>\r\n"
                                "  <YLog>0</YLog>\r\n"
                                "  <Xinv>0</Xinv>\r\n"
                                "  <Yinv>-1</Yinv>\r\n"
                                "  <MaxNoOfPoints>51</MaxNoOfPoints>\r\n"
                                "  <MaxNoOfCurves>5</MaxNoOfCurves>\r\n"
                                "  <Caption>Druck &amp; Hub</Caption>\r\n"
                                "  <Description>Zeile 1|Zeile 2</Description>\r\n"
                                "  <WantPrint>0</WantPrint>\r\n"
                                "  <SubDiagram1>0</SubDiagram1>\r\n"
                                "  <SubDiagram2>7</SubDiagram2>\r\n"
                                "</StdGrTemplate>\r\n";
    // The whole file is compared, so the order of the elements, the indentation and the final line
    // end are part of the format too.
    EXPECT_EQ(ReadAll(file), expected);

    // Reading goes into a second object, so values left over from the one that was saved cannot
    // hide an element the reader skips.
    TStdGraphSettings read;
    ASSERT_TRUE(read.LoadFromFile(file));
    EXPECT_TRUE(read.SameAs(settings));
    EXPECT_EQ(read.Description, settings.Description);
    EXPECT_TRUE(read.UseZAxis && read.ZVisible && read.XLog && read.YInv);
    EXPECT_FALSE(read.XVisible || read.YLog || read.XInv || read.WantPrint);
    EXPECT_EQ(read.MaxNoOfPoints, 51);
    EXPECT_EQ(read.MaxNoOfCurves, 5);
    EXPECT_EQ(read.SubDiagram2, 7);
    EXPECT_TRUE(read.IsTemplate());
    EXPECT_NE(read.GUID, settings.GUID) << "a read template has an identity of its own";
}

TEST(StdGraphTemplateFile, ReadingTakesWhatIsThereAndKeepsTheRest) {
    QTemporaryDir dir;
    // Each case starts from XLog true and 11 points, so an ignored element is told apart from one
    // that was read. For XLog, 5 and TRUE give true, while 0, false and the unknown word ja give
    // false. For the number, 21 is taken, but x cannot be converted and leaves 11.
    struct TCase {
        const char* Text;
        bool XLog;
        int32_t Points;
    };
    // XLog starts true and the points at 11.
    for (const TCase& c :
         {TCase{"<XLog>0</XLog>", false, 11}, TCase{"<XLog>5</XLog>", true, 11},
          TCase{"<XLog>TRUE</XLog>", true, 11}, TCase{"<XLog>false</XLog>", false, 11},
          TCase{"<XLog>ja</XLog>", false, 11}, TCase{"<MaxNoOfPoints>x</MaxNoOfPoints>", true, 11},
          TCase{"<MaxNoOfPoints>21</MaxNoOfPoints>", true, 21}, TCase{"", true, 11}}) {
        const QString file = dir.filePath(QStringLiteral("c.fqsgx"));
        WriteAll(file, QByteArray("<?xml version=\"1.0\"?><StdGrTemplate>") + c.Text +
                           "</StdGrTemplate>");
        TStdGraphSettings settings;
        settings.XLog = true;
        settings.MaxNoOfPoints = 11;
        // None of the case files has a Caption element, so the title must survive the load. An
        // element that is absent leaves its field as it was instead of resetting it.
        settings.Title = QStringLiteral("bleibt");
        ASSERT_TRUE(settings.LoadFromFile(file)) << c.Text;
        EXPECT_EQ(settings.XLog, c.XLog) << c.Text;
        EXPECT_EQ(settings.MaxNoOfPoints, c.Points) << c.Text;
        EXPECT_EQ(settings.Title, QStringLiteral("bleibt")) << c.Text;
    }
    // The z parameter counts only with the z axis in use.
    const QString file = dir.filePath(QStringLiteral("z.fqsgx"));
    // The file names a z parameter but switches the z axis off, so the name must come out empty.
    // The description ends in a bar, which must become a final line break: a|b| gives two lines
    // followed by an empty one.
    WriteAll(file, "<StdGrTemplate><UseZAxis>0</UseZAxis><ZParameterName>Stroke</ZParameterName>"
                   "<Description>a|b|</Description></StdGrTemplate>");
    TStdGraphSettings settings;
    ASSERT_TRUE(settings.LoadFromFile(file));
    EXPECT_TRUE(settings.ZParameterName.isEmpty());
    EXPECT_EQ(settings.Description, QStringLiteral("a\nb\n"));

    // Neither element is closed, so the XML is malformed although the caption text can already be
    // seen. The load must report failure and leave the title alone, so settings are not left half
    // overwritten. A missing file fails in the same way.
    WriteAll(file, "<StdGrTemplate><Caption>kaputt");
    settings.Title = QStringLiteral("vorher");
    EXPECT_FALSE(settings.LoadFromFile(file));
    EXPECT_EQ(settings.Title, QStringLiteral("vorher"));
    EXPECT_FALSE(settings.LoadFromFile(dir.filePath(QStringLiteral("fehlt.fqsgx"))));
}

// A name is built from the class extension, an underscore and the first twelve characters of the
// caption. Slash and colon become underscores: Druck/Hub: l is twelve characters long and gives
// Druck_Hub_ l. If that name is taken, a counter starting at 0 follows it directly.
TEST(StdGraphTemplateFile, NamesTakeTheClassTheCaptionAndACounter) {
    QTemporaryDir dir;
    TStdGraphSettingsList list;
    TStdGraphSettings settings;
    settings.Title = QStringLiteral("Druck/Hub: lang ueber zwoelf");
    EXPECT_EQ(list.GetFileName(settings), QString()) << "no calculation class";
    list.SetSCMFileExtension(QStringLiteral("FCV"));
    list.SetTempPath(dir.path());
    const QString first = dir.filePath(QStringLiteral("FCV_Druck_Hub_ l.fqsgx"));
    EXPECT_EQ(list.GetFileName(settings), first);
    // GetFileName looks at what exists in the folder and does not reserve a name, since asking
    // twice gives the same answer. The test has to create each file itself before the next counter
    // value appears.
    WriteAll(first, "x");
    EXPECT_EQ(list.GetFileName(settings), dir.filePath(QStringLiteral("FCV_Druck_Hub_ l0.fqsgx")));
    WriteAll(dir.filePath(QStringLiteral("FCV_Druck_Hub_ l0.fqsgx")), "x");
    EXPECT_EQ(list.GetFileName(settings), dir.filePath(QStringLiteral("FCV_Druck_Hub_ l1.fqsgx")));
}

// Follows templates through a whole cycle: save into a new folder, load among files that must be
// skipped, remove one, and save again. The second save depends on the files the first one left and
// on those planted in between.
TEST(StdGraphTemplateFile, TheListLoadsAndSavesTheTemplatesOfItsClass) {
    QTemporaryDir dir;
    // Neither neu nor StdGraphs exists yet, so saving has to create both levels of the path.
    const QString folder = dir.filePath(QStringLiteral("neu/StdGraphs"));
    TStdGraphSettingsList list;
    list.SetSCMFileExtension(QStringLiteral("FCV"));
    list.SetTempPath(folder);
    // This caption and the next share their first twelve characters, Austrittsdru, so both want
    // the same file name and the second one takes the counter 0.
    list.Add(Template(QStringLiteral("Austrittsdruck A")));
    list.Add(Template(QStringLiteral("Austrittsdruck B"), QStringLiteral("Stroke")));
    TStdGraphSettings* graph = list.Add(Template(QStringLiteral("Kein Muster")));
    // With a FileGUID the graph belongs to a calculation and is no longer a template, so it must
    // not appear among the saved files.
    graph->FileGUID = QUuid::createUuid();
    ASSERT_TRUE(list.SaveTemplatesToFiles()) << "the folder is made";
    // Sorting by name makes the result independent of the order in which the file system lists
    // entries. The dot sorts before the digit 0, so the name without a counter comes first.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("FCV_Austrittsdru.fqsgx"),
                           QStringLiteral("FCV_Austrittsdru0.fqsgx")}))
        << "only templates; the second name takes the counter";
    // The prefix of the name decides which class a file belongs to. This one is valid XML, so it
    // would be loaded if the prefix were not checked.
    WriteAll(folder + QStringLiteral("/FSV_Fremd.fqsgx"),
             "<StdGrTemplate><Caption>Fremd</Caption></StdGrTemplate>");
    WriteAll(folder + QStringLiteral("/FCV_Kaputt.fqsgx"), "<StdGrTemplate>");
    // A copy of the first under another name is the same template.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/FCV_Austrittsdru.fqsgx"),
                            folder + QStringLiteral("/FCV_Kopie.fqsgx")));

    TStdGraphSettingsList read;
    read.SetSCMFileExtension(QStringLiteral("FCV"));
    read.SetTempPath(folder);
    // This entry stands in for templates already in memory. Loading replaces them instead of
    // adding to them, so its title must be missing from the result.
    read.Add(Template(QStringLiteral("Alt")));
    read.LoadTemplatesFromFiles();
    QStringList titles;
    for (int32_t i = 0; i < read.Count(); ++i)
        titles << read.Item(i)->Title;
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Austrittsdruck A"), QStringLiteral("Austrittsdruck B")}))
        << "the old templates go, a file of another class, an unreadable one and a duplicate are "
           "left out";

    // Template B is left over. The next save names it as if the folder were empty, so it moves
    // from the name with the counter 0 to the plain name that A had before.
    read.Remove(read.Item(0));
    ASSERT_TRUE(read.SaveTemplatesToFiles());
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("FCV_Austrittsdru.fqsgx"), QStringLiteral("FSV_Fremd.fqsgx")}))
        << "the class's files are replaced, another class's stay";
    // The file name alone cannot show that the file was rewritten, because A was stored under the
    // same name. Reading the caption back shows that B is in it now.
    TStdGraphSettings back;
    ASSERT_TRUE(back.LoadFromFile(folder + QStringLiteral("/FCV_Austrittsdru.fqsgx")));
    EXPECT_EQ(back.Title, QStringLiteral("Austrittsdruck B"));
}

// Saving must not remove the old files before all new ones are written. The first new template
// could be written here and the second cannot, so a save that deleted first would lose the old
// template for a half-finished set.
TEST(StdGraphTemplateFile, AFailedSaveKeepsTheOldTemplates) {
    QTemporaryDir dir;
    TStdGraphSettingsList list;
    list.SetSCMFileExtension(QStringLiteral("FCV"));
    list.SetTempPath(dir.path());
    list.Add(Template(QStringLiteral("Alt")));
    ASSERT_TRUE(list.SaveTemplatesToFiles());
    // The bytes are kept for comparison after the failed save. The check that they are not empty
    // matters because ReadAll also returns an empty array for a missing file, and two empty arrays
    // would compare equal.
    const QByteArray old = ReadAll(dir.filePath(QStringLiteral("FCV_Alt.fqsgx")));
    ASSERT_FALSE(old.isEmpty());

    // The second template cannot be written: a folder holds its name.
    list.Clear();
    list.Add(Template(QStringLiteral("Neu A")));
    list.Add(Template(QStringLiteral("Gesperrt")));
    // A folder with the name of the target file makes that one write fail on every platform, with
    // no need to change access rights. It has to be removed again before the save that should
    // succeed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FCV_Gesperrt.fqsgx")));
    EXPECT_FALSE(list.SaveTemplatesToFiles());
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("FCV_Alt.fqsgx"))), old)
        << "the old template is still there";

    // Saved again, the names are those of an empty folder and stale files go.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("FCV_Gesperrt.fqsgx")));
    ASSERT_TRUE(list.SaveTemplatesToFiles());
    // At the second save the files of the first are still in the folder. Their names must not
    // count as taken, or each save would add counters and the names would drift.
    ASSERT_TRUE(list.SaveTemplatesToFiles()) << "saving twice keeps the names";
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("FCV_Gesperrt.fqsgx"), QStringLiteral("FCV_Neu A.fqsgx")}));
}

// With neither extension nor path set, loading returns before it clears the list, so the template
// stays. Saving reports success, because having no place to write to is not treated as a failed
// write.
TEST(StdGraphTemplateFile, WithoutClassOrFolderNothingIsReadOrWritten) {
    TStdGraphSettingsList list;
    list.Add(Template(QStringLiteral("T")));
    list.LoadTemplatesFromFiles();
    EXPECT_EQ(list.Count(), 1) << "no class: the templates stay";
    EXPECT_TRUE(list.SaveTemplatesToFiles());
}

// Iso lines are stored as one text, with the values separated by bars. The conversion has to give
// back exactly the same doubles and must not depend on the decimal separator set at run time.
TEST(StdGraphFileTag, IsoLineTextsAndTheirValues) {
    // Infinity is a legal value and is read from the text INF. It equals itself, unlike NaN, so
    // the lists can be compared directly.
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* Text;
        QList<double> Values;
    };
    // An empty text means no values, but an empty field between or after bars counts as zero. So
    // 1||3 gives 1, 0, 3, and 4| gives 4, 0.
    for (const TCase& c : {TCase{"", {}}, TCase{"2.5", {2.5}}, TCase{"1.5|2|10", {1.5, 2, 10}},
                           TCase{"INF", {inf}}, TCase{"1||3", {1, 0, 3}}, TCase{"4|", {4, 0}}})
        EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(QString::fromLatin1(c.Text)), c.Values)
            << c.Text;
    // Any list comes back the same, whatever the decimal separator of the moment.
    for (const QList<double>& values :
         {QList<double>{}, QList<double>{0.125, -3, 1e-7, 12345.5},
          QList<double>{0.1, 1.0 / 3, 2.0 / 3 * 1e300, -4.9e-324, inf, -inf}})
        EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(TStdGraphSettings::IsoLinesToText(values)),
                  values);
    {
        // The format settings are global and shared with the other tests of the process. The guard
        // puts the saved copy back when the block is left, also if it is left early.
        TFormatSettings& global = Rtl::FormatSettings();
        const TFormatSettings saved = global;
        const auto restore = qScopeGuard([&] { global = saved; });
        // With the comma as separator, 1.5 must still be written with a point, and text with a
        // point must still be read. Otherwise a file would depend on the settings of the machine
        // that wrote it.
        global.DecimalSeparator = u',';
        EXPECT_EQ(TStdGraphSettings::IsoLinesToText({1.5, 2, 10}), QStringLiteral("1.5|2|10"));
        EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(QStringLiteral("1.5|2")),
                  (QList<double>{1.5, 2}));
    }
    // Older files wrote a comma; a field that is no number ends the values there.
    EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(QStringLiteral("1,5|2")),
              (QList<double>{1.5, 2}));
    // Starts as true, so the false checked below must come from the call. Reading 1|x|3 stops at
    // x: the 1 is kept, the 3 behind it is dropped, and the flag tells the caller that values are
    // missing.
    bool complete = true;
    EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(QStringLiteral("1|x|3"), &complete),
              QList<double>{1});
    EXPECT_FALSE(complete);
}

// Saves a list into a calculation file and reads it into another list. Graphs that are not
// persistent are skipped, and a damaged value in one graph must not cost the graphs that follow.
TEST(StdGraphFileTag, TheFileKeepsItsPersistentGraphsUnderTheirPositions) {
    TFQFile file;
    TStdGraphSettingsList list;
    auto first = Template(QStringLiteral("Erster"));
    first->XParameterName = QStringLiteral("Inlet");
    first->XMin = 1.5;
    first->XMax = 7;
    first->ZMinStr = QStringLiteral("Normal");
    first->UseYBounds = true;
    first->ShowLegend = true;
    first->ActiveCurveIndex = 2;
    first->UseIsoLines = true;
    first->IsoLines = {10, 30, 50};
    first->WantPrint = false;
    first->Description = QStringLiteral("Notiz\nzweite Zeile");
    list.Add(std::move(first));
    // Sits between two persistent graphs on purpose. It is not written, yet its position is still
    // counted, so the tags are named 000 and 002 with a gap instead of being numbered in sequence.
    list.Add(Template(QStringLiteral("Fluechtig")))->IsPersistent = false;
    list.Add(Template(QStringLiteral("Dritter"), QStringLiteral("Stroke")));
    list.SaveToTag(&file, nullptr);
    TQorBinaryTag* graphics = file.GraphicsTag();
    ASSERT_EQ(graphics->TagCount(), 2);
    EXPECT_EQ(graphics->Tags(0)->TagName(), QStringLiteral("000"));
    EXPECT_EQ(graphics->Tags(1)->TagName(), QStringLiteral("002"))
        << "the numbers keep the positions";

    // Holds a template beforehand to show that loading replaces the content. The gap in the tag
    // names closes on reading, so the graph stored as 002 becomes item 1.
    TStdGraphSettingsList read;
    read.Add(Template(QStringLiteral("geht")));
    read.LoadFromTag(&file, nullptr);
    ASSERT_EQ(read.Count(), 2);
    const TStdGraphSettings* back = read.Item(0);
    EXPECT_EQ(back->Title, QStringLiteral("Erster"));
    EXPECT_EQ(back->XParameterName, QStringLiteral("Inlet"));
    // 1.5 and 7 have exact binary representations, so the comparison with long double literals
    // needs no tolerance.
    EXPECT_EQ(back->XMin, 1.5L);
    EXPECT_EQ(back->XMax, 7.0L);
    EXPECT_EQ(back->ZMinStr, QStringLiteral("Normal"));
    EXPECT_TRUE(back->UseYBounds && back->ShowLegend && back->UseIsoLines);
    EXPECT_EQ(back->ActiveCurveIndex, 2);
    EXPECT_EQ(back->IsoLines, (QList<double>{10, 30, 50}));
    EXPECT_FALSE(back->WantPrint);
    EXPECT_EQ(back->Description, QStringLiteral("Notiz\nzweite Zeile"));
    EXPECT_EQ(back->FormClassName, QStringLiteral("TFormShowGraphics"));
    // The graphs were saved from templates without a FileGUID. Reading assigns the GUID of the
    // file they were read from, which turns them into graphs of that calculation.
    EXPECT_EQ(back->FileGUID, file.GUID()) << "read graphs belong to the file";
    EXPECT_EQ(read.Item(1)->YParameter, QStringLiteral("Stroke"));

    // A bad iso-line value ends only the iso lines of its graph: the graph
    // and the graphs after it are read, so the next save loses none.
    file.AddStrAttr(graphics->Tags(0), QStringLiteral("IsoLines"), QStringLiteral("10|kein"));
    // The attribute now holds 10|kein in place of the three values. The value before the bad field
    // is kept, giving a list with just 10, and the second graph is still read.
    read.LoadFromTag(&file, nullptr);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Item(0)->Title, QStringLiteral("Erster"));
    EXPECT_EQ(read.Item(0)->IsoLines, QList<double>{10});
    EXPECT_EQ(read.Item(1)->Title, QStringLiteral("Dritter"));
}

// The hash is the screen text reduced to 32 bits and written as eight upper-case hex digits with
// leading zeros. It must follow the text whenever SetScreenStr changes it.
TEST(FormPos, FingerprintsTheScreenConfiguration) {
    TFormPos pos;
    EXPECT_FALSE(pos.ScreenStr().isEmpty()) << "the screens of the application";
    EXPECT_EQ(pos.ScreenHash().size(), 8);
    // The ELF hash of the text, as published for these strings.
    struct TCase {
        // Each step shifts the hash left by four bits and adds the next character. For abc that is
        // 61, then 610 + 62 = 672, then 6720 + 63 = 6783, all in hex. These texts are too short to
        // reach the top four bits, so the folding step of the algorithm does not come into play.
        const char* Text;
        const char* Hash;
    };
    for (const TCase& c :
         {TCase{"a", "00000061"}, TCase{"abc", "00006783"}, TCase{"hello", "006EC32F"}}) {
        pos.SetScreenStr(QString::fromLatin1(c.Text));
        EXPECT_EQ(pos.ScreenHash(), QString::fromLatin1(c.Hash)) << c.Text;
    }
}

// Uniqueness is checked when SetCaption is called, not when a graph is added. A taken caption gets
// the first free number in brackets, starting at 1.
TEST(StdGraphCaption, IsUniqueAmongTheGraphsOfItsFile) {
    TFQFile file;
    TStdGraphSettingsList list;
    list.SetFQFile(&file);
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
        TStdGraphSettings* graph = list.Add(std::make_unique<TStdGraphSettings>());
        graph->SetCaption(QStringLiteral("C"));
        captions << graph->Title;
    }
    EXPECT_EQ(captions, (QStringList{"C", "C (1)", "C (2)"}));
    // An empty caption keeps the old one; a graph keeps its own caption.
    list.Item(1)->SetCaption(QString());
    EXPECT_EQ(list.Item(1)->Title, "C (1)");
    // The search for a clash must leave out the graph itself. If it did not, setting the caption a
    // graph already has would find that caption taken and change the number.
    list.Item(2)->SetCaption(QStringLiteral("C (2)"));
    EXPECT_EQ(list.Item(2)->Title, "C (2)");
    // Templates outside a file keep the caption given.
    TStdGraphSettingsList templates;
    templates.Add(Template(QStringLiteral("T")));
    // This list has no file, so two templates may carry the same caption. Their file names are
    // kept apart by the counter when they are saved.
    templates.Add(std::make_unique<TStdGraphSettings>())->SetCaption(QStringLiteral("T"));
    EXPECT_EQ(templates.Item(1)->Title, "T");
    list.SetFQFile(nullptr);
}

namespace {

// An open calculation file whose calculation has that identifier.
TFQFile* FileOfCalc(const QString& Ident) {
    // The file goes into the global list of open files, where the code under test looks up
    // calculations by GUID. It stays there until it is deleted from the list, so the caller has to
    // do that.
    TFQFile* file = UFQFile::FQFileList()->Add();
    TQorBinaryTag* items = file->ItemsTag();
    // The identifier of a calculation is the display text of its item named Identifier. Writing
    // that one attribute is enough for Identifier() to return it, without a live document.
    file->AddStrAttr(items->AddTag(QStringLiteral("Identifier"), nullptr, false, false),
                     QStringLiteral("DisplayText"), Ident);
    return file;
}

// Open files of calculations with these identifiers, closed at the end.
class TOpenCalcs {
public:
    // The files keep the order of the given identifiers, so the index operator returns the file
    // for the identifier at the same place.
    explicit TOpenCalcs(std::initializer_list<const char*> Idents) {
        for (const char* ident : Idents)
            FFiles << FileOfCalc(QString::fromLatin1(ident));
    }
    // Closing in the destructor also covers a test that an ASSERT ends early. Files left in the
    // global list would show up as further open calculations in later tests.
    ~TOpenCalcs() {
        for (TFQFile* file : FFiles)
            UFQFile::FQFileList()->Delete(file, true);
    }
    // A copy would hold the same pointers, and the second destructor would delete files that are
    // already gone.
    TOpenCalcs(const TOpenCalcs&) = delete;
    TOpenCalcs& operator=(const TOpenCalcs&) = delete;
    TFQFile* operator[](qsizetype Index) const { return FFiles.at(Index); }

private:
    QList<TFQFile*> FFiles;
};

} // namespace

// The order is by group first: templates, then graphs of the current calculation, then those of
// other calculations. Inside the groups, captions and the identifiers of the calculations put the
// entries in order.
TEST(StdGraphGrid, SortsTemplatesTheCurrentCalculationAndTheOthers) {
    // Two open files of other calculations, identified K2 and K1.
    const TOpenCalcs calcs({"K2", "K1"});
    TFQFile* k2 = calcs[0];
    TFQFile* k1 = calcs[1];
    ASSERT_EQ(k1->Identifier(), "K1");
    // No open file has this GUID. For sorting, the current calculation is recognised by comparing
    // the GUID with that of the graph.
    const QUuid currentFile = QUuid::createUuid();
    TStdGraphSettingsList list;
    const auto add = [&list](const char* Caption, const QUuid& File) {
        TStdGraphSettings* s = list.Add(Template(QString::fromLatin1(Caption)));
        s->FileGUID = File;
    };
    // The entries are added out of order, so a list that came back unsorted would not match. An
    // empty GUID makes a template.
    add("B", {});
    add("G2", k2->GUID());
    add("A", {});
    add("Z", currentFile);
    add("G1", k1->GUID());
    const auto sorted = [&](bool AllCalc, bool WithTemplates, bool TemplatesOnly) {
        QList<TStdGraphSettings*> into;
        list.GetSortedList(into, AllCalc, WithTemplates, TemplatesOnly, currentFile);
        QStringList captions;
        for (const TStdGraphSettings* s : into)
            captions << s->Title;
        return captions;
    };
    // The four calls show how the flags combine. AllCalc adds G1 and G2, and WithTemplates adds A
    // and B. TemplatesOnly wins over AllCalc: with both set, the graphs of the calculations
    // disappear.
    EXPECT_EQ(sorted(true, true, false), (QStringList{"A", "B", "Z", "G1", "G2"}));
    EXPECT_EQ(sorted(true, false, false), (QStringList{"Z", "G1", "G2"}));
    EXPECT_EQ(sorted(false, true, false), (QStringList{"A", "B", "Z"}));
    EXPECT_EQ(sorted(true, true, true), (QStringList{"A", "B"}));
    // Among equal keys the later entry comes first.
    add("A", {});
    list.Item(list.Count() - 1)->Description = QStringLiteral("later");
    QList<TStdGraphSettings*> into;
    // Both entries named A have the same sort key, and nothing but the description tells them
    // apart. The one added last must come first, so the order of equal entries is fixed and not
    // left to the sort.
    list.GetSortedList(into, false, true, true, currentFile);
    ASSERT_EQ(into.size(), 3);
    EXPECT_EQ(into[0]->Description, "later");
}

// Covers which rows appear, not how they look. A row either stands for a graph or is a hint row
// without settings, and the helper below prints the caption for the first kind and the key for the
// second.
TEST(StdGraphGrid, RowsShowTheHintsTheTemplatesAndTheGraphsByTheFilter) {
    const TOpenCalcs calcs({"K2", "K1"});
    TFQFile* k2 = calcs[0];
    TFQFile* k1 = calcs[1];
    const QUuid currentFile = QUuid::createUuid();
    TStdGraphSettingsList list;
    const auto rows = [&](bool AllCalc, TETemplatesInGrid Templates) {
        QStringList result;
        for (const TStdGraphGridRow& row :
             list.GetGridRows(nullptr, currentFile, AllCalc, Templates, 16))
            result << (row.Settings ? row.Settings->Title : row.Key);
        return result;
    };
    EXPECT_EQ(rows(false, tigAuto), QStringList{"Hint"}) << "an empty list shows the hint";
    // The list is no longer empty, but its one graph belongs to another calculation and AllCalc is
    // off. The hint depends on what would be visible, not on the number of entries.
    list.Add(Template(QStringLiteral("G2")))->FileGUID = k2->GUID();
    EXPECT_EQ(rows(false, tigAuto), QStringList{"Hint"}) << "other calculations only";
    list.Add(Template(QStringLiteral("B")));
    list.Add(Template(QStringLiteral("Z")))->FileGUID = currentFile;
    list.Add(Template(QStringLiteral("A")));
    list.Add(Template(QStringLiteral("G1")))->FileGUID = k1->GUID();
    // Asking for templates puts a hint row above them. In automatic mode they are left out as soon
    // as there are graphs to show, and they come back when the list has nothing else, as the last
    // check of this test shows.
    EXPECT_EQ(rows(true, tigYes), (QStringList{"TemplateHint", "A", "B", "Z", "G1", "G2"}));
    EXPECT_EQ(rows(true, tigNone), (QStringList{"Z", "G1", "G2"}));
    EXPECT_EQ(rows(true, tigAuto), (QStringList{"Z", "G1", "G2"})) << "graphs are there";
    EXPECT_EQ(rows(true, tigTemplatesOnly), (QStringList{"TemplateHint", "A", "B"}));
    const QList<TStdGraphGridRow> grid = list.GetGridRows(nullptr, currentFile, false, tigYes, 16);
    EXPECT_TRUE(grid[0].Text.contains(QStringLiteral("Vorlagen")));
    // Templates alone show by themselves, with their hint.
    TStdGraphSettingsList templates;
    templates.Add(Template(QStringLiteral("T")));
    // The list is wrapped in parentheses because the preprocessor would otherwise split the macro
    // arguments at the comma inside the braces. The lambda is called on the spot, so its result is
    // what gets compared.
    EXPECT_EQ((QStringList{"TemplateHint", "T"}), [&] {
        QStringList keys;
        for (const TStdGraphGridRow& row :
             templates.GetGridRows(nullptr, currentFile, false, tigAuto, 16))
            keys << (row.Settings ? row.Settings->Title : row.Key);
        return keys;
    }());
}

// Builds one graph of each kind, current, foreign and template, and checks the markup of their
// rows. The ampersands in a caption and in the identifier are there to test the escaping.
TEST(StdGraphGrid, ARowShowsItsKindValidityPrintMarkAndOpenState) {
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* other = FileOfCalc(QStringLiteral("K & 1"));
    const auto cleanup = qScopeGuard([&] { files->Delete(other, true); });
    const QUuid currentFile = QUuid::createUuid();
    TStdGraphSettingsList list;
    TStdGraphSettings* current = list.Add(Template(QStringLiteral("Druck & Hub")));
    current->FileGUID = currentFile;
    TStdGraphSettings* foreign = list.Add(Template(QStringLiteral("Fremd")));
    foreign->FileGUID = other->GUID();
    foreign->WantPrint = false;
    foreign->Description = QStringLiteral("Notiz");
    TStdGraphSettings* templ = list.Add(Template(QStringLiteral("Muster")));
    // The background and font colours depend on how FileGUID relates to the current file: equal,
    // different or not set.
    struct TCase {
        const TStdGraphSettings* Settings;
        TColor Color;
        const char* FontColor;
    };
    for (const TCase& c :
         {TCase{current, 0xE0FFE0, "clBlack"}, TCase{foreign, 0xF0F0F0, "clGrayText"},
          TCase{templ, 0xFFF0E0, "clBlue"}}) {
        const TStdGraphGridRow row = c.Settings->GetGridRow(nullptr, currentFile, 16);
        EXPECT_EQ(row.Color, c.Color) << c.Settings->Title.toStdString();
        EXPECT_TRUE(row.Text.contains(QStringLiteral("<font color=\"%1\">").arg(c.FontColor)))
            << row.Text.toStdString();
        EXPECT_EQ(row.Key, c.Settings->GUID.toString());
    }
    // Only graphs of a file carry the images: invalid and printed, valid
    // without the check, not printed.
    const QString img = QStringLiteral("<img src=\"idx:%1\" width=\"16\" height=\"16\">");
    // The graph has no axes and is therefore invalid, which gives image 212, while its print mark
    // gives image 15. The mark is wrapped in a link named print, the validity image is not.
    EXPECT_TRUE(current->GetGridRow(nullptr, currentFile, 16)
                    .Text.startsWith(img.arg(212) + QStringLiteral(" <a href=\"print\">") +
                                     img.arg(15) + QStringLiteral("</a>  <font")));
    // Switching the check off replaces the invalid image by 215, although the settings have no
    // axes either. The print mark was cleared above, so image 769 stands for it.
    foreign->WantCheckValid = false;
    const QString foreignText = foreign->GetGridRow(nullptr, currentFile, 16).Text;
    EXPECT_TRUE(foreignText.startsWith(img.arg(215))) << foreignText.toStdString();
    EXPECT_TRUE(foreignText.contains(img.arg(769)));
    EXPECT_TRUE(foreignText.contains(QStringLiteral("Berechnung: K &&amp; 1</font>")))
        << "every & doubled: " << foreignText.toStdString();
    EXPECT_TRUE(
        foreignText.endsWith(QStringLiteral("<br><font color=\"clGrayText\">Notiz</font>")));
    EXPECT_FALSE(templ->GetGridRow(nullptr, currentFile, 16).Text.contains(QStringLiteral("idx:")));
    EXPECT_TRUE(templ->GetGridRow(nullptr, currentFile, 16)
                    .Text.contains(QStringLiteral("Muster<br>Vorlage</font>")));
    // The caption is bold while the graph's window is open.
    ASSERT_TRUE(current->SetIsOpen(true, {}));
    // The ampersand is first escaped to &amp; and then doubled, giving &&amp; in the row. The
    // order matters: doubling first would escape both characters and show two of them.
    EXPECT_TRUE(current->GetGridRow(nullptr, currentFile, 16)
                    .Text.contains(QStringLiteral("<b>Druck &&amp; Hub</b><br>")));
    EXPECT_FALSE(current->GetGridRow(nullptr, currentFile, 16).Text.contains(u'&' + QString(u' ')))
        << "no single & is left";
}

namespace {

// The items a graph may vary, as the calculation uses them: a pressure, a
// switch of 101 states, one of a single state, and a date whose value is faulty.
void PrepareAxisItems(TControlsMainModule& Document) {
    // An item has to be marked as used, in use at least once and released for graphics before it
    // can be an axis. Heating is not in this list, so a test can use it as an item that was not
    // prepared.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{Document.Pressure(), Document.Medium(),
                                                             Document.Mode(), Document.Date()}) {
        item->SetIsUsed(true);
        item->SetXTimesInUse(1);
        item->SetUseInGraphics(true);
    }
    Document.Pressure()->SetValue(5);
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many << QString::number(i);
    // 101 states lie just above what a z axis accepts but within the limit of an x axis, so the
    // two limits can be told apart with one item.
    Document.Medium()->AssignValues(many.join(u'\n'));
    Document.Mode()->AssignValues(QStringLiteral("nur"));
    Document.Date()->SetValueState(vsFaulty);
}

// One case checks two names at once, the first as x and the second as z, each with its own
// expected result.
struct TAxisCase {
    const char* X;
    const char* Z;
    bool XValid, ZValid;
};

// Overwrites both axis names of the graph and leaves those of the last case in place, so a caller
// sets the names again before further checks. The y parameter has to be set beforehand, because an
// x equal to y is refused.
void ExpectAxes(TStdGraphSettings& Graph, const TAncestorCalcModule* Document,
                std::initializer_list<TAxisCase> Cases) {
    for (const TAxisCase& c : Cases) {
        Graph.XParameterName = QString::fromLatin1(c.X);
        Graph.ZParameterName = QString::fromLatin1(c.Z);
        EXPECT_EQ(Graph.IsXValid(Document), c.XValid) << c.X << " as x";
        EXPECT_EQ(Graph.IsZValid(Document), c.ZValid) << c.Z << " as z";
    }
}

} // namespace

TEST(StdGraphValidity, AxesMustBeInputsTheGraphCanVary) {
    TControlsMainModule document;
    PrepareAxisItems(document);

    TStdGraphSettings graph;
    // The calculation has no item of this name, so y cannot coincide with one of the axes tried
    // below and spoil the result.
    graph.YParameter = QStringLiteral("Ausserhalb");
    // A switch of 101 states may be x, not z; one of a single state neither.
    ExpectAxes(graph, &document,
               {{"Medium", "Pressure", true, true},
                {"Pressure", "Medium", true, false},
                {"Mode", "Pressure", false, true},
                {"Pressure", "Mode", true, false}});
    // A y the calculation does not have is valid; an x equal to y is not.
    graph.XParameterName = QStringLiteral("Pressure");
    // Mode has a single state and is not valid as z. That stays without effect until UseZAxis is
    // set, and then the whole graph becomes invalid.
    graph.ZParameterName = QStringLiteral("Mode");
    EXPECT_TRUE(graph.IsYValid(&document));
    EXPECT_TRUE(graph.IsValid(&document)) << "z does not count without a z axis";
    graph.UseZAxis = true;
    EXPECT_FALSE(graph.IsValid(&document));
    graph.UseZAxis = false;
    graph.YParameter = QStringLiteral("Pressure");
    EXPECT_FALSE(graph.IsXValid(&document));
    EXPECT_FALSE(graph.IsValid(&document));
    // The graph has no FileGUID either, so without a document there is nothing to judge the
    // parameters by, and the answer is no.
    EXPECT_FALSE(graph.IsValid(nullptr));
    // Without the check invalid settings print all the same.
    EXPECT_FALSE(graph.CanPrint(&document));
    graph.WantCheckValid = false;
    EXPECT_TRUE(graph.CanPrint(&document));

    // A parameter without a normal value may not be an axis.
    document.Pressure()->SetValueState(vsFaulty);
    EXPECT_FALSE(TStdGraphSettings::CheckXZParam(&document, QStringLiteral("Pressure"), 1000));
    EXPECT_FALSE(TStdGraphSettingsList::ParameterAllowed(document.Pressure(), true, 1000));
    // The last argument limits the number of states of a switch. The 101 states of Medium pass
    // with a limit of 1000 and fail with 100.
    EXPECT_TRUE(TStdGraphSettingsList::ParameterAllowed(document.Medium(), true, 1000));
    EXPECT_FALSE(TStdGraphSettingsList::ParameterAllowed(document.Medium(), true, 100));
}

// Without a live document the settings find the open file by FileGUID and judge the axes by the
// items saved in it. The results must match those for a live document, or a graph would change its
// validity when another calculation is shown.
TEST(StdGraphValidity, AGraphOfAnotherCalculationIsJudgedByItsFilesItems) {
    TControlsMainModule document;
    PrepareAxisItems(document);
    // The items as the calculation file keeps them; the live document is another one.
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* file = files->Add();
    const auto cleanup = qScopeGuard([&] { files->Delete(file, true); });
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{document.Pressure(), document.Medium(), document.Mode(),
                                           document.Date(), document.Heating()})
        item->SaveToTag(file, file->ItemsTag()->AddTag(item->Name(), nullptr, false, false));

    TStdGraphSettings graph;
    // This is the link to the saved items. The file was added to the global list, so it can be
    // found by its GUID.
    graph.FileGUID = file->GUID();
    graph.YParameter = QStringLiteral("Ausserhalb");
    // As with a live document: 101 states may be x, not z; one state
    // neither; a faulty value never; case counts in the names.
    ExpectAxes(graph, nullptr,
               {{"Medium", "Pressure", true, true},
                {"Pressure", "Medium", true, false},
                {"Mode", "Date", false, false},
                {"pressure", "Heating", false, false}});
    graph.XParameterName = QStringLiteral("Pressure");
    EXPECT_TRUE(graph.IsYValid(nullptr)) << "a y the file does not have is valid";
    // A y that misses an input is not.
    graph.YParameter = QStringLiteral("Mode");
    // Mode has one state and is refused as x and as z, but y is a result that is not varied, so
    // the number of states does not matter there.
    EXPECT_TRUE(graph.IsYValid(nullptr));
    TQorBinaryTag* mode = file->ItemsTag()->FindFirstTag(QStringLiteral("Mode"));
    // Marks the saved item as one that causes trouble because a parameter is missing. The same y
    // was valid two statements earlier, so these two attributes alone change the answer.
    file->AddBooleanAttr(mode, QStringLiteral("TroubleMaker"), true);
    file->AddLongIntAttr(mode, QStringLiteral("TroubleType"), cmMissingParameter);
    EXPECT_FALSE(graph.IsYValid(nullptr));

    // The native caption takes the saved short captions, the caption where
    // there is none.
    graph.YParameter = QStringLiteral("Medium");
    graph.ZParameterName = QStringLiteral("Mode");
    graph.UseZAxis = true;
    // The name of each axis is looked up in the saved items. Pressure and Mode have the short
    // captions p1 and Art, while Medium has none and appears with its caption.
    EXPECT_EQ(graph.GetNativeCaption(nullptr), QStringLiteral("Medium = f(p1, Art)"));
    // A document of another calculation does not count; one of the file's own does.
    TGraphTestDocument other;
    EXPECT_EQ(graph.GetNativeCaption(&other), QStringLiteral("Medium = f(p1, Art)"));
    // With the GUID of the file, the document now counts as the live state of that calculation and
    // is preferred to the saved items. It has none of the parameters, so the caption is empty.
    other.SetGUIDAsStr(file->GUID().toString());
    EXPECT_EQ(graph.GetNativeCaption(&other), QString()) << "the document has no such items";
    // Without the file's items the graph is valid nowhere.
    graph.FileGUID = QUuid::createUuid();
    graph.YParameter = QStringLiteral("Ausserhalb");
    EXPECT_FALSE(graph.IsYValid(nullptr));
    EXPECT_FALSE(graph.IsXValid(nullptr));
}

// The graph is used through the printing interface, as a print list would use it. The calls build
// on each other: the kind depends on FileGUID, printing on the validity check, and the refresh on
// the open state.
TEST(StdGraphPrintable, AGraphPrintsUnderItsGUIDWithItsCalculation) {
    TStdGraphSettingsList list;
    TStdGraphSettings* graph = list.Add(Template(QStringLiteral("Austritt")));
    graph->Description = QStringLiteral("Notiz");
    IFQPrintable& printable = *graph;
    // A template belongs to no calculation and is listed by its GUID, not its caption.
    EXPECT_TRUE(printable.Get_CalculationID().isNull());
    EXPECT_EQ(printable.Get_ListTitle(), graph->GUID.toString());
    EXPECT_EQ(printable.Get_PrintIdent(), graph->GUID.toString());
    EXPECT_EQ(printable.Get_PrintTitle(), "Austritt");
    EXPECT_EQ(printable.Get_Note(), "Notiz");
    EXPECT_EQ(printable.Get_PrintableKind(), pkNone);
    const QUuid file = QUuid::createUuid();
    graph->FileGUID = file;
    EXPECT_EQ(printable.Get_CalculationID(), file);
    EXPECT_EQ(printable.Get_PrintableKind(), pkGraphic);
    // The tick is the print mark, and a change of it is a change of the list.
    int changes = 0;
    // Counts the change signals of the list. Ticking the graph through the interface must reach
    // the list, which has to emit exactly one signal for it.
    QObject::connect(&list, &TStdGraphSettingsList::Changed, [&changes] { ++changes; });
    EXPECT_TRUE(printable.Get_CheckedByObject());
    EXPECT_TRUE(printable.Get_IsChecked());
    printable.Set_IsChecked(false);
    EXPECT_FALSE(graph->WantPrint);
    EXPECT_EQ(changes, 1);
    // Invalid settings (no axes here) print only without the check.
    EXPECT_FALSE(printable.Get_CanPrint());
    graph->WantCheckValid = false;
    EXPECT_TRUE(printable.Get_CanPrint());
    // Printing asks for a window while none is open, then for its drawing.
    QStringList calls;
    // Returns no window, and the refresh still follows. The expected calls are create and refresh
    // for the first RefreshForPrint, and refresh alone for the second, since the graph is marked
    // as open by then.
    graph->OnCreateGraphForm = [&calls](TStdGraphSettings*) -> QObject* {
        calls << "create";
        return nullptr;
    };
    graph->OnRefreshForPrint = [&calls](TStdGraphSettings*) { calls << "refresh"; };
    graph->OnPrintRect = [&calls, graph](TStdGraphSettings* Sender, const TFQPrintableMeta& Meta) {
        EXPECT_EQ(Sender, graph);
        calls << QStringLiteral("print %1").arg(Meta.PageWidth);
    };
    printable.RefreshForPrint();
    ASSERT_TRUE(graph->SetIsOpen(true, {}));
    printable.RefreshForPrint();
    TFQPrintableMeta meta;
    meta.PageWidth = 800;
    printable.PrintRect(meta);
    EXPECT_EQ(calls, (QStringList{"create", "refresh", "refresh", "print 800"}));
    graph->AddFQPrintLabel(QStringLiteral("p1"), TPoint{3, 4}, 90, QFont());
    ASSERT_EQ(printable.Get_FQPrintLabelCount(), 1);
    EXPECT_EQ(printable.Get_FQPrintLabel(0)->Text, "p1");
    EXPECT_EQ(printable.Get_FQPrintLabel(0)->Angle, 90);
    // One label was added, so index 0 is the last valid one, and index 1 must throw instead of
    // returning something.
    EXPECT_THROW(printable.Get_FQPrintLabel(1), Exception);
    // Freeing the settings tells who holds them; a copy has a free event of its own.
    bool freed = false;
    struct TWatcher {
        bool* Freed;
        void Free(QObject*) { *Freed = true; }
    } watcher{&freed};
    {
        // The copy is destroyed at the end of the block. If AssignAll took over the free event as
        // well, destroying the copy would report the original as freed to whoever watches it.
        TStdGraphSettings copy;
        copy.AssignAll(*graph);
        EXPECT_NE(copy.Get_OnFree(), graph->Get_OnFree());
    }
    graph->Get_OnFree()->Add(&watcher, &TWatcher::Free);
    // Removing destroys the settings, which fires the free event. The pointer graph must not be
    // used afterwards, so the test looks at the flag alone.
    list.Remove(graph);
    EXPECT_TRUE(freed);
}

// A new graph is kept on closing when three things hold: it has its axes, it is persistent, and
// the user agrees. The question is asked last, so an incomplete or temporary graph goes without
// one.
TEST(StdGraphNew, ClosingANewGraphKeepsItOnlyWhenComplete) {
    struct TCase {
        const char* X;
        bool Persistent;
        bool Answer;
        bool Asked, Kept;
    };
    for (const TCase& c :
         {TCase{"", true, true, false, false}, TCase{"Inlet", false, true, false, false},
          TCase{"Inlet", true, false, true, false}, TCase{"Inlet", true, true, true, true}}) {
        TStdGraphSettingsList list;
        TStdGraphSettings* graph = list.Add(Template(QStringLiteral("Neu")));
        graph->XParameterName = QString::fromLatin1(c.X);
        graph->IsPersistent = c.Persistent;
        graph->IsNew = true;
        bool asked = false;
        // Stands in for the question to the user. It records that it was called, because the
        // answer alone does not show whether anyone was asked.
        const auto ask = [&] {
            asked = true;
            return c.Answer;
        };
        ASSERT_TRUE(graph->SetIsOpen(true, ask));
        EXPECT_FALSE(asked) << "opening asks nothing";
        // The return value tells whether the graph still exists. After false the list has deleted
        // it, which is why the pointer is used again only in the branch for kept graphs.
        EXPECT_EQ(graph->SetIsOpen(false, ask), c.Kept) << c.X << c.Persistent << c.Answer;
        EXPECT_EQ(asked, c.Asked) << c.X << c.Persistent << c.Answer;
        EXPECT_EQ(list.Count(), c.Kept ? 1 : 0);
        if (c.Kept) {
            // Closing clears the mark for new graphs. It is what triggers the question, so the
            // second round of opening and closing must pass silently.
            EXPECT_FALSE(graph->IsNew);
            // A kept graph closes again without a question.
            asked = false;
            ASSERT_TRUE(graph->SetIsOpen(true, ask));
            EXPECT_TRUE(graph->SetIsOpen(false, ask));
            EXPECT_FALSE(asked);
        }
    }
}

TEST(StdGraphHint, ShowsTheCaptionKindAndTheFirstFiveLinesOfTheNote) {
    TStdGraphSettings graph;
    graph.Title = QStringLiteral("Druck & Hub");
    // The line is ten characters longer than the hint allows. It must be cut after 60 and end in
    // three dots, so 61 in a row must not occur.
    const QString longLine = QString(70, u'x');
    graph.Description =
        QStringLiteral("eins\n") + longLine + QStringLiteral("\ndrei\nvier\nfuenf\nsechs\n\n");
    // In the hint the ampersand of the title is escaped once. It is not doubled as in the grid
    // rows, so the two texts need separate escaping.
    const QString hint = graph.GetAsHint();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("<b>Druck &amp; Hub</b> (Vorlage)")))
        << hint.toStdString();
    EXPECT_TRUE(hint.contains(QString(60, u'x') + QStringLiteral("...<br>drei")));
    EXPECT_FALSE(hint.contains(QString(61, u'x')));
    EXPECT_TRUE(hint.contains(QStringLiteral("fuenf")));
    EXPECT_FALSE(hint.contains(QStringLiteral("sechs"))) << "five lines at most";
    // A graph of a file names its calculation instead.
    graph.FileGUID = QUuid::createUuid();
    EXPECT_TRUE(graph.GetAsHint().contains(QStringLiteral("<br><b>Berechnung:</b> ")));
    EXPECT_FALSE(graph.GetAsHint().contains(QStringLiteral("Vorlage")));
}

TEST(StdGraphHint, NamesTheNativeCaptionAndTheAxesRangesOfTheFilesItems) {
    TFQFile* file = FileOfCalc(QStringLiteral("K1"));
    const auto cleanup = qScopeGuard([&] { UFQFile::FQFileList()->Delete(file, true); });
    // Writes an item straight into the file, with the attributes the hint reads. The long caption
    // is the name followed by lang, so the expected text shows whether the short or the long one
    // was taken.
    const auto item = [file](const char* Name, const char* Short, bool Switch) {
        TQorBinaryTag* tag = file->ItemsTag()->AddTag(QLatin1String(Name), nullptr, false, false);
        file->AddStrAttr(tag, QStringLiteral("Caption"),
                         QLatin1String(Name) + QStringLiteral(" lang"));
        file->AddStrAttr(tag, QStringLiteral("ShortCaption"), QLatin1String(Short));
        if (Switch) file->AddLongIntAttr(tag, QStringLiteral("SwitchIndex"), 1);
    };
    item("Flow", "Q", false);
    // The short caption is empty on purpose, so the hint has to fall back to Inlet lang, both in
    // the native caption and in the range.
    item("Inlet", "", false);
    item("Mode", "Art", true);
    TStdGraphSettings graph;
    graph.FileGUID = file->GUID();
    graph.Title = QStringLiteral("Mein Graph");
    graph.YParameter = QStringLiteral("Flow");
    graph.XParameterName = QStringLiteral("Inlet");
    graph.ZParameterName = QStringLiteral("Mode");
    // Ranges are shown with five significant digits: 1.234567 becomes 1.2346. 250000 has six
    // digits before the point and therefore switches to the exponent form 2.5e+05.
    graph.XMin = 1.234567;
    graph.XMax = 250000;
    graph.YMin = 0.5;
    graph.YMax = 2;
    const QString indent = QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    // The y bounds are set but not in use, so no Y line appears. The Z line ends after its label,
    // because Mode is a switch and has no range to show.
    EXPECT_EQ(graph.GetAsHint(),
              QStringLiteral("<b>Mein Graph</b><br><b>Berechnung:</b> K1<br><b>Grafik:</b> Q = "
                             "f(Inlet lang)<hr><b>Einsatzgrenzen:</b>") +
                  indent + QStringLiteral("<b>X:</b> 1.2346 &lt; <b>Inlet lang</b> &lt; 2.5e+05") +
                  indent + QStringLiteral("<b>Z:</b> "));
    // The y range counts with fixed bounds; a caption holding the native one does not repeat it.
    graph.UseYBounds = true;
    // The title now contains the native caption, so the line labelled Grafik would say the same
    // thing twice and is left out.
    graph.Title = QStringLiteral("Mein Q = f(Inlet lang)");
    const QString hint = graph.GetAsHint();
    EXPECT_FALSE(hint.contains(QStringLiteral("Grafik:"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(indent + QStringLiteral("<b>Y:</b> 0.5 &lt; <b>Q</b> &lt; 2")));
    // Without the file's items there are no ranges.
    graph.FileGUID = QUuid::createUuid();
    EXPECT_FALSE(graph.GetAsHint().contains(QStringLiteral("Einsatzgrenzen")));
}

TEST(StdGraphCaption, ANativeCaptionFollowsTheAxes) {
    TControlsMainModule document;
    // Fetches the short hint from the item itself, so the expected captions do not repeat its
    // wording and stay right if the document names its items differently.
    const auto hint = [&document](const char* Name) {
        return document.CalcItemByName(QLatin1String(Name))->GetHint(ahShort);
    };
    TStdGraphSettings graph;
    graph.YParameter = QStringLiteral("Pressure");
    graph.XParameterName = QStringLiteral("Medium");
    const QString native = graph.GetNativeCaption(&document);
    EXPECT_EQ(native, QStringLiteral("%1 = f(%2)").arg(hint("Pressure"), hint("Medium")));
    // The native part is put in upper case to show that it is found regardless of case. On a
    // change of axis just this part is replaced, in its normal spelling, and the user's word in
    // front stays.
    graph.Title = QStringLiteral("Mein ") + native.toUpper();
    // Setting the field directly leaves the title alone. The setter on the next line compares the
    // native caption before and after the change, and z is not part of it until the axis is in
    // use.
    graph.ZParameterName = QStringLiteral("Mode");
    graph.SetUseZAxis(true, &document);
    EXPECT_EQ(
        graph.Title,
        QStringLiteral("Mein %1 = f(%2, %3)").arg(hint("Pressure"), hint("Medium"), hint("Mode")))
        << "found ignoring case";
    graph.SetYParameterName(QStringLiteral("Date"), &document);
    EXPECT_EQ(graph.Title, QStringLiteral("Mein ") + graph.GetNativeCaption(&document));
    // A caption of the user's own stays.
    graph.Title = QStringLiteral("Eigener Titel");
    // The title does not contain the old native caption, so there is nothing to replace and the
    // change of axis leaves it as it is.
    graph.SetXParameterName(QStringLiteral("Mode"), &document);
    EXPECT_EQ(graph.Title, QStringLiteral("Eigener Titel"));
    EXPECT_TRUE(TStdGraphSettings().GetNativeCaption(&document).isEmpty());
}

} // namespace UStdGraphSettingsTest
