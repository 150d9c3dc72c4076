// The languages module on the program dictionary: the start language from a
// browser's list and from the settings, the database languages, and the
// dialog "Spracheinstellungen".
#include "core/windows/dmLanguage.h"

#include "base/forms/YRKComCtrls.h"
#include "base/controls/NumEdit.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/WinLCID.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DBLayouts.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/FLanguages.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/windows/LanguageTestDictionary.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmLanguageTest {

namespace {

using uRegisterOptions::GetStringFromRegistry;
using uRegisterOptions::SetStringInRegistry;

// The first language holds the texts as written; the others are offered.
const QByteArray cDictionary = "FLUVON-MLD\t1\n"
                               "LANG\tsrc\tOriginal\tOriginal\n"
                               "LANG\tde\tGerman\tDeutsch\n"
                               "LANG\ten\tEnglish\tEnglish\n"
                               "LANG\tfr\tFrench\tFran\xC3\xA7"
                               "ais\n"
                               "LANG\tpl\tPolish\tPolski\n"
                               "LANG\tde-CH\tSwiss German\tSchweizerdeutsch\n"
                               "TEXT\tGerman\t\tDeutsch\tGerman\tAllemand\tNiemiecki\n";

using LanguageTest::ClearSettings;
using LanguageTest::cStoredFields;

// Fixture that opens the test dictionary for each test but leaves creating the module to the test
// body. A test can therefore write stored settings first and then see what the module's
// constructor makes of them.
class LanguagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion inside Open would only leave Open itself. The wrapper makes SetUp stop
        // as well, and gtest then skips the test body, so Dict is not used unset.
        ASSERT_NO_FATAL_FAILURE(Language.Open(cDictionary));
        Dict = Language.Dict();
    }
    void TearDown() override {
        // The module goes before the dictionary is closed, so its destructor still runs with the
        // dictionary open.
        Module.reset();
        Language.Close();
    }
    // Reads the user's value only; the tests take an empty string to mean that nothing is stored.
    static QString Stored(teFQRegistryFields Field) {
        return GetStringFromRegistry(rkLanguages, Field, rrmOnlyUser);
    }
    // The new module is built before the assignment destroys the old one, so two would overlap for
    // a moment. Tests that need a second module call Module.reset() first. The returned reference
    // dies with that reset or with the next Create.
    TDataModuleLanguages& Create() {
        Module = std::make_unique<TDataModuleLanguages>();
        return *Module;
    }
    // Item indexes count from 1 because the dictionary's first language is not offered, while
    // language numbers count from 0: "fr" has index 3 and number 2. Code must be an offered
    // language, since the item found is used without a null check.
    int32_t NumberOf(const char* Code) {
        return Module->LanguageItemOfISOLanguage(QString::fromLatin1(Code))->Index - 1;
    }
    // A languages table as the databases carry it.
    std::unique_ptr<TClientDataSet> Table(const QList<QPair<int, QString>>& Rows) {
        // The caller owns the table and passes a raw pointer to AssignLanguages. Rows are appended
        // in the order given, which AvailableLanguages later reflects.
        auto t = std::make_unique<TClientDataSet>();
        DBLayouts::DeclaredTable(t.get(), "FluvonLanguages", DBLayouts::FluvonLanguages());
        for (const auto& [id, text] : Rows) {
            t->Append();
            t->FieldByName(QStringLiteral("LANGUAGEID"))->SetAsInteger(id);
            t->FieldByName(QStringLiteral("LANGUAGETEXT"))->SetAsString(text);
            t->Post();
        }
        return t;
    }

    // Declared before Module on purpose: members are destroyed in reverse order, so the dictionary
    // outlives the module even without TearDown. Dict is a borrowed pointer into it.
    LanguageTest::TDictionary Language;
    tYRKDictionary* Dict = nullptr;
    std::unique_ptr<TDataModuleLanguages> Module;
};

