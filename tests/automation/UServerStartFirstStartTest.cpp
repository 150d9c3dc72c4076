// The first start of a new installation: no settings at all, so every
// database comes from the folder the build made beside the program. The
// start runs in a process of its own, whose databases and settings nothing
// else of this program has touched.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/CDS.h"
#include "core/database/CDSPumpMotor.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uSubstanceCalc.h"
#include "core/windows/FFluvonDatabases.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UServerStartFirstStartTest {

namespace {

void Print(const QString& Line) {
    std::fputs(qPrintable(Line + u'\n'), stdout);
}

QString Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values.append(Switch->GetValueList()->Strings(i));
    return values.join(u'|');
}

QString ValueOf(const TCalcItem* Item) {
    const auto* p = qobject_cast<const TCalcParameter*>(Item);
    return p ? QString::number(double(p->GetValue()), 'g', 10) : QStringLiteral("none");
}

// Loads the databases as the server's start does (with its languages
// module), then tells what it saw: "box", "report", "tables" (database,
// number of tables), "rows" (table, rows, where there are any), water and air
// at 20 °C and 10 bar ("medium": name, substance type, density), pure
// substances of the database ("state": name, substance type, density, vapour
// pressure, viscosity, heat capacity, isentropic exponent), and the outlet
// pipe of a control-valve document chosen as NPS 2" schedule 40.
int FirstStart(const QStringList&) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& c) {
        Print(QStringLiteral("box\t") + QString(c.Text).replace(u'\r', u' ').replace(u'\n', u' '));
        return mrOk;
    });
    TDataModuleLanguages languages;
    for (const QString& report : UServerStart::LoadDatabases())
        Print(QStringLiteral("report\t") + report);

    for (const TDatabaseLoadEntry& entry : FFluvonDatabases::DatabaseLoadTable())
        Print(QStringLiteral("folder\t%1\t%2")
                  .arg(QString::fromLatin1(entry.FolderOption),
                       UMainOptions::MainOptions()->property(entry.FolderOption).toString()));
    // Every database's tables, the material database's pipe tables among them.
    for (TFQDataModule* m : std::initializer_list<TFQDataModule*>{
             DMMatDB::DataModuleMatDB(), CDS::DataModuleMaterial(), dmValveDB::DataModuleVDB(),
             DMSiVDB::DataModuleSIVDB(), CDSSubstances::CDSSubstance(), dmFMDB::DataModuleFMDB(),
             cdsZeta::DataModuleZeta(), DMRuptureDiscsDB::DataModuleRuptureDiscsDB(),
             DMActValve::DataModuleActValve(), DMAVActuator::DataModuleAVActuator(),
             DMElAct::DataModuleEActuator()}) {
        const std::vector<TClientDataSet*> own = m->ClientDataSets();
        const QString name = m->Description().MainCDSName;
        Print(QStringLiteral("tables\t%1\t%2").arg(name).arg(own.size()));
        for (TClientDataSet* t : own)
            if (t->Active() && t->RecordCount() > 0)
                Print(QStringLiteral("rows\t%1/%2\t%3").arg(name, t->Name()).arg(t->RecordCount()));
    }
    if (const int motors = CDSPumpMotor::CDSMotors()->RecordCount())
        Print(QStringLiteral("rows\tPumpMotor.CDS\t%1").arg(motors));

    for (const char* name : {"Wasser", "Luft"}) {
        tPropertyDescription description;
        TSubstanceCalc calc(nullptr, &description);
        calc.SetActive(true);
        calc.SetFluidName(QString::fromLatin1(name));
        calc.SetPhase(calc.SubstanceType() == stWater ? phLiquid : phGas);
        calc.SetT(20);
        calc.SetP(10);
        Print(QStringLiteral("medium\t%1\t%2\t%3")
                  .arg(QString::fromLatin1(name))
                  .arg(int(calc.SubstanceType()))
                  .arg(double(calc.GetRho()), 0, 'g', 10));
    }

    // The substance calculation with the constants of the database, as the
    // medium module hands them over.
    const struct {
        const char* Name;
        TEPhase Phase;
        double T, P; // °C, bar
    } states[] = {{"Stickstoff", phGas, 20, 1},       {"Propan", phLiquid, 20, 10},
                  {"Ammoniak", phLiquid, 20, 10},     {"Methanol", phLiquid, 20, 1},
                  {"Kohlendioxid", phLiquid, 20, 60}, {"Nitrogen", phGas, 20, 1},
                  {"R134a", phLiquid, 20, 10},        {"R410A", phLiquid, 25, 20},
                  {"Glycerin", phLiquid, 20, 1}};
    for (const auto& c : states) {
        tPropertyDescription d;
        d.SetFluidName(QString::fromLatin1(c.Name));
        TSubstanceCalc calc(nullptr, &d);
        calc.SetActive(true);
        calc.SetFluidName(QString::fromLatin1(c.Name));
        calc.SetRhoNRiM(rrmM);
        calc.SetM(true, d.M());
        calc.SetTt(d.tt());
        calc.SetTs(d.ts());
        calc.SetTc(d.tc());
        calc.SetPc(d.pc());
        calc.SetZc(d.zc());
        calc.SetOmega(d.omega());
        calc.SetRhoC(d.rhoc());
        calc.SetMy(d.my());
        calc.SetPhase(c.Phase);
        calc.SetT(c.T);
        calc.SetP(c.P);
        Print(QStringLiteral("state\t%1\t%2\t%3\t%4\t%5\t%6\t%7")
                  .arg(QString::fromLatin1(c.Name))
                  .arg(d.FluidFound() ? int(calc.SubstanceType()) : -1)
                  .arg(double(calc.GetRho()), 0, 'g', 10)
                  .arg(double(calc.GetPv()), 0, 'g', 10)
                  .arg(double(calc.GetEta()), 0, 'g', 10)
                  .arg(double(calc.GetCp()), 0, 'g', 10)
                  .arg(double(calc.GetKappa()), 0, 'g', 10));
    }

    TCalcMessageContainer messages;
    TSCM3ControlValves document;
    document.SetCalcMessages(&messages);
    document.SetActive(true);
    TCustomMCM3ControlValves* main = document.MCMControlValves1();
    auto item = [main](const char* Name) {
        return main->CalcItemByName(QString::fromLatin1(Name));
    };
    qobject_cast<TCustomCalcMultiSwitch*>(item("EnterDi"))->SetSwitchStatus(edDnAndPn);
    auto* dn = qobject_cast<TCustomCalcMultiSwitch*>(item("DN"));
    auto* pn = qobject_cast<TCustomCalcMultiSwitch*>(item("PN"));
    // ANSI (B36.10M) and the pipe class of B36.19M, the first after the three standard ones.
    const struct {
        int Class;
        const char* Size;
        const char* Schedule;
    } pipes[] = {{pcANSI, "2\"", "40"}, {pcANSI, "10\"", "40"}, {4, "10\"", "40S"}};
    for (const auto& c : pipes) {
        document.PipeClass()->SetStandardId(static_cast<tPipeClass>(c.Class));
        const QString sizes = Values(dn);
        dn->SetText(QString::fromUtf8(c.Size));
        const QString schedules = Values(pn);
        pn->SetSwitchStatus(
            int32_t(schedules.split(u'|').indexOf(QString::fromLatin1(c.Schedule))));
        Print(QStringLiteral("pipe\t%1 %2 %3\t%4\t%5\t%6\t%7\t%8")
                  .arg(c.Class)
                  .arg(QString::fromUtf8(c.Size), QString::fromLatin1(c.Schedule), sizes, schedules,
                       ValueOf(item("DaP")), ValueOf(item("tP")), ValueOf(item("DiP"))));
    }
    document.SetActive(false);
    document.SetCalcMessages(nullptr);
    std::fflush(stdout);
    return 0;
}

