#include "core/windows/UMainOptions.h"

#include "base/settings/RegistryStore.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.VirtualUI.Virtualisation.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncLists.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/database/CDS.h"
#include "core/database/UFolderChanger.h"
#include "core/document/Paths.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/uODCF.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/UFileAssociations.h"
#include "core/print/PageFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

constinit const TResourceFormat<QString> rsAutoSaveSwitchedOff{
    {u"rsAutoSaveSwitchedOff",
     u"Die Option Auto-Speichern wurde aufgrund eines Fehlers deaktiviert.\r%s"}};
constinit const TResourceString rsPDFInterface{u"rsPDFInterface", u"Fluvon PDF Interface"};
constinit const TResourceString rsMsPdfPrinter{u"rsMsPdfPrinter", u"Microsoft Print to PDF"};
constinit const TResourceString rsUSUnitScheme{u"rsUSUnitScheme", u"U.S. units:public"};
constinit const TResourceString rsSIUnitScheme{u"rsSIUnitScheme", u"SI:public"};
constinit const TResourceString rsStandardScheme{u"rsStandardScheme", u"Standard:public"};
constinit const TResourceString rsTagScheme{u"rsTagScheme", u"Tag:public"};
constinit const TResourceString rsNoAccessToAppData{u"rsNoAccessToAppData",
                                                    u"No access to APPDATA folder"};
constinit const TResourceString rsPublicTemplatesCaption{u"rsPublicTemplatesCaption",
                                                         u"Oeffentlichen Vorlagen und Schemata"};
constinit const TResourceString rsPublicTemplatesLine{u"rsPublicTemplatesLine",
                                                      u"Oeffentliche Vorlagen und Schemata"};
constinit const TResourceString rsInfoTemplatesCaption{u"rsInfoTemplatesCaption",
                                                       u"Vorlagen der Berechnungsinformationen"};
constinit const TResourceString rsInfoImagesCaption{u"rsInfoImagesCaption",
                                                    u"Abbildungen der Berechnungsinformationen"};
constinit const TResourceString rsRefPropCaption{u"rsRefPropCaption", u"REFPROP-Datenbank"};
constinit const TResourceFormat<QString> rsTemplateNotFound{
    {u"rsTemplateNotFound", u"Die %s wurden nicht gefunden"}};
constinit const TResourceString rsTemplatesNotFound{
    u"rsTemplatesNotFound", u"Folgende Vorlagen bzw. Daten wurden nicht gefunden:"};
constinit const TResourceString rsTemplatesFromDefault{
    u"rsTemplatesFromDefault",
    u"Folgende Vorlagen bzw. Daten wurden aus ihrem Standardpfad gelesen:"};
constinit const TResourceString rsConfirmCheckOut{
    u"rsConfirmCheckOut", u"Dateien in Standardpfaden werden ueberschrieben! Fortfahren?"};
constinit const TResourceString rsConfirmCheckIn{
    u"rsConfirmCheckIn", u"Dateien aus Standardpfaden werden eingecheckt. Fortfahren?"};
constinit const TResourceFormat<QString> rsAlreadyCheckedOut{
    {u"rsAlreadyCheckedOut", u"%s ist bereits ausgecheckt"}};
constinit const TResourceFormat<QString> rsAlreadyCheckedIn{
    {u"rsAlreadyCheckedIn", u"%s ist bereits eingecheckt"}};
constinit const TResourceString rsWrongCheckInFormat{
    u"rsWrongCheckInFormat", u"Datei kann nicht eingecheckt werden - falsches Format!!"};
constinit const TResourceString rsCheckOut{u"rsCheckOut", u"CheckOut"};
constinit const TResourceString rsCheckIn{u"rsCheckIn", u"CheckIn"};
constinit const TResourceString rsSucceeded{u"rsSucceeded", u" erfolgreich"};
constinit const TResourceString rsFailed{u"rsFailed", u" fehlgeschlagen!"};

// Older stored lists of additional-data schemes held one bare identifier per kind.
constexpr int cPositionalSchemeKinds = 28;

QString MachineValue(teFQRegistryFields Field) {
    return uRegisterOptions::GetStringFromRegistry(rkMainOptions, Field, rrmOnlyLM);
}

QString ExeSub(const char16_t* Sub) {
    return Paths::GetExePath() + QString::fromUtf16(Sub);
}

// Empty stays empty; otherwise the folder ends with "/".
QString NormFolder(const QString& Value) {
    return StrFunc::MakeFilePath(Value);
}

QString MachineFolder(teFQRegistryFields Field, const QString& Default) {
    const QString value = MachineValue(Field);
    return value.isEmpty() ? Default : NormFolder(value);
}

uint32_t gLocaleIdOverride = 0;

bool IsUSLocale() {
    return UMainOptions::UserLocaleId() == 1033;
}

std::array<TLoadDatabaseCall, cDataFolderCount>& LoadCalls() {
    static std::array<TLoadDatabaseCall, cDataFolderCount> calls;
    return calls;
}

std::array<UMainOptions::TSQLDatabaseCalls, cDataFolderCount>& SQLCalls() {
    static std::array<UMainOptions::TSQLDatabaseCalls, cDataFolderCount> calls;
    return calls;
}

// The database folders that are handed over with SaveDBPaths.
constexpr TDataFolders cHandedDBFolders{
    fMaterialsDB, fPropertiesDB, fControlValvesDB, fSafetyValvesDB, fRuptureDiscDB, fZetaValuesDB,
    fFlowMeterDB, fPumpMotorDB,  fAVValvesDB,      fAVActuatorsDB,  fAVEActuatorsDB};
// The folders that are handed over with SaveTemplatePaths.
constexpr TDataFolders cHandedMainFolders{fPublicTemplates, fInfoTemplates, fInfoImages, fRefProp,
                                          fDefaultDBs};
// The twelve database folders, read through GetADBPath.
constexpr TDataFolders cDBFolders{fControlValvesDB, fFlowMeterDB, fMaterialsDB,   fOverflowDB,
                                  fPropertiesDB,    fPumpMotorDB, fRuptureDiscDB, fSafetyValvesDB,
                                  fZetaValuesDB,    fAVValvesDB,  fAVActuatorsDB, fAVEActuatorsDB};

} // namespace

