/*
 * Exercises the helpers of BasicProc, from version texts, widgets and lists to child processes,
 * mail and file work. External programs are mostly replaced through TFakeProgramPath, whose
 * recorders keep the arguments they were started with, while a few process tests run small system
 * programs. TBoxRecorder catches message boxes, so that failure paths neither block nor need a
 * user. The file tests share a fixture that gives them a temporary folder, and the permission
 * tests there compare the folder's contents with what they put in. Several tests depend on running
 * events, as they check that a waiting call keeps the event loop going.
 */
#include "base/procs/BasicProc.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "tests/base/procs/FakeProgramPath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <QScopeGuard>

#include <cerrno>
#include <cmath>

#include <sys/inotify.h>
#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace BasicProcTest {

using namespace BasicProc;

namespace {

// A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes on
// with its next line.
void WriteFile(const QString& Name, const QByteArray& Bytes) {
    QFile file(Name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

QByteArray ReadFile(const QString& Name) {
    QFile file(Name);
    // The marker tells an absent file from an empty one and shows up in the output of a failed
    // comparison.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// Records the message boxes instead of showing them.
class TBoxRecorder {
public:
    // The hook keeps a pointer to this object, so the recorder has to stay at its address while
    // boxes may appear. Answering mrOk lets the caller continue as if the user had confirmed.
    TBoxRecorder() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes.push_back(Content);
            return mrOk;
        });
    }
    // The hook is cleared, not put back to an earlier one, so a second recorder nested inside a
    // first would leave the first without boxes.
    ~TBoxRecorder() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    std::vector<YRKComCtrls::TMessageDlgContent> Boxes;
};

// ---- Versions and command line ----

TEST(BasicProc, CompareVersionsComparesVersionThenReleaseThenBuild) {
    // Parts compare as numbers, so 9 is older than 10 although its text sorts later. A missing
    // build counts as 0, which makes 11.0.3 equal to 11.0.3.0. An earlier part outweighs the later
    // ones: 11.1 is newer than 11.0.9.9999. Empty or non-numeric text on either side gives
    // tviError.
    const struct {
        const char16_t* A;
        const char16_t* B;
        tVersionInfo Expected;
    } cases[] = {
        {u"11.0.3.1234", u"11.0.3.1300", tviOld},
        {u"11.0.3.1234", u"11.0.3.1234", tviSame},
        {u"11.0.3", u"11.0.3.0", tviSame},
        {u"11.1", u"11.0.9.9999", tviNew},
        {u"11.0.4.1", u"11.0.3.9999", tviNew},
        {u"9.0.5.720", u"10.0.0.1", tviOld},
        {u"", u"11.0.3.1234", tviError},
        {u"11.0.3.1234", u"", tviError},
        {u"abc", u"11.0", tviError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(QString::fromUtf16(c.A), QString::fromUtf16(c.B)), c.Expected)
            << QString::fromUtf16(c.A).toStdString() << " / "
            << QString::fromUtf16(c.B).toStdString();
}

TEST(BasicProc, GetMergeModeReadsSwitchAndDatabases) {
    // A merge needs -m and two different databases: naming a.cds twice only opens it. With -o the
    // second name is ignored. The switch is case-sensitive, so -M counts as unknown and yields no
    // database.
    const struct {
        QStringList Args;
        bool Merge;
        QString Db, Import;
    } cases[] = {
        {{"p", "-m", "a.cds", "a.cds"}, false, "a.cds", ""},
        {{"p", "-m", "a.cds", "b.cds"}, true, "a.cds", "b.cds"},
        {{"p", "-o", "a.cds", "b.cds"}, false, "a.cds", ""},
        {{"p", "-x", "a.cds"}, false, "", ""},
        {{"p", "-M", "a.cds", "b.cds"}, false, "", ""},
        {{"p"}, false, "", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start with a text, because GetMergeMode has to overwrite them even when it
        // finds nothing. A result left untouched would show as "alt".
        QString db = QStringLiteral("alt"), import = QStringLiteral("alt");
        EXPECT_EQ(GetMergeMode(c.Args, db, import), c.Merge) << c.Args.join(' ').toStdString();
        EXPECT_EQ(db, c.Db) << c.Args.join(' ').toStdString();
        EXPECT_EQ(import, c.Import) << c.Args.join(' ').toStdString();
    }
}

TEST(BasicProc, PdfPrintersAreKnownByTheLeadingNameInAnyLetterCase) {
    EXPECT_TRUE(IsFluvonPDFInterface(QStringLiteral("FLUVON PDF Printer")));
    EXPECT_TRUE(IsFluvonPDFInterface(QStringLiteral("FLUVON 8 PDF Interface (Kopie 1)")));
    EXPECT_TRUE(IsFluvonPDFInterface(QStringLiteral("FLUVON PDF Interface")));
    // The product's own name for its printer, and printer names in general,
    // do not keep to one letter case.
    EXPECT_TRUE(IsFluvonPDFInterface(QStringLiteral("Fluvon PDF Interface")));
    EXPECT_TRUE(IsFluvonPDFInterface(QStringLiteral("fluvon pdf printer")));
    // The name has to stand at the start, and the fixed part must be complete: a copy's suffix may
    // follow, but a prefix or a missing last word is refused.
    EXPECT_FALSE(IsFluvonPDFInterface(QStringLiteral("Kopie FLUVON PDF Printer")));
    EXPECT_FALSE(IsFluvonPDFInterface(QStringLiteral("Fluvon PDF")));
    EXPECT_EQ(GetCOMExcelVersion(), 0);
}

// ---- Components and controls ----

TEST(BasicProc, NickNameNamesOnlyUnnamedComponentsUniquely) {
    QObject owner;
    auto* first = new QObject(&owner);
    auto* second = new QObject(&owner);
    auto* named = new QObject(&owner);
    named->setObjectName(QStringLiteral("Fest"));
    NickName(QStringLiteral("fCalcSource"), first);
    // The stem is already taken by the first sibling, so the number 1 is appended. A component
    // that has a name keeps it.
    NickName(QStringLiteral("fCalcSource"), second);
    NickName(QStringLiteral("fCalcSource"), named);
    EXPECT_EQ(first->objectName(), QStringLiteral("fCalcSource"));
    EXPECT_EQ(second->objectName(), QStringLiteral("fCalcSource1"));
    EXPECT_EQ(named->objectName(), QStringLiteral("Fest"));
    // The component's own name does not count as taken. Otherwise fCalcSource, equal but for case,
    // would force a number here.
    EXPECT_EQ(FindUniqueName(first, QStringLiteral("FCALCSOURCE")), QStringLiteral("FCALCSOURCE"));
    QObject alone;
    // Without an owner there is nothing to collide with, and the stem comes back unchanged.
    EXPECT_EQ(FindUniqueName(&alone, QStringLiteral("x")), QStringLiteral("x"));
}

TEST(BasicProc, FindUniqueNameLooksUpTheOwnerChainIgnoringAsciiCase) {
    QObject top;
    auto* middle = new QObject(&top);
    auto* sibling = new QObject(&top);
    sibling->setObjectName(QStringLiteral("STEM"));
    auto* other = new QObject(middle);
    other->setObjectName(QStringLiteral("stem1"));
    auto* component = new QObject(middle);
    // "Stem" is taken by STEM one owner further up and "Stem1" by stem1 beside the component, so 2
    // is the first free number. The result keeps the letter case of the stem passed in.
    EXPECT_EQ(FindUniqueName(component, QStringLiteral("Stem")), QStringLiteral("Stem2"));
}

TEST(BasicProc, TreeSearchVisitsParentsBeforeChildren) {
    QTreeWidget tree;
    EXPECT_EQ(TVFindCaption(&tree, QStringLiteral("a")), nullptr);
    auto* root1 = new QTreeWidgetItem(&tree, {QStringLiteral("Wurzel")});
    auto* child = new QTreeWidgetItem(root1, {QStringLiteral("Ziel")});
    new QTreeWidgetItem(&tree, {QStringLiteral("Ziel")});
    // The search goes down into the first root before it looks at the second one. The child is
    // therefore found ahead of the later root item with the same caption.
    EXPECT_EQ(TVFindCaption(&tree, QStringLiteral("Ziel")), child);
    EXPECT_EQ(TVFindCaption(&tree, QStringLiteral("ziel")), nullptr);
}

TEST(BasicProc, ListSearchByCaptionOrSubItem) {
    QTreeWidget list;
    list.setColumnCount(3);
    auto* a = new QTreeWidgetItem(&list, {QStringLiteral("Alpha")});
    auto* b = new QTreeWidgetItem(
        &list, {QStringLiteral("Beta"), QStringLiteral("x"), QStringLiteral("Wert")});
    auto* c = new QTreeWidgetItem(
        &list, {QStringLiteral("Gamma"), QStringLiteral("y"), QStringLiteral("wert")});
    Q_UNUSED(a);
    // Column 0, the caption, is compared without regard to case. The other columns are compared
    // exactly: "wert" skips Beta's "Wert" and finds Gamma.
    EXPECT_EQ(LVFindCaption(&list, 0, QStringLiteral("BETA")), b);
    EXPECT_EQ(LVFindCaption(&list, 2, QStringLiteral("wert")), c);
    EXPECT_EQ(LVFindCaption(&list, 2, QStringLiteral("Alpha")), nullptr);
    // Column 4 lies beyond the three columns, and the answer is null, as it is for a missing list.
    EXPECT_EQ(LVFindCaption(&list, 4, QStringLiteral("Wert")), nullptr);
    EXPECT_EQ(LVFindCaption(nullptr, 0, QStringLiteral("Alpha")), nullptr);
}

TEST(BasicProc, PageControlTabsFollowVisible) {
    QTabWidget pages;
    pages.addTab(new QWidget, QStringLiteral("1"));
    // A child widget only reports itself visible when its parents are shown, so without this the
    // second check below could not succeed.
    pages.show();
    PCVisibleTabs(&pages, false);
    EXPECT_FALSE(pages.tabBar()->isVisible());
    PCVisibleTabs(&pages, true);
    EXPECT_TRUE(pages.tabBar()->isVisible());
}

TEST(BasicProc, MouseInControlNeedsVisibleControlUnderTheCursor) {
    EXPECT_FALSE(MouseInControl(nullptr));
    QWidget widget;
    widget.setGeometry(100, 100, 50, 40);
    EXPECT_FALSE(MouseInControl(&widget));
    widget.show();
    // The widget is 50 by 40 pixels, so (49, 39) is its last pixel. The later point with x = 50 is
    // the first one outside.
    QCursor::setPos(widget.mapToGlobal(QPoint(49, 39)));
    // Some platforms do not let a program move the cursor. The test is then skipped, since its
    // result would say nothing about MouseInControl.
    if (QCursor::pos() != widget.mapToGlobal(QPoint(49, 39)))
        GTEST_SKIP() << "cursor cannot be placed";
    EXPECT_TRUE(MouseInControl(&widget));
    QCursor::setPos(widget.mapToGlobal(QPoint(50, 10)));
    EXPECT_FALSE(MouseInControl(&widget));
}

TEST(BasicProc, MultiColorScalesAndRoundsHalvesToEven) {
    // 255 * 0.97 = 247.35, which becomes 247.
    EXPECT_EQ(MultiColor(QColor(255, 255, 255), 0.97L), QColor(247, 247, 247));
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and 2.5 becomes 2.
    EXPECT_EQ(MultiColor(QColor(1, 3, 5), 0.5L), QColor(0, 2, 2));
    // 200 * 2 = 400 is capped at 255, while the alpha of 128 is not scaled.
    EXPECT_EQ(MultiColor(QColor(200, 10, 0, 128), 2.0L), QColor(255, 20, 0, 128));
}

TEST(BasicProc, HtmlFileIsWrittenShownAndReloaded) {
    QTextBrowser browser;
    QString name;
    // The empty name asks for a new file, and the name chosen is returned in the same variable.
    WBLoadHTMLFile(&browser, QStringLiteral("<p>Gr\u00FC\u00DFe</p>"), name);
    ASSERT_FALSE(name.isEmpty());
    const QFileInfo info(name);
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("FQI")));
    EXPECT_EQ(info.suffix(), QStringLiteral("html"));
    // The file starts with the UTF-8 byte order mark. The literal is split before "e", because e
    // is a hex digit and would otherwise be read as part of the \x9F escape.
    EXPECT_TRUE(ReadFile(name).startsWith("\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
                                          "e</p>"));
    EXPECT_EQ(browser.toPlainText().trimmed(), QStringLiteral("Gr\u00FC\u00DFe"));
    // No placeholder under another extension is left behind.
    EXPECT_FALSE(
        QFile::exists(info.path() + u'/' + info.completeBaseName() + QStringLiteral(".tmp")));

    const QString same = name;
    // A name that is already filled is used again, so repeated calls overwrite one file instead of
    // leaving a new one each time.
    WBLoadHTMLFile(&browser, QStringLiteral("<p>Neu</p>"), name);
    EXPECT_EQ(name, same);
    EXPECT_EQ(browser.toPlainText().trimmed(), QStringLiteral("Neu"));
    // The file does not lie in a temporary folder of this test, so it has to be removed here.
    QFile::remove(name);
}

TEST(BasicProc, HtmlTextIsShownFromMemory) {
    QTextBrowser browser;
    WBLoadHTML(&browser, QStringLiteral("<p>\u20AC \u03A9</p>"));
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("\u20AC \u03A9"));
}

