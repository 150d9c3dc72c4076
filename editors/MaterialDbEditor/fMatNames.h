// "Materialnamen bearbeiten": the names of one material, each with its
// language and standard; name number 1 is the main name.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

#include <utility>
#include <vector>

class QAction;
class QPushButton;
class QTableView;
class QToolBar;
class TClientDataSet;
class TDBGridModel;

class TFormMatName : public TFormMinMax {
    Q_OBJECT

public:
    using TChoices = std::vector<std::pair<int, QString>>;

    // Names: "MatNo", "MatNameNo", "MatStandardNo", "LanguageNo", "MatName";
    // the languages and standards the two lookup columns offer.
    TFormMatName(TClientDataSet* Names, TChoices Languages, TChoices Standards,
                 QWidget* AOwner = nullptr);
    ~TFormMatName() override;

    bool SaveOK() const { return fSaveOK; }
    void SetSaveOK(bool Value);
    // The name number of the current row; 0 for none.
    int CurrentNameNo() const;
    bool SelectNameNo(int No);

    void InsertName();
    void DeleteName();
    void MakeMainName();
    void UpdateActions();

    const TChoices& Languages() const { return fLanguages; }
    const TChoices& Standards() const { return fStandards; }

    QTableView* Grid = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QToolBar* BarEdit = nullptr;
    QAction* ActionSaveAndClose = nullptr;
    QAction* ActionInsertName = nullptr;
    QAction* ActionDeleteName = nullptr;
    QAction* ActionMainName = nullptr;

private:
    void Renumber(int From, int To);
    void PostPending();

    TClientDataSet* fNames;
    TChoices fLanguages;
    TChoices fStandards;
    TDBGridModel* fModel = nullptr;
    bool fSaveOK = true;
};
