// The substance property editor's main window: one substance of the
// process's substance database at a time, its names per language with the
// alias grid, its constants bound to a substance-constant document, its
// author data, the database commands, the language filter and the maker
// mode, with the read-only rules for substances of the outside libraries
// and solutions.
#pragma once

#include "editors/PropertyDbEditor/UDBLanguages.h"
#include "editors/PropertyDbEditor/fProValueTable.h"
#include "editors/frame/FDbEditor.h"

#include <QString>

#include <array>
#include <memory>
#include <cstdint>

class QAction;
class QComboBox;
class QDialog;
class QLineEdit;
class QMenu;
class QTableView;
class QToolBar;
class TAutoAlignGroupBox;
class TCalcMessageContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcSource;
class TClientDataSet;
class TDataModuleCDSSubstance;
class TSCMSubstanceConstants;
class TYRKdxStatusBar;
class TAliasGridModel;
class TFormMainRegression;
class TFormShowFunction;
class TSCMRegression;

// The thirteen property curves with their handler prefixes: X(index, prefix).
#define PDE_CURVES(X)                                                                              \
    X(piRhoL, Betriebsdichte)                                                                      \
    X(piCpL, SpezWaermekapLiq)                                                                     \
    X(piEtaL, DynViskositaet)                                                                      \
    X(piLambdaL, WaermeLeitfaehigkeitLiq)                                                          \
    X(piPv, Siededruck)                                                                            \
    X(piKappaG, IsotropenexponentGas)                                                              \
    X(piCpG, SpezWaermekapGas)                                                                     \
    X(piLambdaG, WaermeLeitfaehigkeitGas)                                                          \
    X(piKappaL, IsotropenexponentLiq)                                                              \
    X(piHL, EnthalpyLiq)                                                                           \
    X(piSL, EntropyLiq)                                                                            \
    X(piSigmaL, SurfaceTension)                                                                    \
    X(piHG, EnthalpyGas)

class TFormPropertyDbEditor : public TFormDbEditor, public TProTableState {
    Q_OBJECT

public:
    explicit TFormPropertyDbEditor(QWidget* AOwner = nullptr);
    ~TFormPropertyDbEditor() override;

    // ---- Entry points ----
    void Initialize(const QString& DBPath, bool Automerge) override;
    // The merge of another substance database is not part of this window
    // yet: an empty folder succeeds, any other fails.
    bool SetImportDatabase(const QString& Value) override;
    void FormFluvonCreate() override;
    bool FormFluvonCloseQuery() override;
    void FormFluvonClose() override;

    // ---- State ----
    const QString& DataBasePath() const { return fDataBasePath; }
    bool DataChanged() const { return fDataChanged; }
    void SetDataChanged(bool Value);
    bool DBChanged() const { return fDBChanged; }
    // Any table of the substances has unsaved changes.
    bool PDBChanged() const;
    bool CdsReadOnly() const { return fCdsReadOnly; }
    bool Initialized() const { return fInitialized; }
    bool FilterLanguages() const { return fFilterLanguages; }
    const QString& FirstName() const { return fFirstName; }
    int32_t SubID() const { return fSubID; }
    int32_t SolInsertSID() const { return fSolInsertSID; }
    bool IsExtAlias() const { return fIsExtAlias; }
    bool IsExtFluid() const { return fIsExtFluid; }
    bool IsSolvant() const { return fIsSolvant; }
    bool IsModifiedByUser() const { return fIsModifiedByUser; }
    const TDBLanguages& DBLanguages() const { return fDBLanguages; }
    // The database language names and lookups use.
    int32_t CurrentLanguageNo() const;
    void SetParKelvo(bool Value) override;
    // The constants module read-only, the substance type and the user flag
    // in the status bar.
    void SetFluidReadOnly(bool Value);
    bool FluidReadOnly() const { return fFluidReadOnly; }

    // The value table dialogs' copy buffer and remembered units are those of
    // the TProTableState base.
    TProTableState& TableState() { return *this; }

