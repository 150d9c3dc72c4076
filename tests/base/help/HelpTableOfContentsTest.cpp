// The help project's table of contents and index, and the topics of the
// author's tree with their redirect pages.
#include "base/declarations/BasicDecl.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Classes.h"
#include "base/settings/RegistryStore.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace HelpTableOfContentsTest {

using namespace HelpFunc;

namespace {

QByteArray ReadAll(const QString& AFileName) {
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a file without their tabs.
QStringList Untabbed(const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(AFileName);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << QString(lines[i]).remove(u'\t');
    return result;
}

const QStringList cHeader = {
    QStringLiteral("<html>"),
    QStringLiteral("  <!-- Sitemap 1.0 -->"),
    QStringLiteral("<object type=\"text/site properties\">"),
    QStringLiteral(" <param name=\"Window Styles\" value=\"0x800027\">"),
    QStringLiteral("  <param name=\"ExWindow Styles\" value=\"0x00000000\">"),
    QStringLiteral("</object>"),
};

QStringList Entry(const QString& ATitle, const QString& AFile) {
    return {QStringLiteral("<li><object type=\"text/sitemap\">"),
            QStringLiteral("<param name=\"Name\" value=\"") + ATitle + QStringLiteral("\">"),
            QStringLiteral("<param name=\"Local\" value=\"") + AFile + QStringLiteral("\">"),
            QStringLiteral("</object>")};
}

// Switches by their names: three states each; titles are the names with
// the state.
class TSwitchInfos : public THlpInfos {
public:
    QString GetCtrlTitle(QObject* AControl, int32_t SwitchIndex, bool) const override {
        const QString name = AControl ? AControl->objectName() : QString();
        return SwitchIndex >= 0 ? name + u'#' + QString::number(SwitchIndex) : name;
    }
    bool CtrlIsSwitch(QObject* AControl) const override {
        return AControl && AControl->objectName().startsWith(QLatin1String("sw"));
    }
    int32_t SwitchStateCount(QObject* AControl) const override {
        return CtrlIsSwitch(AControl) ? 3 : 0;
    }
};

QStringList TreeLines(const QTreeWidget& ATree) {
    QStringList lines;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* AItem, int ADepth) {
        const THelpTopic* topic = THelpProject::TopicOfItem(AItem);
        lines << QString(ADepth, u' ') + AItem->text(0) + u'|' +
                     (topic ? topic->GetRelFN() : QString());
        for (int i = 0; i < AItem->childCount(); ++i)
            walk(AItem->child(i), ADepth + 1);
    };
    for (int i = 0; i < ATree.topLevelItemCount(); ++i)
        walk(ATree.topLevelItem(i), 0);
    return lines;
}

class HelpContents : public ::testing::Test {
protected:
    HelpContents() {
        TRegistry reg(BasicDecl::cRootKey);
        reg.OpenKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help"), true);
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
        reg.CloseKey();
        static int run = 0;
        fName = QStringLiteral("Contents%1x%2").arg(QCoreApplication::applicationPid()).arg(++run);
        fBookmarks.File = HlpInfoClass().BKMFNPath(fName);
        UHelpContextIDs::SetHelpIDsFolder(fFolders.Base());
        WriteHelpFile(HlpInfoClass().HHPFNPath(fName, 0), "[FILES]\r\n");
        fProject.SetFileName(HlpInfoClass().HHPFNPath(fName, 0));
        fForm.setObjectName(QStringLiteral("Form"));
        fProject.SetRootControl(&fForm);
    }
    ~HelpContents() override {
        UHelpContextIDs::SetHelpIDsFolder(QString());
        QFile::remove(HlpInfoClass().BKMFNPath(fName));
        HelpFunc::RegisterHlpInfo(nullptr);
    }

    QString Source() const { return fFolders.SourceDir(); }
    QString Hhc() const { return fProject.HHCFileName(true); }

    THelpTestFolders fFolders;
    QString fName;
    // A changed project saves its bookmarks as it goes, after the fixture's
    // own clean-up: they are removed once the project is gone.
    struct TBookmarksGone {
        QString File;
        ~TBookmarksGone() {
            if (!File.isEmpty()) QFile::remove(File);
        }
    } fBookmarks;
    THelpProject fProject;
    QWidget fForm;
};

} // namespace

TEST_F(HelpContents, AWindowWithoutHelpGivesNoLevelAtAll) {
    auto* group = new QWidget(&fForm);
    group->setObjectName(QStringLiteral("gbOne"));
    (new QWidget(group))->setObjectName(QStringLiteral("edA"));
    (new QWidget(&fForm))->setObjectName(QStringLiteral("edB"));
    fProject.BuildHHC(false);
    EXPECT_EQ(Untabbed(Hhc()), cHeader + QStringList{QStringLiteral("</html>")});
}

