#include "core/windows/GetINetFile.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/fAutentication.h"

#include <QApplication>
#include <QAuthenticator>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>

#include <cstring>

// ---- one request ----

namespace {

// The system's proxy settings; names without a dot (the local network) go
// direct, as the system's bypass rule "<local>" has it.
class TSystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& Query) override {
        if (!Query.peerHostName().contains(u'.')) return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(Query);
    }
};

QString AgentName() {
    if (!QCoreApplication::instance()) return QStringLiteral("Fluvon");
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The application's window flashes in the task bar once.
void FlashApplication() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QWidget* window = QApplication::activeWindow();
    if (!window)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) {
                window = top;
                break;
            }
    if (window) QApplication::alert(window, 500);
}

// The hourglass while a download runs.
class THourglass {
public:
    THourglass() : fSet(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (fSet) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~THourglass() {
        if (fSet) QGuiApplication::restoreOverrideCursor();
    }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool fSet;
};

const TResourceFormat<QString> rsNotWritable{
    u"GetINetFile_NotWritable",
    u"Der Schreibschutz der Datei \"%s\" kann nicht aufgehoben werden."};
const TResourceFormat<int64_t, int64_t> rsBrokenOff{
    u"GetINetFile_BrokenOff",
    u"Die Verbindung brach nach %d von %d Bytes ab."};
const TResourceFormat<QString> rsNoWebAddress{u"GetINetFile_NoWebAddress",
                                              u"\"%s\" ist keine HTTP-Adresse."};

} // namespace

// The manager and the reply of one request. Waiting runs a local event loop
// that leaves the user's input alone.
class TINetRequest {
public:
    TINetRequest() { Manager.setProxyFactory(new TSystemProxyFactory); }
    ~TINetRequest() {
        if (Reply) {
            Reply->disconnect();
            Reply->abort();
            delete Reply;
        }
    }
    TINetRequest(const TINetRequest&) = delete;
    TINetRequest& operator=(const TINetRequest&) = delete;

    void WaitFor(const std::function<bool()>& Ready) {
        QEventLoop loop;
        const QList<QMetaObject::Connection> connections{
            QObject::connect(Reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit),
            QObject::connect(Reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit),
            QObject::connect(Reply, &QNetworkReply::finished, &loop, &QEventLoop::quit)};
        while (!Ready())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }
    // The head of the final response. A redirect's head does not count: the
    // reply follows it, or ends when it does not; its headers can be gone
    // while its status still stands, so only the end tells.
    bool HeadArrived() const {
        if (Reply->isFinished()) return true;
        const QVariant status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return false;
        const int code = status.toInt();
        return code != 301 && code != 302 && code != 303 && code != 305 && code != 307 &&
               code != 308;
    }
    // Up to Max bytes: waits until they are there or the response has ended;
    // empty at the end.
    QByteArray Read(qint64 Max) {
        WaitFor([this, Max] { return Reply->bytesAvailable() >= Max || Reply->isFinished(); });
        QByteArray data = Reply->read(Max);
        Received += data.size();
        return data;
    }
    // Ended with an error, or before the announced length came: a server
    // that closes midway is not always reported as an error.
    bool Failed() const {
        if (!Reply->isFinished()) return false;
        return Reply->error() != QNetworkReply::NoError || Missing() > 0;
    }
    QString ErrorText() const {
        if (Reply->error() != QNetworkReply::NoError) return Reply->errorString();
        return rsBrokenOff(int64_t(Received + Reply->bytesAvailable()), int64_t(Length()));
    }
    // The announced length, or -1. A body the reply decompresses announces
    // none.
    qint64 Length() const {
        const QVariant length = Reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }
    qint64 Missing() const {
        const qint64 length = Length();
        return length < 0 ? 0 : length - (Received + Reply->bytesAvailable());
    }
    qint64 Received = 0;

    QNetworkAccessManager Manager;
    QNetworkReply* Reply = nullptr;
    // Credentials are offered once per challenge kind and request; a second
    // challenge means they were refused.
    bool ServerCredentialsGiven = false;
    bool ProxyCredentialsGiven = false;
};

// ---- tFileBuffer, tBufferList ----

tFileBuffer::tFileBuffer(uint32_t Size) : fBuffer(qsizetype(Size), '\0'), fBufferLen(Size) {}

tBufferList::tBufferList() = default;

