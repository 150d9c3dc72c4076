/*
 * Tests formulas on their own, the list that holds them and the private and public XML files
 * behind it. The first half covers the setters, the comparison of texts, the text handed to the
 * parser, and the XML and tag forms. In the second half a list reads the files of its scope when
 * it is made, and Save writes each formula to the file of its own scope, under a lock file and
 * merged with what others stored meanwhile. The fixture redirects the folders and answers the
 * message boxes. A list does not free its formulas when it dies, so the tests clear it through
 * OwnedList.
 */
#include "core/document/UFQFormula.h"

#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"
#include "core/windows/UMainOptions.h"

#include "tests/TestChildProcess.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UFQFormulaTest {

namespace {

// Two kinds the formula knows. The name "TSCMUnknown" used further down is the counterpart that
// gets dropped.
const QString cValve = QStringLiteral("TSCM3ControlValves");
const QString cOrifice = QStringLiteral("TSCMOrificePlates");

TEST(FQFormula, CreationGivesANewIdentityForAllKinds) {
    TFQFormula a;
    TFQFormula b;
    EXPECT_FALSE(a.GUID().isNull());
    EXPECT_NE(a.GUID(), b.GUID());
    EXPECT_TRUE(a.WantAllModules());
    EXPECT_EQ(a.TempScope(), tsAll);
    EXPECT_EQ(a.Name(), QString());
    EXPECT_TRUE(a.IsEmpty());
    // The module list is empty here; the wish for all modules alone makes the answer true.
    EXPECT_TRUE(a.WantModule(cValve));
    // 36 characters of the GUID and the two braces.
    EXPECT_EQ(a.GUIDString().size(), 38);
    EXPECT_TRUE(a.GUIDString().startsWith(u'{'));

    // Outside any list a formula may be unnamed (a field's formula that was
    // cleared); in a list it is never.
    a.SetName(QString());
    EXPECT_EQ(a.Name(), QString());
    a.SetName(QStringLiteral("Kv"));
    a.SetName(QString());
    EXPECT_EQ(a.Name(), QString());
}

TEST(FQFormula, EverySetterThatChangesAValueCallsOnChange) {
    TFQFormula formula;
    int changes = 0;
    // Also checks the sender, since one handler may serve several formulas.
    formula.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &formula);
        ++changes;
    };
    formula.SetName(QStringLiteral("Kv"));
    formula.SetName(QStringLiteral("Kv"));
    EXPECT_EQ(changes, 1);
    formula.SetWantAllModules(true);
    EXPECT_EQ(changes, 1);
    // Two real changes follow, the module wish and the scope; the repeated scope reports nothing,
    // so the count goes from 1 to 3.
    formula.SetWantAllModules(false);
    formula.SetTempScope(tsPublicOnly);
    formula.SetTempScope(tsPublicOnly);
    EXPECT_EQ(changes, 3);
    const QUuid guid = formula.GUID();
    formula.SetGUID(guid);
    EXPECT_EQ(changes, 3);
    // The text setter reports always, also an unchanged text.
    formula.SetFormula(QStringLiteral("1"));
    formula.SetFormula(QStringLiteral("1"));
    EXPECT_EQ(changes, 5);
    formula.SetModulesString(cValve);
    EXPECT_EQ(changes, 6);
    // The argument is the formula's own list. Emptying the target before reading the source would
    // lose the names, hence the check of the text afterwards.
    formula.ImportModules(formula.Modules());
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(formula.ModulesString(), cValve);
}

TEST(FQFormula, TextKeepsBlanksButLosesOuterLineBreaks) {
    TFQFormula formula;
    // Line breaks go from both ends, in whatever mix of CR and LF; the two blanks before "a" and
    // after "b" stay, and so does the inner line break.
    formula.SetFormula(QStringLiteral("\r\n\n  a +\r\n b  \r\n\r"));
    EXPECT_EQ(formula.Formula(), QStringLiteral("  a +\r\n b  "));
    EXPECT_TRUE(formula.ContainsCRorLF());
    formula.SetFormula(QStringLiteral("\r\n \t \r\n"));
    // A text of blanks and tabs counts as empty, although the characters themselves are kept.
    EXPECT_TRUE(formula.IsEmpty());
    EXPECT_FALSE(formula.ContainsCRorLF());
}

TEST(FQFormula, ModuleNamesFromTextAreValidated) {
    struct Case {
        const char* text;
        QStringList modules;
        bool wantAll;
    };
    // Names are matched regardless of letter case but kept as typed, blanks and tabs around them
    // are cut, and unknown ones are dropped. If no valid name is left, the formula turns to all
    // modules, since otherwise it would fit none.
    const Case cases[] = {
        {"TSCM3ControlValves, tscmorificeplates",
         {cValve, QStringLiteral("tscmorificeplates")},
         false},
        {" TSCMUnknown ,TSCM3ControlValves\t", {cValve}, false},
        {"TSCMUnknown", {}, true},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        TFQFormula formula;
        // Starts from false, so that a true in the last two cases can come from SetModulesString
        // alone.
        formula.SetWantAllModules(false);
        formula.SetModulesString(QString::fromUtf8(c.text));
        EXPECT_EQ(formula.Modules()->ToQStringList(), c.modules) << c.text;
        EXPECT_EQ(formula.WantAllModules(), c.wantAll) << c.text;
    }

    // Copied lists are taken as they are.
    TStringList names(QStringList{QStringLiteral("TSCMUnknown"), cOrifice});
    TFQFormula formula;
    formula.SetWantAllModules(false);
    // Takes the names unchecked, so "TSCMUnknown" survives here, unlike in the text form above.
    formula.SetModules(&names);
    EXPECT_EQ(formula.ModulesString(), QStringLiteral("TSCMUnknown,") + cOrifice);
    EXPECT_TRUE(formula.WantModule(QStringLiteral("TSCMORIFICEPLATES")));
    EXPECT_FALSE(formula.WantModule(cValve));
}

TEST(FQFormula, NormalisingComparesTextsWithAndWithoutFormat) {
    TFQFormula formula;
    formula.SetName(QStringLiteral("Summe"));
    // The first comparison, without format, ignores letter case, blanks and the kind of white
    // space. With format, just blanks at line ends and the kind of line break are ignored: "A +B"
    // differs from "A + B".
    formula.SetFormula(QStringLiteral("A + B\r\nC  "));
    EXPECT_TRUE(formula.IsEqual(QStringLiteral("a+b\tc"), false));
    EXPECT_FALSE(formula.IsEqual(QStringLiteral("a+b\tc"), true));
    EXPECT_TRUE(formula.IsEqual(QStringLiteral("A + B \t\nC"), true));
    EXPECT_FALSE(formula.IsEqual(QStringLiteral("a + b\r\nc"), true));
    EXPECT_FALSE(formula.IsEqual(QStringLiteral("A +B\r\nC"), true));
    // In the form with format every line, the last one included, ends with CR LF, so texts with
    // and without a final line break compare as equal.
    EXPECT_EQ(TFQFormula::Normalize(QStringLiteral("x \r\ny\t"), true),
              QStringLiteral("x\r\ny\r\n"));

    TFQFormula other;
    other.SetName(formula.Name());
    other.SetFormula(QStringLiteral("a+b c"));
    // Name, text without format and module wish have to agree. The GUIDs differ here and do not
    // count.
    EXPECT_TRUE(formula.IsEqual(&other));
    other.SetWantAllModules(false);
    EXPECT_FALSE(formula.IsEqual(&other));
    other.SetWantAllModules(true);
    other.SetName(QStringLiteral("anders"));
    EXPECT_FALSE(formula.IsEqual(&other));
}

