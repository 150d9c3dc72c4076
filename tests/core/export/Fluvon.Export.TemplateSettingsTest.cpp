/*
 * Checks how a text template's settings are read from and written to the two files beside it, and
 * how older or foreign forms of a value are brought to the current one. The fixture tests write
 * raw settings bytes into a temporary folder, build a template over them and compare its getters;
 * several then save and look at the written text. The sheet test skips the template and works on
 * an ini object in memory, and the last two tests call helpers that need no files. Date results
 * depend on the program-wide format settings, so the fixture fixes these before a test and resets
 * them after it.
 */
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "base/units/CalcTypes.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.TemplateSettings.h"
#include "core/export/Fluvon.Export.Utils.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonExportTemplateSettingsTest {

using Fluvon::Export::TempGlobalList::ExpTempGlobalList;

namespace {

// Returns void because ASSERT_TRUE may only be used in such a function. A failed open ends this
// helper but not the test that called it.
void WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened gives an empty text, so it is the checks for text that must be
// present that notice a missing file.
QString ReadUtf8(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ExportTemplateSettingsTest : public ExportTestFiles::TExportTest {
protected:
    void SetUp() override {
        // Fixed to US English so that the results do not depend on the locale of the machine.
        Rtl::ResetFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates));
        TExportTest::SetUp();
    }
    void TearDown() override {
        TExportTest::TearDown();
        // Also covers the test that switches to German in its middle, which therefore has no reset
        // of its own.
        Rtl::ResetFormatSettings();
    }
    // A template file (the text is not read here) with the given settings
    // files beside it; an empty text writes no such file.
    TExportTemplate* Make(const QString& name, const QByteArray& ansi, const QByteArray& utf8) {
        // The settings names are appended to the whole name, extension included: report.htm gives
        // report.htm.fqe and report.htm.fqe_u8.
        const QString full = Dir.filePath(name);
        WriteBytes(full, "text");
        if (!ansi.isEmpty()) WriteBytes(full + QStringLiteral(".fqe"), ansi);
        if (!utf8.isEmpty()) WriteBytes(full + QStringLiteral(".fqe_u8"), utf8);
        return new TTxtExpTemplate(full);
    }
};

// The literal with the umlaut is split behind \xFC because a hex escape takes in all hex digits
// that follow, and the f of "fung" is one.
TEST_F(ExportTemplateSettingsTest, SettingsFilesLieBesideTheTemplateAndTheUtf8OneWins) {
    // "Prüfung" in Windows-1252 in the older file.
    TExportTemplate* t = Make(QStringLiteral("report.htm"),
                              "[Informations]\r\nCaption=Pr\xFC"
                              "fung\r\nDescription=old\r\n",
                              QByteArray());
    EXPECT_EQ(t->IniFileName(), Dir.filePath(QStringLiteral("report.htm.fqe")));
    EXPECT_EQ(t->IniFileNameU(), Dir.filePath(QStringLiteral("report.htm.fqe_u8")));
    EXPECT_EQ(t->Caption(), QStringLiteral("Prüfung"));

    // The UTF-8 text has its section and key in lower case, so the lookup must ignore case. Its
    // bytes C3 A4 are one ä; read as Windows-1252 they would give two characters.
    TExportTemplate* both = Make(QStringLiteral("both.htm"), "[Informations]\r\nCaption=Alt\r\n",
                                 "[informations]\r\ncaption=Neu \xC3\xA4\r\n");
    EXPECT_EQ(both->Caption(), QStringLiteral("Neu ä"));
    // A second load must choose the same file again and not fall back to "Alt".
    both->LoadFromIni();
    EXPECT_EQ(both->Caption(), QStringLiteral("Neu ä"));
}

