#include "automation/ComServ.h"

#include "automation/ComObj.h"
#include "base/declarations/UCommandLineParam.h"
#include "base/forms/UCheckComServer.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <exception>

using namespace COMFluvon11_TLB;

namespace {

QHash<QString, ComServ::TAutoObjectCreator>& Factories() {
    static QHash<QString, ComServ::TAutoObjectCreator> factories;
    return factories;
}

TComServer*& RunningServer() {
    static TComServer* server = nullptr;
    return server;
}

const QString cIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString cUnknownObject = QStringLiteral("org.freedesktop.DBus.Error.UnknownObject");
const QString cUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString cInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

const char cStandardInterfaces[] =
    "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "    <method name=\"Introspect\">\n"
    "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
    "    </method>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
    "    <method name=\"Ping\"/>\n"
    "    <method name=\"GetMachineId\">\n"
    "      <arg name=\"machine_uuid\" type=\"s\" direction=\"out\"/>\n"
    "    </method>\n"
    "  </interface>\n";

QString Node(const QString& Body) {
    return QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object "
                          "Introspection 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
                          "<node>\n") +
           Body + QLatin1StringView(cStandardInterfaces) + QStringLiteral("</node>\n");
}

void Send(const QDBusConnection& Connection, const QDBusMessage& Message) {
    QDBusConnection(Connection).send(Message);
}

void SendError(const QDBusConnection& Connection, const QDBusMessage& Call, const QString& Name,
               const QString& Text) {
    Send(Connection, Call.createErrorReply(Name, Text));
}

// Stands for the server among the holders; no bus name looks like it.
const QString cServerHold = QStringLiteral(":server-hold");
// Begins the names of the server's other holds (HoldAs).
const QString cOwnHold = QStringLiteral(":own-hold:");

QString Root() {
    return QString::fromLatin1(ComServ::cRootPath);
}

// Closes every modal dialog that a client's call shows, at once and as if
// cancelled, and notes it for the call's answer: no call waits on a dialog
// that nobody asked for. The members that a dialog would ask something of
// refuse before they open one; this catches the rest.
class TDialogRefusal : public QObject {
public:
    explicit TDialogRefusal(QObject* AOwner) : QObject(AOwner) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Show || !UCheckComServer::InBusCall()) return false;
        auto* dialog = qobject_cast<QDialog*>(Watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal()) return false;
        QString what = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            what += (what.isEmpty() ? QString() : QStringLiteral(": ")) + box->text();
        if (what.isEmpty()) what = QString::fromLatin1(dialog->metaObject()->className());
        UCheckComServer::NoteRefusedDialog(what);
        // The dialog's own loop is not running yet: the answer waits for it.
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
};

// The failure a call gets for the dialogs it showed.
[[noreturn]] void RaiseRefusedDialogs(const QString& Dialogs) {
    throw Exception(Rtl::Translate(QStringLiteral("Ein Aufruf eines Clients zeigt keinen Dialog; "
                                                  "der Server hat ihn geschlossen:")) +
                    u'\n' + Dialogs);
}

} // namespace

namespace ComServ {

void RegisterFactory(const QString& ClassName, TAutoObjectCreator Creator) {
    Factories().insert(ClassName, std::move(Creator));
}

QDBusMessage CallWithEventLoop(const QDBusConnection& Connection, const QDBusMessage& Call,
                               int32_t TimeoutMs) {
    // While the answer is awaited, the loop serves the people at the screen
    // and other calls: what they do runs for none of this call's client.
    const UCheckComServer::TBusCallPause pause;
    const QDBusPendingCall pending = Connection.asyncCall(Call, TimeoutMs);
    // The watcher takes its place under the call's own lock: an answer that
    // came before still tells it, through this thread's loop.
    QDBusPendingCallWatcher watcher(pending);
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    return pending.reply();
}

QString ObjectPath(const QString& ClassName, int32_t Handle) {
    return Root() + u'/' + ClassName + u'/' + QString::number(Handle);
}

QVariant Unwrapped(const QVariant& Value) {
    return Value.metaType() == QMetaType::fromType<QDBusVariant>()
               ? Value.value<QDBusVariant>().variant()
               : Value;
}

QString ActivationFile(bool PerUser) {
    const QString file = QString::fromLatin1(cBusName) + QStringLiteral(".service");
    QString folder;
    if (PerUser) {
        folder = qEnvironmentVariable("XDG_DATA_HOME");
        if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share");
    } else {
        const QStringList dirs =
            qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
        folder = dirs.isEmpty() ? QStringLiteral("/usr/local/share") : dirs.first();
    }
    return QDir(folder).filePath(QStringLiteral("dbus-1/services/") + file);
}

} // namespace ComServ