const TestChild::TRegistration gFirstStart("first-start", &FirstStart);

struct TFirstStart {
    QStringList Boxes, Reports;
    // By "class size schedule": the sizes and schedules offered, Da, s and Di.
    QMap<QString, QStringList> Pipes;
    QMap<QString, QString> Folders;
    QMap<QString, int> Tables, Rows;
    // By name: the substance type and the density.
    QMap<QString, QStringList> Media;
    // By name: the substance type, density, vapour pressure, viscosity and heat capacity.
    QMap<QString, QStringList> States;
    QString Errors;
};

TFirstStart RunFirstStart() {
    const TestChild::TFreshRun run = TestChild::RunFresh(QStringLiteral("first-start"));
    TFirstStart r;
    r.Errors = run.Errors;
    for (const QString& line : run.Output.split(u'\n')) {
        const QStringList f = line.split(u'\t');
        const QString& kind = f.first();
        if (kind == QLatin1String("box")) r.Boxes.append(f.value(1));
        if (kind == QLatin1String("report")) r.Reports.append(f.value(1));
        if (kind == QLatin1String("folder")) r.Folders[f.value(1)] = f.value(2);
        if (kind == QLatin1String("tables")) r.Tables[f.value(1)] = f.value(2).toInt();
        if (kind == QLatin1String("rows")) r.Rows[f.value(1)] = f.value(2).toInt();
        if (kind == QLatin1String("pipe")) r.Pipes[f.value(1)] = f.mid(2);
        if (kind == QLatin1String("medium")) r.Media[f.value(1)] = f.mid(2);
        if (kind == QLatin1String("state")) r.States[f.value(1)] = f.mid(2);
    }
    EXPECT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, 0) << r.Errors.toStdString();
    return r;
}