tBufferList::~tBufferList() {
    Clear();
}

tFileBuffer* tBufferList::NewBuffer(uint32_t Size) {
    fList.push_back(std::make_unique<tFileBuffer>(Size));
    fBufferNo = GetCount() - 1;
    return fList.back().get();
}

void tBufferList::Clear() {
    while (!fList.empty())
        fList.pop_back();
    fBufferNo = -1;
}

bool tBufferList::Doublet() {
    if (GetCount() < 2 || fBufferNo < 1 || fBufferNo >= GetCount()) return false;
    const tFileBuffer& current = *fList[std::size_t(fBufferNo)];
    const tFileBuffer& previous = *fList[std::size_t(fBufferNo - 1)];
    if (current.BufferLen() != previous.BufferLen() ||
        std::memcmp(current.Buffer(), previous.Buffer(), current.BufferLen()) != 0)
        return false;
    fList.erase(fList.begin() + fBufferNo);
    --fBufferNo;
    return true;
}

tFileBuffer* tBufferList::GetActBuffer() const {
    return fBufferNo >= 0 && fBufferNo < GetCount() ? fList[std::size_t(fBufferNo)].get() : nullptr;
}

const char* tBufferList::GetBuffer() const {
    const tFileBuffer* buffer = GetActBuffer();
    return buffer ? buffer->Buffer() : nullptr;
}

uint32_t tBufferList::GetBufferLen() const {
    const tFileBuffer* buffer = GetActBuffer();
    return buffer ? buffer->BufferLen() : 0;
}

bool tBufferList::GetBuffered() const {
    return GetBufferLen() > 0;
}

// ---- tInetBlocker ----

tInetBlocker::tInetBlocker(int32_t BlockTimeSeconds)
    : fBlockTime(TDateTime(BlockTimeSeconds) / 86400.0) {}

bool tInetBlocker::GetBlocked() {
    if (fBlocked && GetINetFile::Now() > fLastRequest + fBlockTime) fBlocked = false;
    return fBlocked;
}

void tInetBlocker::BlockINetForAWhile(uint32_t LastError) {
    if (!GetBlocked()) {
        fLastRequest = GetINetFile::Now();
        fLastError = LastError;
    }
    fBlocked = true;
}

// ---- tCustomINetDownload ----

tCustomINetDownload::tCustomINetDownload() : fBufferList(std::make_unique<tBufferList>()) {}

tCustomINetDownload::~tCustomINetDownload() = default;

void tCustomINetDownload::SetProtocol(tProtocol Value) {
    if (Value != FProtocol) FProtocol = prHTML;
}

void tCustomINetDownload::EnableTracing(const QString& BuildNo, const QString& SerialNo,
                                        const QString& Licence, const QString& HardwareId) {
    FTrace = true;
    FBuildNo = BuildNo;
    FSerialNo = SerialNo;
    FLicense = Licence;
    FHardwareId = HardwareId;
}

QString tCustomINetDownload::GetTraceURL() const {
    if (!FTrace) return GetFileURL();
    // Every value encoded: a value with "&", "=" or "+" stays one value.
    QUrlQuery query;
    const auto add = [&query](const char* Key, const QString& Value) {
        query.addQueryItem(QString::fromLatin1(Key),
                           QString::fromLatin1(QUrl::toPercentEncoding(Value)));
    };
    add("file", GetFileURL());
    add("version", FBuildNo);
    add("serial", FSerialNo);
    add("trial", FLicense);
    add("id", FHardwareId);
    return GetINetFile::VersionCheckURL() + u'?' + query.toString(QUrl::FullyEncoded);
}

void tCustomINetDownload::InitFileURL(const QString& URL) {
    FURLPort = 80;
    FURLHost.clear();
    FURLSite.clear();
    FURLScheme = 0;
    if (URL.isEmpty()) return;
    const QUrl url(URL);
    const QString scheme = url.scheme().toLower();
    // The scheme numbers of the system's address splitting.
    if (scheme == u"http")
        FURLScheme = 3;
    else if (scheme == u"https")
        FURLScheme = 4;
    else if (scheme == u"ftp")
        FURLScheme = 1;
    else if (scheme == u"file")
        FURLScheme = 5;
    else
        FURLScheme = -1;
    const int defaultPort = FURLScheme == 4 ? 443 : FURLScheme == 1 ? 21 : 80;
    FURLPort = url.port(defaultPort);
    FURLHost = url.host();
    FURLSite = url.path(QUrl::FullyEncoded);
    if (url.hasQuery()) FURLSite += u'?' + url.query(QUrl::FullyEncoded);
}

