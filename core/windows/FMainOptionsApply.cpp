// The program options dialog: what its controls show and collect, the
// folders, colours, printers, file associations, lists of defaults, the
// pages the configuration hides, and closing.
#include "core/windows/FMainOptions.h"

#include "base/controls/NumEdit.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/FEditDBPathes.h"
#include "core/document/Paths.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/FEditODCOptions.h"
#include "core/print/FSelectCalcTemp.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/UTemplates.h"
#include "core/substances/dmRefProp.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FMainOptionsSupport.h"
#include "core/windows/UFileAssociations.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

using namespace FMainOptionsSupport;

// Reduces every outcome to yes or no: a null object, a library that is not initialised and an
// exception from either call all answer false, so callers need no handling of their own.
bool FMainOptionsSupport::RefPropInitialised() {
    try {
        TRefprop* refprop = dmRefProp::Refprop();
        return refprop && refprop->GetDLLInitialized();
    } catch (...) {
        return false;
    }
}


namespace {

// The static is built on first use and returned by reference, so SetConfigurationHook replaces it
// in place. Each function below tests the one hook member it needs before calling it, so a partly
// filled hook answers some questions and leaves the rest to the configuration.
TFormMainOptions::TConfigurationHook& ConfigHook() {
    static TFormMainOptions::TConfigurationHook hook;
    return hook;
}

QString& ProgramFolderOverride() {
    static QString folder;
    return folder;
}

// An empty override stands for no override; the folder of the executable then counts.
// RunAssociationTool looks for its tools here.
QString ProgramFolder() {
    return ProgramFolderOverride().isEmpty() ? Paths::GetExePath() : ProgramFolderOverride();
}

// The order is hook, then configuration, then false. An exception while the configuration is read
// counts as no global restrictions, and showEvent then leaves out its whole restriction block.
bool UsesGlobalRestrictions() {
    if (ConfigHook().UseGlobalRestrictions) return ConfigHook().UseGlobalRestrictions();
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().UseGlobalRestrictions();
    } catch (...) {
        return false;
    }
}

// True, with Value, when the restriction is configured.
bool ConfiguredRestriction(TECustomRestrictions Restriction, bool& Value) {
    // The return value says whether a setting exists, and Value says what it is. Callers look at
    // Value only after true, since nothing here fills it when the configuration throws.
    if (ConfigHook().Restriction) return ConfigHook().Restriction(Restriction, Value);
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(Restriction,
                                                                                     Value);
    } catch (...) {
        return false;
    }
}

// Allowed unless configured and false.
bool Allowed(TECustomRestrictions Restriction) {
    bool value = true;
    // The order of the operands matters: the call on the left has filled value by the time the
    // right side reads it. Configured true gives true, configured false gives false, and not
    // configured gives true.
    return !ConfiguredRestriction(Restriction, value) || value;
}

// When the configuration cannot be read, modules count as not limited, so no module is dropped
// from the lists or pages for that reason.
bool LimitsModules() {
    if (ConfigHook().UseLimitedModules) return ConfigHook().UseLimitedModules();
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().UseLimitedModules();
    } catch (...) {
        return false;
    }
}

// The fallback here is true, not false as in the functions above, because the question is put the
// other way round. In each case a configuration that fails leaves the dialog unrestricted.
bool ModuleActive(TECalcKind Kind) {
    if (ConfigHook().ActiveModule) return ConfigHook().ActiveModule(Kind);
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().ActivateModule(Kind);
    } catch (...) {
        return true;
    }
}

// The pages with their restriction; psPageFormat has none.
struct TPageRestriction {
    teOptionPages Page;
    TECustomRestrictions Restriction;
};
// showEvent walks this table, so a page without an entry is not reached by the configured page
// restrictions.
constexpr TPageRestriction cPageRestrictions[] = {
    {psDialogSettings, crsProgramOptions_PageDialogSettings},
    {psSchemes, crsProgramOptions_PageSchemes},
    {psTemplates, crsProgramOptions_PageTemplates},
    {psFileExtensions, crsProgramOptions_PageFileExtensions},
    {psDatabase, crsProgramOptions_PageDatabase},
    {psThermodyn, crsProgramOptions_PageThermodyn},
    {psControlValves, crsProgramOptions_PageControlValves},
    {psPDFSettings, crsProgramOptions_PagePDFSettings},
    {psActValve, crsProgramOptions_PageActValve},
    {psFlowMeters, crsProgramOptions_FlowMeters},
};

// The colour options of the rows: background and text.
struct TColorAccess {
    // Member function pointers let ApplyOptions and GetOptions handle the rows in one loop, on
    // whichever options object they are applied to.
    TColor (TMainOptions::*GetBg)() const;
    void (TMainOptions::*SetBg)(TColor);
    TColor (TMainOptions::*GetTx)() const;
    void (TMainOptions::*SetTx)(TColor);
};
// The position in the table is the row number used for ColorRows, fBgColors and fTxColors, so the
// order here must match the rows of the dialog. Rows 5 and 6, important and missing, are the ones
// whose Want box is stored as an option.
constexpr TColorAccess cColorAccess[7] = {
    {&TMainOptions::EditBgColorNormal, &TMainOptions::SetEditBgColorNormal,
     &TMainOptions::EditTxColorNormal, &TMainOptions::SetEditTxColorNormal},
    {&TMainOptions::EditBgColorFocus, &TMainOptions::SetEditBgColorFocus,
     &TMainOptions::EditTxColorFocus, &TMainOptions::SetEditTxColorFocus},
    {&TMainOptions::EditBgColorCalc, &TMainOptions::SetEditBgColorCalc,
     &TMainOptions::EditTxColorCalc, &TMainOptions::SetEditTxColorCalc},
    {&TMainOptions::EditBgColorCalcFocus, &TMainOptions::SetEditBgColorCalcFocus,
     &TMainOptions::EditTxColorCalcFocus, &TMainOptions::SetEditTxColorCalcFocus},
    {&TMainOptions::EditBgColorDisabled, &TMainOptions::SetEditBgColorDisabled,
     &TMainOptions::EditTxColorDisabled, &TMainOptions::SetEditTxColorDisabled},
    {&TMainOptions::EditBgColorImportant, &TMainOptions::SetEditBgColorImportant,
     &TMainOptions::EditTxColorImportant, &TMainOptions::SetEditTxColorImportant},
    {&TMainOptions::EditBgColorMissing, &TMainOptions::SetEditBgColorMissing,
     &TMainOptions::EditTxColorMissing, &TMainOptions::SetEditTxColorMissing},
};

// The twelve database folders that the dialog copies as they stand.
constexpr TEDataFolder cDatabaseFolders[] = {
    fPropertiesDB, fMaterialsDB,  fControlValvesDB, fSafetyValvesDB, fRuptureDiscDB, fZetaValuesDB,
    fFlowMeterDB,  fPumpMotorDB,  fOverflowDB,      fAVValvesDB,     fAVActuatorsDB, fAVEActuatorsDB};

// Copies folder by folder through the stored paths. The default database folder and the four
// template, image and RefProp folders are not in the list and stay as they are in Target.
void CopyDatabaseFolders(TMainOptions& Target, const TMainOptions& Source) {
    for (TEDataFolder f : cDatabaseFolders)
        Target.SetStoredDBPath(f, Source.StoredDBPath(f));
}

// Turns the content of a number field into an integer within the field's own limits. With limits 1
// and 20, an entry of 20.7 rounds to 21 and is then cut to 20; an entry without a value gives 1.
// Under the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int32_t Rounded(const TFQNumEdit* Edit) {
    const Extended v = Edit->Value();
    if (!MathUtil::IsAvail(v)) return int32_t(Edit->MinValue());
    const Extended r = std::clamp(std::nearbyint(v), Edit->MinValue(), Edit->MaxValue());
    return int32_t(r);
}

