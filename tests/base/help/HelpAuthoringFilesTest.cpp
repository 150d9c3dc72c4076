// Topic pages from the template, the help project file, the help file list
// and the bookmarks, as the help authors' tools write and read them.
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/StreamFunc.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/SaveFile.h"
#include "base/rtl/Streams.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncLists.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace HelpFunc;
using namespace StreamFunc;

namespace {

// Carries a Caption that can be read by property name and an object name that becomes the page
// name, so edQ leads to edQ.htm. Because Q_OBJECT stands in a .cpp, the moc output has to be
// included at the end of this file.
class TTitledCtrl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    TTitledCtrl(const QString& AName, const QString& ACaption) : FCaption(ACaption) {
        setObjectName(AName);
    }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }

private:
    QString FCaption;
};

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that care
// about absence therefore ask QFileInfo::exists instead.
QByteArray ReadAll(const QString& AFileName) {
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Comparing lists of lines leaves the line breaks themselves out of the comparison; blank lines
// remain as empty strings.
QStringList Lines(const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(AFileName);
    return lines.ToQStringList();
}

// Picks one section out of a project file, without its bracketed header, so that a test can check
// it without fixing the rest of the file.
QStringList Section(const QString& AName, const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(AFileName);
    TStringList section;
    StrFunc::FindSection(AName, lines, section);
    return section.ToQStringList();
}

// Works on its own copy of the list. It serves where the order of the result is not part of what
// is being tested, and the expected list goes through it as well.
QStringList Sorted(QStringList AList) {
    AList.sort(Qt::CaseInsensitive);
    return AList;
}

// The items of a window definition: commas inside square brackets do not
// separate.
QStringList WindowItems(const QString& ADefinition) {
    // Starting with one empty item keeps items.last() valid from the first character on and makes
    // n separating commas give n + 1 items: "a,[1,2],b" gives three, "a,," gives three with two
    // empty ones, and an empty text gives one empty item.
    QStringList items{QString()};
    bool bracket = false;
    for (const QChar c : ADefinition) {
        if (c == u',' && !bracket) {
            items << QString();
            continue;
        }
        // The brackets only switch the flag; they are still added to the item below, so a position
        // comes out whole as "[10,10,760,560]".
        if (c == u'[') bracket = true;
        if (c == u']') bracket = false;
        items.last() += c;
    }
    return items;
}

// A name no other test process uses at the same time.
QString UniqueName(const QString& APrefix) {
    // The x keeps process id and random number apart; without it, 12 followed by 345 and 123
    // followed by 45 would give the same name.
    return APrefix + QString::number(QCoreApplication::applicationPid()) + u'x' +
           QString::number(QRandomGenerator::global()->generate() % 100000);
}

// Help authoring switched on in the test's own settings, help folders of its
// own; what the saves leave in the backup folder and beside the program (the
// bookmarks) goes again. Names begin with the test's project name, unique to
// the process, so that parallel test processes keep off each other's files.
class HelpAuthoring : public ::testing::Test {
protected:
    // The switch has to be set before a test body saves anything: with the key gone, SaveToFile
    // leaves the files alone, as WithoutTheAuthoringSwitchNothingIsWritten shows. The members, and
    // with them the help folders, are built before this body runs.
    HelpAuthoring() {
        TRegistry reg(BasicDecl::cRootKey);
        reg.OpenKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help"), true);
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
        reg.CloseKey();
        fProject = UniqueName(QStringLiteral("Modul"));
    }
    // Runs while fFolders still exists, as members are destroyed after the destructor's body.
    // Whatever a test saves under another name than fProject it has to remove itself.
    ~HelpAuthoring() override {
        const QString backups = HlpInfoClass().GetBackupDir();
        QDir dir(backups);
        // entryList returns a finished list of names, so removing files inside the loop does not
        // disturb it.
        for (const QString& name : dir.entryList(QDir::Files))
            if (name.startsWith(fProject) || name.startsWith(QStringLiteral("fluvon ")))
                dir.remove(name);
        QFile::remove(HlpInfoClass().BKMFNPath(fProject));
        // The folder stays: test processes started in the same second share it.
    }

    // The last argument of HHPFNPath chooses the language: 0 is the German project, which lies in
    // Source(), and 1 the English one.
    QString De() const { return HlpInfoClass().HHPFNPath(fProject, 0); }
    QString En() const { return HlpInfoClass().HHPFNPath(fProject, 1); }
    QString Source() const { return fFolders.SourceDir(); }
    // Put together by hand rather than asked from HlpInfoClass, so that a check for a stray
    // English project does not rest on HHPFNPath alone.
    QString EnglishSource() const { return fFolders.Base() + QStringLiteral("/Help/Source/"); }

    THelpTestFolders fFolders;
    // Prefix of the files a test saves. The destructor finds the backups and the bookmark file by
    // it.
    QString fProject;
};

// Shared start for the project tests. IDH_A is tied to Common\a.htm under [ALIAS] and to 17 under
// [MAP], which is what FNOfId(17) has to join. The files are not in alphabetical order, so sorting
// shows, and [MAP] comes last with a closed line, so a test can append further map lines.
const QByteArray cProject =
    "[OPTIONS]\r\nTitle=Deutsch\r\nDefault topic=Common\\start.htm\r\nLanguage=0x407 Deutsch\r\n"
    "Binary TOC=Yes\r\nAuto TOC=0\r\n"
    "[WINDOWS]\r\ndefault=\"Deutsch\",Modul.hhc,Modul.hhk,\"Common\\start.htm\"\r\n"
    "[FILES]\r\nCommon\\start.htm\r\nCommon\\a.htm\r\n\r\n"
    "[MERGE FILES]\r\nde.chm\r\n\r\n"
    "[ALIAS]\r\nIDH_A=Common\\a.htm\r\n\r\n"
    "[MAP]\r\n#define IDH_A\t17\r\n";

} // namespace

// ---- Topic pages ----

