#include "base/text/StrFuncFiles.h"
#include "base/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace StrFunc;

namespace {

constexpr QChar BS = u'\\';

void touch(const QString& path, const QByteArray& bytes = QByteArray()) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// ---- Cleaning names ----

TEST(StrFuncFiles, ValidFileNameReplacesForbiddenAndOptionalCharacters) {
    EXPECT_EQ(ValidFileName(QStringLiteral("a\"b*c/d:e<f>g?h\\i|j")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(ValidFileName(QStringLiteral("a:b#c"), false, false, true), QStringLiteral("a_b_c"));
    EXPECT_EQ(ValidFileName(QStringLiteral("a:b#c")), QStringLiteral("a_b#c"));
    EXPECT_EQ(ValidFileName(QStringLiteral("'[x]%&="), true, false, false),
              QStringLiteral("__x_%&="));
    EXPECT_EQ(ValidFileName(QStringLiteral("'[x]%&="), false, true, false),
              QStringLiteral("'[x]___"));
    EXPECT_TRUE(IsValidFileName(QStringLiteral("Größe [1] #2.txt")));
    EXPECT_FALSE(IsValidFileName(QStringLiteral("a?.txt")));
}

TEST(StrFuncFiles, ExcelSheetNamesAreShortAndClean) {
    const QString forty(40, u'x');
    EXPECT_EQ(ValidExcelSheetName(forty).size(), 31);
    EXPECT_FALSE(IsValidExcelSheetName(QString(32, u'x')));
    EXPECT_TRUE(IsValidExcelSheetName(QString(31, u'x')));
    EXPECT_EQ(ValidExcelSheetName(QStringLiteral("'a*b/c?d[e\\f]g'")),
              QStringLiteral("_a_b_c_d_e_f_g'"));
    EXPECT_TRUE(IsValidExcelSheetName(QStringLiteral("a'b:c")));
}

TEST(StrFuncFiles, ConvertToFileAndSheetNameSpellOutUmlauts) {
    EXPECT_EQ(ConvertToFN(QStringLiteral("Größe: Ä?")), QStringLiteral("Groesse_ Ae_"));
    const QString longName = QStringLiteral("Übersicht ") + QString(30, u'y');
    EXPECT_EQ(ConvertToSheetName(longName),
              (QStringLiteral("Uebersicht ") + QString(30, u'y')).left(31));
}

// ---- Parts of names ----

TEST(StrFuncFiles, MakeFilePathAndNoBS) {
    EXPECT_EQ(MakeFilePath(QString()), QString());
    EXPECT_EQ(MakeFilePath(QStringLiteral("C:\\x"), BS), QStringLiteral("C:\\x\\"));
    EXPECT_EQ(MakeFilePath(QStringLiteral("C:\\x\\"), BS), QStringLiteral("C:\\x\\"));
    EXPECT_EQ(MakeFilePath(QStringLiteral("/x")), QStringLiteral("/x/"));
    EXPECT_EQ(NoBS(QStringLiteral("C:\\x\\\\"), BS), QStringLiteral("C:\\x"));
    EXPECT_EQ(NoBS(QStringLiteral("/x//")), QStringLiteral("/x"));
}

TEST(StrFuncFiles, LastPathPartKeepsSeparators) {
    EXPECT_EQ(LastPathPart(QStringLiteral("C:\\a\\b"), BS), QStringLiteral("\\b"));
    EXPECT_EQ(LastPathPart(QStringLiteral("C:\\a\\b\\"), BS), QStringLiteral("\\b\\"));
    EXPECT_EQ(LastPathPart(QStringLiteral("/a/b/")), QStringLiteral("/b/"));
    EXPECT_EQ(LastPathPart(QStringLiteral("abc")), QString());
    EXPECT_EQ(LastPathPart(QString()), QString());
}

TEST(StrFuncFiles, CutPathRemovesComponentsFromTheEnd) {
    EXPECT_EQ(CutPath(QStringLiteral("C:\\a\\b\\c"), 2, BS), QStringLiteral("C:\\a"));
    EXPECT_EQ(CutPath(QStringLiteral("C:\\a\\b\\c\\"), 1, BS), QStringLiteral("C:\\a\\b"));
    EXPECT_EQ(CutPath(QStringLiteral("/a/b/c"), 1), QStringLiteral("/a/b"));
    EXPECT_EQ(CutPath(QStringLiteral("/a/b/c"), 3), QString());
    EXPECT_EQ(CutPath(QStringLiteral("/a/b/c"), 4), QString());
    EXPECT_EQ(CutPath(QStringLiteral("/a/b/c"), 0), QString());
}

TEST(StrFuncFiles, ExtensionsAreRemovedAddedAndChanged) {
    EXPECT_EQ(DelFileExt(QStringLiteral("a.TXT"), QStringLiteral("txt")), QStringLiteral("a"));
    EXPECT_EQ(DelFileExt(QStringLiteral("a.doc"), QStringLiteral(".txt")), QStringLiteral("a.doc"));
    EXPECT_EQ(DelFileExt(QStringLiteral("a.doc"), QString()), QStringLiteral("a"));
    EXPECT_EQ(DelFileExt(QStringLiteral("/d.x/a"), QString()), QStringLiteral("/d.x/a"));
    EXPECT_EQ(DelFileExt(QStringLiteral("C:\\d.x\\a"), QString(), BS),
              QStringLiteral("C:\\d.x\\a"));
    EXPECT_EQ(AddFileExt(QStringLiteral("a.CDS"), QStringLiteral(".cds")), QStringLiteral("a.CDS"));
    EXPECT_EQ(AddFileExt(QStringLiteral("a"), QStringLiteral("cds")), QStringLiteral("a.cds"));
    EXPECT_EQ(AddFileExt(QStringLiteral("a"), QString()), QStringLiteral("a."));
    EXPECT_EQ(AddFileExt(QStringLiteral("a."), QString()), QStringLiteral("a."));
    EXPECT_EQ(ChgFileExt(QStringLiteral("a.txt"), QStringLiteral("html")),
              QStringLiteral("a.html"));
    EXPECT_EQ(ChgFileExt(QStringLiteral("a"), QStringLiteral(".html")), QStringLiteral("a.html"));
    EXPECT_TRUE(IsSameFileExt(QStringLiteral(".TXT"), QStringLiteral("txt")));
    EXPECT_FALSE(IsSameFileExt(QStringLiteral("txt"), QStringLiteral("doc")));
}

TEST(StrFuncFiles, NameParts) {
    EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("/x/y/a.txt"), QString()), QStringLiteral("a"));
    EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("C:\\y\\a.txt"), QStringLiteral("doc"), BS),
              QStringLiteral("a.txt"));
    EXPECT_EQ(ExtractFileNoExt(QStringLiteral("sub/a.txt"), QString()),
              QDir::currentPath() + QStringLiteral("/sub/a"));
    EXPECT_EQ(ExtractFileNoExt(QStringLiteral("C:\\x\\..\\y\\a.txt"), QString(), BS),
              QStringLiteral("C:\\y\\a"));
    EXPECT_EQ(FQExtractFileName(QStringLiteral("http://host/dir/file.pdf"), BS),
              QStringLiteral("file.pdf"));
    EXPECT_EQ(FQExtractFileName(QStringLiteral("C:\\dir\\file.pdf"), BS),
              QStringLiteral("file.pdf"));
    EXPECT_EQ(FQExtractFileName(QStringLiteral("/dir/file.pdf")), QStringLiteral("file.pdf"));
    EXPECT_EQ(FQExtractFileExt(QStringLiteral("http://host/dir/file.pdf"), BS),
              QStringLiteral(".pdf"));
    EXPECT_EQ(FQExtractFileNameNoExt(QStringLiteral("http://host/file.pdf"), QString(), BS),
              QStringLiteral("file"));
    EXPECT_EQ(FileNameSlash(QStringLiteral("a/b\\c"), true), QStringLiteral("a\\b\\c"));
    EXPECT_EQ(FileNameSlash(QStringLiteral("a/b\\c"), false), QStringLiteral("a/b/c"));
}

