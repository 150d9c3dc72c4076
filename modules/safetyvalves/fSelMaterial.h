// The material dialog of the safety-valve conversion ("Material nicht
// gefunden"): a material of an imported series that the database lacks is
// entered under the name in the text box ("Eintragen"), replaced by a
// material of the database ("OK") or skipped ("Uebergehen", cancel).
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

class TFormSelMaterial : public TFormMinMax {
    Q_OBJECT

public:
    // Lists the German names of the material table of the safety-valve
    // database, whose order it sets to the German name meanwhile.
    explicit TFormSelMaterial(QWidget* AOwner = nullptr);
    // The table's order is restored.
    ~TFormSelMaterial() override;

    // The material name: filled by the caller, read after the OK result.
    QLineEdit* EditMaterial() const { return fEditMaterial; }
    QString MaterialName() const;
    void SetMaterialName(const QString& Value);

    // The list positions the material table on the chosen name.
    void SelectMaterial(int Index);
    void ButtonNewClick();
    void ButtonDBClick();
    void ButtonSkipClick();

    QComboBox* ComboMaterial() const { return fComboMaterial; }
    QPushButton* ButtonNew() const { return fButtonNew; }
    QPushButton* ButtonDB() const { return fButtonDB; }
    QPushButton* ButtonSkip() const { return fButtonSkip; }

private:
    TClientDataSet* fTable;
    QString OldIndexFieldName;
    QLineEdit* fEditMaterial = nullptr;
    QPushButton* fButtonNew = nullptr;
    QComboBox* fComboMaterial = nullptr;
    QPushButton* fButtonDB = nullptr;
    QPushButton* fButtonSkip = nullptr;
};
