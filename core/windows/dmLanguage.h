// The languages module: display language and regional format on top of the
// program dictionary, the language to start in, and the languages of the
// names stored in the databases (a numbering of their own).
#pragma once

#include "core/database/FQDMInterface.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
struct TFormatSettings;
class QWidget;

// One language of the dictionary.
class TLanguageItem {
public:
    // The dictionary's language number (1 and up).
    int32_t Index = 0;
    // The language's number in the databases; -1 while they do not know it.
    int32_t DBLNo = -1;
    QString EnglishName;
    QString NativeName;
    QString ISOLanguage;
    // Culture name; also names the language's flag image.
    QString ISOLocale;
    uint32_t Primary = 0;
    uint32_t DefaultLocale = 0;
};

enum TStartLanguageMode : uint8_t { slSystem, slLast, slUser };

using TLanguageItems = QList<QPair<QString, TLanguageItem*>>;

// Also presents the dictionary file to the database layer as a database, so
// that it is located, locked and updated like the others.
class TDataModuleLanguages : public QObject, public IFQDataModule {
    Q_OBJECT
public:
    // The first module created becomes the process's DataModuleLanguages.
    // Reads the stored settings and applies the start language.
    explicit TDataModuleLanguages(QObject* Owner = nullptr);
    // Stores the settings when they were chosen explicitly.
    ~TDataModuleLanguages() override;

    // The alternative database language; -1 until known. Read directly by the databases.
    int32_t DefaultDBLanguageNo = -1;

    // Language numbers are dictionary numbers - 1; -2 stands for the
    // language of the system settings.
    int32_t GetLanguageNo() const;
    int32_t GetActiveLanguageNo() const { return GetLanguageNo(); }
    void SetLanguageNo(int32_t Number);
    int32_t GetLanguageCount() const;
    // English name; empty outside the range.
    QString GetLanguageNames(int32_t Number) const;
    QString GetActiveLanguageName() const;
    // A name that no language bears selects -2.
    void SetActiveLanguageName(const QString& Name);

    // The database number of the active language (set directly where no
    // dictionary language is active).
    int32_t GetActiveDBLanguageNo() const { return FActiveDBLanguageNo; }
    void SetActiveDBLanguageNo(int32_t Value) { FActiveDBLanguageNo = Value; }
    static int32_t GetFallBackDBLanguageNo() { return 3; }
    TLanguageItem* GetDefaultDBLanguage() const;
    void SetDefaultDBLanguageNo(int32_t Number);
    // The language a database shows: the active one, else the default one
    // when Usable(number, fallback) refuses it, else the fallback.
    int32_t
    ChooseDBLanguageNo(const std::function<bool(int32_t Number, int32_t FallBack)>& Usable) const {
        const int32_t fallBack = GetFallBackDBLanguageNo();
        if (Usable(FActiveDBLanguageNo, fallBack)) return FActiveDBLanguageNo;
        if (Usable(DefaultDBLanguageNo, fallBack)) return DefaultDBLanguageNo;
        return fallBack;
    }

    // The languages table ("LANGUAGEID", "LANGUAGETEXT"): shared with a
    // database's table, or loaded from "FluvonLanguages.CDS" in Folder.
    void SetLanguagesTable(TClientDataSet* Table) { FLanguagesTable = Table; }
    void AssignLanguages(TClientDataSet* Table);
    void LoadLanguages(const QString& Folder);
    // Matches the table's rows to the languages by name and reads the
    // alternative database language once matched.
    void UpdateAvailableLanguages();
    // The database numbers of the table.
    const QList<int32_t>& AvailableLanguages() const { return FAvailable; }
    bool DBLanguagesInitialized() const { return fDBLanguagesInitialized; }

    // Result becomes Name, or, when Table (in its filter) lacks Name but holds
    // it in any language, the name of the same id in LanguageNo when there is
    // one. The table's filter and current row are restored.
    static void TranslateName(TClientDataSet* Table, const QString& IdField, QString& Result,
                              const QString& LanguageField, int32_t LanguageNo, const QString& Name,
                              const QString& NameField);

    // Start language: -2 in mode slSystem.
    int32_t GetStartLanguageNo() const;
    TStartLanguageMode StartLanguageMode() const { return fStartLanguageMode; }
    void SetStartLanguageMode(TStartLanguageMode Value) { fStartLanguageMode = Value; }
    void SetStartLanguageNo(int32_t Value) { fStartLanguageNo = Value; }
    // A browser's language list ("de-AT;en"): the first entry a language
    // bears becomes the start language, not stored at exit. The caller
    // applies it. Whether an entry was taken.
    bool GetFromLCIDs(const QString& Text);
    bool GetFromSingleLCID(const QString& Text);

