// The base of the database editors' main windows: the two entry points the
// start-up frame calls, the tool and menu bars with their stored layout
// guarded by the program's toolbar version, and the close that ends the
// program.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

#include <functional>

class QAction;
class QCloseEvent;
class QMainWindow;
class TYRKdxBarManager;

namespace UDbEditorFrame {
struct TDbEditorProgram;
}

class TFormDbEditor : public TFormFluvonBasic {
    Q_OBJECT

public:
    // Program: the name of the program in the frame's table; an unknown name
    // raises EFQInternal.
    explicit TFormDbEditor(const QString& Program, QWidget* AOwner = nullptr);
    ~TFormDbEditor() override;

    const UDbEditorFrame::TDbEditorProgram& Program() const { return *fProgram; }

    // Opens the database folder DBPath (empty: the folder of the program
    // options); Automerge only in the unattended merge.
    virtual void Initialize(const QString& DBPath, bool Automerge) = 0;
    // A folder merges the database there into the open one, saves the result
    // and closes the window; true when the merge and the save succeeded. An
    // empty folder does nothing and counts as success.
    virtual bool SetImportDatabase(const QString& Value) = 0;

    // The creation event, run by the frame once the window is built: the
    // stored bar layout. A descendant that overrides it calls this first.
    virtual void FormFluvonCreate();
    // Asked before the window closes; false keeps it open.
    virtual bool FormFluvonCloseQuery() { return true; }
    // The window closes: the bar layout is stored again.
    virtual void FormFluvonClose();

    // The stored bar layout when its "VersionNo" is the program's toolbar
    // version; otherwise the designed one, stored at once with the version.
    void LoadToolbarLayout();
    void SaveToolbarLayout();

    // The maker mode ("Kelvo-Modus"), off at start. Switching it on needs the
    // maker right (UMakerMode::MakerModeAllowed); without it the mode stays off.
    bool ParKelvo() const { return fParKelvo; }
    virtual void SetParKelvo(bool Value);
    // The window's maker-mode command: hidden without the maker right,
    // otherwise it switches ParKelvo and shows its state.
    void SetUpMakerModeAction(QAction* Action);

    // Holds the menu bar, the tool bars and the window's central widget.
    QMainWindow* BarWindow = nullptr;
    TYRKdxBarManager* dxBarManager = nullptr;

signals:
    // After a close that was not refused.
    void Closed();

protected:
    void closeEvent(QCloseEvent* Event) override;
    // Shows or hides a log pane of a splitter; shown, it gets back at least a
    // third of the splitter (20 to 300 pixels) when it had been pushed shut.
    static void ShowLogPane(QWidget* Pane, bool Visible);
    // After "Speichern unter" into Saved: when the calculations read the
    // database of Calculation (translated) from another folder, asks whether
    // they shall read it from Saved; on yes the options stop using the
    // default folder for all databases and Take sets the folder.
    static void OfferSavedFolder(const QString& Calculation, const QString& OptionsFolder,
                                 const QString& Saved, const std::function<void()>& Take);

private:
    const UDbEditorFrame::TDbEditorProgram* fProgram;
    bool fParKelvo = false;
};
