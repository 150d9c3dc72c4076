// The tables of releases 6 to 8.02: open, empty tables of the earlier layouts
// into which the database loaders read older folders and exchange files
// before copying them into the current tables. Only the nominal diameters of
// release 7 and the field numbers of the release 6 exchange data carry rows.
#pragma once

#include <QObject>

class TClientDataSet;
class TFieldDefs;
class TYRKClientDataSet;

class TDataModuleFQ6CDS : public QObject {
    Q_OBJECT
public:
    explicit TDataModuleFQ6CDS(QObject* AOwner = nullptr);
    ~TDataModuleFQ6CDS() override;

    // Declares the exchange-format tables from the current series and valve
    // tables of the exchange format; until then they are closed. Raises
    // EFQInternal, declaring nothing, when a layout lacks a field they need.
    void DeclareExchangeLayouts(const TFieldDefs& Series, const TFieldDefs& Valves);

    // Control valves.
    TClientDataSet* FQ7FOVDNTable;
    TClientDataSet* FQ6FOVDNTable;
    TClientDataSet* FQ6FOVSeries;
    TClientDataSet* FQ701FOVSeries;
    TYRKClientDataSet* FQ6FOVBase;
    TYRKClientDataSet* FQ701FOVBase;
    TYRKClientDataSet* FQ709FOVBase;
    TYRKClientDataSet* FQ801FOVBase;
    TClientDataSet* ValveManufacturer;
    TClientDataSet* DNTableConvert;
    TYRKClientDataSet* FOVGasSound;
    TYRKClientDataSet* FOVLiqSound;
    // Materials.
    TYRKClientDataSet* Material801;
    // Safety valves.
    TClientDataSet* SIVSortDNFQ7;
    TClientDataSet* SIVCPointsCopy;
    TClientDataSet* SIVCurveCopy;
    TClientDataSet* SIVValveFQ7;
    TClientDataSet* UsedCurveIDs;
    // Flow meters.
    TClientDataSet* FMManufacturer702;
    TClientDataSet* FMSeries704;
    // Substances.
    TClientDataSet* FQ6ProBase;
    // Exchange data.
    TClientDataSet* FQ6CdsSeries;
    TClientDataSet* FQ6CdsValves;
    TClientDataSet* CDSValvesSiFQ7;
    TClientDataSet* CdsSeriesFQ627FieldNos;
    TClientDataSet* CdsValvesFQ627FieldNos;
    TClientDataSet* ClientDataSetSeries701;
    TClientDataSet* ClientDataSetValves701;
    TClientDataSet* ClientDataSetValves709;
    TClientDataSet* ClientDataSetValves801;
    TClientDataSet* ClientDataSetValves802;

private:
    void FillFQ7FOVDNTable();
    void FillFieldNos();
};

namespace DMFQ6Cds {

// The process's module, created on first use.
TDataModuleFQ6CDS* DataModuleFQ6CDS();

} // namespace DMFQ6Cds
