#include "core/document/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(Paths, ExePathIsTheProgramFolderWithDelimiter) {
    const QString path = Paths::GetExePath();
    ASSERT_TRUE(path.endsWith(u'/'));
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
}

TEST(Paths, SchemeFoldersAreCreatedBesideTheProgram) {
    const QString expected = Paths::GetExePath() + QStringLiteral("Schemata/");
    // Only an empty folder is removed, so nothing of value is lost.
    QDir().rmdir(expected);
    ASSERT_FALSE(QFileInfo::exists(expected));

    EXPECT_EQ(Paths::GetBasicUnitPath(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(Paths::GetSigniPath(), expected);
    EXPECT_EQ(Paths::GetAddDataTempPath(), expected);
    EXPECT_EQ(Paths::GetLineDesignPath(), expected);
}

} // namespace