TEST_F(HelpContents, TheStatesOfASwitchWithHelpAreALevelBelowIt) {
    TSwitchInfos infos;
    HelpFunc::RegisterHlpInfo(&infos);
    auto* sw = new QWidget(&fForm);
    sw->setObjectName(QStringLiteral("swMode"));
    (new QWidget(&fForm))->setObjectName(QStringLiteral("edNone"));
    THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(fName);
    table.ControlToList(sw, 101, 0, QString(), -1);
    table.ControlToList(sw, 102, 2, QString(), -1);
    fProject.BuildHHC(false);
    const QStringList expected =
        cHeader + QStringList{QStringLiteral("<ul>")} + Entry(QStringLiteral("Form"), QString()) +
        QStringList{QStringLiteral("<ul>")} + Entry(QStringLiteral("swMode"), QString()) +
        QStringList{QStringLiteral("<ul>")} + Entry(QStringLiteral("swMode#0"), QString()) +
        Entry(QStringLiteral("swMode#2"), QString()) +
        QStringList{QStringLiteral("</ul>"), QStringLiteral("</ul>"), QStringLiteral("</ul>"),
                    QStringLiteral("</html>")};
    EXPECT_EQ(Untabbed(Hhc()), expected);
    // The levels are indented with tabs, the entries one deeper than their level.
    TStringList lines;
    lines.LoadFromFile(Hhc());
    EXPECT_EQ(lines[6], QStringLiteral("<ul>"));
    EXPECT_EQ(lines[7], QStringLiteral("\t<li><object type=\"text/sitemap\">"));
    EXPECT_EQ(lines[8], QStringLiteral("\t\t<param name=\"Name\" value=\"Form\">"));
}

