// The folder of the databases that ship with the program, made for a test:
// a program folder below a temporary folder stands for the program's own in
// the loaders' default search, and its "Data/" holds the test's databases.
// Contents() gives every file below it with its bytes, to tell that nothing
// was written, locked or left there.
#pragma once

#include "base/text/StrFuncFiles.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

class TShippedDataFolder {
public:
    TShippedDataFolder() {
        fValid = fDir.isValid() && QDir().mkpath(Folder());
        StrFunc::SetProgramDataFolder(fDir.path() + QStringLiteral("/program/"));
    }
    ~TShippedDataFolder() { StrFunc::SetProgramDataFolder(QString()); }
    TShippedDataFolder(const TShippedDataFolder&) = delete;
    TShippedDataFolder& operator=(const TShippedDataFolder&) = delete;

    bool IsValid() const { return fValid; }
    QString Folder() const { return fDir.path() + QStringLiteral("/program/Data/"); }

    // Copies every file of the folder Source (a database the test saved
    // there) into the shipped folder.
    bool Fill(const QString& Source) const {
        for (const QString& name : QDir(Source).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(Folder() + name);
            if (!QFile::copy(QDir(Source).filePath(name), Folder() + name)) return false;
        }
        return true;
    }

    // Every file below the folder by its relative name, with its bytes.
    std::map<QString, QByteArray> Contents() const {
        std::map<QString, QByteArray> files;
        QDirIterator it(Folder(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            files[QDir(Folder()).relativeFilePath(path)] =
                file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        return files;
    }

    // The names of Contents, for a failure message.
    static QString Names(const std::map<QString, QByteArray>& Files) {
        QStringList names;
        for (const auto& [name, bytes] : Files)
            names << QStringLiteral("%1 (%2 bytes)").arg(name).arg(bytes.size());
        return names.join(QStringLiteral(", "));
    }

private:
    QTemporaryDir fDir;
    bool fValid = false;
};
