// The rules of the safety-valve selection, without any widget: private
// cursors over the safety-valve database, the filters that narrow series,
// valves, materials, nominal sizes and pressure classes to what suits the
// open calculation, the effective-area comparison behind the size
// suggestion and the "Reserve" column, the suggestion itself, the
// favourite manufacturers and the way back to the calculation's valve. The
// selection dialog shows its state and calls it; tests and benchmarks call
// it directly.
#pragma once

#include "base/rtl/Extended.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TDataModuleSIVDB;
class TDataSet;
class TField;
struct TBookmark;
// The standards of uSiRDFunctions (whose flashing states share names with
// the table layer's field types, so that the two headers do not meet).
enum TeSIVNorm : uint8_t;
class TSCMSafetyValves;
class TYRKClientDataSet;

// The document's choice: the texts of VManufacturer, VSeries,
// OnlyFittingValves, ListPN and VMaterial.
struct tStore {
    QString VManufacturer;
    QString VSeries;
    QString VModel;
    QString VPN;
    QString VMaterial;
};

class TSIVSelection {
public:
    // The cursors are clones of DB's tables; the tables' own filters are as
    // before afterwards.
    explicit TSIVSelection(TDataModuleSIVDB* DB);
    ~TSIVSelection();
    TSIVSelection(const TSIVSelection&) = delete;
    TSIVSelection& operator=(const TSIVSelection&) = delete;

    // The calculation the choice is for; without one nothing is located or
    // filtered and the lists show the database unfiltered.
    void SetDocument(TSCMSafetyValves* Document);
    TSCMSafetyValves* Document() const { return fDocument; }
    TDataModuleSIVDB* DB() const { return fDB; }
    // German names, descriptions and links first (database language 2).
    bool IsGerman() const { return fFormIsGerman; }

    // ---- Cursors ----
    TYRKClientDataSet* CDSManufacturer() const { return fCDSManufacturer.get(); }
    TYRKClientDataSet* CDSSeries() const { return fCDSSeries.get(); }
    TYRKClientDataSet* CDSBase() const { return fCDSBase.get(); }
    TYRKClientDataSet* CDSSearchBase() const { return fCDSSearchBase.get(); }
    TYRKClientDataSet* CDSMaterial() const { return fCDSMaterial.get(); }
    TYRKClientDataSet* CDSMatCross() const { return fCDSMatCross.get(); }
    TYRKClientDataSet* CDSSearchMatCross() const { return fCDSSearchMatCross.get(); }
    TYRKClientDataSet* CDSDNTable() const { return fCDSDNTable.get(); }
    TYRKClientDataSet* CDSPNTable() const { return fCDSPNTable.get(); }
    // A field of the current row as text; empty without a row.
    static QString Current(TYRKClientDataSet* List, const char* Field);

    // ---- Filter states; each setter does nothing when the state stays,
    // unless Force, and otherwise recomputes what depends on it ----
    bool PhaseIsFiltered() const { return fPhaseIsFiltered; }
    void SetPhaseIsFiltered(bool Value, bool Force = false);
    bool HeatingFiltered() const { return fHeatingFiltered; }
    void SetHeatingFiltered(bool Value, bool Force = false);
    bool CleanServiceFiltered() const { return fCleanServiceFiltered; }
    void SetCleanServiceFiltered(bool Value, bool Force = false);
    bool CorrosiveFiltered() const { return fCorrosiveFiltered; }
    void SetCorrosiveFiltered(bool Value, bool Force = false);
    // The size suggestion.
    bool A0IsFiltered() const { return fA0IsFiltered; }
    void SetA0IsFiltered(bool Value, bool Force = false);
    // The set pressure within the valve's pressure range.
    bool PIsFiltered() const { return fPIsFiltered; }
    void SetPIsFiltered(bool Value, bool Force = false);
    // The opening characteristic.
    bool ValveTypeFiltered() const { return fValveTypeFiltered; }
    void SetValveTypeFiltered(bool Value, bool Force = false);
    bool StandardFiltered() const { return fStandardFiltered; }
    void SetStandardFiltered(bool Value, bool Force = false);
    bool ConnectionFiltered() const { return fConnectionFiltered; }
    void SetConnectionFiltered(bool Value, bool Force = false);
    bool MatFiltered() const { return fMatFiltered; }
    void SetMatFiltered(bool Value, bool Force = false);
    bool DNFiltered() const { return fDNFiltered; }
    void SetDNFiltered(bool Value, bool Force = false);
    // The design (spring-loaded, pilot-operated, weight-loaded).
    bool PRVTypeFiltered() const { return fPRVTypeFiltered; }
    void SetPRVTypeFiltered(bool Value, bool Force = false);
    bool BellowsFiltered() const { return fBellowsFiltered; }
    void SetBellowsFiltered(bool Value, bool Force = false);

