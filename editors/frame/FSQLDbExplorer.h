// The base of the editors' main windows over a database that can run on the
// SQL server (pitot tubes, flow resistances): two lists side by side over a
// status bar, the file commands (database mode, refresh, open, save, save as
// with the folder's lock, merge, close), the changed state with its undo
// command, and the save question before the window closes. The database's
// own load and save, the lists and the caption are the window's.
#pragma once

#include "editors/frame/FDbEditor.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QColor;
class QDialog;
class QKeySequence;
class QMenu;
class QMenuBar;
class QSplitter;
class QTableView;
class QVBoxLayout;
class TClientDataSet;
class TFQSQLDataModule;
class TYRKdxStatusBar;

class TFormSQLDbExplorer : public TFormDbEditor {
    Q_OBJECT

public:
    // Module: the process's database module the window edits.
    TFormSQLDbExplorer(const QString& Program, TFQSQLDataModule* Module, QWidget* AOwner = nullptr);

    // Opens the folder DBPath (the folder of the options when empty).
    void Initialize(const QString& DBPath, bool Automerge) override;
    bool FormFluvonCloseQuery() override;
    // The database of fVDBPath without a dialog, with the database mode shown.
    void OpenStartDatabase();

    bool DBChanged() const { return fDBChanged; }
    void SetDBChanged(bool Value);
    bool CdsReadOnly() const { return fCdsReadOnly; }
    const QString& DatabasePath() const { return fVDBPath; }
    int MenuStyle() const;
    void SetMenuStyle(int Value);

    // ---- Loading, saving ----
    bool ReloadDatabase(bool NoDialog);
    bool AskSaveChanges();
    void ActionOpenExecute();
    void ActionSaveExecute();
    void ActionSaveAsExecute();
    void ActionRefreshExecute();
    void ActionDBModeExecute();
    // The database of the SQL server; true when it loaded and the server is used.
    bool OpenSQLDatabase();
    void ActionLanguageExecute();

    virtual void UpdateCaption() = 0;
    void ShowDatabaseMode();
    virtual void RememberSelection() = 0;
    virtual void RestoreSelection() = 0;

    // Shows a dialog of a command modally; its modal result.
    virtual int ExecuteDialog(QDialog& Dialog);

    TYRKdxStatusBar* StatusBar1 = nullptr;
    QAction* ActionDBMode = nullptr;
    QAction* ActionRefresh = nullptr;
    QAction* ActionOpen = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionMerge = nullptr;
    QAction* ActionClose = nullptr;

protected:
    // The database module's load of the folder or server into Path, ReadOnly
    // and its save; both may throw.
    virtual bool LoadDatabaseTables(QString& Path, bool& ReadOnly, bool NoDialog) = 0;
    virtual bool SaveDatabaseTables(QString& Path, bool NoDialog) = 0;
    // The languages of the loaded database, for the language dialog.
    virtual TClientDataSet* DatabaseLanguages() const = 0;
    // The lists let go of the cursors before a load and show the loaded ones.
    virtual void DetachViews() = 0;
    virtual void ShowLoadedTables() = 0;
    virtual QAction* UndoAction() const = 0;
    // After "Speichern unter" into Path: the options' folder of the database.
    virtual void OfferSaveAsFolder(const QString& Path) = 0;
    // SaveDatabaseTables; an exception shows its error and counts as not saved.
    bool SaveOrShowError(QString& Path, bool NoDialog);

    // A command: Hint may be null; Run, when given, runs on triggered.
    QAction* NewAction(const char* Name, const char16_t* Caption, const char16_t* Hint,
                       const QKeySequence& Key, std::function<void()> Run);
    // The file commands, first of the window's commands, with the hints that
    // name the database; Merge runs the merge.
    void CreateFileActions(const char16_t* OpenHint, const char16_t* SaveHint,
                           const char16_t* SaveAsHint, std::function<void()> Merge);
    void AddFileMenu(QMenuBar* Menu);
    // The central widget's layout with the splitter for the two lists.
    QSplitter* NewListSplitter(QVBoxLayout*& Layout);
    // The lists into the splitter (the right one stretching), the status bar
    // below, and the whole as the central widget.
    void FinishLists(QVBoxLayout* Layout, QSplitter* Split, QTableView* Left, QTableView* Right,
                     const QList<int>& Sizes);
    // The grid's current row follows the cursor; the cell of Column is made current
    // (of the first column in a grid with fewer).
    static void SelectGridRow(QTableView* View, TClientDataSet* DataSet, int Column);
    // The cursor follows the grid's current row; false when there is none.
    static bool FollowGridRow(QTableView* View, TClientDataSet* DataSet);
    void UsePopup(QTableView* View, QMenu* Popup);
    void SetStatusText(int Panel, const QString& Text);
    // The colours of a row entered by the user (Flag "U"); false for the default look.
    static bool UserRowColours(const QString& Flag, QColor& Text, QColor& Back, QColor& SelText,
                               QColor& SelBack);
    void RetakeLock();

    QString fVDBPath;
    bool fDBChanged = false;
    bool fCdsReadOnly = false;
    bool FChangingDBMode = false;
    int fActManID = -1;
    int fActSerID = -1;
    // Whether "Speichern" and the save question take the folder they saved
    // into (a save without a folder asks for one); false keeps the window's.
    bool fTakesSavedFolder = true;

private:
    TFQSQLDataModule* fModule;
};