    // Regional format.
    bool UseWindowsLocale() const { return fUseWindowsLocale; }
    void SetUseWindowsLocale(bool Value);
    uint32_t GetLocalNo() const { return fLocaleNo; }
    void SetLocaleNo(uint32_t LCID);
    // The locales of a primary language, for GetLocaleCount/Names/Locale.
    void FillLanguageLocales(uint32_t Primary);
    int32_t GetLocaleCount() const { return int32_t(fLanguageLocales.size()); }
    QString GetLocaleNames(int32_t Index) const;
    // 0 outside the range.
    uint32_t GetLocale(int32_t Index) const;
    // The ANSI code page of that locale; 0 outside the range.
    uint32_t GetLocaleCodePage(int32_t Index) const;

    // For combo boxes: translated English name and item.
    TLanguageItems GetAvailableLanguages() const;
    // The fallback language first (when the dictionary knows it), then every
    // other language the databases know.
    TLanguageItems GetDatabaseLanguages() const;

    TLanguageItem* LanguageItemOfName(const QString& Name) const;
    TLanguageItem* LanguageItemOfDBLNo(int32_t DBLNo) const;
    TLanguageItem* LanguageItemOfIndex(int32_t Index) const;
    TLanguageItem* LanguageItemOfISOLanguage(const QString& Code) const;

    // 0 while the dictionary's language is Polish, else 1.
    int32_t GetCharSet() const;

    // Shows the dialog "Spracheinstellungen"; whether changes were applied.
    bool ActionLanguangeExecute(QWidget* Parent = nullptr);

    bool ExplicitUserSettings() const { return fExplicitUserSettings; }
    void SetExplicitUserSettings(bool Value) { fExplicitUserSettings = Value; }
    // Stores the settings under rkLanguages; failures are ignored.
    void StoreSettings();

    // The dictionary as a database: the default database folder, "fluvon.mld".
    QString GetDatabasePath() override;
    QString GetDatabaseURL() override;
    QString GetSaveLogName() override { return QStringLiteral("MLD.SAV"); }
    QString GetLockFileName() override { return QStringLiteral("MLD.Loc"); }
    QString GetDatabaseName() override;
    const QStringList& GetCDSNames() override;
    QString GetMainCDSName() override { return QStringLiteral("fluvon.mld"); }
    QString GetUserFlagName() override { return {}; }
    bool HasMergeFunction() override { return false; }
    bool DatabaseMerger(const QString&, const QString&, QString&) override { return false; }
    bool LoadDatabase(QString&, bool, bool, bool) override { return true; }
    bool SaveDatabase(QString&, bool, bool, bool, bool) override { return true; }
    void Unlock() override {}

private:
    void BuildAvailableLanguages();
    void ReadSettings();
    void ReadDefaultDBLanguage();
    void LanguageChanged();
    void SyncActiveDBLanguage();
    // The program's number and date format: the chosen locale's, or with the
    // system's format the system's own.
    void ApplyRegionalFormat();
    // Dates and times in the format of the language shown while the system
    // names no regional format of its own (the C locale).
    void ApplyLanguageDates();
    static void FourDigitYear(TFormatSettings& Settings);
    // Installs the format for the whole program and lets open fields show it.
    static void InstallFormat(const TFormatSettings& Settings);

    bool fLanguageFilesOK = true;
    int32_t fStartLanguageNo = -2;
    uint32_t fLocaleNo = 0;
    bool fUseWindowsLocale = true;
    TStartLanguageMode fStartLanguageMode = slSystem;
    QList<uint32_t> fLanguageLocales;
    std::vector<std::unique_ptr<TLanguageItem>> fAvailableLanguages;
    bool fDBLanguagesInitialized = false;
    bool fExplicitUserSettings = false;

    int32_t FActiveDBLanguageNo = 3;
    TClientDataSet* FLanguagesTable = nullptr;
    std::unique_ptr<TClientDataSet> FOwnLanguagesTable;
    QList<int32_t> FAvailable;
    QStringList fCDSNames;
};

namespace dmLanguage {

// The process's languages module; null when the program created none.
TDataModuleLanguages* DataModuleLanguages();

// The databases asked to check their name language after a language
// change; the program's data modules unless replaced.
std::vector<std::function<void()>>& LanguageChecks();

// A language as the program's windows name it, in the program's language:
// the languages a database carries are named in English there ("German"),
// the program's texts are German and translated; a name it does not know
// is shown as it stands.
QString LanguageName(const QString& EnglishName);

} // namespace dmLanguage
