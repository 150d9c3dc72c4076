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

namespace {

// The database folder made once from the shipped TSV files; empty where the
// program failed.
const QString& ShippedMade() {
    static QTemporaryDir dir;
    static const QString target = [] {
        const QString folder = dir.filePath(QStringLiteral("Data"));
        const TRun run = Make(QStringLiteral(FLUVON_SOURCE_DIR "/databases"), folder);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        return run.ExitCode == 0 ? folder : QString();
    }();
    return target;
}

} // namespace

TEST(MakeDatabases, TheShippedSubstancesCarryTheirConstantsCurvesAndNames) {
    const QString& target = ShippedMade();
    ASSERT_FALSE(target.isEmpty());
    TClientDataSet base, names, cross, curves, points, languages;
    base.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROBase.CDS")));
    names.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROName.CDS")));
    cross.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROCross.CDS")));
    curves.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROCurve.CDS")));
    points.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("PROCPoints.CDS")));
    languages.LoadFromFile(DBClient::TableFileName(target, QStringLiteral("FluvonLanguages.CDS")));
    EXPECT_EQ(base.RecordCount(), 36);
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

namespace {

// The curves of a made substance database.
struct TShippedCurves {
    TClientDataSet Base, Names, Cross, Curves;

    explicit TShippedCurves(const QString& Folder) {
        Base.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("PROBase.CDS")));
        Names.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("PROName.CDS")));
        Cross.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("PROCross.CDS")));
        Curves.LoadFromFile(DBClient::TableFileName(Folder, QStringLiteral("PROCurve.CDS")));
    }
    // By English name.
    int Substance(const char* Name) {
        if (!Names.Locate(QStringLiteral("SubstanceName;LanguageId"),
                          QVariantList{QString::fromUtf8(Name), 3}))
            return -1;
        return Names.FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    }
    // The stored curve of Property at t °C; NaN where it has none or t lies
    // outside its range.
    double At(int Substance, int Property, double t) {
        if (!Cross.Locate(QStringLiteral("PropertyId;SubstancesId"),
                          QVariantList{Property, Substance}) ||
            !Curves.Locate(QStringLiteral("CurveId"),
                           Cross.FieldByName(QStringLiteral("CurveId"))->AsInteger()))
            return NAN;
        const auto field = [this](const QString& Name) {
            return Curves.FieldByName(Name)->AsFloat();
        };
        if (t < field(QStringLiteral("tmin")) || t > field(QStringLiteral("tmax"))) return NAN;
        double y = 0;
        for (int k = Curves.FieldByName(QStringLiteral("PolyLevel"))->AsInteger() - 1; k >= 0; --k)
            y = y * t + field(QStringLiteral("k%1").arg(k));
        return Curves.FieldByName(QStringLiteral("Ylog"))->AsBoolean() ? std::pow(10.0, y) : y;
    }
};

} // namespace

