/*
 * Exercises the defaults, queries, storage and copying of TNormPrintOptions. The storage tests
 * save one object under cKey and load into a second, so a value that merely stayed in memory
 * cannot pass. Settings, dictionary and the main options' page format list are shared by the whole
 * process, so a fixture, a destructor or a scope guard resets them after use. Several tests delete
 * message categories by index and therefore depend on the default order of that list. Captions are
 * compared in German unless a test opens its own dictionary and picks another language.
 */
#include "core/print/NormPrintOptions.h"

#include "base/declarations/UsefulClasses.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// The key is the front part of the stored value names: the category list, for example, lies under
// "PrintOptionsTestMessageClasses1" in the section that Section() names.
const QString cKey = QStringLiteral("PrintOptionsTest");

// Each test stores under a key of its own and leaves nothing behind.
class PrintOptionsStore : public ::testing::Test {
protected:
    // Writes a new object's defaults over whatever the test stored. Google Test runs this even
    // after a failed ASSERT has ended the body early. Only cKey is reset, so a test that saves
    // under another key must reset that one itself.
    void TearDown() override {
        TNormPrintOptions defaults(nullptr, QString(), cKey);
        defaults.SaveToReg();
    }
};

// Lengths are in thousandths of a millimetre, so a left margin of 15000 is 15 mm.
TEST(NormPrintOptions, DefaultsAreThoseOfAFreshOptionSet) {
    const TNormPrintOptions options;
    EXPECT_EQ(options.PageFormat(), pfUpright);
    EXPECT_EQ(options.PageFormatName(), QStringLiteral("DIN A4"));
    EXPECT_EQ(options.LeftMargin(), 15000);
    EXPECT_EQ(options.RightMargin(), 10000);
    EXPECT_EQ(options.TopMargin(), 10000);
    EXPECT_EQ(options.BottomMargin(), 15000);
    EXPECT_EQ(options.HeadHeight2(), 10000);
    EXPECT_DOUBLE_EQ(options.AfterHeadSpc(), 0.2);
    EXPECT_EQ(options.SaftyPt(), 8);
    EXPECT_EQ(options.AddDataPos(), ppMask);
    EXPECT_EQ(options.MessagesPos(), ppEnd);
    // The unqualified ppEnd is a single choice, while the one inside TNormPrintOptions is a flag
    // that can be combined with others in a TPrintPoss.
    EXPECT_EQ(options.NotesPoss(), TNormPrintOptions::TPrintPoss(TNormPrintOptions::ppEnd));
    EXPECT_EQ(options.FootScheme1(), QStringLiteral("Standard:public"));
    EXPECT_EQ(options.NoteFrameColor(), 0xC0C0C0);
    EXPECT_EQ(options.NoteFrameFillColor(), 0xF0F0F0);
    // Colours keep blue in the high byte and red in the low one, so 0xF0FFFF is red 255, green
    // 255, blue 240: a pale yellow.
    EXPECT_EQ(options.CommentFrameFillColor(), 0xF0FFFF);
    EXPECT_TRUE(options.HeadFont1().bold() && options.HeadFont1().italic());
    EXPECT_EQ(options.HeadFont1().pointSize(), 16);
    EXPECT_TRUE(options.FontValue().italic());
    EXPECT_FALSE(options.FontValue().bold());
    // The order counts as well as the content: other tests remove entries by position, where 0 is
    // Fehler, 2 is Warnung and 4 is Korrekt.
    EXPECT_EQ(
        options.MessageClasses1()->ToQStringList(),
        QStringList({QStringLiteral("Fehler"), QStringLiteral("Alarm"), QStringLiteral("Warnung"),
                     QStringLiteral("Hinweis"), QStringLiteral("Korrekt")}));
}

