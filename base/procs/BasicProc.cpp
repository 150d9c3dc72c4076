#include "base/procs/BasicProc.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/VCLFunc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/UWebBrowserWrapper.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFunc.h"

#include <QCoreApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QWidget>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace BasicProc {

namespace {

constinit const TResourceString rsWindowsfehler{u"rsWindowsfehler", u"Windowsfehler"};
constinit const TResourceString rsNoSimpleMapi{
    u"rsNoSimpleMapi", u"Your e-mail client does not support Windows Simple Mail API (MAPI) or is "
                       u"not installed correctly."};
constinit const TResourceString rsSimpleMapiClients{
    u"rsSimpleMapiClients",
    u"Simple MAPI-enabled e-mail clients are for example MS Outlook or Mozzila Thunderbird."};
constinit const TResourceFormat<uint32_t> rsMailError{
    {u"rsMailError", u"An error occured while sending the e-mail (error code %d)."}};

constinit const TResourceString rsFluvon8PDFInterface{u"rsFluvon8PDFInterface",
                                                      u"FLUVON 8 PDF Interface"};
constinit const TResourceString rsFluvonPDFInterface{u"rsFluvonPDFInterface",
                                                     u"FLUVON PDF Interface"};
constinit const TResourceString rsFluvonPDFPrinter{u"rsFluvonPDFPrinter", u"FLUVON PDF Printer"};

// pkexec's answers when the rights were refused or could not be obtained.
constexpr int cPkexecDismissed = 126;
constexpr int cPkexecNotAuthorized = 127;

// ---- Processes ----

// The program file: a name with "/" as it stands (against the current
// folder), a bare name from PATH; empty when there is no such program.
QString ResolveProgram(const QString& Program) {
    if (Program.isEmpty()) return QString();
    if (Program.contains(u'/')) {
        const QFileInfo info(Program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(Program);
}

// Waits while events are processed; false when the wait failed.
bool WaitForEnd(QProcess& Process) {
    if (Process.state() == QProcess::NotRunning) return true;
    if (!QCoreApplication::instance()) return Process.waitForFinished(-1);
    QEventLoop loop;
    QObject::connect(&Process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (Process.state() != QProcess::NotRunning) loop.exec();
    return Process.state() == QProcess::NotRunning;
}

// Starts and waits for the end while events are processed; false when the
// process did not start or the wait failed.
bool RunAndWait(QProcess& Process,
                QProcess::ProcessChannelMode Channels = QProcess::ForwardedChannels) {
    Process.setStandardInputFile(QProcess::nullDevice());
    Process.setProcessChannelMode(Channels);
    Process.start();
    if (!Process.waitForStarted()) return false;
    return WaitForEnd(Process);
}

// Runs the event loop up to Milliseconds or until Stop() is called.
void RunEventLoopFor(int32_t Milliseconds, const std::function<void(QEventLoop&)>& Arm) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (Arm) Arm(loop);
    timer.start(std::max(Milliseconds, 0));
    loop.exec();
}

// Whether a process that is not our child ends within the time; events are
// processed meanwhile.
bool EndsWithin(qint64 Pid, int32_t Milliseconds) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(Pid), 0));
    if (fd < 0) {
        if (errno == ESRCH) return true;
        // Without process descriptors: look every 10 ms.
        const auto alive = [Pid] {
            return ::kill(static_cast<pid_t>(Pid), 0) == 0 || errno == EPERM;
        };
        if (!QCoreApplication::instance()) {
            for (int32_t waited = 0; waited < Milliseconds && alive(); waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return !alive();
        }
        QTimer poller;
        RunEventLoopFor(Milliseconds, [&](QEventLoop& loop) {
            QObject::connect(&poller, &QTimer::timeout, &loop, [&] {
                if (!alive()) loop.quit();
            });
            poller.start(10);
        });
        return !alive();
    }
    pollfd entry{fd, POLLIN, 0};
    if (!QCoreApplication::instance()) {
        ::poll(&entry, 1, Milliseconds);
    } else if (::poll(&entry, 1, 0) == 0) {
        QSocketNotifier notifier(fd, QSocketNotifier::Read);
        RunEventLoopFor(Milliseconds, [&](QEventLoop& loop) {
            QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        });
    }
    entry.revents = 0;
    const bool ended = ::poll(&entry, 1, 0) > 0;
    ::close(fd);
    return ended;
}

// ---- Files ----

std::filesystem::path FsPath(const QString& S) {
    return std::filesystem::path(QFile::encodeName(S).toStdString());
}

bool EntryExists(const QString& Path) {
    const QFileInfo info(Path);
    return info.exists() || info.isSymLink();
}

// The entries named by a zero-separated list; "*" and "?" in a name part
// match entries of its folder.
QStringList ExpandSources(const QString& Source) {
    QStringList result;
    for (const QString& name : Source.split(QChar(0), Qt::SkipEmptyParts)) {
        const QFileInfo info(name);
        const QString part = info.fileName();
        if (part.contains(u'*') || part.contains(u'?')) {
            for (const QFileInfo& entry :
                 QDir(info.path())
                     .entryInfoList({part}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot))
                result << entry.filePath();
        } else if (EntryExists(name)) {
            result << name;
        }
    }
    return result;
}

bool CopyEntry(const QString& From, const QString& To, bool Replace) {
    const QFileInfo info(From);
    if (!info.isDir() || info.isSymLink()) return YRKProcs::FileCopy(From, To, Replace);
    // A folder copied into itself would never end.
    const QString from = QDir::cleanPath(info.absoluteFilePath()) + u'/';
    if ((QDir::cleanPath(QFileInfo(To).absoluteFilePath()) + u'/').startsWith(from)) return false;
    if (!QDir().mkpath(To)) return false;
    bool ok = true;
    for (const QFileInfo& entry : QDir(From).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot))
        ok = CopyEntry(entry.filePath(), QDir(To).filePath(entry.fileName()), Replace) && ok;
    return ok;
}

