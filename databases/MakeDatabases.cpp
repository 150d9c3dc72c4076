// Makes the database folder that ships with the program: every database's
// tables in their current layout, empty where no public data exists, and the
// public tables of this folder's TSV files filled in.
//
//     FluvonMakeDatabases <folder of the TSV files> <database folder>
//
// Each TSV names its source in a "# Source:" line; a file without one, or a
// row that does not read, stops the program with exit code 1 before anything
// is written. Every message a data module raises counts as a failure too.
// The folder is made beside its place and takes the old one's place at once:
// a program reading the databases meanwhile finds every table, the old ones
// or the new; a run that fails leaves the old folder as it was.
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/database/CDSPumpMotor.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/FQDMInterface.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/substances/CDSSubstances.h"
#include "databases/DeviceData.h"
#include "databases/MakeSubstances.h"
#include "databases/PlantData.h"
#include "databases/TsvSource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>

namespace {

class EShippedData : public Exception {
public:
    using Exception::Exception;
};

// The folder the run makes, beside Folder: "<Folder>.new-<process id>".
QString StagingPrefix(const QString& Folder) {
    return QDir::cleanPath(Folder) + QStringLiteral(".new-");
}

// Removes the folders that runs of this program left beside Folder when they
// were killed (their processes are gone).
void RemoveLeftStagings(const QString& Folder) {
    const QFileInfo place(QDir::cleanPath(Folder));
    const QString prefix = place.fileName() + QStringLiteral(".new-");
    const QDir parent = place.absoluteDir();
    for (const QString& name : parent.entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden)) {
        bool number = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&number);
        if (number && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        QDir(parent.filePath(name)).removeRecursively();
    }
}

// Puts the folder Made in the place of Folder: the two are exchanged at
// once, and the old folder, now under Made's name, is removed; where there
// is no folder yet Made is renamed.
void Install(const QString& Made, const QString& Folder) {
    const QByteArray made = QFile::encodeName(QDir::cleanPath(Made));
    const QByteArray place = QFile::encodeName(QDir::cleanPath(Folder));
    if (::renameat2(AT_FDCWD, made.constData(), AT_FDCWD, place.constData(), RENAME_EXCHANGE) ==
        0) {
        QDir(Made).removeRecursively();
        return;
    }
    const int error = errno;
    // No folder yet, or a file system that cannot exchange: the old folder
    // (if any) goes first.
    if (error != ENOENT && error != EINVAL && error != ENOSYS)
        throw EShippedData(
            QStringLiteral("cannot put %1 in place: %2")
                .arg(QDir::cleanPath(Folder), QString::fromLocal8Bit(std::strerror(error))));
    if (error != ENOENT) QDir(Folder).removeRecursively();
    if (::rename(made.constData(), place.constData()) != 0)
        throw EShippedData(
            QStringLiteral("cannot put %1 in place: %2")
                .arg(QDir::cleanPath(Folder), QString::fromLocal8Bit(std::strerror(errno))));
}

// A TSV file: the column names of its first line that is no comment, and its rows.
struct TTsv : TsvSource::TTable {
    int Column(const QString& Name) const {
        const qsizetype i = Columns.indexOf(Name);
        if (i < 0) throw EShippedData(QStringLiteral("no column \"%1\"").arg(Name));
        return int(i);
    }
};

TTsv ReadTsv(const QString& FileName) { return TTsv{TsvSource::Read(FileName, FileName, false)}; }

double Number(const QString& Text, const QString& What) {
    bool ok = false;
    const double value = Text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw EShippedData(QStringLiteral("%1 \"%2\" is no number").arg(What, Text));
    return value;
}

