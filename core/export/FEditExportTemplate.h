// "Vorlage bearbeiten": the settings of one export template (caption,
// description, the modules it serves, how several calculations are written,
// its meta delimiters and, for workbook templates, what happens with each
// sheet), the messages a check of the template gives, and a test run on the
// current calculation. The window changes the template only through
// RefreshTemplate; saving is the caller's.
#pragma once

#include "core/export/Fluvon.Export.Decl.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTextBrowser;
class QUrl;
class QWidget;
class TExportTemplate;
class TFlexcelExpTemplate;

class TFormEditExportTemplate : public QDialog {
    Q_OBJECT

public:
    explicit TFormEditExportTemplate(QWidget* Owner = nullptr);
    ~TFormEditExportTemplate() override;

    TExportTemplate* Template() const { return FTemplate; }
    // Checks the template and fills the window from it; the template is not owned.
    void SetTemplate(TExportTemplate* Value);
    // The module window, handed to the template for checks and tests.
    QObject* FQForm() const { return FFQForm; }
    void SetFQForm(QObject* Value) { FFQForm = Value; }
    // Takes every control into the template and checks it again.
    void RefreshTemplate();
    // Fills every control from the template.
    void RefreshDetails();

    bool FileChanged() const { return FFileChanged; }
    const QString& SchemeName() const { return FSchemeName; }
    // The selected mode, else the first offered, else continuous.
    TEExpTempCalcCount CalcCount() const;

    // The module check list: item 0 is "Alle Module", the others carry the
    // document class name (Qt::UserRole).
    QListWidget* ModuleList() const { return FModules; }
    // Writes the shown sheet's controls, rebuilds the sheet tabs and checks again.
    void RefreshSheets();
    // The commands of the toolbar.
    void OpenTemplateFolder();
    void EditTemplate();
    void TestTemplate();
    // A link of a message: "txt|file", "excel|file" or "excel|file|sheet|col|row".
    void OpenMessageLink(const QString& Link);

protected:
    // The desktop's editor for a file; tests see the call in place.
    virtual void OpenFileForEdit(const QString& FileName);
    virtual void OpenWorkbook(const QString& FileName);

private:
    void BuildModuleList();
    void FillCalcCount();
    void FillMessages();
    void FillSheetTabs();
    void ShowSheet(int32_t Index);
    void StoreShownSheet();
    void RefreshSheetIcons();
    void SetFileChanged();
    void UpdateCaption();
    void FitHeight();
    void ModuleItemChanged(QListWidgetItem* Item);
    TFlexcelExpTemplate* Workbook() const;

    QPointer<QObject> FFQForm;
    TExportTemplate* FTemplate = nullptr;
    bool FFileChanged = false;
    QString FSchemeName;
    bool FRefreshing = false;
    bool FModulesChanging = false;
    int32_t FLastSheetIndex = -1;
    bool FRefreshingTabControlWorkSheets = false;

    QStackedWidget* FPages;
    QLabel* FFileName;
    QLineEdit* FEditCaption;
    QPlainTextEdit* FMemoDescription;
    QListWidget* FModules;
    QComboBox* FComboBoxCalcCount;
    QWidget* FPanelExcel;
    QCheckBox* FCheckboxOfferPdf;
    QTabBar* FTabControlWorkSheets;
    QWidget* FSheetDetails;
    QComboBox* FComboBoxAction;
    QLabel* FSheetDescription;
    QCheckBox* FCheckboxConvertFormulas;
    QCheckBox* FCheckboxDeleteHidden;
    QLineEdit* FEditBeginMeta;
    QLineEdit* FEditEndMeta;
    QCheckBox* FCheckBoxShowHints;
    QTextBrowser* FListBoxMessages;
};