bool MoveEntry(const QString& From, const QString& To, bool Replace) {
    const QFileInfo target(To);
    if (EntryExists(To)) {
        if (!Replace) return false;
        // A file is replaced by the rename itself, a folder only when empty.
        if (target.isDir() && !target.isSymLink() && !YRKProcs::FileDelete(To)) return false;
    }
    std::error_code ec;
    std::filesystem::rename(FsPath(From), FsPath(To), ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) return false;
    return CopyEntry(From, To, true) && YRKProcs::FileDelete(From);
}

// ---- Texts ----

// Equal ignoring the case of ASCII letters, without a list made for each
// comparison: a document names hundreds of its parts through it.
bool IsAsciiSame(const QString& A, const QString& B) {
    return StrFunc::SameTextAscii(A, B);
}

uint8_t KeyByte(const QByteArray& Key, int Index, int Salt) {
    if (Key.isEmpty()) return 0;
    const auto k = static_cast<uint8_t>(Key[Index % Key.size()]);
    return static_cast<uint8_t>(k * (Index + Salt) + 31 * Index + Salt);
}

} // namespace

// ===========================================================================
// Processes and the desktop

bool ExecuteFile(const QString& Program, const QStringList& Arguments, const QString& Folder,
                 uint32_t ShowCmd, bool WaitForEnd, uint16_t Timeout, int32_t* ExitCode) {
    Q_UNUSED(ShowCmd);
    const QString program = ResolveProgram(Program);
    if (program.isEmpty()) return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(Arguments);
    if (!Folder.isEmpty()) process.setWorkingDirectory(Folder);
    if (WaitForEnd) {
        if (!RunAndWait(process)) return false;
        if (ExitCode)
            *ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return true;
    }

    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) return false;
    if (Timeout == 0) return true;
    return !EndsWithin(pid, Timeout);
}

bool ExecuteFile(const QString& Program, const QString& Params, const QString& Folder,
                 uint32_t ShowCmd, bool WaitForEnd, uint16_t Timeout) {
    return ExecuteFile(Program, QProcess::splitCommand(Params), Folder, ShowCmd, WaitForEnd,
                       Timeout);
}

bool WinExecAndWait(const QString& CommandLine, bool WaitForEnd, uint16_t ShowCmd) {
    const QStringList parts = QProcess::splitCommand(CommandLine);
    if (parts.isEmpty()) return false;
    return ExecuteFile(parts.first(), parts.mid(1), QString(), ShowCmd, WaitForEnd, 0);
}

