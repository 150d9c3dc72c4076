// The installation as a user gets it, on a real X display: `cmake --install`
// of this build into a temporary prefix, then, on a session bus of the
// test's own whose only activation file is the installed one, the README's
// first control valve through the installed server: the bus starts it from
// the prefix, it opens and shows the control-valve window and sizes the
// README's water case (Kv 18.0162 m³/h), all with the prefix's data. The
// server writes nothing below the prefix. The picture of the screen is left
// in the build's test-artefacts folder.
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace InstalledServerOnDisplayTest {

namespace {

using WindowOnScreenChecks::WaitFor;

// Every file and link below the folder with its size and time.
QStringList Listing(const QString& Folder) {
    QStringList lines;
    QDirIterator it(Folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        lines << QStringLiteral("%1 %2 %3")
                     .arg(info.filePath())
                     .arg(info.isSymLink() ? -1 : info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    lines.sort();
    return lines;
}

// The README's calls, each a client of its own, through the installed
// server; the window stays until the test has its picture.
const char* const cScript = R"(set -eu
call() { gdbus call --session --dest org.fluvon.COMFluvon11 --object-path "$1" \
           --method "org.fluvon.COMFluvon11.$2" "${@:3}"; }
path() { sed -n "s/^(objectpath '\(.*\)',)\$/\1/p"; }
app=$(call /org/fluvon/COMFluvon11 ClassFactory.CreateObject COMFluvon11.Fluvon11 | path)
dlg=$(call "$app" IFluvon11.NewDialog 1 | path)
call "$dlg" ICalculationDialog.Show >/dev/null
calc=$(call "$dlg" ICalculationDialog.Calculation | path)
data=$(call "$calc" ICalculation.CalculationData | path)
call "$data" ICalculationData.SetMultipleParams "'Rho1\t998.2\nqm\t36000\nP1\t10\np2\t6'" >/dev/null
kv=$(call "$data" ICalculationData.ParamByName "'kv'" | path)
call "$kv" IParameter.Value > "$WORK/kv"
while [ ! -e "$WORK/pictured" ]; do sleep 0.05; done
call "$app" IFluvon11.Exit >/dev/null
)";

} // namespace

TEST(InstalledServerOnDisplay, TheInstalledServerOpensTheControlValveWindowAndSizesTheReadmeCase) {
    FLUVON_RUN_ON_X_DISPLAY();
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (cmake.isEmpty() || session.isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
        GTEST_SKIP() << "cmake, dbus-run-session (dbus) or gdbus (libglib2.0-bin) is missing";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString prefix = work.filePath(QStringLiteral("prefix"));
    const QString build = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(cmake, {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(TestWait::Deadline(300000)));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    // What a package holds: the commands, the program folder with its data
    // links, the desktop entry, the types, the icon and the bus activation.
    const QString programs = prefix + QStringLiteral("/lib/fluvon/");
    for (const QString& file :
         {QStringLiteral("bin/fluvon"), QStringLiteral("bin/ValveDbEditor"),
          QStringLiteral("share/applications/fluvon.desktop"),
          QStringLiteral("share/mime/packages/fluvon.xml"),
          QStringLiteral("share/icons/hicolor/scalable/apps/fluvon.svg"),
          QStringLiteral("share/dbus-1/services/org.fluvon.COMFluvon11.service"),
          QStringLiteral("share/fluvon/Data"), QStringLiteral("share/fluvon/Hilfe/ControlValve.CHM")})
        EXPECT_TRUE(QFileInfo::exists(prefix + u'/' + file)) << file.toStdString();
    QString folder = programs;
    if (!QFileInfo::exists(folder)) {
        // A multiarch library folder.
        for (const QFileInfo& dir : QDir(prefix + QStringLiteral("/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(dir.absoluteFilePath() + QStringLiteral("/fluvon/COMFluvon")))
                folder = dir.absoluteFilePath() + QStringLiteral("/fluvon/");
    }
    ASSERT_TRUE(QFileInfo(folder + QStringLiteral("COMFluvon")).isExecutable()) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Data")).isSymLink());
    QFile service(prefix + QStringLiteral("/share/dbus-1/services/org.fluvon.COMFluvon11.service"));
    ASSERT_TRUE(service.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(service.readAll())
                    .contains(QStringLiteral("Exec=") + QFileInfo(folder + QStringLiteral("COMFluvon")).canonicalFilePath()))
        << "the bus starts the installed server";
    const QStringList before = Listing(prefix);

    // A user of the installation: folders of the test's own; the only
    // data folder besides the system's is the prefix's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"home", "data", "config", "config-system", "runtime"})
        ASSERT_TRUE(QDir().mkpath(work.filePath(QString::fromLatin1(name))));
    QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), work.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), prefix + QStringLiteral("/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), work.filePath(QStringLiteral("config-system")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("WORK"), work.path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("FLUVON_PRIVATE_SESSION_BUS"));
    env.remove(QStringLiteral("FLUVON_TEST_SETTINGS_FOLDERS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(session, {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
                           QString::fromLatin1(cScript)});
    const QString kvFile = work.filePath(QStringLiteral("kv"));
    const bool sized = WaitFor(
        [&] { return QFile(kvFile).size() > 0 || client.state() == QProcess::NotRunning; }, 120000);
    QFile kv(kvFile);
    const QString value = kv.open(QIODevice::ReadOnly) ? QString::fromUtf8(kv.readAll()).trimmed() : QString();
    // The picture of the screen with the installed server's window.
    QCoreApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("InstalledServerControlValve.png"))));
    QFile(work.filePath(QStringLiteral("pictured"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(client.waitForFinished(TestWait::Deadline()));
    const QByteArray output = client.readAll();
    ASSERT_TRUE(sized) << output.toStdString();
    EXPECT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(value.startsWith(QStringLiteral("(18.0162"))) << value.toStdString() << "\n"
                                                              << output.toStdString();
    // The server wrote its settings, associations and registrations for the
    // user, nothing below the prefix.
    const QStringList after = Listing(prefix);
    QStringList changed;
    for (const QString& line : after)
        if (!before.contains(line)) changed << QStringLiteral("+ ") + line;
    for (const QString& line : before)
        if (!after.contains(line)) changed << QStringLiteral("- ") + line;
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

} // namespace InstalledServerOnDisplayTest