// ---- Joining and comparing ----

TEST(StrFuncFiles, ConcatPathJoinsWithOneSeparator) {
    EXPECT_EQ(ConcatPath(QStringLiteral("C:\\d"), QStringLiteral("\\x.cds"), false, BS),
              QStringLiteral("C:\\d\\x.cds"));
    EXPECT_EQ(ConcatPath(QStringLiteral("C:\\d\\"), QStringLiteral("x.cds"), false, BS),
              QStringLiteral("C:\\d\\x.cds"));
    EXPECT_EQ(ConcatPath(QString(), QStringLiteral("x"), false), QStringLiteral("x"));
    EXPECT_EQ(ConcatPath(QStringLiteral("/d"), QStringLiteral("//x.cds"), false),
              QStringLiteral("/d/x.cds"));
}

TEST(StrFuncFiles, FullFileNameNameOnlyAndStripFolder) {
    // StripFolder drops sub-folders below Folder as well.
    EXPECT_EQ(FullFileName(QStringLiteral("/d"), QStringLiteral("/d/sub/x.cds"), false, true),
              QStringLiteral("/d/x.cds"));
    EXPECT_EQ(FullFileName(QStringLiteral("/d"), QStringLiteral("/e/x.cds"), false, true),
              QStringLiteral("/d/e/x.cds"));
    EXPECT_EQ(FullFileName(QStringLiteral("/d"), QStringLiteral("/e/x.cds"), true, false),
              QStringLiteral("/d/x.cds"));
    EXPECT_EQ(FullFileName(QStringLiteral("C:\\d"), QStringLiteral("E:x.cds"), true, false, BS),
              QStringLiteral("C:\\d\\x.cds"));
}