bool tCustomINetDownload::Connect(std::unique_ptr<TINetRequest>& Request, const QString& URL,
                                  const QString& AUserName, const QString& APassword, bool IsGet) {
    Request.reset();
    fStatus = 0;
    fErrorMessage.clear();
    if (URL.isEmpty()) return false;
    InitFileURL(URL);
    const QUrl url(URL);
    if (!url.isValid() || (FURLScheme != 3 && FURLScheme != 4) || FURLHost.isEmpty()) {
        fErrorMessage = rsNoWebAddress(URL);
        return false;
    }
    tInetBlocker& blocker = GetINetFile::INetBlocker();
    if (blocker.GetBlocked()) {
        fStatus = blocker.LastError();
        return false;
    }

    auto request = std::make_unique<TINetRequest>();
    TINetRequest* r = request.get();
    QObject::connect(&r->Manager, &QNetworkAccessManager::authenticationRequired,
                     [r, AUserName, APassword](QNetworkReply*, QAuthenticator* Authenticator) {
                         if (r->ServerCredentialsGiven || AUserName.isEmpty()) return;
                         r->ServerCredentialsGiven = true;
                         Authenticator->setUser(AUserName);
                         Authenticator->setPassword(APassword);
                     });
    QObject::connect(
        &r->Manager, &QNetworkAccessManager::proxyAuthenticationRequired,
        [r, AUserName, APassword](const QNetworkProxy&, QAuthenticator* Authenticator) {
            if (r->ProxyCredentialsGiven || AUserName.isEmpty()) return;
            r->ProxyCredentialsGiven = true;
            Authenticator->setUser(AUserName);
            Authenticator->setPassword(APassword);
        });
    QNetworkRequest message(url);
    message.setRawHeader("Accept", "text/html, */*");
    message.setHeader(QNetworkRequest::UserAgentHeader, AgentName());
    message.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    message.setTransferTimeout(FTimeOutMS);
    r->Reply = IsGet ? r->Manager.get(message) : r->Manager.head(message);
    r->Reply->setReadBufferSize(GetINetFile::cBlockSize);
    r->WaitFor([r] { return r->HeadArrived(); });

    const QVariant status = r->Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = r->Reply->error();
    if (error == QNetworkReply::ProxyAuthenticationRequiredError) {
        // The proxy answered: no failed send.
        fStatus = 407;
        fErrorMessage = r->Reply->errorString();
        return false;
    }
    if (!status.isValid()) {
        fStatus = uint32_t(error);
        fErrorMessage = r->Reply->errorString();
        blocker.BlockINetForAWhile(fStatus);
        return false;
    }
    fStatus = status.toUInt();
    if (fStatus >= 300) {
        const QString reason =
            r->Reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        fErrorMessage = reason.isEmpty()
                            ? Rtl::Format(QStringLiteral("Error %d"), {int32_t(fStatus)})
                            : reason.left(4096);
        return false;
    }
    Request = std::move(request);
    return true;
}

bool tCustomINetDownload::AskPassword() {
    if (!YRKComCtrls::CanShowBox()) return false;
    // The hourglass of the download does not cover the dialog.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    TfAuthentication dialog(YRKComCtrls::DialogOwner());
    dialog.SetUserName(FUserName);
    dialog.SetPassword(FPassword);
    if (dialog.exec() != QDialog::Accepted) return false;
    FUserName = dialog.UserName();
    FPassword = dialog.Password();
    return true;
}

bool tCustomINetDownload::CheckBlock(const char* Buffer, uint32_t Length) {
    return !OnCheckBlock || OnCheckBlock(Buffer, Length);
}

