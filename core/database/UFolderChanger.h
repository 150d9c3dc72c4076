// The folder changer: when a data folder option changes, the content of the
// old folder may be copied or moved into the new one and the data reloaded
// from there. Its dialog comes with the database folder dialogs; until one is
// installed, the changer accepts a writable destination and reloads from it
// without moving any file.
#pragma once

#include "base/procs/BasicProc.h"
#include "core/windows/UMainOptions.h"

#include <QString>

#include <cstdint>
#include <functional>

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
    bool WantOverwrite = false;
    bool WantDialogs = false;
    bool WantErrorMessages = true;
    TEDataFolder DataFolder = fDefaultDBs;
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
    // mrOk when the change may go ahead, else mrCancel.
    void CopyFiles(TFolderChangerResult& Result);
    // Copies (WantCopy) or moves (WantMove) the source's files into the
    // existing destination, then reloads; false with a warning when the
    // reload fails.
    bool ChangeAndLoadDb();
};

namespace UFolderChanger {

// Replaces CopyFiles for every changer (the dialog, or a fake in tests);
// an empty hook restores the built-in one.
using TCopyFilesHook = std::function<void(TFolderChanger& Changer, TFolderChangerResult& Result)>;
void SetCopyFilesHook(TCopyFilesHook Hook);

} // namespace UFolderChanger
