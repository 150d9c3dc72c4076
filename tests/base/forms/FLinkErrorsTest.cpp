// The help link-error report: the findings over small help projects, the
// duplicates it removes itself, the class filter, the repairs, the session
// log, the checks of the topic pages, and the window on a real X display.
#include "base/forms/FLinkErrors.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/BasicDecl.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/settings/RegistryStore.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FLinkErrorsTest {

using namespace HelpFunc;

namespace {

// A file that cannot be opened comes back as an empty array, not as a failure. The callers look
// for text that must be there, so a missing file shows up as a failed search or a count of 0.
QByteArray ReadAll(const QString& AFileName) {
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Closes the dialog as soon as it is shown, after an optional look at it.
class TCloseOnShow : public QObject {
public:
    // Installs itself as an event filter, so it has to exist before the dialog is shown. It keeps
    // only a reference, and the dialog must outlive it; Run manages this with a local closer
    // beside the member fForm.
    TCloseOnShow(QDialog& ADialog, std::function<void()> AOnShown = {})
        : FDialog(ADialog), FOnShown(std::move(AOnShown)) {
        FDialog.installEventFilter(this);
    }
    // Counts the Show events of the dialog. 0 after RunDlg means that the dialog never appeared,
    // which is how the tests check the two ignore flags.
    int Shown = 0;

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        if (AObject == &FDialog && AEvent->type() == QEvent::Show) {
            ++Shown;
            // Queued, because the Show event is still on its way to the dialog here. The look and
            // the accept run later from the event loop, when the dialog has handled the event and
            // has its layout.
            QMetaObject::invokeMethod(
                &FDialog,
                [this] {
                    if (FOnShown) FOnShown();
                    FDialog.accept();
                },
                Qt::QueuedConnection);
        }
        // The event is only watched. Returning true would swallow it and the dialog would not
        // handle its own Show.
        return false;
    }

private:
    QDialog& FDialog;
    std::function<void()> FOnShown;
};

// A null array means that the page has no file in that language, which is how a test makes a page
// that exists in German only.
struct TPages {
    QByteArray German;
    QByteArray English;
};

// Title and banner are separate, so that a page can carry a title that differs from its heading.
// Both go in as raw HTML: a caller can pass an entity such as &ouml; or the plain bytes of the
// letter. The banner fills the banner paragraph and the h1 alike.
QByteArray Page(const QByteArray& ATitle, const QByteArray& ABanner, const QByteArray& AContent) {
    return "<html><head><title>" + ATitle + "</title></head>\r\n<body>\r\n<p class=\"banner\">" +
           ABanner + "</p>\r\n<h1>" + ABanner + "</h1>\r\n" + AContent + "\r\n</body></html>\r\n";
}

// A sound module help: one page in both languages with its alias, map
// entry, dialog element and place in the table of contents; each test adds
// its own faults.
class LinkErrors : public ::testing::Test {
protected:
    LinkErrors() {
        TRegistry reg(BasicDecl::cRootKey);
        reg.OpenKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help"), true);
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
        reg.CloseKey();
        static int run = 0;
        // Process id, random number and run counter make the module name unique, for instance
        // LinkErr4711x123x2. The backup folder holds files of other modules too, and the
        // destructor picks its own files there by this name.
        fName = QStringLiteral("LinkErr%1x%2x%3")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->generate() % 100000)
                    .arg(++run);
        // This setting is static and outlives the fixture, so the destructor sets it back to an
        // empty string. It is made before fIds is created further down.
        UHelpContextIDs::SetHelpIDsFolder(fFolders.Base());
        QDir().mkpath(English());
        // Only the name is fixed here and no file is written. A test that wants the list of
        // extensions has to write it itself before Run.
        fExtFile = fFolders.Base() + QStringLiteral("/LinkErrorExt.txt");
        WritePages("Common/start.htm", {Page("Start", "Start", "<p>Inhalt</p>"),
                                        Page("Start", "Start", "<p>Content</p>")});
        // The table of contents points to start.htm, so this page counts as used; the index beside
        // it stays empty.
        WriteHelpFile(HlpInfoClass().HHCFNPath(fName),
                      "<html><li><object type=\"text/sitemap\"><param name=\"Local\" "
                      "value=\"Common\\start.htm\"></object></html>\r\n");
        WriteHelpFile(HlpInfoClass().HHKFNPath(fName), "<html></html>\r\n");
        fIds = std::make_unique<THelpContextIDs>(fName, QString(), false);
    }
    ~LinkErrors() override {
        // The form goes first because RunDlg was given raw pointers to the project and the IDs.
        fForm.reset();
        fIds.reset();
        fProject.reset();
        const QString backups = HlpInfoClass().GetBackupDir();
        QDir dir(backups);
        // The session log of the module lies in this folder too and has the module name in its own
        // name, so this loop also removes it.
        for (const QString& name : dir.entryList(QDir::Files))
            if (name.contains(fName)) dir.remove(name);
        QFile::remove(HlpInfoClass().BKMFNPath(fName));
        UHelpContextIDs::SetHelpIDsFolder(QString());
    }

