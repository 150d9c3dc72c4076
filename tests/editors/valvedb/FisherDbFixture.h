// A small product database of the valve maker, written as an SQLite
// file where the editor looks for the maker's database, a Fisher series in
// the editor's fixture database, and the editor opened in maker mode on it.
#pragma once

#include "tests/editors/valvedb/ValveDbEditorFixture.h"

#include "base/settings/uRegisterOptions.h"
#include "editors/ValveDbEditor/dmFisher.h"
#include "modules/controlvalves/fControlValve4.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <tuple>

class FisherDbTest : public ValveDbEditorTest {
protected:
    // Maker rows: product line, reference, line, attribute, value.
    struct TRow {
        int ProductLine;
        int Ref;
        int Line;
        const char* Attribute;
        const char* Value;
    };
    // Openings: reference, line, percent, Cv, xT, FL, Fd (NaN: empty).
    struct TOpening {
        int Ref;
        int Line;
        int Percent;
        double Cv;
        double Xt = NAN;
        double Fl = NAN;
        double Fd = NAN;
    };
    struct TMakerDb {
        std::vector<std::pair<int, const char*>> ProductLines;
        std::vector<TRow> Rows;
        std::vector<TOpening> Openings;
    };

    void SetUp() override {
        ValveDbEditorTest::SetUp();
        RemoveMakerFiles();
        uRegisterOptions::RegWriteStr(QStringLiteral("ValveDbEditor"),
                                      TDataModuleFisherDB::cDriverKey, QStringLiteral("QSQLITE"));
    }
    void TearDown() override {
        ValveDbEditorTest::TearDown();
        RemoveMakerFiles();
    }
    static void RemoveMakerFiles() {
        for (const QString& f :
             {TDataModuleFisherDB::DatabaseFile(), TDataModuleFisherDB::SizesFile(),
              TDataModuleFisherDB::ProductLinesFile(), TDataModuleFisherDB::ReferencesFile()})
            QFile::remove(f);
    }

    static bool SqliteAvailable() {
        return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
    }

