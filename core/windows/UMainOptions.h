// The program options: edit colours and fonts of the calculation windows,
// list lengths, the default schemes and templates, the folders of templates,
// help, examples and databases, the SQL-server switches, reference
// conditions, defaults of new calculations, PDF and printer choices and the
// page formats. Stored through the settings manager under "MainOptions";
// every change fires the options' OnChange list with the options as sender.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/forms/GraphicProc.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Extended.h"
#include "base/settings/uRegisterOptions.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

struct TClassInfo;
class TStringList;
class TFileExtAssociations;
class TFileExtCatList;

// Whether an installed NIST REFPROP is used: not now, yes, no.
enum TEUseRefProp : uint8_t { urpUndef, urpYes, urpNo };
// What the mouse wheel does over the edit fields of a calculation window.
enum TEScrollMouseMode : uint8_t { smmDefault, smmTab, smmReturn };
// The data folders of the program, each named by a folder option.
enum TEDataFolder : uint8_t {
    fInfoImages,
    fInfoTemplates,
    fPublicTemplates,
    fExamples,
    fRefProp,
    fDefaultDBs,
    fControlValvesDB,
    fFlowMeterDB,
    fMaterialsDB,
    fOverflowDB,
    fPropertiesDB,
    fPumpMotorDB,
    fRuptureDiscDB,
    fSafetyValvesDB,
    fZetaValuesDB,
    fAVValvesDB,
    fAVActuatorsDB,
    fAVEActuatorsDB
};
inline constexpr int cDataFolderCount = fAVEActuatorsDB + 1;
using TDataFolders = TEnumSet<TEDataFolder>;
// Reloads the data of one folder (or checks a template folder) from APath,
// which it may correct; true on success.
using TLoadDatabaseCall = std::function<bool(QString& APath)>;

class TMainOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(int UndoCount READ UndoCount WRITE SetUndoCount)
    Q_PROPERTY(bool OldFileWarning READ OldFileWarning WRITE SetOldFileWarning)
    Q_PROPERTY(double PEnvValue READ PEnvValue WRITE SetPEnvValue)
    Q_PROPERTY(int PEnvCalcUnit READ PEnvCalcUnit WRITE SetPEnvCalcUnit)
    Q_PROPERTY(QString PublicTemplatePath READ PublicTemplatePath WRITE SetPublicTemplatePath)
    Q_PROPERTY(QString InfoTemplatePath READ InfoTemplatePath WRITE SetInfoTemplatePath)
    // Edit-field colours (TColor values) and emphasis.
    Q_PROPERTY(int EditBgColorNormal READ EditBgColorNormal WRITE SetEditBgColorNormal)
    Q_PROPERTY(int EditTxColorNormal READ EditTxColorNormal WRITE SetEditTxColorNormal)
    Q_PROPERTY(int EditBgColorFocus READ EditBgColorFocus WRITE SetEditBgColorFocus)
    Q_PROPERTY(int EditTxColorFocus READ EditTxColorFocus WRITE SetEditTxColorFocus)
    Q_PROPERTY(int EditBgColorCalc READ EditBgColorCalc WRITE SetEditBgColorCalc)
    Q_PROPERTY(int EditTxColorCalc READ EditTxColorCalc WRITE SetEditTxColorCalc)
    Q_PROPERTY(int EditBgColorCalcFocus READ EditBgColorCalcFocus WRITE SetEditBgColorCalcFocus)
    Q_PROPERTY(int EditTxColorCalcFocus READ EditTxColorCalcFocus WRITE SetEditTxColorCalcFocus)
    Q_PROPERTY(int EditBgColorDisabled READ EditBgColorDisabled WRITE SetEditBgColorDisabled)
    Q_PROPERTY(int EditTxColorDisabled READ EditTxColorDisabled WRITE SetEditTxColorDisabled)
    Q_PROPERTY(int EditBgColorMissing READ EditBgColorMissing WRITE SetEditBgColorMissing)
    Q_PROPERTY(int EditTxColorMissing READ EditTxColorMissing WRITE SetEditTxColorMissing)
    Q_PROPERTY(int EditBgColorImportant READ EditBgColorImportant WRITE SetEditBgColorImportant)
    Q_PROPERTY(int EditTxColorImportant READ EditTxColorImportant WRITE SetEditTxColorImportant)
    Q_PROPERTY(bool WantMissing READ WantMissing WRITE SetWantMissing)
    Q_PROPERTY(bool WantImportant READ WantImportant WRITE SetWantImportant)
    // Appearance and window behaviour.
    Q_PROPERTY(bool BoldUnits READ BoldUnits WRITE SetBoldUnits)
    Q_PROPERTY(bool ShowRecentItemsFirst READ ShowRecentItemsFirst WRITE SetShowRecentItemsFirst)
    Q_PROPERTY(bool ShowAddDatas READ ShowAddDatas WRITE SetShowAddDatas)
    Q_PROPERTY(bool HideAddDatas READ HideAddDatas WRITE SetHideAddDatas)
    Q_PROPERTY(bool ShowTabCaptions READ ShowTabCaptions WRITE SetShowTabCaptions)
    Q_PROPERTY(bool WantFlexMask READ WantFlexMask WRITE SetWantFlexMask)
    Q_PROPERTY(int MenuStyle READ MenuStyle WRITE SetMenuStyle)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(QString ItemFontName READ ItemFontName WRITE SetItemFontName)
    Q_PROPERTY(QString HeadLineFontName READ HeadLineFontName WRITE SetHeadLineFontName)
    Q_PROPERTY(int HeadLineFontHeight READ HeadLineFontHeight WRITE SetHeadLineFontHeight)
    Q_PROPERTY(TFontStyles HeadLineFontStyle READ HeadLineFontStyle WRITE SetHeadLineFontStyle)
    Q_PROPERTY(QString HotHeadLineFontName READ HotHeadLineFontName WRITE SetHotHeadLineFontName)
    Q_PROPERTY(int HotHeadLineFontHeight READ HotHeadLineFontHeight WRITE SetHotHeadLineFontHeight)
    Q_PROPERTY(
        TFontStyles HotHeadLineFontStyle READ HotHeadLineFontStyle WRITE SetHotHeadLineFontStyle)
    Q_PROPERTY(TEScrollMouseMode ScrollMouseMode READ ScrollMouseMode WRITE SetScrollMouseMode)
    Q_PROPERTY(bool TrayIcon READ TrayIcon WRITE SetTrayIcon)
    // Counts.
    Q_PROPERTY(int FileHistoryCount READ FileHistoryCount WRITE SetFileHistoryCount)
    Q_PROPERTY(int RecentUnitCount READ RecentUnitCount WRITE SetRecentUnitCount)
    Q_PROPERTY(int MessagesCount READ MessagesCount WRITE SetMessagesCount)
    Q_PROPERTY(int ExpStep READ ExpStep WRITE SetExpStep)
    // Schemes, templates and their folders.
    Q_PROPERTY(QString UnitScheme READ UnitScheme WRITE SetUnitScheme)
    Q_PROPERTY(QString SigniScheme READ SigniScheme WRITE SetSigniScheme)
    Q_PROPERTY(QString FlowElementDefScheme READ FlowElementDefScheme WRITE SetFlowElementDefScheme)
    Q_PROPERTY(QString DefaultAddDataScheme READ DefaultAddDataScheme WRITE SetDefaultAddDataScheme)
    Q_PROPERTY(bool OnlyOneDefaultADS READ OnlyOneDefaultADS WRITE SetOnlyOneDefaultADS)
    Q_PROPERTY(TStringList* DefaultAddDataSchemes READ DefaultAddDataSchemes)
    Q_PROPERTY(TStringList* DefaultTemplates READ DefaultTemplates)
    Q_PROPERTY(QString InfoImagePath READ InfoImagePath WRITE SetInfoImagePath)
    Q_PROPERTY(QString ExamplePath READ ExamplePath WRITE SetExamplePath)
    Q_PROPERTY(QString AppDataPath READ AppDataPath WRITE SetAppDataPath)
    Q_PROPERTY(QString CHMHelpPath READ CHMHelpPath WRITE SetCHMHelpPath)
    Q_PROPERTY(QString RefPropPath READ RefPropPath WRITE SetRefPropPath)
    Q_PROPERTY(TEUseRefProp UseRefProp READ UseRefProp WRITE SetUseRefProp)
    // Databases.
    Q_PROPERTY(bool UseDefaultDBPath READ UseDefaultDBPath WRITE SetUseDefaultDBPath)
    Q_PROPERTY(QString DefaultDBPath READ DefaultDBPath WRITE SetDefaultDBPath)
    Q_PROPERTY(QString MaterialsDBPath READ MaterialsDBPath WRITE SetMaterialsDBPath)
    Q_PROPERTY(QString PropertiesDBPath READ PropertiesDBPath WRITE SetPropertiesDBPath)
    Q_PROPERTY(QString ControlValvesDBPath READ ControlValvesDBPath WRITE SetControlValvesDBPath)
    Q_PROPERTY(QString SafetyValvesDBPath READ SafetyValvesDBPath WRITE SetSafetyValvesDBPath)
    Q_PROPERTY(QString RuptureDiscDBPath READ RuptureDiscDBPath WRITE SetRuptureDiscDBPath)
    Q_PROPERTY(QString AVValvesDBPath READ AVValvesDBPath WRITE SetAVValvesDBPath)
    Q_PROPERTY(QString AVActuatorsDBPath READ AVActuatorsDBPath WRITE SetAVActuatorsDBPath)
    Q_PROPERTY(QString AVEActuatorsDBPath READ AVEActuatorsDBPath WRITE SetAVEActuatorsDBPath)
    Q_PROPERTY(QString OverflowDBPath READ OverflowDBPath WRITE SetOverflowDBPath)
    Q_PROPERTY(QString ZetaValuesDBPath READ ZetaValuesDBPath WRITE SetZetaValuesDBPath)
    Q_PROPERTY(QString FlowMeterDBPath READ FlowMeterDBPath WRITE SetFlowMeterDBPath)
    Q_PROPERTY(QString PumpMotorDBPath READ PumpMotorDBPath WRITE SetPumpMotorDBPath)
    Q_PROPERTY(bool UseSQLDB READ UseSQLDB WRITE SetUseSQLDB)
    Q_PROPERTY(QString SQLDBPath READ SQLDBPath WRITE SetSQLDBPath)
    Q_PROPERTY(bool PropertiesSQLOnline READ PropertiesSQLOnline WRITE SetPropertiesSQLOnline)
    Q_PROPERTY(bool MaterialsSQLOnline READ MaterialsSQLOnline WRITE SetMaterialsSQLOnline)
    Q_PROPERTY(
        bool ControlValvesSQLOnline READ ControlValvesSQLOnline WRITE SetControlValvesSQLOnline)
    Q_PROPERTY(bool FlowMeterSQLOnline READ FlowMeterSQLOnline WRITE SetFlowMeterSQLOnline)
    Q_PROPERTY(bool SafetyValvesSQLOnline READ SafetyValvesSQLOnline WRITE SetSafetyValvesSQLOnline)
    Q_PROPERTY(bool ZetaValuesSQLOnline READ ZetaValuesSQLOnline WRITE SetZetaValuesSQLOnline)
    Q_PROPERTY(bool RuptureDiscSQLOnline READ RuptureDiscSQLOnline WRITE SetRuptureDiscSQLOnline)
    Q_PROPERTY(bool PumpMotorSQLOnline READ PumpMotorSQLOnline WRITE SetPumpMotorSQLOnline)
    // Calculation defaults.
    Q_PROPERTY(
        tPreferredStandard PreferredStandard READ PreferredStandard WRITE SetPreferredStandard)
    Q_PROPERTY(tPipeClass PreferredPipeClass READ PreferredPipeClass WRITE SetPreferredPipeClass)
    Q_PROPERTY(int StandardCondition READ StandardCondition WRITE SetStandardCondition)
    Q_PROPERTY(int PN0CalcUnit READ PN0CalcUnit WRITE SetPN0CalcUnit)
    Q_PROPERTY(double PN0Value READ PN0Value WRITE SetPN0Value)
    Q_PROPERTY(int TN0CalcUnit READ TN0CalcUnit WRITE SetTN0CalcUnit)
    Q_PROPERTY(double TN0Value READ TN0Value WRITE SetTN0Value)
    Q_PROPERTY(double CvFlowReserve READ CvFlowReserve WRITE SetCvFlowReserve)
    Q_PROPERTY(bool CvOptimization READ CvOptimization WRITE SetCvOptimization)
    Q_PROPERTY(bool CvNoiseAnalysis READ CvNoiseAnalysis WRITE SetCvNoiseAnalysis)
    Q_PROPERTY(bool CvRecommendChar READ CvRecommendChar WRITE SetCvRecommendChar)
    Q_PROPERTY(bool FMInterpolateSL READ FMInterpolateSL WRITE SetFMInterpolateSL)
    // PDF and printing.
    Q_PROPERTY(bool PDFLock READ PDFLock WRITE SetPDFLock)
    Q_PROPERTY(bool PDF4compatible READ PDF4compatible WRITE SetPDF4compatible)
    Q_PROPERTY(int PDFCryptStrength READ PDFCryptStrength WRITE SetPDFCryptStrength)
    Q_PROPERTY(QString PreviewPrinter READ PreviewPrinter WRITE SetPreviewPrinter)
    Q_PROPERTY(QString ExportPrinter READ ExportPrinter WRITE SetExportPrinter)
    Q_PROPERTY(bool WantPdfPrinter READ WantPdfPrinter WRITE SetWantPdfPrinter)
    Q_PROPERTY(QString PrintPrinter READ PrintPrinter WRITE SetPrintPrinter)

