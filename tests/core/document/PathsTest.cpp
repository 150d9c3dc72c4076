/*
 * Checks that the program's folders resolve to the expected absolute paths with a closing slash,
 * and that the scheme folder comes into being when first asked for. The cases work on the real
 * program folder, the process environment and the base of the shipped templates, which other tests
 * of the same program also see. What they change there is therefore set again before the last case
 * ends.
 */
#include "core/document/Paths.h"
#include "tests/core/NoShippedDatabases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(Paths, ExePathIsTheProgramFolderWithDelimiter) {
    const QString path = Paths::GetExePath();
    ASSERT_TRUE(path.endsWith(u'/'));
    // Canonical paths drop the closing slash and resolve links, so two spellings of one folder
    // compare equal.
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
}

TEST(Paths, SchemeFoldersAreCreatedBesideTheProgram) {
    const QString expected = Paths::GetExePath() + QStringLiteral("Schemata/");
    // Only an empty folder is removed, so nothing of value is lost.
    QDir().rmdir(expected);
    // rmdir leaves a folder with content alone. The test then stops here, because the creation
    // below could not be shown.
    ASSERT_FALSE(QFileInfo::exists(expected));

    EXPECT_EQ(Paths::GetBasicUnitPath(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(Paths::GetSigniPath(), expected);
    EXPECT_EQ(Paths::GetAddDataTempPath(), expected);
    EXPECT_EQ(Paths::GetLineDesignPath(), expected);
}

TEST(Paths, TheMachineWideFolderLiesBelowTheFirstAbsoluteDataFolder) {
    const QByteArray before = qgetenv("XDG_DATA_DIRS");
    // qgetenv gives an empty array both for an unset and for an empty variable. This flag keeps
    // the two apart for the restoring at the end.
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    struct TCase {
        const char* DataDirs; // nullptr: not set
        const char* Expected;
    } cases[] = {
        {nullptr, "/usr/local/share/fluvon/"},
        {"", "/usr/local/share/fluvon/"},
        {"/srv/daten:/usr/share", "/srv/daten/fluvon/"},
        {"/srv/daten/:/usr/share", "/srv/daten/fluvon/"},
        {"::/opt/a", "/opt/a/fluvon/"},
        // A relative entry is no folder of the standard: it is passed over.
        {"daten:../x:/opt/b", "/opt/b/fluvon/"},
        {"daten", "/usr/local/share/fluvon/"},
    };
    for (const TCase& c : cases) {
        if (c.DataDirs)
            qputenv("XDG_DATA_DIRS", c.DataDirs);
        else
            qunsetenv("XDG_DATA_DIRS");
        EXPECT_EQ(Paths::GetMachineDataPath(), QString::fromLatin1(c.Expected))
            << (c.DataDirs ? c.DataDirs : "(unset)");
        EXPECT_EQ(Paths::GetMachineTemplatePath(),
                  QString::fromLatin1(c.Expected) + QStringLiteral("Templates/"));
    }
    if (had)
        qputenv("XDG_DATA_DIRS", before);
    else
        qunsetenv("XDG_DATA_DIRS");
    // The shipped templates stay beside the program, unless a test program
    // names another folder for it.
    Paths::SetShippedTemplateBase(QString());
    EXPECT_EQ(Paths::GetShippedTemplatePath(), Paths::GetExePath() + QStringLiteral("Templates/"));
    Paths::SetShippedTemplateBase(QStringLiteral("/tmp/ohne"));
    EXPECT_EQ(Paths::GetShippedTemplatePath(), QStringLiteral("/tmp/ohne/Templates/"));
    NoShippedDatabases::Install();
}

} // namespace
