#include "tests/core/database/SQLTestServer.h"

#include "FluvonTestPaths.h"
#include "base/rtl/DBClient.h"
#include "core/database/SQLConnection.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString cScript = QStringLiteral(FLUVON_SOURCE_DIR "/scripts/pgcluster");

QString ReadLine(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Stops the server this program started when the tests end.
class TOwnServer : public ::testing::Environment {
public:
    void TearDown() override { Stop(); }
    ~TOwnServer() override { Stop(); }

    bool Start(QString& Dir, QString& Error) {
        if (!fDir.isEmpty()) {
            Dir = fDir;
            return true;
        }
        if (fFailed) {
            Error = fError;
            return false;
        }
        const QString dir = QDir::tempPath() + QStringLiteral("/fluvon-pg-") +
                            QString::number(QCoreApplication::applicationPid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(cScript, {QStringLiteral("start"), dir});
        if (!p.waitForFinished(TestWait::Deadline(180000)) ||
            p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            fFailed = true;
            fError = QStringLiteral("scripts/pgcluster start failed: ") +
                     QString::fromLocal8Bit(p.readAll());
            QProcess::execute(cScript, {QStringLiteral("stop"), dir});
            Error = fError;
            return false;
        }
        fDir = dir;
        Dir = fDir;
        return true;
    }

private:
    void Stop() {
        if (fDir.isEmpty()) return;
        QProcess::execute(cScript, {QStringLiteral("stop"), fDir});
        fDir.clear();
    }
    QString fDir;
    bool fFailed = false;
    QString fError;
};

TOwnServer* gServer = static_cast<TOwnServer*>(::testing::AddGlobalTestEnvironment(new TOwnServer));

} // namespace

namespace SQLTestServer {

bool Get(TAddress& Address, QString& Error) {
    QString dir = qEnvironmentVariable("FLUVON_TEST_PGDIR");
    if (dir.isEmpty() && !gServer->Start(dir, Error)) return false;
    Address.Port = ReadLine(dir + QStringLiteral("/port")).toInt();
    Address.User = ReadLine(dir + QStringLiteral("/user"));
    Address.Password = ReadLine(dir + QStringLiteral("/password"));
    if (Address.Port <= 0 || Address.User.isEmpty()) {
        Error = QStringLiteral("no PostgreSQL test server in ") + dir;
        return false;
    }
    return true;
}

void UseSettings(const TAddress& Address) {
    TSQLSettings s;
    s.Driver = QStringLiteral("QPSQL");
    s.Server = Address.Host;
    s.Port = Address.Port;
    s.LoginName = Address.User;
    s.ConnectOptions = SQLConnection::DefaultConnectOptions(s.Driver);
    s.Write();
    TSQLSettings::WritePassword(Address.Password);
}

QSqlDatabase Admin(const TAddress& Address) {
    const QString name = QStringLiteral("fluvon_test_admin");
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) return db;
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(Address.Host);
    db.setPort(Address.Port);
    db.setDatabaseName(QStringLiteral("FLUVONDB"));
    db.open(Address.User, Address.Password);
    return db;
}

bool Run(const TAddress& Address, const QStringList& Statements, QString& Error) {
    QSqlDatabase db = Admin(Address);
    if (!db.isOpen()) {
        Error = db.lastError().text();
        return false;
    }
    for (const QString& sql : Statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            Error = sql + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

std::vector<QVariantList> Rows(const TAddress& Address, const QString& Sql) {
    std::vector<QVariantList> rows;
    QSqlQuery q(Admin(Address));
    if (!q.exec(Sql)) {
        ADD_FAILURE() << Sql.toStdString() << ": " << q.lastError().text().toStdString();
        return rows;
    }
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows.push_back(row);
    }
    return rows;
}

QString CreateTable(const QString& Schema, TClientDataSet& Table, const QString& Key) {
    QStringList columns;
    for (const TFieldDef& f : Table.FieldDefs()) {
        QString type;
        switch (f.DataType) {
        case ftSmallint:
            type = QStringLiteral("smallint");
            break;
        case ftInteger:
            type = QStringLiteral("integer");
            break;
        case ftFloat:
            type = QStringLiteral("double precision");
            break;
        case ftBoolean:
            type = QStringLiteral("boolean");
            break;
        case ftDate:
            type = QStringLiteral("date");
            break;
        default:
            type = QStringLiteral("varchar(%1)").arg(f.Size);
        }
        columns << QStringLiteral("\"%1\" %2").arg(f.Name, type);
    }
    return QStringLiteral("CREATE TABLE %1.\"%2Tbl\" (%3, PRIMARY KEY (%4))")
        .arg(Schema, Table.Name(), columns.join(QStringLiteral(", ")), Key);
}

} // namespace SQLTestServer