    // ---- Loading, showing and saving ----
    bool LoadSubstanceDatabase(bool NoDialog);
    void ShowSubstance(bool Force);
    // Whether the name table stands on a substance the window can show.
    bool HasSubstance() const;
    void UpdateSubstanceFlags();
    // The name selector shows the current name of the name table.
    void SyncNameSelector();
    // Whether the caller may go on; asks to save a changed substance.
    bool QuerySaveSubstanceData(bool WithCancel);
    // The constants of the shown substance into its base record.
    void SaveSubstanceData();
    bool QuerySaveDatabase();
    void UpdateCaptionAndSaveState();
    void ShowDatabaseMode();
    void UpdateActions();

    // ---- Commands ----
    void ActionOpenDatabaseExecute();
    void ActionSaveDatabaseExecute();
    void ActionSaveDatabaseAsExecute();
    void ActionRefreshExecute();
    void ActionDBModeExecute();
    void ActionSearchExecute();
    void ActionInsertDataExecute();
    void ActionCopyExecute();
    void ActionDeleteDataExecute();
    void ActionSaveDataExecute();
    void ActionUndoExecute();
    void ActionPrevExecute();
    void ActionNextExecute();
    void ActionInsertAliasExecute();
    void ActionDeleteAliasExecute();
    void ActionFirstAliasExecute();
    void ActionRenameAliasExecute();
    void ActionLanguageExecute();
    void ActionKelvoModeExecute();
    void ActionLinkExecute();
    void ActionDebugExecute();
    void SetLanguageFilter(bool On);

    // ---- Names ----
    // A name added to the substance in that language; false, after a
    // warning, when the language has that name (letter case ignored).
    bool AddSubstanceName(const QString& Name, int32_t SubstanceID, int32_t LanguageID);
    // "Loesungen bearbeiten": the list of the solutions, modal.
    void ActionEditSolExecute();
    // A new solution with its names through "Neuer Stoff"; InsertSID is its
    // id, -1 when none was created.
    void InsertSolution(int32_t& InsertSID);
    // A copy through "Kopieren" of the solution SourceSID (the shown
    // substance when negative), which is shown first; InsertSID is the id of
    // the copy, -1 when none was made (also when the source has no name the
    // name table shows).
    void CopySolution(int32_t& InsertSID, int32_t SourceSID = -1);
    // Shows the substance of that id as choosing one of its names does;
    // false when the name table shows no name of it.
    bool ShowSubstanceID(int32_t Id);

    // ---- The exchange database ----
    TDataModuleCDSSubstance* MergeDatabase() const { return fMergeDatabase.get(); }
    const QString& MergePath() const { return fMergePath; }
    bool ActionOpenMergeDBExecute();
    void ActionEmptyMergeDBExecute();
    bool ActionSaveMergeDBExecute(bool SaveAs);
    // The shown substance with its names, curves and tables into the
    // exchange database (asking before it replaces one of the same name).
    bool AddSubstanceToMergeDB();
    // A substance of that id, shown or not, into the exchange database.
    bool AddSubstanceToMergeDB(int32_t Id);
    // Merges the exchange database into the open one; Automatic asks nothing
    // and takes only the user records. False when cancelled.
    bool MergeDatabases(bool Automatic);
    // Loads the exchange database from the import folder (Automatic) or a
    // chosen folder and merges it; false when it did not load.
    bool SynchronizeWith(bool Automatic);
    // The exchange commands that need a substance in the exchange database.
    void UpdateMergeActions();

    // Gives every substance a name in each database language that it lacks,
    // the name it has in the fallback language (none without one). False
    // when cancelled; what was added until then stays.
    bool ActionCheckLanguagesExecute();
    // The name dialog of a new substance; whether a name was added.
    bool EnterNewNames(int32_t SubstanceID, const QString& Caption);
    // Moves the name table to a name (as choosing it in the selector does).
    void SelectName(const QString& Name);
    // Selects a row of the alias grid, as a click does.
    void SelectAlias(int Row);
    // The names of the alias grid, in grid order.
    QStringList AliasNames() const;
    // The name of the selected alias; empty without one.
    QString SelectedAlias() const;
    // The name table's cursor moved: navigation and the alias commands.
    void DataSourceNameDataChange();
    void NameChanged();

