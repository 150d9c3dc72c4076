#include "base/settings/RegistryStore.h"

#include "tests/TestChildProcess.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

using BasicDecl::TRootKey;

namespace {

const QString cKey = QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Test");

QString UserStore() {
    return RegistryStore::StoreFileName(TRootKey::CurrentUser);
}

// A helper process: in the scopes below the given config folders, writes Count
// integers named Prefix0, Prefix1, ... and deletes the first DeleteCount
// values named DeletePrefix0, ... beside them, one write at a time. Prints
// when its first write began and its last ended.
const TestChild::TRegistration gStoreWriter("RegistryStoreWriter", [](const QStringList& a) {
    if (a.size() != 7) return 90;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(a[0]));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(a[1]));
    const int count = a[4].toInt();
    const int deletes = a[6].toInt();
    TRegistry reg;
    if (!reg.OpenKey(cKey, true)) return 91;
    if (!TestChild::WaitForStart(a[2])) return 92;
    const long long first = TestChild::Now();
    for (int i = 0; i < count; ++i) {
        reg.WriteInteger(a[3] + QString::number(i), i);
        if (i < deletes && !reg.DeleteValue(a[5] + QString::number(i))) return 93;
    }
    const long long last = TestChild::Now();
    if (!reg.Flush()) return 94;
    std::printf("%lld %lld\n", first, last);
    return 0;
});

QStringList ValueNames() {
    TRegistry reg;
    TStringList names;
    if (reg.OpenKeyReadOnly(cKey)) reg.GetValueNames(names);
    return names.ToQStringList();
}

} // namespace

TEST(RegistryStore, ScopeFilesFollowTheXdgFolders) {
    TSettingsTestFolders folders;
    EXPECT_EQ(RegistryStore::StoreFileName(TRootKey::CurrentUser),
              folders.User() + QStringLiteral("/fluvon/HKEY_CURRENT_USER.fqreg"));
    EXPECT_EQ(RegistryStore::StoreFileName(TRootKey::LocalMachine),
              folders.Machine() + QStringLiteral("/fluvon/HKEY_LOCAL_MACHINE.fqreg"));
    // Only absolute entries count; the first one is the machine's folder.
    qputenv("XDG_CONFIG_DIRS", "relative:/etc/one:/etc/two");
    EXPECT_EQ(RegistryStore::ConfigDir(), QStringLiteral("/etc/one"));
    qputenv("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(RegistryStore::ConfigDir(), QStringLiteral("/etc/xdg"));
}

TEST(RegistryStore, TypedValuesSurviveTheFileWithTheirNames) {
    TSettingsTestFolders folders;
    const QString awkward = QStringLiteral("a \"quoted\" \\ text\r\nline\ttab \x01 \u00e4\u20ac ") +
                            QString(QChar(0xD83D)) + QChar(0xDE00) + QChar(0xD800);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(cKey, true));
        reg.WriteString(QStringLiteral("Text"), awkward);
        reg.WriteString(QString(), QStringLiteral("unnamed"));
        reg.WriteString(QStringLiteral("Name = \"odd\""), QString());
        reg.WriteInteger(QStringLiteral("Int"), -2);
        reg.WriteBool(QStringLiteral("Flag"), true);
        reg.WriteBinaryData(QStringLiteral("Bytes"), QByteArray("\x00\xff\x10", 3));
        reg.WriteBinaryData(QStringLiteral("NoBytes"), QByteArray());
    }
    const QByteArray file = ReadWholeFile(UserStore());
    EXPECT_TRUE(file.startsWith("FluvonRegistryStore 1\n"));
    EXPECT_TRUE(file.contains("[Software\\Kelvo GmbH\\Fluvon 11\\Test]\n"));
    EXPECT_TRUE(file.contains("\"Int\"=dword:fffffffe\n"));
    EXPECT_TRUE(file.contains("\"Bytes\"=hex:00,ff,10\n"));
    EXPECT_TRUE(file.contains("@=\"unnamed\"\n"));

    // A second store file with the same text reads back every value.
    const QString copyHome = folders.Root() + QStringLiteral("/copy");
    QDir().mkpath(copyHome + QStringLiteral("/fluvon"));
    WriteWholeFile(copyHome + QStringLiteral("/fluvon/HKEY_CURRENT_USER.fqreg"), file);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(copyHome));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\software\\KELVO GMBH\\fluvon 11\\test")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("TEXT")), awkward);
    EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("unnamed"));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("Name = \"odd\"")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("int")), -2);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Flag")));
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Bytes")), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("NoBytes")), rdBinary);
    TStringList names;
    reg.GetValueNames(names);
    ASSERT_EQ(names.Count(), 7);
    EXPECT_EQ(names[0], QStringLiteral("Text"));
    EXPECT_EQ(names[1], QString());
}