TComServer::TComServer(const QDBusConnection& Connection, QObject* AOwner)
    : QDBusVirtualObject(AOwner), fConnection(Connection),
      fWatcher(new QDBusServiceWatcher(QString(), Connection,
                                       QDBusServiceWatcher::WatchForUnregistration, this)) {
    connect(fWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &TComServer::ClientLeft);
    new TDialogRefusal(this);
}

TComServer::~TComServer() {
    if (RunningServer() == this) RunningServer() = nullptr;
    if (fStarted) {
        fConnection.unregisterObject(Root(), QDBusConnection::UnregisterTree);
        fConnection.unregisterService(QString::fromLatin1(ComServ::cBusName));
    }
    const QStringList paths = fExports.keys();
    for (const QString& path : paths)
        Unexport(path);
}

TComServer* TComServer::Instance() {
    return RunningServer();
}

bool TComServer::Start(QString* Error) {
    auto fail = [Error](const QString& Text) {
        if (Error) *Error = Text;
        return false;
    };
    if (!fConnection.isConnected()) return fail(fConnection.lastError().message());
    if (!fConnection.registerVirtualObject(Root(), this, QDBusConnection::SubPath))
        return fail(QStringLiteral("The path %1 is taken").arg(Root()));
    if (!fConnection.registerService(QString::fromLatin1(ComServ::cBusName))) {
        fConnection.unregisterObject(Root());
        return fail(fConnection.lastError().message());
    }
    fStarted = true;
    RunningServer() = this;
    return true;
}

TAutoObject* TComServer::CreateObject(const QString& ProgID) {
    const TCoClassInfo* info = FindProgID(ProgID);
    if (!info)
        throw Exception(
            Rtl::Translate(QStringLiteral("Die Klasse %1 ist nicht registriert.")).arg(ProgID));
    const QString className = QString::fromUtf16(info->ClassName);
    const auto it = Factories().constFind(className);
    if (it != Factories().constEnd() && *it) return (*it)();
    return new TAutoObject(className);
}

QString TComServer::Export(TAutoObject* Obj, const QString& Client) {
    if (!Obj) return QStringLiteral("/");
    QString path = fPaths.value(Obj);
    if (path.isEmpty()) {
        path = ComServ::ObjectPath(QString::fromUtf16(Obj->ClassInfo().ClassName), Obj->Handle());
        fExports.insert(path, TExport{Obj, {}});
        fPaths.insert(Obj, path);
        // An object the server frees leaves the bus with it.
        connect(Obj, &QObject::destroyed, this, [this, path, Obj] {
            fPaths.remove(Obj);
            const bool was = fExports.remove(path) > 0;
            if (was && fExports.isEmpty()) emit LastObjectReleased();
        });
    }
    if (!Client.isEmpty()) {
        fExports[path].Clients.insert(Client);
        QStringList watched = fWatcher->watchedServices();
        if (!watched.contains(Client)) fWatcher->addWatchedService(Client);
    }
    return path;
}

void TComServer::Release(TAutoObject* Obj, const QString& Client) {
    const QString path = fPaths.value(Obj);
    if (path.isEmpty()) return;
    // The holds that clients left behind end with the release of one still here.
    fExports[path].Clients.removeIf([this](const QString& C) { return fLeftClients.contains(C); });
    EndHold(Obj, Client);
}

void TComServer::EndHold(TAutoObject* Obj, const QString& Client) {
    const QString path = fPaths.value(Obj);
    if (path.isEmpty()) return;
    Obj->Unadvise(Client);
    TExport& e = fExports[path];
    e.Clients.remove(Client);
    if (e.Clients.isEmpty()) Unexport(path);
}

int32_t TComServer::HolderCount(const TAutoObject* Obj) const {
    const QString path = fPaths.value(Obj);
    if (path.isEmpty()) return 0;
    const QSet<QString>& clients = fExports.value(path).Clients;
    return static_cast<int32_t>(std::count_if(clients.begin(), clients.end(), [](const QString& C) {
        return !C.startsWith(cOwnHold);
    }));
}