    // Writes the maker's database with the same tables and columns as the
    // maker's file.
    static void WriteMakerDb(const TMakerDb& Db) {
        const QString file = TDataModuleFisherDB::DatabaseFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile::remove(file);
        const QString name = QStringLiteral("FisherTestWriter");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            const auto run = [&](const QString& Sql) {
                ASSERT_TRUE(q.exec(Sql))
                    << Sql.toStdString() << ": " << q.lastError().text().toStdString();
            };
            run(QStringLiteral("CREATE TABLE ProductLines (ProductBaseId INTEGER, ProductLineId "
                               "INTEGER, ProductLineName TEXT, ParentId INTEGER)"));
            run(QStringLiteral(
                "CREATE TABLE FlowReference (ProductLineId INTEGER, ReferenceNum "
                "INTEGER, LineNum INTEGER, AttributeId INTEGER, AttrValueId INTEGER)"));
            run(QStringLiteral("CREATE TABLE Flow (ProductLineId INTEGER, ReferenceNum INTEGER, "
                               "LineNum INTEGER, AttributeId INTEGER, AttrValueId INTEGER)"));
            run(QStringLiteral("CREATE TABLE Attributes (ProductLineId INTEGER, AttributeId "
                               "INTEGER, AttributeName TEXT, AttributeTypeId INTEGER)"));
            run(QStringLiteral("CREATE TABLE AttrValues (AttributeId INTEGER, AttrValueId INTEGER, "
                               "AttrValueName TEXT, AttrValueDouble REAL, AttrValueIndex INTEGER, "
                               "AttrValueOperator TEXT)"));
            run(QStringLiteral("CREATE TABLE FlowCoefficient (ReferenceNum INTEGER, LineNum "
                               "INTEGER, PercentOpen INTEGER, CvValveCoefficient REAL, "
                               "XtPressureDrop REAL, FlPressureRecov REAL, FdValveStyleMod REAL)"));
            run(QStringLiteral("CREATE TABLE BalancedData (ProductLineId INTEGER, ProductLineName "
                               "TEXT, PartNumber TEXT, TrimStyle TEXT, FlowDirection TEXT)"));
            run(QStringLiteral("INSERT INTO BalancedData VALUES (100, 'ED', 'PN-4711', "
                               "'Balanced Trim Style', 'Flow Down')"));
            for (const auto& [id, line] : Db.ProductLines) {
                q.prepare(QStringLiteral("INSERT INTO ProductLines VALUES (1, ?, ?, 0)"));
                q.addBindValue(id);
                q.addBindValue(QString::fromUtf8(line));
                ASSERT_TRUE(q.exec());
            }
            QHash<QString, int> attributes;
            QHash<QString, int> values;
            for (const TRow& r : Db.Rows) {
                const QString a = QString::fromUtf8(r.Attribute);
                if (!attributes.contains(a)) {
                    attributes.insert(a, int(attributes.size()) + 1);
                    q.prepare(QStringLiteral("INSERT INTO Attributes VALUES (0, ?, ?, 1)"));
                    q.addBindValue(attributes.value(a));
                    q.addBindValue(a);
                    ASSERT_TRUE(q.exec());
                }
                const QString key = a + u'|' + QString::fromUtf8(r.Value);
                if (!values.contains(key)) {
                    values.insert(key, int(values.size()) + 1);
                    q.prepare(QStringLiteral("INSERT INTO AttrValues VALUES (?, ?, ?, 0, 0, '')"));
                    q.addBindValue(attributes.value(a));
                    q.addBindValue(values.value(key));
                    q.addBindValue(QString::fromUtf8(r.Value));
                    ASSERT_TRUE(q.exec());
                }
                for (const char* table : {"FlowReference", "Flow"}) {
                    q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)")
                                  .arg(QLatin1String(table)));
                    for (const QVariant& v :
                         {QVariant(r.ProductLine), QVariant(r.Ref), QVariant(r.Line),
                          QVariant(attributes.value(a)), QVariant(values.value(key))})
                        q.addBindValue(v);
                    ASSERT_TRUE(q.exec());
                }
            }
            const auto number = [](double V) { return std::isnan(V) ? QVariant() : QVariant(V); };
            for (const TOpening& o : Db.Openings) {
                q.prepare(
                    QStringLiteral("INSERT INTO FlowCoefficient VALUES (?, ?, ?, ?, ?, ?, ?)"));
                for (const QVariant& v : {QVariant(o.Ref), QVariant(o.Line), QVariant(o.Percent),
                                          number(o.Cv), number(o.Xt), number(o.Fl), number(o.Fd)})
                    q.addBindValue(v);
                ASSERT_TRUE(q.exec());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Eleven openings 0 .. 100 % rising linearly to Cv100.
    static void AddOpenings(TMakerDb& Db, int Ref, int Line, double Cv100) {
        for (int p = 0; p <= 100; p += 10)
            Db.Openings.push_back({Ref, Line, p, Cv100 * p / 100.0});
    }

    // A maker "Fisher" with the series "ED" of four valves: 1" (Cv 10), 2"
    // (Cv 40) and two of 1/2" (Cv 4); and the nominal size 1/2".
    void AddFisherSeries() {
        TDataModuleVDB tables;
        QString path = Folder;
        bool readOnly = false;
        ASSERT_TRUE(tables.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
        for (TClientDataSet* t : tables.ClientDataSets())
            t->SetLogChanges(false);
        Add(tables.FOVManufacturer, {{"ManufacturerID", 4}, {"ManufacturerName", "Fisher"}});
        Add(tables.FOVSeries, {{"SeriesID", 40},
                               {"ManufacturerID", 4},
                               {"SeriesName", "ED"},
                               {"StandardId", 2},
                               {"ValveTypeId", 1},
                               {"KvOrCv", 2},
                               {"SortCategory", 0}});
        Add(tables.FOVDNTable, {{"NominalDiameterId", 3},
                                {"StandardId", 1},
                                {"DNName", "DN 15"},
                                {"DNValue", 15.0},
                                {"ANSIDNName", "1/2\""},
                                {"ANSIDNValue", 0.5}});
        const double f = double(dmValveDB::cCvFactor);
        const auto valve = [&](int Id, int Size, double Dn, double Cv) {
            Add(tables.FOVBase, {{"VALVEID", Id},
                                 {"SeriesID", 40},
                                 {"NominalDiameterId", Size},
                                 {"DNValue", Dn},
                                 {"KVS", Cv / f},
                                 {"Cvs", Cv / f},
                                 {"CharTypeID", 2},
                                 {"Flag", "F"}});
        };
        valve(41, 2, 25.0, 10.0);
        valve(42, 1, 50.0, 40.0);
        valve(43, 3, 15.0, 4.0);
        valve(44, 3, 15.0, 4.0);
        ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false, false));
        tables.Unlock();
    }

    // The stored value of a valve field.
    static QVariant ValveField(int ValveId, const char* Field) {
        TClientDataSet c;
        c.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
        if (!c.Locate(QStringLiteral("VALVEID"), ValveId)) return QStringLiteral("<missing>");
        return c.FieldByName(QString::fromLatin1(Field))->Value();
    }
    static void SetValveField(int ValveId, const char* Field, const QVariant& Value) {
        TClientDataSet c;
        c.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
        ASSERT_TRUE(c.Locate(QStringLiteral("VALVEID"), ValveId));
        c.Edit();
        c.FieldByName(QString::fromLatin1(Field))->SetValue(Value);
        c.Post();
    }
};