TEST(StrFuncFiles, UnConcatPathStripsBaseIgnoringCase) {
    EXPECT_EQ(UnConcatPath(QStringLiteral("/Base"), QStringLiteral("/base/sub/x"), true),
              QStringLiteral("sub/x"));
    EXPECT_EQ(UnConcatPath(QStringLiteral("C:\\Ä"), QStringLiteral("c:\\ä\\x"), true, BS),
              QStringLiteral("x"));
    EXPECT_EQ(UnConcatPath(QStringLiteral("/Base"), QStringLiteral("/base/sub/x"), false),
              QStringLiteral("base/sub/x"));
    EXPECT_EQ(UnConcatPath(QStringLiteral("/other"), QStringLiteral("/base/x"), true),
              QStringLiteral("base/x"));
}

TEST(StrFuncFiles, RelPathWithBackslashes) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case withBackslash[] = {
        {"C:\\a\\b\\f.txt", "C:\\a\\c\\", "..\\b\\f.txt"},
        {"C:\\a\\c\\f.txt", "C:\\a\\c\\", "f.txt"},
        {"C:\\a\\b\\f.txt", "C:\\a\\c\\d\\", "..\\..\\b\\f.txt"},
        {"C:/a/b/f.txt", "C:\\a\\c\\", "..\\b\\f.txt"},
        {"D:\\x\\f.txt", "C:\\a\\", "D:\\x\\f.txt"},
        // Components that only begin alike are different folders.
        {"C:\\a\\bx\\f.txt", "C:\\a\\by\\", "..\\bx\\f.txt"},
    };
    for (const Case& c : withBackslash)
        EXPECT_EQ(RelPath(QString::fromUtf8(c.path), QString::fromUtf8(c.base), true),
                  QString::fromUtf8(c.expected))
            << c.path << " from " << c.base;
}

TEST(StrFuncFiles, RelPathWithSlashes) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b/f.txt", "/a/c/", "../b/f.txt"},      {"/a/b/f.txt", "/a/", "b/f.txt"},
        {"/a/b/f.txt", "/a/c/d/", "../../b/f.txt"}, {"/a/bx/f.txt", "/a/by/", "../bx/f.txt"},
        {"/a/b/f.txt", "/x/", "../a/b/f.txt"},      {"\\a\\b\\f.txt", "/a/c/", "../b/f.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelPath(QString::fromUtf8(c.path), QString::fromUtf8(c.base)),
                  QString::fromUtf8(c.expected))
            << c.path << " from " << c.base;
}

