// Hosted-service settings per user role (the settings block of a role with
// its JSON form, the merge of several roles, the role's style sheet) and the
// configuration read from "FluvonSaasConfig.json" that answers, per user,
// which modules, pages, actions, pictures, colours and mail targets apply.
#pragma once

#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/ResourceString.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QImage;
class QListWidgetItem;
class QPixmap;
class QWidget;
class TFluvonUser;
class TImageCollectionItem;
class TJSROExportConfig;
class TSaasMailOptions;

// One settings block: pictures, colours, switches, display states, modules,
// manufacturers, features and strings.
class TCustomSaasSettings : public TObject {
public:
    TCustomSaasSettings();
    ~TCustomSaasSettings() override;
    TCustomSaasSettings(const TCustomSaasSettings&) = delete;
    TCustomSaasSettings& operator=(const TCustomSaasSettings&) = delete;

    // Empty lists and strings, colours unset, every switch, module and feature
    // False, every display state 0.
    virtual void Clear();
    // The settings without a configuration file: the defaults of the key
    // tables and every module allowed.
    void SetReasonableSettings();

    // Clears, then reads the groups of a role's JSON block. A missing group
    // stays cleared; inside a present group a missing or mistyped key takes
    // its default (colours and modules stay cleared).
    void LoadSettings(const nlohmann::ordered_json& JSONObject);
    // Writes (replaces) the eight group members of JSONObject.
    void SaveSettings(nlohmann::ordered_json& JSONObject) const;
    // Combines Other into this block so that the most generous value wins.
    void MergeSettings(const TCustomSaasSettings& Other);
    void Assign(const TCustomSaasSettings& Other);

    // Whether a value exists, and the value. A colour exists when it is set;
    // the other values always exist.
    bool GetCustomColor(TECustomColors Color, int32_t& Value) const;
    bool GetRestriction(TECustomRestrictions Restriction, bool& Value) const;
    bool GetGuiState(TECustomGuiStates State, int32_t& Value) const;
    bool GetActiveModule(TECalcKind Kind, bool& Value) const;
    bool GetSaaSFeature(TESaasFeatures Feature, bool& Value) const;
    bool GetCustomConfigString(TECustomConfigStrings Item, QString& Value) const;
    const TStringList& GetCustomGraphicFilenames(TECustomGraphics Graphic) const;
    TStringList& GetCustomGraphicFilenames(TECustomGraphics Graphic);
    const TStringList& GetManufacturers(TEValveType ValveType) const;
    TStringList& GetManufacturers(TEValveType ValveType);

    // The list setters copy the lines.
    void SetCustomGraphicFilenames(TECustomGraphics Graphic, const TStringList& Filenames);
    void SetManufacturers(TEValveType ValveType, const TStringList& Manufacturers);
    void SetCustomColor(TECustomColors Color, int32_t Value);
    void SetRestriction(TECustomRestrictions Restriction, bool Value);
    void SetGuiState(TECustomGuiStates State, int32_t Value);
    void SetActiveModule(TECalcKind Kind, bool Value);
    void SetSaaSFeature(TESaasFeatures Feature, bool Value);
    void SetCustomConfigString(TECustomConfigStrings Item, const QString& Value);

    bool ColorsDefined(TECustomColors Color) const;
    bool GraphicsDefined(TECustomGraphics Graphic) const;

    // A switch or display state counts only when the action that opens its
    // dialog is available in this block.
    bool RestrictionDependencyCheck(TECustomRestrictions Restriction) const;
    int32_t GuiStateDependencyCheck(TECustomGuiStates State) const;

private:
    TEnumArray<TECustomGraphics, TStringList> FCustomGraphics;
    TEnumArray<TECustomColors, int32_t> FCustomColors;
    TEnumArray<TECustomRestrictions, bool> FCustomRestrictions;
    TEnumArray<TECustomGuiStates, int32_t> FCustomGuiStates;
    TEnumArray<TECalcKind, bool> FActiveModules;
    TEnumArray<TEValveType, TStringList> FManufacturers;
    TEnumArray<TESaasFeatures, bool> FSaaSFeatures;
    TEnumArray<TECustomConfigStrings, QString> FCustomConfigStrings;
};

// A user role of the hosted service: its name, flags and settings block.
class TCustomUserRole : public TObject {
public:
    TCustomUserRole();
    ~TCustomUserRole() override;
    TCustomUserRole(const TCustomUserRole&) = delete;
    TCustomUserRole& operator=(const TCustomUserRole&) = delete;