// ---- GUIDs, lists and values ----

TEST(BasicProc, GuidTextHasBracesAndUpperCaseDigits) {
    const QString a = CreateGuidStr();
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
            .match(a)
            .hasMatch())
        << a.toStdString();
    EXPECT_NE(a, CreateGuidStr());
}

TEST(BasicProc, CodeGuidUndoesItself) {
    const QUuid g = QUuid::createUuid();
    const QUuid coded = CodeGUID(QStringLiteral("K"), QStringLiteral("Q"), g);
    EXPECT_NE(coded, g);
    // Coding a second time with the same two texts restores the GUID, so one function serves both
    // directions. Changing the second text alone already gives another result.
    EXPECT_EQ(CodeGUID(QStringLiteral("K"), QStringLiteral("Q"), coded), g);
    EXPECT_NE(CodeGUID(QStringLiteral("K"), QStringLiteral("R"), g), coded);
    EXPECT_NE(CodeGUID(QStringLiteral("Q"), QStringLiteral("Q"), g), g);
}

TEST(BasicProc, PointerListsAddAndDelete) {
    int x = 0, y = 0;
    // The last argument allows duplicates: with false the second &x is dropped, with true it is
    // appended again.
    QList<int*> list;
    AddToList(list, &x, false);
    AddToList(list, &x, false);
    EXPECT_EQ(list.size(), 1);
    AddToList(list, &y, true);
    AddToList(list, &x, true);
    EXPECT_EQ(list, (QList<int*>{&x, &y, &x}));
    // Only the first occurrence goes, so {x, y, x} becomes {y, x}.
    DeleteFromList(list, &x);
    EXPECT_EQ(list, (QList<int*>{&y, &x}));
    // A pointer that is not in the list, here null, leaves the list as it is.
    DeleteFromList(list, static_cast<int*>(nullptr));
    EXPECT_EQ(list.size(), 2);
}