TEST(HelpTopicPages, HeadlinesBecomeOneLineSitemapTitles) {
    // Each case covers another rule. Subscripts turn into <1> and superscripts into ^3, whatever
    // the case of the tag; entities are resolved first and then written anew, so &amp; does not
    // become &amp;amp;. Line breaks go at both ends but stay inside. A comment vanishes, leaving
    // the blank before it and the no-break space after it as two blanks. A "<" followed by a blank
    // is text, not a tag.
    const THlpInfos& infos = HlpInfoClass();
    const struct {
        QString Headline;
        QString Title;
    } cases[] = {
        {QStringLiteral("K<sub>1</sub> &amp; Maß"), QStringLiteral("K&lt;1&gt; &amp; Ma&szlig;")},
        {QStringLiteral("\r\nErste\r\nZweite\r\n"), QStringLiteral("Erste\r\nZweite")},
        {QStringLiteral("m<SUP>3</SUP>/h <!-- alt -->\u00A0\"q\""),
         QStringLiteral("m^3/h  &quot;q&quot;")},
        {QStringLiteral("<b>\u03B1</b> < 5"), QStringLiteral("{alpha} &lt; 5")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(infos.HeadlineToTitle(c.Headline), c.Title) << c.Headline.toStdString();
}

// The prefix goes in front of the file name, behind any folder, and .htm is added to the whole
// name including its own ending, hence the double .htm.htm.
TEST(HelpTopicPages, RedirectPagesOfExternalTopicsStandBesideThePage) {
    EXPECT_EQ(HlpInfoClass().HTMLFNExternal(QStringLiteral("Common\\edQ.htm")),
              QStringLiteral("Common\\Extern_edQ.htm.htm"));
    EXPECT_EQ(HlpInfoClass().HTMLFNExternal(QStringLiteral("edQ.htm")),
              QStringLiteral("Extern_edQ.htm.htm"));
}

TEST(HelpTopicPages, DependedFilesAreCollectedOnceEachThroughLinksBack) {
    // The two pages link to each other and a.htm also to itself, so a search that did not remember
    // the pages it has seen would never end.
    THelpTestFolders folders;
    WriteHelpFile(folders.SourceDir() + QStringLiteral("Common/a.htm"),
                  "<html><a href=\"a.htm\">self</a> <A HREF=\"b.htm\">b</A>"
                  "<img src=\"../img/x.png\"><a href=\"mk:@MSITStore:x.chm::/y.htm\">"
                  "<link rel=\"stylesheet\" href=\"sub/style.css\"></a></html>");
    WriteHelpFile(folders.SourceDir() + QStringLiteral("Common/b.htm"),
                  "<p><a href=\"a.htm\">back</a><a href=\"..\\Modul\\c.htm\">c</a></p>");
    // The result includes the starting page. Links are resolved from the folder of the page that
    // holds them: ../img/x.png in Common becomes img\x.png. The link into another compiled help
    // file is left out, while c.htm, x.png and style.css are listed although none of them exists
    // on disk.
    TStringList files;
    HlpInfoClass().GetDependedFiles(files, QStringLiteral("Common\\a.htm"));
    EXPECT_EQ(Sorted(files.ToQStringList()),
              Sorted(QStringList{QStringLiteral("Common\\a.htm"), QStringLiteral("Common\\b.htm"),
                                 QStringLiteral("Common\\sub\\style.css"),
                                 QStringLiteral("img\\x.png"), QStringLiteral("Modul\\c.htm")}));
}

TEST(HelpTopicPages, TitlesAndBannersAreReadFromTheSourceFolder) {
    THelpTestFolders folders;
    WriteHelpFile(folders.SourceDir() + QStringLiteral("Common/t.htm"),
                  "<html><head><title>Alt</title></head><body>\r\n<h1>\r\nK<sub>1</sub> &amp; "
                  "mehr\r\n</h1><p class=\"banner\"></p></body></html>\r\n");
    // The banner comes from the h1 heading as plain text: tags are dropped, entities resolved and
    // line breaks trimmed, so K<sub>1</sub> gives K1 here and not the K<1> of HeadlineToTitle. A
    // missing page or an empty name gives an empty text, no exception.
    const THlpInfos& infos = HlpInfoClass();
    EXPECT_EQ(infos.HTMLBanner(QStringLiteral("Common\\t.htm"), true), QStringLiteral("K1 & mehr"));
    EXPECT_EQ(infos.HTMLBanner(QStringLiteral("Common\\none.htm"), true), QString());
    EXPECT_EQ(infos.HTMLBanner(QString(), false), QString());
    infos.SetHTMLTitle(QStringLiteral("Common\\t.htm"), QStringLiteral("Neu"));
    EXPECT_EQ(infos.HTMLTitle(QStringLiteral("Common\\t.htm")), QStringLiteral("Neu"));
}

TEST(HelpTopicPages, APageIsOriginalOnlyWhileItIsExactlyTheTemplatesText) {
    THelpTestFolders folders;
    // The two markers differ in case, and both have to be replaced. They are HTML comments, so the
    // template itself remains a valid page.
    WriteHelpFile(
        folders.SourceDir() + QStringLiteral("TopicTemplate.htm"),
        "<html><head><title><!-- Kelvo.HelpSystem(Title) --></title></head>\r\n"
        "<body><p class=\"banner\"><!-- kelvo.helpsystem(BANNER) --></p></body></html>\r\n");
    TTitledCtrl control(QStringLiteral("edQ"), QStringLiteral("Druck & Temperatur"));
    const THlpInfos& infos = HlpInfoClass();
    // The template is there but the page is not yet, and a page that does not exist does not count
    // as original.
    EXPECT_FALSE(infos.FileIsOriginal(&control, QStringLiteral("Common"), -1));

    // With -1 and empty switch names the page is called after the control alone, edQ.htm. The
    // caption goes into title and banner with its & written as &amp;.
    const QString page =
        CreateTopicFile(&control, QStringLiteral("Common"), -1, QString(), -1, QString(), -1);
    EXPECT_EQ(page, folders.SourceDir() + QStringLiteral("Common/edQ.htm"));
    const QString text = QString::fromUtf8(ReadAll(page));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>Druck &amp; Temperatur</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"banner\">Druck &amp; Temperatur</p>")));
    EXPECT_TRUE(infos.FileIsOriginal(&control, QStringLiteral("Common"), -1));
    // The sub-folder may come with the source folder in front.
    EXPECT_TRUE(infos.FileIsOriginal(&control, folders.SourceDir() + QStringLiteral("Common"), -1));
    // The last argument names the page outright instead of having the name formed from the
    // control; here both lead to the same file.
    EXPECT_TRUE(
        infos.FileIsOriginal(&control, QStringLiteral("Common"), -1, QStringLiteral("edQ.htm")));

    // An existing page is left as it is.
    WriteHelpFile(page, ReadAll(page) + "\r\n");
    // The call returns the path of the existing page. That it did not write the template's text
    // again shows in the next check, which still finds the added line break.
    EXPECT_EQ(CreateTopicFile(&control, QStringLiteral("Common"), -1, QString(), -1, QString(), -1),
              page);
    EXPECT_FALSE(infos.FileIsOriginal(&control, QStringLiteral("Common"), -1))
        << "one more line break is an edit";
    // Deleting does not depend on the page being original; the edited one goes too.
    infos.DelFile(&control, QStringLiteral("Common"), -1);
    EXPECT_FALSE(QFileInfo::exists(page));

    // This overload forms the file name from a title. The title holds a colon and an umlaut, so
    // the test asks only that the returned path exists and does not fix the name. Inside the page
    // the umlaut appears as an entity.
    const QString titled = CreateTopicFile(QStringLiteral("Druck: Übersicht"), folders.SourceDir());
    EXPECT_TRUE(QFileInfo::exists(titled));
    EXPECT_TRUE(
        QString::fromUtf8(ReadAll(titled)).contains(QStringLiteral("Druck: &Uuml;bersicht")));
}

