/*
 * Runs the start of the editors inside the test process and compares the steps it took with the
 * expected ones. The first test reads command lines directly; the others go through RunFrame,
 * which opens the fake window and returns when the start has ended. The fake and the fixture's
 * checks append to one static log and take snapshots at fixed moments, and the tests read both
 * afterwards. A test that runs several starts must therefore reset the fake before each of them.
 */
#include "tests/editors/frame/FrameFixture.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "core/windows/WindowProcs.h"

#include <QFileInfo>

namespace {

using UDbEditorFrame::ReadCommandLine;

// The log begins with these two entries, in this order, on a normal start. A merge of two folders
// leaves them out.
const QStringList cChecks{QStringLiteral("check-ie4"), QStringLiteral("check-keyhelp")};

// Tests the reading of parameters alone, without a start. A merge needs "-m" and two different
// folders; with one folder, or the same one twice, "-m" opens the first like "-o".
TEST_F(FrameFixture, CommandLineOpensMergesOrStartsPlain) {
    // The name holds a space, a semicolon, a shell substitution and both kinds of quotes. Text
    // passed through a shell or split at spaces would not come back unchanged.
    const QString odd = fFolders.Root() + QStringLiteral("/db/a b;$(touch x)'\"");
    ASSERT_TRUE(QDir().mkpath(odd));
    const QString missing = fFolders.Root() + QStringLiteral("/db/fehlt");
    struct TCase {
        QStringList Parameters;
        bool Merge;
        QString DBPath;
        QString ImportDBPath;
        bool Problem;
    };
    // Switches are matched exactly, so "-M", "/m" and "-O" count as no switch and their folders
    // are ignored. A missing folder leaves its own path empty and sets Problem, but Merge stays
    // true: "-m" with D and a missing folder gives Merge, D, an empty import path and a problem.
    const TCase cases[] = {
        {{}, false, {}, {}, false},
        {{QStringLiteral("-o"), D(), QStringLiteral("x")}, false, D(), {}, false},
        {{QStringLiteral("-m"), D(), I()}, true, D(), I(), false},
        {{QStringLiteral("-m"), D()}, false, D(), {}, false},
        {{QStringLiteral("-m"), D(), D()}, false, D(), {}, false},
        // Two spellings of one folder merge nothing.
        {{QStringLiteral("-m"), D() + QStringLiteral("/"), D() + QStringLiteral("/.")},
         false,
         D(),
         {},
         false},
        {{QStringLiteral("-M"), D(), I()}, false, {}, {}, false},
        {{QStringLiteral("/m"), D(), I()}, false, {}, {}, false},
        {{QStringLiteral("-O"), D()}, false, {}, {}, false},
        {{D()}, false, {}, {}, false},
        // Folders are data, whatever characters they hold.
        {{QStringLiteral("-o"), odd}, false, odd, {}, false},
        {{QStringLiteral("-m"), odd, I()}, true, odd, I(), false},
        {{QStringLiteral("-o"), missing}, false, {}, {}, true},
        {{QStringLiteral("-m"), D(), missing}, true, D(), {}, true},
        {{QStringLiteral("-m"), missing, I()}, true, {}, I(), true},
    };
    for (const TCase& c : cases) {
        // The first item stands for the program name and is skipped.
        const UDbEditorFrame::TStartRequest r =
            ReadCommandLine(QStringList{QStringLiteral("prog")} + c.Parameters);
        const std::string name = c.Parameters.join(u' ').toStdString();
        EXPECT_EQ(r.Merge, c.Merge) << name;
        EXPECT_EQ(r.DBPath, c.DBPath) << name;
        EXPECT_EQ(r.ImportDBPath, c.ImportDBPath) << name;
        // Only the presence of a problem text is compared. Its wording is checked where it is
        // shown to the user.
        EXPECT_EQ(!r.Problem.isEmpty(), c.Problem) << name << " " << r.Problem.toStdString();
    }
    // A file "x" in the current folder would mean that the "touch x" in the odd name had been
    // executed.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("x"))));
}

// Compares the whole log of a start, so a missing, additional or misplaced step fails as well. The
// second argument in "Initialize(path,flag)" is true just for the merge.
TEST_F(FrameFixture, CommandLineChoosesTheStartAndWhatInitializeGets) {
    // With an empty path this becomes "Initialize(,false)", which stands for a start without a
    // folder.
    const QString normal = QStringLiteral("Initialize(%1,false)");
    struct TCase {
        const char* Program;
        QStringList Parameters;
        QStringList Log;
    };
    // The common beginning of the normal starts. The merge case spells its list out because it has
    // no checks and ends with ImportDatabase instead of "shown".
    const QStringList start =
        cChecks + QStringList{QStringLiteral("create"), QStringLiteral("create-event")};
    const TCase cases[] = {
        {"PropertyDbEditor", {}, start + QStringList{normal.arg(QString()), "shown"}},
        {"PropertyDbEditor",
         {QStringLiteral("-o"), D(), QStringLiteral("x")},
         start + QStringList{normal.arg(D()), "shown"}},
        {"PropertyDbEditor",
         {QStringLiteral("-m"), D()},
         start + QStringList{normal.arg(D()), "shown"}},
        {"PropertyDbEditor",
         {QStringLiteral("-m"), D(), D()},
         start + QStringList{normal.arg(D()), "shown"}},
        {"PropertyDbEditor",
         {QStringLiteral("-M"), D(), I()},
         start + QStringList{normal.arg(QString()), "shown"}},
        {"PropertyDbEditor",
         {QStringLiteral("/m"), D(), I()},
         start + QStringList{normal.arg(QString()), "shown"}},
        {"PropertyDbEditor",
         {QStringLiteral("-m"), D(), I()},
         {"create", "create-event", QStringLiteral("Initialize(%1,true)").arg(D()),
          QStringLiteral("ImportDatabase(%1)").arg(I())}},
        // The resistance editor merges nothing: without a folder it opens the
        // one of the options itself, "-o" (and "-m") open the folder named.
        {"ResistanceDbEditor", {}, start + QStringList{"shown"}},
        {"ResistanceDbEditor", {QStringLiteral("-m"), D(), I()}, start + QStringList{normal.arg(D()), "shown"}},
        {"ResistanceDbEditor", {QStringLiteral("-o"), D()}, start + QStringList{normal.arg(D()), "shown"}},
    };
    for (const TCase& c : cases) {
        // The log is static and would otherwise still hold the steps of the previous case.
        TFormFakeDbEditor::Reset();
        const std::string name =
            std::string(c.Program) + " " + c.Parameters.join(u' ').toStdString();
        EXPECT_EQ(RunFrame(c.Program, c.Parameters), 0) << name;
        EXPECT_EQ(TFormFakeDbEditor::Log, c.Log)
            << name << ": " << TFormFakeDbEditor::Log.join(u' ').toStdString();
    }
}

// Each snapshot was taken by the fake or the check at its own moment of the start. Together they
// show the order: splash, help and languages, check, progress and about windows, main window,
// Initialize, then the change from splash to status window before showing.
TEST_F(FrameFixture, NormalStartRunsItsStepsInOrder) {
    // One folder after "-m" is no merge, so this takes the normal path with its splash and calls
    // Initialize with D.
    EXPECT_EQ(RunFrame("PropertyDbEditor", {QStringLiteral("-m"), D()}), 0);
    // Splash up and the help and languages made before the check.
    EXPECT_TRUE(AtCheck.InitIsSplash);
    EXPECT_TRUE(AtCheck.SplashVisible);
    EXPECT_EQ(AtCheck.InitText, QStringLiteral("Fluvon wird gestartet..."));
    EXPECT_TRUE(AtCheck.Help);
    EXPECT_TRUE(AtCheck.Languages);
    // Together with the AtCreation checks below, this places the making of both windows between
    // the component check and the main window.
    EXPECT_FALSE(AtCheck.Progress);
    EXPECT_FALSE(AtCheck.About);
    // Progress and about windows before the main window.
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.Progress);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.About);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.InitIsSplash);
    // Initialize while the splash still takes the texts.
    EXPECT_TRUE(TFormFakeDbEditor::AtInitialize.InitIsSplash);
    EXPECT_TRUE(TFormFakeDbEditor::AtInitialize.SplashVisible);
    // Shown after the status window took over and the splash went.
    EXPECT_TRUE(TFormFakeDbEditor::AtShow.InitIsStatus);
    // InitIsStatus alone would also hold if the splash were merely replaced as receiver of the
    // texts, so its end is checked separately.
    EXPECT_FALSE(TFormFakeDbEditor::AtShow.SplashAlive);
    // Everything the start made is gone with it.
    EXPECT_TRUE(fStartFluvon::FormInitFQModul.isNull());
    // These pointers are global. One left set after the run would point to a destroyed object or
    // carry into the next start.
    EXPECT_EQ(UHtmlHelp::FQHtmlHelp, nullptr);
    EXPECT_EQ(fAbout::FormAbout, nullptr);
    EXPECT_TRUE(fCustomProgress::FormProgress.isNull());
    EXPECT_EQ(WindowProcs::ApplicationMainForm(), nullptr);
    EXPECT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
}