    int32_t ID() const { return fID; }
    void SetID(int32_t Value) { fID = Value; }
    const QString& RoleName() const { return fRoleName; }
    void SetRoleName(const QString& Value) { fRoleName = Value; }
    bool IsSuperUser() const { return fIsSuperUser; }
    void SetIsSuperUser(bool Value) { fIsSuperUser = Value; }
    bool IsIdentifiable() const { return fIsIdentifiable; }
    void SetIsIdentifiable(bool Value) { fIsIdentifiable = Value; }
    bool IsActive() const { return fIsActive; }
    void SetIsActive(bool Value) { fIsActive = Value; }

    const TCustomSaasSettings& CustomizationSettings() const { return *fCustomizationSettings; }
    TCustomSaasSettings& CustomizationSettings() { return *fCustomizationSettings; }

    // The three flags (a missing one keeps its value), then the block.
    void LoadSettings(const nlohmann::ordered_json& JSONObject);
    void SaveSettings(nlohmann::ordered_json& JSONObject) const;

    // The whole block and the three flags; name and ID stay.
    void AssignNoName(const TCustomUserRole& Role);
    void AssignCustomColors(const TCustomUserRole& Role);
    void AssignRestrictions(const TCustomUserRole& Role);
    void AssignGuiStates(const TCustomUserRole& Role);
    void AssignActiveModules(const TCustomUserRole& Role);
    void AssignManufacturers(const TCustomUserRole& Role);
    void AssignSaaSFeatures(const TCustomUserRole& Role);
    void AssignCustomConfigStrings(const TCustomUserRole& Role);

    // Access by index for editing a configuration.
    int32_t CustomColor(TECustomColors Color) const;
    void SetCustomColor(TECustomColors Color, int32_t Value);
    bool CustomRestriction(TECustomRestrictions Restriction) const;
    void SetCustomRestriction(TECustomRestrictions Restriction, bool Value);
    // At most 2.
    int32_t CustomGuiState(TECustomGuiStates State) const;
    void SetCustomGuiState(TECustomGuiStates State, int32_t Value);
    const TStringList& CustomGraphic(TECustomGraphics Graphic) const;
    void SetCustomGraphic(TECustomGraphics Graphic, const TStringList& Filenames);
    bool ActiveModule(TECalcKind Kind) const;
    void SetActiveModule(TECalcKind Kind, bool Value);
    const TStringList& Manufacturers(TEValveType ValveType) const;
    void SetManufacturers(TEValveType ValveType, const TStringList& Manufacturers);
    bool SaaSFeature(TESaasFeatures Feature) const;
    void SetSaaSFeature(TESaasFeatures Feature, bool Value);
    QString CustomConfigString(TECustomConfigStrings Item) const;
    void SetCustomConfigString(TECustomConfigStrings Item, const QString& Value);

    QString MailRecipient() const;
    QString MailReplyTo() const;
    // "fluvon-styles-<name>.css" and "template-styles-<name>.css", <name> being
    // the role name made a single safe file-name component.
    QString CustomCSSFilename() const;
    QString CustomInfoTemplateCSSFilename() const;

    bool RestrictionDependencyCheck(TECustomRestrictions Restriction) const;
    int32_t GuiStateDependencyCheck(TECustomGuiStates State) const;

    // Writes the role's style sheet and button icons into DestinationFolder
    // (icons below "img/"), or deletes the style sheet when the role sets no
    // style colour. A file that cannot be written is reported in a message
    // box and gives False.
    bool WriteCustomCssFile(const QString& DestinationFolder) const;

private:
    QString FileNamePart() const;

    int32_t fID = 2147483647;
    QString fRoleName;
    bool fIsSuperUser = false;
    bool fIsIdentifiable = false;
    bool fIsActive = true;
    std::unique_ptr<TCustomSaasSettings> fCustomizationSettings;
};

// The hosted-service configuration: the roles of the configuration file, the
// merge of the user's roles, the web-export and mail settings, and the answers
// the rest of the system asks for. Whether the switches apply to the user is
// left to the derived class.
class TCustomSaaSConfiguration : public TObject {
public:
    // Reads nothing yet; raises Exception when the user's application-data
    // folder is not known.
    explicit TCustomSaaSConfiguration(TFluvonUser& User);
    // For the process's web user.
    TCustomSaaSConfiguration();
    ~TCustomSaaSConfiguration() override;
    TCustomSaaSConfiguration(const TCustomSaaSConfiguration&) = delete;
    TCustomSaaSConfiguration& operator=(const TCustomSaaSConfiguration&) = delete;

    virtual bool GetUseCustomization() const = 0;
    virtual bool GetUseGlobalRestrictions() const = 0;
    virtual bool GetUseLimitedModules() const = 0;
    virtual bool GetUseLimitedManufacturers() const = 0;
    virtual bool GetUseInfoTemplateCustomization() const = 0;
    virtual bool GetWantJSROUserSpecificCss() const = 0;
    virtual bool GetWantJSROLocaleUserData() const = 0;
    virtual bool GetWantJSROAuthentification() const = 0;

