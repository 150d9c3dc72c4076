// Line-design files of every version read, the one version written, the
// read error of a cut or lying file, and finding design files by name.
#include "core/print/ULineDesign.h"

#include "base/declarations/StreamFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "core/print/FLineDesign.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ULineDesignFileTest {

namespace {

// Writes the length as a number and then the bytes; an empty block is just the length 0.
void Block(TMemoryStream& S, const QByteArray& Bytes) {
    StreamFunc::WriteIntToStream(int32_t(Bytes.size()), S);
    S.WriteBytes(Bytes);
}

// A design file as a version writes it.
QByteArray DesignFile(int32_t Version, bool Flags, bool Pictures, bool Heights) {
    // Fields always come in the order texts, flags, pictures, heights, each as left, center,
    // right. The three switches say which groups are present, so the caller must pick those that
    // suit the version.
    TMemoryStream s;
    // Version 6000 has neither marker nor version number and starts straight with the length of
    // the left text.
    if (Version > 6000) {
        StreamFunc::WriteIntToStream(TLineDesign::cMarker, s);
        StreamFunc::WriteIntToStream(Version, s);
    }
    Block(s, "{\\rtf1 L}");
    Block(s, "{\\rtf1 C}");
    Block(s, "{\\rtf1 R}");
    if (Flags)
        for (bool b : {true, false, true})
            StreamFunc::WriteBoolToStream(b, s);
    if (Pictures) {
        // The three sizes differ (20, 0 and 3), so mixed-up pictures would be noticed, and the
        // empty one in the middle shows that a zero length does not upset what follows.
        Block(s, QByteArray(20, 'a'));
        Block(s, QByteArray());
        Block(s, QByteArray(3, 'c'));
    }
    if (Heights)
        for (Extended h : {Extended(12.5), Extended(20), Extended(7)})
            StreamFunc::WriteExtToStream(h, s);
    return s.Bytes();
}

TEST(LineDesign, EveryVersionReadsItsFields) {
    struct TCase {
        int32_t Version;
        bool Flags, Pictures, Heights;
        bool WantLeft, WantCenter;
        Extended Left, Center;
        int LeftImage;
    };
    // Missing groups get defaults that depend on the version. Without flags, 6000 treats its texts
    // as wanted but 7002 and 7003 do not; without heights, the scales are 10.
    const TCase cases[] = {
        {6000, false, false, false, true, true, 10, 10, 0},
        {6001, true, true, false, true, false, 10, 10, 20},
        {7001, true, true, true, true, false, 12.5, 20, 20},
        {7002, false, true, true, false, false, 12.5, 20, 20},
        {7003, false, true, true, false, false, 12.5, 20, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version);
        TLineDesign design;
        TMemoryStream file(DesignFile(c.Version, c.Flags, c.Pictures, c.Heights));
        design.LoadFromStream(file);
        EXPECT_EQ(design.Version, c.Version);
        EXPECT_EQ(design.LeftText.Bytes(), QByteArray("{\\rtf1 L}"));
        EXPECT_EQ(design.CenterText.Bytes(), QByteArray("{\\rtf1 C}"));
        EXPECT_EQ(design.RightText.Bytes(), QByteArray("{\\rtf1 R}"));
        // After loading, the text stream stands at its start, ready to be read without a seek.
        EXPECT_EQ(design.LeftText.Position(), 0);
        EXPECT_EQ(design.WantLeftText, c.WantLeft);
        EXPECT_EQ(design.WantCenterText, c.WantCenter);
        // The right flag is compared with the left one because DesignFile writes true, false,
        // true.
        EXPECT_EQ(design.WantRightText, c.WantLeft);
        EXPECT_EQ(design.LeftScale, c.Left);
        EXPECT_EQ(design.CenterScale, c.Center);
        EXPECT_EQ(design.LeftImage.Size(), c.LeftImage);
        EXPECT_EQ(design.CenterImage.Size(), 0);
        // The reader must stop exactly at the end; bytes left over would mean that it skipped a
        // group belonging to this version.
        EXPECT_EQ(file.Position(), file.Size());
    }
}

TEST(LineDesign, SavingWritesVersion7003WithoutFlags) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Alt.lhd"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DesignFile(7001, true, true, true));
    }
    TLineDesign design;
    design.LoadFromFile(path);
    // Saving over the same path upgrades the file from 7001 to 7003 and also updates Version in
    // the object.
    design.SaveToFile(path);
    EXPECT_EQ(design.Version, 7003);
    EXPECT_EQ(design.FileName(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file of version 7003 holds the same fields in the same order, but
    // no flags.
    EXPECT_EQ(f.readAll(), [] {
        QByteArray expected = DesignFile(7003, false, true, true);
        return expected;
    }());

    TLineDesign again;
    again.LoadFromFile(path);
    EXPECT_EQ(again.Version, 7003);
    // The flag was true in the 7001 file. Version 7003 has no place for it, so it reads back as
    // false, while scales and pictures are kept.
    EXPECT_FALSE(again.WantLeftText);
    EXPECT_EQ(again.LeftScale, Extended(12.5));
    EXPECT_EQ(again.LeftImage.Bytes(), QByteArray(20, 'a'));
}

TEST(LineDesign, CutOrLyingFileRaisesTheReadError) {
    const QByteArray whole = DesignFile(7003, false, true, true);
    // A length that claims more than the file holds.
    TMemoryStream lying;
    // Marker and version are valid here, so the error has to come from the huge length of the
    // first text.
    StreamFunc::WriteIntToStream(TLineDesign::cMarker, lying);
    StreamFunc::WriteIntToStream(7003, lying);
    StreamFunc::WriteIntToStream(0x7FFFFFF0, lying);
    // One byte less cuts the last height. With four-byte numbers, 30 bytes end inside the second
    // text: 8 for the head, 13 for the first block, 4 for the next length, then 5 of 9 bytes. Two
    // bytes do not even hold the first number.
    const QByteArray inputs[] = {whole.left(whole.size() - 1), whole.left(30), whole.left(2),
                                 lying.Bytes(), QByteArray::fromHex("ffffffff")};
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.size());
        // Each input gets a new object, so nothing read from the previous one can influence the
        // result.
        TLineDesign design;
        TMemoryStream s(input);
        EXPECT_THROW(design.LoadFromStream(s), EReadError);
    }
}

