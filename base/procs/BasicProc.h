// Operating-system and desktop services of the base library: starting
// programs, elevation, waiting, file operations, access rights of a folder,
// mail, version comparison, the database editors' command line, the system's
// own PDF printers, naming of components, and small helpers for controls,
// lists, GUIDs and numbers.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/hostedservice/uOutlook.h"
#include "base/rtl/Extended.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <cstdint>
#include <functional>

class QObject;
class TClientDataSet;
class TField;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A version compared with another one.
enum tVersionInfo : uint8_t { tviOld, tviSame, tviNew, tviError };

// What may be done in a folder, found by trying it.
struct TFilePermissions {
    bool CanReadDir = false;
    bool CanRead = false;
    bool CanWrite = false;
    bool CanRename = false;
    bool CanCreate = false;
    bool CanDelete = false;

    // Lists the folder, opens its first file for reading, and creates (only
    // if no entry has the name), writes, renames and deletes a probe file of
    // a name of its own; the folder's own files are never opened for writing,
    // renamed or removed. Every flag false for an empty name or a missing
    // folder. The folder may end with a separator.
    void Init(const QString& Folder);
    // As Init; a folder that does not exist yet but can be made (its nearest
    // existing folder above takes new entries) counts as an empty folder of
    // its own: every flag true.
    void InitOrMakeable(const QString& Folder);
};

