// The advanced valve selection window: manufacturers, their series and the
// valves of the current series from the control-valve database, narrowed
// together by a set of filters. Linked to a control-valve document it
// suggests valves for the document's operating data. It works without being
// shown: the automation server and the valve lookup drive it by its setters
// and read the lists and the selection.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QListWidget;
class TClientDataSet;
class TCustomSCM3ControlValves;
class TDataModuleVDB;

// How the present lists came about; only the header text depends on it.
enum tFilterMode : uint8_t { fmSuggested, fmCurrent, fmManual, fmNoFilter };

// The filters; foAll stands for no particular one (every list is rebuilt).
enum tFilterOptions : uint8_t {
    foAll,
    foManufacturer,
    foSeries,
    foSize,
    foKvs,
    foSeat,
    foStroke,
    foStandard,
    foValveType,
    foGlobeClass,
    foValveChar,
    foHardClass,
    foFluidPhase,
    foFlowDirection,
    foBalanced,
    foMultistage,
    foLowNoise,
    foAntiCav,
    fopMax,
    fotMax,
    fodpMax,
    foRef1,
    foRef2,
    foDescription
};
inline constexpr std::size_t cFilterOptionCount = foDescription + 1;

class TFormControlValveDataBaseAdv : public TFormFluvon {
    Q_OBJECT

public:
    // The lists are cursors of their own over the process's valve database.
    explicit TFormControlValveDataBaseAdv(QWidget* AOwner = nullptr);
    ~TFormControlValveDataBaseAdv() override;

    // Builds the three lists for the first time, reads the stored
    // manufacturer and series and marks the window initialised. 0 for an
    // empty valve list; 1 when the valve, series and manufacturer lists hold
    // one row each; else the number of valves meeting the valve criteria
    // (of the current manufacturer while a criterion is set).
    int32_t InitDialog();
    // Unchecks every filter (the values stay) and rebuilds the lists once.
    void ResetFilter();
    // Sets the filters from the linked document's operating data and
    // requirements and rebuilds the lists; true when the document's valve is
    // among the listed ones or the document names none. False without a
    // linked document.
    bool SuggestValve();
    // Records the current rows as the selection and stores the manufacturer
    // and series for the next window.
    bool ApplyValues();

    // ---- Filter values (base units; the undefined value and -1 mean none) ----
    const QString& VManufacturer() const { return fVManufacturer; }
    // Also moves the manufacturer list to the row of that name.
    void SetVManufacturer(const QString& Value);
    const QString& VSeries() const { return fVSeries; }
    // Also moves the series list to the row of that name.
    void SetVSeries(const QString& Value);
    // Snaps to the nominal size of that name (metric or inch by PreferANSI).
    Extended VSize() const { return fVSize; }
    void SetVSize(Extended Value);
    Extended VKvs() const { return fVKvs; }
    void SetVKvs(Extended Value);
    Extended VSeat() const { return fVSeat; }
    void SetVSeat(Extended Value);
    Extended VStroke() const { return fVStroke; }
    void SetVStroke(Extended Value);
    Extended VpMax() const { return fVPmax; }
    void SetVpMax(Extended Value);
    Extended VtMax() const { return fVTmax; }
    void SetVtMax(Extended Value);
    Extended VdpMax() const { return fVdPmax; }
    void SetVdpMax(Extended Value);
    const QString& VRef1() const { return fVRef1; }
    void SetVRef1(const QString& Value);
    const QString& VRef2() const { return fVRef2; }
    void SetVRef2(const QString& Value);
    const QString& VDescription() const { return fVDescription; }
    void SetVDescription(const QString& Value);
    // Characteristic 0 equal percentage, 1 linear, 2 on/off.
    int32_t VChar() const { return fVChar; }
    void SetVChar(int32_t Value);
    void SetVChar(teCharacteristicType Value);
    void SetVChar(teRecommendedCharacteristic Value);
    // Hard class 0 to 4 (not hardened, hardened, hardened with outlet,
    // soft seated, ceramic).
    int32_t VHardClass() const { return fVHardClass; }
    void SetVHardClass(int32_t Value);
    void SetVHardClass(teCvHardClass Value);
    // Globe class 0 standard, 1 multi-hole, 2 multi-stage multi-channel.
    int32_t VGlobeClass() const { return fVGLobeClass; }
    void SetVGlobeClass(int32_t Value);
    void SetVGlobeClass(teCVGlobeDetails Value);
    // The valve-type identifier 1 to 11.
    int32_t VValveType() const { return fVValveType; }
    void SetVValveType(int32_t Value);
    // 0 against the closing direction, 1 in it, 2 either.
    int32_t VFlowDir() const { return fVFlowDir; }
    void SetVFlowDir(int32_t Value);
    // 1 all, 2 liquids, 3 gases and vapours.
    int32_t VFluidPhase() const { return fVFluidPhase; }
    void SetVFluidPhase(int32_t Value);
    // Tolerances: series 0 to 2, size 0 to 2, Kvs 0 to 3.
    int32_t VSeriesAccuracy() const { return FVSeriesAccuracy; }
    void SetVSeriesAccuracy(int32_t Value);
    int32_t VSizeAccuracy() const { return FVSizeAccuracy; }
    void SetVSizeAccuracy(int32_t Value);
    int32_t VKvsAccuracy() const { return FVKvsAccuracy; }
    void SetVKvsAccuracy(int32_t Value);