TEST(FQFormula, TextForParsingJoinsLinesWithABlankAndCutsCommentsOutsideQuotes) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    // Lines are trimmed and joined with one blank. In the second case the line with nothing but a
    // comment becomes empty yet still counts as a line, so two blanks stand before "c". Slashes
    // within single or double quotes do not open a comment, a doubled quote stays inside its text,
    // and a quote behind the slashes opens nothing.
    const Case cases[] = {
        // A name at the end of one line stays apart from the next line's name.
        {"  Kv_Wert  \r\n  Faktor // Hinweis", "Kv_Wert Faktor"},
        {"a +\n\tb\r// nur Kommentar\r\nc", "a + b  c"},
        {"'http://x' + b // c", "'http://x' + b"},
        {"\"a//b\" + 'it''s' // c", "\"a//b\" + 'it''s'"},
        {"'//' // \"", "'//'"},
        {"1 / 2 //", "1 / 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFQFormula::FormulaForParsing(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.parsed))
            << c.text;

    TFQFormula formula;
    formula.SetFormula(QStringLiteral("x\r\ny"));
    EXPECT_EQ(formula.StrForParsing(), QStringLiteral("x y"));
}

TEST(FQFormula, OneLineTextOfAList) {
    TFQFormula formula;
    // A single line of 200 characters is shown in full. The next text has as many characters,
    // counting its line break, and is cut to 64 with dots.
    const QString longLine(200, u'x');
    formula.SetFormula(longLine);
    EXPECT_EQ(formula.FormulaInOneLine(), longLine);
    formula.SetFormula(QString(100, u'x') + QStringLiteral("\r\n") + QString(98, u'y'));
    EXPECT_EQ(formula.FormulaInOneLine(), QString(64, u'x') + QStringLiteral("..."));
    // Six blanks in a row leave two; the dots come also for a short text.
    formula.SetFormula(QStringLiteral("a\r\n     b\nc"));
    EXPECT_EQ(formula.FormulaInOneLine(), QStringLiteral("a  b c..."));
}

TEST(FQFormula, NameForListShowsTheScope) {
    TFQFormula formula;
    formula.SetName(QStringLiteral("Kv"));
    // The scope for all adds nothing; the other two add their word in brackets.
    EXPECT_EQ(formula.NameForList(), QStringLiteral("Kv"));
    formula.SetTempScope(tsPrivateOnly);
    EXPECT_EQ(formula.NameForList(), QStringLiteral("Kv (Privat)"));
    formula.SetTempScope(tsPublicOnly);
    EXPECT_EQ(formula.NameForList(), QStringLiteral("Kv (Oeffentlich)"));
}

TEST(FQFormula, AssignCopiesNameTextAndModulesButNotTheIdentity) {
    TFQFormula source;
    source.SetName(QStringLiteral("Quelle"));
    source.SetFormula(QStringLiteral("a*b"));
    source.SetWantAllModules(false);
    source.SetModulesString(cValve);
    source.SetTempScope(tsPublicOnly);
    TFQFormula target;
    target.Assign(&source);
    // Assigning null leaves the target as it is, which the comparison on the next line confirms.
    target.Assign(nullptr);
    EXPECT_TRUE(target.IsEqual(&source));
    EXPECT_NE(target.GUID(), source.GUID());
    // The scope stays behind as well: the target keeps the one it was created with.
    EXPECT_EQ(target.TempScope(), tsAll);
}

// A formula whose every field differs from a new one's.
void Fill(TFQFormula& formula) {
    // The name and text carry characters that XML has to escape, both kinds of quotes, a line
    // break and a comment, so a slip in writing or reading shows. The GUID needs no setting, as
    // each new formula has its own.
    formula.SetName(QStringLiteral("Kv <&> \"Wert\""));
    formula.SetFormula(QStringLiteral("a + b\r\n// Kommentar\nc & 'd' < e"));
    formula.SetWantAllModules(false);
    formula.SetModulesString(cValve + u',' + cOrifice);
    formula.SetTempScope(tsPublicOnly);
}

// Stricter than IsEqual: texts must match to the character, and GUID and scope count too. It is
// meant for round trips, not for copies.
void ExpectSame(const TFQFormula& read, const TFQFormula& written) {
    EXPECT_EQ(read.Name(), written.Name());
    EXPECT_EQ(read.Formula(), written.Formula());
    EXPECT_EQ(read.WantAllModules(), written.WantAllModules());
    EXPECT_EQ(read.ModulesString(), written.ModulesString());
    EXPECT_EQ(read.GUID(), written.GUID());
    EXPECT_EQ(read.TempScope(), written.TempScope());
}

TEST(FQFormula, XMLStrLayoutAndRoundTrip) {
    TFQFormula formula;
    Fill(formula);
    // Fixed, because a random GUID could not stand in the expected text.
    formula.SetGUID(QUuid::fromString(QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}")));
    // The CR inside the formula is written as a character reference. XML parsers turn a literal CR
    // LF into a bare LF, so the CR would otherwise be lost on reading.
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                       "<root>\r\n"
                       "  <Name>Kv &lt;&amp;&gt; &quot;Wert&quot;</Name>\r\n"
                       "  <Formula>a + b&#13;\n// Kommentar\nc &amp; 'd' &lt; e</Formula>\r\n"
                       "  <AllModules>0</AllModules>\r\n"
                       "  <Modules>TSCM3ControlValves,TSCMOrificePlates</Modules>\r\n"
                       "  <GUID>{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}</GUID>\r\n"
                       "  <TempScope>2</TempScope>\r\n"
                       "</root>\r\n");
    EXPECT_EQ(formula.XMLStr(), expected);

    TFQFormula read;
    read.SetXMLStr(formula.XMLStr());
    ExpectSame(read, formula);
    // The published property goes the same way.
    TFQFormula viaProperty;
    // Goes through Qt's property system by name, so renaming the property would break this
    // although the C++ calls still compile.
    viaProperty.setProperty("XMLStr", formula.property("XMLStr"));
    ExpectSame(viaProperty, formula);
}

TEST(FQFormula, XmlReadingFillsMissingElementsAndReadsTruthLiberally) {
    struct Case {
        const char* allModules;
        bool want;
    };
    // Numbers other than 0 and the word "true" in either case count as true; other words and an
    // empty element count as false.
    const Case cases[] = {{"-1", true},     {"0", false},  {"7", true}, {"TRUE", true},
                          {"false", false}, {"ja", false}, {"", false}};
    for (const Case& c : cases) {
        TFQFormula formula;
        // One valid module is given on purpose. With none, the formula would turn to all modules
        // whatever the tested element says.
        formula.SetXMLStr(QStringLiteral("<root><AllModules>%1</AllModules><Modules>%2</Modules>"
                                         "</root>")
                              .arg(QString::fromUtf8(c.allModules), cValve));
        EXPECT_EQ(formula.WantAllModules(), c.want) << c.allModules;
    }

    TFQFormula formula;
    formula.SetTempScope(tsPrivateOnly);
    const QUuid before = formula.GUID();
    int changes = 0;
    formula.OnChange = [&](QObject*) { ++changes; };
    // The root's name does not matter. A missing name becomes the default name and a missing GUID
    // a new one, while a scope that is no number leaves the current scope. The text keeps its
    // outer line breaks, unlike one set by SetFormula.
    formula.SetXMLStr(QStringLiteral("<x><Modules>TSCMUnknown</Modules><TempScope>eins</TempScope>"
                                     "<Formula>\n a \n</Formula></x>"));
    EXPECT_EQ(formula.Name(), QStringLiteral("Neue Formel"));
    // Only unknown kinds: the formula is for all kinds, whatever AllModules says.
    EXPECT_TRUE(formula.WantAllModules());
    EXPECT_EQ(formula.ModulesString(), QString());
    EXPECT_EQ(formula.Formula(), QStringLiteral("\n a \n"));
    EXPECT_NE(formula.GUID(), before);
    EXPECT_EQ(formula.TempScope(), tsPrivateOnly);
    EXPECT_GE(changes, 1);

    // Element names count with their letter case.
    formula.SetXMLStr(QStringLiteral("<root><name>klein</name><Formula>1</Formula></root>"));
    // The lower-case element is not taken as the name, so the name falls back to the default.
    EXPECT_EQ(formula.Name(), QStringLiteral("Neue Formel"));

    // Broken XML and a GUID that cannot be read raise the same class, so callers need to handle
    // just one.
    EXPECT_THROW(formula.SetXMLStr(QStringLiteral("<root><Name>x</root>")), EConvertError);
    EXPECT_THROW(formula.SetXMLStr(QStringLiteral("<root><GUID>{kaputt}</GUID></root>")),
                 EConvertError);
}

TEST(FQFormula, SavingIntoAnElementReplacesTheTextOfExistingChildren) {
    QDomDocument document;
    QDomElement node = document.createElement(QStringLiteral("FormulaObject"));
    document.appendChild(node);
    QDomElement extra = document.createElement(QStringLiteral("Extra"));
    node.appendChild(extra);
    TFQFormula formula;
    formula.SetName(QStringLiteral("eins"));
    formula.SaveToXml(node);
    formula.SetName(QStringLiteral("zwei"));
    // The second save finds the elements of the first and changes their text; "Extra", which the
    // formula does not know, stays in its place at the front.
    formula.SaveToXml(node);
    EXPECT_EQ(node.elementsByTagName(QStringLiteral("Name")).size(), 1);
    EXPECT_EQ(node.firstChildElement(QStringLiteral("Name")).text(), QStringLiteral("zwei"));
    EXPECT_EQ(node.firstChildElement().tagName(), QStringLiteral("Extra"));
}

TEST(FQFormula, TagFormRoundTripsThroughACalculationFile) {
    TFQFormula formula;
    Fill(formula);
    // The Greek letter has no place in code page 1252, so the name survives just through the wide
    // copy that the file stores next to the plain one.
    formula.SetName(QStringLiteral("Größe Δp"));
    TFQFile file;
    TQorBinaryTag* tag =
        file.AddTag(file.CalculationTag(), QStringLiteral("Field"), nullptr, true, false);
    formula.SaveToTag(&file, tag);

    TMemoryStream saved;
    file.SaveToStream(saved, false);
    // A new stream over the same bytes starts at the beginning; the one written to stands at its
    // end.
    TMemoryStream stream(saved.Bytes());
    TFQFile reread;
    reread.LoadFromStream(stream);
    TQorBinaryTag* readTag =
        reread.FindFirstTag(reread.CalculationTag(), QStringLiteral("Field"), nullptr, false, true);
    ASSERT_NE(readTag, nullptr);
    TFQFormula read;
    int changes = 0;
    read.OnChange = [&](QObject*) { ++changes; };
    read.LoadFromTag(&reread, readTag);
    ExpectSame(read, formula);
    // Loading may report several times, so just the lower limit is fixed.
    EXPECT_GE(changes, 1);

    // Missing attributes keep the current values; a bad GUID changes nothing.
    TQorBinaryTag* empty =
        reread.AddTag(reread.CalculationTag(), QStringLiteral("Empty"), nullptr, true, false);
    read.LoadFromTag(&reread, empty);
    ExpectSame(read, formula);
    reread.AddStrAttr(empty, QStringLiteral("GUID"), QStringLiteral("kaputt"));
    reread.AddStrAttr(empty, QStringLiteral("Name"), QStringLiteral("neu"));
    // "Name" is valid and present, yet it is not taken over: the GUID has to be checked before the
    // first field is changed, or a half-loaded formula would remain.
    EXPECT_THROW(read.LoadFromTag(&reread, empty), EConvertError);
    ExpectSame(read, formula);
}

} // namespace

