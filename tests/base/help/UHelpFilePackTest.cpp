/*
 * Tests a pack of help texts stored as one raw-deflated file. Its payload holds three kinds in
 * fixed order, ccx, hhp and hhc, and each kind is a text of name lines followed by one content
 * text per name line. The fixture gives its tests a temporary folder and an empty pack object.
 * Tests either build payloads by hand with Payload and WritePack or fill the pack through AddFile
 * and SaveToFile, then check the loaded lists, the lookups by name, the table of contents lines
 * and the errors raised. The last test uses the process-wide pack instead of the fixture.
 */
#include "base/help/UHelpFilePack.h"

#include "base/declarations/StreamFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/ZLib.h"
#include "base/text/StrFuncFiles.h"
#include "tests/base/rtl/FileSizeLimit.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using UHelpFilePack::RTHelpFiles;

namespace {

// Text() ends the last line with a line break even if the stored text had none, so expected values
// append this to the bare content.
const QString cCrLf = QStringLiteral("\r\n");

// A payload of texts as the pack stores them.
QByteArray Payload(const QStringList& Texts) {
    // Texts are written back to back, each with a four-byte length in front. There is no header or
    // count between kinds, so the caller must supply the right number of texts in the right order.
    TMemoryStream stream;
    for (const QString& text : Texts)
        StreamFunc::WriteStrToStream(text, stream);
    return stream.Bytes();
}

// Covers the cases the path builder must tell apart: a properties object before the list, A with B
// nested one level below it, an entry of another type, and C back on the outer level with its type
// in different letter case.
const QString cToc = QStringLiteral("<HTML><BODY>\r\n"
                                    "<OBJECT type=\"text/site properties\">\r\n"
                                    "<param name=\"ImageType\" value=\"Folder\">\r\n"
                                    "</OBJECT>\r\n"
                                    "<UL>\r\n"
                                    "<LI> <OBJECT type=\"text/sitemap\">\r\n"
                                    "<param name=\"Name\" value=\"A\">\r\n"
                                    "<param name=\"Local\" value=\"a.htm\">\r\n"
                                    "</OBJECT>\r\n"
                                    "<UL>\r\n"
                                    "<LI> <OBJECT type=\"text/sitemap\">\r\n"
                                    "<param name=\"Name\" value=\"B\">\r\n"
                                    "<param name=\"Local\" value=\"b.htm\">\r\n"
                                    "</OBJECT>\r\n"
                                    "</UL>\r\n"
                                    "<LI> <OBJECT type=\"text/other\">\r\n"
                                    "<param name=\"Name\" value=\"X\">\r\n"
                                    "<param name=\"Local\" value=\"x.htm\">\r\n"
                                    "</OBJECT>\r\n"
                                    "<LI> <OBJECT type=\"Text/Sitemap\">\r\n"
                                    "<param name=\"Name\" value=\"C\">\r\n"
                                    "<param name=\"Local\" value=\"c.htm\">\r\n"
                                    "</OBJECT>\r\n"
                                    "</UL>\r\n"
                                    "</BODY></HTML>\r\n");

// GoogleTest builds a new fixture object for each test, so neither the folder nor the pack carries
// anything over from one test to the next.
class HelpFilePackTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes to paths under a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString Path(const QString& Name) const { return fDir.filePath(Name); }
    // Writes Payload raw-deflated as the pack file Name.
    QString WritePack(const QByteArray& Data, const QString& Name = QStringLiteral("fq.hp")) {
        // Writing the same name again replaces the earlier pack, so a test that needs several
        // packs side by side passes its own names. The returned path lets the call stand directly
        // inside LoadFromFile.
        WriteWholeFile(Path(Name), ZLib::RawDeflate(Data));
        return Path(Name);
    }

    QTemporaryDir fDir;
    TRTHelpFiles fPack;
};

} // namespace

