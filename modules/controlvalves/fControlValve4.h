// The advanced valve selection window: manufacturers, their series and the
// valves of the current series from the control-valve database, narrowed
// together by a set of filters with tolerances, favourite manufacturers,
// Kv/Cv and DN/NPS preferences and the data sheet of the current valve.
// Linked to a control-valve document it suggests valves for the document's
// operating data. It works without being shown: the automation server and
// the valve lookup drive it by its setters and read the lists and the
// selection.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSplitter;
class QTableView;
class QTimer;
class TCalcMessageContainer;
class TCalcModule;
class TCalcNumContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcSource;
class TCustomAutoAlignGroupBox;
class TCustomSCM3ControlValves;
class TDataModuleVDB;
class TDataSet;
class TDRiDetails;
class TGlobalQuantityParams;
class TSCMaValve;
class TStringList;
class TYRKClientDataSet;
class TYRKcxCheckbox;
namespace FQDMInterface {
class TDatabaseReadHold;
}
namespace UDeviceGrid {
class TListLink;
} // namespace UDeviceGrid
namespace ValveListViews {
class TListModel;
} // namespace ValveListViews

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

// A filter's check box and its value control (either may be none).
struct tFilterItems {
    TYRKcxCheckbox* CheckBox = nullptr;
    QWidget* Control = nullptr;
    bool Advanced = false;
};
using tFilters = std::array<tFilterItems, cFilterOptionCount>;

// A set of small codes 0 to 255 (classes, characteristics, trim types).
using tSmallIntSet = std::bitset<256>;

class TFormControlValveDataBaseAdv : public TFormFluvon {
    Q_OBJECT

public:
    // The lists are cursors of their own over the process's valve database.
    explicit TFormControlValveDataBaseAdv(QWidget* AOwner = nullptr);
    // Writes the favourites settings.
    ~TFormControlValveDataBaseAdv() override;

    // Builds the three lists for the first time, reads the stored settings
    // and marks the window initialised. 0 for an empty valve list; 1 when the
    // valve, series and manufacturer lists hold one row each; else the number
    // of valves meeting the valve criteria (of the current manufacturer
    // unless manufacturers without fitting valves are hidden).
    int32_t InitDialog();
    // Unchecks every filter (the values stay) and rebuilds the lists once.
    void ResetFilter();
    // Sets the filters from the linked document's operating data and
    // requirements and rebuilds the lists; true when the document's valve is
    // among the listed ones or the document names none. False without a
    // linked document.
    bool SuggestValve();
    // Filters on valves like the linked document's and moves the lists to
    // it; true when its row was found. Filtered also keeps the manufacturer
    // and series filters on the document's. False without a linked document.
    bool GotoSelectedValve(bool Filtered);
    // Records the current rows as the selection, stores the manufacturer
    // and series for the next window and writes them into a linked
    // document as one update; false only when the user keeps the
    // document's manual corrections of its valve data.
    bool ApplyValues();
    // The check of the linked document's valve against the active criteria,
    // run after every change of a filter: each missed criterion gets a
    // message in the filter document and its mark on the filter page.
    void SCMaValve1AfterCalculate(QObject* Sender);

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
    // 1 all, 2 liquids, 3 gases and vapours; 0 and -1 none.
    int32_t VFluidPhase() const { return fVFluidPhase; }
    void SetVFluidPhase(int32_t Value);
    // The building-length standard of the series filter, the key of the
    // standard box: 1 DIN, 2 ANSI, 3 both; 0 none.
    int32_t VStandard() const;
    void SetVStandard(int32_t Value);
    // Tolerances, the positions of the track bars: series 0 to 2, size 0 to
    // 2, Kvs 0 to 3. A change rebuilds the list whether or not the filter is on.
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
    // The option whose check box or value control Sender is; foAll else.
    tFilterOptions GetFilterOptions(const QObject* Sender) const;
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
    // These set the box only when it differs and then check the document's valve.
    bool FChar() const { return GetFiltered(foValveChar); }
    void SetFChar(bool Value) { SetClassFilter(foValveChar, Value); }
    bool FHardClass() const { return GetFiltered(foHardClass); }
    void SetFHardClass(bool Value) { SetClassFilter(foHardClass, Value); }
    bool FGlobeClass() const { return GetFiltered(foGlobeClass); }
    void SetFGlobeClass(bool Value) { SetClassFilter(foGlobeClass, Value); }
    bool FFlowDir() const { return GetFiltered(foFlowDirection); }
    void SetFFlowDir(bool Value) { SetClassFilter(foFlowDirection, Value); }
    bool FFluidPhase() const { return GetFiltered(foFluidPhase); }
    void SetFFluidPhase(bool Value) { SetClassFilter(foFluidPhase, Value); }
    bool FMultiStage() const { return GetFiltered(foMultistage); }
    void SetFMultiStage(bool Value) { SetClassFilter(foMultistage, Value); }
    bool FBalanced() const { return GetFiltered(foBalanced); }
    void SetFBalanced(bool Value) { SetClassFilter(foBalanced, Value); }
    bool FLowNoise() const { return GetFiltered(foLowNoise); }
    void SetFLowNoise(bool Value) { SetClassFilter(foLowNoise, Value); }
    bool FAntiCav() const { return GetFiltered(foAntiCav); }
    void SetFAntiCav(bool Value) { SetClassFilter(foAntiCav, Value); }
    bool FStandard() const { return GetFiltered(foStandard); }
    void SetFStandard(bool Value) { SetClassFilter(foStandard, Value); }
    bool FValveType() const { return GetFiltered(foValveType); }
    // Also offers or hides the globe-class filter first.
    void SetFValveType(bool Value);
    bool FDescription() const { return ffDescription; }
    void SetFDescription(bool Value);