// The readable form of an identifier with scope: name and translated scope.
QString Readable(TMainOptions* Options, const QString& Ident, TEFQTemplateKind Kind,
                 TEEmptyIdentMarker Empty) {
    TTempData data(Options);
    data.Clear().SetKind(Kind).SetIdentMarkerInt(Ident);
    return data.IdentMarkerLang(Empty);
}

// The identifier part of "Name:scope".
QString IdentPart(const QString& IdentMarker) {
    // The last colon is the one that counts, so a name may contain colons itself: "a:b:public"
    // gives "a:b". A bare ":public" gives an empty text, which is how the callers recognise that
    // no template is set even though a scope is present.
    const int colon = IdentMarker.lastIndexOf(u':');
    return colon < 0 ? IdentMarker : IdentMarker.left(colon);
}

// Mark 2 colours the caption red, 1 blue, and other values remove the colour again by setting an
// empty style sheet. The number is also kept in the "Marking" property, so it can be read without
// parsing the style.
void MarkCaption(QWidget* Widget, int32_t Mark) {
    Widget->setProperty("Marking", Mark);
    const QString color = Mark == 2 ? QStringLiteral("red") : Mark == 1 ? QStringLiteral("blue")
                                                                        : QString();
    // A group box is styled through its title only. A plain color rule on the box would also be
    // inherited by the controls inside it.
    if (auto* group = qobject_cast<QGroupBox*>(Widget))
        group->setStyleSheet(color.isEmpty() ? QString()
                                             : QStringLiteral("QGroupBox::title { color: %1; }").arg(color));
    else
        Widget->setStyleSheet(color.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(color));
}

} // namespace

void TFormMainOptions::SetConfigurationHook(TConfigurationHook Hook) {
    ConfigHook() = std::move(Hook);
}

void TFormMainOptions::SetProgramFolderOverride(const QString& Folder) {
    ProgramFolderOverride() = Folder;
}

QStringList TFormMainOptions::StandardConditionTexts() {
    QStringList texts;
    // The texts follow the order of the enumeration, so an index in the list equals the value of
    // teStandardConditions. They are translated on each call and so follow the current language.
    for (std::size_t i = 0; i < BasicDecl::cEnumCount<teStandardConditions>; ++i)
        texts << Rtl::Translate(QString::fromUtf16(BasicDecl::cStandardConditions[teStandardConditions(i)]));
    return texts;
}

// The dialogs opened from this window for colours, templates, database folders and valve options
// run through here, so a handler in OnExecDialog can answer for them without a modal loop. Its
// result takes the place of that of exec.
int TFormMainOptions::ExecDialog(QDialog& Dialog) {
    return OnExecDialog ? OnExecDialog(Dialog) : Dialog.exec();
}

// ---- options in and out ---------------------------------------------------------------

void TFormMainOptions::SetOptions(const TMainOptions* Value) {
    if (!Value) return;
    // The dialog works on its own set, FOptions. Edits gather there and in the controls, and reach
    // the global options when done accepts them.
    FOptions->Assign(Value);
    ApplyOptions(FOptions.get());
}

// Fills the controls from Options. It is meant to be called with FOptions, as both callers do:
// RebuildFolderCombos and the refresh of the list entries read FOptions directly, so a different
// set would be shown mixed with it.
void TFormMainOptions::ApplyOptions(TMainOptions* Options) {
    if (!Options) return;
    // The flag is set while controls are being filled, and the guard clears it on every way out,
    // an exception included.
    fApplying = true;
    auto done = qScopeGuard([this] { fApplying = false; });
    // A shown set always names its folders.
    if (Options->InfoImagePath().isEmpty())
        Options->SetInfoImagePath(TMainOptions::GetDefaultInfoImagePath());

    // Each row's entry taken once: GCC's bounds check of a member-function
    // pointer read from the table by index reported a row of -1.
    for (int32_t row = 0; row < int32_t(ColorRows.size()); ++row) {
        const TColorAccess& access = cColorAccess[row];
        // The colours are held in the two arrays while the dialog is open, and GetOptions writes
        // them back from there. ColorRows may have no more rows than cColorAccess has entries,
        // because the loop runs over the former and indexes the latter.
        fBgColors[row] = (Options->*access.GetBg)();
        fTxColors[row] = (Options->*access.GetTx)();
        SetColorSample(row);
    }
    ColorRows[5].Want->setChecked(Options->WantImportant());
    ColorRows[6].Want->setChecked(Options->WantMissing());

    CheckBoldUnits->setChecked(Options->BoldUnits());
    CheckShowAddDatas->setChecked(Options->ShowAddDatas());
    CheckHideAddDatas->setChecked(Options->HideAddDatas());
    CheckDefaultToolBars->setChecked(Options->DefaultToolBars());
    CheckShowRecentItemsFirst->setChecked(Options->ShowRecentItemsFirst());
    CheckOldFileWarning->setChecked(Options->OldFileWarning());
    CheckResetUserSettings->setChecked(Options->ResetUserSettings());
    CheckPDFLock->setChecked(Options->PDFLock());
    CheckCvRecommendChar->setChecked(Options->CvRecommendChar());
    CheckCvOptimization->setChecked(Options->CvOptimization());
    CheckCvNoiseAnalysis->setChecked(Options->CvNoiseAnalysis());
    CheckFMInterpolateSL->setChecked(Options->FMInterpolateSL());
    EditFileHistoryCount->SetValue(Options->FileHistoryCount());
    EditUndoCount->SetValue(Options->UndoCount());
    EditRecentUnitCount->SetValue(Options->RecentUnitCount());
    EditMessagesCount->SetValue(Options->MessagesCount());
    EditCvFlowReserve->SetValue(Options->CvFlowReserve());
    // The list has two entries, for steps 1 and 3: 1 gives (1 - 1) / 2 = 0 and 3 gives 1. A stored
    // 5 would give 2 and is clamped to 1. GetOptions turns the index back with 2 * index + 1.
    ComboExpStep->setCurrentIndex(std::clamp((Options->ExpStep() - 1) / 2, 0, 1));
    // The index is the number of the enumeration value, here and in the three lists below. Their
    // entries must therefore stand in the order of the enumerations, as GetOptions casts the index
    // back.
    ComboScrollMouseMode->setCurrentIndex(int(Options->ScrollMouseMode()));
    ComboUseRefProp->setCurrentIndex(int(Options->UseRefProp()));
    ComboPreferredStandard->setCurrentIndex(int(Options->PreferredStandard()));
    ComboPreferredPipeClass->setCurrentIndex(int(Options->PreferredPipeClass()));
    SelectPrinter(ComboPreviewPrinter, Options->PreviewPrinter());
    SelectPrinter(ComboExportPrinter, Options->ExportPrinter());
    // A printer named once and gone since stays named until another is chosen.
    if (const QString named = Options->PrintPrinter();
        !named.isEmpty() && ComboPrintPrinter->findText(named) < 0)
        ComboPrintPrinter->addItem(named);
    // Entry 0 stands for the printer of the system and is stored as an empty name. The entry added
    // just above ensures that any other name is found here.
    ComboPrintPrinter->setCurrentIndex(
        Options->PrintPrinter().isEmpty()
            ? 0
            : std::max(0, ComboPrintPrinter->findText(Options->PrintPrinter())));

    // Different first, so that the setter does its work.
    fUseDefaultDBPath = !Options->UseDefaultDBPath();
    // Also enables or disables the default folder's controls and the button for the single
    // folders, which the setter would skip if the value seemed unchanged.
    SetUseDefaultDBPath(Options->UseDefaultDBPath());
    EditUnitScheme->setText(Readable(Options, Options->UnitScheme(), fqtUnit, eimScheme));
    EditSigniScheme->setText(Readable(Options, Options->SigniScheme(), fqtSigni, eimScheme));

    // The standard conditions; the reference values are the user's only for
    // a user-defined condition.
    {
        TModuleUpdateScope update(fCMTemplate, true);
        // The switch is set first, then the values that belong to it. Calculate runs after this
        // block has closed, when all inputs are in place.
        fCMTemplate->StandardConditions()->SetSwitchStatus(Options->StandardCondition());
        if (Options->StandardCondition() == scUser) {
            fCMTemplate->TN0()->SetCalcUnitNo(Options->TN0CalcUnit());
            fCMTemplate->TN0()->SetValue(Options->TN0Value());
            fCMTemplate->PN0()->SetCalcUnitNo(Options->PN0CalcUnit());
            fCMTemplate->PN0()->SetValue(Options->PN0Value());
        }
        fCMTemplate->PEnv()->SetCalcUnitNo(Options->PEnvCalcUnit());
        // The stored number is in the unit that PEnvCalcUnit names, while the link holds its value
        // in the basic unit, so it is converted on the way in. GetOptions makes the opposite
        // conversion. The reference temperature and pressure above pass through unconverted in
        // both directions.
        fCMTemplate->PEnv()->SetValue(CalcUnit::GetBasicUnitValue(
            Options->PEnvValue(), Options->PEnvCalcUnit(), qPressureBar));
    }
    fCMTemplate->Calculate();

    CheckOnlyOneADS->setChecked(Options->OnlyOneDefaultADS());
    // With fewer than two modules a scheme for each module makes no sense, so the common scheme is
    // forced and the box locked, whatever the options say. This comes before the page is chosen,
    // which depends on the box.
    if (fADSEntries.size() < 2) {
        CheckOnlyOneADS->setChecked(true);
        CheckOnlyOneADS->setEnabled(false);
    }
    // Page 0 belongs to the one common scheme, page 1 to the list with a scheme for each module.
    PagesADS->setCurrentIndex(CheckOnlyOneADS->isChecked() ? 0 : 1);
    const QString scheme = Options->DefaultAddDataScheme();
    EditADScheme->setText(IdentPart(scheme).isEmpty()
                              ? Tr("<Keine Vorlage>")
                              : Readable(Options, scheme, fqtAddData, eimTemplate));
    for (int32_t i = 0; i < int32_t(fADSEntries.size()); ++i) {
        // The class of the module is the key under which its scheme is stored. FillCalcLists
        // creates the entries without an identifier, so this loop and the next give them their
        // content.
        fADSEntries[i]->Ident = Options->GetDefaultAddDataSchemeSCM(fADSEntries[i]->SCMClass);
        RefreshADSEntry(i);
    }
    for (int32_t i = 0; i < int32_t(fTemplateEntries.size()); ++i) {
        fTemplateEntries[i]->Ident = Options->GetDefaultCalcTemplateSCM(fTemplateEntries[i]->SCMClass);
        RefreshTemplateEntry(i);
    }
    // Reads the folders from FOptions, so it picks up a default image folder set at the top of
    // this method.
    RebuildFolderCombos();
    FUseSQLDB = !Options->UseSQLDB();
    SetUseSQLDB(Options->UseSQLDB());
    // Has to come after the printers are selected, since it asks the two PDF lists which printer
    // they name.
    RefreshPDFLock();
}