TEST(RegistryStore, WrongTypesRaiseAndMissingStringsReadEmpty) {
    TSettingsTestFolders folders;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(cKey, true));
    reg.WriteInteger(QStringLiteral("Int"), 1);
    reg.WriteString(QStringLiteral("Text"), QStringLiteral("1"));
    EXPECT_THROW(reg.ReadString(QStringLiteral("Int")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Text")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Missing")), ERegistryException);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_EQ(reg.ReadAsText(QStringLiteral("Int")), QStringLiteral("1"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(cKey));
    EXPECT_THROW(reg.WriteString(QStringLiteral("Text"), QStringLiteral("2")), ERegistryException);
}

TEST(RegistryStore, KeysOpenRelativeOrFromTheRootAndDeleteWithSubkeys) {
    TSettingsTestFolders folders;
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(cKey, false));
    ASSERT_TRUE(reg.OpenKey(cKey, true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Sub\\Deeper"), true));
    EXPECT_EQ(reg.CurrentPath(),
              QStringLiteral("Software\\Kelvo GmbH\\Fluvon 11\\Test\\Sub\\Deeper"));
    reg.WriteInteger(QStringLiteral("X"), 1);
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Bad\x01Name"), true));
    ASSERT_TRUE(reg.OpenKey(cKey, false));
    EXPECT_TRUE(reg.HasSubKeys());
    TStringList keys;
    reg.GetKeyNames(keys);
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys[0], QStringLiteral("Sub"));
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey(cKey + QStringLiteral("\\SUB")));
    EXPECT_FALSE(reg.KeyExists(cKey + QStringLiteral("\\Sub\\Deeper")));
    EXPECT_TRUE(reg.KeyExists(cKey));
    EXPECT_FALSE(ReadWholeFile(UserStore()).contains("Deeper"));
}

TEST(RegistryStore, AccessorsShareTheScopeAndSeeChangesOfOtherProcesses) {
    TSettingsTestFolders folders;
    TRegistry writer;
    writer.SetLazyWrite(true);
    ASSERT_TRUE(writer.OpenKey(cKey, true));
    writer.WriteInteger(QStringLiteral("Lazy"), 3);
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(cKey));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Lazy")), 3);
    EXPECT_FALSE(QFileInfo::exists(UserStore()));
    EXPECT_TRUE(writer.Flush());
    EXPECT_TRUE(ReadWholeFile(UserStore()).contains("\"Lazy\"=dword:00000003"));

    // Another process replaces the file: the next opening reads it.
    WriteWholeFile(UserStore(), "FluvonRegistryStore 1\n[Software\\Kelvo GmbH\\Fluvon 11\\Test]\n"
                                "\"Other\"=\"from outside\"\n");
    ASSERT_TRUE(reader.OpenKeyReadOnly(cKey));
    EXPECT_EQ(reader.ReadString(QStringLiteral("Other")), QStringLiteral("from outside"));
    EXPECT_FALSE(reader.ValueExists(QStringLiteral("Lazy")));
}