TEST(HelpTopicPages, WithoutTemplateNoPageIsMade) {
    THelpTestFolders folders;
    TTitledCtrl control(QStringLiteral("edQ"), QStringLiteral("Q"));
    // No template has been written into these folders. Both overloads raise the exception of the
    // failed opening, and the check at the end makes sure that no empty or half-made page is left
    // behind.
    EXPECT_THROW(CreateTopicFile(&control, -1), EFOpenError);
    EXPECT_THROW(
        CreateTopicFile(&control, QStringLiteral("Common"), -1, QString(), -1, QString(), -1),
        EFOpenError);
    EXPECT_FALSE(QFileInfo::exists(folders.SourceDir() + QStringLiteral("Common/edQ.htm")));
}

TEST(HelpTopicPages, ChecksumsFollowTheWrappingThirtyTwoBitRule) {
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("abc.htm"));
    WriteWholeFile(small, "abc\n");
    // a, b, c and the carriage return; the final line feed is not counted.
    EXPECT_EQ(CheckSumOfFile(small), 1 * 97 + 2 * 98 + 3 * 99 + 4 * 13);
    // 40000 characters U+FFFD: the products overflow and the sum wraps to a
    // negative value (reckoned apart from this code).
    const QString large = dir.filePath(QStringLiteral("large.htm"));
    WriteWholeFile(large, "\xEF\xBB\xBF" + QString(40000, QChar(0xFFFD)).toUtf8());
    EXPECT_EQ(CheckSumOfFile(large), -828604691);
}

TEST_F(HelpAuthoring, BackupsInOneSecondGetACounterAfterTheTime) {
    // This name does not begin with fProject, so the fixture's destructor will not find the
    // copies; the loop at the end of the test removes them.
    const QString name = UniqueName(QStringLiteral("Seite"));
    const QString page = Source() + name + QStringLiteral(".htm");
    WriteHelpFile(page, "erste");
    const QString folder = HlpInfoClass().GetBackupDir();
    // Callers append the file name directly to this folder, so the closing slash is part of the
    // contract.
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(
        QFileInfo(folder).absolutePath().contains(QStringLiteral("/Hilfe-Backups/Session ")));
    QDir dir(folder);
    // Two copies in the same second; should the second tick over in between,
    // the pair is made again.
    QStringList copies;
    // Limited to 20 turns so that a fault in the naming ends in the ASSERT below rather than in an
    // endless loop.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The blank in the pattern separates the name from the time, so copies left by the turn
        // before go while the page itself, in another folder, is not touched.
        for (const QString& old : dir.entryList({name + QStringLiteral(" *")}, QDir::Files))
            dir.remove(old);
        THlpInfos::BackupFile(page);
        WriteHelpFile(page, "zweite");
        THlpInfos::BackupFile(page);
        // Puts the first content back, so that another turn again saves "erste" before "zweite".
        WriteHelpFile(page, "erste");
        // Sorting by name puts the copy without counter first, because the point of ".htm" comes
        // before the digit 1.
        copies = dir.entryList({name + QStringLiteral(" *")}, QDir::Files, QDir::Name);
        // Within one second the second name is one character longer, the counter. If the clock
        // moved on in between, both names have the same length and the turn is repeated.
        if (copies.size() == 2 && copies[0].size() + 1 == copies[1].size()) break;
    }
    ASSERT_EQ(copies.size(), 2);
    const QString first = copies[0];
    ASSERT_TRUE(first.endsWith(QStringLiteral(".htm")));
    // Cuts off ".htm", leaving name, blank and time, to which the second copy adds its counter.
    const QString stamp = first.chopped(4);
    EXPECT_EQ(copies[1], stamp + QStringLiteral("1.htm"));
    // The 19 characters are 10 for the date, one blank and 8 for the time; the 1 is the blank
    // after the name.
    EXPECT_EQ(stamp.size(), name.size() + 1 + 19) << "name, blank, yyyy-mm-dd hh-nn-ss";
    EXPECT_EQ(ReadAll(folder + first), "erste");
    EXPECT_EQ(ReadAll(folder + copies[1]), "zweite");
    // A missing page makes no copy and raises nothing.
    THlpInfos::BackupFile(Source() + name + QStringLiteral("none.htm"));
    for (const QString& old : dir.entryList({name + QStringLiteral("*")}, QDir::Files))
        dir.remove(old);
}

TEST_F(HelpAuthoring, SessionLogsTakeTextAtTheirMarker) {
    const QString name = fProject + QStringLiteral("log.htm");
    const QString log = HlpInfoClass().GetBackupDir() + name;
    // The log has to exist beforehand: appending does not create it but raises the exception of
    // the failed opening.
    EXPECT_THROW(HlpInfoClass().AppendSessionLog(name, QStringLiteral("x"), true), EFOpenError);
    WriteWholeFile(log, "<ul><!-- Append Here --></ul>");
    // Only the file name of the given path counts. The folder C:\irgendwo is dropped and the text
    // lands in the log in the backup folder.
    HlpInfoClass().AppendSessionLog(QStringLiteral("C:\\irgendwo\\") + name,
                                    QStringLiteral("<li>a</li>"), true);
    HlpInfoClass().AppendSessionLog(name, QStringLiteral("<li>b</li>"), true);
    // Text goes in front of the marker and the marker stays, so later entries follow earlier ones:
    // a, then b. No line break is added, hence the single line.
    EXPECT_EQ(Lines(log),
              QStringList{QStringLiteral("<ul><li>a</li><li>b</li><!-- Append Here --></ul>")});
    QFile::remove(log);
}

// ---- The project file ----