    // ---- Options ----
    bool HideManufacturer() const { return fHideManufacturer; }
    // Hides the manufacturer list with its splitter.
    void SetHideManufacturer(bool Value);
    bool PreferCv() const { return FPreferCv; }
    // Kvs in Cv in both embedded documents and the linked one; names in Cv.
    void SetPreferCv(bool Value);
    bool PreferANSI() const { return FPreferANSI; }
    // Seat and stroke in inch, the size list and the names in NPS, and a
    // linked document's pipe class in ANSI.
    void SetPreferANSI(bool Value);
    // Only the favourite manufacturers with their series and valves.
    bool OnlyFavorites() const { return FOnlyFavorites; }
    void SetOnlyFavorites(bool Value);
    // Manufacturers without a fitting valve are left out; only for a
    // database whose valve rows carry their manufacturer.
    bool FilterManufacturer() const { return FFilterManufacturer; }
    void SetFilterManufacturer(bool Value);
    // Only valves without both outside references.
    bool Unreferenced() const { return FUnreferenced; }
    void SetUnreferenced(bool Value);
    bool IsCOMServer() const { return FIsCOMServer; }
    void SetIsCOMServer(bool Value) { FIsCOMServer = Value; }
    tFilterMode FilterMode() const { return fFilterMode; }

    // The favourite manufacturers' names, each with its TManufacturerNo.
    TStringList& Favorites() const { return *fFavorites; }
    bool IsFavorite(const QString& Name) const;
    bool IsFavorite(int32_t ManufacturerId) const;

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
    TYRKClientDataSet* CDSManufacturer() const { return fCDSManufacturer; }
    TYRKClientDataSet* CDSSeries() const { return fCDSSeries; }
    TYRKClientDataSet* CDSBase() const { return fCDSBase; }
    // The series and the valves of every series that meet the criteria.
    TYRKClientDataSet* CDSSeriesAvailable() const { return fCDSSeriesAvailable; }
    TYRKClientDataSet* CDSBaseAvailable() const { return fCDSBaseAvailable; }
    // The outside reference numbers and the valve numbers they stand for.
    TYRKClientDataSet* CDSReferences() const { return fCDSReferences; }
    // The filter document (the value controls) and the current valve's sheet.
    TSCMaValve* SCMaValveFilter() const { return fSCMaValveFilter; }
    TSCMaValve* SCMaValveData() const { return fSCMaValveData; }
    // The web addresses of the current manufacturer and series.
    const QString& ManufacturerLink() const { return FManufacturerLink; }
    const QString& SeriesLink() const { return FSeriesLink; }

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
    // Offers the globe-class filter only for an active valve-type filter
    // on globe, angle-seat or angle valves; otherwise unchecks and hides it.
    void CheckGlobeClass();
    // Moves the valve list to the valve of that caption (Whole) or whose
    // caption contains it, searching from the first valve of at least
    // 0.9 · Size; false, on the first row, when there is none.
    bool LocateBase(const QString& Caption, Extended Size, bool Whole);
    // The distinct series of the valve availability view.
    const QStringList& SuitableSeries() const { return fSuitableSeriesList; }