TEST_F(ExportTemplateSettingsTest, ModulesAndCountReadTheirOldAndNewForms) {
    // Taken from the program's own table, so the test does not rely on a particular name.
    const QString known = CalcTypes::CalcSCMName(TECalcKind(0));
    struct Case {
        QByteArray Modules;
        bool All;
    };
    // A star, an empty value and a list without one known name all mean every module. One known
    // name is enough to restrict the template: blanks around it are dropped, and so is the unknown
    // name beside it.
    const Case cases[] = {{"*", true},
                          {"", true},
                          {"TNoSuchDocument, TNeitherThis", true},
                          {" " + known.toUtf8() + " ,TNoSuchDocument", false}};
    // Runs on through both loops, giving m0.txt to m3.txt and then c4.txt to c7.txt, so no
    // template meets the settings of another.
    int n = 0;
    for (const Case& c : cases) {
        TExportTemplate* t = Make(QStringLiteral("m%1.txt").arg(n++), QByteArray(),
                                  "[Calculations]\r\nModules=" + c.Modules + "\r\n");
        EXPECT_EQ(t->WantAllModules(), c.All) << c.Modules.constData();
        if (!c.All) {
            EXPECT_EQ(t->Modules(), QStringList{known});
        }
    }

    struct CountCase {
        QByteArray Stored;
        TEExpTempCalcCount Read;
        const char* Written;
    };
    // "Multi" and "1" are the old forms and read as continuous and multi-page; the other two rows
    // show that case does not matter. Saving writes the current name whatever was read, so "1"
    // comes back as "MultiPage".
    const CountCase counts[] = {{"Multi", etccContinous, "Count=Continous"},
                                {"1", etccMultiPage, "Count=MultiPage"},
                                {"multifile", etccMultiFile, "Count=MultiFile"},
                                {"continous", etccContinous, "Count=Continous"}};
    for (const CountCase& c : counts) {
        TExportTemplate* t = Make(QStringLiteral("c%1.txt").arg(n++), QByteArray(),
                                  "[Calculations]\r\nCount=" + c.Stored +
                                      "\r\n[Selections]\r\nMultiPage=sections\r\n");
        EXPECT_EQ(t->CalcCount(), c.Read) << c.Stored.constData();
        // The value of Parameters is stored under the key MultiPage in Selections. Saving must
        // keep that key, with the name in its normal case, and add no key called Parameters.
        EXPECT_EQ(t->Parameters(), psSections);
        ASSERT_TRUE(t->SaveToIni());
        const QString text = ReadUtf8(t->IniFileNameU());
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.Written))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("MultiPage=Sections")));
        EXPECT_FALSE(text.contains(QStringLiteral("Parameters=")));
    }
}