// ---- the list and its files -------------------------------------------------------

namespace {

// Both formula files in folders of their own, the questions answered by the
// test, and the files removed again afterwards.
class FQFormulaFiles : public ::testing::Test {
protected:
    // The private path comes from the settings and the file there is deleted, so the check of the
    // folder has to stand before the removal: a failed ASSERT leaves SetUp and spares a user's
    // real formulas. With the lock timeout at 0, a held lock fails at once and does not stall the
    // test.
    void SetUp() override {
        ASSERT_TRUE(fPublic.isValid());
        fSavedPublic = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fPublic.path());
        ASSERT_FALSE(PrivateFile().isEmpty());
        // Only below the test program's own settings folder.
        ASSERT_TRUE(PrivateFile().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
        QFile::remove(PrivateFile());
        // The hook holds a pointer to this fixture, so it has to be taken off before the fixture
        // is destroyed. It also records plain notices, not just questions, so fQuestions shows
        // whatever the user would have been told.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fQuestions << Content.Text;
            return fAnswer;
        });
        UFQFormula::SetLockTimeout(0);
    }
    // Timeout, hook and public path are global and would reach into the next test. The private
    // file is shared by all these tests and has to be removed; the public one goes with its
    // temporary folder.
    void TearDown() override {
        UFQFormula::SetLockTimeout(5000);
        YRKComCtrls::SetMessageDlgHook({});
        QFile::remove(PrivateFile());
        UMainOptions::MainOptions()->SetPublicTemplatePath(fSavedPublic);
    }

    static QString PrivateFile() { return UFQFormula::FormulaFileName(true); }
    static QString PublicFile() { return UFQFormula::FormulaFileName(false); }

    QTemporaryDir fPublic;
    QString fSavedPublic;
    QStringList fQuestions;
    // Answers no unless a test sets it otherwise, so empty formulas survive a save by default.
    TModalResult fAnswer = mrNo;
};