// Collects the controls into FOptions and returns that object, which the dialog keeps owning.
// Besides done, ButtonStandardClick and ChooseTemplateOfEntry call it just to bring FOptions up to
// date, so it must not close anything or touch the global options.
TMainOptions* TFormMainOptions::GetOptions() {
    TMainOptions& o = *FOptions;
    TMainOptions* global = UMainOptions::MainOptions();
    // The check marks in the list of file types cannot be changed by the user, so nothing is
    // collected from them; the associations are read again instead.
    o.FileExtAssociations().ReadFileExt();
    for (int32_t row = 0; row < int32_t(ColorRows.size()); ++row) {
        const TColorAccess& access = cColorAccess[row];
        (o.*access.SetBg)(fBgColors[row]);
        (o.*access.SetTx)(fTxColors[row]);
    }
    o.SetWantImportant(ColorRows[5].Want->isChecked());
    o.SetWantMissing(ColorRows[6].Want->isChecked());
    o.SetBoldUnits(CheckBoldUnits->isChecked());
    o.SetShowRecentItemsFirst(CheckShowRecentItemsFirst->isChecked());
    o.SetOldFileWarning(CheckOldFileWarning->isChecked());
    o.SetPDFLock(CheckPDFLock->isChecked());
    // No control stands behind this option, nor behind the menu style and the tray icon further
    // down. Each collection writes the same fixed value, whatever was loaded.
    o.SetPDF4compatible(false);
    o.SetPreviewPrinter(PrinterOf(ComboPreviewPrinter));
    o.SetExportPrinter(PrinterOf(ComboExportPrinter));
    o.SetPrintPrinter(ComboPrintPrinter->currentIndex() > 0 ? ComboPrintPrinter->currentText()
                                                            : QString());
    // The reverse of ApplyOptions: index 0 gives 1 and index 1 gives 3. A list without a selection
    // has index -1, which max turns into 0; the other lists cast to enumerations are handled in
    // the same way.
    o.SetExpStep(2 * std::max(ComboExpStep->currentIndex(), 0) + 1);
    o.SetUseRefProp(TEUseRefProp(std::max(ComboUseRefProp->currentIndex(), 0)));
    o.SetScrollMouseMode(TEScrollMouseMode(std::max(ComboScrollMouseMode->currentIndex(), 0)));
    o.SetUseSQLDB(FUseSQLDB);
    // The server settings cannot be edited in this dialog. They are taken from the global set at
    // this moment, so that assigning the result back in done does not replace them with the values
    // from when the dialog was filled. The second test avoids copying a set onto itself.
    if (global && global != &o) {
        o.SetSQLDBPath(global->SQLDBPath());
        o.SetPropertiesSQLOnline(global->PropertiesSQLOnline());
        o.SetMaterialsSQLOnline(global->MaterialsSQLOnline());
        o.SetControlValvesSQLOnline(global->ControlValvesSQLOnline());
        o.SetFlowMeterSQLOnline(global->FlowMeterSQLOnline());
        o.SetSafetyValvesSQLOnline(global->SafetyValvesSQLOnline());
        o.SetZetaValuesSQLOnline(global->ZetaValuesSQLOnline());
        o.SetRuptureDiscSQLOnline(global->RuptureDiscSQLOnline());
        o.SetPumpMotorSQLOnline(global->PumpMotorSQLOnline());
    }
    o.SetUseDefaultDBPath(fUseDefaultDBPath);
    // The text of the list is taken, not its index, so a folder that was typed and has not yet
    // lost the focus is collected as well.
    for (int32_t g = 0; g < int32_t(FolderGroups.size()); ++g)
        SetFolderOf(g, FolderGroups[g].Combo->currentText());
    // Follows the folder groups, so that the twelve single folders end up as the global set holds
    // them.
    if (global && global != &o) CopyDatabaseFolders(o, *global);
    o.SetDefaultToolBars(CheckDefaultToolBars->isChecked());
    o.SetResetUserSettings(CheckResetUserSettings->isChecked());
    o.SetShowAddDatas(CheckShowAddDatas->isChecked());
    o.SetHideAddDatas(CheckHideAddDatas->isChecked());
    o.SetFileHistoryCount(Rounded(EditFileHistoryCount));
    o.SetRecentUnitCount(Rounded(EditRecentUnitCount));
    o.SetMessagesCount(Rounded(EditMessagesCount));
    o.SetUndoCount(Rounded(EditUndoCount));
    o.SetMenuStyle(5);
    o.SetTrayIcon(true);
    o.SetOnlyOneDefaultADS(CheckOnlyOneADS->isChecked());
    o.SetCvFlowReserve(Rounded(EditCvFlowReserve));
    o.SetCvOptimization(CheckCvOptimization->isChecked());
    o.SetCvNoiseAnalysis(CheckCvNoiseAnalysis->isChecked());
    o.SetCvRecommendChar(CheckCvRecommendChar->isChecked());
    o.SetPreferredStandard(tPreferredStandard(std::max(ComboPreferredStandard->currentIndex(), 0)));
    o.SetPreferredPipeClass(tPipeClass(std::max(ComboPreferredPipeClass->currentIndex(), 0)));
    o.SetFMInterpolateSL(CheckFMInterpolateSL->isChecked());
    const int32_t condition = fCMTemplate->StandardConditions()->GetSwitchStatus();
    o.SetStandardCondition(condition);
    // Reference values are stored only for a user-defined condition. Otherwise they are written as
    // not available with unit 0, so no old numbers stay behind; ApplyOptions reads them under the
    // same condition.
    if (condition == scUser) {
        o.SetTN0Value(double(fCMTemplate->TN0()->GetValue()));
        o.SetPN0Value(double(fCMTemplate->PN0()->GetValue()));
        o.SetTN0CalcUnit(fCMTemplate->TN0()->GetCalcUnitNo());
        o.SetPN0CalcUnit(fCMTemplate->PN0()->GetCalcUnitNo());
    } else {
        o.SetTN0Value(double(MathUtil::NA()));
        o.SetPN0Value(double(MathUtil::NA()));
        o.SetTN0CalcUnit(0);
        o.SetPN0CalcUnit(0);
    }
    // The unit is read once and used both as the stored unit and as the target of the conversion
    // from the basic unit, so number and unit cannot disagree.
    const int32_t envUnit = fCMTemplate->PEnv()->GetCalcUnitNo();
    o.SetPEnvCalcUnit(envUnit);
    o.SetPEnvValue(double(CalcUnit::GetUnitValue(fCMTemplate->PEnv()->GetValue(), envUnit,
                                                 qPressureBar)));
    // Must come after the controls have been collected, or their values would overwrite the
    // defaults again. The identifiers of the two module lists are written after it.
    ResetHiddenDefaults();
    for (const auto& e : fADSEntries)
        o.SetDefaultAddDataSchemeSCM(e->SCMClass, e->Ident);
    for (const auto& e : fTemplateEntries)
        o.SetDefaultCalcTemplateSCM(e->SCMClass, e->Ident);
    return FOptions.get();
}

