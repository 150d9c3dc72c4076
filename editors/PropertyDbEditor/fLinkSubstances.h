// "Verknuepfen": a duplicate substance is deleted and its name attached to
// another substance chosen from the candidates with the same formula (or,
// without a formula, of the same manufacturer), or from every name.
#pragma once

#include "base/forms/FMinMax.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TClientDataSet;
class TDataModuleCDSSubstance;

class TFormLinkSubstances : public TFormMinMax {
    Q_OBJECT

public:
    // Database: its current substance (of the name table's current row) is
    // the one to be replaced; the formula filter starts on.
    explicit TFormLinkSubstances(TDataModuleCDSSubstance* Database, QWidget* AOwner = nullptr);
    ~TFormLinkSubstances() override;

    // The substance to be replaced; after OK with a choice the one linked to.
    int32_t SID() const { return fSID; }
    // The names of SID itself are never offered, so that the substance a
    // name is attached to can never be the one deleted.
    void SetSID(int32_t Value);
    bool FormulaFilter() const { return fFormulaFilter; }
    void SetFormulaFilter(bool Value);
    // One candidate substance forward or back (only while filtered).
    void Forward();
    void Back();
    // The names listed, in list order.
    QStringList ListedNames() const;

    TClientDataSet* ProNameClone = nullptr;
    TClientDataSet* ProBaseClone = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* DBLookupListBox1 = nullptr;
    QCheckBox* CheckBoxFilter = nullptr;
    QToolButton* ButtonBack = nullptr;
    QToolButton* ButtonForward = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void done(int Result) override;

private:
    // Restricts the names to the current candidate (or to every name but
    // those of SID while unfiltered) and lists them.
    void FilterNames();
    void FillList();
    // OK: the old substance deleted, SID the chosen one; nothing without a choice.
    void LinkSelected();

    TDataModuleCDSSubstance* fDB;
    int32_t fSID = -1;
    bool fFormulaFilter = false;
};