TEST(RegistryStore, DamagedFileIsReadAsFarAsPossibleAndKeptBeforeWriting) {
    TSettingsTestFolders folders;
    QDir().mkpath(QFileInfo(UserStore()).absolutePath());
    const QByteArray damaged = "FluvonRegistryStore 1\n[Software\\Kelvo GmbH\\Fluvon 11\\Test]\n"
                               "\"Good\"=dword:00000007\n\"Broken\"=dword:xyz\n\"Half\"=\"open\n";
    WriteWholeFile(UserStore(), damaged);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(cKey, false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Good")), 7);
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Broken")));
    EXPECT_EQ(ReadWholeFile(UserStore()), damaged);
    reg.WriteInteger(QStringLiteral("New"), 1);
    EXPECT_EQ(ReadWholeFile(UserStore() + QStringLiteral(".damaged")), damaged);
    const QByteArray rewritten = ReadWholeFile(UserStore());
    EXPECT_TRUE(rewritten.contains("\"Good\"=dword:00000007"));
    EXPECT_TRUE(rewritten.contains("\"New\"=dword:00000001"));
}

TEST(RegistryStore, FileOfAnotherFormatIsIgnoredAndNeverOverwritten) {
    TSettingsTestFolders folders;
    QDir().mkpath(QFileInfo(UserStore()).absolutePath());
    WriteWholeFile(UserStore(), "FluvonRegistryStore 2\n[Future]\n\"X\"=dword:1\n");
    WriteWholeFile(UserStore() + QStringLiteral(".damaged"), "older damage");
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Future")));
    ASSERT_TRUE(reg.OpenKey(cKey, true));
    EXPECT_EQ(ReadWholeFile(UserStore() + QStringLiteral(".damaged")), QByteArray("older damage"));
    EXPECT_EQ(ReadWholeFile(UserStore() + QStringLiteral(".damaged.1")),
              QByteArray("FluvonRegistryStore 2\n[Future]\n\"X\"=dword:1\n"));
}

TEST(RegistryStore, ScopeWithoutWritableFolderRefusesWriting) {
    TSettingsTestFolders folders;
    // A folder below a plain file can never be made, whatever the rights.
    WriteWholeFile(folders.Root() + QStringLiteral("/plain"), "x");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folders.Root() + QStringLiteral("/plain/etc")));
    TRegistry reg(TRootKey::LocalMachine);
    EXPECT_FALSE(reg.OpenKey(cKey, true));
    EXPECT_FALSE(reg.DeleteKey(cKey));
    reg.SetAccess(raRead);
    EXPECT_FALSE(reg.OpenKey(cKey, true));
}

