// Services every automation object of the server shares: the registry of
// the live automation objects and the check whether the server's bus
// activation points at this very program.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TAncestorCalcModule;
class TAutoObject;
class TEventList;
class TGlobalQuantityParams;
class TParameter;

// One live automation object: its handle, class name and parent.
class TFQComObjectInfo : public QObject {
    Q_OBJECT

public:
    TFQComObjectInfo(int32_t AHandle, QObject* AObj, QObject* AParent, const QString& AInfo);

    int32_t Handle() const { return FHandle; }
    const QString& Infos() const { return FInfos; }
    bool IsLogged() const { return FIsLogged; }
    void SetIsLogged(bool Value) { FIsLogged = Value; }
    QObject* Obj() const { return FObj; }
    QObject* Parent() const { return FParent; }
    const QString& TypeName() const { return FTypeName; }

private:
    int32_t FHandle;
    QString FInfos;
    bool FIsLogged = false;
    QPointer<QObject> FObj;
    QPointer<QObject> FParent;
    QString FTypeName;
};

// Every automation object enters itself when made and leaves when freed.
class TFQComObjects {
public:
    TFQComObjects();
    ~TFQComObjects();
    TFQComObjects(const TFQComObjects&) = delete;
    TFQComObjects& operator=(const TFQComObjects&) = delete;

    // Handles start at 1 and are never given twice; fires OnAddObj.
    int32_t AddObj(QObject* AObj, QObject* AParent, const QString& AInfo);
    // Fires OnDelObj for each record with the handle, then drops it; an
    // unknown handle changes nothing.
    void DelObj(int32_t AHandle);
    TFQComObjectInfo* GetObjectInfo(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FList.size()); }

    TEventList* OnAddObj() const { return FOnAddObj.get(); }
    TEventList* OnDelObj() const { return FOnDelObj.get(); }

private:
    int32_t FLastHandle = 1;
    std::vector<std::unique_ptr<TFQComObjectInfo>> FList;
    std::unique_ptr<TEventList> FOnAddObj;
    std::unique_ptr<TEventList> FOnDelObj;
};

// Makes the parameter object of one item or additional-data field once it
// knows the document and the position, and holds it. A parameter object it
// made earlier is let go: it lives on while a client holds it.
class TParameterComp {
public:
    TParameterComp(TAutoObject* AApplication, TAutoObject* AParent,
                   TAutoObject* AOptionalData = nullptr, TAutoObject* ACalculationData = nullptr);
    ~TParameterComp();
    TParameterComp(const TParameterComp&) = delete;
    TParameterComp& operator=(const TParameterComp&) = delete;

    TAncestorCalcModule* SuperCalcModule() const;
    // With a position other than -1 a new parameter object is made.
    void SetSuperCalcModule(TAncestorCalcModule* Value);
    int32_t ParameterIndex() const { return FParameterIndex; }
    // With a document a new parameter object is made.
    void SetParameterIndex(int32_t Value);
    bool IsOptionalData() const { return FIsOptionalData; }
    void SetIsOptionalData(bool Value) { FIsOptionalData = Value; }
    TGlobalQuantityParams* GlobalQuantityParams() const { return FGlobalQuantityParams; }
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value) { FGlobalQuantityParams = Value; }
    // None until the holder made one.
    TParameter* MyParameter() const;
    // The parameter object as held (MyParameter casts it).
    QObject* ParameterObject() const { return FParameter.data(); }
    // Stands for nothing: no additional data, position -1.
    void SetDummy();

private:
    void MakeParameter();
    void LetGo();

    TAutoObject* FApplication;
    TAutoObject* FParent;
    // Guarded, as QObject so that this header stays light.
    QPointer<QObject> FParameter;
    int32_t FParameterIndex = -1;
    QPointer<QObject> FSuperCalcModule;
    bool FIsOptionalData = false;
    TAutoObject* FOptionalData;
    TAutoObject* FCalculationData;
    TGlobalQuantityParams* FGlobalQuantityParams = nullptr;
};

namespace ComHelpfulClasses {

// The registry of the process, made on first use.
TFQComObjects& FQComObjects();

// True when the bus activation file of the server names this program as
// the one to start, after resolving links and other spellings of the path.
bool IsServerRegistrationCurrent();

// Writes the text as one line (line breaks kept) to standard error, where a
// server without anybody at its screen reports.
void ToStandardError(const QString& Text);

// Tells an unmuted client that a list index lies outside its list.
void ShowIndexOutOfRange(bool Muted);

// The message of a call that fails on a list index outside its list.
QString ListIndexError(int32_t Index);

// The zero-based index of a client's one-based one; the smallest value stays
// the smallest (out of every list) instead of overflowing.
constexpr int32_t ZeroBased(int32_t OneBased) {
    return OneBased == INT32_MIN ? INT32_MIN : OneBased - 1;
}

// Whether the application object asks its objects to keep their messages
// off the screen: true without an application or when asking fails.
bool ApplicationMutesExceptions(TAutoObject* Application);

// Whether the application object wants the events of its objects: false
// without an application or when asking fails.
bool ApplicationWantsEvents(TAutoObject* Application);

// The file a client names for a member that reads or writes one: a relative
// name is taken from the user's home folder (the server's working folder is
// none a client knows); the empty name stays empty. A name no file system
// takes (a part longer than 255 bytes, or more than 4095 bytes in all)
// raises.
QString ClientFile(const QString& FileName);

// A client's text as a message repeats it: at most 80 characters, control
// characters shown as "?", so that a huge argument makes no huge message.
QString Shown(const QString& Text);

} // namespace ComHelpfulClasses
