// The material window: the engineer picks a material by name from the whole
// material database (with a search), from his favourites, kept per kind of
// caller in the settings, or from the materials the caller offers; alias
// names of the focused material on request. OK writes the name into the
// document's material-name item, from which the module derives the rest, and
// records one undo step. Nothing changes before OK.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DateUtils.h"
#include "core/database/UDBInterface.h"
#include "core/substances/FValueDialog.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class TCalcItem;
class TCalcParameter;
class TClientDataSet;
class TDBGridModel;
class TYRKdxBarManager;

class TFormMaterial : public TFormValueDialog {
    Q_OBJECT

public:
    enum tShowTab : uint8_t { stHistory, stDatabase, stAvailable, stNone };
    enum tSearchField : uint8_t { sfNameOrNo, sfName, sfDinNo };
    enum tSearchOption : uint8_t { soBeginsWith, soContains };

    // Text and background of a painted row; Valid false keeps the grid's own.
    struct TRowColours {
        QColor Font;
        QColor Background;
        bool Valid = false;
    };

    TFormMaterial(QWidget* AOwner, teMaterialDialogCaller ACaller);
    ~TFormMaterial() override;

    teMaterialDialogCaller Caller() const { return fCaller; }
    // The items handed over by the opener; each may be nullptr, the window
    // needs the material-name item to change anything.
    void SetMatNameItem(TCalcItem* Value) { FMatNameItem = Value; }
    TCalcItem* MatNameItem() const { return FMatNameItem.data(); }
    void SetMatDINNoItem(TCalcItem* Value) { FMatDINNoItem = Value; }
    TCalcItem* MatDINNoItem() const { return FMatDINNoItem.data(); }
    void SetConditionItem(TCalcItem* Value) { FConditionItem = Value; }
    void SetTMinParameter(TCalcParameter* Value) { FTMin = Value; }
    void SetTMaxParameter(TCalcParameter* Value) { FTMax = Value; }
    // Fills the "Verfuegbar" tab (hidden while the list is empty); tmin and
    // tmax come in base units and are shown in the units of the tmin/tmax
    // parameters.
    void SetAvailableMaterials(const std::vector<tMaterialListItem>& Value);
    const std::vector<tMaterialListItem>& AvailableMaterials() const { return FAvailable; }

    // The base binding, the document's detail level high, the alias table open.
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;

    // ---- tabs ----
    tShowTab ShowTab() const { return fShowTab; }
    // A hidden "Verfuegbar" gives the database tab; the selection goes along.
    void SetShowTab(tShowTab Value);
    bool AvailableHidden() const { return fAvailableHidden; }
    // The starting tab and selection, as when the window is first shown.
    void ActualizeView();

    // ---- the search on the database tab ----
    // The terms of a search text: the whole text for "beginnt mit", the
    // words of the text for "enthaelt".
    static QStringList SearchTerms(tSearchOption Option, const QString& Text);
    // Whether a material passes: every term matches (ignoring case, taken
    // literally) the name, the DIN number or either, at the start or anywhere.
    static bool MatchesSearch(const QString& Name, const QString& DinNo, tSearchField Field,
                              tSearchOption Option, const QStringList& Terms);
    // The search built from the search row, and the one in force.
    QString SearchFilter() const { return fSearchFilter; }
    QString AppliedFilter() const { return fAppliedFilter; }
    // Applies the built search once 0.6 s passed since its last change.
    void SearchTimerTick();
    // Applies the built search now.
    void ApplySearch();
    // The clock of the search, in milliseconds; replaceable for tests.
    void SetClock(std::function<qint64()> Clock) { fClock = std::move(Clock); }

    // ---- selection and favourites ----
    // Name and DIN number of the focused row of the shown tab.
    QString GetSelName() const;
    QString GetSelDinNo() const;
    // Focuses the row of the name on a tab; false when not listed there.
    bool SelectName(tShowTab Tab, const QString& Name);
    bool IsFavourite(const QString& Name) const;
    // The favourite rows as "name|DIN number|collector|valid", by name.
    QStringList Favourites() const;
    int32_t HistoryCount() const { return fHistoryCount; }
    // Limited to 5 ... 50.
    void SetHistoryCount(int32_t Value);
    // Adds the selection (the same name and DIN number replaced, dated now).
    void AddToFavorites();
    void RemoveFromFavorites();
    // Writes the favourites, newest first, and their options; done on close.
    void SaveFavorites();
    // Re-evaluates the actions and OK after a change of the selection.
    void CheckActions();

