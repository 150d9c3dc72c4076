// Text toolkit, file names and paths.
#include "base/text/StrFuncFiles.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncTrim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTemporaryFile>

namespace StrFunc {

namespace {

const QString cLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
constexpr int cRandomLetters = 12;
constexpr int cSheetNameLength = 31;

// With "\" names may begin with a drive ("C:"), whose colon also ends a folder part.
bool isNameDelimiter(QChar c, QChar sep) {
    return c == sep || (sep == u'\\' && c == u':');
}

qsizetype lastDelimiter(const QString& s, QChar sep) {
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (isNameDelimiter(s.at(i), sep)) return i;
    return -1;
}

QString extractFileName(const QString& s, QChar sep) {
    return s.mid(lastDelimiter(s, sep) + 1);
}

QString extractFilePath(const QString& s, QChar sep) {
    return s.left(lastDelimiter(s, sep) + 1);
}

// The folder part without its trailing separator, except where the separator
// is the root ("/", "C:\").
QString extractFileDir(const QString& s, QChar sep) {
    qsizetype i = lastDelimiter(s, sep);
    if (i > 0 && s.at(i) == sep && !isNameDelimiter(s.at(i - 1), sep)) --i;
    return s.left(i + 1);
}

// Index of the point that starts the extension; -1 when the name part has none.
qsizetype extensionIndex(const QString& s, QChar sep) {
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) == u'.') return i;
        if (isNameDelimiter(s.at(i), sep)) return -1;
    }
    return -1;
}

QString extractFileExt(const QString& s, QChar sep) {
    const qsizetype i = extensionIndex(s, sep);
    return i < 0 ? QString() : s.mid(i);
}

QString removeFileExt(const QString& s, QChar sep) {
    const qsizetype i = extensionIndex(s, sep);
    return i < 0 ? s : s.left(i);
}

bool endsWithAscii(const QString& s, const QString& suffix) {
    return AsciiLower(s).endsWith(AsciiLower(suffix));
}

QString toDisk(const QString& s, QChar sep) {
    if (sep == u'/') return s;
    QString r = s;
    r.replace(sep, u'/');
    return r;
}

QString fromDisk(const QString& s, QChar sep) {
    if (sep == u'/') return s;
    QString r = s;
    r.replace(u'/', sep);
    return r;
}

bool hasDriveLetter(const QString& s) {
    return s.size() >= 2 && s.at(1) == u':' && s.at(0).unicode() < 128 && s.at(0).isLetter();
}

// "C:" or "\\server\share" for names written with "\"; paths on disk have no drive.
QString fileDrive(const QString& s, QChar sep) {
    if (sep != u'\\') return QString();
    if (hasDriveLetter(s)) return s.left(2);
    if (s.startsWith(QStringLiteral("\\\\"))) {
        const qsizetype server = s.indexOf(sep, 2);
        if (server < 0) return s;
        const qsizetype share = s.indexOf(sep, server + 1);
        return share < 0 ? s : s.left(share);
    }
    return QString();
}

// The full name against the current folder, "." and ".." resolved; a
// trailing separator stays.
QString expandFileName(const QString& s, QChar sep) {
    if (s.isEmpty()) return s;
    QString p = toDisk(s, sep);
    const bool absolute = p.startsWith(u'/') || (sep == u'\\' && hasDriveLetter(s));
    if (!absolute) p = QDir::currentPath() + u'/' + p;
    const bool trailing = p.endsWith(u'/');
    p = QDir::cleanPath(p);
    if (trailing && !p.endsWith(u'/')) p += u'/';
    return fromDisk(p, sep);
}

// The entry a name stands for: names spelled in another case than on disk
// are matched ignoring case inside their folder.
QFileInfo resolveEntry(const QString& path) {
    QFileInfo fi(path);
    if (path.isEmpty() || fi.exists()) return fi;
    const QString name = fi.fileName();
    const QDir dir = fi.dir();
    if (name.isEmpty() || !dir.exists()) return fi;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return QFileInfo(dir, e);
    return fi;
}