TEST_F(HelpFilePackTest, PackWithoutFilesHoldsThreeEmptyTexts) {
    fPack.SaveToFile(Path(QStringLiteral("fq.hp")));
    // Three empty name texts are three zero lengths of four bytes, 3 * 4 = 12 zero bytes. No
    // content texts follow, since there are no name lines.
    EXPECT_EQ(ZLib::RawInflate(ReadWholeFile(Path(QStringLiteral("fq.hp")))), QByteArray(12, '\0'));

    TRTHelpFiles loaded;
    // The file was saved as fq.hp, so this load also shows that the name is found regardless of
    // letter case, even where the file system distinguishes it.
    loaded.LoadFromFile(Path(QStringLiteral("FQ.HP")));
    EXPECT_FALSE(loaded.NoFileLoaded());
    EXPECT_EQ(loaded.CcxFileNames()->Count() + loaded.HhpFileNames()->Count() +
                  loaded.HhcFileNames()->Count(),
              0);
    EXPECT_TRUE(loaded.Ccx().empty() && loaded.Hhp().empty() && loaded.Hhc().empty());
}

TEST_F(HelpFilePackTest, MissingPackSetsNoFileLoadedAndKeepsTheLists) {
    // The four texts are the ccx names, the content for that single name, and the empty name texts
    // of hhp and hhc.
    fPack.LoadFromFile(WritePack(Payload({QStringLiteral("Hilfe/fluvon_A.ccx") + cCrLf,
                                          QStringLiteral("A=1") + cCrLf, QString(), QString()})));
    EXPECT_FALSE(fPack.NoFileLoaded());
    // A missing file raises nothing. It only sets the flag, and the lists from the previous load
    // stay usable, so a caller must ask NoFileLoaded to notice.
    fPack.LoadFromFile(Path(QStringLiteral("missing.hp")));
    EXPECT_TRUE(fPack.NoFileLoaded());
    ASSERT_NE(fPack.CcxOfFile(QStringLiteral("A")), nullptr);
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("A"))->Text(), QStringLiteral("A=1") + cCrLf);
    EXPECT_EQ(fPack.HhpOfFile(QStringLiteral("A")), nullptr);
}

TEST_F(HelpFilePackTest, NameLinesCountTheContentTexts) {
    // The first text has three name lines despite its mixed line breaks, so the next three texts
    // are ccx contents and the fifth is read as the hhp names. A miscount would shift every later
    // text into the wrong kind.
    fPack.LoadFromFile(WritePack(Payload({
        QStringLiteral("n1\r\nn2\nn3\r\n"),
        QStringLiteral("a\r\nb\r\n"),
        QString(),
        QStringLiteral("c"),
        // The help project kind follows.
        QStringLiteral("Hilfe/Source/ControlValve.hhp\r\n"),
        QStringLiteral("[OPTIONS]\r\nTitle=Regelventil\r\n"),
        QString(),
    })));
    ASSERT_EQ(fPack.Ccx().size(), 3u);
    EXPECT_EQ(fPack.CcxFileNames()->Count(), 3);
    EXPECT_EQ(fPack.Ccx()[0]->Count(), 2);
    // An empty content text still takes its place in the list, which keeps contents and names
    // matched by index.
    EXPECT_EQ(fPack.Ccx()[1]->Count(), 0);
    EXPECT_EQ(fPack.Ccx()[2]->Strings(0), QStringLiteral("c"));
    ASSERT_NE(fPack.HhpOfFile(QStringLiteral("ControlValve.hhp")), nullptr);
    EXPECT_EQ(fPack.HhpOfFile(QStringLiteral("ControlValve.hhp"))->Strings(1),
              QStringLiteral("Title=Regelventil"));
    EXPECT_TRUE(fPack.Hhc().empty());
}

