// The language options object over the languages module: program languages,
// start language, locales with their code pages and database languages.
#include "automation/CoClassLanguageOptions.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/WinLCID.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DBLayouts.h"
#include "core/windows/dmLanguage.h"
#include "tests/automation/AutomationBus.h"
#include "tests/core/windows/LanguageTestDictionary.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassLanguageOptionsTest {

namespace {

// The first language holds the texts as written; the others are offered.
const QByteArray cDictionary = "FLUVON-MLD\t1\n"
                               "LANG\tsrc\tOriginal\tOriginal\n"
                               "LANG\tde\tGerman\tDeutsch\n"
                               "LANG\ten\tEnglish\tEnglish\n"
                               "LANG\tfr\tFrench\tFran\xC3\xA7"
                               "ais\n"
                               "LANG\tpl\tPolish\tPolski\n"
                               "TEXT\tGerman\t\tDeutsch\tGerman\tAllemand\tNiemiecki\n";

// A dictionary of four offered languages, a languages module over it whose
// databases know German (2), English (3) and French (5), and the object.
class LanguageOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure inside Open would only leave Open; the macro makes SetUp stop as well,
        // before the dictionary is used.
        ASSERT_NO_FATAL_FAILURE(fLanguage.Open(cDictionary));
        fDict = fLanguage.Dict();
        // No other module may be registered, so that the one the object finds later is the module
        // made here.
        ASSERT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
        fModule = std::make_unique<TDataModuleLanguages>();
        fTable = std::make_unique<TClientDataSet>();
        DBLayouts::DeclaredTable(fTable.get(), "FluvonLanguages", DBLayouts::FluvonLanguages());
        // The numbers leave out 4 so that number and position differ: French has number 5 but is
        // the third row. A mix-up of the two shows in the tests.
        for (const auto& [id, text] : {std::pair{2, "German"}, {3, "English"}, {5, "French"}}) {
            fTable->Append();
            fTable->FieldByName(QStringLiteral("LANGUAGEID"))->SetAsInteger(id);
            fTable->FieldByName(QStringLiteral("LANGUAGETEXT"))
                ->SetAsString(QString::fromLatin1(text));
            fTable->Post();
        }
        fModule->AssignLanguages(fTable.get());
        // Made after the module and its database languages, since the object copies the language
        // names when it is constructed.
        fObject = std::make_unique<TLanguageOptions>(nullptr);
        // Kept for comparison, as the module translates its names again when the program language
        // changes.
        fNameAtStart = fModule->GetAvailableLanguages()[0].first;
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: the object, the module, the table given
        // to the module, and last the dictionary.
        fObject.reset();
        // The module may be gone already, either because a test destroyed it or because SetUp
        // stopped early.
        if (fModule) fModule->SetExplicitUserSettings(false);
        fModule.reset();
        fTable.reset();
        fLanguage.Close();
    }

    // Calls a member directly, without a bus. The signature is built from the arguments, b for a
    // bool and i for anything else, so {4} gives "i", {false} gives "b" and no argument gives an
    // empty one. Setters go through here too; a member without a result yields an invalid
    // QVariant.
    QVariant Get(const char* Member, const QVariantList& Args = {}) {
        QString signature;
        for (const QVariant& a : Args)
            signature += a.metaType().id() == QMetaType::Bool ? u'b' : u'i';
        const QVariantList out = fObject->Invoke(QString::fromLatin1(Member), signature, Args);
        return out.value(0);
    }
    // Only an Exception counts as a refusal. Something else that is thrown passes through and
    // fails the test.
    bool Fails(const char* Member, const QVariantList& Args = {}) {
        try {
            Get(Member, Args);
        } catch (const Exception&) {
            return true;
        }
        return false;
    }

    LanguageTest::TDictionary fLanguage;
    tYRKDictionary* fDict = nullptr;
    std::unique_ptr<TDataModuleLanguages> fModule;
    std::unique_ptr<TClientDataSet> fTable;
    std::unique_ptr<TLanguageOptions> fObject;
    QString fNameAtStart;
};

} // namespace

