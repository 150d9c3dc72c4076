// The small dialogs of the help editor's trees: a new or edited entry of the
// further help topics, the switch a control's help is split by, where a
// moved table-of-contents entry goes, and the prepared check of help ids
// assigned twice.
#pragma once

#include "base/forms/FMinMax.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class THelpProject;
class TImageList;
class TStringList;

// "Neuer Eintrag": title, id, ident, component name and symbol of an entry.
class TFormNewHelpTreeEntry : public QDialog {
    Q_OBJECT

public:
    explicit TFormNewHelpTreeEntry(QWidget* AOwner = nullptr);
    ~TFormNewHelpTreeEntry() override;

    const TImageList* ImageList() const { return FImageList; }
    // Makes one symbol button per image; none is down.
    void SetImageList(const TImageList* Value);

    QString Title() const;
    void SetTitle(const QString& Value);
    // 0 when the field holds no number.
    int32_t ID() const;
    void SetID(int32_t Value);
    // The entered text made an identifier in which "." is allowed.
    QString Ident() const;
    void SetIdent(const QString& Value);
    QString ComponentName() const;
    void SetComponentName(const QString& Value);
    // The index of the button that is down; -1 for none.
    int32_t ImageIndex() const;
    void SetImageIndex(int32_t Value);

    const QList<QToolButton*>& ImageButtons() const { return FButtons; }

    QLineEdit* EditTitle = nullptr;
    QLineEdit* EditID = nullptr;
    QLineEdit* EditIdent = nullptr;
    QLineEdit* EditComponentName = nullptr;
    QScrollArea* ScrollBoxImages = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void InitImages();
    void CheckOK();

    const TImageList* FImageList = nullptr;
    QWidget* FImagePanel = nullptr;
    QButtonGroup* FGroup = nullptr;
    QList<QToolButton*> FButtons;
};

// "Schalter auswählen": the switch controls and sections of a module window
// as a tree; OK only for a switch.
class TFormSelectSwitch : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormSelectSwitch(QWidget* AOwner = nullptr);

    QObject* RootControl() const { return FRootControl; }
    void SetRootControl(QObject* Value);
    // The control of the focused node; nullptr without one.
    QObject* SwitchControl() const;
    // The control of a node, and whether it is a switch.
    static QObject* ControlOfNode(const QTreeWidgetItem* ANode);
    static bool NodeIsSwitch(const QTreeWidgetItem* ANode);

    QTreeWidget* TreeControls = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void FillControlTree();
    void AddControl(QObject* AControl, QTreeWidgetItem* AParent, bool AIsRoot);
    void ButtonOKClick();

    QPointer<QObject> FRootControl;
};

// "Verschieben": 0 behind, 1 before or 2 as child of the target entry.
class TFormTreeDD : public QDialog {
    Q_OBJECT

public:
    explicit TFormTreeDD(QWidget* AOwner = nullptr);

    // -1 when no entry is chosen.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t Value);

    QRadioButton* RadioBehind = nullptr;
    QRadioButton* RadioBefore = nullptr;
    QRadioButton* RadioChild = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// "Hilfe-IDs ueberpruefen": prepared for choosing, per id assigned twice,
// the file that keeps it; nothing runs yet.
class TFormCheckHelpIDs : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormCheckHelpIDs(QWidget* AOwner = nullptr);
    ~TFormCheckHelpIDs() override;

    THelpProject* HelpProject() const { return FHelpProject; }
    void SetHelpProject(THelpProject* Value);
    void Init() {}

    QPlainTextEdit* MemoHint = nullptr;
    QListWidget* ListBoxIDs = nullptr;
    QListWidget* ListBoxFiles = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    THelpProject* FHelpProject = nullptr;
    std::unique_ptr<TStringList> FSelectedFiles;
    std::unique_ptr<TStringList> FIDs;
    std::unique_ptr<TStringList> FFileNames;
};
