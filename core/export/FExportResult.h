// Base of the windows that show the results of an export run: one page per
// result file of the template, each showing the object its window class
// makes, and saving the current page under a file name the user chooses.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

#include <cstdint>
#include <vector>

class QFileDialog;
class QTabWidget;
class QWidget;
class TExportTemplate;

class TFormExportResult : public TFormMinMax {
    Q_OBJECT

public:
    // The window frees itself when closed.
    explicit TFormExportResult(QWidget* AOwner = nullptr);
    ~TFormExportResult() override;

    // Makes one page per result file of ATemplate (named after the file),
    // each with its page object; the template is only read here.
    void ShowTemplate(TExportTemplate* ATemplate);
    TExportTemplate* ExportTemplate() const { return fTemplate; }

    QTabWidget* PageControl() const { return fPageControl; }
    int32_t PageCount() const;
    // The object shown on page APage; none outside the range.
    QWidget* GetPageObject(int32_t APage) const;
    // The page index of a sheet; -1 when it is none of this window's.
    int32_t PageIndexOf(const QWidget* ASheet) const;
    // Writes page APage to AFileName; raises when the file cannot be written.
    virtual void SaveToFile(int32_t APage, const QString& AFileName) = 0;

    // The save dialog: default extension and filter as "Text|*.ext;*.ext2".
    const QString& DefaultExt() const { return fDefaultExt; }
    const QString& Filter() const { return fFilter; }
    // The filter as the platform's file dialog takes it.
    QStringList NameFilters() const;
    // Asks for a file and saves the current page; false when cancelled.
    bool SaveCurrentPage();

protected:
    // The object shown on a new page, owned and placed on ASheet.
    virtual QWidget* CreatePageObject(QWidget* ASheet) = 0;
    // The tab text of page APage: its number from 1.
    virtual QString PageCaption(int32_t APage) const;
    // The chosen file name; empty when cancelled.
    virtual QString ExecuteSaveDialog(QFileDialog& Dialog);
    void SetSaveDialog(const QString& ADefaultExt, const QString& AFilter);

private:
    TExportTemplate* fTemplate = nullptr;
    QTabWidget* fPageControl;
    std::vector<QWidget*> fPageObjects;
    QString fDefaultExt;
    QString fFilter;
};
