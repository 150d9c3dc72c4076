// The program's small HTTP client: fetches a text or a file from a web server
// into memory or onto disk through the system's proxy, asks for proxy
// credentials when a proxy demands them, and after a failed request refuses
// further requests for a while, so that an offline computer does not wait for
// one time-out after another. Also a plain online check.
#pragma once

#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TINetRequest;

// Only HTTP is carried out.
enum tProtocol : uint8_t { prHTML, prFTP };

// An optional check of received data; false refuses it.
using TCheckBlockEvent = std::function<bool(const char* Buffer, uint32_t BufferLen)>;

// Received bytes; a zero byte always follows the data.
class tFileBuffer : public TObject {
public:
    // Zero-filled.
    explicit tFileBuffer(uint32_t Size);

    char* Buffer() { return fBuffer.data(); }
    const char* Buffer() const { return fBuffer.constData(); }
    uint32_t BufferLen() const { return fBufferLen; }
    QByteArray Bytes() const { return fBuffer.left(qsizetype(fBufferLen)); }

private:
    QByteArray fBuffer;
    uint32_t fBufferLen;
};

// The received buffers, the newest current.
class tBufferList : public TObject {
public:
    tBufferList();
    ~tBufferList() override;

    // Appends a buffer of that size and makes it current.
    tFileBuffer* NewBuffer(uint32_t Size);
    // Frees every buffer, the last first.
    void Clear();
    // True when the current buffer holds the same bytes as the one before it;
    // then the current one is freed and the one before becomes current.
    bool Doublet();
    // nullptr when there is no current buffer.
    tFileBuffer* GetActBuffer() const;
    const char* GetBuffer() const;
    uint32_t GetBufferLen() const;
    // There is a current buffer and it holds data.
    bool GetBuffered() const;
    int32_t GetCount() const { return static_cast<int32_t>(fList.size()); }

private:
    int32_t fBufferNo = -1;
    std::vector<std::unique_ptr<tFileBuffer>> fList;
};

// Refuses requests for a time after a failed send. The block runs from the
// first failure; refused requests do not lengthen it.
class tInetBlocker : public TObject {
public:
    explicit tInetBlocker(int32_t BlockTimeSeconds);

    // Lifts a block whose time is over first.
    bool GetBlocked();
    // Records the time and the error when no block is in force; blocks.
    void BlockINetForAWhile(uint32_t LastError);
    uint32_t LastError() const { return fLastError; }

private:
    TDateTime fBlockTime;
    TDateTime fLastRequest = 0;
    bool fBlocked = false;
    uint32_t fLastError = 0;
};

// A download task: the address, target file, credentials and tracing, and
// after each operation the outcome (Status, ErrorMessage). No operation raises.
class tCustomINetDownload : public TObject {
public:
    tCustomINetDownload();
    ~tCustomINetDownload() override;
    tCustomINetDownload(const tCustomINetDownload&) = delete;
    tCustomINetDownload& operator=(const tCustomINetDownload&) = delete;