TEST_F(LanguagesTest, TheFirstDictionaryLanguageIsNotOffered) {
    auto& m = Create();
    // The dictionary has six LANG lines; without "src" five remain, numbered 0 to 4.
    EXPECT_EQ(m.GetLanguageCount(), 5);
    EXPECT_EQ(m.GetLanguageNames(0), QStringLiteral("German"));
    // Number 5 is one past the end and gives an empty name.
    EXPECT_EQ(m.GetLanguageNames(5), QString());
    EXPECT_EQ(m.LanguageItemOfISOLanguage(QStringLiteral("src")), nullptr);
    // The code is found regardless of case: the dictionary writes it "de".
    const TLanguageItem* de = m.LanguageItemOfISOLanguage(QStringLiteral("DE"));
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->ISOLocale, QStringLiteral("de-DE"));
    EXPECT_EQ(de->Primary, 0x07u);
    // A Windows locale number holds the primary language in its low ten bits and the region
    // variant above them: 0x0407 is variant 1 (0x0400) plus German (0x07). A bare "de" gets this
    // default, matching "de-DE".
    EXPECT_EQ(de->DefaultLocale, 0x0407u);
    EXPECT_EQ(m.LanguageItemOfIndex(5)->ISOLocale, QStringLiteral("de-CH"));
}

TEST_F(LanguagesTest, TheDictionaryIsADatabaseOfTheDefaultFolder) {
    IFQDataModule& db = Create();
    EXPECT_EQ(db.GetDatabaseName(), QStringLiteral("Sprachdatenbank"));
    EXPECT_EQ(db.GetCDSNames(), QStringList{QStringLiteral("fluvon.mld")});
    EXPECT_EQ(db.GetMainCDSName(), QStringLiteral("fluvon.mld"));
    EXPECT_EQ(db.GetLockFileName(), QStringLiteral("MLD.Loc"));
    EXPECT_EQ(db.GetSaveLogName(), QStringLiteral("MLD.SAV"));
    EXPECT_FALSE(db.HasMergeFunction());
    EXPECT_EQ(db.GetDatabasePath(), TMainOptions::GetDefaultDefaultDBPath(true));
    EXPECT_TRUE(db.GetDatabaseURL().endsWith(u'/'));
}

TEST_F(LanguagesTest, ABrowserListChoosesTheFirstLanguageOfferedWithItsRegion) {
    // In the first list "xx" is passed over, "de-AT" matches German and its region gives 0x0C07,
    // so "en" is not reached. The second shows that a blank entry is skipped and that an
    // underscore and small letters are accepted. In the third the region is unknown, so French
    // keeps its default 0x040C.
    struct TCase {
        const char* List;
        const char* Language;
        uint32_t Locale;
    } cases[] = {
        {"xx;de-AT;en", "de", 0x0C07},
        {" ;fr_ca", "fr", 0x0C0C},
        {"xx;fr-XY", "fr", 0x040C},
        {"en", "en", 0x0409},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.List);
        auto& m = Create();
        ASSERT_TRUE(m.GetFromLCIDs(QString::fromLatin1(c.List)));
        EXPECT_EQ(m.StartLanguageMode(), slLast);
        EXPECT_EQ(m.GetStartLanguageNo(), NumberOf(c.Language));
        EXPECT_EQ(m.GetLocalNo(), c.Locale);
        EXPECT_FALSE(m.UseWindowsLocale());
        EXPECT_FALSE(m.ExplicitUserSettings());
        m.SetLanguageNo(m.GetStartLanguageNo());
        EXPECT_EQ(Dict->CurrentLanguageCode(), QString::fromLatin1(c.Language));
        Module.reset();
        // Checked after the module is destroyed, so a value written by the destructor would be
        // noticed too: a browser's list must leave no trace in the user's settings.
        for (teFQRegistryFields f : cStoredFields)
            EXPECT_TRUE(Stored(f).isEmpty()) << int(f);
    }
    auto& m = Create();
    // No entry names an offered language, and "-AT" has no language part at all. The call reports
    // false and the mode stays at the system language.
    EXPECT_FALSE(m.GetFromLCIDs(QStringLiteral("xx;-AT;zz-ZZ")));
    EXPECT_EQ(m.StartLanguageMode(), slSystem);
}