TEST_F(LanguageOptions, LanguagesArePositionsOfTheOfferedList) {
    // Had the program started in French, the name would be Allemand from the outset and the last
    // check of this test could not tell the copy from the module.
    EXPECT_NE(fNameAtStart, QStringLiteral("Allemand"));
    // The dictionary has five LANG lines, but the first stands for the texts as written and is not
    // offered, which leaves positions 1 to 4.
    EXPECT_EQ(Get("LanguageCount").toInt(), 4);
    EXPECT_EQ(Get("LanguageNames", {4}).toString(), QStringLiteral("Polish"));
    EXPECT_EQ(Get("LanguageISONames", {3}).toString(), QStringLiteral("fr"));
    EXPECT_TRUE(Fails("LanguageNames", {0}));
    EXPECT_TRUE(Fails("LanguageNames", {5}));
    EXPECT_TRUE(Fails("LanguageISONames", {0}));

    Get("SetLanguageNo", {1});
    EXPECT_EQ(Get("LanguageNo").toInt(), 1);
    EXPECT_EQ(Get("ActiveLanguageNo").toInt(), 1);
    // The object counts from 1 and the module from 0, so position 1 of the client is number 0
    // here.
    EXPECT_EQ(fModule->GetLanguageNo(), 0);
    EXPECT_EQ(fDict->LanguageISOLanguage(fDict->Language()), QStringLiteral("de"));
    Get("SetLanguageNo", {3});
    EXPECT_EQ(Get("LanguageNo").toInt(), 3);
    // The copy keeps the names as translated when the object was made.
    EXPECT_EQ(fModule->GetAvailableLanguages()[0].first, QStringLiteral("Allemand"));
    // The module now names its first language in French, while the object still gives the name
    // noted in SetUp.
    EXPECT_EQ(Get("LanguageNames", {1}).toString(), fNameAtStart);
}

TEST_F(LanguageOptions, TheStartLanguageReadsMinusOneWhileTheSystemDecides) {
    ASSERT_EQ(fModule->StartLanguageMode(), slSystem);
    EXPECT_EQ(Get("StartLanguageMode").toInt(), 0);
    EXPECT_EQ(Get("StartLanguageNo").toInt(), -1);
    // The number is taken but stays hidden while the system decides. Once the mode is 2 it reads
    // as 3, which is 2 in the module's count from 0.
    Get("SetStartLanguageNo", {3});
    EXPECT_EQ(Get("StartLanguageNo").toInt(), -1);
    Get("SetStartLanguageMode", {2});
    EXPECT_EQ(fModule->StartLanguageMode(), slUser);
    EXPECT_EQ(Get("StartLanguageNo").toInt(), 3);
    EXPECT_EQ(fModule->GetStartLanguageNo(), 2);
    // The modes 3 and -1 lie just outside 0 to 2; both are refused and leave the mode at 2.
    EXPECT_TRUE(Fails("SetStartLanguageMode", {3}));
    EXPECT_TRUE(Fails("SetStartLanguageMode", {-1}));
    EXPECT_EQ(Get("StartLanguageMode").toInt(), 2);
}

