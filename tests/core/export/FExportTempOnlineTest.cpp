// Online templates: the server's list with its checked names, the marks of
// templates already here, and the download with its questions, progress
// and cancel; served from 127.0.0.1 only.
#include "core/export/FExportTempOnline.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/uRegisterOptions.h"
#include "core/export/FEditExportTemplates.h"
#include "core/export/FSubProgress.h"
#include "core/export/Fluvon.Export.Decl.h"
#include "core/windows/GetINetFile.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/export/ExportTestFiles.h"
#include "tests/core/windows/HttpTestServer.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FExportTempOnlineTest {

using namespace ExportTestFiles;

namespace {

// Section and value from which the window reads its server address; SetUp points them at the test
// server and TearDown deletes them.
const QString cSection = QStringLiteral("UpdateOptions");
const QString cURLValue = QStringLiteral("ExportTemplatesURL");
// Serves both as the path prefix and as the length to cut off: "/11/Exporttemplates/eins.txt"
// loses its first 20 characters and leaves "eins.txt". The text is plain ASCII, so its byte count
// equals the character count that mid() needs.
const QByteArray cBase = "/11/Exporttemplates/";

// Builds the content of a settings file as the server or a local folder would hold it. An empty ID
// is allowed and stands for a template without identifier.
QByteArray Settings(const QByteArray& Caption, const QByteArray& ID) {
    return "[Informations]\r\nCaption=" + Caption + "\r\nID=" + ID + "\r\n";
}

// A template server on 127.0.0.1 with files by path below the base
// address; the program's address points at it. Each test runs on a clock
// of its own so that no failed request of one blocks the next.
class ExportTempOnline : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        // A TDateTime counts days, so the first test runs 2999 days back and each later one starts
        // a day after the one before it. The counter is static because the fixture object is new
        // for each test.
        fNow = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()) - 3000 + ++run;
        GetINetFile::SetClock([this] { return fNow; });
        // Proxy settings of the machine could send the requests elsewhere than to the local
        // server. Each value is kept before it is removed, so that TearDown can put it back.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"}) {
            fProxy.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        // Answers from Files at the time of the request, so a test can still add or change entries
        // after SetUp.
        Server.Handler = [this](const THttpTestRequest& Request) {
            THttpTestResponse response;
            const QString path = QUrl::fromPercentEncoding(Request.Target);
            // Runs before the lookup, so a test also sees the requests that end in a 404.
            if (OnRequest) OnRequest(path);
            const QString file = path.mid(cBase.size());
            if (!path.startsWith(QString::fromLatin1(cBase)) || !Files.contains(file)) {
                response.Status = 404;
                response.Reason = "Not Found";
                return response;
            }
            response.Body = Files.value(file);
            return response;
        };
        // From here on the windows ask the local server; this has to happen before a test reads
        // the list.
        uRegisterOptions::RegWriteStr(cSection, cURLValue,
                                      Server.Url(QString::fromLatin1(cBase)));
        // Stands in for the message boxes: each text is recorded in Boxes, and without an Answer
        // function the reply is yes.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return Answer ? Answer(Content.Text) : mrYes;
        });
    }
    // The hook and the clock hold a pointer to this fixture and must be taken away before it is
    // destroyed.
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        uRegisterOptions::RegDeleteValue(cSection, cURLValue);
        GetINetFile::SetClock(nullptr);
        // qgetenv gives an empty array for an unset variable, so an empty value is restored by
        // unsetting it.
        for (const auto& [name, value] : fProxy)
            if (value.isEmpty()) qunsetenv(name);
            else qputenv(name, value);
    }
    // The captions of the rows with their marks ("+" fetched, "-" not).
    static QStringList Rows(const TFormExportTempOnline& Window) {
        // Turns each row into one string, for example "+Tabelle" for a checked row with that
        // caption, so that marks, captions and order are compared at once.
        QStringList rows;
        QTreeWidget* tree = Window.TemplateList();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << (tree->topLevelItem(i)->checkState(0) == Qt::Checked ? u'+' : u'-') +
                        tree->topLevelItem(i)->text(0);
        return rows;
    }
    // Three templates on the server.
    void ServeThree() {
        // Puts two files per template on the server, the settings and the template itself, and
        // lists the settings file alone. The content starts with "neu " so that a test can tell a
        // fetched file from a local one that starts with "alt ".
        QByteArray list;
        for (const char* name : {"eins.txt", "zwei.txt", "drei.txt"}) {
            const QByteArray n(name);
            list += n + ".fqe_u8\r\n";
            Files[QString::fromLatin1(n + ".fqe_u8")] = Settings(n, "ID-" + n);
            Files[QString::fromLatin1(n)] = "neu " + n;
        }
        // The name under which the window asks for the list; without this entry the request gets a
        // 404 and reading the list fails.
        Files[QStringLiteral("list_u8.php")] = list;
    }

    THttpTestServer Server;
    QMap<QString, QByteArray> Files;
    // Optional look at each decoded request path, including the base path; used to record requests
    // or to press Cancel in the middle of a download.
    std::function<void(const QString&)> OnRequest;
    QStringList Boxes;
    // Optional reply by message text; when empty, each box is answered with yes.
    std::function<TModalResult(const QString&)> Answer;
    TExportTemplateFolders Folders;

