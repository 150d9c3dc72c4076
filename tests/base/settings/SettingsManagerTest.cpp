#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "base/settings/Fluvon.Options.JSON.h"
#include "base/settings/Fluvon.Options.Registry.h"
#include "base/settings/RegistryStore.h"

#include "base/rtl/Exceptions.h"
#include "tests/TestChildProcess.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SettingsManagerTest {

using BasicDecl::TRootKey;

namespace {

enum class TBackEnd { Registry, Ini, JSON };

std::string BackEndName(const ::testing::TestParamInfo<TBackEnd>& info) {
    switch (info.param) {
    case TBackEnd::Registry:
        return "Registry";
    case TBackEnd::Ini:
        return "Ini";
    default:
        return "JSON";
    }
}

const QString cSection = QStringLiteral("TestOptions");
const QString cProgramKey = QStringLiteral("Software\\Kelvo GmbH\\Fluvon 11\\");

// The same three scopes for every back end, below one temporary folder.
class SettingsBackEnds : public ::testing::TestWithParam<TBackEnd> {
protected:
    std::unique_ptr<TSettingsManager> Make() const {
        switch (GetParam()) {
        case TBackEnd::Registry:
            return std::make_unique<TRegistrySettings>();
        case TBackEnd::Ini:
            return std::make_unique<TIniFileSettings>(MachineFolder(), UserFolder());
        default:
            return std::make_unique<TJSONSettings>(MachineFolder(), UserFolder());
        }
    }
    QString MachineFolder() const { return fFolders.Machine() + QStringLiteral("/app"); }
    QString UserFolder() const { return fFolders.User() + QStringLiteral("/private"); }
    QString FileOf(TESettingsMode mode) const {
        const QString folder = mode == smLocalMachine ? MachineFolder() : UserFolder();
        switch (GetParam()) {
        case TBackEnd::Registry:
            return RegistryStore::StoreFileName(mode == smLocalMachine ? TRootKey::LocalMachine
                                                                       : TRootKey::CurrentUser);
        case TBackEnd::Ini:
            return folder + u'/' + TIniFileSettings::IniFileName();
        default:
            return folder + u'/' + TJSONSettings::JSONFileName();
        }
    }
    void SetUp() override { QDir().mkpath(MachineFolder()); }

    TSettingsTestFolders fFolders;
};

// Lets a test change the web user's link and puts back what was installed.
class TSavedUserLink {
public:
    TSavedUserLink() : fSaved(Fluvon::Options::Base::SettingsUserLink()) {}
    ~TSavedUserLink() { Fluvon::Options::Base::SettingsUserLink() = fSaved; }

private:
    Fluvon::Options::Base::TSettingsUserLink fSaved;
};

int32_t UserInt(TSettingsManager& s, const QString& key, bool& found) {
    return s.ReadInt(cSection, key, -1, found, rrmOnlyUser);
}

} // namespace

TEST_P(SettingsBackEnds, ReadModesChooseTheScopes) {
    auto s = Make();
    s->WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyLM);
    bool found = true;
    EXPECT_EQ(s->ReadInt(cSection, QStringLiteral("Count"), 42, found, rrmOnlyUser), 42);
    EXPECT_FALSE(found);
    EXPECT_EQ(s->ReadInt(cSection, QStringLiteral("Count"), 42, found, rrmUserAndLM), 5);
    EXPECT_TRUE(found);
    EXPECT_EQ(s->ReadInt(cSection, QStringLiteral("Count"), 42, found, rrmOnlyLM), 5);

    s->WriteString(cSection, QStringLiteral("Name"), QStringLiteral("user"), rrmOnlyUser);
    s->WriteString(cSection, QStringLiteral("Name"), QStringLiteral("machine"), rrmOnlyLM);
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("Name"), QString(), found, rrmUserAndLM),
              QStringLiteral("user"));
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("Name"), QString(), found, rrmOnlyLM),
              QStringLiteral("machine"));
    EXPECT_FALSE(s->ReadBool(cSection, QStringLiteral("Missing"), false, found, rrmUserAndLM));
    EXPECT_FALSE(found);
}