TEST(MakeDatabases, TheNewMediaFollowIndependentPublishedValues) {
    const QString& target = ShippedMade();
    ASSERT_FALSE(target.isEmpty());
    TShippedCurves shipped(target);
    // Property ids: 1 liquid density (kg/m³), 2 liquid heat capacity
    // (kJ/(kg·K)), 3 liquid viscosity (Pa·s), 4 liquid thermal conductivity
    // (W/(m·K)), 5 vapour pressure (bar), 8 gas thermal conductivity, 12
    // surface tension (N/m).
    const struct {
        const char* Name;
        int Property;
        double T, Value, Tolerance; // °C, relative
    } cases[] = {
        // R134a: the NIST Chemistry WebBook's saturated liquid (Tillner-Roth
        // and Baehr 1994; Huber et al. 2003; Perkins et al. 2000).
        {"R134a", 1, 0, 1294.8, 0.003},
        {"R134a", 1, 25, 1206.7, 0.003},
        {"R134a", 5, 0, 2.928, 0.01},
        {"R134a", 5, 25, 6.658, 0.01},
        {"R134a", 2, 25, 1.4246, 0.02},
        {"R134a", 3, 25, 194.9E-6, 0.05},
        {"R134a", 4, 25, 0.0811, 0.03},
        {"R134a", 8, 25, 0.0138, 0.10},
        // R410A: the bubble-point pressure of the Suva 410A tables (DuPont,
        // T-410A SI) at -20 °C; the mixture model of R32 and R125 (CoolProp
        // 6.6) at 25 °C.
        {"R410A", 5, -20, 4.007, 0.005},
        {"R410A", 5, 25, 16.573, 0.005},
        {"R410A", 1, 25, 1058.9, 0.003},
        // Glycerol: density and surface tension of the CRC Handbook, the
        // viscosity of Segur and Oberstar (1951), the heat capacity of the
        // NIST Chemistry WebBook (218.9 J/(mol·K)).
        {"Glycerol", 1, 20, 1261.3, 0.002},
        {"Glycerol", 3, 20, 1.412, 0.03},
        {"Glycerol", 3, 100, 0.0148, 0.03},
        {"Glycerol", 2, 25, 2.377, 0.02},
        {"Glycerol", 12, 20, 0.0634, 0.02},
        {"Glycerol", 4, 20, 0.285, 0.03},
        // Methanol at 20 °C, as measured.
        {"Methanol", 1, 20, 791.3, 0.001},
    };
    // The blend R410A has no CAS number; its molar mass is the table's, its
    // normal boiling point that of the bubble-point pressure (221.71 K in the
    // fluid file of Lemmon's equation for REFPROP).
    const int blend = shipped.Substance("R410A");
    ASSERT_TRUE(shipped.Base.Locate(QStringLiteral("SUBSTANCESID"), blend));
    EXPECT_TRUE(shipped.Base.FieldByName(QStringLiteral("CANo"))->AsString().isEmpty());
    EXPECT_DOUBLE_EQ(shipped.Base.FieldByName(QStringLiteral("M"))->AsFloat(), 72.5854);
    EXPECT_NEAR(shipped.Base.FieldByName(QStringLiteral("TS"))->AsFloat(), 221.71 - 273.15, 0.05);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " property " << c.Property << " at " << c.T);
        const int id = shipped.Substance(c.Name);
        ASSERT_GT(id, 0);
        const double value = shipped.At(id, c.Property, c.T);
        EXPECT_NEAR(value, c.Value, c.Value * c.Tolerance) << (value / c.Value - 1) * 100 << " %";
    }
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

// The shipped TSV files with From replaced by To in File make nothing and
// name the fault.
void ExpectNothingWritten(const char* File, const char* From, const char* To, const char* Error) {
    SCOPED_TRACE(Error);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Data"));
    WriteTsv(dir.path(), QString::fromLatin1(File), [&](QString& t) {
        ASSERT_TRUE(t.contains(QString::fromUtf8(From))) << From;
        t.replace(QString::fromUtf8(From), QString::fromUtf8(To));
    });
    const TRun run = Make(dir.path(), target);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(Error))) << run.Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
}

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
         "Gate valve, full bore is of the unknown kind \"check\""},
        {"zeta-crane.tsv", "voller Durchgang\t340\t", "voller Durchgang\t0\t",
         "no positive multiple or K for Globe valve, full bore"},
        {"zeta-crane.tsv", "Einlauf, scharfkantig\t\t0.5", "Einlauf, scharfkantig\t1\t0.5",
         "no positive multiple or K for Entrance, sharp-edged"},
        {"zeta-crane.tsv", "\t25\t\t400\t600", "\t25\t\t1300\t1400",
         "Butterfly valve, centric holds for no size"},
        {"zeta-crane-ft.tsv", "\n50\t2\t0.019\t", "\n50\t2\t0.19\t",
         "0.19 is no friction factor of DN 50"},
        {"zeta-crane-ft.tsv", "\n65\t", "\n45\t", "the size DN 45 does not follow the one before"},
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
        {"material-values.tsv", "P265GH\tRp02\t16\t20\t\t255", "P265GH\tRp02\t0\t20\t\t255",
         "Rp02 of P265GH twice at 20 °C"},
        {"material-values.tsv", "P265GH\tRm\t0\t20\t\t410", "P265GH\tRm\t0\t20\t1000\t410",
         "Rm of P265GH at 20 °C needs no service time"},
        {"material-values.tsv", "P265GH\tRm\t0\t20\t\t410", "P265GH\tSRt\t0\t450\t\t410",
         "SRt of P265GH at 450 °C needs a service time and no thickness"},
        {"materials.tsv", "\t60\t7750\n", "\t60\t775\n", "the density of P235GH is no steel's"},
    };
    for (const auto& c : cases)
        ExpectNothingWritten(c.File, c.From, c.To, c.Error);
}