bool RunAsAdmin(QWidget* Window, const QString& FileName, const QString& Params, bool WaitForEnd) {
    Q_UNUSED(Window);
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    const QString program = ResolveProgram(FileName);
    if (pkexec.isEmpty() || program.isEmpty()) return false;
    QProcess process;
    process.setProgram(pkexec);
    process.setArguments(QStringList{program} + QProcess::splitCommand(Params));
    if (!WaitForEnd) {
        process.setStandardInputFile(QProcess::nullDevice());
        return process.startDetached();
    }
    if (!RunAndWait(process)) return false;
    return process.exitStatus() != QProcess::NormalExit ||
           (process.exitCode() != cPkexecDismissed && process.exitCode() != cPkexecNotAuthorized);
}

bool OpenFolderAndSelectFile(const QString& FileName) {
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || !EntryExists(FileName)) return false;
    const QString dbusSend = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    if (!dbusSend.isEmpty()) {
        // A comma would split the array argument of dbus-send.
        QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
        uri.replace(u',', QStringLiteral("%2C"));
        QProcess process;
        process.setProgram(dbusSend);
        process.setArguments({QStringLiteral("--session"), QStringLiteral("--print-reply"),
                              QStringLiteral("--reply-timeout=5000"),
                              QStringLiteral("--dest=org.freedesktop.FileManager1"),
                              QStringLiteral("--type=method_call"),
                              QStringLiteral("/org/freedesktop/FileManager1"),
                              QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                              QStringLiteral("array:string:") + uri, QStringLiteral("string:")});
        // Its short answer is read and dropped.
        if (RunAndWait(process, QProcess::SeparateChannels) &&
            process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

void Wait(int32_t Seconds) {
    Wait(static_cast<Extended>(Seconds));
}

void Wait(Extended Seconds) {
    if (!MathUtil::IsAvail(Seconds) || !(Seconds > 0)) return;
    const Extended ms =
        std::min<Extended>(std::ceil(Seconds * 1000), std::numeric_limits<int32_t>::max());
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int64_t>(ms)));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ExWinFunction(bool Ok) {
    const int error = errno;
    if (!Ok)
        YRKComCtrls::YRKMessageDlg(rsWindowsfehler.Text() + QStringLiteral(": ") +
                                       qt_error_string(error),
                                   mtError, {mbOK}, 0);
    return Ok;
}

void FileOperation(const QString& Source, const QString& Target, int32_t Operation, int32_t Flags) {
    const bool replace = (Flags & FOF_NOCONFIRMATION) != 0;
    const QStringList sources = ExpandSources(Source);
    switch (Operation) {
    case FO_DELETE:
        for (const QString& entry : sources)
            YRKProcs::FileDelete(entry, (Flags & FOF_ALLOWUNDO) != 0);
        return;
    case FO_RENAME:
        if (sources.size() == 1 && !Target.isEmpty()) MoveEntry(sources.first(), Target, replace);
        return;
    case FO_MOVE:
    case FO_COPY: {
        if (sources.isEmpty() || Target.isEmpty()) return;
        const bool intoFolder = QFileInfo(Target).isDir() || sources.size() > 1;
        if (intoFolder && !QDir().mkpath(Target)) return;
        for (const QString& entry : sources) {
            const QString to =
                intoFolder ? QDir(Target).filePath(QFileInfo(entry).fileName()) : Target;
            if (Operation == FO_MOVE)
                MoveEntry(entry, to, replace);
            else
                CopyEntry(entry, to, replace);
        }
        return;
    }
    default:
        return;
    }
}

QString LoadTxtFile(const QString& FileName, bool Flag) {
    Q_UNUSED(Flag);
    return StrFunc::FileToString(FileName);
}

// ===========================================================================
// Mail

bool SendMail(const QString& Subject, const QString& Body, const QString& Recipient,
              const QString& Text1, const QString& Text2, const QStringList& Files,
              const QStringList& Names, const uOutlook::TMapiErrorEvent& OnMapiError) {
    QString message;
    uint32_t code = 0;
    if (uOutlook::SendMailLowLevel(Subject, Body, Recipient, Text1, Text2, Files, Names, message,
                                   code, OnMapiError))
        return true;
    QString text;
    if (code == uOutlook::cMapiNotSupported)
        text = rsNoSimpleMapi.Text() + u'\r' + rsSimpleMapiClients.Text();
    else
        text = rsMailError(code == 0 ? uOutlook::cMapiFailure : code) + u'\r' + message;
    YRKComCtrls::YRKMessageDlg(text, mtError, {mbOK}, 0);
    return false;
}

bool SendMail(const QString& Subject, const QString& Body, const QString& Recipient,
              const QString& Text1, const QString& Text2, const QString& FileName,
              const QString& DisplayName, const uOutlook::TMapiErrorEvent& OnMapiError) {
    return SendMail(Subject, Body, Recipient, Text1, Text2, QStringList{FileName},
                    QStringList{DisplayName}, OnMapiError);
}

QString MailAttachmentFile(const QString& Name) {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fluvon-mail-XXXXXX"));
    if (!folder.isValid() || Name.isEmpty()) return {};
    for (int i = 0;; ++i) {
        const QString sub = folder.path() + u'/' + QString::number(i);
        if (QDir(sub).exists()) continue;
        if (!QDir().mkpath(sub)) return {};
        return sub + u'/' + Name;
    }
}

// ===========================================================================
// Versions, command line, printers

tVersionInfo CompareVersions(const QString& A, const QString& B) {
    int32_t versionA = 0, buildA = 0, releaseA = 0;
    int32_t versionB = 0, buildB = 0, releaseB = 0;
    YRKProcs::BuildNoToNumbers(A, versionA, buildA, releaseA);
    YRKProcs::BuildNoToNumbers(B, versionB, buildB, releaseB);
    if (versionA == -1 || versionB == -1) return tviError;
    const auto order = [](int32_t a, int32_t b) {
        return a < b ? tviOld : (a > b ? tviNew : tviSame);
    };
    if (versionA != versionB) return order(versionA, versionB);
    if (releaseA != releaseB) return order(releaseA, releaseB);
    return order(buildA, buildB);
}

bool GetMergeMode(QString& DbFile, QString& ImportDbFile) {
    return GetMergeMode(QCoreApplication::instance() ? QCoreApplication::arguments()
                                                     : QStringList(),
                        DbFile, ImportDbFile);
}

bool GetMergeMode(const QStringList& Arguments, QString& DbFile, QString& ImportDbFile) {
    const QString mode = Arguments.value(1);
    DbFile = Arguments.value(2);
    ImportDbFile = Arguments.value(3);
    if (mode != u"-m" && mode != u"-o") DbFile.clear();
    if (mode != u"-m") ImportDbFile.clear();
    if (ImportDbFile == DbFile) ImportDbFile.clear();
    return !ImportDbFile.isEmpty();
}

int32_t GetCOMExcelVersion() {
    return 0;
}

bool IsFluvonPDFInterface(const QString& PrinterName) {
    for (const TResourceString* name :
         {&rsFluvon8PDFInterface, &rsFluvonPDFInterface, &rsFluvonPDFPrinter})
        if (PrinterName.startsWith(name->Text(), Qt::CaseInsensitive)) return true;
    return false;
}

bool TransparencySupported() {
    return !IsFluvonPDFInterface(MiscFunc::Printer().printerName());
}

// ===========================================================================
// Components and controls

void NickName(const QString& Stem, QObject* Component) {
    if (Component && Component->objectName().isEmpty())
        Component->setObjectName(FindUniqueName(Component, Stem));
}

QString FindUniqueName(const QObject* Component, const QString& Stem) {
    if (!Component || !Component->parent()) return Stem;
    const auto unique = [Component](const QString& Candidate) {
        if (IsAsciiSame(Candidate, Component->objectName())) return true;
        for (const QObject* owner = Component->parent(); owner; owner = owner->parent())
            if (MiscFunc::ComponentByName(owner, Candidate)) return false;
        return true;
    };
    if (unique(Stem)) return Stem;
    for (int64_t n = 1;; ++n) {
        const QString candidate = Stem + QString::number(n);
        if (unique(candidate)) return candidate;
    }
}

QTreeWidgetItem* TVFindCaption(QTreeWidget* TreeView, const QString& Caption) {
    if (!TreeView) return nullptr;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->text(0) == Caption) return *it;
    return nullptr;
}