    // ---- Screen ----
    // The header and warning texts, the grids and the current-valve panel.
    QLabel* FilteredListHeader() const { return fFilteredListHeader; }
    QLabel* LabelCurrentNotShown() const { return fLabelCurrentNotShown; }
    QTableView* GridManufacturer() const { return fGridManufacturer; }
    QTableView* GridSeries() const { return fGridSeries; }
    QTableView* GridBase() const { return fGridBase; }
    QPlainTextEdit* SeriesInformation() const { return fMemoSeries; }
    // Fills the grids from the lists when the window is visible.
    void RefreshGrids();
    // The data sheet of the current valve on its tab.
    void FillSCMaValveData();
    // Opens a link only when it is a web address.
    static bool OpenLink(const QString& Link);

    // The active criteria of the last filter build.
    Extended aDNMin, aDNMax, aKvMin, aKvMax, aSeatMin, aSeatMax, aStrokeMin, aStrokeMax, apMin,
        atMin, adpMin;
    tSmallIntSet aValveClass, aCharType, aHardClass, aGlobeClass, aFluidPhase;
    bool aAntiCav = false, aLowNoise = false;
    int32_t aValveTypeId = -1, aStandardId = -1, aFlowDirection = -1;

    // The reference table and the marker file of the maker's sizing tool,
    // which show the tab "DB Link", in the user's data folder.
    static QString ReferencesFile();
    static QString MakerToolMarkerFile();

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // The warning label opens the filter page.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // The record hooks of the manufacturer and series lists.
    virtual void CDSManufacturerFilterRecord(TDataSet& DataSet, bool& Accept);
    virtual void CDSSeriesFilterRecord(TDataSet& DataSet, bool& Accept);
    // Collects the distinct series of the valve availability view.
    virtual void GetSuitableSeries();

private:
    // ---- creation ----
    void FormValueDialogCreate();
    void CreateDataSets();
    void CreateDocuments();
    void CreateActions();
    void CreateControls();
    QWidget* CreateFilterPage();
    QWidget* CreateDBLinkPage();
    QWidget* CreateDataPage();
    QWidget* CreateCalculationPage();
    TYRKcxCheckbox* NewFilterCheckBox(QWidget* Page, tFilterOptions Option, const char* Name,
                                      const QString& Caption);
    TCalcNumContainer* NewFilterField(QWidget* Page, tFilterOptions Option, const char* Item,
                                      int Width);
    TCustomAutoAlignGroupBox* NewSheet(QWidget* Content, const char* Name);
    // A read-only row of each named item of Module that is there.
    void AddSheetRows(TCustomAutoAlignGroupBox* Sheet, TCalcSource* Source, TCalcModule* Module,
                      std::initializer_list<const char*> Names);
    void InitFilters();
    void FillComboBoxes();
    void SetWarningText();
    void LoadUnitScheme();
    void CheckDBLink();
    void LoadReferences();
    void ReadFavorites();
    void ReadSettings();
    void WriteSettings();
    void FormValueDialogDestroy();

