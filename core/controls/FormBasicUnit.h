// The unit scheme editor "Vorgegebene Einheiten": a list of the quantities
// the unit table shows with their scheme unit, and the units of the selected one.
#pragma once

#include "core/print/FTempDlg.h"

class QTreeWidget;
class TGlobalQuantityParams;
class TUnitProp;

class TFormBasicUnit : public TFormTempDlg {
    Q_OBJECT

public:
    explicit TFormBasicUnit(QWidget* AOwner = nullptr);

    TUnitProp* UnitProp() const { return FUnitProp; }
    // Takes the window's unit scheme name and scope and loads that file when it exists.
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value);
    QTreeWidget* ListViewQuantity() const { return FListViewQuantity; }
    QTreeWidget* ListViewUnit() const { return FListViewUnit; }

protected:
    void InitData() override;
    void ApplyValues() override;
    void RefreshData() override;
    bool SaveToFile(const QString& FileName, TEDlgTriState Overwrite) override;
    bool LoadFromFile(const QString& FileName) override;

private:
    void FillUnits();
    void UnitSelected();

    TUnitProp* FUnitProp;
    TGlobalQuantityParams* FParams = nullptr;
    QTreeWidget* FListViewQuantity;
    QTreeWidget* FListViewUnit;
    bool FFilling = false;
};
