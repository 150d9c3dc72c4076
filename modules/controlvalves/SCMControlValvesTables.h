// The stage tables of a control-valve document: the cells of the gas and
// liquid layouts of the resistor stages behind the valve, from the stage
// records of the operating point the view shows. Pressures are shown in the
// unit of the inlet pressure p1, sizes in that of DNV and flow coefficients
// in that of kv, the units the stage table converts its edits back from.
#pragma once

#include "modules/throttling/CMResistorListViews.h"

class tDescriptionListViewGasCV : public tDescriptionListViewGas {
    Q_OBJECT

public:
    explicit tDescriptionListViewGasCV(QObject* AOwner = nullptr);

    // The stages of the operating point shown (Index).
    int32_t GetRowCount() override;
    QString GetEntry(int32_t Column, int32_t Row) override;
    Extended GetValueEntry(int32_t Column, int32_t Row) override;
    // The records of point Index (1 to 3) of the linked document; raises
    // EInvalidCast when the linked module is no control-valve document.
    const std::vector<tAResistor>* GetResistorList(int32_t Index) override;
};

class tDescriptionListViewLiquidCV : public tDescriptionListViewLiquid {
    Q_OBJECT

public:
    explicit tDescriptionListViewLiquidCV(QObject* AOwner = nullptr);

    int32_t GetRowCount() override;
    QString GetEntry(int32_t Column, int32_t Row) override;
    Extended GetValueEntry(int32_t Column, int32_t Row) override;
    const std::vector<tAResistor>* GetResistorList(int32_t Index) override;
};