    // ---- Selectors of the filters; a change refilters while its filter
    // is on ----
    int32_t StandardKey() const { return fStandardKey; }
    void SetStandardKey(int32_t Value);
    // The CharId of the opening characteristic.
    int32_t CharKey() const { return fCharKey; }
    void SetCharKey(int32_t Value);
    // Indexes into the connection and design texts (0: none).
    int32_t ConnectionIndex() const { return fConnectionIndex; }
    void SetConnectionIndex(int32_t Value);
    int32_t TypeIndex() const { return fTypeIndex; }
    void SetTypeIndex(int32_t Value);
    const QString& DNText() const { return fDNText; }
    void SetDNText(const QString& Value);
    const QString& MatFilterText() const { return fMatFilterText; }
    void SetMatFilterText(const QString& Value);
    // A selector's drop-down closed: its filter goes on (the nominal size
    // only with a text).
    enum teSelector : uint8_t { selStandard, selChar, selConnection, selType, selDN, selMat };
    void SelectorClosed(teSelector Selector);

    // The nominal sizes (DNName in the order of standard and value) of the
    // standard filter's standard, and the names of the materials that some
    // series offers, in name order.
    const QStringList& DNNames() const { return fDNNames; }
    const QStringList& MaterialNames() const { return fMaterialNames; }

    // ---- The choice besides the lists ----
    // The MaterialId of the material selector (-1: none) and its name in
    // the database language.
    int32_t MaterialChoice() const { return fMaterialChoice; }
    void SetMaterialChoice(int32_t Value);
    QString MaterialChoiceText() const;
    const QString& PNText() const { return fPNText; }
    void SetPNText(const QString& Value) { fPNText = Value; }
    // Pressure classes may be chosen for the current series and material.
    bool PNSelectable() const;
    // The classes the pressure-class selector offers (PNName).
    QStringList PNNames() const;
    Extended MaxPNValue() const { return fMaxPNValue; }
    bool IsStdPNValue() const { return fIsStdPNValue; }

    // ---- Filter texts ----
    // The series expression of the active series filters.
    QString SeriesFilterText() const;
    // The valve expression; Search leaves the current series out.
    QString GetBaseFilter(bool Search);
    void SetSeriesFilter();
    void SetBaseFilter();
    void SetMaterialFilter();
    void GetSuitableMatSeries();
    void GetSuitableSeries();
    const QStringList& SuitableSeries() const { return fSuitableSeriesList; }
    const QStringList& SuitableMatSeries() const { return fSuitableMatSeriesList; }
    bool SIDUndefined() const { return fSIDUndefined; }
    void FillDNCombo();
    void FillMatCombo();

    // ---- Effective areas (mm²) ----
    // A0Calc · α with α = AlphaWMix, else the standard's value for a
    // liquid or a gas; undefined unless both are known and the product > 0.
    static Extended RequiredArea(Extended A0Calc, Extended AlphaWMix, TeSIVNorm Norm, bool Liquid);
    // Takes the document's required area (once, when the dialog opens).
    void ComputeRequiredAEff();
    Extended RequiredAEff() const { return fRequiredAEff; }
    // The valve row's A0 times the document's discharge coefficient of the
    // row's coefficients; 0 without a document.
    Extended ActualAEff(TDataSet& Valve) const;
    // Required < actual < 3 · required, or the suggestion is off or has no
    // required area.
    bool PassesSizeSuggestion(TDataSet& Valve) const;

    // ---- Commands ----
    // The suggestion: the filters of a suitable valve, empty series hidden;
    // true when the document names no valve or its valve is listed.
    bool SuggestValve();
    // Every filter off.
    void NoFilter();
    // Goes to the document's stored choice; Force makes it visible (the
    // favourites, then the suggestion, then no filter). True when found.
    bool GotoSelectedValve(bool Force);
    // Moves the valve list to the valve of that caption (case ignored);
    // the top row when there is none.
    bool LocateValve(const QString& Caption);

    // The store of the document's choice, taken from its switches.
    const tStore& Store() const { return fStore; }
    tStore& Store() { return fStore; }
    void TakeStore();