bool fileExists(const QString& path) {
    return resolveEntry(path).isFile();
}
bool entryExists(const QString& path) {
    return resolveEntry(path).exists();
}

// Lines split at CR LF, LF or CR; a final line break adds no empty line.
QStringList textLines(const QString& s) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines << s.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && s.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines << s.mid(start);
    return lines;
}

QString joinLinesCrLf(const QStringList& lines) {
    QString r;
    for (const QString& l : lines) {
        r += l;
        r += QStringLiteral("\r\n");
    }
    return r;
}

// Folder comparisons work on "/" paths made absolute, with the folder
// resolved on disk where it exists, lower-cased.
QString normalisedName(const QString& s, bool folder) {
    // Three slashes of "file:///" on Linux: the third one is the root.
    QString t = TrimTextLeft(s, QStringLiteral("file://"));
    t.replace(u'\\', u'/');
    if (folder) t = MakeFilePath(t, u'/');
    if (t.isEmpty()) return t;
    QString full = QDir::cleanPath(QDir::current().absoluteFilePath(t));
    QString dir = full;
    QString name;
    if (!folder) {
        const qsizetype i = full.lastIndexOf(u'/');
        dir = i <= 0 ? QStringLiteral("/") : full.left(i);
        name = full.mid(i + 1);
    }
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    if (!canonical.isEmpty()) dir = canonical;
    full = folder ? dir : MakeFilePath(dir, u'/') + name;
    return full.toLower();
}

QString replaceChars(const QString& s, QStringView chars) {
    QString r = s;
    for (QChar& c : r)
        if (chars.contains(c)) c = u'_';
    return r;
}

} // namespace

// ---- Cleaning names ----

QString ValidFileName(const QString& S, bool NoBrackets, bool NoWebChars, bool NoHash) {
    QString chars = QStringLiteral("\"*/:<>?\\|");
    if (NoBrackets) chars += QStringLiteral("'[]");
    if (NoWebChars) chars += QStringLiteral("%&=");
    if (NoHash) chars += u'#';
    return replaceChars(S, chars);
}

bool IsValidFileName(const QString& S) {
    return ValidFileName(S) == S;
}

QString ValidExcelSheetName(const QString& S) {
    QString r = replaceChars(S.left(cSheetNameLength), u"*/?[\\]");
    if (r.startsWith(u'\'')) r[0] = u'_';
    return r;
}

bool IsValidExcelSheetName(const QString& S) {
    return ValidExcelSheetName(S) == S;
}

QString ConvertToFN(const QString& S) {
    return ValidFileName(ReplaceSpecChars(S));
}

QString ConvertToSheetName(const QString& S) {
    return ConvertToFN(S).left(cSheetNameLength);
}

// ---- Parts of names ----

QString MakeFilePath(const QString& S, QChar Sep) {
    if (S.isEmpty() || S.endsWith(Sep)) return S;
    return S + Sep;
}

QString NoBS(const QString& S, QChar Sep) {
    return TrimCharRight(S, Sep);
}

QString LastPathPart(const QString& S, QChar Sep) {
    const qsizetype end = S.endsWith(Sep) ? S.size() - 1 : S.size();
    const qsizetype i = QStringView(S).left(end).lastIndexOf(Sep);
    return i < 0 ? QString() : S.mid(i);
}

QString CutPath(const QString& S, int32_t Count, QChar Sep) {
    if (Count <= 0) return QString();
    qsizetype pos = S.endsWith(Sep) ? S.size() - 1 : S.size();
    for (int32_t k = 0; k < Count; ++k) {
        pos = pos > 0 ? QStringView(S).left(pos).lastIndexOf(Sep) : -1;
        if (pos < 0) return QString();
    }
    return S.left(pos);
}

QString ExtractFileDirExists(const QString& FileName, QChar Sep) {
    QString dir = extractFileDir(FileName, Sep);
    while (!resolveEntry(toDisk(dir, Sep)).isDir()) {
        const qsizetype i = dir.lastIndexOf(Sep);
        if (i <= 0) break;
        dir = dir.left(i);
    }
    return dir;
}