public:
    // The font styles of the group headlines, stored by their names ("fsBold").
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    Q_INVOKABLE explicit TMainOptions(QObject* AOwner = nullptr,
                                      const QString& ASection = QString(),
                                      const QString& AKey = QString());
    ~TMainOptions() override;

    void Init() override;
    // Remembers the folders in use as the old folders, copies every option
    // through its setter in one bracket, then sets up the template folders.
    void Assign(const TRegComp* Source) override;
    // The stored options, then the public and the private template folder.
    void LoadFromReg(tRegReadMode ReadMode = rrmUserAndLM) override;

    // The calculation file extensions and their associations on the desktop
    // (made on first use); the list is read when first asked for and read
    // again after each load of the options.
    TFileExtAssociations& FileExtAssociations();
    TFileExtCatList& FQFileExt();

    // Undo states a document keeps besides its current one.
    int32_t UndoCount() const { return FUndoCount; }
    // Negative values count as 0.
    void SetUndoCount(int32_t Value);
    // Warn when a file of an older program version is opened.
    bool OldFileWarning() const { return FOldFileWarning; }
    void SetOldFileWarning(bool Value);
    // Empty while auto-save is off; else the user's auto-save folder, created
    // when missing. A folder that cannot be made switches auto-save off with a warning.
    QString GetAutoSaveFolder();
    // The default ambient pressure, in the unit PEnvCalcUnit of qPressureBar.
    double PEnvValue() const { return FPEnvValue; }
    // A value equal within the significant digits is ignored.
    void SetPEnvValue(double Value);
    int32_t PEnvCalcUnit() const { return FPEnvCalcUnit; }
    void SetPEnvCalcUnit(int32_t Value);
    // The folder of templates shared by all users, ending with "/"; when not
    // set, the machine-wide data folder's "Templates/" (Paths).
    QString PublicTemplatePath() const;
    // A public template file to read: the one in that folder, else the one
    // the program ships in its own folder, else (neither exists) the first.
    QString PublicTemplateFileToRead(const QString& FileName) const;
    void SetPublicTemplatePath(const QString& Value);
    // The folder of the info templates, ending with "/"; when not set, the
    // program folder's "InfoTemplates/".
    QString InfoTemplatePath() const;
    void SetInfoTemplatePath(const QString& Value);
    // The current user's own template folder, ending with "/"; empty while
    // the user's application-data folder is unknown.
    QString GetPrivateTemplatePath() const;
    // The private folder when Private and known, else the public one.
    QString TempPath(bool Private) const;

    // ---- Edit-field colours (TColor values) and emphasis ----
    TColor EditBgColorNormal() const { return FEditColors[ecBgNormal]; }
    void SetEditBgColorNormal(TColor Value) { SetEditColor(ecBgNormal, Value); }
    TColor EditTxColorNormal() const { return FEditColors[ecTxNormal]; }
    void SetEditTxColorNormal(TColor Value) { SetEditColor(ecTxNormal, Value); }
    TColor EditBgColorFocus() const { return FEditColors[ecBgFocus]; }
    void SetEditBgColorFocus(TColor Value) { SetEditColor(ecBgFocus, Value); }
    TColor EditTxColorFocus() const { return FEditColors[ecTxFocus]; }
    void SetEditTxColorFocus(TColor Value) { SetEditColor(ecTxFocus, Value); }
    TColor EditBgColorCalc() const { return FEditColors[ecBgCalc]; }
    void SetEditBgColorCalc(TColor Value) { SetEditColor(ecBgCalc, Value); }
    TColor EditTxColorCalc() const { return FEditColors[ecTxCalc]; }
    void SetEditTxColorCalc(TColor Value) { SetEditColor(ecTxCalc, Value); }
    TColor EditBgColorCalcFocus() const { return FEditColors[ecBgCalcFocus]; }
    void SetEditBgColorCalcFocus(TColor Value) { SetEditColor(ecBgCalcFocus, Value); }
    TColor EditTxColorCalcFocus() const { return FEditColors[ecTxCalcFocus]; }
    void SetEditTxColorCalcFocus(TColor Value) { SetEditColor(ecTxCalcFocus, Value); }
    TColor EditBgColorDisabled() const { return FEditColors[ecBgDisabled]; }
    void SetEditBgColorDisabled(TColor Value) { SetEditColor(ecBgDisabled, Value); }
    TColor EditTxColorDisabled() const { return FEditColors[ecTxDisabled]; }
    void SetEditTxColorDisabled(TColor Value) { SetEditColor(ecTxDisabled, Value); }
    TColor EditBgColorMissing() const { return FEditColors[ecBgMissing]; }
    void SetEditBgColorMissing(TColor Value) { SetEditColor(ecBgMissing, Value); }
    TColor EditTxColorMissing() const { return FEditColors[ecTxMissing]; }
    void SetEditTxColorMissing(TColor Value) { SetEditColor(ecTxMissing, Value); }
    TColor EditBgColorImportant() const { return FEditColors[ecBgImportant]; }
    void SetEditBgColorImportant(TColor Value) { SetEditColor(ecBgImportant, Value); }
    TColor EditTxColorImportant() const { return FEditColors[ecTxImportant]; }
    void SetEditTxColorImportant(TColor Value) { SetEditColor(ecTxImportant, Value); }
    // Captions of missing user inputs take the missing colours.
    bool WantMissing() const { return FWantMissing; }
    void SetWantMissing(bool Value) { SetFlag(FWantMissing, Value); }
    // Captions of important values take the important colours.
    bool WantImportant() const { return FWantImportant; }
    void SetWantImportant(bool Value) { SetFlag(FWantImportant, Value); }

    // ---- Appearance and window behaviour ----
    bool BoldUnits() const { return FBoldUnits; }
    void SetBoldUnits(bool Value) { SetFlag(FBoldUnits, Value); }
    bool ShowRecentItemsFirst() const { return FShowRecentItemsFirst; }
    void SetShowRecentItemsFirst(bool Value) { SetFlag(FShowRecentItemsFirst, Value); }
    // Always true: writing any value keeps true and still signals a change.
    bool ShowAddDatas() const { return true; }
    void SetShowAddDatas(bool Value);
    bool HideAddDatas() const { return FHideAddDatas; }
    void SetHideAddDatas(bool Value) { SetFlag(FHideAddDatas, Value); }
    bool ShowTabCaptions() const { return FShowTabCaptions; }
    void SetShowTabCaptions(bool Value) { SetFlag(FShowTabCaptions, Value); }
    bool WantFlexMask() const { return FWantFlexMask; }
    void SetWantFlexMask(bool Value) { SetFlag(FWantFlexMask, Value); }
    // Style of menus, tool bars and controls, applied to the look and feel
    // on every signalled change: native for 3 and 5.
    int32_t MenuStyle() const { return FMenuStyle; }
    void SetMenuStyle(int32_t Value) { SetInt(FMenuStyle, Value); }
    // Font size of the calculation controls: only 9 and 10 occur, a value up
    // to 9 stores 9, any larger one 10.
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t Value);
    // Font name of the calculation controls.
    const QString& ItemFontName() const { return FItemFontName; }
    void SetItemFontName(const QString& Value) { SetText(FItemFontName, Value); }
    const QString& HeadLineFontName() const { return FHeadLineFontName; }
    void SetHeadLineFontName(const QString& Value) { SetText(FHeadLineFontName, Value); }
    // Negative: character height in pixels.
    int32_t HeadLineFontHeight() const { return FHeadLineFontHeight; }
    void SetHeadLineFontHeight(int32_t Value) { SetInt(FHeadLineFontHeight, Value); }
    TFontStyles HeadLineFontStyle() const { return FHeadLineFontStyle; }
    void SetHeadLineFontStyle(TFontStyles Value);
    const QString& HotHeadLineFontName() const { return FHotHeadLineFontName; }
    void SetHotHeadLineFontName(const QString& Value) { SetText(FHotHeadLineFontName, Value); }
    int32_t HotHeadLineFontHeight() const { return FHotHeadLineFontHeight; }
    void SetHotHeadLineFontHeight(int32_t Value) { SetInt(FHotHeadLineFontHeight, Value); }
    TFontStyles HotHeadLineFontStyle() const { return FHotHeadLineFontStyle; }
    void SetHotHeadLineFontStyle(TFontStyles Value);
    TEScrollMouseMode ScrollMouseMode() const { return FScrollMouseMode; }
    // A value outside the modes is ignored.
    void SetScrollMouseMode(TEScrollMouseMode Value);
    // Kept for a notification-area icon; the program does not act on it.
    bool TrayIcon() const { return FTrayIcon; }
    void SetTrayIcon(bool Value) { SetFlag(FTrayIcon, Value); }

    // ---- Counts ----
    int32_t FileHistoryCount() const { return FFileHistoryCount; }
    void SetFileHistoryCount(int32_t Value) { SetInt(FFileHistoryCount, Value); }
    int32_t RecentUnitCount() const { return FRecentUnitCount; }
    void SetRecentUnitCount(int32_t Value) { SetInt(FRecentUnitCount, Value); }
    // At least 1.
    int32_t MessagesCount() const { return FMessagesCount; }
    void SetMessagesCount(int32_t Value);
    // 1: one digit before the point, 3: exponents divisible by three. The
    // shared instance also sets the exponent step of number formatting.
    int32_t ExpStep() const { return FExpStep; }
    void SetExpStep(int32_t Value);

    // ---- Schemes and templates ----
    // Scheme identifiers: the scheme name, ":", "public" or "private".
    const QString& UnitScheme() const { return FUnitScheme; }
    void SetUnitScheme(const QString& Value) { SetText(FUnitScheme, Value); }
    const QString& SigniScheme() const { return FSigniScheme; }
    void SetSigniScheme(const QString& Value) { SetText(FSigniScheme, Value); }
    const QString& FlowElementDefScheme() const { return FFlowElementDefScheme; }
    void SetFlowElementDefScheme(const QString& Value) { SetText(FFlowElementDefScheme, Value); }
    // The additional-data scheme of every kind while OnlyOneDefaultADS is set.
    const QString& DefaultAddDataScheme() const { return FDefaultAddDataScheme; }
    void SetDefaultAddDataScheme(const QString& Value) { SetText(FDefaultAddDataScheme, Value); }
    bool OnlyOneDefaultADS() const { return FOnlyOneDefaultADS; }
    void SetOnlyOneDefaultADS(bool Value) { SetFlag(FOnlyOneDefaultADS, Value); }
    // Per document class: the class name, "=", the scheme identifier.
    TStringList* DefaultAddDataSchemes() const { return FDefaultAddDataSchemes.get(); }
    // Copies the lines when their text differs.
    void SetDefaultAddDataSchemes(const TStringList& Value);
    // Per document class: the class name, "=", the identifier of the template
    // a new calculation starts from.
    TStringList* DefaultTemplates() const { return FDefaultTemplates.get(); }
    void SetDefaultTemplates(const TStringList& Value);
    // The value of the earliest entry of the class (name ignoring case); empty for none.
    QString GetDefaultAddDataSchemeSCM(const TClassInfo* SCMClass) const;
    QString GetDefaultCalcTemplateSCM(const TClassInfo* SCMClass) const;
    // Replaces the class's last entry in place, appends it, or deletes it for
    // an empty value; no change notification.
    void SetDefaultAddDataSchemeSCM(const TClassInfo* SCMClass, const QString& Value);
    void SetDefaultCalcTemplateSCM(const TClassInfo* SCMClass, const QString& Value);

    // ---- Folders; each set folder ends with "/" ----
    const QString& InfoImagePath() const { return FPaths[fInfoImages]; }
    void SetInfoImagePath(const QString& Value) { SetFolder(fInfoImages, Value); }
    const QString& ExamplePath() const { return FPaths[fExamples]; }
    void SetExamplePath(const QString& Value) { SetFolder(fExamples, Value); }
    // Base of the per-user data folders; a change creates the private
    // template folder again.
    const QString& AppDataPath() const { return FAppDataPath; }
    void SetAppDataPath(const QString& Value);
    const QString& CHMHelpPath() const { return FCHMHelpPath; }
    void SetCHMHelpPath(const QString& Value);
    const QString& RefPropPath() const { return FPaths[fRefProp]; }
    void SetRefPropPath(const QString& Value) { SetFolder(fRefProp, Value); }
    TEUseRefProp UseRefProp() const { return FUseRefProp; }
    // A value outside the choices is ignored.
    void SetUseRefProp(TEUseRefProp Value);

    // ---- Databases ----
    // All databases in the default database folder.
    bool UseDefaultDBPath() const { return FUseDefaultDBPath; }
    void SetUseDefaultDBPath(bool Value) { SetFlag(FUseDefaultDBPath, Value); }
    const QString& DefaultDBPath() const { return FPaths[fDefaultDBs]; }
    void SetDefaultDBPath(const QString& Value) { SetFolder(fDefaultDBs, Value); }
    // DefaultDBPath while UseDefaultDBPath is set or Path is empty, else Path.
    QString GetADBPath(const QString& Path) const;
    // A database folder as stored (empty for the default folder), for the
    // dialogs that copy the folders between option sets as they stand.
    const QString& StoredDBPath(TEDataFolder Folder) const { return FPaths[Folder]; }
    void SetStoredDBPath(TEDataFolder Folder, const QString& Value);
    // The effective folder of each database (GetADBPath of the stored one).
    QString MaterialsDBPath() const { return GetADBPath(FPaths[fMaterialsDB]); }
    void SetMaterialsDBPath(const QString& Value) { SetFolder(fMaterialsDB, Value); }
    QString PropertiesDBPath() const { return GetADBPath(FPaths[fPropertiesDB]); }
    void SetPropertiesDBPath(const QString& Value) { SetFolder(fPropertiesDB, Value); }
    QString ControlValvesDBPath() const { return GetADBPath(FPaths[fControlValvesDB]); }
    void SetControlValvesDBPath(const QString& Value) { SetFolder(fControlValvesDB, Value); }
    QString SafetyValvesDBPath() const { return GetADBPath(FPaths[fSafetyValvesDB]); }
    void SetSafetyValvesDBPath(const QString& Value) { SetFolder(fSafetyValvesDB, Value); }
    QString RuptureDiscDBPath() const { return GetADBPath(FPaths[fRuptureDiscDB]); }
    void SetRuptureDiscDBPath(const QString& Value) { SetFolder(fRuptureDiscDB, Value); }
    QString AVValvesDBPath() const { return GetADBPath(FPaths[fAVValvesDB]); }
    void SetAVValvesDBPath(const QString& Value) { SetFolder(fAVValvesDB, Value); }
    QString AVActuatorsDBPath() const { return GetADBPath(FPaths[fAVActuatorsDB]); }
    void SetAVActuatorsDBPath(const QString& Value) { SetFolder(fAVActuatorsDB, Value); }
    QString AVEActuatorsDBPath() const { return GetADBPath(FPaths[fAVEActuatorsDB]); }
    void SetAVEActuatorsDBPath(const QString& Value) { SetFolder(fAVEActuatorsDB, Value); }
    // Stored as given, never handed over.
    QString OverflowDBPath() const { return GetADBPath(FPaths[fOverflowDB]); }
    void SetOverflowDBPath(const QString& Value);
    QString ZetaValuesDBPath() const { return GetADBPath(FPaths[fZetaValuesDB]); }
    void SetZetaValuesDBPath(const QString& Value) { SetFolder(fZetaValuesDB, Value); }
    QString FlowMeterDBPath() const { return GetADBPath(FPaths[fFlowMeterDB]); }
    void SetFlowMeterDBPath(const QString& Value) { SetFolder(fFlowMeterDB, Value); }
    QString PumpMotorDBPath() const { return GetADBPath(FPaths[fPumpMotorDB]); }
    void SetPumpMotorDBPath(const QString& Value) { SetFolder(fPumpMotorDB, Value); }
    // Always false: the SQL-server mode is never switched on through the
    // options; writing records the value and signals a change.
    bool UseSQLDB() const { return false; }
    void SetUseSQLDB(bool Value);
    // Stored as given.
    const QString& SQLDBPath() const { return FSQLDBPath; }
    void SetSQLDBPath(const QString& Value) { SetText(FSQLDBPath, Value); }
    bool PropertiesSQLOnline() const { return FPropertiesSQLOnline; }
    void SetPropertiesSQLOnline(bool Value) { SetFlag(FPropertiesSQLOnline, Value); }
    bool MaterialsSQLOnline() const { return FMaterialsSQLOnline; }
    void SetMaterialsSQLOnline(bool Value) { SetFlag(FMaterialsSQLOnline, Value); }
    bool ControlValvesSQLOnline() const { return FControlValvesSQLOnline; }
    void SetControlValvesSQLOnline(bool Value) { SetFlag(FControlValvesSQLOnline, Value); }
    bool FlowMeterSQLOnline() const { return FFlowMeterSQLOnline; }
    void SetFlowMeterSQLOnline(bool Value) { SetFlag(FFlowMeterSQLOnline, Value); }
    bool SafetyValvesSQLOnline() const { return FSafetyValvesSQLOnline; }
    void SetSafetyValvesSQLOnline(bool Value) { SetFlag(FSafetyValvesSQLOnline, Value); }
    bool ZetaValuesSQLOnline() const { return FZetaValuesSQLOnline; }
    void SetZetaValuesSQLOnline(bool Value) { SetFlag(FZetaValuesSQLOnline, Value); }
    bool RuptureDiscSQLOnline() const { return FRuptureDiscSQLOnline; }
    void SetRuptureDiscSQLOnline(bool Value) { SetFlag(FRuptureDiscSQLOnline, Value); }
    bool PumpMotorSQLOnline() const { return FPumpMotorSQLOnline; }
    void SetPumpMotorSQLOnline(bool Value) { SetFlag(FPumpMotorSQLOnline, Value); }

    // ---- Calculation defaults ----
    // psDefault stored reads as the program-wide default standard.
    tPreferredStandard PreferredStandard() const;
    void SetPreferredStandard(tPreferredStandard Value);
    // pcUnknown stored reads as the program-wide default pipe class.
    tPipeClass PreferredPipeClass() const;
    void SetPreferredPipeClass(tPipeClass Value);
    int32_t StandardCondition() const { return FStandardCondition; }
    void SetStandardCondition(int32_t Value) { SetInt(FStandardCondition, Value); }
    int32_t PN0CalcUnit() const { return FPN0CalcUnit; }
    void SetPN0CalcUnit(int32_t Value) { SetInt(FPN0CalcUnit, Value); }
    double PN0Value() const { return FPN0Value; }
    // A value equal within the significant digits is ignored.
    void SetPN0Value(double Value);
    int32_t TN0CalcUnit() const { return FTN0CalcUnit; }
    void SetTN0CalcUnit(int32_t Value) { SetInt(FTN0CalcUnit, Value); }
    double TN0Value() const { return FTN0Value; }
    // Compared as temperatures.
    void SetTN0Value(double Value);
    // Flow reserve in percent at the first operating point; only an exactly
    // equal value is ignored.
    double CvFlowReserve() const { return FCvFlowReserve; }
    void SetCvFlowReserve(double Value);
    bool CvOptimization() const { return FCvOptimization; }
    void SetCvOptimization(bool Value) { SetFlag(FCvOptimization, Value); }
    bool CvNoiseAnalysis() const { return FCvNoiseAnalysis; }
    void SetCvNoiseAnalysis(bool Value) { SetFlag(FCvNoiseAnalysis, Value); }
    bool CvRecommendChar() const { return FCvRecommendChar; }
    void SetCvRecommendChar(bool Value) { SetFlag(FCvRecommendChar, Value); }
    bool FMInterpolateSL() const { return FFMInterpolateSL; }
    void SetFMInterpolateSL(bool Value) { SetFlag(FFMInterpolateSL, Value); }

    // ---- PDF and printing ----
    bool PDFLock() const { return FPDFLock; }
    void SetPDFLock(bool Value) { SetFlag(FPDFLock, Value); }
    // The owner password of locked PDF files, cDefaultPDFOwnerPassword until
    // the user sets another. It is no published option: it is kept in the
    // user's key store alone (a file only the user can read) and is never
    // shown, logged or put into a message. An empty value restores the default.
    static inline const QString cDefaultPDFOwnerPassword = QStringLiteral("#9q#57");
    QString PDFOwnerPassword() const;
    // False when the key store cannot be written.
    bool SetPDFOwnerPassword(const QString& Value);
    // Always false; writing records the value and signals a change.
    bool PDF4compatible() const { return false; }
    void SetPDF4compatible(bool Value);
    int32_t PDFCryptStrength() const { return FPDFCryptStrength; }
    void SetPDFCryptStrength(int32_t Value) { SetInt(FPDFCryptStrength, Value); }
    // The translated name of the default PDF printer stores the untranslated one.
    const QString& PreviewPrinter() const { return FPreviewPrinter; }
    void SetPreviewPrinter(const QString& Value);
    const QString& ExportPrinter() const { return FExportPrinter; }
    void SetExportPrinter(const QString& Value);
    bool WantPdfPrinter() const { return FWantPdfPrinter; }
    void SetWantPdfPrinter(bool Value) { SetFlag(FWantPdfPrinter, Value); }
    // The printer a printout without dialog goes to; empty for the
    // desktop's default printer.
    const QString& PrintPrinter() const { return FPrintPrinter; }
    void SetPrintPrinter(const QString& Value);
    // "Microsoft Print to PDF" when installed, else the product's PDF printer.
    static QString GetDefaultPDFPrinter();
    // "Fluvon PDF Interface".
    static QString GetPDFInterface();
    // The preview printer, the export printer for export and mail, else empty.
    QString PrinterNameOfContext(TEPdfContext Context) const;
    // The context's output goes through the product's PDF printer: its
    // printer is GetPDFInterface, letter case ignored.
    bool WantAmyUni(TEPdfContext Context) const;

    // ---- Not stored ----
    // Page formats "name;width;height", sizes in thousandths of a millimetre.
    TStringList* PageFormatList() const { return FPageFormatList.get(); }
    // The first entry whose name equals Name exactly; -1 for none.
    int32_t PFGetIndex(const QString& Name) const;
    // The 14 built-in formats.
    void ResetPageFormatList();
    QString AppDataFluvonPath() const;
    // Created when missing; raises Exception "No access to APPDATA folder"
    // when that fails.
    QString GetPreviewFolder() const;
    // The tool-bar and user-settings reset flags of the control library;
    // every write signals a change, writing true to DefaultToolBars restores
    // the default tool bars at once.
    bool DefaultToolBars() const;
    void SetDefaultToolBars(bool Value);
    bool ResetUserSettings() const;
    void SetResetUserSettings(bool Value);
    // Asks for a folder: first the folder search from the option RegField
    // (none for 0), then, unless NoDialog, a folder dialog; true when a folder
    // was found or chosen (APath then ends with "/"). Never raises.
    bool GetFolderPath(QString& APath, const QString& Title, bool NoDialog,
                       teFQRegistryFields RegField, const QString& FileName);

    // ---- Default groups: the defaults written into the fields, unsignalled ----
    void SetDefaultFolders();
    void SetDefaultSQLDBSettings();
    void SetDefaultDialogOptions();
    void SetDefaultSchemes();
    void SetDefaultCalcTemplates();
    void SetDefaultPageFormats();
    void SetDefaultControlValves();
    void SetDefaultFlowmeters();
    void SetDefaultThermodyn();
    void SetDefaultPDFOptions();
    // Clears the torque-correction settings of the actuated valves and makes
    // them that module's defaults; not part of Init.
    void SetDefaultActValve();

    // ---- Data folders ----
    // Only the shared instance, after its first loading, hands folders over.
    bool IsMainObject() const { return FIsMainObject; }
    void SetIsMainObject(bool Value) { FIsMainObject = Value; }
    // The hand-over may ask the user and show messages.
    bool WantDialogs() const { return FWantDialogs; }
    void SetWantDialogs(bool Value) { FWantDialogs = Value; }
    // A changed database folder is handed over at once.
    bool SaveDBPaths() const { return FSaveDBPaths; }
    void SetSaveDBPaths(bool Value) { FSaveDBPaths = Value; }
    // A changed template, info, REFPROP or default database folder is handed over at once.
    bool SaveTemplatePaths() const { return FSaveTemplatePaths; }
    void SetSaveTemplatePaths(bool Value) { FSaveTemplatePaths = Value; }
    // Set when the user cancelled a hand-over.
    bool PathUpdateCancelled() const { return FPathUpdateCancelled; }
    void SetPathUpdateCancelled(bool Value) { FPathUpdateCancelled = Value; }
    // Databases that failed to load; template folders (and fDefaultDBs) not
    // found; template folders (and fDefaultDBs) read from their default
    // place; databases read from the default folder.
    TDataFolders& FaultyDBPaths() { return FFaultyDBPaths; }
    TDataFolders& FaultyMainPaths() { return FFaultyMainPaths; }
    TDataFolders& DefaultMainPaths() { return FDefaultMainPaths; }
    TDataFolders& DefaultDBPaths() { return FDefaultDBPaths; }
    // The folder last handed over or remembered by Assign; empty at first.
    QString OldPath(TEDataFolder Folder) const { return FOldPaths[Folder]; }
    // What may be done in the template folders, worked out from the folders
    // themselves whenever their path is set (a public folder not made yet
    // counts as writable when it can be made).
    TFilePermissions& PermissionsPublic() { return FPermissionsPublic; }
    TFilePermissions& PermissionsPrivate() { return FPermissionsPrivate; }
    // Before a file of a template folder is written: the public folder is
    // made when it is still missing (a new installation has none until its
    // first public file), and its permissions are worked out anew from it.
    void MakeTemplateFolderOf(const QString& FileName);

    // The stored "DefaultDBPath" (user with machine fallback, or machine
    // only), else the program folder + "Data/".
    static QString GetDefaultDefaultDBPath(bool UserAndLM);
    // The machine values, else the program's own sub-folders.
    static QString GetDefaultTemplatePath();
    static QString GetDefaultInfoTemplatePath();
    static QString GetDefaultInfoImagePath();
    static QString GetDefaultRefPropPath();
    static QString GetDefaultAppDataPath();

    // The folder of one kind of data, found by its marker files ("*.unt",
    // "*.tpl", "*.ihs", "*.fld") in APath, else the stored folders, else the
    // program's sub-folder; no dialog.
    bool CheckPublicTemplatesPathCheckDef(QString& APath, bool& SwitchedToDefault);
    bool CheckInfoTemplatesPathCheckDef(QString& APath, bool& SwitchedToDefault);
    bool CheckInfoImagesPathCheckDef(QString& APath, bool& SwitchedToDefault);
    bool CheckRefPropPathCheckDef(QString& APath, bool& SwitchedToDefault);
    bool CheckPublicTemplatesPath(QString& APath);
    bool CheckInfoTemplatesPath(QString& APath);
    bool CheckInfoImagesPath(QString& APath);
    bool CheckRefPropPath(QString& APath);
    // Finds the four template folders, writes them into the options and
    // reports the missing ones and those read from their default place;
    // true when none was missing.
    bool CheckTemplatePaths();

    // Folder initialisations: each hands its folder over when it changed.
    void InitPublicTempPath();
    void InitPrivateTempPath();
    void InitInfoTempPath();
    void InitInfoImagePath();
    void InitExamplesPath() {}
    void InitDefaultDBPath();
    void InitRefPropPath();
    void InitPropertiesDBPath() { InitDBPath(fPropertiesDB); }
    void InitMaterialsDBPath() { InitDBPath(fMaterialsDB); }
    void InitControlValvesDBPath() { InitDBPath(fControlValvesDB); }
    void InitFlowMeterDBPath() { InitDBPath(fFlowMeterDB); }
    void InitSafetyValvesDBPath() { InitDBPath(fSafetyValvesDB); }
    void InitZetaValuesDBPath() { InitDBPath(fZetaValuesDB); }
    void InitRuptureDiscDBPath() { InitDBPath(fRuptureDiscDB); }
    void InitAVActuatorsDBPath() { InitDBPath(fAVActuatorsDB); }
    void InitAVEActuatorsDBPath() { InitDBPath(fAVEActuatorsDB); }
    void InitAVValvesDBPath() { InitDBPath(fAVValvesDB); }
    void InitPumpMotorDBPath() { InitDBPath(fPumpMotorDB); }
    // The hand-over of one folder (main object only): an empty APath becomes
    // Default; when the known old folder differs, the folder changer copies
    // or moves the data, and Cancel puts the old folder back.
    void InitPath(QString& APath, QString& AOldPath, const QString& Default, TEDataFolder Folder,
                  TFilePermissions& Permissions, const TLoadDatabaseCall& Load);

    // Check-out of the zeta-value and flow-meter databases from the SQL
    // server into their folders, after a confirmation; false when declined.
    bool CheckOutAll();
    // Check-in into the SQL server, after a confirmation; true when declined.
    bool CheckInAll();

