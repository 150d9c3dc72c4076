#include "core/database/DMFQ6Cds.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/database/DBLayouts.h"

#include <memory>

namespace {

// One nominal diameter of release 7: the DIN value in mm and the inch size.
struct TDNRow {
    int DN;
    const char* Inch;
    double InchValue;
};

constexpr TDNRow cFQ7DNRows[] = {
    {6, "1/4", 0.25},    {10, "3/8", 0.375}, {15, "1/2", 0.5}, {20, "3/4", 0.75},  {25, "1", 1},
    {32, "1 1/4", 1.25}, {40, "1 1/2", 1.5}, {50, "2", 2},     {65, "2 1/2", 2.5}, {80, "3", 3},
    {100, "4", 4},       {125, "5", 5},      {150, "6", 6},    {200, "8", 8},      {250, "10", 10},
    {300, "12", 12},     {350, "14", 14},    {400, "16", 16},  {450, "18", 18},    {500, "20", 20},
    {550, "22", 22},     {600, "24", 24},    {650, "26", 26},  {700, "28", 28},    {750, "30", 30},
    {800, "32", 32},     {900, "36", 36},    {1000, "40", 40}, {1050, "42", 42},   {1100, "44", 44},
    {1200, "48", 48},    {1300, "52", 52},   {1400, "56", 56}, {1500, "60", 60},   {1600, "64", 64},
    {1800, "72", 72},    {2000, "80", 80},
};

// Runs of release 6 exchange field numbers and the release 7 number of the first.
struct TFieldNoRun {
    int First;
    int Last;
    int Target;
};

constexpr TFieldNoRun cValvesFieldNos[] = {
    {0, 2, 0},       {5, 11, 5},      {12, 41, 13},    {42, 74, 54},    {75, 99, 98},
    {100, 102, 124}, {103, 150, 128}, {151, 151, 182}, {152, 152, 183},
};

constexpr TFieldNoRun cSeriesFieldNos[] = {{0, 4, 0}, {5, 5, 6}, {7, 7, 7}};

void AppendFieldNos(TClientDataSet& Table, std::span<const TFieldNoRun> Runs) {
    for (const TFieldNoRun& run : Runs)
        for (int no = run.First; no <= run.Last; ++no) {
            Table.Append();
            Table.Fields(0)->SetAsInteger(no);
            Table.Fields(1)->SetAsInteger(run.Target + no - run.First);
            Table.Post();
        }
    Table.MergeChangeLog();
}

const QString cValveOrder = QStringLiteral("ValveID");

} // namespace

TDataModuleFQ6CDS::TDataModuleFQ6CDS(QObject* AOwner) : QObject(AOwner) {
    using namespace DBLayouts;
    const QString byDN = QStringLiteral("NominalDiameterId");
    const QString byManufacturer = QStringLiteral("ManufacturerID");

    FQ7FOVDNTable =
        DeclaredTable(new TClientDataSet(this), "FQ7FOVDNTable", DBLayouts::FQ7FOVDNTable(), byDN);
    FQ6FOVDNTable =
        DeclaredTable(new TClientDataSet(this), "FQ6FOVDNTable", DBLayouts::FQ7FOVDNTable(), byDN);
    FQ6FOVSeries =
        DeclaredTable(new TClientDataSet(this), "FQ6FOVSeries", DBLayouts::FQ6FOVSeries());
    FQ701FOVSeries = DeclaredTable(new TClientDataSet(this), "FQ701FOVSeries",
                                   DBLayouts::FQ701FOVSeries(), QStringLiteral("SeriesID"));
    FQ6FOVBase = DeclaredTable(new TYRKClientDataSet(this), "FQ6FOVBase", DBLayouts::FQ6FOVBase(),
                               cValveOrder);
    FQ701FOVBase =
        DeclaredTable(new TYRKClientDataSet(this), "FQ701FOVBase", FQ7FOVBase(48), cValveOrder);
    FQ709FOVBase =
        DeclaredTable(new TYRKClientDataSet(this), "FQ709FOVBase", FQ7FOVBase(50), cValveOrder);
    FQ801FOVBase =
        DeclaredTable(new TYRKClientDataSet(this), "FQ801FOVBase", FQ7FOVBase(55), cValveOrder);
    ValveManufacturer = DeclaredTable(new TClientDataSet(this), "ValveManufacturer",
                                      DBLayouts::ValveManufacturer(), byManufacturer);
    DNTableConvert =
        DeclaredTable(new TClientDataSet(this), "DNTableConvert", DBLayouts::DNTableConvert());
    FOVGasSound = DeclaredTable(new TYRKClientDataSet(this), "FOVGasSound",
                                DBLayouts::FOVGasSound(), QStringLiteral("GasSoundId"));
    FOVLiqSound = DeclaredTable(new TYRKClientDataSet(this), "FOVLiqSound",
                                DBLayouts::FOVLiqSound(), QStringLiteral("LiqSoundId"));

    Material801 = DeclaredTable(new TYRKClientDataSet(this), "Material801",
                                DBLayouts::Material801(), QStringLiteral("MatNo"));

    SIVSortDNFQ7 = DeclaredTable(new TClientDataSet(this), "SIVSortDNFQ7",
                                 DBLayouts::SIVSortDNFQ7(), QStringLiteral("DNVALUE"));
    SIVCPointsCopy =
        DeclaredTable(new TClientDataSet(this), "SIVCPointsCopy", DBLayouts::SIVCPointsCopy());
    SIVCurveCopy =
        DeclaredTable(new TClientDataSet(this), "SIVCurveCopy", DBLayouts::SIVCurveCopy());
    SIVCurveCopy->IndexDefs().Add(QStringLiteral("SivCurveIndex1"), QStringLiteral("CurveId"));
    SIVCurveCopy->SetIndexName(QStringLiteral("SivCurveIndex1"));
    SIVValveFQ7 = DeclaredTable(new TClientDataSet(this), "SIVValveFQ7", DBLayouts::SIVValveFQ7(),
                                QStringLiteral("DN1Value;DN2Value;a0;PN1Value;PN2Value;TypNo"));
    UsedCurveIDs =
        DeclaredTable(new TClientDataSet(this), "UsedCurveIDs", DBLayouts::UsedCurveIDs());

    FMManufacturer702 = DeclaredTable(new TClientDataSet(this), "FMManufacturer702",
                                      DBLayouts::FMManufacturer702(), byManufacturer);
    FMSeries704 = DeclaredTable(new TClientDataSet(this), "FMSeries704", DBLayouts::FMSeries704());

    FQ6ProBase = DeclaredTable(new TClientDataSet(this), "FQ6ProBase", DBLayouts::FQ6ProBase());

    FQ6CdsSeries =
        DeclaredTable(new TClientDataSet(this), "FQ6CdsSeries", DBLayouts::FQ6CdsSeries());
    FQ6CdsValves =
        DeclaredTable(new TClientDataSet(this), "FQ6CdsValves", DBLayouts::FQ6CdsValves());
    CDSValvesSiFQ7 =
        DeclaredTable(new TClientDataSet(this), "CDSValvesSiFQ7", DBLayouts::CDSValvesSiFQ7());
    CdsSeriesFQ627FieldNos =
        DeclaredTable(new TClientDataSet(this), "CdsSeriesFQ627FieldNos", FieldNoTable());
    CdsValvesFQ627FieldNos =
        DeclaredTable(new TClientDataSet(this), "CdsValvesFQ627FieldNos", FieldNoTable());
    ClientDataSetSeries701 = NamedTable(new TClientDataSet(this), "ClientDataSetSeries701");
    ClientDataSetValves701 = NamedTable(new TClientDataSet(this), "ClientDataSetValves701");
    ClientDataSetValves709 = NamedTable(new TClientDataSet(this), "ClientDataSetValves709");
    ClientDataSetValves801 = NamedTable(new TClientDataSet(this), "ClientDataSetValves801");
    ClientDataSetValves802 = NamedTable(new TClientDataSet(this), "ClientDataSetValves802");

    FillFQ7FOVDNTable();
    FillFieldNos();
}

