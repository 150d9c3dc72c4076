// The process's settings managers, the option objects that store their
// published properties in the settings, and the single settings read and
// written by section and value name, by key and field, and for windows.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class QColor;
class QFont;
class TEventList;
class TFormMinMax;
class TSettingsManager;
class TStringList;
class TVariantList;

// The type of an additional property.
enum TERegType : uint8_t { rtInt, rtString };

// Base class of the option objects. The settings an object stores are its
// writable Q_PROPERTYs (objectName, "Name" and "Tag" excepted) in the section
// Section(), each under Key() followed by the property's name:
//   integers, characters, enumerations, Booleans   integer (the ordinal)
//   QColor                                           integer $00BBGGRR, invalid = $1FFFFFFF
//   floating point                                   text with a point
//   QString                                          text
//   Q_FLAG sets                                      member names joined by ","
//   QFont                                            font text (colour not kept)
//   TStringList* (filled in place), QStringList      lines joined by "|"
// Other types are not stored. A property's default is the value a freshly
// created object of the same class holds (its constructor calls Init): per
// user, only values that differ from it are stored.
//
// A derived class declares, and calls Init at the end of,
//   Q_INVOKABLE explicit TMyOptions(QObject* AOwner = nullptr,
//                                   const QString& ASection = QString(),
//                                   const QString& AKey = QString());
// SaveToReg makes its reference object through that constructor.
class TRegComp : public QObject {
    Q_OBJECT

public:
    // An empty section stands for the program key followed by the class name
    // without its leading "T". The switches "DeleteAllRecentRegEntriesOnSave",
    // "DelRecentRegEntries" or "drre" set WantDeleteAllRecentRegEntriesOnSave.
    explicit TRegComp(QObject* AOwner = nullptr, const QString& ASection = QString(),
                      const QString& AKey = QString());
    // Notifies OnFree first.
    ~TRegComp() override;

    QString Section() const;
    QString Key() const { return FKey; }
    void SetKey(const QString& Value) { FKey = Value; }
    bool Loading() const { return FLoading; }
    TEventList* OnChange() const { return FOnChange.get(); }
    TEventList* OnFree() const { return FOnFree.get(); }
    bool WantDeleteAllRecentRegEntriesOnSave() const {
        return FWantDeleteAllRecentRegEntriesOnSave;
    }
    void SetWantDeleteAllRecentRegEntriesOnSave(bool Value) {
        FWantDeleteAllRecentRegEntriesOnSave = Value;
    }

    // Brackets nest: changes inside them end in one OnChange at the outermost EndUpdate.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    // Sets every property to its default; the base raises EAbstractError.
    virtual void Init();
    // Copies the published properties of Source inside a bracket.
    virtual void Assign(const TRegComp* Source);
    // Per user (or, for a super user, machine-wide and per user): values
    // equal to the defaults (web-virtualised: to the machine's values) are
    // deleted instead of written.
    virtual void SaveToReg();
    // Init, then every stored value over its default. A stored value that does
    // not convert is skipped and leaves the default; a call while this object
    // loads does nothing. One OnChange after Loading is false again.
    virtual void LoadFromReg(tRegReadMode ReadMode = rrmUserAndLM);

    // A value stored like a published property under Key() followed by Name,
    // loaded at once with Default and ReadMode. A name registered before is
    // left as it is.
    void RegisterAddProp(const QString& Name, TERegType RegType, const QVariant& Default,
                         tRegReadMode ReadMode);
    // Without change notification; an unregistered name is ignored.
    void SetAddProp(const QString& Name, const QVariant& Value);
    // An empty string for an unregistered name.
    QVariant GetAddProp(const QString& Name) const;

protected:
    // For the setters: notifies OnChange, or only notes the change inside a bracket.
    virtual void DoChange();
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
    virtual void BeforeSave() {}
    virtual void AfterSave() {}
    virtual void BeforeChangeEvent() {}
    virtual void AfterChangeEvent() {}

private:
    // A fresh instance of this object's class with the same section and key;
    // raises EFQInternal when the class has no such Q_INVOKABLE constructor.
    std::unique_ptr<TRegComp> NewReference();

