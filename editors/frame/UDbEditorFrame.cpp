/*
 * Takes a database editor from its command line to its exit code. Run reads the arguments into a
 * TStartRequest, lets FQInstanceManager decide whether this start goes on, and then hands over to
 * RunMerge or RunNormal. Both keep their windows and services in a TStartObjects, whose destructor
 * takes them down in a fixed order, and both report a std::exception on standard error and return
 * 1. BeforeApplication must be called before the QApplication is made, because it may choose the
 * window platform.
 */
#include "editors/frame/UDbEditorFrame.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/CommonDialogFolders.h"
#include "base/forms/FProgress.h"
#include "base/forms/FQHintWindow.h"
#include "base/forms/UnattendedPlatform.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/forms/fSplashFluvon.h"
#include "base/forms/fStartFluvon.h"
#include "base/forms/fStatusFluvon.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/windows/FQInstanceManager.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "core/windows/uCheckActiveXs.h"
#include "editors/frame/FDbEditor.h"
#include "shared/dialogs/fAboutFluvon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include <array>
#include <cstdio>
#include <exception>
#include <memory>

namespace UDbEditorFrame {

namespace {

// Rows are filled by position, and the last three values are HasHelp, MergeMode and
// ShowAndScreenPos: swapping two of them still compiles. ResistanceDbEditor with true, false,
// false has help but merges nothing. A removed row needs the count 10 lowered too, or a zeroed row
// with null strings stays at the end.
constexpr std::array<TDbEditorProgram, 10> cPrograms{{
    {"ValveDbEditor", "Fluvon Control Valve Database", "TFormValveDbEditor",
     "Fluvon Stellventildatenbank", "ValveDbEditor", 5, true, true, true},
    {"PropertyDbEditor", "Fluvon Fluid Database", "TFormPropertyDbEditor",
     "Fluvon Stoffdatenexplorer", "PropertyDbEditor", 3, true, true, false},
    {"ElActuatorDbEditor", "Fluvon AV Electric Actuator Database", "TFormAVEActuatorExplorer",
     "E-Antriebsdatenbank fuer automatisierte Armaturen", "AVEExplorer", 1, false, true, false},
    {"SafetyValveDbEditor", "Fluvon Pressure Relief Valve Database", "TFormMainSIVExplorer",
     "Sicherheitsventildatenbankexplorer", "SafetyValveDbEditor", 2, true, true, false},
    {"MaterialDbEditor", "Fluvon Material Database", "TFormMaterialDbEditor", "Materialexplorer",
     "MaterialDbEditor", 4, true, true, false},
    {"ActValveDbEditor", "Fluvon AV Valve Database", "TFormAVValveExplorer",
     "Ventildatenbank fuer automatisierte Armaturen", "AVVExplorer", 2, false, true, false},
    {"ActuatorDbEditor", "Fluvon AV Actuator Database", "TFormAVActuatorExplorer",
     "Antriebsdatenbank fuer automatisierte Armaturen", "AVAExplorer", 1, false, true, false},
    {"RuptureDiscDbEditor", "Fluvon Rupture Disc Database", "TFormRuptureDiscDbEditor",
     "Rupture disc database", "RuptureDiscDbEditor", 1, false, true, false},
    {"PitotDbEditor", "Fluvon Pitot Tube Database", "TFormPitotsExplorer", "Fluvon Staudrucksonden",
     "PitotExplorer", 2, true, true, false},
    {"ResistanceDbEditor", "Fluvon Resistance Database", "TFormResExplorer",
     "Stroemungswiderstaende", "RESExplorer", 2, true, false, false},
}};

// The pointer form of dynamic_cast gives null for a foreign exception instead of throwing, so
// those fall back to what(), read as UTF-8.
QString MessageOf(const std::exception& E) {
    const auto* ex = dynamic_cast<const Exception*>(&E);
    return ex ? ex->Message() : QString::fromUtf8(E.what());
}

// A folder of the command line, absolute and cleaned; empty when it is no folder.
QString CheckedFolder(const QString& Path) {
    // A missing path and a plain file both fail isDir. A relative path is taken from the current
    // directory, and "/data/a/../db" becomes "/data/db"; symbolic links stay unresolved, which is
    // why ReadCommandLine compares canonical paths.
    const QFileInfo info(Path);
    if (!info.isDir()) return QString();
    return QDir::cleanPath(info.absoluteFilePath());
}

// The text is translated while it still holds "%1", so the lookup does not depend on the path.
QString FolderNotFound(const QString& Text, const QString& Path) {
    return Rtl::Translate(Text).arg(Path);
}

// Step 2 of the entry: the application object.
void SetUpApplication(QApplication& App, const TDbEditorProgram& Program) {
    App.setApplicationDisplayName(QString::fromUtf8(Program.Title));
    // Only the main window's close ends the program; the start windows
    // closing do not. Top-level windows are on the task bar and message
    // boxes take the active window as parent by themselves.
    App.setQuitOnLastWindowClosed(false);
    FQHintWindow::SetHintHidePause(cHintHidePause);
}

// Writes to whichever start window FormInitFQModul names at the moment and does nothing when there
// is none. The repaint draws at once, since no message loop is running yet to do it.
void ShowOnStartForm(const QString& Text) {
    if (TFormInitFQModul* form = fStartFluvon::FormInitFQModul) {
        form->SetText(Text);
        form->repaint();
    }
}

// The service objects and start windows of one run, freed in reverse order
// of their making however the run ends.
struct TStartObjects {
    std::unique_ptr<TFormFLUVONSplash> Splash;
    std::unique_ptr<TFormStatus> Status;
    std::unique_ptr<THtmlHelp> Help;
    std::unique_ptr<TDataModuleLanguages> Languages;
    std::unique_ptr<TFormProgress> Progress;
    std::unique_ptr<TFormAboutFluvon> About;
    std::unique_ptr<TFormDbEditor> MainWindow;

