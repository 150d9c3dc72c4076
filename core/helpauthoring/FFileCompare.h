// The translation work of the help editor: the source language of a copy,
// the choice among several translations of a contents title, and the walk
// through the files awaiting translation or review, German and English side
// by side, with a new edit state per file.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/forms/FMinMax.h"
#include "core/helpauthoring/CompHlpFile.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class THelpProject;
class TStringList;

// "Quelle waehlen": 0 German, 1 English, -1 neither.
class TFormSelectLanguage : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectLanguage(QWidget* AOwner = nullptr);

    int32_t Lang() const;
    void SetLang(int32_t Value);

    QRadioButton* RadioGerman = nullptr;
    QRadioButton* RadioEnglish = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// "Uebersetzung waehlen": one of the English translations of a German
// title, or one the author types.
class TFormMultiSelectTOCTranslation : public QDialog {
    Q_OBJECT

public:
    explicit TFormMultiSelectTOCTranslation(QWidget* AOwner = nullptr);

    QString GermanText() const;
    void SetGermanText(const QString& Value);
    QString EnglishText() const;
    void SetEnglishText(const QString& Value);
    void AddTranslations(const TStringList& ATranslations);

    QLineEdit* EditGerman = nullptr;
    QComboBox* ComboBoxEnglish = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// "Dateivergleich".
class TFormFileCompare : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormFileCompare(QWidget* AOwner = nullptr);
    ~TFormFileCompare() override;

    THelpProject* HelpProject() const { return FHelpProject; }
    void SetHelpProject(THelpProject* Value) { FHelpProject = Value; }
    TNotifyEvent OnRequestRefresh;

    // A file of state 3 or 4 that is in neither list joins the list of its
    // state; any other is ignored.
    void AddFile(const QString& AFileName, int32_t AState);
    // The state recorded for the file; -1 when it was never added.
    int32_t StateOfFile(const QString& AFileName) const;
    void ClearAllLists();

    // The status of the active page (3 or 4), its files and its list.
    int32_t ActiveStatus() const;
    TCompHlpFileList& ActiveFiles() const;
    QListWidget* ActiveListBox() const;
    TCompHlpFile* SelectedFile() const;
    const TCompHlpFileList& Files3() const { return *FFiles3; }
    const TCompHlpFileList& Files4() const { return *FFiles4; }

    void NextFile();
    void PreviousFile();
    // Gives the selected file the state and goes on to the next one.
    void SetStateOfSelected(int32_t AState);
    void EditGerman();
    void EditEnglish();
    void RefreshDisplay();

    // The file's versions in the German and English help source folders.
    static QString GermanFileName(const QString& AFileName);
    static QString EnglishFileName(const QString& AFileName);

    QTabWidget* PageControlLists = nullptr;
    QListWidget* ListBox3 = nullptr;
    QListWidget* ListBox4 = nullptr;
    QListWidget* ListBoxControls = nullptr;
    QWidget* PanelBrowsers = nullptr;
    QTextBrowser* BrowserGerman = nullptr;
    QTextBrowser* BrowserEnglish = nullptr;
    QToolBar* ToolBarView = nullptr;
    QAction* ActionNext = nullptr;
    QAction* ActionPrevious = nullptr;
    QAction* ActionState5 = nullptr;
    QAction* ActionState3 = nullptr;
    QAction* ActionState4 = nullptr;
    QAction* ActionEditGerman = nullptr;
    QAction* ActionEditEnglish = nullptr;
    QAction* ActionRefresh = nullptr;

private:
    void FillRow(QListWidget* AList, int32_t ARow, const TCompHlpFile& AFile);
    void Select(int32_t ARow);

    THelpProject* FHelpProject = nullptr;
    std::unique_ptr<TCompHlpFileList> FFiles3;
    std::unique_ptr<TCompHlpFileList> FFiles4;
};