    bool UseCustomization() const { return GetUseCustomization(); }
    bool UseGlobalRestrictions() const { return GetUseGlobalRestrictions(); }
    bool UseLimitedModules() const { return GetUseLimitedModules(); }
    bool UseLimitedManufacturers() const { return GetUseLimitedManufacturers(); }
    bool UseInfoTemplateCustomization() const { return GetUseInfoTemplateCustomization(); }
    bool WantJSROUserSpecificCss() const { return GetWantJSROUserSpecificCss(); }
    bool WantJSROLocaleUserData() const { return GetWantJSROLocaleUserData(); }
    bool WantJSROAuthentification() const { return GetWantJSROAuthentification(); }

    // No roles, everything cleared, the web switches on and the desktop and
    // web-export switches off; BasePath and CurrentFilename stay.
    virtual void Clear();
    // Reads the earliest "FluvonSaasConfig.json" of the user's folder, the
    // common folder and the program folder, else takes the reasonable
    // settings. A faulty file is reported in a message box; what was read
    // before the fault stays.
    void InitConfiguration();
    // Raises Exception when the file cannot be read or holds no JSON object.
    void LoadConfiguration(const QString& FileName);
    void RefreshConfiguration();
    // The switches as after Clear and the combined settings without a file;
    // roles, mail options and export configurations stay.
    void SetReasonableSettings();

    // Roles of the file in file order; each item is a TCustomUserRole.
    const TObjectList& AvailableRoles() const { return *fUserRoles; }
    int RoleCount() const;
    // nullptr for an index outside the list.
    TCustomUserRole* GetUser(int Index) const;
    // The earliest role of that name, case ignored; nullptr when none.
    TCustomUserRole* GetRoleByName(const QString& Name) const;
    int IndexOf(const TCustomUserRole* Role) const;
    // Empties List, then adds the role names in order.
    void GetAvailableRoles(TStringList& List) const;
    TCustomUserRole* DefaultUser() const { return fDefaultRole; }
    // Role must be one of AvailableRoles or nullptr.
    void SetDefaultUser(TCustomUserRole* Role);
    QString DefaultUsername() const;
    // The role of that name becomes the default one, or none.
    void SetDefaultUsername(const QString& Name);

    const TCustomSaasSettings& CombinedSettings() const { return *fCombinedSettings; }
    TFluvonUser& User() const { return fUser; }

    QString DefaultGlobalConfigFilename() const;
    QString DefaultUserConfigFilename() const;
    bool IsInstallerConfiguration() const;
    bool IsGlobalConfiguration() const;
    bool IsUserConfiguration() const;

    // Without the switch that governs them the queries grant everything.
    bool ActivateModule(TECalcKind Kind) const;
    bool RestrictionSetting(TECustomRestrictions Restriction) const;
    // True, with Value, only when the switches apply; Value untouched otherwise.
    bool RestrictionSetting(TECustomRestrictions Restriction, bool& Value) const;
    bool AllowEnable(TECustomGuiStates State) const;
    // The combined feature whatever the switches say.
    bool SaaSFeature(TESaasFeatures Feature) const;

    // Applies the combined display state (0 disabled, hidden too with
    // AllowInvisible; 1 visible and disabled; 2 visible and enabled); False,
    // and nothing changed, while the switches do not apply.
    bool SetStatusByKey(QWidget* Control, TECustomGuiStates State, bool AllowInvisible) const;
    bool SetStatusByKey(QAction* Action, TECustomGuiStates State, bool AllowInvisible) const;
    bool SetStatusByKey(QListWidgetItem* Item, TECustomGuiStates State, bool AllowInvisible) const;

    // Colours have red in the low byte; Color is set only when True.
    bool AssignCustomColor(int32_t& Color, TECustomColors ColorId) const;
    // Loads the earliest configured picture that exists and loads; a file
    // that fails is reported and the next one tried.
    bool AssignCustomGraphic(QImage& Picture, TECustomGraphics Graphic) const;
    bool AssignCustomGraphic(QPixmap& Picture, TECustomGraphics Graphic) const;
    // Replaces the item's source images by every configured picture that exists.
    bool AssignCustomImageCollectionItem(TImageCollectionItem& Item,
                                         TECustomGraphics Graphic) const;
    // Copies the configured manufacturers into List; False and List untouched
    // while none are configured or the switch does not apply.
    bool AssignManufacturers(TStringList& List, TEValveType ValveType) const;