TEST(BasicProc, DoubleHelpers) {
    EXPECT_TRUE(std::signbit(DoubleMax(0.0, -0.0))); // equal: the second one
    EXPECT_EQ(DoubleMax(1, 2), 2);
    EXPECT_EQ(DoubleMax(2, 1), 2);
    // With NaN the first argument is returned, so the order of the arguments matters: (1, NaN)
    // gives 1, but (NaN, 1) gives NaN.
    EXPECT_EQ(DoubleMin(1, NAN), 1);
    EXPECT_TRUE(std::isnan(DoubleMin(NAN, 1)));
    EXPECT_EQ(DoubleMin(2, 1), 1);
    EXPECT_FALSE(std::signbit(DoubleMin(-0.0, 0.0))); // equal: the second one
    double v = 1;
    DoubleInc(v, 2.5);
    DoubleDec(v, 0.5);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(IfDouble(false, 1, 2), 2);
    EXPECT_EQ(DoubleRect(1, 2, 3, 4), (TDoubleRect{1, 2, 3, 4}));
    Extended a = 1, b = 2;
    Flip(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(BasicProc, AssignIfNotEmptyKeepsTargetForMissingValues) {
    Extended x = 5;
    AssignIfNotEmpty(MathUtil::NA(), x);
    EXPECT_EQ(x, 5);
    AssignIfNotEmpty(7, x);
    EXPECT_EQ(x, 7);
    // The third argument names a value that counts as empty. 8 equals it and x stays 7, whereas 9
    // differs from it and is assigned.
    AssignIfNotEmpty(8, x, 8);
    EXPECT_EQ(x, 7);
    AssignIfNotEmpty(9, x, 8);
    EXPECT_EQ(x, 9);
    QString s = QStringLiteral("alt");
    AssignIfNotEmpty(QString(), s);
    EXPECT_EQ(s, QStringLiteral("alt"));
    AssignIfNotEmpty(QStringLiteral("neu"), s);
    EXPECT_EQ(s, QStringLiteral("neu"));
}

// ---- Processes ----

TEST(BasicProc, ExecuteFilePassesArgumentsWithoutShellAndWaits) {
    // The recorder takes the place of a real program and notes its arguments and working folder,
    // which the checks below read back.
    TFakeProgramPath path;
    path.AddRecorder(QStringLiteral("werkzeug"));
    QTemporaryDir folder;
    bool fired = false;
    // A timer of 0 ms fires only when events are processed, so the flag shows that the wait did
    // not block the event loop.
    QTimer::singleShot(0, [&] { fired = true; });
    // A shell would split the blank, run the substitution and strip the quotes. The arguments have
    // to arrive unchanged, and no file "pwned" may appear in the working folder.
    const QStringList args{QStringLiteral("a b"), QStringLiteral("$(touch pwned)"),
                           QStringLiteral("\"q\"")};
    EXPECT_TRUE(ExecuteFile(QStringLiteral("werkzeug"), args, folder.path(), 1, true, 0));
    EXPECT_TRUE(fired); // events were processed while waiting
    EXPECT_EQ(path.RecordedArgs(QStringLiteral("werkzeug")), args);
    EXPECT_EQ(QFileInfo(path.RecordedFolder(QStringLiteral("werkzeug"))).canonicalFilePath(),
              QFileInfo(folder.path()).canonicalFilePath());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("pwned"))));

    // The overload with one text splits it itself. Double quotes hold an argument together and are
    // dropped, but single quotes are ordinary characters, so 'c d' arrives as two arguments.
    EXPECT_TRUE(ExecuteFile(QStringLiteral("werkzeug"), QStringLiteral("-x \"a b\" 'c d'"),
                            QString(), 1, true, 0));
    EXPECT_EQ(path.RecordedArgs(QStringLiteral("werkzeug")),
              (QStringList{QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral("'c"),
                           QStringLiteral("d'")}));

    // Here the whole command line is one text, and its first word is the program to start.
    EXPECT_TRUE(WinExecAndWait(QStringLiteral("werkzeug eins \"zwei drei\""), true, 1));
    EXPECT_EQ(path.RecordedArgs(QStringLiteral("werkzeug")),
              (QStringList{QStringLiteral("eins"), QStringLiteral("zwei drei")}));
}

