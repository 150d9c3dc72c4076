#include "databases/PlantData.h"

#include "databases/TsvSource.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/CDS.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/database/DMMatDB.h"
#include "core/database/cdsZeta.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <utility>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>
#include <string_view>
#include <utility>
#include <vector>

namespace PlantData {
namespace {

class EPlantData : public Exception {
public:
    using Exception::Exception;
};

// The database languages: the names of language 3 are the reference names
// every database carries (English); German names stand under language 2, as
// in the substance database, whose compiled fluid table reads German there.
constexpr int cGerman = 2;
constexpr int cEnglish = 3;

struct TTable : TsvSource::TTable {
    int Column(const char* Name) const {
        const qsizetype i = Columns.indexOf(QLatin1String(Name));
        if (i < 0) throw EPlantData(QStringLiteral("%1 has no column \"%2\"").arg(File, Name));
        return int(i);
    }
};

TTable Read(const QString& Folder, const char* Name) {
    const QString path = QDir(Folder).filePath(QLatin1String(Name));
    return TTable{TsvSource::Read(path, path)};
}

double Number(const TTable& T, const QString& Text, const char* What) {
    bool ok = false;
    const double value = Text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw EPlantData(QStringLiteral("%1: %2 \"%3\" is no number").arg(T.File, What, Text));
    return value;
}

// An empty cell is a value the source does not give.
QVariant Optional(const TTable& T, const QString& Text, const char* What) {
    return Text.isEmpty() ? QVariant() : QVariant(Number(T, Text, What));
}

QString Name(const TTable& T, const QString& Text, int Width) {
    if (Text.isEmpty() || Text.size() > Width)
        throw EPlantData(QStringLiteral("%1: the name \"%2\" is empty or longer than %3")
                             .arg(T.File, Text)
                             .arg(Width));
    return Text;
}

using TsvSource::Add;

void AddLanguages(TClientDataSet* Table) {
    if (!Table->IsEmpty()) return;
    Add(Table, {{"LANGUAGEID", cGerman}, {"LANGUAGETEXT", QStringLiteral("German")}});
    Add(Table, {{"LANGUAGEID", cEnglish}, {"LANGUAGETEXT", QStringLiteral("English")}});
}

} // namespace

void FillLanguages() {
    AddLanguages(CDS::DataModuleMaterial()->FluvonLanguages);
    AddLanguages(cdsZeta::DataModuleZeta()->FluvonLanguages);
}

void FillRoughness(const QString& TsvFolder) {
    const TTable t = Read(TsvFolder, "pipe-roughness.tsv");
    const int classCol = t.Column("class_id"), classDe = t.Column("class_de"),
              classEn = t.Column("class_en"), condDe = t.Column("condition_de"),
              condEn = t.Column("condition_en"), minCol = t.Column("k_min_mm"),
              maxCol = t.Column("k_max_mm"), meanCol = t.Column("k_mean_mm");
    TDataModuleMaterial* m = CDS::DataModuleMaterial();
    QMap<int, std::pair<QString, QString>> classes;
    // Conditions by their English name: one condition serves every class.
    QMap<QString, int> conditions;
    int classNameId = 0, conditionNameId = 0;
    for (const QStringList& r : t.Rows) {
        const int classId = int(Number(t, r[classCol], "class_id"));
        const QString de = Name(t, r[classDe], 30), en = Name(t, r[classEn], 30);
        const auto known = classes.constFind(classId);
        if (known == classes.cend()) {
            classes.insert(classId, {de, en});
            Add(m->MATClasses, {{"MATERIALCLASSID", classId}});
            Add(m->MATClassName, {{"MCNameId", ++classNameId},
                                  {"MaterialClassId", classId},
                                  {"LanguageId", cGerman},
                                  {"MaterialClassName", de}});
            Add(m->MATClassName, {{"MCNameId", ++classNameId},
                                  {"MaterialClassId", classId},
                                  {"LanguageId", cEnglish},
                                  {"MaterialClassName", en}});
        } else if (known->first != de || known->second != en) {
            throw EPlantData(
                QStringLiteral("%1: the class %2 has two names").arg(t.File).arg(classId));
        }
        const QString cDe = Name(t, r[condDe], 30), cEn = Name(t, r[condEn], 30);
        int condition = conditions.value(cEn, 0);
        if (!condition) {
            condition = int(conditions.size()) + 1;
            conditions.insert(cEn, condition);
            Add(m->MATCondition, {{"CONDITIONID", condition}});
            Add(m->MATCondName, {{"CondNameId", ++conditionNameId},
                                 {"ConditionId", condition},
                                 {"LanguageId", cGerman},
                                 {"ConditionName", cDe}});
            Add(m->MATCondName, {{"CondNameId", ++conditionNameId},
                                 {"ConditionId", condition},
                                 {"LanguageId", cEnglish},
                                 {"ConditionName", cEn}});
        }
        // The library's default of the handbook's figures.
        const QVariant mean = Optional(t, r[meanCol], "k_mean_mm");
        const QVariant upper = Optional(t, r[maxCol], "k_max_mm");
        const QVariant lower = Optional(t, r[minCol], "k_min_mm");
        const QVariant k = mean.isValid() ? mean : upper.isValid() ? upper : lower;
        if (!k.isValid() || !(k.toDouble() > 0))
            throw EPlantData(QStringLiteral("%1: no roughness for %2, %3").arg(t.File, en, cEn));
        Add(m->MATRoughness, {{"CONDITIONID", double(condition)},
                              {"MATERIALCLASSID", double(classId)},
                              {"K", k.toDouble()}});
    }
}

void FillZeta(const QString& TsvFolder) {
    const TTable t = Read(TsvFolder, "zeta-fittings.tsv");
    const int methodCol = t.Column("method"), kindCol = t.Column("kind"),
              enCol = t.Column("name_en"), deCol = t.Column("name_de"), k1Col = t.Column("K1"),
              kInfCol = t.Column("K_inf"), kdCol = t.Column("K_d");
    // The groups: fittings and valves of each method, at the diameter of 4 in
    // for which the zeta values are given.
    struct TGroup {
        const char* Method;
        const char* Kind;
        const char* De;
        const char* En;
    };
    static constexpr TGroup groups[] = {
        {"Hooper", "fitting", "Formstuecke, 2-K Hooper, DN 100", "Fittings, 2-K Hooper, DN 100"},
        {"Hooper", "valve", "Armaturen, 2-K Hooper, DN 100", "Valves, 2-K Hooper, DN 100"},
        {"Darby", "fitting", "Formstuecke, 3-K Darby, DN 100", "Fittings, 3-K Darby, DN 100"},
        {"Darby", "valve", "Armaturen, 3-K Darby, DN 100", "Valves, 3-K Darby, DN 100"},
    };
    constexpr double cInches = 4;
    TDataModuleZeta* z = cdsZeta::DataModuleZeta();
    int groupId = 0, groupNameId = 0, valueNameId = 0, number = 0;
    // A group and a value, each with its German and English name.
    const auto AddGroup = [&](const auto& G) {
        ++groupId;
        for (const auto& [language, name] : {std::pair{cGerman, G.De}, std::pair{cEnglish, G.En}})
            Add(z->ZgName, {{"ZetaGroupNameId", ++groupNameId},
                            {"ZGroupId", groupId},
                            {"LanguageId", language},
                            {"ZetaGroupName", QString::fromLatin1(name)}});
    };
    const auto AddValue = [&](int ValueId, double Zeta, const QString& En, const QString& De) {
        Add(z->ZetaValue, {{"ZGroupId", groupId},
                           {"ZvalueID", ValueId},
                           {"ZetaValue", Zeta},
                           {"ZetaName", En},
                           {"ZetaNo", ++number}});
        for (const auto& [language, name] : {std::pair{cGerman, De}, std::pair{cEnglish, En}})
            Add(z->ZvName, {{"ZetaValueNameId", ++valueNameId},
                            {"ZGroupId", groupId},
                            {"ZvalueID", ValueId},
                            {"LanguageId", language},
                            {"ZetaValueName", name}});
    };
    for (const TGroup& g : groups) {
        AddGroup(g);
        int valueId = 0;
        for (const QStringList& r : t.Rows) {
            if (r[methodCol] != QLatin1String(g.Method) || r[kindCol] != QLatin1String(g.Kind))
                continue;
            const QString en = Name(t, r[enCol], 50), de = Name(t, r[deCol], 50);
            Number(t, r[k1Col], "K1");
            const double kInf = Number(t, r[kInfCol], "K_inf");
            double zeta;
            if (g.Method == std::string_view("Hooper")) {
                if (!r[kdCol].isEmpty())
                    throw EPlantData(
                        QStringLiteral("%1: a Hooper row with K_d: %2").arg(t.File, en));
                zeta = kInf * (1 + 1 / cInches);
            } else {
                zeta = kInf * (1 + Number(t, r[kdCol], "K_d") / std::pow(cInches, 0.3));
            }
            ++valueId;
            AddValue(valueId, zeta, en, de);
        }
        if (!valueId)
            throw EPlantData(
                QStringLiteral("%1 has no rows of %2 %3s").arg(t.File, g.Method, g.Kind));
    }
    const int known = int(t.Rows.size());
    if (number != known)
        throw EPlantData(QStringLiteral("%1: %2 rows of an unknown method or kind")
                             .arg(t.File)
                             .arg(known - number));

    // The Crane values: for each nominal size a group of fittings and one of
    // valves, named by the size, whose K are the multiples of the size's
    // friction factor (and the sizeless K), so that a list picked for one
    // size finds its resistances for another under the group of that size.
    const TTable f = Read(TsvFolder, "zeta-crane-ft.tsv");
    const int fDn = f.Column("DN"), fFt = f.Column("ft");
    std::vector<std::pair<int, double>> sizes;
    for (const QStringList& r : f.Rows) {
        const double dn = Number(f, r[fDn], "DN"), ft = Number(f, r[fFt], "ft");
        if (dn != std::floor(dn) || !(dn > (sizes.empty() ? 0 : sizes.back().first)))
            throw EPlantData(QStringLiteral("%1: the size DN %2 does not follow the one before")
                                 .arg(f.File, r[fDn]));
        if (!(ft > 0.005 && ft < 0.05))
            throw EPlantData(
                QStringLiteral("%1: %2 is no friction factor of DN %3").arg(f.File, r[fFt], r[fDn]));
        sizes.emplace_back(int(dn), ft);
    }
    const TTable c = Read(TsvFolder, "zeta-crane.tsv");
    const int cKind = c.Column("kind"), cEn = c.Column("name_en"), cDe = c.Column("name_de"),
              cN = c.Column("n_ft"), cK = c.Column("K"), cMin = c.Column("DN_min"),
              cMax = c.Column("DN_max");
    struct TCrane {
        QString Kind, En, De;
        QVariant N, K, Min, Max;
    };
    std::vector<TCrane> rows;
    for (const QStringList& r : c.Rows) {
        TCrane row{r[cKind],
                   Name(c, r[cEn], 50),
                   Name(c, r[cDe], 50),
                   Optional(c, r[cN], "n_ft"),
                   Optional(c, r[cK], "K"),
                   Optional(c, r[cMin], "DN_min"),
                   Optional(c, r[cMax], "DN_max")};
        if (row.Kind != QLatin1String("fitting") && row.Kind != QLatin1String("valve"))
            throw EPlantData(QStringLiteral("%1: %2 is of the unknown kind \"%3\"")
                                 .arg(c.File, row.En, row.Kind));
        // Either a multiple of the friction factor or a K of its own.
        const QVariant& value = row.N.isValid() ? row.N : row.K;
        if (row.N.isValid() == row.K.isValid() || !(value.toDouble() > 0))
            throw EPlantData(
                QStringLiteral("%1: no positive multiple or K for %2").arg(c.File, row.En));
        rows.push_back(row);
    }
    for (const char* kind : {"fitting", "valve"}) {
        const bool fittings = kind == std::string_view("fitting");
        for (const auto& [dn, ft] : sizes) {
            const QByteArray de = QStringLiteral("%1, Crane TP-410, DN %2")
                                      .arg(fittings ? "Formstuecke" : "Armaturen")
                                      .arg(dn)
                                      .toLatin1();
            const QByteArray en = QStringLiteral("%1, Crane TP-410, DN %2")
                                      .arg(fittings ? "Fittings" : "Valves")
                                      .arg(dn)
                                      .toLatin1();
            AddGroup(TGroup{"Crane", kind, de.constData(), en.constData()});
            int valueId = 0;
            for (const TCrane& r : rows) {
                if (r.Kind != QLatin1String(kind)) continue;
                if ((r.Min.isValid() && dn < r.Min.toDouble()) ||
                    (r.Max.isValid() && dn > r.Max.toDouble()))
                    continue;
                AddValue(++valueId, r.N.isValid() ? r.N.toDouble() * ft : r.K.toDouble(), r.En,
                         r.De);
            }
            if (!valueId)
                throw EPlantData(QStringLiteral("%1 has no %2 of DN %3").arg(c.File, kind).arg(dn));
        }
    }
    // Every row holds for at least one size.
    for (const TCrane& r : rows)
        if (std::none_of(sizes.begin(), sizes.end(), [&r](const auto& s) {
                return !(r.Min.isValid() && s.first < r.Min.toDouble()) &&
                       !(r.Max.isValid() && s.first > r.Max.toDouble());
            }))
            throw EPlantData(QStringLiteral("%1: %2 holds for no size").arg(c.File, r.En));
}

void FillMaterials(const QString& TsvFolder) {
    const TTable m = Read(TsvFolder, "materials.tsv");
    const TTable v = Read(TsvFolder, "material-values.tsv");
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    const int nameCol = m.Column("name"), numberCol = m.Column("number"),
              standardCol = m.Column("standard"), groupCol = m.Column("group"),
              sMaxCol = m.Column("sMax_mm"), rhoCol = m.Column("rho20");
    // The groups by their number before the point, which sets the steel type.
    static constexpr struct {
        const char* Number;
        int MainGroup;
        const char* Name;
    } groups[] = {{"1.1", 1, "1.1 unlegierte Stähle, ReH bis 275 N/mm²"},
                  {"1.2", 1, "1.2 Stähle, ReH über 275 bis 360 N/mm²"},
                  {"5.1", 5, "5.1 CrMo-Stähle, Cr 0,75 bis 1,5 %"},
                  {"5.2", 5, "5.2 CrMo-Stähle, Cr 1,5 bis 3,5 %"},
                  {"8.1", 8, "8.1 austenitische Stähle, Cr bis 19 %"}};
    QMap<QString, int> groupNos;
    for (const auto& g : groups) {
        const int no = int(groupNos.size()) + 1;
        groupNos.insert(QLatin1String(g.Number), no);
        if (!db->MatMainGroup->Locate(QStringLiteral("MainGroupNo"), g.MainGroup))
            Add(db->MatMainGroup, {{"MainGroupNo", g.MainGroup},
                                   {"MainGroupName", QString::number(g.MainGroup)}});
        Add(db->MatGroup, {{"GroupNo", no},
                           {"GroupName", QString::fromUtf8(g.Name)},
                           {"MainGroupNo", g.MainGroup}});
    }
    QMap<QString, int> standards;
    QMap<QString, int> materials;
    QSet<QString> numbers;
    for (const QStringList& r : m.Rows) {
        const QString name = Name(m, r[nameCol], 50);
        const QString number = r[numberCol];
        if (materials.contains(name) || (!number.isEmpty() && numbers.contains(number)))
            throw EPlantData(QStringLiteral("%1: %2 twice").arg(m.File, name));
        if (number.size() > 10)
            throw EPlantData(QStringLiteral("%1: the number %2 is too long").arg(m.File, number));
        const QString standard = Name(m, r[standardCol], 50);
        int standardNo = standards.value(standard, 0);
        if (!standardNo) {
            standardNo = int(standards.size()) + 1;
            standards.insert(standard, standardNo);
            Add(db->MatStandard, {{"MatStandardNo", standardNo}, {"Name", standard}});
        }
        const int group = groupNos.value(r[groupCol], 0);
        if (!group)
            throw EPlantData(QStringLiteral("%1: %2 has the unknown group \"%3\"")
                                 .arg(m.File, name, r[groupCol]));
        const int matNo = int(materials.size()) + 1;
        materials.insert(name, matNo);
        if (!number.isEmpty()) numbers.insert(number);
        // A density no source gives stays empty.
        const QVariant rho = Optional(m, r[rhoCol], "rho20");
        if (rho.isValid() && !(rho.toDouble() > 1000 && rho.toDouble() < 20000))
            throw EPlantData(QStringLiteral("%1: the density of %2 is no steel's").arg(m.File, name));
        Add(db->Material, {{"MatNo", matNo},
                           {"DINNo", number.isEmpty() ? QVariant() : QVariant(number)},
                           {"GroupNo", group},
                           {"sMax", Optional(m, r[sMaxCol], "sMax_mm")},
                           {"rho20", rho}});
        // One name for every language.
        Add(db->MatName, {{"MatNo", matNo},
                          {"MatNameNo", 1},
                          {"MatStandardNo", standardNo},
                          {"LanguageNo", -1},
                          {"Name", name}});
    }

    // The value rows: one per material, property and thickness range, its
    // pairs by ascending temperature; the creep strength's rows are its
    // temperatures, their pairs the service times.
    constexpr int cCreep = 15;
    static constexpr std::pair<const char*, int> properties[] = {
        {"Rm", 11}, {"Rp02", 12}, {"SRt", cCreep}, {"Rp10", 16},
        {"beta20", 17}, {"E", 19}, {"St", 20}};
    const int vMat = v.Column("material"), vProp = v.Column("property"), vS = v.Column("s_mm"),
              vT = v.Column("t_C"), vH = v.Column("h"), vValue = v.Column("value");
    struct TKey {
        int MatNo;
        int Type;
        double S;
        bool operator<(const TKey& o) const {
            return std::tie(MatNo, Type, S) < std::tie(o.MatNo, o.Type, o.S);
        }
    };
    std::map<TKey, QMap<double, double>> rows;
    for (const QStringList& r : v.Rows) {
        const int matNo = materials.value(r[vMat], 0);
        if (!matNo) throw EPlantData(QStringLiteral("%1: no material %2").arg(v.File, r[vMat]));
        int type = 0;
        for (const auto& [name, no] : properties)
            if (r[vProp] == QLatin1String(name)) type = no;
        if (!type)
            throw EPlantData(QStringLiteral("%1: no property %2").arg(v.File, r[vProp]));
        const double value = Number(v, r[vValue], "value");
        if (!(value > 0)) throw EPlantData(QStringLiteral("%1: %2 of %3 is not positive")
                                               .arg(v.File, r[vProp], r[vMat]));
        const double s = Number(v, r[vS], "s_mm"), t = Number(v, r[vT], "t_C");
        const QVariant h = Optional(v, r[vH], "h");
        if ((type == cCreep) != h.isValid() || (type == cCreep && (s != 0 || !(h.toDouble() > 0))))
            throw EPlantData(QStringLiteral("%1: %2 of %3 at %4 °C needs %5")
                                 .arg(v.File, r[vProp], r[vMat])
                                 .arg(t)
                                 .arg(type == cCreep ? QStringLiteral("a service time and no thickness")
                                                     : QStringLiteral("no service time")));
        QMap<double, double>& pairs = rows[{matNo, type, type == cCreep ? t : s}];
        const double x = type == cCreep ? h.toDouble() : t;
        if (pairs.contains(x))
            throw EPlantData(QStringLiteral("%1: %2 of %3 twice at %4 °C%5")
                                 .arg(v.File, r[vProp], r[vMat])
                                 .arg(t)
                                 .arg(type == cCreep ? QStringLiteral(", %1 h").arg(x) : QString()));
        pairs.insert(x, value);
    }
    TKey last{0, 0, 0};
    int row = 0;
    for (const auto& [key, pairs] : rows) {
        row = key.MatNo == last.MatNo && key.Type == last.Type ? row + 1 : 1;
        last = key;
        if (pairs.size() > 20)
            throw EPlantData(QStringLiteral("%1: more than 20 temperatures in a row").arg(v.File));
        // The calculations read no more rows of a kind.
        if (row > 99)
            throw EPlantData(QStringLiteral("%1: more than 99 rows of a property").arg(v.File));
        db->MatValueTab->Append();
        db->MatValueTab->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(key.MatNo);
        db->MatValueTab->FieldByName(QStringLiteral("PropType"))->SetAsInteger(key.Type);
        db->MatValueTab->FieldByName(QStringLiteral("MatValueTab"))->SetAsInteger(row);
        db->MatValueTab->FieldByName(QStringLiteral("s"))->SetAsFloat(key.S);
        int i = 0;
        for (auto p = pairs.cbegin(); p != pairs.cend(); ++p) {
            ++i;
            db->MatValueTab->FieldByName(QStringLiteral("t%1").arg(i))->SetAsFloat(p.key());
            db->MatValueTab->FieldByName(QStringLiteral("y%1").arg(i))->SetAsFloat(p.value());
        }
        db->MatValueTab->Post();
    }
    db->FillLists();
}

namespace {

// The motors read, kept for the save into the new folder.
TClientDataSet& Motors() {
    static TClientDataSet motors;
    return motors;
}

} // namespace

void FillPumpMotors(const QString& TsvFolder) {
    const TTable t = Read(TsvFolder, "pump-motors-iec.tsv");
    // The power leads: the pump-motor window shows and converts the first field.
    static constexpr const char* columns[][2] = {{"P_kW", "Pumpenmotorleistung"},
                                                 {"eta_2p", "EtaIE3_2Pol"},
                                                 {"eta_4p", "EtaIE3_4Pol"},
                                                 {"eta_6p", "EtaIE3_6Pol"},
                                                 {"eta_8p", "EtaIE3_8Pol"}};
    TClientDataSet& motors = Motors();
    std::vector<int> cols;
    for (const auto& c : columns) {
        motors.FieldDefs().Add(QLatin1String(c[1]), ftFloat);
        cols.push_back(t.Column(c[0]));
    }
    motors.CreateDataSet();
    double last = 0;
    for (const QStringList& r : t.Rows) {
        const double power = Number(t, r[cols[0]], "P_kW");
        if (!(power > last))
            throw EPlantData(QStringLiteral("%1: the rating %2 kW does not follow %3 kW")
                                 .arg(t.File)
                                 .arg(power)
                                 .arg(last));
        last = power;
        motors.Append();
        motors.Fields(0)->SetAsFloat(power);
        for (int i = 1; i < int(cols.size()); ++i) {
            const QVariant eta = Optional(t, r[cols[i]], columns[i][0]);
            if (!eta.isValid()) continue;
            if (!(eta.toDouble() > 0 && eta.toDouble() < 100))
                throw EPlantData(
                    QStringLiteral("%1: the efficiency %2 % is no share").arg(t.File, r[cols[i]]));
            motors.Fields(i)->SetAsFloat(eta.toDouble());
        }
        motors.Post();
    }
}

void SavePumpMotors(const QString& Folder) {
    Motors().SaveToFile(DBClient::TableFileName(Folder, QStringLiteral("PumpMotor.CDS")));
}

} // namespace PlantData