protected:
    void AfterLoad() override;
    void BeforeChangeEvent() override;

private:
    enum TEditColor : uint8_t {
        ecBgNormal,
        ecTxNormal,
        ecBgFocus,
        ecTxFocus,
        ecBgCalc,
        ecTxCalc,
        ecBgCalcFocus,
        ecTxCalcFocus,
        ecBgDisabled,
        ecTxDisabled,
        ecBgMissing,
        ecTxMissing,
        ecBgImportant,
        ecTxImportant,
        ecCount
    };
    void SetEditColor(TEditColor Color, TColor Value);
    void SetFlag(bool& Field, bool Value);
    void SetInt(int32_t& Field, int32_t Value);
    void SetText(QString& Field, const QString& Value);
    // Normalises, stores, signals, then hands the folder over as its option asks.
    void SetFolder(TEDataFolder Folder, const QString& Value);
    void InitDBPath(TEDataFolder Folder);
    static bool SetDefaultPrinterName(QString& Field, const QString& Value);
    // Standard, when given, is tried after the stored folders and before the
    // program folder's SubFolder.
    bool CheckPathCheckDef(QString& APath, bool& SwitchedToDefault, const QString& Pattern,
                           teFQRegistryFields Field, const QString& SubFolder,
                           const QString& Standard = QString());

    int32_t FUndoCount = 0;
    bool FOldFileWarning = true;
    double FPEnvValue = 0;
    int32_t FPEnvCalcUnit = 0;
    QString FPublicTemplatePath;
    QString FInfoTemplatePath;
    std::array<TColor, ecCount> FEditColors{};
    bool FWantMissing = true;
    bool FWantImportant = false;
    bool FBoldUnits = true;
    bool FShowRecentItemsFirst = false;
    bool FHideAddDatas = false;
    bool FShowTabCaptions = true;
    bool FWantFlexMask = false;
    int32_t FMenuStyle = 5;
    int32_t FFontSize = 9;
    QString FItemFontName;
    QString FHeadLineFontName;
    int32_t FHeadLineFontHeight = -13;
    TFontStyles FHeadLineFontStyle;
    QString FHotHeadLineFontName;
    int32_t FHotHeadLineFontHeight = -13;
    TFontStyles FHotHeadLineFontStyle;
    TEScrollMouseMode FScrollMouseMode = smmReturn;
    bool FTrayIcon = true;
    int32_t FFileHistoryCount = 12;
    int32_t FRecentUnitCount = 7;
    int32_t FMessagesCount = 5;
    int32_t FExpStep = 3;
    QString FUnitScheme;
    QString FSigniScheme;
    QString FFlowElementDefScheme;
    QString FDefaultAddDataScheme;
    bool FOnlyOneDefaultADS = true;
    std::unique_ptr<TStringList> FDefaultAddDataSchemes;
    std::unique_ptr<TFileExtAssociations> fFileExtAssociations;
    std::unique_ptr<TStringList> FDefaultTemplates;
    // The folder options by data folder; the public and info templates keep
    // their own fields above.
    std::array<QString, cDataFolderCount> FPaths;
    std::array<QString, cDataFolderCount> FOldPaths;
    QString FAppDataPath;
    QString FCHMHelpPath;
    TEUseRefProp FUseRefProp = urpYes;
    bool FUseDefaultDBPath = true;
    bool FUseSQLDB = false;
    QString FSQLDBPath;
    bool FPropertiesSQLOnline = true;
    bool FMaterialsSQLOnline = true;
    bool FControlValvesSQLOnline = true;
    bool FFlowMeterSQLOnline = true;
    bool FSafetyValvesSQLOnline = true;
    bool FZetaValuesSQLOnline = true;
    bool FRuptureDiscSQLOnline = true;
    bool FPumpMotorSQLOnline = true;
    tPreferredStandard FPreferredStandard = psDefault;
    tPipeClass FPreferredPipeClass = pcUnknown;
    int32_t FStandardCondition = 0;
    int32_t FPN0CalcUnit = 0;
    double FPN0Value = 0;
    int32_t FTN0CalcUnit = 0;
    double FTN0Value = 0;
    double FCvFlowReserve = 10;
    bool FCvOptimization = true;
    bool FCvNoiseAnalysis = true;
    bool FCvRecommendChar = false;
    bool FFMInterpolateSL = true;
    bool FPDFLock = true;
    bool FPDF4compatible = false;
    int32_t FPDFCryptStrength = 0;
    QString FPreviewPrinter;
    QString FExportPrinter;
    bool FWantPdfPrinter = false;
    QString FPrintPrinter;
    std::unique_ptr<TStringList> FPageFormatList;
    bool FIsMainObject = false;
    bool FWantDialogs = false;
    bool FSaveDBPaths = false;
    bool FSaveTemplatePaths = false;
    bool FPathUpdateCancelled = false;
    TDataFolders FFaultyDBPaths;
    TDataFolders FFaultyMainPaths;
    TDataFolders FDefaultMainPaths;
    TDataFolders FDefaultDBPaths;
    TFilePermissions FPermissionsPublic;
    TFilePermissions FPermissionsPrivate;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMainOptions::TFontStyles)