// The exit code of a program waited for; untouched when not waited for.
TEST(BasicProc, ExecuteFileGivesTheExitCodeOfAProgramWaitedFor) {
    struct TCase {
        QStringList Arguments;
        int32_t Code;
    };
    // A normal end passes its exit code on. The third shell kills itself with a signal, so it has
    // no exit code, and -1 is reported.
    for (const TCase& c : {TCase{{QStringLiteral("-c"), QStringLiteral("exit 0")}, 0},
                           TCase{{QStringLiteral("-c"), QStringLiteral("exit 3")}, 3},
                           TCase{{QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, -1}}) {
        // None of the cases yields 99, so a code that was never written can be recognised.
        int32_t code = 99;
        EXPECT_TRUE(ExecuteFile(QStringLiteral("/bin/sh"), c.Arguments, QString(), 1, true, 0, &code));
        EXPECT_EQ(code, c.Code) << c.Arguments.join(u' ').toStdString();
    }
    int32_t code = 99;
    EXPECT_TRUE(ExecuteFile(QStringLiteral("/bin/true"), QStringList(), QString(), 1, false, 0, &code));
    EXPECT_EQ(code, 99);
    // A program that cannot be started leaves the variable alone as well, even though waiting was
    // asked for.
    EXPECT_FALSE(ExecuteFile(QStringLiteral("/bin/fehlt-hier"), QStringList(), QString(), 1, true, 0, &code));
    EXPECT_EQ(code, 99);
}

TEST(BasicProc, ExecuteFileStartCheckTellsWhetherTheProgramStillRuns) {
    // The check lasts long beside what a busy machine adds: an end noticed
    // at once returns far inside it, a check that waited it out does not.
    QElapsedTimer timer;
    timer.start();
    // The last argument is the length of the start check in milliseconds. A program that ends
    // within that time makes the call return false, even if it ended without an error.
    EXPECT_FALSE(
        ExecuteFile(QStringLiteral("/bin/true"), QStringList(), QString(), 1, false, 20000));
    EXPECT_LT(timer.elapsed(), 10000); // the end is noticed at once
    // A program that runs far longer than the check, however late it starts.
    EXPECT_TRUE(ExecuteFile(QStringLiteral("/bin/sleep"), QStringList{QStringLiteral("10")},
                            QString(), 1, false, 50));
    // A length of 0 switches the check off: the same short program now counts as started. A
    // missing program is still reported as a failure.
    EXPECT_TRUE(ExecuteFile(QStringLiteral("/bin/true"), QStringList(), QString(), 1, false, 0));
    EXPECT_FALSE(
        ExecuteFile(QStringLiteral("/bin/fehlt-hier"), QStringList(), QString(), 1, false, 0));
    EXPECT_FALSE(ExecuteFile(QString(), QStringList(), QString(), 1, true, 0));
    EXPECT_FALSE(ExecuteFile(QStringLiteral("/bin/true"), QStringList(),
                             QStringLiteral("/fehlt/hier"), 1, true, 0));
}

TEST(BasicProc, RunAsAdminGoesThroughPkexec) {
    {
        // The block ends the life of this empty program path before the next one is set up.
        TFakeProgramPath path; // no pkexec
        EXPECT_FALSE(RunAsAdmin(nullptr, QStringLiteral("/bin/true"), QString(), true));
    }
    TFakeProgramPath path;
    path.AddRecorder(QStringLiteral("pkexec"));
    EXPECT_TRUE(
        RunAsAdmin(nullptr, QStringLiteral("/bin/true"), QStringLiteral("-a \"b c\""), true));
    // pkexec gets the program first and then the arguments, split by the same quoting rule as for
    // ExecuteFile.
    EXPECT_EQ(
        path.RecordedArgs(QStringLiteral("pkexec")),
        (QStringList{QStringLiteral("/bin/true"), QStringLiteral("-a"), QStringLiteral("b c")}));
    // pkexec itself exits with 126 when the user dismisses the dialog and with 127 when
    // authorization fails. Both mean that the program did not run.
    path.AddRecorder(QStringLiteral("pkexec"), 126);
    EXPECT_FALSE(RunAsAdmin(nullptr, QStringLiteral("/bin/true"), QString(), true));
    path.AddRecorder(QStringLiteral("pkexec"), 127);
    EXPECT_FALSE(RunAsAdmin(nullptr, QStringLiteral("/bin/true"), QString(), true));
    EXPECT_FALSE(RunAsAdmin(nullptr, QStringLiteral("/bin/fehlt-hier"), QString(), true));
}

TEST(BasicProc, OpenFolderAndSelectFileAsksTheFileManager) {
    TFakeProgramPath path;
    path.AddRecorder(QStringLiteral("dbus-send"));
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("a,b c.fcv"));
    WriteFile(file, "x");
    // The file's existence is checked first, so for a missing file the file manager is not even
    // asked.
    EXPECT_FALSE(OpenFolderAndSelectFile(file + QStringLiteral(".fehlt")));
    EXPECT_FALSE(path.WasRun(QStringLiteral("dbus-send")));
    EXPECT_TRUE(OpenFolderAndSelectFile(file));
    const QStringList args = path.RecordedArgs(QStringLiteral("dbus-send"));
    ASSERT_GE(args.size(), 2);
    // dbus-send separates the elements of an array at commas. The comma in the file name therefore
    // has to travel as %2C, or one file would arrive as two entries.
    EXPECT_EQ(args[args.size() - 2],
              QStringLiteral("array:string:") +
                  QUrl::fromLocalFile(folder.path()).toString(QUrl::FullyEncoded) +
                  QStringLiteral("/a%2Cb%20c.fcv"));
    EXPECT_TRUE(args.contains(QStringLiteral("org.freedesktop.FileManager1.ShowItems")));
}

