// The system summary: the one-line forms of the file panel and the support
// mail, the line form with padded captions, and the complete summary file.
#include "core/windows/SysSummary.h"

#include "base/text/StrFuncBasic.h"
#include "core/windows/uDGVMUtils.h"
#include "core/windows/uSysInfo.h"
#include "core/windows/uSystemProbes.h"

#include "FluvonTestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SysSummaryTest {

namespace {

const QString cFixtures = QStringLiteral(FLUVON_TEST_DATA "/sysinfo/");

// The firmware and processor files of a plain computer, a local session.
class SysSummaryFixture : public ::testing::Test {
protected:
    // Redirects the probes to fixture files and removes the SSH variables, so that a test started
    // over a remote shell still sees a local session. The former values are kept for TearDown.
    void SetUp() override {
        fOldDmi = uDGVMUtils::DMIFolder();
        uDGVMUtils::SetDMIFolder(cFixtures + QStringLiteral("dmi-plain"));
        uSysInfo::SetProcFolder(cFixtures + QStringLiteral("proc"));
        for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT"}) {
            // qgetenv returns a null array for a variable that is not set, and an empty one that
            // is not null for a variable set to nothing. TearDown uses this difference to bring
            // back only what existed.
            fOldEnv.append({name, qgetenv(name)});
            qunsetenv(name);
        }
    }
    // Runs after a failed assertion as well, so the redirected folders do not leak into other
    // tests of the same process.
    void TearDown() override {
        uDGVMUtils::SetDMIFolder(fOldDmi);
        uSysInfo::SetProcFolder({});
        for (const auto& [name, value] : fOldEnv)
            if (!value.isNull()) qputenv(name, value);
    }
    // The expected wording follows the user who runs the tests, so they pass as root and as an
    // ordinary user. The ending relies on the SSH variables removed in SetUp.
    static QString Access() {
        return (::geteuid() == 0 ? QStringLiteral("Admin (full access)")
                                 : QStringLiteral("No Admin (default access)")) +
               QStringLiteral(" / Locale");
    }
    // Built from the computer's own codes, since they differ between machines; a code of 0407
    // contributes "0407 (de-DE)".
    static QString Languages() {
        return uSystemProbes::LocaleText(uSysInfo::LocaleCode()) + QStringLiteral(" / ") +
               uSystemProbes::LocaleText(uSysInfo::OSLanguageCode());
    }

    QString fOldDmi;
    // The names point to string literals, which live as long as the program, so storing bare
    // pointers is enough.
    QList<std::pair<const char*, QByteArray>> fOldEnv;
};

TEST_F(SysSummaryFixture, OperatingSystemInOneLineWithInstallDateLanguagesAndAccess) {
    const QString day = uSysInfo::InstallDate();
    // The install date may be unknown, and then its brackets have to vanish completely instead of
    // standing empty.
    const QString expected = uSysInfo::OSLine() +
                             (day.isEmpty() ? QString() : QStringLiteral(" [") + day + u']') +
                             QStringLiteral("; ") + Languages() + QStringLiteral("; ") + Access();
    // After the kind come the switch for HTML, the switch for one value per line with captions,
    // and the width of the caption column.
    const QString line = SysSummary::SysSummary(sskOS, false, false, 0);
    EXPECT_EQ(line, expected);
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_FALSE(line.contains(QStringLiteral("Virtual")));
    EXPECT_FALSE(line.contains(QStringLiteral("Native")));
}

TEST_F(SysSummaryFixture, AVirtualMachineIsNamedInParenthesesAfterTheSystem) {
    // Replaces the plain computer chosen in SetUp; TearDown goes back to the folder that was set
    // before either of them.
    uDGVMUtils::SetDMIFolder(cFixtures + QStringLiteral("dmi-vmware"));
    const QString line = SysSummary::SysSummary(sskOS, false, false, 0);
    EXPECT_TRUE(line.contains(QStringLiteral(" (VMWare Unknown); "))) << line.toStdString();
    const QString lines = SysSummary::SysSummary(sskOS, false, true, 26);
    EXPECT_TRUE(lines.contains(StrFunc::FillWithBlanks(QStringLiteral("Virtual"), 26, true) +
                               QStringLiteral("VMWare Unknown")))
        << lines.toStdString();
}

