// The program that makes the shipped database folder, run on copies of the
// shipped TSV files: what the files say is what the tables hold.
#include "FluvonTestPaths.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/substances/CDSSubstances.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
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
    if (!p.waitForFinished(TestWait::Deadline(120000))) p.kill();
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

// The folder is made again beside its place and takes it at once: a program
// reading a table meanwhile always finds it whole (the old one or the new),
// a folder that a killed run left beside is cleaned away, and a run that
// fails leaves the folder as it was.
TEST(MakeDatabases, AFolderMadeAgainIsNeverFoundHalfMade) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("tsv"));
    const QString target = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(source));
    WritePipes(source, [](QString&) {});
    TRun run = Make(source, target);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QString old = QDir(target).filePath(QStringLiteral("only-in-the-old-folder"));
    QFile(old).open(QIODevice::WriteOnly);
    // Beyond any process number the kernel gives.
    const QString left = target + QStringLiteral(".new-999999999");
    ASSERT_TRUE(QDir().mkpath(left));

    QProcess again;
    again.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FluvonMakeDatabases"),
                {source, target});
    ASSERT_TRUE(again.waitForStarted(TestWait::Deadline()));
    const QString table = DBClient::TableFileName(target, QStringLiteral("MATDNTable.CDS"));
    int reads = 0;
    QStringList missed;
    QElapsedTimer clock;
    clock.start();
    while (again.state() != QProcess::NotRunning && clock.elapsed() < TestWait::Deadline(120000)) {
        try {
            TClientDataSet t;
            t.LoadFromFile(table);
            ++reads;
        } catch (const Exception& E) {
            missed << E.Message();
        }
        again.waitForFinished(1);
    }
    ASSERT_TRUE(TestWait::Finished(again, "the second run"));
    EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardError().toStdString();
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(missed.isEmpty()) << missed.size()
                                  << " reads failed, the first: " << missed.value(0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(old)) << "the old folder was not replaced whole";
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(
        QDir(dir.path()).entryList({QStringLiteral("Data.new-*")}, QDir::AllEntries | QDir::Hidden),
        QStringList());

    WritePipes(source, [](QString& t) {
        t.replace(QStringLiteral("\t3.91\t"), QStringLiteral("\t3,91\t"));
    });
    run = Make(source, target);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_DOUBLE_EQ(Wall(target, 1, QStringLiteral("2\""), QStringLiteral("40")), 3.91);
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

// The rows of a shipped TSV by their first cell.
QMap<QString, QStringList> TsvRows(const char* Name, QStringList& Columns) {
    QFile f(QStringLiteral(FLUVON_SOURCE_DIR "/databases/") + QLatin1String(Name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << Name;
    QMap<QString, QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(u'\t');
        if (Columns.isEmpty())
            Columns = cells;
        else
            rows.insert(cells[0], cells);
    }
    return rows;
}

} // namespace