// Works on fHiddenPages alone; a page taken away by SetRestrictedPages keeps its collected values.
// File extensions, control valves and flow meters fall to the default branch and are not reset
// here.
void TFormMainOptions::ResetHiddenDefaults() {
    TMainOptions& o = *FOptions;
    for (std::size_t p = 0; p < BasicDecl::cEnumCount<teOptionPages>; ++p) {
        if (!fHiddenPages.Contains(teOptionPages(p))) continue;
        switch (teOptionPages(p)) {
        case psDialogSettings: o.SetDefaultDialogOptions(); break;
        case psSchemes: o.SetDefaultSchemes(); break;
        case psTemplates: o.SetDefaultCalcTemplates(); break;
        case psPageFormat: o.SetDefaultPageFormats(); break;
        case psDatabase: o.SetDefaultFolders(); break;
        case psThermodyn: o.SetDefaultThermodyn(); break;
        case psPDFSettings: o.SetDefaultPDFOptions(); break;
        case psActValve: o.SetDefaultActValve(); break;
        default: break;
        }
    }
}

// ---- pages shown ------------------------------------------------------------------------

void TFormMainOptions::SetHiddenPages(const tPageSet& Value) {
    // Compares first, so that an unchanged set does not touch the pages. A page without a sheet is
    // skipped, but it still counts as hidden for ResetHiddenDefaults.
    if (Value == fHiddenPages) return;
    fHiddenPages = Value;
    for (std::size_t p = 0; p < BasicDecl::cEnumCount<teOptionPages>; ++p)
        if (QWidget* sheet = fSheets[p])
            PageList().MakeVisible(sheet, !Value.Contains(teOptionPages(p)));
}

// Visibility is decided from Value alone, without a look at fHiddenPages, and the set is kept
// apart from it because the two are treated differently when the options are collected.
void TFormMainOptions::SetRestrictedPages(const tPageSet& Value) {
    if (Value == fRestrictedPages) return;
    fRestrictedPages = Value;
    for (std::size_t p = 0; p < BasicDecl::cEnumCount<teOptionPages>; ++p)
        if (QWidget* sheet = fSheets[p])
            PageList().MakeVisible(sheet, !Value.Contains(teOptionPages(p)));
}

bool TFormMainOptions::ShowOldFileWarning() const {
    // isHidden tells whether the box itself was hidden. isVisible would also be false as long as
    // the dialog is not on screen, and the setter would then misjudge its current state.
    return !CheckOldFileWarning->isHidden();
}

void TFormMainOptions::SetShowOldFileWarning(bool Value) {
    if (Value == ShowOldFileWarning()) return;
    // GetOptions reads the box even when it is hidden, so the check is removed first; otherwise an
    // invisible setting would stay on.
    if (!Value) CheckOldFileWarning->setChecked(false);
    CheckOldFileWarning->setVisible(Value);
}

bool TFormMainOptions::ShowPDFLock() const {
    return !CheckPDFLock->isHidden();
}

void TFormMainOptions::SetShowPDFLock(bool Value) {
    // Changes visibility only. The check mark stays and is still collected, and whether the box
    // can be used is decided in RefreshPDFLock.
    CheckPDFLock->setVisible(Value);
}

bool TFormMainOptions::ShowOnlyOneADS() const {
    return !PanelOnlyOneADS->isHidden();
}

void TFormMainOptions::SetShowOnlyOneADS(bool Value) {
    PanelOnlyOneADS->setVisible(Value);
}

void TFormMainOptions::SetShowOnlyDefaultPath(bool Value) {
    if (Value == FShowOnlyDefaultPath) return;
    FShowOnlyDefaultPath = Value;
    // With the other choices out of sight the default folder must be in use, or the user would
    // have no way back to it. Passing false later shows the controls again but leaves the default
    // folder in use.
    if (Value) SetUseDefaultDBPath(true);
    ButtonAdvanced->setVisible(!Value);
    CheckUseDefaultDBPath->setVisible(!Value);
}

void TFormMainOptions::SetProgramName(const QString& Value) {
    if (Value == fProgramName) return;
    fProgramName = Value;
    FOptions->FileExtAssociations().SetProgramName(Value);
}

// Applies what the configuration withholds, then leads the user to the database page if folders
// need attention. It runs on each showing by the program, so changes of the configuration between
// two showings take effect.
void TFormMainOptions::showEvent(QShowEvent* Event) {
    TFormOptionsDlg::showEvent(Event);
    // Spontaneous events come from the window system, for example when a minimised window returns.
    // Without this return the selected page would jump and the folder dialog could open again.
    if (Event->spontaneous()) return;
    if (UsesGlobalRestrictions()) {
        // Starting from the hidden pages keeps them hidden, since SetRestrictedPages would
        // otherwise show every page missing from its argument.
        tPageSet restricted = fHiddenPages;
        for (const TPageRestriction& r : cPageRestrictions) {
            // A page is withheld only when its restriction is configured and false; one that is
            // not configured stays.
            bool value = true;
            if (ConfiguredRestriction(r.Restriction, value) && !value) restricted.Include(r.Page);
        }
        SetRestrictedPages(restricted);
        const bool colors = Allowed(crsProgramOptions_DialogColors);
        // The colour controls stay visible and are merely disabled. The pointers are cast to one
        // common type for the list, and null is allowed, since a row need not have every control.
        for (TColorRow& row : ColorRows)
            for (QWidget* w : {static_cast<QWidget*>(row.Sample), static_cast<QWidget*>(row.Label),
                               static_cast<QWidget*>(row.Want), static_cast<QWidget*>(row.TextButton),
                               static_cast<QWidget*>(row.BgButton)})
                if (w) w->setEnabled(colors);
    }
    // Adds to what the block above restricted: the pages of the three modules that have one of
    // their own, as far as the module is not active.
    if (LimitsModules()) {
        tPageSet restricted = fRestrictedPages;
        for (const auto& [page, kind] : {std::pair{psControlValves, ckControlValves},
                                         std::pair{psActValve, ckActValve},
                                         std::pair{psFlowMeters, ckFlowMeters}})
            if (!ModuleActive(kind)) restricted.Include(page);
        SetRestrictedPages(restricted);
    }
    RefreshCvPage();
    TMainOptions* global = UMainOptions::MainOptions();
    // Any entry in the four sets, faulty or replaced by a default, is reason enough to open the
    // dialog on the database page with the folders marked.
    if (global && (!global->FaultyDBPaths().IsEmpty() || !global->FaultyMainPaths().IsEmpty() ||
                   !global->DefaultMainPaths().IsEmpty() || !global->DefaultDBPaths().IsEmpty())) {
        SetLabelColors();
        for (int32_t i = 0; i < TreeViewMain()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = TreeViewMain()->topLevelItem(i);
            // The tree items carry the tab index of their page as user data, so the node is found
            // by that number and not by its caption.
            if (node->data(0, Qt::UserRole).toInt() ==
                PageControlMain()->indexOf(fSheets[psDatabase]))
                TreeViewMain()->setCurrentItem(node);
        }
        // The dialog for the single folders opens by itself only if the default database folder is
        // the sole one concerned. Faulty folders come first: with a faulty template folder nothing
        // opens, even if the set of defaulted folders is exactly this one.
        const TDataFolders onlyDefaultDBs{fDefaultDBs};
        if (global->FaultyMainPaths() == onlyDefaultDBs ||
            (global->FaultyMainPaths().IsEmpty() && global->DefaultMainPaths() == onlyDefaultDBs))
            QMetaObject::invokeMethod(this, [this] { ButtonAdvancedClick(); }, Qt::QueuedConnection);
    }
}