// "2\"", "1/8\"", "1 1/2\"": a nominal pipe size in inches, in eighths.
QString SizeName(double Nps) {
    const long eighths = std::lround(Nps * 8);
    if (eighths <= 0 || std::fabs(eighths - Nps * 8) > 1e-9)
        throw EShippedData(QStringLiteral("the pipe size %1 is no multiple of 1/8\"").arg(Nps));
    const long whole = eighths / 8;
    long numerator = eighths % 8;
    long denominator = 8;
    while (numerator && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    QString name = whole ? QString::number(whole) : QString();
    if (numerator) {
        if (!name.isEmpty()) name += u' ';
        name += QStringLiteral("%1/%2").arg(numerator).arg(denominator);
    }
    return name + u'"';
}

void AddRow(TClientDataSet* Table, const QVariantList& Values) {
    Table->Append();
    for (int i = 0; i < Values.size(); ++i) {
        const QVariant& v = Values[i];
        if (!v.isValid()) continue;
        if (v.typeId() == QMetaType::Double)
            Table->Fields(i)->SetAsFloat(v.toDouble());
        else if (v.typeId() == QMetaType::Int)
            Table->Fields(i)->SetAsInteger(v.toInt());
        else
            Table->Fields(i)->SetAsString(v.toString());
    }
    Table->Post();
}

// The standards of the pipe tables: the system's own pipe classes DIN, ANSI
// (whose sizes are those of B36.10M) and EN 1092, and B36.19M, whose sizes 10
// and 12 differ from B36.10M's, under the first id of a pipe class of its own.
struct TPipeStandard {
    const char* Tsv;
    int32_t StandardId;
    int32_t PipeClassId;
    const char* Name;
    // The wall whose inner diameter stands for the size.
    const char* StandardWall;
};
constexpr TPipeStandard cPipeStandards[] = {{"B36.10M", 2, 1, "ASME B36.10M", "STD"},
                                            {"B36.19M", 4, 2, "ASME B36.19M", "40S"}};
constexpr const char* cOtherStandards[][2] = {{"1", "DIN"}, {"3", "EN 1092"}};
// Schedules by their order in the standards: numbers, then the weights.
constexpr const char* cScheduleOrder[] = {"5",   "5S",  "10",  "10S", "20",  "30",
                                          "40",  "40S", "60",  "80",  "80S", "100",
                                          "120", "140", "160", "STD", "XS",  "XXS"};

void FillPipeTables(const TTsv& Pipes, int32_t& dnId, int32_t& pnId) {
    TDataModuleMaterial* m = CDS::DataModuleMaterial();
    const int standardCol = Pipes.Column(QStringLiteral("standard"));
    const int npsCol = Pipes.Column(QStringLiteral("NPS"));
    const int odCol = Pipes.Column(QStringLiteral("OD_mm"));
    const int scheduleCol = Pipes.Column(QStringLiteral("schedule"));
    const int wallCol = Pipes.Column(QStringLiteral("wall_mm"));
    const int idCol = Pipes.Column(QStringLiteral("ID_mm"));

    for (const auto& other : cOtherStandards)
        AddRow(m->FLUVONStandard,
               {QString::fromLatin1(other[0]).toInt(), QString::fromLatin1(other[1])});
    for (const TPipeStandard& standard : cPipeStandards) {
        const QString name = QString::fromLatin1(standard.Name);
        AddRow(m->FLUVONStandard, {standard.StandardId, name});
        AddRow(m->MATPipeClasses, {standard.PipeClassId, standard.StandardId, name});
        std::vector<const QStringList*> rows;
        for (const QStringList& row : Pipes.Rows)
            if (row[standardCol] == QLatin1String(standard.Tsv)) rows.push_back(&row);
        if (rows.empty())
            throw EShippedData(QStringLiteral("no rows of %1").arg(QLatin1String(standard.Tsv)));

        QMap<QString, int32_t> schedules;
        for (const char* schedule : cScheduleOrder) {
            const QString s = QString::fromLatin1(schedule);
            const bool used = std::any_of(rows.begin(), rows.end(), [&](const QStringList* r) {
                return (*r)[scheduleCol] == s;
            });
            if (!used) continue;
            schedules.insert(s, ++pnId);
            // Schedules are no pressures: PNValue stays empty.
            AddRow(m->MATPNTable, {double(pnId), s, double(standard.StandardId), QVariant()});
        }
        // Sizes in ascending order, each with its outside diameter once.
        QMap<double, std::pair<double, QVariant>> sizes;
        for (const QStringList* r : rows) {
            const double nps = Number((*r)[npsCol], QStringLiteral("NPS"));
            const double od = Number((*r)[odCol], QStringLiteral("OD_mm"));
            auto it = sizes.find(nps);
            if (it == sizes.end()) it = sizes.insert(nps, {od, QVariant()});
            if (it->first != od)
                throw EShippedData(QStringLiteral("%1 NPS %2 has two outside diameters")
                                       .arg(QLatin1String(standard.Tsv), (*r)[npsCol]));
            if ((*r)[scheduleCol] == QLatin1String(standard.StandardWall))
                it->second = Number((*r)[idCol], QStringLiteral("ID_mm"));
        }
        QMap<double, int32_t> sizeIds;
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
            sizeIds.insert(it.key(), ++dnId);
            AddRow(m->MATDNTable, {double(dnId), double(standard.StandardId), SizeName(it.key()),
                                   it->first, it->second});
        }
        for (const QStringList* r : rows) {
            const auto schedule = schedules.constFind((*r)[scheduleCol]);
            if (schedule == schedules.cend())
                throw EShippedData(
                    QStringLiteral("unknown schedule \"%1\"").arg((*r)[scheduleCol]));
            AddRow(m->MATPipeThickness,
                   {standard.PipeClassId,
                    sizeIds.value(Number((*r)[npsCol], QStringLiteral("NPS"))), *schedule,
                    Number((*r)[wallCol], QStringLiteral("wall_mm"))});
        }
    }
}

