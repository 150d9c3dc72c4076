// The folder changer: when a data folder option changes, the files of the
// old folder may be copied or moved into the new one and the data reloaded
// from there. With dialogs wanted, the dialog "Pfad fuer %s aendern"
// (TFormFolderChanger) lets the user copy, move or leave the files; without,
// the changer accepts a writable destination and reloads from it without
// moving any file.
#pragma once

#include "base/procs/BasicProc.h"
#include "core/windows/UMainOptions.h"

#include <QString>

#include <cstdint>
#include <functional>

class TFormFolderChanger;

struct TFolderChangerResult {
    bool SourceExists = false;
    bool DestExists = false;
    bool FilesCopied = false;
    // mrOk or mrCancel.
    int32_t ModalResult = 0;
};

class TFolderChanger {
public:
    TFolderChanger();

    // Both end with "/".
    QString SourceFolder;
    QString DestFolder;
    bool WantCopy = false;
    bool WantMove = false;
    // Replaces existing files of the destination without asking.
    bool WantOverwrite = false;
    bool WantDialogs = false;
    bool WantErrorMessages = true;
    TEDataFolder DataFolder = fDefaultDBs;
    // Set by the dialog from the data folder (see UFolderChanger::Texts).
    QString FolderType;
    QString DataFolderName;
    QString Caption;
    // Reloads the data from a folder; may be empty.
    TLoadDatabaseCall LoadDatabase;
    // Determined for DestFolder by CopyFiles.
    TFilePermissions DestPermissions;

    bool SourceExists() const;
    bool DestExists() const;
    // Through the installed hook when there is one. Result.ModalResult is
    // mrOk when the change may go ahead, else mrCancel. An old folder that
    // does not exist needs no dialog: a writable new one is accepted.
    void CopyFiles(TFolderChangerResult& Result);
    // Copies (WantCopy) or moves (WantMove) the source's files and
    // sub-folders into the existing destination, then reloads; false with a
    // warning when the reload fails. An existing file is replaced only with
    // WantOverwrite or when the user agrees; a moved file leaves the source
    // only once its copy is complete.
    bool ChangeAndLoadDb();
};

namespace UFolderChanger {

// Replaces CopyFiles for every changer (a fake in tests); an empty hook
// restores the built-in one.
using TCopyFilesHook = std::function<void(TFolderChanger& Changer, TFolderChangerResult& Result)>;
void SetCopyFilesHook(TCopyFilesHook Hook);

// Runs the changer's dialog in place of its modal loop (tests press its
// buttons); the result is the dialog's. An empty hook shows it modally.
using TShowDialogHook = std::function<int(TFormFolderChanger& Dialog)>;
void SetShowDialogHook(TShowDialogHook Hook);

// Reloads every database from the folders of the program options and
// records the faulty ones and those read from the default folder (the module
// window's database loading, installed with it); true when all loaded, and
// true when none is installed. The database folder dialog reloads through it.
void SetLoadAllDatabasesCall(std::function<bool()> Load);
bool LoadAllDatabases();

// The dialog's texts of a data folder, translated: the folder type, the
// name in the title and the name in the messages.
struct TFolderTexts {
    QString FolderType;
    QString TitleName;
    QString Name;
};
TFolderTexts Texts(TEDataFolder Folder);

} // namespace UFolderChanger
