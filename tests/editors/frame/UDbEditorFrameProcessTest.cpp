// Editor starts as processes of their own: the unattended merge with what it
// says on standard error and its exit code, and the single instance.
#include "tests/TestChildProcess.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/editors/frame/FakeDbEditor.h"

#include "core/windows/FQInstanceManager.h"
#include "core/windows/WindowProcs.h"
#include "editors/frame/UDbEditorFrame.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// The close is queued because the callers are callbacks: it runs from the event loop after they
// have returned. Without a main window nothing happens.
void CloseMainWindow() {
    if (QWidget* w = WindowProcs::ApplicationMainForm())
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
}

// "<program> [stay] [fail] [error=<text>] [question=<text>] [throw=<text>]
// -- <parameters>":
// an editor start with the fake window. "stay" keeps the window open until
// a hand-over arrives or the test closes the input.
const TestChild::TRegistration gEditor("editor-start", [](const QStringList& Args) {
    const qsizetype dashes = Args.indexOf(QStringLiteral("--"));
    // 97 is neither 0 nor 1, the codes the tests expect of a start, so a malformed call cannot
    // pass for a result of the editor.
    if (Args.isEmpty() || dashes < 0) return 97;
    const QString program = Args.first();
    // For "ValveDbEditor fail -- -m A B" the dashes are at index 2, so mid(1, 1) gives "fail", and
    // the parameters start at index 3.
    const QStringList flags = Args.mid(1, dashes - 1);
    TFakeBehaviour& b = TFormFakeDbEditor::Behaviour;
    // Declared outside the loop so that the notifier lives until Run has returned.
    std::unique_ptr<QSocketNotifier> input;
    for (const QString& f : flags) {
        if (f == u"fail") b.MergeSucceeds = false;
        // The number given to mid is the length of the prefix: 6 for "error=" and "throw=", 9 for
        // "question=".
        if (f.startsWith(u"error=")) b.MergeError = f.mid(6);
        if (f.startsWith(u"question=")) b.MergeQuestion = f.mid(9);
        if (f.startsWith(u"throw=")) b.InitializeFailure = f.mid(6);
        if (f == u"stay") {
            // The window now has to be closed by one of the two callbacks below, otherwise Run
            // does not return.
            b.CloseWhenShown = false;
            FQInstanceManager::SetHandOverNotification([] {
                const QByteArray text =
                    "got:" + FQInstanceManager::LastCommandLine().toUtf8() + '\n';
                std::fputs(text.constData(), stdout);
                // Standard output is a pipe here and therefore buffered. Without the flush the
                // parent would wait for the "got:" line while the text is still in this process.
                std::fflush(stdout);
                CloseMainWindow();
            });
            input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
            QObject::connect(input.get(), &QSocketNotifier::activated, [&input] {
                char buffer[64];
                // Zero means that the parent closed its end, which is the signal to quit. Bytes
                // that do arrive are read and dropped.
                if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                    // A descriptor at end of file stays readable, so an enabled notifier would
                    // fire again and again until the window is closed.
                    input->setEnabled(false);
                    CloseMainWindow();
                }
            });
        }
    }
    const int code = UDbEditorFrame::Run(
        *qApp, UDbEditorFrame::Program(program),
        [program] { return new TFormFakeDbEditor(program); },
        QStringList{QCoreApplication::applicationFilePath()} + Args.mid(dashes + 1));
    // The answer is known only after the run, and it is printed just for starts that were given a
    // question.
    if (!b.MergeQuestion.isEmpty())
        std::printf("answer %d\n", static_cast<int>(TFormFakeDbEditor::QuestionAnswer));
    std::fflush(stdout);
    return code;
});