TEST(NormPrintOptions, PageSizesComeFromTheProgramsPageFormatsWhenTheNameIsListed) {
    TNormPrintOptions options;
    // These sizes match no built-in format, so the checks below can tell whether the list or the
    // object's own values answered.
    options.SetPageWidth(100000);
    options.SetPageHeight(200000);
    options.SetPageFormatName(QStringLiteral("Letter"));
    EXPECT_EQ(options.GetPageWidth(), 215900);
    EXPECT_EQ(options.GetPageHeight(), 279400);
    // Exact names only.
    options.SetPageFormatName(QStringLiteral("letter"));
    // Choosing Letter did not overwrite the object's own sizes. They answer again as soon as the
    // name finds no entry in the list.
    EXPECT_EQ(options.GetPageWidth(), 100000);
    EXPECT_EQ(options.GetPageHeight(), 200000);
}

TEST_F(PrintOptionsStore, StoredValuesComeBackAndPagesStartAtAllPages) {
    {
        TNormPrintOptions options(nullptr, QString(), cKey);
        options.SetLeftMargin(12000);
        options.SetAfterLineSpc(0.5);
        options.SetCommentsPoss(TNormPrintOptions::ppBegin | TNormPrintOptions::ppMask);
        options.SetMessagesPos(ppPageFoot);
        // The choice of pages is deliberately set to something other than pAll, because only then
        // does the check after loading show that it is not taken over.
        options.SetPages(pUser);
        options.SetUserPages(QStringLiteral("1;3-"));
        options.SetWantNoteFrame(false);
        options.SaveToReg();
    }
    // A second object starts from the defaults, so each changed value found in it must have come
    // from the settings.
    TNormPrintOptions loaded(nullptr, QString(), cKey);
    loaded.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(loaded.LeftMargin(), 12000);
    EXPECT_DOUBLE_EQ(loaded.AfterLineSpc(), 0.5);
    EXPECT_EQ(loaded.CommentsPoss(), TNormPrintOptions::ppBegin | TNormPrintOptions::ppMask);
    EXPECT_EQ(loaded.MessagesPos(), ppPageFoot);
    EXPECT_FALSE(loaded.WantNoteFrame());
    // The kind of page selection falls back to pAll, yet the text typed for it survives: pUser
    // with "1;3-" comes back as pAll with "1;3-".
    EXPECT_EQ(loaded.Pages(), pAll);
    EXPECT_EQ(loaded.UserPages(), QStringLiteral("1;3-"));
    // Another key keeps its own set.
    TNormPrintOptions other(nullptr, QString(), cKey + QStringLiteral("Other"));
    // Nothing was saved under this longer key, so loading leaves the default margin of 15000 and
    // not the 12000 stored under cKey.
    other.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(other.LeftMargin(), 15000);
}

TEST_F(PrintOptionsStore, MessageCategoriesAreStoredByClassNameAndShownByTheirTexts) {
    TNormPrintOptions options(nullptr, QString(), cKey);
    // Index 2 is Warnung, so tCalcWarning is the name that must be absent from the stored text.
    options.MessageClasses1()->Delete(2);
    options.SaveToReg();
    // Each class name is followed by "|", the last one included. Class names do not depend on the
    // language, which lets a reader with another language find the same categories.
    EXPECT_EQ(uRegisterOptions::RegReadStr(options.Section(),
                                           cKey + QStringLiteral("MessageClasses1"), QString()),
              QStringLiteral("tCalcError|tCalcFatalWarning|tCalcHint|tCalcCorrect|"));
    // Saving writes class names but leaves the captions in the live list as they were.
    EXPECT_EQ(options.MessageClasses1()->Strings(0), QStringLiteral("Fehler"));
    TNormPrintOptions loaded(nullptr, QString(), cKey);
    loaded.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(loaded.MessageClasses1()->ToQStringList(),
              QStringList({QStringLiteral("Fehler"), QStringLiteral("Alarm"),
                           QStringLiteral("Hinweis"), QStringLiteral("Korrekt")}));
}