QTreeWidgetItem* LVFindCaption(QTreeWidget* ListView, int32_t Column, const QString& Caption) {
    if (!ListView || Column < 0) return nullptr;
    if (Column > 0 && ListView->columnCount() < Column) return nullptr;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView->topLevelItem(i);
        if (Column == 0) {
            if (item->text(0).compare(Caption, Qt::CaseInsensitive) == 0) return item;
        } else if (item->columnCount() > Column && item->text(Column) == Caption) {
            return item;
        }
    }
    return nullptr;
}

void PCVisibleTabs(QTabWidget* PageControl, bool Visible) {
    VCLFunc::HideTabs(PageControl, !Visible);
}

bool MouseInControl(const QWidget* Control) {
    if (!Control || !Control->isVisible()) return false;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return Control->rect().contains(Control->mapFromGlobal(QCursor::pos()));
}

QColor MultiColor(const QColor& Color, Extended Factor) {
    const auto part = [Factor](int value) {
        const Extended v = std::nearbyint(static_cast<Extended>(value) * Factor);
        if (!(v > 0)) return 0;
        return v > 255 ? 255 : static_cast<int>(v);
    };
    const QColor rgb = Color.toRgb();
    return QColor(part(rgb.red()), part(rgb.green()), part(rgb.blue()), rgb.alpha());
}

