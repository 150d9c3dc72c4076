// Where the program's file dialogs start, as the desktop's own dialogs do:
// in the folder last chosen in one, else in the user's documents folder.
// A dialog whose caller named no folder (it shows the working folder, which
// is the program's) starts there instead, keeping the proposed file name.
#pragma once

#include <QString>

namespace CommonDialogFolders {

// The folder last chosen in a file dialog of this run when it still
// exists, else the user's documents folder, else the home folder.
QString StartFolder();
// Remembers the folder of a file or folder chosen.
void Remember(const QString& FileOrFolder);
// Watches every file dialog of the application from now on; once only.
void Install();

} // namespace CommonDialogFolders
