// Bus activation folders of the test's own: XDG_DATA_HOME and XDG_DATA_DIRS
// point into temporary folders while the test runs.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Saves both search variables before each test and puts them back after it, while Write fills the
// two folders, which are deleted with the fixture object.
class ActivationFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fUser.isValid() && fSystem.isValid());
        fOldHome = qgetenv("XDG_DATA_HOME");
        fOldDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", fUser.path().toLocal8Bit());
        // Earlier folders take precedence, so a file in fSystem hides its namesake under
        // /usr/share, which stays searchable.
        qputenv("XDG_DATA_DIRS", (fSystem.path() + QStringLiteral(":/usr/share")).toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", fOldHome);
        qputenv("XDG_DATA_DIRS", fOldDirs);
    }
    static void Write(const QString& File, const QByteArray& Text) {
        // QFile::open creates no missing parent folders.
        QDir().mkpath(QFileInfo(File).path());
        QFile f(File);
        // A failure here returns from Write only; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
    }

    QTemporaryDir fUser;
    QTemporaryDir fSystem;
    QByteArray fOldHome;
    QByteArray fOldDirs;
};
