// The open dialog's filters, favourites, current path and preview label, and
// the summary of calculation files and of older files for file browsers.
#include "core/document/FQDialogs.h"
#include "core/document/UFQFile.h"

#include "base/rtl/ClassRegistry.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQDialogsTest {

namespace {

// Document classes for two kinds; their module name is the class name.
const TClassInfo cLevelDocument{QStringLiteral("TSCMLevel"), nullptr, nullptr};
const TClassInfo cThermowellsDocument{QStringLiteral("TSCMThermowells"), nullptr, nullptr};

// Asks the program for the extension, so the expected texts below hold whatever extension a kind
// is given.
QString Ext(TECalcKind Kind) {
    return CalcTypes::CalcFileExt(Kind);
}

// The document classes are registered once for the suite, because the filters take their captions
// from them. The favourites live in the settings and outlast any dialog, so they are emptied
// around each test.
class FQOpenDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ClassRegistry::RegisterClass(&cLevelDocument);
        ClassRegistry::RegisterClass(&cThermowellsDocument);
    }
    // Other tests of the program count on these kinds having no class.
    static void TearDownTestSuite() {
        ClassRegistry::UnRegisterClass(&cThermowellsDocument);
        ClassRegistry::UnRegisterClass(&cLevelDocument);
    }
    void SetUp() override {
        // A kind without a class would give filters with no caption or pattern, and the texts
        // expected below would not hold.
        ASSERT_NE(CalcTypes::CalcSCM(ckLevel), nullptr);
        // The filter test hands over ckLevel before ckThermowells and expects them the other way
        // round. That shows sorting by kind only while ckThermowells has the smaller value.
        ASSERT_LT(int(ckThermowells), int(ckLevel));
        // A temporary dialog is enough, since the list it clears is the stored one that every
        // later dialog reads.
        TFQOpenDialog().ClearFav();
    }
    void TearDown() override { TFQOpenDialog().ClearFav(); }
};