TMainOptions::TMainOptions(QObject* AOwner, const QString& ASection, const QString& AKey)
    : TRegComp(AOwner, ASection, AKey), FDefaultAddDataSchemes(std::make_unique<TStringList>()),
      FDefaultTemplates(std::make_unique<TStringList>()),
      FPageFormatList(std::make_unique<TStringList>()) {
    FWantDialogs = false;
    FMenuStyle = 5;
    Init();
}

TMainOptions::~TMainOptions() = default;

void TMainOptions::Init() {
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            SetDefaultFolders();
            SetDefaultSQLDBSettings();
            SetDefaultDialogOptions();
            SetDefaultSchemes();
            SetDefaultCalcTemplates();
            SetDefaultPageFormats();
            SetDefaultControlValves();
            SetDefaultFlowmeters();
            SetDefaultThermodyn();
            SetDefaultPDFOptions();
        },
        [&] { EndUpdate(); });
}

// ---------------------------------------------------------------- defaults

void TMainOptions::SetDefaultFolders() {
    for (bool* flag : {&FPropertiesSQLOnline, &FMaterialsSQLOnline, &FControlValvesSQLOnline,
                       &FFlowMeterSQLOnline, &FSafetyValvesSQLOnline, &FZetaValuesSQLOnline,
                       &FRuptureDiscSQLOnline, &FPumpMotorSQLOnline})
        *flag = true;
    FUseDefaultDBPath = true;
    FPaths[fDefaultDBs] = NormFolder(GetDefaultDefaultDBPath(false));
    FPublicTemplatePath = NormFolder(GetDefaultTemplatePath());
    FInfoTemplatePath = NormFolder(GetDefaultInfoTemplatePath());
    FPaths[fInfoImages] = NormFolder(GetDefaultInfoImagePath());
    FPaths[fRefProp] = NormFolder(GetDefaultRefPropPath());
    FAppDataPath = NormFolder(GetDefaultAppDataPath());
    FCHMHelpPath = MachineValue(ofCHMHelpPath);
    if (FCHMHelpPath.isEmpty() || HelpFunc::CanEditHelp())
        FCHMHelpPath = HelpFunc::HelpFilesFolder();
    else
        FCHMHelpPath = NormFolder(FCHMHelpPath);
    const bool german = YRKComCtrls::YRKDictionary()->CurrentLanguageCode() == QStringLiteral("de");
    FPaths[fExamples] = MachineFolder(ofExamplePath, ExeSub(german ? BasicDecl::cExampleDirNameDe
                                                                   : BasicDecl::cExampleDirNameEn));
    for (TEDataFolder folder : {fControlValvesDB, fFlowMeterDB, fMaterialsDB, fOverflowDB,
                                fPropertiesDB, fPumpMotorDB, fRuptureDiscDB, fSafetyValvesDB,
                                fZetaValuesDB, fAVValvesDB, fAVActuatorsDB, fAVEActuatorsDB})
        FPaths[folder].clear();
}

void TMainOptions::SetDefaultSQLDBSettings() {
    FUseSQLDB = false;
    FSQLDBPath.clear();
}

void TMainOptions::SetDefaultDialogOptions() {
    using namespace GraphicProc;
    FEditColors = {clWhite,
                   clBlack,
                   RGBToColor(255, 243, 222),
                   clBlack,
                   clBtnFace,
                   clBlack,
                   clBtnFace,
                   clBlack,
                   clBtnFace,
                   clBlack,
                   RGBToColor(231, 239, 254),
                   clBlack,
                   clBtnFace,
                   RGBToColor(0, 0, 255)};
    FShowTabCaptions = true;
    FWantMissing = true;
    FWantFlexMask = false;
    FBoldUnits = true;
    FShowRecentItemsFirst = false;
    FOldFileWarning = true;
    FHideAddDatas = false;
    FWantImportant = false;
    FTrayIcon = true;
    FFileHistoryCount = 12;
    FUndoCount = 20;
    FMenuStyle = 5;
    FRecentUnitCount = 7;
    FMessagesCount = 5;
    FExpStep = 3;
    FFontSize = 9;
    FScrollMouseMode = smmReturn;
    FUseRefProp = urpYes;
    FItemFontName = QStringLiteral("Segoe UI");
    FHeadLineFontName = QStringLiteral("Segoe UI");
    FHeadLineFontHeight = -13;
    FHeadLineFontStyle = {};
    FHotHeadLineFontName = QStringLiteral("Segoe UI");
    FHotHeadLineFontHeight = -13;
    FHotHeadLineFontStyle = fsBold;
}

void TMainOptions::SetDefaultSchemes() {
    FOnlyOneDefaultADS = true;
    FDefaultAddDataSchemes->Clear();
    FDefaultAddDataScheme = MachineValue(ofAddDataScheme);
    if (FDefaultAddDataScheme.isEmpty()) FDefaultAddDataScheme = rsTagScheme();
    auto readOrdinal = [](teFQRegistryFields Field, int32_t Count) {
        try {
            const int32_t v =
                uRegisterOptions::GetIntFromRegistry(rkMainOptions, Field, 0, rrmOnlyLM);
            return v >= 0 && v < Count ? v : 0;
        } catch (const Exception&) {
            return 0;
        }
    };
    FPreferredStandard =
        static_cast<tPreferredStandard>(readOrdinal(ofPreferredStandard, psASME + 1));
    FPreferredPipeClass = static_cast<tPipeClass>(readOrdinal(ofPreferredPipeClass, pcEN1092 + 1));
    const bool us = IsUSLocale();
    FUnitScheme = MachineValue(ofUnitScheme);
    if (FUnitScheme.isEmpty()) FUnitScheme = us ? rsUSUnitScheme() : rsSIUnitScheme();
    FSigniScheme = MachineValue(ofSigniScheme);
    if (FSigniScheme.isEmpty()) FSigniScheme = rsStandardScheme();
    FFlowElementDefScheme = MachineValue(ofFlowElementDefScheme);
    if (FFlowElementDefScheme.isEmpty()) FFlowElementDefScheme = rsStandardScheme();
    FStandardCondition = 0;
    FPN0CalcUnit = us ? 13 : 0;
    FTN0CalcUnit = us ? 2 : 0;
    FPEnvCalcUnit = us ? 13 : 0;
    // The value is read in the unit PEnvCalcUnit: the standard atmosphere in that unit.
    FPEnvValue = double(CalcUnit::GetUnitValue(uWSConst::cPhysics.pn, FPEnvCalcUnit, qPressureBar));
}