    // Both folders are put directly in front of a relative name such as Common/start.htm, so both
    // must end with a slash.
    QString German() const { return fFolders.SourceDir(); }
    QString English() const { return fFolders.Base() + QStringLiteral("/Help/Source/"); }

    // German first, the English copy a minute later, as after a translation.
    void WritePages(const QString& ARel, const TPages& APages) {
        // An hour back leaves room for a later time. The German page gets now minus 3600 seconds
        // and the English one now minus 3540, so a test can make the German page the newer one by
        // setting it to the present.
        const QDateTime time = QDateTime::currentDateTime().addSecs(-3600);
        if (!APages.German.isNull()) {
            WriteHelpFile(German() + ARel, APages.German);
            SetTime(German() + ARel, time);
        }
        if (!APages.English.isNull()) {
            WriteHelpFile(English() + ARel, APages.English);
            SetTime(English() + ARel, time.addSecs(60));
        }
    }
    // The time can only be set on an open file. An ASSERT that fails in here ends just this
    // helper; the calling test is marked as failed but runs on.
    static void SetTime(const QString& AFile, const QDateTime& ATime) {
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(ATime, QFileDevice::FileModificationTime));
    }

    // Builds a whole project text around the sound base: start.htm in FILES, its alias IDH_START
    // and the map entry 5. The arguments are appended to their sections, so passing one of the
    // base lines again makes a repeated line. Callers end their lines with CR LF themselves.
    QByteArray Hhp(const QByteArray& AFiles, const QByteArray& AAlias, const QByteArray& AMap,
                   const QByteArray& ATitle = QByteArray()) const {
        const QByteArray name = fName.toLatin1();
        // A null title stands for the module name, which gives no finding; any other title, as in
        // the tests with "Falsch" or "Anders", leads to finding [24].
        return "[OPTIONS]\r\nTitle=" + (ATitle.isNull() ? name : ATitle) +
               "\r\nDefault topic=Common\\start.htm\r\nDefault Window=default\r\n"
               "Contents file=" + name + ".hhc\r\nIndex file=" + name + ".hhk\r\n"
               "[WINDOWS]\r\ndefault=\"Hilfe\"," + name + ".hhc," + name + ".hhk\r\n"
               "[FILES]\r\nCommon\\start.htm\r\n" + AFiles + "\r\n"
               "[ALIAS]\r\nIDH_START=Common\\start.htm\r\n" + AAlias + "\r\n"
               "[MAP]\r\n#define IDH_START\t5\r\n" + AMap;
    }

    // Writes the project to disk before the project object gets its file name. The ID list starts
    // with an element on ID 5, the one mapped to IDH_START, so it is sound until ACcx adds lines.
    // A test that passes this same line once more has it twice.
    void Load(const QByteArray& AHhp, const QStringList& ACcx = {}) {
        WriteHelpFile(HlpInfoClass().HHPFNPath(fName, 0), AHhp);
        fProject = std::make_unique<THelpProject>();
        fProject->SetFileName(HlpInfoClass().HHPFNPath(fName, 0));
        TStringList lines;
        lines.Add(QStringLiteral("Form.edStart\t5\t-1\t\t-1"));
        lines.AddStrings(ACcx);
        fIds->LoadFromStringList(lines);
    }

    // A full run with the form shown and closed at once; the form stays for
    // a look at its findings.
    bool Run(bool IgnoreIfNoMsg = false, bool IgnoreIfNoImportantMsg = false,
             std::function<void()> AOnShown = {}) {
        // Each run gets a new form, so the findings and the list of created log files start empty.
        fForm = std::make_unique<TFormLinkErrors>();
        fForm->SetLinkErrorExtFileName(fExtFile);
        // Must stand before RunDlg, which does not return from a shown form until it is closed.
        // The closer does that, so no test waits for a user.
        TCloseOnShow closer(*fForm, std::move(AOnShown));
        const bool result = fForm->RunDlg(fName, fProject.get(), fIds.get(), IgnoreIfNoMsg,
                                          IgnoreIfNoImportantMsg);
        // Copied out here because the closer ends with this method.
        fShown = closer.Shown;
        return result;
    }

    QStringList KeysOf(int32_t ErrNo) const {
        QStringList keys;
        // Both brackets belong to the prefix. Searching for 1 gives "[1]" and so does not also
        // match "[15]" or "[16]".
        const QString prefix = u'[' + QString::number(ErrNo) + u']';
        for (const QString& key : fForm->Keys())
            if (key.startsWith(prefix)) keys << key;
        return keys;
    }

    THelpTestFolders fFolders;
    QString fName;
    QString fExtFile;
    std::unique_ptr<THelpProject> fProject;
    std::unique_ptr<THelpContextIDs> fIds;
    std::unique_ptr<TFormLinkErrors> fForm;
    int fShown = 0;
};