bool tCustomINetDownload::DownloadToBufferHTML(const QString& URL) {
    std::unique_ptr<TINetRequest> request;
    bool connected = Connect(request, URL, FUserName, FPassword, true);
    while (!connected && fStatus == 407 && AskPassword())
        connected = Connect(request, URL, FUserName, FPassword, true);
    if (!connected) return false;
    const QByteArray data = request->Read(GetINetFile::cBlockSize);
    if (request->Failed()) {
        // A response broken off is no download.
        fErrorMessage = request->ErrorText();
        return false;
    }
    if (data.isEmpty() || data.size() >= qsizetype(GetINetFile::cBlockSize)) return false;
    if (!CheckBlock(data.constData(), uint32_t(data.size()))) return false;
    tFileBuffer* buffer = fBufferList->NewBuffer(uint32_t(data.size()));
    std::memcpy(buffer->Buffer(), data.constData(), std::size_t(data.size()));
    const bool result = !fBufferList->Doublet();
    FlashApplication();
    fErrorMessage.clear();
    return result;
}

bool tCustomINetDownload::DownloadToBuffer(const QString& URL) {
    fStatus = 0;
    fErrorMessage.clear();
    try {
        THourglass hourglass;
        return DownloadToBufferHTML(URL);
    } catch (const std::exception& E) {
        fErrorMessage = QString::fromUtf8(E.what());
        return false;
    }
}

bool tCustomINetDownload::DownloadToFileHTML() {
    std::unique_ptr<TINetRequest> request;
    bool connected = Connect(request, GetTraceURL(), FUserName, FPassword, true);
    while (!connected && fStatus == 407 && AskPassword())
        connected = Connect(request, GetTraceURL(), FUserName, FPassword, true);
    if (!connected) {
        const QString url = GetFileURL();
        fErrorMessage = Rtl::Format(QStringLiteral("%s (%s)"),
                                    {fErrorMessage, url.mid(url.lastIndexOf(u'/') + 1)});
        return false;
    }
    QByteArray block = request->Read(GetINetFile::cBlockSize);
    // A refused first block writes nothing.
    if (!CheckBlock(block.constData(), uint32_t(block.size()))) return false;
    // The file is replaced only once the whole body is in: a broken
    // download leaves the earlier file as it was.
    QSaveFile file(GetFileName());
    if (!file.open(QIODevice::WriteOnly)) {
        fErrorMessage = file.errorString();
        return false;
    }
    bool written = file.write(block) == block.size();
    if (written && OnProgress) OnProgress(request->Received, request->Length());
    while (written) {
        block = request->Read(GetINetFile::cBlockSize);
        if (block.isEmpty()) break;
        FlashApplication();
        written = file.write(block) == block.size();
        if (written && OnProgress) OnProgress(request->Received, request->Length());
    }
    if (!written) {
        fErrorMessage = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (request->Failed()) {
        fErrorMessage = request->ErrorText();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        fErrorMessage = file.errorString();
        return false;
    }
    return true;
}

bool tCustomINetDownload::DownloadToFile() {
    fStatus = 0;
    fErrorMessage.clear();
    if (GetFileURL().isEmpty() || GetFileName().isEmpty() || !CheckFileReadOnly(GetFileName()))
        return false;
    try {
        THourglass hourglass;
        return DownloadToFileHTML();
    } catch (const std::exception& E) {
        fErrorMessage = QString::fromUtf8(E.what());
        return false;
    }
}

bool tCustomINetDownload::CheckFileReadOnly(const QString& FileName) {
    const QFileInfo info(FileName);
    if (!info.exists() || info.isWritable()) return true;
    if (QFile::setPermissions(FileName, QFile::permissions(FileName) | QFileDevice::WriteOwner |
                                            QFileDevice::WriteUser) &&
        QFileInfo(FileName).isWritable())
        return true;
    fErrorMessage = rsNotWritable(FileName);
    return false;
}

bool tCustomINetDownload::GetStringList(TStringList& List, TTextEncoding Encoding) {
    fBufferList->Clear();
    if (!DownloadToBuffer(GetTraceURL())) return false;
    try {
        TMemoryStream stream(fBufferList->GetActBuffer()->Bytes());
        List.LoadFromStream(stream, Encoding);
        return true;
    } catch (const std::exception& E) {
        fErrorMessage = QString::fromUtf8(E.what());
        return false;
    }
}

bool tCustomINetDownload::GetANSIText(TStringList& List) {
    fBufferList->Clear();
    if (!DownloadToBuffer(GetTraceURL())) {
        List.Clear();
        return false;
    }
    try {
        List.SetText(Rtl::AnsiDecode(QByteArrayView(fBufferList->GetBuffer())));
        return true;
    } catch (const std::exception& E) {
        fErrorMessage = QString::fromUtf8(E.what());
        return false;
    }
}

bool tCustomINetDownload::GetUnicodeText(TStringList& List) {
    fBufferList->Clear();
    if (!DownloadToBuffer(GetTraceURL())) {
        List.Clear();
        return false;
    }
    try {
        const QByteArray bytes = fBufferList->GetActBuffer()->Bytes();
        QString text;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const auto c = char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
            if (c == 0) break;
            text += QChar(c);
        }
        List.SetText(text);
        return true;
    } catch (const std::exception& E) {
        fErrorMessage = QString::fromUtf8(E.what());
        return false;
    }
}