// A dictionary with German, English and Chinese texts of the categories,
// open while the object lives; it starts in German.
class TCategoryDictionary {
public:
    TCategoryDictionary() {
        // The old file name has to be kept before SetFileName replaces it, since the destructor
        // hands it back to the shared dictionary.
        fSaved = fDictionary->FileName();
        const QString mld = fDir.filePath(QStringLiteral("print.mld"));
        QFile file(mld);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Fields are separated by tabs. A TEXT line holds the key and then one text per LANG line
        // in the same order: key Fehler gives "Fehler" in de, "Error" in en and "E" in zh.
        file.write("FLUVON-MLD\t1\nLANG\tde\nLANG\ten\nLANG\tzh\n"
                   "TEXT\tFehler\tFehler\tError\tE\n"
                   "TEXT\tAlarm\tAlarm\tAlarm\tA\n"
                   "TEXT\tWarnung\tWarnung\tWarning\tW\n"
                   "TEXT\tHinweis\tHinweis\tHint\tH\n"
                   "TEXT\tKorrekt\tKorrekt\tCorrect\tC\n");
        // Closing flushes the buffered text to disk; the dictionary opens the file by name and
        // could otherwise find it incomplete.
        file.close();
        fDictionary->SetFileName(mld);
        fDictionary->Open();
        Use("de");
    }
    // Members are destroyed after this body, so the dictionary lets go of the file before fDir
    // deletes the folder holding it.
    ~TCategoryDictionary() {
        fDictionary->Close();
        fDictionary->SetFileName(fSaved);
    }
    // Code should be one of the three languages written above: "de", "en" or "zh".
    void Use(const char* Code) {
        fDictionary->SetLanguage(fDictionary->IndexOfLanguage(QString::fromLatin1(Code)));
    }

private:
    QTemporaryDir fDir;
    // This points to the program's own dictionary, so a change of language here is seen by all
    // code that asks for texts.
    tYRKDictionary* fDictionary = YRKComCtrls::YRKDictionary();
    QString fSaved;
};

const QStringList cGermanCategories{QStringLiteral("Fehler"), QStringLiteral("Alarm"),
                                    QStringLiteral("Warnung"), QStringLiteral("Hinweis"),
                                    QStringLiteral("Korrekt")};

} // namespace