namespace UMainOptions {

// The process's options, loaded from the settings on first use and then the
// main object.
TMainOptions* MainOptions();
// Saves and frees the shared options; the next MainOptions() loads them anew.
// The program calls it before it ends.
void FreeMainOptions();

// The user's locale id that chooses the locale defaults: the system's
// (FQConst::UserDefaultLocaleId), or the one a test set; 0 restores the system's.
uint32_t UserLocaleId();
void SetUserLocaleIdOverride(uint32_t LocaleId);

// The reload function of a data folder, installed by the module window
// (database loading); none by default.
void SetLoadDatabaseCall(TEDataFolder Folder, TLoadDatabaseCall Load);
TLoadDatabaseCall LoadDatabaseCall(TEDataFolder Folder);

// What check-out and check-in do with one SQL-mode database (the zeta-value
// and the flow-meter database, installed by their data modules); a database
// without an entry counts as not in SQL mode.
struct TSQLDatabaseCalls {
    QString DatabaseName;
    std::function<bool()> InSQLMode;
    // Switch to file mode, mark, save into Folder; true on success.
    std::function<bool(const QString& Folder)> CheckOut;
    // False for data without the checked-out mark, or when the server fails.
    std::function<bool(const QString& Folder, bool& WrongFormat)> CheckIn;
};
void SetSQLDatabaseCalls(TEDataFolder Folder, TSQLDatabaseCalls Calls);

} // namespace UMainOptions