bool tCustomINetDownload::LoadFile(const QString& FileName) {
    fBufferList->Clear();
    fErrorMessage.clear();
    QFile file(FileName);
    if (!file.exists()) return false;
    if (!file.open(QIODevice::ReadOnly)) {
        fErrorMessage = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    if (size < 0 || size > qint64(UINT32_MAX)) return false;
    tFileBuffer* buffer = fBufferList->NewBuffer(uint32_t(size));
    const qint64 read = size > 0 ? file.read(buffer->Buffer(), size) : 0;
    if (read == size && CheckBlock(buffer->Buffer(), uint32_t(size))) return true;
    if (read != size) fErrorMessage = file.errorString();
    fBufferList->Clear();
    return false;
}

bool tCustomINetDownload::SaveFile() {
    fErrorMessage.clear();
    if (!fBufferList->GetBuffered() || GetFileName().isEmpty() || !CheckFileReadOnly(GetFileName()))
        return false;
    QSaveFile file(GetFileName());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(fBufferList->GetBuffer(), qint64(fBufferList->GetBufferLen())) !=
            qint64(fBufferList->GetBufferLen()) ||
        !file.commit()) {
        fErrorMessage = file.errorString();
        return false;
    }
    return true;
}

bool tINetDownloadCDS::GetCDS(TClientDataSet& DataSet) {
    fBufferList->Clear();
    if (!DownloadToBuffer(GetTraceURL())) return false;
    try {
        TMemoryStream stream(fBufferList->GetActBuffer()->Bytes());
        DataSet.LoadFromStream(stream);
        return true;
    } catch (const std::exception& E) {
        fErrorMessage = QString::fromUtf8(E.what());
        return false;
    }
}

// ---- unit routines ----

namespace GetINetFile {

namespace {

std::function<TDateTime()>& Clock() {
    static std::function<TDateTime()> clock;
    return clock;
}

} // namespace

QString VersionCheckURL() {
    try {
        const QString url = uRegisterOptions::RegReadStr(
            QStringLiteral("UpdateOptions"), QString::fromUtf16(cVersionCheckURLValue),
            QString::fromUtf16(cDefaultVersionCheckURL));
        if (!url.trimmed().isEmpty()) return url.trimmed();
    } catch (const Exception&) {
    }
    return QString::fromUtf16(cDefaultVersionCheckURL);
}

tInetBlocker& INetBlocker() {
    static tInetBlocker blocker(cBlockTimeSeconds);
    return blocker;
}

namespace {
// The shared blocker exists from the loading of the library on, unblocked.
[[maybe_unused]] const tInetBlocker* const cSharedBlocker = &INetBlocker();
} // namespace

void SetClock(std::function<TDateTime()> Clock) {
    GetINetFile::Clock() = std::move(Clock);
}

TDateTime Now() {
    if (Clock()) return Clock()();
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

bool CheckINetConnection() {
    try {
        if (QNetworkInformation::instance() || QNetworkInformation::loadBackendByFeatures(
                                                   QNetworkInformation::Feature::Reachability)) {
            switch (QNetworkInformation::instance()->reachability()) {
            case QNetworkInformation::Reachability::Disconnected:
                return false;
            case QNetworkInformation::Reachability::Local:
            case QNetworkInformation::Reachability::Site:
            case QNetworkInformation::Reachability::Online:
                return true;
            case QNetworkInformation::Reachability::Unknown:
                break;
            }
        }
        for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
            const auto flags = face.flags();
            if (flags.testFlag(QNetworkInterface::IsUp) &&
                flags.testFlag(QNetworkInterface::IsRunning) &&
                !flags.testFlag(QNetworkInterface::IsLoopBack))
                return true;
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace GetINetFile