// Goes through the program table itself, so a new entry is covered without a change here, apart
// from the number of titles below.
TEST_F(FrameFixture, EveryProgramStartsWithItsTitleHelpAndWayOfShowing) {
    // Counts the programs that show themselves through ShowAndScreenPos, which proves that the
    // branch below was reached exactly once.
    int showAndScreenPos = 0;
    for (const UDbEditorFrame::TDbEditorProgram& p : UDbEditorFrame::Programs()) {
        TFormFakeDbEditor::Reset();
        // A different value goes in first, so that the 10000 expected below must come from this
        // start and not from the one before.
        FQHintWindow::SetHintHidePause(2500);
        EXPECT_EQ(RunFrame(p.Name, {}), 0) << p.Name;
        EXPECT_EQ(qApp->applicationDisplayName(), QString::fromUtf8(p.Title)) << p.Name;
        EXPECT_EQ(TFormFakeDbEditor::AtCreation.Help, p.HasHelp) << p.Name;
        EXPECT_EQ(TFormFakeDbEditor::HintDuration, 10000) << p.Name;
        // Programs without MergeMode are excused. A start without a folder may skip Initialize, as
        // ResistanceDbEditor does in the test above, and the snapshot is then never taken.
        EXPECT_TRUE(TFormFakeDbEditor::AtInitialize.InitIsSplash || !p.MergeMode) << p.Name;
        EXPECT_TRUE(TFormFakeDbEditor::AtShow.InitIsStatus) << p.Name;
        EXPECT_FALSE(TFormFakeDbEditor::AtShow.SplashAlive) << p.Name;
        const bool viaCheck = TFormFakeDbEditor::Log.contains(QStringLiteral("ShowAndScreenPos"));
        EXPECT_EQ(viaCheck, QLatin1StringView(p.Name) == QLatin1StringView("ValveDbEditor"))
            << p.Name;
        if (viaCheck) {
            ++showAndScreenPos;
            // The two entries must be neighbours: if ShowAndScreenPos is at index 5, "shown" is at
            // index 6.
            EXPECT_EQ(TFormFakeDbEditor::Log.indexOf(QStringLiteral("ShowAndScreenPos")) + 1,
                      TFormFakeDbEditor::Log.indexOf(QStringLiteral("shown")));
        }
    }
    EXPECT_EQ(showAndScreenPos, 1);
    EXPECT_EQ(QString::fromUtf8(UDbEditorFrame::Program(QStringLiteral("ValveDbEditor")).Title),
              QStringLiteral("Fluvon Control Valve Database"));
    // The three device editors each name their own database (the title ends
    // every window caption of the program).
    QStringList titles;
    for (const UDbEditorFrame::TDbEditorProgram& p : UDbEditorFrame::Programs())
        titles << QString::fromUtf8(p.Title);
    // Two programs sharing a title would shrink the list below ten.
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), 10);
    EXPECT_EQ(QString::fromUtf8(UDbEditorFrame::Program(QStringLiteral("ActValveDbEditor")).Title),
              QStringLiteral("Fluvon AV Valve Database"));
    EXPECT_EQ(QString::fromUtf8(UDbEditorFrame::Program(QStringLiteral("ElActuatorDbEditor")).Title),
              QStringLiteral("Fluvon AV Electric Actuator Database"));
    EXPECT_EQ(QString::fromUtf8(UDbEditorFrame::Program(QStringLiteral("ActuatorDbEditor")).Title),
              QStringLiteral("Fluvon AV Actuator Database"));
    // An unknown name is an error and does not fall back to some other program.
    EXPECT_THROW(UDbEditorFrame::Program(QStringLiteral("NoDbEditor")), Exception);
    // The pause is global, so the value of the last start is taken back for later tests.
    FQHintWindow::SetHintHidePause(0);
}

