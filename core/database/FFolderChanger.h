// The dialog of the folder changer, "Pfad fuer %s aendern": the files of the
// old folder are copied or moved into the new one, or left where they are;
// the data is then reloaded from the new folder. The links "source" and
// "dest" of the description open the two folders in the file manager.
#pragma once

#include "base/forms/FMinMax.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TFolderChanger;

class TFormFolderChanger : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormFolderChanger(QWidget* AOwner = nullptr);
    ~TFormFolderChanger() override;

    // Takes the changer's folders and data folder: the changer gets its
    // folder type and name, the dialog its caption, title and description.
    void SetFolderChanger(TFolderChanger* Value);
    TFolderChanger* FolderChanger() const { return FFolderChanger; }
    // "Belassen" and the overwrite box are offered only for a destination
    // that existed before the change.
    void SetTargetExists(bool Value);
    // "Verschieben" is enabled only when the source's files may be deleted.
    void SetWantMoveOption(bool Value);
    // Whether files were copied or moved by the button that closed the dialog.
    bool FilesCopied() const { return FFilesCopied; }

    QLabel* LabelTitle = nullptr;
    QLabel* LabelDescription = nullptr;
    QPushButton* ButtonCopy = nullptr;
    QPushButton* ButtonMove = nullptr;
    QPushButton* ButtonLeave = nullptr;
    QCheckBox* CheckBoxOverwrite = nullptr;

private:
    // The chosen handling, then the change and reload; closes with OK when
    // that succeeded.
    void Choose(bool Copy, bool Move);
    void FitHeight();

    TFolderChanger* FFolderChanger = nullptr;
    bool FFilesCopied = false;
};
