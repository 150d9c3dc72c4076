// Text toolkit, file names and paths: cleaning, splitting, joining and
// comparing file and folder names, temporary names, whole-file texts and the
// search for a database folder. Routines that cut at the folder separator
// take it as an argument; on disk it is "/", texts written for other systems
// may use "\" (with drive letters).
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

namespace StrFunc {

// The folder separator on disk.
inline constexpr QChar cPathDelim = u'/';

// ---- Cleaning names ----

// S with every character not allowed in a file name replaced by "_": always
// '"', "*", "/", ":", "<", ">", "?", "\", "|"; NoBrackets adds apostrophe,
// "[" and "]", NoWebChars "%", "&" and "=", NoHash "#".
QString ValidFileName(const QString& S, bool NoBrackets = false, bool NoWebChars = false,
                      bool NoHash = false);
bool IsValidFileName(const QString& S);
// At most 31 characters, "*", "/", "?", "[", "\", "]" and a leading
// apostrophe replaced by "_".
QString ValidExcelSheetName(const QString& S);
bool IsValidExcelSheetName(const QString& S);
// German letters spelt out, then ValidFileName.
QString ConvertToFN(const QString& S);
// The leading 31 characters of ConvertToFN(S).
QString ConvertToSheetName(const QString& S);

// ---- Parts of names ----

// S with a trailing separator; empty stays empty.
QString MakeFilePath(const QString& S, QChar Sep = cPathDelim);
// S without all trailing separators.
QString NoBS(const QString& S, QChar Sep = cPathDelim);
// The last component with the separator in front of it (and a trailing one,
// if any): "C:\a\b\" -> "\b\"; empty without a separator.
QString LastPathPart(const QString& S, QChar Sep = cPathDelim);
// S without its Count last components: "C:\a\b\c", 2 -> "C:\a"; empty when S
// has fewer separators than Count or Count is 0 or less.
QString CutPath(const QString& S, int32_t Count, QChar Sep = cPathDelim);
// The folder of FileName, shortened component by component until it exists
// or no separator beyond the leading character is left.
QString ExtractFileDirExists(const QString& FileName, QChar Sep = cPathDelim);
// With an empty Ext: S without its extension. Otherwise S without its
// extension only when it ends with "." Ext (ASCII case); leading points of
// Ext do not count.
QString DelFileExt(const QString& S, const QString& Ext, QChar Sep = cPathDelim);
// S, "." and Ext unless S already ends with "." Ext (ASCII case).
QString AddFileExt(const QString& S, const QString& Ext);
QString ChgFileExt(const QString& S, const QString& Ext, QChar Sep = cPathDelim);
// DelFileExt of the name part of FileName.
QString ExtractFileNameNoExt(const QString& FileName, const QString& Ext, QChar Sep = cPathDelim);
// DelFileExt of the expanded FileName (relative names against the current folder).
QString ExtractFileNoExt(const QString& FileName, const QString& Ext, QChar Sep = cPathDelim);
// The name part of S; for URLs and slash paths the text after the last "/".
QString FQExtractFileName(const QString& S, QChar Sep = cPathDelim);
QString FQExtractFileExt(const QString& S, QChar Sep = cPathDelim);
QString FQExtractFileNameNoExt(const QString& S, const QString& Ext, QChar Sep = cPathDelim);
// Every "/" turned into "\" (ToBackslash) or every "\" into "/".
QString FileNameSlash(const QString& S, bool ToBackslash);

// ---- Joining and comparing ----

// Folder, a separator when needed, and FileName without leading separators.
// NameOnly keeps only the name part of FileName; StripFolder switches
// NameOnly on when FileName begins with Folder.
QString FullFileName(const QString& Folder, const QString& FileName, bool NameOnly,
                     bool StripFolder, QChar Sep = cPathDelim);
QString ConcatPath(const QString& Folder, const QString& FileName, bool StripFolder,
                   QChar Sep = cPathDelim);
// Path without Base in front (Strip, ignoring case) and without leading separators.
QString UnConcatPath(const QString& Base, const QString& Path, bool Strip, QChar Sep = cPathDelim);
// The relative path from the folder Base to Path, written with "\"
// (Backslash) or "/": "C:\a\b\f.txt" from "C:\a\c\" -> "..\b\f.txt". A Base
// without a trailing separator stands for the folder that holds it. Path is
// returned converted when the drives differ.
QString RelPath(const QString& Path, const QString& Base, bool Backslash = false);
// The relative path from the folder FromFolder to Target; Target unchanged
// when none exists (other drive, empty input).
QString PathAbsToRel(const QString& Target, const QString& FromFolder, QChar Sep = cPathDelim);
// Base, a separator and RelPath with "." and ".." resolved.
QString PathRelToAbs(const QString& RelPath, const QString& Base, QChar Sep = cPathDelim);
// The two folders are the same: "file:///" prefixes dropped, both separators
// alike, expanded (links resolved where they exist), case ignored.
bool IsSamePath(const QString& A, const QString& B);
// The same folder and the same name (case ignored).
bool IsSameFile(const QString& A, const QString& B);
// Equal extensions, leading points and ASCII case ignored.
bool IsSameFileExt(const QString& A, const QString& B);

// ---- Files and temporary names ----

// With a "*" in Path: an entry of the folder matches the pattern; otherwise
// the file exists. Names are matched ignoring case.
bool FileExistsWildcard(const QString& Path);
// The file FileName stands for: the name as written when that file exists,
// else the entry of its folder whose name matches ignoring case; empty when
// there is no such file.
QString ExistingFileName(const QString& FileName);
// FileName ("/" paths) with its last part spelled as on disk when only an
// entry of another letter case exists in its folder; else FileName itself.
QString ResolvedFileName(const QString& FileName);
// Creates a new empty file in the temporary folder, named from Prefix and a
// unique part; its full name, or empty when it could not be created.
QString FQGetTempFileName(const QString& Prefix);
// The temporary folder followed by 12 random letters not yet in use; the
// folder is created when Create is set.
QString FQTempFolder(bool Create);
// Temporary folder, Prefix, 12 random letters, "." and Ext, a name not yet
// in use; no file is created.
QString FQTempFileName(const QString& Prefix, const QString& Ext);
// "a.cds" -> "a - Kopie.cds" in the folder of FileName (text translated).
QString FileNameOfCopy(const QString& FileName, QChar Sep = cPathDelim);
// ConcatPath(Folder, Name), or while that file exists the expanded name with
// " (1)", " (2)" ... before its extension (Bracket "(", "{" or "[").
QString UniqueFileName(const QString& Name, const QString& Folder, QChar Bracket = u'(');
// The whole text file, each line followed by CR LF; the encoding follows the
// byte-order mark, else Windows-1252. Raises EFOpenError when it cannot be read.
QString FileToString(const QString& FileName);
// Writes the lines of S, each followed by CR LF, as UTF-8 with byte-order
// mark, replacing the file as a whole. Raises EFOpenError when the file
// cannot be created, EWriteError when it cannot be written.
void StringToFile(const QString& S, const QString& FileName);

// The part of an open-file dialog that the database search reads and sets:
// the file name and the default folder. Callers copy it to and from their dialog.
struct TFileDialogData {
    QString FileName;
    QString InitialDir;
};

// Finds the folder that holds the database file named by Dialog.FileName:
// the dialog's default folder, then Path, then (with UseDefault) the
// program's folder with SubFolder ("Data" when empty). On success Path and
// Dialog.FileName hold the folder; UsedDefault tells whether the program's
// folder was taken. With Wildcard the name may hold "*".
bool GetDBPath(TFileDialogData& Dialog, QString& Path, bool AcceptDialogFolder, bool& UsedDefault,
               const QString& SubFolder, bool Wildcard, bool UseDefault);
bool GetDBPath(TFileDialogData& Dialog, QString& Path, bool AcceptDialogFolder,
               const QString& SubFolder = QString(), bool Wildcard = false);
bool GetDBPathNoDefault(TFileDialogData& Dialog, QString& Path, bool AcceptDialogFolder,
                        const QString& SubFolder = QString(), bool Wildcard = false);
// The folder that stands for the program's folder in the default search of
// GetDBPath (its "Data" holds the databases that ship). A test program whose
// tests need a program without shipped databases names an empty one; an
// empty name restores the program's folder.
void SetProgramDataFolder(const QString& Folder);
// The folder the default search of GetDBPath falls back on: "Data/" of the
// program's folder, which holds the databases that ship with the program.
QString ShippedDataFolder();
// Whether Folder is that folder or lies below it. The shipped databases are a
// source to read: nothing locks or saves into their folder, whichever way a
// load reached it. False for an empty name and for a folder that does not exist.
bool IsShippedDataFolder(const QString& Folder);

} // namespace StrFunc
