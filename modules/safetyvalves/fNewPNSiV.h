// The pressure-class dialog of the safety-valve database: in conversion
// mode ("Nenndruckstufe nicht gefunden") an imported pressure class the
// database lacks is added, replaced by an existing one or the conversion is
// aborted; in editor mode ("Nenndruckstufen") the pressure classes of one
// standard (1 "PN", 2 "Class") are edited.
#pragma once

#include "modules/safetyvalves/fRefTableDialog.h"

class TFormNewPNSiV : public TFormRefTableDialog {
    Q_OBJECT

public:
    // Bound to the pressure-class table of the safety-valve database.
    explicit TFormNewPNSiV(QWidget* AOwner = nullptr);

    QString PNText() const { return Text(); }
    void SetPNText(const QString& Value) { SetText(Value); }
    Extended PNValue() const { return Value(); }
    void SetPNValue(Extended Value) { SetValue(Value); }
    int32_t PNID() const { return ID(); }
    int32_t PNStandardID() const { return StandardID(); }
    // Shows the entries of the standard: the table filtered on it (the
    // filter switched on), the selector on it; an error selects "PN".
    void SetPNStandardID(int32_t Value);
    void SetPNClientDataSet(TClientDataSet* Table) { SetClientDataSet(Table); }

    bool PNFoundInDB(int32_t& Id) { return FoundInDB(Id); }
    int32_t InsertPressureClassInTable(const QString& Name, Extended Value) {
        return InsertInTable(Name, Value);
    }

protected:
    int32_t NextID() override;
    void StandardSelected(int Index) override { SetPNStandardID(Index + 1); }
    TClientDataSet* ValveTable() override;
};