// Gives the texts in the order of the tree, so one comparison checks the filter and the sorting
// together.
QStringList NodeTexts(const QTreeWidget& ATree) {
    QStringList texts;
    for (int i = 0; i < ATree.topLevelItemCount(); ++i)
        texts << ATree.topLevelItem(i)->text(0);
    return texts;
}

} // namespace

// The other tests add faults to this same base, so if this one fails, their findings may come from
// the base and not from the fault they add.
TEST_F(LinkErrors, ASoundHelpGivesNoFindingAndNoForm) {
    Load(Hhp({}, {}, {}));
    EXPECT_TRUE(Run(true, true));
    EXPECT_EQ(fShown, 0);
    EXPECT_EQ(fForm->Keys(), QStringList());
}

TEST_F(LinkErrors, OnlyHintsReturnTrueUnshownElseTheFormIsShownAndTheFilesAreSaved) {
    // A page in German only and a wrong title: two hints.
    WritePages("Common/de.htm", {Page("De", "De", "<p>x</p>"), QByteArray()});
    // start.htm is already in the FILES section that Hhp writes, so it stands there twice, and the
    // element line is doubled in the same way by Load. The entries for such repeated lines are no
    // errors, so they do not force the form open either.
    const QByteArray hhp = Hhp("Common\\de.htm\r\nCommon\\start.htm\r\n", {}, {}, "Falsch");
    Load(hhp, {QStringLiteral("Form.edStart\t5\t-1\t\t-1")});
    EXPECT_TRUE(Run(true, true));
    EXPECT_EQ(fShown, 0);
    ASSERT_FALSE(fForm->Keys().isEmpty());
    for (const QString& key : fForm->Keys())
        EXPECT_NE(fForm->EntryOfKey(key)->ErrorKind(), lekError) << key.toStdString();
    EXPECT_TRUE(fForm->Keys().contains(QStringLiteral("[24]  Titel der chm-Datei falsch?")));

    // Loads everything again, because the first run has already taken the repeated lines out of
    // the loaded data. The second run thus has something to remove and to save.
    Load(hhp, {QStringLiteral("Form.edStart\t5\t-1\t\t-1")});
    EXPECT_TRUE(Run(false, false));
    EXPECT_EQ(fShown, 1);
    // The repeated lines are gone from the files on disk.
    const QString project = QString::fromLatin1(ReadAll(HlpInfoClass().HHPFNPath(fName, 0)));
    // Cuts out the FILES section alone, up to the next opening bracket; the search starts one
    // character on to skip the section's own. The default topic and the alias name start.htm too
    // and would spoil the count over the whole text.
    const qsizetype files = project.indexOf(QStringLiteral("[FILES]"));
    const QString section = project.mid(files, project.indexOf(u'[', files + 1) - files);
    EXPECT_EQ(section.count(QStringLiteral("Common\\start.htm\r\n")), 1) << project.toStdString();
    const QString ccx = QString::fromUtf8(ReadAll(fIds->ccxFileName()));
    EXPECT_EQ(ccx.count(QStringLiteral("Form.edStart")), 1) << ccx.toStdString();
}

