// The program that makes the shipped database folder, run on copies of the
// shipped TSV files: what the files say is what the tables hold.
#include "FluvonTestPaths.h"

#include "base/rtl/DBClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString cPipes = QStringLiteral("pipe-asme-b36.tsv");

struct TRun {
    int ExitCode = -1;
    QString Errors;
};

TRun Make(const QString& Source, const QString& Target) {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FluvonMakeDatabases"),
            {Source, Target});
    TRun r;
    if (!p.waitForFinished(120000)) p.kill();
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Copies of the shipped TSV files, Edit applied to the text of the one named File.
void WriteTsv(const QString& Folder, const QString& File,
              const std::function<void(QString&)>& Edit) {
    const QDir shipped(QStringLiteral(FLUVON_SOURCE_DIR "/databases"));
    for (const QString& name : shipped.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        QFile in(shipped.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        if (name == File) Edit(text);
        QFile out(QDir(Folder).filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
}

// A copy of the shipped pipe table with Edit applied to its text.
void WritePipes(const QString& Folder, const std::function<void(QString&)>& Edit) {
    WriteTsv(Folder, cPipes, Edit);
}

// The wall of a pipe class, size and schedule row of the written tables.
double Wall(const QString& Folder, int PipeClass, const QString& Size, const QString& Schedule) {
    TClientDataSet dn, pn, walls;
    dn.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("MATDNTable.CDS")));
    pn.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("MATPNTable.CDS")));
    walls.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("MATPipeThickness.CDS")));
    const int standard = PipeClass == 1 ? 2 : 4;
    if (!dn.Locate(QStringLiteral("STANDARDID;DNNAME"), QVariantList{standard, Size}) ||
        !pn.Locate(QStringLiteral("StandardId;PNName"), QVariantList{standard, Schedule}) ||
        !walls.Locate(QStringLiteral("PipeClassId;NominalDiameterId;PressureClassId"),
                      QVariantList{PipeClass,
                                   dn.FieldByName(QStringLiteral("NOMINALDIAMETERID"))->AsVariant(),
                                   pn.FieldByName(QStringLiteral("PressureClassId"))->AsVariant()}))
        return -1;
    return walls.FieldByName(QStringLiteral("s"))->AsFloat();
}

TEST(MakeDatabases, AChangedTsvChangesTheTableItMakes) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("tsv"));
    const QString target = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(source));
    WritePipes(source, [](QString&) {});
    TRun run = Make(source, target);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_DOUBLE_EQ(Wall(target, 1, QStringLiteral("2\""), QStringLiteral("40")), 3.91);
    EXPECT_DOUBLE_EQ(Wall(target, 2, QStringLiteral("10\""), QStringLiteral("40S")), 9.27);

    // NPS 2" schedule 40 of B36.10M with another wall; B36.19M keeps its own.
    WritePipes(source, [](QString& t) {
        t.replace(QStringLiteral("B36.10M\t2\t60.3\t40\t3.91\t52.48"),
                  QStringLiteral("B36.10M\t2\t60.3\t40\t4.5\t51.3"));
    });
    run = Make(source, target);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_DOUBLE_EQ(Wall(target, 1, QStringLiteral("2\""), QStringLiteral("40")), 4.5);
    EXPECT_DOUBLE_EQ(Wall(target, 2, QStringLiteral("10\""), QStringLiteral("40S")), 9.27);
}

TEST(MakeDatabases, AFaultyTsvWritesNothing) {
    const struct {
        const char* What;
        std::function<void(QString&)> Edit;
        const char* Error;
    } cases[] = {
        {"no source",
         [](QString& t) { t.replace(QStringLiteral("# Source:"), QStringLiteral("# From:")); },
         "names no source"},
        {"a short row",
         [](QString& t) { t.replace(QStringLiteral("\t3.91\t52.48"), QStringLiteral("\t3.91")); },
         "a row of 5 cells"},
        {"no number",
         [](QString& t) { t.replace(QStringLiteral("\t3.91\t"), QStringLiteral("\t3,91\t")); },
         "\"3,91\" is no number"},
        {"two outside diameters",
         [](QString& t) {
             t.replace(QStringLiteral("B36.10M\t2\t60.3\t40\t"),
                       QStringLiteral("B36.10M\t2\t60.4\t40\t"));
         },
         "two outside diameters"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Data"));
        WritePipes(dir.path(), c.Edit);
        const TRun run = Make(dir.path(), target);
        EXPECT_EQ(run.ExitCode, 1) << c.What;
        EXPECT_TRUE(run.Errors.contains(QLatin1String(c.Error)))
            << c.What << ": " << run.Errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << c.What;
    }
}

} // namespace

namespace {

// Faults in the plant tables stop the program as well, naming the file.
TEST(MakeDatabases, AFaultyPlantTableWritesNothing) {
    const struct {
        const char* File;
        const char* From;
        const char* To;
        const char* Error;
    } cases[] = {
        {"zeta-fittings.tsv", "# Source:", "# From:", "zeta-fittings.tsv names no source"},
        {"zeta-fittings.tsv", "\t800.0\t0.25\t", "\t800.0\tnone\t", "\"none\" is no number"},
        {"zeta-fittings.tsv", "Hooper\tvalve\tValve, Butterfly,", "Crane\tvalve\tValve, Butterfly,",
         "1 rows of an unknown method or kind"},
        {"pipe-roughness.tsv", "\tneu, ungebraucht\t", "\t\t", "is empty or longer than 30"},
        {"pump-motors-iec.tsv", "\n15\t91.9", "\n10\t91.9",
         "the rating 10 kW does not follow 11 kW"},
        {"pump-motors-iec.tsv", "\t92.1\t", "\t192.1\t", "the efficiency 192.1 % is no share"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Data"));
        WriteTsv(dir.path(), QString::fromLatin1(c.File), [&](QString& t) {
            ASSERT_TRUE(t.contains(QString::fromUtf8(c.From))) << c.From;
            t.replace(QString::fromUtf8(c.From), QString::fromUtf8(c.To));
        });
        const TRun run = Make(dir.path(), target);
        EXPECT_EQ(run.ExitCode, 1) << c.Error;
        EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.Error)))
            << c.Error << ": " << run.Errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << c.Error;
    }
}

} // namespace