    // ---- aliases ----
    bool ShowAlias() const { return fShowAlias; }
    void SetShowAlias(bool Value);
    // The alias names of the focused material while shown.
    QStringList AliasNames() const;
    // A double click on an alias: its name is chosen when OK is enabled.
    void ChooseAlias(int Row);

    // OK (also the double click on a row): ignored while OK is disabled.
    void PerformOk();
    // Whatever the result, the favourites are written.
    void done(int Result) override;

    static TRowColours RowColours(const QString& Collector, const QString& Valid, bool Selected);

    QTabWidget* PageControl() const { return FPageControl; }
    QTableView* Grid(tShowTab Tab) const { return Tab < stNone ? FGrids[Tab] : nullptr; }
    QTableView* GridAlias() const { return FGridAlias; }
    QLineEdit* EditSearch() const { return FEditSearch; }
    QComboBox* SearchField() const { return FSearchField; }
    QComboBox* SearchOption() const { return FSearchOption; }
    QSpinBox* SpinCount() const { return FSpinCount; }
    QWidget* PanelOptions() const { return FPanelOptions; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QAction* ActionAdd() const { return FActionAdd; }
    QAction* ActionRemove() const { return FActionRemove; }
    QAction* ActionSettings() const { return FActionSettings; }
    QAction* ActionAlias() const { return FActionAlias; }
    QAction* ActionFilter() const { return FActionFilter; }
    TClientDataSet* History() const { return FHistory.get(); }
    TClientDataSet* Available() const { return FAvailableTable.get(); }
    TClientDataSet* AllMaterials() const { return FAll.get(); }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    QTableView* NewGrid(QWidget* Parent, const char* Name, TDBGridModel* Model, tShowTab Tab);
    void LoadFavorites();
    void SearchChanged();
    void SearchFieldChanged();
    void ApplyFilter(const QString& Filter);
    void MoveAliasPanel();
    void UpdateAlias();
    void RowChanged();
    QString Cell(tShowTab Tab, int Column) const;
    int FocusedRow(tShowTab Tab) const;
    bool FocusedRowValid() const;
    // 1: a user material, 2: a database one, 0: unknown.
    int32_t UserState(const QString& Name) const;

    teMaterialDialogCaller fCaller;
    QPointer<TCalcItem> FMatNameItem;
    QPointer<TCalcItem> FMatDINNoItem;
    QPointer<TCalcItem> FConditionItem;
    QPointer<TCalcParameter> FTMin;
    QPointer<TCalcParameter> FTMax;
    std::vector<tMaterialListItem> FAvailable;

    std::unique_ptr<TClientDataSet> FHistory;
    std::unique_ptr<TClientDataSet> FAvailableTable;
    std::unique_ptr<TClientDataSet> FAll;
    std::unique_ptr<TClientDataSet> FAlias;
    QStringList fFavoriteNames;
    QString fLastUsedName;
    tShowTab fShowTab = stNone;
    bool fAvailableHidden = true;
    bool fShowAlias = false;
    bool fAliasOpen = false;
    // Aliases follow the selection only while no add, remove or close runs.
    bool fAliasFollows = true;
    bool fAliasDoubleClick = false;
    QString fAliasName;
    bool fShown = false;
    int32_t fHistoryCount = 20;
    bool fShowDate = false;

    QString fSearchFilter;
    QString fAppliedFilter;
    QStringList fAppliedTerms;
    tSearchField fAppliedField = sfNameOrNo;
    tSearchOption fAppliedOption = soContains;
    qint64 fSearchChanged = 0;
    std::function<qint64()> fClock;

    QMainWindow* FBarWindow = nullptr;
    TYRKdxBarManager* FBarManager = nullptr;
    QToolBar* FToolBar = nullptr;
    QTabWidget* FPageControl = nullptr;
    QWidget* FPages[stNone] = {};
    QSplitter* FSplitters[stNone] = {};
    QTableView* FGrids[stNone] = {};
    TDBGridModel* FModels[stNone] = {};
    QTableView* FGridAlias = nullptr;
    TDBGridModel* FModelAlias = nullptr;
    QLineEdit* FEditSearch = nullptr;
    QComboBox* FSearchField = nullptr;
    QComboBox* FSearchOption = nullptr;
    QWidget* FPanelOptions = nullptr;
    QSpinBox* FSpinCount = nullptr;
    QCheckBox* FCheckDate = nullptr;
    QTimer* FTimerSearch = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QAction* FActionAdd = nullptr;
    QAction* FActionRemove = nullptr;
    QAction* FActionSettings = nullptr;
    QAction* FActionAlias = nullptr;
    QAction* FActionHelp = nullptr;
    QAction* FActionFilter = nullptr;
};