// The sizes and ratings a valve record offers: every DN with the inch size
// that stands for it (standard 3, both names), the PN designations
// (standard 1) and the pressure classes (standard 2).
void FillValveSizes(const QString& Folder) {
    TDataModuleVDB* v = dmValveDB::DataModuleVDB();
    const TTsv sizes = ReadTsv(QDir(Folder).filePath(QStringLiteral("valve-sizes.tsv")));
    const int dnCol = sizes.Column(QStringLiteral("DN")), npsCol = sizes.Column(QStringLiteral("NPS"));
    int32_t id = 0;
    for (const QStringList& r : sizes.Rows) {
        // "1 1/4": whole inches and a fraction.
        double inch = 0;
        for (const QString& part : r[npsCol].split(u' ', Qt::SkipEmptyParts)) {
            const QStringList f = part.split(u'/');
            inch += f.size() == 2 ? Number(f[0], QStringLiteral("NPS")) / Number(f[1], QStringLiteral("NPS"))
                                  : Number(part, QStringLiteral("NPS"));
        }
        const double dn = Number(r[dnCol], QStringLiteral("DN"));
        AddRow(v->FOVDNTable, {double(++id), 3.0, QStringLiteral("DN ") + r[dnCol], dn,
                               SizeName(inch), inch * 25.4});
    }
    const TTsv ratings = ReadTsv(QDir(Folder).filePath(QStringLiteral("valve-ratings.tsv")));
    const int stdCol = ratings.Column(QStringLiteral("standard")),
              nameCol = ratings.Column(QStringLiteral("name")),
              valueCol = ratings.Column(QStringLiteral("value"));
    id = 0;
    for (const QStringList& r : ratings.Rows) {
        const double standard = Number(r[stdCol], QStringLiteral("standard"));
        if (standard != 1 && standard != 2)
            throw EShippedData(QStringLiteral("valve-ratings.tsv: standard %1").arg(r[stdCol]));
        AddRow(v->FOVPNTable, {double(++id), r[nameCol], standard,
                               Number(r[valueCol], QStringLiteral("value"))});
    }
}

// The metric pipe classes: "DIN (veraltet)" and "EN (metrisch)", each a
// pipe class of the system's own standard. A class's walls are its pressure
// entries, named by the wall ("3,6 mm") and without a pressure; a size's inner
// diameter is the one of its thinnest wall.
struct TMetricStandard {
    const char* Tsv;
    int32_t StandardId;
    int32_t PipeClassId;
    const char* Name;
};
constexpr TMetricStandard cMetricStandards[] = {{"DIN", 1, 3, "DIN 2448"},
                                                {"EN", 3, 4, "EN 10220"}};