QString DelFileExt(const QString& S, const QString& Ext, QChar Sep) {
    const QString e = TrimCharLeft(Ext, u'.');
    if (e.isEmpty() || endsWithAscii(S, u'.' + e)) return removeFileExt(S, Sep);
    return S;
}

QString AddFileExt(const QString& S, const QString& Ext) {
    const QString e = u'.' + TrimCharLeft(Ext, u'.');
    return endsWithAscii(S, e) ? S : S + e;
}

QString ChgFileExt(const QString& S, const QString& Ext, QChar Sep) {
    return AddFileExt(DelFileExt(S, QString(), Sep), Ext);
}

QString ExtractFileNameNoExt(const QString& FileName, const QString& Ext, QChar Sep) {
    return DelFileExt(extractFileName(FileName, Sep), Ext, Sep);
}

QString ExtractFileNoExt(const QString& FileName, const QString& Ext, QChar Sep) {
    return DelFileExt(expandFileName(FileName, Sep), Ext, Sep);
}

QString FQExtractFileName(const QString& S, QChar Sep) {
    const QString name = extractFileName(S, Sep);
    return name.mid(name.lastIndexOf(u'/') + 1);
}

QString FQExtractFileExt(const QString& S, QChar Sep) {
    return extractFileExt(FQExtractFileName(S, Sep), Sep);
}

QString FQExtractFileNameNoExt(const QString& S, const QString& Ext, QChar Sep) {
    return DelFileExt(FQExtractFileName(S, Sep), Ext, Sep);
}

QString FileNameSlash(const QString& S, bool ToBackslash) {
    QString r = S;
    if (ToBackslash)
        r.replace(u'/', u'\\');
    else
        r.replace(u'\\', u'/');
    return r;
}

// ---- Joining and comparing ----

QString FullFileName(const QString& Folder, const QString& FileName, bool NameOnly,
                     bool StripFolder, QChar Sep) {
    if (StripFolder && !NameOnly && !Folder.isEmpty() && FileName.startsWith(Folder))
        NameOnly = true;
    QString name = NameOnly ? extractFileName(FileName, Sep) : FileName;
    name = TrimCharLeft(name, Sep);
    if (!Folder.isEmpty() && !Folder.endsWith(Sep)) return Folder + Sep + name;
    return Folder + name;
}

QString ConcatPath(const QString& Folder, const QString& FileName, bool StripFolder, QChar Sep) {
    return FullFileName(Folder, FileName, false, StripFolder, Sep);
}

QString UnConcatPath(const QString& Base, const QString& Path, bool Strip, QChar Sep) {
    QString rest = Path;
    if (Strip && Path.size() >= Base.size() && StrIsEqual(Path.left(Base.size()), Base, false))
        rest = Path.mid(Base.size());
    return TrimCharLeft(rest, Sep);
}

QString RelPath(const QString& Path, const QString& Base, bool Backslash) {
    const QChar sep = Backslash ? QChar(u'\\') : QChar(u'/');
    const QString path = FileNameSlash(Path, Backslash);
    const QString base = FileNameSlash(Base, Backslash);
    if (fileDrive(path, sep) != fileDrive(base, sep)) return path;
    qsizetype common = 0;
    const qsizetype n = std::min(path.size(), base.size());
    while (common < n && path.at(common) == base.at(common))
        ++common;
    // The shared part ends at a separator: "/a/bx/f" and "/a/by/" share "/a/",
    // not "/a/b".
    const qsizetype cut = common > 0 ? QStringView(path).left(common).lastIndexOf(sep) : -1;
    QString rest = path.mid(cut + 1);
    if (rest.startsWith(sep)) rest.remove(0, 1);
    const qsizetype ups = QStringView(base).mid(cut + 1).count(sep);
    QString up = QStringLiteral("..");
    up += sep;
    return up.repeated(ups) + rest;
}