TEST_F(HelpAuthoring, ProjectFileIsReadSectionBySection) {
    // One of these files is already listed in the project and the other is not, so the two files
    // of cProject become three.
    WriteHelpFile(Source() + QStringLiteral("ObligatoryFiles.txt"),
                  "Common\\a.htm\r\nCommon\\styles.css\r\n");
    // Adds two map lines without a tab to the regular one: a bare number and a #define with a
    // blank.
    WriteHelpFile(De(), cProject + "42\r\n#define IDH_B 3\r\n");
    THelpProject project;
    int changes = 0;
    struct TCounter {
        int* Count;
        void Changed(QObject*) { ++*Count; }
    } counter{&changes};
    // Attached before loading, so that the notices sent by SetFileName are counted. Loading tells
    // its listeners but does not mark the project as changed.
    project.AddEvent(&counter, &TCounter::Changed);
    project.SetFileName(De());
    EXPECT_FALSE(project.Changed());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(project.GetProjectName(), fProject);
    EXPECT_EQ(project.PathName(), Source());
    EXPECT_EQ(project.Title(), QStringLiteral("Deutsch"));
    EXPECT_EQ(project.DefaultTopic(), QStringLiteral("Common\\start.htm"));
    EXPECT_EQ(project.Language(), QStringLiteral("0x407 Deutsch"));
    EXPECT_TRUE(project.BinaryTOC());
    EXPECT_FALSE(project.BinaryIndex());
    EXPECT_EQ(project.AutoTOC(), 0);
    // An obligatory file already listed is not added twice.
    EXPECT_EQ(project.Files().ToQStringList(),
              (QStringList{QStringLiteral("Common\\a.htm"), QStringLiteral("Common\\start.htm"),
                           QStringLiteral("Common\\styles.css")}));
    EXPECT_EQ(project.MergeFiles().ToQStringList(), QStringList{QStringLiteral("de.chm")});
    // Lines without a tab: empty text, the id read from the whole line.
    const TStringList& map = project.Map();
    // Text and number are kept apart at the tab. Without one, "42" reads as the id 42, while
    // "#define IDH_B 3" as a whole is no number and gives 0.
    ASSERT_EQ(map.Count(), 3);
    QStringList entries;
    for (int i = 0; i < map.Count(); ++i)
        entries << map[i] + u'|' + QString::number(THelpProject::MapId(map, i));
    EXPECT_EQ(Sorted(entries), (QStringList{QStringLiteral("#define IDH_A|17"),
                                            QStringLiteral("|0"), QStringLiteral("|42")}));
    // Takes both tables: 17 leads through [MAP] to IDH_A, and that through [ALIAS] to the page.
    EXPECT_EQ(project.FNOfId(17), QStringLiteral("Common\\a.htm"));
    project.SetTitle(QStringLiteral("Deutsch"));
    EXPECT_FALSE(project.Changed()) << "an equal value is no change";
    project.SetTitle(QStringLiteral("Anders"));
    EXPECT_TRUE(project.Changed());
    // The counter is declared after the project and so is destroyed before it; taking the handler
    // off keeps the project from calling an object that is gone.
    project.DelEvent(&counter, &TCounter::Changed);
    EXPECT_THROW(project.SetFileName(Source() + QStringLiteral("none.hhp")), EFOpenError);
    // The failed load has not taken over the new name; the project still belongs to the file it
    // was read from.
    EXPECT_EQ(project.FileName(), De());
}

TEST_F(HelpAuthoring, MapLinesWithoutTabAreWrittenBackAsTheyWere) {
    WriteHelpFile(De(), "[MAP]\r\n#define IDH_A\t17\r\n#define IDH_B 3\r\n#include ids.h\r\n");
    THelpProject project;
    project.SetFileName(De());
    EXPECT_EQ(project.Map().Count(), 3);
    project.SetTitle(QStringLiteral("T"));
    project.SaveToFile();
    // In memory such lines have an empty text, as ProjectFileIsReadSectionBySection shows, so
    // writing only text and number would lose them. They have to come back whole and in their old
    // order.
    EXPECT_EQ(Section(QStringLiteral("MAP"), De()),
              (QStringList{QStringLiteral("#define IDH_A\t17"), QStringLiteral("#define IDH_B 3"),
                           QStringLiteral("#include ids.h")}));
}