// A substance's property in two tables would be two answers, one unseen; an
// equation of a form or part the program does not know is no answer.
TEST(MakeDatabases, ASubstancePropertyInTwoTablesOrOfAnUnknownFormWritesNothing) {
    const struct {
        const char* File;
        const char* From;
        const char* To;
        const char* Error;
    } cases[] = {
        {"substance-liquid-density.tsv", "\n75-10-5\tDifluoromethane\t",
         "\n56-81-5\tGlycerol\t1000\t0.25\t850\t0.25\t291.45\t850\n75-10-5\tDifluoromethane\t",
         "the liquid density of 56-81-5 stands in two tables"},
        {"substance-heat-atlas.tsv", "\tsurface tension\t", "\tsurface energy\t",
         "no property surface energy"},
        {"substance-liquid-heat-capacity.tsv", "\tspline\t", "\tcubic\t",
         "equation cubic of 56-81-5 is unknown"},
        {"substance-pseudo-pure.tsv", "\tideal log tau\t", "\tideal ln tau\t",
         "R410A has no part \"ideal ln tau\""},
        {"substance-pseudo-pure.tsv", "R410A\tbubble pressure\t", "R410A\tdew pressure\t",
         "the equation of R410A lacks"},
    };
    for (const auto& c : cases)
        ExpectNothingWritten(c.File, c.From, c.To, c.Error);
}

} // namespace