QString PathAbsToRel(const QString& Target, const QString& FromFolder, QChar Sep) {
    if (Target.isEmpty() || FromFolder.isEmpty()) return Target;
    if (fileDrive(Target, Sep).compare(fileDrive(FromFolder, Sep), Qt::CaseInsensitive) != 0)
        return Target;
    const QDir cwd = QDir::current();
    const QString target = QDir::cleanPath(cwd.absoluteFilePath(toDisk(Target, Sep)));
    const QString from = QDir::cleanPath(cwd.absoluteFilePath(toDisk(FromFolder, Sep)));
    QString rel = QDir(from).relativeFilePath(target);
    if (rel.isEmpty()) return Target;
    if (Target.endsWith(Sep) && !rel.endsWith(u'/')) rel += u'/';
    return fromDisk(rel, Sep);
}

QString PathRelToAbs(const QString& RelPath, const QString& Base, QChar Sep) {
    const QString joined = toDisk(MakeFilePath(Base, Sep) + RelPath, Sep);
    if (joined.isEmpty()) return RelPath;
    QString clean = QDir::cleanPath(joined);
    if (joined.endsWith(u'/') && !clean.endsWith(u'/')) clean += u'/';
    return fromDisk(clean, Sep);
}

bool IsSamePath(const QString& A, const QString& B) {
    return normalisedName(A, true) == normalisedName(B, true);
}

bool IsSameFile(const QString& A, const QString& B) {
    return normalisedName(A, false) == normalisedName(B, false);
}

bool IsSameFileExt(const QString& A, const QString& B) {
    return AsciiLower(TrimCharLeft(A, u'.')) == AsciiLower(TrimCharLeft(B, u'.'));
}

// ---- Files and temporary names ----

QString ExistingFileName(const QString& FileName) {
    const QFileInfo entry = resolveEntry(FileName);
    return entry.isFile() ? entry.filePath() : QString();
}

