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
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/RunAsUser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RepairAssociationsOnDisplayTest {

namespace {

using WindowOnScreenChecks::WaitFor;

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

// The row of the control valves in the dialog's list, ticked or not.
Qt::CheckState ValvesRow(const TFormMainOptions& Dialog) {
    const QString caption = CalcTypes::ShownModuleCaption(ckControlValves);
    for (int i = 0; i < Dialog.ListFileExt->count(); ++i)
        if (Dialog.ListFileExt->item(i)->text() == caption)
            return Dialog.ListFileExt->item(i)->checkState();
    return Qt::PartiallyChecked;
}

void SaveShot(QWidget* Window, const QString& Name) {
    EXPECT_TRUE(Window->grab().save(QDir(RunAsUser::PictureFolder()).filePath(Name)));
}

} // namespace

TEST(RepairAssociationsOnDisplay, ReparierenAsAUserConnectsARemovedAssociationAgain) {
    // The user's run may not write the build's folder: its pictures go to a
    // folder of its own, which the starting run copies over.
    FLUVON_RUN_ON_X_DISPLAY_AS_USER();
    if (RunAsUser::AsUser()) {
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
    ASSERT_TRUE(associator.waitForFinished(TestWait::Deadline()));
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
    ASSERT_TRUE(WaitFor([&window] { return window->isVisible(); }));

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
        repaired = WaitFor([] { return QFile::exists(ValvesEntry()); });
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

} // namespace RepairAssociationsOnDisplayTest