TEST_F(HelpFilePackTest, DamagedPacksRaiseAndKeepWhatWasRead) {
    const QString good = WritePack(Payload({QStringLiteral("Hilfe/fluvon_A.ccx\r\n"),
                                            QStringLiteral("A=1\r\n"), QString(), QString()}));
    // Gives the pack a known state, with entry A, that the failing loads below can be checked
    // against.
    fPack.LoadFromFile(good);
    // Data that does not inflate.
    WriteWholeFile(Path(QStringLiteral("garbage.hp")), QByteArray("no deflate stream"));
    EXPECT_THROW(fPack.LoadFromFile(Path(QStringLiteral("garbage.hp"))), EZDecompressionError);
    // A count beyond the payload raises instead of allocating.
    QByteArray huge = Payload({QStringLiteral("x\r\n")});
    // These bytes are the little-endian length 0x7fffffff, standing where the content of x is
    // expected, with no data behind it.
    huge.append(QByteArray::fromHex("ffffff7f"));
    EXPECT_THROW(fPack.LoadFromFile(WritePack(huge, QStringLiteral("huge.hp"))), EReadError);
    // A payload that ends early: the complete first kind is taken over.
    const QByteArray cut =
        Payload({QStringLiteral("Hilfe/fluvon_B.ccx\r\n"), QStringLiteral("B=2\r\n"),
                 QStringLiteral("p1.hhp\r\np2.hhp\r\n"), QStringLiteral("only one")});
    // The ccx kind is complete with one name and one text. The hhp kind names two files but has
    // one text, so reading the second runs past the end.
    EXPECT_THROW(fPack.LoadFromFile(WritePack(cut, QStringLiteral("cut.hp"))), EReadError);
    // The finished ccx kind replaced the old one as a whole, so A is gone and B is there.
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("A")), nullptr);
    ASSERT_NE(fPack.CcxOfFile(QStringLiteral("B")), nullptr);
    // The broken hhp kind leaves nothing behind, not even its name lines, so names never outnumber
    // contents after a failed load.
    EXPECT_EQ(fPack.HhpFileNames()->Count(), 0);
    EXPECT_EQ(fPack.HhpOfFile(QStringLiteral("p1")), nullptr);
    EXPECT_FALSE(fPack.NoFileLoaded());
}

TEST_F(HelpFilePackTest, LookupsMatchWholeNamePartsInStoredOrder) {
    // ControlValves comes first so that a plain prefix or substring search for ControlValve would
    // return the wrong text. The repeated ControlValve.ccx shows that the first of two equal names
    // wins.
    fPack.LoadFromFile(WritePack(Payload({
        QStringLiteral("Hilfe/fluvon_ControlValves.ccx\r\nHilfe/fluvon_ControlValve.ccx\r\n"
                       "Hilfe/fluvon_ControlValve.ccx\r\n"),
        QStringLiteral("plural"),
        QStringLiteral("singular"),
        QStringLiteral("second copy"),
        QStringLiteral("Hilfe/Source/ControlValve.hhp\r\nHilfe/Source/MyControlValve.hhp\r\n"),
        QStringLiteral("project"),
        QStringLiteral("other project"),
        QStringLiteral("Hilfe/Source/ControlValve.hhc\r\n"),
        QStringLiteral("<UL></UL>"),
    })));
    ASSERT_NE(fPack.CcxOfFile(QStringLiteral("ControlValve")), nullptr);
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("ControlValve"))->Text(),
              QStringLiteral("singular") + cCrLf);
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("ControlValves"))->Text(),
              QStringLiteral("plural") + cCrLf);
    // The pack's own list, not a copy.
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("ControlValve")), fPack.Ccx()[1].get());
    // Exact letter case, and only whole parts.
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("controlvalve")), nullptr);
    EXPECT_EQ(fPack.CcxOfFile(QStringLiteral("Control")), nullptr);
    EXPECT_EQ(fPack.CcxOfFile(QString()), nullptr);
    EXPECT_EQ(fPack.HhpOfFile(QStringLiteral("ControlValve.hhp"))->Text(),
              QStringLiteral("project") + cCrLf);
    // The name without extension matches too, and ControlValve above did not pick up
    // MyControlValve, because a part must match from its start to its end.
    EXPECT_EQ(fPack.HhpOfFile(QStringLiteral("MyControlValve"))->Text(),
              QStringLiteral("other project") + cCrLf);
    EXPECT_NE(fPack.HhcOfFile(QStringLiteral("ControlValve")), nullptr);
    // The extension counts as part of the name when given, so an .hhp name finds nothing among the
    // hhc files.
    EXPECT_EQ(fPack.HhcOfFile(QStringLiteral("ControlValve.hhp")), nullptr);
}

