/*
 * Gathers facts about the computer into short texts and passes the complete report on to a viewer
 * or the mail program. The Add functions read the values and give them to one TSummary, which
 * alone decides on separators, captions and colours; the address list is built apart from it.
 * CompleteSummary joins three of the kinds and the module list into lines, and both
 * CreateSysInfoTxt and CreateSysInfoMail write those lines through SaveLines. Values that are
 * empty drop out on the way, so callers need not test them.
 */
#include "core/windows/SysSummary.h"

#include "base/forms/YRKProcs.h"
#include "base/hostedservice/uOutlook.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DateUtils.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "core/windows/Fluvon.SysInfos.InstalledSoftwareCache.h"
#include "core/windows/uDGVMUtils.h"
#include "core/windows/uSysInfo.h"
#include "core/windows/uSystemProbes.h"
#include "core/windows/uVistaUAC.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <link.h>

namespace SysSummary {

namespace {

// Font colours taken in turn, one per value written. TSummary::Add wraps its index at 4, so a
// change in the number of colours must be made there too.
const char* const cColours[] = {"#333377", "#666666", "#337733", "#773333"};

// How a value joins the text before it: plNewLine begins a new entry, plFirst follows after a
// blank, the other two also wrap the value in their signs.
enum TPlacement : uint8_t { plFirst, plNewLine, plParentheses, plBrackets };

// Builds one summary from left to right. S is the text so far, and whether it is empty decides if
// a separator is due.
class TSummary {
public:
    TSummary(bool Html, bool Lines, int32_t Width) : fHtml(Html), fLines(Lines), fWidth(Width) {}

    // With Lines off, "A" followed by "B" as plNewLine gives "A; B", and as plBrackets "A [B]".
    // With Lines on, plNewLine breaks the line and puts the padded Caption before the value.
    // ShortName is used only with Lines off, Caption only with Lines on.
    void Add(const QString& Value, const QString& ShortName, const QString& Caption,
             const QString& Suffix, TPlacement Placement) {
        if (Value.isEmpty()) return;
        // Nothing is set before the very first value, so when leading values are empty the text
        // does not begin with a separator.
        if (Placement == plNewLine && !S.isEmpty())
            S += fLines ? (fHtml ? QStringLiteral("<br>") : QStringLiteral("\r\n"))
                        : QStringLiteral(";");
        // A line break needs no blank after it, but the ";" of the one-line form does.
        if (!S.isEmpty() && !(Placement == plNewLine && fLines)) S += u' ';
        if (Placement == plParentheses) S += u'(';
        if (Placement == plBrackets) S += u'[';
        // The font tag opens after the bracket and closes before it, so the brackets keep the
        // surrounding colour.
        if (fHtml)
            S += QStringLiteral("<font color=\"%1\">").arg(QLatin1String(cColours[fColour]));
        if (fLines) {
            if (!Caption.isEmpty()) S += StrFunc::FillWithBlanks(Caption, fWidth, true);
        } else if (!ShortName.isEmpty())
            S += ShortName + u' ';
        S += Value;
        if (!Suffix.isEmpty()) S += u' ' + Suffix;
        if (fHtml) S += QStringLiteral("</font>");
        if (Placement == plParentheses) S += u')';
        if (Placement == plBrackets) S += u']';
        // Moves on only for values really written; an empty one returns above and uses up no
        // colour.
        fColour = (fColour + 1) % 4;
    }
    bool Lines() const { return fLines; }