    virtual QString GetFileURL() const { return FFileURL; }
    virtual QString GetFileName() const { return FFileName; }
    // The file address; with tracing the version-check address with the file
    // and the installation's identifiers as query values.
    virtual QString GetTraceURL() const;
    // Fetches one response into a new buffer.
    virtual bool DownloadToBuffer(const QString& URL);

    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& Value) { FUserName = Value; }
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& Value) { FPassword = Value; }
    tProtocol Protocol() const { return FProtocol; }
    // The protocol stays prHTML.
    void SetProtocol(tProtocol Value);
    bool Trace() const { return FTrace; }
    void EnableTracing(const QString& BuildNo, const QString& SerialNo, const QString& Licence,
                       const QString& HardwareId);
    void DisableTracing() { FTrace = false; }

    // The last HTTP status, or the network error's code when no response came.
    uint32_t Status() const { return fStatus; }
    const QString& ErrorMessage() const { return fErrorMessage; }
    tBufferList& BufferList() { return *fBufferList; }
    const tBufferList& BufferList() const { return *fBufferList; }
    TCheckBlockEvent OnCheckBlock;
    // After each block of a file download: the bytes received so far and
    // the announced length (-1 when the server announces none).
    std::function<void(qint64 Received, qint64 Total)> OnProgress;
    // A request that transfers nothing for this long is given up.
    int32_t TimeOutMS() const { return FTimeOutMS; }
    void SetTimeOutMS(int32_t Value) { FTimeOutMS = Value; }

    // The parts of the address being fetched.
    const QString& URLHost() const { return FURLHost; }
    const QString& URLSite() const { return FURLSite; }
    int32_t URLPort() const { return FURLPort; }
    int32_t URLScheme() const { return FURLScheme; }
    // A second host text for callers; no download reads it.
    const QString& URLHost2() const { return FURLHost2; }
    void SetURLHost2(const QString& Value) { FURLHost2 = Value; }

    // Fetches GetTraceURL into the file GetFileName. True only when the whole
    // body was written; a failed download leaves an earlier file as it was.
    bool DownloadToFile();
    // Fetch GetTraceURL and fill the list: as a stream of that encoding, as
    // ANSI text up to the first zero byte, as UTF-16 up to the first zero.
    // The two text readers clear the list when the download fails.
    bool GetStringList(TStringList& List, TTextEncoding Encoding);
    bool GetANSIText(TStringList& List);
    bool GetUnicodeText(TStringList& List);
    // Reads a local file into a new buffer; false when missing or refused.
    bool LoadFile(const QString& FileName);
    // Writes the current buffer to GetFileName.
    bool SaveFile();

    // A read-only file is made writable; false with the reason when that fails.
    bool CheckFileReadOnly(const QString& FileName);
    bool CheckBlock(const char* Buffer, uint32_t Length);
    void InitFileURL(const QString& URL);
    // Shows "Connecting..." with the credentials; OK takes the entered ones.
    bool AskPassword();

protected:
    // Sends the request and waits for the response's head: true for a
    // status below 300. Requests are refused while the blocker blocks.
    bool Connect(std::unique_ptr<TINetRequest>& Request, const QString& URL,
                 const QString& AUserName, const QString& APassword, bool IsGet);
    bool DownloadToBufferHTML(const QString& URL);
    bool DownloadToFileHTML();

    bool FTrace = false;
    QString FFileURL;
    QString FUserName;
    QString FPassword;
    QString FURLHost;
    QString FURLSite;
    int32_t FURLPort = 80;
    int32_t FURLScheme = 0;
    tProtocol FProtocol = prHTML;
    QString FBuildNo;
    QString FHardwareId;
    QString FSerialNo;
    QString FLicense;
    uint32_t fStatus = 0;
    QString fErrorMessage;
    std::unique_ptr<tBufferList> fBufferList;
    QString FFileName;
    QString FURLHost2;
    int32_t FTimeOutMS = 30000;
};

class tINetDownload : public tCustomINetDownload {
public:
    void SetFileURL(const QString& Value) { FFileURL = Value; }
    void SetFileName(const QString& Value) { FFileName = Value; }
};

class tINetDownloadCDS : public tCustomINetDownload {
public:
    void SetFileURL(const QString& Value) { FFileURL = Value; }
    // Fetches GetTraceURL and loads the bytes into the data set; a failed
    // download leaves it alone.
    bool GetCDS(TClientDataSet& DataSet);
};

namespace GetINetFile {

// The receive area: buffer downloads of this size or more fail, file
// downloads stream in blocks of it.
inline constexpr uint32_t cBlockSize = 262144;
inline constexpr int32_t cBlockTimeSeconds = 30;
// The version-check address, a setting of the section "UpdateOptions".
inline constexpr const char16_t* cVersionCheckURLValue = u"VersionCheckURL";
inline constexpr const char16_t* cDefaultVersionCheckURL =
    u"https://download.fluvon.example/versionCheck.php";
QString VersionCheckURL();

// The one blocker of the process.
tInetBlocker& INetBlocker();
// The clock of the blocker (system time when empty), for tests.
void SetClock(std::function<TDateTime()> Clock);
TDateTime Now();

// Whether the computer is online: the system's network information when it
// knows, else whether a network interface other than loopback is up.
bool CheckINetConnection();

} // namespace GetINetFile