    TJSROExportConfig& GetJSROParameters(TECalcKind Kind) const;
    // BaseFolder (BasePath when empty) + "JSRO-Export/" + the kind's class name + ".json".
    QString GetJSROTemplateFilename(TECalcKind Kind, const QString& BaseFolder) const;
    QString GetLoggedInUserName() const;
    // The user's time when the web user's offset is known and wanted, else local time.
    TDateTime LocaleNow() const;
    bool WantFluvonUserName() const;
    bool WantBrowserLanguages() const;
    QString MailReplyTo() const;
    QString MailRecipient() const;
    QString SupportEMailAddress() const;
    QString SupportURL() const;
    // File name (no folder) of the earliest existing style sheet of the
    // user's roles in "CustomWeb/", else of the default role's, else empty.
    QString CustomCSSFilename() const;
    // The text of the earliest existing info-template style sheet likewise.
    QString CustomInfoTemplateCSS() const;

    bool UsePdfExportAsPrinter() const { return fUsePdfExportAsPrinter; }
    void SetUsePdfExportAsPrinter(bool Value) { fUsePdfExportAsPrinter = Value; }
    int32_t MaxFileTimeOut() const { return fMaxFileTimeOut; }
    void SetMaxFileTimeOut(int32_t Value) { fMaxFileTimeOut = Value; }
    const QString& CurrentFilename() const { return fCurrentFilename; }
    // With a trailing delimiter.
    const QString& BasePath() const { return fBasePath; }
    const QString& CommonAppDataPath() const { return fCommonAppDataPath; }
    TSaasMailOptions& MailOptions() const { return *fMailOptions; }

protected:
    TFluvonUser& fUser;
    std::unique_ptr<TObjectList> fUserRoles;
    std::unique_ptr<TCustomSaasSettings> fCombinedSettings;
    bool fUseCustomization = false;
    bool fUseGlobalRestrictions = false;
    bool fUseLimitedModules = false;
    bool fUseLimitedManufacturers = false;
    bool fUseInfoTemplateCustomization = false;
    bool fUseLocalCustomization = false;
    bool fUseLocalGlobalRestrictions = false;
    bool fUseLocalLimitedModules = false;
    bool fUseLocalLimitedManufacturers = false;
    bool fUseLocalInfoTemplateCustomization = false;
    bool fWantJSROAuthentification = false;
    bool fWantJSROLocaleUserData = false;
    bool fWantJSROUserSpecificCss = false;
    bool fUsePdfExportAsPrinter = true;
    int32_t fMaxFileTimeOut = 3000;
    QString fCurrentFilename;
    QString fBasePath;
    QString fExePath;
    QString fCommonAppDataPath;
    QString fAppDataFluvonPath;
    TEnumArray<TECalcKind, std::unique_ptr<TJSROExportConfig>> fJSROParameters;
    std::unique_ptr<TSaasMailOptions> fMailOptions;
    TCustomUserRole* fDefaultRole = nullptr;

private:
    // The switch values of Clear and SetReasonableSettings.
    void ResetSwitches();
    // The roles of the file that the user has, active or not, in order.
    std::vector<const TCustomUserRole*> UserRoles(bool OnlyActive) const;
    // The configured pictures that exist, found relative to BasePath first.
    QStringList ExistingGraphicFiles(TECustomGraphics Graphic) const;
    bool LoadGraphic(TECustomGraphics Graphic,
                     const std::function<bool(const QString&)>& Load) const;
};

// The configuration of the program: on the desktop only the desktop switches
// of the file apply and the web-export options are off.
class TFluvonSaaSConfiguration : public TCustomSaaSConfiguration {
public:
    using TCustomSaaSConfiguration::TCustomSaaSConfiguration;

    bool GetUseCustomization() const override;
    bool GetUseGlobalRestrictions() const override;
    bool GetUseLimitedModules() const override;
    bool GetUseLimitedManufacturers() const override;
    bool GetUseInfoTemplateCustomization() const override;
    bool GetWantJSROUserSpecificCss() const override;
    bool GetWantJSROLocaleUserData() const override;
    bool GetWantJSROAuthentification() const override;
};

namespace Fluvon::SaaS::Configuration {

inline constexpr const char16_t* cConfigFileName = u"FluvonSaasConfig.json";
// Subfolders of BasePath: the roles' style sheets and the web-export templates.
inline constexpr const char16_t* cCustomWebFolder = u"CustomWeb/";
inline constexpr const char16_t* cJSROExportFolder = u"JSRO-Export/";

extern const TResourceString rsLoadConfigurationFailed;
extern const TResourceString rsLoadGraphicFailed;

// The configuration of the process's web user, created and read on the
// earliest call (main thread); raises while the user's application-data
// folder is not known.
TFluvonSaaSConfiguration& SaaSConfiguration();

} // namespace Fluvon::SaaS::Configuration
