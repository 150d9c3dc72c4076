// The typical devices the database maker writes from its TSV files: a fault
// in one of them stops it, naming the file, before anything is written.
#include "FluvonTestPaths.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MakeDeviceDatabasesTest {
namespace {

// Copies of the shipped TSV files with From replaced by To in File.
bool WriteCopies(const QString& Folder, const QString& File, const QString& From,
                 const QString& To) {
    // The TSV files come from the source tree, so the test follows every edit of the shipped
    // tables without waiting for a build to copy them.
    const QDir shipped(QStringLiteral(FLUVON_SOURCE_DIR "/databases"));
    bool replaced = false;
    for (const QString& name : shipped.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        // Opened without the Text flag, so line endings pass unchanged into the copy; a From text
        // that holds "\n" matches only rows ended by a bare line feed.
        QFile in(shipped.filePath(name));
        if (!in.open(QIODevice::ReadOnly)) return false;
        QString text = QString::fromUtf8(in.readAll());
        // Replaces every occurrence in that one file; the other tables are copied as they stand.
        // The tabs and line feeds in the From texts tie a match to certain columns or a whole row.
        if (name == File && text.contains(From)) {
            text.replace(From, To);
            replaced = true;
        }
        // The file object ends with each pass of the loop, which closes and flushes the copy
        // before the maker is started on the folder.
        QFile out(QDir(Folder).filePath(name));
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(text.toUtf8());
    }
    // False also when From was not found, so a case whose row has since changed in the shipped
    // table stops the test instead of running the maker on faultless data.
    return replaced;
}

TEST(MakeDeviceDatabases, AFaultyDeviceTableWritesNothing) {
    // Each case spoils one entry. The supply row, for example, has its lower limit raised from 360
    // to 410, which leaves the nominal 400 outside 410 to 440; the fT row for sizes 4 to 4 becomes
    // 4 to 5 and so overlaps the entry that already covers 5.
    const struct {
        const char* File;
        const char* From;
        const char* To;
        const char* Error;
    } cases[] = {
        {"control-valves.tsv", "\tPN 40\tclass 300\tGlobe valve, contoured",
         "\tPN 41\tclass 300\tGlobe valve, contoured", "has no PNName PN 41"},
        {"control-valves.tsv", "Durchgangsventil Parabolkegel\t1\t1\t",
         "Durchgangsventil Parabolkegel\t5\t1\t", "the valve type 5 has no typical data"},
        {"control-valves.tsv", "\t3\t1,2\tPN 40", "\t3\t1,7\tPN 40", "no characteristic \"7\""},
        {"control-valve-resistance.tsv", "\nball\t0.5\t24\t3\n", "\n",
         "control-valve-resistance.tsv gives no ball for NPS 0.5"},
        {"control-valve-resistance.tsv", "\nfT\t4\t4\t0.017\n", "\nfT\t4\t5\t0.017\n",
         "fT holds twice for NPS 5"},
        {"safety-valves-api526.tsv", "\nT\t26.00\t", "\nS\t26.00\t", "no API 526 orifice \"S\""},
        {"safety-valves-api526.tsv", "\t4\t6\tclass 300\tclass 150\n", "\t4\t7\tclass 300\tclass 150\n",
         "no valve size of 7 in"},
        {"rupture-discs.tsv", "Vorwaertsgewoelbt\t1\t", "Vorwaertsgewoelbt\t7\t",
         "no API disc type 7"},
        {"rupture-disc-tolerances.tsv", "\t5\t1\n", "\t0\t1\n", "no tolerance"},
        {"actuator-flanges.tsv", "ISO 5210\tF07\t40", "ISO 5201\tF07\t40",
         "no actuator flange standard \"ISO 5201\""},
        {"electric-actuator-supply.tsv", "AC3\t400\t360\t440", "AC3\t400\t410\t440",
         "the nominal voltage lies not in the supply range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        QTemporaryDir dir;
        ASSERT_TRUE(WriteCopies(dir.path(), QString::fromLatin1(c.File), QString::fromUtf8(c.From),
                                QString::fromUtf8(c.To)))
            << c.From;
        // Only the path is formed here and nothing creates it, so its existence after the run can
        // come from the maker alone.
        const QString target = dir.filePath(QStringLiteral("Data"));
        QProcess p;
        // The maker must stand beside the test program. Its arguments are passed as a list, first
        // the TSV folder, then the target, so blanks in a path need no quoting.
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FluvonMakeDatabases"),
                {dir.path(), target});
        ASSERT_TRUE(TestWait::Finished(p, "the database maker"));
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        // Exactly 1 is expected: a crash or another exit code fails the case too.
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.Error))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.File))) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

} // namespace
} // namespace MakeDeviceDatabasesTest