TEST(MakeDatabases, TheShippedSubstancesCarryTheirConstantsCurvesAndNames) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Data"));
    const TRun run = Make(QStringLiteral(FLUVON_SOURCE_DIR "/databases"), target);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    TClientDataSet base, names, cross, curves, points, languages;
    base.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROBase.CDS")));
    names.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROName.CDS")));
    cross.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROCross.CDS")));
    curves.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROCurve.CDS")));
    points.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROCPoints.CDS")));
    languages.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("FluvonLanguages.CDS")));
    EXPECT_EQ(base.RecordCount(), 35);
    EXPECT_EQ(languages.RecordCount(), 2);
    QMap<int, QString> languageNames;
    for (languages.First(); !languages.Eof(); languages.Next())
        languageNames.insert(languages.FieldByName(QStringLiteral("LANGUAGEID"))->AsInteger(),
                             languages.FieldByName(QStringLiteral("LANGUAGETEXT"))->AsString().trimmed());
    EXPECT_EQ(languageNames, (QMap<int, QString>{{2, QStringLiteral("German")}, {3, QStringLiteral("English")}}));

    // Nitrogen: the constants of Span et al. (2000) in °C and bar, its
    // names, and the first name of each language first.
    ASSERT_TRUE(base.Locate(QStringLiteral("CANo"), QStringLiteral("7727-37-9")));
    const int nitrogen = base.FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    EXPECT_NEAR(base.FieldByName(QStringLiteral("M"))->AsFloat(), 28.0134, 1e-9);
    EXPECT_NEAR(base.FieldByName(QStringLiteral("TC"))->AsFloat(), -146.958, 1e-9);
    EXPECT_NEAR(base.FieldByName(QStringLiteral("PC"))->AsFloat(), 33.958, 1e-9);
    EXPECT_NEAR(base.FieldByName(QStringLiteral("TS"))->AsFloat(), -195.795, 1e-3);
    EXPECT_NEAR(base.FieldByName(QStringLiteral("RHOC"))->AsFloat(), 313.3, 0.1);
    EXPECT_EQ(base.FieldByName(QStringLiteral("COLLECTOR"))->AsString(), QStringLiteral("K"));
    names.SetIndexFieldNames(QStringLiteral("SubstanceNameId"));
    QStringList german, english;
    for (names.First(); !names.Eof(); names.Next())
        if (names.FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == nitrogen)
            (names.FieldByName(QStringLiteral("LanguageId"))->AsInteger() == 2 ? german : english)
                << names.FieldByName(QStringLiteral("SubstanceName"))->AsString();
    EXPECT_EQ(german, (QStringList{QStringLiteral("Stickstoff"), QStringLiteral("N2")}));
    EXPECT_EQ(english, (QStringList{QStringLiteral("Nitrogen"), QStringLiteral("N2")}));

    // Every curve: a polynomial of at most ten coefficients over its range
    // in °C, with its 41 points, which it follows within the tolerance
    // stored with it; properties 1 to 13 but the liquid's isentropic exponent.
    EXPECT_EQ(cross.RecordCount(), curves.RecordCount());
    EXPECT_EQ(points.RecordCount(), 41 * curves.RecordCount());
    for (curves.First(); !curves.Eof(); curves.Next()) {
        const int id = curves.FieldByName(QStringLiteral("CurveId"))->AsInteger();
        SCOPED_TRACE(id);
        EXPECT_EQ(curves.FieldByName(QStringLiteral("FunctionTypeId"))->AsInteger(), 1);
        EXPECT_LT(curves.FieldByName(QStringLiteral("tmin"))->AsFloat(),
                  curves.FieldByName(QStringLiteral("tmax"))->AsFloat());
        EXPECT_LE(curves.FieldByName(QStringLiteral("MaxError"))->AsFloat(), 1.0);
        ASSERT_TRUE(cross.Locate(QStringLiteral("CurveId"), id));
        const int property = cross.FieldByName(QStringLiteral("PropertyId"))->AsInteger();
        EXPECT_TRUE(property >= 1 && property <= 13 && property != 9) << property;
    }

    // The molar masses of the compiled fluid table where both know a
    // substance (but ethylene and ammonia, whose rows keep the molar masses
    // they have always had).
    TDataModuleCDSSubstance compiled;
    TClientDataSet* fluids = compiled.PROThermodyn2;
    int shared = 0;
    for (base.First(); !base.Eof(); base.Next())
        if (const QString cas = base.FieldByName(QStringLiteral("CANo"))->AsString();
            cas != QLatin1String("74-85-1") && cas != QLatin1String("7664-41-7") &&
            fluids->Locate(QStringLiteral("CasNo"), cas)) {
            ++shared;
            EXPECT_NEAR(fluids->FieldByName(QStringLiteral("M"))->AsFloat(),
                        base.FieldByName(QStringLiteral("M"))->AsFloat(), 1e-6)
                << base.FieldByName(QStringLiteral("CANo"))->AsString().toStdString();
        }
    EXPECT_GE(shared, 25);
}