    QString S;

private:
    bool fHtml;
    bool fLines;
    int32_t fWidth;
    int32_t fColour = 0;
};

// Gives for instance "No Admin (limited access) / Remote". An elevation type outside the three
// cases adds no remark.
QString AccessText() {
    QString text = uVistaUAC::IsWindowsAdmin() ? QString() : QStringLiteral("No ");
    text += QStringLiteral("Admin");
    switch (uVistaUAC::GetTokenElevationType()) {
    case TokenElevationTypeDefault:
        text += QStringLiteral(" (default access)");
        break;
    case TokenElevationTypeFull:
        text += QStringLiteral(" (full access)");
        break;
    case TokenElevationTypeLimited:
        text += QStringLiteral(" (limited access)");
        break;
    default:
        break;
    }
    return text + QStringLiteral(" / ") +
           (uSysInfo::IsRemoteSession() ? QStringLiteral("Remote") : QStringLiteral("Locale"));
}

void AddOS(TSummary& S) {
    S.Add(uSysInfo::OSLine(), {}, QStringLiteral("Operating System"), {}, plFirst);
    // With lines the date gets an entry of its own; in the one-line form it follows the system's
    // name in brackets.
    S.Add(uSysInfo::InstallDate(), {}, QStringLiteral("Installed"), {},
          S.Lines() ? plNewLine : plBrackets);
    if (QString vm; uDGVMUtils::IsRunningVM(&vm))
        S.Add(vm, {}, QStringLiteral("Virtual"), {}, S.Lines() ? plNewLine : plParentheses);
    const QString locale = uSystemProbes::LocaleText(uSysInfo::LocaleCode());
    const QString language = uSystemProbes::LocaleText(uSysInfo::OSLanguageCode());
    // One of the two is enough for the entry, and the slash then stays beside the empty half.
    // Without this test two empty texts would still give " / ", which Add would not leave out.
    if (!locale.isEmpty() || !language.isEmpty())
        S.Add(locale + QStringLiteral(" / ") + language, {}, QStringLiteral("Language"), {},
              plNewLine);
    S.Add(AccessText(), {}, QStringLiteral("Access"), {}, plNewLine);
}

// The versions of the installed packages whose names begin with one of the
// prefixes, per prefix joined by ", ".
QString ProductVersions(const QStringList& Prefixes) {
    TInstalledSoftwareCache* cache =
        Fluvon::SysInfos::InstalledSoftwareCache::InstalledSoftwareCache();
    // One element per prefix that found something, so the result follows the order of Prefixes and
    // not that of the installed packages.
    QStringList results;
    for (const QString& prefix : Prefixes) {
        QString gathered;
        for (int32_t i = 0; i < cache->GetCount(); ++i) {
            const QString name = cache->GetName(i);
            if (!name.startsWith(prefix, Qt::CaseInsensitive) ||
                gathered.contains(name, Qt::CaseInsensitive))
                continue;
            if (!gathered.isEmpty()) gathered += QStringLiteral(", ");
            gathered += cache->GetVersion(i);
        }
        if (!gathered.isEmpty()) results << gathered;
    }
    return results.join(QStringLiteral(", "));
}

void AddSoftware(TSummary& S) {
    S.Add(ProductVersions({QStringLiteral("Acrobat Reader"), QStringLiteral("Adobe Reader"),
                           QStringLiteral("Adobe Acrobat Reader")}),
          QStringLiteral("AR"), QStringLiteral("Adobe Reader"), {}, plNewLine);
    QStringList programs, clients;
    // Counts down because ProductVersions keeps the order of the prefixes: the highest number, 20,
    // comes first and 5 last, 16 prefixes in each list.
    for (int n = 20; n >= 5; --n) {
        programs << QStringLiteral("FLUVON %1").arg(n);
        clients << QStringLiteral("FLUVON %1 Client").arg(n);
    }
    S.Add(ProductVersions(programs), QStringLiteral("FLUVON"), QStringLiteral("FLUVON"), {},
          plNewLine);
    S.Add(ProductVersions(clients), QStringLiteral("Client"), QStringLiteral("FLUVON Client"), {},
          plNewLine);
}

void AddHardware(TSummary& S) {
    S.Add(uSysInfo::BoardManufacturer(), {}, QStringLiteral("Manufacturer"), {}, plFirst);
    S.Add(uSysInfo::ProcessorName(), {}, QStringLiteral("Processor"), {}, plNewLine);
    S.Add(uSystemProbes::BytesText(uSysInfo::TotalMemory(), true), {}, QStringLiteral("RAM"),
          QStringLiteral("RAM"), plNewLine);
}

// Decides by the file system first and asks the kernel about the device only when that says
// nothing. The order matters: network and memory file systems have no disk to look up and would
// end as "Festplatte".
QString DriveType(const QStorageInfo& Volume) {
    const QByteArray type = Volume.fileSystemType().toLower();
    if (type.isEmpty()) return QStringLiteral("unbekannt");
    // The prefix test for "nfs" also takes "nfs4".
    if (type.startsWith("nfs") || type == "cifs" || type == "smb3" || type == "smbfs" ||
        type.startsWith("fuse.sshfs") || type == "9p")
        return QStringLiteral("Netzwerk");
    if (type == "iso9660" || type == "udf") return QStringLiteral("CD-ROM/DVD");
    if (type == "tmpfs" || type == "ramfs") return QStringLiteral("RAM Disk");
    // A device the kernel marks removable (USB sticks, card readers).
    const QString device = QFileInfo(QString::fromLocal8Bit(Volume.device())).fileName();
    if (!device.isEmpty()) {
        // The removable mark belongs to the whole disk, not to a partition, so characters are cut
        // from the end until a block device of that name exists: "sdb1" becomes "sdb", and
        // "nvme0n1p2" becomes "nvme0n1".
        QString block = device;
        while (!block.isEmpty() && !QFileInfo::exists(QStringLiteral("/sys/block/") + block))
            block.chop(1);
        QFile removable(QStringLiteral("/sys/block/") + block + QStringLiteral("/removable"));
        // The name is empty when no block device matched; such a volume counts as a fixed disk, as
        // does one whose mark cannot be read.
        if (!block.isEmpty() && removable.open(QIODevice::ReadOnly) &&
            removable.read(1) == "1")
            return QStringLiteral("Wechselmedium");
    }
    return QStringLiteral("Festplatte");
}

void AddDrives(TSummary& S) {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        // The sizes of a volume that is not ready stay empty, but its type is still shown.
        const bool ready = volume.isReady();
        S.Add(QStringLiteral("%1 / %2 (%3)")
                  .arg(ready ? uSystemProbes::BytesText(volume.bytesAvailable(), true) : QString(),
                       ready ? uSystemProbes::BytesText(volume.bytesTotal(), true) : QString(),
                       DriveType(volume)),
              volume.rootPath(), {}, {}, plNewLine);
    }
}

// The IPv4 addresses the computer's own name resolves to, joined by commas. The lookup blocks the
// calling thread until it is answered or fails.
QString LocalIPs() {
    QStringList addresses;
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !addresses.contains(a.toString()))
            addresses << a.toString();
    // Only when the name gives no IPv4 address are the network interfaces asked, without loopback.
    if (addresses.isEmpty())
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                addresses << a.toString();
    return addresses.join(u',');
}