// Runs a merge of two folders in this process. The windows it needs are made but not shown, and
// texts go to the status window from the beginning since there is no splash.
TEST_F(FrameFixture, UnattendedMergeShowsNothingAndChecksNothing) {
    // The fake would not close itself if it were shown, so the merge has to come to its end
    // without that help.
    TFormFakeDbEditor::Behaviour.CloseWhenShown = false;
    EXPECT_EQ(RunFrame("ValveDbEditor", {QStringLiteral("-m"), D(), I()}), 0);
    EXPECT_FALSE(TFormFakeDbEditor::Log.contains(QStringLiteral("check-ie4")));
    EXPECT_FALSE(TFormFakeDbEditor::Log.contains(QStringLiteral("ShowAndScreenPos")));
    EXPECT_FALSE(TFormFakeDbEditor::Log.contains(QStringLiteral("shown")));
    // Covers other windows too, such as progress, and not just the main window, whose showing
    // would be in the log.
    EXPECT_FALSE(TFormFakeDbEditor::AnyWindowShownAtMerge);
    EXPECT_FALSE(TFormFakeDbEditor::AtCreation.SplashAlive);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.InitIsStatus);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.Help);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.Progress);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.About);
    EXPECT_TRUE(TFormFakeDbEditor::AtCreation.Languages);
    // Not the program's main window.
    EXPECT_EQ(WindowProcs::ApplicationMainForm(), nullptr);
    // The boxes of later runs are shown again.
    EXPECT_EQ(YRKComCtrls::MessageDlgMode(), YRKComCtrls::mdmAuto);
}