// Deletes the formulas left in a list; the list itself never does.
struct OwnedList {
    // The list reads its files on construction. To see what is on disk, a test therefore simply
    // makes a second list.
    explicit OwnedList(TETempScope Scope) : List(Scope) {}
    ~OwnedList() { List.Clear(); }
    TFQFormulaList List;
};

// Gives the names in list order, so a comparison checks the order as well as the content.
QStringList Names(const TFQFormulaList& list) {
    QStringList names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names << list.Items(i)->Name();
    return names;
}

// The scope is set after Add because the list gives the new formula a scope of its own. In a list
// over both files a formula left at tsAll would be written to neither.
TFQFormula* AddFormula(TFQFormulaList& list, const QString& name, const QString& text,
                       TETempScope scope) {
    TFQFormula* formula = list.Add(name);
    formula->SetFormula(text);
    formula->SetTempScope(scope);
    return formula;
}

TEST_F(FQFormulaFiles, NamesAreMadeUniqueByTheIndexRule) {
    OwnedList own(tsPrivateOnly);
    TFQFormulaList& list = own.List;
    EXPECT_EQ(list.Count(), 0);
    for (int i = 0; i < 3; ++i)
        list.Add(QStringLiteral("Neue Formel"));
    // An empty name becomes the default name, which is taken three times over by now, so it gets
    // the index 3.
    list.Add(QString());
    EXPECT_EQ(Names(list),
              (QStringList{QStringLiteral("Neue Formel"), QStringLiteral("Neue Formel [1]"),
                           QStringLiteral("Neue Formel [2]"), QStringLiteral("Neue Formel [3]")}));
    EXPECT_EQ(list.Items(0)->TempScope(), tsPrivateOnly);
    EXPECT_EQ(list.Items(0)->List(), &list);
    // Looked up ignoring letter case; an index that is no number becomes 1.
    EXPECT_EQ(list.MakeUnique(nullptr, QStringLiteral("NEUE FORMEL")),
              QStringLiteral("NEUE FORMEL [4]"));
    list.Items(3)->SetName(QStringLiteral("Kv [x]"));
    EXPECT_EQ(list.MakeUnique(nullptr, QStringLiteral("kv [x]")), QStringLiteral("kv [1]"));

    // Renaming follows in the list key and stays unique.
    list.Items(1)->SetName(QStringLiteral("neue formel"));
    EXPECT_EQ(list.Items(1)->Name(), QStringLiteral("neue formel [1]"));
    list.Items(2)->SetName(QStringLiteral("Druck"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("DRUCK")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Neue Formel [2]")), -1);
    // In a list an empty name is never kept.
    list.Items(2)->SetName(QString());
    // The index 2 became free when this formula was renamed to "Druck", so it is given out again.
    EXPECT_EQ(list.Items(2)->Name(), QStringLiteral("Neue Formel [2]"));

    // A list over both files keeps no uniqueness when renaming.
    OwnedList all(tsAll);
    TFQFormula* a = all.List.Add(QStringLiteral("Kv"));
    TFQFormula* b = all.List.Add(QStringLiteral("Anders"));
    b->SetName(QStringLiteral("Kv"));
    EXPECT_EQ(b->Name(), QStringLiteral("Kv"));
    // Two entries now share the name; the look-up gives the one added first.
    EXPECT_EQ(all.List.IndexOf(QStringLiteral("kv")), all.List.IndexOf(a));
}

TEST_F(FQFormulaFiles, LookUpDeleteAndMove) {
    OwnedList own(tsPublicOnly);
    TFQFormulaList& list = own.List;
    TFQFormula* a = AddFormula(list, QStringLiteral("A"), QStringLiteral("x + 1"), tsPublicOnly);
    TFQFormula* b = AddFormula(list, QStringLiteral("B"), QStringLiteral("X+1"), tsPublicOnly);
    b->SetWantAllModules(false);
    b->SetModulesString(cValve);
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(b->GUID()), 1);
    EXPECT_EQ(list.IndexOf(QUuid::createUuid()), -1);
    // The last formula of that text.
    EXPECT_EQ(list.IndexOfFormulaStr(QStringLiteral("x +1")), 1);
    // The first formula wants all modules and counts for each kind, the second one for valves
    // alone: 2 for valves and 1 for orifice plates.
    EXPECT_EQ(list.CountOfModule(cValve.toLower()), 2);
    EXPECT_EQ(list.CountOfModule(cOrifice), 1);

    // The name is tried first, then the text, where the last equal formula wins, and at last a new
    // formula is made that bears the text as its name.
    EXPECT_EQ(list.AddOrChooseFormula(QStringLiteral("a")), a);
    EXPECT_EQ(list.AddOrChooseFormula(QStringLiteral("x+1")), b);
    TFQFormula* c = list.AddOrChooseFormula(QStringLiteral("y*2"));
    EXPECT_EQ(c->Name(), QStringLiteral("y*2"));
    EXPECT_EQ(list.Count(), 3);

    // By name, pointer or index, a formula that is not in the list raises an error. The stranger
    // lives on the stack, so it must not be freed by the attempt.
    EXPECT_THROW(list.Delete(QStringLiteral("fehlt")), EListError);
    TFQFormula stranger;
    EXPECT_THROW(list.Delete(&stranger, false), EListError);
    EXPECT_THROW(list.Delete(7, false), EListError);
    // Deleting by name frees the formula, so the pointer to it must not be used from here on.
    list.Delete(QStringLiteral("y*2"));
    EXPECT_EQ(list.Count(), 2);

    // Moving into a private list: its scope and a unique name there.
    OwnedList target(tsPrivateOnly);
    target.List.Add(QStringLiteral("A"));
    // The target's clean-up now frees this formula, so the old list must have dropped it, or it
    // would be freed twice.
    a->MoveToList(&target.List);
    EXPECT_EQ(list.IndexOf(a), -1);
    EXPECT_EQ(a->List(), &target.List);
    EXPECT_EQ(a->TempScope(), tsPrivateOnly);
    EXPECT_EQ(a->Name(), QStringLiteral("A [1]"));
    EXPECT_EQ(target.List.IndexOf(QStringLiteral("a [1]")), 1);
    // An unnamed formula (a field's) is named in the list.
    auto* unnamed = new TFQFormula;
    unnamed->MoveToList(&target.List);
    EXPECT_EQ(unnamed->Name(), QStringLiteral("Neue Formel"));
    EXPECT_EQ(target.List.IndexOf(QStringLiteral("Neue Formel")), 2);

    // Taken out without freeing, the formula is the caller's.
    list.Delete(b, false);
    EXPECT_EQ(list.Count(), 0);
    b->SetList(nullptr);
    delete b;
}

TEST_F(FQFormulaFiles, ListOutlivesNoFormulaItHandedOut) {
    TFQFormula* kept = nullptr;
    {
        // A plain list without the owning helper: its end must leave the formula alive but cut the
        // formula's link to it, as the next rename would otherwise go through a dead list.
        TFQFormulaList list(tsPrivateOnly);
        kept = list.Add(QStringLiteral("bleibt"));
    }
    // Outside any list now: renaming asks no list for a unique name.
    EXPECT_EQ(kept->List(), nullptr);
    kept->SetName(QStringLiteral("neu"));
    EXPECT_EQ(kept->Name(), QStringLiteral("neu"));
    delete kept;

    OwnedList own(tsPrivateOnly);
    TFQFormula* handed = own.List.Add(QStringLiteral("A"));
    own.List.Add(QStringLiteral("B"));
    own.List.Delete(handed, false);
    EXPECT_EQ(handed->List(), nullptr);
    // The list still holds another "B". The formula gets the plain name because its link to the
    // list was cut when it was taken out.
    handed->SetName(QStringLiteral("B"));
    EXPECT_EQ(handed->Name(), QStringLiteral("B"));
    delete handed;

    // Freed while in the list: the list forgets it and frees it no second time.
    delete own.List.Items(0);
    EXPECT_EQ(own.List.Count(), 0);
}

TEST_F(FQFormulaFiles, SortIsNaturalAndIgnoresLetterCase) {
    OwnedList own(tsPrivateOnly);
    // Numbers inside names are compared by value, so 9 stands before 10, where a comparison by
    // characters would put 10 first.
    for (const char* name : {"Formel 10", "formel 9", "Formel 2", "b", "A", "Formel 1"})
        own.List.Add(QString::fromUtf8(name));
    own.List.Sort();
    EXPECT_EQ(Names(own.List),
              (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("Formel 1"),
                           QStringLiteral("Formel 2"), QStringLiteral("formel 9"),
                           QStringLiteral("Formel 10")}));
    // The look-up by name has to follow the new positions after sorting.
    EXPECT_EQ(own.List.IndexOf(QStringLiteral("formel 10")), 5);
}