    // ---- Favourite manufacturers ----
    // The names, each found again in the manufacturers (unknown ones have
    // no id); the manufacturer list is filtered anew when favourites only.
    void SetFavorites(const QStringList& Names);
    const QStringList& Favorites() const { return fFavorites; }
    bool IsFavorite(int32_t ManufacturerID) const { return fFavoriteIds.contains(ManufacturerID); }
    bool IsFavoriteName(const QString& Name) const;
    bool OnlyFavorites() const { return FOnlyFavorites; }
    // Force sets the manufacturer filter up also when the state stays.
    void SetOnlyFavorites(bool Value, bool Force = false);

    // ---- Empty series ----
    bool HideEmptySeries() const { return FHideEmptySeries; }
    // The never visible "Leere Baureihen anzeigen" box changed its state.
    void SetShowAllSeries(bool Checked);
    bool ShowAllSeries() const { return fShowAllSeries; }

    // ---- Of the current rows ----
    const QString& ManufacturerLink() const { return FManufacturerLink; }
    const QString& SeriesLink() const { return FSeriesLink; }
    const QString& SeriesInformation() const { return fSeriesInfo; }
    // The valve list is not empty ("Ok" and "Uebernehmen").
    bool HasValve() const;

    // Told after the current rows, filter states or selectors changed.
    std::function<void()> OnChanged;

private:
    class TLink;
    struct TValveFields {
        const TField *A0 = nullptr, *AlphaWGas = nullptr, *AlphaWLiquid = nullptr,
                     *KAPIGas = nullptr, *KAPILiq = nullptr;
    };
    TValveFields ValveFields(TDataSet& Valve) const;
    // The standard's discharge coefficient of a liquid or a gas; whether the
    // standard is one of the API group that reads the valves' K values.
    static Extended StandardAlpha(TeSIVNorm Norm, bool Liquid);
    static bool UsesKASME(TeSIVNorm Norm);
    void CloneTables();
    void Changed();
    bool Doc() const { return fDocument != nullptr; }
    int32_t Phase() const;
    void ApplyBaseFilter(TYRKClientDataSet* DataSet, const QString& Text, bool Refresh,
                         const TBookmark* Bookmark);
    void SeriesOnFilterRefresh();
    void UpdateHideEmptySeries();
    void ManufacturerRowChanged();
    void SeriesRowChanged();
    void ValveRowChanged();
    void FollowSeries();
    void GetPNMaxValue();
    void ApplyPNFilter();
    void UpdateLinks();
    bool LocateMaterialName(const QString& Name);
    QString MaterialNameOfRow(TDataSet& Row) const;
    void SetOnlyFavoritesState(bool Value);
    bool SameAsDocument(const char* Item, const QString& Text) const;
    QString DocumentText(const char* Item) const;

    TDataModuleSIVDB* fDB;
    TSCMSafetyValves* fDocument = nullptr;
    std::unique_ptr<TYRKClientDataSet> fCDSManufacturer, fCDSSeries, fCDSBase, fCDSSearchBase,
        fCDSMaterial, fCDSMatCross, fCDSSearchMatCross, fCDSDNTable, fCDSPNTable;
    std::unique_ptr<TLink> fManufacturerLink, fSeriesLink, fBaseLink, fMatCrossLink;

    bool fPhaseIsFiltered = false, fHeatingFiltered = false, fCleanServiceFiltered = false,
         fCorrosiveFiltered = false, fA0IsFiltered = false, fPIsFiltered = false,
         fValveTypeFiltered = false, fStandardFiltered = false, fConnectionFiltered = false,
         fMatFiltered = false, fDNFiltered = false, fPRVTypeFiltered = false,
         fBellowsFiltered = false;
    int32_t fStandardKey = -1, fCharKey = -1, fConnectionIndex = 0, fTypeIndex = 0;
    QString fDNText, fMatFilterText;
    QStringList fDNNames, fMaterialNames;
    int32_t fMaterialChoice = -1;
    QString fPNText;

    bool fDoLocateBase = false;
    bool fFormIsGerman = false;
    QString FSeriesLink, FManufacturerLink, fSeriesInfo;
    Extended fRequiredAEff;
    QStringList fSuitableSeriesList, fSuitableMatSeriesList;
    QSet<QString> fSuitableSeriesSet;
    bool FHideEmptySeries = false;
    bool fShowAllSeries = false;
    bool fSeriesRefresh = false;
    bool fSIDUndefined = true;
    int32_t fFilterMatID = -1;
    int32_t OldStandardID = -1;
    Extended fMaxPNValue;
    bool fIsStdPNValue = true;
    QStringList fFavorites;
    QSet<int32_t> fFavoriteIds;
    bool FOnlyFavorites = false;
    tStore fStore;
    // Of CDSBase and fCDSSearchBase, found on first use.
    mutable std::array<TValveFields, 2> fValveFields{};
};
