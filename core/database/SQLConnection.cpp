/*
 * Opens one named Qt database connection from the stored settings and runs parameterised
 * statements on it. The object keeps only the connection's name and fetches the handle from Qt's
 * registry for each call, so no handle is left over when the connection is removed. Open reads the
 * settings, builds the options the driver expects and turns a failure into ESQLError. Execute and
 * Select share Prepare, which insists on an open connection and announces the statement text
 * first. Qt ties a connection to the thread that created it, so one object should stay in one
 * thread.
 */
#include "core/database/SQLConnection.h"

#include "base/declarations/BasicDecl.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// These are the keys the values are stored under; renaming one cuts off the values already saved.
const QString cDriver = QStringLiteral("Driver");
const QString cServer = QStringLiteral("Server");
const QString cPort = QStringLiteral("Port");
const QString cLoginName = QStringLiteral("LoginName");
const QString cPassword = QStringLiteral("Password");
const QString cConnectOptions = QStringLiteral("ConnectOptions");
// Qt's own plugin names, compared exactly. Any other driver name takes the general branch in Open.
const QString cPostgres = QStringLiteral("QPSQL");
const QString cODBC = QStringLiteral("QODBC");

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

QString ReadText(const QString& Key, const QString& Default, tRegReadMode Mode) {
    bool found = false;
    // The found flag is dropped, so callers cannot tell a missing key from a stored value that
    // equals Default.
    return Settings().ReadString(SQLConnection::SettingsSection(), Key, Default, found, Mode);
}

ESQLError ErrorOf(const QString& What, const QSqlError& Error) {
    QString text = Error.text().trimmed();
    // Some failures come without driver text; What then stands in, so the message is not blank.
    if (text.isEmpty()) text = What;
    return ESQLError(text, Error.nativeErrorCode());
}

} // namespace

ESQLError::ESQLError(const QString& message, QString nativeCode)
    : Exception(message), fNativeCode(std::move(nativeCode)) {}

// The codes are compared as text, so a driver with other codes gets false and its duplicates count
// as ordinary errors.
bool ESQLError::IsUniqueViolation() const {
    // PostgreSQL's SQLSTATE; SQL Server's duplicate key and duplicate index row.
    return fNativeCode == QLatin1String("23505") || fNativeCode == QLatin1String("2627") ||
           fNativeCode == QLatin1String("2601");
}

namespace SQLConnection {

QString SettingsSection() {
    return BasicDecl::rsProgramKey.Text() + QStringLiteral("SQLServer");
}

QString DefaultConnectOptions(const QString& Driver) {
    // Encryption whenever the server offers it; FreeTDS asks for it by default.
    if (Driver == cPostgres) return QStringLiteral("sslmode=prefer");
    return QString();
}

} // namespace SQLConnection

TSQLSettings TSQLSettings::Read() {
    TSQLSettings s;
    s.Driver = ReadText(cDriver, cPostgres, rrmUserAndLM);
    s.Server = ReadText(cServer, QString(), rrmUserAndLM);
    bool found = false;
    s.Port = Settings().ReadInt(SQLConnection::SettingsSection(), cPort, 0, found, rrmUserAndLM);
    s.LoginName = ReadText(cLoginName, QString(), rrmUserAndLM);
    // Driver has to be read before this, because the default depends on it: with nothing stored it
    // is QPSQL and the options become "sslmode=prefer".
    s.ConnectOptions =
        ReadText(cConnectOptions, SQLConnection::DefaultConnectOptions(s.Driver), rrmUserAndLM);
    return s;
}

// Read looks in the user and machine scopes but this writes to the user's only, so saving settings
// that came from the machine leaves the user a copy of them.
void TSQLSettings::Write() const {
    const QString section = SQLConnection::SettingsSection();
    Settings().WriteString(section, cDriver, Driver, rrmOnlyUser);
    Settings().WriteString(section, cServer, Server, rrmOnlyUser);
    Settings().WriteInt(section, cPort, Port, rrmOnlyUser);
    Settings().WriteString(section, cLoginName, LoginName, rrmOnlyUser);
    Settings().WriteString(section, cConnectOptions, ConnectOptions, rrmOnlyUser);
}

