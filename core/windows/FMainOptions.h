// The program options dialog "Programmoptionen": edits a working copy of the
// program options page by page (dialog settings, PDF, defaults of new
// calculations, folders, file associations, templates, control valves, flow
// elements, actuated valves, thermodynamics). The callers take the copy over
// after OK (GetOptions) and save it.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/print/FOptionsDlg.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCalcListSwitch;
class TCalcMessageContainer;
class TCalcNumContainer;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcSource;
class TFQNumEdit;
class TInputParameter;
class TMainOptions;
class TModifyParameter;

// The pages of the dialog; psPageFormat has no sheet here.
enum teOptionPages : uint8_t {
    psDialogSettings,
    psSchemes,
    psTemplates,
    psFileExtensions,
    psPageFormat,
    psDatabase,
    psThermodyn,
    psControlValves,
    psPDFSettings,
    psActValve,
    psFlowMeters
};
namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<teOptionPages> = psFlowMeters + 1;
} // namespace BasicDecl
using tPageSet = TEnumSet<teOptionPages>;

// Whether all, none or some of the databases with a server variant are on the server.
enum teAllSQLOnline : uint8_t { sqlAll, sqlNone, sqlSome };

namespace FMainOptions {

// The standard conditions of new calculations: the condition, the reference
// temperature and pressure it gives (looked up, or typed for a user
// condition) and the ambient pressure.
class TCalcModuleDummy : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(TModifyParameter* TN0 READ TN0 WRITE SetTN0)
    Q_PROPERTY(TModifyParameter* PN0 READ PN0 WRITE SetPN0)
    Q_PROPERTY(TInputParameter* PEnv READ PEnv WRITE SetPEnv)

public:
    explicit TCalcModuleDummy(QObject* AOwner = nullptr);
    ~TCalcModuleDummy() override;

    void Calculate() override;
    // A new condition looks its values up at once.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    TCalcListSwitch* StandardConditions() const { return fStandardConditions; }
    TModifyParameter* TN0() const { return FTN0; }
    TModifyParameter* PN0() const { return FPN0; }
    TInputParameter* PEnv() const { return FPEnv; }
    // The items are the module's own; the setters make them editable items.
    void SetStandardConditions(TCalcListSwitch* Value) { fStandardConditions = Value; }
    void SetTN0(TModifyParameter* Value) { FTN0 = Value; }
    void SetPN0(TModifyParameter* Value) { FPN0 = Value; }
    void SetPEnv(TInputParameter* Value) { FPEnv = Value; }

private:
    TCalcListSwitch* fStandardConditions;
    TModifyParameter* FTN0;
    TModifyParameter* FPN0;
    TInputParameter* FPEnv;
    bool fCalculating = false;
};

} // namespace FMainOptions

class TFormMainOptions : public TFormOptionsDlg {
    Q_OBJECT

public:
    explicit TFormMainOptions(QWidget* AOwner = nullptr);
    ~TFormMainOptions() override;

    // Copies Value into the working copy and shows it.
    void SetOptions(const TMainOptions* Value);
    // Collects every control into the working copy and returns it.
    TMainOptions* GetOptions();
    // The working copy as it stands (nothing collected).
    TMainOptions* Options() const { return FOptions.get(); }
    // Shows Options in the controls.
    void ApplyOptions(TMainOptions* Options);

    const tPageSet& HiddenPages() const { return fHiddenPages; }
    // Pages the caller hides; their defaults are reset each time the
    // options are collected.
    void SetHiddenPages(const tPageSet& Value);
    const tPageSet& RestrictedPages() const { return fRestrictedPages; }
    // Pages the hosted-deployment configuration hides.
    void SetRestrictedPages(const tPageSet& Value);
    bool ShowOldFileWarning() const;
    void SetShowOldFileWarning(bool Value);
    bool ShowPDFLock() const;
    void SetShowPDFLock(bool Value);
    bool ShowOnlyOneADS() const;
    void SetShowOnlyOneADS(bool Value);
    bool ShowOnlyDefaultPath() const { return FShowOnlyDefaultPath; }
    void SetShowOnlyDefaultPath(bool Value);
    const QString& ProgramName() const { return fProgramName; }
    void SetProgramName(const QString& Value);

    // The sheet of a page; nullptr for psPageFormat.
    QWidget* PageSheet(teOptionPages Page) const;
    FMainOptions::TCalcModuleDummy* CMTemplate() const { return fCMTemplate; }

