// Settings back end on two JSON files "FluvonSettings.json" (common and per
// user), each a top-level object with one object per section; complete and
// interchangeable with the registry and ini back ends.
#pragma once

#include "base/settings/Fluvon.Options.Base.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <memory>

namespace Fluvon::Options::JSON {

// Every JSON file the program reads nests far less deeply; deeper is damage.
inline constexpr int cMaxJSONDepth = 64;

// The JSON text as a value, a discarded one when it is no JSON (or raising
// nlohmann's parse error with AllowExceptions). Arrays and objects nested
// deeper than cMaxJSONDepth are left out, and TooDeep says so: copying and
// writing a value recurse per level, so none deeper is ever built.
nlohmann::ordered_json ParseJSON(const char* First, const char* Last, bool AllowExceptions,
                                 bool& TooDeep);

} // namespace Fluvon::Options::JSON

// One JSON file: parsed when created (a missing file, or text that is no
// JSON object, gives an empty object), written as compact UTF-8 JSON by
// UpdateFile. Members keep their order. Values nested too deeply are left
// out, and the file is then kept aside like a damaged one before it is written.
class TJSONFileObject : public TObject {
public:
    explicit TJSONFileObject(const QString& FileName);
    ~TJSONFileObject() override;

    nlohmann::ordered_json& JSONObject() { return *FJSONObject; }
    const QString& JSONFileName() const { return FJSONFileName; }

    // Replaces the file as a whole; raises EFCreateError when it cannot be
    // created, EWriteError when it cannot be written. A file whose text was
    // no JSON object is kept aside first (see RegistryStore), not overwritten.
    void UpdateFile();

private:
    std::unique_ptr<nlohmann::ordered_json> FJSONObject;
    QString FJSONFileName;
    bool fDamaged = false;
};

class TJSONSettings : public TSettingsManager {
public:
    // The files in the web user's folders (Fluvon::Options::Base).
    TJSONSettings();
    // The files in the two given folders.
    TJSONSettings(const QString& MachineFolder, const QString& UserFolder);
    ~TJSONSettings() override;

    static QString JSONFileName() { return QStringLiteral("FluvonSettings.json"); }

    bool SectionExists(const QString& Section) override;
    bool KeyExists(const QString& Section, const QString& Key) override;
    void ReadKeyValues(const QString& Section, TStringList& Strings) override;
    void ReadKeyNames(const QString& Section, TStringList& Strings) override;
    void ReadRegSection(const QString& Section, TStringList& Strings) override;

protected:
    void DoUpdateFile(TESettingsMode Mode) override;
    QString ReadFieldString(TESettingsMode Mode, const QString& Section, const QString& Key,
                            bool& Found) override;
    int32_t ReadFieldInt(TESettingsMode Mode, const QString& Section, const QString& Key,
                         bool& Found) override;
    bool ReadFieldBool(TESettingsMode Mode, const QString& Section, const QString& Key,
                       bool& Found) override;
    bool WriteFieldString(TESettingsMode Mode, const QString& Section, const QString& Key,
                          const QString& Value) override;
    bool WriteFieldInt(TESettingsMode Mode, const QString& Section, const QString& Key,
                       int32_t Value) override;
    bool WriteFieldBool(TESettingsMode Mode, const QString& Section, const QString& Key,
                        bool Value) override;
    void DeleteFieldValue(TESettingsMode Mode, const QString& Section, const QString& Key) override;
    void DeleteFieldAllValues(TESettingsMode Mode, const QString& Section) override;
    void DeleteFieldAllValuesIdent(TESettingsMode Mode, const QString& Section,
                                   const QString& Ident) override;
    void DeleteFieldKey(TESettingsMode Mode, const QString& Section) override;

private:
    // The section object of the scope, or nullptr.
    nlohmann::ordered_json* Section(TESettingsMode Mode, const QString& Section);
    // Stores the member anew at the end of the section object (made when missing).
    void Put(TESettingsMode Mode, const QString& Section, const QString& Key,
             nlohmann::ordered_json Value);

    TEnumArray<TESettingsMode, std::unique_ptr<TJSONFileObject>> FJSONFiles;
};
