// The tables of the flow-meter database on the loopback PostgreSQL server of
// the tests, in a schema of the test program's own (their names are fixed):
// the settings of the SQL mode pointed at it and the statements that make it
// anew, empty.
#pragma once

#include "core/database/SQLConnection.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmSQLDB.h"
#include "tests/core/database/SQLTestServer.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <utility>

namespace FMDBTestSchema {

// Prefix followed by the process number.
inline QString Name(const char* Prefix) {
    return QString::fromLatin1(Prefix) + QString::number(QCoreApplication::applicationPid());
}

// The SQL mode's settings on Address with Schema as search path; the next
// use of the connection reads them.
inline void Use(const SQLTestServer::TAddress& Address, const QString& Schema) {
    SQLTestServer::UseSettings(Address);
    TSQLSettings s = TSQLSettings::Read();
    s.ConnectOptions += QStringLiteral(";options=-csearch_path=") + Schema;
    s.Write();
    dmSQLDB::DataModuleSQLFMDB()->ADOConnection1().Close();
}

// Drops Schema and makes it again with the five tables of the database.
inline QStringList Create(const QString& Schema) {
    TDataModuleFMDB layout;
    QStringList sql{QStringLiteral("SET client_min_messages TO warning"),
                    QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Schema),
                    QStringLiteral("CREATE SCHEMA %1").arg(Schema)};
    const std::pair<TClientDataSet*, QString> tables[] = {
        {layout.FMManufacturer, QStringLiteral("\"ManufacturerID\"")},
        {layout.FMSeries, QStringLiteral("\"SeriesId\"")},
        {layout.FMPoints, QStringLiteral("\"CurveId\", \"MeasurePointId\"")},
        {layout.FluvonLanguages, QStringLiteral("\"LANGUAGEID\"")},
        {layout.FluvonStandard, QStringLiteral("\"StandardId\"")}};
    for (const auto& [t, key] : tables)
        sql << SQLTestServer::CreateTable(Schema, *t, key);
    return sql;
}

// The connection closed and Schema gone with its tables.
inline void Drop(const SQLTestServer::TAddress& Address, const QString& Schema) {
    dmSQLDB::DataModuleSQLFMDB()->ADOConnection1().Close();
    QString error;
    SQLTestServer::Run(Address, {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Schema)},
                       error);
}

} // namespace FMDBTestSchema
