// "Materialtabelle bearbeiten" of the material editor: a property table of a
// material (types 11 to 20) in the shared value table dialog.
#pragma once

#include "editors/shared/fCustomValueTable.h"

// The copy buffer and the unit last chosen for each kind of axis (-1 while
// none was chosen), held by the main window for the life of the program.
struct TMatTableState : TValueTableBuffer {
    int TemperatureUnit = -1;
    int NominalSizeUnit = -1;
    int TimeUnit = -1;
    int StrengthUnit = -1;
    int EModulUnit = -1;
    int HeatConductivityUnit = -1;
};

class TFormMatValueTable : public TFormCustomValueTable {
    Q_OBJECT

public:
    TFormMatValueTable(TMatTableState& State, TClientDataSet* CDS1, TClientDataSet* CDS2,
                       QWidget* AOwner = nullptr);

    void InitMatValueTable() { InitValueTable(); }

protected:
    int* Remembered(TAxis Axis) const override;

private:
    TMatTableState& fUnits;
};