TEST_F(LanguagesTest, TheStartLanguageIsReadByItsISOCodeBeforeItsNumber) {
    // A stored code wins over the number even if no language bears it: "zz" gives -2 although
    // number 1 exists. "fr" gives 2, not the stored 1. With no code stored, the number 3 counts.
    struct TCase {
        const char* ISO;
        const char* Number;
        int32_t Expected;
    } cases[] = {
        {"zz", "1", -2}, // a code that no language bears: the system language
        {"fr", "1", 2},
        {"", "3", 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ISO);
        // Without this the last case would still find the "fr" stored by the case before it,
        // because an empty code is not written.
        ClearSettings();
        SetStringInRegistry(rkLanguages, ofStartLangMode, QStringLiteral("2"));
        if (*c.ISO) SetStringInRegistry(rkLanguages, ofStartLangISO, QString::fromLatin1(c.ISO));
        SetStringInRegistry(rkLanguages, ofStartLangNo, QString::fromLatin1(c.Number));
        auto& m = Create();
        EXPECT_EQ(m.StartLanguageMode(), slUser);
        EXPECT_EQ(m.GetStartLanguageNo(), c.Expected);
        // A negative result is no place in the list, and the system's language depends on the
        // machine, so the current language is compared only for a real number.
        if (c.Expected >= 0) {
            EXPECT_EQ(m.GetLanguageNo(), c.Expected);
        }
        // Destroyed before the next pass clears the settings, so nothing this module might still
        // store can reach the next case.
        Module.reset();
    }
}

TEST_F(LanguagesTest, TheCharSetIsZeroOnlyForPolish) {
    auto& m = Create();
    for (int32_t n = 0; n < m.GetLanguageCount(); ++n) {
        m.SetLanguageNo(n);
        EXPECT_EQ(m.GetCharSet(), Dict->CurrentLanguageCode() == u"pl" ? 0 : 1) << n;
    }
    // The loop would also pass if Polish were never met, so its value is checked once more by
    // name.
    m.SetLanguageNo(NumberOf("pl"));
    EXPECT_EQ(m.GetCharSet(), 0);
}

TEST_F(LanguagesTest, ALanguagesTableRowAssignsItsNumberByAnyNameOfTheLanguage) {
    auto& m = Create();
    // The current language must be set before the table is assigned: "Allemand" matches German
    // only as its French translation from the TEXT line of the dictionary.
    m.SetLanguageNo(NumberOf("fr"));
    // English name, native name, name translated into the current language.
    auto table = Table({{3, QStringLiteral("english")},
                        {7, QStringLiteral("Polski")},
                        {2, QStringLiteral("Allemand")},
                        {9, QStringLiteral("Klingon")}});
    m.AssignLanguages(table.get());
    EXPECT_TRUE(m.DBLanguagesInitialized());
    // The row says "english" in small letters, so names are compared without regard to case.
    EXPECT_EQ(m.LanguageItemOfISOLanguage(QStringLiteral("en"))->DBLNo, 3);
    EXPECT_EQ(m.LanguageItemOfISOLanguage(QStringLiteral("pl"))->DBLNo, 7);
    EXPECT_EQ(m.LanguageItemOfISOLanguage(QStringLiteral("de"))->DBLNo, 2);
    // French has no row in the table; -1 stands for a language without a database number.
    EXPECT_EQ(m.LanguageItemOfISOLanguage(QStringLiteral("fr"))->DBLNo, -1);
    // Every number of the table is listed in row order, even 9, whose name belongs to no language
    // of the dictionary.
    EXPECT_EQ(m.AvailableLanguages(), (QList<int32_t>{3, 7, 2, 9}));
    // The fallback language first, then the others the databases know.
    const TLanguageItems db = m.GetDatabaseLanguages();
    // English, Polish and German carry a database number; French and Swiss German do not, and
    // number 9 has no language item to show.
    ASSERT_EQ(db.size(), 3);
    EXPECT_EQ(db.at(0).second->DBLNo, 3);
    m.SetLanguageNo(NumberOf("pl"));
    EXPECT_EQ(m.GetActiveDBLanguageNo(), 7);
    EXPECT_GT(Language.Checks(), 0);
}

