// The full-window file menu of a module window: commands and pages on the
// left, the chosen page on the right. The panel never runs a command itself:
// it records the choice and closes; the module window runs it once the panel
// is destroyed.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class TFQFile;
class TFileWindowOptions;
class TSuperCalcModule;

// The commands the panel hands to its module window; stored by ordinal.
enum TEFileWindowAction : uint8_t {
    fwaNone,
    fwaExampleOpen,
    fwaFileNew,
    fwaFileOpen,
    fwaFileSave,
    fwaFileSaveAs,
    fwaFileSaveAndClose,
    fwaFilePrint,
    fwaFilePreview,
    fwaFileCopy,
    fwaFolderFileOpen,
    fwaModuleClose,
    fwaOpenMainOptions,
    fwaRecentFileOpen,
    fwaFluvonHelp,
    fwaModuleHelp,
    fwaHomePage,
    fwaSupportMail,
    fwaCalcBatch,
    fwaCloseCalc,
    fwaCloseAllCalc,
    fwaSaveAsTemplate,
    fwaFileExport,
    fwaFileExportPDF,
    fwaFileExportXPS,
    fwaSendCalc,
    fwaSendPDF,
    fwaFileSpecialPrint,
    fwaImportXml,
    fwaFileNewFrom,
    fwaCalcTempManagement,
    fwaExportJSRO
};

// The chosen command and its parameters.
class TFileWindowAction {
public:
    TEFileWindowAction FAction = fwaNone;
    int32_t FIntParam = 0;
    QString FStrParam;
    std::function<void(TFileWindowAction* Sender)> FOnProcess;
    // Hands a chosen command to FOnProcess; nothing for fwaNone.
    void Process();
};

class TFormFileWindow : public QWidget {
    Q_OBJECT

public:
    explicit TFormFileWindow(QWidget* AParent = nullptr);
    // Saves the settings and lets the action run, once.
    ~TFormFileWindow() override;

    void SetSCM(TSuperCalcModule* Value);
    void SetCalcReadOnly(bool Value);
    void SetCalcFileName(const QString& Value);
    void SetCalcJSROExportReady(bool Value);
    void SetCalcMailExportReady(bool Value);
    void SetHideSave(bool Value);
    void SetExampleFolder(const QString& Folder);
    void RefreshItems();

    // The calculation file extension of the document class; empty without one.
    QString GetSCMFileExt() const;
    // The example path followed by the extension (or, when that folder is
    // missing, the module identifier), with a trailing separator.
    QString GetExampleFolderRoot() const;
    bool GetCanEditInfoTemp() const;

    // Records the command and closes the panel; a second command is ignored.
    // Force records a template choice even after a first one.
    void Choose(TEFileWindowAction Action, const QString& StrParam = QString(),
                int32_t IntParam = 0, bool Force = false);
    // Deferred destruction, unless it has started already.
    void Release();
    bool IsDestroying() const { return FIsDestroying; }

    // Subfolders of Folder listed as examples: not "-Dateien"/"_files" and
    // holding a calculation file of Ext at some depth; sorted names.
    static QStringList ExampleSubfolders(const QString& Folder, const QString& Ext);
    // The help page of an example file or folder; "about:blank" when none exists.
    static QString ExampleHelpPage(const QString& Entry, bool IsFolder);

    TFQFile* FFQFile = nullptr;
    TFileWindowAction* FileWindowAction() const { return FFileWindowAction.get(); }
    TFileWindowOptions* Options() const { return FOptions; }
    const QString& ExampleFolder() const { return FExampleFolder; }
    // Fired from the destructor, before the action runs.
    std::function<void(QObject* Sender)> OnDestroy;

    // The pages and the lists, for the module window and its tests.
    QListWidget* ListCommands = nullptr;
    QStackedWidget* Pages = nullptr;
    QListWidget* ListRecentCalcs = nullptr;
    QListWidget* ListRecentFolders = nullptr;
    QListWidget* ListTemplates = nullptr;
    QListWidget* ListCalc = nullptr;
    QListWidget* ListCalcDetails = nullptr;
    QListWidget* ListExamples = nullptr;
    QTextBrowser* BrowserExamples = nullptr;
    QListWidget* ListExport = nullptr;
    QListWidget* ListHelp = nullptr;
    QListWidget* ListInfo = nullptr;
    // The entry of a list by its untranslated caption; none when absent.
    static QListWidgetItem* ItemByName(QListWidget* List, const QString& Name);
    enum TEPage : int32_t { pgRecent, pgNew, pgCalc, pgExamples, pgExport, pgHelp };
    void ShowPage(TEPage Page);

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void BuildCommands();
    void FillRecent();
    void FillTemplates();
    void FillExamples();
    void FillCalc();
    void FillExport();
    void FillHelp();
    void ItemClicked(QListWidgetItem* Item);
    void ExampleSelected(QListWidgetItem* Item);
    void ApplyVisibility();

    QString FCalcFileName;
    bool FCalcInfosDone = false;
    bool FCalcReadOnly = false;
    bool FCalcRecentListDone = false;
    bool FCalcJSROExportReady = false;
    bool FCalcMailExportReady = false;
    QToolButton* FDirButton = nullptr;
    QString FExampleFolder;
    QStringList FExamplePaths;
    std::unique_ptr<TFileWindowAction> FFileWindowAction;
    bool FFolderRecentListDone = false;
    bool FIsDestroying = false;
    bool FChosen = false;
    bool FReleased = false;
    TFileWindowOptions* FOptions = nullptr;
    QPointer<TSuperCalcModule> FSCM;
    bool FHideSave = false;
};