TEST_F(HelpFilePackTest, TableOfContentsGivesOnePathLinePerSitemapEntry) {
    // Loading already builds the path lines, one list per hhc file. The second table has an object
    // without a type, so its list exists but stays empty.
    fPack.LoadFromFile(
        WritePack(Payload({QString(), QString(), QStringLiteral("c.hhc\r\nd.hhc\r\n"), cToc,
                           QStringLiteral("<UL><LI><OBJECT></OBJECT></UL>")})));
    ASSERT_EQ(fPack.TOCPathList().size(), 2u);
    const TStringList& lines = *fPack.TOCPathList()[0];
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("<a href=\"a.htm\">A</a>"));
    // A nested entry carries its parents in front, joined by " | ". When the inner list closes,
    // that level is dropped, so C below stands alone again.
    EXPECT_EQ(lines[1], QStringLiteral("<a href=\"a.htm\">A</a> | <a href=\"b.htm\">B</a>"));
    // The entry of another type gives no line; the type compares ignoring case.
    EXPECT_EQ(lines[2], QStringLiteral("<a href=\"c.htm\">C</a>"));
    EXPECT_EQ(fPack.TOCPathList()[1]->Count(), 0);
    // Fewer tables later: the path lines beyond them are kept.
    fPack.Clear();
    EXPECT_EQ(fPack.HhcFileNames()->Count(), 0);
    // With no tables left there is nothing to rebuild, and the list is not shortened. Its size can
    // therefore exceed the number of hhc names, so it must not be used as a count of tables.
    fPack.RefreshTOCPathList();
    EXPECT_EQ(fPack.TOCPathList().size(), 2u);
}

TEST_F(HelpFilePackTest, ParamWithoutValueRaisesTheListIndexError) {
    const QString toc = QStringLiteral("<UL><LI><OBJECT type=\"text/sitemap\">"
                                       "<param name=\"Name\"><param name=\"Local\" value=\"a.htm\">"
                                       "</OBJECT></UL>");
    // The Name parameter has no value attribute. The error comes out of LoadFromFile itself
    // because the path lines are built during the load.
    EXPECT_THROW(fPack.LoadFromFile(
                     WritePack(Payload({QString(), QString(), QStringLiteral("c.hhc\r\n"), toc}))),
                 EListError);
}

TEST_F(HelpFilePackTest, AddedFilesRoundTripThroughTheFile) {
    const QString ccx = Path(QStringLiteral("Hilfe/fluvon_ControlValve.ccx"));
    // Windows-1252 without byte-order mark, UTF-8 with one.
    WriteWholeFile(ccx, QByteArray("Form.edQ=1200\r\nK\xe4lte=1300\r\n"));
    // The literal is split after \xbc because the following c is a hex digit and would otherwise
    // be taken into the escape.
    WriteWholeFile(Path(QStringLiteral("Hilfe/ControlValve.hhp")),
                   QByteArray("\xef\xbb\xbf[OPTIONS]\nTitle=R\xc3\xbc"
                              "ckfluss\n"));
    fPack.AddFile(ccx, hfCcx);
    // The file on disk is ControlValve.hhp, so it is found despite the different letter case. The
    // pack keeps the spelling passed in, which the exact-case lookup after the reload depends on.
    fPack.AddFile(Path(QStringLiteral("Hilfe/controlvalve.HHP")), hfHhp);
    // A file that does not exist is skipped without an error and leaves no name line, as the count
    // of 0 below shows.
    fPack.AddFile(Path(QStringLiteral("Hilfe/missing.hhc")), hfHhc);
    const QString program = StrFunc::MakeFilePath(QCoreApplication::applicationDirPath());
    ASSERT_EQ(fPack.CcxFileNames()->Count(), 1);
    // Names are stored relative to the program folder, not as the full path that was passed in.
    EXPECT_EQ(fPack.CcxFileNames()->Strings(0), StrFunc::RelPath(ccx, program, false));
    EXPECT_EQ(fPack.HhpFileNames()->Count(), 1);
    EXPECT_EQ(fPack.HhcFileNames()->Count(), 0);

    fPack.SaveToFile(Path(QStringLiteral("fq.hp")));
    TRTHelpFiles loaded;
    loaded.LoadFromFile(Path(QStringLiteral("fq.hp")));
    ASSERT_NE(loaded.CcxOfFile(QStringLiteral("ControlValve")), nullptr);
    // Both source encodings must arrive as the same Unicode text after saving and loading,
    // whatever bytes the files had.
    EXPECT_EQ(loaded.CcxOfFile(QStringLiteral("ControlValve"))->Strings(1), u"K\u00e4lte=1300");
    ASSERT_NE(loaded.HhpOfFile(QStringLiteral("controlvalve.HHP")), nullptr);
    EXPECT_EQ(loaded.HhpOfFile(QStringLiteral("controlvalve.HHP"))->Strings(1),
              u"Title=R\u00fcckfluss");
    EXPECT_EQ(loaded.CcxFileNames()->Text(), fPack.CcxFileNames()->Text());
}