TEST_P(SettingsBackEnds, PerUserValueOnlyWhereItChangesWhatTheUserSees) {
    auto s = Make();
    s->WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyLM);
    bool found = true;
    s->WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyUser);
    UserInt(*s, QStringLiteral("Count"), found);
    EXPECT_FALSE(found);
    s->WriteInt(cSection, QStringLiteral("Count"), 6, rrmOnlyUser);
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 6);
    s->WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyUser);
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 5);
    EXPECT_TRUE(found);
    // Written after a new manager read the files again.
    s.reset();
    s = Make();
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 5);

    // Without any value the default of the comparison differs from each value.
    s->WriteBool(cSection, QStringLiteral("Flag"), false, rrmOnlyUser);
    EXPECT_FALSE(s->ReadBool(cSection, QStringLiteral("Flag"), true, found, rrmOnlyUser));
    EXPECT_TRUE(found);
    s->WriteString(cSection, QStringLiteral("Empty"), QString(), rrmOnlyUser);
    EXPECT_TRUE(s->KeyExists(cSection, QStringLiteral("Empty")));
    s->WriteInt(cSection, QStringLiteral("Top"), INT32_MAX, rrmOnlyUser);
    EXPECT_EQ(UserInt(*s, QStringLiteral("Top"), found), INT32_MAX);

    // Both scopes: the machine value first, then the differing user value is overwritten.
    s->WriteInt(cSection, QStringLiteral("Count"), 9, rrmUserAndLM);
    EXPECT_EQ(s->ReadInt(cSection, QStringLiteral("Count"), 0, found, rrmOnlyLM), 9);
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 9);
}

TEST_P(SettingsBackEnds, SuperUserWritesBothScopesWithoutComparing) {
    TSavedUserLink saved;
    auto& link = Fluvon::Options::Base::SettingsUserLink();
    link.ActAsSuperUser = [] { return true; };
    auto s = Make();
    s->WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyLM);
    s->WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyUser);
    link.ActAsSuperUser = [] { return false; };
    bool found = false;
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 5);
    EXPECT_TRUE(found);
}

TEST_P(SettingsBackEnds, LineBreaksAreStoredAsCarets) {
    auto s = Make();
    const QString text = QStringLiteral("first\r\nsecond\r\nthird");
    s->WriteString(cSection, QStringLiteral("Text"), text, rrmOnlyUser);
    bool found = false;
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("Text"), QString(), found, rrmOnlyUser), text);
    const QByteArray file = ReadWholeFile(FileOf(smCurrentUser));
    if (GetParam() == TBackEnd::JSON)
        EXPECT_TRUE(file.contains("\"first\\r\\nsecond\\r\\nthird\""));
    else
        EXPECT_TRUE(file.contains("first^^second^^third"));
    s->WriteString(cSection, QStringLiteral("Carets"), QStringLiteral("a^^b"), rrmOnlyUser);
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("Carets"), QString(), found, rrmOnlyUser),
              QStringLiteral("a\r\nb"));
}

TEST_P(SettingsBackEnds, BracketsDoNotNestAndWriteBothFilesOnce) {
    auto s = Make();
    s->BeginUpdate();
    s->BeginUpdate();
    s->WriteInt(cSection, QStringLiteral("Count"), 1, rrmOnlyLM);
    s->WriteString(cSection, QStringLiteral("Name"), QStringLiteral("x"), rrmOnlyLM);
    s->WriteInt(cSection, QStringLiteral("Count"), 2, rrmOnlyUser);
    s->WriteString(cSection, QStringLiteral("Name"), QStringLiteral("y"), rrmOnlyUser);
    EXPECT_FALSE(ReadWholeFile(FileOf(smLocalMachine)).contains("Count"));
    EXPECT_FALSE(ReadWholeFile(FileOf(smCurrentUser)).contains("Count"));
    s->EndUpdate();
    EXPECT_TRUE(ReadWholeFile(FileOf(smLocalMachine)).contains("Name"));
    EXPECT_TRUE(ReadWholeFile(FileOf(smCurrentUser)).contains("Name"));
    QFile::remove(FileOf(smLocalMachine));
    QFile::remove(FileOf(smCurrentUser));
    s->EndUpdate();
    EXPECT_FALSE(QFileInfo::exists(FileOf(smLocalMachine)));
    EXPECT_FALSE(QFileInfo::exists(FileOf(smCurrentUser)));
}

TEST_P(SettingsBackEnds, DestroyingInsideABracketKeepsThePendingChanges) {
    auto s = Make();
    s->BeginUpdate();
    s->WriteInt(cSection, QStringLiteral("Count"), 3, rrmOnlyLM);
    s->WriteInt(cSection, QStringLiteral("Count"), 4, rrmOnlyUser);
    s.reset();
    s = Make();
    bool found = false;
    EXPECT_EQ(s->ReadInt(cSection, QStringLiteral("Count"), 0, found, rrmOnlyLM), 3);
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 4);
}