    // "Standard" on the active sheet, after the question.
    void ButtonStandardClick();
    // "Reparieren" / "Freigeben": the association tools of the program folder.
    void ActionRepairExecute();
    void ActionReleaseExecute();
    // "Erweitert...": the per-database folders dialog.
    void ButtonAdvancedClick();
    // "ODCF-Einstellungen...": the stored defaults of the correction factors.
    void ButtonODCFClick();
    // A colour button of the colour rows.
    void ColorButtonClick(QPushButton* Button);
    // The choose and reset buttons of a folder group (0 to 4: public
    // templates, info templates, info images, REFPROP, default databases).
    void ChooseFolder(int32_t Group);
    void ResetFolder(int32_t Group);
    // Leaving a folder combo.
    void FolderComboExit(int32_t Group);
    // "Schema:" of the single additional-data scheme, the selected entry of
    // the per-calculation list, the unit and digit schemes, the selected
    // entry of the template list.
    void ChooseAddDataScheme();
    void ChooseAddDataSchemeOfEntry();
    void ChooseUnitScheme(bool Digits);
    void ChooseTemplateOfEntry();
    void DeleteTemplateOfEntry();
    // Marks the folder groups by the global faulty and substituted folders.
    void SetLabelColors();

    // ---- Hooks (tests and callers) ----
    // Runs the dialog's own dialogs (colour, template selection, folders,
    // correction factors) in place of their modal loop.
    std::function<int(QDialog& Dialog)> OnExecDialog;
    // The folder choice of a group in place of the folder dialog.
    std::function<bool(QString& Path, const QString& Title)> OnChooseFolder;
    // Reloading all databases after OK (the module window's loading).
    std::function<bool()> OnLoadDataBases;
    // The hosted-deployment switches in place of the configuration.
    struct TConfigurationHook {
        std::function<bool()> UseGlobalRestrictions;
        // True, with Value, when the restriction is configured.
        std::function<bool(TECustomRestrictions Restriction, bool& Value)> Restriction;
        std::function<bool()> UseLimitedModules;
        std::function<bool(TECalcKind Kind)> ActiveModule;
    };
    static void SetConfigurationHook(TConfigurationHook Hook);
    // The folder the association tools and defaults come from; the
    // program's folder when empty.
    static void SetProgramFolderOverride(const QString& Folder);
    // The translated texts of the standard-condition list.
    static QStringList StandardConditionTexts();

