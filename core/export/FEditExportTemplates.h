// "Export-Vorlagen verwalten": the export templates of the private and the
// public template folder; copies, moves, deletes, imports and exports them
// with their settings files, chooses the templates of the export menus and
// logs every file operation.
#pragma once

#include "base/units/CalcTypes.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TExportTemplate;

class TFormEditExportTemplates : public QDialog {
    Q_OBJECT

public:
    // The columns of the template list.
    enum TEColumn { colCaption, colVisibility, colType, colFileName, colInMenu };

    // Window is the module window; Kind its calculation kind, which switches
    // the module filter on (none: cNoCalcKind).
    TFormEditExportTemplates(QWidget* Window, TECalcKind Kind);
    // Writes the menu list to the settings.
    ~TFormEditExportTemplates() override;

    // One row per template with a settings file: caption (" *" when changed
    // here), "Private" or "Public", the kind, the full file name (hidden)
    // and whether the export menus offer it. The full file name is also the
    // row's data (Qt::UserRole).
    QTreeWidget* TemplateList() const { return FList; }
    QTreeWidget* LogList() const { return FLog; }
    QString StatusText() const;
    QAction* Action(const QString& Name) const;

    void RefreshTemplateList();
    // The full file names of the selected rows, in list order.
    QStringList SelectedFileNames() const;
    // Selects exactly the rows of these full file names.
    void SelectFileNames(const QStringList& FileNames);
    TECalcKind CurrentModule() const { return FCurrentModule; }
    void SetCurrentModule(TECalcKind Kind);
    bool UseCurrentModule() const { return FUseCurrentModule; }
    void SetUseCurrentModule(bool Value);
    // UTF-8 settings file names of the templates changed in this window.
    const QStringList& ChangedTemplates() const { return FChangedTemplates; }

    // The commands of the actions (each acts on the selected templates).
    // Copies into the folder chosen in the destination window.
    void TemplateCopy();
    // Copies into Folder (with trailing separator), each under a file name
    // not taken there yet.
    void CopyTemplatesTo(const QString& Folder);
    // Moves the template of the row into the other folder.
    void SetVisibility(QTreeWidgetItem* Row, bool Private);
    void TemplateDelete();
    void TemplateEdit();
    // Opens the template editor on the focused template; on OK its values
    // go into the template and its settings are saved.
    void TemplateEditSettings();
    // Runs the open dialog and imports the chosen files.
    void TemplateImport();
    void ImportFiles(const QStringList& Files);
    // Asks for a folder and copies the templates there.
    void TemplateExport();
    void ExportTemplatesTo(const QString& Folder);
    // Lists the templates of the template server and fetches the marked ones.
    void TemplateOnline();
    // Offers or withdraws the template of the row in the export menus.
    void SetInMenu(QTreeWidgetItem* Row, bool InMenu);

    // The name itself while no file of it exists, else the name with " (1)"
    // before the extension, a counter already there raised by one.
    static QString MakeUniqueTempFN(const QString& FileName);

    // The log: a line "hh:mm:ss   Text"; with a parent as its child, else as
    // the focused top-level line. MarkLogEntry appends " - OK" or
    // " - Fehlgeschlagen!".
    QTreeWidgetItem* AddLogEntry(const QString& Text, QTreeWidgetItem* Parent = nullptr);
    static void MarkLogEntry(QTreeWidgetItem* Entry, bool Success);

protected:
    // The modal sub-windows and choices; tests answer them in place.
    virtual int ExecuteDialog(QDialog& Dialog);
    virtual bool ChooseImportFiles(QStringList& Files);
    virtual bool ChooseFolder(QString& Folder);

private:
    bool DoCopyFile(const QString& Source, const QString& Target, QTreeWidgetItem* Log);
    // The template file and the settings files it has; stops at the first failure.
    bool DoCopyTemplateFiles(const QString& Source, const QString& Target, QTreeWidgetItem* Log);
    bool DoDeleteFile(const QString& FileName, QTreeWidgetItem* Log);
    bool DoTemplateCopy(const QString& Source, const QString& Target, const QString& Caption);
    bool DoTemplateMove(const QString& Source, const QString& Target, const QString& Caption);
    bool DoDeleteTemplate(const QString& FileName, const QString& Caption);
    void MarkChanged(const QString& FileName);
    void UnmarkChanged(const QString& FileName);
    void MakeCaptionUnique(const QString& FileName);
    QString CaptionOf(const QString& FileName) const;
    void UpdateActions();

    QString FBookmark;
    QStringList FChangedTemplates;
    TECalcKind FCurrentModule = CalcTypes::cNoCalcKind;
    bool FUseCurrentModule = false;
    QWidget* FFQForm;
    QTreeWidget* FList;
    QTreeWidget* FLog;
    QLabel* FStatus;
    bool FRefreshing = false;
};