TEST_F(FQOpenDialogTest, FilterTextFollowsTheKindsAndTheirOrder) {
    TFQOpenDialog dialog;
    // One arg() call fills each %1. The part before the bar is the caption, the part after it the
    // pattern.
    const QString level = QStringLiteral("TSCMLevel (*.%1)|*.%1").arg(Ext(ckLevel));
    dialog.AddFilter(ckLevel);
    EXPECT_EQ(dialog.Filter(), level);
    // The same kind twice: one filter.
    dialog.AddFilter(ckLevel);
    EXPECT_EQ(dialog.FilterCount(), 1);
    EXPECT_EQ(dialog.Filter(), level);

    // Two kinds in one set, given in either order: kind order.
    dialog.AddFilter(TCalcKinds{ckLevel, ckThermowells});
    // A filter of several kinds has a common caption instead of a class name, and its patterns are
    // parted by semicolons in both halves.
    const QString both = QStringLiteral("FLUVON Dateien (*.%1;*.%2)|*.%1;*.%2")
                             .arg(Ext(ckThermowells), Ext(ckLevel));
    // The set is a filter of its own beside the one for ckLevel alone, although it contains that
    // kind too. Filters are joined by a single bar.
    EXPECT_EQ(dialog.Filter(), level + u'|' + both);
    dialog.AddAllFilesFilter();
    EXPECT_EQ(dialog.Filter(), level + u'|' + both + QStringLiteral("|Alle Dateien (*.*)|*.*"));
    // The same three filters with their captions only, the patterns after the bar left off.
    EXPECT_EQ(dialog.FilterTexts(),
              (QStringList{QStringLiteral("TSCMLevel (*.%1)").arg(Ext(ckLevel)),
                           QStringLiteral("FLUVON Dateien (*.%1;*.%2)")
                               .arg(Ext(ckThermowells), Ext(ckLevel)),
                           QStringLiteral("Alle Dateien (*.*)")}));

    // An empty set changes nothing.
    const QString before = dialog.Filter();
    dialog.AddFilter(TCalcKinds{});
    EXPECT_EQ(dialog.FilterCount(), 3);
    EXPECT_EQ(dialog.Filter(), before);

    // Delete of a kind takes only the filter of exactly that kind.
    dialog.DelFilter(ckThermowells);
    // ckThermowells occurs only together with ckLevel, and that is no exact match, so all three
    // filters stay.
    EXPECT_EQ(dialog.FilterCount(), 3);
    dialog.DelFilter(ckLevel);
    // The filter for ckLevel alone is gone; the pair and the one for all files remain.
    EXPECT_EQ(dialog.FilterCount(), 2);
    // The search by kind is just as strict: the pair still contains ckLevel but is not found.
    EXPECT_EQ(dialog.Filters().IndexOf(ckLevel), -1);
    // The pair has moved up from index 1 to 0, so an index held across a removal no longer points
    // at the same filter.
    EXPECT_EQ(dialog.Filters().Items(0)->CalcKinds(), (TCalcKinds{ckLevel, ckThermowells}));
    // Removals leave the text until the next addition.
    EXPECT_EQ(dialog.Filter(), before);
    dialog.ClearFilters();
    EXPECT_EQ(dialog.FilterCount(), 0);
    EXPECT_EQ(dialog.Filter(), before);
    // An addition builds the text anew from the filters present now, so nothing of the cleared
    // ones comes back.
    dialog.AddFilter(ckThermowells);
    EXPECT_EQ(dialog.Filter(), QStringLiteral("TSCMThermowells (*.%1)|*.%1").arg(Ext(ckThermowells)));

    // A kind without a document class: no alias, no pattern.
    TFQFileFilterList list;
    ASSERT_EQ(CalcTypes::CalcSCM(ckControlValves), nullptr);
    // An empty caption, the blank and empty brackets are left, and no bar follows as there is no
    // pattern. The entry is still made and counted.
    EXPECT_EQ(list.Add(false, TCalcKinds{ckControlValves})->GetAsText(), QStringLiteral(" ()"));
    // A set already in the list yields null instead of the existing entry, so the result must be
    // checked before use.
    EXPECT_EQ(list.Add(false, TCalcKinds{ckControlValves}), nullptr);
    EXPECT_EQ(list.IndexOf(ckControlValves), 0);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(FQOpenDialogTest, FavouritesAreKeptInTheSettings) {
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a");
    // One folder comes without a closing slash and one with it. Stored, both end in exactly one.
    const QString b = dir.path() + QStringLiteral("/b/");
    TFQOpenDialog dialog;
    dialog.AddFav(a);
    dialog.AddFav(b);
    // Adding writes to the settings but does not mark the panel's list as loaded from them.
    EXPECT_FALSE(dialog.RegLoaded());
    // StoredFavorites is static and reads the settings, so this checks what was saved and not what
    // the dialog holds.
    EXPECT_EQ(TFQOpenDialog::StoredFavorites(), (QStringList{a + u'/', b}));
    // One line per folder in the stored text.
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("FQDialogs"), QStringLiteral("Favorites"),
                                           QString()),
              a + QStringLiteral("/\r\n") + b + QStringLiteral("\r\n"));

    // A folder that is not in the list is passed over and the rest is left as it was.
    dialog.DelFav(dir.path() + QStringLiteral("/none"));
    EXPECT_EQ(TFQOpenDialog::StoredFavorites(), (QStringList{a + u'/', b}));
    // Given without the slash, the folder still matches its stored form "a/", so removal completes
    // the path as adding does.
    dialog.DelFav(a);
    EXPECT_EQ(TFQOpenDialog::StoredFavorites(), QStringList{b});
    // With one entry left, index 5 is out of range and does nothing; index 0 then removes that
    // last entry.
    dialog.DelFav(5);
    dialog.DelFav(0);
    EXPECT_TRUE(TFQOpenDialog::StoredFavorites().isEmpty());

    // The panel's list reads them when it opens; "+" adds the current folder once.
    dialog.AddFav(a);
    // The panel's widgets exist only from here on, so this has to come before the combo box and
    // the button are used.
    dialog.BuildControls();
    ASSERT_NE(dialog.FavComboBox(), nullptr);
    dialog.SetFileName(dir.path());
    dialog.AddFavButton()->click();
    // The second click finds the folder already listed. Two entries remain: "a/" from the settings
    // and the current folder.
    dialog.AddFavButton()->click();
    EXPECT_TRUE(dialog.RegLoaded());
    EXPECT_EQ(TFQOpenDialog::StoredFavorites(), (QStringList{a + u'/', dir.path() + u'/'}));
    EXPECT_EQ(dialog.FavComboBox()->count(), 2);
    // Running the dialog reads them again.
    TFQOpenDialog::SetHook([](TFQOpenDialog&) { return false; });
    EXPECT_FALSE(dialog.Execute());
    // The hook is static and would answer for the dialogs of later tests too if it were left set.
    TFQOpenDialog::SetHook({});
    // Execute has dropped the loaded mark, although the clicks above had set it.
    EXPECT_FALSE(dialog.RegLoaded());
    dialog.ClearFav();
    EXPECT_TRUE(TFQOpenDialog::StoredFavorites().isEmpty());
    dialog.FreeControls();
    EXPECT_EQ(dialog.Panel(), nullptr);
}

