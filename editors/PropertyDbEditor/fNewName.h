// "Stoffnamen": the names of a new substance, one per database language. The
// English name is required; a language left empty takes it.
#pragma once

#include "base/forms/FMinMax.h"
#include "editors/PropertyDbEditor/UDBLanguages.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TClientDataSet;

class TFormNewName : public TFormMinMax {
    Q_OBJECT

public:
    // Names: the unfiltered name table in which the names must not exist yet.
    TFormNewName(const TDBLanguages& Languages, TClientDataSet* Names, QWidget* AOwner = nullptr);

    const TDBLanguages& Languages() const { return fLanguages; }
    // Into the English edit and the first row.
    void SetInitialSubstanceName(const QString& Value);
    // The name of the language's row; the English name when that is empty.
    QString SubstanceNames(int32_t LanguageNo) const;
    // Writing the fallback language's name writes the English edit too.
    void SetSubstanceNames(int32_t LanguageNo, const QString& Value);
    // False, after a warning, when a name exists in its language already.
    bool CheckSubstanceNames();
    // While false, OK runs the check and stays open when it fails.
    bool CanClose = false;

    QLabel* LabelEnglish = nullptr;
    QLineEdit* cxEditEnglish = nullptr;
    QLabel* LabelLanguages = nullptr;
    QTableWidget* StringGridLanguages = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void done(int Result) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    int RowOf(int32_t LanguageNo) const;
    void EnglishChanged(const QString& Text);

    TDBLanguages fLanguages;
    TClientDataSet* fNames;
};
