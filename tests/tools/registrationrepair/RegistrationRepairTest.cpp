// The registration repair with helper scripts in place of the programs it
// starts: the user's own registrations without any right, the machine-wide
// ones only with the administrator's, the order of the steps, each awaited,
// a missing program skipped and a failing one reported.
#include "tools/URegistrationRepair.h"

#include "base/forms/YRKComCtrls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The scripts and the log they write lie in one temporary folder, which is also the folder handed
// to Run. What was started, and in which order, is read from the log afterwards.
class RegistrationRepair : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the path is set. The file comes into being when the first script writes to it.
        fLog = fDir.filePath(QStringLiteral("log"));
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            EXPECT_EQ(c.DlgType, mtError);
            Boxes << c.Text;
            return mrOk;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        // The check is set through a static function and would otherwise apply to the next test as
        // well.
        URegistrationRepair::SetAdminCheck({});
    }
    // A stand-in that notes its start and end with its arguments.
    void Script(const QString& Name, int ExitCode = 0) {
        QFile file(fDir.filePath(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The two-argument arg fills %1 and %2 together and the next call fills %3.
        // Script("FileAssociator", 3), started with /connect:all, logs "start FileAssociator
        // /connect:all" and "end FileAssociator" and ends with 3.
        file.write(QStringLiteral("#!/bin/sh\n"
                                  "echo \"start %1 $*\" >> '%2'\n"
                                  "echo \"end %1\" >> '%2'\n"
                                  "exit %3\n")
                       .arg(Name, fLog)
                       .arg(ExitCode)
                       .toUtf8());
        // Closed so that the whole text is in the file before anyone starts it. It also needs the
        // right to execute, which a newly written file lacks.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QStringList Log() const {
        QFile file(fLog);
        // No log means that no script has started, so it gives an empty list and not a failure.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir fDir;
    QString fLog;
    QStringList Boxes;
};

TEST_F(RegistrationRepair, TheArgumentsAskForEveryUserOnlyWithAllUsers) {
    using URegistrationRepair::WantsAllUsers;
    EXPECT_FALSE(WantsAllUsers({}));
    EXPECT_FALSE(WantsAllUsers({QStringLiteral("/connect:all")}));
    // The switch counts only as a whole and with its leading sign: "AllUsers" lacks the sign and
    // "/AllUser" a letter. The cases below show that "/" and "-" both serve and that upper and
    // lower case are alike.
    EXPECT_FALSE(WantsAllUsers({QStringLiteral("AllUsers"), QStringLiteral("/AllUser")}));
    EXPECT_TRUE(WantsAllUsers({QStringLiteral("/connect:all"), QStringLiteral("/allusers")}));
    EXPECT_TRUE(WantsAllUsers({QStringLiteral("-ALLUSERS")}));
}

TEST_F(RegistrationRepair, TheUsersOwnRegistrationsNeedNoRight) {
    // An assertion inside Script leaves only Script. The wrapper ends the test as well, so that
    // Run never meets a half-made script.
    ASSERT_NO_FATAL_FAILURE(Script(QStringLiteral("FileAssociator")));
    ASSERT_NO_FATAL_FAILURE(Script(QStringLiteral("COMFluvon9")));
    URegistrationRepair::SetAdminCheck([] { return false; });
    EXPECT_EQ(URegistrationRepair::Run(fDir.path()), 0);
    // Each end stands before the next start, which shows that a step is awaited. Steps running
    // side by side could mix their lines.
    EXPECT_EQ(Log(), (QStringList{"start FileAssociator /connect:all", "end FileAssociator",
                                  "start COMFluvon9 /regserverperuser", "end COMFluvon9"}));
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(RegistrationRepair, ForEveryUserWithoutTheRightNothingStarts) {
    ASSERT_NO_FATAL_FAILURE(Script(QStringLiteral("FileAssociator")));
    URegistrationRepair::SetAdminCheck([] { return false; });
    // The refusal has a code of its own, apart from the 1 of a failing step, and comes before any
    // script has started.
    EXPECT_EQ(URegistrationRepair::Run(fDir.path(), true), 740);
    EXPECT_EQ(Boxes, QStringList(QStringLiteral(
                         "Access Denied. Administrator permissions are needed to use the selected "
                         "options. Use an administrator command prompt to complete these tasks.")));
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(RegistrationRepair, TheStepsRunInTurnAMissingOneIsSkippedAFailingOneCounts) {
    URegistrationRepair::SetAdminCheck([] { return true; });
    ASSERT_NO_FATAL_FAILURE(Script(QStringLiteral("FileAssociator")));
    // Without the older automation server the repair still succeeds.
    EXPECT_EQ(URegistrationRepair::Run(fDir.path(), true), 0);
    EXPECT_EQ(Log(),
              (QStringList{"start FileAssociator /connect:all /AllUsers", "end FileAssociator"}));
    // The scripts append, so the lines of the run before have to go first.
    QFile::remove(fLog);
    ASSERT_NO_FATAL_FAILURE(Script(QStringLiteral("COMFluvon9")));
    EXPECT_EQ(URegistrationRepair::Run(fDir.path(), true), 0);
    // For every user both programs get other arguments than in a user's own repair: /AllUsers is
    // added for the first, and /regserver replaces /regserverperuser for the second.
    EXPECT_EQ(Log(), (QStringList{"start FileAssociator /connect:all /AllUsers",
                                  "end FileAssociator", "start COMFluvon9 /regserver",
                                  "end COMFluvon9"}));
    // A step that ends with code 3: the others still run, the repair fails.
    QFile::remove(fLog);
    ASSERT_TRUE(QFile::remove(fDir.filePath(QStringLiteral("FileAssociator"))));
    ASSERT_NO_FATAL_FAILURE(Script(QStringLiteral("FileAssociator"), 3));
    testing::internal::CaptureStderr();
    // The step ends with 3 but the repair with 1: the code of a step is not passed on.
    EXPECT_EQ(URegistrationRepair::Run(fDir.path()), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The error output names the step that failed and not the one that succeeded.
    EXPECT_NE(errors.find("FileAssociator"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("COMFluvon9"), std::string::npos) << errors;
    // Two lines per script, so the second step ran to its end although the first had failed. No
    // box appears, as the failure is reported on the error output alone.
    EXPECT_EQ(Log().size(), 4);
    EXPECT_TRUE(Boxes.isEmpty());
}

} // namespace
