// The probes of the computer: byte counts, locale names, the virtual
// machine told by the firmware strings, the package list and its cache, the
// user's rights and the network probes.
#include "core/windows/Fluvon.SysInfos.InstalledSoftwareCache.h"
#include "core/windows/uDGVMUtils.h"
#include "core/windows/uSysInfo.h"
#include "core/windows/uSystemProbes.h"
#include "core/windows/uVistaUAC.h"

#include "FluvonTestPaths.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTimeZone>
#include <QTcpServer>

#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SystemProbesTest {

namespace {

const QString cFixtures = QStringLiteral(FLUVON_TEST_DATA "/sysinfo/");

// Points the firmware strings at a fixture while it lives.
struct TDmiFixture {
    // The old folder is read in the initialiser list, before the body sets the new one; the
    // destructor then gives it back however the test ends.
    explicit TDmiFixture(const QString& Name) : fOld(uDGVMUtils::DMIFolder()) {
        uDGVMUtils::SetDMIFolder(cFixtures + Name);
    }
    ~TDmiFixture() { uDGVMUtils::SetDMIFolder(fOld); }
    QString fOld;
};

TEST(SystemProbes, BytesTextCountsInBinaryUnitsAboveTheDivisor) {
    // The unit changes only when the value exceeds the divisor: 1024 still counts as bytes, while
    // 1025 is 1.0 KB. Without the binary flag the divisor is 1000, so 1500 gives 1.5 KB. The
    // memory size of the processor fixture, 16318480 times 1024, is 15.56 binary gigabytes and
    // rounds to 15.6. A negative count gives an empty text.
    const struct {
        int64_t Count;
        bool Binary;
        const char* Text;
    } cases[] = {
        {0, true, "0.0 Bytes"},
        {1024, true, "1,024.0 Bytes"},
        {1025, true, "1.0 KB"},
        {1048576, true, "1,024.0 KB"},
        {1048577, true, "1.0 MB"},
        {1500, false, "1.5 KB"},
        {int64_t(16318480) * 1024, true, "15.6 GB"},
        {-1, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uSystemProbes::BytesText(c.Count, c.Binary), QString::fromLatin1(c.Text))
            << c.Count;
}

TEST(SystemProbes, LocaleTextNamesHexadecimalAndDecimalIdentifiers) {
    // Hexadecimal 0407 is 4 * 256 + 7 = 1031, so both spellings name the same locale. The
    // identifier is repeated in front just as it was passed.
    EXPECT_EQ(uSystemProbes::LocaleText(QStringLiteral("0407")), QStringLiteral("0407 (de-DE)"));
    EXPECT_EQ(uSystemProbes::LocaleText(QStringLiteral("1031")), QStringLiteral("1031 (de-DE)"));
    EXPECT_EQ(uSystemProbes::LocaleText(QStringLiteral("0409")), QStringLiteral("0409 (en-US)"));
    EXPECT_EQ(uSystemProbes::LocaleText(QString()), QString());
    // An identifier nobody knows stays as it is.
    EXPECT_EQ(uSystemProbes::LocaleText(QStringLiteral("99999")), QStringLiteral("99999"));
}

TEST(SystemProbes, WithoutTheManagementInterfaceReadsGiveTheirDefaults) {
    EXPECT_FALSE(uSystemProbes::WMIAvailable());
    EXPECT_EQ(uSystemProbes::WMIFieldText(QStringLiteral("Win32_OperatingSystem"),
                                          QStringLiteral("Locale"), {}, QStringLiteral("x")),
              QStringLiteral("x"));
    // Filled with old contents on purpose, to show that a failed query clears both results instead
    // of leaving them as they were.
    QList<QStringList> rows{{QStringLiteral("old")}};
    int32_t count = 5;
    EXPECT_EQ(uSystemProbes::GetWMIInfo(QStringLiteral("SELECT * FROM Win32_Processor"), rows,
                                        count),
              0);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(count, 0);
}

TEST(SystemProbes, AdministratorIsTheRootUser) {
    // The expectation is worked out from the effective user, so one run covers either the root
    // case or the ordinary one.
    EXPECT_EQ(uVistaUAC::IsWindowsAdmin(), ::geteuid() == 0);
    EXPECT_EQ(uVistaUAC::GetTokenElevationType(),
              ::geteuid() == 0 ? TokenElevationTypeFull : TokenElevationTypeDefault);
}

TEST(VirtualMachine, FirmwareStringsTellTheVirtualMachineAndItsProduct) {
    const struct {
        const char* Fixture;
        bool Virtual;
        const char* Text;
    } cases[] = {
        {"dmi-vmware-esx", true, "VMWare ESX"},
        {"dmi-vmware", true, "VMWare Unknown"},
        {"dmi-plain", false, "Native Unknown"},
        // Firmware strings that cannot be read tell nothing either.
        {"no-such-folder", false, "Native Unknown"},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so the previous folder is back before the next fixture is
        // chosen.
        TDmiFixture dmi(QString::fromLatin1(c.Fixture));
        QString text;
        EXPECT_EQ(uDGVMUtils::IsRunningVM(&text), c.Virtual) << c.Fixture;
        // The text is filled in even when the answer is false, so a caller can show it without
        // looking at the result first.
        EXPECT_EQ(text, QString::fromLatin1(c.Text)) << c.Fixture;
        EXPECT_FALSE(uDGVMUtils::IsRunningWine());
    }
}

TEST(InstalledSoftware, APackageOfTwoArchitecturesIsListedOnceAsThe32BitEntry) {
    TInstalledSoftwareCache cache;
    // Must be set before the first getter, because the list is read on demand and not on
    // construction.
    cache.AdminDir = cFixtures + QStringLiteral("dpkg");
    ASSERT_EQ(cache.GetCount(), 3);
    QStringList names;
    for (int32_t i = 0; i < cache.GetCount(); ++i)
        names << cache.GetName(i);
    // Architecture-free and 32-bit packages first, the removed one not at all.
    EXPECT_EQ(names, QStringList({"docs", "libshared1", "tool64"}));
    // Index 1 is libshared1, the package present in two architectures; the 32-bit entry is the one
    // that remains.
    EXPECT_EQ(cache.GetVersion(1), QStringLiteral("1.2-3"));
    EXPECT_FALSE(cache.GetIs64Bit(1));
    EXPECT_TRUE(cache.GetIs64Bit(2));
    // An index past the end gives false and an empty name instead of failing.
    EXPECT_FALSE(cache.GetIs64Bit(7));
    EXPECT_EQ(cache.GetName(7), QString());
}

TEST(InstalledSoftware, TheListIsReadAgainOnlyAfterOneMinuteEitherWay) {
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    TInstalledSoftwareCache cache;
    cache.AdminDir = cFixtures + QStringLiteral("dpkg");
    // Reads the local time by reference, so the cache ages as the variable moves on, without any
    // waiting.
    cache.Now = [&now] { return now; };
    cache.GetCount();
    EXPECT_EQ(cache.RefreshCount(), 1);
    now = now.addSecs(60);
    // Name and version check the age of the list as well; at exactly 60 seconds neither of them
    // reads again.
    cache.GetName(0);
    cache.GetVersion(0);
    EXPECT_EQ(cache.RefreshCount(), 1) << "one minute is still fresh";
    // 61 seconds after the first read the list is too old. This read becomes the new starting
    // point at 12:01:01.
    now = now.addSecs(1);
    cache.GetCount();
    EXPECT_EQ(cache.RefreshCount(), 2);
    // A clock set back by more than a minute reads again too.
    now = now.addSecs(-120);
    // The clock now shows 11:59:01, two minutes before the last read, so it is the distance that
    // counts and not the direction.
    cache.GetCount();
    EXPECT_EQ(cache.RefreshCount(), 3);
    // The 64-bit flag alone never reads.
    now = now.addSecs(600);
    // Ten minutes have passed, yet the count stays at 3, so this getter may answer from an
    // outdated list until another one refreshes it.
    cache.GetIs64Bit(0);
    EXPECT_EQ(cache.RefreshCount(), 3);
}

TEST(InstalledSoftware, AnUnreadableDatabaseGivesAnEmptyList) {
    TInstalledSoftwareCache cache;
    cache.AdminDir = cFixtures + QStringLiteral("no-such-folder");
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.GetName(0), QString());
}

TEST(NetworkProbes, APortIsActiveWhileAServerListensOnIt) {
    tSystemInfo info;
    QTcpServer server;
    // Port 0 lets the system pick a free port, so the test cannot collide with a service already
    // running.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // Starts with a text to show that success clears the message and does not merely leave it
    // alone.
    QString error = QStringLiteral("old");
    EXPECT_TRUE(info.IsPortActive(server.serverPort(), QStringLiteral("127.0.0.1"), error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // Has to be fetched before close(), since a server that is not listening reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    EXPECT_FALSE(info.IsPortActive(port, QStringLiteral("127.0.0.1"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(info.IsPortActive(0, QStringLiteral("127.0.0.1"), error));
}

TEST(NetworkProbes, NamesResolveToTheirFirstIPv4Address) {
    QString address;
    // Upper case and trailing blanks must not keep the name from being resolved.
    EXPECT_TRUE(tSystemInfo::GetIPFromName(QStringLiteral("LocalHost  "), address));
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    // An address is its own answer.
    EXPECT_TRUE(tSystemInfo::GetIPFromName(QStringLiteral("10.1.2.3"), address));
    EXPECT_EQ(address, QStringLiteral("10.1.2.3"));
    // The top-level domain "invalid" is reserved and never resolves, so the result does not depend
    // on the network.
    EXPECT_FALSE(tSystemInfo::GetIPFromName(QStringLiteral("no-such-host.invalid"), address));
}

TEST(NetworkProbes, IPv6CheckKeepsAZoneSuffix) {
    // A valid address comes back as it was passed, anything else as an empty string: "zz" is not
    // hexadecimal, and host names and IPv4 addresses do not count either.
    const struct {
        const char* Input;
        const char* Result;
    } cases[] = {{"fe80::1%lo", "fe80::1%lo"}, {"::1", "::1"},
                 {"localhost", ""},           {"127.0.0.1", ""},
                 {"fe80::zz%lo", ""},         {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(tSystemInfo::CheckIPv6Address(QString::fromLatin1(c.Input)),
                  QString::fromLatin1(c.Result))
            << c.Input;
}

TEST(NetworkProbes, PingWithoutAttemptsIsMinusOne) {
    tSystemInfo info;
    // A value other than 0, to show that the count is reset even though no packet is sent.
    int32_t received = 7;
    EXPECT_EQ(info.Ping(QStringLiteral("127.0.0.1"), 0, 32, received), -1);
    EXPECT_EQ(received, 0);
}

TEST(SystemInformation, TheSharedObjectGathersOnFirstReadAndAgainAfterRefresh) {
    tSystemInfo* shared = uSysInfo::FLUVONSystemInfo();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(uSysInfo::FLUVONSystemInfo(), shared);
    // An object of its own, because the shared one may already have been filled by an earlier test
    // in the process.
    tSystemInfo info;
    EXPECT_FALSE(info.UpToDate());
    EXPECT_FALSE(info.InitializedFlag());
    // Read without gathering.
    EXPECT_TRUE(info.HardwareInfos().isEmpty());
    EXPECT_FALSE(info.UpToDate());
    EXPECT_TRUE(info.Initialized());
    EXPECT_TRUE(info.UpToDate());
    EXPECT_EQ(info.UserIsAdmin(), ::geteuid() == 0);
    EXPECT_FALSE(info.WindowsFullInfo().isEmpty());
    EXPECT_TRUE(info.WindowsFullInfo().startsWith(uSysInfo::OSLine()));
    EXPECT_EQ(info.WindowsProductText(), QStringLiteral("Workstation"));
    EXPECT_FALSE(info.DEP());
    EXPECT_EQ(info.DEPPolicy(), -1);
    EXPECT_TRUE(info.MSOVersions().isEmpty());
    EXPECT_FALSE(tSystemInfo::Webview2Installed());
    // Only marks the data as outdated; the next call of Initialized() gathers again.
    info.Refresh();
    EXPECT_FALSE(info.UpToDate());
    EXPECT_TRUE(info.Initialized());
}

TEST(SystemInformation, HardwarePartsComeFromTheProcessorMemoryAndBoardFiles) {
    TDmiFixture dmi(QStringLiteral("dmi-plain"));
    // TDmiFixture looks after the firmware folder alone, so the processor folder is reset by hand
    // at the end.
    uSysInfo::SetProcFolder(cFixtures + QStringLiteral("proc"));
    EXPECT_EQ(uSysInfo::ProcessorName(), QStringLiteral("1.90GHz Intel Core i7-8650U CPU"));
    EXPECT_EQ(uSysInfo::TotalMemory(), int64_t(16318480) * 1024);
    EXPECT_EQ(uSysInfo::BoardManufacturer(), QStringLiteral("Dell"));
    tSystemInfo info;
    // Gathers while both fixtures are in place; HardwareInfos() would be empty without this call.
    info.Initialized();
    EXPECT_EQ(info.HardwareInfos(),
              QStringLiteral("Dell Board; 1.90GHz Intel Core i7-8650U CPU; 15.6 GB RAM"));
    uSysInfo::SetProcFolder({});
    uSysInfo::SetProcFolder(cFixtures + QStringLiteral("no-such-folder"));
    // Unknown memory is -1 and not 0, and BytesText turns a negative count into an empty text.
    EXPECT_EQ(uSysInfo::TotalMemory(), -1);
    EXPECT_EQ(uSysInfo::ProcessorName(), QString());
    uSysInfo::SetProcFolder({});
}

} // namespace

} // namespace SystemProbesTest
