// The start-up frame every database editor program runs: the table of the
// ten programs, the command line, the single instance, the start windows and
// service objects, the component check, and the normal start or the
// unattended merge of two databases.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

class QApplication;
class QWidget;
class TFormDbEditor;

namespace UDbEditorFrame {

// One program's values.
struct TDbEditorProgram {
    // The program's file name; names its instance.
    const char* Name;
    // Shown by the desktop for the program.
    const char* Title;
    const char* WindowClass;
    // The main window's caption as designed (German, translated when shown).
    const char* DesignCaption;
    // Settings section holding "VersionNo", the version of the stored bar layout.
    const char* RegistryKey;
    int32_t ToolbarVersion;
    // Whether the program makes the help object.
    bool HasHelp;
    // Without it the program merges nothing: its window opens the database
    // of the program options, or the folder the command line names ("-o").
    bool MergeMode;
    // The main window is shown through the screen-position check.
    bool ShowAndScreenPos;
};

std::span<const TDbEditorProgram> Programs();
// The row of a program by name; an unknown name raises EFQInternal.
const TDbEditorProgram& Program(const QString& Name);

// The value of a program's settings section that holds its toolbar version.
inline constexpr char cVersionNo[] = "VersionNo";
// How long a hint stays, in milliseconds.
inline constexpr int32_t cHintHidePause = 10000;

// What the command line asks for. The folders are data: never given to a
// shell, made absolute and checked to be folders.
struct TStartRequest {
    bool Merge = false;
    QString DBPath;
    QString ImportDBPath;
    // Why a folder given was refused (translated), else empty. A normal start
    // then opens the folder of the program options; a merge does not run.
    QString Problem;
    // "-m" with two different folders was asked for, whether or not they exist.
    bool MergeAsked = false;
};
// Arguments: the program first, then parameters 1 to 3 ("-o" folder, "-m"
// folder import-folder); switches compare with letter case.
TStartRequest ReadCommandLine(const QStringList& Arguments);

// Before the application object: an unattended merge ("-m" of a program with
// merge mode) chooses its window platform itself, so that it runs without a
// display (UnattendedPlatform).
void BeforeApplication(int Argc, char** Argv, const QString& ProgramName);

// Makes the program's main window; called once, after the start windows.
using TMainWindowFactory = std::function<TFormDbEditor*()>;

// The program entry with the program's arguments (program first); returns
// the exit code: a second start 0 (1 for a merge it cannot run), a failed
// component check 1, a merge 0 only when merge and save succeeded, a normal
// start the message loop's result.
int Run(QApplication& App, const TDbEditorProgram& Program,
        const TMainWindowFactory& CreateMainWindow, const QStringList& Arguments);
// The same with the application's arguments.
int Run(QApplication& App, const QString& ProgramName, const TMainWindowFactory& CreateMainWindow);

// A line on standard error.
void ToStandardError(const QString& Text);

} // namespace UDbEditorFrame