TEST(BasicProc, WaitProcessesEventsUntilTheTimeIsUp) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    QElapsedTimer timer;
    timer.start();
    // The argument is in seconds, so this waits 50 ms. The lower bound of 45 leaves room for a
    // timer that fires slightly early.
    Wait(0.05L);
    EXPECT_GE(timer.elapsed(), 45);
    // Not far beyond: a busy machine wakes the loop late, a wait in the
    // wrong unit lasts seconds at least.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(fired);
    timer.restart();
    // An unset, negative or zero time returns at once instead of waiting without end.
    Wait(MathUtil::NA());
    Wait(-1);
    Wait(0);
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(BasicProc, ExWinFunctionShowsSystemTextOnlyOnFailure) {
    TBoxRecorder boxes;
    EXPECT_TRUE(ExWinFunction(true));
    EXPECT_TRUE(boxes.Boxes.empty());
    // The text of the box comes from errno, so it is set directly before the call. Another library
    // call in between could change it.
    errno = ENOENT;
    EXPECT_FALSE(ExWinFunction(false));
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].DlgType, mtError);
    EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("Windowsfehler: ") + qt_error_string(ENOENT));
}

// ---- Mail ----

TEST(BasicProc, SendMailShowsOneErrorBoxOnFailure) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("a.pdf"));
    WriteFile(file, "x");
    // Declared outside the blocks below, so the number of boxes adds up over the three attempts.
    TBoxRecorder boxes;
    {
        TFakeProgramPath path; // no mail program
        EXPECT_FALSE(SendMail(QStringLiteral("S"), QString(), QString(), QString(), QString(), file,
                              QStringLiteral("a.pdf")));
    }
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].DlgType, mtError);
    EXPECT_EQ(boxes.Boxes[0].Text,
              QStringLiteral(
                  "Your e-mail client does not support Windows Simple Mail API (MAPI) or is not "
                  "installed correctly.\rSimple MAPI-enabled e-mail clients are for example MS "
                  "Outlook or Mozzila Thunderbird."));
    {
        TFakeProgramPath path;
        // The program's exit code 4 is not passed on as it is: the handler and the box both get
        // error code 2.
        path.AddRecorder(QStringLiteral("xdg-email"), 4);
        uint32_t handled = 0;
        EXPECT_FALSE(SendMail(QStringLiteral("S"), QString(), QString(), QString(), QString(),
                              {file}, {QStringLiteral("a.pdf")},
                              [&](QObject*, uint32_t c) { handled = c; }));
        EXPECT_EQ(handled, 2u);
    }
    // The handler does not replace the box: it was called, and the second box appeared as well.
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[1].Text,
              QStringLiteral("An error occured while sending the e-mail (error code 2).\r"
                             "Outlook-Automation ist auf diesem System nicht verfuegbar."));
    {
        TFakeProgramPath path;
        path.AddRecorder(QStringLiteral("xdg-email"));
        EXPECT_TRUE(SendMail(QStringLiteral("S"), QString(), QString(), QString(), QString(), file,
                             QStringLiteral("a.pdf")));
    }
    // The successful attempt adds no box.
    EXPECT_EQ(boxes.Boxes.size(), 2u);
}