TEST_F(FQOpenDialogTest, CurrentPathAndPreview) {
    QTemporaryDir dir;
    TFQOpenDialog dialog;
    // Without a file name the path is empty, not a lone slash.
    EXPECT_EQ(dialog.CurrentPath(), QString());
    dialog.SetFileName(dir.path());
    EXPECT_EQ(dialog.CurrentPath(), dir.path() + u'/');
    // No such file is ever created; the folder is taken from the name alone.
    dialog.SetFileName(dir.path() + QStringLiteral("/x.txt"));
    EXPECT_EQ(dialog.CurrentPath(), dir.path() + u'/');

    dialog.BuildControls();
    dialog.RefreshPreview();
    EXPECT_EQ(dialog.LabelFileKind()->text(), QStringLiteral("Keine FLUVON-Datei"));
    // Text put in beforehand shows that the refresh empties the details and does not merely find
    // them empty.
    dialog.MemoDetails()->setPlainText(QStringLiteral("old"));
    // The extension is put in lower case to show that case does not matter. The file does not
    // exist either, so the label goes by the name.
    dialog.SetFileName(dir.path() + QStringLiteral("/x.") + Ext(ckLevel).toLower());
    dialog.RefreshPreview();
    EXPECT_EQ(dialog.LabelFileKind()->text(), QStringLiteral("FLUVON 7 Datei"));
    EXPECT_TRUE(dialog.MemoDetails()->toPlainText().isEmpty());
    EXPECT_EQ(dialog.FavLabel()->text(), QStringLiteral("Favoriten:"));
}

// ---------------------------------------------------------------------------
// Summary information

void AddItem(TFQFile& File, const QString& Name, const QString& Display,
             const QString& Short = QString()) {
    TQorBinaryTag* tag = File.ItemsTag()->AddTag(Name, nullptr, true, false);
    File.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
    File.AddStrAttr(tag, QStringLiteral("DisplayText"), Display);
    // Without a short caption the attribute is left out altogether, not written empty.
    if (!Short.isEmpty()) File.AddStrAttr(tag, QStringLiteral("ShortCaption"), Short);
}

// Truncating lets one test write the same name several times, a shorter text after a longer one.
// The file is closed on return, so it can be read at once. A failed ASSERT here leaves only this
// helper; the calling test goes on.
void WriteBytes(const QString& Name, const QByteArray& Bytes) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

