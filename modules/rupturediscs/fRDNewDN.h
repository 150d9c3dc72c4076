// The nominal-size dialog of the rupture-disc database: every entry carries
// a DIN size (mm) and an ANSI size (inches, stored in mm as well). In
// conversion mode ("Nennweite nicht gefunden") an imported size the
// database lacks is added or replaced by an existing one, or the conversion
// is aborted; in editor mode ("Nennweiten") the whole table is edited.
// Names and values are unique across the table.
#pragma once

#include "modules/safetyvalves/fRefTableDialog.h"

class TFormRDNewDN : public TFormRefTableDialog {
    Q_OBJECT

public:
    // Bound to the nominal-size table of the rupture-disc database.
    explicit TFormRDNewDN(QWidget* AOwner = nullptr);

    QString DNText() const { return Text(); }
    void SetDNText(const QString& Value) { SetText(Value); }
    // The DIN size in mm.
    Extended DNValue() const { return Value(); }
    void SetDNValue(Extended Value) { SetValue(Value); }
    QString ANSIDNText() const;
    void SetANSIDNText(const QString& Value);
    // The ANSI box in mm and in inches, rounded to 8 significant digits
    // (0 while it holds no number); both setters take inches.
    Extended ANSIDNValue() const;
    Extended ANSIOrigDNValue() const;
    void SetANSIDNValue(Extended Inches);
    void SetANSIOrigDNValue(Extended Inches) { SetANSIDNValue(Inches); }
    int32_t DNID() const { return ID(); }
    void SetDNClientDataSet(TClientDataSet* Table) { SetClientDataSet(Table); }

    // The validity test of a size: names not empty, values above 0, no more
    // than AllowedCount other rows of either name (case aside) or of a value
    // less than 0.0001 mm away. The table is unfiltered afterwards.
    bool DoCheckValidity(const QString& DINName, const QString& ANSIName, Extended DINValue,
                         Extended ANSIValue, int AllowedCount, QString& Msg);
    bool DNFoundInDB(int32_t& Id) { return FoundInDB(Id); }
    int32_t InsertNominalDiameterInTable() { return InsertNewEntry(); }

    QLineEdit* EditANSIName() const { return fEditANSIName; }
    QLineEdit* EditANSIValue() const { return fEditANSIValue; }

protected:
    int32_t NextID() override;
    void StandardSelected(int) override {}
    TClientDataSet* ValveTable() override;
    bool CanAdd() const override;
    bool CheckNewEntry(QString& Msg) override;
    int32_t InsertNewEntry() override;
    bool CheckChangedRow(QString& Msg) override;
    void CopyRowToBoxes() override;

private:
    QLineEdit* fEditANSIName = nullptr;
    QLineEdit* fEditANSIValue = nullptr;
};