bool FileExistsWildcard(const QString& Path) {
    if (!Path.contains(u'*')) return fileExists(Path);
    const QString folder = extractFilePath(Path, u'/');
    const QString pattern = extractFileName(Path, u'/');
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Name filters match ignoring case unless told otherwise.
    return !dir.entryList(QStringList{pattern},
                          QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty();
}

QString ResolvedFileName(const QString& FileName) {
    const QFileInfo exact(FileName);
    if (FileName.isEmpty() || exact.exists()) return FileName;
    const QFileInfo found = resolveEntry(FileName);
    if (!found.exists()) return FileName;
    return extractFilePath(FileName, u'/') + found.fileName();
}

QString FQGetTempFileName(const QString& Prefix) {
    // The prefix may not lead out of the temporary folder.
    QTemporaryFile file(QDir::tempPath() + u'/' + ValidFileName(Prefix) +
                        QStringLiteral("XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    return QFileInfo(file.fileName()).absoluteFilePath();
}

QString FQTempFolder(bool Create) {
    const QString temp = MakeFilePath(QDir::tempPath(), u'/');
    QString name;
    do
        name = temp + RandomString(cRandomLetters, cLetters);
    while (entryExists(name));
    if (Create) QDir().mkpath(name);
    return name;
}

QString FQTempFileName(const QString& Prefix, const QString& Ext) {
    const QString temp = MakeFilePath(QDir::tempPath(), u'/');
    QString name;
    // A file of that name counts as taken as well as a folder.
    do
        name = temp + Prefix + RandomString(cRandomLetters, cLetters) + u'.' + Ext;
    while (entryExists(name));
    return name;
}

QString FileNameOfCopy(const QString& FileName, QChar Sep) {
    QString copy = Rtl::Translate(QStringLiteral("%s - Kopie"));
    copy.replace(QStringLiteral("%s"), ExtractFileNameNoExt(FileName, QString(), Sep));
    return extractFilePath(FileName, Sep) + copy + extractFileExt(FileName, Sep);
}

QString UniqueFileName(const QString& Name, const QString& Folder, QChar Bracket) {
    const QString joined = ConcatPath(Folder, Name, false, u'/');
    // A folder of that name blocks the name as well as a file.
    if (!entryExists(joined)) return joined;
    const QString expanded = expandFileName(joined, u'/');
    const QString stem = removeFileExt(expanded, u'/');
    const QString ext = extractFileExt(expanded, u'/');
    const QChar close = Bracket == u'(' ? QChar(u')') : Bracket == u'{' ? QChar(u'}') : QChar(u']');
    for (int i = 1;; ++i) {
        const QString candidate = stem + u' ' + Bracket + QString::number(i) + close + ext;
        if (!entryExists(candidate)) return candidate;
    }
}

QString FileToString(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    const QByteArray data = file.readAll();
    QString text;
    if (const auto encoding = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*encoding);
        text = decoder.decode(data);
    } else {
        QStringDecoder decoder("windows-1252");
        text = decoder.decode(data);
    }
    return joinLinesCrLf(textLines(text));
}

void StringToFile(const QString& S, const QString& FileName) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFOpenError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
    const QByteArray bytes =
        QByteArrayLiteral("\xEF\xBB\xBF") + joinLinesCrLf(textLines(S)).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(
            QStringLiteral("Error writing file \"%1\". %2").arg(FileName, file.errorString()));
}

namespace {

QString& ProgramDataFolder() {
    static QString folder;
    return folder;
}

} // namespace

void SetProgramDataFolder(const QString& Folder) {
    ProgramDataFolder() = Folder.isEmpty() ? QString() : MakeFilePath(Folder);
}

namespace {

QString ProgramFolder() {
    return ProgramDataFolder().isEmpty() ? MakeFilePath(QCoreApplication::applicationDirPath())
                                         : ProgramDataFolder();
}

} // namespace

QString ShippedDataFolder() {
    return ProgramFolder() + QStringLiteral("Data/");
}

bool IsShippedDataFolder(const QString& Folder) {
    if (Folder.isEmpty()) return false;
    // Compared as the disk has them: another spelling of the folder, a link
    // to it or a path through ".." is the same folder.
    const QString shipped = QFileInfo(ShippedDataFolder()).canonicalFilePath();
    const QString folder = QFileInfo(Folder).canonicalFilePath();
    if (shipped.isEmpty() || folder.isEmpty()) return false;
    return folder == shipped || folder.startsWith(shipped + u'/');
}

bool GetDBPath(TFileDialogData& Dialog, QString& Path, bool AcceptDialogFolder, bool& UsedDefault,
               const QString& SubFolder, bool Wildcard, bool UseDefault) {
    UsedDefault = false;
    bool result = false;
    // The name is kept: the dialog's file name is cut to its folder before
    // the last test of the dialog's folder.
    const QString name = Dialog.FileName;
    auto existsIn = [&](const QString& folder) {
        const QString file = FullFileName(folder, name, true, false);
        return Wildcard ? FileExistsWildcard(file) : fileExists(file);
    };
    if (!name.isEmpty()) {
        if (!Dialog.InitialDir.isEmpty() && existsIn(Dialog.InitialDir)) {
            Path = Dialog.InitialDir;
            result = true;
        } else if (!Path.isEmpty() && existsIn(Path)) {
            result = true;
        } else {
            if (!UseDefault) return false;
            UsedDefault = true;
            const QString program = ProgramFolder();
            Path = program + (SubFolder.isEmpty() ? QStringLiteral("Data/") : SubFolder);
            result = existsIn(Path);
            Dialog.InitialDir = result ? Path : program;
        }
        Dialog.FileName = extractFilePath(Dialog.FileName, cPathDelim);
    }
    if (result) {
        Dialog.FileName = Path;
    } else if (AcceptDialogFolder && existsIn(Dialog.InitialDir)) {
        Dialog.FileName = Dialog.InitialDir;
        result = true;
    }
    return result;
}

bool GetDBPath(TFileDialogData& Dialog, QString& Path, bool AcceptDialogFolder,
               const QString& SubFolder, bool Wildcard) {
    bool usedDefault = false;
    return GetDBPath(Dialog, Path, AcceptDialogFolder, usedDefault, SubFolder, Wildcard, true);
}

bool GetDBPathNoDefault(TFileDialogData& Dialog, QString& Path, bool AcceptDialogFolder,
                        const QString& SubFolder, bool Wildcard) {
    bool usedDefault = false;
    return GetDBPath(Dialog, Path, AcceptDialogFolder, usedDefault, SubFolder, Wildcard, false);
}

} // namespace StrFunc