TEST(RegistryStore, TwoProcessesWritingOneScopeAtOnceLoseNoKey) {
    const struct {
        const char* name;
        int deletes;
    } cases[] = {{"both add", 0}, {"one also deletes others", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSettingsTestFolders folders;
        {
            TRegistry reg;
            ASSERT_TRUE(reg.OpenKey(cKey, true));
            for (int i = 0; i < 100; ++i)
                reg.WriteInteger(QStringLiteral("Old") + QString::number(i), i);
        }
        const auto args = [&](const char* prefix, int deletes) {
            return QStringList{folders.User(),
                               folders.Machine(),
                               folders.Root() + QStringLiteral("/start"),
                               QString::fromLatin1(prefix),
                               QStringLiteral("100"),
                               QStringLiteral("Old"),
                               QString::number(deletes)};
        };
        const std::vector<TestChild::TResult> results = TestChild::RunTogether(
            QStringLiteral("RegistryStoreWriter"), folders.Root() + QStringLiteral("/start"),
            {args("A", 0), args("B", c.deletes)});
        std::vector<long long> spans;
        for (const TestChild::TResult& r : results) {
            ASSERT_FALSE(r.Crashed);
            ASSERT_EQ(r.ExitCode, 0) << r.Output.constData();
            const QList<QByteArray> times = r.Output.trimmed().split(' ');
            ASSERT_EQ(times.size(), 2);
            spans.push_back(times[0].toLongLong());
            spans.push_back(times[1].toLongLong());
        }
        // The two processes wrote at the same time.
        EXPECT_LT(spans[0], spans[3]);
        EXPECT_LT(spans[2], spans[1]);

        const QStringList names = ValueNames();
        for (const char* prefix : {"A", "B"})
            for (int i = 0; i < 100; ++i)
                EXPECT_TRUE(names.contains(QString::fromLatin1(prefix) + QString::number(i)))
                    << prefix << i;
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(names.contains(QStringLiteral("Old") + QString::number(i)), i >= c.deletes)
                << i;
        EXPECT_EQ(names.size(), 300 - c.deletes);
    }
}

TEST(RegistryStore, WriteKeepsWhatAnotherProgramWroteAndAppliesOnlyItsOwnChanges) {
    TSettingsTestFolders folders;
    TRegistry reg;
    reg.SetLazyWrite(true);
    ASSERT_TRUE(reg.OpenKey(cKey, true));
    reg.WriteInteger(QStringLiteral("Mine"), 1);
    reg.WriteInteger(QStringLiteral("Gone"), 2);
    ASSERT_TRUE(reg.Flush());
    // Another program adds a value and a key, and changes one of ours.
    WriteWholeFile(UserStore(), "FluvonRegistryStore 1\n[Software\\Kelvo GmbH\\Fluvon 11\\Test]\n"
                                "\"Mine\"=dword:00000005\n\"Gone\"=dword:00000002\n"
                                "\"Theirs\"=\"t\"\n[Elsewhere]\n\"X\"=dword:00000001\n");
    reg.DeleteValue(QStringLiteral("Gone"));
    reg.WriteString(QStringLiteral("New"), QStringLiteral("n"));
    // Not written yet: the reader sees the file with this process's changes on top.
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(cKey));
    EXPECT_EQ(reader.ReadString(QStringLiteral("Theirs")), QStringLiteral("t"));
    EXPECT_EQ(reader.ReadString(QStringLiteral("New")), QStringLiteral("n"));
    EXPECT_FALSE(reader.ValueExists(QStringLiteral("Gone")));
    ASSERT_TRUE(reg.Flush());
    const QByteArray file = ReadWholeFile(UserStore());
    EXPECT_TRUE(file.contains("\"Mine\"=dword:00000005")) << file.constData();
    EXPECT_TRUE(file.contains("\"Theirs\"=\"t\""));
    EXPECT_TRUE(file.contains("[Elsewhere]\n\"X\"=dword:00000001"));
    EXPECT_TRUE(file.contains("\"New\"=\"n\""));
    EXPECT_FALSE(file.contains("Gone"));
    // Written under the store's lock, which is given up afterwards.
    const int32_t lock = YRKProcs::AcquireFileLock(UserStore() + QStringLiteral(".lock"), 0);
    EXPECT_GE(lock, 0);
    YRKProcs::ReleaseFileLock(lock);
}

TEST(RegistryStore, KeyNestedFarTooDeeplyIsSkippedAndSavingKeepsTheOtherKeys) {
    TSettingsTestFolders folders;
    QByteArray deep = "[Software\\Kelvo GmbH\\Fluvon 11\\Test\\Deep";
    for (int i = 0; i < 200000; ++i)
        deep += "\\a";
    const QByteArray text = "FluvonRegistryStore 1\n[Software\\Kelvo GmbH\\Fluvon 11\\Test]\n"
                            "\"Good\"=dword:00000007\n" +
                            deep + "]\n\"Deep\"=dword:00000001\n[Later]\n\"Also\"=\"x\"\n";
    WriteWholeFile(UserStore(), text);
    QElapsedTimer timer;
    timer.start();
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(cKey, false));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Good")), 7);
        // The values of the skipped key land nowhere else.
        EXPECT_FALSE(reg.ValueExists(QStringLiteral("Deep")));
        EXPECT_FALSE(reg.KeyExists(QStringLiteral("Deep\\a")));
        reg.WriteInteger(QStringLiteral("New"), 1);
    }
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(ReadWholeFile(UserStore() + QStringLiteral(".damaged")), text);
    const QByteArray rewritten = ReadWholeFile(UserStore());
    EXPECT_TRUE(rewritten.contains("\"Good\"=dword:00000007"));
    EXPECT_TRUE(rewritten.contains("[Later]\n\"Also\"=\"x\""));
    EXPECT_TRUE(rewritten.contains("\"New\"=dword:00000001"));
    EXPECT_FALSE(rewritten.contains("\"Deep\""));

    // Keys are made as deep as the limit, never deeper.
    TRegistry reg;
    QString path;
    for (int i = 0; i < RegistryStore::cMaxKeyDepth; ++i)
        path += QStringLiteral("\\k");
    EXPECT_TRUE(reg.OpenKey(path, true));
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("k"), true));
    EXPECT_FALSE(reg.OpenKey(path + QStringLiteral("\\k"), true));
}