TEST_F(FQFormulaFiles, FileLayoutIsUtf8WithBomIndentedWithCrLf) {
    OwnedList own(tsPrivateOnly);
    TFQFormula* formula =
        AddFormula(own.List, QStringLiteral("Kv"), QStringLiteral("a\r\nb"), tsPrivateOnly);
    formula->SetGUID(QUuid::fromString(QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}")));
    own.List.Save();
    // Starts with the three bytes of the UTF-8 mark. True is written as -1, an empty module list
    // as an empty element, and the private scope as 1. The layout's line ends are real CR LF,
    // while the CR within the formula is a character reference.
    const QByteArray expected =
        QByteArrayLiteral("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<FormulaList>\r\n"
                          "  <FormulaObject>\r\n"
                          "    <Name>Kv</Name>\r\n"
                          "    <Formula>a&#13;\nb</Formula>\r\n"
                          "    <AllModules>-1</AllModules>\r\n"
                          "    <Modules/>\r\n"
                          "    <GUID>{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}</GUID>\r\n"
                          "    <TempScope>1</TempScope>\r\n"
                          "  </FormulaObject>\r\n"
                          "</FormulaList>\r\n");
    EXPECT_EQ(ReadWholeFile(PrivateFile()), expected);
    // The public file was written too, without the private formula.
    EXPECT_FALSE(ReadWholeFile(PublicFile()).contains("Kv"));
}

TEST_F(FQFormulaFiles, EachFormulaGoesToTheFileOfItsScopeAndComesBack) {
    {
        OwnedList own(tsAll);
        TFQFormula* p = AddFormula(own.List, QStringLiteral("Privat 9"),
                                   QStringLiteral("a +\r\n  b // Kommentar"), tsPrivateOnly);
        p->SetWantAllModules(false);
        p->SetModulesString(cValve + u',' + cOrifice);
        AddFormula(own.List, QStringLiteral("Öffentlich"), QStringLiteral("'Δp' & \"<x>\""),
                   tsPublicOnly);
        // Belongs to the scope for all, for which there is no file, so it is missing from the list
        // read back below.
        AddFormula(own.List, QStringLiteral("Nirgends"), QStringLiteral("1"), tsAll);
        own.List.Save();

        OwnedList reread(tsAll);
        // A list over both files reads the private one first, so "Privat 9" comes before the
        // public formula.
        ASSERT_EQ(Names(reread.List),
                  (QStringList{QStringLiteral("Privat 9"), QStringLiteral("Öffentlich")}));
        // The indexes match because the unsaved formula was added last.
        for (int32_t i = 0; i < reread.List.Count(); ++i)
            ExpectSame(*reread.List.Items(i), *own.List.Items(i));
    }
    OwnedList privateOnly(tsPrivateOnly);
    EXPECT_EQ(Names(privateOnly.List), QStringList{QStringLiteral("Privat 9")});
    OwnedList publicOnly(tsPublicOnly);
    EXPECT_EQ(Names(publicOnly.List), QStringList{QStringLiteral("Öffentlich")});

    // Reload replaces the private entries and appends the public ones; a
    // missing file changes nothing.
    publicOnly.List.Add(QStringLiteral("nur hier"));
    publicOnly.List.LoadFromFile(fPublic.path() + QStringLiteral("/fehlt.fqform"), false);
    EXPECT_EQ(publicOnly.List.Count(), 2);
    privateOnly.List.Reload();
    // Still one formula: entries already known are not added a second time on reloading.
    EXPECT_EQ(privateOnly.List.Count(), 1);
}

TEST_F(FQFormulaFiles, ForeignElementNamesAreReadAllTheSame) {
    WriteWholeFile(PublicFile(),
                   QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                     "<Liste><Eintrag><Name>eins</Name><Formula>1</Formula>"
                                     "<TempScope>2</TempScope></Eintrag>"
                                     "<Anderes><Name>zwei</Name></Anderes></Liste>"));
    OwnedList own(tsPublicOnly);
    EXPECT_EQ(Names(own.List), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    // The second entry has no scope element and gets the scope of the file it was read from.
    EXPECT_EQ(own.List.Items(1)->TempScope(), tsPublicOnly);

    // A file that is no XML document leaves the list as it was.
    WriteWholeFile(PublicFile(), QByteArrayLiteral("<FormulaList><FormulaObject>"));
    EXPECT_THROW(own.List.LoadFromFile(PublicFile(), false), EConvertError);
    EXPECT_EQ(own.List.Count(), 2);
}

TEST_F(FQFormulaFiles, AnEntryWithABadGuidGetsANewOneAndTheRestLoads) {
    WriteWholeFile(PublicFile(),
                   QByteArrayLiteral("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                     "<FormulaList>"
                                     "<FormulaObject><Name>eins</Name><Formula>1</Formula>"
                                     "<GUID>{11111111-2222-3333-4444-555555555555}</GUID>"
                                     "<TempScope>2</TempScope></FormulaObject>"
                                     "<FormulaObject><Name>zwei</Name><Formula>2</Formula>"
                                     "<GUID>{kaputt}</GUID><TempScope>2</TempScope></FormulaObject>"
                                     "<FormulaObject><Name>drei</Name><Formula>3</Formula>"
                                     "<TempScope>2</TempScope></FormulaObject>"
                                     "</FormulaList>"));
    OwnedList own(tsPublicOnly);
    ASSERT_EQ(Names(own.List), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"),
                                            QStringLiteral("drei")}));
    EXPECT_EQ(own.List.Items(0)->GUIDString(),
              QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    // Remembered to show below that the replacement GUID was saved. If it were not, every load
    // would give the formula another identity.
    const QUuid replaced = own.List.Items(1)->GUID();
    EXPECT_FALSE(replaced.isNull());
    // One notice with the formula's name and the unreadable text. The third entry has no GUID at
    // all, which is no damage and is not mentioned.
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_TRUE(fQuestions[0].contains(QStringLiteral("zwei")));
    EXPECT_TRUE(fQuestions[0].contains(QStringLiteral("{kaputt}")));

    // The next save keeps every formula, with the new GUID.
    own.List.Save();
    OwnedList reread(tsPublicOnly);
    EXPECT_EQ(reread.List.Count(), 3);
    EXPECT_EQ(reread.List.IndexOf(replaced), 1);
    // No further notice: the file now holds a readable GUID for each formula.
    EXPECT_EQ(fQuestions.size(), 1);
}