TEST_F(HelpFilePackTest, FailedSaveLeavesTheOldPack) {
    const QString pack = Path(QStringLiteral("fq.hp"));
    // Saves a valid empty pack first, so there is an old file that the failing save could damage.
    fPack.SaveToFile(pack);
    const QByteArray old = ReadWholeFile(pack);
    WriteWholeFile(Path(QStringLiteral("big.ccx")),
                   QByteArray(4000, 'x') + "\r\n" + QByteArray::number(1234567890123LL));
    fPack.AddFile(Path(QStringLiteral("big.ccx")), hfCcx);
    {
        // The limit holds only inside this block, so reading the pack back and listing the folder
        // happen without it.
        TFileSizeLimit limit(8);
        // Without an active limit the save would succeed, and the check below would fail for a
        // reason unrelated to SaveToFile.
        ASSERT_TRUE(limit.Active());
        EXPECT_THROW(fPack.SaveToFile(pack), EFCreateError);
    }
    EXPECT_EQ(ReadWholeFile(pack), old);
    // The count also shows that the failed save leaves no partial or temporary file beside the old
    // pack.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files).size(), 2); // fq.hp and big.ccx
}

TEST_F(HelpFilePackTest, RefreshFilesRereadsFromTheCurrentFolder) {
    fPack.LoadFromFile(WritePack(
        Payload({QStringLiteral("Hilfe/fluvon_A.ccx\r\nHilfe/gone.ccx\r\n"), QStringLiteral("old"),
                 QStringLiteral("old too"), QString(), QString()})));
    WriteWholeFile(Path(QStringLiteral("Hilfe/fluvon_A.ccx")), QByteArray("new\r\n"));
    const QString current = QDir::currentPath();
    // The stored names are relative, and RefreshFiles resolves them against the current folder.
    // That folder belongs to the whole process, so it is put back before the results are checked.
    ASSERT_TRUE(QDir::setCurrent(fDir.path()));
    fPack.RefreshFiles();
    QDir::setCurrent(current);
    EXPECT_EQ(fPack.Ccx()[0]->Text(), QStringLiteral("new") + cCrLf);
    // The file gone.ccx does not exist, so its old content is emptied while its name line stays,
    // keeping names and contents in step.
    EXPECT_EQ(fPack.Ccx()[1]->Count(), 0);
    EXPECT_EQ(fPack.CcxFileNames()->Count(), 2);
}

TEST(HelpFilePack, ProcessPackIsMadeOnceFromTheProgramFolder) {
    TRTHelpFiles& pack = RTHelpFiles();
    // Comparing addresses shows that both calls return the same object rather than equal copies.
    EXPECT_EQ(&RTHelpFiles(), &pack);
    // The pack beside the test program is the build's, with the modules'
    // context tables; without one nothing is loaded.
    if (QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/fq.hp"))) {
        EXPECT_FALSE(pack.NoFileLoaded());
        EXPECT_NE(pack.CcxOfFile(QStringLiteral("ControlValve")), nullptr);
    } else {
        EXPECT_TRUE(pack.NoFileLoaded());
        EXPECT_EQ(pack.CcxOfFile(QStringLiteral("ControlValve")), nullptr);
    }
    // The pack is shared across the process, so this folder stays set after the test ends.
    pack.SetDir(QStringLiteral("/x"));
    EXPECT_EQ(pack.Dir(), QStringLiteral("/x"));
}
