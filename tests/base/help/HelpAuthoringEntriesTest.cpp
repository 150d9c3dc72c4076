// The help author's options and editor, the project's map, aliases, entries
// and files, and the repairs the link-error report offers.
#include "base/declarations/BasicDecl.h"
#include "base/forms/FSelectOne.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/RegistryStore.h"
#include "tests/TestWait.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace HelpAuthoringEntriesTest {

using namespace HelpFunc;

namespace {

// A file that cannot be opened reads as empty, so callers cannot tell it from an empty file; tests
// that care check for existence separately.
QByteArray ReadAll(const QString& AFileName) {
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Refills the caller's list and returns it, so that the lines for a repair can be written inside
// the call. One list serves a whole test, each call dropping the lines of the one before.
TStringList& Data(TStringList& AList, const QStringList& ALines) {
    AList.Clear();
    AList.AddStrings(ALines);
    return AList;
}

// Counts the change hook of the options.
class TCountingOptions : public THelpOptions {
public:
    int Changes = 0;
    // Replaces the inherited hook without calling it, so the counter is the only effect.
    void DoChanged() override { ++Changes; }
};

// A project file of its own per test with help authoring switched on; the
// design-time context tables in the test's folder.
class HelpEntries : public ::testing::Test {
protected:
    HelpEntries() {
        // Written in the constructor, before the body of any test creates a project.
        TRegistry reg(BasicDecl::cRootKey);
        reg.OpenKey(QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Help"), true);
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
        reg.CloseKey();
        static int run = 0;
        // The process id keeps test processes running side by side apart, the counter the tests
        // within one process, as in Entries4711x2.
        fName = QStringLiteral("Entries%1x%2").arg(QCoreApplication::applicationPid()).arg(++run);
        UHelpContextIDs::SetHelpIDsFolder(fFolders.Base());
    }
    // The body runs before the members are destroyed, so the context tables no longer point to the
    // test's folder when fFolders goes. The file removed here bears the name of this run and would
    // otherwise be left behind.
    ~HelpEntries() override {
        UHelpContextIDs::SetHelpIDsFolder(QString());
        QFile::remove(HlpInfoClass().BKMFNPath(fName));
    }

    QString Source() const { return fFolders.SourceDir(); }
    // Pages of both languages share their relative path: Common/a.htm below Source() is the German
    // page, the same path below this folder the English one.
    QString English() const { return fFolders.Base() + QStringLiteral("/Help/Source/"); }
    QString Hhp() const { return HlpInfoClass().HHPFNPath(fName, 0); }
    // The file has to be written first, since SetFileName reads it; the tests query the lists
    // straight afterwards.
    void Load(THelpProject& AProject, const QByteArray& AText) {
        WriteHelpFile(Hhp(), AText);
        AProject.SetFileName(Hhp());
    }

    THelpTestFolders fFolders;
    QString fName;
};

} // namespace

// ---- Options and editor ----

TEST(HelpOptions, StateColoursAndDefaults) {
    // Indices outside 0 to 5, here 6 and -1, fall back to white, the colour of state 0.
    const struct {
        int32_t Index;
        int32_t Colour;
    } colours[] = {{0, 0xFFFFFF}, {1, 0xC0C0FF}, {2, 0xC0FFFF}, {3, 0xC0FFC0},
                   {4, 0xFFFFC0}, {5, 0xFFC0C0}, {6, 0xFFFFFF}, {-1, 0xFFFFFF}};
    for (const auto& c : colours)
        EXPECT_EQ(THelpOptions::GetStateColor(c.Index), c.Colour) << c.Index;

    TSettingsTestFolders settings;
    THelpOptions options(nullptr, QStringLiteral("HelpOptions"));
    options.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(options.HTMLEditor(), QStringLiteral("Frontpage"));
    EXPECT_EQ(options.FileChangeMarker(), 1.0);
    // The six default states take the indices 0 to 5, the range for which GetStateColor has
    // colours.
    EXPECT_EQ(options.EditStates()->ToQStringList(),
              (QStringList{QStringLiteral("<Nicht definiert>"), QStringLiteral("Erstellt"),
                           QStringLiteral("In Bearbeitung"), QStringLiteral("Fertig"),
                           QStringLiteral("Beim Uebersetzer"), QStringLiteral("Uebersetzt")}));
    EXPECT_EQ(options.HTMLEditors()->Count(), 0);

    // What is saved comes back.
    options.SetHTMLEditor(QStringLiteral("/opt/editor/bin/edit"));
    options.SetFileChangeMarker(2.5);
    TStringList states;
    states.AddStrings(QStringList{QStringLiteral("Neu"), QStringLiteral("Alt")});
    options.SetEditStates(&states);
    options.SaveToReg();
    // A second object under the same name, so the values can only come from what was stored and
    // not from the first object's memory.
    THelpOptions read(nullptr, QStringLiteral("HelpOptions"));
    read.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(read.HTMLEditor(), QStringLiteral("/opt/editor/bin/edit"));
    EXPECT_EQ(read.FileChangeMarker(), 2.5);
    EXPECT_EQ(read.EditStates()->ToQStringList(), states.ToQStringList());
}

TEST(HelpOptions, EverySetterButThatOfTheEditorListCallsTheHook) {
    TCountingOptions options;
    TStringList lines;
    lines.Add(QStringLiteral("x"));
    // The one setter that leaves the counter at 0, although the list itself is taken over.
    options.SetHTMLEditors(&lines);
    EXPECT_EQ(options.Changes, 0);
    EXPECT_EQ(options.HTMLEditors()->ToQStringList(), QStringList{QStringLiteral("x")});
    options.SetHTMLEditor(QStringLiteral("Homesite"));
    options.SetFileChangeMarker(3);
    options.SetEditStates(&lines);
    options.SetNoteFont(QFont(QStringLiteral("DejaVu Sans")));
    options.SetNoteBgColor(0x123456);
    // One call each for editor, change marker, states, note font and note colour.
    EXPECT_EQ(options.Changes, 5);
    options.Init();
    EXPECT_EQ(options.Changes, 5) << "the defaults come without the hook";
    EXPECT_EQ(options.HTMLEditor(), QStringLiteral("Frontpage"));
}

TEST(HelpOptions, PagesOpenInTheEditorProgramWithThePageAsItsOneArgument) {
    QTemporaryDir dir;
    THelpOptions& options = UHelpOptions::HelpOptions();
    // EditHTML is static and uses this shared options object, so the editor is remembered here and
    // put back at the end for the tests that follow.
    const QString before = options.HTMLEditor();
    // Blanks and quotes in the name would break a command line put together as text; passed as a
    // separate argument they arrive unchanged.
    const QString page = dir.filePath(QStringLiteral("a \"b\" c.htm"));
    WriteWholeFile(page, "<html></html>");

    // A path with no file behind it and three editor names without a program: EditHTML reports
    // failure through its result.
    for (const QString& editor : {dir.filePath(QStringLiteral("none")), QStringLiteral("Frontpage"),
                                  QStringLiteral("Expression"), QStringLiteral("Homesite")}) {
        options.SetHTMLEditor(editor);
        EXPECT_FALSE(THelpProject::EditHTML(page)) << editor.toStdString();
    }

    const QString script = dir.filePath(QStringLiteral("editor.sh"));
    const QString result = dir.filePath(QStringLiteral("argument.txt"));
    // The script writes the number of its arguments and the first one. It fills a temporary file
    // and then renames it, so that the wait below, which looks only for existence, cannot catch a
    // half-written result.
    WriteWholeFile(script, QByteArray("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"") +
                               result.toUtf8() + ".tmp\" && mv \"" + result.toUtf8() + ".tmp\" \"" +
                               result.toUtf8() + "\"\n");
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    options.SetHTMLEditor(script);
    EXPECT_TRUE(THelpProject::EditHTML(page));
    // The editor is a process of its own, so its output may appear some time after EditHTML has
    // returned.
    EXPECT_TRUE(TestWait::Until([&result] { return QFileInfo::exists(result); },
                                TestWait::Deadline(60000)));
    EXPECT_EQ(QString::fromUtf8(ReadAll(result)), QStringLiteral("1|") + page);
    options.SetHTMLEditor(before);
}

// ---- Map and aliases ----

TEST_F(HelpEntries, TopicFilesAreMappedThroughAnAliasNamedAfterThem) {
    THelpProject project;
    Load(project, "[MAP]\r\n#define IDH_A\t5\r\n#define IDH_B\t12\r\n#define IDH_C\t7\r\n");
    // One above the highest id, wherever it stands: 12 is the maximum, so 13, and gaps such as 6
    // are not filled.
    EXPECT_EQ(project.FindFirstFreeId(), 13);
    project.AddToMap(QStringLiteral("Common\\edQ.htm"), 17);
    // The identifier is the relative path with the backslash turned into an underscore and the
    // extension dropped.
    EXPECT_EQ(project.Alias().ToQStringList(),
              QStringList{QStringLiteral("Common_edQ=Common\\edQ.htm")});
    // A file name is found in the map by way of its alias; the map line itself holds just the
    // identifier, with the id kept beside it.
    const int32_t index = project.MapIndexOf(QStringLiteral("Common\\edQ.htm"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(project.Map()[index], QStringLiteral("#define Common_edQ"));
    EXPECT_EQ(project.MapId(index), 17);
    EXPECT_EQ(project.MapIndexOf(17), index);
    // Identifiers are compared without regard to case.
    EXPECT_EQ(project.MapIndexOf(QStringLiteral("common_EDQ")), index);
    // The way back: from the id to the identifier and through the alias to the file. An id missing
    // from the map gives an empty string.
    EXPECT_EQ(project.FNOfId(17), QStringLiteral("Common\\edQ.htm"));
    EXPECT_EQ(project.FNOfId(5), QStringLiteral("IDH_A")) << "an identifier without alias";
    EXPECT_EQ(project.FNOfId(99), QString());

    // Adding a mapped file again changes its id from 17 to 18 and creates no second line: one
    // alias, and three loaded map entries plus this one.
    project.AddToMap(QStringLiteral("Common\\edQ.htm"), 18);
    EXPECT_EQ(project.Alias().Count(), 1);
    EXPECT_EQ(project.Map().Count(), 4);
    EXPECT_EQ(project.MapId(project.MapIndexOf(QStringLiteral("Common_edQ"))), 18);
    // An absolute path with forward slashes is first reduced to the project's relative form with
    // backslashes.
    EXPECT_EQ(project.IdOfFN(Source() + QStringLiteral("Common/edQ.htm")), 18);
    EXPECT_EQ(project.AliasIndexOfFile(Source() + QStringLiteral("Common/edQ.htm")), 0);
    EXPECT_EQ(project.FindFirstFreeId(), 19);

    // Deleting an unknown id or identifier throws, so callers must be sure that the entry exists.
    EXPECT_THROW(project.DelFromMap(99), EListError);
    EXPECT_THROW(project.DelFromMap(QStringLiteral("IDH_X")), EListError);
    project.DelFromMap(18);
    EXPECT_EQ(project.MapIndexOf(18), -1);
    project.Map().Clear();
    // An empty map starts at 0, not at 1.
    EXPECT_EQ(project.FindFirstFreeId(), 0);
}

TEST_F(HelpEntries, ANewEntryForAMappedTopicReusesItsId) {
    WriteHelpFile(Source() + QStringLiteral("Common/edQ.htm"), "<html></html>");
    // The page refers to an image, which has to enter the project together with it.
    WriteHelpFile(Source() + QStringLiteral("Common/edP.htm"), "<html><img src=\"p.png\"></html>");
    WriteHelpFile(Source() + QStringLiteral("Common/p.png"));
    THelpProject project;
    Load(project, "[ALIAS]\r\nCommon_edQ=Common\\edQ.htm\r\n[MAP]\r\n#define Common_edQ\t17\r\n");
    QWidget form;
    auto* edQ = new QWidget(&form);
    edQ->setObjectName(QStringLiteral("edQ"));
    auto* edP = new QWidget(&form);
    edP->setObjectName(QStringLiteral("edP"));
    project.SetRootControl(&form);
    THelpContextIDs& table = UHelpContextIDs::DsgHelpContextIDs(fName);

    // The alias leads from the file to Common_edQ and so to 17. The id is written to the control's
    // HelpContext property and to the context table, the page is added to the file list, and the
    // map keeps its single entry.
    EXPECT_EQ(project.NewEntry(edQ, QStringLiteral("Common\\edQ.htm"), -1, QString(), -1), 17);
    EXPECT_EQ(edQ->property("HelpContext").toInt(), 17);
    EXPECT_EQ(table.HlpIndexOf(edQ, -1, QString(), -1), 17);
    EXPECT_EQ(project.Map().Count(), 1);
    EXPECT_GE(project.IndexOfFile(QStringLiteral("Common\\edQ.htm")), 0);

    // Without a topic file the control's own page, under a new id.
    const int32_t id = project.NewEntry(edP, QString(), -1, QString(), -1);
    // 17 is taken, so the new id lies above it. The page name comes from the object name: edP
    // gives Common\edP.htm.
    EXPECT_GE(id, 18);
    EXPECT_EQ(project.FNOfId(id), QStringLiteral("Common\\edP.htm"));
    EXPECT_GE(project.IndexOfFile(QStringLiteral("Common\\p.png")), 0) << "what the page links to";
    EXPECT_EQ(project.RelPathFNOfCtrl(edP, -1, QString(), -1), QStringLiteral("Common\\edP.htm"));
    EXPECT_EQ(project.RelPathOfCtrl(edP, -1, QString(), -1), QStringLiteral("Common"));
    EXPECT_EQ(project.FNOfCtrl(edP, -1, QString(), -1), QStringLiteral("edP.htm"));

    // The controls documented by a page; one that left the window only on request.
    auto* gone = new QWidget(&form);
    gone->setObjectName(QStringLiteral("edGone"));
    // Entered while the control still exists; the table keeps the entry after the delete, which
    // makes a documented control without a widget.
    table.ControlToList(gone, 17, -1, QString(), -1);
    delete gone;
    TStringList controls;
    // With false, only controls still present in the window are listed, so edGone is missing.
    project.CtrlsOfFN(controls, QStringLiteral("Common\\edQ.htm"), false);
    ASSERT_EQ(controls.Count(), 1);
    EXPECT_TRUE(controls[0].endsWith(QStringLiteral("[edQ]")));
    // The line carries the widget with it; for a control that is gone the result is null, which
    // callers have to expect.
    EXPECT_EQ(THelpProject::CtrlOfLine(controls, 0), edQ);
    EXPECT_TRUE(project.FileIsUsed(QStringLiteral("Common\\edQ.htm")));
    controls.Clear();
    project.CtrlsOfId(controls, 17, true);
    ASSERT_EQ(controls.Count(), 2);
    // The order of the two lines is not assumed; with exactly two, 1 - goneLine is the other one.
    const int32_t goneLine = controls[0].endsWith(QStringLiteral("[edGone]")) ? 0 : 1;
    EXPECT_TRUE(controls[goneLine].endsWith(QStringLiteral("[edGone]")));
    EXPECT_EQ(THelpProject::CtrlOfLine(controls, goneLine), nullptr);
    EXPECT_EQ(THelpProject::CtrlOfLine(controls, 1 - goneLine), edQ);

    // Clears both places that NewEntry filled; 0 stands for no help context.
    project.DelControl(edQ);
    EXPECT_EQ(edQ->property("HelpContext").toInt(), 0);
    EXPECT_EQ(table.HlpIndexOf(edQ, -1, QString(), -1), 0);
}

TEST_F(HelpEntries, RefreshingKeepsFilesOfEitherLanguageOnceEach) {
    WriteHelpFile(Source() + QStringLiteral("Common/a.htm"), "<html></html>");
    WriteHelpFile(English() + QStringLiteral("Common/en.htm"), "<html></html>");
    THelpProject project;
    Load(project,
         "[FILES]\r\nCommon\\a.htm\r\nCommon\\en.htm\r\nCommon\\gone.htm\r\nCommon\\a.htm\r\n"
         "[ALIAS]\r\nA=Common\\a.htm\r\nG=Common\\gone.htm\r\n");
    EXPECT_EQ(project.Files().Count(), 4);
    TStringList missing;
    // Looks only in the German folder, so en.htm is reported although its English page exists.
    project.GetNotExiststingFiles(missing);
    EXPECT_EQ(missing.ToQStringList(),
              (QStringList{QStringLiteral("Common\\en.htm"), QStringLiteral("Common\\gone.htm")}));
    // Less strict than the list above: a page present in either language stays. The missing
    // gone.htm and the second a.htm go, and with gone.htm its alias G.
    project.RefreshFiles();
    EXPECT_EQ(project.Files().ToQStringList(),
              (QStringList{QStringLiteral("Common\\a.htm"), QStringLiteral("Common\\en.htm")}));
    EXPECT_EQ(project.Alias().ToQStringList(), QStringList{QStringLiteral("A=Common\\a.htm")});
    project.AddFile(Source() + QStringLiteral("Common/none.htm"), true);
    EXPECT_EQ(project.Files().Count(), 2) << "a file that is not there is not added";
    // Takes the absolute path here and removes the matching relative entry.
    project.DelFile(Source() + QStringLiteral("Common/a.htm"));
    EXPECT_EQ(project.Files().ToQStringList(), QStringList{QStringLiteral("Common\\en.htm")});
}

// ---- Repairs ----

TEST_F(HelpEntries, RepairsOfAliasesAndMapKeepTheChosenEntry) {
    THelpProject project;
    Load(project, "[ALIAS]\r\nIDH_A=Common\\a.htm\r\nIDH_A=Common\\a.htm\r\nIDH_A=Common\\a.htm\r\n"
                  "IDH_B=Common\\b.htm\r\n[MAP]\r\n#define IDH_A\t3\r\n#define IDH_A\t3\r\n"
                  "#define IDH_A\t3\r\n#define IDH_B\t3\r\n#define IDH_C\t4\r\n");
    // The hook holds answer and offered by reference, so the test steers the next dialog by
    // assigning to answer and reads afterwards what was offered.
    int answer = QDialog::Rejected;
    QStringList offered;
    // Kept so that it can be put back at the end; the hook refers to local variables and must not
    // outlive this test.
    const UHelpContextIDs::TSelectOneHook previous =
        UHelpContextIDs::SetSelectOneHook([&](TFormSelectOne& Form) {
            offered.clear();
            for (int i = 0; i < Form.ListBox()->count(); ++i)
                offered << Form.ListBox()->item(i)->text();
            // Choosing the last row makes the kept entry differ from the first one, which a repair
            // might keep by default.
            Form.ListBox()->setCurrentRow(offered.size() - 1);
            return answer;
        });
    TStringList data;
    EXPECT_FALSE(project.LEReduceAliasToOneEntry(QString(), Data(data, {QStringLiteral("IDH_A")})));
    EXPECT_EQ(project.Alias().Count(), 4) << "cancelled";
    answer = QDialog::Accepted;
    EXPECT_TRUE(project.LEReduceAliasToOneEntry(QString(), Data(data, {QStringLiteral("IDH_A")})));
    // All three equal lines are offered, and the accepted choice leaves one of them; the alias of
    // IDH_B is not touched.
    EXPECT_EQ(offered, QStringList(3, QStringLiteral("IDH_A=Common\\a.htm")));
    EXPECT_EQ(project.Alias().ToQStringList(),
              (QStringList{QStringLiteral("IDH_A=Common\\a.htm"),
                           QStringLiteral("IDH_B=Common\\b.htm")}));

    // Works on entries equal in both identifier and id: three lines IDH_A=3 become one, while
    // IDH_B with the same id stays.
    EXPECT_TRUE(project.LEDeleteDoubMapEntry(QString(), Data(data, {QStringLiteral("IDH_A=3")})));
    auto mapLines = [&project] {
        QStringList lines;
        for (int i = 0; i < project.Map().Count(); ++i)
            lines << project.MapIdent(i) + u'=' + QString::number(project.MapId(i));
        // Sorted, so that the comparisons do not depend on where a repair puts the kept entry.
        lines.sort();
        return lines;
    };
    EXPECT_EQ(mapLines(), (QStringList{QStringLiteral("IDH_A=3"), QStringLiteral("IDH_B=3"),
                                       QStringLiteral("IDH_C=4")}));
    // Of the entries with id 3 the chosen one (the last offered) stays.
    EXPECT_TRUE(project.LEDeleteMapDoubIds(QString(), Data(data, {QStringLiteral("3")})));
    ASSERT_EQ(offered.size(), 2);
    // The expected identifier is cut from the offered line: mid(8) skips "#define " and section
    // drops everything from the arrow on, so a line beginning "#define IDH_B -> " gives IDH_B=3.
    EXPECT_EQ(mapLines(), (QStringList{offered.last().mid(8).section(QStringLiteral(" -> "), 0, 0) +
                                           QStringLiteral("=3"),
                                       QStringLiteral("IDH_C=4")}));
    // Text that is not a number raises an exception; a false result is not how this case is
    // reported.
    EXPECT_THROW(project.LEDeleteMapDoubIds(QString(), Data(data, {QStringLiteral("x")})),
                 EConvertError);
    EXPECT_TRUE(project.LEDeleteMapEntry(QString(), Data(data, {QStringLiteral("IDH_C=4")})));
    EXPECT_EQ(project.MapIndexOf(4), -1);
    // The lines are identifier and file. The same call again finds nothing to delete and returns
    // false.
    EXPECT_TRUE(project.LEDeleteAliasEntry(
        QString(), Data(data, {QStringLiteral("IDH_B"), QStringLiteral("Common\\b.htm")})));
    EXPECT_FALSE(project.LEDeleteAliasEntry(
        QString(), Data(data, {QStringLiteral("IDH_B"), QStringLiteral("Common\\b.htm")})));
    // The file is the second line, the first stays empty. The page was never written in this test,
    // yet it is entered; repeating the call also succeeds but adds no second entry.
    EXPECT_TRUE(project.LEAddFileEntry(QString(),
                                       Data(data, {QString(), QStringLiteral("Common\\b.htm")})));
    EXPECT_TRUE(project.LEAddFileEntry(QString(),
                                       Data(data, {QString(), QStringLiteral("Common\\b.htm")})));
    EXPECT_EQ(project.Files().Count(), 1);
    UHelpContextIDs::SetSelectOneHook(previous);
}

TEST_F(HelpEntries, RepairsOfPagesCopyNeverOverAndDeleteOnlyWhenConfirmed) {
    const QString german = Source() + QStringLiteral("Common/a.htm");
    const QString english = English() + QStringLiteral("Common/a.htm");
    WriteHelpFile(german, "deutsch");
    THelpProject project;
    Load(project, "[FILES]\r\nCommon\\a.htm\r\n");
    TStringList data;
    // With "1" the German page is copied into the English folder, with "0" the copy would go the
    // other way.
    EXPECT_TRUE(project.LECopyFileLang(
        QString(), Data(data, {QStringLiteral("Common\\a.htm"), QStringLiteral("1")})));
    EXPECT_EQ(ReadAll(english), "deutsch");
    // A text of its own, so that an overwritten page would show. As both pages now exist, copying
    // is refused in both directions.
    WriteHelpFile(english, "english");
    EXPECT_FALSE(project.LECopyFileLang(
        QString(), Data(data, {QStringLiteral("Common\\a.htm"), QStringLiteral("0")})));
    EXPECT_FALSE(project.LECopyFileLang(
        QString(), Data(data, {QStringLiteral("Common\\a.htm"), QStringLiteral("1")})));
    EXPECT_EQ(ReadAll(german), "deutsch");
    EXPECT_EQ(ReadAll(english), "english");

    TModalResult answer = mrNo;
    QStringList asked;
    // Answers message boxes in place of a user: confirmations get the current answer, other
    // messages are closed with mrOk. The texts are collected for the last check.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        asked << Content.Text;
        return Content.DlgType == mtConfirmation ? answer : mrOk;
    });
    // Declining leaves both the page and its entry in the file list.
    EXPECT_FALSE(project.LEDeleteFile(
        QString(), Data(data, {QStringLiteral("Common\\a.htm"), QStringLiteral("1")})));
    EXPECT_TRUE(QFileInfo::exists(german));
    EXPECT_EQ(project.Files().Count(), 1);
    answer = mrYes;
    // Here "1" removes the German page, whereas for LECopyFileLang the same number means the
    // English folder as target. The entry goes too, although the English page remains.
    EXPECT_TRUE(project.LEDeleteFile(
        QString(), Data(data, {QStringLiteral("Common\\a.htm"), QStringLiteral("1")})));
    EXPECT_FALSE(QFileInfo::exists(german));
    EXPECT_TRUE(QFileInfo::exists(english));
    EXPECT_EQ(project.Files().Count(), 0);
    // The page is already gone, so the call returns false and the last message shown is the
    // failure text.
    EXPECT_FALSE(project.LEDeleteFile(
        QString(), Data(data, {QStringLiteral("Common\\a.htm"), QStringLiteral("1")})));
    EXPECT_EQ(asked.last(), QStringLiteral("Die Datei konnte nicht geloescht werden!"));
    // The hook refers to local variables of this test and has to be removed before they disappear.
    YRKComCtrls::SetMessageDlgHook(nullptr);
}

TEST_F(HelpEntries, TitleRepairsTakeTheBannersHeadline) {
    const QString plain = Source() + QStringLiteral("Common/plain.htm");
    // Begins with the UTF-8 byte order mark and has a heading but no banner paragraph.
    const QByteArray plainText = "\xEF\xBB\xBF<html><body><h1>Kopf</h1></body></html>\r\n";
    WriteHelpFile(plain, plainText);
    const QString titled = Source() + QStringLiteral("Common/titled.htm");
    WriteHelpFile(titled, "<html><head><title>Alt</title></head><body>\r\n"
                          "<p class=\"banner\">K<sub>v</sub>-Wert</p></body></html>\r\n");
    THelpProject project;
    // The file list is empty: the title repair finds pages by their path, whether listed or not.
    Load(project, "[FILES]\r\n");
    TStringList data;
    // Without a banner there is nothing to take over. The call still succeeds and the page stays
    // the same to the byte, including its mark and line end; the h1 is not used instead.
    EXPECT_TRUE(project.LEApplyTitle(QString(), Data(data, {QStringLiteral("Common\\plain.htm")})));
    EXPECT_EQ(ReadAll(plain), plainText);
    EXPECT_TRUE(
        project.LEApplyTitle(QString(), Data(data, {QStringLiteral("Common\\titled.htm")})));
    // The subscript tags turn into angle brackets, K<v>-Wert, which are then escaped for HTML. The
    // result replaces the old title "Alt".
    EXPECT_TRUE(QString::fromUtf8(ReadAll(titled))
                    .contains(QStringLiteral("<title>K&lt;v&gt;-Wert</title>")));
    // A page that does not exist gives false, unlike a page without a banner.
    EXPECT_FALSE(project.LEApplyTitle(QString(), Data(data, {QStringLiteral("Common\\none.htm")})));
}

} // namespace HelpAuthoringEntriesTest
