/*
 * Supports the automation objects with a register of live objects, a holder for one parameter
 * object and a set of small helpers. The register hands out handles and tells listeners about
 * additions and removals. The holder builds its TParameter once module and index allow it,
 * replaces it when either changes, and leaves an object that a client still uses to that client.
 * The helpers ask the application object for its flags, prepare file names and texts for messages,
 * and compare the registered server program with the running one.
 */
#include "automation/ComHelpfulClasses.h"

#include "automation/CoClassFluvon11.h"
#include "automation/CoClassParameter.h"
#include "automation/ComServ.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/KeptClassAnswers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

// Stores the class name as text at creation, so it can be read later without touching the object.
// A null object gives an empty name.
TFQComObjectInfo::TFQComObjectInfo(int32_t AHandle, QObject* AObj, QObject* AParent,
                                   const QString& AInfo)
    : FHandle(AHandle), FInfos(AInfo), FObj(AObj), FParent(AParent),
      FTypeName(AObj ? QString::fromLatin1(AObj->metaObject()->className()) : QString()) {}

TFQComObjects::TFQComObjects()
    : FOnAddObj(std::make_unique<TEventList>()), FOnDelObj(std::make_unique<TEventList>()) {}

TFQComObjects::~TFQComObjects() = default;

// Handles count upwards and are not given out again after a removal. The event fires once the
// entry is in the list; the pointer it passes belongs to the list and ends with DelObj.
int32_t TFQComObjects::AddObj(QObject* AObj, QObject* AParent, const QString& AInfo) {
    const int32_t handle = FLastHandle++;
    FList.push_back(std::make_unique<TFQComObjectInfo>(handle, AObj, AParent, AInfo));
    FOnAddObj->Fire(FList.back().get());
    return handle;
}