TEST(NormPrintOptions, DefaultFontsAndTheirColours) {
    const TNormPrintOptions options;
    EXPECT_EQ(options.HeadFont1().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(options.FontColor(pftHeadFont1), 0x000000);
    // Navy is a dark blue, which shows the byte order: 0x80 sits in the high byte and green and
    // red are 0.
    EXPECT_EQ(options.FontColor(pftFontValue), 0x800000) << "navy";
    EXPECT_EQ(options.FontValue().pointSize(), 11);
    EXPECT_EQ(options.HeadFont4().pointSize(), 11);
    EXPECT_TRUE(options.HeadFont4().bold());
    EXPECT_FALSE(options.HeadFont4().italic());
    EXPECT_EQ(options.GetPageWidth(), 210200);
    EXPECT_EQ(options.GetPageHeight(), 297300);
    // The stored face is drawn with a font of this desktop.
    EXPECT_FALSE(QFont::substitutes(QStringLiteral("Segoe UI")).isEmpty());
}

// The face depends on the language in effect when the default fonts are set, be it by the
// constructor or by SetDefaultFonts. That is why each change of language comes before the
// construction or the reset.
TEST(NormPrintOptions, AFontResetUnderChineseGivesItsFace) {
    TCategoryDictionary dictionary;
    dictionary.Use("zh");
    TNormPrintOptions options;
    EXPECT_EQ(options.FontUnit().family(), QStringLiteral("Microsoft YaHei UI"));
    dictionary.Use("de");
    options.SetDefaultFonts();
    EXPECT_EQ(options.FontUnit().family(), QStringLiteral("Segoe UI"));
    dictionary.Use("zh");
    options.SetDefaultFonts();
    EXPECT_EQ(options.HeadFont1().family(), QStringLiteral("Microsoft YaHei UI"));
}

TEST(NormPrintOptions, AListedFormatWithABrokenWidthGivesTheFallbackWidth) {
    TMainOptions* main = UMainOptions::MainOptions();
    // The list belongs to the shared main options. The guard restores the built-in formats on
    // every way out of the test, so "Eigen" does not reach later tests.
    const auto restore = qScopeGuard([main] { main->ResetPageFormatList(); });
    // The width "breit" is not a number, while the height 123400 is valid, so the two parts can be
    // seen to fail independently.
    main->PageFormatList()->Add(QStringLiteral("Eigen;breit;123400"));
    TNormPrintOptions options;
    options.SetPageWidth(1000);
    options.SetPageHeight(2000);
    options.SetPageFormatName(QStringLiteral("Eigen"));
    // A listed name wins even if its width is unusable: the result is the fallback 210224 and not
    // the 1000 set on the object.
    EXPECT_EQ(options.GetPageWidth(), 210224);
    EXPECT_EQ(options.GetPageHeight(), 123400);
    // A name the list does not hold keeps the stored sizes.
    options.SetPageFormatName(QStringLiteral("Fremd"));
    EXPECT_EQ(options.GetPageWidth(), 1000);
    EXPECT_EQ(options.GetPageHeight(), 2000);
}

TEST_F(PrintOptionsStore, CategoriesWrittenInOneLanguageReadInAnotherShowTheReadersTexts) {
    TCategoryDictionary dictionary;
    dictionary.Use("en");
    {
        TNormPrintOptions options(nullptr, QString(), cKey);
        EXPECT_EQ(options.MessageClasses1()->Strings(0), QStringLiteral("Error"));
        // Index 3 is Hint here; the English dictionary changes the captions but not their order.
        options.MessageClasses1()->Delete(3);
        options.SaveToReg();
    }
    // The temporary object is needed only for its section name. The stored text is the same as it
    // would be under German, because it holds classes and no captions.
    EXPECT_EQ(uRegisterOptions::RegReadStr(TNormPrintOptions(nullptr, QString(), cKey).Section(),
                                           cKey + QStringLiteral("MessageClasses1"), QString()),
              QStringLiteral("tCalcError|tCalcFatalWarning|tCalcWarning|tCalcCorrect|"));
    dictionary.Use("de");
    TNormPrintOptions loaded(nullptr, QString(), cKey);
    loaded.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(loaded.MessageClasses1()->ToQStringList(),
              (QStringList{QStringLiteral("Fehler"), QStringLiteral("Alarm"),
                           QStringLiteral("Warnung"), QStringLiteral("Korrekt")}));
    // Read back, the categories are bound to their classes again.
    EXPECT_TRUE(loaded.WantMessage(tCalcWarning::ClassType(), mokText));
    EXPECT_FALSE(loaded.WantMessage(tCalcHint::ClassType(), mokText));
}

// A text needs both the Messages switch and a listed category; an icon follows looser rules. The
// table checks the full category list with the switch on and off, and the steps after it remove
// categories one at a time.
TEST(NormPrintOptions, WantMessageFollowsTheSwitchTheCategoriesAndTheirAncestors) {
    TNormPrintOptions options;
    EXPECT_EQ(options.MessageClasses1()->ToQStringList(), cGermanCategories);
    struct TCase {
        TCalcMessageClass Class;
        bool Icon;    // with the default categories
        bool Text;
        // With Messages off, icons remain for tCalcError and tCalcFatalWarning themselves. The
        // derived tceOutOfBounds loses its icon although it follows the error category otherwise.
        bool IconOff; // with Messages off
        bool TextOff;
    };
    const TCase cases[] = {
        {tCalcError::ClassType(), true, true, true, false},
        {tCalcFatalWarning::ClassType(), true, true, true, false},
        {tCalcWarning::ClassType(), true, true, false, false},
        {tCalcHint::ClassType(), true, true, false, false},
        {tCalcCorrect::ClassType(), true, true, false, false},
        {tceMissingParameter::ClassType(), true, true, false, false},
        {tceOutOfBounds::ClassType(), true, true, false, false},
    };
    // Both switch positions are set explicitly in each pass, since the previous row leaves
    // Messages off.
    for (const TCase& c : cases) {
        options.SetMessages(true);
        EXPECT_EQ(options.WantMessage(c.Class, mokIcon), c.Icon) << c.Class->Name;
        EXPECT_EQ(options.WantMessage(c.Class, mokText), c.Text) << c.Class->Name;
        options.SetMessages(false);
        EXPECT_EQ(options.WantMessage(c.Class, mokIcon), c.IconOff) << c.Class->Name;
        EXPECT_EQ(options.WantMessage(c.Class, mokText), c.TextOff) << c.Class->Name;
    }
    options.SetMessages(true);
    // Without warnings, the missing parameter (a warning) is not printed, and
    // an alarm is only printed when its own category is listed.
    options.MessageClasses1()->Delete(2);
    EXPECT_FALSE(options.WantMessage(tceMissingParameter::ClassType(), mokText));
    EXPECT_TRUE(options.WantMessage(tCalcFatalWarning::ClassType(), mokText));
    // The earlier deletion moved the later entries up but left Alarm at index 1, so this removes
    // Alarm.
    options.MessageClasses1()->Delete(1);
    EXPECT_FALSE(options.WantMessage(tCalcFatalWarning::ClassType(), mokText));
    // The alarm's icon does not depend on its category being listed; only its text went away.
    EXPECT_TRUE(options.WantMessage(tCalcFatalWarning::ClassType(), mokIcon));
    // Errors derived from the error category follow it.
    EXPECT_TRUE(options.WantMessage(tceOutOfBounds::ClassType(), mokText));
    // Fehler is still at index 0. Removing it leaves Hinweis and Korrekt, so nothing covers
    // tceOutOfBounds any more.
    options.MessageClasses1()->Delete(0);
    EXPECT_FALSE(options.WantMessage(tceOutOfBounds::ClassType(), mokText));
    // A null class is a valid question and gets false even while Messages is on.
    EXPECT_FALSE(options.WantMessage(nullptr, mokIcon));
}

TEST(NormPrintOptions, TroubleIconsMapToTheirMessageClasses) {
    // The last row goes one past tiMissingParameter to show that an icon value without a class
    // yields nullptr.
    const std::pair<TTroubleIcon, TCalcMessageClass> cases[] = {
        {tiError, tCalcError::ClassType()},
        {tiFatalWarning, tCalcFatalWarning::ClassType()},
        {tiWarning, tCalcWarning::ClassType()},
        {tiHint, tCalcHint::ClassType()},
        {tiCorrect, tCalcCorrect::ClassType()},
        {tiMissingParameter, tceMissingParameter::ClassType()},
        {static_cast<TTroubleIcon>(tiMissingParameter + 1), nullptr}};
    for (const auto& [icon, cls] : cases)
        EXPECT_EQ(TNormPrintOptions::MessageClassOfTroubleIcon(icon), cls) << int(icon);
}

TEST_F(PrintOptionsStore, SectionsAndFontColoursRoundTripThroughTheSettings) {
    {
        TNormPrintOptions options(nullptr, QString(), cKey);
        TCatCheckList sections;
        // AddCat returns the check list of the new category, which is then filled through that
        // pointer.
        TCheckList* valves = sections.AddCat(QStringLiteral("TFormControlValve"));
        valves->Add(QStringLiteral("Eingabe"), true);
        valves->Add(QStringLiteral("Ergebnis"), false);
        sections.AddCat(QStringLiteral("TFormOrifice"))->Add(QStringLiteral("Blende"), true);
        options.SetCalcSections(sections);
        options.SetFontColor(pftHeadFont2, 0x0000FF);
        // Black is 0 and differs from this font's navy default, so the test shows that a stored 0
        // is not mistaken for a missing value.
        options.SetFontColor(pftFontValue, 0x000000);
        options.SaveToReg();
        // The nested lists must fit into one settings value on a single line, so the text carries
        // "|" and neither CR nor LF.
        const QString stored = uRegisterOptions::RegReadStr(options.Section(),
                                                            cKey + QStringLiteral("CalcSections"), QString());
        EXPECT_FALSE(stored.contains(u'\n'));
        EXPECT_FALSE(stored.contains(u'\r'));
        EXPECT_TRUE(stored.contains(u'|'));
    }
    TNormPrintOptions loaded(nullptr, QString(), cKey);
    loaded.LoadFromReg(rrmUserAndLM);
    // The counts are asserted, not just expected, because the lines after them reach into the
    // lists by name and index.
    ASSERT_EQ(loaded.CalcSections()->GetCount(), 2);
    const TCheckList* valves = loaded.CalcSections()->GetList(QStringLiteral("TFormControlValve"));
    ASSERT_EQ(valves->GetCount(), 2);
    EXPECT_EQ(valves->GetItems(1), QStringLiteral("Ergebnis"));
    EXPECT_TRUE(valves->GetChecked(0));
    EXPECT_FALSE(valves->GetChecked(1));
    EXPECT_EQ(loaded.FontColor(pftHeadFont2), 0x0000FF);
    EXPECT_EQ(loaded.FontColor(pftFontValue), 0x000000);
    EXPECT_EQ(loaded.FontColor(pftHeadFont1), 0x000000);
    // Giving a font a colour must not disturb its other attributes; the default bold is still
    // there after loading.
    EXPECT_TRUE(loaded.HeadFont2().bold());

    // Back to the defaults, nothing of the colours stays behind.
    TNormPrintOptions(nullptr, QString(), cKey).SaveToReg();
    TNormPrintOptions fresh(nullptr, QString(), cKey);
    fresh.LoadFromReg(rrmUserAndLM);
    // Saving the defaults has to replace the black stored before, or navy would not return here.
    EXPECT_EQ(fresh.FontColor(pftFontValue), 0x800000);
    EXPECT_EQ(fresh.CalcSections()->GetCount(), 0);
}

TEST(NormPrintOptions, AssignCopiesPrintablesSectionsAndFontColours) {
    TNormPrintOptions source;
    source.SetLeftMargin(5000);
    source.SetFontColor(pftFontUnit, 0x00FF00);
    source.CalcSections()->AddCat(QStringLiteral("TFormPipe"))->Add(QStringLiteral("Rohr"), true);
    TPrintableList printables;
    // A printable is written as Name=Value fields joined by "#|#"; a field may be empty, as
    // Description is.
    printables.SetAsString(QStringLiteral(
        "Ident=Chart1#|#Caption=Diagramm#|#PrintCaption=Druckbild#|#Description=#|#"
        "PtClassName=TChart#|#Kind=0#|#WantPrintDefault=1#|#Checked=1#|#ColorInList=255"));
    source.SetPrintables(printables);
    // Index 4 is Korrekt, leaving four categories. The copy must show the same gap when
    // WantMessage is asked.
    source.MessageClasses1()->Delete(4);

    TNormPrintOptions target;
    int changes = 0;
    struct TCounter {
        // The handler counts through a pointer, so the total lives in the local variable that the
        // test checks.
        int* Count;
        void Changed(QObject*) { ++*Count; }
    } counter{&changes};
    TEventList* changed = static_cast<TRegComp&>(target).OnChange();
    changed->Add(&counter, &TCounter::Changed);
    // Assign copies many properties but must report them as one change, not one per property.
    target.Assign(&source);
    // The counter is declared after target and so dies before it; removing the handler keeps
    // target from holding a pointer to a dead object.
    changed->Delete(&counter, &TCounter::Changed);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.LeftMargin(), 5000);
    EXPECT_EQ(target.FontColor(pftFontUnit), 0x00FF00);
    EXPECT_EQ(target.CalcSections()->GetAsString(), source.CalcSections()->GetAsString());
    ASSERT_EQ(target.Printables()->Count(), 1);
    EXPECT_EQ(target.Printables()->AsString(), printables.AsString());
    EXPECT_EQ(target.MessageClasses1()->Count(), 4);
    EXPECT_TRUE(target.WantMessage(tCalcHint::ClassType(), mokText));
    EXPECT_FALSE(target.WantMessage(tCalcCorrect::ClassType(), mokText));
}