void WBLoadHTMLFile(QTextBrowser* Browser, const QString& HTML, QString& FileName) {
    if (FileName.isEmpty()) {
        // The new file itself keeps the name unique; it only changes its extension.
        const QString temp = StrFunc::FQGetTempFileName(QStringLiteral("FQI"));
        if (temp.isEmpty()) {
            FileName = StrFunc::FQTempFileName(QStringLiteral("FQI"), QStringLiteral("html"));
        } else {
            FileName = StrFunc::ChgFileExt(temp, QStringLiteral("html"));
            if (!QFile::rename(temp, FileName)) QFile::remove(temp);
        }
    }
    StrFunc::StringToFile(HTML, FileName);
    if (!Browser) return;
    const QUrl shown = Browser->source();
    if (shown.isLocalFile() && StrFunc::IsSameFile(shown.toLocalFile(), FileName))
        Browser->reload();
    else
        TWebBrowserWrapper(Browser).NavigateToLocalFile(FileName);
}

void WBLoadHTML(QTextBrowser* Browser, const QString& HTML) {
    TWebBrowserWrapper(Browser).LoadFromString(HTML, teUTF8);
}

// ===========================================================================
// GUIDs, lists and values

QString CreateGuidStr() {
    const QUuid id = QUuid::createUuid();
    return id.isNull() ? QString() : id.toString(QUuid::WithBraces).toUpper();
}

QUuid CodeGUID(const QString& Key1, const QString& Key2, const QUuid& G) {
    QByteArray bytes = G.toRfc4122();
    const QByteArray k1 = Key1.toUtf8();
    const QByteArray k2 = Key2.toUtf8();
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ KeyByte(k1, i, 1) ^
                                     KeyByte(k2, i, 7));
    return QUuid::fromRfc4122(bytes);
}

void Flip(Extended& A, Extended& B) {
    MiscFunc::Tausche(A, B);
}

double DoubleMin(double A, double B) {
    if (B > A || std::isnan(A) || std::isnan(B)) return A;
    return B;
}

double DoubleMax(double A, double B) {
    return B >= A ? B : A;
}

void AssignIfNotEmpty(Extended V, Extended& X) {
    if (MathUtil::IsAvail(V)) X = V;
}

void AssignIfNotEmpty(Extended V, Extended& X, Extended Old) {
    if (MathUtil::IsAvail(V) && !MathUtil::Equal(V, Old, BasicDecl::cDigits())) X = V;
}

void AssignIfNotEmpty(const QString& S, QString& X) {
    if (!S.isEmpty()) X = S;
}