// Starts the test executable again as a child that runs "editor-start" above, and reads its exit
// code and both output streams. A test calls Start, optionally WaitForLine while the child runs,
// and then Finish. The children of one test share one runtime folder, which a second start needs
// to find the first.
class EditorProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRuntime.isValid());
        ASSERT_TRUE(QDir(fFolders.Root()).mkpath(QStringLiteral("db/d")));
        ASSERT_TRUE(QDir(fFolders.Root()).mkpath(QStringLiteral("db/i")));
    }
    QString D() const { return fFolders.Root() + QStringLiteral("/db/d"); }
    QString I() const { return fFolders.Root() + QStringLiteral("/db/i"); }

    // Returns without waiting for the child. The "--" separates what the fake should do from what
    // the editor gets, so "fail" and "-m" cannot be confused.
    std::unique_ptr<QProcess> Start(const QString& Program, const QStringList& Flags,
                                    const QStringList& Parameters) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), fRuntime.path());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{TestChild::cSwitch, QStringLiteral("editor-start"), Program} + Flags +
                     QStringList{QStringLiteral("--")} + Parameters);
        return p;
    }
    // Reads the start's output until a line starts with Prefix.
    static QByteArray WaitForLine(QProcess& P, const QByteArray& Prefix) {
        // Searches what has been read so far before waiting for more, since one read may bring
        // several lines. The text stays in fOut, so a later call or Finish still sees it.
        for (;;) {
            // A line counts only once its line feed has arrived: a chunk that ends in "got:-o /tm"
            // is not returned half read.
            for (const QByteArray& line : fOut[&P].split('\n'))
                if (line.startsWith(Prefix) && fOut[&P].contains(line + '\n')) return line;
            // An empty result means that the time ran out or the child ended without such a line.
            if (!P.waitForReadyRead(TestWait::Deadline())) return QByteArray();
            fOut[&P] += P.readAllStandardOutput();
        }
    }
    struct TEnd {
        // -1 stands for a child that was killed after the timeout or crashed, so it never equals
        // an expected code.
        int ExitCode = -1;
        QByteArray Output;
        QString Errors;
    };
    static TEnd Finish(QProcess& P) {
        TEnd end;
        if (!P.waitForFinished(TestWait::Deadline(120000))) {
            P.kill();
            P.waitForFinished();
            return end;
        }
        // exitCode is meaningful only after a normal exit.
        end.ExitCode = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
        // Text taken out of the process by WaitForLine comes first, so Output is complete and in
        // order.
        end.Output = fOut[&P] + P.readAllStandardOutput();
        end.Errors = QString::fromLocal8Bit(P.readAllStandardError());
        // The key is an address, and a later QProcess may be created at the same one. It would
        // then start with the output of this process.
        fOut.erase(&P);
        return end;
    }

    // Static because WaitForLine and Finish are static. It holds the standard output read so far
    // for each process.
    inline static std::map<const QProcess*, QByteArray> fOut;
    TSettingsTestFolders fFolders;
    QTemporaryDir fRuntime;
};

// Runs the merge with working folders and lets the fake fail in different ways. The exit code, the
// text on standard error and the absence of a shown window are checked together.
TEST_F(EditorProcess, MergeEndsWithZeroOnlyWhenItSucceeded) {
    const QString failure = QStringLiteral("Die Importdatenbank ist beschaedigt.");
    struct TCase {
        QStringList Flags;
        int ExitCode;
        QString OnStandardError;
    };
    const TCase cases[] = {
        {{}, 0, QString()},
        {{QStringLiteral("fail"), QStringLiteral("error=") + failure}, 1, failure},
        // A merge that fails without a word still says so.
        {{QStringLiteral("fail")}, 1, QStringLiteral("zusammengefuehrt")},
        // A database that cannot be opened merges nothing.
        {{QStringLiteral("throw=Die Datenbank ist gesperrt.")},
         1,
         QStringLiteral("Die Datenbank ist gesperrt.")},
    };
    for (const TCase& c : cases) {
        auto p = Start(QStringLiteral("ValveDbEditor"), c.Flags, {QStringLiteral("-m"), D(), I()});
        const TEnd end = Finish(*p);
        const std::string name = c.Flags.join(u' ').toStdString() + ": " + end.Errors.toStdString();
        EXPECT_EQ(end.ExitCode, c.ExitCode) << name;
        EXPECT_FALSE(end.Output.contains("shown")) << name;
        // A case without an expected text is the successful one. It is checked the other way
        // round: the failure message must not appear.
        if (c.OnStandardError.isEmpty())
            EXPECT_FALSE(end.Errors.contains(QStringLiteral("zusammengefuehrt"))) << name;
        else
            EXPECT_TRUE(end.Errors.contains(c.OnStandardError)) << name;
    }
}

// The fake raises a question during the merge, and nobody is there to click. The box has to return
// its default and leave its text on standard error, and the merge still ends with 0.
TEST_F(EditorProcess, BoxRaisedWhileMergingAnswersItsDefaultOnStandardError) {
    const QString question = QStringLiteral("Sollen die vorhandenen Datensaetze ersetzt werden?");
    auto p = Start(QStringLiteral("MaterialDbEditor"), {QStringLiteral("question=") + question},
                   {QStringLiteral("-m"), D(), I()});
    const TEnd end = Finish(*p);
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    // Yes is the default of a Yes/No box.
    EXPECT_TRUE(end.Output.contains("answer 6")) << end.Output.toStdString();
    EXPECT_TRUE(end.Errors.contains(question)) << end.Errors.toStdString();
}

