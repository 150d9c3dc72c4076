// The material dialog of the rupture-disc database: English and German
// name, the typical maximum temperature and the kind of temperature
// dependence of a disc material. In conversion mode ("Material nicht
// gefunden") an imported material the database lacks is added or replaced
// by an existing one, or the conversion is aborted; in editor mode
// ("Materialien") the whole table is edited. Names are unique.
#pragma once

#include "modules/safetyvalves/fRefTableDialog.h"

#include <QStringList>

class QComboBox;

namespace FRDNewMat {
// The temperature-dependence list: each kind's name with its number, as
// "Edelstahl (0)"; apart from the dialog, whose table types clash with the
// engine's enumerations.
QStringList TemperatureDependenceItems();
} // namespace FRDNewMat

class TFormRDNewMat : public TFormRefTableDialog {
    Q_OBJECT

public:
    // Bound to the material table of the rupture-disc database, whose order stays.
    explicit TFormRDNewMat(QWidget* AOwner = nullptr);

    QString EnglishName() const { return Text(); }
    void SetEnglishName(const QString& Value) { SetText(Value); }
    QString GermanName() const;
    void SetGermanName(const QString& Value);
    // In °C; the undefined value while the box holds no number.
    Extended TMax() const;
    void SetTMax(Extended Value);
    // The position in the temperature-dependence list; -1 for none (also
    // for a position the list does not have).
    int32_t TDep() const;
    void SetTDep(int32_t Value);
    int32_t MatID() const { return ID(); }
    void SetMatClientDataSet(TClientDataSet* Table) { SetClientDataSet(Table); }

    // Names not empty and no more than AllowedCount other rows of either
    // name (case aside). The table is unfiltered afterwards.
    bool DoCheckValidity(const QString& English, const QString& German, int AllowedCount,
                         QString& Msg);
    bool MatFoundInDB(int32_t& Id) { return FoundInDB(Id); }

    QLineEdit* EditGermanName() const { return fEditGerman; }
    QComboBox* ComboTDep() const { return fComboTDep; }

protected:
    int32_t NextID() override;
    void StandardSelected(int) override {}
    TClientDataSet* ValveTable() override;
    bool CanAdd() const override;
    bool CheckNewEntry(QString& Msg) override;
    int32_t InsertNewEntry() override;
    bool CheckChangedRow(QString& Msg) override;
    void CopyRowToBoxes() override;
    bool RowChosen() override;

private:
    QLineEdit* fEditGerman = nullptr;
    QComboBox* fComboTDep = nullptr;
};