TEST_P(SettingsBackEnds, PersistentStatusOffIgnoresWritesAndDeletes) {
    auto s = Make();
    s->WriteInt(cSection, QStringLiteral("Count"), 1, rrmOnlyUser);
    s->SetPersistentSettingsStatus(false);
    s->WriteInt(cSection, QStringLiteral("Count"), 2, rrmUserAndLM);
    s->WriteString(cSection, QStringLiteral("New"), QStringLiteral("x"), rrmOnlyUser);
    s->DeleteValue(cSection, QStringLiteral("Count"), rrmUserAndLM);
    s->DeleteKey(cSection, rrmUserAndLM);
    bool found = false;
    EXPECT_EQ(s->ReadInt(cSection, QStringLiteral("Count"), 0, found, rrmUserAndLM), 1);
    EXPECT_FALSE(s->KeyExists(cSection, QStringLiteral("New")));
    s->SetPersistentSettingsStatus(true);
    s->DeleteValue(cSection, QStringLiteral("Count"), rrmOnlyUser);
    EXPECT_FALSE(s->KeyExists(cSection, QStringLiteral("Count")));
}

TEST_P(SettingsBackEnds, StoredTextThatIsNoNumberOrDateGivesTheDefault) {
    auto s = Make();
    bool found = false;
    EXPECT_EQ(s->ReadFloat(rkMainOptions, ofTimeout, 2.5L, found, rrmUserAndLM), 2.5L);
    EXPECT_FALSE(found);
    s->WriteString(rkMainOptions, ofTimeout, QStringLiteral("invalid"), rrmOnlyUser);
    EXPECT_EQ(s->ReadFloat(rkMainOptions, ofTimeout, 2.5L, found, rrmUserAndLM), 2.5L);
    EXPECT_TRUE(found);
    s->WriteString(rkMainOptions, ofTimeout, QStringLiteral("abc"), rrmOnlyUser);
    EXPECT_EQ(s->ReadFloat(rkMainOptions, ofTimeout, 2.5L, found, rrmUserAndLM), 2.5L);
    EXPECT_TRUE(found);
    EXPECT_EQ(s->ReadDate(rkMainOptions, ofTimeout, 7.0, found, rrmUserAndLM), 7.0);
    EXPECT_TRUE(found);
    s->WriteFloat(rkMainOptions, ofTimeout, 0.125L, rrmOnlyUser);
    EXPECT_EQ(s->ReadString(rkMainOptions, ofTimeout, QString(), found, rrmOnlyUser),
              QStringLiteral("0.125"));
    EXPECT_EQ(s->ReadFloat(rkMainOptions, ofTimeout, 2.5L, found, rrmUserAndLM), 0.125L);
    s->WriteDateTime(rkUpdate, ofLastRequest, 45000.5, rrmOnlyUser);
    EXPECT_DOUBLE_EQ(s->ReadDateTime(rkUpdate, ofLastRequest, 0.0, found, rrmOnlyUser), 45000.5);
    // The enumeration names the section and the value.
    EXPECT_TRUE(s->KeyExists(QStringLiteral("UpdateOptions"), QStringLiteral("LastRequest")));
}

TEST_P(SettingsBackEnds, SectionWithOrWithoutProgramKeyIsTheSame) {
    auto s = Make();
    s->WriteInt(cProgramKey + cSection, QStringLiteral("Count"), 4, rrmOnlyUser);
    bool found = false;
    EXPECT_EQ(UserInt(*s, QStringLiteral("Count"), found), 4);
    EXPECT_EQ(s->ReadInt(QStringLiteral("software\\kelvo gmbh\\fluvon 11\\") + cSection,
                         QStringLiteral("Count"), 0, found, rrmOnlyUser),
              4);
    EXPECT_TRUE(s->SectionExists(cProgramKey + cSection));
    // A deeper section keeps its path below the program key.
    s->WriteInt(cProgramKey + QStringLiteral("Windows\\Form1"), QStringLiteral("Left"), 10,
                rrmOnlyUser);
    EXPECT_EQ(
        s->ReadInt(QStringLiteral("Windows\\Form1"), QStringLiteral("Left"), 0, found, rrmOnlyUser),
        10);
    EXPECT_FALSE(s->SectionExists(QStringLiteral("Form1")));
}