// ---- Files ----

class BasicProcFiles : public ::testing::Test {
protected:
    QString In(const QString& Name) const { return QDir(fDir.path()).filePath(Name); }
    // Each test gets its own fixture object and thus a fresh folder, which is deleted with its
    // contents when the object goes.
    QTemporaryDir fDir;
};

TEST_F(BasicProcFiles, FileOperationCopiesMovesRenamesAndDeletes) {
    QDir(fDir.path()).mkpath(QStringLiteral("ziel"));
    QDir(fDir.path()).mkpath(QStringLiteral("ordner/unter"));
    WriteFile(In("a.txt"), "A");
    WriteFile(In("b.txt"), "B");
    WriteFile(In("c.dat"), "C");
    WriteFile(In("ordner/unter/d.txt"), "D");

    // The mask takes a.txt and b.txt but not c.dat.
    FileOperation(In("*.txt"), In("ziel"), FO_COPY, 0);
    EXPECT_EQ(ReadFile(In("ziel/a.txt")), "A");
    EXPECT_EQ(ReadFile(In("ziel/b.txt")), "B");
    EXPECT_FALSE(QFile::exists(In("ziel/c.dat")));

    // The target folder exists, so the source folder is placed inside it under its own name and
    // with its subfolders, rather than its contents being poured into the target.
    FileOperation(In("ordner"), In("ziel"), FO_COPY, 0);
    EXPECT_EQ(ReadFile(In("ziel/ordner/unter/d.txt")), "D");

    // An existing target is kept unless replacing is allowed.
    WriteFile(In("a.txt"), "A2");
    FileOperation(In("a.txt"), In("ziel"), FO_COPY, 0);
    EXPECT_EQ(ReadFile(In("ziel/a.txt")), "A");
    FileOperation(In("a.txt"), In("ziel"), FO_COPY, FOF_NOCONFIRMATION);
    EXPECT_EQ(ReadFile(In("ziel/a.txt")), "A2");

    // The target does not exist, so its last part is taken as the new file name and not as a
    // folder.
    FileOperation(In("c.dat"), In("ziel/c2.dat"), FO_MOVE, 0);
    EXPECT_FALSE(QFile::exists(In("c.dat")));
    EXPECT_EQ(ReadFile(In("ziel/c2.dat")), "C");

    FileOperation(In("b.txt"), In("b-neu.txt"), FO_RENAME, 0);
    EXPECT_EQ(ReadFile(In("b-neu.txt")), "B");
    // Renaming onto an existing file is refused without the flag, and both files keep their
    // contents.
    FileOperation(In("b-neu.txt"), In("a.txt"), FO_RENAME, 0);
    EXPECT_EQ(ReadFile(In("a.txt")), "A2");
    EXPECT_TRUE(QFile::exists(In("b-neu.txt")));

    // One text can name several sources, separated by a null character. A folder is deleted with
    // everything in it.
    FileOperation(In("ziel/a.txt") + QChar(0) + In("ziel/ordner"), QString(), FO_DELETE, 0);
    EXPECT_FALSE(QFile::exists(In("ziel/a.txt")));
    EXPECT_FALSE(QFile::exists(In("ziel/ordner")));
    EXPECT_TRUE(QFile::exists(In("ziel/b.txt")));
}