void AddPrinters(TSummary& S) {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (int i = 0; i < printers.size(); ++i)
        S.Add(printers[i], {}, QStringLiteral("Printer %1").arg(i + 1), {}, plNewLine);
}

// The title also has to work before an application object exists or when it has no name; "FLUVON"
// then stands in.
QString ApplicationTitle() {
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return name.isEmpty() ? QStringLiteral("FLUVON") : name;
}

} // namespace

// An exception ends only the gathering: values added before it are returned, and those that would
// have followed in the same kind are missing.
QString SysSummary(TESysSummaryKind Kind, bool Html, bool Lines, int32_t Width) {
    TSummary summary(Html, Lines, Width);
    try {
        switch (Kind) {
        case sskOS:
            AddOS(summary);
            break;
        case sskSoftware:
            AddSoftware(summary);
            break;
        case sskHardware:
            AddHardware(summary);
            break;
        case sskDrives:
            AddDrives(summary);
            break;
        case sskLocalIPs:
            // Returned as it is: Html, Lines and Width have no effect on the addresses.
            return LocalIPs();
        case sskPrinters:
            AddPrinters(summary);
            break;
        default:
            return {};
        }
    } catch (...) {
        // A probe that fails leaves its value out; the summary never raises.
    }
    return summary.S;
}

QStringList ModuleLines() {
    QStringList files;
    // The callback is a plain function pointer and can capture nothing, so the list travels
    // through the Data argument. Returning 0 goes on to the next module; any other value would end
    // the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* Info, size_t, void* Data) {
            auto* list = static_cast<QStringList*>(Data);
            const QString name = QString::fromLocal8Bit(Info->dlpi_name);
            // The first entry, without a name, is the program itself; the
            // kernel's virtual library has no file.
            if (list->isEmpty() && name.isEmpty())
                list->append(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                          : QFileInfo(QStringLiteral("/proc/self/exe"))
                                                                .symLinkTarget());
            else if (!name.isEmpty() && QFileInfo::exists(name))
                list->append(QFileInfo(name).absoluteFilePath());
            return 0;
        },
        &files);
    const QString folder = QCoreApplication::instance()
                               ? QDir(QCoreApplication::applicationDirPath()).absolutePath()
                               : QString();
    QStringList lines;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // With the program in "/opt/app", "/opt/app/libx.so" is shown as "libx.so", while a
        // library from another folder keeps its full path. Without an application object the
        // folder is empty and full paths are shown throughout.
        const QString shown =
            !folder.isEmpty() && info.absolutePath() == folder ? info.fileName() : file;
        QString product, version, shortBuild, comments;
        YRKProcs::GetVersionInfo(file, product, version, shortBuild, comments);
        lines << StrFunc::FillWithBlanks(shown, 50, false) + u' ' + version + u' ' + comments;
    }
    return lines;
}