    QString FSection;
    QString FKey;
    std::unique_ptr<TStringList> FAddParams;
    QList<TERegType> FAddTypes;
    std::unique_ptr<TVariantList> FValueList;
    int32_t FUpdateCounter = 0;
    std::unique_ptr<TEventList> FOnChange;
    std::unique_ptr<TEventList> FOnFree;
    bool FWantUpdate = false;
    bool FLoading = false;
    bool FWantDeleteAllRecentRegEntriesOnSave = false;
};

class TSubRegObject : public TObject {};

// Owning list of sub-objects: Delete and Clear free them. SetItems replaces
// the entry without freeing the object it held. Indexes out of range raise EListError.
class TSubRegList : public TObject {
public:
    TSubRegList();
    ~TSubRegList() override;
    TSubRegList(const TSubRegList&) = delete;
    TSubRegList& operator=(const TSubRegList&) = delete;

    int32_t Count() const;
    TSubRegObject* Items(int32_t Index) const;
    void SetItems(int32_t Index, TSubRegObject* Item);
    int32_t Add(TSubRegObject* Item);
    TSubRegObject* Add();
    void Insert(int32_t Index, TSubRegObject* Item);
    TSubRegObject* Insert(int32_t Index);
    void Delete(int32_t Index);
    void Delete(TSubRegObject* Item);
    void Clear();
    int32_t IndexOf(const TSubRegObject* Item) const;

private:
    TObjectList FList{false};
};

namespace uRegisterOptions {

// ---- Settings managers ----

// The main manager, created on the earliest call: the ini files when the
// program runs web-virtualised (environment ready or asked for on the
// command line), else the registry. It lives until the process ends.
TSettingsManager& MainSettingsManager();
// A manager on the registry whatever the main one uses.
TSettingsManager& RegistryOnlySettingsManager();
// The registry-only manager with ForceRegistry, else the main one.
TSettingsManager& SettingsManagerFor(bool ForceRegistry);
// Web-virtualised: frees the main manager (writing back what it holds) and
// creates it anew, so the per-user file follows the web user known by now.
// Otherwise does nothing.
void ReCreateMainSettingsManager();
// Switches writing and deleting of the main manager on or off.
void SetPersistentSettingsStatus(bool Value);

// ---- By section and value name ----

// Writes go to the current user's settings; reads take the user's value,
// else the machine's. Force asks for the registry even when the settings
// are file-based.
void RegWriteStr(const QString& Section, const QString& Key, const QString& Value,
                 bool Force = false);
void RegWriteInt(const QString& Section, const QString& Key, int32_t Value, bool Force = false);
void RegWriteBool(const QString& Section, const QString& Key, bool Value, bool Force = false);
void RegWriteColor(const QString& Section, const QString& Key, const QColor& Value,
                   bool Force = false);
void RegWriteFont(const QString& Section, const QString& Key, const QFont& Font,
                  const QColor& Color, bool Force = false);
// The lines joined with "|".
void RegWriteStrings(const QString& Section, const QString& Key, const TStringList& Strings,
                     bool Force = false);

QString RegReadStr(const QString& Section, const QString& Key, const QString& Default,
                   bool Force = false);
int32_t RegReadInt(const QString& Section, const QString& Key, int32_t Default, bool Force = false);
bool RegReadBool(const QString& Section, const QString& Key, bool Default, bool Force = false);
QColor RegReadColor(const QString& Section, const QString& Key, const QColor& Default,
                    bool Force = false);
// Font and Color stay as they are when nothing is stored.
void RegReadFont(const QString& Section, const QString& Key, QFont& Font, QColor& Color,
                 bool Force = false);
// Replaces the lines by the stored text cut at "|".
void RegReadStrings(const QString& Section, const QString& Key, TStringList& Strings,
                    bool Force = false);

// The same reads of the machine-wide value alone.
QString RegReadDefaultStr(const QString& Section, const QString& Key, const QString& Default,
                          bool Force = false);
int32_t RegReadDefaultInt(const QString& Section, const QString& Key, int32_t Default,
                          bool Force = false);
bool RegReadDefaultBool(const QString& Section, const QString& Key, bool Default,
                        bool Force = false);
QColor RegReadDefaultColor(const QString& Section, const QString& Key, const QColor& Default,
                           bool Force = false);
void RegReadDefaultFont(const QString& Section, const QString& Key, QFont& Font, QColor& Color,
                        bool Force = false);
void RegReadDefaultStrings(const QString& Section, const QString& Key, TStringList& Strings,
                           bool Force = false);

// Deletes in the current user's settings.
void RegDeleteValue(const QString& Section, const QString& Key);
void RegDelAllValues(const QString& Section);
// Every value whose name begins with Prefix (letter case counts).
void RegDelAllValuesIdent(const QString& Section, const QString& Prefix);

// Queries of the main manager on the current user's settings.
bool SectionExists(const QString& Section);
bool KeyExists(const QString& Section, const QString& Key);
void ReadKeyNames(const QString& Section, TStringList& Strings);
void ReadKeyValues(const QString& Section, TStringList& Strings);
void ReadRegSection(const QString& Section, TStringList& Strings);

// Always the registry, with complete key paths below the current user's
// root (not sections): creates the key; deletes it with its subkeys (an
// empty path does nothing).
void RegCreateKey(const QString& KeyPath);
void RegDeleteKey(const QString& KeyPath);
// The string value of a key below Root; empty when absent, the key's unnamed
// value for an empty name. A value of another type raises ERegistryException.
QString GetRegStr(BasicDecl::TRootKey Root, const QString& KeyPath, const QString& ValueName);

// ---- By key and field ----

// An empty database folder (a field of cFQDBRegistryFields) falls back to
// ofDefaultDB of the same key. File-based settings that hold nothing fall
// back to the registry unless Force is set or ReadMode is rrmOnlyUser.
QString GetStringFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field,
                              tRegReadMode ReadMode = rrmUserAndLM, bool Force = false);
