// The significant-digit scheme editor "Signifikante Stellen": the quantities
// the unit table shows with their digits, an edit for the selected one and
// a button that gives every quantity the same digits.
#pragma once

#include "core/print/FTempDlg.h"

#include <cstdint>

class QPushButton;
class QTreeWidget;
class TGlobalQuantityParams;
class TUnitProp;
class TYRKFilteredEdit;

class TFormSigni : public TFormTempDlg {
    Q_OBJECT

public:
    explicit TFormSigni(QWidget* AOwner = nullptr);

    TUnitProp* UnitProp() const { return FUnitProp; }
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value);
    QTreeWidget* ListViewSigni() const { return FListViewSigni; }
    TYRKFilteredEdit* YRKFilteredEditSigni() const { return FEdit; }
    QPushButton* ButtonAll() const { return FButtonAll; }
    // The digits of an edit text: at most 8, 5 for an empty or non-integer text.
    static int32_t DigitsOfText(const QString& Text);

protected:
    void InitData() override;
    void ApplyValues() override;
    void RefreshData() override;
    bool SaveToFile(const QString& FileName, TEDlgTriState Overwrite) override;
    bool LoadFromFile(const QString& FileName) override;

private:
    void QuantitySelected();
    void EditChanged();
    void SetForAll();

    TUnitProp* FUnitProp;
    TGlobalQuantityParams* FParams = nullptr;
    QTreeWidget* FListViewSigni;
    TYRKFilteredEdit* FEdit;
    QPushButton* FButtonAll;
    bool FFilling = false;
};