TEST(StrFuncFiles, PathAbsToRelAndBack) {
    EXPECT_EQ(PathAbsToRel(QStringLiteral("/a/b/f.txt"), QStringLiteral("/a/c")),
              QStringLiteral("../b/f.txt"));
    EXPECT_EQ(PathAbsToRel(QStringLiteral("/a/c/f.txt"), QStringLiteral("/a/c/")),
              QStringLiteral("f.txt"));
    EXPECT_EQ(PathAbsToRel(QStringLiteral("C:\\a\\b\\f.txt"), QStringLiteral("C:\\a\\c"), BS),
              QStringLiteral("..\\b\\f.txt"));
    EXPECT_EQ(PathAbsToRel(QStringLiteral("D:\\b\\f.txt"), QStringLiteral("C:\\a"), BS),
              QStringLiteral("D:\\b\\f.txt"));
    EXPECT_EQ(PathAbsToRel(QStringLiteral("/a/f.txt"), QString()), QStringLiteral("/a/f.txt"));
    EXPECT_EQ(PathRelToAbs(QStringLiteral("../b/f.txt"), QStringLiteral("/a/c")),
              QStringLiteral("/a/b/f.txt"));
    EXPECT_EQ(PathRelToAbs(QStringLiteral("./f.txt"), QStringLiteral("/a/c/")),
              QStringLiteral("/a/c/f.txt"));
    EXPECT_EQ(PathRelToAbs(QStringLiteral("..\\b\\f.txt"), QStringLiteral("C:\\a\\c\\"), BS),
              QStringLiteral("C:\\a\\b\\f.txt"));
}