    // ---- Controls ----
    // Dialog settings.
    struct TColorRow {
        QLineEdit* Sample = nullptr;
        QLabel* Label = nullptr;
        QCheckBox* Want = nullptr;
        QPushButton* TextButton = nullptr;
        QPushButton* BgButton = nullptr;
    };
    std::array<TColorRow, 7> ColorRows;
    QGroupBox* GroupColors = nullptr;
    QComboBox* ComboExpStep = nullptr;
    QCheckBox* CheckBoldUnits = nullptr;
    QCheckBox* CheckShowAddDatas = nullptr;
    QCheckBox* CheckHideAddDatas = nullptr;
    QCheckBox* CheckDefaultToolBars = nullptr;
    QCheckBox* CheckShowRecentItemsFirst = nullptr;
    TFQNumEdit* EditFileHistoryCount = nullptr;
    TFQNumEdit* EditUndoCount = nullptr;
    TFQNumEdit* EditRecentUnitCount = nullptr;
    TFQNumEdit* EditMessagesCount = nullptr;
    QCheckBox* CheckOldFileWarning = nullptr;
    QComboBox* ComboScrollMouseMode = nullptr;
    QCheckBox* CheckResetUserSettings = nullptr;
    // PDF.
    QGroupBox* GroupPDFSecurity = nullptr;
    QCheckBox* CheckPDFLock = nullptr;
    QComboBox* ComboPreviewPrinter = nullptr;
    QComboBox* ComboExportPrinter = nullptr;
    // The printer of printouts without dialog; entry 0 the desktop's default.
    QComboBox* ComboPrintPrinter = nullptr;
    // Defaults of new calculations.
    QCheckBox* CheckOnlyOneADS = nullptr;
    QWidget* PanelOnlyOneADS = nullptr;
    QStackedWidget* PagesADS = nullptr;
    QLineEdit* EditADScheme = nullptr;
    QToolButton* ButtonADScheme = nullptr;
    QTreeWidget* ListADS = nullptr;
    QPushButton* ButtonEditADS = nullptr;
    QLineEdit* EditUnitScheme = nullptr;
    QLineEdit* EditSigniScheme = nullptr;
    QComboBox* ComboPreferredStandard = nullptr;
    QComboBox* ComboPreferredPipeClass = nullptr;
    TCalcNumContainer* FieldStandardConditions = nullptr;
    TCalcNumContainer* FieldTN0 = nullptr;
    TCalcNumContainer* FieldPN0 = nullptr;
    TCalcNumContainer* FieldPEnv = nullptr;
    // Folders: public templates, info templates, info images, REFPROP,
    // default databases.
    struct TFolderGroup {
        QGroupBox* Group = nullptr;
        QComboBox* Combo = nullptr;
        QToolButton* Choose = nullptr;
        QToolButton* Reset = nullptr;
    };
    std::array<TFolderGroup, 5> FolderGroups;
    QLabel* LabelDefaultDB = nullptr;
    QCheckBox* CheckUseDefaultDBPath = nullptr;
    QPushButton* ButtonAdvanced = nullptr;
    QWidget* PanelSQL = nullptr;
    // File associations.
    QListWidget* ListFileExt = nullptr;
    QPushButton* ButtonRepair = nullptr;
    QPushButton* ButtonRelease = nullptr;
    // Templates.
    QTreeWidget* ListTemplates = nullptr;
    QPushButton* ButtonEditTemplate = nullptr;
    // Control valves, flow elements, actuated valves, thermodynamics.
    TFQNumEdit* EditCvFlowReserve = nullptr;
    QGroupBox* GroupCvNew = nullptr;
    QCheckBox* CheckCvRecommendChar = nullptr;
    QCheckBox* CheckCvOptimization = nullptr;
    QCheckBox* CheckCvNoiseAnalysis = nullptr;
    QCheckBox* CheckFMInterpolateSL = nullptr;
    QPushButton* ButtonODCF = nullptr;
    QComboBox* ComboUseRefProp = nullptr;
    QTreeWidget* ListMethods = nullptr;
    QPushButton* ButtonStandard = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    // Leaving a folder combo, clicking a scheme edit.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // OK and Cancel ask first where they must; the dialog may stay open.
    void done(int Result) override;

private:
    struct TListEntry;
    void BuildDialogSettings(QWidget* Sheet);
    void BuildPDFSettings(QWidget* Sheet);
    void BuildSchemes(QWidget* Sheet);
    void BuildDatabase(QWidget* Sheet);
    void BuildFileExtensions(QWidget* Sheet);
    void BuildTemplates(QWidget* Sheet);
    void BuildControlValves(QWidget* Sheet);
    void BuildFlowMeters(QWidget* Sheet);
    void BuildActValve(QWidget* Sheet);
    void BuildThermodyn(QWidget* Sheet);
    void FillCalcLists();
    void FillPrinterLists();
    void FillFileExtList();
    void RefreshPDFLock();
    void RefreshCvPage();
    void RefreshADSEntry(int32_t Index);
    void RefreshTemplateEntry(int32_t Index);
    void RefreshListButtons();
    void RebuildFolderCombos();
    void SetUseDefaultDBPath(bool Value);
    void SetUseSQLDB(bool Value);
    void SetColorSample(int32_t Row);
    void RunAssociationTool(const QString& Tool, const QString& Argument);
    QString FolderOf(int32_t Group) const;
    void SetFolderOf(int32_t Group, const QString& Value);
    QString PrinterOf(const QComboBox* Combo) const;
    void SelectPrinter(QComboBox* Combo, const QString& Name);
    int ExecDialog(QDialog& Dialog);
    void ResetHiddenDefaults();

    bool FUseSQLDB = false;
    bool fUseDefaultDBPath = false;
    bool FShowOnlyDefaultPath = false;
    std::unique_ptr<TMainOptions> FOptions;
    FMainOptions::TCalcModuleDummy* fCMTemplate = nullptr;
    QString fProgramName;
    tPageSet fHiddenPages;
    tPageSet fRestrictedPages;
    std::array<QWidget*, BasicDecl::cEnumCount<teOptionPages>> fSheets{};
    TCalcSource* fCalcSource = nullptr;
    TCalcMessageContainer* fMessages = nullptr;
    TCalcNumContParam* fFieldParam = nullptr;
    TCalcNumContAllign* fFieldAlign = nullptr;
    std::vector<std::unique_ptr<TListEntry>> fADSEntries;
    std::vector<std::unique_ptr<TListEntry>> fTemplateEntries;
    // Colours of the rows as shown: background and text of each.
    std::array<int32_t, 7> fBgColors{};
    std::array<int32_t, 7> fTxColors{};
    bool fApplying = false;
};
