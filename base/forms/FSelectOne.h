// A list dialog in which the user picks one entry: the caller adds the
// entries, shows the dialog modally and reads the selection after OK.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

class TFormSelectOne : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectOne(QWidget* AOwner = nullptr);

    void AddOption(const QString& Text);
    void ClearOptions();
    // The text of the selected entry; empty when none is selected.
    QString GetSelected() const;

    QListWidget* ListBox() const { return fListBox; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

private:
    QListWidget* fListBox;
    QPushButton* fButtonOK;
    QPushButton* fButtonCancel;
};

namespace FSelectOne {
// The shared instance, created on first use and freed with the application.
TFormSelectOne* FormSelectOne();
} // namespace FSelectOne