void TSQLSettings::WritePassword(const QString& Password) {
    Settings().WriteString(SQLConnection::SettingsSection(), cPassword, Password, rrmOnlyUser);
}

TSQLConnection::TSQLConnection() {
    static QAtomicInt counter;
    // fetchAndAdd returns the old count, so the first object is "FluvonSQL1". Names must differ,
    // because Qt replaces a connection when its name is added again.
    fName = QStringLiteral("FluvonSQL%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

TSQLConnection::~TSQLConnection() {
    Close();
    if (QSqlDatabase::contains(fName)) QSqlDatabase::removeDatabase(fName);
}

bool TSQLConnection::Connected() const {
    // The false keeps database() from opening a closed connection, so that asking does not
    // connect.
    return QSqlDatabase::contains(fName) && QSqlDatabase::database(fName, false).isOpen();
}

void TSQLConnection::Open() {
    Close();
    const TSQLSettings s = TSQLSettings::Read();
    if (!QSqlDatabase::isDriverAvailable(s.Driver))
        throw ESQLError(QStringLiteral("SQL driver %1 not available").arg(s.Driver), QString());
    // Close leaves the entry registered, and the driver setting may have changed since, so the
    // entry is built anew.
    if (QSqlDatabase::contains(fName)) QSqlDatabase::removeDatabase(fName);
    QSqlDatabase db = QSqlDatabase::addDatabase(s.Driver, fName);
    const QString catalog = QString::fromUtf16(cSQLDefaultCatalog);
    QStringList options;
    if (s.Driver == cODBC) {
        // DSN-less connection through FreeTDS to Microsoft SQL Server; the
        // driver adds the login name and password itself.
        QString text = QStringLiteral("DRIVER={FreeTDS};Server=%1;Database=%2;"
                                      "ApplicationIntent=ReadWrite;")
                           .arg(s.Server, catalog);
        // Server "db1" with port 1500 gives
        // "DRIVER={FreeTDS};Server=db1;Database=FLUVONDB;ApplicationIntent=ReadWrite;Port=1500;".
        // Port 0 is left out.
        if (s.Port > 0) text += QStringLiteral("Port=%1;").arg(s.Port);
        // For ODBC the user's options join the connection string, not Qt's option list, so they
        // must be written as ODBC keywords.
        if (!s.ConnectOptions.isEmpty()) text += s.ConnectOptions;
        db.setDatabaseName(text);
        options << QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(fTimeout);
    } else {
        db.setDatabaseName(catalog);
        db.setHostName(s.Server);
        if (s.Port > 0) db.setPort(s.Port);
        if (s.Driver == cPostgres) {
            options << QStringLiteral("connect_timeout=%1").arg(fTimeout)
                    << QStringLiteral("application_name=Fluvon");
            if (!s.ConnectOptions.isEmpty()) options << s.ConnectOptions;
        } else if (!s.ConnectOptions.isEmpty()) {
            options << s.ConnectOptions;
        }
    }
    // With the defaults PostgreSQL gets
    // "connect_timeout=5;application_name=Fluvon;sslmode=prefer".
    db.setConnectOptions(options.join(u';'));
    db.setUserName(s.LoginName);
    // Read here, handed to the driver and dropped: the password is never kept.
    bool opened = false;
    {
        // Only the user's scope is read, matching WritePassword.
        const QString password = ReadText(cPassword, QString(), rrmOnlyUser);
        opened = password.isEmpty() ? db.open() : db.open(s.LoginName, password);
    }
    if (!opened) {
        const ESQLError error = ErrorOf(QStringLiteral("No connection"), db.lastError());
        // The error is copied first, then the handle is dropped, because Qt wants no live handle
        // on a connection that is being removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(fName);
        throw error;
    }
    if (s.Driver == cPostgres) {
        // Dates and floats travel as text: ISO dates and the shortest exact
        // float text, whatever the server's or the login's defaults are.
        Execute(QStringLiteral("SET DateStyle = ISO"));
        Execute(QStringLiteral("SET extra_float_digits = 3"));
    }
}

void TSQLConnection::Close() {
    fInTransaction = false;
    if (!QSqlDatabase::contains(fName)) return;
    QSqlDatabase db = QSqlDatabase::database(fName, false);
    if (db.isOpen()) db.close();
}

void TSQLConnection::CheckOpen() const {
    if (!Connected()) throw ESQLError(QStringLiteral("Not connected to the SQL server"), QString());
}

void TSQLConnection::BeginTrans() {
    CheckOpen();
    QSqlDatabase db = QSqlDatabase::database(fName, false);
    if (!db.transaction()) throw ErrorOf(QStringLiteral("BEGIN failed"), db.lastError());
    fInTransaction = true;
}

void TSQLConnection::CommitTrans() {
    CheckOpen();
    QSqlDatabase db = QSqlDatabase::database(fName, false);
    const bool ok = db.commit();
    // Cleared for a refused commit too. RollbackTrans can still follow, as it does not ask the
    // flag.
    fInTransaction = false;
    if (!ok) throw ErrorOf(QStringLiteral("COMMIT failed"), db.lastError());
}

// Reports no failure and returns quietly without a connection, which suits a call from an error
// handler.
void TSQLConnection::RollbackTrans() {
    fInTransaction = false;
    if (!Connected()) return;
    QSqlDatabase db = QSqlDatabase::database(fName, false);
    db.rollback();
}

// Placeholders carry values only, so names put into SQL text come through here. On PostgreSQL the
// quotes also keep capitals from being folded to lower case.
QString TSQLConnection::QuoteName(const QString& Name) const {
    CheckOpen();
    return QSqlDatabase::database(fName, false)
        .driver()
        ->escapeIdentifier(Name, QSqlDriver::TableName);
}

QSqlQuery TSQLConnection::Prepare(const QString& Sql, const QVariantList& Values) {
    CheckOpen();
    if (OnStatement) OnStatement(Sql);
    QSqlQuery query(QSqlDatabase::database(fName, false));
    query.setForwardOnly(true);
    // Without values the query comes back unprepared and the caller must pass the text to exec;
    // with values it is prepared and exec takes none. Execute and Select both follow this split.
    if (Values.isEmpty()) return query;
    if (!query.prepare(Sql)) throw ErrorOf(QStringLiteral("Statement refused"), query.lastError());
    for (qsizetype i = 0; i < Values.size(); ++i)
        query.bindValue(int(i), Values[i]);
    return query;
}

int32_t TSQLConnection::Execute(const QString& Sql, const QVariantList& Values) {
    QSqlQuery query = Prepare(Sql, Values);
    const bool ok = Values.isEmpty() ? query.exec(Sql) : query.exec();
    if (!ok) throw ErrorOf(QStringLiteral("Statement failed"), query.lastError());
    // Qt gives -1 when the driver cannot tell the number.
    return query.numRowsAffected();
}

void TSQLConnection::Select(const QString& Sql, const QVariantList& Values,
                            const std::function<void(const QVariantList& Row)>& Row) {
    QSqlQuery query = Prepare(Sql, Values);
    const bool ok = Values.isEmpty() ? query.exec(Sql) : query.exec();
    if (!ok) throw ErrorOf(QStringLiteral("Query failed"), query.lastError());
    const int n = query.record().count();
    // One list is refilled for each row, so Row must copy whatever it wants to keep after it
    // returns.
    QVariantList values;
    while (query.next()) {
        values.clear();
        for (int i = 0; i < n; ++i)
            values << query.value(i);
        Row(values);
    }
}
