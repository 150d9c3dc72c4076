#include "core/document/UFQFormula.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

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
    EXPECT_TRUE(a.WantModule(cValve));
    EXPECT_EQ(a.GUIDString().size(), 38);
    EXPECT_TRUE(a.GUIDString().startsWith(u'{'));

    a.SetName(QString());
    EXPECT_EQ(a.Name(), QStringLiteral("Neue Formel"));
}

TEST(FQFormula, EverySetterThatChangesAValueCallsOnChange) {
    TFQFormula formula;
    int changes = 0;
    formula.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &formula);
        ++changes;
    };
    formula.SetName(QStringLiteral("Kv"));
    formula.SetName(QStringLiteral("Kv"));
    EXPECT_EQ(changes, 1);
    formula.SetWantAllModules(true);
    EXPECT_EQ(changes, 1);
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
    formula.ImportModules(formula.Modules());
    EXPECT_EQ(changes, 5);
}

TEST(FQFormula, TextKeepsBlanksButLosesOuterLineBreaks) {
    TFQFormula formula;
    formula.SetFormula(QStringLiteral("\r\n\n  a +\r\n b  \r\n\r"));
    EXPECT_EQ(formula.Formula(), QStringLiteral("  a +\r\n b  "));
    EXPECT_TRUE(formula.ContainsCRorLF());
    formula.SetFormula(QStringLiteral("\r\n \t \r\n"));
    EXPECT_TRUE(formula.IsEmpty());
    EXPECT_FALSE(formula.ContainsCRorLF());
}

TEST(FQFormula, ModuleNamesFromTextAreValidated) {
    struct Case {
        const char* text;
        QStringList modules;
        bool wantAll;
    };
    const Case cases[] = {
        {"TSCM3ControlValves, tscmorificeplates", {cValve, QStringLiteral("tscmorificeplates")},
         false},
        {" TSCMUnknown ,TSCM3ControlValves\t", {cValve}, false},
        {"TSCMUnknown", {}, true},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        TFQFormula formula;
        formula.SetWantAllModules(false);
        formula.SetModulesString(QString::fromUtf8(c.text));
        EXPECT_EQ(formula.Modules()->ToQStringList(), c.modules) << c.text;
        EXPECT_EQ(formula.WantAllModules(), c.wantAll) << c.text;
    }

    // Copied lists are taken as they are.
    TStringList names(QStringList{QStringLiteral("TSCMUnknown"), cOrifice});
    TFQFormula formula;
    formula.SetWantAllModules(false);
    formula.SetModules(&names);
    EXPECT_EQ(formula.ModulesString(), QStringLiteral("TSCMUnknown,") + cOrifice);
    EXPECT_TRUE(formula.WantModule(QStringLiteral("TSCMORIFICEPLATES")));
    EXPECT_FALSE(formula.WantModule(cValve));
}

TEST(FQFormula, NormalisingComparesTextsWithAndWithoutFormat) {
    TFQFormula formula;
    formula.SetName(QStringLiteral("Summe"));
    formula.SetFormula(QStringLiteral("A + B\r\nC  "));
    EXPECT_TRUE(formula.IsEqual(QStringLiteral("a+b\tc"), false));
    EXPECT_FALSE(formula.IsEqual(QStringLiteral("a+b\tc"), true));
    EXPECT_TRUE(formula.IsEqual(QStringLiteral("A + B \t\nC"), true));
    EXPECT_FALSE(formula.IsEqual(QStringLiteral("a + b\r\nc"), true));
    EXPECT_FALSE(formula.IsEqual(QStringLiteral("A +B\r\nC"), true));
    EXPECT_EQ(TFQFormula::Normalize(QStringLiteral("x \r\ny\t"), true),
              QStringLiteral("x\r\ny\r\n"));

    TFQFormula other;
    other.SetName(formula.Name());
    other.SetFormula(QStringLiteral("a+b c"));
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
    target.Assign(nullptr);
    EXPECT_TRUE(target.IsEqual(&source));
    EXPECT_NE(target.GUID(), source.GUID());
    EXPECT_EQ(target.TempScope(), tsAll);
}

// A formula whose every field differs from a new one's.
void Fill(TFQFormula& formula) {
    formula.SetName(QStringLiteral("Kv <&> \"Wert\""));
    formula.SetFormula(QStringLiteral("a + b\r\n// Kommentar\nc & 'd' < e"));
    formula.SetWantAllModules(false);
    formula.SetModulesString(cValve + u',' + cOrifice);
    formula.SetTempScope(tsPublicOnly);
}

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
    formula.SetGUID(QUuid::fromString(QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}")));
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
    viaProperty.setProperty("XMLStr", formula.property("XMLStr"));
    ExpectSame(viaProperty, formula);
}

TEST(FQFormula, XmlReadingFillsMissingElementsAndReadsTruthLiberally) {
    struct Case {
        const char* allModules;
        bool want;
    };
    const Case cases[] = {{"-1", true}, {"0", false}, {"7", true},     {"TRUE", true},
                          {"false", false}, {"ja", false}, {"", false}};
    for (const Case& c : cases) {
        TFQFormula formula;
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
    EXPECT_EQ(formula.Name(), QStringLiteral("Neue Formel"));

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
    formula.SaveToXml(node);
    EXPECT_EQ(node.elementsByTagName(QStringLiteral("Name")).size(), 1);
    EXPECT_EQ(node.firstChildElement(QStringLiteral("Name")).text(), QStringLiteral("zwei"));
    EXPECT_EQ(node.firstChildElement().tagName(), QStringLiteral("Extra"));
}

TEST(FQFormula, TagFormRoundTripsThroughACalculationFile) {
    TFQFormula formula;
    Fill(formula);
    formula.SetName(QStringLiteral("Größe Δp"));
    TFQFile file;
    TQorBinaryTag* tag = file.AddTag(file.CalculationTag(), QStringLiteral("Field"), nullptr,
                                     true, false);
    formula.SaveToTag(&file, tag);

    TMemoryStream saved;
    file.SaveToStream(saved, false);
    TMemoryStream stream(saved.Bytes());
    TFQFile reread;
    reread.LoadFromStream(stream);
    TQorBinaryTag* readTag = reread.FindFirstTag(reread.CalculationTag(), QStringLiteral("Field"),
                                                 nullptr, false, true);
    ASSERT_NE(readTag, nullptr);
    TFQFormula read;
    int changes = 0;
    read.OnChange = [&](QObject*) { ++changes; };
    read.LoadFromTag(&reread, readTag);
    ExpectSame(read, formula);
    EXPECT_GE(changes, 1);

    // Missing attributes keep the current values; a bad GUID changes nothing.
    TQorBinaryTag* empty = reread.AddTag(reread.CalculationTag(), QStringLiteral("Empty"),
                                         nullptr, true, false);
    read.LoadFromTag(&reread, empty);
    ExpectSame(read, formula);
    reread.AddStrAttr(empty, QStringLiteral("GUID"), QStringLiteral("kaputt"));
    reread.AddStrAttr(empty, QStringLiteral("Name"), QStringLiteral("neu"));
    EXPECT_THROW(read.LoadFromTag(&reread, empty), EConvertError);
    ExpectSame(read, formula);
}

} // namespace
