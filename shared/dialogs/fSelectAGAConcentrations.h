// "Erdgaszusammensetzungen": the natural-gas compositions of the public or
// the private store, kept up in the composition editor; OK puts the chosen
// name into the document's composition item.
#pragma once

#include "shared/dialogs/fSelectCompositions.h"

class TCDSAGA;

class TFormSelectAGAConcentrations : public TFormSelectCompositions {
    Q_OBJECT

public:
    // The store of the process unless another is given.
    explicit TFormSelectAGAConcentrations(QWidget* AOwner = nullptr, TCDSAGA* Module = nullptr);

    TCDSAGA& Module() const { return *FModule; }
    QAction* ActionImportSpreadsheet = nullptr;

    // The composition editor on a new composition or the current row;
    // replaceable for tests. Returns whether it stored the composition.
    using TEditor = std::function<bool(TCDSAGA& Module, bool IsNew)>;
    void SetEditor(TEditor Editor) { fEditor = std::move(Editor); }

    void NewClick() override;
    void EditClick() override;
    void CopyClick() override;
    void MoveClick() override;
    void ImportDatabaseClick() override;
    void ImportSpreadsheetClick();

protected:
    TClientDataSet* Table() const override;
    bool StorePrivate() const override;
    void SwitchStore(bool Private) override;
    bool StoreCanSave() const override;
    bool StoreCanMove() const override;
    void StoreSave() override;
    void StoreSetDataChanged(bool Value) override;
    QStringList StoreNames() override;
    void StoreTouch() override;
    QString StoreFileName() const override;
    void Reconcile(QString& Name, bool& Cancel) override;
    std::vector<QAction*> ImportActions() const override;
    // The natural-gas window stays open on a double-click.
    void RowDoubleClicked() override { OkClick(true); }
    // Every composition, GERG-2004 ones too, with its components and
    // without the date.
    void ExportTo(const QString& FileName) override;

private:
    // Runs the editor and shows its row afterwards.
    void Edit(bool IsNew);
    // The flag columns of the mode the store is not in.
    void ShowModeColumns();

    TCDSAGA* FModule;
    TEditor fEditor;
};