// Runs one small project per case and looks for its finding by the full key, which is the number
// in brackets, two spaces and the caption.
TEST_F(LinkErrors, EachFaultGivesItsClassKindAndCaption) {
    const struct {
        const char* Name;
        QByteArray Files, Alias, Map;
        QStringList Ccx;
        QByteArray Title;
        QString Key;
        TELinkErrorKind Kind;
        // Numbers that must not turn up although the data contains their fault. In "alias twice"
        // the alias z points to a file outside FILES, which alone would give [5], but the double
        // alias [3] holds that check back.
        QStringList Absent;
    } cases[] = {
        {"missing in both", "Common\\none.htm\r\n", {}, {}, {}, {},
         QStringLiteral("[1]  Fehlende Datei \"Common\\none.htm\""), lekWarning, {}},
        {"German only", "Common\\de.htm\r\n", {}, {}, {}, {},
         QStringLiteral("[2]  Fehlende Datei \"Common\\de.htm\""), lekHint, {}},
        {"special character", "Common\\x\xE4.htm\r\n", {}, {}, {}, {},
         QStringLiteral("[26]  Dateiname \"Common\\x\u00E4.htm\" enthaelt Sonderzeichen"),
         lekWarning, {}},
        {"alias twice", "Common\\a.htm\r\nCommon\\b.htm\r\n",
         "x=Common\\a.htm\r\nx=Common\\b.htm\r\nz=Common\\gone.htm\r\n", {}, {}, {},
         QStringLiteral("[3]  Mehrfacher Alias \"x\""), lekError, {QStringLiteral("[5]")}},
        {"file of two aliases", "Common\\a.htm\r\n", "a=Common\\a.htm\r\nb=Common\\a.htm\r\n", {},
         {}, {}, QStringLiteral("[4]  Mehrfacher Dateiname \"Common\\a.htm\""), lekError,
         {QStringLiteral("[5]")}},
        {"alias without file", {}, "y=Common\\gone.htm\r\n", "#define y\t8\r\n",
         {QStringLiteral("Form.edY\t8\t-1\t\t-1")}, {},
         QStringLiteral("[5]  Alias \"y\" ohne FILES-Eintrag"), lekError, {}},
        {"map line twice", {}, {}, "#define IDH_START\t5\r\n#define Z\t9\r\n", {}, {},
         QStringLiteral("[6]  Mehrfacher Eintrag \"IDH_START=5\" in der MAP"), lekError,
         {QStringLiteral("[9]"), QStringLiteral("[11]")}},
        {"id of two aliases", "Common\\a.htm\r\n", "B=Common\\a.htm\r\n", "#define B\t5\r\n",
         {}, {}, QStringLiteral("[7]  Mehrfache Context-ID 5 in der MAP"), lekError, {}},
        {"alias of two ids", {}, {}, "#define IDH_START\t6\r\n",
         {QStringLiteral("Form.edX\t77\t-1\t\t-1")}, {},
         QStringLiteral("[8]  Mehrfacher Alias \"IDH_START\" in der MAP"), lekError,
         {QStringLiteral("[11]")}},
        {"map without alias", {}, {}, "#define Z\t9\r\n", {}, {},
         QStringLiteral("[9]  Map-Eintrag \"Z\" ohne ALIAS-Eintrag"), lekError, {}},
        {"element with two ids", {}, {}, {}, {QStringLiteral("Form.edStart\t6\t-1\t\t-1")}, {},
         QStringLiteral("[10]  Mehrfaches Dialogelement Form.edStart"), lekError,
         {QStringLiteral("[11]")}},
        {"id not mapped", {}, {}, {}, {QStringLiteral("Form.edB\t9\t-1\t\t-1")}, {},
         QStringLiteral("[11]  ID 9 nicht in MAP-Section"), lekError, {}},
        {"title", {}, {}, {}, {}, "Anders", QStringLiteral("[24]  Titel der chm-Datei falsch?"),
         lekHint, {}},
    };
    // The pages of the aliases exist in both languages, so they add no findings for missing files.
    // de.htm is there in German only, while none.htm and gone.htm are never written.
    WritePages("Common/de.htm", {Page("De", "De", "<p>x</p>"), QByteArray()});
    WritePages("Common/a.htm", {Page("A", "A", "<p>a</p>"), Page("A", "A", "<p>an a</p>")});
    WritePages("Common/b.htm", {Page("B", "B", "<p>b</p>"), Page("B", "B", "<p>a b</p>")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one fixture, so project and ID list are loaded anew for each and the
        // faults of one case do not reach the next.
        Load(Hhp(c.Files, c.Alias, c.Map, c.Title), c.Ccx);
        Run();
        const TLinkErrorEntry* entry = fForm->EntryOfKey(c.Key);
        // A null entry means that the key was not found; the message then lists the keys that
        // were. As an ASSERT in the test body this also skips the remaining cases.
        ASSERT_NE(entry, nullptr) << fForm->Keys().join(u'\n').toStdString();
        EXPECT_EQ(entry->ErrorKind(), c.Kind);
        // Takes the number between the brackets: in "[26]  Dateiname" the closing bracket is at
        // index 3, so two characters from index 1 give 26.
        EXPECT_EQ(entry->ErrNo(), c.Key.mid(1, c.Key.indexOf(u']') - 1).toInt());
        for (const QString& absent : c.Absent)
            EXPECT_EQ(KeysOf(absent.mid(1, absent.size() - 2).toInt()), QStringList())
                << "needs a sound precondition";
    }
}

TEST_F(LinkErrors, RepeatedLinesBecomeOneWithOneCheckEntryThatCountsThem) {
    // With the lines of Hhp and Load this makes three FILES entries, two aliases and three element
    // lines. COMMON and Common count as the same file, so the comparison ignores case, and the
    // caption keeps the first spelling.
    Load(Hhp("Common\\start.htm\r\nCOMMON\\start.htm\r\n", "IDH_START=Common\\start.htm\r\n",
             {}),
         {QStringLiteral("Form.edStart\t5\t-1\t\t-1"),
          QStringLiteral("Form.edStart\t5\t-1\t\t-1")});
    Run();
    const struct {
        QString Key;
        QString Count;
    } cases[] = {
        {QStringLiteral("[13]  Mehrfacher Eintrag \"Common\\start.htm\" in der \"FILES\"-Section "
                        "in der \"hhp\" "),
         QStringLiteral("3 mal")},
        {QStringLiteral("[14]  Mehrfacher Eintrag \"IDH_START=Common\\start.htm\" in der "
                        "\"ALIAS\"-Section in der \"hhp\" "),
         QStringLiteral("2 mal")},
        {QStringLiteral("[12]  Mehrfacher Eintrag \"Form.edStart\t5\t-1\t\t-1\" in der \"ccx\" "),
         QStringLiteral("3 mal")},
    };
    for (const auto& c : cases) {
        const TLinkErrorEntry* entry = fForm->EntryOfKey(c.Key);
        ASSERT_NE(entry, nullptr) << c.Key.toStdString() << "\n"
                                  << fForm->Keys().join(u'\n').toStdString();
        EXPECT_EQ(entry->ErrorKind(), lekCheck);
        EXPECT_TRUE(entry->Description().contains(c.Count)) << entry->Description().toStdString();
        // The repeated lines are already gone when the entry is made, so it offers no repair; it
        // only tells what was done.
        EXPECT_EQ(entry->FixProcCount(), 0);
    }
    // The removal also reaches the loaded project and IDs, not only the saved files.
    EXPECT_EQ(fProject->Files().Count(), 1);
    EXPECT_EQ(fProject->Alias().Count(), 1);
    EXPECT_EQ(fIds->Count(), 1);
}

TEST_F(LinkErrors, ARepeatedRunKeepsOneEntryPerKeyAndTheFilterHidesAllButErrors) {
    // Two files missing in both languages give two warnings of class [1], and the map entry Z
    // without an alias gives the error [9].
    Load(Hhp("Common\\none1.htm\r\nCommon\\none2.htm\r\n", {}, "#define Z\t9\r\n"));
    Run();
    const QStringList first = fForm->Keys();
    // Checks again on the same form. A finding with a known key joins the entry that is there, so
    // neither the number nor the order of the keys changes.
    fForm->CheckModuleErrors(true, tsDefault);
    EXPECT_EQ(fForm->Keys(), first);

    TYRKCheckListBox& filter = *fForm->CheckListBoxErrorClass;
    int row = -1;
    for (int i = 0; i < filter.count(); ++i)
        if (filter.item(i)->text().startsWith(QStringLiteral("[1]  "))) row = i;
    ASSERT_GE(row, 0);
    // The number in parentheses is the count of findings in the class, here none1.htm and
    // none2.htm.
    EXPECT_EQ(filter.item(row)->text(),
              QStringLiteral("[1]  Datei in beiden Sprachen nicht vorhanden (2)"));
    QTreeWidget& tree = *fForm->cxTreeListMessages;
    const QString missing = QStringLiteral("[1]  Fehlende Datei \"Common\\none1.htm\"");
    const QString error = QStringLiteral("[9]  Map-Eintrag \"Z\" ohne ALIAS-Eintrag");
    EXPECT_TRUE(NodeTexts(tree).contains(missing));
    EXPECT_EQ(NodeTexts(tree).first(), error) << "errors lead";
    // Unchecking a class takes its findings out of the tree at once, without another check of the
    // module; checking it again further down brings them back.
    filter.SetChecked(row, false);
    EXPECT_FALSE(NodeTexts(tree).contains(missing));
    EXPECT_TRUE(NodeTexts(tree).contains(error));
    // Errors have no filter item at all.
    for (int i = 0; i < filter.count(); ++i)
        EXPECT_FALSE(filter.item(i)->text().startsWith(QStringLiteral("[9]")));
    filter.SetChecked(row, true);
    EXPECT_TRUE(NodeTexts(tree).contains(missing));
}

TEST_F(LinkErrors, RepairsMarkTheEntryFixedAndAFindingAgainOpensIt) {
    TFormLinkErrors form;
    int calls = 0;
    // Succeeds only if the data given to AddError arrives unchanged, so a repair called with other
    // data would leave the entry open.
    auto fix = [&calls](const QString&, const TStringList& AData) {
        ++calls;
        return AData.Count() == 1 && AData[0] == QStringLiteral("d");
    };
    // Two repairs, the second with an empty caption, so that its button has to fall back on a
    // general text.
    form.AddError(3, lekError, QStringLiteral("eins"), QStringLiteral("<p>1</p>"),
                  {QStringLiteral("Loeschen"), QString()}, {fix, fix}, {QStringLiteral("d")}, {});
    form.AddError(5, lekError, QStringLiteral("zwei"), QStringLiteral("<p>2</p>"), {}, {}, {}, {});
    form.AddError(2, lekHint, QStringLiteral("drei"), QString(), {}, {}, {}, {});
    form.AddError(1, lekWarning, QStringLiteral("vier"), QString(), {}, {}, {}, {});
    QTreeWidget& tree = *form.cxTreeListMessages;
    // Errors come first, then warnings, then hints: [1] stands before [2] although it was added
    // after it. Entries of the same kind are not sorted by number, as the reopened [3] behind [5]
    // shows at the end.
    EXPECT_EQ(NodeTexts(tree), (QStringList{QStringLiteral("[3]  eins"), QStringLiteral("[5]  zwei"),
                                            QStringLiteral("[1]  vier"),
                                            QStringLiteral("[2]  drei")}));
    tree.setCurrentItem(tree.topLevelItem(0));
    form.RefreshDetails();
    EXPECT_EQ(form.ButtonsFix[0]->text(), QStringLiteral("&1 Loeschen"));
    EXPECT_EQ(form.ButtonsFix[1]->text(), QStringLiteral("&2 Fehler beheben"));
    // The form is never shown in this test, so isVisible would be false for every button.
    // isVisibleTo tells whether the button would show together with the form.
    EXPECT_FALSE(form.ButtonsFix[2]->isVisibleTo(&form));
    EXPECT_TRUE(QString::fromUtf8(ReadAll(form.ErrorFile())).contains(QStringLiteral("<p>1</p>")));

    // Clicks the second repair, the one with the empty caption. That is why FixAction is empty
    // below although the button carries a text.
    form.ButtonsFix[1]->click();
    EXPECT_EQ(calls, 1);
    TLinkErrorEntry* entry = form.EntryOfKey(QStringLiteral("[3]  eins"));
    EXPECT_TRUE(entry->Fixed());
    EXPECT_EQ(entry->FixAction(), QString());
    EXPECT_TRUE(entry->FixTimeStamp().isValid());
    // The fixed error goes behind every open entry.
    EXPECT_EQ(NodeTexts(tree), (QStringList{QStringLiteral("[5]  zwei"), QStringLiteral("[1]  vier"),
                                            QStringLiteral("[2]  drei"),
                                            QStringLiteral("[3]  eins")}));
    EXPECT_EQ(tree.topLevelItem(3)->data(0, Qt::UserRole + 1).toInt(),
              TFormLinkErrors::ImageIndexOf(lekError, true));
    EXPECT_TRUE(form.ImportantFixed() == false);

    // Same number and same text make the same key, so this reopens the existing entry instead of
    // adding one. The pointer taken before stays valid, and the count stays at 4.
    form.AddError(3, lekError, QStringLiteral("eins"), QString(), {}, {}, {}, {});
    EXPECT_FALSE(entry->Fixed());
    EXPECT_EQ(entry->FixProcCount(), 2) << "the first repairs are kept";
    // Back among the open errors, behind the one that came in meanwhile.
    EXPECT_EQ(NodeTexts(tree)[1], QStringLiteral("[3]  eins"));
    EXPECT_EQ(tree.topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(),
              TFormLinkErrors::ImageIndexOf(lekError, false));
    EXPECT_EQ(form.ErrorCount(), 4);
}

TEST_F(LinkErrors, EveryRunAppendsOneTableToTheModulesLog) {
    Load(Hhp("Common\\none.htm\r\n", {}, {}));
    Run();
    const QString log = HlpInfoClass().GetBackupDir() + QStringLiteral("_HelpErrorLog_") + fName +
                        QStringLiteral(".html");
    // LogFiles names only logs that this form created. The second run finds the file in place and
    // appends to it, so its list is empty.
    EXPECT_EQ(fForm->LogFiles(), QStringList{log});
    Run();
    EXPECT_EQ(fForm->LogFiles(), QStringList()) << "made by the first form";
    const QString text = QString::fromUtf8(ReadAll(log));
    EXPECT_TRUE(text.contains(QStringLiteral("<!-- Append Here -->")));
    // One table for each run. The marker for appending must survive the first run, or the second
    // table would have no place to go.
    EXPECT_EQ(text.count(QStringLiteral("<table cellpadding=\"2\"")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Fehlerbearbeitung, Modul ") + fName), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Fehlende Datei")));
}