TEST_F(HelpAuthoring, SavingWritesTheFormTheHelpCompilerReads) {
    // The input goes against the form to be written: Flat=Yes, a title with blanks inside its
    // quotes, an empty second item, other pages in the fourth and fifth place, and a second window
    // with more than 20 items.
    WriteHelpFile(De(), "[OPTIONS]\r\nTitle=T\r\nCompatibility=1.1 or later\r\nFlat=Yes\r\n"
                        "[WINDOWS]\r\ndefault=\" Titel \",,Modul.hhk,x,y\r\n"
                        "wide=a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v\r\n"
                        "[FILES]\r\nCommon\\a.htm\r\n[MAP]\r\n#define IDH_A\t17\r\n");
    THelpProject project;
    project.SetFileName(De());
    project.SetDefaultTopic(QStringLiteral("Common\\a.htm"));
    project.SaveToFile();
    EXPECT_FALSE(project.Changed());
    const QStringList lines = Lines(De());
    // The options come in a set order, and some regardless of the input: Flat is written as No
    // although Yes was read. In the default window the title is trimmed, the empty contents file
    // becomes "" and the default topic replaces x and y; the rest is filled up to 20 items. The
    // other window passes unchanged. [MERGE FILES] and [ALIAS] get their headers even when empty.
    const QStringList expected = {
        QStringLiteral("[OPTIONS]"),
        QStringLiteral("Title=T"),
        QStringLiteral("Default Topic=Common\\a.htm"),
        QStringLiteral("Default Window=default"),
        QStringLiteral("Auto Index=No"),
        QStringLiteral("Display Compile Notes=No"),
        QStringLiteral("Display Compile Progress=No"),
        QStringLiteral("Compatibility=1.1 or later"),
        QStringLiteral("Flat=No"),
        QStringLiteral("Enhanced Decompilation=No"),
        QStringLiteral("Full-Text Search=Yes"),
        QStringLiteral("Binary Index=Yes"),
        QStringLiteral("Binary TOC=Yes"),
        QStringLiteral("[WINDOWS]"),
        QStringLiteral("default=\"Titel\",\"\",Modul.hhk,\"Common\\a.htm\",\"Common\\a.htm\",,,,,"
                       "0x43520,200,0x300e,[10,10,760,560],,,,,,,"),
        QStringLiteral("wide=a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v"),
        QStringLiteral("[FILES]"),
        QStringLiteral("Common\\a.htm"),
        QString(),
        QStringLiteral("[MERGE FILES]"),
        QString(),
        QStringLiteral("[ALIAS]"),
        QString(),
        QStringLiteral("[MAP]"),
        QStringLiteral("#define IDH_A\t17"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(WindowItems(lines[14].mid(8)).size(), 20);

    // A window with more than 20 items keeps them all; "Auto TOC" appears
    // when it is not 0.
    TStringList windows;
    // The letters a to v are 22 items. Item 12, the m, has to give way to the position, while item
    // 13, the n, has to survive.
    windows.Add(QStringLiteral("default=a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v"));
    project.SetWindows(windows);
    project.SetAutoTOC(3);
    project.SaveToFile();
    const QStringList again = Lines(De());
    EXPECT_TRUE(again.contains(QStringLiteral("Auto TOC=3")));
    // Searched by its header, as the added "Auto TOC" line has moved the sections down by one.
    const QString window = again[again.indexOf(QStringLiteral("[WINDOWS]")) + 1];
    const QStringList items = WindowItems(window.mid(8));
    EXPECT_EQ(items.size(), 22);
    EXPECT_EQ(items[12], QStringLiteral("[10,10,760,560]"));
    EXPECT_EQ(items[13], QStringLiteral("n"));
}

// Saving sets the default window's name to "default" in the project object, even though no window
// of that name exists. The window "main" is written as it was read, without being filled up to 20
// items.
TEST_F(HelpAuthoring, AProjectWithoutDefaultWindowKeepsItsWindows) {
    WriteHelpFile(De(), "[OPTIONS]\r\nDefault Window=main\r\n[WINDOWS]\r\nmain=\"M\",a.hhc\r\n");
    THelpProject project;
    project.SetFileName(De());
    EXPECT_EQ(project.DefaultWindow(), QStringLiteral("main"));
    project.SaveToFile();
    EXPECT_EQ(project.DefaultWindow(), QStringLiteral("default"));
    EXPECT_EQ(Section(QStringLiteral("WINDOWS"), De()),
              QStringList{QStringLiteral("main=\"M\",a.hhc")});
}

TEST_F(HelpAuthoring, SavingTheGermanProjectBringsTheEnglishOneInStep) {
    WriteHelpFile(De(), cProject);
    // Differs from the German project in every section, so that each check below can tell which
    // sections were taken over and which stayed.
    const QByteArray english =
        "[OPTIONS]\r\nTitle=English\r\nLanguage=0x409 English\r\n"
        "[WINDOWS]\r\ndefault=\"English\",Modul.hhc\r\n"
        "[FILES]\r\nCommon\\old.htm\r\n\r\n[MERGE FILES]\r\nen.chm\r\n\r\n[ALIAS]\r\n\r\n[MAP]\r\n";
    WriteHelpFile(En(), english);
    THelpProject project;
    project.SetFileName(De());
    // Files() hands out the project's own list, and adding to it directly is enough to mark the
    // project as changed.
    project.Files().Add(QStringLiteral("Common\\b.htm"));
    EXPECT_TRUE(project.Changed());
    project.SaveToFile();
    // The list is replaced, not merged: old.htm is gone, and the German files, with the new b.htm,
    // stand in sorted order. Aliases, map and merge files are taken over in the same way.
    EXPECT_EQ(Section(QStringLiteral("FILES"), En()),
              (QStringList{QStringLiteral("Common\\a.htm"), QStringLiteral("Common\\b.htm"),
                           QStringLiteral("Common\\start.htm")}));
    EXPECT_EQ(Section(QStringLiteral("ALIAS"), En()),
              QStringList{QStringLiteral("IDH_A=Common\\a.htm")});
    EXPECT_EQ(Section(QStringLiteral("MAP"), En()),
              QStringList{QStringLiteral("#define IDH_A\t17")});
    EXPECT_EQ(Section(QStringLiteral("MERGE FILES"), En()), QStringList{QStringLiteral("de.chm")});
    // Windows and options hold the texts of the language, so they stay as they were; not even the
    // set options of a normal save are added to the English file.
    EXPECT_EQ(Section(QStringLiteral("WINDOWS"), En()),
              QStringList{QStringLiteral("default=\"English\",Modul.hhc")});
    EXPECT_EQ(
        Section(QStringLiteral("OPTIONS"), En()),
        (QStringList{QStringLiteral("Title=English"), QStringLiteral("Language=0x409 English")}));
    EXPECT_EQ(Section(QStringLiteral("OPTIONS"), De()).first(), QStringLiteral("Title=Deutsch"));

    // Without an English project nothing is made.
    QFile::remove(En());
    project.Files().Add(QStringLiteral("Common\\c.htm"));
    project.SaveToFile();
    EXPECT_FALSE(QFileInfo::exists(En()));
    EXPECT_FALSE(QDir(EnglishSource()).exists(fProject + QStringLiteral(".hhp")));
}

TEST_F(HelpAuthoring, WithoutTheAuthoringSwitchNothingIsWritten) {
    WriteHelpFile(De(), cProject);
    // Takes away the key the fixture has written. These are ASSERTs because with the switch still
    // on, the rest of the test would prove nothing.
    TRegistry reg(BasicDecl::cRootKey);
    ASSERT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help")));
    ASSERT_FALSE(CanEditHelp());
    {
        // The inner block destroys the project before the file is compared, so a write on
        // destruction would be noticed as well as one by SaveToFile. The refused save raises
        // nothing and leaves the project marked as changed.
        THelpProject project;
        project.SetFileName(De());
        project.SetTitle(QStringLiteral("Anders"));
        project.SaveToFile();
        EXPECT_TRUE(project.Changed());
    }
    EXPECT_EQ(ReadAll(De()), cProject);
}

TEST_F(HelpAuthoring, AFailedSaveKeepsTheOldFilesAndTheProjectChanged) {
    WriteHelpFile(De(), cProject);
    // Saving a project also concerns the help file list beside it. The test fills that file with
    // its own content to see that a failed save leaves both files as they were.
    const QString hud = HlpInfoClass().HUDFNPath(QString(), -1);
    WriteHelpFile(hud, "alt");
    THelpProject project;
    project.SetFileName(De());
    project.SetTitle(QStringLiteral("Anders"));
    {
        // Every replacing of a file fails: its new content vanishes first.
        const SaveFile::TReplaceHook previous = SaveFile::SetReplaceHook(
            [](const QString& TemporaryName, const QString&) { QFile::remove(TemporaryName); });
        // The failure does not come out as an exception; the caller can tell it only from
        // Changed(), which stays true.
        project.SaveToFile();
        // Putting the earlier hook back is necessary, or the successful save at the end of the
        // test would fail too.
        SaveFile::SetReplaceHook(previous);
    }
    EXPECT_TRUE(project.Changed());
    EXPECT_EQ(ReadAll(De()), cProject);
    EXPECT_EQ(ReadAll(hud), "alt");
    // For root the permission bits do not hold, so this second way of failing can be shown only
    // under another user.
    if (::geteuid() != 0) {
        // Without the right to write in the folder, no new file can be created beside the old one.
        ASSERT_TRUE(QFile::setPermissions(Source(), QFile::ReadOwner | QFile::ExeOwner));
        project.SaveToFile();
        // The rights come back before the checks, so that the folder can be written again by the
        // last save and cleared away, whatever the checks find.
        QFile::setPermissions(Source(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(project.Changed());
        EXPECT_EQ(ReadAll(De()), cProject);
        EXPECT_EQ(ReadAll(hud), "alt");
    }
    // The module windows' help still finds its topics.
    EXPECT_EQ(project.FNOfId(17), QStringLiteral("Common\\a.htm"));
    EXPECT_EQ(project.DefaultTopic(), QStringLiteral("Common\\start.htm"));
    // Nothing has been changed since the failures. The title set before them is still in memory,
    // and the same call now writes it.
    project.SaveToFile();
    EXPECT_FALSE(project.Changed());
    EXPECT_EQ(Section(QStringLiteral("OPTIONS"), De()).first(), QStringLiteral("Title=Anders"));
}

TEST_F(HelpAuthoring, AssignTakesOnlyAnotherProject) {
    WriteHelpFile(De(), cProject);
    THelpProject source;
    source.SetFileName(De());
    // Set only in memory, while the file says 0. The 2 found in the target can therefore come only
    // from the source object, not from reading the file again.
    source.SetAutoTOC(2);
    THelpProject target;
    target.Assign(&source);
    EXPECT_EQ(target.FileName(), De());
    EXPECT_EQ(target.AutoTOC(), 2);
    EXPECT_EQ(target.Alias().ToQStringList(), source.Alias().ToQStringList());
    // The target can look up topics at once, so map and aliases have both come over.
    EXPECT_EQ(target.FNOfId(17), QStringLiteral("Common\\a.htm"));
    QObject other;
    // Written out instead of EXPECT_THROW because the message is checked too; ADD_FAILURE catches
    // the case that nothing is raised.
    try {
        target.Assign(&other);
        ADD_FAILURE() << "no exception";
    } catch (const EFQInternal& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Invalid call \"Assign\"")))
            << e.what();
    }
}

// ---- The help file list ----

namespace {

// The list as it would be saved, for comparing byte by byte without a file.
QByteArray Bytes(const THelpFileList& AList) {
    TMemoryStream stream;
    AList.SaveToStream(stream);
    return stream.Bytes();
}

// Uses the same writer as the code under test. The tests thus fix which strings stand where, not
// how a single string is encoded; the same holds for Int.
QByteArray Str(const QString& S) {
    TMemoryStream stream;
    WriteStrToStream(S, stream);
    return stream.Bytes();
}

QByteArray Int(int32_t I) {
    TMemoryStream stream;
    WriteIntToStream(I, stream);
    return stream.Bytes();
}

// The short form of a text inside a component record: one byte for the length, then the
// characters. "State" becomes 5 and five letters, an empty text a single zero byte.
QByteArray Short(const QByteArray& S) {
    return char(S.size()) + S;
}

} // namespace

TEST(HelpFileList, AnEmptyListIsItsHeadersAndTwoZeroCounts) {
    // Both section names are written even when nothing follows them, so a reader can rely on
    // finding them in this order.
    THelpFileList list;
    EXPECT_EQ(Bytes(list), Str(QStringLiteral("Vers7.0")) + Str(QStringLiteral("HelpFileInfos")) +
                               Int(0) + Str(QStringLiteral("ControlInfos")) + Int(0));
}

TEST(HelpFileList, EntriesAreComponentRecordsInPropertyOrder) {
    THelpTestFolders folders;
    THelpFileList list;
    THelpFile* file = list.NewHelpFile(QStringLiteral("Common\\edQ.htm"));
    ASSERT_NE(file, nullptr);
    file->SetState(3);
    THelpFile* wide = list.NewHelpFile(QStringLiteral("Common\\wide.htm"));
    wide->SetState(200);
    wide->Note()->Add(QStringLiteral("prüfen"));
    // 70000 does not fit into 16 bits, which forces the widest of the three integer forms used in
    // this test.
    TControlForList* control = list.NewControl(QStringLiteral("edQ"), -1, QString(), 70000);
    control->SetState(1);

    // Integers take the smallest form that fits, low byte first: 3 is code 2 and one byte, 200
    // exceeds a signed byte and is code 3 with C8 00, 70000 is code 4 with 70 11 01 00. Texts have
    // code 20 and a length in bytes, so "prüfen" counts 7. Two zeros close a record, after its
    // properties and its children; the note's list brings a third. An empty note and an empty
    // switch name are not written.
    const QByteArray records =
        Str(QStringLiteral("Vers7.0")) + Str(QStringLiteral("HelpFileInfos")) + Int(2) +
        // The file name holds no sub-folder: it was given with one.
        "TPF0" + Short("THelpFile") + Short("") + Short("FileName") + char(20) + Int(14) +
        "Common\\edQ.htm" + Short("State") + char(2) + char(3) + char(0) + char(0) + "TPF0" +
        Short("THelpFile") + Short("") + Short("FileName") + char(20) + Int(15) +
        "Common\\wide.htm" + Short("State") + char(3) + QByteArray("\xC8\x00", 2) +
        Short("Note.Strings") + char(1) + char(20) + Int(7) +
        QByteArray("pr\xC3\xBC"
                   "fen") +
        char(0) + char(0) + char(0) + Str(QStringLiteral("ControlInfos")) + Int(1) + "TPF0" +
        Short("TControlForList") + Short("") + Short("ControlName") + char(20) + Int(3) + "edQ" +
        Short("SwitchState") + char(2) + char(-1) + Short("DepSwitchIndex") + char(4) +
        QByteArray("\x70\x11\x01\x00", 4) + Short("State") + char(2) + char(1) + char(0) + char(0);
    // Compared as hex with blanks, so that a failure shows readable bytes.
    EXPECT_EQ(Bytes(list).toHex(' '), records.toHex(' '));

    THelpFileList read;
    // Read from the bytes built by hand, not from the list's own output; an error made alike in
    // writing and reading would otherwise cancel out.
    TMemoryStream stream(records);
    read.LoadFromStream(stream);
    ASSERT_EQ(read.HelpFileCount(), 2);
    EXPECT_EQ(read.HelpFile(1)->FNRelPath(), QStringLiteral("Common\\wide.htm"));
    EXPECT_EQ(read.HelpFile(1)->State(), 200);
    EXPECT_EQ(read.HelpFile(1)->Note()->ToQStringList(), QStringList{QStringLiteral("prüfen")});
    ASSERT_EQ(read.ControlCount(), 1);
    EXPECT_EQ(read.Control(0)->Control(), QStringLiteral("edQ.-1..70000"));
    // Positions outside the list give a null pointer rather than an exception, both at the count
    // itself and below zero.
    EXPECT_EQ(read.HelpFile(2), nullptr);
    EXPECT_EQ(read.Control(-1), nullptr);
}

TEST(HelpFileList, OlderAndDamagedFilesLoadWhatTheyHold) {
    THelpTestFolders folders;
    THelpFileList source;
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        source.NewHelpFile(QStringLiteral("Common\\") + QLatin1String(name))->SetState(1);
    // Writes a single entry in the way the list does, without version, section name or count
    // around it, so that older layouts can be put together from it.
    auto record = [&source](int i) {
        TMemoryStream stream;
        ComponentStream::TWriteOptions options;
        options.TextStyle = tsUnicode;
        ComponentStream::WriteComponent(stream, source.HelpFile(i), options);
        return stream.Bytes();
    };
    // The older form: the count first, two records and nothing more.
    {
        // Here the stream starts with the number 2 instead of the version text, and the loader has
        // to recognise that. The control section is missing altogether, which gives no controls
        // and no error.
        THelpFileList list;
        TMemoryStream stream(Int(2) + record(0) + record(1));
        list.LoadFromStream(stream);
        EXPECT_EQ(list.HelpFileCount(), 2);
        EXPECT_EQ(list.ControlCount(), 0);
    }
    // Cut inside the third record.
    const QString file = folders.SourceDir() + QStringLiteral("cut.hud");
    const QByteArray whole = Bytes(source);
    // Every record begins with "TPF0" and there are no controls after the files, so the last one
    // found opens the record of c.htm.
    const qsizetype third = whole.lastIndexOf("TPF0");
    // Of the third record 20 bytes remain: 4 for the signature, 10 for the class name with its
    // length, 1 for the empty name, then the length of "FileName" and its first four letters. The
    // cut thus falls inside a property name.
    WriteWholeFile(file, whole.left(third + 20));
    THelpFileList list;
    EXPECT_NO_THROW(list.LoadFromFile(file));
    // The count in the file says three, but only the two whole records are kept. The list still
    // takes the file's name.
    EXPECT_EQ(list.HelpFileCount(), 2);
    EXPECT_EQ(list.FileName(), file);
    EXPECT_EQ(list.HelpFile(1)->FNRelPath(), QStringLiteral("Common\\b.htm"));
    // Shorter than any header. The load again raises nothing, but the two entries from before are
    // gone.
    WriteWholeFile(file, "Vers");
    EXPECT_NO_THROW(list.LoadFromFile(file));
    EXPECT_EQ(list.HelpFileCount(), 0);
}

TEST(HelpFileList, AddingAFileThatIsListedFreesTheNewEntry) {
    THelpTestFolders folders;
    THelpFileList list;
    THelpFile* first = list.NewHelpFile(QStringLiteral("Common\\a.htm"));
    first->SetState(2);
    auto* second = new THelpFile(&list);
    second->SetFileName(QStringLiteral("Common\\a.htm"));
    // A QPointer turns null when its object is destroyed. This is the way to see that AddHelpFile
    // has freed the entry; second itself must not be used any more.
    QPointer<THelpFile> watch(second);
    list.AddHelpFile(second);
    EXPECT_TRUE(watch.isNull());
    ASSERT_EQ(list.HelpFileCount(), 1);
    EXPECT_EQ(list.HelpFile(0), first);
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("Common\\a.htm")), first);
    // Asking for a new entry under a listed name returns the existing one, so its state is kept.
    EXPECT_EQ(list.NewHelpFile(QStringLiteral("Common\\a.htm")), first);
    EXPECT_EQ(list.HelpFileCount(), 1);
    // Deleting what is not listed raises EListError, for files as well as for controls; callers
    // have to know that the entry is there.
    EXPECT_THROW(list.DelHelpFile(QStringLiteral("Common\\none.htm")), EListError);
    EXPECT_THROW(list.DelControl(QStringLiteral("edX.-1..-1")), EListError);
    // An entry can live without a list. Assign copies state and path from another entry and
    // refuses an object of another class.
    THelpFile copy;
    copy.Assign(first);
    EXPECT_EQ(copy.State(), 2);
    EXPECT_EQ(copy.FNRelPath(), QStringLiteral("Common\\a.htm"));
    EXPECT_THROW(copy.Assign(&list), EFQInternal);
    list.DelHelpFile(QStringLiteral("Common\\a.htm"));
    EXPECT_EQ(list.HelpFileCount(), 0);
}

