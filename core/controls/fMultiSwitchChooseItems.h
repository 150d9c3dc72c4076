// The "Item Names" dialog: picks one entry of a list under a header text.
// The calculation framework asks it (through its chooser hook, which this
// unit fills when the library is loaded) when a multi-switch's values were
// renamed and a stored value has to be mapped to one of the new ones.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TFormChooseMSItems : public QDialog {
    Q_OBJECT

public:
    explicit TFormChooseMSItems(QWidget* Parent = nullptr);

    QLabel* PanelHeader() const { return fPanelHeader; }
    QListWidget* ListBoxNewItems() const { return fListBoxNewItems; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

    // Ok without a selected entry keeps the dialog open.
    void accept() override;

private:
    QLabel* fPanelHeader;
    QListWidget* fListBoxNewItems;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
};

namespace fMultiSwitchChooseItems {

// Shows the dialog modally; true with Index set when an entry was chosen with
// Ok. False without showing anything where no box can be shown.
bool ChooseItem(const QString& Header, const QStringList& Items, int32_t& Index);

} // namespace fMultiSwitchChooseItems