void TComServer::Hold(TAutoObject* Obj) {
    if (!Obj) return;
    fExports[Export(Obj, QString())].Clients.insert(cServerHold);
}

void TComServer::Unhold(TAutoObject* Obj) {
    if (Obj) Release(Obj, cServerHold);
}

void TComServer::HoldAs(TAutoObject* Obj, const QString& Holder) {
    // Only an object on the bus: one that never was belongs to its maker,
    // and the end of the hold must not free it.
    if (Obj && IsExported(Obj)) fExports[fPaths.value(Obj)].Clients.insert(cOwnHold + Holder);
}

void TComServer::EndHoldAs(TAutoObject* Obj, const QString& Holder) {
    if (!Obj || !IsExported(Obj)) return;
    if (fExports.value(fPaths.value(Obj)).Clients.contains(cOwnHold + Holder))
        EndHold(Obj, cOwnHold + Holder);
}

bool TComServer::IsHeld(const TAutoObject* Obj) const {
    const QString path = fPaths.value(Obj);
    return !path.isEmpty() && fExports.value(path).Clients.contains(cServerHold);
}

void TComServer::Unexport(const QString& Path) {
    const auto it = fExports.find(Path);
    if (it == fExports.end()) return;
    TAutoObject* obj = it->Obj;
    fExports.erase(it);
    if (obj) {
        fPaths.remove(obj);
        disconnect(obj, &QObject::destroyed, this, nullptr);
        // Nothing in the server owns it: the clients were its only holders.
        if (!obj->parent()) delete obj;
    }
    if (fExports.isEmpty()) emit LastObjectReleased();
}

void TComServer::ClientLeft(const QString& Client) {
    fWatcher->removeWatchedService(Client);
    QList<QPointer<TAutoObject>> held;
    for (const TExport& e : std::as_const(fExports))
        if (e.Clients.contains(Client)) held.append(e.Obj);
    // Only this client's holds end: others that left later keep theirs for
    // their own time.
    const auto release = [this, Client, held] {
        fLeftClients.remove(Client);
        for (const QPointer<TAutoObject>& obj : held)
            if (obj) EndHold(obj, Client);
    };
    if (fLeftClientGraceMs <= 0) {
        release();
        return;
    }
    // Its sink has gone with it; its holds end a little later.
    fLeftClients.insert(Client);
    for (const QPointer<TAutoObject>& obj : held)
        if (obj) obj->Unadvise(Client);
    QTimer::singleShot(fLeftClientGraceMs, this, release);
}

TAutoObject* TComServer::ObjectOf(const QString& Path) const {
    const auto it = fExports.constFind(Path);
    return it == fExports.constEnd() ? nullptr : it->Obj.data();
}

QVariantList TComServer::ToBus(const QVariantList& Values, const QString& Client) {
    QVariantList result;
    result.reserve(Values.size());
    for (const QVariant& v : Values) {
        if (v.metaType() == QMetaType::fromType<TAutoObject*>())
            result.append(
                QVariant::fromValue(QDBusObjectPath(Export(v.value<TAutoObject*>(), Client))));
        else
            result.append(v);
    }
    return result;
}

QString TComServer::introspect(const QString& Path) const {
    if (Path == Root()) {
        QString body = InterfaceXml(QString::fromLatin1(ComServ::cTypeLibraryInterface)) +
                       InterfaceXml(QString::fromLatin1(ComServ::cClassFactoryInterface));
        QSet<QString> classes;
        for (const TExport& e : fExports)
            if (e.Obj) classes.insert(QString::fromUtf16(e.Obj->ClassInfo().ClassName));
        QStringList sorted(classes.begin(), classes.end());
        sorted.sort();
        for (const QString& c : sorted)
            body += QStringLiteral("  <node name=\"%1\"/>\n").arg(c);
        return Node(body);
    }
    if (TAutoObject* obj = ObjectOf(Path)) {
        QString body = InterfaceXml(obj->InterfaceName()) +
                       InterfaceXml(QString::fromLatin1(ComServ::cObjectInterface));
        if (!obj->EventInterfaceName().isEmpty()) body += InterfaceXml(obj->EventInterfaceName());
        return Node(body);
    }
    // A class folder lists the handles of its objects on the bus.
    const QString prefix = Path + u'/';
    QMap<int32_t, QString> children;
    for (auto it = fExports.constBegin(); it != fExports.constEnd(); ++it)
        if (it.key().startsWith(prefix) && it->Obj) children.insert(it->Obj->Handle(), QString());
    if (children.isEmpty()) return QString();
    QString body;
    for (auto it = children.constBegin(); it != children.constEnd(); ++it)
        body += QStringLiteral("  <node name=\"%1\"/>\n").arg(it.key());
    return Node(body);
}