namespace {

// The run-time's reading of a Boolean text: "true" or "false" in any case,
// or a number (zero is false).
bool TryRtlStrToBool(const QString& S, bool& Value) {
    const QString s = S.trimmed();
    if (s.compare(u"true", Qt::CaseInsensitive) == 0) {
        Value = true;
        return true;
    }
    if (s.compare(u"false", Qt::CaseInsensitive) == 0) {
        Value = false;
        return true;
    }
    Extended number = 0;
    if (!Rtl::TryStrToFloat(s, number)) return false;
    Value = number != 0;
    return true;
}

// A pasted Boolean cell: the run-time's forms, else the first letter of
// "Ja", "True", "Wahr", "Yes" or of "Falsch", "Nein".
bool PastedBoolean(const QString& Cell) {
    bool value = false;
    if (TryRtlStrToBool(Cell, value)) return value;
    const QString upper = Cell.toUpper();
    if (!upper.isEmpty()) {
        if (QStringView(u"JTWY").contains(upper.at(0))) return true;
        if (QStringView(u"FN").contains(upper.at(0))) return false;
    }
    throw EConvertError(QStringLiteral("'%1' ist kein Boolscher Wert").arg(Cell));
}

// Puts one non-empty cell into its field; raises when it cannot be converted.
void SetPastedCell(TField& Field, const QString& Cell) {
    switch (Field.DataType()) {
    case ftSmallint:
    case ftInteger:
        Field.SetAsInteger(Rtl::StrToInt(Cell));
        break;
    case ftFloat:
        Field.SetAsExtended(Rtl::StrToFloat(StrFunc::MakeValidFloat(Cell)));
        break;
    case ftDate:
        Field.SetAsDateTime(Rtl::StrToDateTime(Cell));
        break;
    case ftBoolean:
        Field.SetAsBoolean(PastedBoolean(Cell));
        break;
    default:
        Field.SetAsString(Cell);
        break;
    }
}

} // namespace

bool ClipboardToCDS(TClientDataSet* DataSet, const tCheckBeforePostFunction& CheckBeforePost,
                    int32_t MaxRows) {
    bool result = false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!DataSet || !clipboard) return result;
    const QString text = clipboard->text();
    if (text.isEmpty()) return result;
    QStringList lines = text.split(u'\n');
    // A spreadsheet ends its copy with a line break; Windows lines end in CR LF.
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    const int rows = MaxRows <= 0 || MaxRows >= lines.size() ? int(lines.size()) : MaxRows;
    for (int row = 0; row < rows; ++row) {
        const QString& line = lines.at(row);
        try {
            DataSet->Append();
            const int cells = std::min<int>(int(line.count(u'\t')) + 1, DataSet->FieldCount());
            bool filled = false;
            for (int i = 0; i < cells; ++i) {
                const QString cell = StrFunc::StringPart(line, i + 1, u"\t", false, false, true);
                if (cell.isEmpty()) continue;
                TField* field = DataSet->Fields(i);
                try {
                    SetPastedCell(*field, cell);
                    filled = true;
                } catch (const std::exception&) {
                    field->Clear();
                }
            }
            if (!filled || (CheckBeforePost && !CheckBeforePost())) {
                DataSet->Cancel();
            } else {
                DataSet->Post();
                result = true;
            }
        } catch (const std::exception&) {
            try {
                DataSet->Cancel();
            } catch (const std::exception&) {
                // A closed data set has nothing to cancel.
            }
            result = false;
        }
    }
    return result;
}

