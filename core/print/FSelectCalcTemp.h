// The template selection window: the templates of one file extension in the
// public and the private template folder, one tab each, in which the user
// picks a template, names one to save, or manages them (rename, delete,
// copy and move between the folders, the default template of the kind).
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QWidget;
class TFormSelectCalcTemp;
class TMainOptions;
struct TFilePermissions;

// Called with the full file name of the template to become the default (the
// empty text to have none); returns the full file name of the default now.
using TSetDefaultTemplateEvent = std::function<QString(const QString& FileName)>;
// Runs the window in place of its modal loop; tests answer it.
using TSelectCalcTempHook = std::function<int(TFormSelectCalcTemp& Dialog)>;

class TFormSelectCalcTemp : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormSelectCalcTemp(QWidget* AOwner = nullptr);
    ~TFormSelectCalcTemp() override;

    // The options that give the folders and their permissions; none means
    // the program's.
    void SetMainOptions(TMainOptions* Value);
    TMainOptions* MainOptions() const;
    // Saving: "Als Vorlage speichern...", OK "Speichern" and the name field.
    void SetWantSave(bool Value);
    bool WantSave() const { return FWantSave; }
    // Managing: "Vorlagen verwalten", no OK, the cancel button "Schliessen".
    void SetWantManage(bool Value);
    bool WantManage() const { return FWantManage; }
    // Offers the button "Keine Vorlage".
    void SetWantSelectNone(bool Value);
    bool WantSelectNone() const { return FWantSelectNone; }
    // Offers to remove the default.
    void SetWantSelectNoDefault(bool Value);
    bool WantSelectNoDefault() const { return FWantSelectNoDefault; }
    // Names are shown with their extension.
    void SetWantShowFileExt(bool Value);
    bool WantShowFileExt() const { return FWantShowFileExt; }
    void SetCanRename(bool Value) { FCanRename = Value; }
    bool CanRename() const { return FCanRename; }
    void SetCanDelete(bool Value) { FCanDelete = Value; }
    bool CanDelete() const { return FCanDelete; }
    // The extension of the listed files; relists and chooses the image.
    void SetFileExt(const QString& Value);
    const QString& FileExt() const { return FFileExt; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    int DefaultImageIndexOffset() const { return FDefaultImageIndexOffset; }
    // The full file name of the default template, marked in the list.
    void SetDefaultTemplate(const QString& Value);
    const QString& DefaultTemplate() const { return FDefaultTemplate; }
    // With a handler the window offers to change the default.
    void SetOnSetDefaultTemplate(TSetDefaultTemplateEvent Value);
    bool WantDefaultTemplateChangeOption() const { return bool(FOnSetDefaultTemplate); }

    // The active tab.
    bool GetIsPrivate() const;
    bool GetIsPublic() const { return !GetIsPrivate(); }
    void SetIsPrivate(bool Value);
    void SetIsPublic(bool Value) { SetIsPrivate(!Value); }
    // In save mode the typed name, else the chosen entry, with the active
    // folder and the extension; empty while there is none.
    QString GetFileName() const;
    void SetFileName(const QString& Value);
    // The file name without folder and extension; setting it selects the
    // entry of that name.
    QString GetTempName() const;
    void SetTempName(const QString& Value);
    // The tab of the scope and the entry of the name (false when not listed).
    bool SelectTemplate(const QString& Name, bool Private);

    // Relists the active tab from its folder.
    void InitListView();
    void InitPopup();
    void RefreshButtonOK();
    void RefreshActions();
    void RefreshTabSheets();
    // The selected template with its associated files (to the trash unless
    // exactly Shift is held) after the confirmation.
    void DeleteSelected();
    // Starts the in-place renaming of the selected entry.
    void RenameSelected();
    void ChangeDefaultTemplateTo(const QString& FileName);
    bool ItemIsDefault(const QListWidgetItem* Item) const;
    QString CaptionFromFileName(const QString& FileName) const;
    // The actions' work, also for callers without a menu.
    void ActionSetDefaultExecute();
    void ActionDelDefaultExecute();
    void ActionCopyExecute();
    void ActionMoveExecute();
    void ButtonNoTemplateClick();

    // The permissions of a folder, with the window's own for renaming and
    // deleting.
    bool CanDoRead(bool Private) const;
    bool CanDoWrite(bool Private) const;
    bool CanDoCreate(bool Private) const;
    bool CanDoRename(bool Private) const;
    bool CanDoDelete(bool Private) const;

    // The modal loop, or the hook while one is set.
    int Execute();
    static TSelectCalcTempHook SetExecHook(TSelectCalcTempHook Hook);
    // How many keyboard modifiers are held; tests set them.
    static std::function<Qt::KeyboardModifiers()>& KeyboardState();

    QTabWidget* PageControl() const { return FPageControl; }
    QListWidget* ListView() const { return FList; }
    QLabel* LabelNoFilesFound() const { return FLabelNoFilesFound; }
    QLineEdit* EditFileName() const { return FEditFileName; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }
    QPushButton* NoTemplateButton() const { return FNoTemplate; }
    QAction* ActionRename() const { return FActionRename; }
    QAction* ActionDelete() const { return FActionDelete; }
    QAction* ActionMove() const { return FActionMove; }
    QAction* ActionCopy() const { return FActionCopy; }
    QAction* ActionSetDefault() const { return FActionSetDefault; }
    QAction* ActionDelDefault() const { return FActionDelDefault; }
    QAction* ActionRefresh() const { return FActionRefresh; }

protected:
    // A template as a group of files: its image, renaming, copying and
    // moving it, its files, how each may be deleted (0 without asking, 1
    // left in place, 2 after the confirmation), and which files are listed.
    virtual int ImageIndexOfFile(const QString& FileName, bool IsDefault) const;
    virtual bool RenameTemplate(const QString& OldName, const QString& NewName);
    virtual bool CopyTemplate(const QString& Source, const QString& Destination);
    virtual bool MoveTemplate(const QString& Source, const QString& Destination);
    virtual void GetAssociatedFiles(const QString& FileName, QStringList& List) const;
    virtual int WantDeleteFile(const QString& FileName) const;
    virtual bool WantListFile(const QString& FileName) const;

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    const TFilePermissions& Permissions(bool Private) const;
    QString Folder(bool Private) const;
    QString WithExt(const QString& Name) const;
    bool BothTabsShown() const;
    QListWidgetItem* Selected() const;
    // Removes a file as a deletion does; Confirm asks first, and Declined
    // tells that the user said No.
    bool RemoveFile(const QString& FileName, bool Confirm, bool* Declined = nullptr);
    // Writes Source beside Destination and replaces Destination only once
    // the copy is whole.
    bool CopyOver(const QString& Source, const QString& Destination, bool Replace, bool Confirm);
    void WarnPartlyDeleted();
    void ListViewTemplatesChange();
    void ListViewTemplatesEdited(QListWidgetItem* Item);
    void PageControlChange();
    void SetEditing(bool Value);
    void PlaceList();

    TMainOptions* FOptions = nullptr;
    bool FWantSave = false;
    bool FWantManage = false;
    bool FWantSelectNone = false;
    bool FWantSelectNoDefault = false;
    bool FWantShowFileExt = false;
    bool FCanRename = true;
    bool FCanDelete = true;
    QString FFileExt;
    int FImageIndex = 0;
    int FDefaultImageIndexOffset = 0;
    QString FDefaultTemplate;
    TSetDefaultTemplateEvent FOnSetDefaultTemplate;
    QStringList FAssociatedFiles;
    bool FEditing = false;
    QString FEditOldCaption;
    bool FRelisting = false;

    QTabWidget* FPageControl;
    QWidget* FTabSheetPublic;
    QWidget* FTabSheetPrivate;
    QListWidget* FList;
    QLabel* FLabelNoFilesFound;
    QWidget* FPanelFileName;
    QLineEdit* FEditFileName;
    QPushButton* FOk;
    QPushButton* FCancel;
    QPushButton* FNoTemplate;
    QPushButton* FHelp;
    QToolBar* FToolBar;
    QMenu* FPopup;
    QAction* FActionRename;
    QAction* FActionDelete;
    QAction* FActionMove;
    QAction* FActionCopy;
    QAction* FActionSetDefault;
    QAction* FActionDelDefault;
    QAction* FActionRefresh;
};