// An older file: its text as UTF-16 with the low byte first.
QByteArray Utf16(const QString& Text) {
    // The bytes are split by hand, so the order does not depend on the machine, and no byte order
    // mark is written. "P", U+0050, becomes 50 00.
    QByteArray bytes;
    for (QChar c : Text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A field as the markers hold it: the value two characters after ".Text",
// one character before ".Overruled".
QString Field(const QString& Name, const QString& Value) {
    // Author with the value Autor becomes "Author.Text=[Autor;Author.Overruled ". The "=[" makes
    // up the two characters before the value and the semicolon the one after it; the last blank
    // parts the field from the next.
    return Name + QStringLiteral(".Text=[") + Value + u';' + Name + QStringLiteral(".Overruled ");
}

TEST(FQFileSummary, CalculationFileGivesItsItemsAndSizes) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.FLV"));
    {
        TFQFile file;
        TQorBinaryTag* infos = file.CalculationInfoTag();
        file.AddStrAttr(infos, QStringLiteral("FLUVONVersion"), QStringLiteral("11.0"));
        file.AddStrAttr(infos, QStringLiteral("FLUVONBuild"), QStringLiteral("11.0.3.1234"));
        file.AddLongIntAttr(infos, QStringLiteral("LanguageNo"), 7);
        // A rival to the item of the same name below; the summary has to take the item's TAG-1.
        file.AddStrAttr(infos, QStringLiteral("Identifier"), QStringLiteral("from the infos"));
        AddItem(file, QStringLiteral("Identifier"), QStringLiteral("TAG-1"));
        AddItem(file, QStringLiteral("kvs"), QStringLiteral("40"), QStringLiteral("Kvs"));
        // A blank text counts as no value, so the "DN: 50" of the summary comes from DNV.
        AddItem(file, QStringLiteral("ListDN"), QStringLiteral(" "));
        AddItem(file, QStringLiteral("DNV"), QStringLiteral("50"), QStringLiteral("DN"));
        // The two leading blanks and the one of the format make three in a row; taking out a pair
        // leaves one.
        AddItem(file, QStringLiteral("CharacteristicType"), QStringLiteral("  gleichprozentig"));
        AddItem(file, QStringLiteral("Fluidname"), QStringLiteral("Wasser"));
        AddItem(file, QStringLiteral("FluidnameV"), QStringLiteral("Dampf"));
        AddItem(file, QStringLiteral("Phase"), QStringLiteral("Fluessig"));
        AddItem(file, QStringLiteral("Author"), QStringLiteral("A. Autor"));
        file.Save(name, false);
        // Each save raises the counter by one, which gives the revision "2" expected below.
        file.Save(name, false);
    }
    tSummaryInformation info;
    ASSERT_TRUE(UFQFile::LoadSummaryInfoFromFile(name, info));
    EXPECT_TRUE(info.fOk);
    // A second, full load of the same file supplies the expected name, sizes and counter, so the
    // quick summary is measured against the real reader.
    TFQFile loaded;
    loaded.Load(name);
    EXPECT_EQ(info.fApplication, loaded.StreamData()->ApplicationName());
    // Guards the comparison above against two empty names being equal.
    EXPECT_FALSE(info.fApplication.isEmpty());
    EXPECT_EQ(info.fIdentifier, QStringLiteral("TAG-1"));
    EXPECT_EQ(info.fFLUVONVersion, QStringLiteral("11.0"));
    EXPECT_EQ(info.fFLUVOnBuild, QStringLiteral("11.0.3.1234"));
    // Written as a number, handed out as text.
    EXPECT_EQ(info.fLanguageNo, QStringLiteral("7"));
    EXPECT_EQ(info.fRevision, QString::number(loaded.SaveCounter()));
    EXPECT_EQ(info.fRevision, QStringLiteral("2"));
    EXPECT_EQ(info.fSize, loaded.FileSize());
    EXPECT_EQ(info.fCSize, loaded.CompressedFileSize());
    EXPECT_GT(info.fCSize, 0);
    // "%s %s %s" of "Kvs: 40", "DN: 50" and the type, pairs of blanks taken out.
    EXPECT_EQ(info.fSelectedDevice, QStringLiteral("Kvs: 40 DN: 50 gleichprozentig"));
    // The vapour's name takes the place of the phase.
    EXPECT_EQ(info.fSelectedMedium, QStringLiteral("Wasser / Dampf"));
    EXPECT_EQ(info.fAuthor, QStringLiteral("A. Autor"));
}

TEST(FQFileSummary, DeviceAndMediumRules) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("b.FLV"));
    {
        TFQFile file;
        // The call alone creates the "Infos" tag. Without it the load below would return false, as
        // it does for the bare file further down.
        file.CalculationInfoTag();
        // With no kvs, diameter or characteristic given, the device is put together from
        // manufacturer and valve. The manufacturer leads although it is added later, and the empty
        // series adds nothing.
        AddItem(file, QStringLiteral("OnlyFittingValves"), QStringLiteral("Ventil"));
        AddItem(file, QStringLiteral("VManufacturer"), QStringLiteral("Hersteller"));
        AddItem(file, QStringLiteral("VSeries"), QString());
        AddItem(file, QStringLiteral("Fluidname"), QStringLiteral("Luft"));
        // A blank calculated phase is passed over and Phase is used, set in brackets after the
        // fluid's name.
        AddItem(file, QStringLiteral("CalculatedPhase"), QStringLiteral(" "));
        AddItem(file, QStringLiteral("Phase"), QStringLiteral("Gas"));
        file.Save(name, false);
    }
    tSummaryInformation info;
    ASSERT_TRUE(UFQFile::LoadSummaryInfoFromFile(name, info));
    EXPECT_EQ(info.fSelectedDevice, QStringLiteral("HerstellerVentil"));
    EXPECT_EQ(info.fSelectedMedium, QStringLiteral("Luft (Gas)"));

    // Without the calculation's "Infos": false.
    const QString bare = dir.filePath(QStringLiteral("c.FLV"));
    {
        TFQFile file;
        AddItem(file, QStringLiteral("Identifier"), QStringLiteral("X"));
        file.Save(bare, false);
    }
    TFQFile check;
    check.Load(bare);
    // Makes sure that neither saving nor loading has added the tag by itself; otherwise the next
    // check would test nothing.
    ASSERT_EQ(check.ExistingCalcTag(QStringLiteral("Infos")), nullptr);
    // The record still holds the success of the load before, so fOk must be actively set back.
    EXPECT_FALSE(UFQFile::LoadSummaryInfoFromFile(bare, info));
    EXPECT_FALSE(info.fOk);

    // A damaged calculation file: false, nothing raised.
    const QString damaged = dir.filePath(QStringLiteral("d.FLV"));
    QFile::copy(name, damaged);
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The start of a good file is kept and the rest cut off, so the failure comes while reading,
    // not from a missing file.
    f.resize(30);
    f.close();
    EXPECT_FALSE(UFQFile::LoadSummaryInfoFromFile(damaged, info));
    EXPECT_FALSE(info.fOk);
}