bool TComServer::handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) {
    if (Message.type() != QDBusMessage::MethodCallMessage) return false;
    const QString path = Message.path();
    if (Message.interface() == cIntrospectable &&
        Message.member() == QStringLiteral("Introspect")) {
        const QString xml = introspect(path);
        if (xml.isEmpty())
            SendError(Connection, Message, cUnknownObject,
                      QStringLiteral("No object at %1").arg(path));
        else
            Send(Connection, Message.createReply(xml));
        return true;
    }
    if (Message.interface() == QStringLiteral("org.freedesktop.DBus.Peer")) return false;
    if (path == QLatin1StringView(ComServ::cRootPath)) {
        CallFactory(Message);
        return true;
    }
    TAutoObject* obj = ObjectOf(path);
    if (!obj) {
        SendError(Connection, Message, cUnknownObject, QStringLiteral("No object at %1").arg(path));
        return true;
    }
    // A client holds what it calls, as what it was handed.
    const auto held = fExports.constFind(path);
    if (!Message.service().isEmpty() &&
        (held == fExports.constEnd() || !held->Clients.contains(Message.service())))
        Export(obj, Message.service());
    CallObject(obj, Message);
    return true;
}

void TComServer::CallFactory(const QDBusMessage& Message) {
    const QString iface = Message.interface();
    if ((!iface.isEmpty() && iface != QLatin1StringView(ComServ::cClassFactoryInterface)) ||
        Message.member() != QStringLiteral("CreateObject")) {
        SendError(fConnection, Message, cUnknownMethod,
                  QStringLiteral("No member %1 in %2").arg(Message.member(), iface));
        return;
    }
    if (Message.signature() != QStringLiteral("s")) {
        SendError(fConnection, Message, cInvalidArgs, QStringLiteral("CreateObject takes (s)"));
        return;
    }
    try {
        UCheckComServer::TBusCall call;
        TAutoObject* obj = CreateObject(Message.arguments().at(0).toString());
        if (!call.RefusedDialogs().isEmpty()) RaiseRefusedDialogs(call.RefusedDialogs());
        Send(fConnection,
             Message.createReply(ToBus({QVariant::fromValue(obj)}, Message.service())));
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        SendError(fConnection, Message, QString::fromLatin1(ComServ::cErrorFailed),
                  ex ? ex->Message() : QString::fromUtf8(e.what()));
    }
}