TEST_P(SettingsBackEnds, DeletesPerScopeAndByPrefixInTheSameCase) {
    auto s = Make();
    for (const char* name : {"HistA", "HistB", "histC", "Other"}) {
        s->WriteString(cSection, QString::fromLatin1(name), QStringLiteral("v"), rrmOnlyLM);
        s->WriteString(cSection, QString::fromLatin1(name), QStringLiteral("u"), rrmOnlyUser);
    }
    s->DeleteAllValuesIdent(cSection, QStringLiteral("Hist"), rrmOnlyUser);
    TStringList names;
    s->ReadKeyNames(cSection, names);
    EXPECT_EQ(names.CommaText(), QStringLiteral("histC,Other"));
    bool found = false;
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("HistA"), QString(), found, rrmOnlyLM),
              QStringLiteral("v"));

    s->DeleteValue(cSection, QStringLiteral("Other"), rrmUserAndLM);
    s->ReadString(cSection, QStringLiteral("Other"), QString(), found, rrmUserAndLM);
    EXPECT_FALSE(found);
    s->DeleteAllValues(cSection, rrmOnlyUser);
    s->ReadKeyNames(cSection, names);
    EXPECT_EQ(names.Count(), 0);
    s->DeleteKey(cSection, rrmUserAndLM);
    EXPECT_FALSE(s->SectionExists(cSection));
    s->ReadString(cSection, QStringLiteral("HistA"), QString(), found, rrmOnlyLM);
    EXPECT_FALSE(found);
    // Deleting in a section that does not exist changes nothing.
    s->DeleteAllValuesIdent(QStringLiteral("NoSuchSection"), QStringLiteral("x"), rrmUserAndLM);
    s->DeleteKey(QStringLiteral("NoSuchSection"), rrmUserAndLM);
    EXPECT_FALSE(s->SectionExists(QStringLiteral("NoSuchSection")));
}

TEST_P(SettingsBackEnds, KeyNamesAndValuesBelongTogether) {
    auto s = Make();
    s->WriteString(cSection, QStringLiteral("B"), QStringLiteral("two"), rrmOnlyUser);
    s->WriteInt(cSection, QStringLiteral("A"), 1, rrmOnlyUser);
    s->WriteString(cSection, QStringLiteral("C"), QStringLiteral("three"), rrmOnlyUser);
    s->WriteString(cSection, QStringLiteral("Machine"), QStringLiteral("m"), rrmOnlyLM);
    TStringList names, values, lines;
    s->ReadKeyNames(cSection, names);
    s->ReadKeyValues(cSection, values);
    s->ReadRegSection(cSection, lines);
    EXPECT_EQ(names.CommaText(), QStringLiteral("B,A,C"));
    EXPECT_EQ(values.CommaText(), QStringLiteral("two,1,three"));
    ASSERT_EQ(lines.Count(), names.Count());
    for (int i = 0; i < names.Count(); ++i)
        EXPECT_EQ(lines[i], names[i] + u'=' + values[i]);
    EXPECT_TRUE(s->KeyExists(cSection, QStringLiteral("A")));
    EXPECT_FALSE(s->KeyExists(cSection, QStringLiteral("Machine")));
    s->ReadKeyNames(QStringLiteral("NoSuchSection"), names);
    EXPECT_EQ(names.Count(), 0);
}

TEST_P(SettingsBackEnds, ColoursAndFontsReadBackWhatWasWritten) {
    auto s = Make();
    bool found = false;
    s->WriteColor(cSection, QStringLiteral("Red"), QColor(255, 0, 0), rrmOnlyUser);
    s->WriteColor(cSection, QStringLiteral("Mix"), QColor(0x12, 0x34, 0x56), rrmOnlyUser);
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("Red"), QString(), found, rrmOnlyUser),
              QStringLiteral("clRed"));
    EXPECT_EQ(s->ReadString(cSection, QStringLiteral("Mix"), QString(), found, rrmOnlyUser),
              QStringLiteral("$00563412"));
    EXPECT_EQ(s->ReadColor(cSection, QStringLiteral("Mix"), Qt::black, found, rrmOnlyUser),
              QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(
        s->ReadColor(cSection, QStringLiteral("Missing"), QColor(Qt::blue), found, rrmOnlyUser),
        QColor(Qt::blue));
    s->WriteString(cSection, QStringLiteral("Bad"), QStringLiteral("clNoColour"), rrmOnlyUser);
    EXPECT_THROW(s->ReadColor(cSection, QStringLiteral("Bad"), Qt::black, found, rrmOnlyUser),
                 EConvertError);
    s->WriteColor(cSection, QStringLiteral("Bad"), QColor(Qt::white), rrmOnlyUser);
    EXPECT_EQ(s->ReadColor(cSection, QStringLiteral("Bad"), Qt::black, found, rrmOnlyUser),
              QColor(Qt::white));
    // The machine's colour is inherited: writing it stores nothing per user.
    s->WriteColor(cSection, QStringLiteral("Inherited"), QColor(0, 128, 0), rrmOnlyLM);
    s->WriteColor(cSection, QStringLiteral("Inherited"), QColor(0, 128, 0), rrmOnlyUser);
    EXPECT_FALSE(s->KeyExists(cSection, QStringLiteral("Inherited")));

    QFont font(QStringLiteral("Courier"), 12);
    font.setBold(true);
    s->WriteFont(cSection, QStringLiteral("Font"), font, QColor(255, 0, 0), rrmOnlyUser);
    QFont read;
    QColor color;
    s->ReadFont(cSection, QStringLiteral("Font"), read, color, found, rrmOnlyUser);
    EXPECT_TRUE(found);
    EXPECT_EQ(read.family(), QStringLiteral("Courier"));
    EXPECT_EQ(read.pointSize(), 12);
    EXPECT_TRUE(read.bold());
    EXPECT_EQ(color, QColor(255, 0, 0));
}