QString WallName(double Wall) {
    return QString::number(Wall, 'g', 4).replace(u'.', u',') + QStringLiteral(" mm");
}

void FillMetricPipes(const TTsv& Pipes, int32_t& dnId, int32_t& pnId) {
    TDataModuleMaterial* m = CDS::DataModuleMaterial();
    const int standardCol = Pipes.Column(QStringLiteral("standard"));
    const int dnCol = Pipes.Column(QStringLiteral("DN"));
    const int odCol = Pipes.Column(QStringLiteral("OD_mm"));
    const int wallCol = Pipes.Column(QStringLiteral("wall_mm"));
    for (const TMetricStandard& standard : cMetricStandards) {
        AddRow(m->MATPipeClasses,
               {standard.PipeClassId, standard.StandardId, QString::fromLatin1(standard.Name)});
        // By size: the outside diameter and the walls, ascending.
        QMap<int, std::pair<double, QMap<double, int32_t>>> sizes;
        QMap<double, int32_t> walls;
        for (const QStringList& row : Pipes.Rows) {
            if (row[standardCol] != QLatin1String(standard.Tsv)) continue;
            const double dn = Number(row[dnCol], QStringLiteral("DN"));
            const double od = Number(row[odCol], QStringLiteral("OD_mm"));
            const double wall = Number(row[wallCol], QStringLiteral("wall_mm"));
            if (dn <= 0 || dn != std::floor(dn) || !(wall > 0) || !(od > 2 * wall))
                throw EShippedData(QStringLiteral("%1 DN %2: no pipe of %3 x %4 mm")
                                       .arg(QLatin1String(standard.Tsv), row[dnCol], row[odCol],
                                            row[wallCol]));
            auto it = sizes.find(int(dn));
            if (it == sizes.end()) it = sizes.insert(int(dn), {od, {}});
            if (it->first != od)
                throw EShippedData(QStringLiteral("%1 DN %2 has two outside diameters")
                                       .arg(QLatin1String(standard.Tsv), row[dnCol]));
            if (it->second.contains(wall))
                throw EShippedData(QStringLiteral("%1 DN %2 has the wall %3 twice")
                                       .arg(QLatin1String(standard.Tsv), row[dnCol], row[wallCol]));
            it->second.insert(wall, 0);
            walls.insert(wall, 0);
        }
        if (sizes.isEmpty())
            throw EShippedData(QStringLiteral("no rows of %1").arg(QLatin1String(standard.Tsv)));
        for (auto w = walls.begin(); w != walls.end(); ++w) {
            *w = ++pnId;
            // A wall is no pressure: PNValue stays empty.
            AddRow(m->MATPNTable,
                   {double(pnId), WallName(w.key()), double(standard.StandardId), QVariant()});
        }
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
            const double od = it->first;
            ++dnId;
            AddRow(m->MATDNTable, {double(dnId), double(standard.StandardId),
                                   QStringLiteral("DN %1").arg(it.key()), od,
                                   od - 2 * it->second.firstKey()});
            for (auto w = it->second.cbegin(); w != it->second.cend(); ++w)
                AddRow(m->MATPipeThickness,
                       {standard.PipeClassId, dnId, walls.value(w.key()), w.key()});
        }
    }
}

void Save(IFQDataModule* Module, const QString& Folder) {
    QString path = Folder;
    if (!Module->SaveDatabase(path, true, false, false, false))
        throw EShippedData(QStringLiteral("%1 was not written").arg(Module->GetDatabaseName()));
}

} // namespace