TEST(HelpFileList, ControlKeysJoinFourPartsWithPoints) {
    // The parts are control, its state, switch and switch state. An empty switch name leaves its
    // two points side by side, and -1 is written out.
    EXPECT_EQ(TControlForList::ControlString(QStringLiteral("edQ"), -1, QString(), -1),
              QStringLiteral("edQ.-1..-1"));
    const struct {
        QString Key;
        QString Name;
        int32_t State;
        QString Switch;
        int32_t SwitchState;
    } cases[] = {
        {QStringLiteral("edQ.-1..-1"), QStringLiteral("edQ"), -1, QString(), -1},
        {QStringLiteral("swK.2.swMode.1"), QStringLiteral("swK"), 2, QStringLiteral("swMode"), 1},
        {QStringLiteral("edP"), QStringLiteral("edP"), -1, QString(), -1},
    };
    // Taking a key apart is the reverse. A key without points, "edP", is a bare control name; the
    // parts it lacks become -1 and the empty text.
    for (const auto& c : cases) {
        TControlForList control;
        control.SetControl(c.Key);
        EXPECT_EQ(control.ControlName(), c.Name) << c.Key.toStdString();
        EXPECT_EQ(control.SwitchState(), c.State) << c.Key.toStdString();
        EXPECT_EQ(control.DepSwitch(), c.Switch) << c.Key.toStdString();
        EXPECT_EQ(control.DepSwitchIndex(), c.SwitchState) << c.Key.toStdString();
    }
    THelpFileList list;
    // Looking up an unknown key creates the entry, and the second look-up finds the same one, so
    // the count is 1. DelControl takes the same key in its four parts.
    TControlForList* control = list.ControlByName(QStringLiteral("edQ.-1..-1"));
    EXPECT_EQ(list.ControlByName(QStringLiteral("edQ.-1..-1")), control);
    EXPECT_EQ(list.ControlCount(), 1);
    list.DelControl(QStringLiteral("edQ"), -1, QString(), -1);
    EXPECT_EQ(list.ControlCount(), 0);
}