// The group is visible as long as one of its two parts is allowed, so no empty frame is left.
// Recommendation and optimisation share one restriction, the noise analysis has its own.
void TFormMainOptions::RefreshCvPage() {
    const bool characteristics = Allowed(crsCVCharacteristics);
    const bool noise = Allowed(crsCVNoiseCalculation);
    GroupCvNew->setVisible(characteristics || noise);
    CheckCvRecommendChar->setVisible(characteristics);
    CheckCvOptimization->setVisible(characteristics);
    CheckCvNoiseAnalysis->setVisible(noise);
}

// ---- closing ------------------------------------------------------------------------------

void TFormMainOptions::done(int Result) {
    // Both OK and Cancel come through here. Wherever the method returns without calling the
    // inherited done, the dialog stays open; that is how a refused or failed step brings the user
    // back.
    TMainOptions* global = UMainOptions::MainOptions();
    if (Result != QDialog::Accepted) {
        // Leaving without saving keeps the faulty folders, so the user is told first. OK is the
        // only button; any other answer keeps the dialog open.
        if (global && !global->FaultyMainPaths().IsEmpty()) {
            const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                Tr("Fehlerhafte Vorlagen- bzw. Datenbankpfade!") + u'\r' +
                    Tr("Fluvon funktioniert moeglicherweise nicht korrekt!"),
                mtWarning, {mbOK}, 0);
            if (answer != mrOk) return;
        }
        if (global) global->SetPathUpdateCancelled(false);
        TFormOptionsDlg::done(Result);
        return;
    }
    // A "no" does not stop the closing. It only clears the box, before GetOptions reads it, so the
    // remaining settings are still saved.
    if (CheckResetUserSettings->isChecked() &&
        YRKComCtrls::YRKMessageDlg(
            Tr("Moechten Sie wirklich alle benutzerspezifischen Einstellungen zuruecksetzen?"),
            mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        CheckResetUserSettings->setChecked(false);
    // Without global options there is nothing to save or check, so the dialog simply closes.
    if (!global) {
        TFormOptionsDlg::done(Result);
        return;
    }
    {
        global->SetUseSQLDB(FUseSQLDB);
        global->SetWantDialogs(true);
        // The guard resets both flags even if assigning or saving throws, so they cannot stay set
        // on the global object, which outlives this dialog.
        auto reset = qScopeGuard([global] {
            global->SetWantDialogs(false);
            global->SetSaveTemplatePaths(false);
        });
        global->SetSaveTemplatePaths(true);
        // Cleared before the assignment, so that the test after the block sees only a cancellation
        // that happened during this run.
        global->SetPathUpdateCancelled(false);
        global->Assign(GetOptions());
        SetLabelColors();
        // The flag covers the assignment only and is already off when the options are written to
        // the registry.
        global->SetSaveTemplatePaths(false);
        global->SaveToReg();
    }
    // Stays open after a cancelled path update. The options have been assigned and saved by this
    // point; only the folder checks and the loading of the databases are left out.
    if (global->PathUpdateCancelled()) return;
    // The databases are loaded only if the template paths pass their check. OnLoadDataBases, when
    // set, takes the place of the main window's loader.
    bool ok = global->CheckTemplatePaths();
    if (ok) ok = OnLoadDataBases ? OnLoadDataBases() : TFormFluvonMain::LoadDataBases(false, true);
    // Comes before the return, so that a dialog kept open shows which folders failed.
    SetLabelColors();
    if (!ok) return;
    TFormOptionsDlg::done(Result);
}

// ---- "Standard" -------------------------------------------------------------------------

void TFormMainOptions::ButtonStandardClick() {
    // Resets the page in front and leaves the others alone. The reset acts on FOptions, not on the
    // controls or the global options, so Cancel still discards it.
    QWidget* sheet = PageControlMain()->currentWidget();
    if (!sheet) return;
    const QString caption = PageControlMain()->tabText(PageControlMain()->currentIndex());
    const QString question =
        Tr("Moechten Sie wirklich die Standardeinstellungen der %s \"%s\" wiederherstellen?");
    if (YRKComCtrls::YRKMessageDlg(Rtl::Format(question, {windowTitle(), caption}), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    // What the other pages show stays: it is collected before one group is reset.
    GetOptions();
    TMainOptions& o = *FOptions;
    // The current sheet is not null here, so a page that was never created cannot match. A sheet
    // without a branch, such as the page format, is just filled again with the collected values.
    if (sheet == fSheets[psDialogSettings]) o.SetDefaultDialogOptions();
    else if (sheet == fSheets[psPDFSettings]) o.SetDefaultPDFOptions();
    else if (sheet == fSheets[psDatabase]) o.SetDefaultFolders();
    else if (sheet == fSheets[psSchemes]) o.SetDefaultSchemes();
    else if (sheet == fSheets[psTemplates]) o.SetDefaultCalcTemplates();
    else if (sheet == fSheets[psControlValves]) o.SetDefaultControlValves();
    else if (sheet == fSheets[psFlowMeters]) o.SetDefaultFlowmeters();
    else if (sheet == fSheets[psThermodyn]) o.SetDefaultThermodyn();
    else if (sheet == fSheets[psActValve]) o.SetDefaultActValve();
    else if (sheet == fSheets[psFileExtensions]) ActionRepairExecute();
    // Shows the new defaults; every control is filled, but the other pages get back what was
    // collected from them above.
    ApplyOptions(FOptions.get());
}

// ---- file associations ----------------------------------------------------------------

void TFormMainOptions::FillFileExtList() {
    // Sorting and repainting are off while items are added and the list is sorted once at the end,
    // which avoids reordering and drawing for each item.
    ListFileExt->setSortingEnabled(false);
    ListFileExt->setUpdatesEnabled(false);
    ListFileExt->clear();
    TFileExtCatList& list = FOptions->FQFileExt();
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TFileExtList* category = list.GetItems(i);
        if (!category) continue;
        auto* item = new QListWidgetItem(category->Caption, ListFileExt);
        // Enabled alone, without the flags for selecting or checking: the mark shows the state
        // found and a click cannot change it. Changes go through the repair and release actions.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(category->Checked ? Qt::Checked : Qt::Unchecked);
    }
    ListFileExt->sortItems();
    ListFileExt->setUpdatesEnabled(true);
}

void TFormMainOptions::RunAssociationTool(const QString& Tool, const QString& Argument) {
    const QString program = StrFunc::MakeFilePath(ProgramFolder()) + Tool;
    // If the tool is missing or cannot be run, the call skips it without a message and still reads
    // the associations again below.
    if (QFileInfo(program).isExecutable()) {
        // The guard restores the cursor on every way out of this block, so override and restore
        // stay paired.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        QProcess process;
        process.start(program, {Argument});
        // The tool writes the associations; the list is read once it is
        // done, at most five seconds later.
        if (process.waitForStarted(5000)) {
            // Events are handled while waiting, so the window keeps repainting. Starting the tool
            // has a limit of five seconds of its own, in addition to the five for its run.
            QEventLoop loop;
            connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            QDeadlineTimer deadline(5000);
            while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
                loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        }
    }
    // Done in every case, so the list shows what is really registered and not what the tool was
    // asked to do.
    FOptions->FileExtAssociations().ReadFileExt();
    FillFileExtList();
}

void TFormMainOptions::ActionRepairExecute() {
    RunAssociationTool(QStringLiteral("RegistrationRepair"), QStringLiteral("/connect:all"));
}

void TFormMainOptions::ActionReleaseExecute() {
    RunAssociationTool(QStringLiteral("FileAssociator"), QStringLiteral("/connect:del"));
}

// ---- printers ---------------------------------------------------------------------------

namespace {

// The name index 0 stands for.
QString DefaultPDFPrinterName() {
    const QString name = TMainOptions::GetDefaultPDFPrinter();
    // An empty default name is replaced by the program's own PDF output.
    return name.isEmpty() ? TMainOptions::GetPDFInterface() : name;
}

} // namespace

// Fills the two PDF lists with one order of names and the print list with another. In all three,
// index 0 has a special meaning that PrinterOf, GetOptions and ApplyOptions rely on.
void TFormMainOptions::FillPrinterLists() {
    QStringList printers;
    for (const QString& name : TPrintTools::AvailablePrinterNames())
        if (!TPrintTools::IsFluvonPDFInterface(name)) printers << name;
    printers.sort(Qt::CaseInsensitive);
    // The program's own PDF output is always there.
    const QString own = TMainOptions::GetPDFInterface();
    // The loop above dropped the names of the own PDF output, so it is added here exactly once.
    if (!printers.contains(own)) printers.prepend(own);
    const QString def = Rtl::Translate(DefaultPDFPrinterName());
    // Both the plain and the translated name are removed before the translated one goes to the
    // front, so the default appears once. From own output, A and B with the default B the list
    // becomes B, own output, A.
    printers.removeAll(DefaultPDFPrinterName());
    printers.removeAll(def);
    printers.prepend(def);
    for (QComboBox* combo : {ComboPreviewPrinter, ComboExportPrinter}) {
        // Clearing and filling change the current index; without the blocker, connected handlers
        // would react to these passing states.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(printers);
    }
    // The desktop's printers, without the PDF printers of export and preview.
    QStringList desktop = TPrintTools::AvailablePrinterNames();
    desktop.sort(Qt::CaseInsensitive);
    const QSignalBlocker block(ComboPrintPrinter);
    ComboPrintPrinter->clear();
    // Must stay the first entry: ApplyOptions and GetOptions equate index 0 with an empty printer
    // name.
    ComboPrintPrinter->addItem(Rtl::Translate(QStringLiteral("Standarddrucker des Systems")));
    ComboPrintPrinter->addItems(desktop);
}

QString TFormMainOptions::PrinterOf(const QComboBox* Combo) const {
    // Index 0 shows a translated text, so the untranslated name is returned for it and the stored
    // option does not depend on the language. An empty selection, index -1, counts as the default
    // too.
    return Combo->currentIndex() > 0 ? Combo->currentText() : DefaultPDFPrinterName();
}

void TFormMainOptions::SelectPrinter(QComboBox* Combo, const QString& Name) {
    // The stored name is tried first, then its translation, because the default entry is listed
    // under its translated text. A printer found under neither falls back to the default at index
    // 0.
    int index = Combo->findText(Name);
    if (index < 0) index = Combo->findText(Rtl::Translate(Name));
    Combo->setCurrentIndex(std::max(index, 0));
}

void TFormMainOptions::RefreshPDFLock() {
    // The lock matters only for the program's own PDF output, so one of the two lists naming it is
    // enough to offer the settings.
    const bool own = TPrintTools::IsFluvonPDFInterface(PrinterOf(ComboPreviewPrinter)) ||
                     TPrintTools::IsFluvonPDFInterface(PrinterOf(ComboExportPrinter));
    CheckPDFLock->setEnabled(own);
    GroupPDFSecurity->setVisible(own);
}

// ---- folders ----------------------------------------------------------------------------

QString TFormMainOptions::FolderOf(int32_t Group) const {
    // The group numbers have the same meaning in SetFolderOf, InstallationDefault and
    // FieldOfGroup: 0 to 3 as listed, anything else the default database folder. A new group needs
    // a case in all four, or it would read and write the database folder.
    switch (Group) {
    case 0: return FOptions->PublicTemplatePath();
    case 1: return FOptions->InfoTemplatePath();
    case 2: return FOptions->InfoImagePath();
    case 3: return FOptions->RefPropPath();
    default: return FOptions->DefaultDBPath();
    }
}

void TFormMainOptions::SetFolderOf(int32_t Group, const QString& Value) {
    switch (Group) {
    case 0: FOptions->SetPublicTemplatePath(Value); break;
    case 1: FOptions->SetInfoTemplatePath(Value); break;
    case 2: FOptions->SetInfoImagePath(Value); break;
    case 3: FOptions->SetRefPropPath(Value); break;
    default: FOptions->SetDefaultDBPath(Value); break;
    }
}

namespace {

QString InstallationDefault(int32_t Group) {
    switch (Group) {
    case 0: return TMainOptions::GetDefaultTemplatePath();
    case 1: return TMainOptions::GetDefaultInfoTemplatePath();
    case 2: return TMainOptions::GetDefaultInfoImagePath();
    case 3: return TMainOptions::GetDefaultRefPropPath();
    default: return TMainOptions::GetDefaultDefaultDBPath(false);
    }
}

// Names the registry field that belongs to the group; the folder selection of the options is given
// it in ChooseFolder.
teFQRegistryFields FieldOfGroup(int32_t Group) {
    switch (Group) {
    case 0: return ofTemplatePath;
    case 1: return ofInfoTemplatePath;
    case 2: return ofInfoImagePath;
    case 3: return ofRefPropPath;
    default: return ofDefaultDB;
    }
}

} // namespace

// Offers every known folder in each group and selects the group's own one. The texts come from
// FOptions, so anything typed must be stored there first, as FolderComboExit does, or it is
// replaced.
void TFormMainOptions::RebuildFolderCombos() {
    QStringList list;
    const auto add = [&list](const QString& Folder) {
        // Leaves out empty and repeated folders and keeps the order of first appearance. The
        // comparison is exact, so two spellings of one folder appear as two entries.
        if (!Folder.isEmpty() && !list.contains(Folder)) list << Folder;
    };
    add(FOptions->DefaultDBPath());
    for (TEDataFolder f : cDatabaseFolders)
        add(FOptions->StoredDBPath(f));
    for (int32_t g = 0; g < 4; ++g)
        add(FolderOf(g));
    for (int32_t g = 0; g < int32_t(FolderGroups.size()); ++g) {
        QComboBox* combo = FolderGroups[g].Combo;
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(list);
        const QString own = FolderOf(g);
        // The group's own folder was added above unless it is empty, so -1 means empty. The text
        // must then be cleared explicitly, because filling an empty list selects its first entry.
        const int index = list.indexOf(own);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(own);
        combo->setToolTip(combo->currentText());
    }
}

// Starts from the text shown, which may have been typed. The selection changes path in place, and
// it is stored only when confirmed; after a cancel the rebuilt list shows the stored folder.
void TFormMainOptions::ChooseFolder(int32_t Group) {
    TFolderGroup& g = FolderGroups[Group];
    QString path = g.Combo->currentText();
    const QString title = Group == cDefaultDBGroup ? LabelDefaultDB->text() : g.Group->title();
    const bool chosen = OnChooseFolder
                            ? OnChooseFolder(path, title)
                            : FOptions->GetFolderPath(path, title, false, FieldOfGroup(Group), QString());
    if (chosen) SetFolderOf(Group, path);
    RebuildFolderCombos();
}

void TFormMainOptions::ResetFolder(int32_t Group) {
    SetFolderOf(Group, InstallationDefault(Group));
    RebuildFolderCombos();
}

void TFormMainOptions::FolderComboExit(int32_t Group) {
    const QString text = FolderGroups[Group].Combo->currentText().trimmed();
    // Clearing the field, or leaving only blanks in it, is the way to ask for the folder of the
    // installation.
    if (text.isEmpty()) {
        ResetFolder(Group);
        return;
    }
    SetFolderOf(Group, text);
    RebuildFolderCombos();
}

void TFormMainOptions::SetUseDefaultDBPath(bool Value) {
    // The early return also skips the enabling below, which is why ApplyOptions sets the field to
    // the opposite before it calls.
    if (Value == fUseDefaultDBPath) return;
    fUseDefaultDBPath = Value;
    FOptions->SetUseDefaultDBPath(Value);
    {
        // The box is set from here as well as by the user; the blocker keeps this change from
        // being reported back as a click.
        const QSignalBlocker block(CheckUseDefaultDBPath);
        CheckUseDefaultDBPath->setChecked(Value);
    }
    const TFolderGroup& g = FolderGroups[cDefaultDBGroup];
    for (QWidget* w : {static_cast<QWidget*>(g.Combo), static_cast<QWidget*>(g.Choose),
                       static_cast<QWidget*>(g.Reset)})
        w->setEnabled(Value);
    // The opposite of the controls above: either the default folder is edited here or the single
    // folders in their own dialog.
    ButtonAdvanced->setEnabled(!Value);
}

void TFormMainOptions::SetUseSQLDB(bool Value) {
    // The server mode is kept as it stands; the dialog only carries it.
    FUseSQLDB = Value;
}

void TFormMainOptions::ButtonAdvancedClick() {
    TMainOptions* global = UMainOptions::MainOptions();
    if (!global) return;
    // The folder dialog starts from the folders of the global set, not from those copied when this
    // dialog was filled.
    CopyDatabaseFolders(*FOptions, *global);
    TFormEditDBPathes dialog(this);
    dialog.setWindowTitle(Tr("Datenbankordner"));
    dialog.InitOptions(FOptions.get());
    ExecDialog(dialog);
    SetLabelColors();
    // The global set decides again after the dialog, whatever its result was, so FOptions and the
    // lists show the folders now in force there.
    CopyDatabaseFolders(*FOptions, *global);
    RebuildFolderCombos();
}

void TFormMainOptions::SetLabelColors() {
    // All marks are removed first, so a folder that has been corrected loses its colour even if
    // there are no global options.
    MarkCaption(LabelDefaultDB, 0);
    for (TFolderGroup& g : FolderGroups)
        MarkCaption(g.Group, 0);
    TMainOptions* global = UMainOptions::MainOptions();
    if (!global) return;
    const auto mark = [this](TEDataFolder Folder, int32_t Mark) {
        switch (Folder) {
        case fPublicTemplates: MarkCaption(FolderGroups[0].Group, Mark); break;
        case fInfoTemplates: MarkCaption(FolderGroups[1].Group, Mark); break;
        case fInfoImages: MarkCaption(FolderGroups[2].Group, Mark); break;
        case fRefProp: MarkCaption(FolderGroups[3].Group, Mark); break;
        case fDefaultDBs:
            // With the default folder in use its label is marked, otherwise the title of the whole
            // group.
            MarkCaption(fUseDefaultDBPath ? static_cast<QWidget*>(LabelDefaultDB)
                                          : static_cast<QWidget*>(FolderGroups[cDefaultDBGroup].Group),
                        Mark);
            break;
        default: break;
        }
    };
    for (int32_t f = 0; f < cDataFolderCount; ++f)
        if (global->DefaultMainPaths().Contains(TEDataFolder(f))) mark(TEDataFolder(f), 1);
    // Runs after the loop for defaulted folders, so a folder in both sets ends up red and not
    // blue.
    for (int32_t f = 0; f < cDataFolderCount; ++f)
        if (global->FaultyMainPaths().Contains(TEDataFolder(f))) mark(TEDataFolder(f), 2);
}

// ---- colours ----------------------------------------------------------------------------

void TFormMainOptions::SetColorSample(int32_t Row) {
    // Shows the pair of colours on the sample field and the text colour on the label. Each palette
    // is copied, changed and set again, so its other colours stay.
    TColorRow& r = ColorRows[Row];
    if (r.Sample) {
        QPalette palette = r.Sample->palette();
        palette.setColor(QPalette::Base, GraphicProc::ToQColor(fBgColors[Row]));
        palette.setColor(QPalette::Text, GraphicProc::ToQColor(fTxColors[Row]));
        r.Sample->setPalette(palette);
    }
    if (r.Label) {
        QPalette palette = r.Label->palette();
        palette.setColor(QPalette::WindowText, GraphicProc::ToQColor(fTxColors[Row]));
        r.Label->setPalette(palette);
    }
}

void TFormMainOptions::ColorButtonClick(QPushButton* Button) {
    if (!Button) return;
    // The tags count from 1: tag 3 is row 2. A button without a tag reads as 0 and gives -1, which
    // the next line rejects.
    const int32_t row = Button->property("Tag").toInt() - 1;
    if (row < 0 || row >= int32_t(ColorRows.size())) return;
    const bool background = Button->objectName().contains(QLatin1String("Bg"));
    // A reference to the stored colour, so the assignment after the dialog goes straight into the
    // array that GetOptions reads. After a cancel it is left unchanged.
    int32_t& color = background ? fBgColors[row] : fTxColors[row];
    QColorDialog dialog(GraphicProc::ToQColor(color), this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    color = GraphicProc::FromQColor(dialog.currentColor());
    SetColorSample(row);
}

// ---- the lists of defaults ------------------------------------------------------------

void TFormMainOptions::FillCalcLists() {
    // The entries are dropped before the trees are cleared, because they point to tree items that
    // clear deletes.
    fADSEntries.clear();
    fTemplateEntries.clear();
    ListADS->clear();
    ListTemplates->clear();
    // Asked once before the loop. With limited modules, inactive ones are left out of both lists.
    const bool limited = LimitsModules();
    for (int32_t k = 0; k < cCalcKindCount; ++k) {
        const auto kind = TECalcKind(k);
        if (!CalcTypes::IsValidCalcKind(kind) || (limited && !ModuleActive(kind))) continue;
        const TClassInfo* scm = CalcTypes::CalcSCM(kind);
        if (!scm) continue;
        const QString caption = CalcTypes::ShownModuleCaption(kind);
        // Both lists get an entry for the same module in the same pass. Entry and top-level item
        // share their index, and the methods for choosing and deleting rely on that, so sorting a
        // tree or inserting an item elsewhere would assign schemes to the wrong module.
        for (auto* entries : {&fADSEntries, &fTemplateEntries}) {
            auto entry = std::make_unique<TListEntry>();
            entry->Kind = kind;
            entry->SCMClass = scm;
            entry->Item = new QTreeWidgetItem(entries == &fADSEntries ? ListADS : ListTemplates,
                                              {caption, QString()});
            entries->push_back(std::move(entry));
        }
    }
    if (ListADS->topLevelItemCount() > 0) ListADS->setCurrentItem(ListADS->topLevelItem(0));
    if (ListTemplates->topLevelItemCount() > 0)
        ListTemplates->setCurrentItem(ListTemplates->topLevelItem(0));
    RefreshListButtons();
}

void TFormMainOptions::RefreshADSEntry(int32_t Index) {
    TListEntry& e = *fADSEntries[Index];
    e.Item->setText(1, IdentPart(e.Ident).isEmpty()
                           ? Tr("<Kein Schema>")
                           : Readable(FOptions.get(), e.Ident, fqtAddData, eimScheme));
}

void TFormMainOptions::RefreshTemplateEntry(int32_t Index) {
    TListEntry& e = *fTemplateEntries[Index];
    TTempData data(FOptions.get());
    // The class is set here in addition to what Readable does, since the kind for calculation
    // templates is the same for all modules.
    data.Clear().SetSCMClass(e.SCMClass).SetKind(fqtCalc).SetIdentMarkerInt(e.Ident);
    e.Item->setText(1, IdentPart(e.Ident).isEmpty() ? Tr("<Keine Vorlage>")
                                                    : data.IdentMarkerLang(eimTemplate));
}

void TFormMainOptions::RefreshListButtons() {
    ButtonEditADS->setEnabled(ListADS->currentItem() != nullptr);
    ButtonEditTemplate->setEnabled(ListTemplates->currentItem() != nullptr);
}

namespace {

// The template selection dialog for one kind: the chosen "Name:scope", or
// empty for none; false when cancelled.
bool SelectIdent(TFormMainOptions& Owner, TMainOptions* Options, const QString& FileExt,
                 bool WantNone, bool CanRename, const QString& Current, const QString& DefaultFile,
                 const std::function<int(QDialog&)>& Exec, QString& Chosen) {
    TFormSelectCalcTemp dialog(&Owner);
    dialog.SetMainOptions(Options);
    dialog.SetWantSave(false);
    dialog.SetWantSelectNone(WantNone);
    dialog.SetCanRename(CanRename);
    dialog.SetFileExt(FileExt);
    TTempData data(Options);
    data.Clear().SetFileExt(FileExt).SetIdentMarkerInt(Current);
    // The current template is preselected only if one is set; the scope tells the private one from
    // a public one of the same name.
    if (!data.Ident().isEmpty()) dialog.SelectTemplate(data.Ident(), data.IsPrivate());
    dialog.SetDefaultTemplate(DefaultFile.isEmpty() ? data.FullFN() : DefaultFile);
    if (Exec(dialog) != QDialog::Accepted) return false;
    // An empty name after OK means that the user chose none: Chosen is emptied and the result is
    // still true, so callers can tell this from a cancel. A private template "Pump" gives
    // "Pump:private", the form that IdentPart takes apart.
    const QString name = dialog.GetTempName();
    Chosen = name.isEmpty() ? QString()
                            : name + (dialog.GetIsPrivate() ? QStringLiteral(":private")
                                                            : QStringLiteral(":public"));
    return true;
}

} // namespace

void TFormMainOptions::ChooseAddDataScheme() {
    QString chosen;
    if (!SelectIdent(*this, FOptions.get(), QStringLiteral("adt"), true, false,
                     FOptions->DefaultAddDataScheme(), QString(),
                     [this](QDialog& d) { return ExecDialog(d); }, chosen))
        return;
    // Stored at once in FOptions, because the field shows only the readable form and GetOptions
    // does not collect it.
    FOptions->SetDefaultAddDataScheme(chosen);
    EditADScheme->setText(chosen.isEmpty() ? Tr("<Keine Vorlage>")
                                           : Readable(FOptions.get(), chosen, fqtAddData, eimTemplate));
}

void TFormMainOptions::ChooseAddDataSchemeOfEntry() {
    // With one common scheme the list for the modules does not apply, so a choice there is
    // ignored.
    if (CheckOnlyOneADS->isChecked()) return;
    // Without a current item the index is -1 and the next line returns.
    const int32_t index = ListADS->indexOfTopLevelItem(ListADS->currentItem());
    if (index < 0 || index >= int32_t(fADSEntries.size())) return;
    TListEntry& e = *fADSEntries[index];
    QString chosen;
    if (!SelectIdent(*this, FOptions.get(), QStringLiteral("adt"), true, false, e.Ident, QString(),
                     [this](QDialog& d) { return ExecDialog(d); }, chosen))
        return;
    // The entry and FOptions are changed together. GetOptions writes the entries back into
    // FOptions, so a choice stored only there would be lost at the next collection.
    e.Ident = chosen;
    FOptions->SetDefaultAddDataSchemeSCM(e.SCMClass, chosen);
    RefreshADSEntry(index);
}

// Handles both schemes: with Digits the one for significant digits, without it the one for units.
// One of each must be set, so the selection offers no "none" and an empty name changes nothing.
void TFormMainOptions::ChooseUnitScheme(bool Digits) {
    const QString current = Digits ? FOptions->SigniScheme() : FOptions->UnitScheme();
    const QString ext = Digits ? QStringLiteral("sgn") : QStringLiteral("unt");
    TTempData data(FOptions.get());
    data.Clear().SetFileExt(ext).SetIdentMarkerInt(current);
    QString chosen;
    if (!SelectIdent(*this, FOptions.get(), ext, false, false, current, data.FullFN(),
                     [this](QDialog& d) { return ExecDialog(d); }, chosen) ||
        chosen.isEmpty())
        return;
    if (Digits) {
        FOptions->SetSigniScheme(chosen);
        EditSigniScheme->setText(Readable(FOptions.get(), chosen, fqtSigni, eimScheme));
    } else {
        FOptions->SetUnitScheme(chosen);
        EditUnitScheme->setText(Readable(FOptions.get(), chosen, fqtUnit, eimScheme));
    }
}

void TFormMainOptions::ChooseTemplateOfEntry() {
    const int32_t index = ListTemplates->indexOfTopLevelItem(ListTemplates->currentItem());
    if (index < 0 || index >= int32_t(fTemplateEntries.size())) return;
    TListEntry& e = *fTemplateEntries[index];
    // Collects the controls first, so the selection dialog, which is given FOptions, works with
    // what the user has set so far on the other pages.
    GetOptions();
    QString chosen;
    if (!SelectIdent(*this, FOptions.get(), CalcTypes::CalcFileExt(e.Kind), true, true, e.Ident,
                     QString(), [this](QDialog& d) { return ExecDialog(d); }, chosen))
        return;
    e.Ident = chosen;
    FOptions->SetDefaultCalcTemplateSCM(e.SCMClass, chosen);
    RefreshTemplateEntry(index);
}

void TFormMainOptions::DeleteTemplateOfEntry() {
    const int32_t index = ListTemplates->indexOfTopLevelItem(ListTemplates->currentItem());
    if (index < 0 || index >= int32_t(fTemplateEntries.size())) return;
    // Removes only the assignment to the module; the template itself is not touched. FOptions
    // learns of it at the next GetOptions.
    fTemplateEntries[index]->Ident.clear();
    RefreshTemplateEntry(index);
}

void TFormMainOptions::ButtonODCFClick() {
    TFormEditODCOptions dialog(this);
    dialog.SetHelpFileName(Tr("ActuatedValve.chm"));
    dialog.SetEditDefaults(true);
    ExecDialog(dialog);
}

// Stores a typed folder when its field loses the focus and opens the scheme selection when one of
// the two scheme fields is clicked. The event is passed on to the base class in each case.
bool TFormMainOptions::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusOut) {
        for (int32_t g = 0; g < int32_t(FolderGroups.size()); ++g) {
            QComboBox* combo = FolderGroups[g].Combo;
            // In an editable list the focus may lie on the list or on the line edit inside it, so
            // both are compared.
            if (combo && (Watched == combo || Watched == combo->lineEdit())) {
                // Opening the drop-down list also takes the focus from the field. Storing the text
                // then would rebuild the entries while the user is choosing among them.
                if (!combo->view() || !combo->view()->isVisible()) FolderComboExit(g);
                break;
            }
        }
    } else if (Event->type() == QEvent::MouseButtonRelease) {
        if (Watched == EditUnitScheme) ChooseUnitScheme(false);
        if (Watched == EditSigniScheme) ChooseUnitScheme(true);
    }
    return TFormOptionsDlg::eventFilter(Watched, Event);
}
