// The template chooser "Vorlage waehlen": lists the templates of one file
// extension, those of the public template folder first, then the private
// ones; in saving mode it takes a new name and a scope instead.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TFormSelectCalcTemp;
class TMainOptions;

// Called with the full file name of the template to become the default, or
// the empty text to have none; Result false keeps the shown default.
using TSetDefaultTemplateEvent = std::function<void(const QString& FileName, bool& Result)>;
// Runs the dialog in place of its modal loop; tests answer it.
using TSelectCalcTempHook = std::function<int(TFormSelectCalcTemp& Dialog)>;

class TFormSelectCalcTemp : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectCalcTemp(QWidget* AOwner = nullptr);

    // The options that give the folders; none means the program's.
    void SetMainOptions(TMainOptions* Value);
    // Saving: title "Als Vorlage speichern...", OK "Speichern" and a name field.
    void SetWantSave(bool Value);
    bool WantSave() const { return FWantSave; }
    // Managing: title "Vorlagen verwalten", no OK, the cancel button "Schliessen".
    void SetWantManage(bool Value);
    bool WantManage() const { return FWantManage; }
    // The extension without point; the list follows it.
    void SetFileExt(const QString& Value);
    // Offers "Keine Vorlage" as a choice.
    void SetWantSelectNone(bool Value);
    // Offers to have no default template at all.
    void SetWantSelectNoDefault(bool Value);
    bool WantSelectNoDefault() const { return FWantSelectNoDefault; }
    // The full file name of the present default, marked in the list.
    void SetDefaultTemplate(const QString& Value);
    const QString& DefaultTemplate() const { return FDefaultTemplate; }
    // Without a handler the default cannot be changed here.
    void SetOnSetDefaultTemplate(TSetDefaultTemplateEvent Value);
    void SetIsPrivate(bool Value);
    bool GetIsPrivate() const { return FIsPrivate; }
    void SetTempName(const QString& Value);
    const QString& GetTempName() const { return FTempName; }
    // Folder of the scope, name and extension; empty while nothing is chosen.
    QString GetFileName() const;

    // Chooses the listed template of that name and scope (false when not listed).
    bool SelectTemplate(const QString& Name, bool Private);
    // Makes the chosen template the default (the empty name: none).
    void SetChosenAsDefault();
    void SetNoDefault();
    // Refills the list from the folders.
    void RefreshList();
    // The modal loop, or the hook while one is set.
    int Execute();
    static TSelectCalcTempHook SetExecHook(TSelectCalcTempHook Hook);

    QTreeWidget* ListView() const { return FList; }
    QLineEdit* NameEdit() const { return FNameEdit; }
    QCheckBox* PrivateBox() const { return FPrivateBox; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }

private:
    void ItemChosen();
    void RefreshOk();
    void SetDefault(const QString& FileName);
    QString FileNameOf(const QString& Name, bool Private) const;

    TMainOptions* FOptions = nullptr;
    bool FWantSave = false;
    bool FWantManage = false;
    bool FWantSelectNone = false;
    bool FWantSelectNoDefault = true;
    QString FFileExt;
    QString FDefaultTemplate;
    TSetDefaultTemplateEvent FOnSetDefaultTemplate;
    bool FIsPrivate = false;
    QString FTempName;
    bool FNoneChosen = false;
    QTreeWidget* FList;
    QLineEdit* FNameEdit;
    QLabel* FNameLabel = nullptr;
    QCheckBox* FPrivateBox;
    QPushButton* FDefaultButton;
    QPushButton* FNoDefaultButton;
    QPushButton* FOk;
    QPushButton* FCancel;
};
