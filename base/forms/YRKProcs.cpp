/*
 * Helper functions for lock files, version records, clearing lists with their objects, pixel
 * scaling, file and folder work, starting programs and printing. The working parts sit in unnamed
 * namespaces, and the public functions check their input and call them. A lock is an open file
 * descriptor: OpenLocked makes it, the caller keeps it as a handle, and closing it gives the lock
 * up. Version queries about the running program go through one cached record behind a mutex, while
 * other files are read anew. Messages for the user mostly pass through ShowMessage, which a hook
 * can divert and which also works without windows.
 */
#include "base/forms/YRKProcs.h"

#include "base/declarations/FluvonVersion.h"
#include "base/forms/VCLFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFunc.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVariant>

#include <elf.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace YRKProcs {

int32_t YRKScaledDPI = 0;

namespace {

// ---- Messages ----

TProcsMessageHook& MessageHook() {
    // Built at the first call, so the hook exists even when the constructor of some other static
    // object sets it or reports a message.
    static TProcsMessageHook hook;
    return hook;
}

// A set hook takes the message alone and no dialog appears. Otherwise the dialog needs a
// QApplication; with a plain QCoreApplication, or none, the text goes to the log.
void ShowMessage(const QString& Text, TProcsMessageType Type) {
    if (const TProcsMessageHook& hook = MessageHook()) {
        hook(Text, Type);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (Type == pmtError)
            QMessageBox::critical(nullptr, QString(), Text);
        else
            QMessageBox::information(nullptr, QString(), Text);
    } else {
        // The text is passed as an argument and not as the format, because a percent sign in a
        // path or a translation would otherwise be read as a format directive.
        qWarning("%s", qUtf8Printable(Text));
    }
}

// Fills the "%s" of Pattern with Args in order; an argument is never scanned again.
QString FormatS(const QString& Pattern, std::initializer_list<QString> Args) {
    QString result;
    auto arg = Args.begin();
    int from = 0;
    for (;;) {
        const int at = Pattern.indexOf(QStringLiteral("%s"), from);
        // Surplus placeholders stay as they are and surplus arguments are dropped. For example "%s
        // in %s" with the single argument "a" becomes "a in %s": the loop ends at the second
        // placeholder and the rest of the pattern is appended unchanged.
        if (at < 0 || arg == Args.end()) break;
        result += QStringView(Pattern).mid(from, at - from);
        result += *arg++;
        from = at + 2;
    }
    result += QStringView(Pattern).mid(from);
    return result;
}

// ---- Lock files ----

QString FolderOf(const QString& FileName) {
    return QFileInfo(FileName).path();
}

QString LockMessage(const QString& Text, bool ReadOnlyNote) {
    if (!ReadOnlyNote) return Text;
    return Text + QStringLiteral("\r\r") +
           Rtl::Translate(QStringLiteral("Die Datenbank wird im Modus [nur lesen] geoeffnet, kann "
                                         "aber in einem anderen Verzeichnis gespeichert werden."));
}

QString CannotWriteText(const QString& FileName) {
    return FormatS(
        Rtl::Translate(QStringLiteral("In das Verzeichnis %s kann nicht geschrieben werden.")),
        {FolderOf(FileName)});
}

int OpenFile(const QString& FileName, int Flags, mode_t Mode = 0) {
    const QByteArray path = QFile::encodeName(FileName);
    int fd;
    do {
        // Without O_CLOEXEC a program started while a lock is held would inherit the descriptor.
        // The lock lasts until the last copy of the descriptor is closed, so it would outlive its
        // release here.
        fd = ::open(path.constData(), Flags | O_CLOEXEC, Mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Accepts the -1 of a failed open, so callers can close without a test of their own.
void CloseFile(int fd) {
    if (fd >= 0) ::close(fd);
}

// A write lock of the open file description: it belongs to this descriptor
// alone (a second open in this process conflicts too) and ends with its last close.
bool TryWriteLock(int fd) {
    // Zeroing matters: l_start and l_len of 0 cover the whole file however long it grows, and this
    // kind of lock demands an l_pid of 0. F_OFD_SETLK does not wait, so a lock held elsewhere
    // makes the function return false at once.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    int r;
    do {
        r = ::fcntl(fd, F_OFD_SETLK, &fl);
    } while (r < 0 && errno == EINTR);
    return r == 0;
}

// The descriptor still refers to the file of that name (it was not removed or
// replaced between open and lock).
bool IsFileOfName(int fd, const QString& FileName) {
    struct stat byHandle {};
    struct stat byName {};
    // A link count of 0 means the open file was deleted and lives on only through its descriptors.
    // Device and inode number together identify a file, so comparing both also notices a new file
    // that was created under the same name.
    if (::fstat(fd, &byHandle) != 0 || byHandle.st_nlink == 0) return false;
    if (::stat(QFile::encodeName(FileName).constData(), &byName) != 0) return false;
    return byHandle.st_dev == byName.st_dev && byHandle.st_ino == byName.st_ino;
}

// Opens the file for reading and writing and takes the write lock; -1 when
// either fails.
int OpenLocked(const QString& FileName) {
    // Only a file that was replaced between open and lock leads to another round. A missing file
    // or a lock held by someone else ends the function at once; waiting is the business of
    // AcquireFileLock. The file is never created here, so callers that need it make it beforehand.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = OpenFile(FileName, O_RDWR);
        if (fd < 0) return -1;
        if (!TryWriteLock(fd)) {
            CloseFile(fd);
            return -1;
        }
        if (IsFileOfName(fd, FileName)) return fd;
        // The previous holder removed the file while we waited for it: open the new one.
        CloseFile(fd);
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray& Bytes) {
    // Emptying the file first keeps the tail of a longer old text from surviving behind a shorter
    // new one. Empty Bytes therefore just empty the file and count as success.
    if (::ftruncate(fd, 0) != 0) return false;
    qsizetype done = 0;
    while (done < Bytes.size()) {
        // Writes at an explicit offset, since the file position of the descriptor is not reset by
        // the truncation. A short write continues at done; a result of 0 counts as failure, as the
        // loop could otherwise run for ever.
        const ssize_t n = ::pwrite(fd, Bytes.constData() + done, Bytes.size() - done, done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The lines as the run-time string list writes them to a file.
QByteArray LinesToBytes(const QStringList& Lines) {
    TStringList list(Lines);
    TMemoryStream stream;
    list.SaveToStream(stream, teANSI);
    return stream.Bytes();
}

TDateTime NowLocal() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Gives up the lock of fd; the old lock file is deleted or emptied while the
// lock is still held, so that no new holder loses its lines.
void ReleaseLock(int fd, const QString& OldLockFileName, bool DeleteOldFile) {
    if (!OldLockFileName.isEmpty()) {
        // The held descriptor may already be the old lock file, and then its lock serves for the
        // clean-up. If the name belongs to another file, that file has to be locked first; when
        // this fails, somebody else holds it and it is left untouched.
        int target = fd;
        if (!IsFileOfName(fd, OldLockFileName)) target = OpenLocked(OldLockFileName);
        if (target >= 0) {
            if (DeleteOldFile)
                ::unlink(QFile::encodeName(OldLockFileName).constData());
            else if (::ftruncate(target, 0) != 0) {
                // ignored: the lock ends anyway
            }
            if (target != fd) CloseFile(target);
        }
    }
    // Must stay last: closing fd ends the lock, and from then on another process may take the file
    // and write its own lines into it.
    CloseFile(fd);
}

// On success LockHandle receives the descriptor and ReadOnly becomes false; on all other paths
// both keep what the caller put in. The caller therefore has to preset them to "not locked", as
// GetAndSetLockDB does.
void TakeLock(const QString& LockFileName, bool ReadOnlyNote, bool& ReadOnly, int32_t& LockHandle) {
    const auto cannotWrite = [&] {
        ShowMessage(LockMessage(CannotWriteText(LockFileName), ReadOnlyNote), pmtInformation);
    };

    if (!QFileInfo::exists(LockFileName)) {
        // Creates the file without locking it. There is no O_EXCL, so it does no harm if another
        // process creates it in the meantime: the lock taken further down decides who is the
        // holder.
        const int fd = OpenFile(LockFileName, O_WRONLY | O_CREAT, 0666);
        if (fd < 0) {
            cannotWrite();
            return;
        }
        CloseFile(fd);
    }

    const int fd = OpenLocked(LockFileName);
    if (fd >= 0) {
        // The lines go through the held descriptor: the lock is never let go
        // in between, so no second writer can slip in.
        const QByteArray lines =
            LinesToBytes({GetWindowsNetUserName(), Rtl::DateTimeToStr(NowLocal())});
        if (!WriteAll(fd, lines)) {
            CloseFile(fd);
            cannotWrite();
            return;
        }
        // From here on the descriptor belongs to the caller and stays open on purpose, because the
        // lock lasts as long as it does.
        LockHandle = fd;
        ReadOnly = false;
        return;
    }

    // The lock is held elsewhere or the file cannot be opened for writing. The lock is advisory,
    // so the file can still be read: its first line names the holder and the second gives the
    // time, both written by the success branch above. If it cannot even be read, the function ends
    // without a message.
    QFile file(LockFileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    TMemoryStream stream(file.readAll());
    file.close();
    TStringList lines;
    lines.LoadFromStream(stream);
    // Fewer than two lines name no holder, for example when the file was just created and is still
    // empty, so the general message about the folder is shown instead.
    if (lines.Count() < 2) {
        cannotWrite();
        return;
    }
    const QString text = FormatS(
        Rtl::Translate(QStringLiteral("Die Datenbank im Verzeichnis %s ist von %s gesperrt (%s).")),
        {FolderOf(LockFileName), lines[0], lines[1]});
    ShowMessage(LockMessage(text, ReadOnlyNote), pmtInformation);
}

// ---- Version records ----

// The bytes of the named section of an ELF file; false for other files or a
// malformed one. Every offset is checked against the file, which may be anything.
bool ReadElfSection(const QString& FileName, const char* Name, QByteArray& Bytes) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const uint64_t size = static_cast<uint64_t>(file.size());
    const auto readAt = [&](uint64_t offset, void* buffer, uint64_t count) {
        // Compares without adding offset and count, because their sum could wrap around with
        // values from a malformed file. With a size of 100, offset 90 and count 20 the test is 20
        // > 10 and the read is refused.
        if (offset > size || count > size - offset) return false;
        return file.seek(static_cast<qint64>(offset)) &&
               file.read(static_cast<char*>(buffer), static_cast<qint64>(count)) ==
                   static_cast<qint64>(count);
    };

    Elf64_Ehdr header{};
    if (!readAt(0, &header, sizeof header)) return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shoff == 0)
        return false;
    const auto section = [&](uint64_t index, Elf64_Shdr& sh) {
        return readAt(header.e_shoff + index * sizeof sh, &sh, sizeof sh);
    };

    uint64_t count = header.e_shnum;
    uint64_t namesIndex = header.e_shstrndx;
    // ELF keeps numbers that do not fit the file header in section header 0: a count of 0 means
    // that the real count is in its sh_size, and SHN_XINDEX means that the index of the name table
    // is in its sh_link.
    if (count == 0 || namesIndex == SHN_XINDEX) {
        Elf64_Shdr first{};
        if (!section(0, first)) return false;
        if (count == 0) count = first.sh_size;
        if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    }
    // Has to precede the loop. It limits count to the headers that fit into the file, which also
    // keeps index * sizeof sh from overflowing in section(). With a size of 10000 and a table at
    // 9000, at most 1000 / 64 = 15 headers are accepted.
    if (header.e_shoff > size || count > (size - header.e_shoff) / sizeof(Elf64_Shdr) ||
        namesIndex >= count)
        return false;

    // The size comes from the file, so it is capped before memory is allocated: 1 << 20 is 1048576
    // bytes for the names, and the record below is held to 1 << 16, which is 65536 bytes.
    constexpr uint64_t cMaxNames = 1 << 20;
    Elf64_Shdr namesHeader{};
    if (!section(namesIndex, namesHeader) || namesHeader.sh_size > cMaxNames) return false;
    QByteArray names(static_cast<qsizetype>(namesHeader.sh_size), '\0');
    if (!readAt(namesHeader.sh_offset, names.data(), namesHeader.sh_size)) return false;

    constexpr uint64_t cMaxRecord = 1 << 16;
    const QByteArray wanted(Name);
    for (uint64_t i = 0; i < count; ++i) {
        Elf64_Shdr sh{};
        if (!section(i, sh)) return false;
        if (sh.sh_name >= static_cast<uint64_t>(names.size()) || sh.sh_type != SHT_PROGBITS)
            continue;
        const char* name = names.constData() + sh.sh_name;
        // The name table may end without a zero byte, so the length is measured only up to the end
        // of the table. A name that merely begins with the wanted one differs in length and is
        // passed over.
        if (qstrnlen(name, names.size() - sh.sh_name) != static_cast<size_t>(wanted.size()) ||
            wanted != name)
            continue;
        // The first section with the wanted name decides. If it is too large or cannot be read
        // completely the result is false, and later sections of that name are not tried.
        if (sh.sh_size > cMaxRecord) return false;
        Bytes = QByteArray(static_cast<qsizetype>(sh.sh_size), '\0');
        return readAt(sh.sh_offset, Bytes.data(), sh.sh_size);
    }
    return false;
}

// Two lists in step: names[i] belongs to values[i], so entries must be added to both. Find leaves
// value alone when the name is missing, and GetVersionInfo relies on this to keep its "-"
// defaults.
struct VersionRecord {
    QStringList names;
    QStringList values;
    bool Find(const QString& name, QString& value) const {
        const int i = names.indexOf(name);
        if (i >= 0) value = values[i];
        return i >= 0;
    }
};

bool ReadVersionRecord(const QString& FileName, VersionRecord& Record) {
    QByteArray bytes;
    if (!ReadElfSection(FileName, FluvonVersion::cVersionSection, bytes)) return false;
    // The record may appear more than once when sections were merged: the first value counts.
    for (const QByteArray& entry : bytes.split('\0')) {
        // An entry is split at its first equals sign, so "Comments=a=b" gives the value "a=b".
        // Entries without a sign or with an empty name are skipped, among them the empty pieces
        // that the split yields after a closing zero byte.
        const int eq = entry.indexOf('=');
        if (eq <= 0) continue;
        const QString name = QString::fromUtf8(entry.left(eq));
        if (Record.names.contains(name)) continue;
        Record.names.append(name);
        Record.values.append(QString::fromUtf8(entry.mid(eq + 1)));
    }
    return true;
}

// The running program's own record is read from its file once: the program
// that runs keeps its version whatever becomes of the file, and documents ask
// for it with every file object they make.
bool ReadVersionRecordOnce(const QString& FileName, VersionRecord& Record) {
    // Only the running program's own file is cached; other files may change between two calls and
    // are read each time. Without an application object there is no path to compare with, so the
    // file is read directly as well.
    if (!QCoreApplication::instance() || FileName.isEmpty() ||
        FileName != QCoreApplication::applicationFilePath())
        return ReadVersionRecord(FileName, Record);
    struct TProgramRecord {
        QString FileName;
        bool Found = false;
        VersionRecord Record;
    };
    static std::mutex lock;
    static std::optional<TProgramRecord> program;
    // Held during the read and the copy, so threads that ask at the same time wait for a single
    // read and never see a half-filled record. A failed read is remembered too, through Found.
    const std::lock_guard<std::mutex> guard(lock);
    if (!program || program->FileName != FileName) {
        TProgramRecord read{FileName, false, {}};
        read.Found = ReadVersionRecord(FileName, read.Record);
        program = std::move(read);
    }
    Record = program->Record;
    return program->Found;
}

QString ProgramFile() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    // Without an application object Qt does not know the program's path, so the link that Linux
    // keeps for the running process is resolved instead.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// The running program's versions; the build's own when its file carries no record.
void ProgramVersion(QString& ProductVersion, QString& FileVersion, QString& ShortBuild) {
    QString comments;
    // On failure GetVersionInfo has already put "-" into the outputs, so the fallback below has to
    // set all three of them.
    if (GetVersionInfo(ProgramFile(), ProductVersion, FileVersion, ShortBuild, comments)) return;
    ProductVersion = QString::fromUtf16(FluvonVersion::cProductVersion);
    FileVersion = QString::fromUtf16(FluvonVersion::cFileVersion);
    ShortBuild = ShortBuildNo(FileVersion);
}

// Value is written only on success, so the caller's preset survives a bad or out-of-range number.
// BuildNoToNumbers uses this to leave its -1 in place.
bool TryInt(const QString& S, int32_t& Value) {
    if (!StrFunc::IsValidInt(S)) return false;
    bool ok = false;
    const int v = S.toInt(&ok);
    if (ok) Value = v;
    return ok;
}

// ---- Screen ----

int32_t ScreenDPI() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInch());
    // 96 is the base that Scale divides by, so without a screen pixel values come out unchanged.
    return 96;
}

// ---- Files ----

constexpr QFile::Permissions cWriteBits =
    QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;

bool DeleteEntry(const QFileInfo& Entry, bool ToRecycleBin) {
    const QString path = Entry.filePath();
    if (ToRecycleBin) return QFile::moveToTrash(path);
    // isDir follows links, so a link to a folder has to be told apart here. It is removed as a
    // single entry, while a recursive removal is kept for real folders.
    if (Entry.isDir() && !Entry.isSymLink()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

std::filesystem::path FsPath(const QString& S) {
    return std::filesystem::path(QFile::encodeName(S).toStdString());
}

// ---- Programs ----

bool IsAddress(const QString& S) {
    // A file name may contain a colon, so a scheme alone is not enough: "://" or mailto is
    // required. One-letter schemes are refused because "C:" at the start of a path looks like one.
    const QUrl url(S);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile() &&
           (S.contains(QStringLiteral("://")) || url.scheme() == u"mailto");
}

// Starts a program (through Process when given, else detached) or opens a
// document with its default application.
bool Launch(const QString& FileName, const QString& Parameters, const QString& Verb,
            const QString& Folder, QProcess* Process, bool& Started) {
    // Started becomes true only when Process really runs a program. A result of true with Started
    // false means that an address or document was handed over or a program was started detached,
    // so there is nothing to wait for.
    Started = false;
    const QString file = VCLFunc::ExpandEnvironment(FileName);
    if (file.isEmpty()) return false;
    const QString verb = Verb.toLower();
    // Printing verbs are refused because no route below could carry them out; the document would
    // merely be opened. Other verbs have no influence on what happens.
    if (verb == u"print" || verb == u"printto") return false;
    if (IsAddress(file)) return QDesktopServices::openUrl(QUrl(file));

    QString program;
    const QFileInfo info(file);
    // An executable file is taken as given, with a relative name seen from the current folder.
    // Only a name without a slash is then looked up in the search path. If neither finds a
    // program, the name is treated as a document and must exist.
    if (info.isFile() && info.isExecutable())
        program = info.absoluteFilePath();
    else if (!file.contains(u'/'))
        program = QStandardPaths::findExecutable(file);
    if (program.isEmpty()) {
        if (!info.exists()) return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }

    // The parameters are split into a list with quotes respected, and the program is started
    // without a shell, so wildcards and pipes reach it as plain text.
    const QStringList arguments = QProcess::splitCommand(VCLFunc::ExpandEnvironment(Parameters));
    if (!Process) return QProcess::startDetached(program, arguments, Folder);
    Process->setProgram(program);
    Process->setArguments(arguments);
    if (!Folder.isEmpty()) Process->setWorkingDirectory(Folder);
    Process->start();
    Started = Process->waitForStarted();
    return Started;
}

} // namespace

// With a positive Denominator halves round away from zero: 13 * 144 / 96 is 19.5 and gives (1872 +
// 48) / 96 = 20, and -13 gives -20. The product is formed in 64 bits, where it cannot overflow,
// and the result is clamped to 32 bits. A Denominator of 0 returns -1.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator) {
    if (Denominator == 0) return -1;
    const int64_t p = static_cast<int64_t>(Number) * Numerator;
    const int64_t half = Denominator / 2;
    const int64_t r = (p >= 0 ? p + half : p - half) / Denominator;
    return static_cast<int32_t>(std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// An empty hook brings the dialogs and log output back.
void SetMessageHook(TProcsMessageHook Hook) {
    MessageHook() = std::move(Hook);
}

// ---- Lock file and time stamp ----

int32_t OpenFileLocked(const QString& FileName) {
    return FileName.isEmpty() ? -1 : OpenLocked(FileName);
}

// At least one attempt is made, even with 0 milliseconds; after that the file is tried about every
// 10 ms until the time is up. The calling thread sleeps in between and handles no events. The
// returned handle must go back through ReleaseFileLock.
int32_t AcquireFileLock(const QString& LockFileName, int32_t Milliseconds) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Repeated in each round, because a holder may delete the lock file when it lets go, and
        // OpenLocked does not create a missing one. If the file cannot be created, waiting is
        // pointless and the function gives up at once.
        const int made = OpenFile(LockFileName, O_WRONLY | O_CREAT, 0666);
        if (made < 0) return -1;
        CloseFile(made);
        const int fd = OpenLocked(LockFileName);
        if (fd >= 0) return fd;
        if (timer.elapsed() >= Milliseconds) return -1;
        QThread::msleep(10);
    }
}

// The file itself stays, whatever it contains; only the lock ends. A handle of -1 is ignored.
void ReleaseFileLock(int32_t LockHandle) {
    CloseFile(LockHandle);
}

// LockHandle goes in and out: a lock still held is given up first, then the new one is taken. An
// empty LockFileName therefore only releases. Afterwards either ReadOnly is false and LockHandle
// is valid, or ReadOnly is true and LockHandle is -1.
void GetAndSetLockDB(const QString& LockFileName, const QString& OldLockFileName, bool ReadOnlyNote,
                     bool DeleteOldFile, bool& ReadOnly, int32_t& LockHandle) {
    ReadOnly = true;
    if (LockHandle != -1) {
        const int fd = LockHandle;
        // Reset before the release, so that no later path can close the same number again; by then
        // it might belong to another file.
        LockHandle = -1;
        ReleaseLock(fd, OldLockFileName, DeleteOldFile);
    }
    if (LockFileName.isEmpty()) return;
    try {
        TakeLock(LockFileName, ReadOnlyNote, ReadOnly, LockHandle);
    } catch (...) {
        if (LockHandle != -1) CloseFile(LockHandle);
        LockHandle = -1;
        ReadOnly = true;
        ShowMessage(LockMessage(CannotWriteText(LockFileName), ReadOnlyNote), pmtInformation);
    }
}

// Replaces the content of the file with the present time in UTC. The file is locked while it is
// written, so a lock held elsewhere counts as a failure, and the different failures end in the
// same single message.
void SetTimeStampLog(const QString& FileName) {
    if (FileName.isEmpty()) return;
    bool done = false;
    int fd = -1;
    try {
        if (!QFileInfo::exists(FileName)) CloseFile(OpenFile(FileName, O_WRONLY | O_CREAT, 0666));
        fd = OpenLocked(FileName);
        if (fd >= 0) {
            const TDateTime utc = Rtl::QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
            done = WriteAll(fd, LinesToBytes({StrFunc::DateTimeToStrGerman(utc)}));
        }
    } catch (...) {
        done = false;
    }
    CloseFile(fd);
    if (!done)
        ShowMessage(
            FormatS(Rtl::Translate(QStringLiteral("Fehler beim Erstellen des Zeitstempels. In das "
                                                  "Verzeichnis %s kann nicht geschrieben werden.")),
                    {FolderOf(FileName)}),
            pmtInformation);
}

// ---- Objects and lists ----

namespace {

// Depth says how many levels of nested lists are emptied before the object itself goes: 0 deletes
// just the object, 1 also the objects in a list that it is, and a negative value never counts down
// and so reaches every level. The content is cleared first, since the list can no longer be asked
// once it is deleted.
void FreeObject(TObject* Object, int32_t Depth) {
    try {
        if (Depth != 0) {
            const int32_t next = Depth > 0 ? Depth - 1 : Depth;
            if (auto* strings = dynamic_cast<TStringList*>(Object))
                ClearList(strings, true, next);
            else if (auto* list = dynamic_cast<TObjectList*>(Object))
                ClearList(list, true, next);
        }
        delete Object;
    } catch (...) {
        // a failing destructor must not stop the clearing
    }
}

} // namespace

void ClearList(TStringList* Strings, bool FreeObjects, int32_t Depth) {
    if (!Strings) return;
    // Runs from the end, so that removing an entry does not shift those still to be visited.
    for (int i = Strings->Count() - 1; i >= 0; --i) {
        if (FreeObjects) {
            if (TObject* object = Strings->Extract(i)) FreeObject(object, Depth);
        } else {
            Strings->Delete(i);
        }
    }
    Strings->Clear();
}

void ClearList(TObjectList* List, bool FreeObjects, int32_t Depth) {
    if (!List) return;
    for (int i = List->Count() - 1; i >= 0; --i) {
        if (FreeObjects) {
            TObject* object = List->Items(i);
            const bool owns = List->OwnsObjects();
            // Ownership is off during Delete because the list could otherwise free the object
            // itself and FreeObject would delete it a second time. The old setting is put back so
            // that the emptied list behaves as before.
            List->SetOwnsObjects(false);
            List->Delete(i);
            List->SetOwnsObjects(owns);
            if (object) FreeObject(object, Depth);
        } else {
            List->Delete(i);
        }
    }
    List->Clear();
}

void ClearList(QTreeWidget* ListView, bool FreeObjects, int32_t Depth) {
    if (!ListView) return;
    for (int i = ListView->topLevelItemCount() - 1; i >= 0; --i) {
        // Taking the item out passes its ownership to this function. The data pointer has to be
        // read before the item is deleted. Child items vanish with their parent, but only the
        // objects of top-level items are freed.
        QTreeWidgetItem* item = ListView->takeTopLevelItem(i);
        TObject* object = VCLFunc::ListItemData(item);
        delete item;
        if (FreeObjects && object) FreeObject(object, Depth);
    }
    ListView->clear();
}

// Only a missing value, a null pointer and an empty string count. The number 0 and false are
// values and give false.
bool IsEmptyOrNull(const QVariant& V) {
    if (!V.isValid() || V.typeId() == QMetaType::Nullptr) return true;
    return V.typeId() == QMetaType::QString && V.toString().isEmpty();
}

void ResetMemory(void* Buffer, int32_t Length) {
    // A negative length would turn into a huge size_t in the cast, hence the test.
    if (Buffer && Length > 0) std::memset(Buffer, 0, static_cast<size_t>(Length));
}

// The pointer refers to the string's own buffer, so it is valid only while S exists and is not
// changed.
const char16_t* PCharOrNil(const QString& S) {
    return S.isEmpty() ? nullptr : reinterpret_cast<const char16_t*>(S.utf16());
}

// All four edges belong to the rectangle: with Left 0 and Right 10 a point at X = 10 is inside.
bool PointInRect(const TPoint& P, const TRect& R) {
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

// ---- Versions ----

bool GetVersionInfo(const QString& FileName, QString& ProductVersion, QString& FileVersion,
                    QString& ShortBuild, QString& Comments) {
    // The defaults are set before the file is touched, so a caller that ignores the result still
    // gets readable texts, and a name missing from the record keeps its "-".
    ProductVersion = QStringLiteral("-");
    FileVersion = QStringLiteral("-");
    ShortBuild = QStringLiteral("-");
    Comments.clear();
    VersionRecord record;
    if (!ReadVersionRecordOnce(FileName, record)) return false;
    record.Find(QStringLiteral("ProductVersion"), ProductVersion);
    record.Find(QStringLiteral("FileVersion"), FileVersion);
    record.Find(QStringLiteral("Comments"), Comments);
    ShortBuild = ShortBuildNo(FileVersion);
    return true;
}

bool GetVersionInfo(const QString& FileName, int32_t& Version, int32_t& Build, int32_t& Release,
                    int32_t& ServicePack) {
    QString product, file, shortBuild, comments;
    const bool result = GetVersionInfo(FileName, product, file, shortBuild, comments);
    // Works on the "-" of a failed read as well: that is no number, so Version is -1, while the
    // parts filled up with "0" make Build and Release 0.
    BuildNoToNumbers(file, Version, Build, Release);
    ServicePack = GetServicePackNo(comments);
    return result;
}

void BuildNoToNumbers(const QString& S, int32_t& Version, int32_t& Build, int32_t& Release) {
    Version = -1;
    Build = -1;
    Release = -1;
    if (S.isEmpty()) return;
    QStringList parts = S.split(u'.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    int32_t a = 0, b = 0;
    if (TryInt(parts[0], a) && TryInt(parts[1], b)) {
        // Calculated in 64 bits, as a large first part times 1000 exceeds 32 bits; Version then
        // stays at -1.
        const int64_t v = static_cast<int64_t>(a) * 1000 + b;
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            Version = static_cast<int32_t>(v);
    }
    TryInt(parts[2], Release);
    TryInt(parts[3], Build);
}

QString ShortBuildNo(const QString& S) {
    const int at = S.lastIndexOf(u'.');
    return at < 0 ? S : S.left(at);
}

// "SP3" gives 3. The prefix must be in capitals and the rest a number, so other comments give 0,
// which stands for no service pack.
int32_t GetServicePackNo(const QString& S) {
    if (!S.startsWith(QStringLiteral("SP"))) return 0;
    int32_t n = 0;
    return TryInt(S.mid(2), n) ? n : 0;
}

QString GetVersionBuildNo() {
    QString product, file, shortBuild;
    ProgramVersion(product, file, shortBuild);
    return file;
}

// FileVersion remains that of the program; the library can only affect the product version and the
// short build. It is looked for beside the program and then in the neighbouring lib folder, and
// the first file with a version record ends the search.
void GetFLUVONVersion(QString& ProductVersion, QString& ShortBuild, QString& FileVersion) {
    ProgramVersion(ProductVersion, FileVersion, ShortBuild);
    const QString folder = QFileInfo(ProgramFile()).absolutePath();
    const QString name = QStringLiteral("libFqCmDataInterface.so");
    for (const QString& candidate :
         {folder + u'/' + name, folder + QStringLiteral("/../lib/") + name}) {
        QString product, file, shortBuild, comments;
        if (!GetVersionInfo(candidate, product, file, shortBuild, comments)) continue;
        if (product > ProductVersion) ProductVersion = product;
        if (shortBuild > ShortBuild) ShortBuild = shortBuild;
        break;
    }
}

// ---- User and application ----

QString GetWinUserName() {
    QString name = qEnvironmentVariable("USER");
    if (!name.isEmpty()) return name;
    std::vector<char> buffer(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found)
        name = QString::fromLocal8Bit(found->pw_name);
    return name;
}

QString GetWindowsNetUserName() {
    const QString logon = GetWinUserName();
    if (logon.isEmpty()) return logon;
    // The strings that pw points to are stored in this buffer, so it has to live until the name
    // has been copied out.
    std::vector<char> buffer(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    const QByteArray name = logon.toLocal8Bit();
    if (::getpwnam_r(name.constData(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_gecos)
        return logon;
    // The full name is the first comma-separated field of the account's comment.
    const QString full = QString::fromLocal8Bit(found->pw_gecos).section(u',', 0, 0).trimmed();
    // An account comment of "Lab User,Room 5" gives "Lab User". Accounts without a full name fall
    // back to the logon name, so the lock file line is empty only if there is no logon name
    // either.
    return full.isEmpty() ? logon : full;
}

bool AnnounceApplication() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // Without an active window the first visible top-level window is used, leaving out pop-ups and
    // tool tips because they vanish by themselves. If none is found, the overload receives nullptr
    // and returns false.
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() &&
                !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) {
                window = w;
                break;
            }
        }
    }
    return AnnounceApplication(window);
}

bool AnnounceApplication(QWidget* Window) {
    if (!Window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QWidget* window = Window->window();
    if (!window->isVisible()) return false;
    window->raise();
    window->activateWindow();
    // The window system may refuse or delay the activation. The result tells the state at this
    // moment; if the window is not active, the user is alerted instead, for instance by a marked
    // task bar entry.
    if (window->isActiveWindow()) return true;
    QApplication::alert(window);
    return false;
}

// Judged by the program's file name, and only once, since that does not change while it runs.
// Inside a form designer Scale leaves pixel values as they are, so that the designer does not
// store scaled ones.
bool RunningInVCL() {
    static const bool inDesigner = [] {
        const QString name = QFileInfo(ProgramFile()).fileName();
        return name.contains(QStringLiteral("designer")) ||
               name.contains(QStringLiteral("qtcreator"));
    }();
    return inDesigner;
}

int32_t Scale(int32_t Pixels) {
    if (RunningInVCL()) return Pixels;
    // The resolution is asked for on each call. At 144 dpi a Scale(4) gives (576 + 48) / 96 = 6,
    // at 96 dpi 4.
    return MulDiv(Pixels, ScreenDPI(), 96);
}

int32_t ScalePix(int32_t Pixels) {
    return Scale(Pixels);
}

int32_t ScaledIconWidth(bool Large) {
    const int32_t dpi = ScreenDPI();
    // Chooses among fixed picture sizes instead of scaling: at 120 dpi the small icon is still 16
    // and not 20. From 288 dpi on both kinds are 48.
    if (dpi < 144) return Large ? 24 : 16;
    if (dpi < 192) return Large ? 32 : 24;
    if (dpi < 288) return Large ? 48 : 32;
    return 48;
}

int32_t GetRadioWidth(bool Scaled) {
    // Qt's styles always draw themed glyphs.
    constexpr int32_t cThemedGlyph = 13;
    // Glyph and gap are rounded separately, so the sum can differ from scaling the total: at 144
    // dpi it is 20 + 5 = 25, whereas Scale(16) gives 24.
    return (Scaled ? Scale(cThemedGlyph) : cThemedGlyph) + RadioOffset(Scaled);
}

int32_t RadioOffset(bool Scaled) {
    return Scaled ? Scale(3) : 3;
}

QString FormatSettingsText(const TFormatSettings& Settings) {
    const QStringList lines = {
        QStringLiteral("CurrencyString: ") + Settings.CurrencyString,
        QStringLiteral("DecimalSeparator: ") + Settings.DecimalSeparator,
        QStringLiteral("ThousandSeparator: ") + Settings.ThousandSeparator,
        QStringLiteral("DateSeparator: ") + Settings.DateSeparator,
        QStringLiteral("TimeSeparator: ") + Settings.TimeSeparator,
        QStringLiteral("ListSeparator: ") + Settings.ListSeparator,
        QStringLiteral("ShortDateFormat: ") + Settings.ShortDateFormat,
        QStringLiteral("LongDateFormat: ") + Settings.LongDateFormat,
        QStringLiteral("TimeAMString: ") + Settings.TimeAMString,
        QStringLiteral("TimePMString: ") + Settings.TimePMString,
        QStringLiteral("ShortTimeFormat: ") + Settings.ShortTimeFormat,
        QStringLiteral("LongTimeFormat: ") + Settings.LongTimeFormat,
    };
    return lines.join(u'\r');
}

// Does not go through ShowMessage, so a message hook does not receive this text.
void ShowFormatSettings(const TFormatSettings& Settings) {
    const QString text = FormatSettingsText(Settings);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::information(nullptr, QString(), text);
    else
        qInfo("%s", qUtf8Printable(text));
}

// ---- Files and folders ----

bool IsDirectory(const QString& Path) {
    return !Path.isEmpty() && QFileInfo(Path).isDir();
}

// Looks at the owner's write bit alone, not at whether the present user may write. A missing path
// is not read-only.
bool IsReadOnly(const QString& Path) {
    const QFileInfo info(Path);
    return !Path.isEmpty() && info.exists() && !(info.permissions() & QFile::WriteOwner);
}

bool SetReadOnly(const QString& Path, bool Flag) {
    if (Path.isEmpty() || !QFileInfo::exists(Path)) return false;
    // Protecting removes the write bits of owner, group and others, but unprotecting returns only
    // the owner's. A file with mode 0664 becomes 0444 and afterwards 0644, so the group's right is
    // not restored.
    QFile::Permissions permissions = QFile::permissions(Path);
    if (Flag)
        permissions &= ~cWriteBits;
    else
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(Path, permissions);
    // Success is judged by reading the state again, so a path that already was as wanted also
    // gives true. SetFileReadOnly returns the result of the change instead.
    return IsReadOnly(Path) == Flag;
}

bool FileIsReadOnly(const QString& FileName) {
    return IsReadOnly(FileName);
}

bool SetFileReadOnly(const QString& FileName, bool Flag) {
    if (FileName.isEmpty() || !QFileInfo::exists(FileName)) return false;
    QFile::Permissions permissions = QFile::permissions(FileName);
    if (Flag)
        permissions &= ~cWriteBits;
    else
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    return QFile::setPermissions(FileName, permissions);
}

bool CheckFileReadOnly(const QString& FileName) {
    if (!FileName.isEmpty() && QFileInfo::exists(FileName)) SetFileReadOnly(FileName, false);
    return true;
}

QString GetSpecialFolder(QStandardPaths::StandardLocation Folder) {
    return QStandardPaths::writableLocation(Folder);
}

bool FileDelete(const QString& FileName, bool ToRecycleBin, bool Confirm) {
    Q_UNUSED(Confirm);
    if (FileName.isEmpty()) return false;
    const QFileInfo info(FileName);
    const QString name = info.fileName();
    // Wildcards are recognised in the last part of the path only; the folder is taken literally.
    // Matching folders are deleted with their whole content, and no match at all gives false.
    if (name.contains(u'*') || name.contains(u'?')) {
        const QFileInfoList entries =
            QDir(info.path())
                .entryInfoList({name}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot);
        if (entries.isEmpty()) return false;
        bool ok = true;
        // The deletion stands before "&& ok" on purpose: the other way round the first failure
        // would keep the remaining entries from being deleted.
        for (const QFileInfo& entry : entries)
            ok = DeleteEntry(entry, ToRecycleBin) && ok;
        return ok;
    }
    // exists follows links and is false for one whose target is gone; the second test lets such a
    // link be deleted too.
    if (!info.exists() && !info.isSymLink()) return false;
    return DeleteEntry(info, ToRecycleBin);
}

void DeleteFiles(const QString& FileName) {
    // Only a name with its folder: never relative to the current folder.
    if (FileName.contains(u'/'))
        FileDelete(FileName, false, false);
    else
        ShowMessage(Rtl::Translate(QStringLiteral("Fehler beim Loeschen!")), pmtError);
}

bool FileCopy(const QString& Source, const QString& Destination, bool Overwrite) {
    if (Source.isEmpty() || Destination.isEmpty()) return false;
    // A destination that is a folder receives the file under its own name. An existing target
    // makes the copy fail unless Overwrite is set.
    QString target = Destination;
    if (QFileInfo(Destination).isDir())
        target = QDir(Destination).filePath(QFileInfo(Source).fileName());
    std::error_code ec;
    const auto options = Overwrite ? std::filesystem::copy_options::overwrite_existing
                                   : std::filesystem::copy_options::none;
    const bool copied = std::filesystem::copy_file(FsPath(Source), FsPath(target), options, ec);
    return copied && !ec;
}

void DeleteFilesEx(const QString& Folder, const QString& Mask, bool Recursive, bool RemoveFolders) {
    QDir dir(Folder);
    if (Folder.isEmpty() || !dir.exists()) return;
    // Qt takes the dot literally, so "*.*" would miss names without one, such as "README".
    const QString mask = Mask == u"*.*" ? QStringLiteral("*") : Mask;
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : dir.entryInfoList({mask}, all)) {
        if (entry.isDir() && !entry.isSymLink()) continue;
        const QString path = entry.filePath();
        // A link that could not be removed is left alone, because changing permissions would
        // follow it and alter its target. For other files the write right is added and the removal
        // tried once more.
        if (QFile::remove(path) || entry.isSymLink()) continue;
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
        QFile::remove(path);
    }
    if (!Recursive) return;
    // Every real subfolder is entered whatever its name, as the mask applies to files only. Links
    // are left out so that the deletion cannot leave the folder through one of them.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString path = sub.filePath();
        // The owner needs these rights on the folder itself to list it and to remove entries from
        // it, so they are set before the descent.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner |
                                        QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                        QFile::WriteUser | QFile::ExeUser);
        DeleteFilesEx(path, Mask, true, RemoveFolders);
        // rmdir removes empty folders only, so a mask such as "*.tmp" leaves a folder standing
        // that still holds other files.
        if (RemoveFolders) dir.rmdir(sub.fileName());
    }
}

bool DeleteFolderEx(const QString& Folder) {
    if (Folder.isEmpty()) return false;
    const QFileInfo info(Folder);
    // A link to a folder goes alone; what it points to stays.
    if (info.isSymLink()) return QFile::remove(Folder);
    DeleteFilesEx(Folder, QStringLiteral("*.*"), true, true);
    // Fails if anything inside could not be deleted, so the result covers the whole clean-up
    // although DeleteFilesEx returns nothing.
    return QDir().rmdir(Folder);
}

double CreateDateTimeOfSR(const QFileInfo& SR) {
    return Rtl::QDateTimeToDateTime(SR.birthTime().toLocalTime());
}

double ModifyDateTimeOfSR(const QFileInfo& SR) {
    return Rtl::QDateTimeToDateTime(SR.lastModified().toLocalTime());
}

bool IsFileLocked(const QString& FileName, bool ReadTest) {
    if (FileName.isEmpty()) return true;
    // Whatever cannot be opened counts as locked, including a missing file, and so do an empty
    // name and a folder. With ReadTest a lock held by others does not matter, since it does not
    // hinder reading.
    const int fd = OpenFile(FileName, ReadTest ? O_RDONLY : O_RDWR);
    if (fd < 0) return true;
    bool locked = false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        locked = true;
    } else if (!ReadTest) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // F_OFD_GETLK only asks and takes no lock: l_type becomes F_UNLCK when a write lock would
        // be possible. Locks that this process holds through another descriptor, such as those
        // from OpenLocked, are reported too. The answer can be outdated as soon as it is returned.
        locked = ::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
    }
    CloseFile(fd);
    return locked;
}

bool WaitForFile(const QString& FileName, int32_t Milliseconds) {
    const auto readable = [&] {
        QFile file(FileName);
        return QFileInfo(FileName).isFile() && file.open(QIODevice::ReadOnly);
    };
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The test comes before the time check, so 0 milliseconds still means one try. The file
        // only has to be readable; it may still be growing.
        if (readable()) return true;
        if (timer.elapsed() >= Milliseconds) return false;
        QThread::msleep(10);
    }
}