TEST_F(LinkErrors, TopicPagesThatAreEmptyUntranslatedOrOutdatedAreReported) {
    // Apart from title, banner and heading the page holds just a comment and white space, and that
    // counts as empty.
    const QByteArray empty = Page("Leer", "Leer", "<!-- nichts -->\r\n\r\n \t");
    WritePages("Common/empty.htm", {empty, empty});
    // Three ways for a pair to be suspicious: same.htm is identical byte for byte, markup.htm has
    // the same visible text in other tags, and newer.htm is translated but older than its German
    // page.
    WritePages("Common/same.htm",
               {Page("Gleich", "Gleich", "<p>Text</p>"), Page("Gleich", "Gleich", "<p>Text</p>")});
    WritePages("Common/markup.htm", {Page("Auszeichnung", "Auszeichnung", "<p><b>Wort</b></p>"),
                                     Page("Auszeichnung", "Auszeichnung", "<div>Wort</div>")});
    WritePages("Common/newer.htm",
               {Page("Neu", "Neu", "<p>neu</p>"), Page("Neu", "Neu", "<p>new</p>")});
    // Has to follow WritePages, which sets both times about an hour back. Now the German page is
    // younger than the English one, and the translation counts as outdated.
    SetTime(German() + QStringLiteral("Common/newer.htm"), QDateTime::currentDateTime());
    Load(Hhp("Common\\empty.htm\r\nCommon\\same.htm\r\nCommon\\markup.htm\r\nCommon\\newer.htm\r\n",
             {}, {}));
    Run();
    const QStringList keys = fForm->Keys();
    for (const QString& key :
         {QStringLiteral("[15]  Leere Datei \"Common\\empty.htm\" (deutsch)"),
          QStringLiteral("[15]  Leere Datei \"Common\\empty.htm\" (englisch)"),
          QStringLiteral("[17]  Datei nicht uebersetzt (Common\\same.htm)"),
          QStringLiteral("[18]  Datei nicht wahrscheinlich uebersetzt (Common\\markup.htm)"),
          QStringLiteral("[16]  Uebersetzung veraltet (Common\\newer.htm)")})
        EXPECT_TRUE(keys.contains(key)) << key.toStdString() << "\n" << keys.join(u'\n').toStdString();
    // same.htm has text, its English copy is a minute younger, and an exact copy is reported as
    // [17] only, not as the weaker [18] too.
    EXPECT_FALSE(keys.contains(QStringLiteral("[15]  Leere Datei \"Common\\same.htm\" (deutsch)")));
    EXPECT_FALSE(keys.contains(QStringLiteral("[16]  Uebersetzung veraltet (Common\\same.htm)")));
    EXPECT_FALSE(keys.contains(QStringLiteral("[18]  Datei nicht wahrscheinlich uebersetzt (Common\\same.htm)")));

    // Looks for an entry whose files are exactly the German and the English page, no more and no
    // fewer. It goes through all entries of the number, since the caption does not name the files
    // and other pairs, such as empty.htm, are identical as well.
    auto setOf = [&](int32_t ErrNo, const QString& ARel) {
        // Sorted by name, as the set keeps them.
        const QStringList both = [&] {
            QStringList list{German() + ARel, English() + ARel};
            list.sort();
            return list;
        }();
        for (const QString& key : KeysOf(ErrNo)) {
            const TLinkErrorEntry* entry = fForm->EntryOfKey(key);
            QStringList files;
            for (int32_t i = 0; i < entry->FileCount(); ++i)
                files << entry->GetFileName(i);
            if (files == both) return true;
        }
        return false;
    };
    EXPECT_TRUE(setOf(21, QStringLiteral("Common/same.htm")));
    EXPECT_FALSE(setOf(21, QStringLiteral("Common/markup.htm")));
    EXPECT_TRUE(setOf(22, QStringLiteral("Common/markup.htm")));
    // The caption identifies the set of files by eight hexadecimal digits in capitals, so the test
    // checks the form of the key and not a fixed value.
    for (const QString& key : KeysOf(21))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[21\\]  Identische Dateien gefunden "
                                                      "\\([0-9A-F]{8}\\)$"))
                        .match(key)
                        .hasMatch())
            << key.toStdString();
}