TEST_F(HelpContents, ATableOfContentsReadIntoTheTreeIsWrittenBackAlike) {
    WriteHelpFile(Source() + QStringLiteral("Common/a.htm"), "<html></html>");
    const QStringList toc =
        cHeader + QStringList{QStringLiteral("<ul>")} +
        Entry(QStringLiteral("Druck &amp; Temperatur"), QStringLiteral("Common\\a.htm")) +
        QStringList{QStringLiteral("<ul>")} +
        Entry(QStringLiteral("Innen"), QStringLiteral("Common\\b.htm")) +
        QStringList{QStringLiteral("<ul>")} +
        Entry(QStringLiteral("Tief"), QStringLiteral("Modul\\c.htm")) +
        QStringList{QStringLiteral("</ul>")} + Entry(QStringLiteral("Zweites"), QString()) +
        QStringList{QStringLiteral("</ul>")} +
        Entry(QStringLiteral("Oben"), QStringLiteral("Common\\d.htm")) +
        QStringList{QStringLiteral("</ul>"), QStringLiteral("</html>")};
    WriteHelpFile(Hhc(), toc.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    QTreeWidget tree;
    fProject.WriteToTree(&tree);
    const QStringList expected = {
        QStringLiteral("Druck & Temperatur|Common\\a.htm"), QStringLiteral(" Innen|Common\\b.htm"),
        QStringLiteral("  Tief|Modul\\c.htm"), QStringLiteral(" Zweites|"),
        QStringLiteral("Oben|Common\\d.htm")};
    EXPECT_EQ(TreeLines(tree), expected);
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    TStringList files;
    fProject.GetTOCFiles(files);
    EXPECT_EQ(
        files.ToQStringList(),
        (QStringList{QStringLiteral("Common\\a.htm"), QStringLiteral("Common\\b.htm"),
                     QStringLiteral("Modul\\c.htm"), QString(), QStringLiteral("Common\\d.htm")}));
    EXPECT_TRUE(fProject.FileIsInTOC(QStringLiteral("Modul\\c.htm")));
    EXPECT_FALSE(fProject.FileIsInTOC(QStringLiteral("Modul\\x.htm")));

    fProject.BuildHHC(&tree);
    EXPECT_EQ(Untabbed(Hhc()), toc);
    QTreeWidget again;
    fProject.WriteToTree(&again);
    EXPECT_EQ(TreeLines(again), expected);

    // A node with children keeps its place without file; one without goes.
    EXPECT_EQ(fProject.DelFromTree(&again, QStringLiteral("Common\\b.htm")),
              again.topLevelItem(0)->child(0));
    EXPECT_EQ(TreeLines(again)[1], QStringLiteral(" Innen|"));
    EXPECT_EQ(fProject.DelFromTree(&again, Source() + QStringLiteral("Modul/c.htm")), nullptr);
    EXPECT_EQ(again.topLevelItem(0)->child(0)->childCount(), 0);
    EXPECT_EQ(fProject.DelFromTree(&again, QStringLiteral("Common\\none.htm")), nullptr);

    bool found = false;
    QWidget* control = new QWidget(&fForm);
    control->setObjectName(QStringLiteral("edNew"));
    QTreeWidgetItem* added =
        fProject.AddToTree(&again, control, -1, QStringLiteral("Common\\a.htm"), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(added->parent(), again.topLevelItem(0));
    EXPECT_EQ(THelpProject::TopicOfItem(added)->GetRelFN(), QStringLiteral("Common\\a.htm"));
}

TEST_F(HelpContents, WithoutTableOfContentsReadingFails) {
    QTreeWidget tree;
    EXPECT_THROW(fProject.WriteToTree(&tree), EFOpenError);
    TStringList files;
    EXPECT_THROW(fProject.GetTOCFiles(files), EFOpenError);
}

TEST_F(HelpContents, IndexEntriesAddOnlyExistingFiles) {
    WriteHelpFile(Source() + QStringLiteral("Common/a.htm"), "<img src=\"a.png\">");
    WriteHelpFile(Source() + QStringLiteral("Common/a.png"));
    QTreeWidget list;
    list.setColumnCount(2);
    new QTreeWidgetItem(&list,
                        QStringList{QStringLiteral("Druck"), QStringLiteral("Common\\a.htm")});
    new QTreeWidgetItem(&list,
                        QStringList{QStringLiteral("Fehlt"), QStringLiteral("Common\\none.htm")});
    fProject.BuildHHK(&list);
    TStringList lines;
    lines.LoadFromFile(fProject.HHKFileName(true));
    QStringList expected = cHeader;
    expected[3] = QStringLiteral("\t <param name=\"Window Styles\" value=\"0x800027\">");
    expected << QStringLiteral("<ul>") << QStringLiteral("\t<li><object type=\"text/sitemap\">")
             << QStringLiteral("\t\t<param name=\"Name\" value=\"Druck\">")
             << QStringLiteral("\t\t<param name=\"Local\" value=\"Common\\a.htm\">")
             << QStringLiteral("\t</object>")
             << QStringLiteral("\t<li><object type=\"text/sitemap\">")
             << QStringLiteral("\t\t<param name=\"Name\" value=\"Fehlt\">")
             << QStringLiteral("\t\t<param name=\"Local\" value=\"Common\\none.htm\">")
             << QStringLiteral("\t</object>") << QStringLiteral("</ul></html>");
    EXPECT_EQ(lines.ToQStringList(), expected);
    EXPECT_EQ(fProject.Files().ToQStringList(),
              (QStringList{QStringLiteral("Common\\a.htm"), QStringLiteral("Common\\a.png")}));
}

TEST_F(HelpContents, AnExternalTopicIsReachedThroughItsRedirectPage) {
    WriteHelpFile(Source() + QStringLiteral("Common/edQ.htm"), "<html></html>");
    fProject.AddFile(QStringLiteral("Common\\edQ.htm"), false);
    THelpTopic topic(&fProject);
    EXPECT_EQ(topic.Title(), QStringLiteral("Neuer Eintrag"));
    topic.SetRelFN(QStringLiteral("Common\\edQ.htm"));
    EXPECT_EQ(topic.GetFNPath(), Source() + QStringLiteral("Common/edQ.htm"));
    EXPECT_EQ(topic.GetFN(), QStringLiteral("edQ.htm"));
    EXPECT_EQ(topic.GetFNNoExt(), QStringLiteral("edQ"));
    EXPECT_EQ(topic.GetRelPath(), QStringLiteral("Common\\"));
    topic.SetIsExternal(true);
    const QString redirect = Source() + QStringLiteral("Common/Extern_edQ.htm.htm");
    ASSERT_TRUE(QFileInfo::exists(redirect));
    const QStringList lines =
        QString::fromUtf8(ReadAll(redirect)).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("<html>"));
    EXPECT_TRUE(lines.contains(QStringLiteral("parser('Common\\\\edQ.htm')")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  sl = \"\\\\\";")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("  link = 'file:///' + location.href.substring(X, Y) + fn;")));
    EXPECT_EQ(fProject.Files().ToQStringList(),
              QStringList{QStringLiteral("Common\\Extern_edQ.htm.htm")});
    EXPECT_EQ(topic.GetRelhtmlFN(), QStringLiteral("Common\\Extern_edQ.htm.htm"));

    THelpTopic again(&fProject);
    again.SetRelFN(QStringLiteral("Common\\edQ.htm"));
    again.CalculateIsExternal();
    EXPECT_TRUE(again.IsExternal());
    THelpTopic byRedirect(&fProject);
    byRedirect.SetRelFN(QStringLiteral("Common\\Extern_edQ.htm.htm"));
    byRedirect.CalculateIsExternal();
    EXPECT_TRUE(byRedirect.IsExternal());
    EXPECT_EQ(byRedirect.GetRelFN(), QStringLiteral("Common\\edQ.htm"));

    topic.SetIsExternal(false);
    EXPECT_FALSE(QFileInfo::exists(redirect));
    EXPECT_EQ(fProject.Files().ToQStringList(), QStringList{QStringLiteral("Common\\edQ.htm")});
    again.CalculateIsExternal();
    EXPECT_FALSE(again.IsExternal());
}

} // namespace HelpTableOfContentsTest