// ---- Other programs ----

bool ShellExecEx(const QString& FileName, const QString& Parameters, const QString& Verb,
                 int32_t ShowCmd) {
    Q_UNUSED(ShowCmd);
    bool started = false;
    return Launch(FileName, Parameters, Verb, QString(), nullptr, started);
}

bool ShellExecAndWait(const QString& FileName, const QString& Parameters, const QString& Verb,
                      int32_t ShowCmd, const QString& Folder) {
    Q_UNUSED(ShowCmd);
    QProcess process;
    bool started = false;
    const bool result = Launch(FileName, Parameters, Verb, Folder, &process, started);
    // A document or address opened by another application gives no process to wait for, so the
    // function returns at once in that case.
    if (!started) return result;
    while (process.state() != QProcess::NotRunning) {
        // Waits in short steps and handles events in between, so windows keep repainting. User
        // input is handled as well, so the caller's code can be entered again before this function
        // returns.
        process.waitForFinished(10);
        QCoreApplication::processEvents();
    }
    return true;
}

void OpenFileForEdit(const QString& FileName) {
    const QString folder = QFileInfo(FileName).absolutePath();
    bool started = false;
    // A null process makes Launch start the program detached, so it keeps running when this one
    // ends.
    QProcess* detached = nullptr;
    if (!Launch(FileName, QString(), QStringLiteral("edit"), folder, detached, started))
        Launch(FileName, QString(), QStringLiteral("open"), folder, detached, started);
}

