// "Stoffname": one further name (alias) of a substance in one language.
#pragma once

#include "base/forms/FMinMax.h"
#include "editors/PropertyDbEditor/UDBLanguages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

class TFormNewAlias : public TFormMinMax {
    Q_OBJECT

public:
    // Names: the unfiltered name table in which the name must not exist yet.
    TFormNewAlias(const TDBLanguages& Languages, TClientDataSet* Names, QWidget* AOwner = nullptr);

    QString SubstanceName() const;
    void SetSubstanceName(const QString& Value);
    // The selected language's number; -1 without a selection.
    int32_t LanguageId() const;
    void SetLanguageId(int32_t Value);
    // While false, OK refuses a name that exists in its language already.
    bool CanClose = false;

    QLabel* LabelName = nullptr;
    QLineEdit* cxEditName = nullptr;
    QLabel* LabelLanguage = nullptr;
    QComboBox* ComboBoxLanguage = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void done(int Result) override;

private:
    void UpdateOk();

    TClientDataSet* fNames;
};
