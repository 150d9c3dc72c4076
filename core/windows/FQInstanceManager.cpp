#include "core/windows/FQInstanceManager.h"

#include "base/declarations/UCommandLineParam.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <cstdio>
#include <memory>

namespace FQInstanceManager {

namespace {

// A hand-over: tag and byte count (both 32-bit little-endian), then the
// command line in UTF-16; the answer is one byte with the reply value.
constexpr qsizetype cHeaderSize = 8;

struct TState {
    QString InstanceName;
    QPointer<QLocalServer> Server;
    int32_t ReplyValue = 1;
    QString LastCommandLine;
    uint32_t LastTag = 0;
    THandOverNotification HandOverNotification;
    bool RestartFlag = false;
    int32_t WaitMs = cDefaultWaitMs;
};

TState& State() {
    static TState state;
    return state;
}

QString RuntimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder;
}

// Reads a hand-over on the running instance's main thread, as the event
// loop delivers it; true once it is complete and answered.
bool Receive(QLocalSocket* Socket, QByteArray& Buffer) {
    Buffer += Socket->readAll();
    if (Buffer.size() < cHeaderSize) return false;
    const uint32_t tag = qFromLittleEndian<uint32_t>(Buffer.constData());
    const uint32_t size = qFromLittleEndian<uint32_t>(Buffer.constData() + 4);
    if ((size & 1u) != 0 || size > (1u << 24)) {
        Socket->abort();
        return true;
    }
    if (Buffer.size() < cHeaderSize + static_cast<qsizetype>(size)) return false;
    TState& s = State();
    s.LastTag = tag;
    s.LastCommandLine = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(Buffer.constData() + cHeaderSize), size / 2);
    const char reply = s.ReplyValue > 0 ? 1 : 0;
    Socket->write(&reply, 1);
    Socket->flush();
    Socket->disconnectFromServer();
    if (s.HandOverNotification) s.HandOverNotification();
    return true;
}

void Accept(QLocalServer* Server) {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        auto read = [socket, buffer, done] {
            if (!*done) *done = Receive(socket, *buffer);
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read();
    }
}

void Fail(const QString& Text) {
    const QByteArray bytes = Text.toLocal8Bit() + '\n';
    std::fputs(bytes.constData(), stderr);
    std::fflush(stderr);
}

// Sends the command line to the running instance. The answer, or none when
// no instance listens; -1 when it listens but does not answer in time.
std::optional<int> HandOver(const QString& CommandLine, int32_t WaitMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(WaitMs)) return std::nullopt;
    QByteArray message(cHeaderSize, '\0');
    qToLittleEndian<uint32_t>(0, message.data());
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(CommandLine.size() * 2), message.data() + 4);
    message.append(reinterpret_cast<const char*>(CommandLine.utf16()), CommandLine.size() * 2);
    socket.write(message);
    if (!socket.waitForBytesWritten(WaitMs) && socket.bytesToWrite() > 0) return -1;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(WaitMs)) {
            // An instance that closes its socket unanswered is ending (it
            // gave up its bus name before): the same as its answer 0.
            if (socket.state() == QLocalSocket::UnconnectedState && socket.bytesAvailable() < 1)
                return 0;
            return -1;
        }
    }
    char reply = 0;
    socket.read(&reply, 1);
    return reply > 0 ? 1 : 0;
}

} // namespace

QString InstanceName() {
    TState& s = State();
    if (s.InstanceName.isEmpty())
        s.InstanceName =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral("*11.0");
    return s.InstanceName;
}

QString SocketPath() {
    return QDir(RuntimeFolder()).filePath(InstanceName());
}

QString LockPath() {
    return SocketPath() + QStringLiteral(".lock");
}

bool IsFirstInstance() {
    return State().Server != nullptr;
}

std::optional<int> Initialize(const QStringList& Arguments) {
    TState& s = State();
    InstanceName();
    const QString commandLine = UCommandLineParam::CommandLineOf(Arguments);
    const TCommandLineParameter params(commandLine, true);
    if (params.GetExists(QStringLiteral("UseVirtualUI")) ||
        params.GetExists(QStringLiteral("UseVUI")))
        return std::nullopt;

    // The lock serialises starting instances: under it a start either finds
    // the running instance's socket or opens its own.
    const int32_t lock = YRKProcs::AcquireFileLock(LockPath(), s.WaitMs);
    if (lock < 0) {
        Fail(
            Rtl::Translate(QStringLiteral("%1: die laufende Instanz gibt die Uebergabe nicht frei."))
                .arg(InstanceName()));
        return 1;
    }
    std::optional<int> result;
    const std::optional<int> reply = HandOver(commandLine, s.WaitMs);
    if (reply) {
        if (*reply < 0) {
            Fail(Rtl::Translate(
                     QStringLiteral("%1: die laufende Instanz hat die Uebergabe nicht beantwortet."))
                     .arg(InstanceName()));
            result = 1;
        } else if (*reply > 0) {
            result = 0;
        }
        // A reply of 0: the running instance is ending; go on without a socket.
    } else {
        // Nobody listens: a socket left by an instance that died is stale.
        QLocalServer::removeServer(SocketPath());
        auto* server = new QLocalServer(QCoreApplication::instance());
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (server->listen(SocketPath())) {
            QObject::connect(server, &QLocalServer::newConnection, server,
                             [server] { Accept(server); });
            s.Server = server;
        } else {
            const QString error = server->errorString();
            delete server;
            YRKProcs::ReleaseFileLock(lock);
            throw Exception(error);
        }
    }
    YRKProcs::ReleaseFileLock(lock);
    return result;
}

void Finalize() {
    TState& s = State();
    s.ReplyValue = 0;
    if (s.RestartFlag) QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    if (s.Server) {
        s.Server->close();
        delete s.Server.data();
    }
    s.LastCommandLine.clear();
}

int32_t ReplyValue() {
    return State().ReplyValue;
}
void SetReplyValue(int32_t Value) {
    State().ReplyValue = Value;
}
QString LastCommandLine() {
    return State().LastCommandLine;
}
uint32_t LastTag() {
    return State().LastTag;
}
void SetHandOverNotification(THandOverNotification Notification) {
    State().HandOverNotification = std::move(Notification);
}
bool RestartFlag() {
    return State().RestartFlag;
}
void SetRestartFlag(bool Value) {
    State().RestartFlag = Value;
}
void SetWaitTimeout(int32_t Milliseconds) {
    State().WaitMs = Milliseconds;
}

} // namespace FQInstanceManager