void ShowWindowInFront(QWidget* Window) {
    if (!Window) return;
    // Clears the minimised bit alone, so a window that was maximised before comes back maximised.
    if (Window->isMinimized()) Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
    Window->show();
    Window->raise();
    Window->activateWindow();
}

QVariant OpenExcelFileViaCom(const QString& FileName) {
    OpenFileForEdit(FileName);
    // There is no automation object to hand out. Callers get an invalid QVariant, which
    // IsEmptyOrNull reports as empty.
    return QVariant();
}

void OpenFolder(const QString& Path) {
    const QFileInfo info(VCLFunc::ExpandEnvironment(Path));
    // A folder is opened itself; for a file, or a path that does not exist, the folder containing
    // it is opened.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool ShowWebPage(QWidget* Owner, const QString& Address) {
    Q_UNUSED(Owner);
    const QUrl url = QUrl::fromUserInput(Address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void WebBrowserPreview(QTextBrowser* Browser) {
    if (!Browser || !Browser->document() || Browser->document()->isEmpty()) return;
    QPrinter printer;
    if (!printer.isValid()) {
        ShowMessage(Rtl::Translate(QStringLiteral("Druckvorschau nicht moeglich!")), pmtError);
        return;
    }
    QPrintPreviewDialog dialog(&printer, Browser);
    // The dialog does not print by itself: it asks for the pages through this signal, again
    // whenever the page settings change, so the drawing must be repeatable.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, Browser,
                     [Browser](QPrinter* target) { Browser->print(target); });
    dialog.exec();
    if (printer.printerState() == QPrinter::Error)
        ShowMessage(Rtl::Translate(QStringLiteral(
                        "Beim Oeffnen der Druckvorschau ist ein Fehler aufgetreten!")),
                    pmtError);
}

void WebBrowserPrint(QTextBrowser* Browser) {
    if (!Browser || !Browser->document() || Browser->document()->isEmpty()) return;
    QPrinter printer;
    if (!printer.isValid()) {
        ShowMessage(Rtl::Translate(QStringLiteral("Drucken nicht moeglich!")), pmtError);
        return;
    }
    QPrintDialog dialog(&printer, Browser);
    // Cancelling is no error and ends without a message. On acceptance the user's choices are
    // already stored in printer, which the next step uses.
    if (dialog.exec() != QDialog::Accepted) return;
    Browser->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        ShowMessage(Rtl::Translate(QStringLiteral("Beim Drucken ist ein Fehler aufgetreten!")),
                    pmtError);
}

bool PngFormShot(QImage& Picture, QWidget* Window) {
    if (!Window) return false;
    const QSize size = Window->size();
    if (size.isEmpty()) return false;
    const QPixmap shot = Window->grab();
    // The caller gets a white picture of the window's size, so it has something to draw, but the
    // result is still false. With no window or an empty size Picture is not touched.
    if (shot.isNull()) {
        Picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        Picture.fill(Qt::white);
        return false;
    }
    Picture = shot.toImage();
    return !Picture.isNull() && !Picture.size().isEmpty();
}

} // namespace YRKProcs
