// The valve selection "Ventilauswahl" of an actuated-valve document: the user
// walks down manufacturer, series, nominal size, pressure rating, seat
// material, additional description and stem material of the actuated-valve
// database, narrowed by optional filters. Every complete choice is written
// into the document at once (one calculation), and the dialog shows the net
// torques and the stem torque limit of that valve. Cancel returns the
// document to the valve it had when the dialog opened or was last applied.
#pragma once

#include "base/rtl/Classes.h"
#include "base/rtl/Extended.h"
#include "core/substances/FValueDialog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;
class TAutoAlignGroupBox;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcUnits;
class TClientDataSet;
class TDataSet;
class TFormEditFQFavoritesDlg;
class TSCMActValve;
class TYRKdxBarManager;

class TFormSelAVValve : public TFormValueDialog {
    Q_OBJECT

public:
    // The document's valve as it was when the dialog opened or last applied.
    struct tStore {
        QString VManufacturer, VSeries, VSize, VPN, SeatMaterial, AddDescription, VStemMaterial;
    };
    // The eight filters: six narrow the series (the seat type also the valve
    // records), differential pressure and temperature the valve records.
    enum TAVFilter : uint8_t {
        avfStandard,
        avfSeatType,
        avfValveType,
        avfDesign,
        avfDirection,
        avfPortType,
        avfdp,
        avfTemperature
    };
    static constexpr int cFilterCount = 8;
    static constexpr int cListFilterCount = 6;
    // Which additional-description control shows.
    enum TAddDescriptionControl : uint8_t { adNone, adEdit, adList };

    explicit TFormSelAVValve(QWidget* AOwner = nullptr);
    // Stores the favourites and the only-favourites flag.
    ~TFormSelAVValve() override;

    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;
    void CalcSourceCloneAfterCalculate(QObject* Sender) override;
    void ApplyValues() override;

    TSCMActValve* GetSCM() const;
    QString HelpFileName() const { return fHelpFileName; }
    // Shows the help button only for a non-empty name.
    void SetHelpFileName(const QString& Value);

    // ---- filters ----
    bool FilterOn(TAVFilter Filter) const { return fFilterOn[Filter]; }
    void SetFilterOn(TAVFilter Filter, bool Value);
    // The code of a list filter (0 or -1: none).
    int32_t FilterValue(TAVFilter Filter) const { return fFilterValue[Filter]; }
    void SetFilterValue(TAVFilter Filter, int32_t Value);
    // "Kein Filter": all eight off.
    void SwitchAllFiltersOff();
    QCheckBox* FilterCheckBox(TAVFilter Filter) const { return fCheckBoxes[Filter]; }
    // The combo box of a list filter; none for differential pressure and temperature.
    QComboBox* FilterComboBox(TAVFilter Filter) const {
        return Filter < cListFilterCount ? fComboBoxes[Filter] : nullptr;
    }
    // The list index of a code and back (-1: none); design codes up to 30
    // count as none.
    static int32_t ComboIndexOfCode(TAVFilter Filter, int32_t Code);
    static int32_t CodeOfComboIndex(TAVFilter Filter, int32_t Index);
    // The filter clauses of the valve records built from differential
    // pressure, temperature and seat type.
    const QString& DpTFilter() const { return fdp_t_Filter; }
    Extended dp() const { return fdp; }
    Extended tmin() const { return ftmin; }
    Extended tmax() const { return ftmax; }

    // ---- favourites ----
    bool OnlyFavorites() const { return FOnlyFavorites; }
    void SetOnlyFavorites(bool Value);
    const TStringList& Favorites() const { return *fFavorites; }
    // "Favoriten" and "Favoriten verwalten".
    void ShowFavoritesExecute();
    void EditFavoritesExecute();

    // ---- the cascade and the document ----
    // "Aktuelles Ventil": the stored valve chosen again, filters relaxed
    // where they hide it.
    void SelectCurrentValve();
    bool ValveFound() const { return fValveFound; }
    TAddDescriptionControl AddDescriptionControl() const { return fShowAddDescription; }
    const tStore& Store() const { return fStore; }
    bool Initialized() const { return fInitialized; }
    // The texts the lists and the size grid offer now.
    QStringList Sizes() const;
    static QStringList Entries(const QComboBox* List);
    // Moves the size grid to the row of that name; false when not offered.
    bool ChooseSize(const QString& Name);
    // Chooses the entry of that text in a list as the user does; false
    // when not offered.
    bool ChooseEntry(QComboBox* List, const QString& Text);
    // Lays the lists out on their panel.
    void LayoutLists();

    // Answers in place of the hosted-service configuration when set (tests).
    static inline std::function<bool(TStringList& List)> OnHostedFavorites;

    TClientDataSet* FAVVManufacturer = nullptr;
    TClientDataSet* FAVVSeries = nullptr;
    TClientDataSet* FAVValve = nullptr;
    TClientDataSet* FAVDNTable = nullptr;
    TClientDataSet* FAVPNTable = nullptr;
    TClientDataSet* FAVVStemMat = nullptr;
    TClientDataSet* CDSDN = nullptr;

    QAction* ActionApply = nullptr;
    QAction* ActionOk = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionShowFavorites = nullptr;
    QAction* ActionEditFavorites = nullptr;
    QAction* ActionCurrentValve = nullptr;
    QAction* ActionNoFilter = nullptr;

