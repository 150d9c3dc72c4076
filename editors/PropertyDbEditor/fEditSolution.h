// The editor of one solution ("SolutionType" 1) of the substance database:
// its formula, critical constants, acentric factor, the two molar masses and
// six property tables, on clones of the caller. OK writes them back.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

#include <map>
#include <optional>

class QLineEdit;
class QPushButton;
class TClientDataSet;
struct TProTableState;

class TFormEditSolution : public TFormMinMax {
    Q_OBJECT

public:
    // BaseClone stands on the solution; Names (may be null) gives its name.
    TFormEditSolution(TProTableState& State, TClientDataSet* BaseClone,
                      TClientDataSet* ValueTabClone, TClientDataSet* Names,
                      QWidget* AOwner = nullptr);
    ~TFormEditSolution() override;

    bool ParKelvo() const { return fParKelvo; }
    void SetParKelvo(bool Value) { fParKelvo = Value; }
    // Loads the current solution; NewSolNo > 0 takes it as the template of
    // the solution NewSolNo.
    void InitSol(int NewSolNo);
    // Opens the value table of a property type (1 ... 6); false when it cannot be opened.
    bool OpenTable(int PropType);
    void SetActPropTypeNo(int PropType);

    int SolNo() const { return fSolNo; }
    // A constant's edit by its key ("Formel", "Tc", "Pc", "Omega", "MSolv", "MDiss").
    QLineEdit* ValueEdit(const QString& Key) const { return fEdits.at(Key); }
    QPushButton* TableButton(int PropType) const { return fButtons.at(PropType); }
    bool TableFilled(int PropType) const { return fFilled.at(PropType); }

    // OK writes the solution; a protected one cannot be closed with OK.
    void done(int Result) override;

    TClientDataSet* ActMatValueTab = nullptr;
    TClientDataSet* CDS1 = nullptr;
    TClientDataSet* CDS2 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void SetFilled(int PropType, bool Filled);
    QString NameOf(int SolNo) const;
    void Save();

    TProTableState& fState;
    TClientDataSet* fBase;
    TClientDataSet* fValues;
    TClientDataSet* fNames;
    bool fParKelvo = false;
    int fSolNo = 0;
    std::map<QString, QLineEdit*> fEdits;
    std::map<int, QPushButton*> fButtons;
    std::map<int, bool> fFilled;
};
