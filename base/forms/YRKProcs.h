// Free routines of the controls and forms: the database lock-file protocol and
// the time-stamp file, version records of program files, user names, pixel
// scaling, file, folder and program-start routines, list clearing and window shots.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Types.h"

#include <QStandardPaths>
#include <QString>

#include <cstdint>
#include <functional>

class QFileInfo;
class QImage;
class QTextBrowser;
class QTreeWidget;
class QVariant;
class QWidget;
class TObjectList;
class TStringList;
struct TFormatSettings;

namespace YRKProcs {

// Pixel density recorded by the resizable base form when the earliest form
// description is read; 0 until then.
extern int32_t YRKScaledDPI;

// ---- Messages ----

enum TProcsMessageType : uint8_t { pmtInformation, pmtError };
// Shows a finished (translated and formatted) text with an OK button. The
// message dialog installs itself here; without a hook a plain message box is shown.
using TProcsMessageHook = std::function<void(const QString& Text, TProcsMessageType Type)>;
void SetMessageHook(TProcsMessageHook Hook);

// ---- Lock file and time stamp ----

// Gives up the lock held so far (LockHandle not -1: the old lock file is
// deleted with DeleteOldFile, else emptied) and takes the lock on
// LockFileName. The holder keeps the file open with a write lock and writes
// its user name and the time as two lines. ReadOnly is false only while the
// lock is held; LockHandle is -1 whenever it is not. Failures are shown as
// messages, never raised; ReadOnlyNote adds the read-only note to them.
void GetAndSetLockDB(const QString& LockFileName, const QString& OldLockFileName, bool ReadOnlyNote,
                     bool DeleteOldFile, bool& ReadOnly, int32_t& LockHandle);
// Takes the write lock of a lock file (made when missing) for a short piece
// of work such as replacing a shared file, trying every 10 ms until
// Milliseconds have passed: the handle, or -1 when another holder keeps it
// or the file cannot be made. Other opens in this process conflict as well;
// the lock ends with ReleaseFileLock or with the process.
int32_t AcquireFileLock(const QString& LockFileName, int32_t Milliseconds);
void ReleaseFileLock(int32_t LockHandle);
// The lock of AcquireFileLock, held while the object lives.
class TFileLock {
public:
    TFileLock(const QString& LockFileName, int32_t Milliseconds)
        : fHandle(AcquireFileLock(LockFileName, Milliseconds)) {}
    ~TFileLock() {
        if (fHandle >= 0) ReleaseFileLock(fHandle);
    }
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    bool Held() const { return fHandle >= 0; }

private:
    int32_t fHandle;
};
// Opens an existing file for reading and writing and takes the write lock of
// the open file description, so that no other open of the file (in this
// process neither) can lock it; the handle, or -1 when either fails. The lock
// binds only programs that ask for it and ends when the handle is closed.
int32_t OpenFileLocked(const QString& FileName);
// Replaces the file's content by one line with the current UTC time in the
// German form; failures are shown as a message. Nothing for an empty name.
void SetTimeStampLog(const QString& FileName);

// ---- Objects and lists ----

using BasicClasses::FQFreeAndNil;

// Removes the items from the last one down; with FreeObjects each item's
// object is freed, a nested string list or object list being cleared the same
// way first while Depth is not 0 (negative: without limit). Failures while
// freeing are ignored. Null lists are ignored.
void ClearList(TStringList* Strings, bool FreeObjects, int32_t Depth = -1);
void ClearList(TObjectList* List, bool FreeObjects, int32_t Depth = -1);
// The same for the data objects of a list view's items (VCLFunc::ListItemData).
void ClearList(QTreeWidget* ListView, bool FreeObjects, int32_t Depth = -1);

// Invalid, null, or an empty text.
bool IsEmptyOrNull(const QVariant& V);
void ResetMemory(void* Buffer, int32_t Length);
// The characters of S (valid while S lives unchanged); nullptr for an empty S.
const char16_t* PCharOrNil(const QString& S);
// Both edges included on every side.
bool PointInRect(const TPoint& P, const TRect& R);

// ---- Versions ----

// Reads the version record of a program file: ProductVersion, FileVersion and
// Comments ("-", "-", "-" and empty by default; ShortBuild = ShortBuildNo of
// the file version). False when the file carries no readable record.
bool GetVersionInfo(const QString& FileName, QString& ProductVersion, QString& FileVersion,
                    QString& ShortBuild, QString& Comments);
// The file version split by BuildNoToNumbers, the service pack from the comments.
bool GetVersionInfo(const QString& FileName, int32_t& Version, int32_t& Build, int32_t& Release,
                    int32_t& ServicePack);
// "a.b.c.d": Version = a * 1000 + b, Release = c, Build = d; missing trailing
// parts count 0, a part that is no integer leaves its result at -1.
void BuildNoToNumbers(const QString& S, int32_t& Version, int32_t& Build, int32_t& Release);
// All dotted parts but the last; a text without point unchanged.
QString ShortBuildNo(const QString& S);
// The integer after a leading "SP"; 0 otherwise.
int32_t GetServicePackNo(const QString& S);
// File version of the running program (of this build when the program file carries no record).
QString GetVersionBuildNo();
// The running program's versions; product version and short build of the
// core library beside the program replace them when greater (text comparison).
void GetFLUVONVersion(QString& ProductVersion, QString& ShortBuild, QString& FileVersion);

// ---- User and application ----

// The logon name; empty when there is none.
QString GetWinUserName();
// The full name of the local account, else the logon name.
QString GetWindowsNetUserName();
// Raises and activates the application's window, else asks the window system
// to flag it; whether it is the active window now.
bool AnnounceApplication();
// The same for the window of Window (one a box asks about): no other window
// comes up; a hidden one stays hidden and nothing is raised.
bool AnnounceApplication(QWidget* Window);
// True inside a form designer hosting the controls (Qt Designer, Qt Creator).
bool RunningInVCL();
// Pixels designed at 96 dpi in the logical pixels of the screen. Qt already
// scales logical pixels by the device pixel ratio, so only a logical density
// other than 96 scales here.
// Number * Numerator / Denominator rounded to the nearest integer, halves away
// from zero, computed in 64 bits and clamped to the 32-bit range; -1 for a
// zero denominator.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator);
int32_t Scale(int32_t Pixels);
int32_t ScalePix(int32_t Pixels);
// 16/24/32/48 (Large: 24/32/48/48) below 144/192/288 dpi and from 288 dpi.
int32_t ScaledIconWidth(bool Large);
// Glyph width of a radio button or check box (13) plus RadioOffset.
int32_t GetRadioWidth(bool Scaled);
int32_t RadioOffset(bool Scaled);
// The diagnostic list of the settings shown by ShowFormatSettings, lines
// separated by carriage returns.
QString FormatSettingsText(const TFormatSettings& Settings);
void ShowFormatSettings(const TFormatSettings& Settings);

// ---- Files and folders ----

// Read-only means: the owner may not write (no owner write permission).
bool IsDirectory(const QString& Path);
bool IsReadOnly(const QString& Path);
// Whether the attribute equals Flag afterwards.
bool SetReadOnly(const QString& Path, bool Flag);
bool FileIsReadOnly(const QString& FileName);
// False for a missing file; else whether the change succeeded.
bool SetFileReadOnly(const QString& FileName, bool Flag);
// Makes an existing file writable; always true.
bool CheckFileReadOnly(const QString& FileName);
// The folder of that kind; empty when there is none.
QString GetSpecialFolder(QStandardPaths::StandardLocation Folder);
// Deletes a file or a folder with its content, silently; "*" and "?" in the
// name part delete every match. ToRecycleBin moves to the trash. Confirm has
// no effect (there is no shell confirmation here).
bool FileDelete(const QString& FileName, bool ToRecycleBin = false, bool Confirm = false);
// FileDelete for a name with a folder, else the message "Fehler beim Loeschen!".
void DeleteFiles(const QString& FileName);
// A folder as destination takes the source's name.
bool FileCopy(const QString& Source, const QString& Destination, bool Overwrite);
// Deletes the files of Folder matching Mask (case ignored, "*.*" is every
// file), making them writable and retrying once; Recursive descends into the
// subfolders (never through symbolic links) and RemoveFolders removes them.
void DeleteFilesEx(const QString& Folder, const QString& Mask, bool Recursive, bool RemoveFolders);
// Everything below Folder, then Folder; whether Folder is gone.
bool DeleteFolderEx(const QString& Folder);
// Creation and last-write time in local time; 0 when unknown.
double CreateDateTimeOfSR(const QFileInfo& SR);
double ModifyDateTimeOfSR(const QFileInfo& SR);
// The file cannot be opened for reading (ReadTest), or for reading and
// writing, or another holder keeps a write lock on it.
bool IsFileLocked(const QString& FileName, bool ReadTest);
// Polls every 10 ms until the file exists and can be read or the time is up.
bool WaitForFile(const QString& FileName, int32_t Milliseconds);

// ---- Other programs ----

// Starts a program with its parameters (split like a command line, no shell),
// or opens a document, folder or address with its default application; the
// environment is expanded in FileName and Parameters. The verbs "print" and
// "printto" have no equivalent here and fail; ShowCmd is ignored.
bool ShellExecEx(const QString& FileName, const QString& Parameters = QString(),
                 const QString& Verb = QStringLiteral("open"), int32_t ShowCmd = 1);
// As ShellExecEx in Folder; a started program is waited for while events are
// processed (a document handed to its application is not). Whether it started.
bool ShellExecAndWait(const QString& FileName, const QString& Parameters, const QString& Verb,
                      int32_t ShowCmd, const QString& Folder);
void OpenFileForEdit(const QString& FileName);
void ShowWindowInFront(QWidget* Window);
// There is no spreadsheet automation here: opens the file with
// OpenFileForEdit and returns a null variant.
QVariant OpenExcelFileViaCom(const QString& FileName);
// Shows the folder of Path (Path itself when it is a folder) in the file manager.
void OpenFolder(const QString& Path);
bool ShowWebPage(QWidget* Owner, const QString& Address);
// Print preview and printing of the browser's document, with the print dialog.
void WebBrowserPreview(QTextBrowser* Browser);
void WebBrowserPrint(QTextBrowser* Browser);
// Renders the window into Picture; false when that failed or gave an empty picture.
bool PngFormShot(QImage& Picture, QWidget* Window);

} // namespace YRKProcs