private:
    TDateTime fNow = 0;
    QList<QPair<const char*, QByteArray>> fProxy;
};

} // namespace

TEST(ExportTempOnlineNames, OnlyPlainSettingsFileNamesOfTemplatesAreTaken) {
    // Without a stored value BaseURL falls back to the built-in address, which is what the next
    // two checks look at.
    uRegisterOptions::RegDeleteValue(cSection, cURLValue);
    EXPECT_TRUE(TFormExportTempOnline::BaseURL().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(TFormExportTempOnline::BaseURL().endsWith(QStringLiteral("/11/Exporttemplates/")));
    // Entry is a line of the list and Name the file name expected from it, empty when the line is
    // refused. Folders are cut off at a slash, backslash or colon, outer blanks are trimmed, and
    // the extension matches in either case. Refused are dot names, an empty last part, a missing
    // settings extension, a kind that is no template such as "run.sh", a name with nothing before
    // its extension, and control characters.
    const struct {
        const char* Entry;
        const char* Name;
    } cases[] = {
        {"Report.xlsx.fqe_u8", "Report.xlsx.fqe_u8"},
        {"sub/dir/liste.txt.fqe_u8", "liste.txt.fqe_u8"},
        {"a\\b:seite.HTML.FQE_U8", "seite.HTML.FQE_U8"},
        {"  daten.json.fqe_u8  ", "daten.json.fqe_u8"},
        {"sub/..", ""},
        {"..", ""},
        {".", ""},
        {"sub/", ""},
        {"run.sh.fqe_u8", ""},
        {"liste.txt", ""},
        {".fqe_u8", ""},
        {".txt.fqe_u8", ""},
        {"li\x01ste.txt.fqe_u8", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormExportTempOnline::EntryFileName(QString::fromLatin1(c.Entry)),
                  QString::fromLatin1(c.Name))
            << c.Entry;
}

// Seven lines come from the server and two become rows. Two lines are blank, "boese/.." and
// "run.sh.fqe_u8" are refused by name, and "fehlt.txt.fqe_u8" has a good name but gets a 404 for
// its settings.
TEST_F(ExportTempOnline, TheListSkipsEmptyLinesAndBadNamesAndMarksWhatIsNotHere) {
    // The local template shares the identifier of the second entry.
    const QString local = Folders.Add(true, QStringLiteral("lokal.txt"), QStringLiteral("Lokal"));
    // Replaces the settings written by Add, so that the local template gets a known identifier.
    WriteText(local + ".fqe_u8", "[Informations]\r\nCaption=Lokal\r\nID=GLEICH\r\n");
    // The list comes in Windows-1252, the settings in UTF-8.
    Files[QStringLiteral("list_u8.php")] =
        "sheets/Report.xlsx.fqe_u8\r\n\r\n   \r\nBericht_\xE4.txt.fqe_u8\r\nboese/..\r\n"
        "run.sh.fqe_u8\r\nfehlt.txt.fqe_u8\r\n";
    // The settings are fetched with the folder from the list entry, while the row and its file
    // name below go without it.
    Files[QStringLiteral("sheets/Report.xlsx.fqe_u8")] = Settings("Tabelle", "NEU");
    Files[QStringLiteral("Bericht_ä.txt.fqe_u8")] = Settings("Größe", "GLEICH");
    QStringList asked;
    OnRequest = [&](const QString& Path) { asked << Path.mid(cBase.size()); };

    TFormExportTempOnline window;
    ASSERT_TRUE(window.ReadTemplateListFromInet());
    // The identifier decides the mark: "NEU" is unknown here and is preselected, "GLEICH" is found
    // locally and is not, although the caption and file name of the local template differ.
    EXPECT_EQ(Rows(window), QStringList({"+Tabelle", "-Größe"}));
    QTreeWidget* tree = window.TemplateList();
    EXPECT_EQ(tree->topLevelItem(0)->text(2),
              Fluvon::Export::Decl::C_ExportTemplateKindStr[etkExcel]());
    // The file column shows the name without the settings extension, whereas TemplateOfRow keeps
    // the full name of the settings file.
    EXPECT_EQ(tree->topLevelItem(0)->text(3), QStringLiteral("Report.xlsx"));
    EXPECT_EQ(tree->topLevelItem(1)->text(3), QStringLiteral("Bericht_ä.txt"));
    EXPECT_EQ(window.TemplateOfRow(0)->FileName, QStringLiteral("Report.xlsx.fqe_u8"));
    EXPECT_FALSE(asked.contains(QStringLiteral("run.sh.fqe_u8"))) << "a bad name is not even fetched";
    EXPECT_FALSE(asked.contains(QStringLiteral("boese/..")));
    // Settings that cannot be fetched drop their row silently; a message comes when the list
    // itself fails.
    EXPECT_TRUE(Boxes.isEmpty());
}

// Files stays empty in this test, so the server answers the request for the list with a 404.
TEST_F(ExportTempOnline, AListThatCannotBeFetchedIsAnErrorAndNoWindow) {
    TFormExportTempOnline window;
    EXPECT_FALSE(window.ReadTemplateListFromInet());
    EXPECT_EQ(Boxes, QStringList({"Die Liste der Online-Vorlagen konnte nicht heruntergeladen werden."}));

    // From the manager: no window comes up.
    struct TManager : TFormEditExportTemplates {
        using TFormEditExportTemplates::TFormEditExportTemplates;
        int Shown = 0;
        // Counts the call and answers as a cancelled dialog, so nothing modal opens during the
        // test.
        int ExecuteDialog(QDialog&) override { return ++Shown, int(QDialog::Rejected); }
    } manager(nullptr, CalcTypes::cNoCalcKind);
    manager.TemplateOnline();
    EXPECT_EQ(manager.Shown, 0);
    // The manager reads the list again and reports the failure once more: one box from the window
    // above, one from here.
    EXPECT_EQ(Boxes.size(), 2);
}

// Three templates are already present and the first overwrite question is answered for all of
// them. With mrYesToAll the files end as "neu eins.txt" and so on, with mrNoToAll they stay "alt
// eins.txt".
TEST_F(ExportTempOnline, PresentTemplatesAreReplacedByTheRememberedAnswer) {
    ServeThree();
    const struct {
        TModalResult First;
        const char* Content;
    } cases[] = {{mrYesToAll, "neu "}, {mrNoToAll, "alt "}};
    for (const auto& c : cases) {
        // Written anew for each case, because the first case replaces these files with those of
        // the server.
        for (const char* name : {"eins.txt", "zwei.txt", "drei.txt"}) {
            WriteText(Folders.PublicFolder + name, "alt " + QByteArray(name));
            WriteText(Folders.PublicFolder + name + ".fqe_u8", Settings(name, ""));
        }
        TFormExportTempOnline window;
        ASSERT_TRUE(window.ReadTemplateListFromInet());
        // Sets the marks directly, so that the import covers the three rows whatever the list
        // preselected.
        for (int i = 0; i < 3; ++i)
            window.TemplateList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        Boxes.clear();
        // Gives the answer under test to the overwrite question alone; the question about public
        // templates gets a yes, as otherwise the import would not reach the public folder with
        // certainty.
        Answer = [&](const QString& Text) {
            return Text.startsWith(QStringLiteral("Die Vorlage")) ? c.First : mrYes;
        };
        window.ImportTemplates();
        // One overwrite question for three present templates shows that the first answer is kept
        // for "zwei.txt" and "drei.txt".
        EXPECT_EQ(Boxes, QStringList({"Moechten Sie oeffentliche Vorlagen erstellen?",
                                      "Die Vorlage \"eins.txt\" existiert bereits. Moechten Sie "
                                      "sie ueberschreiben?"}))
            << c.Content;
        for (const char* name : {"eins.txt", "zwei.txt", "drei.txt"})
            EXPECT_EQ(ReadBytes(Folders.PublicFolder + name), c.Content + QByteArray(name)) << name;
        // Three templates with two files each make 6 steps. Files kept by mrNoToAll count as well,
        // so the bar ends full in both cases.
        EXPECT_EQ(window.Progress()->ProgressBarMain()->value(), 6);
        EXPECT_FALSE(window.Progress()->isVisible());
    }
}

TEST_F(ExportTempOnline, OneTemplateIsFetchedWithItsSettingsAndTheSubBarFollowsTheBytes) {
    ServeThree();
    // Large enough to arrive in several portions, so that the sub bar can be seen between empty
    // and full.
    const QByteArray big(600000, 'x');
    Files[QStringLiteral("zwei.txt")] = big;
    TFormExportTempOnline window;
    ASSERT_TRUE(window.ReadTemplateListFromInet());
    EXPECT_EQ(Rows(window), QStringList({"+eins.txt", "+zwei.txt", "+drei.txt"}));
    // Unchecking the first and last row leaves "zwei.txt" as the single template to fetch, which
    // also selects the singular wording of the question below.
    window.TemplateList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    window.TemplateList()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    // Connected before the import, as the values in between are gone once it returns. Qt sends the
    // signal only when the value really changes, so each entry is a step of the bar.
    QList<int> seen;
    QObject::connect(window.Progress()->ProgressBarSub(), &QProgressBar::valueChanged,
                     [&](int Value) { seen << Value; });
    window.ImportTemplates();
    EXPECT_EQ(Boxes, QStringList({"Moechten Sie eine oeffentliche Vorlage erstellen?"}));
    EXPECT_EQ(ReadBytes(Folders.PublicFolder + "zwei.txt"), big);
    // The settings are stored byte for byte as the server sent them, next to the template.
    EXPECT_EQ(ReadBytes(Folders.PublicFolder + "zwei.txt.fqe_u8"), Files.value("zwei.txt.fqe_u8"));
    EXPECT_FALSE(QFileInfo::exists(Folders.PublicFolder + "eins.txt"));
    QProgressBar* sub = window.Progress()->ProgressBarSub();
    // The sub bar counts bytes, here up to 600000, while the main bar counts files.
    EXPECT_EQ(sub->maximum(), big.size());
    EXPECT_EQ(sub->value(), big.size());
    ASSERT_GE(seen.size(), 3) << "the bar moves while the file comes in";
    // The last value is the full size, so the one before it must be smaller; equal or greater
    // would mean the bar jumped instead of following the bytes.
    EXPECT_LT(seen[seen.size() - 2], big.size());
    EXPECT_EQ(window.Progress()->windowTitle(), QStringLiteral("Download der Templates"));
    EXPECT_EQ(window.Progress()->MainProcessCaption(), QStringLiteral("Gesamtfortschritt"));
}

TEST_F(ExportTempOnline, CancelSkipsTheRestAndKeepsWhatCame) {
    ServeThree();
    TFormExportTempOnline window;
    ASSERT_TRUE(window.ReadTemplateListFromInet());
    OnRequest = [&](const QString& Path) {
        // The leading slash and the exact ending match the template itself and not
        // "eins.txt.fqe_u8", so Cancel is pressed while "eins.txt" is being requested.
        if (Path.endsWith(QStringLiteral("/eins.txt"))) window.Progress()->ButtonCancel()->click();
    };
    window.ImportTemplates();
    // The template under way when Cancel is pressed is still completed, together with its
    // settings, so no half pair stays in the folder.
    EXPECT_TRUE(QFileInfo::exists(Folders.PublicFolder + "eins.txt"));
    EXPECT_TRUE(QFileInfo::exists(Folders.PublicFolder + "eins.txt.fqe_u8"));
    for (const char* name : {"zwei.txt", "zwei.txt.fqe_u8", "drei.txt", "drei.txt.fqe_u8"})
        EXPECT_FALSE(QFileInfo::exists(Folders.PublicFolder + name)) << name;
    // The four skipped files are counted too and the bar still ends at 3 times 2.
    EXPECT_EQ(window.Progress()->ProgressBarMain()->value(), 6);
}

TEST_F(ExportTempOnline, TheWindowAsPicture) {
    ServeThree();
    TFormExportTempOnline window;
    ASSERT_TRUE(window.ReadTemplateListFromInet());
    window.show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("export-templates-online.png"))));
}

} // namespace FExportTempOnlineTest