TEST_F(LanguagesTest, AnAlternativeLanguageTheDatabasesLackMakesThemUseTheFallback) {
    // Stored before Create, because the module takes the alternative language from the settings.
    // It stays unresolved at -1 until a table supplies the numbers.
    SetStringInRegistry(rkLanguages, ofStartDBLangISO, QStringLiteral("fr"));
    auto& m = Create();
    EXPECT_EQ(m.DefaultDBLanguageNo, -1);
    m.SetLanguageNo(NumberOf("pl"));
    auto table = Table({{2, QStringLiteral("German")}, {3, QStringLiteral("English")}});
    m.AssignLanguages(table.get());
    // French has no database number, so the stored alternative becomes 3.
    EXPECT_EQ(m.DefaultDBLanguageNo, 3);
    // A database that carries 2 and 3 shows the fallback for Polish with an
    // alternative it lacks.
    m.DefaultDBLanguageNo = 5;
    // Stands for a database holding languages 2 and 3. It accepts the fallback number passed in by
    // the module, which is 3 here, or German's number 2.
    const auto carries = [](int32_t Number, int32_t FallBack) {
        return Number == FallBack || Number == 2;
    };
    // Polish is current but missing from the table, so there is no active number and the choice
    // passes to the alternative. 5 is not carried and ends at the fallback 3; 2 is carried and is
    // taken.
    EXPECT_EQ(m.GetActiveDBLanguageNo(), -1);
    EXPECT_EQ(m.ChooseDBLanguageNo(carries), 3);
    m.DefaultDBLanguageNo = 2;
    EXPECT_EQ(m.ChooseDBLanguageNo(carries), 2);
}

TEST_F(LanguagesTest, TheDialogRefillsTheFormatsAndKeepsTheChosenOneWhenOffered) {
    auto& m = Create();
    m.SetLanguageNo(NumberOf("de"));
    TFormLangageOptions dialog(m);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spracheinstellungen"));
    EXPECT_FALSE(dialog.ButtonApply()->isEnabled());
    // The dictionary translates just the name "German", so the list shows "Deutsch" for it, while
    // the other languages are found below by their untranslated English names.
    QComboBox* display = dialog.ComboDisplayLanguage();
    QComboBox* formats = dialog.ComboLocale();
    // The English names in the current language.
    EXPECT_EQ(display->currentText(), QStringLiteral("Deutsch"));
    // Each language shows its flag.
    EXPECT_FALSE(display->itemIcon(display->currentIndex()).isNull());
    EXPECT_EQ(formats->itemText(0),
              QStringLiteral("  Standardformat der gewaehlten Sprache verwenden"));
    // The default entry carries the locale of the chosen language as its data, so it can be read
    // like the real formats that follow it. That entry is the extra 1 in the count below.
    EXPECT_EQ(formats->itemData(0).toUInt(), 0x0407u);
    EXPECT_EQ(formats->count(), 1 + WinLCID::LocalesOf(0x07).size());
    formats->setCurrentIndex(formats->findData(0x0C07u));
    EXPECT_TRUE(dialog.ButtonApply()->isEnabled());

    // Swiss German offers the Austrian format too.
    display->setCurrentIndex(display->findText(QStringLiteral("Swiss German")));
    // 0x0C07 has the primary language 0x07, which German and Swiss German share, so the refilled
    // list still contains it and the selection survives.
    EXPECT_EQ(formats->currentData().toUInt(), 0x0C07u);
    // French does not: its formats are listed instead.
    display->setCurrentIndex(display->findText(QStringLiteral("French")));
    EXPECT_EQ(formats->itemData(0).toUInt(), 0x040Cu);
    // Starts at 0 to include the default entry. The low ten bits decide: 0x040C gives 0x0C.
    for (int i = 0; i < formats->count(); ++i)
        EXPECT_EQ(WinLCID::PrimaryLangID(formats->itemData(i).toUInt()), 0x0Cu);
}