TEST_F(BasicProcFiles, FileOperationNeverCopiesAFolderIntoItself) {
    QDir(fDir.path()).mkpath(QStringLiteral("ordner"));
    WriteFile(In("ordner/x.txt"), "X");
    // If this were carried out, each copied level would create another one to copy, so nothing may
    // arrive in the target.
    FileOperation(In("ordner"), In("ordner/kopie"), FO_COPY, 0);
    EXPECT_FALSE(QFile::exists(In("ordner/kopie/x.txt")));
}

TEST_F(BasicProcFiles, LoadTxtFileReadsTheWholeText) {
    WriteFile(In("t.txt"), "\xEF\xBB\xBFZeile 1\nZeile 2");
    // The byte order mark is dropped, line ends become CR LF, and the last line gets one although
    // the file has none there.
    EXPECT_EQ(LoadTxtFile(In("t.txt")), QStringLiteral("Zeile 1\r\nZeile 2\r\n"));
}

TEST_F(BasicProcFiles, PermissionsOfAnEmptyWritableFolder) {
    TFilePermissions p;
    p.Init(fDir.path() + u'/');
    // With no file in the folder to try, reading and writing still have to be reported as
    // possible.
    EXPECT_TRUE(p.CanReadDir && p.CanRead && p.CanWrite && p.CanRename && p.CanCreate &&
                p.CanDelete);
    // Whatever the probe creates for its attempts must be gone again when Init returns.
    EXPECT_TRUE(QDir(fDir.path()).isEmpty());
}

