// The small window that floats above the help project editor with the facts
// of the help file of the selected topic or control: name, title, size and
// dates, edit state and note of the file and of the control entry, and the
// German and English pages side by side. The editor decides what applying a
// change means.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/forms/FMinMax.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolButton;

class TFormHelpFileInfos : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormHelpFileInfos(QWidget* AOwner = nullptr);
    ~TFormHelpFileInfos() override;

    static const QString cNoFile;
    static const QString cMultipleFiles;
    static const QString cDifferentNotes;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    const QString& ParamName() const { return FParamName; }
    void SetParamName(const QString& Value);
    const QString& ControlName() const { return FControlName; }
    void SetControlName(const QString& Value);
    const QString& NewFileName() const { return FNewFileName; }
    void SetNewFileName(const QString& Value);
    int32_t FileState() const;
    void SetFileState(int32_t Value);
    int32_t ControlState() const;
    void SetControlState(int32_t Value);
    QStringList FileNote() const;
    void SetFileNote(const QStringList& Value);
    QStringList ControlNote() const;
    void SetControlNote(const QStringList& Value);
    bool FileNoteIgnore() const { return FFileNoteIgnore; }
    void SetFileNoteIgnore(bool Value);
    bool ControlNoteIgnore() const { return FControlNoteIgnore; }
    void SetControlNoteIgnore(bool Value);
    bool HasChanged() const { return FHasChanged; }
    void SetHasChanged(bool Value);

    void NoFile();
    void MultipleFiles();
    // FileName in the source folder of German or English.
    QString GetFileNameDE() const;
    QString GetFileNameEN() const;

    virtual bool IsComboBoxDroppedDown() const;
    virtual void DoApply();
    virtual void DoDiscard();

    TNotifyEvent OnApply;
    TNotifyEvent OnDiscard;

    // The size the window returns to while the pin is up.
    QSize StoredClientSize() const { return FClientSize; }
    // What the timers do when they fire.
    void TimerResizeTimer();
    void TimerRefreshTimer();
    void RefreshFileInfos();
    void RefreshBrowser();

    QTabWidget* PageControl = nullptr;
    QListWidget* ListFileInfos = nullptr;
    QComboBox* ComboFileState = nullptr;
    QPlainTextEdit* MemoFileNote = nullptr;
    QListWidget* ListControlInfos = nullptr;
    QPlainTextEdit* MemoControlNote = nullptr;
    QComboBox* ComboControlState = nullptr;
    QTabWidget* PagePreview = nullptr;
    QTextBrowser* BrowserDE = nullptr;
    QTextBrowser* BrowserEN = nullptr;
    QTextBrowser* BrowserCompareDE = nullptr;
    QTextBrowser* BrowserCompareEN = nullptr;
    QSplitter* SplitterCompare = nullptr;
    QToolButton* ButtonPin = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonDiscard = nullptr;
    QTimer* TimerRefresh = nullptr;
    QTimer* TimerResize = nullptr;

protected:
    void changeEvent(QEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillStates(QComboBox* ACombo);
    void ShowNotePlaceholder(QPlainTextEdit* AMemo);
    void NoteColours(QPlainTextEdit* AMemo, bool APlaceholder);
    void NoteEdited(QPlainTextEdit* AMemo, bool& AIgnore);
    static void FillList(QListWidget* AList, const QStringList& ALines);
    void SetNoteText(QPlainTextEdit* AMemo, const QStringList& ALines);
    QString FileNameOfLanguage(int32_t ALanguage) const;

    QString FFileName;
    QString FParamName;
    QString FControlName;
    QString FNewFileName;
    bool FFileNoteIgnore = false;
    bool FControlNoteIgnore = false;
    bool FHasChanged = false;
    bool FAutoResizing = false;
    bool FAsking = false;
    bool FSettingNote = false;
    QSize FClientSize;
};