TEST_F(LinkErrors, ExtensionsUseAndTitlesOfPagesAreChecked) {
    // This page stands in FILES but no contents entry, alias or default topic leads to it, so it
    // is reported as possibly unused.
    WritePages("Common/other.htm", {Page("Andere", "Andere", "<p>x</p>"),
                                    Page("Andere", "Andere", "<p>y</p>")});
    // The literal is split before the last e because a hexadecimal escape takes in every hex digit
    // that follows, and e is one. The title carries the raw UTF-8 bytes while the heading uses
    // entities, and only the title is meant to give [25].
    WritePages("Common/umlaut.htm", {Page("Gr\xC3\xB6\xC3\x9F" "e", "Gr&ouml;&szlig;e", "<p>x</p>"),
                                     Page("Size", "Size", "<p>y</p>")});
    // Only the German title differs from its heading, so [23] must come for German and not for
    // English.
    WritePages("Common/title.htm",
               {Page("Alt", "Neu", "<p>x</p>"), Page("Neu", "Neu", "<p>y</p>")});
    WritePages("Common/pic.gif", {"GIF89a", "GIF89a"});
    const QByteArray hhp = Hhp(
        "Common\\other.htm\r\nCommon\\umlaut.htm\r\nCommon\\title.htm\r\nCommon\\pic.gif\r\n", {},
        {});
    const QString unusual =
        QStringLiteral("[20]  Datei hat eine ungewoehnliche Dateiendung (Common\\pic.gif). ");
    // A list that does not exist and one without content both switch the check of extensions off.
    // The null array stands for the first and the empty one for the second.
    for (const QByteArray& ext : {QByteArray(), QByteArray("")}) {
        if (ext.isNull())
            QFile::remove(fExtFile);
        else
            WriteHelpFile(fExtFile, ext);
        Load(hhp);
        Run();
        EXPECT_EQ(KeysOf(20), QStringList()) << (ext.isNull() ? "no list" : "empty list");
    }
    // With htm in the list the pages pass, and pic.gif is the one file left to report.
    WriteHelpFile(fExtFile, "htm\r\nhhc\r\n");
    Load(hhp);
    Run();
    EXPECT_EQ(KeysOf(20), QStringList{unusual});
    const QStringList keys = fForm->Keys();
    EXPECT_FALSE(keys.contains(QStringLiteral("[19]  Datei wird evt. nicht verwendet (Common\\start.htm)")));
    EXPECT_TRUE(keys.contains(QStringLiteral("[19]  Datei wird evt. nicht verwendet (Common\\other.htm)")));
    EXPECT_TRUE(keys.contains(
        QStringLiteral("[25]  Html-Titel enthaelt Sonderzeichen (Common\\umlaut.htm, deutsch)")));
    EXPECT_FALSE(keys.contains(
        QStringLiteral("[25]  Html-Titel enthaelt Sonderzeichen (Common\\umlaut.htm, englisch)")));
    EXPECT_TRUE(keys.contains(QStringLiteral(
        "[23]  Html-Titel entspricht nicht der Ueberschrift (Common\\title.htm, deutsch)")));
    EXPECT_FALSE(keys.contains(QStringLiteral(
        "[23]  Html-Titel entspricht nicht der Ueberschrift (Common\\title.htm, englisch)")));
    EXPECT_FALSE(keys.contains(QStringLiteral(
        "[23]  Html-Titel entspricht nicht der Ueberschrift (Common\\other.htm, deutsch)")));
}

