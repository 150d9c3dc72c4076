#include "core/windows/uSysInfo.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/WinLCID.h"
#include "core/windows/Fluvon.SysInfos.InstalledSoftwareCache.h"
#include "core/windows/uDGVMUtils.h"
#include "core/windows/uSystemProbes.h"
#include "core/windows/uVistaUAC.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTcpSocket>

#include <memory>

namespace uSysInfo {

namespace {

QString& OSReleaseFile() {
    static QString file;
    return file;
}

QString& ProcFolder() {
    static QString folder = QStringLiteral("/proc");
    return folder;
}

// KEY=value lines with optional quotes (os-release, locale files).
QString ValueOfAssignment(const QString& FileName, const QString& Key) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(Key + u'=')) continue;
        QString value = line.mid(Key.size() + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QString OSRelease(const QString& Key) {
    if (!OSReleaseFile().isEmpty()) return ValueOfAssignment(OSReleaseFile(), Key);
    const QString value = ValueOfAssignment(QStringLiteral("/etc/os-release"), Key);
    return value.isEmpty() ? ValueOfAssignment(QStringLiteral("/usr/lib/os-release"), Key) : value;
}

// The value after "Key:" of the first line that has it (cpuinfo, meminfo).
QString ProcValue(const QString& File, const QString& Key) {
    QFile file(QDir(ProcFolder()).filePath(File));
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const int colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QString Dmi(const char* Name) {
    QFile file(QDir(uDGVMUtils::DMIFolder()).filePath(QString::fromLatin1(Name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

// The culture name of a locale setting ("de_DE.UTF-8" -> "de_DE").
uint32_t LCIDOfLocaleSetting(const QString& Setting) {
    QString name = Setting;
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    name = name.left(name.indexOf(u'@') < 0 ? name.size() : name.indexOf(u'@'));
    return WinLCID::NameToLCID(name);
}

} // namespace

void SetOSReleaseFile(const QString& FileName) {
    OSReleaseFile() = FileName;
}

void SetProcFolder(const QString& Folder) {
    ProcFolder() = Folder.isEmpty() ? QStringLiteral("/proc") : Folder;
}

tSystemInfo* FLUVONSystemInfo() {
    static const std::unique_ptr<tSystemInfo> info = std::make_unique<tSystemInfo>();
    return info.get();
}

QString OSName() {
    QString name = OSRelease(QStringLiteral("PRETTY_NAME"));
    if (name.isEmpty())
        name = (OSRelease(QStringLiteral("NAME")) + u' ' + OSRelease(QStringLiteral("VERSION")))
                   .trimmed();
    if (name.isEmpty()) name = QSysInfo::prettyProductName();
    return name.trimmed();
}

QString OSArchitecture() {
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"))
               ? QStringLiteral("64-Bit")
               : QStringLiteral("32-Bit");
}

QString OSLine() {
    return (OSName() + u' ' + OSArchitecture()).trimmed();
}

QString InstallDate() {
    // The installer's log folder is written once, when the system is set up;
    // else the birth of the machine's identity file.
    QDateTime when = QFileInfo(QStringLiteral("/var/log/installer")).lastModified();
    if (!when.isValid()) when = QFileInfo(QStringLiteral("/etc/machine-id")).birthTime();
    if (!when.isValid()) return {};
    const QDate day = when.date();
    TDateTime value = 0;
    if (!Rtl::TryEncodeDate(day.year(), day.month(), day.day(), value)) return {};
    return Rtl::DateToStr(value);
}

QString LocaleCode() {
    const uint32_t lcid = WinLCID::UserDefaultLCID();
    return lcid == 0 ? QString() : QStringLiteral("%1").arg(lcid, 4, 16, QLatin1Char('0')).toUpper();
}

QString OSLanguageCode() {
    uint32_t lcid = 0;
    for (const char* file : {"/etc/default/locale", "/etc/locale.conf"}) {
        lcid = LCIDOfLocaleSetting(ValueOfAssignment(QString::fromLatin1(file), QStringLiteral("LANG")));
        if (lcid != 0) break;
    }
    if (lcid == 0) lcid = WinLCID::UserDefaultLCID();
    return lcid == 0 ? QString() : QString::number(lcid);
}

bool IsRemoteSession() {
    return !qEnvironmentVariableIsEmpty("SSH_CONNECTION") ||
           !qEnvironmentVariableIsEmpty("SSH_CLIENT");
}

QString CleanHardwareText(const QString& S) {
    QString result = S;
    while (result.contains(QLatin1String("  ")))
        result.replace(QLatin1String("  "), QLatin1String(" "));
    result.remove(QStringLiteral("Corporation"));
    result.remove(QStringLiteral("Inc."));
    result.replace(QLatin1String(" CPU "), QLatin1String(" "));
    result.remove(QStringLiteral("(R)"));
    result.remove(QStringLiteral("(TM)"));
    return result.trimmed();
}

QString ProcessorName() {
    QString name = ProcValue(QStringLiteral("cpuinfo"), QStringLiteral("model name"));
    if (name.isEmpty()) name = ProcValue(QStringLiteral("cpuinfo"), QStringLiteral("Processor"));
    if (name.isEmpty()) name = ProcValue(QStringLiteral("cpuinfo"), QStringLiteral("cpu model"));
    if (const int at = name.indexOf(u'@'); at >= 0)
        name = name.mid(at + 1).trimmed() + u' ' + name.left(at).trimmed();
    return CleanHardwareText(name);
}

QString BoardManufacturer() {
    return CleanHardwareText(Dmi("board_vendor"));
}

int64_t TotalMemory() {
    const QString text = ProcValue(QStringLiteral("meminfo"), QStringLiteral("MemTotal"));
    bool ok = false;
    const int64_t kB = text.section(u' ', 0, 0).toLongLong(&ok);
    return ok ? kB * 1024 : -1;
}

} // namespace uSysInfo

using namespace uSysInfo;

void tSystemInfo::Gather() {
    *this = tSystemInfo();
    fUpToDate = true;
    try {
        fUserIsAdmin = uVistaUAC::IsWindowsAdmin();
        // A 32-bit program on a 64-bit system.
        fIs64BitWin = QSysInfo::buildCpuArchitecture() != QSysInfo::currentCpuArchitecture() &&
                      QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
        fInitialized = true;
        GetIPFromHost(fIPHostName, fIPAddress, fIPError);
        fWindowsProduct = NTWork;
        fRemoteSession = IsRemoteSession();
        fWindowsVersion = OSRelease(QStringLiteral("VERSION_ID"));
        if (fWindowsVersion.isEmpty()) fWindowsVersion = QSysInfo::productVersion();
        fWindowsArchitecture = OSArchitecture();
        fWindowsVersionText = OSName();
        FWindowsFullInfo = OSLine();
        if (const QString day = InstallDate(); !day.isEmpty())
            FWindowsFullInfo += QStringLiteral(" [") + day + u']';
        if (QString vm; uDGVMUtils::IsRunningVM(&vm))
            FWindowsFullInfo += QStringLiteral(" (") + vm + u')';
        TInstalledSoftwareCache* cache =
            Fluvon::SysInfos::InstalledSoftwareCache::InstalledSoftwareCache();
        QStringList versions;
        for (int32_t i = 0; i < cache->GetCount(); ++i)
            if (cache->GetName(i).contains(QLatin1String("FLUVON"), Qt::CaseInsensitive))
                versions << cache->GetVersion(i);
        FFLUVONVersions = versions.isEmpty() ? QStringLiteral("None") : versions.join(u", ");
        QStringList hardware;
        if (const QString board = BoardManufacturer(); !board.isEmpty())
            hardware << board + QStringLiteral(" Board");
        if (const QString cpu = ProcessorName(); !cpu.isEmpty()) hardware << cpu;
        if (const int64_t memory = TotalMemory(); memory >= 0)
            hardware << uSystemProbes::BytesText(memory, true) + QStringLiteral(" RAM");
        FHardwareInfos = hardware.join(QStringLiteral("; "));
        bool ok = false;
        if (const int32_t v = LocaleCode().toInt(&ok, 10); ok) fLocale = v;
        if (const int32_t v = OSLanguageCode().toInt(&ok, 10); ok) fOSLanguage = v;
        fServicePack = 0;
        const QStringList parts = fWindowsVersion.split(u'.');
        fWinVersionMajor = parts.value(0).toInt(&ok);
        if (!ok) fWinVersionMajor = -1;
        fWinVersionMinor = parts.size() > 1 ? parts[1].toInt(&ok) : 0;
        if (!ok) fWinVersionMinor = -1;
    } catch (...) {
        fInitialized = false;
    }
}

bool tSystemInfo::Initialized() {
    CheckUpToDate();
    return fInitialized;
}
#define FQ_GATHERED(Type, Name, Field, Default)                                                    \
    Type tSystemInfo::Name() {                                                                     \
        CheckUpToDate();                                                                           \
        return fInitialized ? Field : Default;                                                     \
    }
FQ_GATHERED(bool, UserIsAdmin, fUserIsAdmin, false)
FQ_GATHERED(bool, Is64Win, fIs64BitWin, false)
FQ_GATHERED(bool, DEP, fDEP, false)
FQ_GATHERED(QString, WindowsVersion, fWindowsVersion, QString())
FQ_GATHERED(QString, WindowsVersionText, fWindowsVersionText, QString())
FQ_GATHERED(QString, WindowsArchitecture, fWindowsArchitecture, QString())
FQ_GATHERED(QString, WindowsSPText, fWindowsSPText, QString())
FQ_GATHERED(QString, WindowsFullInfo, FWindowsFullInfo, QString())
FQ_GATHERED(QString, FLUVONVersions, FFLUVONVersions, QString())
FQ_GATHERED(QString, DevToolVersions, FDevToolVersions, QString())
FQ_GATHERED(QString, MSOVersions, FMSOVersions, QString())
FQ_GATHERED(int32_t, WinVersionMajor, fWinVersionMajor, -1)
FQ_GATHERED(int32_t, WinVersionMinor, fWinVersionMinor, -1)
FQ_GATHERED(int32_t, ServicePack, fServicePack, -1)
FQ_GATHERED(int32_t, DEPPolicy, fDEPPolicy, -1)
FQ_GATHERED(int32_t, Locale, fLocale, -1)
FQ_GATHERED(int32_t, OSLanguage, fOSLanguage, -1)
#undef FQ_GATHERED

bool tSystemInfo::RemoteSession() {
    CheckUpToDate();
    return fRemoteSession;
}

bool tSystemInfo::MultiUserTerminalServer() {
    CheckUpToDate();
    return fMultiUserTerminalServer;
}

bool tSystemInfo::TerminalServerSession() {
    CheckUpToDate();
    return fInitialized && fMultiUserTerminalServer && fRemoteSession;
}

QString tSystemInfo::WindowsProductText() {
    CheckUpToDate();
    if (!fInitialized) return {};
    static const char* const cTexts[] = {"", "Workstation", "Domain Controller", "Server"};
    return QLatin1String(cTexts[fWindowsProduct]);
}

bool tSystemInfo::GetIPFromHost(QString& HostName, QString& Address, QString& Error) {
    Error.clear();
    Address.clear();
    HostName = QHostInfo::localHostName();
    if (HostName.isEmpty()) return false;
    const QHostInfo info = QHostInfo::fromName(HostName);
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            Address = a.toString();
            return true;
        }
    Error = info.error() != QHostInfo::NoError ? info.errorString() : QString();
    return false;
}

bool tSystemInfo::GetIPFromName(const QString& HostName, QString& Address) {
    QString name = HostName.toLower();
    while (name.endsWith(u' '))
        name.chop(1);
    if (QHostAddress parsed; parsed.setAddress(name)) {
        Address = name;
        return true;
    }
    if (name.isEmpty()) return false;
    const QHostInfo info = QHostInfo::fromName(name);
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            Address = a.toString();
            return true;
        }
    return false;
}

QString tSystemInfo::CheckIPv6Address(const QString& Address) {
    const int zone = Address.indexOf(u'%');
    const QString bare = zone < 0 ? Address : Address.left(zone);
    QHostAddress parsed;
    if (!parsed.setAddress(bare) || parsed.protocol() != QAbstractSocket::IPv6Protocol) return {};
    return Address;
}

int32_t tSystemInfo::Ping(const QString& Address, int32_t Retries, int32_t BufferSize,
                          int32_t& PacketsReceived) {
    PacketsReceived = 0;
    if (Retries <= 0) return -1;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ping"));
    if (program.isEmpty()) throw Exception(QStringLiteral("ping is not installed"));
    int32_t status = -1;
    for (int32_t i = 0; i < Retries; ++i) {
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        // "--" ends the options: the address is never read as one.
        process.start(program, {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"),
                                QStringLiteral("-W"), QStringLiteral("5"), QStringLiteral("-s"),
                                QString::number(std::max(BufferSize, 0)), QStringLiteral("--"),
                                Address});
        if (!process.waitForStarted() || !process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            status = -1;
            continue;
        }
        status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        if (status == 0) ++PacketsReceived;
    }
    return status;
}

bool tSystemInfo::IsPortActive(int32_t Port, const QString& Host, QString& Error) {
    Error.clear();
    if (Port <= 0 || Port > 65535) {
        Error = QStringLiteral("Invalid port %1").arg(Port);
        return false;
    }
    const auto attempt = [&](QAbstractSocket::NetworkLayerProtocol Protocol, QString& Text) {
        QTcpSocket socket;
        socket.connectToHost(Host, quint16(Port), QIODevice::ReadWrite, Protocol);
        if (socket.waitForConnected(10000)) {
            socket.disconnectFromHost();
            return true;
        }
        Text = socket.errorString();
        socket.abort();
        return false;
    };
    QString second;
    if (CheckIPv6Address(Host).isEmpty() && attempt(QAbstractSocket::IPv4Protocol, Error))
        return true;
    if (attempt(QAbstractSocket::IPv6Protocol, second)) {
        Error.clear();
        return true;
    }
    if (Error.isEmpty()) Error = second;
    return false;
}

TFileVersionInfo::TFileVersionInfo(const QString& FileName) {
    const QString file = FileName.isEmpty() && QCoreApplication::instance()
                             ? QCoreApplication::applicationFilePath()
                             : FileName;
    QString product, version, shortBuild, comments;
    if (YRKProcs::GetVersionInfo(file, product, version, shortBuild, comments))
        FVersionString = version;
}

namespace {
// The shared object exists from the loading of the library on.
[[maybe_unused]] const tSystemInfo* const cSharedSystemInfo = uSysInfo::FLUVONSystemInfo();
} // namespace