    QMainWindow* BarWindow = nullptr;
    QToolBar* dxBarDatei = nullptr;
    QToolButton* ButtonFavorites = nullptr;
    TYRKdxBarManager* dxBarManager = nullptr;
    QSplitter* SplitterGrids = nullptr;
    QTableView* cxGridManufacturer = nullptr;
    QTableView* cxGridSeries = nullptr;
    QTableView* cxGridDN = nullptr;
    QWidget* PanelLists = nullptr;
    QLabel* LabelPN = nullptr;
    QLabel* LabelSeatMat = nullptr;
    QLabel* LabelAddDesc = nullptr;
    QLabel* LabelStemMat = nullptr;
    QComboBox* cxComboBoxPN = nullptr;
    QComboBox* cxComboBoxSeatMat = nullptr;
    QComboBox* cxComboBoxAddDesc = nullptr;
    QLineEdit* cxTextEditAddDesc = nullptr;
    QComboBox* cxComboBoxStemMat = nullptr;
    QTabWidget* cxPageControl = nullptr;
    QWidget* cxTabSheetTorques = nullptr;
    QWidget* cxTabSheetFilter = nullptr;
    QLineEdit *cxEditBTO = nullptr, *cxEditRTO = nullptr, *cxEditETO = nullptr,
              *cxEditBTC = nullptr, *cxEditRTC = nullptr, *cxEditETC = nullptr,
              *cxEditMAST = nullptr;
    TAutoAlignGroupBox* GroupBoxVdp = nullptr;
    // The document's pressure drop on the torque page.
    QWidget* VdpField = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonHelp = nullptr;

protected:
    // The favourites editor, shown modally; its result (tests answer here).
    virtual int ExecuteFavoritesDialog(TFormEditFQFavoritesDlg& Dialog);
    // Closing: with cancel the document returns to its snapshot.
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    class TCursorLink;

    void CreateDataSets();
    void CreateActions();
    void CreateControls();
    QWidget* CreateTorquePage();
    QWidget* CreateFilterPage();
    void BuildBoundControls();
    void ReadSettings();
    void ReadFavorites();
    bool HostedFavorites(TStringList& List);
    void WriteSettings();
    void ApplyManufacturerFilter();
    bool IsFavorite(int32_t ManufacturerID) const;
    void ReadStore();
    void Retranslate();
    void FillFilterComboBox(TAVFilter Filter);

    // Filters.
    void SetSeriesFilter();
    void SetValveFilter();
    void SetFilterFlag(TAVFilter Filter, bool Value, bool Rebuild);
    void ShowFilterValue(TAVFilter Filter);
    void SetdpAndTemperature(Extended dp, Extended tmin, Extended tmax);
    void ProcessData();
    void FilterValveRecords(const QString& Clauses);

    // Cascade.
    void ManufacturerChange();
    void SeriesChange();
    // Each step of the cascade runs only while its guard is set and runs the
    // next one when done; the ...Step operations fill its list.
    void FillDN();
    void FillPN();
    void FillSeatMat();
    void FillAddDesc();
    void FillStemMat();
    void FillDNStep();
    void FillPNStep();
    void FillSeatMatStep();
    void FillAddDescStep();
    void FillStemMatStep();
    void UpdateDocument();
    void ShowTorques();
    void ChooseText(QComboBox* List, const QString& Previous, const QString& Stored, bool* Found);
    void SetShowAddDescription(TAddDescriptionControl Value);
    QString AddDescriptionText() const;
    int32_t CurrentSeriesID() const;
    int32_t CurrentDNID() const;
    int32_t CurrentPNID() const;

    // Grids and highlighting.
    void RefreshGrids();
    void RefreshGrid(QTableView* Grid, TClientDataSet* List, std::vector<uint64_t>& Rows,
                     const char* NameField, const QString& Stored);
    void GridRowChanged(QTableView* Grid, int Row);
    void RefreshListFonts();

    std::unique_ptr<TStringList> fFavorites;
    bool FOnlyFavorites = false;
    bool fHostedFavorites = false;
    bool fFavoritesEdited = false;
    tStore fStore;
    std::array<bool, cFilterCount> fFilterOn{};
    std::array<int32_t, cFilterCount> fFilterValue{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<QCheckBox*, cFilterCount> fCheckBoxes{};
    std::array<QComboBox*, cListFilterCount> fComboBoxes{};
    Extended fdp, ftmin, ftmax;
    QString fdp_t_Filter;
    bool fFillDN = false, fFillPN = false, fFillSeatMat = false, fFillAddDesc = false,
         fFillStemMat = false;
    bool fInitialized = false, fLocating = false, fValveFound = false;
    int32_t fSelSID = -1;
    TAddDescriptionControl fShowAddDescription = adNone;
    std::unique_ptr<TCalcUnits> CalcUnitsBTO;
    QString fHelpFileName;
    // Reading the cursors for the grids, or moving them from code: their
    // events are not the user's.
    bool fFilling = false;
    int32_t fSeriesUpdate = 0;
    // The document is being written: its calculation reports back later.
    bool fWriting = false, fProcessPending = false, fProcessQueued = false;
    std::vector<uint64_t> fRowsManufacturer, fRowsSeries, fRowsDN;
    std::unique_ptr<TCursorLink> fManufacturerLink, fSeriesLink, fDNLink;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
};