const TFirstStart& FirstStartResult() {
    static const TFirstStart result = RunFirstStart();
    return result;
}

TEST(ServerFirstStart, EveryDatabaseLoadsFromTheShippedFolderWithoutAMessage) {
    const TFirstStart& r = FirstStartResult();
    EXPECT_TRUE(r.Reports.isEmpty()) << r.Reports.join(u'\n').toStdString();
    // No box at all, and no library named as not loaded: the natural-gas
    // libraries (AGA8, GERG) ship beside the program.
    EXPECT_TRUE(r.Boxes.isEmpty()) << r.Boxes.join(u'\n').toStdString();
    EXPECT_FALSE(r.Errors.contains(QStringLiteral("geladen"))) << r.Errors.toStdString();
    const QString shipped = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QString::fromUtf16(BasicDecl::cDataDirName));
    ASSERT_EQ(r.Folders.size(), 11);
    for (auto it = r.Folders.cbegin(); it != r.Folders.cend(); ++it)
        EXPECT_EQ(QDir::cleanPath(*it), QDir::cleanPath(shipped)) << it.key().toStdString();
}

TEST(ServerFirstStart, EachDatabaseHasItsTablesAndTheShippedRows) {
    const TFirstStart& r = FirstStartResult();
    // Tables per database, by its main table file.
    const QMap<QString, int> tables = {
        {"Material.CDS", 9},    {"MATPipeThickness.CDS", 19}, {"FOVBase.CDS", 13},
        {"SIVValve.CDS", 15},   {"PROBase.CDS", 8},           {"FMSeries.CDS", 5},
        {"ZetaValue.CDS", 5},   {"RDRuptureDiscs.CDS", 10},   {"FAVValve.CDS", 11},
        {"FAVActuator.CDS", 6}, {"FAEActuator.CDS", 5}};
    EXPECT_EQ(r.Tables, tables);
    // Every table with rows: the pipe tables of ASME B36.10M and B36.19M, EN
    // and DIN 2448 with their standards, which the databases that carry standards share, the
    // two database languages, which every database shares, the pipe
    // roughness by material class and condition, the steels of the material
    // database (and its list of their names), the resistances, the standard
    // motors, the pure substances of the substance database with their curves
    // (the names of the language in use, German; the measured points are not
    // loaded at start), and the rows the system itself defines (the valve
    // types, which the actuated valves share, the safety valves' curve types,
    // the compiled table of the outside libraries' fluids), and the typical
    // devices of the maker "Typisch": control valves of eleven styles, the
    // safety valves of API 526 and two series of rupture discs with the
    // sizes and ratings they name, the ISO 5211 flanges, which the three
    // actuator databases share, and electric actuators per ISO 5211 and
    // ISO 5210 flange. The names count
    // the rows the module's view of them shows after loading, those of the
    // language in use (German), not every stored row.
    const QMap<QString, int> rows = {{"MATPipeThickness.CDS/MATPipeThickness", 487},
                                     {"PROBase.CDS/PROBase", 36},
                                     {"PROBase.CDS/PROName", 90},
                                     {"PROBase.CDS/PROCross", 419},
                                     {"PROBase.CDS/PROCurve", 419},
                                     {"MATPipeThickness.CDS/MATDNTable", 91},
                                     {"MATPipeThickness.CDS/MATPNTable", 51},
                                     {"MATPipeThickness.CDS/MATPipeClasses", 4},
                                     {"MATPipeThickness.CDS/FLUVONStandard", 4},
                                     {"MATPipeThickness.CDS/FluvonLanguages", 2},
                                     {"MATPipeThickness.CDS/MATClasses", 4},
                                     {"MATPipeThickness.CDS/MATClassName", 4},
                                     {"MATPipeThickness.CDS/MATCondition", 27},
                                     {"MATPipeThickness.CDS/MATCondName", 27},
                                     {"MATPipeThickness.CDS/MATRoughness", 31},
                                     {"Material.CDS/Material", 21},
                                     {"Material.CDS/MatName", 21},
                                     {"Material.CDS/MatGroup", 5},
                                     {"Material.CDS/MatMainGroup", 3},
                                     {"Material.CDS/MatStandard", 4},
                                     {"Material.CDS/MatValueTab", 81},
                                     {"Material.CDS/cdsAllMaterials", 21},
                                     {"FOVBase.CDS/FluvonStandard", 4},
                                     {"FOVBase.CDS/FluvonLanguages", 2},
                                     {"FOVBase.CDS/FOVValveType", 7},
                                     {"FOVBase.CDS/FOVDNTable", 23},
                                     {"FOVBase.CDS/FOVPNTable", 20},
                                     {"FOVBase.CDS/FOVManufacturer", 1},
                                     {"FOVBase.CDS/FOVSeries", 11},
                                     {"FOVBase.CDS/FOVBase", 756},
                                     {"FAVValve.CDS/FOVValveType", 7},
                                     {"FAVValve.CDS/FAVVFlange", 14},
                                     {"FAVActuator.CDS/FAVVFlange", 14},
                                     {"FAEActuator.CDS/FAEManufacturer", 1},
                                     {"FAEActuator.CDS/FAESeries", 2},
                                     {"FAEActuator.CDS/FAEActuator", 24},
                                     {"FAEActuator.CDS/FAVVFlange", 14},
                                     {"SIVValve.CDS/FluvonStandard", 2},
                                     {"SIVValve.CDS/FluvonLanguages", 2},
                                     {"SIVValve.CDS/ValveCurveType", 12},
                                     {"SIVValve.CDS/SIVManufacturer", 1},
                                     {"SIVValve.CDS/SIVSerie", 1},
                                     {"SIVValve.CDS/SIVValve", 14},
                                     {"SIVValve.CDS/SIVMaterial", 1},
                                     {"SIVValve.CDS/SIVMatCross", 1},
                                     {"SIVValve.CDS/SIVDNTable", 46},
                                     {"SIVValve.CDS/SIVPNTable", 20},
                                     {"PROBase.CDS/FluvonLanguages", 2},
                                     {"PROBase.CDS/PROThermodyn2", 81},
                                     {"FMSeries.CDS/FluvonStandard", 4},
                                     {"FMSeries.CDS/FluvonLanguages", 2},
                                     {"RDRuptureDiscs.CDS/FluvonStandard", 3},
                                     {"RDRuptureDiscs.CDS/FluvonLanguages", 2},
                                     {"RDRuptureDiscs.CDS/RDManufacturer", 1},
                                     {"RDRuptureDiscs.CDS/RDSeries", 2},
                                     {"RDRuptureDiscs.CDS/RDRuptureDiscs", 24},
                                     {"RDRuptureDiscs.CDS/RDMatCross", 24},
                                     {"RDRuptureDiscs.CDS/RDMaterial", 1},
                                     {"RDRuptureDiscs.CDS/RDDNTable", 23},
                                     {"RDRuptureDiscs.CDS/RDBurstTolerance", 4},
                                     {"ZetaValue.CDS/FluvonLanguages", 2},
                                     {"ZetaValue.CDS/ZgName", 48},
                                     {"ZetaValue.CDS/ZvName", 22},
                                     {"ZetaValue.CDS/ZetaValue", 1},
                                     {"PumpMotor.CDS", 39}};
    EXPECT_EQ(r.Rows, rows);
    // Name the tables that differ, as the maps alone print only their counts.
    for (auto it = r.Rows.cbegin(); it != r.Rows.cend(); ++it)
        if (rows.value(it.key(), -1) != it.value())
            ADD_FAILURE() << it.key().toStdString() << ": " << it.value() << " rows, expected "
                          << rows.value(it.key(), -1);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (!r.Rows.contains(it.key())) ADD_FAILURE() << it.key().toStdString() << ": missing";
}