TEST_F(SysSummaryFixture, LinesPadCaptionsWithAColonAndTheMemoryEndsInRam) {
    // With a width of 26, "Manufacturer:" takes 13 columns and 13 blanks follow, so the values
    // line up. Line breaks stand between the lines only, with none after the last.
    EXPECT_EQ(SysSummary::SysSummary(sskHardware, false, true, 26),
              QStringLiteral("Manufacturer:             Dell\r\n"
                             "Processor:                1.90GHz Intel Core i7-8650U CPU\r\n"
                             "RAM:                      15.6 GB RAM"));
    // The one-line form drops the captions, and the "RAM" behind the size is then what tells the
    // reader which value it is.
    EXPECT_EQ(SysSummary::SysSummary(sskHardware, false, false, 0),
              QStringLiteral("Dell; 1.90GHz Intel Core i7-8650U CPU; 15.6 GB RAM"));
    const QString os = SysSummary::SysSummary(sskOS, false, true, 26);
    // Only the first and the last line are compared, because what lies between depends on the
    // computer.
    EXPECT_TRUE(os.startsWith(QStringLiteral("Operating System:         ") + uSysInfo::OSLine()));
    EXPECT_TRUE(os.endsWith(QStringLiteral("\r\nAccess:                   ") + Access()))
        << os.toStdString();
}

TEST_F(SysSummaryFixture, HtmlColoursTheValuesInTurnAndBreaksLines) {
    // At a width of 14 a single blank follows "Manufacturer:". Each line has its own font element,
    // and the breaks become <br> in place of CR LF.
    EXPECT_EQ(SysSummary::SysSummary(sskHardware, true, true, 14),
              QStringLiteral("<font color=\"#333377\">Manufacturer: Dell</font><br>"
                             "<font color=\"#666666\">Processor:    1.90GHz Intel Core "
                             "i7-8650U CPU</font><br>"
                             "<font color=\"#337733\">RAM:          15.6 GB RAM</font>"));
}

TEST_F(SysSummaryFixture, UnreadableValuesAndUnknownKindsAreLeftOut) {
    uDGVMUtils::SetDMIFolder(cFixtures + QStringLiteral("no-such-folder"));
    uSysInfo::SetProcFolder(cFixtures + QStringLiteral("no-such-folder"));
    // With neither firmware nor processor files there is no value left, and the result is empty
    // rather than a column of bare captions.
    EXPECT_EQ(SysSummary::SysSummary(sskHardware, false, true, 26), QString());
    EXPECT_EQ(SysSummary::SysSummary(TESysSummaryKind(17), false, true, 26), QString());
    // The addresses stand alone, without captions.
    const QString ips = SysSummary::SysSummary(sskLocalIPs, false, true, 26);
    // The absence of a colon rules out captions and IPv6 addresses alike.
    EXPECT_FALSE(ips.contains(u':')) << ips.toStdString();
    EXPECT_FALSE(ips.contains(u' ')) << ips.toStdString();
}

TEST_F(SysSummaryFixture, DrivesNameTheirFreeSpaceSizeAndKind) {
    const QString drives = SysSummary::SysSummary(sskDrives, false, true, 26);
    // Splitting an empty text would still yield one empty line, so the test stops here with a
    // clearer failure.
    ASSERT_FALSE(drives.isEmpty());
    for (const QString& line : drives.split(QStringLiteral("\r\n"))) {
        EXPECT_TRUE(line.contains(QStringLiteral(" / "))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(u')')) << line.toStdString();
    }
}

TEST_F(SysSummaryFixture, TheSummaryFileHoldsFiveUnderlinedSectionsInUtf8) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Zusammenfassung ä.txt"));
    EXPECT_EQ(SysSummary::CreateSysInfoTxt(file), file);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();
    const QString text = QString::fromUtf8(bytes);
    // Invalid bytes would be decoded to replacement characters and encoded differently, so an
    // unchanged round trip shows that the file is proper UTF-8.
    EXPECT_EQ(text.toUtf8(), bytes) << "UTF-8";
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList underlined;
    // A heading is a line followed by exactly as many dashes as it has characters, nine for
    // "Hardware:". Empty lines are excluded because two in a row would match as a heading of
    // length zero. Counting starts at 1 since each line is compared with the one before.
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty() && lines[i] == QString(lines[i - 1].size(), u'-'))
            underlined << lines[i - 1];
    ASSERT_EQ(underlined.size(), 5) << text.toStdString();
    // The first heading carries the program's version and is only searched for " v"; the other
    // four are fixed texts.
    EXPECT_TRUE(underlined[0].contains(QStringLiteral(" v"))) << underlined[0].toStdString();
    EXPECT_EQ(underlined.mid(1), QStringList({"Operating system:", "Software:", "Hardware:",
                                              "Modules:"}));
    EXPECT_TRUE(text.contains(QStringLiteral("RAM:                      15.6 GB RAM")));
    // The program itself is the first module, by its file name, padded to 50.
    const int modules = lines.indexOf(QStringLiteral("Modules:"));
    // indexOf gives -1 for a missing heading, and the offset below would then pick an unrelated
    // line.
    ASSERT_GE(modules, 0);
    // One line on is the row of dashes, two lines on the first entry.
    const QString first = lines.value(modules + 2);
    EXPECT_EQ(first.left(51),
              StrFunc::FillWithBlanks(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                      50, false) +
                  u' ')
        << first.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("libFqCmDataInterface.so")));
}

} // namespace

} // namespace SysSummaryTest
