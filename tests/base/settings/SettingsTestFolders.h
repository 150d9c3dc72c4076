// Test folders for stored settings: points the XDG config home and config
// dirs into a fresh temporary folder and restores them afterwards. The
// first XDG data folder, which takes the machine-wide templates, lies there
// as well; the folders after it stay, for what the system keeps in them.
// The data home (the user's copy of the help that authoring works on) lies
// there too, so that no test writes the user's own.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class TSettingsTestFolders {
public:
    TSettingsTestFolders()
        : fOldHome(qgetenv("XDG_CONFIG_HOME")), fOldDirs(qgetenv("XDG_CONFIG_DIRS")),
          fHadHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          fHadDirs(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS")),
          fOldDataDirs(qgetenv("XDG_DATA_DIRS")),
          fHadDataDirs(qEnvironmentVariableIsSet("XDG_DATA_DIRS")),
          fOldDataHome(qgetenv("XDG_DATA_HOME")),
          fHadDataHome(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(User()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(UserData()));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Machine()));
        const QByteArray system =
            fOldDataDirs.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : fOldDataDirs;
        qputenv("XDG_DATA_DIRS", QFile::encodeName(MachineData()) + ':' + system);
    }
    ~TSettingsTestFolders() {
        Restore("XDG_CONFIG_HOME", fHadHome, fOldHome);
        Restore("XDG_CONFIG_DIRS", fHadDirs, fOldDirs);
        Restore("XDG_DATA_DIRS", fHadDataDirs, fOldDataDirs);
        Restore("XDG_DATA_HOME", fHadDataHome, fOldDataHome);
    }
    TSettingsTestFolders(const TSettingsTestFolders&) = delete;
    TSettingsTestFolders& operator=(const TSettingsTestFolders&) = delete;

    QString Root() const { return fDir.path(); }
    QString User() const { return fDir.path() + QStringLiteral("/user"); }
    QString Machine() const { return fDir.path() + QStringLiteral("/machine"); }
    QString MachineData() const { return fDir.path() + QStringLiteral("/machine-data"); }
    QString UserData() const { return fDir.path() + QStringLiteral("/user-data"); }

private:
    static void Restore(const char* name, bool had, const QByteArray& value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QTemporaryDir fDir;
    QByteArray fOldHome;
    QByteArray fOldDirs;
    bool fHadHome;
    bool fHadDirs;
    QByteArray fOldDataDirs;
    bool fHadDataDirs;
    QByteArray fOldDataHome;
    bool fHadDataHome;
};

inline QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the folder when needed.
inline void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}