TEST_F(ExportTemplateSettingsTest, DescriptionLinesAndDatesRoundTrip) {
    TExportTemplate* t = Make(QStringLiteral("d.txt"), QByteArray(), QByteArray());
    // An ini value has to fit on one line, so the line break is stored as two bars and turned back
    // on loading.
    t->SetDescription(QStringLiteral("a\r\nb"));
    ASSERT_TRUE(t->SaveToIni());
    const QString text = ReadUtf8(t->IniFileNameU());
    EXPECT_TRUE(text.contains(QStringLiteral("Description=a||b")));

    // Modified is the moment of writing in the US form.
    const QString modified =
        text.section(QStringLiteral("Modified="), 1).section(u'\n', 0, 0).trimmed();
    // The cut above runs from behind the key to the line feed, and trimming removes the carriage
    // return still left. The pattern is anchored at both ends: 12/14/2026 11:33:41 PM passes,
    // 14.12.2026 23:33:41 does not.
    const QRegularExpression us(
        QStringLiteral(R"(^\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M$)"));
    EXPECT_TRUE(us.match(modified).hasMatch()) << qPrintable(modified);

    const QString id = t->ID();
    // Emptied so that the second template is built from the file and not met by the first one. The
    // ID is taken beforehand, and t is not used after this point.
    ExpTempGlobalList().Clear();
    TExportTemplate* again = new TTxtExpTemplate(Dir.filePath(QStringLiteral("d.txt")));
    EXPECT_EQ(again->Description(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(again->ID(), id);
    // Settings the program has just written must not ask to be written again.
    EXPECT_FALSE(again->IniNeedsRewrite());
}

TEST_F(ExportTemplateSettingsTest, UsDatesReadAsWrittenAndOtherFormsAskForARewrite) {
    TExportTemplate* us = Make(QStringLiteral("us.txt"), QByteArray(),
                               "[Informations]\r\nCreated=12/14/2026 11:33:41 PM\r\n"
                               "Modified=12/14/2026 11:33:41 PM\r\n");
    // A date value counts days, with the time as fraction: 23:33:41 is 84821 of 86400 seconds,
    // about 0.9817. The tolerance of 1e-8 days is just under a millisecond.
    const TDateTime expected = Rtl::EncodeDate(2026, 12, 14) + Rtl::EncodeTime(23, 33, 41, 0);
    EXPECT_NEAR(us->Modified(), expected, 1e-8);
    EXPECT_FALSE(us->IniNeedsRewrite());

    // A German form read under a German locale.
    Rtl::ResetFormatSettings(QLocale(QLocale::German, QLocale::Germany));
    // Created stays in the US form and is read under the German locale too. The one German date in
    // Modified is enough to ask for a rewrite.
    TExportTemplate* de = Make(QStringLiteral("de.txt"), QByteArray(),
                               "[Informations]\r\nCreated=12/14/2026 11:33:41 PM\r\n"
                               "Modified=14.12.2026 23:33:41\r\n");
    EXPECT_NEAR(de->Modified(), expected, 1e-8);
    EXPECT_TRUE(de->IniNeedsRewrite());
    // Saving brings both dates to the US form, which clears the request.
    ASSERT_TRUE(de->SaveToIni());
    EXPECT_FALSE(de->IniNeedsRewrite());

    // Text that reads under no locale: the file's own time.
    TExportTemplate* bad = Make(QStringLiteral("bad.txt"), QByteArray(),
                                "[Informations]\r\nCreated=sometime\r\nModified=never\r\n");
    // Make has just written the file, so its own time must lie within an hour of now, that is 1/24
    // of a day.
    const TDateTime now = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(bad->Modified(), now, 1.0 / 24);
    EXPECT_TRUE(bad->IniNeedsRewrite());
}

// A template without a Format section takes braces and C comment marks. Delimiters can be replaced
// one by one: resetting the end mark of the second template brings back its brace.
TEST_F(ExportTemplateSettingsTest, DelimitersDefaultToBracesWithoutFormatSection) {
    TExportTemplate* t =
        Make(QStringLiteral("f.htm"), QByteArray(), "[Informations]\r\nCaption=x\r\n");
    EXPECT_EQ(t->BeginMeta(), QStringLiteral("{"));
    EXPECT_EQ(t->EndMeta(), QStringLiteral("}"));
    EXPECT_EQ(t->BeginComment(), QStringLiteral("/*"));
    EXPECT_EQ(t->EndComment(), QStringLiteral("*/"));

    TExportTemplate* own =
        Make(QStringLiteral("g.htm"), QByteArray(), "[Format]\r\nBeginMeta=<FQ\r\nEndMeta=FQ>\r\n");
    EXPECT_EQ(own->BeginMeta(), QStringLiteral("<FQ"));
    // An empty delimiter gives the class default.
    own->SetEndMeta(QString());
    EXPECT_EQ(own->EndMeta(), QStringLiteral("}"));
}

TEST_F(ExportTemplateSettingsTest, FailedWriteWarnsAndReadsTheFileAgain) {
    TExportTemplate* t = Make(QStringLiteral("w.txt"), QByteArray(), QByteArray());
    // A folder in place of the settings file cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(t->IniFileNameU()));
    t->SetCaption(QStringLiteral("changed"));
    EXPECT_FALSE(t->SaveToIni());
    // Comparing the whole list also proves that the message came once.
    EXPECT_EQ(Boxes,
              QStringList{QStringLiteral("Die Aenderungen konnten nicht gespeichert werden.")});
    EXPECT_TRUE(QFileInfo(t->IniFileNameU()).isDir());
}

TEST_F(ExportTemplateSettingsTest, SheetSectionsAreErasedUpToTheFirstGapBeforeWriting) {
    const QString file = Dir.filePath(QStringLiteral("book.ini"));
    // Sections 1 to 3 follow each other, 4 is missing and 5 stands behind the gap. In this file
    // ProcessMode 1 is read as copy and 2 as ignore.
    WriteBytes(file, "[WorkSheet_1]\r\nProcessMode=2\r\n[WorkSheet_2]\r\nProcessMode=1\r\n"
                     "[WorkSheet_3]\r\nWantDeleteHidden=1\r\n[WorkSheet_5]\r\nProcessMode=1\r\n");
    TMemIniFile ini(file, ieUtf8);
    TExportTemplateSettings settings;
    settings.AddSheet().ProcessMode = wspmCopy;
    // Sections 1, 2 and 3 are erased, the search ends at the missing 4, and the one sheet is
    // written as section 1. This changes the object in memory; the file keeps its text, which the
    // last part of the test reads again.
    Fluvon::Export::TemplateSettings::SaveSheetsToIni(ini, settings);
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("WorkSheet_1")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("WorkSheet_2")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("WorkSheet_3")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("WorkSheet_5")));

    TExportTemplateSettings read;
    Fluvon::Export::TemplateSettings::LoadSheetsFromIni(ini, read);
    // Loading also ends at the first gap, so section 5 is not taken for a second sheet.
    ASSERT_EQ(read.SheetCount(), 1);
    EXPECT_EQ(read.Sheets(0).ProcessMode, wspmCopy);

    // Reading keeps an entry's value for a missing key, appends missing
    // entries and stops at the limit.
    TMemIniFile old(file, ieUtf8);
    TExportTemplateSettings limited;
    limited.AddSheet().WantConvertFormulas = true;
    // With a limit of 2, section 1 fills the entry already there, section 2 is appended and
    // section 3 is left unread. Section 1 has no key for the formulas, so the true set above
    // stays.
    Fluvon::Export::TemplateSettings::LoadSheetsFromIni(old, limited, 2);
    ASSERT_EQ(limited.SheetCount(), 2);
    EXPECT_EQ(limited.Sheets(0).ProcessMode, wspmIgnore);
    EXPECT_TRUE(limited.Sheets(0).WantConvertFormulas);
    EXPECT_EQ(limited.Sheets(1).ProcessMode, wspmCopy);
}

