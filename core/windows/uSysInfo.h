// The system-information object: a description of the operating system,
// the user's rights, the locale, the host's address and the hardware,
// gathered once on demand; the network probes (name resolution, ping, port
// test); and the version record of a program file.
#pragma once

#include <QString>

#include <cstdint>

enum tWinVersion : uint8_t {
    WinNa,
    Win95,
    Win98,
    WinME,
    NT351,
    NT40,
    Win2000,
    WinXP,
    Win2003,
    WinVista,
    Win2008,
    Win2008R2,
    Win7,
    Win8
};
enum tWinProduct : uint8_t { NTNa, NTWork, NTDomain, NTServer };

class tSystemInfo {
public:
    tSystemInfo() = default;
    virtual ~tSystemInfo() = default;

    // The data is gathered again on the next read.
    void Refresh() { fUpToDate = false; }
    // Whether gathering has run since creation or the last Refresh (no gathering).
    bool UpToDate() const { return fUpToDate; }
    // Read without gathering: whether the last gathering succeeded.
    bool InitializedFlag() const { return fInitialized; }

    bool Initialized();
    bool UserIsAdmin();
    bool Is64Win();
    bool DEP();
    QString WindowsVersion();
    QString WindowsVersionText();
    QString WindowsArchitecture();
    QString WindowsSPText();
    QString WindowsFullInfo();
    QString FLUVONVersions();
    QString DevToolVersions();
    QString MSOVersions();
    QString WindowsProductText();
    int32_t WinVersionMajor();
    int32_t WinVersionMinor();
    int32_t ServicePack();
    int32_t DEPPolicy();
    int32_t Locale();
    int32_t OSLanguage();
    bool RemoteSession();
    bool MultiUserTerminalServer();
    bool TerminalServerSession();
    // Not gathered first.
    QString HardwareInfos() const { return FHardwareInfos; }
    QString IPHostName() const { return fIPHostName; }
    QString IPAddress() const { return fIPAddress; }
    QString IPError() const { return fIPError; }

    // The host's own name and its first IPv4 address; false with an error
    // text when the name cannot be read or resolved.
    bool GetIPFromHost(QString& HostName, QString& Address, QString& Error);
    // Lower-cased and right-trimmed; an address stays itself, a name is
    // resolved to its first IPv4 address.
    static bool GetIPFromName(const QString& HostName, QString& Address);
    // The input when the part before a zone suffix ("%...") is an IPv6
    // address; empty otherwise.
    static QString CheckIPv6Address(const QString& Address);
    // There is no WebView2 runtime here: empty and false.
    static QString GetWebView2() { return {}; }
    static bool Webview2Installed() { return false; }
    // Pings the address Retries times (ping, one packet each); the exit
    // status of the last attempt (0: answered), -1 for no attempt.
    int32_t Ping(const QString& Address, int32_t Retries, int32_t BufferSize,
                 int32_t& PacketsReceived);
    // Whether a TCP connection to the host's port succeeds (IPv4 first,
    // then IPv6); the socket's error text otherwise.
    bool IsPortActive(int32_t Port, const QString& Host, QString& Error);

private:
    void Gather();
    void CheckUpToDate() {
        if (!fUpToDate) Gather();
    }

    bool fInitialized = false;
    bool fUpToDate = false;
    bool fUserIsAdmin = false;
    bool fIs64BitWin = false;
    QString fWindowsVersionText;
    QString fWindowsArchitecture;
    QString fWindowsSPText;
    QString fWindowsVersion;
    QString FWindowsFullInfo;
    int32_t fWinVersionMajor = -1;
    int32_t fWinVersionMinor = -1;
    int32_t fServicePack = -1;
    bool fDEP = false;
    int32_t fDEPPolicy = -1;
    int32_t fLocale = -1;
    int32_t fOSLanguage = -1;
    tWinProduct fWindowsProduct = NTNa;
    QString fIPHostName;
    QString fIPAddress;
    QString fIPError;
    bool fMultiUserTerminalServer = false;
    bool fRemoteSession = false;
    QString FFLUVONVersions;
    QString FDevToolVersions;
    QString FHardwareInfos;
    QString FMSOVersions;
};

// The version record of a program file (empty name: the running program).
class TFileVersionInfo {
public:
    explicit TFileVersionInfo(const QString& FileName = {});
    bool IsBetaVersion() const { return FIsBetaVersion; }
    bool IsDebugVersion() const { return FIsDebugVersion; }
    bool IsPrivateVersion() const { return FIsPrivateVersion; }
    bool IsSpecialVersion() const { return FIsSpecialVersion; }
    const QString& VersionString() const { return FVersionString; }

private:
    bool FIsBetaVersion = false;
    bool FIsDebugVersion = false;
    bool FIsPrivateVersion = false;
    bool FIsSpecialVersion = false;
    QString FVersionString;
};

namespace uSysInfo {

// The shared object, made when the library is loaded.
tSystemInfo* FLUVONSystemInfo();

// The parts the summary shows, read from the system each time.
// /etc/os-release: PRETTY_NAME (or NAME and VERSION), else the platform's name.
QString OSName();
QString OSArchitecture();
// The operating-system line: name, a blank, the architecture.
QString OSLine();
// The installation day as a short date of the program's format; empty when unknown.
QString InstallDate();
// The user's locale as a hexadecimal identifier text ("0407") and the
// system's language as a decimal one ("1031"); empty when unknown.
QString LocaleCode();
QString OSLanguageCode();
// The session runs over a remote login (ssh).
bool IsRemoteSession();
// Processor name ("@ frequency" moved to the front), cleaned.
QString ProcessorName();
// The board maker, cleaned; empty when the firmware does not tell.
QString BoardManufacturer();
// Total physical memory in bytes; -1 when unknown.
int64_t TotalMemory();
// Two blanks to one, "Corporation", "Inc.", "(R)", "(TM)" removed, " CPU " to " ", trimmed.
QString CleanHardwareText(const QString& S);
// Overrides of the files read, for tests (empty: the system's own).
void SetOSReleaseFile(const QString& FileName);
void SetProcFolder(const QString& Folder);

} // namespace uSysInfo
