// The connection of the SQL-server mode over QtSql: the driver, server, login
// and connection options are settings of the mode, the password is read from
// the user's settings only when connecting and never kept, shown or logged;
// every statement is parameterised and identifiers are quoted by the driver.
#pragma once

#include "base/rtl/Exceptions.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class QSqlQuery;

// The database every table of the mode lives in.
inline constexpr char16_t cSQLDefaultCatalog[] = u"FLUVONDB";

// Raised for a connection or statement that fails. NativeCode is the
// driver's code (SQLSTATE for PostgreSQL); the message never holds a password.
class ESQLError : public Exception {
public:
    ESQLError(const QString& message, QString nativeCode);
    const QString& NativeCode() const { return fNativeCode; }
    // A unique or primary key refused the row.
    bool IsUniqueViolation() const;

private:
    QString fNativeCode;
};

// The settings of the SQL-server mode, one set for all databases; in the
// section "SQLServer" of the settings. Nothing has a built-in value but the
// driver (QPSQL) and, per driver, the connection options that ask for
// encryption whenever the server offers it.
struct TSQLSettings {
    QString Driver;
    QString Server;
    int32_t Port = 0; // 0: the driver's own
    QString LoginName;
    QString ConnectOptions;

    // Machine and user scope; the password is not part of it.
    static TSQLSettings Read();
    void Write() const;
    // Stored in the user's scope only; an empty one lets the driver use its
    // own password file (~/.pgpass for PostgreSQL).
    static void WritePassword(const QString& Password);
};

namespace SQLConnection {
QString SettingsSection();
QString DefaultConnectOptions(const QString& Driver);
} // namespace SQLConnection

// One named QtSql connection; opening reads the settings anew.
class TSQLConnection {
public:
    TSQLConnection();
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    // Raises ESQLError when the server cannot be reached or refuses the login.
    void Open();
    void Close();
    bool Connected() const;
    // Connection time-out in seconds.
    int32_t ConnectionTimeout() const { return fTimeout; }
    void SetConnectionTimeout(int32_t Value) { fTimeout = Value; }

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return fInTransaction; }

    // A table or column name quoted for the driver.
    QString QuoteName(const QString& Name) const;
    // Runs Sql with the values bound to its "?" placeholders in order; the
    // number of rows affected. Raises ESQLError.
    int32_t Execute(const QString& Sql, const QVariantList& Values = {});
    // Runs a query and hands each row to Row as values in column order.
    void Select(const QString& Sql, const QVariantList& Values,
                const std::function<void(const QVariantList& Row)>& Row);

    // Told the text of every statement before it runs (never the values).
    std::function<void(const QString& Sql)> OnStatement;

private:
    QSqlQuery Prepare(const QString& Sql, const QVariantList& Values);
    void CheckOpen() const;

    QString fName;
    int32_t fTimeout = 5;
    bool fInTransaction = false;
};
