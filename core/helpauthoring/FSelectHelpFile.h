// The dialogs that choose, create and place the help files of a module: the
// file selection over the folders of the help source folder (with new, delete,
// copy, cut, paste and dragging a file onto a folder), the new file dialog and
// the folder selection.
#pragma once

#include "base/forms/FMinMax.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace FSelectHelpFile {

// The names of the sub-folders of the active language's help source folder
// in the order the file system gives them, then "Common" moved to the first
// place and the project's folder after it (each when it exists).
QStringList HelpSubDirs(const QString& AProjectName);
// Fills a folder list with HelpSubDirs, "Common" and the project's folder
// drawn bold; each entry keeps its folder name.
void FillDirList(QListWidget& AList, const QString& AProjectName);
// The mime type of a help file dragged from the file list: its full path.
extern const QString cHelpFileMimeType;

} // namespace FSelectHelpFile

// "Datei auswählen...": a help file of one of the help source folders. OK,
// Cancel, or No from "Keine Datei".
class TFormSelectHelpFile : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormSelectHelpFile(QWidget* AOwner = nullptr);
    ~TFormSelectHelpFile() override;

    // Where the two toggles are kept.
    static QString RegSection();

    const QString& ProjectName() const { return FProjectName; }
    void SetProjectName(const QString& Value);
    const QString& ItemName() const { return FItemName; }
    void SetItemName(const QString& Value);
    // The full path of the selected file; empty without a folder or a file.
    QString GetFileName() const;
    // A path inside the help source folder, or a bare file name of the first
    // folder; a folder that is not listed selects none.
    void SetFileName(const QString& Value);

    bool AllFiles() const;
    void SetAllFiles(bool Value);
    bool HTMLTitles() const;
    void SetHTMLTitles(bool Value);

    // The selected folder's name and path (with a final separator); empty
    // for none.
    QString SelectedDir() const;
    QString SelectedDirPath() const;
    // The help source folder and the path of each folder of the list; entry
    // 0 is the help source folder itself.
    const QStringList& Paths() const { return FPaths; }

    void FillListView();
    void RefreshActions();

    void NewFile();
    void DeleteFile();
    void CopyFile(bool AMove);
    void PasteFile();
    void EditFile();
    // Copies (or moves) a file into the folder of the list's row, asking
    // before an existing file is replaced; false when nothing was placed.
    bool PlaceFile(const QString& ASource, int AFolderRow, bool AMove);

    QListWidget* ListBoxDirs = nullptr;
    QTreeWidget* ListViewFiles = nullptr;
    QTextBrowser* WebBrowserPreview = nullptr;
    QToolBar* ToolBarView = nullptr;
    QToolBar* ToolBarFiles = nullptr;
    QAction* ActionAllFiles = nullptr;
    QAction* ActionHTMLTitles = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionCut = nullptr;
    QAction* ActionPaste = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonNoFile = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QTimer* TimerPreview = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillDirs();
    void SelectionChanged();
    void RefreshPreview();
    QString SelectedFileName() const;
    int RowOfDir(const QString& ADir) const;

    QString FProjectName;
    QString FItemName;
    // The file to select again after the list was filled.
    QString FSelectName;
    QStringList FPaths;
    // The dialog's own clipboard.
    QString FClipFile;
    QString FClipDir;
    bool FClipMove = false;
};

// "Neue Hilfe-Datei erstellen": the title of a new topic page.
class TFormNewHelpFile : public QDialog {
    Q_OBJECT

public:
    explicit TFormNewHelpFile(QWidget* AOwner = nullptr);

    QString Title() const;
    void SetTitle(const QString& Value);
    QString FileName() const;
    void SetFileName(const QString& Value);
    QString Dir() const;
    void SetDir(const QString& Value);

    QLineEdit* EditTitle = nullptr;
    QLineEdit* EditFileName = nullptr;
    QLineEdit* EditDir = nullptr;
    QLineEdit* EditExtension = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void ButtonOKClick();
};

// "Verzeichnisauswahl": one folder of the help source folder.
class TFormSelectHelpSubDir : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectHelpSubDir(QWidget* AOwner = nullptr);

    const QString& ProjectName() const { return FProjectName; }
    void SetProjectName(const QString& Value);
    QString GetSubDir() const;
    void SetSubDir(const QString& Value);

    QListWidget* ListBoxDirs = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void RefreshOK();

    QString FProjectName;
};