// A file damaged to hold something nested 200,000 levels deep (a key path,
// an ini section path, a JSON value) between two sound sections.
TEST_P(SettingsBackEnds, FileNestedFarTooDeeplyLoadsAndSavesWithoutLosingOtherKeys) {
    constexpr int cLevels = 200000;
    QByteArray text;
    switch (GetParam()) {
    case TBackEnd::Registry:
        text = "FluvonRegistryStore 1\n[Software\\Kelvo GmbH\\Fluvon 11\\TestOptions]\n"
               "\"Good\"=dword:00000007\n[Software\\Kelvo GmbH\\Fluvon 11\\Deep" +
               QByteArray("\\a").repeated(cLevels) +
               "]\n\"Deep\"=dword:00000001\n[Software\\Kelvo GmbH\\Fluvon 11\\Later]\n"
               "\"Also\"=\"x\"\n";
        break;
    case TBackEnd::Ini:
        text = "[TestOptions]\nGood=7\n[Deep" + QByteArray("\\a").repeated(cLevels) +
               "]\nDeep=1\n[Later]\nAlso=x\n";
        break;
    default:
        text = "{\"TestOptions\":{\"Good\":7},\"Deep\":{\"Deep\":" +
               QByteArray("[").repeated(cLevels) + QByteArray("]").repeated(cLevels) +
               ",\"After\":1,\"Deeper\":" + QByteArray("{\"a\":").repeated(cLevels) + "1" +
               QByteArray("}").repeated(cLevels) + "},\"Later\":{\"Also\":\"x\"}}";
    }
    WriteWholeFile(FileOf(smCurrentUser), text);
    QElapsedTimer timer;
    timer.start();
    bool found = false;
    {
        std::unique_ptr<TSettingsManager> s = Make();
        EXPECT_EQ(UserInt(*s, QStringLiteral("Good"), found), 7);
        s->WriteInt(cSection, QStringLiteral("New"), 1, rrmOnlyUser);
    }
    std::unique_ptr<TSettingsManager> s = Make();
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(UserInt(*s, QStringLiteral("Good"), found), 7);
    EXPECT_EQ(UserInt(*s, QStringLiteral("New"), found), 1);
    EXPECT_EQ(s->ReadString(QStringLiteral("Later"), QStringLiteral("Also"), QString(), found,
                            rrmOnlyUser),
              QStringLiteral("x"));
    if (GetParam() == TBackEnd::JSON) {
        EXPECT_EQ(
            s->ReadInt(QStringLiteral("Deep"), QStringLiteral("After"), 0, found, rrmOnlyUser), 1);
        // What was too deep is gone from the file, which is kept aside as it was.
        EXPECT_EQ(ReadWholeFile(FileOf(smCurrentUser) + QStringLiteral(".damaged")), text);
        EXPECT_LT(ReadWholeFile(FileOf(smCurrentUser)).size(), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, SettingsBackEnds,
                         ::testing::Values(TBackEnd::Registry, TBackEnd::Ini, TBackEnd::JSON),
                         BackEndName);

// ---- properties of single back ends ----

TEST(RegistrySettings, MachineScopeWithoutRightsLeavesTheUserTheNewValue) {
    TSettingsTestFolders folders;
    TRegistrySettings s;
    EXPECT_TRUE(s.RegistryBased());
    EXPECT_FALSE(s.FileBased());
    s.WriteInt(cSection, QStringLiteral("Count"), 5, rrmOnlyLM);
    // From now on the machine's folder cannot be written.
    WriteWholeFile(folders.Root() + QStringLiteral("/plain"), "x");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folders.Root() + QStringLiteral("/plain")));
    s.WriteInt(cSection, QStringLiteral("Other"), 7, rrmUserAndLM);
    bool found = false;
    s.ReadInt(cSection, QStringLiteral("Other"), 0, found, rrmOnlyLM);
    EXPECT_FALSE(found);
    EXPECT_EQ(s.ReadInt(cSection, QStringLiteral("Other"), 0, found, rrmOnlyUser), 7);
}

