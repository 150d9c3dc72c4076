#include "tools/uDDE.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

namespace {

QString RuntimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder;
}

// Whether another process listens on the socket.
bool Answers(const QString& Path) {
    QLocalSocket probe;
    probe.connectToServer(Path);
    const bool connected = probe.waitForConnected(500);
    probe.abort();
    return connected;
}

} // namespace

tFluvonDdeInterface::tFluvonDdeInterface(const QString& ServerName, QObject* AOwner)
    : QObject(AOwner) {
    fSystem = new QLocalServer(this);
    fSystem->setObjectName(QStringLiteral("System"));
    // Only the user's own processes may talk to it.
    fSystem->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = QDir(RuntimeFolder()).filePath(ServerName);
    // A name another process answers on stays its own (listening would put
    // a new socket in its place); one left behind by a process that ended
    // without closing it is taken over.
    if (!Answers(path)) {
        QLocalServer::removeServer(path);
        fSystem->listen(path);
    }
    connect(fSystem, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = fSystem->nextPendingConnection()) {
            auto pending = std::make_shared<QByteArray>();
            const auto read = [this, socket, pending] {
                *pending += socket->readAll();
                QStringList lines;
                qsizetype end;
                while ((end = pending->indexOf('\n')) >= 0) {
                    QString line = QString::fromUtf8(pending->left(end));
                    if (line.endsWith(u'\r')) line.chop(1);
                    lines << line;
                    pending->remove(0, end + 1);
                }
                if (!lines.isEmpty()) ExecuteMacro(fSystem, lines);
            };
            connect(socket, &QLocalSocket::readyRead, this, read);
            connect(socket, &QLocalSocket::disconnected, socket, [socket, pending, this] {
                // A last line without its line break still counts.
                if (!pending->isEmpty()) ExecuteMacro(fSystem, {QString::fromUtf8(*pending)});
                pending->clear();
                socket->deleteLater();
            });
            read();
        }
    });
}

tFluvonDdeInterface::~tFluvonDdeInterface() {
    fSystem->close();
}

QString tFluvonDdeInterface::ServerPath() const {
    return fSystem->isListening() ? fSystem->fullServerName() : QString();
}

void tFluvonDdeInterface::SetOnExecuteMacro(TExecuteMacroEvent Value) {
    fOnExecuteMacro = std::move(Value);
    if (fOnExecuteMacro && !fMessages.isEmpty()) {
        const QStringList queued = fMessages;
        fMessages.clear();
        fOnExecuteMacro(this, queued);
    }
}

void tFluvonDdeInterface::ExecuteMacro(QObject* Sender, const QStringList& Lines) {
    if (fOnExecuteMacro)
        fOnExecuteMacro(Sender, Lines);
    else
        fMessages += Lines;
}