    // ---- filters ----
    void SetClassFilter(tFilterOptions Option, bool Value);
    void CheckBoxFilterClick(const QObject* Sender);
    void ComboChanged(tFilterOptions Option, int Index);
    void cxComboBoxPropertiesCloseUp(const QObject* Sender);
    void TrackBarChanged(tFilterOptions Option, int Position);
    void SetFilterMode(tFilterMode Value);
    void ValueChanged(tFilterOptions Option);
    void RebuildListOf(tFilterOptions Option);
    void TranslateReferences(QString& Ref1, QString& Ref2);
    void CDSSeriesAVFilterRecord(TDataSet& DataSet, bool& Accept);
    void CDSBaseAvailableFilterRecord(TDataSet& DataSet, bool& Accept);
    bool SeriesAccepted(TDataSet& DataSet);
    const QSet<int32_t>& AvailableSeriesIds();
    const QSet<int32_t>& AvailableManufacturerIds();
    void HookManufacturers();
    // Applies a filter text to a list, keeping its row when it stays
    // visible; Anew asks the record hooks again.
    void ApplyFilter(TYRKClientDataSet* List, const QString& Text, bool Filtered,
                     bool Anew = false);
    void Refilter(TYRKClientDataSet* List);
    bool SeriesViewsFiltered(const QString& Text) const;
    // Keeps the three rows while manufacturers are re-hooked, and goes back.
    void KeepRows(const std::function<void()>& Change);

    // ---- rows and synchronisation ----
    void DataSourceManufacturerDataChange();
    void DataSourceSeriesDataChange();
    void DataSourceBaseDataChange();
    void CalcSourceAValveFilterAfterCalculate();
    void TakeLinks();
    void BuildCaption();
    void PlaceCaptionBoxes();
    void FillDNList();
    void WriteFilterItem(const char* Name, const QString& Text);
    void WriteFilterValue(const char* Name, Extended Value);
    void TakeSelection();
    int32_t CurrentId(TYRKClientDataSet* List, const char* Field) const;
    QString CurrentText(TYRKClientDataSet* List, const char* Field) const;
    void GridsChanged();
    void RowClicked(TYRKClientDataSet* List, int Row);
    void TabChanged(int Index);

    // ---- actions ----
    void ActionShowFavoritesExecute();
    void ActionEditFavoritesExecute();
    bool EditFavorites();
    void ActionManufacturerInfoExecute();
    void ActionSeriesInfoExecute();
    void ActionOkExecute();
    void ActionApplyExecute();
    void ActionCheckValveExecute();

    // The databases an editor changed are read again as the window opens and
    // held as they are while it lists them.
    std::unique_ptr<FQDMInterface::TDatabaseReadHold> fDatabaseHold;
    TDataModuleVDB* fDB = nullptr;
    TYRKClientDataSet* fCDSManufacturer = nullptr;
    TYRKClientDataSet* fCDSSeries = nullptr;
    TYRKClientDataSet* fCDSBase = nullptr;
    TYRKClientDataSet* fCDSSeriesAvailable = nullptr;
    TYRKClientDataSet* fCDSBaseAvailable = nullptr;
    TYRKClientDataSet* fCDSReferences = nullptr;
    // An unfiltered series cursor for the valve names.
    TYRKClientDataSet* fCDSSeriesNames = nullptr;
    std::unique_ptr<UDeviceGrid::TListLink> fDataSourceManufacturer, fDataSourceSeries,
        fDataSourceBase;

    TSCMaValve* fSCMaValveFilter = nullptr;
    TSCMaValve* fSCMaValveData = nullptr;
    TCalcMessageContainer* fCalcMessageContainerAValve = nullptr;
    TCalcMessageContainer* fCalcMessageContainerAValveData = nullptr;
    TCalcSource* fCalcSourceAValveFilter = nullptr;
    TCalcSource* fCalcSourceAValveData = nullptr;
    TCalcSource* fCalcSourceSCM = nullptr;
    TGlobalQuantityParams* fGlobalQuantityParams = nullptr;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    TDRiDetails* fDRiDetails = nullptr;