    // ---- Filter states ----
    // Active while its check box is checked; foDescription by its flag.
    bool GetFiltered(tFilterOptions Option) const;
    // Checks or unchecks the box, which applies the change to the lists.
    void SetFiltered(tFilterOptions Option, bool Value);
    bool FManufacturer() const { return GetFiltered(foManufacturer); }
    void SetFManufacturer(bool Value) { SetFiltered(foManufacturer, Value); }
    bool FSeries() const { return GetFiltered(foSeries); }
    void SetFSeries(bool Value) { SetFiltered(foSeries, Value); }
    bool FSize() const { return GetFiltered(foSize); }
    void SetFSize(bool Value) { SetFiltered(foSize, Value); }
    bool FKvs() const { return GetFiltered(foKvs); }
    void SetFKvs(bool Value) { SetFiltered(foKvs, Value); }
    bool FSeat() const { return GetFiltered(foSeat); }
    void SetFSeat(bool Value) { SetFiltered(foSeat, Value); }
    bool FStroke() const { return GetFiltered(foStroke); }
    void SetFStroke(bool Value) { SetFiltered(foStroke, Value); }
    bool FpMax() const { return GetFiltered(fopMax); }
    void SetFpMax(bool Value) { SetFiltered(fopMax, Value); }
    bool FtMax() const { return GetFiltered(fotMax); }
    void SetFtMax(bool Value) { SetFiltered(fotMax, Value); }
    bool FdpMax() const { return GetFiltered(fodpMax); }
    void SetFdpMax(bool Value) { SetFiltered(fodpMax, Value); }
    bool FRef1() const { return GetFiltered(foRef1); }
    void SetFRef1(bool Value) { SetFiltered(foRef1, Value); }
    bool FRef2() const { return GetFiltered(foRef2); }
    void SetFRef2(bool Value) { SetFiltered(foRef2, Value); }
    bool FChar() const { return GetFiltered(foValveChar); }
    void SetFChar(bool Value) { SetFiltered(foValveChar, Value); }
    bool FHardClass() const { return GetFiltered(foHardClass); }
    void SetFHardClass(bool Value) { SetFiltered(foHardClass, Value); }
    bool FGlobeClass() const { return GetFiltered(foGlobeClass); }
    void SetFGlobeClass(bool Value) { SetFiltered(foGlobeClass, Value); }
    bool FFlowDir() const { return GetFiltered(foFlowDirection); }
    void SetFFlowDir(bool Value) { SetFiltered(foFlowDirection, Value); }
    bool FFluidPhase() const { return GetFiltered(foFluidPhase); }
    void SetFFluidPhase(bool Value) { SetFiltered(foFluidPhase, Value); }
    bool FMultiStage() const { return GetFiltered(foMultistage); }
    void SetFMultiStage(bool Value) { SetFiltered(foMultistage, Value); }
    bool FBalanced() const { return GetFiltered(foBalanced); }
    void SetFBalanced(bool Value) { SetFiltered(foBalanced, Value); }
    bool FLowNoise() const { return GetFiltered(foLowNoise); }
    void SetFLowNoise(bool Value) { SetFiltered(foLowNoise, Value); }
    bool FAntiCav() const { return GetFiltered(foAntiCav); }
    void SetFAntiCav(bool Value) { SetFiltered(foAntiCav, Value); }
    bool FStandard() const { return GetFiltered(foStandard); }
    void SetFStandard(bool Value) { SetFiltered(foStandard, Value); }
    bool FValveType() const { return GetFiltered(foValveType); }
    void SetFValveType(bool Value);
    bool FDescription() const { return ffDescription; }
    void SetFDescription(bool Value);
    // The building-length standard of the series filter: 1 DIN, 2 ANSI,
    // 3 both; 0 none.
    int32_t VStandard() const { return fVStandard; }
    void SetVStandard(int32_t Value);

    // ---- Options ----
    bool HideManufacturer() const { return fHideManufacturer; }
    void SetHideManufacturer(bool Value);
    bool PreferCv() const { return FPreferCv; }
    void SetPreferCv(bool Value);
    bool PreferANSI() const { return FPreferANSI; }
    void SetPreferANSI(bool Value);
    bool Unreferenced() const { return FUnreferenced; }
    void SetUnreferenced(bool Value);
    bool IsCOMServer() const { return FIsCOMServer; }
    void SetIsCOMServer(bool Value) { FIsCOMServer = Value; }
    tFilterMode FilterMode() const { return fFilterMode; }

    // The linked document, or none.
    TCustomSCM3ControlValves* SCM() const;
    void SetSCM(TCustomSCM3ControlValves* Value);

