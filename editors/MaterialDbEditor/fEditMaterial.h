// "Materialdaten bearbeiten": one material of the main window's clones with
// its number, names, groups, scalar values and property tables. The dialog
// works on private copies and writes them back into the clones on OK, after
// checking the number and the names.
#pragma once

#include "base/forms/FMinMax.h"
#include "editors/MaterialDbEditor/fMatNames.h"

#include <QString>

#include <map>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;
class TFormMaterialDbEditor;
class TFormMatValueTable;

class TFormEditMaterial : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormEditMaterial(TFormMaterialDbEditor* Main, QWidget* AOwner = nullptr);
    ~TFormEditMaterial() override;

    // Loads the current material; NewMatNo > 0 prepares a copy under that number.
    void InitMat(int NewMatNo);
    // Opens the names dialog; true when it ended with OK, the names pass the
    // check and were written into the clone.
    bool EditNames();
    // Opens the value table of a property type (11 ... 20; 13 for 13 and 14);
    // false when it cannot be opened.
    bool OpenTable(int PropType);
    // Fills the grid tables for a property type; the number of distinct x values.
    int SetActPropTypeNo(int PropType);

    // The checks of OK; false after the message.
    bool CheckNumber();
    bool CheckNames();

    int MatNo() const { return fMatNo; }
    // A value edit by its key ("sMax", "rho20", "Al", "At", "Rm", "Rp02",
    // "Cm", "tMin", "tMax").
    QLineEdit* ValueEdit(const QString& Key) const { return fEdits.at(Key); }
    std::optional<double> Value(const QString& Key) const;
    void SetValue(const QString& Key, std::optional<double> Value);
    // The button of a property type and whether it shows the filled look.
    QPushButton* TableButton(int PropType) const { return fTableButtons.at(PropType); }
    bool TableFilled(int PropType) const { return fFilled.at(PropType); }
    // The short-name button's text.
    QString ShortName() const;

    TClientDataSet* ActMatValueTab = nullptr;
    TClientDataSet* ActMatName = nullptr;
    TClientDataSet* MatName2 = nullptr;
    TClientDataSet* CDS1 = nullptr;
    TClientDataSet* CDS2 = nullptr;

    QLineEdit* EditDINNo = nullptr;
    QPushButton* ButtonShortName = nullptr;
    QComboBox* ComboGroup = nullptr;
    QComboBox* ComboASME = nullptr;
    QComboBox* ComboTWClass = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QLabel* LabelDINNo = nullptr;

    // OK closes only what may be saved.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreateLayout();
    void SetFilled(int PropType, bool Filled);
    void SetTypeable(const QString& Key, bool Typeable);
    void UpdateFromTables(int PropType);
    void WriteGroup(const QString& Field, QComboBox* Combo);
    void Save();
    void WriteNames();
    void RefilterClones();
    TFormMatName::TChoices LanguageChoices() const;

    TFormMaterialDbEditor* fMain;
    int fMatNo = 0;
    int fOldGroupNo = 0;
    int fOldASME = 0;
    bool fLoading = false;
    std::map<QString, QLineEdit*> fEdits;
    std::map<QString, bool> fTypeable;
    std::map<int, QPushButton*> fTableButtons;
    std::map<int, bool> fFilled;
    TFormMatName::TChoices fStandards;
    QWidget* fBody = nullptr;
    bool fFitted = false;
};
