// The base window of every editor of a user scheme file (line designs, unit,
// significant-digit and additional-data schemes, the parameter selection):
// the life cycle of one scheme of one kind (new, open, save, save as, the
// question about unsaved changes, the read-only state, the caption, OK and
// apply, the default of the kind). The file format is the derived window's,
// through its virtual operations; the template selection window names the
// files.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QMainWindow;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class TFormSelectCalcTemp;
class TYRKdxBarManager;
struct TClassInfo;

// Makes the selection window an editor uses (a derived class of its own).
using TFormSelectCalcTempClass = std::function<TFormSelectCalcTemp*()>;

class TFormTempDlg : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormTempDlg(QWidget* AOwner = nullptr);
    ~TFormTempDlg() override;

    const QString& SchemeName() const { return FSchemeName; }
    // Loads the named scheme of the current scope, checks whether it is
    // read-only and shows it.
    void SetSchemeName(const QString& Value);
    bool IsPrivate() const { return FIsPrivate; }
    void SetIsPrivate(bool Value);
    bool IsPublic() const { return !FIsPrivate; }
    void SetIsPublic(bool Value) { SetIsPrivate(!Value); }
    const QString& FileExt() const { return FFileExt; }
    void SetFileExt(const QString& Value) { FFileExt = Value; }
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) { FImageIndex = Value; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    bool FileChanged() const { return FFileChanged; }
    // Also enables Apply exactly while there are changes.
    void SetFileChanged(bool Value);
    bool FileReadOnly() const { return FFileReadOnly; }
    // Never in add mode; disables saving under the present name.
    void SetFileReadOnly(bool Value);
    bool AddMode() const { return FAddMode; }
    // A scheme without a name yet: saving and opening take no name over.
    void SetAddMode(bool Value);
    bool WantApplyButton() const;
    void SetWantApplyButton(bool Value);
    const TFormSelectCalcTempClass& SelectCalcTempClass() const { return FSelectCalcTempClass; }
    void SetSelectCalcTempClass(TFormSelectCalcTempClass Value) {
        FSelectCalcTempClass = std::move(Value);
    }
    // The document whose class chooses the default of kinds that depend on it.
    QObject* SCM() const { return FSCM; }
    void SetSCM(QObject* Value) { FSCM = Value; }
    // The selection window may change the default template of the kind.
    bool WantSetDefaultTemplate() const { return FWantSetDefaultTemplate; }
    void SetWantSetDefaultTemplate(bool Value) { FWantSetDefaultTemplate = Value; }

    // The full file name of the scheme in its scope.
    QString GetFileName() const;
    // A file that cannot be written, or is not there, is read-only.
    void CheckReadOnly();
    // True when the caller may go on: nothing changed, or the changes were
    // saved (Yes) or dropped and the scheme read again (No); false on Cancel.
    bool CheckFileChanged();
    void RefreshCaption();
    void NewScheme();
    void InitScheme();
    // With the selection window when asked or without a name; false when the
    // user cancelled or the file operation failed.
    bool OpenScheme(const QString& Name, bool Private, bool WantDialog);
    bool SaveScheme(const QString& Name, bool Private, bool WantDialog);
    void ReloadScheme();
    bool SchemeFileOp(const QString& Name, bool Private, bool WantDialog, bool Save);

    void ActionNewExecute() { NewScheme(); }
    bool ActionOpenExecute() { return OpenScheme(FSchemeName, FIsPrivate, true); }
    bool ActionSaveExecute() { return SaveScheme(FSchemeName, FIsPrivate, false); }
    bool ActionSaveAsExecute() { return SaveScheme(FSchemeName, FIsPrivate, true); }

    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }
    QPushButton* ApplyButton() const { return FApply; }
    QToolBar* Bar() const { return FBar; }
    QAction* ActionNew() const { return FActionNew; }
    QAction* ActionOpen() const { return FActionOpen; }
    QAction* ActionSave() const { return FActionSave; }
    QAction* ActionSaveAs() const { return FActionSaveAs; }

protected:
    // What a derived window supplies; here each reports that it is missing
    // (the two file operations then fail).
    virtual void ApplyValues();
    virtual void InitData();
    virtual void CreateNewTemplate() {}
    virtual void DoAfterOpen() {}
    virtual void DoAfterSave() {}
    virtual void RefreshData();
    // Overwrite: dtYes for the scheme being edited, dtDlg for another file.
    virtual bool SaveToFile(const QString& FileName, TEDlgTriState Overwrite);
    virtual bool LoadFromFile(const QString& FileName);
    // The selection window's default handler: makes the file the default of
    // its kind (none for the empty name) and returns the default now.
    virtual QString SetDefaultTemplate(const QString& FileName);
    // OK and apply hand the scheme over once the changes are settled.
    virtual void ButtonOKClick();
    virtual void ButtonApplyClick();
    // Whether FileName may be written: it does not exist, Overwrite is dtYes,
    // or it is dtDlg and the user agrees to overwrite the scheme.
    static bool MayOverwrite(const QString& FileName, TEDlgTriState Overwrite);
    // Writes through Write; a file that is new and was written may become the
    // default scheme of the kind, when the user agrees.
    bool SaveOfferingDefault(const QString& FileName, TEFQTemplateKind Kind,
                             const std::function<bool()>& Write);
    QVBoxLayout* Body() const { return FBody; }
    // The tool bar's layout is loaded when the window first shows and
    // stored when it closes.
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void done(int Result) override;

private:
    void NotOverridden(const char* Operation) const;
    const TClassInfo* SCMClass() const;
    void SaveBarLayout();

    QString FSchemeName;
    bool FIsPrivate = false;
    QString FFileExt;
    int32_t FImageIndex = 0;
    QString FTitle;
    bool FFileChanged = false;
    bool FFileReadOnly = false;
    bool FAddMode = false;
    TFormSelectCalcTempClass FSelectCalcTempClass;
    QPointer<QObject> FSCM;
    bool FWantSetDefaultTemplate = false;
    bool FLayoutLoaded = false;
    QVBoxLayout* FBody;
    QMainWindow* FBarWindow;
    QToolBar* FBar;
    TYRKdxBarManager* FBarManager;
    QPushButton* FOk;
    QPushButton* FCancel;
    QPushButton* FApply;
    QPushButton* FHelp;
    QAction* FActionNew;
    QAction* FActionOpen;
    QAction* FActionSave;
    QAction* FActionSaveAs;
};