TEST_F(FQFormulaFiles, SavingRefusesWhileAnotherWriterHoldsTheLockAndLeavesNoHalfFile) {
    OwnedList own(tsPublicOnly);
    AddFormula(own.List, QStringLiteral("alt"), QStringLiteral("1"), tsPublicOnly);
    own.List.Save();
    const QByteArray before = ReadWholeFile(PublicFile());
    ASSERT_FALSE(before.isEmpty());

    // Another writer holds the formula file's lock.
    const int32_t other = YRKProcs::AcquireFileLock(PublicFile() + QStringLiteral(".lock"), 0);
    ASSERT_GE(other, 0);
    // The refused save must not lose this entry from the list, as the second save below has to
    // write it.
    own.List.Add(QStringLiteral("neu"))->SetFormula(QStringLiteral("2"));
    EXPECT_THROW(own.List.Save(), EFCreateError);
    EXPECT_EQ(ReadWholeFile(PublicFile()), before);
    YRKProcs::ReleaseFileLock(other);

    own.List.Save();
    EXPECT_TRUE(ReadWholeFile(PublicFile()).contains("<Name>neu</Name>"));
    // The lock is given up after writing, and no temporary file is left.
    const int32_t again = YRKProcs::AcquireFileLock(PublicFile() + QStringLiteral(".lock"), 0);
    EXPECT_GE(again, 0);
    YRKProcs::ReleaseFileLock(again);
    QDir folder(fPublic.path());
    // The lock file stays in the folder after its release; a temporary file of the save would show
    // up as a third name.
    EXPECT_EQ(folder.entryList(QDir::Files),
              (QStringList{QStringLiteral("FQFormulas.fqform"),
                           QStringLiteral("FQFormulas.fqform.lock")}));
}

TEST_F(FQFormulaFiles, EmptyFormulasAreDeletedOnlyWhenTheUserSaysSo) {
    OwnedList own(tsAll);
    // One full formula and one empty in each scope, so that both files give cause for the
    // question. Blanks, a tab or a line break alone count as empty.
    AddFormula(own.List, QStringLiteral("voll"), QStringLiteral("1"), tsPrivateOnly);
    AddFormula(own.List, QStringLiteral("leer 1"), QStringLiteral(" \t"), tsPrivateOnly);
    AddFormula(own.List, QStringLiteral("leer 2"), QStringLiteral("\r\n"), tsPublicOnly);

    // Kept: asked once per file written.
    fAnswer = mrNo;
    own.List.Save();
    EXPECT_EQ(fQuestions.size(), 2);
    EXPECT_EQ(fQuestions[0], QStringLiteral("Sollen leere Formeln geloescht werden?"));
    EXPECT_EQ(own.List.Count(), 3);

    // The automation server is never asked.
    UCheckComServer::CheckComServer().SetIsCOMServer(true);
    own.List.CleanList();
    UCheckComServer::CheckComServer().SetIsCOMServer(false);
    EXPECT_EQ(fQuestions.size(), 2);

    fAnswer = mrYes;
    // Called directly it asks once for the whole list, where Save asked for each of the two files.
    // The earlier two questions and this one make three.
    own.List.CleanList();
    EXPECT_EQ(fQuestions.size(), 3);
    EXPECT_EQ(Names(own.List), QStringList{QStringLiteral("voll")});
}

