// The graph-settings connector gives every open calculation file its own
// list; the graph templates of a calculation class are files of their own.
#include "core/graphs/UStdGraphSettings.h"

#include "base/rtl/Exceptions.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

TEST(SGSFileConnector, KeepsOneSettingsListPerOpenFile) {
    TFQFileList* list = UFQFile::FQFileList();
    auto* connector = UStdGraphSettings::SGSFileConnector();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector, UStdGraphSettings::SGSFileConnector());
    EXPECT_EQ(connector->FQFileList(), list);

    TFQFile* a = list->Add();
    const QUuid guid = QUuid::createUuid();
    TFQFile* b = list->FileOfGUID(guid, true);
    ASSERT_TRUE(connector->FileHasObj(a));
    ASSERT_TRUE(connector->FileHasObj(b));
    EXPECT_EQ(connector->ObjOfFile(a)->FQFile(), a);
    EXPECT_EQ(connector->ObjOfFile(b)->FQFile(), b);
    EXPECT_NE(connector->ObjOfFile(a), connector->ObjOfFile(b));

    list->Delete(a, true);
    EXPECT_FALSE(connector->FileHasObj(a));
    delete b;
    EXPECT_FALSE(connector->FileHasObj(b));
    EXPECT_EQ(list->IndexOf(guid), -1);
}

namespace {

QByteArray ReadAll(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& FileName, const QByteArray& Bytes) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

std::unique_ptr<TStdGraphSettings> Template(const QString& Title,
                                            const QString& Y = QStringLiteral("Outlet")) {
    auto result = std::make_unique<TStdGraphSettings>();
    result->Title = Title;
    result->YParameter = Y;
    return result;
}

} // namespace

TEST(StdGraphTemplateFile, IsWrittenInItsFormatAndReadBack) {
    QTemporaryDir dir;
    TStdGraphSettings settings;
    settings.Title = QStringLiteral("Druck & Hub");
    settings.YParameter = QStringLiteral("Outlet");
    settings.XParameterName = QStringLiteral("Inlet");
    settings.UseZAxis = true;
    settings.ZParameterName = QStringLiteral("Stroke");
    settings.ZVisible = true;
    settings.XLog = true;
    settings.YInv = true;
    settings.MaxNoOfPoints = 51;
    settings.MaxNoOfCurves = 5;
    settings.Description = QStringLiteral("Zeile 1\nZeile 2");
    settings.WantPrint = false;
    settings.SubDiagram2 = 7;
    const QString file = dir.filePath(QStringLiteral("t.fqsgx"));
    ASSERT_TRUE(settings.SaveToFile(file));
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
    EXPECT_EQ(ReadAll(file), expected);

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
        settings.Title = QStringLiteral("bleibt");
        ASSERT_TRUE(settings.LoadFromFile(file)) << c.Text;
        EXPECT_EQ(settings.XLog, c.XLog) << c.Text;
        EXPECT_EQ(settings.MaxNoOfPoints, c.Points) << c.Text;
        EXPECT_EQ(settings.Title, QStringLiteral("bleibt")) << c.Text;
    }
    // The z parameter counts only with the z axis in use.
    const QString file = dir.filePath(QStringLiteral("z.fqsgx"));
    WriteAll(file, "<StdGrTemplate><UseZAxis>0</UseZAxis><ZParameterName>Stroke</ZParameterName>"
                   "<Description>a|b|</Description></StdGrTemplate>");
    TStdGraphSettings settings;
    ASSERT_TRUE(settings.LoadFromFile(file));
    EXPECT_TRUE(settings.ZParameterName.isEmpty());
    EXPECT_EQ(settings.Description, QStringLiteral("a\nb\n"));

    WriteAll(file, "<StdGrTemplate><Caption>kaputt");
    settings.Title = QStringLiteral("vorher");
    EXPECT_FALSE(settings.LoadFromFile(file));
    EXPECT_EQ(settings.Title, QStringLiteral("vorher"));
    EXPECT_FALSE(settings.LoadFromFile(dir.filePath(QStringLiteral("fehlt.fqsgx"))));
}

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
    WriteAll(first, "x");
    EXPECT_EQ(list.GetFileName(settings), dir.filePath(QStringLiteral("FCV_Druck_Hub_ l0.fqsgx")));
    WriteAll(dir.filePath(QStringLiteral("FCV_Druck_Hub_ l0.fqsgx")), "x");
    EXPECT_EQ(list.GetFileName(settings), dir.filePath(QStringLiteral("FCV_Druck_Hub_ l1.fqsgx")));
}