    ~TStartObjects() {
        // Only RunNormal registers its window as the main form, so after a merge the comparison
        // leaves that pointer alone. It is cleared before the window is deleted, so nobody can
        // reach a dead window through it.
        if (MainWindow && WindowProcs::ApplicationMainForm() == MainWindow.get())
            WindowProcs::SetApplicationMainForm(nullptr);
        // The window goes first, while the services are still there. Left to the language, the
        // members would go in reverse order of declaration, which would free Status only after
        // Help.
        MainWindow.reset();
        Status.reset();
        if (fAbout::FormAbout == About.get()) fAbout::FormAbout = nullptr;
        About.reset();
        Progress.reset();
        Languages.reset();
        Help.reset();
        Splash.reset();
    }

    // The global help pointer is set only for programs with HasHelp; for the others it stays as it
    // was.
    void MakeServices(const TDbEditorProgram& Program) {
        if (Program.HasHelp) {
            Help = std::make_unique<THtmlHelp>();
            UHtmlHelp::FQHtmlHelp = Help.get();
        }
        Languages = std::make_unique<TDataModuleLanguages>();
        CommonDialogFolders::Install();
    }

    // The globals are plain pointers for other code to use; ownership stays with the members here.
    void MakeProgressAndAbout() {
        Progress = std::make_unique<TFormProgress>();
        fCustomProgress::FormProgress = Progress.get();
        About = std::make_unique<TFormAboutFluvon>();
        fAbout::FormAbout = About.get();
    }

    // Also moves the start messages over to the status window, so FormInitFQModul no longer points
    // at the splash window afterwards.
    void MakeStatus() {
        Status = std::make_unique<TFormStatus>();
        fStatusFluvon::FormStatus = Status.get();
        fStartFluvon::FormInitFQModul = Status.get();
    }