TEST_F(FQFormulaFiles, FindOrAddFindsAnEqualFormulaOrAddsAPrivateCopy) {
    OwnedList own(tsAll);
    TFQFormula* kv =
        AddFormula(own.List, QStringLiteral("Kv"), QStringLiteral("a*b"), tsPublicOnly);
    TFQFormula* other =
        AddFormula(own.List, QStringLiteral("Anders"), QStringLiteral("c + d"), tsPublicOnly);
    // Starts as true, so that the false after the next call must have been set by FindOrAdd and is
    // not a leftover.
    bool isNew = true;

    TFQFormula empty;
    empty.SetFormula(QStringLiteral(" \r\n\t"));
    EXPECT_EQ(own.List.FindOrAdd(&empty, isNew), nullptr);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(own.List.Count(), 2);

    TFQFormula probe;
    // The GUID matches while the name differs and the text is equal just without format: the GUID
    // is tried first and decides.
    probe.SetGUID(kv->GUID());
    probe.SetName(QStringLiteral("Sonstwie"));
    probe.SetFormula(QStringLiteral("A * B"));
    EXPECT_EQ(own.List.FindOrAdd(&probe, isNew), kv);
    EXPECT_FALSE(isNew);
    // By name when the GUID is unknown, by text when the name's text differs.
    probe.SetGUID(QUuid::createUuid());
    // The GUID is now unknown, so the name, regardless of letter case, leads to the entry, whose
    // text is equal as well.
    probe.SetName(QStringLiteral("kv"));
    EXPECT_EQ(own.List.FindOrAdd(&probe), kv);
    // The name still leads to the first entry, but its text differs, so the search goes on by text
    // and ends at the second.
    probe.SetFormula(QStringLiteral("C+D"));
    EXPECT_EQ(own.List.FindOrAdd(&probe), other);
    EXPECT_TRUE(fQuestions.isEmpty());

    // A new text under a name already taken: the caller gets the new entry,
    // a private one, and the private file holds it.
    probe.SetFormula(QStringLiteral("e / f"));
    TFQFormula* added = own.List.FindOrAdd(&probe, isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, kv);
    EXPECT_EQ(added->Formula(), QStringLiteral("e / f"));
    EXPECT_EQ(added->Name(), QStringLiteral("kv"));
    EXPECT_EQ(added->TempScope(), tsPrivateOnly);
    // The copy gets its own identity, so the caller must use the returned formula and not refer to
    // the probe's GUID.
    EXPECT_NE(added->GUID(), probe.GUID());
    EXPECT_EQ(own.List.Count(), 3);
    // No Save was called here: FindOrAdd has written the private file itself.
    OwnedList privateOnly(tsPrivateOnly);
    ASSERT_EQ(privateOnly.List.Count(), 1);
    EXPECT_EQ(privateOnly.List.Items(0)->Formula(), QStringLiteral("e / f"));
}

// A helper process: with the config folders of the test, adds Count formulas
// named Prefix0, Prefix1, ... to the private formula file, saving after each.
// Prints when its first save began and its last ended.
const TestChild::TRegistration gFormulaWriter("FormulaWriter", [](const QStringList& a) {
    if (a.size() != 6) return 90;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(a[0]));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(a[1]));
    // Makes sure that the redirected settings took effect before anything is written, or the two
    // processes might work on different files.
    if (UFQFormula::FormulaFileName(true) != a[2]) return 91;
    // Nobody can answer a message box in a helper process, so the hook answers in its place.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    // On a busy machine the other writer can hold the lock for seconds
    // (each save syncs the disk); only a lost formula is a fault here.
    UFQFormula::SetLockTimeout(60000);
    // Read before the start signal, so both writers begin with the same state and depend on each
    // save to bring in what the other has written.
    TFQFormulaList list(tsPrivateOnly);
    if (!TestChild::WaitForStart(a[3])) return 92;
    const long long first = TestChild::Now();
    try {
        for (int i = 0; i < a[5].toInt(); ++i) {
            list.Add(a[4] + QString::number(i))->SetFormula(QString::number(i));
            // Saving after each single formula gives the two writers many chances to meet.
            list.Save();
        }
    } catch (const Exception& e) {
        std::printf("%s\n", qUtf8Printable(e.Message()));
        return 93;
    }
    const long long last = TestChild::Now();
    std::printf("%lld %lld\n", first, last);
    // Frees the formulas in memory without saving, so the file keeps them.
    list.Clear();
    return 0;
});

TEST_F(FQFormulaFiles, TwoProcessesAddingFormulasAtOnceLoseNone) {
    UFQFormula::SetLockTimeout(5000);
    const QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    const QString barrier = fPublic.path() + QStringLiteral("/start");
    // The order has to match the positions that the helper process reads.
    const auto args = [&](const char* prefix) {
        return QStringList{home,
                           QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")),
                           PrivateFile(),
                           barrier,
                           QString::fromLatin1(prefix),
                           QStringLiteral("100")};
    };
    const std::vector<TestChild::TResult> results =
        TestChild::RunTogether(QStringLiteral("FormulaWriter"), barrier, {args("A"), args("B")});
    std::vector<long long> spans;
    for (const TestChild::TResult& r : results) {
        ASSERT_FALSE(r.Crashed);
        ASSERT_EQ(r.ExitCode, 0) << r.Output.constData();
        const QList<QByteArray> times = r.Output.trimmed().split(' ');
        ASSERT_EQ(times.size(), 2);
        spans.push_back(times[0].toLongLong());
        spans.push_back(times[1].toLongLong());
    }
    // The two processes saved at the same time.
    EXPECT_LT(spans[0], spans[3]);
    EXPECT_LT(spans[2], spans[1]);

    OwnedList own(tsPrivateOnly);
    EXPECT_EQ(own.List.Count(), 200);
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < 100; ++i) {
            const int32_t index =
                own.List.IndexOf(QString::fromLatin1(prefix) + QString::number(i));
            ASSERT_GE(index, 0) << prefix << i;
            // Each name must still have its own number as text, so formulas were neither lost nor
            // mixed up in merging.
            EXPECT_EQ(own.List.Items(index)->Formula(), QString::number(i));
        }
    EXPECT_TRUE(fQuestions.isEmpty());
}

TEST_F(FQFormulaFiles, ASaveKeepsWhatAnotherListSavedMeanwhile) {
    {
        OwnedList first(tsPrivateOnly);
        AddFormula(first.List, QStringLiteral("Kv"), QStringLiteral("a*b"), tsPrivateOnly);
        AddFormula(first.List, QStringLiteral("Weg"), QStringLiteral("1"), tsPrivateOnly);
        AddFormula(first.List, QStringLiteral("Bleibt"), QStringLiteral("2"), tsPrivateOnly);
        first.List.Save();
    }
    // Two windows (or programs) read the file, then change it one after the other.
    OwnedList one(tsPrivateOnly);
    // Both lists have to be read before either changes anything; each then remembers the same
    // starting state to compare with.
    OwnedList two(tsPrivateOnly);
    TFQFormula* renamed = one.List.Items(0);
    renamed->SetName(QStringLiteral("Kv neu"));
    one.List.Delete(QStringLiteral("Weg"));
    one.List.Add(QStringLiteral("Neue Formel"))->SetFormula(QStringLiteral("3"));
    one.List.Save();

    TFQFormula* edited = two.List.Items(0);
    edited->SetFormula(QStringLiteral("a*b*c"));
    two.List.Add(QStringLiteral("Neue Formel"))->SetFormula(QStringLiteral("4"));
    // The file no longer matches what this list read, so Save compares three states: the one read
    // at first, the list and the file. Writing the list as it stands would undo the rename and the
    // deletion made by the other.
    two.List.Save();

    // Renamed by one and edited by the other: one formula with both changes.
    // Deleted by one: gone. Added by both under one name: both, one renamed.
    EXPECT_EQ(Names(two.List),
              (QStringList{QStringLiteral("Kv neu"), QStringLiteral("Bleibt"),
                           QStringLiteral("Neue Formel [1]"), QStringLiteral("Neue Formel")}));
    // The object the caller already holds was updated in place, so pointers to formulas stay valid
    // across a merge.
    EXPECT_EQ(edited->Name(), QStringLiteral("Kv neu"));
    EXPECT_EQ(edited->Formula(), QStringLiteral("a*b*c"));
    OwnedList reread(tsPrivateOnly);
    EXPECT_EQ(Names(reread.List), Names(two.List));
    // Rename and edit met in one formula because entries are matched by GUID; the names no longer
    // agreed.
    EXPECT_EQ(reread.List.Items(0)->GUID(), renamed->GUID());
    EXPECT_EQ(reread.List.Items(0)->Formula(), QStringLiteral("a*b*c"));
    EXPECT_EQ(reread.List.Items(2)->Formula(), QStringLiteral("4"));
    EXPECT_EQ(reread.List.Items(3)->Formula(), QStringLiteral("3"));
    // Nothing of either was replaced: nobody is told.
    EXPECT_TRUE(fQuestions.isEmpty());

    // The first list learns of the other's changes with its next save.
    one.List.Save();
    // The same formulas as in the second list but in another order: what comes from the file is
    // put behind the list's own entries.
    EXPECT_EQ(Names(one.List),
              (QStringList{QStringLiteral("Kv neu"), QStringLiteral("Bleibt"),
                           QStringLiteral("Neue Formel"), QStringLiteral("Neue Formel [1]")}));
    // The other's edit reached the object in this list too, without a new load.
    EXPECT_EQ(renamed->Formula(), QStringLiteral("a*b*c"));
}