void TComServer::CallObject(TAutoObject* Obj, const QDBusMessage& Message) {
    const QString iface = Message.interface();
    const QString member = Message.member();
    const QString client = Message.service();
    const QVariantList args = Message.arguments();
    try {
        UCheckComServer::TBusCall call;
        // Every member the library declares takes exactly its declared
        // arguments, the common ones answered here included.
        const bool objectMember =
            (iface.isEmpty() || iface == QLatin1StringView(ComServ::cObjectInterface)) &&
            (member == QStringLiteral("Release") || member == QStringLiteral("Advise"));
        QString declared;
        if ((objectMember || iface.isEmpty() || iface == Obj->InterfaceName()) &&
            MethodInSignature(objectMember ? QString::fromLatin1(ComServ::cObjectInterface)
                                           : Obj->InterfaceName(),
                              member, &declared) &&
            declared != Message.signature())
            throw EAutoObjectCall(cInvalidArgs, QStringLiteral("%1 takes (%2), not (%3)")
                                                    .arg(member, declared, Message.signature()));
        QVariantList out;
        if (objectMember) {
            if (member == QStringLiteral("Release")) {
                if (!Message.signature().isEmpty())
                    throw EAutoObjectCall(cInvalidArgs, QStringLiteral("Release takes ()"));
                Release(Obj, client);
            } else {
                if (Message.signature() != QStringLiteral("o"))
                    throw EAutoObjectCall(cInvalidArgs, QStringLiteral("Advise takes (o)"));
                Obj->Advise(client, args.at(0).value<QDBusObjectPath>().path());
            }
        } else if (!iface.isEmpty() && iface != Obj->InterfaceName()) {
            throw EAutoObjectCall(
                cUnknownMethod, QStringLiteral("No interface %1 at %2").arg(iface, Message.path()));
        } else if (member == QStringLiteral("Application")) {
            out = {QVariant::fromValue(Obj->Application())};
        } else if (member == QStringLiteral("Parent")) {
            out = {QVariant::fromValue(Obj->ParentObject())};
        } else if (member == QStringLiteral("Tag") && !Obj->HasMember(member)) {
            // A variant of nothing does not exist on the bus: an empty tag reads as "".
            const QVariant tag = Obj->Tag().isValid() ? Obj->Tag() : QVariant(QString());
            out = {QVariant::fromValue(QDBusVariant(tag))};
        } else if (member == QStringLiteral("SetTag") && !Obj->HasMember(member)) {
            if (Message.signature() != QStringLiteral("v"))
                throw EAutoObjectCall(cInvalidArgs, QStringLiteral("SetTag takes (v)"));
            Obj->SetTag(args.at(0).value<QDBusVariant>().variant());
        } else {
            out = Obj->Invoke(member, Message.signature(), args);
        }
        if (!call.RefusedDialogs().isEmpty()) RaiseRefusedDialogs(call.RefusedDialogs());
        Send(fConnection, Message.createReply(ToBus(out, client)));
    } catch (const EAutoObjectCall& e) {
        SendError(fConnection, Message, e.ErrorName(), e.Message());
    } catch (const std::exception& e) {
        const auto* ex = dynamic_cast<const Exception*>(&e);
        SendError(fConnection, Message, QString::fromLatin1(ComServ::cErrorFailed),
                  ex ? ex->Message() : QString::fromUtf8(e.what()));
    }
}

namespace ComServ {

TStartSwitches StartSwitchesOf(const QStringList& Arguments) {
    const TCommandLineParameter params(UCommandLineParam::CommandLineOf(Arguments), true);
    const auto has = [&params](const char* Name) {
        return params.GetExists(QString::fromLatin1(Name));
    };
    TStartSwitches result;
    if (has("REGSERVER") || has("REGSERVERPERUSER")) {
        result.StartMode = smRegServer;
        result.PerUser = !has("REGSERVER");
    } else if (has("UNREGSERVER") || has("UNREGSERVERPERUSER")) {
        result.StartMode = smUnregServer;
        result.PerUser = !has("UNREGSERVER");
    } else if (has("AUTOMATION") || has("EMBEDDING")) {
        result.StartMode = smAutomation;
    }
    return result;
}

QString ActivationFileText(const QString& Program) {
    // The bus splits the Exec line like a shell: a path with blanks is quoted;
    // one that no quoting keeps intact is refused.
    for (const QChar c : Program)
        if (c == u'"' || c == u'\\' || c == u'$' || c == u'`' || c == u'\'' || c.isSpace()) {
            if (c == u' ') continue;
            throw Exception(
                Rtl::Translate(QStringLiteral("Der Programmpfad %1 kann nicht eingetragen werden."))
                    .arg(Program));
        }
    const QString exec = Program.contains(u' ') ? u'"' + Program + u'"' : Program;
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 -Automation\n")
        .arg(QString::fromLatin1(cBusName), exec);
}

void UpdateRegistry(bool Register, const QString& File) {
    const QFileInfo info(File);
    if (!Register) {
        if (!info.exists() && !info.isSymLink()) return;
        QFile file(File);
        if (!file.remove()) throw Exception(QStringLiteral("%1: %2").arg(File, file.errorString()));
        return;
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QByteArray text = ActivationFileText(program).toUtf8();
    if (!QDir().mkpath(info.path()))
        throw Exception(Rtl::Translate(QStringLiteral("Der Ordner %1 kann nicht angelegt werden."))
                            .arg(info.path()));
    QSaveFile file(File);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(QStringLiteral("%1: %2").arg(File, file.errorString()));
}

} // namespace ComServ
