/*
 * Keeps the language of the texts, the language number used for the databases and the number and
 * date format in step. A choice enters through SetLanguageNo, which sets the shared dictionary;
 * the dictionary's change event leads to LanguageChanged, which renews Qt's texts, the active
 * database number and the registered checks. Three numberings meet here: the dictionary index of
 * an item, the language number, which is that index less one with -2 for none, and DBLNo, the
 * number a database table gives the language. The constructor builds the items before it reads the
 * settings, because stored ISO codes are looked up in them.
 */
#include "core/windows/dmLanguage.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "base/rtl/WinLCID.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FLanguages.h"
#include "core/windows/UFileAssociations.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QVariantList>

using uRegisterOptions::GetIntFromStringRegistry;
using uRegisterOptions::GetStringFromRegistry;

namespace {

// Returned by reference so that the constructor can enter the first object and the destructor can
// take it out again.
TDataModuleLanguages*& Instance() {
    static TDataModuleLanguages* instance = nullptr;
    return instance;
}

tYRKDictionary* Dictionary() {
    return YRKComCtrls::YRKDictionary();
}

// Callers go on after the message: a dictionary, locale or table that fails to load leaves the
// program running with what it had or with a fallback.
void ShowError(const Exception& E) {
    YRKComCtrls::YRKMessageDlg(Rtl::Translate(E.Message()), mtError, {mbOK}, 0);
}

// Qt's own texts (the file and print dialogs, the standard buttons) in the
// program's language: the dictionary's, German for the texts as written.
void ApplyQtTranslations() {
    // The translator is a child of the application, so the guarded pointer turns null when the
    // application deletes it and is not deleted twice.
    static QPointer<QTranslator> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const int32_t language = Dictionary()->Language();
    const QString code = language == tYRKDictionary::cNoLanguage
                             ? QStringLiteral("de")
                             : Dictionary()->LanguageISOLanguage(language);
    // A language change reaches this function both from LanguageChanged and from SetLanguageNo;
    // the code kept as a property makes the repeated call end here.
    if (installed && installed->property("Language").toString() == code) return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto* translator = new QTranslator(app);
    translator->setProperty("Language", code);
    // English needs none: Qt's texts are English.
    if (code != QLatin1String("en") &&
        translator->load(QLocale(code), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    // Kept even when nothing was loaded, as for English or a missing translation file, so the same
    // code is not tried again on the next call.
    installed = translator;
}

} // namespace

// Only the first object becomes the shared instance and listens to the dictionary. Setting
// cNoLanguage before SetLanguageNo makes any other target count as a change, so the dictionary is
// really set even if it already stood on that language.
TDataModuleLanguages::TDataModuleLanguages(QObject* Owner) : QObject(Owner) {
    const bool main = !Instance();
    if (main) Instance() = this;
    BuildAvailableLanguages();
    if (main) Dictionary()->OnLanguageChanged = [this] { LanguageChanged(); };
    fLanguageFilesOK = true;
    DefaultDBLanguageNo = -1;
    ReadSettings();
    Dictionary()->SetLanguage(tYRKDictionary::cNoLanguage);
    SetLanguageNo(GetStartLanguageNo());
}

// Settings are stored only while fExplicitUserSettings holds, so a language taken from a text by
// GetFromSingleLCID is not written back. The change handler captures this object and has to go
// with it; a second object leaves handler and instance alone.
TDataModuleLanguages::~TDataModuleLanguages() {
    if (fExplicitUserSettings) StoreSettings();
    if (Instance() == this) {
        Instance() = nullptr;
        Dictionary()->OnLanguageChanged = {};
    }
}

// Rebuilding frees the old items: raw item pointers handed out earlier, and the DBLNo values
// UpdateAvailableLanguages wrote into them, are lost.
void TDataModuleLanguages::BuildAvailableLanguages() {
    fAvailableLanguages.clear();
    tYRKDictionary* d = Dictionary();
    // The dictionary's first language holds the texts as written and is not offered.
    for (int32_t i = 1; i < d->LanguageCount(); ++i) {
        auto item = std::make_unique<TLanguageItem>();
        item->Index = i;
        item->EnglishName = d->LanguageName(i);
        item->NativeName = d->LanguageNativeName(i);
        item->ISOLanguage = d->LanguageISOLanguage(i);
        item->ISOLocale = d->LanguageISOLocale(i);
        item->Primary = d->LanguagePrimary(i);
        item->DefaultLocale = d->LanguageDefaultLocale(i);
        fAvailableLanguages.push_back(std::move(item));
    }
}

// ---- Language numbers ----

int32_t TDataModuleLanguages::GetLanguageNo() const {
    // Dictionary index 1 is language number 0, index 3 is number 2; texts as written give -2.
    const int32_t language = Dictionary()->Language();
    return language == tYRKDictionary::cNoLanguage ? -2 : language - 1;
}

int32_t TDataModuleLanguages::GetLanguageCount() const {
    return Dictionary()->LanguageCount() - 1;
}

// A negative number finds no item, since item indexes start at 1, and gives an empty name.
QString TDataModuleLanguages::GetLanguageNames(int32_t Number) const {
    const TLanguageItem* item = LanguageItemOfIndex(Number + 1);
    return item ? item->EnglishName : QString();
}

QString TDataModuleLanguages::GetActiveLanguageName() const {
    return GetLanguageNames(GetActiveLanguageNo());
}

// An unknown name becomes -2, which SetLanguageNo takes as the language of the system.
void TDataModuleLanguages::SetActiveLanguageName(const QString& Name) {
    const TLanguageItem* item = LanguageItemOfName(Name);
    SetLanguageNo(item ? item->Index - 1 : -2);
}

// Any negative number asks for the system's language. The steps build on each other: the
// dictionary's language first, then its locale, then the database number and the format that are
// derived from them.
void TDataModuleLanguages::SetLanguageNo(int32_t Number) {
    tYRKDictionary* d = Dictionary();
    // Remains the target when the system's language is not among the offered ones.
    int32_t target = tYRKDictionary::cNoLanguage;
    if (Number >= 0) {
        target = Number + 1;
    } else {
        // The language of the system settings when the dictionary offers it.
        const QString code = QLocale::system().name().section(u'_', 0, 0);
        // Only the language part of the system's name counts: "de_AT" is cut to "de" and finds the
        // German item, if there is one.
        if (const TLanguageItem* item = LanguageItemOfISOLanguage(code)) target = item->Index;
    }
    if (d->Language() != target) {
        try {
            d->SetLanguage(target);
        } catch (const Exception& E) {
            // A language that cannot be set leaves the texts as written in place, and the steps
            // below still run for that state.
            d->SetLanguage(tYRKDictionary::cNoLanguage);
            ShowError(E);
        }
        YRKComCtrls::CheckYRKDictionarysDefaultLanguage();
    }
    // Needed here too, because the block above is skipped when the target is already set, for
    // instance when the program starts with the texts as written.
    ApplyQtTranslations();
    // The system's language keeps the format the engineer chose; only
    // without a choice does it take the system's locale.
    const uint32_t locale = Number < 0 && WinLCID::LCIDToName(fLocaleNo).isEmpty()
                                ? WinLCID::UserDefaultLCID()
                                : fLocaleNo;
    // While the system's format is in use the dictionary's locale is left alone; 0 stands for no
    // locale.
    if (locale != 0 && !fUseWindowsLocale) {
        try {
            d->SetLocale(locale);
        } catch (const Exception& E) {
            ShowError(E);
        }
    }
    SyncActiveDBLanguage();
    ApplyRegionalFormat();
}

// With the system's format only the dates may be replaced, by ApplyLanguageDates; otherwise the
// whole format comes from the dictionary's locale, so that locale has to be set before this call.
void TDataModuleLanguages::ApplyRegionalFormat() {
    if (fUseWindowsLocale) {
        ApplyLanguageDates();
        return;
    }
    const QLocale locale = WinLCID::ToQLocale(Dictionary()->Locale());
    // A locale that maps to the C locale offers no regional format, so the installed one stays.
    if (locale.language() == QLocale::C) return;
    TFormatSettings settings = TFormatSettings::Create(locale);
    FourDigitYear(settings);
    InstallFormat(settings);
}

// "dd.MM.yy" becomes "dd.MM.yyyy". The test comes first because "yyyy" contains "yy" twice and the
// replacement would make eight letters of it.
void TDataModuleLanguages::FourDigitYear(TFormatSettings& Settings) {
    // A year of four digits, as the program writes dates elsewhere.
    if (!Settings.ShortDateFormat.contains(QStringLiteral("yyyy")))
        Settings.ShortDateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
}

// The comparison has to come before the assignment: now refers to the live settings and would
// afterwards equal the new ones. Widgets are told only when a decimal or thousand separator
// differs, so a pure change of dates sends no event.
void TDataModuleLanguages::InstallFormat(const TFormatSettings& Settings) {
    const TFormatSettings& now = Rtl::FormatSettings();
    const bool numbers = now.DecimalSeparator != Settings.DecimalSeparator ||
                         now.ThousandSeparator != Settings.ThousandSeparator;
    Rtl::FormatSettings() = Settings;
    FormatSettingsSwitcher().RefreshCurrentFormatSettings();
    // The number fields of open windows show their values anew, as after a
    // change of the system's regional settings.
    if (numbers)
        for (QWidget* widget : QApplication::allWidgets()) {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(widget, &change);
        }
}

// Works only when the system's format is in use and the system runs with the C locale, which has
// no regional dates of its own. The language then supplies the date and time texts.
void TDataModuleLanguages::ApplyLanguageDates() {
    if (!fUseWindowsLocale || QLocale::system().language() != QLocale::C) return;
    const int32_t language = Dictionary()->Language();
    // Texts as written are German.
    const TLanguageItem* item = language == tYRKDictionary::cNoLanguage
                                    ? nullptr
                                    : LanguageItemOfIndex(language);
    // An item without a default locale takes the German dates, just as the texts as written do.
    const QLocale locale = item && item->DefaultLocale != 0
                               ? WinLCID::ToQLocale(item->DefaultLocale)
                               : QLocale(QLocale::German, QLocale::Germany);
    // Numbers keep the format of the C locale, the system's own.
    const TFormatSettings dates = TFormatSettings::Create(locale);
    // Starting from a copy of the live settings keeps the number separators, so InstallFormat
    // finds them unchanged and does not refresh the number fields.
    TFormatSettings settings = Rtl::FormatSettings();
    settings.ShortDateFormat = dates.ShortDateFormat;
    FourDigitYear(settings);
    settings.LongDateFormat = dates.LongDateFormat;
    settings.ShortTimeFormat = dates.ShortTimeFormat;
    settings.LongTimeFormat = dates.LongTimeFormat;
    settings.DateSeparator = dates.DateSeparator;
    settings.TimeSeparator = dates.TimeSeparator;
    settings.TimeAMString = dates.TimeAMString;
    settings.TimePMString = dates.TimePMString;
    settings.ShortMonthNames = dates.ShortMonthNames;
    settings.LongMonthNames = dates.LongMonthNames;
    settings.ShortDayNames = dates.ShortDayNames;
    settings.LongDayNames = dates.LongDayNames;
    InstallFormat(settings);
}

// Runs on the dictionary's change event and directly from SetDefaultDBLanguageNo. The active
// database number is set before the checks, so a check that reads it finds the new one.
void TDataModuleLanguages::LanguageChanged() {
    ApplyQtTranslations();
    SyncActiveDBLanguage();
    UFileAssociations::LanguageChanged();
    // Entries may be empty; calling an empty std::function would throw.
    for (const auto& check : dmLanguage::LanguageChecks())
        if (check) check();
}

// Takes the DBLNo of the item for the current language, with the German item for texts as written.
// Only when no German item exists is the languages table searched; for another language without an
// item the previous number stays.
void TDataModuleLanguages::SyncActiveDBLanguage() {
    const int32_t language = Dictionary()->Language();
    // Texts as written are German.
    const TLanguageItem* item = language == tYRKDictionary::cNoLanguage
                                    ? LanguageItemOfISOLanguage(QStringLiteral("de"))
                                    : LanguageItemOfIndex(language);
    if (item) {
        FActiveDBLanguageNo = item->DBLNo;
        return;
    }
    // Without a dictionary the program shows its texts as written: the
    // databases show their German names, when they carry German.
    if (language != tYRKDictionary::cNoLanguage || !FLanguagesTable || !FLanguagesTable->Active())
        return;
    TField* text = FLanguagesTable->FindField(QStringLiteral("LANGUAGETEXT"));
    if (!text || FLanguagesTable->FieldCount() == 0) return;
    // The search moves the table's cursor, so the row is remembered here and restored after the
    // loop.
    const TBookmark mark = FLanguagesTable->GetBookmark();
    TField* id = FLanguagesTable->Fields(0);
    // The first column holds the number. The first row with a number and the name "German" or
    // "Deutsch" in any case wins; without one the active number stays as it was.
    for (FLanguagesTable->First(); !FLanguagesTable->Eof(); FLanguagesTable->Next()) {
        const QString name = text->AsString().trimmed();
        if (!id->IsNull() && (name.compare(QLatin1String("German"), Qt::CaseInsensitive) == 0 ||
                              name.compare(QLatin1String("Deutsch"), Qt::CaseInsensitive) == 0)) {
            FActiveDBLanguageNo = id->AsInteger();
            break;
        }
    }
    if (FLanguagesTable->BookmarkValid(mark)) FLanguagesTable->GotoBookmark(mark);
}

// ---- Database languages ----

TLanguageItem* TDataModuleLanguages::GetDefaultDBLanguage() const {
    // Gives null while no default is chosen, because -1 matches no item.
    return LanguageItemOfDBLNo(DefaultDBLanguageNo);
}

// The texts keep their language, yet the full LanguageChanged runs so that the database checks see
// the new default. Setting the same number again does nothing.
void TDataModuleLanguages::SetDefaultDBLanguageNo(int32_t Number) {
    if (Number == DefaultDBLanguageNo) return;
    DefaultDBLanguageNo = Number;
    LanguageChanged();
}

// The table is used in place, not copied into FOwnLanguagesTable. A null or closed table leaves
// the list of available numbers empty.
void TDataModuleLanguages::AssignLanguages(TClientDataSet* Table) {
    FLanguagesTable = Table;
    UpdateAvailableLanguages();
}

// Reads the languages table from the folder, with or without a closing slash; an empty folder
// means a path relative to the current directory. Without the file, the table assigned before is
// evaluated again.
void TDataModuleLanguages::LoadLanguages(const QString& Folder) {
    QString folder = Folder;
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    const QString file = folder + QStringLiteral("FluvonLanguages.CDS");
    if (QFileInfo::exists(file)) {
        try {
            // Loaded into a local object first: if loading throws, the previous table stays in use
            // and is not left half read.
            auto table = std::make_unique<TClientDataSet>();
            table->LoadFromFile(file);
            FOwnLanguagesTable = std::move(table);
            FLanguagesTable = FOwnLanguagesTable.get();
        } catch (const Exception& E) {
            ShowError(E);
        }
    }
    UpdateAvailableLanguages();
}

// Collects the number of every row that has one, and gives it to the item whose name matches. A
// row in a language the dictionary does not offer counts only in FAvailable; if two rows match one
// item, the later number stands.
void TDataModuleLanguages::UpdateAvailableLanguages() {
    FAvailable.clear();
    if (!FLanguagesTable || !FLanguagesTable->Active() || FLanguagesTable->FieldCount() == 0)
        return;
    const TBookmark mark = FLanguagesTable->GetBookmark();
    TField* id = FLanguagesTable->Fields(0);
    TField* text = FLanguagesTable->FindField(QStringLiteral("LANGUAGETEXT"));
    for (FLanguagesTable->First(); !FLanguagesTable->Eof(); FLanguagesTable->Next()) {
        if (id->IsNull()) continue;
        FAvailable.append(id->AsInteger());
        if (!text) continue;
        if (TLanguageItem* item = LanguageItemOfName(text->AsString().trimmed())) {
            item->DBLNo = id->AsInteger();
            // Opens the way for ReadDefaultDBLanguage below, which does nothing before a database
            // language has been matched.
            fDBLanguagesInitialized = true;
        }
    }
    if (FLanguagesTable->BookmarkValid(mark)) FLanguagesTable->GotoBookmark(mark);
    // Comes after the loop, since a stored ISO code is turned into a number through the DBLNo
    // values set there.
    ReadDefaultDBLanguage();
    SyncActiveDBLanguage();
}

// Finds the name of the same record in another language. A name visible through the table's
// present filter is returned unchanged. Otherwise the filter is lifted, the name gives the
// record's id, and id plus LanguageNo give the new name: if "Wasser" has id 7 and the row for 7
// and language 2 says "Water", the result is "Water".
void TDataModuleLanguages::TranslateName(TClientDataSet* Table, const QString& IdField,
                                         QString& Result, const QString& LanguageField,
                                         int32_t LanguageNo, const QString& Name,
                                         const QString& NameField) {
    Result = Name;
    if (!Table || !Table->Active() || Name.isEmpty()) return;
    const TBookmark mark = Table->GetBookmark();
    const bool filtered = Table->Filtered();
    try {
        if (!Table->Locate(NameField, Name, {loCaseInsensitive})) {
            Table->SetFiltered(false);
            if (Table->Locate(NameField, Name, {loCaseInsensitive})) {
                const QVariant id = Table->FieldByName(IdField)->Value();
                const QVariant found = Table->Lookup(IdField + u';' + LanguageField,
                                                     QVariantList{id, LanguageNo}, NameField);
                // Without a row for the wanted language the name stays as given.
                if (found.isValid() && !found.isNull()) Result = found.toString();
            }
        }
    } catch (...) {
        Result = Name;
    }
    // The filter is restored before the bookmark, because changing the filter can move the cursor
    // and undo the return to the remembered row. Both are restored after an exception too.
    Table->SetFiltered(filtered);
    if (Table->BookmarkValid(mark)) Table->GotoBookmark(mark);
}

// ---- Start language ----

int32_t TDataModuleLanguages::GetStartLanguageNo() const {
    // The stored number counts only in the modes slLast and slUser; slSystem ignores it.
    return fStartLanguageMode == slSystem ? -2 : fStartLanguageNo;
}

// Entries are tried from left to right and the first offered language wins: in "xx; de-CH" an
// unknown "xx" is passed over and "de-CH" is used.
bool TDataModuleLanguages::GetFromLCIDs(const QString& Text) {
    const QStringList entries = Text.split(u';');
    for (const QString& entry : entries)
        if (GetFromSingleLCID(entry.trimmed())) return true;
    return false;
}

// Accepts "de", "de-CH" or "de_CH". It only fills the start fields: the language changes when
// SetLanguageNo is next called with GetStartLanguageNo. On false no field has been touched.
bool TDataModuleLanguages::GetFromSingleLCID(const QString& Text) {
    QString text = Text;
    text.replace(u'_', u'-');
    const QString language = text.section(u'-', 0, 0);
    const QString region = text.section(u'-', 1, 1);
    if (language.isEmpty()) return false;
    const TLanguageItem* item = LanguageItemOfISOLanguage(language);
    if (!item) return false;
    // Keeps the destructor from storing this choice over the user's own settings.
    fExplicitUserSettings = false;
    fStartLanguageMode = slLast;
    fStartLanguageNo = item->Index - 1;
    fUseWindowsLocale = false;
    // The language's default locale stands unless a region is given and one of the language's
    // locales has it: "de-CH" takes the Swiss one, an unknown region keeps the default.
    fLocaleNo = item->DefaultLocale;
    if (!region.isEmpty())
        for (uint32_t lcid : WinLCID::LocalesOf(item->Primary))
            if (WinLCID::LCIDToName(lcid)
                    .section(u'-', 1, 1)
                    .compare(region, Qt::CaseInsensitive) == 0) {
                fLocaleNo = lcid;
                break;
            }
    return true;
}

// ---- Regional format ----

void TDataModuleLanguages::SetUseWindowsLocale(bool Value) {
    if (Value == fUseWindowsLocale) return;
    fUseWindowsLocale = Value;
    tYRKDictionary* d = Dictionary();
    try {
        if (Value) {
            d->SetLocale(WinLCID::UserDefaultLCID());
            d->SetLocaleBinding(false);
        } else {
            d->SetLocaleBinding(true);
            if (fLocaleNo != 0) d->SetLocale(fLocaleNo);
        }
    } catch (const Exception& E) {
        ShowError(E);
    }
    // Back to the system's format: its numbers, and its dates unless the
    // language's take their place.
    if (Value) InstallFormat(Rtl::SystemFormatSettings());
    // After a switch to the system's format this can only replace the dates; after a switch away
    // from it, this installs the whole format of the dictionary's locale.
    ApplyRegionalFormat();
}

void TDataModuleLanguages::SetLocaleNo(uint32_t LCID) {
    // Remembered even while the system's format is in use, so that SetUseWindowsLocale(false) can
    // apply it later.
    fLocaleNo = LCID;
    if (fUseWindowsLocale) return;
    tYRKDictionary* d = Dictionary();
    // Taken before the attempt, so a locale the dictionary refuses can be undone.
    const uint32_t previous = d->Locale();
    try {
        d->SetLocale(LCID);
    } catch (const Exception& E) {
        d->SetLocale(previous);
        ShowError(E);
    }
    ApplyRegionalFormat();
}

// The index taken by GetLocale, GetLocaleNames and GetLocaleCodePage refers to this list, so an
// index from an earlier fill must not be used after a new one.
void TDataModuleLanguages::FillLanguageLocales(uint32_t Primary) {
    fLanguageLocales = WinLCID::LocalesOf(Primary);
}

QString TDataModuleLanguages::GetLocaleNames(int32_t Index) const {
    const uint32_t lcid = GetLocale(Index);
    if (lcid == 0) return {};
    const QLocale locale = WinLCID::ToQLocale(lcid);
    // Composed in English and translated as one text, such as "German (Switzerland)".
    return Rtl::Translate(QLocale::languageToString(locale.language()) + QStringLiteral(" (") +
                          QLocale::territoryToString(locale.territory()) + u')');
}

// An index outside the list gives 0, which GetLocaleNames turns into an empty name.
uint32_t TDataModuleLanguages::GetLocale(int32_t Index) const {
    return Index >= 0 && Index < fLanguageLocales.size() ? fLanguageLocales.at(Index) : 0;
}

uint32_t TDataModuleLanguages::GetLocaleCodePage(int32_t Index) const {
    return WinLCID::AnsiCodePage(GetLocale(Index));
}

// ---- Lists and lookups ----

TLanguageItems TDataModuleLanguages::GetAvailableLanguages() const {
    // The names are translated at the time of the call, so a shown list has to be fetched again
    // after a language change. The item pointers stay owned by this object.
    TLanguageItems result;
    for (const auto& item : fAvailableLanguages)
        result.append({Rtl::Translate(item->EnglishName), item.get()});
    return result;
}

TLanguageItems TDataModuleLanguages::GetDatabaseLanguages() const {
    TLanguageItems result;
    // The fallback language leads the list when an item carries its number; the loop then leaves
    // it out so that it does not appear twice. Languages without a database number are not listed.
    const int32_t fallBack = GetFallBackDBLanguageNo();
    if (TLanguageItem* item = LanguageItemOfDBLNo(fallBack))
        result.append({Rtl::Translate(item->EnglishName), item});
    for (const auto& item : fAvailableLanguages)
        if (item->DBLNo >= 0 && item->DBLNo != fallBack)
            result.append({Rtl::Translate(item->EnglishName), item.get()});
    return result;
}

// Matches the English name in any case, a name with the same translation, or the native name in
// exactly its own spelling. The first matching item wins.
TLanguageItem* TDataModuleLanguages::LanguageItemOfName(const QString& Name) const {
    const QString translated = Rtl::Translate(Name);
    for (const auto& item : fAvailableLanguages)
        if (item->EnglishName.compare(Name, Qt::CaseInsensitive) == 0 ||
            Rtl::Translate(item->EnglishName) == translated || item->NativeName == Name)
            return item.get();
    return nullptr;
}

TLanguageItem* TDataModuleLanguages::LanguageItemOfDBLNo(int32_t DBLNo) const {
    // Negative numbers mark languages without a database number, so they must not find one of
    // those items.
    if (DBLNo < 0) return nullptr;
    for (const auto& item : fAvailableLanguages)
        if (item->DBLNo == DBLNo) return item.get();
    return nullptr;
}

TLanguageItem* TDataModuleLanguages::LanguageItemOfIndex(int32_t Index) const {
    for (const auto& item : fAvailableLanguages)
        if (item->Index == Index) return item.get();
    return nullptr;
}

TLanguageItem* TDataModuleLanguages::LanguageItemOfISOLanguage(const QString& Code) const {
    // An empty code would otherwise match an item that has no ISO code.
    if (Code.isEmpty()) return nullptr;
    for (const auto& item : fAvailableLanguages)
        if (item->ISOLanguage.compare(Code, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

int32_t TDataModuleLanguages::GetCharSet() const {
    tYRKDictionary* d = Dictionary();
    // Follows the dictionary's language, not the chosen locale: Polish gives 0, any other language
    // 1.
    return d->LanguageISOLanguage(d->Language()).compare(u"pl", Qt::CaseInsensitive) == 0 ? 0 : 1;
}

// The dialog is modal and works on this object itself. The result is whether it changed the
// language, not how it was closed.
bool TDataModuleLanguages::ActionLanguangeExecute(QWidget* Parent) {
    TFormLangageOptions dialog(*this, Parent);
    dialog.exec();
    return dialog.LanguageChanged();
}

// ---- Settings ----

void TDataModuleLanguages::ReadSettings() {
    const int32_t mode = GetIntFromStringRegistry(rkLanguages, ofStartLangMode, 0, rrmOnlyUser);
    // Any value other than 1 or 2, and a missing entry, means the system's language.
    fStartLanguageMode = mode == 1 ? slLast : mode == 2 ? slUser : slSystem;
    // The ISO code goes before the stored number, because numbers depend on the dictionary's order
    // and shift when a language is inserted. A code no longer offered gives -2; without a code the
    // number is used.
    const QString iso = GetStringFromRegistry(rkLanguages, ofStartLangISO, rrmOnlyUser);
    if (!iso.isEmpty()) {
        const TLanguageItem* item = LanguageItemOfISOLanguage(iso);
        fStartLanguageNo = item ? item->Index - 1 : -2;
    } else {
        fStartLanguageNo = GetIntFromStringRegistry(rkLanguages, ofStartLangNo, -2, rrmOnlyUser);
    }
    ReadDefaultDBLanguage();
    // The switch is set before the locale: SetLocaleNo then only remembers the number while the
    // system's format is in use, and applies it otherwise.
    SetUseWindowsLocale(GetIntFromStringRegistry(rkLanguages, ofUseWindowsLocale, 1, rrmOnlyUser) !=
                        0);
    SetLocaleNo(uint32_t(GetIntFromStringRegistry(rkLanguages, ofLocale,
                                                  int32_t(Dictionary()->Locale()), rrmOnlyUser)));
    // Set last, so the destructor stores settings only after they were read completely.
    fExplicitUserSettings = true;
}

void TDataModuleLanguages::ReadDefaultDBLanguage() {
    // The stored default is read once database languages are known and only while no default is
    // set, so a number already chosen through SetDefaultDBLanguageNo is kept when a table arrives
    // later.
    if (!fDBLanguagesInitialized || DefaultDBLanguageNo != -1) return;
    const QString iso = GetStringFromRegistry(rkLanguages, ofStartDBLangISO, rrmOnlyUser);
    if (!iso.isEmpty()) {
        const TLanguageItem* item = LanguageItemOfISOLanguage(iso);
        DefaultDBLanguageNo = item && item->DBLNo > 0 ? item->DBLNo : GetFallBackDBLanguageNo();
    } else {
        DefaultDBLanguageNo = GetIntFromStringRegistry(rkLanguages, ofStartDBLangNo,
                                                       GetFallBackDBLanguageNo(), rrmOnlyUser);
    }
}

void TDataModuleLanguages::StoreSettings() {
    using namespace uRegisterOptions;
    try {
        SetIntAsStringInRegistry(rkLanguages, ofUseWindowsLocale, fUseWindowsLocale ? 1 : 0);
        SetIntAsStringInRegistry(rkLanguages, ofStartLangMode, int32_t(fStartLanguageMode));
        SetIntAsStringInRegistry(rkLanguages, ofStartDBLangNo, DefaultDBLanguageNo);
        const TLanguageItem* db = GetDefaultDBLanguage();
        SetStringInRegistry(rkLanguages, ofStartDBLangISO, db ? db->ISOLanguage : QString());
        // With the system's format in use the locale stored earlier is left as it is, ready for a
        // switch back.
        if (!fUseWindowsLocale) SetIntAsStringInRegistry(rkLanguages, ofLocale, int32_t(fLocaleNo));
        // In slLast the current language is stored, but with texts as written start stays -1 and
        // the earlier entries remain. In slUser the chosen number is stored even when negative; in
        // slSystem neither entry is written.
        int32_t start = -1;
        if (fStartLanguageMode == slLast && GetLanguageNo() >= 0) start = GetLanguageNo();
        if (fStartLanguageMode == slUser) start = fStartLanguageNo;
        if (fStartLanguageMode != slSystem && (start >= 0 || fStartLanguageMode == slUser)) {
            SetIntAsStringInRegistry(rkLanguages, ofStartLangNo, start);
            // Number 2 belongs to item index 3. A negative number finds no item, so the code is
            // written empty and ReadSettings falls back to the number.
            const TLanguageItem* item = LanguageItemOfIndex(start + 1);
            SetStringInRegistry(rkLanguages, ofStartLangISO, item ? item->ISOLanguage : QString());
        }
    } catch (...) {
        // Settings that cannot be written are not worth a message at exit.
    }
}

// ---- The dictionary as a database ----

QString TDataModuleLanguages::GetDatabasePath() {
    return TMainOptions::GetDefaultDefaultDBPath(true);
}

QString TDataModuleLanguages::GetDatabaseURL() {
    // The version without its last two parts: "11.2.0.7" gives "11.2".
    QStringList version = QCoreApplication::applicationVersion().split(u'.');
    // The lower bound matters for a version of one part: its length would become -1, which mid
    // takes as "all the rest". With it, "11" and "11.2" both give an empty version.
    version = version.mid(0, qMax<qsizetype>(0, version.size() - 2));
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cDatabaseURL)) + version.join(u'.') + u'/';
}

QString TDataModuleLanguages::GetDatabaseName() {
    return Rtl::Translate(QStringLiteral("Sprachdatenbank"));
}

const QStringList& TDataModuleLanguages::GetCDSNames() {
    // Filled on the first call; the reference is to a member and lives as long as this object.
    if (fCDSNames.isEmpty()) fCDSNames.append(QStringLiteral("fluvon.mld"));
    return fCDSNames;
}

namespace dmLanguage {

TDataModuleLanguages* DataModuleLanguages() {
    // Null before the first object is created and again after that object is destroyed.
    return Instance();
}

// Turns an English name into the German text as written and translates that, since the program's
// texts are German at the source. Case and outer blanks do not matter: " german" leads to
// "Deutsch". A name not in the table is translated as it stands.
QString LanguageName(const QString& EnglishName) {
    static const std::pair<const char*, const char16_t*> names[] = {
        {"German", u"Deutsch"},        {"English", u"Englisch"},       {"French", u"Franzoesisch"},
        {"Dutch", u"Niederlaendisch"}, {"Italian", u"Italienisch"},    {"Spanish", u"Spanisch"},
        {"Portuguese", u"Portugiesisch"}, {"Polish", u"Polnisch"},     {"Czech", u"Tschechisch"},
        {"Russian", u"Russisch"},      {"Swedish", u"Schwedisch"},     {"Danish", u"Daenisch"},
        {"Finnish", u"Finnisch"},      {"Norwegian", u"Norwegisch"},   {"Hungarian", u"Ungarisch"},
        {"Turkish", u"Tuerkisch"},     {"Chinese", u"Chinesisch"},     {"Japanese", u"Japanisch"},
        {"Korean", u"Koreanisch"},
    };
    const QString name = EnglishName.trimmed();
    for (const auto& [english, german] : names)
        if (name.compare(QLatin1String(english), Qt::CaseInsensitive) == 0)
            return Rtl::Translate(QString::fromUtf16(german));
    return Rtl::Translate(name);
}

// Handed out as a changeable reference, so other code can add or replace checks. Each entry asks
// for its data module only when the check runs, not when the list is built.
std::vector<std::function<void()>>& LanguageChecks() {
    static std::vector<std::function<void()>> checks = {
        [] { dmValveDB::DataModuleVDB()->CheckLanguage(); },
        [] { CDSSubstances::CDSSubstance()->CheckLanguage(); },
        [] { DMMatDB::DataModuleMatDB()->CheckLanguage(); },
        [] { DMSiVDB::DataModuleSIVDB()->CheckLanguage(); },
        [] { cdsZeta::DataModuleZeta()->CheckLanguage(); },
        [] { dmFMDB::DataModuleFMDB()->CheckLanguage(); },
        [] { DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->CheckLanguage(); },
    };
    return checks;
}

} // namespace dmLanguage