TEST_F(FQFormulaFiles, AChangeOfAFormulaAnotherListChangedTooGivesWayAndTheUserIsTold) {
    {
        OwnedList first(tsPrivateOnly);
        AddFormula(first.List, QStringLiteral("Kv"), QStringLiteral("a*b"), tsPrivateOnly);
        AddFormula(first.List, QStringLiteral("Zeta"), QStringLiteral("z"), tsPrivateOnly);
        AddFormula(first.List, QStringLiteral("Eta"), QStringLiteral("e"), tsPrivateOnly);
        first.List.Save();
    }
    OwnedList one(tsPrivateOnly);
    OwnedList two(tsPrivateOnly);
    one.List.Items(0)->SetFormula(QStringLiteral("newer"));
    one.List.Items(1)->SetFormula(QStringLiteral("z2"));
    one.List.Delete(QStringLiteral("Eta"));
    one.List.Save();

    two.List.Items(0)->SetFormula(QStringLiteral("mine"));
    two.List.Delete(QStringLiteral("Zeta"));
    // With "Zeta" deleted, "Eta" has moved up from index 2 to index 1.
    two.List.Items(1)->SetFormula(QStringLiteral("e2"));
    two.List.Save();

    // The text saved first is newer and stays; the deleted formula that the
    // other changed comes back changed; the formula edited here that the other
    // deleted stays with the edit. The user is told once, with both names.
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_TRUE(fQuestions[0].contains(QStringLiteral("Kv")));
    EXPECT_TRUE(fQuestions[0].contains(QStringLiteral("Zeta")));
    EXPECT_FALSE(fQuestions[0].contains(QStringLiteral("Eta")));
    OwnedList reread(tsPrivateOnly);
    ASSERT_EQ(reread.List.Count(), 3);
    // Looked up by name, since the order after the merge is not what is tested here.
    EXPECT_EQ(reread.List.Items(reread.List.IndexOf(QStringLiteral("Kv")))->Formula(),
              QStringLiteral("newer"));
    EXPECT_EQ(reread.List.Items(reread.List.IndexOf(QStringLiteral("Zeta")))->Formula(),
              QStringLiteral("z2"));
    EXPECT_EQ(reread.List.Items(reread.List.IndexOf(QStringLiteral("Eta")))->Formula(),
              QStringLiteral("e2"));
    EXPECT_EQ(two.List.Items(0)->Formula(), QStringLiteral("newer"));

    // Saving again replaces nothing more and tells nothing more.
    two.List.Save();
    // The merged state is now the one to compare with, so the same conflict is not found again.
    EXPECT_EQ(fQuestions.size(), 1);
}

TEST_F(FQFormulaFiles, FileNestedFarTooDeeplyLoadsTheRestAndIsKeptBeforeSaving) {
    // 200000 nested elements, deep enough to exhaust the stack of a reader that calls itself for
    // each level.
    const QByteArray deep =
        QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000);
    // Around the deep entry stand traps for code that skips it by searching the text: a comment
    // with a start tag, an attribute value holding "/>", and a CDATA section with a bracket.
    // Mistaking one of them would lose "zwei" or invent an entry.
    const QByteArray text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<FormulaList>"
        "<FormulaObject><Name>eins</Name><Formula>1</Formula><TempScope>2</TempScope>"
        "</FormulaObject><!-- <FormulaObject> --><FormulaObject><Name>tief</Name>"
        "<Formula attr=\"/>\">" +
        deep +
        "</Formula></FormulaObject><FormulaObject><Name>zwei</Name><Formula><![CDATA[<b>]]>"
        "</Formula><TempScope>2</TempScope></FormulaObject></FormulaList>";
    WriteWholeFile(PublicFile(), text);
    QElapsedTimer timer;
    timer.start();
    {
        OwnedList own(tsPublicOnly);
        EXPECT_EQ(Names(own.List), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
        EXPECT_EQ(own.List.Items(1)->Formula(), QStringLiteral("<b>"));
        ASSERT_EQ(fQuestions.size(), 1);
        EXPECT_TRUE(fQuestions[0].contains(QStringLiteral("zu tief verschachtelt")));
        // Has no text, so saving asks about empty formulas; the fixture's default answer keeps it,
        // and it is found again below.
        own.List.Add(QStringLiteral("drei"));
        own.List.Save();
    }
    // A limit on the time for loading and saving, so that the skipping of deep entries does not
    // start over at each level.
    EXPECT_LT(timer.elapsed(), 1000);
    // Saving drops the entry that could not be read, so the file is first copied byte for byte
    // under another name and the user loses nothing.
    EXPECT_EQ(ReadWholeFile(PublicFile() + QStringLiteral(".damaged")), text);
    OwnedList reread(tsPublicOnly);
    EXPECT_EQ(Names(reread.List), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"),
                                               QStringLiteral("drei")}));

    // A single formula's text nested that deeply is refused.
    TFQFormula formula;
    // A single formula has no rest that could still be loaded, so the whole text is refused, with
    // the same exception class as broken XML.
    EXPECT_THROW(formula.SetXMLStr(QStringLiteral("<root><Name>") + QString::fromLatin1(deep) +
                                   QStringLiteral("</Name></root>")),
                 EConvertError);
}

} // namespace

} // namespace UFQFormulaTest