    // Takes ownership of the window the factory returns, so the factory must not delete it. An
    // empty factory and a null result both end in EFQInternal, which the callers' try blocks turn
    // into exit code 1.
    void MakeMainWindow(const TMainWindowFactory& CreateMainWindow) {
        MainWindow.reset(CreateMainWindow ? CreateMainWindow() : nullptr);
        if (!MainWindow) throw EFQInternal(QStringLiteral("UDbEditorFrame::Run: no main window"));
    }
};

int RunNormal(QApplication& App, const TDbEditorProgram& Program, const TStartRequest& Request,
              const TMainWindowFactory& CreateMainWindow) {
    // A folder that was refused is said before anything else appears.
    if (!Request.Problem.isEmpty()) YRKComCtrls::YRKMessageDlg(Request.Problem, mtError, {mbOK}, 0);
    // Set by the main window's close; outlives the window.
    bool closed = false;
    TStartObjects objects;
    try {
        objects.Splash = std::make_unique<TFormFLUVONSplash>();
        fSplashFluvon::FormFLUVONSplash = objects.Splash.get();
        objects.Splash->show();
        fStartFluvon::FormInitFQModul = objects.Splash.get();
        // Painted directly, because events are first processed after the component check.
        objects.Splash->repaint();

        objects.MakeServices(Program);
        ShowOnStartForm(Rtl::Translate(QStringLiteral("Fluvon wird gestartet...")));
    } catch (const std::exception& E) {
        ToStandardError(MessageOf(E));
        return 1;
    }

    // A program that cannot make its browser or help viewer does not start.
    try {
        uCheckActiveXs::CheckActiveXs();
    } catch (const std::exception& E) {
        ToStandardError(MessageOf(E));
        return 1;
    }
    QCoreApplication::processEvents();

    try {
        objects.MakeProgressAndAbout();
        objects.MakeMainWindow(CreateMainWindow);
        TFormDbEditor* window = objects.MainWindow.get();
        WindowProcs::SetApplicationMainForm(window);
        // Connected before FormFluvonCreate, so a close during creation or loading is noticed too.
        // quit() has no effect before exec() runs; the flag carries such an early close to the two
        // checks below.
        QObject::connect(window, &TFormDbEditor::Closed, &App, [&closed] {
            closed = true;
            QCoreApplication::quit();
        });
        window->FormFluvonCreate();
        // Without merge mode the window opens the folder of the program
        // options by itself; a folder of the command line is opened here.
        if (Program.MergeMode || !Request.DBPath.isEmpty())
            window->Initialize(Request.DBPath, false);

        // The status window must exist before the splash is deleted: MakeStatus redirects
        // FormInitFQModul, which would otherwise point at a freed window.
        objects.MakeStatus();
        objects.Splash->close();
        objects.Splash.reset();
        // With the flag the window appears before the pending events run, without it only after
        // the check for an early close. In the table only ValveDbEditor sets it.
        if (Program.ShowAndScreenPos) window->ShowAndScreenPos();
        QCoreApplication::processEvents();
        if (closed) return 0;
        if (!Program.ShowAndScreenPos) window->show();
    } catch (const std::exception& E) {
        ToStandardError(MessageOf(E));
        // Hidden so that it does not cover the error box; it is already null when the failure came
        // after the reset above.
        if (objects.Splash) objects.Splash->hide();
        YRKComCtrls::YRKMessageDlg(MessageOf(E), mtError, {mbOK}, 0);
        return 1;
    }
    // If the window was closed while being shown, its quit() is already spent. exec() would then
    // wait for good, since closing the last window does not end the program.
    return closed ? 0 : App.exec();
}

// The answers of boxes that are not shown, by their default button.
TModalResult DefaultAnswer(TMsgDlgBtn Button) {
    // Indexed by the button's value, so the order must follow TMsgDlgBtn exactly. A new button
    // needs its result at the same place, otherwise the boxes of a merge get a wrong answer.
    constexpr std::array<TModalResult, cMsgDlgBtnCount> results{
        mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
        mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp,  mrClose};
    return results[Button];
}

int RunMerge(const TDbEditorProgram& Program, const TStartRequest& Request,
             const TMainWindowFactory& CreateMainWindow) {
    // Nobody is there to answer: every box answers its default button and
    // says what it would have shown on standard error.
    const YRKComCtrls::TMessageDlgMode mode = YRKComCtrls::MessageDlgMode();
    // Set before the first object is made, so boxes raised while the services and the window are
    // created are answered as well.
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent& Content) {
        QString text = Content.Text;
        // The pair is replaced before the single character: "A\r\nB\rC" gives three lines, while
        // the other order would put an empty line between A and B.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        ToStandardError(Content.Caption.isEmpty() ? text
                                                  : Content.Caption + QStringLiteral(": ") + text);
        return DefaultAnswer(Content.DefaultButton);
    });
    // Runs when the function returns, after the inner block has freed the objects, so a box raised
    // during their destruction is still silent. The mode goes back to its earlier value, the hook
    // to none.
    const auto restore = qScopeGuard([mode] {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKComCtrls::SetMessageDlgMode(mode);
    });

    // Kept outside the block so that the result outlives the objects and the closing message comes
    // after they are gone.
    bool merged = false;
    {
        TStartObjects objects;
        try {
            // There is no splash window in a merge, so the status window is made first and takes
            // the start messages from the beginning.
            objects.MakeStatus();
            objects.MakeServices(Program);
            objects.MakeProgressAndAbout();
            // Not the application's main window: its close only hides it.
            objects.MakeMainWindow(CreateMainWindow);
            objects.MainWindow->FormFluvonCreate();
            objects.MainWindow->Initialize(Request.DBPath, true);
            // This result alone decides the exit code, unless a later step throws.
            merged = objects.MainWindow->SetImportDatabase(Request.ImportDBPath);
            // What the merge left to the event loop runs before the program ends.
            QCoreApplication::processEvents();
            // processEvents leaves deleteLater requests alone when no event loop is running, so
            // they are delivered here, while the window and services still exist.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const std::exception& E) {
            ToStandardError(MessageOf(E));
            // Needed for an exception after SetImportDatabase returned true: the run then counts
            // as failed all the same.
            merged = false;
        }
    }
    if (!merged)
        ToStandardError(
            Rtl::Translate(QStringLiteral("Die Datenbank in \"%1\" wurde nicht mit \"%2\" "
                                          "zusammengefuehrt."))
                .arg(Request.ImportDBPath, Request.DBPath));
    return merged ? 0 : 1;
}

} // namespace