TEST(StdGraphTemplateFile, TheListLoadsAndSavesTheTemplatesOfItsClass) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("neu/StdGraphs"));
    TStdGraphSettingsList list;
    list.SetSCMFileExtension(QStringLiteral("FCV"));
    list.SetTempPath(folder);
    list.Add(Template(QStringLiteral("Austrittsdruck A")));
    list.Add(Template(QStringLiteral("Austrittsdruck B"), QStringLiteral("Stroke")));
    TStdGraphSettings* graph = list.Add(Template(QStringLiteral("Kein Muster")));
    graph->FileGUID = QUuid::createUuid();
    ASSERT_TRUE(list.SaveTemplatesToFiles()) << "the folder is made";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("FCV_Austrittsdru.fqsgx"),
                           QStringLiteral("FCV_Austrittsdru0.fqsgx")}))
        << "only templates; the second name takes the counter";
    WriteAll(folder + QStringLiteral("/FSV_Fremd.fqsgx"),
             "<StdGrTemplate><Caption>Fremd</Caption></StdGrTemplate>");
    WriteAll(folder + QStringLiteral("/FCV_Kaputt.fqsgx"), "<StdGrTemplate>");
    // A copy of the first under another name is the same template.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/FCV_Austrittsdru.fqsgx"),
                            folder + QStringLiteral("/FCV_Kopie.fqsgx")));

    TStdGraphSettingsList read;
    read.SetSCMFileExtension(QStringLiteral("FCV"));
    read.SetTempPath(folder);
    read.Add(Template(QStringLiteral("Alt")));
    read.LoadTemplatesFromFiles();
    QStringList titles;
    for (int32_t i = 0; i < read.Count(); ++i)
        titles << read.Item(i)->Title;
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Austrittsdruck A"), QStringLiteral("Austrittsdruck B")}))
        << "the old templates go, a file of another class, an unreadable one and a duplicate are "
           "left out";

    read.Remove(read.Item(0));
    ASSERT_TRUE(read.SaveTemplatesToFiles());
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("FCV_Austrittsdru.fqsgx"), QStringLiteral("FSV_Fremd.fqsgx")}))
        << "the class's files are replaced, another class's stay";
    TStdGraphSettings back;
    ASSERT_TRUE(back.LoadFromFile(folder + QStringLiteral("/FCV_Austrittsdru.fqsgx")));
    EXPECT_EQ(back.Title, QStringLiteral("Austrittsdruck B"));
}

TEST(StdGraphTemplateFile, WithoutClassOrFolderNothingIsReadOrWritten) {
    TStdGraphSettingsList list;
    list.Add(Template(QStringLiteral("T")));
    list.LoadTemplatesFromFiles();
    EXPECT_EQ(list.Count(), 1) << "no class: the templates stay";
    EXPECT_TRUE(list.SaveTemplatesToFiles());
}

TEST(StdGraphFileTag, IsoLineTextsAndTheirValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* Text;
        QList<double> Values;
    };
    for (const TCase& c : {TCase{"", {}}, TCase{"2.5", {2.5}}, TCase{"1.5|2|10", {1.5, 2, 10}},
                           TCase{"INF", {inf}}, TCase{"1||3", {1, 0, 3}}, TCase{"4|", {4, 0}}})
        EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(QString::fromLatin1(c.Text)), c.Values)
            << c.Text;
    for (const QList<double>& values : {QList<double>{}, QList<double>{0.125, -3, 1e-7, 12345.5}})
        EXPECT_EQ(TStdGraphSettings::IsoLinesFromText(TStdGraphSettings::IsoLinesToText(values)),
                  values);
    EXPECT_EQ(TStdGraphSettings::IsoLinesToText({1.5, 2, 10}), QStringLiteral("1.5|2|10"));
    EXPECT_THROW(TStdGraphSettings::IsoLinesFromText(QStringLiteral("1|x")), EConvertError);
}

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
    list.Add(Template(QStringLiteral("Fluechtig")))->IsPersistent = false;
    list.Add(Template(QStringLiteral("Dritter"), QStringLiteral("Stroke")));
    list.SaveToTag(&file, nullptr);
    TQorBinaryTag* graphics = file.GraphicsTag();
    ASSERT_EQ(graphics->TagCount(), 2);
    EXPECT_EQ(graphics->Tags(0)->TagName(), QStringLiteral("000"));
    EXPECT_EQ(graphics->Tags(1)->TagName(), QStringLiteral("002"))
        << "the numbers keep the positions";

    TStdGraphSettingsList read;
    read.Add(Template(QStringLiteral("geht")));
    read.LoadFromTag(&file, nullptr);
    ASSERT_EQ(read.Count(), 2);
    const TStdGraphSettings* back = read.Item(0);
    EXPECT_EQ(back->Title, QStringLiteral("Erster"));
    EXPECT_EQ(back->XParameterName, QStringLiteral("Inlet"));
    EXPECT_EQ(back->XMin, 1.5L);
    EXPECT_EQ(back->XMax, 7.0L);
    EXPECT_EQ(back->ZMinStr, QStringLiteral("Normal"));
    EXPECT_TRUE(back->UseYBounds && back->ShowLegend && back->UseIsoLines);
    EXPECT_EQ(back->ActiveCurveIndex, 2);
    EXPECT_EQ(back->IsoLines, (QList<double>{10, 30, 50}));
    EXPECT_FALSE(back->WantPrint);
    EXPECT_EQ(back->Description, QStringLiteral("Notiz\nzweite Zeile"));
    EXPECT_EQ(back->FormClassName, QStringLiteral("TFormShowGraphics"));
    EXPECT_EQ(back->FileGUID, file.GUID()) << "read graphs belong to the file";
    EXPECT_EQ(read.Item(1)->YParameter, QStringLiteral("Stroke"));

    // A graph that cannot be read ends the reading; what was read stays.
    file.AddStrAttr(graphics->Tags(0), QStringLiteral("IsoLines"), QStringLiteral("1|kein"));
    read.LoadFromTag(&file, nullptr);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item(0)->Title, QStringLiteral("Erster"));
}
