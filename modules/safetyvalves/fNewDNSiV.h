// The nominal-size dialog of the safety-valve database: in conversion mode
// ("Ventilnennweite nicht gefunden") an imported nominal size the database
// lacks is added, replaced by an existing one or the conversion is
// aborted; in editor mode ("Ventilnennweiten") the sizes of one standard
// (1 "DIN", 2 "ANSI") are edited. A size name is unique across standards.
#pragma once

#include "modules/safetyvalves/fRefTableDialog.h"

class TFormNewDNSiV : public TFormRefTableDialog {
    Q_OBJECT

public:
    // Bound to the nominal-size table of the safety-valve database.
    explicit TFormNewDNSiV(QWidget* AOwner = nullptr);

    QString DNText() const { return Text(); }
    void SetDNText(const QString& Value) { SetText(Value); }
    Extended DNValue() const { return Value(); }
    void SetDNValue(Extended Value) { SetValue(Value); }
    int32_t DNID() const { return ID(); }
    // Shows the entries of another standard: the table filtered on it, the
    // selector on "DIN" for 1 and "ANSI" for any other; the same standard
    // changes nothing, an error selects "DIN".
    void SetStandardID(int32_t Value);
    void SetDNClientDataSet(TClientDataSet* Table) { SetClientDataSet(Table); }

    bool DNFoundInDB(int32_t& Id) { return FoundInDB(Id); }
    int32_t InsertNominalDiameterInTable(const QString& Name, Extended Value) {
        return InsertInTable(Name, Value);
    }
    void ActionDeleteDNExecute() { ActionDeleteExecute(); }
    void ActionEditDNExecute() { ActionEditExecute(); }

protected:
    int32_t NextID() override;
    void StandardSelected(int Index) override { SetStandardID(Index + 1); }
    TClientDataSet* ValveTable() override;
};