TEST_F(HelpAuthoring, TheFileListOfAProjectFindsPagesInItsFolders) {
    WriteHelpFile(De(), cProject);
    WriteHelpFile(Source() + fProject + QStringLiteral("/own.htm"));
    WriteHelpFile(Source() + QStringLiteral("Common/shared.htm"));
    THelpProject project;
    project.SetFileName(De());
    THelpFileList list(&project);
    EXPECT_EQ(list.HelpProject(), &project);
    // A bare name is looked for in the folder named after the project and in Common. A full path
    // is cut down to the part below the source folder, with backslashes, even though x.htm does
    // not exist.
    EXPECT_EQ(list.CheckFileName(QStringLiteral("own.htm")),
              fProject + QStringLiteral("\\own.htm"));
    EXPECT_EQ(list.CheckFileName(QStringLiteral("shared.htm")),
              QStringLiteral("Common\\shared.htm"));
    EXPECT_EQ(list.CheckFileName(Source() + QStringLiteral("Common/x.htm")),
              QStringLiteral("Common\\x.htm"));
    // The look-up creates the entry, already with the folder found. FNRelPath gives the stored
    // form with a backslash, FNPath the full path with slashes.
    THelpFile* own = list.HelpFileByName(QStringLiteral("own.htm"));
    EXPECT_EQ(own->FNRelPath(), fProject + QStringLiteral("\\own.htm"));
    EXPECT_EQ(own->FNPath(), Source() + fProject + QStringLiteral("/own.htm"));
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("own.htm")), own);
    // A page named without folder takes the folder it lies in.
    for (const auto& [name, folder] :
         {std::pair{QStringLiteral("own.htm"), fProject},
          std::pair{QStringLiteral("shared.htm"), QStringLiteral("Common")},
          std::pair{QStringLiteral("none.htm"), QString()}}) {
        // Made with the list so that it can find the project's folders, but not entered in it, as
        // the count of 1 below shows. A page found nowhere keeps an empty folder.
        THelpFile entry(&list);
        entry.SetFileName(name);
        EXPECT_EQ(entry.RelPath(), folder) << name.toStdString();
    }
    int changes = 0;
    QObject* sender = nullptr;
    struct TCounter {
        int* Count;
        QObject** Sender;
        void Changed(QObject* S) {
            ++*Count;
            *Sender = S;
        }
    } counter{&changes, &sender};
    // Attached only now, so the look-ups above are not counted. One change of state gives exactly
    // one notice, and its sender is the entry, not the list.
    list.OnChange().Add(&counter, &TCounter::Changed);
    own->SetState(4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, own);

    // This list has no project. The entry taken over brings its state along.
    THelpFileList other;
    other.AddHelpFileList(list);
    ASSERT_EQ(other.HelpFileCount(), 1);
    EXPECT_EQ(other.HelpFile(0)->State(), 4);
}

