// The value table dialog of the substance property editor: a property table
// of a solution (types 1 to 6) in the shared value table dialog.
#pragma once

#include "editors/shared/fCustomValueTable.h"

// The copy buffer and the unit last chosen for each kind of axis (-1 while
// none was chosen), held by the main window for the life of the program.
struct TProTableState : TValueTableBuffer {
    int TemperatureUnit = -1;
    int DensityUnit = -1;
    int HeatCapacityUnit = -1;
    int DynamicViscosityUnit = -1;
    int HeatConductivityUnit = -1;
    int PressureBarUnit = -1;
};

class TFormProValueTable : public TFormCustomValueTable {
    Q_OBJECT

public:
    TFormProValueTable(TProTableState& State, TClientDataSet* CDS1, TClientDataSet* CDS2,
                       QWidget* AOwner = nullptr);

    void InitProValueTable() { InitValueTable(); }
    TClientDataSet* Cds1() const { return fCds1; }
    TClientDataSet* Cds2() const { return fCds2; }

protected:
    int* Remembered(TAxis Axis) const override;

private:
    TProTableState& fUnits;
    TClientDataSet* fCds1;
    TClientDataSet* fCds2;
};