TEST_F(LanguagesTest, ApplyingTheDialogChangesTheModuleAndOnlyThenTheStoredSettings) {
    {
        auto& m = Create();
        TFormLangageOptions dialog(m);
        dialog.RadioUser()->setChecked(true);
        EXPECT_TRUE(dialog.ComboStartLanguage()->isEnabled());
        dialog.ComboStartLanguage()->setCurrentIndex(
            dialog.ComboStartLanguage()->findText(QStringLiteral("French")));
        // The start language was changed in the dialog but not applied; closing it this way must
        // leave the module in system mode.
        dialog.reject();
        EXPECT_FALSE(dialog.LanguageChanged());
        EXPECT_EQ(m.StartLanguageMode(), slSystem);
        Module.reset();
        // System mode is stored as "0" and the user's own start language as "2", with the ISO code
        // present only in the second case.
        EXPECT_EQ(Stored(ofStartLangMode), QStringLiteral("0"));
        EXPECT_TRUE(Stored(ofStartLangISO).isEmpty());
    }
    auto& m = Create();
    TFormLangageOptions dialog(m);
    EXPECT_FALSE(dialog.ComboStartLanguage()->isEnabled());
    dialog.RadioUser()->setChecked(true);
    dialog.ComboStartLanguage()->setCurrentIndex(
        dialog.ComboStartLanguage()->findText(QStringLiteral("French")));
    dialog.CheckWindowsLocale()->setChecked(false);
    dialog.ComboDisplayLanguage()->setCurrentIndex(
        dialog.ComboDisplayLanguage()->findText(QStringLiteral("English")));
    // Chosen after the display language, because changing that refills the list of formats and
    // 0x0809 is among the English ones.
    dialog.ComboLocale()->setCurrentIndex(dialog.ComboLocale()->findData(0x0809u));
    ASSERT_TRUE(dialog.ButtonApply()->isEnabled());
    dialog.ButtonApply()->click();
    EXPECT_TRUE(dialog.LanguageChanged());
    // Nothing differs from the module any more after applying, so the button is disabled again.
    EXPECT_FALSE(dialog.ButtonApply()->isEnabled());
    EXPECT_EQ(Dict->CurrentLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(m.GetLocalNo(), 0x0809u);
    EXPECT_EQ(Dict->Locale(), 0x0809u);
    EXPECT_EQ(m.StartLanguageMode(), slUser);
    EXPECT_EQ(m.GetStartLanguageNo(), NumberOf("fr"));
    EXPECT_GT(Language.Checks(), 0);
    // The lists show the new state.
    EXPECT_EQ(dialog.ComboDisplayLanguage()->currentText(), QStringLiteral("English"));
    EXPECT_EQ(dialog.ComboLocale()->currentData().toUInt(), 0x0809u);
    Module.reset();
    EXPECT_EQ(Stored(ofStartLangMode), QStringLiteral("2"));
    EXPECT_EQ(Stored(ofStartLangISO), QStringLiteral("fr"));
    EXPECT_EQ(Stored(ofUseWindowsLocale), QStringLiteral("0"));
    // The locale is stored as a decimal number: 0x0809 becomes "2057".
    EXPECT_EQ(Stored(ofLocale), QString::number(0x0809));
    // The next start reads them back.
    auto& next = Create();
    // The stored start language is French although the program was showing English when the
    // settings were saved. The new module switches the dictionary to it by itself.
    EXPECT_EQ(next.GetStartLanguageNo(), NumberOf("fr"));
    EXPECT_EQ(Dict->CurrentLanguageCode(), QStringLiteral("fr"));
}

// A regional format chosen with the system's format off is the program's
// number and date format, and the number fields already open show it; the
// texts that are stored or compared keep the format of the start; with the
// check box on again the system's format is back.
TEST_F(LanguagesTest, AChosenRegionalFormatIsTheProgramsFormatUntilTheSystemsIsTakenAgain) {
    auto& m = Create();
    // A copy, so later changes of the format cannot alter the values compared against.
    const TFormatSettings start = FormatSettingsSwitcher().StartFormatSettings();
    // The expected texts below are derived from the start format, so it must be the one in force
    // when the field is first written.
    ASSERT_EQ(Rtl::FormatSettings().DecimalSeparator, start.DecimalSeparator);
    TFQNumEdit field;
    field.SetValue(10000);
    const QString before = field.text();
    QString swapped = before;
    // Both separators are exchanged in one pass, so a comma just written is not turned into a
    // point again: "10,000.00" becomes "10.000,00".
    for (QChar& c : swapped)
        c = c == start.DecimalSeparator   ? QChar(u',')
            : c == start.ThousandSeparator ? QChar(u'.')
                                           : c;

    m.SetUseWindowsLocale(false);
    m.SetLocaleNo(0x0407);
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(Rtl::FormatSettings().ThousandSeparator, u'.');
    EXPECT_EQ(Rtl::FormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(FormatSettingsSwitcher().CurrentFormatSettings().DecimalSeparator, u',');
    // The field was not touched since its value was set; the change of format alone must rewrite
    // its text.
    EXPECT_EQ(field.text(), swapped);
    EXPECT_EQ(field.text(), QStringLiteral("10.000,00")) << "as the display format writes it";
    {
        // The start format holds while this object lives, and the check after the block shows that
        // the chosen format returns when it is destroyed.
        const TStartFormatSettingsScope stored;
        EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, start.DecimalSeparator);
        EXPECT_EQ(Rtl::FormatSettings().ThousandSeparator, start.ThousandSeparator);
    }
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, u',');

    // Another locale of the list: English (United Kingdom), point and day first.
    m.SetLocaleNo(0x0809);
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, u'.');
    EXPECT_EQ(Rtl::FormatSettings().ThousandSeparator, u',');
    EXPECT_EQ(Rtl::FormatSettings().ShortDateFormat, QStringLiteral("dd/MM/yyyy"));

    m.SetUseWindowsLocale(true);
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, start.DecimalSeparator);
    EXPECT_EQ(Rtl::FormatSettings().ThousandSeparator, start.ThousandSeparator);
    EXPECT_EQ(field.text(), before);
    m.SetExplicitUserSettings(false);
}

// The format chosen and stored is the format of the next start, also when
// the program starts in the system's language.
TEST_F(LanguagesTest, AStoredRegionalFormatIsTakenAtTheNextStartInTheSystemsLanguage) {
    SetStringInRegistry(rkLanguages, ofStartLangMode, QStringLiteral("0"));
    SetStringInRegistry(rkLanguages, ofUseWindowsLocale, QStringLiteral("0"));
    // Stored in decimal, 0x0407 being "1031". All three values must be in place before Create,
    // since no setter is called afterwards and the constructor alone has to apply them.
    SetStringInRegistry(rkLanguages, ofLocale, QString::number(0x0407));
    auto& m = Create();
    EXPECT_FALSE(m.UseWindowsLocale());
    EXPECT_EQ(m.GetLocalNo(), 0x0407u);
    EXPECT_EQ(Dict->Locale(), 0x0407u);
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(Rtl::FormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

} // namespace dmLanguageTest