// The import folder does not exist. The start must name it, end with 1 and not create it on the
// way.
TEST_F(EditorProcess, MergeWithAMissingFolderRunsNothing) {
    const QString missing = fFolders.Root() + QStringLiteral("/db/fehlt");
    auto p = Start(QStringLiteral("PitotDbEditor"), {}, {QStringLiteral("-m"), D(), missing});
    const TEnd end = Finish(*p);
    EXPECT_EQ(end.ExitCode, 1);
    EXPECT_TRUE(end.Errors.contains(missing)) << end.Errors.toStdString();
    EXPECT_FALSE(end.Output.contains("shown"));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(EditorProcess, AnUnattendedMergeOfTheProgramRunsWithoutADisplay) {
    // The program itself, as a shell without a desktop starts it.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test run may itself have a platform or display set, and the child would inherit it.
    // Without these three the program has to manage on its own.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), fRuntime.path());
    p.setProcessEnvironment(env);
    // A missing folder ends the program at its folder check, so no real databases are needed to
    // show that it got past the start of the application.
    const QString missing = fFolders.Root() + QStringLiteral("/db/fehlt");
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/PitotDbEditor"),
            {QStringLiteral("-m"), D(), missing});
    ASSERT_TRUE(p.waitForFinished(120000)) << "the merge waited for a display";
    // It got as far as its own check of the folders (an aborted start is 134).
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(missing));
}

// Starts the same program twice. The second start hands its command line to the first and ends
// with 0, but a merge that was asked for and not done must be an error.
TEST_F(EditorProcess, SecondStartEndsWithoutWindowAndAMergeOneSaysItRanNothing) {
    struct TCase {
        QStringList Parameters;
        int ExitCode;
        bool SaysSo;
    };
    const TCase cases[] = {
        {{}, 0, false},
        {{QStringLiteral("-o"), D()}, 0, false},
        {{QStringLiteral("-m"), D(), I()}, 1, true},
    };
    for (const TCase& c : cases) {
        const std::string name = c.Parameters.join(u' ').toStdString();
        auto first = Start(QStringLiteral("ActuatorDbEditor"), {QStringLiteral("stay")}, {});
        // The first start has to be up before the second begins, otherwise it is open which of
        // them becomes the running instance.
        ASSERT_EQ(WaitForLine(*first, "shown"), QByteArray("shown")) << name;
        // Without "stay" a window of this start would print "shown" and close, so a wrongly opened
        // one fails the check below instead of blocking.
        auto second = Start(QStringLiteral("ActuatorDbEditor"), {}, c.Parameters);
        const TEnd end = Finish(*second);
        EXPECT_EQ(end.ExitCode, c.ExitCode) << name << end.Errors.toStdString();
        EXPECT_FALSE(end.Output.contains("shown")) << name;
        // Compares in both directions: the merge must say that the program is running, and the
        // plain starts must not.
        EXPECT_EQ(end.Errors.contains(QStringLiteral("laeuft bereits")), c.SaysSo)
            << name << end.Errors.toStdString();
        // The running instance got the line and goes on with its own database.
        EXPECT_TRUE(WaitForLine(*first, "got:").startsWith("got:")) << name;
        // The hand-over has already asked the first window to close, so its input need not be
        // closed here.
        EXPECT_EQ(Finish(*first).ExitCode, 0) << name;
    }
}

// With "-UseVUI" on both, the second start opens its own window although the first is still
// running.
TEST_F(EditorProcess, VirtualisedStartsRunSideBySide) {
    auto first = Start(QStringLiteral("RuptureDiscDbEditor"), {QStringLiteral("stay")},
                       {QStringLiteral("-UseVUI")});
    ASSERT_EQ(WaitForLine(*first, "shown"), QByteArray("shown"));
    auto second = Start(QStringLiteral("RuptureDiscDbEditor"), {}, {QStringLiteral("-UseVUI")});
    const TEnd end = Finish(*second);
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    EXPECT_TRUE(end.Output.contains("shown"))
        << end.Output.toStdString() << end.Errors.toStdString();
    // No hand-over arrives in this case, so the end of its input is what makes the first start
    // quit.
    first->closeWriteChannel();
    EXPECT_EQ(Finish(*first).ExitCode, 0);
}

} // namespace