TEST(RegistrySettings, ValueOfAnotherTypeCountsAsMissingForNumbersAndRaisesForText) {
    TSettingsTestFolders folders;
    TRegistrySettings s;
    s.WriteString(cSection, QStringLiteral("Text"), QStringLiteral("5"), rrmOnlyUser);
    s.WriteInt(cSection, QStringLiteral("Int"), 5, rrmOnlyUser);
    bool found = true;
    EXPECT_EQ(s.ReadInt(cSection, QStringLiteral("Text"), 9, found, rrmOnlyUser), 9);
    EXPECT_FALSE(found);
    EXPECT_THROW(s.ReadString(cSection, QStringLiteral("Int"), QString(), found, rrmOnlyUser),
                 ERegistryException);
    // Writing replaces the value of the other type.
    s.WriteString(cSection, QStringLiteral("Int"), QStringLiteral("five"), rrmOnlyUser);
    EXPECT_EQ(s.ReadString(cSection, QStringLiteral("Int"), QString(), found, rrmOnlyUser),
              QStringLiteral("five"));
}

TEST(IniFileSettings, FileFormatAndLoneLineBreaks) {
    TSettingsTestFolders folders;
    const QString user = folders.User() + QStringLiteral("/deep/er");
    {
        TIniFileSettings s(folders.Machine(), user);
        EXPECT_TRUE(s.FileBased());
        EXPECT_TRUE(QFileInfo(user).isDir());
        EXPECT_FALSE(QFileInfo::exists(folders.Machine()));
        s.WriteBool(cSection, QStringLiteral("Flag"), true, rrmOnlyUser);
        s.WriteInt(cSection, QStringLiteral("Count"), -3, rrmOnlyUser);
        s.WriteString(cSection, QStringLiteral("Text"), QStringLiteral("a\nb\rc \u00e4 "),
                      rrmOnlyUser);
    }
    const QString file = user + QStringLiteral("/FluvonSettings.ini");
    EXPECT_EQ(ReadWholeFile(file),
              QByteArray("[TestOptions]\nFlag=1\nCount=-3\nText=a^^b^^c \xc3\xa4 \n"));
    WriteWholeFile(file, "; comment\n[testoptions]\n  flag = 7\nCount=text\n[Other]\nX=$10\n");
    TIniFileSettings s(folders.Machine(), user);
    bool found = false;
    EXPECT_TRUE(s.ReadBool(cSection, QStringLiteral("Flag"), false, found, rrmOnlyUser));
    EXPECT_EQ(s.ReadInt(cSection, QStringLiteral("Count"), 4, found, rrmOnlyUser), 0);
    EXPECT_TRUE(found);
    EXPECT_FALSE(s.ReadBool(cSection, QStringLiteral("Count"), true, found, rrmOnlyUser));
    EXPECT_EQ(s.ReadInt(QStringLiteral("Other"), QStringLiteral("X"), 0, found, rrmOnlyUser), 16);
}

TEST(IniFileSettings, FileThatCannotBeWrittenRaises) {
    TSettingsTestFolders folders;
    WriteWholeFile(folders.Root() + QStringLiteral("/plain"), "x");
    TIniFileSettings s(folders.Root() + QStringLiteral("/plain/app"), folders.User());
    EXPECT_THROW(s.WriteInt(cSection, QStringLiteral("Count"), 1, rrmOnlyLM), EFCreateError);
}

TEST(JSONSettings, MembersKeepTheirOrderAndRewrittenOnesMoveToTheEnd) {
    TSettingsTestFolders folders;
    TJSONSettings s(folders.Machine(), folders.User());
    s.WriteInt(cSection, QStringLiteral("B"), 1, rrmOnlyUser);
    s.WriteBool(cSection, QStringLiteral("A"), true, rrmOnlyUser);
    s.WriteString(QStringLiteral("Second"), QStringLiteral("Z"), QStringLiteral("z"), rrmOnlyUser);
    const QString file = folders.User() + QStringLiteral("/FluvonSettings.json");
    EXPECT_EQ(ReadWholeFile(file),
              QByteArray(R"({"TestOptions":{"B":1,"A":true},"Second":{"Z":"z"}})"));
    s.WriteInt(cSection, QStringLiteral("B"), 1, rrmOnlyUser);
    s.WriteInt(cSection, QStringLiteral("B"), 2, rrmOnlyUser);
    EXPECT_EQ(ReadWholeFile(file),
              QByteArray(R"({"TestOptions":{"A":true,"B":2},"Second":{"Z":"z"}})"));
}