TEST_F(LinkErrors, OnTheScreenTheFindingsFilterRepairsAndPageAreWholeAndArrowsMove) {
    FLUVON_RUN_ON_X_DISPLAY();
    WritePages("Common/de.htm", {Page("De", "De", "<p>x</p>"), QByteArray()});
    Load(Hhp("Common\\de.htm\r\nCommon\\none.htm\r\n", {}, {}, "Anders"));
    // Shows that the callback ran at all. Without it, a form that never appeared would skip every
    // check inside, and the test would still pass.
    bool looked = false;
    // The callback runs while the form is on the screen, just before it is accepted. An ASSERT
    // that fails in here leaves the callback only, so the form is still closed.
    Run(false, false, [&] {
        looked = true;
        TFormLinkErrors& form = *fForm;
        QTreeWidget* tree = form.cxTreeListMessages;
        EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Meldung"));
        // The German-only page, the missing page and the wrong title give at least three findings,
        // so the arrow keys have rows to move between.
        ASSERT_GE(tree->topLevelItemCount(), 3);
        const int viewWidth = tree->viewport()->width();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            // The text must end inside the view or, if the column is wider than the view, inside
            // its row, where scrolling can still reach it.
            const QRect row = tree->visualItemRect(tree->topLevelItem(i));
            EXPECT_LE(row.left() + 20 + tree->fontMetrics().horizontalAdvance(
                                            tree->topLevelItem(i)->text(0)),
                      std::max(viewWidth, row.right()))
                << tree->topLevelItem(i)->text(0).toStdString();
        }
        TYRKCheckListBox* filter = form.CheckListBoxErrorClass;
        ASSERT_GE(filter->count(), 2);
        for (int i = 0; i < filter->count(); ++i) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d+\\]  .+ \\(\\d+\\)$"))
                            .match(filter->item(i)->text())
                            .hasMatch())
                << filter->item(i)->text().toStdString();
            // Each class label must fit into the list without being cut, count included; one pixel
            // is allowed for rounding.
            EXPECT_LE(filter->visualItemRect(filter->item(i)).left() +
                          filter->fontMetrics().horizontalAdvance(filter->item(i)->text()),
                      filter->viewport()->width() + 1)
                << filter->item(i)->text().toStdString();
        }
        tree->setFocus();
        // The window system grants the focus some time after setFocus, so the test waits for it
        // before it sends keys.
        ASSERT_TRUE(
            TestWait::Until([tree] { return tree->hasFocus(); }, TestWait::Deadline(30000)));
        tree->setCurrentItem(tree->topLevelItem(0));
        const QString firstKey = tree->currentItem()->text(0);
        QTest::keyClick(tree, Qt::Key_Down);
        ASSERT_NE(tree->currentItem()->text(0), firstKey);
        const TLinkErrorEntry* entry = form.CurEntry();
        ASSERT_NE(entry, nullptr);
        // No refresh is called here: moving the selection with the arrow key must itself bring the
        // page of the new entry.
        EXPECT_TRUE(form.WebBrowserDetails->toPlainText().contains(entry->Caption()))
            << form.WebBrowserDetails->toPlainText().toStdString();
        // A finding with repairs shows its buttons whole.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            tree->setCurrentItem(tree->topLevelItem(i));
            // Leaves the first finding that has repairs selected, and the button checks below work
            // on it.
            if (form.CurEntry()->FixProcCount() > 0) break;
        }
        ASSERT_TRUE(form.PanelFix->isVisible());
        for (QPushButton* button : form.ButtonsFix) {
            // The buttons are a fixed set; those without a repair for this entry are hidden and
            // have no width to check.
            if (!button->isVisible()) continue;
            EXPECT_GE(button->width(),
                      button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << button->text().toStdString();
        }
        for (QPushButton* button : {form.ButtonRefresh, form.ButtonCCX, form.ButtonHHP,
                                    form.ButtonHHC, form.ButtonOK})
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << button->text().toStdString();
        // Compares with the entry that is current after the key press, so it also holds if the
        // selection was already on the first row and could not move up.
        QTest::keyClick(tree, Qt::Key_Up);
        EXPECT_TRUE(form.WebBrowserDetails->toPlainText().contains(form.CurEntry()->Caption()));
        EXPECT_TRUE(form.grab().toImage().save(
            QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FLinkErrors.png"))));
    });
    EXPECT_TRUE(looked);
}

} // namespace FLinkErrorsTest