TEST(ServerFirstStart, WaterAndAirTakeTheirPropertiesFromTheShippedLibraries) {
    const TFirstStart& r = FirstStartResult();
    // IAPWS-95 and the air equation of Lemmon et al. (2000) at 20 °C, 10 bar.
    const struct {
        const char* Name;
        teSubstanceType Type;
        double Rho, Tolerance;
    } cases[] = {{"Wasser", stWater, 998.618, 5E-4}, {"Luft", stAir, 11.92498, 5E-6}};
    for (const auto& c : cases) {
        const QStringList medium = r.Media.value(QString::fromLatin1(c.Name));
        ASSERT_EQ(medium.size(), 2) << c.Name;
        EXPECT_EQ(medium[0].toInt(), int(c.Type)) << c.Name;
        EXPECT_NEAR(medium[1].toDouble(), c.Rho, c.Tolerance) << c.Name;
    }
}

TEST(ServerFirstStart, ThePureSubstancesOfTheShippedDatabaseGiveTheirPublishedValues) {
    const TFirstStart& r = FirstStartResult();
    // At 20 °C (R410A at 25 °C): the values of the reference equations of
    // state (NIST Chemistry WebBook) within the accuracy the curves and the
    // gas equation promise; methanol's density as measured, within 0.1 %, its
    // viscosity within 10 %; R410A's bubble point and liquid density of the
    // mixture model of R32 and R125 (CoolProp 6.6); glycerol's density (CRC
    // Handbook) and viscosity (Segur and Oberstar 1951). The heat capacity in
    // kJ/(kg·K). NaN: not checked.
    const struct {
        const char* Name;
        double Rho, RhoTolerance, Pv, PvTolerance, Eta, EtaTolerance, Cp, CpTolerance;
    } cases[] = {
        // Nitrogen gas at 1 bar; its name in either language.
        {"Stickstoff", 1.1496, 0.002, NAN, 0, NAN, 0, 1.0404, 0.005},
        {"Nitrogen", 1.1496, 0.002, NAN, 0, NAN, 0, 1.0404, 0.005},
        // Saturated liquids.
        {"Propan", 500.0, 0.02, 8.36, 0.02, NAN, 0, NAN, 0},
        {"Ammoniak", NAN, 0, 8.57, 0.02, NAN, 0, NAN, 0},
        {"Methanol", 791.3, 0.001, NAN, 0, 0.59E-3, 0.10, 2.51, 0.03},
        {"Kohlendioxid", NAN, 0, 57.3, 0.01, NAN, 0, NAN, 0},
        {"R134a", 1225.3, 0.005, 5.717, 0.01, NAN, 0, 1.405, 0.02},
        {"R410A", 1058.9, 0.003, 16.573, 0.005, NAN, 0, NAN, 0},
        {"Glycerin", 1261.3, 0.002, NAN, 0, 1.412, 0.03, NAN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList state = r.States.value(QString::fromLatin1(c.Name));
        ASSERT_EQ(state.size(), 6);
        const auto near = [](const QString& Value, double Expected, double Relative) {
            if (std::isnan(Expected)) return;
            EXPECT_NEAR(Value.toDouble(), Expected, Expected * Relative) << Value.toStdString();
        };
        near(state[1], c.Rho, c.RhoTolerance);
        near(state[2], c.Pv, c.PvTolerance);
        near(state[3], c.Eta, c.EtaTolerance);
        near(state[4], c.Cp, c.CpTolerance);
        // A substance of the database with a heat capacity; a gas with its
        // isentropic exponent.
        EXPECT_EQ(state[0].toInt(), int(stOthers));
        EXPECT_GT(state[4].toDouble(), 0) << state[4].toStdString();
        if (c.Name[0] == 'N' || c.Name[0] == 'S')
            EXPECT_NEAR(state[5].toDouble(), 1.40, 0.005) << state[5].toStdString();
    }
}

TEST(ServerFirstStart, TheOutletPipeOfAControlValveTakesTheShippedDimensions) {
    const TFirstStart& r = FirstStartResult();
    // Outside diameter, wall and inner diameter in mm; B36.19M's NPS 10 is
    // 0.1 mm wider than B36.10M's.
    const struct {
        const char* Key;
        double Da, S, Di;
    } cases[] = {{"2 2\" 40", 60.3, 3.91, 52.48},
                 {"2 10\" 40", 273.0, 9.27, 254.46},
                 {"4 10\" 40S", 273.1, 9.27, 254.56}};
    for (const auto& c : cases) {
        const QStringList pipe = r.Pipes.value(QString::fromUtf8(c.Key));
        ASSERT_EQ(pipe.size(), 5) << c.Key;
        EXPECT_NEAR(pipe[2].toDouble(), c.Da, 1e-9) << c.Key;
        EXPECT_NEAR(pipe[3].toDouble(), c.S, 1e-9) << c.Key;
        EXPECT_NEAR(pipe[4].toDouble(), c.Di, 1e-9) << c.Key;
    }
    const QStringList ansiSizes = r.Pipes.value(QStringLiteral("2 2\" 40")).value(0).split(u'|');
    EXPECT_EQ(ansiSizes.size(), 36);
    EXPECT_EQ(ansiSizes.first(), QStringLiteral("1/8\""));
    EXPECT_TRUE(ansiSizes.contains(QStringLiteral("1 1/2\"")));
    EXPECT_EQ(ansiSizes.last(), QStringLiteral("48\""));
    // The schedules with a wall for NPS 2.
    EXPECT_EQ(r.Pipes.value(QStringLiteral("2 2\" 40")).value(1),
              QStringLiteral("5|10|30|40|80|160|STD|XS|XXS"));
    EXPECT_EQ(r.Pipes.value(QStringLiteral("4 10\" 40S")).value(0).split(u'|').size(), 25);
    EXPECT_EQ(r.Pipes.value(QStringLiteral("4 10\" 40S")).value(1),
              QStringLiteral("5S|10S|40S|80S"));
}

} // namespace

} // namespace UServerStartFirstStartTest