TEST(JSONSettings, ValuesOfTheWrongTypeCountAsMissing) {
    TSettingsTestFolders folders;
    WriteWholeFile(folders.User() + QStringLiteral("/FluvonSettings.json"),
                   R"({"TestOptions":{"Num":"5","Text":5,"Flag":1,"Whole":7.0,"Part":7.5,)"
                   R"("Big":5000000000},"Plain":3})");
    TJSONSettings s(folders.Machine(), folders.User());
    bool found = true;
    s.ReadInt(cSection, QStringLiteral("Num"), 0, found, rrmOnlyUser);
    EXPECT_FALSE(found);
    s.ReadString(cSection, QStringLiteral("Text"), QString(), found, rrmOnlyUser);
    EXPECT_FALSE(found);
    s.ReadBool(cSection, QStringLiteral("Flag"), false, found, rrmOnlyUser);
    EXPECT_FALSE(found);
    EXPECT_EQ(s.ReadInt(cSection, QStringLiteral("Whole"), 0, found, rrmOnlyUser), 7);
    s.ReadInt(cSection, QStringLiteral("Part"), 0, found, rrmOnlyUser);
    EXPECT_FALSE(found);
    s.ReadInt(cSection, QStringLiteral("Big"), 0, found, rrmOnlyUser);
    EXPECT_FALSE(found);
    EXPECT_FALSE(s.SectionExists(QStringLiteral("Plain")));
    // Writing into a member that is no object makes it one.
    s.WriteInt(QStringLiteral("Plain"), QStringLiteral("X"), 1, rrmOnlyUser);
    EXPECT_EQ(s.ReadInt(QStringLiteral("Plain"), QStringLiteral("X"), 0, found, rrmOnlyUser), 1);
}

TEST(JSONSettings, TextThatIsNoObjectReadsEmptyAndIsKeptAside) {
    TSettingsTestFolders folders;
    const QString file = folders.User() + QStringLiteral("/FluvonSettings.json");
    QDir().mkpath(folders.User());
    for (const QByteArray& text : {QByteArray("[1,2]"), QByteArray("{\"broken\":")}) {
        WriteWholeFile(file, text);
        QFile::remove(file + QStringLiteral(".damaged"));
        TJSONSettings s(folders.Machine(), folders.User());
        EXPECT_FALSE(s.SectionExists(QStringLiteral("broken")));
        s.WriteInt(cSection, QStringLiteral("A"), 1, rrmOnlyUser);
        EXPECT_EQ(ReadWholeFile(file + QStringLiteral(".damaged")), text);
        EXPECT_EQ(ReadWholeFile(file), QByteArray(R"({"TestOptions":{"A":1}})"));
    }
}

TEST(SettingsUserLink, FileBackEndsUseTheWebUsersFolders) {
    TSettingsTestFolders folders;
    TSavedUserLink saved;
    auto& link = Fluvon::Options::Base::SettingsUserLink();
    link.AppDataFluvonPath = [&] { return folders.Root() + QStringLiteral("/common"); };
    link.PrivateAppDataFluvonPath = [&] {
        return folders.Root() + QStringLiteral("/common/VUIUser/u");
    };
    {
        TJSONSettings s;
        s.WriteInt(cSection, QStringLiteral("A"), 1, rrmOnlyLM);
        s.WriteInt(cSection, QStringLiteral("A"), 2, rrmOnlyUser);
    }
    link = {};
    EXPECT_TRUE(QFileInfo::exists(folders.Root() + QStringLiteral("/common/FluvonSettings.json")));
    EXPECT_TRUE(QFileInfo::exists(folders.Root() +
                                  QStringLiteral("/common/VUIUser/u/FluvonSettings.json")));
    // Without a web user: the product folder below the XDG folders.
    EXPECT_EQ(Fluvon::Options::Base::PrivateAppDataFluvonPath(),
              folders.User() + QStringLiteral("/Kelvo GmbH/Fluvon 11"));
    EXPECT_EQ(Fluvon::Options::Base::AppDataFluvonPath(),
              folders.Machine() + QStringLiteral("/Kelvo GmbH/Fluvon 11"));
}

// ---- programs that share the settings files ----