TEST(FQFileSummary, OlderFilesByTheirMarkers) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.fcv"));
    // Fluidname is present but empty, so the medium is the bare phase "Gas", without the brackets
    // it has after a name.
    const QString text = QStringLiteral("object Calc FLUVONBuild = '11.0.3.1234' ") +
                         Field(QStringLiteral("Identifier"), QStringLiteral("PV-7")) +
                         Field(QStringLiteral("Fluidname"), QString()) +
                         Field(QStringLiteral("CalculatedPhase"), QStringLiteral("Gas")) +
                         Field(QStringLiteral("Author"), QStringLiteral("Autor")) + u'\0';
    WriteBytes(name, Utf16(text));
    tSummaryInformation info;
    info.fWhenCreated = QStringLiteral("stale");
    ASSERT_TRUE(UFQFile::LoadSummaryInfoFromFile(name, info));
    EXPECT_EQ(info.fFLUVOnBuild, QStringLiteral("11.0.3.1234"));
    // These files carry no version of their own here; it is the build up to its second point,
    // 11.0.3.1234 giving 11.0.
    EXPECT_EQ(info.fFLUVONVersion, QStringLiteral("11.0"));
    EXPECT_EQ(info.fIdentifier, QStringLiteral("PV-7"));
    EXPECT_EQ(info.fSelectedMedium, QStringLiteral("Gas"));
    EXPECT_EQ(info.fAuthor, QStringLiteral("Autor"));
    EXPECT_EQ(info.fRevisor, QString());
    EXPECT_EQ(info.fWhenCreated, QString());
    EXPECT_EQ(info.fApplication, QStringLiteral("FLUVON"));
    // The unpacked size stays zero for an older file. The other size is its length in bytes, two
    // for each character.
    EXPECT_EQ(info.fSize, 0);
    EXPECT_EQ(info.fCSize, int32_t(Utf16(text).size()));

    // The medium with an empty phase; the vapour's name before the phase.
    WriteBytes(name, Utf16(Field(QStringLiteral("Fluidname"), QStringLiteral("Water")) +
                           Field(QStringLiteral("CalculatedPhase"), QString())));
    ASSERT_TRUE(UFQFile::LoadSummaryInfoFromFile(name, info));
    // Once a name is there the brackets are written even around an empty phase.
    EXPECT_EQ(info.fSelectedMedium, QStringLiteral("Water ()"));
    // The build of the file read before must not linger in the reused record.
    EXPECT_EQ(info.fFLUVOnBuild, QString());
    WriteBytes(name, Utf16(Field(QStringLiteral("Fluidname"), QStringLiteral("Water")) +
                           Field(QStringLiteral("FluidnameV"), QStringLiteral("Steam")) +
                           Field(QStringLiteral("CalculatedPhase"), QStringLiteral("2-ph"))));
    ASSERT_TRUE(UFQFile::LoadSummaryInfoFromFile(name, info));
    // Here the phase is kept behind the vapour's name, whereas the calculation file above gave
    // "Wasser / Dampf" without one.
    EXPECT_EQ(info.fSelectedMedium, QStringLiteral("Water / Steam (2-ph)"));

    // A build marker with no number after it; a version without points.
    WriteBytes(name, Utf16(QStringLiteral("FLUVONBuild = 'x' 12 ")));
    ASSERT_TRUE(UFQFile::LoadSummaryInfoFromFile(name, info));
    // The search runs on past the quoted x to the first digits. With no point to cut at, version
    // and build are the same.
    EXPECT_EQ(info.fFLUVOnBuild, QStringLiteral("12"));
    EXPECT_EQ(info.fFLUVONVersion, QStringLiteral("12"));

    // Missing and empty files.
    info.fAuthor = info.fIdentifier = QStringLiteral("stale");
    EXPECT_FALSE(UFQFile::LoadSummaryInfoFromFile(dir.filePath(QStringLiteral("none.fcv")), info));
    EXPECT_FALSE(info.fOk);
    EXPECT_EQ(info.fAuthor, QString());
    EXPECT_EQ(info.fIdentifier, QString());
    EXPECT_EQ(info.fSelectedMedium, QString());
    // The load before read 21 characters, 42 bytes, so zero here means the size was reset too.
    EXPECT_EQ(info.fCSize, 0);
    WriteBytes(name, QByteArray());
    // A file that exists but holds no bytes is refused like a missing one.
    EXPECT_FALSE(UFQFile::LoadSummaryInfoFromFile(name, info));
    EXPECT_FALSE(info.fOk);
}

} // namespace

} // namespace FQDialogsTest