    // ---- Selection and lists ----
    const QString& SelManufacturer() const { return fSelManufacturer; }
    const QString& SelSeries() const { return fSelSeries; }
    const QString& SelValve() const { return fSelValve; }
    int32_t SelValveId() const { return fSelValveId; }
    // The manufacturers, the series of the current manufacturer and the
    // valves of the current series, as filtered ("Caption" names a valve).
    TClientDataSet* CDSManufacturer() const { return fCDSManufacturer; }
    TClientDataSet* CDSSeries() const { return fCDSSeries; }
    TClientDataSet* CDSBase() const { return fCDSBase; }
    // The valves of every series that meet the valve criteria.
    TClientDataSet* CDSBaseAvailable() const { return fCDSBaseAvailable; }

    // ---- Filter texts and their application ----
    QString BuildManufacturerFilter() const;
    // Also records the active series criteria.
    QString BuildSeriesFilter();
    // Also records the active valve criteria (the bounds below).
    QString BuildBaseFilter();
    void SetManufacturerFilter(tFilterOptions Option, bool Force);
    void SetSeriesFilter(tFilterOptions Option, bool Force);
    void SetBaseFilter(tFilterOptions Option, bool Force);
    void SetBaseAvailableFilter(tFilterOptions Option, bool Force);
    void RefreshManufacturerFilter(bool KeepPosition, bool Force);
    void RefreshSeriesFilter(bool KeepPosition, bool Force);
    void RefreshBaseFilter(bool KeepPosition);
    void FilteredChanged(tFilterOptions Option);
    // The bracket of changes to several filters: clearing it rebuilds the lists once.
    bool Filtering() const { return fFiltering; }
    void SetFiltering(bool Value);
    // Moves the valve list to the valve of that caption (Whole) or whose
    // caption contains it, searching from the first valve of at least
    // 0.9 · Size; false, on the first row, when there is none.
    bool LocateBase(const QString& Caption, Extended Size, bool Whole);

    // The active criteria of the last filter build.
    Extended aDNMin, aDNMax, aKvMin, aKvMax, aSeatMin, aSeatMax, aStrokeMin, aStrokeMax, apMin,
        atMin, adpMin;
    int32_t aValveTypeId = -1, aStandardId = -1, aFlowDirection = -1;
    bool aAntiCav = false, aLowNoise = false;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    void CheckBoxFilterClick(tFilterOptions Option);
    void SetFilterMode(tFilterMode Value);
    // Applies a filter text to a list, keeping its row when it stays visible.
    void ApplyFilter(TClientDataSet* List, const QString& Text, bool Filtered);
    void ApplySeriesText();
    void GetSuitableSeries();
    // What the row-change handlers do when the current manufacturer or
    // series changed through a rebuild, a search or a click.
    void RowsChanged();
    void ValueChanged(tFilterOptions Option);
    void RebuildListOf(tFilterOptions Option);
    void CheckGlobeClass();
    void RefreshGrids();
    void RowClicked(TClientDataSet* List, int Row);
    int32_t CurrentId(TClientDataSet* List, const char* Field) const;
    QString CurrentText(TClientDataSet* List, const char* Field) const;
    void TakeSelection();

    TDataModuleVDB* fDB = nullptr;
    TClientDataSet* fCDSManufacturer = nullptr;
    TClientDataSet* fCDSSeries = nullptr;
    TClientDataSet* fCDSBase = nullptr;
    TClientDataSet* fCDSBaseAvailable = nullptr;
    // An unfiltered series cursor for the valve names.
    TClientDataSet* fCDSSeriesNames = nullptr;

    std::array<QCheckBox*, cFilterOptionCount> fFilters{};
    QListWidget* fGridManufacturer = nullptr;
    QListWidget* fGridSeries = nullptr;
    QListWidget* fGridBase = nullptr;
    QLabel* fFilteredListHeader = nullptr;
    QLabel* fLabelCurrentNotShown = nullptr;
    bool fRefreshingGrids = false;

    bool fInitialized = false;
    bool fFiltering = false;
    tFilterMode fFilterMode = fmSuggested;
    bool fHideManufacturer = false;
    bool FPreferCv = false;
    bool FPreferANSI = false;
    bool FUnreferenced = false;
    bool FIsCOMServer = false;

    QString fVManufacturer, fVSeries, fVRef1, fVRef2, fVDescription;
    int32_t fVChar = -1, fVFlowDir = -1, fVFluidPhase = -1, fVHardClass = -1, fVValveType = -1,
            fVGLobeClass = -1, fVStandard = 0;
    Extended fVSeat, fVSize, fVStroke, fVKvs, fVPmax, fVTmax, fVdPmax;
    bool ffDescription = false;
    int32_t FVSeriesAccuracy = 1, FVSizeAccuracy = 2, FVKvsAccuracy = 2;

    QString fSelManufacturer, fSelSeries, fSelValve;
    int32_t fSelValveId = -1;
    QStringList fSuitableSeriesList;
    QString fSeriesText;
    int32_t FActiveManId = -1, FActiveSerisId = -1, FActiveBaseId = -1;
    QPointer<TCustomSCM3ControlValves> FSCM;
};