void TMainOptions::SetDefaultCalcTemplates() {
    FDefaultTemplates->Clear();
}

void TMainOptions::SetDefaultPageFormats() {
    ResetPageFormatList();
}

void TMainOptions::SetDefaultControlValves() {
    FCvFlowReserve = 10;
    FCvOptimization = true;
    FCvNoiseAnalysis = true;
    FCvRecommendChar = false;
}

void TMainOptions::SetDefaultFlowmeters() {
    FFMInterpolateSL = true;
}

void TMainOptions::SetDefaultThermodyn() {
    FUseRefProp = urpYes;
}

void TMainOptions::SetDefaultPDFOptions() {
    FPDFLock = true;
    FPDF4compatible = false;
    FWantPdfPrinter = false;
    FPreviewPrinter = GetDefaultPDFPrinter();
    FExportPrinter = FPreviewPrinter;
    FPrintPrinter.clear();
}

void TMainOptions::SetDefaultActValve() {
    TODCFSettings settings;
    settings.Clear();
    settings.SaveAsDefault();
}

// ---------------------------------------------------------------- loading and copying

void TMainOptions::LoadFromReg(tRegReadMode ReadMode) {
    TRegComp::LoadFromReg(ReadMode);
    InitPublicTempPath();
    InitPrivateTempPath();
}

TFileExtAssociations& TMainOptions::FileExtAssociations() {
    if (!fFileExtAssociations) {
        fFileExtAssociations = std::make_unique<TFileExtAssociations>();
        fFileExtAssociations->SetProgramName(QCoreApplication::instance()
                                                 ? QCoreApplication::applicationFilePath()
                                                 : QString());
    }
    return *fFileExtAssociations;
}

TFileExtCatList& TMainOptions::FQFileExt() {
    return FileExtAssociations().FQFileExt();
}

void TMainOptions::AfterLoad() {
    // A list already read follows the loaded options.
    if (fFileExtAssociations && fFileExtAssociations->FQFileExt().Count() > 0)
        fFileExtAssociations->ReadFileExt();
    TStringList& list = *FDefaultAddDataSchemes;
    if (list.Count() > 0 && !StrFunc::IsValidIniStr(list[0])) {
        while (list.Count() > cPositionalSchemeKinds)
            list.Delete(list.Count() - 1);
        // A kind without a registered class name has nothing to pair its line with.
        for (int i = list.Count() - 1; i >= 0; --i) {
            const QString name = CalcTypes::CalcSCMName(static_cast<TECalcKind>(i));
            if (name.isEmpty() || name.startsWith(u'<'))
                list.Delete(i);
            else
                list.Put(i, name + u'=' + list[i]);
        }
    }
}

void TMainOptions::Assign(const TRegComp* Source) {
    for (TEDataFolder folder :
         {fPublicTemplates, fInfoTemplates, fInfoImages, fExamples, fDefaultDBs, fRefProp})
        FOldPaths[folder] = folder == fPublicTemplates ? PublicTemplatePath()
                            : folder == fInfoTemplates ? InfoTemplatePath()
                                                       : FPaths[folder];
    for (int i = 0; i < cDataFolderCount; ++i) {
        const auto folder = static_cast<TEDataFolder>(i);
        if (cDBFolders.Contains(folder)) FOldPaths[folder] = GetADBPath(FPaths[folder]);
    }
    TRegComp::Assign(Source);
    InitPublicTempPath();
    InitPrivateTempPath();
}