// The material tables the program makes hold every row of materials.tsv and
// material-values.tsv, read back from the written files.
namespace MakeDatabasesMaterials {
namespace {

std::vector<QStringList> TsvTable(const QString& File, QStringList& Columns) {
    QFile f(File);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << File.toStdString();
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        if (Columns.isEmpty())
            Columns = line.split(u'\t');
        else
            rows.push_back(line.split(u'\t'));
    }
    return rows;
}

TClientDataSet& Load(TClientDataSet& Table, const QString& Folder, const char* Name) {
    Table.LoadFromFile(DBClient::TableFileName(Folder, QLatin1String(Name) + QStringLiteral(".CDS")));
    return Table;
}

// Every material and every value of the TSV files in Source as the tables in Target hold them.
void ExpectMaterialTables(const QString& Source, const QString& Target) {
    QStringList mc, vc;
    const std::vector<QStringList> materials = TsvTable(Source + QStringLiteral("/materials.tsv"), mc);
    const std::vector<QStringList> values =
        TsvTable(Source + QStringLiteral("/material-values.tsv"), vc);
    TClientDataSet material, names, standards, groups, tab;
    Load(material, Target, "Material");
    Load(names, Target, "MatName");
    Load(standards, Target, "MatStandard");
    Load(groups, Target, "MatGroup");
    Load(tab, Target, "MatValueTab");
    const auto m = [&mc](const char* Name) { return int(mc.indexOf(QLatin1String(Name))); };
    const auto v = [&vc](const char* Name) { return int(vc.indexOf(QLatin1String(Name))); };
    ASSERT_GE(v("h"), 0);
    EXPECT_EQ(material.RecordCount(), int(materials.size()));
    const auto field = [](TClientDataSet& T, const char* Name) {
        return T.FieldByName(QLatin1String(Name));
    };
    const auto optional = [&](TClientDataSet& T, const char* Name, const QString& Text) {
        if (Text.isEmpty())
            EXPECT_TRUE(field(T, Name)->IsNull()) << Name;
        else
            EXPECT_DOUBLE_EQ(field(T, Name)->AsFloat(), Text.toDouble()) << Name;
    };
    QMap<QString, int> matNos;
    for (const QStringList& r : materials) {
        SCOPED_TRACE(r[0].toStdString());
        ASSERT_TRUE(names.Locate(QStringLiteral("Name"), r[m("name")]));
        const int matNo = field(names, "MatNo")->AsInteger();
        matNos.insert(r[m("name")], matNo);
        ASSERT_TRUE(standards.Locate(QStringLiteral("MatStandardNo"),
                                     field(names, "MatStandardNo")->AsInteger()));
        EXPECT_EQ(field(standards, "Name")->AsString(), r[m("standard")]);
        ASSERT_TRUE(material.Locate(QStringLiteral("MatNo"), matNo));
        EXPECT_EQ(field(material, "DINNo")->AsString(), r[m("number")]);
        optional(material, "sMax", r[m("sMax_mm")]);
        optional(material, "rho20", r[m("rho20")]);
        ASSERT_TRUE(groups.Locate(QStringLiteral("GroupNo"), field(material, "GroupNo")->AsInteger()));
        EXPECT_TRUE(field(groups, "GroupName")->AsString().startsWith(r[m("group")] + u' '));
    }
    static const QMap<QString, int> kinds{{QStringLiteral("Rm"), 11},   {QStringLiteral("Rp02"), 12},
                                          {QStringLiteral("SRt"), 15},  {QStringLiteral("Rp10"), 16},
                                          {QStringLiteral("beta20"), 17}, {QStringLiteral("E"), 19},
                                          {QStringLiteral("St"), 20}};
    // Each value once in the row of its material, kind and thickness (a
    // creep strength: its temperature), at its temperature (service time).
    int pairs = 0;
    for (tab.First(); !tab.Eof(); tab.Next())
        for (int k = 1; k <= 20; ++k)
            if (!tab.FieldByName(QStringLiteral("t%1").arg(k))->IsNull()) ++pairs;
    EXPECT_EQ(pairs, int(values.size()));
    for (const QStringList& r : values) {
        SCOPED_TRACE(r.join(u' ').toStdString());
        const int kind = kinds.value(r[v("property")], 0);
        ASSERT_NE(kind, 0);
        const bool creep = kind == 15;
        const double key = (creep ? r[v("t_C")] : r[v("s_mm")]).toDouble();
        const double x = (creep ? r[v("h")] : r[v("t_C")]).toDouble();
        bool found = false;
        for (tab.First(); !tab.Eof() && !found; tab.Next()) {
            if (field(tab, "MatNo")->AsInteger() != matNos.value(r[v("material")], -1) ||
                field(tab, "PropType")->AsInteger() != kind || field(tab, "s")->AsFloat() != key)
                continue;
            for (int k = 1; k <= 20 && !found; ++k)
                found = !tab.FieldByName(QStringLiteral("t%1").arg(k))->IsNull() &&
                        tab.FieldByName(QStringLiteral("t%1").arg(k))->AsFloat() == x &&
                        tab.FieldByName(QStringLiteral("y%1").arg(k))->AsFloat() == r[v("value")].toDouble();
        }
        EXPECT_TRUE(found);
    }
}

TEST(MakeDatabases, TheMaterialTablesHoldEveryRowOfTheirTsvFiles) {
    QTemporaryDir dir;
    const QString shipped = QStringLiteral(FLUVON_SOURCE_DIR "/databases");
    const QString target = dir.filePath(QStringLiteral("Data"));
    const TRun run = Make(shipped, target);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    ExpectMaterialTables(shipped, target);

    // Creep strengths and the 1 % proof strength, which no shipped steel
    // carries yet: the creep rows by temperature, their pairs by time.
    const QString source = dir.filePath(QStringLiteral("tsv"));
    const QString target2 = dir.filePath(QStringLiteral("Data2"));
    ASSERT_TRUE(QDir().mkpath(source));
    WriteTsv(source, QStringLiteral("material-values.tsv"), [](QString& t) {
        t += QStringLiteral("P265GH\tSRt\t0\t400\t10000\t230\tx\n"
                            "P265GH\tSRt\t0\t400\t100000\t165\tx\n"
                            "P265GH\tSRt\t0\t450\t100000\t100\tx\n"
                            "X6CrNiMoTi17-12-2\tRp10\t0\t20\t\t245\tx\n"
                            "X6CrNiMoTi17-12-2\tRp10\t0\t200\t\t196\tx\n");
    });
    const TRun withCreep = Make(source, target2);
    ASSERT_EQ(withCreep.ExitCode, 0) << withCreep.Errors.toStdString();
    ExpectMaterialTables(source, target2);
}

} // namespace
} // namespace MakeDatabasesMaterials