namespace {

std::unique_ptr<TSettingsManager> FileSettings(TBackEnd Kind, const QString& Machine,
                                               const QString& User) {
    if (Kind == TBackEnd::Ini) return std::make_unique<TIniFileSettings>(Machine, User);
    return std::make_unique<TJSONSettings>(Machine, User);
}

// A helper process: with the ini ("Ini") or JSON back end on the given
// folders, adds Count integers named Prefix0, Prefix1, ... to the user's
// file, one write at a time.
const TestChild::TRegistration gSettingsWriter("SettingsFileWriter", [](const QStringList& a) {
    if (a.size() != 6) return 90;
    auto s = FileSettings(a[0] == u"Ini" ? TBackEnd::Ini : TBackEnd::JSON, a[1], a[2]);
    if (!TestChild::WaitForStart(a[3])) return 92;
    try {
        for (int i = 0, count = a[5].toInt(); i < count; ++i)
            s->WriteInt(cSection, a[4] + QString::number(i), i, rrmOnlyUser);
    } catch (const Exception& e) {
        std::printf("%s\n", qUtf8Printable(e.Message()));
        return 93;
    }
    return 0;
});

class SharedSettingsFiles : public ::testing::TestWithParam<TBackEnd> {
protected:
    std::unique_ptr<TSettingsManager> Make() const {
        return FileSettings(GetParam(), fFolders.Machine(), fFolders.User());
    }
    // Sorted: the JSON back end moves a rewritten member to the end.
    QStringList UserKeys() const {
        TStringList names;
        Make()->ReadKeyNames(cSection, names);
        QStringList keys = names.ToQStringList();
        keys.sort();
        return keys;
    }
    TSettingsTestFolders fFolders;
};

} // namespace

TEST_P(SharedSettingsFiles, TwoProgramsAddingKeysAtOnceKeepEveryKey) {
    const QString kind =
        GetParam() == TBackEnd::Ini ? QStringLiteral("Ini") : QStringLiteral("JSON");
    const QString barrier = fFolders.Root() + QStringLiteral("/start");
    const auto args = [&](const char* prefix) {
        return QStringList{kind,    fFolders.Machine(),          fFolders.User(),
                           barrier, QString::fromLatin1(prefix), QStringLiteral("100")};
    };
    for (const TestChild::TResult& r : TestChild::RunTogether(QStringLiteral("SettingsFileWriter"),
                                                              barrier, {args("A"), args("B")})) {
        ASSERT_FALSE(r.Crashed);
        ASSERT_EQ(r.ExitCode, 0) << r.Output.constData();
    }
    const QStringList keys = UserKeys();
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < 100; ++i)
            EXPECT_TRUE(keys.contains(QString::fromLatin1(prefix) + QString::number(i)))
                << prefix << i;
    EXPECT_EQ(keys.size(), 200);
}

TEST_P(SharedSettingsFiles, AWriteKeepsWhatAnotherProgramWroteAndAppliesOnlyItsOwnChanges) {
    auto first = Make();
    first->WriteString(cSection, QStringLiteral("Both"), QStringLiteral("first"), rrmOnlyUser);
    first->WriteString(cSection, QStringLiteral("Gone"), QStringLiteral("x"), rrmOnlyUser);
    first->WriteString(QStringLiteral("Other"), QStringLiteral("Old"), QStringLiteral("x"),
                       rrmOnlyUser);
    // The second program read the files before the first wrote on.
    auto second = Make();
    first->WriteString(cSection, QStringLiteral("FromFirst"), QStringLiteral("1"), rrmOnlyUser);
    first->WriteString(cSection, QStringLiteral("Both"), QStringLiteral("first again"),
                       rrmOnlyUser);
    second->BeginUpdate();
    second->WriteString(cSection, QStringLiteral("FromSecond"), QStringLiteral("2"), rrmOnlyUser);
    second->DeleteValue(cSection, QStringLiteral("Gone"), rrmOnlyUser);
    second->DeleteKey(QStringLiteral("Other"), rrmOnlyUser);
    second->EndUpdate();
    EXPECT_EQ(UserKeys(), (QStringList{"Both", "FromFirst", "FromSecond"}));
    bool found = false;
    // The second program changed nothing of "Both": the first's value stays.
    EXPECT_EQ(Make()->ReadString(cSection, QStringLiteral("Both"), QString(), found, rrmOnlyUser),
              QStringLiteral("first again"));
    EXPECT_FALSE(Make()->SectionExists(QStringLiteral("Other")));
    // After its write the second program sees the first's keys too.
    EXPECT_EQ(
        second->ReadString(cSection, QStringLiteral("FromFirst"), QString(), found, rrmOnlyUser),
        QStringLiteral("1"));
    // And the first's next write keeps the second's.
    first->WriteInt(cSection, QStringLiteral("Later"), 3, rrmOnlyUser);
    EXPECT_EQ(UserKeys(), (QStringList{"Both", "FromFirst", "FromSecond", "Later"}));
}

INSTANTIATE_TEST_SUITE_P(IniAndJSON, SharedSettingsFiles,
                         ::testing::Values(TBackEnd::Ini, TBackEnd::JSON), BackEndName);

} // namespace SettingsManagerTest