QStringList CompleteSummary() {
    const TFileVersionInfo version;
    QStringList lines;
    lines << StrFunc::ASCIIUnderline(ApplicationTitle() +
                                     (version.IsBetaVersion() ? QStringLiteral(" (beta!)") : QString()) +
                                     QStringLiteral(" v") + version.VersionString());
    // A blank line, the underlined caption, then the whole summary as one element that may itself
    // hold several lines. Its inner breaks are CR LF, the same that SaveLines puts after each
    // element.
    const auto section = [&lines](const char* Caption, TESysSummaryKind Kind) {
        lines << QString() << StrFunc::ASCIIUnderline(QLatin1String(Caption))
              << SysSummary(Kind, false, true, 26);
    };
    section("Operating system:", sskOS);
    section("Software:", sskSoftware);
    section("Hardware:", sskHardware);
    lines << QString() << StrFunc::ASCIIUnderline(QStringLiteral("Modules:"));
    lines << ModuleLines();
    return lines;
}

// Nothing appears under FileName until the commit, so a failed write leaves an earlier file
// untouched.
bool SaveLines(const QStringList& Lines, const QString& FileName) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : Lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    // QSaveFile remembers a failed write and then refuses the commit, so the single writes need no
    // check.
    return file.commit();
}

QString CreateSysInfoTxt(const QString& FileName) {
    const QString name = FileName.isEmpty()
                             ? StrFunc::FQTempFileName(QStringLiteral("FQSysSummary"), QStringLiteral("txt"))
                             : FileName;
    // The file must be complete before it is opened. When it cannot be written nothing is opened,
    // and the empty result tells the caller.
    if (name.isEmpty() || !SaveLines(CompleteSummary(), name)) return {};
    YRKProcs::ShellExecEx(name, {}, QStringLiteral("open"));
    return name;
}

void CreateSysInfoMail(const QString& Subject, const QString& AttachmentFile,
                       const QString& AttachmentName, const QString& Recipient) {
    // The time is added to a given subject as well as to the default one.
    const QString subject =
        (Subject.isEmpty() ? QStringLiteral("Get support for ") + ApplicationTitle() : Subject) +
        QStringLiteral(" (") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) +
        u')';
    const QStringList lines = CompleteSummary();
    // Two parallel lists: the name at an index is what the mail shows for the file at that index,
    // so both must grow together.
    QStringList files, names;
    if (!AttachmentFile.isEmpty()) {
        files << AttachmentFile;
        names << (AttachmentName.isEmpty() ? QFileInfo(AttachmentFile).fileName() : AttachmentName);
    }
    // The mail program gets the file under the name the mail shows, in a
    // folder of the user alone.
    const QString summary = BasicProc::MailAttachmentFile(QStringLiteral("SysSummary.txt"));
    QString message;
    uint32_t code = 0;
    if (!summary.isEmpty() && SaveLines(lines, summary)) {
        files << summary;
        names << QStringLiteral("SysSummary.txt");
        // Ends here when the mail was handed over, and also after a failure other than
        // cMapiNotSupported. Only that code, or a summary that could not be written above, leads
        // to the local file.
        if (uOutlook::SendMailLowLevel(subject, QStringLiteral("Put your message here ...\r\n\r\n"),
                                       Recipient, {}, {}, files, names, message, code, {}) ||
            code != uOutlook::cMapiNotSupported)
            return;
    }
    // No mail program: the summary beside the program, opened.
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FQSysSummary.txt"));
    if (SaveLines(lines, local)) YRKProcs::ShellExecEx(local, {}, QStringLiteral("open"));
}

} // namespace SysSummary