TEST_F(HelpAuthoring, FileListsSaveWholeWithABackup) {
    const QString file = Source() + fProject + QStringLiteral(".hud");
    THelpFileList list;
    list.NewHelpFile(QStringLiteral("Common\\a.htm"));
    list.SaveToFile(file);
    THelpFileList read;
    read.LoadFromFile(file);
    EXPECT_EQ(read.HelpFileCount(), 1);
    read.NewHelpFile(QStringLiteral("Common\\b.htm"));
    // Without an argument the list is saved under the name it was loaded from.
    read.SaveToFile();
    // The file has now been saved over once, so a copy has to lie in the backup folder. The name
    // is matched only up to the blank, since the time after it is not known.
    const QStringList backups = QDir(HlpInfoClass().GetBackupDir())
                                    .entryList({fProject + QStringLiteral(" *.hud")}, QDir::Files);
    EXPECT_FALSE(backups.isEmpty());
    list.LoadFromFile(file);
    EXPECT_EQ(list.HelpFileCount(), 2);
}

// ---- Bookmarks ----

TEST(HelpBookmarks, EveryTreeHasTenBookmarks) {
    QTemporaryDir dir;
    THelpBookmarkList bookmarks;
    // Asking for an unknown tree creates it with ten places, each holding the text "Not assigned".
    TStringList* tree = bookmarks.GetBookmarks(QStringLiteral("TreeA"));
    ASSERT_EQ(tree->Count(), 10);
    EXPECT_EQ((*tree)[9], QStringLiteral("Not assigned"));
    tree->Put(2, QStringLiteral("edQ"));

    // Nine lines are one too few. TreeB gets this text and TreeC the full ten, to show that the
    // loader goes by the number of lines.
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine << QStringLiteral("b%1").arg(i);
    TMemoryStream stream;
    // The layout is the version, the number of trees, then for each tree its name and its
    // bookmarks as one text with line breaks between them.
    WriteStrToStream(QStringLiteral("Vers7.0"), stream);
    WriteIntToStream(2, stream);
    WriteStrToStream(QStringLiteral("TreeB"), stream);
    WriteStrToStream(nine.join(QStringLiteral("\r\n")), stream);
    QStringList ten = nine;
    ten << QStringLiteral("b9");
    WriteStrToStream(QStringLiteral("TreeC"), stream);
    WriteStrToStream(ten.join(QStringLiteral("\r\n")), stream);
    bookmarks.LoadFromStream(stream);
    // The short text is not filled up but dropped as a whole: even its nine usable lines give way
    // to "Not assigned".
    EXPECT_EQ(bookmarks.GetBookmarks(QStringLiteral("TreeB"))->ToQStringList(),
              QStringList(10, QStringLiteral("Not assigned")));
    EXPECT_EQ(bookmarks.GetBookmarks(QStringLiteral("TreeC"))->ToQStringList(), ten);
    // A tree the stream does not name stays.
    EXPECT_EQ((*bookmarks.GetBookmarks(QStringLiteral("TreeA")))[2], QStringLiteral("edQ"));

    TMemoryStream saved;
    bookmarks.SaveToStream(saved);
    THelpBookmarkList read;
    read.LoadFromStream(saved);
    // TreeB is among the three saved trees, although its stored bookmarks were dropped.
    EXPECT_EQ(read.TreeCount(), 3);
    EXPECT_EQ(read.GetBookmarks(QStringLiteral("TreeC"))->ToQStringList(), ten);
    read.ClearBookmarkList(QStringLiteral("TreeC"));
    EXPECT_EQ(read.GetBookmarks(QStringLiteral("TreeC"))->ToQStringList(),
              QStringList(10, QStringLiteral("Not assigned")));

    QObject notAProject;
    // The constructor takes an object but accepts only a help project. The braces matter: with
    // round ones the statement would declare a reference named notAProject instead of building a
    // list.
    EXPECT_THROW(THelpBookmarkList{&notAProject}, EInvalidCast);
}

#include "HelpAuthoringFilesTest.moc"