std::span<const TDbEditorProgram> Programs() {
    return cPrograms;
}

// Names compare with letter case, so "valvedbeditor" throws. The reference points into the
// constant table and stays valid for the whole run.
const TDbEditorProgram& Program(const QString& Name) {
    for (const TDbEditorProgram& p : cPrograms)
        if (Name == QLatin1StringView(p.Name)) return p;
    throw EFQInternal(QStringLiteral("UDbEditorFrame::Program: no program %1").arg(Name));
}

TStartRequest ReadCommandLine(const QStringList& Arguments) {
    TStartRequest r;
    QString db;
    QString import;
    r.MergeAsked = BasicProc::GetMergeMode(Arguments, db, import);
    // Without a folder DBPath stays empty and is no problem: the window falls back to the folder
    // of the options.
    if (!db.isEmpty()) {
        r.DBPath = CheckedFolder(db);
        if (r.DBPath.isEmpty())
            r.Problem = FolderNotFound(
                QStringLiteral("Der Datenbankordner \"%1\" wurde nicht gefunden."), db);
    }
    if (r.MergeAsked) {
        // The first problem is kept: when both folders are refused, the message names the database
        // folder.
        r.ImportDBPath = CheckedFolder(import);
        if (r.ImportDBPath.isEmpty() && r.Problem.isEmpty())
            r.Problem = FolderNotFound(
                QStringLiteral("Der Importordner \"%1\" wurde nicht gefunden."), import);
        if (!r.Problem.isEmpty()) {
            // Merge stays set along with the problem, so Run ends with 1 instead of opening a
            // window nobody expects.
            r.Merge = true;
            return r;
        }
        // Two spellings of one folder: merging a database into itself would
        // double its user records, so this is a normal start on the folder.
        r.Merge = QFileInfo(r.DBPath).canonicalFilePath() !=
                  QFileInfo(r.ImportDBPath).canonicalFilePath();
        // For "-m /data/db /data/link", where link points to db, both canonical paths are
        // /data/db: Merge is false and the program opens /data/db normally.
        if (!r.Merge) r.ImportDBPath.clear();
    }
    return r;
}

