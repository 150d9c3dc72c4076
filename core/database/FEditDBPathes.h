// The dialog "Datenbankordner": the folders of the eleven databases, edited
// on a private copy of the program options. A row's label is blue when its
// database was read from the default folder and red when it failed to load.
// OK hands every changed folder over (the folder changer may copy or move
// the files) and reloads all databases.
#pragma once

#include "base/forms/FMinMax.h"

#include <QStringList>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TMainOptions;

class TFormEditDBPathes : public TFormMinMax {
    Q_OBJECT

public:
    static constexpr int cRowCount = 11;
    // In the order of the form: substances, materials, safety valves,
    // control valves, pump motors, flow meters, resistances, rupture discs,
    // actuated valves, actuators, electric actuators.
    struct TRow {
        QLabel* Label = nullptr;
        QToolButton* Open = nullptr;
        QToolButton* Reset = nullptr;
        QComboBox* Folder = nullptr;
    };

    explicit TFormEditDBPathes(QWidget* AOwner = nullptr);
    ~TFormEditDBPathes() override;

    // Copies the options into the private copy and fills the combo boxes.
    void InitOptions(const TMainOptions* NewOptions);
    TMainOptions* Options() const { return FOptions.get(); }

    // The folder of a row's option in the private copy.
    QString RowFolder(int Row) const;
    // The choice of a folder for a row: the combo box's text searched
    // without a dialog (FromCombo), else the folder dialog from there.
    void OpenRow(int Row, bool FromCombo);
    // The row's option becomes the global default database folder.
    void ResetRow(int Row);
    // "Standard": every database folder and the public templates empty.
    void SetStandard();
    // Runs the pending handling of the combo box edited last.
    void RunPendingExit();

    // OK hands the folders over and reloads; a cancelled hand-over, a
    // failed reload or a declined question keeps the dialog open. Cancel
    // with faulty folders asks first and copies nothing back.
    void done(int Result) override;

    std::array<TRow, cRowCount> Rows;
    QPushButton* ButtonStandard = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillCombos();
    void ColorLabels();
    void SetRowFolder(int Row, const QString& Folder);

    std::unique_ptr<TMainOptions> FOptions;
    // Typed folders that the search did not confirm, kept in the lists.
    QStringList FTypedFolders;
    int FPendingExit = -1;
    bool FFilling = false;
};