TEST(StrFuncFiles, IsSamePathNormalisesBothNames) {
    EXPECT_TRUE(IsSamePath(QStringLiteral("/tmp/X/"), QStringLiteral("/tmp/x")));
    EXPECT_TRUE(IsSamePath(QStringLiteral("file:///tmp/a"), QStringLiteral("/tmp/a/")));
    EXPECT_TRUE(IsSamePath(QStringLiteral("\\tmp\\a"), QStringLiteral("/tmp/a")));
    EXPECT_TRUE(IsSamePath(QStringLiteral("/tmp/a/../b"), QStringLiteral("/tmp/b")));
    EXPECT_TRUE(IsSamePath(QStringLiteral("sub"), QDir::currentPath() + QStringLiteral("/sub")));
    EXPECT_FALSE(IsSamePath(QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")));
}

TEST(StrFuncFiles, IsSamePathFollowsLinks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    EXPECT_TRUE(
        IsSamePath(dir.filePath(QStringLiteral("link")), dir.filePath(QStringLiteral("real"))));
    EXPECT_TRUE(IsSameFile(dir.filePath(QStringLiteral("link/a.cds")),
                           dir.filePath(QStringLiteral("real/A.CDS"))));
}

TEST(StrFuncFiles, IsSameFileComparesFolderAndName) {
    EXPECT_TRUE(IsSameFile(QStringLiteral("/t/A.txt"), QStringLiteral("/T/a.TXT")));
    EXPECT_TRUE(IsSameFile(QStringLiteral("file:///t/a.txt"), QStringLiteral("\\t\\a.txt")));
    EXPECT_FALSE(IsSameFile(QStringLiteral("/t/a.txt"), QStringLiteral("/t/b.txt")));
    EXPECT_FALSE(IsSameFile(QStringLiteral("/t/x/a.txt"), QStringLiteral("/t/y/a.txt")));
}

// ---- Files on disk ----

class StrFuncFilesDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString path(const QString& name) const { return fDir.filePath(name); }
    QTemporaryDir fDir;
};

TEST_F(StrFuncFilesDisk, FileExistsWildcardMatchesIgnoringCase) {
    touch(path(QStringLiteral("a.cds")));
    QDir(fDir.path()).mkdir(QStringLiteral("folder.dir"));
    EXPECT_TRUE(FileExistsWildcard(path(QStringLiteral("*.cds"))));
    EXPECT_TRUE(FileExistsWildcard(path(QStringLiteral("*.CDS"))));
    EXPECT_TRUE(FileExistsWildcard(path(QStringLiteral("*.dir"))));
    EXPECT_FALSE(FileExistsWildcard(path(QStringLiteral("*.xyz"))));
    EXPECT_TRUE(FileExistsWildcard(path(QStringLiteral("a.cds"))));
    EXPECT_TRUE(FileExistsWildcard(path(QStringLiteral("A.CDS"))));
    // Without a wildcard only files count.
    EXPECT_FALSE(FileExistsWildcard(path(QStringLiteral("folder.dir"))));
    EXPECT_FALSE(FileExistsWildcard(path(QStringLiteral("b.cds"))));
}

TEST_F(StrFuncFilesDisk, ExistingFileNameFindsTheSpellingOnDisk) {
    touch(path(QStringLiteral("Header.html")));
    QDir(fDir.path()).mkdir(QStringLiteral("folder.html"));
    EXPECT_EQ(ExistingFileName(path(QStringLiteral("Header.html"))),
              path(QStringLiteral("Header.html")));
    EXPECT_EQ(ExistingFileName(path(QStringLiteral("HEADER.HTML"))),
              path(QStringLiteral("Header.html")));
    EXPECT_TRUE(ExistingFileName(path(QStringLiteral("footer.html"))).isEmpty());
    EXPECT_TRUE(ExistingFileName(path(QStringLiteral("Folder.html"))).isEmpty());
    EXPECT_TRUE(ExistingFileName(QString()).isEmpty());
}

TEST_F(StrFuncFilesDisk, ResolvedFileNameTakesTheSpellingOnDisk) {
    touch(path(QStringLiteral("ControlValve.CHM")));
    EXPECT_EQ(ResolvedFileName(path(QStringLiteral("controlvalve.chm"))),
              path(QStringLiteral("ControlValve.CHM")));
    EXPECT_EQ(ResolvedFileName(path(QStringLiteral("ControlValve.CHM"))),
              path(QStringLiteral("ControlValve.CHM")));
    // A name no entry matches, also in a missing folder, stays as it was.
    EXPECT_EQ(ResolvedFileName(path(QStringLiteral("Other.chm"))),
              path(QStringLiteral("Other.chm")));
    EXPECT_EQ(ResolvedFileName(path(QStringLiteral("no/controlvalve.chm"))),
              path(QStringLiteral("no/controlvalve.chm")));
    EXPECT_EQ(ResolvedFileName(QString()), QString());
}

TEST_F(StrFuncFilesDisk, ExtractFileDirExistsClimbsToAnExistingFolder) {
    QDir(fDir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_EQ(ExtractFileDirExists(path(QStringLiteral("sub/f.txt"))), path(QStringLiteral("sub")));
    EXPECT_EQ(ExtractFileDirExists(path(QStringLiteral("sub/no/deeper/f.txt"))),
              path(QStringLiteral("sub")));
    EXPECT_EQ(ExtractFileDirExists(QStringLiteral("C:\\no\\such\\f.txt"), BS),
              QStringLiteral("C:"));
    EXPECT_EQ(ExtractFileDirExists(QStringLiteral("/nosuchfolder/x/f.txt")),
              QStringLiteral("/nosuchfolder"));
}

TEST_F(StrFuncFilesDisk, UniqueFileNameCountsUp) {
    EXPECT_EQ(UniqueFileName(QStringLiteral("a.txt"), fDir.path()), path(QStringLiteral("a.txt")));
    touch(path(QStringLiteral("a.txt")));
    EXPECT_EQ(UniqueFileName(QStringLiteral("a.txt"), fDir.path()),
              path(QStringLiteral("a (1).txt")));
    touch(path(QStringLiteral("a (1).txt")));
    EXPECT_EQ(UniqueFileName(QStringLiteral("a.txt"), fDir.path()),
              path(QStringLiteral("a (2).txt")));
    EXPECT_EQ(UniqueFileName(QStringLiteral("a.txt"), fDir.path(), u'{'),
              path(QStringLiteral("a {1}.txt")));
    EXPECT_EQ(UniqueFileName(QStringLiteral("a.txt"), fDir.path(), u'<'),
              path(QStringLiteral("a <1].txt")));
    // Another spelling of an existing name is taken as well.
    EXPECT_EQ(UniqueFileName(QStringLiteral("A.TXT"), fDir.path()),
              path(QStringLiteral("A (2).TXT")));
}

TEST(StrFuncFiles, FileNameOfCopy) {
    EXPECT_EQ(FileNameOfCopy(QStringLiteral("a.cds")), QStringLiteral("a - Kopie.cds"));
    EXPECT_EQ(FileNameOfCopy(QStringLiteral("/x/a.b.cds")), QStringLiteral("/x/a.b - Kopie.cds"));
    EXPECT_EQ(FileNameOfCopy(QStringLiteral("C:\\x\\a"), BS), QStringLiteral("C:\\x\\a - Kopie"));
}

TEST(StrFuncFiles, TemporaryNames) {
    const QString temp = QDir::tempPath() + u'/';
    const QString file = FQGetTempFileName(QStringLiteral("fq"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.startsWith(temp + QStringLiteral("fq")));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(QFileInfo(file).size(), 0);
    QFile::remove(file);

    // A prefix cannot lead out of the temporary folder.
    const QString escaped = FQGetTempFileName(QStringLiteral("../x"));
    ASSERT_FALSE(escaped.isEmpty());
    EXPECT_EQ(QFileInfo(escaped).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QFile::remove(escaped);

    const QString folder = FQTempFolder(true);
    EXPECT_EQ(folder.size(), temp.size() + 12);
    EXPECT_TRUE(folder.startsWith(temp));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QDir(folder).removeRecursively();
    const QString notCreated = FQTempFolder(false);
    EXPECT_FALSE(QFileInfo::exists(notCreated));

    const QString name = FQTempFileName(QStringLiteral("pre"), QStringLiteral("cds"));
    EXPECT_TRUE(name.startsWith(temp + QStringLiteral("pre")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".cds")));
    EXPECT_EQ(name.size(), temp.size() + 3 + 12 + 4);
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(StrFuncFilesDisk, StringToFileWritesUtf8WithBomAndCrLf) {
    const QString f = path(QStringLiteral("t.txt"));
    touch(f, "old content that is longer");
    StringToFile(QStringLiteral("ä\nb\r\nc"), f);
    EXPECT_EQ(readBytes(f), QByteArray("\xEF\xBB\xBF\xC3\xA4\r\nb\r\nc\r\n"));
    EXPECT_EQ(FileToString(f), QStringLiteral("ä\r\nb\r\nc\r\n"));
    StringToFile(QString(), f);
    EXPECT_EQ(readBytes(f), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(StrFuncFilesDisk, FileToStringFollowsTheByteOrderMark) {
    const QString ansi = path(QStringLiteral("ansi.txt"));
    touch(ansi, "\xE4\xF6\xFC\x80\nx");
    EXPECT_EQ(FileToString(ansi), QStringLiteral("äöü€\r\nx\r\n"));
    const QString utf16 = path(QStringLiteral("utf16.txt"));
    touch(utf16, QByteArray("\xFF\xFE"
                            "a\0\r\0\n\0\xE4\0",
                            10));
    EXPECT_EQ(FileToString(utf16), QStringLiteral("a\r\nä\r\n"));
    const QString empty = path(QStringLiteral("empty.txt"));
    touch(empty);
    EXPECT_EQ(FileToString(empty), QString());
    EXPECT_THROW(FileToString(path(QStringLiteral("missing.txt"))), EFOpenError);
    EXPECT_THROW(StringToFile(QStringLiteral("x"), path(QStringLiteral("no/such/dir/x.txt"))),
                 EFOpenError);
}

// ---- Database folder search ----

TEST_F(StrFuncFilesDisk, GetDBPathPrefersTheDialogFolderThenPath) {
    QDir(fDir.path()).mkdir(QStringLiteral("a"));
    QDir(fDir.path()).mkdir(QStringLiteral("b"));
    touch(path(QStringLiteral("a/db.cds")));
    touch(path(QStringLiteral("b/db.cds")));

    TFileDialogData dialog{QStringLiteral("old/db.cds"), path(QStringLiteral("a"))};
    QString where = path(QStringLiteral("b"));
    bool usedDefault = true;
    EXPECT_TRUE(GetDBPath(dialog, where, false, usedDefault, QString(), false, true));
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(where, path(QStringLiteral("a")));
    EXPECT_EQ(dialog.FileName, path(QStringLiteral("a")));

    TFileDialogData second{QStringLiteral("db.cds"), QString()};
    where = path(QStringLiteral("b"));
    EXPECT_TRUE(GetDBPathNoDefault(second, where, false));
    EXPECT_EQ(where, path(QStringLiteral("b")));
    EXPECT_EQ(second.FileName, path(QStringLiteral("b")));

    TFileDialogData wildcard{QStringLiteral("*.CDS"), QString()};
    where = path(QStringLiteral("b"));
    EXPECT_TRUE(GetDBPathNoDefault(wildcard, where, false, QString(), true));
    EXPECT_FALSE(GetDBPathNoDefault(wildcard, where, false, QString(), false));
}

TEST_F(StrFuncFilesDisk, GetDBPathWithoutDefaultChangesNothingWhenNotFound) {
    TFileDialogData dialog{QStringLiteral("x/db.cds"), path(QStringLiteral("none"))};
    QString where = fDir.path();
    bool usedDefault = true;
    EXPECT_FALSE(GetDBPath(dialog, where, true, usedDefault, QString(), false, false));
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(where, fDir.path());
    EXPECT_EQ(dialog.FileName, QStringLiteral("x/db.cds"));
    EXPECT_EQ(dialog.InitialDir, path(QStringLiteral("none")));
}

TEST_F(StrFuncFilesDisk, GetDBPathWithEmptyFileNameIgnoresPath) {
    touch(path(QStringLiteral("db.cds")));
    TFileDialogData dialog{QString(), fDir.path()};
    QString where = fDir.path();
    EXPECT_FALSE(GetDBPath(dialog, where, true));
    EXPECT_EQ(where, fDir.path());
    EXPECT_EQ(dialog.FileName, QString());
}

TEST(StrFuncFiles, GetDBPathFallsBackToTheProgramFolder) {
    const QString program = MakeFilePath(QCoreApplication::applicationDirPath());
    QTemporaryDir sub(program + QStringLiteral("dbsubXXXXXX"));
    ASSERT_TRUE(sub.isValid());
    touch(sub.filePath(QStringLiteral("db.cds")));
    const QString subFolder = QFileInfo(sub.path()).fileName() + u'/';

    TFileDialogData dialog{QStringLiteral("db.cds"), QString()};
    QString where;
    bool usedDefault = false;
    EXPECT_TRUE(GetDBPath(dialog, where, false, usedDefault, subFolder, false, true));
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(where, program + subFolder);
    EXPECT_EQ(dialog.InitialDir, program + subFolder);
    EXPECT_EQ(dialog.FileName, program + subFolder);

    // Not found below the program: the dialog starts in the program folder.
    TFileDialogData missing{QStringLiteral("some/none.cds"), QString()};
    where.clear();
    EXPECT_FALSE(GetDBPath(missing, where, false, usedDefault, subFolder, false, true));
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(missing.InitialDir, program);
    EXPECT_EQ(missing.FileName, QStringLiteral("some/"));
}

TEST(StrFuncFiles, GetDBPathAcceptsTheDialogFolderAfterTheDefaultFailed) {
    const QString program = MakeFilePath(QCoreApplication::applicationDirPath());
    QTemporaryFile db(program + QStringLiteral("dbXXXXXX.cds"));
    ASSERT_TRUE(db.open());
    const QString name = QFileInfo(db.fileName()).fileName();

    TFileDialogData dialog{name, QString()};
    QString where;
    bool usedDefault = false;
    EXPECT_TRUE(
        GetDBPath(dialog, where, true, usedDefault, QStringLiteral("no-such-sub/"), false, true));
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(dialog.FileName, program);
}