// Listeners are told before the entry is erased, so they can still read it. An unknown handle does
// nothing. After an erase the index stays, because the next entry has moved into its place.
void TFQComObjects::DelObj(int32_t AHandle) {
    for (std::size_t i = 0; i < FList.size();) {
        if (FList[i]->Handle() != AHandle) {
            ++i;
            continue;
        }
        FOnDelObj->Fire(FList[i].get());
        FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Takes a position counted from 0, not a handle. at() throws for a position past the end, and also
// for a negative one, which the cast turns into a very large number.
TFQComObjectInfo* TFQComObjects::GetObjectInfo(int32_t Index) const {
    return FList.at(static_cast<std::size_t>(Index)).get();
}

TParameterComp::TParameterComp(TAutoObject* AApplication, TAutoObject* AParent,
                               TAutoObject* AOptionalData, TAutoObject* ACalculationData)
    : FApplication(AApplication), FParent(AParent), FOptionalData(AOptionalData),
      FCalculationData(ACalculationData) {}

TParameterComp::~TParameterComp() {
    LetGo();
}

TAncestorCalcModule* TParameterComp::SuperCalcModule() const {
    return qobject_cast<TAncestorCalcModule*>(FSuperCalcModule.data());
}

TParameter* TParameterComp::MyParameter() const {
    return CompCalcLink::CastKept<TParameter>(FParameter.data());
}

// Module and index may be set in either order: the first call only stores its value while the
// other is still lacking, the second builds the parameter. Each later call builds a new one.
void TParameterComp::SetSuperCalcModule(TAncestorCalcModule* Value) {
    FSuperCalcModule = Value;
    if (FParameterIndex != -1) MakeParameter();
}

void TParameterComp::SetParameterIndex(int32_t Value) {
    FParameterIndex = Value;
    // Only the module is tested, so an index of -1 builds a parameter as well; SetDummy depends on
    // that.
    if (FSuperCalcModule) MakeParameter();
}

void TParameterComp::SetDummy() {
    // Cleared before the index is set, because that call may build the parameter at once and
    // passes this flag on.
    FIsOptionalData = false;
    SetParameterIndex(-1);
}

void TParameterComp::MakeParameter() {
    // Gives up the previous parameter first; its pointer would be lost when FParameter is
    // overwritten below.
    LetGo();
    auto* parameter =
        new TParameter(SuperCalcModule(), FParameterIndex, FIsOptionalData, FApplication, FParent);
    parameter->SetGlobalQuantityParams(FGlobalQuantityParams);
    // The holder's own hold: a client's release does not free an object the
    // holder still hands out.
    if (FParent) parameter->setParent(FParent);
    FParameter = parameter;
}

// Ends the holder's claim on the parameter in one of two ways. If a client has it exported, it
// only loses its parent, so that the parent's destruction cannot take it away. Otherwise, or
// without a server, deleteLater frees it from the event loop, after code still running in it has
// returned. Clearing the pointer makes a second call harmless.
void TParameterComp::LetGo() {
    if (!FParameter) return;
    TComServer* server = TComServer::Instance();
    // A client still holding it frees it by releasing it.
    if (server && server->IsExported(MyParameter()))
        FParameter->setParent(nullptr);
    else
        FParameter->deleteLater();
    FParameter = nullptr;
}

namespace ComHelpfulClasses {

TFQComObjects& FQComObjects() {
    static TFQComObjects objects;
    return objects;
}

namespace {

// The program the activation file starts: the first word of its Exec line.
QString RegisteredProgram(const QString& FileName) {
    // Reads line by line and uses the first Exec line inside the [D-BUS Service] section; Exec
    // lines of other sections are skipped. A file that cannot be opened gives the empty text.
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QTextStream in(&file);
    bool inService = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inService = line == QStringLiteral("[D-BUS Service]");
            continue;
        }
        if (!inService || !line.startsWith(QStringLiteral("Exec="))) continue;
        // mid(5) drops "Exec=". splitCommand respects quotes, so a quoted path with spaces stays
        // one word and its arguments are left behind.
        const QStringList words = QProcess::splitCommand(line.mid(5));
        return words.isEmpty() ? QString() : words.first();
    }
    return QString();
}

} // namespace

void ShowIndexOutOfRange(bool Muted) {
    if (Muted) return;
    YRKComCtrls::YRKMessageDlg(
        Rtl::Translate(QStringLiteral("Index ausserhalb des zulaessigen Bereichs!")), mtError,
        {mbOK}, 0);
}

// Falls back to muted when there is no application, no such member or the call raises Exception.
// An empty answer is different: value(0) is then an invalid variant, which reads as false.
bool ApplicationMutesExceptions(TAutoObject* Application) {
    if (!Application || !Application->HasMember(QStringLiteral("MuteExceptions"))) return true;
    try {
        return Application->Invoke(QStringLiteral("MuteExceptions"), QString(), {})
            .value(0)
            .toBool();
    } catch (const Exception&) {
        return true;
    }
}

// The fallback is the opposite of the one for muting: without a clear answer, no events are sent.
bool ApplicationWantsEvents(TAutoObject* Application) {
    if (!Application) return false;
    // The server's application object answers its WantEvents member from
    // this field; asked for every event of every item, it is read directly.
    if (const auto* application = qobject_cast<const TFluvon11*>(Application))
        return application->WantEvents();
    try {
        return Application->Invoke(QStringLiteral("WantEvents"), QString(), {}).value(0).toBool();
    } catch (const Exception&) {
        return false;
    }
}

void ToStandardError(const QString& Text) {
    const QByteArray bytes = Text.toLocal8Bit() + '\n';
    std::fputs(bytes.constData(), stderr);
    std::fflush(stderr);
}

// Resolves a relative name against the user's home folder, not the working directory: "out/a.txt"
// becomes "out/a.txt" below home. An empty name comes back empty, so callers can still tell that
// none was given.
QString ClientFile(const QString& FileName) {
    if (FileName.isEmpty()) return FileName;
    const QString file =
        QDir::isAbsolutePath(FileName) ? FileName : QDir::home().filePath(FileName);
    // The limits of Linux file systems (NAME_MAX, PATH_MAX).
    constexpr qsizetype cMaxPart = 255;
    constexpr qsizetype cMaxPath = 4095;
    // Measured after the home folder was added and in encoded bytes, so a name with few characters
    // can still be too long. The loop then checks each part between slashes.
    bool tooLong = QFile::encodeName(file).size() > cMaxPath;
    for (const QString& part : file.split(u'/'))
        tooLong = tooLong || QFile::encodeName(part).size() > cMaxPart;
    if (tooLong)
        throw Exception(Rtl::Translate(QStringLiteral("Der Dateiname \"%1\" ist zu lang: ein "
                                                      "Teil darf hoechstens %2 Bytes, der "
                                                      "ganze Name %3 Bytes lang sein."))
                            .arg(Shown(FileName))
                            .arg(cMaxPart)
                            .arg(cMaxPath));
    return file;
}

// Makes foreign text fit for a message. A text of 100 characters becomes its first 79 and an
// ellipsis, 80 in all; one of exactly 80 stays whole. Control characters, line breaks among them,
// turn into "?".
QString Shown(const QString& Text) {
    constexpr qsizetype cMost = 80;
    QString shown = Text.size() > cMost ? Text.left(cMost - 1) + QChar(0x2026) : Text;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control) c = u'?';
    return shown;
}

QString ListIndexError(int32_t Index) {
    return Rtl::Translate(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)."))
        .arg(Index);
}

bool IsServerRegistrationCurrent() {
    // The per-user file wins over the system-wide one, as the bus reads them.
    QString file = ComServ::ActivationFile(true);
    // Decided by existence alone: a per-user file without a usable Exec line still hides the
    // system-wide one, and the answer is false.
    if (!QFileInfo::exists(file)) file = ComServ::ActivationFile(false);
    const QString registered = RegisteredProgram(file);
    if (registered.isEmpty()) return false;
    // The canonical form resolves links, "." and ".."; it is empty for a
    // file that does not exist.
    const QString registeredPath = QFileInfo(registered).canonicalFilePath();
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // Two files that do not exist would both give an empty path and compare equal, hence the first
    // test.
    return !registeredPath.isEmpty() && registeredPath == own;
}

} // namespace ComHelpfulClasses