void TMainOptions::BeforeChangeEvent() {
    YRKExtCtrls::TLookAndFeel& look = YRKExtCtrls::YRKcxLookAndFeelController();
    look.SetNativeStyle(FMenuStyle == 3 || FMenuStyle == 5);
    switch (FMenuStyle & 0xFF) {
    case 0:
        look.SetKind(YRKExtCtrls::lfFlat);
        break;
    case 1:
        look.SetKind(YRKExtCtrls::lfStandard);
        break;
    case 2:
        look.SetKind(YRKExtCtrls::lfUltraFlat);
        break;
    case 4:
        look.SetKind(YRKExtCtrls::lfOffice11);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- setters

void TMainOptions::SetFlag(bool& Field, bool Value) {
    if (Value == Field) return;
    Field = Value;
    DoChange();
}

void TMainOptions::SetInt(int32_t& Field, int32_t Value) {
    if (Value == Field) return;
    Field = Value;
    DoChange();
}

void TMainOptions::SetText(QString& Field, const QString& Value) {
    if (Value == Field) return;
    Field = Value;
    DoChange();
}

void TMainOptions::SetEditColor(TEditColor Color, TColor Value) {
    SetInt(FEditColors[Color], Value);
}

void TMainOptions::SetUndoCount(int32_t Value) {
    SetInt(FUndoCount, std::max(Value, 0));
}

void TMainOptions::SetOldFileWarning(bool Value) {
    SetFlag(FOldFileWarning, Value);
}

void TMainOptions::SetShowAddDatas(bool) {
    DoChange();
}

void TMainOptions::SetFontSize(int32_t Value) {
    SetInt(FFontSize, Value <= 9 ? 9 : 10);
}

void TMainOptions::SetHeadLineFontStyle(TFontStyles Value) {
    if (Value == FHeadLineFontStyle) return;
    FHeadLineFontStyle = Value;
    DoChange();
}

void TMainOptions::SetHotHeadLineFontStyle(TFontStyles Value) {
    if (Value == FHotHeadLineFontStyle) return;
    FHotHeadLineFontStyle = Value;
    DoChange();
}

void TMainOptions::SetScrollMouseMode(TEScrollMouseMode Value) {
    if (Value > smmReturn || Value == FScrollMouseMode) return;
    FScrollMouseMode = Value;
    DoChange();
}

void TMainOptions::SetMessagesCount(int32_t Value) {
    SetInt(FMessagesCount, std::max(Value, 1));
}

void TMainOptions::SetExpStep(int32_t Value) {
    if (Value == FExpStep) return;
    FExpStep = Value;
    if (FIsMainObject) BasicDecl::CExpStep = static_cast<uint8_t>(Value);
    DoChange();
}

void TMainOptions::SetDefaultAddDataSchemes(const TStringList& Value) {
    if (Value.Text() == FDefaultAddDataSchemes->Text()) return;
    FDefaultAddDataSchemes->Assign(Value);
    DoChange();
}

void TMainOptions::SetDefaultTemplates(const TStringList& Value) {
    if (Value.Text() == FDefaultTemplates->Text()) return;
    FDefaultTemplates->Assign(Value);
    DoChange();
}

namespace {

QString EntryOfClass(const TStringList& List, const TClassInfo* SCMClass) {
    if (!SCMClass) return QString();
    for (int i = 0; i < List.Count(); ++i)
        if (StrFunc::GetIniStrName(List[i]).compare(SCMClass->Name, Qt::CaseInsensitive) == 0)
            return StrFunc::GetIniStrStrValue(List[i]);
    return QString();
}

void SetEntryOfClass(TStringList& List, const TClassInfo* SCMClass, const QString& Value) {
    if (!SCMClass) return;
    const int32_t index = StrFunc::IndexOfIniStr(SCMClass->Name, List);
    if (Value.isEmpty()) {
        if (index >= 0) List.Delete(index);
        return;
    }
    const QString entry = SCMClass->Name + u'=' + Value;
    if (index >= 0)
        List.Put(index, entry);
    else
        List.Add(entry);
}

} // namespace

QString TMainOptions::GetDefaultAddDataSchemeSCM(const TClassInfo* SCMClass) const {
    return EntryOfClass(*FDefaultAddDataSchemes, SCMClass);
}

QString TMainOptions::GetDefaultCalcTemplateSCM(const TClassInfo* SCMClass) const {
    return EntryOfClass(*FDefaultTemplates, SCMClass);
}

void TMainOptions::SetDefaultAddDataSchemeSCM(const TClassInfo* SCMClass, const QString& Value) {
    SetEntryOfClass(*FDefaultAddDataSchemes, SCMClass, Value);
}

void TMainOptions::SetDefaultCalcTemplateSCM(const TClassInfo* SCMClass, const QString& Value) {
    SetEntryOfClass(*FDefaultTemplates, SCMClass, Value);
}

void TMainOptions::SetAppDataPath(const QString& Value) {
    const QString value = NormFolder(Value);
    if (value == FAppDataPath) return;
    FAppDataPath = value;
    DoChange();
    InitPrivateTempPath();
}

void TMainOptions::SetCHMHelpPath(const QString& Value) {
    SetText(FCHMHelpPath, NormFolder(Value));
}

void TMainOptions::SetUseRefProp(TEUseRefProp Value) {
    if (Value > urpNo || Value == FUseRefProp) return;
    FUseRefProp = Value;
    DoChange();
}

QString TMainOptions::GetADBPath(const QString& Path) const {
    return FUseDefaultDBPath || Path.isEmpty() ? FPaths[fDefaultDBs] : Path;
}

void TMainOptions::SetOverflowDBPath(const QString& Value) {
    SetText(FPaths[fOverflowDB], Value);
}

void TMainOptions::SetStoredDBPath(TEDataFolder Folder, const QString& Value) {
    if (Folder == fOverflowDB)
        SetOverflowDBPath(Value);
    else
        SetFolder(Folder, Value);
}

void TMainOptions::SetUseSQLDB(bool Value) {
    FUseSQLDB = Value;
    DoChange();
}

tPreferredStandard TMainOptions::PreferredStandard() const {
    return FPreferredStandard == psDefault ? FQConst::cPreferredStandard : FPreferredStandard;
}

void TMainOptions::SetPreferredStandard(tPreferredStandard Value) {
    if (Value > psASME || Value == FPreferredStandard) return;
    FPreferredStandard = Value;
    DoChange();
}

tPipeClass TMainOptions::PreferredPipeClass() const {
    return FPreferredPipeClass == pcUnknown ? FQConst::cPreferredPipeClass : FPreferredPipeClass;
}

void TMainOptions::SetPreferredPipeClass(tPipeClass Value) {
    if (Value > pcEN1092 || Value == FPreferredPipeClass) return;
    FPreferredPipeClass = Value;
    DoChange();
}

void TMainOptions::SetPEnvValue(double Value) {
    if (MathUtil::Equal(Value, FPEnvValue, BasicDecl::cDigits())) return;
    FPEnvValue = Value;
    DoChange();
}

void TMainOptions::SetPEnvCalcUnit(int32_t Value) {
    SetInt(FPEnvCalcUnit, Value);
}

void TMainOptions::SetPN0Value(double Value) {
    if (MathUtil::Equal(Value, FPN0Value, BasicDecl::cDigits())) return;
    FPN0Value = Value;
    DoChange();
}

void TMainOptions::SetTN0Value(double Value) {
    if (MathUtil::EqualTemp(Value, FTN0Value, BasicDecl::cDigits())) return;
    FTN0Value = Value;
    DoChange();
}

void TMainOptions::SetCvFlowReserve(double Value) {
    if (Value == FCvFlowReserve) return;
    FCvFlowReserve = Value;
    DoChange();
}

void TMainOptions::SetPDF4compatible(bool Value) {
    FPDF4compatible = Value;
    DoChange();
}

bool TMainOptions::SetDefaultPrinterName(QString& Field, const QString& Value) {
    const QString untranslated = GetDefaultPDFPrinter();
    const QString value = Value == Rtl::Translate(untranslated) ? untranslated : Value;
    if (value == Field) return false;
    Field = value;
    return true;
}

void TMainOptions::SetPreviewPrinter(const QString& Value) {
    if (SetDefaultPrinterName(FPreviewPrinter, Value)) DoChange();
}

void TMainOptions::SetExportPrinter(const QString& Value) {
    if (SetDefaultPrinterName(FExportPrinter, Value)) DoChange();
}

void TMainOptions::SetPrintPrinter(const QString& Value) {
    if (Value == FPrintPrinter) return;
    FPrintPrinter = Value;
    DoChange();
}

namespace {

// A key of its own below the options, so that clearing the stored options
// (the switch "drre") leaves it alone.
const QString cPDFLockKey = QStringLiteral("\\PDFLock");
const QString cPDFOwnerPasswordValue = QStringLiteral("OwnerPassword");

} // namespace

QString TMainOptions::PDFOwnerPassword() const {
    TRegistry registry(BasicDecl::cRootKey);
    registry.SetAccess(raRead);
    QString password;
    if (registry.OpenKeyReadOnly(u'\\' + Section() + cPDFLockKey) &&
        registry.GetDataType(cPDFOwnerPasswordValue) == rdString)
        password = registry.ReadString(cPDFOwnerPasswordValue);
    return password.isEmpty() ? cDefaultPDFOwnerPassword : password;
}

bool TMainOptions::SetPDFOwnerPassword(const QString& Value) {
    TRegistry registry(BasicDecl::cRootKey);
    if (!registry.OpenKey(u'\\' + Section() + cPDFLockKey, true)) return false;
    if (Value.isEmpty() || Value == cDefaultPDFOwnerPassword)
        registry.DeleteValue(cPDFOwnerPasswordValue);
    else
        registry.WriteString(cPDFOwnerPasswordValue, Value);
    return registry.Flush();
}

QString TMainOptions::GetDefaultPDFPrinter() {
    const QString ms = QString::fromUtf16(rsMsPdfPrinter.Source);
    if (TPrintTools::PrinterIsAvail(ms)) return ms;
    return TPrintTools::FluvonPDFInterfaceName();
}

QString TMainOptions::GetPDFInterface() {
    return QString::fromUtf16(rsPDFInterface.Source);
}

QString TMainOptions::PrinterNameOfContext(TEPdfContext Context) const {
    switch (Context) {
    case pdfcPreview:
        return FPreviewPrinter;
    case pdfcExport:
    case pdfcMail:
        return FExportPrinter;
    }
    return QString();
}

bool TMainOptions::WantAmyUni(TEPdfContext Context) const {
    // Printer names do not depend on letter case; the list may spell this one
    // "FLUVON PDF Interface".
    return PrinterNameOfContext(Context).compare(GetPDFInterface(), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- not stored

int32_t TMainOptions::PFGetIndex(const QString& Name) const {
    for (int i = 0; i < FPageFormatList->Count(); ++i)
        if (PageFormats::PFGetName(FPageFormatList->Strings(i)) == Name) return i;
    return -1;
}

void TMainOptions::ResetPageFormatList() {
    FPageFormatList->Clear();
    for (const PageFormats::TPageFormatRow& row : PageFormats::BuiltInFormats())
        FPageFormatList->Add(PageFormats::PFEntry(row));
}

QString TMainOptions::AppDataFluvonPath() const {
    return Fluvon::VirtualUI::Virtualisation::FluvonUser().AppDataFluvonPath();
}

QString TMainOptions::GetPreviewFolder() const {
    QString folder;
    try {
        folder = Fluvon::VirtualUI::Virtualisation::FluvonUser().PreviewFolder();
    } catch (const Exception&) {
        folder.clear();
    }
    if (folder.isEmpty() || !QDir().mkpath(folder)) throw Exception(rsNoAccessToAppData());
    return folder;
}

bool TMainOptions::DefaultToolBars() const {
    return YRKExtCtrls::DoRestoreDefaultToolBars;
}

void TMainOptions::SetDefaultToolBars(bool Value) {
    YRKExtCtrls::DoRestoreDefaultToolBars = Value;
    if (Value) YRKExtCtrls::RestoreDefaultToolBars();
    DoChange();
}

bool TMainOptions::ResetUserSettings() const {
    return YRKExtCtrls::DoRestoreResetUserSettings;
}

void TMainOptions::SetResetUserSettings(bool Value) {
    YRKExtCtrls::DoRestoreResetUserSettings = Value;
    DoChange();
}

bool TMainOptions::GetFolderPath(QString& APath, const QString& Title, bool NoDialog,
                                 teFQRegistryFields RegField, const QString& FileName) {
    bool result = false;
    try {
        if (RegField != teFQRegistryFields(0)) {
            StrFunc::TFileDialogData dialog{FileName, APath};
            QString path = APath;
            if (CDS::GetDBPathFromReg(dialog, path, NoDialog, RegField)) {
                APath = path;
                result = true;
            }
        }
        if (!NoDialog && YRKComCtrls::CanShowBox()) {
            const QString chosen = QFileDialog::getExistingDirectory(
                nullptr, Rtl::Translate(Title), APath, QFileDialog::ShowDirsOnly);
            if (!chosen.isEmpty()) {
                APath = NormFolder(chosen);
                result = true;
            }
        }
    } catch (...) {
    }
    return result;
}

// ---------------------------------------------------------------- data folders

QString TMainOptions::GetDefaultDefaultDBPath(bool UserAndLM) {
    const QString value = uRegisterOptions::GetStringFromRegistry(
        rkMainOptions, ofDefaultDB, UserAndLM ? rrmUserAndLM : rrmOnlyLM);
    return value.isEmpty() ? ExeSub(BasicDecl::cDataDirName) : value;
}

QString TMainOptions::GetDefaultTemplatePath() {
    const QString value = MachineValue(ofTemplatePath);
    return value.isEmpty() ? Paths::GetMachineTemplatePath() : value;
}

QString TMainOptions::GetDefaultInfoTemplatePath() {
    const QString value = MachineValue(ofInfoTemplatePath);
    return value.isEmpty() ? ExeSub(BasicDecl::cInfoTemplateDirName) : value;
}

QString TMainOptions::GetDefaultInfoImagePath() {
    const QString value = MachineValue(ofInfoImagePath);
    return value.isEmpty() ? ExeSub(BasicDecl::cInfoImageDirName) : value;
}

QString TMainOptions::GetDefaultRefPropPath() {
    const QString value = MachineValue(ofRefPropPath);
    return value.isEmpty() ? ExeSub(BasicDecl::cDataDirName) + QStringLiteral("REFPROP/") : value;
}

QString TMainOptions::GetDefaultAppDataPath() {
    return TFluvonUser::GetAppDataPath(rrmOnlyLM);
}

void TMainOptions::SetFolder(TEDataFolder Folder, const QString& Value) {
    QString& field = Folder == fPublicTemplates ? FPublicTemplatePath
                     : Folder == fInfoTemplates ? FInfoTemplatePath
                                                : FPaths[Folder];
    const QString value = NormFolder(Value);
    if (value == field) return;
    field = value;
    DoChange();
    if (FSaveTemplatePaths && cHandedMainFolders.Contains(Folder)) {
        switch (Folder) {
        case fPublicTemplates:
            InitPublicTempPath();
            break;
        case fInfoTemplates:
            InitInfoTempPath();
            break;
        case fInfoImages:
            InitInfoImagePath();
            break;
        case fRefProp:
            InitRefPropPath();
            break;
        default:
            InitDefaultDBPath();
            break;
        }
    } else if (FSaveDBPaths && cHandedDBFolders.Contains(Folder)) {
        InitDBPath(Folder);
    }
}

void TMainOptions::InitPath(QString& APath, QString& AOldPath, const QString& Default,
                            TEDataFolder Folder, TFilePermissions& Permissions,
                            const TLoadDatabaseCall& Load) {
    if (!FIsMainObject) return;
    APath = APath.isEmpty() ? Default : NormFolder(APath);
    if (!AOldPath.isEmpty() && !APath.isEmpty() && AOldPath != APath) {
        TFolderChanger changer;
        changer.SourceFolder = AOldPath;
        changer.DestFolder = APath;
        changer.WantDialogs = FWantDialogs;
        changer.WantErrorMessages = FWantDialogs;
        changer.DataFolder = Folder;
        changer.LoadDatabase = Load;
        TFolderChangerResult result;
        changer.CopyFiles(result);
        if (result.ModalResult == mrCancel) {
            APath = AOldPath;
            FPathUpdateCancelled = true;
        } else {
            for (TDataFolders* list :
                 {&FFaultyDBPaths, &FFaultyMainPaths, &FDefaultMainPaths, &FDefaultDBPaths})
                list->Exclude(Folder);
        }
        Permissions = changer.DestPermissions;
    }
    AOldPath = APath;
}

void TMainOptions::InitPublicTempPath() {
    if (FIsMainObject)
        InitPath(FPublicTemplatePath, FOldPaths[fPublicTemplates],
                 Paths::GetMachineTemplatePath(), fPublicTemplates, FPermissionsPublic,
                 [this](QString& path) { return CheckPublicTemplatesPath(path); });
    // From the folder itself, whether its path changed or not: the
    // machine-wide folder of a new installation is made with its first file.
    try {
        FPermissionsPublic.InitOrMakeable(PublicTemplatePath());
    } catch (...) {
        FPermissionsPublic = TFilePermissions();
    }
}

void TMainOptions::MakeTemplateFolderOf(const QString& FileName) {
    if (FileName.isEmpty()) return;
    const QString folder = QFileInfo(FileName).absolutePath();
    const QString publicFolder = PublicTemplatePath();
    if (publicFolder.isEmpty() || !StrFunc::IsSamePath(folder, publicFolder) ||
        QFileInfo(folder).isDir())
        return;
    QDir().mkpath(folder);
    try {
        FPermissionsPublic.InitOrMakeable(publicFolder);
    } catch (...) {
        FPermissionsPublic = TFilePermissions();
    }
}

void TMainOptions::InitPrivateTempPath() {
    try {
        const QString folder = GetPrivateTemplatePath();
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            FPermissionsPrivate = TFilePermissions();
            return;
        }
        FPermissionsPrivate.Init(folder);
    } catch (...) {
        FPermissionsPrivate = TFilePermissions();
    }
}

void TMainOptions::InitInfoTempPath() {
    TFilePermissions ignored;
    InitPath(FInfoTemplatePath, FOldPaths[fInfoTemplates], ExeSub(BasicDecl::cInfoTemplateDirName),
             fInfoTemplates, ignored,
             [this](QString& path) { return CheckInfoTemplatesPath(path); });
}

void TMainOptions::InitInfoImagePath() {
    TFilePermissions ignored;
    InitPath(FPaths[fInfoImages], FOldPaths[fInfoImages], ExeSub(BasicDecl::cInfoImageDirName),
             fInfoImages, ignored, [this](QString& path) { return CheckInfoImagesPath(path); });
}

void TMainOptions::InitDefaultDBPath() {
    TFilePermissions ignored;
    InitPath(FPaths[fDefaultDBs], FOldPaths[fDefaultDBs], ExeSub(BasicDecl::cDataDirName),
             fDefaultDBs, ignored, TLoadDatabaseCall());
}

void TMainOptions::InitRefPropPath() {
    TFilePermissions ignored;
    InitPath(FPaths[fRefProp], FOldPaths[fRefProp], ExeSub(BasicDecl::cDataDirName), fRefProp,
             ignored, [this](QString& path) { return CheckRefPropPath(path); });
}

void TMainOptions::InitDBPath(TEDataFolder Folder) {
    TFilePermissions ignored;
    InitPath(FPaths[Folder], FOldPaths[Folder], ExeSub(BasicDecl::cDataDirName), Folder, ignored,
             UMainOptions::LoadDatabaseCall(Folder));
}

bool TMainOptions::CheckPathCheckDef(QString& APath, bool& SwitchedToDefault,
                                     const QString& Pattern, teFQRegistryFields Field,
                                     const QString& SubFolder, const QString& Standard) {
    SwitchedToDefault = false;
    const QString machine = MachineValue(Field);
    QStringList candidates;
    if (!APath.isEmpty()) {
        candidates << APath;
    } else {
        const QString user =
            uRegisterOptions::GetStringFromRegistry(rkMainOptions, Field, rrmOnlyUser);
        if (!user.isEmpty() && user != machine) candidates << user;
    }
    if (!machine.isEmpty()) candidates << machine;
    if (!Standard.isEmpty() && !candidates.contains(Standard)) candidates << Standard;
    for (const QString& candidate : candidates) {
        StrFunc::TFileDialogData dialog{Pattern, QString()};
        QString path = candidate;
        if (StrFunc::GetDBPathNoDefault(dialog, path, false, QString(), true)) {
            APath = NormFolder(path);
            return true;
        }
        SwitchedToDefault = true;
    }
    SwitchedToDefault = true;
    StrFunc::TFileDialogData dialog{Pattern, QString()};
    QString path;
    bool usedDefault = false;
    if (StrFunc::GetDBPath(dialog, path, false, usedDefault, SubFolder, true, true)) {
        APath = NormFolder(path);
        return true;
    }
    return false;
}

bool TMainOptions::CheckPublicTemplatesPathCheckDef(QString& APath, bool& SwitchedToDefault) {
    const bool found =
        CheckPathCheckDef(APath, SwitchedToDefault, QStringLiteral("*.unt"), ofTemplatePath,
                          QString::fromUtf16(BasicDecl::cTemplateDirName),
                          Paths::GetMachineTemplatePath());
    // The templates the program ships are read where they are; the public
    // folder, which is written, stays the machine-wide one.
    if (found && StrFunc::IsSamePath(APath, Paths::GetShippedTemplatePath()))
        APath = NormFolder(Paths::GetMachineTemplatePath());
    return found;
}

bool TMainOptions::CheckInfoTemplatesPathCheckDef(QString& APath, bool& SwitchedToDefault) {
    return CheckPathCheckDef(APath, SwitchedToDefault, QStringLiteral("*.tpl"), ofInfoTemplatePath,
                             QString::fromUtf16(BasicDecl::cInfoTemplateDirName));
}

bool TMainOptions::CheckInfoImagesPathCheckDef(QString& APath, bool& SwitchedToDefault) {
    return CheckPathCheckDef(APath, SwitchedToDefault, QStringLiteral("*.ihs"), ofInfoImagePath,
                             QString::fromUtf16(BasicDecl::cInfoImageDirName));
}

bool TMainOptions::CheckRefPropPathCheckDef(QString& APath, bool& SwitchedToDefault) {
    return CheckPathCheckDef(APath, SwitchedToDefault, QStringLiteral("*.fld"), ofRefPropPath,
                             QString::fromUtf16(BasicDecl::cDataDirName) +
                                 QStringLiteral("REFPROP/"));
}

bool TMainOptions::CheckPublicTemplatesPath(QString& APath) {
    bool switched = false;
    return CheckPublicTemplatesPathCheckDef(APath, switched);
}

bool TMainOptions::CheckInfoTemplatesPath(QString& APath) {
    bool switched = false;
    return CheckInfoTemplatesPathCheckDef(APath, switched);
}

bool TMainOptions::CheckInfoImagesPath(QString& APath) {
    bool switched = false;
    return CheckInfoImagesPathCheckDef(APath, switched);
}

bool TMainOptions::CheckRefPropPath(QString& APath) {
    bool switched = false;
    return CheckRefPropPathCheckDef(APath, switched);
}

bool TMainOptions::CheckTemplatePaths() {
    bool result = true;
    TMainOptions& shared = *UMainOptions::MainOptions();
    shared.FaultyMainPaths() = TDataFolders();
    shared.DefaultMainPaths() = TDataFolders();
    QStringList missing;
    QStringList fromDefault;
    QList<TEDataFolder> missingFolders;
    struct TKind {
        TEDataFolder Folder;
        const TResourceString* Caption;
        bool (TMainOptions::*Check)(QString&, bool&);
        void (TMainOptions::*Set)(const QString&);
    };
    const TKind kinds[] = {
        {fPublicTemplates, &rsPublicTemplatesCaption,
         &TMainOptions::CheckPublicTemplatesPathCheckDef, &TMainOptions::SetPublicTemplatePath},
        {fInfoTemplates, &rsInfoTemplatesCaption, &TMainOptions::CheckInfoTemplatesPathCheckDef,
         &TMainOptions::SetInfoTemplatePath},
        {fInfoImages, &rsInfoImagesCaption, &TMainOptions::CheckInfoImagesPathCheckDef,
         &TMainOptions::SetInfoImagePath},
        {fRefProp, &rsRefPropCaption, &TMainOptions::CheckRefPropPathCheckDef,
         &TMainOptions::SetRefPropPath}};
    for (const TKind& kind : kinds) {
        QString path;
        bool switched = false;
        if ((this->*kind.Check)(path, switched)) {
            (this->*kind.Set)(path);
            if (switched) {
                fromDefault << kind.Caption->Text();
                shared.DefaultMainPaths().Include(kind.Folder);
            }
        } else {
            missing << kind.Caption->Text();
            missingFolders << kind.Folder;
            shared.FaultyMainPaths().Include(kind.Folder);
        }
    }
    auto lines = [](const QStringList& Captions, const QList<TEDataFolder>& Folders) {
        QString text;
        for (int i = 0; i < Captions.size(); ++i) {
            const bool publicTemplates = i < Folders.size() && Folders[i] == fPublicTemplates;
            text += QStringLiteral("      ") +
                    (publicTemplates ? rsPublicTemplatesLine() : Captions[i]) + u'\n';
        }
        return text;
    };
    if (missing.size() == 1) {
        YRKComCtrls::YRKMessageDlg(rsTemplateNotFound(missing[0]), mtCustom, {mbOK}, 0);
        result = false;
    } else if (missing.size() > 1) {
        YRKComCtrls::YRKMessageDlg(rsTemplatesNotFound() + QStringLiteral("\n\n") +
                                       lines(missing, missingFolders),
                                   mtCustom, {mbOK}, 0);
        result = false;
    }
    if (!fromDefault.isEmpty())
        YRKComCtrls::YRKMessageDlg(rsTemplatesFromDefault() + QStringLiteral("\n\n") +
                                       lines(fromDefault, {}),
                                   mtCustom, {mbOK}, 0);
    if (!shared.FaultyDBPaths().IsEmpty()) shared.FaultyMainPaths().Include(fDefaultDBs);
    if (!shared.DefaultDBPaths().IsEmpty()) shared.DefaultMainPaths().Include(fDefaultDBs);
    return result;
}

// ---------------------------------------------------------------- SQL mode

namespace {

void ShowResult(const TResourceString& Action, bool Succeeded) {
    YRKComCtrls::YRKMessageDlg(Action() + (Succeeded ? rsSucceeded() : rsFailed()),
                               Succeeded ? mtInformation : mtError, {mbOK}, 0);
}

bool CheckOutOne(TEDataFolder Folder, const QString& Path) {
    const UMainOptions::TSQLDatabaseCalls& calls = SQLCalls()[Folder];
    if (!calls.InSQLMode || !calls.InSQLMode()) {
        YRKComCtrls::YRKMessageDlg(rsAlreadyCheckedOut(calls.DatabaseName), mtError, {mbOK}, 0);
        return true;
    }
    const bool ok = calls.CheckOut && calls.CheckOut(Path);
    ShowResult(rsCheckOut, ok);
    return ok;
}

bool CheckInOne(TEDataFolder Folder, const QString& Path) {
    const UMainOptions::TSQLDatabaseCalls& calls = SQLCalls()[Folder];
    if (calls.InSQLMode && calls.InSQLMode()) {
        YRKComCtrls::YRKMessageDlg(rsAlreadyCheckedIn(calls.DatabaseName), mtError, {mbOK}, 0);
        return true;
    }
    bool wrongFormat = !calls.CheckIn;
    const bool ok = calls.CheckIn && calls.CheckIn(Path, wrongFormat);
    if (wrongFormat) {
        YRKComCtrls::YRKMessageDlg(rsWrongCheckInFormat(), mtError, {mbOK}, 0);
        return false;
    }
    ShowResult(rsCheckIn, ok);
    return ok;
}

} // namespace

bool TMainOptions::CheckOutAll() {
    if (YRKComCtrls::YRKMessageDlg(rsConfirmCheckOut(), mtConfirmation, mbYesNo, 0) != mrYes)
        return false;
    const bool zeta = CheckOutOne(fZetaValuesDB, ZetaValuesDBPath());
    const bool flow = CheckOutOne(fFlowMeterDB, FlowMeterDBPath());
    return zeta && flow;
}

bool TMainOptions::CheckInAll() {
    if (YRKComCtrls::YRKMessageDlg(rsConfirmCheckIn(), mtConfirmation, mbYesNo, 0) != mrYes)
        return true;
    if (!CheckInOne(fZetaValuesDB, ZetaValuesDBPath())) return false;
    return CheckInOne(fFlowMeterDB, FlowMeterDBPath());
}

// ---------------------------------------------------------------- existing folders and files

QString TMainOptions::GetAutoSaveFolder() {
    if (!BasicDecl::DoAutoSave) return QString();
    QString failure;
    try {
        // Raises while the user's application-data folder is unknown.
        const QString folder =
            Fluvon::SaaS::Configuration::SaaSConfiguration().User().AutoSaveFolder();
        if (!folder.isEmpty() && QDir().mkpath(folder)) return folder;
        failure = QStringLiteral("Cannot create folder \"%1\"").arg(folder);
    } catch (const Exception& e) {
        failure = e.Message();
    }
    BasicDecl::DoAutoSave = false;
    YRKComCtrls::YRKMessageDlg(rsAutoSaveSwitchedOff(failure), mtWarning, {mbOK}, 0);
    return QString();
}

QString TMainOptions::PublicTemplatePath() const {
    if (FPublicTemplatePath.isEmpty()) return Paths::GetMachineTemplatePath();
    return StrFunc::MakeFilePath(FPublicTemplatePath);
}

QString TMainOptions::PublicTemplateFileToRead(const QString& FileName) const {
    const QString file = PublicTemplatePath() + FileName;
    if (QFileInfo::exists(file)) return file;
    const QString shipped = Paths::GetShippedTemplatePath() + FileName;
    return QFileInfo::exists(shipped) ? shipped : file;
}

void TMainOptions::SetPublicTemplatePath(const QString& Value) {
    SetFolder(fPublicTemplates, Value);
}

QString TMainOptions::InfoTemplatePath() const {
    if (FInfoTemplatePath.isEmpty())
        return Paths::GetExePath() + QString::fromUtf16(BasicDecl::cInfoTemplateDirName);
    return StrFunc::MakeFilePath(FInfoTemplatePath);
}

void TMainOptions::SetInfoTemplatePath(const QString& Value) {
    SetFolder(fInfoTemplates, Value);
}

QString TMainOptions::GetPrivateTemplatePath() const {
    try {
        return StrFunc::MakeFilePath(
            Fluvon::VirtualUI::Virtualisation::FluvonUser().PrivateTemplatePath());
    } catch (const Exception&) {
        return QString();
    }
}

QString TMainOptions::TempPath(bool Private) const {
    if (Private) {
        const QString path = GetPrivateTemplatePath();
        if (!path.isEmpty()) return path;
    }
    return PublicTemplatePath();
}

namespace UMainOptions {

namespace {

// The shared options. Saving is left to FreeMainOptions, which the program
// calls before it ends: once static objects go away, the settings store and
// the printer list they need may be gone.
struct TSharedOptions {
    std::unique_ptr<TMainOptions> Options;
    // Left to the end of the process: objects its destruction would reach
    // may already be gone.
    ~TSharedOptions() { (void)Options.release(); }
};

TSharedOptions& Shared() {
    static TSharedOptions shared;
    return shared;
}

} // namespace

TMainOptions* MainOptions() {
    TSharedOptions& shared = Shared();
    if (!shared.Options) {
        auto options = std::make_unique<TMainOptions>(nullptr, QStringLiteral("MainOptions"));
        options->LoadFromReg(rrmUserAndLM);
        options->SetIsMainObject(true);
        BasicDecl::CExpStep = static_cast<uint8_t>(options->ExpStep());
        shared.Options = std::move(options);
    }
    return shared.Options.get();
}

void FreeMainOptions() {
    TSharedOptions& shared = Shared();
    if (!shared.Options) return;
    std::unique_ptr<TMainOptions> options = std::move(shared.Options);
    options->SaveToReg();
}

uint32_t UserLocaleId() {
    return gLocaleIdOverride != 0 ? gLocaleIdOverride : FQConst::UserDefaultLocaleId();
}

void SetUserLocaleIdOverride(uint32_t LocaleId) {
    gLocaleIdOverride = LocaleId;
}

void SetLoadDatabaseCall(TEDataFolder Folder, TLoadDatabaseCall Load) {
    LoadCalls()[Folder] = std::move(Load);
}

TLoadDatabaseCall LoadDatabaseCall(TEDataFolder Folder) {
    return LoadCalls()[Folder];
}

void SetSQLDatabaseCalls(TEDataFolder Folder, TSQLDatabaseCalls Calls) {
    SQLCalls()[Folder] = std::move(Calls);
}

} // namespace UMainOptions