// A design without a file name counts as a headline. Otherwise the extension decides, in either
// case of letters: "Footer.LFT" is a footer, while "lft.lhd" is not, since the name before the dot
// has no say.
TEST(LineDesign, HeadLineUnlessTheFileIsAFooter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TLineDesign none;
    EXPECT_TRUE(none.IsHeadLine());
    const std::pair<QString, bool> cases[] = {{QStringLiteral("Footer.LFT"), false},
                                              {QStringLiteral("Header.lhd"), true},
                                              {QStringLiteral("lft.lhd"), true}};
    for (const auto& [name, head] : cases) {
        TLineDesign design;
        design.SaveToFile(dir.filePath(name));
        EXPECT_EQ(design.IsHeadLine(), head) << name.toStdString();
    }
}

TEST(LineDesign, DesignFilesAreFoundInTheFolderOfTheirScope) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMainOptions* options = UMainOptions::MainOptions();
    // The main options are shared by the process, so the old folder is kept here and set again at
    // the end.
    const QString oldPublic = options->PublicTemplatePath();
    options->SetPublicTemplatePath(dir.path() + u'/');
    const QString privateFolder = options->TempPath(true);
    ASSERT_FALSE(privateFolder.isEmpty());
    QDir().mkpath(privateFolder);
    const QString expected = QDir(privateFolder).filePath(QStringLiteral("Company.lft"));
    // The private folder is not inside the temporary one, so a file left by an earlier run could
    // make the first lookup succeed.
    QFile::remove(expected);

    // With false as the last argument only an existing file is returned and a miss gives an empty
    // string; with true the path comes back even though no file is there yet.
    EXPECT_EQ(FLineDesign::LineDesignFile(QStringLiteral("Company"), true, QStringLiteral("lft"),
                                          false),
              QString());
    EXPECT_EQ(QDir::cleanPath(FLineDesign::LineDesignFile(QStringLiteral("Company"), true,
                                                          QStringLiteral("lft"), true)),
              QDir::cleanPath(expected));
    // Asking for the path of a missing design must not have created it.
    EXPECT_FALSE(FLineDesign::LineDesignExists(QStringLiteral("Company"), true,
                                               QStringLiteral("lft")));
    TLineDesign().SaveToFile(expected);
    EXPECT_EQ(QDir::cleanPath(FLineDesign::LineDesignFile(QStringLiteral("Company"), true,
                                                          QStringLiteral("lft"), false)),
              QDir::cleanPath(expected));
    EXPECT_TRUE(FLineDesign::LineDesignExists(QStringLiteral("Company"), true,
                                              QStringLiteral("lft")));
    // The public folder holds no such design.
    EXPECT_FALSE(FLineDesign::LineDesignExists(QStringLiteral("Company"), false,
                                               QStringLiteral("lft")));
    // A name with a folder stands for itself; the extension is not doubled.
    EXPECT_EQ(FLineDesign::LineDesignFile(QStringLiteral("/x/Kopf"), false, QStringLiteral("lhd"),
                                          false),
              QStringLiteral("/x/Kopf.lhd"));
    // The extension is recognised in capitals too, and the name is returned with its own spelling.
    EXPECT_EQ(FLineDesign::LineDesignFile(QStringLiteral("/x/Kopf.LHD"), false,
                                          QStringLiteral("lhd"), false),
              QStringLiteral("/x/Kopf.LHD"));
    // Removed by hand, because the temporary folder's clean-up does not reach the private folder.
    QFile::remove(expected);

    // The list names the designs of one extension only.
    TLineDesign().SaveToFile(dir.filePath(QStringLiteral("Kopf.lhd")));
    TLineDesign().SaveToFile(dir.filePath(QStringLiteral("Fuss.lft")));
    TStringList list;
    // Designs are listed as file name without extension plus scope, so Fuss.lft in the public
    // folder appears as "Fuss:public".
    FLineDesign::GetLineDesigns(list, QStringLiteral("lft"), prmInternational, tsPublicOnly);
    const QStringList names = list.ToQStringList();
    EXPECT_TRUE(names.contains(QStringLiteral("Fuss:public"))) << names.join(u'|').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Kopf:public")));
    options->SetPublicTemplatePath(oldPublic);
}

} // namespace

} // namespace ULineDesignFileTest