namespace BasicProc {

// ---- Processes and the desktop ----

// Starts Program with its arguments, no shell involved; a name without "/" is
// looked up on PATH. An empty Folder means the current folder. ShowCmd has no
// meaning here. WaitForEnd: waits until the program ends while events are
// processed; true unless waiting failed. Otherwise, Timeout 0: true once it
// started; else waits up to Timeout ms and gives true when the program still
// runs then (it came up and did not end at once). False when it cannot start.
// A program not waited for keeps running after this process ends. ExitCode,
// when given and the program was waited for, receives its exit code (-1 when
// it crashed); otherwise it is left as it was.
bool ExecuteFile(const QString& Program, const QStringList& Arguments, const QString& Folder,
                 uint32_t ShowCmd, bool WaitForEnd, uint16_t Timeout, int32_t* ExitCode = nullptr);
// The same with the arguments in one text, split like a command line (quotes
// group, no shell).
bool ExecuteFile(const QString& Program, const QString& Params, const QString& Folder,
                 uint32_t ShowCmd, bool WaitForEnd, uint16_t Timeout);
// The command line split like ExecuteFile's parameters; its first part is the program.
bool WinExecAndWait(const QString& CommandLine, bool WaitForEnd, uint16_t ShowCmd);
// Starts FileName with administrator rights through "pkexec", which asks for
// them; false without pkexec. Without WaitForEnd: whether pkexec started.
// With it: waits while events are processed; false when the rights were
// refused or could not be obtained. Window is not used.
bool RunAsAdmin(QWidget* Window, const QString& FileName, const QString& Params, bool WaitForEnd);
// Shows the file's folder in the file manager with the file selected (the
// desktop's file-manager service), else opens the folder; false for a
// missing file or when neither worked.
bool OpenFolderAndSelectFile(const QString& FileName);
// Returns after the time while events are processed all the time; at once
// for zero, negative or undefined times.
void Wait(int32_t Seconds);
void Wait(Extended Seconds);
// Ok; when false, shows first an error box with the translated "Windowsfehler",
// ": " and the system's text of the calling thread's last error (errno).
bool ExWinFunction(bool Ok);

// Operations and flags of FileOperation.
inline constexpr int32_t FO_MOVE = 1;
inline constexpr int32_t FO_COPY = 2;
inline constexpr int32_t FO_DELETE = 3;
inline constexpr int32_t FO_RENAME = 4;
// Existing targets are replaced (they are kept otherwise).
inline constexpr int32_t FOF_NOCONFIRMATION = 0x0010;
// Deleting moves to the trash.
inline constexpr int32_t FOF_ALLOWUNDO = 0x0040;
// Moves, copies (folders with their content), deletes or renames. Source may
// name several entries separated by zero characters; "*" and "?" in a name
// part match several. Target: a folder takes the entries under their names;
// otherwise, for a single entry, its new full name. Failures are silent.
void FileOperation(const QString& Source, const QString& Target, int32_t Operation, int32_t Flags);
// The whole text file (StrFunc::FileToString); Flag is not used.
QString LoadTxtFile(const QString& FileName, bool Flag = false);

// ---- Mail ----

// Hands the mail to the user's mail program (uOutlook::SendMailLowLevel);
// when that fails, shows one error box and returns false.
bool SendMail(const QString& Subject, const QString& Body, const QString& Recipient,
              const QString& Text1, const QString& Text2, const QStringList& Files,
              const QStringList& Names, const uOutlook::TMapiErrorEvent& OnMapiError = {});
bool SendMail(const QString& Subject, const QString& Body, const QString& Recipient,
              const QString& Text1, const QString& Text2, const QString& FileName,
              const QString& DisplayName, const uOutlook::TMapiErrorEvent& OnMapiError = {});
// A new path named Name in a private temporary folder (its own subfolder, so
// two mails of one name never share a file). Mail programs read attachments
// after the hand-off, so the folder stays until the program ends. Empty when
// no folder can be made.
QString MailAttachmentFile(const QString& Name);

// ---- Versions, command line, printers ----

// A against B, both as "major.minor.release.build"; tviError when the major
// and minor part of either cannot be read.
tVersionInfo CompareVersions(const QString& A, const QString& B);
// Whether a file recorded with FileBuild was written before (after) Build;
// a build that is missing or cannot be read is neither. The documents' file
// conversions ask this.
inline bool WrittenBefore(const QString& FileBuild, const char* Build) {
    return CompareVersions(QLatin1String(Build), FileBuild) == tviNew;
}
inline bool WrittenAfter(const QString& FileBuild, const char* Build) {
    return CompareVersions(FileBuild, QLatin1String(Build)) == tviNew;
}
// Reads the command line of a database editor: "-o" database opens it, "-m"
// database import-database merges them. True in merge mode.
bool GetMergeMode(QString& DbFile, QString& ImportDbFile);
// The same over an argument list (the program first).
bool GetMergeMode(const QStringList& Arguments, QString& DbFile, QString& ImportDbFile);
// There is no spreadsheet automation here: always 0.
int32_t GetCOMExcelVersion();
// PrinterName begins with the name of one of the system's PDF printers, letter
// case ignored as printer names are ("Fluvon PDF Interface" is one of them).
bool IsFluvonPDFInterface(const QString& PrinterName);
// False when the current printer is one of the system's PDF printers.
bool TransparencySupported();

// ---- Components and controls ----

// Names an unnamed component FindUniqueName(Component, Stem); a named one is left alone.
void NickName(const QString& Stem, QObject* Component);
// Stem, else Stem followed by 1, 2, 3 ...: the earliest that no owner up the
// chain holds as the name of another component (ASCII case ignored).
QString FindUniqueName(const QObject* Component, const QString& Stem);
// The earliest item, a parent before its children, whose text equals Caption.
QTreeWidgetItem* TVFindCaption(QTreeWidget* TreeView, const QString& Caption);
// Column 0: the earliest item whose caption equals Caption ignoring case (as
// the list view's own search); above 0: the earliest item whose sub-item
// Column - 1 equals it exactly; nullptr when the view has fewer columns.
QTreeWidgetItem* LVFindCaption(QTreeWidget* ListView, int32_t Column, const QString& Caption);
void PCVisibleTabs(QTabWidget* PageControl, bool Visible);
// The control is visible and the mouse cursor lies inside it; false for none.
bool MouseInControl(const QWidget* Control);
// Red, green and blue each multiplied by Factor and rounded (halves to even),
// kept within 0 .. 255; alpha unchanged.
QColor MultiColor(const QColor& Color, Extended Factor);
// Writes HTML to FileName (UTF-8 with byte-order mark) and shows it; an empty
// FileName gets a new temporary "FQI...html" name, which is returned. A page
// that already shows the file is reloaded. Raises EFOpenError or EWriteError
// when the file cannot be written.
void WBLoadHTMLFile(QTextBrowser* Browser, const QString& HTML, QString& FileName);
// Shows HTML without touching the disk.
void WBLoadHTML(QTextBrowser* Browser, const QString& HTML);

// ---- GUIDs, lists and values ----

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString CreateGuidStr();
// G scrambled with the two keys; applying it again with the same keys restores G.
QUuid CodeGUID(const QString& Key1, const QString& Key2, const QUuid& G);

template <class T> void AddToList(QList<T*>& List, T* P, bool AllowDuplicates) {
    if (AllowDuplicates || !List.contains(P)) List.append(P);
}
// Removes the earliest occurrence.
template <class T> void DeleteFromList(QList<T*>& List, T* P) {
    List.removeOne(P);
}

void Flip(Extended& A, Extended& B);
// A when B is greater or either is not a number, else B.
double DoubleMin(double A, double B);
// B when B is at least A, else A.
double DoubleMax(double A, double B);
inline void DoubleInc(double& X, double D) {
    X += D;
}
inline void DoubleDec(double& X, double D) {
    X -= D;
}
inline double IfDouble(bool Cond, double A, double B) {
    return Cond ? A : B;
}
inline TDoubleRect DoubleRect(double A, double B, double C, double D) {
    return TDoubleRect{A, B, C, D};
}
// X := V when V is available.
void AssignIfNotEmpty(Extended V, Extended& X);
// X := V when V is available and differs from Old (in cDigits digits).
void AssignIfNotEmpty(Extended V, Extended& X, Extended Old);
// X := S when S is not empty.
void AssignIfNotEmpty(const QString& S, QString& X);

// ---- Rows pasted from a spreadsheet ----

// Asked before each pasted record is posted; false refuses the record.
using tCheckBeforePostFunction = std::function<bool()>;

// Appends the text rows of the clipboard to DataSet: one record per line,
// the cells between tab characters filling the stored fields in order
// (cell 1 field 0, ...); surplus cells are ignored, missing and empty cells
// leave their field null. Each cell is converted to its field's type (numbers
// and dates in the current locale); a cell that cannot be converted leaves
// its field null and the row goes on. MaxRows > 0 limits the rows read.
// A row without any value, or one CheckBeforePost (may be empty) refuses,
// is cancelled; a row whose post fails is cancelled too. True when a record
// was posted and no later row failed; false for a clipboard without text.
bool ClipboardToCDS(TClientDataSet* DataSet, const tCheckBeforePostFunction& CheckBeforePost,
                    int32_t MaxRows);
// The field's value; null for a null field and for one that cannot be read.
QVariant ValueOrNull(const TField* Field);

} // namespace BasicProc