QVariant ValueOrNull(const TField* Field) {
    if (!Field) return {};
    try {
        if (Field->IsNull()) return {};
        return Field->Value();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace BasicProc

// ===========================================================================

void TFilePermissions::Init(const QString& Folder) {
    *this = TFilePermissions();
    if (Folder.isEmpty()) return;
    const QFileInfo folder(Folder);
    if (!folder.isDir()) return;
    const QDir dir(Folder);

    // Reading: the folder listed, its first file opened for reading only.
    QString found;
    if (folder.isReadable()) {
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        CanReadDir = true;
        if (files.isEmpty()) {
            CanRead = true;
        } else {
            found = dir.filePath(files.first());
            QFile file(found);
            CanRead = file.open(QIODevice::ReadOnly);
        }
    }

    // Writing, renaming, creating and deleting are tried on a file of our own
    // with a name no other file has, made exclusively: no file of the folder
    // is opened for writing, renamed or removed, whatever its name.
    const QString stem =
        QStringLiteral(".fluvon-probe-%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    const QString probe = dir.filePath(stem + QStringLiteral(".tmp"));
    const QString renamed = dir.filePath(stem + QStringLiteral(".tm1"));
    QFile file(probe);
    if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        CanCreate = true;
        CanWrite = file.write("x", 1) == 1 && file.flush();
        file.close();
        QString current = probe;
        if (!BasicProc::EntryExists(renamed) && QFile::rename(probe, renamed)) {
            CanRename = true;
            current = renamed;
        }
        CanDelete = QFile::remove(current);
        return;
    }
    // No new entry can be made: whether the folder's files may be written
    // is asked of the system, without opening one.
    if (!found.isEmpty())
        CanWrite = ::access(QFile::encodeName(found).constData(), W_OK) == 0;
    const bool folderWritable =
        ::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
    CanRename = CanWrite && folderWritable;
    CanDelete = CanRename;
}

void TFilePermissions::InitOrMakeable(const QString& Folder) {
    *this = TFilePermissions();
    if (Folder.isEmpty()) return;
    if (QFileInfo(Folder).exists()) {
        Init(Folder);
        return;
    }
    // The nearest folder above that exists decides whether this one can be made.
    QString path = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
    while (!QFileInfo::exists(path)) {
        const QString up = QFileInfo(path).path();
        if (up == path) return;
        path = up;
    }
    if (!QFileInfo(path).isDir() || ::access(QFile::encodeName(path).constData(), W_OK | X_OK) != 0)
        return;
    CanReadDir = CanRead = CanWrite = CanRename = CanCreate = CanDelete = true;
}

// ---- secant search ----------------------------------------------------------------------------

using MathUtil::IsAvail;

TLinearInter::TLinearInter() {
    Reset(MathUtil::NA());
}

void TLinearInter::Reset(Extended Target) {
    fx1 = fy1 = fd1 = fx2 = fy2 = fd2 = MathUtil::NA();
    fTarget = Target;
    fIn = false;
}

bool TLinearInter::NearTarget(Extended D) const {
    return IsAvail(D) && IsAvail(fTarget) && fTarget != 0 && std::fabs(D / fTarget) < 0.1L;
}

void TLinearInter::Store(int Slot, Extended X, Extended Y, Extended D) {
    if (Slot == 1) {
        fx1 = X;
        fy1 = Y;
        fd1 = D;
    } else {
        fx2 = X;
        fy2 = Y;
        fd2 = D;
    }
    if (IsAvail(fy1) && IsAvail(fy2) && fy1 > fy2) {
        std::swap(fx1, fx2);
        std::swap(fy1, fy2);
        std::swap(fd1, fd2);
    }
    // An unset second value counts as above every target.
    fIn = IsAvail(fy1) && fy1 <= fTarget && (!IsAvail(fy2) || fTarget <= fy2);
}

bool TLinearInter::Test(Extended X, Extended Y, bool ForceIn) {
    if (!IsAvail(X) || !IsAvail(Y) || !IsAvail(fTarget)) return false;
    const Extended D = std::fabs(Y - fTarget);
    if (!IsAvail(fy1)) {
        Store(1, X, Y, D);
        return true;
    }
    if (!IsAvail(fy2)) {
        Store(2, X, Y, D);
        return true;
    }
    bool accepted;
    if (fIn)
        accepted = (Y <= fTarget && D < fd1) || (Y >= fTarget && D < fd2);
    else
        accepted = ForceIn || NearTarget(D) || D < fd1 || D < fd2;
    if (!accepted) return false;
    if (fIn)
        Store(Y >= fTarget ? 2 : 1, X, Y, D);
    else
        Store(fd2 >= fd1 ? 2 : 1, X, Y, D);
    return true;
}

bool TLinearInter::AllSet() const {
    return IsAvail(fx1) && IsAvail(fx2) && IsAvail(fy1) && IsAvail(fy2) && IsAvail(fTarget) &&
           fy1 != fy2;
}

Extended TLinearInter::Candidate() const {
    if (!AllSet()) return MathUtil::NA();
    const Extended s = fx1 + (fTarget - fy1) / (fy2 - fy1) * (fx2 - fx1);
    if (fMiddle && ((fy1 < fTarget) != (fy2 < fTarget))) return (s + (fx1 + fx2) / 2) / 2;
    return s;
}

Extended TLinearInter::Solution() const {
    if (!AllSet()) return MathUtil::NA();
    if (NearTarget(fd1) && NearTarget(fd2)) return Candidate();
    return BestX();
}

Extended TLinearInter::BestX() const {
    return IsAvail(fd2) && fd1 >= fd2 ? fx2 : fx1;
}

Extended TLinearInter::BestY() const {
    return IsAvail(fd2) && fd1 >= fd2 ? fy2 : fy1;
}

bool TLinearInter::TwoPointsFound() const {
    return IsAvail(fy2);
}
