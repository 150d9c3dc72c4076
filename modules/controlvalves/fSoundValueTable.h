// The sound-level correction table "Soundlevelkorrektur" of one series for
// one flow state (1 liquid, 2 gas and vapour): one row per noise standard and
// pressure ratio x with the corrections at 0 % to 100 % opening. It edits
// the correction table of the valve database in place through a second
// cursor; the caller keeps the save point to return to on cancel.
#pragma once

#include "core/windows/FFluvon.h"

#include <cstdint>
#include <memory>

class QAction;
class QPushButton;
class QTableView;
class QToolBar;
class TClientDataSet;
class TDBGridModel;

class TFormSoundValueTable : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormSoundValueTable(QWidget* AOwner = nullptr);
    ~TFormSoundValueTable() override;

    // Shows the rows of series SeriesID and state StateID; ReadOnly shows
    // them without change: only OK, which closes with Cancel.
    void InitSoundValueTable(int32_t SeriesID, int32_t StateID, bool ReadOnly);

    // Columns fit the grid's width; otherwise every column fits its contents.
    bool AutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);

    // "Neue Reihe": a row with the next free id, the series and the state.
    void NewRow();
    // "Reihe loeschen": deletes the current row.
    void DeleteRow();

    int32_t SID() const { return fSID; }
    int32_t StateID() const { return fStateID; }
    bool ReadOnly() const { return fReadOnly; }
    TClientDataSet* CDSSLCClone() const { return fClone.get(); }
    TClientDataSet* FOVSLCStandardName() const { return fStandardNames.get(); }
    TDBGridModel* Model() const { return fModel; }
    // The frozen band ("Norm", "x") and the eleven corrections beside it.
    QTableView* FixedGrid() const { return fFixedView; }
    QTableView* Grid() const { return fView; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QAction* ActionNewRow() const { return fActionNew; }
    QAction* ActionDeleteRow() const { return fActionDelete; }

protected:
    // Posts a pending edit before the window closes.
    void done(int Result) override;

private:
    void UpdateActions();
    void FitColumns();

    int32_t fSID = 0;
    int32_t fStateID = 0;
    bool fAutoSize = false;
    bool fReadOnly = false;
    std::unique_ptr<TClientDataSet> fStandardNames;
    std::unique_ptr<TClientDataSet> fClone;
    TDBGridModel* fModel = nullptr;
    QTableView* fFixedView = nullptr;
    QTableView* fView = nullptr;
    QToolBar* fToolBar = nullptr;
    QAction* fActionNew = nullptr;
    QAction* fActionDelete = nullptr;
    QPushButton* fButtonOK = nullptr;
    QPushButton* fButtonCancel = nullptr;
};