TEST(MakeDatabases, TheCompiledFluidTableCarriesTheConstantsOfItsTable) {
    // fluid-table-constants.tsv in °C and bar, and its normal density: that
    // of the gas with Tsonopoulos' second virial coefficient where the fluid
    // boils below 0 °C or has no boiling point (dipropyl ether, which has
    // none in the sources, is a liquid there), else of the ideal gas.
    QStringList columns;
    const QMap<QString, QStringList> rows = TsvRows("fluid-table-constants.tsv", columns);
    ASSERT_EQ(rows.size(), 72);
    const auto col = [&columns](const char* Name) { return int(columns.indexOf(QLatin1String(Name))); };
    TDataModuleCDSSubstance compiled;
    TClientDataSet* t = compiled.PROThermodyn2;
    constexpr double R = 8.314462618, T0 = 273.15, P0 = 101325;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const QStringList& r = *it;
        SCOPED_TRACE(r[0].toStdString());
        ASSERT_TRUE(t->Locate(QStringLiteral("Id"), r[0].toInt()));
        EXPECT_EQ(t->FieldByName(QStringLiteral("CasNo"))->AsString(), r[col("CAS")]);
        const double tc = r[col("Tc_K")].toDouble(), pc = r[col("Pc_Pa")].toDouble();
        EXPECT_NEAR(t->FieldByName(QStringLiteral("tc"))->AsFloat(), tc - T0, 1e-6);
        EXPECT_NEAR(t->FieldByName(QStringLiteral("pc"))->AsFloat(), pc * 1e-5, 1e-6);
        for (const auto& [field, column] : {std::pair{"tt", "Tt_K"}, {"ts", "Tb_K"}}) {
            const QString value = r[col(column)];
            if (value.isEmpty())
                EXPECT_TRUE(t->FieldByName(QLatin1String(field))->IsNull()) << field;
            else
                EXPECT_NEAR(t->FieldByName(QLatin1String(field))->AsFloat(), value.toDouble() - T0, 1e-6)
                    << field;
        }
        const double m = t->FieldByName(QStringLiteral("M"))->AsFloat();
        const QString tb = r[col("Tb_K")];
        double z = 1;
        if ((tb.isEmpty() && r[0] != QLatin1String("40")) || (!tb.isEmpty() && tb.toDouble() < T0)) {
            const double tr = T0 / tc, w = r[col("omega")].toDouble();
            const double f0 = 0.1445 - 0.330 / tr - 0.1385 / (tr * tr) - 0.0121 / std::pow(tr, 3) -
                              0.000607 / std::pow(tr, 8);
            const double f1 = 0.0637 + 0.331 / (tr * tr) - 0.423 / std::pow(tr, 3) - 0.008 / std::pow(tr, 8);
            z = 1 + (f0 + w * f1) * R * tc / pc * P0 / (R * T0);
        }
        const double rhoN = P0 * m / 1000 / (z * R * T0);
        // Ten significant digits, as the table carries them, of the molar
        // mass summed (the rows' molar masses keep nine or ten).
        EXPECT_NEAR(t->FieldByName(QStringLiteral("RhoN"))->AsFloat(), rhoN, 3e-8 * rhoN);
    }
}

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
        {"zeta-crane.tsv", "\nvalve\tK_gate_valve_Crane", "\ncheck\tK_gate_valve_Crane",
         "zeta-crane.tsv: 1 rows of an unknown kind"},
        {"zeta-crane.tsv", "\t5.51114\n", "\t0\n", "no positive K for Globe valve, full bore"},
        {"pipe-roughness.tsv", "\tneu, ungebraucht\t", "\t\t", "is empty or longer than 30"},
        {"pump-motors-iec.tsv", "\n15\t91.9", "\n10\t91.9",
         "the rating 10 kW does not follow 11 kW"},
        {"pump-motors-iec.tsv", "\t92.1\t", "\t192.1\t", "the efficiency 192.1 % is no share"},
        {"pipe-metric.tsv", "DIN\t15\t21.3\t2\t", "DIN\t15\t21.3\t0\t",
         "DIN DN 15: no pipe of 21.3 x 0 mm"},
        {"pipe-metric.tsv", "EN\t100\t114.3\t3.6", "EN\t100\t114.4\t3.6",
         "EN DN 100 has two outside diameters"},
        {"pipe-metric.tsv", "DIN\t25\t33.7\t2.3\t", "DIN\t25\t33.7\t2.6\t",
         "DIN DN 25 has the wall 2.6 twice"},
        {"materials.tsv", "\t1.4571\t", "\t1.4541\t", "X6CrNiTi18-10 twice"},
        {"materials.tsv", "\t8.1\t\t8030\n", "\t8.2\t\t8030\n", "the unknown group \"8.2\""},
        {"material-values.tsv", "# Source:", "# From:", "material-values.tsv names no source"},
        {"material-values.tsv", "P265GH\tRm\t", "P265GH\tRe\t", "no property Re"},
        {"material-values.tsv", "P265GH\tRp02\t16\t20\t255", "P265GH\tRp02\t0\t20\t255",
         "Rp02 of P265GH twice at 20 °C"},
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