    // The colours of an alias row (text and background, unselected and
    // selected) and whether it is bold; false for the grid's own colours.
    bool AliasRowColours(int Row, QColor& Text, QColor& Back, QColor& SelText, QColor& SelBack,
                         bool& Bold) const;

    // Shows a dialog of a command modally; its modal result.
    virtual int ExecuteDialog(QDialog& Dialog);

    // ---- Property curves ----
    // The display text of a curve: caption, " - " and short caption.
    QString CurveText(int32_t Pi) const;
    // The property index of the selected entered curve; 0 without one.
    int32_t CurrentCurvePi() const;
    void NewCurve(const QString& Text);
    void ShowCurve(const QString& Text);
    void EditCurve(const QString& Text);
    void DeleteCurve(const QString& Text, bool Ask);
    // Every checked curve inserted, every other one deleted; false when
    // an insert failed (the others are written all the same).
    bool SaveCurves();
    void LoadMeasuredValues();
    void UpdateCurveButtons();
    // The curve bars show while their group is at the high detail level.
    void UpdateCurvePanels();
    void SetSaveCurvesNecessary(bool Value);
    bool SaveCurvesNecessary() const { return fSaveCurvesNecessary; }
    bool MeasuredValuesPending() const { return fUpdateMeasuredValues; }
    bool CurveIsEmpty() const { return fCurveIsEmpty; }
    void StoreRegressionResult(TSCMRegression* Regression, int32_t Index);
    // The close check of the regression window.
    void RegressionBeforeClose(TFormMainRegression* Sender, bool& CanClose);
    // The regression and function windows, shown modally.
    virtual int ExecuteRegression(TFormMainRegression& Window);
    virtual int ExecuteShowFunction(TFormShowFunction& Window);

#define PDE_CURVE_HANDLERS(Pi, Prefix)                                                             \
    void ToolButtonNew##Prefix##Click();                                                           \
    void ToolButtonShow##Prefix##Click();                                                          \
    void ToolButtonEdit##Prefix##Click();                                                          \
    void ToolButtonDelete##Prefix##Click();
    PDE_CURVES(PDE_CURVE_HANDLERS)
#undef PDE_CURVE_HANDLERS

    // The four buttons of a curve's bar ("Neu", "Loeschen", "Anzeigen",
    // "Bearbeiten"); the liquid isentropic exponent has none.
    struct TCurvePanel {
        int32_t Pi = 0;
        QWidget* Bar = nullptr;
        QAction* New = nullptr;
        QAction* Delete = nullptr;
        QAction* Show = nullptr;
        QAction* Edit = nullptr;
    };
    const TCurvePanel* CurvePanel(int32_t Pi) const;
    QList<TCurvePanel> CurvePanels;
    QComboBox* ComboBoxEnteredCurves = nullptr;
    QComboBox* ComboBoxNewCurve = nullptr;
    TAutoAlignGroupBox* GroupCurvesLiq = nullptr;
    TAutoAlignGroupBox* GroupCurvesGas = nullptr;

    TDataModuleCDSSubstance* DM() const { return fDM; }
    TSCMSubstanceConstants* SCMSubstanceConstants1 = nullptr;
    TCalcSource* CalcSource1 = nullptr;

    // ---- Window tables ----
    TClientDataSet* ProNameClone = nullptr;
    TClientDataSet* UnfilteredNamesClone = nullptr;
    TClientDataSet* ProBaseClone = nullptr;
    TClientDataSet* UnfilteredBaseClone = nullptr;

    // ---- Controls ----
    QComboBox* NameSelector = nullptr;
    QTableView* cxGridAlias = nullptr;
    TAliasGridModel* AliasModel = nullptr;
    TAutoAlignGroupBox* GroupConstants = nullptr;
    TAutoAlignGroupBox* GroupAuthors = nullptr;
    QLineEdit* EditCollector = nullptr;
    TYRKdxStatusBar* StatusBar1 = nullptr;
    QWidget* BarAlias = nullptr;
    QToolBar* BarMain = nullptr;
    QMenu* PopupMenuAlias = nullptr;

