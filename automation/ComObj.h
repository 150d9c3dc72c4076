// Base of every automation object of the server, in place of the COM class
// library's automation object: the members a client may call by name, the
// common members Application, Parent and Tag, the handle of the live-object
// registry that names the object's path, and the one event sink a client
// may advise.
#pragma once

#include "automation/COMFluvon11_TLB.h"
#include "base/rtl/Exceptions.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;

#include <cstdint>
#include <functional>

class TAutoObject : public QObject {
    Q_OBJECT

public:
    // A member's out arguments from its in arguments; raises to fail the call.
    using TMember = std::function<QVariantList(const QVariantList& Args)>;

    // ClassName names a class of the type library (unknown raises EFQInternal);
    // ParentObject is the automation parent, Application the application object.
    explicit TAutoObject(const QString& ClassName, TAutoObject* ParentObject = nullptr,
                         TAutoObject* Application = nullptr);
    ~TAutoObject() override;

    const COMFluvon11_TLB::TCoClassInfo& ClassInfo() const { return *fClassInfo; }
    // The bus name of the class's default interface.
    QString InterfaceName() const;
    // The bus name of the event interface, empty without events.
    QString EventInterfaceName() const;
    // Names the object's path; registered classes take the registry's handle.
    int32_t Handle() const { return fHandle; }

    TAutoObject* Application() const { return fApplication; }
    TAutoObject* ParentObject() const { return fParentObject; }
    const QVariant& Tag() const { return fTag; }
    void SetTag(const QVariant& Value) { fTag = Value; }

    // Adds a member; InSignature is the bus signature of its in arguments.
    void AddMember(const QString& Name, const QString& InSignature, TMember Member);
    bool HasMember(const QString& Name) const { return fMembers.contains(Name); }
    // The window the boxes and dialogs of the object's members belong to:
    // the calculation window the object acts on; by default its automation
    // parent's, none for the server's own objects.
    virtual QWidget* BoxOwner() const;

    // Runs a member for a client. Raises EAutoObjectCall for an unknown member
    // or arguments of another signature; what the member raises passes through.
    QVariantList Invoke(const QString& Name, const QString& Signature, const QVariantList& Args);

    // One sink per object: a second client is refused while one is advised;
    // the path "/" takes the client's sink back.
    void Advise(const QString& Client, const QString& SinkPath);
    void Unadvise(const QString& Client);
    bool HasSink() const { return !fSinkClient.isEmpty(); }
    const QString& SinkClient() const { return fSinkClient; }
    // An object as an event argument: its path, handed to the advised client;
    // "/" for none.
    QVariant PathForSink(TAutoObject* Obj) const;

    // A plain event: a signal for the advised client. False when none is advised.
    bool FireEvent(const QString& Name, const QVariantList& Args);
    // An event with by-reference arguments: a call into the client's sink,
    // which may call back meanwhile. When the sink answers in time with values
    // of the same types they replace Args, else Args stay as given. Only the
    // arguments from FirstByRef on are answered.
    bool FireEventByRef(const QString& Name, QVariantList& Args, int32_t TimeoutMs = -1,
                        int32_t FirstByRef = 0);

private:
    struct TMemberEntry {
        QString InSignature;
        TMember Call;
    };

    const COMFluvon11_TLB::TCoClassInfo* fClassInfo;
    QPointer<TAutoObject> fParentObject;
    QPointer<TAutoObject> fApplication;
    int32_t fHandle = 0;
    bool fRegistered = false;
    QVariant fTag;
    QHash<QString, TMemberEntry> fMembers;
    QString fSinkClient;
    QString fSinkPath;
};

// A call a client made that the object cannot take (unknown member, wrong
// arguments); the server answers it with the bus's own error names.
class EAutoObjectCall : public Exception {
public:
    EAutoObjectCall(QString ErrorName, QString Message)
        : Exception(std::move(Message)), fErrorName(std::move(ErrorName)) {}
    const QString& ErrorName() const { return fErrorName; }

private:
    QString fErrorName;
};