// A two-point secant search for the argument x at which a function that can
// only be evaluated point by point reaches a target value: the caller offers
// points with Test and asks for the next argument (Candidate) or the answer
// (Solution). Once the target is bracketed the two kept points stay on
// either side of it. Undefined values stand for "not set".
class TLinearInter {
public:
    TLinearInter();

    // Forgets both points and sets the target.
    void Reset(Extended Target);
    // Offers the point (X, Y); true when it was kept. With ForceIn a point is
    // always kept while the target is not bracketed.
    bool Test(Extended X, Extended Y, bool ForceIn);
    // The secant argument through the two kept points; inside a bracket and
    // with Middle, blended half and half with the midpoint. Undefined without
    // two points of different values.
    Extended Candidate() const;
    // Candidate when both points lie within 10 % of the target, else the
    // argument of the nearer point; undefined like Candidate.
    Extended Solution() const;
    Extended BestX() const;
    Extended BestY() const;
    bool TwoPointsFound() const;
    bool IsIn() const { return fIn; }
    bool GetMiddle() const { return fMiddle; }
    void SetMiddle(bool Value) { fMiddle = Value; }

private:
    bool NearTarget(Extended D) const;
    void Store(int Slot, Extended X, Extended Y, Extended D);
    bool AllSet() const;

    Extended fx1, fy1, fd1, fx2, fy2, fd2, fTarget;
    bool fIn = false;
    bool fMiddle = false;
};