TEST_F(BasicProcFiles, PermissionsProbeLeavesExistingFilesAsTheyWere) {
    WriteFile(In("a.cds"), "Inhalt");
    TFilePermissions p;
    // Here the path has no slash at its end, unlike in the test above. Both forms have to work.
    p.Init(fDir.path());
    EXPECT_TRUE(p.CanReadDir && p.CanRead && p.CanWrite && p.CanRename && p.CanCreate &&
                p.CanDelete);
    EXPECT_EQ(ReadFile(In("a.cds")), "Inhalt");
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.cds")});
}

// The folder's own files, "TempFile.tmp" and a name the probe could choose
// among them, keep their names and bytes, and none is opened for writing,
// moved or removed (the kernel's notifications of the folder tell).
TEST_F(BasicProcFiles, PermissionsProbeTouchesNoFileOfTheFolder) {
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("a.conf"), "erste Datei"},
        {QStringLiteral("TempFile.tmp"), "nicht unsere"},
        {QStringLiteral("TempFile.tmp1"), "auch nicht"},
        {QStringLiteral(".fluvon-probe-1-0000000000000000.tmp"), "fremd"},
    };
    for (const auto& [name, bytes] : files) WriteFile(In(name), bytes);
    // Hidden entries are listed too, because one of the names starts with a dot and would
    // otherwise escape the comparison.
    const QStringList before = QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    // Without IN_NONBLOCK the reading loop below would hang once the queue is empty, instead of
    // ending with an error result.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    const auto closeWatch = qScopeGuard([&] { ::close(watch); });
    // The watch starts only after the files have been written, or the test's own writes would be
    // reported as touches.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(fDir.path()).constData(),
                                IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                    IN_DELETE),
              0);

    TFilePermissions p;
    p.Init(fDir.path());
    EXPECT_TRUE(p.CanReadDir && p.CanRead && p.CanWrite && p.CanRename && p.CanCreate &&
                p.CanDelete);

    // Every notification read at once: they are queued before Init returns.
    QStringList touched;
    alignas(inotify_event) char buffer[16384];
    // One read can return several notifications. Each is a header followed by a name field of len
    // bytes, so the step to the next one differs from record to record.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // A length of 0 means that the event concerns the folder itself and carries no name.
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            // Only names that were there before count. The probe may create, write and delete
            // files of its own.
            if (before.contains(name)) touched << name;
            at += sizeof(inotify_event) + event->len;
        }
    EXPECT_TRUE(touched.isEmpty()) << touched.join(u' ').toStdString();
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    for (const auto& [name, bytes] : files) EXPECT_EQ(ReadFile(In(name)), bytes) << name.toStdString();
}

// Where no entry can be made (a folder of the system, for a user who is not
// root), nothing may be created and the listing and reading still count.
TEST_F(BasicProcFiles, PermissionsOfAFolderThatTakesNoNewEntry) {
    WriteFile(In("a.txt"), "A");
    // Without write permission on the folder, entries can be neither added, renamed nor removed,
    // while listing it and opening its files still work. The file therefore has to be written
    // before this line.
    ASSERT_TRUE(QFile::setPermissions(fDir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Runs however the test ends, including the skip below, and before the fixture is destroyed.
    // Without write permission the temporary folder could not delete its contents.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(fDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (::geteuid() == 0) GTEST_SKIP() << "root may write every folder";
    TFilePermissions p;
    p.Init(fDir.path());
    EXPECT_TRUE(p.CanReadDir && p.CanRead);
    EXPECT_FALSE(p.CanCreate || p.CanRename || p.CanDelete);
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.txt")});
}

TEST_F(BasicProcFiles, PermissionsOfMissingFolderAreAllFalse) {
    WriteFile(In("datei"), "x");
    // Three ways of not being a folder: an empty name, a missing path, and a regular file
    // addressed with a slash at the end.
    for (const QString& folder : {QString(), In("fehlt/"), In("datei/")}) {
        TFilePermissions p;
        // Preset to true, so that the test fails if Init returns early without resetting the
        // earlier result.
        p.CanRead = true;
        p.Init(folder);
        EXPECT_FALSE(p.CanReadDir || p.CanRead || p.CanWrite || p.CanRename || p.CanCreate ||
                     p.CanDelete)
            << folder.toStdString();
    }
}

} // namespace

} // namespace BasicProcTest