TDataModuleFQ6CDS::~TDataModuleFQ6CDS() = default;

void TDataModuleFQ6CDS::FillFQ7FOVDNTable() {
    int id = 0;
    for (const TDNRow& row : cFQ7DNRows) {
        FQ7FOVDNTable->Append();
        FQ7FOVDNTable->FieldByName(QStringLiteral("NominalDiameterId"))->SetAsInteger(++id);
        FQ7FOVDNTable->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(3);
        FQ7FOVDNTable->FieldByName(QStringLiteral("DNName"))
            ->SetAsString(QStringLiteral("DN %1").arg(row.DN));
        FQ7FOVDNTable->FieldByName(QStringLiteral("DNValue"))->SetAsFloat(row.DN);
        FQ7FOVDNTable->FieldByName(QStringLiteral("ANSIDNName"))
            ->SetAsString(QString::fromLatin1(row.Inch) + QLatin1Char('"'));
        FQ7FOVDNTable->FieldByName(QStringLiteral("ANSIDNValue"))->SetAsFloat(row.InchValue * 25.4);
        FQ7FOVDNTable->Post();
    }
    FQ7FOVDNTable->MergeChangeLog();
    FQ7FOVDNTable->First();
}

void TDataModuleFQ6CDS::FillFieldNos() {
    AppendFieldNos(*CdsSeriesFQ627FieldNos, cSeriesFieldNos);
    AppendFieldNos(*CdsValvesFQ627FieldNos, cValvesFieldNos);
    CdsSeriesFQ627FieldNos->First();
    CdsValvesFQ627FieldNos->First();
}

void TDataModuleFQ6CDS::DeclareExchangeLayouts(const TFieldDefs& Series, const TFieldDefs& Valves) {
    const QString bySeries = QStringLiteral("ManufacturerName;Caption");
    // Every layout first, so that a fault declares nothing; the text changes
    // of the series layout require its order fields.
    const std::pair<TClientDataSet*, TFieldDefs> layouts[] = {
        {ClientDataSetSeries701, DBLayouts::ClientDataSetSeries701(Series)},
        {ClientDataSetValves701, DBLayouts::ClientDataSetValves701(Valves)},
        {ClientDataSetValves709, DBLayouts::ClientDataSetValves709(Valves)},
        {ClientDataSetValves801, DBLayouts::ClientDataSetValves801(Valves)},
        {ClientDataSetValves802, DBLayouts::ClientDataSetValves802(Valves)},
    };
    for (const auto& [table, layout] : layouts)
        DBLayouts::DeclareTable(*table, layout,
                                table == ClientDataSetSeries701 ? bySeries : QString());
}

namespace DMFQ6Cds {

TDataModuleFQ6CDS* DataModuleFQ6CDS() {
    static const std::unique_ptr<TDataModuleFQ6CDS> module = std::make_unique<TDataModuleFQ6CDS>();
    return module.get();
}

} // namespace DMFQ6Cds
