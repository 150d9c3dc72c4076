// "Ziel waehlen": the template folder a copy of export templates goes to.
#pragma once

#include <QDialog>

class QRadioButton;

class TFormSelectExportCopyDestination : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectExportCopyDestination(QWidget* Parent = nullptr);
    // Each folder can be chosen only when it takes new and changed files.
    QRadioButton* RadioButtonPrivate() const { return FPrivate; }
    QRadioButton* RadioButtonPublic() const { return FPublic; }
    // Preselects the private or the public folder when it can be chosen.
    void SelectPrivate(bool Private);
    // The chosen folder with a trailing separator when it exists; empty
    // when none is chosen or it is missing.
    QString GetCopyPath() const;

private:
    QRadioButton* FPrivate;
    QRadioButton* FPublic;
};