int32_t GetIntFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Default,
                           tRegReadMode ReadMode = rrmUserAndLM, bool Force = false);
// The string as GetStringFromRegistry reads it, converted; Default when it
// is empty or does not convert.
int32_t GetIntFromStringRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Default,
                                 tRegReadMode ReadMode = rrmUserAndLM, bool Force = false);
Extended GetFloatFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, Extended Default,
                              tRegReadMode ReadMode = rrmUserAndLM, bool Force = false);
TDateTime GetDateFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Default,
                              tRegReadMode ReadMode = rrmUserAndLM, bool Force = false);
TDateTime GetDateTimeFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Default,
                                  tRegReadMode ReadMode = rrmUserAndLM, bool Force = false);

void SetStringInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, const QString& Value,
                         tRegReadMode WriteMode = rrmOnlyUser);
void SetIntInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Value,
                      tRegReadMode WriteMode = rrmOnlyUser);
// The numbers as text (floats and dates in the US form).
void SetIntAsStringInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Value,
                              tRegReadMode WriteMode = rrmOnlyUser);
void SetFloatInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, Extended Value,
                        tRegReadMode WriteMode = rrmOnlyUser);
void SetDateInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Value,
                       tRegReadMode WriteMode = rrmOnlyUser);
void SetDateTimeInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Value,
                           tRegReadMode WriteMode = rrmOnlyUser);
void DeleteValueInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field,
                           tRegReadMode DeleteMode = rrmOnlyUser);
void DeleteKeyInRegistry(teFQRegistryKeys Key, tRegReadMode DeleteMode = rrmOnlyUser);

// ---- Window values ----

// The values of a form in the current user's section "Windows\" followed by
// its RegKeyName. Reads fall back to the registry when the file-based
// settings hold nothing; a value equal to Default is deleted instead of written.
QString GetWindowStringFromRegistry(const TFormMinMax& Form, teFQRegistryFields Field,
                                    const QString& Default);
int32_t GetWindowIntFromRegistry(const TFormMinMax& Form, teFQRegistryFields Field,
                                 int32_t Default);
void SetWindowStringInRegistry(const TFormMinMax& Form, teFQRegistryFields Field,
                               const QString& Value, const QString& Default);
void SetWindowIntInRegistry(const TFormMinMax& Form, teFQRegistryFields Field, int32_t Value,
                            int32_t Default);
void DelValueWindowInRegistry(const TFormMinMax& Form, teFQRegistryFields Field);

// ---- Fixed options ----

// "General\AutoSave", off by default.
bool GetAutoSaveOption();
void SetAutoSaveOption(bool Value);
// "History\ExcelExportFolder", the user's documents folder by default.
QString GetLastExportSaveFolder();
void SetLastExportSaveFolder(const QString& Folder);

} // namespace uRegisterOptions
