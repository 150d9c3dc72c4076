// Base of the windows that show the results of an export run: one page per
// result file of the template, each showing the object its window class
// makes, with save, save as, save all and help.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QFileDialog;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QWidget;
class TExportTemplate;

class TFormExportResult : public TFormMinMax {
    Q_OBJECT

public:
    // The window frees itself when closed.
    explicit TFormExportResult(QWidget* AOwner = nullptr);
    ~TFormExportResult() override;

    // The template whose results are shown; emptied when it is freed.
    TExportTemplate* Template() const { return fTemplate; }
    void SetTemplate(TExportTemplate* ATemplate);
    // Frees every page and makes one per result file of the template.
    virtual void RefreshPages();
    // Runs the template again and shows the new results.
    virtual void RefreshTemplate();

    QTabWidget* PageControl() const { return cxPageControlMain; }
    int32_t PageCount() const;
    // The object shown on page APage; none outside the range.
    QWidget* GetPageObject(int32_t APage) const;
    // The page index of a sheet; -1 when it is none of this window's.
    int32_t PageIndexOf(const QWidget* ASheet) const;
    // Per page, the file it was last saved to (empty until saved).
    const QStringList& FileNames() const { return fFileNames; }
    QString CurrentFileName() const;
    void SetCurrentFileName(const QString& Value);
    // The page caption made a file name ("Export " + APage when that is
    // empty), with the extension of the template's kind.
    QString DefaultFileName(int32_t APage) const;
    // Writes page APage to AFileName; raises when the file cannot be written.
    virtual void SaveToFile(int32_t APage, const QString& AFileName) = 0;

    // The save dialog: default extension and filter as "Text|*.ext;*.ext2".
    const QString& DefaultExt() const { return fDefaultExt; }
    const QString& Filter() const { return fFilter; }
    // The filter as the platform's file dialog takes it.
    QStringList NameFilters() const;

    // The current page to its file, or save as when it has none.
    bool FileSave();
    // Asks for a file and saves the current page there; false when cancelled.
    bool FileSaveAs();
    // Asks for a folder and saves every page there; false when cancelled.
    bool ActionSaveAllExecute();
    // Every page into AFolderName under its default file name, numbered
    // " (1)", " (2)" ... when the name is taken. FileNames stay as they are.
    void SaveAll(const QString& AFolderName);
    // The program's help at the window's help context.
    void Help();

    QAction* ActionFileSave = nullptr;
    QAction* ActionFileSaveAs = nullptr;
    QAction* ActionSaveAll = nullptr;
    QAction* ActionHelp = nullptr;

protected:
    // The object shown on a new page, owned and placed on ASheet.
    virtual QWidget* CreatePageObject(QWidget* ASheet) = 0;
    // The tab text of page APage: the identifier of calculation APage when
    // each calculation has a result file of its own, else the template's
    // caption (and " " + APage above 0).
    virtual QString PageCaption(int32_t APage) const;
    // The chosen file name; empty when cancelled.
    virtual QString ExecuteSaveDialog(QFileDialog& Dialog);
    // Asks for the folder of save all, starting at AFolder; false when cancelled.
    virtual bool ExecuteFolderDialog(QString& AFolder);
    void SetSaveDialog(const QString& ADefaultExt, const QString& AFilter);

private:
    void TemplateFree(QObject* Sender);
    // Tells the program's file-save hook where a page was saved.
    static void FileSaved(const QString& AFileName);
    // Runs Save and reports its failure in a box.
    void Guarded(const std::function<void()>& Save);

    TExportTemplate* fTemplate = nullptr;
    QTabWidget* cxPageControlMain;
    QToolBar* fBarFile;
    QStatusBar* fStatusBar;
    std::vector<QWidget*> fPageObjects;
    QStringList fFileNames;
    QString fDefaultExt;
    QString fFilter;
};