TEST_F(LanguageOptions, LocalesAreThoseOfTheProgramLanguageWithTheirCodePages) {
    Get("SetLanguageNo", {2}); // English
    // The low ten bits of a Windows locale number are its primary language: 0x0409 and 0x0809 both
    // belong to 0x09, while 0x0407 belongs to 0x07.
    const QList<uint32_t> english = WinLCID::LocalesOf(0x09);
    ASSERT_EQ(Get("LocaleCount").toInt(), english.size());
    EXPECT_EQ(Get("Locales", {1}).toInt(), 0x0409);
    EXPECT_EQ(Get("Locales", {2}).toInt(), int(english[1]));
    EXPECT_EQ(Get("LocaleCodepages", {1}).toInt(), 1252);
    EXPECT_FALSE(Get("LocaleNames", {1}).toString().isEmpty());
    // Names are lenient where numbers are not: outside the list LocaleNames gives an empty text,
    // but Locales and LocaleCodepages fail.
    EXPECT_EQ(Get("LocaleNames", {0}).toString(), QString());
    EXPECT_EQ(Get("LocaleNames", {int(english.size()) + 1}).toString(), QString());
    EXPECT_TRUE(Fails("Locales", {0}));
    EXPECT_TRUE(Fails("Locales", {int(english.size()) + 1}));
    EXPECT_TRUE(Fails("LocaleCodepages", {0}));

    // Only a locale of the list is taken, without a word about others.
    Get("SetUseWindowsLocale", {false});
    EXPECT_FALSE(Get("UseWindowsLocale").toBool());
    Get("SetLocaleNo", {0x0809});
    EXPECT_EQ(Get("LocaleNo").toInt(), 0x0809);
    EXPECT_EQ(fDict->Locale(), 0x0809u);
    // Neither the German locale nor 0 is in the English list. Both calls return without an error,
    // and 0x0809 stays.
    Get("SetLocaleNo", {0x0407});
    Get("SetLocaleNo", {0});
    EXPECT_EQ(Get("LocaleNo").toInt(), 0x0809);

    // Language is the position of the program language; the other two are the first locale and its
    // code page expected after switching to it.
    struct TCase {
        int Language;
        uint32_t FirstLocale;
        int CodePage;
    } cases[] = {{1, 0x0407, 1252}, {3, 0x040C, 1252}, {4, 0x0415, 1250}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        Get("SetLanguageNo", {c.Language});
        EXPECT_EQ(Get("Locales", {1}).toInt(), int(c.FirstLocale));
        EXPECT_EQ(Get("LocaleCodepages", {1}).toInt(), c.CodePage);
    }
    // After the locale members the list is Polish: a German locale is refused now.
    Get("SetLocaleNo", {0x0407});
    // Changing the program language three times in the loop did not touch the chosen locale
    // either, although 0x0809 is in none of those lists.
    EXPECT_EQ(Get("LocaleNo").toInt(), 0x0809);
    Get("SetLocaleNo", {0x0415});
    EXPECT_EQ(Get("LocaleNo").toInt(), 0x0415);
}

TEST_F(LanguageOptions, TheFallbackDatabaseLanguageComesFirst) {
    // The module keeps the number from the table, 3 for English, while the object gives a
    // position. The fallback language heads the list, so its position is 1.
    ASSERT_EQ(fModule->DefaultDBLanguageNo, 3);
    EXPECT_EQ(Get("DefaultDBLanguageNo").toInt(), 1);
    ASSERT_EQ(Get("DBLanguageCount").toInt(), 3);
    const TLanguageItems languages = fModule->GetDatabaseLanguages();
    EXPECT_EQ(languages[0].second->DBLNo, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Get("DBLanguageNames", {i}).toString(), languages[i - 1].first);
    EXPECT_TRUE(Fails("DBLanguageNames", {0}));
    EXPECT_TRUE(Fails("DBLanguageNames", {4}));

    const int checks = fLanguage.Checks();
    // Position 3 is turned into the number of the third entry. That it reads back as 3 and not as
    // 1 shows that the order is not rebuilt around the new fallback language.
    Get("SetDefaultDBLanguageNo", {3});
    EXPECT_EQ(fModule->DefaultDBLanguageNo, languages[2].second->DBLNo);
    EXPECT_EQ(Get("DefaultDBLanguageNo").toInt(), 3);
    EXPECT_GT(fLanguage.Checks(), checks) << "the databases' texts are translated anew";
    EXPECT_TRUE(Fails("SetDefaultDBLanguageNo", {4}));
    EXPECT_TRUE(Fails("SetDefaultDBLanguageNo", {0}));
    EXPECT_EQ(Get("DefaultDBLanguageNo").toInt(), 3);

    // The table knows the numbers 2, 3 and 5. For 9 there is no position, and the answer is 0,
    // which is no valid position.
    fModule->DefaultDBLanguageNo = 9;
    EXPECT_EQ(Get("DefaultDBLanguageNo").toInt(), 0);
}