    QAction* ActionDBMode = nullptr;
    QAction* ActionRefresh = nullptr;
    QAction* ActionOpenDatabase = nullptr;
    QAction* ActionSaveDatabase = nullptr;
    QAction* ActionSaveDatabaseAs = nullptr;
    QAction* ActionSynchronizeDB = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionSearch = nullptr;
    QAction* ActionInsertData = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionDeleteData = nullptr;
    QAction* ActionSaveData = nullptr;
    QAction* ActionEditSol = nullptr;
    QAction* ActionUndo = nullptr;
    QAction* ActionPrev = nullptr;
    QAction* ActionNext = nullptr;
    QAction* ActionInsertAlias = nullptr;
    QAction* ActionDeleteAlias = nullptr;
    QAction* ActionFirstAlias = nullptr;
    QAction* ActionRenameAlias = nullptr;
    QAction* ActionLanguage = nullptr;
    QAction* ActionLanguageFilter = nullptr;
    QAction* ActionCheckLanguages = nullptr;
    QAction* ActionOptions = nullptr;
    QAction* ActionKelvoMode = nullptr;
    QAction* ActionLink = nullptr;
    QAction* ActionDebug = nullptr;
    QAction* ActionOpenMergeDB = nullptr;
    QAction* ActionEmptyMergeDB = nullptr;
    QAction* ActionSaveMergeDB = nullptr;
    QAction* ActionSaveAsMergeDB = nullptr;
    QAction* ActionAddSubstanceToMergeDB = nullptr;
    QAction* ActionMerge = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionInfo = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateActions();
    void CreateLayout();
    void BuildConstantControls();
    void BuildCurveGroups();
    // The entered and free lists anew from the constants module.
    void FillCurveLists();
    void CreateClones();
    void AttachClones();
    void SetStatusText(int Panel, const QString& Text);
    void CalcSource1AfterCalculate();
    void CheckCasNumber(const QString& OldCasNo);
    // The selector's list anew from the name table.
    void FillNameSelector();
    void RefreshAliasGrid();
    // The author name of a record written now: the maker's company name
    // for collector "F", else the user's name.
    QString AuthorName() const;
    bool LocateName(const QString& Name);
    void LocateSubstance(int32_t Id);
    void MovePROBaseToShown(bool& Moved);
    void WriteLast();
    void RemoveMasterLink();
    void RestoreMasterLink();
    // FirstNameId: the first name id, when the caller counts them.
    void InsertFromMergeDatabase(int32_t Id, bool WithNames, int32_t FirstNameId = -1);

    TDataModuleCDSSubstance* fDM;
    TCalcMessageContainer* fMessages = nullptr;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    TDBLanguages fDBLanguages;
    QString fDataBasePath;
    QString fImportDatabase;
    QString fMergePath;
    std::unique_ptr<TDataModuleCDSSubstance> fMergeDatabase;
    QString fFirstName;
    bool fInitialized = false;
    bool fDataChanged = false;
    bool fDBChanged = false;
    bool fUpdateMeasuredValues = false;
    bool fSaveCurvesNecessary = false;
    bool fFilterLanguages = true;
    bool fCopyMode = false;
    bool fIsExtAlias = false;
    bool fIsExtFluid = false;
    bool fIsSolvant = false;
    bool fIsModifiedByUser = false;
    bool fCdsReadOnly = false;
    bool fFluidReadOnly = false;
    bool fAutomatic = false;
    bool fInsertSolution = false;
    bool FChangingDBMode = false;
    bool fInAfterCalculate = false;
    bool fFillingSelector = false;
    bool fCurveIsEmpty = false;
    int32_t fSubID = -1;
    int32_t fStartSubID = 0;
    int32_t fSolInsertSID = -1;
    std::array<int, 3> fSavePoints{};
};
