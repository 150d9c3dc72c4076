// The desktop class of the purposes "FileSave.Default" and "FileSave.Dialog":
// works out the file name a calculation is saved under. It proposes a name,
// asks through the different-file-name dialog when the file name and the
// calculation's identifier differ, and shows the save dialog when needed.
#pragma once

#include "core/document/Fluvon.AppInterface.Base.h"
#include "core/document/Fluvon.AppInterface.Decl.h"

#include <QString>
#include <cstdint>
#include <functional>

class QDialog;
class QObject;
class TSuperCalcModule;

struct TFileSaveParameters {
    // Owner of the dialogs.
    QObject* DialogOwner = nullptr;
    TSuperCalcModule* SuperCalcModule = nullptr;
    // Always show the save dialog (save under a new name).
    bool WantDialog = false;
    // Ask when file name and identifier differ.
    bool WantConfirmDlg = false;
    // Asked through the automation interface: no dialog is shown.
    bool IsCOM = false;
    int32_t DialogX = 0;
    int32_t DialogY = 0;
    // The description of the file kind in the dialog's filter.
    QString ExtensionDescription;
    QString Folder;
    // The current file name; receives the chosen full name.
    QString FileName;
    // Without point.
    QString Extension;
    // The current file is read-only.
    bool ReadOnly = false;
    TEFileTransactionMode TransactionMode = ftmIgnoreExceptions;
    // No dialog is shown.
    bool Silent = false;
    // A file name was chosen.
    bool Successful = false;
};

class TAppIntfFileSave : public TAppIntfBase {
public:
    static TAppIntfBaseClass ClassType();
    TAppIntfBaseClass GetClass() const override { return ClassType(); }

    virtual void BeforeFileSave() {}
    // The full file name to save under, empty when none was chosen
    // (Successful tells). With Silent or IsCOM no dialog is shown: a name
    // that differs from the identifier stays, and where the save dialog
    // would have to choose, nothing is chosen.
    virtual QString GetFileName(TFileSaveParameters& Parameters);
    virtual void AfterFileSave(const TFileSaveParameters&, const QString&) {}
    // Whether a problem was found: here never.
    virtual bool CheckFileName(const QString&, TEFileNameCheck) { return false; }
    virtual void AfterFileExportSave(const QString&) {}
    virtual bool ExportFileOpeningPossible() { return true; }

    // The name (without folder and extension) to propose for a file that has
    // a name; GoOn is false when the engineer cancelled the dialog.
    QString CheckDifferentFilenames(TFileSaveParameters& Parameters, bool& GoOn);
    // The save dialog, starting at AFileName; true with AFileName the chosen
    // full name (with the extension) when the engineer confirmed.
    bool ExecuteSaveDialog(TFileSaveParameters& Parameters, QString& AFileName);
};

namespace Fluvon::AppInterface::FileSave {

// Answers the dialogs of the save flow in their place (tests, hosts without a
// screen): gets a dialog set up as it would be shown and returns its modal
// result (QDialog::Accepted for OK); the dialog's state then is the answer.
using TDialogHook = std::function<int(QDialog& Dialog)>;
// Returns the hook set before.
TDialogHook SetDialogHook(TDialogHook Hook);

} // namespace Fluvon::AppInterface::FileSave