// Lets one of the two component checks throw. The start must hide the splash, show one error box
// with the cause and the advice, and end with 1 before a main window is made.
TEST_F(FrameFixture, FailingComponentCheckSaysWhatIsMissingAndEndsWithOne) {
    struct TCase {
        bool Browser;
        QString Missing;
        QString Advice;
    };
    const TCase cases[] = {
        {true,
         QStringLiteral("Microsoft Internet Explorers Version 4.0 oder neuer nicht gefunden."),
         QStringLiteral("Bitte ueberpruefen Sie Ihre Windows-Installation.")},
        {false, QStringLiteral("Fluvon Hilfe-Komponente 'KeyHelp' nicht gefunden."),
         QStringLiteral("Bitte installieren Sie Fluvon neu.")},
    };
    for (const TCase& c : cases) {
        TFormFakeDbEditor::Reset();
        // The return type must be written out: the body only throws, so it would be deduced as
        // void and not fit the factory.
        const auto failing = []() -> QWidget* {
            throw Exception(QStringLiteral("Klasse nicht registriert"));
        };
        if (c.Browser)
            uCheckActiveXs::CheckIE4Factory() = failing;
        else
            uCheckActiveXs::CheckKeyHelpFactory() = failing;
        QStringList texts;
        bool splashHidden = false;
        // Takes the place of the box, which would otherwise wait for a click. It keeps the text
        // and answers OK.
        YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
            texts << Content.Text;
            EXPECT_EQ(Content.DlgType, mtError);
            EXPECT_EQ(Content.Buttons, TMsgDlgButtons{mbOK});
            // Read while the box is up, because the splash no longer exists after the run. A
            // visible splash could cover the box.
            splashHidden =
                fSplashFluvon::FormFLUVONSplash && !fSplashFluvon::FormFLUVONSplash->isVisible();
            return mrOk;
        });
        EXPECT_EQ(RunFrame("SafetyValveDbEditor", {QStringLiteral("-o"), D()}), 1);
        // The parts are joined by carriage returns: heading, missing component, text of the
        // exception, an empty line and the advice. Comparing the whole list also proves that there
        // was just one box.
        EXPECT_EQ(texts, QStringList{QStringLiteral("Interner Fehler beim oeffnen des Programms:") +
                                     u'\r' + c.Missing + u'\r' +
                                     QStringLiteral("Klasse nicht registriert\r\r") + c.Advice});
        EXPECT_TRUE(splashHidden);
        EXPECT_FALSE(TFormFakeDbEditor::Log.contains(QStringLiteral("create")));
        EXPECT_TRUE(fStartFluvon::FormInitFQModul.isNull());
        // Both go back to the saved factories, so that in the next case only the other check
        // fails.
        uCheckActiveXs::CheckIE4Factory() = fSavedIE4;
        uCheckActiveXs::CheckKeyHelpFactory() = fSavedKeyHelp;
    }
}

// A missing folder after "-o" is reported but does not stop the start. The box names the folder,
// then Initialize gets an empty path and the run ends with 0.
TEST_F(FrameFixture, RefusedFolderIsSaidAndTheOptionsFolderOpens) {
    QStringList texts;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        texts << Content.Text;
        return mrOk;
    });
    const QString missing = fFolders.Root() + QStringLiteral("/db/fehlt");
    EXPECT_EQ(RunFrame("MaterialDbEditor", {QStringLiteral("-o"), missing}), 0);
    EXPECT_EQ(texts,
              QStringList{
                  QStringLiteral("Der Datenbankordner \"%1\" wurde nicht gefunden.").arg(missing)});
    EXPECT_TRUE(TFormFakeDbEditor::Log.contains(QStringLiteral("Initialize(,false)")));
    // Opening a database must not create the folder that was mistyped.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