TEST_F(LanguageOptions, WithoutTheLanguagesModuleEverythingAnswersNeutrally) {
    // The object outlives the module here. It has its copy of the languages, but still answers as
    // if there were none.
    fModule->SetExplicitUserSettings(false);
    fModule.reset();
    EXPECT_EQ(Get("LanguageCount").toInt(), 0);
    EXPECT_EQ(Get("LanguageNames", {1}).toString(), QString());
    EXPECT_EQ(Get("LanguageISONames", {1}).toString(), QString());
    EXPECT_EQ(Get("LocaleCount").toInt(), 0);
    // The index is not checked without a module: what fails for a bad position otherwise gives 0
    // here.
    EXPECT_EQ(Get("Locales", {1}).toInt(), 0);
    EXPECT_EQ(Get("LocaleCodepages", {1}).toInt(), 0);
    EXPECT_EQ(Get("LanguageNo").toInt(), 0);
    EXPECT_EQ(Get("StartLanguageNo").toInt(), 0);
    EXPECT_EQ(Get("DefaultDBLanguageNo").toInt(), 0);
    EXPECT_EQ(Get("DBLanguageCount").toInt(), 0);
    EXPECT_TRUE(Get("UseWindowsLocale").toBool());
    // With the module present, 7 would be refused as a start mode and as a database language;
    // without it the setters accept the call and do nothing that fails.
    for (const char* setter : {"SetLanguageNo", "SetStartLanguageNo", "SetLocaleNo",
                               "SetDefaultDBLanguageNo", "SetStartLanguageMode"})
        EXPECT_FALSE(Fails(setter, {7})) << setter;
    EXPECT_FALSE(Fails("SetUseWindowsLocale", {false}));
}

// Makes no languages module of its own, so the test can look at the object first without one and
// then with one.
class LanguageOptionsOnTheBus : public AutomationBus::ServerFixture {};

TEST_F(LanguageOptionsOnTheBus, AClientsOwnObjectHasNoCopyOfTheLanguages) {
    const QDBusMessage made = Create(QStringLiteral("COMFluvon11.LanguageOptions"));
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    const QString path = made.arguments().value(0).value<QDBusObjectPath>().path();
    const auto call = [&](const char* Member, const QVariantList& Args = {}) {
        return AutomationBus::Call(*fClient, path,
                                   QStringLiteral("org.fluvon.COMFluvon11.ILanguageOptions"),
                                   QString::fromLatin1(Member), Args);
    };
    const QString failed = QString::fromLatin1(ComServ::cErrorFailed);
    // The program made no languages module: neutral answers, even without a copy.
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
    EXPECT_EQ(call("LanguageCount").arguments().value(0).toInt(), 0);
    EXPECT_TRUE(call("UseWindowsLocale").arguments().value(0).toBool());

    // From here on a module exists, but the object was created without a copy of its languages.
    // Members that need the copy now fail, whereas the two counts still answer.
    TDataModuleLanguages module;
    module.SetExplicitUserSettings(false);
    EXPECT_EQ(call("LanguageNames", {1}).errorName(), failed);
    EXPECT_EQ(call("LocaleCount").errorName(), failed);
    EXPECT_EQ(call("Locales", {1}).errorName(), failed);
    const QDBusMessage count = call("LanguageCount");
    EXPECT_EQ(count.type(), QDBusMessage::ReplyMessage) << count.errorMessage().toStdString();
    EXPECT_EQ(call("DBLanguageCount").type(), QDBusMessage::ReplyMessage);
}

} // namespace CoClassLanguageOptionsTest
