// "Gasgemische" and "Fluessigkeitsgemische": the stored mixtures of up to
// five substances of one kind in the public or the private store, edited in
// the mixture editor; OK puts the chosen name into the document's mixture
// item. A mixture of the other kind or a natural gas can be taken over.
#pragma once

#include "shared/dialogs/fSelectCompositions.h"

#include <memory>

class TCDSMixture;
class tCustomMixCalc;

class TFormSelectGasMixConcentrations : public TFormSelectCompositions {
    Q_OBJECT

public:
    // The kind cannot change afterwards.
    TFormSelectGasMixConcentrations(QWidget* AOwner, bool Liquid);
    ~TFormSelectGasMixConcentrations() override;

    bool Liquid() const { return FLiquid; }
    TCDSMixture& Module() const { return *FModule; }
    // The mixture the editor works on.
    tCustomMixCalc* WorkMixture() const { return FMixture.get(); }
    // Also offset from where the window would be.
    void InitAsImportSource() override;

    QAction* ActionImportNaturalGas = nullptr;
    QAction* ActionImportOtherKind = nullptr;

    // Edits Mixture under Name in the mixture editor; replaceable for tests.
    // Returns whether the user took the mixture, Name being the name chosen.
    using TEditor = std::function<bool(QString& Name, tCustomMixCalc* Mixture)>;
    void SetEditor(TEditor Editor) { fEditor = std::move(Editor); }
    // Shows a selection window used as import source; replaceable for tests.
    // Returns whether the user chose a composition with OK.
    using TImportChooser = std::function<bool(TFormSelectCompositions& Window)>;
    void SetImportChooser(TImportChooser Chooser) { fImportChooser = std::move(Chooser); }

    void NewClick() override;
    void EditClick() override;
    void CopyClick() override;
    void MoveClick() override;
    void ImportDatabaseClick() override;
    void ImportNaturalGasClick();
    void ImportOtherKindClick();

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

private:
    // Edits the working mixture; stores it over the current row (Replace)
    // or as a new one.
    void EditMixture(QString Name, bool Replace);
    bool RunImportWindow(TFormSelectCompositions& Window);
    void AfterChange();

    const bool FLiquid;
    TCDSMixture* FModule;
    std::unique_ptr<tCustomMixCalc> FMixture;
    TEditor fEditor;
    TImportChooser fImportChooser;
};
