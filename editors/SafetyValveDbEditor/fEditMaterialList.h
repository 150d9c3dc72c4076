// "Materialliste bearbeiten": the materials of the open safety-valve
// database that series can be assigned to, each with a German and an
// English name. The list is edited on a private copy and written back, with
// the assignments of removed materials dropped, only when the dialog closes
// with OK and every name is filled and unique.
#pragma once

#include "base/forms/FMinMax.h"

#include <cstdint>
#include <memory>

class QAction;
class QPushButton;
class QTableView;
class QToolBar;
class TClientDataSet;
class TMaterialListModel;

class TFormEditMaterialList : public TFormMinMax {
    Q_OBJECT

public:
    // Copies the material list of the safety-valve database.
    explicit TFormEditMaterialList(QWidget* AOwner = nullptr);
    ~TFormEditMaterialList() override;

    // Maker maintenance: materials assigned to a series may be deleted
    // (after asking).
    bool ParKelvo() const { return fParKelvo; }
    void SetParKelvo(bool Value) { fParKelvo = Value; }

    // The private copy: "MaterialId", "GermanName", "EnglishName",
    // "DIN1092ID", "OtherDINID", "ASME165ID".
    TClientDataSet* ClientDataSet1() const { return fList.get(); }
    // The id the next new material receives.
    int32_t NewMatID() const { return fNewMatID; }

    // Makes what was typed into the new row a material; false when nothing
    // was typed there.
    bool PostNewRow();

    void ActionNewExecute();
    void ActionDeleteExecute();
    void ActionCopyToClipboardExecute();
    void ActionPasteFromClipboardExecute();

    // Checks the list; when it is valid writes it back into the database
    // and answers true. Otherwise reports the first offending row, makes it
    // current and answers false.
    bool CheckAndWriteBack();

    // OK closes only a valid list, which it writes back first.
    void done(int Result) override;

    QTableView* Grid() const { return fGrid; }
    QToolBar* ToolBar() const { return fToolBar; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QAction* ActionNew = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionCopyToClipboard = nullptr;
    QAction* ActionPasteFromClipboard = nullptr;
    // The text of the row in which a new material is typed.
    static QString NewItemRowText();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TMaterialListModel;
    void CreateControls();
    void LoadList();
    void WriteBack();
    void UpdateActions();
    // The grid's row of the list's current record.
    void ShowCurrentRecord(int Column);
    void AssignNewId();
    int LeftmostColumn() const;

    std::unique_ptr<TClientDataSet> fList;
    TMaterialListModel* fModel = nullptr;
    QTableView* fGrid = nullptr;
    QToolBar* fToolBar = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonCancel = nullptr;
    int32_t fNewMatID = 1;
    bool fParKelvo = false;
    bool fEnglishFirst = false;
};
