// The medium selection dialog: the user names the medium of a calculation
// and its CAS number; OK records the choice as one undo step, any other close
// returns the document to its state before the dialog. Pages: favourites,
// pure substances, mixture methods, solutions and the substances of the
// thermodynamic library; which of them are offered follows the caller.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/substances/FValueDialog.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>

#include <functional>

class QAction;
class QCommandLinkButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TCalcItem;
class TCalcNumContainer;

class TFormSubstances : public TFormValueDialog {
    Q_OBJECT

public:
    enum tShowTab { stHistory, stDatabase, stMixture, stSolutions, stThermo, stNone };
    enum tSearchField { sfName, sfFormula, sfCasNo };
    enum tSearchOption { soBeginsWith, soContains };

    // One favourite.
    struct TFavourite {
        QString SubstanceName;
        QString Formula;
        QString CasNo;
        QDateTime Date;
        QString Collector;
        bool Valid = true;
        bool Default = false;
    };

    // Font and background of a painted list row.
    struct TRowColours {
        QColor Font;
        QColor Background;
        bool Valid = false; // false: the grid's own colours
    };

    TFormSubstances(QWidget* AOwner, teSubstanceDialogCaller ACaller);
    ~TFormSubstances() override;

    // The fields of the medium's name and CAS number; the opener names their items.
    TCalcNumContainer* CalcNumContainerName = nullptr;
    TCalcNumContainer* CalcNumContainerCasNo = nullptr;

    // With a source: binds the dialog to the document; without one the
    // dialog chooses a name only (name mode).
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;

    teSubstanceDialogCaller Caller() const { return fCaller; }
    bool OnlyRUB() const { return FOnlyRUB; }
    void SetOnlyRUB(bool Value);
    bool ShowPulp() const { return fShowPulp; }
    void SetShowPulp(bool Value);
    bool ShowGERG() const { return FShowGERG; }
    void SetShowGERG(bool Value);
    bool ShowAGA() const { return FShowAGA; }
    void SetShowAGA(bool Value);
    // The substances of these kinds are not offered (air for a medium that
    // must be a liquid); set before InitCalcComponents.
    void SetForbiddenSubstanceTypes(teForbiddenSubstanceTypes Value) { FForbidden = Value; }
    bool ShowGasMix() const { return FShowGasMix; }
    void SetShowGasMix(bool Value);
    bool ShowLiqMix() const { return FShowLiqMix; }
    void SetShowLiqMix(bool Value);
    bool HideSol() const { return FHideSol; }
    void SetHideSol(bool Value);
    bool HideDatabase() const { return FHideDatabase; }
    void SetHideDatabase(bool Value);
    bool HideRUB() const { return FHideRUB; }
    void SetHideRUB(bool Value);
    // Hidden by the caller or because no mixture method is offered.
    bool HideMixtures() const;
    void SetHideMixtures(bool Value);
    bool HideDefaultEntries() const { return FHideDefaultEntries; }
    void SetHideDefaultEntries(bool Value);
    // The name chosen at OK.
    QString FluidName() const { return fFluidName; }

    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QTabWidget* PageControl() const { return PageControl1; }
    QLineEdit* EditFilter() const { return FEditFilter; }
    QComboBox* SearchField() const { return FSearchField; }
    QComboBox* SearchOptions() const { return FSearchOptions; }
    QAction* ActionAGA8() const { return FActionAGA8; }
    QAction* ActionAlias() const { return FActionAlias; }
    QAction* ActionFilterExtSubstances() const { return FActionFilterExtSubstances; }
    // The names of the selected substance in every language, while shown.
    QStringList AliasNames() const;
    // Chooses an alias name of the list (double click) and performs OK.
    void ChooseAlias(int Row);
    QAction* ActionInsertInHistory() const { return FActionInsertInHistory; }
    QAction* ActionDeleteFromHistory() const { return FActionDeleteFromHistory; }

    // The page shown, and switching to one (hidden pages are replaced).
    tShowTab ShowTab() const { return fShowTab; }
    void SetShowTab(tShowTab Value);
    bool PageVisible(tShowTab Tab) const;
    // The context help of the window: 11, 14 on the mixtures page.
    int32_t HelpContextOfPage() const;

    // The search on the pure substances.
    static QString BuildSearchFilter(tSearchField Field, tSearchOption Option,
                                     const QString& Text);
    // The filter built from the search row, applied by the timer.
    QString SearchFilter() const { return fSearchFilter; }
    // The filter in force on the pure substances.
    QString AppliedFilter() const { return fAppliedFilter; }
    // Applies the built filter once 0.6 s passed since the last change.
    void SearchTimerTick();
    // The clock of the search, in milliseconds; replaceable for tests.
    void SetClock(std::function<qint64()> Clock) { fClock = std::move(Clock); }

    // The selection of the current page.
    QString GetSelName() const;
    QString GetSelFormula() const;
    QString GetSelCasNo() const;
    // Whether the name is among the favourites.
    bool IsFavourite(const QString& Name) const;
    // Selects the row of the name on the current page, when listed.
    void SelectName(const QString& Name);
    // Selects a favourite by its row (the favourites page).
    void SelectFavourite(int Row);
    // Whether a substance may be chosen here.
    bool AcceptFluid(const QString& Name, const QString& CasNo) const;
    // Re-evaluates the actions and OK after a selection change.
    void CheckActions();