void BeforeApplication(int Argc, char** Argv, const QString& ProgramName) {
    // An unknown name throws EFQInternal here already. Programs without merge mode keep their
    // normal platform even with "-m", because Run starts them with a window.
    if (!Program(ProgramName).MergeMode) return;
    QStringList arguments;
    for (int i = 0; i < Argc; ++i)
        arguments << QString::fromLocal8Bit(Argv[i]);
    QString db;
    QString import;
    if (BasicProc::GetMergeMode(arguments, db, import)) UnattendedPlatform::Choose();
}

int Run(QApplication& App, const TDbEditorProgram& Program,
        const TMainWindowFactory& CreateMainWindow, const QStringList& Arguments) {
    // A program without merge mode takes only the folder of the command
    // line ("-o FOLDER"; "-m" opens its first folder): it has nothing to merge.
    TStartRequest request = ReadCommandLine(Arguments);
    if (!Program.MergeMode) {
        // Problem is kept on purpose of the normal start: RunNormal shows it before the splash
        // window.
        request.Merge = false;
        request.MergeAsked = false;
        request.ImportDBPath.clear();
    }
    try {
        // A returned code ends this start with it; an empty optional means that this process goes
        // on. With code 0 and a merge asked for, the result becomes 1, so a calling script does
        // not take the merge as done.
        if (const std::optional<int> code = FQInstanceManager::Initialize(Arguments)) {
            // The running instance keeps its own database: nothing is merged.
            if (*code == 0 && request.MergeAsked) {
                ToStandardError(
                    Rtl::Translate(QStringLiteral("%1 laeuft bereits: die Datenbanken wurden "
                                                  "nicht zusammengefuehrt."))
                        .arg(QString::fromUtf8(Program.Name)));
                return 1;
            }
            return *code;
        }
    } catch (const std::exception& E) {
        ToStandardError(MessageOf(E));
        return 1;
    }
    // Placed after the early returns, so Finalize runs only for a start that went on. It runs
    // after RunMerge or RunNormal has freed its windows.
    const auto endInstance = qScopeGuard([] { FQInstanceManager::Finalize(); });

    SetUpApplication(App, Program);
    if (request.Merge) {
        // Checked before RunMerge, so a refused folder ends the run before a window or database is
        // touched.
        if (!request.Problem.isEmpty()) {
            ToStandardError(request.Problem);
            return 1;
        }
        return RunMerge(Program, request, CreateMainWindow);
    }
    return RunNormal(App, Program, request, CreateMainWindow);
}

int Run(QApplication& App, const QString& ProgramName, const TMainWindowFactory& CreateMainWindow) {
    return Run(App, Program(ProgramName), CreateMainWindow, App.arguments());
}

void ToStandardError(const QString& Text) {
    const QByteArray bytes = Text.toLocal8Bit() + '\n';
    std::fputs(bytes.constData(), stderr);
    // Flushed so that the line is out even if the program ends right after.
    std::fflush(stderr);
}

} // namespace UDbEditorFrame