TEST(ExportUtils, ValueTypeOfVarClassifiesValues) {
    using Fluvon::Export::Utils::ValueTypeOfVar;
    struct Case {
        QVariant Value;
        bool WantDateTime;
        TEValueType Type;
    };
    // The flag matters for double values alone: an integer and a float keep their type with it.
    // With the flag, a double without fraction is a date, one below a day a time, and one with
    // both parts a date with time.
    const Case cases[] = {
        {QVariant(int8_t(3)), false, vtInteger},
        {QVariant(qlonglong(1) << 40), false, vtInteger},
        {QVariant(uint16_t(7)), true, vtInteger},
        {QVariant(2.5), false, vtFloat},
        {QVariant(2.0f), true, vtFloat},
        {QVariant(46000.0), true, vtDate},
        {QVariant(0.25), true, vtTime},
        {QVariant(46000.25), true, vtDateTime},
        {QVariant(QStringLiteral("x")), true, vtString},
        {QVariant(true), false, vtBoolean},
        {QVariant(), false, vtUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueTypeOfVar(c.Value, c.WantDateTime), c.Type) << c.Value.typeName();
}

// The order within a pair counts, so (1, 2) and (2, 1) are two entries, while the second (1, 2)
// adds nothing. (2, 2) is not found although 2 occurs on both sides.
TEST(ExportUtils, TwoIntListKeepsEachPairOnce) {
    TTwoIntList list;
    list.Add(1, 2);
    list.Add(2, 1);
    list.Add(1, 2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.InList(2, 1));
    EXPECT_FALSE(list.InList(2, 2));
    list.Clear();
    EXPECT_FALSE(list.InList(1, 2));
}

} // namespace

} // namespace FluvonExportTemplateSettingsTest