    // The built-in default favourites; none are shipped.
    QList<TFavourite> DefaultHistory;
    // Marks the default favourites that are listed and adds the others.
    void AddDefaultEntries();
    // Favourites, newest first.
    const QList<TFavourite>& Favourites() const { return fFavourites; }
    int32_t HistoryCount() const { return fHistoryCount; }
    // Limited to 5 ... 50.
    void SetHistoryCount(int32_t Value);
    void InsertInHistory(const QString& Name, const QString& Formula, const QString& CasNo,
                         const QString& Collector);
    // Removes a favourite; default entries stay and a message says so.
    void DeleteFromHistory(int Row);
    // Writes the favourites and their options; done when the window closes.
    void SaveHistory();

    // The colours of a list row.
    static TRowColours RowColours(teSubstanceType Type, const QString& Collector, bool Selected,
                                  bool Disabled, tShowTab Page, bool OnlyRUB);

    // OK (also the double click in a list): ignored while OK is disabled.
    void PerformOk();
    // OK records the choice; every other result restores the snapshot.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreatePages();
    void CreateOptionsPanel(QWidget* Page);
    void UpdateAlias();
    void MoveAliasPanel();
    QWidget* CreateListPage(QWidget*& List);
    void ChooseMixture(const QString& SpecialName);
    void LoadHistory();
    void RefreshHistoryList();
    void UpdatePageVisibility();
    void SearchTextChanged();
    void ApplyFilter(const QString& Filter);
    // The database's pure substances that pass Filter, into the list.
    void ListDatabaseSubstances(const QString& Filter);
    void ActualizeView();
    bool PageHidden(tShowTab Tab) const;

    teSubstanceDialogCaller fCaller;
    QPointer<TCalcItem> fFluidCalcItem;
    QPointer<TCalcItem> fCasNoCalcItem;
    tShowTab fShowTab = stNone;
    QString fLastUsedName;
    QString fSearchFilter;
    QString fAppliedFilter;
    qint64 fSearchFilterChanged = 0;
    bool FShowOnlyExtSubstances = false;
    bool FHideDatabase = false;
    bool FHideRUB = false;
    bool FHideMixtures = false;
    bool FHideDefaultEntries = false;
    bool fUseName = false;
    bool fShowPulp = true;
    QString fFluidName;
    bool FOnlyRUB = false;
    bool FHideSol = false;
    bool FShowGERG = true;
    bool FShowAGA = true;
    teForbiddenSubstanceTypes FForbidden;
    bool FShowGasMix = true;
    bool FShowLiqMix = true;
    bool fUseDefaults = true;
    bool fShowDateColumn = false;
    int32_t fHistoryCount = 20;
    // The special name of the mixture method last pressed.
    QString fMixtureSelection;
    QList<TFavourite> fFavourites;
    int fFavouriteRow = -1;
    std::function<qint64()> fClock;

    QTabWidget* PageControl1 = nullptr;
    QWidget* FPages[stNone] = {};
    QWidget* FLists[stNone] = {};
    QLineEdit* FEditFilter = nullptr;
    QComboBox* FSearchField = nullptr;
    QComboBox* FSearchOptions = nullptr;
    QTimer* FTimerSearch = nullptr;
    QCommandLinkButton* FLinks[5] = {};
    QAction* FLinkActions[5] = {};
    QAction* FActionInsertInHistory = nullptr;
    QAction* FActionDeleteFromHistory = nullptr;
    QAction* FActionAGA8 = nullptr;
    QAction* FActionOptions = nullptr;
    QAction* FActionAlias = nullptr;
    QAction* FActionFilterExtSubstances = nullptr;
    QAction* FActionHelp = nullptr;
    class QListWidget* FAliasList = nullptr;
    class TClientDataSet* ClientDataSetAlias = nullptr;
    QString fAliasFilter;
    // The database's filter of its names (their language) when the lists were
    // filled: every search of the names keeps to it.
    QString fNamesFilter;
    QString fAliasName;
    bool fShowAlias = false;
    bool fEnableAlias = false;
    QWidget* FPanelOptions = nullptr;
    class QSpinBox* FSpinCount = nullptr;
    class QCheckBox* FCheckDate = nullptr;
    class QCheckBox* FCheckDefaults = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    class TClientDataSet* ClientDataSetSubstances = nullptr;
    class TClientDataSet* ClientDataSetFormulas = nullptr;
    // Formula, CAS number and collector of each substance of the base table.
    struct TBaseRecord {
        QString Formula, CasNo, Collector;
    };
    QHash<int, TBaseRecord> fBaseRecords;
    // The pure substances of the property libraries (name, formula, CAS
    // number): offered among the pure substances also where the substance
    // database lists none of them.
    QList<QStringList> fLibrarySubstances;
    // Set by the caller's situation, on top of what the opener offers.
    bool fMixturesOfLibraryOnly = false;
    bool fNaturalGasUnavailable = false;
};