    tFilters fFilters{};
    QSlider* fTrackBarSeries = nullptr;
    QSlider* fTrackBarSize = nullptr;
    QSlider* fTrackBarKvs = nullptr;
    QComboBox* fComboValveChar = nullptr;
    QComboBox* fComboHardClass = nullptr;
    QComboBox* fComboValveType = nullptr;
    QComboBox* fComboGlobeClass = nullptr;
    QComboBox* fComboFlowDirection = nullptr;
    QComboBox* fComboFluidPhase = nullptr;
    QComboBox* fComboStandard = nullptr;
    std::array<QLabel*, cFilterOptionCount> fWarningImages{};
    QSplitter* fSplitter = nullptr;
    QWidget* fSplitter1 = nullptr;
    QTableView* fGridManufacturer = nullptr;
    QTableView* fGridSeries = nullptr;
    QTableView* fGridBase = nullptr;
    ValveListViews::TListModel* fModelManufacturer = nullptr;
    ValveListViews::TListModel* fModelSeries = nullptr;
    ValveListViews::TListModel* fModelBase = nullptr;
    QLabel* fFilteredListHeader = nullptr;
    QLabel* fLabelCurrentNotShown = nullptr;
    QLineEdit* fCurrentManufacturer = nullptr;
    QLineEdit* fCurrentSeries = nullptr;
    QLineEdit* fCurrentValve = nullptr;
    QPlainTextEdit* fMemoSeries = nullptr;
    QTabWidget* fPages = nullptr;
    QWidget* fPageFilters = nullptr;
    QWidget* fPageDBLink = nullptr;
    QWidget* fPageData = nullptr;
    QWidget* fPageCalculation = nullptr;
    TCustomAutoAlignGroupBox* fDataGroup = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonApply = nullptr;
    QTimer* fGridTimer = nullptr;
    bool fRefreshingGrids = false;

    QAction* ActionEditFavorites = nullptr;
    QAction* ActionApply = nullptr;
    QAction* ActionOk = nullptr;
    QAction* ActionShowFavorites = nullptr;
    QAction* ActionSuggestedValve = nullptr;
    QAction* ActionCheckValve = nullptr;
    QAction* ActionSelectedValve = nullptr;
    QAction* ActionNoFilter = nullptr;
    QAction* ActionManufacturerInfo = nullptr;
    QAction* ActionSeriesInfo = nullptr;
    QAction* ActionManufacturerHomePage = nullptr;
    QAction* ActionSeriesHomePage = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionPreferCv = nullptr;
    QAction* ActionPreferANSI = nullptr;
    QAction* ActionFilterManufacturer = nullptr;

    bool fInitialized = false;
    bool fFiltering = false;
    tFilterMode fFilterMode = fmSuggested;
    bool fValveFilterChange = false;
    bool fDoSetBaseFilter = false;
    bool fHideManufacturer = false;
    // Set while a value setter mirrors its value in the filter document.
    bool fWritingFilterItems = false;
    bool fSynchronising = false;
    bool fFillingCombos = false;
    bool FPreferCv = false;
    bool FPreferANSI = false;
    bool FFilterManufacturer = false;
    bool FUnreferenced = false;
    bool FOnlyFavorites = false;
    bool FIsCOMServer = false;

    QString fVManufacturer, fVSeries, fVRef1, fVRef2, fVDescription;
    int32_t fVChar = -1, fVFlowDir = -1, fVFluidPhase = -1, fVHardClass = -1, fVValveType = -1,
            fVGLobeClass = -1;
    Extended fVSeat, fVSize, fVStroke, fVKvs, fVPmax, fVTmax, fVdPmax;
    bool ffDescription = false;
    int32_t FVSeriesAccuracy = 1, FVSizeAccuracy = 2, FVKvsAccuracy = 2;

    QString fSelManufacturer, fSelSeries, fSelValve;
    int32_t fSelValveId = -1;
    std::unique_ptr<TStringList> fFavorites;
    QStringList fSuitableSeriesList;
    // The series and manufacturers that have a row in the availability
    // views, gathered again after a view changed.
    QSet<int32_t> fAvailableSeriesIds, fAvailableManufacturerIds;
    bool fAvailableSeriesDirty = true, fAvailableManufacturersDirty = true;
    QString FManufacturerLink, FSeriesLink;
    int32_t FActiveManId = -1, FActiveSerisId = -1, FActiveBaseId = -1;
    QPointer<TCustomSCM3ControlValves> FSCM;
};
