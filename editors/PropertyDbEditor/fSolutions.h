// "Loesungen": the solutions of the substance database ("SolutionType" 1)
// over clones of its tables, with the editor of one solution and delete.
#pragma once

#include "base/forms/FMinMax.h"

#include <QColor>
#include <QString>

class QAction;
class QLabel;
class QSortFilterProxyModel;
class QTableView;
class TClientDataSet;
class TDBGridModel;
class TFormPropertyDbEditor;

class TFormSolutions : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormSolutions(TFormPropertyDbEditor* Main, QWidget* AOwner = nullptr);
    ~TFormSolutions() override;

    bool ParKelvo() const { return fParKelvo; }
    void SetParKelvo(bool Value) { fParKelvo = Value; }
    // Makes the clones; moves to solution SID when IsSolution, else to the first.
    void InitSol(int SID, bool IsSolution);

    int CurrentSolNo() const;
    bool SelectSolNo(int SID);
    QString StatusText() const;
    // The name of a solution in the database language; empty without one.
    QString SolName(int SID) const;
    bool RowColours(int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack) const;

    // True when the editor ended with OK.
    bool ActionEditSolutionExecute();
    bool ActionDeleteSolutionExecute();
    // A new solution through the main window; true when one was created
    // (the list then stands on it; the editor does not open).
    bool ActionInsertSolutionExecute();
    // A copy of the current solution through the main window, then the
    // editor of the copy with the source's values and tables; true when
    // the copy was made (whether the editor ended with OK or not).
    bool ActionCopySolutionExecute();
    // The substance selection dialog; true when the list moved to the
    // solution chosen there.
    bool ActionSearchExecute();
    // The current solution into the main window's exchange database.
    bool ActionAddSubstanceToMergeDBExecute();

    TClientDataSet* PROBaseClone = nullptr;
    TClientDataSet* PRONameClone = nullptr;
    TClientDataSet* PROValueTabClone = nullptr;
    QTableView* Grid = nullptr;
    QAction* ActionInsertSolution = nullptr;
    QAction* ActionEditSolution = nullptr;
    QAction* ActionDeleteSolution = nullptr;
    QAction* ActionCopySolution = nullptr;
    QAction* ActionSearch = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionAddSubstanceToMergeDB = nullptr;

private:
    void RefreshStatus();
    // The editor of the current solution Sid; NewSolNo > 0 makes it the
    // template of the solution NewSolNo.
    bool EditSolution(int Sid, int NewSolNo);
    // The grid lets go of the data while the main window changes the tables.
    void SuspendGrid();
    void ResumeGrid(int SelectSid);

    TFormPropertyDbEditor* fMain;
    bool fParKelvo = false;
    TDBGridModel* fModel = nullptr;
    QSortFilterProxyModel* fSorted = nullptr;
    QLabel* fStatus = nullptr;
};