int main(int argc, char** argv) {
    // Nothing of the user's settings is read or written.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath(QStringLiteral("user")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", settings.filePath(QStringLiteral("machine")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: FluvonMakeDatabases <TSV folder> <database folder>\n");
        return 2;
    }
    QStringList messages;
    YRKComCtrls::SetMessageDlgHook([&messages](YRKComCtrls::TMessageDlgContent& c) {
        messages.append(c.Text);
        return mrOk;
    });
    const QString source = args[1];
    const QString folder = QDir(args[2]).absolutePath();
    RemoveLeftStagings(folder);
    const QString target =
        StagingPrefix(folder) + QString::number(QCoreApplication::applicationPid()) + u'/';
    // A run that fails leaves nothing of its own.
    const auto dropStaging = qScopeGuard([&target] { QDir(target).removeRecursively(); });
    // This program makes the shipped databases: for it their folder is no
    // shipped one, which every other save refuses to write into.
    StrFunc::SetProgramDataFolder(settings.filePath(QStringLiteral("program")));
    try {
        int32_t dnId = 0;
        int32_t pnId = 0;
        FillPipeTables(ReadTsv(QDir(source).filePath(QStringLiteral("pipe-asme-b36.tsv"))), dnId,
                       pnId);
        FillMetricPipes(ReadTsv(QDir(source).filePath(QStringLiteral("pipe-metric.tsv"))), dnId,
                        pnId);
        PlantData::FillLanguages();
        FillValveSizes(source);
        PlantData::FillRoughness(source);
        PlantData::FillZeta(source);
        PlantData::FillMaterials(source);
        PlantData::FillPumpMotors(source);
        MakeSubstances::Fill(source);
        DeviceData::FillControlValves(source);
        DeviceData::FillSafetyValves(source);
        DeviceData::FillRuptureDiscs(source);
        DeviceData::FillActuators(source);
        // A folder made anew: no table of an earlier run is left behind.
        if (!QDir().mkpath(target)) throw EShippedData(QStringLiteral("cannot make ") + target);
        // A table several databases carry is one file, written by each of
        // them: the control-valve database, which fills the valve types, goes
        // after the actuated valves, and the material database, which fills
        // the standards, goes last.
        for (IFQDataModule* module : std::initializer_list<IFQDataModule*>{
                 DMActValve::DataModuleActValve(), dmValveDB::DataModuleVDB(),
                 DMSiVDB::DataModuleSIVDB(), CDSSubstances::CDSSubstance(),
                 dmFMDB::DataModuleFMDB(), cdsZeta::DataModuleZeta(),
                 DMRuptureDiscsDB::DataModuleRuptureDiscsDB(), DMAVActuator::DataModuleAVActuator(),
                 DMElAct::DataModuleEActuator(), DMMatDB::DataModuleMatDB()})
            Save(module, target);
        PlantData::SavePumpMotors(target);
        // The save log of each database of the release: the merger reads a
        // release's date from it, and a release without one is refused.
        for (IFQDataModule* module : std::initializer_list<IFQDataModule*>{
                 DMActValve::DataModuleActValve(), dmValveDB::DataModuleVDB(),
                 DMSiVDB::DataModuleSIVDB(), CDSSubstances::CDSSubstance(),
                 dmFMDB::DataModuleFMDB(), cdsZeta::DataModuleZeta(),
                 DMRuptureDiscsDB::DataModuleRuptureDiscsDB(), DMAVActuator::DataModuleAVActuator(),
                 DMElAct::DataModuleEActuator(), DMMatDB::DataModuleMatDB(),
                 static_cast<IFQDataModule*>(CDS::DataModuleMaterial())})
            YRKProcs::SetTimeStampLog(target + module->GetSaveLogName());
        // The locks of the shared files are no part of the database.
        for (const QString& lock :
             QDir(target).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden))
            QFile::remove(target + lock);
        if (messages.isEmpty()) Install(target, folder);
    } catch (const Exception& E) {
        std::fprintf(stderr, "FluvonMakeDatabases: %s\n", qPrintable(E.Message()));
        return 1;
    }
    if (!messages.isEmpty()) {
        std::fprintf(stderr, "FluvonMakeDatabases: %s\n", qPrintable(messages.join(u'\n')));
        return 1;
    }
    return 0;
}
