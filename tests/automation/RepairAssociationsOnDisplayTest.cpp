// "Reparieren" of the program options as a person without the root right
// uses it, on a real X display: the control-valve window's options command
// opens the dialog, whose page "Dateierweiterungen" shows the association
// that was removed unticked; the click on "Reparieren" runs the program's
// registration repair, which connects the calculation files again below the
// user's own XDG folders, and the page shows it ticked. Run by root, the
// test runs itself as the user "nobody" with folders of its own. Pictures
// are left in the build's test-artefacts folder.
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FMainOptions.h"
#include "core/windows/UFileAssociations.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using WindowOnScreenChecks::WaitFor;

constexpr uid_t cNobody = 65534;

QString DataHome() {
    return qEnvironmentVariable("XDG_DATA_HOME");
}
QString ConfigHome() {
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}
QString ValvesEntry() {
    return DataHome() + QStringLiteral("/applications/") +
           TFileExtAssociations::DesktopFileName(TFileExtAssociations::ProgID(ckControlValves));
}
QString ValvesDefault() {
    return TFileExtAssociations::MimeType(ckControlValves) + u'=' +
           TFileExtAssociations::DesktopFileName(TFileExtAssociations::ProgID(ckControlValves)) +
           u';';
}
QString MimeApps() {
    QFile file(ConfigHome() + QStringLiteral("/mimeapps.list"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gives the folder and everything below it to the user.
bool GiveTo(const QString& Folder, uid_t User) {
    if (::chown(QFile::encodeName(Folder).constData(), User, User) != 0) return false;
    const QDir dir(Folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir() ? !GiveTo(entry.absoluteFilePath(), User)
                          : ::chown(QFile::encodeName(entry.absoluteFilePath()).constData(), User,
                                    User) != 0)
            return false;
    }
    return true;
}

// The row of the control valves in the dialog's list, ticked or not.
Qt::CheckState ValvesRow(const TFormMainOptions& Dialog) {
    const QString caption = Rtl::Translate(CalcTypes::CalcModuleCaption(ckControlValves));
    for (int i = 0; i < Dialog.ListFileExt->count(); ++i)
        if (Dialog.ListFileExt->item(i)->text() == caption)
            return Dialog.ListFileExt->item(i)->checkState();
    return Qt::PartiallyChecked;
}

// The user of the run may not write the build's folder: its pictures go to
// a folder of its own, which the starting run copies over.
QString PictureFolder() {
    const QString own = qEnvironmentVariable("FLUVON_TEST_PICTURES");
    return own.isEmpty() ? XvfbDisplay::ArtefactFolder() : own;
}

void SaveShot(QWidget* Window, const QString& Name) {
    EXPECT_TRUE(Window->grab().save(QDir(PictureFolder()).filePath(Name)));
}

} // namespace

TEST(RepairAssociationsOnDisplay, ReparierenAsAUserConnectsARemovedAssociationAgain) {
    if (!XvfbDisplay::OnDisplay()) {
        QStringList wrapper;
        QProcessEnvironment env;
        std::unique_ptr<QTemporaryDir> home;
        if (::geteuid() == 0) {
            // A user without the root right, with a home and folders of its own.
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv (util-linux) is missing";
            home = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(home->isValid());
            for (const char* folder : {"config", "etc", "data", "share", "runtime", "tmp", "pictures"})
                ASSERT_TRUE(QDir().mkpath(home->filePath(QString::fromLatin1(folder))));
            ::chmod(QFile::encodeName(home->filePath(QStringLiteral("runtime"))).constData(), 0700);
            ASSERT_TRUE(GiveTo(home->path(), cNobody));
            ::chmod(QFile::encodeName(home->path()).constData(), 0755);
            wrapper = {setpriv, QStringLiteral("--reuid=%1").arg(cNobody),
                       QStringLiteral("--regid=%1").arg(cNobody), QStringLiteral("--clear-groups"),
                       QStringLiteral("--")};
            env.insert(QStringLiteral("HOME"), home->path());
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home->filePath(QStringLiteral("config")));
            env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home->filePath(QStringLiteral("etc")));
            env.insert(QStringLiteral("XDG_DATA_HOME"), home->filePath(QStringLiteral("data")));
            env.insert(QStringLiteral("XDG_DATA_DIRS"),
                       home->filePath(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home->filePath(QStringLiteral("runtime")));
            env.insert(QStringLiteral("TMPDIR"), home->filePath(QStringLiteral("tmp")));
            env.insert(QStringLiteral("FLUVON_TEST_PICTURES"), home->filePath(QStringLiteral("pictures")));
            env.insert(QStringLiteral("FLUVON_TEST_AS_USER"), QStringLiteral("1"));
        }
        const XvfbDisplay::TRun run = XvfbDisplay::RunCurrentTestOnDisplay(wrapper, env);
        if (home) {
            const QDir pictures(home->filePath(QStringLiteral("pictures")));
            for (const QString& name : pictures.entryList({QStringLiteral("*.png")}, QDir::Files)) {
                const QString target = QDir(XvfbDisplay::ArtefactFolder()).filePath(name);
                QFile::remove(target);
                QFile::copy(pictures.filePath(name), target);
            }
        }
        if (!run.Skipped.isEmpty()) GTEST_SKIP() << run.Skipped.toStdString();
        EXPECT_FALSE(run.Crashed) << run.Output.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
        return;
    }
    if (qEnvironmentVariableIsSet("FLUVON_TEST_AS_USER")) {
        ASSERT_NE(::geteuid(), 0u);
    }
    // Without folders of the run's own the user's real associations would change.
    ASSERT_FALSE(DataHome().isEmpty());
    ASSERT_FALSE(ConfigHome().isEmpty());
    const QString programs = QCoreApplication::applicationDirPath();
    for (const char* tool : {"RegistrationRepair", "FileAssociator", "fluvon"})
        ASSERT_TRUE(QFileInfo(QDir(programs).filePath(QString::fromLatin1(tool))).isExecutable())
            << tool;

    // The calculation files were connected once; the control valves' entry
    // and default were removed since.
    QProcess associator;
    associator.start(QDir(programs).filePath(QStringLiteral("FileAssociator")),
                     {QStringLiteral("/connect:all")});
    ASSERT_TRUE(associator.waitForFinished(60000));
    ASSERT_EQ(associator.exitCode(), 0) << associator.readAll().toStdString();
    ASSERT_TRUE(QFile::exists(ValvesEntry()));
    ASSERT_TRUE(QFile::remove(ValvesEntry()));
    {
        QString list = MimeApps();
        ASSERT_TRUE(list.contains(ValvesDefault()));
        list.remove(list.indexOf(ValvesDefault()), ValvesDefault().size() + 1);
        QFile file(ConfigHome() + QStringLiteral("/mimeapps.list"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(list.toUtf8());
    }

    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(ckControlValves);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(WaitFor([&window] { return window->isVisible(); }, 10000));

    bool before = false;
    bool after = false;
    bool repaired = false;
    QString dialogTitle;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormMainOptions*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the options dialog did not open";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            return;
        }
        dialogTitle = dialog->windowTitle();
        dialog->PageControlMain()->setCurrentWidget(dialog->PageSheet(psFileExtensions));
        WaitFor([dialog] { return dialog->ButtonRepair->isVisible(); });
        PersonInput::Settle();
        before = ValvesRow(*dialog) == Qt::Unchecked;
        SaveShot(dialog, QStringLiteral("RepairAssociationsBefore.png"));
        // The button as a person presses it: the repair runs while it waits.
        EXPECT_TRUE(dialog->ButtonRepair->isEnabled());
        dialog->ButtonRepair->click();
        repaired = WaitFor([] { return QFile::exists(ValvesEntry()); }, 30000);
        PersonInput::Settle();
        after = ValvesRow(*dialog) == Qt::Checked;
        SaveShot(dialog, QStringLiteral("RepairAssociationsAfter.png"));
        dialog->reject();
    });
    window->FrameAction(QStringLiteral("ActionProgramOptions"))->trigger();

    EXPECT_FALSE(dialogTitle.isEmpty());
    EXPECT_TRUE(before) << "the removed association shows unticked";
    EXPECT_TRUE(repaired) << "the entry is written again";
    EXPECT_TRUE(after) << "the page shows it ticked";
    EXPECT_TRUE(MimeApps().contains(ValvesDefault())) << MimeApps().toStdString();
    QFile entry(ValvesEntry());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                    .contains(QStringLiteral("Exec=\"") + QDir(programs).filePath(QStringLiteral("fluvon"))))
        << "opens with the program";
}
