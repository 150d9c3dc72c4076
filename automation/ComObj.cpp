#include "automation/ComObj.h"

#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>

using namespace COMFluvon11_TLB;

namespace {

// The file and export objects stay out of the live-object registry; their
// paths take numbers of their own.
bool IsRegisteredClass(const QString& ClassName) {
    return ClassName != QStringLiteral("FQFile") && ClassName != QStringLiteral("FQExport");
}

int32_t NextUnregisteredHandle() {
    static int32_t last = 0;
    return ++last;
}

// The bus names of each class's interfaces, made once: every call and every
// event asks for them.
struct TInterfaceNames {
    QString Default;
    QString Events;
};

const TInterfaceNames& InterfaceNamesOf(const TCoClassInfo* Info) {
    static const auto names = [] {
        std::array<TInterfaceNames, std::tuple_size_v<decltype(CoClasses)>> result;
        for (std::size_t i = 0; i < CoClasses.size(); ++i) {
            result[i].Default = DBusInterfaceName(QString::fromUtf16(CoClasses[i].DefaultInterface));
            const QString events = QString::fromUtf16(CoClasses[i].EventInterface);
            if (!events.isEmpty()) result[i].Events = DBusInterfaceName(events);
        }
        return result;
    }();
    // Every class an object has is one of the library's (FindClass).
    return names[static_cast<std::size_t>(Info - CoClasses.data())];
}

} // namespace

TAutoObject::TAutoObject(const QString& ClassName, TAutoObject* ParentObject,
                         TAutoObject* Application)
    : fClassInfo(FindClass(ClassName)), fParentObject(ParentObject), fApplication(Application) {
    if (!fClassInfo) throw EFQInternal(QStringLiteral("No automation class %1").arg(ClassName));
    fRegistered = IsRegisteredClass(ClassName);
    fHandle = fRegistered ? ComHelpfulClasses::FQComObjects().AddObj(this, ParentObject, QString())
                          : NextUnregisteredHandle();
}

TAutoObject::~TAutoObject() {
    if (fRegistered) ComHelpfulClasses::FQComObjects().DelObj(fHandle);
}

QString TAutoObject::InterfaceName() const {
    return InterfaceNamesOf(fClassInfo).Default;
}

QString TAutoObject::EventInterfaceName() const {
    return InterfaceNamesOf(fClassInfo).Events;
}

void TAutoObject::AddMember(const QString& Name, const QString& InSignature, TMember Member) {
    fMembers.insert(Name, TMemberEntry{InSignature, std::move(Member)});
}

QWidget* TAutoObject::BoxOwner() const {
    return fParentObject && fParentObject != this ? fParentObject->BoxOwner() : nullptr;
}

QVariantList TAutoObject::Invoke(const QString& Name, const QString& Signature,
                                 const QVariantList& Args) {
    const auto it = fMembers.constFind(Name);
    if (it == fMembers.constEnd())
        throw EAutoObjectCall(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                              QStringLiteral("No member %1 in %2").arg(Name, InterfaceName()));
    if (it->InSignature != Signature)
        throw EAutoObjectCall(
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            QStringLiteral("%1 takes (%2), not (%3)").arg(Name, it->InSignature, Signature));
    // A box of the member is the calculation window's, whichever window is
    // active (often the server's, or none of the program's).
    std::optional<YRKComCtrls::TBoxOwner> owner;
    if (QWidget* window = BoxOwner()) owner.emplace(window);
    return it->Call(Args);
}

void TAutoObject::Advise(const QString& Client, const QString& SinkPath) {
    if (SinkPath == QStringLiteral("/")) {
        Unadvise(Client);
        return;
    }
    if (EventInterfaceName().isEmpty())
        throw Exception(Rtl::Translate(QStringLiteral("Das Objekt %1 hat keine Ereignisse."))
                            .arg(QString::fromUtf16(fClassInfo->ClassName)));
    if (!fSinkClient.isEmpty() && fSinkClient != Client)
        throw Exception(Rtl::Translate(
            QStringLiteral("Für dieses Objekt ist bereits ein Ereignisempfänger angemeldet.")));
    fSinkClient = Client;
    fSinkPath = SinkPath;
}

void TAutoObject::Unadvise(const QString& Client) {
    if (fSinkClient != Client) return;
    fSinkClient.clear();
    fSinkPath.clear();
}

bool TAutoObject::FireEvent(const QString& Name, const QVariantList& Args) {
    TComServer* server = TComServer::Instance();
    if (!server || fSinkClient.isEmpty() || !server->IsExported(this)) return false;
    QDBusMessage signal = QDBusMessage::createTargetedSignal(
        fSinkClient, ComServ::ObjectPath(QString::fromUtf16(fClassInfo->ClassName), fHandle),
        EventInterfaceName(), Name);
    signal.setArguments(Args);
    return server->Connection().send(signal);
}

bool TAutoObject::FireEventByRef(const QString& Name, QVariantList& Args, int32_t TimeoutMs,
                                 int32_t FirstByRef) {
    TComServer* server = TComServer::Instance();
    if (!server || fSinkClient.isEmpty()) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(fSinkClient, fSinkPath, EventInterfaceName(), Name);
    call.setArguments(Args);
    // The client may call back into the server while it handles the event.
    const QDBusMessage reply = ComServ::CallWithEventLoop(
        server->Connection(), call, TimeoutMs < 0 ? ComServ::cEventTimeoutMs : TimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return false;
    const QVariantList answer = reply.arguments();
    if (answer.size() != Args.size() - FirstByRef) return false;
    for (qsizetype i = 0; i < answer.size(); ++i)
        if (answer[i].metaType() != Args[FirstByRef + i].metaType()) return false;
    for (qsizetype i = 0; i < answer.size(); ++i)
        Args[FirstByRef + i] = answer[i];
    return true;
}

QVariant TAutoObject::PathForSink(TAutoObject* Obj) const {
    TComServer* server = TComServer::Instance();
    const QString path = server && Obj ? server->Export(Obj, fSinkClient) : QStringLiteral("/");
    return QVariant::fromValue(QDBusObjectPath(path));
}
